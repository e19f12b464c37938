// The in-play layer's per-frame update on the null renderer: a fixture level with N aircraft
// of the player in flight, spread over the field on a grid, each following a path of its own.
//
// Every aircraft keeps its real touch, warning and quad-tree sizes, so the quad tree, the
// candidate tests and the proximity pass do their full work (packed fields raise warnings all
// over). Only the collision circles are shrunk to a point, so that no aircraft crashes, and the
// traffic controller announces no arrivals, so that N stays what it says for the whole run.
// Every 120 frames the field is put back (untimed).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "data/AppData.h"
#include "data/AppLevels.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "frame/AppScene.h"
#include "frame/Screens.h"
#include "screens/ScreenSetup.h"
#include "session/Game.h"
#include "world/Airplane.h"
#include "world/GameGlobals.h"
#include "world/PathControl.h"

namespace {

constexpr int kPlainLevel = 2;  // tests/fixtures/game/session: one airport, no flags
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerReset = 120;
constexpr float kPathStep = 40.0f;  // design points between path points
constexpr int kPathPoints = 20;

Game* g_game = nullptr;

void setUpEngine() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(TARMIVA_ASSETS_DIR);
    files->setSearchPaths(
        {TARMIVA_FIXTURES_DIR "/game/session", std::string(TARMIVA_ASSETS_DIR) + "/2.0"});
    engine::UserDefault::setMemoryOnly();  // values in memory only
    engine::View* view =
        engine::View::create("bench", engine::Size(960.0f, 640.0f), engine::BackendKind::Null);
    view->setDesignResolutionSize(960.0f, 640.0f, engine::ResolutionPolicy::FixedHeight);
    engine::Director::getInstance()->setView(view);
    orv::AppScene* scene = orv::AppScene::createAppScene();
    scene->setDesignResolutionMobile(engine::Size(960.0f, 640.0f));
    scene->setDesignResolutionTablet(engine::Size(2048.0f, 1536.0f));
    scene->setDesignRatio(960.0f, 640.0f);
    engine::Director::getInstance()->runWithScene(scene);
    AppLevels::getInstance()->readData();
    AppData::getInstance()->loadData();
    // Straight into play: no instruction pages before the games of the run.
    ScreenSetup::install();
    Screens::table().levelInstructions = nullptr;
}

// A new game with `n` aircraft on a grid over the field, each with a path to its right.
void buildField(int n) {
    if (g_game) {
        g_game->removeFromParent();
        g_game->release();
        g_game = nullptr;
        engine::Director::getInstance()->step(kFrame);
    }
    g_game = Game::createGame(kPlainLevel, "");
    if (!g_game) {
        std::fprintf(stderr, "bench_frame: the fixture level did not build\n");
        std::exit(1);
    }
    g_game->retain();
    // No arrivals or departures during the run, so the field holds N aircraft throughout.
    g_game->controller->incomingLines.clear();
    g_game->controller->takeOffEnabled = false;
    orv::AppScene::getInstance()->addLayer(g_game);
    g_game->update(kFrame);  // the grace frame
    const engine::Size field = engine::Director::getInstance()->getVisibleSize();
    int columns = 1;
    while (columns * columns * field.height < n * field.width) ++columns;
    const int rows = (n + columns - 1) / columns;
    const float dx = field.width / static_cast<float>(columns + 1);
    const float dy = field.height / static_cast<float>(rows + 1);
    for (int i = 0; i < n; ++i) {
        GameObject::IncomingObjectData data;
        data.x = dx * static_cast<float>(i % columns + 1);
        data.y = dy * static_cast<float>(i / columns + 1);
        data.planeId = "airliner-medium";
        data.runwayId = 1;
        g_game->addPlane(data);
        GameObject* plane = g_game->objects.back().get();
        std::vector<Collision> point = {Collision(0.0f, 0.0f, 0.01f)};
        plane->setCollisions(point);
        Airplane* aircraft = static_cast<Airplane*>(plane);
        PathControl::Path* path =
            PathControl::Path::create(100 + i, plane->objectId, {}, aircraft->pathFrontalDistance,
                                      aircraft->pathRearDistance, g_game->pathLimits);
        const PathControl::Point start(data.x, data.y);
        for (int k = 1; k <= kPathPoints; ++k)
            path->forceInputPoint(
                PathControl::Point(data.x + kPathStep * static_cast<float>(k), data.y), start);
        path->setTouchActive(false);
    }
}

void BM_FrameUpdate(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    buildField(n);
    int frame = 0;
    for (auto _ : state) {
        g_game->update(kFrame);
        if (++frame == kFramesPerReset) {
            state.PauseTiming();
            buildField(n);
            frame = 0;
            state.ResumeTiming();
        }
    }
    if (Game::gameStatus != GAME_PLAYING || static_cast<int>(g_game->objects.size()) != n)
        state.SkipWithError(("the field lost aircraft during the run: status " +
                             std::to_string(Game::gameStatus) + ", " +
                             std::to_string(g_game->objects.size()) + " aircraft")
                                .c_str());
    state.counters["aircraft"] = static_cast<double>(g_game->objects.size());
}
BENCHMARK(BM_FrameUpdate)->Arg(15)->Arg(100)->Arg(500)->Unit(benchmark::kMicrosecond);

// Keeps the console table and notes the microseconds per update at each N.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations == 0 || run.error_occurred) continue;
            const std::string name = run.benchmark_name();
            const int n = std::atoi(name.substr(name.find('/') + 1).c_str());
            usPerUpdate[n] = run.real_accumulated_time * 1e6 / static_cast<double>(run.iterations);
        }
    }
    std::map<int, double> usPerUpdate;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setUpEngine();
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("frame: us per update at 15 / 100 / 500 aircraft: %.1f / %.1f / %.1f\n",
                reporter.usPerUpdate[15], reporter.usPerUpdate[100], reporter.usPerUpdate[500]);
    return 0;
}
