/*
 * Checks the edition AppData picks from the stored device name, the values a new object starts
 * with, and the table scale a level sets. The fixture empties the store and reads the level
 * catalogue before each test, and resetTableScale depends on that catalogue to tell tablet-only
 * levels from the rest.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/AppData.h"
#include "engine/core/Director.h"
#include "engine/scene/Node.h"

namespace {

using AppDataTest = DataTest;

TEST_F(AppDataTest, EditionFollowsTheForcedDeviceExactly) {
    struct Row {
        const char* stored;  // null: key absent
        int mode;
        float width, height, classicScale;
    };
    // Case counts: of these rows, just the exact word "tablet" gives mode 1. The classic scale in
    // mode 2 is 640 / 1536, which is the same number as 5 / 12.
    const Row rows[] = {
        {nullptr, 2, 960, 640, 640.0f / 1536.0f}, {"tablet", 1, 2048, 1536, 1.0f},
        {"Tablet", 2, 960, 640, 5.0f / 12.0f},    {"TABLET", 2, 960, 640, 5.0f / 12.0f},
        {"phone", 2, 960, 640, 5.0f / 12.0f},     {"", 2, 960, 640, 5.0f / 12.0f},
    };
    for (const Row& r : rows) {
        freshStore();
        // Must come before the AppData below is built, since deviceMode is read straight from the
        // new object.
        if (r.stored) store()->setStringForKey("forceDeviveAs", r.stored);
        const AppData data;
        const char* what = r.stored ? r.stored : "(absent)";
        EXPECT_EQ(data.deviceMode, r.mode) << what;
        EXPECT_EQ(data.isTabletMode(), r.mode == 1) << what;
        EXPECT_EQ(data.isAppHd(), r.mode == 1) << what;
        EXPECT_EQ(data.isAppClassic(), r.mode == 2) << what;
        EXPECT_FLOAT_EQ(data.getDesignWidth(), r.width) << what;
        EXPECT_FLOAT_EQ(data.getDesignHeight(), r.height) << what;
        EXPECT_FLOAT_EQ(data.getClassicScale(), r.classicScale) << what;
    }
}

TEST_F(AppDataTest, StartValues) {
    const AppData data;
    EXPECT_FLOAT_EQ(data.tableScale, 2.4f);
    EXPECT_FLOAT_EQ(data.assetScale, 1.0f);
    EXPECT_FLOAT_EQ(data.hdScale, 1.0f);
    EXPECT_FALSE(data.isHd());
    EXPECT_EQ(data.currentGame, nullptr);
    EXPECT_EQ(data.getLives(), 1);
    EXPECT_TRUE(data.planes.empty());
}

TEST_F(AppDataTest, TableScaleFollowsTabletOnlyLevels) {
    AppData data;
    const engine::Size window(960, 640);
    data.resetTableScale(8);  // tablet-only
    EXPECT_FLOAT_EQ(data.tableScale, 2.4f);
    EXPECT_FLOAT_EQ(data.getTableWinSize(window).width, 960.0f / 2.4f);
    EXPECT_FLOAT_EQ(data.getTableWinSize(window).height, 640.0f / 2.4f);
    data.resetTableScale(1);
    EXPECT_EQ(data.getTableWinSize(window), window);
    // Back to 2.4 first, so that the 1.0 below has to come from the unknown level and cannot be
    // left over from level 1.
    data.resetTableScale(8);
    data.resetTableScale(999);  // no such level
    EXPECT_FLOAT_EQ(data.tableScale, 1.0f);

    // The panels: a real node and the engine's window size.
    data.resetTableScale(8);
    engine::Node* panel = engine::Node::create();
    // Keeps a reference of the test's own until the release below, so the panel outlives the scale
    // look-ups.
    panel->retain();
    data.setTableScale(panel);
    EXPECT_FLOAT_EQ(panel->getScaleX(), 2.4f);
    EXPECT_FLOAT_EQ(panel->getScaleY(), 2.4f);
    panel->release();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(data.getTableWinSize().width, win.width / 2.4f);
    EXPECT_FLOAT_EQ(data.getTableWinSize().height, win.height / 2.4f);
}

}  // namespace
