/*
 * Checks that the application version constant equals the released version string.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "base/common/version.h"

TEST(Version, IsTheReleasedOne) {
    EXPECT_STREQ(vantorix::kAppVersion, "1.0.1");
}
