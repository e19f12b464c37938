"""The content checker finds broken content: each case copies the shipped assets, breaks one
thing the game relies on, and expects the checker to fail naming the file and the problem.
Standard library only. Usage: check_content_test.py SOURCE_DIR"""
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE = sys.argv.pop(1) if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..")
ASSETS = os.path.join(SOURCE, "assets", "2.0")
CHECKER = os.path.join(SOURCE, "tools", "check_content.py")


def edit_plist(root, rel, fn):
    path = os.path.join(root, rel)
    with open(path, "rb") as f:
        doc = plistlib.load(f)
    fn(doc)
    with open(path, "wb") as f:
        plistlib.dump(doc, f)


def drop_frame(doc):
    del doc["frames"]["planeSelected.png"]


def drop_german_key(doc):
    del doc["game-over"]["high-score"]


def drop_bg(doc):
    del doc["bgTexture"]


def french_score_without_number(doc):
    doc["game-score"]["planes-landed"] = "POSÉS"


def unknown_runway_colour(doc):
    doc["airports"][0]["runways"][0]["color"] = "PURPLE"


def runway_id_not_a_number(doc):
    doc["airports"][0]["runways"][0]["id"] = "one"


def model_not_in_catalogue(doc):
    doc["planes"] = doc["planes"].replace("airliner-small", "airliner-tiny")


def lose_rotor_frame(doc):
    del doc["frames"]["aircrafts/rotor-main.png"]


def short_music(root):
    shutil.copyfile(os.path.join(root, "sounds", "btn-press.ogg"), os.path.join(root, "music", "track-main.ogg"))


def truncated_sheet(root):
    with open(os.path.join(root, "icons.plist"), "w") as f:
        f.write("<plist><dict><key>frames</key>")


CASES = [
    ("a frame the game names is missing", lambda r: edit_plist(r, "sprites.plist", drop_frame),
     "no sheet holds the frame 'planeSelected.png'"),
    ("a translation lacks a key", lambda r: edit_plist(r, "languages/german.xml", drop_german_key),
     "languages/german.xml: section 'game-over' lacks the key 'high-score'"),
    ("a level lacks a required key", lambda r: edit_plist(r, "levels/classic/level-03/level.xml", drop_bg),
     "levels/classic/level-03/level.xml: missing required key 'bgTexture'"),
    ("a translated format loses its number", lambda r: edit_plist(r, "languages/french.xml", french_score_without_number),
     "languages/french.xml: game-score/planes-landed"),
    ("a runway colour outside the palette", lambda r: edit_plist(r, "levels/classic/level-01/level.xml", unknown_runway_colour),
     "is not in the runway palette"),
    ("a value of the wrong kind", lambda r: edit_plist(r, "levels/classic/level-01/level.xml", runway_id_not_a_number),
     "levels/classic/level-01/level.xml: malformed value"),
    ("traffic names an unknown model", lambda r: edit_plist(r, "levels/classic/level-01/incomings.xml", model_not_in_catalogue),
     "model 'airliner-tiny' is not in the catalogue"),
    ("a rotor frame is missing", lambda r: edit_plist(r, "sprites-aldane.plist", lose_rotor_frame),
     "frame 'aircrafts/rotor-main.png' is not in sprites-aldane.plist"),
    ("the music is too short", short_music, "music/track-main.ogg: music must be an Ogg Vorbis loop of at least 60 s"),
    ("a sheet is not a property list", truncated_sheet, "icons.plist: not a readable property list"),
]


def run_checker(root):
    res = subprocess.run([sys.executable, CHECKER, root], capture_output=True, text=True)
    return res.returncode, res.stdout + res.stderr


class CheckContentTest(unittest.TestCase):
    def test_shipped_content_passes(self):
        rc, out = run_checker(ASSETS)
        self.assertEqual(rc, 0, out)

    def test_each_break_is_reported(self):
        for title, breaker, expected in CASES:
            with self.subTest(title), tempfile.TemporaryDirectory() as tmp:
                root = os.path.join(tmp, "2.0")
                shutil.copytree(ASSETS, root)
                breaker(root)
                rc, out = run_checker(root)
                self.assertEqual(rc, 1, out)
                self.assertIn(expected, out)
                self.assertNotIn("Traceback", out)


if __name__ == "__main__":
    unittest.main()
