// Units of measure by code and operator role names.
#include <gtest/gtest.h>

#include <QSet>

#include "base/reference/roles.h"
#include "base/reference/units.h"

namespace {

enum class Member { Name, Kaz, Short };

struct UnitCase {
    const char* code;
    Member member;
    const char* expected;
};

QString lookup(Member member, const QString& code) {
    switch (member) {
    case Member::Name:
        return GetMeasureNameByCode(code);
    case Member::Kaz:
        return GetMeasureKazNameByCode(code);
    case Member::Short:
        return GetMeasureShortNameByCode(code);
    }
    return {};
}

class UnitLookup : public ::testing::TestWithParam<UnitCase> {};

TEST_P(UnitLookup, FindsTheRowByItsExactCode) {
    EXPECT_EQ(lookup(GetParam().member, QString::fromUtf8(GetParam().code)), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Cases, UnitLookup,
                         ::testing::Values(UnitCase{"796", Member::Name, "Штука"},
                                           UnitCase{"5114", Member::Short, "усл"},
                                           UnitCase{"021", Member::Kaz, "Өткел қума метр"},
                                           UnitCase{"006", Member::Name, "Метр"}, UnitCase{"113", Member::Short, "м3"},
                                           UnitCase{"868", Member::Kaz, "Бөтелке"}));

class UnknownUnitCode : public ::testing::TestWithParam<const char*> {};

TEST_P(UnknownUnitCode, YieldsEmptyTextFromEveryLookup) {
    const QString code = QString::fromUtf8(GetParam());
    for (Member member : {Member::Name, Member::Kaz, Member::Short})
        EXPECT_TRUE(lookup(member, code).isEmpty()) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownUnitCode,
                         ::testing::Values("6", " 796", "796 ", "", "0796", "796\n", "шт", "Штука"));

// Weight, volume, length and area take three decimals; pieces, services, time and packages one.
TEST(UnitTable, QuantityDecimalsByKindOfUnit) {
    const struct {
        const char* code;
        int decimals;
    } cases[] = {{"116", 3},  {"163", 3}, {"168", 3}, {"112", 3}, {"111", 3}, {"113", 3},
                 {"006", 3},  {"021", 3}, {"003", 3}, {"055", 3}, {"059", 3}, {"796", 1},
                 {"5114", 1}, {"356", 1}, {"642", 1}, {"778", 1}, {"6", 1},   {"", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(vantorix::quantityDecimals(QString::fromUtf8(c.code)), c.decimals) << c.code;
    int measured = 0;
    for (const vantorix::MeasureUnit& unit : vantorix::measureUnits())
        measured += unit.measured ? 1 : 0;
    EXPECT_EQ(measured, 20); // 7 of weight, 4 of volume, 6 of length, 3 of area
}

// A quantity says as many decimals as its unit is typed with and no trailing zeros: pieces read as counted.
TEST(UnitTable, QuantityTextFollowsTheUnitsDecimals) {
    const struct {
        double quantity;
        const char* code;
        const char* text;
    } cases[] = {{1, "796", "1"},     {2, "796", "2"}, {2.5, "796", "2.5"},  {0.125, "116", "0.125"},
                 {1.5, "116", "1.5"}, {3, "116", "3"}, {0.0004, "116", "0"}, {4294967.295, "116", "4294967.295"},
                 {-1, "796", "-1"}};
    const QLocale c(QLocale::C);
    for (const auto& x : cases)
        EXPECT_EQ(vantorix::quantityText(x.quantity, QString::fromUtf8(x.code), c), QString::fromUtf8(x.text))
            << x.quantity << " " << x.code;
    EXPECT_EQ(vantorix::quantityText(1.5, QStringLiteral("116"), QLocale(QLocale::Russian)), QStringLiteral("1,5"));
}

TEST(UnitTable, HoldsThe33UnitsInTheEditorsOrder) {
    const auto units = vantorix::measureUnits();
    ASSERT_EQ(units.size(), 33u);
    EXPECT_STREQ(units.front().name, "Штука");
    EXPECT_STREQ(units.front().short_, "шт");
    EXPECT_STREQ(units.front().code, "796");
    EXPECT_STREQ(units.back().name, "Метр кубический");
    EXPECT_STREQ(units.back().short_, "м3");
    EXPECT_STREQ(units.back().code, "113");
    QSet<QString> codes;
    for (const vantorix::MeasureUnit& unit : units) {
        const QString code = QString::fromUtf8(unit.code);
        EXPECT_FALSE(codes.contains(code)) << unit.code;
        codes.insert(code);
    }
}

TEST(RoleNames, MapEachRoleAndNothingElse) {
    EXPECT_EQ(GetRoleNameByCode(lrUnknown), QString());
    EXPECT_EQ(GetRoleNameByCode(lrAdministrator), QStringLiteral("Администратор"));
    EXPECT_EQ(GetRoleNameByCode(lrSeniorCashier), QStringLiteral("Старший кассир"));
    EXPECT_EQ(GetRoleNameByCode(lrCashier), QStringLiteral("Кассир"));
    // The cash core may send a role this program does not know.
    EXPECT_EQ(GetRoleNameByCode(static_cast<TKKMOperatorRole>(4)), QString());
    EXPECT_EQ(GetRoleNameByCode(static_cast<TKKMOperatorRole>(255)), QString());
}

} // namespace
