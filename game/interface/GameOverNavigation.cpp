/*
 * Builds the band at the bottom of the game-over screen, with two lines of text above a row of
 * round buttons, and turns presses into calls on its target. setup() builds the content once; the
 * owner then supplies the target, and until it does btnPress() ignores every press. The target
 * plays two parts: its input state decides whether a press counts, and its Actions interface
 * carries out the choice.
 */
#include "interface/GameOverNavigation.h"

#include "data/AppData.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/widgets/Menu.h"
#include "menus/CircularButton.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

namespace {
engine::Label* makeLine(const std::string& text, float size) {
    engine::Label* label = engine::Label::createWithTTF(text, GameOverNavigation::FONT, size);
    // Falls back to an empty label, so callers can position the result without a null test.
    if (!label) label = engine::Label::create();
    label->setHorizontalAlignment(engine::TextHAlignment::Center);
    return label;
}
}  // namespace

GameOverNavigation* GameOverNavigation::createGameOverNavigation(bool canWatch) {
    GameOverNavigation* layer = engine::createAutoreleased<GameOverNavigation>();
    if (!layer) return nullptr;
    layer->setup(canWatch);
    return layer;
}

void GameOverNavigation::setup(bool canWatch) {
    const engine::Size table = AppData::getInstance()->getTableWinSize();
    const float halfWidth = table.width * 0.5f;

    band = engine::LayerColor::create(engine::Color4B(0, 0, 0, BAND_OPACITY), table.width,
                                      BAND_HEIGHT);
    band->setPosition(engine::Vec2(0.0f, 0.0f));

    auto press = [this](engine::Ref* sender) { btnPress(sender); };
    menuButton = CircularButton::createCircularButton("navigation", press);
    menuButton->setTag(MENU_TAG);
    menuButton->setScale(BUTTON_SCALE);
    replayButton = CircularButton::createCircularButton("reload", press);
    replayButton->setTag(REPLAY_TAG);
    replayButton->setScale(BUTTON_SCALE);
    menu = engine::Menu::create(menuButton, replayButton);
    if (canWatch) {
        watchButton = CircularButton::createCircularButton(WATCH_ICON, press);
        watchButton->setTag(WATCH_TAG);
        watchButton->setScale(BUTTON_SCALE);
        // Added before the alignment below, so the row is spaced for three buttons when watching
        // is possible and for two otherwise.
        menu->addChild(watchButton);
    }
    menu->alignItemsHorizontallyWithPadding(BUTTON_PADDING);
    menu->setPosition(engine::Vec2(halfWidth, MENU_Y));

    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    // The lower line is built first because the upper one is placed from its position and height:
    // with the lower at 150, 40 high, and a gap of 10, the upper goes to 200.
    secondLine =
        makeLine(language->getString("aldane", "It is time to let the professionals take over!"),
                 SECOND_LINE_SIZE);
    secondLine->setPosition(engine::Vec2(halfWidth, MENU_Y + SECOND_LINE_ABOVE_MENU));
    firstLine = makeLine(language->getString("aldane", "TRAFFIC… TRAFFIC…"), FIRST_LINE_SIZE);
    firstLine->setPosition(engine::Vec2(
        halfWidth, secondLine->getPositionY() + LINE_GAP + secondLine->getContentSize().height));

    addChild(band);
    addChild(firstLine);
    addChild(secondLine);
    addChild(menu);
    addActiveNode(menu);
    activateEvents();
}

void GameOverNavigation::btnPress(engine::Ref* sender) {
    // The gate is the target's input, not this layer's own, so the band goes quiet as soon as the
    // target is deactivated.
    if (!target || !target->eventsActive()) return;
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    orv::AppSound::getInstance()->playSound("btn-press");
    // A cast across to the interface, as GameOverLayer derives from both AppLayer and Actions. It
    // gives null for a target without Actions, whose input a press then still turns off.
    auto* actions = dynamic_cast<Actions*>(target);
    switch (button->getTag()) {
        case MENU_TAG:
            // Turned off before the action runs, so a second press stops at the test above and
            // cannot start another action.
            target->deactivateEvents();
            if (actions) actions->gotoGameMenu();
            break;
        case REPLAY_TAG:
            target->deactivateEvents();
            if (actions) actions->restartGame();
            break;
        case WATCH_TAG:
            target->deactivateEvents();
            if (actions) actions->watchLastGame();
            break;
        default:
            break;
    }
}
