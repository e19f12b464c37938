"""Interface art: play-field overlays, round icons, menu items, logos, safe-area frames,
level-group cards, the fleet page and the instruction pictures."""
import art_aircraft
from svgkit import svg, group, path, rect, circle, ellipse, line, poly, polyline, text, radial
from palette import INK, INK_SOFT, WHITE, GRASS, TARMAC, WATER, RUNWAY, NIGHT_GROUND, ROOF, ROOF_RED, ROOF_BLUE

DISPLAY = "Tarmiva Display"
OUT = dict(stroke=INK, stroke_width=6, stroke_linejoin="round", paint_order="stroke")


def F(sheet, name, w, h, body, defs=""):
    return dict(sheet=sheet, name=name, w=w, h=h, svg=svg(w, h, body, defs))


# --- play-field overlays (sprites.plist) ----------------------------------------------------

def glow():
    d = radial("g", [(0, WHITE, 0.95), (0.45, WHITE, 0.55), (1, WHITE, 0)])
    return F("sprites", "planeSelected.png", 100, 100, circle(50, 50, 50, fill="url(#g)"), d)


def warning_ring():
    b = circle(50, 50, 44, fill=WHITE, fill_opacity=0.16) + circle(50, 50, 44, fill="none", stroke=WHITE, stroke_width=5)
    for a in (0, 90, 180, 270):
        b += group(rect(90, 48, 9, 4, rx=2, fill=WHITE), transform=f"rotate({a} 50 50)")
    return F("sprites", "planeWarning.png", 100, 100, b)


def warning_anim():
    # The collision ping grows from half to four times this size while it fades, so it is kept
    # small: a 48-point ring ends about 190 points wide around the aircraft.
    return F("sprites", "planeWarningAnimation.png", 48, 48,
             circle(24, 24, 21.5, fill="none", stroke=WHITE, stroke_width=3.2)
             + circle(24, 24, 17, fill="none", stroke=WHITE, stroke_width=1.2, stroke_opacity=0.6))


def crash_fx():
    """The crash explosion's particles (white, tinted by the game) and the crash marker."""
    puff = radial("p", [(0, WHITE, 1), (0.35, WHITE, 0.85), (0.7, WHITE, 0.35), (1, WHITE, 0)])
    # A lumpy puff: a few overlapping soft discs, so fire and smoke are not perfect circles.
    blobs = "".join(circle(x, y, r, fill="url(#p)") for x, y, r in
                    ((32, 32, 26), (22, 26, 16), (42, 24, 15), (40, 42, 16), (24, 41, 14)))
    spark = radial("s", [(0, WHITE, 1), (0.5, WHITE, 0.8), (1, WHITE, 0)])
    marker = (circle(40, 40, 30, fill="none", stroke=INK, stroke_width=9, stroke_opacity=0.55)
              + circle(40, 40, 30, fill="none", stroke=WHITE, stroke_width=5)
              + group(path("M27,27 L53,53 M53,27 L27,53", stroke=INK, stroke_width=11, stroke_linecap="round",
                           stroke_opacity=0.55)
                      + path("M27,27 L53,53 M53,27 L27,53", stroke=WHITE, stroke_width=6, stroke_linecap="round")))
    scorch = radial("c", [(0, INK, 0.7), (0.55, INK, 0.45), (1, INK, 0)])
    return [F("sprites", "fx/puff.png", 64, 64, blobs, puff),
            F("sprites", "fx/spark.png", 32, 10, ellipse(16, 5, 15, 4, fill="url(#s)"), spark),
            F("sprites", "fx/crash-marker.png", 80, 80, marker),
            F("sprites", "fx/scorch.png", 96, 96,
              "".join(circle(x, y, r, fill="url(#c)") for x, y, r in ((48, 48, 40), (34, 40, 24), (60, 56, 26))),
              scorch)]


# --- in-play interface sheets --------------------------------------------------------------

def balloon():
    body = (path("M6,0 H56 A6,6 0 0 1 62,6 V22 A6,6 0 0 1 56,28 H20 L10,38 L12,28 H6 A6,6 0 0 1 0,22 V6 "
                 "A6,6 0 0 1 6,0 Z", fill=WHITE))
    return F("game/play-interface", "message-ballons/rectangular.png", 62, 38, body)


def play_extra():
    return F("game/play-interface", "play-interface/touch-dot.png", 24, 24,
             circle(12, 12, 10, fill=WHITE, fill_opacity=0.8) + circle(12, 12, 10, fill="none", stroke=INK, stroke_width=2))


def game_interface():
    out = [F("game-interface/game-interface", "game-interface/panel.png", 120, 60,
             rect(2, 2, 116, 56, rx=14, fill="#000", fill_opacity=0.45)),
           F("game-interface/game-interface", "game-interface/dot.png", 16, 16, circle(8, 8, 7, fill=WHITE))]
    return out


def speed_indicators():
    tri = lambda x: poly([(x, 50), (x + 70, 100), (x, 150)], fill=WHITE, stroke=INK, stroke_width=8,
                         stroke_linejoin="round", stroke_opacity=0.35)
    return [F("speed-interface", "speed-interface-fast-forward", 200, 200, tri(28) + tri(98)),
            F("speed-interface", "speed-interface-play", 200, 200,
              poly([(62, 40), (152, 100), (62, 160)], fill=WHITE, stroke=INK, stroke_width=8,
                   stroke_linejoin="round", stroke_opacity=0.35))]


# --- safe area -----------------------------------------------------------------------------

def safe_area():
    out = [F("safe-area", "safe-area-round-border.png", 64, 64,
             path("M-1,-1 L0,-1 A65,65 0 0 0 65,64 L65,65 L-1,65 Z", fill=WHITE))]
    for kind, (w, h, maxf) in (("mobile", (150, 86, 18)), ("tablet", (128, 100, 14))):
        for v in range(5):
            f = maxf * v / 4.0
            sx, sy, sw, sh = 10, 8, w - 20, h - 16
            b = rect(2, 2, w - 4, h - 4, rx=14, fill=INK, stroke=WHITE, stroke_width=3)
            b += rect(sx, sy, sw, sh, rx=6, fill="#111")
            b += rect(sx + f, sy + f * 0.8, sw - 2 * f, sh - 1.6 * f, rx=5, fill=WATER)
            b += (path(f"M{w / 2 - 22},{h / 2 + 8} l14,-14 l10,8 l12,-16 l8,22 Z", fill=GRASS)
                  + circle(w / 2 + 18, h / 2 - 10, 5, fill="#ffe27a"))
            if kind == "mobile":
                b += circle(w - 6, h / 2, 2, fill=WHITE, fill_opacity=0.6)
            else:
                b += circle(w / 2, h - 5, 2, fill=WHITE, fill_opacity=0.6)
            out.append(F("safe-area", f"safe-area-{kind}-{v}.png", w, h, b))
    return out


# --- round icons (icons.plist) -------------------------------------------------------------

def _icon(name, symbol):
    b = (circle(45, 47, 42, fill="#000", fill_opacity=0.25) + circle(45, 45, 42, fill=WHITE)
         + circle(45, 45, 37, fill="none", stroke=INK, stroke_opacity=0.12, stroke_width=3) + symbol)
    return F("icons", f"icons/{name}.png", 90, 92, b)


def icons():
    s = dict(fill=INK)
    house = (poly([(45, 20), (70, 42), (63, 42), (63, 66), (51, 66), (51, 52), (39, 52), (39, 66), (27, 66),
                   (27, 42), (20, 42)], fill=INK, stroke=INK, stroke_width=3, stroke_linejoin="round"))
    note = (ellipse(35, 62, 9, 7, transform="rotate(-20 35 62)", **s) + ellipse(60, 56, 9, 7, transform="rotate(-20 60 56)", **s)
            + rect(41, 24, 5, 38, **s) + rect(66, 18, 5, 38, **s) + poly([(41, 24), (71, 18), (71, 28), (41, 34)], **s))
    speaker = (poly([(22, 37), (33, 37), (47, 24), (47, 66), (33, 53), (22, 53)], fill=INK, stroke=INK,
                    stroke_width=3, stroke_linejoin="round")
               + path("M54,35 Q61,45 54,55", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round")
               + path("M61,28 Q73,45 61,62", fill="none", stroke=INK, stroke_width=5, stroke_linecap="round"))
    play = poly([(35, 24), (67, 45), (35, 66)], fill=INK, stroke=INK, stroke_width=5, stroke_linejoin="round")
    reload_ = (path("M64,36 A21,21 0 1 0 66,50", fill="none", stroke=INK, stroke_width=7, stroke_linecap="round")
               + poly([(55, 34), (71, 22), (72, 41)], fill=INK, stroke=INK, stroke_width=3, stroke_linejoin="round"))
    # colour-blind assist: three of the runway shapes (circle, triangle, square)
    shapes = (circle(31, 35, 9, **s) + poly([(59, 25), (69, 43), (49, 43)], fill=INK, stroke=INK,
                                              stroke_width=2, stroke_linejoin="round")
              + rect(36, 50, 18, 18, **s))
    # watch: a screen with a play triangle on it, on its stand
    watch = (rect(20, 24, 50, 36, rx=6, fill="none", stroke=INK, stroke_width=6, stroke_linejoin="round")
             + poly([(39, 33), (55, 42), (39, 51)], fill=INK, stroke=INK, stroke_width=3, stroke_linejoin="round")
             + rect(41, 60, 8, 7, **s) + rect(31, 66, 28, 5, rx=2.5, **s))
    # skip: two play triangles running into a bar
    skip = (poly([(22, 28), (42, 45), (22, 62)], fill=INK, stroke=INK, stroke_width=4, stroke_linejoin="round")
            + poly([(42, 28), (62, 45), (42, 62)], fill=INK, stroke=INK, stroke_width=4, stroke_linejoin="round")
            + rect(63, 27, 7, 36, rx=2, **s))
    out = [_icon("navigation", house), _icon("music", note), _icon("sound", speaker), _icon("play", play),
           _icon("reload", reload_), _icon("shapes", shapes), _icon("watch", watch), _icon("skip", skip)]
    out.append(F("icons", "icons/off.png", 90, 92,
                 line(22, 70, 68, 20, stroke=INK, stroke_width=13, stroke_linecap="round")
                 + line(22, 70, 68, 20, stroke=WHITE, stroke_width=7, stroke_linecap="round")))
    out.append(F("icons", "icons/button-press.png", 90, 92, circle(45, 45, 42, fill="#000", fill_opacity=0.35)))
    # take-off: a plane climbing away from a strip of runway
    plane = ("M-11,-1.6 L-4,-1.6 L-7,-8 L-4.5,-8 L2,-1.6 L8,-1.6 C11,-1.6 11,1.6 8,1.6 L2,1.6 L-4.5,8 L-7,8 "
             "L-4,1.6 L-11,1.6 L-12.5,4.5 L-14,4.5 L-13,0 L-14,-4.5 L-12.5,-4.5 Z")
    body = group(path(plane, fill=WHITE), transform="translate(14,11) rotate(-28) scale(0.92)") + rect(2, 20, 24, 2.6, rx=1.3, fill=WHITE)
    out.append(F("icons", "icons/take-off.png", 28, 24, body))
    return out


# --- menu items ----------------------------------------------------------------------------

def _menu_item(name, body):
    shadow = group(body, transform="translate(0,4)", fill="#000", fill_opacity=0.3)
    return F("interface/menu-items", f"menu-items/{name}.png", 84, 84, shadow + body)


def menu_items():
    gear = ""
    for i in range(8):
        gear += group(rect(37, 8, 10, 16, rx=3, fill=WHITE), transform=f"rotate({i * 45} 42 42)")
    gear += circle(42, 42, 23, fill=WHITE) + circle(42, 42, 9, fill=INK)
    plane = group(path("M8,38 L22,38 L32,28 L44,28 L58,8 L66,8 L58,30 L72,30 C80,30 80,42 72,42 L58,42 L66,64 "
                       "L58,64 L44,44 L32,44 L22,54 L8,54 Z", fill=WHITE), transform="translate(0,-4) rotate(-8 42 42)")
    door = (rect(14, 12, 36, 60, rx=5, fill=WHITE) + rect(20, 18, 24, 48, rx=2, fill=INK)
            + poly([(46, 32), (60, 32), (60, 22), (78, 42), (60, 62), (60, 52), (46, 52)], fill=WHITE))
    book = (path("M42,22 C32,14 18,14 8,18 L8,70 C18,66 32,66 42,74 Z", fill=WHITE)
            + path("M42,22 C52,14 66,14 76,18 L76,70 C66,66 52,66 42,74 Z", fill=WHITE)
            + text(58, 56, "?", 30, DISPLAY, fill=INK, font_weight="bold") + line(42, 24, 42, 72, stroke=INK, stroke_width=2))
    globe = (circle(42, 42, 32, fill=WHITE)
             + ellipse(42, 42, 13, 30, fill="none", stroke=INK, stroke_width=3.5)
             + line(12, 42, 72, 42, stroke=INK, stroke_width=3.5) + line(42, 11, 42, 73, stroke=INK, stroke_width=3.5)
             + path("M17,27 Q42,33 67,27", fill="none", stroke=INK, stroke_width=3)
             + path("M17,57 Q42,51 67,57", fill="none", stroke=INK, stroke_width=3))
    return [_menu_item("settings", gear), _menu_item("fleet", plane), _menu_item("exit", door),
            _menu_item("tutorial", book), _menu_item("language", globe)]


# --- logos ---------------------------------------------------------------------------------

def start_logo():
    w, h = 640, 180
    plane = group(path("M0,10 L14,10 L22,2 L30,2 L22,12 L40,12 C46,12 46,20 40,20 L22,20 L30,30 L22,30 L14,22 L0,22 Z",
                       fill=WHITE, stroke=INK, stroke_width=3, stroke_linejoin="round"),
                  transform="translate(520,18) rotate(-18) scale(1.7)")
    trail = path("M70,150 C200,175 420,165 560,60", fill="none", stroke=WHITE, stroke_width=6, stroke_dasharray="18 12",
                 stroke_linecap="round", stroke_opacity=0.9)
    word = text(w / 2, 128, "TARMIVA", 118, DISPLAY, fill="#ffd84a", font_weight="bold", letter_spacing=4,
                stroke=INK, stroke_width=12, stroke_linejoin="round", paint_order="stroke")
    shine = text(w / 2, 128, "TARMIVA", 118, DISPLAY, fill="none", font_weight="bold", letter_spacing=4,
                 stroke=WHITE, stroke_width=2, stroke_opacity=0.5)
    return F("interface/start-page/start-page", "start-page-logo.png", w, h, trail + word + shine + plane)


def quenbrook_logo():
    w, h = 440, 300
    c = (220, 120)
    emblem = (circle(c[0], c[1], 78, fill=WHITE) + circle(c[0], c[1], 78, fill="none", stroke=INK, stroke_width=6)
              + circle(c[0], c[1], 46, fill=RUNWAY["BLUE"], stroke=INK, stroke_width=6)
              + path(f"M{c[0] - 44},{c[1] + 8} q22,-16 44,0 t44,0", fill="none", stroke=WHITE, stroke_width=8,
                     stroke_linecap="round")
              + path(f"M{c[0] - 40},{c[1] + 26} q20,-14 40,0 t40,0", fill="none", stroke=WHITE, stroke_width=6,
                     stroke_linecap="round", stroke_opacity=0.8)
              + path(f"M{c[0] + 34},{c[1] + 62} C{c[0] + 56},{c[1] + 92} {c[0] + 92},{c[1] + 104} {c[0] + 122},{c[1] + 88} "
                     f"C{c[0] + 104},{c[1] + 118} {c[0] + 58},{c[1] + 122} {c[0] + 16},{c[1] + 74} Z",
                     fill=WHITE, stroke=INK, stroke_width=6, stroke_linejoin="round")
              + path(f"M{c[0] + 40},{c[1] + 84} q18,12 40,10", fill="none", stroke=RUNWAY["BLUE"], stroke_width=5,
                     stroke_linecap="round"))
    word = text(w / 2, 278, "QUENBROOK", 52, DISPLAY, fill=WHITE, font_weight="bold", letter_spacing=6,
                stroke=INK, stroke_width=8, stroke_linejoin="round", paint_order="stroke")
    return F("interface/splash-screen/splash-screen", "logo-quenbrook.png", w, h, emblem + word)


def aldane_logo():
    w, h = 340, 96
    emblem = (circle(48, 48, 40, fill=RUNWAY["TURQUOISE"], stroke=WHITE, stroke_width=5)
              + path("M22,62 L48,18 L74,62 L60,62 L48,40 L36,62 Z", fill=WHITE)
              + path("M18,54 Q48,44 80,50", fill="none", stroke=INK, stroke_width=4, stroke_linecap="round"))
    word = text(100, 58, "ALDANE", 50, DISPLAY, anchor="start", fill=WHITE, font_weight="bold", letter_spacing=3)
    sub = text(103, 84, "A I R W A Y S", 20, DISPLAY, anchor="start", fill=RUNWAY["TURQUOISE"], font_weight="bold")
    return F("interface/meet-the-fleet/meet-the-fleet", "meet-the-fleet/aldane-logo.png", w, h, emblem + word + sub)


FLEET_PICTURES = [("airliner-jumbo", "#66b5b0", 2.4), ("airliner-medium", "#88beca", 2.9),
                  ("airliner-small", "#ffff64", 3.4), ("heli-light", "#ff7878", 3.8),
                  ("zeppelin", "#e19664", 2.3)]


def _recolour(body, colour):
    return body.replace(f'fill="{WHITE}"', f'fill="{colour}"')


def fleet_pictures():
    out = []
    for mid, colour, scale in FLEET_PICTURES:
        w, h = 240, 176
        (_, _), color_body, detail_body = art_aircraft.MODELS[mid]()
        bg = (ellipse(120, 150, 100, 18, fill="#000", fill_opacity=0.35)
              + circle(120, 88, 80, fill=INK_SOFT) + circle(120, 88, 80, fill="none", stroke=colour, stroke_width=4))
        tr = f"translate(120,88) rotate(-35) scale({scale})"
        shadow = group(_recolour(color_body, "#000"), transform=f"translate(132,104) rotate(-35) scale({scale})",
                       fill_opacity=0.35)
        body = group(_recolour(color_body, colour) + detail_body, transform=tr)
        extra = ""
        if mid == "heli-light":
            extra = group(circle(0, 0, 23, fill=WHITE, fill_opacity=0.16)
                          + group(rect(-23, -1.3, 46, 2.6, rx=1.3, fill=WHITE, fill_opacity=0.75), transform="rotate(20)")
                          + group(rect(-23, -1.3, 46, 2.6, rx=1.3, fill=WHITE, fill_opacity=0.35), transform="rotate(65)")
                          + circle(0, 0, 2.4, fill=WHITE), transform=tr)
        out.append(F("interface/meet-the-fleet/meet-the-fleet", f"meet-the-fleet/{mid}.png", w, h,
                     bg + shadow + body + extra))
    return out


# --- level groups (carousel cards) ---------------------------------------------------------

def _stars(n):
    """Difficulty stars in the card's top-left corner: one for easy, two, three for hard."""
    from svgkit import star_points
    out = rect(14, 14, 18 + 22 * n, 28, rx=14, fill=INK, fill_opacity=0.75)
    for i in range(n):
        out += poly(star_points(32 + 22 * i, 28.5, 9.5, 4.2, 5), fill="#ffd84a", stroke=INK, stroke_width=1.5,
                    stroke_linejoin="round")
    return out


def _card(folder, ground, scene, badge=""):
    """A carousel card: the scene (drawn for 300 x 220) seen through a 272 x 164 window with a
    white frame; low enough that the group name under it stays clear when the card is enlarged."""
    w, h = 280, 176
    clip = '<clipPath id="c"><rect x="8" y="8" width="264" height="156" rx="20"/></clipPath>'
    b = (rect(6, 12, 268, 162, rx=24, fill="#000", fill_opacity=0.3) + rect(4, 4, 272, 164, rx=24, fill=ground)
         + f'<g clip-path="url(#c)"><g transform="translate(-10,-26)">{scene}</g></g>'
         + rect(4, 4, 272, 164, rx=24, fill="none", stroke=WHITE, stroke_width=8) + badge)
    return dict(sheet="interface/start-page/level-groups", name=f"level-groups/{folder}.png", w=w, h=h,
                svg=svg(w, h, b, clip))


def _mini_plane(x, y, rot, colour, s=1.0):
    (_, _), color_body, detail_body = art_aircraft.MODELS["airliner-medium"]()
    return (group(_recolour(color_body, "#000"), transform=f"translate({x + 8},{y + 10}) rotate({rot}) scale({s})",
                  fill_opacity=0.3)
            + group(_recolour(color_body, colour) + detail_body, transform=f"translate({x},{y}) rotate({rot}) scale({s})"))


def _mini_runway(x, y, length, rot, colour):
    return group(rect(0, -13, length, 26, rx=3, fill=TARMAC)
                 + rect(6, -1.5, length - 12, 3, fill=colour, stroke_dasharray="10 8")
                 + "".join(rect(x0, -1.5, 10, 3, fill=colour) for x0 in range(10, int(length) - 10, 18))
                 + rect(0, -13, length, 2, fill=colour) + rect(0, 11, length, 2, fill=colour),
                 transform=f"translate({x},{y}) rotate({rot})")


# Traffic on a radar scope: the cards say how busy the sky is, not which map is played (the
# map is chosen on the next page). Aircraft: (x, y, heading in degrees clockwise, runway colour)
# in the 300 x 220 scene; each trails a dashed flight path behind it.
TRAFFIC = {
    "training": [(96, 86, 25, "YELLOW"), (206, 150, 205, "TURQUOISE")],
    "classic": [(84, 74, 20, "RED"), (214, 88, 160, "YELLOW"), (118, 160, -35, "TURQUOISE"),
                (236, 168, 215, "RED"), (160, 118, 95, "YELLOW")],
    "rush-hour": [(120, 70, 160, "RED"), (188, 60, 20, "YELLOW"), (250, 96, 130, "TURQUOISE"),
                  (70, 116, -40, "YELLOW"), (160, 122, 80, "RED"), (256, 154, 200, "YELLOW"),
                  (62, 168, -20, "TURQUOISE"), (140, 170, 10, "RED"), (206, 178, 235, "TURQUOISE")],
}
# The scope's tint by how busy it is: green, amber, red.
SCOPE_TINT = {"training": "#8ce08a", "classic": "#ffd84a", "rush-hour": "#ff8a6a"}
SCOPE_GROUND = "#1f3441"


def _scope(folder):
    import math
    tint = SCOPE_TINT[folder]
    cx, cy = 150, 120
    b = "".join(circle(cx, cy, r, fill="none", stroke=tint, stroke_width=2, stroke_opacity=0.3)
                for r in (34, 68, 102, 136))
    b += (line(cx - 150, cy, cx + 150, cy, stroke=tint, stroke_width=1.5, stroke_opacity=0.25)
          + line(cx, cy - 110, cx, cy + 110, stroke=tint, stroke_width=1.5, stroke_opacity=0.25))
    # the sweep: a soft wedge behind the bright arm
    arm = math.radians(-35)
    ex, ey = cx + 170 * math.cos(arm), cy + 170 * math.sin(arm)
    wx, wy = cx + 170 * math.cos(arm - 0.55), cy + 170 * math.sin(arm - 0.55)
    b += path(f"M{cx},{cy} L{wx:.1f},{wy:.1f} A170,170 0 0 1 {ex:.1f},{ey:.1f} Z", fill=tint, fill_opacity=0.16)
    b += line(cx, cy, ex, ey, stroke=tint, stroke_width=3, stroke_opacity=0.7, stroke_linecap="round")
    for x, y, rot, colour in TRAFFIC[folder]:
        th = math.radians(rot)
        tx, ty = x - 46 * math.cos(th), y - 46 * math.sin(th)
        b += line(tx, ty, x - 14 * math.cos(th), y - 14 * math.sin(th), stroke=WHITE, stroke_width=3,
                  stroke_opacity=0.55, stroke_dasharray="7 6", stroke_linecap="round")
        b += _mini_plane(x, y, rot, RUNWAY[colour], 0.62)
    return b


def level_group_cards():
    return [_card(folder, SCOPE_GROUND, _scope(folder), _stars(n))
            for n, folder in enumerate(("training", "classic", "rush-hour"), start=1)]


# --- map page ------------------------------------------------------------------------------

def map_page():
    """The map page's plain card (a map whose picture is missing: same size and frame as the
    pictures tools/gen_previews.py makes), the padlock over a locked map and the dot of the row
    that shows which map of how many stands in the middle."""
    w, h = 320, 200
    plain = (rect(6, 12, w - 12, h - 16, rx=24, fill="#000", fill_opacity=0.3)
             + rect(4, 4, w - 8, h - 14, rx=24, fill=INK_SOFT)
             + text(w / 2, 128, "?", 96, DISPLAY, fill=WHITE, fill_opacity=0.3, font_weight="bold")
             + rect(4, 4, w - 8, h - 14, rx=24, fill="none", stroke=WHITE, stroke_width=8))
    lock = (rect(6, 40, 60, 44, rx=10, fill="#000", fill_opacity=0.3)
            + path("M18,40 V26 A18,18 0 0 1 54,26 V40", fill="none", stroke=INK, stroke_width=14, stroke_linecap="round")
            + path("M18,40 V26 A18,18 0 0 1 54,26 V40", fill="none", stroke=WHITE, stroke_width=7, stroke_linecap="round")
            + rect(4, 36, 64, 44, rx=10, fill=WHITE, stroke=INK, stroke_width=4)
            + circle(36, 54, 7, fill=INK) + rect(33, 56, 6, 14, rx=3, fill=INK))
    dot = circle(10, 11, 8, fill="#000", fill_opacity=0.25) + circle(10, 10, 8, fill=WHITE)
    return [F("interface/map-page/map-page", "map-page/plain-card.png", w, h, plain),
            F("interface/map-page/map-page", "map-page/lock.png", 72, 86, lock),
            F("interface/map-page/map-page", "map-page/dot.png", 20, 21, dot)]


# --- settings page -------------------------------------------------------------------------

def more_page():
    return [F("interface/more/more-page", "more-page/divider.png", 200, 8,
              rect(0, 2, 200, 4, rx=2, fill=WHITE, fill_opacity=0.5))]


# --- instruction pictures (level-tutorials/main.plist) --------------------------------------

def _finger(x, y):
    return group(circle(0, 0, 16, fill=WHITE, fill_opacity=0.35) + circle(0, 0, 24, fill="none", stroke=WHITE,
                                                                          stroke_width=2, stroke_opacity=0.6)
                 + path("M-6,4 L-6,40 Q-6,52 6,54 L26,54 Q38,52 38,40 L38,22 Q38,16 32,16 Q28,16 27,20 "
                        "Q26,12 20,12 Q15,12 14,17 Q13,10 7,10 Q4,10 4,12 L4,4 Q4,-4 -1,-4 Q-6,-4 -6,4 Z",
                        fill=WHITE, stroke=INK, stroke_width=3, stroke_linejoin="round"),
                 transform=f"translate({x},{y})")


def _tut_bg():
    return (rect(0, 0, 340, 220, rx=24, fill=GRASS)
            + "".join(circle(x, y, r, fill="#79a653") for x, y, r in ((30, 30, 18), (320, 200, 22), (300, 24, 12), (20, 200, 14))))


def tutorials():
    S = "level-tutorials/main"
    red = RUNWAY["RED"]
    select = (_tut_bg() + circle(150, 100, 42, fill=WHITE, fill_opacity=0.45) + _mini_plane(150, 100, 25, red, 1.3)
              + _finger(176, 118))
    draw = (_tut_bg() + path("M80,150 C120,60 200,40 280,80", fill="none", stroke=WHITE, stroke_width=8,
                             stroke_dasharray="16 10", stroke_linecap="round")
            + _mini_plane(80, 150, -70, red, 1.2) + _finger(270, 84))
    land = (_tut_bg() + _mini_runway(70, 130, 200, 0, red)
            + "".join(polyline([(x + 7, 122), (x, 130), (x + 7, 138)], fill="none", stroke=red, stroke_width=3.5,
                               stroke_linecap="round", stroke_linejoin="round") for x in (280, 294, 308))
            + path("M304,60 C296,96 300,120 270,130", fill="none", stroke=WHITE, stroke_width=7, stroke_dasharray="14 9",
                   stroke_linecap="round")
            + _mini_plane(304, 56, 100, red, 1.1) + circle(270, 130, 36, fill="none", stroke=WHITE, stroke_width=3,
                                                             stroke_opacity=0.8))
    speed = (_tut_bg() + _mini_plane(110, 110, 0, RUNWAY["YELLOW"], 1.3)
             + "".join(line(30, y, 70, y, stroke=WHITE, stroke_width=4, stroke_linecap="round", stroke_opacity=0.8)
                       for y in (96, 110, 124))
             + circle(250, 110, 52, fill=INK, fill_opacity=0.85)
             + poly([(222, 86), (250, 110), (222, 134)], fill=WHITE) + poly([(252, 86), (280, 110), (252, 134)], fill=WHITE)
             + text(250, 190, "x2", 30, DISPLAY, fill=WHITE, font_weight="bold", stroke=INK, stroke_width=5,
                    paint_order="stroke"))
    # A departure: the aircraft waits at the start of its runway under the countdown bubble, a
    # finger touches it and it rolls off along the runway (the arrows).
    yellow = RUNWAY["YELLOW"]
    bubble = group(path("M6,0 H56 A6,6 0 0 1 62,6 V22 A6,6 0 0 1 56,28 H20 L10,38 L12,28 H6 A6,6 0 0 1 0,22 V6 "
                        "A6,6 0 0 1 6,0 Z", fill=WHITE, stroke=INK, stroke_width=2)
                   + text(31, 22, "3", 22, DISPLAY, fill=INK, font_weight="bold"),
                   transform="translate(58,48)")
    takeoff = (_tut_bg() + _mini_runway(40, 140, 270, 0, yellow)
               + "".join(polyline([(x, 132), (x + 8, 140), (x, 148)], fill="none", stroke=WHITE, stroke_width=4,
                                  stroke_linecap="round", stroke_linejoin="round") for x in (170, 190, 210, 230))
               + _mini_plane(92, 140, 0, yellow, 1.15) + bubble + _finger(104, 150))
    return [F(S, "tutorial-select.png", 340, 220, select), F(S, "tutorial-draw.png", 340, 220, draw),
            F(S, "tutorial-land.png", 340, 220, land), F(S, "tutorial-takeoff.png", 340, 220, takeoff),
            F(S, "tutorial-speed.png", 340, 220, speed)]


def no_level_set():
    """The game loads "level-tutorials/%s.plist" for a level's own instruction set, and every
    level's set is "none" (no pages): a one-frame sheet keeps that load quiet."""
    return F("level-tutorials/none", "level-tutorials/none.png", 4, 4, "")


def frames():
    out = [no_level_set(), glow(), warning_ring(), warning_anim(), balloon(), play_extra()] + crash_fx()
    out += game_interface() + speed_indicators() + safe_area() + icons() + menu_items()
    out += [start_logo(), quenbrook_logo(), aldane_logo()] + fleet_pictures() + level_group_cards()
    out += map_page() + more_page() + tutorials()
    return out
