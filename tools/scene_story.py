"""What the story puts into the scenes: the opening story of the first mission level (six pictures,
captions, voice-overs, a fade and Skip), the story panels of the modes, the enemy reveal panels of the LM
campaign, the pieces of a rescue level, and the transformation showcase for the menu scene.

Paths name objects of the GamePlay scene that make_scenes.py builds: the canvas is "/Canvas", the HUD
"/Canvas/Hud", the avatar's cameras "/rbCamera" and "/carCmera"."""
from scene_kit import obj, comp, call, text, image, button, fill, minimap_marker, TOP, TOP_RIGHT, BOTTOM
from scene_opponents import placed
from make_story import STORY_PICTURES

C = "/Canvas"
HUD = f"{C}/Hud"
ROBOT_CONTROLS = f"{HUD}/RobotControls"
CONTROL_SETS = [f"{HUD}/RobotControls", f"{HUD}/CarControls", f"{HUD}/DeerControls"]
CUTSCENE = f"{C}/Cutscene"
PANELS = f"{C}/StoryPanels"
LM = f"{PANELS}/LM"
# Seconds between two typed letters (two frames at 60 a second): every caption is typed within the time
# its panels show it.
DISPLAY_DELAY = 0.03
# The story pictures' height on the 1280 x 720 canvas; the captions take the strip below.
PICTURE_H = 590
VOICES = ["voice_story_1", "voice_story_2", "voice_story_3", "voice_story_4"]


def close(path):
    return call(path, "scoreOff", "objectOff")


# ---- The opening story ------------------------------------------------------------------------------------

def story_switch():
    """Decides as the scene is made whether the opening story plays: it comes before the canvas in the
    scene, so the story is switched off before its handler is made."""
    return obj("StorySwitch", [comp("cutsceneActivator", cusscene=CUTSCENE, cf2=f"{ROBOT_CONTROLS}/Buttons")])


def opening_story():
    skip = f"{CUTSCENE}/SkipCanvas"
    # The pictures fill the screen above the caption strip, so the caption covers none of them.
    panels = [image(f"Panel{i}", sprite, rect=(0, 0, 1280, PICTURE_H), anchor=TOP, active=False)
              for i, sprite in enumerate(STORY_PICTURES)]
    # The controller scales the black cover away; the story shows the cover at each change of picture.
    fade = obj("Fade", [fill(), comp("AnimationController", controller="StoryFade")], children=[
        obj("Black", [fill(), comp("Image", sprite="rectangle", color=[0, 0, 0, 1], takesTouches=False)],
            active=False)])
    voices = [obj(f"Voice{i + 1}", [comp("AudioSource", clip=clip)]) for i, clip in enumerate(VOICES)]
    skip_canvas = obj("SkipCanvas", [fill()], active=False, children=[
        image("CaptionBar", "rectangle", rect=(0, PICTURE_H, 1280, 720 - PICTURE_H), color=[0, 0, 0, 1],
              anchor=BOTTOM, children=[text("Text", "", 30, rect=(120, PICTURE_H + 8, 1040, 110), anchor=BOTTOM)]),
        button("Skip", "Skip", call(CUTSCENE, "CutSceneHandler", "skipBtnFun"), rect=(1110, 24, 150, 56),
               anchor=TOP_RIGHT)])
    # Beside the pictures, not under the Skip canvas: the last voice-over runs a little past the story's
    # end and is heard to its last word (Skip silences them).
    voice_holder = obj("Voices", children=voices)
    # The story hides one set of touch controls and the direct start shows it again: both canvas slots
    # name the robot's buttons, so neither path leaves them hidden.
    handler = comp("CutSceneHandler",
                   cutScenes=[f"{CUTSCENE}/Panel{i}" for i in range(len(panels))],
                   fadeImage=f"{CUTSCENE}/Fade/Black", fadeAnim=f"{CUTSCENE}/Fade", count=0,
                   thirdPesonCamera="/rbCamera", MiniMapOn=f"{HUD}/MinimapHolder",
                   innerMap=f"{HUD}/MinimapHolder", mapArrowImage=f"{HUD}/MinimapHolder/Minimap",
                   skipCanvas=skip, msg=f"{skip}/CaptionBar/Text",
                   one=f"{CUTSCENE}/Voices/Voice1", two=f"{CUTSCENE}/Voices/Voice2",
                   three=f"{CUTSCENE}/Voices/Voice3", four=f"{CUTSCENE}/Voices/Voice4",
                   cf2=f"{ROBOT_CONTROLS}/Buttons", cfcanvas=f"{ROBOT_CONTROLS}/Buttons",
                   msgText=f"{skip}/CaptionBar/Text", displayDelay=DISPLAY_DELAY)
    # No cover of its own: it stays in the scene after the story, and must not keep touches from the HUD.
    return obj("Cutscene", [fill(), handler],
               panels + [fade, skip_canvas, voice_holder])


# ---- The story panels of the modes ------------------------------------------------------------------------

def story_card(name, title, lines, picture):
    """A card over the middle of the screen. Its holder fills the screen with a dim cover that keeps touches
    from the HUD beneath, so the card is the one thing to read until OK; the card's parts are placed on the
    canvas as every panel's are."""
    p = f"{PANELS}/{name}"
    return obj(name, [fill(), comp("Image", sprite="rectangle", color=[0.02, 0.03, 0.08, 0.55]), comp("scoreOff")],
               active=False, children=[
        image("Box", "rounded", rect=(340, 130, 600, 380), color=[0.03, 0.05, 0.1, 0.92]),
        image("Picture", picture, rect=(360, 150, 200, 112)),
        text("Title", title, 30, rect=(575, 150, 350, 50), align="middle-left", color=[1, 0.75, 0.15, 1]),
        text("Story", lines, 24, rect=(360, 280, 560, 150), align="upper-left"),
        button("Ok", "OK", close(p), rect=(540, 440, 200, 56))])


CARD_W, CARD_H = 260, 300


def reveal_card(panel, k, x, name, des, picture):
    """Card k of a reveal panel: the card (a frame with the picture in it), its two text lines below it and
    an arrow above pointing down at it. Everything starts hidden: the panel shows the parts one step after
    another. The card's holder fills the screen, so its parts are placed on the canvas like the panel's."""
    p = f"{panel}"
    card = obj(f"Card{k}", [fill()], active=False, children=[
        image("Frame", "rounded", rect=(x, 200, CARD_W, CARD_H), color=[0.9, 0.3, 0.15, 1]),
        image("Picture", picture, rect=(x + 8, 208, CARD_W - 16, CARD_H - 16))])
    return ([card,
             # A little wider than the card, never into the next card's lines.
             text(f"Name{k}", name, 24, rect=(x - 20, 510, CARD_W + 40, 36), color=[1, 0.85, 0.2, 1], active=False),
             text(f"Des{k}", des, 20, rect=(x - 20, 548, CARD_W + 40, 56), active=False),
             image(f"Arrow{k}", "reveal_arrow", rect=(x + CARD_W / 2 - 30, 128, 60, 64), color=[1, 0.3, 0.2, 1],
                   active=False)],
            {"card": f"{p}/Card{k}", "picture": f"{p}/Card{k}/Picture", "t1": f"{p}/Name{k}", "t2": f"{p}/Des{k}",
             "arrow": f"{p}/Arrow{k}"})


# The cards' own pictures and texts (what the level table of the panels does not replace).
DEFAULTS = {
    "guard": ("card_guard", "STEEL GUARD", "Armoured sentry of the alien army"),
    "gunner": ("card_gunner", "GUNNER BOT", "Shoots from across the street"),
    "walker": ("card_walker", "WALKER BOT", "Heavy steps, heavier guns"),
    "drone": ("card_drone", "SKY DRONE", "Strikes from above"),
}


def reveal_panel(name, component, cards, extra_fields):
    panel = f"{LM}/{name}"
    width = len(cards) * CARD_W + (len(cards) - 1) * 60
    left = (1280 - width) / 2
    children, refs = [], []
    for k, key in enumerate(cards):
        picture, title, des = DEFAULTS[key]
        parts, r = reveal_card(panel, k + 1, left + k * (CARD_W + 60), title, des, picture)
        children += parts
        refs.append(r)
    start = [call(LM, "initialstoyhandlerscriptLm", "enabletime"),
             call(LM, "initialstoyhandlerscriptLm", "falserbcontrols"),
             # The HUD comes back as after a pause; the set-up above placed the avatar and the briefing.
             call("/GameManager", "GameManager", "BtnResume"), close(LM)]
    children += [button("Ok1", "Skip", *start, rect=(80, 630, 180, 56), active=False),
                 button("Ok", "FIGHT!", *start, rect=(520, 620, 240, 70), active=False)]
    fields = {}
    suffixes = ["", "2", "3"]
    for k, r in enumerate(refs):
        s = suffixes[k]
        fields[f"eimg{s}"] = r["card"]
        fields[f"eg{s}"] = r["picture"]
        fields[f"et1{s}"] = r["t1"]
        fields[f"et2{s}"] = r["t2"]
        fields[f"arrow{s}"] = r["arrow"]
    fields.update(extra_fields(panel))
    fields.update(ok=f"{panel}/Ok", ok1=f"{panel}/Ok1")
    return obj(name, [fill(), comp("Image", sprite="rectangle", color=[0.05, 0.02, 0.02, 0.97]),
                      comp(component, **fields)], active=False,
               children=[text("Title", "ENEMY ALERT", 52, rect=(340, 40, 600, 70), color=[1, 0.3, 0.2, 1])] + children)


def lm_panels():
    def one(panel):
        return {"croc": "card_croc", "_name": f"{panel}/Name1", "_des": f"{panel}/Des1"}

    def two(panel):
        return {"croc": "card_croc", "croc2": "card_hunter", "l5img1": "card_gangster", "l5img2": "card_gunner",
                "l6img1": "card_walker", "l6img2": "card_hunter", "_name": f"{panel}/Name1", "_des": f"{panel}/Des1",
                "_name1": f"{panel}/Name2", "_des1": f"{panel}/Des2"}

    def three(panel):
        return {"croc": "card_croc", "croc2": "card_hunter", "croc3": "card_drone",
                "l8img1": "card_gunner", "l8img2": "card_walker", "l8img3": "card_hunter",
                "l9img1": "card_gangster", "l9img2": "card_drone", "l9img3": "card_croc"}
    p1 = reveal_panel("P1", "f1handler", ["guard"], one)
    p2 = reveal_panel("P2", "f2Handler", ["gunner", "walker"], two)
    p3 = reveal_panel("P3", "F3Handler", ["gunner", "walker", "drone"], three)
    return obj("LM", [fill(), comp("initialstoyhandlerscriptLm", p1=f"{LM}/P1", p2=f"{LM}/P2", p3=f"{LM}/P3"),
                      comp("scoreOff")], active=False, children=[p1, p2, p3])


def story_panels():
    common = story_card("Common", "The hunt goes on",
                        "Alien robots still roam the city. Deer robot, track them down and keep the streets safe.",
                        "story_panel_common")
    tm = story_card("TM", "Run, stag, run",
                    "In deer form you are fast and hard to catch. Trample the hunters' machines.",
                    "story_panel_tm")
    # Shown by a rescue level's zone by the cage; it takes no touches, so play goes on under it.
    popup = image("RescuePopup", "rounded", rect=(390, 96, 500, 64), color=[0.05, 0.3, 0.1, 0.85], active=False,
                  children=[text("Text", "An animal is caged here: clear its guards, then shoot the cage!", 22)])
    popup["components"][1]["fields"]["takesTouches"] = False
    # A card is read first: the level-start panel, the briefing and its Start wait behind it.
    after_story = [f"{C}/LevelStartPanel", f"{HUD}/Briefing", f"{HUD}/Start"]
    return obj("StoryPanels", [fill(), comp("initialstoyhandlerscript", storycm=f"{PANELS}/Common", storylm=LM,
                                            storyThirdMode=f"{PANELS}/TM", afterStory=after_story)],
               [popup, common, tm, lm_panels()])


def focus_panels():
    """What takes the keys' focus among the story's widgets: the cards, the reveal panels, the opening
    story's Skip."""
    return [f"{PANELS}/Common", f"{PANELS}/TM", LM, f"{CUTSCENE}/SkipCanvas"]


def back_buttons():
    """Escape on the story's widgets: a card's OK, a reveal panel's Skip, the opening story's Skip."""
    return [f"{PANELS}/Common/Ok", f"{PANELS}/TM/Ok"] + [f"{LM}/{p}/Ok1" for p in ("P1", "P2", "P3")] + [
        f"{CUTSCENE}/SkipCanvas/Skip"]


def canvas_children():
    """The story's widgets, drawn over the HUD and the level-start panel."""
    return [story_panels(), opening_story()]


# ---- Rescue levels ----------------------------------------------------------------------------------------

def rescue(path, x, z, animal, guards, mode, cage_along=34):
    """A cage with an animal in it `cage_along` ahead of the start, guarded by robots (`guards`: where
    each stands, across and along from the start); once they are down the view cuts to the cage, then the
    avatar's shots burst it and the animal runs north along the street, out of the city. In mission mode the
    guards pay no score: the level's one target is the freed animal."""
    cage_x, cage_z = x, round(z + cage_along, 2)
    cage = f"{path}/Rescue"
    animal_path = [[cage_x, 0, cage_z + 4], [x, 0, cage_z + 14], [x, 0, 420]]
    counted = [comp("EnemyKillCounter")]
    fights = []
    for i, (across, along) in enumerate(guards):
        g = placed("EnemyRobotStanding", f"Guard{i + 1}", x + across, round(z + along, 2), extra=counted)
        if mode == "Mission":
            g["fields"] = {"DamageManager": {"destroyReward": 0}}
        fights.append(g)
    # Near the cage a pop-up tells the player what the animal needs, while the avatar stands there.
    zone = obj("CageZone", [comp("BoxCollider", size=[14, 4, 14], center=[0, 2, 0], isTrigger=True),
                            comp("deermissiontwo", missionpopup=f"{PANELS}/RescuePopup")],
               position=[cage_x, 0, cage_z - 6])
    return fights + [zone, obj("Rescue", [
        comp("BoxCollider", size=[2.2, 2.1, 2.2], center=[0, 1.05, 0]),
        comp("animalFreeSc", animalAnim=f"{cage}/Animal:AnimationController", animal=f"{cage}/Animal",
             AnimalCam=f"{cage}/AnimalCam", AnimalCam2=f"{cage}/CageCam", playerCam=["/rbCamera", "/carCmera"],
             effect=f"{cage}/Bars", effect2=f"{cage}/Lock", msgToFree="Shoot the cage to set the animal free!",
             explodeSound=f"{cage}/Burst", allControlsOff=CONTROL_SETS, AnimalSound=f"{cage}/Cry"),
        minimap_marker("cage")],
        [obj("Bars", [comp("MeshRenderer", mesh="AnimalCage")]),
         obj("Lock", [comp("MeshRenderer", mesh="box", materials=[{"color": [0.85, 0.7, 0.2, 1]}])],
             position=[0, 1.0, 1.12], scale=[0.3, 0.36, 0.12]),
         dict({"template": f"Animal{animal}", "name": "Animal", "rotation": [0, 0, 0]},
              fields={"PathFollower": {"points": animal_path}}),
         obj("CageCam", [comp("Camera", fieldOfView=50), comp("AudioListener")], active=False,
             position=[4, 3.2, 7], rotation=[18, 210, 0]),
         obj("AnimalCam", [comp("Camera", fieldOfView=55), comp("AudioListener")], active=False,
             position=[x - cage_x + 5, 4, 2], rotation=[12, -10, 0]),
         obj("Burst", [comp("AudioSource", clip="explosion_big")]),
         obj("Cry", [comp("AudioSource", clip="deer_cry")])],
        tag="cage", position=[cage_x, 0, cage_z], rotation=[0, 0, 0])]


# ---- The transformation showcase (for the menu scene) ----------------------------------------------------

def showcase(robot_ids, at=(0, 0, 0), root="/Showcase"):
    """The showcase loop: each robot stands, is hit and transforms to a deer and back, then to a car and
    back. The lead places it in the menu scene; `root` is the path it is placed at."""
    x, y, z = at
    robots = [{"template": "Robot", "name": f"Robot{i}", "active": False} for i in robot_ids]
    to_deer = [{"template": f"RobotsToturtle{i}", "name": f"ToDeer{i}", "active": False} for i in robot_ids]
    to_car = [{"template": f"RobotToCar{i}", "name": f"ToCar{i}", "active": False} for i in robot_ids]
    sounds = [obj(n, [comp("AudioSource", clip=clip)]) for n, clip in (
        ("Hit", "hit"), ("RobotToCar", "transform_robot_to_car"), ("CarToRobot", "transform_car_to_robot"),
        ("RobotToDeer", "transform_robot_to_deer"), ("DeerToRobot", "transform_deer_to_robot"))]
    return obj("Showcase", [comp(
        "deerMainLiveHandler", simpleRobots=[f"{root}/Robot{i}" for i in robot_ids],
        robotTodeer=[f"{root}/ToDeer{i}" for i in robot_ids], robotToCar=[f"{root}/ToCar{i}" for i in robot_ids],
        robotPosition=f"{root}/RobotSpot", cameraPosition=f"{root}/CameraSpot", selectionCamera=f"{root}/Camera",
        hitSound=f"{root}/Hit", robotToCars=f"{root}/RobotToCar", carToRobots=f"{root}/CarToRobot",
        robotToDeers=f"{root}/RobotToDeer", deerToRobots=f"{root}/DeerToRobot", livecars=f"{root}/Stage")],
        [obj("RobotSpot", position=[0, 0, 0], rotation=[0, 180, 0]),
         obj("CameraSpot", position=[0, 2, -7], rotation=[8, 0, 0]),
         obj("Camera", [comp("Camera", fieldOfView=50)]),
         obj("Stage", [comp("MeshRenderer", mesh="cylinder", materials=[{"color": [0.2, 0.22, 0.26, 1]}])],
             active=False, position=[0, -0.05, 0], scale=[6, 0.05, 6])] + robots + to_deer + to_car + sounds,
        position=[x, y, z])
