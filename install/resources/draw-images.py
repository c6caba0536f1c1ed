#!/usr/bin/env python3
"""Draws the installer's icon and picture as XPM files, which Qt reads natively.

The pictures are our own flat shapes: a package whose arrow leads into a handheld. Run this in
its folder after changing a picture and commit the XPM files with it.
"""

import importlib.util
from pathlib import Path

# The conduit's drawing script holds the canvas and the palette; the installer draws with them.
_CONDUIT_IMAGES = Path(__file__).resolve().parents[2] / "conduit/ui/resources/draw-images.py"
_spec = importlib.util.spec_from_file_location("conduit_images", _CONDUIT_IMAGES)
_conduit_images = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(_conduit_images)
Canvas = _conduit_images.Canvas


def down_arrow(canvas, cx, top, shaft, head, colour):
    """A shaft `shaft` pixels long under `top`, then a head `head` rows deep."""
    canvas.fill(cx - head // 3, top, 2 * (head // 3) + 1, shaft, colour)
    for step in range(head):
        half = head - step
        canvas.fill(cx - half, top + shaft + step, 2 * half + 1, 1, colour)


def package(canvas, x, y, width, height):
    canvas.fill(x, y, width, height, "y")
    canvas.frame(x, y, width, height, "k")
    canvas.fill(x + width // 2 - 1, y, 3, height, "d")


def handheld(canvas, x, y, width, height):
    canvas.fill(x, y, width, height, "d")
    canvas.frame(x, y, width, height, "k")
    screen = width - 6
    canvas.fill(x + 3, y + 3, screen, height * 3 // 5, "e")
    for button in range(3):
        canvas.fill(x + 3 + button * (screen // 3), y + height - 6, screen // 4, 3, "k")


def program_icon():
    canvas = Canvas(32, 32)
    package(canvas, 2, 2, 16, 12)
    down_arrow(canvas, 10, 14, 4, 4, "b")
    handheld(canvas, 16, 12, 14, 19)
    return canvas


def setup_picture():
    canvas = Canvas(100, 120, "g")
    canvas.fill(0, 0, 100, 40, "l")
    package(canvas, 8, 8, 44, 30)
    down_arrow(canvas, 30, 38, 14, 10, "b")
    handheld(canvas, 44, 44, 44, 68)
    return canvas


IMAGES = {
    "icon-128": program_icon,
    "bitmap-131": setup_picture,
}

if __name__ == "__main__":
    for name, draw in IMAGES.items():
        with open(f"{name}.xpm", "w", encoding="ascii") as out:
            out.write(draw().xpm(name.replace("-", "_")))
