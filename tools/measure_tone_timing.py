#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Measures the logo's synchronous notes as the SDL host sounds them.

Runs korvplay in its window (under xvfb-run when there is no display) with
SDL's disk audio driver, so that the host's own synthesizer writes the sound
it would play into a file, and measures that file against the logo's notes
(screen/pictures.cpp: 38 notes of 10 units, 4 of 15, then 480 Hz for 75; a
unit is 10 ms):

  - every run of notes between two rests (the "rests" are tones above
    hearing, so the sound stops and starts at the exact sample of the
    speaker change): its length against the sum of its notes;
  - every rest: the silence between two runs against its length;
  - every change from one note to the next inside a run: the timer takes a
    new divisor at the end of the half period under way, so the change is
    heard at the first edge of the new note's period; the note's exact start
    must lie within the half period before that edge.

Then, in a second run, the journey's start tune begun after the window has
paused its audio device for silence (six silent seconds at the menu): every
note must start where the tune's clock puts it, counted from the first, so
that a first note heard late or cut after the pause shows.

Prints one line per run and a summary; exits 1 when anything is off by more
than the tolerance (1 ms), with --wav also writes the sound as a WAV file.

    tools/measure_tone_timing.py [--build DIR] [--tolerance MS] [--wav PATH]
"""
import argparse
import array
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 48000   # the SDL host's sample rate
UNIT_MS = 10
# The synthesizer ramps the amplitude over this long when the gate opens and
# closes (not between two tones: the gate closes and opens at one clock
# there); the gate's change is heard where the ramp is half way.
RAMP_MS = 1.5


def logo_notes():
    source = open(os.path.join(ROOT, "screen", "pictures.cpp")).read()
    rest = int(re.search(r"constexpr uint16_t rest\s*=\s*(\d+)", source).group(1))
    body = re.search(r"logo_notes\[\d+\]\s*=\s*\{([^}]*)\}", source).group(1)
    notes = [rest if w.strip() == "rest" else int(w) for w in body.split(",") if w.strip()]
    short = int(re.search(r"short_logo_notes\s*=\s*(\d+)", source).group(1))
    lengths = [10 if i < short else 15 for i in range(len(notes))]
    return rest, notes + [480], lengths + [75]


def record(build, seconds, keys=None):
    """The sound of korvplay's first seconds; with keys, typed on the bundled disks."""
    program = os.path.join(build, "korvplay")
    if not os.access(program, os.X_OK):
        sys.exit("measure_tone_timing: no %s (build the korvplay target)" % program)
    work = tempfile.mkdtemp(prefix="korv-tones-")
    try:
        for name in ("master", "pictures", "questions"):
            shutil.copytree(os.path.join(ROOT, "data", name), os.path.join(work, name))
        disk = os.path.join(work, "master")
        if keys is None and os.path.exists(os.path.join(disk, "define.kvd")):
            os.remove(os.path.join(disk, "define.kvd"))
        raw = os.path.join(work, "sound.raw")
        env = dict(os.environ, SDL_AUDIODRIVER="disk", SDL_DISKAUDIOFILE=raw)
        command = [program, "--type", keys or "{wait %d}x" % (seconds * 100 + 500)]
        if not os.environ.get("DISPLAY") and not os.environ.get("WAYLAND_DISPLAY"):
            command = ["xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"] + command
        process = subprocess.Popen(command, cwd=disk, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        try:
            process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, 15)
            process.wait()
        samples = array.array("f")
        with open(raw, "rb") as f:
            samples.frombytes(f.read())
        return samples
    finally:
        shutil.rmtree(work, ignore_errors=True)


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(array.array("h", (int(max(-1.0, min(1.0, s)) * 32767) for s in samples)).tobytes())


def sound_runs(samples, threshold, gap):
    """(first, last) sample of every stretch of sound; silences of gap samples or more part them."""
    runs, start, last = [], None, None
    for i, s in enumerate(samples):
        if abs(s) > threshold:
            if start is None:
                start = i
            elif i - last > gap:
                runs.append((start, last))
                start = i
            last = i
    if start is not None:
        runs.append((start, last))
    return runs


def crossings(samples, first, last):
    """Times (in samples, interpolated) where the wave crosses zero."""
    times = []
    for i in range(first + 1, last + 1):
        a, b = samples[i - 1], samples[i]
        if (a < 0) != (b < 0) and a != b:
            times.append(i - 1 + a / (a - b))
    return times


def tone_list(build, text):
    """(divisor, ticks) of every entry of a tune's tone list, as korvtool gives it."""
    out = subprocess.run([os.path.join(build, "korvtool"), "tune", text], check=True, capture_output=True,
                         text=True).stdout.splitlines()
    entries = []
    for line in out[1:]:
        words = line.split()
        if len(words) >= 2 and words[0].isdigit():
            entries.append((int(words[0]), int(words[1])))
    return entries


TICK_SECONDS = 16384 / 1193182   # the tune player's tick


def after_pause(build, tolerance_ms):
    """The journey's start tune, begun after the audio device was paused for silence.

    A key during the logo goes to the menu, which stays silent for six seconds
    (the window pauses its audio after three); then a journey starts and with it
    its tune. Its notes (staccato, each a run of sound of its own) must start
    where the tune's clock puts them, from the first on: a device resumed late
    or a stream begun in the wrong place would cut or shift the first note.
    Returns the failures."""
    source = open(os.path.join(ROOT, "sound", "tunes.cpp")).read()
    text = re.search(r'start_tune\[\]\s*=\s*"([^"]*)"', source).group(1)
    entries = tone_list(build, text)
    # The runs of sound the list makes (notes between silences): the tick
    # each starts at, counted from the first.
    expected, at, sounding = [], 0, False
    for divisor, ticks in entries[1:]:
        if divisor == 0:
            break
        if divisor != 1 and not sounding:
            expected.append(at)
        sounding = divisor != 1
        at += ticks
    expected = [t - expected[0] for t in expected]
    samples = record(build, 11, "{wait 10}x{wait 600}{Space}{Enter}")
    if not samples:
        print("after a pause: no sound recorded")
        return 1
    peak = max(abs(x) for x in samples)
    runs = sound_runs(samples, 0.5 * peak, RATE // 500)
    # The tune's runs: those after the last silence of two seconds or more.
    start = 0
    for i in range(1, len(runs)):
        if runs[i][0] - runs[i - 1][1] >= 2 * RATE:
            start = i
    runs = runs[start:]
    if start == 0 or len(runs) < len(expected):
        print("after a pause: %d runs after the silence, the start tune has %d" % (len(runs), len(expected)))
        return 1
    # Every note starts where the tune's clock puts it, counted from the
    # first note's start: a first note heard late (or cut at its start) makes
    # every later one seem early by as much.
    failures, worst = 0, 0.0
    for k, ticks in enumerate(expected):
        measured = (runs[k][0] - runs[0][0]) / RATE * 1000
        error = measured - ticks * TICK_SECONDS * 1000
        worst = max(worst, abs(error))
        if abs(error) > tolerance_ms:
            failures += 1
            print("after a pause: note %d starts %.2f ms off" % (k + 1, error))
    late = ((runs[1][0] - runs[0][0]) / RATE - expected[1] * TICK_SECONDS) * -1000
    print("after a pause: the first note's delay against the tune's clock %.3f ms; worst start of %d notes %.3f ms"
          % (late, len(expected), worst))
    return failures


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--tolerance", type=float, default=1.0, help="milliseconds")
    parser.add_argument("--wav")
    args = parser.parse_args()

    rest, notes, lengths = logo_notes()
    samples = record(os.path.abspath(args.build), 8)
    if args.wav:
        write_wav(args.wav, samples)
    if not samples:
        sys.exit("measure_tone_timing: no sound recorded")

    # The runs of notes between rests, as the logo plays them.
    groups, current = [], []
    for note, length in zip(notes, lengths):
        if note == rest:
            if current:
                groups.append(current)
            groups.append(("rest", length))
            current = []
        else:
            current.append((note, length))
    if current:
        groups.append(current)

    peak = max(abs(s) for s in samples[: RATE * 7])
    runs = sound_runs(samples, 0.5 * peak, RATE // 500)   # silences of 2 ms or more
    # The first note starts and the last one ends with the gate's ramp.
    half_ramp = RAMP_MS / 2 * RATE / 1000
    if runs:
        runs[0] = (runs[0][0] - half_ramp, runs[0][1])
        runs[-1] = (runs[-1][0], runs[-1][1] - half_ramp)
    expected_runs = [g for g in groups if g[0] != "rest"]
    if len(runs) < len(expected_runs):
        sys.exit("measure_tone_timing: %d runs of sound, the logo has %d" % (len(runs), len(expected_runs)))

    tolerance = args.tolerance * RATE / 1000
    worst_run = worst_rest = worst_change = 0.0
    failures = 0
    run_index = 0
    previous_end = None
    for group in groups:
        if group[0] == "rest":
            if previous_end is not None and run_index < len(runs):
                silence = runs[run_index][0] - previous_end
                error = silence - group[1] * UNIT_MS * RATE / 1000
                worst_rest = max(worst_rest, abs(error))
                if abs(error) > tolerance:
                    failures += 1
                    print("rest of %d ms: %.2f ms" % (group[1] * UNIT_MS, silence * 1000 / RATE))
            continue
        first, last = runs[run_index]
        run_index += 1
        expected = sum(length for _, length in group) * UNIT_MS * RATE / 1000
        measured = last - first
        error = measured - expected
        worst_run = max(worst_run, abs(error))
        line = "notes %-24s %7.2f ms, expected %4d ms" % (
            " ".join(str(n) for n, _ in group), measured * 1000 / RATE, expected * 1000 / RATE)
        if abs(error) > tolerance:
            failures += 1
            line += "  OFF BY %.2f ms" % (error * 1000 / RATE)

        # Changes inside the run: the first edge with the new half period.
        times = crossings(samples, int(first), int(last))
        start = first
        for k in range(1, len(group)):
            start += group[k - 1][1] * UNIT_MS * RATE / 1000
            old_half = RATE / (2.0 * group[k - 1][0])
            new_half = RATE / (2.0 * group[k][0])
            edge = None
            for a, b in zip(times, times[1:]):
                if a > start - 2 * old_half - tolerance and abs((b - a) - new_half) < abs((b - a) - old_half):
                    edge = a
                    break
            if edge is None:
                failures += 1
                line += "  no change to %d Hz" % group[k][0]
                continue
            # The exact start lies in (edge - old half period, edge].
            off = max(0.0, start - edge, edge - old_half - start)
            worst_change = max(worst_change, off)
            if off > tolerance:
                failures += 1
                line += "  change to %d Hz off by %.2f ms" % (group[k][0], off * 1000 / RATE)
        print(line)
        previous_end = last

    print("worst: run %.3f ms, rest %.3f ms, change within a run %.3f ms (tolerance %.1f ms)" % (
        worst_run * 1000 / RATE, worst_rest * 1000 / RATE, worst_change * 1000 / RATE, args.tolerance))
    failures += after_pause(os.path.abspath(args.build), args.tolerance)
    print("tone timing: %s" % ("ok" if failures == 0 else "%d off" % failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
