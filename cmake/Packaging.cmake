# Installing and packaging (included from the top CMakeLists.txt, after
# cmake/InstallLayout.cmake).
#
# Two sets of install rules over the same files:
#  - the default one, for `cmake --install build --prefix <dir>`: the game in
#    <dir>/bin, its content in <dir>/share/ridgewild/, the menu entry (which
#    names the game by its full path, so it starts before <dir>/bin is on the
#    PATH), icons, AppStream metadata and manual page. It ends by writing the
#    list of what it installed to <dir>/share/ridgewild/install_manifest.txt,
#    which scripts/uninstall.sh reads; build/install_manifest.txt is rewritten
#    by every other install (the tests', cpack's) and is never used for that.
#  - the components `game` and `data`, left out of a plain install
#    (EXCLUDE_FROM_ALL) and made into the Debian packages by cpack:
#    ridgewild (the stripped game in /usr/games, menu entry, icons, metadata,
#    manual page) and ridgewild-data (Architecture: all, the content in
#    /usr/share/games/ridgewild/), each with its copyright file and changelog.

# Who makes the game and where it lives (the packages' Maintainer and
# Homepage, the AppStream metadata's developer and homepage).
set(RIDGEWILD_DEVELOPER_ID "org.ridgewild")
set(RIDGEWILD_DEVELOPER_NAME "Ridgewild developers")
set(RIDGEWILD_DEVELOPER_EMAIL "developers@ridgewild.org")
set(RIDGEWILD_HOMEPAGE "https://ridgewild.org/")

set(_rw_pkg "${CMAKE_BINARY_DIR}/packaging")
set(_rw_content_excludes
  REGEX "/\\.[^/]*$" EXCLUDE     # the generators' own bookkeeping
  REGEX "\\.tmp(\\.avi)?$" EXCLUDE)

# The Debian changelog's newest entry is this version.
file(STRINGS "${CMAKE_SOURCE_DIR}/packaging/changelog" _rw_changelog_top LIMIT_COUNT 1)
if(NOT _rw_changelog_top MATCHES "^ridgewild \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog starts with \"${_rw_changelog_top}\": "
    "give it an entry for version ${PROJECT_VERSION} first")
endif()

configure_file(packaging/ridgewild.metainfo.xml.in ${_rw_pkg}/${RIDGEWILD_APP_ID}.metainfo.xml @ONLY)
configure_file(packaging/ridgewild.6 ${_rw_pkg}/ridgewild.6 @ONLY)
# The package's menu entry; a plain install writes its own at install time.
set(RIDGEWILD_EXEC "${RIDGEWILD_PACKAGE_PREFIX}/${RIDGEWILD_PACKAGE_BINDIR}/ridgewild")
configure_file(packaging/ridgewild.desktop.in ${_rw_pkg}/deb/${RIDGEWILD_APP_ID}.desktop @ONLY)

# Debian wants the manual page and the changelog compressed with gzip -9n
# (no name or time stamp inside, so the same input makes the same file).
set(_rw_gz "")
foreach(pair "${_rw_pkg}/ridgewild.6|${_rw_pkg}/deb/ridgewild.6.gz"
             "${CMAKE_SOURCE_DIR}/packaging/changelog|${_rw_pkg}/deb/changelog.gz")
  string(REPLACE "|" ";" pair "${pair}")
  list(GET pair 0 in)
  list(GET pair 1 out)
  add_custom_command(OUTPUT "${out}"
    COMMAND sh -c "gzip -9n < \"$1\" > \"$2\"" sh "${in}" "${out}"
    DEPENDS "${in}" VERBATIM)
  list(APPEND _rw_gz "${out}")
endforeach()
add_custom_target(ridgewild_package_docs ALL DEPENDS ${_rw_gz})

# --- cmake --install --prefix <dir> ------------------------------------------
install(TARGETS ridgewild RUNTIME DESTINATION ${RIDGEWILD_LOCAL_BINDIR})
install(DIRECTORY ${RIDGEWILD_CONTENT_DIR}/ DESTINATION ${RIDGEWILD_LOCAL_CONTENTDIR}
  ${_rw_content_excludes})
install(DIRECTORY ${RIDGEWILD_ICON_DIR}/hicolor DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
install(FILES ${_rw_pkg}/${RIDGEWILD_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${_rw_pkg}/ridgewild.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(CODE "
  set(RIDGEWILD_DESKTOP_TEMPLATE \"${CMAKE_SOURCE_DIR}/packaging/ridgewild.desktop.in\")
  set(RIDGEWILD_DESKTOP_WORK \"${_rw_pkg}/local\")
  set(RIDGEWILD_APP_ID \"${RIDGEWILD_APP_ID}\")
  set(RIDGEWILD_LOCAL_BINDIR \"${RIDGEWILD_LOCAL_BINDIR}\")
  set(RIDGEWILD_LOCAL_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
  set(RIDGEWILD_LOCAL_CONTENTDIR \"${RIDGEWILD_LOCAL_CONTENTDIR}\")")
# These two stay last: the file list covers every file installed before it.
install(SCRIPT cmake/install_desktop_entry.cmake)
install(SCRIPT cmake/install_file_list.cmake)

# --- the Debian packages (cpack) ----------------------------------------------
install(TARGETS ridgewild RUNTIME DESTINATION ${RIDGEWILD_PACKAGE_BINDIR} COMPONENT game EXCLUDE_FROM_ALL)
install(DIRECTORY ${RIDGEWILD_ICON_DIR}/hicolor DESTINATION share/icons COMPONENT game EXCLUDE_FROM_ALL)
install(FILES ${_rw_pkg}/deb/${RIDGEWILD_APP_ID}.desktop DESTINATION share/applications COMPONENT game EXCLUDE_FROM_ALL)
install(FILES ${_rw_pkg}/${RIDGEWILD_APP_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT game EXCLUDE_FROM_ALL)
install(FILES ${_rw_pkg}/deb/ridgewild.6.gz DESTINATION share/man/man6 COMPONENT game EXCLUDE_FROM_ALL)
install(DIRECTORY ${RIDGEWILD_CONTENT_DIR}/ DESTINATION ${RIDGEWILD_PACKAGE_CONTENTDIR}
  COMPONENT data EXCLUDE_FROM_ALL ${_rw_content_excludes})
foreach(component game data)
  set(name ridgewild)
  if(component STREQUAL "data")
    set(name ridgewild-data)
  endif()
  install(FILES packaging/copyright ${_rw_pkg}/deb/changelog.gz DESTINATION share/doc/${name}
    COMPONENT ${component} EXCLUDE_FROM_ALL)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ridgewild)
set(CPACK_PACKAGE_VENDOR "${RIDGEWILD_DEVELOPER_NAME}")
set(CPACK_PACKAGE_CONTACT "${RIDGEWILD_DEVELOPER_NAME} <${RIDGEWILD_DEVELOPER_EMAIL}>")
set(CPACK_PACKAGING_INSTALL_PREFIX ${RIDGEWILD_PACKAGE_PREFIX})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${RIDGEWILD_HOMEPAGE}")
# The debug symbols stay in the build's binary; the package's is stripped.
set(CPACK_STRIP_FILES ON)

# The descriptions: the summary, then the paragraphs (cpack indents them and
# writes the empty lines as " ."). No summary of the whole project is set, so
# that cpack puts none in front of these.
string(CONCAT _rw_about
  "A single-player hunting simulation. Name a hunter, pick a region, buy a\n"
  "licence, tags, weapons and gear at the lodge, walk from panorama to\n"
  "panorama to the hunting stands, wait while the guide talks and the\n"
  "animals come, and take the shot.\n"
  "\n"
  "Hunting law judges every shot, and kills go into a trophy record book\n"
  "that lasts from game to game. The hunt ends on Saturday.")

set(CPACK_DEBIAN_GAME_PACKAGE_NAME ridgewild)
set(CPACK_DEBIAN_GAME_DESCRIPTION
  "hunting simulation: licences, tags, stands and a trophy record book\n${_rw_about}")
# The shared libraries (Qt 6, SQLite, FFmpeg, SDL2) are found by
# dpkg-shlibdeps; Qt's window-system plugins and the fonts the screens ask
# for are not linked, so they are named, and so is the content.
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
  "ridgewild-data (= ${PROJECT_VERSION}), qt6-qpa-plugins, fonts-dejavu-core, fonts-dejavu-extra")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME ridgewild-data)
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE all)
set(CPACK_DEBIAN_DATA_DESCRIPTION
  "content of the Ridgewild hunting simulation\n${_rw_about}\n\nThis package holds the game's content: the pictures, panoramas, clips,\nsounds, spoken lines and data tables, all made by the content generator\nof the game's build. The game itself is in the package ridgewild.")
include(CPack)
