"""The daily-challenge calendar's pictures: the day cell and its selection ring, the month
arrows, and the gift boxes of the month's key bar (closed, open, and the month's big gift)."""
from icons import fill, gloss, glyph_button, icon
from svgkit import BLUE, CREAM, GOLD, GREY, PURPLE, TEAL, WHITE, Svg, circle, ellipse, path, rect, \
    rounded_star_path


def day_cell():
    """A day of the month: a cream tile with a soft lower edge; the calendar tints it."""
    s = Svg(128, 112)
    s.add(rect(4, 8, 120, 100, 18, fill=GREY[1], opacity=0.6))
    s.add(rect(4, 4, 120, 100, 18, fill=s.linear([(0, WHITE), (1, CREAM[1])])))
    s.add(rect(5.5, 5.5, 117, 97, 17, fill="none", stroke=WHITE, stroke_width=3, opacity=0.9))
    return s


def day_border():
    """The chosen day: a gold ring around its cell."""
    s = Svg(142, 126)
    s.add(rect(5, 5, 132, 116, 22, fill="none", stroke=GOLD[2], stroke_width=10))
    s.add(rect(5, 4, 132, 114, 22, fill="none", stroke=GOLD[1], stroke_width=7))
    s.add(rect(7, 5, 128, 110, 20, fill="none", stroke=GOLD[0], stroke_width=2, opacity=0.9))
    return s


def arrow(left):
    d = "M74,38 L50,60 L74,82" if left else "M54,38 L78,60 L54,82"
    return glyph_button(BLUE, d, 15)


def box(s, colours, ribbon, top=36, lid_lift=0, lid_turn=0):
    """A wrapped box; the lid can be lifted and turned."""
    s.add(rect(24, top + 22, 80, 58, 10, fill=colours[2]))
    s.add(rect(24, top + 18, 80, 56, 10, fill=fill(s, colours)))
    s.add(rect(57, top + 18, 14, 56, 3, fill=ribbon[1]))
    lid = (f'<g transform="translate(0,{-lid_lift}) rotate({lid_turn} 64 {top + 8})">'
           + rect(18, top + 4, 92, 22, 8, fill=colours[2])
           + rect(18, top, 92, 22, 8, fill=fill(s, (colours[0], colours[1], colours[2])))
           + rect(57, top, 14, 22, 3, fill=ribbon[1])
           + "</g>")
    s.add(lid)
    return s


def bow(s, cx, cy, ribbon):
    for d in (f"M{cx},{cy} C{cx - 16},{cy - 26} {cx - 38},{cy - 18} {cx - 28},{cy - 4} C{cx - 22},{cy + 4} "
              f"{cx - 8},{cy + 2} {cx},{cy} Z",
              f"M{cx},{cy} C{cx + 16},{cy - 26} {cx + 38},{cy - 18} {cx + 28},{cy - 4} C{cx + 22},{cy + 4} "
              f"{cx + 8},{cy + 2} {cx},{cy} Z"):
        s.add(path(d, fill=ribbon[1], stroke=ribbon[2], stroke_width=4, stroke_linejoin="round"))
    s.add(circle(cx, cy, 7, fill=ribbon[0], stroke=ribbon[2], stroke_width=3))


def gift_closed():
    s = icon()
    box(s, TEAL, GOLD)
    bow(s, 64, 36, GOLD)
    gloss(s, 44, 62, 16, 5, 0.5)
    return s


def gift_open():
    """An opened gift: the lid tipped off and its light rising."""
    s = icon()
    s.add(path("M34,58 L18,6 L110,6 L94,58 Z", fill=s.linear([(0, GOLD[0], 0), (1, GOLD[0], 0.85)])))
    for x, y, r in ((34, 20, 7), (96, 16, 6), (64, 10, 8)):
        s.add(path(rounded_star_path(x, y, r, r * 0.45, n=4), fill=WHITE))
    box(s, TEAL, GOLD, top=40, lid_lift=18, lid_turn=-24)
    return s


def gift_big():
    """The month's big gift: a purple box with a gold bow and a star."""
    s = icon()
    s.add(ellipse(64, 64, 60, 56, fill=GOLD[0], opacity=0.35))
    box(s, PURPLE, GOLD, top=34)
    bow(s, 64, 34, GOLD)
    s.add(path(rounded_star_path(64, 84, 14, 6.5), fill=GOLD[1], stroke=GOLD[2], stroke_width=3,
               stroke_linejoin="round"))
    gloss(s, 42, 60, 16, 5, 0.5)
    return s


def pieces():
    return {
        "ui/day_cell": day_cell(), "ui/day_border": day_border(),
        "ui/arrow_left": arrow(True), "ui/arrow_right": arrow(False),
        "ui/gift_closed": gift_closed(), "ui/gift_open": gift_open(), "ui/gift_big": gift_big(),
    }
