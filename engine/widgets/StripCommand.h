// Draws triangle strips given as separate arrays of positions, colours (bytes) and texture
// coordinates, with a chosen texture and blend, through Renderer::drawTriangleStrip.
//
// A node keeps one command and reuses it every frame: the vertex buffer grows to the largest
// strip drawn and is never shrunk, so steady drawing allocates nothing. Positions are in the
// space of the transform given (usually the node's node-to-world transform). The texture's
// own parameters decide the filtering and wrapping (set them with Texture2D::setTexParameters:
// Repeat makes texture coordinates beyond 1 repeat along the strip).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture2D;

class StripCommand {
public:
    /// Transform applied to the positions of the following draws.
    void setTransform(const AffineTransform& transform) { transform_ = transform; }
    const AffineTransform& getTransform() const { return transform_; }
    /// Texture of the following draws; null draws colour only. Not retained: it must live
    /// until the frame ends (textures from the texture cache do).
    void setTexture(Texture2D* texture) { texture_ = texture; }
    Texture2D* getTexture() const { return texture_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    /// Makes room for strips of up to `count` vertices now, so the first frames that draw them
    /// allocate nothing either.
    void reserve(size_t count) { vertices_.reserve(count); }

    /// One strip of `count` vertices (fewer than 3 draws nothing). `colors` or `texCoords`
    /// may be null: white, and (0, 0), then.
    void draw(Renderer* renderer, const Vec2* positions, const Color4B* colors,
              const Vec2* texCoords, size_t count);
    /// As above with one colour for every vertex.
    void draw(Renderer* renderer, const Vec2* positions, const Color4B& color,
              const Vec2* texCoords, size_t count);

private:
    std::vector<Vertex> vertices_;
    AffineTransform transform_;
    Texture2D* texture_ = nullptr;  // not owned (see setTexture)
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
};

}  // namespace engine
