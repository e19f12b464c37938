"""Runway, helipad and exit-point markings. All white: the game tints them with the runway
colour, the blink colour and the closed colour. Frame names follow the runway patterns
"runway/%s.png" / "runway/%d.png", "helipad/..." and "exit-point/...".

Runway markings sit in a container at the touchdown point whose local +x axis runs along the
roll-out; the lines start 15 units in, the chase lights and the closed mark stand 5 units
before the touchdown point (local x -5), on the approach side."""
import math

from svgkit import svg, rect, circle, polyline, line
from palette import WHITE

SHEET = "airport-runways/airport-runways"
LINES_LEN = 175
LIGHT_X = [-54, -41, -28, -15]    # local x of chase lights 1..4, far to near
EXIT_SIZE, EXIT_RING = 128, 58      # exit-point frames and the radius of their ring


def _runway_lines():
    w, h = LINES_LEN, 26
    b = rect(0, 1, w, 2, fill=WHITE) + rect(0, h - 3, w, 2, fill=WHITE)
    for i in range(6):
        y = 5 + i * 3
        b += rect(2, y, 11, 1.8, fill=WHITE)
    b += rect(28, 6, 12, 3, fill=WHITE) + rect(28, h - 9, 12, 3, fill=WHITE)
    x = 20
    while x + 10 <= w - 4:
        b += rect(x, h / 2 - 1.2, 10, 2.4, fill=WHITE)
        x += 18
    return svg(w, h, b)


def _runway_light(k):
    w, h = 120, 30
    cx = LIGHT_X[k] + 65
    body = polyline([(cx - 4, 7), (cx + 3.5, 15), (cx - 4, 23)], fill="none", stroke=WHITE,
                    stroke_width=3.4, stroke_linecap="round", stroke_linejoin="round")
    return svg(w, h, body)


def _cross(size, stroke):
    m = stroke / 2 + 1
    return svg(size, size, line(m, m, size - m, size - m, stroke=WHITE, stroke_width=stroke, stroke_linecap="round")
               + line(size - m, m, m, size - m, stroke=WHITE, stroke_width=stroke, stroke_linecap="round"))


def _helipad_ring():
    return svg(64, 64, circle(32, 32, 28.5, fill="none", stroke=WHITE, stroke_width=3)
               + circle(32, 32, 22, fill="none", stroke=WHITE, stroke_width=1.2, stroke_dasharray="4 3"))


def _helipad_h():
    return svg(22, 26, rect(1, 1, 5, 24, rx=1, fill=WHITE) + rect(16, 1, 5, 24, rx=1, fill=WHITE)
               + rect(5, 10.5, 12, 5, fill=WHITE))


def _ring_light(size, radius, k, angle0, r):
    a = math.radians(angle0 + 90 * k)
    c = size / 2
    return svg(size, size, circle(c + radius * math.cos(a), c + radius * math.sin(a), r, fill=WHITE))


def _exit_bg():
    """Exit-point target: its ring matches the 60-point capture circle of an exit point."""
    s = EXIT_SIZE
    c = s / 2
    body = (circle(c, c, EXIT_RING, fill=WHITE, fill_opacity=0.22)
            + circle(c, c, EXIT_RING, fill="none", stroke=WHITE, stroke_width=3.5))
    for dx in (-22, 2):
        body += polyline([(c + dx, c - 20), (c + dx + 20, c), (c + dx, c + 20)], fill="none", stroke=WHITE,
                         stroke_width=7, stroke_linecap="round", stroke_linejoin="round")
    return svg(s, s, body)


def _glow_disc(size):
    from svgkit import radial
    d = radial("g", [(0, WHITE, 0), (0.62, WHITE, 0.05), (0.8, WHITE, 0.32), (1, WHITE, 0)])
    return svg(size, size, circle(size / 2, size / 2, size / 2, fill="url(#g)"), d)


def _glow_strip():
    from svgkit import linear
    d = linear("g", [(0, WHITE, 0), (0.5, WHITE, 0.3), (1, WHITE, 0)], 0, 0, 0, 1)
    d2 = linear("h", [(0, WHITE, 0), (0.25, WHITE, 1), (1, WHITE, 1)], 0, 0, 1, 0)
    return svg(120, 34, '<mask id="m"><rect x="0" y="0" width="120" height="34" fill="url(#h)"/></mask>'
               + rect(0, 0, 120, 34, fill="url(#g)", mask="url(#m)"), d + d2)


def frames():
    out = [dict(sheet=SHEET, name="runway/lines.png", w=LINES_LEN, h=26, svg=_runway_lines()),
           dict(sheet=SHEET, name="runway/x.png", w=34, h=34, svg=_cross(34, 5)),
           dict(sheet=SHEET, name="helipad/lines.png", w=64, h=64, svg=_helipad_ring()),
           dict(sheet=SHEET, name="helipad/h.png", w=22, h=26, svg=_helipad_h()),
           dict(sheet=SHEET, name="helipad/x.png", w=40, h=40, svg=_cross(40, 5.5)),
           dict(sheet=SHEET, name="exit-point/bg.png", w=EXIT_SIZE, h=EXIT_SIZE, svg=_exit_bg()),
           # optional night glows: under a helipad ("bg") and under the approach lights ("direction-lights-bg")
           dict(sheet=SHEET, name="helipad/bg.png", w=96, h=96, svg=_glow_disc(96)),
           dict(sheet=SHEET, name="runway/direction-lights-bg.png", w=120, h=34, svg=_glow_strip())]
    for k in range(4):
        out.append(dict(sheet=SHEET, name=f"runway/{k + 1}.png", w=120, h=30, svg=_runway_light(k)))
        out.append(dict(sheet=SHEET, name=f"helipad/{k + 1}.png", w=78, h=78, svg=_ring_light(78, 35, k, -45, 3.6)))
        out.append(dict(sheet=SHEET, name=f"exit-point/{k + 1}.png", w=EXIT_SIZE, h=EXIT_SIZE,
                        svg=_ring_light(EXIT_SIZE, EXIT_RING, k, 0, 5.5)))
    return out
