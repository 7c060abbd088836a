# Install-time step of a plain `cmake --install`: writes the menu entry with
# the full path of the installed game in Exec= (a prefix such as ~/.local has
# its bin/ on the PATH only from the next login on). The prefix is known only
# now. Needs RIDGEWILD_DESKTOP_TEMPLATE, RIDGEWILD_DESKTOP_WORK,
# RIDGEWILD_APP_ID, RIDGEWILD_LOCAL_BINDIR and RIDGEWILD_LOCAL_DATADIR (set by
# the install rule before it).
set(exe "${CMAKE_INSTALL_PREFIX}/${RIDGEWILD_LOCAL_BINDIR}/ridgewild")
# The desktop entry's quoting: a program path with a reserved character is put
# in double quotes, with " ` $ and \ escaped by a backslash inside them; then
# the value's own escape doubles each backslash, and % is written %%.
string(REPLACE "%" "%%" exec "${exe}")
if(exec MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" exec "${exec}")
  set(exec "\"${exec}\"")
endif()
string(REPLACE "\\" "\\\\" exec "${exec}")
set(RIDGEWILD_EXEC "${exec}")
set(RIDGEWILD_APP_ID "${RIDGEWILD_APP_ID}")
# Made in a folder of this prefix's own, so that installs to two prefixes at
# once each get their own entry.
string(MD5 prefix_key "${CMAKE_INSTALL_PREFIX}")
set(entry "${RIDGEWILD_DESKTOP_WORK}/${prefix_key}/${RIDGEWILD_APP_ID}.desktop")
configure_file("${RIDGEWILD_DESKTOP_TEMPLATE}" "${entry}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${RIDGEWILD_LOCAL_DATADIR}/applications"
  TYPE FILE FILES "${entry}")
file(REMOVE_RECURSE "${RIDGEWILD_DESKTOP_WORK}/${prefix_key}")
