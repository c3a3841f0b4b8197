#!/usr/bin/env python3
"""The floor check against small trees with one planted fault each."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check-floors"

# A sound tree: each floor includes itself and the floor just below; a
# program reads an engine global and calls the door.
SOUND = {
    "cc_engine/engine_host.h": "#pragma once\n",
    "cc_engine/position/board.h": '#include "cc_engine/engine_host.h"\nextern int board[10];\n',
    "cc_engine/position/moves.h": '#include "cc_engine/position/board.h"\n',
    "cc_engine/evaluation/evaluator.h": '#include "cc_engine/position/moves.h"\n',
    "cc_engine/search/engine_state.h": ('#include "cc_engine/evaluation/evaluator.h"\n'
                                        "extern unsigned abortFlag;\nextern const int kFixed;\n"),
    "cc_engine/records/fen.h": '#include "cc_engine/search/engine_state.h"\n',
    "cc_engine/game/engine_commands.h": '#include "cc_engine/records/fen.h"\nvoid stopSearch();\n',
    "platform/folder_scan.h": "#include <filesystem>\n",
    "player/stop.cpp": ('#include "cc_engine/game/engine_commands.h"\n#include "platform/folder_scan.h"\n'
                        "bool busy() { return cc::abortFlag == 1; }\n"
                        "void stop() { cc::stopSearch(); }  // not cc::abortFlag = 1;\n"),
    "book_builder/build.cpp": '#include "cc_engine/game/engine_commands.h"\n',
    "player/games.cpp": "int n() { return cc::databaseInUse().count(); }  // not cc::database.count()\n",
}

FAULTS = {
    "an upward include": ("cc_engine/position/pick.cpp", '#include "cc_engine/search/engine_state.h"\n'),
    # One floor up, for each pair of neighbouring floors.
    "the engine top including position": ("cc_engine/engine_host.cpp", '#include "cc_engine/position/board.h"\n'),
    "position including evaluation": ("cc_engine/position/x.cpp", '#include "cc_engine/evaluation/evaluator.h"\n'),
    "evaluation including search": ("cc_engine/evaluation/x.cpp", '#include "cc_engine/search/engine_state.h"\n'),
    "search including records": ("cc_engine/search/x.cpp", '#include "cc_engine/records/fen.h"\n'),
    "records including game": ("cc_engine/records/x.cpp", '#include "cc_engine/game/engine_commands.h"\n'),
    "the engine including wx": ("cc_engine/search/pump.cpp", "#include <wx/app.h>\n"),
    "the engine including a program": ("cc_engine/game/x.cpp", '#include "player/main_window.h"\n'),
    "platform including the engine": ("platform/x.cpp", '#include "cc_engine/position/board.h"\n'),
    "one program including the other": ("book_builder/x.cpp", '#include "player/stop.h"\n'),
    "a program assigning an engine global": ("player/x.cpp", "void f() { cc::abortFlag = 1; }\n"),
    "a program assigning an array element": ("book_builder/y.cpp", "void f() { cc::board[3] += 2; }\n"),
    "a program incrementing an engine global": ("player/y.cpp", "void f() { ++cc::abortFlag; }\n"),
    "a program reading the database itself": ("player/z.cpp", "int n() { return cc::database.count(); }\n"),
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        return done.returncode, done.stdout


class CheckFloors(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        code, out = run(SOUND)
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_each_planted_fault_is_named(self):
        for what, (name, text) in FAULTS.items():
            with self.subTest(what):
                code, out = run({**SOUND, name: text})
                self.assertEqual(code, 1, out)
                self.assertEqual(out.count("\n"), 1, out)
                self.assertTrue(out.startswith(name + ":1:"), out)


if __name__ == "__main__":
    unittest.main()
