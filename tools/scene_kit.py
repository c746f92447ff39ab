"""Small builders for scene files: objects, widgets and bindings as plain dictionaries."""
import json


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


def text(name, value="", size=24, **keys):
    return obj(name, [comp("Text", text=value, fontSize=size)], **keys)


def button(name, label, *bindings, active=True):
    return obj(name, [comp("Image", sprite="rounded"), comp("Button", onClick=list(bindings))],
               [text("Label", label)], active=active)


def write_scene(path, objects):
    with open(path, "w") as f:
        json.dump({"objects": objects}, f, indent=1)
        f.write("\n")
