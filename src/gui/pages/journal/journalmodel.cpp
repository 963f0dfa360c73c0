/*
 * A list model that loads journal rows a page at a time from a JournalService. reload clears the
 * rows and starts at offset 0. The view's canFetchMore/fetchMore then asks for the next kPageSize
 * rows at the current row count, while m_more says more exist and no request is in flight. A
 * generation counter drops answers that arrive after a newer reload. The static text helpers turn
 * a row into the display, detail, accessible and tooltip strings and into CSV fields, translating
 * at call time.
 */
#include "gui/pages/journal/journalmodel.h"

#include "base/journal/journalservice.h"
#include "base/model/fiscalmessages.h"
#include "gui/kit/rowdelegate.h"

#include <QCoreApplication>

using namespace Qt::StringLiterals;

namespace vantorix::journal_page {

JournalModel::JournalModel(journal::JournalService* journal, QObject* parent)
    : QAbstractListModel(parent), m_journal(journal) {}

void JournalModel::reload(const journal::Filter& filter) {
    m_filter = filter;
    // The generation is bumped before the reset, so a page still in flight for the old filter is
    // dropped when it arrives. m_more stays false until the first page answers, so canFetchMore
    // cannot start a second read meanwhile.
    ++m_generation;
    beginResetModel();
    m_rows.clear();
    m_more = false;
    endResetModel();
    m_busy = false;
    start(0);
}

void JournalModel::start(qint64 offset) {
    m_busy = true;
    const quint64 generation = m_generation;
    // The callback captures this request's generation and offset. Offset 0 marks the first page,
    // which is the only one that emits loaded().
    const auto arrived = [this, generation, offset](const journal::Answer<journal::RowPage>& page) {
        // A reload since: that one answers for the list.
        if (m_generation != generation)
            return;
        m_busy = false;
        m_more = page.value.more;
        if (!page.value.rows.isEmpty()) {
            // Rows are appended at the end. For example, with 200 rows held and 200 arriving, the
            // insert spans rows 200 to 399.
            beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.value.rows.size() - 1));
            m_rows.append(page.value.rows);
            endInsertRows();
        }
        if (offset == 0)
            emit loaded(page.error, page.failure);
    };
    if (!m_journal) {
        // Queued as the service's answer would be, so that the caller has connected to loaded() first.
        QMetaObject::invokeMethod(
            this,
            [arrived] { arrived({.value = {}, .error = u"no data folder"_s, .failure = journal::Failure::Other}); },
            Qt::QueuedConnection);
        return;
    }
    // Each answer for a later offset is appended after whatever rows are held when it arrives.
    m_journal->list(m_filter, offset, kPageSize, this, arrived);
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    // A flat list: any valid parent index has no child rows.
    return parent.isValid() ? 0 : int(m_rows.size());
}

bool JournalModel::canFetchMore(const QModelIndex& parent) const {
    // m_busy blocks a second fetch while one page is out, so a fast scroll does not ask for the
    // same offset twice.
    return !parent.isValid() && m_more && !m_busy;
}

void JournalModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        start(m_rows.size());
}

QString JournalModel::kindText(const journal::Row& row) {
    // A receipt takes its text from its operation. Any operation other than the three named ones,
    // a plain sale included, reads as a sale receipt.
    switch (row.kind) {
    case journal::Kind::Receipt:
        switch (row.operation) {
        case OPERATION_BUY:
            return QCoreApplication::translate("DocumentJournal", "Чек покупки");
        case OPERATION_BUY_RETURN:
            return QCoreApplication::translate("DocumentJournal", "Возврат покупки");
        case OPERATION_SELL_RETURN:
            return QCoreApplication::translate("DocumentJournal", "Возврат продажи");
        default:
            return QCoreApplication::translate("DocumentJournal", "Чек продажи");
        }
    case journal::Kind::Deposit:
        return QCoreApplication::translate("DocumentJournal", "Внесение");
    case journal::Kind::Withdrawal:
        return QCoreApplication::translate("DocumentJournal", "Изъятие");
    case journal::Kind::XReport:
        return QCoreApplication::translate("DocumentJournal", "X-отчет");
    case journal::Kind::ZReport:
        return QCoreApplication::translate("DocumentJournal", "Z-отчет");
    case journal::Kind::SectionReport:
        return QCoreApplication::translate("DocumentJournal", "Отчет по секциям");
    case journal::Kind::CashierReport:
        return QCoreApplication::translate("DocumentJournal", "Отчет по кассирам");
    }
    // Reached only for a kind value outside the listed enumerators.
    return {};
}

QString JournalModel::timeText(const journal::Row& row) {
    return row.issuedAt.toString(u"dd.MM.yyyy HH:mm:ss"_s);
}

// The fiscal number where the cash core gave one, else shift and document numbers.
QString JournalModel::numberText(const journal::Row& row) {
    if (!row.fiscalNumber.isEmpty())
        return row.fiscalNumber;
    // For example, shift 12 and document 5 give "смена 12, № 5".
    return QCoreApplication::translate("DocumentJournal", "смена %1, № %2")
        .arg(row.shiftNumber)
        .arg(row.documentNumber);
}

QString JournalModel::moneyText(qint64 hundredths) {
    // Works in whole hundredths without floating point. For example, -1205 gives "-12.05 ₸": the
    // sign goes in front, 1205 / 100 = 12, and 1205 % 100 = 5 is padded to "05".
    const QString sign = hundredths < 0 ? u"-"_s : QString();
    const qint64 value = hundredths < 0 ? -hundredths : hundredths;
    return u"%1%2.%3 ₸"_s.arg(sign).arg(qlonglong(value / 100)).arg(qlonglong(value % 100), 2, 10, QChar(u'0'));
}

QString JournalModel::cashBoxText(const journal::Row& row) {
    // A box without a name is shown by its serial number, and the result is empty when both are
    // empty.
    return row.cashBoxName.isEmpty() ? row.serialNumber : row.cashBoxName;
}

QString JournalModel::amountText(const journal::Row& row) {
    switch (row.kind) {
    case journal::Kind::Receipt:
    case journal::Kind::Deposit:
    case journal::Kind::Withdrawal:
        return moneyText(row.total);
    default:
        // A report issues no money of its own: its amount is what the shift has taken.
        return QCoreApplication::translate("DocumentJournal", "выручка смены %1").arg(moneyText(row.total));
    }
}

QString JournalModel::detailText(const journal::Row& row) {
    // Number, amount and time are always present. The cash box is added only when cashBoxText
    // gives something, and all parts are joined with a middle dot.
    QStringList parts{numberText(row), amountText(row), timeText(row)};
    if (const QString box = cashBoxText(row); !box.isEmpty())
        parts << box;
    return parts.join(u" · "_s);
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    // A row past m_rows gives an empty variant, not an out-of-range read.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const journal::Row& row = m_rows.at(index.row());
    switch (role) {
    case IdRole:
        return row.id;
    case Qt::DisplayRole:
        return kindText(row);
    case kit::DetailRole:
        return detailText(row);
    case Qt::AccessibleTextRole:
        return kindText(row) + u", "_s + detailText(row);
    case Qt::ToolTipRole:
        return kindText(row) + u"\n"_s + detailText(row);
    default:
        return {};
    }
}

// Texts are built in data() when asked for, so a dataChanged over every row redraws them in the
// new language without a reload.
void JournalModel::languageChanged() {
    if (!m_rows.isEmpty())
        emit dataChanged(index(0), index(int(m_rows.size()) - 1));
}

QStringList JournalModel::csvHeader() {
    // QT_TRANSLATE_NOOP only marks the source strings. The loop translates them in the
    // DocumentJournal context on each call, so the header follows the current language.
    static constexpr const char* kColumns[] = {
        QT_TRANSLATE_NOOP("DocumentJournal", "Документ"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Время"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Касса"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Системный номер"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Заводской номер"),
        QT_TRANSLATE_NOOP("DocumentJournal", "РНМ"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Фискальный признак"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Смена"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Номер в смене"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Сумма"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Наличные"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Карта"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Мобильный платеж"),
        QT_TRANSLATE_NOOP("DocumentJournal", "Оператор"),
    };
    QStringList header;
    for (const char* column : kColumns)
        header << QCoreApplication::translate("DocumentJournal", column);
    return header;
}

QStringList JournalModel::csvFields(const journal::Row& row) {
    // CSV amounts are plain numbers with two decimals, converted through double, with no currency
    // sign, unlike moneyText. For example, 1205 gives "12.05".
    const auto amount = [](qint64 hundredths) { return QString::number(double(hundredths) / 100, 'f', 2); };
    // The fields follow csvHeader's 14 columns in order. For example, the fourth field, cashBoxId,
    // falls under "Системный номер".
    return {kindText(row),
            timeText(row),
            row.cashBoxName,
            QString::number(row.cashBoxId),
            row.serialNumber,
            row.registrationNumber,
            row.fiscalNumber,
            QString::number(row.shiftNumber),
            QString::number(row.documentNumber),
            amount(row.total),
            amount(row.cash),
            amount(row.card),
            amount(row.mobile),
            row.operatorName};
}

} // namespace vantorix::journal_page
