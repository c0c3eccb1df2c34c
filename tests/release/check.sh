#!/usr/bin/env bash
# The release as a user gets it: runs scripts/release.sh twice and checks
#   - both runs give the same zip, byte for byte;
#   - the zip holds exactly the folder k726-<version>/ with k726.exe,
#     README-ja.txt, README-en.txt, modes-ja.html, modes-en.html,
#     LICENSE.txt and CHANGELOG.txt;
#   - dist/SHA256SUMS is the sha256sum line of the zip;
#   - the zipped k726.exe has no debug sections and no symbols, imports
#     only Windows' own DLLs, carries the commit's time stamp, and its version
#     resource and manifest name the project's version;
#   - one version everywhere: project(k726 VERSION) of CMakeLists.txt is
#     the zip's name, the exe's version resource and manifest (above), the
#     Linux `k726 --version` (a build of the program alone), the guides'
#     first line and the newest dated section of CHANGELOG.md;
#   - the guides are the committed ones: UTF-8 with a mark, CR LF; the
#     picture sheets are the committed ones (the browser check of
#     tests/docs/sheet_check.py covers what they show).
# Leaves the unpacked folder in build/release-check/unpacked/ for the
# Windows suite, which runs the zipped k726.exe under Wine. Ends with
# "N passed, N failed".
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
# shellcheck source=tests/support/checks.sh
. tests/support/checks.sh
check=$root/build/release-check
rm -rf "$check"
mkdir -p "$check"

expect() { # expect LABEL COMMAND...
  local label=$1
  shift
  if "$@"; then pass "$label"; else fail "$label"; fi
}

version=$(sed -n 's/^project(k726 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=k726-$version
zip=dist/$name-windows-x64.zip

# The test command runs on work in progress too.
export K726_RELEASE_ALLOW_DIRTY=1
if ! bash scripts/release.sh >"$check/release-1.log" 2>&1; then
  cat "$check/release-1.log"
  fail "release.sh builds the release"
  verdict
  exit 1
fi
pass "release.sh builds the release"
cp "$zip" "$check/first.zip"
bash scripts/release.sh >"$check/release-2.log" 2>&1 || cat "$check/release-2.log"
expect "two runs give byte-identical zips" cmp -s "$check/first.zip" "$zip"

entries=$(python3 -c 'import sys, zipfile; print("\n".join(zipfile.ZipFile(sys.argv[1]).namelist()))' "$zip")
expected=$(printf '%s\n' "$name/" "$name/k726.exe" "$name/README-ja.txt" "$name/README-en.txt" \
  "$name/modes-ja.html" "$name/modes-en.html" "$name/LICENSE.txt" "$name/CHANGELOG.txt")
expect "zip entries: one folder $name/ with the seven files" test "$entries" = "$expected"
[ "$entries" = "$expected" ] || diff <(echo "$expected") <(echo "$entries")

expect "SHA256SUMS is the zip's sha256sum line" \
  test "$(cat dist/SHA256SUMS)" = "$(cd dist && sha256sum "$(basename "$zip")")"

unpacked=$check/unpacked
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$unpacked"
exe=$unpacked/$name/k726.exe

sections=$(x86_64-w64-mingw32-objdump -h "$exe" | awk '$1 ~ /^[0-9]+$/ {print $2}')
echo "sections: $(echo $sections)"
expect "k726.exe has no debug sections" test -z "$(grep -E '^\.(debug|zdebug|stab)' <<<"$sections")"
expect "k726.exe has no symbols" \
  test -z "$(x86_64-w64-mingw32-objdump -t "$exe" 2>/dev/null | grep -E '^\[ *[0-9]+\]')"

imports=$(k726_dll_imports "$exe")
echo "imports: $(echo $imports)"
expect "k726.exe imports only Windows' DLLs" k726_only_windows_dlls "$imports"
resources=$(python3 tests/release/pe_resources.py "$exe")
echo "$resources"
expect "k726.exe's time stamp is the commit's" \
  grep -qx "timestamp $(git log -1 --format=%ct)" <<<"$resources"
expect "version resource: fixed $version.0" grep -qx "fixed $version.0 $version.0" <<<"$resources"
expect "version resource: FileVersion $version" grep -qx "string FileVersion $version" <<<"$resources"
expect "version resource: ProductVersion $version" grep -qx "string ProductVersion $version" <<<"$resources"
expect "manifest: version $version.0" grep -qx "manifest $version.0" <<<"$resources"

# The Linux program of the same tree says the same version.
native=$check/native
if cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release -DK726_BUILD_TESTS=OFF \
  -DK726_INSTALL=OFF >"$check/native.log" 2>&1 &&
  cmake --build "$native" --target k726 -j 8 >>"$check/native.log" 2>&1; then
  said=$("$native/app/k726" --version)
  expect "k726 --version says k726 $version (said: $said)" test "$said" = "k726 $version"
else
  cat "$check/native.log"
  fail "the Linux k726 builds for --version"
fi
# The changelog: the newest released section is this version, dated; the
# zipped CHANGELOG.txt is checked to be it below.
newest=$(sed -n 's/^## \[\([0-9][0-9.]*\)\] - \([0-9]\{4\}-[0-9]\{2\}-[0-9]\{2\}\)$/\1 \2/p' CHANGELOG.md | head -n 1)
echo "changelog's newest section: $newest"
expect "CHANGELOG.md's newest section is [$version], dated" test "${newest%% *}" = "$version"
expect "CHANGELOG.md has one section [$version]" test "$(grep -c "^## \[$version\]" CHANGELOG.md)" = 1
for lang in ja en; do
  expect "README-$lang.txt's first line names k726 $version" \
    grep -q "^$(printf '\xef\xbb\xbf')k726 $version - " <(head -n 1 "docs/guide/README-$lang.txt")
done

for lang in ja en; do
  f=$unpacked/$name/README-$lang.txt
  expect "README-$lang.txt is the committed guide" cmp -s "$f" "docs/guide/README-$lang.txt"
  expect "README-$lang.txt: UTF-8 with a mark, CR LF" python3 - "$f" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
data.decode("utf-8")
lone_lf = data.replace(b"\r\n", b"").count(b"\n")
sys.exit(0 if data.startswith(b"\xef\xbb\xbf") and data.endswith(b"\r\n") and lone_lf == 0 and b"\r\n" in data else 1)
PY
done
for lang in ja en; do
  expect "modes-$lang.html is the committed picture sheet" \
    cmp -s "$unpacked/$name/modes-$lang.html" "docs/modes-$lang.html"
done
for doc in LICENSE:LICENSE.txt CHANGELOG.md:CHANGELOG.txt; do
  expect "${doc#*:} is ${doc%%:*} with CR LF" \
    cmp -s <(sed 's/$/\r/' "${doc%%:*}") "$unpacked/$name/${doc#*:}"
done

verdict
