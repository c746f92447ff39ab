#!/usr/bin/env python3
"""Writes the avatar's forms and transformation models from the part tables below. Run from the repository
root:
    python3 tools/make_models.py [--preview DIR]
It writes content/models/{Robot,Car,Deer}*.json, content/animations/{Robot,Car,Turtle,RobotToCar,
RobotsToturtle}.json and content/templates/{Robot,Car,Turtle,RobotToCar0..5,RobotsToturtle0..5}.json.
With --preview it also writes a small content folder to DIR (templates, models, animations and a scene
"Preview" that lines up every robot colour, the car, the deer and both transformations) for screenshots.
The generated files are committed; a build never runs this.

What the game drives (each form template carries an AnimationController named after it):
- Robot, Turtle: bool "running", bool "sprinting" (sprints only while running too), trigger "jump", bool
  "grounded" (default true; false leaves the ground pose for "Air"). Limbs are child objects (Body,
  Body/Head, Body/ArmLeft, LegLeft, ...); each renderer wears the robot's body colour as material 0.
  The powers: the robot's bools "kick" (front kick, 0.6 s), "stomp" (jump and slam, 1 s) and "spell" (arms
  raised to cast, 0.8 s); the deer's "kick" (rear legs kick back, 0.6 s) and "hit" (head-butt, 0.5 s). A
  power's move starts from whatever the form is doing while its bool is true, plays once, and hands back
  to Idle (then Run or Air as the other parameters say) once the bool is false and the move is over.
- Car: float "wheelSpeed" (m/s, signed: rolls above 0.2, fast above 10, backwards below -0.2), float
  "steer" (-1 full left .. 1 full right turns FrontLeftWheel and FrontRightWheel 30 degrees); each
  wheel object steers and its child "Tyre" spins.
- RobotToCar0..5 / RobotsToturtle0..5 (one per robot id, colours baked in): states robot, robotToCar, car,
  carToRobot (or robot, robotToTurtle, turtle, turtleToRobot) on the triggers "car", "turtle" and "robot".
- Every form has a "camTarget" child at about head height. Forms stand with their origin on the ground.

Sizes: box scale is its size; sphere scale its diameter; cylinder scale is (diameter, half height, diameter);
capsule scale (diameter, a quarter of its height, diameter). Forms face +z with y up, so their left is +x.
"""
import math
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

# Body colour by robot id: the one material every form's renderers wear (slot 0 of their models).
ROBOT_COLORS = [
    [0.55, 0.34, 0.18, 1],  # 0 brown
    [0.16, 0.38, 0.86, 1],  # 1 blue
    [0.18, 0.62, 0.26, 1],  # 2 green
    [0.80, 0.12, 0.12, 1],  # 3 red
    [0.95, 0.74, 0.10, 1],  # 4 yellow
    [0.50, 0.22, 0.78, 1],  # 5 purple
]
# The two skins the skin screens sell for robots 0 to 3, keyed by the play scene's slot names (car1 is
# robot 0): the body colour of skin 1 and of skin 2, each unlike the robot's own colour and the other skin.
# The car form wears them over a pattern (SKIN_PATTERNS, skin 1 then skin 2), the robot form plain.
SKINS = {"car1": ([0.95, 0.45, 0.7, 1], [0.1, 0.68, 0.72, 1]), "car2": ([0.1, 0.1, 0.12, 1], [0.9, 0.9, 0.93, 1]),
         "car3": ([0.95, 0.85, 0.3, 1], [0.95, 0.45, 0.1, 1]), "car4": ([0.92, 0.92, 0.95, 1], [0.42, 0.48, 0.2, 1])}
SKIN_PATTERNS = ("stripes", "noise")
# Colours that stay the same whatever the robot: joints, trim, glass, lights.
FIXED = {
    "dark": [0.16, 0.16, 0.18, 1], "steel": [0.55, 0.57, 0.6, 1], "chrome": [0.82, 0.84, 0.86, 1],
    "glow": [0.35, 0.9, 1.0, 1], "glass": [0.12, 0.2, 0.3, 1], "tyre": [0.08, 0.08, 0.09, 1],
    "head": [1.0, 0.95, 0.75, 1], "tail": [0.9, 0.1, 0.08, 1], "antler": [0.86, 0.78, 0.6, 1],
    "belly": [0.85, 0.8, 0.7, 1], "nose": [0.1, 0.1, 0.1, 1],
}
BODY_SHADE = {"body": 1.0, "body2": 0.72}  # the body colour, and a darker shade of it
ROBOT_IDS = range(len(ROBOT_COLORS))
CAR_MORPH, DEER_MORPH = 4.5, 5.5


def part(name, mesh, pos, scale, look, rot=(0, 0, 0)):
    return {"name": name, "mesh": mesh, "pos": list(pos), "rot": list(rot), "scale": list(scale), "look": look}


def mirror(parts, side_from, side_to):
    """The same parts on the other side: x negated, rolls and yaws turned the other way."""
    out = []
    for p in parts:
        q = dict(p, name=p["name"].replace(side_from, side_to), pos=[-p["pos"][0]] + p["pos"][1:],
                 rot=[p["rot"][0], -p["rot"][1], -p["rot"][2]])
        out.append(q)
    return out


# ---- The forms, as groups of parts around pivots (world rest positions) --------------------------------
# A group: (name, parent group or None, pivot, parts). Parts are given in the form's space at rest.

def robot_groups():
    body = [
        part("pelvis", "box", (0, 1.12, 0), (0.72, 0.28, 0.46), "dark"),
        part("waist", "cylinder", (0, 1.32, 0), (0.5, 0.1, 0.36), "steel"),
        part("torso", "box", (0, 1.68, 0), (1.0, 0.62, 0.58), "body"),
        part("chest", "box", (0, 1.74, 0.3), (0.78, 0.4, 0.06), "body2"),
        part("core", "sphere", (0, 1.72, 0.34), (0.2, 0.2, 0.08), "glow"),
        part("windscreen", "box", (0, 1.96, 0.26), (0.8, 0.14, 0.08), "glass"),
        part("grille", "box", (0, 1.46, 0.3), (0.5, 0.12, 0.04), "chrome"),
        part("backpack", "box", (0, 1.7, -0.36), (0.7, 0.5, 0.2), "body2"),
        part("exhaustLeft", "cylinder", (0.22, 1.98, -0.42), (0.1, 0.16, 0.1), "chrome"),
        part("exhaustRight", "cylinder", (-0.22, 1.98, -0.42), (0.1, 0.16, 0.1), "chrome"),
        part("neck", "cylinder", (0, 2.05, 0), (0.2, 0.06, 0.2), "dark"),
    ]
    head = [
        part("helmet", "box", (0, 2.3, 0), (0.4, 0.36, 0.4), "body"),
        part("crest", "box", (0, 2.5, 0.02), (0.08, 0.1, 0.36), "body2"),
        part("visor", "box", (0, 2.32, 0.2), (0.32, 0.09, 0.03), "glow"),
        part("mouth", "box", (0, 2.19, 0.2), (0.2, 0.06, 0.03), "steel"),
        part("earLeft", "cylinder", (0.22, 2.3, 0), (0.12, 0.04, 0.12), "steel", (0, 0, 90)),
        part("earRight", "cylinder", (-0.22, 2.3, 0), (0.12, 0.04, 0.12), "steel", (0, 0, 90)),
        part("antenna", "cylinder", (0.16, 2.6, -0.1), (0.03, 0.14, 0.03), "chrome"),
    ]
    arm_left = [
        part("shoulderLeft", "box", (0.66, 1.92, 0), (0.4, 0.34, 0.5), "body"),
        part("upperArmLeft", "capsule", (0.68, 1.6, 0), (0.22, 0.2, 0.22), "steel"),
        part("forearmLeft", "box", (0.68, 1.22, 0.02), (0.28, 0.42, 0.3), "body2"),
        part("fistLeft", "box", (0.68, 0.94, 0.04), (0.24, 0.22, 0.26), "dark"),
    ]
    leg_left = [
        part("thighLeft", "capsule", (0.24, 0.86, 0), (0.28, 0.2, 0.28), "steel"),
        part("shinLeft", "box", (0.25, 0.42, 0.02), (0.34, 0.56, 0.38), "body"),
        part("kneeLeft", "box", (0.25, 0.7, 0.2), (0.26, 0.16, 0.08), "body2"),
        part("wheelLegLeft", "cylinder", (0.46, 0.42, -0.04), (0.42, 0.07, 0.42), "tyre", (0, 0, 90)),
        part("footLeft", "box", (0.25, 0.07, 0.08), (0.32, 0.14, 0.5), "dark"),
    ]
    return [
        ("Body", None, (0, 1.1, 0), body),
        ("Head", "Body", (0, 2.05, 0), head),
        ("ArmLeft", "Body", (0.66, 1.9, 0), arm_left),
        ("ArmRight", "Body", (-0.66, 1.9, 0), mirror(arm_left, "Left", "Right")),
        ("LegLeft", None, (0.24, 1.05, 0), leg_left),
        ("LegRight", None, (-0.24, 1.05, 0), mirror(leg_left, "Left", "Right")),
    ]


WHEEL_Z, WHEEL_X, WHEEL_R = 1.3, 0.86, 0.38


def car_groups():
    body = [
        part("chassis", "box", (0, 0.55, 0), (1.8, 0.46, 4.1), "body"),
        part("skirt", "box", (0, 0.34, 0), (1.7, 0.12, 3.7), "dark"),
        part("hood", "box", (0, 0.8, 1.25), (1.6, 0.08, 1.5), "body2"),
        part("cabin", "box", (0, 1.02, -0.3), (1.5, 0.5, 1.9), "body"),
        part("windscreen", "box", (0, 1.02, 0.67), (1.36, 0.4, 0.06), "glass", (-28, 0, 0)),
        part("rearWindow", "box", (0, 1.04, -1.25), (1.3, 0.36, 0.06), "glass", (30, 0, 0)),
        part("windowLeft", "box", (0.76, 1.04, -0.3), (0.04, 0.32, 1.6), "glass"),
        part("windowRight", "box", (-0.76, 1.04, -0.3), (0.04, 0.32, 1.6), "glass"),
        part("bumperFront", "box", (0, 0.42, 2.08), (1.84, 0.2, 0.14), "chrome"),
        part("bumperRear", "box", (0, 0.42, -2.08), (1.84, 0.2, 0.14), "chrome"),
        part("grille", "box", (0, 0.6, 2.06), (0.9, 0.16, 0.04), "dark"),
        part("headlightLeft", "box", (0.62, 0.64, 2.06), (0.34, 0.12, 0.04), "head"),
        part("headlightRight", "box", (-0.62, 0.64, 2.06), (0.34, 0.12, 0.04), "head"),
        part("taillightLeft", "box", (0.66, 0.64, -2.06), (0.3, 0.1, 0.04), "tail"),
        part("taillightRight", "box", (-0.66, 0.64, -2.06), (0.3, 0.1, 0.04), "tail"),
        part("spoiler", "box", (0, 1.02, -1.95), (1.6, 0.06, 0.3), "body2"),
        part("spoilerPostLeft", "box", (0.6, 0.88, -1.95), (0.06, 0.22, 0.1), "dark"),
        part("spoilerPostRight", "box", (-0.6, 0.88, -1.95), (0.06, 0.22, 0.1), "dark"),
        part("exhaust", "cylinder", (0.5, 0.36, -2.12), (0.12, 0.08, 0.12), "chrome", (90, 0, 0)),
    ]
    groups = [("Body", None, (0, 0, 0), body)]
    for wheel, (x, z) in (("FrontLeft", (WHEEL_X, WHEEL_Z)), ("FrontRight", (-WHEEL_X, WHEEL_Z)),
                          ("RearLeft", (WHEEL_X, -WHEEL_Z)), ("RearRight", (-WHEEL_X, -WHEEL_Z))):
        tyre = [part(f"tyre{wheel}", "cylinder", (x, WHEEL_R, z), (2 * WHEEL_R, 0.13, 2 * WHEEL_R), "tyre",
                     (0, 0, 90)),
                part(f"hub{wheel}", "cylinder", (x + (0.14 if x > 0 else -0.14), WHEEL_R, z), (0.4, 0.02, 0.4),
                     "chrome", (0, 0, 90)),
                part(f"spoke{wheel}", "box", (x + (0.15 if x > 0 else -0.15), WHEEL_R, z), (0.03, 0.6, 0.1),
                     "dark")]
        # The wheel object steers (yaw); its Tyre child spins (pitch) about the steered axle.
        groups.append((f"{wheel}Wheel", None, (x, WHEEL_R, z), []))
        groups.append(("Tyre", f"{wheel}Wheel", (x, WHEEL_R, z), tyre))
    return groups


def deer_groups():
    body = [
        part("barrel", "capsule", (0, 1.3, 0), (0.7, 0.45, 0.7), "body", (90, 0, 0)),
        part("belly", "box", (0, 1.1, 0), (0.5, 0.16, 1.2), "belly"),
        part("withers", "box", (0, 1.52, 0.38), (0.5, 0.2, 0.5), "body2"),
        part("rump", "sphere", (0, 1.36, -0.6), (0.66, 0.6, 0.6), "body"),
        part("tail", "capsule", (0, 1.5, -0.95), (0.12, 0.08, 0.12), "belly", (-50, 0, 0)),
        part("spine", "box", (0, 1.66, -0.05), (0.16, 0.05, 1.1), "steel"),
    ]
    head = [
        part("neck", "capsule", (0, 1.78, 0.78), (0.32, 0.24, 0.32), "body", (35, 0, 0)),
        part("skull", "box", (0, 2.12, 0.98), (0.3, 0.3, 0.4), "body"),
        part("snout", "box", (0, 2.04, 1.24), (0.2, 0.18, 0.26), "body2"),
        part("nose", "sphere", (0, 2.06, 1.38), (0.1, 0.08, 0.06), "nose"),
        part("eyeLeft", "sphere", (0.15, 2.18, 1.08), (0.07, 0.07, 0.07), "glow"),
        part("eyeRight", "sphere", (-0.15, 2.18, 1.08), (0.07, 0.07, 0.07), "glow"),
        part("earLeft", "box", (0.22, 2.28, 0.9), (0.2, 0.06, 0.1), "body2", (0, 0, 25)),
        part("earRight", "box", (-0.22, 2.28, 0.9), (0.2, 0.06, 0.1), "body2", (0, 0, -25)),
        part("antlerLeft", "cylinder", (0.13, 2.46, 0.9), (0.05, 0.2, 0.05), "antler", (0, 0, -25)),
        part("antlerRight", "cylinder", (-0.13, 2.46, 0.9), (0.05, 0.2, 0.05), "antler", (0, 0, 25)),
        part("tineLeft", "cylinder", (0.28, 2.62, 0.9), (0.04, 0.12, 0.04), "antler", (0, 0, -60)),
        part("tineRight", "cylinder", (-0.28, 2.62, 0.9), (0.04, 0.12, 0.04), "antler", (0, 0, 60)),
        part("browLeft", "cylinder", (0.14, 2.56, 1.02), (0.035, 0.1, 0.035), "antler", (40, 0, 0)),
        part("browRight", "cylinder", (-0.14, 2.56, 1.02), (0.035, 0.1, 0.035), "antler", (40, 0, 0)),
    ]
    groups = [("Body", None, (0, 1.3, 0), body), ("Head", "Body", (0, 1.6, 0.6), head)]
    for leg, (x, z) in (("FrontLeft", (0.22, 0.5)), ("FrontRight", (-0.22, 0.5)),
                        ("BackLeft", (0.22, -0.55)), ("BackRight", (-0.22, -0.55))):
        parts = [part(f"thigh{leg}", "capsule", (x, 0.98, z), (0.2, 0.16, 0.22), "body"),
                 part(f"shin{leg}", "cylinder", (x, 0.5, z), (0.1, 0.22, 0.1), "steel"),
                 part(f"hoof{leg}", "box", (x, 0.1, z + 0.03), (0.14, 0.2, 0.18), "dark")]
        groups.append((f"Leg{leg}", None, (x, 1.15, z), parts))
    return groups


FORMS = {"Robot": robot_groups, "Car": car_groups, "Turtle": deer_groups}
MODEL_NAMES = {"Robot": "Robot", "Car": "Car", "Turtle": "Deer"}
CAM_TARGET = {"Robot": (0, 2.1, 0), "Car": (0, 1.3, 0), "Turtle": (0, 2.0, 0.6)}


def flat_parts(form):
    return [p for _, _, _, parts in FORMS[form]() for p in parts]


def color_of(look, robot_id):
    if look in BODY_SHADE:
        s = BODY_SHADE[look]
        c = ROBOT_COLORS[robot_id]
        return [round(c[0] * s, 3), round(c[1] * s, 3), round(c[2] * s, 3), 1]
    return FIXED[look]


def v(xs):
    return [round(float(x), 4) for x in xs]


def model_part(p, origin):
    out = {"name": p["name"], "mesh": p["mesh"], "position": v(a - b for a, b in zip(p["pos"], origin))}
    if any(p["rot"]):
        out["rotation"] = v(p["rot"])
    out["scale"] = v(p["scale"])
    if p["look"] in BODY_SHADE:
        # Slot 0 is the robot's body colour; the darker shade multiplies it.
        out["material"] = 0
        if BODY_SHADE[p["look"]] != 1.0:
            s = BODY_SHADE[p["look"]]
            out["color"] = [s, s, s, 1]
    else:
        out["color"] = FIXED[p["look"]]
    return out


# ---- Form templates and their animation controllers -----------------------------------------------------

def form_template(form, robot_id=0):
    """The form as child objects around pivots, each drawn as one model whose slot 0 is the body colour."""
    model = MODEL_NAMES[form]
    groups = FORMS[form]()
    pivots = {g[0]: g for g in groups}
    material = [{"name": f"robot{robot_id}", "color": ROBOT_COLORS[robot_id]}]
    nodes = {}
    roots = []
    for name, parent, pivot, parts in groups:
        base = pivots[parent][2] if parent else (0, 0, 0)
        node = {"name": name, "position": v(a - b for a, b in zip(pivot, base))}
        if parts:
            node["components"] = [{"type": "MeshRenderer", "fields": {"mesh": f"{model}{group_model(form, name, parent)}",
                                                                       "materials": material}}]
        nodes[(parent, name)] = node
        (nodes[(pivots[parent][1], parent)].setdefault("children", []) if parent else roots).append(node)
    roots.append({"name": "camTarget", "position": v(CAM_TARGET[form])})
    return {"object": {"name": form, "components": [
        {"type": "AnimationController", "fields": {"controller": form}}], "children": roots}}


def group_model(form, name, parent):
    return f"{parent}{name}" if name == "Tyre" else name


def form_models(form):
    model = MODEL_NAMES[form]
    out = {}
    for name, parent, pivot, parts in FORMS[form]():
        if parts:
            out[f"{model}{group_model(form, name, parent)}"] = {"parts": [model_part(p, pivot) for p in parts]}
    # The whole form as one model, for a renderer that draws it without moving parts.
    out[model] = {"parts": [model_part(p, (0, 0, 0)) for p in flat_parts(form)]}
    return out


def track(path, prop, keys, by=None):
    t = {"path": path, "property": prop}
    if by:
        t["by"] = by
    t["keys"] = [[round(k[0], 4)] + v(k[1]) for k in keys]
    return t


def cycle(length, path, prop, amplitude, base=(0, 0, 0), phase=0.0, samples=4):
    """A looping swing: base + amplitude * sin, keyed at `samples` points a cycle (linear between)."""
    keys = []
    for i in range(samples + 1):
        t = length * i / samples
        s = math.sin(2 * math.pi * (i / samples + phase))
        keys.append((t, [b + a * s for a, b in zip(amplitude, base)]))
    return track(path, prop, keys)


def legged_controller(form, limbs, body_path, pivots, powers=()):
    """Idle, run, sprint, jump and air for a form on legs, and its powers. limbs: (path, swing phase, kind);
    powers: (bool parameter, state, clip length, tracks)."""
    body_rest = pivots[body_path]

    def gait(length, swing, bob, lean):
        tracks = [cycle(length / 2, body_path, "position", (0, bob, 0), body_rest, 0.25),
                  track(body_path, "rotation", [(0, (lean, 0, 0))])]
        for path, phase, kind in limbs:
            amount = swing if kind == "leg" else swing * 0.9
            tracks.append(cycle(length, path, "rotation", (amount, 0, 0), (0, 0, 0), phase))
        return tracks

    idle = [cycle(2.0, body_path, "position", (0, 0.025, 0), body_rest, 0.0),
            track(body_path, "rotation", [(0, (0, 0, 0))])]
    for path, phase, kind in limbs:
        idle.append(cycle(2.0, path, "rotation", (3 if kind == "arm" else 0, 0, 0), (0, 0, 0), 0.0))
    jump_pose = [track(body_path, "position", [(0, body_rest), (0.15, v(a + b for a, b in zip(body_rest, (0, -0.12, 0)))),
                                              (0.35, body_rest)]),
                 track(body_path, "rotation", [(0, (0, 0, 0)), (0.3, (-8, 0, 0))])]
    for path, phase, kind in limbs:
        tuck = -45 if kind == "leg" else (-150 if kind == "arm" else 30)
        if phase >= 0.5 and kind == "leg":
            tuck = 25
        jump_pose.append(track(path, "rotation", [(0, (0, 0, 0)), (0.3, (tuck, 0, 0))]))
    air = [track(t["path"], t["property"], [(0, t["keys"][-1][1:])]) for t in jump_pose]

    running = {"parameter": "running", "equals": True}
    walking_off = {"parameter": "running", "equals": False}
    sprint_on = {"parameter": "sprinting", "equals": True}
    sprint_off = {"parameter": "sprinting", "equals": False}
    grounded = {"parameter": "grounded", "equals": True}
    airborne = {"parameter": "grounded", "equals": False}
    fast = 0.7 if form == "Robot" else 0.6
    states = {
        "Idle": {"clip": {"name": "idle", "length": 2.0, "loop": True, "tracks": idle}},
        "Run": {"clip": {"name": "run", "length": fast, "loop": True, "tracks": gait(fast, 35, 0.05, 4)}},
        "Sprint": {"clip": {"name": "sprint", "length": round(fast * 0.64, 3), "loop": True,
                            "tracks": gait(fast * 0.64, 55, 0.08, 12)}},
        "Jump": {"clip": {"name": "jump", "length": 0.5, "tracks": jump_pose}},
        "Air": {"clip": {"name": "air", "length": 1.0, "loop": True, "tracks": air}},
    }
    parameters = {"running": {"type": "bool"}, "sprinting": {"type": "bool"}, "jump": {"type": "trigger"},
                  "grounded": {"type": "bool", "default": True}}
    power_in, power_out = [], []
    for flag, state, length, tracks in powers:
        parameters[flag] = {"type": "bool"}
        states[state] = {"clip": {"name": flag, "length": length, "tracks": tracks}}
        # The power interrupts whatever runs; the move always plays to its end, then hands straight to the
        # state the form is in by then (no frame of the idle pose in the middle of a run).
        power_in.append({"from": "any", "to": state, "conditions": [{"parameter": flag, "equals": True}]})
        done = {"parameter": flag, "equals": False}
        for to, when in (("Air", [airborne]), ("Sprint", [running, sprint_on]), ("Run", [running]), ("Idle", [])):
            power_out.append({"from": state, "to": to, "conditions": [done] + when, "exitTime": 1.0})
    settle(states, pivots)
    for state, events in FORM_EVENTS.get(form, {}).items():
        states[state]["clip"]["events"] = [{"time": t, "operation": op} for t, op in events]
    return {
        "parameters": parameters,
        "entry": "Idle",
        "states": states,
        "transitions": [
            {"from": "any", "to": "Jump", "conditions": [{"parameter": "jump"}]},
            *power_in,
            *power_out,
            {"from": "Jump", "to": "Air", "conditions": [airborne], "exitTime": 1.0},
            {"from": "Jump", "to": "Idle", "conditions": [grounded], "exitTime": 1.0},
            {"from": "Air", "to": "Idle", "conditions": [grounded]},
            {"from": "Idle", "to": "Air", "conditions": [airborne]},
            {"from": "Run", "to": "Air", "conditions": [airborne]},
            {"from": "Sprint", "to": "Air", "conditions": [airborne]},
            {"from": "Idle", "to": "Sprint", "conditions": [running, sprint_on]},
            {"from": "Idle", "to": "Run", "conditions": [running]},
            {"from": "Run", "to": "Idle", "conditions": [walking_off]},
            {"from": "Run", "to": "Sprint", "conditions": [sprint_on]},
            {"from": "Sprint", "to": "Idle", "conditions": [walking_off]},
            {"from": "Sprint", "to": "Run", "conditions": [sprint_off]},
        ],
    }


# What the forms' clips call on their own object: the robot's foot dust as it first sets off in a level
# (particlesonfeet; not from its idle, which plays on behind the end panels and would use the level's one
# showing up for the next level) and
# the power sound of its spell and stomp (powerSoundplay); the deer's hoof steps and run sound
# (DamageManagerTurtle) and the sound of its kick (powerSoundplay1).
FORM_EVENTS = {
    "Robot": {"Run": [(0.05, "feetparticleson"), (0.1, "chup")], "Spell": [(0.05, "PlaySound")],
              "Stomp": [(0.05, "PlaySound")]},
    "Turtle": {"Run": [(0.01, "FootSound")], "Sprint": [(0.01, "PlayRunSound")],
               "Idle": [(0.01, "FootSoundStop"), (0.01, "StopRunSound")], "Kick": [(0.05, "PlaySound")]},
}
# And the transformation models' clips: the voice of the change (transformSoundEvent), once per model.
TRANSFORM_EVENTS = {"car": ("rbToCarFun", "CarToRobot"), "turtle": ("rbToTurtle", "turToRobot")}


def pivots_of(form):
    groups = FORMS[form]()
    by = {g[0]: g for g in groups}
    out = {}
    for name, parent, pivot, _ in groups:
        base = by[parent][2] if parent else (0, 0, 0)
        path = f"{parent}/{name}" if parent else name
        out[path] = v(a - b for a, b in zip(pivot, base))
    return out


def settle(states, pivots):
    """Every state places every part some state moves, so no state leaves a part where another put it (a
    stomp interrupted by a jump must not leave the legs in the air)."""
    moved = []
    for st in states.values():
        for t in st["clip"]["tracks"]:
            if (t["path"], t["property"]) not in moved:
                moved.append((t["path"], t["property"]))
    rest = {"position": None, "rotation": [0, 0, 0], "scale": [1, 1, 1]}
    for st in states.values():
        tracks = st["clip"]["tracks"]
        have = {(t["path"], t["property"]) for t in tracks}
        for path, prop in moved:
            if (path, prop) not in have:
                tracks.append(track(path, prop, [(0, pivots[path] if prop == "position" else rest[prop])]))


def offset(base, d):
    return v(a + b for a, b in zip(base, d))


def robot_powers(pivots):
    body = pivots["Body"]
    legs_pitch = lambda keys: [track("LegLeft", "rotation", [(t, (l, 0, 0)) for t, l, _ in keys]),
                               track("LegRight", "rotation", [(t, (r, 0, 0)) for t, _, r in keys])]
    arms = lambda keys: [track("Body/ArmLeft", "rotation", [(t, (p, 0, roll)) for t, p, roll in keys]),
                         track("Body/ArmRight", "rotation", [(t, (p, 0, -roll)) for t, p, roll in keys])]
    # Pitch below 0 swings a limb forward (+z); a body pitch below 0 leans it back.
    kick = [track("Body", "position", [(0, body), (0.1, offset(body, (0, -0.05, 0))), (0.3, offset(body, (0, 0.03, -0.05))),
                                       (0.6, body)]),
            track("Body", "rotation", [(0, (0, 0, 0)), (0.3, (-12, 0, 0)), (0.45, (-8, 0, 0)), (0.6, (0, 0, 0))]),
            *legs_pitch([(0, 0, 0), (0.1, 4, 20), (0.28, 6, -95), (0.42, 3, -60), (0.6, 0, 0)]),
            *arms([(0, 0, 0), (0.28, -35, 25), (0.6, 0, 0)])]
    # The jump and slam: crouch, rise 0.7 with the legs tucked under, slam down into a deep crouch, stand.
    # A leg is one rigid piece, so a bent knee reads as the leg pitched forward with its hip lowered to
    # keep the foot on the ground.
    crouch, bend = 0.1, -25

    hips = [(0, (0, 0, 0)), (0.15, (0, -crouch, 0)), (0.42, (0, 0.7, 0)), (0.58, (0, 0.5, 0)),
            (0.66, (0, -crouch, 0)), (0.82, (0, -crouch, 0)), (1.0, (0, 0, 0))]
    stomp = [track("Body", "position", [(t, offset(body, d)) for t, d in
                                        ((0, (0, 0, 0)), (0.15, (0, -0.22, 0)), (0.42, (0, 0.7, 0)),
                                         (0.58, (0, 0.5, 0)), (0.66, (0, -0.3, 0)), (0.82, (0, -0.25, 0)),
                                         (1.0, (0, 0, 0)))]),
             track("Body", "rotation", [(0, (0, 0, 0)), (0.15, (14, 0, 0)), (0.42, (-6, 0, 0)), (0.66, (18, 0, 0)),
                                        (0.82, (12, 0, 0)), (1.0, (0, 0, 0))]),
             *[track(p, "position", [(t, offset(pivots[p], d)) for t, d in hips]) for p in ("LegLeft", "LegRight")],
             *legs_pitch([(0, 0, 0), (0.15, bend, bend), (0.42, -50, -50), (0.58, -20, -20), (0.66, bend, bend),
                          (0.82, bend, bend), (1.0, 0, 0)]),
             *arms([(0, 0, 0), (0.15, 20, 10), (0.42, -165, 15), (0.66, -40, 30), (0.82, -30, 25), (1.0, 0, 0)])]
    # The cast: arms raised high and spread, held, then thrown forward at the target.
    spell = [track("Body", "position", [(0, body), (0.3, offset(body, (0, 0.05, 0))), (0.6, offset(body, (0, 0, 0.05))),
                                        (0.8, body)]),
             track("Body", "rotation", [(0, (0, 0, 0)), (0.3, (-10, 0, 0)), (0.5, (-10, 0, 0)), (0.6, (8, 0, 0)),
                                        (0.8, (0, 0, 0))]),
             *legs_pitch([(0, 0, 0), (0.3, 6, -6), (0.6, 6, -10), (0.8, 0, 0)]),
             *arms([(0, 0, 0), (0.3, -160, 25), (0.5, -165, 30), (0.6, -95, 8), (0.8, 0, 0)])]
    return [("kick", "Kick", 0.6, kick), ("stomp", "Stomp", 1.0, stomp), ("spell", "Spell", 0.8, spell)]


def deer_powers(pivots):
    body = pivots["Body"]
    back, front = ("LegBackLeft", "LegBackRight"), ("LegFrontLeft", "LegFrontRight")
    # The rear kick: weight onto the front legs (body pitched nose-down about the front hips, so the rump
    # rises), both rear legs thrown back (pitch above 0) and pulled in again.
    pitch_keys = [(0, 0), (0.1, -4), (0.25, 12), (0.4, 8), (0.6, 0)]
    hip = [0, pivots[front[0]][1] - body[1], pivots[front[0]][2] - body[2]]

    def lift(deg):
        # Raise the body so the front hips stay where they are while it pitches.
        a = math.radians(deg)
        y = hip[1] * math.cos(a) - hip[2] * math.sin(a)
        return hip[1] - y

    def rear_hip(deg, leg):
        a = math.radians(deg)
        rel = [pivots[leg][1] - body[1], pivots[leg][2] - body[2]]
        y = rel[0] * math.cos(a) - rel[1] * math.sin(a) + lift(deg)
        z = rel[0] * math.sin(a) + rel[1] * math.cos(a)
        return v([pivots[leg][0], body[1] + y, body[2] + z])

    kick = [track("Body", "position", [(t, offset(body, (0, lift(d), 0))) for t, d in pitch_keys]),
            track("Body", "rotation", [(t, (d, 0, 0)) for t, d in pitch_keys]),
            *[track(leg, "position", [(t, rear_hip(d, leg)) for t, d in pitch_keys]) for leg in back],
            *[track(leg, "rotation", [(0, (0, 0, 0)), (0.1, (-15, 0, 0)), (0.25, (75, 0, 0)), (0.4, (45, 0, 0)),
                                      (0.6, (0, 0, 0))]) for leg in back],
            *[track(leg, "rotation", [(0, (0, 0, 0)), (0.25, (-6, 0, 0)), (0.6, (0, 0, 0))]) for leg in front],
            track("Body/Head", "rotation", [(0, (0, 0, 0)), (0.25, (-15, 0, 0)), (0.6, (0, 0, 0))])]
    # The head-butt: the head rears up, then the head and neck dip forward with a lunge of the body.
    hit = [track("Body", "position", [(0, body), (0.12, offset(body, (0, 0, -0.06))), (0.28, offset(body, (0, -0.04, 0.18))),
                                      (0.5, body)]),
           track("Body", "rotation", [(0, (0, 0, 0)), (0.12, (-4, 0, 0)), (0.28, (6, 0, 0)), (0.5, (0, 0, 0))]),
           track("Body/Head", "rotation", [(0, (0, 0, 0)), (0.12, (-20, 0, 0)), (0.28, (45, 0, 0)), (0.36, (40, 0, 0)),
                                           (0.5, (0, 0, 0))]),
           *[track(leg, "rotation", [(0, (0, 0, 0)), (0.28, (-12 if leg in front else 10, 0, 0)), (0.5, (0, 0, 0))])
             for leg in front + back]]
    return [("kick", "Kick", 0.6, kick), ("hit", "Hit", 0.5, hit)]


def robot_controller():
    limbs = [("LegLeft", 0.0, "leg"), ("LegRight", 0.5, "leg"), ("Body/ArmLeft", 0.5, "arm"),
             ("Body/ArmRight", 0.0, "arm")]
    pivots = pivots_of("Robot")
    return legged_controller("Robot", limbs, "Body", pivots, robot_powers(pivots))


def deer_controller():
    limbs = [("LegFrontLeft", 0.0, "leg"), ("LegFrontRight", 0.1, "leg"), ("LegBackLeft", 0.5, "leg"),
             ("LegBackRight", 0.6, "leg"), ("Body/Head", 0.25, "head")]
    pivots = pivots_of("Turtle")
    return legged_controller("Turtle", limbs, "Body", pivots, deer_powers(pivots))


def car_controller():
    wheels = ["FrontLeftWheel", "FrontRightWheel", "RearLeftWheel", "RearRightWheel"]
    steer = [track(w, "rotation", [(-1, (0, 30, 0)), (1, (0, -30, 0))], by="steer") for w in wheels[:2]]

    def rolling(length, turn):
        return steer + [track(f"{w}/Tyre", "rotation", [(0, (0, 0, 0)), (length, (turn, 0, 0))]) for w in wheels]

    speed = "wheelSpeed"
    return {
        "parameters": {speed: {"type": "float"}, "steer": {"type": "float"}},
        "entry": "Still",
        "states": {
            "Still": {"clip": {"name": "still", "length": 1.0, "loop": True, "tracks": steer}},
            "Roll": {"clip": {"name": "roll", "length": 0.6, "loop": True, "tracks": rolling(0.6, 360)}},
            "RollFast": {"clip": {"name": "rollFast", "length": 0.2, "loop": True, "tracks": rolling(0.2, 360)}},
            "Reverse": {"clip": {"name": "reverse", "length": 0.7, "loop": True, "tracks": rolling(0.7, -360)}},
        },
        "transitions": [
            {"from": "Still", "to": "Roll", "conditions": [{"parameter": speed, "greater": 0.2}]},
            {"from": "Still", "to": "Reverse", "conditions": [{"parameter": speed, "less": -0.2}]},
            {"from": "Roll", "to": "RollFast", "conditions": [{"parameter": speed, "greater": 10}]},
            {"from": "Roll", "to": "Still", "conditions": [{"parameter": speed, "less": 0.2},
                                                         {"parameter": speed, "greater": -0.2}]},
            {"from": "Roll", "to": "Reverse", "conditions": [{"parameter": speed, "less": -0.2}]},
            {"from": "RollFast", "to": "Roll", "conditions": [{"parameter": speed, "less": 10}]},
            {"from": "Reverse", "to": "Still", "conditions": [{"parameter": speed, "greater": -0.2}]},
        ],
    }


# ---- Transformation models ----------------------------------------------------------------------------
# Every part of both forms is one child object. Parts of the first form fly to a part of the other form of
# the same mesh and look (the nearest one), turning as they go; parts left over fold into the
# middle and shrink away, and the other form's unmatched parts grow out of it.

TINY = [0.02, 0.02, 0.02]


def pair_parts(a_parts, b_parts):
    pairs, used = {}, set()
    for p in a_parts:
        best, best_d = None, None
        for i, q in enumerate(b_parts):
            # Same mesh and the same look, so the part ends in the other form's colour too.
            if i in used or q["mesh"] != p["mesh"] or q["look"] != p["look"]:
                continue
            d = sum((x - y) ** 2 for x, y in zip(p["pos"], q["pos"]))
            if best is None or d < best_d:
                best, best_d = i, d
        if best is not None:
            used.add(best)
            pairs[p["name"]] = b_parts[best]["name"]
    return pairs


def morph_tracks(a_parts, b_parts, length, centre):
    """Tracks taking every part from form a's pose to form b's over `length` seconds."""
    pairs = pair_parts(a_parts, b_parts)
    b_by = {q["name"]: q for q in b_parts}
    targets = set(pairs.values())
    tracks, n = [], len(a_parts) + len(b_parts)
    for i, p in enumerate(a_parts):
        path = f"a_{p['name']}"
        # Staggered: parts leave one after another, so the change reads as mechanical rather than a blend.
        start = length * (0.1 + 0.25 * i / n)
        end = length * (0.75 + 0.15 * i / n)
        lift = [p["pos"][0] * 1.25, p["pos"][1] + 0.35, p["pos"][2] * 1.25]
        if p["name"] in pairs:
            q = b_by[pairs[p["name"]]]
            spin = [p["rot"][0] + (90 if i % 3 == 0 else 0), p["rot"][1] + (90 if i % 3 == 1 else 0), p["rot"][2]]
            tracks.append(track(path, "position", [(0, p["pos"]), (start, lift), (end, q["pos"]), (length, q["pos"])]))
            tracks.append(track(path, "rotation", [(0, p["rot"]), (start, spin), (end, q["rot"]), (length, q["rot"])]))
            tracks.append(track(path, "scale", [(0, p["scale"]), (start, p["scale"]), (end, q["scale"]),
                                                (length, q["scale"])]))
        else:
            tracks.append(track(path, "position", [(0, p["pos"]), (start, lift), (end * 0.8, centre), (length, centre)]))
            tracks.append(track(path, "scale", [(0, p["scale"]), (start, p["scale"]), (end * 0.8, TINY), (length, TINY)]))
    for j, q in enumerate(b_parts):
        if q["name"] in targets:
            continue
        path = f"b_{q['name']}"
        grow = length * (0.45 + 0.3 * j / len(b_parts))
        tracks.append(track(path, "position", [(0, centre), (grow, centre), (length * 0.95, q["pos"]), (length, q["pos"])]))
        tracks.append(track(path, "rotation", [(0, q["rot"])]))
        tracks.append(track(path, "scale", [(0, TINY), (grow, TINY), (length * 0.95, q["scale"]), (length, q["scale"])]))
    return tracks, pairs


def hold(tracks, at_end):
    """One-key tracks that hold every part where the morph starts (or ends)."""
    return [track(t["path"], t["property"], [(0, t["keys"][-1 if at_end else 0][1:])]) for t in tracks]


def reverse(tracks, length):
    return [track(t["path"], t["property"], [(length - k[0], k[1:]) for k in reversed(t["keys"])]) for t in tracks]


def transformation(pair, other_form, trigger, length, centre):
    a_parts, b_parts = flat_parts("Robot"), flat_parts(other_form)
    forward, pairs = morph_tracks(a_parts, b_parts, length, centre)
    there, back = f"robotTo{trigger.capitalize()}", f"{trigger}ToRobot"
    controller = {
        "parameters": {"robot": {"type": "trigger"}, "car": {"type": "trigger"}, "turtle": {"type": "trigger"}},
        "entry": "robot",
        "states": {
            "robot": {"clip": {"length": 1.0, "loop": True, "tracks": hold(forward, False)}},
            there: {"clip": {"length": length, "tracks": forward,
                             "events": [{"time": 0.1, "operation": TRANSFORM_EVENTS[trigger][0]}]}},
            trigger: {"clip": {"length": 1.0, "loop": True, "tracks": hold(forward, True)}},
            back: {"clip": {"length": length, "tracks": reverse(forward, length),
                            "events": [{"time": 0.1, "operation": TRANSFORM_EVENTS[trigger][1]}]}},
        },
        "transitions": [
            {"from": "robot", "to": there, "conditions": [{"parameter": trigger}]},
            {"from": back, "to": there, "conditions": [{"parameter": trigger}]},
            {"from": there, "to": trigger, "exitTime": 1.0},
            {"from": trigger, "to": back, "conditions": [{"parameter": "robot"}]},
            {"from": there, "to": back, "conditions": [{"parameter": "robot"}]},
            {"from": back, "to": "robot", "exitTime": 1.0},
            # A trigger for the form already shown is used up, so it cannot start a change later.
            {"from": "robot", "to": "robot", "conditions": [{"parameter": "robot"}]},
            {"from": trigger, "to": trigger, "conditions": [{"parameter": trigger}]},
        ],
    }
    b_targets = set(pairs.values())
    templates = {}
    for rid in ROBOT_IDS:
        children = []
        for p in a_parts:
            children.append(flat_object(f"a_{p['name']}", p, rid))
        for q in b_parts:
            if q["name"] not in b_targets:
                children.append(flat_object(f"b_{q['name']}", dict(q, pos=centre, scale=TINY), rid))
        name = f"{pair}{rid}"
        voice = f"/{name}/Voice:AudioSource"
        children.append({"name": "Voice", "components": [
            {"type": "AudioSource", "fields": {"clip": "voice_transform", "volume": 0.8}}]})
        templates[name] = {"object": {"name": name, "components": [
            {"type": "AnimationController", "fields": {"controller": pair}},
            {"type": "transformSoundEvent", "fields": {"rbTotur": voice, "turTorb": voice, "rbTocar": voice,
                                                       "carTorb": voice}}], "children": children}}
    return controller, templates


def flat_object(name, p, rid):
    o = {"name": name, "position": v(p["pos"])}
    if any(p["rot"]):
        o["rotation"] = v(p["rot"])
    o["scale"] = v(p["scale"])
    o["components"] = [{"type": "MeshRenderer", "fields": {"mesh": p["mesh"],
                                                            "materials": [{"color": color_of(p["look"], rid)}]}}]
    return o


# ---- Writing ------------------------------------------------------------------------------------------

def build():
    files = {}
    for form in FORMS:
        for name, doc in form_models(form).items():
            files[f"models/{name}.json"] = doc
        files[f"templates/{form}.json"] = form_template(form)
    files["animations/Robot.json"] = robot_controller()
    files["animations/Turtle.json"] = deer_controller()
    files["animations/Car.json"] = car_controller()
    for pair, other, trigger, length, centre in (("RobotToCar", "Car", "car", CAR_MORPH, (0, 0.8, 0)),
                                                 ("RobotsToturtle", "Turtle", "turtle", DEER_MORPH, (0, 1.3, 0))):
        controller, templates = transformation(pair, other, trigger, length, list(centre))
        files[f"animations/{pair}.json"] = controller
        for name, doc in templates.items():
            files[f"templates/{name}.json"] = doc
    return files


def preview_scene(files):
    """Every robot colour in a row, the car, the deer and both transformations, facing a camera."""
    objects = [
        {"name": "MainCamera", "position": [0, 6.5, 15], "rotation": [18, 180, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 55}}]},
        {"name": "Sun", "rotation": [50, 150, 0],
         "components": [{"type": "DirectionalLight", "fields": {"intensity": 1.0, "color": [1, 0.96, 0.88, 1]}}]},
        {"name": "Sky", "components": [{"type": "Sky", "fields": {"ambientColor": [0.4, 0.42, 0.48, 1]}}]},
        {"name": "Ground", "scale": [40, 1, 40], "components": [{"type": "MeshRenderer", "fields": {
            "mesh": "plane", "materials": [{"color": [0.32, 0.36, 0.3, 1], "texture": "checker"}]}}]},
    ]
    for rid in ROBOT_IDS:
        t = form_template("Robot", rid)["object"]
        t["name"] = f"Robot{rid}"
        t["position"] = [6.25 - 2.5 * rid, 0, -4]
        objects.append(t)
    for form, x, yaw, rid in (("Car", 6.5, 120, 1), ("Turtle", 2.2, 130, 0)):
        t = form_template(form, rid)["object"]
        t["position"] = [x, 0, 3]
        t["rotation"] = [0, yaw, 0]
        objects.append(t)
    for name, x in (("RobotToCar3", -2.2), ("RobotsToturtle2", -6.2)):
        objects.append({"name": name, "template": name, "position": [x, 0, 3], "rotation": [0, 130, 0]})
    return {"objects": objects}


def main():
    files = build()
    if "--preview" in sys.argv:
        out = sys.argv[sys.argv.index("--preview") + 1]
        for sub in ("models", "animations", "templates", "scenes"):
            shutil.rmtree(os.path.join(out, sub), ignore_errors=True)
        for rel, doc in files.items():
            write_json(os.path.join(out, rel), doc)
        write_json(os.path.join(out, "scenes", "Preview.json"), preview_scene(files))
        for name in ("Splash", "MainMenu", "Loading", "GamePlay"):
            write_json(os.path.join(out, "scenes", f"{name}.json"), {"objects": []})
        shutil.copy(os.path.join(ROOT, "input.json"), os.path.join(out, "input.json"))
        return
    for rel, doc in files.items():
        write_json(os.path.join(ROOT, rel), doc)


if __name__ == "__main__":
    main()
