#!/usr/bin/env python3
"""The layers of the house: each folder of the project's code may include
only itself and the folders listed below it here. An include running up
(lint/ including language/), a folder of code the table does not know, or a
table that itself runs in a circle is reported, one line each, and the exit
status is 1. Usage: check_layers.py [SOURCE_DIR]"""
import os
import re
import sys

# Folder -> the folders it may include. A nested folder (game/tty) is its
# own layer, apart from its parent. Tests, benchmarks and fuzz targets may
# include anything and are not listed.
ALLOWED = {
    "shared": [],
    "syntax": ["shared"],
    "shared/qt": ["shared"],
    "game": ["syntax", "shared"],
    "walkthrough": ["game", "syntax", "shared"],
    "quest": ["game", "syntax", "shared"],
    "translation": ["quest", "game", "syntax", "shared"],
    "map_drawing": ["quest", "game", "syntax", "shared"],
    "game/tty": ["walkthrough", "translation", "map_drawing", "game", "syntax", "shared"],
    "game/qt": ["translation", "map_drawing", "game", "shared/qt", "syntax", "shared"],
    "explore": ["game/tty", "walkthrough", "quest", "game", "syntax", "shared"],
    "lint": ["explore", "quest", "game", "syntax", "shared"],
    "language": ["lint", "explore", "walkthrough", "quest", "game", "syntax", "shared"],
    "lsp": ["language", "lint", "explore", "quest", "game", "syntax", "shared"],
    "check": ["lsp", "language", "lint", "explore", "game/tty", "walkthrough", "map_drawing",
              "translation", "quest", "game", "syntax", "shared"],
    "mainfile_editor": ["shared"],
    "mainfile_editor/qt": ["mainfile_editor", "shared/qt", "shared"],
    "location_editor": ["shared"],
    "location_editor/qt": ["location_editor", "shared/qt", "shared"],
    "publish": ["lint", "quest", "translation", "game", "syntax", "shared"],
    "web": ["game", "syntax", "shared"],
    # The studio: everything an author tool offers, but not the programs
    # (check/, lsp/) nor the terminal (game/tty/ and its line editor).
    "studio": ["publish", "language", "lint", "explore", "walkthrough", "map_drawing",
               "translation", "quest", "game/qt", "game", "shared/qt", "syntax", "shared"],
}
UNCHECKED = {"tests", "bench", "fuzz", "build", "docs", "data", "examples", "scripts", "cmake"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def layer_of(path):
    """The longest folder of the table that holds `path`, or None."""
    best = None
    for folder in ALLOWED:
        if path.startswith(folder + "/") and (best is None or len(folder) > len(best)):
            best = folder
    return best


def circles():
    """Folders of the table from which the table leads back to themselves."""
    found = []
    for start in ALLOWED:
        seen, todo = set(), list(ALLOWED[start])
        while todo:
            folder = todo.pop()
            if folder == start:
                found.append(start)
                break
            if folder not in seen:
                seen.add(folder)
                todo.extend(ALLOWED.get(folder, []))
    return found


def problems(root):
    found = ["the table runs in a circle through %s/" % f for f in circles()]
    for top in sorted(os.listdir(root)):
        if top.startswith(".") or top in UNCHECKED or not os.path.isdir(os.path.join(root, top)):
            continue
        # A build folder of any name (CI makes build-asan beside build) holds
        # generated sources, not the project's.
        if os.path.exists(os.path.join(root, top, "CMakeCache.txt")):
            continue
        for dirpath, dirnames, filenames in os.walk(os.path.join(root, top)):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith((".cpp", ".h")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                layer = layer_of(path)
                if layer is None:
                    found.append("%s: its folder has no place in the layers" % path)
                    continue
                with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
                    text = f.read()
                for number, line in enumerate(text.splitlines(), 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    target = layer_of(match.group(1))
                    if target is None or target == layer or target in ALLOWED[layer]:
                        continue
                    found.append("%s:%d: %s/ includes %s, which is not below it" %
                                 (path, number, layer, match.group(1)))
    return found


def main(argv):
    root = argv[1] if len(argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    found = problems(root)
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
