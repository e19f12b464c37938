// Shared set-up of the service tests: the service fixtures as the asset root and a fresh,
// empty key-value store in the test's scratch folder.
#pragma once

#include <filesystem>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"

namespace servicestest {

inline void freshFilesAndStore() {
    engine::FileUtils::destroyInstance();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(TARMIVA_FIXTURES_DIR "/game/services");
    files->setSearchPaths({"2.0"});
    std::filesystem::create_directories(TARMIVA_TEST_TMP);
    files->setWritablePath(TARMIVA_TEST_TMP);
    std::filesystem::remove(std::filesystem::path(TARMIVA_TEST_TMP) / engine::UserDefault::kFileName);
    engine::UserDefault::setDataPath(TARMIVA_TEST_TMP);
    engine::UserDefault::destroyInstance();
}

/// Re-reads the store from its file, as the next launch would.
inline engine::UserDefault* reloadedStore() {
    engine::UserDefault::destroyInstance();
    return engine::UserDefault::getInstance();
}

}  // namespace servicestest
