/*
 * Checks how aircraft records are built from an XML catalogue: figures, defaults, list order,
 * repeated ids and entries that are dropped. The fixture loads the catalogue anew for each test
 * and keeps what the loader wrote to stderr, so one test can look at the records and another at
 * the messages of the same load. Tests reach a record through a helper that also checks that it
 * exists.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "DataTestSupport.h"
#include "data/AppData.h"

namespace {

class CatalogueTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        // Starts only after the base set-up, which captures stderr itself: GoogleTest allows one
        // stderr capture at a time.
        testing::internal::CaptureStderr();
        data.loadPlanesData("planes/catalogue.xml");
        errors = testing::internal::GetCapturedStderr();
    }
    const PlaneData& plane(const std::string& id) {
        // An EXPECT, because ASSERT macros cannot be used in a function that returns a value. With
        // a missing id the test therefore goes on, on the empty record that the look-up below
        // inserts.
        EXPECT_EQ(data.planes.count(id), 1u) << id;
        return data.planes[id];
    }

    AppData data;
    std::string errors;
};

TEST_F(CatalogueTest, PlainEntryTakesItsFiguresAndDefaults) {
    const PlaneData& p = plane("dc3");
    EXPECT_EQ(p.id, "dc3");
    EXPECT_EQ(p.sprite, "dc3");  // neither "sprite" nor "textures"
    EXPECT_EQ(p.type, 3);
    EXPECT_EQ(p.extraType, 4);
    EXPECT_FLOAT_EQ(p.rTouch, 40.0f);
    EXPECT_FLOAT_EQ(p.rWarning, 55.5f);
    EXPECT_FLOAT_EQ(p.rSize, 20.0f);  // a number stored as a string
    EXPECT_FLOAT_EQ(p.speed, 33.25f);
    EXPECT_FLOAT_EQ(p.warningScale, 0.8f);
    EXPECT_FLOAT_EQ(p.forwardAngleDamping, 0.9f);
    EXPECT_FLOAT_EQ(p.forwardAngleSpring, 3.0f);  // 0.05 per frame at 60 frames a second
    EXPECT_FLOAT_EQ(p.pathFrontalDistance, 10.0f);
    EXPECT_FLOAT_EQ(p.pathRearDistance, 10.0f);
    EXPECT_FLOAT_EQ(p.damage, 100.0f);
    EXPECT_EQ(p.enginesRequiredToFly, 1);
    EXPECT_FLOAT_EQ(p.enginesDamageTimeOut, 2.0f);
    EXPECT_TRUE(p.rotors.empty());
    EXPECT_TRUE(p.textures.empty());
    // No "damage-trails": one trail at most, from the centre.
    EXPECT_EQ(p.damageTrail.maxTrails, 1);
    ASSERT_EQ(p.damageTrail.positions.size(), 1u);
    EXPECT_EQ(p.damageTrail.positions[0], engine::Vec2(0, 0));
    // Collisions in reverse file order.
    ASSERT_EQ(p.collisions.size(), 2u);
    EXPECT_FLOAT_EQ(p.collisions[0].radius, 5.0f);
    EXPECT_FLOAT_EQ(p.collisions[1].x, 10.0f);
    // The squared radius is derived from the stored one: 12 * 12 = 144. By the reverse order this
    // is the first collision in the file.
    EXPECT_FLOAT_EQ(p.collisions[1].radiusSquared, 144.0f);
}

TEST_F(CatalogueTest, TexturedEntryTakesItsSpriteFromTheFirstTexture) {
    const PlaneData& p = plane("b17");
    EXPECT_EQ(p.sprite, "aircrafts/b17-body.png");
    ASSERT_EQ(p.textures.size(), 2u);
    // With two textures, the file's first one sits at index 1, so the sprite above comes from the
    // back of this list and not from textures[0].
    EXPECT_EQ(p.textures[0].file, "aircrafts/b17-shadow.png");  // the list is reversed
    EXPECT_EQ(p.textures[0].scale, engine::Vec2(0.5f, 2.0f));
    EXPECT_EQ(p.textures[1].zIndex, 2);
    EXPECT_EQ(p.extraType, 1);
    EXPECT_FLOAT_EQ(p.pathFrontalDistance, 25.0f);
    EXPECT_FLOAT_EQ(p.pathRearDistance, 12.0f);
    EXPECT_FLOAT_EQ(p.damage, 250.0f);
    EXPECT_EQ(p.enginesRequiredToFly, 2);
    EXPECT_FLOAT_EQ(p.enginesDamageTimeOut, 3.5f);
    EXPECT_EQ(p.damageTrail.maxTrails, 3);
    ASSERT_EQ(p.damageTrail.positions.size(), 2u);
    EXPECT_EQ(p.damageTrail.positions[0], engine::Vec2(10.0f, 4.5f));
    EXPECT_EQ(p.damageTrail.positions[1], engine::Vec2(-10.0f, 4.0f));
}

TEST_F(CatalogueTest, RotorsKindsAndRoles) {
    const PlaneData& h = plane("heli");
    EXPECT_EQ(h.type, 4);
    EXPECT_EQ(h.extraType, 0);  // unknown role
    ASSERT_EQ(h.rotors.size(), 2u);
    EXPECT_EQ(h.rotors[0].sprite, "rotor-tail");
    EXPECT_EQ(h.rotors[0].position, engine::Vec2(0.0f, -18.5f));
    EXPECT_FLOAT_EQ(h.rotors[0].speed, 12.5f);
    EXPECT_EQ(h.rotors[0].color, engine::Color3B(250, 45, 45));
    EXPECT_EQ(h.rotors[1].sprite, "rotor-main");
    EXPECT_FLOAT_EQ(h.rotors[1].speed, 10.0f);
    EXPECT_EQ(h.rotors[1].color, engine::Color3B::white());  // four fields
    EXPECT_EQ(h.damageTrail.maxTrails, 1);                   // "damage-trails" without "max-trails"
    ASSERT_EQ(h.damageTrail.positions.size(), 1u);
    EXPECT_EQ(h.damageTrail.positions[0], engine::Vec2(1, 2));

    const PlaneData& lower = plane("lower");
    EXPECT_EQ(lower.type, 0);  // "plane" is not "PLANE"
    EXPECT_EQ(lower.extraType, 0);
}

TEST_F(CatalogueTest, FirstOfTwoEntriesWithTheSameIdStays) {
    // The values are those of the first "dc3" entry; a loader that let the later entry overwrite
    // it would change them.
    const PlaneData& p = plane("dc3");
    EXPECT_FLOAT_EQ(p.speed, 33.25f);
    EXPECT_EQ(p.type, 3);
}

TEST_F(CatalogueTest, MalformedEntriesAreSkippedWithOneLineEach) {
    EXPECT_EQ(data.planes.count("no-speed"), 0u);
    EXPECT_EQ(data.planes.count("short-rotor"), 0u);
    EXPECT_EQ(data.planes.size(), 4u);
    // Three lines for three malformed entries, so the repeated "dc3" is dropped without a message.
    EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 3) << errors;
    EXPECT_NE(errors.find("planes/catalogue.xml: entry 5 (id \"no-speed\") lacks the required key "
                          "\"speed\"; skipped"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("entry 6 (id \"short-rotor\") has a rotor"), std::string::npos) << errors;
    EXPECT_NE(errors.find("entry 7 is not a dictionary"), std::string::npos) << errors;
}

TEST_F(CatalogueTest, UnknownModelIsAddedWithAnEmptyRecord) {
    // The look-up has a side effect: it inserts the unknown key, so the catalogue grows by one.
    // The new record does not learn its key, which is why its id is still empty.
    const PlaneData p = data.getPlaneData("zeppelin-x");
    EXPECT_EQ(p.id, "");
    EXPECT_EQ(p.sprite, "");
    EXPECT_EQ(data.planes.count("zeppelin-x"), 1u);
    EXPECT_EQ(data.getPlaneData("heli").rotors.size(), 2u);  // a copy of the record
}

TEST_F(CatalogueTest, MissingFileGivesAnEmptyCatalogue) {
    // A separate object, because the fixture's own one already holds the planes of the good
    // catalogue.
    AppData empty;
    empty.loadPlanesData("planes/no-such-file.xml");
    EXPECT_TRUE(empty.planes.empty());
}

}  // namespace
