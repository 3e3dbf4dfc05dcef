"""The asset build: what it makes from cold, and that it does nothing more when nothing changed."""

import json
import struct
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

BUILD = Path(__file__).resolve().parents[2] / "assets" / "build.py"


def build(out):
    return subprocess.run([sys.executable, str(BUILD), str(out)], capture_output=True, text=True, check=True).stdout


def png_size(path):
    header = path.read_bytes()[16:24]
    return struct.unpack(">II", header)


class AssetBuild(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.out = Path(self.folder.name) / "assets"
        build(self.out)

    def tearDown(self):
        self.folder.cleanup()

    def test_every_card_is_found_by_its_byte_and_drawn_at_two_pixels_a_unit(self):
        pictures = json.loads((self.out / "pictures.json").read_text())
        for suit in range(4):
            for value in range(1, 14):
                card = f"ui/tables/pokers/card_{suit}_{value}.png"
                self.assertEqual(pictures[card]["size"], [68, 96], card)
                bleed = pictures[card]["bleed"]
                self.assertEqual(png_size(self.out / card), ((68 + 2 * bleed) * 2, (96 + 2 * bleed) * 2), card)
        button = pictures["ui/common/button_gold.png"]
        self.assertEqual(button["slice"], [24, 24, 24, 24])
        self.assertGreaterEqual(button["size"][1], 44)
        self.assertTrue((self.out / "ui/styles.json").exists())

    def test_a_window_of_one_pixel_a_unit_has_its_own_set_at_half_the_density(self):
        pictures = json.loads((self.out / "pictures.json").read_text())
        card = "ui/tables/pokers/card_0_1.png"
        bleed = pictures[card].get("bleed", 0)
        self.assertEqual(png_size(self.out / "1x" / card), (68 + 2 * bleed, 96 + 2 * bleed))
        # Drawn at 1.2 pixels a unit, 200 units across.
        self.assertEqual(png_size(self.out / "1x/ui/face/icoList/ico_1.png"), (120, 120))
        self.assertFalse((self.out / "1x/ui/common/bj.jpg").exists(), "drawn at one pixel a unit already")
        self.assertTrue((self.out / "1x/ui/common/panel.png").exists())
        self.assertNotIn("1x/ui/common/panel.png", pictures, "the sizes in units are the ordinary file's")

    def test_a_second_build_does_nothing_and_a_lost_file_is_made_again(self):
        times = {path: path.stat().st_mtime_ns for path in self.out.rglob("*.png")}
        self.assertEqual(build(self.out), "")
        self.assertEqual({path: path.stat().st_mtime_ns for path in self.out.rglob("*.png")}, times)

        (self.out / "ui/tables/pokers/back.png").unlink()
        self.assertIn("1 made", build(self.out))
        self.assertTrue((self.out / "ui/tables/pokers/back.png").exists())

    def test_what_has_no_source_any_more_is_removed(self):
        manifest = self.out / ".built.json"
        built = json.loads(manifest.read_text())
        built["ui/old.png"] = "gone"
        manifest.write_text(json.dumps(built))
        (self.out / "ui/old.png").write_bytes(b"")
        self.assertIn("1 removed", build(self.out))
        self.assertFalse((self.out / "ui/old.png").exists())


if __name__ == "__main__":
    unittest.main()
