# Where the installed game and its content go, for both ways of installing:
#   cmake --install build --prefix P    P/bin/ridgewild, P/share/ridgewild/
#   the Debian packages (cpack)         /usr/games/ridgewild, /usr/share/games/ridgewild/
# RIDGEWILD_INSTALLED_CONTENT: the content folders relative to the
# executable's folder, ':'-separated, for the game to look in (src/core/paths.cpp).
include(GNUInstallDirs)
set(RIDGEWILD_LOCAL_BINDIR "${CMAKE_INSTALL_BINDIR}")
set(RIDGEWILD_LOCAL_CONTENTDIR "${CMAKE_INSTALL_DATADIR}/ridgewild")
set(RIDGEWILD_PACKAGE_PREFIX /usr)
set(RIDGEWILD_PACKAGE_BINDIR games)
set(RIDGEWILD_PACKAGE_CONTENTDIR share/games/ridgewild)
file(RELATIVE_PATH _rw_local "/${RIDGEWILD_LOCAL_BINDIR}" "/${RIDGEWILD_LOCAL_CONTENTDIR}")
file(RELATIVE_PATH _rw_package "/${RIDGEWILD_PACKAGE_BINDIR}" "/${RIDGEWILD_PACKAGE_CONTENTDIR}")
set(RIDGEWILD_INSTALLED_CONTENT "${_rw_local}:${_rw_package}")
