#!/usr/bin/env python3
"""Writes the store and card templates and the store showcase scene into content/.

Edit this script, not the files: python3 tools/store/make.py
"""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from uinodes import node, rect, stretch  # noqa: E402

ROOT = os.path.join(os.path.dirname(__file__), "..", "..", "content")

WHITE = "#ffffff"
INK = "#f4f1ea"
DIM = "#aab4c4"
PANEL = "#1b2638"
PANEL_DARK = "#111a29"
GOLD = "#f5c542"
GREEN = "#2f9e55"
RED = "#c0392b"
GREY = "#5b6475"
ORANGE = "#e67e22"
BLUE = "#2e6bcc"


def image(color=WHITE, shape="RoundedRectangle", radius=20, raycast=False, sprite=None, aspect=False):
    c = {"type": "Image", "shape": shape, "cornerRadius": radius, "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = "sprite:" + sprite
    if aspect:
        c["preserveAspect"] = True
    return c


def text(value="", size=32, color=INK, align="MiddleCenter", wrap=False):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
            "raycastTarget": False}


def icon(name, sprite, pos, size, color=WHITE, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    return node(name, [rect(pos, size, anchor, pivot=pivot), image(color, shape="None", sprite=sprite, aspect=True)])


CARD_BACKGROUNDS = {f"{c.lower()}BackgroundImage": f"sprite:Card {c}" for c in ("Red", "Blue", "Purple", "Orange", "Green")}


def label(name, term, pos, size, font=32, color=INK, align="MiddleCenter", anchor=(0.5, 0.5), pivot=(0.5, 0.5),
          wrap=False):
    return node(name, [rect(pos, size, anchor, pivot=pivot), text("", font, color, align, wrap),
                       {"type": "UILocText", "term": term}])


def value_text(name, pos, size, font=32, color=INK, align="MiddleCenter", initial=""):
    return node(name, [rect(pos, size), text(initial, font, color, align)])


def button(name, term, pos, size, color, font=40, calls=(), extra=None, active=True, text_color=WHITE):
    comps = [rect(pos, size), image(color, radius=28, raycast=True), {"type": "UIButton", "audioClick": "record:Audio UI Click",
             "PointerClick": [dict(c) for c in calls]}]
    children = [label("Label", term, (0, 0), (size[0] - 24, size[1] - 16), font, text_color)] if term else []
    children += extra or []
    return node(name, comps, children, active)


def stars_row(name, pos, size=(170, 34), star=30):
    stars = [node(f"Star {i + 1}", [rect((0, 0), (star, star)), image(GOLD, shape="None", sprite="UI Star", aspect=True)])
             for i in range(5)]
    return node(name, [rect(pos, size),
                       {"type": "HorizontalLayoutGroup", "spacing": 4, "childAlignment": "MiddleCenter"},
                       {"type": "UIWeaponStars", "stars": [f"Star {i + 1}" for i in range(5)]}], stars)


def write(kind, name, doc):
    folder = "templates" if kind == "template" else "scenes"
    path = os.path.join(ROOT, folder, name + ".json")
    with open(path, "w", encoding="utf-8") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---------------------------------------------------------------- UI Weapon Item
def weapon_item():
    w, h = 190, 230
    overlay = lambda name, color, children, active=False: node(
        name, [stretch(), image(color, radius=22)], children, active)
    return node("UI Weapon Item", [rect((0, 0), (w, h)), image(WHITE, shape="None", raycast=True, sprite="Card Blue"), {
        "type": "UIWeaponItem",
        "bgImage": "/:Image",
        **CARD_BACKGROUNDS,
        "weaponImage": "/Weapon Image:Image",
        "switchImage": "/Switch:Image",
        "unlockSoltImage": "/New Slot:Image",
        "ad": "/Ad",
        "equipped": "/Equipped",
        "buy": "/Buy",
        "buyCoinText": "/Buy/Price:Text",
        "lockObject": "/Lock",
        "stars": "/Stars:UIWeaponStars",
    }], [
        # A piece weapon ready to claim keeps this picture until it is claimed.
        icon("Weapon Image", "Icon Gift", (0, 24), (160, 120)),
        stars_row("Stars", (0, -52)),
        overlay("Lock", "#000000a0", [icon("Icon", "Icon Lock", (0, 30), (70, 70)),
                                      label("Text", "store_locked", (0, -30), (180, 40), 28, INK)]),
        node("Ad", [rect((-6, -8), (156, 48), (1, 1), pivot=(1, 1)), image(ORANGE, radius=24)],
             [icon("Icon", "Icon Video", (-54, 0), (36, 36)), label("Text", "store_ad_badge", (18, 0), (108, 44), 28, WHITE)],
             active=False),
        node("Equipped", [rect((8, -8), (52, 52), (0, 1), pivot=(0, 1)), image(GREEN, shape="Circle")],
             [icon("Check", "Icon Check", (0, 0), (34, 34))], active=False),
        overlay("Switch", "#f5c54260", [label("Text", "store_put_here", (0, -40), (180, 80), 30, WHITE, wrap=True)]),
        overlay("New Slot", "#0b1220ff", [icon("Icon", "Icon Lock", (0, 50), (70, 70)),
                                          label("Text", "store_new_slot", (0, -10), (180, 60), 30, INK, wrap=True)]),
        node("Buy", [rect((0, -88), (174, 46)), image(PANEL_DARK, radius=23)],
             [icon("Coin", "Icon Coin", (-62, 0), (34, 34)), value_text("Price", (16, 0), (130, 42), 30, GREEN)],
             active=False),
    ])


# ---------------------------------------------------------------- UI Purchase Button
def purchase_button():
    return node("UI Purchase Button", [rect((0, 0), (420, 110)), {"type": "UIButton", "audioClick": "record:Audio UI Click"}, {
        "type": "UIPurchaseButton", "canBG": "/Can", "notBG": "/Not", "needUnlockMoreWeaponTip": "/Tip",
        "priceText": "/Price:Text"}], [
        node("Can", [stretch(), image(GREEN, radius=28, raycast=True)]),
        node("Not", [stretch(), image(GREY, radius=28, raycast=True)], active=False),
        label("Buy", "store_buy", (-120, 0), (150, 60), 36, WHITE),
        icon("Coin", "Icon Coin", (-30, 0), (56, 56)),
        value_text("Price", (100, 0), (190, 70), 44, WHITE, "MiddleLeft"),
        label("Tip", "store_buy_cheaper_first", (0, -88), (520, 50), 28, GOLD),
    ])


# ---------------------------------------------------------------- UI Weapon List Bouns Popup
def bonus_popup():
    return node("UI Weapon List Bouns Popup", [stretch(), image("#000000b0", shape="None", raycast=True),
                                               {"type": "CanvasGroup"},
                                               {"type": "TweenAlpha", "startState": False, "timeIn": 0.25, "timeOut": 0.2,
                                                "activeWhenIn": True, "disactiveWhenOut": True},
                                               {"type": "UIWeaponListBounsPopup", "coinText": "/Panel/Coins:Text"}], [
        node("Panel", [rect((0, 0), (800, 560)), image(PANEL, radius=36, raycast=True)], [
            label("Title", "store_bonus_title", (0, 200), (720, 70), 50, GOLD),
            label("Body", "store_bonus_body", (0, 115), (700, 90), 32, INK, wrap=True),
            icon("Coin Icon", "Icon Coin", (-150, 10), (90, 90)),
            value_text("Coins", (40, 10), (260, 90), 64, GOLD, "MiddleLeft"),
            button("Get", "store_bonus_get", (0, -150), (460, 110), GREEN,
                   calls=[{"target": "/:UIWeaponListBounsPopup", "call": "OnGet"}],
                   extra=[icon("Video", "Icon Video", (-150, 0), (56, 56))]),
            fix_corner(button("Close", None, (30, 30), (96, 96), RED,
                              calls=[{"target": "/:UIWeaponListBounsPopup", "call": "OnClose"}],
                              extra=[icon("Icon", "Icon Close", (0, 0), (56, 56))]), (1, 1)),
        ]),
    ], active=False)


def fix_corner(n, anchor):
    r = n["components"][0]
    r["anchorMin"] = r["anchorMax"] = list(anchor)
    r["pivot"] = list(anchor)
    return n


# ---------------------------------------------------------------- UI Weapon List
def weapon_list():
    slot = lambda i: {"template": "UI Weapon Item", "name": f"Slot {i}",
                      "set": {"RectTransform.sizeDelta": [190, 220], "UIWeaponItem._isEquiped": True,
                              "UIWeaponItem.index": i}}
    list_call = lambda call: {"target": "/:UIWeaponList", "call": call}
    left = node("Left Info", [rect((0, 120), (500, 470)), image(PANEL, radius=30),
                              {"type": "TweenPosition", "relative": True, "valueIn": [0, 0, 0], "valueOut": [-1600, 0, 0],
                               "timeIn": 0.3, "timeOut": 0.25, "startState": False}], [
        node("Picture Back", [rect((0, 70), (440, 280)), image(PANEL_DARK, radius=24)]),
        icon("Weapon Image", "Icon Gift", (0, 70), (400, 250)),
        value_text("Name", (0, -120), (480, 64), 46, WHITE),
        stars_row("Stars", (0, -185), (230, 46), 42),
    ])
    right = node("Right Info", [rect((600, 120), (580, 470)), image(PANEL, radius=30),
                                {"type": "TweenPosition", "relative": True, "valueIn": [0, 0, 0], "valueOut": [1600, 0, 0],
                                 "timeIn": 0.3, "timeOut": 0.25, "startState": False}], [
        label("Damage Label", "store_damage", (-100, 170), (340, 56), 32, DIM, "MiddleLeft"),
        value_text("Damage", (170, 170), (200, 56), 44, WHITE, "MiddleRight"),
        label("Interval Label", "store_fire_interval", (-100, 95), (340, 56), 32, DIM, "MiddleLeft"),
        value_text("Interval", (170, 95), (200, 56), 44, WHITE, "MiddleRight"),
        {"template": "UI Purchase Button", "name": "Purchase", "position": [0, -60, 0],
         "set": {"RectTransform.anchoredPosition": [0, -60],
                 "UIButton.PointerClick": [{"target": "../..:UIWeaponList", "call": "OnPurchase"}]}},
        button("Ad Button", "store_unlock_video", (30, -60), (460, 110), ORANGE, 34, [list_call("OnShowAd")], active=False,
               extra=[icon("Video", "Icon Video", (-190, 0), (56, 56))]),
    ])
    popup = {"template": "UI Weapon List Bouns Popup", "name": "Bouns Popup"}
    return node("UI Weapon List", [stretch(), image("#0d1420f2", shape="None", raycast=True),
                                   {"type": "TweenPosition", "relative": True, "valueIn": [0, 0, 0],
                                    "valueOut": [0, -1400, 0], "timeIn": 0.35, "timeOut": 0.3, "startState": False,
                                    "activeWhenIn": True, "disactiveWhenOut": True},
                                   {"type": "UIWeaponList",
                                    "weaponListContainer": "/List",
                                    "weaponListItemPrefab": "template:UI Weapon Item",
                                    "currentWeaponItems": ["/Slots/Slot 0:UIWeaponItem", "/Slots/Slot 1:UIWeaponItem",
                                                           "/Slots/Slot 2:UIWeaponItem"],
                                    "equipItButonn": "/Equip",
                                    "cancelButonn": "/Cancel",
                                    "purchaseButton": "/Right Info/Purchase:UIPurchaseButton",
                                    "adButton": "/Right Info/Ad Button",
                                    "weaponImage": "/Left Info/Weapon Image:Image",
                                    "weaponNameText": "/Left Info/Name:Text",
                                    "bulletDamageText": "/Right Info/Damage:Text",
                                    "fireIntervalText": "/Right Info/Interval:Text",
                                    "selectedWeaponStars": "/Left Info/Stars:UIWeaponStars",
                                    "rightInfo": "/Right Info:TweenPosition",
                                    "leftInfo": "/Left Info:TweenPosition",
                                    "needUnlockMoreWeaponTip": "/Locked Tip:TweenAlpha",
                                    "bounsPopup": "/Bouns Popup:UIWeaponListBounsPopup"}], [
        label("Title", "store_title", (60, -40), (900, 80), 56, WHITE, "MiddleLeft", (0, 1), (0, 1)),
        # The player's coins, left of the corner where the screen controller puts its close control.
        {"template": "UI Coin", "name": "Coins", "set": {"RectTransform.anchoredPosition": [-370, -37]}},
        label("Slots Label", "store_slots", (-620, 375), (620, 50), 32, DIM),
        node("Slots", [rect((-620, 230), (620, 230)),
                       {"type": "HorizontalLayoutGroup", "spacing": 20, "childAlignment": "MiddleCenter"}],
             [slot(0), slot(1), slot(2)]),
        button("Equip", "store_equip", (-620, 40), (340, 100), BLUE, 40, [list_call("OnEquipIt")], active=False),
        button("Cancel", "store_cancel", (-620, 40), (340, 100), GREY, 40, [list_call("OnCancel")], active=False),
        left,
        right,
        node("List", [rect((0, -330), (1860, 250)),
                      {"type": "HorizontalLayoutGroup", "spacing": 14, "childAlignment": "MiddleCenter"}]),
        node("Locked Tip", [rect((0, -150), (900, 90)), image("#000000d0", radius=45), {"type": "CanvasGroup", "alpha": 0},
                            {"type": "TweenAlpha", "startState": False, "timeIn": 0.2, "timeOut": 0.6, "delayOut": 1.5,
                             "triggerOutWhenInComplete": True}],
             [label("Text", "store_buy_cheaper_first", (0, 0), (860, 80), 34, GOLD)]),
        popup,
    ], active=True)


# ---------------------------------------------------------------- UI Card Item
def card_item():
    return node("UI Card Item", [rect((0, 0), (400, 560)), image(WHITE, shape="None", raycast=True, sprite="Card Blue"),
                                 {"type": "TweenScale", "valueIn": [1.3, 1.3, 1.3], "valueOut": [1, 1, 1], "timeIn": 0.2,
                                  "timeOut": 0.3, "startState": False, "triggerOutWhenInComplete": True},
                                 {"type": "UICardItem",
                                  "backgroundImage": "/:Image",
                                  **CARD_BACKGROUNDS,
                                  "addHPSprite": "sprite:Icon HP",
                                  "addCoinSprite": "sprite:Icon Coin",
                                  "addShieldSprite": "sprite:Icon Shield",
                                  "title": "/Content/Title:Text",
                                  "subTitle": "/Content/Info:Text",
                                  "itemImage": "/Content/Picture:Image",
                                  "weaponStars": "/Content/Stars:UIWeaponStars",
                                  "content": "/Content",
                                  "ownedObject": "/Owned",
                                  "adButton": "/Button:Image",
                                  "buttonText": "/Button/Text:Text"}], [
        node("Content", [stretch()], [
            node("Title Band", [rect((0, -26), (340, 80), (0.5, 1), pivot=(0.5, 1)), image("#00000050", radius=24)]),
            value_text("Title", (0, 220), (360, 70), 44, WHITE),
            node("Picture Back", [rect((0, 50), (250, 250)), image("#ffffff30", shape="Circle")]),
            icon("Picture", "Icon Gift", (0, 50), (200, 200)),
            stars_row("Stars", (0, -100), (220, 40), 36),
            node("Info", [rect((0, -148), (360, 90)), text("", 32, WHITE, "MiddleCenter", True)]),
        ]),
        node("Button", [rect((0, -238), (300, 90)), image(GOLD, radius=30)],
             # One label for both uses: the advert's wording, or the price in the store.
             [label("Text", "card_video", (0, 0), (290, 84), 36, "#2a1d00")], active=False),
        node("Owned", [stretch(), image("#00000090", radius=34)],
             [node("Badge", [rect((0, 40), (160, 160)), image(GREEN, shape="Circle")],
                   [icon("Check", "Icon Check", (0, 0), (100, 100))]),
              label("Text", "card_taken", (0, -90), (360, 60), 40, WHITE)], active=False),
    ])


# ---------------------------------------------------------------- UI Card Item Compact
# The success store's card: the same parts as the card above, laid out low and wide so two fit
# between the coin offer and the continue control at full size (picture left, price right).
def card_item_compact():
    card = card_item()
    card["name"] = "UI Card Item Compact"
    card["components"][0] = rect((0, 0), (500, 330))
    # A smaller bounce: at full size a 1.3 one would reach the controls above and below.
    next(c for c in card["components"] if c["type"] == "TweenScale")["valueIn"] = [1.08, 1.08, 1.08]
    card["children"] = [
        node("Content", [stretch()], [
            node("Title Band", [rect((0, -16), (460, 66), (0.5, 1), pivot=(0.5, 1)), image("#00000050", radius=22)]),
            value_text("Title", (0, 116), (440, 60), 40, WHITE),
            node("Picture Back", [rect((-118, -38), (190, 190)), image("#ffffff30", shape="Circle")]),
            icon("Picture", "Icon Gift", (-118, -38), (160, 160)),
            stars_row("Stars", (112, 40), (220, 40), 36),
            node("Info", [rect((112, -8), (240, 60)), text("", 30, WHITE, "MiddleCenter", True)]),
            # A price the player cannot pay greys its pill half see-through: a light plate under
            # it keeps the dark figures readable on every card colour.
            node("Price Plate", [rect((112, -92), (236, 96)), image(INK, radius=30)]),
        ]),
        node("Button", [rect((112, -92), (236, 96)), image(GOLD, radius=30)],
             [label("Text", "card_video", (0, 0), (226, 88), 40, "#2a1d00")], active=False),
        node("Owned", [stretch(), image("#00000090", radius=34)],
             [node("Badge", [rect((0, 30), (130, 130)), image(GREEN, shape="Circle")],
                   [icon("Check", "Icon Check", (0, 0), (84, 84))]),
              label("Text", "card_taken", (0, -100), (440, 60), 40, WHITE)], active=False),
    ]
    return card


# ---------------------------------------------------------------- UI Select Item
def select_item():
    call = lambda c: {"target": "/:UISelectItem", "call": c}
    return node("UI Select Item", [stretch(), image("#0d1420e8", shape="None", raycast=True), {"type": "CanvasGroup"},
                                   {"type": "TweenAlpha", "startState": False, "timeIn": 0.3, "timeOut": 0.25},
                                   {"type": "UIPage", "activeWhenIn": True, "disactiveWhenOut": True, "delayDisactive": 0.3,
                                    "onIn": [{"target": "/:TweenAlpha", "call": "In"}],
                                    "onOut": [{"target": "/:TweenAlpha", "call": "Out"}]},
                                   {"type": "UISelectItem", "cardItem": "template:UI Card Item", "items": "/Cards",
                                    "continueButton": "/Continue", "rollButton": "/Roll"}], [
        label("Title", "cards_title", (0, 430), (1400, 90), 64, GOLD),
        label("Hint", "cards_hint", (0, 355), (1400, 60), 34, INK),
        node("Cards", [rect((0, 20), (1400, 600)),
                       {"type": "HorizontalLayoutGroup", "spacing": 70, "childAlignment": "MiddleCenter"}]),
        button("Roll", "cards_roll", (0, -400), (520, 110), ORANGE, 38, [call("OnRoll")],
               extra=[icon("Video", "Icon Video", (-215, 0), (56, 56))]),
        button("Continue", "cards_continue", (0, -400), (520, 110), GREEN, 42, [call("OnContinue")], active=False),
    ])


# ---------------------------------------------------------------- UI Buff Item
def buff_item():
    return node("UI Buff Item", [rect((0, 0), (96, 96)), image(PANEL, radius=20)], [
        icon("Icon", "Icon Gift", (0, 0), (80, 80)),
    ]) | {"components": [rect((0, 0), (96, 96)), image(PANEL, radius=20),
                         {"type": "UIBuffItem", "buffImage": "/Icon:Image"}]}


# ---------------------------------------------------------------- SC Store Showcase
def showcase():
    return {"name": "SC Store Showcase", "children": [
        {"name": "Main Camera", "components": [{"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#101727"}]},
        {"name": "Store Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}],
         "children": [{"template": "UI Weapon List", "name": "Weapon List"}]},
        {"name": "Cards Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1, "sortOrder": 1}],
         "children": [{"template": "UI Select Item", "name": "Select Item", "active": False}]},
        {"name": "Showcase", "components": [{"type": "StoreShowcase",
                                              "weaponList": "/Store Canvas/Weapon List:UIWeaponList",
                                              "selectItem": "/Cards Canvas/Select Item:UIPage"}]},
    ]}


write("template", "UI Weapon Item", weapon_item())
write("template", "UI Purchase Button", purchase_button())
write("template", "UI Weapon List Bouns Popup", bonus_popup())
write("template", "UI Weapon List", weapon_list())
write("template", "UI Card Item", card_item())
write("template", "UI Card Item Compact", card_item_compact())
write("template", "UI Select Item", select_item())
write("template", "UI Buff Item", buff_item())
write("scene", "SC Store Showcase", showcase())
