#pragma once
// Paradox tables (.db) read into the cell table through the platform's table reader: one row a
// record, one column a field, in field order.

#include "importer/ExtractData.h"

class TDBExtractData : public TExtractData {
public:
    TDBExtractData() { FSourceKind = skParadox; }
    // True when the table holds at least one record.
    bool Extract() override;
};
