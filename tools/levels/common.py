"""Small builders for content objects: the scene file format written from Python."""
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "content"))


def obj(name, components=(), children=(), position=None, rotation=None, scale=None, layer=None, active=None):
    o = {"name": name}
    if active is not None:
        o["active"] = active
    if layer:
        o["layer"] = layer
    if position is not None:
        o["position"] = [round(float(v), 3) for v in position]
    if rotation is not None:
        o["rotation"] = [round(float(v), 3) for v in rotation]
    if scale is not None:
        o["scale"] = [round(float(v), 3) for v in scale]
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def instance(template, name, position=None, rotation=None, scale=None, sets=None):
    o = {"template": template, "name": name}
    if position is not None:
        o["position"] = [round(float(v), 3) for v in position]
    if rotation is not None:
        o["rotation"] = [round(float(v), 3) for v in rotation]
    if scale is not None:
        o["scale"] = [round(float(v), 3) for v in scale]
    if sets:
        o["set"] = sets
    return o


def shape(name, primitive, material, position=(0, 0, 0), scale=(1, 1, 1), rotation=None, extra=(), layer=None):
    return obj(name, [{"type": "MeshFilter", "primitive": primitive}, {"type": "MeshRenderer", "material": "material:" + material}]
               + list(extra), position=position, scale=scale, rotation=rotation, layer=layer)


def write(kind, name, data):
    path = os.path.join(ROOT, kind, name + ".json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def material(name, color, lit=True, blend=None, double_sided=False):
    m = {"color": list(color)}
    if double_sided:
        m["doubleSided"] = True
    if not lit:
        m["lit"] = False
    if blend:
        m["blend"] = blend
    write("materials", name, m)
