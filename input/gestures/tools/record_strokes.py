#!/usr/bin/env python3
"""Makes the held-out stroke recordings of the shape recognisers.

Starts a virtual display (Xvfb), opens the stroke_recorder window once per recording at one of
several screen sizes, draws with real mouse moves through xdotool the way a hand does (rounded
corners, overshoot and undershoot, uneven speed, tremor, slight rotation) and lets the touch
recorder save each recording as <label>_<nn>.json in the output folder. The shapes are made
here, independently of the C++ stroke synthesiser the recognisers were built with.

    record_strokes.py --recorder build/gestures-rel/input/gestures/stroke_recorder \
                      --out input/gestures/tests/strokes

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


def trace_closed(rng, poly, seconds, shake, cx, cy, rot):
    if rng.random() < 0.5:
        poly = list(reversed(poly))
    start = rng.random()
    end = rng.choice([rng.uniform(-0.07, -0.02), rng.uniform(0.0, 0.03), rng.uniform(0.04, 0.14)])  # under, on, over
    f = along(poly, True)
    n = max(20, int(seconds / FRAME))
    pts = [f(start + (1 + end) * p) for p in timing(rng, n)]
    return [tremor(rng, rotate(pts, cx, cy, rot), shake)]


def circle(rng, cx, cy, size):
    rx = size / 2
    ry = rx * rng.uniform(0.85, 1.15)
    lump, lph = rng.uniform(0, 0.05), rng.uniform(0, 6.3)
    poly = []
    for k in range(90):
        a = 2 * math.pi * k / 90
        r = 1 + lump * math.sin(2 * a + lph)
        poly.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return trace_closed(rng, poly, rng.uniform(0.7, 1.4), rng.uniform(0.5, 2.0), cx, cy, rng.uniform(-10, 10))


def square(rng, cx, cy, size):
    w = size
    h = size * rng.uniform(0.9, 1.1)
    poly = rounded_rect(cx, cy, w, h, size * rng.uniform(0.03, 0.15))
    return trace_closed(rng, poly, rng.uniform(0.9, 1.6), rng.uniform(0.5, 2.0), cx, cy, rng.uniform(-7, 7))


def rectangle(rng, cx, cy, size):
    w = size
    h = size / rng.uniform(1.5, 2.3)
    if rng.random() < 0.4:
        w, h = h, w  # standing
    poly = rounded_rect(cx, cy, w, h, min(w, h) * rng.uniform(0.03, 0.15))
    return trace_closed(rng, poly, rng.uniform(0.9, 1.6), rng.uniform(0.5, 2.0), cx, cy, rng.uniform(-6, 6))


def triangle(rng, cx, cy, size):
    up = rng.random() < 0.5
    k = 1 if up else -1
    hw, hh = size / 2, size * rng.uniform(0.4, 0.5)
    apex = (cx + rng.uniform(-0.1, 0.1) * size, cy + k * hh)
    poly = [apex, (cx - hw, cy - k * hh), (cx + hw, cy - k * hh)]
    # Start at a corner, rounded a little.
    shift = rng.randrange(3)
    poly = poly[shift:] + poly[:shift]
    poly = chaikin(poly, rng.choice([0, 1, 1, 2]))
    return trace_closed(rng, poly, rng.uniform(0.8, 1.4), rng.uniform(0.5, 1.8), cx, cy, rng.uniform(-6, 6))


def straight(rng, x0, y0, x1, y1, seconds, shake):
    bow = rng.uniform(-0.03, 0.03) * math.dist((x0, y0), (x1, y1))
    nx, ny = -(y1 - y0), x1 - x0
    L = math.hypot(nx, ny) or 1
    nx, ny = nx / L, ny / L
    n = max(12, int(seconds / FRAME))
    pts = []
    for p in timing(rng, n):
        b = bow * 4 * p * (1 - p)
        pts.append((x0 + (x1 - x0) * p + nx * b, y0 + (y1 - y0) * p + ny * b))
    return tremor(rng, pts, shake)


def line(rng, cx, cy, size):
    angle = rng.choice([0, 180, 90, -90, 30, -40, 135, -150, 8, 95]) + rng.uniform(-4, 4)
    r = math.radians(angle)
    h = size * rng.uniform(0.45, 0.7)
    return [straight(rng, cx - h * math.cos(r), cy - h * math.sin(r), cx + h * math.cos(r), cy + h * math.sin(r),
                     rng.uniform(0.3, 0.7), rng.uniform(0.3, 1.5))]


def two_strokes(rng, cx, cy, size, arms):
    strokes = []
    rot = rng.uniform(-5, 5)
    for (ax, ay, bx, by) in arms:
        if rng.random() < 0.5:
            ax, ay, bx, by = bx, by, ax, ay
        s = size / 2 * rng.uniform(0.9, 1.1)
        pts = straight(rng, cx + ax * s, cy + ay * s, cx + bx * s, cy + by * s, rng.uniform(0.3, 0.6), rng.uniform(0.3, 1.2))
        strokes.append(rotate(pts, cx, cy, rot))
    if rng.random() < 0.5:
        strokes.reverse()
    return strokes


def cross(rng, cx, cy, size):
    return two_strokes(rng, cx, cy, size, [(-1, -1, 1, 1), (-1, 1, 1, -1)])


def plus(rng, cx, cy, size):
    return two_strokes(rng, cx, cy, size, [(-1, 0, 1, 0), (0, 1, 0, -1)])


def nothing(rng, cx, cy, size):
    kind = rng.choice(["scribble", "zigzag", "spiral", "arc", "tap"])
    if kind == "scribble":
        knots = [(cx + rng.uniform(-0.5, 0.5) * size, cy + rng.uniform(-0.5, 0.5) * size) for _ in range(rng.randint(6, 10))]
        f = along(chaikin(knots, 2, closed=False), False)
        pts = [f(p) for p in timing(rng, int(rng.uniform(1.0, 1.8) / FRAME))]
    elif kind == "zigzag":
        teeth = rng.randint(3, 6)
        amp = size * rng.uniform(0.1, 0.25)
        poly = [(cx - size / 2 + size * i / (2 * teeth), cy + (amp if i % 2 else -amp)) for i in range(2 * teeth + 1)]
        f = along(poly, False)
        pts = rotate([f(p) for p in timing(rng, int(rng.uniform(0.8, 1.4) / FRAME))], cx, cy, rng.uniform(-30, 30))
    elif kind == "spiral":
        turns = rng.uniform(1.8, 3.0)
        inward = rng.random() < 0.5
        pts = []
        for p in timing(rng, int(rng.uniform(1.2, 2.0) / FRAME)):
            q = 1 - p if inward else p
            a = 2 * math.pi * turns * q
            r = size / 2 * (0.1 + 0.9 * q)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    elif kind == "arc":
        sweep = math.radians(rng.uniform(150, 250))
        a0 = rng.uniform(0, 2 * math.pi)
        pts = [(cx + size / 2 * math.cos(a0 + sweep * p), cy + size / 2 * math.sin(a0 + sweep * p))
               for p in timing(rng, int(rng.uniform(0.6, 1.0) / FRAME))]
    else:
        pts = [(cx + rng.uniform(-2, 2), cy + rng.uniform(-2, 2)) for _ in range(rng.randint(3, 8))]
    return kind, [tremor(rng, pts, rng.uniform(0.3, 1.5))]


PLAN = [("Circle", circle, 10), ("Square", square, 9), ("Rectangle", rectangle, 8), ("Triangle", triangle, 9),
        ("Line", line, 10), ("X", cross, 6), ("Plus", plus, 6), ("None", None, 12)]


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
    w, h = size
    name = f"{label.lower()}_{index:02d}.json"
    env = dict(os.environ, DISPLAY=display)
    proc = subprocess.Popen([args.recorder, "--folder", os.path.abspath(args.out), "--file", name,
                             "--name", f"{label} {w}x{h} {note}", "--size", f"{w}x{h}", "--strokes", str(len(strokes))],
                            env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^stroke_recorder$"],
                               env=env, capture_output=True, text=True, timeout=30)
        window = found.stdout.split()[0]
        time.sleep(0.3)
        os.environ["DISPLAY"] = display
        draw(window, h, strokes)
        out, _ = proc.communicate(timeout=30)
    except Exception:
        proc.kill()
        raise
    if proc.returncode != 0:
        sys.exit(f"record_strokes: recording {name} failed:\n{out}")
    print(f"{name}: {label} {w}x{h} {note}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--recorder", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=20261229)
    parser.add_argument("--limit", type=int, default=0, help="stop after this many recordings (0: all)")
    args = parser.parse_args()
    need("Xvfb")
    need("xdotool")
    os.makedirs(args.out, exist_ok=True)
    rng = random.Random(args.seed)
    xvfb, display = start_display()
    try:
        k = 0
        for label, make, count in PLAN:
            for i in range(count):
                w, h = SCREENS[k % len(SCREENS)]
                k += 1
                short = min(w, h)
                size = short * rng.uniform(0.3, 0.6)
                cx = rng.uniform(size * 0.6, w - size * 0.6)
                cy = rng.uniform(size * 0.6, h - size * 0.6)
                if make is None:
                    note, strokes = nothing(rng, cx, cy, size)
                else:
                    note, strokes = "hand", make(rng, cx, cy, size)
                # Keep every sample on the window.
                strokes = [[(min(w - 2, max(2, x)), min(h - 2, max(2, y))) for x, y in s] for s in strokes]
                record(args, display, label, i, strokes, (w, h), note)
                if args.limit and k >= args.limit:
                    return
    finally:
        xvfb.terminate()
        xvfb.wait(timeout=10)


if __name__ == "__main__":
    main()
