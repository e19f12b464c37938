// Sprites (and a colour layer under them) on real pixels: placement, a rotated and scaled child,
// opacity and colour, additive blending, flips, a tiled background, and the frames of a sprite
// sheet (rotated and trimmed).
#include <gtest/gtest.h>

#include "PixelTestSupport.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace engine::test {
namespace {

// Builds small trees of sprites under one root node, draws them through the renderer and compares
// single pixels with the colours expected there, once for each backend name. The base fixture
// brings the renderer and the pixel reads; the one here adds the root, a texture with four
// differently coloured quadrants, which shows up any turn or flip, and a plain grey one. A test
// sets up its nodes, calls render and only then samples. The y axis points up, and samples sit at
// half coordinates, the centres of pixels.
const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255), kGrey(100, 100, 100, 255);

class SpritePixelTest : public PixelTest {
protected:
    // The base set-up runs first and the base tear-down last, so the nodes and textures made here
    // live within the lifetime of the base fixture's renderer.
    void SetUp() override {
        PixelTest::SetUp();
        FileUtils::getInstance()->setSearchPaths(
            {std::string(TARMIVA_FIXTURES_DIR) + "/engine/sheet"});
        root_ = Node::create();
        quadrants_ = makeQuadrants(16, kRed, kGreen, kBlue, kWhite);
        grey_ = makeQuadrants(2, kGrey, kGrey, kGrey, kGrey);
    }
    void TearDown() override {
        // The tree and the textures are let go before the singletons and the base fixture are
        // taken down.
        root_ = nullptr;
        quadrants_ = nullptr;
        grey_ = nullptr;
        SpriteFrameCache::destroyInstance();
        Director::destroyInstance();
        FileUtils::destroyInstance();
        PixelTest::TearDown();
    }
    void render() {
        renderer_->beginFrame();
        // Starting from the identity transform makes the root's space the frame's own, so
        // positions given to its direct children are the coordinates sampled later.
        root_->visit(renderer_, AffineTransform::identity(), 0);
        renderer_->endFrame();
    }
    /// An opaque grey colour layer over the whole frame, under everything else.
    void addGreyBackground() { root_->addChild(LayerColor::create(kGrey, kWidth, kHeight), -1); }

    RefPtr<Node> root_;
    RefPtr<Texture2D> quadrants_;
    RefPtr<Texture2D> grey_;
};

TEST_P(SpritePixelTest, SpriteLandsOnItsPixelsTheRightWayUp) {
    Sprite* sprite = Sprite::createWithTexture(quadrants_.get());
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    sprite->setPosition(20, 20);  // anchor at the centre: covers (12, 12)-(28, 28)
    root_->addChild(sprite);
    render();
    EXPECT_TRUE(colorNear(at(14.5f, 25.5f), kRed));
    EXPECT_TRUE(colorNear(at(25.5f, 25.5f), kGreen));
    EXPECT_TRUE(colorNear(at(14.5f, 14.5f), kBlue));
    EXPECT_TRUE(colorNear(at(25.5f, 14.5f), kWhite));
    // These four samples lie half a pixel outside each edge, so a sprite one pixel too large or
    // out of place is caught.
    EXPECT_TRUE(colorNear(at(11.5f, 20.5f), kBlack));
    EXPECT_TRUE(colorNear(at(28.5f, 20.5f), kBlack));
    EXPECT_TRUE(colorNear(at(20.5f, 28.5f), kBlack));
    EXPECT_TRUE(colorNear(at(20.5f, 11.5f), kBlack));
}

TEST_P(SpritePixelTest, RotatedAndScaledChildFollowsItsParent) {
    Sprite* parent = Sprite::createWithTexture(grey_.get());
    parent->setScale(8);  // 16 × 16 around its position
    parent->setPosition(40, 24);
    root_->addChild(parent);
    // At the parent's centre (its space is 2 × 2 points, scaled by 8), turned 90° clockwise;
    // 16 texels × 0.0625 × 8 = 8 pixels wide on screen.
    Sprite* child = Sprite::createWithTexture(quadrants_.get());
    child->setPosition(1, 1);
    child->setRotation(90);
    child->setScale(0.0625f);
    parent->addChild(child);
    render();
    // Turned clockwise: the top-left (red) goes to the top-right, bottom-left (blue) to the
    // top-left, white to the bottom-left, green to the bottom-right. It covers (36, 20)-(44, 28).
    EXPECT_TRUE(colorNear(at(38.5f, 26.5f), kBlue));
    EXPECT_TRUE(colorNear(at(42.5f, 26.5f), kRed));
    EXPECT_TRUE(colorNear(at(42.5f, 21.5f), kGreen));
    EXPECT_TRUE(colorNear(at(38.5f, 21.5f), kWhite));
    // This point lies between the parent's left edge at x = 32 and the child's at 36; the next one
    // is left of both and has to show the clear colour.
    EXPECT_TRUE(colorNear(at(34.5f, 24.5f), kGrey));  // the parent around it
    EXPECT_TRUE(colorNear(at(30.5f, 24.5f), kBlack));
}

TEST_P(SpritePixelTest, OpacityColourAndAdditiveBlend) {
    addGreyBackground();
    RefPtr<Texture2D> white = makeQuadrants(2, kWhite, kWhite, kWhite, kWhite);
    struct Case {
        const char* name;
        float x;
        Color4B expected;
    };
    // Half-transparent red; red at half opacity through a cascading parent; additive red at
    // half opacity; green by colour on a white texture.
    Sprite* half = Sprite::createWithTexture(white.get());
    half->setColor(Color3B(255, 0, 0));
    half->setOpacity(128);
    half->setPosition(8, 24);
    // Scaled by 4, the 2 × 2 texture covers 8 pixels. The sprites centred at x = 8, 24, 40 and 56
    // therefore leave gaps of 8 pixels, and the sample at 16.5 sees the grey layer alone.
    half->setScale(4);
    root_->addChild(half);

    Node* fading = Node::create();
    // Without cascading, the parent's opacity would not reach the child, whose own opacity is left
    // alone. The parent is a plain node, so the child is what shows the effect.
    fading->setCascadeOpacityEnabled(true);
    fading->setOpacity(128);
    root_->addChild(fading);
    Sprite* cascaded = Sprite::createWithTexture(white.get());
    cascaded->setColor(Color3B(255, 0, 0));
    cascaded->setPosition(24, 24);
    cascaded->setScale(4);
    fading->addChild(cascaded);

    Sprite* additive = Sprite::createWithTexture(white.get());
    additive->setColor(Color3B(255, 0, 0));
    additive->setOpacity(128);
    additive->setBlendFunc(BlendFunc::additive());
    additive->setPosition(40, 24);
    additive->setScale(4);
    root_->addChild(additive);

    Sprite* tinted = Sprite::createWithTexture(white.get());
    tinted->setColor(Color3B(0, 255, 0));
    tinted->setPosition(56, 24);
    tinted->setScale(4);
    root_->addChild(tinted);
    render();

    // Opacity 128 is about 0.502. Over grey 100, red gives 255 × 0.502 + 100 × 0.498 = 178, and
    // the other channels keep 100 × 0.498 = 50. Additive blending leaves the grey whole and adds
    // 128 to red alone: 228, 100, 100.
    const Case cases[] = {
        {"half transparent", 8.5f, Color4B(178, 50, 50, 255)},
        {"cascaded opacity", 24.5f, Color4B(178, 50, 50, 255)},
        {"additive", 40.5f, Color4B(228, 100, 100, 255)},
        {"coloured", 56.5f, kGreen},
        {"colour layer", 16.5f, kGrey},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(colorNear(at(c.x, 24.5f), c.expected));
    }
}

TEST_P(SpritePixelTest, FlipsMirrorThePicture) {
    Sprite* flippedX = Sprite::createWithTexture(quadrants_.get());
    flippedX->setFlippedX(true);
    flippedX->setPosition(16, 24);
    root_->addChild(flippedX);
    Sprite* flippedY = Sprite::createWithTexture(quadrants_.get());
    flippedY->setFlippedY(true);
    flippedY->setPosition(48, 24);
    root_->addChild(flippedY);
    render();
    // The left sprite covers x from 8 to 24 and swaps its columns, so green moves to the top-left.
    // The right one covers 40 to 56 and swaps its rows, which brings blue to the top-left.
    EXPECT_TRUE(colorNear(at(12.5f, 28.5f), kGreen));
    EXPECT_TRUE(colorNear(at(20.5f, 28.5f), kRed));
    EXPECT_TRUE(colorNear(at(12.5f, 19.5f), kWhite));
    EXPECT_TRUE(colorNear(at(44.5f, 28.5f), kBlue));
    EXPECT_TRUE(colorNear(at(44.5f, 19.5f), kRed));
    EXPECT_TRUE(colorNear(at(52.5f, 19.5f), kGreen));
}

// The background recipe: a repeat-wrapped texture, a texture rect 2.5 × 1.5 times its size.
TEST_P(SpritePixelTest, TextureRectLargerThanARepeatingTextureTilesIt) {
    // Repeat wrapping makes texture coordinates past 1 start the picture again, and nearest
    // filtering keeps the quadrant edges sharp. The texture is made anew in SetUp, so these
    // settings do not reach other tests.
    quadrants_->setTexParameters(TextureFilter::Nearest, TextureFilter::Nearest,
                                 TextureWrap::Repeat, TextureWrap::Repeat);
    Sprite* tiled = Sprite::createWithTexture(quadrants_.get());
    tiled->setAnchorPoint(Vec2(0, 0));
    tiled->setPosition(0, 0);
    tiled->setTextureRect(Rect(0, 0, 40, 24));
    EXPECT_EQ(tiled->getContentSize(), Size(40, 24));
    tiled->setScale(1.5f);  // 60 × 36 on screen, each texel quadrant 12 × 12
    root_->addChild(tiled);
    render();
    // Steps through the middle of each quadrant on screen, five columns by three rows.
    for (float x = 6; x < 60; x += 12) {
        for (float y = 6; y < 36; y += 12) {
            // One period is 16 texels × 1.5 = 24 pixels, and v runs down from the top edge at y =
            // 36. At x = 18, y = 6, u is 0.75 and v is 1.25, whose fraction is 0.25: the right
            // column and the top row, so green.
            float u = x / 24.0f, v = (36.0f - y) / 24.0f;  // periods from the sprite's top-left
            bool right = u - std::floor(u) >= 0.5f, bottom = v - std::floor(v) >= 0.5f;
            SCOPED_TRACE("at " + std::to_string(x) + ", " + std::to_string(y));
            EXPECT_TRUE(colorNear(at(x + 0.5f, y + 0.5f),
                                  bottom ? (right ? kWhite : kBlue) : (right ? kGreen : kRed)));
        }
    }
    EXPECT_TRUE(colorNear(at(62.5f, 10.5f), kBlack));
    EXPECT_TRUE(colorNear(at(10.5f, 38.5f), kBlack));
    // One draw call shows that the tiling comes from the texture coordinates of a single quad, not
    // from a quad for each tile.
    EXPECT_EQ(renderer_->getDrawCallCount(), 1u);
}

// The same sheet in two packer formats: a plain, a rotated and a trimmed frame each land on
// the right pixels.
TEST_P(SpritePixelTest, SheetFramesRotatedAndTrimmedRenderAtTheirPlace) {
    for (const char* sheet : {"sheet-format2.plist", "sheet-format3.plist"}) {
        SCOPED_TRACE(sheet);
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet));
        EXPECT_TRUE(cache->isSpriteFramesWithFileLoaded(sheet));
        // On the second pass this takes away the sprites of the first sheet, which would otherwise
        // be drawn along with the new ones.
        root_->removeAllChildren();

        Sprite* plain = Sprite::createWithSpriteFrameName("plain.png");
        ASSERT_TRUE(plain);
        plain->setAnchorPoint(Vec2(0, 0));
        plain->setScale(2);  // (0, 0)-(16, 16)
        root_->addChild(plain);

        Sprite* rotated = Sprite::createWithSpriteFrameName("rotated.png");
        ASSERT_TRUE(rotated);
        // The content size is that of the upright picture, although the frame lies turned in the
        // sheet.
        EXPECT_EQ(rotated->getContentSize(), Size(8, 4));
        rotated->setAnchorPoint(Vec2(0, 0));
        rotated->setPosition(20, 0);
        rotated->setScale(4);  // (20, 0)-(52, 16)
        root_->addChild(rotated);

        Sprite* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");
        ASSERT_TRUE(trimmed);
        EXPECT_EQ(trimmed->getContentSize(), Size(16, 16));
        trimmed->setAnchorPoint(Vec2(0, 0));
        trimmed->setPosition(20, 24);  // untrimmed (20, 24)-(36, 40); picture in its top-right
        root_->addChild(trimmed);
        render();

        EXPECT_TRUE(colorNear(at(3.5f, 12.5f), kRed));
        EXPECT_TRUE(colorNear(at(12.5f, 12.5f), kGreen));
        EXPECT_TRUE(colorNear(at(3.5f, 3.5f), kBlue));
        EXPECT_TRUE(colorNear(at(12.5f, 3.5f), kWhite));

        // At 32 × 16 pixels the quadrants meet at (36, 8). The colours come out in the same places
        // as for the plain frame, so the turn in the sheet has been undone.
        EXPECT_TRUE(colorNear(at(25.5f, 12.5f), kRed));
        EXPECT_TRUE(colorNear(at(46.5f, 12.5f), kGreen));
        EXPECT_TRUE(colorNear(at(25.5f, 3.5f), kBlue));
        EXPECT_TRUE(colorNear(at(46.5f, 3.5f), kWhite));

        // The 8 × 8 picture sits 8 points in from the left and from the bottom, so it covers (28,
        // 32)-(36, 40). The two samples lie near opposite corners of it and both have to be green.
        EXPECT_TRUE(colorNear(at(31.5f, 35.5f), kGreen));
        EXPECT_TRUE(colorNear(at(34.5f, 32.5f), kGreen));
        EXPECT_TRUE(colorNear(at(23.5f, 35.5f), kBlack));  // top-left quarter: trimmed away
        EXPECT_TRUE(colorNear(at(31.5f, 27.5f), kBlack));  // bottom-right quarter

        // Both sheets use the same frame names, so each pass removes its own; the next pass then
        // cannot find a frame of this one. The sprites still under the root keep their frames
        // alive until they are removed.
        cache->removeSpriteFramesFromFile(sheet);
        EXPECT_EQ(cache->getSpriteFrameByName("plain.png"), nullptr);
        EXPECT_FALSE(cache->isSpriteFramesWithFileLoaded(sheet));
    }
}

// Each test of the suite runs once per value, and backendName makes the suffix that tells the two
// runs apart in the test names.
INSTANTIATE_TEST_SUITE_P(Rasterisers, SpritePixelTest, ::testing::Values("gl", "raster"),
                         backendName);

}  // namespace
}  // namespace engine::test
