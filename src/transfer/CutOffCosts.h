#pragma once
// The standard costs and selling prices in force at the cut-off date. The master-data copy brings
// the latest document of each kind effective on or before the date (and every later one); these
// steps complete that document with every item or conversion cost whose newest value before the
// date sits in an older document, so that it alone carries what was in force. Lines the document
// holds already stay as they are.

#include "transfer/CutOffSteps.h"

class TImport_ItemStdCost : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;
};

class TImport_ConvStdCost : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;
};

class TImport_PriceAdj : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;
};

// The latest document of the table effective on or before the date (the higher id of two on one
// date); 0 when there is none.
int CutOffDocumentInForce(TIBSQL& q, const QString& table, const QDate& date);
