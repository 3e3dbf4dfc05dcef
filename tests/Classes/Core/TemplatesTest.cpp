/*
 * Loads the XML tables for images, sounds, texts and messages and checks what a key returns. Most
 * tests write their own files through an AssetFolder, call init() with a path and then read
 * values; one test reads the shipped assets instead. An unknown key gives an empty string in all
 * four tables. Image and sound paths also depend on the language set, while texts come from
 * whichever language files were loaded.
 */
#include "Core/ImageTemplate.h"
#include "Core/LanguageManager.h"
#include "Core/LanguageTemplate.h"
#include "Core/MessageTemplate.h"
#include "Core/SoundTemplate.h"

#include "Classes/Core/AssetFolder.h"
#include "Classes/ReleaseServices.h"

#include <gmock/gmock.h>

namespace
{

TEST(Templates, PathsPutTheirFirstLagInTheLanguage)
{
    const AssetFolder assets;
    // The three entries cover a path that starts with lag, one that holds it twice and one without
    // it.
    assets.write("script/ImageConfig.xml", R"(<root><img_top_1_0>lag/top/store.png</img_top_1_0>
        <twice>lag/lag.png</twice><plain>common/x.png</plain></root>)");
    CImageTemplate images;
    images.init("script/ImageConfig.xml");
    images.setLanguage("de_DE");
    // An empty code is ignored, so de_DE stays in force.
    images.setLanguage("");
    // In the entry "twice" only the folder is replaced: lag/lag.png becomes de_DE/lag.png.
    const std::pair<std::string, std::string> cases[] = {
        {"img_top_1_0", "de_DE/top/store.png"}, {"twice", "de_DE/lag.png"}, {"plain", "common/x.png"}, {"missing", ""}};
    for (const auto& [key, path] : cases)
        EXPECT_EQ(images.getValue(key), path) << key;

    assets.write("script/SoundConfig.xml", "<root><audio_back>sound/lag/back</audio_back></root>");
    CSoundTemplate sounds;
    // Before init() the table is empty, and asking it is allowed.
    EXPECT_EQ(sounds.getValue("audio_back"), "");
    sounds.init("script/SoundConfig.xml");
    // No language was set on this table, so ignoring the empty code leaves its default, en_US. The
    // lag is also found in the middle of a path.
    sounds.setLanguage("");
    EXPECT_EQ(sounds.getValue("audio_back"), "sound/en_US/back");
}

TEST(Templates, MissingAndBrokenFilesLeaveThemEmpty)
{
    const AssetFolder assets;
    // The entry itself is complete, but the root is never closed. The whole file is refused, so
    // the key must not be found.
    assets.write("script/SoundConfig.xml", "<root><audio_back>sound/back</audio_back>");
    assets.write("en_US/language.xml", "<language><List Id='a' t='A'/>");
    CSoundTemplate sounds;
    sounds.init("script/SoundConfig.xml");
    // A file that does not exist is no error for the caller either; the table just stays empty.
    sounds.init("script/Missing.xml");
    EXPECT_EQ(sounds.getValue("audio_back"), "");
    CLanguageTemplate texts;
    texts.init("en_US/language.xml");
    texts.init("de_DE/language.xml");
    EXPECT_EQ(texts.getValue("a"), "");
    CMessageTemplate messages;
    messages.init("en_US/MessageConfig.xml");
    EXPECT_EQ(messages.getValue(1, "id"), "");
}

TEST(Templates, TheFirstTextOfAKeyWinsAcrossFiles)
{
    const AssetFolder assets;
    // Only List elements with both Id and t count. The Other element, the entry without a text and
    // the one without a key are left out, and the second Word_OK loses to the first.
    assets.write("en_US/language.xml", R"(<language><List Id="Word_OK" t="OK"/><Other Id="x" t="x"/>
        <List Id="Word_OK" t="Okay"/><List Id="noText"/><List t="no key"/><List Id="msgbox_4" t="%s &amp; more"/>
        </language>)");
    // The name of the root element does not matter.
    assets.write("de_DE/language.xml", R"(<sprache><List Id="Word_OK" t="Gut"/><List Id="Agree" t="Ja"/></sprache>)");
    CLanguageTemplate texts;
    texts.init("en_US/language.xml");
    // A second init() adds to the table instead of replacing it: Agree is new and is taken,
    // Word_OK keeps "OK" from the first file.
    texts.init("de_DE/language.xml");
    // The entity in msgbox_4 arrives decoded. The empty key finds nothing, although one List has a
    // text and no Id.
    const std::pair<std::string, std::string> cases[] = {{"Word_OK", "OK"}, {"Agree", "Ja"}, {"msgbox_4", "%s & more"},
                                                         {"x", ""},         {"noText", ""},  {"", ""}};
    for (const auto& [key, text] : cases)
        EXPECT_EQ(texts.getValue(key), text) << key;
}

TEST(Templates, MessagesKeepAllTheirAttributesByTheFirstId)
{
    const AssetFolder assets;
    // The second message with id 7 is dropped whole, not merged into the first, and the one
    // without an id cannot be reached.
    assets.write("en_US/MessageConfig.xml", R"(<messages><Message id="7" kind="notice" text="Hello"/>
        <Message id="7" kind="second"/><Message kind="no id"/></messages>)");
    CMessageTemplate messages;
    messages.init("en_US/MessageConfig.xml");
    EXPECT_EQ(messages.getValue(7, "kind"), "notice");
    // The id is kept as an attribute like the others and reads back as text.
    EXPECT_EQ(messages.getValue(7, "id"), "7");
    EXPECT_EQ(messages.getValue(7, "missing"), "");
    EXPECT_EQ(messages.getValue(8, "kind"), "");
}

/// The process's own language manager and table, fresh as at start-up, and let go again after the test.
struct ProcessTexts : testing::Test
{
    ProcessTexts() { releaseEach<CLanguageManager, CLanguageTemplate>(); }
    ~ProcessTexts() override { releaseEach<CLanguageManager, CLanguageTemplate>(); }
};

TEST_F(ProcessTexts, TheLanguageManagerLoadsATableOncePerChange)
{
    const AssetFolder assets;
    assets.write("fr_FR/language.xml", R"(<l><List Id="Agree" t="Oui"/></l>)");
    CLanguageManager::instance()->setLanguage("fr_FR");
    EXPECT_EQ(CLanguageManager::instance()->getLanguage(), "fr_FR");
    EXPECT_EQ(CLanguageTemplate::instance()->getValue("Agree"), "Oui");

    // The same code again reads nothing: a new key in the file stays unknown.
    assets.write("fr_FR/language.xml", R"(<l><List Id="Refuse" t="Non"/></l>)");
    // Loading adds to the table, so a second read of the file would have made Refuse known. The
    // empty answer shows that the file was not opened again.
    CLanguageManager::instance()->setLanguage("fr_FR");
    EXPECT_EQ(CLanguageTemplate::instance()->getValue("Refuse"), "");
}

}

namespace
{

TEST(Templates, TheShippedFilesHoldTheKeysInUse)
{
    // Three levels up from the folder of this source file lies the folder that holds assets. The
    // test therefore needs the source tree in place at the path it was built from.
    stage::files::setAssetFolders({std::filesystem::path(__FILE__).parent_path() / "../../../assets"});
    CSoundTemplate sounds;
    sounds.init("script/SoundConfig.xml");
    // A key passes if it has a path; whether a sound file exists there is not checked. A key newly
    // used by the game belongs in this list too.
    for (const char* key : {"audio_back",
                            "audio_button",
                            "audio_return",
                            "audio_dialog",
                            "goldrain",
                            "audio_sit",
                            "audio_raise",
                            "audio_onturn",
                            "audio_raisegirl",
                            "audio_callgirl",
                            "audio_checkgirl",
                            "audio_foldgirl",
                            "audio_allingirl",
                            "audio_allinboy",
                            "audio_hechip",
                            "audio_chip",
                            "audio_chipfly",
                            "audio_fapaib",
                            "audio_fapai3",
                            "audio_dongdong",
                            "audio_warning",
                            "audio_ying",
                            "audio_lose",
                            "audio_fly",
                            "rose",
                            "water",
                            "bomb",
                            "cock",
                            "best",
                            "tomato",
                            "jiaohudonghua"})
        EXPECT_NE(sounds.getValue(key), "") << key;
    // The players' calls are spoken in the language.
    EXPECT_EQ(sounds.getValue("audio_callgirl"), "sound/en_US/audio_callgirl");
    // The language is put in when a value is read, so a change takes effect without another
    // init().
    sounds.setLanguage("ja_JP");
    EXPECT_EQ(sounds.getValue("audio_callgirl"), "sound/ja_JP/audio_callgirl");

    CImageTemplate images;
    images.init("script/ImageConfig.xml");
    // Four prefixes with three endings make twelve keys, from img_plaz_1_0 to img_top_1_2.
    for (const char* hall : {"img_plaz_1_", "img_plaz_2_", "img_plaz_3_", "img_top_1_"})
        for (const char look : {'0', '1', '2'})
            EXPECT_NE(images.getValue(hall + std::string(1, look)), "") << hall << look;

    CLanguageTemplate texts;
    texts.init("en_US/language.xml");
    // Text keys are strings even when they look like numbers, whereas messages are looked up by an
    // integer.
    for (const char* key : {"Dialog_Title", "Word_OK", "Word_Cancel", "Agree", "Refuse", "msgbox_9", "2030", "2033"})
        EXPECT_NE(texts.getValue(key), "") << key;
    CMessageTemplate messages;
    messages.init("en_US/MessageConfig.xml");
    // Asking a message for its own id shows that the entry exists, whatever its other attributes
    // are.
    EXPECT_EQ(messages.getValue(2030, "id"), "2030");
    // The folders are set for the whole process and would otherwise stay in effect for the tests
    // that follow.
    stage::files::setAssetFolders({});
}

}
