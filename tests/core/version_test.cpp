/*
 * Checks that the application's version constant equals the released version string.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "core/version.h"

TEST(Version, IsTheReleasedOne) {
    EXPECT_STREQ(vantorix::kAppVersion, "1.0.1");
}
