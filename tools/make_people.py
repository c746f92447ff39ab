#!/usr/bin/env python3
"""Writes the city's people on foot from the tables below. Run from the repository root:
    python3 tools/make_people.py
It writes content/models/{look}{Body,Head,Arm,Leg}.json (and GangsterGunArm), content/animations/
{Pedestrian,Gangster}.json and content/templates/{Pedestrian1..4,Civilian1..4,Gangster1..3,
CivilianVoices}.json. The generated files are committed; a build never runs this.

- Pedestrian1..4: people who walk a chain of marker points (pedestrainWalk). They stand until something
  starts them: the level designer gives each its pointsToFollow and calls Move (or places them where a
  marker's trigger starts them).
- Civilian1..4: pedestrians who react to the avatar (CivillianAI): a trigger sphere, grown to 10 by
  civilianMoveRadius and meeting only the avatar's hit box layer, starts a gesture ("Waving", "Yelling",
  "Angry", "Crying") and a line of speech from the scene's CivilianVoices.
- Gangster1..3 ("Enemy", 40 HP): men in dark clothes with a pistol who chase the avatar's hit box
  (gangsterAi) and fire the opponents' "EnemyBullet" from the Muzzle at their gun hand.
- CivilianVoices: the one ExternalSoundManager a scene with civilians needs, with the male and female
  civilian voices.

Every person is a kinematic body with a capsule and a navigation agent; its visible parts sit under
"Model" (what the health shatters). Models face +z, y up; the left arm and leg are on +x. Sizes: box
scale is its size; sphere scale its diameter; cylinders and capsules are 1 across and 2 tall, so their scale is (diameter,
half height, diameter).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, minimap_marker, model_part, obj, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

# ---- Looks ------------------------------------------------------------------------------------------------
# female, skin, hair colour, hair style, top, bottom (trousers or skirt), bottom style, shoes
LOOKS = {
    "Person1": dict(female=False, skin="#e0b48f", hair="#4a2e1a", style="short", top="#2d5fa8",
                    bottom="#23314a", cut="trousers", shoes="#1b1b1b"),
    "Person2": dict(female=True, skin="#f1c9a5", hair="#e0c068", style="long", top="#b8263a",
                    bottom="#2a2a36", cut="skirt", shoes="#5a1820"),
    "Person3": dict(female=False, skin="#8d5a3b", hair="#161210", style="cap", top="#3f7d3a",
                    bottom="#b59d6e", cut="trousers", shoes="#3a2a1c", cap="#c94f1c"),
    "Person4": dict(female=True, skin="#c68e66", hair="#2a1a12", style="bun", top="#e8c13a",
                    bottom="#3b6fb5", cut="trousers", shoes="#f2f2f2"),
    "Person5": dict(female=True, skin="#f3d2b8", hair="#8a3b1c", style="long", top="#7a3f9a",
                    bottom="#e6dccb", cut="skirt", shoes="#2b2b2b"),
    "Person6": dict(female=False, skin="#b07850", hair="#8f8f8f", style="short", top="#e2e2d8",
                    bottom="#4d4d55", cut="trousers", shoes="#402818"),
    "Gangster": dict(female=False, skin="#c99a75", hair="#141414", style="bandana", top="#1c1c20",
                     bottom="#2c2c33", cut="trousers", shoes="#0e0e0e", cap="#9e1a1a"),
}

# template: look, female voice, kind
PEOPLE = {
    "Pedestrian1": "Person1", "Pedestrian2": "Person2", "Pedestrian3": "Person3", "Pedestrian4": "Person4",
    "Civilian1": "Person6", "Civilian2": "Person5", "Civilian3": "Person3", "Civilian4": "Person4",
}
GANGSTERS = ("Gangster1", "Gangster2", "Gangster3")

HIP_Y = 0.95
SHOULDER = (0.24, 0.5)  # from the hips
NECK_Y = 0.58
LEG_X = 0.1
ARM_LENGTH = 0.62


def p(name, mesh, pos, scale, color, rot=(0, 0, 0)):
    return model_part(name, mesh, pos, scale, color, rot)


def body(look):
    """From the hips (its origin) to the neck."""
    L = LOOKS[look]
    parts = [
        p("pelvis", "box", (0, 0, 0), (0.34, 0.18, 0.2), L["bottom"]),
        p("belt", "box", (0, 0.1, 0), (0.35, 0.04, 0.21), "#2a1d14"),
    ]
    if L["female"]:
        parts += [
            p("waist", "box", (0, 0.22, 0), (0.3, 0.22, 0.18), L["top"]),
            p("chest", "box", (0, 0.42, 0.005), (0.38, 0.22, 0.2), L["top"]),
        ]
    else:
        parts += [
            p("waist", "box", (0, 0.22, 0), (0.34, 0.24, 0.2), L["top"]),
            p("chest", "box", (0, 0.42, 0), (0.44, 0.22, 0.22), L["top"]),
        ]
    if L["cut"] == "skirt":
        parts.append(p("skirt", "cylinder", (0, -0.12, 0), (0.42, 0.16, 0.3), L["bottom"]))
    parts.append(p("collar", "cylinder", (0, 0.55, 0), (0.12, 0.04, 0.12), L["skin"]))
    if look == "Gangster":
        parts += [p("chain", "box", (0, 0.47, 0.115), (0.16, 0.02, 0.01), "#d6b33a"),
                  p("jacketOpen", "box", (0, 0.3, 0.112), (0.06, 0.4, 0.01), "#ececec")]
    return parts


def head(look):
    """From the neck (its origin) up."""
    L = LOOKS[look]
    parts = [
        p("skull", "sphere", (0, 0.14, 0), (0.22, 0.26, 0.24), L["skin"]),
        p("eyeLeft", "sphere", (0.05, 0.17, 0.11), (0.03, 0.03, 0.02), "#1a1a1a"),
        p("eyeRight", "sphere", (-0.05, 0.17, 0.11), (0.03, 0.03, 0.02), "#1a1a1a"),
        p("nose", "box", (0, 0.13, 0.12), (0.03, 0.05, 0.03), L["skin"]),
        p("mouth", "box", (0, 0.07, 0.11), (0.07, 0.015, 0.02), "#8a3a34"),
    ]
    style = L["style"]
    if style == "short":
        parts.append(p("hair", "sphere", (0, 0.2, -0.01), (0.235, 0.18, 0.25), L["hair"]))
    elif style == "long":
        parts += [p("hair", "sphere", (0, 0.2, -0.01), (0.24, 0.2, 0.26), L["hair"]),
                  p("hairBack", "box", (0, 0.02, -0.09), (0.24, 0.32, 0.08), L["hair"])]
    elif style == "bun":
        parts += [p("hair", "sphere", (0, 0.2, -0.01), (0.235, 0.19, 0.25), L["hair"]),
                  p("bun", "sphere", (0, 0.26, -0.13), (0.11, 0.11, 0.11), L["hair"])]
    elif style == "cap":
        parts += [p("hair", "sphere", (0, 0.18, -0.01), (0.23, 0.16, 0.25), L["hair"]),
                  p("cap", "cylinder", (0, 0.25, 0), (0.24, 0.04, 0.25), L["cap"]),
                  p("peak", "box", (0, 0.23, 0.14), (0.18, 0.02, 0.1), L["cap"])]
    elif style == "bandana":
        parts += [p("hair", "sphere", (0, 0.19, -0.01), (0.23, 0.16, 0.25), L["hair"]),
                  p("bandana", "cylinder", (0, 0.22, 0), (0.235, 0.03, 0.255), L["cap"]),
                  p("glasses", "box", (0, 0.17, 0.115), (0.16, 0.035, 0.02), "#050505")]
    return parts


def arm(look):
    """The arm hanging from the shoulder joint (its origin)."""
    L = LOOKS[look]
    return [
        p("shoulder", "sphere", (0, -0.02, 0), (0.12, 0.12, 0.12), L["top"]),
        p("upperArm", "capsule", (0, -0.16, 0), (0.1, 0.16, 0.1), L["top"]),
        p("forearm", "capsule", (0, -0.43, 0), (0.085, 0.14, 0.085), L["skin"] if L["female"] else L["top"]),
        p("hand", "sphere", (0, -ARM_LENGTH + 0.03, 0), (0.08, 0.1, 0.07), L["skin"]),
    ]


def gun_arm(look):
    """The right arm of a gangster, a black pistol in its hand pointing along the arm."""
    return arm(look) + [
        p("grip", "box", (0, -0.6, 0.02), (0.035, 0.09, 0.05), "#101010"),
        p("slide", "box", (0, -0.64, 0.07), (0.04, 0.05, 0.16), "#2a2a2e"),
    ]


def leg(look):
    """From the hip joint (its origin) down to the sole at -HIP_Y."""
    L = LOOKS[look]
    bare = L["cut"] == "skirt"
    return [
        p("thigh", "capsule", (0, -0.23, 0), (0.14, 0.25, 0.14), L["skin"] if bare else L["bottom"]),
        p("shin", "capsule", (0, -0.66, 0), (0.11, 0.23, 0.11), L["skin"] if bare else L["bottom"]),
        p("shoe", "box", (0, -HIP_Y + 0.04, 0.04), (0.11, 0.08, 0.24), L["shoes"]),
    ]


def models():
    out = {}
    for look in LOOKS:
        out[look + "Body"] = body(look)
        out[look + "Head"] = head(look)
        out[look + "Arm"] = arm(look)
        out[look + "Leg"] = leg(look)
    out["GangsterGunArm"] = gun_arm("Gangster")
    return out


# ---- Animation controllers ------------------------------------------------------------------------------

BODY, HEAD = "Model/Body", "Model/Body/Head"
ARM_L, ARM_R = "Model/Body/ArmLeft", "Model/Body/ArmRight"
LEG_L, LEG_R = "Model/LegLeft", "Model/LegRight"
REST_ROT = {BODY: (0, 0, 0), HEAD: (0, 0, 0), ARM_L: (0, 0, 4), ARM_R: (0, 0, -4), LEG_L: (0, 0, 0),
            LEG_R: (0, 0, 0)}


def track(path, prop, keys):
    # Times rounded, so a key meant for the clip's end does not fall a hair beyond it.
    return {"path": path, "property": prop, "keys": [[round(k[0], 4)] + list(k[1:]) for k in keys]}


def rested(tracks, rest=None):
    """Every clip sets every part, so no clip leaves a limb where the last one put it."""
    rest = dict(REST_ROT, **(rest or {}))
    moved = {(t["path"], t["property"]) for t in tracks}
    out = list(tracks)
    for path, rot in rest.items():
        if (path, "rotation") not in moved:
            out.append(track(path, "rotation", [(0,) + rot]))
    if (BODY, "position") not in moved:
        out.append(track(BODY, "position", [(0, 0, HIP_Y, 0)]))
    return out


def swing(path, length, amplitude, phase=1, base=(0, 0, 0)):
    a = amplitude * phase
    bx, by, bz = base
    return track(path, "rotation", [(0, bx, by, bz), (length * 0.25, bx + a, by, bz), (length * 0.5, bx, by, bz),
                                    (length * 0.75, bx - a, by, bz), (length, bx, by, bz)])


def bob(length, depth, times=2):
    keys = []
    for i in range(2 * times + 1):
        keys.append((length * i / (2 * times), 0, HIP_Y - (depth if i % 2 else 0), 0))
    return track(BODY, "position", keys)


def shake(path, length, base, axis, amount, n):
    keys = []
    for i in range(n + 1):
        r = list(base)
        r[axis] += amount if i % 2 else -amount
        if i in (0, n):
            r = list(base)
        keys.append((length * i / n, *r))
    return track(path, "rotation", keys)


def clip(name, length, loop, tracks, rest=None):
    return {"clip": {"name": name, "length": length, "loop": loop, "tracks": rested(tracks, rest)}}


def idle(length=2.4):
    return clip("idle", length, True, [bob(length, 0.01, 1), track(HEAD, "rotation", [
        (0, 0, 0, 0), (length * 0.3, 0, 12, 0), (length * 0.7, 0, -10, 0), (length, 0, 0, 0)])])


def walk(length, legs, arms, bounce, rest=None, arm_tracks=None):
    tracks = [swing(LEG_L, length, legs), swing(LEG_R, length, legs, -1), bob(length, bounce)]
    tracks += arm_tracks if arm_tracks is not None else [
        swing(ARM_L, length, arms, -1, (0, 0, 4)), swing(ARM_R, length, arms, 1, (0, 0, -4))]
    return clip("walk", length, True, tracks, rest)


def gestures():
    wave_len, yell_len, angry_len, cry_len = 2.0, 1.6, 1.6, 2.6
    # The right arm up high, the hand swung from side to side.
    waving = clip("waving", wave_len, False, [
        track(ARM_R, "rotation", [(0, 0, 0, -4), (0.3, 0, 0, -150)] +
              [(0.3 + 0.25 * i, 0, 0, -150 + (20 if i % 2 else -20)) for i in range(1, 6)] +
              [(wave_len - 0.25, 0, 0, -150), (wave_len, 0, 0, -4)]),
        track(HEAD, "rotation", [(0, 0, 0, 0), (0.3, 0, 0, -6), (wave_len, 0, 0, 0)]),
    ])
    # Both arms thrown forward and up, the head back, a jolt with every shout.
    yelling = clip("yelling", yell_len, False, [
        track(ARM_L, "rotation", [(0, 0, 0, 4), (0.2, -110, 0, 25), (0.6, -90, 0, 15), (0.9, -115, 0, 25),
                                  (1.3, -95, 0, 15), (yell_len, 0, 0, 4)]),
        track(ARM_R, "rotation", [(0, 0, 0, -4), (0.2, -110, 0, -25), (0.6, -90, 0, -15), (0.9, -115, 0, -25),
                                  (1.3, -95, 0, -15), (yell_len, 0, 0, -4)]),
        track(HEAD, "rotation", [(0, 0, 0, 0), (0.2, -18, 0, 0), (0.6, -8, 0, 0), (0.9, -18, 0, 0),
                                 (yell_len, 0, 0, 0)]),
        track(BODY, "rotation", [(0, 0, 0, 0), (0.2, -6, 0, 0), (yell_len, 0, 0, 0)]),
    ])
    # Fists up in front, shaken, leaning in.
    angry = clip("angry", angry_len, False, [
        shake(ARM_L, angry_len, (-70, 0, 10), 0, 12, 8),
        shake(ARM_R, angry_len, (-70, 0, -10), 0, 12, 8),
        track(BODY, "rotation", [(0, 0, 0, 0), (0.2, 10, 0, 0), (angry_len - 0.2, 10, 0, 0), (angry_len, 0, 0, 0)]),
        shake(HEAD, angry_len, (8, 0, 0), 1, 10, 6),
    ])
    # Hands to the face, the head bowed, shoulders shaking with sobs.
    crying = clip("crying", cry_len, False, [
        track(ARM_L, "rotation", [(0, 0, 0, 4), (0.4, -125, 0, -22), (cry_len - 0.4, -125, 0, -22),
                                  (cry_len, 0, 0, 4)]),
        track(ARM_R, "rotation", [(0, 0, 0, -4), (0.4, -125, 0, 22), (cry_len - 0.4, -125, 0, 22),
                                  (cry_len, 0, 0, -4)]),
        track(HEAD, "rotation", [(0, 0, 0, 0), (0.4, 22, 0, 0), (cry_len - 0.4, 22, 0, 0), (cry_len, 0, 0, 0)]),
        bob(cry_len, 0.02, 6),
    ])
    return {"Waving": waving, "Yelling": yelling, "Angry": angry, "Crying": crying}


def pedestrian_controller():
    states = {"Idle": idle(), "Walk": walk(1.0, 28, 22, 0.03)}
    states.update(gestures())
    transitions = []
    for g in ("Waving", "Yelling", "Angry", "Crying"):
        transitions.append({"from": "any", "to": g, "conditions": [{"parameter": g}]})
        transitions.append({"from": g, "to": "Idle", "exitTime": 1.0})
    transitions += [
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "move", "equals": True},
                                                       {"parameter": "stop", "equals": False}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "stop", "equals": True}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "move", "equals": False}]},
    ]
    return {
        "parameters": {"stop": {"type": "bool", "default": True}, "move": {"type": "bool"},
                       "Waving": {"type": "trigger"}, "Yelling": {"type": "trigger"},
                       "Angry": {"type": "trigger"}, "Crying": {"type": "trigger"}},
        "entry": "Idle", "states": states, "transitions": transitions,
    }


# The gun arm held out level at the target; the other arm steadies at the side.
AIM = {ARM_R: (-88, 0, 0)}


def gangster_controller():
    length = 0.7
    stand = clip("aim", 1.6, True, [bob(1.6, 0.01, 1),
                                    track(ARM_R, "rotation", [(0, -88, 0, 0), (0.8, -86, 0, 0), (1.6, -88, 0, 0)]),
                                    track(ARM_L, "rotation", [(0, -20, 0, 12)])], AIM)
    run = walk(length, 38, 30, 0.05, AIM, [swing(ARM_L, length, 30, -1, (0, 0, 4)),
                                           track(ARM_R, "rotation", [(0, -80, 0, 0), (length / 2, -74, 0, 0),
                                                                     (length, -80, 0, 0)])])
    run["clip"]["name"] = "run"
    return {
        "parameters": {"stop": {"type": "bool"}, "move": {"type": "bool"}},
        "entry": "Aim",
        "states": {"Aim": stand, "Run": run},
        "transitions": [
            {"from": "Aim", "to": "Run", "conditions": [{"parameter": "move", "equals": True},
                                                        {"parameter": "stop", "equals": False}]},
            {"from": "Run", "to": "Aim", "conditions": [{"parameter": "stop", "equals": True}]},
            {"from": "Run", "to": "Aim", "conditions": [{"parameter": "move", "equals": False}]},
        ],
    }


# ---- Templates ------------------------------------------------------------------------------------------

def figure(look, gun=False):
    """The visible parts under "Model", placed at their joints."""
    sx, sy = SHOULDER
    arm_right = obj("ArmRight", [comp("MeshRenderer", mesh=("GangsterGunArm" if gun else look + "Arm"))],
                    position=[-sx, sy, 0])
    return obj("Model", children=[
        obj("Body", [comp("MeshRenderer", mesh=look + "Body")], [
            obj("Head", [comp("MeshRenderer", mesh=look + "Head")], position=[0, NECK_Y, 0]),
            obj("ArmLeft", [comp("MeshRenderer", mesh=look + "Arm")], position=[sx, sy, 0]),
            arm_right,
        ], position=[0, HIP_Y, 0]),
        obj("LegLeft", [comp("MeshRenderer", mesh=look + "Leg")], position=[LEG_X, HIP_Y, 0]),
        obj("LegRight", [comp("MeshRenderer", mesh=look + "Leg")], position=[-LEG_X, HIP_Y, 0]),
    ])


def person_body(speed, controller):
    return [
        comp("NavigationAgent", speed=speed, acceleration=8, angularSpeed=360, radius=0.35, height=1.8),
        comp("RigidBody", isKinematic=True, useGravity=False),
        comp("CapsuleCollider", radius=0.3, height=1.8, center=[0, 0.9, 0]),
        comp("AnimationController", controller=controller),
    ]


HITBOX_LAYER = 8


def pedestrian(name, look):
    return obj(name, person_body(1.5, "Pedestrian") + [comp("pedestrainWalk", randomMove=False)],
               [figure(look)])


def civilian(name, look):
    root = "/" + name
    return obj(name, person_body(1.5, "Pedestrian") + [
        # It notices only the avatar's hit box: the marker points are for the body's capsule.
        comp("SphereCollider", isTrigger=True, radius=0.5, center=[0, 0.9, 0], meetsLayers=1 << HITBOX_LAYER),
        comp("pedestrainWalk", randomMove=False),
        comp("CivillianAI", Female=LOOKS[look]["female"]),
        comp("civilianMoveRadius", coli=root + ":SphereCollider", radius=10),
    ], [figure(look)])


def gangster(name, shoot_delay):
    root = "/" + name
    muzzle = root + "/Muzzle"
    # At the pistol of the aiming arm, on the root so the arm's sway does not turn the shots.
    sx, sy = SHOULDER
    gun = obj("Muzzle", [
        comp("WeaponLauncher", projectile="EnemyBullet", fireRate=2, spread=1.5, muzzleEffect="MuzzleFlash",
             sound=muzzle + ":AudioSource"),
        comp("WeaponController", launchers=[muzzle + ":WeaponLauncher"]),
        comp("AudioSource", clip="shot_gun", volume=0.5, spatial=True),
    ], position=[-sx, HIP_Y + sy, ARM_LENGTH + 0.12])
    return obj(name, person_body(2.5, "Gangster") + [
        comp("DamageManager", HP=40, destroyReward=50, destroyObj=root + "/Model", effectparticles="HitSparks"),
        minimap_marker("opponent"),
        comp("gangsterAi", shootDelay=shoot_delay, weapon=muzzle + ":WeaponController", fireSpawn=muzzle),
        comp("OpponentAim"),
    ], [figure("Gangster", gun=True), gun], tag="Enemy")


def voices():
    return obj("CivilianVoices", [
        comp("AudioSource", volume=0.9),
        comp("ExternalSoundManager", CivillianMaleClips=["voice_civilian_male_1", "voice_civilian_male_2"],
             CivillianFemaleClips=["voice_civilian_female_1", "voice_civilian_female_2"]),
    ])


def build():
    for name, parts in models().items():
        write_json(os.path.join(ROOT, "models", name + ".json"), {"parts": parts})
    write_json(os.path.join(ROOT, "animations", "Pedestrian.json"), pedestrian_controller())
    write_json(os.path.join(ROOT, "animations", "Gangster.json"), gangster_controller())
    templates = {}
    for name, look in PEOPLE.items():
        templates[name] = (pedestrian if name.startswith("Pedestrian") else civilian)(name, look)
    for i, name in enumerate(GANGSTERS):
        templates[name] = gangster(name, 1.2 + 0.3 * i)
    templates["CivilianVoices"] = voices()
    for name, o in templates.items():
        write_json(os.path.join(ROOT, "templates", name + ".json"), {"object": o})


if __name__ == "__main__":
    build()
