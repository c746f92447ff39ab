#!/usr/bin/env python3
"""Writes the pickups, the boost and nitro effects and the opponents' projectiles aimed at the avatar:
content/templates/<Name>.json and the models they show (content/models/<Name>.json).

    python3 tools/make_pickups.py
"""
import os

from scene_kit import comp, obj, model_part, write_json

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAIN = [{"color": [1, 1, 1, 1]}]


def part(name, mesh, position, scale, color, rotation=(0, 0, 0)):
    return model_part(name, mesh, position, scale, color, rotation, material=0)


# ---- Models ---------------------------------------------------------------------------------------------

MODELS = {
    # A lightning bolt: three slanted bars in a zigzag, on a pale halo disc.
    "BoostBolt": [
        part("upper", "box", (0.12, 0.42, 0), (0.16, 0.5, 0.12), "#ffe030", (0, 0, -28)),
        part("middle", "box", (0, 0.05, 0), (0.5, 0.13, 0.12), "#fff080", (0, 0, 18)),
        part("lower", "box", (-0.12, -0.34, 0), (0.16, 0.55, 0.12), "#ffe030", (0, 0, -28)),
        part("tip", "sphere", (-0.22, -0.62, 0), (0.1, 0.1, 0.1), "#fff6b0"),
        part("halo", "cylinder", (0, 0, -0.08), (0.95, 0.02, 0.95), "#fff2a0", (90, 0, 0)),
    ],
    # A green health cross on a white disc.
    "PowerCross": [
        part("bar", "box", (0, 0, 0), (0.8, 0.26, 0.16), "#30d050"),
        part("post", "box", (0, 0, 0), (0.26, 0.8, 0.16), "#30d050"),
        part("disc", "cylinder", (0, 0, -0.06), (1.0, 0.04, 1.0), "#f4fff4", (90, 0, 0)),
    ],
    # A glowing slug.
    "EnemyBullet": [
        part("slug", "capsule", (0, 0, 0), (0.12, 0.2, 0.12), "#ffb030", (90, 0, 0)),
        part("glow", "sphere", (0, 0, 0.08), (0.16, 0.16, 0.16), "#fff0a0"),
    ],
    # A red-tipped rocket with four fins, nose along +Z.
    "EnemyMissile": [
        part("body", "cylinder", (0, 0, 0), (0.22, 0.8, 0.22), "#8a9098", (90, 0, 0)),
        part("nose", "sphere", (0, 0, 0.4), (0.22, 0.22, 0.34), "#d02828"),
        part("finL", "box", (-0.17, 0, -0.32), (0.18, 0.03, 0.2), "#3a3f46"),
        part("finR", "box", (0.17, 0, -0.32), (0.18, 0.03, 0.2), "#3a3f46"),
        part("finU", "box", (0, 0.17, -0.32), (0.03, 0.18, 0.2), "#3a3f46"),
        part("finD", "box", (0, -0.17, -0.32), (0.03, 0.18, 0.2), "#3a3f46"),
        part("exhaust", "cylinder", (0, 0, -0.44), (0.14, 0.06, 0.14), "#ff8020", (90, 0, 0)),
    ],
}


# ---- Templates ------------------------------------------------------------------------------------------

def pickup(name, tag, model, glow, marker):
    """A floating pickup the forms take on contact: a trigger, its model, a glitter and a minimap marker."""
    return obj(name, [comp("SphereCollider", radius=1.0, isTrigger=True),
                      comp("MinimapMarker", color=marker, sprite="dot", size=12)],
               [obj("Model", [comp("MeshRenderer", mesh=model, materials=PLAIN)], position=[0, 1.2, 0],
                    scale=[1.4, 1.4, 1.4]),
                obj("Glitter", [comp("ParticleSystem", emission=12, startSize=0.18, startColor=glow, lifetime=0.9,
                                     startSpeed=0.8, spread=60, radius=0.6, additive=True)], position=[0, 0.6, 0])],
               tag=tag)


def collected(model, glow):
    """A taken pickup's own image: a larger glowing copy above it, which goes with the pickup."""
    return obj("Collected", [comp("MeshRenderer", mesh=model, materials=[{"color": glow}])], active=False,
               position=[0, 1.2, 0], scale=[1.6, 1.6, 1.6])


def level_pickup(name, model, component, image_field, particles_field, sparkle, glow):
    """The cash and the gems lying in the levels: taken once, they sparkle and show their image."""
    return obj(name, [comp("MeshRenderer", mesh=model, materials=PLAIN),
                      comp("SphereCollider", radius=0.8, isTrigger=True),
                      comp(component, **{image_field: f"/{name}/Collected", particles_field: f"/{name}/Sparkle"})],
               [obj("Sparkle", [comp("ParticleSystem", emission=30, startSize=0.2, lifetime=0.6, startColor=sparkle)],
                    active=False),
                collected(model, glow)])


def voltage():
    """Blue-white sparks crackling all around a form while it is boosted."""
    return obj("VoltageParticles", [comp("ParticleSystem", emission=90, startSize=0.16,
                                         startColor=[0.7, 0.85, 1.0, 1.0], lifetime=0.25, startSpeed=3.5,
                                         spread=180, radius=0.9, looping=True, additive=True)],
               [obj("Arcs", [comp("ParticleSystem", emission=25, startSize=0.35, startColor=[0.45, 0.65, 1.0, 1.0],
                                  lifetime=0.12, startSpeed=6, spread=180, radius=0.5, additive=True)])],
               position=[0, 1, 0])


def nos():
    """Blue flames out of the car's two exhausts: the emitters' up points backwards (-Z)."""
    def flame(name, x):
        return obj(name, [comp("ParticleSystem", emission=80, startSize=0.32, startColor=[0.3, 0.55, 1.0, 1.0],
                               lifetime=0.3, startSpeed=7, spread=8, radius=0.06, looping=True, additive=True)],
                   [obj("Core", [comp("ParticleSystem", emission=60, startSize=0.16,
                                      startColor=[0.85, 0.92, 1.0, 1.0], lifetime=0.15, startSpeed=6, spread=4,
                                      additive=True)])],
                   position=[x, 0.45, -2.15], rotation=[-90, 0, 0])
    # The hiss plays with the flames; nosSoundOnOff switches it on only while the sound is on.
    return obj("NosParticles", [comp("AudioSource", enabled=False, clip="nitro", loop=True, playOnEnable=True,
                                     volume=0.7), comp("nosSoundOnOff")],
               children=[flame("Left", -0.45), flame("Right", 0.45)])


def projectile(name, damage_fields, collider_radius, trail, mover):
    """An opponent's shot: flown by its mover, it strikes or explodes with DamagePlayer and goes back to the
    object pool."""
    fields = {"damage": 8, "targetTags": ["Player", "HitBox"],
              "ignoreTags": ["Enemy", "sniper", "traffic", "Bullet", "EnemyBullet", "point"]}
    fields.update(damage_fields)
    return obj(name, [comp("SphereCollider", radius=collider_radius, isTrigger=True),
                      comp("RigidBody", isKinematic=True, useGravity=False),
                      comp("PooledObject"), mover,
                      comp("DamagePlayer", **fields)],
               [obj("Model", [comp("MeshRenderer", mesh=name, materials=PLAIN)]), trail],
               tag="EnemyBullet")


def templates():
    bullet_trail = obj("Trail", [comp("ParticleSystem", emission=40, startSize=0.1,
                                      startColor=[1.0, 0.75, 0.3, 1.0], lifetime=0.15, startSpeed=0.3, spread=180,
                                      additive=True)])
    missile_smoke = obj("Smoke", [comp("ParticleSystem", emission=45, startSize=0.35,
                                       startColor=[0.55, 0.55, 0.58, 0.8], lifetime=0.8, startSpeed=1.2, spread=20)],
                        position=[0, 0, -0.5], rotation=[-90, 0, 0])
    return {
        "BoostPickup": pickup("BoostPickup", "Boost", "BoostBolt", [1.0, 0.9, 0.3, 1.0], [1.0, 0.85, 0.1, 1.0]),
        "PowerPickup": pickup("PowerPickup", "Power", "PowerCross", [0.5, 1.0, 0.55, 1.0], [0.2, 0.85, 0.3, 1.0]),
        "Cash": level_pickup("Cash", "Coin", "onCollisiondollar", "dollarimg", "coinParticle", [1, 0.85, 0.2, 1],
                             [1, 0.95, 0.6, 1]),
        "Gem": level_pickup("Gem", "Gem", "OnGemsCollision", "gemimg", "_particles", [0.5, 0.9, 1, 1],
                            [0.75, 0.97, 1, 1]),
        "VoltageParticles": voltage(),
        "NosParticles": nos(),
        "EnemyBullet": projectile("EnemyBullet", {"damage": 5, "RayChecker": True, "TimeActive": 3,
                                                  "hitEffect": "HitSparks"}, 0.15,
                                  bullet_trail, comp("Projectile", speed=45, life=3)),
        "EnemyMissile": projectile("EnemyMissile", {"damage": 20, "Explosive": True, "DamageRadius": 4,
                                                    "ExplosionRadius": 6, "ExplosionForce": 800, "TimeActive": 3.5,
                                                    "hitEffect": "Explosion"},
                                   0.3, missile_smoke,
                                   comp("Projectile", speed=24, life=3.5, homing=True, homingRange=35, turnRate=90)),
    }


def build():
    for name, parts in MODELS.items():
        write_json(os.path.join(ROOT, "content", "models", name + ".json"), {"parts": parts})
    for name, root in templates().items():
        write_json(os.path.join(ROOT, "content", "templates", name + ".json"), {"object": root})


if __name__ == "__main__":
    build()
