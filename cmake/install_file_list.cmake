# Last install-time step of a plain `cmake --install`: the list of every file
# this install put in the prefix, one absolute path a line, kept with the
# installed content (<prefix>/share/ridgewild/install_manifest.txt) so that
# scripts/uninstall.sh removes exactly these, whatever was installed from the
# build folder since. Needs RIDGEWILD_LOCAL_CONTENTDIR.
set(list_file "${CMAKE_INSTALL_PREFIX}/${RIDGEWILD_LOCAL_CONTENTDIR}/install_manifest.txt")
set(files ${CMAKE_INSTALL_MANIFEST_FILES} "${list_file}")
list(REMOVE_DUPLICATES files)
list(JOIN files "\n" text)
file(WRITE "$ENV{DESTDIR}${list_file}" "${text}\n")
message(STATUS "Installed: ${list_file} (the list of this install's files)")
