"""The base scene and the level scenes: one theme per area, a layout drawn from a seed per stage."""
import math
import random

from common import obj, shape, write, material, instance

THEMES = {
    "desert": dict(ground=[0.86, 0.72, 0.5, 1], road=[0.62, 0.52, 0.4, 1], sky=([0.25, 0.5, 0.9], [1.0, 0.85, 0.62], [0.9, 0.75, 0.55]),
                   fog=[0.98, 0.86, 0.68], buildings=["PF Building House", "PF Building Shed"],
                   vehicles=["PF Truck", "PF Jeep"], music="Audio Music Level", launcher="PF Missile Launcher 3"),
    "harbour": dict(ground=[0.5, 0.48, 0.45, 1], road=[0.36, 0.37, 0.4, 1], sky=([0.3, 0.52, 0.85], [0.8, 0.88, 0.95], [0.5, 0.6, 0.7]),
                    fog=[0.78, 0.85, 0.92], buildings=["PF Building Hall", "PF Building House"],
                    vehicles=["PF Truck", "PF Tank"], music="Audio Music Level", launcher="PF Missile Launcher 4"),
    "snow": dict(ground=[0.93, 0.95, 0.98, 1], road=[0.7, 0.74, 0.8, 1], sky=([0.45, 0.6, 0.85], [0.9, 0.93, 0.97], [0.85, 0.88, 0.92]),
                 fog=[0.9, 0.92, 0.96], buildings=["PF Building Shed", "PF Building Hall"],
                 vehicles=["PF Tank", "PF Jeep"], music="Audio Music Level", launcher="PF Missile Launcher 3"),
    "boss": dict(ground=[0.45, 0.42, 0.4, 1], road=[0.3, 0.28, 0.27, 1], sky=([0.35, 0.3, 0.45], [0.95, 0.6, 0.45], [0.5, 0.35, 0.3]),
                 fog=[0.75, 0.55, 0.45], buildings=["PF Building Tower", "PF Building Hall"],
                 vehicles=["PF Tank", "PF Truck"], music="Audio Music Boss", launcher="PF Missile Launcher 6"),
}

# scene, theme, seed, soldiers, vehicles, nests, launchers, buildings, slot weapons 1 and 2
LEVELS = [
    ("SC Level Desert Town", "desert", 11, 8, 2, 1, 5, 4, ["Rocket Pod", "Laser"]),
    ("SC Level Desert Market", "desert", 12, 10, 2, 1, 3, 5, ["Shotgun", "Laser"]),
    ("SC Level Desert Depot", "desert", 13, 10, 3, 1, 3, 4, ["Rocket Pod", "Twin Cannon"]),
    ("SC Level Boss Fortress", "boss", 14, 8, 2, 1, 4, 4, ["Railgun", "Rocket Pod"]),
    ("SC Level Harbour", "harbour", 21, 8, 2, 1, 5, 4, ["Rocket Pod", "Laser"]),
    ("SC Level Harbour Docks", "harbour", 22, 10, 2, 1, 3, 5, ["Plasma Cannon", "Laser"]),
    ("SC Level Harbour Cranes", "harbour", 23, 10, 3, 1, 3, 4, ["Rocket Pod", "Tesla Coil"]),
    ("SC Level Harbour Lighthouse", "harbour", 24, 11, 3, 1, 3, 5, ["Swarm Missile", "Laser"]),
    ("SC Level Boss Battleship", "boss", 25, 11, 3, 2, 3, 4, ["Railgun", "Twin Cannon"]),
    ("SC Level Snow Base", "snow", 31, 8, 2, 1, 5, 4, ["Rocket Pod", "Laser"]),
    ("SC Level Snow Pass", "snow", 32, 9, 2, 1, 3, 4, ["Shotgun", "Laser"]),
    ("SC Level Snow Radar", "snow", 33, 10, 3, 1, 3, 5, ["Rocket Pod", "Plasma Cannon"]),
    ("SC Level Snow Hangar", "snow", 34, 10, 3, 1, 3, 5, ["Tesla Coil", "Laser"]),
    ("SC Level Boss Snow Fortress", "boss", 35, 11, 3, 2, 3, 4, ["Railgun", "Rocket Pod"]),
]

HOVER = dict(hoverHeight=30, hoverRadius=50, hoverSpeed=0.12, aimHeight=0)


def base_scene():
    material("Ground", [1, 1, 1, 1])
    write("templates", "PF Base Scene", obj("PF Base Scene", children=[
        obj("Ground", [
            {"type": "MeshFilter", "primitive": "Plane"},
            {"type": "MeshRenderer", "material": "material:Ground"},
            {"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]},
            {"type": "NavMeshSource"},
        ], scale=(26, 1, 26), layer="Ground"),
    ]))


def layout(rng, count, taken, radius, spacing):
    """Points inside `radius` at least `spacing` from every point taken so far."""
    found = []
    tries = 0
    while len(found) < count and tries < 5000:
        tries += 1
        r = radius * math.sqrt(rng.random())
        a = rng.random() * math.tau
        p = (r * math.cos(a), r * math.sin(a))
        if all(math.dist(p, q) >= spacing for q in taken + found):
            found.append(p)
    taken.extend(found)
    return found


def facing_centre(p):
    return (0, math.degrees(math.atan2(-p[0], -p[1])), 0)


def level(scene, theme_name, seed, soldiers, vehicles, nests, launchers, buildings, extra_weapons):
    theme = THEMES[theme_name]
    rng = random.Random(seed)
    top, horizon, bottom = theme["sky"]
    taken = [(0.0, 0.0)]
    scenery = []
    for i, p in enumerate(layout(rng, buildings, taken, 24, 11)):
        template = theme["buildings"][i % len(theme["buildings"])]
        scenery.append(instance(template, f"Building {i + 1}", (p[0], 0, p[1]), facing_centre(p)))
    for i, p in enumerate(layout(rng, 3, taken, 30, 6)):
        scenery.append(instance("PF Street Lamp", f"Lamp {i + 1}", (p[0], 0, p[1]), (0, rng.uniform(0, 360), 0)))
    for i, p in enumerate(layout(rng, 2, taken, 28, 6)):
        scenery.append(instance("PF Bonus Crate", f"Crate {i + 1}", (p[0], 0, p[1]), (0, rng.uniform(0, 360), 0)))

    targets = []
    for i, p in enumerate(layout(rng, launchers, taken, 16, 7)):
        targets.append(instance(theme["launcher"] if i % 2 else "PF Missile Launcher 6", f"Missile Launcher {i + 1}",
                                (p[0], 0, p[1]), facing_centre(p)))
    for i, p in enumerate(layout(rng, nests, taken, 18, 7)):
        targets.append(instance("PF Machine Gun Nest", f"Gun Nest {i + 1}", (p[0], 0, p[1]), facing_centre(p)))
    for i, p in enumerate(layout(rng, vehicles, taken, 22, 7)):
        template = theme["vehicles"][i % len(theme["vehicles"])]
        targets.append(instance(template, f"{template[3:]} {i + 1}", (p[0], 0, p[1]), (0, rng.uniform(0, 360), 0)))
    idles = ["Idle", "Idle_Rifle", "Sitting"]
    attacks = ["Shoot_Crouch", "Shoot_Prone", "Crouch", "None"]
    for i, p in enumerate(layout(rng, soldiers, taken, 22, 4)):
        rifleman = i % 2 == 0
        sets = {"Enemy.idleAction": idles[i % 3]}
        if rifleman:
            sets["Enemy.onAttackAction"] = attacks[i % 3]
        targets.append(instance("PF Enemy Rifleman" if rifleman else "PF Enemy Scout",
                                f"Enemy {'Rifleman' if rifleman else 'Scout'} {i + 1}", (p[0], 0, p[1]), facing_centre(p), sets=sets))

    weapons = [{"data": "record:Weapon Machine Gun"}] + [{"data": "record:Weapon " + w} for w in extra_weapons]
    children = [
        obj("Render Settings", [{"type": "RenderSettings", "skyTop": top, "skyHorizon": horizon, "skyBottom": bottom,
                                 "ambientSky": [0.6, 0.62, 0.7], "ambientGround": [0.45, 0.4, 0.35], "fog": True,
                                 "fogColor": theme["fog"], "fogStart": 70, "fogEnd": 220}]),
        obj("Sun", [{"type": "Light", "color": [1.0, 0.94, 0.82], "intensity": 0.9}], rotation=(50, -30, 0)),
        obj("Grade", [{"type": "PostProcessVolume", "weight": 1, "saturation": 1.1, "contrast": 1.05, "vignette": 0.2}]),
        obj("Bullet Time Grade", [{"type": "PostProcessVolume", "weight": 0, "saturation": 0.35, "contrast": 1.15,
                                   "vignette": 0.55, "colorFilter": [0.85, 0.92, 1.0]}]),
        obj("Main Camera", [{"type": "Camera", "fieldOfView": 55, "farClipPlane": 400}], position=(0, 40, -60),
            rotation=(30, 0, 0)),
        obj("VCam Overview", [{"type": "VirtualCamera", "priority": 5, "fieldOfView": 50}], position=(0, 70, -55),
            rotation=(50, 0, 0), active=False),
        instance("PF Base Scene", "PF Base Scene", sets={"Ground:MeshRenderer.color": theme["ground"]}),
        shape("Road", "Box", "Ground", (0, 0.02, 0), (6, 0.04, 80), extra=[], rotation=(0, seed * 37 % 180, 0)),
        obj("Game Manager", [dict({"type": "GameManager", "levelName": scene[9:], "weapons": weapons,
                                   "targetArea": "/Target Area", "debrisArea": "/Debris Area",
                                   "audioBGM": "record:" + theme["music"]}, **HOVER)],
            [instance("PF Patroller", "Patroller", (0, 48, HOVER["hoverRadius"]))]),
        obj("Camera Manager", [{"type": "CameraManager", "main": "/Main Camera:Camera", "curVCamName": "Patroller",
                                "vcams": [{"name": "Patroller", "cam": "/Game Manager/Patroller/VCam:VirtualCamera"},
                                          {"name": "Overview", "cam": "/VCam Overview:VirtualCamera"}]}]),
        obj("Time Manager", [{"type": "TimeManager", "bulletTimeCurve": [[0, 0.15], [0.7, 0.3], [1, 1]],
                              "bulletTimeInterval": 2.0, "ppvBulletTime": "/Bullet Time Grade:PostProcessVolume"}]),
        obj("Target Area", children=targets),
        obj("Scenery", children=scenery),
        obj("Debris Area", [{"type": "DebrisArea"}]),
        # The screens of a level (made by tools/screens/game.py).
        {"template": "UI Root Level", "name": "UI Root"},
    ]
    children[7]["components"][1]["color"] = theme["road"]
    if theme_name in ("harbour", "boss"):
        # The quay or the fortress rock stands in open water.
        material("Water", [0.16, 0.36, 0.55, 1])
        children.append(obj("Sea", [
            {"type": "MeshFilter", "primitive": "Plane"},
            {"type": "MeshRenderer", "material": "material:Water"},
            {"type": "BoxCollider", "size": [10, 1, 10], "center": [0, -0.5, 0]},
        ], position=(0, -0.6, 0), scale=(60, 1, 60), layer="Ground"))
        children[6]["scale"] = [0.36, 1, 0.36]
    if theme_name == "snow":
        children.append(obj("Snowman Area", [
            {"type": "SphereCollider", "radius": 20, "isTrigger": True},
            {"type": "SnowmanArea", "snowmanPrefabs": ["template:PF Snowman"], "batchSpawnCount": 2,
             "batchSpawnInterval": 2, "spawnTimeRange": [4, 8], "snowmanCountRange": [3, 6]},
        ], layer="Ignore Raycast"))
    write("scenes", scene, obj(scene, children=children))


def levels():
    base_scene()
    for entry in LEVELS:
        level(*entry)
