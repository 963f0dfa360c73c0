#pragma once

// What the operator page tests share: a simulator with fresh demo data and a shell pointed at it, and readers for
// the overlay dialog, the rows and what the simulator stores.

#include "app/settings/settings.h"
#include "app/shellglobals.h"
#include "model/jsonmapper.h"
#include "model/kkmoperator.h"
#include "pages/operators/operatorrows.h"
#include "support/simprocess.h"
#include "ui/dialoglayout.h"
#include "ui/waitlayout.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

namespace vantorix::test::operators {

class ShellOnSimulator {
public:
    bool start() {
        m_dir = std::make_unique<QTemporaryDir>();
        if (!m_dir->isValid() || !m_sim.start())
            return false;
        vantorix::initShell(m_dir->path());
        Settings->setHTTPScheme(QStringLiteral("http://"));
        Settings->setHost(m_sim.host());
        Settings->setPort(m_sim.port());
        Settings->setPinCode(QString::fromLatin1(SimProcess::kAdminPin));
        return true;
    }
    void stop() {
        vantorix::shutdownShell();
        m_sim.stop();
        m_dir.reset();
    }

    SimProcess& sim() { return m_sim; }

    // The operators as the simulator lists them to the administrator.
    QList<TKKMOperator> storedOperators() const {
        QList<TKKMOperator> result;
        const auto reply = m_sim.post("GetOperatorList", nlohmann::ordered_json::object(), SimProcess::kAdminPin);
        for (const auto& element : reply.data())
            result.append(vantorix::json::decode<TKKMOperator>(element));
        return result;
    }
    std::optional<TKKMOperator> storedOperator(qint32 id) const {
        for (const TKKMOperator& op : storedOperators())
            if (op.id == id)
                return op;
        return std::nullopt;
    }
    std::optional<TKKMOperator> storedOperatorNamed(const QString& name) const {
        for (const TKKMOperator& op : storedOperators())
            if (op.name == name)
                return op;
        return std::nullopt;
    }
    // Adds an operator directly, the way another configurator would; returns its code (0 on failure).
    qint32 addOperator(const QString& name, const QString& pin, int role, const QList<qint64>& bindings) const {
        TKKMOperator op;
        op.name = name;
        op.access_pin = pin;
        op.role = static_cast<TKKMOperatorRole>(role);
        op.bindings = bindings;
        const auto reply = m_sim.post("SaveOperator", vantorix::json::toJson(op), SimProcess::kAdminPin);
        if (reply.code() != 0)
            return 0;
        const auto stored = storedOperatorNamed(name);
        return stored ? stored->id : 0;
    }

private:
    SimProcess m_sim;
    std::unique_ptr<QTemporaryDir> m_dir;
};

inline bool dialogShown(QWidget* form) {
    auto* dialog = vantorix::dialogLayoutOf(form);
    return dialog && dialog->isVisible();
}
inline QString dialogLabel(QWidget* form, const char* name) {
    auto* dialog = vantorix::dialogLayoutOf(form);
    auto* label = dialog ? dialog->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QString();
}
inline QString dialogTitle(QWidget* form) {
    return dialogLabel(form, "DialogLayoutLabelTitle");
}
inline QString dialogText(QWidget* form) {
    return dialogLabel(form, "DialogLayoutLabelText");
}
inline void pressDialogButton(QWidget* form, int index) {
    auto* dialog = vantorix::dialogLayoutOf(form);
    QVERIFY(dialog && dialog->isVisible());
    QVERIFY(index < dialog->buttons().size());
    QTest::mouseClick(dialog->buttons().at(index), Qt::LeftButton);
}

inline bool busy(QWidget* form) {
    return vantorix::waitLayoutOf(form)->busy();
}

inline void clickRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    QVERIFY(item);
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}
inline int rowOfTag(QListWidget* list, qint64 tag) {
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(vantorix::operators::TagRole).toLongLong() == tag)
            return row;
    return -1;
}
inline QList<qint64> rowTags(QListWidget* list) {
    QList<qint64> tags;
    for (int row = 0; row < list->count(); ++row)
        tags.append(list->item(row)->data(vantorix::operators::TagRole).toLongLong());
    return tags;
}
inline QList<qint64> tickedTags(QListWidget* list) {
    QList<qint64> tags;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->checkState() == Qt::Checked)
            tags.append(list->item(row)->data(vantorix::operators::TagRole).toLongLong());
    return tags;
}
inline QStringList visibleTexts(QListWidget* list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        if (!list->item(row)->isHidden())
            texts.append(list->item(row)->text());
    return texts;
}

} // namespace vantorix::test::operators
