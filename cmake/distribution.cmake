# What the installed files say about the project and where they go: the
# maintainer and the home page (the package, the copyright, the metainfo),
# the release date of this version (from NEWS.md), and the folders under the
# prefix, as Debian's games policy has them: the commands players type in
# games/, and the game and installer that the launcher copies into each
# player's folder in lib/games/quorvel (built for this machine, so not in
# share/games, which is for data any machine can read).
include(GNUInstallDirs)
include(${CMAKE_CURRENT_LIST_DIR}/news.cmake)
set(QUORVEL_MAINTAINER "The Quorvel team <maintainers@quorvel.org>" CACHE STRING
    "Who answers for the package: a name and a mail address that reaches them")
set(QUORVEL_HOMEPAGE "https://quorvel.org/" CACHE STRING "The project's home page, ending in /")
set(QUORVEL_SCREENSHOT_URL "${QUORVEL_HOMEPAGE}screenshot.png" CACHE STRING
    "Where software centres find the screenshot the build makes (quorvel-screenshot.png in the release)")
# The desktop entry's name, which the window's class repeats.
set(QUORVEL_DESKTOP_ID org.quorvel.Quorvel)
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
