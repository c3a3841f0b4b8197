#!/usr/bin/env python3
"""The floor check against small trees with one planted fault each."""

import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check-floors"

# A sound tree: each floor includes itself and the floors below; a program
# reads an engine global and calls the door.
SOUND = {
    "cc_engine/engine_host.h": "#pragma once\n",
    "cc_engine/position/board.h": '#include "cc_engine/engine_host.h"\nextern int board[10];\n',
    "cc_engine/search/engine_state.h": ('#include "cc_engine/position/board.h"\n'
                                        "extern unsigned abortFlag;\nextern const int kFixed;\n"),
    "cc_engine/game/engine_commands.h": '#include "cc_engine/search/engine_state.h"\nvoid stopSearch();\n',
    "platform/folder_scan.h": "#include <filesystem>\n",
    "player/stop.cpp": ('#include "cc_engine/game/engine_commands.h"\n#include "platform/folder_scan.h"\n'
                        "bool busy() { return cc::abortFlag == 1; }\n"
                        "void stop() { cc::stopSearch(); }  // not cc::abortFlag = 1;\n"),
    "book_builder/build.cpp": '#include "cc_engine/game/engine_commands.h"\n',
    "player/games.cpp": "int n() { return cc::databaseInUse().count(); }  // not cc::database.count()\n",
}

FAULTS = {
    "an upward include": ("cc_engine/position/pick.cpp", '#include "cc_engine/search/engine_state.h"\n'),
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


# The desktop program's folders: a sound tree of three floors (a file at
# player's top level is a folder of its own), and circles planted in it.
PLAYER_SOUND = {
    "player/text/words.h": "#pragma once\n",
    "player/windows/log.h": '#include "player/text/words.h"\n',
    "player/windows/log.cpp": '#include "player/windows/log.h"\n#include "player/text/words.h"\n',
    "player/main_window.h": '#include "player/windows/log.h"\n',
    "player/commands/run.cpp": '#include "player/main_window.h"\n#include "player/windows/log.h"\n',
}

# name -> (planted files, the circle's folders in the order the check names them)
PLAYER_CIRCLES = {
    "two folders": ({"player/text/menu.cpp": '#include "player/windows/log.h"\n'},
                    ["text", "windows", "text"]),
    "three folders": ({"player/text/menu.cpp": "// the menus\n#include \"player/commands/run.h\"\n",
                       "player/commands/run.h": '#include "player/windows/log.h"\n'},
                      ["commands", "windows", "text", "commands"]),
    "the main window and a folder": ({"player/windows/frame_key.cpp": '#include "player/main_window.h"\n'},
                                     ["main_window", "windows", "main_window"]),
}


class PlayerFolderCircles(unittest.TestCase):
    def test_a_tree_of_floors_passes(self):
        code, out = run({**SOUND, **PLAYER_SOUND})
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_each_planted_circle_is_named_by_its_includes(self):
        for what, (planted, circle) in PLAYER_CIRCLES.items():
            with self.subTest(what):
                code, out = run({**SOUND, **PLAYER_SOUND, **planted})
                self.assertEqual(code, 1, out)
                lines = out.splitlines()
                self.assertEqual(len(lines), 1, out)
                self.assertIn("(" + " -> ".join(circle) + ")", lines[0])
                # One include per step, each from the folder the step leaves.
                steps = lines[0].split("): ", 1)[1].split(", ")
                self.assertEqual(len(steps), len(circle) - 1, out)
                for step, (own, other) in zip(steps, zip(circle, circle[1:])):
                    path, _, target = step.partition(" includes ")
                    self.assertTrue(path.startswith(f"player/{own}/") or path.startswith(f"player/{own}."), step)
                    self.assertTrue(target.startswith(f'"player/{other}/') or target.startswith(f'"player/{other}.'),
                                    step)
                self.assertTrue(lines[0].startswith(steps[0].split(" includes ")[0] + ":"), out)

    def test_a_file_beside_its_includer_joins_no_folders(self):
        code, out = run({**SOUND, **PLAYER_SOUND, "player/windows/log.cpp": '#include "log.h"\n'})
        self.assertEqual(code, 0, out)


if __name__ == "__main__":
    unittest.main()
