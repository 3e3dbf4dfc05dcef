// Background music and sound effects, by asset path. Without a sound device everything works the same, in silence.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace stage::audio
{

using EffectId = std::uint32_t;

void preloadMusic(const std::string& file);
void playMusic(const std::string& file, bool loop);
void stopMusic();
void pauseMusic();
void resumeMusic();
void rewindMusic();
bool isMusicPlaying();
/// Volumes run from 0 to 1.
void setMusicVolume(float volume);
float musicVolume();

void preloadEffect(const std::string& file);
void unloadEffect(const std::string& file);
/// The effect's id for the calls below, heard or not; 0 when the file is missing, which is reported as a faulty asset.
EffectId playEffect(const std::string& file, bool loop);
void stopEffect(EffectId id);
void pauseEffect(EffectId id);
void resumeEffect(EffectId id);
void stopAllEffects();
void pauseAllEffects();
void resumeAllEffects();
void setEffectsVolume(float volume);
float effectsVolume();

/// Opens the sound device; until then, or if there is none, nothing is heard.
void open();
void close();

/// Tells of every music and effect that starts, heard or not.
void setPlayObserver(std::function<void(const std::string& file)> observer);

}
