#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "util/StringUtils.h"

namespace {

struct SplitCase {
    const char* text;
    std::vector<std::string> pieces;
};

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

TEST(StringUtils, NumbersReadTheirLeadingDigits) {
    EXPECT_EQ(spliti("12,x,-3,7abc, 5,,99999999999", ','),
              (std::vector<int>{12, 0, -3, 7, 5, 0, 2147483647}));
    const std::vector<float> f = splitf("1.5,-0.25,abc,3e2,.5x", ',');
    EXPECT_EQ(f, (std::vector<float>{1.5f, -0.25f, 0.0f, 300.0f, 0.5f}));
    EXPECT_TRUE(spliti("", ',').empty());
}

}  // namespace
