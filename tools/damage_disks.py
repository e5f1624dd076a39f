#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Runs korvplay, quizmake and korvset headless over damaged copies of the
bundled disks: every file the programs read, damaged in each of the ways a
disk can be damaged (empty, truncated, oversized, random bytes, a header
that claims a huge size, a directory, a FIFO, links dangling or looping,
unreadable, a few bytes flipped). Each run must end the normal way, with no
sanitizer report, no crash and no hang. A link out of the disk to the right
bytes is no damage: the run must show exactly what the pristine run shows.

    tools/damage_disks.py BUILD_DIR [--file NAME]... [--damage KIND]... [--jobs N] [--part K/N] [--keep DIR]

BUILD_DIR holds the programs (build the sanitizer build for the full check:
tools/test.sh build-asan -DKORV_SANITIZE=ON). Without --file every file the
programs read is damaged in turn; the exit code is 1 when any run failed.
"""
import argparse
import concurrent.futures
import os
import random
import re
import shutil
import stat
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ROOT, "data")

# A journey from Missouri to Illinois (Springfield in capital mode) starts at
# this time of day: one answer arrives and shows the picture of the
# destination. The check below makes sure the pristine disks still do that.
JOURNEY_TIME = "12:00:00.13"
STATE_PICTURE, CAPITAL_PICTURE = "S11.pac", "C11.pac"

AT_MENU = "{wait 2500}"
# The main menu's items from the arrow's first place, which it keeps.
GAME_KEYS = (AT_MENU
             + "{Space}{Enter}Illinois{Enter}{Esc}"      # a journey that arrives
             + "{Space}{Space}{Space}{Enter}{Enter}"                # the question game, the first set
             + "N{Enter}E{Enter}S{Enter}W{Enter}N{Enter}E{Enter}{Esc}"
             + "{Space}{Enter}{Space}{Enter}{Space}{Space}{Space}{Enter}"  # options
             + "{Space}{Enter}x")                                    # exit
WALK_KEYS = AT_MENU + "{Enter}" + "W" * 12 + "NNSSEE{Esc}"            # the map walk, onto the west map
CAPITAL_KEYS = AT_MENU + "{Space}{Space}{Space}{Enter}Springfield{Enter}{Esc}"
EDITOR_KEYS = ("{Space}{Enter}{Enter}{Enter}{Right}{Enter}{Esc}N{Enter}"   # edit the first set, leave it
               + "{Enter}Which state is this?{Down}{Down}Ohio{Down}{Down}{Down}{Down}{Down}{Enter}Y{Enter}"
               + "Y{Enter}{Esc}{Enter}DAMAGE{Enter}{Enter}{Enter}")        # a new set, saved
SETUP_KEYS = "{Right}{Esc}"

# The files the programs read, the disk they are on, and the runs that read them.
GAME, WALK, CAPITALS, EDITOR, SETUP = "korvplay", "korvplay-walk", "korvplay-capitals", "quizmake", "korvset"
FILES = {
    "master/logo.dat": [GAME], "master/car.pic": [GAME], "master/auto": [GAME],
    "master/menu1": [GAME], "master/menu2": [GAME], "master/exit.pic": [GAME],
    "master/krv48": [GAME, WALK], "master/west.map": [WALK], "master/nsew.pic": [GAME, WALK],
    "master/arrow": [GAME, EDITOR], "master/qmenu": [EDITOR],
    "master/define.kvd": [GAME, EDITOR, SETUP],
    "pictures/region.byt": [GAME], "pictures/" + STATE_PICTURE: [GAME], "pictures/" + CAPITAL_PICTURE: [CAPITALS],
    "questions/QUESTION.KRV": [GAME, EDITOR], "questions/CAPCITY.QST": [GAME, EDITOR],
}


def damaged_bytes(kind, original, rng):
    n = len(original)
    if kind == "empty":
        return b""
    if kind == "one_byte":
        return original[:1] or b"\x00"
    if kind == "truncated":
        return original[: n // 2]
    if kind == "one_short":
        return original[:-1]
    if kind == "oversized":
        return original + bytes(rng.randrange(256) for _ in range(1000))
    if kind == "two_mb":
        return bytes(rng.randrange(256) for _ in range(4096)) * 512
    if kind == "random":
        return bytes(rng.randrange(256) for _ in range(n))
    if kind == "all_ff":
        return b"\xff" * n
    if kind == "all_00":
        return b"\x00" * n
    if kind == "huge_header":
        # Width, height or unpacked length, whichever the format has first.
        return b"\xff\xff\xff\xff\xff\xff" + original[6:]
    if kind == "flipped":
        data = bytearray(original)
        for _ in range(min(8, n)):
            data[rng.randrange(n)] ^= 1 << rng.randrange(8)
        return bytes(data)
    raise ValueError(kind)


BYTE_DAMAGES = ["empty", "one_byte", "truncated", "one_short", "oversized", "two_mb", "random", "all_ff",
                "all_00", "huge_header", "flipped"]
OTHER_DAMAGES = ["directory", "symlink_out", "dangling", "looping", "fifo", "unreadable"]
DAMAGES = BYTE_DAMAGES + OTHER_DAMAGES


def damage(path, kind, case_dir, rng):
    with open(path, "rb") as f:
        original = f.read()
    os.remove(path)
    if kind in BYTE_DAMAGES:
        with open(path, "wb") as f:
            f.write(damaged_bytes(kind, original, rng))
    elif kind == "directory":
        os.mkdir(path)
    elif kind == "symlink_out":
        outside = os.path.join(case_dir, "outside-the-disks")
        with open(outside, "wb") as f:
            f.write(original)   # the right bytes, elsewhere: a disk made of links
        os.symlink(outside, path)
    elif kind == "dangling":
        os.symlink(os.path.join(case_dir, "nothing-here"), path)
    elif kind == "looping":
        os.symlink(os.path.basename(path), path)
    elif kind == "fifo":
        os.mkfifo(path)
    elif kind == "unreadable":
        with open(path, "wb") as f:
            f.write(original)
        os.chmod(path, 0)


def run(build, program, keys, cwd, time_text=None, timeout=120, may_refuse=False):
    """One headless run; returns a failure message or None. may_refuse: the
    damage leaves the program a file it cannot write, so exit code 1 is its
    right answer too."""
    binary = "korvplay" if program in (WALK, CAPITALS) else program
    transcript = os.path.join(os.path.dirname(cwd), program + ".transcript")
    args = [os.path.join(build, binary), "--headless", "--type", keys, "--transcript", transcript]
    if time_text:
        args += ["--time", time_text]
    env = dict(os.environ)
    # A sanitizer report must be told from the programs' own exit codes.
    env["ASAN_OPTIONS"] = "exitcode=86:" + env.get("ASAN_OPTIONS", "")
    env["UBSAN_OPTIONS"] = "halt_on_error=1:exitcode=87:print_stacktrace=1:" + env.get("UBSAN_OPTIONS", "")
    try:
        p = subprocess.run(args, cwd=cwd, env=env, stdin=subprocess.DEVNULL, capture_output=True, timeout=timeout)
    except subprocess.TimeoutExpired:
        return "%s: no end after %d s (hang)" % (program, timeout)
    err = p.stderr.decode("utf-8", "replace")
    if "Sanitizer" in err or "runtime error:" in err:
        lines = [l for l in err.splitlines() if "ERROR" in l or "runtime error" in l or "SUMMARY" in l]
        return "%s: sanitizer report: %s" % (program, " | ".join(lines[:3]))
    # korvset ends with 1 when it cannot write its files.
    normal = (0, 1) if may_refuse else (0,)
    if p.returncode not in normal:
        return "%s: exit code %d: %s" % (program, p.returncode, err.strip()[:200])
    with open(transcript, errors="replace") as f:
        last = f.read().splitlines()[-1:] or [""]
    if not last[0].split(" ", 1)[-1].startswith("exit "):
        return "%s: the transcript does not end with the exit: %r" % (program, last[0])
    return None


def fresh_disks(case_dir):
    for disk in ("master", "pictures", "questions"):
        shutil.copytree(os.path.join(DATA, disk), os.path.join(case_dir, disk))
    # The game program beside the set-up, which would stop at once without it.
    with open(os.path.join(case_dir, "master", "korvplay"), "wb") as f:
        f.write(b"the game program\n")


def programs_run(build, case_dir, programs, may_refuse=()):
    master = os.path.join(case_dir, "master")
    failures = []
    for program in programs:
        keys = {GAME: GAME_KEYS, WALK: WALK_KEYS, CAPITALS: CAPITAL_KEYS, EDITOR: EDITOR_KEYS,
                SETUP: SETUP_KEYS}[program]
        time_text = JOURNEY_TIME if program in (GAME, WALK, CAPITALS) else None
        failure = run(build, program, keys, master, time_text, may_refuse=program in may_refuse)
        if failure:
            failures.append(failure)
    return failures


def events_of(case_dir, program):
    """A run's transcript without its stamps. The set-up's launchers hold the
    case's own directory, so their sizes differ from case to case."""
    with open(os.path.join(case_dir, program + ".transcript"), errors="replace") as f:
        events = [line.split(" ", 1)[-1] for line in f.read().splitlines()]
    return [e for e in events if not re.match(r'write "(korvrun|quizrun)(\.bat)?" ', e)]


def one_case(build, work, pristine_dir, name, kind, seed):
    case_dir = tempfile.mkdtemp(prefix=name.replace("/", "-") + "-" + kind + "-", dir=work)
    fresh_disks(case_dir)
    path = os.path.join(case_dir, name)
    damage(path, kind, case_dir, random.Random(seed))
    # A folder where define.kvd goes cannot be written over: the set-up says so and ends with 1.
    unwritable = (SETUP,) if (name, kind) == ("master/define.kvd", "directory") else ()
    failures = programs_run(build, case_dir, FILES[name], unwritable)
    if kind == "symlink_out" and not failures:
        for program in FILES[name]:
            if events_of(case_dir, program) != events_of(pristine_dir, program):
                failures.append("%s: the link is not read as the file it leads to" % program)
    # Make the case removable again.
    if kind == "unreadable":
        os.chmod(path, stat.S_IRUSR | stat.S_IWUSR)
    return name, kind, failures


def check_pristine(build, work):
    """The key scripts must reach the readers on the undamaged disks; returns
    the failures and the directory of the pristine runs."""
    case_dir = tempfile.mkdtemp(prefix="pristine-", dir=work)
    fresh_disks(case_dir)
    runs = [GAME, WALK, CAPITALS, EDITOR, SETUP]
    failures = programs_run(build, case_dir, runs)
    if failures:
        return failures, case_dir
    loads, texts = {}, {}
    for program in runs:
        with open(os.path.join(case_dir, program + ".transcript"), errors="replace") as f:
            texts[program] = f.read()
        loads[program] = "\n".join(l for l in texts[program].splitlines() if " load " in l)
    missing = []
    for name, programs in FILES.items():
        base = name.split("/")[1].split(".")[0]
        for program in programs:
            # define.kvd is read as text and a question file stays open while
            # it plays: neither shows as a load; a set shows by its name.
            if program == SETUP or base == "define":
                continue
            seen = texts[program] if name.endswith(".QST") else loads[program]
            if base not in seen:
                missing.append("%s never reads %s" % (program, name))
    return ["the pristine run: %s: the key scripts need updating" % m for m in missing], case_dir


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("build")
    parser.add_argument("--file", action="append", choices=sorted(FILES), help="damage only these files")
    parser.add_argument("--damage", action="append", choices=DAMAGES, help="only these kinds of damage")
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--part", help="K/N: only the K-th of N equal shares of the cases (for tests run side by side)")
    parser.add_argument("--keep", help="keep the damaged disks in this directory")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    files = args.file or sorted(FILES)
    kinds = args.damage or DAMAGES

    work = args.keep or tempfile.mkdtemp(prefix="korv-damage-")
    os.makedirs(work, exist_ok=True)
    try:
        failures, pristine_dir = check_pristine(build, work)
        for f in failures:
            print("damage_disks: pristine disks: " + f)
        if failures:
            return 1
        cases = [(name, kind, zlib.crc32((name + kind).encode())) for name in files for kind in kinds]
        if args.part:
            k, n = (int(v) for v in args.part.split("/"))
            cases = cases[k - 1::n]
        failed = 0
        with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
            for name, kind, problems in pool.map(lambda c: one_case(build, work, pristine_dir, *c), cases):
                for p in problems:
                    print("damage_disks: %s %s: %s" % (name, kind, p))
                failed += bool(problems)
        print("damage_disks: %d cases (of %d files x %d kinds of damage), %d failed" %
              (len(cases), len(files), len(kinds), failed))
        return 1 if failed else 0
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
