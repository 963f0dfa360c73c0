// Ties to the tiyn: receipts whose amounts fall on half a tiyn (x.xx5 at several magnitudes, quantities with three
// decimals, discounts and markups, VAT) as the receipt page composes them. What the page shows, what the cash core
// answers and what the rendered document prints must agree to the tiyn, and be the amount the page showed: the
// customer is charged what the page said. The receipt goes over loopback HTTP to a simulator the test starts.
#include "base/documents/dmreport.h"
#include "base/money/ticketdraft.h"
#include "base/service/operationcalls.h"
#include "support/guiapplication.h"
#include "support/simprocess.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cmath>
#include <optional>
#include <vector>

using namespace Qt::StringLiterals;
using vantorix::Money;
using vantorix::test::SimProcess;
namespace receipt = vantorix::receipt;

namespace {

[[maybe_unused]] const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new vantorix::test::GuiApplicationEnvironment("test_ties"));

// Whole tiyn of what the page shows ("%.2f" rounds a half tiyn away from zero), of a fiscal amount and of an amount
// of the document's tables.
long long shown(Money amount) {
    return vantorix::divideRoundingAwayFromZero(amount.units(), Money::kScale / 100);
}
long long stated(const TMoney& money) {
    return static_cast<long long>(money.bills) * 100 + money.coins;
}
long long printed(double tenge) {
    return std::llround(tenge * 100);
}

struct Position {
    const char* price;
    double quantity;
    int modifierKind = receipt::DiscountInTenge;
    const char* modifier = "";
    int vat = receipt::NoVat;
};

struct TieCase {
    const char* what;
    std::vector<Position> positions;
    const char* total; // what the page shows as the amount to pay
    int modifierKind = receipt::DiscountInTenge;
    const char* modifier = "";
    int taxation = receipt::NoVat;
};

void PrintTo(const TieCase& c, std::ostream* out) {
    *out << c.what;
}

// Amounts of one position as the page's row, the answer's body and the document's table have them.
struct Row {
    long long sum = 0, discount = 0, markup = 0, tax = 0;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << "{sum " << r.sum << ", discount " << r.discount << ", markup " << r.markup << ", tax " << r.tax
               << "}";
}

const std::vector<TieCase>& tieCases() {
    using receipt::MarkupInTenge;
    static const std::vector<TieCase> cases = {
        {"0.5 x 2.01", {{"2.01", 0.5}}, "1.01"},
        {"3 x 0.335", {{"0.335", 3}}, "1.01"},
        {"half a tiyn alone", {{"0.01", 0.5}}, "0.01"},
        {"tens", {{"20.01", 0.5}}, "10.01"},
        {"thousands", {{"2000.01", 0.5}}, "1000.01"},
        {"a hundred thousand", {{"200000.01", 0.5}}, "100000.01"},
        {"a weighed 1.250", {{"4.02", 1.25}}, "5.03"},
        {"a weighed 0.125", {{"8.04", 0.125}}, "1.01"},
        {"a weighed 1.125 of a small price", {{"0.04", 1.125}}, "0.05"},
        {"a fifth decimal tie first rounds to four", {{"2.0099", 0.5}}, "1.01"},
        {"a weighed 0.005 of a tiyn's worth", {{"1.01", 0.005}}, "0.01"},
        {"two ties add up before the total is rounded", {{"2.01", 0.5}, {"2.01", 0.5}}, "2.01"},
        {"a position discount of half a tiyn", {{"10", 1, receipt::DiscountInTenge, "0.005"}}, "10.00"},
        {"a position markup of half a tiyn", {{"2.01", 0.5, MarkupInTenge, "0.005"}}, "1.01"},
        {"a receipt discount of half a tiyn", {{"2.01", 0.5}}, "1.00", receipt::DiscountInTenge, "0.005"},
        {"a receipt markup ending in a half", {{"10", 1}}, "11.12", MarkupInTenge, "1.115"},
        {"the receipt's VAT on a tie", {{"28.14", 1}}, "28.14", receipt::DiscountInTenge, "", receipt::Vat12},
        {"a position's VAT on a tie", {{"28.14", 1, receipt::DiscountInTenge, "", receipt::Vat12}}, "28.14"},
        {"a position's VAT after its discount", {{"30", 1, receipt::DiscountInTenge, "1.86", receipt::Vat12}}, "28.14"},
    };
    return cases;
}

// The receipt as the page composes it from what the user typed.
receipt::TicketDraft compose(const TieCase& c) {
    receipt::TicketDraft draft;
    for (const Position& p : c.positions) {
        receipt::PositionInput input;
        input.name = u"Товар"_s;
        input.sectionCaption = u"Секция 1"_s;
        input.measureUnitCode = u"796"_s;
        input.price = Money::parseOrZero(QString::fromLatin1(p.price));
        input.quantity = p.quantity;
        input.sum = receipt::positionSum(input.price, p.quantity);
        input.vat = p.vat;
        input.modifierKind = p.modifierKind;
        input.modifierText = QString::fromLatin1(p.modifier);
        draft.items.append(receipt::buildPosition(input));
    }
    draft.modifierKind = c.modifierKind;
    draft.modifierText = QString::fromLatin1(c.modifier);
    draft.taxation = c.taxation;
    draft.cash = u"500000"_s;
    draft.kkmOfdId = 100101;
    draft.operation = 2; // a sale
    draft.pin = QString::fromLatin1(SimProcess::kAdminPin);
    return draft;
}

// What the page's rows show.
std::vector<Row> pageRows(const receipt::TicketDraft& draft) {
    std::vector<Row> rows;
    for (const TSimpleItem& item : draft.items) {
        const auto& taxes = item.commodity.taxes;
        rows.push_back({shown(Money::fromDouble(item.commodity.sum)), shown(Money::fromDouble(item.discount.sum)),
                        shown(Money::fromDouble(item.markup.sum)),
                        taxes.isEmpty() ? 0 : shown(Money::fromDouble(taxes.first().sum))});
    }
    return rows;
}

// The positions of the answer's fiscal receipt: a modifier belongs to the position before it.
std::vector<Row> answerRows(const TTicketRequest& ticket) {
    std::vector<Row> rows;
    for (const TItem& item : ticket.itemsList) {
        if (item.type == ITEM_TYPE_COMMODITY) {
            const auto& taxes = item.commodity.taxesList;
            rows.push_back({stated(item.commodity.sum), 0, 0, taxes.isEmpty() ? 0 : stated(taxes.first().sum)});
        } else if (item.type == ITEM_TYPE_DISCOUNT && !rows.empty()) {
            rows.back().discount = stated(item.discount.sum);
        } else if (item.type == ITEM_TYPE_MARKUP && !rows.empty()) {
            rows.back().markup = stated(item.markup.sum);
        }
    }
    return rows;
}

std::vector<Row> documentRows(const TdmReport& document) {
    std::vector<Row> rows;
    for (const auto& row : document.mtTicket)
        rows.push_back(
            {printed(row.sum), printed(row.discount_sum), printed(row.markup_sum), printed(row.taxation_sum)});
    return rows;
}

// The amount of a totals line of the document; 0 when the line is left out (as it is for 0).
long long documentLine(const TdmReport& document, const QString& caption) {
    for (const auto& row : document.mtTicketAmounts)
        if (row.name == caption)
            return printed(row.value);
    return 0;
}

class ReceiptTies : public ::testing::TestWithParam<TieCase> {
protected:
    static void SetUpTestSuite() {
        sim = new SimProcess;
        ASSERT_TRUE(sim->start()) << sim->errorString().toStdString();
    }
    static void TearDownTestSuite() {
        delete sim;
        sim = nullptr;
    }

    static vantorix::ServiceReply issue(const TSimpleTicketRequest& request) {
        vantorix::ConnectionSnapshot connection;
        connection.url = sim->url();
        connection.pinCode = request.pin;
        connection.bearerToken = QString::fromStdString(sim->token());
        return vantorix::sendServiceRequest(vantorix::calls::tradeOperation(request), connection);
    }

    static SimProcess* sim;
};

SimProcess* ReceiptTies::sim = nullptr;

} // namespace

TEST_P(ReceiptTies, PageCashCoreAndDocumentAgreeToTheTiyn) {
    const TieCase& c = GetParam();
    SCOPED_TRACE(c.what);
    const receipt::TicketDraft draft = compose(c);
    const receipt::TicketTotals page = draft.totals();
    ASSERT_EQ(shown(page.total), shown(Money::parseOrZero(QString::fromLatin1(c.total))))
        << "the page shows " << page.total.formatDot().toStdString();

    vantorix::ServiceReply reply = issue(draft.request());
    vantorix::classifyReply(reply, vantorix::CompletionForm::Trade);
    ASSERT_TRUE(vantorix::isAccepted(reply)) << reply.response.Response_Body.toStdString();
    const vantorix::calls::TradeAnswer answer = vantorix::calls::decodeTradeOperation(reply);
    const TTicketRequest& ticket = answer.message.ticket;

    QTemporaryDir folder;
    TdmReport document(folder.path());
    document.BuildTicket(answer.response, answer.message, answer.response.reg_info.value_or(TRegInfo{}),
                         answer.response.vat_certificate, QString(), QString());

    const std::vector<Row> rows = pageRows(draft);
    EXPECT_EQ(answerRows(ticket), rows) << "the cash core's positions";
    EXPECT_EQ(documentRows(document), rows) << "the document's positions";

    const struct {
        const char* line;
        QString caption;
        long long page, answer;
    } lines[] = {
        {"amount to pay", u"Барлығы/Итого"_s, shown(page.total), stated(ticket.amounts.total)},
        {"receipt discount", u"Жеңілдік/Скидка"_s, shown(page.discountLine), stated(ticket.amounts.discount.sum)},
        {"receipt markup", u"Үстеме/Наценка"_s, shown(page.markupLine), stated(ticket.amounts.markup.sum)},
        {"receipt VAT", u"В том числе НДС 12%"_s, shown(page.tax),
         ticket.taxesList.isEmpty() ? 0 : stated(ticket.taxesList.first().sum)},
    };
    for (const auto& l : lines) {
        EXPECT_EQ(l.answer, l.page) << l.line << " of the cash core";
        EXPECT_EQ(documentLine(document, l.caption), l.page) << l.line << " of the document";
    }
}

// Cases are named by their place in the table; a failure names the case by its description.
INSTANTIATE_TEST_SUITE_P(Ties, ReceiptTies, ::testing::ValuesIn(tieCases()));
