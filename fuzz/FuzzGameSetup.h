// Shared set-up of the fuzz targets that need a running engine: a scratch folder first in the
// search paths (where each input is written over a shipped file), the shipped assets behind it,
// a director on the null renderer at the phone design resolution and the game's scene.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/AppData.h"
#include "data/AppLevels.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "frame/AppScene.h"

namespace fuzzgame {

// Makes the scratch folder (with `subfolders` inside) and the engine; returns the folder.
inline std::string setUp(const char* name, std::initializer_list<const char*> subfolders,
                         bool withAssets = true) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string pattern = std::string("/tmp/") + name + ".XXXXXX";
    const char* dir = ::mkdtemp(pattern.data());
    if (!dir) std::abort();
    const std::string root(dir);
    for (const char* sub : subfolders) std::filesystem::create_directories(root + "/" + sub);
    engine::UserDefault::setDataPath(root);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(TARMIVA_ASSETS_DIR);
    if (withAssets)
        files->setSearchPaths({root, std::string(TARMIVA_ASSETS_DIR) + "/2.0"});
    else
        files->setSearchPaths({root});
    AppLevels::getInstance()->readData();
    AppData::getInstance()->loadData();
    engine::View* view =
        engine::View::create("fuzz", engine::Size(960.0f, 640.0f), engine::BackendKind::Null);
    if (!view) std::abort();
    view->setDesignResolutionSize(960.0f, 640.0f, engine::ResolutionPolicy::FixedHeight);
    engine::Director::getInstance()->setView(view);
    orv::AppScene* scene = orv::AppScene::createAppScene();
    scene->setDesignResolutionMobile(engine::Size(960.0f, 640.0f));
    scene->setDesignResolutionTablet(engine::Size(2048.0f, 1536.0f));
    scene->setDesignRatio(960.0f, 640.0f);
    engine::Director::getInstance()->runWithScene(scene);
    return root;
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Runs the director for `frames` frames of `dt` seconds.
inline void step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) engine::Director::getInstance()->step(dt);
}

}  // namespace fuzzgame
