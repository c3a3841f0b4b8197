#!/usr/bin/env python3
"""The programs carry no test hook.

Tests stand in for the system through a table of system calls that only the
test programs link (tests/support/system_call_table.h); the programs link the
system's own calls. So no symbol of the programs, as `nm` lists them, is one
of a test namespace (the table, its guard), one that the table's library
defines beside the system calls themselves, or one of the hooks the programs
once carried. A test program built by the same build does hold the table, so
that a hook left in a program would be seen.

Nor does a program hold a way in for tests of another kind: a writable global
of the engine or the platform (in .data, .bss or their thread-local twins)
that no program's code writes. What a program only reads is a constant; a
global that only a test sets is a test hook, whatever its name. A global is
taken as written by the programs where an instruction of one of them stores
into it, or its address, once in a register, is stored through, handed to a
call (a member called, a reference handed on) or kept elsewhere before the
register is used otherwise, or a pointer to it stands in their data.

usage: program_symbols_test.py TABLE_LIBRARY TEST_PROGRAM PROGRAM...
"""

import bisect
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


# The project's namespaces.
PROJECT = re.compile(r"(?:cc|zm)::")
WRITABLE_SECTIONS = {".data", ".bss", ".tdata", ".tbss"}
# Instructions that only read a memory operand, wherever it stands.
ONLY_READ = re.compile(r"^(?:cmp|test|bt|ucomis|comis|push|call|jmp|nop|prefetch)")
PREFIXES = {"lock", "rep", "repz", "repnz", "repe", "repne", "notrack", "data16", "bnd"}


def engine_and_platform_names():
    """The names the engine's and the platform's libraries define, beside the
    tests' table in the build tree."""
    build = TABLE_LIBRARY.resolve().parent.parent
    names = set()
    for folder in ("cc_engine", "platform"):
        for library in sorted((build / folder).rglob("lib*.a")):
            names.update(defined_symbols(library))
    return names


def writable_globals(path, ours):
    """The writable objects `path` defines whose names are among `ours`:
    (start, end, name), by address."""
    found = []
    out = subprocess.run(["objdump", "-tC", str(path)], check=True, capture_output=True, text=True).stdout
    for line in out.splitlines():
        m = re.match(r"([0-9a-f]+)\s+\S*\s+(?:\S\s+)?O\s+(\S+)\s+([0-9a-f]+)\s+(.*)$", line)
        if not m:
            continue
        address, section, size, name = m.groups()
        if section in WRITABLE_SECTIONS and PROJECT.match(name) and name in ours:
            start = int(address, 16)
            found.append((start, start + max(int(size, 16), 1), name))
    return sorted(found)


ARGUMENT_REGISTERS = {"rdi", "rsi", "rdx", "rcx", "r8", "r9"}
CALLER_SAVED = ARGUMENT_REGISTERS | {"rax", "r10", "r11"}
# The 64-bit register each smaller name is part of.
WHOLE_REGISTER = {}
for _x in "abcd":
    for _name in (f"e{_x}x", f"{_x}x", f"{_x}l", f"{_x}h"):
        WHOLE_REGISTER[_name] = f"r{_x}x"
for _x in ("si", "di", "bp", "sp"):
    WHOLE_REGISTER.update({f"e{_x}": f"r{_x}", _x: f"r{_x}", f"{_x}l": f"r{_x}"})
for _x in range(8, 16):
    WHOLE_REGISTER.update({f"r{_x}d": f"r{_x}", f"r{_x}w": f"r{_x}", f"r{_x}b": f"r{_x}"})


def register_of(operand):
    """The 64-bit general register an operand that is a register names, or None."""
    m = re.fullmatch(r"%(\w+)", operand)
    return WHOLE_REGISTER.get(m.group(1), m.group(1)) if m else None


# How far an address loaded into a register is followed, in instructions.
FOLLOWED = 32


def instructions(path):
    """(mnemonic, operands, target) of each instruction of `path`, in order;
    target is the address an operand relative to the instruction stands for."""
    code = subprocess.Popen(["objdump", "-d", "-w", "--no-show-raw-insn", str(path)], stdout=subprocess.PIPE,
                            text=True)
    for line in code.stdout:
        if "\t" not in line:
            continue
        text, _, comment = line.split("\t")[-1].partition("#")
        words = text.split()
        while words and words[0] in PREFIXES:
            words = words[1:]
        if not words:
            continue
        m = re.match(r"\s*([0-9a-f]+)\s*<", comment)
        yield words[0], "".join(words[1:]), int(m.group(1), 16) if m else None
    code.wait()


def operands_of(text):
    """The operands of AT&T `text`, commas inside brackets kept."""
    parts, depth, current = [], 0, ""
    for c in text:
        if c == "," and depth == 0:
            parts.append(current)
            current = ""
            continue
        depth += c == "("
        depth -= c == ")"
        current += c
    return parts + [current] if current else parts


def stores_into(mnemonic, operands):
    """Whether the instruction writes the memory its last operand names."""
    return bool(operands) and "(" in operands[-1] and not ONLY_READ.match(mnemonic)


def written_globals(path, globals_):
    """The names among `globals_` that the code of `path` may write: all but
    those it only loads, compares, or reads through an address in a register
    that is dropped before anything else is done with it (a call, a jump, a
    copy, a store); and none that a pointer in the data of `path` points to."""
    starts = [g[0] for g in globals_]

    def owner(address):
        i = bisect.bisect_right(starts, address) - 1
        return globals_[i][2] if i >= 0 and globals_[i][0] <= address < globals_[i][1] else None

    code = list(instructions(path))
    written = set()
    for n, (mnemonic, text, target) in enumerate(code):
        name = owner(target) if target is not None else None
        if name is None or name in written:
            continue
        operands = operands_of(text)
        if not mnemonic.startswith("lea"):
            if "(%rip)" in (operands[-1] if operands else "") and stores_into(mnemonic, operands):
                written.add(name)
            continue
        # The address in a register: taken as written unless it is seen only
        # read through, on the way the code falls through, until the register
        # holds something else.
        first = register_of(operands[-1]) if operands else None
        live = {first} if first else set()
        escaped = True
        seen_used = False
        for later, later_text, _ in code[n + 1:n + 1 + FOLLOWED]:
            ops = operands_of(later_text)
            last = ops[-1] if ops else ""
            used = {r for r in live if re.search(r"%" + r + r"\b", later_text)}
            if later.startswith("call"):
                # A call hands the address on in an argument, or ends the
                # registers its callee may change.
                if not live & ARGUMENT_REGISTERS and not used:
                    escaped = bool(live - CALLER_SAVED)
                break
            if later.startswith(("jmp", "ret")) or "rep" in later:
                break
            if later.startswith("j"):
                continue
            # An address compared with another first is the end of the
            # object before it, which a loop over that object stops at.
            if used and not seen_used and later.startswith("cmp") and all(register_of(op) for op in ops):
                escaped = False
                break
            seen_used = seen_used or bool(used)
            if used:
                sources = ops[:-1] if register_of(last) else ops
                through = all(re.search(r"\(%" + r + r"\b", op) or not re.search(r"%" + r + r"\b", op)
                              for op in sources for r in used)
                read = ONLY_READ.match(later) or not re.search(r"\(", last) or not any(
                    re.search(r"%" + r + r"\b", last) for r in used)
                if not (through or later.startswith(("cmp", "test"))) or not read:
                    break
            target = register_of(last)
            if target in live and not ONLY_READ.match(later):
                live.discard(target)
            if not live:
                escaped = False
                break
        if escaped:
            written.add(name)
    relocations = subprocess.run(["readelf", "-rW", str(path)], check=True, capture_output=True,
                                 text=True).stdout
    for m in re.finditer(r"R_X86_64_RELATIVE\s+([0-9a-f]+)", relocations):
        name = owner(int(m.group(1), 16))
        if name is not None:
            written.add(name)
    return written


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


    def test_no_program_holds_a_global_only_tests_write(self):
        self.assertTrue(PROGRAMS, "no program given")
        ours = engine_and_platform_names()
        self.assertTrue(ours, "no library of the engine or the platform found: the check would see nothing")
        held, written = {}, set()
        for program in PROGRAMS:
            globals_ = writable_globals(program, ours)
            self.assertTrue(globals_, f"{program.name} holds no writable global: the check would see nothing")
            for _, _, name in globals_:
                held.setdefault(name, program.name)
            written |= written_globals(program, globals_)
        self.assertTrue(written, "no global seen written: the check would see nothing")
        unwritten = sorted(f"{name} (in {program})" for name, program in held.items() if name not in written)
        self.assertEqual(unwritten, [],
                         "writable, and written by no program's code:\n" + "\n".join(unwritten))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
