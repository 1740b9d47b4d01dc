#!/usr/bin/python3
"""Synthesises the game's sounds and music and encodes them as OGG files.

Usage: tools/sound/make_sounds.py OUT_DIR
       tools/sound/make_sounds.py --levels DIR   (measures DIR's files against their levels)
Writes OUT_DIR/Sounds/<name>.ogg and OUT_DIR/BGM/<name>.ogg (OUT_DIR is normally
content/Resources), each at the loudness of its kind (`LEVEL`). Every waveform is computed here from sine, square, saw and seeded noise,
so the output depends only on this file, sox (reverb) and oggenc (fixed stream serial).
"""
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

import numpy as np

RATE = 44100


# ---------------------------------------------------------------- building blocks

def t_axis(dur):
    return np.arange(int(dur * RATE)) / RATE


def osc(freq, dur, shape="sine", vibrato=0.0, vib_rate=5.0):
    """freq may be a number or an array (a glide); returns samples in -1..1."""
    t = t_axis(dur)
    f = np.broadcast_to(np.asarray(freq, dtype=float), t.shape).astype(float)
    if vibrato:
        f = f * (1 + vibrato * np.sin(2 * np.pi * vib_rate * t))
    phase = 2 * np.pi * np.cumsum(f) / RATE
    if shape == "sine":
        return np.sin(phase)
    if shape == "square":
        # a rounded square: the sum of a few odd harmonics keeps it soft
        return sum(np.sin(k * phase) / k for k in (1, 3, 5, 7)) * 0.9
    if shape == "saw":
        return sum(np.sin(k * phase) / k for k in range(1, 9)) * 0.6
    if shape == "tri":
        return sum(((-1) ** i) * np.sin((2 * i + 1) * phase) / (2 * i + 1) ** 2 for i in range(4)) * 0.8
    raise ValueError(shape)


def env(n, attack=0.005, decay=None, release=0.02, hold=None):
    """Attack, then either an exponential decay (time constant `decay`) or a hold, then a release."""
    t = np.arange(n) / RATE
    dur = n / RATE
    e = np.ones(n)
    if decay is not None:
        e = np.exp(-np.maximum(t - attack, 0) / decay)
    a = max(int(attack * RATE), 1)
    e[:a] *= np.linspace(0, 1, a)
    r = min(max(int(release * RATE), 1), n)
    e[n - r:] *= np.linspace(1, 0, r)
    if hold is not None and hold < dur:
        e[int(hold * RATE):] *= np.exp(-(t[int(hold * RATE):] - hold) / max(release, 1e-3))
    return e


def noise(dur, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(dur * RATE))


def lowpass(x, cutoff):
    """One-pole low pass; cutoff may be an array for a sweep."""
    c = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    a = 1 - np.exp(-2 * np.pi * c / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i in range(len(x)):
        acc += a[i] * (x[i] - acc)
        y[i] = acc
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def bell(freq, dur, decay=0.35):
    """A struck bell/glockenspiel: inharmonic partials that die away at different speeds."""
    n = int(dur * RATE)
    out = np.zeros(n)
    for ratio, amp, d in ((1, 1.0, decay), (2.76, 0.35, decay * 0.5), (5.4, 0.15, decay * 0.3), (2.0, 0.2, decay * 0.8)):
        out += amp * osc(freq * ratio, dur) * env(n, 0.002, d)
    return out * 0.6


def pluck(freq, dur, decay=0.25, shape="tri"):
    n = int(dur * RATE)
    return osc(freq, dur, shape) * env(n, 0.004, decay, 0.03)


def thump(freq_from, freq_to, dur, decay=0.08):
    n = int(dur * RATE)
    glide = np.geomspace(freq_from, freq_to, n)
    return osc(glide, dur) * env(n, 0.002, decay, 0.02)


def place(buf, x, at):
    i = int(at * RATE)
    end = min(len(buf), i + len(x))
    buf[i:end] += x[: end - i]


def silence(dur):
    return np.zeros(int(dur * RATE))


def note(name):
    """'A4', 'C#5', 'Bb3' -> Hz."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[name[0]]
    rest = name[1:]
    if rest[0] == "#":
        semis += 1
        rest = rest[1:]
    elif rest[0] == "b":
        semis -= 1
        rest = rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


# ---------------------------------------------------------------- the sounds

def s_click():
    b = silence(0.06)
    place(b, noise(0.004, 1) * 0.5, 0)
    place(b, osc(1800, 0.05) * env(int(0.05 * RATE), 0.001, 0.008), 0)
    return b


def s_chime():
    b = silence(1.0)
    place(b, bell(note("E6"), 0.9, 0.3), 0)
    place(b, bell(note("B6"), 0.85, 0.3), 0.09)
    return b


def s_pickup():
    b = silence(0.4)
    for i, n in enumerate(("C6", "E6", "G6")):
        place(b, pluck(note(n), 0.25, 0.07, "sine") * 0.8, i * 0.05)
    return b


def s_drop_ok():
    b = silence(0.35)
    place(b, thump(300, 160, 0.12, 0.04) * 0.8, 0)
    place(b, pluck(note("G5"), 0.2, 0.06, "sine") * 0.6, 0.04)
    place(b, pluck(note("C6"), 0.25, 0.08, "sine") * 0.6, 0.1)
    return b


def s_drop_refused():
    b = silence(0.4)
    place(b, pluck(note("D4"), 0.14, 0.07, "square") * 0.5, 0)
    place(b, pluck(note("A3"), 0.22, 0.09, "square") * 0.5, 0.13)
    return b


def s_win():
    b = silence(1.8)
    for i, n in enumerate(("C5", "E5", "G5")):
        place(b, pluck(note(n), 0.3, 0.12, "tri") * 0.6, i * 0.11)
    for n in ("C5", "E5", "G5", "C6"):
        place(b, pluck(note(n), 1.4, 0.45, "tri") * 0.35, 0.36)
    place(b, bell(note("C7"), 1.2, 0.3) * 0.25, 0.36)
    place(b, bell(note("G6"), 1.0, 0.3) * 0.2, 0.5)
    return b


def s_lose():
    b = silence(1.6)
    for i, n in enumerate(("G4", "F#4", "F4")):
        place(b, osc(note(n), 0.3, "saw") * env(int(0.3 * RATE), 0.01, None, 0.05) * 0.3, i * 0.3)
    place(b, osc(note("E4"), 0.7, "saw", vibrato=0.012) * env(int(0.7 * RATE), 0.01, 0.35, 0.1) * 0.3, 0.9)
    return lowpass(b, 2500)


def s_combine():
    b = silence(0.9)
    sweep = lowpass(noise(0.5, 2), np.linspace(400, 4000, int(0.5 * RATE))) * env(int(0.5 * RATE), 0.25, None, 0.2) * 0.4
    place(b, sweep, 0)
    for i, n in enumerate(("G6", "C7", "E7", "G7")):
        place(b, bell(note(n), 0.5, 0.15) * 0.4, 0.3 + i * 0.06)
    return b


def s_page_turn():
    d = 0.3
    n = int(d * RATE)
    x = highpass(lowpass(noise(d, 3), np.linspace(1200, 5000, n)), 500)
    e = np.sin(np.linspace(0, np.pi, n)) ** 2
    return x * e * 1.5


def s_whoosh():
    d = 0.4
    n = int(d * RATE)
    x = lowpass(noise(d, 16), np.concatenate([np.geomspace(300, 3000, n // 2), np.geomspace(3000, 500, n - n // 2)]))
    return x * np.sin(np.linspace(0, np.pi, n)) ** 2 * 2


def s_achievement():
    b = silence(1.4)
    for i, n in enumerate(("G5", "C6", "E6", "G6")):
        place(b, pluck(note(n), 0.4, 0.12, "tri") * 0.5, i * 0.08)
    place(b, bell(note("C7"), 1.1, 0.35) * 0.4, 0.34)
    place(b, bell(note("E7"), 1.0, 0.3) * 0.25, 0.42)
    return b


def s_bubble():
    # a seamless 2-second loop of blips
    d = 2.0
    b = silence(d)
    rng = np.random.default_rng(4)
    for k in range(14):
        at = k * d / 14 + rng.uniform(0, 0.05)
        f0 = rng.uniform(300, 700)
        blip_d = 0.07
        blip = osc(np.linspace(f0, f0 * 2.2, int(blip_d * RATE)), blip_d) * env(int(blip_d * RATE), 0.005, 0.02) * 0.5
        place(b, blip, min(at, d - blip_d))
    place(b, lowpass(noise(d, 5), 300) * 0.3, 0)
    return b


def s_rumble():
    d = 2.0
    rng_noise = lowpass(lowpass(noise(d, 6), 180), 180) * 3
    t = t_axis(d)
    return (rng_noise + 0.25 * np.sin(2 * np.pi * 50 * t) * (1 + 0.3 * np.sin(2 * np.pi * 6 * t))) * 0.7


def s_quack():
    b = silence(0.6)
    for at in (0, 0.28):
        dq = 0.2
        q = osc(np.linspace(420, 300, int(dq * RATE)), dq, "saw") * env(int(dq * RATE), 0.01, 0.1, 0.03)
        place(b, lowpass(q, 1400) * 0.9, at)
    return b


def s_alarm():
    b = silence(1.2)
    for i in range(6):
        f = 880 if i % 2 == 0 else 660
        place(b, osc(f, 0.2, "square") * env(int(0.2 * RATE), 0.005, None, 0.01) * 0.35, i * 0.2)
    return b


def s_tick():
    # "tick ... tock" in one second, for looping: wooden clicks with a little body, so the clock is
    # heard under the music without being loud
    b = silence(1.0)
    for at, f in ((0, 2400), (0.5, 1800)):
        n = int(0.06 * RATE)
        click = (osc(f, 0.06) * env(n, 0.001, 0.018) + osc(f / 3, 0.06) * env(n, 0.001, 0.015) * 0.6
                 + lowpass(noise(0.06, int(f)), 3000) * env(n, 0.001, 0.006) * 0.6)
        place(b, click, at)
    return b


def s_boom():
    d = 1.6
    n = int(d * RATE)
    x = lowpass(noise(d, 7), np.geomspace(3000, 120, n)) * env(n, 0.003, 0.4) * 2.5
    x += thump(120, 35, d, 0.35) * 0.9
    return x


def s_ding():
    return bell(note("A5"), 1.2, 0.5)


def s_fanfare():
    b = silence(1.4)
    seq = (("G4", 0, 0.12), ("C5", 0.13, 0.12), ("E5", 0.26, 0.12), ("G5", 0.39, 0.9))
    for n, at, dur in seq:
        v = osc(note(n), dur, "saw", vibrato=0.004) * env(int(dur * RATE), 0.02, None, 0.08) * 0.3
        place(b, lowpass(v, 3000), at)
    return b


def s_buzz():
    d = 0.5
    return lowpass(osc(110, d, "saw") * env(int(d * RATE), 0.01, None, 0.05), 1500) * 0.6


def s_jackpot():
    b = silence(1.8)
    for i, n in enumerate(("C6", "E6", "G6", "C7", "E7", "G7", "C8")):
        place(b, bell(note(n), 0.6, 0.2) * 0.35, i * 0.07)
    rng = np.random.default_rng(8)
    for k in range(12):
        place(b, bell(rng.uniform(3000, 5000), 0.2, 0.04) * 0.2, 0.5 + k * 0.08)
    return b


def s_crash():
    d = 1.0
    n = int(d * RATE)
    b = highpass(noise(d, 9), 1500) * env(n, 0.002, 0.15) * 0.8
    rng = np.random.default_rng(10)
    for k in range(10):
        place(b, bell(rng.uniform(2500, 6000), 0.4, 0.08) * 0.2, rng.uniform(0, 0.3))
    place(b, thump(200, 80, 0.3, 0.06) * 0.6, 0)
    return b


def s_drip():
    d = 0.25
    n = int(d * RATE)
    return osc(np.geomspace(500, 1600, n), d) * env(n, 0.003, 0.05) * 0.8


def s_snip():
    # two blade closes: a short rasp of bright noise and a metallic ring, so the cut carries
    b = silence(0.3)
    for k, at in enumerate((0, 0.11)):
        place(b, highpass(noise(0.05, 11 + k), 2500) * env(int(0.05 * RATE), 0.002, 0.015) * 1.2, at)
        place(b, bell(3400 - 500 * k, 0.12, 0.03) * 0.5, at + 0.01)
    return b


def s_knock():
    b = silence(0.4)
    for at in (0, 0.16):
        place(b, thump(220, 110, 0.12, 0.03) * 0.9, at)
        place(b, lowpass(noise(0.02, 12), 1500) * env(int(0.02 * RATE), 0.001, 0.005) * 0.8, at)
    return b


def s_thud():
    # a heavy body landing, pitched high enough for a phone's speaker to carry it, and its dust
    d = 0.5
    n = int(d * RATE)
    return thump(160, 60, d, 0.12) + lowpass(noise(d, 13), 700) * env(n, 0.002, 0.06) * 1.2


def s_squawk():
    # two harsh parrot cries: a rising then falling nasal saw with a rasp of noise
    b = silence(0.55)
    for at, f0, f1 in ((0, 900, 1500), (0.24, 1400, 800)):
        d = 0.2
        n = int(d * RATE)
        cry = osc(np.linspace(f0, f1, n), d, "saw", vibrato=0.03, vib_rate=38) * env(n, 0.005, None, 0.04)
        rasp = highpass(noise(d, 16 + int(at * 100)), 2000) * env(n, 0.003, 0.05) * 0.4
        place(b, lowpass(cry, 3500) * 0.8 + rasp, at)
    return b


def s_cheer():
    d = 2.2
    n = int(d * RATE)
    t = t_axis(d)
    swell = np.minimum(t / 0.3, 1) * np.exp(-np.maximum(t - 1.0, 0) / 0.5)
    crowd = np.zeros(n)
    rng = np.random.default_rng(14)
    for k in range(8):
        f = rng.uniform(250, 600)
        crowd += osc(f * (1 + 0.05 * np.sin(2 * np.pi * rng.uniform(2, 5) * t)), d, "saw") * 0.08
    crowd = lowpass(crowd + lowpass(noise(d, 15), 2000) * 0.5, 2200) * swell
    for k in range(14):
        place(crowd, highpass(noise(0.015, 20 + k), 1000) * 0.6, 0.1 + k * 0.11 + rng.uniform(0, 0.04))
    horn = osc(np.concatenate([np.full(int(0.1 * RATE), 520.0), np.linspace(520, 700, int(0.4 * RATE))]), 0.5, "saw")
    place(crowd, lowpass(horn * env(len(horn), 0.02, None, 0.05), 2500) * 0.25, 0.05)
    return crowd


SOUNDS = {
    "click": s_click, "chime": s_chime, "pickup": s_pickup, "drop_ok": s_drop_ok,
    "drop_refused": s_drop_refused, "win": s_win, "lose": s_lose, "combine": s_combine,
    "page_turn": s_page_turn, "whoosh": s_whoosh, "achievement": s_achievement,
    # named by the levels
    "bubble": s_bubble, "rumble": s_rumble, "quack": s_quack, "alarm": s_alarm, "tick": s_tick,
    "boom": s_boom, "ding": s_ding, "fanfare": s_fanfare, "buzz": s_buzz, "jackpot": s_jackpot,
    "crash": s_crash, "drip": s_drip, "snip": s_snip, "knock": s_knock, "thud": s_thud,
    "cheer": s_cheer, "squawk": s_squawk,
}
# Loops must not fade in or out or get a reverb tail.
LOOPS = {"bubble", "rumble", "tick"}

# How loud each sound sits, as its loudness (see `loudness`, in dB below full scale). The game
# plays music and sounds at one volume, so these levels are what the player hears side by side:
# events of the puzzle are the loudest, the bag's and the buttons' small answers and the loops that
# run under a level (the pot, the cart, the clock) sit below them, the music below everything.
LEVEL = {"event": -12.0, "small": -16.0, "loop": -19.0, "music": -21.0}
SMALL = {"click", "pickup", "drop_ok", "drop_refused", "page_turn", "whoosh", "knock", "drip", "snip"}
# A sound may come out this far from its level (the encoder moves the loudness a little).
LEVEL_TOLERANCE = 1.0
PEAK_CEILING_DB = -2.0  # the encoder overshoots a sharp peak by up to about 1 dB
# A sound whose peaks stand so far above its body that reaching its level would take more than
# this off them is refused: it needs more body in its recipe, not more squashing.
MAX_LIMITING_DB = 4.0


def level_of(name):
    if name in MUSIC:
        return LEVEL["music"]
    if name in LOOPS:
        return LEVEL["loop"]
    return LEVEL["small"] if name in SMALL else LEVEL["event"]


# ---------------------------------------------------------------- music

def song(bpm, bars, melody, chords, bass, lead_shape, lead_decay, pad_level, drums):
    """Renders a loop. melody/bass: lists of (note or None, beats); chords: one list of notes per bar.
    Tails that run past the end wrap round to the start, so the loop joins without a click."""
    beat = 60.0 / bpm
    length = bars * 4 * beat
    b = silence(length + 2.0)

    at = 0.0
    for n, beats in melody:
        if n:
            place(b, pluck(note(n), beats * beat + 0.6, lead_decay, lead_shape) * 0.32, at)
        at += beats * beat
    at = 0.0
    for n, beats in bass:
        if n:
            place(b, lowpass(pluck(note(n), beats * beat + 0.2, 0.3, "tri"), 900) * 0.45, at)
        at += beats * beat
    for bar, chord in enumerate(chords):
        d = 4 * beat
        for n in chord:
            v = osc(note(n), d + 0.5, "tri", vibrato=0.003) * env(int((d + 0.5) * RATE), 0.3, None, 0.6, hold=d - 0.1)
            place(b, v * pad_level, bar * d)
    if drums:
        for k in range(bars * 4):
            place(b, thump(150, 50, 0.25, 0.06) * (0.5 if k % 2 == 0 else 0.0), k * beat)
            place(b, highpass(noise(0.05, 100 + k), 6000) * env(int(0.05 * RATE), 0.001, 0.01) * 0.25, k * beat + beat / 2)
            if k % 2 == 1:
                place(b, highpass(noise(0.12, 300 + k), 1200) * env(int(0.12 * RATE), 0.002, 0.04) * 0.35, k * beat)

    n = int(length * RATE)
    loop = b[:n].copy()
    tail = b[n:]
    loop[: len(tail)] += tail
    return loop


def m_vdmbgm():
    # A gentle music-box waltz-free tune in C major, 92 bpm, 8 bars.
    mel = [("E5", 1), ("G5", 1), ("C6", 1.5), ("B5", 0.5),
           ("A5", 1), ("G5", 1), ("E5", 2),
           ("F5", 1), ("A5", 1), ("D6", 1.5), ("C6", 0.5),
           ("B5", 1), ("G5", 1), ("D5", 2),
           ("E5", 1), ("G5", 1), ("C6", 1.5), ("D6", 0.5),
           ("E6", 1), ("D6", 1), ("C6", 1), ("A5", 1),
           ("G5", 1), ("E5", 1), ("F5", 1), ("D5", 1),
           ("C5", 3), (None, 1)]
    chords = [["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"],
              ["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]]
    bass = []
    for root in ("C3", "A2", "F2", "G2", "C3", "A2", "F2", "G2"):
        bass += [(root, 2), (root, 1), (root, 1)]
    return song(92, 8, mel, chords, bass, "sine", 0.5, 0.05, drums=False)


def m_bgm1():
    # The party tune: brighter, 120 bpm, with a beat.
    mel = []
    for phrase in (("G5", "G5", "E5", "G5", "A5", "G5", "E5", "C5"), ("F5", "F5", "D5", "F5", "G5", "F5", "D5", "B4")):
        mel += [(n, 0.5) for n in phrase] + [("C6", 1), ("B5", 0.5), ("A5", 0.5), ("G5", 2)]
    mel = mel * 2
    chords = [["C4", "E4", "G4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"], ["G3", "B3", "D4"]] * 2
    bass = []
    for root, fifth in (("C3", "G2"), ("C3", "G2"), ("G2", "D3"), ("G2", "D3")) * 2:
        bass += [(root, 0.5), (None, 0.5), (root, 0.5), (fifth, 0.5), (root, 0.5), (None, 0.5), (fifth, 0.5), (root, 0.5)]
    return song(120, 8, mel, chords, bass, "square", 0.18, 0.035, drums=True)


MUSIC = {"vdmbgm": m_vdmbgm, "BGM1": m_bgm1}


# ---------------------------------------------------------------- loudness

def weighted(x):
    """The ear's weighting, roughly: low rumble counts for less (a second-order high pass at
    60 Hz), presence for more (+4 dB above about 1.5 kHz)."""
    spectrum = np.fft.rfft(x)
    f = np.fft.rfftfreq(len(x), 1 / RATE)
    high_pass = np.sqrt((f / 60) ** 2 / (1 + (f / 60) ** 2))
    shelf = 1 + (10 ** (4 / 20) - 1) * (f / 1500) ** 2 / (1 + (f / 1500) ** 2)
    return np.fft.irfft(spectrum * high_pass * shelf, len(x))


def loudness(x):
    """The loudest 0.4 s of the weighted sound (its mean square over the window, in dB; a sound
    shorter than the window is measured whole). A short sound is judged by its loud moment, not
    diluted by its tail, and a loop or a tune by its loud passages."""
    y = weighted(np.asarray(x, dtype=float)) ** 2
    n = int(0.4 * RATE)
    if len(y) <= n:
        power = np.mean(y)
    else:
        sums = np.concatenate([[0.0], np.cumsum(y)])
        power = np.max(sums[n::RATE // 50] - sums[: len(y) - n + 1 : RATE // 50]) / n
    return 10 * np.log10(max(power, 1e-12))


def peak_db(x):
    return 20 * np.log10(max(np.max(np.abs(x)), 1e-12))


def soft_limit(x, ceiling):
    """Leaves everything below 60 % of the ceiling alone and bends what lies above it smoothly
    under the ceiling: only the sharpest transients of a sound are touched."""
    knee = 0.6 * ceiling
    a = np.abs(x)
    over = a > knee
    out = x.copy()
    out[over] = np.sign(x[over]) * (knee + (ceiling - knee) * np.tanh((a[over] - knee) / (ceiling - knee)))
    return out


def to_level(x, target, ceiling_db=PEAK_CEILING_DB):
    """Scales the sound to its loudness target, limiting transients that would pass the peak
    ceiling. Returns the samples and how many dB the limiter took off the highest peak."""
    ceiling = 10 ** (ceiling_db / 20)
    gain_db = target - loudness(x)
    for _ in range(6):
        y = x * 10 ** (gain_db / 20)
        if np.max(np.abs(y)) <= ceiling:
            return y, 0.0
        limited = soft_limit(y, ceiling)
        miss = target - loudness(limited)
        if abs(miss) < 0.1:
            break
        gain_db += miss  # limiting lowered the loudness a little: aim again
    return limited, peak_db(y) - peak_db(limited)


# ---------------------------------------------------------------- output

def sox(x, *effects):
    """Runs samples through sox effects (32-bit float in and out, repeatable mode)."""
    raw = np.asarray(x, dtype="<f4").tobytes()
    fmt = ["-t", "f32", "-r", str(RATE), "-c", "1"]
    out = subprocess.run(["sox", "-R", *fmt, "-", *fmt, "-", *effects], input=raw, stdout=subprocess.PIPE, check=True).stdout
    return np.frombuffer(out, dtype="<f4").astype(float)


def write_wav(path, x):
    data = (np.clip(x, -1, 1) * 32767).round().astype("<i2").tobytes()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def decode(path):
    out = subprocess.run(["sox", str(path), "-t", "f32", "-c", "1", "-"], stdout=subprocess.PIPE, check=True).stdout
    return np.frombuffer(out, dtype="<f4").astype(float)


def encode(wav, out, quality):
    out.parent.mkdir(parents=True, exist_ok=True)
    # a fixed serial number keeps the file the same from one run to the next
    subprocess.run(["oggenc", "-Q", "-q", str(quality), "--serial", "7301", wav, "-o", str(out)], check=True)


def check_length(path, samples):
    """sox effects can change a sound's length unasked; a sound that comes out shorter or longer
    than it was made is an error, not a file to commit."""
    got = len(decode(path))
    if abs(got - samples) > RATE // 100:
        raise SystemExit(f"{path}: {got} samples, made as {samples}")


def finished_sound(name, samples, ceiling_db):
    x = samples / max(np.max(np.abs(samples)), 1e-12) * 0.5
    if name in MUSIC:
        # reverb over two copies, keeping the second, so the room's tail carries over the loop point
        n = len(x)
        x = sox(np.concatenate([x, x]), "reverb", "40", "50", "70")[n : 2 * n]
    elif name not in LOOPS:
        # a little room, cut at the sound's own length; the fade stops the tail mid-wave
        n = len(x)
        x = sox(x, "reverb", "20", "50", "40")[:n]
        fade = min(int(0.03 * RATE), n)
        x[n - fade :] *= np.linspace(1, 0, fade)
    return to_level(x, level_of(name), ceiling_db)


def shipped(out):
    for name in SOUNDS:
        yield name, out / "Sounds" / f"{name}.ogg"
    for name in MUSIC:
        yield name, out / "BGM" / f"{name}.ogg"


def report(out):
    """Measures the encoded files: loudness, peak and the distance from their level. Returns the
    table's lines and whether every file sits at its level."""
    lines = [f"| {'sound':<14} | {'kind':<6} | level | loudness | peak |", "|---|---|---|---|---|"]
    kinds = {v: k for k, v in LEVEL.items()}
    ok = True
    for name, path in shipped(out):
        x = decode(path)
        got, target = loudness(x), level_of(name)
        off = abs(got - target) > LEVEL_TOLERANCE
        ok = ok and not off
        lines.append(f"| {name:<14} | {kinds[target]:<6} | {target:5.0f} | {got:8.1f} | {peak_db(x):4.1f} |" + (" OFF LEVEL" if off else ""))
    return lines, ok


def main(argv):
    if len(argv) == 3 and argv[1] == "--levels":
        lines, ok = report(Path(argv[2]))
        print("\n".join(lines))
        return 0 if ok else 1
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(argv[1])
    makers = {**SOUNDS, **MUSIC}
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        for name, path in shipped(out):
            samples = makers[name]()
            ceiling_db = PEAK_CEILING_DB
            for _ in range(3):
                x, limited = finished_sound(name, samples, ceiling_db)
                if limited > MAX_LIMITING_DB:
                    raise SystemExit(f"{name}: the limiter takes {limited:.1f} dB off its peaks; give the sound more body")
                wav = tmp / f"{name}.wav"
                write_wav(wav, x)
                encode(str(wav), path, 4 if name in MUSIC else 3)
                # noise-like sounds can come out of the encoder with sharper peaks than went in
                overshoot = peak_db(decode(path)) - (PEAK_CEILING_DB + 1)
                if overshoot <= 0:
                    break
                ceiling_db -= overshoot
            check_length(path, len(samples))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
