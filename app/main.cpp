// The tarmiva executable: reads the command line, sets up the engine from it and runs the game.
#include <cstdio>
#include <string>

#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostActivity.h"
#include "frame/CommandLine.h"
#include "frame/GameApplication.h"
#include "menus/SplashScreen.h"
#include "pages/PageLinks.h"

namespace {

constexpr int kExitBadCommandLine = 2;

}  // namespace

int main(int argc, char** argv) {
    orv::CommandLine::Result parsed = orv::CommandLine::parse(argc, argv);
    switch (parsed.action) {
        case orv::CommandLine::Action::Error:
            std::fprintf(stderr, "tarmiva: %s\n", parsed.error.c_str());
            return kExitBadCommandLine;
        case orv::CommandLine::Action::Help:
            std::fputs(orv::CommandLine::helpText().c_str(), stdout);
            return 0;
        case orv::CommandLine::Action::Version:
            std::fputs(orv::CommandLine::versionText().c_str(), stdout);
            return 0;
        case orv::CommandLine::Action::Run:
            break;
    }
    const orv::CommandLine::Options& options = parsed.options;

    if (std::string problem = orv::CommandLine::checkPaths(options); !problem.empty()) {
        std::fprintf(stderr, "tarmiva: %s\n", problem.c_str());
        return kExitBadCommandLine;
    }
    if (!options.assetsDir.empty()) engine::FileUtils::getInstance()->setAssetRoot(options.assetsDir);
    if (!options.dataDir.empty()) engine::FileUtils::getInstance()->setWritablePath(options.dataDir);
    engine::HostActivity::setTablet(options.tablet);
    engine::HostActivity::setCornerRadius(options.cornerRadius);
    if (options.seed) engine::seedRandom(*options.seed);

    engine::ApplicationOptions run;
    run.backend = options.headless ? engine::BackendKind::Software : engine::BackendKind::Window;
    if (options.windowWidth > 0)
        run.windowSize = engine::Size(static_cast<float>(options.windowWidth), static_cast<float>(options.windowHeight));
    run.fullscreen = options.fullscreen;
    run.fixedDt = options.fixedDt > 0.0f ? options.fixedDt : engine::ApplicationOptions::kBackendDefaultDt;
    run.maxFrames = options.frames > 0 ? options.frames : -1;
    run.screenshotPath = options.screenshot;
    run.title = GameApplication::WINDOW_TITLE;

    PageLinks::installPageLinks();
    GameApplication game([] { return static_cast<orv::AppLayer*>(SplashScreen::createSplashScreen()); });
    return engine::Application::getInstance()->run(game, run);
}
