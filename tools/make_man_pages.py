#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""The programs' man pages, made from their --help text so that the two say
the same thing.

The pages are committed under desktop/man/ as templates (NAME.SECTION.in):
the build installs them with the real data directory in place of
@KORV_DATADIR@, so neither the build nor a cross-build runs the programs.
After a --help text changes:

    tools/make_man_pages.py --build BUILD_DIR --update   # writes desktop/man/*.in
    tools/make_man_pages.py --build BUILD_DIR --check    # fails when a page is out of date

How a --help text reads: the usage line, then the one-line description; a
line in capitals (or ending in ":") starts a section; in a section, a line
indented by two spaces is an item when its text follows after three or more
spaces, or when the next line is indented further (that text is the
item's); any other line indented by two spaces is a paragraph of prose.
"""
import argparse
import re
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
MAN_DIR = ROOT / "desktop" / "man"
PAGES = [("korvplay", 6), ("korvplay-free", 6), ("quizmake", 6), ("korvset", 6), ("korvtool", 1)]
DESCRIPTIONS = {"korvtool": "the authoring tool that makes Korvanto's disks from their sources"}
# The help text names the installed disks from the install prefix; the page
# names the real directory.
PREFIX_WORDS = "PREFIX/share/korvanto"
DATADIR_MARK = "@KORV_DATADIR@"


def roff(text):
    text = text.replace("\\", "\\e").replace("-", "\\-")
    if text[:1] in (".", "'"):
        text = "\\&" + text
    return text


def is_heading(line):
    return bool(re.fullmatch(r"[A-Z][A-Z ]+", line) or re.fullmatch(r"[a-z][a-z ]*:", line))


def indent(line):
    return len(line) - len(line.lstrip(" "))


def page(name, section, version, help_text):
    lines = help_text.replace(PREFIX_WORDS, DATADIR_MARK + "/korvanto").splitlines()
    usage = re.sub(r"^usage: \S+ *", "", lines[0])
    description = DESCRIPTIONS.get(name, lines[1] if len(lines) > 1 else name)
    out = [
        '.\\" SPDX-License-Identifier: GPL-2.0-or-later',
        f'.\\" Made from "{name} --help" by tools/make_man_pages.py; change the help text, not this page.',
        f'.TH {name.upper()} {section} "" "Korvanto {version}" "Korvanto"',
        ".SH NAME",
        f"{name} \\- {roff(description)}",
        ".SH SYNOPSIS",
        f".B {name}" + (f" {roff(usage)}" if usage else ""),
    ]
    body = lines[1:]
    if body and body[0] == description:
        body = body[1:]
    # What the last line opened: nothing, a paragraph, or an item's text.
    state = "none"
    for i, line in enumerate(body):
        if not line.strip():
            state = "none"
            continue
        if indent(line) == 0 and is_heading(line):
            out.append(".SH " + line.rstrip(":").upper())
            state = "none"
            continue
        nxt = body[i + 1] if i + 1 < len(body) else ""
        if indent(line) == 2:
            item = re.match(r"  (\S.*?\S|\S)   +(\S.*)$", line)
            if item:
                out += [".TP", ".B " + roff(item.group(1)), roff(item.group(2).rstrip())]
                state = "item"
                continue
            if nxt.strip() and indent(nxt) > 2:
                out += [".TP", ".B " + roff(line.strip())]
                state = "item"
                continue
            if state != "para":
                out.append(".PP")
            out.append(roff(line.strip()))
            state = "para"
            continue
        if indent(line) > 2 and state == "item":
            out.append(roff(line.strip()))
            continue
        if state != "para":
            out.append(".PP")
        out.append(roff(line.strip()))
        state = "para"
    out += [
        ".SH LICENCE",
        f"GPL\\-2.0\\-or\\-later; see {name} \\-\\-version.",
        ".SH SEE ALSO",
        ".BR korvplay (6),",
        ".BR quizmake (6),",
        ".BR korvset (6),",
        ".BR korvtool (1)",
    ]
    return "\n".join(out) + "\n"


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(korvanto VERSION (\S+)", text).group(1)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="the build directory that holds the programs")
    what = parser.add_mutually_exclusive_group(required=True)
    what.add_argument("--update", action="store_true", help="write the pages under desktop/man/")
    what.add_argument("--check", action="store_true", help="fail when a committed page differs")
    args = parser.parse_args()
    version = project_version()
    stale = []
    for name, section in PAGES:
        program = Path(args.build) / name
        help_text = subprocess.run([str(program), "--help"], check=True, capture_output=True, text=True).stdout
        text = page(name, section, version, help_text)
        target = MAN_DIR / f"{name}.{section}.in"
        if args.update:
            MAN_DIR.mkdir(parents=True, exist_ok=True)
            target.write_text(text)
        elif not target.exists() or target.read_text() != text:
            stale.append(target.relative_to(ROOT))
    if stale:
        print("man pages out of date with --help: " + ", ".join(map(str, stale)), file=sys.stderr)
        print(f"run: tools/make_man_pages.py --build {args.build} --update", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
