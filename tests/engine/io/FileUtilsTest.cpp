// Asset lookup through the search paths, refusal of names that would leave the asset folder,
// and the writable folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/FileUtils.h"

using engine::FileUtils;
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

TEST_F(FileUtilsTest, AssetRootFromTheEnvironment) {
    FileUtils::destroyInstance();
    const char* old = std::getenv("TARMIVA_ASSETS");
    std::string saved = old ? old : "";
    setenv("TARMIVA_ASSETS", root.c_str(), 1);
    EXPECT_EQ(FileUtils::getInstance()->getAssetRoot(), root.string() + "/");
    FileUtils::getInstance()->setSearchPaths({"2.0"});
    EXPECT_TRUE(FileUtils::getInstance()->isFileExist("levels/a.xml"));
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

    // A folder that cannot be made is reported once and handed back as set.
    write(base / "plainfile", "x");
    files->setWritablePath((base / "plainfile" / "sub").string());
    testing::internal::CaptureStderr();
    files->getWritablePath();
    files->getWritablePath();
    std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
}
