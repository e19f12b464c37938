// Plays a GameRecording into the running game through the application, as the application's
// input player: before every director step it hands in the recorded input due before the next
// update of the game and gives the recorded frame time; the game tells it of each update
// (frameDone), which moves it on. It steps a given number of times per shown frame (two: double
// speed; many: skipping to the end), or none while held. The user's own input meanwhile goes
// to `onUserInput`, never to the game.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/platform/InputEvent.h"

class GameRecording;

class RecordingPlayer : public engine::InputPlayer {
public:
    // Plays `recording` (not owned; it must outlive the playback and stay unchanged) from its
    // first frame.
    void start(const GameRecording& recording);
    // Steps per shown frame (at least 1).
    void setStepsPerFrame(int steps);
    int getStepsPerFrame() const { return stepsPerFrame; }
    // Held: frames pass without a step.
    void setHeld(bool held) { this->held = held; }
    bool isHeld() const { return held; }
    // The game made one update: the playback moves on to the next recorded frame.
    void frameDone() { ++frame; }
    // Updates played so far.
    std::int64_t getFrame() const { return frame; }
    // Whether the game has made more updates than were recorded (it went elsewhere).
    bool isPastEnd() const;

    // The user's input while playing.
    std::function<void(const engine::InputEvent&)> onUserInput;

    int stepsThisFrame() override { return held ? 0 : stepsPerFrame; }
    float beginStep(engine::Application& app) override;
    void userInput(const engine::InputEvent& event) override {
        if (onUserInput) onUserInput(event);
    }

private:
    const GameRecording* recording = nullptr;
    std::int64_t frame = 0;       // updates played
    std::size_t nextEvent = 0;    // the first event not handed in yet
    std::size_t run = 0;          // the run of frame times that holds `frame`
    std::int64_t runStart = 0;    // the first frame of that run
    float lastDt = 1.0f / 60.0f;  // for frames past the end, seconds
    int stepsPerFrame = 1;
    bool held = false;
};
