#!/usr/bin/env python3
"""Writes the game's scene files under content/scenes from the tables below. Run from the repository root:
    python3 tools/make_scenes.py
The generated files are committed; a build never runs this."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (obj, comp, call, text, image, button, panel, menu_buttons, place, fill, write_scene,  # noqa: E402
                       TOP_LEFT, TOP, TOP_RIGHT, RIGHT, BOTTOM)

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
# The LM campaign briefs its levels with these texts too and counts kills instead of points, so the texts
# name no number: the target line under them shows what each campaign counts.
MISSION_LEVELS = [
    ("Welcome, pilot. Enemy robots hold the old market: destroy them and reach the target.", 300, (0, -10, 0)),
    ("The gangsters' robots are back. Drive them out before they regroup.", 500, (15, -20, 45)),
    ("Tanks roll down the main street. Stop them before they take the square.", 800, (-15, -25, 270)),
]
TM_LEVELS = [
    ("Run, stag, run. Trample the hunters' drones for 200 points.", 200, (30, 30, 0)),
    ("The forest edge is crawling with drones. Reach 350 points.", 350, (35, 40, 200)),
    ("The hunters' camp: knock out 500 points' worth of machines.", 500, (40, 50, 120)),
]
# Robot colours by garage id (robot form, car form, deer form), and the skins the skin screens sell.
ROBOT_COLORS = [[0.85, 0.85, 0.9, 1], [0.9, 0.25, 0.2, 1], [0.2, 0.5, 0.95, 1], [0.95, 0.75, 0.15, 1],
                [0.25, 0.8, 0.35, 1], [0.6, 0.3, 0.85, 1]]
SKINS = {"car1": ([0.95, 0.45, 0.7, 1], [0.5, 0.2, 0.4, 1]), "car2": ([0.1, 0.1, 0.12, 1], [0.3, 0.3, 0.35, 1]),
         "car3": ([0.95, 0.85, 0.3, 1], [0.8, 0.6, 0.1, 1]), "car4": ([0.8, 0.1, 0.1, 1], [0.4, 0.05, 0.05, 1])}
# A model's parts are tinted by the material in their slot: white keeps the model's own colours. The robot
# model has a second slot, its trim.
PLAIN = [{"color": [1, 1, 1, 1]}]
ROBOT_TRIM = {"color": [0.3, 0.32, 0.36, 1]}
FREE_SPAWNS = [(0, 60, 0), (-40, 60, 90), (40, 60, 270), (0, 100, 180)]


def start_point(name, where):
    x, z, facing = where
    return obj(name, tag="point", position=[x, 0, z], rotation=[0, facing, 0])


def collected(model, glow):
    """A taken pickup's own image: a larger glowing copy above it, which goes with the pickup."""
    return obj("Collected", [comp("MeshRenderer", mesh=model, materials=[{"color": glow}])], active=False,
               position=[0, 1.2, 0], scale=[1.6, 1.6, 1.6])


def cash(path, name, x, z):
    return obj(name, [comp("MeshRenderer", mesh="Coin", materials=PLAIN), comp("SphereCollider", radius=0.8, isTrigger=True),
                      comp("onCollisiondollar", dollarimg=f"{path}/{name}/Collected",
                           coinParticle=f"{path}/{name}/Sparkle")],
               [obj("Sparkle", [comp("ParticleSystem", emission=30, startSize=0.2, lifetime=0.6,
                                     startColor=[1, 0.85, 0.2, 1])], active=False),
                collected("Coin", [1, 0.95, 0.6, 1])],
               position=[x, 1, z])


def gem(path, name, x, z):
    return obj(name, [comp("MeshRenderer", mesh="Gem", materials=PLAIN), comp("SphereCollider", radius=0.8, isTrigger=True),
                      comp("OnGemsCollision", gemimg=f"{path}/{name}/Collected", _particles=f"{path}/{name}/Sparkle")],
               [obj("Sparkle", [comp("ParticleSystem", emission=30, startSize=0.2, lifetime=0.6,
                                     startColor=[0.5, 0.9, 1, 1])], active=False),
                collected("Gem", [0.75, 0.97, 1, 1])],
               position=[x, 1, z])


def fall_volume():
    # Below the whole playable area: anything that falls off the ground lands in it.
    return obj("FallVolume", [comp("BoxCollider", size=[400, 4, 400], isTrigger=True), comp("levelFailOnFall")],
               position=[0, -12, 0])


def goal(x, z):
    return obj("Goal", [comp("MeshRenderer", mesh="cylinder",
                             materials=[{"color": [0.2, 1, 0.4, 0.5]}]),
                        comp("BoxCollider", size=[3, 4, 3], isTrigger=True), comp("LevelComplete")],
               position=[x, 1, z], scale=[3, 1, 3])


def material_set(color, texture="", robot=False):
    m = {"color": color}
    if texture:
        m["texture"] = texture
    return {"materials": [m, ROBOT_TRIM] if robot else [m]}


def skin_fields():
    fields = {}
    for car, (first, second) in SKINS.items():
        robot = car + "1"  # car1 -> car11
        fields[f"{car}material1"] = material_set(first, "stripes")
        fields[f"{car}material2"] = material_set(second, "noise")
        fields[f"{robot}material1"] = material_set(first, robot=True)
        fields[f"{robot}material2"] = material_set(second, robot=True)
    return fields


def level(holder, name, where, index):
    x, z, _ = where
    path = f"/Levels/{holder}/{name}"
    night = [comp("MissionAI", mission=2, dirLight="/Sun",
                  nightMode={"topColor": [0.01, 0.02, 0.06, 1], "horizonColor": [0.05, 0.06, 0.15, 1],
                             "groundColor": [0.02, 0.02, 0.03, 1]})] if index == 2 else None
    children = [start_point("Start", where), fall_volume(),
                cash(path, "Cash1", x + 4, z + 6), cash(path, "Cash2", x - 4, z + 8), gem(path, "Gem1", x, z + 12)]
    if index == 0:
        children.append(goal(x, z + 30))
    return obj(name, night, active=False, children=children)


def level_holder(name, prefix, levels, holder_type="LevelManagerMissions", shown_in=None):
    names = [f"{prefix}{i + 1}" for i in range(len(levels))]
    components = [comp(holder_type, Levels=[f"/Levels/{name}/{n}" for n in names])]
    if shown_in is not None:
        components.insert(0, comp("ShowForMode", modes=shown_in))
    return obj(name, components, active=shown_in is not None, children=[
        level(name, n, where, i) for i, (n, (_, _, where)) in enumerate(zip(names, levels))])


def power_buttons(prefix, count, x):
    return [button(f"{prefix}{i}", f"{prefix[0]}{i + 1}", rect=(x, 190 + i * 66, 70, 56), active=False,
                   anchor=RIGHT)
            for i in range(count)]


def world(camera_at, camera_turn):
    """What every 3D scene has: a camera, the sun, the sky and the ground."""
    return [
        obj("MainCamera", [comp("Camera", fieldOfView=60), comp("AudioListener")], position=list(camera_at),
            rotation=list(camera_turn)),
        obj("Sun", [comp("DirectionalLight", intensity=1.0, color=[1, 0.96, 0.88, 1])], rotation=[50, -30, 0]),
        obj("Sky", [comp("Sky", ambientColor=[0.35, 0.38, 0.45, 1], fog=True, fogStart=60, fogEnd=220,
                         fogColor=[0.62, 0.72, 0.85, 1])]),
        obj("Ground", [comp("MeshRenderer", mesh="plane",
                            materials=[{"color": [0.32, 0.36, 0.3, 1], "texture": "checker"}])],
            scale=[20, 1, 20]),
    ]


def gameplay():
    c = "/Canvas"
    notices = [f"Notice{i}" for i in range(9)]
    # A power notice stays until the player taps it (or the background around it).
    dismiss_notices = [call(f"{c}/Hud/PowerNotices/{n}", "scoreOff", "objectOff") for n in ["Background"] + notices]
    tap_away = [comp("scoreOff"), comp("Button", onClick=dismiss_notices)]
    hud = obj("Hud", [comp("HudOffSc")], active=False, children=[
        image("CashBadge", "rounded", rect=(16, 16, 200, 44), color=[0, 0, 0, 0.45], anchor=TOP_LEFT,
              children=[text("Cash", "0", 26, color=[1, 0.85, 0.2, 1])]),
        image("GemsBadge", "rounded", rect=(16, 68, 200, 44), color=[0, 0, 0, 0.45], anchor=TOP_LEFT,
              children=[text("Gems", "0", 26, color=[0.5, 0.9, 1, 1])]),
        image("TimeBadge", "rounded", rect=(560, 16, 160, 48), color=[0, 0, 0, 0.45], anchor=TOP,
              children=[text("Timer", "", 30)]),
        image("TargetBadge", "rounded", rect=(940, 16, 320, 48), color=[0, 0, 0, 0.45], anchor=TOP_RIGHT,
              children=[text("Target", "", 26)]),
        text("CarsTarget", "", 22, rect=(940, 70, 320, 34), anchor=TOP_RIGHT, active=False),
        text("SnipersTarget", "", 22, rect=(940, 106, 320, 34), anchor=TOP_RIGHT, active=False),
        image("LevelLabel", "rounded", rect=(16, 120, 200, 40), color=[0, 0, 0, 0.45], anchor=TOP_LEFT,
              children=[text("LevelNo", "", 22)]),
        text("Briefing", "", 28, rect=(240, 540, 800, 100), align="upper-left", anchor=BOTTOM),
        image("SecondMessage", "rounded", rect=(340, 190, 600, 80), color=[0, 0, 0, 0.6],
              children=[text("Text", "", 28)], active=False),
        # Shown for each reward; its animation hides it again after a moment.
        obj("ScorePopup", [place(540, 290, 200, 60), comp("Text", text="", fontSize=40, color=[1, 0.85, 0.2, 1]),
                           comp("scoreOff"), comp("AnimationController", controller="ScorePopup")], active=False),
        obj("RobotControls"), obj("CarControls", active=False), obj("DeerControls", active=False),
        button("Pause", "II", gm("BtnPause"), rect=(1196, 80, 64, 56), anchor=TOP_RIGHT),
        # The briefing's start control: gone once the level has started.
        button("Start", "Start", gm("StartGame"), call(f"{c}/Hud/Start", "scoreOff", "objectOff"),
               rect=(560, 646, 160, 60), anchor=BOTTOM, extra=[comp("scoreOff")]),
        # The powers themselves come with combat: until then their holders stay hidden, so the level's
        # unlocks still show and hide the buttons, but no button that does nothing is on screen.
        obj("RobotPowers", active=False, children=power_buttons("Robot", 6, 1190)),
        obj("DeerPowers", active=False, children=power_buttons("Deer", 4, 1110)),
        obj("CarPowers", active=False, children=power_buttons("Car", 1, 1030)),
        obj("PowerNotices", children=[
            image("Background", "rounded", rect=(440, 150, 400, 340), color=[0, 0, 0, 0.7], active=False,
                  extra=tap_away, children=[text("Caption", "New power! Tap to go on", 24, rect=(440, 440, 400, 40))])] +
            [image(n, "star", rect=(540, 190, 200, 200), color=[1, 0.8, 0.2, 1], active=False, extra=tap_away)
             for n in notices]),
    ])
    pause = panel("PausePanel", "Paused", menu_buttons([
        ("Resume", "Resume", gm("BtnResume")),
        ("Settings", "Controls", gm("SettingBtn")),
        ("Replay", "Replay", gm("BtnReplay")),
        ("MainMenu", "Main Menu", gm("BtnMainMenu"))]), extra=[comp("MedioAdTriggererScript", adID=2)])
    # Opened from the pause panel and drawn over all of it. Back returns to the paused game (BtnPause puts
    # the time scale back to 0 under the pause panel); a scheme closes the panel as the game does.
    settings = panel("SettingsPanel", "Controls", menu_buttons([
        ("Steering", "Steering", gm("Steering")),
        ("Arrows", "Arrows", gm("Arrows")),
        ("Accelrometer", "Tilt", gm("Accelrometer")),
        ("Back", "Back", call(f"{c}/SettingsPanel", "scoreOff", "objectOff"), gm("BtnPause"))]),
        extra=[comp("scoreOff")], cover=1)

    def result_numbers():
        return [text("RewardLabel", "Reward", 30, rect=(440, 190, 190, 40), align="middle-right"),
                text("Reward", "0", 30, rect=(650, 190, 190, 40), align="middle-left"),
                text("BalanceLabel", "Balance", 30, rect=(440, 232, 190, 40), align="middle-right"),
                text("Balance", "0", 30, rect=(650, 232, 190, 40), align="middle-left", color=[1, 0.85, 0.2, 1])]

    game_over = panel("GameOverPanel", "Level Failed", result_numbers() + menu_buttons([
        ("Replay", "Replay", gm("BtnReplay")),
        ("MainMenu", "Main Menu", gm("BtnMainMenu"))], top=300), extra=[comp("MedioAdTriggererScript", adID=3)])
    next_rect = place(490, 300, 300, 62)
    # The TM campaign's reward counts itself up on the panel, with a coin sound a step; the other campaigns
    # show theirs at once.
    tm_counter = obj("CoinsTM", [comp("ShowForMode", modes=[3])], children=[
        obj("Counter", [comp("AudioSource", clip="coin", volume=0.5),
                        comp("CoinsCalculate", achievedCoinsTM=f"{c}/LevelCompletePanel/Reward",
                             otherSource=f"{c}/LevelCompletePanel/CoinsTM/Counter:AudioSource", coinSFX="coin")])])
    complete = panel("LevelCompletePanel", "Level Complete", result_numbers() + [tm_counter] + [
        # Story levels advance through NextBtnLM, the campaigns through NextBtn; hiding the holder at the
        # last level hides whichever one the mode shows.
        obj("Next", [fill()], children=[
            button("Next", "Next", gm("NextBtn"), extra=[next_rect, comp("ShowForMode", modes=[1, 3, 4, 10])]),
            button("NextStory", "Next", gm("NextBtnLM"), extra=[next_rect, comp("ShowForMode", modes=[0])]),
        ])] + menu_buttons([
            ("Replay", "Replay", gm("BtnReplay")),
            ("MainMenu", "Main Menu", gm("BtnMainMenu"))], top=378) + [
        button("MoreGames", "More Games", gm("BtnMoreGames"), rect=(340, 560, 280, 56)),
        button("RateGame", "Rate", gm("BtnRateGame"), rect=(660, 560, 280, 56)),
    ], extra=[comp("MedioAdTriggererScript", adID=4)])
    # The wait image covers the play behind the end panels and while a scene loads: it lies beneath the
    # panels, so it never takes their buttons' touches.
    wait = obj("Wait", [fill(), comp("Image", sprite="rectangle", color=[0, 0, 0, 0])], active=False)
    canvas = obj("Canvas", [comp("Canvas")], children=[hud, wait, pause, settings, game_over, complete])
    # The Pause key taps what a finger would: Back out of the settings, Resume under the pause panel, the
    # HUD's pause button in play.
    pause_key = obj("PauseKey", [comp("InputButtonPress", buttonName="Pause", buttons=[
        f"{c}/SettingsPanel/Back:Button", f"{c}/PausePanel/Resume:Button", f"{c}/Hud/Pause:Button"])])

    manager = obj("GameManager", [
        comp("GameManager",
             Player="/Player", deerPlayer="/deerPlayer", carPlayer="/carPlayer",
             dailGamePlay=f"{c}/Hud", dailPause=f"{c}/PausePanel", dailGameOver=f"{c}/GameOverPanel",
             dialLevelComplete=f"{c}/LevelCompletePanel", pnWait=f"{c}/Wait", pnSetting=f"{c}/SettingsPanel",
             nextBtn=f"{c}/LevelCompletePanel/Next",
             userCash=f"{c}/Hud/CashBadge/Cash", gemsText=f"{c}/Hud/GemsBadge/Gems",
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
             playerMaterial="/Player", carMaterialobj="/carPlayer", deerMaterialObj="/deerPlayer",
             plaMaterials=[material_set(c, robot=True) for c in ROBOT_COLORS],
             carMaterials=[material_set(c, "stripes") for c in ROBOT_COLORS],
             deerMaterial=[material_set([0.55 + 0.3 * c[0], 0.4 + 0.2 * c[1], 0.25, 1]) for c in ROBOT_COLORS],
             **skin_fields(),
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
    # Each form: its body (tagged "Player") on a kinematic body, and a hit box child the pickups and volumes
    # recognise the avatar by.
    forms = [obj(name, [comp("MeshRenderer", mesh=model, materials=materials), comp("RigidBody", isKinematic=True, useGravity=False),
                        comp("CapsuleCollider", radius=0.6, height=2, center=[0, 1, 0]),
                        comp("FindclosestEnemy", enabled=False)],
                 [obj("HitBox", [comp("BoxCollider", size=[1.2, 2, 1.2], center=[0, 1, 0], isTrigger=True)],
                      tag="HitBox")],
                 active=False, tag="Player")
             for name, model, materials in (("Player", "Robot", PLAIN + [ROBOT_TRIM]), ("deerPlayer", "Deer", PLAIN),
                                            ("carPlayer", "Car", PLAIN))]
    # LM levels borrow the mission levels' records, so their holder mirrors the mission holder.
    levels = obj("Levels", children=[level_holder("LM", "LM", MISSION_LEVELS),
                                     level_holder("Mission", "Mission", MISSION_LEVELS),
                                     level_holder("TM", "TM", TM_LEVELS),
                                     # No code shows the story holder: it is shown in story mode only.
                                     level_holder("Story", "Story", STORY_LEVELS, "LevelManager", [0])])
    spawns = obj("FreeSpawns", children=[start_point(f"Spawn{i}", w) for i, w in enumerate(FREE_SPAWNS)])
    return [ads, manager, start, switcher] + forms + [levels, spawns] + world((0, 14, -24), (28, 0, 0)) + [
        canvas, pause_key]


def backdrop():
    return image("Backdrop", "rectangle", color=[0.05, 0.07, 0.14, 1])


def main_menu():
    modes = [("Story", "Story", 0), ("Missions", "Missions", 1), ("LM", "Robot War", 10), ("TM", "Deer Run", 3),
             ("Free", "Free City", 4)]
    return [
        obj("Menu", [comp("QuickPlay")]),
        obj("Canvas", [comp("Canvas")], children=[
            backdrop(), text("Title", "STAGSHIFT", 80, rect=(240, 60, 800, 120), color=[1, 0.75, 0.15, 1])] +
            menu_buttons([(name, label, call("/Menu", "QuickPlay", "Play", mode)) for name, label, mode in modes],
                         top=220)),
    ]


def splash():
    return [
        obj("Splash", [comp("SplashScreen")]),
        obj("Canvas", [comp("Canvas")], children=[
            backdrop(), text("Title", "STAGSHIFT", 96, rect=(240, 250, 800, 140), color=[1, 0.75, 0.15, 1]),
            text("Tagline", "robot - car - stag", 30, rect=(340, 390, 600, 50))]),
    ]


def loading():
    return [
        obj("Loader", [comp("Loading", sceneToLoad="GamePlay", fillImag="/Canvas/Bar/Fill")]),
        obj("Canvas", [comp("Canvas")], children=[
            backdrop(), text("Label", "Loading", 40, rect=(440, 300, 400, 60)),
            image("Bar", "rounded", rect=(340, 380, 600, 36), color=[0.15, 0.15, 0.2, 1], children=[
                obj("Fill", [fill(4), comp("Image", sprite="rounded", fillMethod="horizontal", fillAmount=0,
                                           color=[0.95, 0.7, 0.1, 1])])])]),
    ]


def main():
    write_scene(os.path.join(SCENES, "GamePlay.json"), gameplay())
    write_scene(os.path.join(SCENES, "MainMenu.json"), main_menu())
    write_scene(os.path.join(SCENES, "Splash.json"), splash())
    write_scene(os.path.join(SCENES, "Loading.json"), loading())


if __name__ == "__main__":
    main()
