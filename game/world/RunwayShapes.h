// The colour-blind assist: every runway colour also has a shape (circle, triangle, square,
// diamond, star, cross), drawn on the runway's approach marker, on each aircraft bound for it,
// on the end marker of its path and on the edge warning that announces it, so aircraft and
// landing places can be matched by shape alone. Off until the player turns it on in the
// settings (GameColors::isColourBlindAssistOn).
//
// Shapes stand upright on the screen whatever the runway's or the aircraft's heading (a square
// turned by 45 degrees would read as the diamond). Sizes are radii in design points.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Math.h"

namespace engine {
class DrawNode;
class Node;
}  // namespace engine

class RunwayShapes {
public:
    enum Shape : int { NONE = 0, CIRCLE, TRIANGLE, SQUARE, DIAMOND, STAR, CROSS };
    /// Name of the badge node on a runway, an aircraft and an edge warning.
    static constexpr const char* BADGE_NAME = "shape-badge";
    /// Badge radius on an aircraft and an edge warning, and on a runway's approach marker.
    static constexpr float BADGE_RADIUS = 9.0f;
    static constexpr float RUNWAY_BADGE_RADIUS = 11.0f;
    /// Width of the dark rim round a badge's shape, design points.
    static constexpr float RIM = 2.5f;
    /// The rim: the dark of the aircraft outlines.
    static constexpr engine::Color4F RIM_COLOR{23.0f / 255.0f, 34.0f / 255.0f, 46.0f / 255.0f,
                                               1.0f};

    /// The shape of a runway colour of the level files ("RED", "TURQUOISE_NIGHT", ...): a
    /// colour and its night or snow variant share one; NONE for a colour without one.
    static Shape shapeOfColor(const std::string& runwayColorName);
    /// The shape the runways gave `runwayId` as they were read; NONE when none did.
    static Shape shapeOfRunway(int runwayId);

    /// The rim of `shape` round `centre` as points in order (empty for NONE); every point is
    /// seen from the centre, so the shape fills as a fan.
    static std::vector<engine::Vec2> outline(Shape shape, const engine::Vec2& centre, float radius);
    /// Draws `shape` filled with `fill` on a rim of RIM_COLOR `rim` points wide.
    static void draw(engine::DrawNode* node, Shape shape, const engine::Vec2& centre, float radius,
                     const engine::Color4F& fill, float rim = RIM);
    /// A node named BADGE_NAME drawing `shape` round its origin; null for NONE.
    [[nodiscard]] static engine::DrawNode* createBadge(Shape shape, float radius,
                                                       const engine::Color4F& fill);
    /// Turns `node` so that it stands upright on the screen: minus the rotation of all its
    /// ancestors (degrees clockwise, as nodes count them).
    static void standUpright(engine::Node* node);
};
