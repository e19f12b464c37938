#!/usr/bin/python3
"""Composes a level the way the game places it (background tiles, decorations, obstacles,
airports with tinted runway markings, a few aircraft) into a PNG, for looking at the art.
Usage: preview_level.py ASSETS_DIR LEVEL_FOLDER OUT.png [--debug]
compose() is also what gen_previews.py makes the map page's pictures from."""
import math
import os
import plistlib
import sys

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from contact_sheet import load_frames  # noqa: E402

RUNWAY = {"RED": (255, 120, 120), "YELLOW": (255, 255, 100), "TURQUOISE": (102, 181, 176),
          "LIGHT_BLUE": (136, 190, 202), "RED_NIGHT": (155, 60, 60), "YELLOW_NIGHT": (155, 155, 0),
          "TURQUOISE_NIGHT": (76, 136, 132), "BLUE": (60, 160, 240), "GREEN": (140, 255, 100),
          "ORANGE": (225, 150, 100), "DARK_GREEN": (105, 165, 70), "LIGHT_GREY": (200, 200, 200),
          "DARK_GREY": (100, 100, 100), "ORANGE_SNOW": (225, 200, 150)}
# The screen the level is composed for: width, height and the safe-area inset on each side
# (a wide phone with the default inset).
VW, VH, INSET = 1404, 790, 75


def all_frames(assets):
    """Every frame of every sheet under the assets folder, by name."""
    frames = {}
    for root, _, files in os.walk(assets):
        for f in sorted(files):
            if f.endswith(".plist"):
                for name, img in load_frames(os.path.join(root, f)):
                    frames[name] = img
    return frames


class Canvas:
    def __init__(self, frames, vw=VW, vh=VH, inset=INSET):
        self.frames = frames
        self.vw, self.vh, self.inset = vw, vh, inset
        self.img = Image.new("RGBA", (vw, vh), (0, 0, 0, 255))

    def put(self, name, x, y, rot_cw=0.0, scale=1.0, tint=None, alpha=255, anchor=(0.5, 0.5)):
        src = self.frames.get(name)
        if src is None:
            print("missing frame", name)
            return
        img = src
        if scale != 1.0:
            img = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale))), Image.LANCZOS)
        if tint or alpha != 255:
            r, g, b, a = img.split()
            t = tint or (255, 255, 255)
            r = r.point(lambda v: v * t[0] // 255)
            g = g.point(lambda v: v * t[1] // 255)
            b = b.point(lambda v: v * t[2] // 255)
            a = a.point(lambda v: v * alpha // 255)
            img = Image.merge("RGBA", (r, g, b, a))
        # anchor offset from the centre, in y-up local units, turned with the sprite
        ax, ay = (0.5 - anchor[0]) * img.width, (0.5 - anchor[1]) * img.height
        th = math.radians(rot_cw)
        cx = x + ax * math.cos(th) + ay * math.sin(th)
        cy = y - ax * math.sin(th) + ay * math.cos(th)
        if rot_cw:
            img = img.rotate(-rot_cw, resample=Image.BICUBIC, expand=True)
        self.img.alpha_composite(img, (round(cx - img.width / 2), round(self.vh - cy - img.height / 2)))


def place(cv, d, w, h):
    vw, vh, inset = cv.vw, cv.vh, cv.inset
    x = d.get("x", "CENTER")
    y = d.get("y", "MIDDLE")
    px = {"LEFT": inset + w / 2, "CENTER": vw / 2, "RIGHT": vw - w / 2 - inset}.get(x)
    if px is None:
        px = (int(vw - 960) >> 1) + float(x) + inset
    py = {"BOTTOM": inset + h / 2, "MIDDLE": vh / 2, "TOP": vh - h / 2 - inset}.get(y)
    if py is None:
        py = float(y) + inset
    return px + float(d.get("offsetX", 0)), py + float(d.get("offsetY", 0))


def local(x, y, rot_cw):
    th = math.radians(rot_cw)
    return x * math.cos(th) + y * math.sin(th), -x * math.sin(th) + y * math.cos(th)


def draw_runway(cv, ap_pos, ap_rot, r, dbg):
    colour = RUNWAY.get(r["color"], (255, 255, 255))
    lights = r.get("runway-lights", {})
    kind = r.get("type", "exit-point")
    if kind == "exit-point":
        W, H = cv.vw - 2 * cv.inset, cv.vh - 2 * cv.inset
        ox, oy = float(r.get("x", 0)) * W - W / 2, float(r.get("y", 0)) * H - H / 2
        ang = math.degrees(math.atan2(oy, ox)) + 180
        tx, ty = ap_pos[0] + ox, ap_pos[1] + oy
        rot = 180 - ang
        cv.put("exit-point/bg.png", tx, ty, rot, tint=colour, alpha=255)
        for k in range(4):
            cv.put(f"exit-point/{k + 1}.png", tx, ty, rot, tint=colour)
        return (tx, ty), 60
    x, y, rad = (float(v) for v in r["pos"].split(","))
    ang = float(r.get("runwayAngle", 0))
    th = math.atan2(y, x) - math.radians(ap_rot)
    dist = math.hypot(x, y)
    tx, ty = ap_pos[0] + dist * math.cos(th), ap_pos[1] + dist * math.sin(th)
    rot = 180 - ang + ap_rot
    blink = RUNWAY.get(lights.get("blink-color", ""), (255, 255, 255))
    if kind == "helipad":
        cv.put("helipad/h.png", tx, ty, rot, tint=colour)
        if "bg" in lights:
            cv.put(lights["bg"], tx, ty, rot)
        cv.put("helipad/lines.png", tx, ty, rot, tint=colour)
        for k in range(4):
            cv.put(f"helipad/{k + 1}.png", tx, ty, rot, tint=blink if k == 1 else colour)
    else:
        lx, ly = local(15, 0, rot)
        cv.put("runway/lines.png", tx + lx, ty + ly, rot, tint=colour, anchor=(0, 0.5))
        lx, ly = local(-5, 0, rot)
        if "direction-lights-bg" in lights:
            cv.put(lights["direction-lights-bg"], tx + lx, ty + ly, rot)
        for k in range(4):
            cv.put(f"runway/{k + 1}.png", tx + lx, ty + ly, rot, tint=blink if k == 2 else colour)
    return (tx, ty), rad


def compose(assets, folder, frames=None, vw=VW, vh=VH, inset=INSET, samples=True, dbg=False):
    """The level in `folder` of the classic group as the game lays it out on a vw x vh screen
    with the safe-area frame `inset` wide; with `samples`, a few aircraft to judge sizes; with
    `dbg`, the landing and collision circles."""
    base = os.path.join(assets, "levels", "classic", folder)
    with open(os.path.join(base, "level.xml"), "rb") as f:
        lv = plistlib.load(f)
    cv = Canvas(frames if frames is not None else all_frames(assets), vw, vh, inset)
    bg = Image.open(os.path.join(assets, lv["bgTexture"])).convert("RGBA")
    if "bgTextureTint" in lv:
        t = [int(v) for v in lv["bgTextureTint"].split(",")]
        r, g, b, a = bg.split()
        bg = Image.merge("RGBA", (r.point(lambda v: v * t[0] // 255), g.point(lambda v: v * t[1] // 255),
                                  b.point(lambda v: v * t[2] // 255), a))
    for yy in range(0, vh, bg.height):
        for xx in range(0, vw, bg.width):
            cv.img.alpha_composite(bg, (xx, yy))
    targets = []

    def objects(key):
        for o in reversed(lv.get(key, [])):
            fr = cv.frames.get(o["img"])
            if fr is None:
                print("missing", o["img"])
                continue
            sc = float(o.get("scale", 1))
            x, y = place(cv, o, fr.width * sc, fr.height * sc)
            rot = float(o.get("initialRotation", 0)) if o["type"] == "DECORATION" else 0
            cv.put(o["img"], x, y, rot, sc, alpha=int(o.get("alpha", 255)))
            if o["type"] == "OBSTACLE" and o.get("animation") == "VOLCANO FIRE":
                cv.put("forest-fire-0000", x - fr.width * sc / 2, y - fr.height * sc / 2, anchor=(0.3, 0.1))
            if dbg and o["type"] == "OBSTACLE":
                for c in o.get("collisions", []):
                    targets.append(((x + c["x"], y + c["y"]), c["r"], (255, 60, 60)))

    objects("objects")
    for ap in reversed(lv["airports"]):
        fr = cv.frames.get(ap.get("img", ""), None)
        w, h = (fr.width, fr.height) if fr else (0, 0)
        pos = place(cv, ap, w, h)
        if fr:
            cv.put(ap["img"], pos[0], pos[1])
        for r in reversed(ap["runways"]):
            t, rad = draw_runway(cv, pos, 0, r, dbg)
            targets.append((t, rad, (255, 255, 255)))
    objects("objects-top")
    if samples:
        # a few aircraft to judge sizes: on the approach, in the air, and their shadows
        for mid, x, y, rot, col in [("airliner-medium", 300, 560, 30, "RED"),
                                    ("airliner-small", 1050, 230, 200, "YELLOW"),
                                    ("heli-light", 470, 250, -40, "TURQUOISE"),
                                    ("airliner-jumbo", 900, 600, 160, "RED"),
                                    ("zeppelin", 1150, 520, 180, "TURQUOISE"),
                                    ("prop-light", 250, 300, -10, "YELLOW")]:
            cv.put(f"aircrafts/{mid}-color.png", x, y - 20, rot, 0.85, tint=(0, 0, 0), alpha=100)
            cv.put(f"aircrafts/{mid}-color.png", x, y, rot, tint=RUNWAY[col])
            cv.put(f"aircrafts/{mid}-detail.png", x, y, rot)
    d = ImageDraw.Draw(cv.img)
    if dbg:
        for (x, y), r, c in targets:
            d.ellipse([x - r, vh - y - r, x + r, vh - y + r], outline=c + (255,), width=2)
    # safe-area frame
    for box in ((0, 0, vw, inset), (0, vh - inset, vw, vh), (0, 0, inset, vh), (vw - inset, 0, vw, vh)):
        d.rectangle(box, fill=(0, 0, 0, 255))
    return cv.img


def main():
    assets, folder, out = sys.argv[1], sys.argv[2], sys.argv[3]
    compose(assets, folder, dbg="--debug" in sys.argv).save(out)
    print(out)


if __name__ == "__main__":
    main()
