// Broken text files, the fleet file, broken settings and missing devices at start-up: the real
// game runs its menus (splash, then the start page: 300 frames; the fleet page through the
// screenshot tour) over a scratch copy of the assets and a scratch data folder. It must start and
// end by itself, name the broken file on stderr, and keep every stored score and every key it does
// not know.
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "RunSupport.h"

namespace {

using namespace robust;

std::string menuRun(const fs::path& dir, const fs::path& data) {
    return "--headless --frames 300 --seed 5 --assets " + (dir / "assets").string() +
           " --data-dir " + data.string();
}

struct TextCase {
    const char* name;
    std::string file;  // under assets/2.0
    std::string bytes;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    *out << c.name;
}

class BrokenTexts : public ::testing::TestWithParam<TextCase> {};

// Translations, the language list, the instruction list and the fleet: the game starts,
// texts show their English keys, and one line names the file it could not use.
TEST_P(BrokenTexts, GameStartsAndNamesTheFile) {
    const TextCase& c = GetParam();
    const fs::path dir = scratchCopy("run");
    writeFile(dir / "assets/2.0" / c.file, c.bytes);
    const RunResult run = runGame(dir, menuRun(dir, dir / "data"));
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(c.file), std::string::npos) << "stderr names no " << c.file << ":\n"
                                                       << run.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenTexts,
    ::testing::Values(TextCase{"EnglishRandomBytes", "languages/english.xml", randomBytes(3000, 1)},
                      TextCase{"EnglishEmpty", "languages/english.xml", ""},
                      TextCase{"EnglishTopIsArray", "languages/english.xml",
                               "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
                      TextCase{"FontListRandomBytes", "fonts/list.xml", randomBytes(700, 4)},
                      TextCase{"LanguageListRandomBytes", "languages/list.xml",
                               randomBytes(800, 2)},
                      TextCase{"LanguageListADict", "languages/list.xml",
                               "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>"}),
    [](const ::testing::TestParamInfo<TextCase>& info) { return std::string(info.param.name); });

// [SECTION] The fleet file

struct FleetCase {
    const char* name;
    std::function<void(const fs::path& fleet)> breakIt;
    std::string line;  // the one line said each time the fleet is read
};

void PrintTo(const FleetCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string FLEET = "assets/2.0/planes/aldane-fleet.xml";

// Removes every `<key>KEY</key>` with the string after it.
auto withoutKey(const std::string& key) {
    return [key](const fs::path& fleet) {
        std::string text = readFile(fleet);
        const std::string start = "<key>" + key + "</key>";
        for (std::size_t at; (at = text.find(start)) != std::string::npos;)
            text.erase(at, text.find("</string>", at) + 9 - at);
        writeFile(fleet, text);
    };
}
auto fleetBytes(const std::string& bytes) {
    return [bytes](const fs::path& fleet) { writeFile(fleet, bytes); };
}
auto fleetReplace(const std::string& what, const std::string& with) {
    return [=](const fs::path& fleet) { replaceIn(fleet, what, with); };
}

class BrokenFleet : public ::testing::TestWithParam<FleetCase> {};

// The screenshot tour over `dir`'s assets, as far as the loading layer of its first game
// (500 frames of 50 ms), its pictures in `shots`.
RunResult tourRun(const fs::path& dir, const fs::path& shots) {
    fs::create_directories(shots);
    return runGame(dir, "--headless --frames 500 --fixed-dt 0.05 --seed 3 --tour " +
                            shots.string() + " --assets " + (dir / "assets").string() +
                            " --data-dir " + (dir / "data").string());
}

// The screenshot tour opens the fleet page from the start page, leaves it by its back button
// and starts a game, whose loading layer shows the fleet again. With the fleet file broken
// both still come up with what there is, and each reading of the file says what is wrong in
// one line naming it: twice in all, never once per cell.
TEST_P(BrokenFleet, PageOpensShowingWhatThereIsAndNamesTheFile) {
    const FleetCase& c = GetParam();
    const fs::path dir = scratchCopy("run");
    c.breakIt(dir / FLEET);
    if (::testing::Test::HasFatalFailure()) return;
    const fs::path shots = dir / "shots";
    const RunResult run = tourRun(dir, shots);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("tour: step"), std::string::npos) << "a screen did not come:\n"
                                                             << run.err;
    EXPECT_TRUE(fs::exists(shots / "fleet.png")) << "the fleet page did not open:\n" << run.err;
    EXPECT_TRUE(fs::exists(shots / "loading.png")) << "the loading layer did not come:\n"
                                                   << run.err;
    EXPECT_EQ(countOf(run.err, "planes/aldane-fleet.xml: " + c.line), 2) << run.err;
    EXPECT_EQ(countOf(run.err, "aldane-fleet.xml"), 2) << "more than one line per reading:\n"
                                                       << run.err;
    // The page is drawn with its back button's text at the top left.
    const auto [white, total] =
        countPixels(shots / "fleet.png", Box{0.0f, 0.0f, 0.4f, 0.15f},
                    [](int r, int g, int b) { return r > 200 && g > 200 && b > 200; });
    EXPECT_GT(white * 20, total) << "no back button on the fleet page";
}

// The shipped fleet goes the same way without a word about it.
TEST(BrokenFleetBaseline, ShippedFleetSaysNothing) {
    const fs::path dir = scratchCopy("run");
    const fs::path shots = dir / "shots";
    const RunResult run = tourRun(dir, shots);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::exists(shots / "loading.png")) << run.err;
    EXPECT_EQ(run.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, BrokenFleet,
    ::testing::Values(
        FleetCase{"Deleted", [](const fs::path& fleet) { fs::remove(fleet); }, "missing"},
        FleetCase{"Empty", fleetBytes(""),
                  "malformed property list: No document element found at offset 0"},
        FleetCase{"RandomBytes", fleetBytes(randomBytes(900, 21)), "malformed property list"},
        FleetCase{"Truncated",
                  [](const fs::path& fleet) { writeFile(fleet, readFile(fleet).substr(0, 700)); },
                  "malformed property list"},
        FleetCase{"TopIsADict",
                  fleetBytes("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict/></plist>"),
                  "holds no array of aircraft at its top; the fleet is shown empty"},
        FleetCase{"NoAircraft",
                  fleetBytes("<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"),
                  "holds no aircraft; the fleet is shown empty"},
        FleetCase{"TwoAircraft",
                  [](const fs::path& fleet) {
                      // Everything after the second aircraft goes.
                      std::string text = readFile(fleet);
                      const std::size_t second = text.find("</dict>", text.find("</dict>") + 7) + 7;
                      text.erase(second, text.rfind("</array>") - second);
                      writeFile(fleet, text);
                  },
                  "no aircraft 2 to 4 (the file holds 2); their cells stay empty"},
        FleetCase{"WithoutTypes", withoutKey("type"),
                  "aircraft 0 has no \"type\"; shown without it (and 4 more like it)"},
        FleetCase{"NameADict", fleetReplace("<string>SKY WHALE</string>", "<dict/>"),
                  "aircraft 0: \"name\" is a dictionary, not a text; shown without it"},
        FleetCase{"AircraftAString", fleetReplace("<dict>", "<string>jumbo</string><dict>"),
                  "aircraft 0 is no dictionary; its cell stays empty"}),
    [](const ::testing::TestParamInfo<FleetCase>& info) { return std::string(info.param.name); });

// A missing font file: one line names the file and the
// game stops with status 1 instead of running with invisible text.
TEST(MissingFont, StopsWithStatusOneNamingTheFile) {
    struct Case {
        const char* file;
        bool remove;
        const char* named;
    };
    for (const Case& c : {Case{"fonts/LilitaOne.ttf", true, "fonts/LilitaOne.ttf"},
                          Case{"fonts/KomikaPlanes.ttf", true, "fonts/KomikaPlanes.ttf"}}) {
        const fs::path dir = scratchCopy(fs::path(c.file).stem().string());
        if (c.remove)
            fs::remove(dir / "assets/2.0" / c.file);
        else
            writeFile(dir / "assets/2.0" / c.file, randomBytes(500, 9));
        const RunResult run = runGame(dir, menuRun(dir, dir / "data"));
        ASSERT_TRUE(run.exited) << c.file << ":\n" << run.err;
        EXPECT_EQ(run.status, 1) << c.file << ":\n" << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

// No audio device: the game starts, plays its menus and a level silently, and ends normally.
TEST(NoAudioDevice, GameStartsSilently) {
    const fs::path dir = scratchCopy("run");
    for (const std::string& args :
         {menuRun(dir, dir / "data"), "--headless --level 1 --frames 300 --fixed-dt 0.1 --assets " +
                                          (dir / "assets").string() + " --data-dir " +
                                          (dir / "data").string()}) {
        const RunResult run =
            runGame(dir, args, "SDL_AUDIODRIVER=nonexistent;export SDL_AUDIODRIVER;");
        ASSERT_TRUE(run.exited) << run.err;
        EXPECT_EQ(run.status, 0) << run.err;
    }
}

// [SECTION] Settings

const std::string SCORE_KEY = "high-score-level-1";
const std::string SCORE = "812,640,233";
const std::string FUTURE_KEY = "setting-from-a-newer-version";

// A settings file as a newer version would leave it: a stored score, a key this version
// does not know, and a value of a type it does not expect.
std::string newerSettings() {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n"
           "\t<key>" +
           SCORE_KEY + "</key>\n\t<string>" + SCORE +
           "</string>\n"
           "\t<key>" +
           FUTURE_KEY +
           "</key>\n\t<dict><key>nested</key><integer>7</integer></dict>\n"
           "\t<key>format-version</key>\n\t<integer>99</integer>\n"
           "</dict>\n</plist>\n";
}

TEST(Settings, NewerVersionKeepsUnknownKeysAndScores) {
    const fs::path dir = scratchCopy("run");
    const fs::path file = dir / "data/UserDefault.xml";
    writeFile(file, newerSettings());
    // A level run writes the store (the chosen difficulty) as it starts.
    const RunResult run =
        runGame(dir, "--headless --level 1 --difficulty 2 --frames 200 --fixed-dt 0.1 --assets " +
                         (dir / "assets").string() + " --data-dir " + (dir / "data").string());
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    const std::string after = readFile(file);
    EXPECT_NE(after.find("game-difficulty"), std::string::npos) << "the run wrote no settings:\n"
                                                                << after;
    EXPECT_NE(after.find(SCORE), std::string::npos) << after;
    EXPECT_NE(after.find(FUTURE_KEY), std::string::npos) << after;
    EXPECT_NE(after.find("<key>nested</key>"), std::string::npos) << after;
}

TEST(Settings, RandomBytesAreSetAsideOnceAndTheGameRuns) {
    const fs::path dir = scratchCopy("run");
    const std::string garbage = randomBytes(4096, 17);
    writeFile(dir / "data/UserDefault.xml", garbage);
    const RunResult run = runGame(dir, menuRun(dir, dir / "data"));
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countOf(run.err, "settings unreadable"), 1) << run.err;
    EXPECT_NE(run.err.find("UserDefault.xml"), std::string::npos) << run.err;
    // The broken bytes are kept for inspection, not thrown away.
    EXPECT_EQ(readFile(dir / "data/UserDefault.xml.corrupt-1"), garbage);
}

// A full disk: every write fails (file size limit 0, its signal ignored as a full disk gives
// none). The game runs, says so, and the stored file keeps its score and unknown keys.
TEST(Settings, FullDiskNeverLosesAStoredScore) {
    const fs::path dir = scratchCopy("run");
    const fs::path file = dir / "data/UserDefault.xml";
    writeFile(file, newerSettings());
    const RunResult run =
        runGame(dir,
                "--headless --level 1 --difficulty 2 --frames 200 --fixed-dt 0.1 --assets " +
                    (dir / "assets").string() + " --data-dir " + (dir / "data").string(),
                "trap \"\" XFSZ; ulimit -f 0;");
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(countOf(run.err, "cannot save settings"), 1) << run.err;
    EXPECT_NE(run.err.find("UserDefault.xml"), std::string::npos)
        << "the failed write went unsaid:\n"
        << run.err;
    EXPECT_EQ(readFile(file), newerSettings());
    for (const fs::directory_entry& left : fs::directory_iterator(dir / "data"))
        EXPECT_EQ(left.path().filename(), "UserDefault.xml") << "left behind: " << left.path();
}

// A data folder nothing can be written to: the game still runs its menus and a level, and
// says once, naming the file, that the level's settings could not be saved.
TEST(Settings, UnwritableDataFolderStillRuns) {
    const fs::path dir = scratchCopy("run");
    fs::path data = dir / "data";
    fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec);
    // The superuser writes through permissions: use a folder of a file system that takes
    // no new files at all.
    if (::geteuid() == 0) data = "/sys";
    const RunResult menus = runGame(dir, menuRun(dir, data));
    ASSERT_TRUE(menus.exited) << menus.err;
    EXPECT_EQ(menus.status, 0) << menus.err;
    const RunResult level =
        runGame(dir, "--headless --level 1 --difficulty 1 --frames 200 --fixed-dt 0.1 --assets " +
                         (dir / "assets").string() + " --data-dir " + data.string());
    ASSERT_TRUE(level.exited) << level.err;
    EXPECT_EQ(level.status, 0) << level.err;
    EXPECT_EQ(countOf(level.err, "cannot save settings"), 1) << level.err;
    EXPECT_NE(level.err.find("UserDefault.xml"), std::string::npos) << level.err;
    fs::permissions(dir / "data", fs::perms::owner_all);
}

}  // namespace
