#include "gui/kit/picklist.h"

#include "gui/kit/rowdelegate.h"
#include "gui/toolkit/widgethelpers.h"

#include <QAbstractItemView>
#include <QStylePainter>

using namespace Qt::StringLiterals;

namespace vantorix::kit {

namespace {

// The two-line row, except that an entry given a height of its own (the chosen one) keeps it.
class PickEntryDelegate : public TwoLineRowDelegate {
public:
    explicit PickEntryDelegate(QObject* parent)
        : TwoLineRowDelegate({.contentHeight = 0, .marginTop = 4, .marginBottom = 4}, parent) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QVariant own = index.data(Qt::SizeHintRole);
        if (own.isValid())
            return {0, own.toSize().height()};
        return TwoLineRowDelegate::sizeHint(option, index);
    }
};

} // namespace

QString oneLineEntryStyle() {
    return u"ListBoxItemStyle"_s;
}

QString detailEntryStyle() {
    return u"ListBoxDetailItemStyle"_s;
}

void setUpPickList(QComboBox* list, const QString& objectName, const QString& prompt, const QString& accessibleName) {
    setUpPickList(
        list, objectName, [prompt] { return prompt; }, [accessibleName] { return accessibleName; });
}

void setUpPickList(QComboBox* list, const QString& objectName, TextFn prompt, TextFn accessibleName) {
    list->setObjectName(objectName);
    retranslate(list, [list, prompt = std::move(prompt), accessibleName = std::move(accessibleName)] {
        list->setPlaceholderText(prompt());
        list->setAccessibleName(accessibleName());
    });
    list->setFocusPolicy(Qt::StrongFocus);
    ignoreWheel(list);
}

PickList::PickList(QWidget* parent) : QComboBox(parent) {
    setItemDelegate(new PickEntryDelegate(this));
    // Entries come and go with every refresh of the list; each change restyles them all, which for a list of cash
    // boxes is a handful of rows.
    connect(this, &QComboBox::currentIndexChanged, this, &PickList::restyleEntries);
    connect(model(), &QAbstractItemModel::rowsInserted, this, &PickList::restyleEntries);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, &PickList::restyleEntries);
    connect(model(), &QAbstractItemModel::modelReset, this, &PickList::restyleEntries);
}

void PickList::showPopup() {
    m_open = true;
    restyleEntries();
    update();
    QComboBox::showPopup();
}

void PickList::hidePopup() {
    QComboBox::hidePopup();
    m_open = false;
    restyleEntries();
    update();
}

QString PickList::entryStyle(int index) const {
    if (index < 0 || index >= count())
        return {};
    return itemData(index, EntryStyleRole).toString();
}

void PickList::restyleEntries() {
    if (m_restyling)
        return;
    m_restyling = true;
    const int chosen = currentIndex();
    for (int i = 0; i < count(); ++i) {
        const bool oneLine = i == chosen && !m_open;
        setItemData(i, oneLine ? oneLineEntryStyle() : detailEntryStyle(), EntryStyleRole);
        setItemData(i, i == chosen ? QVariant(QSize(0, kChosenEntryHeight)) : QVariant(), Qt::SizeHintRole);
    }
    m_restyling = false;
}

void PickList::paintEvent(QPaintEvent* event) {
    if (!m_open) {
        QComboBox::paintEvent(event);
        return;
    }
    // While the list is open the closed box shows its frame only: the entries are read in the list itself.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
}

} // namespace vantorix::kit
