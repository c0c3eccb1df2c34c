#!/usr/bin/env python3
"""Reads the version resource and the manifest of a Windows executable.

    pe_resources.py FILE.exe

Prints, one per line:
    fixed <FileVersion> <ProductVersion>    from VS_FIXEDFILEINFO (a.b.c.d)
    string <Name> <Value>                   each StringFileInfo value
    manifest <version>                      the assemblyIdentity's version
    timestamp <seconds>                     the link time in the file header
Exits 1 when the file has no version resource. Standard library only: it
walks the PE headers and the resource directory itself.
"""

import re
import struct
import sys

RT_VERSION = 16
RT_MANIFEST = 24


class Image:
    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            raise ValueError("not an MZ executable")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            raise ValueError("no PE signature")
        self.timestamp = struct.unpack_from("<I", data, pe + 8)[0]
        sections, opt_size = struct.unpack_from("<2xH12xH", data, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", data, opt)[0]
        dirs = opt + (112 if magic == 0x20B else 96)  # PE32+ or PE32
        self.rsrc_rva, self.rsrc_size = struct.unpack_from("<II", data, dirs + 2 * 8)
        self.sections = []
        for i in range(sections):
            s = opt + opt_size + 40 * i
            vsize, vaddr, rsize, raddr = struct.unpack_from("<IIII", data, s + 8)
            self.sections.append((vaddr, max(vsize, rsize), raddr))

    def offset(self, rva):
        for vaddr, size, raddr in self.sections:
            if vaddr <= rva < vaddr + size:
                return rva - vaddr + raddr
        raise ValueError("address outside every section")

    def resources(self, type_id):
        """The data of every resource of type_id (all names, all languages)."""
        if not self.rsrc_rva:
            return []
        base = self.offset(self.rsrc_rva)
        out = []

        def walk(table, depth):
            named, ids = struct.unpack_from("<12xHH", self.data, base + table)
            for k in range(named + ids):
                ident, target = struct.unpack_from("<II", self.data, base + table + 16 + 8 * k)
                if depth == 0 and (ident & 0x80000000 or ident != type_id):
                    continue
                if target & 0x80000000:
                    walk(target & 0x7FFFFFFF, depth + 1)
                else:
                    rva, size = struct.unpack_from("<II", self.data, base + target)
                    start = self.offset(rva)
                    out.append(self.data[start:start + size])

        walk(0, 0)
        return out


def align4(n):
    return (n + 3) & ~3


def blocks(data, pos, end):
    """The child blocks (key, value bytes, value type, children span) of a
    version-info block's children area [pos, end)."""
    while pos + 6 <= end:
        length, value_len, value_type = struct.unpack_from("<HHH", data, pos)
        if length == 0:
            break
        key_end = pos + 6
        while data[key_end:key_end + 2] != b"\0\0":
            key_end += 2
        key = data[pos + 6:key_end].decode("utf-16-le")
        value_start = align4(key_end + 2)
        value_bytes = value_len * 2 if value_type == 1 else value_len
        value = data[value_start:value_start + value_bytes]
        children = align4(value_start + value_bytes)
        yield key, value, value_type, children, pos + length
        pos = align4(pos + length)


def version_info(data):
    lines = []
    for key, value, _, children, end in blocks(data, 0, len(data)):
        if key != "VS_VERSION_INFO":
            continue
        sig, _, fms, fls, pms, pls = struct.unpack_from("<IIIIII", value)
        if sig != 0xFEEF04BD:
            raise ValueError("bad VS_FIXEDFILEINFO signature")
        v = lambda ms, ls: "%d.%d.%d.%d" % (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)
        lines.append("fixed %s %s" % (v(fms, fls), v(pms, pls)))
        for k1, _, _, c1, e1 in blocks(data, children, end):
            if k1 != "StringFileInfo":
                continue
            for _, _, _, c2, e2 in blocks(data, c1, e1):  # one table per language
                for name, text, _, _, _ in blocks(data, c2, e2):
                    lines.append("string %s %s" % (name, text.decode("utf-16-le").rstrip("\0")))
    return lines


def main(argv):
    if len(argv) != 2:
        sys.exit(__doc__)
    image = Image(open(argv[1], "rb").read())
    versions = image.resources(RT_VERSION)
    if not versions:
        print("no version resource", file=sys.stderr)
        return 1
    for data in versions:
        print("\n".join(version_info(data)))
    for data in image.resources(RT_MANIFEST):
        m = re.search(rb"<assemblyIdentity[^>]*?\sversion=\"([^\"]+)\"", data)
        print("manifest " + (m.group(1).decode() if m else "?"))
    print("timestamp %d" % image.timestamp)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
