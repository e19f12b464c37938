// Asset lookup through the search paths, refusal of names that would leave the asset folder,
// reading only regular files, the asset root search and the writable folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "engine/io/FileUtils.h"
#include "engine/io/PlistReader.h"

using engine::FileUtils;
using engine::PlistReader;
namespace fs = std::filesystem;

namespace {

/// A scratch asset root: root/2.0/levels/a.xml, root/2.0/only-in-20.txt, root/top.txt,
/// root/extra/only-in-extra.txt, and a file outside the root.
class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this file in parallel.
        base = fs::path(TARMIVA_TEST_TMP) / "files" /
               testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(base);
        root = base / "assets";
        fs::create_directories(root / "2.0" / "levels");
        fs::create_directories(root / "extra");
        write(root / "2.0" / "levels" / "a.xml",
              "<plist><dict><key>k</key><integer>5</integer></dict></plist>");
        write(root / "2.0" / "levels" / "..a.xml", "dots");
        write(root / "2.0" / "list.xml", "<plist><array><string>x</string></array></plist>");
        write(root / "2.0" / "both.txt", "from 2.0");
        write(root / "extra" / "both.txt", "from extra");
        write(root / "extra" / "only-in-extra.txt", "extra");
        write(root / "top.txt", "top");
        write(base / "secret.txt", "outside");
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        files->setAssetRoot(root.string());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path) << text;
    }

    fs::path base, root;
    FileUtils* files = nullptr;
};

}  // namespace

TEST_F(FileUtilsTest, SearchPathsInOrder) {
    EXPECT_EQ(files->getStringFromFile("top.txt"), "top") << "no search path: the root itself";
    files->setSearchPaths({"2.0", "extra"});
    EXPECT_EQ(files->getStringFromFile("both.txt"), "from 2.0") << "first search path wins";
    EXPECT_EQ(files->getStringFromFile("only-in-extra.txt"), "extra");
    EXPECT_EQ(files->fullPathForFilename("levels/a.xml"), (root / "2.0/levels/a.xml").string());
    EXPECT_EQ(files->fullPathForFilename("top.txt"), "") << "the root is no longer searched";
    EXPECT_FALSE(files->isFileExist("nothing.txt"));
    EXPECT_FALSE(files->isFileExist("levels")) << "a folder is no file";
    EXPECT_FALSE(files->fullPathForFilename("levels").empty()) << "but it resolves";
    EXPECT_TRUE(files->getDataFromFile("nothing.txt").empty());

    std::vector<uint8_t> bytes = files->getDataFromFile("both.txt");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "from 2.0");
    EXPECT_EQ(files->getValueMapFromFile("levels/a.xml").at("k").asInt(), 5);
    EXPECT_EQ(files->getValueVectorFromFile("list.xml").size(), 1u);
    EXPECT_TRUE(files->getValueMapFromFile("missing.xml").empty());
}

TEST_F(FileUtilsTest, NamesThatLeaveTheAssetFolderAreRefused) {
    files->setSearchPaths({"2.0"});
    const std::string secret = (base / "secret.txt").string();
    const struct {
        std::string name;
        bool refused;
    } cases[] = {
        {"../../secret.txt", true},
        {"levels/../../../secret.txt", true},
        {"..", true},
        {"levels/..", true},
        {secret, true},
        {"/etc/passwd", true},
        {std::string("levels/a.xml\0/../x", 18), true},
        {"levels/a.xml", false},
        {"levels/./a.xml", false},
        {"levels/..a.xml", false},  // a name that merely starts with dots is fine
        {(root / "2.0/levels/a.xml").string(), false},  // a full path handed back earlier
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testing::internal::CaptureStderr();
        std::string full = files->fullPathForFilename(c.name);
        std::string printed = testing::internal::GetCapturedStderr();
        if (c.refused) {
            EXPECT_EQ(full, "");
            EXPECT_FALSE(files->isFileExist(c.name));
            EXPECT_TRUE(files->getStringFromFile(c.name).empty());
            EXPECT_NE(printed.find("refused"), std::string::npos) << printed;
            EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        } else {
            EXPECT_FALSE(full.empty());
            EXPECT_TRUE(files->isFileExist(c.name));
            EXPECT_EQ(printed, "");
        }
        if (c.refused) {
            EXPECT_FALSE(FileUtils::isSafeAssetName(c.name));
        }
    }
    // Refusals are reported once per name, not on every lookup.
    testing::internal::CaptureStderr();
    files->fullPathForFilename("../../secret.txt");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // Engine code may read any file through the path functions.
    EXPECT_EQ(FileUtils::getStringFromPath(secret), "outside");
}

TEST_F(FileUtilsTest, AssetRootIsAFolderHoldingTheMarker) {
    const char* old = std::getenv("TARMIVA_ASSETS");
    const std::string saved = old ? old : "";
    const fs::path empty = base / "empty";
    fs::create_directories(empty);
    const struct {
        fs::path env;
        std::string marker;
        bool found;
    } cases[] = {
        {root, "", true},  // any folder will do without a marker
        {root, "2.0/levels/a.xml", true},
        {empty, "", true},
        {empty, "2.0/levels/a.xml", false},  // passed over; nothing else around the test holds it
        {root, "2.0/levels", false},         // the marker is a file, not a folder
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.env.string() + " | " + c.marker);
        FileUtils::destroyInstance();
        setenv("TARMIVA_ASSETS", c.env.c_str(), 1);
        FileUtils* found = FileUtils::getInstance();
        found->setAssetRootMarker(c.marker);
        testing::internal::CaptureStderr();
        EXPECT_EQ(found->hasUsableAssetRoot(), c.found);
        EXPECT_EQ(found->hasUsableAssetRoot(), c.found);
        const std::string printed = testing::internal::GetCapturedStderr();
        if (c.found) {
            EXPECT_EQ(found->getAssetRoot(), c.env.string() + "/");
            EXPECT_EQ(printed, "");
            found->setSearchPaths({"2.0"});
            EXPECT_EQ(found->isFileExist("levels/a.xml"), c.env == root);
        } else {
            EXPECT_EQ(found->getAssetRoot(), "");
            // One line naming the marker and every folder searched, the environment's first.
            EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
            EXPECT_NE(printed.find("holding \"" + c.marker + "\""), std::string::npos) << printed;
            EXPECT_NE(printed.find("searched " + c.env.string() + "/, "), std::string::npos)
                << printed;
            EXPECT_NE(printed.find("/assets/, "), std::string::npos) << printed;
        }
    }
    // A root set by hand without the marker is said once.
    FileUtils::destroyInstance();
    FileUtils* set = FileUtils::getInstance();
    set->setAssetRootMarker("2.0/levels/a.xml");
    set->setAssetRoot(empty.string());
    testing::internal::CaptureStderr();
    EXPECT_FALSE(set->hasUsableAssetRoot());
    EXPECT_FALSE(set->hasUsableAssetRoot());
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("holds no \"2.0/levels/a.xml\""), std::string::npos) << printed;
    set->setAssetRoot(root.string());
    EXPECT_TRUE(set->hasUsableAssetRoot());
    if (old) {
        setenv("TARMIVA_ASSETS", saved.c_str(), 1);
    } else {
        unsetenv("TARMIVA_ASSETS");
    }
}

TEST_F(FileUtilsTest, WritableFolderIsCreated) {
    fs::path data = base / "data" / "nested";
    files->setWritablePath(data.string());
    EXPECT_EQ(files->getWritablePath(), data.string() + "/");
    EXPECT_TRUE(fs::is_directory(data));

    // A folder that cannot be made is handed back as set, for the store to say why it cannot
    // use it (said there, once).
    write(base / "plainfile", "x");
    files->setWritablePath((base / "plainfile" / "sub").string());
    EXPECT_EQ(files->getWritablePath(), (base / "plainfile" / "sub").string() + "/");
}

namespace {

/// Reads `path` on a thread of its own; when the read has not returned after a few seconds it
/// counts as blocked, and the FIFO is opened for writing (and closed) so the thread can end.
bool readReturnsWithoutBlocking(const std::string& path, std::string& why) {
    auto done = std::make_shared<std::atomic<bool>>(false);
    auto reason = std::make_shared<std::string>();
    auto result = std::make_shared<bool>(true);
    std::thread reader([path, done, reason, result] {
        std::string bytes;
        *result = FileUtils::readFileAtPath(path, bytes, reason.get());
        done->store(true);
    });
    for (int i = 0; i < 500 && !done->load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    const bool returned = done->load();
    if (!returned) {
        int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    reader.join();
    why = *reason;
    return returned && !*result;
}

}  // namespace

TEST_F(FileUtilsTest, OnlyRegularFilesAreRead) {
    // A FIFO would block a reader until some writer came; a folder or a device holds no file
    // to read. Each is refused without blocking, with its own cause, through every road in.
    const fs::path fifo = root / "2.0" / "levels" / "fifo.xml";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const struct {
        std::string path;
        std::string cause;
    } cases[] = {
        {fifo.string(), "it is a FIFO, not a regular file"},
        {(root / "2.0" / "levels").string(), "it is a folder"},
        {"/dev/null", "it is a device, not a regular file"},
        {(root / "missing.xml").string(), "No such file or directory"},
        {(root / std::string(300, 'x')).string(), "File name too long"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string why;
        EXPECT_TRUE(readReturnsWithoutBlocking(c.path, why)) << "the read blocked or succeeded";
        EXPECT_EQ(why, c.cause);
        if (c.cause == "No such file or directory") continue;  // missing: no message at all
        engine::Value value;
        std::string error;
        EXPECT_EQ(PlistReader::readFile(c.path, value, &error), PlistReader::Status::Malformed);
        EXPECT_NE(error.find("cannot be read (" + c.cause + ")"), std::string::npos) << error;
    }

    // As an asset, the FIFO is passed over like a missing file and said once.
    files->setSearchPaths({"2.0"});
    testing::internal::CaptureStderr();
    EXPECT_EQ(files->fullPathForFilename("levels/fifo.xml"), "");
    EXPECT_FALSE(files->isFileExist("levels/fifo.xml"));
    EXPECT_TRUE(files->getValueMapFromFile("levels/fifo.xml").empty());
    EXPECT_TRUE(files->getDataFromFile(fifo.string()).empty()) << "by its full path too";
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find(fifo.string() + ": it is a FIFO"), std::string::npos) << printed;
}
