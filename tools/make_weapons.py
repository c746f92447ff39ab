#!/usr/bin/env python3
"""Writes the weapons' templates from the tables below. Run from the repository root:
    python3 tools/make_weapons.py
It writes content/templates/{PlayerBullet0..5, PlayerMissile0..5, MinigunTracer, Explosion,
ExplosionDamage, HitSparks, MuzzleFlash}.json. The generated files are committed; a build never runs this.

What the game and the scenes rely on:
- Every template carries a PooledObject, so the play scene's ObjectPool hands its instances out again.
- PlayerBulletN / PlayerMissileN (one per robot id, colours and shapes differ): tag "Bullet", a Projectile
  flying along the template's forward (+z) and a ProjectileDamage that leaves "HitSparks" (bullets) or
  "Explosion" (missiles) where it strikes. Missiles home onto the nearest opponent in range and explode.
  A launcher sets the owner; the launcher carries the shot sound ("shot_gun", "shot_laser", "shot_cannon").
- MinigunTracer: a streak one metre long on +z that a ray launcher stretches over its ray.
- Explosion: the blast a dying opponent or a missile leaves: particles, a short flash and "explosion_small";
  its Explosion damages only when asked (Explode). ExplosionDamage is the same blast going off when shown.
- HitSparks ("hit") and MuzzleFlash (no sound: the launcher plays its own).
Sizes: box scale is its size; sphere scale its diameter; cylinder scale (diameter, half height,
diameter); capsule scale (diameter, a quarter of its height, diameter), both standing on y until rotated.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, obj, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

# What the avatar's shots pass through: the avatar itself, its own shots, pickups and markers.
PLAYER_IGNORES = ["Player", "HitBox", "Bullet", "Boost", "Power", "point"]
# What a missile looks for when it homes.
OPPONENT_TAGS = ["Enemy", "sniper", "traffic", "cage", "jeep"]
ALONG_Z = [90, 0, 0]


def mesh(name, primitive, scale, color, position=(0, 0, 0), rotation=(0, 0, 0), glow=False):
    """A coloured primitive; a glowing one is paler, so it reads as lit from inside."""
    if glow:
        color = [min(1.0, c * 0.6 + 0.4) for c in color[:3]] + color[3:]
    return obj(name, [comp("MeshRenderer", mesh=primitive, materials=[{"name": name, "color": color}])],
               position=list(position), rotation=list(rotation), scale=list(scale))


def particles(name="Trail", **fields):
    return obj(name, [comp("ParticleSystem", **fields)])


def trail(color, size=0.18, life=0.35):
    """A short glowing wake behind a shot (particles stay where they were left)."""
    return particles("Trail", emission=40, startSize=size, startColor=color, lifetime=life, startSpeed=0.4,
                     spread=180, maxParticles=40, additive=True)


# One row per robot id: speed (m/s), damage, and the body of its bullet.
BULLETS = [
    # 0 brown slug: a stubby capsule of dull metal.
    (90, 20, [mesh("Slug", "capsule", (0.16, 0.12, 0.16), [0.55, 0.36, 0.2, 1], rotation=ALONG_Z)]),
    # 1 blue laser bolt: a long thin glowing beam.
    (140, 25, [mesh("Bolt", "box", (0.06, 0.06, 1.1), [0.35, 0.7, 1, 1], glow=True),
               trail([0.3, 0.6, 1, 0.8], size=0.1, life=0.15)]),
    # 2 green plasma ball: a glowing sphere with a wake.
    (70, 30, [mesh("Plasma", "sphere", (0.34, 0.34, 0.34), [0.3, 1, 0.35, 1], glow=True),
              trail([0.3, 1, 0.4, 0.7], size=0.25)]),
    # 3 red rocket: a body, a nose and smoke.
    (60, 35, [mesh("Body", "cylinder", (0.16, 0.22, 0.16), [0.8, 0.12, 0.1, 1], rotation=ALONG_Z),
              mesh("Nose", "sphere", (0.16, 0.16, 0.22), [0.95, 0.9, 0.85, 1], position=(0, 0, 0.22)),
              particles("Smoke", emission=30, startSize=0.3, startColor=[0.5, 0.5, 0.5, 0.6], lifetime=0.6,
                        startSpeed=0.3, spread=180, maxParticles=40)]),
    # 4 yellow spark: a small crackling glow.
    (120, 22, [mesh("Spark", "sphere", (0.14, 0.14, 0.14), [1, 0.9, 0.2, 1], glow=True),
               trail([1, 0.85, 0.2, 0.9], size=0.08, life=0.2)]),
    # 5 purple orb: a large slow orb in a ring.
    (55, 32, [mesh("Orb", "sphere", (0.42, 0.42, 0.42), [0.6, 0.25, 0.9, 1], glow=True),
              mesh("Ring", "cylinder", (0.6, 0.02, 0.6), [0.85, 0.6, 1, 1], rotation=ALONG_Z),
              trail([0.65, 0.3, 1, 0.6], size=0.3)]),
]

MISSILE_COLORS = [
    [0.55, 0.34, 0.18, 1], [0.16, 0.38, 0.86, 1], [0.18, 0.62, 0.26, 1],
    [0.80, 0.12, 0.12, 1], [0.95, 0.74, 0.10, 1], [0.50, 0.22, 0.78, 1],
]


def bullet(robot_id):
    speed, damage, body = BULLETS[robot_id]
    return obj(f"PlayerBullet{robot_id}", [
        comp("PooledObject"),
        comp("Projectile", speed=speed, life=2.5),
        comp("ProjectileDamage", damage=damage, hitEffect="HitSparks", ignoreTags=PLAYER_IGNORES),
    ], body, tag="Bullet")


def missile(robot_id):
    color = MISSILE_COLORS[robot_id]
    return obj(f"PlayerMissile{robot_id}", [
        comp("PooledObject"),
        comp("Projectile", speed=35, homing=True, homingRange=60, turnRate=200, life=4, setOffAtEnd=True),
        comp("ProjectileDamage", damage=60, hitEffect="Explosion", targetTags=OPPONENT_TAGS,
             ignoreTags=PLAYER_IGNORES, explosive=True, damageRadius=5, pushRadius=8, pushForce=1500),
    ], [
        mesh("Body", "cylinder", (0.22, 0.4, 0.22), color, rotation=ALONG_Z),
        mesh("Nose", "sphere", (0.22, 0.22, 0.3), [0.9, 0.9, 0.9, 1], position=(0, 0, 0.42)),
        mesh("FinLeft", "box", (0.36, 0.03, 0.16), color, position=(0, 0, -0.34)),
        mesh("FinUp", "box", (0.03, 0.36, 0.16), color, position=(0, 0, -0.34)),
        particles("Exhaust", emission=50, startSize=0.25, startColor=[1, 0.6, 0.2, 0.9], lifetime=0.25,
                  startSpeed=0.5, spread=180, maxParticles=30, additive=True),
        particles("Smoke", emission=25, startSize=0.45, startColor=[0.45, 0.45, 0.45, 0.5], lifetime=0.9,
                  startSpeed=0.3, spread=180, maxParticles=40),
    ], tag="Bullet")


def tracer():
    return obj("MinigunTracer", [comp("PooledObject")], [
        mesh("Streak", "box", (0.04, 0.04, 1), [1, 0.95, 0.6, 1], glow=True),
    ])


def sound(clip):
    return [comp("AudioSource", clip=clip, spatial=True), comp("EffectSound")]


def burst(name, count, size, color, life, speed, gravity=0.0, additive=True):
    return particles(name, emission=0, burst=count, looping=False, duration=0.05, startSize=size,
                     startColor=color, lifetime=life, startSpeed=speed, spread=180, gravity=gravity,
                     maxParticles=count, additive=additive)


def explosion(name, goes_off):
    return obj(name, [comp("PooledObject"),
                      comp("Explosion", damage=60, damageRadius=5, pushRadius=8, force=1500,
                           ignoreTags=PLAYER_IGNORES, explodeOnEnable=goes_off)] + sound("explosion_small"), [
        burst("Fire", 40, 0.7, [1, 0.55, 0.15, 1], 0.7, 7),
        burst("Smoke", 20, 1.2, [0.35, 0.33, 0.3, 0.7], 1.6, 2.5, gravity=-0.05, additive=False),
        burst("Debris", 16, 0.15, [0.2, 0.18, 0.15, 1], 1.2, 9, gravity=1, additive=False),
        # The flash: one big particle that fades in a few frames.
        burst("Flash", 1, 4.5, [1, 0.9, 0.6, 1], 0.15, 0),
    ])


def hit_sparks():
    return obj("HitSparks", [comp("PooledObject")] + sound("hit"), [
        burst("Sparks", 14, 0.12, [1, 0.85, 0.3, 1], 0.35, 6, gravity=0.6),
        burst("Flash", 1, 0.8, [1, 0.95, 0.7, 1], 0.08, 0),
    ])


def muzzle_flash():
    return obj("MuzzleFlash", [comp("PooledObject")], [
        # Leaves along +y: turned to face the muzzle's forward.
        obj("Flame", [comp("ParticleSystem", emission=0, burst=6, looping=False, duration=0.05, startSize=0.3,
                           startColor=[1, 0.8, 0.35, 1], lifetime=0.1, startSpeed=4, spread=15, maxParticles=6,
                           additive=True)], rotation=[90, 0, 0]),
        burst("Flash", 1, 0.7, [1, 0.9, 0.55, 1], 0.06, 0),
    ])


def templates():
    out = {}
    for robot_id in range(6):
        out[f"PlayerBullet{robot_id}"] = bullet(robot_id)
        out[f"PlayerMissile{robot_id}"] = missile(robot_id)
    out["MinigunTracer"] = tracer()
    out["Explosion"] = explosion("Explosion", False)
    out["ExplosionDamage"] = explosion("ExplosionDamage", True)
    out["HitSparks"] = hit_sparks()
    out["MuzzleFlash"] = muzzle_flash()
    return out


def main():
    folder = os.path.join(ROOT, "templates")
    os.makedirs(folder, exist_ok=True)
    for name, root in templates().items():
        write_json(os.path.join(folder, name + ".json"), {"object": root})
    print(f"wrote {len(templates())} templates to {folder}")


if __name__ == "__main__":
    main()
