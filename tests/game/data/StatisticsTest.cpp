/*
 * Checks how finished games, landings and crashes reach the two places that keep them: the
 * Achievements singleton and the persistent store. GameStatistics takes the events of one game,
 * passes them on to Achievements, and on game end adds the landings to the total of the level's
 * group. The singleton outlives a test, so the fixture resets it each time, after the base
 * fixture's own set-up.
 */
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "data/Achievements.h"
#include "data/GameStatistics.h"

namespace {

class StatisticsTest : public DataTest {
protected:
    void SetUp() override {
        DataTest::SetUp();
        Achievements::getInstance()->reset();
    }
};

TEST_F(StatisticsTest, FinishedGamesAreCountedAsADecimalString) {
    struct Row {
        const char* stored;  // null: absent
        const char* after;
    };
    // Leading digits count and the rest is ignored, so "7 games" gives 8. Text without a leading
    // number, and a negative one, count as 0 and give 1. The largest 64-bit value stays put
    // instead of wrapping to 0.
    const Row rows[] = {
        {nullptr, "1"}, {"41", "42"},
        {"abc", "1"},   {"-3", "1"},
        {"", "1"},      {"7 games", "8"},
        {" 9", "10"},   {"18446744073709551615", "18446744073709551615"},
    };
    for (const Row& r : rows) {
        freshStore();
        if (r.stored) store()->setStringForKey("totalGamesPlayed", r.stored);
        Achievements::getInstance()->gameOver(1);
        EXPECT_EQ(store()->getStringForKey("totalGamesPlayed"), r.after)
            << (r.stored ? r.stored : "(absent)");
    }
}

TEST_F(StatisticsTest, GamesCountBecomesDurableWithTheEndOfGameFlush) {
    Achievements::getInstance()->gameOver(1);
    reopenStore();
    EXPECT_FALSE(store()->hasKey("totalGamesPlayed"));  // not flushed by itself

    // The reopened store has lost the first count, so this game is number 1 again, not 2.
    Achievements::getInstance()->gameOver(1);
    GameStatistics stats;
    stats.start(1);
    stats.updateParametersOnGameEnd();
    reopenStore();
    EXPECT_EQ(store()->getStringForKey("totalGamesPlayed"), "1");
    EXPECT_EQ(Achievements::getTotalGamesPlayed(), 1u);
}

TEST_F(StatisticsTest, ArrivalsLandingsAndCrashes) {
    GameStatistics stats;
    stats.start(7);
    stats.planeArrived(1.0);
    stats.planeArrived(2.0);
    // Two arrivals set the peak to 2. One landing and one crash then bring the flying count to 0,
    // but the peak stays.
    stats.planeLanded({"dc3", 3, 10.5, 2});
    stats.planeCrashed(11.0);
    EXPECT_EQ(stats.getPlanesFlying(), 0);
    EXPECT_EQ(stats.getPlanesLanded(), 1);

    const Achievements* a = Achievements::getInstance();
    EXPECT_EQ(a->landings, 1);
    EXPECT_EQ(a->mostPlanesInTheAir, 2);
    ASSERT_EQ(a->landedPlanes.size(), 1u);
    EXPECT_EQ(a->landedPlanes[0].modelId, "dc3");
    EXPECT_EQ(a->landedPlanes[0].kind, 3);
    EXPECT_DOUBLE_EQ(a->landedPlanes[0].time, 10.5);
    EXPECT_EQ(a->landedPlanes[0].runwayId, 2);

    stats.start(7);
    EXPECT_EQ(stats.getPlanesLanded(), 0);
    EXPECT_EQ(stats.getPlanesFlying(), 0);
}

TEST_F(StatisticsTest, LandingsOfAGameGoToTheLevelsGroup) {
    AppLevels::getInstance()->setPlanesLandedForGroup(1, 30);
    GameStatistics stats;
    stats.start(7);
    for (int i = 0; i < 12; ++i) {
        stats.planeArrived(i);
        stats.planeLanded({"dc3", 3, i + 0.5, 1});
    }
    // 30 landings stored before plus 12 from this game make 42; level 7 belongs to group 1.
    stats.updateParametersOnGameEnd();
    reopenStore();
    EXPECT_EQ(AppLevels::getInstance()->getPlanesLandedForGroup(1), 42);
    EXPECT_FALSE(store()->hasKey("high-score-level-7"));  // stored elsewhere
}

TEST_F(StatisticsTest, AchievementsNoteTheLevelAndTime) {
    Achievements* a = Achievements::getInstance();
    a->setLevel(7);
    EXPECT_EQ(a->level, 7);
    EXPECT_EQ(a->groupId, 1);
    // Only the second argument, the step, is summed: 0.25 + 0.25 = 0.5.
    a->updateTime(1.0, 0.25);
    a->updateTime(1.25, 0.25);
    EXPECT_DOUBLE_EQ(a->gameTime, 0.5);
    a->reset();
    EXPECT_DOUBLE_EQ(a->gameTime, 0.0);
    EXPECT_TRUE(a->landedPlanes.empty());
}

}  // namespace
