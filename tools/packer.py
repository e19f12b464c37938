"""Sprite-sheet packer: places frame images on one power-of-two page and writes the sheet
property list (format 2: frame, offset, rotated, sourceColorRect, sourceSize)."""
import os
import plistlib

from PIL import Image

PADDING = 2


def _trim(img):
    """Bounding box of the non-transparent pixels, or the whole image when it is empty."""
    box = img.getchannel("A").getbbox()
    return box if box else (0, 0, 1, 1)


def _shelf_pack(sizes, width):
    """Shelf packing of (w, h) sizes, tallest first, into a page of the given width.
    Returns the positions (in input order) and the used height, or None if a frame is wider."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0]))
    pos = [None] * len(sizes)
    x = y = shelf_h = 0
    for i in order:
        w, h = sizes[i][0] + PADDING, sizes[i][1] + PADDING
        if w > width:
            return None, 0
        if x + w > width:
            y += shelf_h
            x = shelf_h = 0
        pos[i] = (x, y)
        x += w
        shelf_h = max(shelf_h, h)
    return pos, y + shelf_h


def _pot(n):
    p = 16
    while p < n:
        p *= 2
    return p


def pack(frames, out_png, out_plist):
    """frames: list of (name, image path, trim). Writes the page PNG and its plist."""
    items = []
    for name, path, trim in frames:
        img = Image.open(path).convert("RGBA")
        box = _trim(img) if trim else (0, 0, img.width, img.height)
        items.append((name, img, box))
    sizes = [(b[2] - b[0], b[3] - b[1]) for _, _, b in items]
    best = None
    for width in (64, 128, 256, 512, 1024, 2048, 4096):
        pos, used_h = _shelf_pack(sizes, width)
        if pos is None:
            continue
        height = _pot(used_h)
        if height > 4096:
            continue
        area = width * height
        if best is None or area < best[0] or (area == best[0] and abs(width - height) < abs(best[1] - best[2])):
            best = (area, width, height, pos)
    if best is None:
        raise RuntimeError(f"frames do not fit one page: {out_png}")
    _, width, height, pos = best
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    frames_out = {}
    for (name, img, box), (x, y), (w, h) in zip(items, pos, sizes):
        page.paste(img.crop(box), (x, y))
        sw, sh = img.width, img.height
        # Offset of the trimmed rectangle's centre from the source centre, y pointing up.
        ox = (box[0] + w / 2.0) - sw / 2.0
        oy = sh / 2.0 - (box[1] + h / 2.0)
        frames_out[name] = {
            "frame": f"{{{{{x},{y}}},{{{w},{h}}}}}",
            "offset": f"{{{_num(ox)},{_num(oy)}}}",
            "rotated": False,
            "sourceColorRect": f"{{{{{box[0]},{box[1]}}},{{{w},{h}}}}}",
            "sourceSize": f"{{{sw},{sh}}}",
        }
    os.makedirs(os.path.dirname(out_png), exist_ok=True)
    page.save(out_png, optimize=True)
    base = os.path.basename(out_png)
    doc = {
        "frames": frames_out,
        "metadata": {
            "format": 2,
            "textureFileName": base,
            "realTextureFileName": base,
            "size": f"{{{width},{height}}}",
        },
    }
    with open(out_plist, "wb") as f:
        plistlib.dump(doc, f, sort_keys=True)
    return width, height


def _num(v):
    return str(int(v)) if float(v).is_integer() else f"{v:g}"
