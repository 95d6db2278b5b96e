#!/usr/bin/env python3
"""Writes the aircraft, the player's projectiles, the base scene and the level scenes into content/.
Run it after changing any of them: python3 tools/levels/make.py"""
import aircraft

if __name__ == "__main__":
    aircraft.materials()
    aircraft.patroller()
    aircraft.projectiles()
    import scenes
    scenes.levels()
