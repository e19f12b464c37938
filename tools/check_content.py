#!/usr/bin/env python3
"""Checks the game's content under an assets folder (the "2.0" search path): sprite sheets and
their pages, every frame the game, the levels, the catalogue, the fleet and the instructions
name, the level and traffic files, translations, fonts (glyph coverage) and sounds.
Only the standard library is used. Prints one line per problem; exits 1 when there is any.
Usage: check_content.py ASSETS_DIR"""
import glob
import os
import plistlib
import re
import struct
import sys
import zlib

PROBLEMS = []


def problem(where, what):
    PROBLEMS.append(f"{where}: {what}")


def load_plist(root, rel):
    path = os.path.join(root, rel)
    if not os.path.exists(path):
        problem(rel, "missing file")
        return None
    try:
        with open(path, "rb") as f:
            return plistlib.load(f)
    except Exception as e:  # malformed XML or not a property list
        problem(rel, f"not a readable property list ({e})")
        return None


NUMS = re.compile(r"-?\d+(?:\.\d+)?")


def nums(s):
    return [float(v) for v in NUMS.findall(str(s))]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", head[16:24])


def png_pixels(path):
    """Decodes an 8-bit RGB or RGBA PNG without interlacing into (width, height, rows of
    bytes, bytes per pixel), or None for any other kind."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return None
    pos, idat, w = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos: pos + 8])
        body = data[pos + 8: pos + 8 + length]
        if kind == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                return None
            bpp = 3 if ctype == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = w * bpp
    rows, prev = [], bytearray(stride)
    for y in range(h):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1: (y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return w, h, rows, bpp


def seam_ratio(path):
    """How much the wrap-around seams of a tile differ, relative to neighbouring columns and
    rows inside it: about 1 for a seamless tile, much more for one with hard edges."""
    img = png_pixels(path)
    if img is None:
        return None
    w, h, rows, bpp = img

    def col(x):
        return [rows[y][x * bpp + k] for y in range(h) for k in range(min(bpp, 3))]

    def row(y):
        return [rows[y][x * bpp + k] for x in range(w) for k in range(min(bpp, 3))]

    def diff(a, b):
        return sum(abs(p - q) for p, q in zip(a, b)) / len(a)

    inner = (sum(diff(col(x), col(x + 1)) for x in range(0, w - 1, max(1, w // 16))) / len(range(0, w - 1, max(1, w // 16)))
             + sum(diff(row(y), row(y + 1)) for y in range(0, h - 1, max(1, h // 16))) / len(range(0, h - 1, max(1, h // 16))))
    seam = diff(col(w - 1), col(0)) + diff(row(h - 1), row(0))
    return seam / max(inner, 0.5)


def is_pot(n):
    return n > 0 and n & (n - 1) == 0


# --- sprite sheets -------------------------------------------------------------------------

FIXED_SHEETS = ["game/play-interface.plist", "game-interface/game-interface.plist", "speed-interface.plist",
                "sprites.plist", "sprites-aldane.plist", "safe-area.plist", "airport-runways/airport-runways.plist",
                "icons.plist", "interface/start-page/start-page.plist", "interface/start-page/level-groups.plist",
                "interface/menu-items.plist", "interface/more/more-page.plist",
                "interface/meet-the-fleet/meet-the-fleet.plist", "interface/splash-screen/splash-screen.plist",
                "level-tutorials/main.plist"]


def check_sheet(root, rel, frames_by_sheet):
    doc = load_plist(root, rel)
    if doc is None:
        return
    frames, meta = doc.get("frames"), doc.get("metadata")
    if not isinstance(frames, dict) or not isinstance(meta, dict):
        problem(rel, "sheet needs a 'frames' dictionary and a 'metadata' dictionary")
        return
    tex = meta.get("textureFileName")
    page = os.path.join(os.path.dirname(os.path.join(root, rel)), str(tex))
    if not tex or not os.path.exists(page):
        problem(rel, f"page image {tex!r} missing")
        return
    size = png_size(page)
    if size is None:
        problem(rel, f"page image {tex} is not a PNG")
        return
    declared = nums(meta.get("size", ""))
    if [int(v) for v in declared] != list(size):
        problem(rel, f"metadata size {meta.get('size')} differs from the page {size[0]}x{size[1]}")
    for name, fr in frames.items():
        try:
            x, y, w, h = nums(fr["frame"])
            sw, sh = nums(fr["sourceSize"])
            nums(fr["offset"])[1]
            cx, cy, cw, ch = nums(fr["sourceColorRect"])
            rotated = fr["rotated"]
        except (KeyError, ValueError, IndexError, TypeError):
            problem(rel, f"frame {name!r} lacks frame/offset/rotated/sourceColorRect/sourceSize")
            continue
        fw, fh = (h, w) if rotated else (w, h)
        if x < 0 or y < 0 or x + fw > size[0] or y + fh > size[1]:
            problem(rel, f"frame {name!r} lies outside the page")
        if cw > sw or ch > sh or cx + cw > sw or cy + ch > sh:
            problem(rel, f"frame {name!r} has a trimmed rectangle outside its source size")
    frames_by_sheet[rel] = frames


# --- fonts: cmap and glyph outlines, read from the TrueType tables -------------------------

def font_glyphs(path):
    """Returns {codepoint: has_outline} for the font's Unicode cmap."""
    data = open(path, "rb").read()
    num_tables = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(num_tables):
        tag, _, off, length = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
        tables[tag.decode("latin-1")] = (off, length)
    head = tables["head"][0]
    loc_format = struct.unpack(">h", data[head + 50: head + 52])[0]
    num_glyphs = struct.unpack(">H", data[tables["maxp"][0] + 4: tables["maxp"][0] + 6])[0]
    loca_off = tables["loca"][0]
    if loc_format == 0:
        loca = [2 * v for v in struct.unpack(f">{num_glyphs + 1}H", data[loca_off: loca_off + 2 * (num_glyphs + 1)])]
    else:
        loca = list(struct.unpack(f">{num_glyphs + 1}I", data[loca_off: loca_off + 4 * (num_glyphs + 1)]))
    cmap = tables["cmap"][0]
    n_sub = struct.unpack(">H", data[cmap + 2: cmap + 4])[0]
    mapping = {}
    for i in range(n_sub):
        pid, eid, off = struct.unpack(">HHI", data[cmap + 4 + 8 * i: cmap + 12 + 8 * i])
        sub = cmap + off
        fmt = struct.unpack(">H", data[sub: sub + 2])[0]
        if pid not in (0, 3) or (pid == 3 and eid not in (1, 10)):
            continue
        if fmt == 4:
            segx2 = struct.unpack(">H", data[sub + 6: sub + 8])[0]
            seg = segx2 // 2
            ends = struct.unpack(f">{seg}H", data[sub + 14: sub + 14 + segx2])
            starts = struct.unpack(f">{seg}H", data[sub + 16 + segx2: sub + 16 + 2 * segx2])
            deltas = struct.unpack(f">{seg}h", data[sub + 16 + 2 * segx2: sub + 16 + 3 * segx2])
            ro_pos = sub + 16 + 3 * segx2
            ranges = struct.unpack(f">{seg}H", data[ro_pos: ro_pos + segx2])
            for k in range(seg):
                for c in range(starts[k], ends[k] + 1):
                    if c == 0xFFFF:
                        continue
                    if ranges[k] == 0:
                        g = (c + deltas[k]) & 0xFFFF
                    else:
                        p = ro_pos + 2 * k + ranges[k] + 2 * (c - starts[k])
                        g = struct.unpack(">H", data[p: p + 2])[0]
                        if g:
                            g = (g + deltas[k]) & 0xFFFF
                    if g:
                        mapping[c] = g
        elif fmt == 12:
            n = struct.unpack(">I", data[sub + 12: sub + 16])[0]
            for k in range(n):
                a, b, g0 = struct.unpack(">III", data[sub + 16 + 12 * k: sub + 28 + 12 * k])
                for c in range(a, b + 1):
                    mapping[c] = g0 + c - a
    return {c: g < num_glyphs and loca[g + 1] > loca[g] for c, g in mapping.items()}


ICON_GLYPHS = "≈≥¬∂∆°«»∑∏×"


def check_font(root, rel, needed):
    path = os.path.join(root, rel)
    if not os.path.exists(path):
        problem(rel, "missing font")
        return
    try:
        glyphs = font_glyphs(path)
    except Exception as e:
        problem(rel, f"not a readable TrueType font ({e})")
        return
    missing = sorted(c for c in needed if not c.isspace() and not glyphs.get(ord(c), False))
    if missing:
        problem(rel, "draws no glyph for " + " ".join(f"{c!r}(U+{ord(c):04X})" for c in missing))


# --- sounds --------------------------------------------------------------------------------

def ogg_seconds(path):
    data = open(path, "rb").read()
    if data[:4] != b"OggS":
        return None
    i = data.find(b"\x01vorbis")
    if i < 0:
        return None
    rate = struct.unpack("<I", data[i + 12: i + 16])[0]
    last = data.rfind(b"OggS")
    granule = struct.unpack("<q", data[last + 6: last + 14])[0]
    return granule / float(rate) if rate else None


SOUNDS = ["btn-press", "plane-selected", "runway-selected", "plane-landed", "plane-crash", "backfire",
          "mid-air-explosion", "explosion.001", "explosion.002", "collision-warning", "new-record"]


# --- the content as a whole ----------------------------------------------------------------

CODE_FRAMES = (["planeWarning.png", "planeSelected.png", "planeWarningAnimation.png", "fx/puff.png",
                "fx/spark.png", "fx/crash-marker.png", "fx/scorch.png", "speed-interface-fast-forward",
                "speed-interface-play", "safe-area-round-border.png", "start-page-logo.png",
                "meet-the-fleet/aldane-logo.png", "logo-quenbrook.png", "message-ballons/rectangular.png",
                "exit-point/bg.png", "map-page/plain-card.png", "map-page/lock.png",
                "map-page/dot.png"]
               + [f"safe-area-{k}-{v}.png" for k in ("mobile", "tablet") for v in range(5)]
               + [f"icons/{n}.png" for n in ("navigation", "music", "sound", "play", "reload", "off", "button-press",
                                             "take-off")]
               + [f"menu-items/{n}.png" for n in ("settings", "fleet", "exit", "tutorial", "language")]
               + [f"forest-fire-{i:04d}" for i in range(32)] + [f"exit-point/{i}.png" for i in range(1, 5)])

RUNWAY_PALETTE = {"RED", "YELLOW", "TURQUOISE", "LIGHT_BLUE", "RED_NIGHT", "YELLOW_NIGHT", "TURQUOISE_NIGHT", "BLUE",
                  "GREEN", "ORANGE", "DARK_GREEN", "LIGHT_GREY", "DARK_GREY", "ORANGE_SNOW"}
AIRCRAFT_PALETTE = {"NAVY_BLUE", "USAF_GREEN", "LUFTWAFFE_GREEN", "RAF_SAND", "RAF_GRAY", "JAP_GREEN", "GERMAN_RED",
                    "ENGINE_RED", "ENGINE_YELLOW", "ENGINE_LEMON", "ENGINE_BLUE", "ENGINE_RAF", "ENGINE_ORANGE",
                    "RADAR_DARK", "RADAR_LIGHT", "WHITE"}
# Sheets that stay loaded while a level is played (the game's own, plus those loaded for good at start-up).
PLAY_SHEETS = ["game/play-interface.plist", "game-interface/game-interface.plist", "speed-interface.plist",
               "sprites.plist", "sprites-aldane.plist", "safe-area.plist", "airport-runways/airport-runways.plist",
               "icons.plist"]

LANGUAGE_KEYS = {
    "start-page": ["SETTINGS", "MEET THE FLEET", "QUIT", "best"], "map-page": ["best", "locked"],
    "aldane": ["TRAFFIC… TRAFFIC…", "It is time to let the professionals take over!"],
    "loading": ["loading"], "meet-the-fleet-page": ["MEET THE FLEET", "Speed: %s", "Range: %s"],
    "more-page": ["SETTINGS", "SAFE AREA", "music", "sound-fx", "language", "TUTORIAL"],
    "language-selection-page": ["select-language", "english", "spanish", "german", "portuguese", "french"],
    "tutorial-page": ["TUTORIAL"], "safe-area": ["msg"], "game-over": ["game-over", "score", "high-score", "new-record"],
    "game-interface": ["paused"], "game-score": ["planes-landed", "top-score"],
}
# How many integer and string conversions each format key must hold.
FORMAT_KEYS = {("game-over", "score"): (1, 0), ("game-over", "high-score"): (1, 0),
               ("game-score", "planes-landed"): (1, 0), ("game-score", "top-score"): (1, 0),
               ("more-page", "language"): (0, 1), ("start-page", "best"): (1, 0),
               ("map-page", "best"): (1, 0), ("map-page", "locked"): (1, 1)}
# A map's picture on the map page, in its level folder, and its size in pixels.
MAP_PICTURE, MAP_PICTURE_SIZE = "preview.png", (320, 200)
CONV = re.compile(r"%(?:%|[-+ 0#]*\d*(?:\.\d+)?(?:l|ll|h)?([dis]))")


def conversions(text):
    ints = strs = 0
    for m in CONV.finditer(text):
        if m.group(1) in ("d", "i"):
            ints += 1
        elif m.group(1) == "s":
            strs += 1
    return ints, strs


def guarded(where, fn, *args):
    """Runs one file's checks; a value of the wrong kind becomes one problem line, not a crash."""
    try:
        return fn(*args)
    except (ValueError, TypeError, KeyError, AttributeError, IndexError) as e:
        problem(where, f"malformed value ({type(e).__name__}: {e})")
        return None


def in_sheets(frames_by_sheet, sheets, name):
    return any(name in frames_by_sheet.get(s, {}) for s in sheets)


def check_textures(root, frames_by_sheet):
    for rel in ("textures/water.png", "textures-trails/path-dash.png", "textures-trails/path-line.png",
                "textures-trails/trail-long.png"):
        p = os.path.join(root, rel)
        if not os.path.exists(p):
            problem(rel, "missing texture")
            continue
        sz = png_size(p)
        if sz is None or not (is_pot(sz[0]) and is_pot(sz[1])):
            problem(rel, f"texture must be a PNG with power-of-two sides for repeat wrapping, got {sz}")
        elif rel == "textures/water.png":
            ratio = seam_ratio(p)
            if ratio is not None and ratio > 3.0:
                problem(rel, f"texture is not seamless (seam {ratio:.1f} times the inner steps)")


def check_catalogue(root, frames_by_sheet):
    cat = load_plist(root, "planes/aldane.xml")
    models = {}
    if not isinstance(cat, list):
        if cat is not None:
            problem("planes/aldane.xml", "root must be an array")
        return models
    for i, e in enumerate(cat):
        where = f"planes/aldane.xml[{i}]"
        if not isinstance(e, dict):
            problem(where, "entry is not a dictionary")
            continue
        for k in ("id", "type", "rTouch", "rWarning", "rSize", "speed", "warningScale", "forwardAngleDamping",
                  "forwardAngleSpring", "collisions"):
            if k not in e:
                problem(where, f"missing required key {k!r}")
        mid = e.get("id", f"#{i}")
        if e.get("type") not in ("PLANE", "HELICOPTER", "ALIEN_MOTHERSHIP"):
            problem(where, f"type {e.get('type')!r} is none of PLANE, HELICOPTER, ALIEN_MOTHERSHIP")
        for c in e.get("collisions", []):
            if len(nums(c)) != 3:
                problem(where, f"collision {c!r} is not x,y,r")
        textures = e.get("textures", [])
        names = [f"aircrafts/{t.get('texture', '')}.png" for t in textures] or [e.get("sprite", mid)]
        if textures and textures[0].get("name") != "color":
            problem(where, "the first texture must be the 'color' layer")
        for t in textures:
            if t.get("defaultColor") and t["defaultColor"] not in AIRCRAFT_PALETTE:
                problem(where, f"defaultColor {t['defaultColor']!r} is not in the aircraft palette")
        for r in e.get("rotors", []):
            parts = str(r).split(",")
            if len(parts) < 4:
                problem(where, f"rotor {r!r} needs x,y,sprite,speed")
            else:
                names.append(parts[2])
                if len(parts) > 4 and parts[4] not in AIRCRAFT_PALETTE:
                    problem(where, f"rotor colour {parts[4]!r} is not in the aircraft palette")
        for n in names:
            if not in_sheets(frames_by_sheet, ["sprites-aldane.plist"], n):
                problem(where, f"frame {n!r} is not in sprites-aldane.plist")
        models[mid] = e
    if len(models) < 8:
        problem("planes/aldane.xml", f"only {len(models)} models")
    if "zeppelin" not in models:
        problem("planes/aldane.xml", "no model 'zeppelin'")
    return models


def check_traffic(rel, t, models, runway_ids):
    if not isinstance(t, dict):
        problem(rel, "root must be a dictionary")
        return
    for k in ("planes", "runways", "incomingPositions", "incomingSequences"):
        if k not in t:
            problem(rel, f"missing required key {k!r}")
    planes = str(t.get("planes", "")).split(",")
    runways = [int(v) for v in nums(t.get("runways", ""))]
    if len(runways) < len(planes):
        problem(rel, "fewer runway ids than planes")
    for p in planes:
        if p not in models:
            problem(rel, f"model {p!r} is not in the catalogue")
    for r in runways:
        if r not in runway_ids:
            problem(rel, f"runway id {r} is not a runway of the level")
    for pos in t.get("incomingPositions", []):
        parts = str(pos).split(",")
        if len(parts) != 3 or not parts[1].strip().isdigit() or int(parts[1]) >= len(planes):
            problem(rel, f"entry point {pos!r} is not edge,model index,position")
        elif not 0.0 <= float(parts[2]) <= 1.0:
            problem(rel, f"entry point {pos!r} has a position outside 0..1")
    for key in ("incomingSequences", "incomingSequencesMed", "incomingSequencesEasy"):
        lines = t.get(key)
        if lines is None:
            continue
        if not lines:
            problem(rel, f"{key} is empty")
        for line in lines:
            if len(str(line).split(",")) < 4:
                problem(rel, f"{key} line {line!r} needs interval,lineDelay,count,exceptionInterval")
    for ex in t.get("exceptions", []):
        if "from" not in ex or "to" not in ex or int(ex["from"]) >= len(planes) or int(ex["to"]) >= len(planes):
            problem(rel, f"exception {ex!r} names a model index outside the planes")
    outs = t.get("incoming-time-outs", [])
    if len(outs) % 2:
        problem(rel, "incoming-time-outs must hold pairs")
    to = t.get("take-off")
    if to is not None:
        for g in to.get("runways-frecuency", []):
            if "probability" not in g or "runways" not in g:
                problem(rel, "take-off group needs probability and runways")
        for p in to.get("planes", []):
            for k in ("planeId", "runwayId", "destinationRunwayId", "probability"):
                if k not in p:
                    problem(rel, f"take-off plane lacks {k!r}")
            if p.get("planeId") not in models:
                problem(rel, f"take-off model {p.get('planeId')!r} is not in the catalogue")
            if not 0 <= int(p.get("runwayId", -1)) <= 5 or int(p.get("runwayId", -1)) not in runway_ids:
                problem(rel, f"take-off runway {p.get('runwayId')} must be a runway of the level with id 0..5")
            if int(p.get("destinationRunwayId", -1)) not in runway_ids:
                problem(rel, f"destination runway {p.get('destinationRunwayId')} is not in the level")


def check_level(root, folder, models, frames_by_sheet):
    base = f"levels/classic/{folder}"
    sheet = f"{base}.plist"
    if sheet not in frames_by_sheet:
        problem(sheet, "the level's own sheet is missing")
    lv = load_plist(root, f"{base}/level.xml")
    if not isinstance(lv, dict):
        return set()
    where = f"{base}/level.xml"
    for k in ("levelSpeedFaktor", "bgTexture", "airports"):
        if k not in lv:
            problem(where, f"missing required key {k!r}")
    sheets = PLAY_SHEETS + [sheet] + [f"{s}.plist" for s in lv.get("spriteSheets", [])]
    bg = lv.get("bgTexture")
    if bg:
        p = os.path.join(root, bg)
        sz = png_size(p) if os.path.exists(p) else None
        if sz is None:
            problem(where, f"background texture {bg!r} missing")
        elif not (is_pot(sz[0]) and is_pot(sz[1])):
            problem(where, f"background texture {bg!r} must have power-of-two sides, got {sz}")
        else:
            ratio = seam_ratio(p)
            if ratio is not None and ratio > 3.0:
                problem(where, f"background texture {bg!r} is not seamless (seam {ratio:.1f} times the inner steps)")
    for key in ("objects", "objects-top"):
        for o in lv.get(key, []):
            if "type" not in o:
                problem(where, f"an element of {key} has no type")
            if "img" in o and not in_sheets(frames_by_sheet, sheets, o["img"]):
                problem(where, f"frame {o['img']!r} is in none of the level's sheets")
            for c in o.get("collisions", []):
                if not all(k in c for k in ("x", "y", "r")):
                    problem(where, f"collision {c!r} needs x, y and r")
    runway_ids = set()
    for ap in lv.get("airports", []):
        if "img" in ap and not in_sheets(frames_by_sheet, sheets, ap["img"]):
            problem(where, f"airport frame {ap['img']!r} is in none of the level's sheets")
        if not ap.get("runways"):
            problem(where, "an airport without runways")
        for r in ap.get("runways", []):
            if "id" not in r or "color" not in r:
                problem(where, f"runway {r.get('id')} needs id and color")
                continue
            runway_ids.add(int(r["id"]))
            lights = r.get("runway-lights", {})
            for ck in ("color", "blink-color", "closed-color"):
                c = r["color"] if ck == "color" else lights.get(ck)
                if c is not None and c not in RUNWAY_PALETTE:
                    problem(where, f"runway {r['id']}: colour {c!r} is not in the runway palette")
            kind = r.get("type", "exit-point")
            if kind == "exit-point":
                needed = ["exit-point/bg.png"] + [f"exit-point/{i}.png" for i in range(1, 5)]
            else:
                if len(nums(r.get("pos", ""))) != 3:
                    problem(where, f"runway {r['id']}: pos must be x,y,r")
                folder_ = lights.get("graphics", "helipad" if kind == "helipad" else "runway")
                needed = [f"{folder_}/{lights.get('lines', 'lines')}.png"] + [f"{folder_}/{i}.png" for i in range(1, 5)]
                if "no-close-img" not in lights:
                    needed.append(lights.get("x", f"{folder_}/x.png"))
                if kind == "helipad":
                    needed.append(f"{folder_}/h.png")
                for k in ("x-bg", "bg", "direction-lights-bg"):
                    if k in lights:
                        needed.append(lights[k])
            for n in needed:
                if not in_sheets(frames_by_sheet, sheets, n):
                    problem(where, f"runway {r['id']}: frame {n!r} is in none of the level's sheets")
    if lv.get("lowOnFuel") is not None and not nums(lv["lowOnFuel"]):
        problem(where, "lowOnFuel must list at least one number")
    traffic = load_plist(root, f"{base}/incomings.xml")
    if traffic is not None:
        guarded(f"{base}/incomings.xml", check_traffic, f"{base}/incomings.xml", traffic, models, runway_ids)
    if lv.get("friendlyPlanes"):
        fr = load_plist(root, f"{base}/friendly-incomings.xml")
        if isinstance(fr, dict):
            for k in ("friendly-each-planes", "planes", "paths"):
                if k not in fr:
                    problem(f"{base}/friendly-incomings.xml", f"missing required key {k!r}")
            for p in fr.get("paths", []):
                if len(str(p).split(",")) not in (10, 11):
                    problem(f"{base}/friendly-incomings.xml", f"flight line {p!r} needs 10 or 11 items")
    return set(str(lv.get("landingLabels", "")).split(",")) - {""}


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        print("usage: check_content.py ASSETS_DIR", file=sys.stderr)
        return 2
    root = sys.argv[1]
    frames_by_sheet = {}
    for p in sorted(glob.glob(os.path.join(root, "**", "*.plist"), recursive=True)):
        rel = os.path.relpath(p, root)
        guarded(rel, check_sheet, root, rel, frames_by_sheet)
    for s in FIXED_SHEETS:
        if s not in frames_by_sheet:
            problem(s, "missing sprite sheet")
    all_frames = set().union(*frames_by_sheet.values()) if frames_by_sheet else set()
    for n in CODE_FRAMES:
        if n not in all_frames:
            problem("sheets", f"no sheet holds the frame {n!r}")
    check_textures(root, frames_by_sheet)
    models = guarded("planes/aldane.xml", check_catalogue, root, frames_by_sheet) or {}

    fleet = load_plist(root, "planes/aldane-fleet.xml")
    fleet_names = []
    if isinstance(fleet, list):
        if len(fleet) < 5:
            problem("planes/aldane-fleet.xml", "fewer than 5 entries")
        for i, e in enumerate(fleet):
            for k in ("img", "name", "name2", "speed", "range", "type"):
                if k not in e:
                    problem(f"planes/aldane-fleet.xml[{i}]", f"missing key {k!r}")
            if "img" in e and not in_sheets(frames_by_sheet, ["interface/meet-the-fleet/meet-the-fleet.plist"],
                                            f"meet-the-fleet/{e['img']}"):
                problem(f"planes/aldane-fleet.xml[{i}]", f"frame 'meet-the-fleet/{e['img']}' missing")
            fleet_names += [e.get(k, "") for k in ("name", "name2", "type")]

    groups = load_plist(root, "levels/groups.xml")
    catalogue_names, labels = [], set()
    if isinstance(groups, list):
        if len(groups) < 3:
            problem("levels/groups.xml", "fewer than 3 groups")
        for g in groups:
            for k in ("id", "folder", "name", "icon"):
                if k not in g:
                    problem("levels/groups.xml", f"group {g.get('id')} lacks {k!r}")
            if not in_sheets(frames_by_sheet, ["interface/start-page/level-groups.plist"],
                             f"level-groups/{g.get('folder')}.png"):
                problem("levels/groups.xml", f"frame 'level-groups/{g.get('folder')}.png' missing")
            catalogue_names.append(g.get("name", ""))
            if g.get("subtitle"):
                catalogue_names.append(g["subtitle"])
        if not any(g.get("folder") == "classic" for g in groups):
            problem("levels/groups.xml", "no group with folder 'classic'")
    index = load_plist(root, "levels/classic/index.xml")
    if isinstance(index, list):
        ids = [e.get("id") for e in index]
        if 1 not in ids:
            problem("levels/classic/index.xml", "no level with id 1 (the first map)")
        for e in index:
            for k in ("id", "name", "folder"):
                if k not in e:
                    problem("levels/classic/index.xml", f"level {e.get('id')} lacks {k!r}")
            if "folder" in e:
                labels |= guarded(f"levels/classic/{e['folder']}/level.xml", check_level, root, e["folder"], models,
                                  frames_by_sheet) or set()
                picture = f"levels/classic/{e['folder']}/{MAP_PICTURE}"
                if not os.path.exists(os.path.join(root, picture)):
                    problem(picture, "missing file (the map page shows the map's picture)")
                elif png_size(os.path.join(root, picture)) != MAP_PICTURE_SIZE:
                    problem(picture, f"not a {MAP_PICTURE_SIZE[0]} x {MAP_PICTURE_SIZE[1]} PNG")
            if "name" in e:
                catalogue_names.append(e["name"])

    tut = load_plist(root, "tutorials/level-tutorials.xml")
    tut_texts = []
    if isinstance(tut, dict):
        if not tut.get("main"):
            problem("tutorials/level-tutorials.xml", "no 'main' pages")
        for name, pages in tut.items():
            sheet = f"level-tutorials/{name}.plist"
            for p in pages:
                if p.get("img") and not in_sheets(frames_by_sheet, [sheet], p["img"]):
                    problem("tutorials/level-tutorials.xml", f"frame {p['img']!r} is not in {sheet}")
                tut_texts += [p[k] for k in ("title", "content") if p.get(k)]

    required = {sec: list(keys) for sec, keys in LANGUAGE_KEYS.items()}
    required["aldane"] += catalogue_names + fleet_names
    required["tutorial-page"] += tut_texts
    required["landing-label"] = sorted(labels)
    langs = load_plist(root, "languages/list.xml")
    texts = set("0123456789%:+-/<>!?.,()'\" ") | set(ICON_GLYPHS) | set("…")
    if isinstance(langs, list):
        names = [l.get("lang") for l in langs]
        for want in ("english", "spanish", "german", "portuguese", "french"):
            if want not in names:
                problem("languages/list.xml", f"language {want!r} missing")
        if sum(1 for l in langs if "default" in l) != 1 or not any("default" in l and l.get("lang") == "english"
                                                                    for l in langs):
            problem("languages/list.xml", "english must be the one default language")
        english = load_plist(root, "languages/english.xml") or {}
        for sec, keys in required.items():
            for k in keys:
                if k not in english.get(sec, {}):
                    problem("languages/english.xml", f"section {sec!r} lacks the key {k!r}")
        for (sec, key), want in FORMAT_KEYS.items():
            v = english.get(sec, {}).get(key)
            if v is not None and conversions(v) != want:
                problem("languages/english.xml", f"{sec}/{key} {v!r} must hold {want[0]} integer and {want[1]} string conversions")
        for l in names:
            tr = load_plist(root, f"languages/{l}.xml")
            if not isinstance(tr, dict):
                continue
            for sec, keys in english.items():
                for k, ev in keys.items():
                    v = tr.get(sec, {}).get(k)
                    if v is None:
                        problem(f"languages/{l}.xml", f"section {sec!r} lacks the key {k!r}")
                        continue
                    if conversions(v) != conversions(ev):
                        problem(f"languages/{l}.xml", f"{sec}/{k}: {v!r} does not keep the conversions of {ev!r}")
                    texts |= set(v)
            for sec in required:
                texts |= set("".join(required[sec]))
    fonts = load_plist(root, "fonts/list.xml")
    if isinstance(fonts, list):
        files = {f.get("name"): f.get("default") for f in fonts}
        for n, rel in (("LilitaOne", "fonts/LilitaOne.ttf"), ("KomikaPlanes", "fonts/KomikaPlanes.ttf")):
            if files.get(n) != rel:
                problem("fonts/list.xml", f"font {n!r} must name {rel!r}")
    printable = {chr(c) for c in range(0x20, 0x7F)}
    for rel in ("fonts/LilitaOne.ttf", "fonts/KomikaPlanes.ttf"):
        check_font(root, rel, texts | printable)

    for n in SOUNDS:
        rel = f"sounds/{n}.ogg"
        p = os.path.join(root, rel)
        if not os.path.exists(p):
            problem(rel, "missing sound")
        elif ogg_seconds(p) is None:
            problem(rel, "not an Ogg Vorbis file")
    rel = "music/track-main.ogg"
    p = os.path.join(root, rel)
    if not os.path.exists(p):
        problem(rel, "missing music")
    else:
        secs = ogg_seconds(p)
        if secs is None or secs < 60:
            problem(rel, f"music must be an Ogg Vorbis loop of at least 60 s, got {secs}")

    counts = {}
    for line in PROBLEMS:
        counts[line] = counts.get(line, 0) + 1
    for line, n in counts.items():
        print(line if n == 1 else f"{line} ({n} times)")
    nframes = sum(len(f) for f in frames_by_sheet.values())
    print(f"content check: {len(frames_by_sheet)} sheets, {nframes} frames, {len(counts)} problems")
    return 1 if PROBLEMS else 0


if __name__ == "__main__":
    sys.exit(main())
