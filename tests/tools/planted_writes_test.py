#!/usr/bin/env python3
"""Writes to engine globals, planted in a program unit, fail to build.

A program unit sees what the headers of tools/engine-door-headers declare,
and those declare no engine global a program could write: the compiler holds
the door. Each kind of write below is planted in a unit that includes every
listed header, the way a program would, and must fail to compile naming the
global; the same writes beside the engine's own header of each global
compile, so a failure comes from the door and not from a write that was never
C++.

Some ways past the door the compiler lets through: a door header that hands
out something to write (an inline variable, a static data member, a function
returning a mutable reference, a member that points or refers to a mutable
object however its type is spelt, a constexpr reference), a program that
declares an engine global or defines a class of the engine's namespace
itself, a const_cast on a view's field. Each is planted beside the others in
a copy of the tree, builds there, and fails tools/check-floors on its own line.

A cast that drops const from what a view gives (C-style or functional, or
into memcpy's void*) is refused by the programs' warnings, which come last on
the command line; they are errors in a program unit whatever the build.

usage: planted_writes_test.py COMPILER SOURCE_ROOT [PROGRAM_WARNING...]
"""

import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

COMPILER = sys.argv[1] if len(sys.argv) > 1 else "c++"
ROOT = Path(sys.argv[2] if len(sys.argv) > 2 else Path(__file__).resolve().parents[2])
PROGRAM_WARNINGS = [flag for flag in sys.argv[3:] if flag.startswith("-W")] + ["-Werror"]

# (what the write is, the engine header that declares the global, the
# global, the write); each kind of write on two globals the programs once
# read by name.
PLANTED = [
    ("std::swap", "cc_engine/search/game_clock.h", "gameClock",
     "void planted() { cc::THorloge clock; std::swap(cc::gameClock, clock); }\n"),
    ("std::swap", "cc_engine/records/binary_games/binary_game.h", "gameDataFolder",
     "void planted() { std::filesystem::path folder; std::swap(cc::gameDataFolder, folder); }\n"),
    ("std::exchange", "cc_engine/records/notation/current_notation.h", "notationType",
     "void planted() { std::exchange(cc::notationType, cc::NotationAxf); }\n"),
    ("std::exchange", "cc_engine/search/engine_state.h", "searchSettings",
     "void planted() { std::exchange(cc::searchSettings.searchLevel, 3); }\n"),
    ("an assignment split over two lines", "cc_engine/game/game_flow_options.h", "gameFlowOptions",
     "void planted() {\n  cc::gameFlowOptions.permanentAnalysis\n      = 1;\n}\n"),
    ("an assignment split over two lines", "cc_engine/search/opening_book.h", "openingBooks",
     "void planted() {\n  cc::openingBooks.bookFolder\n      = \"books\";\n}\n"),
    ("a reopened namespace cc", "cc_engine/game/game_flow_options.h", "gameFlowOptions",
     "namespace cc {\nvoid planted() { gameFlowOptions.computerPlaysRed = 0; }\n}  // namespace cc\n"),
    ("a reopened namespace cc", "cc_engine/search/endgame_files.h", "endgameFiles",
     "namespace cc {\nvoid planted() { endgameFiles.registeredEndgameCount = 0; }\n}  // namespace cc\n"),
    # Last: the using-directive reaches every write after it.
    ("using namespace cc, then an assignment", "cc_engine/evaluation/current_evaluation_options.h",
     "evaluationOptions", "using namespace cc;\nvoid planted() { evaluationOptions = EvaluationOptions{}; }\n"),
    ("using namespace cc, then an assignment", "cc_engine/search/learning_table.h", "learningSettings",
     "void planted() { learningSettings.learningEnabled = 1; }\n"),
]


# (what the write is, the write through what a view gives, a read of the same
# that a program may make): the write fails to build in a program unit on its
# own lines, and the reads build there.
THROUGH_VIEWS = [
    ("a write into the comment text a view gives",
     "void planted() {\n  const cc::MoveComment& entry = cc::gameView().comments[1];\n  entry.text[0] = 'X';\n}\n",
     "void planted() {\n  const cc::MoveComment& entry = cc::gameView().comments[1];\n  (void)entry.text[0];\n}\n"),
    ("a C-style cast dropping const from a view's field",
     "void planted() { (cc::ProgramState&)cc::searchView().state = cc::StateIdle; }\n",
     "void planted() { (void)(const cc::ProgramState&)cc::searchView().state; }\n"),
    ("a C-style cast to a writable pointer",
     "void planted() { *(std::int32_t*)&cc::gameView().ply = 0; }\n",
     "void planted() { (void)*(const std::int32_t*)&cc::gameView().ply; }\n"),
    ("a functional cast dropping const",
     "using PlyRef = std::int32_t&;\nvoid planted() { PlyRef(cc::gameView().ply) = 0; }\n",
     "using PlyRef = const std::int32_t&;\nvoid planted() { (void)PlyRef(cc::gameView().ply); }\n"),
    ("memcpy into a view's field through void*",
     "void planted() {\n  const std::int32_t zero = 0;\n  std::memcpy((void*)&cc::gameView().ply, &zero, sizeof zero);\n}\n",
     "void planted() {\n  std::int32_t ply = 0;\n  std::memcpy(&ply, (const void*)&cc::gameView().ply, sizeof ply);\n}\n"),
]


# (what the way past the door is, the file it is planted in, the text planted,
# the name the check's fault gives, the write a program then makes). In a
# door header the text goes in namespace cc, at its end; a program unit is a
# file of its own.
PAST_THE_COMPILER = [
    ("an inline variable in a door header", "cc_engine/game/search_view.h",
     "inline std::uint32_t spareNodes = 0;\n", "spareNodes", "void planted() { cc::spareNodes = 1; }\n"),
    ("a static data member in a door header", "cc_engine/game/search_view.h",
     "struct SpareCount {\n  static std::uint32_t nodes;\n};\n", "nodes",
     "void planted() { cc::SpareCount::nodes = 1; }\n"),
    ("a function returning a mutable reference in a door header", "cc_engine/game/game_view.h",
     "std::uint32_t& sideToMoveRef();\n", "sideToMoveRef", "void planted() { cc::sideToMoveRef() = 1; }\n"),
    ("a program's own extern of an engine global", "player/planted_extern.cpp",
     "namespace cc {\nextern std::uint32_t sideToMove;\n}  // namespace cc\nvoid planted() { cc::sideToMove = 1; }\n",
     "sideToMove", ""),
    # What a door header's declarations reach, as the compiler reads them.
    ("a member pointing to a mutable object", "cc_engine/game/search_view.h",
     "struct SparePointer {\n  std::uint32_t* pointed;\n};\n", "pointed",
     "void planted() { std::uint32_t n = 0; *cc::SparePointer{&n}.pointed = 1; }\n"),
    ("a member that is a span of mutable objects", "cc_engine/game/search_view.h",
     "struct SpareSpan {\n  std::span<std::uint32_t> spanned;\n};\n", "spanned", ""),
    ("a member that is a reference_wrapper of a mutable object", "cc_engine/game/game_view.h",
     "struct SpareWrapper {\n  std::reference_wrapper<std::uint32_t> wrapped;\n};\n", "wrapped", ""),
    ("a member whose alias is a mutable reference", "cc_engine/game/game_view.h",
     "using SpareRef = std::uint32_t&;\nstruct SpareAlias {\n  SpareRef aliased;\n};\n", "aliased", ""),
    ("a member function returning a mutable reference", "cc_engine/game/search_view.h",
     "struct SpareBox {\n  std::uint32_t boxed;\n  std::uint32_t& boxedRef();\n};\n", "boxedRef", ""),
    ("a constexpr reference on its own line", "cc_engine/game/game_view.h",
     "extern std::uint32_t spareTicks;\ninline constexpr\n    std::uint32_t& spareTicksRef = spareTicks;\n",
     "spareTicksRef", "void planted() { cc::spareTicksRef = 1; }\n"),
    ("a program's own class in the engine's namespace", "player/planted_class.cpp",
     "namespace cc {\nstruct PlantedProbe {\n  std::uint32_t probed;\n};\n}  // namespace cc\n", "PlantedProbe", ""),
    ("a program's own class named ahead in the engine's namespace, defined outside it", "player/planted_ahead.cpp",
     "namespace cc {\nstruct PlantedAhead;\n}  // namespace cc\nstruct cc::PlantedAhead {\n  int n;\n};\n",
     "cc::PlantedAhead", ""),
    ("const_cast on a view's field", "player/planted_cast.cpp",
     '#include "cc_engine/game/search_view.h"\n'
     "void planted() { const_cast<cc::ProgramState&>(cc::searchView().state) = cc::StateIdle; }\n", "const", ""),
]
# What check-floors reads of the tree.
CHECKED_FOLDERS = ["platform", "cc_engine", "constant_table", "resources", "player", "book_builder", "tools"]
NAMESPACE_END = "}  // namespace cc\n"


def program_headers():
    """Every header the programs may include, as the door list names them."""
    headers = []
    for line in (ROOT / "tools" / "engine-door-headers").read_text(encoding="utf-8").splitlines():
        entry = line.split("#", 1)[0].strip()
        if entry and not entry.startswith("["):
            headers.append(entry.split()[0])
    return headers


def compile_unit(text, root=ROOT, flags=()):
    with tempfile.TemporaryDirectory() as folder:
        unit = Path(folder) / "planted.cpp"
        unit.write_text(text, encoding="utf-8")
        run = subprocess.run([COMPILER, "-std=c++20", "-fsyntax-only", *flags, "-I", str(root), str(unit)],
                             capture_output=True, text=True)
        return run.returncode, run.stderr


def planted_unit(headers, writes):
    """The unit's text, and for each write the lines it stands on."""
    text = "#include <cstring>\n#include <filesystem>\n#include <utility>\n" + "".join(f'#include "{h}"\n' for h in headers)
    spans = []
    for n, write in enumerate(writes):
        first = text.count("\n") + 1
        # A function of the unit alone, as the programs' warnings want one.
        text += write.replace("void planted()", f"[[maybe_unused]] static void planted{n}()")
        spans.append(range(first, text.count("\n") + 1))
    return text, spans


def check_floors(root):
    run = subprocess.run([sys.executable, str(root / "tools" / "check-floors"), str(root)],
                         capture_output=True, text=True)
    return run.returncode, run.stdout


def plant_in_copy(copy):
    """Plants each way past the door in the copy; the line of each that the
    check names is the first that holds the name its fault gives."""
    lines = []
    for _, name, text, named, _ in PAST_THE_COMPILER:
        path = copy / name
        old = path.read_text(encoding="utf-8") if path.exists() else ""
        at = old.rindex(NAMESPACE_END) if old else 0
        path.write_text(old[:at] + text + old[at:], encoding="utf-8")
        first = next(n for n, line in enumerate(text.splitlines()) if named in line)
        lines.append(old.count("\n", 0, at) + 1 + first)
    return lines


ERROR_LINE = re.compile(r"^[^:\n]*planted\.cpp:(\d+):\d+: error: (.*)$", re.M)


class PlantedWrites(unittest.TestCase):
    def test_each_write_fails_through_the_door_and_builds_beside_the_engine(self):
        door = program_headers()
        engine = sorted({header for _, header, _, _ in PLANTED})
        writes = [write for _, _, _, write in PLANTED]
        # Beside the engine's headers the writes are valid C++; through the
        # door each fails on its own lines, naming its global (one unit: the
        # compiler goes on after an error and names every one).
        control, _ = planted_unit(door + engine, writes)
        planted, spans = planted_unit(door, writes)
        with ThreadPoolExecutor(2) as pool:
            (control_code, control_errors), (code, errors) = pool.map(compile_unit, [control, planted])
        self.assertEqual(control_code, 0, "the writes do not build beside the engine's headers:\n" + control_errors)
        self.assertNotEqual(code, 0, "the writes build in a program unit")
        found = [(int(line), message) for line, message in ERROR_LINE.findall(errors)]
        for (what, _, name, _), lines in zip(PLANTED, spans):
            with self.subTest(write=what, name=name):
                self.assertTrue(any(line in lines and name in message for line, message in found),
                                f"{what} on cc::{name} builds in a program unit:\n{errors}")


    def test_each_write_through_a_view_fails_to_build_and_its_read_builds(self):
        door = program_headers()
        control, _ = planted_unit(door, [read for _, _, read in THROUGH_VIEWS])
        planted, spans = planted_unit(door, [write for _, write, _ in THROUGH_VIEWS])
        with ThreadPoolExecutor(2) as pool:
            (control_code, control_errors), (code, errors) = pool.map(
                lambda unit: compile_unit(unit, ROOT, PROGRAM_WARNINGS), [control, planted])
        self.assertEqual(control_code, 0, "the reads do not build in a program unit:\n" + control_errors)
        self.assertNotEqual(code, 0, "the writes build in a program unit")
        found = [int(line) for line, _ in ERROR_LINE.findall(errors)]
        for (what, _, _), lines in zip(THROUGH_VIEWS, spans):
            with self.subTest(write=what):
                self.assertTrue(any(line in lines for line in found), f"{what} builds in a program unit:\n{errors}")

    def test_each_way_past_the_compiler_builds_and_fails_the_floor_check(self):
        with tempfile.TemporaryDirectory() as folder:
            copy = Path(folder)
            for name in CHECKED_FOLDERS:
                shutil.copytree(ROOT / name, copy / name)
            code, faults = check_floors(copy)
            self.assertEqual(code, 0, "the copy of the tree fails the check before any plant:\n" + faults)
            lines = plant_in_copy(copy)
            code, faults = check_floors(copy)
            self.assertEqual(code, 1, "the plants pass the check:\n" + faults)
            for (what, name, _, named, _), line in zip(PAST_THE_COMPILER, lines):
                with self.subTest(what=what):
                    self.assertTrue(any(fault.startswith(f"{name}:{line}:") and named in fault
                                        for fault in faults.splitlines()),
                                    f"{what} passes the check:\n{faults}")
            # Each builds: the compiler alone would let it through.
            writes = [write for _, _, _, _, write in PAST_THE_COMPILER if write]
            writes += [text for _, name, text, _, _ in PAST_THE_COMPILER if name.startswith("player/")]
            unit, _ = planted_unit(program_headers(), writes)
            code, errors = compile_unit(unit, copy)
            self.assertEqual(code, 0, "a way past the door does not build in a program unit:\n" + errors)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
