"""Shared drawing kit of the artwork generator: one flat illustrated style.

Every picture is an SVG document drawn in the element's logical pixels
(the box size in assets/layout.txt) and rendered by rsvg-convert at twice
that size, so it stays sharp in a large window. Nothing here is random
unless seeded: the same run gives the same files.

Style rules (keep to them in every module):
- Flat colour fills, one darker shade for form (``shade(c)``), at most one
  small highlight; no photographic gradients (soft sky and light gradients
  are fine).
- Outlines in ``INK`` (a warm dark plum, never pure black), ``LINE`` wide
  at sprite scale; thinner (``LINE * 0.6``) for inner details.
- Colours from ``PALETTE``; characters from ``SKIN``/``UNIFORM``; text in
  ``FONT`` with ``TEXT_INK``.
- Light: day pictures as drawn; ``light_overlay(svg, mood)`` tints evening
  and night the same way everywhere.
"""

from __future__ import annotations

import colorsys
import math
import os
import shutil
import subprocess
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass
from pathlib import Path
from typing import Callable, Iterable
from xml.sax.saxutils import escape

ROOT = Path(__file__).resolve().parents[2]
PICTURES = ROOT / "assets" / "pictures"
SCALE = 2  # rendered pixels per logical pixel

FONT = "Noto Sans CJK JP"
INK = "#3d2b3a"        # outlines
TEXT_INK = "#3d2b3a"   # dark type
LINE = 1.6             # outline width at sprite scale, logical px

PALETTE = {
    "cream": "#fff8ec",
    "paper": "#fdf3e1",
    "wood": "#c9955f",
    "wood_dark": "#9c6b3f",
    "leaf": "#6bb26b",
    "leaf_dark": "#4a8f55",
    "grass": "#8fcf6f",
    "soil": "#8a5a3b",
    "soil_dark": "#6b432b",
    "sky": "#a9dcf5",
    "sky_top": "#7cc3ec",
    "yuzu": "#f6c945",      # the game's accent
    "pink": "#f29bb5",      # heroines' colour
    "blue": "#6aa6e8",      # protagonist's colour
    "red": "#d9455f",
    "navy": "#3b4a6b",
    "grey": "#a7a3ad",
    "white": "#ffffff",
    "gold": "#e8b83a",
    "silver": "#c3c9d4",
    "bronze": "#c98a4b",
}

SKIN = {"base": "#ffe6d6", "shade": "#f4c3ae", "blush": "#f7a8a8"}

# School uniforms: winter (blazer) and summer (short sleeves).
UNIFORM = {
    "winter": {"jacket": "#3b4a6b", "jacket_shade": "#2c3853", "blouse": "#ffffff",
               "ribbon": "#d9455f", "skirt": "#4b5874", "skirt_line": "#6b7894",
               "socks": "#2c3853", "shoes": "#5a3b2e"},
    "summer": {"jacket": "#ffffff", "jacket_shade": "#dfe6ef", "blouse": "#ffffff",
               "collar": "#3b4a6b", "ribbon": "#d9455f", "skirt": "#6b7fa8",
               "skirt_line": "#8797bb", "socks": "#ffffff", "shoes": "#5a3b2e"},
}

# Panels, buttons and badges of the game screens.
UI = {
    "panel": "#fff8ec",
    "panel_edge": "#c9955f",
    "panel_head": "#6bb26b",
    "button": "#fffdf6",
    "button_edge": "#9c6b3f",
    "button_shadow": "#00000033",
    "locked": "#8e8a94",
    "owned": "#6bb26b",
    "in_use": "#f6c945",
    "effect": "#f29bb5",
}


# ---------------------------------------------------------------- colours

def _rgb(c: str) -> tuple[float, float, float]:
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) / 255 for i in (0, 2, 4))  # type: ignore


def _hex(r: float, g: float, b: float) -> str:
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(v * 255))) for v in (r, g, b))


def shade(c: str, f: float = 0.82) -> str:
    """The shadow tone of a colour: darker and a little more saturated."""
    h, l, s = colorsys.rgb_to_hls(*_rgb(c))
    return _hex(*colorsys.hls_to_rgb(h, l * f, min(1.0, s * 1.08)))


def tint(c: str, f: float = 0.3) -> str:
    """A lighter tone of a colour, towards white by f (0..1)."""
    r, g, b = _rgb(c)
    return _hex(r + (1 - r) * f, g + (1 - g) * f, b + (1 - b) * f)


def mix(a: str, b: str, t: float) -> str:
    ra, ga, ba = _rgb(a)
    rb, gb, bb = _rgb(b)
    return _hex(ra + (rb - ra) * t, ga + (gb - ga) * t, ba + (bb - ba) * t)


# ---------------------------------------------------------------- SVG

def fmt(v: float) -> str:
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def _attrs(kw: dict) -> str:
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        if isinstance(v, float):
            v = fmt(v)
        out.append(f'{k}="{escape(str(v), {chr(34): "&quot;"})}"')
    return " ".join(out)


class Svg:
    """An SVG document in logical pixels; elements are appended in drawing order."""

    def __init__(self, w: float, h: float):
        self.w, self.h = w, h
        self.defs: list[str] = []
        self.body: list[str] = []
        self._ids = 0

    def uid(self, stem: str = "d") -> str:
        self._ids += 1
        return f"{stem}{self._ids}"

    def add(self, raw: str) -> "Svg":
        self.body.append(raw)
        return self

    def el(self, tag: str, **kw) -> "Svg":
        return self.add(f"<{tag} {_attrs(kw)}/>")

    def rect(self, x, y, w, h, fill, rx=0, stroke=None, sw=None, **kw):
        return self.el("rect", x=float(x), y=float(y), width=float(w), height=float(h), rx=float(rx) if rx else None,
                       fill=fill, stroke=stroke, stroke_width=float(sw) if sw else None, **kw)

    def circle(self, cx, cy, r, fill, stroke=None, sw=None, **kw):
        return self.el("circle", cx=float(cx), cy=float(cy), r=float(r), fill=fill, stroke=stroke,
                       stroke_width=float(sw) if sw else None, **kw)

    def ellipse(self, cx, cy, rx, ry, fill, stroke=None, sw=None, **kw):
        return self.el("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill, stroke=stroke,
                       stroke_width=float(sw) if sw else None, **kw)

    def path(self, d: str, fill="none", stroke=None, sw=None, **kw):
        return self.el("path", d=d, fill=fill, stroke=stroke, stroke_width=float(sw) if sw else None,
                       stroke_linejoin="round", stroke_linecap="round", **kw)

    def poly(self, pts: Iterable[tuple[float, float]], fill, stroke=None, sw=None, **kw):
        p = " ".join(f"{fmt(x)},{fmt(y)}" for x, y in pts)
        return self.el("polygon", points=p, fill=fill, stroke=stroke, stroke_width=float(sw) if sw else None,
                       stroke_linejoin="round", **kw)

    def line(self, x1, y1, x2, y2, stroke, sw=1.0, **kw):
        return self.el("line", x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke=stroke,
                       stroke_width=float(sw), stroke_linecap="round", **kw)

    def text(self, x, y, s: str, size, fill=TEXT_INK, anchor="middle", weight="normal", **kw):
        """Text whose baseline is at y (use ``y + size * 0.35`` to centre a line on y)."""
        a = _attrs(dict(x=float(x), y=float(y), font_family=FONT, font_size=float(size), fill=fill,
                        text_anchor=anchor, font_weight=weight, **kw))
        return self.add(f"<text {a}>{escape(s)}</text>")

    def group(self, transform: str | None = None, **kw) -> "Group":
        return Group(self, transform, kw)

    def linear(self, stops: list[tuple[float, str]], x1=0, y1=0, x2=0, y2=1) -> str:
        """A linear gradient; returns its url(#id) for fill."""
        gid = self.uid("g")
        st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}">{st}</linearGradient>')
        return f"url(#{gid})"

    def radial(self, stops: list[tuple[float, str]], cx=0.5, cy=0.5, r=0.5) -> str:
        gid = self.uid("g")
        st = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}"/>' for o, c in stops)
        self.defs.append(f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}">{st}</radialGradient>')
        return f"url(#{gid})"

    def clip(self, inner: str) -> str:
        """A clip path from raw SVG shapes; returns url(#id) for clip-path."""
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}">{inner}</clipPath>')
        return f"url(#{cid})"

    def to_string(self) -> str:
        w, h = fmt(self.w), fmt(self.h)
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(self.w * SCALE)}" '
                f'height="{fmt(self.h * SCALE)}" viewBox="0 0 {w} {h}">{defs}{"".join(self.body)}</svg>\n')


class Group:
    """``with svg.group("translate(10 20)") as g: g.rect(...)`` draws into a <g>."""

    def __init__(self, svg: Svg, transform, kw):
        self.svg, self.transform, self.kw = svg, transform, kw

    def __enter__(self) -> Svg:
        self.svg.add(f"<g {_attrs(dict(transform=self.transform, **self.kw))}>")
        return self.svg

    def __exit__(self, *exc):
        self.svg.add("</g>")


# ---------------------------------------------------------------- light and shapes

MOODS = {
    # colour laid over a whole picture, and its opacity
    "day": None,
    "evening": ("#ff8a4c", 0.22),
    "dusk": ("#7a5ea8", 0.28),
    "night": ("#1b2352", 0.52),
}


def light_overlay(svg: Svg, mood: str) -> None:
    """Tints the whole picture for the time of day (draw it last)."""
    m = MOODS[mood]
    if m:
        svg.rect(0, 0, svg.w, svg.h, m[0], opacity=m[1])


def rounded_panel(svg: Svg, x, y, w, h, fill=None, edge=None, r=12, sw=2.5, shadow=True):
    """The game's panel: a cream card with a wooden edge and a soft drop shadow."""
    if shadow:
        svg.rect(x + 2, y + 3, w, h, "#000000", rx=r, opacity=0.16)
    svg.rect(x, y, w, h, fill or UI["panel"], rx=r, stroke=edge or UI["panel_edge"], sw=sw)


def star(cx, cy, r_out, r_in, points=5, rot=-90) -> list[tuple[float, float]]:
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def wrap_chars(text: str, per_line: int) -> list[str]:
    """Breaks Japanese text every ``per_line`` characters; "\\n" always breaks."""
    out: list[str] = []
    for para in text.split("\n"):
        while len(para) > per_line:
            out.append(para[:per_line])
            para = para[per_line:]
        out.append(para)
    return out


def text_w(s: str, size: float) -> float:
    """About how wide a line sets in FONT."""
    w = 0.0
    for ch in s:
        if ch in " .,:;!|ilI1()/":
            w += 0.32
        elif ord(ch) < 128:
            w += 0.58
        else:
            w += 1.0
    return w * size


def text_block(svg: Svg, x, y, lines: list[str], size, fill=TEXT_INK, anchor="start", gap=1.45, weight="normal"):
    """Lines of text, the first baseline at y."""
    for i, s in enumerate(lines):
        svg.text(x, y + i * size * gap, s, size, fill=fill, anchor=anchor, weight=weight)


# ---------------------------------------------------------------- cards and badges

CARD_STATES = {1: "for sale", 2: "owned", 3: "in use", 4: "locked", 5: "in effect"}


def card(svg: Svg, state: int, draw_content: Callable[[Svg], None], w=None, h=None):
    """An entry picture of a council page in one of its five states, drawn
    over the whole box: 1 for sale (price tag), 2 owned, 3 in use (gold
    frame, ribbon), 4 locked (greyed, padlock), 5 item in effect (pink
    glow). ``draw_content`` draws the entry's picture into the box."""
    w = w or svg.w
    h = h or svg.h
    edge = {1: UI["panel_edge"], 2: UI["owned"], 3: UI["in_use"], 4: UI["locked"], 5: UI["effect"]}[state]
    back = {1: UI["panel"], 2: "#eef8e8", 3: "#fff4cc", 4: "#e4e1e8", 5: "#ffe6ee"}[state]
    svg.rect(3, 4, w - 5, h - 6, "#000000", rx=10, opacity=0.15)
    svg.rect(2, 2, w - 5, h - 6, back, rx=10, stroke=edge, sw=3 if state in (3, 5) else 2.2)
    clip = svg.clip(f'<rect x="4" y="4" width="{fmt(w - 9)}" height="{fmt(h - 10)}" rx="8"/>')
    svg.add(f'<g clip-path="{clip}">')
    draw_content(svg)
    svg.add("</g>")
    if state == 4:
        svg.rect(2, 2, w - 5, h - 6, "#6f6b75", rx=10, opacity=0.55)
        cx, cy = w / 2, h * 0.42
        svg.path(f"M{fmt(cx - 9)},{fmt(cy)} v-7 a9,9 0 0 1 18,0 v7", stroke="#ffffff", sw=4)
        svg.rect(cx - 13, cy, 26, 20, "#ffffff", rx=4)
        svg.circle(cx, cy + 9, 3, "#6f6b75")
    elif state == 2:
        ribbon(svg, w - 8, 8, "#ffffff", UI["owned"], "済")
    elif state == 3:
        ribbon(svg, w - 8, 8, TEXT_INK, UI["in_use"], "使用中", wide=True)
    elif state == 5:
        ribbon(svg, w - 8, 8, "#ffffff", "#e0668f", "効果中", wide=True)


def price_tag(svg: Svg, label: str, edge: str, ink: str = TEXT_INK):
    """The price of an entry for sale, in a white pill at a card's top left."""
    tw = text_w(label, 12) + 10
    svg.rect(6, 7, tw, 18, "#ffffff", rx=9, stroke=edge, sw=1.3)
    svg.text(6 + tw / 2, 20.3, label, 12, fill=ink, weight="bold")


def ribbon(svg: Svg, right, top, ink, fill, label, wide=False):
    """A small label tag at the top right corner of a card."""
    tw = 44 if wide else 22
    svg.rect(right - tw, top, tw, 18, fill, rx=9, stroke="#ffffff", sw=1.5)
    svg.text(right - tw / 2, top + 13.5, label, 12, fill=ink, weight="bold")


def number_badge(svg: Svg, cx, cy, r, n: int | str, fill, ink="#ffffff", ring="#ffffff"):
    """A round badge with a number, as the council's level badges."""
    svg.circle(cx + 1, cy + 2, r, "#000000", opacity=0.16)
    svg.circle(cx, cy, r, fill, stroke=ring, sw=2.5)
    s = str(n)
    size = r * (1.15 if len(s) == 1 else 0.95)
    svg.text(cx, cy + size * 0.36, s, size, fill=ink, weight="bold")


# ---------------------------------------------------------------- output

@dataclass
class Job:
    """One picture to write: assets/pictures/NAME/[PARENT_STATE/]STATE.png."""
    name: str
    state: int
    draw: Callable[[], Svg]
    parent_state: int | None = None

    @property
    def rel(self) -> Path:
        p = Path(self.name)
        if self.parent_state is not None:
            p = p / str(self.parent_state)
        return p / f"{self.state}.png"


def render(svg_text: str, out: Path) -> None:
    out.parent.mkdir(parents=True, exist_ok=True)
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False, encoding="utf-8") as f:
        f.write(svg_text)
        tmp = f.name
    try:
        subprocess.run(["rsvg-convert", "-o", str(out), tmp], check=True)
    finally:
        os.unlink(tmp)


def write_all(jobs: list[Job], svg_dir: Path | None = None, workers: int | None = None) -> None:
    """Renders every job; with ``svg_dir`` also keeps each SVG source there."""
    if shutil.which("rsvg-convert") is None:
        raise SystemExit("rsvg-convert is missing: apt-get install librsvg2-bin")

    def one(job: Job) -> None:
        text = job.draw().to_string()
        if svg_dir:
            s = svg_dir / job.rel.with_suffix(".svg")
            s.parent.mkdir(parents=True, exist_ok=True)
            s.write_text(text, encoding="utf-8")
        render(text, PICTURES / job.rel)

    with ThreadPoolExecutor(max_workers=workers or os.cpu_count() or 4) as pool:
        list(pool.map(one, jobs))


# ---------------------------------------------------------------- layout

@dataclass
class Box:
    screen: str
    name: str      # full name, a child as parent.child
    kind: str
    w: float
    h: float
    keys: dict


def layout_boxes() -> list[Box]:
    """Every element of assets/layout.txt with its full name and box size."""
    import re
    import shlex
    boxes: list[Box] = []
    screen = ""
    here: list[Box] = []
    for raw in (ROOT / "assets" / "layout.txt").read_text(encoding="utf-8").splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        words = shlex.split(line)
        if words[0] == "screen":
            screen = words[1]
            here = []
            continue
        if words[0] not in ("picture", "button", "target", "text", "bar", "fade"):
            continue
        kind, local = words[0], words[1]
        w, h = float(words[4]), float(words[5])
        keys = dict(wd.split("=", 1) for wd in words[6:] if "=" in wd)
        parent = keys.pop("parent", "")
        if parent.endswith("*"):
            stem = parent[:-1]
            parents = [b.name for b in here if "." not in b.name and re.fullmatch(re.escape(stem) + r"\d+", b.name)]
        else:
            parents = [parent]
        for p in parents:
            b = Box(screen, f"{p}.{local}" if p else local, kind, w, h, keys)
            here.append(b)
            boxes.append(b)
    return boxes


def box(name: str, screen: str | None = None) -> Box:
    for b in layout_boxes():
        if b.name == name and (screen is None or b.screen == screen):
            return b
    raise KeyError(f"{name} not in layout.txt" + (f" on {screen}" if screen else ""))


def screen_job_name(screen: str, name: str) -> str:
    """Folder of a picture whose name is reused on several screens with
    different content (the council pages' entries and panels):
    assets/pictures/@SCREEN/NAME/STATE.png, found before NAME/STATE.png."""
    return f"@{screen}/{name}"
