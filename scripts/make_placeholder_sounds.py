#!/usr/bin/env python3
"""Writes the game's 70 placeholder sounds to assets/sounds/.

Every sound is synthesised here (tones, chimes, small arpeggios and eight
short looping tunes), written as WAV with the standard library and encoded
to MP3 with Debian's `lame`. The output is the same on every run, so the
committed files can be regenerated at will:

    python3 scripts/make_placeholder_sounds.py [OUTPUT_DIR]
"""

import math
import os
import random
import shutil
import subprocess
import sys
import tempfile
import wave

RATE = 22050
BUDGET_BYTES = 1_000_000


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


# Timbres: (harmonic ratio, amplitude, extra decay per second) triples.
TIMBRES = {
    "sine": [(1, 1.0, 0)],
    "flute": [(1, 1.0, 0), (2, 0.25, 2), (3, 0.08, 4)],
    "pluck": [(1, 1.0, 0), (2, 0.5, 6), (3, 0.3, 10), (4, 0.15, 14)],
    "square": [(1, 1.0, 0), (3, 0.33, 0), (5, 0.2, 0), (7, 0.14, 0)],
    "organ": [(1, 1.0, 0), (2, 0.5, 0), (3, 0.3, 0), (4, 0.15, 0)],
    "triangle": [(1, 1.0, 0), (3, 0.11, 0), (5, 0.04, 0)],
    "bell": [(1, 1.0, 0), (2.76, 0.45, 4), (5.4, 0.25, 8), (8.93, 0.1, 12)],
}


class Buffer:
    """A mono mix; with `loop`, whatever runs past the end wraps to the start."""

    def __init__(self, seconds, loop=False):
        self.samples = [0.0] * max(1, int(seconds * RATE))
        self.loop = loop

    def add(self, start, values):
        n = len(self.samples)
        i0 = int(start * RATE)
        for k, v in enumerate(values):
            i = i0 + k
            if self.loop:
                i %= n
            elif i >= n:
                break
            self.samples[i] += v

    def normalised(self, peak):
        top = max(abs(s) for s in self.samples) or 1.0
        return [s * peak / top for s in self.samples]


def tone(freq, seconds, timbre="sine", amp=0.5, attack=0.005, decay=3.0, glide_to=None, vibrato=0.0):
    """One note: partials of `timbre` under an attack and an exponential decay.

    `glide_to` slides the pitch to another frequency over the note; `vibrato`
    is its depth in semitones.
    """
    n = int(seconds * RATE)
    out = [0.0] * n
    partials = TIMBRES[timbre]
    release = min(0.02, seconds / 4)
    phase = [0.0] * len(partials)
    for i in range(n):
        t = i / RATE
        f = freq if glide_to is None else freq * (glide_to / freq) ** (t / seconds)
        if vibrato:
            f *= 2.0 ** (vibrato * math.sin(2 * math.pi * 5.5 * t) / 12.0)
        env = min(1.0, t / attack) * math.exp(-decay * t)
        if t > seconds - release:
            env *= max(0.0, (seconds - t) / release)
        s = 0.0
        for j, (ratio, a, extra) in enumerate(partials):
            phase[j] += 2 * math.pi * f * ratio / RATE
            s += a * math.exp(-extra * t) * math.sin(phase[j])
        out[i] = amp * env * s
    return out


def noise(seconds, amp=0.2, decay=40.0, seed=1):
    rnd = random.Random(seed)
    n = int(seconds * RATE)
    prev = 0.0
    out = []
    for i in range(n):
        v = rnd.uniform(-1, 1)
        hp = v - prev  # a crude high-pass keeps it a tick, not a rumble
        prev = v
        out.append(amp * hp * math.exp(-decay * i / RATE))
    return out


def thump(amp=0.6, seconds=0.18):
    """A soft kick: a sine falling from 150 Hz to 50 Hz."""
    return tone(150, seconds, "sine", amp, attack=0.002, decay=18, glide_to=50)


# ---------------------------------------------------------------- effects


def sequence(notes, timbre, step, length=None, amp=0.5, decay=5.0, vibrato=0.0, tail=0.25):
    """Notes (MIDI numbers, or None for a rest) one `step` apart."""
    total = length if length else step * len(notes) + tail
    buf = Buffer(total)
    for k, m in enumerate(notes):
        if m is None:
            continue
        buf.add(k * step, tone(midi_hz(m), min(step + tail, total - k * step), timbre, amp, decay=decay, vibrato=vibrato))
    return buf


# Harvest voices 1-30: five roots times six contours, each a different
# little figure with its own speed and timbre.
HARVEST_CONTOURS = [
    [0, 4, 7],
    [12, 7, 4],
    [0, 7, 12, 7],
    [0, 5, 9, 12],
    [7, 0, 7, 14],
    [0, 2, 4, 7, 12],
]
HARVEST_ROOTS = [72, 74, 76, 79, 81]
HARVEST_TIMBRES = ["pluck", "bell", "square", "flute", "organ"]


def harvest_voice(n):
    contour = HARVEST_CONTOURS[(n - 1) % 6]
    root = HARVEST_ROOTS[(n - 1) // 6]
    timbre = HARVEST_TIMBRES[(n - 1) % 5]
    step = 0.07 + 0.02 * ((n - 1) % 3)
    return sequence([root + d for d in contour], timbre, step, amp=0.45, decay=6.0)


# Class-representative voices 1-10: sung syllables that glide, like a short
# "hm?" or "yay!", each with its own pitch path.
REP_GLIDES = [
    (67, 74), (74, 67), (64, 76), (76, 69), (69, 69),
    (71, 79), (79, 72), (62, 69), (72, 84), (81, 74),
]


def representative_voice(n):
    a, b = REP_GLIDES[n - 1]
    syllables = 1 + (n % 3 == 0)
    buf = Buffer(0.28 * syllables + 0.25)
    for k in range(syllables):
        lo, hi = (a, b) if k == 0 else (b, a + 3)
        buf.add(k * 0.28, tone(midi_hz(lo), 0.3, "organ", 0.4, attack=0.03, decay=3.0, glide_to=midi_hz(hi),
                                vibrato=0.25))
    return buf


def beeps(count, pitch):
    """Period buttons: one beep per step of the period, rising."""
    return sequence([pitch + 2 * k for k in range(count)], "square", 0.12, amp=0.35, decay=14.0, tail=0.1)


def click(freq, seconds, second=None):
    buf = Buffer(seconds + (0.06 if second else 0) + 0.02)
    buf.add(0, tone(freq, seconds, "triangle", 0.6, attack=0.001, decay=60))
    buf.add(0, noise(0.01, 0.15, decay=300))
    if second:
        buf.add(0.06, tone(second, seconds, "triangle", 0.6, attack=0.001, decay=60))
    return buf


def sparkle(notes, step=0.05):
    return sequence(notes, "bell", step, amp=0.35, decay=7.0, tail=0.45)


def heart(beats, chime):
    """A heartbeat (two soft thumps per beat) topped with a chime."""
    buf = Buffer(0.5 * beats + 0.7)
    for k in range(beats):
        buf.add(k * 0.5, thump(0.7))
        buf.add(k * 0.5 + 0.16, thump(0.5))
    for j, m in enumerate(chime):
        buf.add(0.5 * beats + j * 0.08, tone(midi_hz(m), 0.6, "bell", 0.35, decay=5))
    return buf


def sweep(lo, hi, seconds, then):
    buf = Buffer(seconds + 0.6)
    buf.add(0, tone(midi_hz(lo), seconds, "flute", 0.35, attack=0.02, decay=0.5, glide_to=midi_hz(hi)))
    for j, m in enumerate(then):
        buf.add(seconds + j * 0.09, tone(midi_hz(m), 0.5, "bell", 0.35, decay=5))
    return buf


def title_jingle():
    buf = Buffer(2.3)
    chords = [[60, 64, 67], [65, 69, 72], [67, 71, 74], [72, 76, 79]]
    for k, chord in enumerate(chords):
        for j, m in enumerate(chord):
            buf.add(k * 0.45 + j * 0.06, tone(midi_hz(m), 0.9 if k < 3 else 1.0, "pluck", 0.3, decay=3.5))
        buf.add(k * 0.45, tone(midi_hz(chord[0] - 12), 0.45, "triangle", 0.3, decay=2))
    return buf


def daydream():
    buf = Buffer(1.3)
    for j, m in enumerate([62, 66, 69, 73]):
        buf.add(j * 0.12, tone(midi_hz(m), 1.1 - j * 0.12, "flute", 0.25, attack=0.08, decay=1.5, vibrato=0.4))
    return buf


EFFECTS = {}
for _n in range(1, 31):
    EFFECTS["sound%d.mp3" % _n] = (lambda n: lambda: harvest_voice(n))(_n)
for _n in range(1, 11):
    EFFECTS["i%d.mp3" % _n] = (lambda n: lambda: representative_voice(n))(_n)
EFFECTS.update({
    "15m.mp3": lambda: beeps(1, 76),
    "30m.mp3": lambda: beeps(2, 76),
    "1h.mp3": lambda: beeps(3, 76),
    "3h.mp3": lambda: beeps(4, 76),
    "8h.mp3": lambda: beeps(5, 76),
    "click1.mp3": lambda: click(1400, 0.04),
    "click2.mp3": lambda: click(2100, 0.03),
    "click3.mp3": lambda: click(1600, 0.04, second=1000),
    "get.mp3": lambda: sequence([72, 76, 79, 84, 88], "bell", 0.08, amp=0.4, decay=4.0, tail=0.5),
    "help.mp3": lambda: sequence([67, 74], "sine", 0.16, amp=0.5, decay=4.0, tail=0.3),
    "item.mp3": lambda: sequence([83, 88], "square", 0.07, amp=0.3, decay=6.0, tail=0.35),
    # Council page buttons: a signature figure for each heroine and the lead.
    "zerufa.mp3": lambda: sequence([60, 64, 67, 72], "pluck", 0.09, amp=0.45),
    "kanopi.mp3": lambda: sequence([67, 71, 74, 71, 79], "square", 0.07, amp=0.3, decay=7),
    "tuzu.mp3": lambda: sequence([65, 72, 69], "flute", 0.14, amp=0.45, decay=3, vibrato=0.2),
    "hoseri.mp3": lambda: sequence([74, 78, 81, 86], "organ", 0.06, amp=0.35, decay=7),
    "mosuou.mp3": daydream,
    "op.mp3": title_jingle,
    "zukan1.mp3": lambda: sparkle([84, 88, 91, 96]),
    "zukan2.mp3": lambda: sparkle([96, 91, 88, 84]),
    "zukyun1.mp3": lambda: heart(1, [84, 91]),
    "zukyun2.mp3": lambda: sweep(60, 84, 0.35, [88, 91]),
    "zukyun3.mp3": lambda: heart(2, [79, 86, 91]),
})

# ---------------------------------------------------------------- music

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 11],  # harmonic minor: the raised seventh leads home
}


def degree(tonic, scale, d):
    octave, step = divmod(d, 7)
    return tonic + 12 * octave + SCALES[scale][step]


def parse(melody):
    """'0:1 2:.5 r:1 | ...' -> [(degree or None, beats)]; bars are for the eye."""
    notes = []
    for word in melody.replace("|", " ").split():
        d, beats = word.split(":")
        notes.append((None if d == "r" else int(d), float(beats)))
    return notes


# Each track: tonic (MIDI), scale, tempo, beats per bar, lead timbre, the
# melody, one chord root (a scale degree) per bar, and whether drums play.
TRACKS = {
    "bgm_zerufa.mp3": dict(tonic=72, scale="major", bpm=112, bar=4, lead="pluck", drums=True,
                           melody="0:1 2:1 4:1 2:1 | 3:1 5:1 4:2 | 2:1 1:1 0:1 1:1 | 2:1.5 1:.5 0:2",
                           chords=[0, 3, 5, 4]),
    "bgm_kanopi.mp3": dict(tonic=67, scale="major", bpm=128, bar=4, lead="square", drums=True,
                           melody="4:.5 4:.5 5:.5 4:.5 2:1 0:1 | 1:.5 2:.5 3:.5 2:.5 1:2 | "
                                  "4:.5 4:.5 5:.5 7:.5 6:1 4:1 | 3:.5 2:.5 1:.5 2:.5 0:2",
                           chords=[0, 4, 0, 4]),
    "bgm_tuzu.mp3": dict(tonic=65, scale="major", bpm=92, bar=4, lead="flute", drums=False,
                         melody="4:2 2:1 3:1 | 4:3 r:1 | 5:1 4:1 3:1 2:1 | 1:3 r:1",
                         chords=[0, 5, 3, 4]),
    "bgm_hoseri.mp3": dict(tonic=74, scale="major", bpm=136, bar=4, lead="organ", drums=True,
                           melody="0:.5 2:.5 4:.5 7:.5 6:.5 4:.5 2:1 | 3:.5 5:.5 7:.5 5:.5 4:2 | "
                                  "2:.5 4:.5 6:.5 4:.5 3:.5 1:.5 -1:1 | 0:1 4:1 0:2",
                           chords=[0, 3, 4, 0]),
    "bgm_bad.mp3": dict(tonic=69, scale="minor", bpm=70, bar=4, lead="sine", drums=False,
                        melody="4:1.5 3:.5 2:2 | 1:1 2:1 -1:2 | 0:1.5 1:.5 2:1 3:1 | 1:3 r:1",
                        chords=[0, 3, 4, 0]),
    "bgm_end.mp3": dict(tonic=63, scale="major", bpm=76, bar=3, lead="bell", drums=False,
                        melody="2:2 4:1 | 5:2 4:1 | 3:1 2:1 1:1 | 2:3 | 4:2 5:1 | 7:2 5:1 | 4:1 3:1 1:1 | 0:3",
                        chords=[0, 3, 1, 4, 0, 5, 3, 0]),
    "bgm_mousou.mp3": dict(tonic=70, scale="major", bpm=104, bar=4, lead="triangle", drums=True,
                           melody="0:.5 r:.5 2:.5 r:.5 4:.5 5:.5 4:1 | 3:.5 r:.5 1:.5 r:.5 -1:.5 1:.5 3:1 | "
                                  "2:.5 r:.5 4:.5 r:.5 7:.5 6:.5 5:1 | 4:.5 3:.5 2:.5 1:.5 0:2",
                           chords=[0, 4, 5, 0]),
    "bgm_zukan.mp3": dict(tonic=76, scale="major", bpm=96, bar=4, lead="bell", drums=False,
                          melody="4:.5 2:.5 0:.5 2:.5 4:1 4:1 | 5:.5 4:.5 3:.5 2:.5 1:2 | "
                                 "2:.5 3:.5 4:.5 5:.5 6:1 4:1 | 3:.5 1:.5 -1:.5 1:.5 0:2",
                          chords=[0, 4, 5, 0]),
}


def track(tune):
    beat = 60.0 / tune["bpm"]
    bars = len(tune["chords"])
    length = bars * tune["bar"] * beat
    buf = Buffer(length, loop=True)
    tonic, scale = tune["tonic"], tune["scale"]

    t = 0.0
    for d, beats in parse(tune["melody"]):
        if d is not None:
            buf.add(t, tone(midi_hz(degree(tonic, scale, d)), beats * beat + 0.15, tune["lead"], 0.35,
                            attack=0.01, decay=1.2 / max(beats * beat, 0.2), vibrato=0.1 if tune["lead"] == "flute" else 0))
        t += beats * beat
    assert abs(t - length) < 1e-6, "melody and chords of different lengths"

    for b, root in enumerate(tune["chords"]):
        start = b * tune["bar"] * beat
        bar_len = tune["bar"] * beat
        # A soft pad on the chord, and the root in the bass on strong beats.
        for k in (0, 2, 4):
            m = degree(tonic - 12, scale, root + k)
            buf.add(start, tone(midi_hz(m), bar_len, "sine", 0.07, attack=0.08, decay=0.6))
        for k in range(0, tune["bar"], 2 if tune["bar"] == 4 else 3):
            m = degree(tonic - 24, scale, root)
            buf.add(start + k * beat, tone(midi_hz(m), beat * 1.5, "triangle", 0.3, attack=0.01, decay=2.5))
        if tune["drums"]:
            for k in range(tune["bar"]):
                if k % 2 == 0:
                    buf.add(start + k * beat, thump(0.35))
                buf.add(start + (k + 0.5) * beat, noise(0.05, 0.12, seed=b * 8 + k))
    return buf


# ---------------------------------------------------------------- output


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(int(max(-1.0, min(1.0, s)) * 32767).to_bytes(2, "little", signed=True)
                               for s in samples))


def encode(wav, mp3, kbps):
    subprocess.run(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", str(kbps), wav, mp3], check=True)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "sounds")
    if not shutil.which("lame"):
        sys.exit("lame is needed: apt-get install lame")
    os.makedirs(out_dir, exist_ok=True)
    jobs = [(name, make, 32, 0.8) for name, make in EFFECTS.items()]
    jobs += [(name, (lambda s: lambda: track(s))(tune), 40, 0.7) for name, tune in TRACKS.items()]
    total = 0
    with tempfile.TemporaryDirectory() as tmp:
        for name, make, kbps, peak in jobs:
            wav = os.path.join(tmp, name + ".wav")
            write_wav(wav, make().normalised(peak))
            mp3 = os.path.join(out_dir, name)
            encode(wav, mp3, kbps)
            total += os.path.getsize(mp3)
    print("wrote %d files, %d bytes, to %s" % (len(jobs), total, out_dir))
    if total >= BUDGET_BYTES:
        sys.exit("over the budget of %d bytes" % BUDGET_BYTES)


if __name__ == "__main__":
    main()
