/*
 * Runs the sound manager against a live audio engine and compares what the manager reports with
 * what the engine says about the same track id. Settings travel through the key-value store: a
 * test writes them before the manager is created, and the manager's own changes are read back from
 * the file. The cases go from music at launch, through background and foreground, to effects,
 * loops and the collision beep. The manager is a shared instance, so it is destroyed after a test,
 * while the engine is still running.
 */
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "engine/audio/AudioEngine.h"
#include "services/AppSound.h"

using engine::AudioEngine;
using State = engine::AudioEngine::AudioState;
using orv::AppSound;

namespace {

class AppSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This has to come first: it selects the dummy audio driver, which must be in the
        // environment before lazyInit opens a device. If the ASSERT below fails, GoogleTest skips
        // the test body.
        servicestest::freshFilesAndStore();
        ASSERT_TRUE(AudioEngine::lazyInit()) << "no audio device (SDL_AUDIODRIVER=dummy expected)";
    }
    void TearDown() override {
        AppSound::destroyAppSound();
        AudioEngine::end();
    }
    /// A manager made with the stored settings `soundOn`, `musicOn`.
    AppSound* soundWith(bool soundOn, bool musicOn) {
        // The values must be stored before createAppSound, because the manager starts the music,
        // or stays silent, while it is being created.
        engine::UserDefault* store = engine::UserDefault::getInstance();
        store->setBoolForKey("soundOn", soundOn);
        store->setBoolForKey("musicOn", musicOn);
        store->flush();
        return AppSound::createAppSound();
    }
};

TEST_F(AppSoundTest, FirstLaunchHasEffectsAndMusicOnAndStartsTheTrack) {
    AppSound* sound = AppSound::createAppSound();
    EXPECT_EQ(AppSound::getInstance(), sound);
    EXPECT_TRUE(sound->getSoundStatus());
    EXPECT_TRUE(sound->getMusicStatus());
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_ON);
    // -1 means that there is no track, so the engine queries below only make sense once this
    // holds.
    ASSERT_NE(sound->getMusicId(), -1);
    EXPECT_EQ(AudioEngine::getState(sound->getMusicId()), State::Playing);
    EXPECT_TRUE(AudioEngine::isLoop(sound->getMusicId()));
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(sound->getMusicId()), 0.5f);
}

TEST_F(AppSoundTest, StoredMusicOffStartsNothing) {
    AppSound* sound = soundWith(true, false);
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_OFF);
    EXPECT_EQ(sound->getMusicId(), -1);
    sound->playMusic();
    sound->resumeMusic();
    EXPECT_EQ(sound->getMusicId(), -1);
}

TEST_F(AppSoundTest, SetMusicOffStopsTheTrackStoresItAndStaysOffInTheForeground) {
    AppSound* sound = AppSound::createAppSound();
    // Kept aside because setMusic(false) puts the manager's id back to -1, and the engine still
    // has to be asked about the old track.
    const int track = sound->getMusicId();
    sound->setMusic(false);
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_OFF);
    EXPECT_EQ(sound->getMusicId(), -1);
    // The engine answers Error for an id it no longer holds, so the track was stopped and not
    // merely paused.
    EXPECT_EQ(AudioEngine::getState(track), State::Error);
    // The fallback is the opposite of the expected value, so a key that was never written would
    // fail the check.
    EXPECT_FALSE(servicestest::reloadedStore()->getBoolForKey("musicOn", true));

    sound->pauseAllAudio();
    sound->resumeAllAudio();
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_OFF);
    EXPECT_EQ(sound->getMusicId(), -1);

    sound->setMusic(true);
    EXPECT_TRUE(servicestest::reloadedStore()->getBoolForKey("musicOn", false));
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_ON);
    EXPECT_EQ(AudioEngine::getState(sound->getMusicId()), State::Playing);
}

TEST_F(AppSoundTest, BackgroundThenForegroundResumesTheSameTrack) {
    AppSound* sound = AppSound::createAppSound();
    const int track = sound->getMusicId();
    sound->pauseAllAudio();
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_PAUSED);
    EXPECT_EQ(AudioEngine::getState(track), State::Paused);
    sound->pauseAllAudio();  // a second background changes nothing
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_PAUSED);

    sound->resumeAllAudio();
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_ON);
    EXPECT_EQ(sound->getMusicId(), track) << "resumed where it was, not started again";
    EXPECT_EQ(AudioEngine::getState(track), State::Playing);

    // playMusic on a paused track resumes it too.
    sound->pauseMusic();
    sound->playMusic();
    EXPECT_EQ(sound->getMusicId(), track);
    EXPECT_EQ(AudioEngine::getState(track), State::Playing);
}

TEST_F(AppSoundTest, ForegroundWithEffectsOffStopsEverythingAndRestartsTheMusic) {
    AppSound* sound = soundWith(false, true);
    const int track = sound->getMusicId();
    // Were this -1, the later check for a different id could pass without any restart.
    ASSERT_NE(track, -1);
    sound->pauseAllAudio();
    sound->resumeAllAudio();
    EXPECT_EQ(AudioEngine::getState(track), State::Error) << "the old track was stopped";
    EXPECT_NE(sound->getMusicId(), track) << "the music starts again from the beginning";
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_ON);
    EXPECT_EQ(AudioEngine::getState(sound->getMusicId()), State::Playing);
}

TEST_F(AppSoundTest, ATrackThatWentAwayIsStartedAnew) {
    AppSound* sound = AppSound::createAppSound();
    const int track = sound->getMusicId();
    AudioEngine::stopAll();  // the engine forgets the id behind the manager's back
    sound->resumeMusic();
    EXPECT_NE(sound->getMusicId(), track);
    EXPECT_EQ(sound->getMusicState(), AppSound::MUSIC_ON);
    EXPECT_EQ(AudioEngine::getState(sound->getMusicId()), State::Playing);
}

TEST_F(AppSoundTest, EffectsPlayOnlyWhenOn) {
    AppSound* sound = AppSound::createAppSound();
    int id = sound->playSound("btn-press");
    EXPECT_NE(id, -1);
    EXPECT_FALSE(AudioEngine::isLoop(id));
    EXPECT_EQ(sound->playSound("no-such-effect"), -1);

    sound->setSound(false);
    EXPECT_FALSE(servicestest::reloadedStore()->getBoolForKey("soundOn", true));
    EXPECT_EQ(sound->playSound("btn-press"), -1);
    EXPECT_EQ(sound->playSound(std::string("btn-press"), true, 0.3f), -1);
}

TEST_F(AppSoundTest, LoopsRequestedWhileEffectsAreOffStartOnResume) {
    AppSound* sound = soundWith(false, false);
    EXPECT_EQ(sound->playSoundInLoop("engine-loop", 0.7f), -1);
    // The refused loop is remembered by name, since there is no engine id for it yet.
    EXPECT_EQ(sound->getPendingLoopSounds(), std::vector<std::string>{"engine-loop"});
    EXPECT_TRUE(sound->getLoopSoundIds().empty());

    sound->resumeSoundsInLoop();  // still off: nothing starts
    EXPECT_TRUE(sound->getLoopSoundIds().empty());

    sound->setSound(true);
    sound->resumeSoundsInLoop();
    EXPECT_TRUE(sound->getPendingLoopSounds().empty());
    ASSERT_EQ(sound->getLoopSoundIds().size(), 1u);
    const int id = static_cast<int>(sound->getLoopSoundIds()[0]);
    EXPECT_EQ(AudioEngine::getState(id), State::Playing);
    EXPECT_TRUE(AudioEngine::isLoop(id));

    sound->pauseSoundsInLoop();
    EXPECT_EQ(AudioEngine::getState(id), State::Paused);
    sound->resumeSoundsInLoop();
    EXPECT_EQ(AudioEngine::getState(id), State::Playing);
    // Still one entry: resuming continued the paused loop instead of starting a second one.
    EXPECT_EQ(sound->getLoopSoundIds().size(), 1u);

    sound->setSound(false);
    sound->resumeSoundsInLoop();  // effects off: resuming pauses them
    EXPECT_EQ(AudioEngine::getState(id), State::Paused);

    // Effects are off, so this request joins the pending names while the first loop still has its
    // id; stopSoundsInLoop then has both lists to clear.
    sound->playSoundInLoop("engine-loop", 1.0f);
    sound->stopSoundsInLoop();
    EXPECT_EQ(AudioEngine::getState(id), State::Error);
    EXPECT_TRUE(sound->getLoopSoundIds().empty());
    EXPECT_TRUE(sound->getPendingLoopSounds().empty());
}

TEST_F(AppSoundTest, WarningBeepIsThrottled) {
    struct Case {
        const char* what;
        bool soundOn;
        int warningFrames;  // frames of 1/60 s that report a warning, from the first
        int totalFrames;
        int beeps;
    };
    // Ten frames last about 0.17 s and give no beep, yet with 110 quiet frames after them the
    // count becomes 1: the beep then comes out of a later update, not out of the warning call.
    // Sixty frames of warnings give 3 beeps, not 60.
    const Case cases[] = {
        {"ten frames stay inside the first period", true, 10, 10, 0},
        {"a warning on every frame for half a second", true, 30, 30, 1},
        {"a warning on every frame for one second", true, 60, 60, 3},
        {"ten frames of warnings, then quiet", true, 10, 120, 1},
        {"effects off", false, 60, 60, 0},
        {"no warnings", true, 0, 120, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's manager has to go first, so that this one reads its own stored
        // settings and counts its beeps from zero.
        AppSound::destroyAppSound();
        AppSound* sound = soundWith(c.soundOn, false);
        const float dt = 1.0f / 60.0f;
        float time = 0.0f;
        for (int frame = 0; frame < c.totalFrames; ++frame) {
            // Time moves on before the calls, so the first warning comes at 1/60 s and not at 0,
            // and a warning is reported before the update of its own frame.
            time += dt;
            if (frame < c.warningFrames) sound->playCollisionWarning(time);
            sound->update(time, dt);
        }
        EXPECT_EQ(sound->getWarningBeepCount(), c.beeps);
    }
}

}  // namespace
