#!/usr/bin/python3
"""Renders every frame of every sprite sheet (and the textures) onto one PNG page so that all
art can be looked at at once. Usage: contact_sheet.py ASSETS_DIR OUT.png [SCALE]"""
import glob
import os
import plistlib
import re
import sys

from PIL import Image, ImageDraw, ImageFont

NUM = re.compile(r"-?\d+(?:\.\d+)?")


def nums(s):
    return [float(v) for v in NUM.findall(s)]


def load_frames(plist_path):
    with open(plist_path, "rb") as f:
        doc = plistlib.load(f)
    page = Image.open(os.path.join(os.path.dirname(plist_path), doc["metadata"]["textureFileName"])).convert("RGBA")
    out = []
    for name, fr in sorted(doc["frames"].items()):
        x, y, w, h = (int(v) for v in nums(fr["frame"]))
        sw, sh = (int(v) for v in nums(fr["sourceSize"]))
        cx, cy = (int(v) for v in nums(fr["sourceColorRect"])[:2])
        src = Image.new("RGBA", (sw, sh), (0, 0, 0, 0))
        src.paste(page.crop((x, y, x + w, y + h)), (cx, cy))
        out.append((name, src))
    return out


def checker(w, h, a=(52, 60, 70), b=(62, 70, 80), s=8):
    img = Image.new("RGBA", (w, h), a + (255,))
    d = ImageDraw.Draw(img)
    for yy in range(0, h, s):
        for xx in range((yy // s) % 2 * s, w, 2 * s):
            d.rectangle([xx, yy, xx + s - 1, yy + s - 1], fill=b + (255,))
    return img


def main():
    assets, out = sys.argv[1], sys.argv[2]
    scale = float(sys.argv[3]) if len(sys.argv) > 3 else 1.0
    font = ImageFont.load_default()
    sections = []
    for pl in sorted(glob.glob(os.path.join(assets, "**", "*.plist"), recursive=True)):
        sections.append((os.path.relpath(pl, assets), load_frames(pl)))
    texs = sorted(glob.glob(os.path.join(assets, "textures*", "*.png")))
    sections.append(("textures", [(os.path.relpath(t, assets), Image.open(t).convert("RGBA")) for t in texs]))
    page_w = 1800
    rows = []
    for title, frames in sections:
        x, y, row_h, cells = 0, 0, 0, []
        for name, img in frames:
            if scale != 1.0:
                img = img.resize((max(1, int(img.width * scale)), max(1, int(img.height * scale))), Image.LANCZOS)
            if max(img.width, img.height) < 48:
                # small frames are shown twice as large, marked so
                img = img.resize((img.width * 2, img.height * 2), Image.NEAREST)
                name = name + " (x2)"
            cw, ch = max(img.width, 110) + 12, img.height + 26
            if x + cw > page_w:
                x, y, row_h = 0, y + row_h, 0
            cells.append((x, y, name, img))
            x += cw
            row_h = max(row_h, ch)
        rows.append((title, cells, y + row_h))
    total_h = sum(h + 30 for _, _, h in rows) + 10
    sheet = Image.new("RGBA", (page_w, total_h), (30, 36, 44, 255))
    d = ImageDraw.Draw(sheet)
    oy = 10
    for title, cells, h in rows:
        d.text((10, oy), title, fill=(255, 220, 120, 255), font=font)
        oy += 20
        for x, y, name, img in cells:
            bg = checker(img.width, img.height)
            bg.alpha_composite(img)
            sheet.paste(bg, (x + 6, oy + y))
            d.text((x + 6, oy + y + img.height + 3), name[-28:], fill=(220, 220, 220, 255), font=font)
        oy += h + 10
    sheet.save(out)
    print(f"{out}: {sheet.width}x{sheet.height}")


if __name__ == "__main__":
    main()
