"""The check of the language tables that comes before every asset build: each language holds every English key, with
the same printf conversions in the same order, and every system message with the English attributes."""

import contextlib
import io
import sys
import tempfile
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "assets"))

import build  # noqa: E402

ENGLISH_TEXTS = {"Greeting": "Hello", "Chips": "%s has %ld chips", "Sale": "50%% off", "Seat": "Seat %d of %d"}
ENGLISH_MESSAGES = '<messages><Message id="2030" kind="friend request"/></messages>'


def texts(table):
    rows = "".join(f'<List Id="{key}" t="{text}"/>' for key, text in table)
    return f"<language>{rows}</language>"


class LanguageTables(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.sources = Path(self.folder.name)
        self.write("en_US", build.TEXTS, texts(ENGLISH_TEXTS.items()))
        self.write("en_US", build.MESSAGES, ENGLISH_MESSAGES)
        for language in build.LANGUAGES[1:]:
            self.write(language, build.TEXTS, texts(ENGLISH_TEXTS.items()))
            self.write(language, build.MESSAGES, ENGLISH_MESSAGES)

    def tearDown(self):
        self.folder.cleanup()

    def write(self, language, name, text):
        (self.sources / language).mkdir(exist_ok=True)
        (self.sources / language / name).write_text(text, encoding="utf-8")

    def french(self, **changed):
        table = dict(ENGLISH_TEXTS, **changed)
        self.write("fr_FR", build.TEXTS, texts((key, text) for key, text in table.items() if text is not None))

    def test_the_tables_that_ship_are_complete(self):
        self.assertEqual(build.check_languages(), [])

    def test_complete_tables_with_their_own_words_pass(self):
        self.french(Greeting="Bonjour", Chips="%s a %ld jetons", Sale="50 %% de remise", Seat="Place %5d sur %-2d")
        self.assertEqual(build.check_languages(self.sources), [])

    def test_each_fault_of_a_text_table_is_named(self):
        cases = [
            ({"Greeting": None}, 'fr_FR/language.xml: Id "Greeting" is missing'),
            ({"Chips": "%s a %d jetons"}, 'Id "Chips" takes s d where English takes s ld'),
            ({"Chips": "%ld jetons pour %s"}, 'Id "Chips" takes ld s where English takes s ld'),
            ({"Chips": "%s a des jetons"}, 'Id "Chips" takes s where English takes s ld'),
            ({"Greeting": "Bonjour %s"}, 'Id "Greeting" takes s where English takes none'),
            # A lone percent sign followed by a letter is read as a conversion, as printf reads it.
            ({"Sale": "50 % de remise"}, 'Id "Sale" takes d where English takes none'),
            ({"Sale": "Remise de 50 %"}, 'Id "Sale" has a percent sign that begins no conversion'),
            ({"Typo": "Bonjour"}, 'Id "Typo" is not in English'),
        ]
        for changed, fault in cases:
            with self.subTest(changed):
                self.french(**changed)
                faults = build.check_languages(self.sources)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])

    def test_a_key_given_twice_is_a_fault_even_with_the_same_text(self):
        self.write("fr_FR", build.TEXTS, texts(list(ENGLISH_TEXTS.items()) + [("Greeting", "Hello")]))
        self.assertEqual(build.check_languages(self.sources), ['fr_FR/language.xml: Id "Greeting" is given twice'])

    def test_faults_of_files_and_messages_are_named(self):
        cases = [
            ("ja_JP", build.MESSAGES, '<messages><Message id="2030"/></messages>',
             'ja_JP/MessageConfig.xml: id "2030" lacks the attribute kind'),
            ("ja_JP", build.MESSAGES, "<messages/>", 'ja_JP/MessageConfig.xml: id "2030" is missing'),
            ("th_TH", build.TEXTS, '<language><List Id="Greeting" t="x"', "th_TH/language.xml: cannot be read"),
            ("ar_AE", build.TEXTS, '<language><List Id="Greeting"/></language>',
             "ar_AE/language.xml: List number 1 has no t"),
        ]
        for language, name, text, fault in cases:
            with self.subTest(fault):
                good = (self.sources / language / name).read_text(encoding="utf-8")
                self.write(language, name, text)
                faults = build.check_languages(self.sources)
                self.write(language, name, good)
                self.assertEqual(len(faults), 1, faults)
                self.assertIn(fault, faults[0])
        (self.sources / "hu_HU" / build.TEXTS).unlink()
        self.assertEqual(build.check_languages(self.sources), ["hu_HU/language.xml: missing"])

    def test_a_fault_stops_the_build_before_anything_is_made(self):
        self.french(Greeting=None)
        out = self.sources / "built"
        original = build.SOURCES
        build.SOURCES = self.sources
        errors = io.StringIO()
        try:
            with contextlib.redirect_stderr(errors):
                self.assertEqual(build.build(out), 1)
        finally:
            build.SOURCES = original
        self.assertIn('Id "Greeting" is missing', errors.getvalue())
        self.assertFalse(out.exists())


if __name__ == "__main__":
    unittest.main()
