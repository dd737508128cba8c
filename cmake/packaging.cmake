# The Debian package, made by `cpack -G DEB` in the build folder from the
# same install rules as `cmake --install`; its run-time dependencies are
# read from the programs by dpkg-shlibdeps.
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Quorvel")
set(CPACK_PACKAGE_CONTACT "Quorvel developers <quorvel@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reversi against the computer, as on an IBM PC")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel is a Reversi game first written for MS-DOS on the IBM PC. You play
Black against the computer's White at one of three levels, on a small emulated
PC shown in a window (CGA graphics) or in a terminal (text). quorvel-gam
turns its saved games into transcripts and back.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A text game started from the menu opens a terminal.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "x-terminal-emulator")
set(CPACK_STRIP_FILES ON)
include(CPack)
