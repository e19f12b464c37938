/*
 * Builds the result block in one pass: the factory makes the autoreleased layer, then buildLayout
 * turns the two counts into translated lines and adds them as children. Each line goes through
 * makeLine, which gives it one font and a place on the block's vertical axis. buildLayout removes
 * nothing first, so it runs once per block.
 */
#include "interface/GameOverScore.h"

#include "engine/scene/Label.h"
#include "services/AppLanguage.h"
#include "util/SafeFormat.h"

namespace {
// A centred line of `text`, or an empty label when the font cannot be read.
engine::Label* makeLine(const std::string& text, float size, float y) {
    engine::Label* label = engine::Label::createWithTTF(text, GameOverScore::FONT, size);
    if (!label) label = engine::Label::create();
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    label->setPosition(engine::Vec2(0.0f, y));
    return label;
}
}  // namespace

GameOverScore* GameOverScore::createGameOverScore(std::int64_t planesLanded, std::int64_t highScore,
                                                  bool newRecord) {
    GameOverScore* block = engine::createAutoreleased<GameOverScore>();
    if (!block) return nullptr;
    block->buildLayout(planesLanded, highScore, newRecord);
    return block;
}

void GameOverScore::buildLayout(std::int64_t planesLanded, std::int64_t highScore, bool newRecord) {
    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    // std::int64_t is long on some platforms and long long on others; the copies hand safeFormat
    // the same type on each.
    const long long landed = planesLanded;
    const long long best = highScore;
    title = makeLine(language->getString("game-over", "game-over"), TITLE_SIZE, TITLE_Y);
    score = makeLine(safeFormat(language->getString("game-over", "score"), {landed}), SCORE_SIZE,
                     SCORE_Y);
    highScoreLabel = makeLine(safeFormat(language->getString("game-over", "high-score"), {best}),
                              HIGH_SCORE_SIZE, HIGH_SCORE_Y);
    addChild(title);
    addChild(score);
    addChild(highScoreLabel);
    if (newRecord) {
        // The line's height of 0 falls between the title at 60 and the score at -70, so no other
        // line has to move.
        newRecordLabel =
            makeLine(language->getString("game-over", "new-record"), NEW_RECORD_SIZE, NEW_RECORD_Y);
        newRecordLabel->setColor(NEW_RECORD_COLOR);
        addChild(newRecordLabel);
    }
}
