#!/usr/bin/env bash
# Redoes the cut of LLVM's C library math headers in third_party/llvm-libc/
# and verifies it: fetches Debian's source tarball of llvm-toolchain-22
# through a private apt configuration (its own sources list, state and cache
# in a temporary folder; the machine's sources stay untouched), checks its
# sha256, takes the textual include closure of the roots below out of its
# libc/ folder and compares it with the vendored files byte for byte.
#
#   bash scripts/vendor-llvm-libc.sh [TARBALL]           verify
#   bash scripts/vendor-llvm-libc.sh --update [TARBALL]  write the cut
#
# The closure follows every #include "..." line whatever the conditionals
# around it (other targets' headers included), resolved against the
# including file's folder first and then libc/, so one cut serves every
# compiler and target. Angle-bracket includes are the system's.
set -euo pipefail
cd "$(dirname "$0")/.."

version=22.1.8
tarball_name=llvm-toolchain-22_$version.orig.tar.xz
sha256=b49b9277aef97616320b2da259e1f8174c65b0ce2fbe2e8629644a97693402fe
# atan2f128.h: the 128-bit algorithm that common/CrMath.cpp runs on two
# doubles when the double-double result cannot be rounded safely.
roots="shared/math/sin.h shared/math/cos.h shared/math/asin.h shared/math/acos.h shared/math/atan2.h
       shared/math/atan2f128.h"
dest=third_party/llvm-libc

update=0
if [ "${1:-}" = --update ]; then
  update=1
  shift
fi
tarball=${1:-}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# apt's download user must reach the private lists and cache.
chmod 755 "$work"

if [ -z "$tarball" ]; then
  mkdir -p "$work/apt/state/lists/partial" "$work/apt/cache/archives/partial" "$work/dl"
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian trixie main" \
    >"$work/apt/sources.list"
  apt_opts=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
            -o "Dir::State=$work/apt/state" -o "Dir::Cache=$work/apt/cache" -o Debug::NoLocking=1)
  apt-get "${apt_opts[@]}" update -qq
  # Only the upstream tarball is used; the Debian packaging files may be
  # missing from the mirror for an older revision.
  (cd "$work/dl" && apt-get "${apt_opts[@]}" source --download-only llvm-toolchain-22 >/dev/null 2>&1) || true
  tarball=$work/dl/$tarball_name
  [ -f "$tarball" ] || { echo "trixie serves no $tarball_name (ls: $(ls "$work/dl"))" >&2; exit 1; }
fi

echo "$sha256  $tarball" | sha256sum -c --quiet - || { echo "sha256 of $tarball differs" >&2; exit 1; }

top=llvm-toolchain-22_$version
tar -xJf "$tarball" -C "$work" "$top/libc"
libc=$work/$top/libc

cut=$work/cut
mkdir -p "$cut"
python3 - "$libc" "$cut" $roots <<'EOF'
import os, re, shutil, sys

libc, cut, roots = sys.argv[1], sys.argv[2], sys.argv[3:]
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
seen, todo = set(), list(roots)
while todo:
    name = todo.pop()
    if name in seen:
        continue
    seen.add(name)
    with open(os.path.join(libc, name), encoding="utf-8") as f:
        text = f.read()
    for target in include.findall(text):
        for cand in (os.path.join(os.path.dirname(name), target), target):
            cand = os.path.normpath(cand)
            if os.path.isfile(os.path.join(libc, cand)):
                todo.append(cand)
                break
        # Not in libc/: a system header spelled with quotes (stddef.h).
for name in sorted(seen):
    os.makedirs(os.path.join(cut, os.path.dirname(name)), exist_ok=True)
    shutil.copyfile(os.path.join(libc, name), os.path.join(cut, name))
print(f"{len(seen)} headers in the closure")
EOF
cp "$libc/LICENSE.TXT" "$cut/LICENSE.TXT"

if [ "$update" = 1 ]; then
  find "$dest" -mindepth 1 -maxdepth 1 ! -name README.md -exec rm -rf {} + 2>/dev/null || true
  mkdir -p "$dest"
  cp -R "$cut/." "$dest/"
  echo "wrote $dest"
  exit 0
fi

if diff -r -x README.md "$cut" "$dest" >"$work/diff" 2>&1; then
  echo "$dest is the unmodified cut of $tarball_name"
else
  head -n 40 "$work/diff" >&2
  echo "$dest differs from the cut of $tarball_name" >&2
  exit 1
fi
