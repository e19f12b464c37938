/*
 * Checks that safeFormat fills in a format only if its conversions match the given values in kind
 * and order, and otherwise returns the format as it was. Rejected text is reported on stderr once,
 * and isSafeFormat gives the same verdict without formatting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "util/SafeFormat.h"

namespace {

struct FormatCase {
    const char* what;
    std::string format;
    std::string expected;
};

// Each row is given the values 3 and 4. Values left over are ignored, but one conversion too many
// rejects the whole text, so not even the first two are filled in.
TEST(SafeFormat, TwoIntegerRecordFormats) {
    const FormatCase cases[] = {
        {"combat record", "\u00ab : %ld  \u00bb : %ld", "\u00ab : 3  \u00bb : 4"},
        {"one conversion of two values", "\u2202 : %ld", "\u2202 : 3"},
        {"no conversion", "plain text", "plain text"},
        {"empty", "", ""},
        {"%d takes an integer too", "%d-%d", "3-4"},
        {"percent sign", "100%% %ld", "100% 3"},
        {"three conversions for two values", "%ld %ld %ld", "%ld %ld %ld"},
        {"text conversion for an integer", "%s and %ld", "%s and %ld"},
        {"hex conversion", "%x", "%x"},
        {"pointer write", "%n", "%n"},
        {"width", "%5ld", "%5ld"},
        {"long long", "%lld", "%lld"},
        {"lone percent at the end", "score %", "score %"},
        {"%l without d", "%lu", "%lu"},
    };
    for (const FormatCase& c : cases) {
        EXPECT_EQ(safeFormat(c.format, {3, 4}), c.expected) << c.what;
    }
}

TEST(SafeFormat, TextAndMixedValues) {
    EXPECT_EQ(safeFormat("aircrafts/%s.png", {"dc3"}), "aircrafts/dc3.png");
    EXPECT_EQ(safeFormat("aircrafts/%s.png", {""}), "aircrafts/.png");
    // A two-step format: the glyph first, the number later.
    const std::string countdown = safeFormat("%%d %s", {"\u2202"});
    // The first pass turns %% into a single %, which makes a new %d for the second pass to fill
    // with 12.
    EXPECT_EQ(countdown, "%d \u2202");
    EXPECT_EQ(safeFormat(countdown, {12}), "12 \u2202");
    EXPECT_EQ(safeFormat("%s + %d", {"\u00b0", 2}), "\u00b0 + 2");
    EXPECT_EQ(safeFormat("%d + %s", {"\u00b0", 2}), "%d + %s");  // order matters
    EXPECT_EQ(safeFormat("%ld", {INT64_MIN}), "-9223372036854775808");
    // Text values are copied as they are, never read as formats.
    EXPECT_EQ(safeFormat("[%s]", {"%n%s%d"}), "[%n%s%d]");
}

// The second identical call must add no line. This format appears in no other test here, as one
// already reported could leave nothing to capture.
TEST(SafeFormat, RejectedTextIsReportedOnce) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(safeFormat("record %s %s", {1}), "record %s %s");
    EXPECT_EQ(safeFormat("record %s %s", {1}), "record %s %s");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("\"record %s %s\""), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_FALSE(isSafeFormat("%s", {1}));
    EXPECT_TRUE(isSafeFormat("%s %ld", {"a", 1}));
}

}  // namespace
