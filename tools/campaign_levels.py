"""The levels of the four campaigns, 25 each, built from a few rules rather than written out one by one.

Every level plays on a north-south street of the city, running north (+z) from its start point. Its
opponents stand in groups along the street, each group far enough from the next (85 m or more) that the avatar
meets them one at a time; sniper posts stand on the sidewalks beside a group. Between the groups lie the
level's cash, gems and health. Difficulty rises across a campaign: more groups and more opponents in each,
tanks, drones and bosses later on, shorter timers and fewer health pickups; the pay rises with the cash on
the street.

Positions in a record are metres from the start point: `across` to the east (the street's kerbs are 7 m
either side; the sidewalk posts stand at 10), `along` to the north.
"""
from dataclasses import dataclass, field
import random

LEVELS = 25
CAMPAIGNS = ("Story", "Mission", "LM", "TM")

# North-south streets without ramps (the avenues carry the jumps) and off the city's edge.
LINES = [-27, 27, -81, 135, -189, 189, -243, 243, -297]
# Block centres: a level starts mid-block, clear of the junctions.
BLOCK_CENTRES = [-324 + 54 * j for j in range(13)]
NORTH_LIMIT = 335  # all of a level lies south of this (the city's last street runs at 351)
GROUP_GAPS = {2: 150.0, 3: 110.0, 4: 85.0}  # metres between groups, by how many a level has
FIRST_GROUP = 24.0
RESCUE_GUARDS = 90.0  # how far down the street a rescue's guards stand, the cage 30 m beyond them

# What each opponent is worth to the bookkeeping below: mission and TM score, kills in the LM campaign.
REWARD = {"EnemyRobotStanding": 100, "EnemyGunner": 100, "EnemyTank": 200, "ScorpionBoss": 500,
          "SniperPost": 50, "Gangster1": 50, "Gangster2": 50, "Gangster3": 50, "EnemyWalker": 0, "TankDrone": 0,
          "SquadPatrol": 0}
# How hard an opponent is to beat, in gunners.
THREAT = {"EnemyRobotStanding": 0.8, "EnemyGunner": 1.0, "EnemyTank": 2.0, "ScorpionBoss": 5.0,
          "Gangster1": 0.5, "Gangster2": 0.5, "Gangster3": 0.5, "EnemyWalker": 1.2, "TankDrone": 1.3,
          "SquadPatrol": 2.5}

# LM kills to win, by level (the level controller holds the same numbers).
LM_KILLS = [3, 4, 4, 5, 6, 6, 6, 8, 6, 10, 9, 10, 11, 12, 13] + [18] * 10

NIGHT = {3, 7, 11, 15, 19, 23}
RESCUES = {"Story": {4: ("Fox", 3), 9: ("Deer", 3), 14: ("Fox", 4), 19: ("Deer", 4), 24: ("Fox", 5)},
           "Mission": {4: ("Deer", 1), 11: ("Fox", 2), 18: ("Deer", 3), 25: ("Fox", 3)}}
BOSSES = {"Story": {25}, "Mission": {3, 9, 15, 21}, "LM": {2, 4, 8, 10, 15}, "TM": {25}}

# The enemies the LM reveal panels show, by level: levels from 10 on show one of two sets at random, so
# they field both sets' robots.
LM_KINDS = {
    1: ["EnemyRobotStanding"], 2: ["ScorpionBoss"], 3: ["EnemyGunner", "EnemyWalker"],
    4: ["ScorpionBoss", "EnemyTank"], 5: ["Gangster1", "EnemyGunner"], 6: ["EnemyWalker", "EnemyTank"],
    7: ["EnemyGunner", "EnemyWalker", "TankDrone"], 8: ["ScorpionBoss", "EnemyTank", "TankDrone"],
    9: ["EnemyGunner", "EnemyWalker", "EnemyTank"],
}
LM_LATE = ["EnemyGunner", "EnemyWalker", "EnemyTank", "Gangster1", "TankDrone"]


@dataclass
class Placed:
    template: str
    across: float
    along: float


@dataclass
class Level:
    campaign: str
    number: int
    briefing: str
    target: int                  # kills (story, LM) or score (mission, TM)
    start: tuple                 # (x, z, facing)
    opponents: list = field(default_factory=list)   # [Placed]
    cash: list = field(default_factory=list)        # [(across, along)]
    gems: list = field(default_factory=list)
    health: list = field(default_factory=list)      # health pickups
    boost: bool = True
    night: bool = False
    rescue: tuple = None         # (animal, guards)
    cage_along: float = 0.0
    goal_along: float = 0.0      # a goal volume (the first level of each campaign); 0: none
    rampage: bool = False
    timer: float = 0.0           # seconds, 0: none
    cage_prop: bool = False      # an LM level at a mission rescue's place shows the cage its briefing names

    @property
    def length(self):
        far = [p.along for p in self.opponents] + [self.cage_along, self.goal_along]
        return max(far)


# The first group of each campaign's first level, as the city's first streets were laid out.
FIRST_STREET = {
    "Story": [("EnemyRobotStanding", 0, 22), ("EnemyGunner", -3.5, 34), ("EnemyGunner", 3.5, 34)],
    "Mission": [("EnemyRobotStanding", -3.5, 22), ("EnemyRobotStanding", 3.5, 22), ("EnemyGunner", 0, 34),
                ("SniperPost", -10, 34)],
    "LM": [("EnemyRobotStanding", 0, 22)],
    "TM": [("EnemyRobotStanding", -3.5, 22), ("EnemyRobotStanding", 3.5, 22), ("SniperPost", -10, 34)],
}


def kinds(campaign, n):
    """The opponents a level of a campaign may field, the heavier ones arriving later."""
    if campaign == "LM":
        return list(LM_KINDS.get(n, LM_LATE))
    pool = ["EnemyRobotStanding", "EnemyGunner"]
    if campaign == "Story":
        pool += ["EnemyWalker"] * (n >= 2) + ["EnemyTank"] * (n >= 5) + ["TankDrone"] * (n >= 6) + \
            ["Gangster1", "Gangster2"] * (n >= 8)
    elif campaign == "Mission":
        pool += ["EnemyTank"] * (n >= 5) + ["Gangster1", "Gangster3"] * (n >= 6)
    else:  # TM: what the deer's score counts
        pool += ["EnemyTank"] * (n >= 6) + ["Gangster2", "Gangster3"] * (n >= 4)
    if n >= 10:
        pool.remove("EnemyRobotStanding")  # the sentries are for the early streets
    return pool


def group_gap(campaign, groups):
    """The deer runs faster than the robot walks: its streets are longer."""
    return GROUP_GAPS[groups] * (1.15 if campaign == "TM" else 1.0)


def lm_rampage(n):
    return n == 2 or n >= 11


def group_count(n):
    return 2 if n < 8 else 3 if n < 17 else 4


def budget(n):
    """Threat of a whole level, in gunners."""
    return 2.6 + 0.4 * (n - 1)


def place_group(rng, templates, along):
    """Two abreast in the street, each pair 7 m further on."""
    out = []
    for i, t in enumerate(templates):
        across = 0 if len(templates) == 1 else (3.5 if i % 2 else -3.5)
        out.append(Placed(t, across, along + (i // 2) * 7 + rng.uniform(-1, 1)))
    return out


def sidewalk(along):
    """The nearest spot on a sidewalk beside the street: blocks lie within 18 m of each block centre."""
    k = round(along / 54)
    return max(-16, min(16, along - 54 * k)) + 54 * k


def fill_groups(campaign, n, rng, groups):
    # Bosses come one a level, in its last group (below).
    pool = [t for t in kinds(campaign, n) if t != "ScorpionBoss"] or ["EnemyRobotStanding"]
    heavy = {"EnemyTank", "ScorpionBoss", "TankDrone", "EnemyWalker"}
    # Story mode's and the LM campaign's robot fights with its gun alone (the powers come with the
    # missions): once the streets fill up, it meets fewer.
    per_group = budget(n) * (0.85 if campaign in ("Story", "LM") and n >= 6 else 1.0) / groups
    gangsters = 0
    out = []
    for g in range(groups):
        left, chosen = per_group, []
        # The later groups get the heavier opponents, the first group stays light.
        choices = [t for t in pool if g > 0 or t not in heavy] or pool
        while left > 0.4 and len(chosen) < 4:
            t = rng.choice(choices)
            if THREAT[t] > left + 0.6 and any(THREAT[c] <= left + 0.6 for c in choices):
                continue
            if t.startswith("Gangster"):
                # Gangsters hunt the avatar from wherever they stand: a few a level.
                if gangsters >= 3:
                    if all(c.startswith("Gangster") for c in choices):
                        break
                    continue
                gangsters += 1
            chosen.append(t)
            left -= THREAT[t]
        out.append(chosen)
    if campaign == "LM" and not lm_rampage(n):
        # Enough to meet the level's kill count, and one to spare (the sniper posts count too).
        need = LM_KILLS[n - 1] + 1 - sum(len(c) for c in out) - len(snipers(n, groups)) - \
            (n in BOSSES["LM"])
        light = [t for t in pool if t != "EnemyTank"] or ["EnemyGunner"]
        g = 0
        while need > 0:
            out[g % groups].append(light[g % len(light)])
            need -= 1
            g += 1
    return out


def snipers(n, groups):
    """Sniper posts from the second level on, beside a group each, more of them later."""
    if n < 2:
        return []
    count = min(groups, 1 + n // 8)
    return list(range(groups))[-count:]


def level_record(campaign, n, start, briefing):
    rng = random.Random(f"{campaign}{n}")
    lv = Level(campaign, n, briefing, 0, start, night=n in NIGHT)
    rescue = RESCUES.get(campaign, {}).get(n)
    groups = group_count(n)
    gap = group_gap(campaign, groups)
    if rescue:
        # A rescue: the guards stand together down the street before the cage; the level's one target is
        # the animal.
        guards = rescue[1]
        lv.rescue = rescue
        lv.opponents += place_group(rng, ["EnemyRobotStanding"] * guards, RESCUE_GUARDS)
        lv.cage_along = RESCUE_GUARDS + 30
        groups = 2
    else:
        filled = fill_groups(campaign, n, rng, groups)
        if n in BOSSES.get(campaign, set()):
            # The boss takes the last group's place with one escort. It walks at the avatar from the start,
            # so it meets the avatar halfway down the street.
            # Story mode's robot has its gun alone: its boss comes unescorted.
            escort = [] if campaign == "Story" else [t for t in filled[-1] if THREAT[t] < 2][:1]
            filled[-1] = ["ScorpionBoss"] + escort
        if campaign == "LM" and n in LM_KINDS:
            # Every robot the level's reveal panel shows is met in it, the boss in the last group.
            for t in LM_KINDS[n]:
                if t != "ScorpionBoss" and not any(t in c for c in filled):
                    filled[max(0, groups - 2)].append(t)
        for g, templates in enumerate(filled):
            if n == 1 and g == 0:
                lv.opponents += [Placed(*p) for p in FIRST_STREET[campaign]]
                continue
            lv.opponents += place_group(rng, templates, FIRST_GROUP + gap * g)
        for g in snipers(n, groups):
            side = 10 if (g + n) % 2 else -10
            lv.opponents.append(Placed("SniperPost", side, sidewalk(FIRST_GROUP + gap * g + 12)))
    if n == 1:
        lv.goal_along = FIRST_GROUP + gap * (groups - 1) + 30
    # The LM campaign's later levels send robots again as they fall (a rampage area), so their long kill
    # counts can always be met.
    lv.rampage = campaign == "LM" and lm_rampage(n)
    # Pay and pickups: cash rises with the level, health thins out.
    span = lv.length
    more = n + n // 2
    lv.cash = [(4, 6), (-4, 8)] + [((4 if i % 2 else -4), 20 + (span - 20) * i / max(1, more - 1))
                                   for i in range(more)]
    lv.gems = [(0 if i == 0 else (2 if i % 2 else -2), 12 + (span - 12) * i / max(1, 1 + n // 6))
               for i in range(1 + n // 6)]
    between = [FIRST_GROUP + gap * (g + 0.55) for g in range(groups - 1)]
    keep = len(between) if n <= 8 else 2
    lv.health = [(-4, a) for a in between[:keep]]
    if lv.rampage and n > 2:
        # A last one before the rampage area's crowd, and from the 16th level, whose kill counts keep the
        # area sending for a long while, one more beyond it.
        last = max(p.along for p in lv.opponents)
        lv.health.append((4, last + 6))
        if n >= 16:
            lv.health.append((-4, last + 45))
    lv.boost = n <= 16
    if campaign == "Mission" and n > 1:
        # The first street is for learning; then four minutes, four seconds less each level.
        lv.timer = float(240 - 4 * n)
    lv.target = target(lv)
    return lv


def target(lv):
    if lv.campaign == "LM":
        return LM_KILLS[lv.number - 1]
    if lv.campaign == "Story":
        return len([p for p in lv.opponents if p.template != "SniperPost"]) if not lv.rescue else lv.rescue[1]
    if lv.rescue:
        return 1  # the freed animal
    total = sum(REWARD[p.template] for p in lv.opponents)
    if lv.campaign == "Mission" and lv.number == 1:
        # Everything, the spawner's two gunners included: or walk the street to the goal at its end.
        return total + 200
    # All that the street holds but a sniper or a straggler (the deer, fast as it is, but one sniper).
    spare = 50 if lv.campaign == "TM" else 100
    return max(100, (total - min(spare, total // 10)) // 50 * 50)


# ---- Where each level plays ---------------------------------------------------------------------------------

def starts(campaign_index, fixed):
    """A start point per level: the first levels keep the places the city was first laid out with, the
    others walk along the streets so that consecutive levels play in different parts of the city."""
    out = []
    for n in range(1, LEVELS + 1):
        if n in fixed:
            out.append(fixed[n])
            continue
        k = n + 3 * campaign_index
        x = LINES[k % len(LINES)]
        # A block centre far enough south for the level's groups and the rampage area beyond them.
        groups = group_count(n)
        reach = FIRST_GROUP + group_gap(CAMPAIGNS[campaign_index], groups) * (groups - 1) + 55
        usable = [z for z in BLOCK_CENTRES if z + reach <= NORTH_LIMIT]
        z = usable[(k * 5) % len(usable)]
        out.append((x, z, 0))
    return out


# ---- Briefings ------------------------------------------------------------------------------------------------

PLACES = [
    "the old market", "the bridge", "the depot", "the harbour road", "the bus station", "the shopping street",
    "the cinema", "the north gate", "the train yard", "the power station", "the school road", "the fish market",
    "the old town hall", "the car park", "the stadium road", "the museum", "the hospital street",
    "the printing works", "the tram depot", "the water tower", "the mill street", "the embassy row",
    "the radio mast", "the last crossroads", "the city's heart",
]


def describe(templates):
    names = {"EnemyRobotStanding": "sentry robots", "EnemyGunner": "gunner robots", "EnemyTank": "tanks",
             "ScorpionBoss": "the scorpion", "SniperPost": "snipers", "EnemyWalker": "walker robots",
             "TankDrone": "drones", "Gangster1": "gangsters", "Gangster2": "gangsters", "Gangster3": "gangsters",
             "SquadPatrol": "a squad"}
    seen = []
    for t in templates:
        if names[t] not in seen:
            seen.append(names[t])
    if len(seen) == 1:
        return seen[0]
    return ", ".join(seen[:-1]) + " and " + seen[-1]


STORY_VERBS = ["take them down", "clear the street", "destroy every one", "wipe them out",
               "leave none standing"]
MISSION_VERBS = ["drive them out", "break their hold", "stop them before they regroup",
                 "clear the way", "push them back"]
MISSION_FOES = ["the enemy has taken", "alien robots are dug in at", "their patrols hold",
                "a war party is gathering at", "the invaders have fortified", "robots are moving on"]
TM_VERBS = ["trample them", "run them down", "charge through them", "butt them off the street"]


def story_briefing(n, lv):
    place = PLACES[(n - 1) % len(PLACES)]
    if lv.rescue:
        animal = lv.rescue[0].lower()
        return (f"A {animal} is caged beyond {place}. Destroy its {lv.rescue[1]} guards, "
                f"then shoot the cage open.")
    who = describe([p.template for p in lv.opponents])
    return (f"{place[0].upper() + place[1:]}: {who} hold the street. "
            f"{STORY_VERBS[n % len(STORY_VERBS)].capitalize()}, all {lv.target} of them.")


def mission_briefing(n, lv):
    # The LM campaign briefs its levels with these texts too and counts kills instead of points, so the texts
    # name no number: the target line under them shows what each campaign counts.
    place = PLACES[(n + 7) % len(PLACES)]
    if lv.rescue:
        return (f"The aliens have caged a {lv.rescue[0].lower()} near {place}. Take down its guards, "
                f"then shoot the cage to set it free.")
    # The LM campaign meets other robots at the same places, so the text does not say whose they are.
    return (f"Pilot, {MISSION_FOES[n % len(MISSION_FOES)]} {place}: "
            f"{MISSION_VERBS[(n // len(MISSION_FOES)) % len(MISSION_VERBS)]}.")


def tm_briefing(n, lv):
    place = PLACES[(n + 15) % len(PLACES)]
    who = describe([p.template for p in lv.opponents])
    return (f"Run, stag, run: {who} block {place}. "
            f"{TM_VERBS[n % len(TM_VERBS)].capitalize()} for {lv.target} points.")


# The first levels keep their places and texts.
FIXED_STARTS = {
    "Story": {1: (-27, -54, 0), 2: (-27, 0, 0), 3: (-27, 54, 0), 4: (-27, 108, 0)},
    "Mission": {1: (27, -54, 0), 2: (27, 0, 0), 3: (27, 54, 0), 4: (27, 108, 0)},
    "TM": {1: (-81, -54, 0), 2: (-81, 0, 0), 3: (-81, 54, 0)},
}
FIXED_BRIEFINGS = {
    ("Story", 1): "The city has gone quiet. Robots patrol the old market: take them all down.",
    ("Mission", 1): "Welcome, pilot. Enemy robots hold the old market: destroy them and reach the target.",
    ("Mission", 2): "The gangsters' robots are back. Drive them out before they regroup.",
    ("Mission", 3): "Tanks roll down the main street. Stop them before they take the square.",
}


def campaign(name):
    if name == "LM":
        return lm_levels()
    index = CAMPAIGNS.index(name)
    where = starts(index, FIXED_STARTS.get(name, {}))
    write = {"Story": story_briefing, "Mission": mission_briefing, "TM": tm_briefing}[name]
    out = []
    for n in range(1, LEVELS + 1):
        lv = level_record(name, n, where[n - 1], "")
        lv.briefing = FIXED_BRIEFINGS.get((name, n)) or write(n, lv)
        if name == "Mission" and n == 2:
            # The squad's patrol leads the second mission's second group.
            lv.opponents.append(Placed("SquadPatrol", 0, FIRST_GROUP + GROUP_GAPS[2] + 20))
        out.append(lv)
    return out


def lm_levels():
    """LM level k plays at mission level k's start with its briefing; its own opponents and kill count."""
    missions = campaign("Mission")
    out = []
    for m in missions:
        lv = level_record("LM", m.number, m.start, m.briefing)
        lv.cage_prop = m.rescue is not None
        out.append(lv)
    return out


ALL = {name: campaign(name) for name in CAMPAIGNS}


def spawn_lists(templates):
    """The avatar's spawners' lists per level (first level of mission mode and the LM campaign, free mode
    and the power offers): gunners at first, tanks joining later, more of them."""
    gunner, tank = templates.index("EnemyGunner"), templates.index("EnemyTank")

    def entry(n, tanks_from):
        nums = [gunner] * 3 + [tank] * max(0, (n - tanks_from) // 6 + 1) if n >= tanks_from else [gunner]
        return {"enemyNum": nums, "totalEnemies": 2 + (n - 1) // 4}
    career = [entry(n, 2) for n in range(1, LEVELS + 1)]
    wild = [entry(n, 3) for n in range(1, LEVELS + 1)]
    wild[0]["totalEnemies"] = 1  # the first LM street's third kill waits down the street
    third = [{"enemyNum": [gunner], "totalEnemies": 0} for _ in range(LEVELS)]
    return career, wild, third
