"""The people of the story: heroine sprites and their faces, the
protagonist's message-box icons, the three ending pictures and the
heroines' marks on the time-away overlay.

Everything is drawn in the sprite's own frame (320x620, centre x 160): the
head always sits under the face box (x 100-220, y 50-170), so a face
picture drawn in the same frame and shifted by (-100, -50) lines up with
every sprite of its heroine. Busts and the ending pictures reuse the same
figures through a transform.
"""

from __future__ import annotations

import math
import random
from dataclasses import dataclass, replace

from .common import INK, LINE, PALETTE, SKIN, UNIFORM, Job, Svg, box, fmt, light_overlay, shade, tint

CX = 160          # sprite centre line
FACE_BOX = (100, 50)  # top-left of ch.chkao in sprite coordinates
THIN = LINE * 0.6


# ---------------------------------------------------------------- the cast

@dataclass
class Person:
    key: str
    name: str
    hair: str
    hair_hi: str
    eye: str
    eye_w: float = 17.0
    eye_h: float = 20.0
    lid: float = 0.0          # resting upper lid, 0 open .. 1 closed
    eye_y: float = 120.0
    eye_dx: float = 21.0
    chin: float = 162.0
    cheek: float = 43.0
    shoulder_y: float = 190.0
    shoulder_hw: float = 56.0
    waist_y: float = 322.0
    waist_hw: float = 35.0
    hem_y: float = 430.0
    hem_hw: float = 68.0
    leg_spread: float = 0.0   # how far apart the feet stand
    neck_w: float = 12.0

    @property
    def brow(self) -> str:
        return shade(self.hair, 0.62)

    @property
    def hair_dark(self) -> str:
        return shade(self.hair, 0.8)


YUZUHA = Person("yuzuha", "柚葉", hair="#c8915c", hair_hi="#e2b585", eye="#d48a26",
                eye_w=20, eye_h=24, eye_dx=22, shoulder_hw=54)
KANOPI = Person("kanopi", "佳乃", hair="#e27438", hair_hi="#f4a064", eye="#3c9d4c",
                eye_w=21, eye_h=25, eye_dx=22, leg_spread=26, shoulder_hw=57)
TUZU = Person("tuzu", "都月", hair="#262a45", hair_hi="#4f6298", eye="#2b4b9e",
              eye_w=19, eye_h=22, eye_dx=22, eye_y=122, chin=160, cheek=42, shoulder_y=186,
              shoulder_hw=47, waist_y=316, waist_hw=30, hem_y=440, hem_hw=58, neck_w=11)
HOSERI = Person("hoseri", "穂乃花", hair="#ddd5ee", hair_hi="#f4f0fb", eye="#8a5cc2",
                eye_w=21, eye_h=20, eye_dx=22, lid=0.42, eye_y=122, chin=165, cheek=41,
                shoulder_y=198, shoulder_hw=52, waist_y=338, waist_hw=31, hem_y=452,
                hem_hw=60, neck_w=11)
# her pale hair needs a darker line than the others to hold its shape
HOSERI_LINE = "#7d6f98"


# ---------------------------------------------------------------- costumes

@dataclass
class Costume:
    kind: str                 # winter, vest, autumn, casual, happi, yukata, dressy
    main: str = ""            # coat / cardigan / dress / yukata colour
    second: str = ""          # scarf, obi, collar or pattern colour
    third: str = ""
    legs: str = "#2c3853"     # socks or tights below the knee


# the knitted vest over the long-sleeved blouse, worn in the months between
# blazer and cardigan weather: a warm grey-beige none of the cardigans share
VEST = "#cdb99c"

COSTUMES = {
    # kanopi
    1: (KANOPI, Costume("casual", main="#d9574c", second="#fff3da", third="#39507a", legs="#4a3b4f")),
    2: (KANOPI, Costume("autumn", main="#9fd4a8")),
    3: (KANOPI, Costume("winter")),
    4: (KANOPI, Costume("vest", main=VEST)),
    9: (KANOPI, Costume("happi", main="#2f5c9e", second="#ffffff", third=PALETTE["yuzu"])),
    10: (KANOPI, Costume("dressy", main="#4fae9c", second="#ffffff", third=PALETTE["yuzu"], legs="#f3e7dc")),
    # hoseri
    11: (HOSERI, Costume("casual", main="#5e5a70", second="#cdbfe6", third="#3f3b4e", legs="#3f3b4e")),
    12: (HOSERI, Costume("autumn", main="#b7a9cf")),
    17: (HOSERI, Costume("winter")),
    18: (HOSERI, Costume("vest", main=VEST)),
    19: (HOSERI, Costume("yukata", main="#353a70", second="#d7c8ef", third="#ffffff")),
    20: (HOSERI, Costume("dressy", main="#8f7bb8", second="#fff8ec", third="#d7c8ef", legs="#5e5a70")),
    # tuzu
    21: (TUZU, Costume("casual", main="#3b4b7c", second="#ffffff", third="#7b9ad0", legs="#2c3853")),
    22: (TUZU, Costume("autumn", main="#8e9bb4")),
    23: (TUZU, Costume("winter")),
    24: (TUZU, Costume("vest", main=VEST)),
    29: (TUZU, Costume("yukata", main="#d7e8f8", second="#2f3f75", third="#6f8fd8")),
    30: (TUZU, Costume("dressy", main="#7f9fd6", second="#ffffff", third="#2f3f75", legs="#f3e7dc")),
}

# how each heroine holds her arms, by costume
POSES = {
    "kanopi": {"*": "wave", "happi": "akimbo"},
    "tuzu": {"*": "notebook", "yukata": "fan", "dressy": "bag"},
    "hoseri": {"*": "clasp", "casual": "pockets", "dressy": "bag"},
    "yuzuha": {"*": "side"},
}


def pose_of(p: Person, c: Costume) -> str:
    t = POSES[p.key]
    return t.get(c.kind, t["*"])


# ---------------------------------------------------------------- small shapes

def limb(svg: Svg, pts, width, fill, outline=INK):
    """A rounded limb or sleeve along a polyline, outlined."""
    d = "M" + " L".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
    svg.path(d, stroke=outline, sw=width + 2 * LINE)
    svg.path(d, stroke=fill, sw=width)


def form(svg: Svg, d: str, fill: str, outline: str = INK, dx: float = -7, dy: float = -4):
    """A filled, outlined shape with its shadow side: the shade shows along
    the right and lower edges, as if lit from the upper left."""
    svg.path(d, fill=shade(fill, 0.86))
    clip = svg.clip(f'<path d="{d}"/>')
    svg.add(f'<g clip-path="{clip}"><path d="{d}" fill="{fill}" transform="translate({fmt(dx)} {fmt(dy)})"/></g>')
    svg.path(d, stroke=outline, sw=LINE)


def hand(svg: Svg, x, y, r=10.5):
    svg.ellipse(x, y, r, r * 1.05, SKIN["base"], stroke=INK, sw=LINE)


def smooth(pts, closed=True) -> str:
    """A smooth path through points (Catmull-Rom turned into cubic Béziers)."""
    n = len(pts)
    d = f"M{fmt(pts[0][0])},{fmt(pts[0][1])}"
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[i]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[(i + 1) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}"
    return d + (" Z" if closed else "")


def hair_line(p: Person) -> str:
    return HOSERI_LINE if p is HOSERI else INK


def flower(svg: Svg, x, y, r, fill, centre, petals=5, rot=0.0):
    for i in range(petals):
        a = math.radians(rot + i * 360 / petals)
        svg.circle(x + math.cos(a) * r * 0.55, y + math.sin(a) * r * 0.55, r * 0.5, fill)
    svg.circle(x, y, r * 0.28, centre)


# ---------------------------------------------------------------- hair

def hair_back(svg: Svg, p: Person):
    ln = hair_line(p)
    if p is KANOPI:
        # the side ponytail, falling from the scrunchie behind her left shoulder
        form(svg, smooth([(206, 58), (236, 70), (252, 120), (250, 175), (236, 222), (242, 168),
                         (232, 118), (214, 88)]), p.hair, ln)
        svg.path("M224,84 C238,112 242,150 238,196", stroke=p.hair_dark, sw=2.2)
        # short back hair at the nape
        form(svg, smooth([(116, 110), (118, 146), (140, 152), (180, 152), (202, 146), (204, 110)]),
                 p.hair_dark, ln)
    elif p is TUZU:
        # long straight hair down her back
        form(svg, "M108,96 C100,170 98,260 100,336 L220,336 C222,260 220,170 212,96 Z",
                 p.hair, ln)
        svg.path("M120,190 L116,330 M204,190 L208,330", stroke=p.hair_hi, sw=2, opacity=0.6)
    elif p is HOSERI:
        form(svg, smooth([(110, 100), (108, 168), (126, 196), (194, 196), (212, 168), (210, 100)]),
                 shade(p.hair, 0.9), ln)
    else:  # the protagonist's bob
        form(svg, "M106,100 C102,140 100,170 104,188 C130,196 190,196 216,188 C220,170 218,140 214,100 Z",
                 p.hair_dark, ln)


def hair_front(svg: Svg, p: Person):
    ln = hair_line(p)
    if p is KANOPI:
        cap = smooth([(111, 128), (108, 88), (124, 58), (160, 44), (196, 56), (212, 88), (209, 128),
                      (203, 110), (196, 98), (186, 106), (178, 94), (166, 108), (156, 94), (144, 106),
                      (136, 94), (124, 108), (117, 104)])
        fringe_shadow(svg, p, cap)
        form(svg, cap, p.hair, ln)
        # side locks framing her cheeks
        form(svg, "M112,98 C107,124 110,150 121,170 C121,148 122,124 124,104 Z", p.hair, ln)
        form(svg, "M208,98 C213,124 210,150 199,170 C199,148 198,124 196,104 Z", p.hair, ln)
        svg.path("M138,58 C150,52 166,52 178,58", stroke=p.hair_hi, sw=3)
        # green scrunchie
        svg.ellipse(207, 60, 11, 9, "#4fae5a", stroke=INK, sw=LINE)
        svg.path("M199,57 C204,62 210,62 215,57", stroke="#2f7f3c", sw=1.2)
    elif p is TUZU:
        cap = ("M112,126 C106,80 126,48 160,46 C194,48 214,80 208,126 L204,100 "
               "C190,98 130,98 116,100 Z")
        form(svg, cap, p.hair, ln)
        # blunt bangs, cut straight across
        fringe_shadow(svg, p, "M116,100 C118,80 134,60 160,58 C186,60 202,80 204,100 C190,102 130,102 116,100 Z")
        form(svg, "M116,100 C118,80 134,60 160,58 C186,60 202,80 204,100 C190,102 130,102 116,100 Z",
                 p.hair, ln)
        # straight side hair to the jaw, in front of the ears
        form(svg, "M112,104 L110,176 L124,178 L123,108 Z", p.hair, ln)
        form(svg, "M208,104 L210,176 L196,178 L197,108 Z", p.hair, ln)
        svg.path("M134,70 C148,62 172,62 186,70", stroke=p.hair_hi, sw=3.2)
        svg.path("M140,90 L140,99 M160,88 L160,100 M180,90 L180,99", stroke=shade(p.hair, 0.7), sw=1.2)
    elif p is HOSERI:
        cap = smooth([(113, 132), (108, 88), (126, 56), (162, 46), (198, 58), (212, 92), (208, 140),
                      (203, 110), (196, 96), (186, 84), (176, 92), (160, 96), (142, 104), (126, 116), (117, 122)])
        fringe_shadow(svg, p, cap)
        form(svg, cap, p.hair, ln)
        # long bangs swept from a parting over her right eye-side, in three locks
        svg.path("M186,60 C170,70 150,86 128,104 C134,96 140,90 146,86 C132,96 122,110 116,128 "
                 "C128,108 146,96 168,86 C160,96 156,102 152,108 C166,96 178,84 186,72 Z",
                 fill=shade(p.hair, 0.95), stroke=ln, sw=THIN)
        svg.path("M190,64 C196,76 200,88 202,100", stroke=ln, sw=THIN)
        form(svg, "M208,100 C214,130 212,160 206,178 C202,150 200,126 199,110 Z", p.hair, ln)
        svg.path("M140,60 C156,52 178,54 192,64", stroke=p.hair_hi, sw=3)
    else:  # the protagonist: soft bob with a yuzu clip on her left
        cap = smooth([(108, 140), (106, 90), (124, 58), (160, 46), (196, 58), (214, 90), (212, 140),
                      (204, 112), (194, 104), (182, 96), (170, 106), (158, 96), (146, 106),
                      (134, 98), (124, 108), (114, 114)])
        fringe_shadow(svg, p, cap)
        form(svg, cap, p.hair, ln)
        form(svg, "M110,104 C104,140 106,172 118,186 C122,160 122,130 120,108 Z", p.hair, ln)
        form(svg, "M210,104 C216,140 214,172 202,186 C198,160 198,130 200,108 Z", p.hair, ln)
        svg.path("M136,60 C150,53 170,53 184,60", stroke=p.hair_hi, sw=3)
        svg.rect(192, 82, 18, 7, PALETTE["yuzu"], rx=3.5, stroke=INK, sw=THIN, transform="rotate(-28 201 85)")
        svg.circle(196, 88, 2.2, "#ffffff")


def hoseri_tail(svg: Svg):
    """Her loose low ponytail, brought forward over her right shoulder."""
    p = HOSERI
    svg.path(smooth([(128, 162), (136, 186), (134, 236), (126, 290), (112, 334), (102, 300),
                     (104, 246), (108, 200), (114, 170)]), fill=p.hair, stroke=HOSERI_LINE, sw=LINE)
    svg.path("M120,206 C124,240 120,284 110,318", stroke=shade(p.hair, 0.86), sw=2)
    svg.path("M126,214 C128,250 124,280 118,304", stroke="#ffffff", sw=1.6, opacity=0.7)
    svg.path("M110,192 Q122,198 134,192", stroke="#7e6aa8", sw=6)
    svg.path("M110,192 Q122,198 134,192", stroke=INK, sw=0.8, fill="none")


# ---------------------------------------------------------------- head

def head(svg: Svg, p: Person):
    """Ears, face and neck: skin only. The hair goes round it."""
    for s in (-1, 1):
        x = CX + s * (p.cheek + 1)
        svg.ellipse(x, 122, 6, 10, SKIN["base"], stroke=INK, sw=LINE)
        svg.path(f"M{fmt(x + s * 1)},116 C{fmt(x + s * 3)},120 {fmt(x + s * 3)},126 {fmt(x)},129",
                 stroke=SKIN["shade"], sw=1.5)
    svg.path(face_path(p), fill=SKIN["base"], stroke=INK, sw=LINE)


def face_path(p: Person) -> str:
    c, ch = p.cheek, p.chin
    return (f"M{fmt(CX - c)},92 C{fmt(CX - c)},{fmt(ch - 30)} {fmt(CX - 20)},{fmt(ch - 2)} {CX},{fmt(ch)} "
            f"C{fmt(CX + 20)},{fmt(ch - 2)} {fmt(CX + c)},{fmt(ch - 30)} {fmt(CX + c)},92 "
            f"C{fmt(CX + c)},60 {fmt(CX + 24)},52 {CX},52 C{fmt(CX - 24)},52 {fmt(CX - c)},60 {fmt(CX - c)},92 Z")


def fringe_shadow(svg: Svg, p: Person, d: str):
    """The soft shadow the fringe casts on the forehead."""
    clip = svg.clip(f'<path d="{face_path(p)}"/>')
    svg.add(f'<g clip-path="{clip}"><path d="{d}" fill="{SKIN["shade"]}" transform="translate(2 6)"/></g>')


def neck(svg: Svg, p: Person):
    w = p.neck_w
    svg.path(f"M{fmt(CX - w)},{fmt(p.chin - 14)} L{fmt(CX - w)},{fmt(p.shoulder_y + 6)} "
             f"L{fmt(CX + w)},{fmt(p.shoulder_y + 6)} L{fmt(CX + w)},{fmt(p.chin - 14)} Z",
             fill=SKIN["base"], stroke=INK, sw=LINE)
    svg.path(f"M{fmt(CX - w)},{fmt(p.chin - 6)} C{fmt(CX - 4)},{fmt(p.chin + 6)} {fmt(CX + 4)},{fmt(p.chin + 6)} "
             f"{fmt(CX + w)},{fmt(p.chin - 6)} L{fmt(CX + w)},{fmt(p.chin + 2)} C{CX},{fmt(p.chin + 12)} "
             f"{CX},{fmt(p.chin + 12)} {fmt(CX - w)},{fmt(p.chin + 2)} Z", fill=SKIN["shade"])


# ---------------------------------------------------------------- body

def torso_path(p: Person, flare=0.0, bottom=None) -> str:
    """Shoulders to waist (or to ``bottom``), slightly flared below."""
    sy, sh, wy, wh = p.shoulder_y, p.shoulder_hw, p.waist_y, p.waist_hw
    by = bottom if bottom is not None else wy
    bh = wh + flare
    return (f"M{fmt(CX - 14)},{fmt(sy - 4)} C{fmt(CX - sh + 6)},{fmt(sy - 2)} {fmt(CX - sh)},{fmt(sy + 4)} "
            f"{fmt(CX - sh)},{fmt(sy + 22)} C{fmt(CX - sh + 4)},{fmt(sy + 70)} {fmt(CX - wh - 2)},{fmt(wy - 50)} "
            f"{fmt(CX - wh)},{fmt(wy)} L{fmt(CX - bh)},{fmt(by)} L{fmt(CX + bh)},{fmt(by)} L{fmt(CX + wh)},{fmt(wy)} "
            f"C{fmt(CX + wh + 2)},{fmt(wy - 50)} {fmt(CX + sh - 4)},{fmt(sy + 70)} {fmt(CX + sh)},{fmt(sy + 22)} "
            f"C{fmt(CX + sh)},{fmt(sy + 4)} {fmt(CX + sh - 6)},{fmt(sy - 2)} {fmt(CX + 14)},{fmt(sy - 4)} Z")


def skirt(svg: Svg, p: Person, fill, line, top=None, hem=None, hw=None, pleats=True):
    top = top if top is not None else p.waist_y - 4
    hem = hem if hem is not None else p.hem_y
    hw = hw if hw is not None else p.hem_hw
    wh = p.waist_hw + 1
    form(svg, f"M{fmt(CX - wh)},{fmt(top)} L{fmt(CX - hw)},{fmt(hem)} Q{CX},{fmt(hem + 8)} {fmt(CX + hw)},{fmt(hem)} "
             f"L{fmt(CX + wh)},{fmt(top)} Z", fill, INK)
    if pleats:
        for i in range(-3, 4):
            x0 = CX + i * wh / 3.6
            x1 = CX + i * hw / 3.6
            svg.line(x0, top + 6, x1, hem + (1 - abs(i) / 4) * 5, line, sw=1.4)


def legs(svg: Svg, p: Person, sock, top=None):
    top = top if top is not None else p.hem_y - 10
    s = p.leg_spread
    for side in (-1, 1):
        x0 = CX + side * 20
        x1 = CX + side * (20 + s)
        pts = [(x0, top), (x0 + (x1 - x0) * 0.5, 520), (x1, 630)]
        limb(svg, pts, 30, SKIN["base"])
        # socks from the shin down
        d = f"M{fmt(x0 + (x1 - x0) * 0.62)},545 L{fmt(x1)},630"
        svg.path(d, stroke=INK, sw=30 + 2 * LINE)
        svg.path(d, stroke=sock, sw=30)


def arms(svg: Svg, p: Person, pose: str, sleeve: str, cuff: str | None = None, wide=None):
    """Both arms for a pose: sleeve colour to the wrist, skin below;
    ``wide`` draws yukata sleeves."""
    sy, sh = p.shoulder_y, p.shoulder_hw
    L = (CX - sh + 8, sy + 16)
    R = (CX + sh - 8, sy + 16)
    if pose == "wave":
        left = [L, (CX - sh - 22, sy + 80), (CX - p.waist_hw - 4, p.waist_y - 6)]
        right = [R, (CX + sh + 26, sy + 62), (CX + sh + 30, sy - 6)]
        hands = [left[-1], right[-1]]
    elif pose == "akimbo":
        left = [L, (CX - sh - 22, sy + 80), (CX - p.waist_hw - 4, p.waist_y - 6)]
        right = [R, (CX + sh + 22, sy + 80), (CX + p.waist_hw + 4, p.waist_y - 6)]
        hands = [left[-1], right[-1]]
    elif pose in ("notebook", "fan"):
        left = [L, (CX - sh - 4, sy + 82), (CX - 22, sy + 76)]
        right = [R, (CX + sh + 4, sy + 82), (CX + 22, sy + 70)]
        hands = [left[-1], right[-1]]
    elif pose == "bag":
        left = [L, (CX - sh - 6, sy + 90), (CX - 14, p.waist_y + 10)]
        right = [R, (CX + sh + 6, sy + 90), (CX + 14, p.waist_y + 10)]
        hands = [left[-1], right[-1]]
    elif pose == "clasp":
        left = [L, (CX - sh - 6, sy + 86), (CX - 10, p.waist_y + 14)]
        right = [R, (CX + sh + 6, sy + 86), (CX + 10, p.waist_y + 14)]
        hands = [left[-1], right[-1]]
    elif pose in ("hold_right", "hold_left"):
        # one hand held out sideways at hip height, to hold another's
        s_ = 1 if pose == "hold_right" else -1
        out = [R if s_ > 0 else L, (CX + s_ * (sh + 14), sy + 84), (CX + s_ * (sh + 36), p.waist_y - 8)]
        rest = [L if s_ > 0 else R, (CX - s_ * (sh + 10), sy + 84), (CX - s_ * (sh + 2), p.waist_y + 20)]
        left, right = (rest, out) if s_ > 0 else (out, rest)
        hands = [left[-1], right[-1]]
    elif pose == "offer":
        # both hands cupped in front, held out a little
        left = [L, (CX - sh - 2, sy + 78), (CX - 12, sy + 104)]
        right = [R, (CX + sh + 2, sy + 78), (CX + 12, sy + 104)]
        hands = [left[-1], right[-1]]
    elif pose == "diary":
        left = [L, (CX - sh - 8, sy + 80), (CX - 44, sy + 84)]
        right = [R, (CX + sh + 8, sy + 80), (CX + 44, sy + 84)]
        hands = [left[-1], right[-1]]
    elif pose == "pockets":
        left = [L, (CX - sh - 8, sy + 86), (CX - sh + 14, p.waist_y + 20)]
        right = [R, (CX + sh + 8, sy + 86), (CX + sh - 14, p.waist_y + 20)]
        hands = []
    else:  # side: arms hanging loosely
        left = [L, (CX - sh - 10, sy + 84), (CX - sh - 2, p.waist_y + 20)]
        right = [R, (CX + sh + 10, sy + 84), (CX + sh + 2, p.waist_y + 20)]
        hands = [left[-1], right[-1]]
    for arm in (left, right):
        if wide:
            e_, w_ = arm[1], arm[2]
            k = (e_[0] + (w_[0] - e_[0]) * 0.72, e_[1] + (w_[1] - e_[1]) * 0.72)
            limb(svg, [arm[0], e_, k], 28, wide)
            # the hanging sleeve under the forearm
            svg.path(f"M{fmt(e_[0])},{fmt(e_[1] - 6)} L{fmt(k[0])},{fmt(k[1] - 4)} L{fmt(k[0])},{fmt(k[1] + 26)} "
                     f"Q{fmt(k[0])},{fmt(k[1] + 36)} {fmt(k[0] + (e_[0] - k[0]) * 0.3)},{fmt(k[1] + 36)} "
                     f"L{fmt(e_[0])},{fmt(e_[1] + 34)} Z", fill=wide, stroke=INK, sw=LINE)
            limb(svg, [k, w_], 15, SKIN["base"])
        else:
            # sleeve to just short of the wrist, so its round end stays hidden
            e_, w_ = arm[1], arm[2]
            k = (e_[0] + (w_[0] - e_[0]) * 0.8, e_[1] + (w_[1] - e_[1]) * 0.8)
            limb(svg, [k, w_], 14, SKIN["base"])
            limb(svg, [arm[0], e_, k], 24, sleeve)
            if cuff:
                c0 = (e_[0] + (w_[0] - e_[0]) * 0.7, e_[1] + (w_[1] - e_[1]) * 0.7)
                svg.path(f"M{fmt(c0[0])},{fmt(c0[1])} L{fmt(k[0])},{fmt(k[1])}", stroke=cuff, sw=22)
    for x, y in hands:
        hand(svg, x, y)
    return hands


def ribbon_tie(svg: Svg, x, y, col, s=1.0):
    svg.poly([(x, y), (x - 15 * s, y - 8 * s), (x - 15 * s, y + 8 * s)], col, stroke=INK, sw=THIN)
    svg.poly([(x, y), (x + 15 * s, y - 8 * s), (x + 15 * s, y + 8 * s)], col, stroke=INK, sw=THIN)
    svg.poly([(x - 3, y), (x - 9 * s, y + 22 * s), (x - 2 * s, y + 19 * s)], col, stroke=INK, sw=THIN)
    svg.poly([(x + 3, y), (x + 9 * s, y + 22 * s), (x + 2 * s, y + 19 * s)], col, stroke=INK, sw=THIN)
    svg.rect(x - 4 * s, y - 5 * s, 8 * s, 10 * s, shade(col), rx=2, stroke=INK, sw=THIN)


def shirt_collar(svg: Svg, p: Person, col="#ffffff"):
    sy = p.shoulder_y
    svg.poly([(CX - 16, sy - 6), (CX, sy + 14), (CX - 6, sy + 22), (CX - 22, sy + 2)], col, stroke=INK, sw=THIN)
    svg.poly([(CX + 16, sy - 6), (CX, sy + 14), (CX + 6, sy + 22), (CX + 22, sy + 2)], col, stroke=INK, sw=THIN)


def notebook(svg: Svg, p: Person, col="#5d7fb8"):
    sy = p.shoulder_y
    svg.rect(CX - 30, sy + 36, 60, 80, shade(col), rx=4, stroke=INK, sw=LINE, transform=f"rotate(-6 {CX} {sy + 76})")
    svg.rect(CX - 27, sy + 39, 54, 74, col, rx=3, stroke=INK, sw=THIN, transform=f"rotate(-6 {CX} {sy + 76})")
    svg.rect(CX - 18, sy + 52, 34, 14, "#fdf3e1", rx=2, transform=f"rotate(-6 {CX} {sy + 76})")
    svg.line(CX - 14, sy + 59, CX + 12, sy + 57, "#9aa6c0", sw=1.5)


def body(svg: Svg, p: Person, c: Costume, pose: str | None = None):
    u = UNIFORM["winter"]   # every school outfit here shares the winter skirt, socks and ribbon
    pose = pose or pose_of(p, c)
    sy, wy = p.shoulder_y, p.waist_y
    if c.kind == "yukata":
        # long robe down to the ankles, no legs showing
        form(svg, f"M{fmt(CX - p.waist_hw - 2)},{fmt(wy - 10)} C{fmt(CX - p.waist_hw - 14)},{fmt(wy + 50)} "
                 f"{fmt(CX - p.hem_hw + 14)},{fmt(wy + 120)} {fmt(CX - p.hem_hw + 16)},640 L{fmt(CX + p.hem_hw - 16)},640 "
                 f"C{fmt(CX + p.hem_hw - 14)},{fmt(wy + 120)} {fmt(CX + p.waist_hw + 14)},{fmt(wy + 50)} "
                 f"{fmt(CX + p.waist_hw + 2)},{fmt(wy - 10)} Z", c.main, INK)
        svg.path(f"M{fmt(CX + 10)},{fmt(wy + 20)} L{fmt(CX - 18)},640", stroke=INK, sw=THIN)
        neck(svg, p)
        form(svg, torso_path(p), c.main, INK)
        pattern(svg, p, c)
        # collar crossing left over right, the under-robe showing at the neck
        svg.poly([(CX - 13, sy - 5), (CX + 13, sy - 5), (CX - 3, sy + 34)], "#ffffff", stroke=INK, sw=THIN)
        for a, b in (((CX - 13, sy - 5), (CX, sy + 22)), ((CX + 13, sy - 5), (CX - 30, wy - 44))):
            d = f"M{fmt(a[0])},{fmt(a[1])} L{fmt(b[0])},{fmt(b[1])}"
            svg.path(d, stroke=INK, sw=9.5)
            svg.path(d, stroke=c.second, sw=7)
        # obi
        ow = p.waist_hw + 9
        svg.path(f"M{fmt(CX - ow)},{fmt(wy - 46)} L{fmt(CX + ow)},{fmt(wy - 46)} "
                 f"L{fmt(CX + ow + 1)},{fmt(wy + 2)} L{fmt(CX - ow - 1)},{fmt(wy + 2)} Z",
                 fill=c.second, stroke=INK, sw=LINE)
        svg.line(CX - ow, wy - 22, CX + ow, wy - 22, c.third, sw=3)
        if pose == "fan":
            # held up by its handle in her right hand, in front of the chest
            fan(svg, CX + 22, sy + 70 - 62, c.third)
        arms(svg, p, pose, c.main, wide=c.main)
        return
    # legs and skirt
    if c.kind == "dressy":
        legs(svg, p, c.legs)
        skirt(svg, p, c.main, shade(c.main, 0.86), hem=p.hem_y + 6, hw=p.hem_hw + 4, pleats=False)
        svg.path(f"M{fmt(CX - p.hem_hw - 2)},{fmt(p.hem_y - 4)} Q{CX},{fmt(p.hem_y + 6)} {fmt(CX + p.hem_hw + 2)},{fmt(p.hem_y - 4)}",
                 stroke=c.second, sw=3)
    elif c.kind == "casual" and p is not KANOPI:
        legs(svg, p, c.legs)
        skirt(svg, p, c.third, shade(c.third, 0.8), pleats=False)
    elif c.kind == "casual":
        legs(svg, p, c.legs, top=p.hem_y - 30)
        skirt(svg, p, c.third, tint(c.third, 0.2), hem=p.hem_y - 22, hw=p.hem_hw - 6, pleats=False)
    else:
        legs(svg, p, u["socks"])
        skirt(svg, p, u["skirt"], u["skirt_line"])
    neck(svg, p)

    if c.kind == "winter":
        form(svg, torso_path(p, flare=8, bottom=wy + 34), u["jacket"], INK)
        # blouse showing in the lapels' V
        svg.poly([(CX - 15, sy - 4), (CX + 15, sy - 4), (CX, sy + 74)], u["blouse"], stroke=INK, sw=THIN)
        svg.path(f"M{fmt(CX - 16)},{fmt(sy - 4)} L{fmt(CX - 30)},{fmt(sy + 28)} L{fmt(CX - 20)},{fmt(sy + 34)} L{CX},{fmt(sy + 80)}",
                 fill="none", stroke=INK, sw=THIN)
        svg.path(f"M{fmt(CX + 16)},{fmt(sy - 4)} L{fmt(CX + 30)},{fmt(sy + 28)} L{fmt(CX + 20)},{fmt(sy + 34)} L{CX},{fmt(sy + 80)}",
                 fill="none", stroke=INK, sw=THIN)
        svg.line(CX, sy + 80, CX, wy + 34, INK, sw=THIN)
        for y in (wy - 26, wy + 4):
            svg.circle(CX + 8, y, 3.2, PALETTE["gold"], stroke=INK, sw=0.8)
        # school emblem on the chest pocket
        svg.path(f"M{fmt(CX + 22)},{fmt(sy + 60)} l16,0 l0,8 q-8,8 -16,0 z", fill=PALETTE["yuzu"], stroke=INK, sw=0.8)
        shirt_collar(svg, p)
        ribbon_tie(svg, CX, sy + 16, u["ribbon"])
        arms(svg, p, pose, u["jacket"], cuff=u["jacket_shade"])
    elif c.kind == "vest":
        vest(svg, p, c.main)
        shirt_collar(svg, p)
        ribbon_tie(svg, CX, sy + 16, u["ribbon"])
        arms(svg, p, pose, u["blouse"], cuff=BLOUSE_CUFF)
    elif c.kind == "autumn":
        form(svg, torso_path(p, flare=6, bottom=wy + 22), c.main, INK)
        svg.poly([(CX - 14, sy - 4), (CX + 14, sy - 4), (CX, sy + 60)], "#ffffff", stroke=INK, sw=THIN)
        svg.line(CX, sy + 60, CX, wy + 22, INK, sw=THIN)
        for y in range(int(sy + 76), int(wy + 16), 24):
            svg.circle(CX + 5, y, 2.6, "#fff8ec", stroke=INK, sw=0.8)
        svg.path(f"M{fmt(CX - p.waist_hw - 6)},{fmt(wy + 14)} L{fmt(CX + p.waist_hw + 6)},{fmt(wy + 14)}",
                 stroke=shade(c.main), sw=2, stroke_dasharray="2 3")
        shirt_collar(svg, p)
        ribbon_tie(svg, CX, sy + 14, UNIFORM["winter"]["ribbon"], s=0.85)
        arms(svg, p, pose, c.main, cuff=shade(c.main, 0.9))
    elif c.kind == "happi":
        form(svg, torso_path(p, flare=2, bottom=wy + 4), "#ffffff", INK)
        # the open happi coat, its white collar band down both fronts
        form(svg, torso_path(p, flare=14, bottom=wy + 46), c.main, INK)
        svg.poly([(CX - 14, sy - 4), (CX + 14, sy - 4), (CX + 22, wy + 46), (CX - 22, wy + 46)], "#ffffff", stroke=INK, sw=THIN)
        for s in (-1, 1):
            svg.path(f"M{fmt(CX + s * 14)},{fmt(sy - 4)} L{fmt(CX + s * 24)},{fmt(wy + 46)}", stroke=INK, sw=10.5)
            svg.path(f"M{fmt(CX + s * 14)},{fmt(sy - 4)} L{fmt(CX + s * 24)},{fmt(wy + 46)}", stroke=c.second, sw=8)
        svg.path(f"M{fmt(CX - p.waist_hw - 2)},{fmt(wy - 8)} L{fmt(CX + p.waist_hw + 2)},{fmt(wy - 8)}", stroke=c.third, sw=8)
        arms(svg, p, pose, c.main, cuff=c.second)
    elif c.kind == "casual":
        coat_bottom = wy + (28 if p is KANOPI else 110)
        form(svg, torso_path(p, flare=10 if p is KANOPI else 26, bottom=coat_bottom), c.main, INK)
        svg.line(CX, sy + 40, CX, coat_bottom, INK, sw=THIN)
        if p is KANOPI:
            for y in (sy + 70, sy + 100, sy + 130):
                svg.rect(CX - 3, y - 7, 6, 14, "#f3e2bf", rx=3, stroke=INK, sw=0.8)
                svg.line(CX - 12, y, CX + 12, y, "#f3e2bf", sw=1.4)
        else:
            for y in (sy + 80, sy + 120, sy + 160):
                svg.circle(CX - 8, y, 3.4, shade(c.main, 0.7), stroke=INK, sw=0.8)
                svg.circle(CX + 8, y, 3.4, shade(c.main, 0.7), stroke=INK, sw=0.8)
            svg.path(f"M{fmt(CX - p.waist_hw - 8)},{fmt(wy - 6)} L{fmt(CX + p.waist_hw + 8)},{fmt(wy - 6)}", stroke=shade(c.main, 0.8), sw=5)
        if pose == "pockets":
            for s in (-1, 1):
                svg.path(f"M{fmt(CX + s * (p.shoulder_hw - 18))},{fmt(wy + 6)} l{fmt(s * 4)},30", stroke=INK, sw=LINE)
        arms(svg, p, pose, c.main, cuff=shade(c.main, 0.85))
        scarf(svg, p, c.second, c.third)
    elif c.kind == "dressy":
        form(svg, torso_path(p, flare=3, bottom=wy + 4), c.main, INK)
        svg.path(f"M{fmt(CX - p.waist_hw - 1)},{fmt(wy - 6)} L{fmt(CX + p.waist_hw + 1)},{fmt(wy - 6)}", stroke=c.third, sw=7)
        # round white collar
        svg.path(f"M{fmt(CX - 22)},{fmt(sy - 4)} Q{fmt(CX - 26)},{fmt(sy + 18)} {CX},{fmt(sy + 16)} Q{fmt(CX + 26)},{fmt(sy + 18)} "
                 f"{fmt(CX + 22)},{fmt(sy - 4)} Q{CX},{fmt(sy + 4)} {fmt(CX - 22)},{fmt(sy - 4)} Z", fill=c.second, stroke=INK, sw=THIN)
        if p is TUZU:
            ribbon_tie(svg, CX, sy + 12, c.third, s=0.7)
        arms(svg, p, pose, c.main, cuff=c.second)
        if pose == "bag":
            handbag(svg, CX, wy + 30, c.third if p is not HOSERI else "#6f5a8e")
    if pose == "diary":
        open_book(svg, CX, sy + 72)
        hand(svg, CX - 44, sy + 84)
        hand(svg, CX + 44, sy + 84)
    if pose == "notebook":
        notebook(svg, p)
        hand(svg, CX - 22, sy + 76)
        hand(svg, CX + 22, sy + 70)


BLOUSE_CUFF = "#edf0f5"


def vest(svg: Svg, p: Person, col: str):
    """The blouse and the sleeveless knitted vest over it: a deep V at the
    neck, ribbed bands in the school's navy line, the emblem on the chest."""
    sy, sh, wy = p.shoulder_y, p.shoulder_hw, p.waist_y
    bottom = wy + 16
    body_d = torso_path(p, flare=4, bottom=bottom)
    form(svg, body_d, "#ffffff", INK)
    vy = sy + 66      # the V's point
    # the vest reaches past the body's edge below the armholes; the body clips it
    left = (f"M{fmt(CX - 19)},{fmt(sy - 5)} L{fmt(CX - sh + 17)},{fmt(sy - 2)} "
            f"Q{fmt(CX - sh + 14)},{fmt(sy + 44)} {fmt(CX - sh + 4)},{fmt(sy + 62)} "
            f"L{fmt(CX - sh - 20)},{fmt(sy + 66)} L{fmt(CX - sh - 20)},{fmt(bottom + 4)} ")
    right = (f"L{fmt(CX + sh + 20)},{fmt(bottom + 4)} L{fmt(CX + sh + 20)},{fmt(sy + 66)} "
             f"L{fmt(CX + sh - 4)},{fmt(sy + 62)} Q{fmt(CX + sh - 14)},{fmt(sy + 44)} {fmt(CX + sh - 17)},{fmt(sy - 2)} "
             f"L{fmt(CX + 19)},{fmt(sy - 5)} L{CX},{fmt(vy)} Z")
    clip = svg.clip(f'<path d="{body_d}"/>')
    rib = shade(col, 0.9)
    navy = UNIFORM["winter"]["jacket"]
    svg.add(f'<g clip-path="{clip}">')
    form(svg, left + right, col, INK)
    # ribbed hem band
    svg.rect(CX - sh - 20, bottom - 14, 2 * sh + 40, 18, rib, stroke=INK, sw=THIN)
    svg.line(CX - sh - 20, bottom - 10, CX + sh + 20, bottom - 10, navy, sw=2.2)
    for k in range(-12, 13):
        x = CX + k * 5
        svg.line(x, bottom - 6, x, bottom - 1, shade(col, 0.76), sw=0.9)
    svg.add("</g>")
    svg.path(body_d, stroke=INK, sw=LINE)
    # ribbed band round the V, a navy line along it
    svg.poly([(CX - 19, sy - 5), (CX, vy), (CX + 19, sy - 5), (CX + 27, sy - 5), (CX, vy + 12), (CX - 27, sy - 5)],
             rib, stroke=INK, sw=THIN)
    svg.path(f"M{fmt(CX - 23)},{fmt(sy - 5)} L{CX},{fmt(vy + 6)} L{fmt(CX + 23)},{fmt(sy - 5)}", stroke=navy, sw=2)
    # a cable knit down each front: two strands twisting round each other
    knit = shade(col, 0.82)
    y0, n = vy + 4, int((bottom - 14 - vy - 4) // 14)
    for s_ in (-1, 1):
        x = CX + s_ * 25
        for ph in (1, -1):
            svg.path(f"M{fmt(x)},{fmt(y0)} " + " ".join(f"q{fmt(ph * (-1) ** i * 5)},7 0,14" for i in range(n)),
                     stroke=knit, sw=1.3)
        for dx in (-8, 8):
            svg.line(x + dx, y0, x + dx, y0 + 14 * n, knit, sw=0.9)
    # school emblem, stitched on the left breast
    svg.path(f"M{fmt(CX + 18)},{fmt(sy + 42)} l13,0 l0,6 q-6.5,7 -13,0 z", fill=navy, stroke=INK, sw=0.8)
    svg.path(f"M{fmt(CX + 24.5)},{fmt(sy + 44)} l0,6", stroke=PALETTE["yuzu"], sw=1.6)


def pattern(svg: Svg, p: Person, c: Costume):
    """The yukata's print: morning glories for her, bellflowers for her."""
    clip = svg.clip(f'<path d="{torso_path(p)}"/>'
                    f'<rect x="{fmt(CX - p.hem_hw)}" y="{fmt(p.waist_y - 12)}" width="{fmt(2 * p.hem_hw)}" height="300"/>')
    svg.add(f'<g clip-path="{clip}">')
    spots = [(118, 230), (196, 250), (150, 300), (126, 380), (204, 360), (170, 430), (118, 470), (206, 480)]
    for i, (x, y) in enumerate(spots):
        if p is TUZU:
            flower(svg, x, y, 13, c.third, "#ffffff", petals=5, rot=i * 20)
        else:
            svg.poly(_star5(x, y, 11, 5.5, i * 15), c.third, opacity=0.9)
            svg.circle(x, y, 2.6, c.second)
    svg.add("</g>")


def open_book(svg: Svg, x, y):
    """The field diary held open: ruled pages, one written in."""
    svg.path(f"M{fmt(x - 52)},{fmt(y - 30)} Q{fmt(x - 26)},{fmt(y - 38)} {x},{fmt(y - 30)} Q{fmt(x + 26)},{fmt(y - 38)} "
             f"{fmt(x + 52)},{fmt(y - 30)} L{fmt(x + 52)},{fmt(y + 30)} Q{fmt(x + 26)},{fmt(y + 22)} {x},{fmt(y + 30)} "
             f"Q{fmt(x - 26)},{fmt(y + 22)} {fmt(x - 52)},{fmt(y + 30)} Z", fill="#fdf3e1", stroke=INK, sw=LINE)
    svg.line(x, y - 30, x, y + 30, INK, sw=THIN)
    for k in range(4):
        yy = y - 18 + k * 12
        svg.line(x - 44, yy, x - 8, yy, "#9aa6c0", sw=1.3)
        svg.line(x + 8, yy, x + 44 - (k == 3) * 18, yy, "#5d7fb8", sw=1.6)


def _star5(cx, cy, ro, ri, rot):
    pts = []
    for i in range(10):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot - 90 + i * 36)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def fan(svg: Svg, x, y, col):
    svg.line(x, y + 40, x, y + 66, "#9c6b3f", sw=4)
    svg.circle(x, y + 22, 24, "#ffffff", stroke=INK, sw=LINE)
    flower(svg, x, y + 22, 17, col, "#ffffff", rot=12)


def handbag(svg: Svg, x, y, col):
    svg.path(f"M{fmt(x - 12)},{fmt(y - 8)} Q{x},{fmt(y - 30)} {fmt(x + 12)},{fmt(y - 8)}", stroke=INK, sw=2.5)
    svg.rect(x - 24, y - 8, 48, 34, col, rx=7, stroke=INK, sw=LINE)
    svg.line(x - 24, y + 4, x + 24, y + 4, shade(col, 0.8), sw=1.5)
    svg.circle(x, y + 4, 3, PALETTE["gold"], stroke=INK, sw=0.7)


def scarf(svg: Svg, p: Person, col, stripe):
    sy = p.shoulder_y
    svg.path(f"M{fmt(CX - 34)},{fmt(sy - 16)} Q{CX},{fmt(sy + 2)} {fmt(CX + 34)},{fmt(sy - 16)} "
             f"L{fmt(CX + 36)},{fmt(sy + 6)} Q{CX},{fmt(sy + 26)} {fmt(CX - 36)},{fmt(sy + 6)} Z",
             fill=col, stroke=INK, sw=LINE)
    svg.path(f"M{fmt(CX + 8)},{fmt(sy + 12)} L{fmt(CX + 30)},{fmt(sy + 86)} L{fmt(CX + 8)},{fmt(sy + 90)} L{fmt(CX - 4)},{fmt(sy + 16)} Z",
             fill=col, stroke=INK, sw=LINE)
    for t in (0.45, 0.7):
        y = sy + 12 + 76 * t
        svg.line(CX + 3 + 15 * t, y, CX + 8 + 22 * t + 6, y - 2, stripe, sw=3)
    for i in range(4):
        svg.line(CX + 11 + i * 5, sy + 89, CX + 12 + i * 5, sy + 98, col, sw=2)


def headband(svg: Svg, c: Costume):
    svg.path("M110,84 C130,68 190,68 210,84", stroke=INK, sw=10.5)
    svg.path("M110,84 C130,68 190,68 210,84", stroke="#ffffff", sw=8)
    svg.path("M208,84 l14,-6 l-2,14 z", fill="#ffffff", stroke=INK, sw=THIN)
    svg.circle(160, 72, 4.5, c.third, stroke=INK, sw=0.8)


def beret(svg: Svg, col):
    svg.path("M114,74 C112,44 150,30 184,36 C208,42 214,60 206,74 C180,66 140,66 114,74 Z", fill=col, stroke=INK, sw=LINE)
    svg.circle(176, 36, 3.5, col, stroke=INK, sw=LINE)


def figure(svg: Svg, p: Person, c: Costume, expr: int | None = None, pose: str | None = None, exprs=None):
    """A whole standing figure; with ``expr`` also her face."""
    hair_back(svg, p)
    body(svg, p, c, pose)
    head(svg, p)
    hair_front(svg, p)
    if p is HOSERI:
        hoseri_tail(svg)
    if c.kind == "happi":
        headband(svg, c)
    if c.kind == "casual" and p is TUZU:
        beret(svg, "#c9444f")
    if expr is not None:
        face(svg, p, expr, exprs)


# ---------------------------------------------------------------- faces

@dataclass
class Expr:
    eyes: str = "open"        # open, happy (closed arcs), closed (downcast arcs)
    lid: float = 0.0          # extra closing of the upper lid
    tilt: float = 0.0         # lid slope: + inner end lower (cross), - inner end higher (sad)
    look: tuple = (0.0, 0.0)  # iris offset, in eye widths
    iris: float = 1.0         # iris size; small = shocked
    low: float = 0.0          # lower lid raised (smiling eyes)
    brow_y: float = 0.0       # + lower
    brow_in: float = 0.0      # inner end: + down (cross), - up (sad)
    mouth: str = "calm"
    blush: float = 0.0        # 0 none .. 1 strong
    tear: bool = False
    sweat: bool = False
    mark: bool = False        # cross vein mark
    big: float = 1.0          # eye size factor


EXPRS = {
    1: Expr(),                                                              # calm
    2: Expr(eyes="happy", mouth="open_smile", blush=0.35, brow_y=-2),        # smiling
    3: Expr(big=1.12, iris=0.62, brow_y=-9, mouth="o", sweat=True),          # surprised
    4: Expr(lid=0.22, tilt=0.32, brow_y=2, brow_in=8, mouth="frown_open", mark=True),  # cross
    5: Expr(lid=0.28, tilt=-0.3, look=(0, 0.16), brow_in=-8, brow_y=-1, mouth="frown", tear=True),  # sad
    6: Expr(lid=0.12, look=(0.22, 0.1), brow_in=-4, mouth="wavy", blush=1.0, low=0.18),  # shy
    7: Expr(lid=0.1, look=(0.26, -0.12), brow_in=3, mouth="side"),         # thinking
    8: Expr(lid=0.2, tilt=0.12, brow_y=4, brow_in=3, mouth="flat"),         # serious
}

# the protagonist's icons: 1 calm, 2 smiling, 3 surprised, 4 troubled,
# 5 downcast, 6 resolved, 7 embarrassed
HERO_EXPRS = {
    1: Expr(mouth="smile_small"),
    2: Expr(eyes="happy", mouth="open_smile", blush=0.35, brow_y=-2),
    3: Expr(big=1.12, iris=0.62, brow_y=-9, mouth="o"),
    4: Expr(lid=0.1, tilt=-0.15, brow_in=-8, mouth="wavy", sweat=True),
    5: Expr(lid=0.42, tilt=-0.25, look=(0, 0.2), brow_in=-7, mouth="frown"),
    6: Expr(lid=0.12, tilt=0.12, brow_y=2, brow_in=5, mouth="determined"),
    7: Expr(eyes="closed_tight", brow_in=-6, mouth="wavy", blush=1.0, sweat=True),
}


def expr_for(p: Person, n: int, exprs=None) -> Expr:
    """The expression as this person wears it: hoseri keeps her quiet
    smile and never shuts her sleepy eyes to a slit."""
    e = (exprs or EXPRS)[n]
    if p is HOSERI:
        if e.mouth == "open_smile":
            e = replace(e, mouth="smile_small")
        if e.big > 1:
            e = replace(e, lid=-0.32)
        else:
            e = replace(e, lid=min(e.lid, 0.14))
    return e


def eye(svg: Svg, p: Person, side: int, e: Expr):
    cx = CX + side * p.eye_dx
    cy = p.eye_y
    w, h = p.eye_w * e.big, p.eye_h * e.big
    if e.eyes == "happy":
        svg.path(f"M{fmt(cx - w * 0.62)},{fmt(cy + 3)} Q{fmt(cx)},{fmt(cy - h * 0.62)} {fmt(cx + w * 0.62)},{fmt(cy + 3)}",
                 stroke=INK, sw=3.6)
        return
    if e.eyes == "closed_tight":
        # >  < squeezed shut
        k = -side
        svg.path(f"M{fmt(cx - k * w * 0.55)},{fmt(cy - h * 0.32)} L{fmt(cx + k * w * 0.45)},{fmt(cy)} "
                 f"L{fmt(cx - k * w * 0.55)},{fmt(cy + h * 0.32)}", stroke=INK, sw=3.4)
        return
    lid = max(0.0, min(0.85, p.lid + e.lid))
    clip_shape = f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(w / 2)}" ry="{fmt(h / 2)}"/>'
    clip = svg.clip(clip_shape)
    svg.ellipse(cx, cy, w / 2, h / 2, "#ffffff")
    svg.add(f'<g clip-path="{clip}">')
    ix = cx + e.look[0] * w
    iy = cy + e.look[1] * h + h * 0.06
    ir = w * 0.43 * e.iris
    svg.ellipse(ix, iy, ir, ir * 1.18, p.eye, stroke=shade(p.eye, 0.6), sw=1.2)
    svg.ellipse(ix, iy + ir * 0.3, ir * 0.72, ir * 0.62, tint(p.eye, 0.35))
    svg.ellipse(ix, iy, ir * 0.45, ir * 0.55, shade(p.eye, 0.45))
    svg.circle(ix - ir * 0.38, iy - ir * 0.45, ir * 0.32, "#ffffff")
    svg.circle(ix + ir * 0.36, iy + ir * 0.42, ir * 0.14, "#ffffff")
    # upper lid: skin above a sloped line
    top = cy - h / 2 + h * lid
    inner = top + e.tilt * h * 0.5
    outer = top - e.tilt * h * 0.5
    xi, xo = cx - side * w / 2, cx + side * w / 2
    svg.path(f"M{fmt(xi - side * 4)},{fmt(inner)} L{fmt(xo + side * 4)},{fmt(outer)} L{fmt(xo + side * 4)},{fmt(cy - h)} "
             f"L{fmt(xi - side * 4)},{fmt(cy - h)} Z", fill=SKIN["base"])
    if e.low:
        ly = cy + h / 2 - h * e.low
        svg.path(f"M{fmt(cx - w)},{fmt(cy + h)} L{fmt(cx - w)},{fmt(ly + 3)} Q{fmt(cx)},{fmt(ly - 3)} {fmt(cx + w)},{fmt(ly + 3)} "
                 f"L{fmt(cx + w)},{fmt(cy + h)} Z", fill=SKIN["base"])
    svg.add("</g>")
    # lash line along the lid, thicker at the outer corner
    # where the lid line meets the eye outline on each side
    def lid_y(x):
        t = (x - xi) / (xo - xi)
        return inner + (outer - inner) * t
    ri = cx - side * w * 0.5
    ro = cx + side * w * 0.56
    mid_y = lid_y(cx) - (h * 0.1 if lid < 0.2 else h * 0.03)
    svg.path(f"M{fmt(ri)},{fmt(lid_y(ri) + 2)} Q{fmt(cx)},{fmt(mid_y - 2)} {fmt(ro)},{fmt(lid_y(ro))}",
             stroke=INK, sw=3.6)
    svg.path(f"M{fmt(ro - side * 2)},{fmt(lid_y(ro))} l{fmt(side * 5)},-3", stroke=INK, sw=2.6)
    # lower lid
    lo = cy + h / 2 - (h * e.low if e.low else 0)
    svg.path(f"M{fmt(cx - w * 0.28)},{fmt(lo + 0.5)} Q{fmt(cx)},{fmt(lo + 1.8)} {fmt(cx + w * 0.28)},{fmt(lo + 0.5)}",
             stroke=shade(SKIN["shade"], 0.8), sw=1.3)


def brow(svg: Svg, p: Person, side: int, e: Expr):
    cx = CX + side * p.eye_dx
    y = p.eye_y - p.eye_h * 0.5 * e.big - 10 + e.brow_y
    inner_x, outer_x = cx - side * 9, cx + side * 10
    iy = y + e.brow_in
    oy = y + 1 - e.brow_in * 0.2
    if p is TUZU:
        # keep both ends under the fringe, where they can be seen
        lift = 102.5 - min(iy, oy)
        if lift > 0:
            iy, oy = iy + lift, oy + lift
    svg.path(f"M{fmt(inner_x)},{fmt(iy)} Q{fmt(cx)},{fmt(min(iy, oy) - 3)} {fmt(outer_x)},{fmt(oy)}",
             stroke=p.brow if p is not HOSERI else "#8d7fae", sw=3.0)


def mouth(svg: Svg, p: Person, e: Expr):
    x, y = CX, p.chin - 17
    red = "#b8495c"
    if e.mouth == "calm":
        svg.path(f"M{x - 6},{y} Q{x},{y + 3} {x + 6},{y}", stroke=INK, sw=2.2)
    elif e.mouth == "smile_small":
        svg.path(f"M{x - 8},{y - 1} Q{x},{y + 5} {x + 8},{y - 1}", stroke=INK, sw=2.2)
    elif e.mouth == "open_smile":
        svg.path(f"M{x - 11},{y - 3} Q{x},{y - 1} {x + 11},{y - 3} Q{x + 9},{y + 10} {x},{y + 11} Q{x - 9},{y + 10} {x - 11},{y - 3} Z",
                 fill=red, stroke=INK, sw=2)
        svg.path(f"M{x - 6},{y + 7} Q{x},{y + 3} {x + 6},{y + 7} Q{x},{y + 11} {x - 6},{y + 7} Z", fill="#f08a8a")
    elif e.mouth == "o":
        svg.ellipse(x, y + 2, 5.5, 7, red, stroke=INK, sw=2)
    elif e.mouth == "frown":
        svg.path(f"M{x - 8},{y + 3} Q{x},{y - 4} {x + 8},{y + 3}", stroke=INK, sw=2.3)
    elif e.mouth == "frown_open":
        svg.path(f"M{x - 9},{y + 4} Q{x},{y - 5} {x + 9},{y + 4} Q{x},{y + 1} {x - 9},{y + 4} Z", fill=red, stroke=INK, sw=2.2)
    elif e.mouth == "wavy":
        svg.path(f"M{x - 9},{y + 1} q3,-3 6,0 q3,3 6,0 q3,-3 6,0", stroke=INK, sw=2.1)
    elif e.mouth == "side":
        svg.path(f"M{x + 1},{y + 1} Q{x + 6},{y - 1} {x + 10},{y - 2}", stroke=INK, sw=2.2)
        svg.path(f"M{x - 4},{y + 2} L{x + 1},{y + 1}", stroke=INK, sw=2.2)
    elif e.mouth == "flat":
        svg.path(f"M{x - 7},{y + 1} L{x + 7},{y + 1}", stroke=INK, sw=2.3)
    elif e.mouth == "determined":
        svg.path(f"M{x - 7},{y + 1} Q{x},{y - 1} {x + 7},{y + 1}", stroke=INK, sw=2.4)
        svg.path(f"M{x - 8},{y} l-2,-2 M{x + 8},{y} l2,-2", stroke=INK, sw=1.5)


def face(svg: Svg, p: Person, n: int, exprs=None):
    """Eyes, brows, mouth and marks of expression ``n``, in sprite coordinates."""
    e = expr_for(p, n, exprs)
    if e.blush:
        for s in (-1, 1):
            bx = CX + s * (p.eye_dx + 3)
            by = p.eye_y + 17
            svg.ellipse(bx, by, 10, 5, SKIN["blush"], opacity=0.45 + 0.3 * e.blush)
            if e.blush >= 1:
                for k in range(3):
                    svg.line(bx - 7 + k * 5, by + 3, bx - 4 + k * 5, by - 3, "#e0707a", sw=1.4)
    # nose
    svg.path(f"M{CX + 1},{fmt(p.eye_y + 14)} l-2,3", stroke=SKIN["shade"], sw=1.8)
    for s in (-1, 1):
        eye(svg, p, s, e)
        brow(svg, p, s, e)
    if p is TUZU:
        glasses(svg, p)
    mouth(svg, p, e)
    if e.tear:
        x = CX - p.eye_dx - 4
        y = p.eye_y + p.eye_h * 0.5 + 4
        svg.path(f"M{fmt(x)},{fmt(y)} q-5,9 0,12 q5,-3 0,-12 z", fill="#9fd3f5", stroke="#5a9fd0", sw=1)
    if e.sweat:
        x, y = CX + p.cheek + 6, 76
        svg.path(f"M{fmt(x)},{y} q-7,12 0,15 q7,-3 0,-15 z", fill="#bfe6fb", stroke="#5a9fd0", sw=1.2)
    if e.mark:
        x, y = CX + p.cheek - 4, 68
        for a in (45, 135, 225, 315):
            r = math.radians(a)
            svg.path(f"M{fmt(x + math.cos(r) * 3)},{fmt(y + math.sin(r) * 3)} "
                     f"Q{fmt(x + math.cos(r + 0.8) * 7)},{fmt(y + math.sin(r + 0.8) * 7)} {fmt(x + math.cos(r) * 9)},{fmt(y + math.sin(r) * 9)}",
                     stroke="#d9455f", sw=2.4)


def glasses(svg: Svg, p: Person):
    for s in (-1, 1):
        cx = CX + s * p.eye_dx
        svg.circle(cx, p.eye_y + 1, 15.5, "#dfeaff", opacity=0.18)
        svg.circle(cx, p.eye_y + 1, 15.5, "none", stroke="#5b4a5e", sw=1.5)
        svg.path(f"M{fmt(cx + s * 15.5)},{fmt(p.eye_y - 2)} L{fmt(CX + s * (p.cheek - 1))},{fmt(p.eye_y - 5)}",
                 stroke="#5b4a5e", sw=1.5)
        svg.path(f"M{fmt(cx - s * 8)},{fmt(p.eye_y - 9)} l{fmt(s * 5)},-3", stroke="#ffffff", sw=1.6, opacity=0.8)
    svg.path(f"M{fmt(CX - p.eye_dx + 15.5)},{fmt(p.eye_y - 1)} Q{CX},{fmt(p.eye_y - 6)} {fmt(CX + p.eye_dx - 15.5)},{fmt(p.eye_y - 1)}",
             stroke="#5b4a5e", sw=1.5)


# ---------------------------------------------------------------- pictures

def sprite(state: int) -> Svg:
    p, c = COSTUMES[state]
    b = box("ch")
    svg = Svg(b.w, b.h)
    figure(svg, p, c)
    return svg


def face_picture(state: int, n: int) -> Svg:
    p, _ = COSTUMES[state]
    b = box("ch.chkao")
    svg = Svg(b.w, b.h)
    with svg.group(f"translate({-FACE_BOX[0]} {-FACE_BOX[1]})"):
        face(svg, p, n)
    return svg


BLUE = PALETTE["blue"]


def hero_icon(n: int) -> Svg:
    b = box("ch.mes.zerufa")
    svg = Svg(b.w, b.h)
    r = b.w / 2 - 3
    cx, cy = b.w / 2, b.h / 2
    svg.circle(cx + 0.8, cy + 1.5, r, "#000000", opacity=0.14)
    svg.circle(cx, cy, r, "#eef5fd")
    clip = svg.clip(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r - 1)}"/>')
    s = 0.4
    with svg.group(clip_path=clip):
        svg.add(f'<g transform="translate({fmt(cx - CX * s)} {fmt(cy - 5 - 112 * s)}) scale({s})">')
        hair_back(svg, YUZUHA)
        neck(svg, YUZUHA)
        svg.path(torso_path(YUZUHA, flare=8, bottom=400), fill=UNIFORM["winter"]["jacket"], stroke=INK, sw=LINE)
        svg.poly([(CX - 15, 186), (CX + 15, 186), (CX, 264)], "#ffffff", stroke=INK, sw=THIN)
        shirt_collar(svg, YUZUHA)
        ribbon_tie(svg, CX, 206, UNIFORM["winter"]["ribbon"])
        head(svg, YUZUHA)
        hair_front(svg, YUZUHA)
        face(svg, YUZUHA, n, HERO_EXPRS)
        svg.add("</g>")
    svg.circle(cx, cy, r, "none", stroke=BLUE, sw=3.2)
    svg.circle(cx, cy, r - 2.6, "none", stroke="#ffffff", sw=1.2, opacity=0.9)
    return svg


HEROINES = {"loadmc.kanjikano": (KANOPI, 3), "loadmc.kanjituzu": (TUZU, 23), "loadmc.kanjihos": (HOSERI, 17)}
MARK_EXPR = {1: 1, 2: 2, 3: 5}


def heart(svg: Svg, x, y, r, fill, stroke="#ffffff"):
    svg.path(f"M{fmt(x)},{fmt(y + r * 0.9)} C{fmt(x - r * 1.6)},{fmt(y - r * 0.1)} {fmt(x - r * 0.9)},{fmt(y - r * 1.3)} {fmt(x)},{fmt(y - r * 0.45)} "
             f"C{fmt(x + r * 0.9)},{fmt(y - r * 1.3)} {fmt(x + r * 1.6)},{fmt(y - r * 0.1)} {fmt(x)},{fmt(y + r * 0.9)} Z",
             fill=fill, stroke=stroke, sw=2)


def storm(svg: Svg, x, y):
    svg.path(f"M{x - 22},{y + 6} a9,9 0 0 1 6,-15 a11,11 0 0 1 20,-4 a9,9 0 0 1 16,9 a7,7 0 0 1 -2,14 z",
             fill="#7d8596", stroke="#ffffff", sw=2)
    svg.poly([(x + 1, y + 8), (x - 6, y + 20), (x, y + 19), (x - 4, y + 30), (x + 8, y + 15), (x + 2, y + 16), (x + 6, y + 8)],
             PALETTE["yuzu"], stroke="#ffffff", sw=1)


def mark(name: str, state: int) -> Svg:
    p, st = HEROINES[name]
    b = box(name)
    svg = Svg(b.w, b.h)
    w, h = b.w, b.h
    back = {1: "#fff3f6", 2: "#ffe1ea", 3: "#e3e6ee"}[state]
    edge = {1: PALETTE["pink"], 2: "#e9668f", 3: "#8a93a6"}[state]
    svg.rect(5, 6, w - 8, h - 9, "#000000", rx=14, opacity=0.15)
    svg.rect(3, 3, w - 8, h - 9, back, rx=14, stroke=edge, sw=3)
    clip = svg.clip(f'<rect x="6" y="6" width="{fmt(w - 14)}" height="{fmt(h - 42)}" rx="11"/>')
    s = 0.56
    _, c = COSTUMES[st]
    with svg.group(clip_path=clip):
        svg.add(f'<g transform="translate({fmt(w / 2 - 4 - CX * s)} {fmt(64 - 112 * s)}) scale({s})">')
        figure(svg, p, c, MARK_EXPR[state], pose="side" if p is KANOPI else None)
        svg.add("</g>")
        if state == 3:
            svg.rect(6, 6, w - 14, h - 42, "#5b6478", opacity=0.16)
    svg.rect(10, h - 38, w - 22, 26, "#ffffff", rx=13, stroke=edge, sw=1.5)
    svg.text(w / 2 - 2, h - 19.5, p.name, 15, weight="bold")
    if state == 2:
        heart(svg, w - 24, 24, 13, "#ef5d8a")
        heart(svg, 20, 40, 7, "#f59ab6")
    elif state == 3:
        storm(svg, w - 30, 24)
    return svg


# ---------------------------------------------------------------- endings

def field_backdrop(svg: Svg, mood: str, seed: int):
    rnd = random.Random(seed)
    w, h = svg.w, svg.h
    sky = {"noon": [(0, "#8fcdf2"), (1, "#e8f6fd")],
           "afternoon": [(0, "#9fd0f0"), (1, "#fdf1dc")],
           "sunset": [(0, "#f5b38a"), (0.6, "#fde2b8"), (1, "#fff2da")]}[mood]
    svg.rect(0, 0, w, h, svg.linear(sky))
    # the north school building behind the field
    svg.rect(0, 150, w, 170, "#e9e2d6", stroke=INK, sw=LINE)
    svg.rect(0, 150, w, 14, "#cfc6b6")
    for row in range(3):
        for col in range(8):
            x = 18 + col * 58
            y = 178 + row * 46
            svg.rect(x, y, 40, 28, "#a8cbe0", stroke="#8c8472", sw=1.2)
            svg.line(x + 20, y, x + 20, y + 28, "#8c8472", sw=1)
    # trees along the side
    for x, r in ((40, 58), (440, 66)):
        svg.rect(x - 6, 260, 12, 90, PALETTE["wood_dark"])
        svg.circle(x, 250, r, "#f5c7d4" if mood != "noon" else "#f7d2dc", stroke=INK, sw=LINE)
        svg.circle(x - r * 0.4, 236, r * 0.45, "#fbdbe4")
    # ground
    svg.rect(0, 320, w, h - 320, PALETTE["grass"])
    svg.path(f"M0,322 L{w},322", stroke=INK, sw=LINE)
    # wooden fence
    for x in range(8, int(w), 32):
        svg.rect(x, 300, 8, 40, PALETTE["wood"], stroke=INK, sw=1)
    svg.rect(0, 310, w, 6, PALETTE["wood"], stroke=INK, sw=1)
    # soil rows with sprouts
    for i, y in enumerate((380, 450, 540, 650)):
        inset = 60 - i * 18
        svg.path(f"M{inset},{y} L{w - inset},{y} L{w - inset + 22},{y + 40 + i * 6} L{inset - 22},{y + 40 + i * 6} Z",
                 fill=PALETTE["soil"], stroke=INK, sw=LINE)
        n = 7 + i
        for k in range(n):
            x = inset + 16 + k * (w - 2 * inset - 32) / (n - 1) + rnd.uniform(-4, 4)
            sprout(svg, x, y + 14, 0.7 + i * 0.15)


def sprout(svg: Svg, x, y, s=1.0):
    svg.path(f"M{fmt(x)},{fmt(y)} l0,{fmt(-10 * s)}", stroke=PALETTE["leaf_dark"], sw=2 * s)
    svg.ellipse(x - 6 * s, y - 12 * s, 6 * s, 3.4 * s, PALETTE["leaf"], stroke=INK, sw=0.8,
                transform=f"rotate(-25 {fmt(x - 6 * s)} {fmt(y - 12 * s)})")
    svg.ellipse(x + 6 * s, y - 12 * s, 6 * s, 3.4 * s, PALETTE["leaf"], stroke=INK, sw=0.8,
                transform=f"rotate(25 {fmt(x + 6 * s)} {fmt(y - 12 * s)})")


def sprouting_student(svg: Svg, x, y, s=1.0):
    """A new student's head just out of the soil, leaves on top."""
    svg.ellipse(x, y + 4 * s, 26 * s, 7 * s, PALETTE["soil_dark"])
    svg.path(f"M{fmt(x - 18 * s)},{fmt(y)} A18,18 0 0 1 {fmt(x + 18 * s)},{fmt(y)} Z".replace("A18,18", f"A{fmt(18 * s)},{fmt(18 * s)}"),
             fill=SKIN["base"], stroke=INK, sw=LINE)
    svg.path(f"M{fmt(x - 18 * s)},{fmt(y - 4 * s)} Q{fmt(x)},{fmt(y - 30 * s)} {fmt(x + 18 * s)},{fmt(y - 4 * s)} "
             f"Q{fmt(x + 6 * s)},{fmt(y - 12 * s)} {fmt(x)},{fmt(y - 8 * s)} Q{fmt(x - 8 * s)},{fmt(y - 12 * s)} {fmt(x - 18 * s)},{fmt(y - 4 * s)} Z",
             fill="#6b4a3a", stroke=INK, sw=LINE)
    for k in (-1, 1):
        svg.path(f"M{fmt(x + k * 4 * s)},{fmt(y - 10 * s)} l{fmt(k * 3 * s)},{fmt(3 * s)}", stroke=INK, sw=1.6 * s)
    sprout(svg, x, y - 17 * s, 1.3 * s)


def place(svg: Svg, p: Person, c: Costume, expr: int, x: float, y: float, s: float, exprs=None, pose=None):
    """A figure whose face centre lands at (x, y) at scale s; returns the
    map from sprite coordinates to the picture's."""
    # cut below the message box's top edge, so no feet float under it
    clip = svg.clip(f'<rect x="0" y="0" width="{fmt(svg.w)}" height="590"/>')
    svg.add(f'<g clip-path="{clip}"><g transform="translate({fmt(x - CX * s)} {fmt(y - 112 * s)}) scale({fmt(s)})">')
    figure(svg, p, c, expr, pose, exprs)
    svg.add("</g></g>")
    return lambda px, py: (x + (px - CX) * s, y + (py - 112) * s)


def clouds(svg: Svg, seed: int, tone="#ffffff"):
    rnd = random.Random(seed)
    for _ in range(3):
        x, y, r = rnd.uniform(30, 450), rnd.uniform(30, 110), rnd.uniform(14, 22)
        for dx, dy, k in ((0, 0, 1), (r * 1.1, 4, 0.8), (-r * 1.1, 5, 0.75), (r * 0.4, -r * 0.5, 0.8)):
            svg.circle(x + dx, y + dy, r * k, tone, opacity=0.85)


def petals(svg: Svg, seed: int, n=26):
    rnd = random.Random(seed)
    for _ in range(n):
        x, y = rnd.uniform(0, svg.w), rnd.uniform(20, 480)
        a = rnd.uniform(0, 180)
        svg.ellipse(x, y, 4, 2.4, "#fbd3de", stroke="#e79ab0", sw=0.6, transform=f"rotate({fmt(a)} {fmt(x)} {fmt(y)})")


HERO_WINTER = Costume("winter")


def star_pts(x, y, r):
    return _star5(x, y, r, r * 0.45, 0)


def ending(n: int) -> Svg:
    b = box("ch.evhaikei")
    svg = Svg(b.w, b.h)
    s = 0.8
    if n == 27:
        # hand in hand with kanopi over a new student sprouting at their feet
        field_backdrop(svg, "noon", 27)
        clouds(svg, 27)
        petals(svg, 270, 18)
        place(svg, YUZUHA, HERO_WINTER, 2, 168, 214, s, HERO_EXPRS, pose="hold_right")
        place(svg, KANOPI, Costume("winter"), 2, 318, 208, s, pose="hold_left")
        sprouting_student(svg, 244, 470, 1.6)
        for x, y, r in ((222, 420, 5), (266, 410, 4), (250, 434, 3)):
            svg.poly(star_pts(x, y, r), "#ffffff", stroke=PALETTE["yuzu"], sw=1.2)
    elif n == 28:
        # tuzu holds out the diary's last page, written at last
        field_backdrop(svg, "afternoon", 28)
        clouds(svg, 28)
        petals(svg, 280, 16)
        place(svg, YUZUHA, HERO_WINTER, 7, 140, 206, s, HERO_EXPRS)
        place(svg, TUZU, Costume("winter"), 6, 326, 222, s, pose="diary")
    else:
        # hoseri holds out her uniform button in the late warm light
        field_backdrop(svg, "sunset", 29)
        clouds(svg, 29, "#fff1e0")
        petals(svg, 290, 30)
        place(svg, YUZUHA, HERO_WINTER, 3, 140, 218, s, HERO_EXPRS)
        at = place(svg, HOSERI, Costume("winter"), 6, 330, 196, s, pose="offer")
        bx, by = at(CX, HOSERI.shoulder_y + 98)
        svg.circle(bx, by, 22, "#fff4c8", opacity=0.75)
        svg.circle(bx, by, 7, PALETTE["gold"], stroke=INK, sw=1.4)
        svg.circle(bx, by, 3.2, shade(PALETTE["gold"]))
        for a in range(0, 360, 45):
            r = math.radians(a)
            svg.line(bx + math.cos(r) * 12, by + math.sin(r) * 12, bx + math.cos(r) * 18, by + math.sin(r) * 18,
                     "#ffffff", sw=2)
        light_overlay(svg, "evening")
    # the message box covers the bottom: keep it calm
    svg.rect(0, 500, b.w, 300, svg.linear([(0, "#ffffff00"), (1, "#fff8ecaa")]))
    return svg


# ---------------------------------------------------------------- jobs

SPRITES = sorted(COSTUMES)


def jobs() -> list[Job]:
    out: list[Job] = []
    for s in SPRITES:
        out.append(Job("ch", s, lambda s=s: sprite(s)))
        for f in range(1, 9):
            out.append(Job("ch.chkao", f, lambda s=s, f=f: face_picture(s, f), parent_state=s))
    for n in range(1, 8):
        out.append(Job("ch.mes.zerufa", n, lambda n=n: hero_icon(n)))
    for n in (27, 28, 29):
        out.append(Job("ch.evhaikei", n, lambda n=n: ending(n)))
    for name in HEROINES:
        for st in (1, 2, 3):
            out.append(Job(name, st, lambda name=name, st=st: mark(name, st)))
    return out
