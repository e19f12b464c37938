// Shared set-up of the widget tests: a running scene under the director, on a view without
// pixels (input tests) or with offscreen pixels (drawing tests), plus injected touches and
// pixel look-ups with a small tolerance.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/Touch.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"

namespace engine::test {

/// Channel difference allowed between the rasterisers and an expected value.
inline constexpr int kTolerance = 6;

inline ::testing::AssertionResult colorNear(const Color4B& actual, const Color4B& expected,
                                            int tolerance = kTolerance) {
    auto off = [tolerance](int a, int b) { return a - b > tolerance || b - a > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        return ::testing::AssertionFailure()
               << "got (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
               << "), expected (" << int(expected.r) << ", " << int(expected.g) << ", "
               << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

/// A texture of `w` × `h` texels of one colour.
inline Texture2D* makeSolidTexture(int w, int h, Color4B color) {
    std::vector<uint8_t> bytes;
    for (int i = 0; i < w * h; ++i) bytes.insert(bytes.end(), {color.r, color.g, color.b, color.a});
    return Texture2D::createWithRGBA(bytes.data(), w, h);
}

/// A director running an empty scene of kWidth × kHeight design points (1 point = 1 pixel).
class SceneFixture {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    /// `kind`: Null for input tests, Software for pixels. `raster` forces SDL's software
    /// rasteriser instead of the GL path.
    void setUpScene(BackendKind kind, bool raster = false) {
        if (raster)
            setenv("TARMIVA_SOFTWARE_RASTER", "1", 1);
        else
            unsetenv("TARMIVA_SOFTWARE_RASTER");
        view_ = View::create("widgets", Size(kWidth, kHeight), kind);
        unsetenv("TARMIVA_SOFTWARE_RASTER");
        ASSERT_TRUE(view_);
        view_->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::ShowAll);
        director_ = Director::getInstance();
        director_->setView(view_.get());
        director_->setClearColor(Color4F(0, 0, 0, 1));
        scene_ = Scene::create();
        director_->runWithScene(scene_);
    }
    void tearDownScene() {
        Director::destroyInstance();
        view_ = nullptr;
        AutoreleasePool::getInstance().drain();
    }

    /// One frame of `dt` seconds.
    void step(float dt = 1.0f / 60.0f) { director_->step(dt); }
    /// Frames of 1/60 s covering `seconds`.
    void run(float seconds) {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) step();
    }

    // Touches, design points.
    RefPtr<Touch> touchDown(int id, Vec2 p) {
        RefPtr<Touch> touch = Touch::create(id, p);
        dispatch(EventTouch::EventCode::Began, touch.get());
        return touch;
    }
    void touchMove(const RefPtr<Touch>& touch, Vec2 p) {
        touch->setLocation(p);
        dispatch(EventTouch::EventCode::Moved, touch.get());
    }
    void touchUp(const RefPtr<Touch>& touch, Vec2 p) {
        touch->setLocation(p);
        dispatch(EventTouch::EventCode::Ended, touch.get());
    }
    void touchCancel(const RefPtr<Touch>& touch) {
        dispatch(EventTouch::EventCode::Cancelled, touch.get());
    }
    void tap(Vec2 p, int id = 0) { touchUp(touchDown(id, p), p); }
    /// A finger going from `from` to `to` in `steps` moves, one frame apart; returns the
    /// touch (still down unless `release`).
    RefPtr<Touch> drag(Vec2 from, Vec2 to, int steps, bool release = true, int id = 0) {
        RefPtr<Touch> touch = touchDown(id, from);
        for (int i = 1; i <= steps; ++i) {
            step();
            touchMove(touch,
                      from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        if (release) touchUp(touch, to);
        return touch;
    }

    /// The pixel under design point (x, y) of the last frame.
    Color4B at(float x, float y) {
        Vec2 p = view_->convertDesignToPixel(Vec2(x, y));
        Color4B c;
        EXPECT_TRUE(
            view_->getRenderer()->readPixel(static_cast<int>(p.x), static_cast<int>(p.y), &c));
        return c;
    }

    RefPtr<View> view_;
    Director* director_ = nullptr;
    Scene* scene_ = nullptr;  // kept alive by the director

private:
    void dispatch(EventTouch::EventCode code, Touch* touch) {
        director_->getEventDispatcher()->dispatchTouches(code, std::vector<Touch*>{touch});
    }
};

/// Input tests: no pixels.
class InputTest : public ::testing::Test, public SceneFixture {
protected:
    void SetUp() override { setUpScene(BackendKind::Null); }
    void TearDown() override { tearDownScene(); }
};

/// Drawing tests, on the GL path ("gl") and SDL's software rasteriser ("raster").
class DrawTest : public ::testing::TestWithParam<std::string>, public SceneFixture {
protected:
    void SetUp() override {
        setUpScene(BackendKind::Software, GetParam() == "raster");
        if (HasFatalFailure()) return;
        ASSERT_TRUE(view_->getRenderer()->getBackend()->hasPixels());
    }
    void TearDown() override { tearDownScene(); }
};

inline std::string backendName(const ::testing::TestParamInfo<std::string>& info) {
    return info.param;
}

}  // namespace engine::test
