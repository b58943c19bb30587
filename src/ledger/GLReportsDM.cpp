/*
 * Keeps the statement list open in one transaction and runs the SQL that changes statements
 * through two shared query objects, sqlMisc and sqlInsert. Those two normally sit in FTransaction;
 * DeleteStatement moves them into FTransLook for the length of a deletion, so that
 * tblFStmtBeforeDelete works in the same transaction as the row itself. A database must be set
 * before ConnectDatabase, which opens the list. Opening, deleting and database events all report
 * back whether rows remain.
 */
#include "GLReportsDM.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "ledger/FinancialStmtText.h"
#include "reports/financial/CustomFSUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QStringList>
#include <vector>

using namespace ProjectResourceString;

TdmGLReports::TdmGLReports(QObject* owner)
    : TAnchestorDataModule(owner), tblFStmt(new TIBDataSet), FTransLook(std::make_unique<TIBTransaction>()),
      FTransaction(std::make_unique<TIBTransaction>()), sqlMisc(std::make_unique<TIBSQL>()), sqlInsert(std::make_unique<TIBSQL>()),
      Events(new TIBEvents(this))
{
    // In Firebird these settings let the list see what other users have committed, read the newest
    // committed version of a row, and fail at once on a lock conflict instead of waiting.
    for (TIBTransaction* t : {FTransLook.get(), FTransaction.get()})
        t->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    tblFStmt->SetName(QStringLiteral("tblFStmt"));
    tblFStmt->SetSelectSQL(QStringLiteral("select * from FStmt where IsDefault = 0 order by StmtTitle"));
    tblFStmt->SetInsertSQL(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE, COLUMNFORMAT) values (:STMTID, :STMTTITLE, :COLUMNFORMAT)"));
    tblFStmt->SetModifySQL(QStringLiteral("update FSTMT set STMTTITLE = :STMTTITLE, COLUMNFORMAT = :COLUMNFORMAT where STMTID = :OLD_STMTID"));
    tblFStmt->SetDeleteSQL(QStringLiteral("delete from FSTMT where STMTID = :OLD_STMTID"));
    tblFStmt->AddField(QStringLiteral("STMTID"), TFieldType::ftInteger);
    tblFStmt->AddField(QStringLiteral("STMTTITLE"), TFieldType::ftString, 60)->SetDisplayLabel(FinancialStmtText::TITLE.Text());
    tblFStmt->AddField(QStringLiteral("FORMATINDEX"), TFieldType::ftInteger);
    tblFStmt->AddField(QStringLiteral("ISDEFAULT"), TFieldType::ftSmallint);
    tblFStmt->AddField(QStringLiteral("COLUMNFORMAT"), TFieldType::ftString, 60)->SetDisplayLabel(FinancialStmtText::FORMAT.Text());
    tblFStmt->AfterOpen = [this](TDataSet* d) { tblFStmtAfterOpen(d); };
    // The same handler serves after a deletion, so the buttons go grey when the last row is gone.
    tblFStmt->AfterDelete = [this](TDataSet* d) { tblFStmtAfterOpen(d); };
    tblFStmt->BeforeDelete = [this](TDataSet* d) { tblFStmtBeforeDelete(d); };
    Events->SetEvents({QStringLiteral("FINAN_STATEMENT")});
    Events->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
        // An alert comes from outside a user command, so a failed refresh is dropped here rather
        // than thrown into the event dispatcher.
        try {
            EventsEventAlert(name);
        } catch (...) {
        }
    };
}

TdmGLReports::~TdmGLReports()
{
    // An exception must not leave a destructor. The list closes before its transaction is rolled
    // back, and it is deleted by hand below while both transactions, which are members, still
    // exist.
    try {
        tblFStmt->Close();
        for (TIBTransaction* t : {FTransaction.get(), FTransLook.get()})
            if (t->InTransaction()) t->Rollback();
        if (Events->Registered()) Events->UnRegisterEvents();
    } catch (...) {
    }
    delete tblFStmt;
    FDatabase = nullptr;
}

void TdmGLReports::ConnectDatabase()
{
    FTransLook->SetDefaultDatabase(FDatabase);
    FTransaction->SetDefaultDatabase(FDatabase);
    Events->SetDatabase(FDatabase);
    tblFStmt->SetDatabase(FDatabase);
    tblFStmt->SetTransaction(FTransLook.get());
    sqlMisc->SetDatabase(FDatabase);
    sqlMisc->SetTransaction(FTransLook.get());
    sqlInsert->SetDatabase(FDatabase);
    sqlInsert->SetTransaction(FTransaction.get());
    // The list reads in FTransLook, so this transaction has to run before tblFStmt opens at the
    // end.
    if (!FTransLook->InTransaction()) FTransLook->StartTransaction();
    Events->RegisterEvents();
    sqlMisc->Close();
    sqlMisc->SetTransaction(FTransaction.get());
    tblFStmt->Open();
}

void TdmGLReports::tblFStmtAfterOpen(TDataSet* ds)
{
    if (OnSetEnable_Btn) OnSetEnable_Btn(this, !ds->IsEmpty());
}

void TdmGLReports::ReopenList()
{
    tblFStmt->Close();
    tblFStmt->Open();
}

void TdmGLReports::DeleteStatement()
{
    // Both rights are needed when a privilege object exists; the form's own check looks at the
    // delete right alone.
    const TUserPrivilage* p = GetUserPrivilage();
    // Deleting a statement changes the company's layouts: it needs the edit right too.
    if (p && (!p->FINANCIALREPORTD || !p->FINANCIALREPORTE)) throw Exception(MSG_NOTALLOW_DELETE.Text());
    if (tblFStmt->IsEmpty()) throw Exception(MSG_NO_RECORD_DELETE.Text());
    const QString title = tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->AsString();
    // Without a handler the deletion goes ahead unasked. Abort leaves by an exception before any
    // query or transaction has been touched.
    if (OnConfirmDelete) {
        bool cancel = false;
        OnConfirmDelete(this, Format(FinancialStmtText::DELETE_QUESTION.Text(), {QLatin1Char('\'') + title + QLatin1Char('\'')}), cancel);
        if (cancel) Abort();
    }
    const int pos = tblFStmt->RecNo();
    sqlMisc->Close();
    sqlInsert->Close();
    sqlMisc->SetTransaction(FTransLook.get());
    sqlInsert->SetTransaction(FTransLook.get());
    // Closes both queries before they change transaction; success and failure both end here, so
    // later work finds them in FTransaction again.
    auto restore = [&] {
        sqlMisc->Close();
        sqlInsert->Close();
        sqlMisc->SetTransaction(FTransaction.get());
        sqlInsert->SetTransaction(FTransaction.get());
    };
    try {
        // Fires tblFStmtBeforeDelete first, which removes the dependent records, and then deletes
        // the row; one commit covers both.
        tblFStmt->Delete();
        FTransLook->Commit();
        FTransLook->StartTransaction();
    } catch (...) {
        // Nothing of the statement may go without the rest: the lines, rows and links deleted
        // so far go back with the row.
        if (FTransLook->InTransaction()) FTransLook->Rollback();
        // The list needs a running transaction to reopen, so a new one starts before the error is
        // passed on.
        FTransLook->StartTransaction();
        restore();
        ReopenList();
        if (pos > 0 && !tblFStmt->IsEmpty()) tblFStmt->SetRecNo(std::min(pos, tblFStmt->RecordCount()));
        throw;
    }
    restore();
    ReopenList();
    // Stays near the deleted row: at row 3 of 3, two rows remain and min(3, 2) selects row 2. An
    // empty list is left alone.
    if (pos > 0 && !tblFStmt->IsEmpty()) tblFStmt->SetRecNo(std::min(pos, tblFStmt->RecordCount()));
}

void TdmGLReports::tblFStmtBeforeDelete(TDataSet* ds)
{
    const int id = ds->FieldByName(QStringLiteral("STMTID"))->AsInteger();
    std::vector<int> lines;
    // The line ids are collected first and the cursor closed before anything is deleted. The lines
    // go last, because FstmtLAc and FstmtLTo are reached through their ids.
    sqlMisc->Close();
    sqlMisc->SetSQLText(QStringLiteral("select StmtLinID from FStmtLin where StmtID = :ID"));
    sqlMisc->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    sqlMisc->ExecQuery();
    while (!sqlMisc->Eof()) {
        lines.push_back(sqlMisc->FieldByName(QStringLiteral("STMTLINID")).AsInteger());
        sqlMisc->Next();
    }
    sqlMisc->Close();
    for (int line : lines) {
        ExecSQLValues(*sqlInsert, QStringLiteral("Delete From FstmtLAc where StmtLinID = ?"), {line});
        ExecSQLValues(*sqlInsert, QStringLiteral("Delete From FstmtLTo where StmtLinID = ?"), {line});
    }
    ExecSQLValues(*sqlInsert, QStringLiteral("Delete from FStmtLin where StmtID = ?"), {id});
}

void TdmGLReports::AutoCreate(const QString& balanceSheetTitle, const QString& profitLossTitle, bool createProfitLoss,
                              bool createBalanceSheet, int profitLossFormat, int balanceSheetFormat, bool accountDetail, bool commit,
                              TIBTransaction* transaction, QProgressBar* progress)
{
    // A transaction the caller has already started is joined, not restarted; a failure below then
    // rolls back the caller's earlier work in it too.
    if (!transaction->InTransaction()) transaction->StartTransaction();
    sqlMisc->Close();
    sqlInsert->Close();
    sqlMisc->SetTransaction(transaction);
    sqlInsert->SetTransaction(transaction);
    try {
        TCustomFS builder(sqlMisc.get(), sqlInsert.get());
        builder.SetAccountDetail(accountDetail);
        builder.SetProgressBar(progress);
        builder.SetBalanceSheetTitle(balanceSheetTitle);
        // IsDefault 0 is what the list's select asks for, so the new statements appear in it.
        builder.SetIsDefault(0);
        builder.SetIncomeStatementTitle(profitLossTitle);
        if (createBalanceSheet) builder.BuildBalanceSheet(balanceSheetFormat);
        if (createProfitLoss) builder.BuildIncomeStatement(profitLossFormat);
        // Both statements share one commit: if the income statement fails, the balance sheet built
        // before it is undone as well. With commit false the transaction stays open for the
        // caller.
        if (commit) transaction->Commit();
    } catch (...) {
        sqlMisc->Close();
        sqlInsert->Close();
        if (transaction->InTransaction()) transaction->Rollback();
        throw;
    }
}

void TdmGLReports::EventsEventAlert(const QString&)
{
    // The position is noted before the reopening loses it, then limited to the new row count,
    // since other users may have removed rows.
    const int pos = tblFStmt->RecNo();
    if (FTransLook->InTransaction()) FTransLook->Commit();
    FTransLook->StartTransaction();
    ReopenList();
    if (pos > 0 && !tblFStmt->IsEmpty()) tblFStmt->SetRecNo(std::min(pos, tblFStmt->RecordCount()));
}
