/*
 * Plays music and effects by key through CSoundManager and records which files reach the audio
 * layer. The fixture loads a small key table into the shared CSoundTemplate and installs an
 * observer that collects the played files. Tests create their manager afterwards, act on it, and
 * take the collected names after each step. The on and off switches and the volumes are checked
 * where they end up, in the stored defaults and the audio layer.
 */
#include "Core/SoundManager.h"
#include "Core/SoundTemplate.h"

#include "Classes/Core/AssetFolder.h"

#include <stage/Log.h>
#include <stage/UserDefaults.h>

#include <gmock/gmock.h>

namespace
{

using testing::ElementsAre;
using testing::IsEmpty;

struct Sounds : testing::Test
{
    Sounds()
    {
        // The paths carry no extension, because the manager adds one for music and another for
        // effects. The key audio_gone is listed but gets no file.
        assets.write("script/SoundConfig.xml", R"(<root><audio_back>sound/back</audio_back>
            <audio_button>sound/button</audio_button><audio_gone>sound/gone</audio_gone></root>)");
        assets.write("sound/back.mp3", "");
        assets.write("sound/button.ogg", "");
        CSoundTemplate::instance()->init("script/SoundConfig.xml");
        stage::audio::setPlayObserver([this](const std::string& file) { played.push_back(file); });
    }
    ~Sounds() override
    {
        // The observer holds the address of this fixture, so it has to be removed before the
        // fixture is gone.
        stage::audio::setPlayObserver({});
        stage::audio::stopMusic();
    }

    // Hands over the names and empties the list, so each check sees only what was played since the
    // one before.
    std::vector<std::string> take() { return std::exchange(played, {}); }

    AssetFolder assets;
    std::vector<std::string> played;
};

TEST_F(Sounds, MusicOffRemembersTheMusicForWhenItIsSwitchedOn)
{
    CSoundManager sounds;
    sounds.setMusicState(false);
    // Nothing plays while music is off, but the key is kept: switching on below starts this music
    // without another call.
    sounds.playBackgroundMusicWithKey("audio_back", false);
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_FALSE(sounds.isBackgroundMusicPlaying());

    sounds.setMusicState(true);
    EXPECT_THAT(take(), ElementsAre("sound/back.mp3"));
    EXPECT_TRUE(sounds.isBackgroundMusicPlaying());
    // Switching on what is already on must not start the music a second time.
    sounds.setMusicState(true);
    EXPECT_THAT(take(), IsEmpty());

    // The switch persists, and a new manager starts with it.
    sounds.setMusicState(false);
    EXPECT_FALSE(sounds.isBackgroundMusicPlaying());
    EXPECT_FALSE(CSoundManager().getMusicState());
    EXPECT_FALSE(stage::defaults::getBool("musicState", true));
}

TEST_F(Sounds, EffectsPlayByKeyUnlessSwitchedOffOrUnknown)
{
    CSoundManager sounds;
    EXPECT_NE(sounds.playEffectWithKey("audio_button", false), CSoundManager::NoEffect);
    EXPECT_THAT(take(), ElementsAre("sound/button.ogg"));

    // An unknown key is silent in all three calls: no effect id, no preload failure, no music.
    EXPECT_EQ(sounds.playEffectWithKey("audio_missing", false), CSoundManager::NoEffect);
    sounds.preloadEffectWithKey("audio_missing");
    sounds.playBackgroundMusicWithKey("audio_missing", true);
    EXPECT_THAT(take(), IsEmpty());

    sounds.setEffectState(false);
    EXPECT_EQ(sounds.playEffectWithKey("audio_button", false), CSoundManager::NoEffect);
    EXPECT_THAT(take(), IsEmpty());
    EXPECT_FALSE(stage::defaults::getBool("effectState", true));
}

TEST_F(Sounds, AKeyWhoseFileIsMissingIsReportedAndPlaysNothing)
{
    std::vector<std::string> faults;
    stage::setAssetFaultSink([&](std::string_view fault) { faults.emplace_back(fault); });
    CSoundManager sounds;
    sounds.playEffectWithKey("audio_gone", false);
    sounds.playBackgroundMusicWithKey("audio_gone", true);
    // The sink refers to the local vector and must be taken out before that goes out of scope.
    stage::setAssetFaultSink({});
    EXPECT_THAT(take(), IsEmpty());
    // The order follows the calls: the effect looked for .ogg, the music for .mp3.
    EXPECT_THAT(faults, ElementsAre(testing::HasSubstr("sound/gone.ogg"), testing::HasSubstr("sound/gone.mp3")));
}

TEST_F(Sounds, ResumingBringsBackOnlyMusicThatWasPlaying)
{
    CSoundManager sounds;
    // With no music started before, there is nothing to bring back.
    sounds.resumeBackgroundMusic();
    EXPECT_FALSE(sounds.isBackgroundMusicPlaying());

    sounds.playBackgroundMusicWithKey("audio_back", true);
    sounds.pauseBackgroundMusic();
    EXPECT_FALSE(sounds.isBackgroundMusicPlaying());
    sounds.resumeBackgroundMusic();
    EXPECT_TRUE(sounds.isBackgroundMusicPlaying());
}

TEST_F(Sounds, StartsAtHalfVolumeAndKeepsVolumesInRange)
{
    CSoundManager sounds;
    EXPECT_FLOAT_EQ(stage::audio::musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(stage::audio::effectsVolume(), 0.5f);
    // 0.5 + 0.8 would be 1.3 and stops at 1.0, while 0.5 - 0.2 gives 0.3 unchanged.
    sounds.addBackgroundMusicVolume(0.8f);
    sounds.subEffectsVolume(0.2f);
    EXPECT_FLOAT_EQ(stage::audio::musicVolume(), 1.0f);
    EXPECT_FLOAT_EQ(stage::audio::effectsVolume(), 0.3f);
    EXPECT_EQ(sounds.getMusicFileFormat(), ".mp3");
    EXPECT_EQ(sounds.getEffectFileFormat(), ".ogg");
}

}
