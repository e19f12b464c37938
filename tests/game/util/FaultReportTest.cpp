#include <gtest/gtest.h>

#include <string>

#include "util/FaultReport.h"

namespace {

// Each kind is said once, with its first text and how many more came, in the order the
// kinds came; what is flushed is not said again, and what is left goes at destruction.
TEST(FaultReport, SaysEachKindOnceInTheOrderTheyCame) {
    testing::internal::CaptureStderr();
    {
        FaultReport report("levels/x/incomings.xml");
        report.add("b", "entry point \"Q\" is broken");
        report.addf("a", "runway %d is unknown", 9);
        report.add("b", "entry point \"R\" is broken");
        report.add("b", "entry point \"S\" is broken");
        EXPECT_TRUE(report.has("a"));
        EXPECT_FALSE(report.has("c"));
        report.flush();
        EXPECT_FALSE(report.has("a"));
        report.flush();
        report.add("c", "said at the end");
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "levels/x/incomings.xml: entry point \"Q\" is broken (and 2 more like it)\n"
              "levels/x/incomings.xml: runway 9 is unknown\n"
              "levels/x/incomings.xml: said at the end\n");
}

}  // namespace
