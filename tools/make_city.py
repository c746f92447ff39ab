#!/usr/bin/env python3
"""Writes the city the game is played in: the template "City" and the few models it repeats.

    python3 tools/make_city.py [--preview DIR [--night]]

It writes content/templates/City.json and content/models/City{Lamp,Tree,Bench,Boat}.json. With --preview
it also writes a throwaway content folder to DIR (the city, its models and a scene "CityPreview" with a
camera high over the city, a sky, a sun and a street camera "StreetCamera" to switch to) for screenshots;
--night gives that scene a dark sky and a dimmed sun, as a night level would. The generated files are
committed; a build never runs this.

Layout (x east, z north, y up; the ground's top is y = 0, the city is centred on the origin):
- BLOCKS x BLOCKS blocks of BLOCK m, with STREET m streets between them and around them. Street line i
  (0..BLOCKS) runs through street_centre(i) both ways; every AVENUE_EVERY-th line is an avenue with two
  lanes each way, the others side streets with one lane each way.
- Every block is a raised slab (KERB high): its outer SIDEWALK m are the sidewalk, buildings stand inside.
  The car's wheels (radius 0.35) and the forms' step (0.35) climb a 0.15 kerb, so nothing is flush.

Named holders under the root "City", for whatever is placed on the city later (traffic, people, props):
- Ground: the slab under everything (collider, walkable). Streets/<Avenue|Street><X|Z><i>: each street's
  markings between junctions.
- Lanes/<street>_<direction><n>: one empty object per lane at its start, turned to face the way traffic
  drives it (local +z); its child "End" sits at the lane's far end. n counts from the kerb (0) inwards.
- Crossings/Junction_<i>_<j>: one per junction of street lines i (x) and j (z), at its centre, holding four
  zebra crossings "North", "South", "East", "West" across the streets that meet there.
- Sidewalks/Block_<i>_<j>: the raised slab of block i, j (column from the west, row from the south).
- Buildings/Building_<i>_<j>_<k>: static boxes with window stripes, 3 to 40 m high.
- Parks/Park_<i>_<j>: grass, trees, benches and "Stone" rocks. Plazas/Plaza_<i>_<j>: open paving with a
  "NotSpawnArea" in the middle.
- Harbour: the quay along the east side, its wall, the water (a fall trigger) and a few boats.
- Ramps, StreetLights, Walls (the edge of the map), FallVolumes (beyond the walls).
- Waypoints: the route riders walk, in child order, a loop on the sidewalks around the central blocks,
  crossing the streets on the zebras. Markers: points tagged "point" with a small trigger box at sidewalk
  corners of the junctions; those at even junctions are on layer 11.
Every object of the city is static: none of it moves in play.
"""
import math
import os
import random
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_kit import comp, obj, write_json  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")

BLOCKS = 13          # a side
BLOCK = 40.0         # block side, kerb to kerb
STREET = 14.0        # street width, kerb to kerb
KERB = 0.15          # sidewalk height above the street
SIDEWALK = 4.0       # paved strip around every block
AVENUE_EVERY = 4     # every fourth street line is an avenue
PITCH = BLOCK + STREET
HALF = (BLOCKS * BLOCK + (BLOCKS + 1) * STREET) / 2  # from the centre to the outer kerb of the edge street
WALL_HEIGHT = 6.0
PARAPET = 1.1        # the quay's edge
RISE = 40.0          # metres the walls' unseen part reaches above them
QUAY = 6.0           # promenade beyond the east street
WATER = 50.0         # harbour width
WATER_LEVEL = -2.5

PARKS = {(2, 3), (3, 9), (6, 6), (9, 2), (10, 10), (5, 11), (11, 6), (1, 7)}
PLAZAS = {(6, 3), (3, 6), (9, 8), (7, 10)}
RAMPS = [(4, 2), (8, 9), (12, 4)]  # (avenue line, the block row it runs past)
ROUTE_BLOCKS = (4, 8)  # the Waypoints loop runs around blocks 4..7 each way

ASPHALT = [0.22, 0.22, 0.24, 1]
PAVING = [0.62, 0.6, 0.57, 1]
GRASS = [0.28, 0.5, 0.22, 1]
MARKING_WHITE = [0.92, 0.92, 0.88, 1]
MARKING_YELLOW = [0.95, 0.78, 0.2, 1]
# Lamp heads glow: the renderer adds whatever of a colour lies above 1 unlit, so they shine at night.
LAMP_GLOW = [2.0, 1.85, 1.4, 1]
# And light the street beneath them while the scene is dark (the renderer takes the lamps nearest the eye).
LAMP_LIGHT = {"color": [1, 0.86, 0.62, 1], "intensity": 2.0, "range": 24, "darkOnly": True}
FACADES = [[0.75, 0.68, 0.58, 1], [0.55, 0.6, 0.68, 1], [0.7, 0.45, 0.38, 1], [0.82, 0.8, 0.74, 1],
           [0.42, 0.46, 0.5, 1], [0.66, 0.6, 0.45, 1], [0.5, 0.55, 0.48, 1], [0.85, 0.72, 0.6, 1]]


def street_centre(i):
    return -HALF + STREET / 2 + i * PITCH


def block_centre(j):
    return -HALF + STREET + BLOCK / 2 + j * PITCH


def is_avenue(i):
    return i % AVENUE_EVERY == 0


def r(v):
    return round(v, 3)


def renderer(mesh, color, texture="", scale_uv=None):
    m = {"color": color}
    if texture:
        m["texture"] = texture
    if scale_uv:
        m["mainTextureScale"] = [r(scale_uv[0]), r(scale_uv[1])]
    return comp("MeshRenderer", mesh=mesh, materials=[m])


def slab(name, x, z, sx, sy, sz, color, top=0.0, texture="", walk=True, collide=True, uv=None, **keys):
    """A box whose top face is at `top`."""
    parts = [renderer("box", color, texture, uv)]
    if collide:
        parts.append(comp("BoxCollider"))
    if walk:
        parts.append(comp("NavigationSurface"))
    return obj(name, parts, position=[r(x), r(top - sy / 2), r(z)], scale=[r(sx), r(sy), r(sz)], **keys)


def model(part_list):
    return {"parts": part_list}


def part(name, mesh, position, scale, color, rotation=(0, 0, 0)):
    return {"name": name, "mesh": mesh, "position": [r(v) for v in position], "rotation": list(rotation),
            "scale": [r(v) for v in scale], "color": color}


MODELS = {
    "CityLamp": model([
        # A square pole: hundreds of lamps, and a box is a tenth of a cylinder's corners.
        part("Pole", "box", (0, 3, 0), (0.16, 6, 0.16), [0.3, 0.32, 0.34, 1]),
        part("Arm", "box", (0, 5.9, 0.7), (0.12, 0.12, 1.5), [0.3, 0.32, 0.34, 1]),
        part("Head", "box", (0, 5.8, 1.4), (0.5, 0.18, 0.8), LAMP_GLOW),
    ]),
    "CityTree": model([
        part("Trunk", "cylinder", (0, 1.4, 0), (0.35, 1.4, 0.35), [0.4, 0.28, 0.18, 1]),
        part("Crown", "sphere", (0, 3.8, 0), (3.2, 3.0, 3.2), [0.2, 0.45, 0.18, 1]),
    ]),
    "CityBench": model([
        part("Seat", "box", (0, 0.45, 0), (1.8, 0.08, 0.5), [0.55, 0.36, 0.2, 1]),
        part("Back", "box", (0, 0.75, -0.22), (1.8, 0.45, 0.06), [0.55, 0.36, 0.2, 1]),
        part("LegLeft", "box", (-0.75, 0.22, 0), (0.08, 0.45, 0.45), [0.2, 0.2, 0.2, 1]),
        part("LegRight", "box", (0.75, 0.22, 0), (0.08, 0.45, 0.45), [0.2, 0.2, 0.2, 1]),
    ]),
    "CityBoat": model([
        part("Hull", "box", (0, 0.5, 0), (3, 1.2, 9), [0.85, 0.85, 0.82, 1]),
        part("Bow", "box", (0, 0.5, 4.6), (2.1, 1.2, 2.1), [0.85, 0.85, 0.82, 1], rotation=(0, 45, 0)),
        part("Stripe", "box", (0, 0.85, 0), (3.05, 0.2, 9.05), [0.15, 0.3, 0.6, 1]),
        part("Cabin", "box", (0, 1.6, -1), (2, 1.2, 3), [0.9, 0.9, 0.9, 1]),
    ]),
}


def streets():
    """Markings of every street between junctions, and its lanes."""
    holder, lanes = [], []
    for axis in ("X", "Z"):  # "X": a street running along x (at z = street_centre(i))
        for i in range(BLOCKS + 1):
            c = street_centre(i)
            avenue = is_avenue(i)
            name = f"{'Avenue' if avenue else 'Street'}{axis}{i}"
            marks = []
            for j in range(BLOCKS):
                along = block_centre(j)
                length = BLOCK - 1.0  # clear of the zebras' ends
                lines = [(0.0, MARKING_YELLOW, "", 0.25)]  # the centre line, solid
                if avenue:
                    lines = [(-0.2, MARKING_YELLOW, "", 0.15), (0.2, MARKING_YELLOW, "", 0.15),
                             (-3.5, MARKING_WHITE, "bands", 0.15), (3.5, MARKING_WHITE, "bands", 0.15)]
                for k, (offset, color, texture, width) in enumerate(lines):
                    x, z = (along, c + offset) if axis == "X" else (c + offset, along)
                    marks.append(obj(f"Line{j}_{k}", [renderer("box", color, texture,
                                                               (length / 48, 1) if texture else None)],
                                     position=[r(x), 0.01, r(z)],
                                     rotation=[0, 0 if axis == "X" else 90, 0],
                                     scale=[r(length), 0.02, width]))
            holder.append(obj(name, children=marks))
            # Lanes: drive on the right. Along x, eastbound lanes lie south of the centre.
            per_side = 2 if avenue else 1
            width = 3.5 if avenue else 5.0
            start, end = -HALF + STREET / 2, HALF - STREET / 2
            for direction in (1, -1):
                for n in range(per_side):
                    offset = (STREET / 2 - width / 2 - n * width) if avenue else 3.5
                    offset = -offset * direction  # right-hand side of the way of travel
                    a, b = (start, end) if direction > 0 else (end, start)
                    if axis == "X":
                        pos, yaw, dname = [r(a), 0, r(c + offset)], 90 if direction > 0 else -90, \
                            "East" if direction > 0 else "West"
                        end_local = [0, 0, r(abs(b - a))]
                    else:
                        pos, yaw, dname = [r(c - offset), 0, r(a)], 0 if direction > 0 else 180, \
                            "North" if direction > 0 else "South"
                        end_local = [0, 0, r(abs(b - a))]
                    lanes.append(obj(f"{name}_{dname}{n}", position=pos, rotation=[0, yaw, 0],
                                     children=[obj("End", position=end_local)]))
    return obj("Streets", children=holder), obj("Lanes", children=lanes)


def crossings():
    """Zebras across each street arm of every junction, in line with the sidewalks' walking line."""
    out = []
    zebra_width = 4.0
    inset = SIDEWALK / 2  # the walking line, from the kerb into the block
    for i in range(BLOCKS + 1):
        for j in range(BLOCKS + 1):
            x, z = street_centre(i), street_centre(j)
            arms = []
            for arm, (dx, dz) in (("North", (0, 1)), ("South", (0, -1)), ("East", (1, 0)), ("West", (-1, 0))):
                # An arm leading out of the map has no block beyond it to walk to.
                if (dz > 0 and j == BLOCKS) or (dz < 0 and j == 0) or (dx > 0 and i == BLOCKS) or \
                        (dx < 0 and i == 0):
                    continue
                d = STREET / 2 + inset
                # Across the street that leaves the junction this way: stripes run along that street.
                arms.append(obj(arm, [renderer("box", MARKING_WHITE, "bands", (STREET / 6.4, 1))],
                                position=[r(dx * d), 0.012, r(dz * d)],
                                rotation=[0, 90 if dz == 0 else 0, 0],
                                scale=[STREET, 0.02, zebra_width]))
            out.append(obj(f"Junction_{i}_{j}", position=[r(x), 0, r(z)], children=arms))
    return obj("Crossings", children=out)


def building_plots(rng):
    """Footprints (x0, z0, x1, z1) within a block's inner square, split in one to four plots."""
    lo, hi = -BLOCK / 2 + SIDEWALK, BLOCK / 2 - SIDEWALK
    kind = rng.choice(["one", "two", "two", "four", "four", "three"])
    mid = r(rng.uniform(-4, 4))
    if kind == "one":
        return [(lo, lo, hi, hi)]
    if kind == "two":
        return [(lo, lo, mid - 0.5, hi), (mid + 0.5, lo, hi, hi)]
    if kind == "three":
        return [(lo, lo, mid - 0.5, hi), (mid + 0.5, lo, hi, -0.5), (mid + 0.5, 0.5, hi, hi)]
    m2 = r(rng.uniform(-4, 4))
    return [(lo, lo, mid - 0.5, m2 - 0.5), (mid + 0.5, lo, hi, m2 - 0.5),
            (lo, m2 + 0.5, mid - 0.5, hi), (mid + 0.5, m2 + 0.5, hi, hi)]


def blocks(rng):
    sidewalks, buildings, parks, plazas = [], [], [], []
    for i in range(BLOCKS):
        for j in range(BLOCKS):
            x, z = block_centre(i), block_centre(j)
            sidewalks.append(slab(f"Block_{i}_{j}", x, z, BLOCK, KERB + 0.5, BLOCK, PAVING, top=KERB))
            if (i, j) in PARKS:
                parks.append(park(rng, i, j, x, z))
            elif (i, j) in PLAZAS:
                plazas.append(plaza(rng, i, j, x, z))
            else:
                # Taller towards the centre, varied everywhere.
                centrality = 1 - max(abs(i - BLOCKS // 2), abs(j - BLOCKS // 2)) / (BLOCKS // 2)
                for k, (x0, z0, x1, z1) in enumerate(building_plots(rng)):
                    h = r(min(40.0, max(3.0, rng.uniform(3, 14) + centrality * rng.uniform(0, 28))))
                    w, d = x1 - x0, z1 - z0
                    color = rng.choice(FACADES)
                    # Window bands: about one light and one dark band every 2.5 m of facade.
                    parts = [renderer("box", color, "stripes", (max(w, d) / 20, 1)),
                             comp("BoxCollider"), comp("NavigationObstacle")]
                    buildings.append(obj(f"Building_{i}_{j}_{k}", parts,
                                         position=[r(x + (x0 + x1) / 2), r(KERB + h / 2), r(z + (z0 + z1) / 2)],
                                         scale=[r(w), h, r(d)]))
    return (obj("Sidewalks", children=sidewalks), obj("Buildings", children=buildings),
            obj("Parks", children=parks), obj("Plazas", children=plazas))


def park(rng, i, j, x, z):
    inner = BLOCK - 2 * SIDEWALK
    kids = [obj("Grass", [renderer("box", GRASS, "noise", (4, 4))], position=[0, r(KERB + 0.02), 0],
                scale=[inner, 0.04, inner])]
    for t in range(10):
        px, pz = rng.uniform(-inner / 2 + 2, inner / 2 - 2), rng.uniform(-inner / 2 + 2, inner / 2 - 2)
        kids.append(obj(f"Tree{t}", [comp("MeshRenderer", mesh="CityTree"),
                                     comp("BoxCollider", center=[0, 1.4, 0], size=[0.5, 2.8, 0.5]),
                                     comp("NavigationObstacle", center=[0, 1.4, 0], size=[0.5, 2.8, 0.5])],
                        position=[r(px), KERB, r(pz)], scale=[1, r(rng.uniform(0.8, 1.3)), 1]))
    for b, (bx, bz, yaw) in enumerate(((0, -6, 0), (0, 6, 180), (-6, 0, 90), (6, 0, -90))):
        kids.append(obj(f"Bench{b}", [comp("MeshRenderer", mesh="CityBench"),
                                      comp("BoxCollider", center=[0, 0.5, 0], size=[1.8, 1, 0.6])],
                        position=[bx, KERB, bz], rotation=[0, yaw, 0]))
    for s in range(3):
        size = r(rng.uniform(0.8, 1.6))
        kids.append(obj(f"Stone{s}", [renderer("sphere", [0.5, 0.5, 0.48, 1], "noise"), comp("BoxCollider")],
                        tag="Stone", position=[r(rng.uniform(-10, 10)), r(KERB + size * 0.3), r(rng.uniform(-10, 10))],
                        scale=[size, r(size * 0.7), r(size * 0.9)]))
    return obj(f"Park_{i}_{j}", position=[r(x), 0, r(z)], children=kids)


def plaza(rng, i, j, x, z):
    inner = BLOCK - 2 * SIDEWALK
    kids = [obj("Paving", [renderer("box", [0.7, 0.66, 0.6, 1], "checker", (3, 3))],
                position=[0, r(KERB + 0.01), 0], scale=[inner, 0.02, inner]),
            obj("NotSpawnArea", [comp("BoxCollider", isTrigger=True, size=[inner, 4, inner])],
                tag="NotSpawnArea", position=[0, r(KERB + 2), 0]),
            obj("Fountain", [renderer("cylinder", [0.6, 0.6, 0.62, 1]), comp("BoxCollider"),
                             comp("NavigationObstacle")],
                position=[0, r(KERB + 0.5), 0], scale=[6, 0.5, 6])]
    return obj(f"Plaza_{i}_{j}", position=[r(x), 0, r(z)], children=kids)


def harbour(rng):
    east = HALF
    kids = [slab("Quay", east + QUAY / 2, 0, QUAY, KERB + 0.5, 2 * HALF, PAVING, top=KERB),
            obj("QuayWall", [renderer("box", [0.45, 0.43, 0.4, 1], "noise", (20, 1)), comp("BoxCollider")],
                position=[r(east + QUAY + 0.5), r(WATER_LEVEL - 1.5 + KERB / 2), 0],
                scale=[1, r(KERB - WATER_LEVEL + 3), r(2 * HALF)]),
            # A parapet along the quay's edge: the harbour is seen, never driven or jumped into.
            obj("QuayParapet", [renderer("box", [0.5, 0.48, 0.44, 1], "noise", (40, 1)), comp("BoxCollider")],
                position=[r(east + QUAY - 0.3), r(KERB + PARAPET / 2), 0], scale=[0.6, PARAPET, r(2 * HALF + 4)],
                children=[unseen_rise(PARAPET)]),
            obj("Water", [renderer("box", [0.12, 0.3, 0.42, 1], "noise", (30, 30))],
                position=[r(east + QUAY + 1 + WATER / 2), WATER_LEVEL, 0],
                scale=[WATER, 0.1, r(2 * HALF + 2 * STREET)]),
            # Whatever goes into the harbour is lost, as off the edge of the map.
            obj("Sea", [comp("BoxCollider", isTrigger=True, size=[WATER, 6, r(2 * HALF + 2 * STREET)]),
                        comp("levelFailOnFall")],
                position=[r(east + QUAY + 1 + WATER / 2), WATER_LEVEL - 3.5, 0])]
    for b in range(5):
        kids.append(obj(f"Boat{b}", [comp("MeshRenderer", mesh="CityBoat"), comp("BoxCollider",
                                                                                  center=[0, 0.5, 0], size=[3, 1.2, 9])],
                        position=[r(east + QUAY + 6 + rng.uniform(0, 30)), r(WATER_LEVEL - 0.4),
                                  r(-HALF + 80 + b * 130 + rng.uniform(-20, 20))],
                        rotation=[0, r(rng.uniform(-30, 30)), 0]))
    return obj("Harbour", children=kids)


def unseen_rise(height):
    """An unseen collider RISE metres tall standing on its parent box (`height` metres tall), so nothing
    jumps or flies over a wall whatever its speed or boost. Sized in the box's own scaled space."""
    rise = RISE / height
    return obj("Rise", [comp("BoxCollider", center=[0, r(0.5 + rise / 2), 0], size=[1, r(rise), 1])])


def extent():
    """(west, east, south, north): where the map's walls stand."""
    return -HALF - 2, HALF + QUAY + 1 + WATER + 1, -HALF - 2, HALF + 2


def walls_and_falls():
    west, east, south, north = extent()
    cx, cz = (west + east) / 2, (south + north) / 2
    wx, wz = east - west, north - south
    wall_color = [0.55, 0.5, 0.46, 1]

    def wall(name, x, z, sx, sz):
        return obj(name, [renderer("box", wall_color, "noise", (max(sx, sz) / 10, 1)), comp("BoxCollider")],
                   position=[r(x), WALL_HEIGHT / 2 - 4, r(z)], scale=[r(sx), WALL_HEIGHT + 8, r(sz)],
                   children=[unseen_rise(WALL_HEIGHT + 8)])

    walls = obj("Walls", children=[
        wall("West", west - 1, cz, 2, wz + 4), wall("East", east + 1, cz, 2, wz + 4),
        wall("South", cx, south - 1, wx + 4, 2), wall("North", cx, north + 1, wx + 4, 2)])
    beyond = 80.0

    def fall(name, x, z, sx, sz):
        # Anything that gets over a wall drops into one of these.
        return obj(name, [comp("BoxCollider", size=[r(sx), 40, r(sz)], isTrigger=True), comp("levelFailOnFall")],
                   position=[r(x), -10, r(z)])

    falls = obj("FallVolumes", children=[
        fall("West", west - 2 - beyond / 2, cz, beyond, wz + 2 * beyond + 8),
        fall("East", east + 2 + beyond / 2, cz, beyond, wz + 2 * beyond + 8),
        fall("South", cx, south - 2 - beyond / 2, wx + 8, beyond),
        fall("North", cx, north + 2 + beyond / 2, wx + 8, beyond)])
    return walls, falls


def ground():
    west, east, south, north = extent()
    east_land = HALF + QUAY
    return slab("Ground", (west + east_land) / 2, (south + north) / 2, east_land - west, 1.0, north - south,
                ASPHALT, top=0.0, texture="noise", uv=(60, 60))


def ramps():
    out = []
    for n, (line, row) in enumerate(RAMPS):
        x = street_centre(line)
        z = block_centre(row)  # halfway between two junctions
        out.append(obj(f"Ramp{n}", [renderer("box", [0.85, 0.55, 0.15, 1], "stripes", (1, 1)), comp("BoxCollider")],
                       position=[r(x + 3.2), 0.55, r(z)], rotation=[-14, 0, 0], scale=[5, 0.4, 8]))
    return obj("Ramps", children=out)


def street_lights():
    out = []
    for i in range(BLOCKS):
        for j in range(BLOCKS):
            x, z = block_centre(i), block_centre(j)
            edge = BLOCK / 2 - 0.6
            # Two lamps a block, on opposite corners, heads over the street.
            for k, (dx, dz, yaw) in enumerate(((edge, edge - 8, 90), (-edge, -edge + 8, -90))):
                out.append(obj(f"Lamp_{i}_{j}_{k}", [comp("MeshRenderer", mesh="CityLamp"),
                                                       comp("BoxCollider", center=[0, 3, 0], size=[0.25, 6, 0.25]),
                                                       comp("NavigationObstacle", center=[0, 3, 0],
                                                            size=[0.25, 6, 0.25])],
                               position=[r(x + dx), KERB, r(z + dz)], rotation=[0, yaw, 0],
                               children=[obj("Light", [comp("PointLight", **LAMP_LIGHT)], position=[0, 5.6, 1.4])]))
    return obj("StreetLights", children=out)


def waypoints():
    """A loop on the sidewalks' walking line around blocks ROUTE_BLOCKS, counter-clockwise from the
    south-west corner; each street is crossed on its zebra."""
    lo, hi = ROUTE_BLOCKS
    inset = SIDEWALK / 2
    west = block_centre(lo) - BLOCK / 2 + inset
    east = block_centre(hi - 1) + BLOCK / 2 - inset
    south = block_centre(lo) - BLOCK / 2 + inset
    north = block_centre(hi - 1) + BLOCK / 2 - inset

    def corners_along(a, b):
        """Walking line stops from a to b: each block's two corners along the way."""
        pts = []
        for j in range(lo, hi):
            c0 = block_centre(j) - BLOCK / 2 + inset
            c1 = block_centre(j) + BLOCK / 2 - inset
            pts += [c0, c1]
        return pts if a < b else list(reversed(pts))

    pts = []
    pts += [(x, south) for x in corners_along(west, east)]
    pts += [(east, z) for z in corners_along(south, north)][1:]
    pts += [(x, north) for x in corners_along(east, west)][1:]
    pts += [(west, z) for z in corners_along(north, south)][1:-1]
    return obj("Waypoints", children=[obj(f"Point{n}", position=[r(x), KERB, r(z)])
                                      for n, (x, z) in enumerate(pts)])


def markers():
    out = []
    inset = SIDEWALK / 2
    for i in range(1, BLOCKS, 2):
        for j in range(1, BLOCKS, 2):
            x, z = street_centre(i), street_centre(j)
            d = STREET / 2 + inset
            for k, (dx, dz) in enumerate(((1, 1), (-1, 1), (-1, -1), (1, -1))):
                out.append(obj(f"Point_{i}_{j}_{k}", [comp("BoxCollider", isTrigger=True, size=[1.5, 2, 1.5])],
                               tag="point", layer=11 if (i // 2 + j // 2) % 2 == 0 else 0,
                               position=[r(x + dx * d), r(KERB + 1), r(z + dz * d)]))
    return obj("Markers", children=out)


def city():
    rng = random.Random(14)
    street_holder, lane_holder = streets()
    sidewalks, buildings, parks, plazas = blocks(rng)
    walls, falls = walls_and_falls()
    return {"object": obj("City", children=[
        ground(), street_holder, lane_holder, crossings(), sidewalks, buildings, parks, plazas, harbour(rng),
        ramps(), street_lights(), walls, falls, waypoints(), markers()])}


def build():
    files = {"templates/City.json": city()}
    for name, doc in MODELS.items():
        files[f"models/{name}.json"] = doc
    return files


def preview_scene(night):
    sky = {"ambientColor": [0.35, 0.38, 0.45, 1], "fog": True, "fogStart": 60, "fogEnd": 220,
           "fogColor": [0.62, 0.68, 0.75, 1]}
    sun = {"intensity": 1.0, "color": [1, 0.96, 0.88, 1]}
    if night:
        sky.update(ambientColor=[0, 0, 0, 1], fogColor=[0.04, 0.05, 0.08, 1],
                   material={"topColor": [0.01, 0.01, 0.04, 1], "horizonColor": [0.05, 0.06, 0.1, 1],
                             "groundColor": [0.02, 0.02, 0.03, 1]})
        sun["intensity"] = 0.1
    x, z = street_centre(6), block_centre(5)
    return {"objects": [
        {"name": "City", "template": "City"},
        {"name": "HighCamera", "position": [0, 420, -520], "rotation": [38, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60, "depth": 1}}]},
        {"name": "StreetCamera", "position": [r(x - 2), 1.8, r(z)], "rotation": [2, 0, 0],
         "components": [{"type": "Camera", "fields": {"fieldOfView": 60}}]},
        {"name": "Sun", "rotation": [50, 150, 0], "components": [{"type": "DirectionalLight", "fields": sun}]},
        {"name": "Sky", "components": [{"type": "Sky", "fields": sky}]},
    ]}


def main():
    files = build()
    if "--preview" in sys.argv:
        # The game's own content (the app needs its panels, fonts' sprites and inputs) with the city as
        # built now and one scene of its own.
        out = sys.argv[sys.argv.index("--preview") + 1]
        shutil.rmtree(out, ignore_errors=True)
        shutil.copytree(ROOT, out, ignore=shutil.ignore_patterns("scenes"))
        for rel, doc in files.items():
            write_json(os.path.join(out, rel), doc)
        write_json(os.path.join(out, "scenes", "CityPreview.json"), preview_scene("--night" in sys.argv))
        for name in ("Splash", "MainMenu", "Loading", "GamePlay"):
            write_json(os.path.join(out, "scenes", f"{name}.json"), {"objects": []})
        return
    for rel, doc in files.items():
        write_json(os.path.join(ROOT, rel), doc)


if __name__ == "__main__":
    main()
