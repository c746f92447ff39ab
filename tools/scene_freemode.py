"""What free mode adds to the GamePlay scene: the pickup spots of the three forms on the city's sidewalks
and plazas, the spawn points of the mission givers and their spawner, sniper posts for the givers' sniper
targets, and the panels: the three power offers with their five tiers, the offer mission's success panel,
the giver's briefing, its timer buttons and its two endings.

Positions are (x, z) on the city of tools/make_city.py: block (i, j) is centred on -324 + 54 i, -324 + 54 j
and its sidewalk is the outer 4 m of its 40 m; a plaza is open paving of 32 m about its block's centre with
a fountain of 3 m radius in the middle. check_placement() holds every spot and point to that."""
import json
import math
import os

from scene_kit import obj, comp, call, text, image, button, panel, fill, TOP
from scene_city import FREE_SPAWNS

GM = "/GameManager"
C = "/Canvas"
HOLDER = "/FreeMode"
SPOT_RADIUS = 1.8
FORMS = ("Deer", "Robot", "Car")
# The tiers a panel offers: tier t asks for t + 2 kills.
TIERS = range(1, 6)
ACCEPT_OPS = ["onAcceptClick", "onAcceptClick2", "onAcceptClick3", "onAcceptClick4", "onAcceptClick5"]


def block(i, j):
    return -324 + 54 * i, -324 + 54 * j


def sidewalk(i, j, side, along=0):
    """The middle of block (i, j)'s sidewalk on one side (E, W, N, S), `along` metres along it."""
    x, z = block(i, j)
    return {"E": (x + 18, z + along), "W": (x - 18, z + along), "N": (x + along, z + 18), "S": (x + along, z - 18)}[side]


def plaza(i, j, dx, dz):
    x, z = block(i, j)
    return x + dx, z + dz


# Near the four free-mode start points (streets x = +-27 at z = 100, x = +-81 at z = -100) and on the plazas.
SPOTS = {
    "Deer": [sidewalk(6, 8, "E", -10), sidewalk(5, 4, "W", 10), plaza(6, 3, 9, 0), sidewalk(5, 8, "E", -8)],
    "Robot": [sidewalk(6, 8, "W", 10), sidewalk(7, 4, "E", -10), sidewalk(4, 4, "E", -10), plaza(7, 10, 9, 0)],
    "Car": [sidewalk(7, 8, "W", 10), sidewalk(8, 4, "W", 10), sidewalk(6, 8, "W", -16), plaza(9, 8, 9, 0)],
}
# Givers stand 6 m east of their point: points on an east sidewalk put them on the street's near lane.
GIVER_POINTS = [sidewalk(6, 8, "E", 10), sidewalk(5, 8, "E", 10), sidewalk(7, 4, "E", -12), sidewalk(4, 4, "E", -12),
                sidewalk(6, 5, "E"), sidewalk(6, 7, "E"), sidewalk(7, 6, "E"), sidewalk(5, 6, "E")]
GIVERS = ["MissionGiverStreetSweep", "MissionGiverTrafficJam", "MissionGiverSniperNest"]
# Sniper posts for the givers' sniper targets, on sidewalks a short drive from the start points but out of
# their gun's reach from every one of them: an avatar standing at its start is not shot at.
SNIPERS = [sidewalk(6, 9, "N"), sidewalk(5, 5, "N"), sidewalk(8, 5, "N"), sidewalk(6, 6, "W")]
# How far beyond a post's range every start point stays.
SNIPER_START_MARGIN = 15
GIVER_SPAWN_DISTANCE = 90
# A giver is not placed where free mode starts the avatar: it would brief its mission unasked.
FREE_STARTS = FREE_SPAWNS
GIVER_REACH_CLEAR = 12
REWARD_PER_TARGET = 150

TRANSFORM_BUTTONS = [f"{C}/Hud/RobotControls/Buttons/ToCar", f"{C}/Hud/RobotControls/Buttons/ToDeer",
                     f"{C}/Hud/DeerControls/ToRobot", f"{C}/Hud/CarControls/ToRobot"]
OFFER_PANELS = {"Deer": ("DeerOffer", "PopUPHandling", "Deer Power", "Become the stag and trample the robots."),
                "Robot": ("RobotOffer", "popupHandlingRobot", "Robot Power", "Turn back into the robot and fight."),
                "Car": ("CarOffer", "popupHandlingcar", "Car Power", "Take the wheel and run the robots down.")}


def spot_path(form, k):
    return f"{HOLDER}/Spots/{form}{k}"


def spot_paths(form):
    return [spot_path(form, k) for k in range(len(SPOTS[form]))]


def gm(op, *args):
    return call(GM, "GameManager", op, *args)


def hide(path):
    return call(path, "scoreOff", "objectOff")


def world():
    """The free-mode holder for the top level of the scene: shown in free mode only."""
    spots = []
    for form in FORMS:
        panel_name = OFFER_PANELS[form][0]
        for k, (x, z) in enumerate(SPOTS[form]):
            spots.append({"template": f"FreeSpot{form}", "name": f"{form}{k}", "active": False,
                          "position": [x, 0.15, z],
                          "fields": {"FreedeerHandling": {"missionpopup": f"{C}/{panel_name}"}}})
    points = [obj(f"Point{k}", [comp("BoxCollider", isTrigger=True, size=[1.5, 2, 1.5]), comp("pointState"),
                                comp("SpawnLocation", spawnIndex=k)],
                  tag="point", position=[x, 1.15, z]) for k, (x, z) in enumerate(GIVER_POINTS)]
    snipers = [{"template": "SniperPost", "name": f"Sniper{k}", "position": [x, 0, z], "rotation": [0, 90, 0]}
               for k, (x, z) in enumerate(SNIPERS)]
    return [obj("FreeMode", [comp("ShowForMode", modes=[4])], [
        obj("Handler", [comp("My_Freemode_Handler", deerpickup=spot_paths("Deer"), carpickup=spot_paths("Car"),
                             levelinstantiationholder="/Levels", transformationbtns=TRANSFORM_BUTTONS)]),
        obj("Spots", [comp("ObjectSpawner")], spots),
        obj("GiverPoints", children=points),
        obj("GiverSpawner", [comp("ShownFormAnchor"),
                             comp("spawnMissionElement", pointsTospawn=[f"{HOLDER}/GiverPoints/Point{k}"
                                                                        for k in range(len(GIVER_POINTS))],
                                  EnemiesForSpwan=GIVERS, spawnDistance=GIVER_SPAWN_DISTANCE)]),
        obj("Snipers", children=snipers),
    ])]


def box(name, rect, title, children, extra=None):
    """A framed panel over part of the screen: play and the touch controls around it stay reachable. Its
    root covers the canvas without taking touches, so the children are placed on the canvas as drawn."""
    x, y, w, h = rect
    return obj(name, [fill(), comp("scoreOff")] + (extra or []),
               [image("Frame", "rounded", rect=rect, color=[0.03, 0.05, 0.12, 0.9]),
                text("Title", title, 36, rect=(x, y + 12, w, 50), color=[1, 0.85, 0.25, 1])] + children,
               active=False)


def offer_panel(form):
    name, component, title, line = OFFER_PANELS[form]
    x, y, w = 390, 70, 500
    fields = dict(target=f"{C}/Hud/TargetBadge", deerParticlespickup=spot_paths("Deer"),
                  robotParticlespickup=spot_paths("Robot"), carParticlespickup=spot_paths("Car"))
    tiers = [button(f"Tier{t}", f"Tier {t}: {t + 2} kills", call(f"{C}/{name}", component, ACCEPT_OPS[t - 1]),
                    rect=(x + 60, y + 110 + (t - 1) * 58, w - 120, 50)) for t in TIERS]
    return box(name, (x, y, w, 440), title, [
        text("Line", line, 22, rect=(x + 20, y + 62, w - 40, 36)),
    ] + tiers + [text("Hint", "Step off the pad to pass", 18, rect=(x + 20, y + 400, w - 40, 30),
                      color=[0.7, 0.75, 0.8, 1])], extra=[comp(component, **fields)])


def success_panel():
    p = f"{C}/FreeMissionSuccess"
    return panel("FreeMissionSuccess", "Mission Complete", [
        text("Line", "The robots are down. Find a glowing pad for the next mission.", 26, rect=(240, 220, 800, 60)),
        button("Ok", "OK", call(p, "FreeModeMissionSuccess", "OnOkClick"), hide(p), rect=(490, 420, 300, 72)),
    ], extra=[comp("scoreOff"), comp("FreeModeMissionSuccess", rrparticles=spot_paths("Robot"),
                                     carrrparticles=spot_paths("Car"), deerrparticles=spot_paths("Deer"),
                                     targettext=f"{C}/Hud/TargetBadge")])


def briefing():
    p = f"{C}/GiverBriefing"
    x, y, w = 390, 130, 500
    return box("GiverBriefing", (x, y, w, 400), "Mission", [
        text("Enemies", "", 26, rect=(x + 20, y + 80, w - 40, 40)),
        text("Cars", "", 26, rect=(x + 20, y + 124, w - 40, 40)),
        text("Snipers", "", 26, rect=(x + 20, y + 168, w - 40, 40)),
        text("Clock", "The clock is already running!", 20, rect=(x + 20, y + 216, w - 40, 30),
             color=[1, 0.6, 0.5, 1]),
        button("Accept", "Accept", gm("MissionAccept"), gm("Missionskip"), rect=(x + 40, y + 300, 200, 64)),
        button("Skip", "Skip", gm("Missionskip"), rect=(x + w - 240, y + 300, 200, 64)),
    ])


def timer_buttons():
    p = f"{C}/GiverTimer"
    return obj("GiverTimer", [fill(), comp("scoreOff")], [
        # Under the timer badge, kept to the top edge with it.
        button("MoreTime", "+Time", gm("TimeIncreaseMission"), rect=(560, 70, 76, 44), anchor=TOP),
        button("GiveUp", "Quit", gm("MissionFailCancel"), rect=(644, 70, 76, 44), anchor=TOP),
    ], active=False)


def ending(name, title, line, reward=False):
    p = f"{C}/{name}"
    x, y, w = 440, 200, 400
    children = [text("Line", line, 24, rect=(x + 20, y + 70, w - 40, 40))]
    if reward:
        children.append(text("Reward", "", 34, rect=(x + 20, y + 116, w - 40, 50), color=[1, 0.85, 0.2, 1]))
    children.append(button("Ok", "OK", hide(p), rect=(x + 100, y + 190, w - 200, 60)))
    return box(name, (x, y, w, 270), title, children)


def canvas():
    """The free-mode panels, for the canvas (each starts hidden)."""
    return [offer_panel(form) for form in FORMS] + [
        briefing(), timer_buttons(),
        ending("GiverComplete", "Mission Complete", "All targets down in time.", reward=True),
        ending("GiverNotComplete", "Mission Not Complete", "Time is up. The city is still yours."),
        success_panel()]


def manager_fields():
    """The GameManager fields these panels fill."""
    b = f"{C}/GiverBriefing"
    return dict(Mission_PopUp=b, missionTextEnemies=f"{b}/Enemies", missionTextCars=f"{b}/Cars",
                missionTextSnipers=f"{b}/Snipers", MissionComplete=f"{C}/GiverComplete",
                MissionNotComplete=f"{C}/GiverNotComplete", missionRewardText=f"{C}/GiverComplete/Reward",
                giverTimerPanel=f"{C}/GiverTimer", giverRewardPerTarget=REWARD_PER_TARGET,
                missioncomplete=f"{C}/FreeMissionSuccess")


def check_placement(city_path):
    """Every spot, giver point (and its giver) and sniper post on open paving, clear of the lamps, and inside
    no building: a mistake here stops the tool with the place named."""
    with open(city_path) as f:
        city = {c["name"]: c for c in json.load(f)["object"]["children"]}
    lamps = [c["position"] for c in city["StreetLights"]["children"]]
    buildings = [(c["position"], c.get("scale", [1, 1, 1])) for c in city["Buildings"]["children"]]
    plazas = [(block(i, j), (i, j)) for i, j in ((6, 3), (3, 6), (9, 8), (7, 10))]

    def on_paving(x, z):
        for (bx, bz), _ in plazas:
            if abs(x - bx) <= 16 and abs(z - bz) <= 16 and math.hypot(x - bx, z - bz) > 3 + SPOT_RADIUS:
                return True
        i, j = round((x + 324) / 54), round((z + 324) / 54)
        bx, bz = block(i, j)
        dx, dz = abs(x - bx), abs(z - bz)
        return max(dx, dz) <= 20 and max(dx, dz) >= 16

    def clear(what, x, z, radius, paving=True):
        if paving and not on_paving(x, z):
            raise SystemExit(f"scene_freemode: {what} at ({x}, {z}) is not on a sidewalk or a plaza")
        for lx, _, lz in lamps:
            if math.hypot(lx - x, lz - z) < radius:
                raise SystemExit(f"scene_freemode: {what} at ({x}, {z}) stands on a street lamp")
        for (px, _, pz), (sx, _, sz) in buildings:
            # The pad may reach the wall's foot; its middle keeps a step from it.
            if abs(px - x) < sx / 2 + 1 and abs(pz - z) < sz / 2 + 1:
                raise SystemExit(f"scene_freemode: {what} at ({x}, {z}) is inside a building")

    for form, places in SPOTS.items():
        for k, (x, z) in enumerate(places):
            clear(f"the {form} spot {k}", x, z, SPOT_RADIUS)
    for k, (x, z) in enumerate(GIVER_POINTS):
        clear(f"giver point {k}", x, z, 1)
        clear(f"the giver of point {k}", x + 6, z, 1, paving=False)
    for k, (x, z) in enumerate(GIVER_POINTS):
        for sx, sz, _ in FREE_STARTS:
            if math.hypot(x + 6 - sx, z - sz) < GIVER_REACH_CLEAR:
                raise SystemExit(f"scene_freemode: the giver of point {k} would stand on the start point ({sx}, {sz})")
    for k, (x, z) in enumerate(SNIPERS):
        clear(f"sniper post {k}", x, z, 1.5)
    reach = sniper_range() + SNIPER_START_MARGIN
    for k, (x, z) in enumerate(SNIPERS):
        for sx, sz, _ in FREE_STARTS:
            if math.hypot(x - sx, z - sz) < reach:
                raise SystemExit(f"scene_freemode: sniper post {k} at ({x}, {z}) is {math.hypot(x - sx, z - sz):.1f} m "
                                 f"from the start point ({sx}, {sz}); it must be at least {reach} m away (its "
                                 f"range {sniper_range()} m and {SNIPER_START_MARGIN} m more)")


def sniper_range():
    """The range the sniper post's gunner shoots at, from its template."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "SniperPost.json")
    with open(path) as f:
        post = json.load(f)["object"]
    aim = next((c for c in post["components"] if c["type"] == "SniperAim"), None)
    if aim is None:
        raise SystemExit(f"scene_freemode: {path} has no SniperAim: the posts' range is unknown")
    return aim.get("fields", {}).get("range", 45)


check_placement(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates", "City.json"))
