// The include rules of the source tree, read from the files themselves: the engine never
// includes the game; only the engine's backend files include SDL or pugixml; the game's side
// (game/, app/ and every test outside tests/engine/) includes neither; and the game's folders,
// and its units (a header with its sources), include one another without a cycle.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace includerules {

/// What a check found wrong, as one line a reader can act on.
struct Violation {
    std::string rule;     // one of the kRule* names below
    std::string message;  // "file:line: what and why", or the cycle with the includes closing it
};

inline constexpr const char* kRuleEngineIncludesGame = "engine-includes-game";
inline constexpr const char* kRuleEngineNonBackendIncludesLibrary = "engine-non-backend-library";
inline constexpr const char* kRuleGameSideIncludesLibrary = "game-side-library";
inline constexpr const char* kRuleMissingBackend = "missing-backend";
inline constexpr const char* kRuleFolderCycle = "folder-cycle";
inline constexpr const char* kRuleUnitCycle = "unit-cycle";

/// The engine's backend files: the only files that may include SDL or pugixml.
struct Layering {
    std::vector<std::string> backendFiles;  // paths from the root, "engine/render/SdlBackend.cpp"
};

/// The engine's backend files as they are today.
Layering engineBackends();

/// The layering rules (engine includes no game; SDL and pugixml only in the listed backend
/// files; a listed backend that is missing) over the tree at `root`.
std::vector<Violation> checkLayering(const std::filesystem::path& root, const Layering& layering);

/// The include cycles among the folders of `root`/game and among its units, one violation per
/// group of folders or units that reach one another, naming one cycle with the include lines
/// that close it.
std::vector<Violation> checkGameCycles(const std::filesystem::path& root);

}  // namespace includerules
