/*
 * Reduces the state of a game to one 64-bit number and formats the line that ends a run. finalLine
 * takes the current game, and of feeds its values through one running hash: game-wide values
 * first, then objects, obstacles and paths. Each step builds on the bytes before it, so the order
 * of the calls is part of the result; adding or moving a value gives other hashes for the same
 * game, and earlier recordings no longer match.
 */
#include "replay/WorldHash.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "data/GameStatistics.h"
#include "session/Game.h"
#include "world/Airplane.h"
#include "world/PathControl.h"

namespace {

class Fnv {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            // XOR before multiply is the FNV-1a order; the product wraps modulo 2^64, which
            // unsigned arithmetic defines.
            hash ^= p[i];
            hash *= 0x100000001b3ULL;
        }
    }
    template <typename T>
    void add(T value) {
        // Hashes the value's own memory, so the width of T counts, and a type with padding would
        // bring in indeterminate bytes.
        bytes(&value, sizeof value);
    }
    std::uint64_t hash = 0xcbf29ce484222325ULL;
};

void addObject(Fnv& h, const GameObject& o) {
    h.add(o.objectId);
    h.add(o.kind);
    h.add(static_cast<int>(o.player));
    h.add(static_cast<int>(o.status));
    h.add(o.getPosition().x);
    h.add(o.getPosition().y);
    h.add(o.heading);
    h.add(o.speed);
    h.add(o.getRunwayId());
    if (const auto* plane = dynamic_cast<const Airplane*>(&o)) {
        h.add(plane->landingState);
        h.add(plane->airborne);
        h.add(plane->countdownTime);
    }
}

}  // namespace

namespace WorldHash {

std::uint64_t of(const Game* game) {
    if (!game) return 0;
    Fnv h;
    h.add(Game::gameStatus);
    h.add(game->gameTime);
    h.add(game->lives);
    h.add(game->getLevelId());
    // The -1 keeps a game without statistics apart from one with no landings, although finalLine
    // prints 0 for both.
    h.add(game->getStatistics() ? game->getStatistics()->getPlanesLanded() : std::int64_t{-1});
    h.add(game->objects.size());
    for (const auto& object : game->objects) addObject(h, *object);
    h.add(game->obstacles.size());
    for (const auto& obstacle : game->obstacles) addObject(h, *obstacle);
    h.add(PathControl::Path::size());
    for (int i = 0; i < PathControl::Path::size(); ++i) {
        const PathControl::Path* path = PathControl::Path::at(i);
        h.add(path->objectId);
        h.add(path->segmentIndex);
        h.add(path->distanceOnSegment);
        for (int k = 0; k < path->pointCount; ++k) {
            h.add(path->points[static_cast<std::size_t>(k)].x);
            h.add(path->points[static_cast<std::size_t>(k)].y);
        }
    }
    return h.hash;
}

std::string finalLine(std::int64_t frames) {
    const Game* game = Game::current();
    const long long landed =
        game && game->getStatistics() ? game->getStatistics()->getPlanesLanded() : 0;
    const double time = game ? game->gameTime : 0.0;
    char line[160];
    // The time is rounded to a tenth here while the hash covers its exact bits: 12.31 and 12.34
    // both print as 12.3 but hash differently.
    std::snprintf(line, sizeof line, "final frames %lld landed %lld time %.1f hash %016" PRIx64,
                  static_cast<long long>(frames), landed, time, of(game));
    return line;
}

}  // namespace WorldHash
