// What the banded engine costs over painting the same texts at the same places by hand. Both sides render at 150 dpi
// and write the BMP, so the ratio of the pairs (Receipt100, Z32) is the engine's overhead.
#include "base/documents/bitmapexport.h"
#include "base/documents/dmreport.h"
#include "base/documents/docformat.h"
#include "base/documents/qrsymbol.h"

#include <QGuiApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace vantorix::documents;
using namespace Qt::StringLiterals;
using vantorix::json::Json;

namespace {

// Receipt positions; the engine's JSON and the hand-painted height and loop both use this count,
// so changing it keeps the two sides equal.
constexpr int kPositions = 100;
// Z-report sections. Both zReport() and the hand-painted layout repeat their per-section block
// this many times.
constexpr int kSections = 32;
// The same string is the engine's qr_code and the text BarePainter::qr encodes, so both sides draw
// an identical symbol.
const QString kQr = u"http://consumer.test-ofd.kz?i=3817465920&f=010102030405&s=1150.00&t=20240908T192800"_s;

// Money as a JSON object of whole bills and coins; coins default to 0, so money(200) is
// {"bills":200,"coins":0}.
Json money(int bills, int coins = 0) {
    return {{"bills", bills}, {"coins", coins}};
}

// The header texts set here are the same ones titleLines and the footers paint by hand: title,
// address, inn, serial and fiscal id.
TRegInfo regInfo() {
    TRegInfo info;
    info.org.title = u"ТОО «Вантор»"_s;
    info.org.address = u"г. Алматы, ул. Абая, 10, офис 5"_s;
    info.org.inn = u"123456789012"_s;
    info.kkm.serial_number = u"VTX-000123"_s;
    info.kkm.fns_kkm_id = u"010102030405"_s;
    return info;
}

// Builds the receipt as JSON and decodes it into the engine's request type, so the decoding cost
// stays outside the timed loop.
TTicketRequest receipt() {
    Json items = Json::array();
    for (int i = 0; i < kPositions; ++i) {
        items.push_back({{"type", 1},
                         {"commodity",
                          {{"name", "Товар номер " + std::to_string(i + 1)},
                           {"quantity", 1500},
                           {"price", money(200)},
                           {"sum", money(300)},
                           {"taxesList", Json::array({{{"percent", 12000}, {"sum", money(32, 14)}}})},
                           {"measure_unit_code", "796"}}}});
        // A discount follows positions 0, 10, …, 90, so ten discounts in all; this matches the 10
        // * 30 term in the hand-painted height.
        if (i % 10 == 0)
            items.push_back({{"type", 5}, {"discount", {{"sum", money(5)}}}});
    }
    // The amounts agree with the items. 100 positions at 300 is 30000, minus ten discounts of 5
    // gives the total 29950; 30000 taken leaves change of 50.
    const Json body = {{"operation", 2},
                       {"date_time", {{"date", {{"year", 2024}, {"month", 9}, {"day", 8}}}, {"time", {{"hour", 19}}}}},
                       {"operator", {{"name", "Иванова А."}}},
                       {"itemsList", items},
                       {"paymentsList", Json::array({{{"type", 0}, {"sum", money(30000)}}})},
                       {"taxesList", Json::array({{{"percent", 12000}, {"sum", money(3214)}}})},
                       {"amounts", {{"total", money(29950)}, {"taken", money(30000)}, {"change", money(50)}}},
                       {"printed_document_number_old", "4400112233"},
                       {"fr_shift_number", 12},
                       {"shift_document_number", 7}};
    return vantorix::json::decode<TTicketRequest>(body);
}

// Each of the 32 sections carries operation 2 (10 tickets, 1000) and operation 0 (2 tickets, 100).
// Across all sections, operation 2 comes to 320 tickets and 32000, the figures the totals below
// repeat.
TZXReport zReport() {
    Json sections = Json::array();
    for (int i = 0; i < kSections; ++i)
        sections.push_back({{"section_code", "Секция " + std::to_string(i + 1)},
                            {"operationsList", Json::array({{{"operation", 2}, {"count", 10}, {"sum", money(1000)}},
                                                            {{"operation", 0}, {"count", 2}, {"sum", money(100)}}})}});
    // The closing non-nullable sum is the opening 100000 plus the shift's 32000, giving 132000.
    const Json body = {
        {"date_time", {{"date", {{"year", 2024}, {"month", 9}, {"day", 8}}}}},
        {"shift_number", 12},
        {"sectionsList", sections},
        {"taxesList",
         Json::array({{{"percent", 12000},
                       {"operationsList",
                        Json::array({{{"operation", 2}, {"turnover", money(32000)}, {"sum", money(3428, 57)}}})}}})},
        {"ticket_operationsList",
         Json::array({{{"operation", 2},
                       {"tickets_count", 320},
                       {"paymentsList", Json::array({{{"payment", 0}, {"sum", money(32000)}, {"count", 320}}})}}})},
        {"start_shift_non_nullable_sumsList", Json::array({{{"operation", 2}, {"sum", money(100000)}}})},
        {"total_resultList", Json::array({{{"operation", 2}, {"count", 320}, {"sum", money(32000)}}})},
        {"non_nullable_sumsList", Json::array({{{"operation", 2}, {"sum", money(132000)}}})},
        {"cash_sum", money(32000)},
        {"revenue", {{"sum", money(32000)}}}};
    return vantorix::json::decode<TZXReport>(body);
}

// A function-local static: one temporary directory is made on first use and shared by every
// benchmark for the whole run, then removed at exit.
QTemporaryDir& outputDir() {
    static QTemporaryDir dir;
    return dir;
}

// --- the engine -------------------------------------------------------------------------------------------------

void Receipt100_Engine(benchmark::State& state) {
    // The request, answer and registration info are built once, outside the loop, so only report
    // construction and building are timed.
    TRequest request;
    request.ticket = receipt();
    TExtendedTicketResponse response;
    response.qr_code = kQr;
    response.ofd_name = u"АО «Казахтелеком»"_s;
    const TRegInfo info = regInfo();
    for (auto _ : state) {
        // A fresh report is constructed each iteration, so its setup cost is counted on the
        // engine's side.
        TdmReport report(outputDir().path());
        benchmark::DoNotOptimize(report.BuildTicket(response, request, info, {}, {}, {}));
    }
}

void Z32_Engine(benchmark::State& state) {
    const TZXReport body = zReport();
    const TRegInfo info = regInfo();
    for (auto _ : state) {
        TdmReport report(outputDir().path());
        // The same report builder as the receipt, asked for the Z kind through REPORT_Z.
        benchmark::DoNotOptimize(report.BuildZXReport(body, REPORT_Z, info));
    }
}

// --- the same texts painted by hand -----------------------------------------------------------------------------

// A hand-written painter: fixed positions, one drawText per text, everything in template pixels scaled to 150 dpi.
class BarePainter {
public:
    // The height comes in template pixels and is scaled and rounded up. For the receipt, 10014 *
    // 1.5625 = 15646.875, which becomes 15647 rows; the width stays fixed at 563 device pixels.
    explicit BarePainter(double heightPx) {
        m_image = QImage(563, int(std::ceil(heightPx * kScale)), QImage::Format_RGB32);
        m_image.fill(Qt::white);
        m_painter.begin(&m_image);
        m_painter.setRenderHint(QPainter::Antialiasing);
        // Scale comes before translate, so the 24 margin is in template pixels, 37.5 device
        // pixels.
        m_painter.scale(kScale, kScale);
        m_painter.translate(24, 0);
        // Fonts are made per painter, so each iteration pays for them, as the engine pays for its
        // own.
        m_regular = documentFont(Typeface::Sans, 12);
        m_small = documentFont(Typeface::Sans, 10);
        m_bold = documentFont(Typeface::SansSemiBold, 12);
        m_mono = documentFont(Typeface::MonoSemiBold, 11);
    }
    // Each text box is inset 2 pixels on both sides and always word-wraps; the caller's alignment
    // is OR-ed with the wrap flag.
    void text(double x, double y, double w, double h, const QString& s, const QFont& font, int align = Qt::AlignLeft) {
        m_painter.setFont(font);
        m_painter.drawText(QRectF(x + 2, y, w - 4, h), align | Qt::TextWordWrap, s);
    }
    // A thin grey line across the full 312-pixel content width. The pen goes back to black
    // afterwards, or the following texts would be drawn grey.
    void rule(double y) {
        m_painter.setPen(QPen(QColor(204, 204, 204), 0.5));
        m_painter.drawLine(QPointF(0, y), QPointF(312, y));
        m_painter.setPen(Qt::black);
    }
    // The transform is reset so the symbol lands on whole device pixels at 125 × 125. The position
    // is therefore scaled by hand, margin included: x = 232 gives (24 + 232) * 1.5625 = 400.
    // restore() brings back the scale for later drawing.
    void qr(double x, double y) {
        m_painter.save();
        m_painter.resetTransform();
        // Encoding happens on every call, so each document includes the symbol's encoding, as the
        // engine's does.
        const auto symbol = QrSymbol::encode(kQr);
        const QRect area(qRound((24 + x) * kScale), qRound(y * kScale), 125, 125);
        m_painter.drawImage(symbol->placement(area), symbol->moduleImage());
        m_painter.restore();
    }
    void finish(const QString& file) {
        // The painter is ended before the image is exported, so every drawing is flushed into it.
        m_painter.end();
        // 150 dpi is 150 / 0.0254 ≈ 5906 dots per metre, so the exported BMP carries the same
        // resolution as the engine's.
        m_image.setDotsPerMeterX(5906);
        m_image.setDotsPerMeterY(5906);
        exportBitmap(m_image, file);
    }
    const QFont& regular() const { return m_regular; }
    const QFont& small() const { return m_small; }
    const QFont& bold() const { return m_bold; }
    const QFont& mono() const { return m_mono; }

private:
    // Template pixels are 96 per inch; 150 / 96 = 1.5625 device pixels each.
    static constexpr double kScale = 150.0 / 96.0;
    QImage m_image;
    QPainter m_painter;
    QFont m_regular, m_small, m_bold, m_mono;
};

// The organisation's three lines sit at fixed y positions above titleY, and the bold title takes a
// 62-pixel box under the rule there.
void titleLines(BarePainter& p, const QString& title, double titleY) {
    p.text(0, 8, 312, 20, u"ТОО «Вантор»"_s, p.small(), Qt::AlignHCenter);
    p.text(0, 36, 312, 40, u"г. Алматы, ул. Абая, 10, офис 5"_s, p.small(), Qt::AlignHCenter);
    p.text(0, 84, 312, 20, u"ЖСН (БСН)/ИИН (БИН) 123456789012"_s, p.small(), Qt::AlignHCenter);
    p.rule(titleY);
    p.text(0, titleY, 312, 62, title, p.bold(), Qt::AlignCenter);
}

void Receipt100_BarePainter(benchmark::State& state) {
    for (auto _ : state) {
        // The height is the sum of the layout's own steps. Header 132, title 62, three 30-pixel
        // rows per position, ten discount rows, 48 after the rule, four total rows, 24, then a 328
        // footer. That totals 10014.
        const double height = 132 + 62 + kPositions * 90 + 10 * 30 + 48 + 4 * 30 + 24 + 328;
        BarePainter p(height);
        titleLines(p, u"Сатылым/Продажа"_s, 132);
        // The first position starts right under the title: 132 + 62.
        double y = 194;
        for (int i = 0; i < kPositions; ++i) {
            p.text(0, y + 4, 28, 22, QString::number(i + 1), p.regular());
            p.text(28, y + 4, 284, 22, u"Товар номер "_s + QString::number(i + 1), p.regular());
            y += 30;
            if (i % 10 == 0) {
                p.text(28, y + 4, 148, 22, u"Жеңілдік/Скидка"_s, p.regular());
                p.text(176, y + 4, 136, 22, fixed2Text(5) + u" ₸"_s, p.regular(), Qt::AlignRight);
                y += 30;
            }
            // Quantity and price are written as the engine would show them for the JSON's quantity
            // 1500 and price 200.
            p.text(28, y + 4, 172, 22, generalText(1.5) + u" Дана/шт x "_s + generalText(200) + u" ₸"_s, p.regular());
            p.text(200, y + 4, 112, 22, fixed2Text(300) + u" ₸"_s, p.bold(), Qt::AlignRight);
            y += 30;
            p.text(28, y + 4, 204, 22, u"ҚҚС/НДС 12%"_s, p.regular());
            p.text(232, y + 4, 80, 22, fixed2Text(32.14) + u" ₸"_s, p.regular(), Qt::AlignRight);
            y += 30;
        }
        // The rule sits 24 below the last row, and the totals start 48 below it.
        p.rule(y + 24);
        y += 48;
        const char16_t* captions[] = {u"Барлығы/Итого", u"В том числе НДС 12%", u"Қолма-қол ақшамен/Наличными",
                                      u"Қайтарым/Сдача"};
        // The same figures as the amounts and total tax in receipt(); only the first, the total,
        // is painted bold.
        const double sums[] = {29950, 3214, 30000, 50};
        for (int i = 0; i < 4; ++i) {
            p.text(0, y + 4, 188, 22, QString::fromUtf16(captions[i]), p.regular());
            p.text(188, y + 4, 124, 22, moneyText(sums[i]), i == 0 ? p.bold() : p.regular(), Qt::AlignRight);
            y += 30;
        }
        // The footer offsets below are taken from y after this 24-pixel step.
        p.rule(y + 24);
        y += 24;
        p.text(0, y + 24, 232, 40, u"ФДО/ОФД АО «Казахтелеком»"_s, p.small());
        p.text(0, y + 64, 232, 40, u"Чекті тексеру/Проверка чека "_s, p.small());
        // At 125 device pixels the symbol is 80 template pixels wide, so 232 + 80 fills the
        // content width beside the two OFD lines.
        p.qr(232, y + 24);
        p.rule(y + 128);
        p.text(0, y + 152, 164, 32, u"Ауысым/Смена №12"_s, p.small());
        p.text(164, y + 152, 148, 32, u"Иванова А."_s, p.small());
        p.text(0, y + 184, 164, 32, u"ФЧ №00007"_s, p.small());
        p.text(164, y + 184, 148, 32, u"08.09.2024, 19:00"_s, p.small());
        p.text(0, y + 216, 164, 40, u"МЗН/ЗНМ VTX-000123"_s, p.small());
        p.text(164, y + 216, 148, 40, u"МТН/РНМ 010102030405"_s, p.small());
        p.text(0, y + 268, 164, 60, u"ФБ/ФП 4400112233"_s, p.small());
        p.text(164, y + 268, 148, 60, u"ҚҚС сериясы/\nНДС серия  №"_s, p.small());
        p.finish(documentFileName(outputDir().path()));
    }
}

void Z32_BarePainter(benchmark::State& state) {
    for (auto _ : state) {
        // Each section takes 62 + 56 + 78 + 56 + 78 = 330, so 32 sections take 10560. Add 214
        // above and the tail terms, which sum to 1106, for 11880 template pixels. Each tail term
        // is one y step below.
        BarePainter p(214 + kSections * (62 + 56 + 78 + 56 + 78) + 82 + 34 + 126 + 92 + 34 + 94 + 110 + 34 + 72 + 34 +
                      114 + 110 + 34 + 136);
        titleLines(p, u"Z-есебі/Z-отчет"_s, 144);
        // Sections start at 214, under the title drawn at 144.
        double y = 214;
        for (int i = 0; i < kSections; ++i) {
            // Each section opens with its own rule and a monospaced caption 24 pixels below it.
            p.rule(y);
            p.text(0, y + 24, 312, 22, u"Секция "_s + QString::number(i + 1), p.mono());
            y += 62;
            p.text(0, y, 278, 44, u"Сатылым чектерінің саны/\nКоличество чеков продаж(а)"_s, p.regular());
            p.text(278, y, 34, 44, u"10"_s, p.regular(), Qt::AlignRight);
            y += 56;
            p.text(0, y, 190, 66, u"Сатылым чектерінің сомасы/Сумма чеков продаж"_s, p.regular());
            p.text(190, y, 122, 66, generalText(1000) + u"₸"_s, p.mono(), Qt::AlignRight);
            y += 78;
            p.text(0, y, 278, 44, u"Сатып алу чектерінің саны/Количество чеков покупок"_s, p.regular());
            p.text(278, y, 34, 44, u"2"_s, p.regular(), Qt::AlignRight);
            y += 56;
            p.text(0, y, 190, 66, u"Сатып алу чектерінің сомасы/Сумма чеков покупок"_s, p.regular());
            p.text(190, y, 122, 66, generalText(100) + u"₸"_s, p.mono(), Qt::AlignRight);
            y += 78;
        }
        // A heading puts its rule 24 below y and its bold caption 48 below. The caption box takes
        // height − 48, and y then advances by the whole height.
        auto heading = [&](double height, const QString& caption) {
            p.rule(y + 24);
            p.text(0, y + 48, 312, height - 48, caption, p.bold());
            y += height;
        };
        // A name and value row 34 pixels tall: the name on the left 180, the value right-aligned
        // in the remaining 132.
        auto line = [&](const QString& name, const QString& value) {
            p.text(0, y, 180, 34, name, p.regular());
            p.text(180, y, 132, 34, value, p.regular(), Qt::AlignRight);
            y += 34;
        };
        heading(82, u"ҚҚС бойынша қорытынды/Итог по НДС"_s);
        p.text(0, y, 312, 34, u"ҚҚС 12%/НДС 12%"_s, p.bold());
        y += 34;
        p.text(0, y, 312, 34, u"Сатылым/Продаж"_s, p.bold());
        p.text(0, y + 34, 202, 56, u"ҚҚС бойынша айналым/Оборот по НДС"_s, p.regular());
        p.text(202, y + 34, 110, 56, generalText(32000) + u"₸"_s, p.regular(), Qt::AlignRight);
        p.text(0, y + 90, 202, 34, u"ҚҚС/НДС"_s, p.regular());
        p.text(202, y + 90, 110, 34, fixed2Text(3428.57) + u"₸"_s, p.regular(), Qt::AlignRight);
        // The three VAT rows reach y + 90 + 34 = 124, within the 126 step counted in the height.
        y += 126;
        heading(92, u"Төлемдер түрі бойынша барлығы/\nИтого по типам платежа"_s);
        p.text(0, y + 12, 312, 22, u"Сатылым/Продажи"_s, p.bold());
        y += 34;
        p.text(0, y + 12, 266, 22, u"Қолма-қол ақшамен/Наличными"_s, p.regular());
        p.text(266, y + 12, 46, 22, u"320"_s, p.regular(), Qt::AlignRight);
        p.text(0, y + 48, 190, 46, u"Қолма-қол ақшамен/Наличными"_s, p.regular());
        p.text(190, y + 48, 122, 46, fixed2Text(32000) + u"₸"_s, p.bold(), Qt::AlignRight);
        y += 94;
        heading(110, u"Ауысым басындағы қалпына келтірмейтін сома/Необнуляемая сумма на начало смены"_s);
        line(u"Сатылым/Продажа"_s, moneyText(100000));
        heading(72, u"Ауысым қорытындысы/Сменный итог"_s);
        line(u"Сатылым/Продажа"_s, moneyText(32000));
        p.text(0, y + 12, 180, 66, u"Кассадағы қолма-қол ақша/Наличные в кассе"_s, p.regular());
        p.text(180, y + 12, 132, 22, moneyText(32000), p.bold(), Qt::AlignRight);
        p.text(0, y + 90, 180, 22, u"Кіріс/Выручка"_s, p.regular());
        p.text(180, y + 90, 132, 22, moneyText(32000), p.bold(), Qt::AlignRight);
        y += 114;
        heading(110, u"Ауысым соңындагы қалпына келтірмейтін сома/Необнуляемая сумма на конец смены"_s);
        line(u"Сатылым/Продажа"_s, moneyText(132000));
        // The footer, from this rule down to y + 120, fits in the last 136 term of the height.
        p.rule(y + 24);
        p.text(0, y + 48, 160, 28, u"Ауысым/Смена №12"_s, p.small());
        p.text(160, y + 48, 152, 28, u"08.09.2024 00:00"_s, p.small());
        p.text(0, y + 80, 160, 40, u"МЗН/ЗНМ \nVTX-000123"_s, p.small());
        p.text(160, y + 80, 152, 40, u"МТН/РНМ \n010102030405"_s, p.small());
        p.finish(documentFileName(outputDir().path()));
    }
}

} // namespace

// Each engine benchmark is registered next to its hand-painted twin, in milliseconds.
BENCHMARK(Receipt100_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(Receipt100_BarePainter)->Unit(benchmark::kMillisecond);
BENCHMARK(Z32_Engine)->Unit(benchmark::kMillisecond);
BENCHMARK(Z32_BarePainter)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The offscreen platform is set only when none is given, so a caller's own choice is kept.
    // Either way, no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A GUI application must exist before fonts and QPainter text can be used. It is built first
    // and removes Qt's own arguments from argv, so benchmark::Initialize sees only the rest.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
