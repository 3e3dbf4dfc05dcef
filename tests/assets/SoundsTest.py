"""The sounds of the asset build: every key of the sound table has a sound behind it, the ones that ship are all
made without clipping, and a recipe that clips fails."""

import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "assets"))

import build  # noqa: E402

TABLE = ("<root><audio_button>sound/audio_button</audio_button><audio_back>sound/audio_back</audio_back>"
         "<audio_callgirl>sound/lag/audio_callgirl</audio_callgirl></root>")


class Sounds(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.sources = Path(self.folder.name)
        (self.sources / "script").mkdir()
        (self.sources / "sound").mkdir()
        (self.sources / build.SOUND_TABLE).write_text(TABLE, encoding="utf-8")

    def tearDown(self):
        self.folder.cleanup()

    def test_every_key_needs_a_recipe_or_a_file_of_either_kind_and_in_every_language_if_it_names_one(self):
        (self.sources / "sound/audio_button.ogg.sox").write_text("-n {out} synth 0.1 sine 440", encoding="utf-8")
        for language in build.LANGUAGES[:-1]:
            (self.sources / "sound" / language).mkdir()
            (self.sources / "sound" / language / "audio_callgirl.ogg.speak").write_text("en-us\nCall", encoding="utf-8")
        self.assertEqual(build.check_sounds(self.sources),
                         [f'{build.SOUND_TABLE}: the sound of "audio_back", sound/audio_back, has no recipe or file',
                          f'{build.SOUND_TABLE}: the sound of "audio_callgirl", sound/th_TH/audio_callgirl, has no '
                          "recipe or file"])
        (self.sources / "sound/audio_back.mp3").write_bytes(b"")
        (self.sources / "sound/th_TH").mkdir()
        (self.sources / "sound/th_TH/audio_callgirl.ogg").write_bytes(b"")
        self.assertEqual(build.check_sounds(self.sources), [])

    def test_the_game_has_a_sound_for_every_key(self):
        self.assertEqual(build.check_sounds(), [])

    def test_the_games_sounds_peak_below_full_scale_and_a_loud_recipe_fails(self):
        jobs = build.plan(build.read_jsonc(build.SOURCES / build.STYLES)["colors"])
        sounds = {relative: recipe for relative, (_, recipe) in jobs.items() if recipe[0] in ("sox", "speak")}
        self.assertGreater(len(sounds), 90)
        for relative, recipe in sounds.items():
            target = self.sources / "built" / relative
            build.make(target, recipe)
            kind = target.suffix.removeprefix(".")
            self.assertLess(build.peak(target, kind, relative), build.CLIPPING, relative)

        loud = ("sox", "-n -r 44100 {out} synth 0.2 square 220 gain 12", "sound/loud.ogg.sox")
        with self.assertRaisesRegex(RuntimeError, "sound/loud.ogg.sox: the sound clips"):
            build.make(self.sources / "built/sound/loud.ogg", loud)
        self.assertFalse((self.sources / "built/sound/loud.ogg").exists())


if __name__ == "__main__":
    unittest.main()
