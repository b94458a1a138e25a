#!/usr/bin/env python3
"""Writes the game's level set: levels 1..N, each kept only when the autoplay bot wins it.

    levelgen.py --quorvel BUILD/app/quorvel [--out assets/levels/prod-14] [--count 1000]
                [--seed 14] [--jobs 6] [--first A --last B]
    levelgen.py --quorvel BUILD/app/quorvel --path [--jobs 3]

Every level comes from a generator seeded with (seed, level, candidate), so the same seed writes
byte-identical files. Each candidate is played headless over the fixed bot seeds; a candidate
that seed 1 does not win is dropped for the next one. Levels 1..40 are then played in one run
(as the test command does) and any level lost there is replaced. The measurements go to
levels.csv, the summary of each block of 50 to curve.csv (both beside this script).

With --path the set is played as a player meets it, all levels in one run from level 1 with one
fresh data folder, and each level lost there is replaced by a later candidate of its own until
the whole run wins.
"""

import argparse
import concurrent.futures
import json
import math
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import levelrules  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MEASURE_SEEDS = tuple(range(1, 9))
SEQUENCE_RUN = 40
MAX_CANDIDATES = 24

# Object kinds by what they can do in a layout.
CLASSIC_EARLY = [1, 2, 3, 41, 11]
JARS = [11, 12, 13, 14, 15, 16]
CLASSIC_LATER = [21, 22, 42, 61, 62]
SPECIAL = [51, 31, 71]
SUPERMARKET = [101, 102, 103, 104, 111, 112, 113, 114, 115, 121, 122, 131, 141]


def load_templates():
    with open(os.path.join(ROOT, "assets", "config", "ObjectDatabase.json")) as f:
        items = json.load(f)["items"]
    return [(e["type"], levelrules.size_key(e["size"])) for e in items]


TEMPLATES = load_templates()
WIDE = sorted({t for t in TEMPLATES if t[1][0] > 1 and t[1][1] == 1})  # lying pieces, x 2..5
TALL = sorted({t for t in TEMPLATES if t[1][1] > 1})  # standing pieces, y 2..5


# ---------------------------------------------------------------------------------------------
# What the camera sees (the game scene's main camera: at (0, 5, -8), pitched down 14 degrees,
# vertical field of view 50, portrait 1080x1920).

CAM = (0.0, 5.0, -8.0)
PITCH = math.radians(14.0)
TAN_HALF = math.tan(math.radians(25.0))
ASPECT = 1080.0 / 1920.0


def viewport(p):
    dx, dy, dz = p[0] - CAM[0], p[1] - CAM[1], p[2] - CAM[2]
    forward = -dy * math.sin(PITCH) + dz * math.cos(PITCH)
    up = dy * math.cos(PITCH) + dz * math.sin(PITCH)
    return dx / (forward * TAN_HALF * ASPECT), up / (forward * TAN_HALF)


def visible(p, margin_x=0.82):
    x, y = viewport(p)
    return abs(x) <= margin_x and -0.75 <= y <= 0.92


# ---------------------------------------------------------------------------------------------
# Layouts


IDENTITY = {"x": 0.0, "y": 0.0, "z": 0.0, "w": 1.0}


def vec(x, y, z):
    return {"x": x, "y": y, "z": z}


def unit():
    return vec(1, 1, 1)


class Plan:
    """How level n is shaped, decided before any object is placed."""

    def __init__(self, n, rng):
        self.n = n
        grow = 1.0 - math.exp(-n / 160.0)
        if n <= 5:
            self.objects = 2 + n // 2 + rng.randint(0, 1)
        elif n <= 10:
            self.objects = 4 + rng.randint(0, 2)
        else:
            self.objects = int(round(5 + 8 * grow + rng.uniform(-1.5, 2.5)))
        if n > 100 and n % 50 == 0:
            self.objects += 4  # a busy one now and then
        if n <= 10:
            self.tables = 1
        elif n <= 30:
            self.tables = rng.choice([1, 1, 2])
        else:
            self.tables = rng.choice([1, 2, 2, 3] if n > 60 else [1, 2, 2])
        self.tables = min(self.tables, max(1, self.objects // 2))
        # Stacking grows with the level; late levels need it to clear more per ball.
        self.stack_share = 0.0 if n <= 2 else min(0.7, 0.15 + n / 1000.0 * 0.55)
        self.pool = self.type_pool(n)
        self.slack = slack_target(n)

    @staticmethod
    def type_pool(n):
        pool = list(CLASSIC_EARLY)
        if n > 5:
            pool += JARS
        if n > 10:
            pool += CLASSIC_LATER
        if n > 15:
            pool += SPECIAL
        if n > 30:
            pool += SUPERMARKET
        return pool


def slack_target(n):
    """Balls over objects. At least 2 for the first ten levels; the mean of each block of 50
    steps down; every fifth level is a little tighter and the one after it a little looser."""
    if n <= 5:
        return 3
    if n <= 10:
        return 2
    block = (n - 1) // levelrules.BLOCK
    base = 2.0 - 0.4 * block
    wave = {0: -2, 1: 1}.get(n % 5, 0)
    # Rounded up or down by a spread-out fraction, so each block's mean is the base itself
    # and a block may take a few levels that needed one ball more without rising above the last.
    spread = (n * 0.6180339887498949) % 1.0
    return int(math.floor(base + spread)) + wave


def square_types(pool):
    return [t for t in pool if t in levelrules.SQUARE_TYPES]


def make_columns(plan, rng, forced):
    """Columns of pieces, each a list of (type, size) from the bottom up."""
    columns = []
    left = plan.objects
    squares = square_types(plan.pool)
    if forced:
        t, size = forced
        if size[1] > 1:
            columns.append([(t, size)])
        else:
            column = [(t, size)]
            if size[0] > 1 and left > 2 and squares:
                column.append((rng.choice(squares), (1, 1, 1)))
            columns.append(column)
        left -= len(columns[0])
    while left > 0:
        roll = rng.random()
        if roll < plan.stack_share and left >= 2 and squares:
            height = 3 if (left >= 3 and rng.random() < 0.4 and plan.n > 20) else 2
            if plan.n > 30 and rng.random() < 0.35:
                wide = [w for w in WIDE if w[0] in plan.pool or w[0] in SUPERMARKET]
                base = rng.choice(wide) if wide else (41, (2, 1, 1))
                column = [base] + [(rng.choice(squares), (1, 1, 1)) for _ in range(height - 1)]
            else:
                column = [(rng.choice(squares), (1, 1, 1)) for _ in range(height)]
            columns.append(column)
            left -= len(column)
        elif plan.n > 30 and roll < plan.stack_share + 0.1:
            piece = rng.choice(TALL if rng.random() < 0.5 else WIDE)
            columns.append([piece])
            left -= 1
        else:
            columns.append([(rng.choice(plan.pool), (1, 1, 1))])
            left -= 1
    rng.shuffle(columns)
    return columns


def column_width(column):
    return max(size[0] for _, size in column)


def column_height(column):
    return sum(size[1] for _, size in column)


GAP = 0.06  # between neighbouring columns
ROW_PITCH = 1.1  # between the front and the back row of a two-row table


def arrange_tables(plan, rng):
    """Anchors of the tables and the widest row each may carry while its objects stay in view."""
    count = plan.tables
    if count == 1:
        z = rng.uniform(6.0, 7.5)
        return [{"x": rng.uniform(-0.3, 0.3), "y": rng.uniform(1.8, 2.5), "z": z, "maxw": 4.4 + (z - 6.0) * 0.4}]
    if count == 2 and rng.random() < 0.5:
        z = rng.uniform(6.8, 7.6)
        return [{"x": -1.55, "y": rng.uniform(1.8, 2.3), "z": z, "maxw": 2.3},
                {"x": 1.55, "y": rng.uniform(2.0, 2.7), "z": z, "maxw": 2.3}]
    if count == 2:  # one behind the other, the back one higher
        return [{"x": rng.uniform(-0.3, 0.3), "y": rng.uniform(1.6, 1.9), "z": rng.uniform(5.2, 5.8), "maxw": 4.0},
                {"x": rng.uniform(-0.3, 0.3), "y": rng.uniform(3.3, 3.7), "z": rng.uniform(9.0, 9.8), "maxw": 5.0}]
    z = rng.uniform(8.0, 8.8)
    return [{"x": -2.3, "y": rng.uniform(1.8, 2.2), "z": z, "maxw": 1.8},
            {"x": 0.0, "y": rng.uniform(2.5, 3.0), "z": z + rng.uniform(0.5, 1.0), "maxw": 2.0},
            {"x": 2.3, "y": rng.uniform(1.8, 2.2), "z": z, "maxw": 1.8}]


def fill_tables(plan, rng, columns, slots):
    """Puts the columns on the tables, up to two rows each; what does not fit is stacked on a
    single square where it can be, else left out."""
    rows = [[[], []] for _ in slots]  # per table: front row, back row
    squares = levelrules.SQUARE_TYPES

    def used(row):
        return sum(column_width(c) for c in row) + GAP * max(0, len(row) - 1)

    two_rows = plan.n > 20
    for column in columns:
        w = column_width(column)
        best = None
        for i, slot in enumerate(slots):
            for r in (0, 1) if two_rows else (0,):
                room = slot["maxw"] - used(rows[i][r]) - (GAP if rows[i][r] else 0)
                if w <= room + 1e-9 and (best is None or room > best[0]):
                    best = (room, i, r)
        if best:
            rows[best[1]][best[2]].append(column)
            continue
        if len(column) == 1 and column[0][0] in squares and column[0][1] == (1, 1, 1):
            for table in rows:
                for row in table:
                    for c in row:
                        if len(c) < 3 and all(t in squares for t, _ in c) and column_width(c) >= 1 and \
                                column_height(c) < 3 and c[-1][1] == (1, 1, 1):
                            c.append(column[0])
                            break
                    else:
                        continue
                    break
                else:
                    continue
                break
    return rows


def table_motion(plan, rng, index):
    n = plan.n
    if n < levelrules.FIRST_MOVING:
        return "static"
    if n <= 10:
        return "travel-x" if (n == levelrules.FIRST_MOVING or rng.random() < 0.6) else rng.choice(["static", "travel-y"])
    weights = {"static": 3.0, "travel-x": 2.0, "travel-y": 1.5, "turning": 1.5, "travel-turning": 1.0}
    if index > 0:
        weights["static"] += 1.5
    kinds = list(weights)
    return rng.choices(kinds, weights=[weights[k] for k in kinds])[0]


def make_table(plan, rng, i, slot, rows):
    spans = [sum(column_width(c) for c in row) + GAP * max(0, len(row) - 1) for row in rows]
    width = round(max(2.0, max(spans) + rng.uniform(0.3, 0.7)), 2)
    depth = 2.3 if rows[1] else 2.0
    t = {
        "id": i + 1,
        "pos": vec(round(slot["x"], 2), round(slot["y"], 2), round(slot["z"], 2)),
        "rot": IDENTITY,
        "scl": unit(),
        "dim": vec(width, depth, rng.choice([-0.5, -0.25, 0.0])),
    }
    motion = table_motion(plan, rng, i)
    x = slot["x"]
    if motion in ("travel-x", "travel-turning"):
        reach = rng.uniform(0.5, 1.4) if plan.tables == 1 else rng.uniform(0.3, 0.7)
        t["movH"] = True
        t["movHMin"] = round(x - reach * rng.uniform(0.5, 1.0), 2)
        t["movHMax"] = round(x + reach * rng.uniform(0.5, 1.0), 2)
        t["dirH"] = rng.randint(0, 1)
        t["movSpdH"] = round(rng.uniform(0.4, 1.0 + plan.n / 1000.0), 2)
    if motion == "travel-y" or (motion == "travel-turning" and rng.random() < 0.3):
        t["movV"] = True
        t["movVMin"] = round(-rng.uniform(0.1, 0.4), 2)
        t["movVMax"] = round(rng.uniform(0.3, 0.8), 2)
        t["dirV"] = rng.randint(0, 1)
        t["movSpdV"] = round(rng.uniform(0.3, 0.7 + plan.n / 2000.0), 2)
    if motion in ("turning", "travel-turning"):
        t["doRot"] = True
        t["rotSpd"] = round(rng.choice([-1, 1]) * rng.uniform(12, 25 + plan.n / 50.0), 1)
    return t


def place_objects(table, rows, rng):
    objects = []
    zoff = table["dim"]["z"]
    row_z = [zoff] if not rows[1] else [zoff - ROW_PITCH / 2, zoff + ROW_PITCH / 2]
    for r, row in enumerate(rows):
        if not row:
            continue
        span = sum(column_width(c) for c in row) + GAP * (len(row) - 1)
        x = -span / 2
        for column in row:
            w = column_width(column)
            cx = x + w / 2
            y = 0.0
            for k, (t, size) in enumerate(column):
                px = cx
                if k > 0 and column[0][1][0] > 1 and len(column) == 2:
                    # One piece on a long one: anywhere along it.
                    px = cx + rng.choice([-1, 0, 1]) * (column[0][1][0] - 1) / 2
                objects.append({
                    "tableId": table["id"],
                    "type": t,
                    "size": vec(*size),
                    "pos": vec(round(px, 3), round(y + size[1] / 2, 3), round(row_z[r] + rng.uniform(-0.06, 0.06), 3)),
                    "rot": IDENTITY,
                })
                y += size[1]
            x += w + GAP
    return objects


def place_blockers(plan, rng, tables):
    n = plan.n
    if n < levelrules.FIRST_BLOCKER:
        return []
    chance = 1.0 if n == levelrules.FIRST_BLOCKER else min(0.55, 0.2 + n / 2000.0)
    if rng.random() >= chance:
        return []
    count = 2 if (n > 200 and rng.random() < 0.25) else 1
    blockers = []
    for _ in range(count):
        table = rng.choice(tables)
        # Across the line from the muzzle (about (0, 1.4, 0)) to the table's objects.
        tz = table["pos"]["z"]
        ty = table["pos"]["y"] + 0.6
        z = rng.uniform(3.0, 4.5)
        y = 1.4 + (ty - 1.4) * z / tz
        kind = rng.choice(["slide", "slide", "spin", "both"])
        b = {
            "width": round(rng.uniform(0.8, 1.5), 2),
            "initZ": round(z, 2),
            "startNormalized": round(rng.random(), 2),
            "minPos": {"x": 0.0, "y": round(y, 2)},
            "maxPos": {"x": 0.0, "y": round(y, 2)},
            "posHalfCycleDuration": 0.0,
            "initRotEuler": round(rng.uniform(0, 180), 1),
            "rotInSecEuler": 0.0,
        }
        if kind in ("slide", "both"):
            reach = rng.uniform(1.0, 2.0)
            b["minPos"]["x"] = round(-reach, 2)
            b["maxPos"]["x"] = round(reach, 2)
            b["posHalfCycleDuration"] = round(rng.uniform(1.2, 2.8), 2)
        else:
            b["minPos"]["x"] = b["maxPos"]["x"] = round(table["pos"]["x"] * z / tz + rng.uniform(-0.3, 0.3), 2)
        if kind in ("spin", "both"):
            b["rotInSecEuler"] = round(rng.choice([-1, 1]) * rng.uniform(40, 140), 1)
        blockers.append(b)
    return blockers


def in_view(tables, objects):
    """Every object, at both ends of its table's travel (and swung round on a turning one), in view."""
    by_id = {t["id"]: t for t in tables}
    for o in objects:
        t = by_id[o["tableId"]]
        xs = [t["pos"]["x"]]
        if t.get("movH"):
            xs += [t["movHMin"], t["movHMax"]]
        ys = [t["pos"]["y"]]
        if t.get("movV"):
            ys += [t["pos"]["y"] + t["movVMin"], t["pos"]["y"] + t["movVMax"]]
        lx, lz = o["pos"]["x"], o["pos"]["z"]
        top = o["pos"]["y"] + o["size"]["y"] / 2
        reach = math.hypot(abs(lx) + o["size"]["x"] / 2, abs(lz) + 0.5)
        offsets = [(lx, lz)] if not t.get("doRot") else [(reach, 0), (-reach, 0), (0, reach), (0, -reach)]
        for x in xs:
            for y in ys:
                for ox, oz in offsets:
                    for corner in (-0.5, 0.5):
                        p = (x + ox + corner * o["size"]["x"], y + top, t["pos"]["z"] + oz)
                        if not visible(p):
                            return False
    return True


def forced_template(n):
    """Levels 31.. each carry one template in turn, so every type and size appears."""
    if n <= 30:
        return None
    return TEMPLATES[(n - 31) % len(TEMPLATES)]


def make_level(n, seed, candidate):
    rng = random.Random(f"quorvel-levels:{seed}:{n}:{candidate}")
    for _ in range(200):
        plan = Plan(n, rng)
        # Candidates that keep failing get fewer objects; only after a full round of them does
        # the level get one more ball over its objects.
        plan.objects = max(2, plan.objects - (candidate % MAX_CANDIDATES) // 6)
        plan.slack += candidate // MAX_CANDIDATES
        columns = make_columns(plan, rng, forced_template(n))
        slots = arrange_tables(plan, rng)
        rows = fill_tables(plan, rng, columns, slots)
        tables, objects = [], []
        for i, slot in enumerate(slots):
            if not rows[i][0] and not rows[i][1]:
                continue
            if not rows[i][0]:
                rows[i] = [rows[i][1], []]
            table = make_table(plan, rng, len(tables), slot, rows[i])
            tables.append(table)
            objects += place_objects(table, rows[i], rng)
        forced = forced_template(n)
        if forced and not any((o["type"], levelrules.size_key(o["size"])) == forced for o in objects):
            continue
        if len(objects) < 2 or not in_view(tables, objects):
            continue
        blockers = place_blockers(plan, rng, tables)
        level = {
            "levelIndex": n,
            "moveCount": max(1, len(objects) + plan.slack),
            "difficulty": 0,
            "stages": [{"objects": objects, "tables": tables, "blockers": blockers}],
        }
        if not levelrules.check_level(n, level):
            return level
    raise RuntimeError(f"level {n}: no layout fits the view")


# ---------------------------------------------------------------------------------------------
# Writing


def number(v):
    if isinstance(v, bool):
        return "true" if v else "false"
    if isinstance(v, int):
        return str(v)
    text = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def inline(d):
    parts = []
    for k, v in d.items():
        parts.append(f'"{k}": ' + (inline(v) if isinstance(v, dict) else number(v)))
    return "{" + ", ".join(parts) + "}"


def level_text(level):
    stage = level["stages"][0]
    lines = ["{", f'  "levelIndex": {level["levelIndex"]},', f'  "moveCount": {level["moveCount"]},',
             f'  "difficulty": {level["difficulty"]},', '  "stages": [', "    {"]
    for key, last in (("objects", False), ("tables", False), ("blockers", True)):
        rows = stage[key]
        if not rows:
            lines.append(f'      "{key}": []' + ("" if last else ","))
            continue
        lines.append(f'      "{key}": [')
        for i, row in enumerate(rows):
            lines.append("        " + inline(row) + ("," if i + 1 < len(rows) else ""))
        lines.append("      ]" + ("" if last else ","))
    lines += ["    }", "  ]", "}"]
    return "\n".join(lines) + "\n"


# ---------------------------------------------------------------------------------------------
# Playing

LINE = re.compile(r"^level (\d+) (won|lost) shots=(\d+) balls_left=(\d+)")


def play(quorvel, folder, first, count, seed, data, timeout=600):
    args = [quorvel, "--headless", "--levels", folder, "--level", str(first), "--count", str(count), "--autoplay",
            "--seed", str(seed), "--data", data]
    out = subprocess.run(args, capture_output=True, text=True, timeout=timeout).stdout
    results = {}
    for line in out.splitlines():
        m = LINE.match(line)
        if m:
            results[int(m.group(1))] = (m.group(2) == "won", int(m.group(4)))
    return results


def measure(quorvel, n, level, work, tag=""):
    folder = os.path.join(work, f"l{n}{tag}")
    os.makedirs(folder, exist_ok=True)
    for name in os.listdir(folder):
        os.remove(os.path.join(folder, name))
    with open(os.path.join(folder, f"Level{n}.json"), "w") as f:
        f.write(level_text(level))
    data = os.path.join(work, f"d{n}{tag}")
    wins, balls = [], []
    for seed in MEASURE_SEEDS:
        shutil.rmtree(data, ignore_errors=True)
        os.makedirs(data)
        won, left = play(quorvel, folder, n, 1, seed, data).get(n, (False, 0))
        if seed == MEASURE_SEEDS[0] and not won:
            return None  # kept only when the bot's own seed wins it
        wins.append(won)
        balls.append(left)
    return {"won_seed1": True, "win_share": sum(wins) / len(wins), "balls_left": sum(balls) / len(balls)}


def build_level(args):
    quorvel, n, seed, work, start = args
    for candidate in range(start, start + 4 * MAX_CANDIDATES):
        level = make_level(n, seed, candidate)
        record = measure(quorvel, n, level, work)
        if record is not None:
            record["candidate"] = candidate
            return n, level, record
    raise RuntimeError(f"level {n}: no candidate won in {4 * MAX_CANDIDATES} tries")


def write_level(out, level):
    with open(os.path.join(out, f"Level{level['levelIndex']}.json"), "w") as f:
        f.write(level_text(level))


# ---------------------------------------------------------------------------------------------
# Records


def write_records(levels, records, quiet=False):
    with open(os.path.join(HERE, "levels.csv"), "w") as f:
        f.write("level,candidate,objects,balls,slack,tables,motions,blockers,stack,difficulty,win_share,balls_left\n")
        for n in sorted(levels):
            lv, rec = levels[n], records[n]
            motions = "+".join(levelrules.motion_of(t) for t in levelrules.tables_of(lv))
            f.write(f"{n},{rec['candidate']},{len(levelrules.objects_of(lv))},{lv['moveCount']},{levelrules.slack(lv)},"
                    f"{len(levelrules.tables_of(lv))},{motions},{len(levelrules.blockers_of(lv))},"
                    f"{levelrules.stack_height(lv)},{lv['difficulty']},{rec['win_share']:.3f},{rec['balls_left']:.3f}\n")
    lines = ["block,first,last,objects,balls,slack,win_share,balls_left,moving_tables,blockers,hard"]
    for first in range(1, len(levels) + 1, levelrules.BLOCK):
        ns = list(range(first, min(first + levelrules.BLOCK, len(levels) + 1)))

        def mean(fn):
            return sum(fn(n) for n in ns) / len(ns)

        row = [
            (first - 1) // levelrules.BLOCK + 1, ns[0], ns[-1],
            mean(lambda n: len(levelrules.objects_of(levels[n]))),
            mean(lambda n: levels[n]["moveCount"]),
            mean(lambda n: levelrules.slack(levels[n])),
            mean(lambda n: records[n]["win_share"]),
            mean(lambda n: records[n]["balls_left"]),
            sum(sum(levelrules.is_moving(t) for t in levelrules.tables_of(levels[n])) for n in ns),
            sum(len(levelrules.blockers_of(levels[n])) for n in ns),
            sum(1 for n in ns if levels[n]["difficulty"] >= levelrules.HARD),
        ]
        text = ",".join(f"{v:.3f}" if isinstance(v, float) else str(v) for v in row)
        lines.append(text)
        if not quiet:
            print(f"levels {row[1]:4}-{row[2]:4}: objects {row[3]:5.2f}  balls {row[4]:5.2f}  slack {row[5]:5.2f}  "
                  f"win share {row[6]:.3f}  balls left {row[7]:.2f}")
    with open(os.path.join(HERE, "curve.csv"), "w") as f:
        f.write("\n".join(lines) + "\n")


def read_records():
    records = {}
    path = os.path.join(HERE, "levels.csv")
    if not os.path.exists(path):
        return records
    with open(path) as f:
        next(f)
        for line in f:
            cells = line.strip().split(",")
            records[int(cells[0])] = {"candidate": int(cells[1]), "won_seed1": True,
                                      "win_share": float(cells[10]), "balls_left": float(cells[11])}
    return records


def read_level(out, n):
    with open(os.path.join(out, f"Level{n}.json")) as f:
        return json.load(f)


# ---------------------------------------------------------------------------------------------
# The player's path: every level in one run from level 1 with one fresh data folder. The stored
# state a player carries (lessons played, coins, boosters, the menu gate) and the run's own
# history reach each level, so a level can be lost there that wins alone, and replacing one
# level moves the timing of every level after it.

# A replacement must win this share of the bot's seeds alone, so the history the path brings
# does not tip it over.
PATH_SHARE = 0.75


def play_path(quorvel, folder, count, work, name):
    data = os.path.join(work, name)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    return play(quorvel, folder, 1, count, 1, data, timeout=3600)


def lost_on(results, count):
    return [n for n in range(1, count + 1) if not results.get(n, (False, 0))[0]]


def try_candidate(args):
    quorvel, n, seed, work, candidate = args
    level = make_level(n, seed, candidate)
    record = measure(quorvel, n, level, work, tag=f"c{candidate}")
    if record is not None:
        record["candidate"] = candidate
    return n, candidate, level, record


def path_with(args):
    """The path over the shipped set with some levels replaced."""
    quorvel, out, work, count, name, replacements = args
    folder = os.path.join(work, f"set{name}")
    shutil.rmtree(folder, ignore_errors=True)
    shutil.copytree(out, folder)
    for level in replacements.values():
        write_level(folder, level)
    try:
        return play_path(quorvel, folder, count, work, f"data{name}")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def first_loss(lost, count):
    return lost[0] if lost else count + 1


def repair_path(quorvel, out, count, seed, jobs, work, levels, records):
    """Replaces the levels the path loses until it wins all; returns the replaced levels.

    Each round replaces every lost level at once, in `jobs` paths that each take other candidates,
    and keeps the path that goes farthest before its first loss (then the one losing fewest). The
    levels before that loss keep their play, so every round moves the first loss on."""
    taken = {levelrules.fingerprint(levels[m]): m for m in levels}
    results = play_path(quorvel, out, count, work, "path")
    lost = lost_on(results, count)
    print(f"the path loses {len(lost)} levels: {' '.join(map(str, lost))}", flush=True)
    spare = {}  # level: candidates that win alone, not yet lost on a path, in order
    next_candidate = {}
    replaced = set()
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        while lost:
            # Enough candidates of every lost level for each of the paths.
            while True:
                short = [n for n in lost if len(spare.setdefault(n, [])) < jobs]
                if not short:
                    break
                batch = []
                for n in short:
                    k = next_candidate.setdefault(n, records[n]["candidate"] + 1)
                    if k >= records[n]["candidate"] + 1 + 4 * MAX_CANDIDATES:
                        raise RuntimeError(f"level {n}: no candidate wins on the path")
                    batch += [(quorvel, n, seed, work, c) for c in range(k, k + jobs)]
                    next_candidate[n] = k + jobs
                for n, candidate, level, record in pool.map(try_candidate, batch):
                    if record is None or record["win_share"] < PATH_SHARE:
                        continue
                    # The same balls over objects as the level it replaces, so the curve holds (a
                    # small layout's ball count can be floored at one).
                    if levelrules.slack(level) != levelrules.slack(levels[n]):
                        continue
                    if taken.get(levelrules.fingerprint(level), n) != n:
                        continue
                    # It wins more often than a Hard mark allows, so it is Normal; the marks of
                    # the other levels (and the coins they pay) stay as they were.
                    level["difficulty"] = levelrules.NORMAL
                    spare[n].append((candidate, level, record))
            trials = [{n: spare[n][j] for n in lost} for j in range(jobs)]
            args = [(quorvel, out, work, count, j, {n: t[n][1] for n in t}) for j, t in enumerate(trials)]
            outcomes = [lost_on(r, count) for r in pool.map(path_with, args)]
            for trial, rest in zip(trials, outcomes):
                for n in rest:
                    if n in trial and trial[n] in spare[n]:
                        spare[n].remove(trial[n])
            best = max(range(jobs), key=lambda j: (first_loss(outcomes[j], count), -len(outcomes[j]), -j))
            if first_loss(outcomes[best], count) <= first_loss(lost, count) and len(outcomes[best]) >= len(lost):
                print(f"no path wins more than before; drawing more candidates", flush=True)
                continue
            for n, (candidate, level, record) in trials[best].items():
                del taken[levelrules.fingerprint(levels[n])]
                taken[levelrules.fingerprint(level)] = n
                levels[n], records[n] = level, record
                write_level(out, level)
                if (candidate, level, record) in spare[n]:
                    spare[n].remove((candidate, level, record))
                replaced.add(n)
            write_records(levels, records, quiet=True)
            lost = outcomes[best]
            print(f"replaced {len(trials[best])} levels; the path loses {len(lost)}: {' '.join(map(str, lost))}",
                  flush=True)
    return sorted(replaced)


# ---------------------------------------------------------------------------------------------


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--quorvel", required=True)
    p.add_argument("--out", default=os.path.join(ROOT, "assets", "levels", "prod-14"))
    p.add_argument("--count", type=int, default=1000)
    p.add_argument("--seed", type=int, default=14)
    p.add_argument("--jobs", type=int, default=6)
    p.add_argument("--first", type=int, default=1)
    p.add_argument("--last", type=int)
    p.add_argument("--path", action="store_true", help="replace the levels lost on the player's path")
    args = p.parse_args()
    last = args.last or args.count
    quorvel = os.path.abspath(args.quorvel)
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)
    if args.path:
        return main_path(args, quorvel, out)

    levels, records = {}, read_records()
    for n in range(1, args.count + 1):
        if not (args.first <= n <= last) and os.path.exists(os.path.join(out, f"Level{n}.json")):
            levels[n] = read_level(out, n)
    work = tempfile.mkdtemp(prefix="levelgen_")
    try:
        todo = [n for n in range(args.first, last + 1)]
        done = 0
        with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, min(args.jobs, 6))) as pool:
            for n, level, record in pool.map(build_level, [(quorvel, n, args.seed, work, 0) for n in todo]):
                levels[n], records[n] = level, record
                done += 1
                if done % 50 == 0:
                    print(f"{done} of {len(todo)} levels kept", flush=True)

        # The test command plays 1..40 in one run; a level lost there is replaced by its next candidate.
        if args.first <= SEQUENCE_RUN:
            for n in range(1, min(SEQUENCE_RUN, args.count) + 1):
                write_level(out, levels[n])
            while True:
                data = os.path.join(work, "seq")
                shutil.rmtree(data, ignore_errors=True)
                os.makedirs(data)
                results = play(quorvel, out, 1, SEQUENCE_RUN, 1, data)
                lost = [n for n in range(1, SEQUENCE_RUN + 1) if not results.get(n, (False, 0))[0]]
                if not lost:
                    break
                n = lost[0]
                print(f"level {n} is lost in the run of 1..{SEQUENCE_RUN}; trying its next candidate", flush=True)
                _, level, record = build_level((quorvel, n, args.seed, work, records[n]["candidate"] + 1))
                levels[n], records[n] = level, record
                write_level(out, level)
    finally:
        shutil.rmtree(work, ignore_errors=True)

    if len(levels) == args.count and all(n in records for n in levels):
        levelrules.mark_difficulty(levels, records)
    for n in range(args.first, last + 1):
        write_level(out, levels[n])
    if len(levels) == args.count:
        for n in levels:
            write_level(out, levels[n])
        write_records(levels, records)
        problems = levelrules.check_set(levels, set(TEMPLATES), records)
        for problem in problems:
            print("rule broken: " + problem)
        if problems:
            return 1
    print(f"wrote levels {args.first}..{last} to {out}")
    return 0


def main_path(args, quorvel, out):
    levels = {n: read_level(out, n) for n in range(1, args.count + 1)}
    records = read_records()
    work = tempfile.mkdtemp(prefix="levelgen_")
    try:
        replaced = repair_path(quorvel, out, args.count, args.seed, max(1, min(args.jobs, 6)), work, levels, records)
    finally:
        shutil.rmtree(work, ignore_errors=True)
    write_records(levels, records)
    problems = levelrules.check_set(levels, set(TEMPLATES), records)
    for problem in problems:
        print("rule broken: " + problem)
    print(f"replaced {len(replaced)} levels: {' '.join(map(str, replaced))}; the path wins all {args.count}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
