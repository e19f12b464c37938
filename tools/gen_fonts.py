#!/usr/bin/python3
"""Builds the game's two fonts with FontForge from free fonts of Debian's font packages:
  fonts/LilitaOne.ttf    - bold rounded display face, from Dosis ExtraBold (fonts-dosis), emboldened
  fonts/KomikaPlanes.ttf - comic face, from Comic Neue Bold (fonts-comic-neue), emboldened
Both get the game's icon glyphs (pause, play, fast-forward, emergency, fuel, spare life and the
mode counters) in place of the characters the game uses for them, and new family names (the
source licences reserve their names). Their licences are copied next to them.
Usage: gen_fonts.py [ASSETS_DIR]"""
import math
import os
import shutil
import sys

os.environ.setdefault("SOURCE_DATE_EPOCH", "1766448000")  # fixed timestamps: the same fonts on every run
import fontforge  # noqa: E402

SOURCES = {
    "LilitaOne": dict(src="/usr/share/fonts/opentype/dosis/Dosis-ExtraBold.otf", family="Tarmiva Display",
                      bold=28, licence="/usr/share/doc/fonts-dosis/copyright", origin="Dosis ExtraBold (fonts-dosis)"),
    "KomikaPlanes": dict(src="/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", family="Tarmiva Comic",
                         bold=34, licence="/usr/share/doc/fonts-comic-neue/copyright",
                         origin="Comic Neue Bold (fonts-comic-neue)"),
}
K = 0.5523


class Shape:
    """Collects closed contours in font units and draws them into a glyph."""

    def __init__(self):
        self.contours = []

    def poly(self, pts):
        self.contours.append(("poly", pts))

    def circle(self, cx, cy, r):
        self.contours.append(("circle", (cx, cy, r)))

    def rrect(self, x0, y0, x1, y1, r):
        self.contours.append(("rrect", (x0, y0, x1, y1, r)))

    def draw(self, glyph):
        pen = glyph.glyphPen()
        for kind, a in self.contours:
            if kind == "poly":
                pen.moveTo(a[0])
                for p in a[1:]:
                    pen.lineTo(p)
                pen.closePath()
            elif kind == "circle":
                cx, cy, r = a
                k = r * K
                pen.moveTo((cx + r, cy))
                pen.curveTo((cx + r, cy + k), (cx + k, cy + r), (cx, cy + r))
                pen.curveTo((cx - k, cy + r), (cx - r, cy + k), (cx - r, cy))
                pen.curveTo((cx - r, cy - k), (cx - k, cy - r), (cx, cy - r))
                pen.curveTo((cx + k, cy - r), (cx + r, cy - k), (cx + r, cy))
                pen.closePath()
            else:
                x0, y0, x1, y1, r = a
                k = r * K
                pen.moveTo((x0 + r, y0))
                pen.lineTo((x1 - r, y0))
                pen.curveTo((x1 - r + k, y0), (x1, y0 + r - k), (x1, y0 + r))
                pen.lineTo((x1, y1 - r))
                pen.curveTo((x1, y1 - r + k), (x1 - r + k, y1), (x1 - r, y1))
                pen.lineTo((x0 + r, y1))
                pen.curveTo((x0 + r - k, y1), (x0, y1 - r + k), (x0, y1 - r))
                pen.lineTo((x0, y0 + r))
                pen.curveTo((x0, y0 + r - k), (x0 + r - k, y0), (x0 + r, y0))
                pen.closePath()
        pen = None


def ring(s, cx, cy, r_out, r_in):
    s.circle(cx, cy, r_out)
    s.contours.append(("circle_hole", (cx, cy, r_in)))


def icons(top):
    """Icon shapes in a box from y=0 to y=top (cap height), x from 40; returns {char: (shape, width)}."""
    h = top
    out = {}
    s = Shape()
    s.rrect(80, 0, 80 + 0.26 * h, h, 0.08 * h)
    s.rrect(80 + 0.50 * h, 0, 80 + 0.76 * h, h, 0.08 * h)
    out["≈"] = (s, 160 + 0.76 * h)
    s = Shape()
    s.poly([(80, -0.02 * h), (80 + 0.9 * h, 0.5 * h), (80, 1.02 * h)])
    out["≥"] = (s, 160 + 0.9 * h)
    s = Shape()
    s.poly([(80, 0.05 * h), (80 + 0.62 * h, 0.5 * h), (80, 0.95 * h)])
    s.poly([(80 + 0.62 * h, 0.05 * h), (80 + 1.24 * h, 0.5 * h), (80 + 0.62 * h, 0.95 * h)])
    out["¬"] = (s, 160 + 1.24 * h)
    s = Shape()  # emergency: warning triangle with an exclamation mark
    w = 1.1 * h
    s.poly([(60, -0.02 * h), (60 + w, -0.02 * h), (60 + w / 2, 1.02 * h)])
    s.contours.append(("hole_rect", (60 + w / 2 - 0.07 * h, 0.32 * h, 60 + w / 2 + 0.07 * h, 0.72 * h)))
    s.contours.append(("hole_circle", (60 + w / 2, 0.17 * h, 0.08 * h)))
    out["∂"] = (s, 120 + w)
    s = Shape()  # fuel: a drop
    cx, r = 60 + 0.42 * h, 0.4 * h
    s.contours.append(("drop", (cx, r, r, h)))
    s.contours.append(("hole_circle", (cx - 0.14 * h, 0.36 * h, 0.09 * h)))
    out["∆"] = (s, 120 + 0.84 * h)
    s = Shape()  # spare life: a small aircraft seen from above, nose up
    c = 60 + 0.5 * h
    pts = [(0, 1.0), (0.08, 0.88), (0.08, 0.62), (0.5, 0.4), (0.5, 0.3), (0.08, 0.4), (0.07, 0.16), (0.22, 0.06),
           (0.22, -0.02), (0, 0.04)]
    half = [(c + x * h, y * h) for x, y in pts]
    s.poly(half + [(c - x * h, y * h) for x, y in reversed(pts[1:-1])])
    out["°"] = (s, 120 + h)
    s = Shape()  # crosshair
    c = 60 + 0.5 * h
    s.circle(c, 0.5 * h, 0.5 * h)
    s.contours.append(("hole_circle", (c, 0.5 * h, 0.36 * h)))
    s.circle(c, 0.5 * h, 0.1 * h)
    for x0, y0, x1, y1 in ((c - 0.05 * h, 0.68 * h, c + 0.05 * h, 1.12 * h), (c - 0.05 * h, -0.12 * h, c + 0.05 * h, 0.32 * h),
                           (c - 0.62 * h, 0.45 * h, c - 0.18 * h, 0.55 * h), (c + 0.18 * h, 0.45 * h, c + 0.62 * h, 0.55 * h)):
        s.rrect(x0, y0, x1, y1, 0.02 * h)
    out["«"] = (s, 120 + h)
    s = Shape()  # burst
    c = 60 + 0.55 * h
    pts = []
    for i in range(16):
        rr = 0.58 * h if i % 2 == 0 else 0.3 * h
        a = math.pi / 2 + i * math.pi / 8
        pts.append((c + rr * math.cos(a), 0.5 * h + rr * math.sin(a)))
    s.poly(pts)
    out["»"] = (s, 120 + 1.1 * h)
    s = Shape()  # saucer
    c = 60 + 0.65 * h
    s.contours.append(("ellipse", (c, 0.38 * h, 0.65 * h, 0.2 * h)))
    s.contours.append(("ellipse", (c, 0.6 * h, 0.3 * h, 0.28 * h)))
    out["∑"] = (s, 120 + 1.3 * h)
    s = Shape()  # alien head
    c = 60 + 0.45 * h
    s.contours.append(("ellipse", (c, 0.5 * h, 0.45 * h, 0.52 * h)))
    s.contours.append(("hole_ellipse", (c - 0.19 * h, 0.55 * h, 0.12 * h, 0.17 * h)))
    s.contours.append(("hole_ellipse", (c + 0.19 * h, 0.55 * h, 0.12 * h, 0.17 * h)))
    out["∏"] = (s, 120 + 0.9 * h)
    return out


def draw_shape(glyph, shape):
    pen = glyph.glyphPen()
    for kind, a in shape.contours:
        if kind in ("poly",):
            pen.moveTo(a[0])
            for p in a[1:]:
                pen.lineTo(p)
            pen.closePath()
        elif kind in ("circle", "hole_circle", "ellipse", "hole_ellipse"):
            if kind.endswith("circle"):
                cx, cy, rx = a
                ry = rx
            else:
                cx, cy, rx, ry = a
            kx, ky = rx * K, ry * K
            pts = [((cx + rx, cy), (cx + rx, cy + ky), (cx + kx, cy + ry), (cx, cy + ry)),
                   (None, (cx - kx, cy + ry), (cx - rx, cy + ky), (cx - rx, cy)),
                   (None, (cx - rx, cy - ky), (cx - kx, cy - ry), (cx, cy - ry)),
                   (None, (cx + kx, cy - ry), (cx + rx, cy - ky), (cx + rx, cy))]
            if kind.startswith("hole"):
                # the same circle traced the other way round cuts a hole
                pen.moveTo((cx + rx, cy))
                pen.curveTo((cx + rx, cy - ky), (cx + kx, cy - ry), (cx, cy - ry))
                pen.curveTo((cx - kx, cy - ry), (cx - rx, cy - ky), (cx - rx, cy))
                pen.curveTo((cx - rx, cy + ky), (cx - kx, cy + ry), (cx, cy + ry))
                pen.curveTo((cx + kx, cy + ry), (cx + rx, cy + ky), (cx + rx, cy))
            else:
                pen.moveTo(pts[0][0])
                for _, c1, c2, p in pts:
                    pen.curveTo(c1, c2, p)
            pen.closePath()
        elif kind == "hole_rect":
            x0, y0, x1, y1 = a
            pen.moveTo((x0, y0))
            pen.lineTo((x0, y1))
            pen.lineTo((x1, y1))
            pen.lineTo((x1, y0))
            pen.closePath()
        elif kind == "drop":
            cx, cy, r, top = a
            k = r * K
            pen.moveTo((cx, top))
            pen.curveTo((cx + 0.2 * r, top - 0.45 * r), (cx + r, cy + 0.9 * r), (cx + r, cy))
            pen.curveTo((cx + r, cy - k), (cx + k, cy - r), (cx, cy - r))
            pen.curveTo((cx - k, cy - r), (cx - r, cy - k), (cx - r, cy))
            pen.curveTo((cx - r, cy + 0.9 * r), (cx - 0.2 * r, top - 0.45 * r), (cx, top))
            pen.closePath()
        elif kind == "rrect":
            x0, y0, x1, y1, r = a
            k = r * K
            pen.moveTo((x0 + r, y0))
            pen.lineTo((x1 - r, y0))
            pen.curveTo((x1 - r + k, y0), (x1, y0 + r - k), (x1, y0 + r))
            pen.lineTo((x1, y1 - r))
            pen.curveTo((x1, y1 - r + k), (x1 - r + k, y1), (x1 - r, y1))
            pen.lineTo((x0 + r, y1))
            pen.curveTo((x0 + r - k, y1), (x0, y1 - r + k), (x0, y1 - r))
            pen.lineTo((x0, y0 + r))
            pen.curveTo((x0, y0 + r - k), (x0 + r - k, y0), (x0 + r, y0))
            pen.closePath()
    pen = None


def build(name, cfg, out_dir):
    f = fontforge.open(cfg["src"])
    f.selection.all()
    # Embolden: thicker stems, same outline style; keep the vertical metrics.
    f.changeWeight(cfg["bold"], "auto", 0, 0, "squish")
    f.selection.none()
    cap = f["H"].boundingBox()[3] if "H" in f else 700
    for ch, (shape, width) in icons(cap).items():
        g = f.createChar(ord(ch))
        g.clear()
        draw_shape(g, shape)
        g.removeOverlap()
        g.correctDirection()
        g.width = int(width)
    # The multiplication sign of the double-speed label: keep the source glyph, or make a small x.
    if "multiply" not in f or f["multiply"].isWorthOutputting() is False:
        g = f.createChar(0xD7)
        g.clear()
        g.addReference("x")
    # Line metrics that hold every glyph, accents and icons included, so that labels never clip
    # the top of "Ä" or the bottom of "ç".
    top = max(g.boundingBox()[3] for g in f.glyphs() if g.isWorthOutputting())
    bottom = min(g.boundingBox()[1] for g in f.glyphs() if g.isWorthOutputting())
    asc, desc = int(max(top, f.hhea_ascent) + 10), int(min(bottom, f.hhea_descent) - 10)
    for attr in ("hhea_ascent_add", "hhea_descent_add", "os2_typoascent_add", "os2_typodescent_add",
                 "os2_winascent_add", "os2_windescent_add"):
        setattr(f, attr, False)
    f.hhea_ascent, f.hhea_descent = asc, desc
    f.os2_typoascent, f.os2_typodescent = asc, desc
    f.os2_winascent, f.os2_windescent = asc, -desc
    f.familyname = cfg["family"]
    f.fontname = cfg["family"].replace(" ", "")
    f.fullname = cfg["family"]
    f.copyright = (f"{f.copyright or ''} Modified for the game Tarmiva by Quenbrook: emboldened, icon glyphs added; "
                   f"built from {cfg['origin']} under the SIL Open Font License 1.1.")
    f.sfnt_names = ()
    f.appendSFNTName("English (US)", "Family", cfg["family"])
    f.appendSFNTName("English (US)", "Fullname", cfg["family"])
    f.appendSFNTName("English (US)", "License", "SIL Open Font License, Version 1.1")
    out = os.path.join(out_dir, f"{name}.ttf")
    f.generate(out, flags=("opentype", "no-hints"))
    f.close()
    shutil.copyfile(cfg["licence"], os.path.join(out_dir, f"{name}.LICENSE.txt"))
    print(f"{out}: from {cfg['origin']}")


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "2.0")
    out_dir = os.path.join(assets, "fonts")
    os.makedirs(out_dir, exist_ok=True)
    for name, cfg in SOURCES.items():
        build(name, cfg, out_dir)


if __name__ == "__main__":
    main()
