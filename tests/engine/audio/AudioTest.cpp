/*
 * Checks music and effects through the audio functions, and against SDL_mixer itself where a
 * device is open. The same tests run with and without a device, because the game must see the same
 * playing state and effect ids either way. SetUp picks the driver before opening the sound, and
 * collects asset faults for the tests to compare. The audio state is shared by the whole process,
 * so TearDown stops the sounds and drops the callbacks.
 */
#include "stage/Audio.h"
#include "stage/Files.h"
#include "stage/Log.h"

#include <SDL_mixer.h>
#include <gmock/gmock.h>

#include <cstdlib>

namespace
{

using namespace stage;
using testing::ElementsAre;

/// Runs each test with the dummy sound device, which plays in silence, and with none at all.
struct Sound : testing::TestWithParam<const char*>
{
    void SetUp() override
    {
        // The sounds lie in a folder beside this source file.
        files::setAssetFolders({files::Path(__FILE__).parent_path() / "sounds"});
        setAssetFaultSink([this](std::string_view fault) { faults.emplace_back(fault); });
        // Must come before the open, since SDL looks at this variable when it starts its audio.
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        audio::open();
    }

    void TearDown() override
    {
        audio::stopMusic();
        audio::stopAllEffects();
        // The observer may refer to locals of the test body, which are gone by now, so it must not
        // stay for the next test.
        audio::setPlayObserver({});
        audio::close();
        setAssetFaultSink({});
    }

    static bool hasDevice() { return std::string_view(GetParam()) == "dummy"; }

    std::vector<std::string> faults;
};

INSTANTIATE_TEST_SUITE_P(Devices, Sound, testing::Values("dummy", "none"));

TEST_P(Sound, MusicPlaysPausesResumesAndStops)
{
    EXPECT_FALSE(audio::isMusicPlaying());
    audio::resumeMusic();
    EXPECT_FALSE(audio::isMusicPlaying()) << "music that never started stays silent";

    audio::preloadMusic("theme.mp3");
    audio::playMusic("theme.mp3", true);
    EXPECT_TRUE(audio::isMusicPlaying());
    audio::pauseMusic();
    EXPECT_FALSE(audio::isMusicPlaying());
    // Rewinding paused music must not set it going; the resume does that.
    audio::rewindMusic();
    audio::resumeMusic();
    EXPECT_TRUE(audio::isMusicPlaying());
    audio::stopMusic();
    EXPECT_FALSE(audio::isMusicPlaying());
    // Unlike a pause, a stop leaves nothing to resume.
    audio::resumeMusic();
    EXPECT_FALSE(audio::isMusicPlaying());
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_P(Sound, EffectsHaveTheirOwnIdsAndEveryControlIsSafe)
{
    audio::preloadEffect("click.ogg");
    const audio::EffectId first = audio::playEffect("click.ogg", false);
    const audio::EffectId looped = audio::playEffect("click.ogg", true);
    // An id of 0 is the answer for an effect that could not be played, so a real one must differ
    // from it.
    EXPECT_NE(first, 0u);
    EXPECT_NE(looped, 0u);
    EXPECT_NE(first, looped);

    audio::pauseEffect(looped);
    audio::resumeEffect(looped);
    audio::pauseAllEffects();
    audio::resumeAllEffects();
    audio::stopEffect(first);
    audio::stopEffect(looped);
    // An id that was not handed out here, and then the id 0, must both be ignored without a fault.
    audio::stopEffect(12345);
    audio::pauseEffect(0);
    audio::unloadEffect("click.ogg");
    audio::unloadEffect("never-loaded.ogg");
    // The effect was unloaded above, so playing it has to load it again.
    EXPECT_NE(audio::playEffect("click.ogg", false), 0u);
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_P(Sound, VolumesRunFromZeroToOne)
{
    // Values outside the range go to the nearer end. NAN needs its own care, because comparisons
    // with it are false and a plain clamp would let it through.
    for (const auto& [asked, kept] : std::vector<std::pair<float, float>>{{0.5f, 0.5f}, {2, 1}, {-1, 0}, {NAN, 0}})
    {
        audio::setMusicVolume(asked);
        audio::setEffectsVolume(asked);
        EXPECT_EQ(audio::musicVolume(), kept) << asked;
        EXPECT_EQ(audio::effectsVolume(), kept) << asked;
    }
    // TearDown sets no volume, so full volume is put back here for the tests that follow.
    audio::setEffectsVolume(1);
    audio::setMusicVolume(1);
}

TEST_P(Sound, TheObserverHearsOfEverySoundThatStarts)
{
    std::vector<std::string> heard;
    audio::setPlayObserver([&](const std::string& file) { heard.push_back(file); });
    audio::playMusic("theme.mp3", true);
    audio::playEffect("click.ogg", false);
    audio::preloadEffect("click.ogg");
    audio::playEffect("click.ogg", true);
    // Four calls give three entries, because a preload starts no sound.
    EXPECT_THAT(heard, ElementsAre("theme.mp3", "click.ogg", "click.ogg"));
    EXPECT_THAT(faults, testing::IsEmpty());
}

TEST_P(Sound, AMissingSoundIsAFaultAndPlaysNothing)
{
    std::vector<std::string> heard;
    audio::setPlayObserver([&](const std::string& file) { heard.push_back(file); });
    EXPECT_EQ(audio::playEffect("missing.ogg", false), 0u);
    audio::playMusic("missing.mp3", true);
    audio::preloadEffect("missing.ogg");
    EXPECT_FALSE(audio::isMusicPlaying());
    EXPECT_THAT(heard, testing::IsEmpty());
    // The effect, the music and the preload each report one fault, with or without a device.
    EXPECT_EQ(faults.size(), 3u);
}

TEST_P(Sound, AFileThatIsNoSoundIsAFaultWhenThereIsADeviceToDecodeIt)
{
    // The path leads from the sounds folder back to this source file, which exists but cannot be
    // decoded.
    const audio::EffectId effect = audio::playEffect("../AudioTest.cpp", false);
    audio::playMusic("../AudioTest.cpp", true);
    if (!hasDevice())
    {
        // Nothing is decoded without a device, so the file passes for a sound.
        EXPECT_NE(effect, 0u);
        EXPECT_TRUE(audio::isMusicPlaying());
        EXPECT_THAT(faults, testing::IsEmpty());
        return;
    }
    EXPECT_FALSE(audio::isMusicPlaying());
    EXPECT_THAT(faults, ElementsAre(testing::StartsWith("effect \"../AudioTest.cpp\" is broken"),
                                    testing::StartsWith("music \"../AudioTest.cpp\" is broken")));
}

TEST_P(Sound, WithADeviceTheMixerIsToldAndWithoutOneNothingIsOpen)
{
    int frequency = 0, speakers = 0;
    Uint16 format = 0;
    // Mix_QuerySpec gives 0 when no device is open.
    ASSERT_EQ(Mix_QuerySpec(&frequency, &format, &speakers) != 0, hasDevice());
    if (!hasDevice())
        return;

    audio::playMusic("theme.mp3", true);
    // SDL_mixer counts paused music as playing, so the pause is asked for separately.
    EXPECT_TRUE(Mix_PlayingMusic());
    audio::pauseMusic();
    EXPECT_TRUE(Mix_PausedMusic());
    audio::playMusic("theme.mp3", false);
    EXPECT_FALSE(Mix_PausedMusic()) << "new music is heard even after a pause";
    audio::stopMusic();
    EXPECT_FALSE(Mix_PlayingMusic());

    // Both effects loop, so neither can end by itself while the channels are counted.
    const audio::EffectId effect = audio::playEffect("click.ogg", true);
    const audio::EffectId other = audio::playEffect("click.ogg", true);
    EXPECT_EQ(Mix_Playing(-1), 2);
    audio::pauseEffect(effect);
    EXPECT_EQ(Mix_Paused(-1), 1);
    audio::stopEffect(effect);
    // Paused channels count as playing, so this drops from 2 to 1 because of the stop, not the
    // pause.
    EXPECT_EQ(Mix_Playing(-1), 1);
    audio::unloadEffect("click.ogg");
    EXPECT_EQ(Mix_Playing(-1), 0) << "an effect that is unloaded stops first";
    audio::stopEffect(other);

    audio::setMusicVolume(0.5f);
    audio::setEffectsVolume(0.25f);
    // A volume of -1 asks without changing anything. Of a maximum of 128, one half is 64 and one
    // quarter is 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    EXPECT_EQ(Mix_Volume(-1, -1), MIX_MAX_VOLUME / 4);
    audio::setMusicVolume(1);
    audio::setEffectsVolume(1);
}

TEST_P(Sound, OpeningAndClosingAgainIsHarmless)
{
    audio::open();
    audio::playMusic("theme.mp3", true);
    // Closing shuts the device but keeps the music's state, which the next open picks up again.
    audio::close();
    audio::close();
    EXPECT_TRUE(audio::isMusicPlaying()) << "the game goes on in silence";
    EXPECT_NE(audio::playEffect("click.ogg", false), 0u);

    audio::open();
    EXPECT_TRUE(audio::isMusicPlaying());
    EXPECT_EQ(Mix_PlayingMusic() != 0, hasDevice()) << "the music goes on aloud";
    EXPECT_THAT(faults, testing::IsEmpty());
}

}

namespace
{

TEST(SoundDevice, TheSoundLibraryKeepsTheTerminalQuiet)
{
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    // The capture works on the process's error stream itself, so messages printed by C libraries
    // are caught too.
    testing::internal::CaptureStderr();
    stage::audio::open();
    stage::audio::close();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

}
