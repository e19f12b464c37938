/*
 * Covers the screen with a single sprite whose texture rectangle may exceed the image, leaving
 * repeat wrapping to fill the rest; the file overload only fetches its texture through the cache.
 */
#include "services/TexturesHelper.h"

#include "engine/core/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace orv {

engine::Sprite* TexturesHelper::fillScreenWithTexture(const std::string& file, float scale) {
    return fillScreenWithTexture(engine::Director::getInstance()->getTextureCache()->addImage(file),
                                 scale);
}

engine::Sprite* TexturesHelper::fillScreenWithTexture(engine::Texture2D* texture, float scale) {
    engine::Sprite* sprite = engine::Sprite::createWithTexture(texture);
    if (!sprite) return nullptr;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // Dividing here cancels setScale() below: a visible width of 1000 at scale 2 gives a rectangle
    // 500 wide, drawn 1000 wide. Scale thus changes the tile size, not the area covered, and must
    // not be zero.
    engine::Size size(visible.width / scale, visible.height / scale);
    sprite->getTexture()->setTexParameters(
        engine::TextureFilter::Linear, engine::TextureFilter::Linear, engine::TextureWrap::Repeat,
        engine::TextureWrap::Repeat);
    sprite->setAnchorPoint(engine::Vec2(0.0f, 0.0f));
    sprite->setPosition(engine::Vec2(0.0f, 0.0f));
    sprite->setContentSize(size);
    sprite->setTextureRect(engine::Rect(0.0f, 0.0f, size.width, size.height));
    sprite->setScale(scale);
    return sprite;
}

}  // namespace orv
