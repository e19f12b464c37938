// The result block of the game-over screen: the title, the planes landed in the ended game and
// the level's high score, three lines centred on the block's origin; when the game made a new
// record, a fourth line says so between the title and the landed count.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

class GameOverScore : public engine::Layer {
public:
    static constexpr const char* FONT = "fonts/LilitaOne.ttf";
    /// Font sizes and heights above the origin of the three lines, design points.
    static constexpr float TITLE_SIZE = 50.0f;
    static constexpr float TITLE_Y = 60.0f;
    static constexpr float SCORE_SIZE = 75.0f;
    static constexpr float SCORE_Y = -70.0f;
    static constexpr float HIGH_SCORE_SIZE = 32.0f;
    static constexpr float HIGH_SCORE_Y = -150.0f;
    static constexpr float NEW_RECORD_SIZE = 30.0f;
    static constexpr float NEW_RECORD_Y = 0.0f;
    static constexpr engine::Color3B NEW_RECORD_COLOR{255, 214, 64};

    /// The block for a game of `planesLanded` on a level whose high score is `highScore`, with
    /// the translated "new-record" line when `newRecord`; null when the layer cannot be
    /// initialised. The translated "score" and "high-score" texts are formats of one integer.
    [[nodiscard]] static GameOverScore* createGameOverScore(std::int64_t planesLanded,
                                                            std::int64_t highScore,
                                                            bool newRecord = false);

    void buildLayout(std::int64_t planesLanded, std::int64_t highScore, bool newRecord);

    engine::Label* getTitle() const { return title; }
    engine::Label* getScore() const { return score; }
    engine::Label* getHighScore() const { return highScoreLabel; }
    /// The new-record line, or null when the game made none.
    engine::Label* getNewRecord() const { return newRecordLabel; }

protected:
    GameOverScore() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    // Children (kept alive by the tree).
    engine::Label* title = nullptr;
    engine::Label* score = nullptr;
    engine::Label* highScoreLabel = nullptr;
    engine::Label* newRecordLabel = nullptr;
};
