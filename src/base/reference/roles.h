#pragma once
// Names of the operator roles on the pages. The role itself travels with the operator record.

#include <QString>

#include "base/model/kkmoperator.h"

// "" for lrUnknown and for any number the cash core might send that is not a known role.
QString GetRoleNameByCode(TKKMOperatorRole role);
