// A scratch folder for the running test, under the test executable's TARMIVA_TEST_TMP.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace testsupport {

/// The folder of this test alone (CTest runs the tests of one executable side by side),
/// created if missing; emptied first when `fresh`.
inline std::string scratchDir(bool fresh = false) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string dir = std::string(TARMIVA_TEST_TMP) + "/" +
                      (test ? std::string(test->test_suite_name()) + "." + test->name() : "none");
    if (fresh) std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testsupport
