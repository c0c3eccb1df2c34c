#!/usr/bin/env bash
# Installs what a build needs on a fresh Debian machine, only when something
# is missing.
#
#   bash scripts/deps.sh native   compiler, build tools and Python 3 (the demo)
#   bash scripts/deps.sh          also GoogleTest, Google Benchmark, MPFR,
#                                 the MinGW-w64 cross compiler, git (the
#                                 tests and the release) and Chromium (the
#                                 browser check of the picture sheets)
#
# K726_EXTRA_PACKAGES adds further packages (scripts/test-windows.sh passes
# Wine, Xvfb, xdotool, the fonts and the locales this way), and K726_LOCALE
# the UTF-8 locales to generate when they are missing, separated by blanks
# (ja_JP.UTF-8 and de_DE.UTF-8 for Wine).
set -euo pipefail

packages=(cmake ninja-build g++ python3)
if [ "${1:-all}" != native ]; then
  # git: the release takes its dates from the commit. libmpfr-dev: the
  # trigonometry tests compare with MPFR (a test dependency only).
  packages+=(libgtest-dev googletest libbenchmark-dev git libmpfr-dev
             g++-mingw-w64-x86-64-posix mingw-w64-x86-64-dev binutils-mingw-w64-x86-64
             chromium)
fi
# shellcheck disable=SC2206 # a plain space-separated list
packages+=(${K726_EXTRA_PACKAGES:-})

have_pkg() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }
need=()
for pkg in "${packages[@]}"; do
  have_pkg "$pkg" || need+=("$pkg")
done

# What needs root runs through sudo unless we are root already.
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"

if ((${#need[@]})); then
  echo "deps: installing ${need[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}"
fi

# locale-gen builds every locale enabled in /etc/locale.gen into one
# archive, so all the missing ones are enabled first and built once.
missing=()
for locale in ${K726_LOCALE:-}; do
  locale -a 2>/dev/null | grep -qix "${locale%%.*}\.utf-\?8" || missing+=("$locale")
done
if ((${#missing[@]})); then
  echo "deps: generating the locales ${missing[*]}"
  for locale in "${missing[@]}"; do
    $SUDO sed -i "s/^# *\($locale UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$locale UTF-8" /etc/locale.gen || echo "$locale UTF-8" | $SUDO tee -a /etc/locale.gen >/dev/null
  done
  $SUDO locale-gen >/dev/null
fi
