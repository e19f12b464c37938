// How the pause layer and the game-over layer reach the game they stand over. The layers never
// hold the game: each action goes through session(), whose functions act on the game that is
// current at the time of the press. An action that is not set does nothing, so a screen built
// on its own (a test, a preview) still removes itself cleanly.
#pragma once

#include <functional>

class GameScreens {
public:
    /// What the screens ask of the game. An empty function is a game that is not there.
    struct Session {
        std::function<void()> resumeGame;    // the pause layer's play button
        std::function<void()> quitGame;      // the pause layer's navigation button
        std::function<void()> updateScores;  // the game-over layer, before leaving or replaying
        std::function<void()> leaveGame;     // the game-over layer's menu button and back key
        std::function<void()> retryGame;     // the game-over layer's replay button
    };
    static Session& session();

    /// Runs one action of session() when it is set.
    static void call(const std::function<void()>& action) {
        if (action) action();
    }
};
