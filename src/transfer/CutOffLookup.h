#pragma once
// The master data of a cut-off: the data move between the old and the new company file,
// restricted to setup, lists and master records, with the fixed assets still owned at the
// cut-off date (their ledger rows and depreciation journals), the standard costs in force at
// the date and later, the active tax-number range; the generators of master records carried,
// those of documents, histories and balances left to start afresh. Afterwards every master
// record of the new file is usable (suspended flags cleared, every item on the chosen costing
// method) until the end of the run puts the old file's flags back.

#include "dbadmin/MoveDataDM.h"
#include <QtCore/QDate>
#include <QtCore/QHash>

class TImportLookup : public TdmMoveData {
public:
    explicit TImportLookup(const QDate& cutOffDate);

    void SetCostMethodText(const QString& text) { FCostMethodText = text; }
    void SetErrorFileName(const QString& name) { FErrorFileName = name; }
    // The whole copy; the connections are made from the names and the connection data.
    void Run(const QString& oldFileName, const QString& newFileName, const TDBInfo& info, QProgressBar* progress);

    void FillTableList() override;
    void CopyTable(const QString& table, QString& selectSQL, const QString& exclusion, int& columnCount,
                   QString& insertSQL) override;
    void BindSelectValues(const QString& table, TIBSQL& select) override;
    bool AcceptGenerator(const QString& name) override;
    QString GetErrorLogName() override;
    void MoveData() override;

    void ResetMasterFlags();
    static bool IsCarriedGenerator(const QString& name);

private:
    QDate FCutOffDate;
    QString FCostMethodText = QStringLiteral("AVERAGE");
    QString FErrorFileName;
    // The dates bound into the select of a table, in the order of its "?" places.
    QHash<QString, QVariantList> FSelectValues;
};
