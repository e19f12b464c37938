/*
 * Sizes carousel cells so that the first and last can stand mid-screen, and grows or shrinks a
 * cell's content as it is selected. buildContentNode comes first, since the other methods use
 * contentNode unchecked. placeContent then sets the scales; isSelected picks the target and step
 * moves towards it.
 */
#include "menus/CarouselCell.h"

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Menu.h"
#include "engine/widgets/MenuItemSprite.h"

namespace {

constexpr const char* kHighlightFrame = "planeSelected.png";
constexpr float kHighlightScale = 3.0f;

float visibleWidth() {
    return engine::Director::getInstance()->getVisibleSize().width;
}

}  // namespace

engine::Size CarouselCell::getCellSizeForIndex(long index, long count) {
    const bool edge = index == 0 || index == count - 1;
    // An edge cell is half a screen plus half a normal cell. With a screen of 1000 and cells of
    // 300 it is 650 wide: the first cell's content at 500 leaves 150 to its right, so neighbouring
    // contents stay 300 apart.
    const float width = edge ? (visibleWidth() + CELL_WIDTH) * 0.5f : CELL_WIDTH;
    return engine::Size(width, CELL_HEIGHT);
}

float CarouselCell::getContentXForIndex(long index, long count) {
    // The first cell's content stands in the middle of the screen at offset 0; the last
    // cell's stands there at the last offset. A single cell is the first and the last: it
    // keeps the first cell's place, the one in the middle of the screen.
    if (index == 0) return visibleWidth() * 0.5f;
    if (index == count - 1) return CELL_WIDTH * 0.5f;
    return getCellSizeForIndex(index, count).width * 0.5f;
}

void CarouselCell::buildContentNode() {
    contentNode = engine::Sprite::create();
    contentNode->setTag(CONTENT_TAG);
    addChild(contentNode);
}

void CarouselCell::addTouchHighlight(float y, float size, float height) {
    // Both images are fully transparent; they give the item its touch area, and only the glow
    // shows on a press.
    engine::LayerColor* normal =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size, height);
    engine::LayerColor* pressed =
        engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), size, height);
    if (engine::Sprite* glow = engine::Sprite::createWithSpriteFrameName(kHighlightFrame)) {
        glow->setScale(kHighlightScale);
        glow->setPosition(engine::Vec2(size * 0.5f, height * 0.5f));
        pressed->addChild(glow);
    }
    engine::MenuItemSprite* item = engine::MenuItemSprite::create(normal, pressed);
    touchHighlight = engine::Menu::createWithItems({item});
    // Touches on the highlight also go on to listeners behind this menu.
    touchHighlight->setSwallowTouches(false);
    touchHighlight->setPosition(engine::Vec2(0.0f, y));
    contentNode->addChild(touchHighlight);
}

void CarouselCell::placeContent(long index, long count) {
    unselectedScale = UNSELECTED_SCALE;
    selectedScale = SELECTED_SCALE;
    targetScale = UNSELECTED_SCALE;
    setIdx(index);
    contentNode->setPosition(engine::Vec2(getContentXForIndex(index, count), CELL_HEIGHT * 0.5f));
    contentNode->setScale(UNSELECTED_SCALE);
}

void CarouselCell::isSelected(bool selected, bool animated) {
    targetScale = selected ? selectedScale : unselectedScale;
    // When animated, the scale is left as it is for step to move.
    if (!animated) contentNode->setScale(targetScale);
}

void CarouselCell::step(float dt) {
    const float scale = contentNode->getScaleX();
    // Each call covers SCALE_RATE x dt of the remaining gap, so the change slows as it nears the
    // target.
    contentNode->setScale(scale + SCALE_RATE * (targetScale - scale) * dt);
}
