#!/usr/bin/env python3
"""Writes the fighting opponents: the chasing gunner, its tank variant, the scorpion boss, the tank drone
with its wreck, and the tank's missile. Run from the repository root:
    python3 tools/make_opponents.py
It writes content/models/{EnemyGunner*,EnemyTank*,Scorpion*,TankDrone*,TankMissile}.json,
content/animations/{EnemyGunner,ScorpionBoss,TankDrone}.json and content/templates/{EnemyGunner,EnemyTank,
ScorpionBoss,TankDrone,TankDroneWreck,TankMissile}.json. The generated files are committed; a build never
runs this.

Looks: hostile, unlike the player's bright robots: dark gunmetal, black and red with glowing red eyes; the
tank and the drone in olive and grey camouflage; the scorpion large (about three robots long), dark red
and black, with claws and a curled tail whose stinger fires.

How they are put together:
- Each template's root carries the opponent's tag, its health and its solid collider, so the avatar's
  projectiles, kicks and stomps reach it; its parts hang under a "Model" child, which is what shatters at
  its death. Limbs are children of the model, so the animation controller can swing them.
- The gunner and the tank carry a RobotAi: their detection sphere is the root's trigger SphereCollider,
  starting at 0.5 and grown to maxRadius by the AI. Their weapons are a WeaponController on the muzzle
  object over a WeaponLauncher there, firing the opponents' "EnemyBullet" (the tank's second cannon its
  own "TankMissile"), with a muzzle flash and a shot sound.
- Every one that shoots carries an OpponentAim on its root, so its launchers aim as the chosen
  difficulty says.
- The animation clips carry no events: the AI drives the "stop"/"move" states itself every frame, and the
  Move/stop operations (which walk at 1.5) would only slow a chase down.

Rotations are Euler degrees (x pitch, y yaw, z roll). Sizes: box scale is its size; sphere scale its diameter; cylinder scale is (diameter, half height,
diameter); capsule scale (diameter, a quarter of its height, diameter). Everything faces +z, y up.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, minimap_marker, model_part, obj, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

# The detection sphere meets only the avatar's hit box (layer 8), never the crowd around it.
HITBOX_LAYERS = 1 << 8

COLORS = {
    "gunmetal": "#2e3034", "dark": "#141416", "black": "#0b0b0c", "red": "#a3141a", "glow": "#ff2a14",
    "steel": "#5d6167", "olive": "#4f5b33", "olive2": "#3a4426", "grey": "#6a6d66", "khaki": "#7d7a5c",
    "blood": "#5c0c10", "crimson": "#7e1218", "burnt": "#201a16", "ash": "#3b3632",
}


def part(name, mesh, pos, scale, look, rot=(0, 0, 0), **keys):
    return model_part(name, mesh, pos, scale, COLORS[look], rot, **keys)


def mirrored(parts):
    """Left-side parts (+x) and their right-side copies."""
    out = []
    for p in parts:
        out.append(p)
        out.append(dict(p, name=p["name"].replace("Left", "Right"), position=[-p["position"][0]] + p["position"][1:],
                        rotation=[p["rotation"][0], -p["rotation"][1], -p["rotation"][2]]))
    return out


def rgba(look, alpha=1.0):
    h = COLORS[look].lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 3) for i in (0, 2, 4)] + [alpha]


# ---- Models -------------------------------------------------------------------------------------------

def gunner_torso():
    parts = [
        part("pelvis", "box", (0, 1.12, 0), (0.78, 0.3, 0.5), "dark"),
        part("waist", "cylinder", (0, 1.34, 0), (0.5, 0.1, 0.4), "black"),
        part("torso", "box", (0, 1.76, 0), (1.14, 0.74, 0.64), "gunmetal"),
        part("chestPlate", "box", (0, 1.8, 0.33), (0.84, 0.42, 0.06), "black"),
        part("chestStripe", "box", (0, 1.8, 0.37), (0.84, 0.08, 0.03), "red"),
        part("core", "sphere", (0, 1.62, 0.36), (0.2, 0.2, 0.08), "glow"),
        part("neck", "cylinder", (0, 2.18, 0), (0.24, 0.06, 0.24), "dark"),
        part("head", "box", (0, 2.42, 0.02), (0.46, 0.36, 0.44), "gunmetal"),
        part("brow", "box", (0, 2.54, 0.22), (0.46, 0.08, 0.06), "black", (-15, 0, 0)),
        part("jaw", "box", (0, 2.26, 0.16), (0.38, 0.1, 0.18), "dark"),
        part("crest", "box", (0, 2.66, -0.02), (0.06, 0.14, 0.36), "red"),
        part("backpack", "box", (0, 1.82, -0.42), (0.76, 0.6, 0.22), "dark"),
        part("exhaustLeft", "cylinder", (0.22, 2.2, -0.48), (0.12, 0.14, 0.12), "steel"),
        part("exhaustRight", "cylinder", (-0.22, 2.2, -0.48), (0.12, 0.14, 0.12), "steel"),
    ]
    parts += mirrored([
        part("eyeLeft", "sphere", (0.11, 2.44, 0.24), (0.1, 0.07, 0.04), "glow"),
        part("shoulderLeft", "box", (0.78, 2.02, 0), (0.44, 0.36, 0.56), "red"),
        part("shoulderRimLeft", "box", (0.78, 2.22, 0), (0.48, 0.06, 0.6), "black"),
    ])
    return parts


def gunner_leg():
    """Hangs from the hip at the object's origin."""
    return [
        part("hip", "sphere", (0, 0, 0), (0.28, 0.28, 0.28), "black"),
        part("thigh", "capsule", (0, -0.26, 0), (0.3, 0.18, 0.3), "steel"),
        part("knee", "box", (0, -0.5, 0.16), (0.26, 0.16, 0.1), "red"),
        part("shin", "box", (0, -0.68, 0.02), (0.36, 0.5, 0.4), "gunmetal"),
        part("foot", "box", (0, -0.94, 0.1), (0.36, 0.12, 0.56), "dark"),
    ]


def gunner_arm():
    """Hangs from the shoulder at the object's origin."""
    return [
        part("upperArm", "capsule", (0, -0.3, 0), (0.26, 0.2, 0.26), "steel"),
        part("forearm", "box", (0, -0.7, 0.04), (0.3, 0.44, 0.32), "gunmetal"),
        part("claw", "box", (0, -0.98, 0.08), (0.24, 0.18, 0.28), "red"),
    ]


def gunner_gun_arm():
    """The right arm holding its rifle forward."""
    return [
        part("upperArm", "capsule", (0, -0.3, 0), (0.26, 0.2, 0.26), "steel"),
        part("forearm", "box", (0, -0.56, 0.26), (0.3, 0.3, 0.5), "gunmetal"),
        part("rifle", "box", (0, -0.56, 0.62), (0.18, 0.22, 0.7), "black"),
        part("barrel", "cylinder", (0, -0.52, 1.06), (0.08, 0.18, 0.08), "steel", (90, 0, 0)),
        part("sight", "box", (0, -0.42, 0.6), (0.06, 0.06, 0.2), "glow"),
    ]


def tank_hull():
    parts = [
        part("hull", "box", (0, 0.95, 0), (2.8, 0.9, 5.4), "olive"),
        part("glacis", "box", (0, 1.15, 2.65), (2.8, 0.5, 0.6), "olive2", (30, 0, 0)),
        part("rear", "box", (0, 1.05, -2.75), (2.6, 0.7, 0.2), "olive2"),
        part("deck", "box", (0, 1.42, -1.5), (2.4, 0.06, 2.0), "grey"),
        part("camoA", "box", (0.7, 1.41, 0.9), (0.9, 0.04, 1.2), "khaki"),
        part("camoB", "box", (-0.6, 1.41, 1.9), (1.0, 0.04, 0.7), "grey"),
        part("camoC", "box", (0.4, 1.46, -1.8), (1.1, 0.04, 0.8), "olive2"),
        part("exhaust", "cylinder", (0.9, 1.5, -2.6), (0.18, 0.16, 0.18), "black"),
    ]
    parts += mirrored([
        part("skirtLeft", "box", (1.72, 1.28, 0), (0.12, 0.34, 5.6), "grey"),
        part("headlightLeft", "sphere", (1.0, 1.25, 2.78), (0.18, 0.18, 0.08), "glow"),
    ])
    for i, z in enumerate([-2.1, -1.05, 0, 1.05, 2.1]):
        parts += mirrored([part(f"wheelLeft{i}", "cylinder", (1.32, 0.5, z), (0.7, 0.1, 0.7), "black", (0, 0, 90))])
    return parts


def tank_turret():
    """Sits on the hull at the object's origin; its cannon points along +z."""
    return [
        part("turret", "box", (0, 0.38, -0.1), (2.1, 0.76, 2.6), "olive"),
        part("mantlet", "box", (0, 0.42, 1.3), (0.9, 0.6, 0.4), "olive2"),
        part("camo", "box", (-0.4, 0.77, -0.4), (0.9, 0.04, 1.0), "khaki"),
        part("cupola", "cylinder", (0.5, 0.86, -0.5), (0.6, 0.12, 0.6), "grey"),
        part("hatch", "cylinder", (0.5, 0.99, -0.5), (0.5, 0.02, 0.5), "black"),
        part("barrel", "cylinder", (0, 0.45, 2.7), (0.26, 1.3, 0.26), "steel", (90, 0, 0)),
        part("muzzleBrake", "cylinder", (0, 0.45, 4.0), (0.36, 0.12, 0.36), "black", (90, 0, 0)),
        part("missilePod", "box", (0.95, 0.6, 0.7), (0.5, 0.42, 1.2), "grey"),
        part("launchTube", "cylinder", (0.95, 0.6, 2.3), (0.3, 1.0, 0.3), "olive2", (90, 0, 0)),
        part("podMouth", "cylinder", (0.95, 0.6, 3.31), (0.34, 0.03, 0.34), "black", (90, 0, 0)),
        part("sight", "box", (-0.7, 0.72, 1.1), (0.24, 0.16, 0.2), "glow"),
    ]


def scorpion_body():
    parts = [
        part("thorax", "box", (0, 1.7, 0.6), (3.0, 1.3, 3.4), "crimson"),
        part("carapace", "box", (0, 2.4, 0.6), (2.6, 0.3, 3.0), "black"),
        part("ridge", "box", (0, 2.6, 0.6), (0.3, 0.2, 2.8), "blood"),
        part("abdomen1", "box", (0, 1.8, -1.6), (2.6, 1.1, 1.2), "blood"),
        part("abdomen2", "box", (0, 1.85, -2.6), (2.2, 1.0, 1.0), "crimson"),
        part("plate1", "box", (0, 2.38, -1.6), (2.3, 0.12, 1.0), "black"),
        part("plate2", "box", (0, 2.38, -2.6), (1.9, 0.12, 0.8), "black"),
        part("head", "box", (0, 1.75, 2.7), (2.0, 0.9, 1.0), "black"),
        part("jawPlate", "box", (0, 1.3, 3.1), (1.6, 0.2, 0.5), "blood"),
    ]
    parts += mirrored([
        part("eyeLeft", "sphere", (0.35, 2.12, 3.2), (0.26, 0.22, 0.12), "glow"),
        part("eyeSmallLeft", "sphere", (0.72, 2.0, 3.14), (0.14, 0.12, 0.08), "glow"),
        part("mandibleLeft", "box", (0.45, 1.35, 3.45), (0.16, 0.14, 0.6), "black", (0, -20, 0)),
    ])
    return parts


def scorpion_leg():
    """Reaches out along +x from the hip at the object's origin and down to the ground."""
    return [
        part("coxa", "sphere", (0, 0, 0), (0.5, 0.5, 0.5), "black"),
        part("femur", "box", (0.8, 0.35, 0), (1.6, 0.3, 0.34), "crimson", (0, 0, 25)),
        part("knee", "sphere", (1.55, 0.7, 0), (0.4, 0.4, 0.4), "black"),
        part("tibia", "box", (1.95, -0.2, 0), (0.28, 2.0, 0.3), "blood", (0, 0, 22)),
        part("tarsus", "box", (2.25, -1.15, 0), (0.2, 0.5, 0.22), "black", (0, 0, 10)),
    ]


def scorpion_claw():
    """Reaches forward along +z from the shoulder at the object's origin."""
    return [
        part("upper", "box", (0, 0, 0.8), (0.5, 0.45, 1.6), "crimson", (-10, 0, 0)),
        part("wrist", "sphere", (0, -0.1, 1.7), (0.6, 0.6, 0.6), "black"),
        part("palm", "box", (0, -0.1, 2.35), (0.9, 0.7, 1.1), "crimson"),
        part("pincerOuter", "box", (0.3, -0.1, 3.3), (0.25, 0.3, 1.0), "black", (0, -12, 0)),
        part("pincerInner", "box", (-0.25, -0.1, 3.25), (0.22, 0.26, 0.9), "black", (0, 14, 0)),
    ]


def scorpion_tail():
    """Rises from the abdomen's end at the object's origin and curls forward over the back."""
    segments = [(0, 0.25, -0.5), (0, 0.95, -0.95), (0, 1.8, -1.05), (0, 2.6, -0.75), (0, 3.15, -0.15)]
    parts = []
    for i, p in enumerate(segments):
        size = 0.9 - 0.1 * i
        parts.append(part(f"segment{i}", "sphere", p, (size, size * 0.95, size), "crimson" if i % 2 else "blood"))
        parts.append(part(f"band{i}", "box", (p[0], p[1] + size * 0.25, p[2]), (size * 0.8, 0.12, size * 0.8), "black"))
    return parts


def scorpion_stinger():
    return [
        part("bulb", "sphere", (0, 0, 0), (0.6, 0.55, 0.7), "black"),
        part("barb", "cylinder", (0, -0.05, 0.45), (0.16, 0.3, 0.16), "red", (90, 0, 0)),
        part("venom", "sphere", (0, -0.05, 0.78), (0.14, 0.14, 0.14), "glow"),
    ]


def drone_body():
    parts = [
        part("hull", "box", (0, 0, 0), (1.3, 0.45, 1.6), "olive"),
        part("canopy", "box", (0, 0.28, 0.1), (0.8, 0.16, 1.0), "grey"),
        part("camo", "box", (0.25, 0.235, -0.45), (0.6, 0.03, 0.5), "khaki"),
        part("eye", "sphere", (0, 0.0, 0.82), (0.3, 0.22, 0.12), "glow"),
        part("gunMount", "box", (0, -0.3, 0.45), (0.3, 0.18, 0.4), "black"),
        part("gunBarrel", "cylinder", (0, -0.32, 0.9), (0.1, 0.3, 0.1), "steel", (90, 0, 0)),
        part("skidLeft", "box", (0.5, -0.55, 0), (0.08, 0.06, 1.6), "black"),
        part("skidRight", "box", (-0.5, -0.55, 0), (0.08, 0.06, 1.6), "black"),
    ]
    for i, (x, z) in enumerate([(1, 1), (-1, 1), (1, -1), (-1, -1)]):
        parts.append(part(f"arm{i}", "box", (0.55 * x, 0.05, 0.65 * z), (0.9, 0.1, 0.14), "grey",
                          (0, 40 * x * z, 0)))
        parts.append(part(f"motor{i}", "cylinder", (0.95 * x, 0.12, 1.1 * z), (0.3, 0.12, 0.3), "black"))
    return parts


def drone_rotor():
    return [
        part("hub", "cylinder", (0, 0, 0), (0.12, 0.04, 0.12), "steel"),
        part("bladeA", "box", (0, 0.02, 0), (1.0, 0.02, 0.1), "ash"),
        part("bladeB", "box", (0, 0.02, 0), (0.1, 0.02, 1.0), "ash"),
    ]


def drone_wreck():
    return [
        part("hull", "box", (0, 0.22, 0), (1.3, 0.4, 1.5), "burnt", (8, 20, -12)),
        part("canopy", "box", (0.6, 0.1, 1.1), (0.7, 0.14, 0.8), "ash", (0, 50, 20)),
        part("arm0", "box", (-1.0, 0.06, 0.7), (0.9, 0.1, 0.14), "ash", (0, 70, 0)),
        part("arm1", "box", (1.2, 0.06, -0.6), (0.9, 0.1, 0.14), "burnt", (0, -20, 6)),
        part("motor0", "cylinder", (-1.5, 0.12, 1.1), (0.3, 0.12, 0.3), "black", (80, 0, 0)),
        part("motor1", "cylinder", (0.3, 0.1, -1.4), (0.3, 0.12, 0.3), "black", (0, 0, 70)),
        part("skid", "box", (-0.3, 0.04, -0.9), (0.08, 0.06, 1.4), "black", (0, 30, 0)),
        part("ember", "sphere", (0.1, 0.45, 0.1), (0.3, 0.2, 0.3), "glow"),
    ]


def tank_missile():
    return [
        part("body", "cylinder", (0, 0, 0), (0.24, 0.45, 0.24), "grey", (90, 0, 0)),
        part("nose", "sphere", (0, 0, 0.45), (0.24, 0.24, 0.3), "red"),
        part("finTop", "box", (0, 0.15, -0.38), (0.03, 0.2, 0.2), "olive2"),
        part("finSide", "box", (0, 0, -0.38), (0.42, 0.03, 0.2), "olive2"),
        part("flame", "sphere", (0, 0, -0.55), (0.18, 0.18, 0.26), "glow"),
    ]


MODELS = {
    "EnemyGunnerTorso": gunner_torso, "EnemyGunnerLeg": gunner_leg, "EnemyGunnerArm": gunner_arm,
    "EnemyGunnerGunArm": gunner_gun_arm, "EnemyTankHull": tank_hull, "EnemyTankTurret": tank_turret,
    "ScorpionBody": scorpion_body, "ScorpionLeg": scorpion_leg, "ScorpionClaw": scorpion_claw,
    "ScorpionTail": scorpion_tail, "ScorpionStinger": scorpion_stinger, "TankDrone": drone_body,
    "TankDroneRotor": drone_rotor, "TankDroneWreck": drone_wreck, "TankMissile": tank_missile,
}


# ---- Animation controllers -----------------------------------------------------------------------------

def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [[round(v, 4) for v in k] for k in keys]}


def swing(path, length, amount, rest=(0, 0, 0), phase=0.0, axis=0, steps=4):
    """A rotation about one axis that swings +amount and -amount around `rest` once a clip."""
    keys = []
    for i in range(steps + 1):
        t = length * i / steps
        value = amount * [0, 1, 0, -1][(i + int(phase * steps)) % 4]
        k = list(rest)
        k[axis] += value
        keys.append([t] + k)
    return track(path, "rotation", keys)


def bob(path, length, rest, height):
    return track(path, "position", [[0, *rest], [length / 2, rest[0], rest[1] + height, rest[2]], [length, *rest]])


def still(path, prop, value):
    return track(path, prop, [[0, *value]])


def events(*calls):
    return {"events": [{"time": 0.0, "operation": op} for op in calls]} if calls else {}


def stop_move_controller(stand, walk, stand_calls=(), walk_calls=()):
    """Two states the AI picks by its "stop" and "move" booleans; their clips may call the AI's stop and
    Move as they begin each round (both agree with what the AI is doing then, so they never fight it)."""
    return {
        "parameters": {"stop": {"type": "bool"}, "move": {"type": "bool"}},
        "entry": "Idle",
        "states": {"Idle": {"clip": dict(stand, name="idle", loop=True, **events(*stand_calls))},
                   "Walk": {"clip": dict(walk, name="walk", loop=True, **events(*walk_calls))}},
        "transitions": [
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "move", "equals": True}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "stop", "equals": True}]},
        ],
    }


GUNNER_LIMBS = {"Model/LegLeft": (0.28, 1.0, 0), "Model/LegRight": (-0.28, 1.0, 0),
                "Model/ArmLeft": (0.8, 2.0, 0), "Model/ArmRight": (-0.8, 2.0, 0)}


def gunner_animation():
    idle_len, walk_len = 2.0, 0.9
    idle = [bob("Model/Torso", idle_len, (0, 0, 0), 0.03),
            swing("Model/ArmLeft", idle_len, 4), still("Model/ArmRight", "rotation", (0, 0, 0)),
            still("Model/LegLeft", "rotation", (0, 0, 0)), still("Model/LegRight", "rotation", (0, 0, 0))]
    walk = [bob("Model/Torso", walk_len / 2, (0, 0, 0), 0.06),
            swing("Model/LegLeft", walk_len, 32), swing("Model/LegRight", walk_len, 32, phase=0.5),
            swing("Model/ArmLeft", walk_len, 24, phase=0.5), swing("Model/ArmRight", walk_len, 6)]
    # The walk's torso bob runs twice a stride: its track is as long as half the clip, so hold its end.
    walk[0]["keys"].append([walk_len, 0, 0, 0])
    # The gunner's stand holds it still and its walk keeps heading for the target.
    return stop_move_controller({"length": idle_len, "tracks": idle}, {"length": walk_len, "tracks": walk},
                                ("stop",), ("Move",))


SCORPION_LEGS = [(side, i) for side in ("Left", "Right") for i in range(4)]


def scorpion_leg_place(side, i):
    x = 1.45 if side == "Left" else -1.45
    z = 1.7 - i * 0.95
    yaw = (0 if side == "Left" else 180) + (-20 + i * 13) * (1 if side == "Left" else -1)
    return (x, 1.5, z), yaw


def scorpion_animation():
    stand_len, walk_len = 2.4, 1.2
    stand = [bob("Model/Body", stand_len, (0, 0, 0), 0.05), swing("Model/Tail", stand_len, 5),
             swing("Model/ClawLeft", stand_len, 4, axis=1), swing("Model/ClawRight", stand_len, 4, phase=0.5, axis=1)]
    walk = [bob("Model/Body", walk_len, (0, 0, 0), 0.1), swing("Model/Tail", walk_len, 8, phase=0.25),
            swing("Model/ClawLeft", walk_len, 10, axis=1), swing("Model/ClawRight", walk_len, 10, phase=0.5, axis=1)]
    for n, (side, i) in enumerate(SCORPION_LEGS):
        _, yaw = scorpion_leg_place(side, i)
        path = f"Model/Leg{side}{i}"
        stand.append(still(path, "rotation", (0, yaw, 0)))
        # Alternate legs step together, as a scorpion's do: a sweep about the vertical.
        walk.append(swing(path, walk_len, 18, rest=(0, yaw, 0), phase=0.5 * ((n + i) % 2), axis=1))
    # No events on the boss: it stands from its first frame, so a stop would hold it there before its first
    # walk, and a Move would slow its walk to the event's pace.
    return stop_move_controller({"length": stand_len, "tracks": stand}, {"length": walk_len, "tracks": walk})


def drone_animation():
    length, turns = 2.0, 8
    tracks = [bob("Model", length, (0, 3.0, 0), 0.15)]
    # The rotors turn `turns` times over the hover's bob, neighbours the opposite way.
    for i in range(4):
        turn = 360 if i % 2 == 0 else -360
        tracks.append(track(f"Model/Rotor{i}", "rotation",
                            [[length * k / turns, turn * k, 0, 0] for k in range(turns + 1)]))
    return {"entry": "Hover", "states": {"Hover": {"clip": {"name": "hover", "length": 2.0, "loop": True,
                                                             "tracks": tracks}}}}


ANIMATIONS = {"EnemyGunner": gunner_animation, "ScorpionBoss": scorpion_animation, "TankDrone": drone_animation}


# ---- Templates ----------------------------------------------------------------------------------------

def visual(name, model, position=(0, 0, 0), rotation=(0, 0, 0), children=None):
    o = obj(name, [comp("MeshRenderer", mesh=model)], children, position=list(position))
    if any(rotation):
        o["rotation"] = list(rotation)
    return o


def gun(name, root, position, projectile, clip, fire_rate, volume=0.6, spread=2.0, path=None, aim_at=None):
    """A muzzle: its controller and launcher fire `projectile` along its forward, flashing and sounding.
    With `aim_at` (a point of the opponent's own space) the muzzle is turned to it: its shots converge
    there, straight ahead at the distance it stands from the avatar and at the avatar's middle height."""
    here = path or f"/{root}/{name}"
    o = obj(name, [
        comp("WeaponLauncher", projectile=projectile, fireRate=fire_rate, spread=spread, muzzleEffect="MuzzleFlash",
             sound=f"{here}:AudioSource"),
        comp("WeaponController", launchers=[f"{here}:WeaponLauncher"]),
        comp("AudioSource", clip=clip, volume=volume, spatial=True),
    ], position=list(position))
    if aim_at:
        d = [a - b for a, b in zip(aim_at, position)]
        yaw = math.degrees(math.atan2(d[0], d[2]))
        pitch = -math.degrees(math.atan2(d[1], math.hypot(d[0], d[2])))
        o["rotation"] = [round(pitch, 3), round(yaw, 3), 0]
    return o


# Where the chasers' guns converge: 30 units ahead (their stand), at 0.9, inside every form's hit box.
STAND_AIM = (0, 0.9, 30)


def health(root, hp, reward, robot=True, death="robot_death"):
    fields = dict(HP=hp, destroyReward=reward, destroyObj=f"/{root}/Model", effectparticles="Explosion")
    if robot:
        fields.update(is_Robot=True, deaths=death)
    return comp("DamageManager", **fields)


def chaser_body(speed, radius, height, stopping=30):
    return [
        comp("NavigationAgent", speed=speed, acceleration=14, angularSpeed=360, radius=radius, height=height,
             stoppingDistance=stopping),
        comp("RigidBody", isKinematic=True, useGravity=False),
    ]


def gunner():
    root = "EnemyGunner"
    limbs = [visual("Torso", "EnemyGunnerTorso"),
             visual("LegLeft", "EnemyGunnerLeg", GUNNER_LIMBS["Model/LegLeft"]),
             visual("LegRight", "EnemyGunnerLeg", GUNNER_LIMBS["Model/LegRight"]),
             visual("ArmLeft", "EnemyGunnerArm", GUNNER_LIMBS["Model/ArmLeft"]),
             visual("ArmRight", "EnemyGunnerGunArm", GUNNER_LIMBS["Model/ArmRight"])]
    return {"object": obj(root, chaser_body(4.5, 0.7, 2.7) + [
        comp("CapsuleCollider", radius=0.7, height=2.8, center=[0, 1.4, 0]),
        comp("SphereCollider", isTrigger=True, radius=0.5, center=[0, 1.2, 0], meetsLayers=HITBOX_LAYERS),
        health(root, 151, 100),
        minimap_marker("opponent"),
        comp("AnimationController", controller="EnemyGunner"),
        comp("RobotAi", shootDelay=1, weapon=f"/{root}/Muzzle:WeaponController", maxRadius=60),
        comp("OpponentAim"),
    ], [obj("Model", children=limbs),
        gun("Muzzle", root, (-0.8, 1.48, 1.25), "EnemyBullet", "shot_gun", 4, aim_at=STAND_AIM)],
        tag="Enemy")}


def tank():
    root = "EnemyTank"
    turret = f"/{root}/Model/Turret"
    turret_height = 1.45
    turret_aim = (STAND_AIM[0], STAND_AIM[1] - turret_height, STAND_AIM[2])

    def chain(name, x):
        return obj(name, [comp("MeshRenderer", mesh="box", materials=[
            {"name": "tread", "color": rgba("steel"), "texture": "tracks", "mainTextureScale": [3, 1]}]),
            comp("moveTexutreScript")], position=[x, 0.55, 0], scale=[0.62, 1.0, 5.9])

    model = obj("Model", children=[
        visual("Hull", "EnemyTankHull"),
        chain("TrackLeft", 1.36), chain("TrackRight", -1.36),
        visual("Turret", "EnemyTankTurret", (0, 1.45, 0), children=[
            gun("Cannon", root, (0, 0.45, 4.4), "EnemyBullet", "shot_cannon", 2, volume=0.8, spread=2,
                path=f"{turret}/Cannon", aim_at=turret_aim),
            # The missile leaves clear of the hull's collider, which a solid missile would strike at once.
            gun("MissilePod", root, (0.95, 0.6, 3.4), "TankMissile", "shot_laser", 2, volume=0.6, spread=0,
                path=f"{turret}/MissilePod", aim_at=turret_aim)]),
    ])
    return {"object": obj(root, chaser_body(4.5, 1.8, 2.4) + [
        comp("BoxCollider", size=[3.6, 2.4, 6.0], center=[0, 1.2, 0]),
        comp("SphereCollider", isTrigger=True, radius=0.5, center=[0, 1.2, 0], meetsLayers=HITBOX_LAYERS),
        health(root, 301, 200, robot=False),
        minimap_marker("opponent"),
        comp("RobotAi", is_tiger=True, shootDelay=1, weapon=f"{turret}/Cannon:WeaponController",
             weapon2=f"{turret}/MissilePod:WeaponController", maxRadius=60, _istank=True,
             leftchain=f"/{root}/Model/TrackLeft", rightchain=f"/{root}/Model/TrackRight"),
        comp("OpponentAim"),
    ], [model], tag="Enemy")}


def scorpion():
    root = "ScorpionBoss"
    legs = []
    for side, i in SCORPION_LEGS:
        pos, yaw = scorpion_leg_place(side, i)
        legs.append(visual(f"Leg{side}{i}", "ScorpionLeg", pos, (0, yaw, 0)))
    tail = visual("Tail", "ScorpionTail", (0, 2.1, -3.1), children=[
        obj("Stinger", [comp("MeshRenderer", mesh="ScorpionStinger"),
                        comp("WeaponLauncher", projectile="EnemyMissile", fireRate=1, muzzleEffect="MuzzleFlash",
                             sound=f"/{root}/Model/Tail/Stinger:AudioSource"),
                        comp("WeaponController", launchers=[f"/{root}/Model/Tail/Stinger:WeaponLauncher"]),
                        comp("AudioSource", clip="shot_laser", volume=0.8, spatial=True)],
            position=[0, 3.15, 0.55])])
    model = obj("Model", children=[
        visual("Body", "ScorpionBody"),
        visual("ClawLeft", "ScorpionClaw", (1.2, 1.5, 3.0), (0, -15, 0)),
        visual("ClawRight", "ScorpionClaw", (-1.2, 1.5, 3.0), (0, 15, 0)),
        tail] + legs)
    return {"object": obj(root, chaser_body(2.5, 2.6, 3.5, stopping=10) + [
        comp("BoxCollider", size=[4.2, 3.2, 8.4], center=[0, 1.7, 0]),
        health(root, 1001, 500, death="explosion_big"),
        minimap_marker("opponent"),
        comp("AnimationController", controller="ScorpionBoss"),
        comp("ScorpionBossAi", shootDelay=3, weapon=f"/{root}/Model/Tail/Stinger:WeaponController",
             fireSpawn=f"/{root}/Model/Tail/Stinger"),
        comp("OpponentAim"),
    ], [model], tag="Enemy")}


DRONE_HOVER = 2.0


def drone():
    root = "TankDrone"
    rotors = [visual(f"Rotor{i}", "TankDroneRotor", (0.95 * x, 0.2, 1.1 * z))
              for i, (x, z) in enumerate([(1, 1), (-1, 1), (1, -1), (-1, -1)])]
    # It hovers low over the street, where the avatar's aimed shots meet it.
    model = obj("Model", [comp("MeshRenderer", mesh="TankDrone")], rotors, position=[0, DRONE_HOVER, 0])
    return {"object": obj(root, [
        comp("RigidBody", isKinematic=True, useGravity=False),
        comp("SphereCollider", radius=1.1, center=[0, DRONE_HOVER, 0]),
        comp("EnemyTankdrone", tankHealth=121, wreck="TankDroneWreck"),
        minimap_marker("opponent"),
        comp("AnimationController", controller="TankDrone"),
        # Its gun: it turns to the avatar and shoots while the avatar is within range.
        comp("SniperAim", gun=f"/{root}/Gun", launchers=[f"/{root}/Gun:WeaponLauncher"], range=40, aimHeight=1.0,
             interval=1.5),
        comp("OpponentAim"),
    ], [model, gun("Gun", root, (0, DRONE_HOVER - 0.45, 1.2), "EnemyBullet", "shot_gun", 2, volume=0.5, spread=2)],
        tag="Enemy")}


def particles(name, position, rotation=None, **fields):
    o = obj(name, [comp("ParticleSystem", **fields)], position=list(position))
    if rotation:
        o["rotation"] = list(rotation)
    return o


def wreck():
    return {"object": obj("TankDroneWreck", [
        comp("BoxCollider", size=[2.6, 0.6, 2.6], center=[0, 0.3, 0]),
        comp("AudioSource", clip="explosion_small", volume=0.7, spatial=True),
        comp("EffectSound"),
    ], [visual("Pieces", "TankDroneWreck"),
        particles("Smoke", (0, 0.5, 0), emission=14, startSize=1.1, startColor=[0.18, 0.17, 0.16, 0.7],
                  lifetime=2.6, startSpeed=1.4, spread=12, gravity=-0.03, maxParticles=60),
        particles("Fire", (0, 0.4, 0), emission=18, startSize=0.45, startColor=[1.0, 0.45, 0.1, 1.0],
                  lifetime=0.5, startSpeed=1.2, spread=20, maxParticles=20, additive=True)])}


def missile():
    return {"object": obj("TankMissile", [
        comp("RigidBody", mass=1, useGravity=False, freezeRotation=True),
        comp("SphereCollider", radius=0.25),
        comp("EnemyMissileMovertank", Lifetime=5, Speed=40, damage=10, collisionEffect="Explosion"),
    ], [visual("Model", "TankMissile"),
        particles("Smoke", (0, 0, -0.6), emission=40, startSize=0.35, startColor=[0.5, 0.5, 0.52, 0.75],
                  # Its particles rise along the object's up: tipped onto -z, the trail streams behind.
                  lifetime=0.7, startSpeed=1.0, spread=20, rotation=(-90, 0, 0))], tag="EnemyBullet")}


def templates():
    return {"EnemyGunner": gunner(), "EnemyTank": tank(), "ScorpionBoss": scorpion(), "TankDrone": drone(),
            "TankDroneWreck": wreck(), "TankMissile": missile()}


def main():
    for name, build in MODELS.items():
        write_json(os.path.join(ROOT, "models", name + ".json"), {"parts": build()})
    for name, build in ANIMATIONS.items():
        write_json(os.path.join(ROOT, "animations", name + ".json"), build())
    for name, doc in templates().items():
        write_json(os.path.join(ROOT, "templates", name + ".json"), doc)


if __name__ == "__main__":
    main()
