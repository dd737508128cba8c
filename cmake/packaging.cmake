# The Debian package, made by `cpack -G DEB` in the build folder from the
# same install rules as `cmake --install`; its run-time dependencies are
# read from the programs by dpkg-shlibdeps. Beside the programs it carries
# what Debian asks of every package in /usr/share/doc/quorvel: the
# copyright in Debian's machine-readable form and the changelog, made from
# NEWS.md.
set(CPACK_PACKAGE_NAME quorvel)
set(CPACK_PACKAGE_VENDOR "Quorvel")
set(CPACK_PACKAGE_CONTACT "${QUORVEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QUORVEL_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${QUORVEL_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Reversi against the computer, as on an IBM PC")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvel is a Reversi game first written for MS-DOS on the IBM PC. You play
Black against the computer's White at one of three levels, on a small emulated
PC shown in a window (CGA graphics) or in a terminal (text). quorvel-gam
turns its saved games into transcripts and back.")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The install then runs with /usr as its prefix and the package's folder as
# DESTDIR, so the manual pages name the folders a player's system has.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# A text game started from the menu opens a terminal; xterm first, asked
# for a font that has the board's block characters.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "xterm | x-terminal-emulator")
set(CPACK_STRIP_FILES ON)
# Directories as Debian makes them (cpack would leave them group-writable
# under a umask of 002).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

set(package_dir ${QUORVEL_PACKAGE_DIR})
add_custom_command(OUTPUT ${package_dir}/changelog.gz
  COMMAND ${QUORVEL_GZIP} -9nf ${package_dir}/changelog -c > ${package_dir}/changelog.gz
  DEPENDS ${package_dir}/changelog)
add_custom_target(quorvel_changelog ALL DEPENDS ${package_dir}/changelog.gz)

# Debian's copyright form wants every licence text indented by one blank,
# with " ." for an empty line.
function(quorvel_copyright_text path out)
  file(STRINGS ${path} lines)
  set(text "")
  foreach(line IN LISTS lines)
    if(line STREQUAL "")
      string(APPEND text " .\n")
    else()
      string(APPEND text " ${line}\n")
    endif()
  endforeach()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()
# Our licence's words after its title.
file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(FIND license_lines "" first_blank)
math(EXPR first_term "${first_blank} + 1")
list(SUBLIST license_lines ${first_term} -1 license_terms)
string(REPLACE ";" "\n" license_terms "${license_terms}")
file(WRITE ${package_dir}/license_terms "${license_terms}\n")
quorvel_copyright_text(${package_dir}/license_terms QUORVEL_EXPAT_TEXT)
configure_file(${PROJECT_SOURCE_DIR}/src/platform/hosts/desktop/copyright.in ${package_dir}/copyright @ONLY)

install(FILES ${package_dir}/copyright ${package_dir}/changelog.gz DESTINATION ${QUORVEL_DOC_DIR})
