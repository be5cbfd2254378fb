"""The students of the field and the picture book, and the four secretaries.

Students are chibi figures half out of the soil with a sprout on the head.
One drawing (``draw_student``) serves the field slot, the picture book and
anything else that wants a kind's figure, so a kind looks the same
everywhere. Kind 2 is what a grown student becomes when she withers, so
its picture is the withered look.

The secretaries are drawn from parts: a head (the face pictures) and a
body per pose; the same geometry serves the field and the gallery at two
scales.
"""

from __future__ import annotations

import math
from dataclasses import dataclass, field

from . import common as c
from .common import INK, LINE, PALETTE, SKIN, Job, Svg, fmt, mix, shade, tint
from .ui_numbers import numbers, pts

# ---------------------------------------------------------------- the kinds

# Rarity tier of each kind: 0 common, 1 club, 2 rare, 3 very rare,
# 4 legendary, 5 only in the picture book. Higher numbers sprout more rarely.
def tier(kind: int) -> int:
    if kind <= 3:
        return 0
    if kind <= 10:
        return 1
    if kind <= 20:
        return 2
    if kind <= 26:
        return 3
    if kind <= 30:
        return 4
    return 5


@dataclass
class Kind:
    name: str
    hair: str                 # hair colour
    style: str                # hair style
    eyes: str = "dot"
    mouth: str = "smile"
    top: str = "gakuran"      # outfit of the part above the soil
    top_col: str = "#3b4a6b"
    arms: str = "down"        # down, up, hold, wave, hip
    hat: str | None = None
    hat_col: str = "#ffffff"
    item: str | None = None
    iris: str = "#5a3b2e"
    extra: tuple = ()         # blush, freckles, glasses, mask, bandage, ...
    sprout: str = "leaf"      # leaf, gold, silver, sakura, sunflower, maple, snow, yuzu, rainbow
    skin: str = SKIN["base"]


KINDS: dict[int, Kind] = {
    1: Kind("ふたばのハジメ", "#4a3a35", "short", top="gakuran"),
    2: Kind("しおれたシオン", "#8d8790", "short", eyes="droop", mouth="wavy", top="gakuran", top_col="#7b7f8c",
            sprout="dry", skin="#e4dcd6"),
    3: Kind("ねぼすけのネム", "#7b5a48", "bob", eyes="sleepy", mouth="o", top="sailor", top_col="#ffffff",
            hat="nightcap", hat_col="#8fb6e8", extra=("bubble",)),
    4: Kind("園芸部のミドリ", "#5c8f3a", "twin", eyes="round", iris="#3f7a3a", top="apron", top_col="#6bb26b",
            arms="hold", item="can", hat="straw", hat_col="#f0d58a", extra=("blush",)),
    5: Kind("野球部のダイチ", "#3b2f2f", "buzz", mouth="grin", top="jersey", top_col="#ffffff", arms="up",
            hat="cap", hat_col="#3b5fa8", item="bat"),
    6: Kind("吹奏楽部のカナデ", "#c7864a", "bob", eyes="closed", top="blazer", top_col="#3b4a6b", arms="hold",
            item="trumpet", hat="beret", hat_col="#d9455f"),
    7: Kind("美術部のエノ", "#e07a9a", "pony", eyes="round", iris="#b04a6e", top="smock", top_col="#f2e7d0",
            arms="hold", item="brush", hat="beret", hat_col="#4a5fa8", extra=("paint",)),
    8: Kind("調理部のコムギ", "#e3b46a", "bun", eyes="closed", mouth="open", top="apron", top_col="#f7c3cf",
            arms="hold", item="ladle", hat="chef", hat_col="#ffffff", extra=("blush",)),
    9: Kind("図書委員のシオリ", "#4c3a5a", "braids", eyes="round", iris="#4b4f8f", mouth="small", top="sailor",
            top_col="#ffffff", arms="hold", item="book", extra=("glasses",)),
    10: Kind("陸上部のハヤテ", "#a34a2a", "spiky", mouth="grin", top="tank", top_col="#f29b38", arms="up",
             hat="band", hat_col="#d9455f", extra=("sweat",)),
    11: Kind("剣道部のツルギ", "#2b2b3a", "pony", eyes="sharp", mouth="flat", top="dogi", top_col="#3b4a7b",
             arms="hold", item="sword", hat="hachimaki", hat_col="#ffffff"),
    12: Kind("写真部のレンズ", "#6b4e3a", "short", eyes="wink", top="vest", top_col="#9c7a4e", arms="hold",
             item="camera", extra=("sparkle",)),
    13: Kind("天文部のホシノ", "#3d4f8a", "long", eyes="sparkle", iris="#4060c0", top="sailor", top_col="#ffffff",
             arms="hold", item="telescope", hat="starpin", hat_col="#f6c945", extra=("sparkle",)),
    14: Kind("科学部のリカ", "#5fb0b0", "bob", eyes="round", iris="#2f7f8f", mouth="cat", top="labcoat",
             top_col="#ffffff", arms="hold", item="flask", hat="goggles", hat_col="#f6c945", extra=("sparkle",)),
    15: Kind("茶道部のシズク", "#2e2430", "bun", eyes="closed", mouth="small", top="kimono", top_col="#b9d9a8",
             arms="hold", item="tea", hat="kanzashi", hat_col="#f29bb5", extra=("blush", "sparkle")),
    16: Kind("放送部のマイク", "#d96b3a", "short", mouth="open", top="hoodie", top_col="#8a6bd1", arms="hold",
             item="mic", hat="headphones", hat_col="#3d3d4a", extra=("sparkle",)),
    17: Kind("演劇部のキラリ", "#f2c94c", "wavy", eyes="sparkle", iris="#d1408a", mouth="open", top="ruffle",
             top_col="#c2408a", arms="up", hat="mask", hat_col="#f6c945", extra=("sparkle", "blush")),
    18: Kind("書道部のスミ", "#1f1f2a", "long", eyes="closed", mouth="flat", top="hakama", top_col="#ffffff",
             arms="hold", item="inkbrush", extra=("ink", "sparkle")),
    19: Kind("水泳部のナギサ", "#3a7bd5", "short", mouth="grin", top="swim", top_col="#2b5fb5", arms="up",
             hat="swimcap", hat_col="#2fb0d8", extra=("drops", "sparkle")),
    20: Kind("軽音部のビート", "#c03a5a", "spiky", eyes="sharp", mouth="grin", top="tee", top_col="#2b2b36",
             arms="hold", item="guitar", hat="shades", hat_col="#2b2b36", extra=("sparkle",)),
    21: Kind("応援団のゴウ", "#2b2b2b", "spiky", eyes="sharp", mouth="shout", top="gakuran", top_col="#23232e",
             arms="up", hat="longband", hat_col="#d9455f", extra=("gold_trim",)),
    22: Kind("忍者部のカスミ", "#5b4a8a", "pony", eyes="sharp", iris="#6b4aa8", mouth="none", top="ninja",
             top_col="#3b3555", arms="hold", item="shuriken", extra=("mask", "gold_trim")),
    23: Kind("魔法研のルナ", "#9a6bd8", "long", eyes="sparkle", iris="#8a4ad8", mouth="cat", top="cape",
             top_col="#4a3a7a", arms="hold", item="wand", hat="witch", hat_col="#4a3a7a", extra=("gold_trim", "blush")),
    24: Kind("王子様のアキラ", "#f0d27a", "short", eyes="sparkle", iris="#3a6bd8", top="prince", top_col="#ffffff",
             arms="hold", item="rose", hat="crown_s", hat_col="#e8b83a", extra=("gold_trim",)),
    25: Kind("お姫様のサクラ", "#f4a6c0", "long", eyes="sparkle", iris="#d14a7a", top="dress", top_col="#f7c3d8",
             arms="hold", item="fan", hat="tiara", hat_col="#e8b83a", extra=("gold_trim", "blush")),
    26: Kind("黄金のコガネ", "#e8b83a", "spiky", eyes="sparkle", iris="#b07a1a", mouth="grin", top="gold",
             top_col="#f0c850", arms="up", sprout="gold", extra=("gold_trim", "glow"), skin="#ffe9c2"),
    27: Kind("虹色のニジカ", "#e86a8a", "twin", eyes="sparkle", iris="#6a8ae8", mouth="open", top="idol",
             top_col="#ffffff", arms="wave", hat="rainbow", sprout="rainbow", extra=("gold_trim", "glow", "blush")),
    28: Kind("天使のハネル", "#fff0b8", "bob", eyes="closed", mouth="smile", top="robe", top_col="#ffffff",
             arms="hold", hat="halo", hat_col="#f6d860", extra=("wings", "gold_trim", "glow")),
    29: Kind("月うさぎのミミ", "#e9e4f4", "long", eyes="round", iris="#d84a6a", mouth="cat", top="kimono",
             top_col="#3b3f7a", arms="hold", item="mochi", hat="bunny", hat_col="#ffffff",
             extra=("moon", "gold_trim", "glow", "blush")),
    30: Kind("伝説のセンパイ", "#3a2a2a", "wavy", eyes="sparkle", iris="#c0902a", mouth="smile", top="gown",
             top_col="#2b2b4a", arms="hold", item="diploma", hat="mortar", hat_col="#2b2b4a",
             sprout="gold", extra=("gold_trim", "glow", "crown_aura")),
    31: Kind("桜の精のサクヤ", "#f7b6cc", "long", eyes="closed", mouth="smile", top="kimono", top_col="#ffe0ea",
             arms="hold", item="sakura_branch", hat="flower", hat_col="#f29bb5", sprout="sakura",
             extra=("petals", "glow", "blush")),
    32: Kind("向日葵の精のヒマリ", "#f2a93a", "twin", eyes="round", iris="#c0782a", mouth="open", top="sundress",
             top_col="#fff3b0", arms="wave", hat="straw", hat_col="#f0d58a", sprout="sunflower",
             extra=("sun", "glow", "blush")),
    33: Kind("紅葉の精のモミジ", "#c8452a", "bob", eyes="closed", mouth="small", top="haori", top_col="#e07a3a",
             arms="hold", item="leaf_fan", sprout="maple", extra=("maples", "glow")),
    34: Kind("雪の精のユキネ", "#dfeeff", "long", eyes="round", iris="#5a9ae8", mouth="o", top="muffler",
             top_col="#ffffff", arms="hold", item="snowball", hat="earmuff", hat_col="#8fc0f0", sprout="snow",
             extra=("snow", "glow", "blush"), skin="#fff0ea"),
    35: Kind("柚子の精のユズ", "#f6c945", "bob", eyes="sparkle", iris="#e09a1a", mouth="open", top="yuzu",
             top_col="#f6c945", arms="up", hat="yuzu", sprout="yuzu", extra=("glow", "gold_trim", "blush", "yuzus")),
}

WITHERED = 2  # withering turns a grown student into kind 2

# Points of each kind (the game's balance table), for the picture book's label.
# Points per harvest and prices, read from the game's own tables.
POINTS = numbers().points

GOLD = PALETTE["gold"]
GOLD_D = shade(GOLD, 0.75)


def _grey(col: str, t: float = 0.75) -> str:
    """A withered version of a colour: drained towards grey."""
    return mix(col, "#9a958f", t)


# ---------------------------------------------------------------- small shapes

def leaf_shape(svg: Svg, x, y, ang, length, fill, lw, edge=INK):
    """A leaf from (x, y) pointing along ang degrees."""
    a = math.radians(ang)
    ex, ey = x + length * math.cos(a), y + length * math.sin(a)
    nx, ny = -math.sin(a) * length * 0.36, math.cos(a) * length * 0.36
    mx, my = (x + ex) / 2, (y + ey) / 2
    d = (f"M{fmt(x)},{fmt(y)} Q{fmt(mx + nx)},{fmt(my + ny)} {fmt(ex)},{fmt(ey)} "
         f"Q{fmt(mx - nx)},{fmt(my - ny)} {fmt(x)},{fmt(y)} Z")
    svg.path(d, fill=fill, stroke=edge, sw=lw)
    svg.path(f"M{fmt(x)},{fmt(y)} L{fmt(x + (ex - x) * 0.7)},{fmt(y + (ey - y) * 0.7)}",
             stroke=shade(fill, 0.7), sw=lw * 0.6)


def sparkle(svg: Svg, x, y, r, fill="#fff6c0", edge=GOLD_D, lw=0.8):
    pts = c.star(x, y, r, r * 0.32, points=4, rot=-90)
    svg.poly(pts, fill, stroke=edge, sw=lw)


def flower(svg: Svg, x, y, r, petal, centre, lw, n=5, rot=0.0):
    for i in range(n):
        a = math.radians(rot + i * 360 / n)
        svg.circle(x + math.cos(a) * r * 0.62, y + math.sin(a) * r * 0.62, r * 0.5, petal, stroke=INK, sw=lw * 0.6)
    svg.circle(x, y, r * 0.38, centre, stroke=INK, sw=lw * 0.6)


def heart_path(x, y, r) -> str:
    return (f"M{fmt(x)},{fmt(y + r * 0.9)} C{fmt(x - r * 1.6)},{fmt(y - r * 0.2)} {fmt(x - r * 0.7)},{fmt(y - r * 1.3)} "
            f"{fmt(x)},{fmt(y - r * 0.45)} C{fmt(x + r * 0.7)},{fmt(y - r * 1.3)} {fmt(x + r * 1.6)},{fmt(y - r * 0.2)} "
            f"{fmt(x)},{fmt(y + r * 0.9)} Z")


def limb(svg: Svg, x1, y1, x2, y2, width, fill, lw):
    """A rounded limb: an outlined thick stroke."""
    svg.line(x1, y1, x2, y2, INK, width + lw * 2)
    svg.line(x1, y1, x2, y2, fill, width)


# ---------------------------------------------------------------- a student

# Local frame of a student: the origin is the centre of the soil mound's top
# edge, y grows downwards; the head's centre is HEAD.
HX, HY = 0.0, -29.0
HRX, HRY = 15.5, 14.5


class StudentPainter:
    """Draws one kind into ``svg`` in the student's local frame (the caller
    sets the transform). ``lw`` is the outline width in local units."""

    def __init__(self, svg: Svg, kind: int, lw: float = LINE):
        self.s = svg
        self.n = kind
        self.k = KINDS[kind]
        self.lw = lw
        self.t = tier(kind)
        self.withered = kind == WITHERED

    # colours of this kind, drained for the withered one
    def col(self, col: str) -> str:
        return _grey(col, 0.55) if self.withered else col

    def draw(self, ground=True):
        s, k = self.s, self.k
        self.effects_back()
        if self.withered:
            # slumped: the whole upper body leans and the head hangs
            with s.group("rotate(9 0 -4)"):
                self.upper_body()
        else:
            self.upper_body()
        if ground:
            self.mound()
        self.arms_and_items(front=True)
        self.effects_front()

    def upper_body(self):
        s = self.s
        self.hair_back()
        self.torso()
        self.arms_and_items(front=False)
        if self.withered:
            with s.group("rotate(12 0 -15)"):
                self.head()
        else:
            self.head()

    def head(self):
        self.s.ellipse(HX, HY, HRX, HRY, self.k.skin, stroke=INK, sw=self.lw)
        self.face()
        self.hair_front()
        top = self.hat()
        self.sprout(*top)

    # ---------------------------------------------------------------- ground

    def mound(self):
        s, lw = self.s, self.lw
        soil = self.col(PALETTE["soil"])
        s.path("M-27,4 Q-26,-3 -14,-3 L14,-3 Q26,-3 27,4 Q27,11 0,11 Q-27,11 -27,4 Z",
               fill=soil, stroke=INK, sw=lw)
        s.path("M-20,-0.5 Q0,-3 20,-0.5", stroke=tint(soil, 0.25), sw=lw * 1.2)
        s.ellipse(-12, 5, 2.2, 1.4, shade(soil, 0.8))
        s.ellipse(9, 7, 1.8, 1.1, shade(soil, 0.8))
        if self.withered:
            # dry, cracked soil
            s.path("M-6,2 l2,3 l-1.5,3 M14,1 l-1,3 l2,2", stroke=shade(soil, 0.6), sw=lw * 0.6)
        else:
            g = PALETTE["grass"]
            s.path("M-25,4 l-1,-4 l2.4,2.4 l0.6,-4 l1.6,4.6 Z", fill=g, stroke=INK, sw=lw * 0.6)
            s.path("M22,5 l0.5,-4.5 l1.8,3 l1.4,-3.2 l0.6,4.8 Z", fill=g, stroke=INK, sw=lw * 0.6)

    # ---------------------------------------------------------------- body

    def torso(self):
        s, k, lw = self.s, self.k, self.lw
        top = self.col(k.top_col)
        body = "M-11,-14.5 Q-15,-13 -16,-6 L-17,4 L17,4 L16,-6 Q15,-13 11,-14.5 Q0,-17 -11,-14.5 Z"
        wear = k.top
        if wear in ("swim", "tank", "sundress"):
            s.path(body, fill=k.skin, stroke=INK, sw=lw)
            y0 = {"swim": -9, "tank": -10, "sundress": -9}[wear]
            s.path(f"M-15,{y0} Q0,{y0 + 2} 15,{y0} L17,4 L-17,4 Z", fill=top, stroke=INK, sw=lw)
            if wear == "tank":
                s.rect(-6, -7, 12, 8, "#ffffff", rx=1, stroke=INK, sw=lw * 0.6)
                s.text(0, -1, "7", 7, fill=INK, weight="bold")
            for sx in (-1, 1):
                s.line(sx * 8, y0 + 1, sx * 6, -15, top, lw * 1.6)
            return
        s.path(body, fill=top, stroke=INK, sw=lw)
        dark = shade(top, 0.7)
        gold = self.col(GOLD)
        if wear in ("gakuran", "gold"):
            s.path("M-5,-15.5 L-5,-12 Q0,-10.5 5,-12 L5,-15.5", fill=shade(top, 0.8), stroke=INK, sw=lw * 0.6)
            for y in (-8, -3):
                s.circle(0, y, 1.3, gold if wear == "gold" or self.t >= 3 else "#e0c060", stroke=INK, sw=lw * 0.4)
            if wear == "gold":
                s.path("M-13,-10 Q-12,-4 -13,0", stroke="#fff6c0", sw=lw)
        elif wear == "sailor":
            s.path("M-11,-14.5 L-15,-8 L-5,-6 L0,-2 L5,-6 L15,-8 L11,-14.5 Q0,-11 -11,-14.5 Z",
                   fill=self.col(PALETTE["navy"]), stroke=INK, sw=lw * 0.8)
            s.path("M-4,-4 L0,-1 L4,-4 L2,1 L0,-0.5 L-2,1 Z", fill=self.col(PALETTE["red"]), stroke=INK, sw=lw * 0.6)
        elif wear == "blazer":
            s.path("M-5,-15 L0,-4 L5,-15 Z", fill="#ffffff", stroke=INK, sw=lw * 0.6)
            s.path("M-2,-12 L2,-12 L0,-9 Z", fill=self.col(PALETTE["red"]), stroke=INK, sw=lw * 0.5)
        elif wear in ("apron", "smock"):
            if wear == "apron":
                s.path(body, fill="#ffffff", stroke=INK, sw=lw)
                s.path("M-9,-10 L9,-10 L11,4 L-11,4 Z", fill=top, stroke=INK, sw=lw * 0.8)
                s.line(-9, -10, -7, -15, top, lw)
                s.line(9, -10, 7, -15, top, lw)
                s.path("M-3,-5 Q0,-3 3,-5", stroke=shade(top, 0.7), sw=lw * 0.6)
            else:
                s.path("M-4,-15 L0,-11 L4,-15", stroke=INK, sw=lw * 0.6)
                for x, y, col in ((-8, -6, "#d9455f"), (6, -3, "#3a7bd5"), (9, -9, "#f6c945")):
                    s.circle(x, y, 1.4, col)
        elif wear in ("jersey", "tee", "hoodie", "muffler"):
            if wear == "jersey":
                s.path("M-5,-15 Q0,-11 5,-15", stroke=INK, sw=lw * 0.6)
                s.line(-16, -6, -12, -6, "#3b5fa8", lw)
                s.line(12, -6, 16, -6, "#3b5fa8", lw)
                s.text(0, -2, "5", 8, fill="#3b5fa8", weight="bold")
            elif wear == "tee":
                s.poly(c.star(0, -6, 4.5, 2, 5), self.col("#f6c945"), stroke=INK, sw=lw * 0.5)
            elif wear == "hoodie":
                s.path("M-9,-15 Q0,-19 9,-15 Q0,-11 -9,-15 Z", fill=shade(top, 0.8), stroke=INK, sw=lw * 0.6)
                s.line(-2, -13, -2, -7, "#ffffff", lw * 0.7)
                s.line(2, -13, 2, -7, "#ffffff", lw * 0.7)
            else:
                s.path("M-12,-15 Q0,-10 12,-15 L13,-11 Q0,-6 -13,-11 Z", fill=self.col("#5a9ae8"), stroke=INK, sw=lw * 0.7)
                s.path("M6,-10 L9,-2 L4,-2 Z", fill=self.col("#5a9ae8"), stroke=INK, sw=lw * 0.7)
                s.line(5, -4, 8.5, -4, "#ffffff", lw * 0.6)
        elif wear in ("dogi", "kimono", "hakama", "ninja", "haori", "robe"):
            inner = {"dogi": "#ffffff", "kimono": "#ffffff", "hakama": "#f0e6d8", "ninja": "#2b2838",
                     "haori": "#fff3dc", "robe": "#f6e6a0"}[wear]
            s.path("M-6,-15 L3,-4 L6,-15 Z", fill=inner, stroke=INK, sw=lw * 0.6)
            s.path("M-6,-15 L4,-3", stroke=INK, sw=lw * 0.6)
            if wear in ("kimono", "robe"):
                s.rect(-16.5, -4, 33, 5, self.col("#f29bb5" if wear == "kimono" else GOLD), stroke=INK, sw=lw * 0.6)
            if wear == "haori":
                for x, y in ((-10, -6), (9, -9)):
                    leaf_shape(s, x, y, -60, 5, "#f6c945", lw * 0.5)
        elif wear in ("vest", "labcoat"):
            inner = "#ffffff" if wear == "vest" else "#a9cdf0"
            s.path("M-5,-15 L0,-6 L5,-15 Z", fill=inner, stroke=INK, sw=lw * 0.6)
            s.path("M-5,-15 L-2,-4 M5,-15 L2,-4", stroke=INK, sw=lw * 0.6)
            if wear == "vest":
                s.rect(-12, -7, 6, 5, dark, rx=1, stroke=INK, sw=lw * 0.5)
                s.rect(6, -7, 6, 5, dark, rx=1, stroke=INK, sw=lw * 0.5)
            else:
                s.rect(7, -9, 5, 4, "#ffffff", stroke=INK, sw=lw * 0.5)
                s.line(8.5, -10.5, 8.5, -7, "#3a7bd5", lw * 0.6)
        elif wear in ("ruffle", "dress", "idol", "yuzu"):
            frill = {"ruffle": "#ffffff", "dress": "#ffffff", "idol": "#f29bb5", "yuzu": "#6bb26b"}[wear]
            for i in range(5):
                x = -8 + i * 4
                s.circle(x, -14, 2.6, frill, stroke=INK, sw=lw * 0.5)
            if wear == "dress":
                for sx in (-1, 1):
                    s.ellipse(sx * 14, -11, 5, 4, tint(top, 0.3), stroke=INK, sw=lw * 0.7)
            if wear == "idol":
                s.path("M-5,-9 L0,-7 L5,-9 L5,-4 L0,-6 L-5,-4 Z", fill="#6aa6e8", stroke=INK, sw=lw * 0.6)
                s.circle(0, -6.5, 1.4, "#f6c945", stroke=INK, sw=lw * 0.4)
            if wear == "yuzu":
                for x in (-8, 8):
                    s.circle(x, -4, 1, shade(top, 0.8))
        elif wear in ("cape", "gown"):
            s.path("M-5,-15 L0,-5 L5,-15 Z", fill="#ffffff" if wear == "gown" else "#2b2450", stroke=INK, sw=lw * 0.6)
            if wear == "cape":
                s.circle(0, -13, 2, gold, stroke=INK, sw=lw * 0.5)
            else:
                s.path("M-7,-15 L-6,4 M7,-15 L6,4", stroke=gold, sw=lw * 2)
        elif wear == "prince":
            for sx in (-1, 1):
                s.ellipse(sx * 13, -13, 4.5, 2.2, gold, stroke=INK, sw=lw * 0.6)
            s.path("M-13,-12 L12,2", stroke=self.col(PALETTE["red"]), sw=lw * 2.2)
            for y in (-9, -4):
                s.circle(-3, y, 1.1, gold, stroke=INK, sw=lw * 0.4)
        if "gold_trim" in self.k.extra and wear not in ("gold",):
            s.path("M-16,-6 L-17,3 M16,-6 L17,3", stroke=gold, sw=lw * 0.9)
            s.path("M-11,-14.5 Q0,-17 11,-14.5", stroke=gold, sw=lw * 0.8)

    # ---------------------------------------------------------------- arms and items

    HANDS = {
        "down": ((-19, -3), (19, -3)),
        "up": ((-22, -25), (22, -25)),
        "hold": ((-6, -7), (6, -7)),
        "wave": ((-19, -3), (22, -27)),
    }
    ITEM_HANDS = {
        "trumpet": ((5, -14), (11, -14)),
        "brush": ((-8, -6), (14, -12)),
        "ladle": ((-7, -6), (13, -14)),
        "sword": ((9, -8), (13, -14)),
        "camera": ((-7, -14), (7, -14)),
        "flask": ((-7, -6), (14, -15)),
        "mic": ((-7, -6), (8, -14)),
        "guitar": ((-9, -10), (6, -4)),
        "shuriken": ((-7, -6), (15, -14)),
        "wand": ((-7, -6), (14, -12)),
        "rose": ((-7, -6), (8, -11)),
        "fan": ((-10, -12), (7, -6)),
        "sakura_branch": ((-6, -6), (12, -12)),
        "leaf_fan": ((-6, -6), (13, -13)),
        "telescope": ((5, -9), (13, -15)),
        "can": ((-4, -7), (8, -7)),
        "bat": ((7, -10), (11, -13)),
    }

    def arms_and_items(self, front: bool):
        """Arms and held items come after the soil, so they rest on it."""
        s, k, lw = self.s, self.k, self.lw
        if not front:
            if k.item in ("bat", "sword", "telescope"):
                self.item(k.item)
            return
        hands = self.ITEM_HANDS.get(k.item or "", self.HANDS[k.arms])
        if k.arms in ("up", "wave") and k.item is None:
            hands = self.HANDS[k.arms]
        if self.withered:
            hands = ((-17, -1), (19, 0))
        sleeve = k.skin if k.top in ("swim", "tank", "sundress") else self.col(k.top_col)
        if k.top in ("gown", "cape", "robe", "kimono", "haori"):
            sleeve = self.col(k.top_col)
        for (hx, hy), sx in zip(hands, (-1, 1)):
            limb(s, sx * 12, -12, hx, hy, 5.2, sleeve, lw)
        if k.item and k.item not in ("bat", "sword", "telescope"):
            self.item(k.item)
        for hx, hy in hands:
            s.circle(hx, hy, 2.9, k.skin, stroke=INK, sw=lw * 0.8)

    def item(self, name: str):
        s, lw = self.s, self.lw
        t = lw * 0.7
        if name == "can":
            s.path("M-4,-13 L9,-13 L10,-2 L-5,-2 Z", fill="#5ab0e0", stroke=INK, sw=t)
            s.path("M9,-9 L17,-15", stroke=INK, sw=t * 3)
            s.path("M9,-9 L17,-15", stroke="#5ab0e0", sw=t * 1.6)
            s.path("M-4,-11 Q-9,-8 -5,-4", stroke=INK, sw=t)
            for i in range(3):
                s.circle(19 + i * 1.5, -12 + i * 2.5, 0.9, "#a9dcf5")
        elif name == "bat":
            s.path("M9,-11 L21,-40", stroke=INK, sw=5.6)
            s.path("M9,-11 L21,-40", stroke="#d9a45f", sw=4)
            s.path("M9,-11 L13,-21", stroke=INK, sw=3.4)
        elif name == "trumpet":
            s.path("M2,-18 L18,-16", stroke=INK, sw=3.4)
            s.path("M2,-18 L18,-16", stroke=GOLD, sw=2)
            s.path("M16,-16 L23,-21 L24,-10 Z", fill=GOLD, stroke=INK, sw=t)
            s.rect(7, -17.5, 5, 3, shade(GOLD), stroke=INK, sw=t * 0.6)
        elif name == "brush":
            s.ellipse(-11, -4, 6, 3.5, "#f2e0c0", stroke=INK, sw=t)
            for x, col in ((-14, "#d9455f"), (-11, "#3a7bd5"), (-8, "#f6c945")):
                s.circle(x, -5, 1, col)
            s.line(14, -12, 19, -24, INK, 2.6)
            s.line(14, -12, 19, -24, "#c9955f", 1.4)
            s.path("M18,-23 L21,-28 L20.5,-22 Z", fill="#d9455f", stroke=INK, sw=t * 0.6)
        elif name == "ladle":
            s.line(13, -14, 20, -30, INK, 2.6)
            s.line(13, -14, 20, -30, "#c3c9d4", 1.4)
            s.ellipse(21, -32, 4, 3, "#c3c9d4", stroke=INK, sw=t)
        elif name == "book":
            s.path("M-10,-12 L0,-10 L10,-12 L10,-2 L0,0 L-10,-2 Z", fill="#8a4a6b", stroke=INK, sw=t)
            s.path("M-8.5,-11 L0,-9 L8.5,-11 L8.5,-3 L0,-1 L-8.5,-3 Z", fill="#fff8ec", stroke=INK, sw=t * 0.6)
            s.line(0, -9, 0, -1, INK, t * 0.6)
        elif name == "sword":
            s.path("M12,-10 L20,-44", stroke=INK, sw=4.4)
            s.path("M12,-10 L20,-44", stroke="#d9b070", sw=2.8)
            s.line(11, -17, 16, -18, INK, 2.4)
        elif name == "camera":
            s.rect(-9, -19, 18, 11, "#3d3d4a", rx=2, stroke=INK, sw=t)
            s.circle(0, -13.5, 4, "#8fb6e8", stroke="#ffffff", sw=t * 1.4)
            s.rect(4, -21, 4, 2.5, "#3d3d4a", stroke=INK, sw=t * 0.6)
        elif name == "telescope":
            s.path("M7,-9 L25,-27", stroke=INK, sw=6.2)
            s.path("M7,-9 L25,-27", stroke="#4a5fa8", sw=4.6)
            s.path("M20,-22 L26,-28", stroke=GOLD, sw=5)
        elif name == "flask":
            s.path("M12,-27 L16,-27 L16,-22 L20,-14 Q21,-11 18,-11 L10,-11 Q7,-11 8,-14 L12,-22 Z",
                   fill="#ffffff", stroke=INK, sw=t)
            s.path("M9.5,-15 L18.5,-15 L19.5,-13 Q20,-11.8 18,-11.8 L10,-11.8 Q8,-11.8 8.5,-13 Z", fill="#6bd0a0")
            for x, y in ((15, -31), (18, -34), (13, -35)):
                s.circle(x, y, 1.2, "#bff0d8", stroke=INK, sw=t * 0.5)
        elif name == "tea":
            s.path("M-8,-10 L8,-10 Q7,-2 0,-2 Q-7,-2 -8,-10 Z", fill="#6b8f4a", stroke=INK, sw=t)
            s.ellipse(0, -10, 8, 2, "#9fd06a", stroke=INK, sw=t * 0.6)
        elif name == "mic":
            s.line(8, -14, 5, -20, INK, 2.6)
            s.circle(4.5, -21, 2.6, "#c3c9d4", stroke=INK, sw=t)
        elif name == "guitar":
            s.line(-4, -6, -20, -20, INK, 3.2)
            s.line(-4, -6, -20, -20, "#9c6b3f", 1.8)
            s.path("M-2,-11 Q6,-13 7,-5 Q11,1 3,3 Q-5,4 -4,-3 Q-8,-9 -2,-11 Z", fill=self.col("#d9455f"),
                   stroke=INK, sw=t)
            s.circle(1, -4, 1.6, "#3d2b3a")
        elif name == "shuriken":
            s.poly(c.star(17, -17, 5, 1.8, 4, rot=-45), "#a7a3ad", stroke=INK, sw=t)
            s.circle(17, -17, 1, "#ffffff")
        elif name == "wand":
            s.line(14, -12, 19, -24, INK, 2.4)
            s.line(14, -12, 19, -24, "#fff8ec", 1.2)
            s.poly(c.star(20, -27, 5, 2.2), self.col("#f6c945"), stroke=INK, sw=t)
        elif name == "rose":
            s.line(8, -11, 6, -3, "#4a8f55", 1.4)
            s.circle(9, -14, 3.4, "#d9455f", stroke=INK, sw=t)
            s.path("M7.5,-14 Q9,-16 10.5,-14", stroke=shade("#d9455f", 0.7), sw=t * 0.6)
        elif name == "fan":
            s.path("M-10,-12 L-22,-20 Q-17,-27 -10,-26 Z", fill="#f7c3d8", stroke=INK, sw=t)
            s.path("M-10,-12 L-17,-25 M-10,-12 L-21,-22", stroke=INK, sw=t * 0.5)
        elif name == "mochi":
            s.ellipse(0, -5, 10, 2.5, "#c9955f", stroke=INK, sw=t)
            s.ellipse(-3, -9, 4, 3, "#ffffff", stroke=INK, sw=t * 0.8)
            s.ellipse(3, -9, 4, 3, "#f7c3d8", stroke=INK, sw=t * 0.8)
            s.ellipse(0, -13, 3.6, 2.6, "#a9e0a0", stroke=INK, sw=t * 0.8)
        elif name == "diploma":
            s.path("M-11,-10 L11,-5", stroke=INK, sw=5.4)
            s.path("M-11,-10 L11,-5", stroke="#fff8ec", sw=3.8)
            s.path("M-1,-8 L1,-7", stroke=PALETTE["red"], sw=4)
        elif name == "sakura_branch":
            s.path("M12,-12 Q16,-22 22,-30 M17,-21 L22,-20", stroke="#7a4a3a", sw=1.6)
            for x, y in ((22, -31), (22.5, -20), (15, -27)):
                flower(s, x, y, 3.2, "#f7c3d8", "#f29bb5", self.lw * 0.7)
        elif name == "leaf_fan":
            self.maple(17, -20, 7, "#d9452a")
        elif name == "snowball":
            s.circle(0, -10, 5.5, "#ffffff", stroke=INK, sw=t)
            s.path("M-3,-12 Q-1,-14 1,-13", stroke="#c3d8f0", sw=t)

    def maple(self, x, y, r, fill):
        pts = []
        for i in range(10):
            a = math.radians(-90 + i * 36)
            rr = r if i % 2 == 0 else r * 0.45
            if i in (4, 6):
                rr *= 0.75
            pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        self.s.poly(pts, fill, stroke=INK, sw=self.lw * 0.6)
        self.s.line(x, y, x, y + r * 0.9, INK, self.lw * 0.6)

    # ---------------------------------------------------------------- hair

    def hair_back(self):
        s, k, lw = self.s, self.k, self.lw
        hc = self.col(k.hair)
        st = k.style
        if st == "long":
            s.path("M-16,-32 Q-22,-12 -19,-4 L19,-4 Q22,-12 16,-32 Z", fill=hc, stroke=INK, sw=lw)
        elif st == "wavy":
            s.path("M-16,-32 Q-24,-22 -19,-16 Q-24,-10 -19,-3 L19,-3 Q24,-10 19,-16 Q24,-22 16,-32 Z",
                   fill=hc, stroke=INK, sw=lw)
        elif st == "bob":
            s.path("M-17,-30 Q-20,-18 -16,-14 L16,-14 Q20,-18 17,-30 Z", fill=hc, stroke=INK, sw=lw)
        elif st == "twin":
            for sx in (-1, 1):
                s.path(f"M{sx * 14},-38 Q{sx * 30},-34 {sx * 25},-14 Q{sx * 23},-8 {sx * 20},-12 "
                       f"Q{sx * 22},-26 {sx * 14},-32 Z", fill=hc, stroke=INK, sw=lw)
        elif st == "pony":
            s.path("M10,-40 Q28,-42 27,-24 Q26,-16 21,-13 Q23,-24 14,-32 Z", fill=hc, stroke=INK, sw=lw)
        elif st == "braids":
            for sx in (-1, 1):
                for i in range(4):
                    s.ellipse(sx * 15.5, -20 + i * 4.2, 3.2, 2.6, hc, stroke=INK, sw=lw * 0.7)
                s.circle(sx * 15.5, -4, 1.6, self.col(PALETTE["red"]), stroke=INK, sw=lw * 0.5)

    def hair_front(self):
        s, k, lw = self.s, self.k, self.lw
        hc = self.col(k.hair)
        st = k.style
        hl = tint(hc, 0.35)
        if k.hat == "swimcap":
            s.path("M-16.3,-27 Q-17,-45 0,-45 Q17,-45 16.3,-27 Q0,-34 -16.3,-27 Z", fill=self.col(k.hat_col),
                   stroke=INK, sw=lw)
            s.path("M-9,-40 Q-4,-43 2,-43", stroke=tint(k.hat_col, 0.5), sw=lw)
            return
        if st == "buzz":
            s.path("M-15.4,-30 Q-15,-44.5 0,-44.5 Q15,-44.5 15.4,-30 Q8,-36 0,-35.5 Q-8,-36 -15.4,-30 Z",
                   fill=hc, stroke=INK, sw=lw)
            return
        # side locks reach down to y `side`
        side = {"short": -24, "spiky": -24, "bob": -17, "long": -13, "wavy": -13, "twin": -20, "pony": -22,
                "bun": -24, "braids": -20}.get(st, -24)
        fringe = ("L13,-31 L9,-35 L6,-31 L2,-36 L-2,-31 L-6,-35 L-9,-31 L-13,-32"
                  if st not in ("long", "wavy", "bob")
                  else "Q12,-34 9,-35 Q5,-30 1,-35 Q-3,-30 -6,-35 Q-10,-31 -13,-32")
        d = (f"M-16.8,{side} Q-18.5,-44 0,-45.5 Q18.5,-44 16.8,{side} "
             f"Q15,{side - 4} 14,-29 {fringe} Q-15,{side - 4} -16.8,{side} Z")
        s.path(d, fill=hc, stroke=INK, sw=lw)
        s.path("M-8,-41 Q-3,-43.5 3,-43", stroke=hl, sw=lw * 1.3)
        if st == "spiky":
            s.path("M-12,-39 L-15,-47 L-7,-43 L-5,-51 L0,-44 L5,-51 L7,-43 L15,-47 L12,-39 Z", fill=hc,
                   stroke=INK, sw=lw)
        elif st == "bun":
            s.circle(0, -47, 6.5, hc, stroke=INK, sw=lw)
            s.path("M-3,-50 Q0,-52 3,-50", stroke=hl, sw=lw)
        elif st == "pony":
            s.circle(13, -37, 2.4, self.col("#f29bb5"), stroke=INK, sw=lw * 0.6)
        elif st == "twin":
            for sx in (-1, 1):
                s.circle(sx * 15, -36, 2.4, self.col("#f6c945" if self.n != 27 else "#6aa6e8"), stroke=INK,
                         sw=lw * 0.6)
        elif st == "short" and self.withered:
            s.path("M-2,-44 Q-6,-40 -3,-36", stroke=INK, sw=lw * 0.6)

    # ---------------------------------------------------------------- face

    def face(self):
        s, k, lw = self.s, self.k, self.lw
        ex, ey = 6.0, -27.0
        e = k.eyes
        iris = self.col(k.iris)

        def dot(x, y):
            s.ellipse(x, y, 1.9, 2.5, INK)
            s.circle(x + 0.6, y - 0.9, 0.7, "#ffffff")

        def round_eye(x, y, star=False):
            s.ellipse(x, y, 2.9, 3.5, "#ffffff", stroke=INK, sw=lw * 0.7)
            s.ellipse(x, y + 0.3, 2.2, 2.9, iris)
            s.ellipse(x, y + 0.6, 1.1, 1.5, INK)
            if star:
                s.poly(c.star(x + 0.7, y - 1.1, 1.5, 0.5, 4), "#ffffff")
            else:
                s.circle(x + 0.8, y - 1.1, 0.9, "#ffffff")
            s.path(f"M{fmt(x - 3.2)},{fmt(y - 2.6)} Q{fmt(x)},{fmt(y - 4.6)} {fmt(x + 3.2)},{fmt(y - 2.6)}",
                   stroke=INK, sw=lw * 0.9)

        def arc(x, y, up=True):
            d = -2.8 if up else 2.4
            s.path(f"M{fmt(x - 2.6)},{fmt(y + 0.8)} Q{fmt(x)},{fmt(y + d)} {fmt(x + 2.6)},{fmt(y + 0.8)}",
                   stroke=INK, sw=lw * 0.9)

        for sx in (-1, 1):
            x = sx * ex
            if e == "dot":
                dot(x, ey)
            elif e == "round":
                round_eye(x, ey)
            elif e == "sparkle":
                round_eye(x, ey, star=True)
            elif e == "closed":
                arc(x, ey, up=True)
            elif e == "sleepy":
                s.path(f"M{fmt(x - 2.6)},{fmt(ey)} L{fmt(x + 2.6)},{fmt(ey)}", stroke=INK, sw=lw * 0.9)
                s.path(f"M{fmt(x - 2)},{fmt(ey)} Q{fmt(x)},{fmt(ey + 1.6)} {fmt(x + 2)},{fmt(ey)}", stroke=INK,
                       sw=lw * 0.6)
            elif e == "sharp":
                dot(x, ey + 0.3)
                s.path(f"M{fmt(x - sx * 3)},{fmt(ey - 4.6)} L{fmt(x + sx * 3)},{fmt(ey - 3)}", stroke=INK,
                       sw=lw * 0.9)
            elif e == "wink":
                if sx < 0:
                    dot(x, ey)
                else:
                    s.path(f"M{fmt(x - 2.4)},{fmt(ey - 1.6)} L{fmt(x + 2)},{fmt(ey)} L{fmt(x - 2.4)},{fmt(ey + 1.6)}",
                           stroke=INK, sw=lw * 0.9)
            elif e == "droop":
                arc(x, ey - 0.6, up=False)
                s.path(f"M{fmt(x - sx * 3)},{fmt(ey - 3.2)} L{fmt(x + sx * 2.6)},{fmt(ey - 4.8)}", stroke=INK,
                       sw=lw * 0.7)
        if "glasses" in k.extra:
            for sx in (-1, 1):
                s.circle(sx * ex, ey, 4.3, "none", stroke=self.col("#8a4a6b"), sw=lw * 0.8)
            s.line(-1.7, ey, 1.7, ey, self.col("#8a4a6b"), lw * 0.7)
        if "blush" in k.extra or self.t >= 3 and not self.withered:
            for sx in (-1, 1):
                s.ellipse(sx * 10.5, -22.5, 2.6, 1.4, SKIN["blush"], opacity=0.8)
        if self.withered:
            for sx in (-1, 1):
                s.ellipse(sx * 10.5, -22, 2.4, 1.2, "#b9b4c8", opacity=0.6)
        if "paint" in k.extra:
            s.circle(-10, -21, 1.4, "#3a7bd5")
            s.circle(-8, -19.5, 0.9, "#d9455f")
        if "ink" in k.extra:
            s.path("M9,-22 q2,-1 3,1", stroke=INK, sw=lw * 1.2)
        if "mask" in k.extra:
            s.path("M-15,-24 Q0,-22 15,-24 L14,-17 Q0,-12 -14,-17 Z", fill=self.col(k.top_col), stroke=INK, sw=lw)
            return
        self.mouth()

    def mouth(self):
        s, lw = self.s, self.lw
        m = self.k.mouth
        y = -20.5
        red = "#c8506a"
        if m == "smile":
            s.path(f"M-2.6,{y - 0.6} Q0,{y + 1.8} 2.6,{y - 0.6}", stroke=INK, sw=lw * 0.9)
        elif m == "small":
            s.path(f"M-1.5,{y - 0.3} Q0,{y + 1} 1.5,{y - 0.3}", stroke=INK, sw=lw * 0.8)
        elif m == "open":
            s.path(f"M-3,{y - 1.2} Q0,{y - 0.6} 3,{y - 1.2} Q2.6,{y + 3.4} 0,{y + 3.4} Q-2.6,{y + 3.4} -3,{y - 1.2} Z",
                   fill=red, stroke=INK, sw=lw * 0.8)
            s.ellipse(0, y + 2.2, 1.6, 0.9, "#f29bb5")
        elif m == "grin":
            s.path(f"M-4,{y - 1.5} L4,{y - 1.5} Q3.5,{y + 3.6} 0,{y + 3.6} Q-3.5,{y + 3.6} -4,{y - 1.5} Z",
                   fill=red, stroke=INK, sw=lw * 0.8)
            s.path(f"M-3.6,{y - 1.4} L3.6,{y - 1.4} L3.2,{y} L-3.2,{y} Z", fill="#ffffff")
        elif m == "shout":
            s.ellipse(0, y + 0.8, 3.2, 3.2, red, stroke=INK, sw=lw * 0.8)
        elif m == "o":
            s.ellipse(0, y + 0.4, 1.6, 1.9, red, stroke=INK, sw=lw * 0.7)
        elif m == "flat":
            s.line(-2.2, y, 2.2, y, INK, lw * 0.9)
        elif m == "cat":
            s.path(f"M-3,{y - 0.8} Q-1.5,{y + 1.4} 0,{y - 0.4} Q1.5,{y + 1.4} 3,{y - 0.8}", stroke=INK, sw=lw * 0.8)
        elif m == "wavy":
            s.path(f"M-3,{y} q1,-1.2 2,0 q1,1.2 2,0 q1,-1.2 2,0", stroke=INK, sw=lw * 0.8)

    # ---------------------------------------------------------------- headgear

    def hat(self) -> tuple[float, float, float]:
        """Draws the kind's headgear; returns where the sprout grows (x, y, lean in degrees)."""
        s, k, lw = self.s, self.k, self.lw
        h = k.hat
        hc = self.col(k.hat_col)
        top = (0.0, -45.0, 0.0)
        if k.style == "bun":
            top = (0.0, -53.0, 0.0)
        if k.style == "spiky":
            top = (0.0, -50.0, 0.0)
        if h is None or h == "swimcap":
            if h == "swimcap":
                s.path("M-16,-33 L16,-33", stroke=INK, sw=lw * 2.6)
                for sx in (-1, 1):
                    s.ellipse(sx * 6, -34, 4, 2.6, "#a9dcf5", stroke=INK, sw=lw * 0.8)
            return top
        if h == "nightcap":
            s.path("M-16,-36 Q-12,-50 2,-50 Q16,-49 24,-38 Q17,-42 13,-40 Q16,-37 16,-35 Q0,-40 -16,-36 Z",
                   fill=hc, stroke=INK, sw=lw)
            s.path("M-17,-35 Q0,-41 17,-35", stroke=INK, sw=lw * 3.4)
            s.path("M-17,-35 Q0,-41 17,-35", stroke="#ffffff", sw=lw * 2.2)
            s.circle(25, -37, 3.2, "#ffffff", stroke=INK, sw=lw * 0.8)
            return (-4.0, -49.0, -10.0)
        if h == "straw":
            s.ellipse(0, -38, 23, 5.5, hc, stroke=INK, sw=lw)
            s.path("M-12,-39 Q-12,-50 0,-50 Q12,-50 12,-39 Z", fill=hc, stroke=INK, sw=lw)
            s.path("M-12,-41 Q0,-39 12,-41", stroke=self.col(PALETTE["red"]), sw=lw * 1.8)
            return (0.0, -50.0, 0.0)
        if h == "cap":
            s.path("M-15,-34 Q-15,-49 0,-49 Q15,-49 15,-34 Z", fill=hc, stroke=INK, sw=lw)
            s.path("M-15,-34 Q-2,-36 5,-34 Q18,-35 25,-32 Q18,-29 4,-31 Q-8,-32 -15,-34 Z", fill=shade(hc, 0.8),
                   stroke=INK, sw=lw)
            s.text(-2, -38, "S", 7, fill="#ffffff", weight="bold")
            return (0.0, -49.0, 0.0)
        if h == "beret":
            s.ellipse(-2, -43, 15, 5.5, hc, stroke=INK, sw=lw, transform="rotate(-10 -2 -43)")
            return (-2.0, -48.0, -5.0)
        if h == "chef":
            s.path("M-11,-37 L-11,-43 Q-19,-46 -14,-53 Q-10,-59 -3,-56 Q1,-62 7,-57 Q15,-59 15,-51 Q19,-45 11,-43 "
                   "L11,-37 Z", fill=hc, stroke=INK, sw=lw)
            s.path("M-11,-40 L11,-40", stroke=INK, sw=lw * 0.6)
            return (15.0, -50.0, 40.0)
        if h == "band":
            s.path("M-16,-33 Q0,-38 16,-33 L16,-30 Q0,-35 -16,-30 Z", fill=hc, stroke=INK, sw=lw * 0.8)
            return top
        if h in ("hachimaki", "longband"):
            s.path("M-16,-34 Q0,-39 16,-34 L16,-31 Q0,-36 -16,-31 Z", fill=hc, stroke=INK, sw=lw * 0.8)
            if h == "hachimaki":
                s.circle(0, -35, 1.6, self.col(PALETTE["red"]))
                s.path("M16,-33 L22,-38 L22,-34 Z M16,-32 L23,-30 L21,-27 Z", fill=hc, stroke=INK, sw=lw * 0.7)
            else:
                s.path("M15,-33 Q24,-40 30,-34 L27,-33 Q23,-36 16,-31 Z", fill=hc, stroke=INK, sw=lw * 0.7)
                s.path("M15,-32 Q25,-30 29,-22 L26,-22 Q22,-28 15,-30 Z", fill=hc, stroke=INK, sw=lw * 0.7)
            return top
        if h == "starpin":
            s.poly(c.star(-12, -38, 4.2, 1.8), hc, stroke=INK, sw=lw * 0.7)
            return top
        if h == "goggles":
            s.path("M-16,-37 Q0,-41 16,-37", stroke=INK, sw=lw * 2.4)
            for sx in (-1, 1):
                s.ellipse(sx * 6, -38.5, 4.6, 3.4, hc, stroke=INK, sw=lw * 0.8)
                s.ellipse(sx * 6, -38.5, 2.8, 2, "#bfe8f8")
            return top
        if h == "kanzashi":
            s.line(4, -46, 12, -52, "#c9955f", lw * 1.2)
            flower(s, 9, -44, 3.6, hc, "#f6c945", lw)
            s.line(9, -41, 10, -36, hc, lw * 0.8)
            return (-2.0, -53.0, -10.0)
        if h == "headphones":
            s.path("M-16,-30 Q-17,-50 0,-50 Q17,-50 16,-30", stroke=INK, sw=lw * 3)
            s.path("M-16,-30 Q-17,-50 0,-50 Q17,-50 16,-30", stroke=hc, sw=lw * 1.6)
            for sx in (-1, 1):
                s.rect(sx * 17 - 3.5, -33, 7, 10, hc, rx=3, stroke=INK, sw=lw * 0.8)
                s.circle(sx * 17, -28, 1.4, "#8a6bd1")
            return (0.0, -50.0, 0.0)
        if h == "mask":
            s.path("M-2,-44 Q4,-48 10,-44 Q15,-46 20,-43 Q19,-37 14,-38 Q11,-40 9,-38 Q4,-36 0,-39 Z", fill=hc,
                   stroke=INK, sw=lw * 0.8, transform="rotate(-15 9 -42)")
            return (-5.0, -45.0, -10.0)
        if h == "shades":
            s.path("M-14,-39 L14,-39", stroke=INK, sw=lw)
            for sx in (-1, 1):
                s.poly(c.star(sx * 7, -39, 5, 2.6), hc, stroke=INK, sw=lw * 0.7)
            return top
        if h == "witch":
            s.ellipse(0, -39, 24, 5, hc, stroke=INK, sw=lw)
            s.path("M-12,-40 Q-6,-52 4,-60 Q8,-62 12,-58 Q6,-56 8,-48 L12,-40 Z", fill=hc, stroke=INK, sw=lw)
            s.path("M-11,-43 Q0,-41 11.5,-43", stroke=self.col("#f6c945"), sw=lw * 1.6)
            s.poly(c.star(12, -58, 3, 1.3), self.col("#f6c945"), stroke=INK, sw=lw * 0.5)
            return (-18.0, -41.0, -35.0)
        if h == "crown_s":
            s.path("M-9,-42 L-10,-52 L-5,-47 L0,-54 L5,-47 L10,-52 L9,-42 Z", fill=hc, stroke=INK, sw=lw * 0.9)
            s.circle(0, -46, 1.4, "#d9455f")
            return (-12.0, -42.0, -30.0)
        if h == "tiara":
            s.path("M-9,-41 Q0,-44 9,-41 L6,-46 L3,-44 L0,-49 L-3,-44 L-6,-46 Z", fill=hc, stroke=INK, sw=lw * 0.8)
            s.circle(0, -45, 1.3, "#6aa6e8")
            return (-10.0, -43.0, -25.0)
        if h == "rainbow":
            for i, col in enumerate(("#e85a5a", "#f6a83a", "#f6d845", "#6bc06b", "#5a9ae8", "#9a6bd8")):
                s.path(f"M-15,{-33 - i * 1.3} Q0,{-47 - i * 1.3} 15,{-33 - i * 1.3}", stroke=col, sw=1.4)
            return (0.0, -52.0, 0.0)
        if h == "halo":
            s.ellipse(0, -52, 10, 3, "none", stroke=GOLD_D, sw=lw * 2.4)
            s.ellipse(0, -52, 10, 3, "none", stroke=hc, sw=lw * 1.4)
            return top
        if h == "bunny":
            for sx in (-1, 1):
                s.path(f"M{sx * 4},-42 Q{sx * 6},-62 {sx * 11},-61 Q{sx * 14},-58 {sx * 10},-41 Z",
                       fill=hc, stroke=INK, sw=lw)
                s.path(f"M{sx * 7},-44 Q{sx * 8},-56 {sx * 10.5},-57", stroke="#f7c3d8", sw=lw * 1.4)
            return (0.0, -45.0, 0.0)
        if h == "mortar":
            s.path("M-12,-38 L-11,-44 L11,-44 L12,-38 Z", fill=hc, stroke=INK, sw=lw)
            s.poly([(-20, -45), (0, -51), (20, -45), (0, -40)], hc, stroke=INK, sw=lw)
            s.path("M0,-46 L16,-44 L17,-35", stroke=GOLD, sw=lw * 0.9)
            s.circle(17, -34, 1.6, GOLD, stroke=INK, sw=lw * 0.5)
            return (0.0, -47.0, 0.0)
        if h == "flower":
            flower(s, -12, -38, 6, hc, "#f6c945", lw)
            return top
        if h == "earmuff":
            s.path("M-16,-28 Q-17,-50 0,-50 Q17,-50 16,-28", stroke=INK, sw=lw * 2.2)
            s.path("M-16,-28 Q-17,-50 0,-50 Q17,-50 16,-28", stroke="#ffffff", sw=lw)
            for sx in (-1, 1):
                s.circle(sx * 16.5, -28, 4.6, hc, stroke=INK, sw=lw * 0.8)
            return (0.0, -50.0, 0.0)
        if h == "yuzu":
            s.circle(0, -46, 6, "#f6c945", stroke=INK, sw=lw)
            s.circle(-2, -48, 1.6, "#fff0a8")
            leaf_shape(s, 1, -51, -20, 7, PALETTE["leaf"], lw * 0.6)
            return (-1.0, -52.0, -15.0)
        return top

    # ---------------------------------------------------------------- sprout

    def sprout(self, x, y, lean):
        s, lw = self.s, self.lw
        kind = self.k.sprout
        if self.t == 4 and kind == "leaf":
            kind = "gold"
        with s.group(f"rotate({fmt(lean)} {fmt(x)} {fmt(y)})"):
            if kind == "dry":
                s.path(f"M{fmt(x)},{fmt(y + 1)} Q{fmt(x + 1)},{fmt(y - 6)} {fmt(x + 6)},{fmt(y - 5)}",
                       stroke=INK, sw=lw * 2.1)
                s.path(f"M{fmt(x)},{fmt(y + 1)} Q{fmt(x + 1)},{fmt(y - 6)} {fmt(x + 6)},{fmt(y - 5)}",
                       stroke="#9c8a5f", sw=lw * 1.1)
                leaf_shape(s, x + 6, y - 5, 70, 8, "#b59a6a", lw * 0.7)
                s.path(f"M{fmt(x + 7)},{fmt(y - 1)} l1,1.5", stroke=INK, sw=lw * 0.5)
                return
            stem = "#4a8f55" if kind != "snow" else "#7fa8c8"
            s.path(f"M{fmt(x)},{fmt(y + 1)} Q{fmt(x - 1)},{fmt(y - 4)} {fmt(x)},{fmt(y - 7)}", stroke=INK, sw=lw * 2.1)
            s.path(f"M{fmt(x)},{fmt(y + 1)} Q{fmt(x - 1)},{fmt(y - 4)} {fmt(x)},{fmt(y - 7)}", stroke=stem, sw=lw * 1.1)
            ty = y - 7
            if kind in ("leaf", "gold", "rainbow", "snow", "yuzu"):
                fill = {"leaf": PALETTE["leaf"], "gold": GOLD, "rainbow": "#f29bb5", "snow": "#cfe6fa",
                        "yuzu": PALETTE["leaf"]}[kind]
                fill2 = {"rainbow": "#8fd0f0"}.get(kind, fill)
                leaf_shape(s, x, ty, -150, 9, fill, lw * 0.7)
                leaf_shape(s, x, ty, -30, 9, fill2, lw * 0.7)
                if kind == "gold":
                    sparkle(s, x + 8, ty - 6, 2.6)
                if kind == "yuzu":
                    s.circle(x, ty - 2.5, 3.2, "#f6c945", stroke=INK, sw=lw * 0.7)
                if kind == "snow":
                    s.circle(x + 5, ty - 4, 1.6, "#ffffff", stroke=INK, sw=lw * 0.4)
                if self.t == 3:
                    sparkle(s, x - 8, ty - 5, 2.2, fill="#ffffff", edge="#8fa6c8")
            elif kind == "sakura":
                leaf_shape(s, x, ty + 2, -150, 7, PALETTE["leaf"], lw * 0.6)
                flower(s, x, ty - 2, 5.2, "#f7c3d8", "#f29bb5", lw)
            elif kind == "sunflower":
                leaf_shape(s, x, ty + 2, -30, 7, PALETTE["leaf"], lw * 0.6)
                flower(s, x, ty - 3, 6, "#f6c945", "#9c6b3f", lw, n=8)
            elif kind == "maple":
                self.maple(x, ty - 4, 7, "#d9452a")

    # ---------------------------------------------------------------- effects

    def effects_back(self):
        s, k, lw = self.s, self.k, self.lw
        ex = k.extra
        if "glow" in ex:
            g = s.radial([(0, "#fff3b0"), (0.6, "#fff3b0"), (1, "#fff3b000")])
            s.ellipse(0, -26, 34, 34, g, opacity=0.9)
        if "crown_aura" in ex:
            for i in range(12):
                a = math.radians(i * 30 + 15)
                s.path(f"M{fmt(math.cos(a) * 20)},{fmt(-28 + math.sin(a) * 20)} "
                       f"L{fmt(math.cos(a + 0.12) * 33)},{fmt(-28 + math.sin(a + 0.12) * 33)} "
                       f"L{fmt(math.cos(a - 0.12) * 33)},{fmt(-28 + math.sin(a - 0.12) * 33)} Z",
                       fill="#f6d860", opacity=0.7)
        if "moon" in ex:
            s.path("M-14,-54 A13,13 0 1 0 4,-38 A10,10 0 1 1 -14,-54 Z", fill="#fff0a8", stroke=INK, sw=lw * 0.6,
                   transform="translate(-10 8)")
        if "sun" in ex:
            for i in range(8):
                a = math.radians(i * 45)
                s.line(-22 + math.cos(a) * 6, -44 + math.sin(a) * 6, -22 + math.cos(a) * 9, -44 + math.sin(a) * 9,
                       "#f6a83a", lw)
            s.circle(-22, -44, 4.5, "#f6c945", stroke=INK, sw=lw * 0.6)
        if "wings" in ex:
            for sx in (-1, 1):
                s.path(f"M{sx * 12},-12 Q{sx * 30},-30 {sx * 34},-16 Q{sx * 30},-14 {sx * 31},-10 "
                       f"Q{sx * 26},-9 {sx * 27},-5 Q{sx * 18},-4 {sx * 12},-6 Z",
                       fill="#ffffff", stroke=INK, sw=lw)
                s.path(f"M{sx * 16},-14 Q{sx * 24},-20 {sx * 28},-16", stroke="#dfe6ef", sw=lw * 0.8)

    def effects_front(self):
        s, k, lw = self.s, self.k, self.lw
        ex = k.extra
        if "bubble" in ex:
            s.circle(-7, -18, 3.6, "#dff2ff", stroke="#8fb6e8", sw=lw * 0.6, opacity=0.9)
            s.text(-22, -40, "z", 8, fill="#6a7fb8", weight="bold")
            s.text(-27, -48, "z", 6, fill="#6a7fb8", weight="bold")
        if "sweat" in ex:
            s.path("M19,-40 Q22,-35 19,-33 Q16,-35 19,-40 Z", fill="#a9dcf5", stroke=INK, sw=lw * 0.5)
        if "drops" in ex:
            for x, y in ((-21, -40), (22, -44), (-24, -20)):
                s.path(f"M{x},{y} q2.2,3.6 0,4.6 q-2.2,-1 0,-4.6 Z", fill="#a9dcf5", stroke=INK, sw=lw * 0.4)
        if "petals" in ex:
            for x, y, r in ((-24, -40, 20), (23, -32, -30), (-20, -10, 60), (26, -12, 10)):
                s.ellipse(x, y, 2.6, 1.6, "#f7c3d8", stroke=INK, sw=lw * 0.4, transform=f"rotate({r} {x} {y})")
        if "maples" in ex:
            self.maple(-24, -36, 4, "#f6a83a")
            self.maple(24, -18, 3.6, "#d9452a")
        if "snow" in ex:
            for x, y in ((-23, -42), (24, -34), (-26, -16), (22, -50)):
                for a in (0, 60, 120):
                    r = math.radians(a)
                    s.line(x - math.cos(r) * 2.4, y - math.sin(r) * 2.4, x + math.cos(r) * 2.4, y + math.sin(r) * 2.4,
                           "#8fc0f0", lw * 0.6)
        if "yuzus" in ex:
            for x, y in ((-24, -40), (25, -24)):
                s.circle(x, y, 3.2, "#f6c945", stroke=INK, sw=lw * 0.6)
                leaf_shape(s, x + 1, y - 3, -40, 4, PALETTE["leaf"], lw * 0.4)
        # rarity: more sparkles the rarer the kind
        spots = {2: [(-22, -44, 2.6)], 3: [(-22, -44, 3), (23, -20, 2.4)],
                 4: [(-23, -46, 3.4), (24, -22, 2.8), (-25, -14, 2.2)], 5: [(-24, -50, 3.4), (25, -44, 2.6)]}
        if not self.withered:
            for x, y, r in spots.get(self.t, []):
                if self.t >= 4 or "sparkle" in ex or "gold_trim" in ex:
                    sparkle(s, x, y, r, lw=lw * 0.5)


def draw_student(svg: Svg, kind: int, x: float, y: float, scale: float = 1.0, lw: float | None = None,
                 ground: bool = True) -> None:
    """Draws kind ``kind`` with its soil mound's top centre at (x, y).
    ``lw`` is the outline width in the picture's own pixels."""
    width = (lw if lw is not None else LINE) / scale
    with svg.group(f"translate({fmt(x)} {fmt(y)}) scale({fmt(scale)})"):
        StudentPainter(svg, kind, width).draw(ground)


# ---------------------------------------------------------------- field and book

def slot_picture(kind: int) -> Svg:
    b = c.box("mk1", "main")
    svg = Svg(b.w, b.h)
    draw_student(svg, kind, b.w / 2, 60, scale=0.94)
    return svg


TIER_EDGE = {0: "#c9955f", 1: "#6bb26b", 2: "#6aa6e8", 3: "#b48ad8", 4: GOLD, 5: "#f29bb5"}
TIER_BACK = {0: "#f4ead6", 1: "#e6f4dc", 2: "#e2eefa", 3: "#efe4f8", 4: "#fff1c8", 5: "#ffe6ee"}


def book_picture(kind: int) -> Svg:
    """The picture book's large entry: the kind, its number, name, rarity and points."""
    b = c.box("zentai", "zukan")
    svg = Svg(b.w, b.h)
    t = tier(kind)
    edge, back = TIER_EDGE[t], TIER_BACK[t]
    if kind == WITHERED:
        edge, back = "#a7a3ad", "#ece8e4"
    c.rounded_panel(svg, 6, 6, b.w - 12, b.h - 14, fill=back, edge=edge, r=18, sw=4)
    # a soft round backdrop of light behind the figure
    def glow():
        for r, op in ((150, 0.3), (120, 0.35), (90, 0.45)):
            svg.circle(b.w / 2, 170, r, "#ffffff", opacity=op)
    glow()
    # rays for the rarest ones
    if t >= 4:
        inside = svg.clip(f'<rect x="8" y="8" width="{fmt(b.w - 16)}" height="{fmt(b.h - 18)}" rx="16"/>')
        svg.add(f'<g clip-path="{inside}">')
        for i in range(16):
            a = math.radians(i * 22.5)
            a2 = a + math.radians(6)
            svg.poly([(200, 170), (200 + 190 * math.cos(a), 170 + 190 * math.sin(a)),
                      (200 + 190 * math.cos(a2), 170 + 190 * math.sin(a2))], tint(edge, 0.55), opacity=0.5)
        glow()
        svg.add("</g>")
    draw_student(svg, kind, b.w / 2, 246, scale=3.3, lw=2.8)
    # the name band
    svg.rect(22, 286, b.w - 44, 52, "#000000", rx=26, opacity=0.12)
    svg.rect(20, 283, b.w - 40, 52, "#ffffff", rx=26, stroke=edge, sw=3)
    c.number_badge(svg, 52, 309, 22, f"{kind:02d}", edge)
    name = KINDS[kind].name
    size = 24 if len(name) <= 8 else 22
    svg.text(b.w / 2 + 18, 309 + size * 0.36, name, size, weight="bold")
    # rarity stars and points
    stars = min(t + 1, 5)
    for i in range(5):
        x = b.w - 124 + i * 22
        filled = i < stars
        svg.poly(c.star(x, 34, 10, 4.4), GOLD if filled else "#ffffff", stroke=GOLD_D if filled else "#c9c2cc", sw=1.6)
    label = "限定" if t == 5 else pts(POINTS[kind - 1])
    svg.rect(20, 20, 96, 28, "#ffffff", rx=14, stroke=edge, sw=2.2)
    svg.text(68, 34 + 15 * 0.36, label, 15, weight="bold")
    return svg


def student_jobs() -> list[Job]:
    jobs = [Job("mk#", k, (lambda k=k: slot_picture(k))) for k in range(1, 31)]
    jobs += [Job("zentai", k, (lambda k=k: book_picture(k))) for k in range(1, 36)]
    return jobs




# ---------------------------------------------------------------- the secretaries

@dataclass
class Secretary:
    name: str          # as on her nameplate
    reading: str
    year: str
    motto: str
    hair: str
    style: str         # twintails, sidebraid, bob, long
    iris: str
    accent: str        # her colour in frames and plates
    wear: str          # summer, cardigan, blazer, council
    legs: str          # socks colour
    eye_shape: str     # round, gentle, sharp, elegant


SECRETARIES = {
    1: Secretary("若菜", "わかな", "1年", "元気いっぱいの書記", "#f29aae", "twintails", "#d0506e", "#f27a96",
                 "summer", "#ffffff", "round"),
    2: Secretary("琴音", "ことね", "2年", "おっとり聞き上手", "#3f9a8f", "sidebraid", "#2f8a80", "#45b0a0",
                 "cardigan", "#3b4a6b", "gentle"),
    3: Secretary("凛", "りん", "2年", "クールな切れ者", "#a8344a", "bob", "#5a6f9a", "#b8405a",
                 "blazer", "#2c2c3a", "sharp"),
    4: Secretary("雅", "みやび", "3年", "みんなの憧れの先輩", "#e8c46e", "long", "#4a8ae0", "#e8b83a",
                 "council", "#ffffff", "elegant"),
}


@dataclass
class Place:
    """Where a figure's body lies below her head, in head units (the field's
    face box is 60x52 units; the gallery draws 2.5 pixels per unit)."""
    scale: float        # pixels per unit
    lw: float           # outline width in pixels
    shoulder: float     # top of the shoulders
    waist: float
    hem: float          # skirt hem
    foot: float         # soles
    shoulder_w: float
    arm: float          # shoulder to hand


FIELD = Place(1.0, 1.5, 29, 50, 63, 104, 15, 25)
GALLERY = Place(2.5, 3.0, 29, 63, 86, 166, 18.5, 37)

FACE_BOX = (60.0, 52.0)  # the face picture's box at one pixel per unit


class SecretaryPainter:
    """Draws secretary ``n`` in a pose with an expression, in head units:
    the origin is the centre of her face box."""

    def __init__(self, svg: Svg, n: int, place: Place, pose: str, expr: str):
        self.s, self.n, self.p, self.pose, self.expr = svg, n, place, pose, expr
        self.g = SECRETARIES[n]
        self.lw = place.lw / place.scale
        u = c.UNIFORM["summer" if self.g.wear == "summer" else "winter"]
        self.u = u

    def draw(self):
        self.hair_back()
        self.legs()
        if self.pose == "back":
            self.arms(behind=True)
        self.neck()
        self.skirt()
        self.torso()
        if self.g.style == "sidebraid":
            self.braid()
        if self.pose != "back":
            self.arms(behind=False)
        self.head()

    # ---------------------------------------------------------------- body

    def lift(self) -> float:
        return -1.0 if self.pose == "breath" else 0.0

    def legs(self):
        s, p, lw = self.s, self.p, self.lw
        skin = SKIN["base"]
        sock = self.g.legs
        shoe = self.u["shoes"]
        top = p.hem - 4
        sep = 4.6 if p is FIELD else 5.4
        lifted = self.pose == "hop"
        for sx in (-1, 1):
            x0 = sx * sep
            if lifted and sx > 0:
                # one knee up in the hop
                kx, ky = x0 + 5, (top + p.foot) / 2 - 4
                fx, fy = x0 + 1, p.foot - 10
            elif self.pose == "back" and sx > 0:
                kx, ky = x0 - 1, (top + p.foot) / 2
                fx, fy = x0 - 4, p.foot - 1.5
            else:
                kx, ky = x0 + sx * 0.4, (top + p.foot) / 2
                fx, fy = x0 + sx * 0.6, p.foot - 3
            w = 6.4 if p is FIELD else 8.2
            segs = (((x0, top), (kx, ky), w + 0.8), ((kx, ky), (fx, fy), w))  # thigh, then calf
            for a, b, ww in segs:
                s.line(a[0], a[1], b[0], b[1], INK, ww + lw * 2)
            for a, b, ww in segs:
                s.line(a[0], a[1], b[0], b[1], skin, ww)
            # socks from below the knee (tights cover the whole leg)
            if sock == "#2c2c3a":
                for a, b, ww in segs:
                    s.line(a[0], a[1], b[0], b[1], sock, ww)
            else:
                sy = ky + (fy - ky) * 0.25
                sxx = kx + (fx - kx) * 0.25
                s.line(sxx, sy, fx, fy, sock, w)
                s.line(sxx - w / 2, sy, sxx + w / 2, sy, INK, lw * 0.6)
            # shoe
            d = 1 if sx > 0 else -1
            if p is GALLERY:
                # a larger shoe whose sole stays where it was
                with s.group(f"translate({fmt(fx)} {fmt(fy + 3.5)}) scale(1.3) translate({fmt(-fx)} {fmt(-fy - 3.5)})"):
                    self.shoe(fx, fy, d, shoe)
                continue
            self.shoe(fx, fy, d, shoe)

    def shoe(self, fx, fy, d, shoe):
        s, lw = self.s, self.lw
        s.path(f"M{fmt(fx - 4)},{fmt(fy - 1)} Q{fmt(fx - 4)},{fmt(fy + 3.5)} {fmt(fx + d * 1)},{fmt(fy + 3.5)} "
               f"L{fmt(fx + d * 5.5)},{fmt(fy + 3.5)} Q{fmt(fx + d * 6)},{fmt(fy)} {fmt(fx + 3.5 * d)},{fmt(fy - 1.5)} Z",
               fill=shoe, stroke=INK, sw=lw * 0.9)

    def skirt(self):
        s, p, lw = self.s, self.p, self.lw
        col = self.u["skirt"]
        flare = 3 if self.pose == "hop" else 0
        w0 = p.shoulder_w - (3 if p is FIELD else 5)
        w1 = 16 + flare + (2 if p is GALLERY else 0)
        y0, y1 = p.waist - 1 + self.lift(), p.hem + (1 if self.pose == "hop" else 0)
        skirt = f"M{fmt(-w0)},{fmt(y0)} L{fmt(-w1)},{fmt(y1)} Q0,{fmt(y1 + 2)} {fmt(w1)},{fmt(y1)} L{fmt(w0)},{fmt(y0)} Z"
        s.path(skirt, fill=col, stroke=INK, sw=lw)
        self.side_shade(skirt, w0 * 0.45)
        for x in (-0.55, 0, 0.55):
            s.line(x * w0, y0 + 1, x * w1, y1, self.u["skirt_line"] if "skirt_line" in self.u else shade(col), lw * 0.6)

    def neck(self):
        s = self.s
        s.rect(-3.4, 16, 6.8, self.p.shoulder - 14 + self.lift(), SKIN["shade"], stroke=INK, sw=self.lw * 0.8)

    def torso(self):
        s, p, lw, g = self.s, self.p, self.lw, self.g
        y0 = p.shoulder + self.lift()
        w, y1 = p.shoulder_w, p.waist + 1
        ww = w - (3 if p is FIELD else 5)
        mid = (y0 + y1) / 2 + 4
        body = (f"M-5,{fmt(y0 - 1)} Q{fmt(-w + 2)},{fmt(y0)} {fmt(-w)},{fmt(y0 + 5)} "
                f"Q{fmt(-ww - 1.5)},{fmt(mid)} {fmt(-ww)},{fmt(y1)} L{fmt(ww)},{fmt(y1)} "
                f"Q{fmt(ww + 1.5)},{fmt(mid)} {fmt(w)},{fmt(y0 + 5)} Q{fmt(w - 2)},{fmt(y0)} 5,{fmt(y0 - 1)} Z")
        red = self.u["ribbon"]
        if g.wear == "summer":
            s.path(body, fill="#ffffff", stroke=INK, sw=lw)
            navy = self.u["collar"]
            s.path(f"M-6,{fmt(y0 - 1)} L{fmt(-w + 1)},{fmt(y0 + 4)} L{fmt(-w + 4)},{fmt(y0 + 9)} L0,{fmt(y0 + 13)} "
                   f"L{fmt(w - 4)},{fmt(y0 + 9)} L{fmt(w - 1)},{fmt(y0 + 4)} L6,{fmt(y0 - 1)} L0,{fmt(y0 + 8)} Z",
                   fill=navy, stroke=INK, sw=lw * 0.8)
            s.path(f"M-5,{fmt(y0 + 4)} Q{fmt(-w + 5)},{fmt(y0 + 7)} {fmt(-w + 5)},{fmt(y0 + 8)}", stroke="#ffffff", sw=lw * 0.6)
            self.bow(0, y0 + 12, red)
        else:
            jacket = {"cardigan": "#f3e2c0", "blazer": self.u["jacket"], "council": self.u["jacket"]}[g.wear]
            s.path(body, fill=jacket, stroke=INK, sw=lw)
            # the blouse and its collar in the V of the jacket
            s.path(f"M-5,{fmt(y0 - 1)} L0,{fmt(y0 + 13)} L5,{fmt(y0 - 1)} Z", fill="#ffffff", stroke=INK, sw=lw * 0.7)
            s.path(f"M-5,{fmt(y0 - 1)} L-2,{fmt(y0 + 4)} L0,{fmt(y0 + 1)} L2,{fmt(y0 + 4)} L5,{fmt(y0 - 1)}",
                   fill="#ffffff", stroke=INK, sw=lw * 0.6)
            s.path(f"M-5.5,{fmt(y0 - 0.5)} L0,{fmt(y0 + 14)} L5.5,{fmt(y0 - 0.5)}", stroke=shade(jacket, 0.75), sw=lw)
            if g.wear == "cardigan":
                for yy in (y0 + 15, y0 + 19):
                    s.circle(0, yy, 0.9, "#c9955f", stroke=INK, sw=lw * 0.4)
                self.bow(0, y0 + 5, red, small=True)
            else:
                self.bow(0, y0 + 5, red, small=True, tie=g.wear == "blazer")
                btn = GOLD if g.wear == "council" else shade(jacket, 0.6)
                for yy in (y0 + 15, y0 + 19):
                    s.circle(-2.5, yy, 0.9, btn, stroke=INK, sw=lw * 0.3)
                # breast pocket emblem
                s.circle(-w / 2 - 1, y0 + 8, 1.5, GOLD if g.wear == "council" else "#c9c2cc", stroke=INK, sw=lw * 0.4)
        s.path(f"M{fmt(-ww)},{fmt(y1)} L{fmt(ww)},{fmt(y1)}", stroke=INK, sw=lw)
        self.side_shade(body)

    def side_shade(self, outline: str, x0: float = None):
        """Darkens the right part of a shape: the one shade tone for form."""
        s = self.s
        x0 = self.p.shoulder_w * 0.45 if x0 is None else x0
        inside = s.clip(f'<path d="{outline}"/>')
        s.add(f'<g clip-path="{inside}">')
        s.rect(x0, -40, 60, 260, "#2c2440", opacity=0.13)
        s.add("</g>")

    def bow(self, x, y, col, small=False, tie=False):
        s, lw = self.s, self.lw
        if tie:
            s.path(f"M{fmt(x - 1.6)},{fmt(y - 2)} L{fmt(x + 1.6)},{fmt(y - 2)} L{fmt(x + 2.4)},{fmt(y + 7)} "
                   f"L{fmt(x)},{fmt(y + 9)} L{fmt(x - 2.4)},{fmt(y + 7)} Z", fill=col, stroke=INK, sw=lw * 0.7)
            return
        r = 3.2 if small else 4.4
        s.path(f"M{fmt(x)},{fmt(y)} L{fmt(x - r * 1.3)},{fmt(y - r * 0.8)} L{fmt(x - r * 1.3)},{fmt(y + r * 0.8)} Z "
               f"M{fmt(x)},{fmt(y)} L{fmt(x + r * 1.3)},{fmt(y - r * 0.8)} L{fmt(x + r * 1.3)},{fmt(y + r * 0.8)} Z",
               fill=col, stroke=INK, sw=lw * 0.7)
        s.circle(x, y, r * 0.38, shade(col), stroke=INK, sw=lw * 0.5)
        if not small:
            s.path(f"M{fmt(x - 1)},{fmt(y + 1)} L{fmt(x - 3)},{fmt(y + 6)} M{fmt(x + 1)},{fmt(y + 1)} L{fmt(x + 3)},{fmt(y + 6)}",
                   stroke=col, sw=lw * 1.4)

    def arms(self, behind: bool):
        s, p, lw, g = self.s, self.p, self.lw, self.g
        y0 = p.shoulder + 3 + self.lift()
        w = p.shoulder_w - 1.5
        L = p.arm
        sleeve = {"summer": "#ffffff", "cardigan": "#f3e2c0"}.get(g.wear, self.u["jacket"])
        short = g.wear == "summer"
        aw = 5.4
        # (elbow, hand) of each arm, left (viewer's) first
        pose = self.pose
        if pose == "hop":
            pts = [((-w - 7, y0 + 6), (-w - 14, y0 - 2)), ((w + 7, y0 + 6), (w + 14, y0 - 2))]
        elif pose == "wave":
            hy = max(y0 - 8, 20.0 if p is GALLERY else y0 - 12)
            pts = [((-w - 7, y0 + 4), (-w - 8, hy)), ((w + 4, y0 + L * 0.5), (w - 3, p.waist - 1))]
        elif pose == "joy":
            pts = [((-w - 1, y0 + L * 0.55), (-1.8, y0 + 12)), ((w + 1, y0 + L * 0.55), (1.8, y0 + 12))]
        elif pose == "back":
            pts = [((-w - 1, y0 + L * 0.5), (-w + 5, y0 + L * 0.85)), ((w + 1, y0 + L * 0.5), (w - 5, y0 + L * 0.85))]
        else:
            spread = 1.5 if pose == "breath" else 0
            pts = [((-w - 1.5 - spread, y0 + L * 0.5), (-w - 1 - spread, y0 + L)),
                   ((w + 1.5 + spread, y0 + L * 0.5), (w + 1 + spread, y0 + L))]
        for (e, h), sx in zip(pts, (-1, 1)):
            sh = (sx * w, y0)
            if short:
                limb(s, sh[0], sh[1], e[0], e[1], aw - 0.8, SKIN["base"], lw)
                limb(s, e[0], e[1], h[0], h[1], aw - 1.2, SKIN["base"], lw)
                # short sleeve
                mx, my = sh[0] + (e[0] - sh[0]) * 0.45, sh[1] + (e[1] - sh[1]) * 0.45
                limb(s, sh[0], sh[1], mx, my, aw + 0.6, sleeve, lw)
            else:
                limb(s, sh[0], sh[1], e[0], e[1], aw, sleeve, lw)
                limb(s, e[0], e[1], h[0], h[1], aw - 0.4, sleeve, lw)
            if not behind:
                s.circle(h[0], h[1], 2.9, SKIN["base"], stroke=INK, sw=lw * 0.8)
        if pose == "wave" and not behind:
            # open palm with little motion marks
            hx, hy = pts[0][1]
            s.path(f"M{fmt(hx - 6)},{fmt(hy - 5)} q-2,3 0,6 M{fmt(hx - 9)},{fmt(hy - 7)} q-2.6,4.6 0,9",
                   stroke=self.g.accent, sw=lw)

    # ---------------------------------------------------------------- hair

    def hair_back(self):
        s, p, lw, g = self.s, self.p, self.lw, self.g
        hc = g.hair
        if g.style == "twintails":
            for sx in (-1, 1):
                x0 = sx * 19
                end = p.shoulder + 16 + (6 if p is GALLERY else 0)
                # the tails keep within the face box until they are below the gallery's body box top
                s.path(f"M{x0},-14 Q{sx * 30},-12 {sx * 29},6 Q{sx * 35},{fmt(end * 0.7)} {sx * 26},{fmt(end + 3)} "
                       f"Q{sx * 27},{fmt(end * 0.6)} {sx * 20},-4 Z", fill=hc, stroke=INK, sw=lw)
                s.path(f"M{sx * 25},-4 Q{sx * 29},{fmt(end * 0.4)} {sx * 28},{fmt(end * 0.8)}", stroke=tint(hc, 0.35), sw=lw)
        elif g.style == "sidebraid":
            s.path(f"M-20,-8 Q-23,{fmt(p.shoulder)} -19,{fmt(p.shoulder + 8)} L19,{fmt(p.shoulder + 8)} "
                   f"Q23,{fmt(p.shoulder)} 20,-8 Z", fill=hc, stroke=INK, sw=lw)
        elif g.style == "bob":
            s.path("M-21,-6 Q-23,14 -17,22 L17,22 Q23,14 21,-6 Z", fill=hc, stroke=INK, sw=lw)
        elif g.style == "long":
            end = p.waist + 10
            s.path(f"M-21,-8 Q-27,{fmt(end * 0.45)} -24,{fmt(end)} Q-12,{fmt(end + 4)} 0,{fmt(end)} "
                   f"Q12,{fmt(end + 4)} 24,{fmt(end)} Q27,{fmt(end * 0.45)} 21,-8 Z", fill=hc, stroke=INK, sw=lw)
            s.path(f"M-19,{fmt(end * 0.3)} Q-21,{fmt(end * 0.6)} -19,{fmt(end - 4)}", stroke=tint(hc, 0.35), sw=lw)
            # the big bow behind her head
            bow = "#3b4a6b"
            for sx in (-1, 1):
                s.path(f"M{sx * 12},-14 Q{sx * 22},-25 {sx * 28},-17 Q{sx * 29},-8 {sx * 14},-10 Z", fill=bow,
                       stroke=INK, sw=lw)
                s.path(f"M{sx * 16},-13 Q{sx * 22},-18 {sx * 25},-15", stroke=tint(bow, 0.3), sw=lw)

    def braid(self):
        s, p, lw, g = self.s, self.p, self.lw, self.g
        hc = g.hair
        x0, y0 = 15.0, 14.0
        end = p.shoulder + (20 if p is FIELD else 30)
        n = 6 if p is FIELD else 8
        for i in range(n):
            t = i / (n - 1)
            x = x0 + 3 + math.sin(t * 1.4) * 2
            y = y0 + (end - y0) * t
            r = 3.6 - t * 0.8
            s.ellipse(x, y, r, r * 1.1, hc, stroke=INK, sw=lw * 0.7)
        s.circle(x0 + 4.5, end + 3.4, 1.8, "#ffffff", stroke=INK, sw=lw * 0.6)
        s.path(f"M{fmt(x0 + 4)},{fmt(end + 5)} l-1,4 l2,0 l1.4,-3.6 Z", fill=hc, stroke=INK, sw=lw * 0.6)

    def hair_front(self, shadow=False):
        s, lw, g = self.s, self.lw, self.g
        hc = g.hair
        hl = tint(hc, 0.4)
        st = g.style
        if st == "twintails":
            d = ("M-20,6 Q-23,-24 0,-25 Q23,-24 20,6 Q19,-2 16,-6 Q13,-1 10,-7 Q6,-1 3,-8 Q0,-2 -3,-8 "
                 "Q-6,-1 -10,-7 Q-13,-1 -16,-6 Q-19,-2 -20,6 Z")
        elif st == "sidebraid":
            d = ("M-20,10 Q-24,-24 0,-25 Q22,-24 20,10 Q18,0 16,-5 Q10,-1 5,-8 Q1,-3 -4,-9 Q-10,-6 -15,-4 "
                 "Q-18,2 -20,10 Z")
        elif st == "bob":
            d = ("M-21,18 Q-25,-24 0,-25 Q24,-24 21,12 Q19,2 17,-5 Q14,-1 11,-7 Q7,-2 4,-8 Q0,-2 -4,-8 "
                 "Q-9,-1 -13,-4 Q-17,2 -16,10 Q-18,14 -21,18 Z")
        else:
            d = ("M-21,22 Q-25,-24 0,-25 Q25,-24 21,22 Q19,10 17,-2 Q12,-4 8,-9 Q4,-4 1,-10 Q-2,-4 -7,-9 "
                 "Q-12,-4 -17,-2 Q-19,10 -21,22 Z")
        if shadow:
            # the fringe's shadow on her forehead
            with s.group("translate(0.6 2.2)"):
                s.path(d, fill=SKIN["shade"])
            return
        s.path(d, fill=hc, stroke=INK, sw=lw)
        s.path("M-11,-19 Q-3,-23 6,-21", stroke=hl, sw=lw * 1.6)
        if st == "twintails":
            for sx in (-1, 1):
                self.bow(sx * 20, -15, g.accent)
        elif st == "sidebraid":
            flower(s, -15, -13, 4.4, "#ffffff", "#f6c945", lw * 1.2)
        elif st == "bob":
            s.path("M12,-13 L18,-8 M18,-13 L12,-8", stroke="#c3c9d4", sw=lw * 1.6)
        elif st == "long":
            s.path("M-19,14 Q-20,4 -17,-2", stroke=hl, sw=lw)

    # ---------------------------------------------------------------- head and face

    def head(self):
        s, lw = self.s, self.lw
        face = "M-18,1 Q-18,16 0,20 Q18,16 18,1 Q18,-16 0,-16 Q-18,-16 -18,1 Z"
        s.path(face, fill=SKIN["base"], stroke=INK, sw=lw)
        inside = s.clip(f'<path d="{face}"/>')
        s.add(f'<g clip-path="{inside}">')
        self.hair_front(shadow=True)
        s.add("</g>")
        self.face()
        self.hair_front()

    def face(self):
        s, lw, g = self.s, self.lw, self.g
        e = self.expr
        ey = 5.0
        for sx in (-1, 1):
            ex = sx * 7.5
            if e in ("blink", "smile") or (e == "wink" and sx > 0):
                # closed: a happy arch for the smile, a soft line for the blink
                if e == "blink":
                    s.path(f"M{fmt(ex - 4.2)},{fmt(ey)} Q{fmt(ex)},{fmt(ey + 2.2)} {fmt(ex + 4.2)},{fmt(ey)}", stroke=INK,
                           sw=lw * 1.4)
                else:
                    s.path(f"M{fmt(ex - 4)},{fmt(ey + 1.2)} Q{fmt(ex)},{fmt(ey - 4)} {fmt(ex + 4)},{fmt(ey + 1.2)}",
                           stroke=INK, sw=lw * 1.4)
            else:
                self.eye(ex, ey, sx, wide=e == "surprised")
            # brows
            by = ey - 8.5 - (1.6 if e == "surprised" else 0)
            tilt = {"gentle": 0.8, "sharp": -1.2}.get(g.eye_shape, 0)
            s.path(f"M{fmt(ex - sx * 3.4)},{fmt(by + tilt)} Q{fmt(ex)},{fmt(by - 1.4)} {fmt(ex + sx * 3.4)},{fmt(by - tilt)}",
                   stroke=shade(g.hair, 0.6), sw=lw * 0.9)
        blush = 0.75 if e in ("joy", "smile", "wink", "surprised") else 0.5
        for sx in (-1, 1):
            s.ellipse(sx * 11.5, 12, 3.4, 1.7, SKIN["blush"], opacity=blush)
        self.mouth()

    def eye(self, x, y, sx, wide=False):
        s, lw, g = self.s, self.lw, self.g
        shape = g.eye_shape
        rx, ry = (3.8, 4.8) if shape != "sharp" else (3.8, 4.2)
        if wide:
            rx, ry = rx + 0.3, ry + 0.6
        s.ellipse(x, y, rx, ry, "#ffffff", stroke=INK, sw=lw * 0.5)
        s.ellipse(x, y + 0.6, rx - 0.7, ry - 0.8, g.iris)
        s.ellipse(x, y + 1.6, (rx - 0.7) * 0.8, (ry - 0.8) * 0.45, tint(g.iris, 0.35))
        pr = 1.2 if wide else 1.6
        s.ellipse(x, y + 0.6, pr, pr * 1.35, shade(g.iris, 0.45))
        s.circle(x + sx * 1.3 - 0.0, y - 1.8, 1.3, "#ffffff")
        s.circle(x - sx * 1.2, y + 2.3, 0.6, "#ffffff")
        # upper lash, heavier at the outer corner
        droop = {"gentle": 1.2, "sharp": -1.0, "elegant": -0.3}.get(shape, 0)
        s.path(f"M{fmt(x - sx * (rx + 0.6))},{fmt(y - ry * 0.45)} Q{fmt(x)},{fmt(y - ry - 1.6)} "
               f"{fmt(x + sx * (rx + 0.8))},{fmt(y - ry * 0.35 + droop)}", stroke=INK, sw=lw * 1.5)
        if shape == "elegant":
            s.path(f"M{fmt(x + sx * (rx + 0.6))},{fmt(y - ry * 0.4)} l{fmt(sx * 1.8)},-1.4", stroke=INK, sw=lw)

    def mouth(self):
        s, lw = self.s, self.lw
        e = self.expr
        y = 13.0
        red = "#c8506a"
        if e == "surprised":
            s.ellipse(0, y + 0.6, 1.9, 2.4, red, stroke=INK, sw=lw * 0.8)
        elif e in ("joy", "wink"):
            s.path(f"M-3.4,{y - 1} Q0,{y - 0.2} 3.4,{y - 1} Q3,{y + 4} 0,{y + 4} Q-3,{y + 4} -3.4,{y - 1} Z",
                   fill=red, stroke=INK, sw=lw * 0.8)
            s.ellipse(0, y + 2.8, 1.8, 1, "#f29bb5")
        elif e == "smile":
            s.path(f"M-3.6,{y - 1} Q0,{y + 4.4} 3.6,{y - 1} Z", fill=red, stroke=INK, sw=lw * 0.8)
        elif e == "breath":
            s.ellipse(0, y, 1.5, 1.1, red, stroke=INK, sw=lw * 0.7)
        else:
            shape = self.g.eye_shape
            if shape == "round":
                s.path(f"M-2.6,{y - 0.6} Q0,{y + 2.6} 2.6,{y - 0.6}", stroke=INK, sw=lw)
            elif shape == "sharp":
                s.path(f"M-2,{y} Q0.6,{y + 1.2} 2.4,{y - 0.6}", stroke=INK, sw=lw)
            else:
                s.path(f"M-2.2,{y - 0.2} Q0,{y + 1.8} 2.2,{y - 0.2}", stroke=INK, sw=lw)


def draw_secretary(svg: Svg, n: int, place: Place, pose: str, expr: str, cx: float, cy: float,
                   scale: float | None = None) -> None:
    """Draws her with the centre of her face box at (cx, cy) of the picture."""
    k = scale or place.scale
    with svg.group(f"translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)})"):
        SecretaryPainter(svg, n, place, pose, expr).draw()


# ---------------------------------------------------------------- the tap animation's parts

SERIES = ["ugokimoto", "ugokimotoB", "ugokimotoC", "ugokimotoD"]

# Body poses of parts 1-7 and the faces they hold: (pose, idle face, tap face).
PARTS = {
    1: ("stand", "idle", "surprised"),
    2: ("stand", "blink", "surprised"),   # the blink of the idle loop
    3: ("breath", "breath", "surprised"),  # breathing in
    4: ("hop", "idle", "surprised"),       # the tap: a startled hop
    5: ("wave", "idle", "joy"),            # then a wave
    6: ("joy", "idle", "smile"),           # hands together, smiling
    7: ("back", "idle", "wink"),           # hands behind her back, settling
}

PLACES = {"hisyo": (FIELD, 58.0), "tmp": (GALLERY, 230.0)}  # place, face centre above the body centre


def body_picture(holder: str, n: int, part: int) -> Svg:
    place, up = PLACES[holder]
    name = f"{holder}.ugoki.{SERIES[n - 1]}{part}"
    b = c.box(name)
    svg = Svg(b.w, b.h)
    fx, fy = b.w / 2, b.h / 2 - up
    fw, fh = FACE_BOX[0] * place.scale, FACE_BOX[1] * place.scale
    # the face picture covers its box: leave that part to it
    clip = svg.clip(f'<path clip-rule="evenodd" d="M0,0 H{fmt(b.w)} V{fmt(b.h)} H0 Z '
                    f'M{fmt(fx - fw / 2)},{fmt(fy - fh / 2)} H{fmt(fx + fw / 2)} V{fmt(fy + fh / 2)} '
                    f'H{fmt(fx - fw / 2)} Z"/>')
    svg.add(f'<g clip-path="{clip}">')
    pose = PARTS[part][0]
    draw_secretary(svg, n, place, pose, "idle", fx, fy)
    svg.add("</g>")
    return svg


def face_picture(holder: str, n: int, part: int, state: int) -> Svg:
    place, _ = PLACES[holder]
    w, h = FACE_BOX[0] * place.scale, FACE_BOX[1] * place.scale
    svg = Svg(w, h)
    pose, idle, tap = PARTS[part]
    draw_secretary(svg, n, place, pose, idle if state == 1 else tap, w / 2, h / 2)
    return svg


def emote_picture(holder: str, n: int, state: int) -> Svg:
    """Part 0: a little bubble that pops up beside her during the tap
    (a heart), or a note while idle (hidden by its poses)."""
    place, _ = PLACES[holder]
    k = place.scale
    svg = Svg(FACE_BOX[0] * k, FACE_BOX[1] * k)
    g = SECRETARIES[n]
    lw = place.lw / k
    with svg.group(f"scale({fmt(k)})"):
        svg.path("M14,40 L9,49 L22,43 Z", fill="#ffffff", stroke=INK, sw=lw)
        svg.circle(30, 25, 19, "#ffffff", stroke=INK, sw=lw)
        svg.path("M15,40 L12,46 L21,42", fill="#ffffff")
        if state == 2:
            svg.path(heart_path(30, 25, 9), fill=g.accent, stroke=INK, sw=lw)
            svg.path("M24,21 Q25,18 28,18", stroke="#ffffff", sw=lw * 1.2)
        else:
            svg.path("M26,33 L26,16 L36,13 L36,29", stroke=INK, sw=lw * 1.6)
            svg.ellipse(23.5, 33, 3.6, 2.8, g.accent, stroke=INK, sw=lw)
            svg.ellipse(33.5, 29.5, 3.6, 2.8, g.accent, stroke=INK, sw=lw)
    return svg


def tap_part_jobs() -> list[Job]:
    out = []
    for holder in PLACES:
        for n in range(1, 5):
            ser = SERIES[n - 1]
            base = f"{holder}.ugoki.{ser}"
            for state in (1, 2):
                out.append(Job(f"{base}0", state, (lambda h=holder, n=n, s=state: emote_picture(h, n, s))))
            for part in range(1, 8):
                out.append(Job(f"{base}{part}", 1, (lambda h=holder, n=n, p=part: body_picture(h, n, p))))
                for state in (1, 2):
                    out.append(Job(f"{base}{part}.{ser}0", state,
                                   (lambda h=holder, n=n, p=part, s=state: face_picture(h, n, p, s))))
    return out


# ---------------------------------------------------------------- her frames and entries

def field_frame(n: int) -> Svg:
    """The field's picture of the secretary in service: an arch in her colour,
    a little stage under her feet and her nameplate."""
    b = c.box("hisyo", "main")
    svg = Svg(b.w, b.h)
    g = SECRETARIES[n]
    back = tint(g.accent, 0.78)
    svg.path("M14,140 L14,52 Q14,6 75,6 Q136,6 136,52 L136,140 Z", fill=back, stroke=tint(g.accent, 0.3), sw=2.4,
             opacity=0.92)
    svg.path("M24,140 L24,56 Q24,16 75,16 Q126,16 126,56 L126,140", stroke="#ffffff", sw=1.4, opacity=0.8)
    svg.ellipse(75, 139, 46, 7, PALETTE["wood"], stroke=INK, sw=1.4)
    svg.ellipse(75, 137.5, 40, 4.6, tint(PALETTE["wood"], 0.3))
    # nameplate
    svg.rect(37, 144, 76, 15, g.accent, rx=7.5, stroke=INK, sw=1.2)
    svg.text(75, 156, f"秘書 {g.name}", 12, fill="#ffffff", weight="bold")
    return svg


def gallery_frame(n: int) -> Svg:
    b = c.box("tmp", "iintyo1")
    svg = Svg(b.w, b.h)
    g = SECRETARIES[n]
    # a spotlight from above in flat steps of light (small files, no banding noise)
    svg.path("M150,0 L250,0 L340,530 L60,530 Z", fill="#fffbe8", opacity=0.35)
    svg.path("M172,0 L228,0 L290,530 L110,530 Z", fill="#fffbe8", opacity=0.35)
    for rx, ry, op in ((196, 296, 0.22), (160, 250, 0.22), (120, 200, 0.22)):
        svg.ellipse(200, 300, rx, ry, "#fffdf2", opacity=op)
    svg.ellipse(200, 528, 110, 18, tint(g.accent, 0.55), opacity=0.7)
    svg.ellipse(200, 528, 70, 10, "#000000", opacity=0.12)
    # her plaque
    svg.rect(82, 548, 240, 52, "#000000", rx=16, opacity=0.15)
    svg.rect(80, 545, 240, 50, "#fffdf6", rx=16, stroke=g.accent, sw=3)
    svg.text(200, 570, f"{g.name}（{g.reading}）", 20, weight="bold")
    svg.text(200, 589, f"{g.year}・{g.motto}", 14, fill=shade(g.accent, 0.55))
    return svg


PRICES = {n: pts(p) if p else "無料" for n, p in enumerate(numbers().prices["secretary"], start=1)}


def entry_picture(n: int, state: int) -> Svg:
    b = c.box("buy1", "seitokai2")
    svg = Svg(b.w, b.h)
    g = SECRETARIES[n]

    def content(s: Svg):
        s.rect(0, 0, b.w, b.h, tint(g.accent, 0.8), opacity=0.7)
        s.circle(50, 40, 34, "#ffffff", opacity=0.6)
        draw_secretary(s, n, FIELD, "stand", "smile" if state == 3 else "idle", 50, 37, scale=1.1)

    c.card(svg, state, content)
    if state == 1:
        c.price_tag(svg, PRICES[n], c.UI["panel_edge"])
    return svg


def secretary_jobs() -> list[Job]:
    out = [Job("hisyo", n, (lambda n=n: field_frame(n))) for n in range(1, 5)]
    out += [Job(c.screen_job_name(f"iintyo{n}", "tmp"), 1, (lambda n=n: gallery_frame(n))) for n in range(1, 5)]
    for n in range(1, 5):
        for state in (1, 2, 3):
            out.append(Job(c.screen_job_name("seitokai2", f"buy{n}"), state, (lambda n=n, s=state: entry_picture(n, s))))
    return out + tap_part_jobs()


def jobs() -> list[Job]:
    return student_jobs() + secretary_jobs()


# ---------------------------------------------------------------- the motion

# When each part shows over the animation's positions, and how it moves,
# in field pixels (the gallery moves 2.5 times as far). Positions 1-73 are
# the idle loop: she rises a little as she breathes in (part 3 holds the
# breath), sinks back and blinks (part 2). 75-130 are the tap: a startled
# hop, a wave, a smile with hands together, and hands behind her back.
# Part 0, the bubble beside her head, shows only during the tap.
# (part, first, last, dx from, dx to, dy from, dy to)
TIMELINE = [
    (1, 1, 22, 0, 0, 0, -2),
    (3, 23, 36, 0, 0, -2, -2),
    (1, 37, 47, 0, 0, -2, 0),
    (1, 48, 57, 0, 0, 0, 0),
    (2, 58, 61, 0, 0, 0, 0),
    (1, 62, 73, 0, 0, 0, 0),
    (4, 75, 78, 0, 0, 0, -7),
    (4, 79, 82, 0, 0, -7, -9),
    (4, 83, 88, 0, 0, -9, 0),
    (5, 89, 96, 0, 0, 0, -2),
    (5, 97, 104, 0, 0, -2, 0),
    (6, 105, 112, 0, 0, 0, -3),
    (6, 113, 120, 0, 0, -3, 0),
    (7, 121, 130, 0, 0, 0, 0),
    (0, 77, 86, 30, 34, 2, -10),
    (0, 87, 118, 34, 36, -10, -14),
]


def _num(v: float) -> str:
    return str(int(round(v)))  # whole pixels


def _span(a: float, b: float) -> str:
    return _num(a) if a == b else f"{_num(a)}:{_num(b)}"


def pose_lines(holder: str, series: str) -> list[str]:
    """The layout's pose lines for one variant inside ``holder`` (hisyo or tmp)."""
    k = PLACES[holder][0].scale
    out = []
    for part in range(0, 8):
        el = f"{holder}.ugoki.{series}{part}"
        out.append(f"pose {el} 1-131 visible=0")
        for p, a, b, dx0, dx1, dy0, dy1 in TIMELINE:
            if p != part:
                continue
            states = str(a) if a == b else f"{a}-{b}"
            out.append(f"pose {el} {states} dx={_span(dx0 * k, dx1 * k)} dy={_span(dy0 * k, dy1 * k)} visible=1")
    return out


def pose_at(holder: str, part: int, position: int) -> tuple[float, float] | None:
    """Where the timeline puts a part at a position (None: hidden); the same
    rule as the layout's pose lines, for previews."""
    k = PLACES[holder][0].scale
    at = None
    for p, a, b, dx0, dx1, dy0, dy1 in TIMELINE:
        if p == part and a <= position <= b:
            t = 0 if a == b else (position - a) / (b - a)
            x0, x1, y0, y1 = (round(v * k) for v in (dx0, dx1, dy0, dy1))
            at = (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
    return at


if __name__ == "__main__":
    # From scripts/: python3 -m art.students  prints the pose lines of every
    # screen, to paste after each variant's parts in assets/layout.txt.
    for screen, holder, series in [("main", "hisyo", s) for s in SERIES] + \
            [(f"iintyo{i + 1}", "tmp", s) for i, s in enumerate(SERIES)]:
        print(f"# screen {screen}")
        print("\n".join(pose_lines(holder, series)))
