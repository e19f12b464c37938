/*
 * Checks how text is cut at a separator, how numbers are read from the pieces, and what counts as
 * a number at all. Reading is lenient and judging is strict: "7abc" reads as 7 but is not a
 * number, so bad text shows only if it is checked first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/StringUtils.h"

namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> pieces;
};

// A separator ends a piece, so a last one adds no empty piece: "a,b," gives two pieces and ","
// gives one.
TEST(StringUtils, SplitCutsLikeALineReader) {
    const SplitCase cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a,b,c", {"a", "b", "c"}},
        {"a,b,", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},
        {",a", {"", "a"}},
        {",", {""}},
        {",,", {"", ""}},
        {"10,-4,12", {"10", "-4", "12"}},
    };
    for (const SplitCase& c : cases) {
        EXPECT_EQ(split(c.text, ','), c.pieces) << "text \"" << c.text << "\"";
    }
}

// A piece without a number reads as 0 and keeps its place, so later values do not shift. A value
// too large for an int stops at 2147483647.
TEST(StringUtils, NumbersReadTheirLeadingDigits) {
    EXPECT_EQ(spliti("12,x,-3,7abc, 5,,99999999999", ','),
              (std::vector<int>{12, 0, -3, 7, 5, 0, 2147483647}));
    const std::vector<float> f = splitf("1.5,-0.25,abc,3e2,.5x", ',');
    EXPECT_EQ(f, (std::vector<float>{1.5f, -0.25f, 0.0f, 300.0f, 0.5f}));
    EXPECT_TRUE(spliti("", ',').empty());
}

// Whether a piece says a number exactly, as the data-file checks ask before reading it.
TEST(StringUtils, WhatCountsAsANumber) {
    struct Case {
        const char* piece;
        bool number;
        bool integer;
    };
    // Spaces may surround a number but not split it. An exponent or a point rules out an integer,
    // even in 3e2. 1e999 is refused because it overflows a double.
    const Case cases[] = {
        {"12", true, true},     {"-3", true, true},     {" 5 ", true, true},
        {"+7", true, true},     {"0.25", true, false},  {".5", true, false},
        {"3e2", true, false},   {"-1E-3", true, false}, {"", false, false},
        {" ", false, false},    {"-", false, false},    {"+", false, false},
        {"x", false, false},    {"7abc", false, false}, {"nan", false, false},
        {"inf", false, false},  {"-inf", false, false}, {"1e999", false, false},
        {"0x10", false, false}, {"1e", false, false},   {"1.2.3", false, false},
        {"1 2", false, false},  {"e5", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isDecimalNumber(c.piece), c.number) << "\"" << c.piece << "\"";
        EXPECT_EQ(isDecimalInteger(c.piece), c.integer) << "\"" << c.piece << "\"";
    }
}

}  // namespace
