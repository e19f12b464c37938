/*
 * Animates a burst of tinted sprites frame by frame. The factory creates the particles up front
 * and takes the duration from the one that ends last. After that, update ages them on a single
 * game-time clock, moves the shaken node and removes the explosion once the clock reaches the
 * duration. Stopping a shake goes through endShake, which gives the node its stored position back.
 */
#include "overlays/CrashExplosion.h"

#include <algorithm>
#include <cmath>

#include "data/AppData.h"
#include "engine/base/Math.h"
#include "engine/scene/Sprite.h"
#include "world/GameGlobals.h"

namespace {

// Expects t in 0..1, which update ensures by capping it. The difference is taken in float, so a
// falling channel goes negative instead of wrapping: 240 to 120 at t = 0.5 gives 180.
engine::Color3B mix(const engine::Color3B& a, const engine::Color3B& b, float t) {
    auto channel = [t](uint8_t x, uint8_t y) {
        return static_cast<uint8_t>(std::lround(x + (static_cast<float>(y) - x) * t));
    };
    return engine::Color3B(channel(a.r, b.r), channel(a.g, b.g), channel(a.b, b.b));
}

}  // namespace

CrashExplosion* CrashExplosion::createCrashExplosion(const engine::Vec2& at, float size,
                                                     std::uint32_t seed) {
    CrashExplosion* explosion = engine::createAutoreleased<CrashExplosion>();
    if (!explosion) return nullptr;
    explosion->setPosition(at);
    // Zero is the one state xorshift cannot leave: each later number would be the low bound, so
    // seed 0 is replaced by 1.
    explosion->randomState = seed == 0 ? 1u : seed;
    // Smoke first, so the fire and the sparks are drawn over it; the flash last.
    explosion->addParticles(Kind::Smoke, SMOKE_PUFFS, size);
    explosion->addParticles(Kind::Fire, FIRE_PUFFS, size);
    explosion->addParticles(Kind::Spark, SPARKS, size);
    explosion->addParticles(Kind::Flash, 1, size);
    for (const Particle& p : explosion->particles)
        explosion->duration = std::max(explosion->duration, p.delay + p.life);
    explosion->scheduleUpdate();
    return explosion;
}

// Each call advances the state, so the order of the draws is part of the result: adding or moving
// one changes the look of the burst for a given seed.
float CrashExplosion::spread(float low, float high) {
    // xorshift32: enough for the look of a burst, and independent of the game's random source.
    randomState ^= randomState << 13;
    randomState ^= randomState >> 17;
    randomState ^= randomState << 5;
    // The upper 24 bits fit a float exactly, and dividing by 2^24 keeps unit below 1; a state of
    // 0x80000000 gives 0.5.
    const float unit = static_cast<float>(randomState >> 8) / 16777216.0f;
    return low + (high - low) * unit;
}

void CrashExplosion::addParticles(Kind kind, int count, float size) {
    const bool smoke = kind == Kind::Smoke;
    const bool sparks = kind == Kind::Spark;
    const bool flash = kind == Kind::Flash;
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite =
            engine::Sprite::createWithSpriteFrameName(sparks ? SPARK_FRAME : PUFF_FRAME);
        if (!sprite) continue;  // without the art the explosion is shorter, never a crash
        Particle p;
        p.sprite = sprite;
        const float angle = spread(0.0f, 2.0f * engine::kPi);
        float speed = 0.0f;
        if (flash) {
            p.life = 0.18f;
            p.startScale = 0.6f * size;
            p.endScale = 2.4f * size;
            p.from = engine::Color3B(255, 255, 240);
            p.to = engine::Color3B(255, 210, 140);
            p.peakOpacity = 230.0f;
        } else if (sparks) {
            speed = spread(110.0f, 190.0f) * size;
            p.life = spread(0.3f, 0.5f);
            p.startScale = spread(0.6f, 1.0f) * size;
            p.endScale = p.startScale * 0.5f;
            p.from = engine::Color3B(255, 240, 170);
            p.to = engine::Color3B(255, 120, 50);
            // The negated angle turns the spark along with its direction of flight, since the
            // flight angle and the sprite's rotation count in opposite senses.
            sprite->setRotation(-engine::radiansToDegrees(angle));
        } else if (smoke) {
            speed = spread(10.0f, 40.0f) * size;
            p.delay = spread(0.1f, 0.3f);
            p.life = spread(1.1f, 1.5f);
            p.startScale = 0.7f * size;
            p.endScale = spread(1.8f, 2.3f) * size;
            p.from = engine::Color3B(110, 100, 90);
            p.to = engine::Color3B(70, 70, 72);
            p.peakOpacity = 200.0f;
        } else {  // fire
            speed = spread(30.0f, 95.0f) * size;
            p.life = spread(0.5f, 0.9f);
            p.startScale = 0.5f * size;
            p.endScale = spread(1.3f, 1.8f) * size;
            p.from = engine::Color3B(255, 245, 180);
            p.to = engine::Color3B(225, 80, 25);
        }
        p.velocity = engine::Vec2(std::cos(angle), std::sin(angle)) * speed;
        sprite->setScale(p.startScale);
        sprite->setColor(p.from);
        // Particles start invisible because update skips them until their delay has passed;
        // delayed smoke would otherwise sit at the centre as still puffs.
        sprite->setOpacity(0);
        addChild(sprite);
        particles.push_back(p);
    }
}

void CrashExplosion::setShakeTarget(engine::Node* node) {
    // A running shake is ended first. If the same node were passed again, its displaced position
    // would otherwise be stored as the origin. Passing null only stops the shake.
    endShake();
    shakeTarget = node;
    if (node) {
        shakeOrigin = node->getPosition();
        shaking = true;
    }
}

void CrashExplosion::update(float dt) {
    // While a game is paused the explosion stands still; it plays on after the game has ended.
    if (AppData::getInstance()->currentGame && GameGlobals::gameStatus == GAME_PAUSED) return;
    // The frame time in game seconds. Ageing, movement, drag and shake all use it, so at a factor
    // of 2 a frame of 0.016 s counts as 0.032 s for each of them.
    const float k = static_cast<float>(static_cast<double>(dt) * GameGlobals::GAME_SPEED_FAKTOR);
    elapsed += k;

    for (Particle& p : particles) {
        const float age = elapsed - p.delay;
        if (age < 0.0f) continue;
        // Capped at 1, where the opacity below becomes 0: a finished particle stays as an
        // invisible child until the whole explosion is removed.
        const float t = std::min(1.0f, age / p.life);
        // Drag is applied linearly per step: k = 0.1 keeps 0.78 of the speed. Beyond about 0.45 s
        // the factor would turn negative and send the particle backwards, hence the floor at 0.
        const float slowing = std::max(0.0f, 1.0f - DRAG * k);
        p.velocity = p.velocity * slowing;
        p.sprite->setPosition(p.sprite->getPosition() + p.velocity * k);
        p.sprite->setScale(p.startScale + (p.endScale - p.startScale) * t);
        p.sprite->setColor(mix(p.from, p.to, t));
        // Quickly in, then out over the rest of its life.
        const float in = std::min(1.0f, t / 0.08f);
        // The two ramps multiply, so the peak is not quite reached: a fire puff with peak 255 is
        // brightest at t = 0.08, with 234.
        p.sprite->setOpacity(static_cast<uint8_t>(p.peakOpacity * in * (1.0f - t)));
    }

    if (shaking) {
        if (elapsed >= SHAKE_TIME) {
            endShake();
        } else {
            // The swing shrinks linearly, from 4 points to 2 at half of SHAKE_TIME. The offset is
            // added to the stored origin, not to the current position, so it cannot pile up into a
            // drift.
            const float a = SHAKE_AMPLITUDE * (1.0f - elapsed / SHAKE_TIME);
            const engine::Vec2 offset(a * std::sin(elapsed * 90.0f), a * std::cos(elapsed * 70.0f));
            shakeTarget->setPosition(shakeOrigin + offset);
        }
    }

    // If no sprite could be made, the duration is 0 and the first update that is not paused ends
    // the explosion, along with its shake.
    if (elapsed >= duration) {
        endShake();
        unscheduleUpdate();
        removeFromParent();  // may release this explosion: nothing after
    }
}

// Clearing the flag makes repeated calls harmless: when onExit follows the end in update, the node
// is not moved a second time.
void CrashExplosion::endShake() {
    if (shaking && shakeTarget) shakeTarget->setPosition(shakeOrigin);
    shaking = false;
}

void CrashExplosion::onExit() {
    endShake();
    engine::Node::onExit();
}
