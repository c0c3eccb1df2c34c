# tests/support/cases.sh - Helpers of the case runners, sourced by
# tests/e2e/run_case.sh, tests/sim/window_case.sh and tests/win/lib.sh:
# reading a case's arguments and comparing the files a run left with the
# expected ones.
#
# A case's expected/ folder holds JWC_TEMP.TXT and the settings file, the
# latter as expected/k726.dat.lines: the lines that differ from the
# defaults, NAME=TEXT (tests/support/settings_file.py builds the bytes).
# A case that holds the settings file's exact bytes on purpose keeps a
# literal expected/k726.dat instead. A missing expected file means the
# run must leave no such file.
#
# With K726_UPDATE_EXPECTED=1 the runners check nothing: they write what
# the run left into the case's expected files (the settings file as its
# changes where it has the program's form), to be reviewed as a diff.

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

k726_settings_tool() {
  python3 "$(dirname "${BASH_SOURCE[0]}")/settings_file.py" "$@"
}

# Whether the runners write the expected files instead of checking them.
k726_updating() {
  [ "${K726_UPDATE_EXPECTED:-0}" = 1 ]
}

# Writes actual file $2 (or its absence) as expected file $1.
k726_update_file() {
  if [ -e "$2" ]; then
    mkdir -p "$(dirname "$1")"
    cp "$2" "$1"
  else
    rm -f "$1"
  fi
}

# The answer file $2 that a run left, checked against (or written as) the
# expected/JWC_TEMP.TXT of case folder $1; label $3.
k726_check_answer() {
  if k726_updating; then
    k726_update_file "$1/expected/JWC_TEMP.TXT" "$2"
    return 0
  fi
  k726_compare "$1/expected/JWC_TEMP.TXT" "$2" "$3"
}

# The settings file $2 that a run left, checked against the expected
# settings of case folder $1 (a literal expected/k726.dat, or the defaults
# with the changes of expected/k726.dat.lines), byte for byte; label $3.
# In the update mode it is written back: literally where the case keeps a
# literal file or the settings file is not of the program's form, else as
# its changes.
k726_check_settings() {
  local literal=$1/expected/k726.dat changes=$1/expected/k726.dat.lines
  if k726_updating; then
    if [ ! -e "$2" ]; then
      rm -f "$literal" "$changes"
    elif [ ! -e "$literal" ] && k726_settings_tool derive "$2" "$changes"; then
      :
    else
      rm -f "$changes"
      k726_update_file "$literal" "$2"
    fi
    return 0
  fi
  if [ -e "$literal" ] || [ ! -e "$changes" ]; then
    k726_compare "$literal" "$2" "$3"
    return
  fi
  local built status=0
  built=$(mktemp "${TMPDIR:-/tmp}/k726-expected.XXXXXX")
  k726_settings_tool build "$changes" "$built" || status=$?
  [ "$status" -eq 0 ] && { k726_compare "$built" "$2" "$3 (the defaults with $changes)" || status=$?; }
  # The difference by name, as the update mode would write it.
  if [ "$status" -ne 0 ] && k726_settings_tool derive "$2" "$built" 2>/dev/null; then
    diff -u --label expected "$changes" --label actual "$built" >&2 || true
  fi
  rm -f "$built"
  return "$status"
}
