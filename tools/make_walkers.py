#!/usr/bin/env python3
"""Writes the walking shooter robot from the tables below. Run from the repository root:
    python3 tools/make_walkers.py
It writes content/models/EnemyWalker*.json and WalkerBullet.json, content/animations/EnemyWalker.json and
content/templates/{EnemyWalker,WalkerBullet}.json. The generated files are committed; a build never runs this.

EnemyWalker ("Enemy"): a gunmetal, black and red robot with glowing red eyes and a cannon for a right
forearm. It walks its WayPoints list (empty here: the level designer fills wP, with points more than 30
apart, since within 30 of its waypoint a walker picks another; a single point is walked to and stood at),
notices an avatar form entering its 40-unit detection sphere, runs at it and fires bursts of three
WalkerBullets from the muzzle at the end of its cannon. Its health (EnemyFireGroundedRobot) keeps a
Slider on the HealthBar child; the canvases draw screen widgets only, so that bar is read by scripts and
hidden at death, not drawn over the robot. Kill counters are left to the level designer.

The animation controller's states pose the robot's parts: Idle (three poses blended by "Idle"), Walk,
Run, Shoot (calls EnemyShoot three times a loop), Recoil (calls onRecoilEnd at its end), Electricuted (a
shudder ending in DisableThings, the collapse) and Dead (a topple).

Sizes: box scale is its size; sphere scale its diameter; cylinder scale is (diameter, half height,
diameter); capsule scale (diameter, a quarter of its height, diameter). The robot faces +z, y up.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, minimap_marker, model_part, obj, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
NAME = "EnemyWalker"
BULLET = "WalkerBullet"

COLORS = {
    "gunmetal": "#2b2e33", "black": "#121214", "red": "#a3121a", "glow": "#ff2418", "steel": "#5c6168",
    "ember": "#ff5a20",
}


def part(name, mesh, pos, scale, look, rot=(0, 0, 0)):
    return model_part(name, mesh, pos, scale, COLORS[look], rot)


# ---- Models: each moving part is its own model, placed at its joint ------------------------------------

def hips():
    return [
        part("pelvis", "box", (0, 0, 0), (0.8, 0.32, 0.5), "black"),
        part("belt", "box", (0, 0.14, 0.26), (0.6, 0.08, 0.04), "red"),
    ]


def torso():
    """From the waist (its origin) up to the shoulders at 0.8."""
    return [
        part("waist", "cylinder", (0, 0.12, 0), (0.5, 0.12, 0.5), "steel"),
        part("chest", "box", (0, 0.55, 0), (1.2, 0.7, 0.68), "gunmetal"),
        part("chestPlate", "box", (0, 0.6, 0.35), (0.86, 0.42, 0.05), "red"),
        part("core", "sphere", (0, 0.6, 0.39), (0.2, 0.2, 0.07), "glow"),
        part("backpack", "box", (0, 0.6, -0.44), (0.8, 0.56, 0.22), "black"),
        part("ventLeft", "cylinder", (0.24, 0.96, -0.46), (0.12, 0.14, 0.12), "steel"),
        part("ventRight", "cylinder", (-0.24, 0.96, -0.46), (0.12, 0.14, 0.12), "steel"),
        part("shoulderLeft", "box", (0.74, 0.84, 0), (0.44, 0.3, 0.56), "red"),
        part("shoulderRight", "box", (-0.74, 0.84, 0), (0.44, 0.3, 0.56), "red"),
        part("spikeLeft", "box", (0.82, 1.06, 0), (0.1, 0.24, 0.1), "black", (0, 0, -30)),
        part("spikeRight", "box", (-0.82, 1.06, 0), (0.1, 0.24, 0.1), "black", (0, 0, 30)),
    ]


def head():
    return [
        part("neck", "cylinder", (0, 0.06, 0), (0.24, 0.06, 0.24), "black"),
        part("skull", "box", (0, 0.3, 0), (0.46, 0.38, 0.44), "gunmetal"),
        part("jaw", "box", (0, 0.12, 0.14), (0.4, 0.1, 0.2), "black"),
        part("brow", "box", (0, 0.42, 0.2), (0.48, 0.07, 0.08), "red"),
        part("eyeLeft", "sphere", (0.11, 0.32, 0.22), (0.1, 0.07, 0.04), "glow"),
        part("eyeRight", "sphere", (-0.11, 0.32, 0.22), (0.1, 0.07, 0.04), "glow"),
        part("antenna", "cylinder", (0.16, 0.6, -0.1), (0.03, 0.14, 0.03), "steel"),
        part("antennaTip", "sphere", (0.16, 0.75, -0.1), (0.06, 0.06, 0.06), "glow"),
    ]


def arm():
    """The left arm, hanging from the shoulder joint (its origin): a clawed fist."""
    return [
        part("upperArm", "capsule", (0, -0.28, 0), (0.26, 0.16, 0.26), "steel"),
        part("elbow", "sphere", (0, -0.56, 0), (0.24, 0.24, 0.24), "black"),
        part("forearm", "box", (0, -0.82, 0.04), (0.32, 0.44, 0.34), "gunmetal"),
        part("claw", "box", (0, -1.1, 0.08), (0.26, 0.18, 0.3), "red"),
    ]


def gun_arm():
    """The right arm: the upper arm hangs, the forearm is a cannon held level, its muzzle at (0, -0.5, 1.0)."""
    return [
        part("upperArm", "capsule", (0, -0.24, 0), (0.26, 0.14, 0.26), "steel"),
        part("elbow", "sphere", (0, -0.5, 0), (0.26, 0.26, 0.26), "black"),
        part("cannonBody", "box", (0, -0.5, 0.32), (0.34, 0.34, 0.6), "gunmetal"),
        part("cannonBand", "box", (0, -0.5, 0.5), (0.38, 0.38, 0.08), "red"),
        part("barrel", "cylinder", (0, -0.5, 0.8), (0.16, 0.2, 0.16), "black", (90, 0, 0)),
        part("barrelGlow", "cylinder", (0, -0.5, 0.99), (0.1, 0.01, 0.1), "ember", (90, 0, 0)),
    ]


def leg():
    """From the hip joint (its origin) down to the sole at -1.05."""
    return [
        part("thigh", "capsule", (0, -0.26, 0), (0.32, 0.16, 0.32), "steel"),
        part("knee", "box", (0, -0.52, 0.14), (0.28, 0.16, 0.1), "red"),
        part("shin", "box", (0, -0.74, 0.02), (0.36, 0.5, 0.4), "gunmetal"),
        part("foot", "box", (0, -0.98, 0.1), (0.36, 0.14, 0.58), "black"),
    ]


def bullet():
    """A red-hot slug, round so it looks the same whichever way it flies."""
    return [
        part("slug", "sphere", (0, 0, 0), (0.2, 0.2, 0.2), "glow"),
        part("core", "sphere", (0, 0, 0), (0.1, 0.1, 0.1), "ember"),
    ]


MODELS = {
    NAME + "Hips": hips, NAME + "Torso": torso, NAME + "Head": head, NAME + "Arm": arm,
    NAME + "GunArm": gun_arm, NAME + "Leg": leg, BULLET: bullet,
}


# ---- Animation controller -------------------------------------------------------------------------------

def track(path, prop, keys, by=None):
    t = {"path": path, "property": prop, "keys": [list(k) for k in keys]}
    if by:
        t["by"] = by
    return t


def swing(path, length, amplitude, phase=1):
    """A limb swinging forward and back about x once a loop."""
    a = amplitude * phase
    return track(path, "rotation", [(0, 0, 0, 0), (length * 0.25, a, 0, 0), (length * 0.5, 0, 0, 0),
                                    (length * 0.75, -a, 0, 0), (length, 0, 0, 0)])


def bob(path, length, base, depth):
    return track(path, "position", [(0, 0, base, 0), (length * 0.25, 0, base - depth, 0), (length * 0.5, 0, base, 0),
                                    (length * 0.75, 0, base - depth, 0), (length, 0, base, 0)])


BODY_Y = 1.0
# The parts the other clips move, set back to rest so no clip leaves a limb where the last one put it.
REST = {"LegLeft": (0, 0, 0), "LegRight": (0, 0, 0), "Body": (0, 0, 0), "Body/ArmLeft": (0, 0, 0),
        "Body/ArmRight": (0, 0, 0), "Body/Head": (0, 0, 0)}


def rested(tracks):
    moved = {(t["path"], t["property"]) for t in tracks}
    out = list(tracks)
    for path, rot in REST.items():
        if (path, "rotation") not in moved:
            out.append(track(path, "rotation", [(0,) + rot]))
    if ("Body", "position") not in moved:
        out.append(track("Body", "position", [(0, 0, BODY_Y, 0)]))
    return out


def idle_tracks():
    # Variant 0 stands guard, 1 looks to its left with the cannon lowered, 2 scans to its right with the
    # fist raised; "Idle" blends between them.
    return [
        track("Body/Head", "rotation", [(0, 0, 0, 0), (1, 8, 40, 0), (2, -5, -35, 0)], by="Idle"),
        track("Body/ArmRight", "rotation", [(0, 0, 0, 0), (1, 25, 0, 0), (2, -10, 0, 0)], by="Idle"),
        track("Body/ArmLeft", "rotation", [(0, 0, 0, 0), (1, 0, 0, 8), (2, -70, 0, -20)], by="Idle"),
        track("Body", "rotation", [(0, 0, 0, 0), (1, 0, 12, 0), (2, 0, -12, 0)], by="Idle"),
        bob("Body", 2.0, BODY_Y, 0.02),
    ]


def walk_tracks(length, legs, arms, lean):
    return [
        swing("LegLeft", length, legs), swing("LegRight", length, legs, -1),
        swing("Body/ArmLeft", length, arms, -1),
        track("Body/ArmRight", "rotation", [(0, 0, 0, 0)]),
        track("Body", "rotation", [(0, lean, 0, 0)]),
        bob("Body", length, BODY_Y, 0.06),
    ]


SHOOT_LENGTH = 0.6
SHOT_TIMES = (0.0, 0.15, 0.3)
RECOIL_LENGTH = 1.2


def shoot_tracks():
    # The kick comes just after each shot, so the bullet leaves along the robot's facing.
    kick = []
    for t in SHOT_TIMES:
        kick += [(t, 0, 0, 0), (t + 0.06, -4, 0, 0), (t + 0.12, 0, 0, 0)]
    kick.append((SHOOT_LENGTH, 0, 0, 0))
    return [
        track("Body/ArmRight", "rotation", kick),
        track("Body/ArmLeft", "rotation", [(0, 0, 0, 12)]),
        track("LegLeft", "rotation", [(0, 0, 0, 8)]),
        track("LegRight", "rotation", [(0, 0, 0, -8)]),
    ]


def recoil_tracks():
    return [
        track("Body/ArmRight", "rotation", [(0, 0, 0, 0), (0.12, -35, 0, 0), (RECOIL_LENGTH, 0, 0, 0)]),
        track("Body", "rotation", [(0, 0, 0, 0), (0.12, -10, 0, 0), (RECOIL_LENGTH, 0, 0, 0)]),
        track("Body", "position", [(0, 0, BODY_Y, 0), (0.12, 0, BODY_Y, -0.12), (RECOIL_LENGTH, 0, BODY_Y, 0)]),
    ]


def shudder_tracks(length):
    keys, head, n = [], [], 12
    for i in range(n + 1):
        t = length * i / n
        s = 6 if i % 2 else -6
        keys.append((t, 0, 0, s))
        head.append((t, s * 2, 0, 0))
    return [track("Body", "rotation", keys), track("Body/Head", "rotation", head),
            track("Body/ArmLeft", "rotation", [(0, 0, 0, 40)]), track("Body/ArmRight", "rotation", [(0, 0, 0, -40)])]


def dead_tracks(length):
    return [
        track("Body", "rotation", [(0, 0, 0, 0), (length, -80, 0, 0)]),
        track("Body", "position", [(0, 0, BODY_Y, 0), (length, 0, 0.4, -0.6)]),
        track("LegLeft", "rotation", [(0, 0, 0, 0), (length, 30, 0, 0)]),
        track("LegRight", "rotation", [(0, 0, 0, 0), (length, 20, 0, 0)]),
    ]


def clip(name, length, loop, tracks, events=()):
    c = {"name": name, "length": length, "loop": loop, "tracks": rested(tracks)}
    if events:
        c["events"] = [{"time": t, "operation": op} for t, op in events]
    return {"clip": c}


def when(*conds):
    out = []
    for name, test, value in conds:
        out.append({"parameter": name, test: value})
    return out


def controller():
    walk_len, run_len, shudder_len, dead_len = 1.0, 0.6, 1.2, 0.8
    states = {
        "Idle": clip("idle", 2.0, True, idle_tracks()),
        "Walk": clip("walk", walk_len, True, walk_tracks(walk_len, 25, 15, 0),
                     [(walk_len * 0.25, "FR"), (walk_len * 0.75, "FL")]),
        "Run": clip("run", run_len, True, walk_tracks(run_len, 42, 30, 12),
                    [(run_len * 0.25, "FR"), (run_len * 0.75, "FL")]),
        "Shoot": clip("shoot", SHOOT_LENGTH, True, shoot_tracks(), [(t, "EnemyShoot") for t in SHOT_TIMES]),
        "Recoil": clip("recoil", RECOIL_LENGTH, False, recoil_tracks(), [(RECOIL_LENGTH, "onRecoilEnd")]),
        "Electricuted": clip("electricuted", shudder_len, False, shudder_tracks(shudder_len),
                             [(shudder_len, "DisableThings")]),
        "Dead": clip("dead", dead_len, False, dead_tracks(dead_len)),
    }
    moving = ("StartWalk", "equals", True)
    running, walking = ("Move", "greater", 0.5), ("Move", "less", 0.5)
    shooting, not_shooting = ("Shoot", "equals", True), ("Shoot", "equals", False)
    transitions = [
        {"from": "any", "to": "Dead", "conditions": [{"parameter": "Dead"}]},
        {"from": "any", "to": "Electricuted", "conditions": when(("Electricuted", "equals", True))},
        # A shock that cut a recoil short goes back to it, or the gun would never be handed back.
        {"from": "Electricuted", "to": "Recoil",
         "conditions": when(("Electricuted", "equals", False), ("recoil", "equals", True))},
        {"from": "Electricuted", "to": "Idle", "conditions": when(("Electricuted", "equals", False))},
        # A recoil always plays to its end: its last moment hands the gun back (onRecoilEnd).
        {"from": "Recoil", "to": "Shoot", "conditions": when(shooting), "exitTime": 1.0},
        {"from": "Recoil", "to": "Idle", "exitTime": 1.0},
        {"from": "Shoot", "to": "Recoil", "conditions": when(("recoil", "equals", True))},
    ]
    for source in ("Idle", "Walk", "Run", "Shoot"):
        if source != "Shoot":
            transitions.append({"from": source, "to": "Shoot", "conditions": when(shooting)})
        gate = [not_shooting] if source == "Shoot" else []
        if source != "Run":
            transitions.append({"from": source, "to": "Run", "conditions": when(*gate, moving, running)})
        if source != "Walk":
            transitions.append({"from": source, "to": "Walk", "conditions": when(*gate, moving, walking)})
        if source != "Idle":
            transitions.append({"from": source, "to": "Idle",
                                "conditions": when(*gate, ("StartWalk", "equals", False))})
    return {
        "parameters": {
            "StartWalk": {"type": "bool"}, "Shoot": {"type": "bool"}, "recoil": {"type": "bool"},
            "Move": {"type": "float"}, "Electricuted": {"type": "bool"}, "Dead": {"type": "trigger"},
            "Idle": {"type": "float"}, "Stomp": {"type": "bool"},
        },
        "entry": "Idle",
        "states": states,
        "transitions": transitions,
    }


# ---- Templates ------------------------------------------------------------------------------------------

def visual(name, model, position, children=None):
    return obj(name, [comp("MeshRenderer", mesh=model)], children, position=list(position))


def walker():
    root = "/" + NAME
    # Turned in a little, so shots from the right arm cross the robot's line of sight near the 30 units it
    # shoots from.
    muzzle = obj("Muzzle", [comp("AudioSource", clip="shot_gun", volume=0.45, spatial=True)],
                 position=[0, -0.5, 1.05], rotation=[0, round(math.degrees(math.atan2(0.78, 28)), 2), 0])
    body = visual("Body", NAME + "Torso", (0, BODY_Y, 0), [
        visual("Head", NAME + "Head", (0, 0.98, 0)),
        visual("ArmLeft", NAME + "Arm", (0.78, 0.8, 0)),
        visual("ArmRight", NAME + "GunArm", (-0.78, 0.8, 0), [muzzle]),
    ])
    health_bar = obj("HealthBar", [comp("Slider", interactable=False, minimum=0, maximum=120, value=120)],
                     position=[0, 3.1, 0])
    muzzle_path = root + "/Body/ArmRight/Muzzle"
    return obj(NAME, [
        comp("NavigationAgent", speed=2.5, acceleration=8, angularSpeed=360, radius=0.6, height=2.6),
        # Light enough that the collapse's push of 5 shows.
        comp("RigidBody", isKinematic=True, useGravity=True, mass=2),
        comp("CapsuleCollider", radius=0.6, height=2.6, center=[0, 1.3, 0]),
        comp("SphereCollider", radius=40, isTrigger=True, center=[0, 1.3, 0]),
        comp("WayPoints", wP=[]),
        comp("AnimationController", controller=NAME),
        comp("EnemyRobotMover", animator=root + ":AnimationController", maxIdleAnim=3),
        comp("EnemyRobotShooter", rgb=root + ":RigidBody", wayPoint=root + ":WayPoints", bulletParticle=BULLET,
             bulletSpawnPoint=muzzle_path, bulletSpeed=40, bulletSpread=3, isWalker=True, agent=root + ":NavigationAgent",
             eRM=root + ":EnemyRobotMover", eFG=root + ":EnemyFireGroundedRobot", muzzleFlash="MuzzleFlash",
             shotSound=muzzle_path + ":AudioSource"),
        comp("EnemyFireGroundedRobot", enemyHealth=121, mainCanvas=root + "/HealthBar",
             healthSlider=root + "/HealthBar:Slider", blast="Explosion", rb=root + ":RigidBody",
             eRS=root + ":EnemyRobotShooter"),
        minimap_marker("opponent"),
    ], [
        visual("Hips", NAME + "Hips", (0, 1.02, 0)),
        visual("LegLeft", NAME + "Leg", (0.3, 1.05, 0)),
        visual("LegRight", NAME + "Leg", (-0.3, 1.05, 0)),
        body,
        health_bar,
    ], tag="Enemy")


def walker_bullet():
    """Flown by its own rigid body at the velocity the shooter gives it; it strikes an avatar form with
    "ApplyDamagePlayer" and goes back to the object pool, or after 3 s in the air."""
    return obj(BULLET, [
        comp("SphereCollider", radius=0.18, isTrigger=True),
        comp("RigidBody", isKinematic=False, useGravity=False, mass=0.1, drag=0),
        comp("PooledObject"),
        comp("DamagePlayer", damage=5, targetTags=["Player", "HitBox"],
             ignoreTags=["Enemy", "sniper", "traffic", "Bullet", "EnemyBullet", "point"], TimeActive=3,
             hitEffect="HitSparks"),
    ], [
        obj("Model", [comp("MeshRenderer", mesh=BULLET)]),
        obj("Trail", [comp("ParticleSystem", emission=40, startSize=0.12, startColor=[1.0, 0.3, 0.15, 1.0],
                           lifetime=0.15, startSpeed=0.3, spread=180, additive=True)]),
    ], tag="EnemyBullet")


def build():
    for name, parts in MODELS.items():
        write_json(os.path.join(ROOT, "models", name + ".json"), {"parts": parts()})
    write_json(os.path.join(ROOT, "animations", NAME + ".json"), controller())
    write_json(os.path.join(ROOT, "templates", NAME + ".json"), {"object": walker()})
    write_json(os.path.join(ROOT, "templates", BULLET + ".json"), {"object": walker_bullet()})


if __name__ == "__main__":
    build()
