"""Panels, buttons, badges and the council's wording.

Everything the player reads or taps that is not a person or a place: the
message box, the button faces, the rank and level badges, the purchase
pages' panels and entry cards, the field's lamps, bar, markers and harvest
burst, the picture book's slot marks, the title's new-game window, and the
loading and transition screens.
"""

from __future__ import annotations

import math

from .common import (FONT, INK, LINE, PALETTE, TEXT_INK, UI, Job, Svg, box, card, fmt, layout_boxes, mix,
                     price_tag, rounded_panel, screen_job_name, shade, star, text_w, tint)
from .ui_numbers import numbers, pts

P = PALETTE

# Each council page has its colour, used by its badges, cards and panels.
PAGE = {
    "secretary": {"name": "秘書", "c": "#e07a9b"},
    "instructor": {"name": "教官", "c": "#8c6cc4"},
    "facility": {"name": "施設", "c": "#e58a3a"},
    "room": {"name": "室長", "c": "#4f86c6"},
    "item": {"name": "アイテム", "c": "#4fa36a"},
}

ITEMS = ["肥料の袋", "じょうろ", "おひさまライト", "金のたね"]

# Colours rising with rank: bronze, silver, gold; the last one is a rainbow.
TIER = ["#b87a45", "#c98a4b", "#d89b5a", "#a9b1bf", "#bac2cf", "#cfd6e0", "#e0a92a", "#e8b83a", "#f2c94c", None]
RAINBOW = ["#f28b82", "#f6c945", "#8fcf6f", "#6aa6e8", "#b28ce0"]


def tier_fill(svg: Svg, level: int, vertical=False) -> str:
    c = TIER[level - 1]
    if c:
        return c
    n = len(RAINBOW) - 1
    stops = [(i / n, c) for i, c in enumerate(RAINBOW)]
    return svg.linear(stops, 0, 0, 0, 1) if vertical else svg.linear(stops, 0, 0, 1, 0)


def tier_ink(level: int) -> str:
    return "#ffffff" if level in (1, 2, 3) else TEXT_INK


# ---------------------------------------------------------------- text

def fit_size(s: str, size: float, width: float, least: float = 12) -> float:
    while size > least and text_w(s, size) > width:
        size -= 0.5
    return size


def label(svg: Svg, x, y, s, size, fill=TEXT_INK, anchor="middle", weight="bold", width=None, halo=None):
    """A line centred on y; shrinks to ``width`` when given."""
    if width:
        size = fit_size(s, size, width)
    if halo:
        svg.add(f'<text x="{fmt(x)}" y="{fmt(y + size * 0.36)}" font-family="{FONT}" font-size="{fmt(size)}" '
                f'text-anchor="{anchor}" font-weight="{weight}" fill="{halo}" stroke="{halo}" '
                f'stroke-width="{fmt(size * 0.22)}" stroke-linejoin="round">{_esc(s)}</text>')
    svg.text(x, y + size * 0.36, s, size, fill=fill, anchor=anchor, weight=weight)
    return size


def _esc(s: str) -> str:
    from xml.sax.saxutils import escape
    return escape(s)


# ---------------------------------------------------------------- small shapes

def leaf(svg: Svg, x, y, length, angle, fill=None, vein=True, opacity=None):
    f = fill or P["leaf"]
    L = length
    with svg.group(f"translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)})", opacity=opacity):
        svg.path(f"M0,0 C{fmt(L * .3)},{fmt(-L * .38)} {fmt(L * .72)},{fmt(-L * .36)} {fmt(L)},0 "
                 f"C{fmt(L * .72)},{fmt(L * .36)} {fmt(L * .3)},{fmt(L * .38)} 0,0Z", fill=f, stroke=INK,
                 sw=LINE * 0.6)
        if vein:
            svg.line(L * 0.12, 0, L * 0.8, 0, shade(f, 0.7), sw=LINE * 0.5)


def sparkle(svg: Svg, cx, cy, r, fill="#ffffff", opacity=None):
    d = (f"M{fmt(cx)},{fmt(cy - r)} Q{fmt(cx + r * .18)},{fmt(cy - r * .18)} {fmt(cx + r)},{fmt(cy)} "
         f"Q{fmt(cx + r * .18)},{fmt(cy + r * .18)} {fmt(cx)},{fmt(cy + r)} "
         f"Q{fmt(cx - r * .18)},{fmt(cy + r * .18)} {fmt(cx - r)},{fmt(cy)} "
         f"Q{fmt(cx - r * .18)},{fmt(cy - r * .18)} {fmt(cx)},{fmt(cy - r)}Z")
    svg.path(d, fill=fill, opacity=opacity)


def sprout(svg: Svg, x, y, s, fill=None):
    """A two-leaf seedling standing on (x, y), s its height."""
    svg.path(f"M{fmt(x)},{fmt(y)} C{fmt(x)},{fmt(y - s * .4)} {fmt(x + s * .05)},{fmt(y - s * .7)} "
             f"{fmt(x)},{fmt(y - s * .8)}", stroke=P["leaf_dark"], sw=max(1.2, s * 0.07))
    leaf(svg, x, y - s * 0.78, s * 0.55, -30, fill)
    leaf(svg, x, y - s * 0.7, s * 0.5, -150, fill or P["grass"])


def star_shape(svg: Svg, cx, cy, r, fill, stroke=INK, sw=LINE * 0.6):
    svg.poly(star(cx, cy, r, r * 0.48), fill, stroke=stroke, sw=sw)


# ---------------------------------------------------------------- icons (drawn at (cx, cy), about s wide)

def icon_whistle(svg: Svg, cx, cy, s, fill):
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.path("M-13,-6 C-22,-22 2,-30 6,-12", stroke=P["red"], sw=2.6)
        svg.rect(-2, -8, 20, 10, fill, rx=3, stroke=INK, sw=LINE)
        svg.circle(-5, 4, 12, fill, stroke=INK, sw=LINE)
        svg.circle(-13, -6, 3.2, "none", stroke=INK, sw=1.6)
        svg.circle(-4, 5, 4.5, shade(fill, 0.7))
        svg.circle(-9, -1, 2.6, "#ffffff", opacity=0.8)


def icon_stopwatch(svg: Svg, cx, cy, s, fill=P["silver"]):
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.rect(-4, -21, 8, 5, fill, rx=1.5, stroke=INK, sw=LINE * .8)
        svg.circle(0, 0, 16, fill, stroke=INK, sw=LINE)
        svg.circle(0, 0, 12, "#ffffff", stroke=INK, sw=LINE * .6)
        svg.line(0, 0, 0, -9, INK, sw=1.8)
        svg.line(0, 0, 6, 3, P["red"], sw=1.8)


def icon_clipboard(svg: Svg, cx, cy, s, fill=P["wood"]):
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.rect(-13, -17, 26, 34, fill, rx=3, stroke=INK, sw=LINE)
        svg.rect(-10, -12, 20, 26, "#ffffff", rx=1.5)
        svg.rect(-6, -20, 12, 7, P["silver"], rx=2, stroke=INK, sw=LINE * .6)
        for i in range(4):
            svg.line(-6, -6 + i * 5.5, 7, -6 + i * 5.5, P["grey"], sw=1.4)
        svg.path("M-8,-7 l2,2 l3,-4", stroke=P["leaf_dark"], sw=1.4)


def icon_megaphone(svg: Svg, cx, cy, s, fill):
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.poly([(-14, -5), (10, -15), (10, 15), (-14, 5)], fill, stroke=INK, sw=LINE)
        svg.rect(-19, -6, 7, 12, shade(fill), rx=2, stroke=INK, sw=LINE * .8)
        svg.ellipse(10, 0, 4, 15, shade(fill), stroke=INK, sw=LINE)
        for a in (-25, 0, 25):
            r = math.radians(a)
            svg.line(17 + 2 * math.cos(r), 7 * math.sin(r), 17 + 8 * math.cos(r), 10 * math.sin(r), INK, sw=1.4)


def icon_trophy(svg: Svg, cx, cy, s, fill):
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.path("M-11,-12 C-20,-12 -20,2 -7,2", stroke=INK, sw=2.2)
        svg.path("M11,-12 C20,-12 20,2 7,2", stroke=INK, sw=2.2)
        svg.path("M-12,-16 H12 V-6 C12,4 6,8 0,8 C-6,8 -12,4 -12,-6Z", fill=fill, stroke=INK, sw=LINE)
        svg.rect(-3, 8, 6, 6, shade(fill), stroke=INK, sw=LINE * .7)
        svg.rect(-9, 14, 18, 5, shade(fill, 0.7), rx=1.5, stroke=INK, sw=LINE * .7)
        star_shape(svg, 0, -5, 5, "#ffffff", stroke=None)


def icon_greenhouse(svg: Svg, cx, cy, s, level):
    """The facility of a level: a planter, then a greenhouse growing grander."""
    k = s / 40
    glass = "#cfeaf6"
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.rect(-20, 12, 40, 6, P["soil"], rx=2, stroke=INK, sw=LINE * .7)
        if level <= 2:
            svg.rect(-16, 2, 32, 11, P["wood"], rx=2, stroke=INK, sw=LINE)
            svg.line(-16, 7, 16, 7, P["wood_dark"], sw=1)
            for i, x in enumerate((-10, 0, 10)):
                sprout(svg, x, 3, 10 + 2 * (i % 2))
            if level == 2:
                icon_can(svg, 13, -8, 16)
            return
        w = {3: 24, 4: 26, 5: 28, 6: 30, 7: 32, 8: 34, 9: 36, 10: 38}[level]
        h = 12 + level
        x0, y0 = -w / 2, 12 - h
        roof = f"M{fmt(x0)},{fmt(y0)} Q0,{fmt(y0 - 14 - level * .6)} {fmt(-x0)},{fmt(y0)}Z"
        svg.rect(x0, y0, w, h, glass, stroke=INK, sw=LINE)
        svg.path(roof, fill=tint(glass, .3), stroke=INK, sw=LINE)
        panes = 2 + level // 3
        for i in range(1, panes):
            x = x0 + w * i / panes
            svg.line(x, y0, x, 12, "#8fb8cc", sw=1)
        svg.line(x0, y0 + h / 2, -x0, y0 + h / 2, "#8fb8cc", sw=1)
        svg.rect(-3.5, 12 - 9, 7, 9, P["wood"], stroke=INK, sw=LINE * .6)
        for x in (x0 + 4, -x0 - 4):
            leaf(svg, x, 11, 6, -70, P["leaf"], vein=False)
        svg.path(f"M{fmt(x0 + 3)},{fmt(y0 + 3)} l5,-4", stroke="#ffffff", sw=1.4)
        if level >= 4:  # a can by the wall
            icon_can(svg, x0 - 5, 6, 12)
        if level >= 5:  # flowers by the door
            for x, c in ((-7, P["pink"]), (7, P["yuzu"])):
                svg.circle(x, 8, 2, c, stroke=INK, sw=.5)
        if level == 7 or level == 10:  # the sun over it
            sparkle(svg, -x0 + 4, y0 - 10, 4, "#ffd65a")
        if level >= 6:  # a sprinkler on the ridge
            top = y0 - 14 - level * .6 + 6
            svg.line(0, top + 2, 0, top - 4, INK, sw=1.4)
            for a in (-50, -20, 20, 50):
                r = math.radians(a - 90)
                svg.circle(5 * math.cos(r) * 1.4, top - 4 + 5 * math.sin(r), 1.2, P["sky_top"])
        if level >= 8:  # a pennant
            svg.line(-x0 - 2, y0, -x0 - 2, y0 - 16, INK, sw=1.2)
            svg.poly([(-x0 - 2, y0 - 16), (-x0 + 8, y0 - 13), (-x0 - 2, y0 - 10)], P["red"], stroke=INK, sw=.8)
        if level >= 9:
            sparkle(svg, x0 - 2, y0 - 6, 4, P["yuzu"])
        if level == 10:
            sparkle(svg, 2, y0 - 24, 4.5, P["yuzu"])


def icon_can(svg: Svg, cx, cy, s, fill="#6aa6e8"):
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.path("M-8,-14 C-8,-24 10,-24 10,-14", stroke=INK, sw=2.4)
        svg.poly([(8, -2), (22, -14), (24, -11), (12, 4)], fill, stroke=INK, sw=LINE)
        svg.rect(-14, -12, 24, 26, fill, rx=4, stroke=INK, sw=LINE)
        svg.ellipse(23, -13, 3.5, 2, shade(fill), stroke=INK, sw=LINE * .6)
        svg.rect(-11, -8, 4, 16, "#ffffff", rx=2, opacity=0.45)


def icon_roomplate(svg: Svg, cx, cy, s, level):
    """A room plate with the chief's stars, one per level."""
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.line(-8, -18, 0, -24, INK, sw=1.2)
        svg.line(8, -18, 0, -24, INK, sw=1.2)
        svg.circle(0, -24, 1.8, P["silver"], stroke=INK, sw=.8)
        svg.rect(-21, -18, 42, 36, "#fffdf6", rx=4, stroke=INK, sw=LINE)
        svg.rect(-21, -18, 42, 12, PAGE["room"]["c"], rx=4, stroke=INK, sw=LINE)
        svg.circle(0, -12, 2.6, "#ffffff")
        rows = [min(level, 5), max(0, level - 5)]
        for r, n in enumerate(rows):
            for i in range(n):
                x = (i - (n - 1) / 2) * 7.6
                star_shape(svg, x, 0 + r * 9, 3.8, P["gold"] if level < 10 else "#ffd65a", sw=.6)
        if level == 10:
            svg.rect(-21, -18, 42, 36, "none", rx=4, stroke=P["gold"], sw=1.6)


def icon_bag(svg: Svg, cx, cy, s):
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.path("M-14,-12 L-16,16 C-16,19 16,19 16,16 L14,-12Z", fill="#d8b98a", stroke=INK, sw=LINE)
        svg.path("M-14,-12 C-10,-18 10,-18 14,-12 C8,-9 -8,-9 -14,-12Z", fill="#c4a16f", stroke=INK, sw=LINE * .8)
        svg.rect(-10, -2, 20, 12, "#ffffff", rx=2, stroke=INK, sw=LINE * .5)
        leaf(svg, -5, 4, 11, -25, P["leaf"], vein=False)
        for x, y in ((9, -18), (13, -21), (5, -21)):
            svg.circle(x, y, 1.6, P["soil"])


def icon_lamp(svg: Svg, cx, cy, s):
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        for i in range(8):
            a = math.radians(i * 45)
            svg.line(16 * math.cos(a), -4 + 16 * math.sin(a) * .9, 20 * math.cos(a), -4 + 20 * math.sin(a) * .9,
                     "#f2a93b", sw=2)
        svg.circle(0, -4, 11, "#ffd65a", stroke=INK, sw=LINE)
        svg.circle(-4, -8, 3, "#ffffff", opacity=.8)
        svg.rect(-6, 7, 12, 5, P["grey"], rx=1, stroke=INK, sw=LINE * .7)
        svg.rect(-3, 12, 6, 7, P["navy"], stroke=INK, sw=LINE * .7)
        svg.rect(-10, 18, 20, 3.5, P["navy"], rx=1.5, stroke=INK, sw=LINE * .6)


def icon_seed(svg: Svg, cx, cy, s):
    k = s / 40
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.path("M0,-17 C12,-14 14,6 0,17 C-14,6 -12,-14 0,-17Z", fill=P["gold"], stroke=INK, sw=LINE)
        svg.path("M0,-12 C5,-8 5,6 0,12", stroke=shade(P["gold"], .75), sw=1.4)
        svg.path("M-5,-9 C-7,-4 -7,1 -5,4", stroke="#fff6c8", sw=2)
        sparkle(svg, 12, -13, 5, "#fff6c8")
        sparkle(svg, -13, 9, 3.5, "#fff6c8")


ITEM_ICONS = [icon_bag, icon_can, icon_lamp, icon_seed]


def icon_instructor(svg: Svg, cx, cy, s, level):
    """A coach's kit that grows grander with the level."""
    metal = TIER[level - 1] or P["gold"]
    if level >= 3:
        icon_clipboard(svg, cx + s * .2, cy - s * .02, s * .8)
    if level >= 5 and level < 9:
        icon_stopwatch(svg, cx + s * .36, cy + s * .2, s * .42)
    if level >= 7:
        icon_megaphone(svg, cx - s * .28, cy - s * .22, s * .5, P["red"])
    if level >= 9:
        icon_trophy(svg, cx + s * .4, cy + s * .14, s * .46, P["gold"])
    icon_whistle(svg, cx - s * .05, cy + s * .1, s * (.66 + .02 * level), metal)
    if level == 2 or level >= 4:  # a badge on the lanyard
        star_shape(svg, cx - s * .38, cy - s * .3, s * .11, metal)
    if level == 10:
        sparkle(svg, cx - s * .42, cy + s * .3, s * .1, P["yuzu"])
        sparkle(svg, cx + s * .1, cy - s * .42, s * .12, P["yuzu"])


def icon_album(svg: Svg, cx, cy, s, bright=True):
    k = s / 28
    cover = P["leaf"] if bright else "#b7b2ba"
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        svg.rect(-9, -11, 20, 23, "#ffffff", rx=2, stroke=INK, sw=LINE * .8)
        svg.rect(-11, -12, 19, 23, cover, rx=2.5, stroke=INK, sw=LINE)
        svg.rect(-11, -12, 4, 23, shade(cover), rx=1.5)
        svg.rect(-5, -7, 10, 8, "#fffdf6", rx=1.5, stroke=INK, sw=.6)
        if bright:
            leaf(svg, -3, -2, 7, -35, P["leaf"], vein=False)
            star_shape(svg, 7, -11, 4, P["yuzu"], sw=.6)


# ---------------------------------------------------------------- buttons

BUTTON_LOOK = {
    "plain": dict(face="#fffaf0", edge=P["wood_dark"], lip=P["wood"], ink=TEXT_INK),
    "main": dict(face="#7cc47a", edge="#3f7d4a", lip="#4a8f55", ink="#ffffff"),
    "story": dict(face="#e8799c", edge="#a83f60", lip="#c45a7c", ink="#ffffff"),
    "choice": dict(face="#8fbdf0", edge="#3f6fae", lip="#5b8ed0", ink="#ffffff"),
    "small": dict(face="#fffaf0", edge=P["wood_dark"], lip=P["wood"], ink=TEXT_INK),
}
MAIN = {"bt_enter", "bt_enterinit", "bt_menu11", "bt_menu12", "bt_menu25", "bt_menu26", "bt_menu39",
        "bt_menu40", "bt_menu53", "bt_menu54", "bt_menu61", "bt_menu62"}
STORY = {"bt_enterserihu"}
CHOICE = {"bt_serihu", "bt_sentaku1", "bt_sentaku2", "bt_sentaku3"}
# Entry buttons sit over the lower part of their card: drawn a little
# inside their box so the card's frame shows around them.
ENTRY = {f"bt_menu{n}" for n in list(range(6, 10)) + list(range(14, 24)) + list(range(28, 38))
         + list(range(42, 52)) + list(range(56, 60))}


def draw_button(w, h, caption, size, look, inset=0.0, icon_room=0.0, dot=None):
    svg = Svg(w, h)
    L = BUTTON_LOOK[look]
    x, y = 1.5 + inset, 1.5 + inset * 0.3
    bw, bh = w - 3 - 2 * inset, h - 5 - inset * 0.6
    r = min(bh / 2.2, 16)
    svg.rect(x + 1, y + 4, bw, bh, "#000000", rx=r, opacity=0.14)
    svg.rect(x, y + 2.5, bw, bh, L["lip"], rx=r, stroke=L["edge"], sw=2)
    svg.rect(x, y, bw, bh, L["face"], rx=r, stroke=L["edge"], sw=2)
    svg.rect(x + r * 0.6, y + 3, bw - r * 1.2, max(2.5, bh * 0.16), "#ffffff", rx=bh * 0.08, opacity=0.45)
    cx = x + icon_room + (bw - icon_room) / 2
    halo = shade(L["face"], 0.6) if L["ink"] == "#ffffff" else None
    label(svg, cx, y + bh / 2 + 0.5, caption, size, fill=L["ink"], width=bw - icon_room - 14, halo=halo)
    return svg


def button_jobs() -> list[Job]:
    jobs = []
    seen = set()
    for b in layout_boxes():
        if b.kind != "button" or b.name in seen:
            continue
        seen.add(b.name)
        cap = b.keys.get("caption", "")
        size = float(b.keys.get("size", 20))
        look = ("main" if b.name in MAIN else "story" if b.name in STORY else "choice" if b.name in CHOICE
                else "plain")
        inset = 5.0 if b.name in ENTRY else 0.0
        room = 26.0 if b.name == "bt_enterue3" else 0.0  # the album icon stands at its left

        def draw(w=b.w, h=b.h, cap=cap, size=size, look=look, inset=inset, room=room):
            return draw_button(w, h, cap, size, look, inset, room)
        jobs.append(Job(b.name, 1, draw))
    return jobs


# ---------------------------------------------------------------- message box

def message_box(state: int) -> Svg:
    b = box("ch.mes")
    w, h = b.w, b.h
    svg = Svg(w, h)
    svg.rect(2, 4, w - 3, h - 5, "#000000", rx=14, opacity=0.18)
    svg.rect(1.5, 1.5, w - 4, h - 5, "#fff8ec", rx=14, stroke=P["wood_dark"], sw=3)
    svg.rect(5, 5, w - 11, h - 12, "none", rx=11, stroke=tint(P["wood"], .45), sw=1.2)
    # The icon's place at the left of the top band: the protagonist's blue.
    cx, cy = w / 2 - 180, h / 2 - 88
    svg.circle(cx, cy + 1.5, 38, shade(P["blue"], .9), opacity=.35)
    svg.circle(cx, cy, 37, tint(P["blue"], .72), stroke=P["blue"], sw=2.5)
    svg.circle(cx, cy, 31, "none", stroke="#ffffff", sw=1.5, opacity=.8)
    leaf(svg, cx + 20, cy + 30, 12, -40, P["yuzu"], vein=False)
    # The line's text sits to the right of the icon; a faint ruled paper.
    tx0, tx1 = w / 2 + 50 - 175, w / 2 + 50 + 175
    for i in range(1, 4):
        y = 5 + i * 29.5 + 1
        svg.line(tx0 + 2, y, tx1 - 6, y, "#efe2c8", sw=1)
    if state == 1:
        # Only the next button's place at the bottom right; a small vine at the left.
        for i, (x, a) in enumerate(((26, -30), (44, -150), (62, -25))):
            leaf(svg, x, h - 26, 11, a, P["leaf"] if i % 2 == 0 else P["grass"], vein=False, opacity=.7)
        svg.path(f"M18,{fmt(h - 24)} C40,{fmt(h - 30)} 60,{fmt(h - 20)} 80,{fmt(h - 26)}", stroke=P["leaf_dark"],
                 sw=1.4, opacity=.7)
        return svg
    rows = state - 1
    svg.line(14, 129, w - 14, 129, tint(P["wood"], .3), sw=1.5, stroke_dasharray="2 5")
    for i in range(rows):
        top = h / 2 + 12 + 48 * i - 24  # the label's text starts at the row's top
        y0, hh = top - 3, 34
        svg.rect(5, y0 + 2, 368, hh, shade(P["blue"], .8), rx=9, opacity=.25)
        svg.rect(5, y0, 368, hh, "#eef5fd", rx=9, stroke="#9ec3ee", sw=1.6)
        svg.rect(368 - 8, y0 + 6, 4, hh - 12, "#9ec3ee", rx=2)
    return svg


# ---------------------------------------------------------------- badges

def rank_badge(n: int) -> Svg:
    svg = Svg(100, 60)
    fill = tier_fill(svg, n)
    ink = tier_ink(n)
    edge = shade(TIER[n - 1] or "#b28ce0", .7)
    # Ribbon tails behind, then the plate.
    for sx in (-1, 1):
        x = 50 + sx * 40
        svg.poly([(x, 30), (x + sx * 9, 30), (x + sx * 4, 40), (x + sx * 9, 50), (x - sx * 6, 50)],
                 shade(TIER[n - 1] or "#6aa6e8", .78), stroke=INK, sw=LINE * .7)
    svg.rect(9, 10, 82, 34, "#000000", rx=10, opacity=.15)
    svg.rect(8, 7, 84, 36, fill, rx=10, stroke=edge, sw=2.2)
    svg.rect(13, 10, 74, 6, "#ffffff", rx=3, opacity=.35)
    halo = None if ink == TEXT_INK else shade(TIER[n - 1], .6)
    label(svg, 34, 25.5, "ランク", 13, fill=ink, halo=halo)
    label(svg, 72, 25, str(n), 24 if n < 10 else 21, fill=ink, halo=halo or ("#ffffff" if n == 10 else None))
    for i in range(min(3, (n - 1) // 3 + 1)):
        star_shape(svg, 50 + (i - (min(3, (n - 1) // 3 + 1) - 1) / 2) * 10, 51, 4.2, P["yuzu"], sw=.7)
    return svg


def level_badge(kind: str, n: int) -> Svg:
    """The council page's level in use: 100x60, icon at the left."""
    svg = Svg(100, 60)
    c = PAGE[kind]["c"]
    svg.rect(4, 7, 94, 50, "#000000", rx=12, opacity=.15)
    svg.rect(3, 4, 94, 50, "#fffaf0", rx=12, stroke=shade(c, .8), sw=2.4)
    svg.rect(3, 4, 38, 50, tint(c, .55), rx=12)
    svg.rect(29, 4, 12, 50, tint(c, .55))
    svg.rect(3, 4, 94, 50, "none", rx=12, stroke=shade(c, .8), sw=2.4)
    icon_for(svg, kind, n, 22, 29, 30)
    label(svg, 69, 18, PAGE[kind]["name"], 13, fill=shade(c, .6))
    label(svg, 69, 38, str(n) if kind == "secretary" else f"Lv.{n}", 20 if kind == "secretary" else 18)
    return svg


def icon_for(svg, kind, n, cx, cy, s):
    if kind == "instructor":
        icon_instructor(svg, cx, cy, s, n)
    elif kind == "facility":
        icon_greenhouse(svg, cx, cy, s, n)
    elif kind == "room":
        icon_roomplate(svg, cx, cy, s, n)
    elif kind == "item":
        ITEM_ICONS[n - 1](svg, cx, cy, s)
    else:  # a secretary's pen and ribbon
        k = s / 40
        with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
            svg.rect(-14, -16, 24, 30, "#ffffff", rx=2, stroke=INK, sw=LINE)
            for i in range(4):
                svg.line(-10, -9 + i * 6, 6, -9 + i * 6, P["grey"], sw=1.4)
            svg.poly([(8, 14), (18, -12), (22, -10), (12, 16), (8, 18)], PAGE["secretary"]["c"], stroke=INK,
                     sw=LINE * .8)
            svg.circle(-14, -16, 5, P["red"], stroke=INK, sw=.8)


def field_badge(kind: str, n: int) -> Svg:
    """62x56: the level in use on the field (the game writes its name below)."""
    svg = Svg(62, 56)
    c = PAGE[kind]["c"]
    svg.rect(3, 4, 58, 51, "#000000", rx=12, opacity=.16)
    svg.rect(2, 2, 58, 51, "#fffaf0", rx=12, stroke=shade(c, .8), sw=2.4)
    svg.rect(5, 5, 52, 30, tint(c, .6), rx=9)
    icon_for(svg, kind, n, 31, 21, 30)
    label(svg, 31, 44, f"Lv.{n}", 14)
    return svg


def item_badge(n: int) -> Svg:
    svg = Svg(62, 56)
    c = PAGE["item"]["c"]
    svg.rect(3, 4, 58, 51, "#000000", rx=12, opacity=.16)
    if n == 5:  # no item in effect: an empty place
        svg.rect(2, 2, 58, 51, "#f3efe6", rx=12, stroke="#b9b2a6", sw=2, stroke_dasharray="5 4")
        svg.circle(31, 22, 11, "none", stroke="#c9c2b6", sw=2, stroke_dasharray="3 3")
        label(svg, 31, 44, "なし", 13, fill="#8e8a94")
        return svg
    svg.rect(2, 2, 58, 51, "#fff3f7", rx=12, stroke="#e0668f", sw=2.6)
    svg.circle(31, 22, 17, tint(P["pink"], .6))
    ITEM_ICONS[n - 1](svg, 31, 21, 30)
    sparkle(svg, 50, 11, 4.5, P["yuzu"])
    label(svg, 31, 44, "効果中", 12, fill="#c2456f")
    return svg


# ---------------------------------------------------------------- council: entry cards

def entry_card(kind: str, n: int, state: int) -> Svg:
    svg = Svg(100, 100)
    nums = numbers()
    price = nums.prices[kind][n - 1]
    c = PAGE[kind]["c"]

    def content(s: Svg):
        s.rect(4, 4, 92, 58, tint(c, .78))
        s.ellipse(50, 52, 34, 7, tint(c, .55))
        # The price tag and state ribbon take the top corners.
        icon_for(s, kind, n, 50, 44, 38)
        # Below the picture: the level and price (the entry button covers
        # this strip while the entry is offered; a locked one shows it).
        s.rect(4, 62, 92, 36, "#fffaf0")
        s.line(4, 62, 96, 62, tint(c, .4), sw=1.2)
        label(s, 50, 74, ITEMS[n - 1] if kind == "item" else f"Lv.{n}", 14, width=86)
        label(s, 50, 89, pts(price) if price else "はじめから", 12, fill=shade(c, .6), weight="normal")
    card(svg, state, content)
    if state == 1:
        price_tag(svg, pts(price) if price else "無料", shade(c, .8), shade(c, .55))
    return svg


# ---------------------------------------------------------------- council: the panel

PANEL_W, PANEL_H = 440, 180


def panel_frame(svg: Svg, head: str, head_c: str, right: str | None = None):
    rounded_panel(svg, 2, 2, PANEL_W - 6, PANEL_H - 7, r=14)
    clip = svg.clip(f'<rect x="2" y="2" width="{PANEL_W - 6}" height="{PANEL_H - 7}" rx="14"/>')
    svg.rect(2, 2, PANEL_W - 6, 36, head_c, clip_path=clip)
    svg.line(2, 38, PANEL_W - 4, 38, shade(head_c, .75), sw=1.5)
    svg.rect(2, 2, PANEL_W - 6, PANEL_H - 7, "none", rx=14, stroke=UI["panel_edge"], sw=2.5)
    label(svg, 18, 20, head, 19, fill="#ffffff", anchor="start", halo=shade(head_c, .7), width=300)
    if right:
        tw = text_w(right, 15) + 18
        svg.rect(PANEL_W - 16 - tw, 8, tw, 24, "#ffffff", rx=12, stroke=shade(head_c, .8), sw=1.5)
        label(svg, PANEL_W - 16 - tw / 2, 20, right, 15, fill=shade(head_c, .55))


def body(svg: Svg, lines: list[str], size=15, top=62, gap=1.42, x=20):
    for i, s in enumerate(lines):
        bold = s.startswith("!")
        s = s.lstrip("!")
        sz = fit_size(s, size, PANEL_W - 2 * x - 4, 13)
        svg.text(x, top + i * size * gap, s, sz, fill=TEXT_INK, anchor="start", weight="bold" if bold else "normal")


def hint(svg: Svg, s: str):
    svg.text(PANEL_W - 18, PANEL_H - 16, s, 12, fill="#8a7a6a", anchor="end")


def rank_line(n: int) -> str:
    return f"教官・施設・室長が全部Lv.{n}以上でランク{n}：No.{numbers().top_kind(n)}まで生える"


def describe(kind: str, k: int) -> tuple[str, str, list[str]]:
    """Title, price label and body lines of entry k on a page."""
    nm = numbers()
    price = nm.prices[kind][k - 1]
    pl = pts(price) if price else "無料（はじめから）"
    if kind == "secretary":
        sp, wi, rb = nm.spawn_odds(1, 1, k), nm.wither_odds(1, 1, k), 2 * k
        first = {1: "はじめからいてくれる、たのもしい秘書。", 2: "芽が出やすくなる秘書。",
                 3: "生徒がしおれにくく、めずらしい生徒も出やすい。", 4: "いちばん芽が出やすく、しおれにくい秘書。"}[k]
        return (f"秘書{k}", pl, [first,
                                 f"芽が出る確率：毎秒 1/{sp}（15分・教官Lv.1）",
                                 f"しおれる確率：毎秒 1/{wi}（15分・施設Lv.1）",
                                 f"芽が出るたび レア度 +{rb}（室長のぶんと合わせて）"])
    if kind == "instructor":
        return (f"教官 Lv.{k}", pl, ["!生徒の芽が出やすくなる。",
                                     f"15分・秘書1なら 空き区画に毎秒 1/{nm.spawn_odds(1, k, 1)} で芽が出る",
                                     f"（Lv.1は 1/{nm.spawn_odds(1, 1, 1)}。長いコースほどゆっくり）",
                                     rank_line(k)])
    if kind == "facility":
        return (f"施設 Lv.{k}", pl, ["!育った生徒がしおれにくくなる。",
                                     f"時間切れのあと 15分・秘書1なら毎秒 1/{nm.wither_odds(1, k, 1)} でしおれる",
                                     f"（Lv.1は 1/{nm.wither_odds(1, 1, 1)}。長いコースほど長もち）",
                                     rank_line(k)])
    if kind == "room":
        return (f"室長 Lv.{k}", pl, ["!めずらしい生徒が出やすくなる。",
                                     f"芽が出るたび レア度 +{2 * k}（秘書の番号×2 も加わる）",
                                     "ランクが高いほど、めずらしい種類まで生える",
                                     rank_line(k)])
    share = nm.live_item_share * k
    flavour = ["畑にまくと、めずらしい生徒が出やすくなる。", "ひと晩おいた特製の水。めずらしい生徒を呼ぶ。",
               "畑を照らすと、めずらしい生徒がよく育つ。", "いちばんめずらしい生徒を呼ぶ、金色のたね。"][k - 1]
    return (ITEMS[k - 1], pl, [flavour,
                               f"!次に芽が出る{nm.item_spawns}人まで レア度 +{share}",
                               f"（留守のあいだに出る芽は +{nm.replay_item_share * k}）",
                               "買うと、いま効いているアイテムと入れかわる"])


def panel(kind: str, state: int) -> Svg:
    svg = Svg(PANEL_W, PANEL_H)
    n = 10 if kind in ("instructor", "facility", "room") else 4
    c = PAGE[kind]["c"]
    item = kind == "item"
    if state <= n:
        title, price, lines = describe(kind, state)
        panel_frame(svg, title, c, price)
        body(svg, lines)
        hint(svg, "決定で 確認へ")
        return svg
    r = state - n
    if r == 1:
        panel_frame(svg, "確認", P["blue"])
        label(svg, PANEL_W / 2, 76, "購入しますか？", 24)
        notes = (["価格のポイントを払って、すぐに使います。", "同じアイテムも、何度でも買えます。"] if item else
                 ["持っていなければ、価格のポイントで購入します。",
                  "持っている" + ("秘書なら、無料で交代します。" if kind == "secretary" else "Lvなら、無料で切りかえます。")])
        for i, s in enumerate(notes):
            label(svg, PANEL_W / 2, 112 + i * 22, s, 15, weight="normal", width=PANEL_W - 40)
        hint(svg, "はい／いいえ で答えてください")
    elif r == 2:
        panel_frame(svg, "完了", P["leaf_dark"])
        label(svg, PANEL_W / 2, 78, "購入しました！" if item else "決定しました！", 24, fill=P["leaf_dark"])
        s = (f"畑にもどると、次の{numbers().item_spawns}人に効きはじめます。" if item
             else "畑にもどると、新しい生徒会で育ちはじめます。")
        label(svg, PANEL_W / 2, 116, s, 15, weight="normal", width=PANEL_W - 40)
        for x, a in ((40, -40), (398, -140)):
            leaf(svg, x, 80, 16, a, P["leaf"])
        hint(svg, "決定で とじる")
    elif r == 3:
        panel_frame(svg, "キャンセル", "#9a929c")
        label(svg, PANEL_W / 2, 78, "キャンセルしました", 24)
        label(svg, PANEL_W / 2, 116, "ポイントはそのままです。", 15, weight="normal")
        hint(svg, "決定で とじる")
    else:
        panel_frame(svg, "ポイント不足", P["red"])
        label(svg, PANEL_W / 2, 78, "ポイントが足りません", 24, fill=shade(P["red"], .85))
        label(svg, PANEL_W / 2, 116, "畑で収穫して、ポイントをためましょう。", 15, weight="normal")
        hint(svg, "決定で とじる")
    return svg


COUNCIL_PAGES = [("seitokai2", "secretary", 8), ("seitokai3", "instructor", 14), ("seitokai4", "facility", 14),
                 ("seitokai5", "room", 14), ("seitokai6", "item", 8)]


def council_jobs() -> list[Job]:
    jobs = []
    for screen, kind, states in COUNCIL_PAGES:
        assert box("mcsentakusi", screen).keys.get("frames") == str(states)
        name = screen_job_name(screen, "mcsentakusi")
        for s in range(1, states + 1):
            jobs.append(Job(name, s, lambda kind=kind, s=s: panel(kind, s)))
        if kind == "secretary":
            continue  # the secretaries' own portraits are drawn with the people
        count = 4 if kind == "item" else 10
        card_states = (1, 5) if kind == "item" else (1, 2, 3, 4)
        for k in range(1, count + 1):
            for st in card_states:
                jobs.append(Job(screen_job_name(screen, f"buy{k}"), st,
                                lambda kind=kind, k=k, st=st: entry_card(kind, k, st)))
    for n in range(1, 11):
        jobs.append(Job("rankmc", n, lambda n=n: rank_badge(n)))
    for name, kind, top in (("kazu1", "secretary", 4), ("kazu2", "instructor", 10), ("kazu3", "facility", 10),
                            ("kazu4", "room", 10)):
        for n in range(1, top + 1):
            jobs.append(Job(name, n, lambda kind=kind, n=n: level_badge(kind, n)))
    return jobs


# ---------------------------------------------------------------- field

def lamp(lit: bool) -> Svg:
    svg = Svg(60, 16)
    if lit:
        svg.rect(1, 1, 58, 14, "#ffe27a", rx=7, stroke="#c98a1e", sw=1.6)
        svg.rect(5, 3, 50, 4, "#ffffff", rx=2, opacity=.6)
        for x in (10, 50):
            sparkle(svg, x, 8.5, 3.2, "#ffffff")
    else:
        svg.rect(1, 1, 58, 14, "#d9d2c6", rx=7, stroke="#a89f92", sw=1.4)
        svg.rect(5, 3, 50, 3.5, "#ffffff", rx=1.75, opacity=.35)
    return svg


def bar_frame() -> Svg:
    svg = Svg(108, 20)
    svg.rect(1, 1.5, 106, 17, P["wood_dark"], rx=8.5)
    svg.rect(1, 1, 106, 17, P["wood"], rx=8.5, stroke=INK, sw=1.2)
    svg.rect(4, 4, 100, 12, "#5b3f2c", rx=6)
    svg.rect(4, 4, 100, 3, "#000000", rx=1.5, opacity=.18)
    return svg


def bar_fill() -> Svg:
    svg = Svg(100, 12)
    svg.rect(0, 0, 100, 12, P["leaf"], rx=6)
    svg.rect(0, 7, 100, 5, P["leaf_dark"], rx=2.5, opacity=.55)
    svg.rect(3, 2, 94, 3, "#ffffff", rx=1.5, opacity=.45)
    for x in range(10, 100, 20):
        svg.line(x, 2, x - 3, 10, "#ffffff", sw=1.2, opacity=.18)
    return svg


def meibo(state: int) -> Svg:
    svg = Svg(28, 28)
    icon_album(svg, 14, 14.5, 27, bright=state == 2)
    return svg


def time_away_panel() -> Svg:
    b = box("loadmc")
    w, h = b.w, b.h
    svg = Svg(w, h)
    rounded_panel(svg, 3, 3, w - 8, h - 9, r=18, sw=3)
    svg.rect(14, 20, w - 28, 40, tint(P["leaf"], .55), rx=20)
    leaf(svg, w - 34, 40, 14, -150, P["leaf"])  # the game sets its title from the left
    # Soft places for the three heroines' marks.
    for dx in (-130, 0, 130):
        cx = w / 2 + dx
        svg.rect(cx - 56, 180 - 76, 112, 152, "#fdf0dc", rx=14, stroke="#efdcbf", sw=1.5)
    label(svg, w / 2, h - 20, "そのあいだの畑の時間を進めました", 14, weight="normal", fill="#7a6655")
    return svg


def harvest_frame(f: int) -> Svg:
    """The burst as a student is harvested: strongest at once, then fading out."""
    svg = Svg(88, 72)
    cx, cy = 44, 38
    t = max(0, f - 2) / 9  # 0 at frame 2, 1 at frame 11
    if f == 1:
        t = -0.12
    fade = 1 - t ** 1.4 if t > 0 else 1
    rr = 14 + 16 * (t if t > 0 else 0)
    svg.circle(cx, cy, rr, "none", stroke="#ffffff", sw=max(.5, 5 * fade), opacity=.9 * fade)
    svg.circle(cx, cy, rr * .8 + 2, "none", stroke=P["yuzu"], sw=max(.5, 2.5 * fade), opacity=.8 * fade)
    if t < .35:
        glow = 1 - t / .35
        svg.circle(cx, cy, 12 + 6 * glow, "#fff6c8", opacity=.85 * glow)
        sparkle(svg, cx, cy, 16 * glow + 6, "#ffffff", opacity=glow)
    rnd = __import__("random").Random(7)
    for i in range(7):
        a = i * 360 / 7 + rnd.uniform(-12, 12)
        dist = 8 + (22 + rnd.uniform(-3, 3)) * (max(t, 0) ** .7)
        x = cx + dist * math.cos(math.radians(a))
        y = cy + dist * math.sin(math.radians(a)) * .8 + 10 * max(t, 0) ** 2
        leaf(svg, x, y, 11 * (1 - .3 * max(t, 0)), a + 140 * max(t, 0), P["leaf"] if i % 2 else P["grass"],
             vein=False, opacity=fade)
    for i in range(5):
        a = i * 72 + 36
        dist = 12 + 24 * max(t, 0) ** .8
        sparkle(svg, cx + dist * math.cos(math.radians(a)), cy + dist * math.sin(math.radians(a)) * .8 - 4 * t,
                4.5 * fade + .5, P["yuzu"] if i % 2 else "#ffffff", opacity=fade)
    return svg


def harvest_points(kind: int) -> Svg:
    """The figure inside the burst, seen only while it plays: the points
    that kind pays, popping up in the colour of the rank that opened it."""
    svg = Svg(60, 60)
    nm = numbers()
    tier = next(r for r in range(1, 11) if nm.top_kind(r) >= kind)
    s = f"+{nm.points[kind - 1]}"
    size = fit_size(s, 22, 56, 14)
    fill = TIER[tier - 1] or svg.linear([(i / 4, c) for i, c in enumerate(RAINBOW)], 0, 0, 1, 0)
    if tier <= 6:  # lighter, to read on the soil
        fill = tint(TIER[tier - 1], 0.45)
    if kind == 2:  # a withered one pays little: a dry leaf beside it
        leaf(svg, 10, 44, 14, -35, "#b99a62")
        fill = "#b99a62"
    y = 30 + size * 0.36
    svg.add(f'<text x="30" y="{fmt(y)}" font-family="{FONT}" font-size="{fmt(size)}" text-anchor="middle" '
            f'font-weight="bold" fill="none" stroke="{INK}" stroke-width="{fmt(size * 0.26)}" '
            f'stroke-linejoin="round">{s}</text>')
    svg.text(30, y, s, size, fill=fill, weight="bold")
    if tier >= 7:
        sparkle(svg, 50, 14, 5, P["yuzu"])
    return svg


def new_marker(f: int) -> Svg:
    """Frames 2-11 loop: a small yellow burst with 新 that bobs and pulses."""
    svg = Svg(24, 24)
    ph = (f - 2) / 10 * 2 * math.pi
    dy = -1.6 * abs(math.sin(ph))
    sc = 1 + .06 * math.cos(ph * 2)
    with svg.group(f"translate({fmt(12)} {fmt(12 + dy)}) scale({fmt(sc)})"):
        svg.poly(star(0, 0, 11.2, 8.6, points=10, rot=-90 + (f - 2) * 3.6), "#ffd34d", stroke="#b8551f", sw=1.2)
        svg.text(0, 4.4, "新", 12, fill="#c2351d", weight="bold")
    return svg


def field_jobs() -> list[Job]:
    jobs = []
    for name in ("min15", "min30", "hr1", "hr3", "hr8"):
        jobs.append(Job(name, 1, lambda: lamp(False)))
        jobs.append(Job(name, 2, lambda: lamp(True)))
    jobs.append(Job("timkaku", 1, bar_frame))
    jobs.append(Job("timkaku.timbar", 1, bar_fill))
    jobs += [Job("meibo", s, lambda s=s: meibo(s)) for s in (1, 2)]
    jobs.append(Job("loadmc", 1, time_away_panel))
    for n in range(1, 11):
        jobs.append(Job("kyoukanmc", n, lambda n=n: field_badge("instructor", n)))
        jobs.append(Job("sisetumc", n, lambda n=n: field_badge("facility", n)))
        jobs.append(Job("situtyoumc", n, lambda n=n: field_badge("room", n)))
    for n in range(1, 6):
        jobs.append(Job("itemmc", n, lambda n=n: item_badge(n)))
    # zen frame 12 jumps on to 100 at once, so it is never on screen.
    # The effect plays from state 2; state 1 is never shown.
    jobs += [Job("zen#", f, lambda f=f: harvest_frame(f)) for f in range(2, 12)]
    jobs += [Job("zen#.hito", k, lambda k=k: harvest_points(k)) for k in range(1, 31)]
    jobs += [Job("mk#.newitem", f, lambda f=f: new_marker(f)) for f in range(2, 12)]
    return jobs


# ---------------------------------------------------------------- picture book

def slot_mark(state: int) -> Svg:
    svg = Svg(88, 88)
    if state == 3:  # no entry on this page's slot
        svg.rect(8, 8, 72, 72, "none", rx=14, stroke="#d8cfc2", sw=2, stroke_dasharray="4 5")
        return svg
    fill, edge = {1: ("#e9e3da", "#b2a898"), 2: ("#eaf7e2", P["leaf_dark"]), 4: ("#fff3c4", "#c9961e")}[state]
    svg.rect(5, 7, 80, 79, "#000000", rx=16, opacity=.14)
    svg.rect(4, 4, 80, 79, fill, rx=16, stroke=edge, sw=2.6)
    if state == 1:
        svg.ellipse(44, 60, 20, 6, "#cfc6b8")
        label(svg, 44, 40, "？", 30, fill="#b2a898")
    elif state == 2:
        svg.ellipse(44, 62, 22, 6, tint(P["soil"], .4))
        sprout(svg, 44, 62, 34)
        svg.circle(68, 20, 10, P["leaf"], stroke="#ffffff", sw=2)
        svg.path("M63,20 l3.5,3.5 l6,-7", stroke="#ffffff", sw=2.6)
    else:
        svg.rect(9, 9, 70, 69, "none", rx=12, stroke="#ffffff", sw=1.6)
        svg.ellipse(44, 62, 22, 6, tint(P["soil"], .4))
        sprout(svg, 44, 62, 30, P["gold"])
        svg.poly([(58, 4), (76, 4), (76, 30), (67, 24), (58, 30)], P["red"], stroke=INK, sw=1)
        star_shape(svg, 67, 14, 5, P["yuzu"], sw=.6)
        label(svg, 44, 76, "アルバム", 12, fill="#8a6212")
    return svg


def book_jobs() -> list[Job]:
    return [Job("ck#", s, lambda s=s: slot_mark(s)) for s in (1, 2, 3, 4)]


# ---------------------------------------------------------------- title, loading, transition

def new_game_window() -> Svg:
    b = box("syokikawin")
    w, h = b.w, b.h
    svg = Svg(w, h)
    rounded_panel(svg, 3, 3, w - 8, h - 9, r=20, sw=3)
    svg.rect(3, 3, w - 8, 62, tint(P["leaf"], .5), rx=20)
    svg.rect(3, 45, w - 8, 20, tint(P["leaf"], .5))
    svg.line(3, 65, w - 5, 65, P["leaf_dark"], sw=1.5, opacity=.6)
    svg.rect(3, 3, w - 8, h - 9, "none", rx=20, stroke=UI["panel_edge"], sw=3)
    label(svg, w / 2, 25, "はじめまして", 20, fill="#ffffff", halo=P["leaf_dark"])
    label(svg, w / 2, 51, "記録が見つかりませんでした", 14, fill=TEXT_INK, weight="normal")
    for x, a in ((28, -35), (w - 28, -145)):
        leaf(svg, x, 30, 16, a, P["leaf"])
    # The window's three buttons are drawn by the game below the band.
    return svg


def loading_screen() -> Svg:
    svg = Svg(480, 800)
    svg.rect(0, 0, 480, 800, svg.linear([(0, "#cdeefa"), (0.6, "#f3fbf0"), (1, "#fdf3e1")]))
    svg.circle(370, 150, 46, "#fff2b8", opacity=.9)
    svg.circle(370, 150, 32, "#ffe27a")
    svg.path("M0,560 C120,530 360,530 480,560 V800 H0Z", fill=P["grass"])
    svg.path("M0,600 C140,575 340,585 480,605 V800 H0Z", fill=tint(P["leaf"], .2))
    # the seedling, sprouting in its pot above the game's loading text
    svg.path("M190,308 L200,360 C202,368 278,368 280,360 L290,308Z", fill="#d98a5a", stroke=INK, sw=LINE * 1.4)
    svg.rect(182, 296, 116, 16, "#c97a4a", rx=5, stroke=INK, sw=LINE * 1.4)
    svg.ellipse(240, 298, 52, 4.5, P["soil_dark"])
    svg.path("M240,298 C238,272 246,252 240,232", stroke=P["leaf_dark"], sw=5)
    leaf(svg, 240, 234, 46, -28, P["leaf"])
    leaf(svg, 240, 242, 40, -160, P["grass"])
    sparkle(svg, 292, 206, 8, "#ffffff")
    sparkle(svg, 186, 222, 6, P["yuzu"])
    return svg


def transition_screen() -> Svg:
    svg = Svg(480, 800)
    svg.rect(0, 0, 480, 800, svg.linear([(0, "#e6f7d9"), (1, "#fff8ec")]))
    svg.path("M-20,820 C120,560 300,360 500,-20 V820Z", fill=tint(P["grass"], .55), opacity=.8)
    svg.path("M-20,820 C180,640 360,520 500,300 V820Z", fill=tint(P["leaf"], .35), opacity=.8)
    rnd = __import__("random").Random(12)
    for i in range(26):
        x, y = rnd.uniform(20, 460), rnd.uniform(20, 780)
        leaf(svg, x, y, rnd.uniform(16, 30), rnd.uniform(-180, 180),
             [P["leaf"], P["grass"], P["yuzu"], "#9fd98a"][i % 4], opacity=rnd.uniform(.55, .95))
    for i in range(8):
        sparkle(svg, rnd.uniform(30, 450), rnd.uniform(40, 760), rnd.uniform(4, 9), "#ffffff", opacity=.9)
    return svg


def screen_jobs() -> list[Job]:
    return [Job("syokikawin", 1, new_game_window), Job("loading", 1, loading_screen),
            Job("transition", 1, transition_screen)]


def jobs() -> list[Job]:
    out = button_jobs()
    out += [Job("ch.mes", s, lambda s=s: message_box(s)) for s in (1, 2, 3, 4)]
    out += council_jobs() + field_jobs() + book_jobs() + screen_jobs()
    return out
