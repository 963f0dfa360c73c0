// Error texts the "Ошибка" dialog shows for the codes the cash core sends.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include <limits>

#include "base/service/errortable.h"

namespace {

struct LookupCase {
    qint32 code;
    const char* text;
};

class ErrorText : public ::testing::TestWithParam<LookupCase> {};

TEST_P(ErrorText, IsTheRowsRussianSentence) {
    EXPECT_EQ(GetErrorTextByCode(GetParam().code), QString::fromUtf8(GetParam().text)) << GetParam().code;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorText,
    ::testing::Values(
        LookupCase{1, "Произошла непредвиденная ошибка. Пожалуйста, попробуйте снова"},
        LookupCase{5, "Введен неправильный ПИН-код. Проверьте и введите правильный ПИН"},
        LookupCase{58, "В кассе недостаточно наличных для проведения операции. Проверьте сумму или добавьте средства"},
        LookupCase{89, "Налог с определённым процентом может встречаться не более одного раза."},
        LookupCase{403, "Введен неправильный ПИН-код. Проверьте и введите правильный ПИН."}, LookupCase{0, ""},
        LookupCase{6, ""}, LookupCase{90, ""}, LookupCase{-1, ""}, LookupCase{404, ""},
        LookupCase{std::numeric_limits<qint32>::min(), ""}, LookupCase{std::numeric_limits<qint32>::max(), ""}));

TEST(ErrorTable, RowsAreCompleteAndCodesUnique) {
    const auto rows = vantorix::serviceErrors();
    ASSERT_EQ(rows.size(), 70u);
    EXPECT_EQ(rows.front().error_code, 1);
    EXPECT_EQ(rows.back().error_code, 403);
    static const QRegularExpression kSnakeCase(QStringLiteral("^[a-z][a-z0-9]*(_[a-z0-9]+)*$"));
    QSet<qint32> codes;
    for (const vantorix::ServiceError& row : rows) {
        EXPECT_FALSE(codes.contains(row.error_code)) << row.error_code;
        codes.insert(row.error_code);
        EXPECT_TRUE(kSnakeCase.match(QString::fromUtf8(row.txt_const)).hasMatch()) << row.txt_const;
        for (const char* text : {row.description, row.full_description_rus, row.full_description_kaz})
            EXPECT_FALSE(QString::fromUtf8(text).trimmed().isEmpty()) << row.error_code;
    }
}

TEST(ErrorTable, KazakhSentenceFollowsTheSameLookup) {
    using vantorix::TextLanguage;
    EXPECT_EQ(vantorix::errorTextByCode(1, TextLanguage::Kazakh),
              QString::fromUtf8("Беймәлім қатте кетті. Қайта тырысып көріңіз."));
    EXPECT_EQ(vantorix::errorTextByCode(20, TextLanguage::Kazakh),
              QString::fromUtf8("ФДО серверімен байланыс орнатылған жоқ. Интернет байланысты тексеріңіз."));
    for (const qint32 unknown : {0, 6, 404, std::numeric_limits<qint32>::min()})
        EXPECT_TRUE(vantorix::errorTextByCode(unknown, TextLanguage::Kazakh).isEmpty()) << unknown;
    for (const vantorix::ServiceError& row : vantorix::serviceErrors()) {
        EXPECT_EQ(vantorix::errorTextByCode(row.error_code, TextLanguage::Russian), GetErrorTextByCode(row.error_code));
        EXPECT_NE(vantorix::errorTextByCode(row.error_code, TextLanguage::Kazakh), GetErrorTextByCode(row.error_code))
            << row.error_code;
    }
}

TEST(ErrorTable, QuotedUnshownColumns) {
    auto row = [](qint32 code) {
        for (const vantorix::ServiceError& r : vantorix::serviceErrors())
            if (r.error_code == code)
                return r;
        return vantorix::ServiceError{};
    };
    EXPECT_STREQ(row(1).description, "неизвестная ошибка");
    EXPECT_STREQ(row(1).full_description_kaz, "Беймәлім қатте кетті. Қайта тырысып көріңіз.");
    EXPECT_STREQ(row(20).description, "ошибка связи с сервером ОФД");
    EXPECT_STREQ(row(20).full_description_kaz,
                 "ФДО серверімен байланыс орнатылған жоқ. Интернет байланысты тексеріңіз.");
    EXPECT_STREQ(row(403).txt_const, "invalid_access_code");
}

} // namespace
