// What the screens above the in-play layer may ask of the game that runs now: the pause and
// game-over screens, the in-play buttons, the instruction pages and the application going to
// the background. AppData::currentGame points at it while a game exists and is null otherwise;
// a screen asks through that pointer at the moment of the press and never keeps the game.
//
// The one class that derives from it is GameContext, the same running game as the world objects
// see it (the in-play layer derives from GameContext). So GameContext::current() and
// AppData::currentGame are one pointer seen from below and from above.
#pragma once

class GameContext;
class GameStatistics;

class RunningGame {
public:
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    virtual ~RunningGame() = default;

    /// Playing -> paused, with the pause layer; nothing in any other status.
    virtual void pauseGame() = 0;
    /// Paused -> playing; nothing in any other status. The caller removes the pause layer.
    virtual void resumeGame() = 0;
    /// The pause layer's navigation: the result is written, then the game leaves.
    virtual void quitGame() = 0;
    /// The game-over layer's replay: the level starts again on the same layer.
    virtual void retryGame() = 0;
    /// Stops and clears the game and removes its layer; the start page follows.
    virtual void leaveGame() = 0;
    /// Whether the game that ended beat the level's best stored before it (its result is
    /// written the moment it ends; the game-over screen announces the record).
    virtual bool displayNewRecordMessage() = 0;
    /// The level's instruction pages ended: the game sets itself up and starts.
    virtual void tutorialReady() = 0;
    /// Whether the game that just ended can be watched again (it was recorded to its end).
    virtual bool canWatchLastGame() const = 0;
    /// The game-over screen's watch button: the game that ended plays again from its
    /// recording, at double speed, then the game-over screen comes back.
    virtual void watchLastGame() = 0;
    /// The watch layer's skip button: the watch runs on to its end at once.
    virtual void skipWatch() = 0;
    /// Whether the game on the field is the last one watched again.
    virtual bool isWatching() const = 0;
    /// This game's statistics (landings so far), or null.
    virtual GameStatistics* getStatistics() const = 0;
    /// Seconds played in this game.
    virtual double getGameTime() const = 0;

private:
    RunningGame() = default;
    friend class GameContext;
};
