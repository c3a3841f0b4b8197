#!/usr/bin/env python3
"""The compiler refuses an include past a floor or the engine's door.

A small tree is given the module map tools/layering_check.cmake writes for
it, and each unit the flags that script gives it in the build; then each
planted include, in each form the compiler resolves (quoted, in angle
brackets, by a path relative to the includer), fails to compile with clang's
layering error, and the sound tree compiles. The toolkits' headers are
given as a folder of their own, as the build gives the ones it finds.

usage: layering_check_test.py CLANG
"""

import shutil
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

SOURCE = Path(__file__).resolve().parents[2]
SCRIPT = SOURCE / "tools" / "layering_check.cmake"
CLANG = sys.argv.pop(1) if len(sys.argv) > 1 else "clang++-16"

# Each floor includes itself and the floor beneath; the programs include the
# door's headers; player's folders include those on the lines above theirs.
SOUND = {
    "cc_engine/engine_host.h": "#pragma once\n",
    "cc_engine/engine_host.cpp": '#include "cc_engine/engine_host.h"\n#include "platform/folder_scan.h"\n',
    "cc_engine/position/board.h": '#pragma once\n#include "cc_engine/engine_host.h"\n',
    "cc_engine/position/types.h": "#pragma once\n",
    "cc_engine/position/keys/key.h": '#pragma once\n#include "cc_engine/position/types.h"\n',
    "cc_engine/position/board.cpp": '#include "cc_engine/position/board.h"\n#include "keys/key.h"\n',
    "cc_engine/evaluation/evaluator.h": '#pragma once\n#include "cc_engine/position/board.h"\n',
    "cc_engine/evaluation/evaluator.cpp": '#include "evaluator.h"\n#include <cc_engine/position/types.h>\n',
    "cc_engine/search/engine_state.h": '#pragma once\n#include "cc_engine/evaluation/evaluator.h"\n',
    "cc_engine/search/clock.h": "#pragma once\n",
    "cc_engine/search/engine_state.cpp": '#include "engine_state.h"\n#include "../position/board.h"\n',
    "cc_engine/records/fen.h": '#pragma once\n#include "cc_engine/search/engine_state.h"\n',
    "cc_engine/records/fen.cpp": '#include "cc_engine/records/fen.h"\n',
    "cc_engine/game/engine_commands.h": '#pragma once\n#include "cc_engine/position/types.h"\n',
    "cc_engine/game/engine_commands.cpp": ('#include "cc_engine/game/engine_commands.h"\n'
                                           '#include "cc_engine/records/fen.h"\n'),
    "platform/folder_scan.h": "#pragma once\n",
    "platform/settings/settings.h": '#pragma once\n#include "platform/folder_scan.h"\n',
    "platform/folder_scan.cpp": ('#include "platform/folder_scan.h"\n#include "settings/settings.h"\n'
                                 "#include <SDL2/SDL.h>\n"),
    # The toolkits' headers, as their packages lay them out.
    "toolkit/wx/app.h": '#pragma once\n#include "wx/defs.h"\n',
    "toolkit/wx/defs.h": "#pragma once\n",
    "toolkit/SDL2/SDL.h": "#pragma once\n",
    "resources/embedded.h": "#pragma once\n",
    "player/text/words.h": '#pragma once\n#include "cc_engine/game/engine_commands.h"\n',
    "player/text/words.cpp": '#include "player/text/words.h"\n#include "resources/embedded.h"\n',
    "player/windows/log.h": ('#pragma once\n#include "player/text/words.h"\n'
                             '#include "cc_engine/search/clock.h"\n'),
    "player/windows/log.cpp": ('#include "log.h"\n#include <player/text/words.h>\n'
                               '#include "../text/words.h"\n#include <wx/app.h>\n'),
    "player/main_window.h": '#pragma once\n#include "player/windows/log.h"\n',
    "player/main_window.cpp": '#include "player/main_window.h"\n#include "platform/settings/settings.h"\n',
    "book_builder/build.cpp": ('#include "cc_engine/game/engine_commands.h"\n'
                               '#include "cc_engine/engine_host.h"\n'
                               '#include "platform/folder_scan.h"\n'),
    "tools/engine-door-headers": ("[door]\ncc_engine/engine_host.h\ncc_engine/game/engine_commands.h\n"
                                  "[values]  # a comment\ncc_engine/position/types.h  # sides\n"
                                  "cc_engine/search/clock.h\n"),
    "tools/player-folders": "# bottom up\ntext\nwindows  # the log\nmain_window\n",
}

# What is planted: a unit of its own that includes one header past a floor
# or the door, or a header of a unit's own folder that does and that the
# unit includes. name -> (file, text, the line of its error)
UPWARD = "cc_engine/search/engine_state.h"
FAULTS = {
    "a floor including the one above": ("cc_engine/position/pick.cpp", f'#include "{UPWARD}"\n', 1),
    "a floor including the one above in angle brackets": ("cc_engine/position/pick.cpp",
                                                          f"#include <{UPWARD}>\n", 1),
    "a floor including the one above by a relative path": ("cc_engine/position/pick.cpp",
                                                           '#include "../search/engine_state.h"\n', 1),
    "the engine top including position": ("cc_engine/host_more.cpp",
                                          '#include "cc_engine/position/board.h"\n', 1),
    "position including evaluation": ("cc_engine/position/x.cpp",
                                      '#include "cc_engine/evaluation/evaluator.h"\n', 1),
    "evaluation including search": ("cc_engine/evaluation/x.cpp", f'#include "{UPWARD}"\n', 1),
    "search including records": ("cc_engine/search/x.cpp", '#include "cc_engine/records/fen.h"\n', 1),
    "records including game": ("cc_engine/records/x.cpp", '#include "cc_engine/game/engine_commands.h"\n', 1),
    "a floor including a door header of the one above": ("cc_engine/position/x.cpp",
                                                         '#include "cc_engine/search/clock.h"\n', 1),
    "a header of a floor including the one above": (
        "cc_engine/position/board.h",
        '#pragma once\n#include "cc_engine/engine_host.h"\n#include "../records/fen.h"\n', 3),
    "the engine including the GUI toolkit": ("cc_engine/search/pump.cpp", "#include <wx/app.h>\n", 1),
    "the engine including the sound toolkit": ("cc_engine/game/x.cpp", "#include <SDL2/SDL.h>\n", 1),
    "the engine including a program": ("cc_engine/game/x.cpp", '#include "player/text/words.h"\n', 1),
    "the engine including the programs' resources": ("cc_engine/game/x.cpp",
                                                     '#include "resources/embedded.h"\n', 1),
    "platform including the engine": ("platform/x.cpp", '#include "cc_engine/position/types.h"\n', 1),
    "platform including the engine in angle brackets": ("platform/x.cpp",
                                                        "#include <cc_engine/position/types.h>\n", 1),
    "platform including a program by a relative path": ("platform/settings/x.cpp",
                                                        '#include "../../player/text/words.h"\n', 1),
    "one program including the other": ("book_builder/x.cpp", '#include "player/text/words.h"\n', 1),
    "a program including an engine internal": ("player/text/x.cpp", f'#include "{UPWARD}"\n', 1),
    "a program including an engine internal in angle brackets": ("player/windows/x.cpp",
                                                                 f"#include <{UPWARD}>\n", 1),
    "a program including an engine internal by a relative path": (
        "book_builder/x.cpp", '#include "../cc_engine/records/fen.h"\n', 1),
    "a program header including an engine internal": (
        "player/windows/log.h",
        '#pragma once\n#include "player/text/words.h"\n#include "cc_engine/position/board.h"\n', 3),
    "a player folder including the one above": ("player/text/x.cpp", '#include "player/windows/log.h"\n', 1),
    "a player folder including the one above in angle brackets": ("player/text/x.cpp",
                                                                  "#include <player/windows/log.h>\n", 1),
    "a player folder including the one above by a relative path": ("player/text/x.cpp",
                                                                   '#include "../windows/log.h"\n', 1),
    "a player folder including a top-level file above it": ("player/windows/x.cpp",
                                                            '#include "player/main_window.h"\n', 1),
}


def compile_unit(root, unit, flags):
    """(exit code, what the compiler said) of a unit compiled with its flags."""
    done = subprocess.run([CLANG, "-std=c++20", "-fsyntax-only", "-I", str(root), "-I", str(root / "toolkit"),
                           *flags, str(root / unit)],
                          capture_output=True, text=True, cwd=root)
    return done.returncode, done.stderr


def build(files):
    """{unit: (exit code, what the compiler said)} for each unit of the tree."""
    with tempfile.TemporaryDirectory() as folder:
        root = Path(folder)
        for name, text in files.items():
            path = root / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
        units = sorted(name for name in files if name.endswith(".cpp"))
        done = subprocess.run(["cmake", f"-DROOT={root}", f"-DMAP={root / 'map' / 'tree.modulemap'}",
                               f"-DTOOLKIT_DIRS={root / 'toolkit'}", f"-DUNITS={';'.join(units)}", "-P",
                               str(SCRIPT)],
                              capture_output=True, text=True, check=True)
        flags = {}
        for line in done.stderr.splitlines():
            unit, _, given = line.partition(": ")
            flags[unit] = given.split()
        assert set(flags) == set(units), done.stderr
        with ThreadPoolExecutor(3) as pool:
            return dict(zip(units, pool.map(lambda unit: compile_unit(root, unit, flags[unit]), units)))


class LayeringCheck(unittest.TestCase):
    def test_each_unit_of_the_sound_tree_compiles(self):
        for unit, (code, said) in build(SOUND).items():
            with self.subTest(unit):
                self.assertEqual(code, 0, said)

    def test_each_unit_is_compiled_as_a_member_of_its_folder(self):
        # Outside the checked folders (the tests') a unit is free.
        expected = {"cc_engine/engine_host.cpp": "engine", "cc_engine/position/keys/x.cpp": "engine_position",
                    "platform/settings/x.cpp": "platform", "player/main_window.cpp": "player_main_window",
                    "player/windows/x.cpp": "player_windows", "book_builder/dialog/x.cpp": "book_builder",
                    "tests/x.cpp": None}
        with tempfile.TemporaryDirectory() as folder:
            for name, text in SOUND.items():
                (Path(folder) / name).parent.mkdir(parents=True, exist_ok=True)
                (Path(folder) / name).write_text(text)
            done = subprocess.run(["cmake", f"-DROOT={folder}", f"-DMAP={folder}/tree.modulemap",
                                   f"-DUNITS={';'.join(expected)}", "-P", str(SCRIPT)],
                                  capture_output=True, text=True, check=True)
        given = dict(line.partition(": ")[::2] for line in done.stderr.splitlines())
        for unit, module in expected.items():
            with self.subTest(unit):
                self.assertEqual(given[unit].split("-fmodule-name=")[1] if module else given[unit].strip(),
                                 module or "")

    def test_each_planted_include_is_refused_by_the_compiler(self):
        # All planted at once, each unit under a name of its own in its
        # folder, so that the tree compiles once.
        planted = {}
        for number, (what, (name, text, line)) in enumerate(FAULTS.items()):
            if name.endswith(".cpp"):
                name = str(Path(name).with_name(f"planted_{number}.cpp"))
            self.assertNotIn(name, planted, "one planted header a file")
            planted[name] = (what, text, line)
        results = build({**SOUND, **{name: text for name, (_, text, _) in planted.items()}})
        for name, (what, _, line) in planted.items():
            with self.subTest(what):
                unit = name if name.endswith(".cpp") else name.replace(".h", ".cpp")
                code, said = results[unit]
                self.assertNotEqual(code, 0, said)
                self.assertIn(f"{name}:{line}:", said)
                error = said.split(f"{name}:{line}:")[1].split("\n")[0]
                self.assertIn("does not depend on a module exporting", error)

    def test_a_player_folder_on_no_floor_stops_the_configure(self):
        with tempfile.TemporaryDirectory() as folder:
            for name, text in {**SOUND, "player/sheets/sheet.h": "#pragma once\n"}.items():
                (Path(folder) / name).parent.mkdir(parents=True, exist_ok=True)
                (Path(folder) / name).write_text(text)
            done = subprocess.run(["cmake", f"-DROOT={folder}", f"-DMAP={folder}/tree.modulemap", "-P",
                                   str(SCRIPT)], capture_output=True, text=True)
        self.assertNotEqual(done.returncode, 0, done.stderr)
        self.assertIn("player/sheets stands on no floor of tools/player-folders", done.stderr)


if __name__ == "__main__":
    if shutil.which(CLANG) is None:
        sys.exit(f"layering_check_test: {CLANG} is missing")
    unittest.main()
