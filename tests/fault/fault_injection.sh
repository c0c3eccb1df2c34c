#!/usr/bin/env bash
# Fails, one at a time, every open-for-writing, read, question about an
# open file (its type, its size), taking over of permissions and owner
# (POSIX), write, flush, rename, delete and close of an immediate run
# (/R9), a dialog run (/R12, closed without OK) and a quiet run over a host
# file of many pieces (/QR11 2), with "disk full", an I/O error and (for
# writes) a short write followed by "disk full", for N = 1, 2, ... until a
# run passes untouched. The faults come from the fault program (k726-faults, or
# k726-faults.exe under RUNNER), which is the shipped program behind an
# entry point that arms the table of file operations from K726_FAULT_*.
# After each run:
#   - the program exited normally (status 0, or 1 when it could not write
#     something, with a message on stderr where it speaks);
#   - the answer is the complete one or absent (an emptied file counts as
#     absent), never part of one and never the host's own file;
#   - the settings file is the previous one or the complete new one;
#   - a host file that fails to read (or cannot be asked about) is no file
#     at all: the answer is the one of a run without a host file, never one
#     of part of its entities; a settings file that fails to read is kept;
#   - no temporary file is left.
# An untouched native run is also traced: the settings file is flushed
# before its rename and its folder after it; the answer is not flushed.
#
#   fault_injection.sh PROGRAM [RUNNER...]     (RUNNER: wine)
set -euo pipefail
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

prog=$1
shift
runner=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/k726-fault.XXXXXX")
trap 'rm -rf "$work"' EXIT

exe=k726
windows=0
if [[ $prog == *.exe ]]; then
  exe=k726.exe
  windows=1
fi
cp "$prog" "$work/$exe"
host=$'hk 0\r\nlg0\r\nly2\r\nlc1\r\nlt1\r\nlw0\r\nhp1 0 0\r\nhp2 3 4\r\n0 0 10 0\r\n'
old_dat=$'\xEF\xBB\xBF10\r\n20\r\n5\r\n'
# Some 200 000 bytes of lines: read in more than one piece.
big_host=$host$(for ((i = 0; i < 12000; i++)); do printf '%d 0 %d 10\r\n' "$i" "$i"; done)

# A name of the scratch folder as the program spells it.
program_path() {
  if [ "$windows" -eq 1 ]; then
    winepath -w "$1" 2>/dev/null
  else
    printf '%s' "$1"
  fi
}
fired_file=$(program_path "$work/fired")
trace_file=$(program_path "$work/trace")

# Puts the host's file and the previous settings file in place and runs
# the program with the given environment; sets status and err.
# The switch and its values are one word split at blanks; the host file is
# $run_host (none when empty), the settings file $run_dat (none when empty).
run_host=$host
run_dat=$old_dat
run() { # switch env...
  local -a sw
  read -ra sw <<<"$1"
  shift
  rm -f "$work/JWC_TEMP.TXT"
  [ -z "$run_host" ] || printf '%s' "$run_host" >"$work/JWC_TEMP.TXT"
  rm -f "$work/k726.dat"
  [ -z "$run_dat" ] || printf '%s' "$run_dat" >"$work/k726.dat"
  rm -f "$work/fired" "$work/stderr"
  status=0
  env "$@" "${runner[@]}" "$work/$exe" "${sw[@]}" 2>"$work/stderr" || status=$?
  err=$(cat "$work/stderr")
}

leftovers() {
  local f extra=""
  for f in "$work"/* "$work"/.[!.]*; do
    [ -e "$f" ] || continue
    case "$(basename "$f")" in
    "$exe" | JWC_TEMP.TXT | k726.dat | fired | stderr | trace) ;;
    *) extra+=" $(basename "$f")" ;;
    esac
  done
  printf '%s' "$extra"
}

runs=0
ops="open read stat write flush rename delete close"
[ "$windows" -eq 1 ] || ops+=" chmod chown"
for sw in /R9 /R12 "/QR11 2"; do
  run_host=$host
  [ "$sw" = "/QR11 2" ] && run_host=$big_host
  host_x="${run_host}x"
  run "$sw"
  [ "$status" -eq 0 ] || fail "$sw untouched: status $status: $err"
  full=$(cat "$work/JWC_TEMP.TXT"; echo x)
  new_dat=$(cat "$work/k726.dat"; echo x)
  [ "$full" != "$host_x" ] || fail "$sw untouched: the host's file came back"
  # What a run without a host file answers: the answer of an unreadable one.
  saved_host=$run_host
  run_host=
  run "$sw"
  no_host=$(cat "$work/JWC_TEMP.TXT"; echo x)
  run_host=$saved_host
  # And without a settings file: the answer of one that fails to read.
  run_dat=
  run "$sw"
  no_dat=$(cat "$work/JWC_TEMP.TXT"; echo x)
  run_dat=$old_dat

  for op in $ops; do
    kinds="enospc eio"
    case $op in
    write) kinds+=" short" ;;
    read | stat | chmod | chown) kinds="eio" ;;
    esac
    # Only the quiet run's big host file is read part-way; its other
    # operations are those of the runs above.
    [ "$sw" = "/QR11 2" ] && [ "$op" != read ] && [ "$op" != stat ] && continue
    for kind in $kinds; do
      n=1
      while :; do
        label="$sw $op #$n $kind"
        run "$sw" K726_FAULT_OP="$op" K726_FAULT_N="$n" \
          K726_FAULT_KIND="$kind" K726_FAULT_FIRED="$fired_file"
        runs=$((runs + 1))
        answer=absent
        if [ -s "$work/JWC_TEMP.TXT" ]; then
          answer=$(cat "$work/JWC_TEMP.TXT"; echo x)
        fi
        dat=$(cat "$work/k726.dat" 2>/dev/null; echo x)
        hit=$(cat "$work/fired" 2>/dev/null || true)
        [ "$status" -le 1 ] || fail "$label: status $status: $err"
        if [ "$op" = read ] || [ "$op" = stat ]; then
          # Nothing is written the worse for a failed read.
          if [[ $hit == *JWC_TEMP.TXT ]] && [ "$op" = read ]; then
            [ "$answer" = "$no_host" ] ||
              fail "$label: a host file that failed to read was taken in part"
          elif [[ $hit == *k726.dat ]]; then
            [ "$answer" = "$full" ] || [ "$answer" = "$no_dat" ] ||
              fail "$label: answer neither complete nor that of the defaults"
          else
            [ "$answer" = "$full" ] || [ "$answer" = "$no_host" ] ||
              fail "$label: answer neither complete nor that of no host file"
          fi
          if [[ $hit == *k726.dat ]]; then
            [ "$dat" = "$new_dat" ] || [ "$dat" = "${old_dat}x" ] ||
              fail "$label: settings file neither kept nor new"
          else
            [ "$dat" = "$new_dat" ] || fail "$label: settings file changed"
          fi
          [ "$status" -eq 0 ] || fail "$label: status $status: $err"
        else
          if [ "$answer" != absent ] && [ "$answer" != "$full" ]; then
            if [ "$answer" = "$host_x" ]; then
              fail "$label: the host's own file was left as the answer"
            else
              fail "$label: partial answer: $(head -c 200 "$work/JWC_TEMP.TXT" | od -c | head -3)"
            fi
          fi
          [ "$dat" = "$new_dat" ] || [ "$dat" = "${old_dat}x" ] ||
            fail "$label: settings file neither previous nor new"
          # The Windows program is silent: its exit status is the report.
          if { [ "$answer" != "$full" ] || [ "$dat" != "$new_dat" ]; } &&
            { [ "$status" -ne 1 ] ||
              { [ "$windows" -eq 0 ] && [[ $err != *"k726: cannot write"* ]]; }; }; then
            fail "$label: a failed write went unreported (status $status)"
          fi
        fi
        extra=$(leftovers)
        [ -z "$extra" ] || fail "$label: left behind:$extra"
        [ -e "$work/fired" ] || break # N is past the run's last such call
        n=$((n + 1))
        if [ "$n" -gt 500 ]; then
          fail "$label: the fault still fires after 500 calls"
          break
        fi
      done
    done
  done
done
run_host=$host

# The trace of an untouched run: what is flushed, and in which order.
run /R12 K726_FAULT_TRACE="$trace_file"
if [ "$windows" -eq 0 ] && ! awk -v dat="$work/k726.dat" -v answer="$work/JWC_TEMP.TXT" '
  $1 == "open-w" && index($2, dat ".") == 1 { inDat = 1; datSynced = 0 }
  $1 == "open-w" && index($2, answer ".") == 1 { inAnswer = 1 }
  $1 == "fdatasync" && inDat { datSynced = 1 }
  $1 == "fdatasync" && inAnswer { print "the answer was flushed"; bad = 1 }
  $1 == "rename" && $3 == dat {
    if (!datSynced) { print "settings file renamed before its data was flushed"; bad = 1 }
    inDat = 0; renamed = 1
  }
  $1 == "rename" && $3 == answer { inAnswer = 0 }
  $1 == "fsync" && renamed { folderSynced = 1 }
  END {
    if (!renamed) { print "the settings file was not replaced"; bad = 1 }
    if (renamed && !folderSynced) { print "the folder was not flushed after the rename"; bad = 1 }
    exit bad
  }' "$work/trace"; then
  fail "trace of an untouched run:"
  cat "$work/trace" >&2
fi

echo "fault injection: $runs runs"
verdict
