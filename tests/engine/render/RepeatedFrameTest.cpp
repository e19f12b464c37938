// A frame that is the same picture as the last one drawn is not drawn again; any change that
// alters the picture (geometry, a texture's pixels or filter, blending, clipping, the clear
// colour, the frame size) draws it.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "PixelTestSupport.h"

namespace engine::test {
namespace {

struct Scene {
    Renderer* renderer;
    Texture2D* textures[2];
    float x = 10.0f;  // the first quad's left edge
    int texture = 0;  // which texture the first quad shows
    BlendFunc blend = BlendFunc::alphaNonPremultiplied();
    bool clipped = false;
    Color4F clear{0, 0, 0, 1};

    void draw() {
        renderer->setClearColor(clear);
        renderer->beginFrame();
        Vertex quad[4];
        if (clipped) renderer->pushClipRect(Rect(0, 0, 30, 30));
        fillQuad(quad, Rect(x, 10, 20, 20), Color4B(255, 255, 255, 255));
        renderer->drawQuad(textures[texture], blend, quad);
        if (clipped) renderer->popClipRect();
        fillQuad(quad, Rect(50, 50, 20, 20), Color4B(0, 0, 255, 128));
        renderer->drawQuad(nullptr, BlendFunc::alphaNonPremultiplied(), quad);
        renderer->endFrame();
    }
};

TEST(RepeatedFrame, OnlyTheSamePictureIsNotDrawnAgain) {
    RefPtr<View> view = View::create("repeat", Size(100, 100), BackendKind::Null);
    ASSERT_TRUE(view);
    Renderer* renderer = view->getRenderer();
    renderer->setCountsFill(true);
    const Color4B red(255, 0, 0, 255), green(0, 255, 0, 128);
    RefPtr<Texture2D> a = makeTexture(2, 2, {red, red, red, red});
    RefPtr<Texture2D> b = makeTexture(2, 2, {red, red, red, red});  // the same pixels
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;  // none: the same frame again
        bool repeated;
    };
    const std::vector<Case> cases = {
        {"nothing changed", {}, true},
        {"a quad moved a little", [](Scene& s) { s.x += 0.01f; }, false},
        {"another texture with the same pixels", [](Scene& s) { s.texture = 1; }, false},
        {"the texture's pixels changed",
         [&](Scene&) { a->updatePixels(std::vector<uint8_t>(16, 200), 2, 2); }, false},
        {"the texture's filter changed", [&](Scene&) { a->setAntiAliasTexParameters(); }, false},
        {"the blend changed", [](Scene& s) { s.blend = BlendFunc::additive(); }, false},
        {"a clip was added", [](Scene& s) { s.clipped = true; }, false},
        {"the clear colour changed", [](Scene& s) { s.clear = Color4F(0, 0, 0.5f, 1); }, false},
        {"the frame was resized", [&](Scene&) { renderer->setViewport(1, 1, Vec2(), 120, 100); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renderer->beginFrame();  // an empty frame between the cases
        renderer->endFrame();
        Scene scene{renderer, {a.get(), b.get()}};
        scene.draw();
        EXPECT_FALSE(renderer->wasFrameRepeated());
        if (c.change) c.change(scene);
        scene.draw();
        EXPECT_EQ(renderer->wasFrameRepeated(), c.repeated);
        EXPECT_EQ(renderer->getDrawCallCount(), c.repeated ? 0u : 2u);
        EXPECT_EQ(renderer->getFilledPixels() == 0.0, c.repeated);
        renderer->setViewport(1, 1, Vec2(), 100, 100);
        a->setAliasTexParameters();
    }
    view = nullptr;
    AutoreleasePool::getInstance().drain();
}

// The device keeps the picture of a frame that was not drawn again.
TEST_P(PixelTest, ARepeatedFrameStillShowsItsPicture) {
    RefPtr<Texture2D> texture = makeTexture(2, 2,
                                            {Color4B(255, 0, 0, 255), Color4B(255, 0, 0, 255),
                                             Color4B(255, 0, 0, 255), Color4B(255, 0, 0, 255)});
    for (int frame = 0; frame < 3; ++frame) {
        renderer_->beginFrame();
        Vertex quad[4];
        fillQuad(quad, Rect(8, 8, 16, 16), Color4B(255, 255, 255, 255));
        renderer_->drawQuad(texture.get(), BlendFunc::alphaNonPremultiplied(), quad);
        renderer_->endFrame();
        EXPECT_EQ(renderer_->wasFrameRepeated(), frame > 0);
        EXPECT_TRUE(colorNear(at(16, 16), Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(colorNear(at(40, 40), Color4B(0, 0, 0, 255)));
    }
}

}  // namespace
}  // namespace engine::test
