#include "app/shellglobals.h"

#include "app/settings/settings.h"
#include "model/kkmoperator.h"
#include "ui/shellcontext.h"

#include <QDir>
#include <QFile>

QString AppPath;
QString TmpPath;
TSettings* Settings = nullptr;
TKKMOperator CurrentOperator;

namespace vantorix {

void initShell(const QString& appFolder) {
    shutdownShell();
    AppPath = QDir(appFolder).absolutePath();
    if (!AppPath.endsWith(u'/'))
        AppPath += u'/';
    TmpPath = AppPath + QStringLiteral("tmp/");

    // The scratch folder only ever holds bitmaps of documents already shown; whatever cannot be made or removed
    // is left as it is and the program starts anyway.
    QDir tmp(TmpPath);
    if (!tmp.exists())
        QDir().mkpath(TmpPath);
    const QStringList files = tmp.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : files)
        QFile::remove(tmp.filePath(name));

    Settings = new TSettings(AppPath + QStringLiteral("settings.config"));
    CurrentOperator = TKKMOperator{};
    // Read through the globals each time, so a shell that replaces its settings object is followed.
    setShellContext({[] { return Settings; }, [] { return TmpPath; }});
}

void shutdownShell() {
    delete Settings;
    Settings = nullptr;
    CurrentOperator = TKKMOperator{};
    AppPath.clear();
    TmpPath.clear();
}

} // namespace vantorix
