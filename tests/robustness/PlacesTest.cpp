// Where the game looks and where it writes: files that are no regular files in the place of the
// store or of an asset, the asset root found (or not) from where the executable lies, and a
// screenshot tour that cannot finish. Each case runs the real executable, which must end by
// itself, with the exit status a script can trust and one line that gives the real cause.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "RunSupport.h"

namespace {

using namespace robust;

// Seconds a run may take before it counts as hung (a menu run takes a few).
constexpr int kHung = 60;

// The scratch copy's assets and data folder.
std::string folders(const fs::path& dir) {
    return " --assets " + (dir / "assets").string() + " --data-dir " + (dir / "data").string();
}

// [SECTION] FIFOs

// A FIFO blocks whoever opens it for reading until a writer comes. In the store's place it is
// set aside like a broken file; in an asset's place (read by the property-list reader, the
// image loader or the music decoder) it is passed over like a missing file. Either way the run
// ends by itself and one line names the file and says what it is.
TEST(Fifo, InThePlaceOfTheStoreOrAnAssetNeverHangs) {
    const std::vector<std::string> places = {
        "data/UserDefault.xml", "assets/2.0/languages/english.xml",
        "assets/2.0/interface/splash-screen/splash-screen.png", "assets/2.0/music/track-main.ogg"};
    for (const std::string& place : places) {
        SCOPED_TRACE(place);
        const fs::path dir = scratchCopy(fs::path(place).stem().string());
        fs::remove(dir / place);
        ASSERT_EQ(::mkfifo((dir / place).c_str(), 0644), 0);
        const RunResult run =
            runGame(dir, "--headless --frames 300 --seed 5" + folders(dir), "", kHung);
        ASSERT_TRUE(run.exited) << "the game hung on the FIFO:\n" << run.err;
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(countOf(run.err, "it is a FIFO, not a regular file"), 1) << run.err;
        EXPECT_NE(run.err.find((dir / place).string()), std::string::npos) << run.err;
        if (place.rfind("data/", 0) == 0) {
            EXPECT_TRUE(fs::is_fifo(dir / "data/UserDefault.xml.corrupt-1")) << "not set aside";
        }
    }
}

// [SECTION] The asset root

// A hard link of the built executable at `to` (a copy where links cannot be made), so that the
// executable's own folder is somewhere else.
void placeExecutable(const fs::path& to) {
    fs::create_directories(to.parent_path());
    std::error_code linked;
    fs::create_hard_link(TARMIVA_EXECUTABLE, to, linked);
    if (linked) fs::copy_file(TARMIVA_EXECUTABLE, to);
}

// Started from its build folder inside a checkout (without the build folder's link to the
// assets), from another folder and without TARMIVA_ASSETS, the game finds the checkout's
// assets. With no asset folder anywhere it looks, or one that holds no game, it says so in one
// line naming the folders it searched and exits with status 2, whatever else was asked.
TEST(AssetRoot, FoundFromABuildFolderElseOneLineAndStatusTwo) {
    const fs::path dir = scratchCopy("run", false);
    fs::create_directories(dir / "checkout");
    fs::create_directory_symlink(TARMIVA_ASSETS_DIR, dir / "checkout/assets");
    const fs::path inBuild = dir / "checkout/build/asan/tarmiva";
    const fs::path alone = dir / "alone/bin/tarmiva";
    placeExecutable(inBuild);
    placeExecutable(alone);
    fs::create_directories(dir / "empty");
    fs::create_directories(dir / "elsewhere");
    const std::string data = " --data-dir " + (dir / "data").string();
    const std::string from = "cd " + (dir / "elsewhere").string() + "; unset TARMIVA_ASSETS;";

    const RunResult found = runGame(dir, "--headless --frames 60" + data, from, kHung, inBuild);
    ASSERT_TRUE(found.exited) << found.err;
    EXPECT_EQ(found.status, 0) << found.err;
    EXPECT_EQ(found.err, "");

    struct Case {
        const char* name;
        std::string prefix, args;
        std::vector<std::string> named;  // parts of the one line
    };
    const std::string empty = (dir / "empty").string();
    const std::vector<Case> cases = {
        {"nothing near the executable",
         from,
         "--headless --frames 60" + data,
         {"no asset folder holding \"2.0/levels/groups.xml\" found",
          (dir / "alone/bin/assets/").string(), (dir / "alone/share/tarmiva/assets/").string(),
          (dir / "assets/").string(), "use --assets DIR"}},
        {"an empty TARMIVA_ASSETS and a level asked for",
         from + "TARMIVA_ASSETS=" + empty + "; export TARMIVA_ASSETS;",
         "--headless --frames 60 --level 1" + data,
         {"searched " + empty + "/, " + (dir / "alone/bin/assets/").string()}},
        {"an empty --assets",
         from,
         "--headless --frames 60 --assets " + empty + data,
         {"asset folder \"" + empty + "/\" holds no \"2.0/levels/groups.xml\""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RunResult run = runGame(dir, c.args, c.prefix, kHung, alone);
        ASSERT_TRUE(run.exited) << run.err;
        EXPECT_EQ(run.status, 2) << run.err;
        EXPECT_EQ(countOf(run.err, "\n"), 1) << run.err;
        for (const std::string& part : c.named)
            EXPECT_NE(run.err.find(part), std::string::npos) << "no " << part << " in:\n"
                                                             << run.err;
    }
}

// [SECTION] The screenshot tour

// A tour that cannot take its pictures exits with status 1, so the script that makes the
// documentation's pictures notices: a screen that never comes (the splash, when the run goes
// straight into a level) and a picture that cannot be written (its name taken by a folder).
// Cut short by --frames it is only doing what it was asked (status 0, as the fleet tests show).
TEST(Tour, StoppedEarlyExitsWithStatusOne) {
    const fs::path dir = scratchCopy("run");
    struct Case {
        const char* name;
        std::string args;
        std::string said;
    };
    const std::vector<Case> cases = {
        {"no-splash", "--null-renderer --level 1", "tour: step 0: its screen did not come"},
        {"picture-not-written", "--headless --frames 120", "splash.png: cannot write"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path shots = dir / c.name;
        fs::create_directories(shots / "splash.png");
        const RunResult run =
            runGame(dir, c.args + " --tour " + shots.string() + folders(dir), "", kHung);
        ASSERT_TRUE(run.exited) << run.err;
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

}  // namespace
