#!/usr/bin/env python3
"""Writes the interface's translated texts and menu bars as C++ sources.

Usage: gen_text_tables.py [REPO_ROOT]

Reads resources/text/rows.tsv and resources/text/menus.tsv (UTF-8) and writes
player/text/translation_rows.h, player/text/translation_rows.cpp,
player/text/menu_entries.cpp, player/text/command_ids.h and
player/text/named_commands.cpp. Every cell is stored as bytes in its
language's code page: CP1252 for French, English, Spanish and German, GBK for
simplified and Big5 for traditional Chinese. A cell that its code page cannot
hold, an empty cell or a malformed line stops the generator with the line's
number.

Every command gets a name: kCommand, then its English label in camel case
after the label of the submenu it sits in, unless the label already holds it
("Take back" > "All" is kCommandTakeBackAll, "Toolbar" > "Game Toolbar"
kCommandGameToolbar); an item right in a menu bar's popup goes by its label
alone. A command cell written NUMBER=Name gives the name itself, for a label
not in Latin script or one that would say the wrong thing. A name given twice,
a command listed twice or a number out of the commands' range stops the
generator.
"""
import re
import sys
import unicodedata
from pathlib import Path

CODECS = ["cp1252", "cp1252", "cp1252", "cp1252", "gbk", "big5"]
# Column order of the files: English first; the program's order is French first.
FILE_TO_LANGUAGE = [1, 0, 2, 3, 4, 5]
ABSENT_LETTERS = "FESGCT"  # by language index
# Where a command that has no item in the menu bars is met.
PLACES = {"toolbar": "Toolbar", "drop-down": "DropDown", "board": "BoardMenu", "none": "Nowhere"}
# The numbers the menus' commands take (main_window.cpp binds this range).
COMMAND_RANGE = range(100, 40300)


def fail(path, number, message):
    sys.exit(f"{path}:{number}: {message}")


def c_string(data):
    out = ['"']
    after_hex = False
    for b in data:
        ch = chr(b)
        if b < 0x20 or b >= 0x7F:
            out.append(f"\\x{b:02X}")
            after_hex = True
            continue
        if after_hex and ch in "0123456789abcdefABCDEF":
            out.append('" "')
        after_hex = False
        out.append("\\" + ch if ch in '"\\?' else ch)
    out.append('"')
    return "".join(out)


def encode_cells(path, number, cells, codecs):
    by_language = [None] * 6
    for column, text in enumerate(cells):
        language = FILE_TO_LANGUAGE[column]
        if not text:
            fail(path, number, f"empty cell in column {column + 1}")
        # A message's line breaks are written \n: a cell is one line of the file.
        text = text.replace("\\n", "\n")
        try:
            by_language[language] = text.encode(codecs[language])
        except UnicodeEncodeError:
            fail(path, number, f"{text!r} has no form in {codecs[language]}")
    return by_language


def data_lines(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if line and not line.startswith("#"):
            yield number, line.split("\t")


def read_rows(path):
    rows, names = [], set()
    for number, fields in data_lines(path):
        if len(fields) != 7:
            fail(path, number, f"{len(fields)} fields, 7 expected")
        name = fields[0]
        if not name.isidentifier() or name in names:
            fail(path, number, f"bad or repeated name {name!r}")
        names.add(name)
        rows.append((name, encode_cells(path, number, fields[1:], CODECS)))
    return rows


def camel(text):
    """The words of a label as one identifier: "Beginner ( ELO 1350 )" is BeginnerElo1350."""
    ascii_text = unicodedata.normalize("NFKD", text.replace("&", "")).encode("ascii", "ignore").decode()
    words = re.findall(r"[A-Za-z0-9]+", ascii_text)
    return "".join(w.capitalize() if w.isupper() else w[0].upper() + w[1:] for w in words)


def command_cell(path, number, cell):
    """The command's number and its given name, if any."""
    text, _, name = cell.partition("=")
    if not text.isdigit() or int(text) not in COMMAND_RANGE:
        fail(path, number, f"bad command {cell!r}")
    if name and not (name.isidentifier() and name.isascii() and name[0].isupper()):
        fail(path, number, f"bad command name {name!r}")
    return int(text), name


class CommandNames:
    """Each command once, each name once."""

    def __init__(self, path):
        self.path, self.rows, self.by_name, self.by_command = path, [], {}, {}

    def add(self, number, command, name, place):
        if not name:
            fail(self.path, number, f"command {command} needs a name: write {command}=Name")
        if name in self.by_name:
            fail(self.path, number, f"name {name} is also command {self.by_name[name]}'s: write {command}=Name")
        if command in self.by_command:
            fail(self.path, number, f"command {command} is listed twice")
        self.by_name[name], self.by_command[command] = command, name
        self.rows.append((command, name, place))


def read_menus(path):
    entries, depth = [], 0
    names = CommandNames(path)
    popups = []  # the labels' names of the open popups
    for number, fields in data_lines(path):
        kind = fields[0]
        if kind == "command":
            if len(fields) != 4 or fields[2] not in PLACES:
                fail(path, number, f"expected command, number, one of {', '.join(PLACES)} and a name")
            command, _ = command_cell(path, number, fields[1] + "=" + fields[3])
            names.add(number, command, fields[3], PLACES[fields[2]])
            continue
        if kind == "end":
            if len(fields) != 1 or depth == 0:
                fail(path, number, "unmatched end")
            depth -= 1
            popups.pop()
            entries.append(("End", 0, 0x3F, False, False, None, False))
            continue
        absent = fields[2] if len(fields) > 2 else ""
        mask = 0x3F
        if absent != "-":
            for letter in absent:
                if letter not in ABSENT_LETTERS:
                    fail(path, number, f"unknown language letter {letter!r}")
                mask &= ~(1 << ABSENT_LETTERS.index(letter))
        if kind == "sep":
            entries.append(("Separator", 0, mask, False, False, None, False))
            continue
        if kind not in ("popup", "item", "check", "gbk-check", "radio", "gbk-radio") or len(fields) != 9:
            fail(path, number, "expected popup, item, check, gbk-check, radio, gbk-radio, sep or end with 9 fields")
        gbk = kind.startswith("gbk-")
        codecs = ["gbk"] * 6 if gbk else CODECS
        cells = encode_cells(path, number, fields[3:], codecs)
        command = 0
        if kind == "popup":
            if fields[1] != "-":
                fail(path, number, "a popup has no command")
            popups.append(camel(fields[3]))
        else:
            command, name = command_cell(path, number, fields[1])
            if not name:
                label = camel(fields[3])
                if not label:
                    fail(path, number, f"command {command}'s label has no Latin letter: write {command}=Name")
                # The items right in a menu bar's popup go by their label alone.
                within = popups[-1] if len(popups) > 1 else ""
                name = label if within in label else within + label
            names.add(number, command, name, "MenuBar")
        entries.append(("Popup" if kind == "popup" else "Item", command, mask,
                        kind not in ("popup", "item"), gbk, cells, kind.endswith("radio")))
        if kind == "popup":
            depth += 1
    if depth != 0:
        fail(path, "end", "a popup is not closed")
    return entries, names.rows


HEADER_NOTE = "// Generated by tools/gen_text_tables.py from resources/text/; do not edit.\n"


def cells_literal(cells, indent):
    pad = " " * indent
    return "{{\n" + "".join(f"{pad}{c_string(c)},\n" for c in cells) + " " * (indent - 4) + "}}"


def write_rows(out_dir, rows):
    h = [HEADER_NOTE, "#pragma once\n\n#include \"player/text/translated_text.h\"\n\nnamespace zm {\n\n"]
    h += [f"extern const TranslatedText txt{name};\n" for name, _ in rows]
    h.append(f"\ninline constexpr std::size_t kTranslatedRowCount = {len(rows)};\n\n}}  // namespace zm\n")
    (out_dir / "translation_rows.h").write_text("".join(h), encoding="ascii")
    c = [HEADER_NOTE, "// Cells: French, English, Spanish, German (CP1252), simplified Chinese (GBK),\n",
         "// traditional Chinese (Big5).\n",
         "#include \"player/text/translation_rows.h\"\n\n#include <array>\n\nnamespace zm {\n\n"]
    for name, cells in rows:
        c.append(f"const TranslatedText txt{name} = {cells_literal(cells, 4)};\n")
    c.append("\nstd::span<const TranslatedText* const> allTranslatedRows() {\n")
    c.append(f"  static constexpr std::array<const TranslatedText*, {len(rows)}> rows = {{\n")
    c += [f"      &txt{name},\n" for name, _ in rows]
    c.append("  };\n  return rows;\n}\n\n}  // namespace zm\n")
    (out_dir / "translation_rows.cpp").write_text("".join(c), encoding="ascii")


def write_command_ids(out_dir, commands):
    h = [HEADER_NOTE, "// The program's commands by name: the one place that gives their numbers.\n",
         "#pragma once\n\nnamespace zm {\n\n"]
    h += [f"inline constexpr int kCommand{name} = {command};\n" for command, name, _ in commands]
    h.append("\n}  // namespace zm\n")
    (out_dir / "command_ids.h").write_text("".join(h), encoding="ascii")
    c = [HEADER_NOTE, "#include \"player/text/named_commands.h\"\n\n#include <array>\n\n",
         "#include \"player/text/command_ids.h\"\n\nnamespace zm {\n\n",
         "std::span<const NamedCommand> namedCommands() {\n",
         f"  static constexpr std::array<NamedCommand, {len(commands)}> commands = {{{{\n"]
    c += [f"      {{kCommand{name}, CommandPlace::{place}, \"{name}\"}},\n" for _, name, place in commands]
    c.append("  }};\n  return commands;\n}\n\n}  // namespace zm\n")
    (out_dir / "named_commands.cpp").write_text("".join(c), encoding="ascii")


def write_menus(out_dir, entries, commands):
    names = {command: name for command, name, _ in commands}
    c = [HEADER_NOTE, "#include \"player/text/language_menus.h\"\n\n#include <array>\n\n",
         "#include \"player/text/command_ids.h\"\n\nnamespace zm {\n\n",
         "namespace {\n\n",
         f"constexpr std::array<MenuEntry, {len(entries)}> kEntries = {{{{\n"]
    for kind, command, mask, checkable, gbk, cells, radio in entries:
        text = cells_literal(cells, 10) if cells else "{}"
        flags = f"{'true' if checkable else 'false'}, {'true' if gbk else 'false'}"
        # The round mark is the exception: the others leave it out.
        last = ", true" if radio else ""
        command = f"kCommand{names[command]}" if command else "0"
        c.append(f"    {{MenuEntryKind::{kind}, {command}, 0x{mask:02X}, {flags}, {text}{last}}},\n")
    c.append("}};\n\n}  // namespace\n\nstd::span<const MenuEntry> menuEntries() { return kEntries; }\n\n}  // namespace zm\n")
    (out_dir / "menu_entries.cpp").write_text("".join(c), encoding="ascii")


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    out_dir = root / "player" / "text"
    rows = read_rows(root / "resources" / "text" / "rows.tsv")
    entries, commands = read_menus(root / "resources" / "text" / "menus.tsv")
    out_dir.mkdir(parents=True, exist_ok=True)
    write_rows(out_dir, rows)
    write_menus(out_dir, entries, commands)
    write_command_ids(out_dir, commands)


if __name__ == "__main__":
    main()
