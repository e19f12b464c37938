// Reading sprite sheets: the rectangle strings, the packer formats, bad sheets, and the
// look-up and removal rules of the frame cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PixelTestSupport.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Sprite.h"

namespace engine::test {
namespace {

// Parses rectangle, point and size strings first, then drives the shared frame cache through a
// fixture: sheets are loaded by file name or from a dictionary, their frames are looked up by
// name, and the sheets are removed again. The parse test needs no fixture because it calls static
// functions alone. The other tests work on singletons, so the fixture sets the search paths before
// a test and destroys the cache, the director and the file utilities after it. Look-ups give raw
// pointers, so a test that needs an object past a removal keeps it in a RefPtr.
TEST(SpriteFrameCacheParse, RectPointAndSizeStrings) {
    struct Case {
        const char* text;
        bool ok;
        Rect rect;
    };
    // The second row shows what is accepted: spaces round every token, fractions, signs and
    // exponents, so 3e1 reads as 30. The rejected rows have a number too few or too many, a word,
    // or braces that do not balance. The nan row matters because the standard string-to-float
    // functions accept that word.
    const Case cases[] = {
        {"{{1,2},{3,4}}", true, Rect(1, 2, 3, 4)},
        {" { { 10.5 , -2 } , { 3e1, 4 } } ", true, Rect(10.5f, -2, 30, 4)},
        {"{{1,2},{3}}", false, {}},
        {"{{1,2},{3,4,5}}", false, {}},
        {"{{1,2},{3,x}}", false, {}},
        {"{{1,2},{3,4}", false, {}},
        {"1,2,3,4", false, {}},
        {"{{1,2},{3,4}}}", false, {}},
        {"", false, {}},
        {"{{1,2},{3,nan}}", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Rect out;
        EXPECT_EQ(SpriteFrameCache::parseRect(c.text, &out), c.ok);
        // The rectangle is compared after a successful parse alone; what a failed one leaves in it
        // is not laid down here.
        if (c.ok) {
            EXPECT_EQ(out, c.rect);
        }
    }
    Vec2 point;
    EXPECT_TRUE(SpriteFrameCache::parseVec2("{-3,4.25}", &point));
    EXPECT_EQ(point, Vec2(-3, 4.25f));
    // The first pair is complete by itself, so this fails only if the text after its closing brace
    // is looked at too.
    EXPECT_FALSE(SpriteFrameCache::parseVec2("{1,2},{3,4}", &point));
    Size size;
    EXPECT_TRUE(SpriteFrameCache::parseSize("{16,8}", &size));
    EXPECT_EQ(size, Size(16, 8));
}

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Sheets are named relative to these two directories: the fixtures kept with the tests,
        // and the scratch directory for sheets written at run time.
        FileUtils::getInstance()->setSearchPaths(
            {std::string(TARMIVA_FIXTURES_DIR) + "/engine/sheet", tmp_});
        std::filesystem::create_directories(tmp_);
        cache_ = SpriteFrameCache::getInstance();
    }
    void TearDown() override {
        // The pool is drained last, so autoreleased objects that a test left behind are let go
        // before the next test begins.
        SpriteFrameCache::destroyInstance();
        Director::destroyInstance();
        FileUtils::destroyInstance();
        AutoreleasePool::getInstance().drain();
    }
    std::string tmp_ = std::string(TARMIVA_TEST_TMP) + "/sheets";
    SpriteFrameCache* cache_ = nullptr;
};

TEST_F(SpriteFrameCacheTest, FormatsAgreeOnEveryFrame) {
    ASSERT_TRUE(cache_->addSpriteFramesWithFile("sheet-format2.plist"));
    struct Expected {
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    };
    std::vector<std::pair<std::string, Expected>> frames = {
        {"plain.png", {Rect(0, 0, 8, 8), false, Vec2(0, 0), Size(8, 8)}},
        {"rotated.png", {Rect(8, 0, 8, 4), true, Vec2(0, 0), Size(8, 4)}},
        {"trimmed.png", {Rect(16, 0, 8, 8), false, Vec2(4, 4), Size(16, 16)}},
    };
    auto check = [&](const char* format) {
        SCOPED_TRACE(format);
        for (const auto& [name, e] : frames) {
            SCOPED_TRACE(name);
            SpriteFrame* frame = cache_->getSpriteFrameByName(name);
            // A failed ASSERT inside the lambda leaves the lambda, not the test: the remaining
            // frames of this format are skipped and the code after the call still runs.
            ASSERT_TRUE(frame);
            EXPECT_EQ(frame->getRect(), e.rect);
            EXPECT_EQ(frame->isRotated(), e.rotated);
            EXPECT_EQ(frame->getOffset(), e.offset);
            EXPECT_EQ(frame->getOriginalSize(), e.original);
            ASSERT_TRUE(frame->getTexture());
            EXPECT_EQ(frame->getTexture()->getPixelsWide(), 32);
        }
    };
    check("format 2");
    EXPECT_EQ(cache_->getSpriteFrameByName("broken.png"), nullptr);  // malformed entry skipped
    // Emptying the cache first means the second check cannot pass on frames left from the first
    // sheet.
    cache_->removeSpriteFrames();
    ASSERT_TRUE(cache_->addSpriteFramesWithFile("sheet-format3.plist"));
    check("format 3");
    // Pointers are compared, so an alias has to give the same frame object, not an equal copy.
    EXPECT_EQ(cache_->getSpriteFrameByName("plain-alias.png"),
              cache_->getSpriteFrameByName("plain.png"));

    // Format 0 (plain numbers), given as a dictionary with its texture.
    RefPtr<Texture2D> texture = makeQuadrants(32, Color4B(), Color4B(), Color4B(), Color4B());
    ValueMap f0;
    f0["x"] = Value(8);
    f0["y"] = Value(0);
    f0["width"] = Value(8);
    f0["height"] = Value(4);
    // The two offsets are given as a floating-point number and as a string; both have to be read
    // as numbers.
    f0["offsetX"] = Value(1.5);
    f0["offsetY"] = Value("-2");
    f0["originalWidth"] = Value(10);
    // The sign of an original size is dropped: -8 here is expected as a height of 8 below.
    f0["originalHeight"] = Value(-8);
    ValueMap framesMap;
    framesMap["zero.png"] = Value(f0);
    ValueMap sheet;
    sheet["frames"] = Value(framesMap);
    ASSERT_TRUE(cache_->addSpriteFramesWithDictionary(sheet, texture.get(), "format0"));
    SpriteFrame* zero = cache_->getSpriteFrameByName("zero.png");
    ASSERT_TRUE(zero);
    EXPECT_EQ(zero->getRect(), Rect(8, 0, 8, 4));
    EXPECT_EQ(zero->getOffset(), Vec2(1.5f, -2));
    EXPECT_EQ(zero->getOriginalSize(), Size(10, 8));
}

TEST_F(SpriteFrameCacheTest, BadSheetsFailCleanly) {
    EXPECT_FALSE(cache_->addSpriteFramesWithFile("no-such-sheet.plist"));
    EXPECT_FALSE(cache_->addSpriteFramesWithFile("missing-texture.plist"));
    EXPECT_EQ(cache_->getSpriteFrameByName("orphan.png"), nullptr);
    EXPECT_FALSE(cache_->addSpriteFramesWithFile("../sheet/sheet-format2.plist"));  // refused name

    struct Bad {
        const char* file;
        const char* text;
    };
    const Bad bad[] = {
        {"truncated.plist", "<?xml version=\"1.0\"?><plist><dict><key>frames</key><dict>"},
        {"no-frames.plist",
         "<?xml version=\"1.0\"?><plist><dict><key>metadata</key><dict/></dict></plist>"},
        {"frames-array.plist",
         "<?xml version=\"1.0\"?><plist><dict><key>frames</key><array/></dict></plist>"},
        {"empty.plist", ""},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.file);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the cache reads it.
        std::ofstream(tmp_ + "/" + b.file) << b.text;
        EXPECT_FALSE(cache_->addSpriteFramesWithFile(b.file));
        EXPECT_FALSE(cache_->isSpriteFramesWithFileLoaded(b.file));
    }
    // Counted after all the failures above, so a bad sheet may not leave even some of its frames
    // behind.
    EXPECT_EQ(cache_->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, MissingFramesGiveNullNeverACrash) {
    EXPECT_EQ(cache_->getSpriteFrameByName("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::create("no-such-image.png"), nullptr);

    ASSERT_TRUE(cache_->addSpriteFramesWithFile("sheet-format2.plist"));
    Sprite* sprite = Sprite::createWithSpriteFrameName("plain.png");
    ASSERT_TRUE(sprite);
    sprite->setSpriteFrame("nothing.png");  // left as it was
    EXPECT_TRUE(sprite->isFrameDisplayed(cache_->getSpriteFrameByName("plain.png")));
    sprite->setSpriteFrame("trimmed.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    // The offset position is the picture's lower-left corner in the untrimmed area: (16 - 8) / 2 +
    // 4 = 8 on both axes.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(8, 8));

    // A sprite keeps its frame alive after the cache lets go of it.
    RefPtr<Sprite> keep(sprite);
    cache_->removeSpriteFramesFromFile("sheet-format2.plist");
    EXPECT_EQ(cache_->getSpriteFrameByName("trimmed.png"), nullptr);
    ASSERT_TRUE(keep->getSpriteFrame());
    EXPECT_EQ(keep->getSpriteFrame()->getOriginalSize(), Size(16, 16));

    Sprite* empty = Sprite::create();
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->getTexture(), nullptr);
}

TEST_F(SpriteFrameCacheTest, RemovingASheetLeavesFramesAnotherSheetReplaced) {
    ASSERT_TRUE(cache_->addSpriteFramesWithFile("sheet-format2.plist"));
    // The later sheet takes over the shared names, so removing the first one has to go by which
    // sheet a frame came from, not by name alone.
    ASSERT_TRUE(cache_->addSpriteFramesWithFile("sheet-format3.plist"));  // same names
    SpriteFrame* fromSecond = cache_->getSpriteFrameByName("rotated.png");
    cache_->removeSpriteFramesFromFile("sheet-format2.plist");
    EXPECT_EQ(cache_->getSpriteFrameByName("rotated.png"), fromSecond);
    cache_->removeSpriteFramesFromFile("sheet-format3.plist");
    EXPECT_EQ(cache_->getSpriteFrameByName("rotated.png"), nullptr);
    EXPECT_EQ(cache_->getSpriteFrameCount(), 0u);
    // No expectation follows: getting past this call is the check.
    cache_->removeSpriteFramesFromFile("never-loaded.plist");
}

TEST_F(SpriteFrameCacheTest, TextureCacheLoadsEachImageOnce) {
    TextureCache* textures = Director::getInstance()->getTextureCache();
    Texture2D* first = textures->addImage("sheet.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(textures->addImage("sheet.png"), first);
    EXPECT_EQ(textures->getTextureForKey("sheet.png"), first);
    EXPECT_EQ(textures->addImage("missing.png"), nullptr);
    AutoreleasePool::getInstance().drain();  // the end of a frame: only the cache holds it now
    // What counts as unused depends on references, so a texture still held by the pool would stay;
    // hence the drain before this call.
    textures->removeUnusedTextures();
    EXPECT_EQ(textures->getTextureForKey("sheet.png"), nullptr);
}

}  // namespace
}  // namespace engine::test
