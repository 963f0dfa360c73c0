// The receipt page's and the position editor's own building blocks: the VAT entries of their pick lists. The rows
// both build their forms from are the kit's (gui/kit/caption.h, picklist.h, formrows.h), named here as well so that
// the two forms read alike.
#pragma once

#include "gui/kit/caption.h"
#include "gui/kit/formrows.h"
#include "gui/kit/picklist.h"

#include <QList>
#include <QStringList>

class QComboBox;

namespace vantorix::receipt {

using kit::amountLine;
using kit::fieldCaption;
using kit::sectionHeading;
using kit::setUpAmountEdit;
using kit::setUpPickList;
using kit::shownAmount;

// The receipt-wide and position VAT entries ("Без НДС", "НДС 0%", "НДС p%" for each rate) in the interface language.
QStringList vatEntryTexts(const QList<int>& rates);
// Sets the texts of a list's entries in order, keeping its choice.
void setEntryTexts(QComboBox* list, const QStringList& texts);

} // namespace vantorix::receipt
