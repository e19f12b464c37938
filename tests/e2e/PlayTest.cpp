// End-to-end play: the real `tarmiva` executable, run as a child process on the software
// renderer (or the null renderer where no pixels are needed), with a fixed seed and a fixed
// frame time, played by the built-in pilot through injected input.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "PlaySupport.h"
#include "engine/io/UserDefault.h"

namespace {

using namespace playsupport;

// What the pilot printed of a game it watched: "landed N time T hash H" at the game over and
// at the end of the watch (empty when missing), and where the second line stands in `out`.
struct WatchEnds {
    std::string played;
    std::string watched;
    size_t watchedAt = std::string::npos;
};

WatchEnds watchEnds(const std::string& out) {
    static const std::regex gameOver(R"(autoplay: game over (landed \d+ time \S+ hash \w+))");
    static const std::regex watched(
        R"(autoplay: watched the last game: (landed \d+ time \S+ hash \w+))");
    WatchEnds ends;
    std::smatch match;
    if (std::regex_search(out, match, gameOver)) ends.played = match[1].str();
    if (std::regex_search(out, match, watched)) {
        ends.watched = match[1].str();
        ends.watchedAt = static_cast<size_t>(match.position(0));
    }
    return ends;
}

// [SECTION] The whole road of one game

TEST(E2eRoad, SplashStartGamePauseCrashGameOverMenuAndStoredResult) {
    const std::string dir = scratch("road");
    ::setenv("LANG", "en_GB.UTF-8", 1);
    // 15000 frames is a ceiling the road never needs: the pilot quits back on the start page.
    const ProcessRun run = play(dir, "--headless --seed 1 --road --frames 15000");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    expectCleanStderr(run);

    // The pilot came through the screens in order: a game started from the middle group,
    // paused and resumed, ended by a crash, and the start page came back after the menu.
    const std::vector<GameLine> games = gameLines(run.out);
    ASSERT_EQ(games.size(), 1u) << run.out;
    EXPECT_EQ(games[0].level, 1);
    EXPECT_EQ(games[0].difficulty, 0);  // the carousel's first group stands in the middle
    EXPECT_TRUE(games[0].finished) << run.out;
    EXPECT_GE(games[0].landed, 3) << run.out;
    const size_t paused = run.out.find("autoplay: paused");
    const size_t resumed = run.out.find("autoplay: resumed");
    const size_t over = run.out.find("autoplay: level");
    const size_t start = run.out.find("autoplay: start page");
    ASSERT_NE(paused, std::string::npos) << run.out;
    ASSERT_NE(resumed, std::string::npos) << run.out;
    ASSERT_NE(start, std::string::npos) << run.out;
    EXPECT_LT(paused, resumed);
    EXPECT_LT(resumed, over);
    EXPECT_LT(over, start);
    // At the game over the pilot watched the game again and skipped to its end with the skip
    // button: the watch ended on the world state the game had ended on, before the menus.
    const WatchEnds ends = watchEnds(run.out);
    ASSERT_FALSE(ends.played.empty()) << run.out;
    ASSERT_FALSE(ends.watched.empty()) << run.out;
    EXPECT_EQ(ends.watched, ends.played);
    EXPECT_LT(over, run.out.find("autoplay: skipping the watch"));
    EXPECT_LT(run.out.find("autoplay: skipping the watch"), ends.watchedAt);
    EXPECT_LT(ends.watchedAt, start);

    // A fresh process reads the stored result back: this test's own store, on the folder the
    // game wrote (the watch wrote nothing more).
    engine::UserDefault::setDataPath(dir + "/data");
    engine::UserDefault::destroyInstance();
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("high-score-level-1", "0,0,0"),
              std::to_string(games[0].landed) + ",0,0");
    EXPECT_EQ(store->getStringForKey("totalGamesPlayed", "0"), "1");
    // The landings count for the group that holds level 1, "classic": its group key is empty
    // in the shipped catalogue, so its counter is "totalPlanesLanded" itself. The carousel's
    // group that was played only chose the difficulty: no other group's counter is written.
    EXPECT_EQ(store->getIntegerForKey("totalPlanesLanded", -1), games[0].landed);
    for (const char* other : {"totalPlanesLandedTraining", "totalPlanesLandedRushHour"})
        EXPECT_FALSE(store->hasKey(other)) << other;
    engine::UserDefault::destroyInstance();

    // And a second game process on that folder runs on from it: its road ends with two games.
    const ProcessRun again = play(dir, "--null-renderer --seed 2 --road --frames 15000");
    ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
    engine::UserDefault::setDataPath(dir + "/data");
    engine::UserDefault::destroyInstance();
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("totalGamesPlayed", "0"), "2");
    // The second game's landings are added to the same counter.
    const std::vector<GameLine> second = gameLines(again.out);
    ASSERT_EQ(second.size(), 1u) << again.out;
    EXPECT_EQ(engine::UserDefault::getInstance()->getIntegerForKey("totalPlanesLanded", -1),
              games[0].landed + second[0].landed);
    engine::UserDefault::destroyInstance();
}

// [SECTION] Watching the last game on every map

struct WatchCase {
    int level;
    int difficulty;
    int seed;  // a short game of the pilot's on the map
};

class E2eWatch : public ::testing::TestWithParam<WatchCase> {};

TEST_P(E2eWatch, AGameWatchedAtDoubleSpeedEndsAsItWasPlayed) {
    const WatchCase c = GetParam();
    const std::string dir = scratch("watch-" + std::to_string(c.level));
    const ProcessRun run =
        play(dir, "--null-renderer --level " + std::to_string(c.level) + " --difficulty " +
                      std::to_string(c.difficulty) + " --seed " + std::to_string(c.seed) +
                      " --autoplay --games 1 --after-game watch --frames 200000");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    expectCleanStderr(run);
    const WatchEnds ends = watchEnds(run.out);
    ASSERT_FALSE(ends.played.empty()) << run.out;
    ASSERT_FALSE(ends.watched.empty()) << run.out;
    EXPECT_EQ(ends.watched, ends.played);
    EXPECT_EQ(run.err.find("went on past its recording"), std::string::npos) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Maps, E2eWatch,
                         ::testing::Values(WatchCase{1, 2, 4}, WatchCase{2, 1, 2},
                                           WatchCase{3, 1, 9}, WatchCase{4, 2, 1},
                                           WatchCase{5, 2, 2}, WatchCase{6, 1, 1}),
                         [](const ::testing::TestParamInfo<WatchCase>& info) {
                             return "Map" + std::to_string(info.param.level);
                         });

// [SECTION] The pilot through the menus

// Without --level the pilot takes a player's road: the middle group, then the map page. Its
// stored focus is on Ember Isle, locked (Frostpeak has no best of 10), so the pilot brings
// Frostpeak to the middle and plays it. On a narrow window that map's card stands partly
// beyond the carousel's edge and has to be touched inside it.
class E2eMenus : public ::testing::TestWithParam<const char*> {};

TEST_P(E2eMenus, APlayerStoreWithALockedMapInTheMiddleLeadsToTheMapBeforeIt) {
    const std::string window = GetParam();
    const std::string dir = scratch("menus-" + window);
    std::filesystem::create_directories(dir + "/data");
    std::ofstream(dir + "/data/UserDefault.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>LAST_MAP_FOCUS</key><integer>3</integer>"
           "<key>high-score-level-2</key><string>12,0,0</string></dict></plist>\n";
    const ProcessRun run = play(
        dir, "--null-renderer --window " + window + " --autoplay --games 1 --seed 1 --frames 3000");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    expectCleanStderr(run);
    const std::vector<GameLine> games = gameLines(run.out);
    ASSERT_EQ(games.size(), 1u) << "no game began from the menus:\n" << run.out << run.err;
    EXPECT_EQ(games[0].level, 3);
}

INSTANTIATE_TEST_SUITE_P(Windows, E2eMenus, ::testing::Values("1136x640", "800x600"),
                         [](const auto& info) {
                             std::string name = "window";
                             name += info.param;
                             return name;
                         });

// [SECTION] Landings before the first crash

// Map 4 on the default window (a desktop window plays without a frame): its top entry at a
// fifth of the width lies beside the volcano, and an arrival there reaches the volcano before it
// is fully on the field, so the pilot must steer it from the window's edge.
struct LandingCase {
    int level;
    int difficulty;
    int frames;
    long atLeast;
};

class E2eLandings : public ::testing::TestWithParam<LandingCase> {};

TEST_P(E2eLandings, PilotLandsEnoughBeforeItsFirstCrash) {
    const LandingCase c = GetParam();
    const std::string dir =
        scratch("landings-" + std::to_string(c.level) + "-" + std::to_string(c.difficulty));
    // The one game ends with the first crash, or when the frames run out.
    const ProcessRun run =
        play(dir, "--null-renderer --level " + std::to_string(c.level) + " --difficulty " +
                      std::to_string(c.difficulty) + " --autoplay --games 1 --seed 1 --frames " +
                      std::to_string(c.frames));
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    expectCleanStderr(run);
    const std::vector<GameLine> games = gameLines(run.out);
    ASSERT_EQ(games.size(), 1u) << run.out;
    EXPECT_EQ(games[0].difficulty, c.difficulty);
    EXPECT_GE(games[0].landed, c.atLeast) << run.out;
}

// Level 1 for up to 20 minutes of game time; map 4 for 5 minutes (the volcano's entry had
// ended it after 2 minutes and 8 landings).
INSTANTIATE_TEST_SUITE_P(Maps, E2eLandings,
                         ::testing::Values(LandingCase{1, 0, 72000, 15},
                                           LandingCase{1, 1, 72000, 8},
                                           LandingCase{4, 0, 18000, 20}),
                         [](const auto& info) {
                             return "map" + std::to_string(info.param.level) + "difficulty" +
                                    std::to_string(info.param.difficulty);
                         });

// [SECTION] Every feature level under the pilot

class E2eLevels : public ::testing::TestWithParam<int> {};

TEST_P(E2eLevels, LoadsAndPlaysTwoMinutes) {
    const int level = GetParam();
    const std::string dir = scratch("level-" + std::to_string(level));
    // 7200 frames of 1/60 s: two minutes of game time (replaying after a crash).
    const ProcessRun run = play(dir, "--null-renderer --level " + std::to_string(level) +
                                         " --difficulty 2 --autoplay --seed 1 --frames 7200");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    expectCleanStderr(run);
    const std::vector<GameLine> games = gameLines(run.out);
    ASSERT_FALSE(games.empty()) << run.out;
    double played = 0.0;
    for (const GameLine& g : games) {
        EXPECT_EQ(g.level, level);
        played += g.time;
    }
    // The game clock ran (the game-over screens take a few seconds of their own).
    EXPECT_GT(played, 90.0) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Features, E2eLevels, ::testing::Range(1, 7),
                         [](const auto& info) { return "level" + std::to_string(info.param); });

// [SECTION] Record and replay

// The "final ..." line of a run's stdout, or empty.
std::string finalLine(const std::string& out) {
    const size_t at = out.find("final frames ");
    return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
}

TEST(E2eReplay, ARecordedRunReplaysToTheSameFinalLineOnEveryRenderer) {
    const std::string dir = scratch("replay");
    const std::string file = dir + "/run.replay";
    // The pilot plays level 2 for 15 s, recorded; the replays run on both renderers.
    const ProcessRun recorded = play(dir,
                                     "--null-renderer --level 2 --difficulty 2 --autoplay --seed 5 "
                                     "--frames 900 --record '" +
                                         file + "'");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.out << recorded.err;
    const std::string line = finalLine(recorded.out);
    ASSERT_FALSE(line.empty()) << recorded.out;
    EXPECT_NE(line.find("final frames 900 "), std::string::npos) << line;
    // The recording holds the pilot's strokes.
    EXPECT_NE(readFile(file).find(" began 0 "), std::string::npos);
    for (const char* renderer : {"--null-renderer", "--headless"}) {
        const ProcessRun replayed =
            play(dir, std::string(renderer) + " --replay '" + file + "'", false);
        EXPECT_EQ(replayed.exitCode, 0) << renderer << replayed.err;
        EXPECT_EQ(finalLine(replayed.out), line) << renderer;
        // No pilot in a replay: the input is the file's.
        EXPECT_EQ(replayed.out.find("autoplay:"), std::string::npos) << replayed.out;
        expectCleanStderr(replayed);
    }

    // A changed input changes the end: the replay says so and fails.
    std::string text = readFile(file);
    const size_t touch = text.find(" began 0 ");
    ASSERT_NE(touch, std::string::npos);
    const size_t lineEnd = text.find('\n', touch);
    text.replace(touch, lineEnd - touch, " began 0 5 5");
    { std::ofstream(dir + "/changed.replay") << text; }
    const ProcessRun changed =
        play(dir, "--null-renderer --replay '" + dir + "/changed.replay'", false);
    EXPECT_EQ(changed.exitCode, 1) << changed.out << changed.err;
    EXPECT_NE(changed.err.find("the run ended with"), std::string::npos) << changed.err;
}

struct RefusedReplay {
    std::string name;
    std::string from, to;  // the first `from` of the recording replaced by `to`
    int cut;               // or: only the first `cut` bytes kept (when > 0)
    std::string message;
};

class E2eReplayRefused : public ::testing::TestWithParam<RefusedReplay> {};

TEST_P(E2eReplayRefused, WithAClearLineAndNoCrash) {
    const RefusedReplay& c = GetParam();
    const std::string dir = scratch("refused-" + c.name);
    const std::string golden =
        readFile(std::string(TARMIVA_SOURCE_DIR) + "/tests/fixtures/replays/map-1.replay");
    ASSERT_FALSE(golden.empty());
    std::string text = golden;
    if (c.cut > 0) text = text.substr(0, static_cast<size_t>(c.cut));
    if (!c.from.empty()) text.replace(text.find(c.from), c.from.size(), c.to);
    { std::ofstream(dir + "/bad.replay") << text; }
    const ProcessRun run = play(dir, "--null-renderer --replay '" + dir + "/bad.replay'", false);
    EXPECT_EQ(run.exitCode, 2) << run.out << run.err;
    EXPECT_NE(run.err.find("tarmiva: replay " + dir + "/bad.replay: " + c.message),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line: " << run.err;
    expectCleanStderr(run);
}

INSTANTIATE_TEST_SUITE_P(Files, E2eReplayRefused,
                         ::testing::Values(RefusedReplay{"OtherVersion", "version ",
                                                         "version 0.0.0-", 0,
                                                         "line 2: recorded by tarmiva 0.0.0-"},
                                           RefusedReplay{"Truncated", "", "", 700, "line "},
                                           RefusedReplay{"Garbage", "events", "evnets\x01", 0,
                                                         "line 12: expected 'events'"}),
                         [](const auto& info) { return info.param.name; });

}  // namespace
