#include "base/documents/docformat.h"

#include <QLocale>

#include <cmath>

namespace vantorix::documents {

namespace {

// QString::number always writes '.' and '-' and never groups digits, so only the separator needs localising.
QString localised(QString text) {
    const QString point = QLocale().decimalPoint();
    if (point != QLatin1String("."))
        text.replace(QLatin1Char('.'), point);
    return text;
}

// A value that rounds to zero must not print as "-0,00".
double noNegativeZero(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) == 0.0 ? 0.0 : value;
}

} // namespace

QString fixed2Text(double value) {
    return localised(QString::number(noNegativeZero(value, 2), 'f', 2));
}

QString moneyText(double value) {
    return fixed2Text(value) + QStringLiteral(" ₸");
}

QString generalText(double value) {
    if (value == 0.0)
        return QStringLiteral("0");
    return localised(QString::number(value, 'g', 15));
}

QString percentText(double value) {
    QString text = QString::number(noNegativeZero(value, 2), 'f', 2);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return localised(text);
}

} // namespace vantorix::documents
