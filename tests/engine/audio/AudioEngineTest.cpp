// Audio ids and states through SDL2_mixer on SDL's dummy driver: play, pause, resume, stop,
// sounds that end by themselves, music replacing music, missing files, no device at all, and
// effects timed by a run's frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/io/FileUtils.h"

using engine::AudioEngine;
using State = engine::AudioEngine::AudioState;

namespace {

class AudioEngineTest : public testing::Test {
protected:
    void SetUp() override {
        // Always the dummy driver, however the test is started: silent, and the same everywhere.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setAssetRoot(std::string(TARMIVA_FIXTURES_DIR) +
                                                       "/engine/audio");
        ASSERT_TRUE(AudioEngine::lazyInit()) << "the dummy driver must open";
    }
    void TearDown() override {
        AudioEngine::end();
        engine::FileUtils::destroyInstance();
    }

    /// Waits up to `seconds` for `id` to reach `state`.
    static bool waitFor(int id, State state, double seconds) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            if (AudioEngine::getState(id) == state) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return AudioEngine::getState(id) == state;
    }
};

}  // namespace

TEST_F(AudioEngineTest, IdsAndStatesThroughPlayPauseResumeStop) {
    struct Row {
        const char* file;
    } rows[] = {{"sounds/tone.ogg"}, {"sounds/blip.wav"}, {"music/theme.ogg"}};
    std::set<int> seen;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        int id = AudioEngine::play2d(row.file, true, 0.5f);
        ASSERT_NE(id, AudioEngine::kInvalidAudioId);
        EXPECT_TRUE(seen.insert(id).second) << "ids are unique";
        EXPECT_EQ(AudioEngine::getState(id), State::Playing);
        EXPECT_TRUE(AudioEngine::isLoop(id));
        EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.5f);
        AudioEngine::pause(id);
        EXPECT_EQ(AudioEngine::getState(id), State::Paused);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(AudioEngine::getState(id), State::Paused) << "a paused sound stays known";
        AudioEngine::resume(id);
        EXPECT_EQ(AudioEngine::getState(id), State::Playing);
        AudioEngine::stop(id);
        EXPECT_EQ(AudioEngine::getState(id), State::Error);
        AudioEngine::stop(id);  // a second stop is harmless
        AudioEngine::resume(id);
        EXPECT_EQ(AudioEngine::getState(id), State::Error) << "a stopped id cannot come back";
    }
    // Unknown ids, and the invalid id, are errors and every call on them is harmless.
    for (int id : {AudioEngine::kInvalidAudioId, 987654}) {
        AudioEngine::pause(id);
        AudioEngine::resume(id);
        AudioEngine::setVolume(id, 0.3f);
        AudioEngine::stop(id);
        EXPECT_EQ(AudioEngine::getState(id), State::Error);
    }
}

TEST_F(AudioEngineTest, ManyPlaysOfOneEffectGetTheirOwnIds) {
    std::set<int> ids;
    for (int i = 0; i < 40; ++i) {  // more than the mixer's first channel count
        int id = AudioEngine::play2d("sounds/tone.ogg", true);
        ASSERT_NE(id, AudioEngine::kInvalidAudioId) << "play " << i;
        ids.insert(id);
    }
    EXPECT_EQ(ids.size(), 40u);
    for (int id : ids) EXPECT_EQ(AudioEngine::getState(id), State::Playing);
    AudioEngine::stopAll();
    for (int id : ids) EXPECT_EQ(AudioEngine::getState(id), State::Error);
}

TEST_F(AudioEngineTest, SoundsThatEndAreForgotten) {
    int effect = AudioEngine::play2d("sounds/blip.wav");  // 0.15 s
    int music = AudioEngine::play2d("music/theme.ogg");   // 0.6 s
    ASSERT_NE(effect, AudioEngine::kInvalidAudioId);
    ASSERT_NE(music, AudioEngine::kInvalidAudioId);
    EXPECT_EQ(AudioEngine::getState(effect), State::Playing);
    EXPECT_TRUE(waitFor(effect, State::Error, 3.0)) << "the effect never ended";
    EXPECT_TRUE(waitFor(music, State::Error, 5.0)) << "the music never ended";

    // A looping sound outlives its length.
    int looping = AudioEngine::play2d("sounds/blip.wav", true);
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_EQ(AudioEngine::getState(looping), State::Playing);
    // The channel of an ended sound is reused by a new play; the old id stays forgotten.
    int next = AudioEngine::play2d("sounds/tone.ogg", true);
    EXPECT_EQ(AudioEngine::getState(effect), State::Error);
    EXPECT_EQ(AudioEngine::getState(next), State::Playing);
}

TEST_F(AudioEngineTest, NewMusicReplacesTheOld) {
    int first = AudioEngine::play2d("music/theme.ogg", true, 0.5f);
    int second = AudioEngine::play2d("music/theme.ogg", true, 0.5f);
    ASSERT_NE(second, AudioEngine::kInvalidAudioId);
    EXPECT_NE(first, second);
    EXPECT_EQ(AudioEngine::getState(first), State::Error);
    EXPECT_EQ(AudioEngine::getState(second), State::Playing);
    AudioEngine::stop(first);  // stopping the old id leaves the new track alone
    EXPECT_EQ(AudioEngine::getState(second), State::Playing);
}

TEST_F(AudioEngineTest, ResumeAllResumesOnlyWhatPauseAllPaused) {
    int music = AudioEngine::play2d("music/theme.ogg", true, 0.5f);
    int running = AudioEngine::play2d("sounds/tone.ogg", true);
    int heldBack = AudioEngine::play2d("sounds/blip.wav", true);
    AudioEngine::pause(heldBack);
    AudioEngine::pauseAll();
    for (int id : {music, running, heldBack}) EXPECT_EQ(AudioEngine::getState(id), State::Paused);
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(music), State::Playing);
    EXPECT_EQ(AudioEngine::getState(running), State::Playing);
    EXPECT_EQ(AudioEngine::getState(heldBack), State::Paused) << "paused on its own before";
    AudioEngine::stopAll();
    for (int id : {music, running, heldBack}) EXPECT_EQ(AudioEngine::getState(id), State::Error);
}

TEST_F(AudioEngineTest, MissingBrokenAndRefusedFilesGiveNoId) {
    const struct {
        const char* file;
        const char* message;
    } rows[] = {
        {"sounds/missing.ogg", "not found"},
        {"music/missing.ogg", "not found"},
        {"sounds/broken.ogg", "decoded"},
        {"../audio/sounds/tone.ogg", "refused"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        testing::internal::CaptureStderr();
        EXPECT_EQ(AudioEngine::play2d(row.file), AudioEngine::kInvalidAudioId);
        EXPECT_EQ(AudioEngine::play2d(row.file, true), AudioEngine::kInvalidAudioId);
        EXPECT_FALSE(AudioEngine::preload(row.file));
        std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_NE(printed.find(row.message), std::string::npos) << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1)
            << "reported once: " << printed;
    }
    EXPECT_TRUE(AudioEngine::preload("sounds/tone.ogg"));
    EXPECT_TRUE(AudioEngine::preload("music/theme.ogg"));
}

TEST_F(AudioEngineTest, EndClosesAndTheNextPlayReopens) {
    int id = AudioEngine::play2d("sounds/tone.ogg", true);
    AudioEngine::end();
    EXPECT_EQ(AudioEngine::getState(id), State::Error);
    int again = AudioEngine::play2d("sounds/tone.ogg", true);
    ASSERT_NE(again, AudioEngine::kInvalidAudioId);
    EXPECT_NE(again, id) << "ids are not reused after end";
    EXPECT_EQ(AudioEngine::getState(again), State::Playing);
}

TEST_F(AudioEngineTest, WithoutADeviceEveryCallIsHarmless) {
    AudioEngine::end();
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(AudioEngine::lazyInit());
    EXPECT_EQ(AudioEngine::play2d("sounds/tone.ogg", true), AudioEngine::kInvalidAudioId);
    EXPECT_EQ(AudioEngine::play2d("music/theme.ogg"), AudioEngine::kInvalidAudioId);
    EXPECT_FALSE(AudioEngine::preload("sounds/tone.ogg"));
    AudioEngine::pause(1);
    AudioEngine::resume(1);
    AudioEngine::setVolume(1, 0.5f);
    AudioEngine::pauseAll();
    AudioEngine::resumeAll();
    AudioEngine::stopAll();
    AudioEngine::uncache("sounds/tone.ogg");
    EXPECT_EQ(AudioEngine::getState(1), State::Error);
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << "reported once: " << printed;
    AudioEngine::end();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_TRUE(AudioEngine::lazyInit()) << "a later start finds the device again";
}

TEST_F(AudioEngineTest, UncacheStopsThePlaysOfThatEffect) {
    int a = AudioEngine::play2d("sounds/tone.ogg", true);
    int b = AudioEngine::play2d("sounds/blip.wav", true);
    AudioEngine::uncache("sounds/tone.ogg");
    EXPECT_EQ(AudioEngine::getState(a), State::Error);
    EXPECT_EQ(AudioEngine::getState(b), State::Playing);
    EXPECT_NE(AudioEngine::play2d("sounds/tone.ogg"), AudioEngine::kInvalidAudioId)
        << "decoded again";
}

// A run paced by its own frames (headless, far faster than real time) that sounds an effect
// every frame, as a watched game at double speed does in a busy minute: on the mixer's wall
// clock every play would still be sounding and the channels would run out within a second of
// frames; on the run clock each effect ends after its length in frames, so no more sound at
// once than in a window.
TEST_F(AudioEngineTest, OnTheRunClockEffectsLastTheirLengthInFrames) {
    constexpr float kFrame = 1.0f / 60.0f;
    constexpr double kBlip = 0.15;  // seconds of "sounds/blip.wav"
    AudioEngine::setRunClock(true);
    EXPECT_TRUE(AudioEngine::isRunClock());
    testing::internal::CaptureStderr();
    std::vector<int> ids;
    for (int frame = 0; frame < 600; ++frame) {
        ids.push_back(AudioEngine::play2d("sounds/blip.wav"));
        AudioEngine::advanceRunClock(kFrame);
    }
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(ids.begin(), ids.end(), AudioEngine::kInvalidAudioId), 0);
    EXPECT_EQ(printed.find("no free mixer channel"), std::string::npos) << "no play lacked one";
    const auto sounding = std::count_if(
        ids.begin(), ids.end(), [](int id) { return AudioEngine::getState(id) == State::Playing; });
    EXPECT_LE(sounding, static_cast<long>(kBlip / kFrame) + 1) << "no more than a window's";
    EXPECT_GE(sounding, 1);

    // A loop outlasts any length, and a paused effect does not run down until it resumes.
    const int looping = AudioEngine::play2d("sounds/blip.wav", true);
    const int paused = AudioEngine::play2d("sounds/tone.ogg");  // 0.3 s
    AudioEngine::pause(paused);
    for (int frame = 0; frame < 60; ++frame) AudioEngine::advanceRunClock(kFrame);
    EXPECT_EQ(AudioEngine::getState(looping), State::Playing);
    EXPECT_EQ(AudioEngine::getState(paused), State::Paused);
    AudioEngine::resume(paused);
    for (int frame = 0; frame < 20; ++frame) AudioEngine::advanceRunClock(kFrame);
    EXPECT_EQ(AudioEngine::getState(paused), State::Error) << "0.33 s of frames after its resume";

    // Off, the frames time nothing: the mixer's playback ends the effects.
    AudioEngine::setRunClock(false);
    const int effect = AudioEngine::play2d("sounds/tone.ogg");
    for (int frame = 0; frame < 60; ++frame) AudioEngine::advanceRunClock(kFrame);
    EXPECT_EQ(AudioEngine::getState(effect), State::Playing);
    AudioEngine::setRunClock(true);
    AudioEngine::end();
    EXPECT_FALSE(AudioEngine::isRunClock()) << "the next run chooses its clock again";
}
