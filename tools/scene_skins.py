"""The four skin screens of the menu scene (robots 0 to 3) and the way into them from the garage.

The menu scene's builder (scene_menu.py) places what these return: `stage()` at the top level of the scene
(the preview models of the car and robot forms, hidden until a skin screen opens), `panels()` under
"/Canvas" (the skin screens), and `garage_entry()` inside the garage panel "/Canvas/RobotSelectionPanel"
(the Customise control shown for robots 0 to 3).
"""


def stage():
    return []


def panels():
    return []


def garage_entry():
    return []
