#!/usr/bin/env python3
"""Writes the world props from the tables below. Run from the repository root:
    python3 tools/make_props.py
It writes content/models/{TeleportPadBase,TeleportPadRing,ExplosiveBarrel,Door*,PickupStand,PickupGem}.json,
content/animations/Door.json and content/templates/{TeleportPad,ExplosiveBarrel,BarrelBlast,Door,
PickupStand}.json. The generated files are committed; a build never runs this.

- TeleportPad: two pads, PadA and PadB, 30 m apart along x, each sending what is tagged "Player" to the
  other at once (CustomTeleporter). A pad is a dark disc with a glowing cyan ring that spins (Rotate) and
  sparks rising from it; the pad plays "teleport" as it sends. The pad landed on is told, so the avatar is
  not sent straight back; it steps off and on again to return. Move the pads apart as the place needs.
- ExplosiveBarrel: a red fuel barrel standing on the street, solid, with no health of its own (a health
  component would count it as a kill). The first damage that reaches it (a shot, a blast, a kick) lights
  its fuse (BarrelFuse): a moment later BarrelBlast takes its place, so barrels close together go up in
  turn. A level event may blow it at once with BarrelFuse.Blow.
- BarrelBlast: the barrel going up: its shell breaks into fragments as it appears (ExplodeObjScript), the
  weapons' blast damages and pushes what is near, fire and smoke burst, and the whole is gone after 1.5 s
  (ADExplosionForce).
- Door: a frame with a panel that swings open when its animation controller is switched on (DoorAnimHandler
  SetAnimStatusTrue, for an animation event or a button); the clip's last event switches it off again, open.
- PickupStand: a pedestal with a gem spinning above it (Rotate), for pickup spots.

Sizes: box scale is its size; sphere scale its diameter; cylinder scale is (diameter, half height,
diameter). Props face +z, y up.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import comp, minimap_marker, model_part, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

COLORS = {
    "padDark": "#1d2430", "padRim": "#3a4658", "glow": "#38e8ff", "barrel": "#b3221b", "band": "#d8d2c4",
    "lid": "#7a1812", "frame": "#4a4f57", "door": "#8a6a44", "handle": "#c9ccd0", "stone": "#8d9096",
    "gem": "#ffd23a",
}

PAD_DISTANCE = 30  # metres between the two pads of a pair


def part(name, mesh, pos, scale, look, rot=(0, 0, 0)):
    return model_part(name, mesh, pos, scale, COLORS[look], rot)


# ---- Models -------------------------------------------------------------------------------------------

def pad_base():
    return [part("disc", "cylinder", (0, 0.05, 0), (2.6, 0.05, 2.6), "padDark"),
            part("rim", "cylinder", (0, 0.04, 0), (2.9, 0.04, 2.9), "padRim")]


def pad_ring():
    """Eight glowing segments round the disc, so that its spin shows."""
    parts = []
    for i in range(8):
        a = math.radians(i * 45)
        parts.append(part("segment%d" % i, "box", (round(1.05 * math.sin(a), 3), 0.14, round(1.05 * math.cos(a), 3)),
                          (0.18, 0.06, 0.5), "glow", (0, i * 45, 0)))
    return parts


def barrel():
    return [part("drum", "cylinder", (0, 0.6, 0), (0.8, 0.6, 0.8), "barrel"),
            part("bandLow", "cylinder", (0, 0.3, 0), (0.84, 0.04, 0.84), "band"),
            part("bandHigh", "cylinder", (0, 0.9, 0), (0.84, 0.04, 0.84), "band"),
            part("lid", "cylinder", (0, 1.21, 0), (0.7, 0.02, 0.7), "lid")]


def door_frame():
    return [part("postLeft", "box", (0.65, 1.15, 0), (0.2, 2.3, 0.3), "frame"),
            part("postRight", "box", (-0.65, 1.15, 0), (0.2, 2.3, 0.3), "frame"),
            part("lintel", "box", (0, 2.4, 0), (1.5, 0.2, 0.3), "frame")]


def door_panel():
    """Hinged at its own origin: the panel reaches 1.1 m to one side of it."""
    return [part("panel", "box", (-0.55, 1.1, 0), (1.1, 2.2, 0.08), "door"),
            part("handle", "sphere", (-0.95, 1.05, 0.07), (0.08, 0.08, 0.08), "handle")]


def pickup_stand():
    return [part("base", "cylinder", (0, 0.1, 0), (1.2, 0.1, 1.2), "stone"),
            part("column", "cylinder", (0, 0.55, 0), (0.6, 0.35, 0.6), "stone"),
            part("top", "cylinder", (0, 0.95, 0), (0.9, 0.05, 0.9), "stone")]


def pickup_gem():
    return [part("crown", "box", (0, 0, 0), (0.4, 0.4, 0.4), "gem", (45, 0, 45))]


MODELS = {
    "TeleportPadBase": pad_base, "TeleportPadRing": pad_ring, "ExplosiveBarrel": barrel,
    "DoorFrame": door_frame, "DoorPanel": door_panel, "PickupStand": pickup_stand, "PickupGem": pickup_gem,
}


# ---- Animations ---------------------------------------------------------------------------------------

DOOR_SWING_TIME, DOOR_OPEN_TIME = 1.0, 1.2


def door_animation():
    return {"entry": "Opening", "states": {"Opening": {"clip": {
        "name": "open", "length": DOOR_OPEN_TIME, "loop": False,
        "tracks": [{"path": "Panel", "property": "rotation",
                    "keys": [[0, 0, 0, 0], [DOOR_SWING_TIME, 0, -100, 0]]}],
        # Open: the controller stops, holding the panel where it is. The swing ends a little earlier, so the
        # last pose is the fully open one whichever frame the event falls in.
        "events": [{"time": DOOR_OPEN_TIME, "operation": "SetAnimStatusFalse"}]}}}}


# ---- Templates ----------------------------------------------------------------------------------------

def visual(name, model, **keys):
    return dict({"name": name, "components": [comp("MeshRenderer", mesh=model)]}, **keys)


def sparks(name, **fields):
    values = dict(emission=12, startSize=0.12, startColor=[0.4, 0.95, 1, 1], lifetime=1.1, startSpeed=1.6,
                  spread=10, radius=1.0, gravity=-0.05, maxParticles=30, additive=True)
    values.update(fields)
    return {"name": name, "position": [0, 0.15, 0], "components": [comp("ParticleSystem", **values)]}


def pad(name, x, other):
    path = "/TeleportPad/" + name
    return {"name": name, "position": [x, 0, 0], "components": [
        comp("BoxCollider", size=[2.4, 2.0, 2.4], center=[0, 1.0, 0], isTrigger=True),
        comp("AudioSource", clip="teleport", spatial=True),
        comp("CustomTeleporter", instantTeleport=True, objectTag="Player",
             destinationPad=["/TeleportPad/" + other], teleportSound=path + ":AudioSource"),
        minimap_marker("pad")],
        "children": [visual("Base", "TeleportPadBase"),
                     dict(visual("Ring", "TeleportPadRing"), components=[
                         comp("MeshRenderer", mesh="TeleportPadRing"), comp("Rotate")]),
                     sparks("Glow")]}


def teleport_pad():
    return {"object": {"name": "TeleportPad", "children": [pad("PadA", 0, "PadB"),
                                                          pad("PadB", PAD_DISTANCE, "PadA")]}}


def explosive_barrel():
    return {"object": {"name": "ExplosiveBarrel", "components": [
        comp("CapsuleCollider", radius=0.42, height=1.24, center=[0, 0.62, 0]), comp("BarrelFuse")],
        "children": [visual("Body", "ExplosiveBarrel")]}}


def barrel_blast():
    fire = dict(emission=0, burst=50, looping=False, duration=0.05, startSize=0.9, startColor=[1, 0.5, 0.12, 1],
                lifetime=0.8, startSpeed=8, spread=180, gravity=0.0, maxParticles=50, additive=True)
    smoke = dict(emission=0, burst=24, looping=False, duration=0.05, startSize=1.4,
                 startColor=[0.3, 0.28, 0.26, 0.75], lifetime=1.4, startSpeed=2.5, spread=60, gravity=-0.08,
                 maxParticles=24, additive=False)
    return {"object": {"name": "BarrelBlast", "components": [
        comp("MeshRenderer", mesh="ExplosiveBarrel"), comp("ExplodeObjScript"), comp("ADExplosionForce")],
        "children": [
            {"name": "Blast", "position": [0, 0.6, 0], "components": [
                comp("Explosion", damage=40, damageRadius=4, pushRadius=7, force=1800,
                     ignoreTags=["Bullet", "Boost", "Power", "point"], explodeOnEnable=True),
                comp("AudioSource", clip="explosion_big", spatial=True, playOnEnable=True)]},
            {"name": "Fire", "position": [0, 0.6, 0], "components": [comp("ParticleSystem", **fire)]},
            {"name": "Smoke", "position": [0, 0.8, 0], "components": [comp("ParticleSystem", **smoke)]}]}}


def door():
    return {"object": {"name": "Door", "components": [
        comp("AnimationController", enabled=False, controller="Door"),
        comp("DoorAnimHandler", animController="/Door:AnimationController")],
        "children": [visual("Frame", "DoorFrame"),
                     # The panel turns about its hinge, and its collider with it.
                     dict(visual("Panel", "DoorPanel", position=[0.55, 0, 0]), children=[
                         {"name": "Blocker", "position": [-0.55, 1.1, 0], "components": [
                             comp("BoxCollider", size=[1.1, 2.2, 0.1])]}])]}}


def pickup_stand_template():
    return {"object": {"name": "PickupStand", "components": [
        comp("CapsuleCollider", radius=0.6, height=1.0, center=[0, 0.5, 0])],
        "children": [visual("Stand", "PickupStand"),
                     {"name": "Gem", "position": [0, 1.6, 0], "components": [
                         comp("MeshRenderer", mesh="PickupGem"), comp("Rotate")]},
                     dict(sparks("Shine", startColor=[1, 0.85, 0.3, 1], radius=0.3, emission=6), position=[0, 1.0, 0])]}}


TEMPLATES = {"TeleportPad": teleport_pad, "ExplosiveBarrel": explosive_barrel, "BarrelBlast": barrel_blast,
             "Door": door, "PickupStand": pickup_stand_template}


def main():
    for name, build in MODELS.items():
        write_json(os.path.join(ROOT, "models", name + ".json"), {"parts": build()})
    write_json(os.path.join(ROOT, "animations", "Door.json"), door_animation())
    for name, build in TEMPLATES.items():
        write_json(os.path.join(ROOT, "templates", name + ".json"), build())


if __name__ == "__main__":
    main()
