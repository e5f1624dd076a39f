# SPDX-License-Identifier: GPL-2.0-or-later
"""The map checks, run by the game's own "korvtool check-maps" on a map picture
the generator has drawn: what failed, which roads stray into a third state
(with their pixels) and how far each land border point lies from its states."""
import json
import os
import subprocess
import tempfile

FILE_NAMES = {0: "krv48", 1: "west.map"}


class MapReport:
    def __init__(self, korvtool, image_bytes, map_number, compass=None):
        with tempfile.TemporaryDirectory() as directory:
            path = os.path.join(directory, FILE_NAMES[map_number])
            with open(path, "wb") as file:
                file.write(image_bytes)
            command = [korvtool, "check-maps", "--json", path] + (["--compass", compass] if compass else [])
            run = subprocess.run(command, capture_output=True, text=True)
        if run.returncode not in (0, 1):
            raise RuntimeError(f"korvtool check-maps failed: {run.stderr.strip()}")
        report = json.loads(run.stdout)["maps"][0]
        self.failures = report["problems"]
        self.areas = report["areas"]
        self.log_area_correlation = report["log_area_correlation"]
        crossings = report["crossings"]
        # The roads not excepted, with the pixels they run through in a third state.
        self.crossings = [(c["a"], c["b"], [tuple(p) for p in c["pixels"]]) for c in crossings if not c["known"]]
        self.road_failures = [(c["a"], c["b"], c["capital_mode"], c["crossed"]) for c in crossings]
        self.border_reaches = report["border_reaches"]

    def pixel_areas(self):
        return {s: n for s, n in enumerate(self.areas) if n}
