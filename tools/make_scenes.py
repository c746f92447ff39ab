#!/usr/bin/env python3
"""Writes the game's scene files under content/scenes from the tables below. Run from the repository root:
    python3 tools/make_scenes.py
The generated files are committed; a build never runs this."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import obj, comp, call, text, button, write_scene  # noqa: E402

GM = "/GameManager"
SCENES = os.path.join(os.path.dirname(__file__), "..", "content", "scenes")


def gm(op, *args):
    return call(GM, "GameManager", op, *args)


# The first levels of each campaign: briefing, target and start point (x, z, facing in degrees).
STORY_LEVELS = [
    ("The city has gone quiet. Three robots patrol the old market: take them down.", 3, (0, 0, 0)),
    ("Scout robots are gathering by the bridge. Destroy all five before they call for help.", 5, (20, 10, 90)),
    ("A patrol guards the depot. Clear the yard of its six robots.", 6, (-25, 15, 180)),
]
MISSION_LEVELS = [
    ("Welcome, pilot. Destroy enemy robots to earn 300 points.", 300, (0, -10, 0)),
    ("The gangsters' robots are back. Score 500 points to drive them out.", 500, (15, -20, 45)),
    ("Tanks roll down the main street. Reach 800 points before they take the square.", 800, (-15, -25, 270)),
]
TM_LEVELS = [
    ("Run, stag, run. Trample the hunters' drones for 200 points.", 200, (30, 30, 0)),
    ("The forest edge is crawling with drones. Reach 350 points.", 350, (35, 40, 200)),
    ("The hunters' camp: knock out 500 points' worth of machines.", 500, (40, 50, 120)),
]
FREE_SPAWNS = [(0, 60, 0), (-40, 60, 90), (40, 60, 270), (0, 100, 180)]


def start_point(name, where):
    x, z, facing = where
    return obj(name, tag="point", position=[x, 0, z], rotation=[0, facing, 0])


def level_holder(name, prefix, levels):
    return obj(name, active=False, children=[
        obj(f"{prefix}{i + 1}", active=False, children=[start_point("Start", where)])
        for i, (_, _, where) in enumerate(levels)])


def power_buttons(prefix, count):
    return [button(f"{prefix}{i}", f"{prefix} {i}", active=False) for i in range(count)]


def gameplay():
    hud = obj("Hud", active=False, children=[
        text("Cash", "0"),
        text("Gems", "0"),
        obj("TimeBadge", [comp("Image", sprite="clock")], [text("Timer", "")]),
        obj("TargetBadge", [comp("Image", sprite="target")], [text("Target", "")]),
        text("CarsTarget", "", active=False),
        text("SnipersTarget", "", active=False),
        obj("LevelLabel", [comp("Image", sprite="rounded")], [text("LevelNo", "")]),
        text("Briefing", "", 28),
        obj("SecondMessage", [comp("Image", sprite="rounded")], [text("Text", "")], active=False),
        obj("ScorePopup", [comp("Text", text="", fontSize=36), comp("scoreOff")], active=False),
        obj("RobotControls"), obj("CarControls", active=False), obj("DeerControls", active=False),
        button("Pause", "Pause", gm("BtnPause")),
        button("Start", "Start", gm("StartGame")),
        obj("RobotPowers", children=power_buttons("Robot", 6)),
        obj("DeerPowers", children=power_buttons("Deer", 4)),
        obj("CarPowers", children=power_buttons("Car", 1)),
        obj("PowerNotices", children=[obj("Background", [comp("Image", sprite="rounded")], active=False)] +
            [obj(f"Notice{i}", [comp("Image", sprite="star")], active=False) for i in range(9)]),
    ])
    pause = obj("PausePanel", [comp("MedioAdTriggererScript", adID=2)], active=False, children=[
        text("Title", "Paused", 48),
        button("Resume", "Resume", gm("BtnResume")),
        button("Settings", "Controls", gm("SettingBtn")),
        button("Replay", "Replay", gm("BtnReplay")),
        button("MainMenu", "Main Menu", gm("BtnMainMenu")),
    ])
    settings = obj("SettingsPanel", active=False, children=[
        text("Title", "Controls", 40),
        button("Steering", "Steering", gm("Steering")),
        button("Arrows", "Arrows", gm("Arrows")),
        button("Accelrometer", "Tilt", gm("Accelrometer")),
    ])
    game_over = obj("GameOverPanel", [comp("MedioAdTriggererScript", adID=3)], active=False, children=[
        text("Title", "Mission Failed", 48),
        text("Reward", "0"),
        text("Balance", "0"),
        button("Replay", "Replay", gm("BtnReplay")),
        button("MainMenu", "Main Menu", gm("BtnMainMenu")),
    ])
    complete = obj("LevelCompletePanel", [comp("MedioAdTriggererScript", adID=4)], active=False, children=[
        text("Title", "Mission Complete", 48),
        text("Reward", "0"),
        text("Balance", "0"),
        # Story levels advance through NextBtnLM, the campaigns through NextBtn; hiding the holder at the
        # last level hides whichever one the mode shows.
        obj("Next", children=[
            obj("Next", [comp("ShowForMode", modes=[1, 3, 4, 10]), comp("Image", sprite="rounded"),
                         comp("Button", onClick=[gm("NextBtn")])], [text("Label", "Next")]),
            obj("NextStory", [comp("ShowForMode", modes=[0]), comp("Image", sprite="rounded"),
                              comp("Button", onClick=[gm("NextBtnLM")])], [text("Label", "Next")]),
        ]),
        button("Replay", "Replay", gm("BtnReplay")),
        button("MainMenu", "Main Menu", gm("BtnMainMenu")),
        button("MoreGames", "More Games", gm("BtnMoreGames")),
        button("RateGame", "Rate", gm("BtnRateGame")),
    ])
    wait = obj("Wait", [comp("Image", sprite="rectangle", color=[0, 0, 0, 0])], active=False)
    canvas = obj("Canvas", children=[hud, pause, settings, game_over, complete, wait])

    c = "/Canvas"
    manager = obj("GameManager", [
        comp("GameManager",
             Player="/Player", deerPlayer="/deerPlayer", carPlayer="/carPlayer",
             dailGamePlay=f"{c}/Hud", dailPause=f"{c}/PausePanel", dailGameOver=f"{c}/GameOverPanel",
             dialLevelComplete=f"{c}/LevelCompletePanel", pnWait=f"{c}/Wait", pnSetting=f"{c}/SettingsPanel",
             nextBtn=f"{c}/LevelCompletePanel/Next",
             userCash=f"{c}/Hud/Cash", gemsText=f"{c}/Hud/Gems",
             LevelRTxt=f"{c}/LevelCompletePanel/Reward", TotalCoinsTxt=f"{c}/LevelCompletePanel/Balance",
             failrewardTx=f"{c}/GameOverPanel/Reward", totConis=f"{c}/GameOverPanel/Balance",
             m_text=f"{c}/Hud/TimeBadge/Timer",
             timeImage=f"{c}/Hud/TimeBadge", targetImage=f"{c}/Hud/TargetBadge",
             targetShown=f"{c}/Hud/TargetBadge/Target", target_Shown=f"{c}/Hud/TargetBadge/Target",
             targetCars=f"{c}/Hud/CarsTarget", targetSnipers=f"{c}/Hud/SnipersTarget",
             carsDestroyTarget=f"{c}/Hud/CarsTarget", sniperDestroyTarget=f"{c}/Hud/SnipersTarget",
             LevelNo=f"{c}/Hud/LevelLabel/LevelNo", msgText=f"{c}/Hud/Briefing", displayDelay=0.05,
             typeSound="/GameManager/Typing", secondMsg=f"{c}/Hud/SecondMessage",
             secondText=f"{c}/Hud/SecondMessage/Text", scoreText=f"{c}/Hud/ScorePopup",
             simpleObj=[{"SimpleLevObje": b, "KillEnemies": k, "playerPosition": f"/Levels/Story/Story{i + 1}/Start"}
                        for i, (b, k, _) in enumerate(STORY_LEVELS)],
             MissionObj=[{"MissionLevelObje": b, "ScoreToAchive": t,
                          "playerPosition": f"/Levels/Mission/Mission{i + 1}/Start"}
                         for i, (b, t, _) in enumerate(MISSION_LEVELS)],
             MissionObjTM=[{"MissionLevelObje": b, "ScoreToAchive": t, "playerPosition": f"/Levels/TM/TM{i + 1}/Start"}
                           for i, (b, t, _) in enumerate(TM_LEVELS)],
             FreeLevelObje="The city is yours. Stand on a glowing pickup to take on a mission.",
             FreeModePlayerSpawn=[f"/FreeSpawns/Spawn{i}" for i in range(len(FREE_SPAWNS))],
             LevelsMode=["/Levels/LM", "/Levels/Mission", "/Levels/TM"],
             RewardCash=100, completeDelay=2.0, failDelay=2.0, m_leftTime=0.0,
             robotpowers=[f"{c}/Hud/RobotPowers/Robot{i}" for i in range(6)],
             deerpowers=[f"{c}/Hud/DeerPowers/Deer{i}" for i in range(4)],
             carpowers=[f"{c}/Hud/CarPowers/Car0"],
             powerimgs=[f"{c}/Hud/PowerNotices/Notice{i}" for i in range(9)],
             powerbg=f"{c}/Hud/PowerNotices/Background"),
        comp("AudioSource", enabled=False, clip="level_music", loop=True, playOnEnable=True),
    ], [obj("Typing", [comp("AudioSource", clip="ui_click", volume=0.4)])])
    ads = obj("Ads", [comp("AdsManager"), comp("MedioAdTriggererScript", isShowBanner=True)])
    start = obj("LevelStart", [comp("AutoLateStart")])
    switcher = obj("FormSwitcher", [comp("switchPlayerSc", rbControls="/Canvas/Hud/RobotControls",
                                         carControls="/Canvas/Hud/CarControls",
                                         turControls="/Canvas/Hud/DeerControls")])
    forms = [obj(name, [comp("FindclosestEnemy", enabled=False)], active=False, tag="Player")
             for name in ("Player", "deerPlayer", "carPlayer")]
    # LM levels borrow the mission levels' records, so their holder mirrors the mission holder.
    levels = obj("Levels", children=[level_holder("LM", "LM", MISSION_LEVELS),
                                     level_holder("Mission", "Mission", MISSION_LEVELS),
                                     level_holder("TM", "TM", TM_LEVELS),
                                     level_holder("Story", "Story", STORY_LEVELS)])
    spawns = obj("FreeSpawns", children=[start_point(f"Spawn{i}", w) for i, w in enumerate(FREE_SPAWNS)])
    ground = obj("Ground", scale=[200, 1, 200])
    return [ads, manager, start, switcher] + forms + [levels, spawns, ground, canvas]


def main_menu():
    modes = [("Story", 0), ("Missions", 1), ("LM", 10), ("TM", 3), ("Free", 4)]
    return [
        obj("Menu", [comp("QuickPlay")]),
        obj("Canvas", children=[text("Title", "Stagshift", 64)] +
            [button(name, name, call("/Menu", "QuickPlay", "Play", mode)) for name, mode in modes]),
    ]


def main():
    write_scene(os.path.join(SCENES, "GamePlay.json"), gameplay())
    write_scene(os.path.join(SCENES, "MainMenu.json"), main_menu())


if __name__ == "__main__":
    main()
