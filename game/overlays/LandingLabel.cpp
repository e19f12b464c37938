/*
 * Picks a text key from a list shared by all landing labels, translates it and animates it away.
 * The list is static and filled by setLandingLabels(), so that has to run before labels are
 * created. createLandingLabel() sets the position before start(), which moves it if the text would
 * cross the window's edge.
 */
#include "overlays/LandingLabel.h"

#include "data/AppData.h"
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "services/AppLanguage.h"
#include "util/StringUtils.h"
#include "world/GameContext.h"

std::vector<std::string> LandingLabel::LANDING_LABELS;

void LandingLabel::setLandingLabels(const engine::ValueMap& level) {
    auto found = level.find("landingLabels");
    if (found == level.end()) return;
    LANDING_LABELS = split(found->second.asString(), ',');
}

LandingLabel* LandingLabel::createLandingLabel(const engine::Vec2& position, int index) {
    LandingLabel* label = engine::createAutoreleased<LandingLabel>();
    if (!label) return nullptr;
    label->setPosition(position);
    label->start(index);
    return label;
}

void LandingLabel::start(int index) {
    // Removal is left to an action because createLandingLabel() calls this before the caller can
    // have added the label to a parent.
    if (LANDING_LABELS.empty()) {
        // Nothing to pick from: no label; it leaves at the next frame.
        runAction(engine::CallFunc::create([this] { remove(); }));
        return;
    }
    const size_t count = LANDING_LABELS.size();
    // An index outside the list picks at random too: with three keys, 5 is treated like -1. The
    // list is not empty here, so the modulo never divides by zero.
    const size_t pick = index >= 0 && static_cast<size_t>(index) < count
                            ? static_cast<size_t>(index)
                            : engine::arc4random() % count;
    const std::string text =
        orv::AppLanguage::getInstance()->getString(LANGUAGE_SECTION, LANDING_LABELS[pick]);

    setHorizontalAlignment(engine::TextHAlignment::Center);
    if (!engine::FileUtils::getInstance()->isFileExist(FONT_FILE) || !setFont(FONT_FILE, FONT_SIZE))
        return;
    setString(text);

    // Keep the whole unscaled text inside the window.
    const engine::Size size = getContentSize();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 p = getPosition();
    // A full text size is kept free on each side: a text 100 wide in a window of 800 stays between
    // x = 100 and 700. If both sides are too tight, the left and bottom checks win.
    if (p.x - size.width < 0.0f) {
        p.x = size.width;
    } else if (p.x + size.width > win.width) {
        p.x = win.width - size.width;
    }
    if (p.y - size.height < 0.0f) {
        p.y = size.height;
    } else if (p.y + size.height > win.height) {
        p.y = win.height - size.height;
    }
    setPosition(p);

    AppData* data = AppData::getInstance();
    const GameContext* game = GameContext::current();
    // The factor doubles only in the HD edition outside an HD level, and having no game counts as
    // outside. With hdScale 1 the label then grows from 0.4 to 4 instead of from 0.2 to 2.
    const float editionFactor = data->isAppHd() && !(game && game->isHdLevel) ? 2.0f : 1.0f;
    const float s = data->hdScale * editionFactor;
    setScale(0.2f * s);
    // The three parts run side by side with the same length, so the removal at the end of the
    // sequence comes as the growth and the turn finish.
    runAction(engine::Spawn::create(
        engine::EaseOut::create(engine::ScaleTo::create(DURATION, 2.0f * s), 1.0f),
        engine::RotateBy::create(DURATION, 15.0f),
        engine::Sequence::create(engine::EaseIn::create(engine::FadeOut::create(DURATION), 1.0f),
                                 engine::CallFunc::create([this] { remove(); }))));
}

void LandingLabel::remove() {
    removeFromParentAndCleanup(true);
}
