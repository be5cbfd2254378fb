"""The places: scene backgrounds and the backdrops of the game's screens.

Which place, light and season each scene background shows comes from
scenes/backgrounds.txt; this module only knows how to draw each place.
Scene backgrounds keep their detail in the upper 500 px: the message box
covers the rest, and a heroine stands in the middle, so the sides and the
sky above her head carry each place's character.
"""

from __future__ import annotations

import math
import random
from pathlib import Path

from . import common as C
from .common import INK, PALETTE as P, Job, Svg, box, mix, shade, tint

W, H = 480, 800
LIST = C.ROOT / "scenes" / "backgrounds.txt"
LIGHTS = ("day", "evening", "dusk", "night")
SEASONS = ("spring", "summer", "autumn", "winter", "-")
THIN = C.LINE * 0.6

# Sky colours before the light overlay darkens or warms them.
SKIES = {
    "day": [(0, "#7cc3ec"), (1, "#d4f0fb")],
    "evening": [(0, "#f0976a"), (0.55, "#f9c287"), (1, "#ffe7b0")],
    "dusk": [(0, "#4b4d93"), (0.55, "#9a7bb5"), (1, "#f3b08e")],
    "night": [(0, "#1c2a66"), (1, "#4a5d9c")],
}

LAMP = "#ffe3a0"   # lit windows and lamps at evening and night


# ---------------------------------------------------------------- the list

def read_list(path: Path | None = None) -> dict[int, dict]:
    """Background number -> place, light, season and description."""
    path = path or LIST
    out: dict[int, dict] = {}
    for i, raw in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        parts = line.split(None, 4)
        if len(parts) < 5 or not parts[0].isdigit():
            raise SystemExit(f"{path}:{i}: expected 'N place light season description'")
        n, place, light, season, desc = int(parts[0]), parts[1], parts[2], parts[3], parts[4]
        if light not in LIGHTS or season not in SEASONS:
            raise SystemExit(f"{path}:{i}: unknown light or season: {light} {season}")
        if n in out:
            raise SystemExit(f"{path}:{i}: background {n} listed twice")
        out[n] = dict(place=place, light=light, season=season, desc=desc)
    return out


# ---------------------------------------------------------------- kit

class Ctx:
    """One picture in progress: its light, season, seeded variety and the
    lamps that are drawn after the light overlay so that they glow."""

    def __init__(self, svg: Svg, light="day", season="-", seed=1):
        self.svg, self.light, self.season = svg, light, season
        self.rng = random.Random(seed)
        self.late: list = []

    @property
    def dark(self) -> bool:
        return self.light in ("night", "dusk")

    def glow(self, fn):
        self.late.append(fn)


def soft_radial(svg: Svg, colour: str, opacity: float) -> str:
    gid = svg.uid("r")
    svg.defs.append(f'<radialGradient id="{gid}"><stop offset="0" stop-color="{colour}" stop-opacity="{opacity}"/>'
                    f'<stop offset="1" stop-color="{colour}" stop-opacity="0"/></radialGradient>')
    return f"url(#{gid})"


def halo(svg: Svg, x, y, r, colour=LAMP, opacity=0.55):
    svg.circle(x, y, r, soft_radial(svg, colour, opacity))


def sky(c: Ctx, y0=0, y1=420, x0=0, x1=W, stars=True, light=None):
    s = c.svg
    light = light or c.light
    s.rect(x0, y0, x1 - x0, y1 - y0, s.linear(SKIES[light]))
    if light == "night" and stars:
        rng = random.Random(7 + int(x0) + int(y0))
        pts = [(rng.uniform(x0 + 4, x1 - 4), rng.uniform(y0 + 4, y0 + (y1 - y0) * 0.85), rng.random())
               for _ in range(int((x1 - x0) * (y1 - y0) / 2600))]
        c.glow(lambda: [s.circle(x, y, 0.7 + 1.1 * k * k, "#fffbe8", opacity=0.55 + 0.45 * k) for x, y, k in pts])


def cloud(svg: Svg, x, y, k=1.0, fill="#ffffff", opacity=0.9):
    with svg.group(f"translate({C.fmt(x)} {C.fmt(y)}) scale({C.fmt(k)})", opacity=opacity):
        svg.path("M-40,10 a16,16 0 0 1 14,-20 a22,22 0 0 1 38,-6 a16,16 0 0 1 28,10 a12,12 0 0 1 0,16 z", fill=fill)


def moon(c: Ctx, x, y, r=16):
    s = c.svg
    c.glow(lambda: (halo(s, x, y, r * 3.2, "#fff6d0", 0.35), s.circle(x, y, r, "#fff6d6"),
                    s.circle(x + r * 0.45, y - r * 0.25, r * 0.86, mix("#2a3668", "#3a4a80", 0.5))))


FOLIAGE = {
    "spring": ("#f8cfdc", "#f2a7bf"),
    "summer": ("#4f9e55", "#3c8045"),
    "autumn": ("#eb9a45", "#d4643a"),
    "winter": None,
    "-": ("#7cc27a", "#5aa35e"),
}


def tree(c: Ctx, x, base, h, season=None, kind="round"):
    """A tree by the season: blossom, deep green, red leaves, or bare."""
    s = c.svg
    season = season or c.season
    trunk = "#8a5f44"
    s.path(f"M{x - h * 0.05},{base} L{x - h * 0.03},{base - h * 0.5} L{x + h * 0.03},{base - h * 0.5} "
           f"L{x + h * 0.05},{base} Z", fill=trunk, stroke=INK, sw=THIN)
    if kind == "pine":  # evergreen whatever the season
        for i in range(3):
            yb = base - h * (0.3 + 0.22 * i)
            w = h * (0.42 - 0.1 * i)
            s.poly([(x - w, yb), (x, yb - h * 0.4), (x + w, yb)], "#3f7a4e", stroke=INK, sw=THIN)
            s.poly([(x - w * 0.7, yb - 2), (x, yb - h * 0.36), (x - w * 0.1, yb - 2)], "#4f9160")
        return
    if FOLIAGE[season] is None:
        rng = random.Random(int(x * 7 + base))

        def branch(x0, y0, ang, ln, depth):
            x1, y1 = x0 + ln * math.cos(ang), y0 - ln * math.sin(ang)
            s.line(x0, y0, x1, y1, trunk, sw=max(1.0, depth * 1.3))
            if depth > 1:
                for d in (-0.45, 0.4):
                    branch(x1, y1, ang + d + rng.uniform(-0.15, 0.15), ln * 0.68, depth - 1)

        for a in (1.2, 1.57, 1.95):
            branch(x, base - h * 0.45, a, h * 0.22, 4)
        return
    top = base - h
    light_c, dark_c = FOLIAGE[season]
    r = h * 0.3
    blobs = [(0, -r * 0.2, r), (-r * 0.75, r * 0.25, r * 0.72), (r * 0.75, r * 0.25, r * 0.72)]
    for dx, dy, rr in blobs:
        s.circle(x + dx, top + r + dy, rr, dark_c, stroke=INK, sw=THIN)
    for dx, dy, rr in blobs:
        s.circle(x + dx - rr * 0.1, top + r + dy - rr * 0.12, rr * 0.8, light_c)
    if season == "spring":
        rng = random.Random(int(x + base))
        for _ in range(7):
            s.circle(x + rng.uniform(-r, r), top + r + rng.uniform(-r * 0.6, r * 0.6), 2.2, "#ffffff", opacity=0.8)


def petals(c: Ctx, n=18, y1=480):
    rng = random.Random(3)
    for _ in range(n):
        x, y, a = rng.uniform(0, W), rng.uniform(20, y1), rng.uniform(0, 180)
        c.svg.ellipse(0, 0, 3.2, 1.8, "#f6b8c9", transform=f"translate({x:.1f} {y:.1f}) rotate({a:.0f})")


def leaves_falling(c: Ctx, n=14, y1=480):
    rng = random.Random(5)
    for _ in range(n):
        x, y, a = rng.uniform(0, W), rng.uniform(20, y1), rng.uniform(0, 180)
        col = rng.choice(("#e07a3a", "#e8a63e", "#c9503a"))
        c.svg.ellipse(0, 0, 4, 2.2, col, transform=f"translate({x:.1f} {y:.1f}) rotate({a:.0f})")


def window(c: Ctx, x, y, w, h, view, frame="#ffffff", cols=2, rows=1, sill=True):
    """A window that shows ``view(c, x, y, w, h)`` through its panes."""
    s = c.svg
    clip = s.clip(f'<rect x="{C.fmt(x)}" y="{C.fmt(y)}" width="{C.fmt(w)}" height="{C.fmt(h)}"/>')
    s.add(f'<g clip-path="{clip}">')
    view(c, x, y, w, h)
    s.add("</g>")
    s.rect(x, y, w, h, "none", stroke=frame, sw=6)
    for i in range(1, cols):
        s.line(x + w * i / cols, y, x + w * i / cols, y + h, frame, sw=4)
    for j in range(1, rows):
        s.line(x, y + h * j / rows, x + w, y + h * j / rows, frame, sw=4)
    s.rect(x - 3, y - 3, w + 6, h + 6, "none", stroke=INK, sw=THIN)
    if sill:
        s.rect(x - 8, y + h + 2, w + 16, 7, shade(frame, 0.9), stroke=INK, sw=THIN)


def view_sky_trees(c: Ctx, x, y, w, h, season=None):
    sky(c, y, y + h, x, x + w)
    cloud(c.svg, x + w * 0.3, y + h * 0.25, 0.6)
    tree(c, x + w * 0.25, y + h + 30, h * 0.8, season)
    tree(c, x + w * 0.8, y + h + 40, h * 0.9, season)


def view_town(c: Ctx, x, y, w, h):
    sky(c, y, y + h, x, x + w)
    rng = random.Random(int(x + y))
    bx = x - 10
    while bx < x + w:
        bw, bh = rng.uniform(18, 40), rng.uniform(h * 0.2, h * 0.5)
        col = rng.choice(("#c9c3d6", "#d9cfc0", "#b8c4d4"))
        c.svg.rect(bx, y + h - bh, bw, bh + 2, col, stroke=INK, sw=0.6)
        bx += bw + 2


def floor_boards(c: Ctx, y0, colour=P["wood"], y1=H, step=26):
    s = c.svg
    s.rect(0, y0, W, y1 - y0, colour)
    y, k = y0, 6
    while y < y1:
        s.line(0, y, W, y, shade(colour, 0.9), sw=1.2)
        k *= 1.25
        y += k
    s.line(0, y0, W, y0, INK, sw=C.LINE)


def wall(c: Ctx, y0, y1, colour="#f4ead8", skirting=True):
    s = c.svg
    s.rect(0, y0, W, y1 - y0, colour)
    if skirting:
        s.rect(0, y1 - 12, W, 12, shade(colour, 0.8))


def lamp_glow(c: Ctx, x, y, r=60, colour=LAMP, bulb=5, opacity=0.6):
    s = c.svg
    c.glow(lambda: (halo(s, x, y, r, colour, opacity), s.circle(x, y, bulb, "#fffbe6")))


def lit_window(c: Ctx, x, y, w, h):
    """A window pane that lights up after dark."""
    s = c.svg
    s.rect(x, y, w, h, "#a8cde6" if not c.dark else "#3a4670", stroke=INK, sw=THIN)
    if c.light in ("night", "dusk", "evening"):
        c.glow(lambda: s.rect(x, y, w, h, LAMP, opacity=0.9 if c.light == "night" else 0.7))


def building(c: Ctx, x, y, w, h, colour="#f3ead9", floors=3, cols=6, roof=None, lit=0.0):
    s = c.svg
    s.rect(x, y, w, h, colour, stroke=INK, sw=C.LINE)
    if roof:
        s.rect(x - 4, y - 8, w + 8, 10, roof, stroke=INK, sw=THIN)
    rng = random.Random(int(x * 3 + y))
    fh = h / floors
    for f in range(floors):
        s.line(x, y + fh * (f + 1) - 4, x + w, y + fh * (f + 1) - 4, shade(colour, 0.9), sw=1.5)
        for i in range(cols):
            wx = x + w * (i + 0.18) / cols
            wy = y + fh * f + fh * 0.22
            ww, wh = w / cols * 0.64, fh * 0.5
            if lit and rng.random() < lit:
                lit_window(c, wx, wy, ww, wh)
            else:
                s.rect(wx, wy, ww, wh, "#a8cde6" if c.light == "day" else "#7f93b8", stroke=INK, sw=THIN)
                s.line(wx + ww / 2, wy, wx + ww / 2, wy + wh, "#ffffff", sw=1.2, opacity=0.7)


def ground(c: Ctx, y0, colour=P["grass"], y1=H):
    c.svg.rect(0, y0, W, y1 - y0, colour)
    c.svg.line(0, y0, W, y0, INK, sw=THIN, opacity=0.5)


def soil_rows(c: Ctx, y0, y1, vx=240, sprouts=True, season="spring"):
    """Tilled rows running away from the viewer towards a vanishing point."""
    s = c.svg
    s.poly([(-200, y1), (W + 200, y1), (W - 40, y0), (40, y0)], P["soil"])
    n = 9
    for i in range(n + 1):
        t = i / n
        xb, xt = -200 + (W + 400) * t, 40 + (W - 80) * t
        s.line(xt, y0, xb, y1, P["soil_dark"], sw=2)
    rng = random.Random(11)
    if sprouts:
        for i in range(n):
            for j in range(6):
                v = (j + 0.5) / 6
                yy = y0 + (y1 - y0) * v * v
                t = (i + 0.5) / n
                xt, xb = 40 + (W - 80) * t, -200 + (W + 400) * t
                xx = xt + (xb - xt) * v * v
                k = 0.4 + v * 1.2
                if rng.random() < 0.55:
                    sprout(s, xx, yy, k)
    s.line(40, y0, W - 40, y0, INK, sw=THIN)


def sprout(s: Svg, x, y, k=1.0):
    s.path(f"M{x:.1f},{y:.1f} q{-1 * k:.1f},{-5 * k:.1f} 0,{-8 * k:.1f}", stroke=P["leaf_dark"], sw=1.4 * k)
    s.ellipse(x - 3.5 * k, y - 8 * k, 4 * k, 2.2 * k, P["leaf"], transform=f"rotate(-25 {x - 3.5 * k:.1f} {y - 8 * k:.1f})")
    s.ellipse(x + 3.5 * k, y - 9 * k, 4 * k, 2.2 * k, P["leaf"], transform=f"rotate(25 {x + 3.5 * k:.1f} {y - 9 * k:.1f})")


def fence_wood(c: Ctx, y, x0=0, x1=W, h=34, step=22, colour="#d9a86c"):
    s = c.svg
    s.rect(x0, y - h * 0.7, x1 - x0, 5, colour, stroke=INK, sw=THIN)
    s.rect(x0, y - h * 0.3, x1 - x0, 5, colour, stroke=INK, sw=THIN)
    x = x0 + 6
    while x < x1:
        s.path(f"M{x - 4},{y} V{y - h + 4} L{x},{y - h} L{x + 4},{y - h + 4} V{y} Z", fill=tint(colour, 0.15),
               stroke=INK, sw=THIN)
        x += step


def mesh_fence(c: Ctx, y0, y1, colour="#5f9c7a"):
    s = c.svg
    s.rect(0, y0, W, y1 - y0, colour, opacity=0.12)
    for x in range(-400, W + 400, 14):
        s.line(x, y0, x + (y1 - y0), y1, colour, sw=1, opacity=0.7)
        s.line(x + (y1 - y0), y0, x, y1, colour, sw=1, opacity=0.7)
    for x in range(0, W + 1, 96):
        s.rect(x - 3, y0 - 6, 6, y1 - y0 + 6, shade(colour), stroke=INK, sw=THIN)
    s.rect(0, y0 - 6, W, 6, shade(colour), stroke=INK, sw=THIN)


def sign(s: Svg, x, y, w, h, text, fill="#ffffff", ink=C.TEXT_INK, size=14, vertical=False):
    s.rect(x, y, w, h, fill, rx=3, stroke=INK, sw=THIN)
    if vertical:
        for i, ch in enumerate(text):
            s.text(x + w / 2, y + size * (i + 1) + 2, ch, size, fill=ink, weight="bold")
    else:
        s.text(x + w / 2, y + h / 2 + size * 0.36, text, size, fill=ink, weight="bold")


def awning(s: Svg, x, y, w, h, a, b, n=6):
    for i in range(n):
        s.rect(x + w * i / n, y, w / n, h, a if i % 2 == 0 else b)
    s.path(" ".join(f"M{x + w * i / n:.1f},{y + h} a{w / n / 2:.1f},{h * 0.35:.1f} 0 0 0 {w / n:.1f},0"
                    for i in range(n)), fill=b)
    s.rect(x, y, w, h, "none", stroke=INK, sw=THIN)


def shelf(c: Ctx, x, y, w, h, rows=4, seed=0, colour=P["wood"]):
    s = c.svg
    s.rect(x, y, w, h, shade(colour, 0.85), stroke=INK, sw=C.LINE)
    rng = random.Random(seed)
    rh = (h - 8) / rows
    books = ("#d9455f", "#3b6ea8", "#6bb26b", "#f6c945", "#8f6bb3", "#e08a4b", "#4a8f8f", "#f0e6d0")
    for r in range(rows):
        by = y + 4 + r * rh
        s.rect(x + 4, by, w - 8, rh - 4, shade(colour, 0.6))
        bx = x + 6
        while bx < x + w - 10:
            bw = rng.uniform(5, 10)
            bh = rh - 4 - rng.uniform(2, 10)
            s.rect(bx, by + rh - 4 - bh, bw, bh, rng.choice(books), stroke=INK, sw=0.5)
            bx += bw + 0.8
        s.rect(x + 2, by + rh - 4, w - 4, 4, colour, stroke=INK, sw=0.6)


def desk_row(c: Ctx, y, xs, w=70, colour="#d8b07a"):
    s = c.svg
    for x in xs:
        s.rect(x - w / 2 + 4, y + 10, 4, 46, "#8e8a94")
        s.rect(x + w / 2 - 8, y + 10, 4, 46, "#8e8a94")
        s.rect(x - w / 2, y, w, 12, colour, stroke=INK, sw=THIN)


def chair(s: Svg, x, y, colour="#c98a4b", k=1.0):
    s.rect(x - 14 * k, y - 40 * k, 28 * k, 26 * k, colour, rx=3, stroke=INK, sw=THIN)
    s.rect(x - 16 * k, y - 12 * k, 32 * k, 8 * k, shade(colour), stroke=INK, sw=THIN)
    s.line(x - 13 * k, y - 4 * k, x - 13 * k, y + 22 * k, INK, sw=2)
    s.line(x + 13 * k, y - 4 * k, x + 13 * k, y + 22 * k, INK, sw=2)


def curtain(s: Svg, x, y, w, h, colour, left=True):
    d = 1 if left else -1
    s.path(f"M{x},{y} h{w * d} q{-w * 0.5 * d},{h * 0.5} {-w * 0.1 * d},{h} h{-w * 0.9 * d} Z",
           fill=colour, stroke=INK, sw=THIN)
    for i in (0.3, 0.6):
        s.line(x + w * i * d, y + 4, x + w * i * 0.6 * d, y + h - 4, shade(colour), sw=1.5)


# ---------------------------------------------------------------- school places

def school_gate(c: Ctx):
    s = c.svg
    sky(c, 0, 360)
    cloud(s, 380, 70, 1.1)
    cloud(s, 90, 120, 0.8)
    building(c, 40, 150, 400, 190, floors=3, cols=8, roof="#b8b2c4")
    s.rect(215, 110, 50, 44, "#f3ead9", stroke=INK, sw=C.LINE)
    s.circle(240, 132, 15, "#ffffff", stroke=INK, sw=C.LINE)
    s.line(240, 132, 240, 122, INK, sw=1.6)
    s.line(240, 132, 247, 135, INK, sw=1.6)
    ground(c, 338, "#cfc2a8")
    s.poly([(170, 338), (310, 338), (520, 800), (-40, 800)], "#e6dcc6")
    for side in (0, 1):
        fx = (0, 300)[side]
        s.rect(fx, 320, 180, 8, "#8e8a94", stroke=INK, sw=THIN)
        for i in range(10):
            s.rect(fx + i * 18 + 4, 300, 3, 24, "#8e8a94")
        s.rect(fx, 300, 180, 4, "#8e8a94")
    for x in (0, 470):
        tree(c, x + 5, 330, 250)
    for x, k in ((40, 1.0), (440, 1.0)):
        s.rect(x - 24, 230, 48, 150, "#d7d0c4", stroke=INK, sw=C.LINE)
        s.rect(x - 28, 222, 56, 12, "#bfb7ab", stroke=INK, sw=C.LINE)
    sign(s, 28, 250, 24, 110, "緑ヶ丘学園", "#fdf7ea", size=16, vertical=True)
    for x in (90, 390):
        s.rect(x - 50, 372, 100, 26, "#9c6b3f", rx=4, stroke=INK, sw=THIN)
        for i in range(6):
            s.circle(x - 40 + i * 16, 366, 6, ("#f29bb5", "#f6c945", "#ffffff")[i % 3], stroke=INK, sw=0.6)
            s.path(f"M{x - 40 + i * 16},{372} v-6", stroke=P["leaf_dark"], sw=1.5)
    if c.season == "spring":
        petals(c)


def north_building(c: Ctx, y0, y1, lit=0.0):
    s = c.svg
    s.rect(-10, y0, W + 20, y1 - y0, "#e8e2d4", stroke=INK, sw=C.LINE)
    s.rect(-10, y0 - 10, W + 20, 12, "#b9b3c2", stroke=INK, sw=THIN)
    rows = max(1, int((y1 - y0) // 70))
    for r in range(rows):
        for i in range(7):
            wx, wy = 14 + i * 68, y0 + 16 + r * 70
            s.rect(wx, wy, 46, 38, "#a8cde6" if not c.dark else "#6a7aa0", stroke=INK, sw=THIN)
            s.line(wx + 23, wy, wx + 23, wy + 38, "#ffffff", sw=1.2, opacity=0.7)
    s.rect(-10, y1 - 20, W + 20, 20, shade("#e8e2d4", 0.85))


def field(c: Ctx):
    s = c.svg
    sky(c, 0, 160)
    cloud(s, 360, 60, 0.9)
    north_building(c, 60, 270)
    ground(c, 270, P["grass"])
    soil_rows(c, 300, 800)
    fence_wood(c, 300, 0, 60, h=28)
    fence_wood(c, 300, 420, W, h=28)
    tree(c, 455, 300, 170)
    tree(c, 20, 296, 140)
    s.rect(400, 268, 28, 26, "#6aa6e8", rx=4, stroke=INK, sw=THIN)
    s.path("M428,276 l14,-8", stroke=INK, sw=2)
    s.rect(410, 262, 8, 6, "#6aa6e8", stroke=INK, sw=THIN)


def classroom(c: Ctx):
    s = c.svg
    wall(c, 0, 430, "#f4ecdc")
    s.rect(0, 0, W, 30, "#e8dcc4")
    for i, x in enumerate((10, 100)):
        window(c, x, 60, 84, 300, view_sky_trees, cols=1, rows=2)
    curtain(s, 0, 50, 16, 320, "#e9d9a8")
    s.rect(250, 100, 240, 150, "#3f6b52", stroke="#9c6b3f", sw=8)
    s.text(290, 150, "日直", 16, fill="#ffffff", anchor="start")
    s.text(290, 176, "連絡：畑の当番", 14, fill="#f7f0d8", anchor="start")
    s.rect(250, 250, 240, 8, "#9c6b3f")
    s.circle(240, 58, 16, "#ffffff", stroke=INK, sw=C.LINE)
    s.line(240, 58, 240, 48, INK, sw=1.6)
    s.line(240, 58, 248, 60, INK, sw=1.6)
    floor_boards(c, 430, "#d6ae7d")
    desk_row(c, 440, (40, 440))
    desk_row(c, 500, (20, 460), w=90)


def corridor(c: Ctx):
    s = c.svg
    fx0, fx1, fy0, fy1, near = 180, 300, 170, 290, 620   # far end and the near floor edge

    def pt(side, t, f):
        """A point on a side wall: t from the near edge (0) to the far end (1),
        f from the ceiling (0) to the floor (1)."""
        x = fx0 * t if side == "L" else W - (W - fx1) * t
        top, bottom = fy0 * t, near - (near - fy1) * t
        return x, top + (bottom - top) * f

    def quad(side, t0, t1, f0, f1, fill, **kw):
        s.poly([pt(side, t0, f0), pt(side, t1, f0), pt(side, t1, f1), pt(side, t0, f1)], fill, **kw)

    s.poly([(0, 0), (W, 0), (fx1, fy0), (fx0, fy0)], "#ebe4d6")
    s.poly([(0, 0), (fx0, fy0), (fx0, fy1), (0, near)], "#f4ede0")
    s.poly([(W, 0), (fx1, fy0), (fx1, fy1), (W, near)], "#efe6d6")
    s.poly([(0, near), (W, near), (fx1, fy1), (fx0, fy1)], "#dcc29c")
    s.rect(0, near, W, H - near, "#dcc29c")
    for t in (0.2, 0.45, 0.7, 0.88):
        (x0, y), (x1, _) = pt("L", t, 1), pt("R", t, 1)
        s.line(x0, y, x1, y, "#c9ab80", sw=1.2)
    for t in (0.15, 0.5, 0.8):
        x0, y = pt("L", t, 0)
        x1, _ = pt("R", t, 0)
        s.line(x0 + 20 * (1 - t), y + 4, x1 - 20 * (1 - t), y + 4, "#ffffff", sw=5 * (1 - t) + 1)
    s.rect(fx0, fy0, fx1 - fx0, fy1 - fy0, "#f7f1e6", stroke=INK, sw=THIN)
    window(c, fx0 + 30, fy0 + 20, 60, 60, view_sky_trees, cols=2, sill=False)
    # the window side, bright with morning light
    for t0, t1 in ((0.0, 0.3), (0.4, 0.6), (0.68, 0.82), (0.88, 0.96)):
        quad("L", t0, t1, 0.12, 0.58, "#d2ecf9", stroke="#ffffff", sw=4)
        quad("L", t0, t1, 0.12, 0.58, "none", stroke=INK, sw=THIN)
        quad("L", (t0 + t1) / 2, (t0 + t1) / 2 + 0.004, 0.12, 0.58, "#ffffff")
    s.poly([(0, 470), (120, 420), (200, 300), (150, 296), (0, 360)], "#ffffff", opacity=0.28)
    s.poly([(0, 620), (60, 560), (150, 330), (110, 330), (0, 520)], "#ffffff", opacity=0.22)
    # the classroom side: doors and the notice board
    for t0, t1 in ((0.04, 0.3), (0.66, 0.8)):
        quad("R", t0, t1, 0.22, 1.0, "#c9955f", stroke=INK, sw=THIN)
        quad("R", t0 + 0.03, t1 - 0.03, 0.3, 0.55, "#d2ecf9", stroke=INK, sw=0.6)
    quad("R", 0.38, 0.58, 0.26, 0.56, "#b07a4e", stroke=INK, sw=THIN)
    quad("R", 0.40, 0.56, 0.29, 0.53, "#e9c99a")
    quad("R", 0.42, 0.48, 0.31, 0.47, "#fff6e6", stroke=INK, sw=0.5)
    quad("R", 0.50, 0.55, 0.33, 0.45, "#f6c945", opacity=0.7)
    sign(s, 392, 96, 80, 24, "２年１組", "#ffffff", size=14)
    s.line(432, 84, 432, 96, INK, sw=1.5)


def council_room(c: Ctx, level=3, soft=False):
    """The council room; ``level`` 1-3 is how far the council has opened."""
    s = c.svg
    wall(c, 0, 420, "#f3e7d3")
    s.rect(0, 0, W, 24, "#e4d4b8")
    window(c, 170, 60, 140, 220, view_sky_trees, cols=2, rows=2)
    curtain(s, 150, 50, 34, 240, "#e59fb0")
    curtain(s, 330, 50, 34, 240, "#e59fb0", left=False)
    shelf(c, 10, 80, 120, 300, rows=5, seed=2)
    s.rect(350, 90, 124, 110, "#ffffff", stroke="#a7a3ad", sw=5)
    notes = [("秘書", "#f29bb5"), ("施設", "#6bb26b")]
    if level >= 2:
        notes.append(("室長", "#6aa6e8"))
    if level >= 3:
        notes.append(("教官", "#f6c945"))
    for i, (t, col) in enumerate(notes):
        x, y = 360 + (i % 2) * 56, 100 + (i // 2) * 48
        s.rect(x, y, 48, 38, tint(col, 0.45), stroke=INK, sw=0.6)
        s.text(x + 24, y + 25, t, 14, weight="bold")
    floor_boards(c, 420, "#c9a27a")
    # the long table
    s.rect(40, 440, 400, 24, "#b9824f", stroke=INK, sw=C.LINE)
    s.rect(50, 464, 380, 10, shade("#b9824f"))
    chairs = [(90, "#6aa6e8"), (190, "#f29bb5")]
    if level >= 2:
        chairs.append((290, "#4b5e9c"))
    if level >= 3:
        chairs.append((390, "#a78fcf"))
    for x, col in chairs:
        chair(s, x, 432, col, 0.8)
    s.rect(70, 420, 60, 16, "#fdf3e1", stroke=INK, sw=THIN)
    s.text(100, 433, "畑日誌", 12)
    if level >= 2:
        s.rect(230, 422, 40, 14, "#4b6ea8", stroke=INK, sw=THIN)
    if level >= 3:
        s.rect(380, 396, 22, 30, "#dfeef8", rx=4, stroke=INK, sw=THIN)
        for dx, col in ((-6, "#f29bb5"), (0, "#f6c945"), (6, "#ffffff")):
            s.path(f"M{391 + dx * 0.3},{396} L{391 + dx},{380}", stroke=P["leaf_dark"], sw=1.5)
            s.circle(391 + dx, 378, 5, col, stroke=INK, sw=0.6)
    s.circle(420, 40, 14, "#ffffff", stroke=INK, sw=C.LINE)
    s.line(420, 40, 420, 31, INK, sw=1.5)


def bridge_corridor(c: Ctx):
    s = c.svg
    s.rect(0, 0, W, H, "#ece4d6")
    s.rect(0, 0, W, 50, "#ddd3c2")

    def view(c2, x, y, w, h):
        sky(c2, y, y + h, x, x + w)
        north_building(c2, y + 40, y + 170)
        ground(c2, y + 170, P["grass"], y + h)
        s.poly([(x, y + h), (x + w, y + h), (x + w - 30, y + 190), (x + 30, y + 190)], P["soil"])
        for i in range(1, 8):
            s.line(x + 30 + (w - 60) * i / 8, y + 190, x + w * i / 8, y + h, P["soil_dark"], sw=1.5)
        for i in range(14):
            sprout(s, x + 40 + (i * 97) % (w - 80), y + 205 + (i * 31) % 90, 0.8)

    window(c, 20, 70, 440, 310, view, cols=4, rows=1, frame="#f7f2ea")
    floor_boards(c, 420, "#cbb08a")
    s.rect(0, 405, W, 16, "#d7cbb8")
    s.line(0, 405, W, 405, INK, sw=THIN)


def library(c: Ctx):
    s = c.svg
    wall(c, 0, 420, "#efe3cc")
    for i, x in enumerate((0, 372)):
        shelf(c, x, 40, 108, 370, rows=6, seed=10 + i)
    window(c, 150, 60, 180, 200, view_sky_trees, cols=3, rows=1)
    s.rect(150, 280, 180, 40, "#b9824f", stroke=INK, sw=THIN)
    sign(s, 196, 288, 88, 22, "返却", "#fff8ec", size=13)
    floor_boards(c, 420, "#b98d66")
    s.rect(30, 440, 420, 20, "#a8743f", stroke=INK, sw=C.LINE)
    for x, col in ((80, "#8b5a3a"), (110, "#3b6ea8"), (370, "#6b4a8f")):
        s.rect(x, 426, 34, 14, col, stroke=INK, sw=THIN)
    s.rect(150, 428, 40, 12, "#fdf3e1", stroke=INK, sw=THIN)


def reading_room(c: Ctx):
    s = c.svg
    wall(c, 0, 430, "#e9e0cf")
    for x in (24, 184, 344):
        def arch(c2, x0, y0, w, h):
            view_sky_trees(c2, x0, y0, w, h, "-")
        clip = s.clip(f'<path d="M{x},{330} V{110} a56,56 0 0 1 112,0 V330 Z"/>')
        s.add(f'<g clip-path="{clip}">')
        view_sky_trees(c, x, 54, 112, 276, "-")
        s.add("</g>")
        s.path(f"M{x},{330} V{110} a56,56 0 0 1 112,0 V330 Z", stroke="#ffffff", sw=6)
        s.path(f"M{x},{330} V{110} a56,56 0 0 1 112,0 V330 Z", stroke=INK, sw=THIN)
        s.line(x + 56, 54, x + 56, 330, "#ffffff", sw=4)
        s.line(x, 200, x + 112, 200, "#ffffff", sw=4)
        s.rect(x - 8, 332, 128, 8, "#d8cdb8", stroke=INK, sw=THIN)
    shelf(c, 0, 350, W, 80, rows=1, seed=20)
    floor_boards(c, 430, "#a9805c")
    for y, w in ((450, 460), (520, 520)):
        s.rect(W / 2 - w / 2, y, w, 18, "#8f5f3c", stroke=INK, sw=C.LINE)
    for x in (60, 420):
        s.rect(x - 3, 426, 6, 24, "#4a8f55")
        s.path(f"M{x - 22},{428} L{x - 12},{410} L{x + 12},{410} L{x + 22},{428} Z", fill="#4a8f55", stroke=INK, sw=THIN)
        lamp_glow(c, x, 430, 50, opacity=0.4)


def music_room(c: Ctx):
    s = c.svg
    wall(c, 0, 430, "#efe6dc")

    def view(c2, x, y, w, h):
        sky(c2, y, y + h, x, x + w, light="evening")
        halo(s, x + w * 0.7, y + h * 0.75, 70, "#fff0b0", 0.8)
        s.circle(x + w * 0.7, y + h * 0.78, 18, "#fff3c8")
        view_town(c2, x, y + h * 0.35, w, h * 0.65)

    window(c, 16, 60, 190, 240, view, cols=2, rows=2)
    s.rect(240, 80, 230, 110, "#3f6b52", stroke="#9c6b3f", sw=6)
    for j in range(2):
        for i in range(5):
            y = 100 + j * 48 + i * 6
            s.line(252, y, 458, y, "#e8f0e0", sw=1, opacity=0.8)
        s.text(270, 100 + j * 48 + 22, "♪", 20, fill="#ffffff")
    floor_boards(c, 430, "#b98d66")
    # grand piano, side on
    s.path("M250,350 H460 V388 H250 Z", fill="#2e2a36", stroke=INK, sw=C.LINE)
    s.path("M250,350 L275,282 Q400,250 460,320 V350 Z", fill="#3a3545", stroke=INK, sw=C.LINE)
    s.rect(250, 340, 70, 12, "#ffffff", stroke=INK, sw=THIN)
    for i in range(1, 10):
        s.line(250 + i * 7, 340, 250 + i * 7, 347, INK, sw=1.5)
    for x in (262, 440):
        s.rect(x - 4, 388, 8, 60, "#2e2a36")
    s.rect(180, 392, 50, 14, "#2e2a36", rx=3)
    s.rect(186, 406, 4, 36, "#2e2a36")
    s.rect(220, 406, 4, 36, "#2e2a36")
    s.poly([(0, 430), (230, 430), (180, 520), (0, 520)], "#ffd9a0", opacity=0.25)


def rooftop(c: Ctx):
    s = c.svg
    sky(c, 0, 420)
    cloud(s, 120, 80, 0.6, opacity=0.6)
    cloud(s, 380, 130, 0.5, opacity=0.6)
    view_town(c, 0, 300, W, 80)
    for x, k in ((60, 1.0), (420, 1.2)):
        s.poly([(x - 60 * k, 330), (x, 262), (x + 60 * k, 330)], "#b7c4d8", opacity=0.8)
    s.rect(0, 370, W, 430, "#c9c5bd")
    s.rect(0, 370, W, 12, "#b0aba2")
    mesh_fence(c, 240, 372)
    s.rect(340, 150, 140, 232, "#d9d3c7", stroke=INK, sw=C.LINE)
    s.rect(332, 142, 156, 12, "#b9b3a8", stroke=INK, sw=THIN)
    s.rect(370, 230, 64, 150, "#8f9aa8", stroke=INK, sw=C.LINE)
    s.circle(424, 310, 3, "#d8d8d8")
    s.rect(30, 180, 70, 60, "#e3e0da", stroke=INK, sw=THIN)
    s.rect(30, 170, 70, 12, "#cfcac2", stroke=INK, sw=THIN)
    for y in range(400, 800, 60):
        s.line(0, y, W, y, "#b9b4aa", sw=1.2)


def pool(c: Ctx):
    s = c.svg
    sky(c, 0, 300)
    cloud(s, 330, 70, 0.9)
    s.rect(260, 120, 240, 170, "#dcd6e6", stroke=INK, sw=C.LINE)
    s.path("M250,124 Q370,70 490,124 Z", fill="#b9b3c2", stroke=INK, sw=C.LINE)
    for i in range(4):
        s.rect(280 + i * 52, 160, 34, 60, "#a8cde6", stroke=INK, sw=THIN)
    tree(c, 60, 290, 200)
    tree(c, 200, 290, 150)
    mesh_fence(c, 200, 300, "#7aa89a")
    s.rect(0, 300, W, 500, "#e8e4da")
    s.poly([(-40, 520), (520, 520), (430, 340), (50, 340)], "#7fc8e0", stroke=INK, sw=C.LINE)
    for i in range(1, 6):
        t = i / 6
        s.line(50 + 380 * t, 340, -40 + 560 * t, 520, "#ffffff", sw=2.5, stroke_dasharray="6 5")
    for y in (370, 410, 460):
        s.path(f"M60,{y} q30,-4 60,0 t60,0 t60,0 t60,0 t60,0 t60,0", stroke="#c6ecf6", sw=1.5)
    s.rect(40, 328, 400, 12, "#ffffff", stroke=INK, sw=THIN)


# ---------------------------------------------------------------- town

def shopfront(c: Ctx, x, y, w, h, colour, name, stripes):
    s = c.svg
    s.rect(x, y, w, h, colour, stroke=INK, sw=C.LINE)
    sign(s, x + 6, y + 8, w - 12, 26, name, "#fff8ec", size=15)
    awning(s, x - 2, y + 42, w + 4, 22, *stripes, n=5)
    s.rect(x + 8, y + 74, w - 16, h - 80, "#dcecf4", stroke=INK, sw=THIN)
    if c.dark or c.light == "evening":
        c.glow(lambda: s.rect(x + 8, y + 74, w - 16, h - 80, LAMP, opacity=0.7))


def shopping_street(c: Ctx):
    s = c.svg
    sky(c, 0, 300)
    # the arcade roof: a glazed vault
    s.rect(0, 0, W, 60, "#dfe9f0", opacity=0.8)
    for x in range(0, W + 1, 60):
        s.line(x, 0, 240 + (x - 240) * 0.3, 230, "#b8c4d0", sw=2)
    for y, k in ((20, 1.0), (60, 0.8), (110, 0.55)):
        s.line(0, y, W, y, "#b8c4d0", sw=2)
    shopfront(c, 0, 120, 130, 270, "#c9a27a", "金物", ("#d9455f", "#ffffff"))
    shopfront(c, 350, 120, 130, 270, "#9cc3a0", "文具", ("#3b6ea8", "#ffffff"))
    shopfront(c, 140, 190, 90, 170, "#e7d3b0", "花", ("#6bb26b", "#ffffff"))
    shopfront(c, 250, 190, 90, 170, "#d8c6e0", "写真", ("#8f6bb3", "#ffffff"))
    s.rect(0, 360, W, 440, "#d9cdb8")
    s.poly([(140, 360), (340, 360), (480, 800), (0, 800)], "#e6dcc9")
    for i in range(8):
        y = 370 + i * i * 9
        s.line(0, y, W, y, "#cbbfa8", sw=1)
    for x, y in ((30, 400), (450, 400)):
        s.rect(x - 14, y, 28, 30, "#6bb26b", rx=4, stroke=INK, sw=THIN)
        s.circle(x, y - 6, 14, "#8fcf6f", stroke=INK, sw=THIN)


def cafe(c: Ctx):
    s = c.svg
    wall(c, 0, 430, "#e8d8c0")

    def view(c2, x, y, w, h):
        sky(c2, y, y + h, x, x + w)
        view_town(c2, x, y + 60, w, h - 60)
        s.rect(x, y + h - 40, w, 40, "#cfc6b4")
    window(c, 20, 70, 200, 240, view, cols=2, rows=1, frame="#7a5236")
    s.path("M20,70 h200", stroke="#7a5236", sw=10)
    s.text(120, 140, "喫茶 こもれび", 14, fill="#7a5236", weight="bold", opacity=0.55)
    s.rect(260, 90, 210, 190, "#7a5236", stroke=INK, sw=C.LINE)
    for i in range(3):
        shelf_y = 110 + i * 56
        s.rect(270, shelf_y + 36, 190, 6, "#5a3b26")
        for j in range(6):
            s.rect(280 + j * 30, shelf_y + 16, 16, 20, ("#ffffff", "#e8b83a", "#6bb26b")[(i + j) % 3], rx=3,
                   stroke=INK, sw=0.6)
    for x in (100, 360):
        s.line(x, 0, x, 40, INK, sw=1.2)
        s.path(f"M{x - 20},{56} Q{x},{30} {x + 20},{56} Z", fill="#e8b83a", stroke=INK, sw=THIN)
        lamp_glow(c, x, 58, 40, opacity=0.5)
    floor_boards(c, 430, "#8f5f3c")
    s.rect(250, 330, 230, 100, "#9c6b3f", stroke=INK, sw=C.LINE)
    s.rect(244, 322, 242, 12, "#6b432b", stroke=INK, sw=THIN)
    for x in (60, 200):
        s.ellipse(x, 440, 50, 10, "#ffffff", stroke=INK, sw=THIN)
        s.rect(x - 3, 448, 6, 60, "#5a3b26")


def riverside_park(c: Ctx):
    s = c.svg
    sky(c, 0, 260)
    cloud(s, 100, 70, 1.0)
    cloud(s, 400, 110, 0.7)
    view_town(c, 0, 200, W, 70)
    s.rect(0, 265, W, 20, "#8fcf6f")
    s.rect(0, 282, W, 60, "#7ec3e0")
    for y in (295, 312, 328):
        s.path(f"M20,{y} h40 M150,{y + 4} h60 M300,{y - 2} h50 M420,{y + 3} h30", stroke="#d8f1fb", sw=2)
    s.poly([(0, 340), (W, 340), (W, 800), (0, 800)], P["grass"])
    s.poly([(0, 340), (W, 340), (W, 360), (0, 372)], "#a6d98a")
    tree(c, 40, 420, 220)
    tree(c, 450, 410, 200)
    s.rect(330, 400, 110, 12, "#c9955f", stroke=INK, sw=THIN)
    s.rect(330, 384, 110, 8, "#c9955f", stroke=INK, sw=THIN)
    for x in (340, 430):
        s.rect(x - 3, 412, 6, 24, "#7a7480")
    rng = random.Random(4)
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(440, 520)
        s.circle(x, y, 2.5, "#ffffff", opacity=0.85)


def station(c: Ctx):
    s = c.svg
    sky(c, 0, 340)
    s.path("M300,150 a40,40 0 0 1 60,-30 a50,50 0 0 1 90,20 a30,30 0 0 1 10,50 H300 Z", fill="#ffffff")
    s.path("M20,120 a30,30 0 0 1 50,-20 a40,40 0 0 1 70,15 a25,25 0 0 1 0,30 H20 Z", fill="#ffffff", opacity=0.9)
    s.rect(60, 190, 360, 170, "#efe6d4", stroke=INK, sw=C.LINE)
    s.poly([(40, 196), (240, 150), (440, 196)], "#c26a54", stroke=INK, sw=C.LINE)
    sign(s, 185, 196, 110, 32, "緑ヶ丘駅", "#3b4a6b", "#ffffff", size=18)
    s.circle(240, 172, 12, "#ffffff", stroke=INK, sw=THIN)
    s.path("M240,172 V164 M240,172 L246,175", stroke=INK, sw=1.4)
    s.rect(150, 250, 180, 110, "#556279", stroke=INK, sw=THIN)
    for i in range(4):
        s.rect(160 + i * 42, 300, 30, 60, "#c3c9d4", stroke=INK, sw=0.6)
    for x in (70, 340):
        s.rect(x, 240, 70, 50, "#a8cde6", stroke=INK, sw=THIN)
    s.rect(0, 358, W, 442, "#d8d2c4")
    s.poly([(180, 358), (300, 358), (520, 800), (-40, 800)], "#e8e2d4")
    for x in (20, 470):
        tree(c, x, 370, 230)
    # the station-name board, out at the side where a heroine leaves it in view
    for x in (16, 74):
        s.rect(x, 300, 5, 80, "#7a7480", stroke=INK, sw=0.6)
    s.rect(6, 290, 88, 46, "#ffffff", rx=3, stroke=INK, sw=C.LINE)
    s.text(50, 312, "みどりがおか", 13, weight="bold")
    s.rect(6, 318, 88, 4, "#3b6ea8")
    s.text(50, 333, "緑ヶ丘", 12)


def train(c: Ctx):
    s = c.svg
    s.rect(0, 0, W, H, "#e7e3da")
    s.rect(0, 0, W, 40, "#f4f2ee")
    for x in (40, 200, 360):
        s.rect(x, 14, 80, 10, "#ffffff", rx=5, stroke=INK, sw=THIN)

    def view(c2, x, y, w, h):
        sky(c2, y, y + h, x, x + w)
        cloud(s, x + w * 0.5, y + 40, 0.6)
        s.rect(x, y + h * 0.55, w, h * 0.45, "#5fb0d8")
        s.rect(x, y + h * 0.55, w, 3, "#ffffff", opacity=0.7)
        s.rect(x, y + h * 0.82, w, h * 0.2, "#8fcf6f")
    for x in (16, 250):
        window(c, x, 76, 214, 186, view, cols=2, rows=1, frame="#c3c9d4", sill=False)
    s.rect(0, 60, W, 6, "#a7a3ad")
    for x in range(30, W, 50):
        s.line(x, 66, x, 96, "#a7a3ad", sw=2)
        s.ellipse(x, 102, 8, 7, "none", stroke="#f6c945", sw=3)
    s.rect(0, 280, W, 90, "#5a7a9e", stroke=INK, sw=C.LINE)
    s.rect(0, 270, W, 22, "#6d8fb5", stroke=INK, sw=THIN)
    s.rect(0, 370, W, 430, "#b8b2a8")
    for x in (0, 478):
        s.rect(x - 4, 40, 6, 330, "#c3c9d4", stroke=INK, sw=THIN)
    s.poly([(0, 300), (0, 410), (W, 410), (W, 300)], "#ffffff", opacity=0.0)


def riverbank(c: Ctx):
    s = c.svg
    sky(c, 0, 330)
    halo(s, 410, 186, 130, "#fff0b0", 0.8)
    s.circle(410, 190, 28, "#fff3c8")
    view_town(c, 0, 250, W, 60)
    s.rect(0, 300, W, 10, "#6a4e74", opacity=0.5)
    # the railway bridge
    s.rect(0, 232, W, 8, "#5a4a66")
    for x in range(20, W, 80):
        s.rect(x, 240, 10, 60, "#5a4a66")
        s.path(f"M{x + 10},240 L{x + 40},232 L{x + 70},240", stroke="#5a4a66", sw=3)
    s.rect(0, 308, W, 70, "#f2b07e")
    for y in (320, 340, 360):
        s.path(f"M30,{y} h50 M190,{y + 5} h80 M330,{y - 3} h60", stroke="#ffe0b0", sw=2)
    s.poly([(0, 372), (W, 372), (W, 800), (0, 800)], "#9bbf6a")
    s.poly([(0, 420), (W, 400), (W, 440), (0, 462)], "#d7c49a")
    s.poly([(0, 372), (W, 372), (W, 392), (0, 400)], "#b6cf7a")
    for x in range(0, W, 12):
        s.path(f"M{x},{372} l3,-10 l3,10", stroke="#7a9a4a", sw=1.2)


def seaside(c: Ctx):
    s = c.svg
    sky(c, 0, 300)
    cloud(s, 100, 80, 0.9, opacity=0.8)
    cloud(s, 340, 60, 0.7, opacity=0.8)
    s.rect(0, 280, W, 120, "#4f9cc8")
    s.rect(0, 280, W, 3, "#dbeff8")
    for y in (300, 325, 350, 375):
        s.path(f"M0,{y} " + " ".join(f"q15,-5 30,0 t30,0" for _ in range(8)), stroke="#a9d6ec", sw=1.6)
    s.path("M0,400 " + " ".join(f"q20,-10 40,0 t40,0" for _ in range(6)) + " V800 H0 Z", fill="#eedcb3")
    s.path("M0,396 " + " ".join(f"q20,-10 40,0 t40,0" for _ in range(6)), stroke="#ffffff", sw=4)
    s.path("M340,290 L480,250 V300 Z", fill="#8a8478", stroke=INK, sw=THIN)
    tree(c, 440, 300, 110, kind="pine")
    tree(c, 400, 290, 80, kind="pine")
    if c.season in ("autumn", "summer", "spring"):
        tree(c, 470, 292, 64)
        tree(c, 372, 290, 44)
    s.rect(20, 260, 110, 12, "#b9b3a8", stroke=INK, sw=THIN)
    s.rect(120, 240, 10, 32, "#e8e4da", stroke=INK, sw=THIN)
    rng = random.Random(9)
    for _ in range(10):
        x, y = rng.uniform(10, 470), rng.uniform(430, 520)
        s.ellipse(x, y, 6, 3, rng.choice(("#ffffff", "#e9c6c0", "#6b8f5a")), stroke=INK, sw=0.5)


def bedroom(c: Ctx):
    s = c.svg
    wall(c, 0, 440, "#e8dcea")

    def view(c2, x, y, w, h):
        sky(c2, y, y + h, x, x + w)
        view_town(c2, x, y + h * 0.55, w, h * 0.45)
        moon(c2, x + w * 0.7, y + h * 0.28, 14)
    window(c, 150, 60, 180, 180, view, cols=2, rows=1)
    curtain(s, 130, 48, 44, 220, "#8fb3d8")
    curtain(s, 350, 48, 44, 220, "#8fb3d8", left=False)
    s.rect(124, 44, 232, 6, "#9c6b3f")
    # bed on the left
    s.rect(0, 320, 150, 130, "#f7f3ea", stroke=INK, sw=C.LINE)
    s.rect(0, 300, 24, 160, "#9c6b3f", stroke=INK, sw=THIN)
    s.rect(24, 330, 60, 28, "#ffffff", rx=10, stroke=INK, sw=THIN)
    s.path("M24,360 H150 V450 H24 Z", fill="#f2b4c6", stroke=INK, sw=THIN)
    # desk and lamp on the right
    s.rect(340, 330, 140, 14, "#c9955f", stroke=INK, sw=C.LINE)
    s.rect(350, 344, 8, 96, "#9c6b3f")
    s.rect(460, 344, 8, 96, "#9c6b3f")
    s.path("M420,330 V290 L440,270", stroke=INK, sw=3)
    s.path("M426,262 L456,262 L446,282 L436,282 Z", fill="#f6c945", stroke=INK, sw=THIN)
    s.rect(360, 318, 40, 12, "#fdf3e1", stroke=INK, sw=THIN)
    lamp_glow(c, 441, 290, 90, opacity=0.55, bulb=4)
    shelf(c, 380, 120, 90, 110, rows=2, seed=30)
    floor_boards(c, 440, "#b98d66")
    s.ellipse(240, 500, 150, 30, "#c9b6d6", opacity=0.8)


def shrine(c: Ctx):
    s = c.svg
    sky(c, 0, 330)
    halo(s, 240, 300, 200, "#fff0b0", 0.5)
    # great sacred tree behind, with its rope
    s.rect(330, 120, 60, 260, "#7a5236", stroke=INK, sw=C.LINE)
    for dx, dy, r in ((0, 80, 86), (-70, 120, 60), (70, 110, 66), (20, 40, 56)):
        s.circle(360 + dx, dy + 40, r, "#4a7f4f", stroke=INK, sw=THIN)
        s.circle(356 + dx, dy + 34, r * 0.8, "#5a9a5c")
    s.path("M330,250 Q360,262 390,250", stroke="#f3ead2", sw=5)
    for x in (342, 360, 378):
        s.rect(x - 3, 254, 6, 14, "#ffffff", stroke=INK, sw=0.5)
    # the small shrine
    s.rect(140, 250, 130, 100, "#b8584a", stroke=INK, sw=C.LINE)
    s.poly([(118, 256), (205, 200), (292, 256)], "#5a5066", stroke=INK, sw=C.LINE)
    s.rect(180, 280, 50, 70, "#e9c98a", stroke=INK, sw=THIN)
    s.circle(205, 270, 5, "#e8b83a", stroke=INK, sw=THIN)
    tree(c, 60, 360, 230, "autumn" if c.season == "autumn" else None)
    s.rect(0, 350, W, 450, "#cdbfa6")
    for i in range(6):
        y = 350 + i * 24
        s.rect(150 - i * 22, y, 180 + i * 44, 24, "#b8ad98", stroke=INK, sw=0.8)
    # torii in front
    red = "#d9553f"
    s.rect(60, 140, 16, 380, red, stroke=INK, sw=C.LINE)
    s.rect(404, 140, 16, 380, red, stroke=INK, sw=C.LINE)
    s.path("M20,120 Q240,96 460,120 L452,138 Q240,116 28,138 Z", fill=red, stroke=INK, sw=C.LINE)
    s.rect(40, 162, 400, 14, red, stroke=INK, sw=C.LINE)
    s.rect(30, 116, 420, 8, "#3d2b3a", opacity=0.6)
    sign(s, 226, 140, 28, 42, "宮", "#3d2b3a", "#f6e6b0", size=16)
    if c.season == "autumn":
        leaves_falling(c)


def night_road(c: Ctx):
    s = c.svg
    sky(c, 0, 420)
    moon(c, 380, 80, 16)
    for x, w, h in ((-10, 120, 120), (100, 90, 90), (330, 100, 100), (420, 80, 130)):
        s.rect(x, 380 - h, w, h, "#6b6478", stroke=INK, sw=THIN)
        s.poly([(x - 8, 380 - h), (x + w / 2, 350 - h), (x + w + 8, 380 - h)], "#5a5066", stroke=INK, sw=THIN)
        if c.season == "winter":  # a little snow left on the roofs
            s.poly([(x + w * 0.1, 372 - h), (x + w / 2, 352 - h), (x + w * 0.9, 372 - h), (x + w / 2, 360 - h)],
                   "#e8eef8")
        for i in range(2):
            lit_window(c, x + 14 + i * (w - 40), 400 - h, 20, 22)
    s.rect(0, 378, W, 422, "#8a8478")
    s.poly([(190, 378), (290, 378), (460, 800), (20, 800)], "#a09a8e")
    s.line(240, 380, 240, 800, "#f0ede6", sw=3, stroke_dasharray="20 18")
    s.rect(96, 160, 6, 240, "#6b6478", stroke=INK, sw=THIN)
    s.path("M99,160 q0,-16 20,-16", stroke="#6b6478", sw=5)
    s.rect(110, 144, 22, 8, "#6b6478")
    lamp_glow(c, 121, 154, 110, opacity=0.5)
    c.glow(lambda: s.ellipse(121, 420, 90, 20, LAMP, opacity=0.25))
    s.line(0, 110, W, 140, "#5a5066", sw=1.2)
    s.rect(430, 100, 8, 300, "#6b6478", stroke=INK, sw=THIN)


def shrine_stalls(c: Ctx):
    s = c.svg
    sky(c, 0, 330)
    s.rect(200, 200, 80, 12, "#d9553f", stroke=INK, sw=THIN)
    s.rect(206, 212, 8, 120, "#d9553f")
    s.rect(266, 212, 8, 120, "#d9553f")
    s.path("M192,196 Q240,188 288,196 L286,202 Q240,194 194,202 Z", fill="#d9553f", stroke=INK, sw=THIN)
    s.path("M0,250 Q90,200 180,236 T340,226 T480,240 V332 H0 Z", fill="#4f6a55", stroke=INK, sw=THIN)
    for x in (30, 150, 330, 450):
        tree(c, x, 300, 120, kind="pine")
    s.rect(0, 330, W, 470, "#b8ad98")
    s.poly([(200, 330), (280, 330), (440, 800), (40, 800)], "#cdbfa6")
    for side in (0, 1):
        for i, (x, w, y, h) in enumerate(((0, 150, 210, 240), (120, 70, 250, 110))):
            sx = x if side == 0 else W - x - w
            s.rect(sx, y + 40, w, h - 40, "#e8dcc4", stroke=INK, sw=C.LINE)
            awning(s, sx - 4, y, w + 8, 40, "#d9455f", "#ffffff", n=6 if w > 100 else 3)
            name = (("やきそば", "わたあめ"), ("たこやき", "りんごあめ"))[side][i]
            if w > 100:
                sign(s, sx + 16, y + 56, w - 32, 26, name, "#fff8ec", size=15)
            s.rect(sx + 6, y + h - 30, w - 12, 10, "#9c6b3f")
    # a string of lanterns across the approach
    s.path("M0,110 Q240,170 480,110", stroke=INK, sw=1.2)
    for i in range(1, 12):
        t = i / 12
        x = 480 * t
        y = 110 + 60 * 4 * t * (1 - t) + 8
        s.ellipse(x, y, 8, 11, "#e9553f", stroke=INK, sw=THIN)
        c.glow(lambda x=x, y=y: (halo(s, x, y, 24, "#ffcf80", 0.6), s.ellipse(x, y, 6, 9, "#ffb36b")))
    for x in (60, 420):
        lamp_glow(c, x, 270, 70, opacity=0.35, bulb=0.1)


def stationer(c: Ctx):
    s = c.svg
    s.rect(0, 0, W, H, "#f5f1ea")
    s.rect(0, 0, W, 60, "#ebe5dc")
    for x in (60, 180, 300, 420):
        s.rect(x - 30, 24, 60, 8, "#ffffff", rx=4, stroke="#d8d2c4", sw=1)
        halo(s, x, 32, 40, "#fffbe6", 0.6)
    for x in (0, 440):
        s.rect(x, 60, 40, 380, "#e6dfd2", stroke=INK, sw=THIN)
    sign(s, 180, 78, 120, 30, "文房具・万年筆", "#3b4a6b", "#ffffff", size=15)
    for x0 in (50, 280):
        stationery_wall(c, x0, 130, 150, 200, seed=x0)
    s.rect(0, 420, W, 380, "#ddd6ca")
    for x in range(-200, 700, 60):
        s.line(x, 420, 240 + (x - 240) * 2.5, 800, "#cfc7b8", sw=1)
    for x0 in (20, 270):
        s.rect(x0, 340, 190, 90, "#e9f3f7", stroke=INK, sw=C.LINE)
        s.rect(x0, 340, 190, 16, "#c9955f", stroke=INK, sw=THIN)
        for i in range(6):
            col = ("#2f5a3f", "#3b4a6b", "#d9455f", "#1f1f2a", "#8f6bb3", "#c9955f")[i]
            s.rect(x0 + 14 + i * 28, 372, 6, 40, col, rx=3, transform=f"rotate(-20 {x0 + 17 + i * 28} 392)")
        s.rect(x0, 340, 190, 90, "#ffffff", opacity=0.25)


def stationery_wall(c: Ctx, x, y, w, h, seed=0):
    """A pegboard of notebooks above and pens hung in rows below."""
    s = c.svg
    rng = random.Random(seed)
    s.rect(x, y, w, h, "#efe4d0", stroke=INK, sw=C.LINE)
    for j in range(2):
        for i in range(5):
            col = rng.choice(("#f29bb5", "#6aa6e8", "#f6c945", "#6bb26b", "#b48fd8", "#ffffff"))
            s.rect(x + 8 + i * 28, y + 10 + j * 48, 22, 40, col, rx=2, stroke=INK, sw=0.6)
            s.rect(x + 8 + i * 28, y + 18 + j * 48, 22, 6, "#ffffff", opacity=0.7)
    for j in range(2):
        yy = y + 110 + j * 44
        s.line(x + 6, yy, x + w - 6, yy, "#a7a3ad", sw=2)
        for i in range(9):
            col = rng.choice(("#2f5a3f", "#3b4a6b", "#d9455f", "#1f1f2a", "#8f6bb3", "#c9955f"))
            s.rect(x + 12 + i * 15, yy + 2, 5, 32, col, rx=2, stroke=INK, sw=0.5)


# ---------------------------------------------------------------- evening and night in town

def park(c: Ctx):
    s = c.svg
    sky(c, 0, 360)
    view_town(c, 0, 300, W, 60)
    for x in (30, 460):
        tree(c, x, 380, 230)
    s.rect(0, 356, W, 444, "#b8a98e")
    # swings
    s.path("M250,220 L230,380 M250,220 L270,380 M420,220 L400,380 M420,220 L440,380", stroke="#d9553f", sw=5)
    s.rect(240, 214, 190, 10, "#d9553f", stroke=INK, sw=THIN)
    for x in (300, 370):
        s.line(x, 224, x, 330, "#7a7480", sw=1.5)
        s.line(x + 24, 224, x + 24, 330, "#7a7480", sw=1.5)
        s.rect(x - 4, 330, 32, 6, "#f6c945", stroke=INK, sw=THIN)
    # slide
    s.path("M60,380 V250 H110 V380", stroke="#6aa6e8", sw=5)
    s.path("M110,252 L200,372", stroke="#f6c945", sw=10)
    s.path("M60,250 H110", stroke="#6aa6e8", sw=8)
    s.rect(130, 150, 6, 230, "#6b6478", stroke=INK, sw=THIN)
    s.rect(122, 142, 22, 10, "#6b6478")
    lamp_glow(c, 133, 156, 90, opacity=0.55)
    c.glow(lambda: s.ellipse(133, 390, 80, 16, LAMP, opacity=0.25))
    s.rect(330, 400, 110, 10, "#9c6b3f", stroke=INK, sw=THIN)


def illuminated_street(c: Ctx):
    s = c.svg
    sky(c, 0, 300)
    for x, w, h, col in ((-10, 150, 260, "#5a5a78"), (340, 150, 280, "#625a70"), (150, 80, 180, "#6b6478"),
                         (250, 90, 200, "#5e6580")):
        s.rect(x, 320 - h, w, h + 10, col, stroke=INK, sw=THIN)
        for j in range(int(h // 40)):
            for i in range(int(w // 30)):
                if (i * 7 + j * 3 + int(x)) % 3:
                    lit_window(c, x + 10 + i * 30, 330 - h + 12 + j * 40, 16, 18)
    s.rect(0, 320, W, 480, "#6f6a78")
    s.poly([(180, 320), (300, 320), (460, 800), (20, 800)], "#857f8c")
    rng = random.Random(12)
    for x, h in ((60, 220), (420, 220), (170, 130), (310, 130)):
        tree(c, x, 340, h, "winter")
        pts = [(x + rng.uniform(-h * 0.3, h * 0.3), 340 - h * rng.uniform(0.35, 0.95)) for _ in range(int(h / 3))]
        c.glow(lambda pts=pts: [(s.circle(px, py, 2.0, "#fff0a0"), s.circle(px, py, 4.5, "#ffd060", opacity=0.3))
                               for px, py in pts])
    s.path("M0,60 Q120,90 240,60 T480,60", stroke=INK, sw=1)
    pts = [(i * 12, 60 + 15 * math.sin(i * 12 / 240 * math.pi) ** 2) for i in range(41)]
    c.glow(lambda: [s.circle(px, py + 2, 2.2, ("#ffe27a", "#9fd8ff", "#ffb0c8")[k % 3]) for k, (px, py) in enumerate(pts)])


def hilltop(c: Ctx):
    s = c.svg
    sky(c, 0, 380)
    moon(c, 90, 90, 14)
    c.glow(lambda: s.line(330, 60, 390, 90, "#ffffff", sw=1.5, opacity=0.8))
    s.path("M0,330 Q120,300 240,320 T480,310 V420 H0 Z", fill="#2c3358")
    rng = random.Random(21)
    lights = [(rng.uniform(0, W), rng.uniform(330, 410), rng.choice(("#ffe3a0", "#ffd080", "#ffffff")))
              for _ in range(140)]
    c.glow(lambda: [s.circle(x, y, rng2, col, opacity=0.9) for (x, y, col), rng2 in
                    zip(lights, [1.0 + (i % 3) * 0.5 for i in range(len(lights))])])
    s.path("M0,410 Q240,390 480,412 V800 H0 Z", fill="#5e7a5a")
    s.rect(0, 402, W, 6, "#8a7a66", stroke=INK, sw=THIN)
    for x in range(10, W, 40):
        s.rect(x, 380, 5, 28, "#8a7a66", stroke=INK, sw=THIN)
    s.rect(0, 380, W, 5, "#8a7a66", stroke=INK, sw=THIN)
    s.rect(300, 440, 150, 12, "#9c6b3f", stroke=INK, sw=THIN)
    s.rect(300, 424, 150, 8, "#9c6b3f", stroke=INK, sw=THIN)
    tree(c, 40, 420, 240, "winter")


PLACES = {
    "school_gate": school_gate, "field": field, "classroom": classroom, "corridor": corridor,
    "council_room": council_room, "bridge_corridor": bridge_corridor, "library": library,
    "shopping_street": shopping_street, "cafe": cafe, "riverside_park": riverside_park, "station": station,
    "train": train, "rooftop": rooftop, "reading_room": reading_room, "music_room": music_room,
    "riverbank": riverbank, "seaside": seaside, "bedroom": bedroom, "shrine": shrine, "night_road": night_road,
    "shrine_stalls": shrine_stalls, "stationer": stationer, "pool": pool, "park": park,
    "illuminated_street": illuminated_street, "hilltop": hilltop,
}


def finish(c: Ctx):
    C.light_overlay(c.svg, c.light)
    for fn in c.late:
        fn()


def scene_background(n: int, entry: dict) -> Svg:
    b = box("ch.evhaikei")
    svg = Svg(b.w, b.h)
    c = Ctx(svg, entry["light"], entry["season"], seed=n)
    PLACES[entry["place"]](c)
    finish(c)
    return svg


# ---------------------------------------------------------------- screens

def _screen(name: str) -> tuple[Svg, Ctx]:
    b = box(name)
    svg = Svg(b.w, b.h)
    return svg, Ctx(svg, "day", "spring", seed=len(name))


def main_field() -> Svg:
    """The field screen: soil with a planting spot under every slot."""
    s, c = _screen("mainbg")
    sky(c, 0, 80)
    north_building(c, 30, 128)
    s.rect(0, 0, W, 128, "#fff8ec", opacity=0.45)
    ground(c, 118, P["grass"])
    s.rect(6, 126, W - 12, 424, P["soil_dark"], rx=18, stroke=INK, sw=C.LINE)
    s.rect(12, 130, W - 24, 414, P["soil"], rx=14)
    for y in (164, 232, 300, 368, 436, 504):
        s.rect(14, y + 8, W - 28, 22, shade(P["soil"], 0.93), rx=8)
    for x, y in slot_centres():
        s.ellipse(x, y + 22, 34, 12, P["soil_dark"])
        s.ellipse(x, y + 20, 30, 9, mix(P["soil"], "#a8744e", 0.6))
        s.path(f"M{x - 10},{y + 20} q10,-5 20,0", stroke=P["soil_dark"], sw=1.2)
    rng = random.Random(2)
    for _ in range(60):
        x, y = rng.uniform(20, W - 20), rng.uniform(140, 536)
        s.circle(x, y, rng.uniform(1, 2.2), shade(P["soil"], 0.75), opacity=0.7)
    ground(c, 550, "#a6d98a")
    s.rect(0, 578, W, 222, P["grass"])
    fence_wood(c, 582, 0, W, h=30, step=24)
    for x in range(8, W, 18):
        s.path(f"M{x},{800} l3,-9 l3,9", stroke=P["leaf_dark"], sw=1, opacity=0.5)
    for x, y, col in ((30, 760, "#ffffff"), (460, 770, "#f6c945"), (450, 640, "#f29bb5"), (20, 680, "#ffffff")):
        for a in range(5):
            s.circle(x + 4 * math.cos(a * 1.26), y + 4 * math.sin(a * 1.26), 3, col)
        s.circle(x, y, 2, "#f6c945")
    return s


def slot_centres() -> list[tuple[float, float]]:
    """Centres of the 27 field slots, read from the layout file."""
    import shlex
    out = {}
    for raw in (C.ROOT / "assets" / "layout.txt").read_text(encoding="utf-8").splitlines():
        w = raw.split()
        if len(w) >= 6 and w[0] == "picture" and w[1].startswith("mk") and w[1][2:].isdigit() and "parent=" not in raw:
            out[int(w[1][2:])] = (float(w[2]), float(w[3]))
    if sorted(out) != list(range(1, 28)):
        raise SystemExit("layout.txt: expected the field slots mk1-mk27")
    return [out[i] for i in range(1, 28)]


def title() -> Svg:
    s, c = _screen("titlebg")
    s.rect(0, 0, W, H, s.linear([(0, "#8fd0f2"), (0.6, "#e3f5fb"), (1, "#fff6e8")]))
    cloud(s, 80, 300, 1.2, opacity=0.8)
    cloud(s, 400, 360, 0.9, opacity=0.8)
    # the school and the field, low and pale under the buttons
    building(c, 60, 470, 360, 120, floors=2, cols=8, roof="#b8b2c4")
    s.rect(0, 580, W, 220, P["grass"])
    soil_rows(c, 640, 800)
    fence_wood(c, 640, 0, 120, h=26)
    fence_wood(c, 640, 360, W, h=26)
    for x, h in ((10, 300), (474, 320)):
        tree(c, x, 600, h, "spring")
    s.rect(0, 330, W, 330, "#ffffff", opacity=0.28)
    petals(c, 26, 780)
    # the logo
    cx, cy = 240, 150
    s.rect(40, 64, 400, 150, "#ffffff", rx=30, opacity=0.55)
    for dx, dy, col in ((3, 4, "#00000022"),):
        s.text(cx + dx, cy + dy, "生徒会の畑", 62, fill="#3d2b3a", weight="bold", opacity=0.2)
    s.text(cx, cy, "生徒会の畑", 62, fill="#ffffff", weight="bold", stroke=INK, stroke_width=9.0,
           stroke_linejoin="round")
    s.text(cx, cy, "生徒会の畑", 62, fill=P["leaf_dark"], weight="bold")
    sprout(s, 370, 96, 2.4)
    s.text(cx, cy + 44, "H A R V E S T", 20, fill=P["soil"], weight="bold")
    s.line(110, cy + 37, 170, cy + 37, P["yuzu"], sw=3)
    s.line(310, cy + 37, 370, cy + 37, P["yuzu"], sw=3)
    return s


def soften(s: Svg, x, y, w, h, opacity=0.55, r=22):
    s.rect(x, y, w, h, "#fff8ec", rx=r, opacity=opacity)


def council_main(level: int) -> Svg:
    s, c = _screen("seitokai1")
    c.season = "-"
    council_room(c, level)
    # what the opening council brings in, kept at the sides where the menu leaves them in view
    if level >= 2:   # the room chiefs' roster on the wall
        s.rect(414, 226, 58, 76, "#dfe9f6", rx=4, stroke=INK, sw=C.LINE)
        s.rect(432, 220, 22, 10, "#9c6b3f", stroke=INK, sw=THIN)
        for i in range(4):
            s.line(422, 246 + i * 13, 464, 246 + i * 13, "#6aa6e8", sw=2)
    if level >= 3:   # pennants across the top and a plant by the shelf
        s.path("M0,8 Q240,44 480,8", stroke=INK, sw=1)
        for i in range(1, 16):
            t = i / 16
            x, y = 480 * t, 8 + 36 * 4 * t * (1 - t) * 0.5 + 2
            col = ("#f29bb5", "#f6c945", "#6aa6e8", "#6bb26b")[i % 4]
            s.poly([(x - 8, y), (x + 8, y), (x, y + 16)], col, stroke=INK, sw=0.6)
        s.path("M30,430 L20,470 H60 L50,430 Z", fill="#c98a4b", stroke=INK, sw=THIN)
        for a in (-40, -15, 15, 40):
            s.ellipse(40, 408, 8, 22, P["leaf"], stroke=INK, sw=0.6, transform=f"rotate({a} 40 430)")
    s.rect(0, 0, W, H, "#fff8ec", opacity=0.2)
    for k, op in ((0, 0.2), (6, 0.25), (12, 0.3)):
        soften(s, 70 + k, 196 + k, 340 - 2 * k, 410 - 2 * k, op, r=26 - k)
    soften(s, 16, 618, 448, 174, 0.45)
    return s


PAGES = {
    # screen: (picture, nameplate, colour, motif)
    "seitokai2": ("seitokai2bg", "秘書", "#f29bb5", "secretary"),
    "seitokai3": ("seitokai3bg", "教官", "#f2a65a", "instructor"),
    "seitokai4": ("seitokai4bg", "施設", "#6bb26b", "facility"),
    "seitokai5": ("seitokai5bg", "室長", "#6aa6e8", "chief"),
    "seitokai6": ("seitokai6bg", "アイテム", "#b48fd8", "shop"),
}


def motif(s: Svg, kind: str, x, y, k=1.0, col=INK):
    """A small emblem of a council page, centred on (x, y)."""
    with s.group(f"translate({C.fmt(x)} {C.fmt(y)}) scale({C.fmt(k)})"):
        if kind == "secretary":
            for a in range(5):
                s.ellipse(0, -7, 5, 8, "#f7b6c8", stroke=INK, sw=0.8, transform=f"rotate({a * 72})")
            s.circle(0, 0, 4, P["yuzu"], stroke=INK, sw=0.8)
        elif kind == "instructor":
            s.circle(-2, 2, 9, "#d8dde6", stroke=INK, sw=1)
            s.rect(2, -6, 12, 7, "#d8dde6", stroke=INK, sw=1)
            s.circle(-2, 2, 3, INK)
            s.path("M-8,-5 q-6,-8 2,-12", stroke="#d9455f", sw=1.6)
        elif kind == "facility":
            s.path("M-10,10 L4,-4", stroke="#8e8a94", sw=5)
            s.path("M2,-10 a7,7 0 1 0 8,8 l-4,-1 -3,-3 z", fill="#8e8a94", stroke=INK, sw=1)
            s.circle(-9, 9, 2, INK)
        elif kind == "chief":
            s.rect(-9, -11, 18, 23, "#fdf3e1", rx=2, stroke=INK, sw=1)
            s.rect(-4, -13, 8, 5, "#9c6b3f", stroke=INK, sw=0.8)
            for i in range(3):
                s.line(-5, -4 + i * 5, 5, -4 + i * 5, INK, sw=1)
        else:
            s.poly(C.star(0, 0, 11, 5), P["yuzu"], stroke=INK, sw=1)


def page(screen: str) -> Svg:
    name, plate, colour, kind = PAGES[screen]
    s, c = _screen(name)
    back = tint(colour, 0.78)
    s.rect(0, 0, W, H, back)
    # a quiet pattern of the page's emblem on the wall
    for j in range(9):
        for i in range(6):
            x, y = 40 + i * 80 + (40 if j % 2 else 0), 40 + j * 92
            with s.group(opacity=0.18):
                motif(s, kind, x, y, 1.1)
    s.rect(0, 0, W, 84, tint(colour, 0.55))
    s.line(0, 84, W, 84, shade(colour, 0.8), sw=2)
    if kind == "shop":
        awning(s, 0, 84, W, 16, "#b48fd8", "#ffffff", n=12)
    # the nameplate
    s.rect(152, 96, 176, 40, "#000000", rx=12, opacity=0.15)
    s.rect(150, 92, 176, 40, "#fffdf6", rx=12, stroke=shade(colour, 0.75), sw=3)
    s.text(238, 120, plate, 22, weight="bold", fill=shade(colour, 0.55))
    motif(s, kind, 172, 112, 1.0)
    motif(s, kind, 304, 112, 1.0)
    # the card board and the confirmation panel
    s.rect(10, 146, W - 20, 354, "#fff8ec", rx=18, opacity=0.72, stroke=shade(colour, 0.85), sw=2)
    s.rect(10, 506, W - 20, 284, tint(colour, 0.35), rx=18, opacity=0.55, stroke=shade(colour, 0.85), sw=2)
    return s


def album() -> Svg:
    s, c = _screen("zukanbg")
    s.rect(0, 0, W, H, "#b07a4e")
    for y in range(0, H, 34):
        s.line(0, y, W, y + 6, "#a06d44", sw=1.5)
    cover = "#4f7f5a"
    s.rect(2, 30, W - 4, 708, cover, rx=16, stroke=INK, sw=C.LINE)
    # top page: the large picture in its mount; bottom page, as wide as the
    # slot row: the ten slots
    for x0, y0, h in ((18, 40, 446), (6, 500, 230)):
        s.rect(x0 + 2, y0 + 2, W - 2 * x0, h, "#00000033", rx=8)
        s.rect(x0, y0, W - 2 * x0, h, "#fdf6e6", rx=8, stroke=INK, sw=THIN)
    s.rect(34, 62, 412, 376, "#efe2c6", rx=4, stroke=shade("#efe2c6"), sw=1.5)
    for x, y, rx_, ry_ in ((40, 70, 1, 1), (440, 70, -1, 1), (40, 430, 1, -1), (440, 430, -1, -1)):
        s.poly([(x, y), (x + 22 * rx_, y), (x, y + 22 * ry_)], P["soil"], stroke=INK, sw=0.8)
    # the plate under the harvest count of the entry shown
    s.rect(30, 449, 420, 40, "#4f7f5a", rx=20, stroke=INK, sw=THIN)
    s.text(74, 475, "収穫数", 15, fill="#ffffff", weight="bold")
    for x in range(44, W - 40, 36):
        s.ellipse(x, 493, 5, 12, "#c3c9d4", stroke=INK, sw=1)
    for y in (560, 660):
        for x in (48, 144, 240, 336, 432):
            s.rect(x - 40, y - 40, 80, 80, "#f3e8d0", rx=8, stroke=shade("#e0cfa8"), sw=1.5,
                   stroke_dasharray="5 4")
    motif(s, "secretary", 40, 746, 0.8)
    return s


def gallery() -> Svg:
    s, c = _screen("iintyobg")
    c.season = "-"
    wall(c, 0, 640, "#f3e7d3")

    def view(c2, x, y, w, h):
        sky(c2, y, y + h, x, x + w)
        cloud(s, x + w * 0.25, y + 70, 0.9)
        cloud(s, x + w * 0.8, y + 130, 0.7)
        tree(c2, x + 30, y + h + 40, 260, "-")
        tree(c2, x + w - 20, y + h + 60, 280, "-")
    window(c, 60, 90, 360, 420, view, cols=2, rows=3)
    curtain(s, 20, 70, 70, 480, "#e59fb0")
    curtain(s, 460, 70, 70, 480, "#e59fb0", left=False)
    s.rect(14, 62, 452, 10, "#9c6b3f", stroke=INK, sw=THIN)
    s.path("M140,90 L60,640 H260 L300,90 Z", fill="#fffbe6", opacity=0.25)
    s.path("M320,90 L300,640 H420 L400,90 Z", fill="#fffbe6", opacity=0.18)
    floor_boards(c, 640, "#c9a27a")
    s.ellipse(240, 720, 170, 26, "#fffbe6", opacity=0.35)
    return s


def screen_jobs() -> list[Job]:
    out = [Job("mainbg", 1, main_field), Job("titlebg", 1, title), Job("zukanbg", 1, album),
           Job("iintyobg", 1, gallery)]
    out += [Job("seitokai1", n, lambda n=n: council_main(n)) for n in (1, 2, 3)]
    out += [Job(PAGES[k][0], 1, lambda k=k: page(k)) for k in PAGES]
    return out


def used_backgrounds() -> set[int]:
    """Every background number the scene files name."""
    import re
    used: set[int] = set()
    for f in sorted((C.ROOT / "scenes" / "script").glob("*.scene")):
        for line in f.read_text(encoding="utf-8").splitlines():
            if not line.lstrip().startswith("#"):
                used.update(int(n) for n in re.findall(r"(?:^bg |\bbg=)(\d+)", line))
    return used


def jobs() -> list[Job]:
    listed = read_list()
    unlisted = sorted(used_backgrounds() - set(listed))
    if unlisted:
        raise SystemExit(f"{LIST}: the scenes use backgrounds not listed: {unlisted}")
    out = []
    for n in range(1, 27):
        if n not in listed:
            raise SystemExit(f"{LIST}: background {n} is missing")
        entry = listed[n]
        if entry["place"] not in PLACES:
            raise SystemExit(f"{LIST}: background {n}: no drawing for place {entry['place']}")
        out.append(Job("ch.evhaikei", n, lambda n=n, e=entry: scene_background(n, e)))
    return out + screen_jobs()
