// Shared set-up of the service tests: the service fixtures as the asset root and a fresh,
// empty key-value store in the test's scratch folder.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace servicestest {

/// A scratch folder of this test alone (CTest runs the tests of one executable side by side).
inline std::string scratchDir() {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dir = std::string(TARMIVA_TEST_TMP) + "/" + (test ? std::string(test->test_suite_name()) + "." + test->name() : "none");
    std::filesystem::create_directories(dir);
    return dir;
}

inline void freshFilesAndStore() {
    // Headless sound: the dummy driver mixes for real without a device.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(TARMIVA_FIXTURES_DIR "/game/services");
    files->setSearchPaths({"2.0"});
    const std::string scratch = scratchDir();
    files->setWritablePath(scratch);
    std::filesystem::remove(std::filesystem::path(scratch) / engine::UserDefault::kFileName);
    engine::UserDefault::setDataPath(scratch);
    engine::UserDefault::destroyInstance();
}

/// Re-reads the store from its file, as the next launch would.
inline engine::UserDefault* reloadedStore() {
    engine::UserDefault::destroyInstance();
    return engine::UserDefault::getInstance();
}

}  // namespace servicestest
