#pragma once
// The list of a company's own financial statements (IsDefault 0), their deletion with every
// line, account row and total link, and the automatic creation of a balance sheet and a
// profit-and-loss statement through the layout builder. The list reads through TransLook,
// which each deletion commits and starts again; the automatic creation works in Transaction.

#include "core/AnchestorDataModule.h"
#include "ledger/FinancialStmtDM.h"

#include <QtCore/QString>
#include <memory>

class QProgressBar;
class TIBDataSet;
class TIBDatabase;
class TIBEvents;
class TIBSQL;
class TIBTransaction;

class TdmGLReports : public TAnchestorDataModule {
public:
    explicit TdmGLReports(QObject* owner = nullptr);
    ~TdmGLReports() override;

    void SetDatabase(TIBDatabase* db) { FDatabase = db; }
    void SetUserID(int id) { FUserID = id; }
    void ConnectDatabase();
    void DeleteStatement();
    void AutoCreate(const QString& balanceSheetTitle, const QString& profitLossTitle, bool createProfitLoss,
                    bool createBalanceSheet, int profitLossFormat, int balanceSheetFormat, bool accountDetail, bool commit,
                    TIBTransaction* transaction, QProgressBar* progress);
    void ReopenList();

    TIBDataSet* tblFStmt;
    TIBTransaction* TransLook() const { return FTransLook.get(); }
    TIBTransaction* Transaction() const { return FTransaction.get(); }

    TSetBooleanEvent OnSetEnable_Btn;
    TGetBooleanEvent OnConfirmDelete;

    void tblFStmtAfterOpen(TDataSet*);
    void tblFStmtBeforeDelete(TDataSet*);
    void EventsEventAlert(const QString& eventName);

private:
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    std::unique_ptr<TIBTransaction> FTransLook, FTransaction;
    std::unique_ptr<TIBSQL> sqlMisc, sqlInsert;
    TIBEvents* Events;
};
