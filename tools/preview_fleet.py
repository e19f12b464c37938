#!/usr/bin/python3
"""Draws every catalogue model as the game builds it (shadow, tinted "color" layer, detail
layer, rotors) on grass, enlarged, to look at the aircraft art.
Usage: preview_fleet.py ASSETS_DIR OUT.png [SCALE]"""
import os
import plistlib
import sys

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from contact_sheet import load_frames  # noqa: E402

TINTS = [(255, 120, 120), (255, 255, 100), (102, 181, 176), (136, 190, 202), (225, 150, 100), (140, 255, 100)]


def tint(img, c, alpha=255):
    r, g, b, a = img.split()
    return Image.merge("RGBA", (r.point(lambda v: v * c[0] // 255), g.point(lambda v: v * c[1] // 255),
                                b.point(lambda v: v * c[2] // 255), a.point(lambda v: v * alpha // 255)))


def main():
    assets, out = sys.argv[1], sys.argv[2]
    scale = float(sys.argv[3]) if len(sys.argv) > 3 else 3.0
    frames = dict(load_frames(os.path.join(assets, "sprites-aldane.plist")))
    with open(os.path.join(assets, "planes", "aldane.xml"), "rb") as f:
        cat = plistlib.load(f)
    cell = int(100 * scale)
    page = Image.new("RGBA", (cell * 5, cell * ((len(cat) + 4) // 5)), (134, 178, 94, 255))
    for i, m in enumerate(cat):
        ox, oy = (i % 5) * cell + cell // 2, (i // 5) * cell + cell // 2
        layers = [f"aircrafts/{t['texture']}.png" for t in m["textures"]]
        base = frames[layers[0]]
        sh = tint(base, (0, 0, 0), 100).resize((int(base.width * scale * 0.85), int(base.height * scale * 0.85)))
        page.alpha_composite(sh, (ox - sh.width // 2, oy + int(20 * scale) - sh.height // 2))
        for k, name in enumerate(layers):
            im = frames[name]
            if k == 0:
                im = tint(im, TINTS[i % len(TINTS)])
            im = im.resize((int(im.width * scale), int(im.height * scale)), Image.LANCZOS)
            page.alpha_composite(im, (ox - im.width // 2, oy - im.height // 2))
        for r in m.get("rotors", []):
            x, y, spr, _ = r.split(",")[:4]
            im = tint(frames[spr], TINTS[i % len(TINTS)])
            im = im.resize((int(im.width * scale), int(im.height * scale)), Image.LANCZOS)
            cx, cy = ox + float(x) * scale, oy - float(y) * scale
            page.alpha_composite(im, (int(cx - im.width / 2), int(cy - im.height / 2)))
    page.save(out)
    print(out)


if __name__ == "__main__":
    main()
