"""The four skin screens of the menu scene (robots 0 to 3) and the way into them from the garage.

The menu scene's builder (scene_menu.py) places what these return: `stage()` at the top level of the scene
(the preview models of the car and robot forms, hidden until a skin screen opens), `panels()` under
"/Canvas" (the skin screens), and `garage_entry()` inside the garage panel "/Canvas/RobotSelectionPanel"
(the Customise control shown for robots 0 to 3).

Each screen reads the garage's objects by these paths: GARAGE_PANEL, MODE_PANEL and GARAGE_CAMERA. The
previews stand far from the garage stage with their own camera and light, so they are framed whatever the
garage camera looks at; leaving a screen hides them, and the garage camera has the view again.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from scene_kit import obj, comp, call, text, image, button, panel, place, fill, balance, TOP_LEFT  # noqa: E402
from make_models import ROBOT_COLORS, SKINS, SKIN_PATTERNS  # noqa: E402

GARAGE_PANEL = "/Canvas/RobotSelectionPanel"
MODE_PANEL = "/Canvas/ModeSelectionPanel"
GARAGE_CAMERA = "/Robots/SelectionCamera"
ENTRY = f"{GARAGE_PANEL}/SkinEntry"
SKIN_ROBOTS = range(4)
# The screens' components, by robot id.
SCREEN_TYPES = ["customhandlingScript", "customhandling1", "customhandling2", "customhandling3"]
# Prices in coins of skin 1 and skin 2, by robot: a level pays 100 to a few hundred, so a skin is two to
# five levels of play, and the later robots' skins cost more.
PRICES = [(300, 600), (400, 700), (500, 800), (600, 900)]
# Where the previews stand: far behind the garage, out of its camera's sight.
PREVIEW_AT = [0, 0, 600]
GOLD = [1, 0.82, 0.2, 1]


def panel_path(robot):
    return f"/Canvas/SkinPanel{robot}"


def preview_path(robot):
    return f"/SkinPreviews/Robot{robot}"


def schemes(robot):
    """The car form's and the robot form's material sets for schemes 0 (standard), 1 and 2: the same the
    play scene dresses the forms in (its plaMaterials and carMaterials, and GameManager's skins)."""
    own = [{"name": f"robot{robot}", "color": ROBOT_COLORS[robot]}]
    first, second = SKINS[f"car{robot + 1}"]
    cars = [own] + [[{"color": c, "texture": p}] for c, p in zip((first, second), SKIN_PATTERNS)]
    robots = [own, [{"color": first}], [{"color": second}]]
    return cars, robots


def stage():
    groups = []
    for robot in SKIN_ROBOTS:
        cars, robots = schemes(robot)
        groups.append(obj(f"Robot{robot}", active=False, children=[
            obj("Floor", [comp("MeshRenderer", mesh="cylinder", materials=[{"color": [0.22, 0.24, 0.3, 1]}])],
                position=[0, -0.05, 0], scale=[9, 0.05, 5]),
            # Side by side, turned a little towards the camera.
            obj("Car", [comp("MeshRenderer", mesh="Car", materials=cars[0])], position=[-2.1, 0, 0],
                rotation=[0, 215, 0]),
            obj("Robot", [comp("MeshRenderer", mesh="Robot", materials=robots[0])], position=[2.1, 0, 0],
                rotation=[0, 160, 0]),
            obj("Camera", [comp("Camera", fieldOfView=42, depth=5)], position=[0, 2.6, -9.5],
                rotation=[9, 0, 0]),
            obj("Light", [comp("DirectionalLight", intensity=0.6, color=[1, 0.97, 0.92, 1])],
                rotation=[35, 20, 0])]))
    return [obj("SkinPreviews", position=PREVIEW_AT, children=groups)]


def price_tag(name, active=False):
    """A coin and the price beside it, over the Buy button."""
    return obj(name, [place(530, 528, 220, 54), comp("Image", sprite="rounded", color=[0.05, 0.06, 0.1, 0.85])], [
        image("Coin", "coin", rect=(14, 7, 40, 40), anchor=TOP_LEFT),
        text("Price", "0", 30, rect=(60, 0, 150, 54), color=GOLD, anchor=TOP_LEFT)], active=active)


def padlock():
    """A padlock over the preview while a skin is not bought: a shackle above a body."""
    return obj("Lock", [place(610, 196, 60, 76)], [
        image("Shackle", "ring", rect=(8, 0, 44, 44), color=[0.85, 0.85, 0.9, 1], anchor=TOP_LEFT),
        image("Body", "rounded", rect=(0, 26, 60, 50), color=GOLD, anchor=TOP_LEFT)], active=False)


def not_enough(p):
    """What a Buy without the coins shows, as the garage's own: over the screen until OK."""
    box = f"{p}/InsufficientPanel"
    return panel("InsufficientPanel", "", [
        image("Box", "rounded", rect=(360, 200, 560, 320), color=[0.1, 0.13, 0.25, 1], children=[
            text("Title", "Not enough coins", 40, rect=(20, 20, 520, 60), anchor=TOP_LEFT),
            text("Body", "Win levels or watch a video for more coins.", 24, rect=(20, 90, 520, 110),
                 anchor=TOP_LEFT)]),
        button("Ok", "OK", call(box, "scoreOff", "objectOff"), rect=(530, 430, 220, 64))],
        extra=[comp("scoreOff")], cover=0.6)


def screen(robot):
    p = panel_path(robot)
    cars, robots = schemes(robot)
    price1, price2 = PRICES[robot]

    def own(op):
        return call(p, SCREEN_TYPES[robot], op)

    fields = dict(
        mycount=0, car1body=f"{preview_path(robot)}/Car", robot1body=f"{preview_path(robot)}/Robot",
        car1material0=cars[0], car1material1=cars[1], car1material2=cars[2],
        robot1material0=robots[0], robot1material1=robots[1], robot1material2=robots[2],
        customizationpanel=p, robotpanel=GARAGE_PANEL, pricet1=price1, pricet2=price2,
        pricetext=f"{p}/Tag1/Price", pricetext1=f"{p}/Tag2/Price",
        bybtn=f"{p}/Buy1", pricebtn=f"{p}/Tag1", selectbtn=f"{p}/Select1", selectbtn2=f"{p}/Select0",
        bybtn1=f"{p}/Buy2", pricebtn1=f"{p}/Tag2", selectbtn1=f"{p}/Select2",
        customCars=[preview_path(robot)], selectioncam=GARAGE_CAMERA, lockimg=f"{p}/Lock")
    if robot == 0:
        fields["modeselection"] = MODE_PANEL
    fields["coinstext"] = f"{p}/Coins/Amount"
    fields["InsufficientPanel"] = f"{p}/InsufficientPanel"
    bottom = (540, 600, 200, 66)
    # The scene opens each screen on the standard scheme: its Select shows, the rest waits for Next.
    children = [
        button("Back", "Back", own("backrobotselection"), rect=(30, 30, 160, 60)),
        obj("Coins", [place(1040, 30, 210, 60), comp("Image", sprite="rounded", color=[0.05, 0.06, 0.1, 0.85])], [
            image("Coin", "coin", rect=(12, 10, 40, 40), anchor=TOP_LEFT),
            balance(text("Amount", "0", 30, rect=(58, 0, 140, 60), color=GOLD, anchor=TOP_LEFT))]),
        button("Previous", "<", own("Previous"), rect=(40, 300, 100, 100)),
        button("Next", ">", own("Next"), rect=(1140, 300, 100, 100)),
        padlock(),
        price_tag("Tag1"), price_tag("Tag2"),
        button("Buy1", "Buy", own("BuyYes"), rect=bottom, active=False, extra=[comp("buyBtnAnimation")]),
        button("Buy2", "Buy", own("BuyYes1"), rect=bottom, active=False, extra=[comp("buyBtnAnimation")]),
        button("Select0", "Select", own("onclickselect1"), rect=bottom),
        button("Select1", "Select", own("onclickselect2"), rect=bottom, active=False),
        button("Select2", "Select", own("onclickselect3"), rect=bottom, active=False),
        not_enough(p),
    ]
    # A clear cover: the previews behind it show, and touches stop at the screen.
    return panel(f"SkinPanel{robot}", "Paint Shop", children, extra=[comp(SCREEN_TYPES[robot], **fields)],
                 cover=0.0)


def panels():
    return [screen(robot) for robot in SKIN_ROBOTS]


def garage_entry():
    return [obj("SkinEntry", [fill(), comp("SkinScreenEntry", screens=[panel_path(r) for r in SKIN_ROBOTS],
                                           customiseBtn=f"{ENTRY}/Customise")], [
        button("Customise", "Customise", call(ENTRY, "SkinScreenEntry", "OpenSkins"), rect=(1040, 620, 210, 66))])]
