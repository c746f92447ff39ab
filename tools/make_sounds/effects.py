"""The game's synthesised effects, one function each. Every effect draws its noise from its own seeded
generator, so running the tool again writes the same files."""

import math
import random

from synth import (RATE, adsr, bandpass, concat, count, decay, fade, gain, highpass, loop_crossfade, lowpass,
                   mix, noise, note, osc, place, silence)


def _rng(name):
    return random.Random(name)


def _metal_ring(base, seconds, rng, partials=(1.0, 2.76, 5.40, 8.93)):
    """A struck piece of metal: inharmonic partials, the higher ones dying first."""
    tracks = []
    for k, ratio in enumerate(partials):
        f = base * ratio * (1 + rng.uniform(-0.01, 0.01))
        tracks.append(gain(decay(osc(f, seconds), seconds / (1 + k * 0.8)), 0.5 / (1 + k)))
    return mix(*tracks)


def _kick(seconds=0.3, top=120.0, bottom=45.0):
    return decay(osc(lambda t: bottom + (top - bottom) * math.exp(-t * 30), seconds), seconds)


def _servo(seconds, f_from, f_to):
    """An electric motor winding up or down."""
    sweep = lambda t: f_from + (f_to - f_from) * (t / seconds)
    body = mix(gain(osc(sweep, seconds, "saw"), 0.4), gain(osc(lambda t: 2 * sweep(t), seconds, "square"), 0.15))
    return fade(lowpass(body, 2500), 0.05, 0.1)


# ---- Interface ---------------------------------------------------------------------------------------

def ui_click():
    rng = _rng("ui_click")
    tick = decay(highpass(noise(0.03, rng), 1500), 0.02, attack=0.0005)
    ping = decay(osc(2200, 0.03), 0.02, attack=0.0005)
    return mix(gain(tick, 0.6), gain(ping, 0.4))


def button():
    low = decay(osc(880, 0.06, "triangle"), 0.06)
    high = decay(osc(1320, 0.09, "triangle"), 0.09)
    return lowpass(concat(low, high), 6000)


def type_click():
    rng = _rng("type_click")
    return decay(bandpass(noise(0.025, rng), 2000, 6000), 0.015, attack=0.0003)


# ---- Rewards -----------------------------------------------------------------------------------------

def coin():
    first = osc(note("B5"), 0.07, "square")
    second = decay(osc(note("E6"), 0.4, "square"), 0.4)
    return lowpass(gain(concat(first, second), 0.5), 5000)


def gem():
    out = silence(0.9)
    for k, name in enumerate(("C6", "E6", "G6", "C7", "E7")):
        bell = mix(osc(note(name), 0.6), gain(osc(note(name) * 2.01, 0.6), 0.3))
        place(out, gain(decay(bell, 0.5), 0.35), k * 0.06)
    return out


def pickup():
    out = silence(0.35)
    for k, name in enumerate(("G5", "C6", "E6", "G6")):
        place(out, gain(decay(osc(note(name), 0.12, "triangle"), 0.12), 0.6), k * 0.05)
    return lowpass(out, 7000)


def nitro():
    rng = _rng("nitro")
    hiss = lowpass(highpass(noise(1.2, rng), 400), lambda t: 800 + 5000 * min(1.0, t / 0.4))
    return fade(adsr(hiss, 0.15, 0.3, 0.7, 0.5), 0.0, 0.1)


# ---- Fighting ----------------------------------------------------------------------------------------

def explosion_small():
    rng = _rng("explosion_small")
    blast = lowpass(noise(0.9, rng), lambda t: 3000 * math.exp(-t * 4) + 150)
    return mix(gain(decay(blast, 0.8, attack=0.003), 0.9), gain(_kick(0.4, 110, 40), 0.8))


def explosion_big():
    rng = _rng("explosion_big")
    blast = lowpass(noise(2.4, rng), lambda t: 2500 * math.exp(-t * 2.5) + 80)
    rumble = lowpass(noise(2.4, rng), 120)
    crackle = [0.0] * count(2.4)
    for _ in range(40):
        at = rng.uniform(0.05, 1.6)
        place(crackle, gain(decay(highpass(noise(0.03, rng), 2000), 0.02), rng.uniform(0.1, 0.4)), at)
    return mix(gain(decay(blast, 2.0, attack=0.004), 0.9), gain(decay(rumble, 2.3), 2.5),
               gain(_kick(0.6, 90, 30), 0.9), crackle[: count(2.4)])


def shot_laser():
    zap = osc(lambda t: 300 + 1700 * math.exp(-t * 18), 0.3, "square")
    return lowpass(decay(gain(zap, 0.5), 0.3), 6000)


def shot_cannon():
    rng = _rng("shot_cannon")
    boom = lowpass(noise(1.0, rng), lambda t: 1800 * math.exp(-t * 6) + 100)
    return mix(gain(decay(boom, 0.9, attack=0.001), 0.8), gain(_kick(0.5, 150, 35), 1.0))


def shot_gun():
    rng = _rng("shot_gun")
    crack = decay(highpass(noise(0.25, rng), 800), 0.12, attack=0.0005)
    body = decay(lowpass(noise(0.25, rng), 900), 0.2, attack=0.001)
    return mix(gain(crack, 0.8), gain(body, 0.7), gain(_kick(0.15, 200, 80), 0.4))


def hit():
    rng = _rng("hit")
    slap = decay(bandpass(noise(0.2, rng), 300, 3000), 0.1, attack=0.0008)
    return mix(gain(slap, 0.9), gain(_kick(0.2, 160, 60), 0.8))


def robot_death():
    whine = osc(lambda t: 600 * math.exp(-t * 1.5) + 40, 1.4, "saw")
    rng = _rng("robot_death")
    sparks = [0.0] * count(1.4)
    for _ in range(12):
        place(sparks, gain(decay(highpass(noise(0.02, rng), 3000), 0.015), 0.3), rng.uniform(0.0, 0.9))
    return mix(fade(lowpass(gain(whine, 0.5), 2000), 0.01, 0.3), sparks[: count(1.4)],
               gain(_metal_ring(120, 1.0, rng), 0.6))


def teleport():
    warble = osc(lambda t: 400 + 900 * t + 120 * math.sin(2 * math.pi * 18 * t), 0.8, "sine")
    shimmer = osc(lambda t: 1600 + 1800 * t, 0.8, "triangle")
    return fade(mix(gain(warble, 0.5), gain(shimmer, 0.15)), 0.05, 0.25)


# ---- The forms ---------------------------------------------------------------------------------------

def car_engine_loop():
    seconds, crossfade = 2.0, 0.25
    rng = _rng("car_engine_loop")
    rumble = 50.0  # whole cycles in the clip keep the loop seamless
    firing = mix(gain(osc(rumble, seconds + crossfade, "saw"), 0.5),
                 gain(osc(rumble * 2, seconds + crossfade, "square"), 0.2),
                 gain(osc(rumble * 0.5, seconds + crossfade), 0.4))
    throb = osc(12.5, seconds + crossfade)
    body = [v * (0.75 + 0.25 * m) for v, m in zip(lowpass(firing, 700), throb)]
    hiss = gain(bandpass(noise(seconds + crossfade, rng), 200, 1500), 0.15)
    return loop_crossfade(mix(body, hiss), crossfade)


def _clanks(seconds, times, rng, base=220):
    out = [0.0] * count(seconds)
    for at in times:
        place(out, gain(_metal_ring(base * rng.uniform(0.8, 1.3), 0.3, rng), 0.7), at)
    return out[: count(seconds)]


def transform_robot_to_car():
    rng = _rng("transform_robot_to_car")
    servo = concat(_servo(0.6, 90, 260), _servo(0.6, 140, 420))
    clanks = _clanks(1.6, (0.05, 0.55, 0.62, 1.15, 1.3), rng)
    rev = place(silence(1.6), gain(lowpass(osc(lambda t: 60 + 90 * t, 0.5, "saw"), 900), 0.4), 1.1)
    return fade(mix(gain(servo, 0.6), clanks, rev[: count(1.6)]), 0.0, 0.15)


def transform_car_to_robot():
    rng = _rng("transform_car_to_robot")
    servo = concat(_servo(0.6, 380, 150), _servo(0.6, 240, 80))
    clanks = _clanks(1.6, (0.1, 0.5, 0.9, 1.2, 1.45), rng, base=180)
    return fade(mix(gain(servo, 0.6), clanks), 0.0, 0.15)


def transform_robot_to_deer():
    rng = _rng("transform_robot_to_deer")
    servo = _servo(1.0, 120, 420)
    sparkle = silence(1.8)
    for k, name in enumerate(("C6", "D6", "E6", "G6", "A6", "C7")):
        place(sparkle, gain(decay(osc(note(name), 0.5), 0.45), 0.25), 0.7 + k * 0.09)
    clanks = _clanks(1.8, (0.05, 0.45), rng)
    return fade(mix(gain(servo, 0.5), sparkle[: count(1.8)], clanks), 0.0, 0.2)


def transform_deer_to_robot():
    rng = _rng("transform_deer_to_robot")
    sparkle = silence(1.8)
    for k, name in enumerate(("C7", "A6", "G6", "E6", "D6", "C6")):
        place(sparkle, gain(decay(osc(note(name), 0.5), 0.45), 0.25), k * 0.09)
    servo = place(silence(1.8), gain(_servo(1.0, 380, 100), 0.5), 0.6)
    clanks = _clanks(1.8, (0.9, 1.35, 1.6), rng)
    return fade(mix(sparkle[: count(1.8)], servo[: count(1.8)], clanks), 0.0, 0.2)


def footstep_robot():
    rng = _rng("footstep_robot")
    thud = _kick(0.25, 110, 50)
    return mix(gain(thud, 0.9), gain(_metal_ring(180, 0.25, rng), 0.5),
               gain(decay(lowpass(noise(0.25, rng), 1200), 0.05), 0.4))


def footstep_deer():
    rng = _rng("footstep_deer")
    tap = decay(bandpass(noise(0.1, rng), 600, 4000), 0.04, attack=0.0005)
    knock = decay(osc(420, 0.1, "triangle"), 0.05)
    return mix(gain(tap, 0.8), gain(knock, 0.3))


def deer_cry():
    """A short bleat: a buzzy voice with a falling pitch and a quick vibrato."""
    seconds = 0.7
    pitch = lambda t: 520 - 180 * t / seconds + 25 * math.sin(2 * math.pi * 9 * t)
    voice = mix(osc(pitch, seconds, "saw"), gain(osc(lambda t: 2 * pitch(t), seconds), 0.3))
    return adsr(bandpass(gain(voice, 0.6), 300, 2500), 0.04, 0.2, 0.6, 0.25)


def flip():
    rng = _rng("flip")
    whoosh = bandpass(noise(0.5, rng), lambda t: 300 + 2500 * math.sin(math.pi * t / 0.5), 6000)
    return adsr(gain(lowpass(whoosh, 5000), 1.2), 0.2, 0.1, 0.8, 0.2)


# ---- Outcomes and music ------------------------------------------------------------------------------

def _voice(freq, seconds, shape="square", level=0.3):
    return lowpass(adsr(gain(osc(freq, seconds, shape), level), 0.005, 0.08, 0.6, 0.08), 4000)


def level_complete():
    out = silence(1.8)
    for k, name in enumerate(("C5", "E5", "G5")):
        place(out, _voice(note(name), 0.14), k * 0.13)
    for name in ("C5", "E5", "G5", "C6"):
        place(out, _voice(note(name), 1.2, "triangle", 0.3), 0.42)
    return fade(out, 0.0, 0.3)


def game_over():
    out = silence(2.2)
    for k, name in enumerate(("G4", "D#4", "C4")):
        place(out, _voice(note(name), 0.32, "triangle", 0.45), k * 0.35)
    wobble = osc(lambda t: note("G3") * (1 - 0.04 * t) + 3 * math.sin(2 * math.pi * 6 * t), 1.1, "triangle")
    place(out, lowpass(adsr(gain(wobble, 0.45), 0.01, 0.2, 0.7, 0.5), 3000), 1.05)
    return fade(out, 0.0, 0.2)


def level_music():
    """Eight seconds at 120 beats a minute, A minor - F - C - G, that loop without a seam."""
    beat = 0.5
    bars = (("A2", ("A4", "C5", "E5")), ("F2", ("F4", "A4", "C5")), ("C3", ("G4", "C5", "E5")),
            ("G2", ("G4", "B4", "D5")))
    rng = _rng("level_music")
    out = [0.0] * count(16 * beat)
    for bar, (root, chord) in enumerate(bars):
        start = bar * 4 * beat
        for step in range(8):  # bass in eighths
            f = note(root) * (2 if step % 4 == 3 else 1)
            place(out, gain(lowpass(adsr(osc(f, beat / 2, "triangle"), 0.005, 0.05, 0.7, 0.05), 1200), 0.45),
                  start + step * beat / 2, wrap=True)
        for step in range(16):  # arpeggio in sixteenths
            f = note(chord[(step * 2 + step // 4) % 3])
            place(out, gain(_voice(f, beat / 4 * 0.9, "square", 0.35), 0.5 if step % 4 else 0.8),
                  start + step * beat / 4, wrap=True)
        for step in range(4):  # kick on every beat, hats between
            place(out, gain(_kick(0.25, 130, 45), 0.7), start + step * beat, wrap=True)
            hat = decay(highpass(noise(0.05, rng), 6000), 0.04, attack=0.0005)
            place(out, gain(hat, 0.25), start + step * beat + beat / 2, wrap=True)
    return out


# Clips that are played looped: their ends meet, so they get no fade.
LOOPS = {"car_engine_loop", "level_music"}

EFFECTS = {
    "ui_click": (ui_click, "the click of a menu button"),
    "button": (button, "the two-note blip of a gameplay button"),
    "type_click": (type_click, "one typed character of a caption or briefing"),
    "coin": (coin, "a coin collected or counted"),
    "gem": (gem, "a gem collected"),
    "pickup": (pickup, "a health or power pickup taken"),
    "nitro": (nitro, "the car's nitro boost"),
    "explosion_small": (explosion_small, "a small explosion: a drone, a barrel, a missile hit"),
    "explosion_big": (explosion_big, "a big explosion: a destroyed robot, vehicle or building"),
    "shot_laser": (shot_laser, "a laser shot"),
    "shot_cannon": (shot_cannon, "a cannon shot"),
    "shot_gun": (shot_gun, "a gunshot"),
    "hit": (hit, "a punch, kick or bullet striking"),
    "robot_death": (robot_death, "a robot powering down as it dies"),
    "teleport": (teleport, "a teleporter pad sending its subject off"),
    "car_engine_loop": (car_engine_loop, "the car's engine (loops seamlessly)"),
    "transform_robot_to_car": (transform_robot_to_car, "the robot turning into the car"),
    "transform_car_to_robot": (transform_car_to_robot, "the car turning back into the robot"),
    "transform_robot_to_deer": (transform_robot_to_deer, "the robot turning into the deer"),
    "transform_deer_to_robot": (transform_deer_to_robot, "the deer turning back into the robot"),
    "footstep_robot": (footstep_robot, "one heavy metal step of the robot"),
    "footstep_deer": (footstep_deer, "one hoof step of the deer"),
    "deer_cry": (deer_cry, "the deer's call; the cry of a freed animal"),
    "flip": (flip, "the whoosh of the menu showcase robot's flip"),
    "level_complete": (level_complete, "the jingle of a level won"),
    "game_over": (game_over, "the jingle of a level lost"),
    "level_music": (level_music, "background music of play (loops seamlessly)"),
}
