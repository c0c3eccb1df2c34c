# tests/support/checks.sh - The one tally of the test scripts, sourced by
# each: pass and fail count and print a verdict line per check, and verdict
# closes the script. Also the checks of the DLLs k726.exe imports, for the
# release check and the Windows suite.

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

# The last command of a script: prints "N passed, N failed" (only the
# failures for a script that counts nothing but them, nothing when all is
# well) and succeeds when nothing failed.
verdict() {
  if [ "$passed" -gt 0 ]; then
    echo "$passed passed, $failed failed"
  elif [ "$failed" -gt 0 ]; then
    echo "$failed failed"
  fi
  [ "$failed" -eq 0 ]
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
