"""Who fights in the first levels of each campaign: the opponents placed in each level, the spawn lists of
the avatar's spawners, a boss level and a rampage area. Levels start on a north-south street of the city:
positions are metres from the level's start point, ahead of it along +z, within the street (its kerbs are
7 m either side) or, for sniper posts, on the sidewalks beyond."""
from scene_kit import obj, comp

# Templates the avatar's spawners draw from, by index.
SPAWNABLE = ["EnemyGunner", "EnemyTank"]
# Spawn lists per level (index = level - 1): template indexes (repeats weigh more) and how many in all.
CAREER = [([0], 2), ([0, 0, 1], 3), ([0, 1], 3)]
WILD = [([0], 2), ([0], 3), ([0, 1], 3)]
THIRD = [([0], 0), ([0], 0), ([0], 0)]

# (template, how many, distance ahead, spacing along the street). Story levels count what they place.
ROSTERS = {
    "Story": [
        [("EnemyRobotStanding", 1, 22, 7), ("EnemyGunner", 2, 34, 10)],
        [("EnemyGunner", 3, 30, 9), ("EnemyWalker", 2, 44, 14), ("SniperPost", 1, 40, 30)],
        [("EnemyGunner", 3, 30, 9), ("EnemyWalker", 2, 42, 14), ("EnemyTank", 1, 52, 0), ("SniperPost", 1, 40, 30)],
    ],
    "Mission": [
        [("EnemyRobotStanding", 2, 22, 12), ("EnemyGunner", 1, 34, 0), ("SniperPost", 1, 34, 36)],
        [("EnemyGunner", 3, 30, 9), ("SquadPatrol", 1, 46, 0), ("SniperPost", 1, 40, 30)],
        [("ScorpionBoss", 1, 50, 0), ("EnemyGunner", 2, 30, 16), ("EnemyTank", 1, 40, 0), ("SniperPost", 2, 40, 40)],
    ],
    "LM": [
        [("EnemyRobotStanding", 1, 22, 0), ("EnemyGunner", 2, 32, 10), ("SniperPost", 1, 36, 36)],
        [("SniperPost", 1, 40, 36)],
        [("EnemyTank", 2, 40, 16), ("TankDrone", 2, 30, 20), ("EnemyGunner", 1, 34, 0)],
    ],
    "TM": [
        [("EnemyRobotStanding", 2, 22, 10), ("SniperPost", 1, 34, 36)],
        [("EnemyGunner", 2, 30, 12), ("EnemyRobotStanding", 1, 22, 0), ("SniperPost", 2, 36, 36)],
        [("EnemyGunner", 3, 30, 10), ("EnemyTank", 1, 44, 0), ("SniperPost", 2, 36, 40)],
    ],
}
# Kinds of the rampage area (seven slots; a kind may repeat): gunners and tanks, placed at the start and
# sent again as they fall, up to the cap.
RAMPAGE_KINDS = ["EnemyGunner", "EnemyGunner", "EnemyTank", "EnemyGunner", "EnemyGunner", "EnemyGunner",
                 "EnemyGunner"]
RAMPAGE_START = [2, 1, 0, 0, 0, 0, 0]
RAMPAGE_CAP = 6


def spawn_lists():
    def lists(table):
        return [{"enemyNum": nums, "totalEnemies": total} for nums, total in table]
    return dict(EnemiesForSpwan=SPAWNABLE, CareerMode=lists(CAREER), WildSurvival=lists(WILD),
                thirdmode=lists(THIRD), maxEnemies=1, radius=40)


def placed(template, name, x, z, facing=180, extra=None):
    o = {"template": template, "name": name, "position": [x, 0, z], "rotation": [0, facing, 0]}
    if extra:
        o["components"] = extra
    return o


def counted(mode, template):
    """Story levels end when their counted opponents are gone; the LM campaign counts the drones, whose
    health is their own, by their destruction."""
    if mode == "Story" and template != "SniperPost":
        return [comp("KillCounWitoutRes")]
    if mode == "LM" and template == "TankDrone":
        return [comp("EnemyKillCounter")]
    return None


def roster(mode, index, x, z):
    out = []
    for template, count, ahead, spacing in ROSTERS[mode][index]:
        for i in range(count):
            name = f"{template}{i + 1}"
            if template == "SniperPost":
                # On the sidewalks, left first, one further along than the other.
                across, along = (10 if i % 2 else -10), ahead + i * 8
            else:
                # Two abreast in the street, each pair `spacing` further along.
                across = 0 if count == 1 else (3.5 if i % 2 else -3.5)
                along = ahead + (i // 2) * max(spacing, 6)
            o = placed(template, name, x + across, z + along, extra=counted(mode, template))
            if template == "ScorpionBoss":
                # The boss walks at the robot form: its target is the level designer's to give.
                o["fields"] = {"ScorpionBossAi": {"target": "/Player"}}
            out.append(o)
    return out


def rampage(path, x, z):
    """A crowd of robots in front of the start: the rampage spawner places its start set on the first
    points of each kind and replaces the fallen until its cap."""
    points = {k: [obj(f"Point{k}_{j}", tag="point", position=[x + (j - 1.5) * 3, 0, z + 30 + 6 * (k % 3)],
                      rotation=[0, 180, 0]) for j in range(4)] for k in range(1, 8)}
    fields = {"maxEnemies": [RAMPAGE_CAP], "robots": RAMPAGE_KINDS}
    for k in range(1, 8):
        fields[f"RobotNo{k}"] = [RAMPAGE_START[k - 1]]
        fields[f"spawnPoints{k}"] = [f"{path}/Rampage/Points{k}/Point{k}_{j}" for j in range(4)]
    return obj("Rampage", [comp("RampageModeSpawner", **fields)],
               [obj(f"Points{k}", children=points[k]) for k in range(1, 8)])
