// Shared set-up of the data tests: assets from tests/fixtures/gamedata and a key-value store
// of their own in the test's scratch folder, emptied before every test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/AppLevels.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

class DataTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_FIXTURES_DIR "/gamedata");
        files->setSearchPaths({});
        freshStore();
        // The fixture holds malformed entries on purpose; their lines are checked elsewhere.
        testing::internal::CaptureStderr();
        AppLevels::getInstance()->readData();
        testing::internal::GetCapturedStderr();
    }

    // Throws away the store and its file: every key is absent afterwards. Each test has a
    // folder of its own, since the tests of this executable run side by side.
    static void freshStore() {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string dir = std::string(TARMIVA_TEST_TMP) + "/store-" +
                                test->test_suite_name() + "." + test->name();
        // The store first: it finishes the writes it was handed before its folder goes.
        engine::UserDefault::destroyInstance();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::UserDefault::setDataPath(dir);
    }

    // Drops the store from memory; the next use reads what was flushed to its file.
    static void reopenStore() { engine::UserDefault::destroyInstance(); }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
};
