#pragma once
// Operator roles as the cash core numbers them on the wire, and their names on the pages.

#include <QString>

enum TKKMOperatorRole : int { lrUnknown = 0, lrAdministrator = 1, lrSeniorCashier = 2, lrCashier = 3 };

// "" for lrUnknown and for any number the cash core might send that is not a known role.
QString GetRoleNameByCode(TKKMOperatorRole role);
