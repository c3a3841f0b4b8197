#!/usr/bin/env python3
"""The programs carry no test hook.

Tests stand in for the system through a table of system calls that only the
test programs link (tests/support/system_call_table.h); the programs link the
system's own calls. So no symbol of the programs, as `nm` lists them, is one
of a test namespace (the table, its guard), one that the table's library
defines beside the system calls themselves, or one of the hooks the programs
once carried. A test program built by the same build does hold the table, so
that a hook left in a program would be seen.

usage: program_symbols_test.py TABLE_LIBRARY TEST_PROGRAM PROGRAM...
"""

import re
import subprocess
import sys
import unittest
from pathlib import Path

TABLE_LIBRARY = Path(sys.argv[1]) if len(sys.argv) > 1 else None
TEST_PROGRAM = Path(sys.argv[2]) if len(sys.argv) > 2 else None
PROGRAMS = [Path(p) for p in sys.argv[3:]]

# Hooks that once sat in the programs, each a global a test set: a wait's
# thread held when given the lock, a comment buffer's size only tests read,
# the flush call, the file numbers of stamps, the purge's write and the
# store's read-back.
FORMER_HOOKS = ["lockGivenInLine", "moveCommentCapacity", "syncToDisk", "stampedFileNumber", "purgeWrite",
                "appendReadBack"]

# What the programs link in the table's place: the system calls themselves.
SYSTEM_CALLS = "zm::platform::sys::"

TEST_NAMESPACE = re.compile(r"\b(?:zm|cc)(?:::\w+)*::test::")


def defined_symbols(path):
    """The names of the symbols `path` defines, demangled."""
    out = subprocess.run(["nm", "-C", "--defined-only", str(path)], check=True, capture_output=True,
                         text=True).stdout
    names = []
    for line in out.splitlines():
        parts = line.split(None, 2)
        # "ADDRESS TYPE NAME"; an archive's member headers and blank lines have fewer parts.
        if len(parts) == 3 and len(parts[1]) == 1:
            names.append(parts[2])
    return names


def table_symbols():
    """The project's names the table's library defines, the system calls
    aside (the compiler's and the standard library's are everybody's)."""
    return {name for name in defined_symbols(TABLE_LIBRARY)
            if re.search(r"\b(?:zm|cc)::", name) and not name.startswith(SYSTEM_CALLS)}


def hooks_in(names, table):
    """The symbols among `names` that are test hooks, each with why."""
    found = []
    former = re.compile(r"\b(?:%s)\b" % "|".join(FORMER_HOOKS))
    for name in names:
        if TEST_NAMESPACE.search(name):
            found.append((name, "of a test namespace"))
        elif name in table:
            found.append((name, "defined by the tests' table of system calls"))
        elif former.search(name):
            found.append((name, "a hook the programs once carried"))
    return found


class ProgramSymbols(unittest.TestCase):
    def test_the_check_sees_the_table_where_it_is(self):
        table = table_symbols()
        self.assertTrue(any(TEST_NAMESPACE.search(name) for name in table), "the table's library defines no table")
        found = hooks_in(defined_symbols(TEST_PROGRAM), table)
        self.assertTrue(found, f"{TEST_PROGRAM.name} holds no table: the check would see nothing")

    def test_no_program_holds_a_test_hook(self):
        table = table_symbols()
        self.assertTrue(PROGRAMS, "no program given")
        for program in PROGRAMS:
            with self.subTest(program=program.name):
                names = defined_symbols(program)
                found = hooks_in(names, table)
                self.assertEqual(found, [], "\n".join(f"{name}: {why}" for name, why in found))
                self.assertTrue(any(name.startswith(SYSTEM_CALLS) for name in names),
                                f"{program.name} links no system call of the platform: the check would see nothing")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
