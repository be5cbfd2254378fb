#!/usr/bin/env python3
"""Draws every picture of the game into assets/pictures/.

    python3 scripts/make_artwork.py [--only MODULE ...] [--svg DIR] [--list]

Each module of scripts/art/ (people, places, ui, students) gives its jobs;
each job is one PNG at assets/pictures/NAME/STATE.png (or under the
parent's state, NAME/PARENT_STATE/STATE.png, for a face that depends on
the sprite it sits on). Needs Python 3 and rsvg-convert (Debian's
librsvg2-bin) with the Noto Sans CJK JP font (fonts-noto-cjk). The output
is the same on every run; commit what changed. --svg keeps the SVG source
of every picture, for an artist to open and change.
"""

import argparse
import importlib
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from art import common  # noqa: E402

MODULES = ["people", "places", "ui", "students"]


def main() -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--only", nargs="*", choices=MODULES, help="draw only these modules")
    ap.add_argument("--svg", type=Path, help="also write each SVG source under this folder")
    ap.add_argument("--list", action="store_true", help="list the files that would be written")
    ap.add_argument("--jobs", type=int, default=None, help="parallel renders")
    args = ap.parse_args()
    jobs = []
    for name in args.only or MODULES:
        try:
            mod = importlib.import_module(f"art.{name}")
        except ModuleNotFoundError as e:
            if e.name == f"art.{name}":
                print(f"skipping {name}: not written yet", file=sys.stderr)
                continue
            raise
        jobs.extend(mod.jobs())
    seen = set()
    for j in jobs:
        if j.rel in seen:
            raise SystemExit(f"two jobs write {j.rel}")
        seen.add(j.rel)
    if args.list:
        for j in jobs:
            print(j.rel)
        return 0
    common.write_all(jobs, args.svg, args.jobs)
    print(f"wrote {len(jobs)} pictures under {common.PICTURES.relative_to(common.ROOT)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
