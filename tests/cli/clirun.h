// Runs vantorix-cli as support staff do: one process per command, with the settings file of a test (so no
// developer's own file decides the language or the address) and the PIN in the environment only, its output read
// back as a person or a script would.
#pragma once

#include "support/simprocess.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <unistd.h>

namespace vantorix::test {

struct CliRun {
    int exit = -1;
    QString out;
    QString err;
    QStringList errLines() const { return err.split(u'\n', Qt::SkipEmptyParts); }
};

class Cli {
public:
    using Json = nlohmann::ordered_json;

    explicit Cli(int port, const QString& language = QStringLiteral("ru"), const Json& more = Json::object()) {
        m_settings = m_dir.filePath(QStringLiteral("settings.config"));
        QFile file(m_settings);
        file.open(QIODevice::WriteOnly);
        const Json settings = {
            {"host", "127.0.0.1"}, {"port", port}, {"HTTPScheme", "http://"}, {"Language", language.toStdString()}};
        Json all = settings;
        all.update(more);
        file.write(QByteArray::fromStdString(all.dump(2)));
    }

    // Another copy of the program to run (the data folder follows the executable's).
    void setProgram(const QString& program) { m_program = program; }

    CliRun run(const QStringList& arguments, const QString& pin = QString::fromLatin1(SimProcess::kAdminPin)) const {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("VANTORIX_PIN"));
        if (!pin.isEmpty())
            env.insert(QStringLiteral("VANTORIX_PIN"), pin);
        process.setProcessEnvironment(env);
        process.setStandardInputFile(QProcess::nullDevice());
        // No controlling terminal either, as under a timer: a missing PIN must fail, not wait for a person.
        process.setChildProcessModifier([] { ::setsid(); });
        process.start(m_program, QStringList{QStringLiteral("--settings"), m_settings} + arguments);
        CliRun run;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return run;
        }
        run.exit = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    QString path(const QString& name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_settings;
    QString m_program = QStringLiteral(VANTORIX_CLI_EXE);
};

inline nlohmann::ordered_json parsed(const QString& text) {
    return nlohmann::ordered_json::parse(text.toStdString(), nullptr, false);
}

// The data lines of an aligned table or a CSV text (the header dropped).
inline QStringList dataLines(const QString& text) {
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r?\n")), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    return lines;
}

// A receipt of box 1 (ofd_id 100101) in the wire form a script writes: one loaf of bread, paid in cash.
inline nlohmann::ordered_json receiptRequest() {
    using Json = nlohmann::ordered_json;
    const Json item = {{"type", 1},
                       {"commodity",
                        {{"name", "Хлеб"},
                         {"section_code", "Секция 1"},
                         {"quantity", 1},
                         {"price", 250},
                         {"sum", 250},
                         {"taxes", Json::array()},
                         {"measure_unit_code", "796"}}}};
    return {{"kkm_ofd_id", 100101},
            {"pin", ""},
            {"operation", 2},
            {"items", Json::array({item})},
            {"payments", Json::array({{{"type", 0}, {"sum", 250}}})},
            {"taxes", Json::array()},
            {"amounts", {{"total", 250}, {"taken", 250}}}};
}

} // namespace vantorix::test
