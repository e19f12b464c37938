// The dictionary of Values: insertion order, overwriting, erasing, lookups that miss, copies
// and moves, and maps large enough for the hash index, checked against std::map as the
// reference for contents and against a plain list of keys for the order.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Value.h"

using engine::Value;
using engine::ValueMap;

namespace {

// Gathers the keys in the map's own iteration order, so the result can be compared with a plain
// list to check the order, which a lookup cannot show.
std::vector<std::string> keysOf(const ValueMap& map) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : map) keys.push_back(key);
    return keys;
}

/// Every key of `reference` found with its value, nothing else, in the order `order`.
void expectSame(const ValueMap& map, const std::map<std::string, int>& reference,
                const std::vector<std::string>& order) {
    // An ASSERT leaves only this helper, so the calling test goes on after a failure here. Equal
    // sizes are what rule out extra pairs: with three pairs on both sides and all three reference
    // keys found below, no place is left for a fourth key.
    ASSERT_EQ(map.size(), reference.size());
    EXPECT_EQ(keysOf(map), order);
    for (const auto& [key, value] : reference) {
        auto it = map.find(key);
        // Fatal rather than EXPECT, because the next line dereferences the iterator and must not
        // do so with end().
        ASSERT_NE(it, map.end()) << key;
        EXPECT_EQ(it->second.asInt(), value) << key;
    }
}

// One edit of a table case. An Erase step does not read `value`, and the tables write 0 there.
struct Step {
    enum Kind { Set, Add, Erase } kind;  // operator[] =, emplace (keeps an existing value), erase
    const char* key;
    int value;
};

// One row of the table: the edits run on an empty map, then the two expectations. Order needs its
// own list because `contents` is a std::map, which sorts its keys and so cannot tell "zulu",
// "alpha" from "alpha", "zulu".
struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> order;  // keys afterwards, in iteration order
    std::map<std::string, int> contents;
};

// Runs one edit and checks nothing itself. The results of emplace and erase are dropped, so a
// refused emplace or the erase of a missing key is a valid step, judged only by the final state.
void apply(ValueMap& map, const Step& step) {
    switch (step.kind) {
        case Step::Set:
            map[step.key] = Value(step.value);
            break;
        case Step::Add:
            map.emplace(step.key, Value(step.value));
            break;
        case Step::Erase:
            map.erase(step.key);
            break;
    }
}

}  // namespace

TEST(StringMap, TableOfEdits) {
    using S = Step;
    const Case cases[] = {
        {"keys iterate in the order they were added, not sorted",
         {{S::Set, "zulu", 1}, {S::Set, "alpha", 2}, {S::Set, "mike", 3}},
         {"zulu", "alpha", "mike"},
         {{"zulu", 1}, {"alpha", 2}, {"mike", 3}}},
        {"overwriting keeps the key's place",
         {{S::Set, "a", 1}, {S::Set, "b", 2}, {S::Set, "a", 9}},
         {"a", "b"},
         {{"a", 9}, {"b", 2}}},
        {"emplace of a present key keeps the old value",
         {{S::Add, "a", 1}, {S::Add, "a", 2}},
         {"a"},
         {{"a", 1}}},
        {"erase keeps the order of the others; a re-added key goes last",
         {{S::Set, "a", 1},
          {S::Set, "b", 2},
          {S::Set, "c", 3},
          {S::Erase, "a", 0},
          {S::Set, "a", 4}},
         {"b", "c", "a"},
         {{"b", 2}, {"c", 3}, {"a", 4}}},
        {"erasing a missing key changes nothing",
         {{S::Set, "a", 1}, {S::Erase, "b", 0}, {S::Erase, "", 0}},
         {"a"},
         {{"a", 1}}},
        {"the empty key and keys that share a prefix are distinct",
         {{S::Set, "", 1}, {S::Set, "ab", 2}, {S::Set, "a", 3}, {S::Set, "abc", 4}},
         {"", "ab", "a", "abc"},
         {{"", 1}, {"ab", 2}, {"a", 3}, {"abc", 4}}},
        {"long keys (stored outside the string) and short ones",
         {{S::Set, "a key far longer than the short-string buffer", 1},
          {S::Set, "k", 2},
          {S::Erase, "k", 0}},
         {"a key far longer than the short-string buffer"},
         {{"a key far longer than the short-string buffer", 1}}},
        {"erase everything, then add again",
         {{S::Set, "a", 1},
          {S::Set, "b", 2},
          {S::Erase, "b", 0},
          {S::Erase, "a", 0},
          {S::Set, "b", 3}},
         {"b"},
         {{"b", 3}}},
    };
    // Each case starts from its own empty map, so rows can be added or reordered freely. The last
    // one, for example, goes a, b; then a; then empty; then b again with the value 3.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ValueMap map;
        for (const Step& step : c.steps) apply(map, step);
        expectSame(map, c.contents, c.order);
        EXPECT_EQ(map.find("never added"), map.end());
        EXPECT_EQ(map.count("never added"), 0u);
        // The cast to void drops the result, since only the exception matters. Of the three
        // lookups that miss, at() is the one that throws, while find gives end() and count gives
        // 0.
        EXPECT_THROW((void)map.at("never added"), std::out_of_range);
    }
}

// Random edits on maps from a few keys up to thousands, so every size passes the point where
// the map builds its hash index and erases rebuild it; std::map is the reference for contents
// and a key list for the order.
TEST(StringMap, RandomEditsMatchTheReference) {
    // The fixed seed repeats the same edits on every run, so a failure can be reproduced. One
    // generator serves all the rounds, so changing the draws of one key space also changes the
    // edits of those after it.
    std::mt19937 random(20261223);
    for (int keySpace : {4, 9, 40, 3000}) {
        SCOPED_TRACE("key space " + std::to_string(keySpace));
        ValueMap map;
        std::map<std::string, int> reference;
        std::vector<std::string> order;
        // Six steps per possible key, 24 for the smallest space and 18000 for the largest. Keys
        // therefore come up repeatedly, which brings overwrites, erases of present and missing
        // keys, and keys added again.
        for (int step = 0; step < 6 * keySpace; ++step) {
            std::string key = "key" + std::to_string(random() % keySpace);
            int value = static_cast<int>(random() % 1000);
            // One draw in four erases and the other three set, so the map tends to stay well
            // filled.
            unsigned kind = random() % 4;
            if (kind == 0) {
                bool erased = map.erase(key) == 1;
                // The reference is erased inside the check itself, on every erase step. Dropping
                // this line as a mere check would leave the key in the reference and break the
                // comparison at the end.
                EXPECT_EQ(erased, reference.erase(key) == 1);
                if (erased) std::erase(order, key);
            } else {
                // Must come before `reference[key]` below, which would insert the key and hide
                // that it is new. An overwritten key is not appended, because it keeps its place
                // in the map.
                if (!reference.count(key)) order.push_back(key);
                map[key] = Value(value);
                reference[key] = value;
            }
        }
        // Compared once per key space, after all its edits. During the round only the results of
        // the erases are checked.
        expectSame(map, reference, order);
    }
}

TEST(StringMap, CopiesAreIndependentAndMovesEmptyTheSource) {
    ValueMap inner{{"x", Value(1)}};
    ValueMap original;
    for (int i = 0; i < 20; ++i) original["k" + std::to_string(i)] = Value(i);
    original["inner"] = Value(inner);

    ValueMap copy(original);
    copy["k3"] = Value(-3);
    // Reaches through the copy into its nested map. The original's "x" must stay 1, which holds
    // only if copying also copied the map inside the Value.
    copy["inner"].asValueMap()["x"] = Value(2);
    copy.erase("k0");
    EXPECT_EQ(original.at("k3").asInt(), 3);
    EXPECT_EQ(original.at("inner").asValueMap().at("x").asInt(), 1);
    EXPECT_TRUE(original.contains("k0"));
    // Only the erase changes the count: "k3" and "inner" were already present, so the copy has 20
    // pairs against 21.
    EXPECT_EQ(copy.size(), original.size() - 1);

    ValueMap assigned;
    assigned["stale"] = Value(true);
    // The target holds a pair of its own first, to show that assignment replaces the contents
    // rather than merging into them.
    assigned = original;
    EXPECT_TRUE(assigned == original);
    EXPECT_FALSE(assigned.contains("stale"));

    ValueMap moved(std::move(assigned));
    EXPECT_TRUE(moved == original);
    EXPECT_TRUE(assigned.empty());  // NOLINT(bugprone-use-after-move): moved-from is empty
    assigned["again"] = Value(1);   // and usable
    EXPECT_EQ(keysOf(assigned), std::vector<std::string>{"again"});

    // A map assigned from a value it holds itself: the value is taken out before the map
    // lets go of its pairs.
    ValueMap nested{{"child", Value(ValueMap{{"leaf", Value(7)}})}};
    nested = std::move(nested["child"].asValueMap());
    EXPECT_EQ(keysOf(nested), std::vector<std::string>{"leaf"});
    EXPECT_EQ(nested.at("leaf").asInt(), 7);
}

TEST(StringMap, EqualityIgnoresOrderAndValueTypesMatter) {
    ValueMap ab{{"a", Value(1)}, {"b", Value("two")}};
    ValueMap ba{{"b", Value("two")}, {"a", Value(1)}};
    // Differs from `ab` only under "b", where the same key holds a number instead of a string.
    ValueMap other{{"a", Value(1)}, {"b", Value(2)}};
    ValueMap fewer{{"a", Value(1)}};
    EXPECT_TRUE(ab == ba);
    EXPECT_FALSE(ab == other);
    EXPECT_FALSE(ab == fewer);
    // Tested both ways round: the single pair of `fewer` is also in `ab`, so a comparison that
    // only looked up the left side's pairs would call these two equal.
    EXPECT_FALSE(fewer == ab);
    EXPECT_TRUE(Value(ab) == Value(ba));
}

TEST(StringMap, LookupsTakeAnyTextAndLargeReservedMapsFindEveryKey) {
    ValueMap map;
    map.reserve(500);
    // Taken from the map rather than assumed to be 500, since reserve may give more room than was
    // asked for.
    const std::size_t capacity = map.capacity();
    for (int i = 0; i < 500; ++i) map.try_emplace(std::to_string(i), Value(i));
    EXPECT_EQ(map.capacity(), capacity) << "reserved room is used without moving the pairs";
    const std::string key = "250";
    // The lookups below use a std::string, a string_view and a literal, and each must find the
    // same keys.
    const std::string_view view = "499";
    EXPECT_EQ(map.at(key).asInt(), 250);
    EXPECT_EQ(map.at(view).asInt(), 499);
    EXPECT_EQ(map.at("0").asInt(), 0);
    EXPECT_EQ(engine::findValue(map, "17")->asInt(), 17);
    // The keys run from "0" to "499", so "500" is the first one missing; findValue reports that
    // with a null pointer instead of an iterator.
    EXPECT_EQ(engine::findValue(map, "500"), nullptr);
    auto [it, added] = map.insert_or_assign("250", Value(-1));
    EXPECT_FALSE(added);
    EXPECT_EQ(it->second.asInt(), -1);
    EXPECT_EQ(map.begin()->first, "0");
    map.clear();
    EXPECT_TRUE(map.empty());
    EXPECT_EQ(map.find("250"), map.end());
    // After clear() an old key must no longer be found and new ones must go in as into a fresh
    // map, so one insertion gives a size of exactly 1.
    map["after clear"] = Value(1);
    EXPECT_EQ(map.size(), 1u);
}
