# tests/support/windows-exe.sh - Checks of a built k726.exe, sourced by
# tests/release/check.sh (the zipped program) and scripts/test-windows.sh
# (the cross build): which DLLs it imports, and whether they are all
# Windows' own.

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
