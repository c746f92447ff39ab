"""Who fights in the campaigns' levels (the tables are campaign_levels'): the opponents placed in a level,
the spawn lists of the avatar's spawners and the rampage areas."""
from scene_kit import obj, comp

import campaign_levels

# Templates the avatar's spawners draw from, by index.
SPAWNABLE = ["EnemyGunner", "EnemyTank"]

# Kinds of the rampage area (seven slots; a kind may repeat): gunners and tanks, placed at the start and
# sent again as they fall, until the area has sent its cap of robots in all.
RAMPAGE_KINDS = ["EnemyGunner", "EnemyGunner", "EnemyTank", "EnemyGunner", "EnemyGunner", "EnemyGunner",
                 "EnemyGunner"]
RAMPAGE_START = [1, 0, 0, 0, 0, 0, 0]
RAMPAGE_CAP = 3


def spawn_lists():
    career, wild, third = campaign_levels.spawn_lists(SPAWNABLE)
    return dict(EnemiesForSpwan=SPAWNABLE, CareerMode=career, WildSurvival=wild, thirdmode=third, maxEnemies=1,
                radius=40)


def placed(template, name, x, z, facing=180, extra=None):
    o = {"template": template, "name": name, "position": [x, 0, z], "rotation": [0, facing, 0]}
    if extra:
        o["components"] = extra
    return o


# Opponents whose health is their own, not a DamageManager: only a kill counter reports them to the level.
OWN_HEALTH = {"EnemyWalker", "TankDrone"}
KILL_COUNTERS = {"KillCounWitoutRes", "EnemyKillCounter"}


def counts(mode, template, extra):
    """Whether the level's target counts this opponent: a story level counts what carries a kill counter;
    the other campaigns count every DamageManager's death (the mission and TM scores by its reward, the LM
    campaign as a kill)."""
    if any(c["type"] in KILL_COUNTERS for c in extra or []):
        return True
    return mode != "Story" and template not in OWN_HEALTH


def counted(mode, template):
    """Story levels end when their counted opponents are gone; the LM campaign counts the walkers and the
    drones, whose health is their own, by their destruction."""
    if mode == "Story" and template != "SniperPost":
        return [comp("KillCounWitoutRes")]
    if mode == "LM" and template in ("TankDrone", "EnemyWalker"):
        return [comp("EnemyKillCounter")]
    return None


def roster(level, x, z):
    """A level's opponents at their places, named after their template and numbered through the level."""
    out, numbers = [], {}
    target = "/deerPlayer" if level.campaign == "TM" else "/Player"
    for p in level.opponents:
        numbers[p.template] = numbers.get(p.template, 0) + 1
        extra = counted(level.campaign, p.template)
        o = placed(p.template, f"{p.template}{numbers[p.template]}", x + p.across, round(z + p.along, 2),
                   extra=extra)
        if p.template == "ScorpionBoss":
            # The boss walks at the level's form: its target is the level designer's to give.
            o["fields"] = {"ScorpionBossAi": {"target": target}}
        if not counts(level.campaign, p.template, extra):
            # Every opponent's template marks it red on the minimap, as one the level asks for: not this one.
            o.setdefault("fields", {})["MinimapMarker"] = {"shown": False}
        out.append(o)
    return out


def rampage(path, x, z, ahead=30, cap=RAMPAGE_CAP):
    """A crowd of robots `ahead` of the start: the rampage spawner places its start set on the first
    points of each kind and replaces the fallen until it has sent `cap` robots in all."""
    points = {k: [obj(f"Point{k}_{j}", tag="point", position=[x + (j - 1.5) * 3, 0, z + ahead + 6 * (k % 3)],
                      rotation=[0, 180, 0]) for j in range(4)] for k in range(1, 8)}
    fields = {"maxEnemies": [cap], "robots": RAMPAGE_KINDS}
    for k in range(1, 8):
        fields[f"RobotNo{k}"] = [RAMPAGE_START[k - 1]]
        fields[f"spawnPoints{k}"] = [f"{path}/Rampage/Points{k}/Point{k}_{j}" for j in range(4)]
    return obj("Rampage", [comp("RampageModeSpawner", **fields)],
               [obj(f"Points{k}", children=points[k]) for k in range(1, 8)])
