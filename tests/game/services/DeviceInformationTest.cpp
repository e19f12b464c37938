/*
 * Fakes the host's answers about tablet and corner radius and checks the two ways of reading them.
 * DeviceInformation keeps what it read when its instance was created, while AppInformation asks
 * the host on each call and derives the default safe area from the answers. Host values therefore
 * have to be set before the first getInstance of a test.
 */
#include <gtest/gtest.h>

#include "engine/platform/HostActivity.h"
#include "services/AppInformation.h"
#include "services/DeviceInformation.h"

using orv::DeviceInformation;

namespace {

class DeviceInformationTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::HostActivity::reset();
        // Drops the cached facts too; resetting the host alone would leave an earlier test's
        // answers in the instance.
        DeviceInformation::destroyInstance();
    }
    void TearDown() override {
        engine::HostActivity::reset();
        DeviceInformation::destroyInstance();
    }
};

TEST_F(DeviceInformationTest, APhoneWithSquareCorners) {
    DeviceInformation* device = DeviceInformation::getInstance();
    EXPECT_FALSE(device->isTablet());
    EXPECT_FALSE(device->isScreenRound());
    EXPECT_FLOAT_EQ(device->getScreenRoundRadio(), 0.0f);
    EXPECT_TRUE(device->hasNotch());
    EXPECT_FALSE(AppInformation::isTablet());
    EXPECT_FALSE(AppInformation::isDeviceScreenRound());
    // Square corners: no frame by default.
    EXPECT_EQ(AppInformation::getDefaultSafeArea(), 0);
}

TEST_F(DeviceInformationTest, TheDefaultSafeAreaComesFromTheDevice) {
    struct Case {
        bool tablet;
        float cornerRadius;
        int safeArea;
    };
    // Either fact is enough for the frame of 3, and both together do not add up: a tablet with a
    // radius of 30 still gets 3, not 6.
    for (const Case c :
         {Case{false, 0.0f, 0}, Case{false, 30.0f, 3}, Case{true, 0.0f, 3}, Case{true, 30.0f, 3}}) {
        engine::HostActivity::setTablet(c.tablet);
        engine::HostActivity::setCornerRadius(c.cornerRadius);
        EXPECT_EQ(AppInformation::getDefaultSafeArea(), c.safeArea)
            << c.tablet << " " << c.cornerRadius;
    }
}

TEST_F(DeviceInformationTest, FactsAreCachedOnceWhileAppInformationAsksAgain) {
    engine::HostActivity::setTablet(true);
    engine::HostActivity::setCornerRadius(24.0f);
    DeviceInformation* device = DeviceInformation::getInstance();
    EXPECT_TRUE(device->isTablet());
    EXPECT_TRUE(device->isScreenRound());
    EXPECT_FLOAT_EQ(device->getScreenRoundRadio(), 24.0f);
    EXPECT_TRUE(AppInformation::isTablet());
    EXPECT_TRUE(AppInformation::isDeviceScreenRound());

    // Only the host is reset and the instance is kept, so from here the two sources must disagree.
    engine::HostActivity::reset();
    EXPECT_TRUE(DeviceInformation::getInstance()->isTablet()) << "read once, when created";
    EXPECT_FALSE(AppInformation::isTablet()) << "asked on every call";
    EXPECT_FALSE(AppInformation::isDeviceScreenRound());
}

TEST_F(DeviceInformationTest, TheHostAnswersTheMethodsByTheirSignatures) {
    EXPECT_TRUE(engine::HostActivity::hasMethod("isTablet", "()Z"));
    EXPECT_TRUE(engine::HostActivity::hasMethod("getDeviceScreenBorderRadio", "()F"));
    EXPECT_TRUE(engine::HostActivity::hasMethod("minimizeApp", "()V"));
    // The name exists but its signature ends in Z, a boolean, not in F, a float, so the name alone
    // is no match.
    EXPECT_FALSE(engine::HostActivity::hasMethod("isTablet", "()F"));
}

}  // namespace
