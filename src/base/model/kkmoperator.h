#pragma once

// The cash core's operator (cashier) record, as GetOperatorList lists it and SaveOperator/DeleteOperator take it.
//   TKKMOperator op = vantorix::json::decode<TKKMOperator>(response["response_data"][0]);
//   QByteArray body = vantorix::json::write(op);  // id, name, access_pin, role, owner_id, email, bindings, custom_data
// A record decoded from JSON starts from zero/empty members; custom_data is a JSON tree, null when absent.

#include "base/model/identifiers.h"
#include "base/model/jsonmapper.h"

#include <QList>
#include <QString>

enum TKKMOperatorRole : quint8 { lrUnknown, lrAdministrator, lrSeniorCashier, lrCashier };

struct TKKMOperator {
    qint32 id = 0; // 0: a new operator, or no operator known
    QString name;
    QString access_pin;
    TKKMOperatorRole role = lrUnknown;
    qint32 owner_id = 0;
    QString email;
    QList<qint64> bindings; // ids of the cash boxes the operator may use, each once
    vantorix::json::Json custom_data;

    template <class B> static void describeWire(B& b) {
        b.field("id", &TKKMOperator::id);
        b.field("name", &TKKMOperator::name);
        b.field("access_pin", &TKKMOperator::access_pin);
        b.field("role", &TKKMOperator::role);
        b.field("owner_id", &TKKMOperator::owner_id);
        b.field("email", &TKKMOperator::email);
        b.field("bindings", &TKKMOperator::bindings);
        b.jsonObject("custom_data", &TKKMOperator::custom_data);
    }
};

VANTORIX_WIRE_TYPE_EXTERN(TKKMOperator)
