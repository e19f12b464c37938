// The final line of a recorded or replayed run, with a hash of the world's state: the same
// input on the same version gives the same line, and any change in what the game did (an
// aircraft a fraction of a point elsewhere, one more landing, another status) changes the hash.
#pragma once

#include <cstdint>
#include <string>

class Game;

namespace WorldHash {

// FNV-1a (64 bits) over the game's state: status, game time, lives, landings, the level, and
// for every aircraft and obstacle its id, kind, owner, status, position, heading and speed
// (exact bits), its runway and landing state; and the live paths' points. 0 without a game.
std::uint64_t of(const Game* game);

// "final frames F landed N time T hash H" for the current game (or "landed 0 time 0.0" and the
// hash of no game), after `frames` frames.
std::string finalLine(std::int64_t frames);

}  // namespace WorldHash
