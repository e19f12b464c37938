// The recording of a game in memory and its playback through the application: events stamped
// with the updates before them and handed in again right before the same update, frame times
// kept as runs and given back step by step, the end of the recording, and storage that a new
// game reuses without allocating.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "session/GameRecording.h"
#include "session/RecordingPlayer.h"

namespace {

using Kind = engine::InputEvent::Kind;

engine::InputEvent event(Kind kind, int code, engine::Vec2 point = engine::Vec2()) {
    engine::InputEvent e;
    e.kind = kind;
    e.code = code;
    e.point = point;
    e.frame = 999;  // the application's frame: the recording puts its own count there
    return e;
}

// "B0@2": what was heard (B touch began, E touch ended, K key released), its touch id or key
// code, and the update it came before.
std::string mark(char what, int code, int update) {
    char text[40];
    std::snprintf(text, sizeof text, "%c%d@%d", what, code, update);
    return text;
}

class GameRecordingTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto* touches = engine::EventListenerTouchAllAtOnce::create();
        touches->onTouchesBegan = [this](const std::vector<engine::Touch*>& t, engine::Event*) {
            heard.push_back(mark('B', t[0]->getID(), update));
        };
        touches->onTouchesEnded = [this](const std::vector<engine::Touch*>& t, engine::Event*) {
            heard.push_back(mark('E', t[0]->getID(), update));
        };
        auto* keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](int code, engine::Event*) {
            heard.push_back(mark('K', code, update));
        };
        engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        dispatcher->addEventListenerWithFixedPriority(touches, 1);
        dispatcher->addEventListenerWithFixedPriority(keys, 1);
    }
    void TearDown() override { engine::Director::destroyInstance(); }

    // Plays `recording` step by step until the player is past its end (at most `limit`
    // steps): the input goes to the listeners, each step's time is kept.
    std::vector<float> play(const GameRecording& recording, int limit = 100) {
        RecordingPlayer player;
        player.start(recording);
        std::vector<float> times;
        engine::Application* app = engine::Application::getInstance();
        for (update = 0; update < limit && !player.isPastEnd(); ++update) {
            times.push_back(player.beginStep(*app));
            player.frameDone();
        }
        return times;
    }

    std::vector<std::string> heard;
    int update = 0;
};

TEST_F(GameRecordingTest, APlaybackHandsTheInputInBeforeTheSameUpdatesWithTheRecordedTimes) {
    GameRecording recording;
    EXPECT_FALSE(recording.isComplete());
    recording.input(event(Kind::TouchBegan, 3));  // before begin(): not kept
    recording.frame(0.5f);
    recording.begin();
    recording.input(event(Kind::TouchBegan, 0, engine::Vec2(10.0f, 20.0f)));
    recording.frame(1.0f / 60.0f);
    recording.frame(1.0f / 60.0f);
    recording.input(event(Kind::TouchEnded, 0, engine::Vec2(30.0f, 20.0f)));
    recording.input(event(Kind::KeyReleased, 6));
    recording.frame(1.0f / 30.0f);
    recording.frame(1.0f / 30.0f);
    recording.frame(1.0f / 60.0f);
    recording.input(event(Kind::TouchBegan, 1));  // after the last update: before an update
    recording.end();                              // that never comes
    recording.frame(0.25f);                       // after the end: not kept
    recording.input(event(Kind::TouchEnded, 1));

    EXPECT_TRUE(recording.isComplete());
    EXPECT_FALSE(recording.isRecording());
    EXPECT_EQ(recording.getFrames(), 5);
    ASSERT_EQ(recording.getEvents().size(), 4u);
    EXPECT_EQ(recording.getEvents()[0].frame, 0);
    EXPECT_EQ(recording.getEvents()[1].frame, 2);
    EXPECT_EQ(recording.getEvents()[2].frame, 2);
    EXPECT_EQ(recording.getEvents()[3].frame, 5);
    // Equal times in a row are one run.
    ASSERT_EQ(recording.getFrameTimes().size(), 3u);
    EXPECT_EQ(recording.getFrameTimes()[0].frames, 2u);
    EXPECT_EQ(recording.getFrameTimes()[1].frames, 2u);
    EXPECT_EQ(recording.getFrameTimes()[2].frames, 1u);

    // The five updates come again with their times, each event right before the update it
    // came before; the player is past the end after the fifth (the sixth update is not the
    // recording's any more).
    const std::vector<float> times = play(recording);
    EXPECT_EQ(times, (std::vector<float>{1.0f / 60.0f, 1.0f / 60.0f, 1.0f / 30.0f, 1.0f / 30.0f,
                                         1.0f / 60.0f, 1.0f / 60.0f}));
    EXPECT_EQ(heard, (std::vector<std::string>{"B0@0", "E0@2", "K6@2", "B1@5"}));
}

TEST_F(GameRecordingTest, ANewGameStartsAfreshInTheSameStorageAndALeftOneCannotBeWatched) {
    GameRecording recording;
    recording.begin();
    const engine::InputEvent* events = recording.getEvents().data();
    const GameRecording::FrameTimes* times = recording.getFrameTimes().data();
    // A steady game: many frames of changing times and a stroke every second, all within
    // what the first start reserved.
    for (int i = 0; i < 3000; ++i) {
        if (i % 60 == 0) recording.input(event(Kind::TouchBegan, 0));
        if (i % 60 == 5) recording.input(event(Kind::TouchEnded, 0));
        recording.frame(i % 2 == 0 ? 0.016f : 0.017f);
    }
    EXPECT_EQ(recording.getFrameTimes().size(), 3000u);
    EXPECT_EQ(recording.getEvents().data(), events) << "the events' storage moved";
    EXPECT_EQ(recording.getFrameTimes().data(), times) << "the frame times' storage moved";
    recording.end();
    EXPECT_TRUE(recording.isComplete());

    // The next game: nothing of the last one, the same storage.
    recording.begin();
    EXPECT_FALSE(recording.isComplete());
    EXPECT_EQ(recording.getFrames(), 0);
    EXPECT_TRUE(recording.getEvents().empty());
    EXPECT_TRUE(recording.getFrameTimes().empty());
    EXPECT_EQ(recording.getEvents().data(), events);
    EXPECT_EQ(recording.getFrameTimes().data(), times);
    recording.frame(0.016f);
    // Left before its game over: there is nothing to watch, and nothing more is kept.
    recording.discard();
    EXPECT_FALSE(recording.isComplete());
    EXPECT_FALSE(recording.isRecording());
    recording.frame(0.016f);
    EXPECT_EQ(recording.getFrames(), 1);
}

}  // namespace
