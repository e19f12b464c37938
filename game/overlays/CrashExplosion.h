// The explosion of a crash: a short burst of fire, smoke and sparks where aircraft collide, hit
// an obstacle or hit the ground, with a brief shake of the playing field. It runs on game time
// (faster under fast-forward), stands still while the game is paused, and removes itself once
// the last particle has faded. The particles are our own art ("fx/puff.png", "fx/spark.png",
// sprites sheet), tinted here.
//
// Its random spread comes from a small generator of its own, seeded by the caller, so an
// explosion never changes the game's random sequence (and with it replays).
//
// Units: design points in its parent's space, seconds of game time.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Math.h"
#include "engine/scene/Node.h"

namespace engine {
class Sprite;
}

class CrashExplosion : public engine::Node {
public:
    static constexpr const char* PUFF_FRAME = "fx/puff.png";
    static constexpr const char* SPARK_FRAME = "fx/spark.png";
    // Particles of one explosion.
    static constexpr int FIRE_PUFFS = 16;
    static constexpr int SMOKE_PUFFS = 9;
    static constexpr int SPARKS = 10;
    // The field shakes for SHAKE_TIME seconds, at most SHAKE_AMPLITUDE design points, fading.
    static constexpr float SHAKE_TIME = 0.35f;
    static constexpr float SHAKE_AMPLITUDE = 4.0f;
    // Share of a particle's speed lost per second.
    static constexpr float DRAG = 2.2f;

    // A new explosion centred on `at` in its parent's space; `size` scales it (1 for a
    // medium airliner), `seed` feeds its own random spread. Null when the node cannot be made.
    [[nodiscard]] static CrashExplosion* createCrashExplosion(const engine::Vec2& at, float size,
                                                              std::uint32_t seed);

    // `node` (an ancestor of the explosion, e.g. the playing field) is shaken briefly and put
    // back where it was; it must outlive the shake (the explosion restores it on leaving).
    void setShakeTarget(engine::Node* node);
    // One frame: particles move, grow, change colour and fade; the shake; the end.
    void update(float dt) override;
    // Puts the shaken node back when the explosion leaves the scene early.
    void onExit() override;

    // Seconds of game time run so far, and the whole length of the explosion.
    float getElapsed() const { return elapsed; }
    float getDuration() const { return duration; }
    // Whether it is shaking its target now.
    bool isShaking() const { return shaking; }

protected:
    CrashExplosion() = default;
    template <typename T, typename... A>
    friend T* engine::createAutoreleased(A&&...);

private:
    struct Particle {
        engine::Sprite* sprite = nullptr;  // child
        engine::Vec2 velocity;             // design points per second
        float delay = 0.0f;                // seconds before it shows
        float life = 1.0f;                 // seconds it shows
        float startScale = 1.0f;
        float endScale = 1.0f;
        engine::Color3B from, to;  // colour at the start and at the end of its life
        float peakOpacity = 255.0f;
    };
    enum class Kind { Smoke, Fire, Spark, Flash };
    // A number in [low, high) from the explosion's own generator.
    float spread(float low, float high);
    // `count` particles of `kind`, scaled by `size`.
    void addParticles(Kind kind, int count, float size);
    void endShake();

    std::vector<Particle> particles;
    std::uint32_t randomState = 1;
    float elapsed = 0.0f;
    float duration = 0.0f;
    engine::Node* shakeTarget = nullptr;  // not owned: an ancestor, see setShakeTarget
    engine::Vec2 shakeOrigin;
    bool shaking = false;
};
