"""The Controls screen, in the menu's settings and in play behind the pause panel's settings: for each form,
every action with its keys, gamepad buttons and on-screen control. The rows follow content/input.json and
the forms' control sets; change them together."""
from scene_kit import obj, comp, call, text, button, panel

HEADINGS = ("", "Keys", "Gamepad", "Touch")
ROWS = {
    "Robot": [
        ("Move", "W A S D, arrow keys", "left stick", "stick, lower left"),
        ("Look", "Q / E", "right stick", "drag the screen"),
        ("Jump", "Space", "A", "Jump"),
        ("Run", "Shift", "left stick press, LT", "Run"),
        ("Minigun (hold)", "F", "RT, RB", "Gun"),
        ("Fire", "J, Left Ctrl", "X", "Fire"),
        ("Kick", "K, Left Alt", "B", "Kick"),
        ("Stomp", "L", "Y", "Stomp"),
        ("Spell", "G", "LB", "Spell"),
        ("Turn into car / deer", "1 / 2", "-", "Car / Deer"),
    ],
    "Car": [
        ("Drive / reverse", "W / S, Up / Down", "left stick", "Gas / Brake"),
        ("Steer", "A / D, Left / Right", "left stick", "stick, lower left"),
        ("Fire missiles", "J, Left Ctrl", "X", "Fire"),
        ("Nitro (hold)", "-", "-", "Nos"),
        ("Boost (hold)", "-", "-", "Boost"),
        ("Turn into robot", "3", "-", "Robot"),
    ],
    "Deer": [
        ("Move", "W A S D, arrow keys", "left stick", "stick, lower left"),
        ("Look", "Q / E", "right stick", "drag the screen"),
        ("Jump", "Space", "A", "Jump"),
        ("Run", "Shift", "left stick press, LT", "Run"),
        ("Fire", "J, Left Ctrl", "X", "Fire"),
        ("Kick", "K, Left Alt", "B", "Kick"),
        ("Horn", "L", "Y", "Horn"),
        ("Turn into robot", "3", "-", "Robot"),
    ],
}
FOOTER = ("Pause: Escape or P, Start, the II button.   Menus and panels: arrow keys or d-pad to choose, "
          "Return or A to press, Escape or B to go back.")
COLUMNS = ((90, 260), (360, 280), (650, 260), (920, 270))  # x, width on the 1280 x 720 canvas
ROW_TOP, ROW_STEP = 278, 30


def page(name, rows, active):
    children = [text(f"Head{i}", h, 21, rect=(x, 244, w, 30), align="middle-left", color=[1, 0.85, 0.25, 1])
                for i, (h, (x, w)) in enumerate(zip(HEADINGS, COLUMNS)) if h]
    for r, row in enumerate(rows):
        y = ROW_TOP + r * ROW_STEP
        children += [text(f"Row{r}Col{i}", cell, 19, rect=(x, y, w, 28), align="middle-left")
                     for i, (cell, (x, w)) in enumerate(zip(row, COLUMNS))]
    return obj(name, children=children, active=active)


def controls_panel(path, close_bindings=()):
    """The Controls screen at `path` (its parent's path + "/ControlsPanel"): a tab per form and Back, which
    hides it and runs `close_bindings` too."""
    forms = list(ROWS)
    tabs = [button(f"{form}Tab", form, call(f"{path}/{form}Tab", "PanelSwitch", "Switch"),
                   rect=(325 + i * 215, 184, 200, 50),
                   extra=[comp("PanelSwitch", show=[f"{path}/{form}"],
                               hide=[f"{path}/{o}" for o in forms if o != form])])
            for i, form in enumerate(forms)]
    pages = [page(form, ROWS[form], i == 0) for i, form in enumerate(forms)]
    return panel("ControlsPanel", "Controls", tabs + pages + [
        text("Footer", FOOTER, 18, rect=(90, 582, 1100, 48)),
        button("Back", "Back", call(path, "scoreOff", "objectOff"), *close_bindings, rect=(490, 640, 300, 56)),
    ], extra=[comp("scoreOff")], cover=1)
