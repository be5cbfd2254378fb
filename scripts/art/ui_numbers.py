"""The game's own numbers, read from its C++ sources, so the council's
panels say what the game really does.

Tables are taken from the headers that the game is built from; the few
constants of the odds formulas are read from the files that use them.
Reading fails loudly: a panel must never state a number the game lost.
"""

from __future__ import annotations

import re
from functools import lru_cache

from .common import ROOT


def _array(path: str, name: str) -> list[int]:
    text = (ROOT / path).read_text(encoding="utf-8")
    m = re.search(re.escape(name) + r"\s*=\s*\{([^}]*)\}", text)
    if not m:
        raise SystemExit(f"{name} not found in {path}")
    body = re.sub(r"//[^\n]*", "", m.group(1))
    return [int(v) for v in re.findall(r"-?\d+", body)]


def _alias(path: str, name: str) -> str | None:
    text = (ROOT / path).read_text(encoding="utf-8")
    m = re.search(re.escape(name) + r"\s*=\s*(k\w+)\s*;", text)
    return m.group(1) if m else None


def _int(path: str, name: str) -> int:
    text = (ROOT / path).read_text(encoding="utf-8")
    m = re.search(re.escape(name) + r"\s*=\s*(-?\d+)", text)
    if not m:
        raise SystemExit(f"{name} not found in {path}")
    return int(m.group(1))


class Numbers:
    def __init__(self):
        bal = "shell/balance_tables.h"
        self.thresholds = _array(bal, "kReakakuritu")
        self.ranks = _array(bal, "kRank")
        self.minutes = _array(bal, "kKanryoujikoku")
        self.points = _array(bal, "kNp")
        pr = "council/purchase_prices.h"
        self.prices = {"secretary": _array(pr, "kSecretary"), "instructor": _array(pr, "kInstructor"),
                       "room": _array(pr, "kRoomChief"), "item": _array(pr, "kItem")}
        alias = _alias(pr, "kFacility")
        self.prices["facility"] = (self.prices["instructor"] if alias == "kInstructor"
                                   else _array(pr, "kFacility"))
        gp = "field/growing_period.cpp"
        self.wither_base = _array(gp, "kWitherBase")
        self.secretary_spawn = _array(gp, "kSecretarySpawnTerm")
        self.live_item_share = _int("field/spawn_wither.cpp", "kLiveItemShare")
        self.item_spawns = _int("field/spawn_wither.cpp", "kItemSpawns") + 1
        self.replay_item_share = _int("field/time_away.cpp", "kReplayItemShare")
        self._check_formulas(gp)

    @staticmethod
    def _check_formulas(gp: str) -> None:
        # The odds formulas themselves; if they change, the wording must too.
        text = (ROOT / gp).read_text(encoding="utf-8")
        for piece in ("1000 * int64_t{t} + 170", "10 * int64_t{secretary} - 200 + 16000",
                      "10 * int64_t{level}"):
            if piece not in text:
                raise SystemExit(f"the odds in {gp} changed: check the panels' wording ({piece!r})")
        sw = (ROOT / "field/spawn_wither.cpp").read_text(encoding="utf-8")
        if "2 * (int64_t{s.situtyou} + s.senzokuhisyo)" not in sw:
            raise SystemExit("the rarity boost changed: check the panels' wording")

    # --- odds (period t 1-5, levels 1-10, secretary 1-4)
    def spawn_odds(self, t: int, instructor: int, secretary: int) -> int:
        return 1000 * t + 170 - self.secretary_spawn[secretary - 1] - 10 * instructor

    def wither_odds(self, t: int, facility: int, secretary: int) -> int:
        return self.wither_base[t - 1] + 10 * facility + 10 * secretary - 200 + 16000

    def rarity_boost(self, room: int, secretary: int) -> int:
        return 2 * (room + secretary)

    def top_kind(self, rank: int) -> int:
        """The rarest kind that rank (1-10) lets sprout."""
        top = self.ranks[rank - 1] - 1
        # kind j is reachable when the threshold below it lies under the top roll
        return min(len(self.thresholds), 1 + sum(1 for th in self.thresholds if th < top))


@lru_cache(maxsize=1)
def numbers() -> Numbers:
    return Numbers()


def pts(n: int) -> str:
    return f"{n:,}pt"
