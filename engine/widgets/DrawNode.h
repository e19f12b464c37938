// A node that draws simple filled shapes: dots, thick segments and triangles, in its own
// space, as coloured triangles (no texture). Shapes accumulate until clear().
//
// Colours are Color4F; the node's displayed opacity multiplies their alpha and its displayed
// colour tints them. The blend is normal alpha (source alpha, one minus source alpha) unless
// set otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

namespace engine {

class DrawNode : public Node {
public:
    /// Default line width, points.
    static constexpr float kDefaultLineWidth = 2.0f;

    [[nodiscard]] static DrawNode* create(float lineWidth = kDefaultLineWidth);
    bool init() override;
    bool initWithLineWidth(float lineWidth);

    /// A filled disc of `radius` points centred on `position` (node space).
    void drawDot(const Vec2& position, float radius, const Color4F& color);
    /// A line of the current line width from `from` to `to` (square ends).
    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    /// A filled axis-aligned rectangle between two corners.
    void drawSolidRect(const Vec2& origin, const Vec2& destination, const Color4F& color);
    /// A filled polygon whose whole `rim` (points in order, closed back to the first) is seen
    /// from `centre`: any convex polygon, a star or a cross about its middle. Nothing for fewer
    /// than three rim points.
    void drawSolidPolygon(const Vec2& centre, const std::vector<Vec2>& rim, const Color4F& color);
    /// Forgets every shape.
    void clear();

    /// Width of drawLine, points.
    void setLineWidth(float width) { lineWidth_ = width; }
    float getLineWidth() const { return lineWidth_; }
    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    /// Vertices and indices held (for tests and diagnostics).
    size_t getVertexCount() const { return vertices_.size(); }

    /// Submits the shapes as one batch of triangles (nothing when empty).
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override;

protected:
    DrawNode() = default;
    /// Number of rim points of a disc of `radius` points (more for larger discs).
    static int segmentsForRadius(float radius);
    int addVertex(const Vec2& position, const Color4F& color);

    float lineWidth_ = kDefaultLineWidth;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();
    std::vector<Vertex> vertices_;  // node space, colour as given
    std::vector<int> indices_;
    std::vector<Vertex> scratch_;  // world-space copy made by draw(), reused
};

}  // namespace engine
