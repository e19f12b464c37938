// A named piece of a texture: the rectangle a sprite shows, possibly rotated in the sheet and
// trimmed of its transparent border.
//
// Rect, offset and original size follow the common texture-packer conventions:
// - `rect` is in texture pixels, origin at the texture's top-left, and has the size of the
//   picture as shown (for a rotated frame the sheet holds it turned 90° clockwise, so it covers
//   rect.size.height × rect.size.width pixels there);
// - `offset` is in points, y up: where the centre of the trimmed picture lies relative to the
//   centre of the untrimmed one;
// - `originalSize` is the untrimmed size in points; a sprite of the frame has this content size
//   and draws the trimmed picture at its untrimmed place.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

namespace engine {

class SpriteFrame : public Ref {
public:
    /// The whole of `rect` (pixels) of `texture`: not rotated, not trimmed. Null for a null
    /// texture.
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    /// A packed frame. Null for a null texture.
    [[nodiscard]] static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect,
                                                        bool rotated, const Vec2& offset,
                                                        const Size& originalSize);
    /// A copy that shares the texture.
    [[nodiscard]] SpriteFrame* clone() const;

    /// The texture; kept alive by the frame.
    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }
    /// Rectangle in texture pixels (see above).
    const Rect& getRect() const { return rect_; }
    bool isRotated() const { return rotated_; }
    /// Centre of the trimmed picture relative to the untrimmed centre, points, y up.
    const Vec2& getOffset() const { return offset_; }
    void setOffset(const Vec2& offset) { offset_ = offset; }
    /// Untrimmed size, points.
    const Size& getOriginalSize() const { return originalSize_; }

private:
    SpriteFrame() = default;
    RefPtr<Texture2D> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
