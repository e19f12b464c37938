// Value: strings short enough to be held in the Value itself and longer ones behave alike
// through every copy, move and conversion, and assigning a Value from inside the container it
// replaces keeps the assigned value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Value.h"

namespace engine {
namespace {

// Texts on both sides of the length a Value holds in place, and one with a NUL inside.
std::vector<std::string> texts() {
    // The last text is built with its length, 3 + 1 + 6 = 10 characters. Without that length the
    // string would end at the NUL and hold just "nul".
    return {"",
            "a",
            std::string(30, 'x'),
            std::string(31, 'y'),
            std::string(200, 'z'),
            std::string("nul\0inside", 10)};
}

TEST(Value, StringsOfEveryLengthSurviveCopiesAndMoves) {
    for (const std::string& text : texts()) {
        SCOPED_TRACE(text.size());
        Value original(text);
        EXPECT_EQ(original.getType(), Value::Type::String);
        EXPECT_EQ(original.asString(), text);
        // A C string ends at its first NUL, so Value(text.c_str()) would hold only "nul" for the
        // last text and could not equal the original.
        if (text.find('\0') == std::string::npos) {
            EXPECT_EQ(Value(text.c_str()), original);
        }

        Value copy(original);
        EXPECT_EQ(copy.asString(), text);
        EXPECT_EQ(copy, original);

        Value moved(std::move(copy));
        EXPECT_EQ(moved.asString(), text);
        // Reads `copy` after the move on purpose: a moved-from string Value keeps its type and
        // becomes empty, and does not turn into a null Value.
        EXPECT_EQ(copy.getType(), Value::Type::String);
        EXPECT_EQ(copy.asString(), "") << "a moved-from string is empty";

        // Assigned over a Value of every kind, by copy and by move.
        std::vector<Value> targets = {Value(),
                                      Value(7),
                                      Value("short"),
                                      Value(std::string(64, 'l')),
                                      Value(ValueVector{Value(1)}),
                                      Value(ValueMap{{"k", Value(true)}})};
        // `byCopy` is taken before the target is overwritten, so both assignments start from a
        // Value of the target's kind and have to release what it held.
        for (Value& target : targets) {
            Value byCopy = target;
            byCopy = original;
            EXPECT_EQ(byCopy.asString(), text);
            // The move takes its text from a fresh copy, because `original` is still needed for
            // the remaining targets and for the check after the loop.
            Value source(original);
            target = std::move(source);
            EXPECT_EQ(target, original);
        }
        EXPECT_EQ(original.asString(), text) << "copies leave the source alone";
    }
}

TEST(Value, AssigningAMemberOfTheReplacedContainerKeepsIt) {
    for (const std::string& text : texts()) {
        SCOPED_TRACE(text.size());
        Value array(ValueVector{Value(text), Value(2)});
        // The right side lives in the vector that this assignment replaces. The text must be taken
        // out before the vector is released, or the source would be gone before it was read.
        array = std::move(array.asValueVector()[0]);
        EXPECT_EQ(array.asString(), text);

        Value map(ValueMap{{"k", Value(text)}});
        // The same situation by copy: at() refers to a pair inside the map that is about to be
        // dropped.
        map = map.asValueMap().at("k");
        EXPECT_EQ(map.asString(), text);

        Value self(text);
        Value& alias = self;
        // A move onto itself must keep the text, although a moved-from string is otherwise left
        // empty.
        self = std::move(alias);
        EXPECT_EQ(self.asString(), text);
    }
}

TEST(Value, ConversionsOfStringsAndScalars) {
    struct Case {
        Value value;
        int64_t asInt;
        double asDouble;
        bool asBool;
        std::string asString;
    };
    // Forty zeros and "42" make 42 characters, longer than the in-place length, yet the number
    // read from them is still 42.
    std::string longNumber = std::string(40, '0') + "42";
    // Numbers are read from the front of a string: " 12" skips the blank, "-8x" stops at the x,
    // and "3.75" as an integer is cut to 3. Truth does not follow the number, since "yes" reads as
    // 0 but is true, while "false", "NO", "0" and the empty string are false.
    std::vector<Case> cases = {
        {Value(" 12"), 12, 12.0, true, " 12"},
        {Value("3.75"), 3, 3.75, true, "3.75"},
        {Value("-8x"), -8, -8.0, true, "-8x"},
        {Value(longNumber), 42, 42.0, true, longNumber},
        {Value("false"), 0, 0.0, false, "false"},
        {Value("NO"), 0, 0.0, false, "NO"},
        {Value("0"), 0, 0.0, false, "0"},
        {Value(""), 0, 0.0, false, ""},
        {Value("yes"), 0, 0.0, true, "yes"},
        {Value(true), 1, 1.0, true, "true"},
        {Value(-5), -5, -5.0, true, "-5"},
        {Value(2.5), 2, 2.5, true, "2.5"},
        {Value(), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asString);
        EXPECT_EQ(c.value.asInt64(), c.asInt);
        EXPECT_DOUBLE_EQ(c.value.asDouble(), c.asDouble);
        EXPECT_EQ(c.value.asBool(), c.asBool);
        EXPECT_EQ(c.value.asString(), c.asString);
    }
    EXPECT_NE(Value("2"), Value(2)) << "equality compares types too";
    // Same character throughout, so only the length differs, with one text on each side of the
    // in-place limit.
    EXPECT_NE(Value(std::string(30, 'x')), Value(std::string(31, 'x')));
}

}  // namespace
}  // namespace engine
