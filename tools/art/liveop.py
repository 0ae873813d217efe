"""The live events' header pictures, served by vorna-server beside the event's definition:
852 x 300, shown across the top of the event popup. Their names start with "server/", so
render.py writes them under assets/server/ instead of assets/sprites/."""
import random

from svgkit import CREAM, GOLD, INK, WHITE, Svg, circle, path, polygon, rect, smooth

W, H = 852, 300


def snowflake(cx, cy, r, opacity):
    """Six arms with a twig on each, drawn as one stroked path."""
    d = []
    for k in range(6):
        a = k * 60
        d.append(f'<g transform="rotate({a} {cx:.1f} {cy:.1f})">'
                 f'<path d="M{cx:.1f},{cy:.1f} v{-r:.1f} M{cx:.1f},{cy - r * 0.55:.1f} l{-r * 0.28:.1f},{-r * 0.24:.1f} '
                 f'M{cx:.1f},{cy - r * 0.55:.1f} l{r * 0.28:.1f},{-r * 0.24:.1f}"/></g>')
    return (f'<g fill="none" stroke="{WHITE}" stroke-width="{max(1.5, r * 0.14):.1f}" stroke-linecap="round" '
            f'opacity="{opacity:.2f}">' + "".join(d) + "</g>")


def tile(s, cx, cy, letter, turn):
    """A letter card of the game, a little tilted, with snow on its top edge."""
    w, h = 74, 90
    x, y = cx - w / 2, cy - h / 2
    body = (rect(x + 3, y + 6, w, h, 14, fill=INK, opacity=0.35)
            + rect(x, y, w, h, 14, fill=s.linear([(0, WHITE), (1, CREAM[1])]))
            + rect(x + 1.5, y + 1.5, w - 3, h - 3, 13, fill="none", stroke=CREAM[2], stroke_width=3)
            + s.text(letter, cx, cy + 22, 60, fill=INK)
            + path(f"M{x + 6},{y + 4} q{w * 0.25},{-12} {w * 0.5},{-4} q{w * 0.2},{-8} {w * 0.44},{2} "
                   f"v8 h{-(w - 12)} z", fill=WHITE))
    return f'<g transform="rotate({turn} {cx} {cy})">{body}</g>'


def winter_words():
    rng = random.Random(2027)
    s = Svg(W, H)
    # A clear winter dusk over snowy hills.
    s.add(rect(0, 0, W, H, fill=s.linear([(0, "#17306e"), (0.55, "#3f6fc4"), (1, "#9fd0f5")])))
    s.add(circle(690, 70, 150, fill=s.radial([(0, "#fff6d0", 0.55), (1, "#fff6d0", 0)])))
    s.add(circle(690, 70, 30, fill="#fff8de"))
    for _ in range(26):
        s.add(circle(rng.random() * W, rng.random() * 120, 1 + rng.random() * 1.6, fill=WHITE,
                     opacity=0.5 + rng.random() * 0.4))
    s.add(polygon([(0, 230), (120, 120), (200, 190), (330, 90), (470, 200), (560, 140), (700, 215), (852, 130),
                   (852, 300), (0, 300)], fill="#6f8fc8"))
    for x, y in ((120, 120), (330, 90), (560, 140), (852, 130)):
        s.add(polygon([(x - 42, y + 40), (x, y), (x + 42, y + 40), (x + 16, y + 32), (x, y + 46), (x - 18, y + 30)],
                      fill="#eef5ff"))
    s.add(path(smooth([(0, 250), (160, 222), (330, 244), (520, 214), (700, 238), (852, 220)], closed_to=H),
               fill=s.linear([(0, "#f7fbff"), (1, "#cfe2f7")])))
    s.add(path(smooth([(0, 280), (200, 262), (420, 284), (640, 260), (852, 276)], closed_to=H), fill="#e3eefa"))
    # Snow pines at the edges.
    for x, base, h in ((34, 262, 110), (78, 256, 80), (800, 252, 116), (760, 262, 78)):
        for k in range(3):
            top = base - h + k * h * 0.26
            half = 22 + k * 12
            s.add(polygon([(x, top), (x + half, top + h * 0.42), (x - half, top + h * 0.42)], fill="#2c5b63"))
            s.add(path(f"M{x - half * 0.6:.1f},{top + h * 0.26:.1f} L{x:.1f},{top + 6:.1f} "
                       f"L{x + half * 0.6:.1f},{top + h * 0.26:.1f}", fill="none", stroke=WHITE, stroke_width=5,
                       stroke_linecap="round", stroke_linejoin="round", opacity=0.9))
    for _ in range(18):
        s.add(snowflake(rng.random() * W, 14 + rng.random() * 200, 5 + rng.random() * 9, 0.45 + rng.random() * 0.4))
    # The event's name on a row of letter cards, the way the board spells a word.
    word = "WINTER"
    step = 84
    first = W / 2 - step * (len(word) - 1) / 2
    for i, letter in enumerate(word):
        s.add(tile(s, first + i * step, 118 + (i % 2) * 8, letter, (-6, 4, -3, 5, -4, 6)[i]))
    s.add(s.text("WORDS", W / 2 + 3, 246, 66, tracking=0.08, fill=INK, opacity=0.35))
    s.add(s.text("WORDS", W / 2, 241, 66, tracking=0.08, fill=GOLD[1], stroke=INK, stroke_width=5,
                 paint_order="stroke", stroke_linejoin="round"))
    return s


def pieces():
    return {"server/liveop/images/winter_words": winter_words()}
