#!/usr/bin/env python3
"""Writes the road traffic: the car models, one template per car type and the holder "TrafficCars".

    python3 tools/make_traffic.py

It writes content/models/Traffic{Sedan,Taxi,Van,Bus,PoliceCar,SportsCar}.json, the templates of the same
names and content/templates/TrafficCars.json. The generated files are committed; a build never runs this.

Every car is pooled and moved by its TrafficCar. Its child "Hull" (tag "traffic") is what gets hit: a
kinematic body with a box collider and a DamageManager whose `parent` and `destroyObj` are the car's "Body"
child. A death hides the body (the car stays, a wreck, until the traffic manager hands it back to the pool)
and shatters it. The holder carries
the lane net (read from the city's "Lanes" and "Crossings") and the manager that keeps cars around the
avatar; the scene places one instance of it beside the city.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import comp, model_part, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
EXPLOSION = "Explosion"

COLORS = {
    "tyre": "#141416", "glass": "#26323c", "chrome": "#c9ccd0", "light": "#fff4c8", "rear": "#b3161b",
    "white": "#eceae4", "black": "#1e1f22", "taxi": "#f2c230", "red": "#b8262b", "blue": "#2d5fa8",
    "green": "#3f7a4a", "silver": "#9aa0a6", "orange": "#e0702a", "police": "#1d2a4a", "siren_r": "#ff2a2a",
    "siren_b": "#2a6bff", "check": "#111111",
}


def part(name, mesh, pos, scale, look, rot=(0, 0, 0)):
    return model_part(name, mesh, pos, scale, COLORS[look], rot)


def wheels(half_width, axles, radius=0.36):
    out = []
    for i, z in enumerate(axles):
        for side, x in (("Left", half_width), ("Right", -half_width)):
            out.append(part(f"wheel{i}{side}", "cylinder", (x, radius, z), (radius * 2, 0.2, radius * 2), "tyre",
                            (0, 0, 90)))
    return out


def lights(half_width, front, rear, height):
    out = []
    for side, x in (("Left", half_width - 0.25), ("Right", -(half_width - 0.25))):
        out.append(part(f"head{side}", "box", (x, height, front), (0.3, 0.14, 0.05), "light"))
        out.append(part(f"tail{side}", "box", (x, height, rear), (0.3, 0.14, 0.05), "rear"))
    return out


def saloon(paint, length=4.4, width=1.8, roof=0.5, cabin_len=2.2, low=False):
    """A four-door car: lower body, glass cabin, roof."""
    h = 0.55 if low else 0.65
    body_y = 0.35 + h / 2
    cabin_h = 0.38 if low else 0.48
    parts = [
        part("body", "box", (0, body_y, 0), (width, h, length), paint),
        part("cabin", "box", (0, body_y + h / 2 + cabin_h / 2, -0.15), (width - 0.15, cabin_h, cabin_len), "glass"),
        part("roof", "box", (0, body_y + h / 2 + cabin_h + 0.03, -0.15), (width - 0.2, 0.06, cabin_len - roof * 0.4),
             paint),
        part("bumperFront", "box", (0, 0.42, length / 2 + 0.05), (width, 0.18, 0.12), "black"),
        part("bumperRear", "box", (0, 0.42, -length / 2 - 0.05), (width, 0.18, 0.12), "black"),
    ]
    return parts + wheels(width / 2 - 0.05, (length / 2 - 0.8, -(length / 2 - 0.8))) + \
        lights(width / 2, length / 2 + 0.01, -length / 2 - 0.01, body_y + 0.1)


def sedan():
    return saloon("blue")


def taxi():
    parts = saloon("taxi")
    parts.append(part("sign", "box", (0, 1.72, -0.1), (0.6, 0.2, 0.25), "white"))
    parts += [part(f"check{i}", "box", (0.91, 0.75, -1.5 + i * 0.5), (0.02, 0.12, 0.25), "check") for i in range(7)]
    return parts


def police_car():
    parts = saloon("police")
    parts += [part("doorLeft", "box", (0.91, 0.72, 0), (0.02, 0.4, 1.6), "white"),
              part("doorRight", "box", (-0.91, 0.72, 0), (0.02, 0.4, 1.6), "white"),
              part("sirenBar", "box", (0, 1.72, -0.1), (1.1, 0.08, 0.3), "black"),
              part("sirenRed", "box", (0.3, 1.8, -0.1), (0.4, 0.12, 0.26), "siren_r"),
              part("sirenBlue", "box", (-0.3, 1.8, -0.1), (0.4, 0.12, 0.26), "siren_b")]
    return parts


def sports_car():
    parts = saloon("red", length=4.3, width=1.9, cabin_len=1.6, low=True)
    parts.append(part("spoiler", "box", (0, 1.1, -2.0), (1.7, 0.06, 0.35), "black"))
    parts.append(part("stripe", "box", (0, 0.91, 0.8), (0.35, 0.02, 2.6), "white"))
    return parts


def van():
    length, width = 5.0, 2.0
    parts = [
        part("body", "box", (0, 1.3, -0.3), (width, 1.9, 4.2), "white"),
        part("nose", "box", (0, 0.85, 2.05), (width, 1.0, 0.9), "white"),
        part("windscreen", "box", (0, 1.6, 1.76), (width - 0.15, 0.6, 0.06), "glass", (-20, 0, 0)),
        part("stripe", "box", (0, 1.3, -0.3), (width + 0.02, 0.25, 4.0), "orange"),
        part("bumperFront", "box", (0, 0.42, 2.52), (width, 0.18, 0.12), "black"),
        part("bumperRear", "box", (0, 0.42, -2.42), (width, 0.18, 0.12), "black"),
    ]
    return parts + wheels(width / 2 - 0.05, (1.7, -1.6), 0.4) + lights(width / 2, 2.51, -2.41, 0.9)


def bus():
    length, width = 10.0, 2.5
    parts = [
        part("body", "box", (0, 1.75, 0), (width, 2.6, length), "green"),
        part("windowsLeft", "box", (width / 2 + 0.01, 2.25, -0.3), (0.02, 0.9, length - 2.2), "glass"),
        part("windowsRight", "box", (-width / 2 - 0.01, 2.25, -0.3), (0.02, 0.9, length - 2.2), "glass"),
        part("windscreen", "box", (0, 2.1, length / 2 + 0.01), (width - 0.2, 1.3, 0.04), "glass"),
        part("roof", "box", (0, 3.1, 0), (width - 0.3, 0.12, length - 1.0), "silver"),
        part("sign", "box", (0, 2.9, length / 2 + 0.02), (1.4, 0.25, 0.04), "orange"),
        part("bumperFront", "box", (0, 0.5, length / 2 + 0.06), (width, 0.2, 0.12), "black"),
        part("bumperRear", "box", (0, 0.5, -length / 2 - 0.06), (width, 0.2, 0.12), "black"),
    ]
    return parts + wheels(width / 2 - 0.1, (3.4, -3.2), 0.48) + lights(width / 2, length / 2 + 0.03,
                                                                        -length / 2 - 0.03, 0.9)


# name: (model, collider size, collider centre, car fields)
CARS = {
    "TrafficSedan": (sedan, (1.8, 1.5, 4.5), (0, 0.8, 0), dict(maxSpeed=11, halfLength=2.3, halfWidth=0.9)),
    "TrafficTaxi": (taxi, (1.8, 1.5, 4.5), (0, 0.8, 0), dict(maxSpeed=12, halfLength=2.3, halfWidth=0.9)),
    "TrafficVan": (van, (2.0, 2.3, 5.0), (0, 1.15, 0), dict(maxSpeed=10, halfLength=2.55, halfWidth=1.0)),
    "TrafficBus": (bus, (2.5, 3.0, 10.1), (0, 1.6, 0),
                   dict(maxSpeed=8, turnSpeed=4, acceleration=2, halfLength=5.1, halfWidth=1.25, stopGap=3)),
    "TrafficPoliceCar": (police_car, (1.8, 1.5, 4.5), (0, 0.8, 0),
                         dict(maxSpeed=13, halfLength=2.3, halfWidth=0.9)),
    "TrafficSportsCar": (sports_car, (1.9, 1.3, 4.4), (0, 0.7, 0),
                         dict(maxSpeed=15, acceleration=5, halfLength=2.25, halfWidth=0.95)),
}


def car_template(name, size, centre, fields, explosion):
    body = f"/{name}/Body"
    health = dict(HP=20, destroyReward=10, parent=[body], destroyObj=body)
    if explosion:
        health["Effect"] = explosion
    # The health sits on the "Hull" child, not on the pooled root: a health whose own object is pooled hands
    # it straight back to the pool at death, and a traffic car is to stand as a wreck first.
    hull = {"name": "Hull", "tag": "traffic", "components": [
        comp("RigidBody", isKinematic=True, useGravity=False),
        comp("BoxCollider", size=list(size), center=list(centre)),
        comp("DamageManager", **health),
    ]}
    return {"object": {"name": name, "components": [
        comp("PooledObject"),
        comp("TrafficCar", body=body, **fields),
    ], "children": [hull, {"name": "Body", "components": [comp("MeshRenderer", mesh=name)]}]}}


def main():
    os.makedirs(os.path.join(ROOT, "models"), exist_ok=True)
    explosion = EXPLOSION if os.path.exists(os.path.join(ROOT, "templates", EXPLOSION + ".json")) else None
    for name, (model, size, centre, fields) in CARS.items():
        write_json(os.path.join(ROOT, "models", name + ".json"), {"parts": model()})
        write_json(os.path.join(ROOT, "templates", name + ".json"), car_template(name, size, centre, fields, explosion))
    write_json(os.path.join(ROOT, "templates", "TrafficCars.json"), {"object": {"name": "TrafficCars", "components": [
        comp("TrafficNetwork"),
        comp("TrafficManager", cars=list(CARS), carCount=40),
    ]}})


if __name__ == "__main__":
    main()
