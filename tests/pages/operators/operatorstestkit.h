#pragma once

// What the operator page tests add to the shell fixture: readers of the operators the simulator stores, and a way to
// add one past the configurator. Dialog, busy and row helpers are the toolkit's (support/widgetkit.h).

#include "base/model/jsonmapper.h"
#include "base/model/kkmoperator.h"
#include "gui/pages/operators/operatorrows.h"
#include "support/shellfixture.h"
#include "support/widgetkit.h"

#include <optional>

namespace vantorix::test::operators {

using namespace vantorix::test;

class ShellOnSimulator : public ShellFixture {
public:
    // The operators as the simulator lists them to the administrator.
    QList<TKKMOperator> storedOperators() const {
        QList<TKKMOperator> result;
        for (const auto& element : answer("GetOperatorList"))
            result.append(vantorix::json::decode<TKKMOperator>(element));
        return result;
    }
    std::optional<TKKMOperator> storedOperator(qint32 id) const {
        for (const TKKMOperator& op : storedOperators())
            if (op.id == id)
                return op;
        return std::nullopt;
    }
    std::optional<TKKMOperator> storedOperatorNamed(const QString& name) const {
        for (const TKKMOperator& op : storedOperators())
            if (op.name == name)
                return op;
        return std::nullopt;
    }
    // Adds an operator directly, the way another configurator would; returns its code (0 on failure).
    qint32 addOperator(const QString& name, const QString& pin, int role, const QList<qint64>& bindings) const {
        TKKMOperator op;
        op.name = name;
        op.access_pin = pin;
        op.role = static_cast<TKKMOperatorRole>(role);
        op.bindings = bindings;
        const auto reply = sim().post("SaveOperator", vantorix::json::toJson(op), SimProcess::kAdminPin);
        if (reply.code() != 0)
            return 0;
        const auto stored = storedOperatorNamed(name);
        return stored ? stored->id : 0;
    }
};

} // namespace vantorix::test::operators
