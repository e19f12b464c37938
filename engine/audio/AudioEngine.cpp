/*
 * Plays effects and one music track through SDL_mixer and tracks each play by an integer id.
 * play2d opens the device when needed, resolves the file and hands it to the music or effect path,
 * which registers a Sound under a new id. Controls of one id go through find, which asks the mixer
 * whether the play still lives and drops its record if not. The state is one shared Mixer record,
 * in which sounds and channelOwner must agree on who holds a channel. The run clock is a second
 * way for effects to end, driven by the caller.
 */
#include "engine/audio/AudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/Macros.h"
#include "engine/config.h"
#include "engine/io/FileUtils.h"

// [SECTION] Index
// - state of the mixer and of every id
// - device
// - playing
// - control of one id
// - cache
// - all sounds
// - run clock

namespace engine {

namespace {

// [SECTION] state of the mixer and of every id

constexpr int kMaxChannels = 256;

// The record of one play. It can outlast the playback itself, until a lookup or the reuse of its
// channel drops it.
struct Sound {
    bool music = false;
    int channel = -1;  // effects only
    bool loop = false;
    bool paused = false;
    bool pausedByAll = false;  // paused by pauseAll, to be resumed by resumeAll
    float volume = 1.0f;
    Mix_Chunk* chunk = nullptr;  // owned by the cache; effects only
    float runLeft = 0.0f;        // seconds of the run clock to its end; effects played once
};

// Unavailable is remembered so that a failed opening is not tried again on every call; only end()
// leads from it back to Closed.
enum class Device { Closed, Open, Unavailable };

/// Everything the engine knows, owned here for the life of the process. Only the main thread
/// touches it; the mixer's own thread is asked (Mix_Playing) rather than called back.
struct Mixer {
    Device device = Device::Closed;
    bool runClock = false;
    int bytesPerSecond = 0;  // of the device's decoded sound, to time an effect
    int nextId = 1;
    std::unordered_map<int, Sound> sounds;
    std::vector<int> channelOwner;  // id playing on each channel, or kInvalidAudioId
    int musicId = AudioEngine::kInvalidAudioId;
    Mix_Music* music = nullptr;                          // owned; the track of musicId
    std::unordered_map<std::string, Mix_Chunk*> chunks;  // decoded effects by full path; owned
    std::unordered_set<std::string> reported;  // files already reported as missing or broken
};

Mixer& mixer() {
    static Mixer m;
    return m;
}

int toMixVolume(float volume) {
    // Adding 0.5 rounds to the nearest step: with MIX_MAX_VOLUME at 128, 0.7 gives 89.6 and
    // becomes 90, not 89.
    return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

bool isMusicFile(const std::string& file) {
    // Matches a music folder at the start or deeper in the name: "sfx/music/a.ogg" is music,
    // "mymusic/a.ogg" is an effect.
    return file.rfind("music/", 0) == 0 || file.find("/music/") != std::string::npos;
}

void reportOnce(const std::string& file, const std::string& problem) {
    if (mixer().reported.insert(file).second)
        logError("sound \"%s\": %s", file.c_str(), problem.c_str());
}

// Clears musicId as well, but leaves the entry in sounds for the caller to erase.
void freeMusic() {
    Mixer& m = mixer();
    if (m.music) {
        Mix_HaltMusic();
        Mix_FreeMusic(m.music);
        m.music = nullptr;
    }
    m.musicId = AudioEngine::kInvalidAudioId;
}

void forget(int id) {
    Mixer& m = mixer();
    auto it = m.sounds.find(id);
    if (it == m.sounds.end()) return;
    // Only the current holder gives up the track or channel, so dropping a stale id leaves a newer
    // play alone.
    if (it->second.music) {
        if (m.musicId == id) freeMusic();
    } else if (it->second.channel >= 0 && m.channelOwner[it->second.channel] == id) {
        m.channelOwner[it->second.channel] = AudioEngine::kInvalidAudioId;
    }
    // Pointers that find returned for this id dangle from here on.
    m.sounds.erase(it);
}

/// The live sound of `id`, or null when it is unknown or has finished (then it is forgotten).
Sound* find(int id) {
    Mixer& m = mixer();
    auto it = m.sounds.find(id);
    if (it == m.sounds.end()) return nullptr;
    Sound& sound = it->second;
    // Paused sounds still count as playing for the mixer; only the end of the data stops them.
    bool alive = sound.music
                     ? (m.musicId == id && Mix_PlayingMusic() != 0)
                     : (m.channelOwner[sound.channel] == id && Mix_Playing(sound.channel) != 0);
    // A busy channel is not enough: the mixer reuses channels, so the id must also be the recorded
    // owner.
    if (!alive) {
        forget(id);
        return nullptr;
    }
    return &sound;
}

/// Full path of an asset, reporting a missing one once.
std::string resolve(const std::string& file) {
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty() && FileUtils::isSafeAssetName(file)) reportOnce(file, "file not found");
    return path;
}

/// The decoded effect, loading it into the cache on first use; null when undecodable.
Mix_Chunk* chunkFor(const std::string& file, const std::string& path) {
    Mixer& m = mixer();
    if (auto it = m.chunks.find(path); it != m.chunks.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        reportOnce(file, std::string("cannot be decoded: ") + Mix_GetError());
        return nullptr;
    }
    m.chunks.emplace(path, chunk);
    return chunk;
}

int newId() {
    Mixer& m = mixer();
    int id = m.nextId;
    // Wraps to 1 instead of overflowing, which keeps ids positive and apart from kInvalidAudioId.
    m.nextId = m.nextId == INT32_MAX ? 1 : m.nextId + 1;
    return id;
}

// [SECTION] playing

int playMusic(const std::string& file, const std::string& path, bool loop, float volume) {
    Mixer& m = mixer();
    // Loaded before the old track is dropped, so an undecodable file leaves the current music
    // playing.
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (!music) {
        reportOnce(file, std::string("cannot be decoded: ") + Mix_GetError());
        return AudioEngine::kInvalidAudioId;
    }
    if (m.musicId != AudioEngine::kInvalidAudioId) forget(m.musicId);
    freeMusic();
    Mix_VolumeMusic(toMixVolume(volume));
    if (Mix_PlayMusic(music, loop ? -1 : 0) != 0) {
        reportOnce(file, std::string("cannot be played: ") + Mix_GetError());
        // The track is not in m.music yet, so freeMusic would not release it.
        Mix_FreeMusic(music);
        return AudioEngine::kInvalidAudioId;
    }
    int id = newId();
    m.music = music;
    m.musicId = id;
    Sound sound;
    sound.music = true;
    sound.loop = loop;
    sound.volume = volume;
    m.sounds.emplace(id, sound);
    return id;
}

int playEffect(const std::string& file, const std::string& path, bool loop, float volume) {
    Mixer& m = mixer();
    Mix_Chunk* chunk = chunkFor(file, path);
    if (!chunk) return AudioEngine::kInvalidAudioId;
    // Channel -1 asks for any free one. The last argument counts repeats: -1 is endless, 0 plays
    // once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(m.channelOwner.size()) < kMaxChannels) {
        // Every channel busy: make room and try once more.
        int count = std::min(kMaxChannels, static_cast<int>(m.channelOwner.size()) * 2);
        Mix_AllocateChannels(count);
        // Grows together with the mixer's channels, since channel numbers index this vector: 16
        // becomes 32, up to kMaxChannels.
        m.channelOwner.resize(static_cast<size_t>(count), AudioEngine::kInvalidAudioId);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    }
    if (channel < 0 || channel >= static_cast<int>(m.channelOwner.size())) {
        // A channel beyond channelOwner cannot be tracked, so the play that has just begun on it
        // is halted.
        if (channel >= 0) Mix_HaltChannel(channel);
        logError("sound \"%s\": no free mixer channel", file.c_str());
        return AudioEngine::kInvalidAudioId;
    }
    // The channel was free, so whatever played on it before has ended.
    if (int previous = m.channelOwner[channel]; previous != AudioEngine::kInvalidAudioId) {
        // Dropped directly, not through find: the channel is busy again with the new sound, so the
        // old id would still look alive.
        m.channelOwner[channel] = AudioEngine::kInvalidAudioId;
        m.sounds.erase(previous);
    }
    // A channel keeps the volume of its last play, so it is set for every new one, full volume
    // included.
    Mix_Volume(channel, toMixVolume(volume));
    int id = newId();
    m.channelOwner[channel] = id;
    Sound sound;
    sound.channel = channel;
    sound.loop = loop;
    sound.volume = volume;
    sound.chunk = chunk;
    // alen counts bytes already converted to the device's format: 352800 bytes at 176400 per
    // second last 2 seconds.
    if (m.bytesPerSecond > 0)
        sound.runLeft = static_cast<float>(static_cast<double>(chunk->alen) / m.bytesPerSecond);
    m.sounds.emplace(id, sound);
    return id;
}

}  // namespace

// [SECTION] device

bool AudioEngine::lazyInit() {
    Mixer& m = mixer();
    if (m.device == Device::Open) return true;
    if (m.device == Device::Unavailable) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logError("no audio device (%s); playing without sound", SDL_GetError());
        m.device = Device::Unavailable;
        return false;
    }
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) {
        logError("no OGG decoder (%s); only WAV sounds will play", Mix_GetError());
    }
    if (Mix_OpenAudio(config::kAudioFrequency, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        logError("cannot open the audio device (%s); playing without sound", Mix_GetError());
        // Undoes the earlier steps here, because end() shuts SDL audio down only for an Open
        // device.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m.device = Device::Unavailable;
        return false;
    }
    int channels = Mix_AllocateChannels(config::kAudioChannels);
    m.channelOwner.assign(static_cast<size_t>(channels), kInvalidAudioId);
    int frequency = 0;
    Uint16 format = 0;
    int outputs = 0;
    // Asked of the mixer, as the device may differ from the request. 44100 Hz, 2 outputs and 16
    // bits give 44100 * 2 * 2 = 176400.
    m.bytesPerSecond = Mix_QuerySpec(&frequency, &format, &outputs) != 0
                           ? frequency * outputs * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8)
                           : 0;
    m.device = Device::Open;
    return true;
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    if (!lazyInit()) return kInvalidAudioId;
    std::string path = resolve(file);
    if (path.empty()) return kInvalidAudioId;
    return isMusicFile(file) ? playMusic(file, path, loop, volume)
                             : playEffect(file, path, loop, volume);
}

// [SECTION] control of one id

void AudioEngine::pause(int audioId) {
    Sound* sound = find(audioId);
    if (!sound) return;
    // Pausing a single id takes it out of resumeAll's reach, even if pauseAll had paused it
    // before.
    sound->pausedByAll = false;
    if (sound->paused) return;
    sound->paused = true;
    if (sound->music) {
        Mix_PauseMusic();
    } else {
        Mix_Pause(sound->channel);
    }
}

void AudioEngine::resume(int audioId) {
    Sound* sound = find(audioId);
    if (!sound) return;
    sound->pausedByAll = false;
    if (!sound->paused) return;
    sound->paused = false;
    if (sound->music) {
        Mix_ResumeMusic();
    } else {
        Mix_Resume(sound->channel);
    }
}

void AudioEngine::stop(int audioId) {
    Sound* sound = find(audioId);
    if (!sound) return;
    // The halt comes first: it needs the channel number, and forget erases the Sound that holds
    // it.
    if (!sound->music) Mix_HaltChannel(sound->channel);
    forget(audioId);  // halts and frees the music track
}

void AudioEngine::setVolume(int audioId, float volume) {
    Sound* sound = find(audioId);
    if (!sound) return;
    sound->volume = std::clamp(volume, 0.0f, 1.0f);
    if (sound->music) {
        Mix_VolumeMusic(toMixVolume(volume));
    } else {
        Mix_Volume(sound->channel, toMixVolume(volume));
    }
}

float AudioEngine::getVolume(int audioId) {
    Sound* sound = find(audioId);
    return sound ? sound->volume : 0.0f;
}

bool AudioEngine::isLoop(int audioId) {
    Sound* sound = find(audioId);
    return sound && sound->loop;
}

AudioEngine::AudioState AudioEngine::getState(int audioId) {
    Sound* sound = find(audioId);
    if (!sound) return AudioState::Error;
    return sound->paused ? AudioState::Paused : AudioState::Playing;
}

// [SECTION] cache

bool AudioEngine::preload(const std::string& file) {
    if (!lazyInit()) return false;
    std::string path = resolve(file);
    if (path.empty()) return false;
    if (isMusicFile(file)) return true;
    return chunkFor(file, path) != nullptr;
}

void AudioEngine::uncache(const std::string& file) {
    Mixer& m = mixer();
    if (m.device != Device::Open) return;
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    auto it = m.chunks.find(path);
    if (it == m.chunks.end()) return;
    // Ids are gathered first because stop erases from sounds, which would break the loop over it.
    // The plays must end before the chunk is freed, as their channels read from it.
    std::vector<int> users;
    for (const auto& [id, sound] : m.sounds) {
        if (sound.chunk == it->second) users.push_back(id);
    }
    for (int id : users) stop(id);
    Mix_FreeChunk(it->second);
    m.chunks.erase(it);
}

// [SECTION] all sounds

void AudioEngine::pauseAll() {
    Mixer& m = mixer();
    // Works on a copy of the ids, since find erases finished sounds from the map during the walk.
    std::vector<int> ids;
    for (const auto& entry : m.sounds) ids.push_back(entry.first);
    for (int id : ids) {
        Sound* sound = find(id);
        if (!sound || sound->paused) continue;
        pause(id);
        // Set after pause, which clears this mark.
        sound->pausedByAll = true;
    }
}

void AudioEngine::resumeAll() {
    Mixer& m = mixer();
    std::vector<int> ids;
    for (const auto& entry : m.sounds) {
        if (entry.second.pausedByAll) ids.push_back(entry.first);
    }
    // resume clears the mark, so a second resumeAll in a row changes nothing.
    for (int id : ids) resume(id);
}

void AudioEngine::stopAll() {
    Mixer& m = mixer();
    if (m.device != Device::Open) return;
    // Channel -1 halts all channels, after which the records can be cleared together without
    // asking find about each.
    Mix_HaltChannel(-1);
    freeMusic();
    m.sounds.clear();
    std::fill(m.channelOwner.begin(), m.channelOwner.end(), kInvalidAudioId);
}

void AudioEngine::end() {
    Mixer& m = mixer();
    if (m.device == Device::Open) {
        // Order matters: playback stops before the chunks it reads are freed, and both come before
        // the mixer closes.
        stopAll();
        for (auto& entry : m.chunks) Mix_FreeChunk(entry.second);
        m.chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Also reached when the device was Unavailable, so the next call tries to open it again.
    // nextId is kept, so new ids carry on after the old ones.
    m.channelOwner.clear();
    m.bytesPerSecond = 0;
    m.runClock = false;
    m.device = Device::Closed;
}

// [SECTION] run clock

void AudioEngine::setRunClock(bool on) {
    mixer().runClock = on;
}

bool AudioEngine::isRunClock() {
    return mixer().runClock;
}

void AudioEngine::advanceRunClock(float seconds) {
    Mixer& m = mixer();
    if (!m.runClock || m.device != Device::Open || seconds <= 0.0f) return;
    // Walking channels instead of sounds lets forget erase from the map during the loop, and
    // leaves out music, which owns no channel.
    for (size_t channel = 0; channel < m.channelOwner.size(); ++channel) {
        const int id = m.channelOwner[channel];
        if (id == kInvalidAudioId) continue;
        auto it = m.sounds.find(id);
        if (it == m.sounds.end()) continue;
        Sound& sound = it->second;
        if (sound.loop || sound.paused) continue;
        sound.runLeft -= seconds;
        // With 0.05 seconds to run and steps of 0.02, about 0.01 is left after two steps, and the
        // third ends the effect.
        if (sound.runLeft > 0.0f) continue;
        Mix_HaltChannel(static_cast<int>(channel));
        forget(id);
    }
}

}  // namespace engine
