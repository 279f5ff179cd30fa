"""scripts/check_layers.py: the source tree keeps its layers, and the check
sees an include running up, a folder it does not know and a circle."""
import importlib.util
import os
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1)
found = importlib.util.spec_from_file_location(
    "check_layers", os.path.join(SOURCE, "scripts", "check_layers.py"))
layers = importlib.util.module_from_spec(found)
found.loader.exec_module(layers)


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w") as f:
        f.write(text)


class LayersTest(unittest.TestCase):
    def test_the_source_tree_keeps_its_layers(self):
        self.assertEqual(layers.problems(SOURCE), [])

    def test_includes_up_and_down(self):
        # (file, include, reported)
        cases = [
            ("lint/a.cpp", "language/workspace.h", True),
            ("explore/a.cpp", "lint/lint.h", True),
            ("explore/a.cpp", "check/subcommands.h", True),
            ("game/a.cpp", "walkthrough/replay.h", True),
            ("game/a.cpp", "game/tty/program.h", True),
            ("studio/a.cpp", "game/tty/program.h", True),
            ("walkthrough/a.cpp", "map_drawing/graphviz_map.h", True),
            ("language/a.cpp", "lint/lint.h", False),
            ("game/tty/a.cpp", "walkthrough/replay.h", False),
            ("check/a.cpp", "lsp/server.h", False),
            ("lint/a.cpp", "lint/b.h", False),
            ("lint/a.cpp", "unknown/b.h", False),  # not the project's
        ]
        for path, include, reported in cases:
            with self.subTest(path=path, include=include), tempfile.TemporaryDirectory() as root:
                write(root, path, '#include <vector>\n#include "%s"\n' % include)
                found = layers.problems(root)
                if reported:
                    self.assertEqual(len(found), 1, found)
                    self.assertTrue(found[0].startswith(path + ":2: "), found)
                else:
                    self.assertEqual(found, [])

    def test_a_folder_without_a_place(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, "newthing/a.h", "#pragma once\n")
            write(root, "tests/newthing/a_test.cpp", '#include "lsp/server.h"\n')
            self.assertEqual(layers.problems(root),
                             ["newthing/a.h: its folder has no place in the layers"])

    def test_a_build_folder_of_any_name_is_not_the_projects(self):
        with tempfile.TemporaryDirectory() as root:
            write(root, "build-asan/CMakeCache.txt", "")
            write(root, "build-asan/CMakeFiles/CompilerId/id.cpp", "int main() {}\n")
            write(root, "build-asan/lint/moc_a.cpp", '#include "language/workspace.h"\n')
            self.assertEqual(layers.problems(root), [])
            write(root, "buildings/a.h", "#pragma once\n")
            self.assertEqual(layers.problems(root),
                             ["buildings/a.h: its folder has no place in the layers"])

    def test_a_circle_in_the_table(self):
        saved = dict(layers.ALLOWED)
        try:
            layers.ALLOWED["quest"] = ["lint", "game", "shared"]
            self.assertIn("quest", layers.circles())
        finally:
            layers.ALLOWED.clear()
            layers.ALLOWED.update(saved)
        self.assertEqual(layers.circles(), [])


if __name__ == "__main__":
    unittest.main()
