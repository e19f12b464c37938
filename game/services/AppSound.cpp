#include "services/AppSound.h"

#include <algorithm>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/io/UserDefault.h"

namespace orv {

using engine::AudioEngine;

namespace {

constexpr const char* kSoundOnKey = "soundOn";
constexpr const char* kMusicOnKey = "musicOn";
// The engine's state of an id it does not know (or whose sound failed).
constexpr int kAudioError = -1;

int audioState(int id) {
    return static_cast<int>(AudioEngine::getState(id));
}

}  // namespace

AppSound* AppSound::m_pInstance = nullptr;

AppSound* AppSound::createAppSound() {
    m_pInstance = new AppSound();
    // The music starts only once the singleton is set, so everything reached from it sees it.
    if (m_pInstance->musicOn) m_pInstance->playMusic();
    return m_pInstance;
}

AppSound* AppSound::getInstance() {
    if (!m_pInstance) createAppSound();
    return m_pInstance;
}

void AppSound::destroyAppSound() {
    // A forgotten manager is never freed: whoever still holds it keeps a valid object. It
    // stays listed, and so reachable rather than lost, to the very end of the process (the
    // list itself is never destroyed, so no exit-time destructor drops it early).
    static auto* forgotten = new std::vector<AppSound*>();
    if (m_pInstance) forgotten->push_back(m_pInstance);
    m_pInstance = nullptr;
}

AppSound::AppSound() {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    soundOn = store->getBoolForKey(kSoundOnKey, true);
    musicOn = store->getBoolForKey(kMusicOnKey, true);
    AudioEngine::preload(effectFile("btn-press"));
}

// [SECTION] Effects

int AppSound::playSound(const char* name) {
    return playSound(std::string(name), false, 1.0f);
}

int AppSound::playSound(const std::string& name, bool loop, float volume) {
    if (!soundOn || effectsHeld) return -1;
    return AudioEngine::play2d(effectFile(name), loop, volume);
}

int AppSound::playSoundInLoop(const std::string& name, float volume) {
    if (!soundOn) {
        pendingLoopSounds.push_back(name);
        return -1;
    }
    int id = AudioEngine::play2d(effectFile(name), true, volume);
    if (id != -1) loopSoundIds.push_back(static_cast<uint32_t>(id));
    return id;
}

void AppSound::pauseSoundsInLoop() {
    for (uint32_t id : loopSoundIds) AudioEngine::pause(static_cast<int>(id));
}

void AppSound::resumeSoundsInLoop() {
    if (!soundOn) {
        pauseSoundsInLoop();
        return;
    }
    for (uint32_t id : loopSoundIds) AudioEngine::resume(static_cast<int>(id));
    // Swap first: playSoundInLoop must not append to the list being walked.
    std::vector<std::string> pending;
    pending.swap(pendingLoopSounds);
    for (const std::string& name : pending) playSoundInLoop(name, 1.0f);
}

void AppSound::stopSoundsInLoop() {
    for (uint32_t id : loopSoundIds) AudioEngine::stop(static_cast<int>(id));
    loopSoundIds.clear();
    pendingLoopSounds.clear();
}

// [SECTION] Warning throttle

void AppSound::playCollisionWarning(float time) {
    if (soundOn) warningTimes.push_back(time);
}

void AppSound::update(float time, float dt) {
    warningTimer -= dt;
    if (warningTimer >= 0.0f) return;
    warningTimer = WARNING_PERIOD;
    auto firstKept = std::remove_if(warningTimes.begin(), warningTimes.end(),
                                    [time](float reported) { return reported < time; });
    bool removed = firstKept != warningTimes.end();
    warningTimes.erase(firstKept, warningTimes.end());
    if (removed && soundOn) {
        playSound("collision-warning", false, WARNING_VOLUME);
        ++warningBeeps;
    }
}

// [SECTION] Music state machine

void AppSound::dropLostMusic() {
    if (musicId != -1 && audioState(musicId) == kAudioError) {
        musicId = -1;
        musicStatus = MUSIC_OFF;
    }
}

void AppSound::playMusic() {
    if (!musicOn) {
        AudioEngine::stop(musicId);
        musicId = -1;
        return;
    }
    dropLostMusic();
    if (musicId != -1) {
        if (musicStatus == MUSIC_PAUSED) resumeMusic();
        return;
    }
    musicStatus = MUSIC_ON;
    AudioEngine::stop(musicId);
    musicId = AudioEngine::play2d(MUSIC_FILE, true, musicVolume);
}

void AppSound::pauseMusic() {
    if (musicStatus != MUSIC_ON) return;
    musicStatus = MUSIC_PAUSED;
    AudioEngine::pause(musicId);
}

void AppSound::resumeMusic() {
    if (!musicOn) {
        stopMusic();
        return;
    }
    dropLostMusic();
    switch (musicStatus) {
        case MUSIC_PAUSED:
            musicStatus = MUSIC_ON;
            AudioEngine::resume(musicId);
            break;
        case MUSIC_ON:
            break;
        case MUSIC_OFF:
            playMusic();
            break;
    }
}

void AppSound::stopMusic() {
    AudioEngine::stop(musicId);
    musicStatus = MUSIC_OFF;
    musicId = -1;
}

// [SECTION] Settings and application lifecycle

void AppSound::setMusic(bool on) {
    musicOn = on;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kMusicOnKey, on);
    store->flush();
    if (on)
        playMusic();
    else
        stopMusic();
}

void AppSound::setSound(bool on) {
    soundOn = on;
    engine::UserDefault* store = engine::UserDefault::getInstance();
    store->setBoolForKey(kSoundOnKey, on);
    store->flush();
}

void AppSound::pauseAllAudio() {
    pauseMusic();
    AudioEngine::pauseAll();
}

void AppSound::resumeAllAudio() {
    if (soundOn) {
        AudioEngine::resumeAll();
    } else {
        AudioEngine::stopAll();
        stopMusic();
    }
    resumeMusic();
}

}  // namespace orv
