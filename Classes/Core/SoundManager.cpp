/*
 * Resolves sound keys to files through CSoundTemplate and hands them to the engine's audio
 * functions. The methods that take a key go on to those that take a file, and there the playing
 * ones check the music or effect switch; preloading, pausing, stopping and volume calls ignore the
 * switches. The sound template has to be loaded first, since until then no key resolves to a file.
 */
#include "Core/SoundManager.h"

#include "Core/SoundTemplate.h"

#include <stage/UserDefaults.h>

namespace audio = stage::audio;

namespace
{

constexpr std::string_view MusicKey = "musicState";
constexpr std::string_view EffectKey = "effectState";
constexpr float StartingVolume = 0.5f;

}

// Both switches count as on until the player has stored a choice. The volumes are not stored, so
// each new instance starts at half.
CSoundManager::CSoundManager()
    : bMusicState(stage::defaults::getBool(MusicKey, true)), bEffectState(stage::defaults::getBool(EffectKey, true))
{
    audio::setMusicVolume(StartingVolume);
    audio::setEffectsVolume(StartingVolume);
}

CSoundManager::~CSoundManager()
{
    audio::close();
}

std::string CSoundManager::fileOf(const std::string& key, const std::string& format)
{
    const std::string file = CSoundTemplate::instance()->getValue(key);
    // An unknown key must stay empty: with the extension added it would become ".mp3" and pass the
    // callers' test for an empty name.
    return file.empty() ? file : file + format;
}

void CSoundManager::playBackgroundMusicWithKey(const std::string& key, bool loop)
{
    const std::string file = fileOf(key, currentMusicFileFormat);
    if (file.empty())
        return;
    // Set before playBackgroundMusic looks at the switch, so the music is remembered even when it
    // may not play. An unknown key has returned by now and leaves the earlier music remembered.
    currentBgMusic = file;
    playBackgroundMusic(file, loop);
}

void CSoundManager::playBackgroundMusic(const std::string& file, bool loop)
{
    // Music started directly by file is not remembered, so setMusicState cannot bring it back.
    if (!file.empty() && bMusicState)
        audio::playMusic(file, loop);
}

void CSoundManager::preloadBackgroundMusicWithKey(const std::string& key)
{
    if (const std::string file = fileOf(key, currentMusicFileFormat); !file.empty())
        preloadBackgroundMusic(file);
}

void CSoundManager::preloadBackgroundMusic(const std::string& file)
{
    audio::preloadMusic(file);
}

void CSoundManager::stopBackgroundMusic()
{
    audio::stopMusic();
}

void CSoundManager::pauseBackgroundMusic()
{
    audio::pauseMusic();
}

void CSoundManager::resumeBackgroundMusic()
{
    audio::resumeMusic();
}

void CSoundManager::rewindBackgroundMusic()
{
    audio::rewindMusic();
}

bool CSoundManager::isBackgroundMusicPlaying() const
{
    return audio::isMusicPlaying();
}

CSoundManager::EffectId CSoundManager::playEffectWithKey(const std::string& key, bool loop)
{
    const std::string file = fileOf(key, currentEffectFileFormat);
    return file.empty() ? NoEffect : playEffect(file, loop);
}

CSoundManager::EffectId CSoundManager::playEffect(const std::string& file, bool loop)
{
    // NoEffect therefore stands for a switched-off effect as well as for a missing file.
    if (file.empty() || !bEffectState)
        return NoEffect;
    return audio::playEffect(file, loop);
}

void CSoundManager::preloadEffectWithKey(const std::string& key)
{
    if (const std::string file = fileOf(key, currentEffectFileFormat); !file.empty())
        preloadEffect(file);
}

void CSoundManager::preloadEffect(const std::string& file)
{
    audio::preloadEffect(file);
}

void CSoundManager::stopEffect(EffectId id)
{
    audio::stopEffect(id);
}

void CSoundManager::pauseEffect(EffectId id)
{
    audio::pauseEffect(id);
}

void CSoundManager::resumeEffect(EffectId id)
{
    audio::resumeEffect(id);
}

void CSoundManager::unloadEffect(const std::string& file)
{
    audio::unloadEffect(file);
}

void CSoundManager::pauseAllEffects()
{
    audio::pauseAllEffects();
}

void CSoundManager::resumeAllEffects()
{
    audio::resumeAllEffects();
}

void CSoundManager::stopAllEffects()
{
    audio::stopAllEffects();
}

void CSoundManager::setMusicState(bool on)
{
    stage::defaults::setBool(MusicKey, on);
    // Has to be set before playBackgroundMusic is called below, which would otherwise still see
    // the old state and play nothing. Music that is already playing is not started again.
    bMusicState = on;
    if (!on)
        stopBackgroundMusic();
    // The remembered music always comes back looped.
    else if (!isBackgroundMusicPlaying() && !currentBgMusic.empty())
        playBackgroundMusic(currentBgMusic, currentBgMusicIsLoop);
}

void CSoundManager::setEffectState(bool on)
{
    stage::defaults::setBool(EffectKey, on);
    bEffectState = on;
    // The switch only holds back new effects, so those already sounding are stopped here.
    // Switching on again does not restart them.
    if (!on)
        stopAllEffects();
}

void CSoundManager::setBackgroundMusicVolume(float volume)
{
    audio::setMusicVolume(volume);
}

void CSoundManager::addBackgroundMusicVolume(float delta)
{
    // Works from the engine's current volume, as the manager keeps none of its own: from 0.5, a
    // delta of 0.2 asks for 0.7. No range is checked here.
    audio::setMusicVolume(audio::musicVolume() + delta);
}

void CSoundManager::subBackgroundMusicVolume(float delta)
{
    audio::setMusicVolume(audio::musicVolume() - delta);
}

void CSoundManager::setEffectsVolume(float volume)
{
    audio::setEffectsVolume(volume);
}

void CSoundManager::addEffectsVolume(float delta)
{
    audio::setEffectsVolume(audio::effectsVolume() + delta);
}

void CSoundManager::subEffectsVolume(float delta)
{
    audio::setEffectsVolume(audio::effectsVolume() - delta);
}
