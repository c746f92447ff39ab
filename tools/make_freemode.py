#!/usr/bin/env python3
"""Writes what free mode places in the city: the pickup spots of the three forms and the mission givers,
as content/templates/<Name>.json, with the models they show (content/models/<Name>.json).

    python3 tools/make_freemode.py

A pickup spot is its own marker: a glowing pad with the form's emblem, a column of particles and a minimap
marker, whose trigger opens the form's offer panel (the scene sets which panel). Hiding the spot hides all
of it, trigger included. A mission giver is a beacon with a trigger wide enough to reach the spawn point
it stands 6 m beside; its targets, time and briefing numbers differ from giver to giver.
The generated files are committed; a build never runs this."""
import os

from scene_kit import comp, minimap_marker, obj, model_part, write_json

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAIN = [{"color": [1, 1, 1, 1]}]

# Form: (pad colour, glow for the particles, minimap colour, the empty component naming the spot's form).
FORMS = {
    "Deer": ("#3fcf6a", [0.45, 1.0, 0.55, 1.0], [0.25, 0.9, 0.35, 1.0], None),
    "Robot": ("#3f8fff", [0.5, 0.75, 1.0, 1.0], [0.25, 0.55, 1.0, 1.0], "FreeRobotHandling"),
    "Car": ("#ff9a2f", [1.0, 0.75, 0.35, 1.0], [1.0, 0.6, 0.15, 1.0], "FreecarHandling"),
}
SPOT_RADIUS = 1.8

# Givers: (name, robots, cars, snipers, seconds, beacon colour). The briefing shows the numbers as words.
GIVERS = [
    ("StreetSweep", 2, 1, 0, 90, "#e84040"),
    ("TrafficJam", 1, 3, 0, 120, "#e8c040"),
    ("SniperNest", 2, 0, 1, 150, "#b050e8"),
]
NUMBER_WORDS = ["No", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"]
# From the giver to its spawn point (6 m) and a little more, to meet the point's own trigger.
GIVER_REACH = 6.6


def part(name, mesh, position, scale, color, rotation=(0, 0, 0)):
    return model_part(name, mesh, position, scale, color, rotation, material=0)


def emblem(form, color):
    """A small sign of the form above the pad: antlers, a robot head, a car."""
    if form == "Deer":
        return [part("head", "sphere", (0, 1.6, 0), (0.5, 0.45, 0.6), color),
                part("antlerL", "box", (-0.3, 2.05, 0), (0.08, 0.6, 0.08), "#f0e0c0", (0, 0, 30)),
                part("antlerR", "box", (0.3, 2.05, 0), (0.08, 0.6, 0.08), "#f0e0c0", (0, 0, -30)),
                part("tineL", "box", (-0.45, 2.2, 0), (0.06, 0.3, 0.06), "#f0e0c0", (0, 0, -20)),
                part("tineR", "box", (0.45, 2.2, 0), (0.06, 0.3, 0.06), "#f0e0c0", (0, 0, 20))]
    if form == "Robot":
        return [part("head", "box", (0, 1.6, 0), (0.7, 0.6, 0.6), color),
                part("visor", "box", (0, 1.65, 0.31), (0.5, 0.15, 0.02), "#e0f4ff"),
                part("antenna", "cylinder", (0, 2.05, 0), (0.05, 0.3, 0.05), "#c0c8d0"),
                part("tip", "sphere", (0, 2.22, 0), (0.12, 0.12, 0.12), "#ff4040")]
    return [part("body", "box", (0, 1.5, 0), (0.9, 0.3, 0.5), color),
            part("cabin", "box", (0, 1.75, 0), (0.5, 0.25, 0.45), "#d0e8ff"),
            part("wheelFL", "cylinder", (-0.3, 1.32, 0.27), (0.22, 0.06, 0.22), "#202020", (90, 0, 0)),
            part("wheelFR", "cylinder", (0.3, 1.32, 0.27), (0.22, 0.06, 0.22), "#202020", (90, 0, 0)),
            part("wheelBL", "cylinder", (-0.3, 1.32, -0.27), (0.22, 0.06, 0.22), "#202020", (90, 0, 0)),
            part("wheelBR", "cylinder", (0.3, 1.32, -0.27), (0.22, 0.06, 0.22), "#202020", (90, 0, 0))]


def spot_model(form):
    color = FORMS[form][0]
    return [part("pad", "cylinder", (0, 0.03, 0), (SPOT_RADIUS * 2, 0.06, SPOT_RADIUS * 2), color),
            part("ring", "cylinder", (0, 0.05, 0), (SPOT_RADIUS * 1.6, 0.06, SPOT_RADIUS * 1.6), "#f8f8f0"),
            part("core", "cylinder", (0, 0.07, 0), (SPOT_RADIUS * 1.4, 0.06, SPOT_RADIUS * 1.4), color)] + \
        emblem(form, color)


def giver_model(color):
    return [part("base", "cylinder", (0, 0.1, 0), (1.6, 0.2, 1.6), "#303438"),
            part("column", "cylinder", (0, 2.0, 0), (0.5, 4.0, 0.5), color),
            part("ring", "cylinder", (0, 3.2, 0), (1.1, 0.12, 1.1), "#f8f8f0"),
            part("lamp", "sphere", (0, 4.3, 0), (0.9, 0.9, 0.9), "#fff4c0"),
            part("mark", "box", (0, 5.4, 0), (0.25, 0.9, 0.25), color),
            part("dot", "sphere", (0, 4.75, 0), (0.25, 0.25, 0.25), color)]


def spot(form):
    _, glow, marker, kind = FORMS[form]
    name = f"FreeSpot{form}"
    components = [comp("SphereCollider", radius=SPOT_RADIUS, isTrigger=True),
                  comp("FreedeerHandling"),
                  # A mission is given here: the givers' shape, in the colour of the form it offers.
                  minimap_marker("giver", color=marker)]
    if kind:
        components.append(comp(kind))
    return obj(name, components, [
        obj("Model", [comp("MeshRenderer", mesh=name, materials=PLAIN)]),
        obj("Glow", [comp("ParticleSystem", emission=30, startSize=0.3, startColor=glow, lifetime=1.6,
                          startSpeed=2.2, spread=6, radius=SPOT_RADIUS * 0.8, additive=True)], position=[0, 0.1, 0]),
    ])


def giver(name, robots, cars, snipers, seconds, color):
    glow = [int(color[i:i + 2], 16) / 255 for i in (1, 3, 5)] + [1.0]
    return obj(f"MissionGiver{name}", [
        comp("RigidBody", isKinematic=True, useGravity=False),
        comp("SphereCollider", radius=GIVER_REACH, isTrigger=True),
        comp("FreemodeMissionGenerator", KillEnemise=robots, destroyCars=cars, destroySnipers=snipers,
             time=float(seconds), killEnemiestxt=NUMBER_WORDS[robots], desteroyCarstxt=NUMBER_WORDS[cars],
             destroySniperstxt=NUMBER_WORDS[snipers]),
        minimap_marker("giver"),
    ], [
        obj("Model", [comp("MeshRenderer", mesh=f"MissionGiver{name}", materials=PLAIN)]),
        obj("Beam", [comp("ParticleSystem", emission=25, startSize=0.5, startColor=glow, lifetime=2.0, startSpeed=4,
                          spread=4, radius=0.3, additive=True)], position=[0, 4.5, 0]),
    ])


def build():
    for form in FORMS:
        write_json(os.path.join(ROOT, "content", "models", f"FreeSpot{form}.json"), {"parts": spot_model(form)})
        write_json(os.path.join(ROOT, "content", "templates", f"FreeSpot{form}.json"), {"object": spot(form)})
    for name, robots, cars, snipers, seconds, color in GIVERS:
        write_json(os.path.join(ROOT, "content", "models", f"MissionGiver{name}.json"), {"parts": giver_model(color)})
        write_json(os.path.join(ROOT, "content", "templates", f"MissionGiver{name}.json"),
                   {"object": giver(name, robots, cars, snipers, seconds, color)})


if __name__ == "__main__":
    build()
