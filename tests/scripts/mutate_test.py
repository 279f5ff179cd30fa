#!/usr/bin/python3
"""scripts/mutate on a throwaway Git repository: a tiny C++ file whose changed
lines give a mutant that the tiny test kills, two that survive, and one that
does not compile; the file is put back byte for byte, also when the run is
interrupted or killed outright.

Usage: mutate_test.py SCRIPTS_MUTATE CXX [TEST CLASS OR CASE...]
"""

import os
import signal
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

MUTATE = None
CXX = None

# Lines 2, 11 and 12 change since the base commit, and the last line is
# added (not committed); the rest, Small() among it, stays. The test below
# checks Clamp(11) and Clamp(3) and Kind(1), never Clamp(10): `>` -> `>=`
# and the bound 10 -> 9 survive, the bound 10 -> 11 and the negated
# condition are killed; `break` -> `continue` in a switch does not compile;
# dropping `x = 5;` is killed. The comment and the string hold operators
# that must not be touched.
SOURCE = """\
int Clamp(int x) {
    if (x > 10) {  // not x < 0 here
        return 10;
    }
    return x;
}

int Kind(int x) {
    switch (x) {
        case 1:
            x = 5;
            break;
    }
    return x;
}

const char* Words() { return "a < b && c"; }
bool Small(int x) { return x < 3; }
"""

BASE_SOURCE = (SOURCE.replace("x > 10", "x > 12").replace("x = 5;\n            break;",
                                                          "x = 4;\n            x++;"))

# A header added since the base: a negative bound, an operator at the end of
# a line, where the project's format breaks a long condition, chains of one
# operator inside brackets, each swapped whole (one swapped alone would mix
# && with || unbracketed, which -Wparentheses refuses), and operators in a
# string and a character literal, left alone.
BOUNDS = """\
inline bool Outside(int x) {
    return x < -1 ||
           x >= 8;
}
inline bool Odd(int a, int b, int c) { return (a && b && c) || (b && !a); }
inline const char* Sign(char c) { return c == '<' ? "x < 0 || y" : "x > 0 && y"; }
"""

TEST = """\
int Clamp(int x);
int Kind(int x);
int main() {
    if (Clamp(11) != 10) return 1;
    if (Clamp(3) != 3) return 1;
    return Kind(1) == 5 ? 0 : 1;
}
"""


# The same code and test as a CMake project with a second test program of
# another folder, which a fault in studio/ must neither build nor run.
CMAKE_PROJECT = """\
cmake_minimum_required(VERSION 3.16)
project(Tiny CXX)
enable_testing()
add_executable(studio_tests studio/calc.cpp tests/calc_test.cpp)
add_test(NAME studio_tests COMMAND studio_tests)
set_tests_properties(studio_tests PROPERTIES LABELS studio_tests)
add_executable(game_tests tests/game_test.cpp)
add_test(NAME game_tests COMMAND game_tests)
set_tests_properties(game_tests PROPERTIES LABELS game_tests)
"""


def git(repo, *args):
    subprocess.run(["git", "-C", str(repo), *args], check=True, stdout=subprocess.DEVNULL)


class Repository(unittest.TestCase):
    """The throwaway repository, the fake commands and the checks of the tree."""

    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        root = Path(self.scratch.name)
        self.repo = root / "repo"
        self.out = root / "out"
        self.out.mkdir()
        (self.repo / "studio").mkdir(parents=True)
        (self.repo / "tests").mkdir()
        git(self.repo, "init", "-q")
        git(self.repo, "config", "user.email", "t@example.org")
        git(self.repo, "config", "user.name", "t")
        self.source = self.repo / "studio" / "calc.cpp"
        self.source.write_text(BASE_SOURCE)
        git(self.repo, "add", ".")
        git(self.repo, "commit", "-q", "-m", "base")
        # The changes: the test committed, the code left uncommitted (and a
        # line without its newline at the end), as an author mutates work
        # in progress.
        (self.repo / "tests" / "calc_test.cpp").write_text(TEST)
        (self.repo / "studio" / "bounds.h").write_text(BOUNDS)
        git(self.repo, "add", ".")
        git(self.repo, "commit", "-q", "-m", "test")
        self.source.write_text(SOURCE + "// end")
        self.diff_before = self.git_diff()
        self.bytes_before = self.source.read_bytes()
        program = self.out / "calc_test"
        self.build_cmd = (f"{CXX} -Wall -Wextra -Werror studio/calc.cpp tests/calc_test.cpp "
                          f"-o {program}")
        self.test_cmd = str(program)

    def tearDown(self):
        self.scratch.cleanup()

    def git_diff(self):
        return subprocess.run(["git", "-C", str(self.repo), "diff", "--binary"], check=True,
                              stdout=subprocess.PIPE).stdout

    def mutate(self, *args, test_cmd=None, paths=("studio/calc.cpp",)):
        return subprocess.run(
            [MUTATE, "HEAD~1", *paths, "--build-cmd", self.build_cmd, "--test-cmd",
             test_cmd or self.test_cmd, *args],
            cwd=self.repo, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True,
            timeout=60)

    def assert_tree_as_before(self):
        self.assertEqual(self.source.read_bytes(), self.bytes_before)
        self.assertEqual(self.git_diff(), self.diff_before)


class MutateTest(Repository):
    def test_list_names_each_mutant_and_builds_nothing(self):
        marker = self.out / "built"
        self.build_cmd = f"touch {marker}"
        run = self.mutate("--list", paths=())
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertFalse(marker.exists(), "--list ran the build")
        listed = [row for row in run.stdout.splitlines() if row.startswith("studio/")]
        self.assertEqual(listed, [
            "studio/bounds.h:2: `<` -> `<=`    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:2: bound `-1` -> `0` beside `<`    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:2: bound `-1` -> `-2` beside `<`    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:2: `||` -> `&&`    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:3: `>=` -> `>`    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:3: bound `8` -> `9` beside `>=`    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:3: bound `8` -> `7` beside `>=`    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:5: `&&` -> `||` (all 2 of the chain)    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:5: `||` -> `&&`    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:5: `&&` -> `||`    [^(studio_|quest_lexer_tests$)]",
            "studio/bounds.h:6: `==` -> `!=`    [^(studio_|quest_lexer_tests$)]",
            "studio/calc.cpp:2: `>` -> `>=`    [^(studio_|quest_lexer_tests$)]",
            "studio/calc.cpp:2: bound `10` -> `11` beside `>`    [^(studio_|quest_lexer_tests$)]",
            "studio/calc.cpp:2: bound `10` -> `9` beside `>`    [^(studio_|quest_lexer_tests$)]",
            "studio/calc.cpp:2: condition of `if` negated    [^(studio_|quest_lexer_tests$)]",
            "studio/calc.cpp:11: statement dropped: `x = 5;`    [^(studio_|quest_lexer_tests$)]",
            "studio/calc.cpp:12: `break` -> `continue`    [^(studio_|quest_lexer_tests$)]",
        ])
        self.assertIn("if (!(x > 10)) {  // not x < 0 here", run.stdout)
        self.assertIn("return (a || b || c) || (b && !a);", run.stdout)
        self.assertIn("return (a && b && c) && (b && !a);", run.stdout)
        self.assertIn("return (a && b && c) || (b || !a);", run.stdout)
        self.assertNotIn("tests/", run.stdout)
        self.assert_tree_as_before()

    def test_paths_limit_the_files(self):
        run = self.mutate("--list", paths=("studio/bounds.h",))
        self.assertIn("11 of 11 mutants, in 1 files", run.stdout)
        run = self.mutate("--list", paths=("tests",))
        self.assertIn("0 of 0 mutants", run.stdout)

    def test_max_spreads_over_the_changed_lines(self):
        run = self.mutate("--list", "--max", "3")
        listed = [row.split(":")[1] for row in run.stdout.splitlines()
                  if row.startswith("studio/")]
        self.assertEqual(listed, ["2", "2", "11"])
        self.assertIn("3 of 6 mutants", run.stdout)

    def test_run_reports_killed_survivors_and_faults_that_do_not_compile(self):
        run = self.mutate()
        self.assertEqual(run.returncode, 0, run.stdout)
        survivors = run.stdout.split("Survivors (no test noticed):")[1].split("Did not compile")[0]
        self.assertIn("studio/calc.cpp:2: `>` -> `>=`", survivors)
        self.assertIn("studio/calc.cpp:2: bound `10` -> `9` beside `>`", survivors)
        self.assertIn("if (x > 9) {", survivors)
        self.assertNotIn("11", survivors)
        self.assertNotIn("negated", survivors)
        broken = run.stdout.split("Did not compile (counted apart):")[1]
        self.assertIn("studio/calc.cpp:12: `break` -> `continue`", broken)
        self.assertIn("[1/6] studio/calc.cpp:2: `>` -> `>=` ... survived", run.stdout)
        self.assertIn("[4/6] studio/calc.cpp:2: condition of `if` negated ... killed", run.stdout)
        self.assertIn("[5/6] studio/calc.cpp:11: statement dropped: `x = 5;` ... killed",
                      run.stdout)
        self.assertIn("killed 3 of 5 that compiled (60%); 2 survived; 1 did not compile",
                      run.stdout)
        self.assert_tree_as_before()
        # The last mutant that built (x = 5 dropped) fails the test; the
        # program left behind is built again from the restored file.
        self.assertEqual(subprocess.run([self.test_cmd]).returncode, 0)

    # The runs below need no compiler: their build does nothing and their
    # test answers by the mutant's line.

    def test_tests_must_pass_before_any_mutant(self):
        self.build_cmd = "true"
        run = self.mutate(test_cmd="false")
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("fail on the unchanged code", run.stdout)
        self.assertNotIn("[1/6]", run.stdout)
        self.assert_tree_as_before()

    def test_a_hanging_test_counts_as_killed(self):
        self.build_cmd = "true"
        hang = '[ "$MUTATE_LINE" != 11 ] || sleep 30'
        run = self.mutate("--timeout", "1", "--max", "3", test_cmd=hang)
        self.assertIn("statement dropped: `x = 5;` ... killed (timed out)", run.stdout)
        self.assert_tree_as_before()

    def test_interrupted_run_restores_the_file(self):
        # The first mutant's test interrupts the runner, as Ctrl+C would.
        self.build_cmd = "true"
        stop = '[ -z "$MUTATE_FILE" ] || { kill -INT $PPID; sleep 5; }'
        run = self.mutate(test_cmd=stop)
        self.assertEqual(run.returncode, 130, run.stdout)
        self.assertIn("interrupted; the file is restored", run.stdout)
        self.assert_tree_as_before()

    def test_run_killed_outright_is_put_right_by_the_next(self):
        self.build_cmd = "true"
        killer = '[ -z "$MUTATE_FILE" ] || kill -KILL $PPID'
        run = self.mutate(test_cmd=killer)
        self.assertEqual(run.returncode, -signal.SIGKILL, run.stdout)
        self.assertNotEqual(self.source.read_bytes(), self.bytes_before)
        run = self.mutate("--list")
        self.assertIn("restored studio/calc.cpp, left mutated by a run that was killed",
                      run.stdout)
        self.assert_tree_as_before()



class MutateThroughCMakeTest(Repository):
    def test_cmake_build_and_ctest_labels_of_the_folder(self):
        (self.repo / "CMakeLists.txt").write_text(CMAKE_PROJECT)
        (self.repo / "tests" / "game_test.cpp").write_text("int main() { return 0; }\n")
        build = self.out / "build"
        subprocess.run(["cmake", "-S", str(self.repo), "-B", str(build),
                        f"-DCMAKE_CXX_COMPILER={CXX}"], check=True, stdout=subprocess.DEVNULL)
        run = subprocess.run([MUTATE, "HEAD~1", "studio/calc.cpp", "--build", str(build),
                              "--max", "2"], cwd=self.repo, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout)
        self.assertIn("[1/2] studio/calc.cpp:2: `>` -> `>=` ... survived", run.stdout)
        self.assertIn("[2/2] studio/calc.cpp:2: condition of `if` negated ... killed", run.stdout)
        self.assertIn("killed 1 of 2 that compiled (50%)", run.stdout)
        self.assertTrue((build / "studio_tests").exists())
        self.assertFalse((build / "game_tests").exists(), "built a test of another folder")
        self.assert_tree_as_before()


if __name__ == "__main__":
    MUTATE, CXX = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
