// [SECTION] Creation  [SECTION] What it shows  [SECTION] Look  [SECTION] Rendering
#include "engine/scene/Sprite.h"

#include <string>
#include <unordered_set>
#include <utility>

#include "engine/base/Macros.h"
#include "engine/core/Director.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

// [SECTION] Creation

namespace {

// Builds a sprite, runs `initialise` on it and autoreleases it; null when it fails.
template <typename Init>
Sprite* build(Sprite* sprite, Init&& initialise) {
    // On success autorelease() takes over the reference held since new, so a caller that wants to
    // keep the sprite must retain it or add it to a parent. On failure release() drops that
    // reference here.
    if (initialise(sprite)) {
        sprite->autorelease();
        return sprite;
    }
    sprite->release();
    return nullptr;
}

}  // namespace

Sprite* Sprite::create() {
    return build(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& filename) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename); });
}

Sprite* Sprite::create(const std::string& filename, const Rect& rect) {
    return build(new Sprite(), [&](Sprite* s) { return s->initWithFile(filename, rect); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (!texture) return nullptr;
    return build(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!texture) return nullptr;
    return build(new Sprite(),
                 [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    return build(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) return nullptr;
    return createWithSpriteFrame(frame);
}

bool Sprite::init() {
    // A null texture is accepted on this path; the empty rect gives a content size of zero, and
    // draw() returns early.
    return initWithTexture(nullptr, Rect(), false);
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    // Flips, offset and texture are set before setTextureRect(), because that call ends in
    // updateQuad(), which reads them all. Running init again on a used sprite therefore leaves no
    // flip or trim offset behind.
    flippedX_ = flippedY_ = false;
    unflippedOffset_ = Vec2();
    blend_ = BlendFunc::alphaNonPremultiplied();
    texture_ = texture;
    spriteFrame_ = nullptr;
    setTextureRect(rect, rotated, rect.size);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture) {
    if (!texture) return false;
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !initWithTexture(frame->getTexture(), frame->getRect(), frame->isRotated()))
        return false;
    // Must follow initWithTexture(), which clears the frame and its offset and sets the content
    // size to the trimmed rect. This call puts the frame back and widens the content size to the
    // untrimmed original.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    // A name the cache lacks gives null, which initWithSpriteFrame() turns into false.
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

bool Sprite::initWithFile(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture && initWithTexture(texture);
}

bool Sprite::initWithFile(const std::string& filename, const Rect& rect) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    return texture && initWithTexture(texture, rect, false);
}

// [SECTION] What it shows

void Sprite::setTexture(Texture2D* texture) {
    texture_ = texture;
    // Applies only when both width and height are zero or less; otherwise the current rect is
    // kept.
    if (texture && rect_.size.width <= 0 && rect_.size.height <= 0) {
        setTextureRect(Rect(Vec2(), texture->getContentSize()));  // an empty sprite shows all of it
        return;
    }
    // Texture coordinates are fractions of the texture's size, so the same rect needs new ones. A
    // right edge at pixel 64 is 0.5 in a texture 128 wide but 0.25 in one 256 wide.
    updateQuad();
}

void Sprite::setTexture(const std::string& filename) {
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(filename);
    // A failed load returns before any field changes, so the sprite goes on showing what it had.
    if (!texture) return;
    texture_ = texture;
    // The old frame and its trim offset are dropped before the quad is rebuilt; a leftover offset
    // would shift the whole image off its place.
    spriteFrame_ = nullptr;
    unflippedOffset_ = Vec2();
    setTextureRect(Rect(Vec2(), texture->getContentSize()));
}

void Sprite::setTextureRect(const Rect& rect) {
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    // The content size has to be set before updateQuad(), which centres the rect inside it.
    setContentSize(untrimmedSize);
    updateQuad();
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    RefPtr<SpriteFrame> keep(frame);  // the same frame may be set again while it is the only holder
    spriteFrame_ = frame;
    // Offset and texture go in before setTextureRect() so that the quad is rebuilt once, from
    // values that all belong to the new frame.
    unflippedOffset_ = frame->getOffset();
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect(), frame->isRotated(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame) {
        // Said once per name: a missing frame is asked for again by every object drawn with it.
        static std::unordered_set<std::string> said;
        if (said.insert(name).second) logError("sprite frame '%s' not found", name.c_str());
        return;
    }
    setSpriteFrame(frame);
}

bool Sprite::isFrameDisplayed(SpriteFrame* frame) const {
    // Compares texture, rect and rotation by value, not the frame pointer, so a different frame
    // object covering the same region also counts as displayed. Trim offset and original size are
    // not compared.
    return frame && frame->getTexture() == texture_.get() && frame->getRect() == rect_ &&
           frame->isRotated() == rectRotated_;
}

// [SECTION] Look

void Sprite::setFlippedX(bool flipped) {
    if (flippedX_ == flipped) return;
    flippedX_ = flipped;
    updateQuad();
}

void Sprite::setFlippedY(bool flipped) {
    if (flippedY_ == flipped) return;
    flippedY_ = flipped;
    updateQuad();
}

// Recomputes the node-space quad: the picture of rect_ size placed inside the content size at
// its untrimmed place, with texture coordinates of rect_ (turned back when rotated) and flips.
void Sprite::updateQuad() {
    // The offset runs from the centre of the content to the centre of the picture, so a flip
    // negates it and the transparent margins swap sides. With content 100 wide, rect 60 wide and
    // offset 10, the picture spans 30 to 90; flipped in x it spans 10 to 70.
    Vec2 offset(flippedX_ ? -unflippedOffset_.x : unflippedOffset_.x,
                flippedY_ ? -unflippedOffset_.y : unflippedOffset_.y);
    offsetPosition_ = Vec2(offset.x + (contentSize_.width - rect_.size.width) * 0.5f,
                           offset.y + (contentSize_.height - rect_.size.height) * 0.5f);
    float x1 = offsetPosition_.x, y1 = offsetPosition_.y;
    float x2 = x1 + rect_.size.width, y2 = y1 + rect_.size.height;
    // Corner order is bottom-left, bottom-right, top-left, top-right; the texture coordinates
    // below are stored in the same order.
    quad_[0].position = Vec2(x1, y1);
    quad_[1].position = Vec2(x2, y1);
    quad_[2].position = Vec2(x1, y2);
    quad_[3].position = Vec2(x2, y2);
    // White is only a filler: draw() writes the displayed colour into its own copy, so colour and
    // opacity changes need no quad rebuild.
    for (Vertex& v : quad_) v.color = Color4B(255, 255, 255, 255);

    // Without a texture there is no size to divide by, but the positions above are still kept up
    // to date.
    if (!texture_) {
        for (Vertex& v : quad_) v.texCoord = Vec2();
        return;
    }
    float w = static_cast<float>(texture_->getPixelsWide());
    float h = static_cast<float>(texture_->getPixelsHigh());
    Vec2 bl, br, tl, tr;
    if (rectRotated_) {
        // The sheet holds the picture turned 90° clockwise: its bottom-left corner is the top-left
        // of the region, which spans rect height × rect width pixels.
        float left = rect_.origin.x / w, right = (rect_.origin.x + rect_.size.height) / w;
        // Rect size is that of the upright picture, so its height runs across the texture and its
        // width runs down. Origin (10, 20), size 30 × 50 in a 100 × 200 texture gives left 0.1,
        // right 0.6, top 0.1, bottom 0.25.
        float top = rect_.origin.y / h, bottom = (rect_.origin.y + rect_.size.width) / h;
        bl = Vec2(left, top);
        br = Vec2(left, bottom);
        tl = Vec2(right, top);
        tr = Vec2(right, bottom);
    } else {
        float left = rect_.origin.x / w, right = (rect_.origin.x + rect_.size.width) / w;
        // Texture rows count downwards from the top while node y points up, so the picture's
        // bottom edge takes the larger coordinate.
        float top = rect_.origin.y / h, bottom = (rect_.origin.y + rect_.size.height) / h;
        bl = Vec2(left, bottom);
        br = Vec2(right, bottom);
        tl = Vec2(left, top);
        tr = Vec2(right, top);
    }
    // The swaps come after the rotated case is turned back, so they mirror the upright picture for
    // both layouts. Only texture coordinates move here; the positions already carry the mirrored
    // offset.
    if (flippedX_) {
        std::swap(bl, br);
        std::swap(tl, tr);
    }
    if (flippedY_) {
        std::swap(bl, tl);
        std::swap(br, tr);
    }
    quad_[0].texCoord = bl;
    quad_[1].texCoord = br;
    quad_[2].texCoord = tl;
    quad_[3].texCoord = tr;
}

// [SECTION] Rendering

void Sprite::draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) {
    (void)flags;
    // An empty rect is rejected as well as a missing texture, so a sprite from create() submits
    // nothing.
    if (!texture_ || !renderer || rect_.size.width <= 0 || rect_.size.height <= 0) return;
    uint8_t opacity = displayedOpacity_;
    // Fully transparent with a blend that keeps the destination as it is: nothing to draw.
    if (opacity == 0 && blend_.src == BlendFactor::SrcAlpha &&
        (blend_.dst == BlendFactor::OneMinusSrcAlpha || blend_.dst == BlendFactor::One))
        return;
    Color4B color(displayedColor_, opacity);
    // The world-space vertices go into a local copy; quad_ stays in node space and can be reused
    // each frame, however the node moves.
    Vertex q[4];
    for (int i = 0; i < 4; ++i) {
        q[i].position = transform.apply(quad_[i].position);
        q[i].color = color;
        q[i].texCoord = quad_[i].texCoord;
    }
    renderer->drawQuad(texture_.get(), blend_, q);
}

}  // namespace engine
