#pragma once
// The cut-off driver: makes a new company file from the open company at a cut-off date. It owns
// the run's context over both files, creates the new file bare from the program's structure,
// copies the master data, runs the carry-forward steps in their fixed order and the final
// fixes. The new file carries the unfinished mark (IncompleteMark.h) from its first table to the
// run's last step, so a run stopped anywhere (the program killed too) leaves a file that the
// company dialog refuses to open. A failure after the new file exists removes it again and
// leaves the old file as the preparation left it; a run whose log holds errors keeps its mark,
// and the new file only when asked to.

#include "transfer/CutOffContext.h"
#include <QtCore/QDate>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class QProgressBar;
class TIBDatabase;

class TCutOff {
public:
    // The eight tasks the wizard shows, in the order of its labels.
    enum Task { CreatingDatabase = 1, MovingMasterData, MovingCustomerBalance, MovingVendorBalance, MovingItemBalance,
                MovingAccountBalance, MovingContractorProject, MovingTransactionsAfter };

    TCutOff(const QString& sourceName, TIBDatabase* sourceDatabase, int userID, const TDBInfo& info);
    ~TCutOff();

    TReffCutOff& Context() { return *FContext; }
    QDate GetCutOffDate() { return FContext->GetCutOffDate(); }
    void SetCutOffDate(const QDate& date) { FContext->SetCutOffDate(date); }
    int GetCostingMethod() const { return FContext->CostMethod; }
    void SetCostingMethod(int code) { FContext->CostMethod = code; }
    void LoadCostingMethod() { FContext->ReadCostMethod(); }
    QString GetCostingMethodName() const { return FContext->CostMethodText(); }
    void SetNewDatabaseName(const QString& name) { FContext->SetNewFileName(name); }
    const QString& GetNewDatabaseName() const { return FContext->NewFileName(); }
    void SetOnProgress(std::function<void()> progress) { FContext->OnProgress = std::move(progress); }
    TErrorLog& GetErrorLog() { return FContext->ErrorLog(); }
    QStringList& PeriodList() { return FPeriodList; }
    void RestartTransaction(TIBTransaction& transaction);

    // ---- before a run
    // Who is on the other attachments to the company (AttachmentUserText), none when it is free.
    QStringList OtherAttachments();
    // What the steps cannot carry yet, named by kind; empty when the company can be cut.
    QStringList KindsNotCarried();
    // The same with the documents of each kind that stand in the way, by number (or what else
    // names them) and date, the earliest first; More when there are others beyond those named.
    struct TKindNotCarried {
        QString Kind;
        QList<QPair<QString, QDate>> Documents;
        bool More = false;
    };
    QList<TKindNotCarried> DocumentsNotCarried();
    // The full connection name of a new file of the given bare name beside the old file (on
    // its server, in its folder). A name that is empty, names a folder, or holds a drive, a
    // server or a parent step is refused with a message, so that no name reaches outside the
    // company's folder.
    QString NewDatabaseNameFor(const QString& fileName) const;
    // The folder part of the old file's name (with its server), ending in the separator.
    QString OldFolder() const;
    // The first "<name><n>.<ext>" beside the old file that does not exist (n from 1); a name
    // without an extension gets the number at its end.
    QString FreeFileName(const std::function<bool(const QString& fullName)>& exists) const;

    // ---- the work, in the order the run does it
    void CreateNewDatabase(QProgressBar* progress);
    void MoveMasterData(QProgressBar* progress);
    void StoreDefaultCurrency();
    void PrepareImport();
    // The open contractor projects' jobs, terms, budgets and surveys.
    void MoveProjects();
    // The sales documents before the date: invoices owing at the date and their settlement.
    void MoveSalesBefore();
    // The purchase documents open at the date, then the person balances vouchers left; the
    // purchase documents after the date (CutOffPurchases.cpp).
    void MovePurchasesBefore();
    void MoveJournalBalances();
    void MovePurchasesAfter();
    // After every document after the date: the settlements of later invoices paid by the date,
    // expense bills of later bills, and the purchase returns saved again at the new stock.
    void MovePurchasesLast();
    void MoveItemBalances();
    void MoveTransactionsAfterCutOff();
    void MoveAccountBalances();
    void ImportSuspended();
    void FinishCutOff();
    void DropNewDatabase();
    // Marks the new file as the result of a move that did not finish.
    void MarkIncomplete();
    // Takes the mark away: the run's last step when its log holds no error.
    void MarkFinished();

    // The whole run: each task announced before and after its work. True when it completed
    // (whatever its log holds); a failure raises after the new file is removed and the log
    // written.
    bool Run(QProgressBar* progress, const std::function<void(int task, bool finished)>& onTask = {});
    bool Completed() const { return FCompleted; }
    // Completed and no error in the log (warnings do not count).
    bool Succeeded() { return FCompleted && FContext->ErrorLog().Errors.isEmpty(); }
    // Called before each stage with its name (the tests fail a run on purpose there).
    std::function<void(const QString& stage)> BeforeStage;

private:
    void Stage(const QString& name);
    std::unique_ptr<TReffCutOff> FContext;
    QStringList FPeriodList;
    bool FCompleted = false;
    bool FNewFileCreated = false;
    QString FStage;
};
