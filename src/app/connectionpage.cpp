/*
 * Builds the Connection page in three steps: controls are created inside the form, then laid out,
 * then wired up. Later steps use the pointers the earlier ones assign, and the tab order needs
 * every control to exist. Each edit of the scheme, host or port is written to Settings and saved
 * at once, unless m_loading is set, as it is while loadFromSettings fills the fields. Every edit
 * re-evaluates whether the Connect button is enabled. A successful check stores the returned
 * operator, emits connectionEstablished, keeps the PIN in Settings and shows a confirmation.
 */
#include "app/connectionpage.h"

#include "app/shellglobals.h"
#include "base/model/kkmoperator.h"
#include "base/service/cashcorecalls.h"
#include "base/settings/settings.h"
#include "gui/toolkit/dialoglayout.h"
#include "gui/toolkit/servicecall.h"
#include "gui/toolkit/session.h"
#include "gui/toolkit/stylebook.h"
#include "gui/toolkit/translation.h"
#include "gui/toolkit/widgethelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <initializer_list>

using namespace Qt::StringLiterals;

namespace {

// Stored when the port field does not parse as a number, for example when it is empty.
constexpr int kDefaultPort = 8080;

// The caption takes a text function, moved into the retranslation callback, so each language
// change calls it again.
QLabel* caption(vantorix::TextFn text, QWidget* parent) {
    auto* label = new QLabel(parent);
    vantorix::setStyleLookup(label, u"FieldCaptionStyle"_s);
    vantorix::retranslate(label, [label, text = std::move(text)] { label->setText(text()); });
    return label;
}

} // namespace

TConnectionPage::TConnectionPage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"tiConnection"_s);
    // The controls are made inside the form that lays them out. Moved there afterwards, each would be styled anew,
    // and the scheme list would build its popup list at once: some twentieth of the whole start-up.
    auto* form = new QWidget(this);
    // buildLayout places widgets made here, and connectControls sets tab order over all of them,
    // so this order must be kept.
    createControls(form);
    buildLayout(form);
    connectControls();
}

void TConnectionPage::createControls(QWidget* form) {
    cbHTTPScheme = new QComboBox(form);
    cbHTTPScheme->setObjectName(u"cbHTTPScheme"_s);
    cbHTTPScheme->addItems({u"https://"_s, u"http://"_s});
    cbHTTPScheme->setFixedWidth(110);
    vantorix::ignoreWheel(cbHTTPScheme);

    edVantorixHost = new QLineEdit(form);
    edVantorixHost->setObjectName(u"edVantorixHost"_s);
    edVantorixHost->setPlaceholderText(u"127.0.0.1"_s);
    vantorix::addClearAction(edVantorixHost, u"btnVantorixHostClear"_s, [] { return tr("Очистить адрес сервера"); });

    edVantorixPort = new QLineEdit(form);
    edVantorixPort->setObjectName(u"edVantorixPort"_s);
    edVantorixPort->setPlaceholderText(u"8080"_s);
    edVantorixPort->setMaxLength(5);
    // Accepts zero to five digits, the empty text included, so the field can hold "" and also
    // values up to 99999.
    edVantorixPort->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,5}"_s), edVantorixPort));
    edVantorixPort->setInputMethodHints(Qt::ImhDigitsOnly);
    edVantorixPort->setFixedWidth(110);
    vantorix::addClearAction(edVantorixPort, u"btnVantorixPortClear"_s, [] { return tr("Очистить порт"); });

    edAccessPin = new QLineEdit(form);
    edAccessPin->setObjectName(u"edAccessPin"_s);
    vantorix::addPasswordAction(edAccessPin, u"btnAccessPinShowPassword"_s, [] { return tr("Показать ПИН-код"); });

    btnCheckConnectionToVantorix = new QPushButton(form);
    btnCheckConnectionToVantorix->setObjectName(u"btnCheckConnectionToVantorix"_s);
    // Starts disabled; updateConnectButton enables it only when host, port and PIN are all filled
    // in.
    btnCheckConnectionToVantorix->setEnabled(false);
    vantorix::setStyleLookup(btnCheckConnectionToVantorix, u"ButtonstylePrimary"_s);

    vantorix::retranslate(this, [this] {
        cbHTTPScheme->setAccessibleName(tr("Параметры подключения: протокол"));
        edVantorixHost->setAccessibleName(tr("Параметры подключения: адрес сервера"));
        edVantorixPort->setAccessibleName(tr("Параметры подключения: порт"));
        edAccessPin->setAccessibleName(tr("ПИН-код"));
        btnCheckConnectionToVantorix->setText(tr("Подключиться"));
        btnCheckConnectionToVantorix->setAccessibleName(btnCheckConnectionToVantorix->text());
    });

    // The help buttons are only created here; buildLayout puts each one beside its caption.
    btnHelpConnectionSettings = vantorix::createHelpButton(
        form, [] { return tr("Параметры подключения"); },
        [] { return tr("Укажите IP - адрес и шлюз сервера, к которому будет подключена система"); },
        u"btnHelpConnectionSettings"_s);
    btnHelpAccessPin = vantorix::createHelpButton(
        form, [] { return tr("ПИН-код"); },
        [] { return tr("Введите ПИН-код для подтверждения выполнения текущей операции. По умолчанию 6183"); },
        u"btnHelpAccessPin"_s);
}

void TConnectionPage::buildLayout(QWidget* form) {
    // Layout: heading band, then a narrow form column.
    form->setMaximumWidth(560);
    auto* grid = new QVBoxLayout(form);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setSpacing(8);

    // These row layouts have no parent until addLayout, which makes the form's column layout their
    // owner.
    auto* connectionCaption = new QHBoxLayout;
    QLabel* connectionLabel = caption([] { return tr("Параметры подключения"); }, form);
    connectionCaption->addWidget(connectionLabel);
    connectionCaption->addWidget(btnHelpConnectionSettings);
    connectionCaption->addStretch();
    grid->addLayout(connectionCaption);
    auto* addressRow = new QHBoxLayout;
    addressRow->addWidget(cbHTTPScheme);
    addressRow->addWidget(edVantorixHost, 1);
    auto* colon = new QLabel(u":"_s, form);
    addressRow->addWidget(colon);
    addressRow->addWidget(edVantorixPort);
    grid->addLayout(addressRow);
    grid->addSpacing(16);

    auto* pinCaption = new QHBoxLayout;
    pinCaption->setSpacing(2);
    QLabel* pinLabel = caption([] { return tr("ПИН-код"); }, form);
    pinCaption->addWidget(pinLabel);
    auto* required = new QLabel(u"*"_s, form);
    required->setObjectName(u"lbAccessPinRequired"_s);
    vantorix::retranslate(required, [required] { required->setAccessibleName(tr("обязательное поле")); });
    vantorix::setStyleLookup(required, u"RequiredMarkStyle"_s);
    pinCaption->addWidget(required);
    pinCaption->addSpacing(6);
    pinCaption->addWidget(btnHelpAccessPin);
    pinCaption->addStretch();
    grid->addLayout(pinCaption);
    grid->addWidget(edAccessPin);
    grid->addSpacing(16);
    grid->addWidget(btnCheckConnectionToVantorix, 0, Qt::AlignLeft);
    grid->addStretch();
    // Accessibility lists a widget's children in the order they were added to it: the order of the rows, as the
    // controls have always come into the form. The focus chain keeps the order they were made in.
    for (QWidget* child : std::initializer_list<QWidget*>{
             connectionLabel, btnHelpConnectionSettings, colon, cbHTTPScheme, edVantorixHost, edVantorixPort, pinLabel,
             required, btnHelpAccessPin, edAccessPin, btnCheckConnectionToVantorix})
        child->raise();

    // Aligned left, the form keeps its own width, at most 560, instead of stretching across the
    // page.
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(vantorix::createPageHeading([] { return tr("Подключение"); }, this));
    page->addWidget(form, 1, Qt::AlignLeft);
}

void TConnectionPage::connectControls() {
    // In reading order: each help button sits on the caption line above its fields.
    setTabOrder(btnHelpConnectionSettings, cbHTTPScheme);
    // Each setTabOrder call links a pair, so the chain runs from the first help button to the
    // Connect button.
    setTabOrder(cbHTTPScheme, edVantorixHost);
    setTabOrder(edVantorixHost, edVantorixPort);
    setTabOrder(edVantorixPort, btnHelpAccessPin);
    setTabOrder(btnHelpAccessPin, edAccessPin);
    setTabOrder(edAccessPin, btnCheckConnectionToVantorix);

    // The handlers run on programmatic changes as well, which is why they check m_loading.
    connect(cbHTTPScheme, &QComboBox::currentIndexChanged, this, &TConnectionPage::cbHTTPSchemeChange);
    connect(edVantorixHost, &QLineEdit::textChanged, this, &TConnectionPage::edVantorixHostChangeTracking);
    connect(edVantorixPort, &QLineEdit::textChanged, this, &TConnectionPage::edVantorixPortChangeTracking);
    connect(edAccessPin, &QLineEdit::textChanged, this, &TConnectionPage::edAccessPinChangeTracking);
    // Enter in the PIN field obeys the same rule as a click: nothing happens while the button is
    // disabled.
    connect(edAccessPin, &QLineEdit::returnPressed, this, [this] {
        if (btnCheckConnectionToVantorix->isEnabled())
            btnCheckConnectionToVantorixClick();
    });
    connect(btnCheckConnectionToVantorix, &QPushButton::clicked, this,
            &TConnectionPage::btnCheckConnectionToVantorixClick);
}

void TConnectionPage::loadFromSettings() {
    // Showing the stored values must not write them back (nor turn a missing port into 8080 in the file).
    m_loading = true;
    edVantorixHost->setText(Settings->Host());
    // A stored port of 0 shows as "0", which updateConnectButton rejects, so the button stays
    // disabled.
    edVantorixPort->setText(QString::number(Settings->Port()));
    // A stored scheme not in the list gives index -1, and the combo shows nothing;
    // cbHTTPSchemeChange never saves from index -1.
    cbHTTPScheme->setCurrentIndex(cbHTTPScheme->findText(Settings->HTTPScheme()));
    m_loading = false;
    // Runs again after loading ends, in case none of the change handlers ran.
    updateConnectButton();
}

QString TConnectionPage::schemeText() const {
    return cbHTTPScheme->currentText();
}

QString TConnectionPage::hostText() const {
    return edVantorixHost->text();
}

QString TConnectionPage::portText() const {
    return edVantorixPort->text();
}

void TConnectionPage::cbHTTPSchemeChange() {
    if (!m_loading && cbHTTPScheme->currentIndex() >= 0) {
        Settings->setHTTPScheme(cbHTTPScheme->currentText());
        Settings->SaveSettings();
    }
    updateConnectButton();
}

void TConnectionPage::edVantorixHostChangeTracking() {
    if (!m_loading) {
        // The trimmed host is saved while the field keeps the spaces the user typed.
        Settings->setHost(edVantorixHost->text().trimmed());
        Settings->SaveSettings();
    }
    updateConnectButton();
}

void TConnectionPage::edVantorixPortChangeTracking() {
    if (!m_loading) {
        bool ok = false;
        // For example, " 443 " saves 443, "" saves 8080, and "0" saves 0 but leaves the button
        // disabled.
        const int port = edVantorixPort->text().trimmed().toInt(&ok);
        Settings->setPort(ok ? port : kDefaultPort);
        Settings->SaveSettings();
    }
    updateConnectButton();
}

void TConnectionPage::edAccessPinChangeTracking() {
    updateConnectButton();
}

void TConnectionPage::updateConnectButton() {
    bool portOk = false;
    const int port = edVantorixPort->text().trimmed().toInt(&portOk);
    // The port must parse and be above zero. Host and PIN count as empty if they are only spaces.
    btnCheckConnectionToVantorix->setEnabled(!edVantorixHost->text().trimmed().isEmpty() && portOk && port > 0 &&
                                             !edAccessPin->text().trimmed().isEmpty());
}

void TConnectionPage::btnCheckConnectionToVantorixClick() {
    // The PIN is trimmed once here and captured, so the value that is sent is the value stored on
    // success.
    const QString pin = edAccessPin->text().trimmed();
    // A refused PIN arrives as status 200 with a non-zero code as well; the standard completion turns it into the
    // error dialog, so nothing below runs for it and the PIN is not kept. Neither is it when the answer is not a
    // list of operators: the decoder throws before anything is changed.
    vantorix::callService(vantorix::shellSession(), this, vantorix::calls::connectionCheck(pin),
                          [this, pin](const vantorix::ServiceReply& reply) {
                              // An empty result leaves CurrentOperator unchanged, but the signal
                              // below is still emitted.
                              if (auto op = vantorix::calls::decodeConnectionCheck(reply))
                                  CurrentOperator = std::move(*op);
                              emit connectionEstablished();
                              // The PIN is stored only after the signal, so listeners to
                              // connectionEstablished still see the previous stored PIN.
                              Settings->setPinCode(pin);
                              ShowDialog(this, tr("Соединение установлено"),
                                         tr("Соединение с сервером успешно установлено"));
                          });
}

vantorix::kit::PageEntry TConnectionPage::pageEntry() {
    // No chosen hook is given, so opening this page triggers no request. It is offered before a
    // connection exists, in the main part of the menu.
    return {.id = vantorix::kit::PageId::Connection,
            .name = QT_TRANSLATE_NOOP("NavigationMenu", "Подключение"),
            .objectName = "tiConnection",
            .icon = {"M9 3v5M15 3v5M6 8h12v3a6 6 0 0 1-12 0zM12 17v4", "M6 8h12v3a6 6 0 0 1-12 0z"},
            .place = vantorix::kit::NavPlace::Main,
            .offer = {.beforeConnection = true},
            .create = [](const vantorix::Session&, QWidget* stack) -> QWidget* { return new TConnectionPage(stack); }};
}
