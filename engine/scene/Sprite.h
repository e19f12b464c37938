// A node that shows a rectangle of a texture: a whole image, a texture rect, or a sprite frame
// (rotated and trimmed frames included).
//
// The content size is the untrimmed size of what it shows. Colour and opacity are the displayed
// values (Node's cascading); the default blend is normal alpha (source alpha, one minus source
// alpha), as textures hold straight, not premultiplied, alpha. A texture rect larger than a
// texture whose wrap is Repeat tiles the texture over the rect (backgrounds rely on it).
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite : public Node {
public:
    /// An empty sprite: no texture, content size zero; it draws nothing until it gets a frame
    /// or a texture.
    [[nodiscard]] static Sprite* create();
    /// The image `filename` through the director's texture cache; null when missing.
    [[nodiscard]] static Sprite* create(const std::string& filename);
    /// A rect (texture pixels, origin top-left) of the image `filename`; null when missing.
    [[nodiscard]] static Sprite* create(const std::string& filename, const Rect& rect);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture);
    [[nodiscard]] static Sprite* createWithTexture(Texture2D* texture, const Rect& rect,
                                                   bool rotated = false);
    [[nodiscard]] static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame `name` of the sprite-frame cache; null when the cache has none.
    [[nodiscard]] static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    /// `rect` in texture pixels; a null texture makes an empty sprite.
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    bool initWithTexture(Texture2D* texture);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithSpriteFrameName(const std::string& name);
    bool initWithFile(const std::string& filename);
    bool initWithFile(const std::string& filename, const Rect& rect);

    // [SECTION] What it shows
    /// Changes the texture and keeps the texture rect; null clears it (nothing is drawn).
    virtual void setTexture(Texture2D* texture);
    /// Loads `filename` through the texture cache and shows the whole of it.
    void setTexture(const std::string& filename);
    Texture2D* getTexture() const { return texture_.get(); }
    /// Shows `rect` (texture pixels, origin top-left); content size becomes rect.size.
    virtual void setTextureRect(const Rect& rect);
    /// Shows `rect`, turned back when `rotated`, inside an untrimmed content size.
    virtual void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    /// Shows `frame` (its texture, rect, rotation and trim); null is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Shows the cached frame `name`; a missing frame leaves the sprite as it was (one line on
    /// stderr).
    void setSpriteFrame(const std::string& name);
    /// The frame last shown (null when the sprite was made from a texture and rect).
    SpriteFrame* getSpriteFrame() const { return spriteFrame_.get(); }
    bool isFrameDisplayed(SpriteFrame* frame) const;
    /// Offset of the drawn picture inside the content size, points (non-zero when trimmed).
    const Vec2& getOffsetPosition() const { return offsetPosition_; }

    // [SECTION] Look
    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    // [SECTION] Rendering
    /// Submits one quad through Renderer::drawQuad (nothing without a texture or when fully
    /// transparent).
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    Sprite() = default;
    void updateQuad();

    RefPtr<Texture2D> texture_;
    RefPtr<SpriteFrame> spriteFrame_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 offsetPosition_;   // bottom-left of the drawn picture in node space
    Vec2 unflippedOffset_;  // the frame's offset, points, y up
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
    Vertex quad_[4];
};

}  // namespace engine
