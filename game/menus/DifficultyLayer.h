// The traffic difficulty the player chose: the carousel index of the level group that was
// touched to start the game (0 easy, 1 medium, anything else the full schedule). The start
// page writes it; the traffic controller reads it when a game begins.
#pragma once

class DifficultyLayer {
public:
    /// Store key of the chosen difficulty.
    static constexpr const char* DIFFICULTY_KEY = "game-difficulty";
    /// The value read when nothing was stored yet.
    static constexpr int DEFAULT_DIFFICULTY = 1;

    /// The stored difficulty, DEFAULT_DIFFICULTY when none was stored.
    static int getDifficultyLevel();
    /// Stores `level` and flushes the store.
    static void setDifficultyLevel(int level);
};
