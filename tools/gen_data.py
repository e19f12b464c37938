#!/usr/bin/python3
"""Writes every data file of the game (property lists) into assets/2.0:
aircraft catalogue and fleet, level groups and index, the levels with their traffic,
languages with translations, the font list and the instruction pages.
Usage: gen_data.py [ASSETS_DIR]"""
import os
import plistlib
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import art_aircraft  # noqa: E402
import catalogue_def  # noqa: E402
import languages_def  # noqa: E402
import levels_def  # noqa: E402


def num(v):
    return int(v) if float(v).is_integer() else round(float(v), 4)


def s(v):
    return f"{v:g}" if isinstance(v, float) else str(v)


def write(assets, rel, obj):
    path = os.path.join(assets, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        plistlib.dump(obj, f, sort_keys=False)


# --- aircraft ------------------------------------------------------------------------------

def plane_entry(m):
    k = art_aircraft.ART_SCALE  # the art is drawn this much larger than the model units
    sc = lambda v: num(round(v * k, 1))
    e = {"id": m["id"], "type": m["type"]}
    if m.get("extra"):
        e["extra-type"] = m["extra"]
    e.update({
        "rTouch": sc(m["rTouch"]), "rWarning": sc(m["rWarning"]), "rSize": sc(m["rSize"]), "speed": m["speed"],
        "warningScale": round(float(m["warningScale"]) * k, 3), "forwardAngleDamping": float(m["damping"]),
        "forwardAngleSpring": float(m["spring"]), "pathFrontalDistance": sc(m["front"]), "pathRearDistance": sc(m["rear"]),
        "damage": 100,
        "collisions": [f"{s(sc(x))},{s(sc(y))},{s(sc(r))}" for x, y, r in m["collisions"]],
        "textures": [{"texture": f"{m['id']}-color", "name": "color", "zIndex": 0},
                     {"texture": f"{m['id']}-detail", "zIndex": 1},
                     {"texture": f"{m['id']}-outline", "name": "outline", "zIndex": -1}],
        "damage-trails": {"max-trails": m["max_trails"],
                          "positions": [{"x": sc(x), "y": sc(y)} for x, y in m["trails"]]},
        "engines-required-to-fly": m["engines"],
        "engines-damage-time-out": float(m["damage_timeout"]),
    })
    if m.get("rotors"):
        e["rotors"] = [f"{s(sc(x))},{s(sc(y))},aircrafts/{spr}.png,{s(spd)}" for x, y, spr, spd in m["rotors"]]
    return e


def fleet_entry(f):
    return {k: f[k] for k in ("img", "name", "name2", "speed", "range", "type")}


# --- levels --------------------------------------------------------------------------------

def placed(d, x, y):
    d.update({"x": "CENTER", "y": "MIDDLE", "offsetX": num(x), "offsetY": num(y)})
    return d


def object_entry(o):
    if o["type"] == "DECORATION":
        d = {"type": "DECORATION", "img": o["img"]}
        if o.get("rot") is not None:
            d["initialRotation"] = num(o["rot"])
        if o.get("scale") is not None:
            d["scale"] = float(o["scale"])
        if o.get("alpha") is not None:
            d["alpha"] = int(o["alpha"])
        return placed(d, o["x"], o["y"])
    d = {"type": "OBSTACLE", "img": o["img"]}
    if o.get("animation"):
        d["animation"] = o["animation"]
    d["explosive-collision"] = bool(o.get("explosive", True))
    if o.get("scale") is not None:
        d["scale"] = float(o["scale"])
    if o.get("alpha") is not None:
        d["alpha"] = int(o["alpha"])
    placed(d, o["x"], o["y"])
    d["collisions"] = [{"x": num(x), "y": num(y), "r": num(r)} for x, y, r in o["collisions"]]
    d["quadTreeBoundingBox"] = ",".join(s(v) for v in o["box"])
    return d


def runway_entry(r):
    d = {"id": r["id"], "color": r["color"], "type": r["type"]}
    lights = dict(r.get("lights", {}))
    if r["type"] == "exit-point":
        d["x"], d["y"] = float(r["frac"][0]), float(r["frac"][1])
    else:
        x, y = r["pos"]
        d["pos"] = f"{s(x)},{s(y)},{s(r['r'])}"
        d["runwayAngle"] = num(r["angle"])
        if r["type"] == "runway":
            d["runwayDistance"] = 110
            d["take-off-distance"] = 130
    if r["type"] == "runway":
        d["landingTolerance"] = 30
    d["runway-lights"] = lights
    return d


def airport_entry(ap):
    d = {}
    if ap.get("img"):
        d["img"] = ap["img"]
    placed(d, *ap["offset"])
    d["runways"] = [runway_entry(r) for r in reversed(ap["runways"])]
    if ap.get("rotation_speed"):
        d["rotationSpeed"] = num(ap["rotation_speed"])
    return d


def level_file(lv):
    d = {"levelSpeedFaktor": float(lv.get("level_speed", 1.0)), "bgTexture": lv["bg"]}
    if lv.get("bg_tint"):
        d["bgTextureTint"] = lv["bg_tint"]
    objs = list(lv.get("objects", []))
    top = list(lv.get("objects_top", []))
    for ob in lv.get("obstacles", []):
        (top if ob.get("top") else objs).append(dict(ob, type="OBSTACLE"))
    # The game adds array elements from the last to the first, so the first element ends up on top:
    # write the bottom-to-top lists of the layout in reverse.
    d["objects"] = [object_entry(o) for o in reversed(objs)]
    d["airports"] = [airport_entry(a) for a in reversed(lv["airports"])]
    if top:
        d["objects-top"] = [object_entry(o) for o in reversed(top)]
    for key, flag in (("night", "night"), ("lights", "lights"), ("frozenRunways", "frozen")):
        if lv.get(flag):
            d[key] = True
    if lv.get("friendly"):
        d["friendlyPlanes"] = True
    if lv.get("wind"):
        d["wind"] = lv["wind"]
    if lv.get("low_on_fuel"):
        d["lowOnFuel"] = lv["low_on_fuel"]
    d["landingLabels"] = ",".join(lv["landing_labels"])
    return d


# Entry points along each edge, as shares of the edge's length; a level may move some of them
# ("edge_fractions" in its traffic), where a fixed obstacle lies close to an edge.
EDGE_FRACTIONS = {"T": (0.2, 0.45, 0.7), "B": (0.3, 0.55, 0.8), "L": (0.25, 0.5, 0.75), "R": (0.3, 0.55, 0.8)}


def traffic_file(lv):
    t = lv["traffic"]
    d = {"planes": ",".join(t["planes"]), "runways": ",".join(str(r) for r in t["runways"])}
    positions = []
    for i in range(len(t["planes"])):
        for k, (edge, fr) in enumerate(dict(EDGE_FRACTIONS, **t.get("edge_fractions", {})).items()):
            for j, f in enumerate(fr):
                if (i + j + k) % 2 == 0:
                    positions.append(f"{edge},{i},{f:g}")
    d["incomingPositions"] = positions
    if t.get("exceptions"):
        d["exceptions"] = [{"from": e["frm"], "to": e["to"], "min-planes": e["min"]} for e in t["exceptions"]]
    if t.get("timeouts"):
        d["incoming-time-outs"] = [num(v) for v in t["timeouts"]]
    d["incomingSequences"] = t["hard"]
    d["incomingSequencesMed"] = t["med"]
    d["incomingSequencesEasy"] = t["easy"]
    if t.get("takeoff"):
        to = t["takeoff"]
        d["take-off"] = {
            "runways-frecuency": [{"probability": float(p), "runways": rws} for p, rws in to["groups"]],
            "time": to["time"], "timeMed": to["med"], "timeEasy": to["easy"],
            "planes": [{"planeId": pid, "runwayId": rid, "destinationRunwayId": dst, "probability": float(w),
                        "lockRunway": True, "maxTaxiTime": float(taxi)} for pid, rid, dst, w, taxi in to["planes"]],
        }
    return d


def friendly_file(lv):
    f = lv["friendly_file"]
    return {"friendly-each-planes": f["each"], "max-friendlies": f["max"],
            "planes": [{"id": pid, "runway": rid} for pid, rid in f["planes"]], "paths": f["paths"]}


# Carousel order is the traffic difficulty (0 easy, 1 medium, 2 the full schedule); the
# subtitle says what the traffic is like.
GROUPS = [dict(id=1, folder="training", name="TRAINING", groupKey="Training", subtitle="Light traffic"),
          dict(id=2, folder="classic", name="CLASSIC", groupKey="", subtitle="Busy traffic"),
          dict(id=3, folder="rush-hour", name="RUSH HOUR", groupKey="RushHour", subtitle="Non-stop traffic")]

TUTORIAL_PAGES = [("SELECT", "tutorial-select.png"), ("DRAW", "tutorial-draw.png"), ("LAND", "tutorial-land.png"),
                  ("TAKE-OFF", "tutorial-takeoff.png"), ("SPEED UP", "tutorial-speed.png")]


def main():
    assets = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(HERE), "assets", "2.0")
    write(assets, "planes/aldane.xml", [plane_entry(m) for m in catalogue_def.MODELS])
    write(assets, "planes/aldane-fleet.xml", [fleet_entry(f) for f in catalogue_def.FLEET])
    write(assets, "levels/groups.xml",
          [{"id": g["id"], "folder": g["folder"], "name": g["name"], "icon": f"level-groups/{g['folder']}.png",
            "groupKey": g["groupKey"], "subtitle": g["subtitle"], "active": True} for g in GROUPS])
    write(assets, "levels/classic/index.xml",
          [{"id": lv["id"], "name": lv["name"], "folder": lv["folder"], "difficulty": min(3, 1 + i // 2)}
           for i, lv in enumerate(levels_def.LEVELS)])
    for lv in levels_def.LEVELS:
        base = f"levels/classic/{lv['folder']}"
        write(assets, f"{base}/level.xml", level_file(lv))
        write(assets, f"{base}/incomings.xml", traffic_file(lv))
        if lv.get("friendly"):
            write(assets, f"{base}/friendly-incomings.xml", friendly_file(lv))
    write(assets, "languages/list.xml",
          [dict({"iso2": languages_def.ISO[l], "lang": l}, **({"default": True} if l == "english" else {}))
           for l in languages_def.LANGS])
    for l in languages_def.LANGS:
        write(assets, f"languages/{l}.xml", languages_def.table(l))
    write(assets, "fonts/list.xml", [{"name": "LilitaOne", "default": "fonts/LilitaOne.ttf"},
                                     {"name": "KomikaPlanes", "default": "fonts/KomikaPlanes.ttf"}])
    tut = languages_def.TEXTS["tutorial-page"]
    contents = [k for k in tut if k not in ("TUTORIAL", "SKIP") and k not in dict(TUTORIAL_PAGES)]
    pages = []
    for (title, img), content in zip(TUTORIAL_PAGES, contents):
        pages.append({"title": title, "content": content, "img": img, "img-scale": 1.0, "offset-x": 0, "offset-y": 0})
    write(assets, "tutorials/level-tutorials.xml", {"main": pages})
    print("data files written")


if __name__ == "__main__":
    main()
