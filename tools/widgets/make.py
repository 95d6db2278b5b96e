#!/usr/bin/env python3
"""Writes the HUD, counter and slot widget templates into content/templates/, the two slot
backgrounds into content/sprites/ and the HUD showcase into content/scenes/. A rerun gives the
same files. With --out DIR the files go under DIR/templates, DIR/sprites and DIR/scenes instead."""
import json
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from uinodes import node, rect, stretch  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = sys.argv[sys.argv.index("--out") + 1] if "--out" in sys.argv else os.path.join(ROOT, "content")
TEMPLATES = os.path.join(OUT, "templates")
SPRITES = os.path.join(OUT, "sprites")
SCENES = os.path.join(OUT, "scenes")

PANEL = "#0d1626cc"
WHITE = "#ffffff"
GOLD = "#ffc83d"
RED = "#ff3b30"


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
        rect((0, 0), (560, 72)),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        alpha(False, 0.3, 0.3, easeIn="OutCubic"),
        scale(1, 0, 0.3, 0.3, False),
        position((0, 0), (0, 0)),
        {"type": "UIPopTipItem", "text": "/Label:Text"},
    ], "children": [
        node("Back", [stretch(), image("#0d1626eb", "RoundedRectangle", cornerRadius=36)]),
        node("Label", [stretch(12), text("", 36, WHITE)]),
    ]})
    # Five tips on screen at most (slots 1 to 5); slot 6 is where they leave.
    steps = [{"alpha": 0, "scale": 0.6, "offset": [0, -60], "stayTime": 10}]
    # Older tips shrink a little and fade a little: half-transparent text is lost on the bright
    # desert, and the smallest keeps its 36-unit text above 28 units.
    for k, (a, sc, stay) in enumerate(((1, 1, 3), (0.95, 0.94, 2.6), (0.9, 0.88, 2.2), (0.85, 0.84, 1.8), (0.75, 0.8, 1.4))):
        steps.append({"alpha": a, "scale": sc, "offset": [0, 74 * k], "stayTime": stay})
    steps.append({"alpha": 0, "scale": 0.7, "offset": [0, 74 * 5 + 40], "stayTime": 1})
    write("UI Pop Tip", {"components": [
        rect((0, -40), (560, 72), (0.5, 0.5)),
        {"type": "CanvasGroup", "blocksRaycasts": False},
        {"type": "UIPopTip", "addTime": 0.35, "timeStep": 0.3, "stepInfos": steps,
         "popTipItemPrefab": "template:UI Pop Tip Item"},
    ]})


# --- Home map and counters ------------------------------------------------------------------------

def home_map():
    # A reward stage ahead shows its present, so the player sees it coming.
    for name, shape, size, ahead in (("UI Level Item", "Circle", 56, "Marker Level"),
                                     ("UI Level Item Reward", "RoundedRectangle", 64, "Marker Reward")):
        write(name, {"components": [
            rect((0, 0), (size, size), (0, 1), pivot=(0, 1)),
            image("#ffffff", shape, cornerRadius=14, preserveAspect=True),
            {"type": "UILevelItem", "image": "/:Image", "noPassSprite": "sprite:" + ahead, "passSprite": "sprite:Marker Level Done"},
        ]})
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
        node("Boss", [rect((0, 0), (88, 88), (0, 1), pivot=(0, 1)), image(WHITE, sprite="Marker Boss", preserveAspect=True)]),
        node("Endless", [rect((0, 0), (120, 88), (0, 1), pivot=(0, 1)), text("∞", 72, GOLD)], active=False),
    ]})
    # The area's picture (set by each marker's scene) sits in a frame that takes the marker's colour;
    # the number stands on a light plate in its corner, so the red and green of the current and
    # passed areas read against any picture. An empty number shows the marker's own area.
    write("UI Map Area", {"components": [
        rect((0, 0), (320, 320)),
        {"type": "UIMapArea", "level": 0, "areaImage": "/:Image", "areaText": "/Plate/Number:Text"},
        image("#9aa4b5a0", "RoundedRectangle", cornerRadius=44),
    ], "children": [
        node("Picture", [stretch(14), image(WHITE, "RoundedRectangle", cornerRadius=32, preserveAspect=True)]),
        node("Plate", [rect((18, -18), (104, 104), (0, 1), pivot=(0, 1)), image("#f4f6fa", "Circle")], [
            node("Ring", [stretch(-4), image("#0d1626", "Ring", ringWidth=0.06)]),
            node("Number", [stretch(), text("", 56, "#4a5468")]),
        ]),
    ]})


def counters():
    write("UI Level Info", {"components": [
        rect((0, -40), (620, 150), (0.5, 1), pivot=(0.5, 1)),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        # Shown as a level starts, then out of the fight's way.
        alpha(False, 0.5, 0.5, triggerOutWhenInComplete=True, delayOut=2.5),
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
            node("Icon", [rect((50, 0), (68, 68), (0, 0.5)), image(WHITE, sprite="Icon " + icon, preserveAspect=True)]),
            node("Count", [rect((-20, 0), (110, 80), (1, 0.5), pivot=(1, 0.5)), text("0", 52, WHITE, "MiddleRight"),
                           scale(1, 1.5, 0.25, 0.25, True)]),
        ]})
    write("UI Life Counter", {"components": [
        rect((0, 0), (210, 96), (0, 1), pivot=(0, 1)),
        {"type": "UILifeCounter", "text": "/Count:Text", "icon": "/Icon:TweenScale"},
    ], "children": [
        node("Back", [stretch(), image(PANEL, "RoundedRectangle", cornerRadius=24)]),
        node("Icon", [rect((50, 0), (68, 68), (0, 0.5)), image(WHITE, sprite="Icon HP", preserveAspect=True),
                      scale(1, 1.6, 0.3, 0.3, True)]),
        node("Count", [rect((-20, 0), (110, 80), (1, 0.5), pivot=(1, 0.5)), text("0", 52, WHITE, "MiddleRight")]),
    ]})
    write("UI Mission Target", {"components": [
        rect((0, 0), (580, 88), (0, 1), pivot=(0, 1)),
        image(PANEL, "RoundedRectangle", cornerRadius=24),
        {"type": "UIMissionTarget", "text": "/Line:Text", "mission": "mission_destroy_vehicles", "maxAmount": 5},
    ], "children": [
        node("Icon", [rect((44, 0), (56, 56), (0, 0.5)), image(WHITE, sprite="Icon Mission", preserveAspect=True)]),
        node("Line", [rect((40, 0), (-104, 0), (0, 0), (1, 1)), text("", 34, WHITE, "MiddleLeft")]),
    ]})
    write("UI Coin", {"components": [
        rect((0, 0), (280, 96), (1, 1), pivot=(1, 1)),
        image(PANEL, "RoundedRectangle", cornerRadius=48),
        {"type": "UICoin", "coinText": "/Amount:Text"},
    ], "children": [
        node("Icon", [rect((50, 0), (68, 68), (0, 0.5)), image(WHITE, sprite="Icon Coin", preserveAspect=True)]),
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
        node("Ammo Out", [stretch(8), image("#ff3b3000", "RoundedRectangle", cornerRadius=26),
                          {"type": "TweenColor", "valueIn": "#ff3b3080", "valueOut": "#ff3b3000",
                           "timeIn": 0.25, "timeOut": 0.25, "startState": False}]),
        node("Reload", [stretch(8), image("#000000a0", "RoundedRectangle", cornerRadius=26, imageType="Filled",
                                          fillMethod="Radial", fillOrigin=2, fillAmount=0)]),
        # Over the tints, so the name stays readable while the slot reloads or runs dry.
        node("Name", [rect((0, 14), (-20, 44), (0, 0), (1, 0), (0.5, 0)), text("", 30, WHITE)]),
    ]})


# --- In-level HUD ---------------------------------------------------------------------------------

def health_bar(name, width, with_anchor, start_shown, show_time):
    components = [rect((0, 0), (width, 35)),
                  {"type": "CanvasGroup", "alpha": 1 if start_shown else 0, "blocksRaycasts": False},
                  alpha(start_shown, 0.15, 0.4),
                  {"type": "Slider", "fillRect": "/Fill Area/Fill", "value": 1, "interactable": False},
                  {"type": "UIHealthBar", "marker": "/Fill Area/Fill/Marker:Image", "sliderWhite": "/White:Slider",
                   "showTime": show_time, "width": width}]
    if with_anchor:
        components.append({"type": "UISceneAnchor"})
    return {"components": components, "children": [
        node("Back", [stretch(-3), image("#0d1626e6", "RoundedRectangle", cornerRadius=10)]),
        # Nothing moves the white slider; it stays without a picture of its own.
        node("White", [stretch(), {"type": "Slider", "value": 1, "interactable": False}]),
        # The marker rides on the end of the fill, where the value stands.
        node("Fill Area", [stretch(3)],
             [node("Fill", [stretch(), image("#4cd964" if not with_anchor else "#ff453a", "RoundedRectangle",
                                             cornerRadius=7)],
                   [node("Marker", [rect((0, 0), (10, 47), (1, 0.5)), image(WHITE, "RoundedRectangle", cornerRadius=4),
                                    scale(1, 1.8, 0.25, 0.25, True),
                                    {"type": "TweenColor", "valueIn": WHITE, "valueOut": "#ffd60a", "timeIn": 0.4,
                                     "timeOut": 0.4, "startState": True}])])]),
    ]}


def hud():
    write("UI Health Bar", health_bar("UI Health Bar", 300, True, False, 2))
    write("UI Player HP", health_bar("UI Player HP", 560, False, True, 2))
    write("UI Health Bar Area", area("UI Health Bar Area",
                                     {"type": "UIHealthBarArea", "healthBarPrefab": "template:UI Health Bar"}))
    # Each corner is one slanted pill on a dark edge, pointing at the hit point.
    corners = []
    for cname, sx, sy in (("Top Left", -1, 1), ("Top Right", 1, 1), ("Bottom Left", -1, -1), ("Bottom Right", 1, -1)):
        corner = node(cname, [rect((sx * 16, sy * 16), (40, 16)), image("#0d1626b3", "RoundedRectangle", cornerRadius=8),
                              position((sx * 16, sy * 16), (sx * 44, sy * 44), 0.45)],
                      [node("Pill", [stretch(3), image(WHITE, "RoundedRectangle", cornerRadius=5)])])
        corner["rotation"] = [0, 0, 45 if sx * sy > 0 else -45]
        corners.append(corner)
    write("UI Hit Marker", {"components": [
        rect((0, 0), (120, 120)),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        alpha(False, 0.08, 0.45, triggerOutWhenInComplete=True, disactiveWhenOut=True, activeWhenIn=True,
              easeOut="InQuad"),
        {"type": "UIHitMarker", "tl": "/Top Left:TweenPosition", "tr": "/Top Right:TweenPosition",
         "bl": "/Bottom Left:TweenPosition", "br": "/Bottom Right:TweenPosition"},
    ], "children": corners})
    write("UI Hit Marker Area", area("UI Hit Marker Area", {"type": "UIHitMarkerArea",
                                                            "hitHintPrefab": "template:UI Hit Marker",
                                                            "minInterval": 0.1}))
    write("UI Click Circle", {"components": [
        rect((0, 0), (132, 132)),
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        alpha(False, 0.05, 0.45, triggerOutWhenInComplete=True, easeOut="InQuad"),
        scale(1, 0.4, 0.3, 0.3, False),
        {"type": "UIClickCircle"},
    ], "children": [
        node("Shade", [stretch(-6), image("#0d162699", sprite="UI Click Circle", preserveAspect=True)]),
        node("Ring", [stretch(), image(WHITE, sprite="UI Click Circle", preserveAspect=True)]),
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
        {"type": "UIHudItem", "text": "/Label/Text:Text", "audio": "record:Audio UI Coin", "stepInfos": steps},
    ], "children": [
        node("Label", [rect((0, 0), (200, 68)), position((0, 0), (0, 0))],
             [node("Back", [stretch(), image("#0d1626b3", "RoundedRectangle", cornerRadius=34)]),
              node("Text", [stretch(), text("", 44, GOLD)])]),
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


def placed(template, name, amin, pos, pivot=None, amax=None):
    return {"template": template, "name": name,
            "set": {"RectTransform.anchorMin": list(amin), "RectTransform.anchorMax": list(amax or amin),
                    "RectTransform.pivot": list(pivot or amin), "RectTransform.anchoredPosition": list(pos)}}


def showcase():
    """The HUD over the targets showcase's still level, played by a showcase driver."""
    with open(os.path.join(ROOT, "content", "scenes", "SC Targets Showcase.json"), encoding="utf-8") as f:
        level = json.load(f)
    keep = [c for c in level["children"] if c["name"] != "Target Area"]
    area = next(c for c in level["children"] if c["name"] == "Target Area")
    targets = [c["name"] for c in area["children"] if c.get("template") in ("PF Truck", "PF Tank", "PF Jeep")]
    hud = [
        {"template": "UI Health Bar Area", "name": "Health Bars"},
        {"template": "UI Hit Marker Area", "name": "Hit Markers"},
        {"template": "UI Hud Area", "name": "Points"},
        {"template": "UI Click Circle Area", "name": "Touch"},
        placed("UI Enemy Counter", "Soldiers", (0, 1), (32, -28)),
        placed("UI Enemy Counter Vehicle", "Vehicles", (0, 1), (262, -28)),
        placed("UI Mission Target", "Mission", (0, 1), (32, -140)),
        placed("UI Player HP", "Player HP", (0.5, 1), (0, -54), (0.5, 0.5)),
        placed("UI Level Info", "Level Info", (0.5, 1), (0, -100), (0.5, 1)),
        placed("UI Coin", "Coin", (1, 1), (-32, -28)),
        placed("UI Pop Tip", "Pop Tips", (1, 0.5), (-340, -150), (0.5, 0.5)),
        placed("UI Weapon Info", "Slot 1", (0.5, 0), (-270, 150), (0.5, 0.5)),
        placed("UI Weapon Info", "Slot 2", (0.5, 0), (0, 150), (0.5, 0.5)),
        placed("UI Weapon Info", "Slot 3", (0.5, 0), (270, 150), (0.5, 0.5)),
    ]
    driver = {"type": "HudShowcase",
              "slots": ["/UI Canvas/Slot %d:UIWeaponInfo" % i for i in (1, 2, 3)],
              "weapons": ["record:Weapon Machine Gun", "record:Weapon Rocket Pod", "record:Weapon Laser"],
              "infantry": "/UI Canvas/Soldiers:UIEnemyCounter", "vehicles": "/UI Canvas/Vehicles:UIEnemyCounter",
              "playerHP": "/UI Canvas/Player HP:UIHealthBar", "levelInfo": "/UI Canvas/Level Info:UILevelInfo",
              "mission": "/UI Canvas/Mission:UIMissionTarget", "healthBars": "/UI Canvas/Health Bars:UIHealthBarArea",
              "hitMarkers": "/UI Canvas/Hit Markers:UIHitMarkerArea", "points": "/UI Canvas/Points:UIHudArea",
              "popTip": "/UI Canvas/Pop Tips:UIPopTip", "touch": "/UI Canvas/Touch:UIClickCircleArea",
              "targets": ["/Target Area/" + t for t in targets], "damage": [0.35, 0.7, 0.15][:len(targets)]}
    scene = {"name": "SC HUD Showcase", "children": keep + [area, {
        "name": "UI Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}, driver], "children": hud}]}
    with open(os.path.join(SCENES, "SC HUD Showcase.json"), "w", encoding="utf-8") as f:
        json.dump(scene, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    for folder in (TEMPLATES, SPRITES, SCENES):
        os.makedirs(folder, exist_ok=True)
    pop_tips()
    home_map()
    counters()
    weapon_slot()
    hud()
    slot_background(os.path.join(SPRITES, "UI Slot Normal.png"), (13, 22, 38, 210), (120, 134, 156), 4)
    slot_background(os.path.join(SPRITES, "UI Slot Selected.png"), (40, 30, 10, 230), (255, 176, 32), 8)
    showcase()


if __name__ == "__main__":
    main()
