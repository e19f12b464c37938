// A rotor blade on a helicopter, spinning at a fixed rate. The aircraft creates it from its
// model, adds it to its texture container and calls update with its raw frame time, so the
// spin is in real time whatever the game speed.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"

class Rotor : public engine::Sprite {
public:
    // A rotor showing the cached frame `spriteFrameName` at `position` (in the coordinates of
    // the node it goes into), spinning at `speed` degrees per second, tinted with `color`;
    // null when the cache has no such frame.
    [[nodiscard]] static Rotor* createRotor(const engine::Vec2& position,
                                            const std::string& spriteFrameName, float speed,
                                            const engine::Color3B& color);

    // Turns the blade by -dt * speed degrees: a positive speed spins counter-clockwise.
    void update(float dt) override;

    float speed = 0.0f;  // degrees per second

protected:
    Rotor() = default;
};
