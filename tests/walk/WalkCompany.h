#pragma once
// The short start of the walks that need a chart of accounts and nothing else of the quick
// setup: a company made through File > New, signed into, and the quick setup's standard data
// taken with only the company's name typed.

#include "support/RealProgram.h"

#include <QtCore/QDate>
#include <QtCore/QString>

namespace walkcompany {

// Persiapan > Persiapan Cepat: Selanjutnya past the language and the option pages, Ya to the
// standard data (the chart of accounts of a trading firm), the company's name, Selanjutnya over
// every page left, Selesai. Expects the main window with no page open; leaves none.
void StandardDataQuickSetup(testsupport::TXClerk& clerk, const QString& companyName);

// A date as the windows take it typed: "31/01/2027".
QString Typed(const QDate& date);

} // namespace walkcompany
