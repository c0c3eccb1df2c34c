#!/usr/bin/env python3
"""No construction file reaches up to another or to the tables above it.

A construction file (app/Construct*.h, app/Construct*.cpp) holds the
geometry of some modes. It includes its own header and what the
constructions share (ConstructSupport.h, ConstructChains.h, Measure.h, and
geometry of its own such as RoofSkeleton.h), never the header of another
construction file, nor the mode tables (DialogModes.h, ImmediateModes.h),
the settings format or the form, which include the construction headers.
Exit status 1 and one line per fault.
"""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
SHARED = {"ConstructSupport.h", "ConstructChains.h"}
ABOVE = {"DialogModes.h", "ImmediateModes.h", "SettingsFormat.h", "Unit1.h",
         "Program.h"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"app/([^"]+)"', re.M)


def main() -> int:
    faults = []
    for path in sorted((ROOT / "app").glob("Construct*.*")):
        if path.suffix not in (".h", ".cpp") or path.name in SHARED:
            continue
        own = path.stem + ".h"
        for name in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if name == own or name in SHARED:
                continue
            if name.startswith("Construct") or name in ABOVE:
                faults.append(f"app/{path.name} includes app/{name}")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
