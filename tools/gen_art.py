#!/usr/bin/python3
"""Renders every sprite frame and texture from the art scripts and packs the sprite sheets
into assets/2.0. Usage: gen_art.py [ASSETS_DIR]"""
import hashlib
import os
import sys
from collections import OrderedDict

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import packer  # noqa: E402
from svgkit import rasterise  # noqa: E402

import art_aircraft  # noqa: E402
import art_markings  # noqa: E402
import art_ui  # noqa: E402
import art_world  # noqa: E402

MODULES = [art_aircraft, art_markings, art_ui, art_world]
BUILD = os.path.join(os.path.dirname(HERE), "build", "content-art")


FONT_STAMP = b""


def use_game_fonts(assets):
    """Point fontconfig (used by rsvg-convert for lettering) at the game's own fonts."""
    conf = os.path.join(BUILD, "fonts.conf")
    os.makedirs(BUILD, exist_ok=True)
    with open(conf, "w") as f:
        f.write('<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "fonts.dtd"><fontconfig>'
                '<include ignore_missing="yes">/etc/fonts/fonts.conf</include>'
                f'<dir>{os.path.abspath(os.path.join(assets, "fonts"))}</dir>'
                f'<cachedir>{os.path.join(BUILD, "fc-cache")}</cachedir></fontconfig>')
    os.environ["FONTCONFIG_FILE"] = conf


def render_cached(doc, w, h, out):
    """Rasterise unless the same SVG (with the same fonts) was already rendered to this file."""
    digest = hashlib.sha1(f"{w}x{h}".encode() + FONT_STAMP + doc.encode()).hexdigest()
    stamp = out + ".sha1"
    if os.path.exists(out) and os.path.exists(stamp) and open(stamp).read() == digest:
        return
    rasterise(doc, w, h, out)
    with open(stamp, "w") as f:
        f.write(digest)


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(HERE), "assets", "2.0")
    global FONT_STAMP
    use_game_fonts(assets)
    for f in ("LilitaOne.ttf", "KomikaPlanes.ttf"):
        p = os.path.join(assets, "fonts", f)
        if os.path.exists(p):
            FONT_STAMP += hashlib.sha1(open(p, "rb").read()).digest()
    sheets = OrderedDict()
    for mod in MODULES:
        for fr in mod.frames():
            safe = fr["name"].replace("/", "__")
            out = os.path.join(BUILD, "frames", fr["sheet"].replace("/", "__"), safe + ".png")
            render_cached(fr["svg"], fr["w"], fr["h"], out)
            sheets.setdefault(fr["sheet"], []).append((fr["name"], out, fr.get("trim", False)))
        for tex in getattr(mod, "textures", lambda: [])():
            out = os.path.join(assets, tex["path"])
            os.makedirs(os.path.dirname(out), exist_ok=True)
            tmp = os.path.join(BUILD, "textures", tex["path"].replace("/", "__"))
            render_cached(tex["svg"], tex["w"], tex["h"], tmp)
            from PIL import Image
            Image.open(tmp).convert("RGBA").save(out, optimize=True)
    for sheet, frames in sheets.items():
        names = [f[0] for f in frames]
        dup = {n for n in names if names.count(n) > 1}
        if dup:
            raise SystemExit(f"duplicate frame names in {sheet}: {sorted(dup)}")
        w, h = packer.pack(frames, os.path.join(assets, sheet + ".png"), os.path.join(assets, sheet + ".plist"))
        print(f"{sheet}.plist: {len(frames)} frames on {w}x{h}")


if __name__ == "__main__":
    main()
