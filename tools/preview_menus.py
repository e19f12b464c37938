#!/usr/bin/python3
"""Composes the start page, the splash screen, the fleet page and an in-play overlay sample
roughly as the game lays them out on a 1138 x 640 phone screen, for looking at the art.
Usage: preview_menus.py ASSETS_DIR OUT_PREFIX"""
import os
import plistlib
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from contact_sheet import load_frames  # noqa: E402

W, H = 1138, 640


def frames(assets):
    out = {}
    for root, _, files in os.walk(assets):
        for f in files:
            if f.endswith(".plist"):
                out.update(load_frames(os.path.join(root, f)))
    return out


def put(page, img, x, y, scale=1.0, anchor=(0.5, 0.5)):
    if scale != 1.0:
        img = img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))), Image.LANCZOS)
    page.alpha_composite(img, (int(x - img.width * anchor[0]), int(H - y - img.height * (1 - anchor[1]))))


def label(page, text, x, y, size, font, anchor="mm", fill="white", stroke=2):
    d = ImageDraw.Draw(page)
    d.text((x, H - y), text, font=ImageFont.truetype(font, size), fill=fill, anchor=anchor, stroke_width=stroke,
           stroke_fill=(0, 0, 0, 200))


def water(assets):
    page = Image.new("RGBA", (W, H), (30, 172, 230, 255))
    tex = Image.open(os.path.join(assets, "textures/water.png")).convert("RGBA")
    tex = tex.resize((tex.width * 2, tex.height * 2))
    for y in range(0, H, tex.height):
        for x in range(0, W, tex.width):
            page.alpha_composite(tex, (x, y))
    return page


def main():
    assets, prefix = sys.argv[1], sys.argv[2]
    fr = frames(assets)
    lilita = os.path.join(assets, "fonts/LilitaOne.ttf")
    komika = os.path.join(assets, "fonts/KomikaPlanes.ttf")
    with open(os.path.join(assets, "languages/english.xml"), "rb") as f:
        en = plistlib.load(f)
    # start page
    page = water(assets)
    logo = fr["start-page-logo.png"]
    put(page, logo, W / 2, H - logo.height * 0.75 / 2 - 10, 0.75)
    for i, (folder, name) in enumerate((("training", "TRAINING"), ("classic", "CLASSIC"), ("rush-hour", "RUSH HOUR"))):
        cx = W / 2 + (i - 1) * 400
        sc = 1.1 if i == 1 else 0.7
        put(page, fr[f"level-groups/{folder}.png"], cx, 340 - 30 * sc, sc)
        label(page, en["aldane"][name], cx, 340 - 130 * sc, int(25 * sc / 0.9), lilita)
    for i, (icon, key) in enumerate((("exit", "QUIT"), ("settings", "SETTINGS"), ("fleet", "MEET THE FLEET"))):
        x = W / 2 + (i - 1) * 170
        put(page, fr[f"menu-items/{icon}.png"], x, 40, 1.0, (0.5, 0))
        label(page, en["start-page"][key], x, 32, 20, lilita)
    page.save(prefix + "-start.png")
    # in-play overlay sample: pause layer over a level, score panels, speed button
    page = Image.open("/tmp/l1.png").convert("RGBA").resize((W, int(W * 790 / 1404)))
    page = page.crop((0, (page.height - H) // 2, W, (page.height - H) // 2 + H))
    label(page, en["game-score"]["planes-landed"].replace("%ld", "12"), 95, H - 95, 25, lilita, "lt")
    label(page, en["game-score"]["top-score"].replace("%ld", "31"), W - 95, H - 95, 25, lilita, "rt")
    label(page, "≈", W - 130, 125, 50, komika, stroke=3)
    label(page, "¬", 110, 130, 50, komika, "lm", stroke=3)
    label(page, "×2", 160, 130, 25, komika, "lm", stroke=3)
    put(page, fr["message-ballons/rectangular.png"].copy(), 700, 300)
    put(page, fr["icons/take-off.png"], 716, 305)
    label(page, "7", 693, 305, 16, lilita, stroke=0)
    label(page, "NICE!", 560, 420, 30, komika, fill=(255, 255, 255), stroke=0)
    label(page, "9 ∆", 420, 200, 20, komika, fill=(255, 255, 100), stroke=3)
    dim = Image.new("RGBA", (W, 300), (0, 0, 0, 200))
    page.alpha_composite(dim, (0, H // 2 - 150))
    label(page, en["game-interface"]["paused"], W / 2, H / 2 + 60, 50, lilita)
    for i, icon in enumerate(("navigation", "music", "sound", "play")):
        put(page, fr[f"icons/{icon}.png"], W / 2 + (i - 1.5) * 125, H / 2 - 50)
    put(page, fr["icons/off.png"], W / 2 + 0.5 * 125, H / 2 - 50)
    page.save(prefix + "-pause.png")
    # fleet page
    page = Image.new("RGBA", (W, H), (0, 0, 0, 255))
    with open(os.path.join(assets, "planes/aldane-fleet.xml"), "rb") as f:
        fleet = plistlib.load(f)
    s = W / 1500
    for i, e in enumerate(fleet[:5]):
        cx, cy = W / 2 + (-600 + 300 * i) * s, H / 2
        put(page, fr[f"meet-the-fleet/{e['img']}"], cx, cy - 80 * s, s, (0.5, 0))
        label(page, en["aldane"][e["name"]], cx, cy - 90 * s, int(25 * s), lilita, "mt", stroke=1)
        label(page, e["name2"], cx, cy - 115 * s, int(20 * s), lilita, "mt", stroke=1)
        label(page, "Speed: " + e["speed"], cx, cy - 150 * s, int(17 * s), lilita, "mt", stroke=1)
        label(page, "Range: " + e["range"], cx, cy - 175 * s, int(17 * s), lilita, "mt", stroke=1)
        label(page, e["type"], cx, cy - 200 * s, int(17 * s), lilita, "mt", stroke=1)
    put(page, fr["meet-the-fleet/aldane-logo.png"], W - 20, H - 20, 1.0, (1, 1))
    label(page, "< " + en["meet-the-fleet-page"]["MEET THE FLEET"], 20, H - 50, 50, lilita, "lm")
    page.save(prefix + "-fleet.png")
    print(prefix + "-*.png")


if __name__ == "__main__":
    main()
