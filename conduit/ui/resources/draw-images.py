#!/usr/bin/env python3
"""Draws the conduit's icons, bitmaps and link cursor as XPM files, which Qt reads natively.

The pictures are our own: flat shapes on a small canvas, so they can be redrawn from this file
alone. Run it in this folder after changing a picture and commit the XPM files with it.
"""

PALETTE = {
    ".": "None",
    "k": "#000000",
    "w": "#FFFFFF",
    "g": "#C0C0C0",
    "d": "#808080",
    "b": "#1F4E9C",
    "l": "#8FB3E8",
    "r": "#C0282D",
    "y": "#F2C12E",
    "e": "#2E8B57",
    "o": "#E8772E",
}


class Canvas:
    def __init__(self, width, height, fill="."):
        self.width = width
        self.height = height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def fill(self, x, y, width, height, colour):
        for row in range(y, y + height):
            for column in range(x, x + width):
                self.put(column, row, colour)

    def frame(self, x, y, width, height, colour):
        self.fill(x, y, width, 1, colour)
        self.fill(x, y + height - 1, width, 1, colour)
        self.fill(x, y, 1, height, colour)
        self.fill(x + width - 1, y, 1, height, colour)

    def disc(self, cx, cy, radius, colour):
        for row in range(cy - radius, cy + radius + 1):
            for column in range(cx - radius, cx + radius + 1):
                if (column - cx) ** 2 + (row - cy) ** 2 <= radius * radius:
                    self.put(column, row, colour)

    def art(self, x, y, rows):
        for dy, row in enumerate(rows):
            for dx, colour in enumerate(row):
                if colour != ".":
                    self.put(x + dx, y + dy, colour)

    def xpm(self, name, hot_spot=None):
        used = sorted({colour for row in self.pixels for colour in row})
        spot = f" {hot_spot[0]} {hot_spot[1]}" if hot_spot else ""
        lines = [f'"{self.width} {self.height} {len(used)} 1{spot}",']
        lines += [f'"{colour} c {PALETTE[colour]}",' for colour in used]
        lines += [f'"{"".join(row)}",' for row in self.pixels]
        lines[-1] = lines[-1].rstrip(",")
        body = "\n".join(lines)
        return f"/* XPM */\nstatic const char *{name}[] = {{\n{body}\n}};\n"


def calendar_page(canvas, x, y, size):
    """A calendar sheet: blue head with two rings, a grid of days, one day marked."""
    canvas.fill(x, y + 2, size, size - 2, "w")
    canvas.frame(x, y + 2, size, size - 2, "k")
    head = max(4, size // 4)
    canvas.fill(x + 1, y + 3, size - 2, head, "b")
    for ring in (x + size // 4, x + size - 1 - size // 4):
        canvas.fill(ring, y, 2, head, "d")
    cell = max(2, (size - 4) // 5)
    top = y + 4 + head
    for row in range(4):
        for column in range(5):
            colour = "r" if (row, column) == (1, 3) else "l"
            cx = x + 2 + column * cell
            cy = top + row * cell
            if cy + cell - 1 < y + size - 1:
                canvas.fill(cx, cy, cell - 1, cell - 1, colour)


def program_icon():
    canvas = Canvas(32, 32)
    calendar_page(canvas, 2, 1, 28)
    return canvas


def warning_icon():
    canvas = Canvas(32, 32)
    for row in range(26):
        half = row // 2 + 1
        canvas.fill(16 - half, 3 + row, 2 * half, 1, "k" if row == 25 else "y")
        canvas.put(16 - half, 3 + row, "k")
        canvas.put(15 + half, 3 + row, "k")
    canvas.fill(15, 10, 2, 10, "k")
    canvas.fill(15, 23, 2, 2, "k")
    return canvas


HAND = [
    ".....kk..........",
    "....kwwk.........",
    "....kwwk.........",
    "....kwwk.........",
    "....kwwk.........",
    "....kwwkkk.......",
    "....kwwkwwkkk....",
    "....kwwkwwkwwkk..",
    "kkk.kwwkwwkwwkwk.",
    "kwwkkwwwwwwwwkwk.",
    "kwwwkwwwwwwwwwwk.",
    ".kwwkwwwwwwwwwwk.",
    "..kwwwwwwwwwwwwk.",
    "..kwwwwwwwwwwwwk.",
    "...kwwwwwwwwwwk..",
    "...kwwwwwwwwwwk..",
    "....kwwwwwwwwk...",
    "....kwwwwwwwwk...",
    "....kkkkkkkkkk...",
]


def link_cursor():
    """A pointing hand; its hot spot, the fingertip, is at (5, 0)."""
    canvas = Canvas(32, 32)
    canvas.art(0, 0, HAND)
    return canvas


def banner():
    canvas = Canvas(256, 48, "b")
    for row in range(48):
        if row % 4 == 0:
            canvas.fill(0, row, 256, 1, "l" if row < 24 else "b")
    calendar_page(canvas, 8, 6, 36)
    colours = ["l", "e", "o", "l", "r", "e", "y"]
    for day, colour in enumerate(colours):
        x = 56 + day * 28
        canvas.fill(x, 10, 24, 28, "w")
        canvas.frame(x, 10, 24, 28, "k")
        canvas.fill(x + 3, 14 + (day % 3) * 4, 18, 8, colour)
    return canvas


def arrow(canvas, y, left_head, right_head, colour):
    canvas.fill(5, y, 14, 2, colour)
    for step in range(4):
        if right_head:
            canvas.fill(18 - step, y - step, 1, 2 + 2 * step, colour)
        if left_head:
            canvas.fill(5 + step, y - step, 1, 2 + 2 * step, colour)


def action_bitmap(kind):
    """The four HotSync actions: both ways, desktop to handheld, both into desktop, nothing."""
    canvas = Canvas(24, 24, "g")
    canvas.fill(0, 4, 5, 16, "d")
    canvas.fill(1, 5, 3, 10, "l")
    canvas.fill(19, 6, 5, 12, "k")
    canvas.fill(20, 7, 3, 7, "e")
    if kind == "sync":
        arrow(canvas, 8, False, True, "b")
        arrow(canvas, 15, True, False, "b")
    elif kind == "read":
        arrow(canvas, 11, False, True, "b")
    elif kind == "readplus":
        arrow(canvas, 8, False, True, "b")
        arrow(canvas, 15, False, True, "e")
    else:
        for step in range(10):
            canvas.fill(7 + step, 7 + step, 2, 1, "r")
            canvas.fill(16 - step, 7 + step, 2, 1, "r")
    return canvas


def installer_picture():
    canvas = Canvas(100, 120, "g")
    canvas.fill(10, 70, 80, 40, "d")
    canvas.fill(14, 74, 72, 28, "l")
    calendar_page(canvas, 26, 8, 48)
    canvas.fill(66, 78, 16, 28, "k")
    canvas.fill(68, 81, 12, 15, "e")
    return canvas


HOT_SPOTS = {"cursor-129": (5, 0)}

IMAGES = {
    "icon-128": program_icon,
    "cursor-129": link_cursor,
    "icon-146": warning_icon,
    "bitmap-177": banner,
    "bitmap-140": lambda: action_bitmap("sync"),
    "bitmap-158": lambda: action_bitmap("read"),
    "bitmap-156": lambda: action_bitmap("readplus"),
    "bitmap-139": lambda: action_bitmap("nothing"),
    "bitmap-131": installer_picture,
}

if __name__ == "__main__":
    for name, draw in IMAGES.items():
        with open(f"{name}.xpm", "w", encoding="ascii") as out:
            out.write(draw().xpm(name.replace("-", "_"), HOT_SPOTS.get(name)))
