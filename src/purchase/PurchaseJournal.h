#pragma once
// The transaction journal of one purchase document: the journal report of its kind of source,
// its date and its number.

#include "rtl/DateTime.h"

#include <QtCore/QString>

void ShowPurchaseJournal(const char* sourceTrans, TDateTime date, const QString& number);
