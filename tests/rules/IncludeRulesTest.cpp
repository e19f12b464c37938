// The include rules: small trees written for each test show every kind of fault the checker
// must name (and what it must let pass), then the checker reads the real tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "../game/ScratchDir.h"
#include "IncludeRules.h"

namespace fs = std::filesystem;
using includerules::Violation;

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;  // path, text

/// A fresh tree for the running test holding `files`.
fs::path writeTree(const std::string& name, const Files& files) {
    const fs::path root = fs::path(testsupport::scratchDir()) / name;
    // Every case of a table test writes to the same name, so the files of the case before must go
    // first. Left in place, they would bring their own includes and add violations the next case
    // does not expect.
    fs::remove_all(root);
    for (const auto& [path, text] : files) {
        // An output stream does not make missing folders, so the parents of each path have to
        // exist before the file is opened.
        fs::create_directories((root / path).parent_path());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a checker reads the tree. Opening also truncates: if a path came
        // twice, the later text would win.
        std::ofstream(root / path) << text;
    }
    return root;
}

// Puts each violation on its own line behind the "found:" of a failure message. An empty list
// gives " none", so the message still reads as a sentence.
std::string listed(const std::vector<Violation>& found) {
    std::string out;
    for (const Violation& v : found) out += "\n  [" + v.rule + "] " + v.message;
    return out.empty() ? " none" : out;
}

// Each expected violation: its rule and a piece of its message (the place, the include).
using Expected = std::vector<std::pair<std::string, std::string>>;

// Compares in two steps: the sizes must agree, which catches a violation nobody expected, and each
// expected entry must match some violation by its exact rule and by a piece found anywhere in its
// message. Order does not matter. Entries are matched independently, so a piece has to be specific
// enough, usually file and line, to single out one violation.
void expectFound(const std::vector<Violation>& found, const Expected& expected) {
    // EXPECT rather than ASSERT: after a wrong count the loop below still runs and tells which
    // entry was missed.
    EXPECT_EQ(found.size(), expected.size()) << "found:" << listed(found);
    for (const auto& [rule, piece] : expected) {
        bool seen = false;
        for (const Violation& v : found)
            seen = seen || (v.rule == rule && v.message.find(piece) != std::string::npos);
        EXPECT_TRUE(seen) << "no [" << rule << "] naming '" << piece
                          << "'; found:" << listed(found);
    }
}

TEST(IncludeRulesTest, LayeringNamesEachFaultWhereItIs) {
    // The test passes its own short list instead of engineBackends(), because every listed file
    // that a tree lacks is itself a violation, and these small trees hold none of the real backend
    // files.
    const includerules::Layering backends{{"engine/render/Device.cpp"}};
    // Beside every case: a backend with SDL, a header of the engine, and an engine test that
    // drives SDL itself; none of them is a fault.
    const Files base = {
        {"engine/render/Device.cpp", "#include \"engine/render/Device.h\"\n#include <SDL.h>\n"},
        {"engine/render/Device.h", "#pragma once\n#include <string>\n"},
        {"tests/engine/render/DeviceTest.cpp", "#include <SDL.h>\n#include <pugixml.hpp>\n"},
        {"game/session/Game.h", "#pragma once\n#include \"engine/render/Device.h\"\n"},
    };
    struct Case {
        const char* what;
        // Laid over the base files; an entry with a path that base already has replaces that file.
        Files files;
        // The complete result, not a sample: an empty list means the checker must find nothing.
        Expected expected;
    };
    // The short name "session/Game.h" resolves only because base holds game/session/Game.h: the
    // lookup tries beside the including file, then the root, then game/. A target written with
    // "game/" in front is a fault even when no such file exists, as with "game/world/Rotor.h" in
    // the last case. Of the look-alikes, SDL_rotor.hpp fails the ".h" test and SDLish.h lacks the
    // underscore after SDL.
    const Case cases[] = {
        {"a clean tree", {{"app/main.cpp", "#include \"session/Game.h\"\n"}}, {}},
        {"the engine names a game header by its full path",
         {{"engine/core/Director.cpp", "#include <vector>\n#include \"game/session/Game.h\"\n"}},
         {{includerules::kRuleEngineIncludesGame,
           "engine/core/Director.cpp:2: includes \"game/session/Game.h\""}}},
        {"the engine reaches a game header through the game's include folder",
         {{"engine/core/Director.h", "#include \"session/Game.h\"\n"}},
         {{includerules::kRuleEngineIncludesGame,
           "engine/core/Director.h:1: includes \"session/Game.h\" (game/session/Game.h)"}}},
        {"SDL_ttf in an engine file that is no backend",
         {{"engine/scene/Label.cpp",
           "#include \"engine/scene/Label.h\"\n#  include <SDL_ttf.h>\n"}},
         {{includerules::kRuleEngineNonBackendIncludesLibrary,
           "engine/scene/Label.cpp:2: includes <SDL_ttf.h>: only the engine's backend files "
           "include SDL"}}},
        {"SDL in the header of a backend (only its source is a backend file)",
         {{"engine/render/Device.h", "#pragma once\n#include <SDL.h>\n"}},
         {{includerules::kRuleEngineNonBackendIncludesLibrary, "engine/render/Device.h:2"}}},
        {"pugixml in an engine file that is no backend",
         {{"engine/io/FileUtils.cpp", "#include <pugixml.hpp>\n"}},
         {{includerules::kRuleEngineNonBackendIncludesLibrary,
           "engine/io/FileUtils.cpp:1: includes <pugixml.hpp>: only the engine's backend files "
           "include pugixml"}}},
        {"SDL in the game",
         {{"game/world/Rotor.cpp", "#include <SDL.h>\n"}},
         {{includerules::kRuleGameSideIncludesLibrary, "game/world/Rotor.cpp:1"}}},
        {"pugixml in the game, in quotes",
         {{"game/data/Levels.h", "#include \"pugixml.hpp\"\n"}},
         {{includerules::kRuleGameSideIncludesLibrary, "game/data/Levels.h:1"}}},
        {"SDL in the executable, by its folder",
         {{"app/main.cpp", "#include <SDL2/SDL.h>\n"}},
         {{includerules::kRuleGameSideIncludesLibrary, "app/main.cpp:1"}}},
        {"SDL_image in a test of the game",
         {{"tests/game/world/RotorTest.cpp", "#include <gtest/gtest.h>\n#include <SDL_image.h>\n"}},
         {{includerules::kRuleGameSideIncludesLibrary, "tests/game/world/RotorTest.cpp:2"}}},
        {"includes in line comments and look-alike names are no includes",
         {{"game/world/Rotor.cpp",
           "// #include <SDL.h>\n#include \"world/SDL_rotor.hpp\"\n#include <SDLish.h>\n"}},
         {}},
        {"two faults in one file, each on its line",
         {{"engine/scene/Node.cpp", "#include <SDL.h>\n#include \"game/world/Rotor.h\"\n"}},
         {{includerules::kRuleEngineNonBackendIncludesLibrary, "engine/scene/Node.cpp:1"},
          {includerules::kRuleEngineIncludesGame, "engine/scene/Node.cpp:2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new copy for each case, so a file replaced in one case is back in the next.
        Files files = base;
        for (const auto& file : c.files) {
            auto same = [&](const auto& f) { return f.first == file.first; };
            std::erase_if(files, same);
            files.push_back(file);
        }
        expectFound(includerules::checkLayering(writeTree("tree", files), backends), c.expected);
    }
}

TEST(IncludeRulesTest, ABackendListedButGoneIsNamed) {
    // The file that does exist may include SDL because it is listed, so the missing one is the
    // only violation.
    const fs::path root = writeTree("tree", {{"engine/render/Device.cpp", "#include <SDL.h>\n"}});
    // The piece has no line number: this rule is about the list, not an include, and its message
    // opens with the listed path.
    expectFound(
        includerules::checkLayering(root, {{"engine/render/Device.cpp", "engine/render/Gone.cpp"}}),
        {{includerules::kRuleMissingBackend, "engine/render/Gone.cpp"}});
}

TEST(IncludeRulesTest, CyclesNameTheirMembersAndTheIncludesThatCloseThem) {
    struct Case {
        const char* what;
        // The whole tree this time; there are no base files beneath it.
        Files files;
        Expected expected;
    };
    // Headers with no text still matter: an include makes an edge only when it resolves to a file
    // of the tree. A source and its header are one unit, and edges from a name to itself are
    // dropped, so a cycle inside one folder gives a unit violation alone. In the group of four,
    // the search from s/A queues s/B and s/D; s/D leads straight back to s/A, so the two-step
    // cycle wins over the three steps through s/B and s/C. Members are sorted, so the expected
    // texts do not depend on the order of the files here.
    const Case cases[] = {
        {"a chain, and sources that include their own header, make no cycle",
         {{"game/a/A.cpp", "#include \"a/A.h\"\n#include \"b/B.h\"\n"},
          {"game/a/A.h", "#pragma once\n"},
          {"game/b/B.cpp", "#include \"b/B.h\"\n#include \"c/C.h\"\n"},
          {"game/b/B.h", "#include \"c/C.h\"\n"},
          {"game/c/C.h", "#include \"engine/base/Ref.h\"\n"}},
         {}},
        {"two folders that include each other through different units",
         {{"game/session/Game.cpp", "#include <vector>\n#include \"interface/Pause.h\"\n"},
          {"game/interface/Pause.h", "#pragma once\n"},
          {"game/interface/Score.cpp", "#include \"session/Clock.h\"\n"},
          {"game/session/Clock.h", "#pragma once\n"}},
         {{includerules::kRuleFolderCycle,
           "2 folders reach one another (interface, session); one cycle: interface -> session "
           "-> interface (game/interface/Score.cpp:1 includes \"session/Clock.h\"; "
           "game/session/Game.cpp:2 includes \"interface/Pause.h\")"}}},
        {"two units of one folder, the includes found beside the file",
         {{"game/pages/Links.cpp", "#include \"Links.h\"\n#include \"Tutorial.h\"\n"},
          {"game/pages/Links.h", "#pragma once\n"},
          {"game/pages/Tutorial.cpp", "#include \"Links.h\"\n"},
          {"game/pages/Tutorial.h", "#pragma once\n"}},
         {{includerules::kRuleUnitCycle,
           "2 units reach one another (pages/Links, pages/Tutorial); one cycle: pages/Links -> "
           "pages/Tutorial -> pages/Links (game/pages/Links.cpp:2 includes \"Tutorial.h\"; "
           "game/pages/Tutorial.cpp:1 includes \"Links.h\")"}}},
        {"a group of four units: the shortest cycle through the first is shown",
         {{"game/s/A.cpp", "#include \"s/B.h\"\n#include \"s/D.h\"\n"},
          {"game/s/B.cpp", "#include \"s/C.h\"\n"},
          {"game/s/C.cpp", "#include \"s/A.h\"\n"},
          {"game/s/D.cpp", "#include \"s/A.h\"\n"},
          {"game/s/A.h", ""},
          {"game/s/B.h", ""},
          {"game/s/C.h", ""},
          {"game/s/D.h", ""}},
         {{includerules::kRuleUnitCycle,
           "4 units reach one another (s/A, s/B, s/C, s/D); one cycle: s/A -> s/D -> s/A"}}},
        {"every include between the members of a group is listed, one line per pair; an "
         "include out of the group is not",
         {{"game/session/Game.cpp", "#include \"world/Plane.h\"\n#include \"util/Text.h\"\n"},
          {"game/session/Touch.cpp", "#include \"world/Plane.h\"\n"},
          {"game/world/Plane.cpp", "#include \"overlays/Ring.h\"\n"},
          {"game/overlays/Ring.cpp", "#include \"session/Game.h\"\n"},
          {"game/session/Game.h", ""},
          {"game/world/Plane.h", ""},
          {"game/overlays/Ring.h", ""},
          {"game/util/Text.h", ""}},
         {{includerules::kRuleFolderCycle,
           "3 folders reach one another (overlays, session, world); one cycle: overlays -> "
           "session -> world -> overlays (game/overlays/Ring.cpp:1 includes \"session/Game.h\"; "
           "game/session/Game.cpp:1 includes \"world/Plane.h\"; game/world/Plane.cpp:1 includes "
           "\"overlays/Ring.h\"); the includes between them:\n"
           "    overlays -> session (1): game/overlays/Ring.cpp:1 \"session/Game.h\"\n"
           "    session -> world (2): game/session/Game.cpp:1 \"world/Plane.h\" "
           "game/session/Touch.cpp:1 \"world/Plane.h\"\n"
           "    world -> overlays (1): game/world/Plane.cpp:1 \"overlays/Ring.h\""},
          {includerules::kRuleUnitCycle, "(overlays/Ring, session/Game, world/Plane)"}}},
        {"a unit cycle across folders is also a folder cycle; separate groups are told apart",
         {{"game/world/Plane.cpp", "#include \"session/Context.h\"\n"},
          {"game/session/Context.cpp", "#include \"world/Plane.h\"\n"},
          {"game/menus/Start.cpp", "#include \"menus/Settings.h\"\n"},
          {"game/menus/Settings.cpp", "#include \"menus/Start.h\"\n"},
          {"game/world/Plane.h", ""},
          {"game/session/Context.h", ""},
          {"game/menus/Start.h", ""},
          {"game/menus/Settings.h", ""}},
         {{includerules::kRuleFolderCycle,
           "folder cycle: 2 folders reach one another (session, world)"},
          {includerules::kRuleUnitCycle, "(menus/Settings, menus/Start)"},
          {includerules::kRuleUnitCycle, "(session/Context, world/Plane)"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One call yields the folder cycles and the unit cycles together, so the expected list
        // must cover both kinds.
        expectFound(includerules::checkGameCycles(writeTree("tree", c.files)), c.expected);
    }
}

// The real tree. Each violation is its own failure, with the place and the rule it breaks.
TEST(IncludeRulesTest, TheTreeKeepsTheLayering) {
    // With the real list, this test also fails when a backend file is renamed or removed without a
    // change to engineBackends().
    const std::vector<Violation> found =
        includerules::checkLayering(TARMIVA_SOURCE_DIR, includerules::engineBackends());
    // ADD_FAILURE does not end the test, so one run reports every violation; with none found the
    // loop is skipped and the test passes.
    for (const Violation& v : found) ADD_FAILURE() << "[" << v.rule << "] " << v.message;
}

// The real tree: the game's folders and its units include one another without a cycle. Each
// group is its own failure, with every include that closes it.
TEST(IncludeRulesTest, TheGameHasNoIncludeCycle) {
    // Files directly in game/ count as a folder named "game". One include can close both a folder
    // cycle and a unit cycle, so a single change may clear two failures.
    const std::vector<Violation> found = includerules::checkGameCycles(TARMIVA_SOURCE_DIR);
    for (const Violation& v : found) ADD_FAILURE() << "[" << v.rule << "] " << v.message;
}

}  // namespace
