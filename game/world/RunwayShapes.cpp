/*
 * Turns a runway's colour name or id into a shape, and a shape into a filled polygon on a draw
 * node. The points come from outline, which draw asks for twice, once enlarged for the rim and
 * once for the fill; createBadge wraps the result in a named node. The id lookup reads
 * GameGlobals::RUNWAY_SHAPE, so it gives NONE until that map holds the id. A new badge is not yet
 * turned: standUpright works from the node's ancestors, so it belongs after the node is attached
 * and again whenever an ancestor turns.
 */
#include "world/RunwayShapes.h"

#include <cmath>
#include <string_view>

#include "engine/widgets/DrawNode.h"
#include "world/GameGlobals.h"

namespace {

struct NamedShape {
    std::string_view color;
    RunwayShapes::Shape shape;
};

// A colour and its night or snow variant share a shape; no level holds two of one row. The
// two greys, which no level gives a runway, take none.
constexpr NamedShape COLOR_SHAPES[] = {
    {"RED", RunwayShapes::CIRCLE},       {"RED_NIGHT", RunwayShapes::CIRCLE},
    {"YELLOW", RunwayShapes::TRIANGLE},  {"YELLOW_NIGHT", RunwayShapes::TRIANGLE},
    {"TURQUOISE", RunwayShapes::SQUARE}, {"TURQUOISE_NIGHT", RunwayShapes::SQUARE},
    {"GREEN", RunwayShapes::DIAMOND},    {"DARK_GREEN", RunwayShapes::DIAMOND},
    {"ORANGE", RunwayShapes::STAR},      {"ORANGE_SNOW", RunwayShapes::STAR},
    {"BLUE", RunwayShapes::CROSS},       {"LIGHT_BLUE", RunwayShapes::CROSS},
};

// Rim points of a circle.
constexpr int CIRCLE_POINTS = 24;

// Points at `radii` (cycled) and evenly spaced angles, starting straight up.
std::vector<engine::Vec2> ring(const engine::Vec2& centre, int count, float r0, float r1) {
    std::vector<engine::Vec2> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // Angles run counter-clockwise from 90 degrees: a count of 3 gives 90, 210 and 330, a
        // triangle with its tip up.
        const float angle = 0.5f * engine::kPi +
                            2.0f * engine::kPi * static_cast<float>(i) / static_cast<float>(count);
        // Even points take r0 and odd ones r1, so two different radii need an even count; with an
        // odd one the last and first points would both lie at r0.
        const float r = i % 2 == 0 ? r0 : r1;
        points.emplace_back(centre.x + r * std::cos(angle), centre.y + r * std::sin(angle));
    }
    return points;
}

}  // namespace

RunwayShapes::Shape RunwayShapes::shapeOfColor(const std::string& runwayColorName) {
    for (const NamedShape& entry : COLOR_SHAPES)
        if (entry.color == runwayColorName) return entry.shape;
    return NONE;
}

RunwayShapes::Shape RunwayShapes::shapeOfRunway(int runwayId) {
    // Looking up with find keeps a query for an unknown id from adding an entry to the map.
    const auto it = GameGlobals::RUNWAY_SHAPE.find(runwayId);
    return it == GameGlobals::RUNWAY_SHAPE.end() ? NONE : static_cast<Shape>(it->second);
}

std::vector<engine::Vec2> RunwayShapes::outline(Shape shape, const engine::Vec2& c, float r) {
    // Sizes chosen so the shapes look about as large as one another.
    switch (shape) {
        case CIRCLE:
            return ring(c, CIRCLE_POINTS, 0.95f * r, 0.95f * r);
        case TRIANGLE: {
            // Pointing up, its middle a little low so it sits in the badge's centre.
            std::vector<engine::Vec2> points = ring(c, 3, 1.25f * r, 1.25f * r);
            // With r = 10 the tip drops from 12.5 to 10.5 above the centre and the base from 6.25
            // to 8.25 below it. The centre stays inside, as the fan fill needs.
            for (engine::Vec2& p : points) p.y -= 0.2f * r;
            return points;
        }
        case SQUARE: {
            const float h = 0.85f * r;
            return {{c.x - h, c.y - h}, {c.x + h, c.y - h}, {c.x + h, c.y + h}, {c.x - h, c.y + h}};
        }
        case DIAMOND:
            return {{c.x, c.y - 1.2f * r},
                    {c.x + 0.9f * r, c.y},
                    {c.x, c.y + 1.2f * r},
                    {c.x - 0.9f * r, c.y}};
        case STAR:
            // Ten points make five tips at 1.25 r with five notches at 0.52 r between them, the
            // first tip straight up.
            return ring(c, 10, 1.25f * r, 0.52f * r);
        case CROSS: {
            const float a = 1.05f * r;  // arm length
            const float w = 0.36f * r;  // half an arm's width
            return {{c.x - w, c.y - a}, {c.x + w, c.y - a}, {c.x + w, c.y - w}, {c.x + a, c.y - w},
                    {c.x + a, c.y + w}, {c.x + w, c.y + w}, {c.x + w, c.y + a}, {c.x - w, c.y + a},
                    {c.x - w, c.y + w}, {c.x - a, c.y + w}, {c.x - a, c.y - w}, {c.x - w, c.y - w}};
        }
        case NONE:
            break;
    }
    return {};
}

void RunwayShapes::draw(engine::DrawNode* node, Shape shape, const engine::Vec2& centre,
                        float radius, const engine::Color4F& fill, float rim) {
    if (!node || shape == NONE) return;
    // The rim is a larger copy drawn first, so the fill must come after it or be hidden. Each
    // shape's own factor scales the growth: a rim of 2.5 widens a square by 0.85 * 2.5 = 2.125 on
    // each side.
    if (rim > 0.0f) node->drawSolidPolygon(centre, outline(shape, centre, radius + rim), RIM_COLOR);
    node->drawSolidPolygon(centre, outline(shape, centre, radius), fill);
}

engine::DrawNode* RunwayShapes::createBadge(Shape shape, float radius,
                                            const engine::Color4F& fill) {
    if (shape == NONE) return nullptr;
    engine::DrawNode* badge = engine::DrawNode::create();
    if (!badge) return nullptr;
    badge->setName(BADGE_NAME);
    draw(badge, shape, engine::Vec2(), radius, fill);
    return badge;
}

void RunwayShapes::standUpright(engine::Node* node) {
    if (!node) return;
    float turned = 0.0f;
    // The sum starts at the parent and leaves out the node's own rotation, so repeated calls give
    // the same result. Ancestors turned by 30 and 15 degrees give the node -45.
    for (const engine::Node* up = node->getParent(); up; up = up->getParent())
        turned += up->getRotation();
    node->setRotation(-turned);
}
