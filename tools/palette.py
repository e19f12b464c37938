"""Colours shared by every piece of art, chosen to sit under the runway palette of the catalogue
(RED 255,120,120; YELLOW 255,255,100; TURQUOISE 102,181,176; LIGHT_BLUE 136,190,202; ...):
muted grounds and greys so that the bright runway tints stay the loudest colours on screen."""

INK = "#23364a"          # symbols, cockpit glass, outlines
INK_SOFT = "#3b5268"
WHITE = "#ffffff"
GRASS = "#86b25e"
GRASS_DARK = "#77a152"
GRASS_LIGHT = "#94bd6b"
FOREST = "#5d8c46"
FOREST_DARK = "#4b7739"
TARMAC = "#5b646d"
TARMAC_DARK = "#4d555d"
APRON = "#8a939b"
CONCRETE = "#b7bec4"
ROOF = "#d9dde0"
ROOF_RED = "#c9785f"
ROOF_BLUE = "#7a9db6"
WATER = "#3f92c4"
WATER_DEEP = "#2f7fb2"
WATER_LIGHT = "#6db2da"
SAND = "#e2cf98"
SNOW = "#eef3f6"
SNOW_SHADE = "#d5e0e8"
ICE = "#cfe6f1"
ROCK = "#8b8178"
ROCK_DARK = "#6e655d"
LAVA = "#ff7a2e"
ASH = "#6d6a6a"
NIGHT_GROUND = "#2a3a45"
NIGHT_GROUND_DARK = "#22313b"
SKY_BLUE = "#1eace6"      # the menu background colour (30, 172, 230)
ORANGE = "#f16321"        # the "off" tint of round buttons (241, 99, 33)
RUNWAY = {
    "RED": "#ff7878", "YELLOW": "#ffff64", "TURQUOISE": "#66b5b0", "LIGHT_BLUE": "#88beca",
    "BLUE": "#3ca0f0", "GREEN": "#8cff64", "ORANGE": "#e19664", "DARK_GREEN": "#69a546",
    "LIGHT_GREY": "#c8c8c8", "DARK_GREY": "#646464", "ORANGE_SNOW": "#e1c896",
    "RED_NIGHT": "#9b3c3c", "YELLOW_NIGHT": "#9b9b00", "TURQUOISE_NIGHT": "#4c8884",
}
