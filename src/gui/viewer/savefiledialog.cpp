/*
 * Asks for a save path through a window-modal QFileDialog or, when a test has preset an answer, at
 * once from that answer. Both paths end in the same callback with a file name and its filter, and
 * an empty name means a cancel.
 */
#include "gui/viewer/savefiledialog.h"

#include <QFileDialog>
#include <QRegularExpression>

namespace vantorix {

namespace {

// A function-local static, so one preset is shared by every ask until it is reset.
std::optional<QString>& presetAnswer() {
    static std::optional<QString> answer;
    return answer;
}

// The filter ("Документ PDF (*.pdf)") whose patterns match the file's name; the first one when none does.
QString filterFor(const QString& fileName, const QStringList& filters) {
    // Captures the text inside the parentheses, e.g. "*.png" from "Изображение PNG (*.png)"; it is
    // split on spaces, and each pattern is tried as a case-insensitive wildcard.
    static const QRegularExpression kPatterns(QStringLiteral("\\(([^)]*)\\)"));
    for (const QString& filter : filters) {
        const QString patterns = kPatterns.match(filter).captured(1);
        for (const QString& pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (QRegularExpression::fromWildcard(pattern, Qt::CaseInsensitive).match(fileName).hasMatch())
                return filter;
    }
    // When no filter matches, the first one is used; an empty list gives an empty string.
    return filters.value(0);
}

} // namespace

void askSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QStringList& filters,
                     const SaveFileAnswer& answer) {
    if (const std::optional<QString>& preset = presetAnswer()) {
        // An empty preset reports a cancel with no filter, as the dialog's cancel path does.
        answer(*preset, preset->isEmpty() ? QString() : filterFor(*preset, filters));
        return;
    }
    auto* dialog = new QFileDialog(parent, caption, suggested);
    // The dialog is deleted after it closes, so each open() leaves nothing behind once the
    // callback has run.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filterFor(suggested, filters));
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, answer](int result) {
        const QStringList files = dialog->selectedFiles();
        if (result == QDialog::Accepted && !files.isEmpty())
            answer(files.first(), dialog->selectedNameFilter());
        else
            answer({}, {});
    });
    dialog->open();
}

void presetSaveFileName(std::optional<QString> fileName) {
    presetAnswer() = std::move(fileName);
}

} // namespace vantorix
