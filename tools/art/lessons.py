"""The video lessons' thumbnails, 640 x 360: a small board scene of the lesson
drawn from the UI pieces, its title, its number and a play button."""
import json
import os

import icons
import ui
from svgkit import GOLD, INK, NIGHT, ROOT, TEAL, WHITE, Svg, circle, path, rect

TW, TH = 640, 360


def card(s, x, y, h, picture, letters, key):
    w = h * ui.CARD_W / ui.CARD_H
    s.embed(picture, x, y, w, h, key)
    if letters:
        s.add(s.text(letters, x + w / 2, y + h * 0.6, h * (0.42 if len(letters) == 1 else 0.32), fill=INK))
    return w


def box(s, x, y, h, picture, key):
    s.embed(picture, x, y, h * ui.CARD_W / ui.CARD_H, h, key)


def placing(s):
    x = 150
    for i, letter in enumerate("CAT"):
        card(s, x + i * 92, 70, 110, ui.card_face(), letter, f"a{i}")
    box(s, x + 3 * 92, 70, 110, ui.box_lit(), "b0")
    card(s, 470, 40, 110, ui.card_face(), "S", "c0")
    s.add(path("M500,160 C480,190 470,196 445,186", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
               stroke_dasharray="2 14"))


def skipping(s):
    card(s, 180, 50, 130, ui.stack_svg(3), "", "a0")
    card(s, 300, 50, 130, ui.card_face(), "X", "a1")
    s.embed(icons.skip(), 420, 70, 100, 100, "b0")


def zodezaz(s):
    for i, letter in enumerate("DOG"):
        card(s, 110 + i * 92, 70, 110, ui.card_face(), letter, f"a{i}")
    box(s, 110 + 3 * 92, 70, 110, ui.box_locked(), "b0")
    s.add(path("M487,125 h26", stroke=WHITE, stroke_width=8, stroke_linecap="round", opacity=0.8))
    box(s, 525, 70, 110, ui.box_shielded(), "c0")


def multipliers(s):
    for i, picture in enumerate((ui.card_letter(2), ui.card_letter(3), ui.card_word(3))):
        card(s, 160 + i * 110, 60, 125, picture, "AEZ"[i], f"a{i}")


def two_letter(s):
    card(s, 180, 60, 125, ui.card_face(), "A", "a0")
    card(s, 290, 60, 125, ui.card_two_letter(), "QU", "a1")
    card(s, 400, 60, 125, ui.card_face(), "E", "a2")


def power_ups(s):
    for i, picture in enumerate((icons.undo(), icons.card_swap(), icons.hammer(), icons.smash())):
        s.embed(picture, 110 + i * 110, 66, 100, 100, f"a{i}")


SCENES = {"placing_cards": placing, "skipping": skipping, "zodezaz": zodezaz, "multipliers": multipliers,
          "two_letter_cards": two_letter, "power_ups": power_ups}


def thumbnail(number, title, draw):
    s = Svg(TW, TH)
    s.add(rect(0, 0, TW, TH, fill=s.linear([(0, TEAL[1]), (1, NIGHT[1])])))
    s.add(circle(TW / 2, 130, 230, fill=s.radial([(0, WHITE, 0.25), (1, WHITE, 0)])))
    draw(s)
    s.add(rect(0, 262, TW, 98, fill=NIGHT[2], opacity=0.75))
    size = 44 if len(title) < 18 else 38
    s.add(s.text(title, 40, 326, size, anchor="start", fill=WHITE))
    s.add(circle(48, 44, 28, fill=GOLD[2]))
    s.add(circle(48, 41, 28, fill=GOLD[1]))
    s.add(s.text(str(number), 48, 53, 34, fill=INK))
    s.add(circle(572, 310, 36, fill=WHITE, opacity=0.95))
    s.add(path("M561,292 L590,310 L561,328 Z", fill=TEAL[2], stroke=TEAL[2], stroke_width=5,
               stroke_linejoin="round"))
    return s


def pieces():
    with open(os.path.join(ROOT, "assets", "config", "Lessons.json"), encoding="utf-8") as f:
        lessons = json.load(f)["Lessons"]
    out = {}
    for number, lesson in enumerate(lessons, start=1):
        kind = lesson["FileName"].split("_", 1)[1]
        out["lessons/" + lesson["Thumbnail"]] = thumbnail(number, lesson["Title"], SCENES[kind])
    return out
