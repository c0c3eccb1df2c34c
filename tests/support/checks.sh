# tests/support/checks.sh - Sourced by the two scripts that check the
# Windows program, tests/release/check.sh (the zipped k726.exe) and
# scripts/test-windows.sh (the cross build and its run under Wine): the
# tally of PASS and FAIL lines, and the checks of the DLLs k726.exe imports.

passed=0
failed=0
# pass LABEL, fail LABEL: print the verdict line and count it.
pass() {
  passed=$((passed + 1))
  echo "PASS $1"
}
fail() {
  failed=$((failed + 1))
  echo "FAIL $1"
}

# Prints the DLLs executable $1 imports, one a line.
k726_dll_imports() {
  x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^\s*DLL Name: //p'
}

# Succeeds when every DLL of the list $1 (one a line) comes with Windows.
k726_only_windows_dlls() {
  ! grep -qviE '^(kernel32|user32|gdi32|comctl32|imm32|uxtheme|shell32|msvcrt|advapi32)\.dll$' <<<"$1"
}

# Succeeds when no DLL of the list $1 is a runtime the static link should
# have taken in (the C++ library, libgcc, winpthreads, MinGW's own).
k726_no_runtime_dlls() {
  ! grep -qiE 'libstdc|libgcc|libwinpthread|^mingw' <<<"$1"
}
