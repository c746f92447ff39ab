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


def power_buttons(prefix, count):
    return [button(f"{prefix}{i}", f"{prefix} {i}", active=False) for i in range(count)]


def gameplay():
    hud = obj("Hud", active=False, children=[
        text("Cash", "0"),
        text("Gems", "0"),
        text("Timer", ""),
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
             m_text=f"{c}/Hud/Timer",
             LevelsMode=["/Levels/LM", "/Levels/Mission", "/Levels/TM"],
             RewardCash=100, completeDelay=2.0, failDelay=2.0, m_leftTime=0.0,
             robotpowers=[f"{c}/Hud/RobotPowers/Robot{i}" for i in range(6)],
             deerpowers=[f"{c}/Hud/DeerPowers/Deer{i}" for i in range(4)],
             carpowers=[f"{c}/Hud/CarPowers/Car0"],
             powerimgs=[f"{c}/Hud/PowerNotices/Notice{i}" for i in range(9)],
             powerbg=f"{c}/Hud/PowerNotices/Background"),
        comp("AudioSource", enabled=False, clip="level_music", loop=True, playOnEnable=True),
    ])
    ads = obj("Ads", [comp("AdsManager"), comp("MedioAdTriggererScript", isShowBanner=True)])
    start = obj("LevelStart", [comp("AutoLateStart")])
    forms = [obj("Player", active=False, tag="Player"), obj("deerPlayer", active=False, tag="Player"),
             obj("carPlayer", active=False, tag="Player")]
    levels = obj("Levels", children=[obj("LM", active=False), obj("Mission", active=False),
                                     obj("TM", active=False)])
    ground = obj("Ground", scale=[200, 1, 200])
    return [ads, manager, start] + forms + [levels, ground, canvas]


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
