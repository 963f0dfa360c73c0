/*
 * Builds the document journal page: a search line plus cash box, kind and period filters over a
 * JournalModel list, a state label, and buttons to open, return against and export the chosen
 * document. Filter changes go through applyFilters, which builds a journal::Filter and reloads the
 * model, and the model's loaded signal then sets the state label and buttons. Opening a row reads
 * the full record from the journal service and renders it with TdmReport. A return reads the
 * record's request and hands a ReturnOrder to the receipt page. For a cashier, ownDocuments limits
 * the list, the cash box list and the export to that operator's documents.
 */
#include "gui/pages/journal/journalpage.h"

#include "base/documents/dmreport.h"
#include "base/journal/journalentry.h"
#include "base/journal/journalservice.h"
#include "base/journal/returns.h"
#include "base/model/jsonmapper.h"
#include "base/model/kkmoperator.h"
#include "base/reference/units.h"
#include "gui/kit/picklist.h"
#include "gui/kit/returnorder.h"
#include "gui/kit/rowdelegate.h"
#include "gui/kit/showdocument.h"
#include "gui/pages/journal/journalmodel.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"
#include "gui/viewer/fmdocumentimage.h"
#include "gui/viewer/renderjob.h"
#include "gui/viewer/savefiledialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using vantorix::journal::Failure;
using vantorix::journal::Kind;
using vantorix::journal_page::JournalModel;

namespace {

// The kinds the filter offers, in its order after "Все документы".
constexpr Kind kKinds[] = {Kind::Receipt, Kind::Deposit,       Kind::Withdrawal,   Kind::XReport,
                           Kind::ZReport, Kind::SectionReport, Kind::CashierReport};

// The filter's plural names, unlike JournalModel::kindText's singular row titles. They are
// translated in TJournalPage's context.
QString kindFilterText(Kind kind) {
    switch (kind) {
    case Kind::Receipt:
        return TJournalPage::tr("Чеки");
    case Kind::Deposit:
        return TJournalPage::tr("Внесения");
    case Kind::Withdrawal:
        return TJournalPage::tr("Изъятия");
    case Kind::XReport:
        return TJournalPage::tr("X-отчеты");
    case Kind::ZReport:
        return TJournalPage::tr("Z-отчеты");
    case Kind::SectionReport:
        return TJournalPage::tr("Отчеты по секциям");
    case Kind::CashierReport:
        return TJournalPage::tr("Отчеты по кассирам");
    }
    return {};
}

// A sale or a purchase: a receipt goods can be taken back against.
bool returnable(const vantorix::journal::Row& row) {
    return row.kind == Kind::Receipt && (row.operation == OPERATION_SELL || row.operation == OPERATION_BUY);
}

// The common look of the page's buttons: a minimum height of 36 pixels and a style looked up by
// name.
QPushButton* button(const QString& name, const QString& style, QWidget* parent) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    b->setMinimumHeight(36);
    vantorix::setStyleLookup(b, style);
    return b;
}

} // namespace

TJournalPage::TJournalPage(const vantorix::Session& session, QWidget* parent) : QWidget(parent), m_session(session) {
    setObjectName(u"tiJournal"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QLabel* heading = nullptr;
    // createPageHeading hands the heading label back through heading, so it can be given its
    // object name afterwards.
    outer->addWidget(vantorix::createPageHeading([] { return tr("Журнал документов"); }, this, &heading));
    heading->setObjectName(u"lbJournalHeader"_s);

    auto* content = new QWidget(this);
    content->setObjectName(u"layJournal"_s);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->setSpacing(8);
    outer->addWidget(content, 1);
    buildFilters(content);

    // The session's journal may be null. The model then reports a failure on each reload.
    m_model = new JournalModel(m_session.journal(), this);
    // One two-line row per document, all of the same height, so that the view never measures 100 000 of them.
    lbxJournal = new QListView(content);
    lbxJournal->setObjectName(u"lbxJournal"_s);
    lbxJournal->setModel(m_model);
    lbxJournal->setUniformItemSizes(true);
    lbxJournal->setSelectionMode(QAbstractItemView::SingleSelection);
    lbxJournal->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbxJournal->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lbxJournal->setItemDelegate(new vantorix::kit::TwoLineRowDelegate({.contentHeight = 0}, lbxJournal));
    layout->addWidget(lbxJournal, 1);

    lbJournalState = new QLabel(content);
    lbJournalState->setObjectName(u"lbJournalState"_s);
    lbJournalState->setWordWrap(true);
    lbJournalState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until loaded() finds an error or an empty list.
    lbJournalState->hide();
    layout->addWidget(lbJournalState);

    // What the chosen receipt has had returned, beside the button that returns more of it: at 800 pixels the bottom
    // row holds two buttons, not three.
    auto* returns = new QHBoxLayout;
    lbJournalReturned = new QLabel(content);
    lbJournalReturned->setObjectName(u"lbJournalReturned"_s);
    lbJournalReturned->setWordWrap(true);
    lbJournalReturned->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Shown only by showReturned or showSummary, once the chosen row has something to say.
    lbJournalReturned->hide();
    btnJournalReturn = button(u"btnJournalReturn"_s, u"ButtonstyleSecondary"_s, content);
    returns->addWidget(lbJournalReturned, 1);
    returns->addStretch();
    returns->addWidget(btnJournalReturn, 0, Qt::AlignTop);
    layout->addLayout(returns);

    auto* buttons = new QHBoxLayout;
    btnJournalOpen = button(u"btnJournalOpen"_s, u"ButtonstylePrimary"_s, content);
    btnJournalExport = button(u"btnJournalExport"_s, u"ButtonstyleSecondary"_s, content);
    buttons->addWidget(btnJournalOpen);
    buttons->addWidget(btnJournalExport);
    buttons->addStretch();
    layout->addLayout(buttons);

    // languageChanged makes the model redraw its rows, and showReturned reads the chosen row's
    // summary again, so its label follows the language.
    vantorix::retranslate(this, [this] {
        lbxJournal->setAccessibleName(tr("Документы журнала"));
        btnJournalOpen->setText(tr("Открыть документ"));
        btnJournalOpen->setAccessibleName(btnJournalOpen->text());
        btnJournalReturn->setText(tr("Оформить возврат"));
        btnJournalReturn->setAccessibleName(btnJournalReturn->text());
        btnJournalExport->setText(tr("Экспорт в CSV"));
        btnJournalExport->setAccessibleName(btnJournalExport->text());
        m_model->languageChanged();
        showReturned();
    });

    // activated opens a row the same way the open button does.
    connect(lbxJournal, &QListView::activated, this, [this](const QModelIndex& index) { openRow(index.row()); });
    connect(btnJournalOpen, &QPushButton::clicked, this, [this] {
        const QModelIndex current = lbxJournal->currentIndex();
        if (current.isValid())
            openRow(current.row());
    });
    connect(btnJournalReturn, &QPushButton::clicked, this, [this] {
        const QModelIndex current = lbxJournal->currentIndex();
        if (current.isValid())
            returnRow(current.row());
    });
    connect(btnJournalExport, &QPushButton::clicked, this, &TJournalPage::btnJournalExportClick);
    // The selection model belongs to the view and exists only after setModel, so this connection
    // has to follow it.
    connect(lbxJournal->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TJournalPage::updateButtons);
    connect(m_model, &JournalModel::loaded, this,
            [this](const QString& error, Failure failure) { loaded(error, int(failure)); });
    // A reset leaves no current index, so the buttons go back to disabled.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TJournalPage::updateButtons);
    // A document issued while the page is open shows up at once.
    if (vantorix::journal::JournalService* journal = m_session.journal())
        connect(journal, &vantorix::journal::JournalService::kept, this, [this] {
            // Only a visible page reloads here. A hidden one reloads when it is chosen again,
            // through RefreshJournal.
            if (isVisible())
                applyFilters();
        });
    updateButtons();
}

void TJournalPage::buildFilters(QWidget* content) {
    // Relies on content already having the QVBoxLayout the constructor gave it before calling
    // this.
    auto* layout = static_cast<QVBoxLayout*>(content->layout());
    edJournalSearch = new QLineEdit(content);
    edJournalSearch->setObjectName(u"edJournalSearch"_s);
    vantorix::addClearAction(edJournalSearch, u"btnJournalSearchClear"_s, [] { return tr("Очистить поиск"); });
    layout->addWidget(edJournalSearch);

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    cbJournalCashBox = new vantorix::kit::PickList(content);
    vantorix::kit::setUpPickList(
        cbJournalCashBox, u"cbJournalCashBox"_s, [] { return tr("Все кассы"); }, [] { return tr("Касса"); });
    cbJournalKind = new vantorix::kit::PickList(content);
    vantorix::kit::setUpPickList(
        cbJournalKind, u"cbJournalKind"_s, [] { return tr("Все документы"); }, [] { return tr("Вид документа"); });
    cbJournalPeriod = new QCheckBox(content);
    cbJournalPeriod->setObjectName(u"cbJournalPeriod"_s);
    // The period defaults to the last 30 days. The date edits stay disabled until the period box
    // is checked.
    edJournalFrom = new QDateEdit(QDate::currentDate().addDays(-30), content);
    edJournalFrom->setObjectName(u"edJournalFrom"_s);
    edJournalTo = new QDateEdit(QDate::currentDate(), content);
    edJournalTo->setObjectName(u"edJournalTo"_s);
    for (QDateEdit* edit : {edJournalFrom, edJournalTo}) {
        edit->setCalendarPopup(true);
        edit->setDisplayFormat(u"dd.MM.yyyy"_s);
        edit->setEnabled(false);
        edit->setMinimumWidth(140);
    }
    row->addWidget(cbJournalCashBox, 1);
    row->addWidget(cbJournalKind, 1);
    layout->addLayout(row);
    auto* period = new QHBoxLayout;
    period->setSpacing(8);
    period->addWidget(cbJournalPeriod);
    period->addWidget(edJournalFrom);
    period->addWidget(new QLabel(u"—"_s, content));
    period->addWidget(edJournalTo);
    period->addStretch();
    layout->addLayout(period);

    vantorix::retranslate(content, [this] {
        edJournalSearch->setPlaceholderText(tr("Фискальный признак, сумма, товар или оператор"));
        edJournalSearch->setAccessibleName(tr("Поиск документа"));
        cbJournalPeriod->setText(tr("За период"));
        edJournalFrom->setAccessibleName(tr("Начало периода"));
        edJournalTo->setAccessibleName(tr("Конец периода"));
        // The kind list is rebuilt with new texts under a signal blocker, so the rebuild starts no
        // reload. The saved index still fits because the items keep their order.
        const int kind = cbJournalKind->currentIndex();
        const QSignalBlocker block(cbJournalKind);
        cbJournalKind->clear();
        cbJournalKind->addItem(tr("Все документы"), -1);
        for (const Kind k : kKinds)
            cbJournalKind->addItem(kindFilterText(k), int(k));
        cbJournalKind->setCurrentIndex(kind);
        // Item 0 of the cash box list is the "all" entry, and it exists only once RefreshJournal
        // has filled the list.
        if (cbJournalCashBox->count() > 0)
            cbJournalCashBox->setItemText(0, tr("Все кассы"));
    });

    // Typing is waited for a moment, so that each key does not start a search of its own.
    m_searchDelay = new QTimer(this);
    m_searchDelay->setSingleShot(true);
    m_searchDelay->setInterval(250);
    connect(m_searchDelay, &QTimer::timeout, this, &TJournalPage::applyFilters);
    // Each keystroke restarts the 250 ms single-shot timer, so the search runs 250 ms after the
    // last key. applyFilters stops the timer itself, so another filter change in between does not
    // search twice.
    connect(edJournalSearch, &QLineEdit::textChanged, m_searchDelay, qOverload<>(&QTimer::start));
    connect(cbJournalCashBox, &QComboBox::currentIndexChanged, this, &TJournalPage::applyFilters);
    connect(cbJournalKind, &QComboBox::currentIndexChanged, this, &TJournalPage::applyFilters);
    connect(cbJournalPeriod, &QCheckBox::toggled, this, [this](bool on) {
        edJournalFrom->setEnabled(on);
        edJournalTo->setEnabled(on);
        applyFilters();
    });
    connect(edJournalFrom, &QDateEdit::dateChanged, this, &TJournalPage::applyFilters);
    connect(edJournalTo, &QDateEdit::dateChanged, this, &TJournalPage::applyFilters);
}

// A cashier answers for their own documents only; the other roles see the whole journal.
std::optional<qint32> TJournalPage::ownDocuments() const {
    // For example, a cashier with id 7 gets 7. Any other role gets nullopt, which leaves the
    // filter's operator unset.
    if (const TKKMOperator op = m_session.currentOperator(); op.role == lrCashier)
        return op.id;
    return std::nullopt;
}

void TJournalPage::RefreshJournal() {
    // The cash box list comes from the journal itself: a cash box deleted since still has its documents.
    if (vantorix::journal::JournalService* journal = m_session.journal())
        journal->cashBoxes(ownDocuments(), this, [this](const auto& boxes) {
            // The chosen box is kept across the refill by its id. findData gives -1 when the box
            // is gone, and max turns that into 0, the "all" entry.
            const QVariant chosen = cbJournalCashBox->currentData();
            const QSignalBlocker block(cbJournalCashBox);
            cbJournalCashBox->clear();
            cbJournalCashBox->addItem(tr("Все кассы"), QVariant());
            for (const auto& [id, name] : boxes.value)
                cbJournalCashBox->addItem(name.isEmpty() ? QString::number(id) : name, id);
            cbJournalCashBox->setCurrentIndex(std::max(0, cbJournalCashBox->findData(chosen)));
        });
    // Runs at once, without waiting for the cash box answer, using whatever the combo holds now.
    applyFilters();
}

void TJournalPage::applyFilters() {
    // Stopping the timer drops a pending search, since this reload already takes the current text.
    m_searchDelay->stop();
    vantorix::journal::Filter filter;
    filter.text = edJournalSearch->text();
    // The "all" entry holds an invalid QVariant, so no cashBox is set for it.
    if (const QVariant box = cbJournalCashBox->currentData(); box.isValid())
        filter.cashBox = box.toUInt();
    // "Все документы" holds -1 and every other item an int Kind. Before the list is filled,
    // currentData is invalid and also counts as -1, so no kind is set.
    if (const int kind = cbJournalKind->currentData().isValid() ? cbJournalKind->currentData().toInt() : -1; kind >= 0)
        filter.kind = Kind(kind);
    // Dates are sent only while the period box is checked. Otherwise from and to stay unset
    // whatever the date edits show.
    if (cbJournalPeriod->isChecked()) {
        filter.from = edJournalFrom->date();
        filter.to = edJournalTo->date();
    }
    filter.operatorId = ownDocuments();
    m_model->reload(filter);
}

void TJournalPage::loaded(const QString& error, int failure) {
    const bool failed = !error.isEmpty();
    // On failure the list is hidden and the search disabled. The label then shows failureText with
    // the journal file path, which is empty when there is no service.
    lbxJournal->setVisible(!failed);
    edJournalSearch->setEnabled(!failed);
    if (failed) {
        const QString file = m_session.journal() ? m_session.journal()->path() : QString();
        vantorix::showText(lbJournalState,
                           [failure = Failure(failure), error, file] { return failureText(failure, error, file); });
    } else if (m_model->rowCount() == 0) {
        // narrowed is evaluated now and captured, so the empty-list text chooses between "nothing
        // found" and "journal empty" by the filters at load time.
        vantorix::showText(lbJournalState, [narrowed = narrowed()] { return emptyText(narrowed); });
    }
    // The empty list's line stands where the rows would, as the other lists' does; a failure reads as a paragraph.
    lbJournalState->setAlignment(failed ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    lbJournalState->setVisible(failed || m_model->rowCount() == 0);
    updateButtons();
    // Emitted after every first page, whether it loaded, came back empty or failed.
    emit refreshed();
}

// Whether the search or a filter narrows the list (a cashier's own documents do not count: they are all there is).
bool TJournalPage::narrowed() const {
    return !edJournalSearch->text().trimmed().isEmpty() || cbJournalCashBox->currentData().isValid() ||
           (cbJournalKind->currentData().isValid() && cbJournalKind->currentData().toInt() >= 0) ||
           cbJournalPeriod->isChecked();
}

QString TJournalPage::emptyText(bool narrowed) {
    if (narrowed)
        return tr("Ничего не найдено: ни один документ журнала не подходит под поиск и отбор.\nИзмените текст "
                  "поиска, кассу, вид документа или период.");
    return tr("В журнале пока нет документов: сюда попадает каждый чек, внесение, изъятие и отчет, принятый "
              "кассовым ядром.\nПробейте чек, внесите деньги или постройте отчет, и документ появится здесь.");
}

// path names the file for the damage and version messages, and folder is its directory for the
// write message. For example, /srv/data/journal.db gives the folder /srv/data.
QString TJournalPage::failureText(Failure failure, const QString& error, const QString& file) {
    const QString path = QDir::toNativeSeparators(file);
    const QString folder = QDir::toNativeSeparators(QFileInfo(file).absolutePath());
    QString why;
    switch (failure) {
    case Failure::NotWritable:
        why = tr("Журнал документов недоступен: папка %1 закрыта для записи. Разрешите запись в эту папку "
                 "или запустите программу от имени пользователя, которому она принадлежит.")
                  .arg(folder);
        break;
    case Failure::Damaged:
        why = tr("Журнал документов недоступен: файл %1 поврежден. Закройте программу и перенесите этот файл "
                 "в другую папку (его можно передать в службу поддержки); при следующем запуске будет "
                 "начат новый журнал.")
                  .arg(path);
        break;
    case Failure::DiskFull:
        why = tr("Журнал документов недоступен: на диске нет места. Освободите место на диске и откройте "
                 "журнал снова.");
        break;
    case Failure::NewerVersion:
        why = tr("Журнал документов %1 записан более новой версией программы. Установите эту версию или "
                 "более новую.")
                  .arg(path);
        break;
    default:
        why = tr("Журнал документов %1 не открывается.").arg(path);
    }
    // Every message ends with the service's own reason after a line break.
    return why + u"\n"_s + tr("Пробивать чеки и строить отчеты можно и без журнала. Причина: %1").arg(error);
}

void TJournalPage::updateButtons() {
    const QModelIndex current = lbxJournal->currentIndex();
    btnJournalOpen->setEnabled(current.isValid());
    // Return needs a valid current row inside the model whose row is a sale or purchase receipt.
    // The bound check keeps m_model->row from reading past its rows.
    btnJournalReturn->setEnabled(current.isValid() && current.row() < m_model->rowCount() &&
                                 returnable(m_model->row(current.row())));
    showReturned();
    // isVisibleTo(this) follows the list's own hidden state set in loaded, whether or not the page
    // is on screen. After a failure, export is therefore off.
    btnJournalExport->setEnabled(lbxJournal->isVisibleTo(this) && m_model->rowCount() > 0);
}

void TJournalPage::openRow(int row) {
    vantorix::journal::JournalService* journal = m_session.journal();
    if (!journal || row < 0 || row >= m_model->rowCount())
        return;
    const vantorix::journal::Row& listed = m_model->row(row);
    // The listed row carries only summary fields, so record fetches the full entry. The caption is
    // taken now, so it does not depend on the row still being there when the answer comes.
    journal->record(listed.id, this, [this, caption = JournalModel::kindText(listed)](const auto& found) {
        const QString folder = m_session.scratchFolder();
        vantorix::renderDocument(
            this,
            [found, folder] {
                if (!found.ok())
                    throw std::runtime_error(found.error.toStdString());
                if (!found.value)
                    throw std::runtime_error("the document is no longer in the journal");
                TdmReport report(folder);
                const auto file = vantorix::journal::buildDocument(report, *found.value);
                if (!file)
                    throw std::runtime_error(file.error.toStdString());
                return vantorix::RenderedDocument{*file, report.image(), {}, report.pdfWriter()};
            },
            [this, caption](const vantorix::RenderedDocument& document) {
                // Only a viewer that showDocument actually returned is kept in m_viewer and
                // announced by documentShown.
                if (auto* viewer = vantorix::kit::showDocument(
                        m_session, this, [caption] { return caption; }, document,
                        tr("Не удалось построить документ: %s"))) {
                    m_viewer = viewer;
                    emit documentShown();
                }
            });
    });
}

// A return names its receipt; a sale or a purchase says what has been taken back against it, as the journal has it
// (nothing when nothing has).
void TJournalPage::showReturned() {
    const QModelIndex current = lbxJournal->currentIndex();
    if (!current.isValid() || current.row() >= m_model->rowCount()) {
        lbJournalReturned->hide();
        return;
    }
    const vantorix::journal::Row& row = m_model->row(current.row());
    // A row with an original fiscal number is itself a return: it names that receipt and stops
    // there.
    if (!row.originalFiscalNumber.isEmpty()) {
        lbJournalReturned->setText(tr("Возврат по чеку № %1").arg(row.originalFiscalNumber));
        lbJournalReturned->show();
        emit returnedShown();
        return;
    }
    lbJournalReturned->hide();
    vantorix::journal::JournalService* journal = m_session.journal();
    // Anything that is not a sale or purchase receipt keeps the label hidden with no reads.
    if (!journal || !returnable(row))
        return;
    // Two chained reads: the receipt's own record for its request, then every return filed against
    // its fiscal number. summarize compares the two. The id travels along so showSummary can check
    // the selection.
    journal->record(row.id, this, [this, journal, id = row.id, fiscal = row.fiscalNumber](const auto& original) {
        // A record missing from the journal hides the label, because showSummary gets no summary.
        if (!original.value)
            return showSummary(id, std::nullopt);
        journal->returnsOf(fiscal, this, [this, id, request = original.value->request](const auto& returns) {
            // A receipt kept without a readable request shows no returns.
            showSummary(id, vantorix::journal::summarize(request, returns.value).value);
        });
    });
}

void TJournalPage::showSummary(qint64 id, const std::optional<vantorix::journal::ReturnSummary>& summary) {
    const QModelIndex now = lbxJournal->currentIndex();
    // The user has moved on meanwhile: that row's own reading answers for it.
    if (!now.isValid() || now.row() >= m_model->rowCount() || m_model->row(now.row()).id != id)
        return;
    // The label is filled only when at least one return exists. The first line gives the total
    // amount and the count, and each position with something returned adds a line such as "name:
    // возвращено 2 из 5", with quantities formatted by unit code.
    if (summary && summary->returns > 0) {
        const QLocale locale;
        QStringList lines{tr("Возвращено по этому чеку: %1, возвратов: %2")
                              .arg(JournalModel::moneyText(summary->amount))
                              .arg(summary->returns)};
        for (const auto& position : summary->positions)
            if (position.returned > 0)
                lines << tr("%1: возвращено %2 из %3")
                             .arg(position.name, vantorix::quantityText(position.returned, position.unitCode, locale),
                                  vantorix::quantityText(position.sold, position.unitCode, locale));
        lbJournalReturned->setText(lines.join(u'\n'));
    }
    lbJournalReturned->setVisible(summary && summary->returns > 0);
    emit returnedShown();
}

void TJournalPage::returnRow(int row) {
    vantorix::journal::JournalService* journal = m_session.journal();
    if (!journal || row < 0 || row >= m_model->rowCount() || !returnable(m_model->row(row)))
        return;
    const vantorix::journal::Row& listed = m_model->row(row);
    // The order is filled from the listed row before the asynchronous read, and only request is
    // taken from the record later.
    vantorix::kit::ReturnOrder order{.fiscalNumber = listed.fiscalNumber,
                                     .cashBoxId = listed.cashBoxId,
                                     .cashBoxName = listed.cashBoxName,
                                     .request = {}};
    journal->record(listed.id, this, [this, order](const auto& found) mutable {
        if (found.value)
            order.request = found.value->request;
        // An empty request, whether the record is missing or kept without one, ends in a dialog
        // instead of opening the receipt page.
        if (order.request.isEmpty())
            ShowDialog(this, vantorix::errorTitle(),
                       tr("Запрос этого чека в журнале не найден: оформите возврат на странице «Пробить чек» "
                          "вручную."));
        else if (!m_session.openPage(vantorix::PageId::Receipt, QVariant::fromValue(order)))
            ShowDialog(this, vantorix::errorTitle(),
                       tr("Страница «Пробить чек» сейчас недоступна: проверьте подключение и оформите возврат "
                          "снова."));
    });
}

void TJournalPage::btnJournalExportClick() {
    // The suggested file is in the home folder, named journal- followed by today's date as
    // yyyy-MM-dd.
    const QString suggested =
        QDir(QDir::homePath()).filePath(u"journal-%1.csv"_s.arg(QDate::currentDate().toString(u"yyyy-MM-dd"_s)));
    vantorix::askSaveFileName(this, tr("Экспорт журнала"), suggested, {tr("Таблица CSV (*.csv)")},
                              [this](const QString& file, const QString&) {
                                  // An empty name means the dialog was cancelled, and nothing is
                                  // exported.
                                  if (!file.isEmpty())
                                      exportTo(file);
                              });
}

void TJournalPage::exportTo(const QString& file) {
    // done serves both outcomes: it shows a dialog only on an error and emits exported with the
    // error or an empty string.
    const auto done = [this, file](const QString& error) {
        if (!error.isEmpty())
            ShowDialog(this, vantorix::errorTitle(), tr("Не удалось сохранить файл %s: %s"),
                       {QDir::toNativeSeparators(file), error}, 0);
        emit exported(error);
    };
    vantorix::journal::JournalService* journal = m_session.journal();
    if (!journal)
        return done(tr("Журнал документов не ведется: нет папки данных."));
    // The export uses the model's last loaded filter, not the widgets, so it matches the list, a
    // cashier's operator limit included. csvFields is passed as a function so the service formats
    // each row with the model's texts.
    journal->exportCsv(m_model->filter(), file, JournalModel::csvHeader(), &JournalModel::csvFields, this, done);
}

vantorix::kit::PageEntry TJournalPage::pageEntry() {
    return {.id = vantorix::kit::PageId::Journal,
            .name = QT_TRANSLATE_NOOP("NavigationMenu", "Журнал документов"),
            .objectName = "tiJournal",
            .icon = {"M5 4h11l3 3v13H5zM8 9h8M8 13h8M8 17h5", "M5 4h11l3 3v13H5z"},
            .place = vantorix::kit::NavPlace::Main,
            .offer = {.operationsPage = true},
            .create = [](const vantorix::Session& session, QWidget* stack) -> QWidget* {
                return new TJournalPage(session, stack);
            },
            .chosen = [](QWidget* page, bool) { static_cast<TJournalPage*>(page)->RefreshJournal(); }};
}

TfmDocumentImage* TJournalPage::documentViewer() const {
    return m_viewer;
}
