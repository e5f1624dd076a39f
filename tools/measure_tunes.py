#!/usr/bin/python3
# SPDX-License-Identifier: GPL-2.0-or-later
"""Measures a tune as the speaker synthesizer renders it against its tone list.

Renders the tune with `korvtool tune --wav`, reads the list from `korvtool tune`,
and checks every note of the WAV:
  - frequency, from the zero crossings of the note's steady part, within 0.5 %
    of 1193182 / divisor;
  - onset (after a silence) and end, by the envelope crossing 10 % of the
    note's peak, within one player tick (1/72.83 s) of the list's time;
  - clicks: the largest sample-to-sample jump in the half millisecond around a
    note's start, and the largest jump around its end that is not one of the
    square wave's own edges, against the jumps of the steady note.
Prints one line a note and a summary; exits 1 when a check fails.

    tools/measure_tunes.py [--korvtool PATH] [--tune NAME | --text TEXT] [--wav PATH]
"""
import argparse
import glob
import os
import re
import subprocess
import sys
import tempfile
import wave

import numpy as np

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PIT_HZ = 1193182
TICK_CLOCKS = 16384
TICK_S = TICK_CLOCKS / PIT_HZ

FREQUENCY_TOLERANCE = 0.005     # relative
ONSET_TOLERANCE_S = TICK_S
ONSET_CLICK_LIMIT = 0.2         # jump near a start / the steady note's largest jump
END_CLICK_LIMIT = 1.5           # non-edge jump near an end / the same in the steady note


def find_korvtool():
    for path in [os.path.join(ROOT, "build", "korvtool")] + sorted(glob.glob(os.path.join(ROOT, "build*", "korvtool"))):
        if os.access(path, os.X_OK):
            return path
    sys.exit("measure_tunes: no korvtool found; build it or pass --korvtool")


def tune_text(name):
    source = open(os.path.join(ROOT, "sound", "tunes.cpp")).read()
    m = re.search(r"const char %s_tune\[\]\s*=\s*((?:\s*\"[^\"]*\")+)\s*;" % re.escape(name), source)
    if not m:
        sys.exit("measure_tunes: no tune named %s in sound/tunes.cpp" % name)
    return "".join(re.findall(r"\"([^\"]*)\"", m.group(1)))


def tone_list(korvtool, text):
    out = subprocess.run([korvtool, "tune", text], check=True, capture_output=True, text=True).stdout.split("\n")
    result = int(out[0].split()[1])
    entries = []
    for line in out[1:]:
        if line.strip():
            divisor, ticks, _ = line.split()
            entries.append((int(divisor), int(ticks)))
    return result, entries


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getnchannels() == 1 and w.getsampwidth() == 2
        rate = w.getframerate()
        data = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.float64) / 32768.0
    return rate, data


def notes_of(entries):
    """Tone entries with their start and end in PIT clocks from playback start."""
    notes, clock, previous = [], 0, 1
    for divisor, ticks in entries:
        if divisor == 0:
            break
        if divisor > 1:
            notes.append(dict(divisor=divisor, start=clock, end=clock + ticks * TICK_CLOCKS,
                              gate_on=previous == 1, gate_off=False))
        elif notes and previous > 1:
            notes[-1]["gate_off"] = True
        previous = divisor
        clock += ticks * TICK_CLOCKS
    if notes and previous > 1:
        notes[-1]["gate_off"] = True
    return notes


def crossings(x, lo, hi):
    """Interpolated zero crossings (both directions) of x[lo:hi], in samples."""
    seg = x[lo:hi]
    idx = np.nonzero((seg[:-1] < 0) != (seg[1:] < 0))[0]
    frac = seg[idx] / (seg[idx] - seg[idx + 1])
    return lo + idx + frac


def frequency(x, rate, lo, hi):
    c = crossings(x, lo, hi)
    if len(c) < 4:
        return float("nan")
    half_period = np.polyfit(np.arange(len(c)), c, 1)[0]   # least squares over every half period
    return rate / (2 * half_period)


def wave_edges(note, rate):
    """Sample positions of the square wave's own edges (timer mode 3 halves)."""
    d = note["divisor"]
    edges, clock, high = [], note["start"], True
    while clock < note["end"] + PIT_HZ // 200:
        edges.append(clock * rate / PIT_HZ)
        clock += (d + 1) // 2 if high else d // 2
        high = not high
    return np.array(edges)


def jumps(x, lo, hi, skip=None, margin=6):
    """Largest |x[i] - x[i-1]| for i in lo..hi, leaving out samples near `skip` positions."""
    i = np.arange(max(lo, 1), hi)
    d = np.abs(x[i] - x[i - 1])
    if skip is not None and len(skip):
        near = np.min(np.abs(i[:, None] - skip[None, :]), axis=1) <= margin
        d = d[~near]
    return float(d.max()) if len(d) else 0.0


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--korvtool")
    ap.add_argument("--tune", default="exit", help="a tune of sound/tunes.cpp, without _tune (default exit)")
    ap.add_argument("--text", help="a tune text instead of a named tune")
    ap.add_argument("--wav", help="keep the rendered WAV here")
    args = ap.parse_args()

    korvtool = args.korvtool or find_korvtool()
    text = args.text if args.text is not None else tune_text(args.tune)
    result, entries = tone_list(korvtool, text)
    wav_path = args.wav or os.path.join(tempfile.mkdtemp(), "tune.wav")
    subprocess.run([korvtool, "tune", "--wav", wav_path, text], check=True, capture_output=True)
    rate, x = read_wav(wav_path)
    ms = rate / 1000.0

    print("tune %r: result %d, %d entries, %.3f s of sound at %d Hz" % (text, result, len(entries), len(x) / rate, rate))
    print("%3s %6s %9s %9s %7s %9s %9s %7s %7s" % ("#", "div", "want Hz", "got Hz", "err %", "onset ms", "end ms",
                                                   "start", "end"))
    failures, freq_err, onset_err, end_err, start_clicks, end_clicks = [], [], [], [], [], []
    notes = notes_of(entries)
    for n, note in enumerate(notes):
        s0, s1 = note["start"] * rate / PIT_HZ, note["end"] * rate / PIT_HZ
        want = PIT_HZ / note["divisor"]
        lead = 12 * ms if note["gate_on"] else 5 * ms   # past the ramp and the high-pass settling
        lo, hi = int(s0 + lead), int(s1 - 3 * ms)
        got = frequency(x, rate, lo, hi)
        err = (got - want) / want
        freq_err.append(abs(err))
        if not abs(err) <= FREQUENCY_TOLERANCE:
            failures.append("note %d frequency %.2f Hz, want %.2f" % (n, got, want))

        level = np.max(np.abs(x[lo:hi]))
        loud = np.abs(x) > 0.1 * level
        steady = jumps(x, lo, hi)
        edges = wave_edges(note, rate)
        steady_non_edge = jumps(x, lo, hi, edges)
        onset_ms = end_ms = float("nan")
        start_click = end_click = float("nan")
        if note["gate_on"]:
            # From a tick before, but not inside the tail of the note before.
            a = s0 - TICK_S * rate
            if n > 0:
                a = max(a, (notes[n - 1]["end"] * rate / PIT_HZ + s0) / 2)
            a = int(a)
            first = a + int(np.argmax(loud[a:int(s0 + TICK_S * rate)]))
            onset_ms = (first - s0) / ms
            onset_err.append(abs(onset_ms))
            if abs(onset_ms) / 1000 > ONSET_TOLERANCE_S:
                failures.append("note %d onset %.2f ms off" % (n, onset_ms))
            start_click = jumps(x, int(s0 - 0.25 * ms), int(s0 + 0.5 * ms)) / steady
            start_clicks.append(start_click)
            if start_click > ONSET_CLICK_LIMIT:
                failures.append("note %d click at its start (%.3f)" % (n, start_click))
        if note["gate_off"]:
            # To a tick after, but not into the next note.
            b = s1 + TICK_S * rate
            if n + 1 < len(notes):
                b = min(b, (notes[n + 1]["start"] * rate / PIT_HZ + s1) / 2)
            a = int(s1 - TICK_S * rate)
            window = loud[a:int(b)]
            last = a + len(window) - 1 - int(np.argmax(window[::-1]))
            end_ms = (last - s1) / ms
            end_err.append(abs(end_ms))
            if abs(end_ms) / 1000 > ONSET_TOLERANCE_S:
                failures.append("note %d end %.2f ms off" % (n, end_ms))
            end_click = jumps(x, int(s1 - 0.25 * ms), int(s1 + 3 * ms), edges) / steady_non_edge
            end_clicks.append(end_click)
            if end_click > END_CLICK_LIMIT:
                failures.append("note %d click at its end (%.3f)" % (n, end_click))
        print("%3d %6d %9.2f %9.2f %+7.3f %9.2f %9.2f %7.3f %7.3f" % (n, note["divisor"], want, got, 100 * err,
                                                                  onset_ms, end_ms, start_click, end_click))

    print()
    print("frequency error: max %.4f %% (limit %.1f %%)" % (100 * max(freq_err), 100 * FREQUENCY_TOLERANCE))
    if onset_err:
        print("onset error:     max %.2f ms (limit one tick, %.2f ms)" % (max(onset_err), 1000 * TICK_S))
    if end_err:
        print("end error:       max %.2f ms (limit one tick, %.2f ms)" % (max(end_err), 1000 * TICK_S))
    if start_clicks:
        print("start jumps:     max %.3f of the steady note's largest jump (limit %.2f)"
              % (max(start_clicks), ONSET_CLICK_LIMIT))
    if end_clicks:
        print("end jumps:       max %.3f of the steady note's largest non-edge jump (limit %.2f)"
              % (max(end_clicks), END_CLICK_LIMIT))
    for f in failures:
        print("FAIL: " + f)
    print("PASS" if not failures else "FAIL")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
