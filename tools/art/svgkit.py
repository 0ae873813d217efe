"""The drawing kit the art is written with: the palette, an SVG document with
numbered gradients and filters, and lettering turned into outlines read from the
game's display font, so a picture never depends on the fonts of the machine
that renders it. Standard library only."""
import math
import os
import re
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DISPLAY_FONT = os.path.join(ROOT, "assets", "fonts", "Quicksand-Bold.ttf")

# One palette for every picture: (light, main, dark) triples for the fills, an
# ink for outlines and lettering, the card cream and the night blue of the HUD.
INK = "#26305c"
INK_SOFT = "#3d4a80"
WHITE = "#ffffff"
CREAM = ("#fffcf3", "#fbf0d6", "#e2c995")
CARD_EDGE = "#d9bd85"
GREEN = ("#8fe067", "#4cbf3a", "#2f8a25")
BLUE = ("#6cc4ff", "#2f8fe8", "#1c5fb0")
RED = ("#ff9a6b", "#f4553b", "#b3321f")
GREY = ("#dde1e8", "#aeb5c1", "#7c8494")
GOLD = ("#ffe37a", "#ffc21f", "#d38a06")
PURPLE = ("#c7a2f0", "#8d55d6", "#5a2d9a")
LILAC = ("#dcc6f2", "#b58bd6", "#8a5cb4")
DEEP_PURPLE = ("#8a63c7", "#512b8e", "#331a5e")
ORANGE = ("#ffc36b", "#ff8c2b", "#c85b0c")
PINK = ("#ff8fa6", "#ff3d68", "#b81741")
TEAL = ("#6ee7d8", "#22b8a8", "#0f7d72")
NIGHT = ("#3a4a8a", "#1e2a5c", "#111a3e")


def fmt(v):
    """A number as SVG text: at most two decimals, no trailing zeros, no "-0"."""
    if isinstance(v, int):
        return str(v)
    text = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**kw):
    out = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("_", "-")
        out.append(f'{name}="{fmt(value) if isinstance(value, (int, float)) else value}"')
    return " ".join(out)


def points(pts):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_star_path(cx, cy, r_out, r_in, n=5, round_by=0.18, turn=-90):
    """A star whose tips and notches are softened with quadratic curves."""
    pts = star_points(cx, cy, r_out, r_in, n, turn)
    d = []
    count = len(pts)
    for i in range(count):
        p, prev, nxt = pts[i], pts[i - 1], pts[(i + 1) % count]
        a = (p[0] + (prev[0] - p[0]) * round_by, p[1] + (prev[1] - p[1]) * round_by)
        b = (p[0] + (nxt[0] - p[0]) * round_by, p[1] + (nxt[1] - p[1]) * round_by)
        d.append(("M" if i == 0 else "L") + f"{fmt(a[0])},{fmt(a[1])}")
        d.append(f"Q{fmt(p[0])},{fmt(p[1])} {fmt(b[0])},{fmt(b[1])}")
    return " ".join(d) + " Z"


def heart_path(cx, cy, s):
    """A plump heart about `s` wide centred on (cx, cy)."""
    k = s / 100.0

    def p(x, y):
        return f"{fmt(cx + x * k)},{fmt(cy + y * k)}"

    return (f"M{p(0, 40)} C{p(-18, 26)} {p(-50, 6)} {p(-50, -16)} C{p(-50, -34)} {p(-36, -44)} {p(-24, -44)} "
            f"C{p(-12, -44)} {p(-4, -38)} {p(0, -28)} C{p(4, -38)} {p(12, -44)} {p(24, -44)} "
            f"C{p(36, -44)} {p(50, -34)} {p(50, -16)} C{p(50, 6)} {p(18, 26)} {p(0, 40)} Z")


class Svg:
    """One SVG document. Gradients and filters get ids numbered in the order they
    are made, so the same drawing code writes the same text."""

    def __init__(self, width, height, view=None):
        self.width, self.height = width, height
        self.view = view or (0, 0, width, height)
        self.defs = []
        self.body = []
        self.count = 0

    def _id(self, prefix):
        self.count += 1
        return f"{prefix}{self.count}"

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        """A linear gradient: `stops` are (offset, colour) or (offset, colour, opacity)."""
        gid = self._id("g")
        tags = "".join(self._stop(s) for s in stops)
        extra = f' gradientUnits="{units}"' if units else ""
        self.defs.append(f'<linearGradient id="{gid}" {attrs(x1=x1, y1=y1, x2=x2, y2=y2)}{extra}>{tags}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self._id("r")
        tags = "".join(self._stop(s) for s in stops)
        extra = f' gradientUnits="{units}"' if units else ""
        self.defs.append(f'<radialGradient id="{gid}" {attrs(cx=cx, cy=cy, r=r, fx=fx, fy=fy)}{extra}>{tags}</radialGradient>')
        return f"url(#{gid})"

    @staticmethod
    def _stop(stop):
        offset, colour = stop[0], stop[1]
        opacity = f' stop-opacity="{fmt(stop[2])}"' if len(stop) > 2 else ""
        return f'<stop offset="{fmt(offset)}" stop-color="{colour}"{opacity}/>'

    def blur(self, std):
        fid = self._id("f")
        self.defs.append(f'<filter id="{fid}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{fmt(std)}"/></filter>')
        return f"url(#{fid})"

    def clip(self, shape):
        cid = self._id("c")
        self.defs.append(f'<clipPath id="{cid}">{shape}</clipPath>')
        return f"url(#{cid})"

    def embed(self, child, x, y, w, h, key):
        """Draws another picture into the box (x, y, w, h); `key` keeps its ids apart."""
        def rename(text):
            return re.sub(r'(id="|url\(#)([grfc]\d+)', lambda m: m.group(1) + key + m.group(2), text)

        vx, vy, vw, vh = child.view
        self.defs.extend(rename(d) for d in child.defs)
        self.body.append(f'<svg x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" '
                         f'viewBox="{fmt(vx)} {fmt(vy)} {fmt(vw)} {fmt(vh)}" overflow="visible">'
                         + rename("".join(child.body)) + "</svg>")

    def add(self, *parts):
        self.body.extend(parts)
        return self

    def group(self, content, **kw):
        self.body.append(f"<g {attrs(**kw)}>{''.join(content)}</g>")

    def text(self, message, x, y, size, anchor="middle", tracking=0.0, **kw):
        """Lettering as outlines of the display font, its baseline at y."""
        d, width = FONT.path(message, size, tracking)
        dx = {"start": 0, "middle": -width / 2, "end": -width}[anchor]
        outer = kw.pop("transform", None)
        shape = f'<path transform="translate({fmt(x + dx)},{fmt(y)})" d="{d}" {attrs(**kw)}/>'
        return f'<g transform="{outer}">{shape}</g>' if outer else shape

    def render(self):
        vx, vy, vw, vh = self.view
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{self.width}" height="{self.height}" '
                f'viewBox="{fmt(vx)} {fmt(vy)} {fmt(vw)} {fmt(vh)}">')
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + "\n" + defs + "\n".join(self.body) + "\n</svg>\n"


# Shapes as SVG elements.
def rect(x, y, w, h, r=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=r or None, **kw)}/>'


def circle(cx, cy, r, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, **kw)}/>'


def ellipse(cx, cy, rx, ry, **kw):
    return f'<ellipse {attrs(cx=cx, cy=cy, rx=rx, ry=ry, **kw)}/>'


def path(d, **kw):
    return f'<path {attrs(d=d, **kw)}/>'


def polygon(pts, **kw):
    return f'<polygon {attrs(points=points(pts), **kw)}/>'


def polyline(pts, **kw):
    return f'<polyline {attrs(points=points(pts), **kw)}/>'


def smooth(pts, closed_to=None):
    """A path through the points, rounded with Catmull-Rom curves; closed down to
    the line y = closed_to when given (for hills, ridges and waves)."""
    d = [f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"]
    for i in range(len(pts) - 1):
        p0, p1, p2 = pts[max(0, i - 1)], pts[i], pts[i + 1]
        p3 = pts[min(len(pts) - 1, i + 2)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d.append(f"C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}")
    if closed_to is not None:
        d.append(f"L{fmt(pts[-1][0])},{fmt(closed_to)} L{fmt(pts[0][0])},{fmt(closed_to)} Z")
    return " ".join(d)


def line(x1, y1, x2, y2, **kw):
    return f'<line {attrs(x1=x1, y1=y1, x2=x2, y2=y2, **kw)}/>'


class TrueTypeOutlines:
    """Reads glyph outlines (quadratic contours of the glyf table) and advance
    widths from a TrueType file, enough to letter titles and badges."""

    def __init__(self, filename):
        with open(filename, "rb") as f:
            self.data = data = f.read()
        count = struct.unpack(">H", data[4:6])[0]
        self.tables = {}
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            self.tables[tag.decode("latin-1")] = (offset, length)
        head = self.tables["head"][0]
        self.units = struct.unpack(">H", data[head + 18:head + 20])[0]
        long_loca = struct.unpack(">h", data[head + 50:head + 52])[0] == 1
        glyphs = struct.unpack(">H", data[self.tables["maxp"][0] + 4:self.tables["maxp"][0] + 6])[0]
        loca = self.tables["loca"][0]
        if long_loca:
            self.loca = struct.unpack(f">{glyphs + 1}I", data[loca:loca + 4 * (glyphs + 1)])
        else:
            self.loca = [v * 2 for v in struct.unpack(f">{glyphs + 1}H", data[loca:loca + 2 * (glyphs + 1)])]
        hhea = self.tables["hhea"][0]
        metrics = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = self.tables["hmtx"][0]
        self.advance = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(metrics)]
        self.cmap = self._read_cmap()

    def _read_cmap(self):
        data, base = self.data, self.tables["cmap"][0]
        count = struct.unpack(">H", data[base + 2:base + 4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i:base + 12 + 8 * i])
            sub = base + offset
            if platform == 3 and encoding == 1 and struct.unpack(">H", data[sub:sub + 2])[0] == 4:
                segs = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2
                ends = struct.unpack(f">{segs}H", data[sub + 14:sub + 14 + 2 * segs])
                at = sub + 16 + 2 * segs
                starts = struct.unpack(f">{segs}H", data[at:at + 2 * segs])
                deltas = struct.unpack(f">{segs}h", data[at + 2 * segs:at + 4 * segs])
                range_at = at + 4 * segs
                ranges = struct.unpack(f">{segs}H", data[range_at:range_at + 2 * segs])
                table = {}
                for s in range(segs):
                    for code in range(starts[s], ends[s] + 1):
                        if code == 0xFFFF:
                            continue
                        if ranges[s] == 0:
                            glyph = (code + deltas[s]) & 0xFFFF
                        else:
                            where = range_at + 2 * s + ranges[s] + 2 * (code - starts[s])
                            glyph = struct.unpack(">H", data[where:where + 2])[0]
                            glyph = (glyph + deltas[s]) & 0xFFFF if glyph else 0
                        table[code] = glyph
                return table
        raise ValueError("no Unicode character map")

    def contours(self, glyph):
        """The glyph's contours as lists of (x, y, on_curve), font units, y up."""
        data = self.data
        start, end = self.loca[glyph], self.loca[glyph + 1]
        if start == end:
            return []
        at = self.tables["glyf"][0] + start
        n = struct.unpack(">h", data[at:at + 2])[0]
        if n < 0:
            return self._composite(at + 10)
        ends = struct.unpack(f">{n}H", data[at + 10:at + 10 + 2 * n])
        total = ends[-1] + 1
        at += 10 + 2 * n
        at += 2 + struct.unpack(">H", data[at:at + 2])[0]
        flags = []
        while len(flags) < total:
            flag = data[at]
            at += 1
            flags.append(flag)
            if flag & 8:
                flags.extend([flag] * data[at])
                at += 1
        coords = []
        for short_bit, same_bit in ((2, 16), (4, 32)):
            value, values = 0, []
            for flag in flags:
                if flag & short_bit:
                    delta = data[at]
                    at += 1
                    value += delta if flag & same_bit else -delta
                elif not flag & same_bit:
                    value += struct.unpack(">h", data[at:at + 2])[0]
                    at += 2
                values.append(value)
            coords.append(values)
        out, first = [], 0
        for last in ends:
            out.append([(coords[0][i], coords[1][i], flags[i] & 1) for i in range(first, last + 1)])
            first = last + 1
        return out

    def _composite(self, at):
        data, out = self.data, []
        while True:
            flags, glyph = struct.unpack(">HH", data[at:at + 4])
            at += 4
            if flags & 1:
                dx, dy = struct.unpack(">hh", data[at:at + 4])
                at += 4
            else:
                dx, dy = struct.unpack(">bb", data[at:at + 2])
                at += 2
            scale = (1.0, 0.0, 0.0, 1.0)
            if flags & 8:
                s = struct.unpack(">h", data[at:at + 2])[0] / 16384
                scale, at = (s, 0.0, 0.0, s), at + 2
            elif flags & 0x40:
                sx, sy = struct.unpack(">hh", data[at:at + 4])
                scale, at = (sx / 16384, 0.0, 0.0, sy / 16384), at + 4
            elif flags & 0x80:
                scale = tuple(v / 16384 for v in struct.unpack(">hhhh", data[at:at + 8]))
                at += 8
            a, b, c, d = scale
            for contour in self.contours(glyph):
                out.append([(a * x + c * y + dx, b * x + d * y + dy, on) for x, y, on in contour])
            if not flags & 0x20:
                return out

    def path(self, message, size, tracking=0.0):
        """An SVG path of `message` at `size` pixels (baseline at y 0) and its width."""
        k = size / self.units
        pen, parts = 0.0, []
        for ch in message:
            glyph = self.cmap.get(ord(ch), 0)
            for contour in self.contours(glyph):
                parts.append(self._contour_path(contour, pen, k))
            pen += self.advance[min(glyph, len(self.advance) - 1)] * k + tracking * size
        width = pen - tracking * size if message else 0.0
        return " ".join(parts), width

    @staticmethod
    def _contour_path(contour, pen, k):
        raw = [(pen + x * k, -y * k, on) for x, y, on in contour]
        # Two off-curve points in a row imply an on-curve point halfway between them.
        pts = []
        for i, p in enumerate(raw):
            pts.append(p)
            q = raw[(i + 1) % len(raw)]
            if not p[2] and not q[2]:
                pts.append(((p[0] + q[0]) / 2, (p[1] + q[1]) / 2, 1))
        start = next(i for i, p in enumerate(pts) if p[2])
        pts = pts[start:] + pts[:start] + [pts[start]]
        d = [f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"]
        i = 1
        while i < len(pts):
            p = pts[i]
            if p[2]:
                d.append(f"L{fmt(p[0])},{fmt(p[1])}")
                i += 1
            else:
                q = pts[i + 1]
                d.append(f"Q{fmt(p[0])},{fmt(p[1])} {fmt(q[0])},{fmt(q[1])}")
                i += 2
        return " ".join(d) + " Z"


FONT = TrueTypeOutlines(DISPLAY_FONT)
