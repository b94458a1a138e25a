#!/usr/bin/env python3
"""Draws the UI sprite atlas: buttons, nine-slice panels and pills, the coin, icons and
particle dots, as one PNG and its description (assets/ui/UiAtlas.png, UiAtlas.json).

Deterministic (Python 3.11 standard library only): the same program writes the same bytes.
  uiatlas.py [--out DIR]      write the atlas (default: the repository's assets/ui)
  uiatlas.py --check DIR      exit 1 unless DIR holds exactly what this program writes
"""

import json
import math
import os
import struct
import sys
import zlib

ATLAS_W, ATLAS_H = 1024, 1280
PAD = 2


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def rounded_box(px, py, cx, cy, hx, hy, r):
    """Signed distance (pixels) to a rounded box centred at (cx, cy)."""
    qx = abs(px - cx) - hx + r
    qy = abs(py - cy) - hy + r
    outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
    return outside + min(max(qx, qy), 0.0) - r


def circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def segment(px, py, ax, ay, bx, by, r):
    dx, dy = bx - ax, by - ay
    t = clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy or 1.0))
    return math.hypot(px - ax - dx * t, py - ay - dy * t) - r


def polygon(px, py, pts):
    """Signed distance to a convex or simple polygon (even-odd inside test)."""
    d = float("inf")
    inside = False
    n = len(pts)
    for i in range(n):
        ax, ay = pts[i]
        bx, by = pts[(i + 1) % n]
        d = min(d, segment(px, py, ax, ay, bx, by, 0.0))
        if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
            inside = not inside
    return -d if inside else d


class Canvas:
    """A straight-alpha RGBA picture, rows bottom-up as the engine keeps textures."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def fill(self, sdf, color, x0=0, y0=0, x1=None, y1=None):
        """Paints colour where sdf(px, py) < 0, smoothed over one pixel, over what is there."""
        x1 = self.w if x1 is None else x1
        y1 = self.h if y1 is None else y1
        r, g, b, a = color
        for y in range(y0, y1):
            for x in range(x0, x1):
                cov = clamp(0.5 - sdf(x + 0.5, y + 0.5)) * a
                if cov <= 0.0:
                    continue
                p = self.px[y * self.w + x]
                out_a = cov + p[3] * (1.0 - cov)
                if out_a <= 0.0:
                    continue
                for k, c in enumerate((r, g, b)):
                    p[k] = (c * cov + p[k] * p[3] * (1.0 - cov)) / out_a
                p[3] = out_a

    def shade(self, fn):
        """Multiplies the colour channels by fn(x, y) where anything is painted."""
        for y in range(self.h):
            for x in range(self.w):
                p = self.px[y * self.w + x]
                if p[3] > 0.0:
                    k = fn(x + 0.5, y + 0.5)
                    p[0], p[1], p[2] = clamp(p[0] * k), clamp(p[1] * k), clamp(p[2] * k)


def rgb(hexcode, alpha=1.0):
    v = int(hexcode, 16)
    return ((v >> 16 & 255) / 255.0, (v >> 8 & 255) / 255.0, (v & 255) / 255.0, alpha)


WHITE = rgb("FFFFFF")
DARK = rgb("2B2440")

# A 5 x 7 block alphabet for the badge words (rows top first).
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "P": ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    " ": ["00000"] * 7,
}


def button(color, w=96, h=96, radius=28):
    def draw(c):
        c.fill(lambda x, y: rounded_box(x, y, w / 2, h / 2 - 3, w / 2 - 2, h / 2 - 5, radius), rgb("000000", 0.35))
        c.fill(lambda x, y: rounded_box(x, y, w / 2, h / 2 + 1, w / 2 - 2, h / 2 - 3, radius), color)
        c.shade(lambda x, y: 0.82 + 0.3 * clamp(y / h))
        c.fill(lambda x, y: rounded_box(x, y, w / 2, h * 0.72, w / 2 - 14, h * 0.12, radius * 0.5), rgb("FFFFFF", 0.22))
    return w, h, (radius + 4, radius + 4, radius + 4, radius + 4), draw


def pill(color, w, h, outline=None):
    def draw(c):
        r = h / 2 - 2
        if outline:
            c.fill(lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, r + 1), outline)
        c.fill(lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 4, h / 2 - 4, r - 2), color)
    b = h // 2
    return w, h, (b, b, b, b), draw


def panel(fill, frame, w=128, h=128, radius=30, edge=8):
    def draw(c):
        c.fill(lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 1, h / 2 - 1, radius), frame)
        c.fill(lambda x, y: rounded_box(x, y, w / 2, h / 2, w / 2 - 1 - edge, h / 2 - 1 - edge, radius - edge), fill)
    b = radius + 6
    return w, h, (b, b, b, b), draw


def coin(size=96):
    def draw(c):
        m = size / 2
        c.fill(lambda x, y: circle(x, y, m, m - 2, m - 3), rgb("B8741A"))
        c.fill(lambda x, y: circle(x, y, m, m + 1, m - 5), rgb("FFC93C"))
        c.fill(lambda x, y: circle(x, y, m, m + 1, m - 16), rgb("F2A91F"))
        c.fill(lambda x, y: rounded_box(x, y, m, m + 1, 6, m * 0.42, 4), rgb("FFE9A3"))
        c.fill(lambda x, y: circle(x, y, m - m * 0.38, m + m * 0.42, 6), rgb("FFFFFF", 0.8))
    return size, size, (0, 0, 0, 0), draw


def icon(shape, size=80, color=WHITE):
    def draw(c):
        c.fill(lambda x, y: shape(x - 0.0, y + 2.0) - 1.5, rgb("000000", 0.3))
        c.fill(shape, color)
    return size, size, (0, 0, 0, 0), draw


def gear(x, y, m=40):
    a = math.atan2(y - m, x - m)
    teeth = 0.5 + 0.5 * math.copysign(1.0, math.cos(a * 8))
    d = circle(x, y, m, m, 24 + 8 * teeth)
    return max(d, -circle(x, y, m, m, 11))


def home(x, y):
    roof = polygon(x, y, [(8, 42), (40, 72), (72, 42)])
    body = rounded_box(x, y, 40, 26, 22, 18, 3)
    door = rounded_box(x, y, 40, 18, 7, 11, 2)
    return max(min(roof, body), -door)


def cart(x, y):
    # A shopping cart: a basket wider at the top with two slats, its handle up and left, two
    # wheels. (A bag with a round handle read as a padlock at tab size.)
    basket = polygon(x, y, [(20, 60), (70, 60), (62, 34), (28, 34)])
    slats = min(rounded_box(x, y, 45, 52, 18, 2, 1), rounded_box(x, y, 45, 43, 15, 2, 1))
    handle = polygon(x, y, [(6, 68), (9, 72), (24, 60), (20, 57)])
    rail = rounded_box(x, y, 45, 28, 17, 2.5, 2)
    wheels = min(circle(x, y, 32, 17, 6), circle(x, y, 58, 17, 6))
    return min(max(basket, -slats), handle, rail, wheels)


def video(x, y):
    body = rounded_box(x, y, 34, 40, 24, 18, 5)
    lens = polygon(x, y, [(54, 40), (74, 54), (74, 26)])
    return min(body, lens)


def plus(x, y):
    return min(rounded_box(x, y, 40, 40, 28, 9, 4), rounded_box(x, y, 40, 40, 9, 28, 4))


def cross(x, y):
    return min(segment(x, y, 16, 16, 64, 64, 8), segment(x, y, 16, 64, 64, 16, 8))


def lock(x, y):
    body = rounded_box(x, y, 40, 28, 24, 20, 5)
    shackle = max(abs(circle(x, y, 40, 48, 15)) - 5, 46 - y)
    hole = circle(x, y, 40, 30, 5)
    return max(min(body, shackle), -hole)


def star_shape(x, y, m=40, outer=34, inner=15):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / 5
        pts.append((m + r * math.cos(a), m + r * math.sin(a)))
    return polygon(x, y, pts)


def hand(x, y):
    finger = rounded_box(x, y, 34, 52, 8, 22, 8)
    palm = rounded_box(x, y, 42, 24, 20, 18, 9)
    thumb = segment(x, y, 22, 28, 14, 40, 6)
    return min(finger, palm, thumb)


def speaker(x, y):
    box = rounded_box(x, y, 22, 40, 8, 10, 2)
    cone = polygon(x, y, [(22, 50), (42, 66), (42, 14), (22, 30)])
    wave = max(abs(circle(x, y, 42, 40, 22)) - 3.5, 50 - x, abs(y - 40) - 16)
    return min(box, cone, wave)


def note(x, y):
    heads = min(circle(x, y, 24, 22, 10), circle(x, y, 56, 28, 10))
    stems = min(rounded_box(x, y, 32, 46, 3, 24, 1), rounded_box(x, y, 64, 52, 3, 24, 1))
    beam = polygon(x, y, [(29, 62), (67, 72), (67, 62), (29, 52)])
    return min(heads, stems, beam)


def phone(x, y):
    body = rounded_box(x, y, 40, 40, 14, 26, 5)
    screen = rounded_box(x, y, 40, 42, 9, 17, 2)
    waves = min(max(abs(circle(x, y, 40, 40, 30)) - 3, abs(y - 40) - 12, abs(x - 40) - 24),
                max(abs(circle(x, y, 40, 40, 30)) - 3, abs(y - 40) - 12, 16 - abs(x - 40) + 4))
    waves = max(waves, 22 - abs(x - 40))
    return min(max(body, -screen), waves)


def share(x, y):
    dots = min(circle(x, y, 58, 60, 10), circle(x, y, 22, 40, 10), circle(x, y, 58, 20, 10))
    links = min(segment(x, y, 22, 40, 58, 60, 4), segment(x, y, 22, 40, 58, 20, 4))
    return min(dots, links)


def replay(x, y):
    a = math.atan2(y - 40, x - 40)
    gap = 1.0 if -1.1 < a < 0.35 else -1e9  # the open end the arrow head sits on
    arc = max(abs(circle(x, y, 40, 40, 24)) - 6, gap)
    head = polygon(x, y, [(52, 36), (76, 36), (64, 56)])
    return min(arc, head - 1)


def outline(d, width=5):
    return abs(d) - width


def shape_circle(x, y):
    return outline(circle(x, y, 40, 40, 28))


def shape_square(x, y):
    return outline(rounded_box(x, y, 40, 40, 27, 27, 3))


def shape_rectangle(x, y):
    return outline(rounded_box(x, y, 40, 40, 32, 20, 3))


def shape_triangle(x, y):
    return outline(polygon(x, y, [(10, 14), (70, 14), (40, 68)]))


def ball_icon(size=80):
    def draw(c):
        m = size / 2
        c.fill(lambda x, y: circle(x, y, m, m - 2, m - 6), rgb("000000", 0.3))
        c.fill(lambda x, y: circle(x, y, m, m, m - 6), rgb("3C3C48"))
        c.fill(lambda x, y: circle(x, y, m - 2, m + 2, m - 12), rgb("55556A"))
        c.fill(lambda x, y: circle(x, y, m - 12, m + 12, 7), rgb("FFFFFF", 0.7))
    return size, size, (0, 0, 0, 0), draw


def close_button(size=96):
    w, h, border, base = button(rgb("F0524A"), size, size, size / 2 - 4)

    def draw(c):
        base(c)
        c.fill(lambda x, y: min(segment(x, y, 30, 32, 66, 68, 7), segment(x, y, 30, 68, 66, 32, 7)), WHITE)
    return w, h, (0, 0, 0, 0), draw


def coin_stack(count, size=128):
    """Coins stacked (the doubled reward) or heaped (a shop pack)."""
    spots = [(44, 44), (84, 44)] if count == 2 else [(32, 34), (64, 30), (96, 34), (48, 62), (80, 62), (64, 92)]
    r = 34 if count == 2 else 26

    def draw(c):
        for cx, cy in spots:
            c.fill(lambda x, y, cx=cx, cy=cy: circle(x, y, cx, cy - 2, r), rgb("B8741A"))
            c.fill(lambda x, y, cx=cx, cy=cy: circle(x, y, cx, cy + 1, r - 2), rgb("FFC93C"))
            c.fill(lambda x, y, cx=cx, cy=cy: circle(x, y, cx, cy + 1, r * 0.62), rgb("F2A91F"))
            c.fill(lambda x, y, cx=cx, cy=cy: rounded_box(x, y, cx, cy + 1, r * 0.12, r * 0.42, 2), rgb("FFE9A3"))
    return size, size, (0, 0, 0, 0), draw


def chest(size=192):
    def draw(c):
        c.fill(lambda x, y: rounded_box(x, y, 96, 60, 80, 48, 10), rgb("7A3E12"))
        c.fill(lambda x, y: rounded_box(x, y, 96, 62, 74, 42, 8), rgb("B5651D"))
        c.fill(lambda x, y: rounded_box(x, y, 96, 126, 80, 30, 24), rgb("7A3E12"))
        c.fill(lambda x, y: rounded_box(x, y, 96, 128, 74, 24, 20), rgb("C97A2B"))
        for bx in (46, 146):
            c.fill(lambda x, y, bx=bx: rounded_box(x, y, bx, 90, 8, 78, 3), rgb("FFC93C"))
        c.fill(lambda x, y: rounded_box(x, y, 96, 100, 16, 18, 4), rgb("FFC93C"))
        c.fill(lambda x, y: circle(x, y, 96, 98, 5), rgb("7A3E12"))
        for sx, sy in ((40, 168), (150, 172), (96, 182)):
            c.fill(lambda x, y, sx=sx, sy=sy: circle(x, y, sx, sy, 8), rgb("FFE9A3"))
    return size, size, (0, 0, 0, 0), draw


def trophy(size=192):
    def draw(c):
        gold, dark = rgb("FFC93C"), rgb("B8741A")
        c.fill(lambda x, y: rounded_box(x, y, 96, 22, 50, 12, 4), dark)
        c.fill(lambda x, y: rounded_box(x, y, 96, 44, 14, 16, 3), dark)
        c.fill(lambda x, y: min(abs(circle(x, y, 48, 124, 24)) - 7, abs(circle(x, y, 144, 124, 24)) - 7), dark)
        c.fill(lambda x, y: max(circle(x, y, 96, 132, 60), y - 168), gold)
        c.fill(lambda x, y: max(circle(x, y, 82, 140, 28), y - 166), rgb("FFE9A3", 0.7))
        c.fill(lambda x, y: star_shape(x - 56, y - 96), WHITE)
    return size, size, (0, 0, 0, 0), draw


def switch(shape, on):
    """A round settings switch: the icon on green when on, on grey with a slash when off."""
    w, h, border, base = button(rgb("4CC75A") if on else rgb("9A9AAE"), 120, 120, 40)

    def draw(c):
        base(c)
        c.fill(lambda x, y: shape(x - 20, y - 22), WHITE)
        if not on:
            c.fill(lambda x, y: segment(x, y, 30, 34, 90, 94, 7), rgb("F0524A"))
    return w, h, (0, 0, 0, 0), draw


def play_triangle(x, y, m=48):
    return polygon(x, y, [(m - 14, m - 20), (m - 14, m + 20), (m + 20, m)]) - 2


def play_button(color):
    w, h, border, base = button(color, 192, 112, 36)

    # The triangle is its own sprite ("icon_play"), so the face stretches as a nine-slice.
    return w, h, border, base


def word(text, color, scale=4):
    w = (len(text) * 6 - 1) * scale + 8
    h = 7 * scale + 8

    def draw(c):
        for i, ch in enumerate(text):
            rows = GLYPHS[ch]
            for r, row in enumerate(rows):
                for k, bit in enumerate(row):
                    if bit == "1":
                        x0 = 4 + (i * 6 + k) * scale
                        y0 = 4 + (6 - r) * scale
                        c.fill(lambda x, y, x0=x0, y0=y0: rounded_box(x, y, x0 + scale / 2, y0 + scale / 2,
                                                                       scale / 2, scale / 2, 0.5), color)
    return w, h, (0, 0, 0, 0), draw


def dot(size, soft):
    def draw(c):
        m = size / 2
        if soft:
            for y in range(size):
                for x in range(size):
                    d = math.hypot(x + 0.5 - m, y + 0.5 - m) / m
                    c.px[y * size + x] = [1.0, 1.0, 1.0, clamp(1.0 - d) ** 2]
        else:
            c.fill(lambda x, y: circle(x, y, m, m, m - 1.5), WHITE)
    return size, size, (0, 0, 0, 0), draw


def sparkle(size=48):
    def draw(c):
        m = size / 2
        c.fill(lambda x, y: polygon(x, y, [(m, 2), (m + 5, m - 5), (size - 2, m), (m + 5, m + 5),
                                           (m, size - 2), (m - 5, m + 5), (2, m), (m - 5, m - 5)]), WHITE)
    return size, size, (0, 0, 0, 0), draw


def ring(size=64):
    def draw(c):
        m = size / 2
        c.fill(lambda x, y: abs(circle(x, y, m, m, m - 8)) - 4, WHITE)
    return size, size, (0, 0, 0, 0), draw


def booster(kind):
    def draw(c):
        c.fill(lambda x, y: circle(x, y, 48, 46, 44), rgb("3A2F63"))
        c.fill(lambda x, y: circle(x, y, 48, 48, 40), rgb("5B4B9A"))
        if kind == "BigCannon":
            c.fill(lambda x, y: circle(x, y, 48, 48, 24), rgb("2B2B2B"))
            c.fill(lambda x, y: circle(x, y, 40, 56, 7), rgb("FFFFFF", 0.6))
        elif kind == "InfiniteAmmo":
            c.fill(lambda x, y: min(abs(circle(x, y, 34, 48, 11)), abs(circle(x, y, 62, 48, 11))) - 5, rgb("FFD54A"))
        elif kind == "TripleShot":
            for cx, cy in ((30, 36), (66, 36), (48, 64)):
                c.fill(lambda x, y, cx=cx, cy=cy: circle(x, y, cx, cy, 12), rgb("FF8A3C"))
        elif kind == "RocketStrike":
            c.fill(lambda x, y: polygon(x, y, [(48, 84), (60, 60), (60, 26), (36, 26), (36, 60)]), rgb("E8E8F0"))
            c.fill(lambda x, y: polygon(x, y, [(38, 26), (58, 26), (48, 10)]), rgb("FF6A2A"))
        else:  # Bomb
            c.fill(lambda x, y: circle(x, y, 46, 42, 24), rgb("1E1E24"))
            c.fill(lambda x, y: segment(x, y, 58, 62, 68, 74, 3), rgb("C9A46A"))
            c.fill(lambda x, y: circle(x, y, 70, 77, 6), rgb("FFB02E"))
    return 96, 96, (0, 0, 0, 0), draw


def sprites():
    """Every sprite: name -> (width, height, border (left, bottom, right, top), painter)."""
    out = [
        ("white", (8, 8, (0, 0, 0, 0), lambda c: c.fill(lambda x, y: -10.0, WHITE))),
        ("button_green", button(rgb("4CC75A"))),
        ("button_blue", button(rgb("3E8EF0"))),
        ("button_orange", button(rgb("FF9A2E"))),
        ("button_red", button(rgb("F0524A"))),
        ("button_grey", button(rgb("9A9AAE"))),
        ("pill", pill(WHITE, 96, 56)),
        ("pill_dark", pill(rgb("1A1530", 0.86), 96, 56)),
        ("pillCompact", pill(rgb("FFFFFF"), 355, 108, rgb("2B2440", 0.6))),
        ("pillWide", pill(rgb("FFFFFF"), 520, 108, rgb("2B2440", 0.6))),
        ("panel_frame", panel(rgb("FFF6E6"), rgb("7B4BC4"))),
        ("panel_dark", panel(rgb("1A1530", 0.86), rgb("3F3570", 0.9))),
        ("badgeFrame", panel(rgb("FF5A4A"), rgb("7A1020"), 64, 64, 18, 4)),
        ("badgeHard", word("HARD", WHITE)),
        ("badgeSuperHard", word("SUPER HARD", WHITE)),
        ("playNormal", play_button(rgb("4CC75A"))),
        ("playHard", play_button(rgb("F0524A"))),
        ("backgroundSelected", panel(rgb("FFC93C"), rgb("B8741A"), 96, 96, 24, 5)),
        ("backgroundIdle", panel(rgb("5B4B9A"), rgb("3A2F63"), 96, 96, 24, 5)),
        ("coin", coin()),
        ("icon_settings", icon(gear)),
        ("icon_home", icon(home)),
        ("icon_shop", icon(cart)),
        ("icon_video", icon(video)),
        ("icon_plus", icon(plus)),
        ("icon_close", icon(cross)),
        ("icon_lock", icon(lock)),
        ("icon_hand", icon(hand)),
        ("icon_play", icon(lambda x, y: play_triangle(x, y, 40))),
        ("icon_share", icon(share)),
        ("icon_replay", icon(replay)),
        ("icon_ball", ball_icon()),
        ("button_close", close_button()),
        ("coinDouble", coin_stack(2)),
        ("coinPile", coin_stack(6)),
        ("heroComplete", chest()),
        ("heroPerfect", trophy()),
        ("starOn", icon(star_shape, color=rgb("FFC93C"))),
        ("starOff", icon(star_shape, color=rgb("6B6388"))),
        ("dot", dot(32, False)),
        ("dot_soft", dot(32, True)),
        ("sparkle", sparkle()),
        ("ring", ring()),
    ]
    for name, shape in (("Sound", speaker), ("Music", note), ("Vibration", phone)):
        out.append(("switch" + name + "On", switch(shape, True)))
        out.append(("switch" + name + "Off", switch(shape, False)))
    for kind in ("BigCannon", "InfiniteAmmo", "TripleShot", "RocketStrike", "Bomb"):
        out.append(("booster_" + kind, booster(kind)))
    # The drawn-shape samples' targets; last, so the sprites above keep their places.
    out += [
        ("icon_circle", icon(shape_circle)),
        ("icon_square", icon(shape_square)),
        ("icon_rectangle", icon(shape_rectangle)),
        ("icon_triangle", icon(shape_triangle)),
    ]
    return out


def build():
    atlas = [bytearray(ATLAS_W * 4) for _ in range(ATLAS_H)]
    entries = []
    x, y, shelf = PAD, PAD, 0
    for name, (w, h, border, draw) in sprites():
        if x + w + PAD > ATLAS_W:
            x, y, shelf = PAD, y + shelf + PAD, 0
        if y + h + PAD > ATLAS_H:
            raise SystemExit("the atlas is too small for " + name)
        c = Canvas(w, h)
        draw(c)
        for row in range(h):
            line = atlas[y + row]
            for col in range(w):
                p = c.px[row * w + col]
                o = (x + col) * 4
                line[o:o + 4] = bytes(int(round(clamp(v) * 255)) for v in p)
        entries.append({"name": name, "rect": [x, y, w, h], "border": list(border), "pivot": [0.5, 0.5]})
        x += w + PAD
        shelf = max(shelf, h)
    return atlas, entries


def png(rows_bottom_up, w, h):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + bytes(r) for r in reversed(rows_bottom_up))  # PNG rows run top-down
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def outputs():
    atlas, entries = build()
    description = {"texture": "UiAtlas.png", "pixelsPerUnit": 100, "sprites": entries}
    text = json.dumps(description, indent=1, sort_keys=True) + "\n"
    return {"UiAtlas.png": png(atlas, ATLAS_W, ATLAS_H), "UiAtlas.json": text.encode("utf-8")}


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    out = os.path.join(here, "..", "..", "assets", "ui")
    if len(argv) == 3 and argv[1] in ("--out", "--check"):
        out = argv[2]
    elif len(argv) != 1:
        print(__doc__)
        return 2
    files = outputs()
    if len(argv) == 3 and argv[1] == "--check":
        for name, data in files.items():
            path = os.path.join(out, name)
            if not os.path.exists(path) or open(path, "rb").read() != data:
                print("uiatlas: " + path + " differs from what the generator writes")
                return 1
        return 0
    os.makedirs(out, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
