"""Top-down aircraft art: for every model a white "color" layer that takes the runway tint, a
detail layer with glass, engines and shading, a dark outline layer under the body, and white
rotor blades. Noses point along +x."""
import math

from svgkit import svg, group, path, poly, rect, ellipse, circle, line
from palette import WHITE

SHEET = "sprites-aldane"
GREY = "#7f8992"
GREY_DARK = "#5d666f"
GLASS = "#2b4660"
SHADE = 'fill="#000" fill-opacity="0.16"'


# Every aircraft is drawn in model units below and rasterised this much larger, so that the
# bodies read well on a phone; the catalogue scales its radii, circles and offsets the same way.
ART_SCALE = 1.15


def _scaled(n):
    return int(math.ceil(n * ART_SCALE / 2.0)) * 2


def _doc(w, h, body):
    W, H = _scaled(w), _scaled(h)
    return svg(W, H, group(body, transform=f"translate({W / 2},{H / 2}) scale({ART_SCALE})"))


def _both(pts, **kw):
    """A polygon given for the upper half (negative y) and its mirror below the axis."""
    return poly(pts, **kw) + poly([(x, -y) for x, y in pts], **kw)


def _capsule(x0, x1, hw, nose=6.0, tail=5.0):
    """Fuselage outline from tail x0 to nose x1 with half width hw."""
    return (f"M{x1},0 C{x1},{-hw * .7} {x1 - nose * .5},{-hw} {x1 - nose},{-hw} "
            f"L{x0 + tail},{-hw} C{x0 + tail * .3},{-hw} {x0},{-hw * .5} {x0},0 "
            f"C{x0},{hw * .5} {x0 + tail * .3},{hw} {x0 + tail},{hw} L{x1 - nose},{hw} "
            f"C{x1 - nose * .5},{hw} {x1},{hw * .7} {x1},0 Z")


def _cockpit(x, hw):
    return path(f"M{x},{-hw * .55} Q{x + hw * .9},0 {x},{hw * .55} L{x - 1.6},{hw * .5} "
                f"Q{x - .6 + hw * .6},0 {x - 1.6},{-hw * .5} Z", fill=GLASS)


def _shine(x0, x1, w=1.1):
    return rect(x0, -w, x1 - x0, 2 * w, rx=w, fill=WHITE, fill_opacity=0.55)


def _nav(x, y, r=1.5):
    """Navigation lights at the wing tips: red on the port (left) wing, which lies at -y in the
    y-down drawing of a nose-right aircraft, green on the starboard wing."""
    return circle(x, -y, r, fill="#ff4a4a") + circle(x, y, r, fill="#5cff7a")


# --- models -------------------------------------------------------------------------------
# Each entry: canvas size, color-layer body, detail-layer body. Coordinates are centred, y down.

def airliner_medium():
    fus = _capsule(-31, 31, 4.6, 8, 9)
    wing = [(8, -4), (-13, -30), (-19, -30), (-10, -4)]
    tail = [(-20, -3), (-27, -12), (-31, -12), (-29, -3)]
    color = (_both(wing, fill=WHITE) + _both(tail, fill=WHITE)
             + ellipse(3, -14, 6, 2.6, fill=WHITE) + ellipse(3, 14, 6, 2.6, fill=WHITE)
             + path(fus, fill=WHITE))
    detail = (_both([(-10, -4), (-19, -30), (-17, -30), (-8.2, -4)], fill="#000", fill_opacity=0.16)
              + ellipse(3, -14, 6, 2.6, fill=GREY) + ellipse(3, 14, 6, 2.6, fill=GREY)
              + ellipse(8.2, -14, 1.4, 2, fill=GREY_DARK) + ellipse(8.2, 14, 1.4, 2, fill=GREY_DARK)
              + _shine(-22, 20) + rect(-31, -0.8, 8, 1.6, fill="#000", fill_opacity=0.22)
              + _cockpit(27.5, 4.6) + _nav(-16, 29))
    return (68, 68), color, detail


def airliner_small():
    fus = _capsule(-24, 24, 3.6, 6, 7)
    wing = [(5, -3.4), (-9, -22), (-13, -22), (-6, -3.4)]
    tail = [(-17, -2), (-21, -10.5), (-24, -10.5), (-23, -2)]
    color = (_both(wing, fill=WHITE) + _both(tail, fill=WHITE)
             + ellipse(-13, -6, 4.8, 2.2, fill=WHITE) + ellipse(-13, 6, 4.8, 2.2, fill=WHITE)
             + path(fus, fill=WHITE))
    detail = (_both([(-6, -3.4), (-13, -22), (-11.5, -22), (-4.6, -3.4)], fill="#000", fill_opacity=0.16)
              + ellipse(-13, -6, 4.8, 2.2, fill=GREY) + ellipse(-13, 6, 4.8, 2.2, fill=GREY)
              + ellipse(-9, -6, 1.2, 1.6, fill=GREY_DARK) + ellipse(-9, 6, 1.2, 1.6, fill=GREY_DARK)
              + _shine(-15, 15, 0.9) + _cockpit(21, 3.6) + _nav(-11, 21.2, 1.3))
    return (52, 52), color, detail


def airliner_jumbo():
    fus = _capsule(-39, 40, 6, 11, 11)
    wing = [(10, -5.5), (-17, -39), (-24, -39), (-12, -5.5)]
    tail = [(-26, -4), (-34, -16.5), (-38, -16.5), (-37, -4)]
    pods = [(4, 14), (-4.5, 25)]
    color = _both(wing, fill=WHITE) + _both(tail, fill=WHITE)
    for x, y in pods:
        color += ellipse(x, -y, 6, 2.8, fill=WHITE) + ellipse(x, y, 6, 2.8, fill=WHITE)
    color += path(fus, fill=WHITE)
    detail = _both([(-12, -5.5), (-24, -39), (-21.5, -39), (-9.8, -5.5)], fill="#000", fill_opacity=0.16)
    for x, y in pods:
        for s in (-1, 1):
            detail += ellipse(x, s * y, 6, 2.8, fill=GREY) + ellipse(x + 5.2, s * y, 1.4, 2.2, fill=GREY_DARK)
    detail += (ellipse(22, 0, 11, 3.4, fill=WHITE, fill_opacity=0.35) + _shine(-28, 14, 1.4)
               + rect(-39, -1, 10, 2, fill="#000", fill_opacity=0.22) + _cockpit(35, 6) + _nav(-20.5, 38, 1.7))
    return (86, 86), color, detail


def prop_light():
    fus = "M15,0 C15,-2.6 12.5,-3.4 9,-3.4 L-11,-2.2 L-16,-1.1 L-16,1.1 L-11,2.2 L9,3.4 C12.5,3.4 15,2.6 15,0 Z"
    color = (rect(-1.5, -21, 8, 42, rx=2.5, fill=WHITE) + rect(-16.5, -7.5, 5, 15, rx=1.5, fill=WHITE)
             + path(fus, fill=WHITE))
    detail = (rect(-1.5, -21, 2.4, 42, rx=1.2, fill="#000", fill_opacity=0.15)
              + rect(-1.5, -21, 8, 4, rx=2, fill="#000", fill_opacity=0.10)
              + rect(-1.5, 17, 8, 4, rx=2, fill="#000", fill_opacity=0.10)
              + ellipse(5.5, 0, 3.4, 2.3, fill=GLASS) + _shine(-10, 2, 0.7)
              + ellipse(14.2, 0, 1.6, 1.6, fill=GREY_DARK) + _nav(2.5, 20, 1.3))
    return (44, 46), color, detail


def jet_fast():
    fus = "M24,0 L15,-2.8 L-18,-3.2 L-22,-1.6 L-22,1.6 L-18,3.2 L15,2.8 Z"
    wing = [(6, -3), (-12, -16), (-17, -16), (-15, -3)]
    tail = [(-15, -2.5), (-20, -8.5), (-22.5, -8.5), (-21.5, -2.5)]
    color = _both(wing, fill=WHITE) + _both(tail, fill=WHITE) + path(fus, fill=WHITE)
    detail = (_both([(-15, -3), (-17, -16), (-15.5, -16), (-13, -3)], fill="#000", fill_opacity=0.18)
              + ellipse(10, 0, 5, 1.7, fill=GLASS) + _shine(-12, 4, 0.7)
              + rect(-23, -1.6, 3, 3.2, rx=1, fill=GREY_DARK) + _nav(-14.5, 15.2, 1.2))
    return (52, 38), color, detail


def heli_light():
    body = ("M13,0 C13,-6.2 8.5,-7.2 3,-7.2 C-3,-7.2 -6,-4.2 -7.5,-2 L-21,-1.1 L-21,1.1 "
            "L-7.5,2 C-6,4.2 -3,7.2 3,7.2 C8.5,7.2 13,6.2 13,0 Z")
    color = rect(-22.5, -4.5, 3.5, 9, rx=1.2, fill=WHITE) + path(body, fill=WHITE)
    detail = (line(-7, -8.6, 10, -8.6, stroke=GREY_DARK, stroke_width=1.6, stroke_linecap="round")
              + line(-7, 8.6, 10, 8.6, stroke=GREY_DARK, stroke_width=1.6, stroke_linecap="round")
              + path("M13,0 C13,-5.6 9.5,-6.4 6,-6.4 Q4,0 6,6.4 C9.5,6.4 13,5.6 13,0 Z", fill=GLASS)
              + rect(-6, -2.5, 8, 5, rx=2, fill="#000", fill_opacity=0.15)
              + circle(0, 0, 2.2, fill=GREY_DARK))
    return (50, 26), color, detail


def heli_heavy():
    body = _capsule(-27, 27, 5.6, 7, 6)
    color = (path(body, fill=WHITE) + rect(-22, -6.6, 10, 13.2, rx=2.5, fill=WHITE)
             + rect(12, -6.6, 8, 13.2, rx=2.5, fill=WHITE))
    detail = (path("M27,0 C27,-4.2 24,-5.6 21,-5.6 Q19,0 21,5.6 C24,5.6 27,4.2 27,0 Z", fill=GLASS)
              + rect(-20, -5, 34, 10, rx=4, fill="#000", fill_opacity=0.12)
              + circle(17, 0, 2.6, fill=GREY_DARK) + circle(-17, 0, 2.6, fill=GREY_DARK)
              + _shine(-12, 8, 0.9))
    return (60, 20), color, detail


def zeppelin():
    fin = [(-27, -10), (-39, -17), (-42, -17), (-39, -8)]
    color = _both(fin, fill=WHITE) + ellipse(0, 0, 40, 12, fill=WHITE)
    detail = (_both([(-39, -8), (-42, -17), (-40.5, -17), (-37, -8.6)], fill="#000", fill_opacity=0.15)
              + ellipse(0, 4.5, 38, 6.5, fill="#000", fill_opacity=0.08)
              + ellipse(-2, -4, 30, 3, fill=WHITE, fill_opacity=0.5)
              + "".join(path(f"M{x},-11.5 Q{x - 3},0 {x},11.5", fill="none", stroke="#000",
                             stroke_opacity=0.13, stroke_width=1) for x in (-22, -8, 6, 20))
              + rect(-6, -3, 16, 6, rx=3, fill=GREY_DARK) + rect(5, -2, 4, 4, rx=1.5, fill=GLASS)
              + rect(-44, -0.8, 10, 1.6, fill=GREY_DARK))
    return (92, 38), color, detail


def rescue_amphibian():
    hull = "M22,0 C22,-3.2 18,-4.6 13,-4.6 L-16,-3 L-23,-1.2 L-23,1.2 L-16,3 L13,4.6 C18,4.6 22,3.2 22,0 Z"
    color = (rect(-2, -32, 9, 64, rx=2.5, fill=WHITE) + rect(-24, -10.5, 5.5, 21, rx=1.6, fill=WHITE)
             + ellipse(6, -12, 6.5, 2.8, fill=WHITE) + ellipse(6, 12, 6.5, 2.8, fill=WHITE)
             + path(hull, fill=WHITE))
    band = "#ff8a2a"
    detail = (rect(-2, -32, 9, 7, rx=2, fill=band) + rect(-2, 25, 9, 7, rx=2, fill=band)
              + rect(-2, -32, 2.6, 64, rx=1.2, fill="#000", fill_opacity=0.14)
              + ellipse(3.5, -27.5, 5.5, 1.7, fill=GREY) + ellipse(3.5, 27.5, 5.5, 1.7, fill=GREY)
              + ellipse(6, -12, 6.5, 2.8, fill=GREY) + ellipse(6, 12, 6.5, 2.8, fill=GREY)
              + rect(-12, -4.6, 4, 9.2, fill=band) + _shine(-15, 10, 0.8) + _cockpit(18.5, 4.6) + _nav(2.5, 31, 1.5))
    return (72, 68), color, detail


# Rotor sprites: white blades (tinted by the runway colour in play) over a faint disc.
def _rotor(d, blades, blade_w, disc=0.13):
    r = d / 2 - 1
    body = circle(0, 0, r, fill=WHITE, fill_opacity=disc)
    for i in range(blades):
        a = 180.0 * i / blades if blades == 2 else 360.0 * i / blades
        if blades == 2:
            body += group(rect(-r, -blade_w / 2, 2 * r, blade_w, rx=blade_w / 2, fill=WHITE, fill_opacity=0.92),
                          transform=f"rotate({a})")
        else:
            body += group(rect(0, -blade_w / 2, r, blade_w, rx=blade_w / 2, fill=WHITE, fill_opacity=0.92),
                          transform=f"rotate({a})")
    body += circle(0, 0, blade_w * 0.9, fill=WHITE)
    return _doc(d, d, body)


def _prop(d):
    r = d / 2 - 0.5
    body = (circle(0, 0, r, fill=WHITE, fill_opacity=0.28)
            + rect(-1.2, -r, 2.4, 2 * r, rx=1.2, fill=WHITE, fill_opacity=0.9)
            + circle(0, 0, 1.8, fill=WHITE))
    return _doc(d, d, body)


MODELS = {
    "airliner-medium": airliner_medium,
    "airliner-small": airliner_small,
    "airliner-jumbo": airliner_jumbo,
    "prop-light": prop_light,
    "jet-fast": jet_fast,
    "heli-light": heli_light,
    "heli-heavy": heli_heavy,
    "zeppelin": zeppelin,
    "rescue-amphibian": rescue_amphibian,
}

ROTORS = {
    "rotor-main": (48, lambda: _rotor(48, 2, 3.2)),
    "rotor-tandem": (44, lambda: _rotor(44, 3, 3.0)),
    "rotor-tail": (12, lambda: _rotor(12, 2, 1.6, 0.2)),
    "prop-small": (20, lambda: _prop(20)),
    "prop-tiny": (12, lambda: _prop(12)),
}


# The outline layer: the body's silhouette grown by OUTLINE design points on every side, drawn
# under the body, so that an aircraft stands out from any ground (white on snow, dark red at
# night) whatever colour it wears. It is white here: the game tints it dark by day and light at
# night. Its canvas is OUTLINE_PAD wider on each side.
OUTLINE = 2.5
OUTLINE_PAD = 4
OUTLINE_INK = WHITE
OUTLINE_OPACITY = 0.8


def _outline_doc(w, h, color):
    W, H = _scaled(w) + 2 * OUTLINE_PAD, _scaled(h) + 2 * OUTLINE_PAD
    width = 2 * OUTLINE / ART_SCALE  # a stroke on both sides of the edge, in model units
    body = color.replace(f'fill="{WHITE}"', f'fill="{OUTLINE_INK}" stroke="{OUTLINE_INK}" '
                                             f'stroke-width="{width:.3f}" stroke-linejoin="round"')
    return svg(W, H, group(body, transform=f"translate({W / 2},{H / 2}) scale({ART_SCALE})",
                           opacity=OUTLINE_OPACITY))


def model_svgs(model_id):
    (w, h), color, detail = MODELS[model_id]()
    return (_scaled(w), _scaled(h)), _doc(w, h, color), _doc(w, h, detail)


def outline_svg(model_id):
    (w, h), color, _ = MODELS[model_id]()
    return (_scaled(w) + 2 * OUTLINE_PAD, _scaled(h) + 2 * OUTLINE_PAD), _outline_doc(w, h, color)


def frames():
    out = []
    for mid in MODELS:
        (w, h), c, d = model_svgs(mid)
        out.append(dict(sheet=SHEET, name=f"aircrafts/{mid}-color.png", w=w, h=h, svg=c))
        out.append(dict(sheet=SHEET, name=f"aircrafts/{mid}-detail.png", w=w, h=h, svg=d))
        (ow, oh), o = outline_svg(mid)
        out.append(dict(sheet=SHEET, name=f"aircrafts/{mid}-outline.png", w=ow, h=oh, svg=o))
    for name, (d, fn) in ROTORS.items():
        out.append(dict(sheet=SHEET, name=f"aircrafts/{name}.png", w=_scaled(d), h=_scaled(d), svg=fn()))
    return out
