#!/usr/bin/env python3
"""Checks that no source folder includes one above it, and that only the Qt folders use Qt.

The folders of src/ from the ground up; a folder may include itself and the folders before it.
widgets/, every */screens/ folder and app/ are the Qt side: the core never includes them or Qt.
"""
import pathlib
import re
import sys

LAYERS = ["platform", "common", "widgets", "shell", "pargen", "gsdml", "catalog", "network",
          "snmp", "image", "update", "pnio", "online", "app", "updater"]
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)


def is_qt_side(parts):
    return parts[0] in ("widgets", "app") or "screens" in parts[1:-1]


def main(src):
    failures = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp"):
            continue
        rel = path.relative_to(src)
        folder = rel.parts[0]
        if folder not in LAYERS:
            failures.append(f"{rel}: folder {folder}/ is not in the layer list")
            continue
        for target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            tparts = pathlib.PurePosixPath(target).parts
            if tparts[0].startswith("Q") and not is_qt_side(rel.parts):
                failures.append(f"{rel}: core file includes Qt header <{target}>")
            if tparts[0] not in LAYERS:
                continue
            if LAYERS.index(tparts[0]) > LAYERS.index(folder):
                failures.append(f"{rel}: includes {target}, a folder above it")
            elif is_qt_side(tparts) and not is_qt_side(rel.parts):
                failures.append(f"{rel}: core file includes the Qt side's {target}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(pathlib.Path(sys.argv[1])))
