"""The Aldane aircraft catalogue: flight figures, collision circles (x, y, r with x forward and
y up), rotors and damage-trail points of every model, and the five fleet-page entries."""

# Heading spring: per frame the turn rate becomes (rate + error * spring) * damping, with the
# spring stored per frame (the game multiplies the file value by 60 and by the frame time).
# A damping of about 0.8 with a spring of 0.02-0.035 settles a quarter turn in 16-23 frames with
# less than 5 degrees of overshoot (the zeppelin, 0.012 and 0.85, takes about half a second).
# Warning radii: two aircraft warn each other when closer than the sum of their radii, which
# is about twice the distance at which their collision circles touch, so that a head-on pair
# gets a second or more of warning at cruise speed.
MODELS = [
    dict(id="airliner-medium", type="PLANE", speed=36, rTouch=38, rWarning=42, rSize=30, warningScale=0.8,
         damping=0.8, spring=0.025, front=16, rear=14, collisions=[(14, 0, 7), (-1, 0, 9), (-18, 0, 6), (-6, 16, 5), (-6, -16, 5)],
         trails=[(3, 14), (3, -14)], max_trails=2, engines=1, damage_timeout=2.0),
    dict(id="airliner-small", type="PLANE", speed=40, rTouch=34, rWarning=36, rSize=24, warningScale=0.66,
         damping=0.8, spring=0.03, front=14, rear=12, collisions=[(11, 0, 6), (-3, 0, 7), (-15, 0, 5)],
         trails=[(-13, 6), (-13, -6)], max_trails=2, engines=1, damage_timeout=2.0),
    dict(id="airliner-jumbo", type="PLANE", speed=31, rTouch=44, rWarning=52, rSize=39, warningScale=1.0,
         damping=0.82, spring=0.02, front=20, rear=18,
         collisions=[(20, 0, 9), (2, 0, 11), (-20, 0, 8), (-8, 20, 7), (-8, -20, 7)],
         trails=[(4, 14), (4, -14), (-4.5, 25), (-4.5, -25)], max_trails=3, engines=2, damage_timeout=2.5),
    dict(id="prop-light", type="PLANE", speed=27, rTouch=32, rWarning=30, rSize=18, warningScale=0.55,
         damping=0.78, spring=0.035, front=10, rear=10, collisions=[(6, 0, 6), (-8, 0, 5)],
         rotors=[(16, 0, "prop-small", 1800)], trails=[(12, 0)], max_trails=1, engines=0, damage_timeout=2.0),
    dict(id="jet-fast", type="PLANE", extra="FIGHTER", speed=55, rTouch=36, rWarning=40, rSize=22, warningScale=0.62,
         damping=0.8, spring=0.03, front=16, rear=12, collisions=[(10, 0, 6), (-6, 0, 7)],
         trails=[(-20, 0)], max_trails=1, engines=0, damage_timeout=1.5),
    dict(id="heli-light", type="HELICOPTER", speed=24, rTouch=32, rWarning=30, rSize=20, warningScale=0.6,
         damping=0.75, spring=0.035, front=10, rear=10, collisions=[(3, 0, 8), (-14, 0, 4)],
         rotors=[(0, 0, "rotor-main", 720), (-20, 3, "rotor-tail", 1500)], trails=[(-4, 0)], max_trails=1, engines=0,
         damage_timeout=2.0),
    dict(id="heli-heavy", type="HELICOPTER", speed=21, rTouch=38, rWarning=38, rSize=28, warningScale=0.75,
         damping=0.8, spring=0.025, front=14, rear=14, collisions=[(15, 0, 8), (-15, 0, 8)],
         rotors=[(17, 0, "rotor-tandem", 600), (-17, 0, "rotor-tandem", -600)], trails=[(0, 4), (0, -4)],
         max_trails=2, engines=1, damage_timeout=2.5),
    dict(id="zeppelin", type="HELICOPTER", speed=13, rTouch=46, rWarning=50, rSize=40, warningScale=0.95,
         damping=0.85, spring=0.012, front=22, rear=22, collisions=[(24, 0, 10), (4, 0, 12), (-18, 0, 11)],
         rotors=[(-2, 6.5, "prop-tiny", 1200), (-2, -6.5, "prop-tiny", -1200)], trails=[(-30, 6), (-30, -6)],
         max_trails=2, engines=1, damage_timeout=3.0),
    dict(id="rescue-amphibian", type="PLANE", extra="RESCUE", speed=32, rTouch=38, rWarning=42, rSize=30,
         warningScale=0.8, damping=0.8, spring=0.025, front=14, rear=14,
         collisions=[(10, 0, 7), (-6, 0, 8), (2, 20, 6), (2, -20, 6)],
         rotors=[(13, 12, "prop-small", 1800), (13, -12, "prop-small", -1800)], trails=[(6, 12), (6, -12)],
         max_trails=2, engines=1, damage_timeout=2.0),
]

FLEET = [
    dict(img="airliner-jumbo.png", name="SKY WHALE", name2="Aldane Orvane 4", speed="910 km/h", range="13,400 km",
         type="Four-engine long-haul airliner"),
    dict(img="airliner-medium.png", name="CITY LINER", name2="Aldane Meridel 2", speed="830 km/h", range="6,100 km",
         type="Twin-engine medium airliner"),
    dict(img="airliner-small.png", name="HOPPER", name2="Aldane Quillet R", speed="870 km/h", range="3,300 km",
         type="Regional jet"),
    dict(img="heli-light.png", name="DRAGONFLY", name2="Aldane Tirrel H", speed="260 km/h", range="650 km",
         type="Light utility helicopter"),
    dict(img="zeppelin.png", name="CLOUD CRUISER", name2="Aldane Lumor Z", speed="110 km/h", range="9,000 km",
         type="Sightseeing airship"),
]
