/*
 * Builds a map's card for the carousel and refills it with another map. createMapCell makes the
 * lasting nodes once through buildLayoutComponents, and buildLayout then fills them from a Card.
 * MapPage calls buildLayout again on a cell that has shown another map, so it must replace
 * whatever that map left behind: face, padlock, texts and text colour. shakeLock acts on the
 * padlock of the latest buildLayout and does nothing when there is none.
 */
#include "menus/MapPageCell.h"

#include "data/AppLevels.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "menus/InterfaceUtils.h"
#include "services/AppLanguage.h"
#include "util/SafeFormat.h"

namespace {

// The best in the logo's yellow; what opens a locked map in a pale grey.
constexpr engine::Color4B kBestColour(255, 216, 74, 255);
constexpr engine::Color4B kLockedColour(225, 232, 240, 255);
// A plain card without its frame from the sheet: a dark slate rectangle.
constexpr engine::Color4B kPlainColour(40, 52, 70, 255);
// The padlock's shake: a few quick turns, degrees and seconds.
constexpr float kShakeAngle = 14.0f;
// The shake takes 1 + 2 + 2 + 1 = 6 steps, so 0.36 seconds in all.
constexpr float kShakeStep = 0.06f;
// Tag by which shakeLock finds a shake that is still running.
constexpr int kShakeAction = 31;

std::string mapText(const std::string& key) {
    return orv::AppLanguage::getInstance()->getString("map-page", key);
}

}  // namespace

MapPageCell* MapPageCell::createMapCell(long index, long count, const Card& card) {
    MapPageCell* cell = engine::createAutoreleased<MapPageCell>();
    if (!cell) return nullptr;
    cell->buildLayoutComponents();
    cell->buildLayout(index, count, card);
    return cell;
}

void MapPageCell::buildLayoutComponents() {
    buildContentNode();
    card = engine::Node::create();
    card->setPosition(engine::Vec2(0.0f, CARD_Y));
    contentNode->addChild(card);

    // The labels hang on the content node and not on the card, so emptying the card in buildLayout
    // leaves them in place. A label that cannot be made stays null, which is why each later use
    // checks it.
    auto addLabel = [this](float y, float size) {
        engine::Label* label =
            engine::Label::createWithStyle("", InterfaceUtils::getCardTextStyle(size));
        if (label) {
            label->setPosition(engine::Vec2(0.0f, y));
            contentNode->addChild(label);
        }
        return label;
    };
    nameLabel = addLabel(NAME_Y, NAME_SIZE);
    recordLabel = addLabel(RECORD_Y, RECORD_SIZE);
    // What opens a locked map may be long in some languages: it wraps under the card, its
    // first line where a best would stand.
    if (recordLabel) {
        recordLabel->setDimensions(CARD_WIDTH + 20.0f, 0.0f);
        recordLabel->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
        // The anchor is now the top edge, so y is the top of the first line: -166 + 19 x 0.65 =
        // -153.65. Further lines grow downwards, away from the name.
        recordLabel->setPositionY(RECORD_Y + RECORD_SIZE * 0.65f);
    }
    addTouchHighlight(CARD_Y, CARD_WIDTH + 20.0f, CARD_HEIGHT + 20.0f);
}

void MapPageCell::buildLayout(long index, long count, const Card& shown) {
    placeContent(index, count);
    open = shown.open;
    plain = shown.picture.empty();

    // The card: the map's picture, or a plain card (the sheet's, else a slate rectangle).
    card->removeAllChildren();
    // The old padlock went with the card's children. Without this reset an open map shown after a
    // locked one would leave shakeLock a stale pointer.
    lock = nullptr;
    engine::Node* face = plain ? engine::Sprite::createWithSpriteFrameName(PLAIN_CARD_FRAME)
                               : engine::Sprite::create(shown.picture);
    // Reached when the sheet lacks the plain frame and also when a named picture gives no sprite.
    // In the second case `plain` stays false, as it only tells whether the Card named a picture.
    if (!face) {
        engine::LayerColor* slate =
            engine::LayerColor::create(kPlainColour, CARD_WIDTH, CARD_HEIGHT);
        // The slate is placed by its lower-left corner, so half its size is taken off: (-160,
        // -100) centres it on the card's origin.
        slate->setPosition(engine::Vec2(-CARD_WIDTH * 0.5f, -CARD_HEIGHT * 0.5f));
        face = slate;
    }
    card->addChild(face);
    if (!open) {
        // Only the face is darkened, to 105 / 255 or about 41 percent of its brightness; the
        // padlock is a separate child and keeps its own colours.
        face->setColor(engine::Color3B(LOCKED_SHADE, LOCKED_SHADE, LOCKED_SHADE));
        lock = engine::Sprite::createWithSpriteFrameName(LOCK_FRAME);
        if (lock) {
            lock->setTag(LOCK_TAG);
            card->addChild(lock);
        }
    }

    orv::AppLanguage* language = orv::AppLanguage::getInstance();
    const std::string name = language->getString("aldane", shown.map.name);
    if (nameLabel) nameLabel->setString(name);
    if (recordLabel) {
        if (open) {
            recordLabel->setString(
                safeFormat(mapText("best"), {static_cast<long long>(shown.best)}));
            recordLabel->setTextColor(kBestColour);
        } else {
            recordLabel->setString(
                safeFormat(mapText("locked"), {static_cast<long long>(AppLevels::UNLOCK_LANDINGS),
                                               language->getString("aldane", shown.opener)}));
            recordLabel->setTextColor(kLockedColour);
        }
    }
}

void MapPageCell::shakeLock() {
    if (!lock) return;
    // A touch during a shake starts it afresh: the old action is stopped and the padlock set
    // upright, so two shakes never turn it at once. The angles are absolute, 0 to 14, -14, 7 and
    // back to 0; the swing from 14 to -14 covers twice the angle of the first turn and gets twice
    // its time.
    lock->stopActionByTag(kShakeAction);
    lock->setRotation(0.0f);
    engine::Sequence* shake =
        engine::Sequence::create(engine::RotateTo::create(kShakeStep, kShakeAngle),
                                 engine::RotateTo::create(kShakeStep * 2.0f, -kShakeAngle),
                                 engine::RotateTo::create(kShakeStep * 2.0f, kShakeAngle * 0.5f),
                                 engine::RotateTo::create(kShakeStep, 0.0f));
    shake->setTag(kShakeAction);
    lock->runAction(shake);
}
