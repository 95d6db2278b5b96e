#!/usr/bin/env python3
"""Writes content/scenes/SC Targets Showcase.json, every target template on one square."""
import json, os
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

src = json.load(open(os.path.join(ROOT, 'scenes', 'SC Render Showcase.json')))
head = [o for o in src['children'] if o['name'] in ('Render Settings', 'Sun', 'Grade')]
cam = {'name': 'Main Camera', 'position': [0, 15, -24], 'rotation': [26, 0, 0],
       'components': [{'type': 'Camera', 'fieldOfView': 55, 'farClipPlane': 300}]}
ground = {'name': 'Ground', 'layer': 'Ground', 'position': [0, 0, 0], 'scale': [60, 1, 60], 'components': [
    {'type': 'MeshFilter', 'primitive': 'Plane'}, {'type': 'MeshRenderer', 'material': 'material:Showcase Ground'}]}
road = {'name': 'Road', 'position': [0, 0.02, 1], 'scale': [60, 0.04, 4], 'components': [
    {'type': 'MeshFilter', 'primitive': 'Box'}, {'type': 'MeshRenderer', 'material': 'material:Showcase Road'}]}
def inst(t, name, pos, rot=0, **sets):
    o = {'template': t, 'name': name, 'position': pos, 'rotation': [0, rot, 0]}
    if sets: o['set'] = sets
    return o
targets = [
    inst('PF Enemy Rifleman', 'Enemy 1', [-6, 0, -6], 170, **{'Enemy.idleAction': 'Idle_Rifle'}),
    inst('PF Enemy Rifleman', 'Enemy 2', [-4.5, 0, -7], 200, **{'Enemy.idleAction': 'Idle'}),
    inst('PF Enemy Rifleman', 'Enemy 3', [-3, 0, -5.5], 185, **{'Enemy.idleAction': 'Sitting'}),
    inst('PF Enemy Scout', 'Enemy 4', [-1.5, 0, -7.5], 160),
    inst('PF Truck', 'Truck', [4, 0, -1], 100),
    inst('PF Tank', 'Tank', [10.5, 0, -3], 200),
    inst('PF Jeep', 'Jeep', [4.5, 0, -8], 130),
    inst('PF Machine Gun Nest', 'Nest', [-11, 0, -5], 180),
    inst('PF Missile Launcher 3', 'Launcher 3', [15, 0, 6], 210),
    inst('PF Missile Launcher 4', 'Launcher 4', [-16, 0, 7], 150),
    inst('PF Missile Launcher 6', 'Launcher 6', [0, 0, 14], 180),
]
scenery = [
    inst('PF Building House', 'House', [-9, 0, 6], 0), inst('PF Building Tower', 'Tower', [-3.5, 0, 8], 0),
    inst('PF Building Shed', 'Shed', [7, 0, 8], 0), inst('PF Building Hall', 'Hall', [20, 0, 15], 0),
    inst('PF Truck Wreck', 'Truck Wreck', [17, 0, -7], 60), inst('PF Jeep Wreck', 'Jeep Wreck', [-17, 0, -4], -40),
    inst('PF Bonus Crate', 'Crate', [1, 0, -10], 20), inst('PF Street Lamp', 'Lamp', [-1, 0, -1.5], 180),
    inst('PF Street Lamp', 'Lamp 2', [9, 0, 3], 180), inst('PF Snowman', 'Snowman', [1.5, 0, -5], 200),
]
scene = {'name': 'SC Targets Showcase', 'children': head + [cam, ground, road,
    {'name': 'Target Area', 'children': targets}, {'name': 'Scenery', 'children': scenery}]}
json.dump(scene, open(os.path.join(ROOT, 'scenes', 'SC Targets Showcase.json'), 'w'), indent=1)
