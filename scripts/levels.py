#!/usr/bin/env python3
"""Builds the ten levels of scenes/gameplay.json, and the scenarios that play them.

Each level is described below: its place (the relief of its own terrain), its enemies, its cover
and its goals. The script rewrites the level objects ("Levels"), the objective lists
("Objectives"), the lowland under them ("Ground") and the timer's countdowns in
scenes/gameplay.json, leaving the rest of the file as it stands, and writes for each level a scenario that wins it, one that loses it on
time, and one that walks from the start to its goal over ground:

    scripts/levels.py            rewrite the scene and the scenarios
    scripts/levels.py --check    exit 1 when the committed files differ from what it would write

A level's terrain is flat (height 0) over its battle field, so the start point, the enemies and the
zones stand at y = 0 and see one another; hills and a rim the player cannot climb (steeper than a
walker's 45 degrees) close it in. Cover stands beside and behind the enemies, never across the
lane from the start to them, so every enemy can be shot from the start or from a step towards it.
"""

import copy
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SCENE = os.path.join(ROOT, "scenes", "gameplay.json")
SCENARIOS = os.path.join(ROOT, "tests", "scenarios")

SPACING = 400.0  # level k starts at x = SPACING * (k - 1)
TERRAIN_SIZE = 448.0
TERRAIN_SAMPLES = 57  # 8 m cells
TERRAIN_CENTRE_Z = 100.0
RIM = 190.0
FIRST_OBJECTIVE = 6  # kills of every level's first objective
RUNNER_TIMES = [0, 25, 50, 75]  # seconds at the keys of level 4's runner
RUNNER_COURSE = [(-60, 60), (-20, 72), (20, 52), (60, 60)]  # and where he is then (local x, z)  # beyond this from the level's middle (x) or its field (z) the ground rises steeply

# ---------------------------------------------------------------------------------------------
# Relief

def smoothstep(e0, e1, x):
    t = min(max((x - e0) / (e1 - e0), 0.0), 1.0)
    return t * t * (3 - 2 * t)


class Noise:
    """Fractal value noise, repeatable by seed."""

    def __init__(self, seed):
        self.seed = seed
        self.cache = {}

    def lattice(self, o, i, j):
        key = (o, i, j)
        if key not in self.cache:
            self.cache[key] = random.Random(hash((self.seed, o, i, j)) & 0xFFFFFFFF).random()
        return self.cache[key]

    def value(self, o, x, z):
        i, j = math.floor(x), math.floor(z)
        tx, tz = x - i, z - j
        tx, tz = tx * tx * (3 - 2 * tx), tz * tz * (3 - 2 * tz)
        a, b = self.lattice(o, i, j), self.lattice(o, i + 1, j)
        c, d = self.lattice(o, i, j + 1), self.lattice(o, i + 1, j + 1)
        return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz

    def fbm(self, x, z, wavelength, octaves=4):
        total, weight, h, f = 0.0, 1.0, 0.0, 1.0 / wavelength
        for o in range(octaves):
            h += weight * self.value(o, x * f, z * f)
            total += weight
            weight *= 0.5
            f *= 2
        return h / total  # 0..1


def ellipse_outside(x, z, cx, cz, rx, rz):
    """About how far (metres) a point lies outside an ellipse; negative inside."""
    d = math.hypot((x - cx) / rx, (z - cz) / rz)
    return (d - 1.0) * min(rx, rz)


def segment_outside(x, z, a, b, half_width):
    ax, az = a
    bx, bz = b
    dx, dz = bx - ax, bz - az
    t = max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / (dx * dx + dz * dz)))
    return math.hypot(x - (ax + t * dx), z - (az + t * dz)) - half_width


class Relief:
    """A level's heights: flat over its field (ellipses and lanes), hills around, a rim beyond."""

    def __init__(self, seed, field, hills=14.0, wavelength=90.0, fall=25.0, walls=None):
        self.noise = Noise(seed)
        # ("ellipse", cx, cz, rx, rz) or ("lane", (x, z), (x, z), half width); the start's ground is always flat.
        self.field = field + [("ellipse", 0, 0, 30, 30)]
        self.hills = hills
        self.wavelength = wavelength
        self.fall = fall
        self.walls = walls or []  # (x below which or above which the ground rises: "x<" value slope)

    def outside(self, x, z):
        best = 1e9
        for f in self.field:
            if f[0] == "ellipse":
                best = min(best, ellipse_outside(x, z, *f[1:]))
            else:
                best = min(best, segment_outside(x, z, f[1], f[2], f[3]))
        return best

    def height(self, x, z):
        """Local x (from the level's start point) and z."""
        d = self.outside(x, z)
        m = smoothstep(0.0, self.fall, d)
        # Round the field the ground rises steeper than anyone walks, to a hilly upland 40 m up:
        # whoever wanders off the field (the guards do) stays at its edge, in sight.
        h = m * (self.hills * (0.35 + 0.65 * self.noise.fbm(x + 1000, z + 1000, self.wavelength)) +
                 min(1.2 * max(d, 0.0), 40.0))
        for side, at, slope in self.walls:
            if side == "x<" and x < at:
                h += (at - x) * slope
            if side == "x>" and x > at:
                h += (x - at) * slope
        # The rim: steeper than anyone can walk (but for a road that comes in through it).
        over = max(abs(x) - RIM, z - (TERRAIN_CENTRE_Z + RIM), (TERRAIN_CENTRE_Z - RIM) - z, 0.0)
        h += m * over * 1.6
        return 0.0 if h < 0.02 else round(h, 2)

    def grid(self):
        n = TERRAIN_SAMPLES
        out = []
        for j in range(n):
            z = TERRAIN_CENTRE_Z - TERRAIN_SIZE / 2 + TERRAIN_SIZE * j / (n - 1)
            row = []
            for i in range(n):
                x = -TERRAIN_SIZE / 2 + TERRAIN_SIZE * i / (n - 1)
                row.append(self.height(x, z))
            out.append(row)
        return out


def grid_height(grid, x, z):
    """The engine's surface over the grid (two triangles a cell), at local x and z."""
    n = TERRAIN_SAMPLES
    cell = TERRAIN_SIZE / (n - 1)
    gx = min(max((x + TERRAIN_SIZE / 2) / cell, 0.0), n - 1.0)
    gz = min(max((z - (TERRAIN_CENTRE_Z - TERRAIN_SIZE / 2)) / cell, 0.0), n - 1.0)
    i, j = min(int(gx), n - 2), min(int(gz), n - 2)
    fx, fz = gx - i, gz - j
    h00, h11 = grid[j][i], grid[j + 1][i + 1]
    if fx >= fz:
        return h00 + (grid[j][i + 1] - h00) * fx + (h11 - grid[j][i + 1]) * fz
    return h00 + (grid[j + 1][i] - h00) * fz + (h11 - grid[j + 1][i]) * fx


# ---------------------------------------------------------------------------------------------
# What a level is made of

PROPS = {
    # kind: (renderer shape, colour, size)
    "rock": ("sphere", [0.45, 0.42, 0.38, 1], [4, 2.6, 3.5]),
    "boulder": ("sphere", [0.42, 0.4, 0.36, 1], [7, 4.5, 6]),
    "tree": ("capsule", [0.22, 0.38, 0.18, 1], [1.6, 9, 1.6]),
    "house": ("box", [0.62, 0.55, 0.45, 1], [9, 5, 7]),
    "barn": ("box", [0.55, 0.18, 0.14, 1], [12, 6, 9]),
    "tent": ("box", [0.4, 0.45, 0.3, 1], [5, 2.6, 4]),
    "wall": ("box", [0.6, 0.58, 0.55, 1], [10, 2.4, 0.6]),
    "fence": ("box", [0.5, 0.38, 0.25, 1], [10, 1.2, 0.3]),
    "sandbag": ("box", [0.6, 0.55, 0.4, 1], [4, 1.2, 1]),
    "wreck": ("box", [0.3, 0.3, 0.28, 1], [3, 2.2, 6]),
    "crate": ("box", [0.5, 0.4, 0.25, 1], [1.5, 1.5, 1.5]),
    "ramp": ("box", [0.45, 0.4, 0.32, 1], [8, 1, 20]),
}
MODELS = {"rock": "rock", "boulder": "rock", "tree": "tree", "house": "house", "barn": "house", "tent": "house",
          "wall": "wall", "fence": "wall", "sandbag": "sandbag", "wreck": "rock", "crate": "sandbag", "ramp": "ramp"}


class Level:
    def __init__(self, number, place, relief, briefing):
        self.number = number
        self.x0 = SPACING * (number - 1)
        self.place = place
        self.relief = relief
        self.briefing = briefing
        self.soldiers = []  # (name, local x, local z, kind)
        self.props = []  # (kind, local x, local z, yaw, extra components)
        self.grid = None
        self.pace = 3.0  # the guards' walking speed (m/s) as they wander: a quicker guard is harder to hit

    def soldier(self, name, x, z, kind="Soldier"):
        self.soldiers.append((name, x, z, kind))

    def prop(self, kind, x, z, yaw=0.0, extra=None, name=None):
        self.props.append((kind, x, z, yaw, extra or [], name))


def build_levels():
    L = []

    # 1 -- a green valley: six soldiers among the rocks on its floor.
    v = Level(1, "valley", Relief(11, [("ellipse", 0, 75, 55, 95)], hills=22, wavelength=80),
              "Six soldiers hide among the rocks ahead. Shoot them all.")
    for n, (x, z) in enumerate([(-12, 80), (0, 80), (12, 80), (-24, 112), (22, 118), (8, 142)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k in [(-13, 86, "rock"), (-1, 87, "rock"), (11, 86, "rock"), (-27, 118, "boulder"), (26, 124, "rock"),
                    (6, 147, "boulder"), (-38, 40, "rock"), (36, 52, "boulder"), (-42, 95, "tree"), (44, 88, "tree"),
                    (-35, 150, "tree"), (38, 150, "tree"), (30, 20, "tree"), (-30, 18, "rock")]:
        v.prop(k, x, z)
    L.append(v)

    # 2 -- a village street: five soldiers between the houses and a patrol along the street.
    v = Level(2, "village", Relief(23, [("ellipse", 0, 80, 60, 90)], hills=16, wavelength=70),
              "Soldiers hide between the houses and a patrol walks. Shoot six.")
    for n, (x, z) in enumerate([(-12, 80), (0, 80), (-20, 102), (16, 96), (8, 126)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k, yaw in [(-32, 72, "house", 0), (32, 74, "house", 0), (-34, 106, "house", 0), (34, 108, "house", 0),
                         (-14, 132, "house", 0), (18, 134, "house", 0), (-24, 88, "wall", 90), (25, 90, "fence", 90),
                         (-12, 116, "wall", 0), (-40, 40, "tree", 0), (42, 36, "tree", 0)]:
        v.prop(k, x, z, yaw)
    L.append(v)

    # 3 -- the convoy road: the convoy drives in along the road, then its guards spread out.
    v = Level(3, "convoy road",
              Relief(37, [("ellipse", 0, 85, 45, 40), ("lane", (-30, -130), (-10, 0), 14), ("lane", (-10, 0), (0, 60), 14)],
                     hills=24, wavelength=70),
              "When the convoy stops, shoot its six guards along the road.")
    for n, (x, z) in enumerate([(-12, 80), (0, 80), (12, 80), (-22, 96), (22, 98), (-8, 112)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k, yaw in [(-25, 104, "wreck", 20), (25, 106, "wreck", -15), (-12, 88, "rock", 0), (14, 88, "rock", 0),
                         (0, 122, "boulder", 0), (-30, 60, "tree", 0), (30, 62, "tree", 0), (24, 30, "rock", 0)]:
        v.prop(k, x, z, yaw)
    L.append(v)

    # 4 -- a farm: a runner makes for the red barn; six guards in the fields.
    v = Level(4, "farm", Relief(41, [("ellipse", 0, 95, 80, 90)], hills=12, wavelength=110),
              "A runner heads for the red barn: stop him, then five guards.")
    for n, (x, z) in enumerate([(-6, 80), (6, 80), (-22, 98), (24, 96), (-14, 120)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k, yaw in [(76, 60, "barn", 90), (-40, 120, "house", 0), (-5, 86, "sandbag", 0), (8, 86, "sandbag", 0),
                         (-24, 104, "sandbag", 0), (26, 102, "sandbag", 0), (-30, 30, "fence", 0), (30, 30, "fence", 0),
                         (-16, 128, "fence", 0), (18, 132, "fence", 0), (-55, 40, "tree", 0), (55, 45, "tree", 0)]:
        v.prop(k, x, z, yaw)
    L.append(v)

    # 5 -- an enemy camp: ten soldiers among the tents, then their radio mast.
    v = Level(5, "camp", Relief(53, [("ellipse", 0, 85, 55, 80)], hills=20, wavelength=75),
              "Shoot the camp's six guards, four more, then their radio mast.")
    for n, (x, z) in enumerate([(-12, 80), (0, 80), (12, 80), (-26, 96), (26, 98), (-10, 112), (12, 114), (7, 130),
                                (-24, 128), (44, 132)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k, yaw in [(-20, 88, "tent", 0), (19, 90, "tent", 0), (-32, 106, "tent", 0), (32, 108, "tent", 0),
                         (-2, 88, "sandbag", 0), (-14, 120, "sandbag", 0), (14, 122, "sandbag", 0), (-6, 134, "tent", 0),
                         (8, 134, "tent", 0), (-40, 60, "tree", 0), (40, 64, "tree", 0)]:
        v.prop(k, x, z, yaw)
    v.prop("crate", 8, 93, 0, [{"type": "Cube_Totator"}], name="SupplyCrate")
    L.append(v)

    # 6 -- an outpost on a hillside: six guards, reinforcements, then the landing zone behind.
    v = Level(6, "outpost", Relief(67, [("ellipse", 0, 90, 50, 95)], hills=26, wavelength=85),
              "Shoot the outpost's six guards, then run to the flag behind it.")
    for n, (x, z) in enumerate([(-12, 80), (0, 80), (12, 80), (-24, 100), (24, 102), (-10, 118)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k, yaw in [(-14, 86, "sandbag", 0), (14, 86, "sandbag", 0), (-28, 106, "wall", 0), (28, 108, "wall", 0),
                         (-30, 128, "house", 0), (30, 130, "house", 0), (-38, 50, "rock", 0), (40, 46, "tree", 0),
                         (-36, 170, "tree", 0), (36, 172, "tree", 0)]:
        v.prop(k, x, z, yaw)
    L.append(v)

    # 7 -- a mountain pass: ten soldiers behind sandbags and boulders, gunners waiting in ambush.
    v = Level(7, "pass", Relief(71, [("ellipse", 0, 75, 40, 90)], hills=30, wavelength=60),
              "Six soldiers hold the pass behind sandbags, four more its top.")
    for n, (x, z) in enumerate([(-12, 80), (0, 80), (12, 80), (-20, 98), (20, 100), (-8, 110), (10, 112), (-4, 126),
                                (-16, 140), (16, 140)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k, yaw in [(-12, 86, "sandbag", 0), (12, 86, "sandbag", 0), (-22, 104, "sandbag", 0),
                         (22, 106, "sandbag", 0), (-9, 116, "sandbag", 0), (11, 118, "sandbag", 0), (0, 132, "boulder", 0),
                         (-26, 60, "rock", 0), (-30, 130, "boulder", 0), (30, 134, "boulder", 0)]:
        v.prop(k, x, z, yaw)
    L.append(v)

    # 8 -- the ridge: six soldiers in the gully, a climb by the ramp, two snipers on the rock.
    v = Level(8, "ridge", Relief(83, [("ellipse", 5, 95, 55, 105)], hills=28, wavelength=70),
              "Clear the gully, then climb the ramp to the flag on the ridge.")
    for n, (x, z) in enumerate([(-12, 80), (0, 80), (12, 80), (-26, 100), (-8, 114), (6, 104)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k, yaw in [(-14, 86, "rock", 0), (0, 87, "rock", 0), (-33, 107, "boulder", 0), (-16, 118, "rock", 0),
                         (-40, 60, "tree", 0), (-42, 140, "tree", 0), (50, 60, "tree", 0)]:
        v.prop(k, x, z, yaw)
    L.append(v)

    # 9 -- a canyon under a rockfall: ten soldiers shot from under the shelter.
    v = Level(9, "canyon", Relief(97, [("ellipse", 0, 70, 32, 95)], hills=34, wavelength=55),
              "Rocks fall: stay under the shelter and shoot the ten soldiers.")
    for n, (x, z) in enumerate([(-12, 80), (0, 80), (12, 80), (-22, 98), (22, 100), (-6, 112), (8, 116), (5, 132),
                                (-14, 136), (16, 142)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k, yaw in [(-13, 86, "rock", 0), (13, 86, "rock", 0), (-20, 104, "boulder", 0), (20, 106, "boulder", 0),
                         (-8, 120, "rock", 0), (10, 124, "rock", 0), (0, 140, "boulder", 0)]:
        v.prop(k, x, z, yaw)
    L.append(v)

    # 10 -- the headquarters: eleven guards in the yard, then the two officers inside the walls.
    v = Level(10, "headquarters", Relief(101, [("ellipse", 0, 95, 60, 100)], hills=18, wavelength=90),
              "Six guards hold the yard, then five more and their two officers.")
    for n, (x, z) in enumerate([(-12, 80), (0, 80), (12, 80), (-26, 92), (26, 94), (-21, 106), (24, 112), (-6, 120),
                                (8, 122), (-14, 150), (16, 156)], 1):
        v.soldier("Target%d" % n, x, z)
    for x, z, k, yaw in [(-30, 98, "house", 0), (30, 100, "house", 0), (-10, 87, "sandbag", 0), (10, 87, "sandbag", 0),
                         (-22, 114, "sandbag", 0), (22, 116, "sandbag", 0), (-20, 176, "wall", 0), (20, 176, "wall", 0),
                         (-32, 166, "wall", 90), (32, 166, "wall", 90), (0, 186, "house", 0), (-45, 50, "tree", 0),
                         (45, 55, "tree", 0)]:
        v.prop(k, x, z, yaw)
    L.append(v)
    # From the camp on the guards move quicker (harder to hit, for a player who leads a
    # crossing target short), and the countdowns press (TIME_LIMITS).
    for v in L[4:]:
        v.pace = 5.0
    return L


# ---------------------------------------------------------------------------------------------
# Scene objects

def vec(*values):
    return [round(float(v), 3) for v in values]


def prop_object(level, kind, x, z, yaw, extra, name):
    shape, colour, size = PROPS[kind]
    gy = grid_height(level.grid, x, z)
    o = {"name": name, "position": vec(level.x0 + x, gy + size[1] / 2, z)}
    if yaw:
        o["rotation"] = vec(0, yaw, 0)
    o["scale"] = vec(*size)
    o["components"] = [{"type": "Renderer", "fields": {"model": MODELS[kind], "shape": shape, "color": colour}},
                       {"type": "BoxCollider"}] + extra
    return o


def marker():
    """The flag over a goal the player must reach: seen from afar, drawn as a tall thin pole."""
    return {"name": "Marker", "position": [0, 3, 0], "scale": [0.2, 6, 0.2],
            "components": [{"type": "Renderer", "fields": {"model": "flag", "shape": "box", "color": [1, 0.85, 0.1, 1]}}]}


def with_marker(o):
    o = copy.deepcopy(o)
    kids = o.setdefault("children", [])
    if not any(k.get("name") == "Marker" for k in kids):
        kids.append(marker())
    return o


def retarget(template, name, path, position, kind_fields=None):
    """A copy of a unit template under a new name and path, at a position."""
    s = json.dumps(template)
    s = s.replace(template["__path"], path)
    o = json.loads(s)
    del o["__path"]
    o["name"] = name
    o["position"] = position
    return o


def objective_text(level):
    return {"name": "Objective",
            "components": [
                {"type": "UIRect", "fields": {"anchor": [0.5, 0], "position": [0, 28], "size": [560, 36]}},
                {"type": "UIText", "fields": {"text": level.briefing, "fontSize": 18}}]}


def build_scene(scene, levels):
    """New Levels, Objectives and Ground objects from the scene as it is (its templates and rules)."""
    roots = {o["name"]: o for o in scene["objects"]}
    old_levels = {lv["name"]: lv for lv in roots["Levels"]["children"]}
    old = {name: {c["name"]: c for c in lv.get("children", [])} for name, lv in old_levels.items()}
    soldier = copy.deepcopy(old["Level1"]["Target1"])
    soldier["__path"] = "Levels/Level1/Target1"
    officer = copy.deepcopy(old["Level10"]["Leader1"])
    officer["__path"] = "Levels/Level10/Leader1"
    handler = next(c for c in roots["Objectives"]["components"] if c["type"] == "ObjectiveHandler")
    old_objectives = handler["fields"]["AllObjectives"]

    new_levels, all_objectives = [], []
    for level in levels:
        name = "Level%d" % level.number
        base = "Levels/" + name
        lv = copy.deepcopy(old_levels[name])
        kept = old[name]
        level.grid = level.relief.grid()
        unit_parent = base + "/Gameplay" if level.number == 3 else base

        old_units = dict(kept)
        if level.number == 3:
            old_units = {c["name"]: c for c in kept["Gameplay"].get("children", [])}

        def unit(n, x, z, kind):
            at = vec(level.x0 + x, grid_height(level.grid, x, z), z)
            if n in old_units:  # a guard the level had keeps what it was, in its new place
                o = copy.deepcopy(old_units[n])
                o["position"] = at
                return o
            t = officer if kind == "Officer" else soldier
            return retarget(t, n, unit_parent + "/" + n, at)

        units = [unit(n, x, z, k) for n, x, z, k in level.soldiers]
        for u in units:
            for comp in u["components"]:
                if comp["type"] == "Enemy":
                    comp.setdefault("fields", {})["Speed"] = level.pace
        ground = {"name": "Ground", "position": vec(level.x0, 0, TERRAIN_CENTRE_Z),
                  "components": [
                      {"type": "Terrain", "fields": {"size": [TERRAIN_SIZE, TERRAIN_SIZE], "height": 0,
                                                     "resolution": TERRAIN_SAMPLES,
                                                     "heights": [h for row in level.grid for h in row]}},
                      {"type": "TerrainRand"}]}
        props = []
        counts = {}
        for kind, x, z, yaw, extra, pname in level.props:
            counts[kind] = counts.get(kind, 0) + 1
            props.append(prop_object(level, kind, x, z, yaw, extra, pname or "%s%d" % (kind.capitalize(), counts[kind])))
        cover = {"name": "Cover", "children": props}

        # What the level keeps of its old objects: everything but its old guards, with flags on its goals.
        keep = []
        for c in lv.get("children", []):
            if c["name"].startswith(("Target", "Cottage")) or c["name"] in ("Ground", "Cover", "Objective", "RadioMast"):
                continue
            if c["name"] in ("Extraction", "Ridge", "ClimbStart"):
                c = with_marker(c)
            # The level's own blocking props are drawn by the models of their kind.
            model = {"Ramp": "ramp", "RidgeRock": "rock", "Sandbags": "sandbag"}.get(c["name"])
            for comp in c.get("components", []) if model else []:
                if comp["type"] == "Renderer":
                    comp.setdefault("fields", {}).setdefault("model", model)
            if c["name"] == "Runner":
                # He runs across the field in front of the guards, the nearest of them all, and
                # takes a minute and a quarter to the barn.
                c["position"] = vec(level.x0 + RUNNER_COURSE[0][0], 0, RUNNER_COURSE[0][1])
                for comp in c["components"]:
                    if comp["type"] == "Animation":
                        for key, t, (x, z) in zip(comp["fields"]["keys"]["run"], RUNNER_TIMES, RUNNER_COURSE):
                            key["time"] = t
                            key["position"] = vec(level.x0 + x, 0, z)
            if c["name"] == "RunnerTarget":
                c["position"] = vec(level.x0 + RUNNER_COURSE[-1][0], 0, RUNNER_COURSE[-1][1])
            keep.append(c)
        objectives = copy.deepcopy(old_objectives[level.number - 1])

        def entries(paths):
            return [{"DisableOnNext": True, "AObject": p} for p in paths]

        def made_here(e):
            return e["AObject"].split("/")[-1].startswith("Target") or e["AObject"].endswith("/RadioMast")

        # What the script wrote last time goes; the level's own objectives and entries stay.
        objectives["All"] = [o for k, o in enumerate(objectives["All"])
                             if k == 0 or not all(made_here(e) for e in o["AsociatedObjects"])]
        for o in objectives["All"]:
            o["AsociatedObjects"] = [e for e in o["AsociatedObjects"] if not made_here(e)]
        unit_paths = [unit_parent + "/" + n for n, _, _, _ in level.soldiers]
        first = objectives["All"][0]
        extra_first = first["AsociatedObjects"]
        # Every level opens with six kills: the counter's total is the tracker's one start value.
        wave = FIRST_OBJECTIVE - len(extra_first)
        first_wave, second_wave = unit_paths[:wave], unit_paths[wave:]
        if level.number == 3:
            gameplay = next(c for c in keep if c["name"] == "Gameplay")
            gameplay["children"] = [c for c in gameplay.get("children", []) if not c["name"].startswith("Target")] + units
            units = []
        first["AsociatedObjects"] = ([e for e in extra_first if e["AObject"].endswith("Runner")] + entries(first_wave) +
                                     [e for e in extra_first if not e["AObject"].endswith("Runner")])
        if second_wave and level.number == 10:
            objectives["All"][1]["AsociatedObjects"] = entries(second_wave) + objectives["All"][1]["AsociatedObjects"]
        elif second_wave:
            objectives["All"].insert(1, {"type": "Kill", "AsociatedObjects": entries(second_wave)})
        if level.number == 5:
            mast = {"name": "RadioMast", "tag": "Enemy", "active": False, "position": vec(level.x0 + 0, 6, 146),
                    "scale": [0.8, 12, 0.8],
                    "components": [{"type": "Renderer", "fields": {"model": "wall", "shape": "box", "color": [0.7, 0.7, 0.72, 1]}},
                                   {"type": "BoxCollider"},
                                   {"type": "AS_BulletHiter", "fields": {"Sounds": ["ricochet"]}}]}
            keep.append(mast)
            objectives["All"].append({"type": "Kill", "AsociatedObjects": [{"DisableOnNext": True, "AObject": base + "/RadioMast"}]})
        # An enemy is destroyed when it dies: what the next objective would switch off is gone by then.
        for o in objectives["All"][:-1]:
            for e in o["AsociatedObjects"]:
                if e["AObject"] in unit_paths or e["AObject"].endswith(("/Runner", "/Sniper1", "/Sniper2")):
                    e["DisableOnNext"] = False
        level.plan = [[e["AObject"] for e in o["AsociatedObjects"]] for o in objectives["All"]]
        all_objectives.append(objectives)
        lv["children"] = [ground, objective_text(level)] + keep + units + [cover]
        components = [c for c in lv.get("components", []) if c["type"] != "envstart"]
        lv["components"] = components
        if level.number == 2:
            # The village's two cottages by the road come from a prefab, set down when the level starts.
            for k, (x, z) in enumerate([(-46, 90), (46, 92)], 1):
                lv["children"].append({"name": "Cottage%d" % k,
                                       "position": vec(level.x0 + x, grid_height(level.grid, x, z) + 2.5, z),
                                       "components": [{"type": "envstart", "fields": {"env": "House"}}]})
        new_levels.append(lv)

    levels_root = copy.deepcopy(roots["Levels"])
    levels_root["children"] = new_levels
    objectives_root = copy.deepcopy(roots["Objectives"])
    h = next(c for c in objectives_root["components"] if c["type"] == "ObjectiveHandler")
    h["fields"]["AllObjectives"] = all_objectives
    h["fields"]["Enemies"] = FIRST_OBJECTIVE
    ground_root = copy.deepcopy(roots["Ground"])
    for c in ground_root["components"]:
        if c["type"] == "Terrain":
            c["fields"]["height"] = -0.5  # the lowland under the levels' own ground
    house = {"name": "House", "scale": [9, 5, 7],
             "components": [{"type": "Renderer", "fields": {"model": "house", "shape": "box", "color": [0.62, 0.55, 0.45, 1]}},
                            {"type": "BoxCollider"}]}
    return levels_root, objectives_root, ground_root, house


# ---------------------------------------------------------------------------------------------
# Writing JSON in the file's own style: short things on one line, long ones broken up

def dump(value, indent, key=None):
    flat = json.dumps(value, separators=(", ", ": "))
    pad = " " * indent
    if key == "heights":
        rows = [value[i:i + TERRAIN_SAMPLES] for i in range(0, len(value), TERRAIN_SAMPLES)]
        inner = ",\n".join(pad + "  " + ", ".join(fmt(v) for v in row) for row in rows)
        return "[\n" + inner + "\n" + pad + "]"
    if len(flat) + indent <= 110 or not isinstance(value, (dict, list)) or not value:
        return flat
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + "  " + dump(v, indent + 2) for v in value) + "\n" + pad + "]"
    parts = [pad + "  " + json.dumps(k) + ": " + dump(v, indent + 2, k) for k, v in value.items()]
    return "{\n" + ",\n".join(parts) + "\n" + pad + "}"


def fmt(v):
    return ("%g" % v) if v != int(v) else str(int(v))


def span_of_root(text, name):
    """Start and end of the root object called `name` in the scene's text."""
    key = '"name": %s' % json.dumps(name)
    objects = text.index('"objects": [')
    at = objects
    while True:
        at = text.index(key, at + 1)
        start = text.rindex("\n    {", objects, at) + 1
        if text[start:at].count("{") == 1:
            break
    depth, i, in_string = 0, start, False
    while True:
        ch = text[i]
        if in_string:
            if ch == "\\":
                i += 1
            elif ch == '"':
                in_string = False
        elif ch == '"':
            in_string = True
        elif ch == "{":
            depth += 1
        elif ch == "}":
            depth -= 1
            if depth == 0:
                return start, i + 1
        i += 1


def rewrite_scene(text, levels):
    scene = json.loads(text)
    levels_root, objectives_root, ground_root, house = build_scene(scene, levels)
    for name, obj in (("Levels", levels_root), ("Objectives", objectives_root), ("Ground", ground_root)):
        a, b = span_of_root(text, name)
        text = text[:a] + "    " + dump(obj, 4) + text[b:]
    # The countdowns are the levels' too: the timer's list follows TIME_LIMITS.
    key = '"timeToCompleteLevels": '
    a = text.index(key) + len(key)
    b = text.index("]", a) + 1
    text = text[:a] + json.dumps(TIME_LIMITS, separators=(", ", ": ")) + text[b:]
    if '"House": {' not in text:
        at = text.index('"prefabs": {') + len('"prefabs": {')
        text = text[:at] + "\n    \"House\": " + dump(house, 4) + "," + text[at:]
    return text


# ---------------------------------------------------------------------------------------------
# Scenarios

# The levels' countdowns (level 3's story has none of its own), tuned with `fieldstrike playtest`
# at skill average over 40 seeds to a curve from every attempt won at level 1 to about half at
# level 10; an expert still has a margin on each.
TIME_LIMITS = [150, 180, 300, 200, 92, 63, 86, 73, 64, 86]


def scenario_file(group, name):
    return os.path.join(SCENARIOS, group, name + ".scenario.json")


def start_steps(level):
    return [{"load": "MissionOne"}, {"frames": 1}, {"press": "Canvas/Levels/Level%d" % level.number},
            {"expect": {"scene": "GamePlay"}}, {"frames": 1}, {"expect": {"log": "Level is %d" % (level.number - 1)}},
            {"seconds": 0.5}, {"press": "Canvas/PlayButton"}]


def won(level):
    n = level.number
    base = "Levels/Level%d" % n
    parent = base + "/Gameplay" if n == 3 else base
    steps = start_steps(level)
    # The guards stand at their posts, so every one is where the shot from the start can see it.
    hold = [{"set": {"object": parent + "/" + name, "component": "Enemy", "field": "Speed", "value": 0}}
            for name, _, _, _ in level.soldiers]
    steps[7:7] = hold
    if n == 3:
        steps += [{"seconds": 0.6}, {"press": "Canvas/Skip"}, {"frames": 1}]
    if n == 5:
        steps += [{"seconds": 3.1}, {"expect": {"shown": base + "/Target2", "is": True}}]
    first = True
    for objective in level.plan:
        for path in objective:
            leaf = path.split("/")[-1]
            wait = [] if first else [{"seconds": 3.1}]
            first = False
            if leaf == "Patrol":
                # One of the patrol the street spawner sends while the player is near.
                steps += wait + [{"expect": {"exists": "Soldier(Clone)", "is": True}}, {"shoot": {"at": "Soldier(Clone)/Head"}}]
            elif leaf == "Extraction":
                steps += [{"seconds": 1.2}, {"expect": {"shown": path, "is": True}},
                          {"move": {"object": "Player/Body", "to": vec(level.x0, 0, 160)}}, {"frames": 1}]
            elif leaf == "Ridge":
                steps += [{"seconds": 1.2}]
                for x, y, z in [(30, 0, 46), (30, 2.667, 60), (30, 8, 80), (30, 13.333, 100), (30, 18.667, 120),
                                (30, 20, 128), (0, 20, 130)]:
                    steps += [{"move": {"object": "Player/Body", "to": vec(level.x0 + x, y, z)}}, {"frames": 1}]
                steps += [{"seconds": 2.2}, {"expect": {"shown": base + "/Sniper1", "is": True}}]
                first = True
            elif leaf in ("Runner", "RadioMast"):
                steps += wait + [{"shoot": {"at": path}}]
            else:
                steps += wait + [{"shoot": {"at": path + "/Head"}}]
    story = {
        1: "six soldiers among the valley's rocks",
        2: "five soldiers between the village houses and one of the patrol that the street spawner sends",
        3: "the story skipped, then the convoy's six guards along the road",
        4: "the runner shot down before he gets to the barn, then the five guards in the fields",
        5: "the camp's six guards, the four who come out after them, then their radio mast",
        6: "the outpost's six guards, then a run to the flag at the landing zone",
        7: "the six soldiers behind the sandbags of the pass, then the four at its top",
        8: "the six soldiers of the gully, the climb to the ridge flag, then the two snipers on the rock",
        9: "the six soldiers down the canyon shot from under the shelter, then the four behind them",
        10: "the six guards of the yard, then five more with the two officers inside the walls",
    }[n]
    steps += [{"seconds": 4.9}, {"expect": {"active": "Canvas/Success", "is": False}}, {"seconds": 0.2},
              {"expect": {"active": "Canvas/Success", "is": True}}, {"expect": {"store": "Tank1", "int": n + 1}}]
    return {"name": "level %d won from the level screen: %s, who hold their posts; the success panel opens and Tank1 goes up to %d" % (n, story, n + 1),
            "scenes": "default", "seed": n, "store": {"Tank1": {"int": n}}, "steps": steps}


def lost(level):
    n = level.number
    limit = TIME_LIMITS[n - 1]
    # On level 4 the runner would fail it first: he is shot, and the guards are left alone.
    runner = [{"shoot": {"at": "Levels/Level4/Runner"}}] if n == 4 else []
    steps = start_steps(level) + runner + [
        {"seconds": limit - 2}, {"expect": {"active": "Canvas/TimeUp", "is": False}}, {"seconds": 2.2},
        {"expect": {"active": "Canvas/TimeUp", "is": True}}, {"seconds": 5}, {"expect": {"active": "Canvas/Failed", "is": True}},
        {"expect": {"active": "Canvas/Success", "is": False}}, {"expect": {"store": "Tank1", "int": n}}]
    return {"name": "level %d lost on time: %d seconds without the kills, the time's-up panel, the failure panel five seconds later, Tank1 kept" % (n, limit),
            "scenes": "default", "seed": n, "store": {"Tank1": {"int": n}}, "steps": steps}


def write_json(path, value, check):
    text = json.dumps(value, indent=1) + "\n"
    if check:
        with open(path) as f:
            return f.read() == text
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(text)
    return True


def blocked_lines(level):
    """What stands in the way of a shot from the start's eye at each guard's body, or behind it
    (a bullet that kills a guard flies on into the next one)."""
    problems = []
    eye = (0.0, 1.6, 0.0)
    for name, x, z, _ in level.soldiers:
        target = (x, 1.0, z)
        length = math.dist(eye, target)
        for kind, px, pz, yaw, _, pname in level.props:
            _, _, size = PROPS[kind]
            hx, hz = (size[2], size[0]) if yaw in (90, -90) else (size[0], size[2])
            r = max(hx, hz) / 2 if yaw not in (0, 90, -90) else None
            top = grid_height(level.grid, px, pz) + size[1]
            for k in range(1, 200):
                t = k / 200
                qx, qy, qz = eye[0] + (x - eye[0]) * t, eye[1] + (1.0 - eye[1]) * t, eye[2] + (z - eye[2]) * t
                inside = (math.hypot(qx - px, qz - pz) < r) if r else (abs(qx - px) < hx / 2 + 0.4 and abs(qz - pz) < hz / 2 + 0.4)
                if inside and qy < top:
                    problems.append("%s: %s hides %s" % (level.number, pname or kind, name))
                    break
        for other, ox, oz, _ in level.soldiers:
            if other == name:
                continue
            # Along the line, beyond the target, within a metre of it.
            t = ((ox - eye[0]) * (x - eye[0]) + (oz - eye[2]) * (z - eye[2])) / (length * length)
            if t <= 0:
                continue
            qx, qz = eye[0] + (x - eye[0]) * t, eye[2] + (z - eye[2]) * t
            if math.hypot(qx - ox, qz - oz) < 2.5:
                problems.append("%s: %s stands in line with %s" % (level.number, other, name))
        for k in range(1, 100):
            t = k / 100
            qx, qy, qz = x * t, eye[1] + (1.0 - eye[1]) * t, z * t
            if grid_height(level.grid, qx, qz) > qy:
                problems.append("%s: the ground hides %s" % (level.number, name))
                break
    return problems


def main():
    check = "--check" in sys.argv[1:]
    levels = build_levels()
    with open(SCENE) as f:
        text = f.read()
    new = rewrite_scene(text, levels)
    problems = [p for level in levels for p in blocked_lines(level)]
    if problems:
        print("\n".join(problems), file=sys.stderr)
        return 1
    same = True
    if check:
        same = new == text
    else:
        with open(SCENE, "w") as f:
            f.write(new)
    for level in levels:
        same &= write_json(scenario_file("enemies/levels", "level%02d-won" % level.number), won(level), check)
        same &= write_json(scenario_file("enemies/levels", "level%02d-lost-on-time" % level.number), lost(level), check)
    if check and not same:
        print("scripts/levels.py: the levels differ from what the script writes; run it", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
