#!/usr/bin/env bash
# Makes the Windows release from the committed tree:
#   dist/k726-<version>-windows-x64.zip   one folder k726-<version>/ with
#       k726.exe (optimised, stripped, static), README-ja.txt,
#       README-en.txt, the picture sheets modes-ja.html and modes-en.html,
#       LICENSE.txt and CHANGELOG.txt
#   dist/SHA256SUMS                        its checksum, as sha256sum writes
#
# The build starts from an empty folder (build/release) and CMake's install
# rules of the component "release" decide what goes into the package. Two
# runs on the same commit give the same bytes: the zip's dates are the
# commit's time, its entries come in a fixed order with fixed attributes,
# the linker writes no time stamp and strip the commit's (SOURCE_DATE_EPOCH).
#
# A tree with uncommitted changes is refused, since the package would not
# be what the commit says; K726_RELEASE_ALLOW_DIRTY=1 builds it anyway (the
# test command does, to check the packaging of a work in progress).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

# First, so that a fresh machine has git for the checks below.
bash scripts/deps.sh

if [ -n "$(git status --porcelain 2>/dev/null)" ] && [ "${K726_RELEASE_ALLOW_DIRTY:-0}" != 1 ]; then
  echo "release: the tree has uncommitted changes (K726_RELEASE_ALLOW_DIRTY=1 builds anyway)" >&2
  git status --short >&2
  exit 1
fi

build=$root/build/release
stage=$build/stage
dist=$root/dist
epoch=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH=$epoch TZ=UTC

echo "== configure and build ($build)"
rm -rf "$build"
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
[ -n "$version" ] || { echo "release: no project version in $build/CMakeCache.txt" >&2; exit 1; }
name=k726-$version
zip=$dist/$name-windows-x64.zip

echo "== install the component release into $stage/$name"
cmake --install "$build" --component release --strip --prefix "$stage/$name" >/dev/null

echo "== package $zip"
mkdir -p "$dist"
rm -f "$zip" "$dist/SHA256SUMS"
python3 - "$stage" "$name" "$zip" "$epoch" <<'PY'
import sys, time, zipfile
from pathlib import Path

stage, name, out, epoch = Path(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
# The order a user reads them in; anything else installed is an error.
order = ["k726.exe", "README-ja.txt", "README-en.txt", "modes-ja.html", "modes-en.html",
         "LICENSE.txt", "CHANGELOG.txt"]
found = sorted(p.name for p in (stage / name).iterdir())
if found != sorted(order):
    sys.exit("release: the install rules gave %s, expected %s" % (found, sorted(order)))
# Zip dates have two-second steps and no zone: the commit's time in UTC.
stamp = time.gmtime(max(epoch, 315532800))[:6]

def entry(arcname, mode):
    info = zipfile.ZipInfo(arcname, date_time=stamp)
    info.create_system = 3  # Unix, so that the mode bits below count
    info.external_attr = mode << 16
    return info

with zipfile.ZipFile(out, "w") as z:
    folder = entry(name + "/", 0o40755)
    folder.external_attr |= 0x10  # MS-DOS directory bit
    z.writestr(folder, b"")
    for file in order:
        info = entry(name + "/" + file, 0o100644)
        info.compress_type = zipfile.ZIP_DEFLATED
        z.writestr(info, (stage / name / file).read_bytes(), compresslevel=9)
PY
(cd "$dist" && sha256sum "$(basename "$zip")" >SHA256SUMS)
cat "$dist/SHA256SUMS"
