"""The robot garage and the four skin screens of the menu scene.

The menu scene's builder (scene_menu.py) places what these return: `stage()` at the top level of the scene
(the 3D stage "Robots", hidden until the garage opens, with the roster models and the garage camera
"SelectionCamera", and the skin screens' preview models), and `panels()` under "/Canvas" (the garage panel
"RobotSelectionPanel" and the skin screens).
"""


def stage():
    return []


def panels():
    return []
