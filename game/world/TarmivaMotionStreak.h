// The smoke trail behind a damaged aircraft: a motion streak that follows a point on its
// aircraft with a little sideways jitter while the aircraft exists, and once the aircraft is
// gone is handed to the running game, fades for a few seconds and removes itself.
//
// The scheduler never updates a trail: the aircraft calls updateWithSource every frame, and
// after sourceGone the in-play layer calls updateWithoutSource.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/widgets/MotionStreak.h"

class GameObject;

class TarmivaMotionStreak : public engine::MotionStreak {
public:
    // Seconds an orphaned trail keeps fading before it removes itself.
    static constexpr float ORPHAN_LIFETIME = 3.0f;
    // Half-width of the sideways jitter, design points per unit of the aircraft's objectScale.
    static constexpr float JITTER = 3.0f;
    // The jitter wanders smoothly: every JITTER_PERIOD seconds it gets a new random aim within
    // JITTER, and it moves towards its aim at JITTER_FOLLOW of the gap per second. A smooth
    // waver of the smoke rather than a scribble of one random step a frame.
    static constexpr float JITTER_PERIOD = 0.3f;
    static constexpr float JITTER_FOLLOW = 5.0f;

    // A trail with the engine streak's fade time (seconds), minimum segment and stroke width
    // (design points), colour and texture file; null when the streak cannot be set up.
    [[nodiscard]] static TarmivaMotionStreak* create(float fade, float minSegment, float width,
                                                     const engine::Color3B& color,
                                                     const std::string& texture);

    // The trail's start point from the aircraft's centre, in its unrotated frame.
    void setOffset(const engine::Vec2& point) { offset = point; }
    const engine::Vec2& getOffset() const { return offset; }
    // Moves the trail to its point on `source` (turned with its heading, scaled with its node
    // scale, shifted across its direction of motion by the smoothed jitter) and grows and
    // fades the ribbon by `dt`.
    void updateWithSource(float dt, GameObject* source);
    // The aircraft is gone: start the orphan countdown and join the running game's
    // orphanTrails, which keeps the trail alive.
    void sourceGone();
    // Fades the ribbon by `dt` seconds (real time) and removes the trail when its time is up.
    void updateWithoutSource(float dt);
    // Leaves orphanTrails and the parent at once; calling it again does nothing.
    void removeMotionStreak();
    float getOrphanLifetime() const { return orphanLifetime; }
    float getJitter() const { return jitter; }

protected:
    TarmivaMotionStreak() = default;

    float orphanLifetime = 0.0f;  // seconds left as an orphan; set by sourceGone
    engine::Vec2 offset;          // design points, aircraft's unrotated frame
    float jitter = 0.0f;          // sideways shift now, design points
    float jitterAim = 0.0f;       // where the shift is heading, design points
    float jitterTimer = 0.0f;     // seconds to the next aim
};
