#!/usr/bin/python3
"""Makes the map page's picture of every map: the level composed from its own level file, sheets
and ground texture as the game lays it out on a 1136 x 640 phone (preview_level.compose, without
sample aircraft), cut to the field inside the safe-area frame and set in a card with a white
frame and a soft shadow, like the start page's cards. Writes levels/classic/<folder>/preview.png
(320 x 200) for every level of levels/classic/index.xml; run it after gen_art.py and gen_data.py.
Usage: gen_previews.py [ASSETS_DIR]"""
import os
import plistlib
import sys

from PIL import Image, ImageDraw, ImageFilter

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import preview_level  # noqa: E402

# The card (the game's MapPageCell::CARD_WIDTH x CARD_HEIGHT): its face, the window onto the
# field inside the white frame, and the shadow below it, in pixels.
W, H = 320, 200
FACE = (4, 4, 316, 190)
WINDOW = (8, 8, 312, 186)
SHADOW = (6, 12, 314, 196)
RADIUS, WINDOW_RADIUS = 24, 20
FRAME = (255, 255, 255, 255)
# Drawn this many times larger, then reduced, for smooth round corners.
SUPER = 4


def rounded_mask(box, radius, blur=0):
    mask = Image.new("L", (W * SUPER, H * SUPER), 0)
    ImageDraw.Draw(mask).rounded_rectangle([v * SUPER for v in box], radius * SUPER, fill=255)
    mask = mask.resize((W, H), Image.LANCZOS)
    return mask.filter(ImageFilter.GaussianBlur(blur)) if blur else mask


def field(level):
    """The field inside the safe-area frame, cut to the window's shape about its centre and
    reduced to the window's size."""
    inset = preview_level.INSET
    inner = level.crop((inset, inset, level.width - inset, level.height - inset))
    ww, wh = WINDOW[2] - WINDOW[0], WINDOW[3] - WINDOW[1]
    if inner.width * wh > inner.height * ww:
        cut = round(inner.height * ww / wh)
        left = (inner.width - cut) // 2
        inner = inner.crop((left, 0, left + cut, inner.height))
    else:
        cut = round(inner.width * wh / ww)
        top = (inner.height - cut) // 2
        inner = inner.crop((0, top, inner.width, top + cut))
    return inner.resize((ww, wh), Image.LANCZOS)


def card(level):
    out = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    shadow = Image.new("RGBA", (W, H), (0, 0, 0, 77))
    out.paste(shadow, (0, 0), rounded_mask(SHADOW, RADIUS, blur=1))
    face = Image.new("RGBA", (W, H), FRAME)
    out.alpha_composite(Image.composite(face, Image.new("RGBA", (W, H), (0, 0, 0, 0)),
                                        rounded_mask(FACE, RADIUS)))
    picture = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    picture.paste(field(level), (WINDOW[0], WINDOW[1]))
    window = rounded_mask(WINDOW, WINDOW_RADIUS)
    out.alpha_composite(Image.composite(picture, Image.new("RGBA", (W, H), (0, 0, 0, 0)), window))
    return out


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(HERE), "assets", "2.0")
    with open(os.path.join(assets, "levels", "classic", "index.xml"), "rb") as f:
        index = plistlib.load(f)
    frames = preview_level.all_frames(assets)
    for entry in index:
        folder = entry["folder"]
        level = preview_level.compose(assets, folder, frames, samples=False)
        out = os.path.join(assets, "levels", "classic", folder, "preview.png")
        card(level).save(out, optimize=True)
        print(f"levels/classic/{folder}/preview.png")


if __name__ == "__main__":
    main()
