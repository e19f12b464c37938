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

#include "engine/io/UserDefault.h"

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

// Runs the game with `args`; stdout and stderr are caught in files of `dir`.
ProcessRun play(const std::string& dir, const std::string& args) {
    const std::string out = dir + "/stdout.txt";
    const std::string err = dir + "/stderr.txt";
    const std::string command =
        std::string("'") + TARMIVA_EXE + "' --assets '" + TARMIVA_ASSETS_DIR + "' --data-dir '" +
        dir + "/data' --fixed-dt 0.016666667 " + args + " >'" + out + "' 2>'" + err + "'";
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

}  // namespace
