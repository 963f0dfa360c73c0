#pragma once
// The system's save dialog, wrapped so that a test can answer it.
//
//     vantorix::askSaveFileName(this, u"Сохранить документ"_s, suggestedPath, filters,
//                               [this](const QString& file, const QString& filter) { ... });  // empty file: cancelled
//
// The dialog is window-modal over `parent` and answers through the callback, without a nested event loop. The
// callback runs only while `parent` exists.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace vantorix {

using SaveFileAnswer = std::function<void(const QString& fileName, const QString& selectedFilter)>;

void askSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QStringList& filters,
                     const SaveFileAnswer& answer);

// For tests: every following ask is answered at once, before it returns, with `fileName`, an empty name meaning
// that the user cancelled, and the first filter whose patterns match it; std::nullopt brings the dialog back.
void presetSaveFileName(std::optional<QString> fileName);

} // namespace vantorix
