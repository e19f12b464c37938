// Shared set-up of the service tests: the service fixtures as the asset root and a fresh,
// empty key-value store in the test's scratch folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "tests/game/ScratchDir.h"

namespace servicestest {

using testsupport::scratchDir;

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
