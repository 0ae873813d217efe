#!/usr/bin/env python3
"""Draws the bot's win rate against the level, one colour per chapter, as a PNG.

Reads the table that `vorna-levels generate` writes (assets/levels/winrates.csv)
and writes assets/levels/winrates.png. Standard library only.

    python3 tools/levels/plot_winrates.py [winrates.csv] [winrates.png]
"""
import csv
import os
import struct
import sys
import zlib

WIDTH, HEIGHT = 1200, 520
LEFT, RIGHT, TOP, BOTTOM = 60, 20, 20, 50
PALETTE = [(231, 76, 60), (230, 126, 34), (241, 196, 15), (46, 204, 113), (26, 188, 156),
           (52, 152, 219), (155, 89, 182), (52, 73, 94), (211, 84, 0), (39, 174, 96)]

# A 3x5 font for the axis numbers.
DIGITS = {
    "0": ["111", "101", "101", "101", "111"], "1": ["010", "110", "010", "010", "111"],
    "2": ["111", "001", "111", "100", "111"], "3": ["111", "001", "111", "001", "111"],
    "4": ["101", "101", "111", "001", "001"], "5": ["111", "100", "111", "001", "111"],
    "6": ["111", "100", "111", "101", "111"], "7": ["111", "001", "001", "001", "001"],
    "8": ["111", "101", "111", "101", "111"], "9": ["111", "101", "111", "001", "111"],
    "%": ["101", "001", "010", "100", "101"],
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray([255] * (width * height * 3))

    def set(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            i = (y * self.width + x) * 3
            self.pixels[i:i + 3] = bytes(colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                self.set(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thick=2):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for s in range(steps + 1):
            x = round(x0 + (x1 - x0) * s / steps)
            y = round(y0 + (y1 - y0) * s / steps)
            self.rect(x - thick // 2, y - thick // 2, x + (thick + 1) // 2, y + (thick + 1) // 2, colour)

    def text(self, x, y, text, colour, scale=2):
        for ch in text:
            glyph = DIGITS.get(ch)
            if glyph:
                for gy, row in enumerate(glyph):
                    for gx, bit in enumerate(row):
                        if bit == "1":
                            self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, colour)
            x += 4 * scale

    def png(self):
        raw = b"".join(b"\x00" + bytes(self.pixels[y * self.width * 3:(y + 1) * self.width * 3])
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                chunk(b"IEND", b""))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    levels = os.path.join(here, "..", "..", "assets", "levels")
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(levels, "winrates.csv")
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(levels, "winrates.png")
    with open(source, newline="") as f:
        rows = [r for r in csv.DictReader(f)]
    last = max(int(r["level"]) for r in rows)
    canvas = Canvas(WIDTH, HEIGHT)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM

    def px(level):
        return LEFT + round((level - 1) / max(1, last - 1) * plot_w)

    def py(rate):
        return TOP + round((1.0 - rate) * plot_h)

    grey, dark = (225, 225, 225), (90, 90, 90)
    for rate in (0.0, 0.25, 0.5, 0.75, 1.0):
        canvas.line(LEFT, py(rate), WIDTH - RIGHT, py(rate), grey, 1)
        canvas.text(8, py(rate) - 5, "%d%%" % round(rate * 100), dark)
    for level in range(10, last + 1, 10):
        canvas.text(px(level) - 8, HEIGHT - BOTTOM + 12, str(level), dark)
    canvas.line(LEFT, TOP, LEFT, HEIGHT - BOTTOM, dark, 1)
    canvas.line(LEFT, HEIGHT - BOTTOM, WIDTH - RIGHT, HEIGHT - BOTTOM, dark, 1)

    chapters = {}
    for r in rows:
        if r.get("scripted") == "1":  # the tutorial's own decks: a grey mark, no curve
            x, y = px(int(r["level"])), py(float(r["winrate"]))
            canvas.rect(x - 3, y - 3, x + 4, y + 4, (160, 160, 160))
            continue
        chapters.setdefault(int(r["chapter"]), []).append(r)
    for index, members in sorted(chapters.items()):
        colour = PALETTE[index % len(PALETTE)]
        light = tuple(255 - (255 - c) // 5 for c in colour)
        members.sort(key=lambda r: int(r["level"]))
        first = int(members[0]["level"])
        canvas.line(px(first), TOP, px(first), HEIGHT - BOTTOM, grey, 1)
        for r in members:  # the band each level was made for
            x, low, high = px(int(r["level"])), float(r["low"]), float(r["high"])
            canvas.rect(x - 3, py(high), x + 4, py(low) + 1, light)
        points = [(px(int(r["level"])), py(float(r["winrate"]))) for r in members]
        for a, b in zip(points, points[1:]):
            canvas.line(a[0], a[1], b[0], b[1], colour, 3)
        for x, y in points:
            canvas.rect(x - 3, y - 3, x + 4, y + 4, colour)
    with open(target, "wb") as f:
        f.write(canvas.png())


if __name__ == "__main__":
    main()
