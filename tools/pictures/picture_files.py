# SPDX-License-Identifier: GPL-2.0-or-later
"""Writing picture files with the game's own picture code: each picture goes
through "korvtool show" (the image as PNG in the screen's colours) and
"korvtool pack" (the PNG back as a plain or packed picture file)."""
import os
import subprocess
import tempfile


class PictureTooLarge(Exception):
    """The packed picture would be larger than a picture file may be."""


class PictureWriter:
    def __init__(self, korvtool):
        self.korvtool = korvtool

    def write(self, canvas, path, colours, packed):
        image = canvas.image_bytes()
        background, palette = colours
        with tempfile.TemporaryDirectory() as work:
            plain = os.path.join(work, "picture")
            png = os.path.join(work, "picture.png")
            with open(plain, "wb") as file:
                file.write(image)
            option = ["--colours", f"{background},{palette}"]
            subprocess.run([self.korvtool, "show", plain, png, "--plain"] + option, check=True)
            run = subprocess.run([self.korvtool, "pack", png, path] + ([] if packed else ["--plain"]) + option,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                if packed and "fit" in run.stderr:
                    raise PictureTooLarge(f"{path}: {run.stderr.strip()}")
                raise RuntimeError(f"korvtool pack {path}: {run.stderr.strip()}")
        if not packed:
            with open(path, "rb") as file:
                if file.read() != image:
                    raise RuntimeError(f"{path}: korvtool wrote other bytes than the image")
        size = os.path.getsize(path)
        if size > 16006:
            os.remove(path)
            raise PictureTooLarge(f"{path}: {size} bytes, more than a picture file may hold")
        return size
