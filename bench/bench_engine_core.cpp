// Engine-core figures: one frame of the action manager, the scheduler and the visit for a
// large tree (10,000 nodes under one layer), on no view. The last line sums them up in
// microseconds per frame.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scheduler.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr int kNodes = 10000;
constexpr float kDt = 1.0f / 60.0f;

class Ticker : public Node {
public:
    static Ticker* create() {
        auto* t = new Ticker();
        t->autorelease();
        return t;
    }
    void update(float dt) override { setRotation(getRotation() + dt); }
};

/// A fresh director with a scene holding kNodes children, each given `setup`.
template <typename Setup>
Scene* buildScene(Setup setup) {
    Director::destroyInstance();
    Scene* scene = Scene::create();
    Director::getInstance()->runWithScene(scene);
    for (int i = 0; i < kNodes; ++i) {
        Ticker* n = Ticker::create();
        n->setPosition(static_cast<float>(i % 100) * 9.0f, static_cast<float>(i / 100) * 6.0f);
        scene->addChild(n, i % 7);
        setup(n);
    }
    AutoreleasePool::getInstance().drain();
    return scene;
}

double g_actionsUs = 0, g_updatesUs = 0, g_visitUs = 0;

void BM_ActionManagerFrame(benchmark::State& state) {
    buildScene([](Node* n) {
        n->runAction(RepeatForever::create(Sequence::create(MoveBy::create(0.5f, Vec2(10, 0)),
                                                            MoveBy::create(0.5f, Vec2(-10, 0)))));
    });
    ActionManager* actions = Director::getInstance()->getActionManager();
    for (auto _ : state) actions->update(kDt);
    state.SetItemsProcessed(state.iterations() * kNodes);
    Director::destroyInstance();
}
BENCHMARK(BM_ActionManagerFrame)->Unit(benchmark::kMicrosecond);

void BM_SchedulerFrame(benchmark::State& state) {
    buildScene([](Node* n) { n->scheduleUpdate(); });
    Scheduler* scheduler = Director::getInstance()->getScheduler();
    for (auto _ : state) scheduler->update(kDt);
    state.SetItemsProcessed(state.iterations() * kNodes);
    Director::destroyInstance();
}
BENCHMARK(BM_SchedulerFrame)->Unit(benchmark::kMicrosecond);

void BM_VisitFrame(benchmark::State& state) {
    Scene* scene = buildScene([](Node* n) { n->setRotation(15); });
    for (auto _ : state) {
        scene->visit(nullptr, AffineTransform::identity(), 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kNodes);
    Director::destroyInstance();
}
BENCHMARK(BM_VisitFrame)->Unit(benchmark::kMicrosecond);

/// Collects the mean time per iteration of each benchmark for the summary line.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    SummaryReporter() : ConsoleReporter(OO_Tabular) {}  // no colour codes, plain last line
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double us = run.GetAdjustedRealTime();  // in the benchmark's unit (µs)
            const std::string name = run.benchmark_name();
            if (name.find("ActionManager") != std::string::npos) g_actionsUs = us;
            if (name.find("Scheduler") != std::string::npos) g_updatesUs = us;
            if (name.find("Visit") != std::string::npos) g_visitUs = us;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::printf(
        "engine core, %d nodes: actions %.0f us, updates %.0f us, visit %.0f us per frame\n",
        kNodes, g_actionsUs, g_updatesUs, g_visitUs);
    return 0;
}
