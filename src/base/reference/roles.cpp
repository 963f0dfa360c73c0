/*
 * Maps an operator role to its Russian display name; empty text for lrUnknown and unlisted values.
 */
#include "base/reference/roles.h"

QString GetRoleNameByCode(TKKMOperatorRole role) {
    switch (role) {
    case lrAdministrator:
        return QStringLiteral("Администратор");
    case lrSeniorCashier:
        return QStringLiteral("Старший кассир");
    case lrCashier:
        return QStringLiteral("Кассир");
    case lrUnknown:
        break;
    }
    return {};
}
