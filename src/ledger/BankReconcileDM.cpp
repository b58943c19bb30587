/*
 * Keeps one bank reconciliation, a header row with the account, statement date and two balances,
 * together with the movements that can be marked as cleared in it. The movement list takes its
 * parameters from the header each time it opens, so the header has to be in place first, and a new
 * account or date reopens the list. Setting a mark locks the source document, writes the
 * reconciliation's id into it and moves the amount between the running totals and the book
 * balance. All of this happens in one shared transaction: SaveReconcile checks and commits it,
 * DiscardChanges rolls it back. The list of bank accounts and the currency names are read in a
 * second transaction, which a rollback of the first leaves alone.
 */
#include "ledger/BankReconcileDM.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityEvents.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "fb/IBEvents.h"
#include "ledger/BankReconcileText.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/FormatLocale.h"
#include "reports/framework/ReportConst.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <memory>

using namespace ProjectResourceString;

namespace {

const QString kAmountFormat = QStringLiteral("#,##0.####;(#,##0.####)");

// Turns a raw row value into an amount. Null or empty counts as zero, so callers can subtract a
// withdrawal from a deposit without testing either side.
Currency brcAmount(const Variant& v)
{
    if (VarIsNullOrEmpty(v))
        return Currency();
    // A value that already is a Currency is taken as it stands; only other types go the long way
    // through their text.
    if (v.metaType() == QMetaType::fromType<Currency>())
        return v.value<Currency>();
    return Currency::FromString(v.toString());
}

// A null date becomes a default TDateTime, so the field's value is not read at all when there is
// none.
TDateTime brcDate(const TField* f)
{
    return f->IsNull() ? TDateTime() : f->AsDateTime();
}

// The document row that records the reconciliation of a movement, and its key condition.
struct TLinkTarget {
    const char* Table;
    // The placeholders stand in a fixed order, the document id first and then SEQ; LockSource and
    // WriteLink bind their values in that order.
    const char* Where;
    // Must agree with Where: it decides whether a second value is bound, and a mismatch would
    // leave a placeholder without a value or a value without a placeholder.
    bool WithSeq;
};

// Maps a movement's INVTYPE to the table that holds its RECONCILEID. Null means a type outside 0
// to 8, for which no link is written.
const TLinkTarget* brcLinkTarget(int invType)
{
    // The position in the array is the INVTYPE, so the order must not change. Type 4 gives APCHEQ
    // found by CHEQUEID, and type 7 gives FASETDET found by ASSETID and SEQ.
    static const TLinkTarget targets[] = {
        {"JVDET", "JVID = ? and SEQ = ?", true},        {"JVDET", "JVID = ? and SEQ = ?", true},
        {"JVDET", "JVID = ? and SEQ = ?", true},        {"ARPMT", "PAYMENTID = ?", false},
        {"APCHEQ", "CHEQUEID = ?", false},              {"ARINV", "ARINVOICEID = ?", false},
        {"APINV", "APINVOICEID = ?", false},            {"FASETDET", "ASSETID = ? and SEQ = ?", true},
        {"FADISPOSED", "DISPOSEDID = ?", false},
    };
    // The upper bound is the last index of the array above and has to move with it when an entry
    // is added.
    if (invType < 0 || invType > 8)
        return nullptr;
    return &targets[invType];
}

// Makes the posting object whose locking fits the document type. It covers the same types 0 to 8
// as brcLinkTarget, and the two must stay in step: LockSource uses the link target without a null
// test once an object has been made here.
std::unique_ptr<TPostGL> brcPostObject(int invType)
{
    switch (invType) {
    case 0:
    case 1:
    case 2: return std::make_unique<TPost_JV>();
    case 3: return std::make_unique<TPost_CR>();
    case 4: return std::make_unique<TPost_MP>();
    case 5: return std::make_unique<TPost_SI>();
    case 6: return std::make_unique<TPost_PI>();
    case 7:
    case 8: return std::make_unique<TPost_FA>();
    default: return nullptr;
    }
}

} // namespace

TdmBankReconcile::TdmBankReconcile(QObject* owner, TIBDatabase* database, int reconcileID, const QString& bankAccount,
                                   int userID)
    : TAnchestorDataModule(owner), FDatabase(database), FReconcileID(reconcileID), FBankAccount(bankAccount),
      FUserID(userID)
{
    setObjectName(QStringLiteral("dmBankReconcile"));
    // Read committed with record versions lets both transactions see what other users have
    // committed since. With nowait a locked row raises an error at once instead of holding the
    // window up, which the lock conflict test in TakeBookBalanceAsStored relies on.
    for (TIBTransaction* t : {&Transaction, &TransLookUp})
        t->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    CreateFields();
    ConfigureStatements();
    // ConnectDatabase registers for database events only while this is set.
    FEventsEnabled = true;
}

TdmBankReconcile::~TdmBankReconcile()
{
    // The alert handler captures this object, so the events are ended before the members it works
    // on are destroyed. Errors are swallowed because an exception leaving a destructor would end
    // the program.
    if (SuperEvent) {
        try {
            if (SuperEvent->Registered())
                SuperEvent->UnRegisterEvents();
        } catch (...) {
        }
        delete SuperEvent;
        SuperEvent = nullptr;
    }
    FDatabase = nullptr;
}

QString TdmBankReconcile::FormatAmount(Currency c)
{
    return FormatCurrUnits(kAmountFormat, c.Raw(), FormatSettings());
}

// ---- fields and statements

void TdmBankReconcile::CreateFields()
{
    TDataSet& h = TblBankReconcile;
    h.AddField<TIntegerField>(QStringLiteral("RECONCILEID"));
    h.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30);
    h.AddField<TDateField>(QStringLiteral("LASTPOSTEDDATE"));
    h.AddField<TCurrencyField>(QStringLiteral("LASTBANKBALANCE"));
    h.AddField<TCurrencyField>(QStringLiteral("BANKBOOKBALANCE"));
    // The edit format has no thousands separators or parentheses, so a balance of 1,234.5 is
    // edited as plain 1234.5.
    for (const char* name : {"LASTBANKBALANCE", "BANKBOOKBALANCE"}) {
        TField* f = h.FieldByName(QString::fromLatin1(name));
        f->SetDisplayFormat(kAmountFormat);
        f->SetEditFormat(QStringLiteral("###0.####"));
    }
    // A new header starts with zero totals and gets its id at once, not on saving, because the
    // list parameters and the links written into documents need an id while the reconciliation is
    // still unsaved.
    h.OnNewRecord = [this](TDataSet*) {
        FTotalClear = Currency();
        FTotalOutstanding = Currency();
        TblBankReconcile.FieldByName(QStringLiteral("RECONCILEID"))
            ->SetAsInteger(SelectInteger(SQLMisc, QStringLiteral("select RECONCILEID from GET_RECONCILEID")));
        // The date's own change handler runs once the account is known.
        FInAccountChange = true;
        TblBankReconcile.FieldByName(QStringLiteral("LASTPOSTEDDATE"))->SetAsDateTime(Date());
        TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->SetAsCurrency(Currency());
        TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->SetAsCurrency(Currency());
        FInAccountChange = false;
        if (OnSetCurrency)
            OnSetCurrency(QStringLiteral("-"));
    };
    // Takes away the captions of the reconciliation shown before; OpenReconcile fills them again
    // afterwards. The balances just read are kept for the comparison made on saving.
    h.AfterOpen = [this](TDataSet*) {
        if (OnSetLastRecDate)
            OnSetLastRecDate(QStringLiteral("-"));
        if (OnSetOutBalance)
            OnSetOutBalance(FormatAmount(Currency()));
        KeepStoredBookBalance();
    };
    // After a post the kept balances become the ones just written, so the next save does not take
    // this window's own post for a change by another clerk.
    h.AfterPost = [this](TDataSet*) { KeepStoredBookBalance(); };
    // Account and date share one handler, which tells them apart by the field's name.
    h.FieldByName(QStringLiteral("GLACCOUNT"))->OnChange = [this](TField* f) { AccountOrDateChanged(f); };
    h.FieldByName(QStringLiteral("LASTPOSTEDDATE"))->OnChange = [this](TField* f) { AccountOrDateChanged(f); };
    // Refuses an account that is not in the bank list before the field takes it. A blank account
    // passes, and so does any account while the bank list is closed, since there is nothing to
    // compare with.
    h.FieldByName(QStringLiteral("GLACCOUNT"))->OnValidate = [this](TField* f) {
        const QString account = f->ValidatingValue().toString().trimmed();
        if (account.isEmpty() || !QryBank.Active())
            return;
        if (VarIsNullOrEmpty(QryBank.Lookup(QStringLiteral("GLACCOUNT"), {account}, QStringLiteral("GLACCOUNT")))) {
            const QString text = Format(MSG_ERROR_KEY_VIOLATE_4.Text(),
                                        {STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'')});
            if (OnErrorMessage)
                OnErrorMessage(text);
            throw Exception(text);
        }
    };
    // Either balance changes the difference shown, so both report it.
    h.FieldByName(QStringLiteral("LASTBANKBALANCE"))->OnChange = [this](TField*) { SendOutBalance(); };
    h.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->OnChange = [this](TField*) { SendOutBalance(); };

    TDataSet& d = TblBankRecDet;
    d.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30);
    d.AddField<TDateField>(QStringLiteral("INVDATE"));
    d.AddField<TStringField>(QStringLiteral("NUMBER"), 30);
    d.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 2150)->SetDisplayWidth(125);
    d.AddField<TCurrencyField>(QStringLiteral("RATE"));
    d.AddField<TCurrencyField>(QStringLiteral("DEPOSIT"));
    d.AddField<TCurrencyField>(QStringLiteral("WITHDRAWL"));
    d.AddField<TSmallintField>(QStringLiteral("CLEAR"));
    d.AddField<TIntegerField>(QStringLiteral("INVID"));
    d.AddField<TSmallintField>(QStringLiteral("INVTYPE"));
    d.AddField<TIntegerField>(QStringLiteral("SEQ"));
    d.AddField<TStringField>(QStringLiteral("CHQNO"), 30);
    d.AddField<TDateField>(QStringLiteral("RECONDATE"));
    d.AddField<TSmallintField>(QStringLiteral("RECONTYPE"));
    d.AddField<TIntegerField>(QStringLiteral("GLHISTID"));
    d.AddField<TDateField>(QStringLiteral("PAYMENTDATE"));
    // Not part of the select: the field holds no value of its own and its text is made in the
    // handler below.
    d.AddField(QStringLiteral("STRWITHDRAWL"), TFieldType::ftString, 30, TFieldKind::fkCalculated);
    for (const char* name : {"RATE", "DEPOSIT", "WITHDRAWL"}) {
        TField* f = d.FieldByName(QString::fromLatin1(name));
        f->SetDisplayFormat(QStringLiteral("#,###.####"));
        f->SetEditFormat(QStringLiteral("####.####"));
    }
    // The withdrawal as the list shows it, worked out when a row is shown (not for every row
    // when the list opens): empty on a deposit row, "0" when both amounts are zero.
    d.FieldByName(QStringLiteral("STRWITHDRAWL"))->OnGetText = [](TField* f, QString& text, bool) {
        TDataSet* ds = f->DataSet();
        const Currency w = ds->FieldByName(QStringLiteral("WITHDRAWL"))->AsCurrency();
        const Currency dep = ds->FieldByName(QStringLiteral("DEPOSIT"))->AsCurrency();
        const bool any = w != Currency() || dep != Currency();
        text = FormatCurrUnits(any ? QStringLiteral("#,###.####") : QStringLiteral("#,##0.####"), w.Raw(), FormatSettings());
    };
    // A zero withdrawal normally comes out blank under the field's format. Only a vendor payment
    // with both amounts at zero shows "0", so that its line does not look empty.
    d.FieldByName(QStringLiteral("WITHDRAWL"))->OnGetText = [](TField* f, QString& text, bool) {
        TDataSet* ds = f->DataSet();
        if (f->AsCurrency() == Currency() && ds->FieldByName(QStringLiteral("DEPOSIT"))->AsCurrency() == Currency() &&
            ds->FieldByName(QStringLiteral("INVTYPE"))->AsInteger() == ReconcileSource::VendorPayment)
            text = QStringLiteral("0");
        else
            text = FormatCurrUnits(f->DisplayFormat(), f->AsCurrency().Raw(), FormatSettings());
    };
    // Binds the list to the header as it is at this moment. Whoever opens the list must therefore
    // have set the header's account, date and id before; with the header closed the account is
    // empty and the id is -1.
    d.BeforeOpen = [this](TDataSet*) {
        TblBankRecDet.ParamByName(QStringLiteral("GLACCOUNT")).SetAsString(BankAccount());
        TblBankRecDet.ParamByName(QStringLiteral("TODATE")).SetAsDate(StatementDate());
        TblBankRecDet.ParamByName(QStringLiteral("CLEAR")).SetAsInteger(0);
        TblBankRecDet.ParamByName(QStringLiteral("RECONCILEID")).SetAsInteger(ReconcileID());
    };
    // The position has to be taken while the rows are still there; AfterOpen uses it once the
    // fresh rows have arrived.
    d.BeforeClose = [this](TDataSet*) { KeepPosition(); };
    d.AfterOpen = [this](TDataSet*) {
        // The totals are computed first, since SendTotals below reports them. For the position: if
        // row 12 was current, its movement is gone and the fresh list has 10 rows, the cursor goes
        // to row 10.
        ComputeTotals();
        // Back on the movement the clerk was at, wherever the fresh list puts it (another
        // user's document may have come in above it); else at the same place in the list.
        if (!TblBankRecDet.IsEmpty() && FKeepRow > 0 &&
            (FKeepMovement.isEmpty() ||
             !TblBankRecDet.Locate(QStringLiteral("INVTYPE;INVID;SEQ"), FKeepMovement)))
            TblBankRecDet.SetRecNo(std::min(FKeepRow, TblBankRecDet.RecordCount()));
        // The kept position serves one reopening only; left in place, it could move the cursor in
        // the list of another account.
        FKeepRow = -1;
        FKeepMovement.clear();
        SendTotals();
    };
    d.BeforeEdit = [this](TDataSet*) {
        // The old mark must be noted before the edit changes it, because the validator of CLEAR
        // compares old and new to decide which way the amount moves.
        FClearWas = TblBankRecDet.FieldByName(QStringLiteral("CLEAR"))->AsInteger() == 1;
        // The header row has to exist in the transaction before documents are given its id.
        EnsureHeaderStored();
    };
    // This is where a mark takes effect. The order matters: the document is locked and checked
    // first, then linked, and only then are the totals moved, so a refused lock leaves the figures
    // as they were.
    d.FieldByName(QStringLiteral("CLEAR"))->OnValidate = [this](TField* f) {
        // The book balance is set further down, which needs the header in edit or insert state.
        if (TblBankReconcile.State() != TDataSetState::dsEdit && TblBankReconcile.State() != TDataSetState::dsInsert)
            TblBankReconcile.Edit();
        const int invType = TblBankRecDet.FieldByName(QStringLiteral("INVTYPE"))->AsInteger();
        const int invID = TblBankRecDet.FieldByName(QStringLiteral("INVID"))->AsInteger();
        const int seq = TblBankRecDet.FieldByName(QStringLiteral("SEQ"))->AsInteger();
        // Only 1 means cleared; null, empty and every other value count as not cleared.
        const bool clearing = VarIsNullOrEmpty(f->ValidatingValue()) ? false : f->ValidatingValue().toInt() == 1;
        LockSource(invType, invID, seq, clearing);
        // Signed from the account's side: a deposit of 100 gives 100, a withdrawal of 250 gives
        // -250.
        const Currency amount = TblBankRecDet.FieldByName(QStringLiteral("DEPOSIT"))->AsCurrency() -
                                TblBankRecDet.FieldByName(QStringLiteral("WITHDRAWL"))->AsCurrency();
        WriteLink(invType, invID, seq, clearing);
        TField* book = TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"));
        // With 1,000 cleared and 400 outstanding, ticking a withdrawal of 250 gives 750 cleared
        // and 650 outstanding, and lowers the book balance by 250. Setting the mark a row already
        // has moves nothing, so an amount cannot be counted twice.
        if (!FClearWas && clearing) {
            FTotalClear += amount;
            FTotalOutstanding -= amount;
            book->SetAsCurrency(book->AsCurrency() + amount);
        } else if (FClearWas && !clearing) {
            // The exact reverse of the branch above, so ticking and unticking a row brings back
            // the same three figures.
            FTotalOutstanding += amount;
            FTotalClear -= amount;
            book->SetAsCurrency(book->AsCurrency() - amount);
        }
        // The links are now written in the transaction even if the header later leaves edit state,
        // so HasPendingChanges needs this flag to know of them.
        FMarksWritten = true;
        SendTotals();
    };
}

void TdmBankReconcile::ConfigureStatements()
{
    TblBankReconcile.SetSelectSQL(QStringLiteral(
        "SELECT R.RECONCILEID, R.GLACCOUNT, R.LASTPOSTEDDATE, R.LASTBANKBALANCE, R.BANKBOOKBALANCE "
        "from RECONCILIATION R where R.RECONCILEID=:RECONCILEID"));
    // A refresh reads the row with the same statement as the opening, so the two cannot drift
    // apart.
    TblBankReconcile.SetRefreshSQL(TblBankReconcile.SelectSQL().join(QLatin1Char('\n')));
    TblBankReconcile.SetInsertSQL(QStringLiteral(
        "insert into RECONCILIATION (RECONCILEID, GLACCOUNT, LASTPOSTEDDATE, LASTBANKBALANCE, BANKBOOKBALANCE) "
        "values (:RECONCILEID, :GLACCOUNT, :LASTPOSTEDDATE, :LASTBANKBALANCE, :BANKBOOKBALANCE) "
        "returning RECONCILEID, GLACCOUNT, LASTPOSTEDDATE, LASTBANKBALANCE, BANKBOOKBALANCE"));
    // The row is found by the id it was read with, not by the one in the edit buffer.
    TblBankReconcile.SetModifySQL(QStringLiteral(
        "update RECONCILIATION set RECONCILEID = :RECONCILEID, GLACCOUNT = :GLACCOUNT, "
        "LASTPOSTEDDATE = :LASTPOSTEDDATE, LASTBANKBALANCE = :LASTBANKBALANCE, BANKBOOKBALANCE = :BANKBOOKBALANCE "
        "where RECONCILEID = :OLD_RECONCILEID"));
    TblBankReconcile.SetDeleteSQL(QStringLiteral("delete from RECONCILIATION where RECONCILEID = :OLD_RECONCILEID"));

    const QString detail = QStringLiteral(
        "Select GLACCOUNT, INVDATE, NUMBER, DESCRIPTION, RATE, DEPOSIT, WITHDRAWL, CLEAR,INVID, INVTYPE, SEQ, "
        "CHQNO,RECONDATE,RECONTYPE, GLHISTID, PaymentDate from RECONCILEDET(:GLACCOUNT, :TODATE, :CLEAR, "
        ":RECONCILEID, 1)");
    // The order stands on a line of its own: the window's column titles replace it.
    TblBankRecDet.SetSelectSQL(detail + QStringLiteral("\nwhere 1=1\norder by INVDATE, GLHistID, GLACCOUNT"));
    // The rows come from a stored procedure and cannot be updated in place, so posting a row hands
    // its mark to another procedure. The link in the document itself is written separately by
    // WriteLink.
    TblBankRecDet.SetModifySQL(QStringLiteral("Execute Procedure Update_ReconcileDet (:INVTYPE, :INVID, :CLEAR, :SEQ)"));

    // MAX over no rows is null, so the subquery keeps just the accounts that are nobody's parent.
    // The inner join leaves out accounts without a currency.
    QryBank.SetSQLText(QStringLiteral(
        "SELECT G.GLACCOUNT, G.ACCOUNTNAME, G.CURRENCYID, C.CURRENCYNAME from GLACCNT G inner join CURRENCY C on "
        "G.CURRENCYID=C.CURRENCYID where (select MAX(A.GLACCOUNT) from GLACCNT A where "
        "A.PARENTACCOUNT=G.GLACCOUNT) is null and G.ACCOUNTTYPE=7 order by G.AccountName"));
}

// Divides the work between the two transactions. Header, list and SQLMisc share the first, so the
// checks made on saving see marks that are not yet committed; the bank list and SQLLookUp use the
// second.
void TdmBankReconcile::ConnectDatabase()
{
    Transaction.SetDefaultDatabase(FDatabase);
    TransLookUp.SetDefaultDatabase(FDatabase);
    for (TIBDataSet* ds : {&TblBankReconcile, &TblBankRecDet}) {
        ds->SetDatabase(FDatabase);
        ds->SetTransaction(&Transaction);
    }
    QryBank.SetDatabase(FDatabase);
    QryBank.SetTransaction(&TransLookUp);
    SQLMisc.SetDatabase(FDatabase);
    SQLMisc.SetTransaction(&Transaction);
    SQLLookUp.SetDatabase(FDatabase);
    SQLLookUp.SetTransaction(&TransLookUp);
    // Both transactions have to run before the first query is opened.
    StartWork();
    if (!TransLookUp.InTransaction())
        TransLookUp.StartTransaction();
    // Until this list is open the account validator lets every account through.
    QryBank.Open();
    if (FEventsEnabled)
        RegisterEvents();
}

// Can be called repeatedly: a registered object is left alone, and one that exists but is not
// registered is used again.
void TdmBankReconcile::RegisterEvents()
{
    if (SuperEvent && SuperEvent->Registered())
        return;
    if (!SuperEvent) {
        SuperEvent = new TIBEvents(this);
        SuperEvent->SetDatabase(FDatabase);
        // A name missing here is never delivered. A new document event has to be added both here
        // and to the list in SuperEventEventAlert, which decides what it refreshes.
        SuperEvent->SetEvents({QStringLiteral("AP_CHEQUE"), QStringLiteral("AP_INVOICE"), QStringLiteral("AR_INVOICE"),
                               QStringLiteral("AR_PAYMENT"), QStringLiteral("GL_ACCOUNT"),
                               QStringLiteral("JOURNAL_VOUCHER")});
        SuperEvent->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) {
            RunGuarded([this, name] { SuperEventEventAlert(name); });
        };
    }
    SuperEvent->RegisterEvents();
}

// Leaves a running transaction alone, together with the marks already written in it, and starts
// one only when there is none.
void TdmBankReconcile::StartWork()
{
    if (!Transaction.InTransaction())
        Transaction.StartTransaction();
}

// ---- the header

int TdmBankReconcile::ReconcileID() const
{
    // -1 stands for no header or no id yet; AccountOrDateChanged does nothing in that case.
    if (!TblBankReconcile.Active())
        return -1;
    const TField* f = TblBankReconcile.FieldByName(QStringLiteral("RECONCILEID"));
    return f->IsNull() ? -1 : f->AsInteger();
}

QString TdmBankReconcile::BankAccount() const
{
    return TblBankReconcile.Active() ? TblBankReconcile.FieldByName(QStringLiteral("GLACCOUNT"))->AsString() : QString();
}

TDateTime TdmBankReconcile::StatementDate() const
{
    return TblBankReconcile.Active() ? brcDate(TblBankReconcile.FieldByName(QStringLiteral("LASTPOSTEDDATE")))
                                     : TDateTime();
}

// Shows the stored reconciliation with this id, or begins a new one for the account when the id is
// negative.
void TdmBankReconcile::OpenReconcile(int id, const QString& bankAccount)
{
    StartWork();
    // The list goes first, as it depends on the header that is about to be replaced.
    TblBankRecDet.Close();
    TblBankReconcile.Close();
    FReconcileID = id;
    FMarksWritten = false;
    TblBankReconcile.ParamByName(QStringLiteral("RECONCILEID")).SetAsInteger(id);
    TblBankReconcile.Open();
    // A negative id finds no stored row, so a row is inserted and OnNewRecord gives it a real id.
    // Setting the account then fires AccountOrDateChanged, which opens the list and works out the
    // balances; without an account the list stays closed.
    if (id < 0) {
        TblBankReconcile.Insert();
        if (!bankAccount.isEmpty())
            TblBankReconcile.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(bankAccount);
    } else if (!TblBankReconcile.IsEmpty()) {
        // A stored reconciliation shows its movements, currency and dates; its balances are
        // the stored ones until something changes.
        ReopenDetail();
        // Opening a stored row does not go through AccountOrDateChanged, so the currency and the
        // last date are filled in here.
        if (OnSetCurrency)
            OnSetCurrency(SelectText(SQLLookUp, QStringLiteral("select C.CURRENCYNAME from GLACCNT G inner join CURRENCY C "
                                                               "on C.CURRENCYID = G.CURRENCYID where G.GLACCOUNT = ?"),
                                     {BankAccount()}));
        if (OnSetLastRecDate)
            OnSetLastRecDate(QStringLiteral("-"));
        ShowLastRecDate();
    }
    if (OnAfterOpenReconcile)
        OnAfterOpenReconcile();
}

// Brings everything that depends on the header's account or date up to date: the list, the
// captions and the balances.
void TdmBankReconcile::AccountOrDateChanged(TField* sender)
{
    // The flag stops the handler from running again through its own assignments, and while
    // OnNewRecord is still filling the row.
    if (FInAccountChange || ReconcileID() < 0)
        return;
    const bool fromDate = sender && sender->FieldName() == QLatin1String("LASTPOSTEDDATE");
    const QString account = BankAccount();
    const int id = ReconcileID();
    // 1. A stored reconciliation that moves to another account starts a new one for it.
    if (!fromDate) {
        // The old account is asked of the database, because the field already holds the new one.
        const QString stored = SelectText(SQLMisc, QStringLiteral("select GLACCOUNT from RECONCILIATION where RECONCILEID = ?"), {id});
        // Existence is asked separately, since an empty text could also come from a missing row. A
        // header not yet posted has no row here and simply goes on with the new account.
        if (SelectExists(SQLMisc, QStringLiteral("select 1 from RECONCILIATION where RECONCILEID = ?"), {id}) &&
            stored != account) {
            // The rollback also removes the links written into documents of the old account, which
            // must not stay with a reconciliation of another one.
            if (Transaction.InTransaction())
                Transaction.Rollback();
            Transaction.StartTransaction();
            TblBankReconcile.Cancel();
            // This comes back into the handler under a fresh id. No row with that id exists yet,
            // so the second pass skips this branch and carries out the steps below.
            OpenReconcile(-1, account);
            return;
        }
    }
    FInAccountChange = true;
    // The destructor clears the flag on every way out, exceptions included; otherwise one failed
    // query would leave later account and date changes ignored.
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{FInAccountChange};
    // 2. A stored row takes the new date at once, inside the transaction.
    ExecSQLValues(SQLMisc, QStringLiteral("Update Reconciliation set LastPostedDate=? where ReconcileID =?"),
                  {QVariant::fromValue(StatementDate()), id});
    // For a header not yet posted the update matches no row, and the date goes in with the insert
    // instead.
    SQLMisc.Close();
    // 3. The movements and their totals.
    ReopenDetail();
    // 4.-6. The currency and the last reconcile date of the account.
    if (OnSetLastRecDate)
        OnSetLastRecDate(QStringLiteral("-"));
    if (OnSetCurrency) {
        const QString currency = SelectText(SQLLookUp, QStringLiteral(
            "select C.CURRENCYNAME from GLACCNT G inner join CURRENCY C on C.CURRENCYID = G.CURRENCYID where G.GLACCOUNT = ?"),
            {account});
        OnSetCurrency(currency);
    }
    ShowLastRecDate();
    // 7.-10. The balances.
    Currency previous, reconciled;
    GetReconciledBefore(account, previous, reconciled);
    // Only a new account brings a new proposal for the statement balance; a date change keeps what
    // the clerk may have typed.
    if (!fromDate)
        TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->SetAsCurrency(previous);
    // The book balance is what earlier reconciliations cleared plus what this one clears: 5,000
    // from before and -250 here give 4,750.
    TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->SetAsCurrency(FTotalClear + reconciled);
    SendOutBalance();
}

// Shows the date of the account's other reconciliation with the highest id, which need not be the
// one with the latest date.
void TdmBankReconcile::ShowLastRecDate()
{
    const QString account = BankAccount();
    const int id = ReconcileID();
    FLastRecDate = TDateTime();
    const Variant last = SelectValue(SQLMisc, QStringLiteral(
        "select first 1 LASTPOSTEDDATE from RECONCILIATION where GLACCOUNT = ? and RECONCILEID <> ? "
        "order by RECONCILEID desc"), {account, id});
    if (last.isValid() && !VarIsNull(last)) {
        const TDateTime date = last.value<TDateTime>();
        int y = 0, m = 0, d = 0;
        DecodeDate(date, y, m, d);
        // A date in 1945 or before counts as none: the caption keeps its dash and FLastRecDate
        // stays empty.
        if (y > 1945) {
            FLastRecDate = date;
            if (OnSetLastRecDate)
                OnSetLastRecDate(FormatDateTime(FormatSettings().ShortDateFormat, date));
        }
    }
    SendOutBalance();
}

// Adds up what reconciliations dated before this one have cleared on the account, and fetches the
// statement balance of the preceding one. This reconciliation is left out of the sum, because its
// own marks are in FTotalClear.
void TdmBankReconcile::GetReconciledBefore(const QString& bankAccount, Currency& previousBalance,
                                           Currency& reconciledSum)
{
    const int id = ReconcileID();
    const TDateTime date = StatementDate();
    const QVariant vDate = QVariant::fromValue(date);
    // Appended to every statement of the table below. Each must therefore join RECONCILIATION
    // under the alias R, end inside its where clause and have the account as its one placeholder
    // before these two.
    const QString earlier = QStringLiteral(" and R.LASTPOSTEDDATE < ? and R.RECONCILEID <> ?");
    struct Part {
        const char* Sql;
        int Sign;
    };
    // One sum for each way a document can touch the account. A new kind of document needs an entry
    // here as well as in brcLinkTarget, or its cleared amounts would be missing from the book
    // balance.
    static const Part parts[] = {
        {"select sum(D.PRIMEAMOUNT) from JVDET D inner join JV J on J.JVID = D.JVID inner join RECONCILIATION R on "
         "R.RECONCILEID = D.RECONCILEID where D.GLACCOUNT = ? and D.POSTED = 1 and coalesce(J.VOIDCHEQUE, 0) = 0", 1},
        {"select sum(M.CHEQUEAMOUNT) from ARPMT M inner join GLHIST H on H.INVOICEID = M.PAYMENTID and "
         "H.GLHISTID = M.GLHISTID and H.GLACCOUNT = M.BANKACCOUNT inner join RECONCILIATION R on "
         "R.RECONCILEID = M.RECONCILEID where M.BANKACCOUNT = ? and M.POSTED = 1", 1},
        {"select sum(H.PRIMEAMOUNT) from ARPMT M inner join GLHIST H on H.INVOICEID = M.PAYMENTID and "
         "H.GLHISTID = M.GLHISTID and H.GLACCOUNT = M.BANKACCOUNT inner join RECONCILIATION R on "
         "R.RECONCILEID = M.RECONCILEID where M.BANKACCOUNT = ? and M.POSTED = 1 and M.APPLYFROMCREDIT = 1 and "
         "M.RETURNCREDIT = 1", 1},
        {"select sum(H.PRIMEAMOUNT) from APCHEQ M inner join GLHIST H on H.GLHISTID = M.GLHISTID and "
         "H.INVOICEID = M.CHEQUEID and H.GLACCOUNT = M.BANKACCNT inner join RECONCILIATION R on "
         "R.RECONCILEID = M.RECONCILEID where M.BANKACCNT = ? and M.RECONCILED = 1", 1},
        {"select sum(M.PAYMENT) from ARINV M inner join GLHIST H on H.INVOICEID = M.ARINVOICEID and "
         "H.GLHISTID = M.GLHISTID and H.GLACCOUNT = M.DEPOSITTO inner join RECONCILIATION R on "
         "R.RECONCILEID = M.RECONCILEID where M.DEPOSITTO = ? and M.RECONCILED = 1", 1},
        {"select sum(M.PAYMENT) from APINV M inner join GLHIST H on H.INVOICEID = M.APINVOICEID and "
         "H.GLHISTID = M.GLHISTID and H.GLACCOUNT = M.PAIDFROM inner join RECONCILIATION R on "
         "R.RECONCILEID = M.RECONCILEID where M.PAIDFROM = ? and M.RECONCILED = 1", -1},
        {"select sum(M.GLAMOUNT) from FASETDET M inner join RECONCILIATION R on R.RECONCILEID = M.RECONCILEID "
         "where M.GLACCOUNT = ? and M.RECONCILED = 1", -1},
        {"select sum(H.BASEAMOUNT) from FADISPOSED M inner join GLHIST H on H.FASSETID = M.ASSETID and "
         "H.GLHISTID = M.GLHISTID inner join RECONCILIATION R on R.RECONCILEID = M.RECONCILEID "
         "where H.GLACCOUNT = ? and M.RECONCILED = 1", 1},
    };
    reconciledSum = Currency();
    for (const Part& p : parts) {
        const Currency s = SelectCurrency(SQLMisc, QString::fromLatin1(p.Sql) + earlier, {bankAccount, vDate, id});
        // The sign says whether a part is added or taken off: sums of 5,000 and 200 with sign 1
        // and 300 with sign -1 give 4,900.
        reconciledSum = p.Sign > 0 ? reconciledSum + s : reconciledSum - s;
    }
    // The preceding reconciliation is the one with the highest id below this one, dated no later
    // than it. Without an id INT_MAX is used, so that all stored ones qualify.
    previousBalance = SelectCurrency(SQLMisc, QStringLiteral(
        "select first 1 LASTBANKBALANCE from RECONCILIATION where GLACCOUNT = ? and RECONCILEID < ? and "
        "LASTPOSTEDDATE <= ? order by RECONCILEID desc"), {bankAccount, id < 0 ? INT_MAX : id, vDate});
}

void TdmBankReconcile::KeepHeaderEditing()
{
    // Only a header at rest is put into edit; one already in edit or insert keeps its state and
    // its unsaved values.
    if (TblBankReconcile.Active() && TblBankReconcile.State() == TDataSetState::dsBrowse && !TblBankReconcile.IsEmpty())
        TblBankReconcile.Edit();
}

// Posts a new header so that its row exists in the transaction, then opens it for edit again so
// the balances can go on changing. Nothing is committed, and a rollback removes the row as well.
void TdmBankReconcile::EnsureHeaderStored()
{
    if (TblBankReconcile.State() == TDataSetState::dsInsert) {
        TblBankReconcile.Post();
        TblBankReconcile.Edit();
    }
}

// ---- the movements

void TdmBankReconcile::KeepPosition()
{
    // Cleared first, so an empty or closed list leaves no position from an earlier one behind.
    FKeepRow = -1;
    FKeepMovement.clear();
    if (!TblBankRecDet.Active() || TblBankRecDet.IsEmpty())
        return;
    FKeepRow = TblBankRecDet.RecNo();
    for (const char* name : {"INVTYPE", "INVID", "SEQ"}) {
        const TField* f = TblBankRecDet.FieldByName(QString::fromLatin1(name));
        // A movement with a null key part cannot be looked up again, so only the row number is
        // kept for it.
        if (f->IsNull()) {
            FKeepMovement.clear();
            return;
        }
        // The values must come in the order INVTYPE, INVID, SEQ, in which AfterOpen looks them up.
        FKeepMovement << f->AsInteger();
    }
}

// Reads the list again with the header's present values. The totals are computed afresh in
// AfterOpen, so callers can use FTotalClear directly afterwards.
void TdmBankReconcile::ReopenDetail()
{
    if (TblBankRecDet.Active())
        TblBankRecDet.Close(); // keeps the position (BeforeClose)
    else
        KeepPosition();
    TblBankRecDet.Open();
}

// Adds up cleared and outstanding amounts over the rows as read, by row index, so it does not
// depend on which row is current.
void TdmBankReconcile::ComputeTotals()
{
    FTotalClear = Currency();
    FTotalOutstanding = Currency();
    const TDateTime statement = StatementDate();
    // The column indexes are looked up once, before the loop, and not by name for each row.
    const int iClear = TblBankRecDet.FieldByName(QStringLiteral("CLEAR"))->Index();
    const int iRecon = TblBankRecDet.FieldByName(QStringLiteral("RECONDATE"))->Index();
    const int iDep = TblBankRecDet.FieldByName(QStringLiteral("DEPOSIT"))->Index();
    const int iWd = TblBankRecDet.FieldByName(QStringLiteral("WITHDRAWL"))->Index();
    const int rows = TblBankRecDet.RecordCount();
    for (int r = 0; r < rows; ++r) {
        const Variant clear = TblBankRecDet.RowValue(r, iClear);
        const int c = VarIsNullOrEmpty(clear) ? 0 : clear.toInt();
        const Variant recon = TblBankRecDet.RowValue(r, iRecon);
        // A movement cleared at a later date was still open on the statement date: with a
        // statement of 31 January and a RECONDATE of 28 February it counts as outstanding.
        const bool later = !VarIsNullOrEmpty(recon) && recon.value<TDateTime>() > statement;
        const Currency amount = brcAmount(TblBankRecDet.RowValue(r, iDep)) - brcAmount(TblBankRecDet.RowValue(r, iWd));
        // A mark other than 0 or 1 goes into neither total.
        if (c == 1 && !later)
            FTotalClear += amount;
        else if (c == 0 || (c == 1 && later))
            FTotalOutstanding += amount;
    }
}

// Tells whether the current row's mark may be changed here. One reconciled after the statement
// date may not; one without a date, or dated on or before the statement date, may.
bool TdmBankReconcile::CurrentToggleable() const
{
    if (!TblBankRecDet.Active() || TblBankRecDet.IsEmpty())
        return false;
    const TField* recon = TblBankRecDet.FieldByName(QStringLiteral("RECONDATE"));
    return recon->IsNull() || recon->AsDateTime() <= StatementDate();
}

// Changes the mark of the current row. Edit notes the old mark and stores a new header, the
// assignment locks and links the document through the validator, and Post passes the row to its
// update procedure.
void TdmBankReconcile::ToggleCurrent(int value)
{
    TblBankRecDet.Edit();
    try {
        TblBankRecDet.FieldByName(QStringLiteral("CLEAR"))->SetAsInteger(value);
        TblBankRecDet.Post();
    } catch (...) {
        // Takes the row out of edit so that the list can be used again; the caller still gets the
        // error.
        TblBankRecDet.Cancel();
        throw;
    }
}

// Locks the document behind a movement and refuses it if another reconciliation holds it. It has
// to run before WriteLink, which overwrites the link without looking.
void TdmBankReconcile::LockSource(int invType, int invID, int seq, bool clearing)
{
    std::unique_ptr<TPostGL> post = brcPostObject(invType);
    if (!post)
        return;
    bool locked = false;
    // The cast holds only as long as brcPostObject returns a TPost_FA for this type.
    if (invType == ReconcileSource::AssetDisposal)
        locked = static_cast<TPost_FA*>(post.get())->LockDisposedAsset(SQLMisc, invID, true);
    else
        locked = post->LockRecord(SQLMisc, invID, true);
    if (!locked)
        throw Exception(MSG_CANNOT_LOCKED.Text());
    // Under the lock: a movement another clerk has cleared in a reconciliation of their own and
    // saved meanwhile is not taken over (nor is its mark removed) from this list.
    const TLinkTarget* target = brcLinkTarget(invType);
    const QString sql = QStringLiteral("select RECONCILEID from %1 where %2").arg(QString::fromLatin1(target->Table),
                                                                                QString::fromLatin1(target->Where));
    const Variant current = SelectValue(SQLMisc, sql, target->WithSeq ? QVariantList{invID, seq} : QVariantList{invID});
    const bool linked = current.isValid() && !VarIsNull(current);
    // No link, or a link to this very reconciliation, passes. A link to any other stops both
    // setting and removing the mark.
    if (linked && current.toInt() != ReconcileID()) {
        const QString number = TblBankRecDet.FieldByName(QStringLiteral("NUMBER"))->AsString();
        throw Exception(Format(BankReconcileText::CLEARED_ELSEWHERE.Text(), {number}));
    }
}

void TdmBankReconcile::WriteLink(int invType, int invID, int seq, bool cleared)
{
    const TLinkTarget* target = brcLinkTarget(invType);
    if (!target)
        return;
    QVariantList values;
    values << (cleared ? QVariant(ReconcileID()) : QVariant::fromValue(nullptr)) << invID;
    if (target->WithSeq)
        values << seq;
    ExecSQLValues(SQLMisc, QStringLiteral("update %1 set RECONCILEID = ? where %2")
                               .arg(QString::fromLatin1(target->Table), QString::fromLatin1(target->Where)),
                  values);
    SQLMisc.Close();
}

// Gives all rows that may be changed the same mark, one at a time through ToggleCurrent, so each
// is locked and checked as with a single click. If one is refused the loop stops there, and the
// marks set before it stay in the transaction.
void TdmBankReconcile::SetAllClear(int value)
{
    if (!TblBankRecDet.Active() || TblBankRecDet.IsEmpty())
        return;
    // Keeps attached controls from following the cursor through the list. It must be paired with
    // EnableControls on both ways out, or the display would stay frozen.
    TblBankRecDet.DisableControls();
    try {
        TblBankRecDet.First();
        while (!TblBankRecDet.Eof()) {
            // Rows that already have the value are passed over, which saves a lock and two writes
            // for each.
            if (CurrentToggleable() && TblBankRecDet.FieldByName(QStringLiteral("CLEAR"))->AsInteger() != value)
                ToggleCurrent(value);
            TblBankRecDet.Next();
        }
        TblBankRecDet.First();
    } catch (...) {
        TblBankRecDet.EnableControls();
        throw;
    }
    TblBankRecDet.EnableControls();
}

void TdmBankReconcile::SendTotals()
{
    if (OnSetTotalClear)
        OnSetTotalClear(FormatAmount(FTotalClear));
    if (OnSetTotalOutstanding)
        OnSetTotalOutstanding(FormatAmount(FTotalOutstanding));
}

void TdmBankReconcile::SendOutBalance()
{
    if (!OnSetOutBalance || !TblBankReconcile.Active())
        return;
    // What is still to be explained: a statement of 4,900 against a book balance of 4,750 leaves
    // 150, and zero means the two agree.
    const Currency out = TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->AsCurrency() -
                         TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency();
    OnSetOutBalance(FormatAmount(out));
}

// A header merely open for edit already counts as pending, even if no value in it has changed.
bool TdmBankReconcile::HasPendingChanges() const
{
    const TDataSetState s = TblBankReconcile.State();
    return s == TDataSetState::dsEdit || s == TDataSetState::dsInsert || FMarksWritten;
}

// Takes the records out of edit first and then rolls back, which removes the marks, the links and
// a header posted by EnsureHeaderStored.
void TdmBankReconcile::DiscardChanges()
{
    if (TblBankRecDet.State() != TDataSetState::dsBrowse && TblBankRecDet.Active())
        TblBankRecDet.Cancel();
    if (TblBankReconcile.Active() && TblBankReconcile.State() != TDataSetState::dsBrowse)
        TblBankReconcile.Cancel();
    if (Transaction.InTransaction())
        Transaction.Rollback();
    if (TransLookUp.InTransaction())
        TransLookUp.Rollback();
    FMarksWritten = false;
}

// ---- saving

void TdmBankReconcile::ValidateClearedRows()
{
    // The statement date itself must pass the period check before any row is looked at.
    CheckTransactionPeriod(SQLMisc, S_DATE.Text(), nullptr, StatementDate(), false);
    const TDateTime statement = StatementDate();
    const int rows = TblBankRecDet.Active() ? TblBankRecDet.RecordCount() : 0;
    const int iClear = TblBankRecDet.FieldByName(QStringLiteral("CLEAR"))->Index();
    const int iRecon = TblBankRecDet.FieldByName(QStringLiteral("RECONDATE"))->Index();
    const int iDate = TblBankRecDet.FieldByName(QStringLiteral("INVDATE"))->Index();
    const int iPay = TblBankRecDet.FieldByName(QStringLiteral("PAYMENTDATE"))->Index();
    // An empty date does not count as after the statement.
    const auto after = [&](const Variant& v) { return !VarIsNullOrEmpty(v) && v.value<TDateTime>() > statement; };
    for (int r = 0; r < rows; ++r) {
        const Variant clear = TblBankRecDet.RowValue(r, iClear);
        // Looks only at rows this statement clears; those cleared at a later date are not part of
        // it.
        if (VarIsNullOrEmpty(clear) || clear.toInt() != 1 || after(TblBankRecDet.RowValue(r, iRecon)))
            continue;
        // A row is refused only when both its dates lie after the statement. For a statement of 31
        // January, a document dated 5 February with a payment date of 30 January passes.
        if (after(TblBankRecDet.RowValue(r, iDate)) && after(TblBankRecDet.RowValue(r, iPay))) {
            // Record numbers start at 1 while the loop counts from 0. The cursor is put on the
            // refused row so the clerk sees which one is meant.
            TblBankRecDet.SetRecNo(r + 1);
            if (OnFocusedClear)
                OnFocusedClear();
            throw Exception(S_BANKRECON.Text() + QStringLiteral(": ") +
                            Format(MSG_ERROR_UPDATEDATA_4.Text(), {S_INVDATE.Text(), ReportConst::STR_RECONCILEDATE.Text()}));
        }
    }
}

// Asks the database instead of the list. The query runs in the transaction of the marks, so those
// not yet committed are found too.
bool TdmBankReconcile::AnyCleared()
{
    TIBSQL& q = SQLMisc;
    q.Close();
    q.SetSQLText(QStringLiteral("select CLEAR from RECONCILEDET(:GLACCOUNT, :TODATE, 0, :RECONCILEID, 0) "
                                "where CLEAR in (1, -1)"));
    q.ParamByName(QStringLiteral("GLACCOUNT")).SetAsString(BankAccount());
    q.ParamByName(QStringLiteral("TODATE")).SetAsDate(StatementDate());
    q.ParamByName(QStringLiteral("RECONCILEID")).SetAsInteger(ReconcileID());
    q.ExecQuery();
    const bool any = !q.Eof();
    // SQLMisc is shared by many methods, so its result is closed before the next one uses it.
    q.Close();
    return any;
}

// Posts the header, checks it together with the marks, and commits. Both questions to the clerk
// come before the commit, so declining one leaves nothing stored for good.
void TdmBankReconcile::SaveReconcile()
{
    StartWork();
    try {
        // Only a header in edit can have been changed in the database by someone else; one still
        // being inserted has no stored balance to compare.
        if (TblBankReconcile.State() == TDataSetState::dsEdit)
            TakeBookBalanceAsStored();
        // Writes the header into the transaction, where the checks that follow work on it; other
        // users see nothing of it until the commit.
        if (TblBankReconcile.State() == TDataSetState::dsEdit || TblBankReconcile.State() == TDataSetState::dsInsert)
            TblBankReconcile.Post();
        ValidateClearedRows();
        if (!AnyCleared()) {
            if (OnFocusedClear)
                OnFocusedClear();
            // The question is asked only when a message handler is set. Without one, saving goes
            // on without asking, here and at the balance check below.
            if (OnErrorMessage &&
                MessageDlg(BankReconcileText::NOT_CLEARED.Text(), TMsgDlgType::mtConfirmation, mbYes | mbCancel) != mrYes)
                Abort();
            CheckTransactionPeriod(SQLMisc, S_DATE.Text(), nullptr, StatementDate(), false);
        }
        const Currency statement = TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->AsCurrency();
        const Currency book = TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency();
        // A difference does not forbid saving; it only needs the clerk's consent.
        if (statement != book) {
            if (OnFocusedBankAmount)
                OnFocusedBankAmount();
            if (OnErrorMessage && MessageDlg(BankReconcileText::BALANCE_DIFFERENT.Text(), TMsgDlgType::mtConfirmation,
                                             mbYes | mbCancel) != mrYes)
                Abort();
        }
    } catch (...) {
        // A refused check or a declined question leaves the reconciliation open and unsaved;
        // the header goes back into edit so that the clerk can go on.
        KeepHeaderEditing();
        throw;
    }
    try {
        if (Transaction.InTransaction())
            Transaction.Commit();
        // The next transaction starts at once, as the reconciliation stays on screen and further
        // work needs one.
        Transaction.StartTransaction();
    } catch (...) {
        // A commit the database refuses leaves the transaction as it was: the header and every
        // mark the list shows are still written in it, and the next save commits them. Rolled
        // back, the list would go on showing marks that are stored nowhere, and the next save
        // would store a reconciliation without them (or none at all).
        if (Transaction.InTransaction()) {
            KeepHeaderEditing();
            throw;
        }
        // Here the failed commit has ended the transaction, so a new one is started before the
        // error is passed on.
        Transaction.StartTransaction();
        throw;
    }
    // Reached only after a successful commit; after a refused one the marks still count as
    // pending.
    FMarksWritten = false;
    DoPlaySound();
}

void TdmBankReconcile::TakeBookBalanceAsStored()
{
    if (BankAccount().isEmpty())
        return;
    // Another clerk may have saved marks into this same reconciliation since it was read here
    // (its stored calculated balance is no longer the one read): the balance it is stored with
    // is then worked out again, under the row's lock, from the marks as the database holds them
    // (this clerk's own and those the other has committed), not carried on from the figure this
    // window kept, which would undo the other clerk's.
    try {
        // Setting the id to itself changes nothing but locks the row until the transaction ends.
        // If another clerk holds it, the statement fails at once and is reported as a lock
        // message.
        ExecSQLValues(SQLMisc, QStringLiteral("update RECONCILIATION set RECONCILEID = RECONCILEID where RECONCILEID = ?"),
                      {ReconcileID()});
        SQLMisc.Close();
    } catch (const std::exception& e) {
        SQLMisc.Close();
        if (IsRowLockConflict(e))
            throw Exception(MSG_CANNOT_LOCKED.Text());
        throw;
    }
    // Read only once the lock is held, so nobody can change the two figures between this reading
    // and the post.
    ExecSQLValues(SQLMisc, QStringLiteral("select BANKBOOKBALANCE, LASTBANKBALANCE from RECONCILIATION where RECONCILEID = ?"),
                  {ReconcileID()});
    const Variant stored = SQLMisc.Eof() ? Variant() : SQLMisc.Fields(0).AsVariant();
    const Variant storedStatement = SQLMisc.Eof() ? Variant() : SQLMisc.Fields(1).AsVariant();
    SQLMisc.Close();
    // The statement balance another clerk stored since stays, unless this clerk typed another.
    TField* statement = TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"));
    // Read as 1,000 and since stored as 1,200 by another clerk: a field still at 1,000 becomes
    // 1,200, while one typed to 1,100 stays.
    if (FStoredStatement && !VarIsNullOrEmpty(storedStatement) && brcAmount(storedStatement) != *FStoredStatement &&
        statement->AsCurrency() == *FStoredStatement)
        statement->SetAsCurrency(brcAmount(storedStatement));
    // An unchanged stored balance means the figure kept in this window still holds, and the costly
    // new reading is skipped.
    if (!FStoredBook || VarIsNullOrEmpty(stored) || brcAmount(stored) == *FStoredBook)
        return;
    // Reading the list again also renews FTotalClear, which the sum below needs.
    ReopenDetail();
    Currency previous, reconciled;
    GetReconciledBefore(BankAccount(), previous, reconciled);
    TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->SetAsCurrency(FTotalClear + reconciled);
}

// Remembers the two balances as stored, for TakeBookBalanceAsStored to tell whether someone else
// changed them. They are taken only in browse state, as in edit the fields may hold unsaved
// figures; otherwise they stay unset and no comparison is made.
void TdmBankReconcile::KeepStoredBookBalance()
{
    FStoredBook.reset();
    FStoredStatement.reset();
    if (TblBankReconcile.Active() && !TblBankReconcile.IsEmpty() &&
        TblBankReconcile.State() == TDataSetState::dsBrowse) {
        FStoredBook = TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->AsCurrency();
        FStoredStatement = TblBankReconcile.FieldByName(QStringLiteral("LASTBANKBALANCE"))->AsCurrency();
    }
}

// ---- events of other users

void TdmBankReconcile::RefreshFromEvent()
{
    if (!TblBankReconcile.Active() || BankAccount().isEmpty())
        return;
    // The list is read again even when the header is not being edited, so that documents of other
    // users appear in it.
    ReopenDetail();
    Currency previous, reconciled;
    GetReconciledBefore(BankAccount(), previous, reconciled);
    const TDataSetState s = TblBankReconcile.State();
    // Only a header being edited takes the new balance; one at rest keeps showing its stored
    // figure.
    if (s == TDataSetState::dsEdit || s == TDataSetState::dsInsert) {
        FInAccountChange = true;
        TblBankReconcile.FieldByName(QStringLiteral("BANKBOOKBALANCE"))->SetAsCurrency(FTotalClear + reconciled);
        FInAccountChange = false;
    }
}

void TdmBankReconcile::SuperEventEventAlert(const QString& name)
{
    static const QStringList documents{QStringLiteral("JOURNAL_VOUCHER"), QStringLiteral("AR_PAYMENT"),
                                       QStringLiteral("AR_INVOICE"), QStringLiteral("AP_INVOICE"),
                                       QStringLiteral("AP_CHEQUE")};
    if (documents.contains(name)) {
        // While refreshing is suspended a single flag stands for any number of events, since one
        // reading covers them all.
        if (FRefreshSuspended)
            FRefreshPending = true;
        else
            RefreshFromEvent();
    } else if (name == QLatin1String("GL_ACCOUNT")) {
        // The list has to be read again first, because the header's account is then compared with
        // the fresh one.
        QryBank.Close();
        QryBank.Open();
        ClearMissingLookupCode(QryBank, TblBankReconcile, *TblBankReconcile.FieldByName(QStringLiteral("GLACCOUNT")),
                               QString(), QStringLiteral("GLACCOUNT"));
    }
}
