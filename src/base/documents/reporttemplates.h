#pragma once

#include "base/documents/bandengine.h"

// The four document templates of the data module. Each is built once and shared; the data module binds its tables
// to them by the data set names below.
namespace vantorix::documents {

inline const QString kDataTicket = QStringLiteral("frxDBTicket");
inline const QString kDataTicketAmounts = QStringLiteral("frxDBTicketAmounts");
inline const QString kDataSection = QStringLiteral("frxDBSection");
inline const QString kDataStartShift = QStringLiteral("frxDBStartShift");
inline const QString kDataEndShift = QStringLiteral("frxDBEndShift");
inline const QString kDataTaxList = QStringLiteral("frxDBTaxList");
inline const QString kDataPaymentsList = QStringLiteral("frxDBPaymentsList");
inline const QString kDataTotalResultList = QStringLiteral("frxDBTotalResultList");

const ReportTemplate& ticketTemplate();
const ReportTemplate& moneyPlacementTemplate();
const ReportTemplate& zxTemplate();
const ReportTemplate& sectionTemplate();

} // namespace vantorix::documents
