/*
 * Checks that moneyText, generalText and percentText format each value in kCases the same way
 * under a comma locale and a point locale, so that only the decimal separator differs. Each case's
 * expected strings are written with a point, and the separator of the parameter locale is swapped
 * in at run time. The locale is made the default for the whole run of each parameter.
 */
#include "base/documents/docformat.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace vantorix::documents;

namespace {

// Restores the default locale after each case, so the order of the tests does not matter.
class LocaleScope {
public:
    explicit LocaleScope(const QLocale& locale) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(QLocale::c()); }
};

struct FormatCase {
    double value;
    const char* money; // under a point locale; the comma locale differs only by the separator
    const char* general;
    const char* percent;
};

// Money shows -0.001 as "0.00 ₸" and percent shows it as "0", both without a minus, while general
// keeps "-0.001". 12.126 rounds to two places for money and percent.
const FormatCase kCases[] = {
    {1234.5, "1234.50 ₸", "1234.5", "1234.5"},
    {0.0, "0.00 ₸", "0", "0"},
    {-10.5, "-10.50 ₸", "-10.5", "-10.5"},
    {1.5, "1.50 ₸", "1.5", "1.5"},
    {12.0, "12.00 ₸", "12", "12"},
    {12.126, "12.13 ₸", "12.126", "12.13"},
    {1234567.89, "1234567.89 ₸", "1234567.89", "1234567.89"},
    {-0.001, "0.00 ₸", "-0.001", "0"},
};

class DocumentNumbers : public ::testing::TestWithParam<QLocale> {};

TEST_P(DocumentNumbers, UseOnlyTheLocaleDecimalSeparator) {
    LocaleScope scope(GetParam());
    const QString separator = GetParam().decimalPoint();
    for (const FormatCase& c : kCases) {
        SCOPED_TRACE(c.value);
        // Every '.' is replaced, so "1234.50 ₸" becomes "1234,50 ₸" under the Kazakhstan Russian
        // locale.
        auto expected = [&](const char* text) { return QString::fromUtf8(text).replace(u'.', separator); };
        EXPECT_EQ(moneyText(c.value), expected(c.money));
        EXPECT_EQ(generalText(c.value), expected(c.general));
        EXPECT_EQ(percentText(c.value), expected(c.percent));
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DocumentNumbers,
                         ::testing::Values(QLocale(QLocale::Russian, QLocale::Kazakhstan), QLocale(QLocale::English)),
                         [](const auto& testCase) {
                             // The test name suffix comes from the separator, so the two locales
                             // must differ in it or the names would clash.
                             return testCase.param.decimalPoint() == u"," ? "Comma" : "Point";
                         });

} // namespace
