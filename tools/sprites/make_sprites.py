#!/usr/bin/env python3
"""Draws the game's simple sprites into assets/sprites/ as PNG files, with
the Python standard library only (zlib for the PNG stream, a 5x7 pixel font
for the lettering). Shapes are drawn at four times the size and averaged
down, which smooths their edges.

- backgrounds/  one picture per location of config/Locations.json, and "DailyBg"
- thumbnails/   "qx_thumb_" + the location id in lower case
- lessons/      the lesson thumbnails named in config/Lessons.json

Usage: make_sprites.py [--assets DIR]
"""
import argparse
import json
import math
import os
import struct
import sys
import zlib

FONT = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    "x": ["     ", "     ", "#   #", " # # ", "  #  ", " # # ", "#   #"],
    "!": ["  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "],
    "?": [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "],
    "+": ["     ", "  #  ", "  #  ", "#####", "  #  ", "  #  ", "     "],
    "-": ["     ", "     ", "     ", "#####", "     ", "     ", "     "],
    "%": ["##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"],
    ".": ["     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "],
    ",": ["     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "],
    "'": ["  #  ", "  #  ", " #   ", "     ", "     ", "     ", "     "],
    ":": ["     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "],
    " ": ["     "] * 7,
}


def hex_colour(text, alpha=255):
    text = text.lstrip("#")
    return (int(text[0:2], 16), int(text[2:4], 16), int(text[4:6], 16), alpha)


class Canvas:
    """An RGBA picture drawn with opaque spans at `ss` times its size."""

    def __init__(self, width, height, ss=4, background=(0, 0, 0, 0)):
        self.w, self.h, self.ss = width, height, ss
        self.W, self.H = width * ss, height * ss
        self.px = bytearray(bytes(background) * (self.W * self.H))

    def span(self, y, x0, x1, colour):
        if y < 0 or y >= self.H:
            return
        x0, x1 = max(0, int(round(x0))), min(self.W, int(round(x1)))
        if x1 > x0:
            start = (y * self.W + x0) * 4
            self.px[start:start + (x1 - x0) * 4] = bytes(colour) * (x1 - x0)

    def rect(self, x, y, w, h, colour):
        s = self.ss
        for yy in range(int(y * s), int((y + h) * s)):
            self.span(yy, x * s, (x + w) * s, colour)

    def ellipse(self, cx, cy, rx, ry, colour):
        s = self.ss
        cx, cy, rx, ry = cx * s, cy * s, rx * s, ry * s
        for yy in range(int(cy - ry), int(cy + ry) + 1):
            dy = (yy + 0.5 - cy) / ry
            if abs(dy) <= 1:
                dx = rx * math.sqrt(1 - dy * dy)
                self.span(yy, cx - dx, cx + dx, colour)

    def circle(self, cx, cy, r, colour):
        self.ellipse(cx, cy, r, r, colour)

    def polygon(self, points, colour):
        s = self.ss
        pts = [(x * s, y * s) for x, y in points]
        ys = [p[1] for p in pts]
        for yy in range(max(0, int(min(ys))), min(self.H, int(max(ys)) + 1)):
            yc = yy + 0.5
            xs = []
            for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
                if (y0 <= yc < y1) or (y1 <= yc < y0):
                    xs.append(x0 + (yc - y0) * (x1 - x0) / (y1 - y0))
            xs.sort()
            for a, b in zip(xs[0::2], xs[1::2]):
                self.span(yy, a, b, colour)

    def round_rect(self, x, y, w, h, r, colour):
        self.rect(x + r, y, w - 2 * r, h, colour)
        self.rect(x, y + r, w, h - 2 * r, colour)
        for cx, cy in ((x + r, y + r), (x + w - r, y + r), (x + r, y + h - r), (x + w - r, y + h - r)):
            self.circle(cx, cy, r, colour)

    def arc(self, cx, cy, r_out, r_in, a0, a1, colour, steps=48):
        outer = [(cx + r_out * math.cos(a0 + (a1 - a0) * i / steps),
                  cy + r_out * math.sin(a0 + (a1 - a0) * i / steps)) for i in range(steps + 1)]
        inner = [(cx + r_in * math.cos(a0 + (a1 - a0) * i / steps),
                  cy + r_in * math.sin(a0 + (a1 - a0) * i / steps)) for i in range(steps, -1, -1)]
        self.polygon(outer + inner, colour)

    def text(self, x, y, message, scale, colour, shadow=None):
        """Pixel-font text with its top left at (x, y); `scale` = size of one font pixel."""
        if shadow:
            self.text(x + scale * 0.5, y + scale * 0.5, message, scale, shadow)
        for i, ch in enumerate(message):
            glyph = FONT.get(ch, FONT.get(ch.upper(), FONT["?"]))
            for row, bits in enumerate(glyph):
                for col, bit in enumerate(bits):
                    if bit == "#":
                        self.rect(x + (i * 6 + col) * scale, y + row * scale, scale, scale, colour)

    def centered_text(self, cy, message, scale, colour, shadow=None, cx=None):
        width = (len(message) * 6 - 1) * scale
        cx = self.w / 2 if cx is None else cx
        self.text(cx - width / 2, cy - 3.5 * scale, message, scale, colour, shadow)

    def vertical_gradient(self, top, bottom):
        for yy in range(self.H):
            t = yy / max(1, self.H - 1)
            colour = tuple(int(round(a + (b - a) * t)) for a, b in zip(top, bottom))
            self.span(yy, 0, self.W, colour)

    def save(self, path):
        s = self.ss
        if s == 1:
            rows = [self.px[y * self.W * 4:(y + 1) * self.W * 4] for y in range(self.H)]
        else:
            rows = []
            n = s * s
            for y in range(self.h):
                out = bytearray(self.w * 4)
                for x in range(self.w):
                    r = g = b = a = 0
                    for sy in range(s):
                        base = ((y * s + sy) * self.W + x * s) * 4
                        block = self.px[base:base + s * 4]
                        for k in range(0, s * 4, 4):
                            pa = block[k + 3]
                            r += block[k] * pa
                            g += block[k + 1] * pa
                            b += block[k + 2] * pa
                            a += pa
                    o = x * 4
                    if a:
                        out[o:o + 4] = bytes((r // a, g // a, b // a, a // n))
                rows.append(out)
        write_png(path, self.w, self.h, rows)


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(png)


WHITE = (255, 255, 255, 255)
INK = (40, 40, 48, 255)
GOLD, GOLD_DARK = hex_colour("F5C542"), hex_colour("C9961A")
RED, RED_DARK = hex_colour("E63946"), hex_colour("B02230")
BLUE, BLUE_DARK = hex_colour("3A86FF"), hex_colour("1F5FC7")
GREEN = hex_colour("52B788")
PURPLE = hex_colour("7B2CBF")
CARD, CARD_EDGE = hex_colour("FFF8E7"), hex_colour("C8B89A")


PALETTES = {
    "Hawaii": ("0FA3B1", "F7E3AF"),
    "Paris": ("3D5A80", "EE9B8F"),
    "Kyoto": ("9D0208", "F6E7CB"),
    "MachuPicchu": ("2D6A4F", "B7C4A8"),
    "CapeTown": ("0077B6", "E9C46A"),
    "Santorini": ("1D4E89", "F1FAEE"),
    "Reykjavik": ("0B132B", "3FC380"),
    "Petra": ("B5523B", "F2CC8F"),
    "Banff": ("118AB2", "1B4332"),
    "Sydney": ("023E8A", "FFB703"),
    "Placeholder": ("6C757D", "CED4DA"),
    "DailyBg": ("3C096C", "7B2CBF"),
}


def fit_scale(message, width, largest):
    return max(2, min(largest, int(width / max(1, len(message) * 6))))


def backgrounds(out, locations):
    names = []
    entries = [(l["BackgroundID"], l["LocationName"], l["LocationSubTitle"]) for l in locations]
    entries.append(("DailyBg", "Daily Challenge", "A new puzzle every day"))
    w, h = 540, 960
    for bg_id, name, subtitle in entries:
        top, bottom = PALETTES.get(bg_id, ("495057", "ADB5BD"))
        c = Canvas(w, h, ss=1)
        c.vertical_gradient(hex_colour(top), hex_colour(bottom))
        c.circle(w * 0.75, h * 0.36, 56, hex_colour("FFF3B0"))
        hills = tuple(int(v * 0.8) for v in hex_colour(bottom)[:3]) + (255,)
        c.polygon([(0, h * 0.78), (w * 0.3, h * 0.7), (w * 0.6, h * 0.76), (w, h * 0.68), (w, h), (0, h)], hills)
        title = name.upper()
        c.centered_text(h * 0.12, title, fit_scale(title, w * 0.9, 10), WHITE, shadow=INK)
        sub = subtitle.upper()
        c.centered_text(h * 0.12 + 70, sub, fit_scale(sub, w * 0.9, 4), WHITE, shadow=INK)
        c.save(os.path.join(out, "backgrounds", bg_id + ".png"))
        names.append(bg_id)
    return names


def thumbnails(out, locations):
    names = []
    w, h = 256, 160
    for loc in locations:
        bg_id = loc["BackgroundID"]
        top, bottom = PALETTES.get(bg_id, ("495057", "ADB5BD"))
        c = Canvas(w, h, ss=1)
        c.vertical_gradient(hex_colour(top), hex_colour(bottom))
        title = loc["LocationName"].upper()
        c.centered_text(h / 2, title, fit_scale(title, w * 0.9, 5), WHITE, shadow=INK)
        name = "qx_thumb_" + bg_id.lower()
        c.save(os.path.join(out, "thumbnails", name + ".png"))
        names.append(name)
    return names


def lesson_thumbnails(out, lessons):
    names = []
    w, h = 320, 180
    for i, lesson in enumerate(lessons, start=1):
        c = Canvas(w, h, ss=1)
        c.vertical_gradient(hex_colour("264653"), hex_colour("2A9D8F"))
        c.polygon([(w / 2 - 22, h / 2 - 44), (w / 2 - 22, h / 2 + 4), (w / 2 + 20, h / 2 - 20)], WHITE)
        c.centered_text(h - 40, lesson["Title"].upper(), fit_scale(lesson["Title"], w * 0.9, 4), WHITE, shadow=INK)
        c.text(12, 12, str(i), 4, GOLD)
        c.save(os.path.join(out, "lessons", lesson["Thumbnail"] + ".png"))
        names.append(lesson["Thumbnail"])
    return names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    args = ap.parse_args()
    with open(os.path.join(args.assets, "config", "Locations.json"), encoding="utf-8") as f:
        locations = json.load(f)["BackgroundList"]
    with open(os.path.join(args.assets, "config", "Lessons.json"), encoding="utf-8") as f:
        lessons = json.load(f)["Lessons"]
    out = os.path.join(args.assets, "sprites")
    made = backgrounds(out, locations) + thumbnails(out, locations) + lesson_thumbnails(out, lessons)
    print(f"wrote {len(made)} sprites to {os.path.normpath(out)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
