// A text panel in a top corner of the playing screen: the landed-planes panel (top left: the
// planes landed in this game, the level's two extra counters and the spare lives) or the
// top-score panel (top right: the level's stored best result). Three labels stacked downwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"

namespace engine {
class Label;
}

class GameScore : public engine::Sprite {
public:
    enum Type : int { LANDED_PLANES = 0, TOP_SCORE = 1 };

    /// Glyph of the font that stands for a spare life.
    static constexpr const char* LIFE_GLYPH = "°";
    /// Opacity of the labels while the game is not running.
    static constexpr uint8_t DIMMED_OPACITY = 50;

    /// A panel of `type` for level `levelId`, built and filled; null when the sprite cannot be
    /// initialised.
    [[nodiscard]] static GameScore* createGameScore(Type type, int levelId);

    /// Builds the labels for the type and fills them (reset()).
    void setup();
    /// Counters back to 0; the top-score panel reloads the level's stored best counters.
    void reset();
    void setLandedPlanes(std::int64_t n);
    void setExtras(std::int64_t a, std::int64_t b);
    void setLives(int n);
    /// Labels at full opacity when `visible`, dimmed to 50 otherwise (never hidden).
    void setVisibility(bool visible);
    /// Writes the three lines from the counters.
    void updateContent();
    /// The lives line: empty for 1 life or fewer, else the life glyph and the spare lives.
    void setLivesLabel();
    /// Moves the lives line up under the main line when the level has no extras line.
    void resetLivesPosition();

    engine::Label* getMainLabel() const { return mainLabel; }
    engine::Label* getExtrasLabel() const { return extrasLabel; }
    engine::Label* getLivesLabel() const { return livesLabel; }
    Type getType() const { return type; }
    const std::array<std::int64_t, 3>& getValues() const { return values; }

protected:
    GameScore() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    engine::Label* makeLabel(const std::string& font, float size) const;

    engine::Size margin{20.0f, 20.0f};  // from the screen's corner, design points
    std::array<std::int64_t, 3> values{0, 0, 0};
    int levelId = 0;
    Type type = LANDED_PLANES;
    int lives = 0;
    int spacing = 9;  // vertical gap between the labels, design points
    // Children (kept alive by the tree).
    engine::Label* mainLabel = nullptr;
    engine::Label* extrasLabel = nullptr;
    engine::Label* livesLabel = nullptr;
    std::string mainFormat;
    std::string extrasFormat;
};
