// The one place through which the game makes sound: the background music with its state
// machine, effects by name, the looping effects of a game, and the proximity-warning beep
// throttle. The player's "soundOn" / "musicOn" settings live in the key-value store.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orv {

class AppSound {
public:
    /// State of the background music.
    enum MusicStatus : int { MUSIC_PAUSED = 0, MUSIC_ON = 1, MUSIC_OFF = 2 };

    /// The music track, relative to the search path.
    static constexpr const char* MUSIC_FILE = "music/track-main.ogg";
    /// Seconds between two looks at the reported warnings: at most one beep per period.
    static constexpr float WARNING_PERIOD = 0.32f;
    /// Volume of the proximity-warning beep.
    static constexpr float WARNING_VOLUME = 0.25f;

    /// Constructs the manager (reads the settings, preloads "btn-press", starts the music when
    /// it is on) and makes it the singleton.
    static AppSound* createAppSound();
    /// The singleton, constructed first when there is none.
    static AppSound* getInstance();
    /// Forgets the singleton without freeing it: called at quit, just before the engine's
    /// audio is shut down, so nothing may touch the manager afterwards.
    static void destroyAppSound();

    /// Plays effect `name` ("sounds/" + name + ".ogg") once at volume 1 when effects are on;
    /// returns its audio id, or -1 when effects are off or it could not start.
    int playSound(const char* name);
    int playSound(const std::string& name, bool loop, float volume);
    /// Starts a looping effect (volume 0-1) and keeps its id for pause / resume / stop; when
    /// effects are off, remembers the name to start it on the next resumeSoundsInLoop().
    int playSoundInLoop(const std::string& name, float volume);
    void pauseSoundsInLoop();
    void resumeSoundsInLoop();
    void stopSoundsInLoop();

    /// While held, effects are not played (playSound gives -1): a watched game skipping to its
    /// end stays silent. Nothing is stored.
    void setEffectsHeld(bool held) { effectsHeld = held; }
    bool areEffectsHeld() const { return effectsHeld; }

    /// Reports that a proximity warning is shown at game time `time` (seconds).
    void playCollisionWarning(float time);
    /// Once per frame of the game: `time` the game's elapsed seconds, `dt` the frame's seconds.
    /// Sounds the warning beep at most once per WARNING_PERIOD.
    void update(float time, float dt);

    // [SECTION] Music state machine
    void playMusic();
    void pauseMusic();
    void resumeMusic();
    void stopMusic();

    /// Switches music / effects, stores the choice and flushes the store.
    void setMusic(bool on);
    void setSound(bool on);
    bool getSoundStatus() const { return soundOn; }
    bool getMusicStatus() const { return musicOn; }

    /// Application to the background: pause the music, then every sound.
    void pauseAllAudio();
    /// Application back to the foreground: resume every sound (or stop them all when effects
    /// are off), then resume the music.
    void resumeAllAudio();

    MusicStatus getMusicState() const { return musicStatus; }
    int getMusicId() const { return musicId; }
    const std::vector<uint32_t>& getLoopSoundIds() const { return loopSoundIds; }
    const std::vector<std::string>& getPendingLoopSounds() const { return pendingLoopSounds; }
    /// Warning beeps sounded since construction.
    int getWarningBeepCount() const { return warningBeeps; }

private:
    AppSound();
    std::string effectFile(const std::string& name) const {
        return soundsFolder + name + extension;
    }
    /// Forgets a music id that the engine no longer knows.
    void dropLostMusic();

    static AppSound* m_pInstance;

    std::vector<uint32_t> loopSoundIds;
    std::vector<std::string> pendingLoopSounds;
    std::string extension = ".ogg";
    std::string soundsFolder = "sounds/";
    bool soundOn = true;
    bool musicOn = true;
    bool effectsHeld = false;
    std::vector<float> warningTimes;
    float warningTimer = WARNING_PERIOD;
    MusicStatus musicStatus = MUSIC_OFF;
    float musicVolume = 0.5f;
    int musicId = -1;
    int warningBeeps = 0;
};

}  // namespace orv
