// Labels with a real TrueType font (DejaVu Sans, tests/fixtures/engine/fonts): creation and
// its failures, layout and content size, and real pixels on the software backend.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/io/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr const char* kFont = "DejaVuSans.ttf";
/// U+2588 FULL BLOCK: one solid rectangle, so edges of fill, outline and shadow are easy to find.
constexpr const char* kBlock = "\xE2\x96\x88";

class LabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance()->setSearchPaths(
            {std::string(TARMIVA_FIXTURES_DIR) + "/engine/fonts"});
    }
    void TearDown() override {
        Director::destroyInstance();
        FontCache::destroyInstance();
        FileUtils::destroyInstance();
    }

    /// A software view of 400 × 200 design points, `scale` pixels per point, over a blue layer.
    Scene* softwareScene(int scale = 1) {
        frameW_ = 400 * scale;
        frameH_ = 200 * scale;
        View* view = View::create("labels", Size(frameW_, frameH_), BackendKind::Software);
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        view->setDesignResolutionSize(400, 200, ResolutionPolicy::ShowAll);
        Director::getInstance()->setView(view);
        Scene* scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B(0, 0, 255, 255), 400, 200));
        Director::getInstance()->runWithScene(scene);
        return scene;
    }

    Color4B pixel(int x, int y) {
        Color4B c{};
        EXPECT_TRUE(Director::getInstance()->getRenderer()->readPixel(x, y, &c)) << x << "," << y;
        return c;
    }

    static bool isWhite(Color4B c) { return c.r > 200 && c.g > 200 && c.b > 200; }
    static bool isBlack(Color4B c) { return c.r < 50 && c.g < 50 && c.b < 50; }
    static bool isRed(Color4B c) { return c.r > 200 && c.g < 50 && c.b < 50; }
    static bool isBlue(Color4B c) { return c.r < 50 && c.g < 50 && c.b > 200; }

    /// Bounding box (pixels, rows top-down) of the pixels matching `pred`; w = 0 when none.
    template <typename Pred>
    Rect bbox(Pred pred) {
        int minX = 1 << 20, minY = 1 << 20, maxX = -1, maxY = -1;
        for (int y = 0; y < frameH_; ++y) {
            for (int x = 0; x < frameW_; ++x) {
                if (!pred(pixel(x, y))) continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        if (maxX < 0) return Rect();
        return Rect(minX, minY, maxX - minX + 1, maxY - minY + 1);
    }

    int frameW_ = 400, frameH_ = 200;
};

TEST_F(LabelTest, MissingOrBrokenFontGivesNull) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Label::createWithTTF("hi", "NoSuchFont.ttf", 20), nullptr);
    EXPECT_EQ(Label::createWithTTF("hi", "NotAFont.ttf", 20), nullptr);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("NoSuchFont.ttf"), std::string::npos) << err;
    EXPECT_NE(err.find("NotAFont.ttf"), std::string::npos) << err;

    // A label whose font cannot be changed keeps the one it has.
    Label* label = Label::createWithTTF("hi", kFont, 20);
    ASSERT_NE(label, nullptr);
    const Size before = label->getContentSize();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(label->setFont("NoSuchFont.ttf", 40));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(label->getFontFile(), kFont);
    EXPECT_EQ(label->getContentSize(), before);

    // A label made without a font is empty until it gets one.
    Label* empty = Label::create();
    empty->setString("text");
    EXPECT_EQ(empty->getContentSize(), Size::zero());
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_TRUE(empty->setFont(kFont, 30));
    EXPECT_GT(empty->getContentSize().width, 0.0f);
}

TEST_F(LabelTest, ContentSizeFollowsTextOutlineLinesAndBox) {
    Label* label = Label::createWithTTF("Tarmiva", kFont, 20);
    ASSERT_NE(label, nullptr);
    const Size plain = label->getContentSize();
    EXPECT_GT(plain.width, 40.0f);
    EXPECT_NEAR(plain.height, 24.0f, 2.0f);  // one line of a 20-point font
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));

    label->enableOutline(Color4B(0, 0, 0, 255), 3);
    EXPECT_EQ(label->getContentSize(), Size(plain.width + 6, plain.height + 6));
    label->disableOutline();
    EXPECT_EQ(label->getContentSize(), plain);

    // A shadow draws outside the box: the content size stays, the texture rect grows.
    label->enableShadow(Color4B(0, 0, 0, 124), Vec2(0, -5), 2);
    EXPECT_EQ(label->getContentSize(), plain);
    const Rect tex = label->getTextureRect();
    EXPECT_EQ(tex.getMinY(), -7.0f);
    EXPECT_EQ(tex.getMaxY(), std::ceil(plain.height));

    label->setString("Tarmiva\nTarmiva\nTarmiva");
    EXPECT_EQ(label->getLineCount(), 3u);
    EXPECT_EQ(label->getContentSize().width, plain.width);
    EXPECT_NEAR(label->getContentSize().height, plain.height + 2 * label->getLineHeight(), 0.01);

    // Wrapping at a fixed width; the box is the content size.
    label->setString("one two three four five six");
    label->setDimensions(90, 0);
    EXPECT_GT(label->getLineCount(), 2u);
    EXPECT_EQ(label->getContentSize().width, 90.0f);
    label->setDimensions(90, 200);
    EXPECT_EQ(label->getContentSize(), Size(90, 200));

    // Broken UTF-8 from a data file is drawn as best it can be, never a crash; also when a
    // word has to be broken between characters.
    label->setString("\xff\xfe broken \xc3 tail \xe2\x96");
    EXPECT_GT(label->getContentSize().height, 0.0f);
    EXPECT_NE(label->getTexture(), nullptr);
    label->setDimensions(10, 0);
    label->setString("\xe2\x96\x88\xe2\x96\x88\xe2\x96\x88\xc3");
    EXPECT_GE(label->getLineCount(), 2u);
    EXPECT_NE(label->getTexture(), nullptr);

    label->setString("");
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), Size::zero());
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, ShrinkToFitKeepsTheTextInsideTheBox) {
    LabelStyle style;
    style.fontFile = kFont;
    style.fontSize = 40;
    style.outlineWidth = 2;
    style.dimensions = Size(1000, 160);
    style.overflow = LabelOverflow::Shrink;
    const std::string text =
        "Draw a path from each aircraft to the runway of its colour and keep them apart: the first "
        "crash ends the game, so watch the warnings and plan the approach before the field fills "
        "up.";
    Label* fits = Label::createWithStyle("Short text", style);
    ASSERT_NE(fits, nullptr);
    EXPECT_EQ(fits->getRenderedFontSize(), 40.0f);

    style.dimensions = Size(400, 100);
    Label* label = Label::createWithStyle(text, style);
    ASSERT_NE(label, nullptr);
    const float shrunk = label->getRenderedFontSize();
    EXPECT_LT(shrunk, 40.0f);
    EXPECT_GE(shrunk, 1.0f);
    EXPECT_EQ(label->getContentSize(), Size(400, 100));
    const float used =
        label->getLineHeight() * static_cast<float>(label->getLineCount() - 1) + shrunk * 1.2f;
    EXPECT_LE(used, 100.0f + 4.0f);
    // A taller box lets the text stay larger.
    label->setDimensions(400, 100 + 60);
    EXPECT_GT(label->getRenderedFontSize(), shrunk);

    // Without shrinking the font keeps its size and the text is cut.
    label->setOverflow(LabelOverflow::None);
    EXPECT_EQ(label->getRenderedFontSize(), 40.0f);
}

TEST_F(LabelTest, OutlineAndShadowLandOnTheExpectedPixels) {
    Scene* scene = softwareScene();
    ASSERT_NE(scene, nullptr);
    Label* label = Label::createWithTTF(kBlock, kFont, 40);
    ASSERT_NE(label, nullptr);
    label->enableOutline(Color4B(0, 0, 0, 255), 4);
    label->enableShadow(Color4B(255, 0, 0, 255), Vec2(8, -8), 0);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(100, 50);
    scene->addChild(label);
    Director::getInstance()->step(1.0f / 60.0f);

    const Size size = label->getContentSize();
    const Rect white = bbox(isWhite);
    const Rect black = bbox(isBlack);
    const Rect red = bbox(isRed);
    ASSERT_GT(white.size.width, 10.0f);
    // The outline rings the fill by its width on every side.
    EXPECT_NEAR(black.getMinX(), white.getMinX() - 4, 1.0);
    EXPECT_NEAR(black.getMaxX(), white.getMaxX() + 4, 1.0);
    EXPECT_NEAR(black.getMinY(), white.getMinY() - 4, 1.0);
    EXPECT_NEAR(black.getMaxY(), white.getMaxY() + 4, 1.0);
    // The shadow is the outlined glyph moved 8 right and 8 down (y up is 8 down on screen).
    EXPECT_NEAR(red.getMaxX(), black.getMaxX() + 8, 1.0);
    EXPECT_NEAR(red.getMaxY(), black.getMaxY() + 8, 1.0);
    // Everything lies inside the content box (pixels: x from 100, bottom row at 200 - 50),
    // except the shadow's reach.
    EXPECT_GE(black.getMinX(), 100.0f - 0.5f);
    EXPECT_LE(black.getMaxX(), 100.0f + size.width + 0.5f);
    EXPECT_LE(black.getMaxY(), 150.0f + 0.5f);
    EXPECT_GE(black.getMinY(), 150.0f - size.height - 0.5f);
    // Fill, outline, shadow and background at known points.
    const int midY = static_cast<int>(white.getMidY());
    EXPECT_TRUE(isWhite(pixel(static_cast<int>(white.getMidX()), midY)));
    EXPECT_TRUE(isBlack(pixel(static_cast<int>(white.getMinX()) - 2, midY)));
    EXPECT_TRUE(isBlue(pixel(static_cast<int>(black.getMinX()) - 3, midY)));
    EXPECT_TRUE(isRed(pixel(static_cast<int>(black.getMaxX()) + 4, midY + 8)));
    EXPECT_TRUE(isBlue(
        pixel(static_cast<int>(black.getMaxX()) + 4, static_cast<int>(black.getMinY()) + 3)));
}

TEST_F(LabelTest, RendersAtTheScreensPixelsPerPoint) {
    auto outlined = [](Scene* scene) {
        Label* label = Label::createWithTTF(kBlock, kFont, 40);
        label->enableOutline(Color4B(0, 0, 0, 255), 4);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(100, 50);
        scene->addChild(label);
        Director::getInstance()->step(1.0f / 60.0f);
        return label;
    };
    Label* one = outlined(softwareScene(1));
    ASSERT_NE(one, nullptr);
    const Size size1 = one->getContentSize();
    EXPECT_EQ(one->getTexture()->getPixelsWide(),
              static_cast<int>(std::ceil(one->getTextureRect().size.width)));
    const Rect black1 = bbox(isBlack);
    Director::destroyInstance();

    Label* two = outlined(softwareScene(2));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->getContentSize(), size1) << "the layout is in points whatever the screen";
    EXPECT_EQ(two->getTexture()->getPixelsWide(),
              static_cast<int>(std::ceil(two->getTextureRect().size.width * 2)));
    const Rect black2 = bbox(isBlack);
    EXPECT_NEAR(black2.getMinX(), black1.getMinX() * 2, 2.0);
    EXPECT_NEAR(black2.getMinY(), black1.getMinY() * 2, 2.0);
    EXPECT_NEAR(black2.size.width, black1.size.width * 2, 3.0);
    EXPECT_NEAR(black2.size.height, black1.size.height * 2, 3.0);
}

TEST_F(LabelTest, AlignmentInsideAFixedBoxAndTheNodesColour) {
    Scene* scene = softwareScene();
    ASSERT_NE(scene, nullptr);
    struct Case {
        TextHAlignment h;
        TextVAlignment v;
        float expectX;  // where the glyph's centre should be, relative to the box's left, points
        float expectYFromTop;
    };
    const Case cases[] = {
        {TextHAlignment::Left, TextVAlignment::Top, 0.0f, 0.0f},
        {TextHAlignment::Center, TextVAlignment::Center, 0.5f, 0.5f},
        {TextHAlignment::Right, TextVAlignment::Bottom, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        Label* label = Label::createWithTTF(kBlock, kFont, 20, Size(300, 150), c.h, c.v);
        ASSERT_NE(label, nullptr);
        label->setAnchorPoint(Vec2(0, 0));
        label->setPosition(50, 25);  // box: pixels x 50..350, rows 25..175
        scene->addChild(label);
        Director::getInstance()->step(1.0f / 60.0f);
        const Rect white = bbox(isWhite);
        ASSERT_GT(white.size.width, 4.0f);
        const float glyphW = white.size.width, glyphH = white.size.height;
        const float wantX = 50.0f + c.expectX * (300.0f - glyphW) + glyphW * 0.5f;
        const float wantY = 25.0f + c.expectYFromTop * (150.0f - glyphH) + glyphH * 0.5f;
        EXPECT_NEAR(white.getMidX(), wantX, 4.0) << static_cast<int>(c.h);
        EXPECT_NEAR(white.getMidY(), wantY, 6.0) << static_cast<int>(c.v);
        label->removeFromParent();
    }

    // The node's colour tints the text; opacity 0 hides it.
    Label* label = Label::createWithTTF(kBlock, kFont, 40);
    label->setPosition(200, 100);
    label->setColor(Color3B(255, 0, 0));
    scene->addChild(label);
    Director::getInstance()->step(1.0f / 60.0f);
    EXPECT_TRUE(isRed(pixel(200, 100)));
    label->setOpacity(0);
    Director::getInstance()->step(1.0f / 60.0f);
    EXPECT_TRUE(isBlue(pixel(200, 100)));
}

TEST_F(LabelTest, PixelsAreRenderedOnlyWhenTextOrStyleChange) {
    Scene* scene = softwareScene();
    ASSERT_NE(scene, nullptr);
    Label* label = Label::createWithTTF("42", kFont, 20);
    scene->addChild(label);
    auto frames = [](int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->step(1.0f / 60.0f);
    };
    frames(3);
    EXPECT_EQ(label->getRenderCount(), 1u);
    const std::vector<uint8_t> first = label->getTexture()->getPixels();
    label->setString("42");                // same text
    label->setColor(Color3B(10, 20, 30));  // the node's tint is not in the texture
    label->setOpacity(100);
    label->setPosition(30, 30);
    frames(2);
    EXPECT_EQ(label->getRenderCount(), 1u);
    label->setString("43");
    label->setTextColor(Color4B(255, 255, 0, 255));
    label->enableOutline(Color4B(0, 0, 0, 255), 2);  // several changes in one frame: one rendering
    frames(2);
    EXPECT_EQ(label->getRenderCount(), 2u);
    // The new rendering replaced the texture's pixels (it hands its buffer over).
    const Texture2D* texture = label->getTexture();
    EXPECT_EQ(texture->getPixels().size(),
              static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4);
    EXPECT_NE(texture->getPixels(), first);
    label->setTextColor(Color4B(255, 255, 0, 255));  // unchanged
    frames(1);
    EXPECT_EQ(label->getRenderCount(), 2u);
}

}  // namespace
