/*
 * Checks the look-up of colours by name and the texture records built from dictionaries. All input
 * is made in memory, so these tests need neither the store nor the asset folder. The texture tests
 * go from a single record, with its defaults and number formats, to the scale keys, then to a
 * whole list and the pattern that turns a texture name into a path.
 */
#include <gtest/gtest.h>

#include "data/GameColors.h"
#include "data/GameObjectTexture.h"

using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

TEST(GameColors, PalettesAreSeparateAndExact) {
    struct Row {
        const char* name;
        engine::Color3B aircraft;
        engine::Color3B runway;
    };
    // White is also the answer for a name a palette does not hold, so a white column means that
    // the name belongs to the other palette or to neither. "engine_red" is white in both, as names
    // are matched by case.
    const engine::Color3B white = engine::Color3B::white();
    const Row rows[] = {
        {"NAVY_BLUE", {153, 176, 177}, white},
        {"ENGINE_RED", {250, 45, 45}, white},
        {"RADAR_LIGHT", {175, 175, 175}, white},
        {"RED", white, {255, 120, 120}},
        {"YELLOW_NIGHT", white, {155, 155, 0}},
        {"ORANGE_SNOW", white, {225, 200, 150}},
        {"engine_red", white, white},
        {"WHITE", white, white},
        {"", white, white},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(GameColors::stringToColor(r.name), r.aircraft) << r.name;
        EXPECT_EQ(GameColors::get(r.name), r.runway) << r.name;
    }
}

TEST(GameObjectTexture, DefaultsAndKeys) {
    const GameObjectTexture bare(ValueMap{}, "aircrafts/%s.png");
    // Without a "texture" key the name is empty, but the pattern is still filled in, which leaves
    // just the folder and the extension.
    EXPECT_EQ(bare.file, "aircrafts/.png");
    EXPECT_EQ(bare.zIndex, 0);
    EXPECT_EQ(bare.name, "");
    EXPECT_EQ(bare.defaultColor, engine::Color3B::white());
    EXPECT_EQ(bare.group, -1);
    EXPECT_EQ(bare.offset, engine::Vec2(0, 0));
    EXPECT_EQ(bare.anchor, engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(bare.scale, engine::Vec2(1, 1));
    EXPECT_FLOAT_EQ(bare.angle, 0.0f);
    EXPECT_EQ(bare.opacity, 255);

    // Numbers may come as integers, reals or strings.
    const GameObjectTexture full(ValueMap{{"texture", Value("b17-body")},
                                          {"zIndex", Value("4")},
                                          {"name", Value("body")},
                                          {"defaultColor", Value("ENGINE_RED")},
                                          {"group", Value(2)},
                                          {"offsetX", Value(3.5)},
                                          {"offsetY", Value("-2")},
                                          {"anchorX", Value(0)},
                                          {"anchorY", Value(1.0)},
                                          {"angle", Value("90")},
                                          {"opacity", Value(128)}},
                                 "aircrafts/%s.png");
    EXPECT_EQ(full.file, "aircrafts/b17-body.png");
    EXPECT_EQ(full.zIndex, 4);
    EXPECT_EQ(full.name, "body");
    EXPECT_EQ(full.defaultColor, engine::Color3B(250, 45, 45));
    EXPECT_EQ(full.group, 2);
    EXPECT_EQ(full.offset, engine::Vec2(3.5f, -2.0f));
    EXPECT_EQ(full.anchor, engine::Vec2(0.0f, 1.0f));
    EXPECT_FLOAT_EQ(full.angle, 90.0f);
    EXPECT_EQ(full.opacity, 128);
}

TEST(GameObjectTexture, ScaleKeys) {
    struct Row {
        ValueMap keys;
        engine::Vec2 scale;
    };
    // "scale" sets both axes, then "scaleX" and "scaleY" each replace their own axis. They do not
    // multiply: in the last row 2 with 0.25 and 4 gives (0.25, 4), not (0.5, 8).
    const Row rows[] = {
        {{}, {1.0f, 1.0f}},
        {{{"scale", Value(0.5)}}, {0.5f, 0.5f}},
        {{{"scale", Value(0.5)}, {"scaleY", Value(2)}}, {0.5f, 2.0f}},
        {{{"scaleX", Value("3")}}, {3.0f, 1.0f}},
        {{{"scale", Value(2)}, {"scaleX", Value(0.25)}, {"scaleY", Value(4)}}, {0.25f, 4.0f}},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(GameObjectTexture(r.keys, "%s").scale, r.scale);
    }
}

TEST(GameObjectTexture, ListIsInReverseFileOrder) {
    std::vector<GameObjectTexture> out;
    GameObjectTexture::getTexturesData(out, ValueMap{}, "%s");
    EXPECT_TRUE(out.empty());

    const ValueMap entry{
        {"textures", Value(ValueVector{Value(ValueMap{{"texture", Value("a")}}),
                                       Value(ValueMap{{"texture", Value("b")}}),
                                       Value(ValueMap{{"texture", Value("c")}})})}};
    // An element already in the list shows that getTexturesData appends and does not clear: "kept"
    // stays at index 0, and c, b, a follow at 1 to 3.
    out.push_back(GameObjectTexture(ValueMap{{"texture", Value("kept")}}, "%s"));
    GameObjectTexture::getTexturesData(out, entry, "runway/%s.png");
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].file, "kept");
    EXPECT_EQ(out[1].file, "runway/c.png");
    EXPECT_EQ(out[3].file, "runway/a.png");
}

TEST(GameObjectTexture, FolderPatternFromDataIsSafe) {
    // A caller pattern built from data that holds a stray conversion is used as it is.
    testing::internal::CaptureStderr();
    // In printf, %n expects a pointer argument, which a texture name cannot supply. The pattern is
    // therefore not expanded at all: even its %s stays, and "x" does not appear in the result.
    const GameObjectTexture t(ValueMap{{"texture", Value("x")}}, "bad%n/%s.png");
    // Ends the capture and drops the text; whether a message is written is not part of this check.
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(t.file, "bad%n/%s.png");
}

}  // namespace
