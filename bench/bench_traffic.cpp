// Traffic-controller figures on the shipped first level (full schedule): the cost of reading
// its traffic file, and of one controller frame at 60 frames a second over ten minutes of
// play, with a game that accepts every arrival and take-off. The last line sums them up.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "menus/DifficultyLayer.h"
#include "session/GameController.h"

namespace {

// Both benchmarks build their controller from this level, so the two figures describe the same
// schedule.
constexpr const char* LEVEL = "levels/classic/level-01";
constexpr int FRAMES = 60 * 600;  // ten minutes at 60 frames a second

// The controller's host, reduced to counters and acceptances, so the time measured is almost
// wholly the controller's own and no request is turned down.
class AcceptingGame : public GameController::Host {
public:
    void addIncomingPlane(const GameController::IncomingData&, int,
                          const GameController::IncomingExtras&) override {
        ++arrivals;
    }
    void addPlane(const GameObject::IncomingObjectData&,
                  const GameController::IncomingExtras&) override {}
    bool addFriendlyIncomingPlane(const GameController::FriendlyIncomingPlane&,
                                  const GameController::AutoPlaneIncomingPoints&) override {
        return true;
    }
    bool requestTakeOffPlane(GameController::TakeOffPlane&) override {
        ++takeOffs;
        return true;
    }
    long long arrivals = 0;
    long long takeOffs = 0;
};

// Benchmark functions receive only a State, so they reach the host through this pointer. main sets
// it before any benchmark runs.
AcceptingGame* g_game = nullptr;
// Seconds, filled in by Summary and printed by main. A benchmark left out by a command-line filter
// leaves its figure at 0.
double g_readSeconds = 0.0;
double g_frameSeconds = 0.0;

void setUp() {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setAssetRoot(TARMIVA_ASSETS_DIR);
    files->setSearchPaths({"2.0"});
    // A writable array, not a literal pointer, because mkdtemp replaces the XXXXXX in place.
    char pattern[] = "/tmp/bench_traffic.XXXXXX";
    if (const char* dir = mkdtemp(pattern))
        engine::UserDefault::setDataPath(dir);  // a store of its own
    engine::UserDefault::getInstance()->setIntegerForKey(DifficultyLayer::DIFFICULTY_KEY, 2);
}

void BM_ReadTrafficFile(benchmark::State& state) {
    for (auto _ : state) {
        // Built inside the loop, so every iteration pays for the constructor, and for the
        // destructor too.
        GameController controller(LEVEL, g_game);
        benchmark::DoNotOptimize(controller.incomingPositions.data());
    }
}

void BM_TenMinutesOfTraffic(benchmark::State& state) {
    // Built outside the timed loop, so loading the level stays out of the frame figure.
    GameController controller(LEVEL, g_game);
    for (auto _ : state) {
        controller.start();
        for (int frame = 0; frame < FRAMES; ++frame) controller.update(1.0f / 60.0f);
    }
    state.counters["arrivals_per_run"] = static_cast<double>(g_game->arrivals) / state.iterations();
    // Inverting the rate turns frames per second into seconds per frame: 3.6 ms for a run of 36000
    // frames gives 100 ns.
    state.counters["ns_per_frame"] =
        benchmark::Counter(static_cast<double>(FRAMES) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

class Summary : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The base class still prints the usual table; the code after it only picks out two
        // figures.
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double seconds = run.GetAdjustedRealTime() * 1e-9;  // the default unit is ns
            if (run.benchmark_name() == "BM_ReadTrafficFile") g_readSeconds = seconds;
            // One iteration is a whole run of FRAMES updates, hence the division. The names
            // compared must match the functions registered below.
            if (run.benchmark_name() == "BM_TenMinutesOfTraffic") g_frameSeconds = seconds / FRAMES;
        }
    }
};

}  // namespace

BENCHMARK(BM_ReadTrafficFile);
BENCHMARK(BM_TenMinutesOfTraffic);

int main(int argc, char** argv) {
    setUp();
    AcceptingGame game;
    g_game = &game;
    benchmark::Initialize(&argc, argv);
    Summary reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf("traffic: reading level-01's traffic file %.1f us, one controller frame %.1f ns\n",
                g_readSeconds * 1e6, g_frameSeconds * 1e9);
    return 0;
}
