// Sound effects and music over SDL2_mixer, reached through static calls.
//
// Every play gets a new id (never reused while the process runs). Effects are decoded once and
// cached by file; each play takes one mixer channel. Files under "music/" are music: streamed
// from disk, one track at a time (a new track stops the old one). File names are asset names
// resolved through FileUtils.
//
// A sound that ends by itself, is stopped or is replaced is forgotten: its id then reports
// AudioState::Error, as does an id that never existed. Without an audio device every call is
// harmless and play2d returns kInvalidAudioId. Headless runs use SDL's dummy driver through
// the same code. The device opens on the first call that needs it.
//
// Main thread only. State is polled from the mixer when asked, so nothing runs on the audio
// thread but SDL_mixer itself.
#pragma once

#include <string>

namespace engine {

class AudioEngine {
public:
    /// The id play2d returns when nothing plays.
    static constexpr int kInvalidAudioId = -1;

    /// The state of one id, with the integer codes the game uses.
    enum class AudioState : int { Error = -1, Initializing = 0, Playing = 1, Paused = 2 };

    /// Opens the audio device if not yet open. False when there is none (reported once).
    static bool lazyInit();

    /// Plays the asset `file` once or looping, at `volume` from 0 to 1. Returns its id, or
    /// kInvalidAudioId when the file is missing or undecodable (reported once per file) or
    /// there is no device.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    /// Pause, resume, stop one id; unknown ids (and kInvalidAudioId) are ignored.
    static void pause(int audioId);
    static void resume(int audioId);
    static void stop(int audioId);
    /// Volume of one id, 0 to 1 (clamped).
    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    static bool isLoop(int audioId);
    /// State of one id; Error for an unknown or finished id.
    static AudioState getState(int audioId);

    /// Decodes an effect into the cache ahead of its first play (music is only checked for
    /// existence). False when missing or undecodable.
    static bool preload(const std::string& file);
    /// Frees the cached decoding of an effect, stopping its plays first.
    static void uncache(const std::string& file);

    /// Pauses every playing sound. resumeAll() resumes exactly those, so sounds paused one by
    /// one before stay paused.
    static void pauseAll();
    static void resumeAll();
    /// Stops every sound; all ids are forgotten.
    static void stopAll();

    /// The clock that times effects. By default it is the mixer's own playback, which runs on
    /// the wall clock. A run that is not paced to the wall clock (headless: frames as fast as
    /// they come, each standing for a fixed time) times them by its own frames instead: it
    /// turns the run clock on and advances it once a frame by the frame's time. An effect then
    /// ends once its length has passed on that clock (the mixer stops it if still playing), so
    /// as many effects sound at once as in a window shown at the same frames; without it, a
    /// run many times faster than real time keeps hundreds of effects on the mixer at once and
    /// runs out of channels. Paused and looping effects do not run down. Music keeps the
    /// mixer's clock (one track, never short of a channel).
    static void setRunClock(bool on);
    static bool isRunClock();
    static void advanceRunClock(float seconds);

    /// Stops everything, frees the cache and closes the device (the run clock goes off). A
    /// later call opens it again.
    static void end();
};

}  // namespace engine
