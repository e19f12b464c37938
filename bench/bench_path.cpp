// Flight-path figures: the cost of adding one finger point (smoothing plus the segment
// update) and of one follow step, and the heap allocations made per added point, counted by
// the replaced global operator new of AllocationCounter.cpp. The last line sums them up.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "world/PathControl.h"

namespace {

constexpr int POINTS_PER_PATH = 96;  // finger points after the first, up to the 97 limit
constexpr PathControl::Rectangle FIELD{0.0f, 0.0f, 4000.0f, 4000.0f};

// A spiral about the field's centre that gains 0.3 radian and 15 units of radius per point. Points
// 1 and 2 are about 34 apart, points 96 and 97 about 457, so one fill covers both short and long
// segments.
PathControl::Point strokePoint(int i) {
    const float a = 0.3f * static_cast<float>(i);
    const float r = 80.0f + 15.0f * static_cast<float>(i);
    return {2000.0f + r * std::cos(a), 2000.0f + r * std::sin(a)};
}

const PathControl::Point AIRCRAFT{2000.0f, 2000.0f};

// Both totals run over every call of the benchmark, including the short calls the library makes to
// choose an iteration count. They grow together, so their ratio stays a figure per point.
long long g_pointsAdded = 0;
long long g_allocationsWhileAdding = 0;

// One path object is refilled on each iteration, hence setFree first. The loop includes its upper
// bound, so points 1 to 97 of the spiral go in.
void fillPath(PathControl::Path& path) {
    path.setFree();
    for (int i = 0; i <= POINTS_PER_PATH; ++i) path.addInputPoint(strokePoint(i + 1), AIRCRAFT);
}

void BM_AddInputPoint(benchmark::State& state) {
    PathControl::Path::clearPathList();
    PathControl::Path* path = PathControl::Path::create(0, 1, {}, 10.0f, 10.0f, FIELD);
    for (auto _ : state) {
        const long long before = static_cast<long long>(allocationCount());
        fillPath(*path);
        g_allocationsWhileAdding += static_cast<long long>(allocationCount()) - before;
        g_pointsAdded += POINTS_PER_PATH + 1;
        benchmark::DoNotOptimize(path->points.data());
    }
    state.SetItemsProcessed(state.iterations() * (POINTS_PER_PATH + 1));
    PathControl::Path::clearPathList();
}
BENCHMARK(BM_AddInputPoint);

long long g_followAllocations = 0;

void BM_FollowStep(benchmark::State& state) {
    PathControl::Path::clearPathList();
    PathControl::Path* path = PathControl::Path::create(0, 1, {}, 25.0f, 12.0f, FIELD);
    fillPath(*path);
    // A full copy taken once, so that a used-up path can be restored without replaying the 97
    // points.
    const PathControl::Path full = *path;
    for (auto _ : state) {
        const long long before = static_cast<long long>(allocationCount());
        const PathControl::PathPosition p = path->updatePositionOnPath(2.5f);
        g_followAllocations += static_cast<long long>(allocationCount()) - before;
        benchmark::DoNotOptimize(p);
        if (path->pointCount == 0) {
            // The restoring copy is kept out of the timing and, since the counter is read only
            // around the step itself, out of the allocation figure too.
            state.PauseTiming();
            *path = full;
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
    PathControl::Path::clearPathList();
}
BENCHMARK(BM_FollowStep);

// Keeps the console table and notes the time per item of each benchmark.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations == 0) continue;
            // The accumulated time is in seconds for all iterations together: 0.5 s over 100000
            // iterations gives 5000 ns each, which for a fill of 97 points is about 51.5 ns a
            // point.
            const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            if (run.benchmark_name().find("BM_AddInputPoint") == 0) {
                nsPerPoint = ns / (POINTS_PER_PATH + 1);
            } else if (run.benchmark_name().find("BM_FollowStep") == 0) {
                nsPerStep = ns;
            }
        }
    }
    double nsPerPoint = 0.0;
    double nsPerStep = 0.0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    FigureReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // With BM_AddInputPoint filtered out on the command line no points were added, and the figure
    // is printed as 0 instead of dividing by zero.
    const double perPoint =
        g_pointsAdded > 0 ? static_cast<double>(g_allocationsWhileAdding) / g_pointsAdded : 0.0;
    std::printf("follow allocations: %lld\n", g_followAllocations);
    std::printf(
        "path: ns per input point %.1f, ns per follow step %.1f, heap allocations per point %g\n",
        reporter.nsPerPoint, reporter.nsPerStep, perPoint);
    return 0;
}
