// The tarmiva executable: reads the command line, sets up the engine from it and runs the game.
#include <cstdio>
#include <string>

#include "data/AppLevels.h"
#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostActivity.h"
#include "frame/AppScene.h"
#include "frame/CommandLine.h"
#include "frame/GameApplication.h"
#include "frame/Screens.h"
#include "pilot/Autopilot.h"
#include "pilot/ScreenTour.h"
#include "replay/ReplayRun.h"
#include "screens/ScreenSetup.h"
#include "services/AppSound.h"

namespace {

constexpr int kExitBadCommandLine = 2;

// The recording or replay of this run, if any. It lives to the end of the process (in the
// browser main returns while the game goes on), so its scratch data folder outlives the
// shutdown's last writes.
ReplayRun& replayRun() {
    static ReplayRun run;
    return run;
}

// The executable's delegate: the game's, and at the end of the run the tour's verdict on the
// exit status is taken, the pilot and the tour stop (the pilot reports a game still running),
// the scene's own reference goes so that the scene is freed as it leaves, the layers leave
// while the audio still plays, and the sound manager is forgotten. The engine shuts down after
// it (audio, fonts, renderer, window, SDL).
class TarmivaApplication : public GameApplication {
public:
    using GameApplication::GameApplication;
    int applicationWillTerminate(int exitCode) override {
        int status = ScreenTour::exitStatus(exitCode);
        // A recorded or replayed run ends with its final line, while the game still stands.
        const int replayStatus =
            replayRun().finish(engine::Application::getInstance()->getFrameCount());
        if (status == 0) status = replayStatus;
        Autopilot::uninstall();
        ScreenTour::uninstall();
        orv::AppScene::destroyAppScene();
        if (engine::Director* director = engine::Director::peekInstance()) director->leaveScene();
        orv::AppSound::destroyAppSound();
        return status;
    }
};

// The engine shuts down whichever way main returns (in the browser, where main returns while
// the game goes on, the engine does it itself when the run ends).
struct ShutdownAtExit {
    ~ShutdownAtExit() { engine::Application::shutdown(); }
};

}  // namespace

int main(int argc, char** argv) {
    const ShutdownAtExit shutdownAtExit;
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
    if (std::string problem = orv::CommandLine::checkPaths(parsed.options); !problem.empty()) {
        std::fprintf(stderr, "tarmiva: %s\n", problem.c_str());
        return kExitBadCommandLine;
    }
    // A recorded or replayed run fixes its seed, frame time and settings before anything starts.
    if (std::string problem = replayRun().prepare(parsed.options); !problem.empty()) {
        std::fprintf(stderr, "tarmiva: %s\n", problem.c_str());
        return kExitBadCommandLine;
    }
    const orv::CommandLine::Options& options = parsed.options;
    // Without the game's content there is nothing to run: FileUtils said on stderr which
    // folders it looked at.
    engine::FileUtils::getInstance()->setAssetRootMarker(GameApplication::ASSET_ROOT_MARKER);
    if (!options.assetsDir.empty())
        engine::FileUtils::getInstance()->setAssetRoot(options.assetsDir);
    if (!engine::FileUtils::getInstance()->hasUsableAssetRoot()) return kExitBadCommandLine;
    if (!options.dataDir.empty())
        engine::FileUtils::getInstance()->setWritablePath(options.dataDir);
    engine::HostActivity::setTablet(options.tablet);
    engine::HostActivity::setCornerRadius(options.cornerRadius);
    if (options.seed) engine::seedRandom(*options.seed);

    engine::ApplicationOptions run;
    run.backend = options.nullRenderer ? engine::BackendKind::Null
                  : options.headless   ? engine::BackendKind::Software
                                       : engine::BackendKind::Window;
    if (options.windowWidth > 0)
        run.windowSize = engine::Size(static_cast<float>(options.windowWidth),
                                      static_cast<float>(options.windowHeight));
    run.fullscreen = options.fullscreen;
    // A window opens as the last one closed, unless the command line (or a recorded run) says
    // otherwise.
    if (run.backend == engine::BackendKind::Window && options.windowWidth <= 0 &&
        !options.fullscreen && !replayRun().active())
        GameApplication::applyStoredWindow(run);
    run.fixedDt =
        options.fixedDt > 0.0f ? options.fixedDt : engine::ApplicationOptions::kBackendDefaultDt;
    run.maxFrames = options.frames > 0 ? options.frames : -1;
    run.screenshotPath = options.screenshot;
    run.title = GameApplication::WINDOW_TITLE;

    if (options.level > 0) {
        // The level must be in the catalogue: a number that names none is a bad value.
        engine::FileUtils::getInstance()->setSearchPaths({GameApplication::SEARCH_PATH});
        if (AppLevels::getInstance()->getLevelFullFolder(options.level).empty()) {
            std::fprintf(stderr,
                         "tarmiva: bad value '%d' for --level: no such level in the catalogue\n",
                         options.level);
            return kExitBadCommandLine;
        }
    }

    ScreenSetup::install();
    GameApplication::LayerFactory first = [] {
        return Screens::make(Screens::table().splashScreen);
    };
    if (options.level > 0)
        first = [level = options.level, difficulty = options.difficulty] {
            return ScreenSetup::startLevelDirectly(level, difficulty);
        };
    // Outlives main: in the browser the frames go on after main has given up its stack.
    static TarmivaApplication game(first);
    // The built-in pilot and the screenshot tour look and touch after every frame's update.
    if (options.autoplay) {
        Autopilot::Options pilot;
        pilot.seed = options.seed;
        pilot.replay = !options.menuAfterGame;
        pilot.watch = options.watchAfterGame;
        pilot.games = options.games;
        pilot.road = options.road;
        Autopilot::install(pilot);
    }
    if (!options.tourDir.empty()) ScreenTour::install(options.tourDir);
    if (std::string problem; !replayRun().start(problem)) {
        std::fprintf(stderr, "tarmiva: record %s\n", problem.c_str());
        return kExitBadCommandLine;
    }
    return engine::Application::getInstance()->run(game, run);
}
