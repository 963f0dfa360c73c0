// The font names the pages and documents ask for must reach the embedded IBM Plex faces, never a look-alike fallback.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>

#include <memory>
#include <string>

#include "base/common/fonts.h"

namespace {

class DesignFonts : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "test_fonts";
        static char* argv[] = {name, nullptr};
        // Each suite gets an application of its own, as the fonts must be registered again for a new one.
        s_app = std::make_unique<QGuiApplication>(argc, argv);
        s_registered = vantorix::registerDesignFonts();
    }
    // Before exit: Qt's own statics are gone by the time a static application would be destroyed.
    static void TearDownTestSuite() { s_app.reset(); }

    static inline std::unique_ptr<QGuiApplication> s_app;
    static inline bool s_registered = false;
};

struct FaceCase {
    const char* designName;
    const char* family;
    int weight;
};

class DesignFace : public DesignFonts, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(DesignFace, ResolvesToTheEmbeddedFace) {
    ASSERT_TRUE(s_registered);
    const QFont font = vantorix::designFont(QString::fromLatin1(GetParam().designName), 12);
    const QFontInfo info(font);
    EXPECT_EQ(info.family().toStdString(), GetParam().family);
    EXPECT_EQ(info.weight(), GetParam().weight);
    EXPECT_EQ(info.pointSizeF(), 12.0);
    // Kazakh letters and the tenge sign are printed on receipts in these faces.
    const QFontMetrics metrics(font);
    const std::u32string letters = U"ӘәҒғҚқҢңӨөҰұҮүҺһІі₸№";
    for (char32_t c : letters)
        EXPECT_TRUE(metrics.inFontUcs4(c)) << GetParam().designName << " lacks U+" << std::hex << unsigned(c);
}

INSTANTIATE_TEST_SUITE_P(Cases, DesignFace,
                         ::testing::Values(FaceCase{"IBM Plex Mono", "IBM Plex Mono", QFont::Normal},
                                           FaceCase{"IBM Plex Mono SemiBold", "IBM Plex Mono", QFont::DemiBold},
                                           FaceCase{"IBM Plex Sans", "IBM Plex Sans", QFont::Normal},
                                           FaceCase{"IBM Plex Sans SemiBold", "IBM Plex Sans", QFont::DemiBold}),
                         [](const auto& testCase) {
                             std::string name = testCase.param.designName;
                             std::erase(name, ' ');
                             return name;
                         });

TEST_F(DesignFonts, RegisteringTwiceIsHarmless) {
    EXPECT_TRUE(vantorix::registerDesignFonts());
}

} // namespace
