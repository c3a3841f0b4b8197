#!/usr/bin/env python3
"""Regenerates Dramlo's table of Win32 integer constants.

    python3 tools/gen_constant_table.py [--headers DIR] [--out FILE]

Reads the free Windows SDK headers of MinGW-w64 (Debian package
mingw-w64-x86-64-dev, /usr/share/mingw-w64/include) and writes
constant_table/constant_table_rows.cpp. The build never runs this script and
never needs the package: the output is committed.

How the rows are found:

1. A small driver stands in for the Windows 95 era's own prologue: WINVER
   0x0400, no NT-only features (_WIN32_WINNT 0 acts like "not defined" in every
   #if test), common controls of Internet Explorer 3 (_WIN32_IE 0x0300), no
   STRICT, ANSI names. It includes windows.h, then commctrl.h and commdlg.h.
2. g++ preprocesses the driver for 32-bit x86 as C++ (so NULL is 0) with -dD,
   which keeps every #define in the order the preprocessor meets it, a second
   definition of a name included.
3. A definition becomes a row when it is object-like, its name has 4 to 40
   characters of A-Z, 0-9 and '_' and starts with a letter, it sits in one of
   the header families below (reached only through such headers), and its
   expansion is an integer constant expression whose value fits in 32 bits.
   Handles and resource names made by casting a number to a pointer are not
   integers, and the few 64-bit masks are left out rather than cut short.
   The expansion is the one a program including the headers sees (a replay of
   the directives through the preprocessor); the value comes from compiling
   every expression with the headers' types.
4. A few headers of MinGW-w64 define, without any version test, constants that
   the era's headers only had from a later version, or test for a definition
   that the era's headers repeated; PATCHES and LINE_EDITS restore the era's
   form in a private copy of those headers before step 2.
"""

import argparse
import os
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
DEFAULT_HEADERS = "/usr/share/mingw-w64/include"
DEFAULT_OUT = os.path.join(REPO, "constant_table", "constant_table_rows.cpp")
DRIVER_NAME = "era_windows.h"

DRIVER = """\
#define WINVER 0x0400
#define _WIN32_WINNT 0
#define _WIN32_IE 0x0300
#define NO_STRICT
#include <windows.h>
#include <commctrl.h>
#include <commdlg.h>
"""

# The types the expressions may name (casts, sizeof) are the same in every
# version of the headers; MinGW-w64's compile cleanly only at their defaults.
TYPES_DRIVER = ["#define NO_STRICT", "#include <windows.h>",
                "#include <commctrl.h>", "#include <commdlg.h>"]

# The header families whose constants the table holds, in the words of the
# era's windows.h: base types and the kernel, errors, GDI, user interface,
# national-language support, registry, networking, multimedia, NetBIOS, RPC,
# sockets, spooler, input method; then common controls and common dialogs.
# MinGW-w64 splits several of them into more files; those are listed too.
FAMILY_HEADERS = {
    # base types and the kernel
    "excpt.h", "ctype.h", "windef.h", "minwindef.h", "winnt.h", "basetsd.h",
    "winbase.h", "minwinbase.h", "timezoneapi.h",
    "debugapi.h", "errhandlingapi.h", "fibersapi.h", "fileapi.h",
    "handleapi.h", "heapapi.h", "ioapiset.h", "interlockedapi.h", "jobapi.h",
    "libloaderapi.h", "memoryapi.h", "namedpipeapi.h", "namespaceapi.h",
    "processenv.h", "processthreadsapi.h", "processtopologyapi.h",
    "profileapi.h", "realtimeapiset.h", "securityappcontainer.h",
    "securitybaseapi.h", "synchapi.h", "sysinfoapi.h",
    "systemtopologyapi.h", "threadpoolapiset.h", "threadpoollegacyapiset.h",
    "utilapiset.h", "wow64apiset.h", "bemapiset.h",
    # errors
    "winerror.h", "fltwinerror.h",
    # GDI
    "wingdi.h",
    # user interface
    "winuser.h", "tvout.h",
    # national-language support
    "winnls.h", "datetimeapi.h", "stringapiset.h",
    # registry
    "winreg.h", "reason.h",
    # networking
    "winnetwk.h", "wnnc.h",
    # multimedia
    "mmsystem.h",
    # NetBIOS
    "nb30.h",
    # RPC
    "rpc.h", "rpcdce.h", "rpcdcep.h", "rpcnsi.h", "rpcnterr.h", "rpcasync.h",
    # sockets
    "winsock.h", "inaddr.h", "_timeval.h", "_bsd_types.h",
    "psdk_inc/_socket_types.h", "psdk_inc/_fd_types.h",
    "psdk_inc/_ip_types.h", "psdk_inc/_ip_mreq1.h", "psdk_inc/_wsadata.h",
    "psdk_inc/_xmitfile.h", "psdk_inc/_wsa_errnos.h",
    # spooler (with the property-sheet header it pulls in)
    "winspool.h", "prsht.h",
    # input method
    "imm.h",
    # common controls and common dialogs
    "commctrl.h", "commdlg.h",
}

# Headers the driver reaches that hold no constants of their own but through
# which family headers are reached.
PASS_THROUGH = {"windows.h"}

# Version tests that the era's headers had around constants that MinGW-w64
# defines unconditionally: (header, first line, stop line, condition). The
# test goes before the first line, which is unique in the header, and its end
# before the next line equal to the stop line.
NT4_OR_WIN2000 = "(_WIN32_WINNT >= 0x0400) || (WINVER >= 0x0500)"
PATCHES = [
    # Tracking of mouse hover and leave came with NT 4; before it only the
    # common controls defined these constants.
    ("winuser.h", "#define WM_MOUSEHOVER 0x02A1",
     "#define WM_NCMOUSEHOVER 0x02A0", NT4_OR_WIN2000),
    ("winuser.h", "#define TME_HOVER 0x00000001", "#endif", NT4_OR_WIN2000),
    # Non-client hover tracking is a Windows 2000 addition.
    ("commctrl.h", "#define TME_NONCLIENT 0x10",
     "#define TME_QUERY 0x40000000", "WINVER >= 0x0500"),
    # The controls after the date and time picker (IP address, pager, native
    # font, the XP additions to the standard controls, link, the dynamic
    # arrays) and the flat scroll bars came with Internet Explorer 4 or later.
    ("commctrl.h", "#ifndef NOIPADDRESS", "#ifndef NOTRACKMOUSEEVENT",
     "_WIN32_IE >= 0x0400"),
    ("commctrl.h", "#define WSB_PROP_CYVSCROLL __MSABI_LONG(0x1)",
     "#ifdef _WIN64", "_WIN32_IE >= 0x0400"),
]

# Lines of MinGW-w64 headers that the era's headers did not have:
# (header, line, replacement). The line must be unique in the header.
LINE_EDITS = [
    # The era's common-controls header defined the common-dialog notification
    # range without testing whether the common-dialog header had done so.
    ("commctrl.h", "#ifndef CDN_FIRST", "#if 1"),
]

NAME_FORM = re.compile(r"[A-Z][A-Z0-9_]{3,39}\Z")

# Preprocessing is done as C++, where the era's headers made NULL a plain 0;
# values are computed as C, whose static initialisers accept the structure
# offsets some size constants are made of.
CXX = ["-x", "c++", "-std=gnu++20"]
C = ["-x", "c", "-std=gnu11"]

TARGET_FLAGS = [
    "-m32", "-fshort-wchar", "-nostdinc",
    "-U__linux__", "-U__linux", "-Ulinux", "-U__gnu_linux__", "-U__unix__",
    "-U__unix", "-Uunix", "-U__ELF__",
    "-D_WIN32=1", "-DWIN32=1", "-D__WIN32__=1", "-D__MINGW32__=1",
    "-D__MSVCRT__=1", "-D_X86_=1",
    "-D__stdcall=__attribute__((__stdcall__))",
    "-D__cdecl=__attribute__((__cdecl__))",
    "-D__fastcall=__attribute__((__fastcall__))",
    "-D__thiscall=__attribute__((__thiscall__))",
    "-D_stdcall=__stdcall", "-D_cdecl=__cdecl",
    "-D__declspec(x)=__attribute__((x))",
]


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def gcc_include_dir():
    return run(["g++", "-print-file-name=include"]).stdout.strip()


def make_shadow(headers, shadow):
    """Copies the patched headers into `shadow`, searched before `headers`."""
    files = {patch[0] for patch in PATCHES + LINE_EDITS}
    for name in files:
        patches = [p for p in PATCHES if p[0] == name]
        edits = [e for e in LINE_EDITS if e[0] == name]
        with open(os.path.join(headers, name), encoding="latin-1") as f:
            lines = f.read().split("\n")
        for _, line, replacement in edits:
            hits = [i for i, text in enumerate(lines) if text.strip() == line]
            if len(hits) != 1:
                sys.exit(f"edit of {name}: '{line}' found {len(hits)} "
                         "times; the headers changed, review LINE_EDITS")
            lines[hits[0]] = replacement
        for _, first, stop, condition in patches:
            hits = [i for i, line in enumerate(lines) if line.strip() == first]
            if len(hits) != 1:
                sys.exit(f"patch of {name}: '{first}' found {len(hits)} "
                         "times; the headers changed, review PATCHES")
            i = hits[0]
            j = next((k for k in range(i + 1, len(lines))
                      if lines[k].strip() == stop), None)
            if j is None:
                sys.exit(f"patch of {name}: no '{stop}' after '{first}'")
            depth = 0
            for line in lines[i:j]:
                word = line.strip().split(None, 1)[0] if line.strip() else ""
                if word in ("#if", "#ifdef", "#ifndef"):
                    depth += 1
                elif word == "#endif":
                    depth -= 1
            if depth != 0:
                sys.exit(f"patch of {name}: '{first}' to '{stop}' is not a "
                         "whole conditional block")
            lines.insert(j, "#endif")
            lines.insert(i, f"#if {condition}")
        with open(os.path.join(shadow, name), "w", encoding="latin-1") as f:
            f.write("\n".join(lines))


def include_flags(*dirs):
    flags = []
    for d in dirs + (gcc_include_dir(),):
        flags += ["-isystem", d]
    return flags


class Directive:
    def __init__(self, kind, name, text, stack):
        self.kind = kind      # "define" or "undef"
        self.name = name
        self.text = text      # the directive line as the preprocessor gave it
        self.stack = stack    # include stack, outermost first
        self.function_like = False


def read_directives(preprocessed, roots):
    """Parses `g++ -E -dD` output into directives with their include stacks.

    Paths are made relative to one of `roots`; others are kept whole.
    """
    def short(path):
        for root in roots:
            if path.startswith(root + "/"):
                return path[len(root) + 1:]
        return path

    stack = []
    out = []
    marker = re.compile(r'# \d+ "([^"]*)"((?: \d)*)')
    for line in preprocessed.split("\n"):
        m = marker.match(line)
        if m:
            path = short(m.group(1))
            flags = m.group(2).split()
            if "1" in flags:
                stack.append(path)
            elif "2" in flags:
                while stack and stack[-1] != path:
                    stack.pop()
                if not stack:
                    stack.append(path)
            elif not stack:
                stack.append(path)
            else:
                stack[-1] = path
            continue
        m = re.match(r"#(define|undef) (\w+)", line)
        if m:
            d = Directive(m.group(1), m.group(2), line, tuple(stack))
            d.function_like = line[len(m.group(0)):].startswith("(")
            out.append(d)
    return out


def in_family(stack):
    """True for the driver itself and for a family header reached from it
    only through family or pass-through headers."""
    if not stack or stack[0] != DRIVER_NAME:
        return False
    headers = stack[1:]
    if not headers:
        return True
    return headers[-1] in FAMILY_HEADERS and all(
        h in FAMILY_HEADERS or h in PASS_THROUGH for h in headers)


def expand_rows(directives, rows, flags):
    """Two expansions of every row's name: right after its definition, and
    after all the headers (None when the name no longer has this definition
    there). A program that includes the headers sees the second, which may
    use macros defined further down; the first serves when a macro it used
    was removed again."""
    final = {}
    for d in directives:
        final[d.name] = d.text if d.kind == "define" else None
    replay = []
    wanted = {id(r) for r in rows}
    for d in directives:
        replay.append(d.text)
        if id(d) in wanted:
            replay.append("@@ROW@@ " + d.name)
    at_end = sorted({r.name for r in rows if final[r.name] == r.text})
    replay += ["@@END@@ " + name for name in at_end]
    res = run(["g++", "-E", "-P", "-w", "-undef"] + flags + ["-"],
              input="\n".join(replay) + "\n")
    if res.returncode != 0:
        sys.exit("replay failed:\n" + res.stderr[:3000])

    def collect(marker):
        return [line[len(marker):].strip() for line in res.stdout.split("\n")
                if line.startswith(marker)]
    found = collect("@@ROW@@")
    ends = collect("@@END@@")
    if len(found) != len(rows) or len(ends) != len(at_end):
        sys.exit("the replay lost expansions")
    end_of = dict(zip(at_end, ends))
    return [(e, end_of[r.name] if final[r.name] == r.text else None)
            for r, e in zip(rows, found)]


def plausible(expr):
    """Filters expansions that cannot be an expression and would upset the
    parse of the lines after them."""
    if not expr or re.search(r"[{};#\"]", expr):
        return False
    depth = 0
    for ch in expr:
        depth += {"(": 1, ")": -1}.get(ch, 0)
        if depth < 0:
            return False
    return depth == 0 and expr.count("[") == expr.count("]")


def evaluate(exprs, macro_names, flags, workdir):
    """Compiles the expressions; returns (class, negative, value) or None for
    each: None when the expression is no integer constant."""
    alive = [i for i, e in enumerate(exprs) if plausible(e)]
    src_path = os.path.join(workdir, "evaluate.c")
    asm_path = os.path.join(workdir, "evaluate.s")
    while True:
        lines = list(TYPES_DRIVER)
        lines += [f"#undef {n}" for n in sorted(macro_names)]
        body = []
        for i in alive:
            e = exprs[i]
            body.append(f"{{__builtin_classify_type({e}), ({e}) < 0, "
                        f"(unsigned long long)({e})}},")
        lines.append("struct ZvRow { int kind; int negative; "
                     "unsigned long long value; };")
        lines.append("const struct ZvRow zvRows[] = {")
        first = len(lines) + 1
        lines += body
        lines.append("};")
        with open(src_path, "w") as f:
            f.write("\n".join(lines) + "\n")
        res = run(["g++", "-S", "-w", "-O0", "-fmax-errors=0"] + flags +
                  [src_path, "-o", asm_path])
        if res.returncode == 0:
            break
        bad = set()
        for m in re.finditer(r"evaluate\.c:(\d+):\d+: error", res.stderr):
            n = int(m.group(1)) - first
            if 0 <= n < len(alive):
                bad.add(n)
        if not bad:
            sys.exit("evaluation failed:\n" + res.stderr[:3000])
        alive = [i for n, i in enumerate(alive) if n not in bad]
    words = read_array(asm_path, "zvRows")
    if len(words) != 4 * len(alive):
        sys.exit("unexpected layout of the evaluated rows")
    out = [None] * len(exprs)
    for n, i in enumerate(alive):
        kind, neg, lo, hi = words[4 * n:4 * n + 4]
        out[i] = (kind, neg, lo | hi << 32)
    return out


def read_array(asm_path, label):
    """The 32-bit words of a data object in GNU assembler output."""
    data = bytearray()
    inside = False
    sizes = {".long": 4, ".quad": 8, ".value": 2, ".byte": 1}
    with open(asm_path) as f:
        for line in f:
            line = line.strip()
            if line == label + ":":
                inside = True
                continue
            if not inside:
                continue
            parts = line.split(None, 1)
            if not parts:
                continue
            if parts[0] in sizes:
                n = sizes[parts[0]]
                data += (int(parts[1], 0) % (1 << 8 * n)).to_bytes(n, "little")
            elif parts[0] == ".zero":
                data += bytes(int(parts[1], 0))
            elif line.endswith(":") or parts[0] in (".size", ".text",
                                                     ".section", ".ident"):
                break
    return [int.from_bytes(data[i:i + 4], "little")
            for i in range(0, len(data), 4)]


def to_uint32(kind, negative, value):
    """The 32-bit form of an evaluated expression, or None when it is not an
    integer or does not fit in 32 bits."""
    # integer, char, enumeral and boolean type classes of GCC
    if kind not in (1, 2, 3, 4):
        return None
    if negative:
        signed = value - (1 << 64)
        if signed < -(1 << 31):
            return None
        return signed & 0xFFFFFFFF
    if value >= 1 << 32:
        return None
    return value


def generate(headers):
    with tempfile.TemporaryDirectory() as work:
        shadow = os.path.join(work, "shadow")
        os.mkdir(shadow)
        make_shadow(headers, shadow)
        with open(os.path.join(work, DRIVER_NAME), "w") as f:
            f.write(DRIVER)
        flags = CXX + TARGET_FLAGS + include_flags(shadow, headers)
        res = run(["g++", "-E", "-dD", "-w"] + flags +
                  [os.path.join(work, DRIVER_NAME)])
        if res.returncode != 0:
            sys.exit("preprocessing failed:\n" + res.stderr[:3000])
        directives = read_directives(res.stdout, [shadow, headers, work])
        # Only what the headers define is replayed: the replaying
        # preprocessor has its own built-in and command-line macros.
        start = next(i for i, d in enumerate(directives)
                     if d.stack and d.stack[0] == DRIVER_NAME)
        directives = directives[start:]
        rows = [d for d in directives
                if d.kind == "define" and not d.function_like
                and NAME_FORM.match(d.name) and in_family(d.stack)]
        expansions = expand_rows(directives, rows, flags)
        exprs = sorted({e for pair in expansions for e in pair if e})
        names = {d.name for d in directives}
        values = evaluate(exprs, names,
                          C + TARGET_FLAGS + include_flags(headers), work)
        value_of = {e: to_uint32(*v) if v else None
                    for e, v in zip(exprs, values)}
        table = []
        for d, (here, end) in zip(rows, expansions):
            u = value_of[end] if end else None
            if u is None:
                u = value_of[here] if here else None
            if u is not None:
                # The driver's row stands for the era's windows.h itself.
                source = d.stack[-1]
                table.append((d.name, u,
                              "windows.h" if source == DRIVER_NAME else source))
        version = ".".join(
            next((d.text.split()[2] for d in directives
                  if d.kind == "define" and d.name == f"__MINGW64_VERSION_{p}"),
                 "?") for p in ("MAJOR", "MINOR", "BUGFIX"))
        return table, version


def write_table(table, version, out):
    lines = [
        "// Generated by tools/gen_constant_table.py from the Windows SDK",
        f"// headers of MinGW-w64 {version}; do not edit. Rows are in header",
        "// order; a comment names the header of the rows below it.",
        '#include "constant_table/constant_record.h"',
        "",
        "#include <iterator>",
        "",
        "namespace cc {",
        "",
        f"const int constantRowCount = {len(table)};",
        "",
        "ConstantRecord constantTable[] = {",
    ]
    header = None
    for name, value, source in table:
        if source != header:
            lines.append(f"    // {source}")
            header = source
        lines.append(f'    constantRow("{name}", 0x{value:X}),')
    lines += [
        "    {},",
        "};",
        "",
        "static_assert(std::size(constantTable) == "
        f"{len(table)} + 1);",
        "",
        "}  // namespace cc",
    ]
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--headers", default=DEFAULT_HEADERS)
    ap.add_argument("--out", default=DEFAULT_OUT)
    ap.add_argument("--list", action="store_true",
                    help="print the rows instead of writing the table")
    args = ap.parse_args()
    if not os.path.isfile(os.path.join(args.headers, "windows.h")):
        sys.exit(f"no windows.h in {args.headers}: install "
                 "mingw-w64-x86-64-dev or pass --headers")
    table, version = generate(args.headers)
    if args.list:
        for name, value, source in table:
            print(f"{name} 0x{value:X} {source}")
        return
    write_table(table, version, args.out)
    print(f"{len(table)} rows written to {args.out}")


if __name__ == "__main__":
    main()
