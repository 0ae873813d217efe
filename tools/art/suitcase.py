"""The daily suitcase and its reveal: the travel suitcase closed and burst open, the
film clapper of the bonus video, the play mark and the soft glow behind a reward."""
import math

from svgkit import GOLD, INK, ORANGE, PURPLE, RED, TEAL, WHITE, Svg, circle, ellipse, path, polygon, rect, \
    rounded_star_path

N = 320


def fill(s, colours):
    return s.linear([(0, colours[0]), (1, colours[1])])


def gloss(s, cx, cy, rx, ry, opacity=0.5):
    s.add(ellipse(cx, cy, rx, ry, fill=s.linear([(0, WHITE, opacity), (1, WHITE, 0)])))


BODY = ("#ffb25e", "#f07d2a", "#b4521a")
TRIM = ("#8d5a3b", "#6b3f26", "#4a2917")


def body(s, top):
    """The suitcase's shell from y=top to the floor, its corner guards and straps."""
    s.add(rect(38, top + 10, 244, 292 - top, 34, fill=BODY[2]))
    s.add(rect(38, top, 244, 290 - top, 34, fill=fill(s, BODY), stroke=BODY[2], stroke_width=6))
    for x in (100, 220):
        s.add(rect(x - 13, top - 2, 26, 294 - top, 6, fill=fill(s, TRIM)))
        s.add(rect(x - 13, top + (290 - top) * 0.58, 26, 20, 4, fill=GOLD[1], stroke=GOLD[2], stroke_width=3))
    for cx, cy in ((52, top + 14), (268, top + 14), (52, 276), (268, 276)):
        s.add(circle(cx, cy, 11, fill=GOLD[1], stroke=GOLD[2], stroke_width=3))
    # Travel stickers.
    s.add(circle(160, top + (290 - top) * 0.42, 30, fill=fill(s, TEAL), stroke=WHITE, stroke_width=5))
    s.add(path(rounded_star_path(160, top + (290 - top) * 0.42, 18, 8), fill=GOLD[0]))
    s.add(rect(236, top + (290 - top) * 0.72, 34, 24, 6, fill=fill(s, RED), stroke=WHITE, stroke_width=4,
               transform=f"rotate(-12 253 {top + (290 - top) * 0.72 + 12})"))
    gloss(s, 122, top + 26, 70, 14, 0.45)


def suitcase_closed():
    s = Svg(N, N)
    s.add(ellipse(160, 304, 120, 12, fill=INK, opacity=0.25, filter=s.blur(4)))
    # The handle.
    s.add(path("M118,86 L118,56 Q118,38 136,38 L184,38 Q202,38 202,56 L202,86", fill="none", stroke=TRIM[2],
               stroke_width=20, stroke_linecap="round"))
    s.add(path("M118,84 L118,56 Q118,40 136,40 L184,40 Q202,40 202,56 L202,84", fill="none", stroke=TRIM[0],
               stroke_width=11, stroke_linecap="round"))
    body(s, 84)
    # The lid's seam.
    s.add(path("M40,140 L280,140", stroke=BODY[2], stroke_width=5, opacity=0.6))
    return s


def suitcase_open():
    s = Svg(N, N)
    s.add(ellipse(160, 304, 120, 12, fill=INK, opacity=0.25, filter=s.blur(4)))
    # The light bursting out.
    rays = []
    for i in range(9):
        a = math.radians(-160 + i * 17.5)
        b = math.radians(-160 + i * 17.5 + 8)
        rays += [f"M160,150 L{160 + 190 * math.cos(a):.1f},{150 + 190 * math.sin(a):.1f} "
                 f"L{160 + 190 * math.cos(b):.1f},{150 + 190 * math.sin(b):.1f} Z"]
    s.add(path(" ".join(rays), fill=GOLD[0], opacity=0.55, filter=s.blur(2)))
    s.add(circle(160, 146, 70, fill=s.radial([(0, WHITE, 0.95), (0.5, GOLD[0], 0.7), (1, GOLD[0], 0)])))
    # The lid thrown back.
    s.add(polygon([(56, 150), (264, 150), (286, 70), (34, 70)], fill=BODY[2]))
    s.add(polygon([(60, 146), (260, 146), (280, 74), (40, 74)], fill=fill(s, ("#ffc98a", BODY[0], BODY[1])),
                  stroke=BODY[2], stroke_width=6, stroke_linejoin="round"))
    s.add(polygon([(76, 140), (244, 140), (258, 86), (62, 86)], fill=fill(s, PURPLE), opacity=0.9))
    # Sparkles popping out.
    for cx, cy, r in ((92, 40, 16), (232, 30, 20), (160, 16, 12), (276, 96, 10), (44, 104, 11)):
        s.add(path(rounded_star_path(cx, cy, r, r * 0.45, n=4, turn=-90), fill=WHITE, stroke=GOLD[1],
                   stroke_width=2))
    # The open shell, its lining showing.
    body(s, 156)
    s.add(rect(56, 150, 208, 22, 10, fill=fill(s, PURPLE), stroke=BODY[2], stroke_width=4))
    return s


def clapper():
    """The bonus video's film clapper, a play window in its slate."""
    n = 256
    s = Svg(n, n)
    s.add(ellipse(128, 236, 90, 10, fill=INK, opacity=0.25, filter=s.blur(3)))
    s.add(rect(36, 98, 184, 132, 18, fill="#151a33"))
    s.add(rect(36, 92, 184, 132, 18, fill=s.linear([(0, "#3b4270"), (1, "#23284a")]), stroke="#151a33",
               stroke_width=6))
    # The striped arm, lifted.
    arm = "M34,88 L210,40 L222,78 L46,126 Z"
    s.add(path(arm, fill="#151a33", transform="translate(0,6)"))
    s.add(path(arm, fill=WHITE, stroke="#151a33", stroke_width=6, stroke_linejoin="round"))
    for i in range(4):
        x = 60 + i * 42
        s.add(polygon([(x, 81 - i * 11.5), (x + 22, 75 - i * 11.5), (x + 34, 114 - i * 11.5), (x + 12, 120 - i * 11.5)],
                      fill="#151a33"))
    s.add(rect(36, 126, 184, 18, 0, fill=WHITE))
    for i in range(5):
        s.add(polygon([(46 + i * 38, 126), (66 + i * 38, 126), (56 + i * 38, 144), (36 + i * 38, 144)],
                      fill="#151a33"))
    s.add(circle(42, 112, 10, fill=GOLD[1], stroke=GOLD[2], stroke_width=3))
    gloss(s, 100, 160, 50, 10, 0.3)
    return s


def play():
    """A round green play mark."""
    n = 128
    s = Svg(n, n)
    s.add(circle(64, 68, 52, fill="#2f8a25"))
    s.add(circle(64, 62, 52, fill=s.linear([(0, "#8fe067"), (1, "#4cbf3a")]), stroke=WHITE, stroke_width=5))
    s.add(path("M52,38 L90,62 L52,86 Z", fill=WHITE, stroke=WHITE, stroke_width=8, stroke_linejoin="round"))
    gloss(s, 60, 34, 30, 12, 0.5)
    return s


def glow():
    """A soft round light, white so it can be tinted."""
    n = 256
    s = Svg(n, n)
    s.add(circle(128, 128, 128, fill=s.radial([(0, WHITE, 0.9), (0.45, WHITE, 0.45), (1, WHITE, 0)])))
    return s


def pieces():
    return {
        "ui/suitcase_closed": suitcase_closed(),
        "ui/suitcase_open": suitcase_open(),
        "ui/clapper": clapper(),
        "ui/play": play(),
        "ui/glow": glow(),
    }
