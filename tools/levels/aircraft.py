"""The player's aircraft, its projectiles and their impacts."""
from common import obj, shape, write, material, instance


def materials():
    material("Patroller Body", [0.36, 0.42, 0.36, 1])
    material("Patroller Wing", [0.28, 0.33, 0.28, 1])
    material("Patroller Glass", [0.2, 0.5, 0.8, 1])
    for name, colour in [("Tracer Yellow", [1.0, 0.85, 0.3, 1]), ("Tracer Orange", [1.0, 0.55, 0.15, 1]),
                         ("Tracer Blue", [0.35, 0.75, 1.0, 1]), ("Tracer Green", [0.45, 1.0, 0.45, 1]),
                         ("Tracer Purple", [0.85, 0.45, 1.0, 1]), ("Tracer Red", [1.0, 0.3, 0.25, 1]),
                         ("Tracer White", [1.0, 1.0, 0.95, 1])]:
        material(name, colour, lit=False)
    # Drawn by projectiles that carry a buff.
    material("Bullet Heavy", [0.75, 0.8, 0.95, 1], lit=False, double_sided=True)
    material("Bullet Incendiary", [1.0, 0.35, 0.1, 1], lit=False, double_sided=True)
    material("Laser Beam", [0.4, 1.0, 0.6, 0.9], lit=False, blend="Additive")
    material("Railgun Beam", [0.6, 0.8, 1.0, 0.9], lit=False, blend="Additive")


def patroller():
    body = [
        shape("Fuselage", "Capsule", "Patroller Body", (0, 0, 0), (1.2, 1.2, 4.4), rotation=(90, 0, 0)),
        shape("Cockpit", "Sphere", "Patroller Glass", (0, 0.45, 1.2), (0.8, 0.6, 1.4)),
        shape("Wing", "Box", "Patroller Wing", (0, -0.05, -0.2), (7.0, 0.18, 1.6)),
        shape("Tail", "Box", "Patroller Wing", (0, 0.7, -2.0), (0.15, 1.4, 0.9)),
        shape("Stabiliser", "Box", "Patroller Wing", (0, 0.15, -2.1), (2.6, 0.12, 0.7)),
        shape("Rotor", "Cylinder", "Patroller Wing", (0, 0.8, 0.2), (5.5, 0.05, 0.3)),
    ]
    write("templates", "PF Patroller", obj("Patroller", [
        {"type": "Patroller", "vcam": "VCam:VirtualCamera", "muzzle": "Muzzle", "muzzleL": "Muzzle L",
         "muzzleR": "Muzzle R", "startHeight": 48, "heightLerpSpeed": 1.5, "audioBulletFlyby": "record:Audio Bullet Flyby"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "BoxCollider", "size": [2.4, 1.2, 4.6]},
    ], [
        obj("Body", children=body),
        obj("Muzzle", position=(0, -1.4, 2.6)),
        obj("Muzzle L", position=(-2.2, -1.0, 1.4)),
        obj("Muzzle R", position=(2.2, -1.0, 1.4)),
        # Whatever passes close by whooshes; rays and the player's own fire go through it.
        obj("Flyby Zone", [{"type": "SphereCollider", "radius": 7, "isTrigger": True}], layer="Ignore Raycast"),
        obj("VCam", [{"type": "VirtualCamera", "priority": 10, "fieldOfView": 55}], position=(0, 9, -17),
            rotation=(22, 0, 0)),
    ], layer="Patroller"))


# name, material, speed, damage, break radius, kill radius, size, hit effect, fire sound, hit sound, kind
PROJECTILES = [
    ("PF Bullet Machine Gun", "Tracer Yellow", 170, 12, 1.5, 1.6, 0.22, "PF FX Impact Sparks", None, "Audio Bullet Hit Ground", "bullet"),
    ("PF Bullet Shotgun", "Tracer Orange", 150, 12, 1.4, 1.5, 0.2, "PF FX Impact Sparks", None, "Audio Bullet Hit Ground", "bullet"),
    ("PF Bullet Cannon", "Tracer Orange", 120, 30, 3.0, 3.0, 0.45, "PF FX Explosion Small", None, "Audio Explosion Small", "bullet"),
    ("PF Bullet Rocket", "Tracer Red", 90, 40, 4.0, 3.5, 0.4, "PF FX Explosion Small", None, "Audio Explosion Small", "rocket"),
    ("PF Bullet Missile", "Tracer Red", 80, 30, 3.5, 3.0, 0.35, "PF FX Explosion Small", None, "Audio Explosion Small", "rocket"),
    ("PF Bullet Plasma", "Tracer Purple", 110, 35, 3.5, 3.2, 0.6, "PF FX Explosion Small", None, "Audio Explosion Small", "bullet"),
    ("PF Bullet Tesla", "Tracer Blue", 140, 14, 2.0, 2.2, 0.3, "PF FX Impact Sparks", None, "Audio Bullet Hit Metal", "bullet"),
]


def box_mesh(name, sx, sy, sz):
    """A box of the given full sizes, centred, as a content mesh (flat faces)."""
    hx, hy, hz = sx / 2, sy / 2, sz / 2
    faces = [((1, 0, 0), [(hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz), (hx, -hy, hz)]),
             ((-1, 0, 0), [(-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz), (-hx, -hy, -hz)]),
             ((0, 1, 0), [(-hx, hy, -hz), (-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz)]),
             ((0, -1, 0), [(-hx, -hy, hz), (-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz)]),
             ((0, 0, 1), [(hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz), (-hx, -hy, hz)]),
             ((0, 0, -1), [(-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz), (hx, -hy, -hz)])]
    vertices, normals, indices = [], [], []
    for normal, corners in faces:
        base = len(vertices)
        for c in corners:
            vertices.append([round(v, 4) for v in c])
            normals.append(list(normal))
        indices += [base, base + 1, base + 2, base, base + 2, base + 3]
    write("meshes", name, {"vertices": vertices, "normals": normals, "indices": indices})


def projectile_visual(name, size, kind):
    """The drawn slug sits on the projectile's root, where a buff's material can reach it."""
    mesh = "Projectile " + name[len("PF Bullet "):]
    box_mesh(mesh, size, size, size * (5 if kind == "bullet" else 4))
    return {"type": "MeshFilter", "mesh": "mesh:" + mesh}


def projectiles():
    for name, mat, speed, damage, brk, kill, size, hit, fire, hit_sound, kind in PROJECTILES:
        bullet = {"type": "Bullet", "damage": damage, "speed": speed, "breakRadius": brk, "breakChance": 0.8,
                  "killRadius": kill, "fx": "Trail:FXUtils", "hitPrefab": "template:" + hit}
        if fire:
            bullet["audioFire"] = "record:" + fire
        bullet["audioHit"] = "record:" + hit_sound
        comps = [
            bullet,
            projectile_visual(name, size, kind),
            {"type": "MeshRenderer", "material": "material:" + mat},
            # Swept: kept out of the simulation and moved along each step's path, a sphere cast
            # against what the layer meets; many in flight cost little.
            {"type": "Rigidbody", "mass": 0.2, "useGravity": False, "collisionDetectionMode": "Swept"},
            {"type": "SphereCollider", "radius": max(0.25, size * 0.8)},
        ]
        # A stray that meets nothing goes after a while.
        comps.append({"type": "FXUtils", "enableAutoDestroy": True, "autoDestroyTime": 6, "autoDestroyDelay": 0})
        if kind == "rocket":
            comps.append({"type": "ImpulseSource", "amplitude": 0.08, "frequency": 12, "duration": 0.2})
        trail = "PF FX Missile Exhaust" if kind == "rocket" else "PF FX Bullet Trail"
        write("templates", name, obj("Bullet", comps, [instance(trail, "Trail")],
                                     layer="Bullet Player"))

    # The laser hits in its first step; what is seen is the beam left at the hit point, reaching back
    # along the shot.
    write("templates", "PF FX Laser Beam", obj("FX Laser Beam", [
        {"type": "FXUtils", "enableAutoDestroy": True, "autoDestroyTime": 0.12, "autoDestroyDelay": 0.0},
    ], [
        shape("Beam", "Cylinder", "Laser Beam", (0, 0, -25), (0.35, 25, 0.35), rotation=(90, 0, 0)),
        instance("PF FX Impact Sparks", "Sparks"),
    ]))
    write("templates", "PF Bullet Laser", obj("Bullet", [
        {"type": "BulletLaser", "damage": 22, "speed": 0, "breakRadius": 2.0, "breakChance": 0.8, "killRadius": 2.2,
         "hitPrefab": "template:PF FX Laser Beam", "audioHit": "record:Audio Laser Shot"},
        {"type": "FXUtils", "enableAutoDestroy": True, "autoDestroyTime": 0.5, "autoDestroyDelay": 0.0},
    ], layer="Bullet Player"))

    # The slug passes through what it touches, so its volume only reports entries.
    write("templates", "PF FX Railgun Hit", obj("FX Railgun Hit", [
        {"type": "FXUtils", "enableAutoDestroy": True, "autoDestroyTime": 0.2, "autoDestroyDelay": 1.0},
    ], [instance("PF FX Impact Sparks", "Sparks")]))
    write("templates", "PF Bullet Railgun", obj("Bullet", [
        {"type": "BulletRailgun", "damage": 60, "speed": 130, "breakRadius": 3.0, "breakChance": 1.0, "killRadius": 3.0,
         "fx": "Trail:FXUtils", "hitPrefab": "template:PF FX Explosion Large", "audioHit": "record:Audio Explosion Large", "destructionInterval": 0.1, "hitMedPrefab": "template:PF FX Railgun Hit"},
        projectile_visual("PF Bullet Railgun", 0.5, "rocket"),
        {"type": "MeshRenderer", "material": "material:Railgun Beam"},
        {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
        {"type": "SphereCollider", "radius": 0.8, "isTrigger": True},
    ], [instance("PF FX Bullet Trail", "Trail")], layer="Bullet Player"))
