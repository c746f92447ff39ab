#!/usr/bin/env python3
"""Writes the animals the rescue levels free, built from primitive parts. Run from the repository root:
    python3 tools/make_animals.py
It writes content/models/Animal{Deer,Fox}{Body,Head,Leg}.json (and AnimalFoxTail), content/animations/
Animal{Deer,Fox}.json and content/templates/Animal{Deer,Fox}.json. The generated files are committed; a
build never runs this.

Each animal stands with its head slowly rising and falling until its controller's trigger "run" starts
the running clip (legs swinging in pairs, the body bobbing); a PathFollower on the root, started by the
rescue, carries it along its way out of the city. The legs hang from the hips (their models reach down
from their own origin), so a rotation about x swings them. Models face +z, y up. Sizes: box scale is its
size; sphere scale its diameter; cylinders and capsules are 1 across and 2 tall, so their scale is
(diameter, half height, diameter).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, model_part, obj, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

# name: body colour, belly/under colour, dark (hooves, nose), size of the body (w, h, l), leg length,
# speed along the path (m/s), running clip length
ANIMALS = {
    "Deer": dict(coat="#9c6a3c", under="#e8d6b8", dark="#2b1d12", body=(0.55, 0.6, 1.3), leg=0.85, speed=9,
                 run=0.5),
    "Fox": dict(coat="#d8692a", under="#f4eee4", dark="#1d1410", body=(0.36, 0.36, 0.9), leg=0.4, speed=8,
                run=0.36),
}


def p(name, mesh, pos, scale, color, rot=(0, 0, 0)):
    return model_part(name, mesh, pos, scale, color, rot)


def deer_parts(a):
    w, h, length = a["body"]
    body = [p("torso", "capsule", (0, 0, 0), (w, length / 2, h), a["coat"], (90, 0, 0)),
            p("belly", "box", (0, -h * 0.3, 0), (w * 0.8, h * 0.3, length * 0.7), a["under"]),
            p("tail", "box", (0, h * 0.25, -length * 0.55), (0.12, 0.2, 0.1), a["under"], (-30, 0, 0)),
            p("neck", "capsule", (0, h * 0.6, length * 0.42), (0.24, 0.3, 0.24), a["coat"], (30, 0, 0))]
    head = [p("skull", "box", (0, 0, 0.1), (0.28, 0.28, 0.42), a["coat"]),
            p("muzzle", "box", (0, -0.05, 0.34), (0.2, 0.18, 0.16), a["under"]),
            p("nose", "sphere", (0, -0.02, 0.43), (0.08, 0.08, 0.08), a["dark"]),
            p("eyeLeft", "sphere", (0.13, 0.06, 0.18), (0.06, 0.06, 0.06), a["dark"]),
            p("eyeRight", "sphere", (-0.13, 0.06, 0.18), (0.06, 0.06, 0.06), a["dark"]),
            p("earLeft", "box", (0.17, 0.16, 0), (0.16, 0.06, 0.08), a["coat"], (0, 0, 25)),
            p("earRight", "box", (-0.17, 0.16, 0), (0.16, 0.06, 0.08), a["coat"], (0, 0, -25))]
    # Antlers: a beam and tines each side.
    for side, s in (("Left", 1), ("Right", -1)):
        head += [p(f"beam{side}", "cylinder", (s * 0.12, 0.35, -0.02), (0.04, 0.18, 0.04), "#d9c8a3", (0, 0, -s * 20)),
                 p(f"tineA{side}", "cylinder", (s * 0.2, 0.5, 0.05), (0.03, 0.1, 0.03), "#d9c8a3", (30, 0, -s * 40)),
                 p(f"tineB{side}", "cylinder", (s * 0.08, 0.52, 0.02), (0.03, 0.1, 0.03), "#d9c8a3", (20, 0, s * 15))]
    return body, head


def fox_parts(a):
    w, h, length = a["body"]
    body = [p("torso", "capsule", (0, 0, 0), (w, length / 2, h), a["coat"], (90, 0, 0)),
            p("chest", "box", (0, -h * 0.15, length * 0.3), (w * 0.7, h * 0.6, length * 0.25), a["under"]),
            p("neck", "capsule", (0, h * 0.3, length * 0.42), (0.2, 0.14, 0.2), a["coat"], (40, 0, 0))]
    head = [p("skull", "box", (0, 0, 0.05), (0.26, 0.22, 0.26), a["coat"]),
            p("snout", "box", (0, -0.04, 0.24), (0.12, 0.1, 0.2), a["under"]),
            p("nose", "sphere", (0, -0.02, 0.35), (0.06, 0.06, 0.06), a["dark"]),
            p("eyeLeft", "sphere", (0.08, 0.05, 0.17), (0.05, 0.05, 0.05), a["dark"]),
            p("eyeRight", "sphere", (-0.08, 0.05, 0.17), (0.05, 0.05, 0.05), a["dark"]),
            p("earLeft", "box", (0.09, 0.17, 0), (0.08, 0.16, 0.04), a["coat"], (0, 0, -10)),
            p("earRight", "box", (-0.09, 0.17, 0), (0.08, 0.16, 0.04), a["coat"], (0, 0, 10))]
    tail = [p("brush", "capsule", (0, 0, -0.25), (0.16, 0.16, 0.16), a["coat"], (80, 0, 0)),
            p("tip", "sphere", (0, -0.02, -0.5), (0.14, 0.14, 0.14), a["under"])]
    return body, head, tail


def leg_parts(a):
    n = a["leg"]
    return [p("upper", "capsule", (0, -n * 0.3, 0), (0.1 + n * 0.05, n * 0.17, 0.1 + n * 0.05), a["coat"]),
            p("lower", "cylinder", (0, -n * 0.72, 0), (0.07, n * 0.22, 0.07), a["coat"]),
            p("hoof", "box", (0, -n + 0.04, 0.02), (0.09, 0.08, 0.11), a["dark"])]


def models():
    out = {}
    for name, a in ANIMALS.items():
        if name == "Deer":
            body, head = deer_parts(a)
        else:
            body, head, tail = fox_parts(a)
            out[f"Animal{name}Tail"] = tail
        out[f"Animal{name}Body"] = body
        out[f"Animal{name}Head"] = head
        out[f"Animal{name}Leg"] = leg_parts(a)
    return out


LEGS = ("LegFrontLeft", "LegFrontRight", "LegBackLeft", "LegBackRight")


def track(path, prop, keys):
    return {"path": path, "property": prop, "keys": [list(k) for k in keys]}


def controller(name, a):
    w, h, length = a["body"]
    hip_y, run = a["leg"], a["run"]
    head_at = (0, hip_y + h * 0.95, length * 0.62)
    idle = [track("Model/Head", "position", [(0, *head_at), (1.5, head_at[0], head_at[1] + 0.04, head_at[2]),
                                             (3.0, *head_at)]),
            track("Model/Head", "rotation", [(0, 0, 0, 0), (1.5, 0, 12, 0), (3.0, 0, 0, 0)])]
    gallop = []
    for leg in LEGS:
        # Diagonal pairs swing together, as a trot: front left with back right.
        phase = 1 if leg in ("LegFrontLeft", "LegBackRight") else -1
        gallop.append(track(f"Model/{leg}", "rotation", [(0, 35 * phase, 0, 0), (run / 2, -35 * phase, 0, 0),
                                                          (run, 35 * phase, 0, 0)]))
    gallop.append(track("Model/Body", "position", [(0, 0, hip_y + h * 0.3, 0), (run / 2, 0, hip_y + h * 0.3 + 0.08, 0),
                                                   (run, 0, hip_y + h * 0.3, 0)]))
    gallop.append(track("Model/Head", "rotation", [(0, -10, 0, 0), (run / 2, 5, 0, 0), (run, -10, 0, 0)]))
    return {"parameters": {"run": {"type": "trigger"}}, "entry": "Idle",
            "states": {"Idle": {"clip": {"name": "idle", "length": 3.0, "loop": True, "tracks": idle}},
                       "Run": {"clip": {"name": "running", "length": run, "loop": True, "tracks": gallop}}},
            "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "run"}]}]}


def template(name, a):
    w, h, length = a["body"]
    hip_y = a["leg"]
    legs = [obj(leg, [comp("MeshRenderer", mesh=f"Animal{name}Leg")],
                position=[(w * 0.35 if "Left" in leg else -w * 0.35), hip_y + 0.05,
                          (length * 0.38 if "Front" in leg else -length * 0.38)])
            for leg in LEGS]
    parts = [obj("Body", [comp("MeshRenderer", mesh=f"Animal{name}Body")], position=[0, hip_y + h * 0.3, 0]),
             obj("Head", [comp("MeshRenderer", mesh=f"Animal{name}Head")],
                 position=[0, hip_y + h * 0.95, length * 0.62])] + legs
    if name == "Fox":
        parts.append(obj("Tail", [comp("MeshRenderer", mesh=f"Animal{name}Tail")],
                         position=[0, hip_y + h * 0.45, -length * 0.45]))
    return obj(f"Animal{name}", [comp("AnimationController", controller=f"Animal{name}"),
                                 comp("PathFollower", speed=a["speed"])],
               [obj("Model", children=parts)])


def build():
    for name, parts in models().items():
        write_json(os.path.join(ROOT, "models", name + ".json"), {"parts": parts})
    for name, a in ANIMALS.items():
        write_json(os.path.join(ROOT, "animations", f"Animal{name}.json"), controller(name, a))
        write_json(os.path.join(ROOT, "templates", f"Animal{name}.json"), {"object": template(name, a)})


if __name__ == "__main__":
    build()
