/*
 * Drags a streak along behind a moving object with a small sideways wobble, then lets it run out
 * alone once that object is gone. While the source lives, updateWithSource is the per-frame step;
 * sourceGone then starts the countdown and enters the trail in the game's orphanTrails, and
 * updateWithoutSource takes over until the time is up.
 */
#include "world/TarmivaMotionStreak.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "util/Geometrics.h"
#include "world/GameContext.h"
#include "world/GameObject.h"

TarmivaMotionStreak* TarmivaMotionStreak::create(float fade, float minSegment, float width,
                                                 const engine::Color3B& color,
                                                 const std::string& texture) {
    auto* trail = new TarmivaMotionStreak();
    if (!trail->initWithFade(fade, minSegment, width, color, texture)) {
        delete trail;
        return nullptr;
    }
    trail->autorelease();
    // Only the aircraft or the in-play layer moves a trail forward.
    trail->unscheduleUpdate();
    return trail;
}

void TarmivaMotionStreak::updateWithSource(float dt, GameObject* source) {
    const float s = source->getScale();
    const Geometrics::Point u(offset.x * s, offset.y * s);
    // Unit vector at the angle -heading: a heading of 90 degrees gives (0, -1).
    const Geometrics::Point v(std::cos(source->heading), -std::sin(source->heading));
    const Geometrics::Point w = Geometrics::angleSum(u, v);
    engine::Vec2 p = source->getPosition();
    p.x += w.x;
    p.y += w.y;
    const float f = JITTER * source->objectScale;
    jitterTimer -= dt;
    if (jitterTimer < 0.0f) {
        // Adding the period instead of resetting the timer carries the overshoot over, so the
        // average pace holds at uneven frame rates.
        jitterTimer += JITTER_PERIOD;
        jitterAim = engine::random(0.0f, 2.0f * f) - f;
    }
    // Closes a share of the gap to the aim each frame; the cap at 1 makes a long frame land on the
    // aim instead of swinging past it.
    jitter += (jitterAim - jitter) * std::min(1.0f, dt * JITTER_FOLLOW);
    // Shifts along (-direction.y, direction.x), at right angles to the travel: flying along (1,
    // 0), only y changes.
    p.x -= jitter * source->direction.y;
    p.y += jitter * source->direction.x;
    setPosition(p);
    engine::MotionStreak::update(dt);
}

void TarmivaMotionStreak::sourceGone() {
    orphanLifetime = ORPHAN_LIFETIME;
    if (GameContext* game = GameContext::current()) game->orphanTrails.emplace_back(this);
}

void TarmivaMotionStreak::updateWithoutSource(float dt) {
    engine::MotionStreak::update(dt);
    orphanLifetime -= dt;
    // Removal erases this trail from orphanTrails, so a loop over that list must allow for it, and
    // the trail may be gone afterwards.
    if (orphanLifetime < 0.0f) removeMotionStreak();
}

void TarmivaMotionStreak::removeMotionStreak() {
    // Keep this trail alive until the end, whoever held the last reference.
    engine::RefPtr<TarmivaMotionStreak> self(this);
    if (GameContext* game = GameContext::current()) {
        auto& list = game->orphanTrails;
        auto it = std::find_if(list.begin(), list.end(),
                               [this](const auto& trail) { return trail.get() == this; });
        if (it != list.end()) list.erase(it);
    }
    if (getParent()) removeFromParent();
}
