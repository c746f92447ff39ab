#!/usr/bin/env python3
"""Writes the effect templates of the avatar's powers. Run from the repository root:
    python3 tools/make_powers.py
It writes content/templates/{StompFire,SpellFire,KickEffect}.json. The generated files are committed; a build
never runs this.

- StompFire: the stomp's shock wave, spawned by playerFireEfectSc at its spawnPos. A kinematic body with a
  trigger sphere (radius 0.5 at spawn) that stompPowerDamage grows to 10 or more within four frames, and a
  child "softShiedRadius" whose light-blue particle ring stompPowerDamage plays and swells. It removes
  itself after 5 s.
- SpellFire: the spell's flame, an orange burst of fire and a little smoke; playerFireEfectSc spawns it for
  2 s. It deals no damage.
- KickEffect: a short whoosh of sparks meant to sit under a form's foot (hidden; the kick shows it and
  hides it again 1.2 s later). Place it as a child of the form and name it in KickEffect.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, obj, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

LIGHT_BLUE = [0.55, 0.82, 1.0, 0.9]
ORANGE = [1.0, 0.55, 0.12, 1.0]
YELLOW = [1.0, 0.85, 0.3, 1.0]
SMOKE = [0.35, 0.33, 0.32, 0.6]


def particles(**fields):
    return comp("ParticleSystem", **fields)


def stomp_fire():
    ring = obj("softShiedRadius", [
        # A flat ring: particles leave sideways (90 degrees from up) from a small circle and fade as they go.
        particles(emission=120, burst=60, startSize=0.6, startColor=LIGHT_BLUE, lifetime=0.7, startSpeed=7.0,
                  spread=90, radius=0.5, maxParticles=400, additive=True, playOnStart=False),
    ], position=[0, 0.2, 0])
    return obj("StompFire", [
        comp("RigidBody", isKinematic=True, useGravity=False),
        comp("SphereCollider", isTrigger=True, radius=0.5),
        comp("stompPowerDamage", collider="/StompFire", softShiedRadius="/StompFire/softShiedRadius"),
    ], [ring])


def spell_fire():
    flame = obj("Flame", [
        particles(emission=90, burst=40, startSize=0.7, startColor=ORANGE, lifetime=0.6, startSpeed=4.0, spread=30,
                  radius=0.4, gravity=-0.2, looping=False, duration=1.2, additive=True),
    ])
    core = obj("Core", [
        particles(emission=50, startSize=0.4, startColor=YELLOW, lifetime=0.4, startSpeed=3.0, spread=20,
                  radius=0.2, looping=False, duration=1.0, additive=True),
    ])
    smoke = obj("Smoke", [
        particles(emission=15, startSize=1.0, startColor=SMOKE, lifetime=1.2, startSpeed=1.5, spread=25,
                  radius=0.5, looping=False, duration=1.4),
    ], position=[0, 0.8, 0])
    return obj("SpellFire", children=[flame, core, smoke])


def kick_effect():
    return obj("KickEffect", [
        particles(emission=80, burst=25, startSize=0.25, startColor=YELLOW, lifetime=0.35, startSpeed=5.0,
                  spread=60, radius=0.2, additive=True),
    ], active=False, position=[0, 0.4, 0.5], rotation=[90, 0, 0])


def write(name, root):
    write_json(os.path.join(ROOT, "templates", name + ".json"), {"object": root})


def main():
    write("StompFire", stomp_fire())
    write("SpellFire", spell_fire())
    write("KickEffect", kick_effect())


if __name__ == "__main__":
    main()
