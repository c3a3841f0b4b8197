#!/usr/bin/env python3
"""Writes to engine globals, planted in a program unit, fail to build.

A program unit sees what the headers of tools/engine-door-headers declare,
and those declare no engine global a program could write: the compiler holds
the door. Each kind of write below is planted in a unit that includes every
listed header, the way a program would, and must fail to compile naming the
global; the same writes beside the engine's own header of each global
compile, so a failure comes from the door and not from a write that was never
C++.

usage: planted_writes_test.py COMPILER SOURCE_ROOT
"""

import re
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

COMPILER = sys.argv[1] if len(sys.argv) > 1 else "c++"
ROOT = Path(sys.argv[2] if len(sys.argv) > 2 else Path(__file__).resolve().parents[2])

# (what the write is, the engine header that declares the global, the
# global, the write); each kind of write on two globals the programs once
# read by name.
PLANTED = [
    ("std::swap", "cc_engine/search/game_clock.h", "gameClock",
     "void planted() { cc::THorloge clock; std::swap(cc::gameClock, clock); }\n"),
    ("std::swap", "cc_engine/records/binary_game.h", "gameDataFolder",
     "void planted() { std::filesystem::path folder; std::swap(cc::gameDataFolder, folder); }\n"),
    ("std::exchange", "cc_engine/records/current_notation.h", "notationType",
     "void planted() { std::exchange(cc::notationType, 3u); }\n"),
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


def program_headers():
    """Every header the programs may include, as the door list names them."""
    headers = []
    for line in (ROOT / "tools" / "engine-door-headers").read_text(encoding="utf-8").splitlines():
        entry = line.split("#", 1)[0].strip()
        if entry and not entry.startswith("["):
            headers.append(entry.split()[0])
    return headers


def compile_unit(text):
    with tempfile.TemporaryDirectory() as folder:
        unit = Path(folder) / "planted.cpp"
        unit.write_text(text, encoding="utf-8")
        run = subprocess.run([COMPILER, "-std=c++20", "-fsyntax-only", "-I", str(ROOT), str(unit)],
                             capture_output=True, text=True)
        return run.returncode, run.stderr


def planted_unit(headers, writes):
    """The unit's text, and for each write the lines it stands on."""
    text = "#include <filesystem>\n#include <utility>\n" + "".join(f'#include "{h}"\n' for h in headers)
    spans = []
    for n, write in enumerate(writes):
        first = text.count("\n") + 1
        text += write.replace("planted()", f"planted{n}()")
        spans.append(range(first, text.count("\n") + 1))
    return text, spans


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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
