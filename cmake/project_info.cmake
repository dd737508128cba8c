# What the programs and the downloads of every machine say about the project:
# who answers for it (the Debian package, its copyright), its home page, the
# screenshot that software centres show, and the desktop entry's name, which
# the window's class repeats.
set(QUORVEL_MAINTAINER "The Quorvel team <maintainers@quorvel.org>" CACHE STRING
    "Who answers for the package: a name and a mail address that reaches them")
set(QUORVEL_HOMEPAGE "https://quorvel.org/" CACHE STRING "The project's home page, ending in /")
set(QUORVEL_DOWNLOADS "${QUORVEL_HOMEPAGE}downloads/" CACHE STRING
    "Where the files scripts/release.sh makes are published, ending in /")
# The release carries the screenshot the build makes.
set(QUORVEL_SCREENSHOT_URL "${QUORVEL_DOWNLOADS}quorvel-${PROJECT_VERSION}-screenshot.png")
# The desktop entry's name, which the window's class repeats.
set(QUORVEL_DESKTOP_ID org.quorvel.Quorvel)
