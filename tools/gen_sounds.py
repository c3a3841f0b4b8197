#!/usr/bin/env python3
"""Synthesises the playing program's five sounds into resources/sound/.

Usage: gen_sounds.py [REPO_ROOT]

Mono 16-bit PCM at 22050 Hz, written with the standard library alone; the
noise of the move click comes from a fixed seed, so every run writes the same
files. 148 illegal move, 149 move, 150 game over, 151 new game, 152 check.
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay) if attack > 0 else math.exp(-t / decay)


def bell(freq, length, decay=0.35, partials=((1, 1.0), (2.0, 0.4), (3.01, 0.2), (4.2, 0.08))):
    out = []
    for i in range(int(length * RATE)):
        t = i / RATE
        v = sum(a * math.sin(2 * math.pi * freq * m * t) for m, a in partials)
        out.append(v * envelope(t, 0.004, decay))
    return out


def place(track, sound, at):
    start = int(at * RATE)
    if len(track) < start + len(sound):
        track.extend([0.0] * (start + len(sound) - len(track)))
    for i, v in enumerate(sound):
        track[start + i] += v


def illegal_move():
    track = []
    for k, at in enumerate((0.0, 0.16)):
        tone = []
        for i in range(int(0.12 * RATE)):
            t = i / RATE
            v = 1.0 if math.sin(2 * math.pi * 170 * t) >= 0 else -1.0  # a soft square buzz
            tone.append(0.45 * v * envelope(t, 0.003, 0.09))
        place(track, tone, at)
    return track


def move():
    rnd = random.Random(149)
    out = []
    for i in range(int(0.14 * RATE)):
        t = i / RATE
        knock = math.sin(2 * math.pi * 620 * t) * 0.7 + math.sin(2 * math.pi * 1480 * t) * 0.3
        noise = rnd.uniform(-1, 1) * math.exp(-t / 0.006)
        out.append(0.8 * (knock * envelope(t, 0.001, 0.025) + 0.5 * noise))
    return out


def game_over():
    track = []
    for at, f in ((0.0, 523.25), (0.28, 440.0), (0.56, 349.23)):
        place(track, bell(f, 0.9, 0.3), at)
    return track


def new_game():
    track = []
    for k, f in enumerate((523.25, 659.25, 783.99, 1046.5)):
        place(track, bell(f, 0.6, 0.22), k * 0.11)
    return track


def check():
    track = []
    for at in (0.0, 0.14):
        place(track, bell(1318.5, 0.35, 0.12), at)
    return track


def write(path, samples):
    peak = max(1e-9, max(abs(v) for v in samples))
    scale = 0.8 * 32767 / peak
    path.parent.mkdir(parents=True, exist_ok=True)
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(v * scale))) for v in samples))


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    folder = root / "resources" / "sound"
    for number, name, make in ((148, "illegal-move", illegal_move), (149, "move", move),
                               (150, "game-over", game_over), (151, "new-game", new_game),
                               (152, "check", check)):
        write(folder / f"{number}-{name}.wav", make())


if __name__ == "__main__":
    main()
