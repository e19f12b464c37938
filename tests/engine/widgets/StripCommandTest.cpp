// Triangle strips issued by a node through a strip command, on real pixels: additive against
// normal blending, per-vertex colours, and a repeat-wrapped texture along the strip.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "engine/scene/Node.h"
#include "engine/widgets/CustomCommand.h"
#include "engine/widgets/DrawNode.h"
#include "engine/widgets/LineStrip.h"
#include "engine/widgets/StripCommand.h"

namespace engine::test {
namespace {

// A node that draws one widened line the way the path drawing does: centre line, strip
// vertices, texture coordinates (0, v) and (1, v), colours per vertex, through a custom command.
class StripNode : public Node {
public:
    // The node goes to the autorelease pool, so a caller has to add it to a parent, as SetUp does
    // at once, or it goes away when the pool drains.
    static StripNode* create() {
        auto* node = new StripNode();
        node->init();
        node->autorelease();
        return node;
    }
    std::vector<Vec2> centres;
    // drawStrip reads colours[k] for each centre without a bounds check, so this must hold at
    // least as many entries as centres before the node is drawn.
    std::vector<Color4B> colours;  // one per centre point
    float width = 20.0f;
    // At 0 every vertex gets v = 0; at 1/70 the texture runs through once per 70 points of length.
    float textureScale = 0.0f;  // texture coordinate per point of length
    // A plain pointer: each test holds the texture in its own RefPtr across its step() calls.
    Texture2D* texture = nullptr;
    BlendFunc blend = BlendFunc::additive();

    // Nothing is drawn here directly; the strip is built when the command's function is called.
    // The lambda captures this and the command is a member, so both stay valid for as long as the
    // node lives.
    void draw(Renderer* renderer, const AffineTransform& transform, uint32_t flags) override {
        command_.init(0.0f, transform, flags);
        command_.setFunction(
            [this](Renderer* r, const AffineTransform& t, uint32_t) { drawStrip(r, t); });
        command_.submit(renderer);
    }

private:
    void drawStrip(Renderer* renderer, const AffineTransform& transform) {
        size_t n = centres.size();
        // Each centre point k yields two vertices, 2k and 2k + 1, one on either edge. The arrays
        // must have their full size before widen and the loop write into them.
        vertices_.resize(2 * n);
        colors_.resize(2 * n);
        texCoords_.resize(2 * n);
        LineStrip::widen(centres.data(), n, width, vertices_.data());
        float along = 0.0f;
        for (size_t k = 0; k < n; ++k) {
            // Length is summed segment by segment, so v follows distance and not point count:
            // centres at x = 20, 160 and 300 give 0, 140 and 280.
            if (k > 0) along += centres[k].distance(centres[k - 1]);
            // Both edges share the colour of their centre, so colour changes along the strip but
            // not across it.
            colors_[2 * k] = colors_[2 * k + 1] = colours[k];
            texCoords_[2 * k] = Vec2(0.0f, along * textureScale);
            texCoords_[2 * k + 1] = Vec2(1.0f, along * textureScale);
        }
        strip_.setTransform(transform);
        strip_.setTexture(texture);
        strip_.setBlendFunc(blend);
        strip_.draw(renderer, vertices_.data(), colors_.data(), texCoords_.data(), 2 * n);
    }
    CustomCommand command_;
    StripCommand strip_;
    std::vector<Vec2> vertices_;
    std::vector<Color4B> colors_;
    std::vector<Vec2> texCoords_;
};

class StripCommandTest : public DrawTest {
protected:
    void SetUp() override {
        DrawTest::SetUp();
        // Added before the strip at the same default order, so it is drawn first and the strip
        // blends over it.
        if (HasFatalFailure()) return;
        // A grey ground to blend on.
        DrawNode* ground = DrawNode::create();
        ground->drawSolidRect(Vec2(0, 0), Vec2(kWidth, kHeight),
                              Color4F(100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1));
        scene_->addChild(ground);
        strip_ = StripNode::create();
        scene_->addChild(strip_);
    }
    StripNode* strip_ = nullptr;  // kept alive by the scene
};

TEST_P(StripCommandTest, AdditiveAddsToTheGroundNormalMixesWithIt) {
    RefPtr<Texture2D> white = makeSolidTexture(4, 4, Color4B(255, 255, 255, 255));
    strip_->texture = white.get();
    strip_->centres = {{20, 60}, {160, 60}, {300, 60}};
    strip_->colours.assign(3, Color4B(200, 0, 0, 128));
    struct Case {
        const char* name;
        BlendFunc blend;
        Color4B expected;
    };
    // Green and blue tell the modes apart: the source has none, so additive leaves them at 100
    // while normal blending halves them to 50.
    const Case cases[] = {
        {"additive", BlendFunc::additive(), Color4B(200, 100, 100, 255)},  // 100 + 200 × 0.5
        {"normal", BlendFunc::alphaNonPremultiplied(),
         Color4B(150, 50, 50, 255)},  // halfway between
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The blend is read afresh at each draw, so one node serves both cases.
        strip_->blend = c.blend;
        step();
        EXPECT_TRUE(colorNear(at(100.5f, 60.5f), c.expected));
        EXPECT_TRUE(colorNear(at(100.5f, 68.5f), c.expected));  // 8 of the 10 either side
        // The ground must be untouched 13.5 points from the centre line, past the half width of
        // 10, and below at x = 10.5, before the strip starts at 20.
        EXPECT_TRUE(colorNear(at(100.5f, 73.5f), Color4B(100, 100, 100, 255)));
        EXPECT_TRUE(colorNear(at(10.5f, 60.5f), Color4B(100, 100, 100, 255)));
    }
}

TEST_P(StripCommandTest, ColoursFollowTheVerticesAlongTheStrip) {
    RefPtr<Texture2D> white = makeSolidTexture(4, 4, Color4B(255, 255, 255, 255));
    strip_->texture = white.get();
    strip_->blend = BlendFunc::alphaNonPremultiplied();
    strip_->centres = {{20, 120}, {300, 120}};
    strip_->colours = {Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)};
    step();
    // At x = 40.5 the strip is 20.5 / 280, about 7 %, of the way along, giving red near 236 and
    // blue near 19; x = 160.5 is almost exactly halfway.
    Color4B left = at(40.5f, 120.5f), middle = at(160.5f, 120.5f), right = at(280.5f, 120.5f);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 55);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 55);
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
}

TEST_P(StripCommandTest, RepeatWrappedTextureRepeatsAlongTheLength) {
    // 8 rows: the top half red, the bottom half green; repeating every 70 points of length.
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            Color4B c = y < 4 ? Color4B(255, 0, 0, 255) : Color4B(0, 255, 0, 255);
            bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
        }
    RefPtr<Texture2D> stripes = Texture2D::createWithRGBA(bytes.data(), 8, 8);
    // Repeat is needed because v runs from 0 to 4 here; nearest filtering keeps the border between
    // red and green hard.
    stripes->setTexParameters(TextureFilter::Nearest, TextureFilter::Nearest, TextureWrap::Repeat,
                              TextureWrap::Repeat);
    strip_->texture = stripes.get();
    strip_->textureScale = 1.0f / 70.0f;
    strip_->blend = BlendFunc::alphaNonPremultiplied();
    strip_->centres = {{20, 180}, {300, 180}};  // 280 long: four periods
    strip_->colours.assign(2, Color4B(255, 255, 255, 255));
    step();
    for (int period = 0; period < 4; ++period) {
        SCOPED_TRACE(period);
        // The samples sit at 17.5 / 70 = 0.25 and 52.5 / 70 = 0.75 of a period, the middles of the
        // red and green bands, farthest from any border.
        float x0 = 20.0f + 70.0f * static_cast<float>(period);
        EXPECT_TRUE(colorNear(at(x0 + 17.5f, 180.5f), Color4B(255, 0, 0, 255)));
        EXPECT_TRUE(colorNear(at(x0 + 52.5f, 180.5f), Color4B(0, 255, 0, 255)));
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, StripCommandTest, ::testing::Values("gl", "raster"),
                         backendName);

}  // namespace
}  // namespace engine::test
