#pragma once

#include <QString>

// Number texts printed on fiscal documents. They follow the user's locale for the decimal separator only: no
// thousands separator ever appears, since the receipt columns are narrow and the tax office reads them literally.
namespace vantorix::documents {

// "0.00 ₸": two decimals, a blank, the tenge sign.
QString moneyText(double value);
// Two decimals with the locale's separator, nothing else.
QString fixed2Text(double value);
// The shortest form of the value (no fixed decimals), as printed for quantities, prices and report sums.
QString generalText(double value);
// "0.##": up to two decimals, trailing zeros dropped (12 -> "12", 12.5 -> "12,5").
QString percentText(double value);

} // namespace vantorix::documents
