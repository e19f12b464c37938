// Cost of the in-play path drawing on the CPU: one frame of PathDrawing::onDraw with 20 of the
// longest paths a finger can draw (each a band and a line), on the null backend, so the figure
// is the strip building (look-up, texture coordinates, widening, submission) alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "data/AppData.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "session/PathDrawing.h"
#include "world/GameContext.h"
#include "world/GameObject.h"
#include "world/PathControl.h"

namespace {

constexpr int kPaths = 20;

// Parent layer of the drawing that also answers object look-ups by id, from a plain list searched
// front to back, so finding the last of the 20 objects takes 20 comparisons.
class BenchField : public engine::Layer, public GameContext {
public:
    GameObject* findObjectWithId(std::int64_t objectId) override {
        for (const auto& object : objects) {
            if (object->objectId == objectId) return object.get();
        }
        return nullptr;
    }
    std::vector<engine::RefPtr<GameObject>> objects;
};

// The setup is repeated on each call, for both arguments and for the library's trial runs, so the
// call ends by clearing the static path list and destroying the director.
void BM_PathDrawingFrame(benchmark::State& state) {
    engine::FileUtils::getInstance()->setAssetRoot(TARMIVA_ASSETS_DIR);
    engine::FileUtils::getInstance()->setSearchPaths({"2.0"});
    engine::RefPtr<engine::View> view =
        engine::View::create("bench", engine::Size(1136, 640), engine::BackendKind::Null);
    engine::Director* director = engine::Director::getInstance();
    director->setView(view.get());
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    auto* field = new BenchField();
    field->init();
    scene->addChild(field);
    // The scene holds the layer from addChild on, so the reference that came with new is given up
    // here; the raw pointer stays usable while the scene keeps the layer.
    field->release();
    PathDrawing* drawing = PathDrawing::create();
    field->addChild(drawing);

    const PathControl::Rectangle limits{0.0f, 0.0f, 100000.0f, 100000.0f};
    for (int p = 0; p < kPaths; ++p) {
        GameObject* object = GameObject::createGameObject();
        object->status = FLYING;
        object->setPosition(engine::Vec2(50.0f, 20.0f + 30.0f * static_cast<float>(p)));
        field->objects.emplace_back(object);
        PathControl::Path* path =
            PathControl::Path::create(p, object->objectId, {}, 10.0f, 10.0f, limits);
        const PathControl::Point at(object->getPositionX(), object->getPositionY());
        // Adds MAX_FINGER_INPUTS + 1 points along a wave, starting 40 to the right of the object:
        // for the first object, at (50, 20), point 1 is at about (90, 37.7).
        for (int i = 1; i < PathControl::Path::MAX_FINGER_INPUTS + 2; ++i) {
            const float x = 50.0f + 40.0f * static_cast<float>(i);
            path->addInputPoint({x, at.y + 60.0f * std::sin(static_cast<float>(i) * 0.3f)}, at);
        }
        path->fade = 0.5f;  // both looks drawn
    }
    engine::Renderer* renderer = director->getRenderer();
    const engine::AffineTransform transform = drawing->getNodeToWorldTransform();
    const bool submit = state.range(0) != 0;
    for (auto _ : state) {
        renderer->beginFrame();
        // The frame is begun and ended for both arguments, so the gap between the two figures
        // comes from the renderer passed here.
        drawing->onDraw(submit ? renderer : nullptr, transform, 0);
        renderer->endFrame();
    }
    // Below kMaxDrawRecords the recorded count is reported; from that limit on the nominal 40 is
    // given instead, a band and a line for each of 20 paths.
    state.counters["strips"] = static_cast<double>(
        drawing->getDrawRecordCount() < PathDrawing::kMaxDrawRecords ? drawing->getDrawRecordCount()
                                                                     : 2 * kPaths);
    // Every path was given the same stroke, shifted only in height, so the first is read as the
    // sample.
    state.counters["centres_per_path"] =
        static_cast<double>(PathControl::Path::list.front()->pointCount);
    PathControl::Path::clearPathList();
    engine::Director::destroyInstance();
}
// Argument 0: the strips are built but not handed to the renderer; 1: built and submitted.
BENCHMARK(BM_PathDrawingFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
