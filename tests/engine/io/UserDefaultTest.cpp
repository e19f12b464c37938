// The key-value store: values and defaults, round trips through a fresh process, keys kept
// from other builds, broken files moved aside (each kept), unusable data folders, failed writes
// that keep the old file, and a writer killed at random moments.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

#include "StoreValues.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"
#include "engine/io/UserDefault.h"

extern char** environ;

using engine::PlistReader;
using engine::UserDefault;
using engine::Value;
namespace fs = std::filesystem;

namespace {

class UserDefaultTest : public testing::Test {
protected:
    void SetUp() override {
        dir = fs::path(TARMIVA_TEST_TMP) / "store" /
              testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / UserDefault::kFileName;
        UserDefault::destroyInstance();
        UserDefault::setDataPath(dir.string());
    }
    void TearDown() override {
        UserDefault::destroyInstance();
        UserDefault::setDataPath("");
    }

    /// Starts the helper process with `mode`; returns its pid.
    pid_t startHelper(const char* mode) const {
        std::string folder = dir.string();
        char* argv[] = {const_cast<char*>(STORE_HELPER), const_cast<char*>(mode), folder.data(),
                        nullptr};
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, STORE_HELPER, nullptr, nullptr, argv, environ), 0);
        return pid;
    }
    /// Runs the helper to its end; its exit status, or -1 when it did not exit normally.
    int runHelper(const char* mode) const {
        pid_t pid = startHelper(mode);
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string slurp(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    /// The temp file a flush of this process writes.
    std::string tempFile() const { return file.string() + ".tmp-" + std::to_string(getpid()); }

    fs::path dir, file;
};

}  // namespace

TEST_F(UserDefaultTest, DefaultsSettersAndConversions) {
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getFilePath(), file.string());
    EXPECT_TRUE(store->getBoolForKey("soundOn", true));
    EXPECT_EQ(store->getIntegerForKey("safe-area-val", 3), 3);
    EXPECT_EQ(store->getStringForKey("appLanguage", "deviceLanguage"), "deviceLanguage");
    EXPECT_FALSE(store->hasKey("soundOn"));

    store->setStringForKey("totalGamesPlayed", "12");
    store->setIntegerForKey("n", 5);
    EXPECT_EQ(store->getIntegerForKey("totalGamesPlayed"), 12) << "strings convert to numbers";
    EXPECT_EQ(store->getStringForKey("n"), "5") << "numbers convert to strings";
    EXPECT_TRUE(store->getBoolForKey("n"));
    store->deleteValueForKey("n");
    EXPECT_EQ(store->getIntegerForKey("n", -1), -1);
    EXPECT_FALSE(fs::exists(file)) << "nothing is written before flush";
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(store->waitForWrites());
    EXPECT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(tempFile()));
}

TEST_F(UserDefaultTest, EveryTypeSurvivesAFreshProcess) {
    // This process writes, a fresh one checks.
    storevalues::writeAll(*UserDefault::getInstance());
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    ASSERT_TRUE(UserDefault::getInstance()->waitForWrites());
    EXPECT_EQ(runHelper("check"), 0);

    // A fresh process writes, this one reads the file anew.
    fs::remove(file);
    UserDefault::destroyInstance();
    ASSERT_EQ(runHelper("write"), 0);
    EXPECT_EQ(storevalues::checkAll(*UserDefault::getInstance()), "");
}

TEST_F(UserDefaultTest, UnknownKeysAreKept) {
    std::ofstream(file) << "<plist><dict><key>fromANewerBuild</key><dict><key>list</key><array>"
                           "<integer>1</integer><real>2.5</real><true/></array></dict>"
                           "<key>soundOn</key><false/></dict></plist>";
    UserDefault* store = UserDefault::getInstance();
    EXPECT_FALSE(store->getBoolForKey("soundOn", true));
    store->setBoolForKey("musicOn", false);
    ASSERT_TRUE(store->flush());
    ASSERT_TRUE(store->waitForWrites());

    engine::ValueMap saved = PlistReader::readDictionaryFromFile(file.string());
    ASSERT_TRUE(saved.count("fromANewerBuild"));
    const engine::ValueVector& list =
        saved.at("fromANewerBuild").asValueMap().at("list").asValueVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(list[1] == Value(2.5));
    EXPECT_TRUE(saved.at("musicOn") == Value(false));
}

TEST_F(UserDefaultTest, BrokenFileIsMovedAsideOnce) {
    const std::string garbage = "<plist><dict><key>soundOn</key><false/>";  // cut short
    std::ofstream(file) << garbage;
    testing::internal::CaptureStderr();
    UserDefault* store = UserDefault::getInstance();
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find(".corrupt-1"), std::string::npos) << printed;
    EXPECT_TRUE(store->getBoolForKey("soundOn", true)) << "defaults after a broken file";
    EXPECT_EQ(slurp(file.string() + ".corrupt-1"), garbage) << "the broken bytes are kept";
    EXPECT_FALSE(fs::exists(file));

    store->setBoolForKey("soundOn", false);
    ASSERT_TRUE(store->flush());
    UserDefault::destroyInstance();
    EXPECT_FALSE(UserDefault::getInstance()->getBoolForKey("soundOn", true));
}

TEST_F(UserDefaultTest, EachUnreadableFileIsKeptUnderANumberOfItsOwn) {
    // Broken bytes, a file of the wrong shape, a folder and a FIFO in the store's place, one
    // start after another: each is set aside with the cause in one line, none replaces one set
    // aside before, and of more than kSetAsideKept the newest stay.
    struct Kind {
        const char* name;
        std::string cause;
    };
    const Kind kinds[] = {
        {"bytes", "malformed property list"},
        {"array", "holds no dictionary"},
        {"folder", "cannot be read (it is a folder)"},
        {"fifo", "cannot be read (it is a FIFO, not a regular file)"},
        {"bytes", "malformed property list"},
        {"bytes", "malformed property list"},
        {"bytes", "malformed property list"},
    };
    const long starts = static_cast<long>(std::size(kinds));
    ASSERT_GT(starts, UserDefault::kSetAsideKept);
    for (long n = 1; n <= starts; ++n) {
        const Kind& kind = kinds[n - 1];
        SCOPED_TRACE(std::to_string(n) + " " + kind.name);
        UserDefault::destroyInstance();
        const std::string kindName = kind.name;
        if (kindName == "folder") {
            fs::create_directory(file);
        } else if (kindName == "fifo") {
            ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0);
        } else if (kindName == "array") {
            std::ofstream(file) << "<plist><array/></plist>";
        } else {
            std::ofstream(file) << "<plist><dict><key>n</key><integer>" << n;  // cut short
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("n", -1), -1);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_NE(printed.find(kind.cause), std::string::npos) << printed;
        EXPECT_NE(printed.find(".corrupt-" + std::to_string(n) + ","), std::string::npos)
            << printed;
        EXPECT_FALSE(fs::exists(file));
    }
    for (long n = 1; n <= starts; ++n) {
        SCOPED_TRACE(n);
        const fs::path aside = file.string() + ".corrupt-" + std::to_string(n);
        const bool kept = n > starts - UserDefault::kSetAsideKept;
        EXPECT_EQ(fs::exists(fs::symlink_status(aside)), kept);
        if (kept && std::string(kinds[n - 1].name) == "bytes") {
            EXPECT_EQ(slurp(aside), "<plist><dict><key>n</key><integer>" + std::to_string(n));
        }
    }
    EXPECT_TRUE(fs::is_fifo(file.string() + ".corrupt-4"));
}

TEST_F(UserDefaultTest, FailedWriteKeepsTheOldFile) {
    UserDefault* store = UserDefault::getInstance();
    store->setIntegerForKey("kept", 1);
    ASSERT_TRUE(store->flush());
    ASSERT_TRUE(store->waitForWrites());
    const std::string before = slurp(file);

    // The temp file cannot be created: its name is taken by a folder.
    fs::create_directory(tempFile());
    testing::internal::CaptureStderr();
    store->setIntegerForKey("kept", 2);
    store->flush();
    EXPECT_FALSE(store->waitForWrites());
    store->setIntegerForKey("kept", 3);
    EXPECT_FALSE(store->flush()) << "the last write failed";
    EXPECT_FALSE(store->waitForWrites());
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << "reported once: " << printed;
    EXPECT_EQ(slurp(file), before);
    fs::remove(tempFile());
    EXPECT_FALSE(store->flush()) << "a flush after a failure tries again, with nothing new set";
    EXPECT_TRUE(store->waitForWrites()) << "and writes the newest values";
    EXPECT_TRUE(store->flush());
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("kept"), 3);

    // A full disk, played by a file-size limit in a helper process.
    const std::string now = slurp(file);
    EXPECT_EQ(runHelper("fsize"), 0) << "the flush must report the failure";
    EXPECT_EQ(slurp(file), now);
}

TEST_F(UserDefaultTest, FlushReturnsBeforeTheDiskAndTheLastFlushWins) {
    // The write listener holds the writer inside its first write until the test lets it go:
    // flushes made meanwhile return at once (no frame waits for the disk), and of all of them
    // only the last is written after it.
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> written;  // the generation in the file at each completed write
    bool release = false;
    UserDefault::setWriteListener([&](const std::string& path) {
        Value root;
        PlistReader::readFile(path, root);
        std::unique_lock<std::mutex> lock(mutex);
        written.push_back(root.asValueMap().at(storevalues::kGenerationKey).asInt());
        changed.notify_all();
        changed.wait_for(lock, std::chrono::seconds(20), [&] { return release; });
    });
    UserDefault* store = UserDefault::getInstance();
    storevalues::writeGeneration(*store, 1);
    ASSERT_TRUE(store->flush());
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(
            changed.wait_for(lock, std::chrono::seconds(20), [&] { return !written.empty(); }));
    }
    for (int generation = 2; generation <= 30; ++generation) {
        storevalues::writeGeneration(*store, generation);
        EXPECT_TRUE(store->flush());
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        EXPECT_EQ(written, std::vector<int>{1}) << "a flush waited for the writer";
        release = true;
    }
    changed.notify_all();
    EXPECT_TRUE(store->waitForWrites());
    UserDefault::setWriteListener(nullptr);
    EXPECT_EQ(written, (std::vector<int>{1, 30}));
    UserDefault::destroyInstance();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey(storevalues::kGenerationKey), 30);
}

TEST_F(UserDefaultTest, WritesFlushedBeforeTheEndOfAProcessAreInItsFile) {
    // The helper flushes 200 generations as fast as it can and returns from main without
    // waiting: the file holds the last one, complete.
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        fs::remove(file);
        ASSERT_EQ(runHelper("burst"), 0);
        UserDefault::destroyInstance();
        UserDefault* store = UserDefault::getInstance();
        EXPECT_EQ(store->getIntegerForKey(storevalues::kGenerationKey), 200);
        for (int key = 0; key < storevalues::kGenerationKeys; ++key)
            ASSERT_EQ(store->getStringForKey("text" + std::to_string(key)),
                      storevalues::generationText(200, key));
    }
}

TEST_F(UserDefaultTest, KilledWriterLeavesOldOrNewValues) {
    // Kill moments span the helper's start-up and a few flushes, however fast this build is:
    // timed by complete writes first (the quickest of three).
    int64_t oneWriteUs = INT64_MAX;
    for (int i = 0; i < 3; ++i) {
        auto started = std::chrono::steady_clock::now();
        ASSERT_EQ(runHelper("write"), 0);
        oneWriteUs =
            std::min<int64_t>(oneWriteUs, std::chrono::duration_cast<std::chrono::microseconds>(
                                              std::chrono::steady_clock::now() - started)
                                              .count());
    }
    fs::remove(file);
    std::mt19937 random(20261223);
    // When the machine is busy, start-up slows down: the range grows whenever several kills in
    // a row landed before the first flush.
    int64_t maxDelayUs = oneWriteUs * 3 / 2 + 2000;
    int stalled = 0;
    int lastGeneration = 0;
    int advanced = 0;
    const int kRuns = 300;
    for (int run = 0; run < kRuns; ++run) {
        pid_t pid = startHelper("loop");
        std::this_thread::sleep_for(std::chrono::microseconds(
            std::uniform_int_distribution<int64_t>(0, maxDelayUs)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself at run " << run;

        Value root;
        std::string error;
        PlistReader::Status read = PlistReader::readFile(file.string(), root, &error);
        if (read == PlistReader::Status::Missing) {
            ASSERT_EQ(lastGeneration, 0) << "the file vanished at run " << run;
            if (++stalled >= 4) {
                maxDelayUs = std::min<int64_t>(maxDelayUs * 3 / 2, 500000);
                stalled = 0;
            }
            continue;
        }
        ASSERT_EQ(read, PlistReader::Status::Ok) << "run " << run << ": " << error;
        const engine::ValueMap& values = root.asValueMap();
        const int generation = values.at(storevalues::kGenerationKey).asInt();
        ASSERT_GE(generation, lastGeneration) << "run " << run;
        ASSERT_EQ(values.size(), 2u * storevalues::kGenerationKeys + 1) << "run " << run;
        for (int key = 0; key < storevalues::kGenerationKeys; ++key) {
            ASSERT_EQ(values.at("text" + std::to_string(key)).asString(),
                      storevalues::generationText(generation, key))
                << "run " << run << " key " << key;
            ASSERT_EQ(values.at("number" + std::to_string(key)).asInt(), generation * 1000 + key);
        }
        if (generation > lastGeneration) {
            ++advanced;
            stalled = 0;
        } else if (++stalled >= 4) {
            maxDelayUs = std::min<int64_t>(maxDelayUs * 3 / 2, 500000);
            stalled = 0;
        }
        lastGeneration = generation;
    }
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt-1"));
    // Temp files of killed writers are swept by the next store that loads.
    UserDefault::getInstance();
    for (const auto& entry : fs::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
    }
    // Some kills must have landed after a flush, or the test proved nothing.
    EXPECT_GT(advanced, kRuns / 10)
        << "generations written: " << lastGeneration << ", longest wait " << maxDelayUs << " us";
    RecordProperty("generations", lastGeneration);
}

TEST_F(UserDefaultTest, WritersInTwoProcessesNeverMixTheirFiles) {
    // Two processes flushing the same store (two test executables sharing a folder, or the game
    // started twice): the file always holds one writer's complete set.
    pid_t first = startHelper("loop");
    pid_t second = startHelper("loop");
    for (int check = 0; check < 100; ++check) {
        std::this_thread::sleep_for(std::chrono::milliseconds(3));
        Value root;
        std::string error;
        PlistReader::Status read = PlistReader::readFile(file.string(), root, &error);
        if (read == PlistReader::Status::Missing) continue;
        ASSERT_EQ(read, PlistReader::Status::Ok) << "check " << check << ": " << error;
        const engine::ValueMap& values = root.asValueMap();
        ASSERT_EQ(values.size(), 2u * storevalues::kGenerationKeys + 1) << "check " << check;
        const int generation = values.at(storevalues::kGenerationKey).asInt();
        for (int key = 0; key < storevalues::kGenerationKeys; ++key) {
            ASSERT_EQ(values.at("number" + std::to_string(key)).asInt(), generation * 1000 + key)
                << "check " << check;
        }
    }
    // A writer whose flush failed has exited: neither may have.
    EXPECT_EQ(waitpid(first, nullptr, WNOHANG), 0) << "the first writer lost a flush";
    EXPECT_EQ(waitpid(second, nullptr, WNOHANG), 0) << "the second writer lost a flush";
    kill(first, SIGKILL);
    kill(second, SIGKILL);
    waitpid(first, nullptr, 0);
    waitpid(second, nullptr, 0);
}

TEST_F(UserDefaultTest, DataFolderIsMadeOrValuesLiveInMemory) {
    // A nested folder that does not exist yet is made on first use.
    UserDefault::setDataPath((dir / "a" / "b").string());
    UserDefault::getInstance()->setIntegerForKey("x", 1);
    EXPECT_TRUE(UserDefault::getInstance()->flush());
    EXPECT_TRUE(UserDefault::getInstance()->waitForWrites());
    EXPECT_TRUE(fs::exists(dir / "a" / "b" / UserDefault::kFileName));

    // With no data folder at all (no HOME, no --data-dir) the store still answers, writes no
    // file anywhere, and says so once.
    UserDefault::destroyInstance();
    UserDefault::setDataPath("");
    engine::FileUtils::destroyInstance();
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string xdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    unsetenv("HOME");
    unsetenv("XDG_DATA_HOME");
    testing::internal::CaptureStderr();
    UserDefault* store = UserDefault::getInstance();
    store->setBoolForKey("soundOn", false);
    EXPECT_FALSE(store->getBoolForKey("soundOn", true));
    EXPECT_FALSE(store->flush());
    EXPECT_FALSE(store->flush());
    std::string printed = testing::internal::GetCapturedStderr();
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
    if (!xdg.empty()) setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    engine::FileUtils::destroyInstance();
    EXPECT_EQ(store->getFilePath(), "");
    EXPECT_FALSE(fs::exists(UserDefault::kFileName)) << "nothing written to the current folder";
    EXPECT_NE(printed.find("this run only"), std::string::npos) << printed;
}

TEST_F(UserDefaultTest, AMemoryOnlyStoreNeitherReadsNorWritesTheWritableFolder) {
    // The writable folder (HOME) already holds a store: a memory-only store must not see its
    // values nor replace it, even when flushed.
    const fs::path home = dir / "home";
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    engine::FileUtils::destroyInstance();
    UserDefault::destroyInstance();
    UserDefault::setDataPath("");
    UserDefault::getInstance()->setIntegerForKey("best", 7);
    ASSERT_TRUE(UserDefault::getInstance()->flush());
    ASSERT_TRUE(UserDefault::getInstance()->waitForWrites());
    const std::string playerStore = UserDefault::getInstance()->getFilePath();
    ASSERT_EQ(playerStore.rfind(home.string(), 0), 0u) << playerStore;
    std::ifstream before(playerStore, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(before)), {});

    UserDefault::destroyInstance();
    UserDefault::setMemoryOnly();
    UserDefault* store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("best", -1), -1);
    store->setIntegerForKey("best", 1);
    store->flush();
    store->waitForWrites();
    EXPECT_EQ(store->getFilePath(), "");
    std::ifstream after(playerStore, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), {}), bytes);

    if (!oldHome.empty()) setenv("HOME", oldHome.c_str(), 1);
    if (!oldXdg.empty()) setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    engine::FileUtils::destroyInstance();
}

TEST_F(UserDefaultTest, UnusableDataFolderIsSaidOnceWithItsCause) {
    // A folder that cannot be made or a path the system cannot look up: nothing to move aside
    // and nothing to write; the values live in memory and one line gives the real cause.
    std::ofstream(dir / "plainfile") << "x";
    const struct {
        fs::path folder;
        std::string cause;
    } cases[] = {
        {dir / "plainfile" / "sub", "cannot be made: Not a directory"},
        {dir / "plainfile", "is not a folder"},
        {dir / std::string(300, 'x'), "cannot be made: File name too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        UserDefault::destroyInstance();
        UserDefault::setDataPath(c.folder.string());
        testing::internal::CaptureStderr();
        UserDefault* store = UserDefault::getInstance();
        store->setIntegerForKey("x", 4);
        EXPECT_EQ(store->getIntegerForKey("x"), 4);
        EXPECT_FALSE(store->flush());
        EXPECT_FALSE(store->flush());
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_NE(printed.find("settings are kept for this run only"), std::string::npos)
            << printed;
        EXPECT_NE(printed.find(c.cause), std::string::npos) << printed;
        EXPECT_EQ(printed.find("move it aside"), std::string::npos) << printed;
        EXPECT_EQ(store->getFilePath(), "");
    }
}
