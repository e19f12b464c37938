/*
 * Rebuilds the markers at the ends of flight paths each time the queued draw command runs. setup()
 * binds that command to onDrawPrimitives, draw() only submits it, and drawContinuousPaths then
 * clears endDots and refills it from the global path list. Each path must find its object in the
 * running game and pass showsEndMarker before a marker is placed for it.
 */
#include "session/GameDraw.h"

#include "data/GameColors.h"
#include "engine/widgets/DrawNode.h"
#include "session/PathDrawing.h"
#include "world/Airplane.h"
#include "world/GameContext.h"
#include "world/GameGlobals.h"
#include "world/GameObject.h"
#include "world/PathControl.h"
#include "world/RunwayShapes.h"

namespace {
const engine::Color4F OUTER_DOT_COLOR(0.2f, 0.2f, 0.2f, 0.95f);
}  // namespace

GameDraw* GameDraw::createGameDraw() {
    auto* node = new GameDraw();
    if (node->setup()) {
        node->autorelease();
        return node;
    }
    // The node is not yet in the autorelease pool here, so a failed setup has to delete it
    // directly.
    delete node;
    return nullptr;
}

bool GameDraw::setup() {
    if (!init()) return false;
    endDots = engine::DrawNode::create(2.0f);
    pathDrawing = PathDrawing::create();
    if (endDots) addChild(endDots);
    if (pathDrawing) addChild(pathDrawing);
    command.setFunction([this](engine::Renderer*, const engine::AffineTransform& t, uint32_t f) {
        onDrawPrimitives(t, f);
    });
    return true;
}

GameContext* GameDraw::game() const {
    // With no parent, or one that is not a GameContext, the cast gives null and the current
    // context is used.
    if (auto* parentGame = dynamic_cast<GameContext*>(getParent())) return parentGame;
    return GameContext::current();
}

void GameDraw::draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
                    uint32_t flags) {
    command.init(0.0f, transform, flags);
    command.submit(renderer);
}

void GameDraw::onDrawPrimitives(const engine::AffineTransform&, uint32_t) {
    drawContinuousPaths();
}

bool GameDraw::showsEndMarker(const PathControl::Path& path, const GameObject& object) const {
    if (!path.draw() || path.pointCount <= 0 || path.fade <= endMarkerMinFade) return false;
    // Needs a sample beyond the current segment: with 5 points, segmentIndex 3 leaves 1 and
    // passes, while 4 leaves 0 and fails.
    if (path.pointCount - path.segmentIndex - 1 <= 0) return false;
    if (path.getTouchActive() || object.status != FLYING) return false;
    const Airplane* aircraft = asAircraft(&object);
    // An object that asAircraft does not take for an aircraft has no landing state to check, so
    // flying is enough.
    return !aircraft || (aircraft->landingRunway == nullptr && aircraft->landingState == 0);
}

// The path must hold at least two points, as the one before the last is read. A last point at
// (100, 50) with direction (1, 0) and radius 7 gives (107, 50).
engine::Vec2 GameDraw::endMarkerPosition(const PathControl::Path& path) const {
    const PathControl::PathPoint& last = path.points[static_cast<size_t>(path.pointCount - 1)];
    const PathControl::PathPoint& before = path.points[static_cast<size_t>(path.pointCount - 2)];
    return engine::Vec2(last.x + before.dirX * endMarkerRadius,
                        last.y + before.dirY * endMarkerRadius);
}

void GameDraw::drawContinuousPaths() {
    // Reset before the early returns, so the count reads 0 when nothing can be drawn.
    endMarkerCount = 0;
    if (!endDots) return;
    endDots->clear();
    GameContext* running = game();
    if (!running) return;
    const bool assist = GameColors::isColourBlindAssistOn();
    for (const auto& entry : PathControl::Path::list) {
        const PathControl::Path& path = *entry;
        // Repeats the path tests of showsEndMarker so that a path failing them costs no object
        // look-up.
        if (!path.draw() || path.pointCount <= 0 || path.fade <= endMarkerMinFade ||
            path.pointCount - path.segmentIndex - 1 <= 0) {
            continue;
        }
        const GameObject* object = running->findObjectWithId(path.objectId);
        if (!object || !showsEndMarker(path, *object)) continue;
        const engine::Vec2 at = endMarkerPosition(path);
        // A runway without a colour gets a black dot; the look-up adds nothing while drawing.
        const auto colour = GameGlobals::RUNWAY_COLOR.find(object->getRunwayId());
        const engine::Color3B inner =
            colour != GameGlobals::RUNWAY_COLOR.end() ? colour->second : engine::Color3B::black();
        const RunwayShapes::Shape shape =
            assist ? RunwayShapes::shapeOfRunway(object->getRunwayId()) : RunwayShapes::NONE;
        if (shape != RunwayShapes::NONE) {
            // The runway's shape in its colour on the dark disc, larger than the plain dot.
            endDots->drawDot(at, endMarkerShapeDisc, OUTER_DOT_COLOR);
            RunwayShapes::draw(endDots, shape, at, endMarkerShapeRadius,
                               engine::Color4F(inner, 1.0f), 0.0f);
        } else {
            // The dark dot goes first: with radii 7 and 5, the coloured dot on top leaves a ring 2
            // wide.
            endDots->drawDot(at, endMarkerRadius, OUTER_DOT_COLOR);
            endDots->drawDot(at, endMarkerInnerRadius, engine::Color4F(inner, 1.0f));
        }
        ++endMarkerCount;
    }
}
