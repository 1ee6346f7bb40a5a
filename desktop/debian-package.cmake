# The Debian package (scripts/build-deb.sh, cpack -G DEB): the installation of
# install.cmake with the command in /usr/games, the desktop entry and the man
# page naming it there, the font a link to the file of fonts-ocr-a (a package
# does not carry a copy of what another package has), the man page and a Debian
# changelog compressed, and a machine-readable copyright file.
if(NOT CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "The Debian package installs to /usr: configure with -DCMAKE_INSTALL_PREFIX=/usr")
endif()
set(VORTEEL_DEBIAN_DIR "${CMAKE_BINARY_DIR}/debian")
file(MAKE_DIRECTORY "${VORTEEL_DEBIAN_DIR}")
set(VORTEEL_COMMAND "${CMAKE_INSTALL_FULL_BINDIR}/vorteel")

# The game stripped as Debian strips it: no symbols, and none of the compiler's notes.
install(CODE "execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
  --strip-unneeded \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${VORTEEL_INSTALL_LIBEXEC}/vorteel\" COMMAND_ERROR_IS_FATAL ANY)")

# Both ends are under /usr, so the link is relative, as Debian asks.
file(RELATIVE_PATH VORTEEL_FONT_LINK "${CMAKE_INSTALL_FULL_DATADIR}/vorteel/fonts" "${VORTEEL_FONT_SOURCE}")
file(CREATE_LINK "${VORTEEL_FONT_LINK}" "${VORTEEL_DEBIAN_DIR}/xirod.ttf" SYMBOLIC)
install(FILES "${VORTEEL_DEBIAN_DIR}/xirod.ttf" DESTINATION "${VORTEEL_INSTALL_DATA}/fonts")

# Writes the file with `from` replaced by `to`, failing when `from` is not there.
function(vorteel_rewrite source target from to)
  file(READ "${source}" text)
  string(FIND "${text}" "${from}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${source} has no '${from}' to rewrite for the Debian package")
  endif()
  string(REPLACE "${from}" "${to}" text "${text}")
  file(WRITE "${target}" "${text}")
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
endfunction()

# gzip -9n stores no file name or time, so the same files make the same package.
function(vorteel_gzip source target)
  execute_process(COMMAND gzip -9n INPUT_FILE "${source}" OUTPUT_FILE "${target}" COMMAND_ERROR_IS_FATAL ANY)
  set_property(DIRECTORY "${CMAKE_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
endfunction()

vorteel_rewrite("${CMAKE_CURRENT_LIST_DIR}/${VORTEEL_ID}.desktop" "${VORTEEL_DEBIAN_DIR}/${VORTEEL_ID}.desktop"
  "Exec=vorteel\n" "Exec=${VORTEEL_COMMAND}\n")
install(FILES "${VORTEEL_DEBIAN_DIR}/${VORTEEL_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

vorteel_rewrite("${CMAKE_CURRENT_LIST_DIR}/vorteel.6" "${VORTEEL_DEBIAN_DIR}/vorteel.6"
  ".SH FILES\n" ".SH FILES\n.TP\n.I ${VORTEEL_COMMAND}\nThe command that starts the game.\n")
vorteel_gzip("${VORTEEL_DEBIAN_DIR}/vorteel.6" "${VORTEEL_DEBIAN_DIR}/vorteel.6.gz")
install(FILES "${VORTEEL_DEBIAN_DIR}/vorteel.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")

vorteel_gzip("${CMAKE_CURRENT_LIST_DIR}/changelog" "${VORTEEL_DEBIAN_DIR}/changelog.gz")
# The copyright format's identifier as Debian's own packages write it, from the
# copyright file of dpkg, which every Debian system has.
file(STRINGS /usr/share/doc/dpkg/copyright VORTEEL_DEP5_FORMAT REGEX "^Format: " LIMIT_COUNT 1)
if(NOT VORTEEL_DEP5_FORMAT)
  message(FATAL_ERROR "/usr/share/doc/dpkg/copyright names no copyright format")
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/copyright.in" "${VORTEEL_DEBIAN_DIR}/copyright" @ONLY)
install(FILES "${VORTEEL_DEBIAN_DIR}/changelog.gz" "${VORTEEL_DEBIAN_DIR}/copyright"
        DESTINATION "${CMAKE_INSTALL_DATAROOTDIR}/doc/vorteel")

set(CPACK_PACKAGE_NAME vorteel)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Vorteel developers <vorteel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "side-scrolling shoot-'em-up for keyboard and gamepad")
set(CPACK_PACKAGE_DESCRIPTION "Fly over three layers of parallax scenery and fight 22 waves of enemy
craft and a three-part boss on four levels, with five player profiles and
high-score tables. Plays with the keyboard or a gamepad, in a window or in
fullscreen.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# What dpkg-shlibdeps finds for the game binary, with SDL 1.2 asked for as
# sdl12-compat by name: the window scaling and the gamepad layout the launcher
# sets up are its own. The font is fonts-ocr-a's.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libsdl1.2-compat-shim (>= 1.2.60), libsdl-image1.2 (>= 1.2.10), libsdl-mixer1.2 (>= 1.2.12), libsdl-ttf2.0-0, libstdc++6 (>= 11), libgcc-s1 (>= 3.0), libc6 (>= 2.34), fonts-ocr-a")
set(CPACK_GENERATOR DEB)
include(CPack)
