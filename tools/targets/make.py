#!/usr/bin/env python3
"""Writes the enemy, vehicle, building, crate, lamp and snowman templates, their materials and the
building shell meshes into content/. Run it after changing any of them: python3 tools/targets/make.py"""
import json, math, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
T = ROOT + '/templates/'
def save(path, obj):
    with open(path, 'w') as f: json.dump(obj, f, indent=1)
def mat(name, color, **kw):
    d = {'color': color}; d.update(kw); save(ROOT + '/materials/' + name + '.json', d)
def shape(name, prim, pos, scale, material=None, color=None, rot=None, layer=None, comps=None, children=None):
    r = {'type': 'MeshRenderer'}
    if material: r['material'] = 'material:' + material
    if color: r['color'] = color
    o = {'name': name, 'position': pos, 'scale': scale, 'components': [{'type': 'MeshFilter', 'primitive': prim}, r] + (comps or [])}
    if rot: o['rotation'] = rot
    if layer: o['layer'] = layer
    if children: o['children'] = children
    return o

# --- materials: warm, low-poly palette
mat('Target Olive', [0.46, 0.48, 0.27, 1]); mat('Target Khaki', [0.72, 0.6, 0.38, 1]); mat('Target Steel', [0.36, 0.36, 0.38, 1])
mat('Target Rubber', [0.16, 0.15, 0.14, 1]); mat('Target Wreck', [0.2, 0.17, 0.15, 1]); mat('Target Canvas', [0.62, 0.52, 0.34, 1])
mat('Target Sandbag', [0.78, 0.68, 0.48, 1]); mat('Target Glass', [0.55, 0.75, 0.85, 1]); mat('Target Red', [0.85, 0.25, 0.16, 1])
mat('Tracer Enemy', [1.0, 0.72, 0.25, 1], lit=False); mat('Lamp Glow', [1.0, 0.88, 0.55, 1], lit=False)
mat('Snow', [0.95, 0.96, 1.0, 1]); mat('Carrot', [0.95, 0.5, 0.12, 1]); mat('Coal', [0.1, 0.1, 0.11, 1])
mat('Crate Wood', [0.72, 0.5, 0.28, 1]); mat('Bonus Marker', [1.0, 0.82, 0.2, 1], lit=False)
for n, c in (('Cream', [0.93, 0.85, 0.7, 1]), ('Peach', [0.93, 0.7, 0.55, 1]), ('Sand', [0.86, 0.74, 0.52, 1])):
    mat('Building Shell ' + n, c, blend='Transparent', doubleSided=True)
    mat('Building Piece ' + n, [c[0] * 0.92, c[1] * 0.9, c[2] * 0.88, 1])
mat('Building Roof', [0.62, 0.3, 0.22, 1])

# --- enemy bullet and missile
save(T + 'PF Enemy Bullet.json', {'name': 'Enemy Bullet', 'layer': 'Bullet Enemy', 'components': [
    {'type': 'Rigidbody', 'mass': 0.05, 'useGravity': False, 'collisionDetectionMode': 'Swept'},
    {'type': 'SphereCollider', 'radius': 0.15},
    {'type': 'EnemyBullet', 'damage': 8, 'hitChance': 0.7, 'speed': 45, 'lifeTime': 3}],
    'children': [shape('Tracer', 'Box', [0, 0, 0], [0.07, 0.07, 1.1], 'Tracer Enemy')]})
save(T + 'PF Enemy Missle.json', {'name': 'Enemy Missle', 'layer': 'Bullet Enemy', 'components': [
    {'type': 'Rigidbody', 'mass': 1, 'useGravity': False},
    {'type': 'SphereCollider', 'radius': 0.3},
    {'type': 'EnemyBulletMissle', 'damage': 25, 'speed': 22, 'startSpeed': 4, 'acc': 9, 'dirLerp': 1.2, 'explodeDis': 2,
     'aimForward': 2, 'aimOffsetMax': 1.5, 'jetFx': 'Jet:FXUtils', 'explosionPrefab': 'template:PF FX Explosion Small',
     'audioExplosion': 'record:Audio Explosion Small'},
    {'type': 'EnemyTarget', 'maxHp': 10, 'targetType': 'missile', 'countedAsLevelTarget': False, 'hpOffset': [0, 1, 0],
     'hpWidth': 0.6, 'audioHit': 'record:Audio Bullet Hit Metal', 'audioExplode': 'record:Audio Explosion Small'},
    {'type': 'ImpulseSource', 'amplitude': 0.5, 'duration': 0.6}],
    'children': [
        {'name': 'Body', 'layer': 'Missle Enemy', 'components': [{'type': 'SphereCollider', 'radius': 0.7, 'isTrigger': True}],
         'children': [shape('Hull', 'Cylinder', [0, 0, 0], [0.22, 0.6, 0.22], 'Target Khaki', rot=[90, 0, 0]),
                      shape('Tip', 'Cone', [0, 0, 0.7], [0.22, 0.3, 0.22], 'Target Red', rot=[90, 0, 0]),
                      shape('Fin', 'Box', [0, 0, -0.45], [0.6, 0.04, 0.25], 'Target Steel')]},
        {'template': 'PF FX Missile Exhaust', 'name': 'Jet', 'position': [0, 0, -0.7]}]})

# --- soldiers over the effects' jointed body
B = 'Body/Rig/Pelvis'
def pose(bone, rot, pos=None):
    p = {'bone': B + bone if bone else 'Body/Rig/Pelvis', 'rotation': rot}
    if pos is not None: p['position'] = pos; p['movePosition'] = True
    return p
S, AL, AR, LL, LR = '/Spine', '/Spine/Upper Arm L', '/Spine/Upper Arm R', '/Upper Leg L', '/Upper Leg R'
stand = [pose('', [0, 0, 0], [0, 0.95, 0]), pose(S, [0, 0, 0]), pose(LL, [0, 0, 0]), pose(LR, [0, 0, 0]),
         pose(LL + '/Lower Leg L', [0, 0, 0]), pose(LR + '/Lower Leg R', [0, 0, 0])]
def arms(l, ll, r, lr):
    return [pose(AL, l), pose(AL + '/Lower Arm L', ll), pose(AR, r), pose(AR + '/Lower Arm R', lr)]
kneel = [pose('', [0, 0, 0], [0, 0.62, 0]), pose(S, [8, 0, 0]), pose(LL, [-85, 0, 0]), pose(LL + '/Lower Leg L', [85, 0, 0]),
         pose(LR, [-10, 0, 0]), pose(LR + '/Lower Leg R', [100, 0, 0])]
states = [
    {'name': 'Idle', 'parameter': 'IdleIndex', 'value': 0, 'pose': stand + arms([0, 0, -6], [-10, 0, 0], [0, 0, 6], [-10, 0, 0])},
    {'name': 'Idle_Rifle', 'parameter': 'IdleIndex', 'value': 1,
     'pose': stand + arms([-40, 0, 20], [-50, 0, 0], [-25, 0, -5], [-20, 0, 0])},
    {'name': 'Sitting', 'parameter': 'IdleIndex', 'value': 2,
     'pose': [pose('', [0, 0, 0], [0, 0.48, 0]), pose(S, [10, 0, 0]), pose(LL, [-90, -8, 0]), pose(LR, [-90, 8, 0]),
              pose(LL + '/Lower Leg L', [90, 0, 0]), pose(LR + '/Lower Leg R', [90, 0, 0])] + arms([-30, 0, 0], [-40, 0, 0], [-30, 0, 0], [-40, 0, 0])},
    {'name': 'Shoot_Crouch', 'parameter': 'OnAttackIndex', 'value': 1,
     'pose': kneel + arms([-80, 0, 25], [-30, 0, 0], [-85, 0, -5], [85, 0, 0])},
    {'name': 'Shoot_Prone', 'parameter': 'OnAttackIndex', 'value': 2,
     'pose': [pose('', [88, 0, 0], [0, 0.25, 0]), pose(S, [-10, 0, 0]), pose(LL, [0, 0, -8]), pose(LR, [0, 0, 8]),
              pose(LL + '/Lower Leg L', [0, 0, 0]), pose(LR + '/Lower Leg R', [0, 0, 0])] + arms([165, 0, -15], [20, 0, 0], [170, 0, 5], [100, 0, 0])},
    {'name': 'Crouch', 'parameter': 'OnAttackIndex', 'value': 3, 'pose': kneel + arms([-20, 0, 0], [-60, 0, 0], [-20, 0, 0], [-60, 0, 0])},
]
def soldier(name, armed, idle, attack):
    enemy = {'type': 'Enemy', 'animator': ':Animator', 'fxRagdoll': 'Body:FXRagdoll', 'outline': ':Outline',
             'renderer': B + '/Spine/Mesh:MeshRenderer', 'matDead': 'material:Soldier Dead', 'head': B + '/Spine/Head',
             'bloodFxPrefab': 'template:PF FX Blood', 'bloodGreenFxPrefab': 'template:PF FX Blood Green',
             'burnFxPrefab': 'template:PF FX Burning', 'audioDie': 'record:Audio Death Cry',
             'raycastMask': ['Default', 'Patroller', 'Building', 'Ground'],
             'onAttackReactionTimeRange': [0.3, 1.2], 'animationSpeedMultiplier': [0.85, 1.15],
             'idleAction': idle, 'onAttackAction': attack, 'canShoot': True,
             'shootTime': [0.8, 1.6], 'shootInterval': [1.5, 3.5], 'fireInterval': 0.22}
    body = {'template': 'PF Enemy Soldier', 'name': 'Body', 'set': {'FXRagdoll.animator': '..:Animator'}}
    children = [body]
    if armed:
        enemy['weapon'] = 'Weapon:EnemyWeapon'
        children.append({'name': 'Weapon', 'position': [0.26, 1.3, 0.2], 'components': [
            {'type': 'EnemyWeapon', 'meshRenderers': ['../' + B + '/Spine/Upper Arm R/Lower Arm R/Rifle/Stock:MeshRenderer'],
             'matDead': 'material:Gun Dead', 'muzzle': '../' + B + '/Spine/Upper Arm R/Lower Arm R/Rifle/Muzzle',
             'muzzleFlarePrefab': 'template:PF FX Muzzle Flash', 'bulletPrefab': 'template:PF Enemy Bullet',
             'audioFire': 'record:Audio Gun Shot'}]})
    else:
        body['set']['FXRagdoll.detachableObjects'] = ['Rig/Pelvis/Spine/Head/Helmet']
        body['set']['Rig/Pelvis/Spine/Upper Arm R/Lower Arm R/Rifle/Stock:MeshRenderer.enabled'] = False
        body['set']['Rig/Pelvis/Spine/Upper Arm R/Lower Arm R/Rifle:BoxCollider.enabled'] = False
    save(T + name + '.json', {'name': name[3:], 'layer': 'Enemy', 'components': [
        enemy, {'type': 'Animator', 'states': states, 'blendSpeed': 7}, {'type': 'Outline', 'color': [1, 0.3, 0.2, 1], 'width': 2}],
        'children': children})
soldier('PF Enemy Rifleman', True, 'Idle_Rifle', 'Shoot_Crouch')
soldier('PF Enemy Scout', False, 'Idle', 'Crouch')

# --- vehicles with wrecks
def wheels(xs, zs, y, r, w):
    return [shape('Wheel %d' % i, 'Cylinder', [x, y, z], [r * 2, w, r * 2], 'Target Rubber', rot=[0, 0, 90])
            for i, (x, z) in enumerate((x, z) for z in zs for x in xs)]
def vehicle(key, parts, size, center, hp, wreckTilt):
    col = {'type': 'BoxCollider', 'size': size, 'center': center}
    save(T + 'PF %s.json' % key, {'name': key, 'layer': 'Enemy Vehicle', 'components': [
        {'type': 'Rigidbody', 'mass': 800, 'isKinematic': True}, col,
        {'type': 'EnemyTarget', 'maxHp': hp, 'debrisPrefab': 'template:PF %s Wreck' % key, 'hpOffset': [0, size[1] + 1.2, 0],
         'hpWidth': 1.2, 'audioHit': 'record:Audio Bullet Hit Metal', 'audioExplode': 'record:Audio Explosion Large'},
        {'type': 'Outline', 'color': [1, 0.3, 0.2, 1], 'width': 2}], 'children': parts})
    wreck = json.loads(json.dumps(parts))
    def char(n):
        for c in n.get('components', []):
            if c['type'] == 'MeshRenderer': c['material'] = 'material:Target Wreck'
        for ch in n.get('children', []): char(ch)
    for p in wreck: char(p)
    save(T + 'PF %s Wreck.json' % key, {'name': key + ' Wreck', 'components': [col],
        'children': [{'name': 'Hulk', 'rotation': wreckTilt, 'position': [0, -0.1, 0], 'children': wreck},
                     {'template': 'PF FX Explosion Large', 'name': 'Blast', 'position': [0, 1, 0]},
                     {'template': 'PF FX Smoke', 'name': 'Smoke', 'position': [0, size[1], 0]}]})
vehicle('Truck', [shape('Cab', 'Box', [0, 1.3, 1.6], [2.2, 1.6, 1.6], 'Target Olive'),
                  shape('Windshield', 'Box', [0, 1.6, 2.42], [1.8, 0.6, 0.05], 'Target Glass'),
                  shape('Bed', 'Box', [0, 1.0, -0.9], [2.3, 0.5, 3.4], 'Target Olive'),
                  shape('Cover', 'Box', [0, 1.9, -0.9], [2.2, 1.4, 3.3], 'Target Canvas')] + wheels([-1.1, 1.1], [1.6, -0.4, -1.8], 0.5, 0.5, 0.35),
        [2.4, 2.7, 5.2], [0, 1.35, 0], 60, [0, 8, 6])
vehicle('Tank', [shape('Hull', 'Box', [0, 0.9, 0], [3.0, 0.9, 5.0], 'Target Olive'),
                 shape('Track L', 'Box', [-1.6, 0.55, 0], [0.6, 1.0, 5.4], 'Target Rubber'),
                 shape('Track R', 'Box', [1.6, 0.55, 0], [0.6, 1.0, 5.4], 'Target Rubber'),
                 {'name': 'Turret', 'position': [0, 1.7, -0.3], 'children': [
                     shape('Dome', 'Box', [0, 0, 0], [2.0, 0.8, 2.4], 'Target Olive'),
                     shape('Barrel', 'Cylinder', [0, 0.05, 2.4], [0.22, 1.6, 0.22], 'Target Steel', rot=[90, 0, 0]),
                     shape('Hatch', 'Cylinder', [0.4, 0.45, -0.3], [0.6, 0.1, 0.6], 'Target Steel')]}],
        [3.6, 2.2, 5.4], [0, 1.1, 0], 150, [-6, 25, 3])
vehicle('Jeep', [shape('Body', 'Box', [0, 0.85, 0], [1.7, 0.7, 3.2], 'Target Khaki'),
                 shape('Hood', 'Box', [0, 1.05, 1.1], [1.6, 0.3, 1.0], 'Target Khaki'),
                 shape('Windshield', 'Box', [0, 1.45, 0.5], [1.5, 0.55, 0.05], 'Target Glass', rot=[-15, 0, 0]),
                 shape('Roll Bar', 'Box', [0, 1.6, -0.8], [1.6, 0.12, 0.12], 'Target Steel'),
                 shape('Spare', 'Cylinder', [0, 0.95, -1.75], [0.8, 0.25, 0.8], 'Target Rubber', rot=[90, 0, 0])] + wheels([-0.9, 0.9], [1.05, -1.05], 0.42, 0.42, 0.3),
        [1.9, 1.7, 3.6], [0, 0.85, 0], 35, [4, -12, -8])

# --- machine-gun nest
bags = [shape('Sandbag %d' % i, 'Box', [math.sin(a) * 1.5, 0.35, math.cos(a) * 1.5], [1.2, 0.7, 0.5], 'Target Sandbag', rot=[0, math.degrees(a), 0])
        for i, a in enumerate([k * math.pi / 4 - math.pi * 0.75 for k in range(7)])]
gun = {'name': 'Rotator H', 'position': [0, 0.7, 0], 'children': [
    shape('Tripod', 'Cylinder', [0, 0.25, 0], [0.25, 0.25, 0.25], 'Target Steel'),
    {'name': 'Rotator V', 'position': [0, 0.6, 0], 'children': [
        shape('Receiver', 'Box', [0, 0, 0.1], [0.3, 0.3, 0.8], 'Target Steel'),
        shape('Barrel', 'Cylinder', [0, 0.02, 0.9], [0.1, 0.5, 0.1], 'Target Rubber', rot=[90, 0, 0]),
        shape('Shield', 'Box', [0, 0.1, 0.45], [0.9, 0.6, 0.05], 'Target Olive'),
        {'name': 'Muzzle', 'position': [0, 0.02, 1.45]}]}]}
nestCol = {'type': 'BoxCollider', 'size': [3.6, 1.6, 3.6], 'center': [0, 0.8, 0]}
save(T + 'PF Machine Gun Nest.json', {'name': 'Machine Gun Nest', 'layer': 'Enemy Vehicle', 'components': [
    {'type': 'Rigidbody', 'mass': 300, 'isKinematic': True}, nestCol,
    {'type': 'EnemyTarget', 'maxHp': 40, 'debrisPrefab': 'template:PF Machine Gun Nest Wreck', 'hpOffset': [0, 2.8, 0], 'hpWidth': 1,
     'audioHit': 'record:Audio Bullet Hit Metal', 'audioExplode': 'record:Audio Explosion Large'},
    {'type': 'EnemyMachineGunner', 'rotatorH': 'Rotator H', 'rotatorV': 'Rotator H/Rotator V', 'muzzle': 'Rotator H/Rotator V/Muzzle',
     'bulletPrefab': 'template:PF Enemy Bullet', 'muzzleFlarePrefab': 'template:PF FX Muzzle Flash',
     'alertReactionTimeRange': [0.6, 1.4], 'shootTime': [1.2, 2.0], 'shootInterval': [1.5, 3.0], 'aimOffsetMax': 1.2,
     'fireInterval': 0.09, 'audioFire': 'record:Audio Minigun Shot'},
    {'type': 'Outline', 'color': [1, 0.3, 0.2, 1], 'width': 2}], 'children': bags + [gun]})
wreckBags = json.loads(json.dumps(bags))
for b in wreckBags: b['components'][1]['material'] = 'material:Target Wreck'
save(T + 'PF Machine Gun Nest Wreck.json', {'name': 'Machine Gun Nest Wreck', 'components': [nestCol], 'children': wreckBags + [
    shape('Twisted Gun', 'Box', [0.3, 0.5, 0.2], [0.3, 0.3, 1.2], 'Target Wreck', rot=[20, 40, 70]),
    {'template': 'PF FX Explosion Small', 'name': 'Blast', 'position': [0, 1, 0]},
    {'template': 'PF FX Smoke', 'name': 'Smoke', 'position': [0, 0.8, 0]}]})

# --- missile launchers with 3 to 6 pods
def launcher(pods):
    cols = 3 if pods > 4 else pods if pods <= 3 else 2
    rows = (pods + cols - 1) // cols
    podObjs = []
    for i in range(pods):
        x = (i % cols - (cols - 1) / 2) * 0.7; y = (i // cols - (rows - 1) / 2) * 0.7
        podObjs.append({'name': 'Pod %d' % i, 'position': [x, y, 0.2], 'children': [
            shape('Missile', 'Cylinder', [0, 0, 0], [0.3, 0.6, 0.3], 'Target Khaki', rot=[90, 0, 0]),
            shape('Tip', 'Cone', [0, 0, 0.75], [0.3, 0.3, 0.3], 'Target Red', rot=[90, 0, 0])]})
    col = {'type': 'BoxCollider', 'size': [3, 2.6, 3], 'center': [0, 1.3, 0]}
    name = 'Missile Launcher %d' % pods
    save(T + 'PF %s.json' % name, {'name': 'Missile Launcher', 'layer': 'Enemy Vehicle', 'components': [
        {'type': 'Rigidbody', 'mass': 900, 'isKinematic': True}, col,
        {'type': 'EnemyTarget', 'maxHp': 80, 'debrisPrefab': 'template:PF Missile Launcher Wreck', 'hpOffset': [0, 3.6, 0], 'hpWidth': 1.2,
         'audioHit': 'record:Audio Bullet Hit Metal', 'audioExplode': 'record:Audio Explosion Large'},
        {'type': 'EnemyMissleLauncher', 'rotatorH': 'Rotator H', 'rotatorV': 'Rotator H/Rotator V',
         'misslePods': ['Rotator H/Rotator V/Pod %d' % i for i in range(pods)], 'misslePrefab': 'template:PF Enemy Missle',
         'audioFire': 'record:Audio Missile Launch', 'aleartTime': 1, 'shootInterval': 5,
         'missleMaxSpeed': 22, 'missleAcc': 9, 'missleDirLerp': 1.2},
        {'type': 'Outline', 'color': [1, 0.3, 0.2, 1], 'width': 2}], 'children': [
        shape('Base', 'Box', [0, 0.4, 0], [2.8, 0.8, 2.8], 'Target Olive'),
        {'name': 'Rotator H', 'position': [0, 0.8, 0], 'children': [
            shape('Turntable', 'Cylinder', [0, 0.15, 0], [1.8, 0.15, 1.8], 'Target Steel'),
            {'name': 'Rotator V', 'position': [0, 1.2, 0], 'children': [
                shape('Rack', 'Box', [0, 0, -0.2], [cols * 0.7 + 0.3, rows * 0.7 + 0.3, 1.4], 'Target Olive')] + podObjs}]}]})
for n in (3, 4, 6): launcher(n)
save(T + 'PF Missile Launcher Wreck.json', {'name': 'Missile Launcher Wreck', 'components': [{'type': 'BoxCollider', 'size': [3, 1.2, 3], 'center': [0, 0.6, 0]}],
    'children': [shape('Base', 'Box', [0, 0.35, 0], [2.8, 0.7, 2.8], 'Target Wreck', rot=[0, 12, 4]),
                 shape('Rack', 'Box', [0.4, 1.0, -0.3], [1.8, 1.2, 1.4], 'Target Wreck', rot=[35, 20, -10]),
                 {'template': 'PF FX Explosion Large', 'name': 'Blast', 'position': [0, 1, 0]},
                 {'template': 'PF FX Smoke', 'name': 'Smoke', 'position': [0, 1.2, 0]}]})

# --- destructible buildings: a subdivided vertex-alpha shell over kinematic pieces on "Building"
def grid_face(verts, idx, origin, u, v, nu, nv):
    base = len(verts)
    for j in range(nv + 1):
        for i in range(nu + 1):
            verts.append([round(origin[k] + u[k] * i / nu + v[k] * j / nv, 4) for k in range(3)])
    for j in range(nv):
        for i in range(nu):
            a = base + j * (nu + 1) + i; b = a + 1; c = a + nu + 1; d = c + 1
            idx += [a, c, b, b, c, d]
def shell_mesh(name, w, h, d, cell):
    verts, idx = [], []
    hw, hd = w / 2, d / 2
    nu_w, nu_d, nv = max(1, round(w / cell)), max(1, round(d / cell)), max(1, round(h / cell))
    grid_face(verts, idx, [-hw, 0, -hd], [w, 0, 0], [0, h, 0], nu_w, nv)
    grid_face(verts, idx, [hw, 0, hd], [-w, 0, 0], [0, h, 0], nu_w, nv)
    grid_face(verts, idx, [hw, 0, -hd], [0, 0, d], [0, h, 0], nu_d, nv)
    grid_face(verts, idx, [-hw, 0, hd], [0, 0, -d], [0, h, 0], nu_d, nv)
    grid_face(verts, idx, [-hw, h, -hd], [0, 0, d], [w, 0, 0], nu_d, nu_w)
    save(ROOT + '/meshes/%s.json' % name, {'vertices': verts, 'colors': [[1, 1, 1, 1]] * len(verts), 'indices': idx})
def building(key, w, h, d, cols_w, cols_d, rows, tone):
    mesh = 'Building %s Shell' % key
    shell_mesh(mesh, w, h, d, 0.5)
    pieces = []
    t = 0.4  # wall thickness
    bh = h / rows
    # Broken loose, a piece tumbles a little and lies still: a heap settles within a second or two
    # of a blast instead of sliding and rocking for several.
    def add(n, pos, size):
        pieces.append({'name': 'Piece %d' % n, 'layer': 'Building', 'position': pos, 'scale': size, 'components': [
            {'type': 'MeshFilter', 'primitive': 'Box'}, {'type': 'MeshRenderer', 'material': 'material:Building Piece ' + tone},
            {'type': 'BoxCollider'}, {'type': 'Rigidbody', 'mass': 3, 'drag': 1, 'angularDrag': 4, 'sleepThreshold': 0.08, 'isKinematic': True}]})
    n = 0
    for r in range(rows):
        y = bh * (r + 0.5)
        for c in range(cols_w):
            bw = (w - 0.1) / cols_w
            x = -w / 2 + 0.05 + bw * (c + 0.5)
            for z in (-d / 2 + t / 2 + 0.03, d / 2 - t / 2 - 0.03):
                add(n, [round(x, 3), round(y, 3), round(z, 3)], [round(bw - 0.04, 3), round(bh - 0.04, 3), t]); n += 1
        for c in range(cols_d):
            bd = (d - 2 * t - 0.1) / cols_d
            z = -d / 2 + t + 0.05 + bd * (c + 0.5)
            for x in (-w / 2 + t / 2 + 0.03, w / 2 - t / 2 - 0.03):
                add(n, [round(x, 3), round(y, 3), round(z, 3)], [t, round(bh - 0.04, 3), round(bd - 0.04, 3)]); n += 1
    for c in range(2):
        add(n, [round((c - 0.5) * w / 2, 3), h - 0.2, 0], [round(w / 2 - 0.1, 3), 0.35, round(d - 0.1, 3)]); n += 1
    assert 30 <= n <= 80, (key, n)
    save(T + 'PF Building %s.json' % key, {'name': 'Building ' + key, 'components': [
        {'type': 'MeshFilter', 'mesh': 'mesh:' + mesh}, {'type': 'MeshRenderer', 'material': 'material:Building Shell ' + tone},
        {'type': 'Building'}], 'children': pieces + [
        shape('Roof Cap', 'Box', [0, h + 0.15, 0], [w + 0.4, 0.3, d + 0.4], 'Building Roof', comps=[])]})
    return n
pieces = (building('House', 6, 4, 5, 4, 3, 3, 'Cream'), building('Tower', 4, 9, 4, 2, 2, 6, 'Sand'),
      building('Shed', 5, 3, 4, 3, 2, 3, 'Peach'), building('Hall', 9, 5, 6, 5, 3, 3, 'Peach'))
print('building pieces:', pieces)

# --- crates, lamps, snowmen
save(T + 'PF Bonus Crate.json', {'name': 'Bonus Crate', 'layer': 'Enemy Vehicle', 'components': [
    {'type': 'Rigidbody', 'mass': 20, 'isKinematic': True}, {'type': 'BoxCollider', 'size': [1.2, 1.2, 1.2], 'center': [0, 0.6, 0]},
    {'type': 'EnemyTarget', 'maxHp': 5, 'targetType': 'crate', 'countedAsLevelTarget': False, 'debrisPrefab': 'template:PF FX Debris Dust',
     'hpOffset': [0, 2, 0], 'hpWidth': 0.6, 'audioHit': 'record:Audio Bullet Hit Ground', 'onDestroyed': [{'target': ':BonusBox', 'call': 'Destroy'}]},
    {'type': 'BonusBox', 'indicator': 'Indicator', 'audioDestroyed': 'record:Audio UI Reward', 'bonusType': 'Money'}], 'children': [
    shape('Box', 'Box', [0, 0.6, 0], [1.2, 1.2, 1.2], 'Crate Wood'),
    shape('Band', 'Box', [0, 0.6, 0], [1.25, 0.2, 1.25], 'Target Steel'),
    {'name': 'Indicator', 'position': [0, 2.1, 0], 'children': [
        shape('Arrow', 'Cone', [0, 0, 0.2], [0.4, 0.5, 0.4], 'Bonus Marker', rot=[90, 0, 0])]}]})
save(T + 'PF Street Lamp.json', {'name': 'Street Lamp', 'layer': 'Building', 'components': [
    {'type': 'Rigidbody', 'mass': 15, 'isKinematic': True}, {'type': 'BoxCollider', 'size': [0.3, 4.5, 0.3], 'center': [0, 2.25, 0]},
    {'type': 'BreakableLight'}], 'children': [
    shape('Pole', 'Cylinder', [0, 2.2, 0], [0.16, 2.2, 0.16], 'Target Steel'),
    shape('Arm', 'Box', [0, 4.3, 0.4], [0.1, 0.1, 0.9], 'Target Steel'),
    shape('Lamp', 'Sphere', [0, 4.15, 0.8], [0.35, 0.3, 0.35], 'Lamp Glow'),
    {'name': 'Glow', 'position': [0, 3.9, 0.8], 'components': [{'type': 'Light', 'lightType': 'Point', 'color': [1, 0.8, 0.5], 'intensity': 1.2, 'range': 8}]}]})
save(T + 'PF Snowman.json', {'name': 'Snowman', 'layer': 'Enemy Vehicle', 'components': [
    {'type': 'NavMeshAgent', 'speed': 1.2, 'radius': 0.6, 'height': 2},
    {'type': 'Snowman', 'switchPosTimeRange': [3, 7]},
    {'type': 'Rigidbody', 'mass': 30, 'isKinematic': True}, {'type': 'SphereCollider', 'radius': 0.8, 'center': [0, 0.9, 0]},
    {'type': 'EnemyTarget', 'maxHp': 1, 'targetType': 'snowman', 'countedAsLevelTarget': False, 'debrisPrefab': 'template:PF FX Debris Dust',
     'hpOffset': [0, 2.4, 0], 'hpWidth': 0.5}], 'children': [
    shape('Base', 'Sphere', [0, 0.55, 0], [1.1, 1.0, 1.1], 'Snow'),
    shape('Middle', 'Sphere', [0, 1.35, 0], [0.8, 0.75, 0.8], 'Snow'),
    shape('Head', 'Sphere', [0, 1.95, 0], [0.55, 0.55, 0.55], 'Snow'),
    shape('Nose', 'Cone', [0, 1.95, 0.4], [0.12, 0.3, 0.12], 'Carrot', rot=[90, 0, 0]),
    shape('Eye L', 'Sphere', [-0.1, 2.05, 0.25], [0.07, 0.07, 0.07], 'Coal'),
    shape('Eye R', 'Sphere', [0.1, 2.05, 0.25], [0.07, 0.07, 0.07], 'Coal'),
    shape('Hat', 'Cylinder', [0, 2.35, 0], [0.4, 0.2, 0.4], 'Coal'),
    shape('Scarf', 'Cylinder', [0, 1.68, 0], [0.62, 0.06, 0.62], 'Target Red')]})
