"""Building blocks for the game's sound effects: oscillators, noise, filters and envelopes over plain lists
of floats in -1..1 at one sample rate. Standard library only, so the tool runs on any Python 3."""

import math
import struct
import wave

RATE = 22050


def count(seconds):
    return max(0, int(round(seconds * RATE)))


def _as_function(value):
    return value if callable(value) else (lambda t: value)


def _blep(p, dt):
    """Rounds off a jump at phase 0, so edges do not fold back below the Nyquist frequency as noise."""
    if p < dt:
        p /= dt
        return p + p - p * p - 1.0
    if p > 1.0 - dt:
        p = (p - 1.0) / dt
        return p * p + p + p + 1.0
    return 0.0


def _shape(name):
    if name == "sine":
        return lambda p, dt: math.sin(2 * math.pi * p)
    if name == "square":
        return lambda p, dt: (1.0 if p < 0.5 else -1.0) + _blep(p, dt) - _blep((p + 0.5) % 1.0, dt)
    if name == "saw":
        return lambda p, dt: 2.0 * p - 1.0 - _blep(p, dt)
    if name == "triangle":
        return lambda p, dt: 4.0 * abs(p - 0.5) - 1.0
    raise ValueError("unknown wave shape " + name)


def osc(freq, seconds, shape="sine", phase=0.0):
    """A tone; freq is Hz or a function of time in seconds (for sweeps)."""
    f = _as_function(freq)
    wave_of = _shape(shape)
    out = []
    p = phase
    for i in range(count(seconds)):
        dt = min(abs(f(i / RATE)) / RATE, 0.5)
        out.append(wave_of(p, dt))
        p += f(i / RATE) / RATE
        p -= math.floor(p)
    return out


def noise(seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(count(seconds))]


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff is Hz or a function of time."""
    c = _as_function(cutoff)
    out = []
    y = 0.0
    for i, v in enumerate(x):
        a = 1.0 - math.exp(-2.0 * math.pi * min(c(i / RATE), RATE * 0.45) / RATE)
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [v - l for v, l in zip(x, low)]


def bandpass(x, low_cut, high_cut):
    return lowpass(highpass(x, low_cut), high_cut)


def decay(x, seconds, attack=0.002):
    """Fades in over `attack`, then falls exponentially to -60 dB after `seconds`."""
    k = math.log(1000.0) / max(seconds, 1e-4)
    out = []
    for i, v in enumerate(x):
        t = i / RATE
        env = t / attack if t < attack else math.exp(-k * (t - attack))
        out.append(v * env)
    return out


def adsr(x, attack, decay_time, sustain, release):
    total = len(x) / RATE
    out = []
    for i, v in enumerate(x):
        t = i / RATE
        if t < attack:
            env = t / attack
        elif t < attack + decay_time:
            env = 1.0 - (1.0 - sustain) * (t - attack) / decay_time
        else:
            env = sustain
        if t > total - release:
            env *= max(0.0, (total - t) / release)
        out.append(v * env)
    return out


def fade(x, fade_in, fade_out):
    n_in, n_out = count(fade_in), count(fade_out)
    out = list(x)
    for i in range(min(n_in, len(out))):
        out[i] *= i / n_in
    for i in range(min(n_out, len(out))):
        out[len(out) - 1 - i] *= i / n_out
    return out


def gain(x, g):
    return [v * g for v in x]


def mix(*tracks):
    out = [0.0] * max(len(t) for t in tracks)
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def place(into, track, at_seconds, wrap=False):
    """Adds `track` into `into` from a time on; with wrap, what runs past the end continues at the start."""
    start = count(at_seconds)
    for i, v in enumerate(track):
        j = start + i
        if wrap:
            j %= len(into)
        elif j >= len(into):
            into.extend([0.0] * (j - len(into) + 1))
        into[j] += v
    return into


def concat(*tracks):
    out = []
    for t in tracks:
        out.extend(t)
    return out


def silence(seconds):
    return [0.0] * count(seconds)


def reverse(x):
    return list(reversed(x))


def loop_crossfade(x, seconds):
    """Makes a clip loop without a click: its last `seconds` are blended into its start and dropped."""
    n = count(seconds)
    body = list(x[: len(x) - n])
    tail = x[len(x) - n :]
    for i in range(n):
        w = i / n
        body[i] = body[i] * w + tail[i] * (1.0 - w)
    return body


def normalize(x, peak=0.89, loudness=0.2):
    """Scales to the peak, or less where that would make a dense sound louder than the rest (RMS)."""
    top = max((abs(v) for v in x), default=0.0)
    if top == 0:
        return list(x)
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    return gain(x, min(peak / top, loudness / rms))


def note(name):
    """Frequency of a note such as "A4" or "C#5"."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = names[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    return 440.0 * 2.0 ** ((semitone + 12 * (int(rest) - 4)) / 12.0)


def write_wav(path, x):
    """Mono 16-bit PCM at RATE."""
    frames = b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in x)
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)
