#include "menus/Background.h"

#include "engine/core/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "services/TexturesHelper.h"

Background* Background::createBackground() {
    Background* layer = engine::createAutoreleased<Background>();
    if (!layer) return nullptr;
    layer->setName(LAYER_NAME);
    layer->buildLayout();
    return layer;
}

void Background::buildLayout() {
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    addChild(engine::LayerColor::create(WATER_COLOR, visible.width, visible.height));
    // A missing texture leaves the plain blue (the helper reports the file).
    if (engine::Sprite* water =
            orv::TexturesHelper::fillScreenWithTexture(WATER_TEXTURE, WATER_SCALE))
        addChild(water);
}

void Background::resetLayout() {
    removeAllChildren();
    buildLayout();
}
