#pragma once
// The engines of the exchange between company files: the history of runs (EXPORTIMPORTHIST),
// the import of an exchange document under its error policy with the acknowledgement, the log
// file and the history row, and the export of chosen records with the marking of what was
// sent. Every transaction of a document is applied inside a savepoint, so a failure leaves
// nothing of it whoever owns the transaction; a document that is damaged, from another
// accountant's copy or another branch, or holds an operation that is none of Add, Mod and Del
// is refused before anything is applied. An export writes its file first (through a temporary
// file) and only then, in one transaction, stores its history row and marks the records sent,
// so a file that cannot be written leaves every record waiting to be sent.

#include "exchange/ExchangeModule.h"
#include "exchange/QRDXMLDocument.h"
#include "rtl/DateTime.h"
#include <QtCore/QByteArray>
#include <QtCore/QStringList>
#include <functional>
#include <memory>
#include <vector>

class TNvXMLDocument;
class TNvXMLNode;

// The history of runs: one row per export (1) and per import (2).
class TNvExportImportObject {
public:
    // Rows are written in the writer transaction; with useTransaction each write is committed.
    TNvExportImportObject(TIBDatabase* database, TIBTransaction* writer, int userID, bool useTransaction);
    ~TNvExportImportObject();
    void SetWriterTransaction(TIBTransaction* writer);
    TIBTransaction* WriterTransaction() const { return FWriter; }
    bool UseTransaction() const { return FUseTransaction; }
    void SetUseTransaction(bool v) { FUseTransaction = v; }
    int UserID() const { return FUserID; }

    // Adds a row and returns its number, as the insert gave it.
    int AddHistory(const QString& eximName, int status, const QByteArray& source, const QString& message);
    // The same with a number drawn before (an export names it in its file before the row exists).
    void AddHistoryAs(int eximID, const QString& eximName, int status, const QByteArray& source, const QString& message);
    // A new number for a run.
    int NewEximID();
    void CommitIfUsed();
    QString GetNativeBranchCode();
    QString GetAccountantCopyID();
    QStringList BranchCodes();
    // The stored document of a run (its export, or its import's acknowledgement); null when none.
    std::unique_ptr<TNvXMLDocument> LoadSourceDocument(int eximID);
    void DeleteHistory(int eximID);
    // The stored document to the name, a stored acknowledgement beside it; enciphered by name.
    void SaveToFiles(int eximID, const QString& fileName, const QString& password);

private:
    int InsertHistory(int eximID, const QString& eximName, int status, const QByteArray& source, const QString& message);
    TIBSQL& Writer();
    TIBSQL& Reader();
    TIBDatabase* FDatabase;
    TIBTransaction* FWriter;
    std::unique_ptr<TIBTransaction> FReaderTransaction;
    std::unique_ptr<TIBSQL> FWriterSQL, FReaderSQL;
    int FUserID;
    bool FUseTransaction;
};

class TNvImportManager {
public:
    // With useTransaction the manager commits and rolls back the context's transaction by the
    // document's policy; without, the caller owns it and every transaction is still tried.
    TNvImportManager(TNvExchangeContext& context, TNvExportImportObject& history, bool useTransaction);
    QString Password;
    // Refused documents raise their message and change nothing; otherwise true when no
    // transaction failed.
    bool ImportFile(const QString& fileName);
    bool ImportDocument(TNvXMLDocument& document, const QString& fileName);

    int SuccessCount() const { return FSuccess; }
    int FailCount() const { return FFail; }
    // Transactions applied and then undone again because a later one failed (all or nothing).
    int UndoneCount() const { return FUndone; }
    // "%d Data Imported. %d Data Failed to Import", and for an undone run that nothing was kept.
    QString ImportSummary() const;
    // "%d success, %d fail": what stayed imported and what failed.
    QString HistorySummary() const;
    // Records of the last run applied on a card kept from the record before.
    int CardsReused() const { return FCardsReused; }
    const QString& LogFile() const { return FLogFile; }
    int EximID() const { return FEximID; }
    TNvXMLDocument* Acknowledgement() const { return FAck.get(); }
    // Told after each transaction (done, count).
    std::function<void(int, int)> OnProgress;
    // Told the summary of a finished run.
    std::function<void(const QString&)> OnMessage;

private:
    void CheckDocument(TNvXMLDocument& document, const QString& fileName);
    bool ApplyElement(TNvXMLDocument& source, TNvXMLNode& element, const QString& branchCode, QString& error);
    void Acknowledge(const TNvXMLNode& element, const QString& message);
    TNvExchangeContext& FContext;
    TNvExportImportObject& FHistory;
    bool FUseTransaction;
    std::unique_ptr<TNvXMLDocument> FAck;
    int FSuccess = 0, FFail = 0, FUndone = 0, FEximID = 0, FCardsReused = 0;
    bool FHasFailures = false;
    QString FLogFile;
};

// One record to export.
struct THistoryItem {
    int TransactionID = 0;
    QString SourceNo;
    int TransType = 0;
    TDateTime SourceDate{};
    uint8_t State = 0; // 0 insert, 2 delete
    int BranchCodeID = 0;
    int IndexStatus = 1; // 1 new or changed, 2 deleted
    int DelTransactionID = 0;
    // The first registration of the record in the sender's file (its TRANSHISTORYID); 0 when
    // not known.
    int FirstRegistration = 0;
    void SetIndexStatus(int status)
    {
        IndexStatus = status;
        State = status == 2 ? 2 : 0;
    }
};

class THistoryData {
public:
    std::vector<THistoryItem> Items;
    void Add(const THistoryItem& item) { Items.push_back(item); }
    void Clear() { Items.clear(); }
    int Count() const { return int(Items.size()); }
    // Deletions first (kinds from the highest down), then the new and changed master records
    // (kinds from the lowest up), then the new and changed documents in the order they were
    // first saved (FirstRegistration; those not known by kind, with the customer receipts and
    // returns together and the purchase documents in their order); a group item (16) travels
    // as an item (15). Items of kinds the exchange carries
    // none of are taken out and returned.
    std::vector<THistoryItem> OrderByTransType();
};

class TNvExportManager {
public:
    TNvExportManager(TNvExchangeContext& context, TNvExportImportObject& history);
    QString Password;
    THistoryData HistoryData;
    // Writes the file, then stores the history row and marks the written records sent in one
    // transaction. Raises when the file cannot be written: nothing is then marked or stored.
    void ExportToFile(const QString& fileName);
    // The records left out of the last export, each with why; they stay unsent.
    const QStringList& LeftOut() const { return FLeftOut; }
    int Written() const { return FWritten; }
    int EximID() const { return FEximID; }
    // Told after each record (done, count).
    std::function<void(int, int)> OnProgress;

private:
    std::unique_ptr<TNvCustomObjectTable> LoadObject(const THistoryItem& item, QString& error);
    TNvExchangeContext& FContext;
    TNvExportImportObject& FHistory;
    QStringList FLeftOut;
    int FWritten = 0, FEximID = 0;
};
