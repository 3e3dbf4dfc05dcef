#include "stage/Audio.h"

#include "base/Owned.h"
#include "stage/Files.h"
#include "stage/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <map>
#include <vector>

namespace stage::audio
{
namespace
{

constexpr int Frequency = 44100;
constexpr int SpeakerCount = 2;
constexpr int BufferFrames = 1024;
constexpr int MixingChannels = 32;
constexpr int Forever = -1;
constexpr int Once = 0;
constexpr int AnyChannel = -1;
constexpr int AllChannels = -1;
constexpr EffectId NoEffect = 0;
constexpr float DefaultVolume = 1;

using Chunk = Owned<Mix_Chunk, Mix_FreeChunk>;
using Music = Owned<Mix_Music, Mix_FreeMusic>;

float clampedVolume(float volume)
{
    // Also turns a NaN into silence.
    return volume >= 0 ? std::min(volume, 1.0f) : 0;
}

int mixerVolume(float volume)
{
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

/// Sends the sound library's complaints, which it writes to the terminal when there is no sound card, to the log.
extern "C" void logAlsaMessage(const char* file, int line, const char* function, int, const char* pattern, ...)
{
    std::array<char, 512> message{};
    va_list arguments;
    va_start(arguments, pattern);
    std::vsnprintf(message.data(), message.size(), pattern, arguments);
    va_end(arguments);
    log("Audio %s:%d %s: %s", file ? file : "", line, function ? function : "", message.data());
}

void quietenAlsa()
{
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    // The library is loaded here as the mixer would load it, and stays for as long as the process runs.
    static void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_GLOBAL);
    if (!library)
        return;
    if (auto setHandler = reinterpret_cast<int (*)(Handler)>(dlsym(library, "snd_lib_error_set_handler")))
        setHandler(logAlsaMessage);
}

/// The state of the sound, kept the same with a device or without one; the mixer is told only when there is one.
class Mixer
{
public:
    void open();
    void close();

    void preloadMusic(const std::string& file);
    void playMusic(const std::string& file, bool loop);
    void stopMusic();
    void pauseMusic();
    void resumeMusic();
    void rewindMusic();
    bool isMusicPlaying() const;
    void setMusicVolume(float volume);
    float musicVolume() const { return m_musicVolume; }

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);
    EffectId playEffect(const std::string& file, bool loop);
    /// Applies an operation to the mixing channel that still plays the effect, if any.
    void onEffect(EffectId id, void (*operation)(int channel));
    void onAllEffects(void (*operation)(int channel));
    void setEffectsVolume(float volume);
    float effectsVolume() const { return m_effectsVolume; }

    void setPlayObserver(std::function<void(const std::string&)> observer) { m_observer = std::move(observer); }

private:
    /// Whether the file is there; a missing one is a faulty asset.
    static bool isThere(const std::string& file);
    /// Tells the observer, once the file is known to be there.
    bool starts(const std::string& file);
    Mix_Music* musicFor(const std::string& file);
    Mix_Chunk* chunkFor(const std::string& file);
    /// Has the device play the music that the game is playing, heard or not.
    void startMusic();

    bool m_open = false;
    std::map<std::string, Music, std::less<>> m_musics;
    std::map<std::string, Chunk, std::less<>> m_chunks;
    std::string m_musicFile;
    bool m_musicLoops = false;
    bool m_musicOn = false;
    bool m_musicPaused = false;
    float m_musicVolume = DefaultVolume;
    float m_effectsVolume = DefaultVolume;
    EffectId m_lastEffect = NoEffect;
    /// The effect that each mixing channel plays or played last.
    std::vector<EffectId> m_channelEffects;
    std::function<void(const std::string&)> m_observer;
};

void Mixer::open()
{
    if (m_open)
        return;
    quietenAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        log("Audio::open no sound device, so the game is silent: %s", SDL_GetError());
        return;
    }
    if (constexpr int Formats = MIX_INIT_OGG | MIX_INIT_MP3; (Mix_Init(Formats) & Formats) != Formats)
        log("Audio::open cannot decode every sound format: %s", Mix_GetError());
    if (Mix_OpenAudio(Frequency, MIX_DEFAULT_FORMAT, SpeakerCount, BufferFrames) != 0)
    {
        log("Audio::open the sound device did not open, so the game is silent: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    m_open = true;
    Mix_AllocateChannels(MixingChannels);
    m_channelEffects.assign(MixingChannels, NoEffect);
    Mix_VolumeMusic(mixerVolume(m_musicVolume));
    Mix_Volume(AllChannels, mixerVolume(m_effectsVolume));
    // Music asked for in silence is heard from now on; effects were short and are over.
    startMusic();
}

void Mixer::close()
{
    if (!m_open)
        return;
    Mix_HaltMusic();
    Mix_HaltChannel(AllChannels);
    // The sounds belong to the device's format, so they go with it; they load again when next asked for.
    m_musics.clear();
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_open = false;
    m_channelEffects.clear();
}

bool Mixer::isThere(const std::string& file)
{
    if (files::exists(file))
        return true;
    reportAssetFault(format("sound \"%s\" is missing", file));
    return false;
}

bool Mixer::starts(const std::string& file)
{
    if (!isThere(file))
        return false;
    if (m_observer)
        m_observer(file);
    return true;
}

Mix_Music* Mixer::musicFor(const std::string& file)
{
    if (const auto kept = m_musics.find(file); kept != m_musics.end())
        return kept->second.get();
    Music music(Mix_LoadMUS(files::resolve(file).value_or(files::Path()).c_str()));
    if (!music)
    {
        reportAssetFault(format("music \"%s\" is broken: %s", file, Mix_GetError()));
        return nullptr;
    }
    return m_musics.emplace(file, std::move(music)).first->second.get();
}

Mix_Chunk* Mixer::chunkFor(const std::string& file)
{
    if (const auto kept = m_chunks.find(file); kept != m_chunks.end())
        return kept->second.get();
    Chunk chunk(Mix_LoadWAV(files::resolve(file).value_or(files::Path()).c_str()));
    if (!chunk)
    {
        reportAssetFault(format("effect \"%s\" is broken: %s", file, Mix_GetError()));
        return nullptr;
    }
    return m_chunks.emplace(file, std::move(chunk)).first->second.get();
}

void Mixer::preloadMusic(const std::string& file)
{
    if (isThere(file) && m_open)
        musicFor(file);
}

void Mixer::playMusic(const std::string& file, bool loop)
{
    if (!starts(file))
        return;
    m_musicFile = file;
    m_musicLoops = loop;
    m_musicOn = true;
    m_musicPaused = false;
    startMusic();
}

void Mixer::startMusic()
{
    if (!m_open || !m_musicOn)
        return;
    Mix_Music* music = musicFor(m_musicFile);
    if (!music || Mix_PlayMusic(music, m_musicLoops ? Forever : Once) != 0)
        m_musicOn = false;
    else if (m_musicPaused)
        Mix_PauseMusic();
}

void Mixer::stopMusic()
{
    m_musicOn = m_musicPaused = false;
    if (m_open)
        Mix_HaltMusic();
}

void Mixer::pauseMusic()
{
    if (!isMusicPlaying())
        return;
    m_musicPaused = true;
    if (m_open)
        Mix_PauseMusic();
}

void Mixer::resumeMusic()
{
    if (!m_musicOn || !m_musicPaused)
        return;
    m_musicPaused = false;
    if (m_open)
        Mix_ResumeMusic();
}

void Mixer::rewindMusic()
{
    if (m_open && m_musicOn)
        Mix_RewindMusic();
}

bool Mixer::isMusicPlaying() const
{
    // Music that is not looped ends by itself, which only a device can tell.
    return m_musicOn && !m_musicPaused && (!m_open || Mix_PlayingMusic());
}

void Mixer::setMusicVolume(float volume)
{
    m_musicVolume = clampedVolume(volume);
    if (m_open)
        Mix_VolumeMusic(mixerVolume(m_musicVolume));
}

void Mixer::preloadEffect(const std::string& file)
{
    if (isThere(file) && m_open)
        chunkFor(file);
}

void Mixer::unloadEffect(const std::string& file)
{
    const auto kept = m_chunks.find(file);
    if (kept == m_chunks.end())
        return;
    for (int channel = 0; channel < static_cast<int>(m_channelEffects.size()); ++channel)
        if (Mix_GetChunk(channel) == kept->second.get())
            Mix_HaltChannel(channel);
    m_chunks.erase(kept);
}

EffectId Mixer::playEffect(const std::string& file, bool loop)
{
    if (!starts(file))
        return NoEffect;
    if (++m_lastEffect == NoEffect)
        ++m_lastEffect;
    if (!m_open)
        return m_lastEffect;
    Mix_Chunk* chunk = chunkFor(file);
    // With every channel busy the effect goes unheard, as it would in silence.
    const int channel = chunk ? Mix_PlayChannel(AnyChannel, chunk, loop ? Forever : Once) : -1;
    if (channel >= 0 && channel < static_cast<int>(m_channelEffects.size()))
        m_channelEffects[static_cast<std::size_t>(channel)] = m_lastEffect;
    return m_lastEffect;
}

void Mixer::onEffect(EffectId id, void (*operation)(int channel))
{
    if (id == NoEffect)
        return;
    if (const auto channel = std::ranges::find(m_channelEffects, id); channel != m_channelEffects.end())
        operation(static_cast<int>(channel - m_channelEffects.begin()));
}

void Mixer::onAllEffects(void (*operation)(int channel))
{
    if (m_open)
        operation(AllChannels);
}

void Mixer::setEffectsVolume(float volume)
{
    m_effectsVolume = clampedVolume(volume);
    if (m_open)
        Mix_Volume(AllChannels, mixerVolume(m_effectsVolume));
}

Mixer& mixer()
{
    // Never destroyed: the device is closed by close(), and sounds may be asked for while the process ends.
    static auto* instance = new Mixer;
    return *instance;
}

void halt(int channel)
{
    Mix_HaltChannel(channel);
}

}

void preloadMusic(const std::string& file)
{
    mixer().preloadMusic(file);
}

void playMusic(const std::string& file, bool loop)
{
    mixer().playMusic(file, loop);
}

void stopMusic()
{
    mixer().stopMusic();
}

void pauseMusic()
{
    mixer().pauseMusic();
}

void resumeMusic()
{
    mixer().resumeMusic();
}

void rewindMusic()
{
    mixer().rewindMusic();
}

bool isMusicPlaying()
{
    return mixer().isMusicPlaying();
}

void setMusicVolume(float volume)
{
    mixer().setMusicVolume(volume);
}

float musicVolume()
{
    return mixer().musicVolume();
}

void preloadEffect(const std::string& file)
{
    mixer().preloadEffect(file);
}

void unloadEffect(const std::string& file)
{
    mixer().unloadEffect(file);
}

EffectId playEffect(const std::string& file, bool loop)
{
    return mixer().playEffect(file, loop);
}

void stopEffect(EffectId id)
{
    mixer().onEffect(id, halt);
}

void pauseEffect(EffectId id)
{
    mixer().onEffect(id, Mix_Pause);
}

void resumeEffect(EffectId id)
{
    mixer().onEffect(id, Mix_Resume);
}

void stopAllEffects()
{
    mixer().onAllEffects(halt);
}

void pauseAllEffects()
{
    mixer().onAllEffects(Mix_Pause);
}

void resumeAllEffects()
{
    mixer().onAllEffects(Mix_Resume);
}

void setEffectsVolume(float volume)
{
    mixer().setEffectsVolume(volume);
}

float effectsVolume()
{
    return mixer().effectsVolume();
}

void open()
{
    mixer().open();
}

void close()
{
    mixer().close();
}

void setPlayObserver(std::function<void(const std::string& file)> observer)
{
    mixer().setPlayObserver(std::move(observer));
}

}
