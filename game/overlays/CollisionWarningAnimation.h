// The red ring that bursts out of an aircraft when it newly gets a proximity warning. On HD
// devices it keeps bursting while the warning lasts; otherwise it plays once.
#pragma once

#include <cstdint>

#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"

class Airplane;

class CollisionWarningAnimation : public engine::Sprite {
public:
    static constexpr engine::Color3B RING_COLOR{255, 0, 0};
    static constexpr const char* RING_FRAME = "planeWarningAnimation.png";
    // Seconds of the burst (growth and fade), then of the pause before the next one.
    static constexpr float BURST_TIME = 0.55f;
    static constexpr float PAUSE_TIME = 0.5f;
    // Scale at the start and at the end of a burst, as factors of `scale`.
    static constexpr float START_SCALE = 0.5f;
    static constexpr float END_SCALE = 4.0f;

    // A running ring for `aircraft` (added to the game's collision-warning node when a game
    // runs); null when the sprite cannot be initialised.
    [[nodiscard]] static CollisionWarningAnimation* createCollisionWarningAnimation(
        Airplane* aircraft);

    // Reads the repeat flag and the scale, joins the game's node and starts the first burst.
    void setup();
    // One burst at the aircraft's position, then animationFinish().
    void animate();
    // Another burst while the aircraft still shows its warning and repeat is on; otherwise
    // the ring leaves its parent.
    void animationFinish();

    bool getRepeat() const { return repeat; }
    float getRingScale() const { return scale; }

protected:
    explicit CollisionWarningAnimation(Airplane* aircraft);
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

    // The aircraft it belongs to, found again by id since the aircraft may be removed while
    // the ring plays; null when it is gone.
    Airplane* findAircraft() const;

    Airplane* aircraft = nullptr;  // not owned; only read through findAircraft()
    std::int64_t aircraftId = 0;
    bool repeat = false;  // the store's hdFlag
    float scale = 1.0f;
};
