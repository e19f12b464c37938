// The shipped content, loaded the way the game loads it: every sprite sheet through the
// sprite-frame cache with its page texture, the aircraft catalogue and the level catalogue
// through the game's data store, every level file and level sheet, and both fonts through the
// engine's TrueType fonts with a glyph for every character the translations and the icon texts
// use.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/AppData.h"
#include "data/AppLevels.h"
#include "engine/core/Director.h"
#include "engine/io/FileUtils.h"
#include "engine/io/UserDefault.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/TrueTypeFont.h"

namespace fs = std::filesystem;

namespace {

// Also the folder set as the search path below, so a path relative to it is the name the engine
// resolves.
const std::string kContent = std::string(TARMIVA_ASSETS_DIR) + "/2.0";

// The fixture resets nothing between tests: the engine's singletons are shared, so each test loads
// the sheets and catalogues it checks itself.
class ContentLoadTest : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite. The scratch folder is created before the
    // store is pointed at it, and the asset root and search path must be set before a test opens
    // content by its short name.
    static void SetUpTestSuite() {
        fs::create_directories(TARMIVA_TEST_TMP);
        engine::UserDefault::setDataPath(TARMIVA_TEST_TMP);
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setAssetRoot(TARMIVA_ASSETS_DIR);
        files->setSearchPaths({"2.0"});
    }

    // Every sheet of the content, as the name the game passes to the frame cache.
    static std::vector<std::string> sheets() {
        std::vector<std::string> out;
        // The walk goes into subfolders, and the path is cut to be relative to the content folder:
        // a sheet beside a level's folder comes out as "levels/classic/level-01.plist".
        for (const auto& entry : fs::recursive_directory_iterator(kContent))
            if (entry.path().extension() == ".plist")
                out.push_back(fs::relative(entry.path(), kContent).string());
        // A directory walk has no defined order; sorting makes the sheets load in the same order
        // on every run.
        std::sort(out.begin(), out.end());
        return out;
    }

    // Asks the cache only and loads nothing, so the sheet that holds the frame must have been
    // added before.
    static bool hasFrame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr;
    }

    // The results of the loads are not looked at here; a sheet that fails shows up later as a
    // missing frame.
    static void loadAllSheets() {
        for (const std::string& sheet : sheets())
            engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    }
};

// Collects the UTF-8 text's code points into `out`.
void addCodePoints(const std::string& text, std::set<char32_t>& out) {
    // Each round decodes one character and steps over all its bytes. "≈" is E2 89 88: the lead
    // byte gives 2 and two more bytes to read, then 2 * 64 + 9 = 137 and 137 * 64 + 8 = 8776,
    // which is U+2248.
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte alone decides the length, so the text must be valid UTF-8 and `i` must
        // stand on the start of a character.
        int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
        char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
        // The second condition keeps a sequence cut off at the end of the text from being read
        // beyond it.
        for (int k = 1; k <= extra && i + k < text.size(); ++k)
            cp = (cp << 6) | (text[i + k] & 0x3F);
        out.insert(cp);
        i += extra + 1;
    }
}

// Walks nested maps and vectors down to their strings. Map keys are left out, since only the
// values count as text here, and numbers and other types add nothing.
void addStrings(const engine::Value& value, std::set<char32_t>& out) {
    switch (value.getType()) {
        case engine::Value::Type::String:
            addCodePoints(value.asString(), out);
            break;
        case engine::Value::Type::Map:
            for (const auto& [key, v] : value.asValueMap()) addStrings(v, out);
            break;
        case engine::Value::Type::Vector:
            for (const engine::Value& v : value.asValueVector()) addStrings(v, out);
            break;
        default:
            break;
    }
}

}  // namespace

TEST_F(ContentLoadTest, EverySheetLoadsWithItsPageAndFrames) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const std::vector<std::string> all = sheets();
    // Without a lower bound an empty or wrong folder would pass, as the loop below would have
    // nothing to check.
    ASSERT_GE(all.size(), 20u);
    for (const std::string& sheet : all) {
        SCOPED_TRACE(sheet);
        ASSERT_TRUE(cache->addSpriteFramesWithFile(sheet));
        // The sheet is read a second time as a plain map, so the expected frame names come from
        // the file and not from the cache under test.
        engine::ValueMap doc = engine::FileUtils::getInstance()->getValueMapFromFile(sheet);
        const engine::Value* frames = engine::findValue(doc, "frames");
        ASSERT_NE(frames, nullptr);
        ASSERT_FALSE(frames->asValueMap().empty());
        for (const auto& [name, description] : frames->asValueMap())
            EXPECT_TRUE(hasFrame(name)) << name;
    }
}

TEST_F(ContentLoadTest, CatalogueModelsAreAllReadWithTheirFrames) {
    // The frame checks below only ask the cache, so all sheets have to be in it first.
    loadAllSheets();
    AppData data;
    data.loadData();
    // The same catalogue read raw: its number of entries is what the parsed models are measured
    // against.
    const engine::ValueVector entries =
        engine::FileUtils::getInstance()->getValueVectorFromFile("planes/aldane.xml");
    ASSERT_GE(entries.size(), 8u);
    EXPECT_EQ(data.planes.size(), entries.size());  // no entry skipped as malformed
    ASSERT_TRUE(data.planes.count("zeppelin"));
    for (const auto& [id, plane] : data.planes) {
        SCOPED_TRACE(id);
        EXPECT_GT(plane.speed, 0.0f);
        EXPECT_FALSE(plane.collisions.empty());
        EXPECT_TRUE(hasFrame(plane.sprite)) << plane.sprite;
        // Must stop the test when empty, because back() on an empty vector is undefined.
        ASSERT_FALSE(plane.textures.empty());
        EXPECT_EQ(plane.textures.back().name,
                  "color");  // the first layer of the file takes the runway tint
        for (const auto& texture : plane.textures)
            EXPECT_TRUE(hasFrame(texture.file)) << texture.file;
        for (const auto& rotor : plane.rotors) EXPECT_TRUE(hasFrame(rotor.sprite)) << rotor.sprite;
    }
}

TEST_F(ContentLoadTest, EveryLevelIsFoundWithItsFilesAndSheet) {
    AppLevels* levels = AppLevels::getInstance();
    levels->readData();
    ASSERT_GE(levels->groups.size(), 3u);
    // Counts levels across all groups, so the bound at the end also fails when the groups exist
    // but hold no levels.
    size_t count = 0;
    for (const auto& group : levels->groups) {
        for (const auto& level : group.levels) {
            SCOPED_TRACE(level.name);
            ++count;
            const std::string folder = levels->getLevelFullFolder(level.id);
            ASSERT_FALSE(folder.empty());
            engine::ValueMap file =
                engine::FileUtils::getInstance()->getValueMapFromFile(folder + "/level.xml");
            for (const char* key : {"levelSpeedFaktor", "bgTexture", "airports"})
                EXPECT_TRUE(engine::findValue(file, key)) << key;
            const engine::Value* bg = engine::findValue(file, "bgTexture");
            // The key check above only records a failure and goes on, so the pointer is checked
            // again before it is used.
            ASSERT_NE(bg, nullptr);
            EXPECT_NE(engine::Director::getInstance()->getTextureCache()->addImage(bg->asString()),
                      nullptr);
            engine::ValueMap traffic =
                engine::FileUtils::getInstance()->getValueMapFromFile(folder + "/incomings.xml");
            for (const char* key : {"planes", "runways", "incomingPositions", "incomingSequences"})
                EXPECT_TRUE(engine::findValue(traffic, key)) << key;
            // The level's sheet lies beside its folder, not in it: "levels/classic/level-01" gives
            // "levels/classic/level-01.plist".
            EXPECT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(folder +
                                                                                         ".plist"));
        }
    }
    EXPECT_GE(count, 5u);
    EXPECT_EQ(levels->getLevelFullFolder(1), "levels/classic/level-01");
}

TEST_F(ContentLoadTest, BothFontsDrawEveryGlyphTheGameShows) {
    std::set<char32_t> needed;
    // Printable ASCII, 0x20 to 0x7E: 95 characters, needed whatever the translations contain.
    for (char32_t c = 0x20; c < 0x7F; ++c) needed.insert(c);
    addCodePoints("≈≥¬∂∆°«»∑∏×…", needed);
    for (const auto& entry : fs::directory_iterator(kContent + "/languages")) {
        const std::string name = "languages/" + entry.path().filename().string();
        if (name == "languages/list.xml") continue;
        addStrings(engine::Value(engine::FileUtils::getInstance()->getValueMapFromFile(name)),
                   needed);
    }
    // ASCII and the symbols above give 95 + 12 = 107 code points, so passing 120 takes at least 14
    // more from the language files. It proves that their strings were really collected.
    ASSERT_GT(needed.size(), 120u);
    // The font library has to be running before a font is opened.
    ASSERT_TRUE(engine::TrueTypeFont::startLibrary());
    for (const char* file : {"fonts/LilitaOne.ttf", "fonts/KomikaPlanes.ttf"}) {
        SCOPED_TRACE(file);
        const std::string path = engine::FileUtils::getInstance()->fullPathForFilename(file);
        const std::unique_ptr<engine::TrueTypeFont> font =
            engine::TrueTypeFont::open(path, 32 * 4, 0);
        ASSERT_NE(font, nullptr);
        for (char32_t c : needed) {
            // Space and no-break space leave no ink, so the glyph check cannot apply to them.
            if (c == U' ' || c == U'\u00A0') continue;
            // The cast prints the code point as a hexadecimal number: a missing "≈" is reported as
            // U+2248.
            EXPECT_TRUE(font->drawsGlyph(c))
                << "no glyph with ink for U+" << std::hex << uint32_t(c);
        }
    }
}
