"""The levels: airport layouts (shared by the airport art and the level files), decorations,
obstacles and traffic. Coordinates are design points with y up: airport-local points are
measured from the airport's centre, object offsets from the centre of the playing field."""

LANDING_LABELS = ["NICE!", "SMOOTH!", "GREAT LANDING!", "TOUCHDOWN!", "WELL DONE!", "PERFECT!"]

# Runway strip drawn under the markings, along the runway axis u from the touchdown point T:
# from T + STRIP_FRONT*u (threshold side) back to T - STRIP_BACK*u (end of the roll-out).
STRIP_FRONT = 24
STRIP_BACK = 204
STRIP_HALF_WIDTH = 18


def rw(id_, color, x, y, angle, r=42, **kw):
    return dict(id=id_, color=color, type="runway", pos=(x, y), angle=angle, r=r, **kw)


def heli(id_, color, x, y, r=32, **kw):
    return dict(id=id_, color=color, type="helipad", pos=(x, y), angle=0, r=r, **kw)


def exitp(id_, color, fx, fy, **kw):
    return dict(id=id_, color=color, type="exit-point", frac=(fx, fy), **kw)


def deco(img, x, y, scale=None, rot=None, alpha=None):
    d = dict(type="DECORATION", img=img, x=x, y=y)
    if scale is not None:
        d["scale"] = scale
    if rot is not None:
        d["rot"] = rot
    if alpha is not None:
        d["alpha"] = alpha
    return d


def parked(model, x, y, rot, scale=0.62):
    """An aircraft parked at a gate: its white body and its detail layer as two decorations."""
    return [deco(f"aircrafts/{model}-color.png", x, y, scale=scale, rot=rot),
            deco(f"aircrafts/{model}-detail.png", x, y, scale=scale, rot=rot)]


def trees(kind, pts, scale=1.0):
    return [deco(f"deco/{kind}.png", x, y, scale=s if s else scale, rot=r) for x, y, s, r in pts]


# --- the five levels ----------------------------------------------------------------------

LEVEL1 = dict(
    id=1, folder="level-01", name="Cedar Field", bg="textures/bg-meadow.png",
    landing_labels=LANDING_LABELS, low_on_fuel="4,6,9",
    airports=[dict(
        img="level-01/airport.png", size=(540, 310), offset=(0, 0), ground="meadow",
        runways=[rw(1, "RED", 175, 95, 0), rw(2, "YELLOW", -190, 18, 160), heli(3, "TURQUOISE", 165, -80)],
        aprons=[(-20, -112, 250, 56)],
        taxiways=[[(60, 95), (60, -90)], [(-90, -20), (-90, -90)], [(110, -112), (165, -112), (165, -80)]],
        buildings=[("terminal", -30, -122, 150, 26), ("hangar", 230, -15, 44, 60), ("tower", -165, -112, 20, 20)],
    )],
    objects=[
        deco("level-01/lake.png", -300, 200),
        deco("level-01/lake.png", 360, -230, scale=0.8, rot=40),
        deco("level-01/field-rows.png", -330, -210),
        deco("level-01/field-rows.png", 330, 230, rot=90),
    ] + trees("tree-round", [(-420, 60, 1.1, None), (-380, 20, 0.9, None), (-440, -40, 1.0, None),
                             (420, 60, 1.0, None), (450, 10, 0.8, None), (-200, 250, 1.0, None),
                             (-150, 280, 0.8, None), (200, -260, 1.0, None), (250, -240, 0.8, None),
                             (-60, 250, 0.9, None), (80, 270, 1.1, None), (-520, 150, 1, None),
                             (520, -120, 1, None), (560, 160, 1.2, None), (-560, -200, 1.1, None)])
    + trees("house", [(-250, -40 - 250, 1, 10), (-210, -285, 1, 0), (300, 120, 1, 90), (-470, 250, 1, 30)]),
    objects_top=parked("airliner-medium", -100, -92, -90) + parked("airliner-small", -45, -95, -90)
    + [deco("deco/cloud.png", -470, -250, alpha=150), deco("deco/cloud.png", 500, 280, scale=0.8, alpha=140)],
    traffic=dict(
        planes=["airliner-medium", "airliner-small", "prop-light", "heli-light", "airliner-jumbo", "jet-fast",
                "heli-heavy", "airliner-medium"],
        runways=[1, 2, 2, 3, 1, 2, 3, 2],
        exceptions=[dict(frm=0, to=5, min=10), dict(frm=1, to=4, min=14)],
        timeouts=[4, 25, 6, 30, 5, 20],
        easy=["14,10,3,60,1", "12,10,4,50", "11,9,5,40"],
        med=["11,8,3,40,1", "9,7,4,30,1", "8,7,6,25"],
        hard=["9,6,3,30,1", "7,6,4,22,1", "6,5,6,18,2", "5,5,8,14"],
        takeoff=dict(groups=[(2, "1"), (1, "2"), (1, "1,2")], time="14,18,22", med="18,22,26", easy="24,30,36",
                     planes=[("airliner-medium", 1, 2, 2, 10), ("airliner-small", 1, 2, 1, 10),
                             ("prop-light", 2, 1, 2, 12), ("airliner-small", 2, 1, 1, 10)]),
    ),
)

LEVEL2 = dict(
    id=2, folder="level-02", name="Harbour Lights", bg="textures/bg-night.png", night=True, lights=True,
    landing_labels=["NICE!", "SMOOTH!", "NIGHT OWL!", "TOUCHDOWN!", "PERFECT!"], low_on_fuel="5,7",
    airports=[dict(
        img="level-02/airport.png", size=(420, 380), offset=(-20, 0), ground="night",
        runways=[rw(1, "RED_NIGHT", -110, 120, 90, lights={"blink-color": "RED", "direction-lights-bg": "runway/direction-lights-bg.png"}),
                 rw(2, "YELLOW_NIGHT", 110, -120, 270, lights={"blink-color": "YELLOW", "direction-lights-bg": "runway/direction-lights-bg.png"}),
                 heli(3, "TURQUOISE_NIGHT", 0, 20, lights={"blink-color": "TURQUOISE", "bg": "helipad/bg.png"})],
        aprons=[(-60, -80, 120, 90), (-40, 80, 80, 40)],
        taxiways=[[(-110, 0), (110, 0)], [(-110, -60), (-60, -60)], [(110, 60), (60, 60)]],
        buildings=[("terminal", 0, -150, 90, 26), ("hangar", -40, 100, 40, 30), ("tower", 60, 100, 16, 16)],
    )],
    objects=[deco("level-02/harbour.png", 380, 0), deco("level-02/harbour.png", -420, 0, rot=180)]
    + trees("city-block", [(-300, 230, 1, 0), (-220, 250, 1, 90), (-330, -240, 1, 0), (-250, -260, 0.9, 0),
                           (260, 240, 1, 0), (210, -250, 1, 90), (300, -230, 0.9, 0), (-540, 200, 1, 0),
                           (560, -220, 1, 0), (-560, -150, 1, 90), (540, 170, 1, 90)])
    + trees("boat", [(420, 150, 1, 30), (460, -90, 1, 200), (-470, 120, 1, 100), (-440, -160, 1, -30)]),
    objects_top=[],
    traffic=dict(
        planes=["airliner-medium", "airliner-small", "heli-light", "jet-fast", "prop-light", "heli-heavy"],
        runways=[1, 2, 3, 1, 2, 3],
        exceptions=[dict(frm=0, to=3, min=8)],
        timeouts=[5, 25],
        easy=["14,10,3,60,1", "12,9,4,45"],
        med=["11,8,3,40,1", "9,7,5,30"],
        hard=["9,6,3,30,1", "7,5,5,20,1", "6,5,7,15"],
    ),
)

LEVEL3 = dict(
    id=3, folder="level-03", name="Frostpeak", bg="textures/bg-snow.png", frozen=True,
    landing_labels=["NICE!", "SLIPPERY!", "STEADY!", "TOUCHDOWN!", "WELL DONE!"], low_on_fuel="5,8",
    airports=[dict(
        img="level-03/airport.png", size=(520, 330), offset=(10, -10), ground="snow",
        runways=[rw(1, "LIGHT_BLUE", 160, -60, 20), rw(2, "ORANGE_SNOW", -175, 75, 200), heli(3, "RED", -170, -40)],
        aprons=[(-150, -120, 140, 44), (90, 80, 110, 44)],
        taxiways=[[(60, -96), (60, 60)], [(-170, -75), (-170, -100)], [(-115, 95), (-115, -100)]],
        buildings=[("terminal", -150, -128, 96, 22), ("hangar", 95, 112, 60, 34), ("tower", -60, -122, 18, 18)],
    )],
    objects=[deco("level-03/mountains.png", -330, 220), deco("level-03/mountains.png", 340, -235, rot=160),
             deco("level-03/frozen-lake.png", 330, 200)]
    + trees("pine-snow", [(-420, -60, 1, None), (-440, -110, 0.8, None), (-380, -150, 1.1, None), (420, 40, 1, None),
                          (450, -20, 0.8, None), (-100, 250, 1, None), (-60, 280, 0.8, None), (120, -260, 1, None),
                          (160, -290, 0.9, None), (-520, 100, 1, None), (530, 90, 1, None), (-540, -230, 1.1, None),
                          (560, -90, 1, None), (-250, -260, 1, None), (230, 270, 1.1, None)]),
    objects_top=parked("airliner-small", -133, -100, -90) + parked("prop-light", -84, -104, -90)
    + [deco("deco/cloud.png", 520, -270, alpha=170), deco("deco/cloud.png", -540, 40, scale=0.7, alpha=160)],
    traffic=dict(
        planes=["airliner-medium", "airliner-small", "prop-light", "heli-light", "rescue-amphibian", "heli-heavy"],
        runways=[1, 2, 2, 3, 1, 3],
        exceptions=[dict(frm=2, to=4, min=9)],
        timeouts=[5, 25, 4, 25],
        easy=["14,10,3,60,1", "12,10,4,45"],
        med=["10,7,3,40,1", "8,6,5,24"],
        hard=["9,6,3,30,1", "7,6,5,20,1", "6,5,6,16"],
        takeoff=dict(groups=[(1, "1"), (1, "2")], time="16,20,24", med="20,26", easy="28,34",
                     planes=[("airliner-small", 1, 2, 1, 12), ("prop-light", 2, 1, 1, 12)]),
    ),
)

LEVEL4 = dict(
    id=4, folder="level-04", name="Ember Isle", bg="textures/bg-sea.png", low_on_fuel="5,7,9",
    landing_labels=["NICE!", "PHEW!", "HOT LANDING!", "TOUCHDOWN!", "WELL DONE!"], level_speed=1.0,
    airports=[dict(
        img="level-04/airport.png", size=(470, 280), offset=(60, -70), ground="island",
        runways=[rw(1, "RED", 190, 40, 0), rw(2, "YELLOW", -175, -50, 180), heli(3, "TURQUOISE", -150, 75)],
        aprons=[(-40, 60, 130, 60)],
        taxiways=[[(0, 40), (0, -50)], [(-150, 40), (-150, 75)]],
        buildings=[("terminal", -20, 100, 90, 24), ("hangar", 80, 90, 50, 36)],
    )],
    objects=[deco("level-04/island.png", 20, -40), deco("deco/rock.png", -470, 230), deco("deco/rock.png", 480, -250, rot=90),
             deco("level-04/volcano.png", -290, 170)]
    + trees("palm", [(-150, -200, 1.5, None), (-110, -230, 1.2, 60), (250, -210, 1.5, 120), (300, -180, 1.3, None),
                     (340, 110, 1.5, 30), (380, 60, 1.2, None), (-330, -40, 1.5, None), (-300, -110, 1.3, 200)]),
    obstacles=[
        dict(img="level-04/crater.png", x=-290, y=235, animation="VOLCANO FIRE",
             collisions=[(0, 10, 30), (0, 55, 26)], box=(-40, -30, 40, 100)),
        dict(img="level-04/ash-cloud.png", x=250, y=200, explosive=False, alpha=215,
             collisions=[(-40, 0, 34), (10, 8, 40), (55, -5, 30)], box=(-80, -50, 90, 50), top=True),
        dict(img="level-04/ash-cloud.png", x=-80, y=-250, explosive=False, alpha=215, scale=0.8,
             collisions=[(-40, 0, 34), (10, 8, 40), (55, -5, 30)], box=(-80, -50, 90, 50), top=True),
    ],
    objects_top=[],
    traffic=dict(
        planes=["airliner-medium", "airliner-small", "heli-light", "rescue-amphibian", "prop-light", "jet-fast",
                "zeppelin"],
        runways=[1, 2, 3, 2, 1, 2, 3],
        exceptions=[dict(frm=1, to=5, min=10)],
        timeouts=[6, 45, 5, 25],
        # The volcano stands 85 points below the top edge, 290 left of the middle, and an ash
        # cloud 70 above the bottom edge, 80 left of it. Edges are shorter on a 4:3 screen, so
        # the usual entries at a fifth of the top edge and three tenths of the bottom one
        # would be beside them there: these are clear of both from 4:3 to 19.5:9.
        edge_fractions={"T": (0.38, 0.54, 0.7), "B": (0.2, 0.55, 0.8)},
        easy=["14,10,3,60,1", "12,10,4,45"],
        med=["10,7,3,40,1", "8,6,5,24"],
        hard=["9,6,3,30,1", "7,6,5,20,1", "6,5,6,16"],
    ),
)

LEVEL5 = dict(
    id=5, folder="level-05", name="Gyre Platform", bg="textures/bg-sea.png", bg_tint="170,200,225",
    landing_labels=["NICE!", "ROUND AND ROUND!", "TOUCHDOWN!", "WELL DONE!", "PERFECT!"], friendly=True,
    airports=[
        dict(img="level-05/platform.png", size=(420, 420), offset=(0, 0), ground="platform", rotation_speed=5,
             runways=[rw(1, "RED", 95, 55, 0), rw(2, "YELLOW", -95, -55, 180), heli(3, "TURQUOISE", -95, 120)],
             aprons=[], taxiways=[], buildings=[("platform-deck", 95, -110, 70, 40), ("crane", -172, -8, 66, 6), ("deck-house", 0, -120, 60, 34), ("deck-house", 10, 135, 50, 30)]),
        dict(img=None, size=(0, 0), offset=(0, 0), runways=[
            exitp(4, "GREEN", 0.95, 0.5, lights={"alpha": 1}), exitp(5, "ORANGE", 0.05, 0.5, lights={"alpha": 1})]),
    ],
    objects=[deco("deco/buoy.png", -400, 250), deco("deco/buoy.png", 420, -260), deco("deco/boat.png", 300, 240, rot=20),
             deco("deco/boat.png", -320, -230, rot=200), deco("deco/rock.png", -520, -260), deco("deco/rock.png", 530, 240, rot=70)],
    objects_top=[],
    traffic=dict(
        planes=["airliner-medium", "airliner-small", "heli-light", "zeppelin", "jet-fast", "prop-light",
                "airliner-jumbo", "heli-heavy"],
        runways=[1, 2, 3, 3, 4, 5, 4, 3],
        exceptions=[dict(frm=0, to=6, min=12)],
        timeouts=[3, 40, 6, 25],
        easy=["14,10,3,60,1", "12,10,4,45"],
        med=["11,8,3,40,1", "10,7,5,30"],
        hard=["9,6,3,30,1", "7,6,5,20,1", "6,5,6,16"],
    ),
    friendly_file=dict(each="6,9", max=1, planes=[("zeppelin", 3)],
                       paths=["L,0,0,420,300,440,660,420,960,400,3", "R,0,960,200,660,180,300,200,0,220"]),
)

LEVEL6 = dict(
    id=6, folder="level-06", name="Crosswind Valley", bg="textures/bg-meadow.png", bg_tint="245,225,170",
    landing_labels=["NICE!", "SMOOTH!", "CROSSWIND!", "TOUCHDOWN!", "WELL DONE!"], low_on_fuel="4,7", level_speed=1.1,
    wind="1,0,20",
    airports=[
        dict(img="level-06/airfield-west.png", size=(250, 360), offset=(-260, 10), ground="meadow",
             runways=[rw(1, "BLUE", 10, 110, 90)],
             aprons=[(-70, -10, 56, 130)], taxiways=[[(10, 40), (-60, 40)], [(10, -60), (-60, -60)]],
             buildings=[("terminal", -82, -10, 26, 96), ("tower", -80, 90, 18, 18)]),
        dict(img="level-06/airfield-east.png", size=(250, 360), offset=(270, -10), ground="meadow",
             runways=[rw(2, "GREEN", -10, -110, 270), heli(3, "ORANGE", 70, 110)],
             aprons=[(70, 10, 56, 120)], taxiways=[[(-10, 40), (60, 40)], [(-10, -40), (60, -40)], [(70, 70), (70, 80)]],
             buildings=[("hangar", 75, -20, 44, 70), ("tower", 76, -110, 18, 18)]),
    ],
    objects=[deco("level-06/river.png", 0, 0, rot=8), deco("level-06/bridge.png", 14, 190, rot=8),
             deco("level-06/bridge.png", -26, -200, rot=8)]
    + trees("tree-round", [(-120, 250, 1.1, None), (-90, 280, 0.8, None), (120, -260, 1.0, None), (150, -230, 0.8, None),
                           (-120, -150, 1.0, None), (110, 160, 1.1, None), (-430, 240, 1.0, None), (430, -240, 1.0, None),
                           (-450, -200, 1.2, None), (460, 220, 1.0, None), (-560, 40, 1.0, None), (560, -40, 1.0, None)])
    + trees("house", [(-450, 110, 1, 100), (-470, 70, 1, 80), (450, -110, 1, -80), (470, -70, 1, 100), (-420, -100, 1, 0),
                      (400, 60, 1, 180)]),
    objects_top=parked("airliner-small", -310, 18, 0) + parked("prop-light", -314, -22, 0)
    + [deco("deco/cloud.png", -520, -260, alpha=150), deco("deco/cloud.png", 540, 250, scale=0.9, alpha=150)],
    traffic=dict(
        planes=["airliner-medium", "airliner-small", "prop-light", "heli-light", "jet-fast", "heli-heavy",
                "airliner-jumbo", "rescue-amphibian"],
        runways=[1, 2, 1, 3, 2, 3, 1, 2],
        exceptions=[dict(frm=1, to=4, min=8)],
        timeouts=[6, 30, 5, 25],
        easy=["13,10,3,60,1", "12,9,4,45"],
        med=["10,8,3,40,1", "9,7,5,30"],
        hard=["8,6,3,30,1", "7,5,5,20,1", "6,5,6,15", "5,4,7,12"],
        takeoff=dict(groups=[(1, "1"), (1, "2")], time="15,19,23", med="19,24", easy="26,32",
                     planes=[("airliner-small", 1, 2, 1, 10), ("prop-light", 2, 1, 1, 12)]),
    ),
)

LEVELS = [LEVEL1, LEVEL2, LEVEL3, LEVEL4, LEVEL5, LEVEL6]
