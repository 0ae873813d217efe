#!/usr/bin/env python3
"""Writes the SVG sources of the game's pictures into tools/art/svg/, one file per
picture at the path of its PNG below assets/sprites/ (or below assets/server/ for a name
that starts with "server/"). Standard library only;
render them with render.py.

Usage: draw.py [--only PREFIX]
"""
import argparse
import os
import sys

import daily_art
import icons
import liveop
import scenes
import suitcase
import ui

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "svg")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--only", default="", help="write only the sources whose path starts with this")
    args = ap.parse_args()
    drawings = {}
    for part in (ui.pieces, icons.pieces, daily_art.pieces, scenes.pieces, suitcase.pieces,
                 liveop.pieces):
        for name, svg in part().items():
            if name in drawings:
                raise SystemExit(f"two drawings for {name}")
            drawings[name] = svg
    written = 0
    for name in sorted(drawings):
        if not name.startswith(args.only):
            continue
        target = os.path.join(SOURCES, name + ".svg")
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="\n") as f:
            f.write(drawings[name].render())
        written += 1
    print(f"wrote {written} sources to {os.path.relpath(SOURCES)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
