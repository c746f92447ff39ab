"""The life of the city in the play scene: people on foot, gangsters, teleport pads and fuel barrels.

- People (every mode): pedestrians and civilians walk loops of the city's marker points (City/Markers:
  Point_<i>_<j>_<k> at the sidewalk corners of the junctions of odd street lines i, j). A loop goes round
  the square of four blocks between junctions (i, j) and (i + 2, j + 2) on its outer sidewalks; each person
  starts on a corner's marker, whose trigger sets it walking to the next corner. One person a loop, so no
  two reach a marker within the 5 s its collider stays off behind the first.
- CivilianVoices: the one voice source the civilians speak through.
- Gangsters (free mode): two gangs of three on the city's edge blocks; they hunt whichever form is shown.
- Teleport pads (free mode): two pairs linking plazas on opposite sides of the city.
- Fuel barrels (every mode): clusters on the sidewalks beside the campaigns' fight streets and at the
  plazas' corners; a shot sets them off.
"""
import copy
import json
import os

from scene_kit import obj, comp

ROOT = os.path.join(os.path.dirname(__file__), "..", "content")
CITY = "/City/Markers"


# Free mode starts the avatar on the city's streets (x, z, facing): north-south streets run along
# x = -27 + 54 k. The play scene's start points and the free-mode builder's giver placement both read this.
FREE_SPAWNS = [(27, 100, 180), (-27, 100, 180), (81, -100, 0), (-81, -100, 0)]


def street(i):
    """Centre line of street line i (both ways): the city's grid."""
    return -351 + 54 * i


# (first junction i, j, template, which corner it starts on): loops of four blocks, each round one block
# line of junctions. Pedestrians and civilians alternate.
LOOPS = [
    (5, 5, "Pedestrian1", 0), (5, 5, "Civilian1", 2), (7, 5, "Pedestrian2", 1), (5, 7, "Civilian2", 3),
    (7, 7, "Pedestrian3", 2), (3, 5, "Pedestrian4", 0), (3, 7, "Civilian3", 1), (7, 3, "Pedestrian1", 3),
    (5, 3, "Civilian4", 0), (9, 5, "Pedestrian2", 2), (9, 7, "Civilian1", 1), (5, 9, "Pedestrian3", 0),
    (7, 9, "Civilian2", 3), (3, 3, "Pedestrian4", 2), (9, 9, "Pedestrian1", 1), (1, 5, "Civilian3", 0),
    (5, 1, "Pedestrian2", 3), (9, 3, "Civilian4", 2), (3, 9, "Pedestrian3", 1), (1, 1, "Pedestrian4", 0),
]
# Same-loop people start on opposite corners, so they never meet at a marker.
CORNER_OFFSET = 9  # the marker's distance from the junction's centre along each street (half street + inset)


def loop_points(i, j):
    """The four corner markers of the loop round the blocks between junctions (i, j) and (i + 2, j + 2),
    walked counter-clockwise; corner k of a junction lies at (+x +z, -x +z, -x -z, +x -z)[k]."""
    return [f"{CITY}/Point_{i}_{j}_0", f"{CITY}/Point_{i + 2}_{j}_1", f"{CITY}/Point_{i + 2}_{j + 2}_2",
            f"{CITY}/Point_{i}_{j + 2}_3"]


def corner_position(i, j, k):
    dx, dz = ((1, 1), (-1, 1), (-1, -1), (1, -1))[k]
    return [street(i) + dx * CORNER_OFFSET, 0.15, street(j) + dz * CORNER_OFFSET]


def people():
    out, names = [], {}
    for i, j, template, start in LOOPS:
        points = loop_points(i, j)
        ordered = points[start:] + points[:start]
        corner = [(i, j, 0), (i + 2, j, 1), (i + 2, j + 2, 2), (i, j + 2, 3)][start]
        n = names[template] = names.get(template, 0) + 1
        out.append({"template": template, "name": f"{template}_{n}", "position": corner_position(*corner),
                    "fields": {"pedestrainWalk": {"pointsToFollow": ordered}}})
    return obj("People", children=out + [{"template": "CivilianVoices"}])


# Gang hideouts on the edge blocks, far from the free-mode starts; each gangster of a gang a few metres
# from the next.
GANGS = [(-297 + 9, 0.15, 243 - 9), (243 - 9, 0.15, -297 + 9)]


def gangsters():
    out = []
    for g, (x, y, z) in enumerate(GANGS):
        for m in range(3):
            out.append({"template": f"Gangster{m + 1}", "name": f"Gang{g}_{m}", "position": [x + 2 * m, y, z]})
    return obj("Gangsters", [comp("ShowForMode", modes=[4])], children=out)


PLAZA_PAIRS = [((0, -162), (54, 216)), ((-162, 0), (162, 108))]
PAD_OFFSET = (9, 0.16, 9)  # off the plaza's fountain, on its paving


def teleport_pads():
    """Pad pairs built from the template's pad, each sending the avatar to the other plaza."""
    with open(os.path.join(ROOT, "templates", "TeleportPad.json")) as f:
        pad = next(c for c in json.load(f)["object"]["children"] if c["name"] == "PadA")
    holder = "/TeleportPads"
    out = []
    for p, (a, b) in enumerate(PLAZA_PAIRS):
        for side, (x, z), other in (("A", a, "B"), ("B", b, "A")):
            name = f"Pair{p}{side}"
            o = copy.deepcopy(pad)
            o["name"] = name
            o["position"] = [x + PAD_OFFSET[0], PAD_OFFSET[1], z + PAD_OFFSET[2]]
            for c in o["components"]:
                if c["type"] == "CustomTeleporter":
                    c["fields"]["destinationPad"] = [f"{holder}/Pair{p}{other}"]
                    c["fields"]["teleportSound"] = f"{holder}/{name}:AudioSource"
            out.append(o)
    return obj("TeleportPads", [comp("ShowForMode", modes=[4])], children=out)


def barrel_cluster(name, x, z):
    return obj(name, position=[x, 0.15, z], children=[
        {"template": "ExplosiveBarrel", "name": f"Barrel{k}", "position": [dx, 0, dz]}
        for k, (dx, dz) in enumerate(((0, 0), (0.9, 0.3), (0.3, 1.0)))])


def barrels():
    out = []
    # Beside the campaigns' streets (x = -81, -27, 27), between their three levels' starts.
    for x in (-81, -27, 27):
        for z in (-30, 30):
            out.append(barrel_cluster(f"Street{x}_{z}", x + 8.5, z))
    for n, (x, z) in enumerate(((0, -162), (54, 216), (-162, 0), (162, 108))):
        out.append(barrel_cluster(f"Plaza{n}", x - 14, z + 14))
    return obj("Barrels", children=out)


def objects():
    return [people(), gangsters(), teleport_pads(), barrels()]
