#!/usr/bin/python3
"""Synthesises the game's sounds and music and encodes them as OGG files.

Usage: tools/sound/make_sounds.py OUT_DIR
Writes OUT_DIR/Sounds/<name>.ogg and OUT_DIR/BGM/<name>.ogg (OUT_DIR is normally
content/Resources). Every waveform is computed here from sine, square, saw and seeded noise,
so the output depends only on this file, sox (reverb, gain) and oggenc (fixed stream serial).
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
    # "tick ... tock" in one second, for looping
    b = silence(1.0)
    place(b, osc(2600, 0.03) * env(int(0.03 * RATE), 0.001, 0.006) * 0.7, 0)
    place(b, osc(1900, 0.03) * env(int(0.03 * RATE), 0.001, 0.006) * 0.6, 0.5)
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
    b = silence(0.25)
    for at in (0, 0.09):
        place(b, highpass(noise(0.02, 11), 3000) * env(int(0.02 * RATE), 0.001, 0.004) * 1.2, at)
        place(b, osc(4200, 0.03) * env(int(0.03 * RATE), 0.001, 0.006) * 0.3, at)
    return b


def s_knock():
    b = silence(0.4)
    for at in (0, 0.16):
        place(b, thump(220, 110, 0.12, 0.03) * 0.9, at)
        place(b, lowpass(noise(0.02, 12), 1500) * env(int(0.02 * RATE), 0.001, 0.005) * 0.8, at)
    return b


def s_thud():
    d = 0.5
    n = int(d * RATE)
    return thump(110, 40, d, 0.12) + lowpass(noise(d, 13), 400) * env(n, 0.002, 0.06) * 1.2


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


# ---------------------------------------------------------------- output

def write_wav(path, x, peak=0.8):
    m = np.max(np.abs(x))
    if m > 0:
        x = x * (peak / m)
    data = (np.clip(x, -1, 1) * 32767).astype("<i2").tobytes()
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def run(*cmd):
    subprocess.run(cmd, check=True)


def encode(wav, out, quality):
    out.parent.mkdir(parents=True, exist_ok=True)
    # a fixed serial number keeps the file the same from one run to the next
    run("oggenc", "-Q", "-q", str(quality), "--serial", "7301", wav, "-o", str(out))


def check_length(path, samples):
    """sox effects can change a sound's length unasked; a sound that comes out shorter or longer
    than it was made is an error, not a file to commit."""
    got = int(subprocess.run(["soxi", "-s", str(path)], check=True, stdout=subprocess.PIPE, text=True).stdout)
    if abs(got - samples) > RATE // 100:
        raise SystemExit(f"{path}: {got} samples, made as {samples}")


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(argv[1])
    with tempfile.TemporaryDirectory() as tmp:
        tmp = Path(tmp)
        for name, make in SOUNDS.items():
            raw = tmp / f"{name}.raw.wav"
            samples = make()
            write_wav(raw, samples)
            if name in LOOPS:
                encode(str(raw), out / "Sounds" / f"{name}.ogg", 3)
                check_length(out / "Sounds" / f"{name}.ogg", len(samples))
            else:
                # a little room; the fade stops any tail mid-wave. The fade's end is given in samples:
                # after "gain -n" sox misjudges a position counted from the end and halves the sound.
                fin = tmp / f"{name}.wav"
                run("sox", "-R", str(raw), "-b", "16", str(fin), "gain", "-6", "reverb", "20", "50", "40", "gain", "-n", "-1",
                    "fade", "0", f"{len(samples)}s", "0.03")
                encode(str(fin), out / "Sounds" / f"{name}.ogg", 3)
                check_length(out / "Sounds" / f"{name}.ogg", len(samples))
        for name, make in MUSIC.items():
            loop = make()
            # reverb over two copies, keeping the second, so the room's tail carries over the loop point
            raw = tmp / f"{name}.raw.wav"
            write_wav(raw, np.concatenate([loop, loop]))
            fin = tmp / f"{name}.wav"
            run("sox", "-R", str(raw), "-b", "16", str(fin), "gain", "-6", "reverb", "40", "50", "70", "gain", "-n", "-2",
                "trim", f"{len(loop)}s")
            encode(str(fin), out / "BGM" / f"{name}.ogg", 4)
            check_length(out / "BGM" / f"{name}.ogg", len(loop))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
