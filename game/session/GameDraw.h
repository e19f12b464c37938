// The in-play layer's paths node: draws every flight path (through its PathDrawing child)
// and, at the end of each finished path of a flying aircraft not yet landing, a round marker
// in the colour of the aircraft's runway. It lies above the level and below the aircraft.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/CustomCommand.h"

namespace engine {
class DrawNode;
}
namespace PathControl {
class Path;
}
class GameContext;
class GameObject;
class PathDrawing;

class GameDraw : public engine::Sprite {
public:
    /// The node with its two children; null when initialisation fails.
    [[nodiscard]] static GameDraw* createGameDraw();
    /// Initialises the sprite and adds the end-marker draw node, then the path drawing. False
    /// only when the sprite cannot be initialised.
    bool setup();

    /// Queues onDrawPrimitives first, then the children draw (markers, then strips).
    void draw(engine::Renderer* renderer, const engine::AffineTransform& transform,
              uint32_t flags) override;
    void onDrawPrimitives(const engine::AffineTransform& transform, uint32_t flags);
    /// Refills the end markers from the paths, oldest path first.
    void drawContinuousPaths();
    /// Whether `path` of `object` shows an end marker now: drawn, finished (fade above 0.2,
    /// no finger on it), samples ahead of the aircraft, which flies with no landing runway and
    /// is not in a landing sequence.
    bool showsEndMarker(const PathControl::Path& path, const GameObject& object) const;
    /// Where the marker of `path` stands: endMarkerRadius beyond its last sample, along the
    /// direction of the sample before it (design points).
    engine::Vec2 endMarkerPosition(const PathControl::Path& path) const;

    engine::DrawNode* getEndDots() const { return endDots; }
    PathDrawing* getPathDrawing() const { return pathDrawing; }
    /// End markers drawn in the last frame.
    int getEndMarkerCount() const { return endMarkerCount; }

    /// A path's fade must exceed this for its marker to show.
    float endMarkerMinFade = 0.2f;
    /// Radius of the marker's outer dot and its distance beyond the last sample, points.
    float endMarkerRadius = 7.0f;
    /// Radius of the marker's inner dot, points.
    float endMarkerInnerRadius = 5.0f;
    /// Radius of the runway's shape in an end marker while the colour-blind assist is on.
    float endMarkerShapeRadius = 7.0f;
    /// Radius of the dark disc under that shape, points.
    float endMarkerShapeDisc = 10.0f;

protected:
    GameDraw() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);
    /// The running game: the parent layer, or the current context.
    GameContext* game() const;

    // Children (kept alive by the tree).
    engine::DrawNode* endDots = nullptr;
    PathDrawing* pathDrawing = nullptr;
    engine::CustomCommand command;
    int endMarkerCount = 0;
};
