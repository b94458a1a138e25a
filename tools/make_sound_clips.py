#!/usr/bin/env python3
"""Writes the game's placeholder sound clips (16-bit PCM WAV, mono, 16 kHz) into
assets/audio/clips. Everything is synthesised from fixed formulas and a seeded integer
noise generator, so running it again gives the same files byte for byte.

    python3 tools/make_sound_clips.py [output folder]
"""

import math
import os
import struct
import sys
import wave

RATE = 16000


class Noise:
    """A 32-bit linear congruential generator: the same sequence on every machine."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) / float(1 << 23) * 2.0 - 1.0


def frames(seconds):
    return int(round(seconds * RATE))


def env(t, attack, decay):
    """A quick attack and an exponential decay."""
    if t < attack:
        return t / attack
    return math.exp(-(t - attack) / decay)


def tone(seconds, partials, decay, attack=0.002, sweep=0.0):
    out = []
    for i in range(frames(seconds)):
        t = i / RATE
        s = 0.0
        for freq, amp in partials:
            f = freq * (1.0 + sweep * t)
            s += amp * math.sin(2.0 * math.pi * f * t)
        out.append(s * env(t, attack, decay))
    return out


def noise(seconds, decay, seed, smooth=0.0, attack=0.001):
    gen = Noise(seed)
    out, last = [], 0.0
    for i in range(frames(seconds)):
        t = i / RATE
        last = last * smooth + gen.next() * (1.0 - smooth)
        out.append(last * env(t, attack, decay))
    return out


def mix(*parts):
    length = max(frames(offset) + len(p) for p, _, offset in parts)
    out = [0.0] * length
    for samples, gain, offset in parts:
        start = frames(offset)
        for i, v in enumerate(samples):
            if start + i < length:
                out[start + i] += v * gain
    return out


def thump(seconds, low, high, seed, gain=1.0):
    body = []
    for i in range(frames(seconds)):
        t = i / RATE
        f = low + (high - low) * math.exp(-t * 30.0)
        body.append(math.sin(2.0 * math.pi * f * t) * env(t, 0.002, seconds / 4.0))
    return mix((body, 0.9 * gain, 0.0), (noise(0.05, 0.012, seed), 0.4 * gain, 0.0))


def chord_loop(seconds, chords, seed):
    """Soft pad chords with a quiet pulse; the loop ends where it starts."""
    out = [0.0] * frames(seconds)
    per = len(out) // len(chords)
    for c, notes in enumerate(chords):
        for i in range(per):
            t = i / RATE
            fade = min(1.0, t / 0.05, (per - i) / RATE / 0.05)
            s = sum(math.sin(2.0 * math.pi * f * (c * per + i) / RATE) for f in notes) / len(notes)
            pulse = 0.6 + 0.4 * math.cos(2.0 * math.pi * 2.0 * t)
            out[c * per + i] += s * fade * pulse * 0.35
    tick = noise(0.03, 0.008, seed)
    beat = len(out) // (len(chords) * 4)
    for b in range(len(chords) * 4):
        for i, v in enumerate(tick):
            if b * beat + i < len(out):
                out[b * beat + i] += v * 0.08
    return out


def note(n):
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


def clips():
    return {
        "shot_normal": thump(0.25, 70, 180, 1),
        "shot_heavy": mix((thump(0.45, 45, 140, 2, 1.2), 1.0, 0.0), (noise(0.3, 0.08, 3, 0.7), 0.3, 0.0)),
        "shot_volley": mix((thump(0.2, 80, 200, 4), 0.8, 0.0), (thump(0.2, 80, 210, 5), 0.8, 0.12),
                           (thump(0.2, 80, 220, 6), 0.8, 0.24)),
        "hit_metal": tone(0.3, [(820, 0.5), (1370, 0.3), (2210, 0.2)], 0.08),
        "hit_hard": mix((noise(0.02, 0.004, 7), 0.5, 0.0), (tone(0.2, [(1800, 0.6), (2650, 0.2)], 0.04), 0.8, 0.0)),
        "hit_wood": tone(0.15, [(310, 0.6), (520, 0.3), (940, 0.1)], 0.03),
        "paper": noise(0.3, 0.09, 8, 0.55),
        "break_metal": mix((tone(0.3, [(760, 0.5), (1290, 0.3)], 0.07), 0.7, 0.0),
                           (tone(0.3, [(980, 0.5), (1710, 0.3)], 0.06), 0.6, 0.09),
                           (tone(0.3, [(640, 0.5), (1450, 0.3)], 0.06), 0.5, 0.2)),
        "break_glass": mix((noise(0.5, 0.12, 9), 0.5, 0.0), (tone(0.3, [(3100, 0.4), (4200, 0.3)], 0.05), 0.5, 0.0),
                           (tone(0.3, [(3600, 0.4)], 0.04), 0.4, 0.12)),
        "break_stone": mix((noise(0.5, 0.15, 10, 0.85), 1.2, 0.0), (thump(0.3, 50, 110, 11), 0.6, 0.0)),
        "break_wood": mix((noise(0.05, 0.01, 12), 0.7, 0.0), (tone(0.15, [(280, 0.6), (470, 0.3)], 0.03), 0.7, 0.04),
                          (tone(0.15, [(240, 0.6), (430, 0.3)], 0.03), 0.5, 0.16)),
        "boom": mix((noise(0.8, 0.25, 13, 0.9), 1.6, 0.0), (thump(0.6, 35, 90, 14, 1.2), 0.8, 0.0)),
        "wormhole_hit": tone(0.3, [(400, 0.5), (600, 0.3)], 0.12, sweep=3.0),
        "wormhole_break": tone(0.5, [(300, 0.5), (450, 0.3), (900, 0.1)], 0.2, sweep=4.0),
        "ground": thump(0.2, 55, 120, 15, 0.7),
        "win": mix(*[(tone(0.4, [(note(n), 0.6), (note(n) * 2, 0.15)], 0.15), 0.6, 0.12 * k)
                     for k, n in enumerate([72, 76, 79, 84])]),
        "fail": mix(*[(tone(0.45, [(note(n), 0.6), (note(n) * 1.5, 0.1)], 0.2), 0.6, 0.2 * k)
                      for k, n in enumerate([67, 63, 60])]),
        "swoosh": noise(0.35, 0.12, 16, 0.6, attack=0.12),
        "click": mix((noise(0.01, 0.002, 17), 0.4, 0.0), (tone(0.06, [(1500, 0.6)], 0.012), 0.6, 0.0)),
        "tap": tone(0.08, [(900, 0.6), (1800, 0.2)], 0.02),
        "launch": mix((noise(0.5, 0.2, 18, 0.7, attack=0.05), 0.9, 0.0), (tone(0.4, [(220, 0.4)], 0.15, sweep=2.0), 0.4, 0.0)),
        "impact": mix((noise(0.5, 0.14, 19, 0.8), 1.3, 0.0), (thump(0.4, 45, 120, 20), 0.7, 0.0)),
        "music_menu": chord_loop(3.2, [[note(n) for n in c] for c in ([60, 64, 67], [57, 60, 64], [53, 57, 60], [55, 59, 62])], 21),
        "music_gameplay": chord_loop(3.2, [[note(n) for n in c] for c in ([62, 65, 69], [58, 62, 65], [60, 64, 67], [57, 60, 64])], 22),
    }


def write(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = min(1.0, 0.89 / peak)  # no clipping, about -1 dB at the loudest
    data = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v * scale)) * 32767))) for v in samples)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "assets", "audio", "clips")
    os.makedirs(out, exist_ok=True)
    for name, samples in sorted(clips().items()):
        write(os.path.join(out, name + ".wav"), samples)
        print(f"{name}.wav  {len(samples) / RATE:.2f} s")


if __name__ == "__main__":
    main()
