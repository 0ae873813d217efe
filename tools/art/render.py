#!/usr/bin/env python3
"""Renders every SVG source under tools/art/svg/ to the PNG of the same path under
assets/sprites/ with rsvg-convert (the sources under svg/server/ to the same path under
assets/server/: the pictures vorna-server hands out), then rewrites each PNG in one canonical form
(IHDR, a single IDAT compressed at zlib level 9, IEND; no time or text chunks),
so the same sources give the same bytes on every run.

Usage: render.py [--check] [--jobs N] [--only PREFIX]
  --check   render into a temporary folder and compare with the committed PNGs
            (exit status 1 when one differs or is missing)
  --only    render only the sources whose path below svg/ starts with PREFIX
"""
import argparse
import concurrent.futures
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCES = os.path.join(HERE, "svg")
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
SPRITES = os.path.join(ASSETS, "sprites")
SERVER = "server" + os.sep


def target_of(root, rel):
    """Where the PNG of a source goes below `root` (the assets folder or a check folder)."""
    png = rel[:-4] + ".png"
    if png.startswith(SERVER):
        return os.path.join(root, png)
    return os.path.join(root, "sprites", png)


def chunks(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG stream")
    at = 8
    while at < len(data):
        length = struct.unpack(">I", data[at:at + 4])[0]
        yield data[at + 4:at + 8], data[at + 8:at + 8 + length]
        at += 12 + length


def canonical_png(data):
    header, stream = None, b""
    for kind, body in chunks(data):
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            stream += body
    if header is None or not stream:
        raise ValueError("PNG without header or image data")

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    pixels = zlib.decompress(stream)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b"")


def render_one(source, target):
    result = subprocess.run(["rsvg-convert", "--format=png", source], capture_output=True, check=False)
    if result.returncode != 0:
        raise RuntimeError(f"{source}: {result.stderr.decode(errors='replace').strip()}")
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as f:
        f.write(canonical_png(result.stdout))
    return target


def sources(only):
    found = []
    for folder, _, files in os.walk(SOURCES):
        for name in files:
            if name.endswith(".svg"):
                rel = os.path.relpath(os.path.join(folder, name), SOURCES)
                if not only or rel.startswith(only):
                    found.append(rel)
    return sorted(found)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--only", default="")
    args = ap.parse_args()
    if shutil.which("rsvg-convert") is None:
        print("rsvg-convert not found: apt-get install librsvg2-bin", file=sys.stderr)
        return 2
    rels = sources(args.only)
    out = tempfile.mkdtemp(prefix="art-check-") if args.check else ASSETS
    try:
        with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            jobs = [pool.submit(render_one, os.path.join(SOURCES, rel), target_of(out, rel)) for rel in rels]
            for job in jobs:
                job.result()
        if not args.check:
            print(f"rendered {len(rels)} pictures to {os.path.relpath(ASSETS)}")
            return 0
        differ = []
        for rel in rels:
            committed = target_of(ASSETS, rel)
            png = os.path.relpath(committed, ASSETS)
            with open(target_of(out, rel), "rb") as f:
                fresh = f.read()
            if not os.path.exists(committed) or open(committed, "rb").read() != fresh:
                differ.append(png)
        for png in differ:
            print(f"differs: {png}")
        print(f"checked {len(rels)} pictures, {len(differ)} differ")
        return 1 if differ else 0
    finally:
        if args.check:
            shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
