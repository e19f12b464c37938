// Aircraft on their own, on the null renderer, in a running game as the aircraft sees it:
// building one aircraft from the shipped catalogue, and one frame's update of an aircraft in
// cruise and of one trailing two damage trails (the trails follow the aircraft every frame).
// The last line reads
//   aircraft: us per creation C, ns per update U, ns per update with trails T
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/AppData.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "world/Airplane.h"
#include "world/GameContext.h"

namespace {

// Times aircraft creation and per-frame updates with Google Benchmark and boils the results down
// to three figures. main checks the arguments, then setUp builds the view, the scene, the
// catalogue and the one shared game context, which must exist before a benchmark runs because the
// fleets hang their aircraft on its nodes. The timed functions get their aircraft from make(), and
// the reporter picks the figures out of the finished runs for the closing line.
constexpr float kFrame = 1.0f / 60.0f;
// Also the divisor that turns an iteration's time into time per aircraft in the reporter, so fleet
// size and figures change together.
constexpr int kFleet = 100;
// make() picks from this list with i % 5; a change in its length must be made there too.
const char* const kModels[] = {"airliner-medium", "airliner-small", "airliner-jumbo", "prop-light",
                               "heli-light"};

class BenchGame : public GameContext {
public:
    // The array holds the addresses of the inherited node fields, so the loop fills the fields
    // themselves and puts each new node under the parent.
    explicit BenchGame(engine::Node* parent) {
        engine::Node** nodes[] = {
            &collisionWarningsNode, &damageTrailsNode, &groundPlanesNode, &cruisingPlanesNode,
            &takeOffPlanesNode,     &warningsNode,     &labelsNode};
        for (engine::Node** node : nodes) {
            *node = engine::Node::create();
            parent->addChild(*node);
        }
    }
};

// Made once in setUp and kept until the process ends; both update benchmarks share it.
BenchGame* g_game = nullptr;

void setUp() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(TARMIVA_ASSETS_DIR);
    files->setSearchPaths({"2.0"});
    engine::UserDefault::setMemoryOnly();  // values in memory only
    engine::View* view =
        engine::View::create("bench", engine::Size(1136.0f, 640.0f), engine::BackendKind::Null);
    view->setDesignResolutionSize(1136.0f, 640.0f, engine::ResolutionPolicy::ShowAll);
    engine::Director::getInstance()->setView(view);
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    // Sheets and catalogue are loaded here once, so that this work stays out of the timed loops.
    for (const char* sheet : {"sprites.plist", "sprites-aldane.plist"})
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    AppData::getInstance()->loadPlanesData(AppData::CATALOGUE_FILE);
    g_game = new BenchGame(scene);
}

// Position, heading and model follow from i alone, so each run gets the same fleet. x stays within
// 100 to 999 and y within 100 to 539, inside the 1136 x 640 design area. For i = 10: 970 % 900
// gives x = 170, 530 % 440 gives y = 190, the heading is 7.0 and the model is the first in the
// list.
Airplane* make(int i) {
    GameObject::IncomingObjectData data;
    data.x = 100.0f + static_cast<float>((i * 97) % 900);
    data.y = 100.0f + static_cast<float>((i * 53) % 440);
    data.heading = static_cast<float>(i) * 0.7f;
    data.planeId = kModels[i % 5];
    data.runwayId = -1;
    return Airplane::createPlane(data);
}

void BM_CreatePlane(benchmark::State& state) {
    int i = 0;
    for (auto _ : state) {
        Airplane* a = make(i++);
        benchmark::DoNotOptimize(a);
        // The pool is drained with the clock stopped: clean-up stays out of the creation figure,
        // and pooled objects don't pile up over the iterations.
        state.PauseTiming();
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreatePlane);

// One frame of kFleet aircraft; `trails` of them have two damage trails each.
void updateFleet(benchmark::State& state, bool trails) {
    // These references keep the aircraft alive through the timed loop and the clean-up after it.
    std::vector<engine::RefPtr<Airplane>> fleet;
    for (int i = 0; i < kFleet; ++i) {
        Airplane* a = make(i);
        g_game->cruisingPlanesNode->addChild(a);
        a->reportsTime = false;
        if (trails) {
            a->addDamageTrail();
            a->addDamageTrail();
        }
        fleet.emplace_back(a);
    }
    // One iteration updates the whole fleet, so its time covers 100 aircraft updates.
    for (auto _ : state)
        for (const auto& a : fleet) a->update(kFrame);
    state.SetItemsProcessed(state.iterations() * kFleet);
    // The library may call this function several times while it settles on an iteration count. The
    // trails are therefore cleared, after the aircraft have been told they are going, so that the
    // next call starts with an empty trail node.
    for (const auto& a : fleet) a->willBeDeleted();
    g_game->orphanTrails.clear();
    g_game->damageTrailsNode->removeAllChildren();
}

void BM_UpdateCruising(benchmark::State& state) {
    updateFleet(state, false);
}
BENCHMARK(BM_UpdateCruising);
void BM_UpdateWithTrails(benchmark::State& state) {
    updateFleet(state, true);
}
BENCHMARK(BM_UpdateWithTrails);

class FigureReporter : public benchmark::ConsoleReporter {
public:
    // Prints the usual table first, then turns total seconds into nanoseconds per iteration. 0.5 s
    // over 1000 iterations is 500000 ns: 500 us for a creation, or 5000 ns per aircraft for a
    // fleet update. Names are matched by their beginning, and a later run of the same benchmark
    // overwrites the earlier figure.
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations == 0) continue;
            const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            const std::string name = run.benchmark_name();
            if (name.find("BM_CreatePlane") == 0) usPerCreation = ns / 1000.0;
            if (name.find("BM_UpdateCruising") == 0) nsPerUpdate = ns / kFleet;
            if (name.find("BM_UpdateWithTrails") == 0) nsPerTrailUpdate = ns / kFleet;
        }
    }
    // A benchmark left out by a filter keeps its 0.0, and the last line prints that.
    double usPerCreation = 0.0;
    double nsPerUpdate = 0.0;
    double nsPerTrailUpdate = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Stops on an unknown argument before the costly set-up; Initialize has already removed the
    // library's own flags.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setUp();
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf(
        "aircraft: us per creation %.1f, ns per update %.1f, ns per update with trails %.1f\n",
        reporter.usPerCreation, reporter.nsPerUpdate, reporter.nsPerTrailUpdate);
    return 0;
}
