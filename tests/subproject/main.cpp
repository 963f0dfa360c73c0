// Uses the widget-free library the way an embedding program would: a money amount and the error table.
#include "base/money/money.h"
#include "base/service/errortable.h"

#include <cstdio>

int main() {
    const auto amount = vantorix::Money::parse(QStringLiteral("12.50"));
    if (!amount || GetErrorTextByCode(62).isEmpty())
        return 1;
    std::puts("vantorix_base linked");
    return 0;
}
