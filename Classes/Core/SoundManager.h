// Plays background music and sound effects by key. The sound template names the file behind a key; the manager adds
// the extension and honours the player's two switches, music and effects, which persist in the user defaults.
#pragma once

#include "Core/ScriptTemplate.h"
#include "Core/Singleton.h"

#include <stage/Audio.h>

#include <cstdint>
#include <string>

class CSoundManager : public Singleton<CSoundManager>, public CScriptTemplate
{
public:
    using EffectId = stage::audio::EffectId;
    /// What the effect calls give when nothing was played.
    static constexpr EffectId NoEffect = 0xFFFFFFFF;

    CSoundManager();
    ~CSoundManager() override;

    /// Remembers the key's music even with music off, so that switching music on plays it.
    void playBackgroundMusicWithKey(const std::string& key, bool loop);
    void playBackgroundMusic(const std::string& file, bool loop);
    void preloadBackgroundMusicWithKey(const std::string& key);
    void preloadBackgroundMusic(const std::string& file);
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void rewindBackgroundMusic();
    bool isBackgroundMusicPlaying() const;

    EffectId playEffectWithKey(const std::string& key, bool loop);
    EffectId playEffect(const std::string& file, bool loop);
    void preloadEffectWithKey(const std::string& key);
    void preloadEffect(const std::string& file);
    void stopEffect(EffectId id);
    void pauseEffect(EffectId id);
    void resumeEffect(EffectId id);
    void unloadEffect(const std::string& file);
    void pauseAllEffects();
    void resumeAllEffects();
    void stopAllEffects();

    void setMusicState(bool on);
    void setEffectState(bool on);
    bool getMusicState() const { return bMusicState; }
    bool getEffectState() const { return bEffectState; }

    void setBackgroundMusicVolume(float volume);
    void addBackgroundMusicVolume(float delta);
    void subBackgroundMusicVolume(float delta);
    void setEffectsVolume(float volume);
    void addEffectsVolume(float delta);
    void subEffectsVolume(float delta);

    std::string getMusicFileFormat() const { return currentMusicFileFormat; }
    std::string getEffectFileFormat() const { return currentEffectFileFormat; }

private:
    /// The key's file with the extension, or the empty text for a key that the sound template lacks.
    static std::string fileOf(const std::string& key, const std::string& format);

    bool bMusicState;
    bool bEffectState;
    std::string currentBgMusic;
    bool currentBgMusicIsLoop = true;
    std::string currentMusicFileFormat = ".mp3";
    std::string currentEffectFileFormat = ".ogg";
    std::string strAudioPath;
};
