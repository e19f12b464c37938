/*
 * Shows three stacked text lines in a top corner of the screen, placed and aligned by the panel's
 * type. Setup fixes the formats, position and labels once; afterwards the setters change the
 * stored counters or lives, and updateContent rewrites the texts from them. The factory stores
 * type and level before calling setup, because formats, corner and stored scores depend on them.
 */
#include "overlays/GameScore.h"

#include "data/AppLevels.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "menus/DifficultyLayer.h"
#include "services/AppInformation.h"
#include "services/AppLanguage.h"
#include "util/SafeFormat.h"

namespace {
constexpr const char* PANEL_FONT = "fonts/LilitaOne.ttf";
constexpr const char* GLYPH_FONT = "fonts/KomikaPlanes.ttf";
constexpr float MAIN_SIZE = 25.0f;
constexpr float EXTRAS_SIZE = 20.0f;
}  // namespace

GameScore* GameScore::createGameScore(Type type, int levelId) {
    auto* panel = new GameScore();
    if (!panel->init()) {
        delete panel;
        return nullptr;
    }
    panel->levelId = levelId;
    panel->type = type;
    panel->setup();
    panel->autorelease();
    return panel;
}

// Uses the panel's own anchor, so setup has to set that before making labels. Setup stacks the
// lines by the heights measured while they hold this blank.
engine::Label* GameScore::makeLabel(const std::string& font, float size) const {
    engine::Label* label = engine::Label::createWithTTF(" ", font, size);
    if (!label) label = engine::Label::create();  // no font: an empty line keeps the layout
    label->setTextColor(engine::Color4B(255, 255, 255, 255));
    label->enableOutline(engine::Color4B(0, 0, 0, 255), 2);
    label->setAnchorPoint(getAnchorPoint());
    label->setHorizontalAlignment(type == LANDED_PLANES ? engine::TextHAlignment::Left
                                                        : engine::TextHAlignment::Right);
    return label;
}

void GameScore::setup() {
    lives = 0;
    spacing = 9;
    const bool left = type == LANDED_PLANES;
    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    mainFormat = language->getString("game-score", left ? "planes-landed" : "top-score");
    extrasFormat = AppLevels::getInstance()->getLevelScoreStr(levelId);

    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // y grows upwards, so the top edge is at the visible height. In a view of 480 by 320 with the
    // margin of 20, the left panel sits at (20, 300) and the right one at (460, 300); the anchor
    // makes the text run inwards from there.
    setPosition(left ? engine::Vec2(margin.width, visible.height - margin.height)
                     : engine::Vec2(visible.width - margin.width, visible.height - margin.height));
    setAnchorPoint(left ? engine::Vec2(0.0f, 1.0f) : engine::Vec2(1.0f, 1.0f));

    mainLabel = makeLabel(PANEL_FONT, MAIN_SIZE);
    // On a round screen the topmost line moves 20 points towards the middle; the two lower lines
    // keep their x.
    if (AppInformation::isDeviceScreenRound()) mainLabel->setPositionX(left ? 20.0f : -20.0f);
    extrasLabel = makeLabel(PANEL_FONT, EXTRAS_SIZE);
    const float mainHeight = mainLabel->getContentSize().height;
    extrasLabel->setPosition(engine::Vec2(0.0f, -mainHeight - static_cast<float>(spacing)));
    livesLabel = makeLabel(GLYPH_FONT, left ? 20.0f : 30.0f);
    // With label heights of 30 and 24 and a spacing of 9, the extras line lies at -39 and the
    // lives line at -72.
    livesLabel->setPosition(engine::Vec2(0.0f, -mainHeight - extrasLabel->getContentSize().height -
                                                   2.0f * static_cast<float>(spacing)));
    addChild(mainLabel);
    addChild(extrasLabel);
    addChild(livesLabel);
    reset();
}

// Only the counters are reset; the number of lives stays as it was.
void GameScore::reset() {
    values = {0, 0, 0};
    if (type == TOP_SCORE) {
        // The best of this map at the difficulty being played.
        const std::vector<std::int64_t> stored = AppLevels::getInstance()->getHighScoreForLevel(
            levelId, DifficultyLayer::getDifficultyLevel());
        // Bounded by both sizes: a shorter stored list leaves the remaining counters at 0, and
        // entries beyond the third are ignored.
        for (size_t i = 0; i < stored.size() && i < values.size(); ++i) values[i] = stored[i];
    }
    updateContent();
}

// Slot 0 feeds the main line, slots 1 and 2 the extras line. Stored high scores are read in the
// same order.
void GameScore::setLandedPlanes(std::int64_t n) {
    values[0] = n;
    updateContent();
}

void GameScore::setExtras(std::int64_t a, std::int64_t b) {
    values[1] = a;
    values[2] = b;
    updateContent();
}

void GameScore::setLives(int n) {
    resetLivesPosition();
    lives = n;
    updateContent();
}

void GameScore::setVisibility(bool visible) {
    const uint8_t opacity = visible ? 255 : DIMMED_OPACITY;
    for (engine::Label* label : {mainLabel, extrasLabel, livesLabel}) {
        if (label) label->setOpacity(opacity);
    }
}

void GameScore::updateContent() {
    mainLabel->setString(safeFormat(mainFormat, {static_cast<long long>(values[0])}));
    extrasLabel->setString(safeFormat(
        extrasFormat, {static_cast<long long>(values[1]), static_cast<long long>(values[2])}));
    // The top-score panel skips this, so its lives label keeps its initial blank.
    if (type == LANDED_PLANES) setLivesLabel();
}

void GameScore::setLivesLabel() {
    if (!livesLabel) return;
    // The life in play is not counted as spare: 3 lives show the glyph with "+ 2", while 1 or 0
    // clears the line.
    livesLabel->setString(lives <= 1 ? std::string()
                                     : safeFormat("%s + %d", {LIFE_GLYPH, lives - 1}));
}

// An empty extras format leaves its row unused, so the lives line takes that y; otherwise it gets
// the same place as in setup. Setup does not make this choice itself, so the line moves up only
// with the first setLives.
void GameScore::resetLivesPosition() {
    if (!livesLabel) return;
    if (extrasFormat.empty()) {
        livesLabel->setPositionY(extrasLabel->getPositionY());
    } else {
        livesLabel->setPositionY(-mainLabel->getContentSize().height -
                                 extrasLabel->getContentSize().height -
                                 2.0f * static_cast<float>(spacing));
    }
}
