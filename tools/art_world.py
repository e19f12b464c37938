"""World art: seamless ground textures, path and trail textures, shared decorations, the
volcano fire animation, and each level's own sheet (airport images drawn from the layouts of
levels_def, so the tarmac always lies under the markings the game places)."""
import math
import random

import levels_def
from svgkit import svg, group, path, rect, circle, ellipse, line, poly, polyline, linear, tiled
from palette import (APRON, CONCRETE, FOREST, FOREST_DARK, GRASS, GRASS_DARK, GRASS_LIGHT, ICE, INK_SOFT,
                     LAVA, NIGHT_GROUND, NIGHT_GROUND_DARK, ROCK, ROCK_DARK, ROOF, ROOF_BLUE, ROOF_RED, SAND, SNOW,
                     SNOW_SHADE, TARMAC, TARMAC_DARK, WATER, WATER_DEEP, WATER_LIGHT, WHITE)

T = 256  # ground tile size (power of two, since the game tiles it with repeat wrapping)


def _blob(cx, cy, rx, ry, seed, n=14, jitter=0.18):
    """A smooth organic closed shape (catmull-rom through jittered ellipse points)."""
    rnd = random.Random(seed)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + rnd.uniform(-jitter, jitter)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    d = f"M{pts[0][0]:.1f},{pts[0][1]:.1f} "
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f"C{c1[0]:.1f},{c1[1]:.1f} {c2[0]:.1f},{c2[1]:.1f} {p2[0]:.1f},{p2[1]:.1f} "
    return d + "Z"


# --- textures ------------------------------------------------------------------------------

def _scatter(seed, count, fn):
    rnd = random.Random(seed)
    out = ""
    for _ in range(count):
        x, y = rnd.uniform(0, T), rnd.uniform(0, T)
        out += tiled(lambda dx, dy, x=x, y=y, r=rnd.random(): fn(x + dx, y + dy, r), T)
    return out


def tex_meadow():
    b = rect(0, 0, T, T, fill=GRASS)
    b += _scatter(1, 9, lambda x, y, r: path(_blob(x, y, 34 + 20 * r, 26 + 14 * r, int(r * 1000)), fill=GRASS_DARK, fill_opacity=0.55))
    b += _scatter(2, 7, lambda x, y, r: path(_blob(x, y, 22 + 12 * r, 18 + 8 * r, int(r * 999)), fill=GRASS_LIGHT, fill_opacity=0.6))
    b += _scatter(3, 60, lambda x, y, r: path(f"M{x:.1f},{y:.1f} l-2,-5 M{x:.1f},{y:.1f} l2,-6 M{x:.1f},{y:.1f} l4,-4",
                                              stroke="#6f9a4b", stroke_width=1.2, stroke_linecap="round", fill="none"))
    b += _scatter(4, 14, lambda x, y, r: circle(x, y, 1.6, fill="#f6f0c4" if r < 0.6 else "#f2b6c6"))
    return b


def tex_night():
    b = rect(0, 0, T, T, fill=NIGHT_GROUND)
    b += _scatter(5, 8, lambda x, y, r: path(_blob(x, y, 36 + 20 * r, 26 + 16 * r, int(r * 777)), fill=NIGHT_GROUND_DARK, fill_opacity=0.8))
    b += _scatter(6, 10, lambda x, y, r: circle(x, y, 1.3 + r, fill="#ffe6a0", fill_opacity=0.25 + 0.3 * r))
    return b


def tex_snow():
    b = rect(0, 0, T, T, fill=SNOW)
    b += _scatter(7, 9, lambda x, y, r: path(_blob(x, y, 40 + 20 * r, 16 + 10 * r, int(r * 555), jitter=0.25),
                                             fill=SNOW_SHADE, fill_opacity=0.7))
    b += _scatter(8, 40, lambda x, y, r: circle(x, y, 0.9 + r, fill=WHITE))
    return b


def tex_sea():
    b = rect(0, 0, T, T, fill=WATER)
    b += _scatter(9, 8, lambda x, y, r: path(_blob(x, y, 40 + 20 * r, 28 + 10 * r, int(r * 333)), fill=WATER_DEEP, fill_opacity=0.45))
    b += _scatter(10, 22, lambda x, y, r: path(f"M{x - 9:.1f},{y:.1f} q4.5,-4 9,0 t9,0", fill="none", stroke=WATER_LIGHT,
                                               stroke_width=2, stroke_linecap="round", stroke_opacity=0.7))
    return b


def tex_water_menu():
    b = _scatter(11, 26, lambda x, y, r: path(f"M{x - 12:.1f},{y:.1f} q6,-5 12,0 t12,0", fill="none", stroke=WHITE,
                                              stroke_width=2.6, stroke_linecap="round", stroke_opacity=0.22 + 0.2 * r))
    b += _scatter(12, 18, lambda x, y, r: path(f"M{x - 5:.1f},{y:.1f} q2.5,-2 5,0", fill="none", stroke=WHITE,
                                               stroke_width=1.6, stroke_linecap="round", stroke_opacity=0.18))
    return b


def textures():
    out = [dict(path="textures/bg-meadow.png", w=T, h=T, svg=svg(T, T, tex_meadow())),
           dict(path="textures/bg-night.png", w=T, h=T, svg=svg(T, T, tex_night())),
           dict(path="textures/bg-snow.png", w=T, h=T, svg=svg(T, T, tex_snow())),
           dict(path="textures/bg-sea.png", w=T, h=T, svg=svg(T, T, tex_sea())),
           dict(path="textures/water.png", w=T, h=T, svg=svg(T, T, tex_water_menu()))]
    # Path band: the texture's x runs across the strip, y along the path (one dash per repeat).
    out.append(dict(path="textures-trails/path-dash.png", w=32, h=64,
                    svg=svg(32, 64, rect(3, 4, 26, 30, rx=9, fill=WHITE))))
    grad = linear("l", [(0, WHITE, 0), (0.3, WHITE, 1), (0.7, WHITE, 1), (1, WHITE, 0)], 0, 0, 1, 0)
    out.append(dict(path="textures-trails/path-line.png", w=16, h=16, svg=svg(16, 16, rect(0, 0, 16, 16, fill="url(#l)"), grad)))
    grad2 = linear("t", [(0, WHITE, 0), (0.5, WHITE, 1), (1, WHITE, 0)], 0, 0, 0, 1)
    out.append(dict(path="textures-trails/trail-long.png", w=64, h=32, svg=svg(64, 32, rect(0, 0, 64, 32, fill="url(#t)"), grad2)))
    return out


# --- shared decorations (sprites.plist) -------------------------------------------------

def _shadowed(body, dx=4, dy=5):
    return group(body, transform=f"translate({dx},{dy})", fill="#000", fill_opacity=0.22) + body


def deco_frames():
    S = "sprites"
    out = []
    tree = (circle(22, 22, 17, fill=FOREST) + circle(17, 17, 9, fill="#6f9e55") + circle(27, 26, 6, fill=FOREST_DARK))
    out.append(dict(sheet=S, name="deco/tree-round.png", w=48, h=48,
                    svg=svg(48, 48, circle(26, 27, 17, fill="#000", fill_opacity=0.2) + tree)))
    pine = poly([(20 + (18 if i % 2 == 0 else 10) * math.cos(math.radians(i * 22.5)),
                  20 + (18 if i % 2 == 0 else 10) * math.sin(math.radians(i * 22.5))) for i in range(16)], fill="#4a7a4f")
    pine += poly([(20 + (11 if i % 2 == 0 else 6) * math.cos(math.radians(i * 30 + 15)),
                   20 + (11 if i % 2 == 0 else 6) * math.sin(math.radians(i * 30 + 15))) for i in range(12)], fill="#5f9262")
    pine += "".join(circle(20 + 9 * math.cos(math.radians(a)), 20 + 9 * math.sin(math.radians(a)), 2.6, fill=WHITE)
                    for a in (200, 250, 310, 20, 120))
    pine += circle(18, 18, 3.5, fill=WHITE)
    out.append(dict(sheet=S, name="deco/pine-snow.png", w=44, h=44, svg=svg(44, 44, circle(23, 24, 18, fill="#000", fill_opacity=0.15) + pine)))
    palm = ""
    for a in range(0, 360, 60):
        palm += group(path("M22,22 Q30,14 40,16 Q31,20 22,22 Z", fill="#5e9b45"), transform=f"rotate({a} 22 22)")
    palm += circle(22, 22, 3.5, fill="#8a6a43")
    out.append(dict(sheet=S, name="deco/palm.png", w=46, h=46, svg=svg(46, 46, group(palm, transform="translate(4,5)", fill="#000", fill_opacity=0.18) + palm)))
    house = _shadowed(rect(4, 4, 32, 22, rx=2, fill=ROOF_RED))
    house += rect(4, 15, 32, 11, rx=2, fill="#b3654f") + line(5, 15, 35, 15, stroke="#8f4c3b", stroke_width=1.6)
    house += rect(27, 6, 5, 6, fill="#8d857d")
    out.append(dict(sheet=S, name="deco/house.png", w=42, h=32, svg=svg(42, 32, house)))
    city = ""
    rnd = random.Random(4)
    for bx, by, bw, bh in ((4, 4, 38, 28), (46, 4, 40, 26), (4, 36, 26, 30), (34, 34, 52, 32)):
        city += rect(bx, by, bw, bh, rx=2, fill="#3a4b58")
        for _ in range(6):
            city += rect(bx + rnd.uniform(3, bw - 7), by + rnd.uniform(3, bh - 6), 4, 3, fill="#ffdf8a", fill_opacity=0.85)
    out.append(dict(sheet=S, name="deco/city-block.png", w=92, h=72, svg=svg(92, 72, city)))
    boat = _shadowed(path("M2,9 L8,2 L36,2 Q42,9 36,16 L8,16 Z", fill=WHITE) + rect(12, 5, 12, 8, rx=2, fill=ROOF_BLUE), 3, 3)
    out.append(dict(sheet=S, name="deco/boat.png", w=46, h=22, svg=svg(46, 22, path("M-6,9 L2,9", stroke=WHITE) + boat)))
    out.append(dict(sheet=S, name="deco/buoy.png", w=18, h=18,
                    svg=svg(18, 18, circle(9, 9, 7, fill="#ff7a5c", stroke=WHITE, stroke_width=2) + circle(9, 9, 2, fill=WHITE))))
    cloud = ""
    for x, y, r in ((46, 52, 26), (78, 40, 32), (114, 50, 28), (140, 60, 20), (96, 62, 26), (62, 64, 20)):
        cloud += circle(x, y, r, fill=WHITE)
    cloud = group(cloud, transform="translate(10,16)", fill="#000", fill_opacity=0.12) + group(cloud, fill_opacity=0.9)
    out.append(dict(sheet=S, name="deco/cloud.png", w=180, h=110, svg=svg(180, 110, cloud)))
    rock = _shadowed(path(_blob(24, 19, 19, 14, 3, 9, 0.22), fill=ROCK) + path(_blob(20, 15, 9, 6, 5, 8, 0.2), fill="#a1978d"))
    out.append(dict(sheet=S, name="deco/rock.png", w=52, h=42, svg=svg(52, 42, rock)))
    return out


def fire_frames():
    """forest-fire-0000 .. forest-fire-0031: 100 x 110 frames. The game anchors them at
    (0.3, 0.1) on the lower-left corner of a 70 x 44 crater obstacle, which puts the crater's
    centre at (65, 77) of the frame (y down)."""
    out = []
    bx, by = 65, 80
    for i in range(32):
        t = i / 32.0
        b = ""
        for k in range(5):
            ph = 2 * math.pi * (t * (2 if k % 2 else 1) + k * 0.23)
            hgt = 40 + 16 * math.sin(ph) + 6 * k % 11
            sway = 6 * math.sin(ph + 1.3)
            x0 = bx - 18 + k * 9
            wdt = 9 + 3 * math.cos(ph)
            b += path(f"M{x0 - wdt:.1f},{by} Q{x0 - wdt:.1f},{by - hgt * .5:.1f} {x0 + sway:.1f},{by - hgt:.1f} "
                      f"Q{x0 + wdt:.1f},{by - hgt * .5:.1f} {x0 + wdt:.1f},{by} Z", fill=LAVA, fill_opacity=0.9)
        for k in range(3):
            ph = 2 * math.pi * (t * 2 + k * 0.37)
            hgt = 26 + 9 * math.sin(ph)
            x0 = bx - 9 + k * 9
            b += path(f"M{x0 - 6:.1f},{by} Q{x0 - 6:.1f},{by - hgt * .5:.1f} {x0 + 3 * math.sin(ph):.1f},{by - hgt:.1f} "
                      f"Q{x0 + 6:.1f},{by - hgt * .5:.1f} {x0 + 6:.1f},{by} Z", fill="#ffc43d")
        b += ellipse(bx, by - 6, 12, 8, fill="#fff2a6")
        for k in range(4):
            p = (t + k / 4.0) % 1.0
            b += circle(bx - 10 + 8 * math.sin(2 * math.pi * (p + k * .3)), by - 44 - 40 * p, 5 + 9 * p,
                        fill="#6b6464", fill_opacity=0.55 * (1 - p))
        for k in range(5):
            p = (t * 2 + k / 5.0) % 1.0
            b += circle(bx - 16 + 8 * k + 4 * math.sin(7 * p + k), by - 10 - 60 * p, 1.6, fill="#ffd36b", fill_opacity=1 - p)
        out.append(dict(sheet="sprites", name=f"forest-fire-{i:04d}", w=100, h=110, svg=svg(100, 110, b)))
    return out


# --- airports ------------------------------------------------------------------------------

def _strip(T_, ang):
    return group(rect(-levels_def.STRIP_BACK, -levels_def.STRIP_HALF_WIDTH, levels_def.STRIP_BACK + levels_def.STRIP_FRONT,
                      2 * levels_def.STRIP_HALF_WIDTH, rx=4, fill=TARMAC)
                 + rect(-levels_def.STRIP_BACK + 3, -levels_def.STRIP_HALF_WIDTH + 3,
                        levels_def.STRIP_BACK + levels_def.STRIP_FRONT - 6, 2 * levels_def.STRIP_HALF_WIDTH - 6,
                        rx=3, fill=TARMAC_DARK, fill_opacity=0.35),
                 transform=f"translate({T_[0]:.1f},{T_[1]:.1f}) rotate({-ang})")


def _building(kind, x, y, w, h):
    if kind == "terminal":
        b = rect(x - w / 2 + 3, y - h / 2 + 4, w, h, rx=4, fill="#000", fill_opacity=0.22)
        b += rect(x - w / 2, y - h / 2, w, h, rx=4, fill=ROOF)
        b += "".join(rect(x - w / 2 + 8 + i * 14, y - h / 2 + 5, 8, h - 10, rx=2, fill="#c3c9cd") for i in range(int((w - 12) / 14)))
        return b
    if kind == "hangar":
        b = rect(x - w / 2 + 3, y - h / 2 + 4, w, h, rx=3, fill="#000", fill_opacity=0.22)
        b += rect(x - w / 2, y - h / 2, w, h, rx=3, fill=ROOF_BLUE)
        b += "".join(line(x - w / 2 + 4, y - h / 2 + k, x + w / 2 - 4, y - h / 2 + k, stroke="#6a8aa2", stroke_width=1.5)
                     for k in range(5, int(h), 6))
        return b
    if kind == "tower":
        return (circle(x + 3, y + 4, w / 2, fill="#000", fill_opacity=0.22) + circle(x, y, w / 2, fill=ROOF)
                + circle(x, y, w / 2 - 4, fill=INK_SOFT) + circle(x, y, 2, fill=WHITE))
    if kind == "crane":
        return (circle(x + 3, y + 4, 9, fill="#000", fill_opacity=0.25) + circle(x, y, 9, fill="#e0b04a")
                + rect(x, y - 3, w, 6, fill="#e0b04a") + "".join(line(x + k, y - 3, x + k + 6, y + 3, stroke="#b48a2e", stroke_width=1.4)
                                                                 for k in range(4, int(w) - 6, 8))
                + circle(x, y, 4, fill=INK_SOFT))
    if kind == "deck-house":
        return (rect(x - w / 2 + 3, y - h / 2 + 4, w, h, rx=3, fill="#000", fill_opacity=0.25)
                + rect(x - w / 2, y - h / 2, w, h, rx=3, fill=ROOF) + rect(x - w / 2 + 4, y - h / 2 + 4, w - 8, 6, rx=2, fill=ROOF_BLUE))
    if kind == "platform-deck":
        b = ""
        cols = ["#d06b4b", "#4f86b3", "#e0b04a", "#6aa36b"]
        for i in range(4):
            b += rect(x - w / 2 + i * (w / 4), y - h / 2, w / 4 - 2, h, rx=2, fill=cols[i])
        return b
    return ""


def airport_svg(ap):
    w, h = ap["size"]
    cx, cy = w / 2, h / 2
    P = lambda x, y: (cx + x, cy - y)
    ground = ap.get("ground")
    b = ""
    if ground == "meadow":
        b += rect(4, 4, w - 8, h - 8, rx=40, fill=GRASS_LIGHT, fill_opacity=0.65)
        b += rect(4, 4, w - 8, h - 8, rx=40, fill="none", stroke="#6e9350", stroke_width=2, stroke_dasharray="6 5")
    elif ground == "night":
        b += rect(4, 4, w - 8, h - 8, rx=40, fill="#34474f", fill_opacity=0.9)
    elif ground == "snow":
        b += rect(4, 4, w - 8, h - 8, rx=40, fill=SNOW_SHADE, fill_opacity=0.7)
    elif ground == "platform":
        b += circle(cx + 6, cy + 8, w / 2 - 8, fill="#000", fill_opacity=0.25)
        b += circle(cx, cy, w / 2 - 8, fill="#7d868e") + circle(cx, cy, w / 2 - 8, fill="none", stroke="#e0b04a", stroke_width=6,
                                                             stroke_dasharray="18 12")
        b += circle(cx, cy, w / 2 - 30, fill="none", stroke="#6b737b", stroke_width=2)
        for k in range(12):
            a = math.radians(k * 30 + 15)
            b += line(cx + (w / 2 - 30) * math.cos(a), cy + (w / 2 - 30) * math.sin(a), cx + (w / 2 - 12) * math.cos(a),
                      cy + (w / 2 - 12) * math.sin(a), stroke="#6b737b", stroke_width=2)
        b += "".join(rect(cx - 150 + i * 60, cy - 150 + j * 60, 56, 56, fill="#848d95") for i in range(6) for j in range(6)
                     if math.hypot(-150 + i * 60 + 28, -150 + j * 60 + 28) < 150)
    for ax, ay, aw, ah in ap.get("aprons", []):
        x, y = P(ax, ay)
        b += rect(x - aw / 2, y - ah / 2, aw, ah, rx=8, fill=APRON)
    for pts in ap.get("taxiways", []):
        sp = [P(x, y) for x, y in pts]
        b += polyline(sp, fill="none", stroke=TARMAC, stroke_width=14, stroke_linecap="round", stroke_linejoin="round")
        b += polyline(sp, fill="none", stroke="#e8c547", stroke_width=1.4, stroke_dasharray="6 5")
    for r in ap["runways"]:
        if r["type"] == "runway":
            b += _strip(P(*r["pos"]), r["angle"])
    for r in ap["runways"]:
        if r["type"] == "helipad":
            x, y = P(*r["pos"])
            b += circle(x, y, 37, fill=TARMAC) + circle(x, y, 33, fill=CONCRETE) + circle(x, y, 33, fill="none", stroke=TARMAC_DARK,
                                                                                     stroke_width=1.5)
    for kind, bx, by, bw, bh in ap.get("buildings", []):
        x, y = P(bx, by)
        b += _building(kind, x, y, bw, bh)
    if ground == "night":
        for ax, ay, aw, ah in ap.get("aprons", []):
            x, y = P(ax, ay)
            for k in range(4):
                b += circle(x - aw / 2 + 6 + k * (aw - 12) / 3, y - ah / 2 - 4, 2, fill="#ffe08a")
    return svg(w, h, b)


# --- level-specific art --------------------------------------------------------------------

def level_frames():
    out = []
    for lv in levels_def.LEVELS:
        sheet = f"levels/classic/{lv['folder']}"
        for ap in lv["airports"]:
            if ap.get("img"):
                w, h = ap["size"]
                out.append(dict(sheet=sheet, name=ap["img"], w=w, h=h, svg=airport_svg(ap)))
    L1, L2, L3, L4, L5, L6 = (f"levels/classic/level-0{i}" for i in range(1, 7))
    left = [(26 + 14 * math.sin(k * 0.9), k * 40) for k in range(22)]
    right = [(134 + 14 * math.sin(k * 0.8 + 1), k * 40) for k in range(22)]
    outline = left + list(reversed(right))
    river_body = poly([(x - 6, y) for x, y in left] + [(x + 6, y) for x, y in reversed(right)], fill=SAND)
    river_body += poly(outline, fill=WATER)
    river_body += "".join(path(f"M{60 + 30 * (k % 3)},{20 + k * 38} q6,-4 12,0", fill="none", stroke=WATER_LIGHT, stroke_width=2,
                               stroke_linecap="round") for k in range(21))
    out.append(dict(sheet=L6, name="level-06/river.png", w=180, h=840,
                    svg=svg(180, 840, group(river_body, transform="translate(10,0)"))))
    bridge = (rect(0, 18, 200, 24, fill="#000", fill_opacity=0.2) + rect(0, 12, 200, 24, fill="#a98f6a")
              + "".join(line(x, 12, x, 36, stroke="#8c7553", stroke_width=2) for x in range(8, 200, 12))
              + rect(0, 10, 200, 4, fill="#7b6548") + rect(0, 34, 200, 4, fill="#7b6548"))
    out.append(dict(sheet=L6, name="level-06/bridge.png", w=200, h=48, svg=svg(200, 48, bridge)))
    lake = (path(_blob(100, 70, 92, 60, 21), fill=SAND) + path(_blob(100, 70, 84, 52, 21), fill=WATER)
            + path(_blob(92, 62, 50, 28, 22), fill=WATER_LIGHT, fill_opacity=0.35))
    out.append(dict(sheet=L1, name="level-01/lake.png", w=200, h=140, svg=svg(200, 140, lake)))
    rows = rect(4, 4, 212, 142, rx=10, fill="#b9b46a") + "".join(
        rect(10, 10 + i * 13, 200, 7, rx=3, fill="#a39f58") for i in range(10))
    out.append(dict(sheet=L1, name="level-01/field-rows.png", w=220, h=150, svg=svg(220, 150, rows)))
    harbour = rect(0, 0, 220, 700, fill="#1f3f5a") + "".join(
        rect(0, 60 + i * 130, 90, 14, fill="#51606a") + circle(84, 67 + i * 130, 3, fill="#ffe08a") for i in range(5))
    harbour += "".join(path(f"M{120 + (i % 3) * 30},{40 + i * 60} q6,-4 12,0", fill="none", stroke="#ffe08a",
                            stroke_opacity=0.35, stroke_width=2) for i in range(11))
    harbour = rect(0, 0, 8, 700, fill="#51606a") + group(harbour, transform="translate(8,0)")
    out.append(dict(sheet=L2, name="level-02/harbour.png", w=228, h=700, svg=svg(228, 700, harbour)))
    mnt = ""
    for k, (x, y, rx, ry) in enumerate(((96, 110, 78, 60), (204, 90, 92, 70), (268, 130, 50, 40))):
        mnt += path(_blob(x + 6, y + 8, rx, ry, 60 + k, 12, 0.2), fill="#000", fill_opacity=0.18)
        mnt += path(_blob(x, y, rx, ry, 60 + k, 12, 0.2), fill=ROCK_DARK)
        mnt += path(_blob(x - rx * 0.18, y - ry * 0.18, rx * 0.72, ry * 0.7, 70 + k, 10, 0.22), fill=ROCK)
        rnd = random.Random(80 + k)
        for i in range(7):
            a = 2 * math.pi * i / 7 + rnd.uniform(-0.3, 0.3)
            mnt += path(f"M{x},{y} L{x + rx * 0.55 * math.cos(a):.1f},{y + ry * 0.55 * math.sin(a):.1f} "
                        f"L{x + rx * 0.9 * math.cos(a + 0.12):.1f},{y + ry * 0.9 * math.sin(a + 0.12):.1f}",
                        fill="none", stroke="#5c544d", stroke_width=2.2, stroke_linecap="round", stroke_linejoin="round")
        mnt += path(_blob(x, y, rx * 0.55, ry * 0.52, 90 + k, 9, 0.3), fill=WHITE)
        mnt += path(_blob(x + rx * 0.08, y + ry * 0.1, rx * 0.22, ry * 0.2, 95 + k, 8, 0.2), fill=SNOW_SHADE)
    out.append(dict(sheet=L3, name="level-03/mountains.png", w=330, h=200, svg=svg(330, 200, mnt)))
    flake = path(_blob(90, 60, 84, 52, 31), fill=ICE) + path(_blob(90, 60, 70, 40, 32), fill="#bddcec") + "".join(
        line(40 + i * 25, 40 + (i % 2) * 20, 60 + i * 25, 50 + (i % 2) * 20, stroke=WHITE, stroke_width=2, stroke_opacity=0.7)
        for i in range(4))
    out.append(dict(sheet=L3, name="level-03/frozen-lake.png", w=180, h=120, svg=svg(180, 120, flake)))
    island = (path(_blob(410, 280, 400, 270, 41, 18, 0.1), fill=SAND) + path(_blob(410, 284, 370, 240, 41, 18, 0.1), fill=GRASS)
              + path(_blob(300, 230, 150, 90, 43), fill=GRASS_DARK, fill_opacity=0.5)
              + path(_blob(640, 380, 90, 60, 44), fill=GRASS_DARK, fill_opacity=0.45)
              + path(_blob(170, 420, 70, 44, 45), fill=GRASS_LIGHT, fill_opacity=0.6)
              + path(_blob(660, 150, 46, 30, 46), fill=SAND) + path(_blob(660, 150, 38, 24, 46), fill=WATER_LIGHT)
              + path("M150,330 C260,360 330,300 420,330 S600,420 700,300", fill="none", stroke="#c9b27a", stroke_width=7,
                     stroke_linecap="round", stroke_opacity=0.8)
              + "".join(circle(x, y, r, fill=FOREST) + circle(x - r * 0.3, y - r * 0.3, r * 0.5, fill="#6f9e55")
                        for x, y, r in ((560, 460, 14), (585, 470, 11), (540, 480, 10), (230, 130, 13), (255, 118, 10),
                                        (700, 250, 12), (120, 300, 12), (140, 280, 9))))
    out.append(dict(sheet=L4, name="level-04/island.png", w=820, h=560,
                    svg=svg(820, 560, path(_blob(410, 280, 410, 280, 41, 18, 0.1), fill=WATER_LIGHT, fill_opacity=0.6) + island)))
    vol = (path(_blob(130, 110, 124, 88, 51, 16, 0.12), fill=ROCK_DARK) + path(_blob(130, 100, 96, 70, 52, 14, 0.12), fill=ROCK)
           + path(_blob(130, 70, 56, 40, 53), fill="#9b8f84") + ellipse(130, 35, 30, 18, fill="#4a3f39")
           + path("M118,46 C110,80 100,110 70,150", fill="none", stroke=LAVA, stroke_width=6, stroke_linecap="round")
           + path("M142,48 C150,90 170,120 196,160", fill="none", stroke=LAVA, stroke_width=5, stroke_linecap="round")
           + path("M118,46 C110,80 100,110 70,150", fill="none", stroke="#ffd36b", stroke_width=2, stroke_linecap="round"))
    out.append(dict(sheet=L4, name="level-04/volcano.png", w=260, h=200, svg=svg(260, 200, vol)))
    crater = (ellipse(35, 22, 33, 20, fill="#3d3430") + ellipse(35, 22, 24, 13, fill="#d9451d")
              + ellipse(35, 22, 15, 8, fill="#ffb23c") + ellipse(35, 22, 7, 4, fill="#fff0a0"))
    out.append(dict(sheet=L4, name="level-04/crater.png", w=70, h=44, svg=svg(70, 44, crater)))
    ash = ""
    for x, y, r, c, a in ((60, 66, 36, "#4f4b4b", 0.9), (102, 58, 44, "#5a5656", 0.9), (150, 68, 32, "#4f4b4b", 0.9),
                          (82, 46, 28, "#6f6a69", 0.85), (126, 44, 30, "#767170", 0.85), (42, 60, 20, "#5a5656", 0.8),
                          (170, 58, 20, "#5a5656", 0.8)):
        ash += circle(x, y, r, fill=c, fill_opacity=a)
    ash += "".join(circle(x, y, r, fill="#8e8887", fill_opacity=0.7) for x, y, r in ((96, 40, 14), (132, 38, 10), (70, 52, 9)))
    ash += "".join(circle(x, y, 2.2, fill="#ff9a4a", fill_opacity=0.8) for x, y in ((70, 80), (118, 76), (150, 62), (96, 66)))
    ash = group(ash, transform="translate(0,0)")
    out.append(dict(sheet=L4, name="level-04/ash-cloud.png", w=200, h=120, svg=svg(200, 120, ash)))
    return out


def frames():
    return deco_frames() + fire_frames() + level_frames()
