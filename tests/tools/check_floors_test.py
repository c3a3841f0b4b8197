#!/usr/bin/env python3
"""The floor check against small trees with one planted fault each."""

import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

CHECK = Path(__file__).resolve().parents[2] / "tools" / "check-floors"

# A sound tree: each floor includes itself and the floor just below; the
# programs include the door's listed headers, which bring in only listed
# headers and declare no global a program could write.
SOUND = {
    "cc_engine/engine_host.h": "#pragma once\n",
    "cc_engine/position/board.h": '#include "cc_engine/engine_host.h"\nextern int board[10];\n',
    "cc_engine/position/moves.h": '#include "cc_engine/position/board.h"\n',
    "cc_engine/evaluation/evaluator.h": '#include "cc_engine/position/moves.h"\n',
    "cc_engine/search/engine_state.h": ('#include "cc_engine/evaluation/evaluator.h"\n'
                                        "extern unsigned abortFlag;\nextern const int kFixed;\n"),
    "cc_engine/records/fen.h": '#include "cc_engine/search/engine_state.h"\n',
    "cc_engine/game/think.cpp": '#include "cc_engine/records/fen.h"\n',
    "cc_engine/game/engine_commands.h": ('#include "cc_engine/position/types.h"\n'
                                         "namespace cc {\nvoid stopSearch();\n}  // namespace cc\n"),
    "platform/folder_scan.h": "#include <filesystem>\n",
    # A macro of the tree that opens a namespace of its own.
    "platform/engine_side.h": ("#pragma once\n#define ZM_ENGINE_SIDE(x) namespace cc { x }\n"
                               "#define ZM_OWN(x) namespace zm { x }\n"),
    "player/stop.cpp": ('#include "cc_engine/game/engine_commands.h"\n#include "platform/folder_scan.h"\n'
                        "void stop() { cc::stopSearch(); }\n"),
    "book_builder/build.cpp": '#include "cc_engine/game/engine_commands.h"\n',
    "tools/engine-door-headers": ("# The engine headers the programs may include.\n"
                                  "[door]\n"
                                  "cc_engine/game/engine_commands.h  # the door's commands\n"
                                  "[views]  # const access\n"
                                  "cc_engine/game/clock_view.h  # a view\n"
                                  "[values]\n"
                                  "cc_engine/search/clock.h  # a clock as a value\n"
                                  "[door]  # a group may open again\n"
                                  "cc_engine/position/types.h  # sides and moves, which the commands take\n"),
    "cc_engine/position/types.h": "#pragma once\nnamespace cc {\nusing Move = int;\n}  // namespace cc\n",
    "cc_engine/search/clock.h": "struct Clock { int t[2]; void reset(); int shown() const; };\n",
    "cc_engine/search/clocks.h": '#include "cc_engine/search/clock.h"\nextern Clock gameClock;\n',
    # A const global, and an extern "C" function, are no globals to write;
    # nor are a view's references to const, const static members, nor the
    # reference to a class that holds no data, which reaches only functions.
    "cc_engine/game/clock_view.h": ('#include "cc_engine/search/clock.h"\n'
                                    'const Clock& gameClockView();\nextern const int kClockRows;\n'
                                    'extern "C" int clockRows();\n'
                                    "extern const char* const kClockNames[2];\ninline constexpr int kTicks = 10;\n"
                                    "struct ClockRead {\n  const int& shown;\n  static constexpr int kSides = 2;\n"
                                    "  static const ClockRead& read();\n  const int& own() const;\n};\n"
                                    "class Host {\n public:\n  virtual ~Host() = default;\n  virtual void log();\n};\n"
                                    "Host& host();\n"),
    # A program opens a namespace of its own through a macro.
    "book_builder/own_side.cpp": '#include "platform/engine_side.h"\nZM_OWN(int spare;)\n',
    # A program names an engine type ahead in the engine's namespace.
    "player/paint.cpp": ('#include "cc_engine/game/clock_view.h"\n'
                         "namespace cc {\nstruct GameHeader;\nenum class Side : int;\n}  // namespace cc\n"
                         "int shown() { return cc::gameClockView().shown(); }\n"),
}

# name -> (file, planted text[, the line of its fault when not the first])
FAULTS = {
    # The door: what its headers bring in.
    "a view including an engine header the list does not hold": (
        "cc_engine/game/clock_view.h", '#include "cc_engine/search/clocks.h"\nconst Clock& gameClockView();\n'),
    "a view declaring a global the programs could write": (
        "cc_engine/game/clock_view.h", 'extern Clock spareClock;\n#include "cc_engine/search/clock.h"\n'),
    "a value header declaring globals in one line": ("cc_engine/search/clock.h", "extern Clock clocks[2], *spare;\n"),
    # The type's name holds const, inside it or at its start: the object is no const.
    "a type holding const inside its name": ("cc_engine/game/engine_commands.h", "extern nonconst_type spare;\n"),
    "a type starting with const": ("cc_engine/game/engine_commands.h", "extern constType spare;\n"),
    "an array of writable pointers to const": ("cc_engine/game/clock_view.h", "extern const char* clockNames[2];\n"),
    # No extern, and still a global the programs could write.
    "an inline variable": ("cc_engine/game/engine_commands.h", "inline unsigned spareCount = 0;\n"),
    "an inline variable with braces": ("cc_engine/game/engine_commands.h",
                                       "namespace cc { inline unsigned spareCount{0}; }\n"),
    "a static data member": ("cc_engine/search/clock.h", "struct Clock { static int made; int t[2]; };\n"),
    "an inline static data member": ("cc_engine/search/clock.h",
                                     "struct Clock { static inline int made = 0; int t[2]; };\n"),
    "a function returning a mutable reference": ("cc_engine/game/clock_view.h", "Clock& gameClockView();\n"),
    "a function returning a mutable pointer": ("cc_engine/game/clock_view.h", "Clock* gameClockView();\n"),
    "an inline function returning a mutable reference": ("cc_engine/game/engine_commands.h",
                                                         "inline int& spareCount() { static int n; return n; }\n"),
    "a static member function returning a mutable reference": (
        "cc_engine/search/clock.h", "struct Clock { static Clock& current(); int t[2]; };\n"),
    "a view's member referring to a mutable object": ("cc_engine/game/clock_view.h",
                                                      "struct ClockRead { int& shown; };\n"),
    # What a member holds, as the compiler reads it: a pointer, a view of
    # the standard library or an alias each reaches a writable object.
    "a view's member pointing to a mutable object": ("cc_engine/game/clock_view.h",
                                                     "struct ClockRead { int* shown; };\n"),
    "a view's member that is a span of mutable objects": ("cc_engine/game/clock_view.h",
                                                          "#include <span>\nstruct ClockRead { std::span<int> shown; };\n",
                                                          2),
    "a view's member that is a reference_wrapper of a mutable object": (
        "cc_engine/game/clock_view.h", "#include <functional>\nstruct ClockRead { std::reference_wrapper<int> shown; };\n",
        2),
    "a view's member whose alias is a mutable reference": ("cc_engine/game/clock_view.h",
                                                           "using ShownRef = int&;\nstruct ClockRead { ShownRef shown; };\n",
                                                           2),
    # A const object with a mutable member is writable all the same.
    "a const global with a mutable member": ("cc_engine/game/clock_view.h",
                                             "struct Spare { mutable int n; }; extern const Spare spare;\n"),
    "a function returning a const reference to an object with a mutable member": (
        "cc_engine/game/clock_view.h", "struct Spare { int t; struct { mutable int n; } inner; }; const Spare& spare();\n"),
    "a member function returning a mutable reference": ("cc_engine/game/clock_view.h",
                                                        "struct ClockRead { int t; int& own(); };\n"),
    # A program's own way past the door.
    "a program declaring an engine global itself": ("player/own.cpp",
                                                    "namespace cc { extern unsigned abortFlag; }\n"
                                                    "void stopAll() { cc::abortFlag = 1; }\n"),
    "a program declaring an engine function itself": ("book_builder/own.cpp",
                                                      "namespace cc { unsigned& abortFlagRef(); }\n"),
    "a program defining a class in the engine's namespace": ("player/own.cpp",
                                                             "namespace cc { struct Probe { int n; }; }\n"),
    "a program defining, outside the engine's namespace, a class named ahead in it": (
        "player/own.cpp", "namespace cc { struct Probe; }\nstruct cc::Probe { int n; };\n", 2),
    "a program defining a class in a namespace inside the engine's": (
        "book_builder/own.cpp", "namespace cc::probe { unsigned& abortFlagRef(); }\n"),
    "a program casting const away from a view": ("player/cast.cpp",
                                                 "void f() { const_cast<Clock&>(cc::gameClockView()).t[0] = 0; }\n"),
    "a door header bringing in an engine internal": ("cc_engine/game/engine_commands.h",
                                                     '#include "cc_engine/records/fen.h"\n'),
    # Included as the compiler resolves it, by a path relative to the includer.
    "a door header bringing in an engine internal by a relative path": ("cc_engine/game/engine_commands.h",
                                                                        '#include "../records/fen.h"\n'),
    # What a program can reach through the door, whatever holds it: a
    # variable template, an owning wrapper, a callable that hands out a
    # reference; and a mutable member a const object inherits.
    "a variable template": ("cc_engine/game/engine_commands.h", "template <class T> inline T spare{};\n"),
    "a view's member owning a mutable object": ("cc_engine/game/clock_view.h",
                                                "#include <memory>\nstruct ClockRead { std::unique_ptr<int> shown; };\n", 2),
    "a const global sharing a mutable object": (
        "cc_engine/game/clock_view.h",
        '#include <memory>\n#include "cc_engine/search/clock.h"\nextern const std::shared_ptr<Clock> spareClock;\n', 3),
    "a view's member calling out a mutable reference": (
        "cc_engine/game/clock_view.h", "#include <functional>\nstruct ClockRead { std::function<int&()> shown; };\n", 2),
    "a const global whose class inherits a mutable member": (
        "cc_engine/game/clock_view.h", "struct Base { mutable int n; };\nstruct Spare : Base {};\nextern const Spare spare;\n",
        3),
    "a const global whose class inherits a mutable member from a template": (
        "cc_engine/game/clock_view.h",
        "template <class T> struct Base { mutable T n; };\nstruct Spare : Base<int> {};\nextern const Spare spare;\n", 3),
    # What a program is handed to write: by a callable that returns an
    # owner of a writable object, or through its own callback.
    "a view's member calling out an owner of a mutable object": (
        "cc_engine/game/clock_view.h",
        '#include <functional>\n#include <memory>\n#include "cc_engine/search/clock.h"\n'
        "struct ClockRead { std::function<std::shared_ptr<Clock>()> next; };\n", 4),
    "a door function handing a callback a mutable reference": (
        "cc_engine/game/clock_view.h",
        '#include <functional>\n#include "cc_engine/search/clock.h"\n'
        "void eachClock(const std::function<void(Clock&)>& visit);\n", 3),
    "a door function handing a function pointer a mutable pointer": (
        "cc_engine/game/engine_commands.h",
        '#include "cc_engine/search/clock.h"\nvoid eachClock(void (*visit)(int, Clock*));\n', 2),
    "a door function handing a callback an owner of a mutable object": (
        "cc_engine/game/clock_view.h",
        '#include <functional>\n#include <memory>\n#include "cc_engine/search/clock.h"\n'
        "void eachClock(std::function<void(std::shared_ptr<Clock>)> visit);\n", 4),
    "a virtual member a program overrides taking a mutable reference": (
        "cc_engine/game/clock_view.h", '#include "cc_engine/search/clock.h"\n'
        "class Host {\n public:\n  virtual ~Host() = default;\n  virtual void shown(Clock& clock);\n};\n", 5),
    # A program opening the engine's namespace through a macro, its own or
    # one of a header it includes, pasted together or named through another.
    "a program opening the engine's namespace through its own macro": (
        "player/own.cpp", "#define ENGINE_SIDE namespace cc {\nENGINE_SIDE unsigned& abortFlagRef(); }\n", 2),
    "a program opening the engine's namespace through a platform macro": (
        "player/own.cpp",
        '#include "platform/engine_side.h"\nZM_ENGINE_SIDE(extern unsigned abortFlag;)\n', 2),
    "a program opening the engine's namespace through a pasted macro": (
        "book_builder/own.cpp", "#define OPEN name##space cc {\n#define SIDE OPEN\nSIDE int spare; }\n", 3),
}

# name -> (the door list, the line of its fault, a word the fault names)
_LIST = SOUND["tools/engine-door-headers"]
_DOOR_LINE = _LIST.splitlines().index("[door]") + 1
LIST_FAULTS = {
    "a header that is gone": (_LIST.replace("[door]\n", "[door]\ncc_engine/game/gone.h  # removed\n", 1),
                              _DOOR_LINE + 1, "cc_engine/game/gone.h"),
    "a header before any section": ("cc_engine/position/types.h  # values\n" + _LIST, 1,
                                    "cc_engine/position/types.h"),
    "a section of another name": (_LIST.replace("[views]", "[view]", 1),
                                  _LIST.splitlines().index("[views]  # const access") + 1, "[view]"),
    "a section without a name": (_LIST.replace("[values]", "[]", 1), _LIST.splitlines().index("[values]") + 1,
                                 "[]"),
    # Globals read by name are gone from the programs: no such group remains.
    "a group of state": (_LIST.replace("[values]", "[state]", 1), _LIST.splitlines().index("[values]") + 1,
                         "[state]"),
    "a word after a header": (_LIST.replace("engine_commands.h  #", "engine_commands.h +stopSearch  #", 1),
                              _DOOR_LINE + 1, "engine_commands.h"),
}


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for name, text in files.items():
            path = Path(root) / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        done = subprocess.run([sys.executable, str(CHECK), root], capture_output=True, text=True)
        # The faults are the check's output; what else it said (a traceback,
        # the count of faults) goes with them into a failure's message.
        if done.returncode in (0, 1) and "Traceback" not in done.stderr:
            return done.returncode, done.stdout
        return done.returncode, done.stdout + f"[the check ended with {done.returncode}, saying:]\n" + done.stderr


class CheckFloors(unittest.TestCase):
    def test_a_sound_tree_passes(self):
        code, out = run(SOUND)
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_what_hands_out_only_const_objects_passes(self):
        # A container, a span or an owner of const objects, a callable that
        # returns a value, a constexpr variable template: none hands out an
        # object to write. Apart from the sound tree, whose door the planted
        # runs parse without the standard library's headers.
        held = ('#include <functional>\n#include <memory>\n#include <span>\n#include <vector>\n'
                '#include "cc_engine/search/clock.h"\n'
                "const std::vector<std::vector<int>>& rows();\n"
                "struct Held {\n  std::span<const int> shown;\n  std::function<int()> count;\n"
                "  std::shared_ptr<const Clock> last;\n  std::vector<int> rows;\n};\n"
                "extern const Held kHeld;\ntemplate <class T> inline constexpr T kNone{};\n"
                "void eachClock(const std::function<void(const Clock&, int)>& visit);\n"
                "void eachRow(void (*visit)(std::vector<int> row));\n"
                "struct Next { std::function<std::shared_ptr<const Clock>()> next; };\n"
                "class Listener {\n public:\n  virtual ~Listener() = default;\n"
                "  virtual void shown(const Clock& c);\n"
                "  virtual void rows(std::vector<int> rows);\n};\n")
        code, out = run({**SOUND, "cc_engine/game/clock_view.h": SOUND["cc_engine/game/clock_view.h"] + held})
        self.assertEqual(code, 0, out)
        self.assertEqual(out, "")

    def test_each_planted_fault_is_named(self):
        # Each run parses its tree with the compiler: the runs go side by side.
        with ThreadPoolExecutor(3) as pool:
            results = list(pool.map(lambda fault: run({**SOUND, fault[0]: fault[1]}), FAULTS.values()))
        for (what, (name, text, *line)), (code, out) in zip(FAULTS.items(), results):
            with self.subTest(what):
                self.assertEqual(code, 1, out)
                self.assertEqual(out.count("\n"), 1, out)
                self.assertTrue(out.startswith(f"{name}:{line[0] if line else 1}:"), out)

    def test_a_missing_door_list_is_a_fault(self):
        files = {k: v for k, v in SOUND.items() if k != "tools/engine-door-headers"}
        code, out = run(files)
        self.assertEqual(code, 1, out)
        self.assertTrue(out.startswith("tools/engine-door-headers:"), out)

    def test_each_fault_of_the_door_list_is_named_on_its_line(self):
        for what, (listing, line, named) in LIST_FAULTS.items():
            with self.subTest(what):
                code, out = run({**SOUND, "tools/engine-door-headers": listing})
                self.assertEqual(code, 1, out)
                self.assertEqual(out.count("\n"), 1, out)
                self.assertTrue(out.startswith(f"tools/engine-door-headers:{line}:"), out)
                self.assertIn(named, out)


if __name__ == "__main__":
    unittest.main()
