/*
 * Gives TExtendedResponse, TExtendedTicketResponse and TExtendedReportResponse their JSON write,
 * object and assign methods. All of them expand from one macro, so the four bodies stay identical
 * across the classes.
 */
#include "model/operationrecords.h"

// Each class maps through its own member list, so a derived response keeps its own fields first.
#define VANTORIX_JSON_OPERATIONS(Class)                                                                                \
    QString Class::AsJSON(bool Ident, bool UniversalTime, TMemberVisibilities Visibilities) const {                    \
        return QString::fromLatin1(vantorix::json::write(*this, {Ident, UniversalTime, Visibilities}));                \
    }                                                                                                                  \
    vantorix::json::Json Class::AsJSONObject(TMemberVisibilities Visibilities) const {                                 \
        return vantorix::json::toJson(*this, {false, false, Visibilities});                                            \
    }                                                                                                                  \
    void Class::AssignFromJSON(const QString& JSON, TMemberVisibilities Visibilities) {                                \
        vantorix::json::fromJson(vantorix::json::parse(JSON), *this, Visibilities);                                    \
    }                                                                                                                  \
    void Class::AssignFromJSON(const vantorix::json::Json& JSON, TMemberVisibilities Visibilities) {                   \
        vantorix::json::fromJson(JSON, *this, Visibilities);                                                           \
    }

// In each expansion *this has the static type of the named class. AsJSONObject always turns
// indenting and universal time off. The two AssignFromJSON overloads differ only in whether the
// text is parsed first.
VANTORIX_JSON_OPERATIONS(TExtendedResponse)
VANTORIX_JSON_OPERATIONS(TExtendedTicketResponse)
VANTORIX_JSON_OPERATIONS(TExtendedReportResponse)
