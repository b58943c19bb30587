#pragma once
// The journal vouchers dated after the cut-off date, copied whole into the new file through the
// voucher module, with their numbers, descriptions, lines, departments, projects and persons.

#include "cutoff/CutOffSteps.h"

class TImport_JVAfter : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    void GetSourceSQL(QString& sql, QVariantList& values) override;
    bool ImportRows(TIBSQL& source) override;
};
