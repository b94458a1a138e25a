#!/usr/bin/env python3
"""Makes the held-out (and the building) stroke recordings of the drawn-gesture and chord
recognisers.

Starts a virtual display (Xvfb), opens the stroke_recorder window once per recording at one of
several screen sizes, draws with real mouse moves through xdotool the way a hand does and lets
the touch recorder save each recording as <label>_<nn>.json in the output folder. Every class
spreads its recordings over three sizes (small to large), fast and slow strokes, any start and
either direction: closed shapes stop up to a fifth of their outline short, end on their start
or run past it, with sharp, rounded or overshot corners and a slight tilt; triangles point up
and down; lines run in every direction, half of them bowed; the "none" class cycles through
scribbles, zigzags, spirals, arcs and taps. The window has one pointer, so each finger of a
chord is put down, held and lifted in turn, anywhere on the screen; the replay holds a
chord's recorded fingers down together. The shapes are made here, independently of the C++
stroke synthesiser.

    record_strokes.py --recorder build/gestures-rel/input/gestures/stroke_recorder \
                      --out input/gestures/tests/strokes [--seed N]

With --hard (and a --prefix for the file names) it records only the kinds hardest to tell
apart, to extend a building set; with --hard2 mostly "none" strokes (small, fast scribbles
above all, some coming back to their start) and small, fast closed shapes.

Needs Xvfb and xdotool (scripts/bootstrap installs both).
"""

import argparse
import math
import os
import random
import shutil
import subprocess
import sys
import time

SCREENS = [(540, 960), (800, 600), (1280, 720), (1000, 1000), (720, 1280), (1024, 768)]
FRAME = 1.0 / 60.0


def need(tool):
    if shutil.which(tool) is None:
        sys.exit(f"record_strokes: '{tool}' is missing; run scripts/bootstrap to install it")


# ---- hand-like paths (y up, pixels); each returns a list of strokes of (x, y) samples, one
# ---- per frame.

def timing(rng, n):
    """Uneven progress 0..1 over n+1 frames: slow start and end, a wobble in between."""
    a = rng.uniform(0.1, 0.35)
    wob = rng.uniform(0.0, 0.08)
    ph = rng.uniform(0, 2 * math.pi)
    out = []
    for i in range(n + 1):
        u = i / n
        eased = u - a * math.sin(2 * math.pi * u) / (2 * math.pi)
        out.append(min(1.0, max(0.0, eased + wob * math.sin(3 * math.pi * u + ph) * u * (1 - u) * 4)))
    out.sort()
    return out


def tremor(rng, pts, amount):
    """Slow drift plus fast shake."""
    f1, f2 = rng.uniform(1.5, 3.5), rng.uniform(7, 13)
    p1, p2 = rng.uniform(0, 6.3), rng.uniform(0, 6.3)
    out = []
    for i, (x, y) in enumerate(pts):
        t = i * FRAME
        dx = amount * (0.6 * math.sin(2 * math.pi * f1 * t + p1) + 0.4 * math.sin(2 * math.pi * f2 * t + p2)) + rng.gauss(0, amount * 0.3)
        dy = amount * (0.6 * math.cos(2 * math.pi * f1 * t + p2) + 0.4 * math.cos(2 * math.pi * f2 * t + p1)) + rng.gauss(0, amount * 0.3)
        out.append((x + dx, y + dy))
    return out


def rotate(pts, cx, cy, degrees):
    r = math.radians(degrees)
    c, s = math.cos(r), math.sin(r)
    return [(cx + c * (x - cx) - s * (y - cy), cy + s * (x - cx) + c * (y - cy)) for x, y in pts]


def along(poly, closed):
    """Arc-length parameterisation of a polyline: f(s) for s in 0..1 (may exceed 1 when closed)."""
    pts = poly + ([poly[0]] if closed else [])
    segs = [math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1)]
    total = sum(segs)

    def f(s):
        if closed:
            s = s % 1.0
        d = max(0.0, min(1.0, s)) * total
        for i, L in enumerate(segs):
            if d <= L or i == len(segs) - 1:
                t = d / L if L > 0 else 0
                (x0, y0), (x1, y1) = pts[i], pts[i + 1]
                return (x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)
            d -= L
        return pts[-1]
    return f


def rounded_rect(cx, cy, w, h, r, steps=6):
    """Corners rounded with radius r, traced anticlockwise from the bottom-left corner's arc end."""
    pts = []
    corners = [(cx + w / 2 - r, cy - h / 2 + r, -90), (cx + w / 2 - r, cy + h / 2 - r, 0),
               (cx - w / 2 + r, cy + h / 2 - r, 90), (cx - w / 2 + r, cy - h / 2 + r, 180)]
    for (ox, oy, a0) in corners:
        for k in range(steps + 1):
            a = math.radians(a0 + 90 * k / steps)
            pts.append((ox + r * math.cos(a), oy + r * math.sin(a)))
    return pts


def chaikin(poly, rounds, closed=True):
    for _ in range(rounds):
        out = []
        n = len(poly)
        for i in range(n if closed else n - 1):
            (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
            out += [(0.8 * x0 + 0.2 * x1, 0.8 * y0 + 0.2 * y1), (0.2 * x0 + 0.8 * x1, 0.2 * y0 + 0.8 * y1)]
        poly = out
    return poly


def closing(rng):
    """Where a closed stroke ends, as a fraction of its outline past one turn: hands stop short
    (up to a fifth of the way), end on the start or run on past it."""
    r = rng.random()
    if r < 0.55:
        return -rng.uniform(0.0, 0.20)
    if r < 0.75:
        return rng.uniform(-0.01, 0.02)
    return rng.uniform(0.03, 0.14)


def trace_closed(rng, poly, seconds, shake, cx, cy, rot, end):
    if rng.random() < 0.5:
        poly = list(reversed(poly))
    start = rng.random()
    f = along(poly, True)
    n = max(20, int(seconds / FRAME))
    pts = [f(start + (1 + end) * p) for p in timing(rng, n)]
    return [tremor(rng, rotate(pts, cx, cy, rot), shake)]


def overshoot_corners(rng, poly, amount):
    """Each corner overshot: the pen runs on past it along the edge it came in on, then cuts
    back onto the next edge."""
    out = []
    n = len(poly)
    for i in range(n):
        (px, py), (x, y), (nx, ny) = poly[i - 1], poly[i], poly[(i + 1) % n]
        li = math.dist((px, py), (x, y)) or 1
        lo = math.dist((x, y), (nx, ny)) or 1
        o = amount * min(li, lo) * rng.uniform(0.5, 1.0)
        out.append((x + (x - px) / li * o, y + (y - py) / li * o))
        out.append((x + (nx - x) / lo * o * 0.3, y + (ny - y) / lo * o * 0.3))
    return out


def corners(rng, poly, rounding_rounds):
    """Sharp, overshot or rounded corners, as hands draw them."""
    if rng.random() < 0.45:
        poly = overshoot_corners(rng, poly, rng.uniform(0.04, 0.12))
        return chaikin(poly, rng.choice([0, 1]))
    return chaikin(poly, rounding_rounds)


def circle(rng, cx, cy, size, seconds, end):
    rx = size / 2
    ry = rx * rng.uniform(0.85, 1.15)
    lump, lph = rng.uniform(0, 0.05), rng.uniform(0, 6.3)
    poly = []
    for k in range(90):
        a = 2 * math.pi * k / 90
        r = 1 + lump * math.sin(2 * a + lph)
        poly.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return trace_closed(rng, poly, seconds, rng.uniform(0.5, 2.0), cx, cy, rng.uniform(-10, 10), end)


def corner_polygon(cx, cy, w, h):
    return [(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)]


def square(rng, cx, cy, size, seconds, end):
    w = size
    h = size * rng.uniform(0.9, 1.1)
    if rng.random() < 0.5:
        poly = rounded_rect(cx, cy, w, h, size * rng.uniform(0.03, 0.15))
    else:
        poly = corners(rng, corner_polygon(cx, cy, w, h), rng.choice([0, 1, 2]))
    return trace_closed(rng, poly, seconds, rng.uniform(0.5, 2.0), cx, cy, rng.uniform(-8, 8), end)


def rectangle(rng, cx, cy, size, seconds, end):
    w = size
    h = size / rng.uniform(1.5, 2.3)
    if rng.random() < 0.4:
        w, h = h, w  # standing
    if rng.random() < 0.5:
        poly = rounded_rect(cx, cy, w, h, min(w, h) * rng.uniform(0.03, 0.15))
    else:
        poly = corners(rng, corner_polygon(cx, cy, w, h), rng.choice([0, 1, 2]))
    return trace_closed(rng, poly, seconds, rng.uniform(0.5, 2.0), cx, cy, rng.uniform(-8, 8), end)


def triangle(rng, cx, cy, size, seconds, end, up):
    k = 1 if up else -1
    hw, hh = size / 2, size * rng.uniform(0.38, 0.5)
    apex = (cx + rng.uniform(-0.12, 0.12) * size, cy + k * hh)
    poly = [apex, (cx - hw, cy - k * hh), (cx + hw, cy - k * hh)]
    # Start at a corner.
    shift = rng.randrange(3)
    poly = poly[shift:] + poly[:shift]
    poly = corners(rng, poly, rng.choice([0, 1, 1, 2]))
    return trace_closed(rng, poly, seconds, rng.uniform(0.5, 1.8), cx, cy, rng.uniform(-8, 8), end)


def straight(rng, x0, y0, x1, y1, seconds, shake, bow=None):
    if bow is None:
        bow = rng.uniform(-0.03, 0.03)
    bow *= math.dist((x0, y0), (x1, y1))
    nx, ny = -(y1 - y0), x1 - x0
    L = math.hypot(nx, ny) or 1
    nx, ny = nx / L, ny / L
    n = max(12, int(seconds / FRAME))
    pts = []
    for p in timing(rng, n):
        b = bow * 4 * p * (1 - p)
        pts.append((x0 + (x1 - x0) * p + nx * b, y0 + (y1 - y0) * p + ny * b))
    return tremor(rng, pts, shake)


def line(rng, cx, cy, size, seconds, bowed):
    angle = rng.uniform(0, 360)  # every direction
    r = math.radians(angle)
    h = size * rng.uniform(0.45, 0.7)
    bow = rng.choice([-1, 1]) * (rng.uniform(0.03, 0.08) if bowed else rng.uniform(0.0, 0.02))
    return [straight(rng, cx - h * math.cos(r), cy - h * math.sin(r), cx + h * math.cos(r), cy + h * math.sin(r),
                     seconds, rng.uniform(0.3, 1.5), bow)]


def two_strokes(rng, cx, cy, size, seconds, arms, way=None):
    """way (0..7, else random): which stroke comes first and the direction of each."""
    strokes = []
    rot = rng.uniform(-8, 8)
    for k, (ax, ay, bx, by) in enumerate(arms):
        if (rng.random() < 0.5) if way is None else (way >> k) & 1:
            ax, ay, bx, by = bx, by, ax, ay
        s = size / 2 * rng.uniform(0.9, 1.1)
        pts = straight(rng, cx + ax * s, cy + ay * s, cx + bx * s, cy + by * s, seconds * rng.uniform(0.85, 1.15),
                       rng.uniform(0.3, 1.2))
        strokes.append(rotate(pts, cx, cy, rot))
    if (rng.random() < 0.5) if way is None else (way >> 2) & 1:
        strokes.reverse()
    return strokes


def cross(rng, cx, cy, size, seconds, way=None):
    return two_strokes(rng, cx, cy, size, seconds, [(-1, -1, 1, 1), (-1, 1, 1, -1)], way)


def plus(rng, cx, cy, size, seconds, way=None):
    return two_strokes(rng, cx, cy, size, seconds, [(-1, 0, 1, 0), (0, 1, 0, -1)], way)


NONE_KINDS = ["scribble", "zigzag", "spiral", "arc", "tap"]


def nothing(rng, cx, cy, size, kind, slow):
    pace = 1.5 if slow else 0.75
    if kind in ("scribble", "loop"):
        knots = [(cx + rng.uniform(-0.5, 0.5) * size, cy + rng.uniform(-0.5, 0.5) * size) for _ in range(rng.randint(6, 10))]
        if kind == "loop":
            knots.append(knots[0])  # a scribble that comes back to where it began
        f = along(chaikin(knots, 2, closed=False), False)
        pts = [f(p) for p in timing(rng, int(pace * rng.uniform(1.0, 1.8) / FRAME))]
    elif kind == "zigzag":
        teeth = rng.randint(3, 6)
        amp = size * rng.uniform(0.1, 0.25)
        poly = [(cx - size / 2 + size * i / (2 * teeth), cy + (amp if i % 2 else -amp)) for i in range(2 * teeth + 1)]
        f = along(poly, False)
        pts = rotate([f(p) for p in timing(rng, int(pace * rng.uniform(0.8, 1.4) / FRAME))], cx, cy, rng.uniform(0, 360))
    elif kind == "spiral":
        turns = rng.uniform(1.8, 3.0)
        inward = rng.random() < 0.5
        sign = rng.choice([-1, 1])
        pts = []
        for p in timing(rng, int(pace * rng.uniform(1.2, 2.0) / FRAME)):
            q = 1 - p if inward else p
            a = sign * 2 * math.pi * turns * q
            r = size / 2 * (0.1 + 0.9 * q)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    elif kind == "arc":
        sweep = math.radians(rng.uniform(150, 250)) * rng.choice([-1, 1])
        a0 = rng.uniform(0, 2 * math.pi)
        pts = [(cx + size / 2 * math.cos(a0 + sweep * p), cy + size / 2 * math.sin(a0 + sweep * p))
               for p in timing(rng, int(pace * rng.uniform(0.6, 1.0) / FRAME))]
    else:
        pts = [(cx + rng.uniform(-2, 2), cy + rng.uniform(-2, 2)) for _ in range(rng.randint(3, 8))]
    return [tremor(rng, pts, rng.uniform(0.3, 1.5))]


# ---- chords: the window has one pointer, so each finger of a chord is put down, held a
# ---- moment and lifted in turn; the replay holds the recorded fingers down together.

CHORDS = {
    # y up, like the chord patterns; unit spacing.
    "TwoFingerHorizontal": [(0, 0), (1, 0)],
    "TwoFingerVertical": [(0, 0), (0, 1)],
    "ThreeFingerSpread": [(0, 0), (0.5, 0), (1, 0)],
    "Triangle": [(0.5, 0), (0, 1), (1, 1)],
    "None": [(0, 0), (1, 1)],  # a diagonal pair: no chord
}


def chord(rng, name, w, h):
    short = min(w, h)
    spacing = short * rng.uniform(0.08, 0.35)
    tilt = rng.uniform(-8, 8) if name != "None" else rng.uniform(-12, 12)
    fingers = []
    for (ux, uy) in CHORDS[name]:
        x, y = ux, uy
        if name == "ThreeFingerSpread" and (ux, uy) == (0.5, 0):
            x += rng.uniform(-0.1, 0.1)
        if name == "Triangle":
            x += rng.uniform(-0.1, 0.1)
            y += rng.uniform(-0.08, 0.08)
        if name == "None":
            y *= rng.uniform(0.7, 1.4)  # 35 to 55 degrees
        fingers.append((x * spacing, y * spacing * (rng.uniform(0.7, 1.0) if name == "Triangle" else 1.0)))
    fingers = rotate(fingers, 0, 0, tilt)
    if rng.random() < 0.5:
        fingers.reverse()  # fingers land in any order
    xs, ys = [p[0] for p in fingers], [p[1] for p in fingers]
    # Anywhere on the screen, a finger's width from its edges.
    margin = short * 0.04
    ox = rng.uniform(margin - min(xs), w - margin - max(xs))
    oy = rng.uniform(margin - min(ys), h - margin - max(ys))
    strokes = []
    for (x, y) in fingers:
        held = int(rng.uniform(0.45, 0.8) / FRAME)
        drift = (rng.uniform(-2, 2), rng.uniform(-2, 2))
        pts = [(ox + x + drift[0] * i / held, oy + y + drift[1] * i / held) for i in range(held)]
        strokes.append(tremor(rng, pts, rng.uniform(0.2, 0.8)))
    return strokes


# ---- what is drawn: every class with its variety spread evenly over its recordings

SIZES = [(0.16, 0.22), (0.30, 0.42), (0.50, 0.65)]  # of the screen's shorter side: small, medium, large
SHAPE_TIME = [(0.5, 0.8), (1.6, 2.4)]                # fast, slow (seconds for one turn)
LINE_TIME = [(0.25, 0.4), (0.8, 1.2)]

PLAN = [("Circle", 20), ("Square", 14), ("Rectangle", 12), ("Triangle", 16), ("Line", 16), ("X", 8), ("Plus", 8),
        ("None", 20), ("Chord-TwoFingerHorizontal", 6), ("Chord-TwoFingerVertical", 6), ("Chord-ThreeFingerSpread", 6),
        ("Chord-Triangle", 6), ("Chord-None", 4)]

# The kinds that are hardest to tell apart, for extending a building set: fast closed shapes,
# fast and bowed lines, crosses and pluses in every stroke order and direction, and enough
# "none" strokes to keep false accepts in sight.
HARD_PLAN = [("Square", 16), ("Rectangle", 8), ("Triangle", 8), ("Circle", 8), ("Line", 16), ("X", 16), ("Plus", 16),
             ("None", 10)]

# --hard2: what a stricter gate against "none" strokes could lose or let through: many small,
# fast scribbles (some coming back to their start) and the other "none" kinds at every size
# and pace, and small, fast closed shapes.
HARD2_PLAN = [("None", 60), ("Triangle", 24), ("Square", 16), ("Rectangle", 8), ("Circle", 12)]
# A "none" stroke of --hard2: (kind, size, slow), small fast scribbles weighed most.
HARD2_NONE = ([("scribble", 0, False)] * 3 + [("loop", 0, False), ("scribble", 1, False), ("scribble", 0, True),
              ("loop", 1, False), ("zigzag", 0, False), ("spiral", 0, False), ("arc", 0, False), ("tap", 0, False),
              ("zigzag", 1, True), ("spiral", 1, False), ("arc", 2, False), ("scribble", 2, False)])


def make(rng, label, i, w, h, hard=False, hard2=False):
    """The strokes of recording i of a class, and a note naming its variety."""
    short = min(w, h)
    sized = i % 3
    slow = (i // 3) % 2 == 1 and not (hard and label != "None")
    kind = NONE_KINDS[i % len(NONE_KINDS)]
    if hard2:
        if label == "None":
            kind, sized, slow = HARD2_NONE[i % len(HARD2_NONE)]
        else:
            # Mostly small and fast; a medium one in four.
            sized, slow = (1 if i % 4 == 3 else 0), False
    lo, hi = SIZES[sized]
    size = short * rng.uniform(lo, hi)
    cx = rng.uniform(size * 0.6, w - size * 0.6)
    cy = rng.uniform(size * 0.6, h - size * 0.6)
    sizename = ["small", "medium", "large"][sized]
    pace = "slow" if slow else "fast"
    if label.startswith("Chord-"):
        return chord(rng, label[len("Chord-"):], w, h), "fingers"
    if label in ("Circle", "Square", "Rectangle", "Triangle"):
        end = closing(rng)
        seconds = rng.uniform(*SHAPE_TIME[slow])
        note = f"{sizename} {pace} end{end * 100:+.0f}%"
        if label == "Circle":
            return circle(rng, cx, cy, size, seconds, end), note
        if label == "Square":
            return square(rng, cx, cy, size, seconds, end), note
        if label == "Rectangle":
            return rectangle(rng, cx, cy, size, seconds, end), note
        up = i % 2 == 0
        return triangle(rng, cx, cy, size, seconds, end, up), note + (" apex-up" if up else " apex-down")
    if label == "Line":
        bowed = i % 2 == 1 or (hard and i % 4 == 2)
        return line(rng, cx, cy, size, rng.uniform(*LINE_TIME[slow]), bowed), f"{sizename} {pace}" + (" bowed" if bowed else "")
    if label in ("X", "Plus"):
        maker = cross if label == "X" else plus
        way = i % 8 if hard else None
        note = f"{sizename} {pace}" + (f" way{way}" if hard else "")
        return maker(rng, cx, cy, size, rng.uniform(*LINE_TIME[slow]), way), note
    return nothing(rng, cx, cy, size, kind, slow), f"{kind} {sizename} {pace}"


# ---- driving the window

def start_display():
    r, w = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1920x1920x24", "-nolisten", "tcp"],
                            pass_fds=(w,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(w)
    number = b""
    while not number.endswith(b"\n"):
        chunk = os.read(r, 16)
        if not chunk:
            proc.kill()
            sys.exit("record_strokes: Xvfb did not start")
        number += chunk
    os.close(r)
    return proc, ":" + number.decode().strip()


def draw(window, height, strokes):
    """Each stroke: move to its start, press, move frame by frame, release."""
    for stroke in strokes:
        cmd = ["xdotool"]
        x, y = stroke[0]
        cmd += ["mousemove", "--window", window, str(round(x)), str(round(height - y)), "sleep", "0.12", "mousedown", "1"]
        for (x, y) in stroke[1:]:
            cmd += ["sleep", f"{FRAME:.4f}", "mousemove", "--window", window, str(round(x)), str(round(height - y))]
        cmd += ["sleep", "0.05", "mouseup", "1", "sleep", "0.25"]
        subprocess.run(cmd, check=True, timeout=60)


def record(args, display, label, index, strokes, size, note):
    """One recording; a window that missed the drawing (a busy machine) is closed and the
    same strokes are drawn again."""
    for attempt in range(3):
        try:
            return record_once(args, display, label, index, strokes, size, note)
        except (subprocess.TimeoutExpired, IndexError):
            print(f"{args.prefix}{label.lower()}_{index:02d}.json: the window missed the drawing, drawing it again", flush=True)
    sys.exit(f"record_strokes: recording {args.prefix}{label.lower()}_{index:02d}.json failed three times")


def record_once(args, display, label, index, strokes, size, note):
    w, h = size
    name = f"{args.prefix}{label.lower()}_{index:02d}.json"
    env = dict(os.environ, DISPLAY=display)
    proc = subprocess.Popen([args.recorder, "--folder", os.path.abspath(args.out), "--file", name,
                             "--name", f"{label} {w}x{h} {note}", "--size", f"{w}x{h}", "--strokes", str(len(strokes))],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^stroke_recorder$"],
                               env=env, capture_output=True, text=True, timeout=30)
        window = found.stdout.split()[0]  # IndexError: no window found
        time.sleep(0.3)
        os.environ["DISPLAY"] = display
        draw(window, h, strokes)
        out, _ = proc.communicate(timeout=30)
    except Exception:
        proc.kill()
        proc.wait()
        raise
    if proc.returncode != 0:
        sys.exit(f"record_strokes: recording {name} failed:\n{out}")
    print(f"{name}: {label} {w}x{h} {note}", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--recorder", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=20261230)
    parser.add_argument("--limit", type=int, default=0, help="stop after this many recordings (0: all)")
    parser.add_argument("--resume", action="store_true", help="keep the recordings already in the folder")
    parser.add_argument("--hard", action="store_true", help="record the hard kinds only (for a building set)")
    parser.add_argument("--hard2", action="store_true",
                        help="record many small, fast scribbles and other \"none\" strokes and small, fast shapes (for a building set)")
    parser.add_argument("--prefix", default="", help="put this before every file name")
    args = parser.parse_args()
    need("Xvfb")
    need("xdotool")
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(args.seed)
    xvfb, display = start_display()
    try:
        k = 0
        for label, count in (HARD2_PLAN if args.hard2 else HARD_PLAN if args.hard else PLAN):
            for i in range(count):
                w, h = SCREENS[k % len(SCREENS)]
                k += 1
                strokes, note = make(rng, label, i, w, h, args.hard or args.hard2, args.hard2)
                # Keep every sample on the window.
                strokes = [[(min(w - 2, max(2, x)), min(h - 2, max(2, y))) for x, y in s] for s in strokes]
                if not (args.resume and os.path.exists(os.path.join(args.out, f"{args.prefix}{label.lower()}_{i:02d}.json"))):
                    record(args, display, label, i, strokes, (w, h), note)
                if args.limit and k >= args.limit:
                    return
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    main()
