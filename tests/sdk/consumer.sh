#!/usr/bin/env bash
# The SDK as a consumer sees it: builds examples/sdk (a second external
# command) against k726 and runs it on a host file, comparing its answer
# byte for byte; the installed package also builds the sample of
# docs/SDK.md.
#
#   consumer.sh installed BUILD_DIR WORK_DIR [CMAKE ARGS...]
#       installs BUILD_DIR's component sdk into WORK_DIR/prefix and builds
#       the example with find_package(k726)
#   consumer.sh subdirectory SOURCE_DIR WORK_DIR [CMAKE ARGS...]
#       builds the example with k726's sources through add_subdirectory,
#       and checks that none of k726's tests, programs or warnings came along
#   consumer.sh windows BUILD_DIR WORK_DIR [CMAKE ARGS...]
#       installs the component sdk of a Windows build (BUILD_DIR) and builds
#       the example with the cross toolchain given in the arguments, finding
#       the package through k726_DIR as docs/SDK.md says; the exe must need
#       no DLL but Windows' own and answers under Wine
set -euo pipefail
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

if [ $# -lt 3 ]; then
  echo "usage: $0 installed|subdirectory|windows DIR WORK_DIR [CMAKE ARGS...]" >&2
  exit 2
fi
how=$1
dir=$2
work=$3
shift 3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

rm -rf "$work"
mkdir -p "$work"
build=$work/build
case "$how" in
installed)
  cmake --install "$dir" --prefix "$work/prefix" --component sdk >/dev/null
  cmake -S "$root/examples/sdk" -B "$build" -DCMAKE_PREFIX_PATH="$work/prefix" "$@" >/dev/null
  ;;
windows)
  cmake --install "$dir" --prefix "$work/prefix" --component sdk >/dev/null
  config=$(find "$work/prefix" -name k726Config.cmake | head -n 1)
  cmake -S "$root/examples/sdk" -B "$build" -Dk726_DIR="$(dirname "$config")" "$@" >/dev/null
  ;;
subdirectory)
  cmake -S "$root/examples/sdk" -B "$build" -DK726_SOURCE_DIR="$dir" \
    -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >/dev/null
  ;;
*)
  echo "unknown way: $how" >&2
  exit 2
  ;;
esac
cmake --build "$build" >/dev/null

if [ "$how" = subdirectory ]; then
  # Only the two libraries are built; the project's own flags stay with it.
  for t in k726 k726_app k726_ui app_form_tests; do
    if cmake --build "$build" --target help 2>/dev/null | grep -q "^$t:"; then
      fail "target $t is part of the consumer's build"
    fi
  done
  if grep '"file"' "$build/compile_commands.json" >/dev/null &&
    grep -B3 'CentreMarks.cpp"' "$build/compile_commands.json" | grep -q -- '-Wextra'; then
    fail "k726's warnings reached the consumer's compile"
  fi
fi

# The sample of docs/SDK.md, as a reader copies it, builds against the same
# package: the page shows no call the SDK lacks.
if [ "$how" = installed ]; then
  sample=$work/sample
  mkdir -p "$sample"
  sed -n '/^## An external command in ten lines/,/^## /p' "$root/docs/SDK.md" |
    sed -n '/^```cpp$/,/^```$/p' | sed '1d;$d' >"$sample/sample.cpp"
  cat >"$sample/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(k726_sdk_sample LANGUAGES CXX)
find_package(k726 1.0 REQUIRED)
add_executable(sample sample.cpp)
target_link_libraries(sample PRIVATE k726::exchange)
CMAKE
  if [ ! -s "$sample/sample.cpp" ] ||
    ! { cmake -S "$sample" -B "$sample/build" -DCMAKE_PREFIX_PATH="$work/prefix" "$@" >/dev/null &&
      cmake --build "$sample/build" >"$sample/build.log" 2>&1; }; then
    fail "the sample of docs/SDK.md does not build against the package"
    cat "$sample/build.log" >&2 2>/dev/null || true
  fi
fi

exe=centre-marks
runner=()
if [ "$how" = windows ]; then
  exe=centre-marks.exe
  runner=(wine)
  # The machine the host runs on has no compiler: no runtime DLL may be
  # needed (the package links the runtime in).
  imports=$(k726_dll_imports "$build/$exe")
  if ! k726_no_runtime_dlls "$imports" || ! k726_only_windows_dlls "$imports"; then
    echo "FAIL: $exe needs DLLs beyond Windows' own:" $imports >&2
    fail=1
  fi
fi

# A run as the host makes it: the file beside the executable, started by
# its full path from another folder.
run=$work/run
mkdir -p "$run"
cp "$build/$exe" "$run/"
cp "$here/JWC_TEMP.TXT" "$run/JWC_TEMP.TXT"
if ! (cd "$work" && "${runner[@]}" "$run/$exe" /S 2>"$work/said.txt") || [ -s "$work/said.txt" ]; then
  fail "a good run ends with status 0 and says nothing"
  cat "$work/said.txt" >&2
fi
if ! cmp -s "$here/expected.txt" "$run/JWC_TEMP.TXT"; then
  fail "the answer differs from $here/expected.txt"
  diff -u --text "$here/expected.txt" "$run/JWC_TEMP.TXT" >&2 || true
fi

# ReadTempFile and WriteTempFile say what happened: without the host's file
# the command says which file and why, and still answers "hq"; into a
# folder that cannot be written it fails with the file and the reason.
rm "$run/JWC_TEMP.TXT"
(cd "$work" && "${runner[@]}" "$run/$exe" /S 2>"$work/said.txt") || fail "a run without the host's file ends with status 0"
if ! grep -q "^centre-marks: cannot read .*JWC_TEMP.TXT: no such file" "$work/said.txt"; then
  fail "a run without the host's file names it and says it is absent"
  cat "$work/said.txt" >&2
fi
if [ "$(cat "$run/JWC_TEMP.TXT" 2>/dev/null)" != "$(printf 'hq\r')" ]; then
  fail "a run without the host's file answers hq"
fi
# A folder (not empty) where the answer goes can be neither replaced,
# overwritten, deleted nor emptied, also for root.
if [ "$how" != windows ]; then
  rm -f "$run/JWC_TEMP.TXT"
  mkdir -p "$run/JWC_TEMP.TXT/kept"
  if (cd "$work" && "$run/$exe" /S 2>"$work/said.txt"); then
    fail "a run that cannot write its answer ends with status 1"
  fi
  if ! grep -q "^centre-marks: cannot write .*JWC_TEMP.TXT: ." "$work/said.txt" ||
    [ ! -d "$run/JWC_TEMP.TXT/kept" ]; then
    fail "a run that cannot write its answer names the file and says why"
    cat "$work/said.txt" >&2
  fi
fi
verdict
