#!/usr/bin/env bash
# What a native build installs and packages, as a user gets it:
#   - a plain `cmake --install` (no component named) installs k726 and
#     k726-sim in bin/ and the SDK (both libraries, the headers under
#     include/k726, the package files of find_package(k726));
#   - each program is in its own component (program, simulator), the SDK in
#     sdk, and nothing is installed outside them;
#   - `cpack` builds k726-<version>-linux-<arch>.tar.gz holding exactly what
#     the plain install holds, and its k726 says its version.
#
#   package.sh BUILD_DIR WORK_DIR VERSION
set -uo pipefail
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

if [ $# -ne 3 ]; then
  echo "usage: $0 BUILD_DIR WORK_DIR VERSION" >&2
  exit 2
fi
build=$1
work=$2
version=$3
rm -rf "$work"
mkdir -p "$work"

listing() { # the files under a folder, relative, sorted
  (cd "$1" && find . -type f | sed 's|^\./||' | LC_ALL=C sort)
}

if cmake --install "$build" --prefix "$work/plain" >"$work/install.log" 2>&1; then
  pass "a plain install succeeds"
else
  cat "$work/install.log"
  fail "a plain install succeeds"
fi
plain=$(listing "$work/plain")
for f in bin/k726 bin/k726-sim include/k726/exchange/JwwGaibu.h include/k726/common/MyFunc.h; do
  if grep -qx "$f" <<<"$plain"; then pass "the plain install holds $f"; else fail "the plain install holds $f"; fi
done
for f in libk726_common.a libk726_exchange.a k726Config.cmake k726ConfigVersion.cmake; do
  if grep -q "/$f\$" <<<"$plain"; then pass "the plain install holds $f"; else fail "the plain install holds $f"; fi
done
said=$("$work/plain/bin/k726" --version)
if [ "$said" = "k726 $version" ]; then pass "the installed k726 --version says $version"; else fail "the installed k726 --version says $version (said: $said)"; fi
if "$work/plain/bin/k726-sim" --help >/dev/null 2>&1; then pass "the installed k726-sim starts"; else fail "the installed k726-sim starts"; fi

# The components together are the plain install, each program in its own.
for c in program simulator sdk; do
  cmake --install "$build" --prefix "$work/components" --component "$c" >/dev/null 2>&1
done
if [ "$(listing "$work/components")" = "$plain" ]; then
  pass "the components program, simulator and sdk are the plain install"
else
  diff <(listing "$work/components") <(echo "$plain")
  fail "the components program, simulator and sdk are the plain install"
fi
rm -rf "$work/one"
cmake --install "$build" --prefix "$work/one" --component program >/dev/null 2>&1
if [ "$(listing "$work/one")" = bin/k726 ]; then pass "component program is k726 alone"; else fail "component program is k726 alone"; fi

name=k726-$version-linux-$(uname -m)
if (cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/package") >"$work/cpack.log" 2>&1 &&
  [ -f "$work/package/$name.tar.gz" ]; then
  pass "cpack builds $name.tar.gz"
  mkdir -p "$work/unpacked"
  tar -xzf "$work/package/$name.tar.gz" -C "$work/unpacked"
  top=$(ls "$work/unpacked")
  if [ "$top" = "$name" ]; then pass "the package is one folder $name/"; else fail "the package is one folder $name/ (is: $top)"; fi
  if [ "$(listing "$work/unpacked/$name")" = "$plain" ]; then
    pass "the package holds what the plain install holds"
  else
    diff <(listing "$work/unpacked/$name") <(echo "$plain")
    fail "the package holds what the plain install holds"
  fi
  said=$("$work/unpacked/$name/bin/k726" --version)
  if [ "$said" = "k726 $version" ]; then pass "the packaged k726 --version says $version"; else fail "the packaged k726 --version says $version"; fi
else
  cat "$work/cpack.log"
  fail "cpack builds $name.tar.gz"
fi
verdict
