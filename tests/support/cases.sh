# tests/support/cases.sh - Helpers of the case runners, sourced by
# tests/e2e/run_case.sh and tests/win/lib.sh: reading a case's arguments
# and comparing the files a run left with the expected ones.

# Reads the command-line arguments of a case, one per line (CR LF or LF;
# a missing file means none), into the array args.
k726_read_args() {
  args=()
  [ -f "$1" ] || return 0
  local line
  while IFS= read -r line || [ -n "$line" ]; do
    args+=("${line%$'\r'}")
  done <"$1"
}

# Compares expected file $1 with actual file $2 (label $3), byte for byte.
# A missing expected file means the actual one must not exist. Non-zero,
# with the reason and a diff on stderr, when they differ.
k726_compare() {
  if [ ! -e "$1" ]; then
    if [ -e "$2" ]; then
      echo "$3 exists but should not" >&2
      return 1
    fi
    return 0
  fi
  if [ ! -e "$2" ]; then
    echo "$3 is missing" >&2
    return 1
  fi
  if ! cmp -s "$1" "$2"; then
    echo "$3 differs from $1" >&2
    diff -u --text "$1" "$2" | head -40 >&2 || true
    return 1
  fi
}
