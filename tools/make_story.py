#!/usr/bin/env python3
"""Writes the story's pictures as sprites under content/sprites. Run from the repository root:
    python3 tools/make_story.py
It writes story_park, story_police, story_lab, story_transform, story_deerbot and story_mission (the six
panels of the opening story, drawn for the screen above the caption strip), story_panel_common,
story_panel_lm and story_panel_tm (the mode story panels' pictures), card_<opponent> for the enemy reveal
cards and reveal_arrow, the arrow that points at a card; and content/animations/StoryFade.json, the fade
between the story's pictures. The generated files are committed; a build never runs this.

The cards are drawn from the opponents' own models: every part of content/models/<model>.json, placed
as its template places it, is projected onto a front view (the opponent faces the viewer) and painted as
a coloured shape, the parts furthest away first. Shapes use sprite coordinates: fractions of the picture,
(0, 0) its top-left corner, y down.
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
SPRITES = os.path.join(ROOT, "sprites")

# card sprite: the opponent's template, the card's backdrop colours (top, floor)
CARDS = {
    "card_guard": ("EnemyRobotStanding", "#2b3440", "#171c22"),
    "card_croc": ("ScorpionBoss", "#3b2a1a", "#1e140c"),
    "card_hunter": ("EnemyTank", "#2a3a2a", "#141d14"),
    "card_drone": ("TankDrone", "#1f2a40", "#10151f"),
    "card_gunner": ("EnemyGunner", "#3a2222", "#1d1010"),
    "card_walker": ("EnemyWalker", "#2d2a3e", "#16141f"),
    "card_gangster": ("Gangster1", "#303030", "#181818"),
}


# ---- Projecting models ----------------------------------------------------------------------------------

def rotation(deg):
    """Euler degrees as scene files give them: yaw about y, then pitch about x, then roll about z."""
    y, x, z = (math.radians(d) for d in (deg[1], deg[0], deg[2]))
    ry = [[math.cos(y), 0, math.sin(y)], [0, 1, 0], [-math.sin(y), 0, math.cos(y)]]
    rx = [[1, 0, 0], [0, math.cos(x), -math.sin(x)], [0, math.sin(x), math.cos(x)]]
    rz = [[math.cos(z), -math.sin(z), 0], [math.sin(z), math.cos(z), 0], [0, 0, 1]]
    return mul(mul(ry, rx), rz)


def mul(a, b):
    return [[sum(a[i][k] * b[k][j] for k in range(3)) for j in range(3)] for i in range(3)]


def apply(m, v):
    return [sum(m[i][k] * v[k] for k in range(3)) for i in range(3)]


class Placement:
    def __init__(self, rot=None, pos=(0, 0, 0), scale=(1, 1, 1)):
        self.rot = rot or [[1, 0, 0], [0, 1, 0], [0, 0, 1]]
        self.pos = list(pos)
        self.scale = list(scale)

    def then(self, pos, rot, scale):
        """A child placed at pos, turned by rot and scaled by scale inside this one."""
        p = apply(self.rot, [pos[i] * self.scale[i] for i in range(3)])
        return Placement(mul(self.rot, rotation(rot)), [self.pos[i] + p[i] for i in range(3)],
                         [self.scale[i] * scale[i] for i in range(3)])

    def point(self, v):
        p = apply(self.rot, [v[i] * self.scale[i] for i in range(3)])
        return [self.pos[i] + p[i] for i in range(3)]


def surface(mesh):
    """Points on a primitive's surface, in its own unit size."""
    ring = [(math.cos(a), math.sin(a)) for a in (2 * math.pi * i / 16 for i in range(16))]
    if mesh == "sphere":
        return [(0.5 * c, 0.5 * s, 0) for c, s in ring] + [(0.5 * c, 0, 0.5 * s) for c, s in ring] + \
               [(0, 0.5 * c, 0.5 * s) for c, s in ring]
    if mesh in ("cylinder", "capsule"):
        ends = [-1, 1] if mesh == "cylinder" else [-0.75, 0.75]
        pts = [(0.5 * c, y, 0.5 * s) for y in ends for c, s in ring]
        if mesh == "capsule":
            pts += [(0.5 * c, 0.75 * (1 if s > 0 else -1) + 0.25 * s, 0) for c, s in ring]
            pts += [(0, 0.75 * (1 if s > 0 else -1) + 0.25 * s, 0.5 * c) for c, s in ring]
        return pts
    return [(x, y, z) for x in (-0.5, 0.5) for y in (-0.5, 0.5) for z in (-0.5, 0.5)]


def hull(points):
    pts = sorted(set((round(x, 5), round(y, 5)) for x, y in points))
    if len(pts) < 3:
        return pts

    def cross(o, a, b):
        return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    return lower[:-1] + upper[:-1]


def load(kind, name):
    with open(os.path.join(ROOT, kind, name + ".json")) as f:
        return json.load(f)


def shade(color, factor):
    c = color.lstrip("#")
    rgb = [min(255, int(int(c[i:i + 2], 16) * factor)) for i in (0, 2, 4)]
    return "#%02X%02X%02X" % tuple(rgb)


def projected_parts(template):
    """(depth, outline in model units seen from the front, colour) for every part of the template."""
    out = []

    def walk(o, at):
        here = at.then(o.get("position", [0, 0, 0]), o.get("rotation", [0, 0, 0]), o.get("scale", [1, 1, 1]))
        for c in o.get("components", []):
            if c["type"] != "MeshRenderer":
                continue
            mesh = c.get("fields", {}).get("mesh", "")
            color = (c.get("fields", {}).get("materials") or [{}])[0].get("color")
            parts = ([dict(mesh=mesh, position=[0, 0, 0], rotation=[0, 0, 0], scale=[1, 1, 1],
                           color="#808080")] if mesh in ("box", "sphere", "cylinder", "capsule")
                     else load("models", mesh)["parts"])
            for part in parts:
                where = here.then(part["position"], part.get("rotation", [0, 0, 0]), part["scale"])
                pts = [where.point(v) for v in surface(part["mesh"])]
                depth = sum(p[2] for p in pts) / len(pts)
                # Seen from the front the model's left (+x) is on the viewer's right.
                outline = hull([(p[0], p[1]) for p in pts])
                col = part["color"] if isinstance(part["color"], str) else "#808080"
                if isinstance(color, str):
                    col = color
                out.append((depth, outline, col, part["mesh"]))
        for child in o.get("children", []):
            walk(child, here)
    walk(load("templates", template)["object"], Placement())
    return sorted(out, key=lambda e: e[0])


def card(template, top, floor):
    parts = projected_parts(template)
    xs = [x for _, o, _, _ in parts for x, _ in o]
    ys = [y for _, o, _, _ in parts for _, y in o]
    span = max(max(xs) - min(xs), max(ys) - min(ys))
    fit = 0.8 / span
    cx, base = (max(xs) + min(xs)) / 2, min(ys)
    ground = 0.9

    def to_sprite(x, y):
        return [round(0.5 + x * fit - cx * fit, 4), round(ground - (y - base) * fit, 4)]
    shapes = [{"shape": "rounded", "min": [0, 0], "max": [1, 1], "radius": 0.08, "color": top},
              {"shape": "rectangle", "min": [0.02, 0.72], "max": [0.98, 0.98], "color": floor},
              {"shape": "circle", "center": [0.5, 0.92], "radius": 0.3, "color": "#00000055"}]
    near = parts[-1][0] if parts else 0
    far = parts[0][0] if parts else 0
    for depth, outline, color, mesh in parts:
        # Parts further back are drawn a little darker, so the shape reads in depth.
        factor = 0.7 + 0.35 * ((depth - far) / (near - far) if near != far else 1)
        if len(outline) >= 3:
            shapes.append({"shape": "polygon", "points": [to_sprite(x, y) for x, y in outline],
                           "color": shade(color, factor)})
    return {"size": [384, 384], "shapes": shapes}


# ---- The story pictures (16:9, drawn from shapes) -------------------------------------------------------

def rect(x0, y0, x1, y1, color):
    return {"shape": "rectangle", "min": [x0, y0], "max": [x1, y1], "color": color}


def circle(x, y, r, color):
    return {"shape": "circle", "center": [x, y], "radius": r, "color": color}


def poly(points, color):
    return {"shape": "polygon", "points": [list(p) for p in points], "color": color}


def tree(x, ground, h, color="#2D6A4F"):
    return [rect(x - 0.006, ground - h * 0.35, x + 0.006, ground, "#5B3A1E"),
            poly([(x, ground - h), (x + 0.04, ground - h * 0.3), (x - 0.04, ground - h * 0.3)], color)]


def deer(x, ground, s, facing=1, coat="#9C6A3C", lying=False):
    """A deer in profile, `s` its height in picture units, facing right (1) or left (-1)."""
    def at(dx, dy):
        return (x + facing * dx * s, ground - dy * s)
    if lying:
        return [poly([at(-0.6, 0.0), at(0.5, 0.0), at(0.55, 0.28), at(-0.55, 0.3)], coat),
                poly([at(0.45, 0.25), at(0.7, 0.45), at(0.85, 0.38), at(0.6, 0.18)], coat),
                circle(*at(0.8, 0.42), 0.1 * s, coat),
                rect(*[min(a, b) for a, b in zip(at(-0.1, 0.3), at(0.15, 0.0))],
                     *[max(a, b) for a, b in zip(at(-0.1, 0.3), at(0.15, 0.0))], "#F2F2F2"),
                circle(*at(0.02, 0.15), 0.05 * s, "#C0392B")]
    shapes = [poly([at(-0.5, 0.55), at(0.45, 0.6), at(0.5, 0.9), at(-0.5, 0.88)], coat),
              poly([at(0.35, 0.8), at(0.5, 1.25), at(0.62, 1.2), at(0.52, 0.75)], coat),
              poly([at(0.48, 1.3), at(0.82, 1.18), at(0.78, 1.1), at(0.5, 1.12)], coat),
              poly([at(0.52, 1.32), at(0.45, 1.6), at(0.5, 1.62), at(0.58, 1.34)], "#D9C8A3"),
              poly([at(0.48, 1.48), at(0.36, 1.58), at(0.38, 1.6), at(0.5, 1.52)], "#D9C8A3"),
              circle(*at(0.62, 1.24), 0.025 * s, "#111111")]
    for lx in (-0.42, -0.3, 0.32, 0.42):
        shapes.append(poly([at(lx, 0.6), at(lx + 0.06, 0.6), at(lx + 0.06, 0.0), at(lx, 0.0)], coat))
    return shapes


def robot(x, ground, s, body="#6D7177", eyes="#FF3A1A", antlers=False):
    """A robot standing face on, `s` its height."""
    def r(x0, y0, x1, y1, c):
        return rect(x + x0 * s, ground - y1 * s, x + x1 * s, ground - y0 * s, c)
    shapes = [r(-0.16, 0.0, -0.05, 0.45, body), r(0.05, 0.0, 0.16, 0.45, body),
              r(-0.22, 0.45, 0.22, 0.8, body), r(-0.34, 0.48, -0.24, 0.78, body), r(0.24, 0.48, 0.34, 0.78, body),
              r(-0.12, 0.82, 0.12, 1.0, body), r(-0.08, 0.9, -0.03, 0.94, eyes), r(0.03, 0.9, 0.08, 0.94, eyes),
              r(-0.1, 0.6, 0.1, 0.7, "#1B1C1F")]
    if antlers:
        for side in (-1, 1):
            shapes.append(poly([(x + side * 0.08 * s, ground - 1.0 * s), (x + side * 0.22 * s, ground - 1.25 * s),
                                (x + side * 0.25 * s, ground - 1.22 * s), (x + side * 0.12 * s, ground - 0.98 * s)],
                               "#D9C8A3"))
            shapes.append(poly([(x + side * 0.16 * s, ground - 1.12 * s), (x + side * 0.1 * s, ground - 1.28 * s),
                                (x + side * 0.13 * s, ground - 1.29 * s), (x + side * 0.2 * s, ground - 1.14 * s)],
                               "#D9C8A3"))
    return shapes


def police_car(x, ground, s):
    return [poly([(x - 0.6 * s, ground - 0.15 * s), (x + 0.6 * s, ground - 0.15 * s), (x + 0.6 * s, ground - 0.4 * s),
                  (x + 0.3 * s, ground - 0.42 * s), (x + 0.18 * s, ground - 0.62 * s), (x - 0.3 * s, ground - 0.62 * s),
                  (x - 0.42 * s, ground - 0.42 * s), (x - 0.6 * s, ground - 0.4 * s)], "#F4F4F4"),
            rect(x - 0.6 * s, ground - 0.32 * s, x + 0.6 * s, ground - 0.24 * s, "#1F4FA8"),
            rect(x - 0.25 * s, ground - 0.58 * s, x + 0.12 * s, ground - 0.44 * s, "#9FC5E8"),
            rect(x - 0.14 * s, ground - 0.7 * s, x - 0.05 * s, ground - 0.62 * s, "#E53935"),
            rect(x - 0.05 * s, ground - 0.7 * s, x + 0.04 * s, ground - 0.62 * s, "#1E88E5"),
            circle(x - 0.35 * s, ground - 0.12 * s, 0.1 * s, "#1B1B1B"),
            circle(x + 0.35 * s, ground - 0.12 * s, 0.1 * s, "#1B1B1B")]


def person(x, ground, s, uniform="#1F3A93", skin="#E0B48F", cap="#0D1B4C"):
    return [rect(x - 0.07 * s, ground - 0.45 * s, x - 0.01 * s, ground, "#1B1B2F"),
            rect(x + 0.01 * s, ground - 0.45 * s, x + 0.07 * s, ground, "#1B1B2F"),
            rect(x - 0.1 * s, ground - 0.8 * s, x + 0.1 * s, ground - 0.45 * s, uniform),
            circle(x, ground - 0.88 * s, 0.055 * s, skin),
            rect(x - 0.07 * s, ground - 0.98 * s, x + 0.07 * s, ground - 0.92 * s, cap)]


def sky(top, ground_color, horizon=0.72):
    return [rect(0, 0, 1, 1, top), rect(0, horizon, 1, 1, ground_color)]


def park():
    shapes = sky("#3D2C4E", "#3B6E2E") + [circle(0.15, 0.18, 0.07, "#F6B26B"),
                                          rect(0, 0.66, 1, 0.7, "#6B4F2A")]
    for i in range(20):
        shapes.append(rect(0.02 + i * 0.05, 0.6, 0.03 + i * 0.05, 0.7, "#8B6B3E"))
    for x, h in ((0.05, 0.3), (0.2, 0.25), (0.9, 0.32), (0.75, 0.22)):
        shapes += tree(x, 0.72, h)
    # A saucer over the park and two alien robots, red-eyed, among the fleeing animals.
    shapes += [poly([(0.38, 0.2), (0.62, 0.2), (0.56, 0.25), (0.44, 0.25)], "#8E9AAF"),
               circle(0.5, 0.18, 0.05, "#B2F2BB"),
               poly([(0.46, 0.25), (0.54, 0.25), (0.62, 0.72), (0.38, 0.72)], "#B2F2BB55")]
    shapes += robot(0.3, 0.9, 0.42, "#5C6470") + robot(0.68, 0.92, 0.46, "#4A525C")
    shapes += deer(0.12, 0.95, 0.12, 1) + deer(0.86, 0.93, 0.1, -1) + deer(0.52, 0.97, 0.08, 1, "#B07A48")
    shapes += [poly([(0.8, 0.72), (0.84, 0.6), (0.86, 0.68), (0.9, 0.56), (0.93, 0.72)], "#FF7043")]
    return shapes


def police():
    shapes = sky("#5C7A99", "#4A4A4A", 0.66) + [rect(0, 0.8, 1, 0.82, "#E0E0E0")]
    for i in range(6):
        shapes.append(rect(0.05 + i * 0.17, 0.73, 0.12 + i * 0.17, 0.745, "#F2F2F2"))
    for x in (0.05, 0.9):
        shapes += tree(x, 0.66, 0.25, "#3B6E2E")
    shapes += police_car(0.25, 0.9, 0.3)
    shapes += deer(0.62, 0.92, 0.22, 1, lying=True)
    shapes += person(0.5, 0.95, 0.35) + person(0.8, 0.95, 0.33)
    shapes += [rect(0.74, 0.55, 0.75, 0.65, "#1F3A93")]
    return shapes


def lab():
    shapes = [rect(0, 0, 1, 1, "#DDE6EE"), rect(0, 0.7, 1, 1, "#9AA5B1"),
              rect(0.05, 0.12, 0.3, 0.38, "#263238"), rect(0.07, 0.14, 0.28, 0.36, "#4FC3F7"),
              poly([(0.08, 0.3), (0.13, 0.22), (0.17, 0.27), (0.22, 0.17), (0.27, 0.25)], "#E1F5FE"),
              rect(0.7, 0.12, 0.95, 0.38, "#263238"), rect(0.72, 0.14, 0.93, 0.36, "#81C784"),
              rect(0.3, 0.62, 0.7, 0.67, "#607D8B"), rect(0.33, 0.67, 0.35, 0.85, "#455A64"),
              rect(0.65, 0.67, 0.67, 0.85, "#455A64")]
    shapes += deer(0.5, 0.62, 0.2, 1, lying=True)
    shapes += [rect(0.42, 0.2, 0.58, 0.24, "#B0BEC5"), poly([(0.44, 0.24), (0.56, 0.24), (0.62, 0.5), (0.38, 0.5)],
                                                             "#FFF59D88")]
    shapes += person(0.2, 0.95, 0.4, "#FAFAFA", cap="#FAFAFA") + person(0.82, 0.95, 0.4, "#FAFAFA", "#8D5A3B",
                                                                        "#FAFAFA")
    for x, c in ((0.08, "#AB47BC"), (0.12, "#26A69A"), (0.9, "#FF7043")):
        shapes += [rect(x - 0.01, 0.56, x + 0.01, 0.62, c), circle(x, 0.62, 0.02, c)]
    return shapes


def transform():
    shapes = [rect(0, 0, 1, 1, "#0B1533"), circle(0.5, 0.5, 0.42, "#1A3A6B"), circle(0.5, 0.5, 0.3, "#2E5FA8"),
              rect(0, 0.82, 1, 1, "#1B2433")]
    shapes += deer(0.22, 0.85, 0.3, 1)
    shapes += [poly([(0.42, 0.48), (0.52, 0.48), (0.52, 0.42), (0.6, 0.52), (0.52, 0.62), (0.52, 0.56),
                     (0.42, 0.56)], "#FFD54F")]
    shapes += robot(0.78, 0.88, 0.55, "#8D6E63", "#4FC3F7", antlers=True)
    for x, y in ((0.35, 0.2), (0.65, 0.15), (0.5, 0.8), (0.9, 0.3), (0.1, 0.3)):
        shapes.append({"shape": "star", "center": [x, y], "radius": 0.04, "innerRadius": 0.015, "tips": 4,
                       "color": "#FFF59D"})
    return shapes


def deerbot():
    shapes = [rect(0, 0, 1, 1, "#DDE6EE"), rect(0, 0.75, 1, 1, "#9AA5B1"),
              circle(0.5, 0.45, 0.35, "#FFF59D66")]
    shapes += robot(0.5, 0.92, 0.7, "#8D6E63", "#4FC3F7", antlers=True)
    shapes += person(0.15, 0.95, 0.4, "#1F3A93") + person(0.85, 0.95, 0.4, "#FAFAFA", "#8D5A3B", "#FAFAFA")
    return shapes


def mission():
    shapes = sky("#F6B26B", "#3A3F44") + [circle(0.8, 0.3, 0.1, "#FFE082")]
    for x, w, top, c in ((0.0, 0.1, 0.35, "#2B3A4A"), (0.12, 0.08, 0.25, "#34495E"), (0.22, 0.12, 0.45, "#22303C"),
                         (0.62, 0.1, 0.3, "#2B3A4A"), (0.74, 0.08, 0.5, "#34495E"), (0.86, 0.14, 0.28, "#22303C")):
        shapes.append(rect(x, top, x + w, 0.72, c))
    shapes += [poly([(0.44, 0.72), (0.56, 0.72), (0.9, 1), (0.1, 1)], "#555555")]
    shapes += [rect(0.495, y, 0.505, y + 0.04, "#FFFFFF") for y in (0.76, 0.84)]
    shapes += robot(0.5, 0.98, 0.45, "#8D6E63", "#4FC3F7", antlers=True)
    shapes += robot(0.3, 0.66, 0.12, "#4A525C") + robot(0.7, 0.66, 0.12, "#4A525C")
    return shapes


def panel_picture(kind):
    if kind == "lm":
        return [rect(0, 0, 1, 1, "#2B1B1B")] + robot(0.3, 0.9, 0.6, "#5C6470") + robot(0.7, 0.9, 0.6, "#4A525C") + [
            {"shape": "star", "center": [0.5, 0.4], "radius": 0.12, "innerRadius": 0.05, "tips": 8, "color": "#FF7043"}]
    if kind == "tm":
        return sky("#9FD3C7", "#3B6E2E") + tree(0.15, 0.72, 0.4) + tree(0.85, 0.72, 0.35) + deer(0.45, 0.92, 0.35, 1)
    return sky("#6FA8DC", "#3A3F44") + robot(0.5, 0.95, 0.6, "#8D6E63", "#4FC3F7", antlers=True)


def fade_controller():
    """The fade between two pictures: black over the whole screen, shrinking away to its centre."""
    def scale(keys):
        return [{"path": "Black", "property": "scale", "keys": keys}]
    return {"parameters": {"fade": {"type": "bool"}}, "entry": "Clear",
            "states": {"Clear": {"clip": {"name": "clear", "length": 1.0, "loop": True,
                                          "tracks": scale([[0, 0.001, 0.001, 1], [1, 0.001, 0.001, 1]])}},
                       "Fading": {"clip": {"name": "fade", "length": 0.6,
                                           "tracks": scale([[0, 1, 1, 1], [0.15, 1, 1, 1], [0.6, 0.001, 0.001, 1]])}}},
            "transitions": [{"from": "Clear", "to": "Fading", "conditions": [{"parameter": "fade", "equals": True}]},
                            {"from": "Fading", "to": "Clear", "exitTime": 1.0,
                             "conditions": [{"parameter": "fade", "equals": False}]}]}


STORY = {"story_park": park, "story_police": police, "story_lab": lab, "story_transform": transform,
         "story_deerbot": deerbot, "story_mission": mission}
STORY_PICTURES = list(STORY)


def build():
    for name, draw in STORY.items():
        # Drawn at the shape of the screen above the caption strip (1280 x 590).
        write_json(os.path.join(SPRITES, name + ".json"), {"size": [1024, 472], "shapes": draw()})
    for kind in ("common", "lm", "tm"):
        write_json(os.path.join(SPRITES, f"story_panel_{kind}.json"),
                   {"size": [400, 224], "shapes": panel_picture(kind)})
    write_json(os.path.join(ROOT, "animations", "StoryFade.json"), fade_controller())
    # The reveal panels' arrows point down at their cards.
    write_json(os.path.join(SPRITES, "reveal_arrow.json"), {"size": [64, 64], "shapes": [
        rect(0.32, 0.0, 0.68, 0.5, "#FFFFFF"), poly([(0.05, 0.45), (0.95, 0.45), (0.5, 1.0)], "#FFFFFF")]})
    for name, (template, top, floor) in CARDS.items():
        write_json(os.path.join(SPRITES, name + ".json"), card(template, top, floor))


if __name__ == "__main__":
    build()
