#!/usr/bin/env python3
"""The text generator: the committed sources are what it writes from the
resources, and a menu list with a command it cannot name stops it."""

import filecmp
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
GENERATOR = ROOT / "tools" / "gen_text_tables.py"
OUTPUTS = ["translation_rows.h", "translation_rows.cpp", "menu_entries.cpp", "command_ids.h",
           "named_commands.cpp"]

# Each is a change of menus.tsv (old text, new text) the generator refuses.
FAULTS = {
    "a command listed twice": ("\nend\n", "\nend\ncommand\t40009\tnone\tAgain\n"),
    "a name given twice": ("\nend\n", "\nend\ncommand\t40298\tnone\tNewGame\n"),
    "a name derived twice": ("40123=SpanishComments", "40123"),
    "a label with no Latin letter and no name": ("40168=LanguageSimplifiedChinese", "40168"),
    "a name that is no identifier": ("\nend\n", "\nend\ncommand\t40298\tnone\tTwo words\n"),
    "an unknown place": ("\nend\n", "\nend\ncommand\t40298\tshelf\tShelved\n"),
    "a number out of the commands' range": ("\nend\n", "\nend\ncommand\t50000\tnone\tFar\n"),
    "a number that is no number": ("item\t40009\t", "item\t4OOO9\t"),
    "a popup with a command": ("popup\t-\t-\t&File", "popup\t40298\t-\t&File"),
}


def generate(menus_text):
    """The generator's run on the project's rows and the given menu list."""
    work = Path(tempfile.mkdtemp())
    shutil.copytree(ROOT / "resources" / "text", work / "resources" / "text")
    if menus_text is not None:
        (work / "resources" / "text" / "menus.tsv").write_text(menus_text, encoding="utf-8")
    run = subprocess.run([sys.executable, str(GENERATOR), str(work)], capture_output=True, text=True)
    return work, run


class GeneratedTexts(unittest.TestCase):
    def test_committed_sources_are_the_generators_output(self):
        work, run = generate(None)
        self.assertEqual(run.returncode, 0, run.stderr)
        for name in OUTPUTS:
            with self.subTest(name):
                self.assertTrue(filecmp.cmp(work / "player" / "text" / name, ROOT / "player" / "text" / name,
                                            shallow=False), f"player/text/{name}: run tools/gen_text_tables.py")
        shutil.rmtree(work)

    def test_each_planted_fault_stops_the_generator(self):
        menus = (ROOT / "resources" / "text" / "menus.tsv").read_text(encoding="utf-8")
        for fault, (old, new) in FAULTS.items():
            with self.subTest(fault):
                self.assertIn(old, menus)
                work, run = generate(menus.replace(old, new, 1))
                self.assertNotEqual(run.returncode, 0)
                self.assertIn("menus.tsv:", run.stderr)
                self.assertFalse((work / "player" / "text").exists())
                shutil.rmtree(work)


if __name__ == "__main__":
    unittest.main()
