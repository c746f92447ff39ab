#!/usr/bin/env python3
"""Writes the tactical squad opponents from the tables below. Run from the repository root:
    python3 tools/make_squads.py
It writes content/models/{SquadTorso,SquadCaptainTorso,SquadArm,SquadArmMarked,SquadLeg,SquadRifle,
SquadBullet}.json,
content/animations/SquadSoldier.json and content/templates/{SquadCaptain,SquadMember,SquadBullet,
SquadPatrol}.json. The generated files are committed; a build never runs this.

- SquadMember: a hostile soldier robot in black and gunmetal with red armour, glowing red eyes and the
  squad's marking (two red chevrons on the chest, a red band on the left arm). Tag "Enemy", its health a
  DamageManager, a navigation agent to walk, a kinematic body and a capsule so shots and kicks reach it,
  a FormationFollower, and a rifle (WeaponController over one WeaponLauncher) firing "SquadBullet".
- SquadCaptain: the same soldier with a crested helmet, an antenna and a red sash, leading with a
  SquadCaptain in place of the FormationFollower. Its squad is the list it is given, joined by the
  followers placed as its children (they leave it for the scene's roots when it starts, so each walks on
  its own).
- SquadPatrol: a captain with three members as its children, in wedge behind it: a whole squad in one.
- SquadBullet: the pooled squad shot: the projectile mover and a SquadBullet of 5 that sends
  "ApplyDamagePlayer" to the avatar's form (through its "HitBox").

The limbs hang from pivots (hips and shoulders), so the animation turns them about the joint. The
controller has two booleans the squad components set: "walking" (the agent moves) and "aiming" (within
range of the target, firing). The rifle is not animated: the squad aims it at the target as it fires.

Sizes as in make_targets.py: box scale is its size; sphere scale its diameter; cylinder (diameter, half
height, diameter); capsule (diameter, a quarter of its height, diameter). Soldiers face +z, y up.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, minimap_marker, model_part, obj, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

COLORS = {
    "black": "#141416", "gunmetal": "#2c2e33", "steel": "#55595f", "red": "#a8141a", "darkred": "#5e0b0f",
    "glow": "#ff2a12", "barrel": "#1f2125",
}
HIP_Y, SHOULDER_Y = 1.0, 1.62
HIP_X, SHOULDER_X = 0.2, 0.46


def part(name, mesh, pos, scale, look, rot=(0, 0, 0)):
    return model_part(name, mesh, pos, scale, COLORS[look], rot)


# ---- Models -------------------------------------------------------------------------------------------

def torso(captain):
    parts = [
        part("pelvis", "box", (0, 1.02, 0), (0.56, 0.24, 0.34), "black"),
        part("belt", "box", (0, 1.16, 0.02), (0.6, 0.08, 0.38), "darkred"),
        part("abdomen", "box", (0, 1.3, 0), (0.46, 0.24, 0.3), "gunmetal"),
        part("chest", "box", (0, 1.55, 0), (0.72, 0.38, 0.42), "gunmetal"),
        part("chestPlate", "box", (0, 1.56, 0.22), (0.56, 0.3, 0.04), "black"),
        # The squad's marking: two red chevrons on the chest plate.
        part("chevronUpperLeft", "box", (0.08, 1.62, 0.245), (0.18, 0.05, 0.02), "red", (0, 0, 30)),
        part("chevronUpperRight", "box", (-0.08, 1.62, 0.245), (0.18, 0.05, 0.02), "red", (0, 0, -30)),
        part("chevronLowerLeft", "box", (0.08, 1.52, 0.245), (0.18, 0.05, 0.02), "red", (0, 0, 30)),
        part("chevronLowerRight", "box", (-0.08, 1.52, 0.245), (0.18, 0.05, 0.02), "red", (0, 0, -30)),
        part("backpack", "box", (0, 1.52, -0.3), (0.5, 0.44, 0.2), "black"),
        part("neck", "cylinder", (0, 1.8, 0), (0.16, 0.05, 0.16), "black"),
        part("head", "box", (0, 1.96, 0), (0.32, 0.28, 0.32), "gunmetal"),
        part("faceplate", "box", (0, 1.92, 0.165), (0.28, 0.14, 0.03), "black"),
        part("eyeLeft", "sphere", (0.07, 1.98, 0.175), (0.07, 0.05, 0.03), "glow"),
        part("eyeRight", "sphere", (-0.07, 1.98, 0.175), (0.07, 0.05, 0.03), "glow"),
        part("helmetRim", "box", (0, 2.1, 0.02), (0.36, 0.05, 0.36), "red"),
        part("shoulderPadLeft", "box", (0.46, 1.72, 0), (0.26, 0.14, 0.34), "red"),
        part("shoulderPadRight", "box", (-0.46, 1.72, 0), (0.26, 0.14, 0.34), "red"),
    ]
    if captain:
        parts += [
            part("crest", "box", (0, 2.2, -0.02), (0.06, 0.16, 0.34), "red"),
            part("antenna", "cylinder", (-0.12, 2.3, -0.32), (0.02, 0.3, 0.02), "steel"),
            part("antennaTip", "sphere", (-0.12, 2.6, -0.32), (0.06, 0.06, 0.06), "glow"),
            part("sash", "box", (0, 1.5, 0.02), (0.76, 0.07, 0.46), "red", (0, 0, 35)),
            part("rankBar", "box", (0.46, 1.8, 0), (0.2, 0.03, 0.2), "glow"),
        ]
    return parts


def arm(marked):
    """Hangs from its shoulder pivot (the model's origin)."""
    parts = [
        part("upperArm", "capsule", (0, -0.2, 0), (0.16, 0.14, 0.16), "steel"),
        part("elbow", "sphere", (0, -0.4, 0), (0.14, 0.14, 0.14), "black"),
        part("forearm", "box", (0, -0.58, 0.02), (0.18, 0.3, 0.2), "gunmetal"),
        part("hand", "box", (0, -0.78, 0.04), (0.14, 0.12, 0.16), "black"),
    ]
    if marked:
        parts.append(part("squadBand", "cylinder", (0, -0.16, 0), (0.18, 0.04, 0.18), "red"))
    return parts


def leg():
    """Hangs from its hip pivot (the model's origin)."""
    return [
        part("thigh", "capsule", (0, -0.22, 0), (0.2, 0.14, 0.2), "steel"),
        part("knee", "box", (0, -0.46, 0.08), (0.16, 0.12, 0.06), "red"),
        part("shin", "box", (0, -0.66, 0.01), (0.22, 0.4, 0.24), "gunmetal"),
        part("foot", "box", (0, -0.94, 0.06), (0.22, 0.1, 0.34), "black"),
    ]


def rifle():
    """Held along +z: the launcher's forward."""
    return [
        part("stock", "box", (0, -0.02, -0.28), (0.08, 0.12, 0.22), "black"),
        part("receiver", "box", (0, 0, 0), (0.1, 0.12, 0.4), "gunmetal"),
        part("magazine", "box", (0, -0.12, 0.06), (0.06, 0.16, 0.08), "black"),
        part("barrel", "cylinder", (0, 0.01, 0.36), (0.04, 0.16, 0.04), "barrel", (90, 0, 0)),
        part("sight", "box", (0, 0.08, 0.04), (0.03, 0.04, 0.12), "glow"),
    ]


def bullet():
    return [
        part("slug", "capsule", (0, 0, 0), (0.08, 0.14, 0.08), "glow", (90, 0, 0)),
        part("core", "sphere", (0, 0, 0.05), (0.1, 0.1, 0.1), "red"),
    ]


MODELS = {
    "SquadTorso": lambda: torso(False),
    "SquadCaptainTorso": lambda: torso(True),
    "SquadArm": lambda: arm(False),
    "SquadArmMarked": lambda: arm(True),
    "SquadLeg": leg,
    "SquadRifle": rifle,
    "SquadBullet": bullet,
}


# ---- Animation ----------------------------------------------------------------------------------------

LIMBS = ["Model/LegLeft", "Model/LegRight", "Model/ArmLeft", "Model/ArmRight", "Model/Torso"]


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(k, 3) for k in key] for key in keys]}


def swing(path, length, amplitude, phase, base=(0, 0, 0)):
    """A pitch swing about the joint: forward, back and forward again over the clip."""
    at = [0, length / 4, length / 2, 3 * length / 4, length]
    wave = [0, 1, 0, -1, 0]
    if phase:
        wave = [-w for w in wave]
    return track(path, "rotation", [[t, base[0] + amplitude * w, base[1], base[2]] for t, w in zip(at, wave)])


def still(path, rot=(0, 0, 0)):
    return track(path, "rotation", [[0, *rot]])


def bob(length, height, lean=0):
    return [track("Model/Torso", "position", [[0, 0, 0, 0], [length / 4, 0, height, 0], [length / 2, 0, 0, 0],
                                               [3 * length / 4, 0, height, 0], [length, 0, 0, 0]]),
            still("Model/Torso", (lean, 0, 0))]


AIM_RIGHT = (-80, 8, 0)
AIM_LEFT = (-75, -25, 0)


def controller():
    idle = 2.0
    walk = 0.8
    aim = 1.0
    return {
        "parameters": {"walking": {"type": "bool"}, "aiming": {"type": "bool"}},
        "entry": "Idle",
        "states": {
            "Idle": {"clip": {"name": "idle", "length": idle, "loop": True, "tracks": [
                still("Model/LegLeft"), still("Model/LegRight"),
                swing("Model/ArmLeft", idle, 3, False), swing("Model/ArmRight", idle, 3, True)]
                + bob(idle, 0.015)}},
            "Walk": {"clip": {"name": "walk", "length": walk, "loop": True, "tracks": [
                swing("Model/LegLeft", walk, 28, False), swing("Model/LegRight", walk, 28, True),
                swing("Model/ArmLeft", walk, 20, True), swing("Model/ArmRight", walk, 12, False, (-25, 0, 0))]
                + bob(walk, 0.05, 6)}},
            "Aim": {"clip": {"name": "aim", "length": aim, "loop": True, "tracks": [
                still("Model/LegLeft", (-8, 0, 0)), still("Model/LegRight", (10, 0, 0)),
                track("Model/ArmLeft", "rotation", [[0, *AIM_LEFT], [aim / 2, AIM_LEFT[0] - 3, AIM_LEFT[1], 0],
                                                    [aim, *AIM_LEFT]]),
                track("Model/ArmRight", "rotation", [[0, *AIM_RIGHT], [aim / 2, AIM_RIGHT[0] - 3, AIM_RIGHT[1], 0],
                                                     [aim, *AIM_RIGHT]]),
                track("Model/Torso", "position", [[0, 0, -0.04, 0]]), still("Model/Torso", (4, 0, 0))]}},
        },
        "transitions": [
            {"from": "any", "to": "Aim", "conditions": [{"parameter": "aiming", "equals": True}]},
            {"from": "Aim", "to": "Walk", "conditions": [{"parameter": "aiming", "equals": False},
                                                          {"parameter": "walking", "equals": True}]},
            {"from": "Aim", "to": "Idle", "conditions": [{"parameter": "aiming", "equals": False}]},
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "walking", "equals": True}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "walking", "equals": False}]},
        ],
    }


# ---- Templates ----------------------------------------------------------------------------------------

SHOT_IGNORES = ["Enemy", "sniper", "traffic", "Bullet", "EnemyBullet", "point"]


def visual(name, model, position=(0, 0, 0)):
    return obj(name, [comp("MeshRenderer", mesh=model)], position=list(position))


def body(torso_model):
    return obj("Model", children=[
        visual("Torso", torso_model),
        visual("LegLeft", "SquadLeg", (HIP_X, HIP_Y, 0)),
        visual("LegRight", "SquadLeg", (-HIP_X, HIP_Y, 0)),
        visual("ArmLeft", "SquadArmMarked", (SHOULDER_X, SHOULDER_Y, 0)),
        visual("ArmRight", "SquadArm", (-SHOULDER_X, SHOULDER_Y, 0)),
    ])


def gun(root):
    return obj("Gun", [
        comp("WeaponLauncher", projectile="SquadBullet", muzzle=f"/{root}/Gun/Muzzle", fireRate=2, spread=2.5,
             muzzleEffect="MuzzleFlash", sound=f"/{root}/Gun:AudioSource"),
        comp("AudioSource", clip="shot_laser", volume=0.45),
    ], [obj("Rifle", [comp("MeshRenderer", mesh="SquadRifle")]), obj("Muzzle", position=[0, 0.01, 0.54])],
        position=[-0.38, 1.4, 0.5])


def soldier(name, torso_model, role):
    return {"object": obj(name, [
        comp("NavigationAgent", speed=4.5, acceleration=12, angularSpeed=360, radius=0.5, height=2.2),
        comp("RigidBody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.45, height=2.2, center=[0, 1.1, 0]),
        comp("DamageManager", HP=101, destroyReward=80, destroyObj=f"/{name}/Model", is_Robot=True,
             deaths="robot_death", deathSound=f"/{name}:AudioSource", effectparticles="Explosion"),
        comp("AudioSource", volume=0.8),
        role,
        comp("WeaponController", launchers=[f"/{name}/Gun:WeaponLauncher"]),
        comp("AnimationController", controller="SquadSoldier"),
        minimap_marker("opponent"),
        comp("OpponentAim"),
    ], [body(torso_model), gun(name)], tag="Enemy")}


def squad_bullet():
    return {"object": obj("SquadBullet", [
        comp("PooledObject"),
        comp("Projectile", speed=50, life=2.5, hitTriggers=True),
        comp("SquadBullet", damage=5, targetTags=["Player", "HitBox"], ignoreTags=SHOT_IGNORES,
             hitEffect="HitSparks", hitEffectLife=1.0),
    ], [
        obj("Model", [comp("MeshRenderer", mesh="SquadBullet")]),
        obj("Trail", [comp("ParticleSystem", emission=40, startSize=0.08, startColor=[1.0, 0.2, 0.1, 1.0],
                           lifetime=0.12, startSpeed=0.3, spread=180, additive=True)]),
    ], tag="EnemyBullet")}


def templates():
    captain = comp("SquadCaptain", formation="wedge", spacing=3, sightRange=30, loseRange=45, engageRange=16,
                   fireInterval=1.0)
    member = comp("FormationFollower", engageRange=14, fireInterval=1.2, sightRange=25, loseRange=40)
    return {
        "SquadCaptain": soldier("SquadCaptain", "SquadCaptainTorso", captain),
        "SquadMember": soldier("SquadMember", "SquadTorso", member),
        "SquadBullet": squad_bullet(),
        "SquadPatrol": {"object": {"name": "SquadPatrol", "template": "SquadCaptain", "children": [
            {"name": "Member1", "template": "SquadMember", "position": [-3, 0, -3]},
            {"name": "Member2", "template": "SquadMember", "position": [3, 0, -3]},
            {"name": "Member3", "template": "SquadMember", "position": [-6, 0, -6]},
        ]}},
    }


def main():
    for name, build in MODELS.items():
        write_json(os.path.join(ROOT, "models", name + ".json"), {"parts": build()})
    write_json(os.path.join(ROOT, "animations", "SquadSoldier.json"), controller())
    for name, doc in templates().items():
        write_json(os.path.join(ROOT, "templates", name + ".json"), doc)


if __name__ == "__main__":
    main()
