#!/usr/bin/env python3
"""Writes the game's sounds into content/audio: synthesised effects and espeak-ng voice lines, as mono
16-bit WAV files, and the README that lists them. The files are committed, so a build never runs this.

    python3 tools/make_sounds/make_sounds.py [--only NAME ...] [--effects-only]

Needs espeak-ng and sox on PATH for the voice lines (apt-get install espeak-ng sox)."""

import argparse
import os
import sys
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from effects import EFFECTS, LOOPS  # noqa: E402
from synth import fade, normalize, write_wav  # noqa: E402
from voices import VOICES, speak, tools_missing  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
FOLDER = os.path.join(ROOT, "content", "audio")
BUDGET = 5 * 1024 * 1024


def seconds_of(path):
    with wave.open(path, "rb") as w:
        return w.getnframes() / w.getframerate()


def write_readme(entries):
    lines = [
        "# Sounds",
        "",
        "Made by `tools/make_sounds/make_sounds.py` (synthesised effects, espeak-ng voice lines); do not edit",
        "by hand: change the tool and run it again. Every file is mono 16-bit PCM at 22050 Hz. An audio",
        "source names a clip without its extension (`\"clip\": \"coin\"`).",
        "",
        "| clip | seconds | what it is for |",
        "|---|---|---|",
    ]
    for name, what in entries:
        lines.append("| `%s` | %.2f | %s |" % (name, seconds_of(os.path.join(FOLDER, name + ".wav")), what))
    with open(os.path.join(FOLDER, "README.md"), "w", encoding="utf-8") as out:
        out.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--only", nargs="*", help="make just these clips")
    parser.add_argument("--effects-only", action="store_true", help="skip the voice lines")
    args = parser.parse_args()

    known = set(EFFECTS) | set(VOICES)
    for name in args.only or []:
        if name not in known:
            sys.exit("make_sounds: no clip named %r (known: %s)" % (name, ", ".join(sorted(known))))
    wanted = lambda name: not args.only or name in args.only

    os.makedirs(FOLDER, exist_ok=True)
    for name, (make, _) in EFFECTS.items():
        if wanted(name):
            samples = normalize(make())
            if name not in LOOPS:
                samples = fade(samples, 0.002, 0.004)  # no click where a sound starts or ends
            write_wav(os.path.join(FOLDER, name + ".wav"), samples)
            print("made", name)
    if not args.effects_only and any(wanted(n) for n in VOICES):
        missing = tools_missing()
        if missing:
            sys.exit("make_sounds: the voice lines need %s on PATH (apt-get install espeak-ng sox)"
                     % " and ".join(missing))
        for name in VOICES:
            if wanted(name):
                speak(name, FOLDER)
                print("spoke", name)

    entries = [(n, what) for n, (_, what) in EFFECTS.items()] + [(n, v[4]) for n, v in VOICES.items()]
    present = [(n, what) for n, what in entries if os.path.exists(os.path.join(FOLDER, n + ".wav"))]
    write_readme(present)
    total = sum(os.path.getsize(os.path.join(FOLDER, n + ".wav")) for n, _ in present)
    print("%d clips, %.2f MB" % (len(present), total / 1048576.0))
    if total > BUDGET:
        sys.exit("make_sounds: the clips take %.2f MB, more than the 5 MB budget" % (total / 1048576.0))


if __name__ == "__main__":
    main()
