#include "engine/core/Random.h"

#include <random>

namespace engine {

namespace {

// PCG32 (O'Neill): a 64-bit linear congruential state with a permuted 32-bit output. Small,
// fast and statistically sound; the increment selects one of 2^63 independent streams.
class Pcg32 {
public:
    void seed(uint64_t initState, uint64_t stream) {
        state_ = 0;
        inc_ = (stream << 1u) | 1u;
        next();
        state_ += initState;
        next();
    }
    uint32_t next() {
        uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + inc_;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
    /// Uniform in [0, bound) without modulo bias (bound > 0).
    uint32_t below(uint32_t bound) {
        uint32_t threshold = (0u - bound) % bound;
        for (;;) {
            uint32_t r = next();
            if (r >= threshold) return r % bound;
        }
    }

    uint64_t state() const { return state_; }
    uint64_t increment() const { return inc_; }
    void set(uint64_t state, uint64_t increment) {
        state_ = state;
        inc_ = increment | 1u;  // the increment of a PCG stream is odd
    }

private:
    uint64_t state_ = 0;
    uint64_t inc_ = 1;
};

// Stream numbers of the two sources: the 32-bit generator and the ranged random.
constexpr uint64_t kSystemStream = 0x5eed0001u;
constexpr uint64_t kEngineStream = 0x5eed0002u;

struct Sources {
    Pcg32 system;
    Pcg32 engine;
    Sources() {
        std::random_device device;
        uint32_t seed = device();
        system.seed(seed, kSystemStream);
        engine.seed(seed, kEngineStream);
    }
};

Sources& sources() {
    static Sources s;
    return s;
}

}  // namespace

void seedRandom(uint32_t seed) {
    sources().system.seed(seed, kSystemStream);
    sources().engine.seed(seed, kEngineStream);
}

RandomState saveRandomState() {
    const Sources& s = sources();
    return RandomState{s.system.state(), s.system.increment(), s.engine.state(),
                       s.engine.increment()};
}

void restoreRandomState(const RandomState& state) {
    sources().system.set(state.systemState, state.systemIncrement);
    sources().engine.set(state.engineState, state.engineIncrement);
}

uint32_t arc4random() {
    return sources().system.next();
}

int random(int min, int max) {
    if (min > max) std::swap(min, max);
    uint64_t span =
        static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min)) + 1;
    uint32_t offset = span > 0xFFFFFFFFull ? sources().engine.next()
                                           : sources().engine.below(static_cast<uint32_t>(span));
    return static_cast<int>(static_cast<int64_t>(min) + offset);
}

float random(float min, float max) {
    return min + (max - min) * rand_0_1();
}

float rand_0_1() {
    // 24 random bits: every value is exact in a float and below 1.
    return static_cast<float>(sources().engine.next() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
