#!/usr/bin/env python3
"""Writes throwaway artwork for measuring the desktop game: one PNG for
every picture, button and bar of layout.txt in a range of states, at twice
its box's logical size, as the real artwork will be. Full-screen pictures
are opaque; the others are ellipses on transparency, so drawing them
blends as real sprites do. Never commit the output.

usage: make_test_pictures.py LAYOUT.txt OUT_DIR
"""
import struct
import sys
import zlib
from pathlib import Path

# States to draw for stills whose states the game sets from its tables.
MANY_STATES = {"mk": 50, "ch": 50, "ch.evhaikei": 50, "ch.chkao": 20}


def png(path, width, height, rgb, opaque):
    r, g, b = rgb
    solid = bytes((r, g, b, 255))
    clear = bytes((0, 0, 0, 0))
    rows = []
    for y in range(height):
        if opaque:
            row = solid * width
        else:
            # An ellipse filling the box.
            dy = (y + 0.5 - height / 2) / (height / 2)
            half = int(width / 2 * max(0.0, 1 - dy * dy) ** 0.5)
            left = width // 2 - half
            row = clear * left + solid * (2 * half) + clear * (width - left - 2 * half)
        rows.append(b"\0" + row)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                     chunk(b"IDAT", zlib.compress(b"".join(rows), 1)) + chunk(b"IEND", b""))


def elements(layout):
    """(full name, w, h, frames, blank states) of each drawn element."""
    out, names = [], set()
    for line in layout.read_text(encoding="utf-8").splitlines():
        words = line.split("#")[0].split()
        if len(words) < 6 or words[0] not in ("picture", "button", "bar"):
            continue
        keys = dict(w.split("=", 1) for w in words[6:] if "=" in w)
        parent = keys.get("parent", "")
        parents = [parent] if parent else [""]
        if parent.endswith("*"):
            stem = parent[:-1]
            parents = [n for n in names if n.startswith(stem) and n[len(stem):].isdigit()]
        blank = set()
        for part in keys.get("blank", "").split(","):
            if part:
                a, _, b = part.partition("-")
                blank.update(range(int(a), int(b or a) + 1))
        for p in parents:
            name = p + "." + words[1] if p else words[1]
            names.add(name)
            out.append((name, float(words[4]), float(words[5]), int(keys.get("frames", "0")), blank))
    return out


def main():
    layout, out = Path(sys.argv[1]), Path(sys.argv[2])
    written = set()
    for name, w, h, frames, blank in elements(layout):
        stem = name.rstrip("0123456789")
        states = frames or MANY_STATES.get(name, MANY_STATES.get(stem, 10))
        width, height = max(1, round(2 * w)), max(1, round(2 * h))
        opaque = w >= 480 and h >= 800
        for state in range(1, states + 1):
            path = out / name / f"{state}.png"
            if state in blank or path in written:
                continue
            written.add(path)
            hue = zlib.crc32(f"{name}/{state}".encode())
            png(path, width, height, (hue & 0xFF, (hue >> 8) & 0xFF, (hue >> 16) & 0xFF), opaque)
    print(f"{len(written)} pictures in {out}")


if __name__ == "__main__":
    main()
