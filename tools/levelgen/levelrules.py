"""The rules the shipped level set keeps, shared by the generator and its self-check.

Everything here reads plain level dictionaries (the parsed JSON of Level<N>.json) and the
per-level measurement records; nothing runs the game.
"""

import math

NORMAL, HARD, SUPER_HARD = 0, 1, 2
BLOCK = 50
FIRST_MOVING = 6
FIRST_BLOCKER = 11
FIRST_HARD = 11
EARLY_LEVELS = 10
EARLY_SLACK = 2

# Square-shaped types: only these are stacked.
SQUARE_TYPES = {3, 11, 12, 13, 14, 15, 16, 21, 31, 41, 51, 61, 103, 104, 121, 122, 141}

MOTIONS = ("static", "travel-x", "travel-y", "turning", "travel-turning")


def stage0(level):
    stages = level.get("stages") or []
    return stages[0] if stages else {}


def objects_of(level):
    return stage0(level).get("objects") or []


def tables_of(level):
    return stage0(level).get("tables") or []


def blockers_of(level):
    return stage0(level).get("blockers") or []


def slack(level):
    return level.get("moveCount", 0) - len(objects_of(level))


def size_key(size):
    return (round(size["x"], 3), round(size["y"], 3), round(size["z"], 3))


def motion_of(table):
    rot = bool(table.get("doRot"))
    h = bool(table.get("movH"))
    v = bool(table.get("movV"))
    if rot and (h or v):
        return "travel-turning"
    if rot:
        return "turning"
    if h:
        return "travel-x"
    if v:
        return "travel-y"
    return "static"


def is_moving(table):
    return motion_of(table) != "static"


def stack_height(level):
    """The most objects standing on top of each other on one table (1 for a flat row)."""
    best = 0
    objects = objects_of(level)
    for o in objects:
        # Count the objects under this one whose footprint covers its centre.
        below = 0
        for other in objects:
            if other is o or other["tableId"] != o["tableId"]:
                continue
            if other["pos"]["y"] >= o["pos"]["y"] - 0.01:
                continue
            hx = other["size"]["x"] / 2
            hz = other["size"]["z"] / 2
            if abs(other["pos"]["x"] - o["pos"]["x"]) < hx and abs(other["pos"]["z"] - o["pos"]["z"]) < hz:
                below += 1
        best = max(best, below + 1)
    return best


def fingerprint(level):
    """The level's content with positions rounded to 0.1, for telling levels apart."""

    def r(v):
        value = round(v * 10) / 10
        return 0.0 if value == 0 else value

    def vec(d, keys):
        return tuple(r(d.get(k, 0.0)) for k in keys)

    objects = sorted(
        (o["tableId"], o["type"], vec(o["size"], "xyz"), vec(o["pos"], "xyz"), vec(o.get("rot", {}), "xyzw"))
        for o in objects_of(level))
    tables = sorted(
        (t["id"], vec(t["pos"], "xyz"), vec(t.get("rot", {}), "xyzw"), vec(t["dim"], "xyz"), motion_of(t),
         r(t.get("movHMin", 0)), r(t.get("movHMax", 0)), r(t.get("movSpdH", 0)), r(t.get("movVMin", 0)),
         r(t.get("movVMax", 0)), r(t.get("movSpdV", 0)), r(t.get("rotSpd", 0)))
        for t in tables_of(level))
    blockers = sorted(
        (r(b.get("width", 0)), r(b.get("initZ", 0)), vec(b.get("minPos", {}), "xy"), vec(b.get("maxPos", {}), "xy"),
         r(b.get("posHalfCycleDuration", 0)), r(b.get("rotInSecEuler", 0)))
        for b in blockers_of(level))
    return (level.get("moveCount"), tuple(objects), tuple(tables), tuple(blockers))


def check_level(n, level):
    """Problems of one level on its own (empty when it keeps the rules)."""
    problems = []
    where = f"level {n}: "
    if level.get("levelIndex") != n:
        problems.append(where + f"declares levelIndex {level.get('levelIndex')}")
    if len(level.get("stages") or []) != 1:
        problems.append(where + "must have exactly one stage")
        return problems
    tables = tables_of(level)
    objects = objects_of(level)
    if not tables or not objects:
        problems.append(where + "needs tables and objects")
        return problems
    ids = {t["id"] for t in tables}
    for o in objects:
        if o["tableId"] not in ids:
            problems.append(where + f"object on missing table {o['tableId']}")
    for t in tables:
        for key in ("pos", "dim", "scl"):
            for axis in "xyz":
                if not math.isfinite(t[key][axis]):
                    problems.append(where + f"table {key} not finite")
    if level.get("moveCount", 0) < 1:
        problems.append(where + "needs at least one ball")
    if n < FIRST_MOVING and any(is_moving(t) for t in tables):
        problems.append(where + "moving table before level 6")
    if n < FIRST_BLOCKER and blockers_of(level):
        problems.append(where + "blocker before level 11")
    if n <= EARLY_LEVELS and slack(level) < EARLY_SLACK:
        problems.append(where + f"slack {slack(level)} below {EARLY_SLACK}")
    difficulty = level.get("difficulty", NORMAL)
    if difficulty not in (NORMAL, HARD, SUPER_HARD):
        problems.append(where + f"unknown difficulty {difficulty}")
    if difficulty != NORMAL and n < FIRST_HARD:
        problems.append(where + "marked hard before level 11")
    return problems


def check_set(levels, templates, records=None):
    """Problems of the whole set. `levels`: {n: level} for 1..N; `templates`: (type, size key)
    pairs of the object database; `records`: {n: {"win_share", "balls_left"}} when measured."""
    problems = []
    count = len(levels)
    if sorted(levels) != list(range(1, count + 1)):
        problems.append("level numbers are not 1..N without gaps")
        return problems
    for n in sorted(levels):
        problems.extend(check_level(n, levels[n]))

    seen = {}
    for n in sorted(levels):
        key = fingerprint(levels[n])
        if key in seen:
            problems.append(f"levels {seen[key]} and {n} have the same content")
        seen.setdefault(key, n)

    used = {(o["type"], size_key(o["size"])) for lv in levels.values() for o in objects_of(lv)}
    for template in sorted(templates):
        if template not in used:
            problems.append(f"no level uses type {template[0]} at size {template[1]}")

    motions = {motion_of(t) for lv in levels.values() for t in tables_of(lv)}
    for motion in MOTIONS:
        if motion not in motions:
            problems.append(f"no table with motion {motion}")
    if not any(blockers_of(lv) for lv in levels.values()):
        problems.append("no level has blockers")
    heights = {stack_height(lv) for lv in levels.values()}
    for h in (2, 3):
        if h not in heights:
            problems.append(f"no stack {h} high")

    hard = sum(1 for lv in levels.values() if lv.get("difficulty", 0) >= HARD)
    if hard * 5 > count:
        problems.append(f"{hard} of {count} levels are marked hard or harder (at most one in five)")
    for first in range(1, count + 1, 5):
        group = [n for n in range(first, min(first + 5, count + 1)) if levels[n].get("difficulty", 0) >= HARD]
        if len(group) > 1:
            problems.append(f"levels {group} are hard in one group of five")

    means = block_means(levels, lambda lv: slack(lv))
    for b in range(1, len(means)):
        if means[b] > means[b - 1] + 1e-9:
            problems.append(f"mean slack of block {b + 1} ({means[b]:.2f}) rises above block {b} ({means[b - 1]:.2f})")

    if records is not None:
        for n in sorted(levels):
            rec = records.get(n)
            if rec is None:
                problems.append(f"level {n}: not measured")
                continue
            if not rec.get("won_seed1"):
                problems.append(f"level {n}: autoplay does not win it")
            if levels[n].get("difficulty", 0) != NORMAL and difficulty_for(rec["win_share"]) == NORMAL:
                problems.append(f"level {n}: marked hard but its win share is {rec['win_share']:.2f}")
    return problems


def block_means(levels, value):
    means = []
    count = len(levels)
    for first in range(1, count + 1, BLOCK):
        ns = range(first, min(first + BLOCK, count + 1))
        means.append(sum(value(levels[n]) for n in ns) / len(ns))
    return means


# Win share at or below which a level may be marked hard or super hard.
HARD_SHARE = 0.625
SUPER_HARD_SHARE = 0.375


def difficulty_for(win_share):
    if win_share <= SUPER_HARD_SHARE:
        return SUPER_HARD
    if win_share <= HARD_SHARE:
        return HARD
    return NORMAL


def mark_difficulty(levels, records):
    """Marks at most one level of each group of five (from level 11) by its measured win share:
    the group's lowest share, when it is low enough."""
    for n in levels:
        levels[n]["difficulty"] = NORMAL
    count = len(levels)
    for first in range(FIRST_HARD, count + 1, 5):
        group = list(range(first, min(first + 5, count + 1)))
        hardest = min(group, key=lambda n: (records[n]["win_share"], records[n]["balls_left"], n))
        levels[hardest]["difficulty"] = difficulty_for(records[hardest]["win_share"])
