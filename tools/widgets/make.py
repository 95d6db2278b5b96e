#!/usr/bin/env python3
"""Writes the HUD, counter and slot widget templates into content/templates/ and the two slot
backgrounds into content/sprites/. A rerun gives the same files."""
import json
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
TEMPLATES = os.path.join(ROOT, "content", "templates")
SPRITES = os.path.join(ROOT, "content", "sprites")

PANEL = "#0d1626cc"
WHITE = "#ffffff"
GOLD = "#ffc83d"
RED = "#ff3b30"


def rect(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax or amin),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def stretch(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), (0, 0), (1, 1))


def image(color=WHITE, shape=None, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if shape:
        c["shape"] = shape
    if sprite:
        c["sprite"] = "sprite:" + sprite
    c.update(extra)
    return c


def text(value="", size=32, color=WHITE, align="MiddleCenter", wrap=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "wrap": wrap, "raycastTarget": False}


def node(name, components, children=None, active=True):
    n = {"name": name}
    if not active:
        n["active"] = False
    n["components"] = components
    if children:
        n["children"] = children
    return n


def alpha(start=False, t_in=0.2, t_out=0.3, **extra):
    c = {"type": "TweenAlpha", "valueIn": 1, "valueOut": 0, "timeIn": t_in, "timeOut": t_out, "startState": start}
    c.update(extra)
    return c


def scale(v_in=1.0, v_out=0.0, t_in=0.25, t_out=0.25, start=True, **extra):
    c = {"type": "TweenScale", "valueIn": [v_in] * 3, "valueOut": [v_out] * 3, "timeIn": t_in, "timeOut": t_out,
         "startState": start}
    c.update(extra)
    return c


def position(v_in, v_out, t=0.3, **extra):
    c = {"type": "TweenPosition", "valueIn": list(v_in) + [0], "valueOut": list(v_out) + [0], "timeIn": t,
         "timeOut": t, "startState": False, "z": False}
    c.update(extra)
    return c


def write(name, root):
    root = dict(root)
    root["name"] = name
    with open(os.path.join(TEMPLATES, name + ".json"), "w", encoding="utf-8") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


def area(name, component, children=None):
    """A layer over the whole page that lets presses through to what lies below."""
    return {"components": [stretch(), {"type": "CanvasGroup", "blocksRaycasts": False}, component],
            "children": children or []}


# --- Pop tips -------------------------------------------------------------------------------------

def pop_tips():
    write("UI Pop Tip Item", {"components": [
        rect((0, 0), (720, 72)),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        alpha(False, 0.3, 0.3, easeIn="OutCubic"),
        scale(1, 0, 0.3, 0.3, False),
        position((0, 0), (0, 0)),
        {"type": "UIPopTipItem", "text": "/Label:Text"},
    ], "children": [
        node("Back", [stretch(), image("#0d1626d9", "RoundedRectangle", cornerRadius=36)]),
        node("Label", [stretch(12), text("", 36, WHITE)]),
    ]})
    # Five tips on screen at most (slots 1 to 5); slot 6 is where they leave.
    steps = [{"alpha": 0, "scale": 0.6, "offset": [0, -60], "stayTime": 10}]
    for k, (a, sc, stay) in enumerate(((1, 1, 3), (0.9, 0.92, 2.6), (0.8, 0.86, 2.2), (0.65, 0.8, 1.8), (0.5, 0.75, 1.4))):
        steps.append({"alpha": a, "scale": sc, "offset": [0, 74 * k], "stayTime": stay})
    steps.append({"alpha": 0, "scale": 0.7, "offset": [0, 74 * 5 + 40], "stayTime": 1})
    write("UI Pop Tip", {"components": [
        rect((0, -40), (720, 72), (0.5, 0.5)),
        {"type": "CanvasGroup", "blocksRaycasts": False},
        {"type": "UIPopTip", "addTime": 0.35, "timeStep": 0.3, "stepInfos": steps,
         "popTipItemPrefab": "template:UI Pop Tip Item"},
    ]})


# --- Home map and counters ------------------------------------------------------------------------

def home_map():
    for name, shape, size in (("UI Level Item", "Circle", 56), ("UI Level Item Reward", "RoundedRectangle", 64)):
        write(name, {"components": [
            rect((0, 0), (size, size), (0, 1), pivot=(0, 1)),
            image("#ffffff", shape, cornerRadius=14),
            {"type": "UILevelItem", "image": "/:Image", "noPassSprite": "sprite:UI Stage Ahead", "passSprite": "sprite:UI Stage Passed"},
        ], "children": [node("Rim", [stretch(-4), image("#0d1626", "Ring", ringWidth=0.18)])]})
    # Without pictures a passed stage shows green and one ahead grey; the current one pulses orange.
    write("UI Home Level", {"components": [
        rect((0, 0), (640, 120)),
        image(PANEL, "RoundedRectangle", cornerRadius=40),
        {"type": "HorizontalLayoutGroup", "padding": {"left": 28, "right": 28, "top": 20, "bottom": 20},
         "spacing": 24, "childAlignment": "MiddleCenter"},
        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"},
        {"type": "UIHomeLevel", "normalItem": "template:UI Level Item", "rewardItem": "template:UI Level Item Reward",
         "itemsTransform": "/Levels", "levelsObject": "/Levels", "bossImageObject": "/Boss",
         "endlessInfo": "/Endless"},
    ], "children": [
        node("Levels", [rect((0, 0), (10, 80), (0, 1), pivot=(0, 1)),
                        {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleLeft"},
                        {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]),
        node("Boss", [rect((0, 0), (88, 88), (0, 1), pivot=(0, 1)), image(RED, "Circle")],
             [node("Mark", [stretch(), text("☠", 52, WHITE)])]),
        node("Endless", [rect((0, 0), (120, 88), (0, 1), pivot=(0, 1)), text("∞", 72, GOLD)], active=False),
    ]})
    write("UI Map Area", {"components": [
        rect((0, 0), (150, 150)),
        {"type": "UIMapArea", "level": 0, "areaImage": "/:Image", "areaText": "/Number:Text"},
        image("#9aa4b5a0", "Circle"),
    ], "children": [
        node("Ring", [stretch(-6), image(WHITE, "Ring", ringWidth=0.08)]),
        node("Number", [stretch(), text("1", 64, "#e6ebf2")]),
    ]})


def counters():
    write("UI Level Info", {"components": [
        rect((0, -40), (900, 150), (0.5, 1), pivot=(0.5, 1)),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        alpha(False, 0.5, 0.5, triggerOutWhenInComplete=False),
        {"type": "UILevelInfo", "textName": "/Name:Text", "textNum": "/Number:Text"},
    ], "children": [
        node("Back", [stretch(), image("#0d1626b3", "RoundedRectangle", cornerRadius=30)]),
        node("Name", [rect((0, -14), (-40, 70), (0, 1), (1, 1), (0.5, 1)), text("", 52, WHITE)]),
        node("Number", [rect((0, 16), (-40, 56), (0, 0), (1, 0), (0.5, 0)), text("", 40, GOLD)]),
    ]})
    for name, icon in (("UI Enemy Counter", "Soldier"), ("UI Enemy Counter Vehicle", "Vehicle")):
        write(name, {"components": [
            rect((0, 0), (210, 96), (0, 1), pivot=(0, 1)),
            {"type": "UIEnemyCounter", "fillRed": "/Fill Red:TweenAlpha", "text": "/Count:Text"},
        ], "children": [
            node("Back", [stretch(), image(PANEL, "RoundedRectangle", cornerRadius=24)]),
            node("Fill Red", [stretch(), image(RED, "RoundedRectangle", cornerRadius=24),
                              alpha(False, 0.12, 0.45, triggerOutWhenInComplete=True, valueIn=0.8)]),
            node("Icon", [rect((48, 0), (60, 60), (0, 0.5)), image("#c9d3e3", "Circle" if icon == "Soldier" else "RoundedRectangle", cornerRadius=10)],
                 [node("Glyph", [stretch(), text("✚" if icon == "Soldier" else "■", 32, "#0d1626")])]),
            node("Count", [rect((-20, 0), (110, 80), (1, 0.5), pivot=(1, 0.5)), text("0", 52, WHITE, "MiddleRight"),
                           scale(1, 1.5, 0.25, 0.25, True)]),
        ]})
    write("UI Life Counter", {"components": [
        rect((0, 0), (210, 96), (0, 1), pivot=(0, 1)),
        {"type": "UILifeCounter", "text": "/Count:Text", "icon": "/Icon:TweenScale"},
    ], "children": [
        node("Back", [stretch(), image(PANEL, "RoundedRectangle", cornerRadius=24)]),
        node("Icon", [rect((48, 0), (60, 60), (0, 0.5)), image(RED, "Circle"), scale(1, 1.6, 0.3, 0.3, True)],
             [node("Glyph", [stretch(), text("♥", 38, WHITE)])]),
        node("Count", [rect((-20, 0), (110, 80), (1, 0.5), pivot=(1, 0.5)), text("0", 52, WHITE, "MiddleRight")]),
    ]})
    write("UI Mission Target", {"components": [
        rect((0, 0), (760, 88), (0, 1), pivot=(0, 1)),
        image(PANEL, "RoundedRectangle", cornerRadius=24),
        {"type": "UIMissionTarget", "text": "/Line:Text", "mission": "mission_destroy_vehicles", "maxAmount": 5},
    ], "children": [node("Line", [stretch(24), text("", 36, WHITE, "MiddleLeft")])]})
    write("UI Coin", {"components": [
        rect((0, 0), (280, 96), (1, 1), pivot=(1, 1)),
        image(PANEL, "RoundedRectangle", cornerRadius=48),
        {"type": "UICoin", "coinText": "/Amount:Text"},
    ], "children": [
        node("Icon", [rect((48, 0), (64, 64), (0, 0.5)), image(GOLD, "Circle")],
             [node("Rim", [stretch(8), image("#e0a21b", "Ring", ringWidth=0.2)])]),
        node("Amount", [rect((-28, 0), (170, 80), (1, 0.5), pivot=(1, 0.5)), text("0", 48, GOLD, "MiddleRight")]),
    ]})


# --- Weapon slot ----------------------------------------------------------------------------------

def weapon_slot():
    stars = [node("Star %d" % (i + 1), [rect((0, 0), (34, 34), (0, 1), pivot=(0, 1)),
                                      image(GOLD, sprite="UI Star", preserveAspect=True)]) for i in range(5)]
    write("UI Weapon Stars", {"components": [
        rect((0, 0), (200, 34)),
        {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleCenter"},
        {"type": "UIWeaponStars", "stars": ["/Star %d" % (i + 1) for i in range(5)]},
    ], "children": stars})
    write("UI Weapon Info", {"components": [
        rect((0, 0), (240, 240)),
        {"type": "UIWeaponInfo", "reloadFill": "/Reload:Image", "fillAmmoOut": "/Ammo Out:TweenColor",
         "backgroundImage": "/Background:Image", "selectedBackground": "sprite:UI Slot Selected",
         "normalBackground": "sprite:UI Slot Normal", "weaponImage": "/Picture:Image",
         "weaponNameText": "/Name:Text", "weaponStars": "/Stars:UIWeaponStars"},
    ], "children": [
        node("Background", [stretch(), image(WHITE, sprite="UI Slot Normal", imageType="Sliced",
                                             border=[32, 32, 32, 32], raycast=True)]),
        node("Picture", [rect((0, 16), (170, 120)), image(WHITE, "RoundedRectangle", cornerRadius=20,
                                                            preserveAspect=True)]),
        {"template": "UI Weapon Stars", "name": "Stars",
         "set": {"RectTransform.anchorMin": [0.5, 1], "RectTransform.anchorMax": [0.5, 1],
                 "RectTransform.pivot": [0.5, 1], "RectTransform.anchoredPosition": [0, -18]}},
        node("Name", [rect((0, 14), (-20, 44), (0, 0), (1, 0), (0.5, 0)), text("", 30, WHITE)]),
        node("Ammo Out", [stretch(8), image("#ff3b3000", "RoundedRectangle", cornerRadius=26),
                          {"type": "TweenColor", "valueIn": "#ff3b3080", "valueOut": "#ff3b3000",
                           "timeIn": 0.25, "timeOut": 0.25, "startState": False}]),
        node("Reload", [stretch(8), image("#000000a0", "RoundedRectangle", cornerRadius=26, imageType="Filled",
                                          fillMethod="Radial", fillOrigin=2, fillAmount=0)]),
    ]})


# --- In-level HUD ---------------------------------------------------------------------------------

def health_bar(name, width, with_anchor, start_shown, show_time):
    components = [rect((0, 0), (width, 35)),
                  {"type": "CanvasGroup", "alpha": 1 if start_shown else 0, "blocksRaycasts": False},
                  alpha(start_shown, 0.15, 0.4),
                  {"type": "Slider", "fillRect": "/Fill Area/Fill", "value": 1, "interactable": False},
                  {"type": "UIHealthBar", "marker": "/Marker:Image", "sliderWhite": "/White:Slider",
                   "showTime": show_time, "width": width}]
    if with_anchor:
        components.append({"type": "UISceneAnchor"})
    return {"components": components, "children": [
        node("Back", [stretch(-3), image("#0d1626e6", "RoundedRectangle", cornerRadius=10)]),
        node("White", [stretch(), {"type": "Slider", "fillRect": "/White/Fill", "value": 1, "interactable": False}],
             [node("Fill", [stretch(), image("#ffffff40", "RoundedRectangle", cornerRadius=8)])]),
        node("Fill Area", [stretch(3)],
             [node("Fill", [stretch(), image("#4cd964" if not with_anchor else "#ff453a", "RoundedRectangle",
                                             cornerRadius=7)])]),
        node("Marker", [rect((0, 0), (14, 52), (1, 0.5)), image(WHITE, "RoundedRectangle", cornerRadius=6),
                        scale(1, 1.8, 0.25, 0.25, True),
                        {"type": "TweenColor", "valueIn": WHITE, "valueOut": "#ffd60a", "timeIn": 0.4,
                         "timeOut": 0.4, "startState": True}]),
    ]}


def hud():
    write("UI Health Bar", health_bar("UI Health Bar", 300, True, False, 2))
    write("UI Player HP", health_bar("UI Player HP", 560, False, True, 2))
    write("UI Health Bar Area", area("UI Health Bar Area",
                                     {"type": "UIHealthBarArea", "healthBarPrefab": "template:UI Health Bar"}))
    corners = []
    for cname, sx, sy in (("Top Left", -1, 1), ("Top Right", 1, 1), ("Bottom Left", -1, -1), ("Bottom Right", 1, -1)):
        corners.append(node(cname, [
            rect((sx * 14, sy * 14), (30, 30))],
            [node("Bar H", [rect((0, sy * 12), (30, 8)), image(WHITE, "RoundedRectangle", cornerRadius=3)]),
             node("Bar V", [rect((sx * 12, 0), (8, 30)), image(WHITE, "RoundedRectangle", cornerRadius=3)])]))
        corners[-1]["components"].append(position((sx * 14, sy * 14), (sx * 46, sy * 46), 0.35))
    write("UI Hit Marker", {"components": [
        rect((0, 0), (120, 120)),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        alpha(False, 0.08, 0.3, triggerOutWhenInComplete=True, disactiveWhenOut=True, activeWhenIn=True),
        {"type": "UIHitMarker", "tl": "/Top Left:TweenPosition", "tr": "/Top Right:TweenPosition",
         "bl": "/Bottom Left:TweenPosition", "br": "/Bottom Right:TweenPosition"},
    ], "children": corners})
    write("UI Hit Marker Area", area("UI Hit Marker Area", {"type": "UIHitMarkerArea",
                                                            "hitHintPrefab": "template:UI Hit Marker",
                                                            "minInterval": 0.1}))
    write("UI Click Circle", {"components": [
        rect((0, 0), (132, 132)),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        alpha(False, 0.05, 0.35, triggerOutWhenInComplete=True),
        scale(1, 0.4, 0.3, 0.3, False),
        {"type": "UIClickCircle"},
    ], "children": [
        node("Ring", [stretch(), image("#ffffffe6", "Ring", ringWidth=0.14)]),
        node("Dot", [rect((0, 0), (22, 22)), image("#ffffffb3", "Circle")]),
    ]})
    # Takes presses over the whole page; the firing surface goes on the same object.
    write("UI Click Circle Area", {"components": [
        stretch(), image("#00000000", raycast=True),
        {"type": "UIClickCircleArea", "clickCircle": "/Ring:UIClickCircle", "hapticType": "LightImpact"},
    ], "children": [{"template": "UI Click Circle", "name": "Ring"}]})
    steps = [
        {"alpha": 0, "scale": 0.5, "offset": [0, 0], "ease": "OutBack", "time": 0.2},
        {"alpha": 1, "scale": 1.2, "offset": [0, 40], "ease": "OutQuad", "time": 0.5},
        {"alpha": 1, "scale": 1, "offset": [0, 80], "ease": "InQuad", "time": 0.3},
        {"alpha": 0, "scale": 0.9, "offset": [0, 120], "ease": "Linear", "time": 0},
    ]
    write("UI Hud Item", {"components": [
        rect((0, 0), (240, 72)),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        alpha(False), scale(1, 0, 0.2, 0.2, False),
        {"type": "UIHudItem", "text": "/Label:Text", "audio": "record:Audio UI Coin", "stepInfos": steps},
    ], "children": [
        node("Label", [stretch(), text("", 48, GOLD), position((0, 0), (0, 0))]),
    ]})
    write("UI Hud Area", area("UI Hud Area", {"type": "UIHudArea", "prefabInfos": [
        {"type": "AddPoint", "prefab": "template:UI Hud Item"}]}))


# --- Slot backgrounds -----------------------------------------------------------------------------

def png(path, width, height, pixel):
    rows = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(width)) for y in range(height))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def slot_background(path, fill, rim, rim_width):
    size, radius = 96, 30

    def pixel(x, y):
        # Distance outside the rounded square, sampled at the pixel centre.
        cx, cy = x + 0.5, y + 0.5
        qx = max(abs(cx - size / 2) - (size / 2 - radius), 0)
        qy = max(abs(cy - size / 2) - (size / 2 - radius), 0)
        d = (qx * qx + qy * qy) ** 0.5 - radius
        cover = min(max(0.5 - d, 0), 1)
        edge = min(max(d + rim_width + 0.5, 0), 1)
        r = [round(fill[i] * (1 - edge) + rim[i] * edge) for i in range(3)]
        a = round((fill[3] * (1 - edge) + 255 * edge) * cover)
        return (*r, a)
    png(path, size, size, pixel)


def stage_marker(path, fill, rim):
    size = 64

    def pixel(x, y):
        d = ((x + 0.5 - size / 2) ** 2 + (y + 0.5 - size / 2) ** 2) ** 0.5 - (size / 2 - 1)
        cover = min(max(0.5 - d, 0), 1)
        edge = min(max(d + 6.5, 0), 1)
        return (*[round(fill[i] * (1 - edge) + rim[i] * edge) for i in range(3)], round(255 * cover))
    png(path, size, size, pixel)


def main():
    pop_tips()
    home_map()
    counters()
    weapon_slot()
    hud()
    stage_marker(os.path.join(SPRITES, "UI Stage Ahead.png"), (150, 160, 176), (236, 240, 246))
    stage_marker(os.path.join(SPRITES, "UI Stage Passed.png"), (52, 199, 89), (236, 240, 246))
    slot_background(os.path.join(SPRITES, "UI Slot Normal.png"), (13, 22, 38, 210), (120, 134, 156), 4)
    slot_background(os.path.join(SPRITES, "UI Slot Selected.png"), (40, 30, 10, 230), (255, 176, 32), 8)


if __name__ == "__main__":
    main()
