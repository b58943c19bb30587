#pragma once
// The selection behind the export and import of transactions between company files: the
// registrations of TransHistory that a filter admits (with each record's document number and
// date, branch and user), ticked by the clerk and handed to the export in the exchange's order;
// deletions listed only once the record they delete was sent, and a record a later deletion
// names not listed at all. A deletion row here repeats the transaction ID of the record it
// deletes, so rows are told apart by their registration (TRANSHISTORYID).

#include "exchange/ExchangeEngine.h"
#include "rtl/DateTime.h"
#include <QtCore/QStringList>
#include <memory>
#include <vector>

class TIBDatabase;
class TIBTransaction;

struct TExtractFilter {
    bool FilterCreatedDate = false;
    TDateTime CreatedFrom{}, CreatedTo{};
    bool FilterSourceDate = false;
    TDateTime SourceFrom{}, SourceTo{};
    bool OwnBranch = true, OtherBranches = false;
    bool StateNone = true, StateExported = false;
    bool StatusInserted = true, StatusDeleted = true;
    // The kinds admitted, by type code (15 admits the group items, 16, too).
    std::vector<int> Types;
    QStringList UserNames;
};

struct TExtractRow {
    bool ExtractChecked = false;
    int TransHistoryID = 0;
    int TransactionID = 0;
    QString SourceNo;
    TDateTime SourceDate{};
    int IndexTransType = 0;
    QString TransactionType;
    int BranchCodeID = 0;
    QString BranchCode;
    QString HistoryMessage;
    QString Reference;
    int DelTransactionID = 0;
    int IndexStatusHist = -1;
    int IndexStatus = 1;
    int LeftNode = 0;
    QString UserName;
};

class TdmExtractData {
public:
    TdmExtractData(TIBDatabase* database, int userID);
    ~TdmExtractData();

    void LoadUserNames();
    const QStringList& AllUserNames() const { return FAllUserNames; }
    void LoadHistory(const TExtractFilter& filter);
    std::vector<TExtractRow>& Rows() { return FRows; }
    void CheckAll(bool uncheck);
    // Raises the no-data message when asked and nothing is ticked.
    bool HasCheckedRows(bool raiseIfNone) const;
    // ".XML" added to a name without an extension; a name without a file part is refused.
    void SetFileName(const QString& name);
    const QString& FileName() const { return FFileName; }
    // Exports the ticked rows (deletions first by transaction, then by tree place and
    // transaction), then clears the ticks.
    void ExportSelected();
    bool ImportFile();
    TNvExportManager& ExportManager() { return *FExport; }
    TNvImportManager& ImportManager() { return *FImport; }
    static QString GetTransTypeCaption(int code);

private:
    TIBDatabase* FDatabase;
    std::unique_ptr<TIBTransaction> FTransaction, FHistoryTransaction;
    std::unique_ptr<TIBSQL> FSQL;
    TNvExchangeContext FContext;
    std::unique_ptr<TNvExportImportObject> FHistory;
    std::unique_ptr<TNvExportManager> FExport;
    std::unique_ptr<TNvImportManager> FImport;
    QStringList FAllUserNames;
    std::vector<TExtractRow> FRows;
    QString FFileName;
    int FUserID;
};
