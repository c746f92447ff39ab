"""Small builders for scene files: objects, widgets and bindings as plain dictionaries."""
import json
import os


def obj(name, components=None, children=None, active=True, **keys):
    o = {"name": name}
    if not active:
        o["active"] = False
    o.update(keys)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def comp(type_name, enabled=True, **fields):
    c = {"type": type_name}
    if not enabled:
        c["enabled"] = False
    if fields:
        c["fields"] = fields
    return c


def call(target, component, operation, *args):
    return {"target": target, "component": component, "operation": operation, "args": list(args)}


REFERENCE = (1280, 720)
CENTRE, TOP_LEFT, TOP, TOP_RIGHT, RIGHT, BOTTOM = (0.5, 0.5), (0, 0), (0.5, 0), (1, 0), (1, 0.5), (0.5, 1)


def place(x, y, w, h, anchor=CENTRE):
    """A rectangle drawn on the 1280 x 720 canvas, from its top-left corner, kept at `anchor` (a point of
    the window as fractions of it) when the window has another shape. Only for widgets whose parent covers
    the whole canvas: inside a smaller parent the numbers would count from the wrong corner."""
    ax, ay = anchor
    return comp("RectPlacement", anchorMin=[ax, ay], anchorMax=[ax, ay], pivot=[0, 0],
                position=[x - ax * REFERENCE[0], y - ay * REFERENCE[1]], size=[w, h])


def fill(margin=0):
    return comp("RectPlacement", anchorMin=[0, 0], anchorMax=[1, 1], pivot=[0.5, 0.5], position=[0, 0],
                size=[-2 * margin, -2 * margin])


def text(name, value="", size=24, rect=None, align="middle-center", color=None, anchor=CENTRE, shadow=None,
         backing=None, **keys):
    fields = {"text": value, "fontSize": size, "alignment": align}
    if color:
        fields["color"] = color
    if shadow:
        fields["shadow"] = shadow
    if backing:
        fields["backing"] = backing
    components = ([place(*rect, anchor=anchor)] if rect else []) + [comp("Text", **fields)]
    return obj(name, components, **keys)


# The game's web pages: the main menu's and the end panels' Rate and More Games buttons open these.
RATE_US_LINK = "https://stagshift.example.org/rate"
MORE_GAMES_LINK = "https://stagshift.example.org/games"


def balance(node, currency="coins"):
    """Makes a text object show the coin or gem balance, following it while shown."""
    node["components"].append(comp("BalanceText", currency=currency))
    return node


def image(name, sprite, rect=None, color=None, children=None, anchor=CENTRE, extra=None, **keys):
    fields = {"sprite": sprite}
    if color:
        fields["color"] = color
    components = ([place(*rect, anchor=anchor)] if rect else [fill()]) + [comp("Image", **fields)] + (extra or [])
    return obj(name, components, children, **keys)


BUTTON_COLOR = [0.16, 0.45, 0.85, 1]


def button(name, label, *bindings, rect=None, active=True, extra=None, anchor=CENTRE):
    components = ([place(*rect, anchor=anchor)] if rect else []) + (extra or []) + [
        comp("Image", sprite="rounded", color=BUTTON_COLOR), comp("Button", onClick=list(bindings))]
    return obj(name, components, [text("Label", label, 26)], active=active)


def hold_button(name, label, input_name, rect, on_press=None, on_release=None, color=(0.16, 0.45, 0.85, 0.8),
                active=True, label_size=22):
    """A round on-screen button, kept to the bottom-right corner, that holds a named input while pressed and
    may call bindings as it goes down and up."""
    fields = {"buttonName": input_name}
    if on_press:
        fields["onPress"] = on_press
    if on_release:
        fields["onRelease"] = on_release
    return obj(name, [place(*rect, anchor=(1, 1)), comp("Image", sprite="circle", color=list(color)),
                      comp("TouchButton", **fields)], [text("Label", label, label_size)], active=active)


def panel(name, title, children, extra=None, active=False, cover=0.82):
    """A full-screen panel on a dark cover that keeps touches from what lies beneath."""
    return obj(name, [fill(), comp("Image", sprite="rectangle", color=[0.02, 0.03, 0.08, cover])] + (extra or []),
               [text("Title", title, 48, rect=(340, 90, 600, 90))] + children, active=active)


def menu_buttons(entries, top=240, step=78):
    """Buttons stacked in the middle of the screen: entries are (name, label, binding...)."""
    return [button(name, label, *bindings, rect=(490, top + i * step, 300, 62))
            for i, (name, label, *bindings) in enumerate(entries)]


def write_json(path, doc):
    """A content file as every tool writes them: one-space indents, a final newline, its folder made."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def write_scene(path, objects):
    write_json(path, {"objects": objects})


def model_part(name, mesh, position, scale, color, rotation=(0, 0, 0), **keys):
    """One primitive part of a model file."""
    return dict({"name": name, "mesh": mesh, "position": list(position), "rotation": list(rotation),
                 "scale": list(scale), "color": color}, **keys)


# Minimap markers, one shape and colour a kind, so the player tells at a glance what the level asks for:
# (sprite, colour, size, draw order). All are held on the map's rim while beyond its range; where they
# pile up on the rim (down a long street) the goal is drawn over the rest.
MARKERS = {
    "opponent": ("dot", [0.95, 0.12, 0.1, 1], 12, 0),     # an opponent the level's target counts
    "pad": ("ring", [0.3, 0.9, 1.0, 1], 16, 1),           # a teleport pad
    "giver": ("diamond", [0.95, 0.35, 0.95, 1], 18, 2),   # a mission giver; pickup spots in their form's colour
    "cage": ("cage", [1.0, 0.62, 0.1, 1], 18, 3),         # a caged animal to free
    "goal": ("star", [0.3, 1.0, 0.45, 1], 22, 4),         # the point the level ends at
}


def minimap_marker(kind, color=None):
    sprite, default, size, order = MARKERS[kind]
    return comp("MinimapMarker", color=color or default, sprite=sprite, size=size, pinToRim=True, drawOrder=order)
