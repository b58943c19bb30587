#pragma once
// dBase tables (.dbf) read into the cell table through the platform's table reader: one row a
// record that is not deleted, one column a field, in field order.

#include "importer/ExtractData.h"

class TDBFExtractData : public TExtractData {
public:
    TDBFExtractData() { FSourceKind = skDBase; }
    // True when the table holds at least one record.
    bool Extract() override;
};
