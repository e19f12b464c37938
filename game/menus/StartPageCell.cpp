#include "menus/StartPageCell.h"

#include "data/AppLevels.h"
#include "engine/core/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"
#include "services/AppLanguage.h"

namespace {

constexpr const char* kNameFont = "fonts/LilitaOne.ttf";
constexpr float kNameFontSize = 25.0f;
constexpr const char* kHighlightFrame = "planeSelected.png";
constexpr float kHighlightScale = 3.0f;

long groupCount() {
    return static_cast<long>(AppLevels::getInstance()->groups.size());
}

float visibleWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

}  // namespace

StartPageCell* StartPageCell::createLevelGroupCell(long index) {
    StartPageCell* cell = engine::createAutoreleased<StartPageCell>();
    if (!cell) return nullptr;
    cell->buildLayoutComponents();
    cell->buildLayout(index);
    return cell;
}

engine::Size StartPageCell::getCellSizeForIndex(long index) {
    const bool edge = index == 0 || index == groupCount() - 1;
    const float width = edge ? (visibleWidth() + CELL_WIDTH) * 0.5f - 50.0f : CELL_WIDTH;
    return engine::Size(width, CELL_HEIGHT);
}

float StartPageCell::getContentXForIndex(long index) {
    // The first cell's content stands in the middle of the screen at offset 0; the last
    // cell's stands there at the last offset. A single group is the first and the last: it
    // keeps the first cell's place, the one in the middle of the screen.
    if (index == 0) return visibleWidth() * 0.5f - 50.0f;
    if (index == groupCount() - 1) return CELL_WIDTH * 0.5f;
    return getCellSizeForIndex(index).width * 0.5f;
}

void StartPageCell::buildLayoutComponents() {
    contentNode = engine::Sprite::create();
    contentNode->setTag(CONTENT_TAG);
    addChild(contentNode);

    groupImage = engine::Sprite::create();
    groupImage->setPosition(engine::Vec2(0.0f, IMAGE_Y));
    contentNode->addChild(groupImage);

    engine::LabelStyle style;
    style.fontFile = kNameFont;
    style.fontSize = kNameFontSize;
    style.textColor = engine::Color4B(255, 255, 255, 255);
    style.outlineColor = engine::Color4B(0, 0, 0, 124);
    style.outlineWidth = 1;
    style.shadowEnabled = true;
    style.shadowColor = engine::Color4B(0, 0, 0, 255);
    style.shadowOffset = engine::Vec2(2.0f, -1.0f);
    style.shadowBlur = 0;
    style.hAlign = engine::TextHAlignment::Center;
    nameLabel = engine::Label::createWithStyle("", style);
    if (nameLabel) {
        nameLabel->setPosition(engine::Vec2(0.0f, NAME_Y));
        contentNode->addChild(nameLabel);
    }

    // The glow under the finger: a transparent square whose pressed face holds the glow.
    engine::LayerColor* normal =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), HIGHLIGHT_SIZE, HIGHLIGHT_SIZE);
    engine::LayerColor* pressed =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), HIGHLIGHT_SIZE, HIGHLIGHT_SIZE);
    if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(kHighlightFrame)) {
        glow->setScale(kHighlightScale);
        glow->setPosition(engine::Vec2(HIGHLIGHT_SIZE * 0.5f, HIGHLIGHT_SIZE * 0.5f));
        pressed->addChild(glow);
    }
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed);
    touchHighlight = engine::Menu::createWithItems({item});
    touchHighlight->setSwallowTouches(false);
    touchHighlight->setPosition(engine::Vec2(0.0f, IMAGE_Y));
    contentNode->addChild(touchHighlight);
}

void StartPageCell::buildLayout(long index) {
    unselectedScale = UNSELECTED_SCALE;
    selectedScale = SELECTED_SCALE;
    targetScale = UNSELECTED_SCALE;
    const auto& groups = AppLevels::getInstance()->groups;
    group = index >= 0 && index < static_cast<long>(groups.size())
                ? groups[static_cast<size_t>(index)]
                : AppLevelGroup();
    setIdx(index);

    // A frame the sheet does not have leaves the picture empty (the cache reports it).
    groupImage->setSpriteFrame("level-groups/" + group.folder + ".png");
    if (nameLabel)
        nameLabel->setString(orv::AppLanguage::getInstance()->getString("aldane", group.name));

    contentNode->setPosition(engine::Vec2(getContentXForIndex(index), CELL_HEIGHT * 0.5f));
    contentNode->setScale(UNSELECTED_SCALE);
}

void StartPageCell::isSelected(bool selected, bool animated) {
    targetScale = selected ? selectedScale : unselectedScale;
    if (!animated) contentNode->setScale(targetScale);
}

void StartPageCell::step(float dt) {
    const float scale = contentNode->getScaleX();
    contentNode->setScale(scale + SCALE_RATE * (targetScale - scale) * dt);
}
