#!/usr/bin/env python3
"""Writes the game's screens: the UI root of every level scene ("UI Root Level"), the start scene
"SC Start" with the home menu and the bonus scene "SC Level Bonus". Every page is a UIPage faded
by the alpha tween on its own object; controls are UIButtons bound to the controller's handlers.
Run it after changing any of them: python3 tools/screens/game.py"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from uinodes import node, rect, stretch  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CONTENT = os.path.join(ROOT, "content")

PANEL = "#0d1626e6"
DIM = "#05080fb3"
WHITE = "#ffffff"
GOLD = "#ffc83d"
GREEN = "#2fbf71"
BLUE = "#2f7fd8"
RED = "#e0453a"
GREY = "#4a5568"
GAME = "/:UIGame"


def image(color=WHITE, shape=None, sprite=None, raycast=False, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite and not os.path.exists(os.path.join(CONTENT, "sprites", sprite + ".png")):
        # Until the picture is drawn, a plain shape holds its place.
        shape, sprite = shape or "Circle", None
    if shape:
        c["shape"] = shape
    if sprite:
        c["sprite"] = "sprite:" + sprite
    c.update(extra)
    return c


def text(value="", size=40, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "wrap": False,
            "raycastTarget": False}


def label(name, term, pos, size, font=40, color=WHITE, amin=(0.5, 0.5), align="MiddleCenter"):
    """A fixed text from the tables."""
    return node(name, [rect(pos, size, amin), text("", font, color, align), {"type": "UILocText", "term": term}])


def calls(*bindings):
    return [dict({"target": target, "call": call}, **({"arg": arg} if arg is not None else {}))
            for target, call, arg in bindings]


def button(name, term, pos, size, color, click, amin=(0.5, 0.5), font=44, icon=None, down=None, up=None,
           active=True):
    """A rounded control with a label; `click` is a list of (target, call, arg)."""
    fields = {"type": "UIButton", "audioClick": "record:Audio UI Click", "hapticType": "Selection"}
    if click:
        fields["PointerClick"] = calls(*click)
    if down:
        fields["PointerDown"] = calls(*down)
    if up:
        fields["PointerUp"] = calls(*up)
    children = []
    if icon:
        children.append(node("Icon", [rect((-size[0] / 2 + 56, 0), (64, 64)), image(WHITE, sprite=icon,
                                                                                    preserveAspect=True)]))
    if term:
        off = 30 if icon else 0
        children.append(node("Label", [rect((off, 0), (-2 * off - 24, 0), (0, 0), (1, 1)), text("", font),
                                       {"type": "UILocText", "term": term}]))
    return node(name, [rect(pos, size, amin), image(color, "RoundedRectangle", raycast=True, cornerRadius=size[1] / 2),
                       fields], children, active)


def page(name, children, dim=True, active=True, extra=None, parent=""):
    """A full-screen page shown and hidden through its UIPage, faded by its alpha tween."""
    own = parent + "/" + name
    comps = [stretch(), {"type": "CanvasGroup", "alpha": 0},
             {"type": "TweenAlpha", "valueIn": 1, "valueOut": 0, "timeIn": 0.2, "timeOut": 0.2, "startState": False},
             {"type": "UIPage", "activeWhenIn": True, "disactiveWhenOut": True, "delayDisactive": 0.25,
              "onIn": calls((own + ":TweenAlpha", "In", None)), "onOut": calls((own + ":TweenAlpha", "Out", None))}]
    if dim:
        comps.insert(1, image(DIM, raycast=True))
    if extra:
        comps.extend(extra)
    return node(name, comps, children, active)


def panel(name, pos, size, children, amin=(0.5, 0.5)):
    return node(name, [rect(pos, size, amin), image(PANEL, "RoundedRectangle", cornerRadius=40)], children)


def canvas(children, game_fields):
    game = {"type": "UIGame"}
    game.update(game_fields)
    return {"name": "UI Root", "layer": "UI", "components": [
        {"type": "RectTransform"},
        {"type": "Canvas", "referenceResolution": [1920, 1080], "matchWidthOrHeight": 1, "sortOrder": 0},
        game], "children": children}


# --- Level pages ----------------------------------------------------------------------------------

def slot(i):
    """One weapon selector: a press selects the slot; the slot widget fills it."""
    x = (i - 1) * 270
    return node("Slot %d" % (i + 1), [
        rect((x, 30), (240, 240), (0.5, 0), pivot=(0.5, 0)), image("#00000001", raycast=True),
        {"type": "UIButton", "audioClick": "record:Audio UI Click", "hapticType": "Selection",
         "PointerDown": calls((GAME, "CurWeaponIndex", i))},
    ], [{"template": "UI Weapon Info", "name": "Weapon Info"}])


def page_game():
    fire = node("Fire Area", [
        stretch(), image("#00000000", raycast=True),
        {"type": "UIClickCircleArea", "clickCircle": "/Page Game/Fire Area/Ring:UIClickCircle",
         "hapticType": "LightImpact"},
        {"type": "UIButton", "PointerDown": calls((GAME, "IsFiring", True)),
         "PointerUp": calls((GAME, "IsFiring", False))},
    ], [{"template": "UI Click Circle", "name": "Ring"}])
    top_left = node("Top Left", [rect((40, -30), (900, 110), (0, 1), pivot=(0, 1)),
                                 {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "UpperLeft",
                                  "childControlWidth": False, "childControlHeight": False,
                                  "childForceExpandWidth": False, "childForceExpandHeight": False}], [
        {"template": "UI Enemy Counter", "name": "Infantry"},
        {"template": "UI Enemy Counter Vehicle", "name": "Vehicles"},
        node("Shields", [rect((0, 0), (200, 96)), image(PANEL, "RoundedRectangle", cornerRadius=48)], [
            node("Icon", [rect((-56, 0), (60, 60)), image("#7fd3ff", sprite="Icon Shield", preserveAspect=True)]),
            node("Count", [rect((36, 0), (110, 80)), text("0", 48)]),
        ]),
        node("Time", [rect((0, 0), (200, 96)), image(PANEL, "RoundedRectangle", cornerRadius=48)], [
            node("Icon", [rect((-56, 0), (60, 60)), image(WHITE, sprite="Icon Time", preserveAspect=True)]),
            node("Shadow", [rect((39, -3), (110, 80)), text("15", 48, "#00000099")]),
            node("Count", [rect((36, 0), (110, 80)), text("15", 48)]),
        ]),
    ])
    hp = node("HP", [rect((-190, -50), (640, 60), (1, 1), pivot=(1, 1))], [
        node("Icon", [rect((-290, 0), (56, 56)), image(RED, sprite="Icon HP", preserveAspect=True)]),
        {"template": "UI Player HP", "name": "Bar", "set": {"RectTransform.anchoredPosition": [30, 0]}},
    ])
    buffs = node("Buffs", [rect((40, -160), (600, 80), (0, 1), pivot=(0, 1)),
                           {"type": "HorizontalLayoutGroup", "spacing": 12, "childAlignment": "MiddleLeft",
                            "childControlWidth": False, "childControlHeight": False,
                            "childForceExpandWidth": False, "childForceExpandHeight": False}])
    pause = button("Pause", None, (-40, -30), (110, 110), PANEL, [(GAME, "OnPause", None)], amin=(1, 1))
    pause["components"][0]["pivot"] = [1, 1]
    pause["children"] = [node("Icon", [rect((0, 0), (64, 64)), image(WHITE, sprite="Icon Pause", preserveAspect=True)])]
    slots = node("Slots", [rect((0, 0), (840, 300), (0.5, 0), pivot=(0.5, 0))], [slot(0), slot(1), slot(2)])
    guide = node("Guide", [rect((0, -200), (1000, 120)), image(PANEL, "RoundedRectangle", cornerRadius=60)], [
        label("Text", "flow_guide", (0, 0), (960, 100), 40)], active=False)
    return page("Page Game", [
        fire,
        {"template": "UI Health Bar Area", "name": "Health Bars"},
        {"template": "UI Hud Area", "name": "Hud"},
        {"template": "UI Hit Marker Area", "name": "Hit Markers"},
        # On the right, between the hit points above and the slots below: the aircraft and its aim keep
        # the middle.
        {"template": "UI Pop Tip", "name": "Pop Tips",
         "set": {"RectTransform.anchorMin": [1, 0.5], "RectTransform.anchorMax": [1, 0.5],
                 "RectTransform.anchoredPosition": [-330, -110]}},
        top_left, hp, buffs, pause, slots, guide,
        {"template": "UI Level Info", "name": "Level Info", "set": {"RectTransform.anchoredPosition": [0, -130]}},
    ], dim=False)


def page_try():
    return page("Page Try Weapon", [panel("Panel", (0, 0), (1000, 760), [
        label("Title", "flow_try_title", (0, 300), (900, 90), 60, GOLD),
        node("Area", [rect((0, 220), (900, 60)), text("", 40)]),
        node("Picture", [rect((0, 60), (420, 220)), image(WHITE, preserveAspect=True)]),
        {"template": "UI Weapon Stars", "name": "Stars", "set": {"RectTransform.anchoredPosition": [0, -80]}},
        node("Name", [rect((0, -140), (900, 64)), text("", 48)]),
        button("Try", "flow_try_accept", (0, -250), (520, 110), GREEN, [(GAME, "OnTryWeapon", None)], icon="Icon Video"),
    ]), button("Skip", "flow_try_skip", (0, -460), (360, 96), GREY, [(GAME, "OnSkipTryWeapon", None)])])


def page_pause():
    return page("Page Pause", [panel("Panel", (0, 0), (820, 640), [
        label("Title", "flow_paused", (0, 220), (700, 100), 72, GOLD),
        button("Resume", "flow_resume", (0, 70), (560, 110), GREEN, [(GAME, "OnResume", None)]),
        button("Restart", "flow_restart", (0, -70), (560, 110), BLUE,
               [(GAME, "IsGamePaused", False), (GAME, "OnRestartLevel", None)]),
        button("Quit", "flow_home", (0, -210), (560, 110), GREY, [(GAME, "OnGameQuit", None)]),
    ])])


def page_succeeded():
    titles = node("Titles", [rect((0, 430), (1200, 140))], [
        page("Normal Title", [label("Text", "flow_level_complete", (0, 0), (1200, 120), 84, GOLD)], dim=False,
             parent="/Page Succeeded/Titles"),
        page("Boss Title", [label("Text", "flow_boss_defeated", (0, 0), (1200, 120), 84, GOLD)], dim=False,
             parent="/Page Succeeded/Titles"),
    ])
    coins = panel("Coins", (0, 265), (900, 200), [
        node("Level", [rect((0, 60), (860, 60)), text("", 40)]),
        node("Icon", [rect((-200, -30), (80, 80)), image(GOLD, sprite="Icon Coin", preserveAspect=True)]),
        node("Amount", [rect((40, -30), (360, 90)), text("+0", 64, GOLD)]),
    ])
    multiply = node("Multiply", [
        rect((0, 95), (560, 110)), image(GREEN, "RoundedRectangle", raycast=True, cornerRadius=55),
        {"type": "UIButton", "audioClick": "record:Audio UI Click", "hapticType": "Selection",
         "PointerClick": calls((GAME, "OnCoinX3Ad", None))}], [
        node("Icon", [rect((-220, 0), (64, 64)), image(WHITE, sprite="Icon Video", preserveAspect=True)]),
        node("Factor", [rect((30, 0), (400, 90)), text("X2", 56)]),
    ])
    store = page("Store", [
        # Two compact cards at full size, between the coin offer above and Continue below.
        node("Cards", [rect((0, -165), (1100, 330))], [
            node("Row", [rect((0, 0), (1100, 330)),
                         {"type": "HorizontalLayoutGroup", "spacing": 50, "childAlignment": "MiddleCenter",
                          "childControlWidth": False, "childControlHeight": False,
                          "childForceExpandWidth": False, "childForceExpandHeight": False}]),
        ]),
        button("Continue", "flow_continue", (0, -430), (480, 110), BLUE, [(GAME, "OnExitTheStore", None)]),
    ], dim=False, parent="/Page Succeeded")
    piece = page("Piece", [panel("Panel", (0, -200), (900, 420), [
        label("Caption", "flow_piece_caption", (0, 160), (860, 60), 40, GOLD),
        node("Picture", [rect((-180, 20), (300, 160)), image("#ffffff55", preserveAspect=True)]),
        node("Fill", [rect((-180, 20), (300, 160)), image(WHITE, preserveAspect=True, imageType="Filled",
                                                          fillMethod="Horizontal", fillAmount=0)]),
        node("Percent", [rect((220, 20), (300, 100)), text("0%", 64)]),
        button("Claim", "flow_piece_claim", (-210, -140), (380, 100), GREEN, [(GAME, "OnPieceAd", None)],
               icon="Icon Video", font=40),
        button("Continue", "flow_continue", (210, -140), (380, 100), BLUE, [(GAME, "OnShowNextLevelLoading", None)],
               font=40),
    ])], dim=False, parent="/Page Succeeded")
    nxt = page("Next Level", [panel("Panel", (0, -300), (900, 200), [
        label("Text", "flow_next_level", (0, 40), (860, 70), 44),
        button("Now", "flow_play_now", (0, -50), (380, 96), GREEN, [(GAME, "OnNextLevel", None)], font=40),
    ])], dim=False, parent="/Page Succeeded")
    boss = page("Boss Reward", [panel("Panel", (0, -200), (900, 300), [
        label("Text", "flow_boss_reward", (0, 60), (860, 70), 44, GOLD),
        button("Continue", "flow_continue", (0, -70), (400, 100), BLUE, [(GAME, "OnBossRewardContinue", None)]),
    ])], dim=False, parent="/Page Succeeded")
    return page("Page Succeeded", [titles, coins, multiply, store, piece, nxt, boss])


def page_failed():
    return page("Page Failed", [panel("Panel", (0, 0), (900, 760), [
        label("Title", "flow_level_failed", (0, 290), (800, 100), 80, RED),
        node("Level", [rect((0, 200), (800, 60)), text("", 40)]),
        button("Revive", "flow_revive", (0, 60), (600, 120), GREEN, [(GAME, "OnKeepPlayingAd", None)], icon="Icon Video"),
        button("Restart", "flow_restart", (0, -90), (600, 110), BLUE, [(GAME, "OnRestartLevel", None)]),
        button("Give Up", "flow_give_up", (0, -230), (600, 110), GREY, [(GAME, "OnApplyLoseProgress", None)]),
    ])])


def page_ad_failed():
    return page("Page Ad Failed", [panel("Panel", (0, 0), (820, 380), [
        label("Text", "flow_no_video", (0, 80), (760, 80), 44),
        button("OK", "flow_ok", (0, -90), (360, 100), BLUE, [("/Page Ad Failed:UIPage", "Out", None)]),
    ])])


def damage_marker():
    return node("Damage Marker", [stretch(), image("#ff1a1a", raycast=False),
                                  {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
                                  {"type": "TweenAlpha", "valueIn": 0, "valueOut": 0.45, "timeIn": 0.35,
                                   "timeOut": 0.1, "startState": True}])


def level_root():
    children = [page_game(), page_try(), page_pause(), page_succeeded(), page_failed(), page_ad_failed(),
                damage_marker()]
    children += store_parts()
    fields = {
        "pageGame": "/Page Game:UIPage", "pagePause": "/Page Pause:UIPage", "pageFailed": "/Page Failed:UIPage",
        "pageSucceeded": "/Page Succeeded:UIPage", "pageAdFailed": "/Page Ad Failed:UIPage",
        "popTipGeneral": "/Page Game/Pop Tips:UIPopTip", "areaHealthBar": "/Page Game/Health Bars:UIHealthBarArea",
        "areaHud": "/Page Game/Hud:UIHudArea", "areaHitMarker": "/Page Game/Hit Markers:UIHitMarkerArea",
        "damageMarker": "/Damage Marker:TweenAlpha", "levelInfo": "/Page Game/Level Info:UILevelInfo",
        "playerHP": "/Page Game/HP/Bar:UIHealthBar",
        "enemyCounterInfantry": "/Page Game/Top Left/Infantry:UIEnemyCounter",
        "enemyCounterVehicle": "/Page Game/Top Left/Vehicles:UIEnemyCounter",
        "weaponInfos": ["/Page Game/Slots/Slot %d/Weapon Info:UIWeaponInfo" % (i + 1) for i in range(3)],
        "tryWeaponPage": "/Page Try Weapon:UIPage", "tryAreaNameText": "/Page Try Weapon/Panel/Area:Text",
        "tryWeaponNameText": "/Page Try Weapon/Panel/Name:Text",
        "tryWeaponImage": "/Page Try Weapon/Panel/Picture:Image",
        "tryWeaponStars": "/Page Try Weapon/Panel/Stars:UIWeaponStars",
        "guideObject": "/Page Game/Guide",
        "timeText": "/Page Game/Top Left/Time/Count:Text", "timeShadowText": "/Page Game/Top Left/Time/Shadow:Text",
        "shieldCountText": "/Page Game/Top Left/Shields/Count:Text", "buffsContainer": "/Page Game/Buffs",
        "weaponSelectorTransform": "/Page Game/Slots",
        "succeededLevelTitle": "/Page Succeeded/Coins/Level:Text", "storePage": "/Page Succeeded/Store:UIPage",
        "coinText": "/Page Succeeded/Coins/Amount:Text", "coinX3AdButton": "/Page Succeeded/Multiply:UIButton",
        "piecePage": "/Page Succeeded/Piece:UIPage", "pieceText": "/Page Succeeded/Piece/Panel/Percent:Text",
        "pieceWeaponImage": "/Page Succeeded/Piece/Panel/Picture:Image",
        "pieceWeaponFillImage": "/Page Succeeded/Piece/Panel/Fill:Image",
        "pieceAdButton": "/Page Succeeded/Piece/Panel/Claim:UIButton",
        "nextLevelPage": "/Page Succeeded/Next Level:UIPage",
        "normalTitle": "/Page Succeeded/Titles/Normal Title:UIPage",
        "bossRewardTitle": "/Page Succeeded/Titles/Boss Title:UIPage",
        "bossRewardPage": "/Page Succeeded/Boss Reward:UIPage",
        "succeededWeaponStore": "/Page Succeeded/Store/Cards",
        "successStoreTransform": "/Page Succeeded/Store/Cards/Row",
        "failedLevelTitle": "/Page Failed/Panel/Level:Text",
    }
    fields.update(store_fields())
    return canvas(children, fields)


def has_template(name):
    return os.path.exists(os.path.join(CONTENT, "templates", name + ".json"))


def store_parts():
    parts = []
    if has_template("UI Weapon List"):
        parts.append({"template": "UI Weapon List", "name": "Weapon List", "active": False})
        close = button("Weapon List Close", "flow_close", (-40, -30), (300, 110), GREY, [(GAME, "OnHideWeaponList", None)],
                       amin=(1, 1), icon="Icon Close", font=40, active=False)
        close["components"][0]["pivot"] = [1, 1]
        parts.append(close)
    if has_template("UI Weapon List Bouns Popup"):
        parts.append({"template": "UI Weapon List Bouns Popup", "name": "Bouns Popup"})
    return parts


def store_fields():
    fields = {}
    # The success store's two cards share their page with the coin offer: its compact card.
    for field, names in (("buffPrefab", ["UI Buff Item"]),
                         ("rewardCardItemPrefab", ["UI Card Item Compact", "UI Card Item"])):
        name = next((n for n in names if has_template(n)), None)
        if name:
            fields[field] = "template:" + name
    if has_template("UI Weapon List"):
        fields["areaWeaponList"] = "/Weapon List:TweenPosition"
        fields["weaponListClose"] = "/Weapon List Close"
    if has_template("UI Weapon List Bouns Popup"):
        fields["bounsPopup"] = "/Bouns Popup:UIWeaponListBounsPopup"
    return fields


# --- Home and bonus scenes ------------------------------------------------------------------------

SOCIAL = ["https://twitter.com/gyregame", "https://www.instagram.com/gyregame", "https://www.facebook.com/gyregame",
          "https://www.youtube.com/@gyregame", "https://gyre.example.com"]


def map_areas():
    """Each area's picture name, after the first scene of its first stage ("SC Level Desert Town": "Desert"),
    as the picture maker names them; the home map shows the first three."""
    with open(os.path.join(CONTENT, "data", "Global Data.json"), encoding="utf-8") as f:
        levels = json.load(f)["Levels"]
    areas = []
    for level in levels[:3]:
        scenes = [s.get("scene", "") for s in level["Stages"] if s.get("scene", "").startswith("SC Level ")]
        areas.append(scenes[0][len("SC Level "):].split(" ")[0] if scenes else "")
    return areas


def map_area_set(index, area):
    values = {"RectTransform.anchoredPosition": [(index - 1) * 420, 0], "UIMapArea.level": index}
    # Until the picture is drawn, the marker's frame and number stand alone.
    if area and os.path.exists(os.path.join(CONTENT, "sprites", "Map Area " + area + ".png")):
        values["Picture:Image.sprite"] = "sprite:Map Area " + area
    return values


def page_menu():
    return page("Page Menu", [
        label("Title", "flow_title", (0, -70), (1200, 160), 120, GOLD, amin=(0.5, 1)),
        {"template": "UI Coin", "name": "Coin", "set": {"RectTransform.anchoredPosition": [-40, -30]}},
        node("Map", [rect((0, 110), (1500, 380))], [
            {"template": "UI Map Area", "name": "Area %d" % (i + 1),
             "set": map_area_set(i, area)} for i, area in enumerate(map_areas())]),
        node("Area", [rect((0, -130), (800, 70)), text("", 52)]),
        node("Stage", [rect((0, -195), (800, 60)), text("", 40, GOLD)]),
        {"template": "UI Home Level", "name": "Stage Track", "set": {"RectTransform.anchoredPosition": [0, -290]}},
        button("Start", "flow_start", (0, 110), (560, 130), GREEN, [(GAME, "OnStart", None)], amin=(0.5, 0), font=60),
        button("Weapons", "flow_weapons", (-560, 110), (360, 110), BLUE,
               [("/Page Menu:UIPage", "Out", None), (GAME, "OnShowWeaponList", None)], amin=(0.5, 0),
               icon="Icon Weapons", font=40),
        button("Options", "flow_options", (560, 110), (360, 110), GREY,
               [("/Page Options:UIPage", "In", None), (GAME, "OnShowOptions", None)], amin=(0.5, 0),
               icon="Icon Settings", font=40),
    ], dim=False)


# A toggle that shows its state: the knob on the right and green when on.
SWITCH = {"type": "UISwitch", "onSprite": "sprite:UI Switch On", "offSprite": "sprite:UI Switch Off"}


def switch_row(name, term, y):
    return node(name, [rect((0, y), (700, 100))], [
        label("Label", term, (-140, 0), (400, 80), 44, WHITE, align="MiddleLeft"),
        node("Switch", [rect((230, 0), (180, 96)), image(WHITE, sprite="UI Switch On", raycast=True,
                                                          preserveAspect=True), SWITCH]),
    ])


def dropdown(name, pos, options, handler, path):
    """A drop-down list whose caption shows the chosen option; `path` is its place in the template."""
    return node(name, [rect(pos, (400, 96)), image(GREY, "RoundedRectangle", raycast=True, cornerRadius=20),
                       {"type": "Dropdown", "options": options, "captionText": path + "/Caption:Text",
                        "onValueChanged": calls((GAME, handler, None))}],
                [node("Caption", [stretch(16), text("", 32)])])


def page_options():
    # The development run's tools, in a column beside the options panel; each shows only there.
    debug = node("Debug", [rect((720, 0), (420, 700))], [
        node("Bonus Boss", [rect((0, 200), (400, 96))], [dropdown("Dropdown", (0, 0), ["0", "1", "2"],
                                                                  "OnSelectBonusboss",
                                                                  "/Page Options/Debug/Bonus Boss/Dropdown")], active=False),
        dropdown("Blood", (0, 90), ["Default", "Green", "None"], "OnSelectBloodType", "/Page Options/Debug/Blood"),
        dropdown("Level", (0, -20), [], "OnSelectLevel", "/Page Options/Debug/Level"),
        button("Unlock All", "flow_unlock_all", (0, -130), (400, 96), BLUE, [(GAME, "OnUnlockAllWeapon", None)],
               font=36, active=False),
        # The switch carries its label, so hiding the switch hides the row.
        node("Green Screen", [rect((0, -240), (400, 100))], [
            node("Switch", [rect((125, 0), (150, 96)), image(WHITE, sprite="UI Switch On", raycast=True,
                                                              preserveAspect=True), SWITCH],
                 [label("Label", "flow_green_screen", (-205, 0), (250, 80), 32, WHITE, align="MiddleLeft")])]),
    ])
    server = node("Server", [rect((0, -350), (700, 60)), text("", 30)])
    return page("Page Options", [panel("Panel", (0, 0), (900, 900), [
        label("Title", "flow_options", (0, 370), (800, 100), 64, GOLD),
        switch_row("Sound", "flow_sound", 240),
        switch_row("Haptic", "flow_haptic", 120),
        button("Privacy", "flow_privacy", (0, 0), (600, 96), BLUE, [(GAME, "OnShowPrivacy", None)], font=40),
        button("Agreement", "flow_agreement", (-160, -120), (290, 96), GREY, [(GAME, "OnShowUserAgreement", None)],
               font=32),
        button("Policy", "flow_policy", (160, -120), (290, 96), GREY, [(GAME, "OnShowPrivacyPolicy", None)], font=32),
        button("Logout", "flow_logout", (0, -240), (600, 96), RED, [("/Page Logout:UIPage", "In", None)], font=40),
        server,
    ]), debug, button("Close", "flow_close", (0, 60), (360, 100), GREY,
               [("/Page Options:UIPage", "Out", None)], amin=(0.5, 0))])


def page_logout():
    return page("Page Logout", [panel("Panel", (0, 0), (900, 420), [
        label("Text", "flow_logout_ask", (0, 90), (860, 120), 40),
        button("Yes", "flow_logout", (-200, -110), (340, 100), RED, [(GAME, "OnLogout", None)], font=40),
        button("No", "flow_close", (200, -110), (340, 100), GREY, [("/Page Logout:UIPage", "Out", None)], font=40),
    ])])


def start_scene():
    root = canvas([page_menu(), page_options(), page_logout()] + store_parts(), dict({
        "pageMenu": "/Page Menu:UIPage", "pageOptions": "/Page Options:UIPage",
        "pageLogoutPopup": "/Page Logout:UIPage",
        "currentLevelText": "/Page Menu/Area:Text", "currentStageText": "/Page Menu/Stage:Text",
        "soundSwitch": "/Page Options/Panel/Sound/Switch:UISwitch",
        "hapticSwitch": "/Page Options/Panel/Haptic/Switch:UISwitch",
        "gdprObject": "/Page Options/Panel/Privacy",
        "bonusBossObject": "/Page Options/Debug/Bonus Boss",
        "bonusBossDropdown": "/Page Options/Debug/Bonus Boss/Dropdown:Dropdown",
        "serverBonusText": "/Page Options/Panel/Server:Text",
        "bloodDropdown": "/Page Options/Debug/Blood:Dropdown",
        "levelDropdown": "/Page Options/Debug/Level:Dropdown",
        "unlockAllWeaponButton": "/Page Options/Debug/Unlock All",
        "greenScreenSwitch": "/Page Options/Debug/Green Screen/Switch:UISwitch",
        "socialMediaUrls": SOCIAL,
    }, **store_fields()))
    template("UI Root Start", root)
    scene("SC Start", backdrop("#16304f") + [{"template": "UI Root Start", "name": "UI Root"}])


def bonus_scene():
    select = []
    fields = {}
    if has_template("UI Select Item"):
        select = [{"template": "UI Select Item", "name": "Page Select Item"}]
        fields["pageSelectItem"] = "/Page Select Item:UIPage"
    template("UI Root Bonus", canvas(select, fields))
    scene("SC Level Bonus", backdrop("#2b1d46") + [{"template": "UI Root Bonus", "name": "UI Root"}])


def backdrop(color):
    return [
        {"name": "Main Camera", "position": [0, 10, -30], "rotation": [15, 0, 0],
         "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": color}]},
        {"name": "Game Manager", "components": [{"type": "GameManager", "levelName": ""}]},
    ]


def scene(name, children):
    with open(os.path.join(CONTENT, "scenes", name + ".json"), "w", encoding="utf-8") as f:
        json.dump({"name": name, "children": children}, f, indent=1, ensure_ascii=False)
        f.write("\n")


def template(name, root):
    root = dict(root)
    root["name"] = name
    with open(os.path.join(CONTENT, "templates", name + ".json"), "w", encoding="utf-8") as f:
        json.dump(root, f, indent=1, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    template("UI Root Level", level_root())
    start_scene()
    bonus_scene()
