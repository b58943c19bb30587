/*
 * Holds one journal voucher, other payment or other deposit as a header dataset and its line
 * dataset, built in code and shared by the three kinds. FKind selects the numbering, the SQL and
 * the rights; payments and deposits keep their bank account on line SEQ 0, which is hidden from
 * the lines. AttachDatabase must run before OpenVoucher, which loads a voucher or starts a new one
 * and then reports to the window through optional callbacks. Database events only set marks for
 * the open voucher; RefreshIfChanged acts on them later, when the header is not being edited.
 */
#include "ledger/JVDM.h"
#include "ledger/JVDMInternal.h"

#include "core/ActivityNumber.h"
#include "core/UtilityEvents.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "ledger/JVText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <iterator>

namespace {

// Every column carries the prefix "M.", which jvdmHeaderReturning strips to get the same list for
// a returning clause. A column added here also needs its field in CreateFields and its place in
// the insert and update texts.
const char* const jvdmHeaderColumns =
    "M.JVID, M.JVNUMBER, M.TRANSDATE, M.GLYEAR, M.GLPERIOD, M.SOURCE, M.TRANSTYPE, M.TRANSDESCRIPTION, "
    "M.JVAMOUNT, M.POSTED, M.AUTOREVERSED, M.GLHISTID, M.CHEQUENO, M.PAYEE, M.VOIDCHEQUE, M.TEMPLATEID, "
    "M.LOCKED_TIME, M.TRANSACTIONID, M.IMPORTEDTRANSACTIONID, M.BRANCHCODEID, M.RECURRINGID";

// Ends in a blank because a where clause is appended directly. The account is an inner join, as a
// line cannot do without one; person, department, project and currency are left joins, so a line
// without them still appears. DEBIT and CREDIT are the same amount with opposite signs, not stored
// columns.
const char* const jvdmLineColumns =
    "select D.JVID, D.SEQ, D.GLACCOUNT, D.GLAMOUNT, D.RATE, D.PRIMEAMOUNT, D.SUBSIDIARY, D.DESCRIPTION, "
    "D.DEPTID, D.PROJECTID, D.TXDATE, D.FIXASSETID, D.POSTED, D.RECONCILEID, D.GLAMOUNT DEBIT, "
    "-D.GLAMOUNT CREDIT, G.ACCOUNTNAME, G.ACCOUNTTYPE, G.CURRENCYID, P.NAME, P.PERSONNO, P.PERSONTYPE, "
    "DP.DEPTNO, PR.PROJECTNO, C.EXCHANGERATETYPE, C.CURRENCYNAME "
    "from JVDET D inner join GLACCNT G on G.GLACCOUNT = D.GLACCOUNT "
    "left join PERSONDATA P on P.ID = D.SUBSIDIARY "
    "left join DEPARTMENT DP on DP.DEPTID = D.DEPTID "
    "left join PROJECT PR on PR.PROJECTID = D.PROJECTID "
    "left join CURRENCY C on C.CURRENCYID = G.CURRENCYID ";

} // namespace

// The kind passed in is one higher than the JVKind value kept in FKind, so 1 becomes 0. A kind
// outside the range is reported before anything is chosen by it.
TdmJV::TdmJV(QObject* owner, int kind, int userID, int jvid, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorActivityDataModule(TDMPrerequisite{owner, database, transaction, userID, jvid}),
      FKind(kind - 1), FStartJVID(jvid), FPost(std::make_unique<TPost_JV>())
{
    if (FKind < JVKind::JournalVoucher || FKind > JVKind::Deposit)
        PostingAssert(QStringLiteral("Unknown Form Type (Source\\Ap\\JVDM)"));
    // The numbering class follows the kind, and the last branch can only mean a deposit after the
    // range check above.
    if (FKind == JVKind::JournalVoucher)
        FNumber = std::make_unique<TActivityNumber_JournalVoucher>();
    else if (FKind == JVKind::Payment)
        FNumber = std::make_unique<TActivityNumber_OtherPayment>();
    else
        FNumber = std::make_unique<TActivityNumber_OtherDeposit>();
    NumberByBankAccount = FKind != JVKind::JournalVoucher;
    DataModuleCreate(this);
    tblJV.SetName(QStringLiteral("tblJV"));
    tblJVDet.SetName(QStringLiteral("tblJVDet"));
    // The fields must exist before BindFieldRules, which looks each one up by name to attach its
    // handlers.
    CreateFields();
    BindFieldRules();
}

TdmJV::~TdmJV()
{
    // Set before the datasets are cancelled and closed, so that code run by their events can tell
    // that the module is going away.
    FDestroying = true;
    // Lines go before the header they belong to. Each dataset has its own try block, so a failure
    // in one does not keep the others open, and no exception leaves the destructor, which would
    // end the program.
    for (TDataSet* ds : {static_cast<TDataSet*>(&tblJVDet), static_cast<TDataSet*>(&tblJV),
                         static_cast<TDataSet*>(&qryBank), static_cast<TDataSet*>(&qryTemplate)}) {
        try {
            if (jvdmEditing(*ds))
                ds->Cancel();
            ds->Close();
        } catch (...) {
        }
    }
    try {
        // Only a transaction of the module's own is rolled back. One handed in from outside
        // belongs to the caller, who may still commit it.
        TIBTransaction* own = OutsideTransaction() ? nullptr : OwnTransaction();
        if (own && own->InTransaction())
            own->Rollback();
    } catch (...) {
    }
}

TIBSQL& TdmJV::Q()
{
    return Q(sqlMisc);
}

// Hands the statement out only once a transaction is running, so callers can execute on it at
// once. The version without a parameter gives the shared sqlMisc: one result must be read and
// closed before the next use.
TIBSQL& TdmJV::Q(TIBSQL& statement)
{
    StartTransactionIfNeeded();
    return statement;
}

// Takes the JVKind value itself, while the constructor takes it plus one. The current kind or a
// value out of range changes nothing. Column lists, where clauses and the rights' columns depend
// on the kind, so the statements and rights are set again.
void TdmJV::SetKind(int kind)
{
    if (kind == FKind || kind < JVKind::JournalVoucher || kind > JVKind::Deposit)
        return;
    FKind = kind;
    if (FKind == JVKind::JournalVoucher)
        FNumber = std::make_unique<TActivityNumber_JournalVoucher>();
    else if (FKind == JVKind::Payment)
        FNumber = std::make_unique<TActivityNumber_OtherPayment>();
    else
        FNumber = std::make_unique<TActivityNumber_OtherDeposit>();
    ConfigureStatements();
    LoadRights();
}

// ---- fields

void TdmJV::CreateFields()
{
    TDataSet& h = tblJV;
    h.AddField<TIntegerField>(QStringLiteral("JVID"));
    h.AddField<TStringField>(QStringLiteral("JVNUMBER"), 30);
    h.AddField<TDateField>(QStringLiteral("TRANSDATE"));
    h.AddField<TIntegerField>(QStringLiteral("GLYEAR"));
    h.AddField<TIntegerField>(QStringLiteral("GLPERIOD"));
    h.AddField<TStringField>(QStringLiteral("SOURCE"), 5);
    h.AddField<TStringField>(QStringLiteral("TRANSTYPE"), 5);
    h.AddField<TStringField>(QStringLiteral("TRANSDESCRIPTION"), 2000);
    h.AddField<TBCDField>(QStringLiteral("JVAMOUNT"))->SetDisplayFormat(QStringLiteral("#,##0.####"));
    h.AddField<TSmallintField>(QStringLiteral("POSTED"));
    h.AddField<TSmallintField>(QStringLiteral("AUTOREVERSED"));
    h.AddField<TIntegerField>(QStringLiteral("GLHISTID"));
    h.AddField<TStringField>(QStringLiteral("CHEQUENO"), 30);
    h.AddField<TStringField>(QStringLiteral("PAYEE"), 240);
    h.AddField<TSmallintField>(QStringLiteral("VOIDCHEQUE"));
    h.AddField<TIntegerField>(QStringLiteral("TEMPLATEID"));
    h.AddField<TDateField>(QStringLiteral("LOCKED_TIME"));
    h.AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
    h.AddField<TIntegerField>(QStringLiteral("IMPORTEDTRANSACTIONID"));
    h.AddField<TIntegerField>(QStringLiteral("BRANCHCODEID"));
    h.AddField<TIntegerField>(QStringLiteral("RECURRINGID"));
    // These three are not columns of JV: for payments and deposits they come from the bank line
    // SEQ 0 and its account, for journal vouchers they are null. The header SQL must therefore
    // always supply them under these names.
    h.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30);
    h.AddField<TIntegerField>(QStringLiteral("CURRENCYID"));
    h.AddField<TIntegerField>(QStringLiteral("EXCHANGERATETYPE"));

    TDataSet& d = tblJVDet;
    d.AddField<TIntegerField>(QStringLiteral("JVID"));
    d.AddField<TIntegerField>(QStringLiteral("SEQ"));
    d.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30)->SetDisplayLabel(JVText::ACCOUNT_NO_LABEL.Text());
    d.AddField<TBCDField>(QStringLiteral("GLAMOUNT"));
    d.AddField<TBCDField>(QStringLiteral("RATE"))->SetDisplayLabel(JVText::RATE_LABEL.Text());
    d.AddField<TBCDField>(QStringLiteral("PRIMEAMOUNT"))->SetDisplayLabel(JVText::PRIME_AMOUNT_LABEL.Text());
    d.AddField<TIntegerField>(QStringLiteral("SUBSIDIARY"));
    d.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 80)->SetDisplayLabel(JVText::MEMO_LABEL.Text());
    d.AddField<TIntegerField>(QStringLiteral("DEPTID"));
    d.AddField<TIntegerField>(QStringLiteral("PROJECTID"));
    d.AddField<TDateField>(QStringLiteral("TXDATE"));
    d.AddField<TIntegerField>(QStringLiteral("FIXASSETID"));
    d.AddField<TSmallintField>(QStringLiteral("POSTED"));
    d.AddField<TIntegerField>(QStringLiteral("RECONCILEID"));
    // Both have change handlers of their own, so a side can be typed into, but what they display
    // is worked out from GLAMOUNT by the text handler below.
    d.AddField<TBCDField>(QStringLiteral("DEBIT"))->SetDisplayLabel(S_DEBIT.Text());
    d.AddField<TBCDField>(QStringLiteral("CREDIT"))->SetDisplayLabel(S_CREDIT.Text());
    d.AddField<TStringField>(QStringLiteral("ACCOUNTNAME"), 60)->SetDisplayLabel(JVText::ACCOUNT_NAME_LABEL.Text());
    d.AddField<TSmallintField>(QStringLiteral("ACCOUNTTYPE"));
    d.AddField<TIntegerField>(QStringLiteral("CURRENCYID"));
    d.AddField<TStringField>(QStringLiteral("NAME"), 60);
    d.AddField<TStringField>(QStringLiteral("PERSONNO"), 30)->SetDisplayLabel(JVText::SUB_LEDGER_LABEL.Text());
    d.AddField<TSmallintField>(QStringLiteral("PERSONTYPE"));
    d.AddField<TStringField>(QStringLiteral("DEPTNO"), 30)->SetDisplayLabel(JVText::DEPARTMENT_LABEL.Text());
    d.AddField<TStringField>(QStringLiteral("PROJECTNO"), 30)->SetDisplayLabel(JVText::PROJECT_LABEL.Text());
    d.AddField<TIntegerField>(QStringLiteral("EXCHANGERATETYPE"));
    d.AddField<TStringField>(QStringLiteral("CURRENCYNAME"), 30);
    // The column tags the searches of the form know: 1 department, 2 project, 4 account, 5 subsidiary.
    d.FieldByName(QStringLiteral("DEPTNO"))->SetTag(1);
    d.FieldByName(QStringLiteral("PROJECTNO"))->SetTag(2);
    d.FieldByName(QStringLiteral("GLACCOUNT"))->SetTag(4);
    d.FieldByName(QStringLiteral("PERSONNO"))->SetTag(5);

    // Debit shows the base amount of a debit line, credit that of a credit line.
    const auto sideText = [](bool debitSide) {
        // The side is captured by value, so one function serves both columns. Each reads GLAMOUNT
        // of the same row: with -250 the debit cell is empty and the credit cell shows 250,
        // without the sign.
        return [debitSide](TField* sender, QString& text, bool displayText) {
            const TField* amount = sender->DataSet()->FieldByName(QStringLiteral("GLAMOUNT"));
            if (amount->IsNull()) {
                text.clear();
                return;
            }
            const Currency a = amount->AsCurrency();
            // Zero counts as a debit, so a line with amount 0 shows 0 under debit and nothing
            // under credit. A null amount leaves both empty and was dealt with above.
            const bool isDebit = a >= Currency();
            if (isDebit != debitSide) {
                text.clear();
                return;
            }
            const Currency shown = jvdmAbs(a);
            // The mask with thousands separators is for display only; when the text is asked for
            // editing, it comes without the mask.
            text = displayText ? FormatCurrUnits(QStringLiteral("#,##0.####"), shown.Raw(), FormatSettings())
                               : shown.ToString();
        };
    };
    d.FieldByName(QStringLiteral("DEBIT"))->OnGetText = sideText(true);
    d.FieldByName(QStringLiteral("CREDIT"))->OnGetText = sideText(false);
    for (const char* name : {"RATE", "PRIMEAMOUNT"})
        d.FieldByName(QString::fromLatin1(name))->SetDisplayFormat(QStringLiteral("#,##0.####"));
}

// The header as the refresh reads it, returned by its update: the bank account of payments and
// deposits and its currency from their bank line (written before the header at a save).
static QString jvdmHeaderReturning(bool bankKind)
{
    // Within a returning clause the table has no alias M, so the prefix is removed from the shared
    // column list.
    const QString columns = QString::fromLatin1(jvdmHeaderColumns).remove(QStringLiteral("M."));
    // A journal voucher has no bank account. The casts give the nulls a type and the names the
    // header fields expect, so the row has the same shape for all kinds.
    if (!bankKind)
        return columns + QStringLiteral(", cast(null as varchar(30)) GLACCOUNT, cast(null as integer) CURRENCYID, "
                                        "cast(null as integer) EXCHANGERATETYPE");
    // A returning clause cannot join, so each bank value is fetched by a subselect tied to the
    // updated row through JV.JVID.
    const QString bankLine = QStringLiteral("from JVDET D left join GLACCNT G on G.GLACCOUNT = D.GLACCOUNT left join "
                                            "CURRENCY C on C.CURRENCYID = G.CURRENCYID where D.JVID = JV.JVID and D.SEQ = 0");
    // One arg call is enough, since QString replaces every occurrence of %1 with the bank line
    // text.
    return columns + QStringLiteral(", (select D.GLACCOUNT %1) GLACCOUNT, (select G.CURRENCYID %1) CURRENCYID, "
                                    "(select C.EXCHANGERATETYPE %1) EXCHANGERATETYPE")
                         .arg(bankLine);
}

// Must run again whenever FKind changes, and before parameters are set, because the parameters
// come from these texts.
void TdmJV::ConfigureStatements()
{
    const bool bankKind = FKind != JVKind::JournalVoucher;
    // The left joins keep the header even when its bank line is missing; an inner join would make
    // such a voucher look as if it did not exist.
    const QString headerSelect =
        bankKind ? QStringLiteral("select %1, D.GLACCOUNT, G.CURRENCYID, C.EXCHANGERATETYPE from JV M "
                                  "left join JVDET D on D.JVID = M.JVID and D.SEQ = 0 "
                                  "left join GLACCNT G on G.GLACCOUNT = D.GLACCOUNT "
                                  "left join CURRENCY C on C.CURRENCYID = G.CURRENCYID where M.JVID = :JVID")
                           .arg(QString::fromLatin1(jvdmHeaderColumns))
                 : QStringLiteral("select %1, cast(null as varchar(30)) GLACCOUNT, cast(null as integer) CURRENCYID, "
                                  "cast(null as integer) EXCHANGERATETYPE from JV M where M.JVID = :JVID")
                           .arg(QString::fromLatin1(jvdmHeaderColumns));
    tblJV.SetSelectSQL(headerSelect);
    tblJV.SetRefreshSQL(headerSelect);
    tblJV.SetInsertSQL(QStringLiteral(
        "insert into JV (JVID, JVNUMBER, TRANSDATE, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDESCRIPTION, JVAMOUNT, "
        "POSTED, AUTOREVERSED, GLHISTID, CHEQUENO, PAYEE, VOIDCHEQUE, TEMPLATEID, LOCKED_TIME, TRANSACTIONID, "
        "IMPORTEDTRANSACTIONID, BRANCHCODEID, RECURRINGID) values (:JVID, :JVNUMBER, :TRANSDATE, :GLYEAR, :GLPERIOD, "
        ":SOURCE, :TRANSTYPE, :TRANSDESCRIPTION, :JVAMOUNT, :POSTED, :AUTOREVERSED, :GLHISTID, :CHEQUENO, :PAYEE, "
        ":VOIDCHEQUE, :TEMPLATEID, :LOCKED_TIME, :TRANSACTIONID, :IMPORTEDTRANSACTIONID, :BRANCHCODEID, :RECURRINGID) "
        // The new header as the refresh reads it: a new voucher has no bank line yet, so the
        // bank account and its currency are empty either way.
        "returning JVID, JVNUMBER, TRANSDATE, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDESCRIPTION, JVAMOUNT, POSTED, "
        "AUTOREVERSED, GLHISTID, CHEQUENO, PAYEE, VOIDCHEQUE, TEMPLATEID, LOCKED_TIME, TRANSACTIONID, "
        "IMPORTEDTRANSACTIONID, BRANCHCODEID, RECURRINGID, cast(null as varchar(30)) GLACCOUNT, "
        "cast(null as integer) CURRENCYID, cast(null as integer) EXCHANGERATETYPE"));
    // IMPORTEDTRANSACTIONID is written by the insert only, so an edit of that field is not stored
    // by this update. OLD_JVID is the key as it was read.
    tblJV.SetModifySQL(QStringLiteral(
        "update JV set JVNUMBER = :JVNUMBER, TRANSDATE = :TRANSDATE, GLYEAR = :GLYEAR, GLPERIOD = :GLPERIOD, "
        "SOURCE = :SOURCE, TRANSTYPE = :TRANSTYPE, TRANSDESCRIPTION = :TRANSDESCRIPTION, JVAMOUNT = :JVAMOUNT, "
        "POSTED = :POSTED, AUTOREVERSED = :AUTOREVERSED, GLHISTID = :GLHISTID, CHEQUENO = :CHEQUENO, PAYEE = :PAYEE, "
        "VOIDCHEQUE = :VOIDCHEQUE, TEMPLATEID = :TEMPLATEID, LOCKED_TIME = :LOCKED_TIME, "
        "TRANSACTIONID = :TRANSACTIONID, BRANCHCODEID = :BRANCHCODEID, RECURRINGID = :RECURRINGID "
        "where JVID = :OLD_JVID returning %1")
                            .arg(jvdmHeaderReturning(bankKind)));
    tblJV.SetDeleteSQL(QStringLiteral("delete from JV where JVID = :OLD_JVID"));

    // For payments and deposits the bank line SEQ 0 is left out, as the header already shows its
    // account. A journal voucher has no such line and shows every line, SEQ 0 included.
    const QString lineSelect = QString::fromLatin1(jvdmLineColumns) +
                               (bankKind ? QStringLiteral("where D.JVID = :JVID and D.SEQ <> 0 order by D.SEQ")
                                         : QStringLiteral("where D.JVID = :JVID order by D.SEQ"));
    tblJVDet.SetSelectSQL(lineSelect);
    tblJVDet.SetRefreshSQL(QString::fromLatin1(jvdmLineColumns) + QStringLiteral("where D.JVID = :JVID and D.SEQ = :SEQ"));
    // The insert returns the line as the refresh reads it (the same columns under the same
    // names), so that a posted line is not read again; the account's name, type and currency
    // are those the line took from its account as it was entered (set again before the post),
    // and a subsidiary, department or project is looked up only when the line names one.
    tblJVDet.SetInsertKeepsFields({QStringLiteral("ACCOUNTNAME"), QStringLiteral("ACCOUNTTYPE"),
                                   QStringLiteral("CURRENCYID"), QStringLiteral("EXCHANGERATETYPE"),
                                   QStringLiteral("CURRENCYNAME")});
    // POSTED is stored as a literal 0, whatever the field holds, so a line always enters the table
    // unposted; only the update writes the field's value. The iif tests spare the lookup for lines
    // without subsidiary, department or project.
    tblJVDet.SetInsertSQL(QStringLiteral(
        "insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, SUBSIDIARY, DESCRIPTION, DEPTID, "
        "PROJECTID, TXDATE, FIXASSETID, POSTED, RECONCILEID) values (:JVID, :SEQ, :GLACCOUNT, :GLAMOUNT, :RATE, "
        ":PRIMEAMOUNT, :SUBSIDIARY, :DESCRIPTION, :DEPTID, :PROJECTID, :TXDATE, :FIXASSETID, 0, :RECONCILEID) "
        "returning JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, SUBSIDIARY, DESCRIPTION, DEPTID, PROJECTID, "
        "TXDATE, FIXASSETID, POSTED, RECONCILEID, GLAMOUNT DEBIT, -GLAMOUNT CREDIT, "
        "iif(JVDET.SUBSIDIARY is null, null, (select P.NAME from PERSONDATA P where P.ID = JVDET.SUBSIDIARY)) NAME, "
        "iif(JVDET.SUBSIDIARY is null, null, (select P.PERSONNO from PERSONDATA P where P.ID = JVDET.SUBSIDIARY)) "
        "PERSONNO, "
        "iif(JVDET.SUBSIDIARY is null, null, (select P.PERSONTYPE from PERSONDATA P where P.ID = JVDET.SUBSIDIARY)) "
        "PERSONTYPE, "
        "iif(JVDET.DEPTID is null, null, (select DP.DEPTNO from DEPARTMENT DP where DP.DEPTID = JVDET.DEPTID)) DEPTNO, "
        "iif(JVDET.PROJECTID is null, null, (select PR.PROJECTNO from PROJECT PR where PR.PROJECTID = "
        "JVDET.PROJECTID)) PROJECTNO"));
    // The row is found by the old sequence number, which allows SEQ itself to be changed by the
    // same update.
    tblJVDet.SetModifySQL(QStringLiteral(
        "update JVDET set SEQ = :SEQ, GLACCOUNT = :GLACCOUNT, GLAMOUNT = :GLAMOUNT, RATE = :RATE, "
        "PRIMEAMOUNT = :PRIMEAMOUNT, SUBSIDIARY = :SUBSIDIARY, DESCRIPTION = :DESCRIPTION, DEPTID = :DEPTID, "
        "PROJECTID = :PROJECTID, TXDATE = :TXDATE, FIXASSETID = :FIXASSETID, POSTED = :POSTED, "
        "RECONCILEID = :RECONCILEID where JVID = :OLD_JVID and SEQ = :OLD_SEQ"));
    tblJVDet.SetDeleteSQL(QStringLiteral("delete from JVDET where JVID = :OLD_JVID and SEQ = :OLD_SEQ"));

    // The first part lists accounts that are not suspended and have no sub-accounts: in the tree
    // bounds, Lft 4 and Rgt 5 mark such an account, Lft 4 and Rgt 9 one with others below it. The
    // second part adds the accounts this voucher already uses, even if they would no longer
    // qualify, so its own account stays in the list. The union drops duplicates; the order is by
    // name.
    qryBank.SetSQLText(QStringLiteral(
        "select GLACCOUNT, ACCOUNTNAME from GLACCNT where ACCOUNTTYPE = 7 and (Rgt - Lft) = 1 and "
        "coalesce(SUSPENDED, 0) = 0 union select G.GLACCOUNT, G.ACCOUNTNAME from GLACCNT G inner join JVDET D on "
        "D.GLACCOUNT = G.GLACCOUNT where G.ACCOUNTTYPE = 7 and D.JVID = :ID order by 2"));
    qryTemplate.SetSQLText(QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = :TT "
                                          "order by TEMPLATEID"));
}

void TdmJV::BindFieldRules()
{
    // This method needs the fields made by CreateFields. The handlers capture this, so they are
    // valid only as long as the module lives.
    tblJV.OnNewRecord = [this](TDataSet*) { HeaderNewRecord(); };
    tblJV.BeforeEdit = [this](TDataSet*) { HeaderBeforeEdit(); };
    tblJV.BeforePost = [this](TDataSet*) { HeaderBeforePost(); };
    tblJV.AfterOpen = [this](TDataSet*) { HeaderAfterOpen(); };

    tblJV.OnPostError = [this](TDataSet*, EDatabaseError& e, TDataAction& action) { HeaderPostError(e, action); };
    tblJV.FieldByName(QStringLiteral("TRANSDATE"))->OnChange = [this](TField*) { TransDateChange(); };
    tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->OnChange = [this](TField*) { BankAccountChange(); };
    // Another template lays the window out anew.
    tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->OnChange = [this](TField*) {
        // While OpenVoucher loads the header the template does not count as changed by the user;
        // HeaderAfterOpen asks for the layout once loading is over.
        if (!FOpening && OnDoTemplate)
            OnDoTemplate(this);
    };
    tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->OnValidate = [this](TField*) { BankAccountValidate(); };
    tblJV.FieldByName(QStringLiteral("JVNUMBER"))->OnValidate = [](TField* f) {
        CheckRejectedChars(f->AsString(), Str_Number.Text());
    };

    tblJVDet.BeforeInsert = [this](TDataSet*) { LineBeforeChange(); };
    // An edit runs the check shared with insert and delete first and its own preparation second,
    // so LineBeforeEdit is not reached when the shared check throws.
    tblJVDet.BeforeEdit = [this](TDataSet*) {
        LineBeforeChange();
        LineBeforeEdit();
    };
    // A new line has no earlier amounts, so the marks left by the line edited before must be
    // cleared; otherwise its old figures would be taken for those of the new line.
    tblJVDet.AfterInsert = [this](TDataSet*) {
        FMarks.OldBase = Currency();
        FMarks.OldPrime = Currency();
        FMarks.LineWasPosted = false;
        FCheckHomeRate = false;
    };
    tblJVDet.BeforePost = [this](TDataSet*) { LineBeforePost(); };
    tblJVDet.AfterPost = [this](TDataSet*) { LineAfterPost(); };
    // As with an edit, the shared check comes first, and a refusal there keeps LineBeforeDelete
    // from running.
    tblJVDet.BeforeDelete = [this](TDataSet*) {
        LineBeforeChange();
        LineBeforeDelete();
    };
    tblJVDet.AfterDelete = [this](TDataSet*) { LineAfterDelete(); };
    tblJVDet.AfterCancel = [this](TDataSet*) { LineAfterCancel(); };
    tblJVDet.OnPostError = [this](TDataSet*, EDatabaseError& e, TDataAction& action) { LinePostError(e, action); };
    // Looks the field up once while binding; the lambda itself is only used inside this method.
    const auto field = [this](const char* name) { return tblJVDet.FieldByName(QString::fromLatin1(name)); };
    field("GLACCOUNT")->OnChange = [this](TField*) { AccountChange(); };
    field("GLACCOUNT")->OnValidate = [this](TField*) { AccountValidate(); };
    field("PERSONNO")->OnChange = [this](TField*) { PersonNoChange(); };
    field("PERSONNO")->OnValidate = [this](TField*) { PersonNoValidate(); };
    field("SUBSIDIARY")->OnChange = [this](TField*) { SubsidiaryChange(); };
    field("DEPTNO")->OnChange = [this](TField*) { DeptNoChange(); };
    field("DEPTNO")->OnValidate = [this](TField*) { DeptNoValidate(); };
    field("PROJECTNO")->OnChange = [this](TField*) { ProjectNoChange(); };
    field("PROJECTNO")->OnValidate = [this](TField*) { ProjectNoValidate(); };
    field("GLAMOUNT")->OnChange = [this](TField*) { GLAmountChange(); };
    field("PRIMEAMOUNT")->OnChange = [this](TField*) { PrimeAmountChange(); };
    field("RATE")->OnChange = [this](TField*) { RateChange(); };
    field("DEBIT")->OnChange = [this](TField*) { DebitChange(); };
    field("CREDIT")->OnChange = [this](TField*) { CreditChange(); };
}

// ---- attach, rights, open

void TdmJV::AttachDatabase()
{
    // The transaction has to be settled first, because every dataset and statement below is tied
    // to the active one.
    SetupTransaction();
    TIBTransaction* tr = ActiveTransaction();
    for (TIBCustomDataSet* ds : {static_cast<TIBCustomDataSet*>(&tblJV), static_cast<TIBCustomDataSet*>(&tblJVDet),
                                 static_cast<TIBCustomDataSet*>(&qryBank), static_cast<TIBCustomDataSet*>(&qryTemplate)}) {
        ds->SetDatabase(Database());
        ds->SetTransaction(tr);
    }
    for (TIBSQL* q : {&sqlMisc, &sqlKeys, &sqlAccount, &sqlHistory}) {
        q->SetDatabase(Database());
        q->SetTransaction(tr);
    }
    // Texts before parameters: TT and ID below can only be set once the SQL that names them is in
    // place. Rights and home currency are read through sqlMisc, which was connected just above.
    ConfigureStatements();
    LoadRights();
    FHomeCurrencyID = ReadHomeCurrency();
    // Template types run parallel to the kinds, starting at 14: a kind of 1 lists the templates of
    // type 15.
    qryTemplate.ParamByName(QStringLiteral("TT")).SetAsInteger(14 + FKind);
    qryTemplate.Open();
    // With -1, the key used for a voucher not yet stored, the list starts without accounts of a
    // particular voucher. OpenVoucher reopens it with the real key.
    qryBank.ParamByName(QStringLiteral("ID")).SetAsInteger(-1);
    qryBank.Open();
    // Events are wanted only when IsRegisterEvent is set, and the test for an existing object
    // keeps a second attach from registering twice. The object has the module as its owner.
    if (IsRegisterEvent && !SuperEvent) {
        SuperEvent = new TIBEvents(this);
        SuperEvent->SetDatabase(Database());
        SuperEvent->SetEvents({QStringLiteral("ACCOUNTCURRENCYCHANGE"), QStringLiteral("COMPANY"),
                               QStringLiteral("DEPARTMENT"), QStringLiteral("GL_ACCOUNT"),
                               QStringLiteral("GLACCOUNTCHANGE"), QStringLiteral("PERSON_DATA"),
                               QStringLiteral("PERSONCURRENCYCHANGE"), QStringLiteral("PROJECTDATA"),
                               QStringLiteral("TEMPLATE")});
        SuperEvent->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
        SuperEvent->RegisterEvents();
    }
}

// Sums up what matters to the lines as currency, suspended and has sub-accounts. An active account
// in currency 3 with sub-accounts gives "3|0|1"; a deleted one gives "<gone>". FHomeCurrencyID
// must be read beforehand, as it stands in for a missing currency.
QString TdmJV::AccountState(const QString& account)
{
    // On a statement of its own: an event may come while the module's statement is in use.
    StartTransactionIfNeeded();
    TIBSQL q;
    q.SetDatabase(Database());
    q.SetTransaction(ActiveTransaction());
    ExecSQLValues(q, QStringLiteral("select g.CURRENCYID, coalesce(g.SUSPENDED, 0), "
                                    "(select count(*) from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT) "
                                    "from GLACCNT g where g.GLACCOUNT = ?"),
                  {account});
    QString state = QStringLiteral("<gone>");
    // An account naming no currency keeps its lines in the home currency: naming the home
    // currency later changes nothing for them.
    if (!q.Eof())
        state = QStringLiteral("%1|%2|%3")
                    .arg(q.Fields(0).IsNull() ? FHomeCurrencyID : q.Fields(0).AsInteger())
                    .arg(q.Fields(1).AsInteger() != 0 ? 1 : 0)
                    .arg(q.Fields(2).AsInteger() > 0 ? 1 : 0);
    q.Close();
    return state;
}

void TdmJV::RegisterVoucherEvents()
{
    // The recorded states belong to the voucher shown before and would be compared with the wrong
    // accounts if kept.
    FAccountStates.clear();
    if (!SuperEvent)
        return;
    // The names tied to the former voucher and its accounts have to go before the list is read
    // below, or they would pile up from voucher to voucher.
    UnregisterRecordEvents(SuperEvent, QStringLiteral("JOURNAL_VOUCHER"));
    UnregisterRecordEvents(SuperEvent, QStringLiteral("GL_ACCOUNT"));
    QStringList names = SuperEvent->Events();
    // Compares without regard to case, so a name that is already listed is not added a second
    // time.
    const auto add = [&names](const QString& name) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    // A new voucher has no key and no stored lines, so it listens to nothing beyond the general
    // events.
    if (FJVID > 0) {
        add(QStringLiteral("JOURNAL_VOUCHER%1").arg(FJVID));
        TIBSQL& q = Q();
        // Distinct, as several lines may use one account. The bank line is included, so a change
        // of a payment's own bank account is noticed too.
        ExecSQLValues(q, QStringLiteral("select distinct GLACCOUNT from JVDET where JVID = ?"), {FJVID});
        QStringList accounts;
        while (!q.Eof()) {
            accounts << q.Fields(0).AsString();
            q.Next();
        }
        q.Close();
        for (const QString& account : accounts) {
            add(QStringLiteral("GL_ACCOUNT") + account);
            // The state at opening is kept as the yardstick: EventAlert compares the account's
            // later state with it and ignores changes that leave it equal.
            FAccountStates.insert(account, AccountState(account));
        }
    }
    SuperEvent->SetEvents(names);
    if (!SuperEvent->Registered())
        SuperEvent->RegisterEvents();
}

// Builds one text from the stored header and lines, so that two readings can be compared as
// strings. It reads the database, not the datasets, and unsaved edits do not show in it. A new
// voucher gives an empty text.
QString TdmJV::StoredSignature()
{
    if (FJVID <= 0)
        return QString();
    // Every column the voucher's save writes back, so that another user's change of any of them
    // is told from the module's own save; the lock's time changes with every edit and is left out.
    static const char* const headerColumns[] = {"JVNUMBER", "TRANSDATE", "GLYEAR", "GLPERIOD", "SOURCE", "TRANSTYPE",
                                                "TRANSDESCRIPTION", "JVAMOUNT", "POSTED", "AUTOREVERSED", "GLHISTID",
                                                "CHEQUENO", "PAYEE", "VOIDCHEQUE", "TEMPLATEID", "TRANSACTIONID",
                                                "BRANCHCODEID", "RECURRINGID"};
    // The sequence number is part of the line, so a mere reordering of lines also counts as a
    // change.
    static const char* const lineColumns[] = {"SEQ", "GLACCOUNT", "GLAMOUNT", "RATE", "PRIMEAMOUNT", "SUBSIDIARY",
                                              "DESCRIPTION", "DEPTID", "PROJECTID", "TXDATE", "FIXASSETID", "POSTED",
                                              "RECONCILEID"};
    const auto columnList = [](const auto& columns) {
        QStringList names;
        for (const char* c : columns)
            names << QString::fromLatin1(c);
        return names.join(QStringLiteral(", "));
    };
    QStringList parts;
    TIBSQL& q = Q();
    // Null is written as a word of its own, which keeps it apart from an empty text. The bar after
    // each line marks where a row ends, and the statement is closed so the next query can use it.
    const auto readRows = [&parts, &q](int columns, bool lines) {
        while (!q.Eof()) {
            for (int i = 0; i < columns; ++i)
                parts << (q.Fields(i).IsNull() ? QStringLiteral("<null>") : q.Fields(i).AsString());
            if (lines)
                parts << QStringLiteral("|");
            q.Next();
        }
        q.Close();
    };
    ExecSQLValues(q, QStringLiteral("select %1 from JV where JVID = ?").arg(columnList(headerColumns)), {FJVID});
    // A deleted voucher gets its own mark, so its signature differs from any taken while it
    // existed. The call that follows then finds no rows and only closes the statement.
    if (q.Eof())
        parts << QStringLiteral("<gone>");
    readRows(int(std::size(headerColumns)), false);
    // The fixed order is needed: the same lines returned in another order would look like a
    // change.
    ExecSQLValues(q, QStringLiteral("select %1 from JVDET where JVID = ? order by SEQ").arg(columnList(lineColumns)),
                  {FJVID});
    readRows(int(std::size(lineColumns)), true);
    // The unit separator keeps neighbouring values apart. Without it "AB" and "C" would read the
    // same as "A" and "BC".
    return parts.join(QChar(0x1F));
}

// Changes of the open voucher or its accounts are only marked here, because an event can arrive in
// the middle of an edit; RefreshIfChanged does the reloading. Changes of lookup data are dealt
// with at once.
void TdmJV::EventAlert(const QString& eventName)
{
    const QString name = eventName.toUpper();
    const auto editing = [](const TDataSet& ds) {
        return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
    };
    if (name == QLatin1String("COMPANY")) {
        if (OnVisibleMultiDeptProject)
            OnVisibleMultiDeptProject(this);
    } else if (name == QLatin1String("TEMPLATE")) {
        // Reopened first, so that the check of the header's template works on the current list.
        // The template for the kind is passed along as the value to fall back on.
        qryTemplate.Close();
        qryTemplate.Open();
        ClearMissingLookupID(qryTemplate, tblJV, *tblJV.FieldByName(QStringLiteral("TEMPLATEID")),
                             FPost->GetTemplateForType(Q(), FKind), QStringLiteral("TEMPLATEID"));
    } else if (name == QLatin1String("GL_ACCOUNT")) {
        qryBank.Close();
        qryBank.Open();
        // Only payments and deposits have a bank account in the header; for a journal voucher the
        // field is always null.
        if (FKind != JVKind::JournalVoucher)
            ClearMissingLookupCode(qryBank, tblJV, *tblJV.FieldByName(QStringLiteral("GLACCOUNT")), QString(),
                                   QStringLiteral("GLACCOUNT"));
    } else if (name == QLatin1String("DEPARTMENT") || name == QLatin1String("PROJECTDATA") ||
               name == QLatin1String("PERSON_DATA")) {
        // Only the line being edited or inserted can hold a choice that is not stored yet;
        // otherwise there is nothing to check.
        if (!editing(tblJVDet))
            return;
        TIBSQL& q = Q();
        if (name == QLatin1String("DEPARTMENT"))
            ClearMissingLookupRow(q, tblJVDet, *tblJVDet.FieldByName(QStringLiteral("DEPTID")),
                                  tblJVDet.FieldByName(QStringLiteral("DEPTNO")), 0, QString(),
                                  QStringLiteral("Department"), QStringLiteral("DeptID"));
        else if (name == QLatin1String("PROJECTDATA"))
            ClearMissingLookupRow(q, tblJVDet, *tblJVDet.FieldByName(QStringLiteral("PROJECTID")),
                                  tblJVDet.FieldByName(QStringLiteral("PROJECTNO")), 0, QString(),
                                  QStringLiteral("Project"), QStringLiteral("ProjectID"));
        else
            ClearMissingLookupRow(q, tblJVDet, *tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY")),
                                  tblJVDet.FieldByName(QStringLiteral("PERSONNO")), 0, QString(),
                                  QStringLiteral("PersonData"), QStringLiteral("ID"));
    } else if (name == QLatin1String("ACCOUNTCURRENCYCHANGE") || name == QLatin1String("PERSONCURRENCYCHANGE")) {
        // Nothing is reloaded for this; the mark stays until a voucher is opened, and
        // RefreshIfChanged carries it over its own reopening.
        CurrencyChanged = true;
    } else if (FJVID > 0 && name == QStringLiteral("JOURNAL_VOUCHER%1").arg(FJVID)) {
        FHeaderChanged = true;
    } else if (name.startsWith(QLatin1String("GL_ACCOUNT")) && name.size() > 10) {
        // Any change of the account's row is announced (the next cheque number of a bank, the
        // tree bounds when a sub-account is added elsewhere): only one that makes the lines
        // invalid counts.
        const QString account = eventName.mid(10);
        // An account the voucher did not use when it was opened has no recorded state and is
        // passed over.
        if (FAccountStates.contains(account) && AccountState(account) != FAccountStates.value(account))
            FLinesChanged = true;
    }
}

// Returns true only when the voucher was really opened anew. While the header is being edited it
// does nothing and leaves the marks set, so a later call in browse state still acts on them.
bool TdmJV::RefreshIfChanged()
{
    if (FRefreshing || tblJV.State() != TDataSetState::dsBrowse || (!FHeaderChanged && !FLinesChanged))
        return false;
    // The module's own save raises the voucher's event too: a voucher stored as it was opened
    // was not changed by anyone else.
    if (FHeaderChanged && !FLinesChanged && StoredSignature() == FOpenedSignature) {
        FHeaderChanged = false;
        return false;
    }
    // Keeps a second call from starting another refresh while the message is on screen or the
    // voucher is reopening; such a call returns at the first test.
    JvdmGuard refreshing(FRefreshing);
    if (InformRefreshToUser) {
        if (FHeaderChanged)
            ShowTransactionChangedMsg(parent());
        else
            ShowAccountChangedMsg(parent());
    }
    // Remembers the line by its sequence number, as reopening loses the position; -1 means there
    // was no line to return to. If the line is gone, Locate simply does not find it.
    const int seq = tblJVDet.Active() && !tblJVDet.IsEmpty() ? tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger() : -1;
    // OpenVoucher clears this mark at its end, but a currency change announced earlier is still
    // news to the window, so it is put back afterwards.
    const bool currencyChanged = CurrencyChanged;
    OpenVoucher(FJVID);
    CurrencyChanged = currencyChanged;
    if (seq >= 0)
        tblJVDet.Locate(QStringLiteral("SEQ"), Variant(seq), 0);
    return true;
}

void TdmJV::LoadRights()
{
    // With all rights granted the user table is not asked at all.
    if (GrantAllRights) {
        FRightCreate = FRightEdit = FRightPrint = true;
        return;
    }
    // Indexed by FKind, so the order must stay journal voucher, payment, deposit. The names go
    // into the SQL text because a column name cannot be bound as a parameter.
    static const char* const createRights[] = {"JVC", "OPC", "ODC"};
    static const char* const editRights[] = {"JVE", "OPE", "ODE"};
    TIBSQL& q = Q();
    ExecSQLValues(q,
                  QStringLiteral("select %1, %2 from USERS where USERID = ?")
                      .arg(QString::fromLatin1(createRights[FKind]), QString::fromLatin1(editRights[FKind])),
                  {UserID()});
    // Only a stored 1 grants the right; a missing user, a null or any other number refuses it.
    FRightCreate = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    FRightEdit = !q.Eof() && !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    q.Close();
    // There is no column for printing: whoever may create or edit may also print.
    FRightPrint = FRightCreate || FRightEdit;
}

// Throws when the view answers -1, so attaching fails early and no voucher is handled without a
// home currency, which AccountState relies on.
int TdmJV::ReadHomeCurrency()
{
    TIBSQL& q = Q();
    if (SelectInteger(q, QStringLiteral("select EXIST from IS_DEF_CURRENCY_EXIST")) == -1)
        throw Exception(MSG_ERR_DEF_CURRENCY.Text());
    return SelectInteger(q, QStringLiteral("select DEFAULTCURRENCYID from COMPANY"));
}

void TdmJV::OpenVoucher(int jvid)
{
    StartTransactionIfNeeded();
    // Lines are closed before the header, and both before their parameters change.
    tblJVDet.Close();
    tblJV.Close();
    FJVID = jvid;
    SetID(jvid);
    // Marks of the voucher shown before must not carry over, such as a reserved history number or
    // a pending posting.
    FMarks.IsNewVoucher = false;
    FReservedGLHistID = 0;
    FMarks.RepostPending = false;
    FMarks.NumberFromRecurring = false;
    tblJV.ParamByName(QStringLiteral("JVID")).SetAsInteger(jvid);
    tblJVDet.ParamByName(QStringLiteral("JVID")).SetAsInteger(jvid);
    // The bank list changes with the voucher (its own accounts) or with the chart (the event
    // handler reopens it); a voucher after one of the same ID keeps the open list.
    if (!qryBank.Active() || qryBank.ParamByName(QStringLiteral("ID")).AsVariant().toInt() != jvid) {
        qryBank.Close();
        qryBank.ParamByName(QStringLiteral("ID")).SetAsInteger(jvid);
        qryBank.Open();
    }
    // The voucher's events are listened to before it is read: a change committed while it is
    // being read is then either in what is shown or announced afterwards.
    FHeaderChanged = false;
    FLinesChanged = false;
    RegisterVoucherEvents();
    // Taken after listening has begun and before the datasets open. RefreshIfChanged compares
    // against it to tell whether the stored voucher still is what was opened.
    FOpenedSignature = StoredSignature();
    {
        // Opening the header fires AfterOpen while the lines are still closed; with the flag set
        // HeaderAfterOpen returns at once. The block ends the guard before that method is called
        // directly below, when both datasets are open.
        JvdmGuard opening(FOpening);
        // A new voucher has no rows to read (its key comes from the generator when it is made).
        if (jvid == -1) {
            tblJV.OpenWithoutRows();
            tblJVDet.OpenWithoutRows();
        } else {
            tblJV.Open();
            tblJVDet.Open();
        }
    }
    if (jvid == -1) {
        // The window's rate and currency setting is asked for first, so it is in place when Insert
        // fires the handler that fills the new header.
        if (OnSetRateCurr)
            OnSetRateCurr(this);
        tblJV.Insert();
    } else {
        HeaderAfterOpen();
    }
    CurrencyChanged = false;
}

void TdmJV::HeaderAfterOpen()
{
    // Besides the opening phase this skips a new voucher and one that no longer exists, neither of
    // which has stored values to report.
    if (FOpening || tblJV.State() == TDataSetState::dsInsert || tblJV.IsEmpty())
        return;
    FJVID = tblJV.FieldByName(QStringLiteral("JVID"))->AsInteger();
    const QString number = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = number;
    FNumberFromBank = false;
    // A stored voucher balances, so its one amount gives both totals, the credit one negative: 500
    // becomes debit 500 and credit -500.
    const Currency amount = jvdmAbs(jvdmCurr(tblJV.FieldByName(QStringLiteral("JVAMOUNT"))));
    FMarks.TotalDebit = amount;
    FMarks.TotalCredit = -amount;
    TIBSQL& q = Q();
    // For payments and deposits SEQ 0 is the bank line, so this is the amount in the bank's
    // currency. A payment credits the bank, stored as -100, and the sign is turned to show 100.
    FMarks.TotalPrime = SelectCurrency(q, QStringLiteral("select PRIMEAMOUNT from JVDET where JVID = ? and SEQ = 0"), {FJVID});
    if (FKind == JVKind::Payment)
        FMarks.TotalPrime = -FMarks.TotalPrime;
    if (FKind != JVKind::JournalVoucher) {
        FMarks.TypedAmount = jvdmAbs(FMarks.TotalPrime);
        const Currency rate = SelectCurrency(q, QStringLiteral("select RATE from JVDET where JVID = ? and SEQ = 0"), {FJVID});
        // A rate of zero is replaced by 1, so that FRate is never zero after opening.
        FRate = rate == Currency() ? Currency(1) : rate;
    }
    if (OnDoTemplate)
        OnDoTemplate(this);
    UpdateMultiCurrencyState();
    // The subsidiary column takes up room only when at least one line names a person.
    SetColumnVisible("PERSONNO",
                     SelectExists(q, QStringLiteral("select 1 from JVDET where JVID = ? and SUBSIDIARY is not null"), {FJVID}));
    SetRelationID(QString::number(FJVID));
    DoSetCaptionForm(Caption());
    ReportVoucherNo();
    ReportTotals();
}

void TdmJV::UpdateMultiCurrencyState()
{
    // One line with a rate other than 1 is enough, the hidden bank line included. The stored lines
    // are asked, so unsaved rates do not count.
    const bool multi =
        SelectExists(Q(), QStringLiteral("select 1 from JVDET where JVID = ? and RATE <> 1"), {FJVID});
    if (OnSetMultiCurrChecked)
        OnSetMultiCurrChecked(this, multi);
}

QString TdmJV::KindName() const
{
    switch (FKind) {
    case JVKind::Payment: return JVText::KIND_PAYMENT.Text();
    case JVKind::Deposit: return JVText::KIND_DEPOSIT.Text();
    default: return JVText::KIND_JOURNAL_VOUCHER.Text();
    }
}

// A new voucher is named by its kind alone, since its number may still change; a stored one shows
// kind and number.
QString TdmJV::Caption() const
{
    if (FMarks.IsNewVoucher)
        return Format(JVText::NEW_CAPTION.Text(), {KindName()});
    return KindName() + QStringLiteral(" : ") + FMarks.VoucherNo;
}

// A journal without a memo gets the name of the kind, so its description is not left empty.
QString TdmJV::JournalDescription() const
{
    const QString memo = tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->AsString();
    return memo.isEmpty() ? KindName() : memo;
}

void TdmJV::ReportTotals()
{
    // A journal voucher reports its debit total; a payment or deposit reports the total in the
    // bank account's currency in the same place.
    if (OnSetTotalDrCr)
        OnSetTotalDrCr(this, FKind == JVKind::JournalVoucher ? FMarks.TotalDebit : FMarks.TotalPrime, FMarks.TotalCredit);
}

void TdmJV::ReportVoucherNo()
{
    if (OnSetJVNumber)
        OnSetJVNumber(this, FMarks.VoucherNo);
}

void TdmJV::SetColumnVisible(const char* field, bool visible)
{
    if (OnSetDBGridVis)
        OnSetDBGridVis(this, tblJVDet.FieldByName(QString::fromLatin1(field)), visible);
}

void TdmJV::ApplyKindColumns()
{
    TField* prime = tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"));
    if (FKind == JVKind::JournalVoucher) {
        // Line numbers start at 0 here, while payments and deposits start at 1 because 0 is
        // reserved for the bank line. Numbering a payment from 0 would collide with it and hide
        // the line from the line query.
        FMarks.NextSeq = 0;
        SetColumnVisible("DEBIT", true);
        SetColumnVisible("CREDIT", true);
        SetColumnVisible("PRIMEAMOUNT", false);
        if (OnSetDBGridTitle)
            OnSetDBGridTitle(this, prime, JVText::PRIME.Text() + QLatin1Char(' ') + JVText::AMOUNT.Text());
    } else {
        FMarks.NextSeq = 1;
        SetColumnVisible("DEBIT", false);
        SetColumnVisible("CREDIT", false);
        // Payments and deposits have one amount column, so debit and credit give way to the prime
        // amount, whose title is then simply the word for amount.
        SetColumnVisible("PRIMEAMOUNT", true);
        if (OnSetDBGridTitle)
            OnSetDBGridTitle(this, prime, JVText::AMOUNT.Text());
        if (OnSetAmount)
            OnSetAmount(this, Currency());
    }
}
