// libcurl is loaded at the first request; a library that is missing or is not libcurl must come back as a reason,
// which the client turns into a failed request (status 0 with that reason) instead of a crash.
#include "base/service/curlloader.h"

#include <gtest/gtest.h>

namespace {

struct LoadCase {
    const char* name;
    const char* file;
    bool loads;
    const char* reasonMentions;
};

class CurlLibrary : public testing::TestWithParam<LoadCase> {};

TEST_P(CurlLibrary, LoadsOrSaysWhyNot) {
    const LoadCase& c = GetParam();
    QString reason;
    EXPECT_EQ(vantorix::canLoadCurlLibrary(QString::fromLatin1(c.file), &reason), c.loads);
    if (c.loads)
        EXPECT_TRUE(reason.isEmpty()) << reason.toStdString();
    else
        EXPECT_TRUE(reason.contains(QString::fromLatin1(c.reasonMentions))) << reason.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, CurlLibrary,
                         testing::Values(LoadCase{"TheRuntimeLibrary", "libcurl.so.4", true, ""},
                                         LoadCase{"MissingFile", "libno-such-curl.so.4", false, "libno-such-curl.so.4"},
                                         LoadCase{"ALibraryThatIsNotCurl", "libz.so.1", false, "curl_global_init"}),
                         [](const testing::TestParamInfo<LoadCase>& testCase) {
                             return std::string(testCase.param.name);
                         });

} // namespace
