// Costs of the widgets the game draws and scrolls every frame:
// - widening one flight path's centre line (300 points, the most a path strip holds);
// - a frame of 20 such paths drawn as repeat-wrapped, additive strips on the software backend
//   (each frame waits for the device with a one-pixel read-back, so the drawing counts);
// - one offset change of a 100-cell carousel on the null backend, cells recycled as it goes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/widgets/LineStrip.h"
#include "engine/widgets/StripCommand.h"
#include "engine/widgets/TableView.h"
#include "engine/widgets/TableViewDataSource.h"

using namespace engine;

namespace {

constexpr size_t kPathPoints = 300;
constexpr int kPaths = 20;

// A wandering centre line across a 1136 × 640 field.
std::vector<Vec2> makePath(int seed) {
    std::vector<Vec2> points(kPathPoints);
    for (size_t i = 0; i < kPathPoints; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(kPathPoints);
        points[i] = Vec2(50.0f + 1000.0f * t,
                         320.0f + 200.0f * std::sin(t * 9.0f + static_cast<float>(seed)));
    }
    return points;
}

void BM_WidenPath(benchmark::State& state) {
    std::vector<Vec2> centres = makePath(0);
    std::vector<Vec2> out(2 * kPathPoints);
    for (auto _ : state) {
        LineStrip::widen(centres.data(), centres.size(), 8.0f, out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kPathPoints));
}
BENCHMARK(BM_WidenPath);

void BM_PathStripsFrame(benchmark::State& state) {
    RefPtr<View> view = View::create("bench", Size(1136, 640), BackendKind::Software);
    if (!view) {
        state.SkipWithError("no software backend");
        return;
    }
    Renderer* renderer = view->getRenderer();
    std::vector<uint8_t> texels(8 * 8 * 4, 255);
    RefPtr<Texture2D> dash = Texture2D::createWithRGBA(texels.data(), 8, 8);
    dash->setTexParameters(TextureFilter::Linear, TextureFilter::Linear, TextureWrap::Repeat,
                           TextureWrap::Repeat);
    std::vector<std::vector<Vec2>> paths;
    for (int p = 0; p < kPaths; ++p) paths.push_back(makePath(p));
    std::vector<Vec2> positions(2 * kPathPoints), texCoords(2 * kPathPoints);
    std::vector<Color4B> colors(2 * kPathPoints, Color4B(255, 255, 255, 255));
    StripCommand command;
    command.setTexture(dash.get());
    command.setBlendFunc(BlendFunc::additive());
    float phase = 0.0f;  // the dashes move along a little each frame, as on a flying path
    for (auto _ : state) {
        phase = phase < 1.0f ? phase + 0.01f : 0.0f;
        renderer->beginFrame();
        for (const std::vector<Vec2>& centres : paths) {
            LineStrip::widen(centres.data(), centres.size(), 8.0f, positions.data());
            float along = phase;
            for (size_t k = 0; k < centres.size(); ++k) {
                if (k > 0) along += centres[k].distance(centres[k - 1]);
                texCoords[2 * k] = Vec2(0.0f, along / 30.0f);
                texCoords[2 * k + 1] = Vec2(1.0f, along / 30.0f);
            }
            command.draw(renderer, positions.data(), colors.data(), texCoords.data(),
                         positions.size());
        }
        renderer->endFrame();
        Color4B pixel;
        renderer->readPixel(0, 0, &pixel);
        benchmark::DoNotOptimize(pixel);
    }
    state.counters["draw_calls"] = renderer->getDrawCallCount();
    state.counters["vertices"] = renderer->getVertexCount();
}
BENCHMARK(BM_PathStripsFrame)->Unit(benchmark::kMillisecond);

class Carousel : public TableViewDataSource {
public:
    long numberOfCellsInTableView(TableView*) override { return 100; }
    Size tableCellSizeForIndex(TableView*, long) override { return Size(400, 400); }
    TableViewCell* tableCellAtIndex(TableView* table, long) override {
        TableViewCell* cell = table->dequeueCell();
        return cell ? cell : TableViewCell::create();
    }
};

void BM_CarouselScrollStep(benchmark::State& state) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Carousel source;
    TableView* table = TableView::create(&source, Size(1036, 400));
    scene->addChild(table);
    table->reloadData();
    float x = 0.0f;
    for (auto _ : state) {
        x -= 37.0f;
        if (x < -39000.0f) x = 0.0f;
        table->setContentOffset(Vec2(x, 0.0f));
    }
    state.counters["cells_alive"] = static_cast<double>(table->getCellsInUse().size());
    state.counters["cells_free"] = static_cast<double>(table->getFreeCellCount());
    table->removeFromParent();
    Director::destroyInstance();
}
BENCHMARK(BM_CarouselScrollStep);

}  // namespace

BENCHMARK_MAIN();
