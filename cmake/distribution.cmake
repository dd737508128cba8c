# Where `cmake --install` puts the game under the prefix, and the release
# date of this version (from NEWS.md), which the metainfo and the manual
# pages give. The commands players type go to games/, as Debian's games
# policy has it; the game and installer that the launcher copies into each
# player's folder to libexec/quorvel, as programs that only another program
# starts (they are built for this machine, so not share/games, which holds
# data any machine reads; the game has none).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
set(QUORVEL_GAMES_DIR games CACHE STRING "Where the quorvel and quorvel-gam commands go, under the prefix")
set(QUORVEL_ORIGINALS_DIR ${CMAKE_INSTALL_LIBEXECDIR}/quorvel CACHE STRING
    "Where the game and installer that each player's folder gets a copy of go, under the prefix")
set(QUORVEL_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/quorvel)
set(QUORVEL_PACKAGE_DIR ${CMAKE_BINARY_DIR}/package)
quorvel_read_news(${PROJECT_SOURCE_DIR}/NEWS.md ${QUORVEL_PACKAGE_DIR}/changelog "${QUORVEL_MAINTAINER}")
# Gzip for the changelog and the manual pages: -9 as Debian compresses them,
# -n leaving the time and name out of the header so the same text gives the
# same bytes.
find_program(QUORVEL_GZIP gzip REQUIRED)
