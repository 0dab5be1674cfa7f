#!/usr/bin/env python3
"""Checks that no source file includes a header of a layer above its own.

The layers, lowest first; folders on one line are side by side and may not
include each other either:

    toolkit/                the thin layer over Qt
    app/                    the core: shared values, registry, navigation, journal
    screens/common/         what the screen areas share
    screens/shell/ content/ test1/ test2/
    program/                the entry point: main, start-up, the catalogue

A file may include headers of its own folder and of the layers below it.
Every #include "..." (or <...>) naming a file of the tree is checked; system
and Qt headers are not the tree's and are skipped.

usage: check_layers.py [ROOT]     (default: the tree this script is in)
Prints each upward include as FILE:LINE: ... and exits with 1 when there is one.
"""

import pathlib
import re
import sys

LAYERS = [
    ["toolkit"],
    ["app"],
    ["screens/common"],
    ["screens/shell", "screens/content", "screens/test1", "screens/test2"],
    ["program"],
]

INCLUDE = re.compile(r'^\s*#\s*include\s*["<]([^">]+)[">]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def folder_of(path, root):
    """The layer folder a file lies in and its layer's number, or (None, None)."""
    relative = path.relative_to(root).as_posix()
    for level, folders in enumerate(LAYERS):
        for folder in folders:
            if relative.startswith(folder + "/"):
                return folder, level
    return None, None


def resolve(name, including, root):
    """The tree's file an include names: next to the including file, else from the top."""
    for candidate in (including.parent / name, root / name):
        if candidate.is_file():
            return candidate.resolve()
    return None


def upward_includes(root):
    root = root.resolve()
    found = []
    for folders in LAYERS:
        for folder in folders:
            for path in sorted((root / folder).rglob("*")):
                if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
                    continue
                own_folder, own_level = folder_of(path, root)
                lines = path.read_text(encoding="utf-8").splitlines()
                for number, line in enumerate(lines, start=1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    header = resolve(match.group(1), path, root)
                    if header is None or root not in header.parents:
                        continue
                    their_folder, their_level = folder_of(header, root)
                    if their_folder is None or their_folder == own_folder:
                        continue
                    if their_level >= own_level:
                        where = path.relative_to(root).as_posix()
                        found.append(f"{where}:{number}: {own_folder}/ includes "
                                     f"{header.relative_to(root).as_posix()}, "
                                     f"of a layer {'beside' if their_level == own_level else 'above'} its own")
    return found


def main():
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).parents[2]
    if not (root / "toolkit").is_dir():
        print(f"{root} holds no toolkit/ folder: give the top of the tree", file=sys.stderr)
        return 2
    found = upward_includes(root)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) of a higher or neighbouring layer", file=sys.stderr)
        return 1
    print("every include points to the file's own folder or a lower layer")
    return 0


if __name__ == "__main__":
    sys.exit(main())
