#!/usr/bin/env python3
"""Writes the compliance and loading screens as content: the real-name template, the toast
overlay, the loading scene with the agreement dialog, and a small scene that shows the real-name
screens over a backdrop. Run from the repository root: python3 tools/screens/make.py"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

INK = "#1d2433"
PANEL = "#f4f1ea"
BLUE = "#2e86de"
GREY = "#6b7280"
BACKDROP = "#0b1220E6"


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max or anchor_min),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (1, 1))


def image(color, shape=None, raycast=False, image_type=None, **extra):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if image_type:
        c["imageType"] = image_type
    if shape:
        c["shape"] = shape
        if shape == "RoundedRectangle":
            c["cornerRadius"] = extra.pop("corner", 24)
    c.update(extra)
    return c


def text(value="", size=34, color=INK, align="MiddleCenter", wrap=True):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align, "wrap": wrap,
            "raycastTarget": False}


def label(name, term, r, size=34, color=INK, align="MiddleCenter", wrap=True):
    return {"name": name, "components": [r, text("", size, color, align, wrap), {"type": "UILocText", "term": term}]}


def button(name, term, r, calls, color=BLUE, text_color="#ffffff", size=38):
    return {"name": name, "components": [r, image(color, "RoundedRectangle", True, corner=22),
                                         {"type": "Button", "highlightedColor": "#eeeeee", "pressedColor": "#b0b0b0",
                                          "onClick": [{"target": t, "call": c} for t, c in calls]}],
            "children": [label("Label", term, fill(), size, text_color, wrap=False)]}


def input_field(name, base, placeholder_term, r, limit):
    return {"name": name, "components": [
        r, image("#ffffff", "RoundedRectangle", True, corner=14),
        {"type": "InputField", "textComponent": f"{base}/{name}/Text", "placeholder": f"{base}/{name}/Placeholder",
         "characterLimit": limit}],
        "children": [
            {"name": "Text", "components": [rect((0, 0), (1, 1), size=(-48, 0)), text("", 36, INK, "MiddleLeft", False)]},
            label("Placeholder", placeholder_term, rect((0, 0), (1, 1), size=(-48, 0)), 32, "#8a9099", "MiddleLeft",
                  False)]}


def pop(size, children, name="Panel", disactive=False, color=PANEL):
    """A panel that pops in by scale; one that hides itself starts hidden."""
    return {"name": name, "active": not disactive, "components": [
        rect(size=size), image(color, "RoundedRectangle", True, corner=28),
        {"type": "TweenScale", "valueIn": [1, 1, 1], "valueOut": [0, 0, 0], "timeIn": 0.3, "timeOut": 0.2,
         "easeIn": "OutBack", "easeOut": "InCubic", "activeWhenIn": disactive, "disactiveWhenOut": disactive}],
        "children": children}


def page(name, path, panel, backdrop=BACKDROP):
    """A full-screen page: a backdrop that takes every tap, shown and hidden through its UIPage."""
    return {"name": name, "active": False, "components": [
        fill(), image(backdrop, raycast=True),
        {"type": "UIPage", "activeWhenIn": True, "disactiveWhenOut": True, "delayDisactive": 0.4,
         "onIn": [{"target": f"{path}/Panel:TweenScale", "call": "In"}],
         "onOut": [{"target": f"{path}/Panel:TweenScale", "call": "Out"}]}],
        "children": [panel]}


def real_name():
    rn = "/:UIRealName"
    area = "/Input Page/Input Area"
    input_area = {"name": "Input Area", "components": [
        rect(size=(1200, 800)), image(PANEL, "RoundedRectangle", True, corner=28),
        {"type": "TweenPosition", "valueIn": [0, 0, 0], "valueOut": [0, -1400, 0], "timeIn": 0.45, "timeOut": 0.35,
         "easeIn": "OutCubic", "easeOut": "InCubic"}],
        "children": [
            label("Title", "realname_title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(1100, 70)), 52),
            label("Hint", "realname_hint", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -120), size=(1080, 100)), 30, GREY),
            label("Name Label", "realname_name", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -235), size=(1000, 50)), 32,
                  INK, "MiddleLeft", False),
            input_field("Name Field", area, "realname_name_placeholder",
                        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -290), size=(1000, 100)), 20),
            label("Id Label", "realname_id", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -410), size=(1000, 50)), 32, INK,
                  "MiddleLeft", False),
            input_field("Id Field", area, "realname_id_placeholder",
                        rect((0.5, 1), pivot=(0.5, 1), pos=(0, -465), size=(1000, 100)), 18),
            button("Submit", "realname_submit", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 60), size=(460, 120)),
                   [(rn, "OnSubmit")]),
        ]}

    # Notices over the light form are dark, so they stand apart from it.
    def notice(name, term, call):
        return pop((960, 480), [
            label("Message", term, rect((0.5, 1), pivot=(0.5, 1), pos=(0, -50), size=(860, 240)), 38, "#f4f1ea"),
            button("OK", "realname_ok", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(360, 110)), [(rn, call)]),
        ], name=name, disactive=True, color="#26324a")

    input_page = {"name": "Input Page", "active": False, "components": [
        fill(), image(BACKDROP, raycast=True),
        {"type": "UIPage", "activeWhenIn": True, "disactiveWhenOut": True, "delayDisactive": 0.5,
         "onIn": [{"target": f"{area}:TweenPosition", "call": "In"}],
         "onOut": [{"target": f"{area}:TweenPosition", "call": "Out"}]}],
        "children": [input_area,
                     notice("Id Error Popup", "realname_invalid", "OnErrorPopupAreaTouchOK"),
                     notice("Not Adult Popup", "realname_minor", "OnNotAdultPopupAreaTouchOK")]}

    reminder = page("Reminder Page", "/Reminder Page", pop((1000, 520), [
        label("Title", "realname_reminder_title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(900, 70)), 46),
        label("Message", "realname_reminder", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -130), size=(900, 170)), 36),
        button("OK", "realname_ok", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(360, 110)),
               [("/Reminder Page:UIPage", "Out")]),
    ]), "#0b1220B3")

    exit_page = page("Exit Page", "/Exit Page", pop((1160, 600), [
        label("Title", "realname_exit_title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(1060, 70)), 46),
        {"name": "Message", "components": [rect((0.5, 1), pivot=(0.5, 1), pos=(0, -130), size=(1060, 220)),
                                           text("", 40)]},
        button("Exit", "realname_exit", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 50), size=(420, 110)),
               [(rn, "OnExitGame")], color="#c0392b"),
    ]), "#0b1220F2")

    return {"name": "UI Real Name", "components": [
        {"type": "Canvas", "matchWidthOrHeight": 1, "sortOrder": 500},
        {"type": "UIRealName", "inputPage": "/Input Page:UIPage", "inputArea": f"{area}:TweenPosition",
         "nameTextField": f"{area}/Name Field:InputField", "idTextField": f"{area}/Id Field:InputField",
         "idErrorPopupArea": "/Input Page/Id Error Popup:TweenScale",
         "notAdultPopupArea": "/Input Page/Not Adult Popup:TweenScale",
         "reminderPopupPage": "/Reminder Page:UIPage", "exitGamePopupPage": "/Exit Page:UIPage",
         "exitGamePopupText": "/Exit Page/Panel/Message:Text"}],
        "children": [input_page, reminder, exit_page]}


def toast():
    return {"name": "PF Toast", "components": [
        {"type": "Canvas", "matchWidthOrHeight": 1, "sortOrder": 2000},
        {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False, "interactable": False},
        {"type": "UIToast", "group": "/:CanvasGroup", "label": "/Panel/Label:Text"}],
        "children": [{"name": "Panel", "components": [
            rect((0.5, 0), pivot=(0.5, 0), pos=(0, 150), size=(1300, 130)),
            image("#1b1b1fE8", "RoundedRectangle", corner=40)],
            "children": [{"name": "Label", "components": [rect((0, 0), (1, 1), size=(-60, 0)),
                                                          text("", 34, "#ffffff")]}]}]}


def loading():
    canvas = "/UI Canvas"
    dialog = f"{canvas}/Privacy Dialog"
    loader = f"{canvas}:UILoading"
    panel = pop((1440, 760), [
        label("Title", "privacy_title", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -40), size=(1300, 80)), 52),
        label("Body", "privacy_body", rect((0.5, 1), pivot=(0.5, 1), pos=(0, -140), size=(1300, 280)), 34, INK,
              "UpperLeft"),
        button("Policy", "privacy_read_policy", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 210), size=(640, 96)),
               [(loader, "OpenPrivacyPolicyURL")], color="#dfe6f3", text_color=BLUE, size=34),
        button("Cancel", "privacy_cancel", rect((0.5, 0), pivot=(1, 0), pos=(-30, 60), size=(420, 120)),
               [(loader, "DisAgreed"), (f"{dialog}:UIPrivacy", "OnCancel")], color=GREY),
        button("Agree", "privacy_agree", rect((0.5, 0), pivot=(0, 0), pos=(30, 60), size=(420, 120)),
               [(loader, "Agreed"), (f"{dialog}:UIPrivacy", "OnAgree")]),
    ])
    privacy = page("Privacy Dialog", dialog, panel, "#0b1220C0")
    privacy["components"].append({"type": "UIPrivacy"})
    ui = {"name": "UI Canvas", "components": [
        {"type": "Canvas", "matchWidthOrHeight": 1},
        {"type": "UILoading", "bar": f"{canvas}/Bar/Fill:Image", "privacyDialog": f"{dialog}:UIPage",
         "targetScene": "SC Start"}],
        "children": [
            {"name": "Background", "components": [fill(), image("#1c3b63", "Gradient")]},
            label("Title", "loading_title", rect(pos=(0, 120), size=(1600, 160)), 120, "#f4f1ea", wrap=False),
            label("Status", "loading_status", rect((0.5, 0), pivot=(0.5, 0), pos=(0, 220), size=(1200, 60)), 34,
                  "#dfe6f3", wrap=False),
            # Square ends: a filled image cuts its picture, so a rounded one would show a tapered
            # left end; a light rim around a dark track frames the fill at every fraction.
            {"name": "Bar", "components": [rect((0.5, 0), pivot=(0.5, 0), pos=(0, 150), size=(1200, 48)),
                                           image("#dfe6f3", "None")],
             "children": [{"name": "Track", "components": [rect((0, 0), (1, 1), size=(-8, -8)),
                                                           image("#0b1220", "None")]},
                          {"name": "Fill", "components": [
                              rect((0, 0), (1, 1), size=(-16, -16)),
                              image("#f2b134", "None", image_type="Filled", fillMethod="Horizontal",
                                    fillAmount=0)]}]},
            privacy]}
    camera = {"name": "Main Camera", "components": [
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#101727"}]}
    anti = {"name": "Anti Addiction", "components": [{"type": "AntiAddiction"}]}
    return {"name": "SC Loading", "children": [camera, anti, ui]}


def showcase():
    camera = {"name": "Main Camera", "components": [
        {"type": "Camera", "clearFlags": "SolidColor", "backgroundColor": "#23344f"}]}
    backdrop = {"name": "UI Canvas", "components": [{"type": "Canvas", "matchWidthOrHeight": 1}], "children": [
        {"name": "Background", "components": [fill(), image("#2c4a7a", "Gradient")]},
        label("Title", "realname_showcase", rect(pos=(0, 300), size=(1600, 120)), 72, "#f4f1ea", wrap=False)]}
    anti = {"name": "Anti Addiction", "components": [{"type": "AntiAddiction"}]}
    # As a game screen would: the controller is made on first access and its timer started.
    start = {"name": "Real Name Start Up", "components": [{"type": "RealNameStartUp"}]}
    return {"name": "SC Real Name Showcase", "children": [camera, backdrop, anti, start]}


def write(kind, doc):
    path = os.path.join(ROOT, kind, doc["name"] + ".json")
    with open(path, "w", encoding="utf-8") as out:
        json.dump(doc, out, ensure_ascii=False, indent=1)
        out.write("\n")


if __name__ == "__main__":
    write("templates", real_name())
    write("templates", toast())
    write("scenes", loading())
    write("scenes", showcase())
