// End-to-end play: the real `tarmiva` executable, run as a child process on the software
// renderer (or the null renderer where no pixels are needed), with a fixed seed and a fixed
// frame time, played by the built-in pilot through injected input.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "data/AppLevels.h"
#include "engine/io/UserDefault.h"
#include "engine/scene/Label.h"
#include "engine/widgets/TableView.h"
#include "menus/DifficultyLayer.h"
#include "menus/MapPage.h"
#include "menus/MapPageCell.h"
#include "menus/StartPage.h"
#include "menus/StartPageCell.h"
#include "tests/game/menus/MenusTestSupport.h"

namespace {

struct ProcessRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string scratch(const std::string& name) {
    const std::string dir = std::string(TARMIVA_TEST_TMP) + "/" + name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game with `args` (and a fixed frame time unless `fixedDt` is false: a replay takes
// its own from its file); stdout and stderr are caught in files of `dir`.
ProcessRun play(const std::string& dir, const std::string& args, bool fixedDt = true) {
    const std::string out = dir + "/stdout.txt";
    const std::string err = dir + "/stderr.txt";
    const std::string command = std::string("'") + TARMIVA_EXE + "' --assets '" +
                                TARMIVA_ASSETS_DIR + "' --data-dir '" + dir + "/data' " +
                                (fixedDt ? "--fixed-dt 0.016666667 " : "") + args + " >'" + out +
                                "' 2>'" + err + "'";
    std::filesystem::create_directories(dir + "/data");
    ProcessRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    run.out = readFile(out);
    run.err = readFile(err);
    return run;
}

struct GameLine {
    int level = 0;
    int difficulty = 0;
    std::string seed;
    long landed = 0;
    double time = 0.0;
    bool finished = true;
};

std::vector<GameLine> gameLines(const std::string& out) {
    static const std::regex line(
        R"(autoplay: level (\d+) difficulty (\d+) seed (\S+) landed (\d+) time ([0-9.]+)( \(unfinished\))?)");
    std::vector<GameLine> lines;
    for (std::sregex_iterator it(out.begin(), out.end(), line), end; it != end; ++it) {
        GameLine g;
        g.level = std::stoi((*it)[1]);
        g.difficulty = std::stoi((*it)[2]);
        g.seed = (*it)[3];
        g.landed = std::stol((*it)[4]);
        g.time = std::stod((*it)[5]);
        g.finished = !(*it)[6].matched;
        lines.push_back(g);
    }
    return lines;
}

// Sanitizer reports and crashes of the child land on stderr.
void expectCleanStderr(const ProcessRun& run) {
    EXPECT_EQ(run.err.find("ERROR: AddressSanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("ERROR: LeakSanitizer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("runtime error:"), std::string::npos) << run.err;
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

    // A fresh process reads the stored result back: this test's own store, on the folder the
    // game wrote.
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

// [SECTION] A record per map and difficulty, seen after a restart

// The menus on the store a game process left: a fresh launch reading it from disk.
class E2eRecords : public menustest::MenusTest {
protected:
    // The record line of every card of `page` (each brought to the middle in turn).
    template <typename Cell, typename Page, typename Label>
    std::vector<std::string> lines(Page* page, long count, Label label) {
        std::vector<std::string> out;
        for (long i = 0; i < count; ++i) {
            page->gotoTableCell(i);
            step();
            auto* cell = dynamic_cast<Cell*>(page->getCarousel()->cellAtIndex(i));
            out.push_back(cell && (cell->*label)() ? (cell->*label)()->getString() : "?");
        }
        return out;
    }
};

TEST_F(E2eRecords, ARecordOnMap3AtDifficulty2ShowsOnItsCardThereAndNowhereElseAfterARestart) {
    const std::string dir = scratch("records");
    // Harbour Lights has a best of 10 at difficulty 0, which opens Frostpeak.
    engine::UserDefault::setDataPath(dir + "/data");
    engine::UserDefault::destroyInstance();
    std::filesystem::create_directories(dir + "/data");
    AppLevels::getInstance()->setHighScoreForLevel(2, 0, 10, 0, 0);
    engine::UserDefault::destroyInstance();

    // One game on Frostpeak in the full schedule, in a process of its own.
    const ProcessRun game =
        play(dir,
             "--null-renderer --level 3 --difficulty 2 --autoplay --road --seed 1 "
             "--frames 15000");
    ASSERT_EQ(game.exitCode, 0) << game.out << game.err;
    expectCleanStderr(game);
    const std::vector<GameLine> games = gameLines(game.out);
    ASSERT_EQ(games.size(), 1u) << game.out;
    ASSERT_GT(games[0].landed, 0) << game.out;
    // The road crashes after a few landings: too few to open the map after Frostpeak.
    ASSERT_LT(games[0].landed, AppLevels::UNLOCK_LANDINGS) << game.out;
    const std::string best = "BEST: " + std::to_string(games[0].landed);

    // The menus of a fresh launch on that data folder.
    launch(engine::BackendKind::Null, {}, dir + "/data");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    EXPECT_EQ(store->getStringForKey("high-score-level-3-difficulty-2"),
              std::to_string(games[0].landed) + ",0,0");
    EXPECT_EQ(store->getStringForKey("high-score-level-3"),
              std::to_string(games[0].landed) + ",0,0");
    // Maps 4 and later wait for a best of 10 on the map before each.
    const std::vector<std::string> locked = {"Land 10 on Frostpeak to open",
                                             "Land 10 on Ember Isle to open",
                                             "Land 10 on Gyre Platform to open"};
    auto row = [&locked](std::vector<std::string> open) {
        open.insert(open.end(), locked.begin(), locked.end());
        return open;
    };
    const std::vector<std::vector<std::string>> expected = {
        row({"BEST: 0", "BEST: 10", "BEST: 0"}),
        row({"BEST: 0", "BEST: 0", "BEST: 0"}),
        row({"BEST: 0", "BEST: 0", best}),
    };
    for (int difficulty = 0; difficulty < 3; ++difficulty) {
        DifficultyLayer::setDifficultyLevel(difficulty);
        MapPage* page = show(MapPage::createMapPage());
        EXPECT_EQ(lines<MapPageCell>(page, 6, &MapPageCell::getRecordLabel), expected[difficulty])
            << "difficulty " << difficulty;
        page->removeAppLayer();
        run(0.5f);
    }
    // Under the start page's groups: the best over all maps at each group's difficulty.
    StartPage* start = show(StartPage::createStartPage());
    EXPECT_EQ(lines<StartPageCell>(start, 3, &StartPageCell::getBestLabel),
              (std::vector<std::string>{"BEST: 10", "BEST: 0", best}));
}

// [SECTION] Landings before the first crash on level 1

struct LandingCase {
    int difficulty;
    long atLeast;
};

class E2eLandings : public ::testing::TestWithParam<LandingCase> {};

TEST_P(E2eLandings, PilotLandsEnoughBeforeItsFirstCrash) {
    const LandingCase c = GetParam();
    const std::string dir = scratch("landings-" + std::to_string(c.difficulty));
    // Up to 20 minutes of game time; the one game ends with the first crash.
    const ProcessRun run =
        play(dir, "--null-renderer --level 1 --difficulty " + std::to_string(c.difficulty) +
                      " --autoplay --games 1 --seed 1 --frames 72000");
    ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
    expectCleanStderr(run);
    const std::vector<GameLine> games = gameLines(run.out);
    ASSERT_EQ(games.size(), 1u) << run.out;
    EXPECT_EQ(games[0].difficulty, c.difficulty);
    EXPECT_GE(games[0].landed, c.atLeast) << run.out;
}

INSTANTIATE_TEST_SUITE_P(Level1, E2eLandings,
                         ::testing::Values(LandingCase{0, 15}, LandingCase{1, 8}),
                         [](const auto& info) {
                             return "difficulty" + std::to_string(info.param.difficulty);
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
