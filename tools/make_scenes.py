#!/usr/bin/env python3
"""Writes the game's scene files under content/scenes from the tables below. Run from the repository root:
    python3 tools/make_scenes.py
The generated files are committed; a build never runs this."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import (obj, comp, call, text, image, balance, button, panel, menu_buttons, place, fill, write_scene,  # noqa: E402
                       hold_button, write_json, minimap_marker, RATE_US_LINK, MORE_GAMES_LINK,
                       TOP_LEFT, TOP, TOP_RIGHT, BOTTOM)
from make_models import ROBOT_COLORS, SKINS  # noqa: E402  the garage colours and the skins the forms wear
import scene_combat as combat  # noqa: E402
import scene_city  # noqa: E402
import scene_freemode as freemode  # noqa: E402
import scene_menu  # noqa: E402
import scene_story as story  # noqa: E402
import scene_controls  # noqa: E402
import campaign_levels  # noqa: E402

GM = "/GameManager"
SCENES = os.path.join(os.path.dirname(__file__), "..", "content", "scenes")


def gm(op, *args):
    return call(GM, "GameManager", op, *args)


# Every level of every campaign, from the tables of campaign_levels.
LEVELS = campaign_levels.ALL
FREE_SPAWNS = scene_city.FREE_SPAWNS


def start_point(name, where):
    x, z, facing = where
    return obj(name, tag="point", position=[x, 0, z], rotation=[0, facing, 0])


def cash(name, x, z):
    return {"template": "Cash", "name": name, "position": [x, 1, z]}


def gem(name, x, z):
    return {"template": "Gem", "name": name, "position": [x, 1, z]}


def fall_volume():
    # Below the whole playable area: anything that falls off the ground lands in it.
    return obj("FallVolume", [comp("BoxCollider", size=[400, 4, 400], isTrigger=True), comp("levelFailOnFall")],
               position=[0, -12, 0])


def goal(x, z):
    return obj("Goal", [comp("MeshRenderer", mesh="cylinder",
                             materials=[{"color": [0.2, 1, 0.4, 0.5]}]),
                        comp("BoxCollider", size=[3, 4, 3], isTrigger=True), comp("LevelComplete"),
                        minimap_marker("goal")],
               position=[x, 1, z], scale=[3, 1, 3])


def material_set(color, texture="", name=""):
    """The one material every renderer of a form wears (slot 0: the body colour)."""
    m = {"color": color}
    if name:
        m["name"] = name
    if texture:
        m["texture"] = texture
    return {"materials": [m]}


def skin_fields():
    fields = {}
    for car, (first, second) in SKINS.items():
        robot = car + "1"  # car1 -> car11
        fields[f"{car}material1"] = material_set(first, "stripes")
        fields[f"{car}material2"] = material_set(second, "noise")
        fields[f"{robot}material1"] = material_set(first)
        fields[f"{robot}material2"] = material_set(second)
    return fields


def level(holder, name, lv):
    x, z, _ = lv.start
    path = f"/Levels/{holder}/{name}"
    components = []
    if lv.night:
        components.append(comp("MissionAI", mission=2, dirLight="/Sun",
                               nightMode={"topColor": [0.01, 0.02, 0.06, 1], "horizonColor": [0.05, 0.06, 0.15, 1],
                                          "groundColor": [0.02, 0.02, 0.03, 1]}))
    if lv.timer:
        components.append(comp("LevelTimeLimit", seconds=lv.timer))
    children = [start_point("Start", lv.start), fall_volume()]
    children += [cash(f"Cash{i + 1}", round(x + a, 2), round(z + b, 2)) for i, (a, b) in enumerate(lv.cash)]
    children += [gem(f"Gem{i + 1}", round(x + a, 2), round(z + b, 2)) for i, (a, b) in enumerate(lv.gems)]
    if lv.goal_along:
        children.append(goal(x, z + lv.goal_along))
    if lv.rescue:
        guards = [(p.across, p.along) for p in lv.opponents]
        children += story.rescue(path, x, z, lv.rescue[0], guards, holder, lv.cage_along)
        children += combat.pickups(lv, x, z)
    else:
        children += combat.opponents(lv, x, z, path)
    return obj(name, components or None, active=False, children=children)


def level_holder(name, prefix, levels, holder_type="LevelManagerMissions", shown_in=None):
    names = [f"{prefix}{lv.number}" for lv in levels]
    components = [comp(holder_type, Levels=[f"/Levels/{name}/{n}" for n in names])]
    if shown_in is not None:
        components.insert(0, comp("ShowForMode", modes=shown_in))
    return obj(name, components, active=shown_in is not None, children=[
        level(name, n, lv) for n, lv in zip(names, levels)])


def world(camera_at, camera_turn, camera=True):
    """What every 3D scene has: a camera (the play scene's are the avatar's rigs), the sun, the sky and the
    ground."""
    return ([obj("MainCamera", [comp("Camera", fieldOfView=60), comp("AudioListener")], position=list(camera_at),
                 rotation=list(camera_turn))] if camera else []) + [
        obj("Sun", [comp("DirectionalLight", intensity=1.0, color=[1, 0.96, 0.88, 1])], rotation=[50, -30, 0]),
        obj("Sky", [comp("Sky", ambientColor=[0.35, 0.38, 0.45, 1], fog=True, fogStart=60, fogEnd=220,
                         fogColor=[0.62, 0.72, 0.85, 1])]),
        # The city the forms walk and drive in, with its own ground and navigation mesh.
        {"template": "City"},
    ]


# ---- The avatar: its forms, cameras, control sets, minimap and the level-start panel ---------------------

HUD = "/Canvas/Hud"
SETS = {"robot": f"{HUD}/RobotControls", "car": f"{HUD}/CarControls", "deer": f"{HUD}/DeerControls"}
ROBOT_IDS = range(len(ROBOT_COLORS))
LEVEL_START_PICTURES = ["levelstart_city", "levelstart_forest", "levelstart_road", "levelstart_night"]


def switcher(op):
    return call("/FormSwitcher", "switchPlayerSc", op)


def form(name, template, controller, collider, hit_box, marker_color, extra=None, body=None, children=None):
    """One avatar form from its template: a body tagged "Player" (kinematic unless given), its controller, a
    hit box the pickups, volumes and opponents know the avatar by, its spawner and its minimap marker."""
    body = body or comp("RigidBody", isKinematic=True, useGravity=False)
    return {"name": name, "template": template, "tag": "Player", "active": False,
            "components": [body, collider] + controller + [
                comp("FindclosestEnemy", enabled=False, **combat.opponents_table.spawn_lists()),
                comp("MinimapMarker", color=marker_color, sprite="arrow", size=18)] + (extra or []),
            "children": [obj("HitBox", [comp("BoxCollider", size=hit_box, center=[0, hit_box[1] / 2, 0],
                                             isTrigger=True)], tag="HitBox", layer=8)] + (children or [])}


def sound_object(name, clip, volume=1.0, position=(0, 0, 0)):
    """Plays its clip each time it is shown."""
    return obj(name, [comp("AudioSource", clip=clip, volume=volume, playOnEnable=True)], active=False,
               position=list(position))


def feedback():
    """What the forms' clips set off: the robot's dust at its feet (once a level) and its power sound; the
    deer's call every 10 s, its hoof steps and run, and the sound of its kick."""
    p, d = "/Player", "/deerPlayer"
    dust = obj("FootDust", [comp("ParticleSystem", emission=30, startSize=0.35, startColor=[0.75, 0.7, 0.6, 0.6],
                                 lifetime=0.9, startSpeed=1.2, spread=80, radius=0.5, gravity=0.1,
                                 maxParticles=40)], active=False, position=[0, 0.05, 0])
    robot = [comp("particlesonfeet", fp=f"{p}/FootDust"), comp("powerSoundplay", Sound=f"{p}/PowerSound")]
    robot_parts = [dust, sound_object("PowerSound", "shot_laser", 0.6)]
    # The deer's first audio source is its hoof step (played by its clips); the run sound and the second
    # step of each stride are their own objects.
    deer = [comp("AudioSource", enabled=False, clip="footstep_deer", volume=0.6),
            comp("footSound", deerSound=f"{d}/DeerCall"), comp("powerSoundplay1", Sound=f"{d}/KickSound")]
    deer_parts = [sound_object("DeerCall", "deer_cry", 0.7), sound_object("SecondStep", "footstep_deer", 0.5),
                  sound_object("KickSound", "hit", 0.8),
                  obj("RunSound", [comp("AudioSource", enabled=False, clip="footstep_deer", pitch=1.4, volume=0.7)])]
    return robot, robot_parts, deer, deer_parts


def avatar():
    # Shattered fragments (layer 9) fly around the walkers without blocking them.
    walk_through = 0xFFFFFFFF & ~(1 << 9)
    walker = dict(runSpeed=6, sprintSpeed=10, jumpHeight=1.2, radius=0.4, height=1.8, center=[0, 0.9, 0],
                  collisionMask=walk_through)
    robot_fights, robot_parts = combat.robot_extras()
    deer_fights, deer_parts = combat.deer_extras()
    robot_feel, robot_feel_parts, deer_feel, deer_feel_parts = feedback()
    robot_fights, robot_parts = robot_fights + robot_feel, robot_parts + robot_feel_parts
    deer_fights, deer_parts = deer_fights + deer_feel, deer_parts + deer_feel_parts
    car_fights, car_parts = combat.car_extras()
    robot = form("Player", "Robot", [comp("ThirdPersonController", **walker), comp("AvatarAnimation")],
                 comp("CapsuleCollider", radius=0.4, height=1.8, center=[0, 0.9, 0]), [1.2, 2.2, 1.2],
                 [1, 0.85, 0.2, 1], robot_fights, children=robot_parts)
    deer = form("deerPlayer", "Turtle",
                [comp("ThirdPersonController", runSpeed=8, sprintSpeed=13, jumpHeight=1.6, radius=0.45, height=1.5,
                      center=[0, 0.75, 0], collisionMask=walk_through), comp("AvatarAnimation")],
                comp("CapsuleCollider", radius=0.45, height=1.5, center=[0, 0.75, 0]), [1.2, 1.8, 2.0],
                [1, 0.85, 0.2, 1],
                # TM levels begin in deer form without a switch: its controls come with it.
                [comp("PlayerOwnControls", playerControls=SETS["deer"], othercontrols=[SETS["robot"], SETS["car"]])]
                + deer_fights, children=deer_parts)
    # The car rides on four wheel rays over a dynamic body whose origin (its centre of mass) is on the
    # ground between the wheels; its own animation turns and steers the wheel models.
    car = form("carPlayer", "Car",
               [comp("VehicleController", maxSpeed=25, wheelRadius=0.38, suspensionRestLength=0.5,
                     wheelOffsets=[[-0.86, 0.75, 1.3], [0.86, 0.75, 1.3], [-0.86, 0.75, -1.3], [0.86, 0.75, -1.3]]),
                comp("CarAnimation")],
               comp("BoxCollider", size=[2.0, 1.3, 4.2], center=[0, 0.75, 0]), [2.2, 1.6, 4.4], [1, 0.85, 0.2, 1],
               # The car's boosts ride with the car form.
               [comp("carControlOnSc", controlOn=f"{SETS['car']}/Boosts")] + car_fights,
               body=comp("RigidBody", mass=1200), children=car_parts)
    # The robot and the deer share this rig: the orbit camera places it behind the form once it is enabled
    # (the level-start panel does that), and the smooth follow trails the form's "camTarget" from then on.
    # The lens rides on the rig: a stomp shakes the lens, and the rig goes on following the avatar meanwhile.
    rb_camera = obj("rbCamera", [comp("OrbitCamera", defaultDistance=6, mainTarget="/Player", lookHeight=1.5),
                                 comp("SmoothFollow", target="/Player/camTarget", distance=6)],
                    [obj("Lens", [comp("Camera", fieldOfView=60), comp("AudioListener")])],
                    position=[0, 4, -6])
    # A near plane close in: the nitro's wide view would otherwise reach into the car from behind it.
    car_camera = obj("carCmera", [comp("Camera", fieldOfView=60, nearClip=0.1), comp("AudioListener"),
                                  comp("VehicleCamera", target="/carPlayer", distance=8, height=3)],
                     active=False)
    sounds = [obj(n, [comp("AudioSource", clip=clip)]) for n, clip in (
        ("RobotToDeer", "transform_robot_to_deer"), ("DeerToRobot", "transform_deer_to_robot"),
        ("RobotToCar", "transform_robot_to_car"), ("CarToRobot", "transform_car_to_robot"))]
    fs = "/FormSwitcher"
    form_switcher = obj("FormSwitcher", [comp(
        "switchPlayerSc", Robot="/Player", rbCamera="/rbCamera", rbControls=SETS["robot"], Turtle="/deerPlayer",
        turControls=SETS["deer"], Car="/carPlayer", carCmera="/carCmera", carControls=SETS["car"],
        RobotsToturtle=[f"/Transformations/RobotsToturtle{i}" for i in ROBOT_IDS],
        RobotToCar=[f"/Transformations/RobotToCar{i}" for i in ROBOT_IDS],
        rbToturSound=f"{fs}/RobotToDeer", turTorbSound=f"{fs}/DeerToRobot", rbTocarSound=f"{fs}/RobotToCar",
        carTorbSound=f"{fs}/CarToRobot"), comp("PlayerControlsHandling")], sounds)
    models = obj("Transformations", children=[
        {"template": f"{pair}{i}", "active": False} for pair in ("RobotToCar", "RobotsToturtle") for i in ROBOT_IDS])
    return [form_switcher, robot, deer, car, rb_camera, car_camera, models]


# Where the HUD's controls live on the 1280 x 720 canvas. Each region keeps to its corner or edge, so at
# wider, taller or portrait windows the regions only move apart. A new control takes a free place inside
# the region of its kind, keeps to that region's anchor, and never reaches into another region:
#   movement, bottom-left, anchor (0, 1):          STICK (a car scheme's wheel or arrows replace the stick
#                                                  here, the stick hidden)
#   actions, bottom-right, anchor (1, 1):          x 900..1260, y 580..710: jump or gas, run or brake, gun
#   transformations, right, anchor (1, 1):         the row at y TRANSFORMS of 90 x 56 buttons, from the right
#   powers, right, anchor (1, 1):                  slot(i) of scene_combat: one row of 76 x 76 buttons
#                                                  between the minimap and the transformations, from the right
#   briefing and Start, bottom middle, anchor (0.5, 1): BRIEFING and START
#   top-left badges, top middle timer, top-right target, pause and minimap
# tests/level/HudLayoutTest.cpp walks every control set at several window shapes and fails on any two
# controls that overlap or one that leaves the screen.
STICK = (40, 440, 240, 240)
TRANSFORMS = 482
BRIEFING = (296, 532, 600, 108)
START = (560, 646, 160, 60)


def joystick():
    return obj("Stick", [place(*STICK, anchor=(0, 1)), comp("Image", sprite="circle", color=[0, 0, 0, 0.25]),
                         comp("TouchJoystick", knob="KNOB")],
               [image("Base", "ring", color=[1, 1, 1, 0.5]),
                obj("Knob", [comp("RectPlacement", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5],
                                  position=[0, 0], size=[90, 90]),
                             comp("Image", sprite="circle", color=[1, 1, 1, 0.7])])])


def transform_button(name, label, op, rect):
    return button(name, label, switcher(op), rect=rect, anchor=(1, 1))


def control_sets():
    def with_stick(name, children, active=True):
        stick = joystick()
        path = f"{SETS[name]}/Stick/Knob"
        stick["components"][2]["fields"]["knob"] = path
        return obj(SETS[name].rsplit("/", 1)[1], children=[stick] + children, active=active)

    robot = with_stick("robot", [
        # The level-start panel hides these until it hands over to the player.
        obj("Buttons", children=[
            hold_button("Jump", "Jump", "Jump", (1150, 590, 110, 110)),
            hold_button("Sprint", "Run", "Sprint", (1030, 620, 90, 90)),
            # The minigun fires while held, from the first level on.
            hold_button("Gun", "Gun", "Fire4", (910, 610, 90, 90), color=(0.85, 0.35, 0.1, 0.8)),
            transform_button("ToCar", "Car", "rbToCAr", (1170, TRANSFORMS, 90, 56)),
            transform_button("ToDeer", "Deer", "rbToTurtle", (1070, TRANSFORMS, 90, 56))]),
        combat.robot_powers()])
    deer = with_stick("deer", [
        hold_button("Jump", "Jump", "Jump", (1150, 590, 110, 110)),
        hold_button("Sprint", "Run", "Sprint", (1030, 620, 90, 90)),
        transform_button("ToRobot", "Robot", "turToRb", (1170, TRANSFORMS, 90, 56)),
        combat.deer_powers()], active=False)
    car_set = SETS["car"]
    car = obj(car_set.rsplit("/", 1)[1], [comp("CarSteeringScheme", steeringWheel=f"{car_set}/Wheel",
                                               arrows=f"{car_set}/Arrows")], active=False, children=[
        steering_wheel(f"{car_set}/Wheel/Marker"),
        steering_arrows(),
        hold_button("Gas", "Gas", "Gas", (1150, 590, 110, 110), color=(0.2, 0.7, 0.3, 0.8)),
        hold_button("Brake", "Brake", "Brake", (1030, 620, 90, 90), color=(0.8, 0.25, 0.2, 0.8)),
        transform_button("ToRobot", "Robot", "carToRb", (1170, TRANSFORMS, 90, 56)),
        combat.car_boosts()])
    return [robot, car, deer]


def steering_wheel(marker):
    """The car's first scheme: a wheel where the stick stands in the other forms, turned by a finger."""
    return obj("Wheel", [place(40, 440, 240, 240, anchor=(0, 1)), comp("Image", sprite="circle", color=[0, 0, 0, 0.25]),
                         comp("TouchSteeringWheel", marker=marker, maxTurn=90)],
               [image("Rim", "ring", color=[1, 1, 1, 0.6]),
                obj("Marker", [comp("RectPlacement", anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], pivot=[0.5, 0.5],
                                    position=[0, -96], size=[40, 40]),
                               comp("Image", sprite="circle", color=[1, 0.8, 0.2, 0.9])])])


def steering_arrows():
    """The car's second scheme: left and right arrows in the wheel's corner, each holding the steering."""
    def arrow(name, label, x, value):
        return obj(name, [place(x, 570, 110, 110, anchor=(0, 1)), comp("Image", sprite="circle", color=[0.16, 0.45, 0.85, 0.8]),
                          comp("TouchButton", axisName="Horizontal", axisValue=value)], [text("Label", label, 44)])
    return obj("Arrows", active=False, children=[arrow("Left", "<", 40, -1), arrow("Right", ">", 170, 1)])


def minimap():
    # The template keeps to the top-right corner of its parent: this holder is that corner, below the target
    # line and the pause button.
    return obj("MinimapHolder", [place(1020, 144, 260, 250, anchor=TOP_RIGHT)], [{"template": "Minimap"}])


def for_mode(o, mode):
    o["components"].insert(0, comp("ShowForMode", modes=[mode]))
    return o


def level_start_panel():
    p = "/Canvas/LevelStartPanel"
    go = [call(p, "changeimagesrandomly", "enabletime"), gm("LateStart"),
          call(p, "changeimagesrandomly", "falserbcontrols"), call(p, "scoreOff", "objectOff")]
    return obj("LevelStartPanel", [
        fill(), comp("Image", sprite="rectangle", color=[0.02, 0.03, 0.08, 0.85]),
        comp("ShowForMode", modes=[3, 4, 10]),
        comp("changeimagesrandomly", imgs=LEVEL_START_PICTURES, baseimg=f"{p}/Picture",
             robotcontrol=f"{SETS['robot']}/Buttons"),
        comp("scoreOff")], [
        text("Title", "Get ready", 48, rect=(340, 60, 600, 80)),
        image("Picture", LEVEL_START_PICTURES[0], rect=(400, 150, 480, 270)),
        # Each mode names only its own keys: free mode changes form on its glowing pads, and the TM campaign
        # is run in deer form alone.
        for_mode(text("Hint", "W A S D: move   Space: jump   J K L G: powers   F: gun   Glowing pads change form",
                      22, rect=(140, 440, 1000, 40)), 4),
        for_mode(text("HintTM", "W A S D: move   Space: jump   Shift: run   J: fire   K: kick   L: horn", 22,
                      rect=(140, 440, 1000, 40)), 3),
        text("Keys", "Return: play   All keys: Pause > Settings > Controls", 18, rect=(140, 484, 1000, 30),
             color=[0.7, 0.75, 0.8, 1]),
        button("Play", "Play", *go, rect=(490, 520, 300, 72)),
    ])


def focus_frame():
    return obj("FocusFrame", [comp("RectPlacement"), comp("Image", sprite="focus_frame", color=[1, 0.8, 0.2, 1],
                                                          takesTouches=False)], active=False)


def play_focus(c):
    """Keys and the gamepad on the play scene's panels: the focus lives only on a panel that waits for the
    player, so in play the arrow keys move the avatar and no frame shows."""
    free = [f"{c}/{name}" for name, *_ in freemode.OFFER_PANELS.values()] + [
        f"{c}/GiverBriefing", f"{c}/GiverComplete", f"{c}/GiverNotComplete", f"{c}/FreeMissionSuccess"]
    notices = [f"{c}/Hud/PowerNotices/{n}" for n in ["Background"] + [f"Notice{i}" for i in range(9)]]
    panels = [f"{c}/ControlsPanel", f"{c}/SettingsPanel", f"{c}/PausePanel", f"{c}/GameOverPanel",
              f"{c}/LevelCompletePanel", f"{c}/LevelStartPanel", f"{c}/Hud/Start"] + story.focus_panels() + free + notices
    # Escape takes the top panel's way back; where a panel has none (the briefing's Start) it pauses.
    backs = [f"{c}/ControlsPanel/Back", f"{c}/SettingsPanel/Back", f"{c}/PausePanel/Resume"] + \
        story.back_buttons() + [f"{c}/GiverBriefing/Skip", f"{c}/GiverComplete/Ok", f"{c}/GiverNotComplete/Ok",
                                f"{c}/FreeMissionSuccess/Ok"] + notices + [f"{c}/Hud/Pause"]
    return comp("MenuFocus", panels=panels, backButtons=[b + ":Button" for b in backs],
                highlight=f"{c}/FocusFrame", closeInput="Pause")


def input_presses():
    """Keys that press on-screen buttons: the first shown one of each list takes the press, so a key does
    nothing while its buttons are hidden (a transformation running, a panel open)."""
    def press(name, input_name, buttons):
        return obj(name, [comp("InputButtonPress", buttonName=input_name, buttons=[b + ":Button" for b in buttons])])
    c = "/Canvas"
    return [obj("KeyPresses", children=[
        press("TransformCar", "TransformCar", [f"{SETS['robot']}/Buttons/ToCar"]),
        press("TransformDeer", "TransformDeer", [f"{SETS['robot']}/Buttons/ToDeer"]),
        press("TransformRobot", "TransformRobot", [f"{SETS['car']}/ToRobot", f"{SETS['deer']}/ToRobot"])]
        + combat.key_presses(press))]


def level_start_sprites():
    """The level-start panel's four pictures, 16:9, drawn from shapes (y down)."""
    def sky(top, ground):
        return [{"shape": "rectangle", "min": [0, 0], "max": [1, 1], "color": top},
                {"shape": "rectangle", "min": [0, 0.72], "max": [1, 1], "color": ground}]
    city = sky("#6FA8DC", "#3A3F44") + [
        {"shape": "rectangle", "min": [x, top], "max": [x + w, 0.72], "color": c}
        for x, w, top, c in ((0.04, 0.12, 0.35, "#2B3A4A"), (0.18, 0.1, 0.2, "#34495E"), (0.3, 0.14, 0.42, "#22303C"),
                             (0.47, 0.09, 0.12, "#3D566E"), (0.59, 0.15, 0.3, "#2B3A4A"), (0.78, 0.1, 0.46, "#34495E"),
                             (0.9, 0.08, 0.25, "#22303C"))] + [
        {"shape": "star", "center": [0.84, 0.14], "radius": 0.07, "innerRadius": 0.03, "tips": 8, "color": "#FFD966"}]
    forest = sky("#9FD3C7", "#3B6E2E") + [
        {"shape": "triangle", "points": [[x, 0.3 + d], [x + 0.09, 0.74], [x - 0.09, 0.74]], "color": c}
        for x, d, c in ((0.1, 0.05, "#1E5631"), (0.26, 0.0, "#2D6A4F"), (0.42, 0.1, "#1B4332"), (0.6, 0.02, "#2D6A4F"),
                        (0.76, 0.08, "#1E5631"), (0.92, 0.0, "#1B4332"))] + [
        {"shape": "circle", "center": [0.5, 0.16], "radius": 0.08, "color": "#FFF3B0"}]
    road = sky("#F6B26B", "#6B8E23") + [
        {"shape": "polygon", "points": [[0.44, 0.72], [0.56, 0.72], [0.9, 1], [0.1, 1]], "color": "#444444"}] + [
        {"shape": "rectangle", "min": [0.495, y], "max": [0.505, y + 0.05], "color": "#FFFFFF"}
        for y in (0.76, 0.84, 0.93)] + [
        {"shape": "circle", "center": [0.5, 0.6], "radius": 0.12, "color": "#FF7F50"}]
    night = sky("#0B1533", "#1A2A1A") + [
        {"shape": "polygon", "points": [[0, 0.72], [0.25, 0.38], [0.45, 0.72]], "color": "#26334D"},
        {"shape": "polygon", "points": [[0.35, 0.72], [0.65, 0.3], [0.95, 0.72]], "color": "#1F2A40"},
        {"shape": "circle", "center": [0.8, 0.2], "radius": 0.07, "color": "#F0F0E0"}] + [
        {"shape": "star", "center": [x, y], "radius": 0.015, "innerRadius": 0.006, "tips": 5, "color": "#FFFFFF"}
        for x, y in ((0.1, 0.1), (0.3, 0.18), (0.5, 0.08), (0.62, 0.2), (0.92, 0.35))]
    return dict(zip(LEVEL_START_PICTURES, ({"size": [256, 144], "shapes": shapes} for shapes in (city, forest, road, night))))


# Under the texts that stand on the play itself, not on a badge: bright streets must not wash them out.
SHADOW = [0, 0, 0, 0.85]


def gameplay():
    c = "/Canvas"
    notices = [f"Notice{i}" for i in range(9)]
    # A power notice stays until the player taps it (or the background around it).
    dismiss_notices = [call(f"{c}/Hud/PowerNotices/{n}", "scoreOff", "objectOff") for n in ["Background"] + notices]
    tap_away = [comp("scoreOff"), comp("Button", onClick=dismiss_notices)]
    hud = obj("Hud", [comp("HudOffSc")], active=False, children=[
        image("CashBadge", "rounded", rect=(16, 16, 200, 44), color=[0, 0, 0, 0.45], anchor=TOP_LEFT,
              children=[balance(text("Cash", "0", 26, color=[1, 0.85, 0.2, 1]))]),
        image("GemsBadge", "rounded", rect=(16, 68, 200, 44), color=[0, 0, 0, 0.45], anchor=TOP_LEFT,
              children=[balance(text("Gems", "0", 26, color=[0.5, 0.9, 1, 1]), "gems")]),
        # Shown by whatever starts a clock (a timed level, a giver mission, a rewarded video): an empty
        # badge would read as a broken timer.
        image("TimeBadge", "rounded", rect=(560, 16, 160, 48), color=[0, 0, 0, 0.45], anchor=TOP,
              children=[text("Timer", "", 30)], active=False),
        image("TargetBadge", "rounded", rect=(940, 16, 320, 48), color=[0, 0, 0, 0.45], anchor=TOP_RIGHT,
              children=[text("Target", "", 26)]),
        # Left of the pause button.
        text("CarsTarget", "", 22, rect=(940, 70, 248, 34), anchor=TOP_RIGHT, active=False, shadow=SHADOW),
        text("SnipersTarget", "", 22, rect=(940, 106, 248, 34), anchor=TOP_RIGHT, active=False, shadow=SHADOW),
        image("LevelLabel", "rounded", rect=(16, 120, 200, 40), color=[0, 0, 0, 0.45], anchor=TOP_LEFT,
              children=[text("LevelNo", "", 22)]),
        # Between the stick and the gun, above Start; its plate keeps it readable on white road markings.
        text("Briefing", "", 22, rect=BRIEFING, align="upper-left", anchor=BOTTOM, shadow=SHADOW,
             backing=[0, 0, 0, 0.6]),
        image("SecondMessage", "rounded", rect=(340, 190, 600, 80), color=[0, 0, 0, 0.6],
              children=[text("Text", "", 28)], active=False),
        # Shown for each reward; its animation hides it again after a moment.
        obj("ScorePopup", [place(540, 290, 200, 60), comp("Text", text="", fontSize=40, color=[1, 0.85, 0.2, 1]),
                           comp("scoreOff"), comp("AnimationController", controller="ScorePopup")], active=False),
        minimap(),
    ] + combat.bars() + control_sets() + [
        button("Pause", "II", gm("BtnPause"), rect=(1196, 80, 64, 56), anchor=TOP_RIGHT),
        # The briefing's start control: gone once the level has started.
        button("Start", "Start", gm("StartGame"), call(f"{c}/Hud/Start", "scoreOff", "objectOff"),
               rect=START, anchor=BOTTOM, extra=[comp("scoreOff")]),
        obj("PowerNotices", children=[
            image("Background", "rounded", rect=(440, 150, 400, 340), color=[0, 0, 0, 0.7], active=False,
                  extra=tap_away, children=[obj("Caption", [
                      comp("RectPlacement", anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], position=[0, -10],
                           size=[0, 40]),
                      comp("Text", text="New power! Tap to go on", fontSize=24, alignment="middle-center")])])] +
            [image(n, "star", rect=(540, 190, 200, 200), color=[1, 0.8, 0.2, 1], active=False, extra=tap_away)
             for n in notices]),
    ])
    pause = panel("PausePanel", "Paused", menu_buttons([
        ("Resume", "Resume", gm("BtnResume")),
        ("Settings", "Settings", gm("SettingBtn")),
        ("Replay", "Replay", gm("BtnReplay")),
        ("MainMenu", "Main Menu", gm("BtnMainMenu"))]) + [combat.powers_overview(f"{c}/PausePanel")],
        extra=[comp("MedioAdTriggererScript", adID=2)])
    # Opened from the pause panel and drawn over all of it. Back returns to the paused game (BtnPause puts
    # the time scale back to 0 under the pause panel); a scheme closes the panel as the game does.
    schemes = menu_buttons([
        ("Steering", "Steering", gm("Steering")),
        ("Arrows", "Arrows", gm("Arrows")),
        ("Accelrometer", "Tilt", gm("Accelrometer"))], top=275)
    # The scheme in use is marked; Tilt is offered only where the device can tilt.
    for number, name in enumerate(("Steering", "Arrows", "Accelrometer")):
        next(b for b in schemes if b["name"] == name)["components"].append(comp("SchemeChoiceMark", scheme=number))
    next(b for b in schemes if b["name"] == "Accelrometer")["components"].append(comp("AccelerometerOnly"))
    # The way on and the way back share the bottom row, so a hidden Tilt leaves no hole in it. Controls
    # shows every key, gamepad button and touch control over the settings; its Back returns to them.
    schemes += [
        button("Controls", "Controls", call(f"{c}/SettingsPanel/Controls", "PanelSwitch", "Switch"),
               rect=(330, 556, 300, 62), extra=[comp("PanelSwitch", show=[f"{c}/ControlsPanel"])]),
        button("Back", "Back", call(f"{c}/SettingsPanel", "scoreOff", "objectOff"), gm("BtnPause"),
               rect=(650, 556, 300, 62))]
    # The difficulty row under the title: a choice there keeps the panel open and counts from the next hit.
    schemes = scene_menu.difficulty_row(f"{c}/SettingsPanel", 195) + schemes
    settings = panel("SettingsPanel", "Settings", schemes, extra=[comp("scoreOff")], cover=1)
    controls = scene_controls.controls_panel(f"{c}/ControlsPanel")

    def result_numbers():
        return [text("RewardLabel", "Reward", 30, rect=(440, 190, 190, 40), align="middle-right"),
                text("Reward", "0", 30, rect=(650, 190, 190, 40), align="middle-left"),
                text("BalanceLabel", "Balance", 30, rect=(440, 232, 190, 40), align="middle-right"),
                balance(text("Balance", "0", 30, rect=(650, 232, 190, 40), align="middle-left",
                             color=[1, 0.85, 0.2, 1]))]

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
    canvas = obj("Canvas", [comp("Canvas")], children=[hud] + freemode.canvas() + [level_start_panel()] +
                 story.canvas_children() + [wait, pause, settings, controls, game_over, complete] + input_presses())
    canvas["components"].append(play_focus(c))
    canvas["children"].append(focus_frame())
    # The Pause key taps what a finger would: Back out of the settings, Resume under the pause panel, the
    # HUD's pause button in play.
    pause_key = obj("PauseKey", [comp("InputButtonPress", buttonName="Pause", buttons=[
        f"{c}/SettingsPanel/Back:Button", f"{c}/PausePanel/Resume:Button", f"{c}/Hud/Pause:Button"])])

    manager = obj("GameManager", [
        comp("GameManager",
             Player="/Player", deerPlayer="/deerPlayer", carPlayer="/carPlayer",
             dailGamePlay=f"{c}/Hud", dailPause=f"{c}/PausePanel", dailGameOver=f"{c}/GameOverPanel",
             dialLevelComplete=f"{c}/LevelCompletePanel", pnWait=f"{c}/Wait", pnSetting=f"{c}/SettingsPanel",
             rateUsLink=RATE_US_LINK, moreGamesLink=MORE_GAMES_LINK,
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
             simpleObj=[{"SimpleLevObje": lv.briefing, "KillEnemies": lv.target,
                         "playerPosition": f"/Levels/Story/Story{lv.number}/Start"} for lv in LEVELS["Story"]],
             MissionObj=[{"MissionLevelObje": lv.briefing, "ScoreToAchive": lv.target,
                          "playerPosition": f"/Levels/Mission/Mission{lv.number}/Start"} for lv in LEVELS["Mission"]],
             MissionObjTM=[{"MissionLevelObje": lv.briefing, "ScoreToAchive": lv.target,
                            "playerPosition": f"/Levels/TM/TM{lv.number}/Start"} for lv in LEVELS["TM"]],
             FreeLevelObje="The city is yours. Stand on a glowing pickup to take on a mission.",
             FreeModePlayerSpawn=[f"/FreeSpawns/Spawn{i}" for i in range(len(FREE_SPAWNS))],
             playerMaterial="/Player/Body", carMaterialobj="/carPlayer/Body", deerMaterialObj="/deerPlayer/Body",
             plaMaterials=[material_set(c, name=f"robot{i}") for i, c in enumerate(ROBOT_COLORS)],
             carMaterials=[material_set(c, name=f"robot{i}") for i, c in enumerate(ROBOT_COLORS)],
             deerMaterial=[material_set(c, name=f"robot{i}") for i, c in enumerate(ROBOT_COLORS)],
             **skin_fields(),
             LevelsMode=["/Levels/LM", "/Levels/Mission", "/Levels/TM"],
             RewardCash=100, completeDelay=2.0, failDelay=2.0, m_leftTime=0.0,
             robotpowers=combat.ROBOT_POWER_BUTTONS, deerpowers=combat.DEER_POWER_BUTTONS,
             carpowers=combat.CAR_POWER_BUTTONS,
             playerHpBar=f"{c}/Hud/Health/Bar", boostBar=f"{c}/Hud/Boost/Bar",
             robotDeathSound="/GameManager/RobotDeath",
             powerimgs=[f"{c}/Hud/PowerNotices/Notice{i}" for i in range(9)],
             powerbg=f"{c}/Hud/PowerNotices/Background", **freemode.manager_fields()),
        comp("AudioSource", enabled=False, clip="level_music", loop=True, playOnEnable=True),
    ], [obj("Typing", [comp("AudioSource", clip="ui_click", volume=0.4)]),
        obj("RobotDeath", [comp("AudioSource", clip="robot_death")])])
    ads = obj("Ads", [comp("AdsManager"), comp("MedioAdTriggererScript", isShowBanner=True)])
    # Story levels start at once; mission levels through the opening story (which starts them straight away
    # when it does not play), LM levels through their reveal panels, free mode and the TM campaign through
    # the level-start panel.
    start = [story.story_switch(), obj("LevelStart", [comp("AutoLateStart", modes=[0])])]
    # LM levels borrow the mission levels' records, so their holder mirrors the mission holder.
    levels = obj("Levels", children=[level_holder("LM", "LM", LEVELS["LM"]),
                                     level_holder("Mission", "Mission", LEVELS["Mission"]),
                                     level_holder("TM", "TM", LEVELS["TM"]),
                                     # No code shows the story holder: it is shown in story mode only.
                                     level_holder("Story", "Story", LEVELS["Story"], "LevelManager", [0])])
    spawns = obj("FreeSpawns", children=[start_point(f"Spawn{i}", w) for i, w in enumerate(FREE_SPAWNS)])
    # The city's traffic drives in free mode; the campaigns' streets are cleared for their fights.
    traffic = obj("Traffic", [comp("ShowForMode", modes=[4])], [{"template": "TrafficCars"}])
    return ([ads, manager] + start + combat.services() + avatar() + [levels, spawns, traffic] + scene_city.objects() +
            world((0, 14, -24), (28, 0, 0), camera=False) + freemode.world() + [canvas, pause_key])


def backdrop():
    return image("Backdrop", "rectangle", color=[0.05, 0.07, 0.14, 1])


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
    for name, sprite in level_start_sprites().items():
        write_json(os.path.join(SCENES, "..", "sprites", f"{name}.json"), sprite)
    write_scene(os.path.join(SCENES, "GamePlay.json"), gameplay())
    scene_menu.write(SCENES)
    write_scene(os.path.join(SCENES, "Splash.json"), splash())
    write_scene(os.path.join(SCENES, "Loading.json"), loading())


if __name__ == "__main__":
    main()
