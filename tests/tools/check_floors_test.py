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
    "cc_engine/game/think.cpp": '#include "cc_engine/records/fen.h"\n',
    "cc_engine/game/engine_commands.h": "void stopSearch();\n",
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
    "a program assigning a global it brought in by name": ("player/u.cpp", "void f() { abortFlag = 1; }\n"),
}
# Brought in by name, a global still reads (and another object's field of
# that name is no engine global).
SOUND["player/names.h"] = "using cc::abortFlag;\n"
SOUND["player/names.cpp"] = ('#include "player/names.h"\n'
                             "bool busy() { return abortFlag != 0; }\nvoid f(S& s) { s.abortFlag = 1; }\n")

# The engine's door both ways: a sound tree reads through a view and a const
# reference, changes through commands and includes only listed headers; each
# fault below breaks one of those rules once, on its first line.
SOUND.update({
    "tools/engine-door-headers": ("# The engine headers the programs may include.\n"
                                  "[door]\n"
                                  "cc_engine/game/engine_commands.h  # the door's commands\n"
                                  "[views]  # const access\n"
                                  "cc_engine/game/clock_view.h  # a view\n"
                                  "cc_engine/search/clock.h  # a clock as a value\n"),
    "cc_engine/search/clock.h": "struct Clock { int t[2]; void reset(); int shown() const; };\n",
    "cc_engine/game/clock_view.h": ('#include "cc_engine/search/clock.h"\n'
                                    "const Clock& gameClockView();\nextern const int kClockRows;\n"),
    "player/paint.cpp": ('#include "cc_engine/game/clock_view.h"\n'
                         "int shown() { return cc::gameClockView().shown(); }\n"
                         "const int& red() { const int& t = cc::board[0]; return t; }\n"
                         "const int* top() { const int* p = &cc::board[9]; return p; }\n"
                         "bool both() { return cc::abortFlag && cc::board[0]; }\n"),
})

DOOR_FAULTS = {
    "a program calling a member of an engine global": ("player/c.cpp", "void f() { cc::gameClockView(); cc::clk.reset(); }\n"),
    "a program calling a member through an element": ("book_builder/c.cpp", "int f() { return cc::clocks[1] . shown(); }\n"),
    "a program calling a member through a pointer": ("player/c2.cpp", "void f() { cc::spare->reset(); }\n"),
    "a program binding a non-const reference": ("player/r.cpp", "void f() { Clock& c = cc::clk; c.reset(); }\n"),
    "a program binding a forwarding reference": ("player/r2.cpp", "void f() { auto&& b{cc::board}; }\n"),
    "a program binding a reference to a field": ("player/r3.cpp", "void f() { int& t = cc::clk.t[0]; t = 1; }\n"),
    # "const" inside another word makes no type const.
    "a program binding a reference of a type named with const": ("player/r4.cpp",
                                                                 "void f() { nonconst_clock& c = cc::clk; c.t[0] = 1; }\n"),
    "a program taking a non-const pointer": ("player/p.cpp", "void f() { int* p = &cc::board[3]; *p = 1; }\n"),
    "a program taking a pointer of a type named with const": ("player/p3.cpp",
                                                              "void f() { constClock* p = &cc::clk; p->t[0] = 1; }\n"),
    "a program letting an array decay": ("book_builder/p.cpp", "int* f() { int* p = cc::board; return p; }\n"),
    "a program passing an address on": ("player/p2.cpp", "void f() { g(&cc::abortFlag); }\n"),
    "a program naming the game clock": ("player/n.cpp", "int f() { return cc::gameClock.t[0]; }\n"),
    "a program naming the game record": ("player/n2.cpp", "int f() { return cc::gameRecord[0]; }\n"),
    "a program including an engine internal": ("player/i.cpp", '#include "cc_engine/search/engine_state.h"\n'),
    "a program including a view through a path not listed": ("book_builder/i.cpp",
                                                             '#include "cc_engine/search/clocks.h"\n'),
    # What a listed header declares, however indirectly, the programs see.
    "a view including an engine header the list does not hold": (
        "cc_engine/game/clock_view.h", '#include "cc_engine/search/clocks.h"\nconst Clock& gameClockView();\n'),
    "a view declaring a global the programs could write": (
        "cc_engine/game/clock_view.h", 'extern Clock spareClock;\n#include "cc_engine/search/clock.h"\n'),
}
# Engine globals the door faults act on, declared as the engine declares them.
SOUND["cc_engine/search/clocks.h"] = ('#include "cc_engine/search/clock.h"\n'
                                      "extern Clock gameClock, clk, clocks[2], *spare;\nextern Clock gameRecord[4];\n")


# The engine's state headers are read by name only: their functions are the
# engine's own. A sound tree reads a state header's globals, calls the door
# and a value function, names a state header's members and calls the pure
# function the list names after that header; each planted call below reaches
# one of the state header's other free functions, in each of the shapes a
# declaration takes there.
SOUND["tools/engine-door-headers"] += ("[values]\n"
                                       "cc_engine/position/types.h  # sides, moves, squares\n"
                                       "[state]  # globals read by name\n"
                                       "cc_engine/position/game_record.h +plyOfMove  # the game's plies\n"
                                       "[door]  # a group may open again\n"
                                       "cc_engine/game/game_record_commands.h  # the record's commands\n")
SOUND.update({
    "cc_engine/position/types.h": ("#pragma once\nnamespace cc {\nenum Side { Red, Black };\n"
                                   "using Move = int;\nusing PieceIndex = int;\n"
                                   "constexpr int fileOf(int square) { return square % 9; }\n}  // namespace cc\n"),
    "cc_engine/position/game_record.h": (
        '#pragma once\n#include "cc_engine/position/types.h"\n'
        "namespace cc {\n\n"
        "// One ply of the game as the search left it.\n"
        "struct PlyRecord {\n"
        "  int captured;\n"
        "  void clearHistory();\n"
        "  static PlyRecord blank();\n"
        "};\n"
        "extern PlyRecord plies[8];\n"
        "extern int gamePly;\n"
        "constexpr int kPlies = 8;\n"
        "inline int& lastPly = gamePly;\n\n"
        "// Copies the working position into the snapshot (what the board paints); the search does it\n"
        "// after each move, and /* blank() */ leaves it.\n"
        "void refreshGameBoard();\n"
        "// The ply that a move number starts.\n"
        "int plyOfMove(int moveNumber);\n\n"
        "template <Side K>\n"
        "PieceIndex kingCheckedBy();\n"
        "inline PieceIndex blackKingCheckedBy() { return kingCheckedBy<Black>(); }\n"
        "template <Side K, int kDepth>\n"
        "  requires(kDepth > 0 && kDepth < 4)\n"
        "int attackersOf(int square);\n\n"
        "// Learns `move` at depth - 1 (for both sides).\n"
        "void learnPosition(int depth, Move move,\n"
        "                   int score);\n\n"
        "}  // namespace cc\n"),
    "cc_engine/position/make_move.h": "#pragma once\nnamespace cc {\nint makeMove(int move);\n}  // namespace cc\n",
    "cc_engine/game/game_record_commands.h": ('#include "cc_engine/position/game_record.h"\n'
                                              "namespace cc {\n// Forgets the plies after the game's.\n"
                                              "void clearHistory();\n}  // namespace cc\n"),
    "player/record.cpp": ('#include "cc_engine/game/game_record_commands.h"\n'
                          '#include "cc_engine/position/types.h"\n'
                          "int file(int square) { return cc::fileOf(square); }\n"
                          "void forget() { cc::clearHistory(); }\n"
                          "int start(int n) { return cc::plyOfMove(n); }\n"
                          "int taken() { return cc::PlyRecord::blank().captured + cc::plies[cc::gamePly].captured; }\n"
                          'void say(Log& log) { log.put("cc::refreshGameBoard() is the door\'s"); }'
                          "  // not cc::refreshGameBoard();\n"
                          "void replay(Board& b) { b.refreshGameBoard(); }\n"),
})
SOUND["player/names.h"] += "using cc::refreshGameBoard;\n"

# name -> (program file, its text, the function it calls)
STATE_CALLS = {
    "a plain function": ("player/s.cpp", "void f() { cc::refreshGameBoard(); }\n", "refreshGameBoard"),
    "a function template": ("player/s2.cpp", "bool f() { return cc::kingCheckedBy<cc::Red>() != 0; }\n",
                            "kingCheckedBy"),
    "a constrained function template": ("player/s6.cpp", "int f() { return cc::attackersOf<cc::Red, 2>(40); }\n",
                                        "attackersOf"),
    "an inline function": ("book_builder/s.cpp", "int f() { return cc::blackKingCheckedBy(); }\n",
                           "blackKingCheckedBy"),
    "a declaration over two lines": ("player/s3.cpp", "void f(int m) { cc::learnPosition(4, m, 30); }\n",
                                     "learnPosition"),
    "two calls on one line": ("player/s4.cpp", "void f() { cc::refreshGameBoard(); cc::learnPosition(1, 0, 0); }\n",
                              "refreshGameBoard"),
    "a function brought in by name": ("player/s5.cpp", "void f() { refreshGameBoard(); }\n", "refreshGameBoard"),
    "a function of a header the list does not hold": ("player/s7.cpp", "int f(int m) { return cc::makeMove(m); }\n",
                                                      "makeMove"),
}

# name -> (the door list, the line of its fault, a word the fault names)
_LIST = SOUND["tools/engine-door-headers"]
_STATE_LINE = _LIST.splitlines().index("cc_engine/position/game_record.h +plyOfMove  # the game's plies") + 1
LIST_FAULTS = {
    "a header that is gone": (_LIST.replace("[door]\n", "[door]\ncc_engine/game/gone.h  # removed\n", 1),
                              _LIST.splitlines().index("[door]") + 2, "cc_engine/game/gone.h"),
    "a header before any section": ("cc_engine/position/types.h  # values\n" + _LIST, 1,
                                    "cc_engine/position/types.h"),
    "a section of another name": (_LIST.replace("[views]", "[view]", 1),
                                  _LIST.splitlines().index("[views]  # const access") + 1, "[view]"),
    "a section without a name": (_LIST.replace("[state]", "[]", 1),
                                 _LIST.splitlines().index("[state]  # globals read by name") + 1, "[]"),
    "a pure function the header does not declare": (_LIST.replace("+plyOfMove", "+plyOfMove +moveOfPly", 1),
                                                    _STATE_LINE, "moveOfPly"),
    "a pure function named after a door header": (
        _LIST.replace("game_record_commands.h  #", "game_record_commands.h +clearHistory  #", 1),
        _LIST.splitlines().index("cc_engine/game/game_record_commands.h  # the record's commands") + 1,
        "+clearHistory"),
    "a word after a header that is no +name": (_LIST.replace("+plyOfMove", "+plyOfMove pure", 1), _STATE_LINE,
                                               "game_record.h"),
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


class EngineDoorBothWays(unittest.TestCase):
    def test_each_planted_fault_is_named_once(self):
        for what, (name, text) in DOOR_FAULTS.items():
            with self.subTest(what):
                code, out = run({**SOUND, name: text})
                self.assertEqual(code, 1, out)
                self.assertEqual(out.count("\n"), 1, out)
                self.assertTrue(out.startswith(name + ":1:"), out)

    def test_a_missing_door_list_is_a_fault(self):
        files = {k: v for k, v in SOUND.items() if k != "tools/engine-door-headers"}
        code, out = run(files)
        self.assertEqual(code, 1, out)
        self.assertTrue(out.startswith("tools/engine-door-headers:"), out)


class StateHeadersAreReadOnly(unittest.TestCase):
    def test_each_call_of_a_state_function_is_named_once(self):
        for what, (name, text, called) in STATE_CALLS.items():
            with self.subTest(what):
                code, out = run({**SOUND, name: text})
                self.assertEqual(code, 1, out)
                self.assertEqual(out.count("\n"), 1, out)
                self.assertTrue(out.startswith(name + ":1:"), out)
                self.assertIn(f" cc::{called},", out)

    def test_each_fault_of_the_door_list_is_named_on_its_line(self):
        for what, (listing, line, named) in LIST_FAULTS.items():
            with self.subTest(what):
                code, out = run({**SOUND, "tools/engine-door-headers": listing})
                self.assertEqual(code, 1, out)
                self.assertEqual(out.count("\n"), 1, out)
                self.assertTrue(out.startswith(f"tools/engine-door-headers:{line}:"), out)
                self.assertIn(named, out)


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
