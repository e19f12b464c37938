/*
 * Checks the level catalogue, the fall-backs for unknown levels, and the progress kept in the
 * store: high scores, open maps and landing counts. AppLevels is a singleton shared by the tests,
 * but the fixture reads the standard catalogue and empties the store before each one, so a test
 * may load another folder or write scores freely. Tests that reopen the store before reading see
 * just what was flushed to the file, which proves that the setters flush by themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/AppLevels.h"

namespace {

using Counters = std::vector<std::int64_t>;

class LevelsTest : public DataTest {
protected:
    AppLevels* levels() { return AppLevels::getInstance(); }
};

TEST_F(LevelsTest, GroupsAndTheirLevels) {
    ASSERT_EQ(levels()->groups.size(), 2u);  // the group without an icon is skipped
    const AppLevelGroup& classic = levels()->groups[0];
    EXPECT_EQ(classic.id, 1);
    EXPECT_EQ(classic.folder, "classic");
    EXPECT_EQ(classic.name, "Classic");
    EXPECT_EQ(classic.icon, "group-classic");
    EXPECT_EQ(classic.leaderboardId, "classic");
    EXPECT_EQ(classic.groupKey, "Classic");
    EXPECT_FALSE(classic.tabletOnly);
    const AppLevelGroup& other = levels()->groups[1];
    EXPECT_EQ(other.id, 2);  // stored as a string
    EXPECT_TRUE(other.tabletOnly);
    EXPECT_EQ(other.leaderboardId, "other-board");
    EXPECT_EQ(other.groupKey, "");

    // getNumberOfLevels takes a group id, not a position in the list; an unknown id such as 3
    // counts as a group with no levels.
    EXPECT_EQ(levels()->getNumberOfLevels(1), 6);  // the level without a name is skipped
    EXPECT_EQ(levels()->getNumberOfLevels(2), 0);  // only "classic" reads its index
    EXPECT_EQ(levels()->getNumberOfLevels(3), 0);
    EXPECT_EQ(levels()->getGroupKey(1), "Classic");
    EXPECT_EQ(levels()->getGroupKey(2), "");
    EXPECT_EQ(levels()->getGroupKey(42), "");
}

TEST_F(LevelsTest, LevelEntries) {
    struct Row {
        int id;
        const char* leaderboardId;
        int gameMode;
        const char* record;
        int difficulty;
        bool tabletOnly;
        bool extras;
    };
    const Row rows[] = {
        {1, "harbour_side", 1, "", 2, false, false},
        {7, "front_line_7", 2, "\u00ab : %ld  \u00bb : %ld", 3, false, true},  // COMBAT_PLANES
        {8, "fires", 4, "%ld fires", 3, true, false},  // "record" wins over the mode
        {9, "aliens", 3, "\u2211 : %ld  \u220f : %ld", 3, false, false},
        {10, "combat", 2, "\u00ab : %ld  \u00bb : %ld", 3, false, false},
        {11, "lower", 1, "", 3, false, false},  // "fires" is not "FIRES"
    };
    for (const Row& r : rows) {
        const AppLevel level = levels()->getLevelData(r.id);
        EXPECT_EQ(level.id, r.id);
        EXPECT_EQ(level.groupId, 1) << r.id;
        EXPECT_EQ(level.groupFolder, "classic") << r.id;
        EXPECT_EQ(level.leaderboardId, r.leaderboardId) << r.id;
        EXPECT_EQ(level.gameMode, r.gameMode) << r.id;
        EXPECT_EQ(level.record, r.record) << r.id;
        // A known level with an empty record string gives that empty string here. It does not get
        // the "%ld" that an unknown level gets.
        EXPECT_EQ(levels()->getLevelScoreStr(r.id), r.record) << r.id;
        EXPECT_EQ(level.difficulty, r.difficulty) << r.id;
        EXPECT_EQ(level.tabletOnly, r.tabletOnly) << r.id;
        EXPECT_EQ(levels()->isLevelForTablets(r.id), r.tabletOnly) << r.id;
        EXPECT_EQ(level.extras, r.extras) << r.id;
    }
}

TEST_F(LevelsTest, LookUpsOfUnknownLevels) {
    EXPECT_EQ(levels()->getLevelScoreStr(999), "%ld");
    // Unlike the other look-ups, this one answers with a real level, so a caller has to compare
    // the returned id with the one it asked for to notice an unknown level.
    EXPECT_EQ(levels()->getLevelData(999).id, 1);  // the first level of the first group
    EXPECT_EQ(levels()->getLevelGroupId(999), 0);
    EXPECT_FALSE(levels()->isLevelForTablets(999));
    EXPECT_EQ(levels()->getLevelFullFolder(999, "level.xml"), "");
    EXPECT_EQ(levels()->getLevelGroupId(7), 1);
    EXPECT_EQ(levels()->getLevelFullFolder(7), "levels/classic/front");
    EXPECT_EQ(levels()->getLevelFullFolder(7, "incomings.xml"),
              "levels/classic/front/incomings.xml");
}

TEST_F(LevelsTest, MalformedEntriesAreReported) {
    testing::internal::CaptureStderr();
    // A second read, because the fixture captured the messages of the first one and threw them
    // away.
    levels()->readData();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
    EXPECT_NE(err.find("levels/groups.xml: group 2 lacks the required key \"icon\"; skipped"),
              std::string::npos)
        << err;
    EXPECT_NE(
        err.find("levels/classic/index.xml: level 6 lacks the required key \"name\"; skipped"),
        std::string::npos)
        << err;
}

TEST_F(LevelsTest, UnknownLevelFallsBackToTheFirstLevelThatExists) {
    // The first group is not "classic" and has no levels of its own.
    levels()->readData("levels-second");
    ASSERT_EQ(levels()->groups.size(), 2u);
    // Group 5 comes first but is empty, so the fall-back has to go on to group 6 and not stop at
    // the first group.
    EXPECT_EQ(levels()->getNumberOfLevels(5), 0);
    const AppLevel level = levels()->getLevelData(999);
    EXPECT_EQ(level.id, 1);
    EXPECT_EQ(level.groupId, 6);
}

TEST_F(LevelsTest, InactiveOrMissingCatalogueGivesADefaultLevel) {
    levels()->readData("levels-inactive");
    ASSERT_EQ(levels()->groups.size(), 1u);
    EXPECT_EQ(levels()->getNumberOfLevels(1), 0);

    // No level at all: a default level instead of reading past an empty list.
    for (const char* folder : {"levels-inactive", "levels-empty"}) {
        levels()->readData(folder);
        const AppLevel level = levels()->getLevelData(1);
        EXPECT_EQ(level.id, 0) << folder;
        EXPECT_EQ(level.folder, "") << folder;
        EXPECT_EQ(level.gameMode, 1) << folder;
        EXPECT_EQ(level.difficulty, 3) << folder;
        EXPECT_EQ(levels()->getLevelFullFolder(1), "") << folder;
        EXPECT_EQ(levels()->getTotalLandingsInAllGroups(), 0) << folder;
    }
    // Holds for "levels-empty", the folder the loop read last. It also shows that a read drops the
    // groups of the one before, since "levels-inactive" had left one.
    EXPECT_TRUE(levels()->groups.empty());
}

TEST_F(LevelsTest, HighScoresRiseEachCounterOnItsOwn) {
    struct Row {
        const char* what;
        const char* stored;  // null: absent
        std::int64_t landed, first, second;
        const char* after;  // what the store holds afterwards
    };
    // Each counter becomes the larger of the stored and the new one: "5,9,2" with 4, 10, 1 gives
    // "5,10,2". The second row stores a fourth field on purpose: a rewrite would leave three, so
    // finding all four proves that nothing was written. 5000000000 does not fit in 32 bits.
    const Row rows[] = {
        {"first record", nullptr, 3, 0, 1, "3,0,1"},
        {"nothing rises: nothing written", "12,3,0,0", 10, 0, 0, "12,3,0,0"},
        {"landed rises", "12,3,0", 15, 0, 0, "15,3,0"},
        {"one of three rises", "5,9,2", 4, 10, 1, "5,10,2"},
        {"fewer stored counters", "7", 1, 2, 3, "7,2,3"},
        {"words read as 0", "abc,4,x", 1, 1, 1, "1,4,1"},
        {"64-bit counters", "0,0,0", 5000000000LL, 0, 0, "5000000000,0,0"},
    };
    for (const Row& r : rows) {
        freshStore();
        if (r.stored) {
            store()->setStringForKey("high-score-level-7", r.stored);
            store()->flush();
        }
        levels()->setHighScoreForLevel(7, r.landed, r.first, r.second);
        reopenStore();  // what was flushed
        EXPECT_EQ(store()->getStringForKey("high-score-level-7"), r.after) << r.what;
    }
    freshStore();
    EXPECT_EQ(levels()->getHighScoreForLevel(7), (Counters{0, 0, 0}));
    store()->setStringForKey("high-score-level-7", "abc,4,x");
    // Reading turns a field that is not a number into 0 but keeps its place, so the 4 stays the
    // second counter.
    EXPECT_EQ(levels()->getHighScoreForLevel(7), (Counters{0, 4, 0}));
}

TEST_F(LevelsTest, EachDifficultyKeepsItsRecordAndTheLevelItsBestOverAll) {
    // Games on level 7 in order, each at a difficulty with its landings, and what every key
    // holds afterwards: the triples of difficulties 0, 1, 2 (empty: absent) and the over-all one.
    struct Game {
        int difficulty;
        std::int64_t landed;
    };
    struct Row {
        const char* what;
        const char* old;  // the over-all triple of a store from before (null: none)
        std::vector<Game> games;
        const char* d0;
        const char* d1;
        const char* d2;
        const char* overall;
    };
    // A difficulty without a key of its own reads the over-all triple. The first new record
    // therefore writes all three keys: with only difficulty 2 stored, the new over-all 30 would
    // also show up under 0 and 1. An old "40,2,0" is copied to every difficulty in the same way,
    // and then 50 landings raise difficulty 2 and the over-all triple. A later 45 at difficulty 0
    // beats its own 40 but not the over-all 50.
    const Row rows[] = {
        {"a first game writes every difficulty",
         nullptr,
         {{2, 30}},
         "0,0,0",
         "0,0,0",
         "30,0,0",
         "30,0,0"},
        {"a later game at another difficulty",
         nullptr,
         {{2, 30}, {0, 12}},
         "12,0,0",
         "0,0,0",
         "30,0,0",
         "30,0,0"},
        {"an old record not beaten: nothing written", "40,2,0", {{1, 30}}, "", "", "", "40,2,0"},
        {"an old record beaten at one difficulty",
         "40,2,0",
         {{2, 50}},
         "40,2,0",
         "40,2,0",
         "50,2,0",
         "50,2,0"},
        {"then beaten at another, under the best",
         "40,2,0",
         {{2, 50}, {0, 45}},
         "45,2,0",
         "40,2,0",
         "50,2,0",
         "50,2,0"},
        {"any other stored difficulty is the full schedule",
         nullptr,
         {{7, 9}, {-1, 11}},
         "0,0,0",
         "0,0,0",
         "11,0,0",
         "11,0,0"},
    };
    for (const Row& r : rows) {
        freshStore();
        if (r.old) {
            store()->setStringForKey("high-score-level-7", r.old);
            store()->flush();
        }
        // Here the second argument is the difficulty, while in the call with four numbers it is
        // the landings. Just the number of arguments tells the two apart.
        for (const Game& g : r.games)
            levels()->setHighScoreForLevel(7, g.difficulty, g.landed, 0, 0);
        reopenStore();  // what was flushed
        EXPECT_EQ(store()->getStringForKey("high-score-level-7-difficulty-0"), r.d0) << r.what;
        EXPECT_EQ(store()->getStringForKey("high-score-level-7-difficulty-1"), r.d1) << r.what;
        EXPECT_EQ(store()->getStringForKey("high-score-level-7-difficulty-2"), r.d2) << r.what;
        EXPECT_EQ(store()->getStringForKey("high-score-level-7"), r.overall) << r.what;
    }
    // An old store's record reads under every difficulty; a level without any record reads 0.
    freshStore();
    store()->setStringForKey("high-score-level-7", "40,2,0");
    // No key per difficulty exists yet, so each read falls back to the over-all triple; 5 stands
    // for a difficulty out of range.
    for (int d : {0, 1, 2, 5})
        EXPECT_EQ(levels()->getHighScoreForLevel(7, d), (Counters{40, 2, 0})) << d;
    EXPECT_EQ(levels()->getHighScoreForLevel(8, 1), (Counters{0, 0, 0}));
    EXPECT_EQ(AppLevels::highScoreKey(3, 2), "high-score-level-3-difficulty-2");
}

TEST_F(LevelsTest, TheBestOverMapsAndTheMapsThatAreOpen) {
    // The maps are the classic group's levels: ids 1, 7, 8, 9, 10, 11.
    std::vector<int> ids;
    for (const AppLevel& map : levels()->getMaps()) ids.push_back(map.id);
    EXPECT_EQ(ids, (std::vector<int>{1, 7, 8, 9, 10, 11}));

    levels()->setHighScoreForLevel(7, 2, 12, 0, 0);
    levels()->setHighScoreForLevel(1, 2, 7, 0, 0);
    levels()->setHighScoreForLevel(1, 0, 3, 0, 0);
    // The largest landings over the maps at one difficulty: 12 on map 7 against 7 on map 1.
    EXPECT_EQ(levels()->getBestOverMaps(2), 12);
    EXPECT_EQ(levels()->getBestOverMaps(0), 3);
    // Zero and not 12, because the first record on a map also stored zeros for the difficulties
    // that were not played.
    EXPECT_EQ(levels()->getBestOverMaps(1), 0);

    // The first two maps are always open; a later one once the map before it has a best of
    // UNLOCK_LANDINGS at any difficulty (map 7 above: 12 opens map 8, and no more).
    auto open = [this] {
        std::vector<bool> flags;
        // Runs one step past the last map on purpose: six maps give seven flags, and the last one
        // shows that an index out of range is closed.
        for (std::size_t i = 0; i <= levels()->getMaps().size(); ++i)
            flags.push_back(levels()->isMapOpen(i));
        return flags;
    };
    // isMapOpen takes a position, not a level id. Map 8 is at position 2 and is opened by map 7
    // before it; position 3 stays closed, as map 8 has no record yet.
    EXPECT_EQ(open(), (std::vector<bool>{true, true, true, false, false, false, false}));
    // One landing short keeps the next map closed, and the exact number at another difficulty
    // opens it, so the limit itself counts as reached.
    levels()->setHighScoreForLevel(8, 0, AppLevels::UNLOCK_LANDINGS - 1, 0, 0);
    EXPECT_FALSE(levels()->isMapOpen(3));
    levels()->setHighScoreForLevel(8, 1, AppLevels::UNLOCK_LANDINGS, 0, 0);
    EXPECT_TRUE(levels()->isMapOpen(3));
    // An old store's record opens the next map too.
    store()->setStringForKey("high-score-level-10", "10,0,0");
    // Map 10 is at position 4, so its record opens position 5. Position 4 stays closed because map
    // 9 has no record: a map looks just at the one before it, and a closed map may come before an
    // open one.
    EXPECT_EQ(open(), (std::vector<bool>{true, true, true, true, false, true, false}));
    freshStore();
    // The flags follow the store at once, so nothing about open maps is remembered from the calls
    // above.
    EXPECT_EQ(open(), (std::vector<bool>{true, true, false, false, false, false, false}));
}

TEST_F(LevelsTest, LandingCountsPerGroup) {
    EXPECT_EQ(levels()->getPlanesLandedForGroup(1), 0);
    levels()->setPlanesLandedForGroup(1, 30);
    // The group key is the suffix of the store key, so an empty one leaves the bare
    // "totalPlanesLanded" that is read below.
    levels()->setPlanesLandedForGroup(2, 5);  // empty group key
    reopenStore();
    // The default of -1 tells an absent key from a stored count of 0.
    EXPECT_EQ(store()->getIntegerForKey("totalPlanesLandedClassic", -1), 30);
    EXPECT_EQ(store()->getIntegerForKey("totalPlanesLanded", -1), 5);
    // Updating adds to the count while setting replaces it: 30 + 0 stays 30, 5 + 7 gives 12, and
    // the total is 42.
    levels()->updatePlanesLandedForGroup(1, 0);
    levels()->updatePlanesLandedForGroup(2, 7);
    reopenStore();
    EXPECT_EQ(levels()->getPlanesLandedForGroup(1), 30);
    EXPECT_EQ(levels()->getPlanesLandedForGroup(2), 12);
    EXPECT_EQ(levels()->getTotalLandingsInAllGroups(), 42);
    // A count near the top of its range stays there instead of wrapping round.
    levels()->setPlanesLandedForGroup(1, 2147483640);
    // 2147483640 + 100 would pass the 32-bit maximum of 2147483647 by 93, so the sum has to be
    // limited before it is stored.
    levels()->updatePlanesLandedForGroup(1, 100);
    EXPECT_EQ(levels()->getPlanesLandedForGroup(1), 2147483647);
}

}  // namespace
