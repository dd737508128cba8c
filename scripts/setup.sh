#!/usr/bin/env bash
# Shared by play.sh and test.sh: installs the Debian packages the build and
# the tests need (only those missing), then configures and builds.
# Usage: scripts/setup.sh [play|test|dos|web|release]   (dos: only the DOS
# programs, for ./play.sh dos; web: only the web site, build-web/site, built
# with emscripten, for ./play.sh web; release: what scripts/release.sh
# packs, the players' programs of all three machines)
set -euo pipefail
cd "$(dirname "$0")/.."
purpose=${1:-play}

packages=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
          libsdl2-dev libncurses-dev)
# The DOS programs: g++ -m16 needs the 32-bit headers; DOSBox runs them.
dos_packages=(g++ g++-multilib cmake ninja-build dosbox)
if [ "$purpose" = dos ]; then
  packages=("${dos_packages[@]}")
elif [ "$purpose" = test ] || [ "$purpose" = release ]; then
  packages+=("${dos_packages[@]:1}")
fi
if [ "$purpose" = release ]; then
  # The Debian package's maker, the zip of the DOS programs, and Python for
  # the screenshot.
  packages+=(dpkg-dev file binutils zip python3)
fi
if [ "$purpose" = test ]; then
  # The C++ format's, the shell scripts' and the Python's checkers.
  packages+=(clang-format shellcheck flake8)
  packages+=(clang libclang-rt-dev tmux xvfb xdotool x11-xserver-utils imagemagick sox locales python3
             fonts-dejavu-core)
  # The installed files' checkers, the manual page's reader, the Debian
  # package's maker (dpkg-shlibdeps reads its dependencies) and its checker.
  packages+=(desktop-file-utils appstream man-db dpkg-dev file binutils lintian)
fi
# The web page: Debian's emscripten builds it; Debian's chromium, driven by
# Selenium, plays it in the tests.
if [ "$purpose" = web ]; then
  packages=(cmake ninja-build emscripten python3)
elif [ "$purpose" = test ]; then
  packages+=(emscripten chromium chromium-driver python3-selenium python3-pil zip)
  # The page's modules are tested under Node, with npm's packages
  # (tests/web/package.json). A machine may already have Node.js from
  # elsewhere (NodeSource's nodejs carries its own npm, and conflicts with
  # Debian's): ask for Debian's only where the command is missing.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
elif [ "$purpose" = release ]; then
  packages+=(emscripten)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

jobs=$(nproc)
build_dos() {
  cmake -S . -B build-dos -G Ninja -DQUORVEL_PLATFORM=dos >/dev/null
  cmake --build build-dos -j "$jobs"
}
if [ "$purpose" = dos ]; then
  build_dos
  exit 0
fi
web_site=()
if [ "$purpose" = web ] || [ "$purpose" = test ] || [ "$purpose" = release ]; then
  emcmake cmake -S . -B build-web -G Ninja -DQUORVEL_PLATFORM=browser -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-web -j "$jobs"
  web_site=(-DQUORVEL_WEB_SITE="$PWD/build-web/site")
  [ "$purpose" = web ] && exit 0
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${web_site[@]}" >/dev/null
if [ "$purpose" = test ]; then
  cmake --build build -j "$jobs"
elif [ "$purpose" = release ]; then
  # What the Debian package installs, and the screenshot.
  cmake --build build -j "$jobs" --target quorvel_exe quorvel_install quorvel_gam quorvel_changelog \
    quorvel_screenshot
else
  # A player needs only what is installed, not the tests and benchmarks.
  cmake --build build -j "$jobs" --target quorvel_exe quorvel_install quorvel_gam quorvel_changelog
fi
if [ "$purpose" = release ]; then
  build_dos
fi
if [ "$purpose" = test ]; then
  build_dos
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUORVEL_SANITIZE=ON -DQUORVEL_BENCH=OFF >/dev/null
  cmake --build build-asan -j "$jobs"
fi
