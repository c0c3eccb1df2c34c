#!/usr/bin/env bash
# The Windows suite: builds the static k726.exe with the cross preset,
# checks that it needs no DLL beyond Windows' own, and runs under Wine (one
# Xvfb display, one wineserver, a fresh prefix in the build folder):
#   1. the unit tests of the portable libraries as Windows executables, and
#      examples/sdk built against the installed Windows SDK (tests/sdk);
#   2. every end-to-end case of the native build, with byte-identical
#      answer and settings files (windows closed by the close box);
#   3. the code-page cases (Shift_JIS, UTF-8 with mark, UTF-16, a folder
#      with a Japanese name);
#   4. every file operation of k726-faults.exe (k726.exe with its table of
#      file operations armed) failing in turn, as the native fault test;
#   5. the k726.exe of the release zip (K726_RELEASE_EXE, unpacked by
#      tests/release/check.sh), on one end-to-end case;
#   6. the real window driven by the keyboard through xdotool, its client
#      size, title, styles, places and font, and screenshots of both pages,
#      at 96, 144 and 192 DPI (Wine's LogPixels).
# Everything it starts is stopped again, also on failure. Ends with the line
# "N passed, N failed"; the exit status is non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$PWD
# shellcheck source=tests/support/checks.sh
. tests/support/checks.sh
start_time=$SECONDS
phase_start=$SECONDS
# Prints how long the phase that just ended took.
phase_done() {
  echo "-- $1: $((SECONDS - phase_start)) s"
  phase_start=$SECONDS
}

# Wine takes its ANSI code page from the locale: ja_JP.UTF-8 gives 932;
# de_DE.UTF-8 gives the regional settings with a decimal comma. A shell
# that was running while the locales were generated still reads the old
# locale archive, and would warn at each change of LC_ALL: the suite goes
# on in a fresh one.
if [ -z "${K726_WINDOWS_DEPS_READY:-}" ]; then
  K726_EXTRA_PACKAGES="wine wine64 xvfb xdotool x11-utils fonts-noto-cjk locales imagemagick" \
    K726_LOCALE="ja_JP.UTF-8 de_DE.UTF-8" bash scripts/deps.sh || exit 1
  K726_WINDOWS_DEPS_READY=1 exec bash "$root/scripts/test-windows.sh" "$@"
fi

# K726_WINDOWS_BUILD_DIR builds elsewhere than the preset's folder, with
# the same toolchain and type, warnings failing the build.
build=${K726_WINDOWS_BUILD_DIR:-$root/build/windows}
echo "== build windows ($build)"
if [ -n "${K726_WINDOWS_BUILD_DIR:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_COMPILE_WARNING_AS_ERROR=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" >/dev/null || exit 1
  cmake --build "$build" -j "$(nproc)" || exit 1
else
  cmake --preset windows >/dev/null || exit 1
  cmake --build --preset windows -j "$(nproc)" || exit 1
fi
phase_done "setup and build"

exe=$build/app/k726.exe
work=$build/wine-tests
rm -rf "$work"
mkdir -p "$work/shots"

# --- the executable itself --------------------------------------------------
imports=$(k726_dll_imports "$exe")
echo "imports: $(echo $imports)"
if k726_no_runtime_dlls "$imports"; then
  pass "k726.exe is statically linked"
else
  fail "k726.exe is statically linked"
fi
if k726_only_windows_dlls "$imports"; then
  pass "k726.exe imports only system DLLs"
else
  fail "k726.exe imports only system DLLs"
fi
if grep -q 'Microsoft.Windows.Common-Controls' "$exe" && grep -q '<dpiAware[^>]*>true/pm<' "$exe" &&
  grep -q '<dpiAwareness[^>]*>PerMonitorV2, PerMonitor<' "$exe"; then
  pass "manifest: common controls 6, per-monitor DPI awareness v2"
else
  fail "manifest: common controls 6, per-monitor DPI awareness v2"
fi

probe=$build/tests/win/probe.exe
[ -f "$probe" ] || { echo "probe.exe was not built: $probe"; exit 1; }

# --- display and Wine -------------------------------------------------------
xvfb_pid=""
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
trap 'exit 130' INT TERM

# Xvfb picks a free display itself and reports it: no race with another
# suite starting at the same time.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp \
  3>"$work/xvfb.display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
display=""
for ((i = 0; i < 100; i++)); do
  n=$(head -n 1 "$work/xvfb.display" 2>/dev/null)
  if [ -n "$n" ]; then
    display=":$n"
    break
  fi
  sleep 0.1
done
[ -n "$display" ] || { echo "Xvfb reported no display"; exit 1; }
export DISPLAY=$display
for ((i = 0; i < 100; i++)); do
  xdpyinfo >/dev/null 2>&1 && break
  sleep 0.1
done

export WINEPREFIX=$build/wine-prefix
export WINEDEBUG=-all
export WINEARCH=win64
export LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
# No Mono or Gecko installers in a fresh prefix: nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
rm -rf "$WINEPREFIX"
mkdir -p "$WINEPREFIX"
echo "== wine prefix"
# One server for the whole suite, so each start of a program is quick.
wineserver -p >/dev/null 2>&1 </dev/null
wineboot -i >"$work/wineboot.log" 2>&1
phase_done "fresh Wine prefix"
acp=$(wine cmd /c 'reg query HKLM\System\CurrentControlSet\Control\Nls\CodePage /v ACP' 2>/dev/null | tr -d '\r' | awk '/ACP/ {print $3}')
echo "wine ANSI code page: ${acp:-unknown}"
if [ "$acp" = "932" ]; then pass "Wine's ANSI code page is 932"; else fail "Wine's ANSI code page is 932"; fi

# --- 1. unit tests ----------------------------------------------------------
echo "== unit tests under Wine"
ctest_log=$work/ctest.log
ctest --test-dir "$build" --output-on-failure --timeout 600 -j 4 >"$ctest_log" 2>&1
units=0
while read -r name result; do
  units=$((units + 1))
  if [ "$result" = Passed ]; then pass "unit $name"; else fail "unit $name"; fi
done < <(sed -n -E 's/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: ([^ ]+) [ .]*[* ]*([A-Za-z]+).*/\1 \2/p' "$ctest_log")
[ "$units" -gt 0 ] || { fail "unit tests found"; cat "$ctest_log"; }
phase_done "unit tests"
if grep -q 'tests failed' "$ctest_log"; then
  sed -n '/The following tests FAILED/,$p' "$ctest_log"
fi

# --- 2. end-to-end cases ----------------------------------------------------
echo "== end-to-end cases under Wine"
# The scratch folders get a Japanese name: the program must find its files
# through wide paths.
export TMPDIR=$work/作図フォルダ
mkdir -p "$TMPDIR"
for case_dir in tests/e2e/cases/*/; do
  name=$(basename "$case_dir")
  if bash tests/e2e/run_case.sh "$exe" "$case_dir" timeout 120 bash "$root/tests/win/close-box.sh" >"$work/e2e-$name.log" 2>&1; then
    pass "e2e $name"
  else
    fail "e2e $name"
    cat "$work/e2e-$name.log"
  fi
done

phase_done "end-to-end cases"

# --- 3. code-page cases -----------------------------------------------------
echo "== code-page and platform cases under Wine"
for case_dir in tests/win/cases/*/; do
  name=$(basename "$case_dir")
  if bash tests/e2e/run_case.sh "$exe" "$case_dir" timeout 120 wine >"$work/case-$name.log" 2>&1; then
    pass "case $name"
  else
    fail "case $name"
    cat "$work/case-$name.log"
  fi
done
unset TMPDIR
# Regional settings with a decimal comma (and the ANSI code page 1252)
# change nothing: numbers are read and written with ".". The folder has an
# ASCII name, since that locale need not exist on the Linux side, and Wine
# then cannot spell a Japanese file name.
mkdir -p "$work/ascii-tmp"
if TMPDIR=$work/ascii-tmp LANG=de_DE.UTF-8 LC_ALL=de_DE.UTF-8 \
  bash tests/e2e/run_case.sh "$exe" tests/e2e/cases/r4_angle_to_axis \
  timeout 120 wine >"$work/case-decimal-comma.log" 2>&1; then
  pass "case decimal comma in the regional settings"
else
  fail "case decimal comma in the regional settings"
  cat "$work/case-decimal-comma.log"
fi
phase_done "code-page and platform cases"

# --- fault injection --------------------------------------------------------
# k726-faults.exe is k726.exe behind an entry point that arms the table of
# file operations; every open, write, flush, rename, delete and close of an
# immediate and a dialog run fails in turn, with the checks of the native
# fault test.
echo "== fault injection under Wine"
if TMPDIR=$work/ascii-tmp bash tests/fault/fault_injection.sh \
  "$build/tests/fault/k726-faults.exe" wine >"$work/fault.log" 2>&1; then
  pass "fault injection: $(tail -n 1 "$work/fault.log")"
else
  fail "fault injection"
  tail -n 40 "$work/fault.log"
fi
phase_done "fault injection"

# --- the release ------------------------------------------------------------
# What the user unpacks answers byte for byte like the native build.
if [ -n "${K726_RELEASE_EXE:-}" ]; then
  echo "== the released k726.exe under Wine"
  if [ -f "$K726_RELEASE_EXE" ] && TMPDIR=$work/作図フォルダ \
    bash tests/e2e/run_case.sh "$K726_RELEASE_EXE" tests/e2e/cases/r6_perpendicular_to_line \
    timeout 120 wine >"$work/release.log" 2>&1; then
    pass "release: the zipped k726.exe answers like the native build"
  else
    fail "release: the zipped k726.exe answers like the native build"
    cat "$work/release.log"
  fi
fi

# --- 4. the window ---------------------------------------------------------
# At each density Wine reads from its registry; 96 first, where every
# check is the one of the unscaled window and the font height is recorded
# for the others. Each density keeps its own screenshots.
for dpi in 96 144 192; do
  echo "== window tests under Wine at $dpi DPI"
  for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null 2>&1
  done
  # Every Wine process, the desktop's too, reads the density as it starts:
  # a fresh server, so none is left at the last one.
  wineserver -k >/dev/null 2>&1
  wineserver -w >/dev/null 2>&1
  wineserver -p >/dev/null 2>&1 </dev/null
  shots=$work/shots
  suffix=""
  if [ "$dpi" != 96 ]; then
    shots=$work/shots-$dpi
    suffix=-${dpi}dpi
  fi
  mkdir -p "$shots"
  K726_DPI=$dpi K726_SHOTS=$shots K726_PROBE=$probe K726_WORK=$work \
    bash tests/win/window-tests.sh "$exe" >"$work/window-$dpi.log" 2>&1
  cat "$work/window-$dpi.log"
  while read -r state name; do
    if [ "$state" = PASS ]; then pass "$name"; else fail "$name"; fi
  done < <(sed -n -E 's/^RESULT (PASS|FAIL) (.*)/\1 \2/p' "$work/window-$dpi.log")
  for shot in page1 page2; do
    if [ -s "$shots/$shot.png" ]; then
      cp "$shots/$shot.png" "$build/k726-$shot$suffix.png"
      pass "screenshot $shot$suffix saved"
    else
      fail "screenshot $shot$suffix saved"
    fi
  done
done

phase_done "window tests"
echo "screenshots: $build/k726-page1.png $build/k726-page2.png and the same at 144 and 192 DPI ($build/k726-page1-144dpi.png ...)"
echo "Windows suite took $((SECONDS - start_time)) s"
[ "$passed" -gt 0 ] || fail "any check ran"
verdict
