#include "ActivityNumber.h"

#include "LockConflictUnit.h"
#include "ProjectResourceString.h"
#include "UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "fb/IBError.h"
#include "rtl/Format.h"
#include "vcl/Dialogs.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>
#include <memory>

namespace ActivityNumberDetail {

// The numbered document types: module ID, table, number column, unique index (or the prefix
// of server-generated constraint names), extra condition, prefix of derived numbers.
constexpr TActivityNumberInfo PurchaseOrder{1, "PO", "PONO", "XAKPONO", "", ""};
constexpr TActivityNumberInfo PurchaseReturn{2, "APRETURN", "InvoiceNo", "XAK1APRETURN", "", ""};
constexpr TActivityNumberInfo SalesOrder{3, "SO", "SONO", "XAKSONO", "", ""};
constexpr TActivityNumberInfo SalesInvoice{4, "ARInv", "InvoiceNo", "XAK1ARINV", "and DeliveryOrder = 0", "SR"};
constexpr TActivityNumberInfo SalesReturn{5, "ARREFUND", "InvoiceNo", "XAK1ARREFUND", "", ""};
constexpr TActivityNumberInfo JobCosting{6, "MFSHT", "MFNo", "XAK1MFSHT", "", ""};
constexpr TActivityNumberInfo JournalVoucher{7, "JV", "JVNumber", "XAK1JV", "", ""};
constexpr TActivityNumberInfo FixedAsset{8, "FIXASSET", "AssetCode", "XAK1FIXASSET", "", ""};
constexpr TActivityNumberInfo ItemTransfer{9, "WTRAN", "TRANSFERNO", "XAK1WTRAN", "", ""};
constexpr TActivityNumberInfo BOM{10, "PRODBOM", "BOMNO", "XAK1PRODBOM", "", ""};
constexpr TActivityNumberInfo PurchaseInvoice{13, "APInv", "SequenceNo", "XAK2APINV", "And Posted = 1", "PR"};
constexpr TActivityNumberInfo ReceiveInventory{14, "APINV", "SequenceNo", "XAK2APINV", "And Posted = 0", ""};
constexpr TActivityNumberInfo Department{15, "DEPARTMENT", "DeptNo", "XDEPTNODEPARTMENT", "", ""};
constexpr TActivityNumberInfo Project{16, "PROJECT", "ProjectNo", "XAK1PROJECT", "", ""};
constexpr TActivityNumberInfo VendorPayment{17, "APCHEQ", "SequenceNo", "XAK1APCHEQ", "", ""};
constexpr TActivityNumberInfo DeliveryOrder{18, "ARINV", "InvoiceNo", "XAK1ARINV", "and DeliveryOrder = 1", ""};
constexpr TActivityNumberInfo CustomerReceipt{19, "ARPMT", "SequenceNo", "XAK1ARPMT", "", ""};
constexpr TActivityNumberInfo OtherPayment{20, "JV", "JVNumber", "XAK1JV", "", ""};
constexpr TActivityNumberInfo OtherDeposit{21, "JV", "JVNumber", "XAK1JV", "", ""};
constexpr TActivityNumberInfo InventoryAdjustment{23, "ITEMADJ", "AdjNo", "XIE2ITEMADJ", "", ""};
constexpr TActivityNumberInfo Item{24, "ITEM", "ItemNo", "INTEG_", "", ""};
constexpr TActivityNumberInfo Account{25, "GLACCNT", "GLAccount", "INTEG_", "", ""};
constexpr TActivityNumberInfo Customer{26, "PERSONDATA", "PersonNo", "XAK1PERSONDATA", "and PersonType = 0", ""};
constexpr TActivityNumberInfo Vendor{27, "PERSONDATA", "PersonNo", "XAK1PERSONDATA", "and PersonType = 1", ""};
constexpr TActivityNumberInfo SPTPP{28, "SPTPPWPB", "SPTPPNO", "EI_SPTNO", "", ""};
constexpr TActivityNumberInfo InCharge{29, "PERSONINCHARGE", "InChargeNo", "IDX_PICNO", "", ""};
constexpr TActivityNumberInfo ProdExpense{30, "PRODEXPENSE", "ExpenseNo", "UNQNO_PRODEXPENSE", "", ""};
constexpr TActivityNumberInfo WO{31, "WO", "WONO", "IDX_WO", "", ""};
constexpr TActivityNumberInfo MaterialRelease{34, "MATRLS", "RELEASENO", "IDX_RELEASENO", "", ""};
constexpr TActivityNumberInfo ProdResult{35, "PRODRESULT", "ResultNo", "XAK1PRODRESULT", "", ""};
constexpr TActivityNumberInfo StandardCost{38, "ITEMSTANDARDCOST", "StdCostAdjNo", "IE_STANDARDCOST", "", ""};
constexpr TActivityNumberInfo ConversionStandardCost{40, "CONVERSIONSTANDARDCOST", "ConversionStdCostNo",
                                                     "IE_CONVERSIONSTDCOSTNO", "", ""};
constexpr TActivityNumberInfo PPN1106{41, "PPN1106", "PPNNo", "IDXPPN1106", "", ""};
// The tax number has no unique index: it is tested by query.
constexpr TActivityNumberInfo TaxInvoiceNumber{42, "ARINV", "TAXFORMNUMBER", "", "", ""};
constexpr TActivityNumberInfo Recurring{43, "RECURRING", "RECURRINGNO", "UNQRECURRINGNO", "", ""};
constexpr TActivityNumberInfo Quotation{44, "QUOTATION", "QUOTENO", "XAKQUOTENO", "", ""};
constexpr TActivityNumberInfo Requisition{45, "REQUISITION", "REQNO", "XAKREQNO", "", ""};
constexpr TActivityNumberInfo MemorizeDet{46, "MEMORIZEDETAIL", "MEMORIZENO", "UNQMEMORIZENO", "", ""};
constexpr TActivityNumberInfo RMA{47, "RMA", "RMANO", "XAKRMANO", "", ""};
constexpr TActivityNumberInfo ProjectCost{50, "PROJECTCOST", "PROJECTCOSTNO", "UNQPROJECTCOSTNO", "", ""};
constexpr TActivityNumberInfo ProjectStdCost{51, "PROJECTSTANDARDCOST", "STANDARDNO", "UNQPROJECTSTDCOSTNO", "", ""};
constexpr TActivityNumberInfo ItemStdCost{52, "MATERIALSTANDARDCOST", "STANDARDNO", "UNQMATERIALSTANDARDNO", "", ""};
constexpr TActivityNumberInfo ActionActivity{53, "ACTIONACTIVITY", "ACTIVITYNO", "XAKACTIVITYNO", "", ""};
constexpr TActivityNumberInfo PPAnalysis{55, "PROJECTPRICEANALYSIS", "ANALYSISNO", "UNQANALYSISNO", "", ""};
constexpr TActivityNumberInfo SNEntry{56, "SERIALNUMBERENTRY", "ENTRYNO", "XAKSNENTRYNO", "", ""};
constexpr TActivityNumberInfo MatInUsed{57, "MATINUSED", "USEDNO", "UNQMATINUSED", "", ""};
constexpr TActivityNumberInfo ProjectSurvey{58, "PROJECTSURVEY", "SURVEYNO", "UNQPROJECTSURVEYNO", "", ""};

constexpr TActivityNumberInfo None{};

// The number used when a type has no stored next number yet.
const QString DefaultNextNumber = QStringLiteral("1000");

void RequireStatement(const TIBSQL* sql)
{
    if (!sql)
        throw EAssertionFailed(QStringLiteral("A numbering operation needs a database statement"));
}

// Closes the statement and gives it a new text; the caller binds the parameters and executes.
void SetStatement(TIBSQL& q, const QString& text)
{
    q.Close();
    q.SetSQLText(text);
}

// The first column of the first row as text; empty when there is no row or it is null.
QString FirstValue(TIBSQL& q)
{
    if (q.Eof() || q.FieldCount() == 0 || q.Fields(0).IsNull())
        return {};
    return q.Fields(0).AsString();
}

QString InQuotes(const QString& number)
{
    return QLatin1Char('\'') + number + QLatin1Char('\'');
}

QString SourceOfKind(int kind)
{
    switch (kind) {
    case BankNumberKind::VendorPayment: return QStringLiteral("VP");
    case BankNumberKind::CustomerReceipt: return QStringLiteral("CR");
    case BankNumberKind::OtherPayment: return QStringLiteral("PMT");
    case BankNumberKind::OtherDeposit: return QStringLiteral("DPT");
    default: return {};
    }
}

// Runs the write again while another user's save holds the row it needs (changed, not yet
// committed: a lock conflict; a first row inserted by both at once: a duplicate key), for a
// moment; then refuses with a message a clerk understands.
template <class Work>
void WhileRowHeld(Work&& work)
{
    for (int attempt = 1;; ++attempt) {
        try {
            work();
            return;
        } catch (const std::exception& e) {
            const auto* ib = dynamic_cast<const EIBError*>(&e);
            const bool duplicate = ib && IsUniqueKeyError(*ib);
            if (!IsRowLockConflict(e) && !duplicate)
                throw;
            if (attempt >= TActivityNumber::HeldRowAttempts)
                throw Exception(ProjectResourceString::MSG_NEXTNUMBER_BUSY.Text());
        }
        QThread::msleep(TActivityNumber::HeldRowPauseMs);
    }
}

// A transaction of its own on the connection, for one write committed at once; rolled back
// when it is left without the commit.
struct TPrivateWrite {
    // On the statement's connection; what it prepares is kept with the statement's transaction's.
    explicit TPrivateWrite(TIBSQL* sql)
    {
        TIBDatabase* database = sql->Database();
        T.SetDefaultDatabase(database);
        T.ShareStatementsOf(sql->Transaction());
        T.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Q.SetDatabase(database);
        Q.SetTransaction(&T);
        T.StartTransaction();
    }
    ~TPrivateWrite()
    {
        Q.Close();
        if (T.InTransaction()) {
            try {
                T.Rollback();
            } catch (...) {
            }
        }
    }
    void Commit()
    {
        Q.Close();
        T.Commit();
    }
    TIBTransaction T;
    TIBSQL Q;
};

} // namespace ActivityNumberDetail

namespace ActNum = ActivityNumberDetail;
namespace ActNumText = ProjectResourceString;

void InWriteOfItsOwn(TIBSQL* sql, const std::function<void(TIBSQL& own)>& work)
{
    ActNum::RequireStatement(sql);
    ActNum::TPrivateWrite write(sql);
    work(write.Q);
    write.Commit();
}

// ---------------------------------------------------------------------------------------------
// TActivityNumber

TActivityNumber::TActivityNumber()
    : TActivityNumber(ActNum::None)
{
}

TActivityNumber::TActivityNumber(const TActivityNumberInfo& info)
    : FInfo(info)
{
    OnConfirmChange = [this](void* sender, const QString& oldNumber, const QString& newNumber) {
        return ConfirmNumberChange(sender, oldNumber, newNumber);
    };
    ConfirmRequired = true;
}

TActivityNumber::~TActivityNumber() = default;

QString TActivityNumber::GetNextNumberSQL()
{
    return QStringLiteral("select NextNumber from NextInvoiceNumber where ModuleID = %1").arg(GetModuleID());
}

int TActivityNumber::GetModuleID()
{
    return FInfo.ModuleID;
}

bool TActivityNumber::IsUniqueKeyError(const QString& errorMessage)
{
    const QString index = QString::fromLatin1(FInfo.UniqueIndex);
    return !index.isEmpty() && errorMessage.contains(index, Qt::CaseSensitive);
}

QString TActivityNumber::GetNumberField()
{
    return QString::fromLatin1(FInfo.NumberField);
}

QString TActivityNumber::GetDerivedPrefix()
{
    return QString::fromLatin1(FInfo.DerivedPrefix);
}

QString TActivityNumber::GetTableName()
{
    return QString::fromLatin1(FInfo.TableName);
}

QString TActivityNumber::IncrementNumber(TIBSQL* sql, const QString& number)
{
    (void)sql;
    return NextDocumentNumber(number);
}

QString TActivityNumber::GetExtraCondition(int excludeID)
{
    (void)excludeID;
    return QString::fromLatin1(FInfo.ExtraCondition);
}

bool TActivityNumber::NumberExists(TIBSQL* sql, const QString& number, int excludeID)
{
    ActNum::RequireStatement(sql);
    const QString field = GetNumberField();
    QString text = QStringLiteral("select %1 from %2 where %1 = :NUMBER").arg(field, GetTableName());
    const QString extra = GetExtraCondition(excludeID);
    if (!extra.isEmpty())
        text += QLatin1Char(' ') + extra;
    ActNum::SetStatement(*sql, text);
    sql->ParamByName(QStringLiteral("NUMBER")).SetAsString(number);
    sql->ExecQuery();
    const bool found = !sql->Eof();
    sql->Close();
    return found;
}

QString TActivityNumber::NextNumberOrDefault(const QString& stored)
{
    return stored.isEmpty() ? ActNum::DefaultNextNumber : stored;
}

QString TActivityNumber::GetNextNumber(TIBSQL* sql)
{
    ActNum::RequireStatement(sql);
    ActNum::SetStatement(*sql, GetNextNumberSQL());
    sql->ExecQuery();
    QString result = ActNum::FirstValue(*sql);
    sql->Close();
    return result.isEmpty() ? ActNum::DefaultNextNumber : result;
}

bool TActivityNumber::CanRenumber() const
{
    return !ConfirmRequired || static_cast<bool>(OnConfirmChange);
}

QString TActivityNumber::FindFreeNumber(TIBSQL* sql, const QString& start, int excludeID)
{
    QString candidate = start.isEmpty() ? GetNextNumber(sql) : start;
    bool jumpTried = false;
    // Every increment either counts the digits up or, at the full width, drops a letter or
    // separator; a number of digits only that does not fit raises "Number is too big!". The
    // search therefore ends, at the latest, when the width is used up.
    while (NumberTaken(sql, candidate, excludeID)) {
        candidate = IncrementNumber(sql, candidate);
        if (!jumpTried && NumberTaken(sql, candidate, excludeID)) {
            jumpTried = true;
            const QString jump = GetNextNumber(sql);
            if (!jump.isEmpty() && jump != candidate && !NumberTaken(sql, jump, excludeID))
                candidate = jump;
        }
    }
    return candidate.isEmpty() ? ActNum::DefaultNextNumber : candidate;
}

bool TActivityNumber::NumberTaken(TIBSQL* sql, const QString& number, int excludeID)
{
    return FFailedNumbers.contains(number) || NumberExists(sql, number, excludeID);
}

void TActivityNumber::ResetRenumbering()
{
    FFailedNumbers.clear();
    FLastProposal.clear();
}

void TActivityNumber::NoteFailedNumber(const QString& number)
{
    // A number other than the last one proposed here starts a new run of retries.
    if (number != FLastProposal)
        ResetRenumbering();
    if (!FFailedNumbers.contains(number))
        FFailedNumbers << number;
    if (FFailedNumbers.size() > MaxRenumberTries) {
        ResetRenumbering();
        FocusNumber();
        RaiseNumberExists(number);
    }
}

QString TActivityNumber::FindNumberAfterFailure(TIBSQL* sql, const QString& failed)
{
    NoteFailedNumber(failed);
    const QString next = FindFreeNumber(sql, failed, -1);
    FLastProposal = next;
    return next;
}

void TActivityNumber::FocusNumber()
{
    if (OnFocusNumber)
        OnFocusNumber(nullptr);
}

bool TActivityNumber::ConfirmChange(const QString& oldNumber, const QString& newNumber)
{
    return OnConfirmChange ? OnConfirmChange(nullptr, oldNumber, newNumber) : true;
}

void TActivityNumber::RaiseNumberExists(const QString& number)
{
    throw Exception(Format(ActNumText::MSG_ERROR_KEY_VIOLATE_1, {ActNumText::Str_Number.Text() + QLatin1Char(' ') + ActNum::InQuotes(number)}));
}

void TActivityNumber::RaiseEmptyNumber()
{
    throw Exception(Format(ActNumText::MSG_ERROR_UPDATEDATA_1, {ActNumText::strInvoiceNo.Text()}));
}

void TActivityNumber::HandlePostError(TIBSQL* sql, QString& remembered, TDataSet* dataSet, TDataAction& action,
                                      EDatabaseError& e, bool autoRenumber, bool takeNextNumber, bool derived,
                                      bool perBankAccount, const QString& bankAccount)
{
    if (!IsUniqueKeyError(e.Message()))
        return;
    TField* field = dataSet->FieldByName(GetNumberField());
    const QString current = field->AsString();

    if (derived) {
        const QString derivedNumber = DeriveNumber(sql, current, GetNumberField(), QString());
        if (derivedNumber == current) {
            action = TDataAction::daAbort;
            FocusNumber();
            RaiseNumberExists(current);
        }
        field->SetAsString(derivedNumber);
        action = TDataAction::daRetry;
        return;
    }

    if ((remembered == current || perBankAccount) && autoRenumber && CanRenumber()) {
        QString newNumber;
        if (perBankAccount && !bankAccount.isEmpty() && remembered != current) {
            newNumber = GetBankNextNumber(sql, bankAccount);
            if (newNumber == current) {
                action = TDataAction::daAbort;
                FocusNumber();
                RaiseNumberExists(current);
            }
            remembered = current;
        } else {
            try {
                newNumber = FindNumberAfterFailure(sql, current);
            } catch (...) {
                action = TDataAction::daAbort;
                throw;
            }
        }
        FocusNumber();
        if (ConfirmChange(remembered, newNumber)) {
            remembered = newNumber;
            field->SetAsString(newNumber);
            action = TDataAction::daRetry;
        } else {
            action = TDataAction::daAbort;
            Abort();
        }
        return;
    }

    if (!current.isEmpty()) {
        if (!takeNextNumber) {
            action = TDataAction::daAbort;
            FocusNumber();
            RaiseNumberExists(current);
        }
        try {
            NoteFailedNumber(current);
        } catch (...) {
            action = TDataAction::daAbort;
            throw;
        }
        QString next = GetNextNumber(sql);
        // The stored next number may itself be held by a post not yet committed.
        while (FFailedNumbers.contains(next))
            next = IncrementNumber(sql, next);
        FLastProposal = next;
        field->SetAsString(next);
        SaveNextNumber(sql, next, true);
        action = TDataAction::daRetry;
        return;
    }

    action = TDataAction::daAbort;
    FocusNumber();
    RaiseEmptyNumber();
}

void TActivityNumber::ResolveNumberConflict(TIBSQL* sql, QString& remembered, QString& number,
                                            const QString& errorMessage, bool autoRenumber, bool takeNextNumber)
{
    if (!IsUniqueKeyError(errorMessage))
        return;
    if (remembered == number && autoRenumber && CanRenumber()) {
        const QString newNumber = FindNumberAfterFailure(sql, number);
        FocusNumber();
        if (!ConfirmChange(remembered, newNumber))
            Abort();
        remembered = newNumber;
        number = newNumber;
        return;
    }
    if (!number.isEmpty()) {
        if (!takeNextNumber) {
            FocusNumber();
            RaiseNumberExists(number);
        }
        NoteFailedNumber(number);
        QString next = GetNextNumber(sql);
        while (FFailedNumbers.contains(next))
            next = IncrementNumber(sql, next);
        FLastProposal = next;
        number = next;
        SaveNextNumber(sql, number, true);
        return;
    }
    FocusNumber();
    RaiseEmptyNumber();
}

QString TActivityNumber::DeriveNumber(TIBSQL* sql, const QString& number, const QString& fieldName,
                                      const QString& condition)
{
    ActNum::RequireStatement(sql);
    const QString prefix = GetDerivedPrefix();
    const QString table = GetTableName();
    if (table.isEmpty() || prefix.isEmpty())
        throw EAssertionFailed(QStringLiteral("This document type has no derived numbers"));

    const auto taken = [&](const QString& candidate) {
        QString text = QStringLiteral("select %1 from %2 where %1 = :NUMBER").arg(fieldName, table);
        if (!condition.isEmpty())
            text += QStringLiteral(" and ") + condition;
        ActNum::SetStatement(*sql, text);
        sql->ParamByName(QStringLiteral("NUMBER")).SetAsString(candidate);
        sql->ExecQuery();
        const bool found = !sql->Eof();
        sql->Close();
        return found;
    };

    // Prefix first: the surplus goes from the start of the number part.
    QString candidate = prefix + QLatin1Char('-') + number;
    if (candidate.size() > MaxDocumentNumberLength)
        candidate.remove(prefix.size() + 1, candidate.size() - MaxDocumentNumberLength);
    if (!taken(candidate))
        return candidate;
    // Prefix behind: the surplus goes from the end of the number part.
    candidate = number + QLatin1Char('-') + prefix;
    if (candidate.size() > MaxDocumentNumberLength) {
        const qsizetype surplus = candidate.size() - MaxDocumentNumberLength;
        candidate.remove(number.size() - surplus, surplus);
    }
    if (!taken(candidate))
        return candidate;
    return number;
}

bool TActivityNumber::AskNumberChange(const QString& message)
{
    if (OnFocusNumber)
        return Dialogs().MessageDlg(QString(), message, TMsgDlgType::mtConfirmation, mbYes | mbCancel) == mrYes;
    Dialogs().MessageDlg(QString(), message, TMsgDlgType::mtConfirmation, mbYes);
    return true;
}

bool TActivityNumber::ConfirmNumberChange(void* sender, const QString& oldNumber, const QString& newNumber)
{
    (void)sender;
    return AskNumberChange(Format(ActNumText::MSG_CONFIRM_NUMBERCHANGE,
                                  {ActNumText::Str_Number.Text() + QLatin1Char(' ') + ActNum::InQuotes(oldNumber), ActNum::InQuotes(newNumber)}));
}

void TActivityNumber::StoreNextNumber(TIBSQL* sql, const QString& number)
{
    ActNum::RequireStatement(sql);
    const QString value = number.left(MaxDocumentNumberLength);
    // The module's row is updated, or made when it has none yet, in one statement.
    ActNum::SetStatement(*sql, QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) values "
                                              "(:MODULEID, :NEXTNUMBER) matching (ModuleID)"));
    sql->ParamByName(QStringLiteral("MODULEID")).SetAsInteger(GetModuleID());
    sql->ParamByName(QStringLiteral("NEXTNUMBER")).SetAsString(value);
    sql->ExecQuery();
    sql->Close();
}

QString TActivityNumber::HoldNextNumberRow(TIBSQL* sql)
{
    ActNum::RequireStatement(sql);
    // The row is held by writing it unchanged; a series without its row gets it now (another
    // user making it at the same moment is waited for like one holding it).
    ActNum::WhileRowHeld([&] {
        ActNum::SetStatement(*sql, QStringLiteral("update NextInvoiceNumber set NextNumber = NextNumber "
                                                  "where ModuleID = :MODULEID"));
        sql->ParamByName(QStringLiteral("MODULEID")).SetAsInteger(GetModuleID());
        sql->ExecQuery();
        const bool held = sql->RowsAffected() > 0;
        sql->Close();
        if (held)
            return;
        ActNum::SetStatement(*sql, QStringLiteral("insert into NextInvoiceNumber (ModuleID, NextNumber) "
                                                  "values (:MODULEID, :NEXTNUMBER)"));
        sql->ParamByName(QStringLiteral("MODULEID")).SetAsInteger(GetModuleID());
        sql->ParamByName(QStringLiteral("NEXTNUMBER")).SetAsString(ActNum::DefaultNextNumber);
        sql->ExecQuery();
        sql->Close();
    });
    return GetNextNumber(sql);
}

TNextNumberChange TActivityNumber::SaveNextNumberAfterPost(TIBSQL* sql, const QString& number, bool increment)
{
    ActNum::RequireStatement(sql);
    TNextNumberChange change;
    // Another clerk saving a document of the type holds the row only for the instant of this
    // same write: it is tried again for a moment.
    ActNum::WhileRowHeld([&] {
        ActNum::TPrivateWrite write(sql);
        change.After = (increment ? IncrementNumber(&write.Q, number) : number).left(MaxDocumentNumberLength);
        // The store returns what it replaced (nothing when it made the row), for the undo.
        ActNum::SetStatement(write.Q, QStringLiteral("update or insert into NextInvoiceNumber (ModuleID, NextNumber) "
                                                     "values (:MODULEID, :NEXTNUMBER) matching (ModuleID) "
                                                     "returning old.NextNumber, old.ModuleID"));
        write.Q.ParamByName(QStringLiteral("MODULEID")).SetAsInteger(GetModuleID());
        write.Q.ParamByName(QStringLiteral("NEXTNUMBER")).SetAsString(change.After);
        write.Q.ExecQuery();
        change.Existed = !write.Q.Eof() && !write.Q.Fields(1).IsNull();
        change.Before = ActNum::FirstValue(write.Q);
        write.Q.Close();
        write.Commit();
    });
    change.Valid = true;
    return change;
}

void TActivityNumber::StoreNextNumberBeforeCommit(TIBSQL* sql, const QString& number, bool increment)
{
    ActNum::RequireStatement(sql);
    const QString next = (increment ? IncrementNumber(sql, number) : number).left(MaxDocumentNumberLength);
    // A refused write leaves nothing held: the statement is undone by itself.
    ActNum::WhileRowHeld([&] { StoreNextNumber(sql, next); });
}

void TActivityNumber::UndoNextNumber(TIBSQL* sql, const TNextNumberChange& change)
{
    ActNum::RequireStatement(sql);
    if (!change.Valid)
        return;
    // Only while the stored value is still this save's: a number another clerk stored since
    // stands.
    ActNum::WhileRowHeld([&] {
        ActNum::TPrivateWrite write(sql);
        ActNum::SetStatement(write.Q, change.Existed
                                          ? QStringLiteral("update NextInvoiceNumber set NextNumber = :BEFORE "
                                                           "where ModuleID = :MODULEID and NextNumber = :AFTER")
                                          : QStringLiteral("delete from NextInvoiceNumber "
                                                           "where ModuleID = :MODULEID and NextNumber = :AFTER"));
        if (change.Existed) {
            if (change.Before.isEmpty())
                write.Q.ParamByName(QStringLiteral("BEFORE")).Clear();
            else
                write.Q.ParamByName(QStringLiteral("BEFORE")).SetAsString(change.Before);
        }
        write.Q.ParamByName(QStringLiteral("MODULEID")).SetAsInteger(GetModuleID());
        write.Q.ParamByName(QStringLiteral("AFTER")).SetAsString(change.After);
        write.Q.ExecQuery();
        write.Q.Close();
        write.Commit();
    });
}

QString TActivityNumber::ProposalAfterUndoneSave(const QString& proposed, const QString& used, const QString& chosen)
{
    return used == proposed && !chosen.isEmpty() && chosen != proposed ? chosen : proposed;
}

QString TActivityNumber::ProposalAfterUndoneSave(bool wasNew, const QString& proposed, const QString& enteredBefore,
                                                 const QString& chosen, QString& entered)
{
    const QString used = enteredBefore.isEmpty() ? proposed : enteredBefore;
    const QString proposal = wasNew ? ProposalAfterUndoneSave(proposed, used, chosen) : proposed;
    if (entered == chosen)
        entered = proposal != proposed ? proposal : used;
    return proposal;
}

QString TNextNumberWrite::FirstFreeAfter(TActivityNumber& numbering, TIBSQL* sql, const QString& number)
{
    return numbering.FindFreeNumber(sql, numbering.IncrementNumber(sql, number), -1);
}

void TNextNumberWrite::Store(TActivityNumber& numbering, TIBSQL* sql, const QString& number, const QString& bankAccount,
                             bool mayLieBehind)
{
    mayLieBehind = std::exchange(FAfterUndoneSave, false) || mayLieBehind;
    if (FBeforeCommit) {
        FPending = number;
        FPendingMayLieBehind = mayLieBehind;
        if (bankAccount.isEmpty())
            FPendingBank.reset();
        else
            FPendingBank = bankAccount;
        return;
    }
    if (FWithTheSave) {
        if (mayLieBehind)
            numbering.StoreNextNumberBeforeCommit(sql, FirstFreeAfter(numbering, sql, number), false);
        else
            numbering.StoreNextNumberBeforeCommit(sql, number, true);
        if (!bankAccount.isEmpty())
            numbering.SaveBankNextNumber(sql, bankAccount);
        return;
    }
    if (mayLieBehind)
        FChange = numbering.SaveNextNumberAfterPost(sql, FirstFreeAfter(numbering, sql, number), false);
    else
        FChange = numbering.SaveNextNumberAfterPost(sql, number, true);
    if (!bankAccount.isEmpty())
        numbering.SaveBankNextNumber(sql, bankAccount);
}

bool TNextNumberWrite::WriteBeforeCommit(TActivityNumber& numbering, TIBSQL* sql)
{
    if (!FPending)
        return false;
    const QString number = *FPending;
    const std::optional<QString> bank = FPendingBank;
    const bool mayLieBehind = FPendingMayLieBehind;
    FPending.reset();
    FPendingBank.reset();
    FPendingMayLieBehind = false;
    if (mayLieBehind)
        numbering.StoreNextNumberBeforeCommit(sql, FirstFreeAfter(numbering, sql, number), false);
    else
        numbering.StoreNextNumberBeforeCommit(sql, number, true);
    if (bank)
        numbering.SaveBankNextNumber(sql, *bank);
    return true;
}

void TNextNumberWrite::PutBack(TActivityNumber& numbering, TIBSQL* sql) noexcept
{
    FAfterUndoneSave = true;
    FPending.reset();
    FPendingBank.reset();
    FPendingMayLieBehind = false;
    if (!FChange.Valid)
        return;
    const TNextNumberChange change = FChange;
    FChange = TNextNumberChange();
    try {
        numbering.UndoNextNumber(sql, change);
    } catch (const std::exception& e) {
        qWarning().noquote() << "The next document number could not be put back:" << e.what();
    }
}

void TActivityNumber::SaveNextNumber(TIBSQL* sql, const QString& number, bool increment)
{
    ActNum::RequireStatement(sql);
    // A write of its own, committed at once: every user sees the new next number at once, and
    // it stays when the document's own transaction is rolled back later. The statement is
    // declared after the transaction so that it goes first.
    auto transaction = std::make_unique<TIBTransaction>();
    transaction->SetDefaultDatabase(sql->Database());
    transaction->ShareStatementsOf(sql->Transaction());
    transaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    auto statement = std::make_unique<TIBSQL>();
    statement->SetDatabase(sql->Database());
    statement->SetTransaction(transaction.get());
    transaction->StartTransaction();
    try {
        const QString value = increment ? IncrementNumber(statement.get(), number) : number;
        StoreNextNumber(statement.get(), value);
        statement->Close();
        transaction->Commit();
    } catch (...) {
        statement.reset();
        if (transaction->InTransaction())
            transaction->Rollback();
        throw;
    }
}

QString TActivityNumber::GetBankNextNumber(TIBSQL* sql, const QString& bankAccount)
{
    ActNum::RequireStatement(sql);
    ActNum::SetStatement(*sql, QStringLiteral("select NextInvoiceNo from GLAccnt where GLAccount = :ACCOUNT"));
    sql->ParamByName(QStringLiteral("ACCOUNT")).SetAsString(bankAccount);
    sql->ExecQuery();
    const QString result = ActNum::FirstValue(*sql);
    sql->Close();
    return result;
}

bool TActivityNumber::NumberUsedOnAccount(TIBSQL* sql, int kind, int documentID, const QString& bankAccount,
                                          const QString& number)
{
    const QString source = ActNum::SourceOfKind(kind);
    if (source.isEmpty())
        return false;
    const auto isThisDocument = [&](int id, const QString& rowSource) { return id == documentID && rowSource == source; };

    // Customer receipts, then vendor payments: the first row found counts.
    struct FirstRowCheck { const char* text; const char* source; };
    static constexpr FirstRowCheck checks[] = {
        {"select PaymentId, SequenceNo from ARPmt where BankAccount = :ACCOUNT and SequenceNo = :NUMBER", "CR"},
        {"select ChequeId, SequenceNo from APCheq where BankAccnt = :ACCOUNT and SequenceNo = :NUMBER", "VP"},
    };
    for (const FirstRowCheck& check : checks) {
        ActNum::SetStatement(*sql, QString::fromLatin1(check.text));
        sql->ParamByName(QStringLiteral("ACCOUNT")).SetAsString(bankAccount);
        sql->ParamByName(QStringLiteral("NUMBER")).SetAsString(number);
        sql->ExecQuery();
        if (!sql->Eof()) {
            const int id = sql->Fields(0).AsInteger();
            const QString found = sql->Fields(1).AsString();
            sql->Close();
            if (!isThisDocument(id, QString::fromLatin1(check.source)) && found == number)
                return true;
        }
        sql->Close();
    }

    // Other payments and deposits whose first line is on the account: every row counts.
    ActNum::SetStatement(*sql, QStringLiteral(
        "select j.JVId, j.TransType, j.JVNumber from JV j "
        "join JVDet d on d.JVId = j.JVId and d.Seq = 0 "
        "where j.Source = 'GL' and j.TransType in ('PMT', 'DPT') and j.JVNumber = :NUMBER and d.GLAccount = :ACCOUNT"));
    sql->ParamByName(QStringLiteral("ACCOUNT")).SetAsString(bankAccount);
    sql->ParamByName(QStringLiteral("NUMBER")).SetAsString(number);
    sql->ExecQuery();
    bool used = false;
    while (!sql->Eof()) {
        const int id = sql->Fields(0).AsInteger();
        const QString transType = sql->Fields(1).AsString().trimmed();
        if (!isThisDocument(id, transType) && sql->Fields(2).AsString() == number) {
            used = true;
            break;
        }
        sql->Next();
    }
    sql->Close();
    return used;
}

void TActivityNumber::MakeUniqueBankNumber(TIBSQL* sql, int kind, int documentID, const QString& bankAccount,
                                           QString& remembered, QString& number)
{
    ActNum::RequireStatement(sql);
    bool changed = false;
    while (NumberUsedOnAccount(sql, kind, documentID, bankAccount, number)) {
        if (remembered == number || changed) {
            number = IncrementNumber(sql, number);
            changed = true;
        } else {
            FocusNumber();
            throw Exception(Format(ActNumText::MSG_ERROR_KEY_VIOLATE_1, {ActNumText::strInvoiceNo.Text()}));
        }
    }
    if (!changed)
        return;
    FocusNumber();
    if (ConfirmChange(remembered, number)) {
        remembered = number;
    } else {
        number = remembered;
        Abort();
    }
}

void TActivityNumber::SaveBankNextNumber(TIBSQL* sql, const QString& bankAccount)
{
    ActNum::RequireStatement(sql);
    const QString next = GetNextNumber(sql);
    ActNum::WhileRowHeld([&] {
        ActNum::SetStatement(*sql, QStringLiteral("update GLAccnt set NextInvoiceNo = :NEXTNUMBER where GLAccount = :ACCOUNT"));
        sql->ParamByName(QStringLiteral("NEXTNUMBER")).SetAsString(next);
        sql->ParamByName(QStringLiteral("ACCOUNT")).SetAsString(bankAccount);
        sql->ExecQuery();
        sql->Close();
    });
}

void TActivityNumber::RenumberInDataSet(TIBSQL* sql, QString& remembered, bool autoRenumber, TDataSet* dataSet)
{
    TField* field = dataSet->FieldByName(GetNumberField());
    const QString current = field->AsString();
    if (remembered != current || !autoRenumber || !CanRenumber())
        return;
    const QString newNumber = FindNumberAfterFailure(sql, current);
    FocusNumber();
    if (!ConfirmChange(remembered, newNumber))
        Abort();
    remembered = newNumber;
    field->SetAsString(newNumber);
}

// ---------------------------------------------------------------------------------------------
// Plain document types

#define KESTROVA_ACTIVITY_NUMBER_INFO(ClassName, InfoName) \
    ClassName::ClassName() : TActivityNumber(ActNum::InfoName) {}

KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_PurchaseOrder, PurchaseOrder)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_PurchaseReturn, PurchaseReturn)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_SalesOrder, SalesOrder)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_SalesInvoice, SalesInvoice)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_SalesReturn, SalesReturn)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_JobCosting, JobCosting)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_FixedAsset, FixedAsset)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ItemTransfer, ItemTransfer)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_BOM, BOM)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_PurchaseInvoice, PurchaseInvoice)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ReceiveInventory, ReceiveInventory)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_VendorPayment, VendorPayment)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_DeliveryOrder, DeliveryOrder)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_CustomerReceipt, CustomerReceipt)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_InventoryAdjustment, InventoryAdjustment)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_Customer, Customer)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_Vendor, Vendor)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_SPTPP, SPTPP)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_InCharge, InCharge)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ProdExpense, ProdExpense)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_WO, WO)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_MaterialRelease, MaterialRelease)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ProdResult, ProdResult)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_StandardCost, StandardCost)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ConversionStandardCost, ConversionStandardCost)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_PPN1106, PPN1106)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_Recurring, Recurring)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_Quotation, Quotation)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_Requisition, Requisition)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_MemorizeDet, MemorizeDet)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_RMA, RMA)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ProjectCost, ProjectCost)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ProjectStdCost, ProjectStdCost)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ItemStdCost, ItemStdCost)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ActionActivity, ActionActivity)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_PPAnalysis, PPAnalysis)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_SNEntry, SNEntry)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_MatInUsed, MatInUsed)
KESTROVA_ACTIVITY_NUMBER_INFO(TActivityNumber_ProjectSurvey, ProjectSurvey)

#undef KESTROVA_ACTIVITY_NUMBER_INFO

// The opening-balance documents share the series of their base document.
TActivityNumber_CustomerOB::TActivityNumber_CustomerOB() = default;
TActivityNumber_VendorOB::TActivityNumber_VendorOB() = default;
TActivityNumber_ItemOB::TActivityNumber_ItemOB() = default;

// ---------------------------------------------------------------------------------------------
// Vouchers

bool TActivityNumber_CustomJV::NumberExists(TIBSQL* sql, const QString& number, int excludeID)
{
    ActNum::RequireStatement(sql);
    const QString sources = GetSources();
    const QString sourceCondition = sources == QLatin1String("GL") ? QStringLiteral("Source = 'GL'")
                                                                  : QStringLiteral("Source in ") + sources;
    QString text = QStringLiteral("select JVNumber from JV where JVNumber = :NUMBER and %1 and TransType in %2")
                       .arg(sourceCondition, GetTransTypes());
    const QString extra = GetExtraCondition(excludeID);
    if (!extra.isEmpty())
        text += QLatin1Char(' ') + extra;
    ActNum::SetStatement(*sql, text);
    sql->ParamByName(QStringLiteral("NUMBER")).SetAsString(number);
    sql->ExecQuery();
    const bool found = !sql->Eof();
    sql->Close();
    return found;
}

QString TActivityNumber_CustomJV::GetSources()
{
    return QStringLiteral("GL");
}

TActivityNumber_JournalVoucher::TActivityNumber_JournalVoucher()
    : TActivityNumber_CustomJV(ActNum::JournalVoucher)
{
}

QString TActivityNumber_JournalVoucher::GetSources()
{
    return QStringLiteral("('PE','GL', 'FA')");
}

QString TActivityNumber_JournalVoucher::GetTransTypes()
{
    return QStringLiteral("('JV','UGL','MFG','MF3', 'RO','DPR','PRJ')");
}

bool TActivityNumber_JournalVoucher::NumberBeingWritten(TIBSQL* sql, const QString& number, const QString& source,
                                                        const QString& transType)
{
    ActNum::RequireStatement(sql);
    // The trial row raises no voucher events; the transaction's own setting comes back after it.
    ActNum::SetStatement(*sql, QStringLiteral("select rdb$get_context('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS'), "
                                              "rdb$set_context('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS', '1') "
                                              "from RDB$DATABASE"));
    sql->ExecQuery();
    const QVariant suspended = sql->Fields(0).IsNull() ? QVariant() : QVariant(sql->Fields(0).AsString());
    sql->Close();
    const auto restore = [&] {
        ActNum::SetStatement(*sql, QStringLiteral("select rdb$set_context('USER_TRANSACTION', 'SUSPEND_ROW_EVENTS', "
                                                  "cast(:SUSPENDED as varchar(255))) from RDB$DATABASE"));
        if (suspended.isNull())
            sql->ParamByName(QStringLiteral("SUSPENDED")).Clear();
        else
            sql->ParamByName(QStringLiteral("SUSPENDED")).SetAsString(suspended.toString());
        sql->ExecQuery();
        sql->Close();
    };
    bool held = false;
    {
        TIBSavepoint trial(sql->Database(), sql->Transaction());
        try {
            // Keyed by the transaction: two users trying at once do not meet on the key.
            ActNum::SetStatement(*sql, QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) "
                                                      "values (-current_transaction, :NUMBER, :SOURCE, :TRANSTYPE)"));
            sql->ParamByName(QStringLiteral("NUMBER")).SetAsString(number);
            sql->ParamByName(QStringLiteral("SOURCE")).SetAsString(source);
            sql->ParamByName(QStringLiteral("TRANSTYPE")).SetAsString(transType);
            sql->ExecQuery();
            sql->Close();
        } catch (const std::exception& e) {
            sql->Close();
            trial.Rollback();
            if (!IsRowLockConflict(e) && !::IsUniqueKeyError(e)) {
                restore();
                throw;
            }
            held = true;
        }
        if (!held)
            trial.Rollback();
    }
    restore();
    return held;
}

bool TActivityNumber_JournalVoucher::DepreciationVoucherBeingWritten(TIBSQL* sql, const QString& number,
                                                                     const QString& ownSource, const QString& ownTransType)
{
    for (const QString source : {QStringLiteral("FA"), QStringLiteral("PE")}) {
        if (source == ownSource && ownTransType == QLatin1String("DPR"))
            continue;
        if (NumberBeingWritten(sql, number, source, QStringLiteral("DPR")))
            return true;
    }
    return false;
}

bool TActivityNumber_JournalVoucher::JournalVoucherBeingWritten(TIBSQL* sql, const QString& number)
{
    return NumberBeingWritten(sql, number, QStringLiteral("GL"), QStringLiteral("JV"));
}

TActivityNumber_OtherPayment::TActivityNumber_OtherPayment()
    : TActivityNumber_CustomJV(ActNum::OtherPayment)
{
}

QString TActivityNumber_OtherPayment::GetTransTypes()
{
    return QStringLiteral("('PMT')");
}

TActivityNumber_OtherDeposit::TActivityNumber_OtherDeposit()
    : TActivityNumber_CustomJV(ActNum::OtherDeposit)
{
}

QString TActivityNumber_OtherDeposit::GetTransTypes()
{
    return QStringLiteral("('DPT')");
}

// ---------------------------------------------------------------------------------------------
// Hierarchical masters

TActivityNumber_ParentChild::TActivityNumber_ParentChild(const TActivityNumberInfo& info)
    : TActivityNumber(info)
{
    OnParentChange = [this](void* sender, const QString& oldNumber, const QString& newNumber) {
        return AskParentChange(sender, oldNumber, newNumber);
    };
}

bool TActivityNumber_ParentChild::ConfirmParentChange(const QString& oldNumber, const QString& newNumber)
{
    return OnParentChange ? OnParentChange(nullptr, oldNumber, newNumber) : true;
}

bool TActivityNumber_ParentChild::AskParentChange(void* sender, const QString& oldNumber, const QString& newNumber)
{
    (void)sender;
    const QString message = Format(ActNumText::MSG_CONFIRMPARENT_CHANGE,
                                   {ActNum::InQuotes(oldNumber), GetEntityCaption(), ActNum::InQuotes(oldNumber), ActNum::InQuotes(newNumber)});
    return Dialogs().MessageDlg(QString(), message, TMsgDlgType::mtConfirmation, mbYes | mbCancel) == mrYes;
}

TActivityNumber_Department::TActivityNumber_Department()
    : TActivityNumber_ParentChild(ActNum::Department)
{
}

QString TActivityNumber_Department::GetEntityCaption()
{
    return ActNumText::STR_SEARCH_DEPT;
}

TActivityNumber_Project::TActivityNumber_Project()
    : TActivityNumber_ParentChild(ActNum::Project)
{
}

QString TActivityNumber_Project::GetEntityCaption()
{
    return ActNumText::STR_SEARCH_PROJECT;
}

TActivityNumber_Item::TActivityNumber_Item()
    : TActivityNumber_ParentChild(ActNum::Item)
{
}

QString TActivityNumber_Item::GetEntityCaption()
{
    return ActNumText::STR_ITEM;
}

TActivityNumber_Account::TActivityNumber_Account()
    : TActivityNumber_ParentChild(ActNum::Account)
{
}

QString TActivityNumber_Account::GetEntityCaption()
{
    return ActNumText::STR_ACCOUNT;
}

// ---------------------------------------------------------------------------------------------
// Tax invoice numbers

TActivityNumber_TaxInvoiceNumber::TActivityNumber_TaxInvoiceNumber()
    : TActivityNumber(ActNum::TaxInvoiceNumber)
{
    OnConfirmChange = [this](void* sender, const QString& oldNumber, const QString& newNumber) {
        return ConfirmTaxNumberChange(sender, oldNumber, newNumber);
    };
    OutOfRange = false;
}

bool TActivityNumber_TaxInvoiceNumber::IsUniqueKeyError(const QString& errorMessage)
{
    (void)errorMessage;
    return false;
}

QString TActivityNumber_TaxInvoiceNumber::GetExtraCondition(int excludeID)
{
    return Format(QStringLiteral("and (CUSTOMERISTAXABLE=1) and (DeliveryOrder = 0)and (%s <> %d)"),
                  {GetInvoiceIDField(), excludeID});
}

QString TActivityNumber_TaxInvoiceNumber::GetInvoiceTable()
{
    return QStringLiteral("ARINV");
}

QString TActivityNumber_TaxInvoiceNumber::GetInvoiceIDField()
{
    return QStringLiteral("ARINVOICEID");
}

QString TActivityNumber_TaxInvoiceNumber::GetActiveRangeStart(TIBSQL* sql)
{
    ActNum::RequireStatement(sql);
    ActNum::SetStatement(*sql, QStringLiteral("select FromNumber from TaxNumber where ActiveNumber = 1 order by Line"));
    sql->ExecQuery();
    const QString result = ActNum::FirstValue(*sql);
    sql->Close();
    return result;
}

QString TActivityNumber_TaxInvoiceNumber::GetNextNumber(TIBSQL* sql)
{
    ActNum::RequireStatement(sql);
    ActNum::SetStatement(*sql, GetNextNumberSQL());
    sql->ExecQuery();
    QString result = ActNum::FirstValue(*sql);
    sql->Close();
    if (!result.isEmpty())
        return result;
    result = GetActiveRangeStart(sql);
    if (!result.isEmpty())
        return result;
    ActNum::SetStatement(*sql, QStringLiteral("select max(%1) from %2").arg(GetNumberField(), GetInvoiceTable()));
    sql->ExecQuery();
    const QString largest = ActNum::FirstValue(*sql);
    sql->Close();
    return largest.isEmpty() ? QString() : IncrementNumber(sql, largest);
}

QString TActivityNumber_TaxInvoiceNumber::IncrementNumber(TIBSQL* sql, const QString& number)
{
    ActNum::RequireStatement(sql);
    ActNum::SetStatement(*sql, QStringLiteral("select FixedNumber, ToNumber, Line from TaxNumber where ActiveNumber = 1 order by Line"));
    sql->ExecQuery();
    if (sql->Eof()) {
        // No range in use: the number simply counts on.
        sql->Close();
        return NextDocumentNumber(number);
    }
    const QString fixedText = sql->Fields(0).AsString().trimmed();
    const QString toNumber = sql->Fields(1).AsString();
    const int line = sql->Fields(2).AsInteger();
    sql->Close();
    if (number != toNumber)
        return NextNumberWithFixedText(number, fixedText);
    // The range is used up: move on to the next one.
    if (ActivateNextRange(sql, line, true, false))
        return GetActiveRangeStart(sql);
    OutOfRange = true;
    return NextNumberWithFixedText(number, fixedText);
}

bool TActivityNumber_TaxInvoiceNumber::ActivateNextRange(TIBSQL* sql, int afterLine, bool deactivateOthers, bool saveNext)
{
    ActNum::RequireStatement(sql);
    ActNum::SetStatement(*sql, QStringLiteral("select Id from TaxNumber where Line = "
                                      "(select min(Line) from TaxNumber where Line > :LINE)"));
    sql->ParamByName(QStringLiteral("LINE")).SetAsInteger(afterLine);
    sql->ExecQuery();
    if (sql->Eof()) {
        sql->Close();
        return false;
    }
    const int id = sql->Fields(0).AsInteger();
    sql->Close();
    ActNum::SetStatement(*sql, QStringLiteral("update TaxNumber set ActiveNumber = 1 where Id = :ID"));
    sql->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    sql->ExecQuery();
    if (deactivateOthers) {
        ActNum::SetStatement(*sql, QStringLiteral("update TaxNumber set ActiveNumber = 0 where Id <> :ID"));
        sql->ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        sql->ExecQuery();
    }
    sql->Close();
    if (saveNext) {
        // The new range's first number is the next one given: a range activated by hand loses
        // none of its numbers (a range of a single number would otherwise give none, or one past
        // its end). Read here in the caller's transaction, which alone sees the range just
        // activated, then stored on its own.
        SaveNextNumber(sql, GetActiveRangeStart(sql), false);
    }
    return true;
}

bool TActivityNumber_TaxInvoiceNumber::TaxNumberUsed(TIBSQL* sql, TDataSet* dataSet)
{
    ActNum::RequireStatement(sql);
    ActNum::SetStatement(*sql, QStringLiteral("select TAXFORMNUMBER from ARINV where TAXFORMNUMBER = :TAXNUMBER "
                                      "and ARINVOICEID <> :INVOICEID and DeliveryOrder = 0 and CUSTOMERISTAXABLE = 1"));
    sql->ParamByName(QStringLiteral("TAXNUMBER")).SetAsString(dataSet->FieldByName(QStringLiteral("TAXFORMNUMBER"))->AsString());
    sql->ParamByName(QStringLiteral("INVOICEID")).SetAsInteger(dataSet->FieldByName(QStringLiteral("ARINVOICEID"))->AsInteger());
    sql->ExecQuery();
    const bool used = !sql->Eof();
    sql->Close();
    return used;
}

void TActivityNumber_TaxInvoiceNumber::CheckTaxNumber(TIBSQL* sql, QString& remembered, bool autoRenumber, TDataSet* dataSet)
{
    OutOfRange = false;
    if (!OnContinueSameNumber)
        return;
    TField* field = dataSet->FieldByName(GetNumberField());
    while (TaxNumberUsed(sql, dataSet)) {
        const QString current = field->AsString();
        if (OnContinueSameNumber(nullptr, current, QString()))
            return; // the duplicate is kept on purpose
        if (remembered == current && autoRenumber && CanRenumber()) {
            const QString newNumber = FindFreeNumber(sql, current, -1);
            FocusNumber();
            if (OnFocusNumber) {
                FocusNumber();
                if (!ConfirmChange(remembered, newNumber))
                    Abort();
            }
            remembered = newNumber;
            field->SetAsString(newNumber);
        } else if (!current.isEmpty()) {
            FocusNumber();
            Abort();
        } else {
            // An invoice without a tax number duplicates nothing.
            return;
        }
    }
}

bool TActivityNumber_TaxInvoiceNumber::ConfirmTaxNumberChange(void* sender, const QString& oldNumber, const QString& newNumber)
{
    (void)sender;
    QString message = Format(ActNumText::MSG_CONFIRM_NUMBERCHANGE,
                             {ActNumText::Str_Number.Text() + QLatin1Char(' ') + ActNum::InQuotes(oldNumber), ActNum::InQuotes(newNumber)});
    if (OutOfRange)
        message += QStringLiteral("\r\r=") + Format(ActNumText::StrTaxNumberNotInRange, {newNumber}) + QLatin1Char('=');
    return AskNumberChange(message);
}
