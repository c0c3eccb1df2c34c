#!/usr/bin/env bash
# The program in folders that are not the usual kind:
#   - a folder whose name is not UTF-8: the files read and written are the
#     ones beside the program, not those of a look-alike folder;
#   - a settings file that cannot be written: the reason on stderr and exit
#     status 1;
#   - a settings file that is a FIFO or a link to an endless device: the
#     run neither waits nor reads for ever, and a regular file takes its
#     place;
#   - a read-only folder whose files are writable, run as an unprivileged
#     user (through setpriv when this runs as root): the host gets the
#     answer written in place, the settings file stays, and the run says so;
#     an answer that is a link there is refused, its target left alone.
#
#   odd_folders.sh PROGRAM
set -euo pipefail
# shellcheck source=tests/support/checks.sh
. "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

prog=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/k726-odd.XXXXXX")
trap 'chmod -R u+w "$work" 2>/dev/null; rm -rf "$work"' EXIT
chmod 0711 "$work"

host=$'hk 0\r\nlg0\r\nly2\r\nlc1\r\nlt1\r\nlw0\r\nhp1 0 0\r\nhp2 3 4\r\n'
answer=$'lg0\r\nly2\r\nlc9\r\nlt1\r\nlw0\r\nci 0 0 5\r\n'
printf '%s' "$answer" >"$work/answer"
printf '%s' $'\xEF\xBB\xBF10\r\n20\r\n' >"$work/dat"

# A folder named "x" + byte 0xFF, and one named "x" + U+FFFD, which a lossy
# conversion would take for it.
odd="$work/x"$'\xff'
lookalike="$work/x"$'\xef\xbf\xbd'
mkdir "$odd" "$lookalike"
cp "$prog" "$odd/k726"
printf '%s' "$host" >"$odd/JWC_TEMP.TXT"
printf '%s' $'hk 0\r\nhp1 0 0\r\nhp2 30 40\r\n' >"$lookalike/JWC_TEMP.TXT"
"$odd/k726" /R9 || fail "odd name: status $?"
cmp -s "$odd/JWC_TEMP.TXT" "$work/answer" ||
  fail "odd name: the answer is not in the program's own folder"
[ -f "$odd/k726.dat" ] || fail "odd name: no settings file beside the program"
[ "$(ls "$lookalike")" = JWC_TEMP.TXT ] ||
  fail "odd name: the look-alike folder was touched"

# A folder where the settings file should be.
plain="$work/plain"
mkdir -p "$plain/k726.dat"
cp "$prog" "$plain/k726"
printf '%s' "$host" >"$plain/JWC_TEMP.TXT"
status=0
err=$("$plain/k726" /R9 2>&1 >/dev/null) || status=$?
[ "$status" -eq 1 ] || fail "settings folder: status $status"
[[ $err == "k726: cannot write $plain/k726.dat: "* ]] ||
  fail "settings folder: stderr: $err"

# A settings file that would never end: a FIFO without a writer and a link
# to /dev/zero. The time and memory limits only stop a faulty run; a
# sanitizer build cannot start under a limit of its address space and is
# limited by its own allocator instead.
limited() {
  if (ulimit -v 1000000 && "$prog" --version) >/dev/null 2>&1; then
    (ulimit -v 1000000 && timeout 20 "$@")
  else
    ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}malloc_limit_mb=1000 timeout 20 "$@"
  fi
}
for kind in fifo zero; do
  odd_dat="$work/dat-$kind"
  mkdir "$odd_dat"
  cp "$prog" "$odd_dat/k726"
  printf '%s' "$host" >"$odd_dat/JWC_TEMP.TXT"
  if [ "$kind" = fifo ]; then
    mkfifo "$odd_dat/k726.dat"
  else
    ln -s /dev/zero "$odd_dat/k726.dat"
  fi
  status=0
  limited "$odd_dat/k726" /R9 2>/dev/null || status=$?
  [ "$status" -eq 0 ] || fail "settings $kind: status $status"
  cmp -s "$odd_dat/JWC_TEMP.TXT" "$work/answer" ||
    fail "settings $kind: no answer"
  { [ -f "$odd_dat/k726.dat" ] && [ ! -L "$odd_dat/k726.dat" ]; } ||
    fail "settings $kind: not replaced by a regular file"
done

# A read-only folder with writable files, as an unprivileged user.
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  if setpriv --reuid=65534 --regid=65534 --clear-groups true 2>/dev/null; then
    as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
  else
    echo "SKIP: read-only folder: cannot become an unprivileged user"
    verdict
    exit
  fi
fi
ro="$work/read-only"
mkdir "$ro"
cp "$prog" "$ro/k726"
printf '%s' "$host" >"$ro/JWC_TEMP.TXT"
cp "$work/dat" "$ro/k726.dat"
chmod 0666 "$ro/JWC_TEMP.TXT" "$ro/k726.dat"
chmod 0555 "$ro"
status=0
err=$("${as_user[@]}" "$ro/k726" /R9 2>&1 >/dev/null) || status=$?
cmp -s "$ro/JWC_TEMP.TXT" "$work/answer" ||
  fail "read-only folder: the host did not get the answer"
cmp -s "$ro/k726.dat" "$work/dat" ||
  fail "read-only folder: the settings file changed"
[ "$status" -eq 1 ] || fail "read-only folder: status $status"
[[ $err == "k726: cannot write $ro/k726.dat: "* ]] ||
  fail "read-only folder: stderr: $err"

# There an answer that is a link, to a writable file elsewhere and dangling:
# neither target is written or made.
link="$work/read-only-link"
mkdir "$link" "$work/elsewhere"
cp "$prog" "$link/k726"
printf 'theirs' >"$work/elsewhere/kept"
chmod 0777 "$work/elsewhere"
chmod 0666 "$work/elsewhere/kept"
for target in kept made; do
  chmod 0755 "$link"
  rm -f "$link/JWC_TEMP.TXT"
  ln -s "$work/elsewhere/$target" "$link/JWC_TEMP.TXT"
  chmod 0555 "$link"
  status=0
  err=$("${as_user[@]}" "$link/k726" /R9 2>&1 >/dev/null) || status=$?
  [ "$status" -eq 1 ] || fail "link $target: status $status"
  [[ $err == *"k726: cannot write $link/JWC_TEMP.TXT: "* ]] ||
    fail "link $target: stderr: $err"
done
[ "$(cat "$work/elsewhere/kept")" = theirs ] ||
  fail "link: the target outside the folder was overwritten"
[ ! -e "$work/elsewhere/made" ] ||
  fail "link: a dangling link's target was created"
verdict
