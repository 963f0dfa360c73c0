#include "gui/pages/journal/journalmodel.h"

#include "base/model/fiscalmessages.h"
#include "gui/kit/rowdelegate.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace vantorix::journal_page {

namespace {

// The reader thread keeps its connection between steps; it goes with the thread.
journal::Journal& readerJournal(const QString& path, QString& error) {
    thread_local journal::Journal journal;
    thread_local QString openPath;
    if (!journal.isOpen() || openPath != path) {
        openPath = path;
        error = journal.open(path);
    }
    return journal;
}

QString csvField(QString text) {
    if (text.contains(u';') || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r'))
        return u'"' + text.replace(u'"', u"\"\""_s) + u'"';
    return text;
}

} // namespace

JournalModel::JournalModel(QObject* parent) : QAbstractTableModel(parent) {
    m_reader.setMaxThreadCount(1);
}

JournalModel::~JournalModel() {
    ++m_generation;
    m_reader.waitForDone();
}

void JournalModel::reload(const QString& path, const journal::Filter& filter) {
    m_path = path;
    m_filter = filter;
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
    QPointer<JournalModel> guard = this;
    m_reader.start([guard, generation, offset, path = m_path, filter = m_filter] {
        Page page;
        if (path.isEmpty()) {
            page.error = u"no data folder"_s;
            page.failure = journal::Failure::Other;
        } else {
            journal::Journal& journal = readerJournal(path, page.error);
            if (page.error.isEmpty()) {
                // One row past the page says whether there are more.
                page.rows = journal.list(filter, offset, kPageSize + 1);
                page.more = page.rows.size() > kPageSize;
                if (page.more)
                    page.rows.removeLast();
                if (!journal.lastError().isEmpty() && page.rows.isEmpty()) {
                    page.error = journal.lastError();
                    page.failure = journal.lastFailure();
                    journal.close();
                }
            } else {
                page.failure = journal.lastFailure();
            }
        }
        QMetaObject::invokeMethod(guard, [guard, generation, offset, page = std::move(page)] {
            if (!guard || guard->m_generation != generation)
                return;
            JournalModel* model = guard;
            model->m_busy = false;
            model->m_more = page.more;
            if (!page.rows.isEmpty()) {
                model->beginInsertRows({}, int(model->m_rows.size()), int(model->m_rows.size() + page.rows.size() - 1));
                model->m_rows.append(page.rows);
                model->endInsertRows();
            }
            if (offset == 0)
                emit model->loaded(page.error, page.failure);
        });
    });
}

int JournalModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_rows.size());
}

int JournalModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

bool JournalModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && m_more && !m_busy;
}

void JournalModel::fetchMore(const QModelIndex& parent) {
    if (canFetchMore(parent))
        start(m_rows.size());
}

QString JournalModel::kindText(const journal::Row& row) {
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
    return {};
}

QString JournalModel::timeText(const journal::Row& row) {
    return row.issuedAt.toString(u"dd.MM.yyyy HH:mm:ss"_s);
}

// The fiscal number where the cash core gave one, else shift and document numbers.
QString JournalModel::numberText(const journal::Row& row) {
    if (!row.fiscalNumber.isEmpty())
        return row.fiscalNumber;
    return QCoreApplication::translate("DocumentJournal", "смена %1, № %2")
        .arg(row.shiftNumber)
        .arg(row.documentNumber);
}

QString JournalModel::moneyText(qint64 hundredths) {
    const QString sign = hundredths < 0 ? u"-"_s : QString();
    const qint64 value = hundredths < 0 ? -hundredths : hundredths;
    return u"%1%2.%3 ₸"_s.arg(sign).arg(qlonglong(value / 100)).arg(qlonglong(value % 100), 2, 10, QChar(u'0'));
}

QVariant JournalModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const journal::Row& row = m_rows.at(index.row());
    if (role == IdRole)
        return row.id;
    // The list shows the first column as two lines: the kind over the total, time, cash box and number.
    if (index.column() == KindColumn && (role == kit::DetailRole || role == Qt::AccessibleTextRole)) {
        const QString detail =
            QStringList{moneyText(row.total), timeText(row),
                        row.cashBoxName.isEmpty() ? row.serialNumber : row.cashBoxName, numberText(row)}
                .join(u" · "_s);
        return role == kit::DetailRole ? detail : kindText(row) + u", "_s + detail;
    }
    if (role == Qt::TextAlignmentRole && index.column() == TotalColumn)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole && role != Qt::ToolTipRole)
        return {};
    switch (index.column()) {
    case KindColumn:
        return kindText(row);
    case TimeColumn:
        return timeText(row);
    case CashBoxColumn:
        return row.cashBoxName.isEmpty() ? row.serialNumber : row.cashBoxName;
    case NumberColumn:
        return numberText(row);
    case TotalColumn:
        return moneyText(row.total);
    default:
        return {};
    }
}

QVariant JournalModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (section) {
    case KindColumn:
        return QCoreApplication::translate("DocumentJournal", "Документ");
    case TimeColumn:
        return QCoreApplication::translate("DocumentJournal", "Время");
    case CashBoxColumn:
        return QCoreApplication::translate("DocumentJournal", "Касса");
    case NumberColumn:
        return QCoreApplication::translate("DocumentJournal", "Номер");
    case TotalColumn:
        return QCoreApplication::translate("DocumentJournal", "Сумма");
    default:
        return {};
    }
}

void JournalModel::languageChanged() {
    emit headerDataChanged(Qt::Horizontal, 0, ColumnCount - 1);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, ColumnCount - 1));
}

QString exportCsv(const QString& journalPath, const journal::Filter& filter, const QString& csvPath) {
    journal::Journal journal;
    if (const QString error = journal.open(journalPath); !error.isEmpty())
        return error;
    const QList<journal::Row> rows = journal.list(filter, 0, -1);
    if (!journal.lastError().isEmpty())
        return journal.lastError();
    QSaveFile file(csvPath);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    QStringList lines;
    lines << QStringList{QCoreApplication::translate("DocumentJournal", "Документ"),
                         QCoreApplication::translate("DocumentJournal", "Время"),
                         QCoreApplication::translate("DocumentJournal", "Касса"),
                         QCoreApplication::translate("DocumentJournal", "Системный номер"),
                         QCoreApplication::translate("DocumentJournal", "Заводской номер"),
                         QCoreApplication::translate("DocumentJournal", "РНМ"),
                         QCoreApplication::translate("DocumentJournal", "Фискальный признак"),
                         QCoreApplication::translate("DocumentJournal", "Смена"),
                         QCoreApplication::translate("DocumentJournal", "Номер в смене"),
                         QCoreApplication::translate("DocumentJournal", "Сумма"),
                         QCoreApplication::translate("DocumentJournal", "Наличные"),
                         QCoreApplication::translate("DocumentJournal", "Карта"),
                         QCoreApplication::translate("DocumentJournal", "Мобильный платеж"),
                         QCoreApplication::translate("DocumentJournal", "Оператор")}
                 .join(u';');
    const auto amount = [](qint64 hundredths) { return QString::number(double(hundredths) / 100, 'f', 2); };
    for (const journal::Row& row : rows) {
        lines << QStringList{csvField(JournalModel::kindText(row)),
                             JournalModel::timeText(row),
                             csvField(row.cashBoxName),
                             QString::number(row.cashBoxId),
                             csvField(row.serialNumber),
                             csvField(row.registrationNumber),
                             csvField(row.fiscalNumber),
                             QString::number(row.shiftNumber),
                             QString::number(row.documentNumber),
                             amount(row.total),
                             amount(row.cash),
                             amount(row.card),
                             amount(row.mobile),
                             csvField(row.operatorName)}
                     .join(u';');
    }
    file.write("\xEF\xBB\xBF");
    file.write((lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace vantorix::journal_page
