/*
 * Builds the four fixed layouts used for fiscal documents: the receipt, the cash placement slip,
 * the per-section report and the Z/X shift report. Each layout is a list of bands and data groups
 * whose text boxes are positioned in template pixels on a page 312 wide. Bracketed names in the
 * texts, such as [org_bin] or [sum:2], refer to report variables or to fields of the current data
 * row, and parseText reads them. Data groups bind a data set to header, row and footer bands. Row
 * bands carry visibility conditions, so a zero amount hides its line and alternative rows exclude
 * each other. Each accessor at the end builds its layout once on first use and hands out the same
 * constant object afterwards.
 */
#include "base/documents/reporttemplates.h"

namespace vantorix::documents {

using namespace Qt::StringLiterals;

namespace {

// The page width in template pixels. Every full-width box and every right-hand column ends here,
// so a column starting at x is kFullWidth - x wide.
constexpr double kFullWidth = 312;
// Amount columns hold the longest amount a receipt can carry, 999999999.99 with its sign, on one line at the font
// of the column; counts hold five digits. A number broken over two lines is misread.
constexpr double kTicketAmountX = 184; // 12 pt
// With the total's amount column starting here, it is 168 pixels wide, against 128 for the other
// amount lines that start at kTicketAmountX.
constexpr double kTotalAmountX = 144;  // 16 pt semi-bold for the total
// Leaves 130 pixels for a section sum.
constexpr double kSectionSumX = 182;   // 12 pt mono in the per-section document
// Leaves 126 pixels for a VAT turnover or VAT sum.
constexpr double kTaxAmountX = 186;    // 12 pt in the VAT blocks
// Leaves 46 pixels for a count, which is enough for five digits.
constexpr double kCountX = 266;

// Compact notation for one text box: position and size in template pixels, then the box's drawing attributes. Every box
// grows with its text: these are legal records, and a name, an address or a caption cut at its box loses data. The
// designed height stays the least a box takes.
struct T {
    // The box under construction. Every setter edits it in place, and the conversion operator
    // copies it out.
    TextItem item;

    // Only the position, size, text and growth are set here. Size, face and alignment keep the
    // TextItem defaults unless a chained setter changes them.
    T(double x, double y, double w, double h, const QString& text) {
        item.x = x;
        item.y = y;
        item.w = w;
        item.h = h;
        item.parts = parseText(text);
        item.grow = true;
    }
    // Setters return *this so that a box reads as one chain, for example
    // T(...).pt(12).semi().right().
    T& pt(double size) {
        item.pt = size;
        return *this;
    }
    T& face(Typeface value) {
        item.face = value;
        return *this;
    }
    T& semi() { return face(Typeface::SansSemiBold); }
    T& mono() { return face(Typeface::MonoSemiBold); }
    T& right() {
        item.align = HAlign::Right;
        return *this;
    }
    T& center() {
        item.align = HAlign::Center;
        return *this;
    }
    T& middle() {
        item.vcenter = true;
        return *this;
    }
    // Gives the box a second face and size that apply while the named row field is true. For
    // example, the total line prints its value at 16 pt semi-bold while the other lines keep 12
    // pt.
    T& emphasisWhen(const QString& flag, Typeface value, double size) {
        item.emphasis = {Condition::Kind::True, flag};
        item.emphasisFace = value;
        item.emphasisPt = size;
        return *this;
    }
    // This implicit conversion lets braced lists of T initialise std::vector<TextItem> arguments
    // directly.
    operator TextItem() const { return item; }
};

// Separators are vertical offsets inside the band. tableHeading, for example, puts a rule at 24
// and its caption under it at 48.
Band band(const QString& name, double height, std::vector<TextItem> texts, std::vector<double> separators = {},
          Condition visible = {}) {
    Band result;
    result.name = name;
    result.height = height;
    result.texts = std::move(texts);
    result.separators = std::move(separators);
    result.visible = std::move(visible);
    return result;
}

// A condition of kind NonZero on one field. Discount, markup, tax and report lines use it so that
// they appear only for rows that carry a value.
Condition nonZero(const QString& name) {
    return {Condition::Kind::NonZero, name};
}

// The organisation's three centred lines that open every document.
std::vector<TextItem> organisationLines() {
    // The three boxes occupy 8–28, 36–76 and 84–104. Every title band that starts with them is
    // therefore at least 132 tall, and further title texts start at 132 or below.
    return {T(0, 8, kFullWidth, 20, u"[org_title]"_s).center(), T(0, 36, kFullWidth, 40, u"[org_address]"_s).center(),
            T(0, 84, kFullWidth, 20, u"ЖСН (БСН)/ИИН (БИН) [org_bin]"_s).center()};
}

// Puts the organisation lines first, so that every title keeps them at the top.
std::vector<TextItem> withOrganisation(std::vector<TextItem> more) {
    std::vector<TextItem> texts = organisationLines();
    texts.insert(texts.end(), more.begin(), more.end());
    return texts;
}

// Registration numbers of the cash box: a caption line over the number, in two columns.
std::vector<TextItem> registrationLines(double y, double split) {
    // Each box is 40 tall so that its caption and, after the line break, its number both fit.
    // `split` is where the right column begins.
    return {T(0, y, split, 40, u"МЗН/ЗНМ \n[serial_number]"_s),
            T(split, y, kFullWidth - split, 40, u"МТН/РНМ \n[fns_kkm_id]"_s)};
}

// The sections stack in this order: organisation title, optional advertising, sold items, amounts,
// and the fiscal footer with the QR code.
ReportTemplate makeTicket() {
    ReportTemplate tpl;
    tpl.name = QStringLiteral("rptTicket");
    tpl.sections.emplace_back(band(u"ReportTitle1"_s, 132, organisationLines()));
    // Shown only when advertisingText is non-empty. Its separator at 0 draws a rule along its top
    // edge.
    tpl.sections.emplace_back(band(u"PageHeader1"_s, 88,
                                   {T(0, 0, kFullWidth, 88, u"[advertisingText]"_s).center().middle()}, {0},
                                   {Condition::Kind::NonEmpty, u"advertisingText"_s}));

    // Each item row expands into the mdTicket line plus child lines. Discount, markup and tax
    // lines carry NonZero conditions, while the childSum line has no condition of its own.
    DataGroup positions;
    positions.dataSet = kDataTicket;
    positions.header.push_back(
        band(u"Header2"_s, 62, {T(0, 0, kFullWidth, 62, u"[operation]"_s).pt(12).semi().center().middle()}, {0}));
    positions.rows.push_back(
        band(u"mdTicket"_s, 30, {T(0, 4, 28, 22, u"[num]"_s).pt(12), T(28, 4, 284, 22, u"[name]"_s).pt(12)}));
    positions.rows.push_back(band(
        u"childDiscount"_s, 30,
        {T(28, 4, 148, 22, u"Жеңілдік/Скидка"_s).pt(12), T(176, 4, 136, 22, u"[discount_sum:2] ₸"_s).pt(12).right()},
        {}, nonZero(u"discount_sum"_s)));
    positions.rows.push_back(
        band(u"childMarkup"_s, 30,
             {T(28, 4, 148, 22, u"Үстеме/Наценка"_s).pt(12), T(176, 4, 136, 22, u"[markup_sum:2] ₸"_s).pt(12).right()},
             {}, nonZero(u"markup_sum"_s)));
    // The quantity, measure and price box stops where the amount column begins, at kTicketAmountX.
    // This keeps the semi-bold sum on one line.
    positions.rows.push_back(
        band(u"childSum"_s, 30,
             {T(28, 4, kTicketAmountX - 28, 22, u"[quantity:g] [measure] x [price:g] ₸"_s).pt(12),
              T(kTicketAmountX, 4, kFullWidth - kTicketAmountX, 22, u"[sum:2] ₸"_s).pt(12).semi().right()}));
    positions.rows.push_back(
        band(u"childTax"_s, 30,
             {T(28, 4, kTicketAmountX - 28, 22, u"[taxation_type]"_s).pt(12),
              T(kTicketAmountX, 4, kFullWidth - kTicketAmountX, 22, u"[taxation_sum:2] ₸"_s).pt(12).right()},
             {}, nonZero(u"taxation_sum"_s)));
    tpl.sections.emplace_back(std::move(positions));

    DataGroup amounts;
    amounts.dataSet = kDataTicketAmounts;
    amounts.header.push_back(band(u"Header1"_s, 48, {}, {24}));
    // The large semi-bold total needs a wider amount column than the other lines; each line takes the split that
    // its amount needs, so the captions keep as much room as they can.
    for (const bool large : {true, false}) {
        const double split = large ? kTotalAmountX : kTicketAmountX;
        amounts.rows.push_back(band(u"mdTicketAmounts"_s, 30,
                                    {T(0, 4, split, 22, u"[name]"_s).pt(12),
                                     T(split, 4, kFullWidth - split, 22, u"[sValue]"_s)
                                         .pt(12)
                                         .right()
                                         .emphasisWhen(u"isSemiBoldText"_s, Typeface::SansSemiBold, 16)},
                                    {}, {large ? Condition::Kind::True : Condition::Kind::False, u"isSemiBoldText"_s}));
    }
    // The two footers exclude each other through their conditions on bin. With a buyer ID there is
    // a 112-pixel block with rules at 24 and 112. Without one there is only a 24-pixel band with
    // its rule.
    amounts.footer.push_back(
        band(u"Footer"_s, 112,
             {T(0, 24, kFullWidth, 88, u"Сатып алушының ЖСН (БСН)/\nИИН (БИН) покупателя [bin]"_s).center().middle()},
             {24, 112}, {Condition::Kind::NonEmpty, u"bin"_s}));
    amounts.footer.push_back(band(u"Footer"_s, 24, {}, {24}, {Condition::Kind::Empty, u"bin"_s}));
    tpl.sections.emplace_back(std::move(amounts));

    // The upper texts are 232 wide, leaving the strip from 232 to 312 for the QR box beside them.
    // Under the rule at 128 the band splits into two columns at 164.
    Band fiscal =
        band(u"PageFooter1"_s, 328,
             {T(0, 24, 232, 40, u"ФДО/ОФД [ofd_name]"_s), T(0, 64, 232, 40, u"Чекті тексеру/Проверка чека [ofd_url]"_s),
              T(0, 152, 164, 32, u"Ауысым/Смена №[shift_number]"_s), T(164, 152, 148, 32, u"[operator_name]"_s),
              T(0, 184, 164, 32, u"ФЧ №[shift_document_number]"_s), T(164, 184, 148, 32, u"[ticket_date_time]"_s),
              T(0, 216, 164, 40, u"МЗН/ЗНМ [serial_number]"_s), T(164, 216, 148, 40, u"МТН/РНМ [fns_kkm_id]"_s),
              T(0, 268, 164, 60, u"ФБ/ФП [s_fiscal]"_s),
              T(164, 268, 148, 60, u"ҚҚС сериясы/\nНДС серия [vat_certificate_series] №[vat_certificate_number]"_s)},
             {128});
    // The QR box is 80 by 80 at x 232, so its right edge meets the page edge. Its content is the
    // printed_ticket field.
    fiscal.qrCodes.push_back({232, 24, 80, 80, u"printed_ticket"_s});
    tpl.sections.emplace_back(std::move(fiscal));
    return tpl;
}

// A title band with rules at 132, 202 and 278 frames the title and the total. One data band then
// holds the shift, operator, document number, date and registration lines.
ReportTemplate makeMoneyPlacement() {
    ReportTemplate tpl;
    tpl.name = QStringLiteral("rptMoneyPlacement");
    tpl.sections.emplace_back(
        band(u"ReportTitle1"_s, 278,
             withOrganisation({T(0, 132, kFullWidth, 70, u"[report_title]"_s).pt(12).semi().center().middle(),
                               T(0, 226, 136, 28, u"Барлығы/Итого"_s).pt(12),
                               T(136, 226, 176, 28, u"[sum]"_s).pt(14).semi().right()}),
             {132, 202, 278}));
    std::vector<TextItem> summary = {
        T(0, 24, 160, 28, u"Ауысым/Смена №[shift_number]"_s), T(160, 24, 152, 28, u"[operator_name]"_s),
        T(0, 56, 160, 40, u"Қолма-қол алу/Изъятие №[shift_document_number]"_s), T(160, 56, 152, 40, u"[date_time]"_s)};
    // The registration boxes start at 108 and end at 148, inside the band's 172 pixels.
    for (TextItem& item : registrationLines(108, 160))
        summary.push_back(item);
    tpl.sections.emplace_back(band(u"MasterData1"_s, 172, std::move(summary)));
    return tpl;
}

// One caption/value line of a section block: counts sit in a narrow column, sums in a wide one.
struct SectionLine {
    double y;      // top inside the per-section block (ignored by the Z/X report, which stacks lines)
    double height; // box height in the per-section block
    // The band height of this line in the Z/X report; its boxes there are 12 pixels shorter.
    double zxHeight;
    const char16_t* caption;
    // The name of a SectionRow field, used both as a placeholder and as the visibility condition.
    const char16_t* field;
    bool isSum;
    double valuePt;
};

// Lines come as count then sum, for sales, sales returns, purchases and purchase returns. Each y
// equals the previous y plus its height plus 12; for example, 62 + 44 + 12 = 118. The last line
// ends at 654, inside the 678-pixel block.
const SectionLine kSectionLines[] = {
    {62, 44, 56, u"Сатылым чектерінің саны/\nКоличество чеков продаж(а)", u"SellCount", false, 12},
    {118, 66, 78, u"Сатылым чектерінің сомасы/Сумма чеков продаж", u"SellSum", true, 12},
    {196, 66, 78, u"Сатуды қайтару чектерінің саны/\nКоличество чеков возврат(а) продажи", u"SellReturnCount", false,
     10},
    {274, 66, 78, u"Сатуды қайтару сомасы/Сумма чеков возврат(а) продажи", u"SelReturnSum", true, 12},
    {352, 44, 56, u"Сатып алу чектерінің саны/Количество чеков покупок", u"BuyCount", false, 12},
    {408, 66, 78, u"Сатып алу чектерінің сомасы/Сумма чеков покупок", u"BuySum", true, 12},
    {486, 66, 78, u"Сатып алуды қайтару чектерінің саны/Количество чеков возврат(а) покупок", u"BuyReturnCount", false,
     12},
    {564, 90, 90, u"Сатып алуды қайтару чектерінің саны/Сумма чеков возврат(а) покупок", u"BuyReturnSum", true, 12},
};

// For a sum line, the caption runs up to sumX and the mono value fills the rest. For example, the
// per-section report uses sumX 182, which leaves a value box 130 wide. A count line puts its
// caption up to kCountX and its value at the line's own valuePt.
std::vector<TextItem> sectionLineTexts(const SectionLine& line, double y, double height, double sumPt, double sumX) {
    const QString caption = QString::fromUtf16(line.caption);
    const QString field = QString::fromUtf16(line.field);
    if (line.isSum)
        return {T(0, y, sumX, height, caption).pt(12),
                T(sumX, y, kFullWidth - sumX, height, u"["_s + field + u":g]₸"_s).mono().pt(sumPt).right()};
    return {T(0, y, kCountX, height, caption).pt(12),
            T(kCountX, y, kFullWidth - kCountX, height, u"["_s + field + u"]"_s).pt(line.valuePt).right()};
}

// The caption takes 180 pixels and the right-aligned value takes the remaining 132.
std::vector<TextItem> captionValueLine() {
    return {T(0, 0, 180, 34, u"[Name]"_s).pt(12), T(180, 0, 132, 34, u"[Value]"_s).pt(12).right()};
}

// A heading of a Z/X report table: a rule, then the caption under it.
Band tableHeading(const QString& name, double height, const QString& caption) {
    return band(name, height, {T(0, 48, kFullWidth, height - 48, caption).pt(11).semi()}, {24});
}

// Each section row gets one 678-pixel block with a rule at its bottom edge.
ReportTemplate makeSection() {
    ReportTemplate tpl;
    tpl.name = QStringLiteral("rptSection");
    tpl.sections.emplace_back(
        band(u"ReportTitle1"_s, 220,
             withOrganisation({T(0, 152, kFullWidth, 44, u"[report_title]"_s).pt(12).semi().center().middle()}),
             {132, 220}));
    DataGroup sections;
    sections.dataSet = kDataSection;
    std::vector<TextItem> texts = {T(0, 24, kFullWidth, 22, u"[Name]"_s).mono().pt(12)};
    for (const SectionLine& line : kSectionLines)
        for (TextItem& item : sectionLineTexts(line, line.y, line.height, 12, kSectionSumX))
            texts.push_back(item);
    sections.rows.push_back(band(u"MasterData1"_s, 678, std::move(texts), {678}));
    tpl.sections.emplace_back(std::move(sections));
    // The lambda builds the summary's box list in place, because the registration lines must be
    // appended after the shift line.
    tpl.sections.emplace_back(band(u"Summary"_s, 112, [] {
        std::vector<TextItem> summary = {T(0, 24, 160, 28, u"Ауысым/Смена №[shift_number]"_s),
                                         T(160, 24, 152, 28, u"[date_time]"_s)};
        // The registration lines start at 56, under the shift line at 24–52, and end at 96, inside
        // the 112-pixel band.
        for (TextItem& item : registrationLines(56, 160))
            summary.push_back(item);
        return summary;
    }()));
    return tpl;
}

// After the title, the groups follow in this order: sections, VAT, payment types, the
// non-resettable sum at shift start, shift totals, the non-resettable sum at shift end, then the
// summary.
ReportTemplate makeZX() {
    ReportTemplate tpl;
    tpl.name = QStringLiteral("rptZX");
    tpl.sections.emplace_back(band(
        u"ReportTitle1"_s, 214,
        withOrganisation({T(0, 144, kFullWidth, 70, u"[report_title]"_s).pt(11).semi().center().middle()}), {144}));

    DataGroup sections;
    sections.dataSet = kDataSection;
    sections.rows.push_back(band(u"mdSection"_s, 62, {T(0, 24, kFullWidth, 22, u"[Name]"_s).mono().pt(11)}, {0}));
    // The report shows only what happened in the shift: the order differs from the per-section document.
    for (int index : {0, 1, 4, 5, 2, 3, 6, 7}) {
        const SectionLine& line = kSectionLines[index];
        sections.rows.push_back(band(u"child"_s + QString::fromUtf16(line.field), line.zxHeight,
                                     sectionLineTexts(line, 0, line.zxHeight - 12, 11, 190), {},
                                     nonZero(QString::fromUtf16(line.field))));
    }
    tpl.sections.emplace_back(std::move(sections));

    DataGroup taxes;
    taxes.dataSet = kDataTaxList;
    taxes.header.push_back(tableHeading(u"TaxHeader"_s, 82, u"ҚҚС бойынша қорытынды/Итог по НДС"_s));
    taxes.rows.push_back(
        band(u"mdTax"_s, 34, {T(0, 0, kFullWidth, 34, u"ҚҚС [Percent]%/НДС [Percent]%"_s).pt(11).semi()}));
    // generalTurnover selects the :g placeholder for the turnover instead of :2. Of the four
    // blocks, only sales sets it.
    struct TaxBlock {
        const char16_t* title;
        const char16_t* turnover;
        const char16_t* sum;
        bool generalTurnover;
    };
    const TaxBlock blocks[] = {{u"Сатылым/Продаж", u"SellTurnover", u"SellSum", true},
                               {u"Сатып алу/Покупок", u"ByTurnover", u"BySum", false},
                               {u"Сатуды қайтару/Возврат продаж", u"SellReturnTurnover", u"SellReturnSum", false},
                               {u"Сатып алуды қайтару/Возврат покупок", u"BuyReturnTurnover", u"BuyReturnSum", false}};
    for (const TaxBlock& block : blocks) {
        const QString turnover = QString::fromUtf16(block.turnover);
        const QString sum = QString::fromUtf16(block.sum);
        // Each block stacks a title at 0–34, the turnover at 34–90 and the VAT sum at 90–124
        // within a 126-pixel band. The block is hidden when its turnover is zero.
        taxes.rows.push_back(
            band(u"child"_s + turnover, 126,
                 {T(0, 0, kFullWidth, 34, QString::fromUtf16(block.title)).pt(11).semi(),
                  T(0, 34, kTaxAmountX, 56, u"ҚҚС бойынша айналым/Оборот по НДС"_s).pt(12),
                  T(kTaxAmountX, 34, kFullWidth - kTaxAmountX, 56,
                    u"["_s + turnover + (block.generalTurnover ? u":g]₸"_s : u":2]₸"_s))
                      .pt(12)
                      .right(),
                  T(0, 90, kTaxAmountX, 34, u"ҚҚС/НДС"_s).pt(12),
                  T(kTaxAmountX, 90, kFullWidth - kTaxAmountX, 34, u"["_s + sum + u":2]₸"_s).pt(12).right()},
                 {}, nonZero(turnover)));
    }
    tpl.sections.emplace_back(std::move(taxes));

    DataGroup payments;
    payments.dataSet = kDataPaymentsList;
    payments.header.push_back(
        tableHeading(u"PaymentsHeader"_s, 92, u"Төлемдер түрі бойынша барлығы/\nИтого по типам платежа"_s));
    payments.rows.push_back(band(u"mdPayments"_s, 34, {T(0, 12, kFullWidth, 22, u"[OperationName]"_s).pt(11).semi()}));
    struct PaymentBlock {
        const char16_t* caption;
        const char16_t* count;
        const char16_t* sum;
        double height;
        double sumY;
    };
    const PaymentBlock kinds[] = {{u"Қолма-қол ақшамен/Наличными", u"CashCount", u"CashSum", 94, 48},
                                  {u"Картамен/Картой", u"CardCount", u"CardSum", 70, 40},
                                  {u"Мобильді/Мобильный", u"MobileCount", u"MobileSum", 70, 40}};
    // Each payment kind prints its caption twice: once beside the count at y 12 and once beside
    // the sum at sumY. The sum box gets the rest of the band; for cash that is 94 − 48 = 46
    // pixels, and for card or mobile it is 30. The block is hidden when the count is zero.
    for (const PaymentBlock& kind : kinds) {
        const QString caption = QString::fromUtf16(kind.caption);
        const QString count = QString::fromUtf16(kind.count);
        const double sumHeight = kind.height - kind.sumY;
        payments.rows.push_back(
            band(u"child"_s + count, kind.height,
                 {T(0, 12, kCountX, 22, caption).pt(12),
                  T(kCountX, 12, kFullWidth - kCountX, 22, u"["_s + count + u"]"_s).pt(12).right(),
                  T(0, kind.sumY, 190, sumHeight, caption).pt(12),
                  T(190, kind.sumY, 122, sumHeight, u"["_s + QString::fromUtf16(kind.sum) + u":2]₸"_s)
                      .pt(11)
                      .semi()
                      .right()},
                 {}, nonZero(count)));
    }
    tpl.sections.emplace_back(std::move(payments));

    DataGroup start;
    start.dataSet = kDataStartShift;
    start.header.push_back(
        tableHeading(u"StartShiftHeader"_s, 110,
                     u"Ауысым басындағы қалпына келтірмейтін сома/Необнуляемая сумма на начало смены"_s));
    start.rows.push_back(band(u"mdStartShift"_s, 34, captionValueLine()));
    tpl.sections.emplace_back(std::move(start));

    DataGroup totals;
    totals.dataSet = kDataTotalResultList;
    totals.header.push_back(tableHeading(u"TotalResultHeader"_s, 72, u"Ауысым қорытындысы/Сменный итог"_s));
    totals.rows.push_back(band(u"mdTotalResult"_s, 34, captionValueLine()));
    // The cash and revenue values come from the cash_sum and revenue_sum variables rather than
    // from table rows.
    totals.footer.push_back(
        band(u"TotalResultFooter"_s, 114,
             {T(0, 12, 180, 66, u"Кассадағы қолма-қол ақша/Наличные в кассе"_s).pt(12),
              T(180, 12, 132, 22, u"[cash_sum]"_s).pt(11).semi().right(), T(0, 90, 180, 22, u"Кіріс/Выручка"_s).pt(12),
              T(180, 90, 132, 22, u"[revenue_sum]"_s).pt(11).semi().right()}));
    tpl.sections.emplace_back(std::move(totals));

    DataGroup end;
    end.dataSet = kDataEndShift;
    end.header.push_back(tableHeading(
        u"EndShiftHeader"_s, 110, u"Ауысым соңындагы қалпына келтірмейтін сома/Необнуляемая сумма на конец смены"_s));
    end.rows.push_back(band(u"mdEndShift"_s, 34, captionValueLine()));
    tpl.sections.emplace_back(std::move(end));

    // The summary opens below its rule at 24, and its registration lines occupy 80–120 of the
    // 136-pixel band.
    std::vector<TextItem> summary = {T(0, 48, 160, 28, u"Ауысым/Смена №[shift_number]"_s),
                                     T(160, 48, 152, 28, u"[date_time]"_s)};
    for (TextItem& item : registrationLines(80, 160))
        summary.push_back(item);
    tpl.sections.emplace_back(band(u"Summary"_s, 136, std::move(summary), {24}));
    return tpl;
}

} // namespace

// A function-local static is built on the first call, and that initialisation is thread-safe.
// Every later call returns the same object, whose reference stays valid until the program exits.
const ReportTemplate& ticketTemplate() {
    static const ReportTemplate tpl = makeTicket();
    return tpl;
}

const ReportTemplate& moneyPlacementTemplate() {
    static const ReportTemplate tpl = makeMoneyPlacement();
    return tpl;
}

const ReportTemplate& zxTemplate() {
    static const ReportTemplate tpl = makeZX();
    return tpl;
}

// The per-section layout, built once in the same way as the accessors above.
const ReportTemplate& sectionTemplate() {
    static const ReportTemplate tpl = makeSection();
    return tpl;
}

} // namespace vantorix::documents
