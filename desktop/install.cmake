# Installing like any desktop game: the game, its data, a launcher, a desktop
# entry, icons, AppStream metainfo and a man page; and a Debian package of the
# same files, laid out as Debian lays out a game (desktop/debian-package.cmake).
option(VORTEEL_DEBIAN_PACKAGE "Lay the installation out as the Debian package (scripts/build-deb.sh)" OFF)
# Debian keeps a game's command in /usr/games.
if(VORTEEL_DEBIAN_PACKAGE)
  set(CMAKE_INSTALL_BINDIR games)
endif()
include(GNUInstallDirs)

set(VORTEEL_ID org.vorteel.Vorteel)
set(VORTEEL_INSTALL_LIBEXEC "${CMAKE_INSTALL_LIBEXECDIR}/vorteel")
set(VORTEEL_INSTALL_DATA "${CMAKE_INSTALL_DATADIR}/vorteel")

# The launcher finds the rest relative to itself, so the installation can move.
file(RELATIVE_PATH VORTEEL_LIBEXEC_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${VORTEEL_INSTALL_LIBEXEC}")
file(RELATIVE_PATH VORTEEL_DATA_FROM_BIN "/${CMAKE_INSTALL_BINDIR}" "/${VORTEEL_INSTALL_DATA}")
configure_file("${CMAKE_CURRENT_LIST_DIR}/vorteel.in" "${CMAKE_BINARY_DIR}/launcher/vorteel" @ONLY)

install(PROGRAMS "${CMAKE_BINARY_DIR}/launcher/vorteel" DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS vorteel RUNTIME DESTINATION "${VORTEEL_INSTALL_LIBEXEC}")
install(PROGRAMS "${CMAKE_SOURCE_DIR}/scripts/start-game.sh" "${CMAKE_SOURCE_DIR}/scripts/lay-out-runtime.sh"
        DESTINATION "${VORTEEL_INSTALL_LIBEXEC}")
foreach(folder sprites backgrounds sounds music)
  install(DIRECTORY "${VORTEEL_ASSET_DIR}/${folder}" DESTINATION "${VORTEEL_INSTALL_DATA}")
endforeach()
install(DIRECTORY "${VORTEEL_ASSET_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${VORTEEL_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
if(VORTEEL_DEBIAN_PACKAGE)
  include("${CMAKE_CURRENT_LIST_DIR}/debian-package.cmake")
else()
  install(DIRECTORY "${VORTEEL_ASSET_DIR}/fonts" DESTINATION "${VORTEEL_INSTALL_DATA}")
  install(FILES "${CMAKE_CURRENT_LIST_DIR}/${VORTEEL_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
  install(FILES "${CMAKE_CURRENT_LIST_DIR}/vorteel.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
endif()
