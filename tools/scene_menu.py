"""The menu scene "MainMenu": one canvas holding every menu screen as a panel, the 3D garage stage with
the roster models, and the showcase robot behind the main menu. make_scenes.py writes it; the pictures
the scene uses are written by `sprites()`.

Paths other builders rely on: "/Canvas/MainMenuPanel", "/Canvas/ExitDialog", "/Canvas/SettingsPanel",
"/Canvas/RobotSelectionPanel", "/Canvas/ModeSelectionPanel", the level screens "/Canvas/LevelSelection",
"/Canvas/MissionSelection", "/Canvas/MissionSelectionLM", "/Canvas/MissionSelectionTM" (buttons
"Levels/Level1".."Level25", each with its "_lock"), the stage "/Robots" with "/Robots/SelectionCamera" and
"/Robots/Robot0".."/Robots/Robot5". The skin screens come from scene_skins.py.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (obj, comp, call, text, image, place, fill, panel, write_json, TOP_LEFT, TOP_RIGHT,
                       RATE_US_LINK, MORE_GAMES_LINK)  # noqa: E402
from make_models import ROBOT_COLORS  # noqa: E402
import scene_skins  # noqa: E402
import scene_controls  # noqa: E402
import scene_story as story  # noqa: E402

C = "/Canvas"
MENU = f"{C}/MainMenuPanel"
GARAGE = f"{C}/RobotSelectionPanel"
MODES = f"{C}/ModeSelectionPanel"
LOADING_COVER = f"{C}/LoadingCover"
GOLD = [1, 0.8, 0.2, 1]
GEM_BLUE = [0.5, 0.9, 1, 1]
BLUE = [0.16, 0.45, 0.85, 1]
GREEN = [0.2, 0.62, 0.3, 1]
RED = [0.75, 0.2, 0.2, 1]
GEM_BUY = [0.2, 0.55, 0.75, 1]
LEVELS_PER_SCREEN = 25
# The difficulty buttons of the settings, in stored order (0 Easy, 1 Normal, 2 Hard).
DIFFICULTIES = [("Easy", "Easy"), ("Normal", "Normal"), ("Hard", "Hard")]

# The roster: name, damage, power, speed, health (0 to 100) and price in coins, rising with the stats.
ROSTER = [
    ("Rusty", 35, 30, 40, 45, 0),
    ("Blue Bolt", 45, 40, 55, 50, 2000),
    ("Greenback", 55, 55, 50, 60, 5000),
    ("Red Fury", 65, 65, 65, 65, 9000),
    ("Sunstrike", 78, 75, 72, 78, 15000),
    ("Night Titan", 92, 90, 85, 95, 25000),
]
assert len(ROSTER) == len(ROBOT_COLORS)

# The five mode entries: object name, label, operation of ModeSelection, cover picture.
ENTRIES = [
    ("Story", "Story", "LevelSimple", "mode_story"),
    ("Missions", "Missions", "MissionSelectionFun", "mode_missions"),
    ("RobotWar", "Robot War", "MissionSelectionFunLM", "mode_robotwar"),
    ("DeerRun", "Deer Run", "MissionSelectionFunTM", "mode_deerrun"),
    ("Free", "Free City", "FreeMode", "mode_free"),
]
# Level screens: panel, component, title.
LEVEL_SCREENS = [
    ("LevelSelection", "LevelSelection", "Story"),
    ("MissionSelection", "LevelSelectionMission", "Missions"),
    ("MissionSelectionLM", "LevelSelectionLM", "Robot War"),
    ("MissionSelectionTM", "LevelSelectionTM", "Deer Run"),
]


def menu(op, *args):
    return call(C, "CanvasMenu", op, *args)


def garage(op):
    return call(GARAGE, "RobotSelection", op)


def modes(op):
    return call(MODES, "ModeSelection", op)


def close(path):
    """Hides the panel at `path` (a close or OK button)."""
    return call(path, "scoreOff", "objectOff")


def btn(name, label, *bindings, rect, color=None, active=True, size=26, anchor=(0.5, 0.5), sprite="rounded"):
    return obj(name, [place(*rect, anchor=anchor), comp("Image", sprite=sprite, color=color or BLUE),
                      comp("Button", onClick=list(bindings))], [text("Label", label, size)], active=active)


def dialog(name, title, body, buttons):
    """A panel over everything beneath it (its cover keeps touches away) with a box in the middle."""
    return panel(name, "", [
        image("Box", "rounded", rect=(360, 200, 560, 320), color=[0.1, 0.13, 0.25, 1], children=[
            text("Title", title, 40, rect=(20, 20, 520, 60), anchor=TOP_LEFT),
            text("Body", body, 24, rect=(20, 90, 520, 110), anchor=TOP_LEFT)])] + buttons,
        extra=[comp("scoreOff")], cover=0.6)


def inside(name, components, children=None, rect=None, **keys):
    """A child laid out in its parent's rectangle: `rect` is (x, y, w, h) from the parent's top-left corner."""
    return obj(name, [place(*rect, anchor=TOP_LEFT)] + components, children, **keys)


def badge(name, sprite, value_name, colour, rect, anchor=TOP_RIGHT, currency="coins"):
    """A balance on show: its icon and the count, which follows the balance."""
    _, _, w, h = rect
    return image(name, "rounded", rect=rect, color=[0, 0, 0, 0.5], anchor=anchor, children=[
        inside("Icon", [comp("Image", sprite=sprite)], rect=(8, 6, h - 12, h - 12)),
        inside(value_name, [comp("Text", text="0", fontSize=28, alignment="middle-center", color=colour),
                            comp("BalanceText", currency=currency)],
               rect=(h, 0, w - h - 10, h))])


# ---- Main menu, exit dialog, settings ---------------------------------------------------------------------

def main_menu_panel():
    showcase = comp("LiveMenuHandler", delay=0.5, robot="/Showcase/ShowRobot",
                    obejctToEnable=["/Showcase/Sparks"], objectsToDisable=["/Showcase/Sparks"],
                    selectionCam="/Robots/SelectionCamera", robotPosition="/Showcase/RobotPose",
                    playBtn=f"{MENU}/Play", flipSound="/Showcase/FlipSound")
    return obj("MainMenuPanel", [fill(), showcase], [
        text("Title", "STAGSHIFT", 84, rect=(60, 40, 640, 110), anchor=TOP_LEFT, color=GOLD, align="middle-left"),
        text("Tagline", "robot - car - stag", 28, rect=(66, 140, 500, 40), anchor=TOP_LEFT, align="middle-left"),
        badge("Coins", "coin", "CoinText", GOLD, (1020, 24, 236, 56)),
        btn("Play", "PLAY", menu("BtnPlay", None), rect=(80, 300, 320, 84), color=GREEN, size=40, active=False,
            anchor=(0, 0.5)),
        btn("Settings", "Settings", menu("settingBtn"), rect=(80, 404, 320, 64), anchor=(0, 0.5)),
        btn("Exit", "Exit", menu("BtnExit", None), rect=(80, 488, 320, 64), color=RED, anchor=(0, 0.5)),
        # The robots' transformations on show, on a stage of their own.
        obj("Transformations", [place(768, 620, 240, 56, anchor=(0, 1)), comp("Image", sprite="rounded", color=BLUE),
                                comp("PanelSwitch", show=[SHOWROOM, TRANSFORM_SHOW], hide=[MENU]),
                                comp("Button", onClick=[call(f"{MENU}/Transformations", "PanelSwitch", "Switch")])],
            [text("Label", "Transformations", 22)]),
        btn("Rate", "Rate us", menu("RateNow"), rect=(80, 620, 200, 56), anchor=(0, 1), size=22),
        btn("MoreGames", "More games", menu("MoreGames"), rect=(296, 620, 200, 56), anchor=(0, 1), size=22),
        # A rewarded video for 1000 coins; its handler pays for every video watched in this scene.
        obj("FreeCoins", [place(512, 620, 240, 56, anchor=(0, 1)), comp("Image", sprite="rounded", color=GREEN),
                          comp("Button", onClick=[call(f"{MENU}/FreeCoins", "WatchAd", "CallReward")]),
                          comp("WatchAd")], [text("Label", "+1000 coins: video", 22)]),
    ])


SHOWROOM = f"{C}/ShowroomPanel"
TRANSFORM_SHOW = "/TransformShow"


def showroom_panel():
    """Over the transformation showcase: its own camera shows the robots changing; Back returns to the
    main menu and stops the show (it starts again from the first robot next time)."""
    back = f"{SHOWROOM}/Back"
    return obj("ShowroomPanel", [fill()], active=False, children=[
        text("Title", "Transformations", 44, rect=(340, 30, 600, 70), color=GOLD, shadow=[0, 0, 0, 0.85]),
        obj("Back", [place(40, 640, 200, 60, anchor=(0, 1)), comp("Image", sprite="rounded", color=BLUE),
                     comp("PanelSwitch", show=[MENU], hide=[SHOWROOM, TRANSFORM_SHOW]),
                     comp("Button", onClick=[call(back, "PanelSwitch", "Switch")])], [text("Label", "Back", 26)])])


def transformation_show():
    """The story's showcase loop, placed far from the menu's other stages, its camera above theirs."""
    show = story.showcase(range(len(ROSTER)), at=(0, 0, -600), root=TRANSFORM_SHOW)
    show["name"] = TRANSFORM_SHOW.lstrip("/")
    show["active"] = False
    for child in show["children"]:
        if child["name"] == "Camera":
            child["components"][0]["fields"]["depth"] = 10
        # The transformation models face the camera as the standing robot does on its spot, and change
        # there and back while they are shown (6.5 + 5 s for the deer, 5 + 6 s for the car).
        if child["name"].startswith(("ToDeer", "ToCar")):
            child["rotation"] = [0, 180, 0]
            form = "turtle" if child["name"].startswith("ToDeer") else "car"
            child["components"] = [comp("ShowcaseMorph", form=form, backAfter=6)]
    return show


def exit_dialog():
    return dialog("ExitDialog", "Leave Stagshift?", "Your progress is saved.", [
        btn("Yes", "Yes", menu("BtnExitYes"), rect=(400, 430, 220, 64), color=RED),
        btn("No", "No", menu("BtnExitNo"), rect=(660, 430, 220, 64))])


def difficulty_row(s, y, *bindings):
    """The Easy, Normal and Hard buttons of the settings panel at `s`, in a row at height `y` beside its
    label; the stored one is marked. `bindings` run after the choice (a click sound)."""
    row = [text("DifficultyLabel", "Difficulty", 30, rect=(280, y - 10, 160, 80), align="middle-left")]
    for number, (name, label) in enumerate(DIFFICULTIES):
        row.append(obj(name, [place(440 + number * 180, y, 160, 60), comp("Image", sprite="rounded", color=BLUE),
                              comp("DifficultyChoice", difficulty=number),
                              comp("Button", onClick=[call(f"{s}/{name}", "DifficultyChoice", "Choose")] +
                                   list(bindings))],
                       [text("Label", label, 26)]))
    return row


def settings_panel():
    s = f"{C}/SettingsPanel"
    slider = obj("Sensitivity", [place(440, 327, 520, 36), comp("Image", sprite="rounded", color=[0.2, 0.22, 0.3, 1]),
                                 comp("Slider", minimum=0.5, maximum=5, value=2.5, fillRect=f"{s}/Sensitivity/Fill",
                                      handleRect=f"{s}/Sensitivity/Handle",
                                      onValueChanged=[menu("CameraSensitivity")])], [
        obj("Fill", [fill(), comp("Image", sprite="rounded", color=[0.95, 0.7, 0.1, 1], takesTouches=False)]),
        obj("Handle", [comp("RectPlacement", anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0.5, 0.5],
                            position=[0, 0], size=[44, 44]), comp("Image", sprite="circle", color=[1, 1, 1, 1])])])
    return panel("SettingsPanel", "Settings", [
        text("SoundLabel", "Sound", 30, rect=(280, 200, 200, 80), align="middle-left"),
        obj("Sound", [place(560, 192, 96, 96), comp("Image", sprite="sound_on"),
                      comp("Button", onClick=[menu("sound")])]),
        text("SensitivityLabel", "Camera", 30, rect=(280, 305, 160, 80), align="middle-left"),
        slider,
        text("Slow", "slow", 20, rect=(440, 367, 100, 30), align="middle-left"),
        text("Fast", "fast", 20, rect=(860, 367, 100, 30), align="middle-right"),
    ] + difficulty_row(s, 425, menu("BtnSound")) + [
        btn("Close", "Close", close(s), rect=(490, 540, 300, 64)),
        # Every key, gamepad button and touch control of each form, over the settings.
        obj("Controls", [place(490, 620, 300, 56), comp("Image", sprite="rounded", color=BLUE),
                         comp("PanelSwitch", show=[f"{C}/ControlsPanel"]),
                         comp("Button", onClick=[call(f"{s}/Controls", "PanelSwitch", "Switch")])],
            [text("Label", "Controls", 26)]),
    ], extra=[comp("scoreOff")])


# ---- The garage ----------------------------------------------------------------------------------------

def stat_row(name, label, y, colour):
    return obj(name + "Row", children=[
        text("Label", label, 22, rect=(900, y, 140, 30), align="middle-left", anchor=(1, 0.5)),
        image("Back", "rounded", rect=(1040, y + 4, 200, 22), color=[0.15, 0.15, 0.2, 0.9], anchor=(1, 0.5)),
        obj(name, [place(1040, y + 4, 200, 22, anchor=(1, 0.5)),
                   comp("Image", sprite="rounded", color=colour, fillMethod="horizontal", takesTouches=False)])])


def garage_panel():
    g = GARAGE
    selection = comp(
        "RobotSelection", Robots=[f"/Robots/Robot{i}" for i in range(len(ROSTER))],
        selectBtn=f"{g}/Select:Button", BuyBtn=f"{g}/Buy:Button", UserCash=f"{g}/Coins/Cash:Text",
        RobotPrice=f"{g}/Price:Text", robotName=f"{g}/RobotName:Text", buyPanel=f"{g}/BuyDialog",
        InsufficientPanel=f"{g}/InsufficientPanel", RobotSelectionPanel=g, ModeSelectionPanel=MODES,
        MainMenuPanel=MENU, damage=f"{g}/Stats/DamageRow/Damage:Image", Power=f"{g}/Stats/PowerRow/Power:Image",
        HealthImage=f"{g}/Stats/HealthRow/Health:Image", speedImage=f"{g}/Stats/SpeedRow/Speed:Image",
        LockImage=f"{g}/Padlock:Image", robotsObject="/Robots", priceShowImage=f"{g}/PriceTag:Image")
    return obj("RobotSelectionPanel", [fill(), selection], active=False, children=[
        text("Title", "Garage", 48, rect=(40, 24, 400, 70), anchor=TOP_LEFT, align="middle-left"),
        badge("Coins", "coin", "Cash", GOLD, (1020, 24, 236, 56)),
        text("RobotName", "", 40, rect=(240, 560, 520, 60), anchor=(0.5, 1), color=GOLD),
        obj("Tip", [place(40, 100, 800, 40, anchor=TOP_LEFT), comp("Text", fontSize=24, alignment="middle-left"),
                    comp("AudioSource", clip="type_click", volume=0.4),
                    comp("SingleCharactorDisplay", msgText=f"{g}/Tip:Text", typeSound=f"{g}/Tip:AudioSource",
                         displayDelay=0.04, textEnterd="Pick your robot. New ones cost coins; win levels to earn them.")]),
        image("StatsBack", "rounded", rect=(880, 200, 380, 200), color=[0, 0, 0, 0.45], anchor=(1, 0.5)),
        obj("Stats", children=[stat_row("Damage", "Damage", 220, [0.9, 0.3, 0.25, 1]),
                               stat_row("Power", "Power", 264, [0.95, 0.7, 0.1, 1]),
                               stat_row("Speed", "Speed", 308, [0.3, 0.8, 0.95, 1]),
                               stat_row("Health", "Health", 352, [0.3, 0.85, 0.35, 1])]),
        image("PriceTag", "coin", rect=(900, 430, 48, 48), anchor=(1, 0.5)),
        text("Price", "", 34, rect=(956, 430, 280, 48), align="middle-left", anchor=(1, 0.5), color=GOLD),
        image("Padlock", "padlock", rect=(440, 260, 120, 140)),
        btn("Previous", "<", garage("Previous"), rect=(60, 320, 90, 90), size=48, anchor=(0, 0.5)),
        btn("Next", ">", garage("Next"), rect=(700, 320, 90, 90), size=48),
        btn("Buy", "Buy", garage("BuyFun"), rect=(940, 520, 300, 72), color=GOLD, anchor=(1, 1)),
        btn("Select", "Select", garage("SelectBtn"), rect=(940, 520, 300, 72), color=GREEN, anchor=(1, 1)),
        btn("Back", "Back", garage("Back"), rect=(40, 640, 200, 60), anchor=(0, 1)),
    ] + scene_skins.garage_entry() + [
        dialog("BuyDialog", "Buy this robot?", "It is yours for good once bought.", [
            btn("Yes", "Buy", garage("BuyYes"), rect=(400, 430, 220, 64), color=GOLD),
            btn("No", "No", garage("buyNo"), rect=(660, 430, 220, 64))]),
        dialog("InsufficientPanel", "Not enough coins", "Win levels or watch a video for more coins.", [
            btn("Ok", "OK", garage("InsufficientOk"), rect=(530, 430, 220, 64))]),
    ])


# ---- The mode screen and the level screens --------------------------------------------------------------

CARD_W, CARD_H, CARD_TOP = 220, 300, 190


def card_x(i):
    return 60 + i * (CARD_W + 20)


def mode_entry(i, name, label, op, picture):
    x = card_x(i)
    return obj(name, [place(x, CARD_TOP, CARD_W, CARD_H), comp("Image", sprite=picture),
                      comp("Button", onClick=[modes(op)])], [
        inside("Caption", [comp("Image", sprite="rounded", color=[0, 0, 0, 0.6], takesTouches=False)],
               [text("Label", label, 28)], rect=(0, CARD_H - 56, CARD_W, 56))])


def cover(i, name, lines, children):
    return obj(name, [place(card_x(i), CARD_TOP, CARD_W, CARD_H),
                      comp("Image", sprite="rounded", color=[0, 0, 0, 0.72])], [
        inside("Padlock", [comp("Image", sprite="padlock")], rect=(80, 20, 60, 70))] + [
        inside(f"Line{k}", [comp("Text", text=line, fontSize=22, alignment="middle-center")],
               rect=(10, 96 + 30 * k, CARD_W - 20, 30)) for k, line in enumerate(lines)] + children)


def inside_button(name, label, binding, rect, color):
    return inside(name, [comp("Image", sprite="rounded", color=color), comp("Button", onClick=[binding])],
                  [text("Label", label, 24)], rect=rect)


def mode_panel():
    m = MODES
    lm = ENTRIES.index(next(e for e in ENTRIES if e[0] == "RobotWar"))
    tm = ENTRIES.index(next(e for e in ENTRIES if e[0] == "DeerRun"))
    # Robot War opens by mission progress (the slider) or at once for 500 gems: one cover serves as the
    # mode lock and the fourth mode's cover, so either hides it, and its buy button goes with it.
    lock = cover(lm, "RobotWarLock", ["Win 10 missions", "or buy it"], [
        inside("Progress", [comp("Image", sprite="rounded", color=[0.2, 0.22, 0.3, 1]),
                            comp("Slider", interactable=False, minimum=0, maximum=11, value=1,
                                 fillRect=f"{m}/Entries/RobotWarLock/Progress/Fill")],
               [obj("Fill", [fill(), comp("Image", sprite="rounded", color=[0.95, 0.7, 0.1, 1], takesTouches=False)])],
               rect=(20, 164, CARD_W - 40, 20)),
        inside_button("Buy", "500 gems", modes("onClickFourthmodebuy"), (30, 204, CARD_W - 60, 56), GEM_BUY)])
    deer = cover(tm, "DeerRunLock", ["Buy with gems"], [
        inside_button("Buy", "300 gems", modes("onClickThirdmodebuy"), (30, 204, CARD_W - 60, 56), GEM_BUY)])
    selection = comp(
        "ModeSelection", ModeSelectionPanel=m, LevelSelection=f"{C}/LevelSelection",
        MissionSelection=f"{C}/MissionSelection", PlayerSelectionPanel=GARAGE, loadingPanel=LOADING_COVER,
        MissionSelectionLM=f"{C}/MissionSelectionLM", MissionSelectionTM=f"{C}/MissionSelectionTM",
        userCash=f"{m}/Coins/Cash:Text", rewardedBtn=f"{m}/DoubleReward:Button", NovideioPanel=f"{m}/NoVideoPanel",
        src="/MenuSounds/StoryEntry:AudioSource", clip="voice_welcome", _sliderlm=f"{m}/Entries/RobotWarLock/Progress",
        modelock=f"{m}/Entries/RobotWarLock", gems=f"{m}/Gems/Count:Text", tint=f"{m}/Entries/DeerRunLock",
        tint2=f"{m}/Entries/RobotWarLock", notenoughcoin=f"{m}/NotEnoughGems")
    return panel("ModeSelectionPanel", "Choose a mode", [
        badge("Coins", "coin", "Cash", GOLD, (1020, 24, 236, 56)),
        badge("Gems", "gem", "Count", GEM_BLUE, (1020, 90, 236, 56), currency="gems"),
        obj("Entries", children=[mode_entry(i, *e) for i, e in enumerate(ENTRIES)] + [lock, deer]),
        btn("DoubleReward", "Double rewards: watch a video", modes("DoubleReward"), rect=(420, 540, 440, 64),
            color=GREEN, size=24),
        btn("Back", "Back", modes("Back"), rect=(40, 640, 200, 60), anchor=(0, 1)),
        dialog("NoVideoPanel", "No video", "No video is ready just now. Try again in a moment.", [
            btn("Ok", "OK", modes("NoVideo"), rect=(530, 430, 220, 64))]),
        dialog("NotEnoughGems", "Not enough gems", "Collect gems in play to buy this mode.", [
            btn("Ok", "OK", close(f"{m}/NotEnoughGems"), rect=(530, 430, 220, 64))]),
    ], extra=[selection], cover=0.9)


def level_button(screen, component, j):
    x, y = 240 + (j % 5) * 164, 170 + (j // 5) * 86
    return obj(f"Level{j + 1}", [place(x, y, 144, 72), comp("Image", sprite="rounded", color=BLUE),
                                 comp("Button", onClick=[call(f"{C}/{screen}", component, "PressLevel", j + 1)])],
               [text("Label", str(j + 1), 32),
                obj("_lock", [fill(), comp("Image", sprite="rounded", color=[0, 0, 0, 0.35], takesTouches=False)],
                    [inside("Padlock", [comp("Image", sprite="padlock", takesTouches=False)], rect=(110, 6, 26, 30))])])


def level_screen(screen, component, title):
    p = f"{C}/{screen}"
    return panel(screen, title, [
        badge("Coins", "coin", "Cash", GOLD, (1020, 24, 236, 56)),
        obj("Levels", children=[level_button(screen, component, j) for j in range(LEVELS_PER_SCREEN)]),
        btn("Back", "Back", call(p, component, "Back"), rect=(40, 640, 200, 60), anchor=(0, 1)),
    ], extra=[comp(component, dailLevelSelection=p, ModeSelectionPanel=MODES, loadingPanel=LOADING_COVER,
                   Levels=[f"{p}/Levels/Level{j + 1}:Button" for j in range(LEVELS_PER_SCREEN)],
                   userCash=f"{p}/Coins/Cash:Text")], cover=0.92)


# ---- The 3D stages -----------------------------------------------------------------------------------------

GARAGE_AT = (200, 0, 0)


def robot_model(name, robot_id, **keys):
    """The robot form as the play scene draws it for this id: slot 0 of the whole-form model is the body."""
    return obj(name, [comp("MeshRenderer", mesh="Robot", materials=[{"name": f"robot{robot_id}",
                                                                       "color": ROBOT_COLORS[robot_id]}])], **keys)


def garage_stage():
    x, y, z = GARAGE_AT
    robots = []
    for i, (name, damage, power, speed, health, price) in enumerate(ROSTER):
        model = robot_model(f"Robot{i}", i, position=[x, y + 0.3, z], rotation=[0, 200, 0], active=i == 0)
        model["components"].append(comp("RobotState", RobotName=name, RobotId=i, Damge=damage, Power=power,
                                        carSpeed=speed, Health=health, Locked=i > 0, Price=price))
        robots.append(model)
    return obj("Robots", active=False, children=[
        obj("SelectionCamera", [comp("Camera", fieldOfView=45)], position=[x + 1.6, 2.4, z - 7.5],
            rotation=[8, 0, 0]),
        obj("Platform", [comp("MeshRenderer", mesh="cylinder", materials=[{"color": [0.25, 0.27, 0.33, 1]}])],
            position=[x, 0.1, z], scale=[4, 0.2, 4]),
        obj("Floor", [comp("MeshRenderer", mesh="box", materials=[{"color": [0.12, 0.13, 0.17, 1]}])],
            position=[x, -0.5, z], scale=[40, 1, 40]),
    ] + robots)


def showcase():
    return obj("Showcase", children=[
        obj("ShowcaseCamera", [comp("Camera", fieldOfView=50)], position=[-2.5, 2.2, -8], rotation=[6, 12, 0]),
        obj("Ground", [comp("MeshRenderer", mesh="box", materials=[{"color": [0.3, 0.36, 0.3, 1]}])],
            position=[0, -0.5, 10], scale=[80, 1, 80]),
        {"template": "Robot", "name": "ShowRobot", "position": [1.5, 0, 0], "rotation": [0, 200, 0], "components": [
            comp("PathFollower", enabled=False, autoStart=True, loop=True, speed=2.5,
                 points=[[6, 0, 3], [6, 0, 11], [-5, 0, 11], [-5, 0, 3], [1.5, 0, 0]])]},
        obj("RobotPose"),
        obj("Sparks", [comp("ParticleSystem", emission=40, startSize=0.25, lifetime=0.8,
                            startColor=[1, 0.8, 0.3, 1])], position=[1.5, 0.5, 0], active=False),
        obj("FlipSound", [comp("AudioSource", clip="flip")]),
    ])


# ---- The whole scene -----------------------------------------------------------------------------------

def back_buttons(objects, prefix):
    """Paths of the Back, Close, No and OK buttons under these objects: what Escape presses."""
    out = []
    for o in objects:
        path = f"{prefix}/{o.get('name', '')}"
        if o.get("name") in ("Back", "Close", "No", "Ok") and any(
                c.get("type") == "Button" for c in o.get("components", [])):
            out.append(path + ":Button")
        out += back_buttons(o.get("children", []), path)
    return out


def scene():
    panels = [main_menu_panel(), garage_panel(), mode_panel()] + [level_screen(*s) for s in LEVEL_SCREENS] + \
        scene_skins.panels() + [settings_panel(), scene_controls.controls_panel(f"{C}/ControlsPanel"), exit_dialog(),
                                showroom_panel(), panel("LoadingCover", "Loading", [], cover=1)]
    # Dialogs and panels opened later lie over those opened before them: their back buttons come first.
    backs = list(reversed(back_buttons(panels, C))) + [f"{MENU}/Exit:Button"]
    focus_frame = obj("FocusFrame", [comp("RectPlacement"), comp("Image", sprite="focus_frame", color=GOLD,
                                                                   takesTouches=False)], active=False)
    canvas = obj("Canvas", [
        comp("Canvas"), comp("AudioSource"),
        comp("CanvasMenu", dailMainMenu=MENU, dailExit=f"{C}/ExitDialog", dailLevelSelection=f"{C}/LevelSelection",
             loading=LOADING_COVER, RobotSelectionPanel=GARAGE, settingPanel=f"{C}/SettingsPanel", robots="/Robots",
             buttonSound="ui_click", soundOff="sound_off", soundOn="sound_on", soundBtn=f"{C}/SettingsPanel/Sound:Button",
             soundObject="/Music", rateUsLink=RATE_US_LINK, moreGamesLink=MORE_GAMES_LINK,
             sensitivitySlider=f"{C}/SettingsPanel/Sensitivity:Slider", CoinText=f"{MENU}/Coins/CoinText:Text"),
        comp("MenuFocus", backButtons=backs, highlight=f"{C}/FocusFrame")], panels + [focus_frame])
    return [
        obj("Ads", [comp("AdsManager"), comp("MedioAdTriggererScript", isShowBanner=True)]),
        obj("Listener", [comp("AudioListener")]),
        # The story entry's clip plays as its screen opens: its source lies outside the panels it switches.
        obj("MenuSounds", children=[obj("StoryEntry", [comp("AudioSource")])]),
        obj("Music", [comp("AudioSource", clip="level_music", loop=True, playOnEnable=True, volume=0.5)]),
        obj("Sun", [comp("DirectionalLight", intensity=1.0, color=[1, 0.96, 0.88, 1])], rotation=[50, -30, 0]),
        obj("Sky", [comp("Sky", ambientColor=[0.35, 0.38, 0.45, 1], fog=True, fogStart=40, fogEnd=160,
                         fogColor=[0.62, 0.72, 0.85, 1])]),
        showcase(), garage_stage(), transformation_show()] + scene_skins.stage() + [canvas]


# ---- Pictures ---------------------------------------------------------------------------------------------

def sprites():
    def r(x0, y0, x1, y1, c):
        return {"shape": "rectangle", "min": [x0, y0], "max": [x1, y1], "color": c}

    def circle(x, y, rad, c):
        return {"shape": "circle", "center": [x, y], "radius": rad, "color": c}

    def poly(points, c):
        return {"shape": "polygon", "points": points, "color": c}
    speaker = [{"shape": "rounded", "min": [0, 0], "max": [1, 1], "radius": 0.2, "color": "#2A6FD6"},
               r(0.2, 0.38, 0.36, 0.62, "#FFFFFF"), poly([[0.34, 0.38], [0.55, 0.2], [0.55, 0.8], [0.34, 0.62]], "#FFFFFF")]
    # Two sound waves: rings whose left halves the background colour paints over again, under the speaker.
    sound_on = speaker[:1] + [
        {"shape": "ring", "center": [0.55, 0.5], "radius": r0, "thickness": 0.05, "color": "#FFFFFF"}
        for r0 in (0.16, 0.28)] + [r(0.05, 0.05, 0.6, 0.95, "#2A6FD6")] + speaker[1:]
    sound_off = [{"shape": "rounded", "min": [0, 0], "max": [1, 1], "radius": 0.2, "color": "#7A7F8C"}] + speaker[1:] + [
        poly([[0.62, 0.34], [0.67, 0.3], [0.86, 0.64], [0.81, 0.68]], "#E04040"),
        poly([[0.81, 0.3], [0.86, 0.34], [0.67, 0.68], [0.62, 0.64]], "#E04040")]
    padlock = [{"shape": "ring", "center": [0.5, 0.36], "radius": 0.26, "thickness": 0.08, "color": "#C9CED8"},
               {"shape": "rounded", "min": [0.14, 0.4], "max": [0.86, 0.95], "radius": 0.1, "color": "#F2B705"},
               circle(0.5, 0.6, 0.07, "#5A4200"), r(0.47, 0.62, 0.53, 0.8, "#5A4200")]
    t = 0.09
    frame = [r(0, 0, 1, t, "#FFFFFF"), r(0, 1 - t, 1, 1, "#FFFFFF"), r(0, 0, t, 1, "#FFFFFF"), r(1 - t, 0, 1, 1, "#FFFFFF")]
    out = {
        "sound_on": {"size": [128, 128], "shapes": sound_on},
        "sound_off": {"size": [128, 128], "shapes": sound_off},
        "padlock": {"size": [96, 112], "shapes": padlock},
        "focus_frame": {"size": [64, 64], "slice": 8, "shapes": frame},
    }
    sky = lambda top, ground, h=0.7: [r(0, 0, 1, 1, top), r(0, h, 1, 1, ground)]  # noqa: E731
    out["mode_story"] = {"size": [176, 240], "shapes": sky("#F6B26B", "#5D4037") + [
        circle(0.5, 0.55, 0.22, "#FFE599"),
        poly([[0.15, 0.78], [0.5, 0.7], [0.85, 0.78], [0.85, 0.92], [0.5, 0.84], [0.15, 0.92]], "#FFFFFF"),
        r(0.49, 0.7, 0.51, 0.86, "#8D6E63")]}
    out["mode_missions"] = {"size": [176, 240], "shapes": sky("#4A6FA5", "#2E3B4E") + [
        circle(0.5, 0.45, 0.34, "#FFFFFF"), circle(0.5, 0.45, 0.26, "#D83A3A"), circle(0.5, 0.45, 0.18, "#FFFFFF"),
        circle(0.5, 0.45, 0.09, "#D83A3A")]}
    robot = lambda x, c: [r(x - 0.09, 0.32, x + 0.09, 0.6, c), r(x - 0.06, 0.22, x + 0.06, 0.31, c),  # noqa: E731
                          r(x - 0.08, 0.6, x - 0.02, 0.78, c), r(x + 0.02, 0.6, x + 0.08, 0.78, c)]
    out["mode_robotwar"] = {"size": [176, 240], "shapes": sky("#8E2F2F", "#3A2A2A") +
                            robot(0.3, "#2962FF") + robot(0.7, "#D32F2F") +
                            [{"shape": "star", "center": [0.5, 0.42], "radius": 0.1, "innerRadius": 0.04, "tips": 8,
                              "color": "#FFD54F"}]}
    out["mode_deerrun"] = {"size": [176, 240], "shapes": sky("#9FD3C7", "#3B6E2E") + [
        poly([[0.08, 0.5], [0.2, 0.2], [0.3, 0.5]], "#1E5631"), poly([[0.72, 0.5], [0.85, 0.15], [0.96, 0.5]], "#1E5631"),
        {"shape": "rounded", "min": [0.3, 0.45], "max": [0.72, 0.6], "radius": 0.05, "color": "#8D5A2B"},
        r(0.33, 0.58, 0.38, 0.75, "#6D4C41"), r(0.64, 0.58, 0.69, 0.75, "#6D4C41"),
        circle(0.74, 0.42, 0.07, "#8D5A2B"), poly([[0.72, 0.36], [0.66, 0.2], [0.7, 0.2], [0.75, 0.34]], "#D7CCC8"),
        poly([[0.77, 0.35], [0.84, 0.2], [0.88, 0.22], [0.79, 0.37]], "#D7CCC8")]}
    out["mode_free"] = {"size": [176, 240], "shapes": sky("#6FA8DC", "#3A3F44", 0.75) + [
        r(x, top, x + w, 0.75, c) for x, w, top, c in ((0.05, 0.2, 0.35, "#2B3A4A"), (0.28, 0.16, 0.2, "#34495E"),
                                                      (0.47, 0.22, 0.42, "#22303C"), (0.72, 0.2, 0.28, "#3D566E"))] + [
        r(0.46, 0.8, 0.54, 0.84, "#FFFFFF"), r(0.46, 0.9, 0.54, 0.94, "#FFFFFF")]}
    return out


def write(scenes_dir):
    for name, sprite in sprites().items():
        write_json(os.path.join(scenes_dir, "..", "sprites", f"{name}.json"), sprite)
    write_json(os.path.join(scenes_dir, "MainMenu.json"), {"objects": scene()})
