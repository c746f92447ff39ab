#!/usr/bin/env python3
"""Writes the destructible targets of the levels from the tables below. Run from the repository root:
    python3 tools/make_targets.py
It writes content/models/{SniperPost*,EnemyRobot,AnimalCage,Jeep}.json and content/templates/{SniperPost,
EnemyRobotStanding,AnimalCage,Jeep}.json. The generated files are committed; a build never runs this.

Each template's root carries the target's tag, a DamageManager and one solid collider around the whole
target, so projectiles, kicks and stomps reach it. What breaks at its death is a child holding a model:
- SniperPost ("sniper"): its legs, platform and gunner are its destroySniper parts; destroyObj names the
  post itself, which is not shattered (it is removed half a second later).
- EnemyRobotStanding ("Enemy"): a dark grey and red robot, its model the destroyObj; plays "robot_death".
  A sentry: it holds its post until the avatar comes within sight, then walks at it and fires, as the
  chasing gunner does (the same RobotAi, detection sphere and navigation agent, a gun at its right claw).
- AnimalCage ("cage"): the bars and frame are the destroyObj; the cage revives until the animals are free.
- Jeep ("jeep"): an open off-road car, its body the destroyObj; isjeep stays false.
The explosion left where an opponent is removed is the "Explosion" template of the weapons; it is named
only when content/templates/Explosion.json exists, so the content check stays clean without it.

Sizes: box scale is its size; sphere scale its diameter; cylinder scale is (diameter, half height,
diameter); capsule scale (diameter, a quarter of its height, diameter). Targets face +z, y up.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, minimap_marker, model_part, write_json  # noqa: E402
from make_opponents import HITBOX_LAYERS, STAND_AIM, chaser_body, gun  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
EXPLOSION = "Explosion"

COLORS = {
    "gunmetal": "#2e3034", "dark": "#1b1c1f", "red": "#b3161b", "glow": "#ff3a1a", "steel": "#6d7177",
    "rust": "#7a4a2a", "wood": "#6b4a2b", "plank": "#8a6a44", "olive": "#556b2f", "olive2": "#3f5124",
    "tyre": "#141416", "chrome": "#c9ccd0", "sand": "#b89c6a", "camo": "#4b5a3a", "skin": "#c79a72",
}


def part(name, mesh, pos, scale, look, rot=(0, 0, 0)):
    return model_part(name, mesh, pos, scale, COLORS[look], rot)


def mirrored(parts):
    """Left-side parts (+x) and their right-side copies."""
    out = []
    for p in parts:
        out.append(p)
        q = dict(p, name=p["name"].replace("Left", "Right"), position=[-p["position"][0]] + p["position"][1:],
                 rotation=[p["rotation"][0], -p["rotation"][1], -p["rotation"][2]])
        out.append(q)
    return out


# ---- Models -------------------------------------------------------------------------------------------

def sniper_legs():
    legs = []
    for i, (x, z) in enumerate([(1, 1), (-1, 1), (1, -1), (-1, -1)]):
        legs.append(part(f"leg{i}", "cylinder", (0.9 * x, 2.0, 0.9 * z), (0.18, 2.0, 0.18), "rust"))
    for i, y in enumerate([1.2, 2.8]):
        legs.append(part(f"braceFront{i}", "box", (0, y, 0.9), (1.8, 0.1, 0.1), "rust"))
        legs.append(part(f"braceBack{i}", "box", (0, y, -0.9), (1.8, 0.1, 0.1), "rust"))
        legs.append(part(f"braceLeft{i}", "box", (0.9, y, 0), (0.1, 0.1, 1.8), "rust"))
        legs.append(part(f"braceRight{i}", "box", (-0.9, y, 0), (0.1, 0.1, 1.8), "rust"))
    legs.append(part("ladder", "box", (0, 2.0, 1.05), (0.5, 4.0, 0.06), "steel"))
    return legs


def sniper_platform():
    return [
        part("floor", "box", (0, 4.1, 0), (2.4, 0.2, 2.4), "plank"),
        part("wallFront", "box", (0, 4.5, 1.15), (2.4, 0.6, 0.1), "wood"),
        part("wallBack", "box", (0, 4.5, -1.15), (2.4, 0.6, 0.1), "wood"),
        part("wallLeft", "box", (1.15, 4.5, 0), (0.1, 0.6, 2.4), "wood"),
        part("wallRight", "box", (-1.15, 4.5, 0), (0.1, 0.6, 2.4), "wood"),
        part("roof", "box", (0, 6.0, 0), (2.8, 0.14, 2.8), "wood"),
        part("postFrontLeft", "cylinder", (1.1, 5.3, 1.1), (0.1, 0.7, 0.1), "rust"),
        part("postFrontRight", "cylinder", (-1.1, 5.3, 1.1), (0.1, 0.7, 0.1), "rust"),
        part("postBackLeft", "cylinder", (1.1, 5.3, -1.1), (0.1, 0.7, 0.1), "rust"),
        part("postBackRight", "cylinder", (-1.1, 5.3, -1.1), (0.1, 0.7, 0.1), "rust"),
    ]


def sniper_gunner():
    return [
        part("body", "capsule", (0, 4.75, 0.3), (0.5, 0.35, 0.4), "camo"),
        part("head", "sphere", (0, 5.35, 0.35), (0.32, 0.32, 0.32), "skin"),
        part("helmet", "sphere", (0, 5.45, 0.35), (0.36, 0.2, 0.38), "olive2"),
        part("rifle", "box", (0.12, 4.95, 1.0), (0.08, 0.1, 1.2), "dark"),
        part("scope", "cylinder", (0.12, 5.05, 0.9), (0.07, 0.12, 0.07), "steel", (90, 0, 0)),
    ]


def enemy_robot():
    parts = [
        part("pelvis", "box", (0, 1.12, 0), (0.8, 0.3, 0.5), "dark"),
        part("torso", "box", (0, 1.72, 0), (1.2, 0.75, 0.66), "gunmetal"),
        part("chestPlate", "box", (0, 1.78, 0.34), (0.9, 0.46, 0.06), "red"),
        part("core", "sphere", (0, 1.78, 0.38), (0.22, 0.22, 0.08), "glow"),
        part("spikeCentre", "box", (0, 2.2, -0.1), (0.12, 0.3, 0.12), "red", (20, 0, 0)),
        part("neck", "cylinder", (0, 2.14, 0), (0.24, 0.06, 0.24), "dark"),
        part("head", "box", (0, 2.4, 0), (0.46, 0.38, 0.44), "gunmetal"),
        part("jaw", "box", (0, 2.22, 0.14), (0.4, 0.1, 0.2), "dark"),
        part("visor", "box", (0, 2.44, 0.22), (0.38, 0.08, 0.03), "glow"),
        part("backpack", "box", (0, 1.8, -0.42), (0.8, 0.6, 0.22), "dark"),
        part("cannon", "cylinder", (0, 2.3, -0.45), (0.16, 0.35, 0.16), "steel", (-60, 0, 0)),
    ]
    parts += mirrored([
        part("hornLeft", "box", (0.2, 2.66, 0), (0.06, 0.24, 0.06), "red", (0, 0, -25)),
        part("shoulderLeft", "box", (0.78, 2.0, 0), (0.46, 0.38, 0.56), "red"),
        part("shoulderSpikeLeft", "box", (0.86, 2.28, 0), (0.1, 0.26, 0.1), "dark", (0, 0, -30)),
        part("upperArmLeft", "capsule", (0.8, 1.62, 0), (0.26, 0.22, 0.26), "steel"),
        part("forearmLeft", "box", (0.8, 1.22, 0.04), (0.32, 0.46, 0.34), "gunmetal"),
        part("clawLeft", "box", (0.8, 0.92, 0.1), (0.26, 0.2, 0.3), "red"),
        part("thighLeft", "capsule", (0.28, 0.86, 0), (0.32, 0.2, 0.32), "steel"),
        part("shinLeft", "box", (0.28, 0.42, 0.02), (0.38, 0.58, 0.42), "gunmetal"),
        part("kneeLeft", "box", (0.28, 0.72, 0.22), (0.28, 0.16, 0.08), "red"),
        part("footLeft", "box", (0.28, 0.07, 0.1), (0.36, 0.14, 0.56), "dark"),
    ])
    return parts


def animal_cage():
    parts = [
        part("floor", "box", (0, 0.08, 0), (2.2, 0.16, 2.2), "steel"),
        part("top", "box", (0, 2.0, 0), (2.2, 0.12, 2.2), "steel"),
    ]
    bars = 6
    for side, (axis, fixed) in enumerate([("x", 1.0), ("x", -1.0), ("z", 1.0), ("z", -1.0)]):
        for i in range(bars):
            t = -1.0 + 2.0 * (i + 0.5) / bars
            x, z = (t, fixed) if axis == "x" else (fixed, t)
            parts.append(part(f"bar{side}_{i}", "cylinder", (x, 1.04, z), (0.07, 0.9, 0.07), "chrome"))
    return parts


def jeep():
    parts = [
        part("chassis", "box", (0, 0.7, 0), (1.7, 0.36, 3.4), "olive"),
        part("hood", "box", (0, 0.98, 1.1), (1.6, 0.2, 1.1), "olive"),
        part("grille", "box", (0, 0.86, 1.72), (1.2, 0.36, 0.06), "dark"),
        part("bumper", "box", (0, 0.5, 1.78), (1.8, 0.16, 0.14), "dark"),
        part("windscreenFrame", "box", (0, 1.38, 0.5), (1.5, 0.6, 0.06), "olive2", (-10, 0, 0)),
        part("seatFront", "box", (0, 1.05, -0.1), (1.2, 0.3, 0.5), "sand"),
        part("seatBack", "box", (0, 1.05, -0.9), (1.2, 0.3, 0.5), "sand"),
        part("rollBar", "box", (0, 1.6, -0.55), (1.6, 0.08, 0.08), "dark"),
        part("spareWheel", "cylinder", (0, 1.0, -1.78), (0.62, 0.12, 0.62), "tyre", (90, 0, 0)),
        part("steering", "cylinder", (0.4, 1.3, 0.25), (0.3, 0.02, 0.3), "dark", (60, 0, 0)),
    ]
    parts += mirrored([
        part("rollPostLeft", "box", (0.76, 1.32, -0.55), (0.08, 0.6, 0.08), "dark"),
        part("headlightLeft", "cylinder", (0.55, 1.0, 1.76), (0.2, 0.03, 0.2), "chrome", (90, 0, 0)),
        part("wheelFrontLeft", "cylinder", (0.88, 0.38, 1.1), (0.76, 0.16, 0.76), "tyre", (0, 0, 90)),
        part("wheelRearLeft", "cylinder", (0.88, 0.38, -1.1), (0.76, 0.16, 0.76), "tyre", (0, 0, 90)),
        part("fenderLeft", "box", (0.88, 0.82, 1.1), (0.36, 0.06, 0.9), "olive2"),
    ])
    return parts


MODELS = {
    "SniperPostLegs": sniper_legs,
    "SniperPostPlatform": sniper_platform,
    "SniperPostGunner": sniper_gunner,
    "EnemyRobot": enemy_robot,
    "AnimalCage": animal_cage,
    "Jeep": jeep,
}


# ---- Templates ----------------------------------------------------------------------------------------

def visual(name, model):
    return {"name": name, "components": [comp("MeshRenderer", mesh=model)]}


def target(name, tag, collider, damage, children, extra=()):
    return {"object": {"name": name, "tag": tag, "components": [collider, comp("DamageManager", **damage)] + list(extra),
                       "children": children}}


def sniper_gun():
    """The gunner's rifle: it fires the opponents' bullet at the avatar while it stands within range."""
    return {"name": "Gun", "position": [0, 4.95, 0.6], "components": [
        comp("WeaponLauncher", projectile="EnemyBullet", fireRate=1, spread=2.5, muzzleEffect="MuzzleFlash",
             sound="/SniperPost/Gun:AudioSource"),
        comp("AudioSource", clip="shot_gun", volume=0.5)]}


SENTRY = "/EnemyRobotStanding"


def sentry_gun():
    """The sentry's gun, ahead of its right claw, converging on the avatar where the sentry takes its stand.
    Sentries guard the early streets and the cages: poorer shots than the gunners."""
    return gun("Muzzle", SENTRY[1:], (-0.8, 1.2, 1.0), "EnemyBullet", "shot_gun", 4, spread=4, aim_at=STAND_AIM)


def sentry_fight():
    """What makes a sentry fight: it sees the avatar's hit box through a growing sphere (shorter-sighted than
    a gunner's), walks at it over the navigation mesh to its stand and fires in pairs there."""
    return chaser_body(4.5, 0.75, 2.9) + [
        comp("SphereCollider", isTrigger=True, radius=0.5, center=[0, 1.2, 0], meetsLayers=HITBOX_LAYERS),
        minimap_marker("opponent"),
        comp("RobotAi", shootDelay=1, weapon=f"{SENTRY}/Muzzle:WeaponController", maxRadius=40),
        comp("OpponentAim"),
    ]


def box(size, centre):
    return comp("BoxCollider", size=list(size), center=list(centre))


# Hit points are odd on purpose: a hit that leaves exactly 0 kills and the next one kills again, so a
# steady stream of equal hits should not land on 0.
def templates(explosion):
    removed = {"effectparticles": explosion} if explosion else {}
    return {
        "SniperPost": target(
            "SniperPost", "sniper", box((2.6, 6.2, 2.6), (0, 3.1, 0)),
            dict(HP=151, destroyReward=50, destroyObj="/SniperPost",
                 destroySniper=["/SniperPost/Legs", "/SniperPost/Platform", "/SniperPost/Gunner"], **removed),
            [visual("Legs", "SniperPostLegs"), visual("Platform", "SniperPostPlatform"),
             visual("Gunner", "SniperPostGunner"), sniper_gun()],
            [comp("SniperAim", gun="/SniperPost/Gun", launchers=["/SniperPost/Gun:WeaponLauncher"], range=45,
                  interval=2.5), comp("OpponentAim"), minimap_marker("opponent")]),
        "EnemyRobotStanding": target(
            "EnemyRobotStanding", "Enemy",
            comp("CapsuleCollider", radius=0.75, height=2.9, center=[0, 1.45, 0]),
            dict(HP=157, destroyReward=100, destroyObj="/EnemyRobotStanding/Body", is_Robot=True,
                 deaths="robot_death", **removed),
            [visual("Body", "EnemyRobot"), sentry_gun()], sentry_fight()),
        "AnimalCage": target(
            "AnimalCage", "cage", box((2.2, 2.1, 2.2), (0, 1.05, 0)),
            dict(HP=60, destroyReward=30, destroyObj="/AnimalCage/Cage"),
            [visual("Cage", "AnimalCage")]),
        "Jeep": target(
            "Jeep", "jeep", box((1.9, 1.5, 3.8), (0, 0.8, 0)),
            dict(HP=100, destroyReward=50, destroyObj="/Jeep/Body", isjeep=False),
            [visual("Body", "Jeep")]),
    }


def main():
    os.makedirs(os.path.join(ROOT, "models"), exist_ok=True)
    for name, build in MODELS.items():
        write_json(os.path.join(ROOT, "models", name + ".json"), {"parts": build()})
    explosion = EXPLOSION if os.path.exists(os.path.join(ROOT, "templates", EXPLOSION + ".json")) else None
    for name, doc in templates(explosion).items():
        write_json(os.path.join(ROOT, "templates", name + ".json"), doc)


if __name__ == "__main__":
    main()
