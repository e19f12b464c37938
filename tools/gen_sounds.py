#!/usr/bin/python3
"""Synthesises the game's sound effects with SoX and composes the music loop, then encodes
everything as Ogg Vorbis with oggenc. Writes sounds/NAME.ogg and music/track-main.ogg.
Usage: gen_sounds.py [ASSETS_DIR] [--no-music]"""
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

RATE = 44100

# Each effect is a list of SoX synth commands mixed together; every part runs
# "sox -n -r RATE -c 1 part.wav <args>", and the parts are mixed and normalised.
EFFECTS = {
    "btn-press": [["synth", "0.07", "sine", "1400-700", "fade", "q", "0.002", "0.07", "0.05", "gain", "-3"],
                  ["synth", "0.03", "pinknoise", "highpass", "3000", "fade", "q", "0.001", "0.03", "0.02", "gain", "-14"]],
    "plane-selected": [["synth", "0.07", "sine", "660", "synth", "0.07", "sine", "amod", "30", "fade", "q", "0.005", "0.07", "0.03",
                        "pad", "0", "0.08", "gain", "-4"],
                       ["synth", "0.1", "sine", "990", "fade", "q", "0.005", "0.1", "0.07", "pad", "0.07", "0", "gain", "-4"]],
    "runway-selected": [["synth", "0.12", "triangle", "784", "fade", "q", "0.004", "0.12", "0.09", "gain", "-5"],
                        ["synth", "0.12", "triangle", "988", "fade", "q", "0.004", "0.12", "0.09", "pad", "0.08", "0", "gain", "-5"],
                        ["synth", "0.3", "triangle", "1175", "fade", "q", "0.004", "0.3", "0.26", "pad", "0.16", "0", "gain", "-5"]],
    "plane-landed": [["synth", "0.6", "sine", "1047", "fade", "p", "0.005", "0.6", "0.55", "gain", "-6"],
                     ["synth", "0.6", "sine", "1568", "fade", "p", "0.005", "0.6", "0.55", "gain", "-10"],
                     ["synth", "0.8", "sine", "1319", "fade", "p", "0.005", "0.8", "0.75", "pad", "0.12", "0", "gain", "-6"],
                     ["synth", "0.8", "sine", "2637", "fade", "p", "0.005", "0.8", "0.75", "pad", "0.12", "0", "gain", "-16"]],
    "plane-crash": [["synth", "1.6", "brownnoise", "lowpass", "900", "fade", "p", "0.005", "1.6", "1.5", "gain", "0"],
                    ["synth", "1.2", "sine", "90-35", "fade", "p", "0.002", "1.2", "1.1", "gain", "-2"],
                    ["synth", "0.5", "whitenoise", "highpass", "2500", "fade", "p", "0.002", "0.5", "0.48", "gain", "-12"]],
    "backfire": [["synth", "0.22", "brownnoise", "lowpass", "1200", "fade", "p", "0.001", "0.22", "0.2", "gain", "0"],
                 ["synth", "0.12", "square", "70-40", "lowpass", "600", "fade", "p", "0.001", "0.12", "0.11", "gain", "-6"],
                 ["synth", "0.18", "brownnoise", "lowpass", "900", "fade", "p", "0.001", "0.18", "0.17", "pad", "0.12", "0",
                  "gain", "-4"]],
    "mid-air-explosion": [["synth", "1.4", "whitenoise", "lowpass", "2500", "fade", "p", "0.002", "1.4", "1.35", "gain", "-2"],
                          ["synth", "1.0", "brownnoise", "lowpass", "500", "fade", "p", "0.002", "1.0", "0.95", "gain", "0"],
                          ["synth", "0.8", "sine", "120-40", "fade", "p", "0.002", "0.8", "0.75", "gain", "-4"]],
    "explosion.001": [["synth", "1.1", "brownnoise", "lowpass", "700", "fade", "p", "0.003", "1.1", "1.05", "gain", "0"],
                      ["synth", "0.9", "sine", "70-30", "fade", "p", "0.002", "0.9", "0.85", "gain", "-1"]],
    "explosion.002": [["synth", "1.3", "pinknoise", "lowpass", "1100", "fade", "p", "0.003", "1.3", "1.25", "gain", "-1"],
                      ["synth", "1.0", "sine", "55-25", "fade", "p", "0.002", "1.0", "0.95", "gain", "0"],
                      ["synth", "0.3", "brownnoise", "lowpass", "800", "fade", "p", "0.002", "0.3", "0.28", "pad", "0.2", "0",
                       "gain", "-4"]],
    "new-record": [["synth", "0.14", "triangle", "784", "fade", "q", "0.004", "0.14", "0.08", "gain", "-5"],
                   ["synth", "0.14", "triangle", "1047", "fade", "q", "0.004", "0.14", "0.08", "pad", "0.11", "0", "gain", "-5"],
                   ["synth", "0.14", "triangle", "1319", "fade", "q", "0.004", "0.14", "0.08", "pad", "0.22", "0", "gain", "-5"],
                   ["synth", "0.7", "triangle", "1568", "fade", "p", "0.004", "0.7", "0.6", "pad", "0.33", "0", "gain", "-4"],
                   ["synth", "0.7", "sine", "2093", "synth", "0.7", "sine", "amod", "9", "fade", "p", "0.004", "0.7", "0.6",
                    "pad", "0.33", "0", "gain", "-14"],
                   ["synth", "0.7", "sine", "784", "fade", "p", "0.004", "0.7", "0.6", "pad", "0.33", "0", "gain", "-12"]],
    "collision-warning": [["synth", "0.12", "triangle", "988", "lowpass", "3500", "fade", "q", "0.004", "0.12", "0.02", "gain", "-8"],
                          ["synth", "0.12", "triangle", "740", "lowpass", "3500", "fade", "q", "0.004", "0.12", "0.02", "pad", "0.15",
                           "0", "gain", "-8"]],
}


# Peak level of each effect after mixing (dB below full scale): interface sounds sit well under
# the crashes and explosions.
LEVELS = {"btn-press": -8, "plane-selected": -6, "runway-selected": -5, "plane-landed": -4, "collision-warning": -3,
          "backfire": -3, "new-record": -4}


def run(cmd):
    r = subprocess.run(cmd, capture_output=True)
    if r.returncode != 0:
        raise RuntimeError(" ".join(cmd) + "\n" + r.stderr.decode())


def make_effect(name, parts, out_ogg, tmp):
    files = []
    for i, p in enumerate(parts):
        f = os.path.join(tmp, f"{name}-{i}.wav")
        run(["sox", "-R", "-n", "-r", str(RATE), "-c", "1", "-b", "16", f] + p)
        files.append(f)
    mix = os.path.join(tmp, f"{name}.wav")
    level = str(LEVELS.get(name, -1))
    if len(files) > 1:
        run(["sox", "-R", "-m"] + files + [mix, "norm", level])
    else:
        run(["sox", "-R", files[0], mix, "norm", level])
    run(["oggenc", "-Q", "-s", "1", "-q", "3", "-o", out_ogg, mix])


# --- music: a loop composed note by note -------------------------------------------------

MRATE = 22050
BPM = 112
BEAT = 60.0 / BPM
BARS = 32                      # 32 bars of 4/4 at 112 bpm = 68.6 s
LENGTH = int(round(BARS * 4 * BEAT * MRATE))


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12.0)


class Track:
    """A circular mix buffer: notes that ring past the end wrap round to the start, so the
    loop has no seam and no click."""

    def __init__(self):
        self.buf = array.array("f", [0.0]) * LENGTH

    def add(self, t, dur, freq, amp, voice):
        start = int(t * MRATE)
        n = int((dur + voice.release) * MRATE)
        for i in range(n):
            s = voice.sample(i / MRATE, freq, dur)
            self.buf[(start + i) % LENGTH] += amp * s


class Voice:
    def __init__(self, harmonics, attack, decay, sustain, release, vibrato=0.0):
        self.h, self.a, self.d, self.s, self.release, self.vib = harmonics, attack, decay, sustain, release, vibrato

    def env(self, t, dur):
        if t < self.a:
            e = t / self.a
        elif t < self.a + self.d:
            e = 1 - (1 - self.s) * (t - self.a) / self.d
        else:
            e = self.s
        if t > dur:
            e *= max(0.0, 1 - (t - dur) / self.release)
        return e

    def sample(self, t, f, dur):
        e = self.env(t, dur)
        if e <= 0:
            return 0.0
        ph = 2 * math.pi * f * t + (self.vib * math.sin(2 * math.pi * 5 * t) if self.vib else 0)
        return e * sum(a * math.sin(k * ph) for k, a in self.h)


PAD = Voice([(1, 0.6), (2, 0.25), (3, 0.1)], 0.25, 0.5, 0.7, 0.6)
BASS = Voice([(1, 0.8), (2, 0.3), (3, 0.12)], 0.01, 0.2, 0.6, 0.12)
PLUCK = Voice([(1, 0.7), (2, 0.35), (3, 0.2), (4, 0.1)], 0.005, 0.25, 0.0, 0.1)
LEAD = Voice([(1, 0.7), (2, 0.2), (3, 0.15)], 0.03, 0.2, 0.6, 0.15, vibrato=0.02)

# I - vi - IV - V in C, then a lift to the relative minor section, back home.
CHORDS_A = [(48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [59, 62, 67])]
CHORDS_B = [(41, [57, 60, 65]), (43, [59, 62, 67]), (45, [57, 60, 64]), (40, [56, 59, 64])]
MELODY_A = [72, None, 76, 74, 72, None, 69, None, 67, None, 69, 72, 74, None, None, None,
            72, None, 76, 79, 77, None, 76, 74, 74, None, 72, None, 71, None, None, None]
MELODY_B = [77, None, 76, 74, 72, None, 74, 76, 79, None, 77, 76, 74, None, None, None,
            76, None, 74, 72, 71, None, 72, 74, 76, None, None, 74, 71, None, None, None]


def drums(tr, bar_t, bar, rnd):
    for beat in range(4):
        t = bar_t + beat * BEAT
        if beat in (0, 2):
            kick(tr, t)
        if beat in (1, 3):
            snare(tr, t, rnd)
        for half in (0, 0.5):
            hat(tr, t + half * BEAT, rnd, 0.028 if half else 0.04)


def kick(tr, t):
    start = int(t * MRATE)
    for i in range(int(0.18 * MRATE)):
        x = i / MRATE
        f = 110 * math.exp(-x * 25) + 45
        tr.buf[(start + i) % LENGTH] += 0.55 * math.exp(-x * 18) * math.sin(2 * math.pi * f * x)


def snare(tr, t, rnd):
    start = int(t * MRATE)
    prev = 0.0
    for i in range(int(0.16 * MRATE)):
        x = i / MRATE
        n = rnd.uniform(-1, 1)
        prev = prev + 0.5 * (n - prev)
        tr.buf[(start + i) % LENGTH] += 0.11 * math.exp(-x * 24) * (prev + 0.4 * math.sin(2 * math.pi * 190 * x))


def hat(tr, t, rnd, amp):
    start = int(t * MRATE)
    prev = 0.0
    for i in range(int(0.04 * MRATE)):
        n = rnd.uniform(-1, 1)
        hp = n - prev
        prev = n
        tr.buf[(start + i) % LENGTH] += amp * math.exp(-i / MRATE * 90) * hp


def compose():
    tr = Track()
    rnd = random.Random(7)
    bar_len = 4 * BEAT
    for bar in range(BARS):
        t0 = bar * bar_len
        section = (bar // 8) % 4          # A A' B A''
        chords = CHORDS_B if section == 2 else CHORDS_A
        root, chord = chords[bar % 4]
        for n in chord:
            tr.add(t0, bar_len * 0.95, midi(n), 0.05, PAD)
        for beat in range(4):
            tr.add(t0 + beat * BEAT, BEAT * 0.45, midi(root - 12 + (7 if beat == 2 else 0)), 0.16, BASS)
        for step in range(8):
            n = chord[(step * 2 + (step // 4)) % 3] + (12 if step % 4 == 3 else 0)
            tr.add(t0 + step * BEAT / 2, BEAT * 0.3, midi(n), 0.05, PLUCK)
        if section != 0 or bar >= 4:
            drums(tr, t0, bar, rnd)
        if section in (1, 2, 3):
            mel = MELODY_B if section == 2 else MELODY_A
            for k in range(8):
                idx = ((bar % 4) * 8 + k) % 32
                note = mel[idx]
                if note is None:
                    continue
                length = 1
                while length < 4 and mel[(idx + length) % 32] is None and k + length < 8:
                    length += 1
                tr.add(t0 + k * BEAT / 2, length * BEAT / 2 * 0.9, midi(note), 0.075, LEAD)
    peak = max(abs(v) for v in tr.buf) or 1.0
    return [v / peak * 0.85 for v in tr.buf]


def write_wav(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(array.array("h", (int(max(-1.0, min(1.0, s)) * 32767) for s in samples)).tobytes())


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    assets = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "2.0")
    os.makedirs(os.path.join(assets, "sounds"), exist_ok=True)
    os.makedirs(os.path.join(assets, "music"), exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name, parts in EFFECTS.items():
            make_effect(name, parts, os.path.join(assets, "sounds", f"{name}.ogg"), tmp)
            print(f"sounds/{name}.ogg")
        if "--no-music" not in sys.argv:
            wav = os.path.join(tmp, "music.wav")
            write_wav(wav, compose(), MRATE)
            run(["oggenc", "-Q", "-s", "2", "-q", "1", "-o", os.path.join(assets, "music", "track-main.ogg"), wav])
            print(f"music/track-main.ogg: {LENGTH / MRATE:.1f} s")


if __name__ == "__main__":
    main()
