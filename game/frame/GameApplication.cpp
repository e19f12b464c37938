#include "frame/GameApplication.h"

#include <string>
#include <utility>

#include "data/AppData.h"
#include "engine/base/Macros.h"
#include "engine/config.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "frame/AppLayer.h"
#include "frame/AppScene.h"
#include "frame/RunningGame.h"
#include "services/AppLanguage.h"
#include "services/AppSound.h"

namespace {

// Design resolutions of the two editions, design points.
constexpr engine::Size kMobileDesignResolution(960.0f, 640.0f);
constexpr engine::Size kTabletDesignResolution(2048.0f, 1536.0f);

// Every text of the game is drawn with the fonts of the font list: without them it would run
// with invisible text. Empty when each font file the list names is there, else what is wrong.
std::string findMissingFont() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const char* list = orv::AppLanguage::FONT_LIST_FILE;
    const engine::ValueVector fonts = files->getValueVectorFromFile(list);
    for (const engine::Value& entry : fonts) {
        if (entry.getType() != engine::Value::Type::Map) continue;
        const engine::ValueMap& font = entry.asValueMap();
        auto path = font.find("default");
        if (path == font.end() || path->second.getType() != engine::Value::Type::String) continue;
        if (!files->isFileExist(path->second.asString()))
            return "font file '" + path->second.asString() + "' (named in " + list + ") is missing";
    }
    // An unreadable list has been named by its reader; the labels fall back to their default.
    return {};
}

}  // namespace

GameApplication::GameApplication(LayerFactory firstLayer) : firstLayer_(std::move(firstLayer)) {
    if (!firstLayer_) firstLayer_ = [] { return orv::AppLayer::create(); };
}

void GameApplication::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::View::setGLContextAttrs(attrs);
}

bool GameApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    if (!director->getView()) {
        engine::View* view = engine::View::create(
            WINDOW_TITLE,
            engine::Size(engine::config::kDefaultWindowWidth, engine::config::kDefaultWindowHeight),
            engine::BackendKind::Window);
        if (!view) {
            engine::logError("no view could be created for the game");
            return false;
        }
        director->setView(view);
    }

    orv::AppScene* scene = orv::AppScene::createAppScene();
    if (!scene) {
        engine::logError("the application scene could not be created");
        return false;
    }
    scene->setDesignResolutionMobile(kMobileDesignResolution);
    scene->setDesignResolutionTablet(kTabletDesignResolution);
    scene->setDesignRatio(kMobileDesignResolution.width, kMobileDesignResolution.height);
    scene->setMargin(LAYOUT_MARGIN, LAYOUT_MARGIN, LAYOUT_MARGIN, LAYOUT_MARGIN);

    applyDesignResolution();

    engine::FileUtils::getInstance()->setSearchPaths({SEARCH_PATH});
    director->setContentScaleFactor(1.0f);
    if (const std::string missing = findMissingFont(); !missing.empty()) {
        engine::logError("%s: the game cannot show its texts", missing.c_str());
        return false;
    }

    scene->addLayer(firstLayer_());
    director->runWithScene(scene);
    return true;
}

void GameApplication::applyDesignResolution() {
    if (!engine::Director::getInstance()->getView()) return;
    if (orv::AppScene* scene = orv::AppScene::getInstance()) scene->layOutForMenus();
}

void GameApplication::applicationDidEnterBackground() {
    // The running game pauses (and shows its pause layer) before the frames stop.
    if (RunningGame* game = AppData::getInstance()->currentGame) game->pauseGame();
    engine::Director* director = engine::Director::getInstance();
    director->stopAnimation();
    director->pause();
    orv::AppSound::getInstance()->pauseAllAudio();
}

void GameApplication::applicationWillEnterForeground() {
    engine::Director* director = engine::Director::getInstance();
    director->startAnimation();
    director->resume();
    orv::AppSound::getInstance()->resumeAllAudio();
}

void GameApplication::applicationScreenSizeChanged(int, int) {
    engine::View* view = engine::Director::getInstance()->getView();
    if (!view) return;
    orv::AppScene* scene = orv::AppScene::getInstance();
    if (AppData::getInstance()->currentGame && scene) {
        // A level is laid out for the field it was built on: its objects, aircraft, paths and
        // edges stay where they are, and the whole field is fitted into the new window (black
        // bars where the shapes differ). The margins still hold that field's size.
        const orv::AppScene::Margin field = scene->getMargin();
        if (field.width > 0.0f && field.height > 0.0f) {
            view->setDesignResolutionSize(field.width, field.height,
                                          engine::ResolutionPolicy::ShowAll);
        }
    } else if (scene) {
        // The menus lay out as in a window opened in the new shape: an upright window gets the
        // upright design (640 points wide), a landscape one the landscape design (640 high).
        scene->layOutForMenus();
    } else {
        // No scene yet: applying the design resolution again recomputes the visible area for
        // the new frame.
        const engine::Size design = view->getDesignResolutionSize();
        view->setDesignResolutionSize(design.width, design.height, view->getResolutionPolicy());
    }
    if (scene) scene->resetLayout();
    // The application raises "SCREEN_SIZE_CHANGED" right after this returns, so every shown
    // layer lays itself out against the margins read here.
}

void GameApplication::applicationWindowChanged(int windowedWidth, int windowedHeight,
                                               bool fullscreen) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // A drag on the window's edge sends a stream of these: the file is written on a change only.
    if (store->getIntegerForKey(WINDOW_WIDTH_KEY, 0) == windowedWidth &&
        store->getIntegerForKey(WINDOW_HEIGHT_KEY, 0) == windowedHeight &&
        store->getBoolForKey(WINDOW_FULLSCREEN_KEY, !fullscreen) == fullscreen)
        return;
    store->setIntegerForKey(WINDOW_WIDTH_KEY, windowedWidth);
    store->setIntegerForKey(WINDOW_HEIGHT_KEY, windowedHeight);
    store->setBoolForKey(WINDOW_FULLSCREEN_KEY, fullscreen);
    store->flush();
}

void GameApplication::applyStoredWindow(engine::ApplicationOptions& options) {
    engine::UserDefault* store = engine::UserDefault::getInstance();
    const int width = store->getIntegerForKey(WINDOW_WIDTH_KEY, 0);
    const int height = store->getIntegerForKey(WINDOW_HEIGHT_KEY, 0);
    // A size outside what a window can be (a broken store) keeps the default window.
    if (width >= engine::config::kMinWindowWidth && height >= engine::config::kMinWindowHeight &&
        width <= MAX_STORED_WINDOW_SIDE && height <= MAX_STORED_WINDOW_SIDE)
        options.windowSize = engine::Size(static_cast<float>(width), static_cast<float>(height));
    options.fullscreen = store->getBoolForKey(WINDOW_FULLSCREEN_KEY, options.fullscreen);
}
