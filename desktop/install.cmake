# Installing like any desktop game: the game, its data, a launcher, a desktop
# entry, icons, AppStream metainfo and a man page; and a Debian package of the
# same files (cpack -G DEB).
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
foreach(folder fonts sprites backgrounds sounds music)
  install(DIRECTORY "${VORTEEL_ASSET_DIR}/${folder}" DESTINATION "${VORTEEL_INSTALL_DATA}")
endforeach()
install(DIRECTORY "${VORTEEL_ASSET_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${VORTEEL_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${VORTEEL_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/vorteel.6" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

set(CPACK_PACKAGE_NAME vorteel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Vorteel developers <vorteel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling shoot-'em-up for keyboard and gamepad")
set(CPACK_PACKAGE_DESCRIPTION "Fly over three layers of parallax scenery and fight 22 waves of enemy
craft and a three-part boss on four levels, with five player profiles and
high-score tables. Plays with the keyboard or a gamepad, in a window or in
fullscreen.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What dpkg-shlibdeps finds for the game binary, with SDL 1.2 asked for as
# sdl12-compat by name: the window scaling and the gamepad layout the launcher
# sets up are its own.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl1.2-compat-shim (>= 1.2.60), libsdl-image1.2 (>= 1.2.10), libsdl-mixer1.2 (>= 1.2.12), libsdl-ttf2.0-0, libstdc++6 (>= 11), libgcc-s1 (>= 3.0), libc6 (>= 2.34)")
set(CPACK_GENERATOR DEB)
include(CPack)
