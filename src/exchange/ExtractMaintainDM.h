#pragma once
// The selection behind the export and import of transactions between company files: the
// registrations of TransHistory that a filter admits (with each record's document number and
// date, branch and user), ticked by the clerk and handed to the export in the exchange's order;
// deletions listed only once the record they delete was sent, and a record a later deletion
// names not listed at all. A deletion row here repeats the transaction ID of the record it
// deletes, so rows are told apart by their registration (TRANSHISTORYID).

#include "exchange/ExchangeEngine.h"
#include "rtl/DateTime.h"
#include <QtCore/QDate>
#include <QtCore/QStringList>
#include <QtCore/QTime>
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
    TDateTime CreatedTime{};
    // A registration of this file's own branch (or of none).
    bool Native = true;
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

// One past run of the history page.
struct TEximRun {
    int EximID = 0;
    QString EximName;
    QDate EximDate;
    QTime EximTime;
    QString UserName;
    int StatusHist = 0; // 1 export, 2 import
    bool HasSource = false, HasAck = false;
    QString ImportMessage;
};

// One transaction of a stored run as its log shows it.
struct TErrorLogRow {
    QString SourceNumber, SourceType, Message;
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
    // The page that opens records of the kind; empty for the kinds that open none.
    static QString TransactionPage(int code);
    // The key the row's page opens its record by: the record's ID, or its number for accounts
    // and items; empty when the record is no longer here.
    QString RecordKeyOf(const TExtractRow& row);
    // Opens the row's record in its window; a kind whose window this program lacks, and a
    // record no longer here, say so.
    void OpenSelectedTransaction(const TExtractRow& row);
    static QString HistoryStateCaption(int state);
    static QString SourceStatusCaption(int status);
    // "%d success, %d fail" from a stored import message in either wording; -1 for counts
    // it does not hold; empty for an empty message.
    static QString ImportMessageCaption(const QString& message);

    // The date ranges from the first of this month to today, the own branch's rows not yet
    // sent, inserted and deleted, every user, and the sales and journal kinds.
    void SetDefaultFilter(TExtractFilter& filter) const;
    // Raise the no-right message when the signed-in user lacks EXTRACTDATA or IMPORTDATA.
    static void CheckExportRight();
    static void CheckImportRight();

    // The past runs, newest first.
    std::vector<TEximRun> LoadExportImportHist();
    // The transactions of a stored run with their messages ("Status OK" shows none).
    std::vector<TErrorLogRow> LoadErrorLog(int eximID);
    void DeleteHistoryRow(int eximID);
    // The run's stored document to the file, its acknowledgement beside it.
    void SaveHistoryFiles(int eximID, const QString& fileName);

    // The filter document of the window, stored once per company file.
    QByteArray LoadFilterSetting();
    void SaveFilterSetting(const QByteArray& document);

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
