#include "ledger/JVDM.h"

#include "core/ActivityNumber.h"
#include "core/CompanyData.h"
#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/UtilityLookup.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityText.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSavepoint.h"
#include "ledger/JVText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QDebug>
#include <QtCore/QThread>
#include <QtCore/QVariantList>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {

using namespace ProjectResourceString;

// Account types that may be kept in a currency of their own.
bool jvdmForeignCapableType(int type)
{
    return type == 6 || type == 7 || type == 8 || type == 10 || type == 13 || type == 14 || type == 15;
}

const char* const jvdmHeaderColumns =
    "M.JVID, M.JVNUMBER, M.TRANSDATE, M.GLYEAR, M.GLPERIOD, M.SOURCE, M.TRANSTYPE, M.TRANSDESCRIPTION, "
    "M.JVAMOUNT, M.POSTED, M.AUTOREVERSED, M.GLHISTID, M.CHEQUENO, M.PAYEE, M.VOIDCHEQUE, M.TEMPLATEID, "
    "M.LOCKED_TIME, M.TRANSACTIONID, M.IMPORTEDTRANSACTIONID, M.BRANCHCODEID, M.RECURRINGID";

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

bool jvdmEditing(const TDataSet& ds)
{
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

Currency jvdmCurr(const TField* f)
{
    return f->IsNull() ? Currency() : f->AsCurrency();
}

Currency jvdmAbs(Currency c)
{
    return c < Currency() ? -c : c;
}

QString jvdmAmountText(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), c.Raw(), FormatSettings());
}

// Flips a flag for the life of a scope.
class JvdmGuard {
public:
    explicit JvdmGuard(bool& flag) : FFlag(flag) { FFlag = true; }
    ~JvdmGuard() { FFlag = false; }

private:
    bool& FFlag;
};

} // namespace

TdmJV::TdmJV(QObject* owner, int kind, int userID, int jvid, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorActivityDataModule(TDMPrerequisite{owner, database, transaction, userID, jvid}),
      FKind(kind - 1), FStartJVID(jvid), FPost(std::make_unique<TPost_JV>())
{
    if (FKind < JVKind::JournalVoucher || FKind > JVKind::Deposit)
        PostingAssert(QStringLiteral("Unknown Form Type (Source\\Ap\\JVDM)"));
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
    CreateFields();
    BindFieldRules();
}

TdmJV::~TdmJV()
{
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

TIBSQL& TdmJV::Q(TIBSQL& statement)
{
    StartTransactionIfNeeded();
    return statement;
}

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
        return [debitSide](TField* sender, QString& text, bool displayText) {
            const TField* amount = sender->DataSet()->FieldByName(QStringLiteral("GLAMOUNT"));
            if (amount->IsNull()) {
                text.clear();
                return;
            }
            const Currency a = amount->AsCurrency();
            const bool isDebit = a >= Currency();
            if (isDebit != debitSide) {
                text.clear();
                return;
            }
            const Currency shown = jvdmAbs(a);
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
    const QString columns = QString::fromLatin1(jvdmHeaderColumns).remove(QStringLiteral("M."));
    if (!bankKind)
        return columns + QStringLiteral(", cast(null as varchar(30)) GLACCOUNT, cast(null as integer) CURRENCYID, "
                                        "cast(null as integer) EXCHANGERATETYPE");
    const QString bankLine = QStringLiteral("from JVDET D left join GLACCNT G on G.GLACCOUNT = D.GLACCOUNT left join "
                                            "CURRENCY C on C.CURRENCYID = G.CURRENCYID where D.JVID = JV.JVID and D.SEQ = 0");
    return columns + QStringLiteral(", (select D.GLACCOUNT %1) GLACCOUNT, (select G.CURRENCYID %1) CURRENCYID, "
                                    "(select C.EXCHANGERATETYPE %1) EXCHANGERATETYPE")
                         .arg(bankLine);
}

void TdmJV::ConfigureStatements()
{
    const bool bankKind = FKind != JVKind::JournalVoucher;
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
    tblJV.SetModifySQL(QStringLiteral(
        "update JV set JVNUMBER = :JVNUMBER, TRANSDATE = :TRANSDATE, GLYEAR = :GLYEAR, GLPERIOD = :GLPERIOD, "
        "SOURCE = :SOURCE, TRANSTYPE = :TRANSTYPE, TRANSDESCRIPTION = :TRANSDESCRIPTION, JVAMOUNT = :JVAMOUNT, "
        "POSTED = :POSTED, AUTOREVERSED = :AUTOREVERSED, GLHISTID = :GLHISTID, CHEQUENO = :CHEQUENO, PAYEE = :PAYEE, "
        "VOIDCHEQUE = :VOIDCHEQUE, TEMPLATEID = :TEMPLATEID, LOCKED_TIME = :LOCKED_TIME, "
        "TRANSACTIONID = :TRANSACTIONID, BRANCHCODEID = :BRANCHCODEID, RECURRINGID = :RECURRINGID "
        "where JVID = :OLD_JVID returning %1")
                            .arg(jvdmHeaderReturning(bankKind)));
    tblJV.SetDeleteSQL(QStringLiteral("delete from JV where JVID = :OLD_JVID"));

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
    tblJVDet.SetModifySQL(QStringLiteral(
        "update JVDET set SEQ = :SEQ, GLACCOUNT = :GLACCOUNT, GLAMOUNT = :GLAMOUNT, RATE = :RATE, "
        "PRIMEAMOUNT = :PRIMEAMOUNT, SUBSIDIARY = :SUBSIDIARY, DESCRIPTION = :DESCRIPTION, DEPTID = :DEPTID, "
        "PROJECTID = :PROJECTID, TXDATE = :TXDATE, FIXASSETID = :FIXASSETID, POSTED = :POSTED, "
        "RECONCILEID = :RECONCILEID where JVID = :OLD_JVID and SEQ = :OLD_SEQ"));
    tblJVDet.SetDeleteSQL(QStringLiteral("delete from JVDET where JVID = :OLD_JVID and SEQ = :OLD_SEQ"));

    qryBank.SetSQLText(QStringLiteral(
        "select GLACCOUNT, ACCOUNTNAME from GLACCNT where ACCOUNTTYPE = 7 and (Rgt - Lft) = 1 and "
        "coalesce(SUSPENDED, 0) = 0 union select G.GLACCOUNT, G.ACCOUNTNAME from GLACCNT G inner join JVDET D on "
        "D.GLACCOUNT = G.GLACCOUNT where G.ACCOUNTTYPE = 7 and D.JVID = :ID order by 2"));
    qryTemplate.SetSQLText(QStringLiteral("select TEMPLATEID, NAME from TEMPLATE where TEMPLATETYPE = :TT "
                                          "order by TEMPLATEID"));
}

void TdmJV::BindFieldRules()
{
    tblJV.OnNewRecord = [this](TDataSet*) { HeaderNewRecord(); };
    tblJV.BeforeEdit = [this](TDataSet*) { HeaderBeforeEdit(); };
    tblJV.BeforePost = [this](TDataSet*) { HeaderBeforePost(); };
    tblJV.AfterOpen = [this](TDataSet*) { HeaderAfterOpen(); };

    tblJV.OnPostError = [this](TDataSet*, EDatabaseError& e, TDataAction& action) { HeaderPostError(e, action); };
    tblJV.FieldByName(QStringLiteral("TRANSDATE"))->OnChange = [this](TField*) { TransDateChange(); };
    tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->OnChange = [this](TField*) { BankAccountChange(); };
    // Another template lays the window out anew.
    tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->OnChange = [this](TField*) {
        if (!FOpening && OnDoTemplate)
            OnDoTemplate(this);
    };
    tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->OnValidate = [this](TField*) { BankAccountValidate(); };
    tblJV.FieldByName(QStringLiteral("JVNUMBER"))->OnValidate = [](TField* f) {
        CheckRejectedChars(f->AsString(), Str_Number.Text());
    };

    tblJVDet.BeforeInsert = [this](TDataSet*) { LineBeforeChange(); };
    tblJVDet.BeforeEdit = [this](TDataSet*) {
        LineBeforeChange();
        LineBeforeEdit();
    };
    tblJVDet.AfterInsert = [this](TDataSet*) {
        FMarks.OldBase = Currency();
        FMarks.OldPrime = Currency();
        FMarks.LineWasPosted = false;
        FCheckHomeRate = false;
    };
    tblJVDet.BeforePost = [this](TDataSet*) { LineBeforePost(); };
    tblJVDet.AfterPost = [this](TDataSet*) { LineAfterPost(); };
    tblJVDet.BeforeDelete = [this](TDataSet*) {
        LineBeforeChange();
        LineBeforeDelete();
    };
    tblJVDet.AfterDelete = [this](TDataSet*) { LineAfterDelete(); };
    tblJVDet.AfterCancel = [this](TDataSet*) { LineAfterCancel(); };
    tblJVDet.OnPostError = [this](TDataSet*, EDatabaseError& e, TDataAction& action) { LinePostError(e, action); };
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
    ConfigureStatements();
    LoadRights();
    FHomeCurrencyID = ReadHomeCurrency();
    qryTemplate.ParamByName(QStringLiteral("TT")).SetAsInteger(14 + FKind);
    qryTemplate.Open();
    qryBank.ParamByName(QStringLiteral("ID")).SetAsInteger(-1);
    qryBank.Open();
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
    FAccountStates.clear();
    if (!SuperEvent)
        return;
    UnregisterRecordEvents(SuperEvent, QStringLiteral("JOURNAL_VOUCHER"));
    UnregisterRecordEvents(SuperEvent, QStringLiteral("GL_ACCOUNT"));
    QStringList names = SuperEvent->Events();
    const auto add = [&names](const QString& name) {
        if (!names.contains(name, Qt::CaseInsensitive))
            names << name;
    };
    if (FJVID > 0) {
        add(QStringLiteral("JOURNAL_VOUCHER%1").arg(FJVID));
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("select distinct GLACCOUNT from JVDET where JVID = ?"), {FJVID});
        QStringList accounts;
        while (!q.Eof()) {
            accounts << q.Fields(0).AsString();
            q.Next();
        }
        q.Close();
        for (const QString& account : accounts) {
            add(QStringLiteral("GL_ACCOUNT") + account);
            FAccountStates.insert(account, AccountState(account));
        }
    }
    SuperEvent->SetEvents(names);
    if (!SuperEvent->Registered())
        SuperEvent->RegisterEvents();
}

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
    if (q.Eof())
        parts << QStringLiteral("<gone>");
    readRows(int(std::size(headerColumns)), false);
    ExecSQLValues(q, QStringLiteral("select %1 from JVDET where JVID = ? order by SEQ").arg(columnList(lineColumns)),
                  {FJVID});
    readRows(int(std::size(lineColumns)), true);
    return parts.join(QChar(0x1F));
}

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
        qryTemplate.Close();
        qryTemplate.Open();
        ClearMissingLookupID(qryTemplate, tblJV, *tblJV.FieldByName(QStringLiteral("TEMPLATEID")),
                             FPost->GetTemplateForType(Q(), FKind), QStringLiteral("TEMPLATEID"));
    } else if (name == QLatin1String("GL_ACCOUNT")) {
        qryBank.Close();
        qryBank.Open();
        if (FKind != JVKind::JournalVoucher)
            ClearMissingLookupCode(qryBank, tblJV, *tblJV.FieldByName(QStringLiteral("GLACCOUNT")), QString(),
                                   QStringLiteral("GLACCOUNT"));
    } else if (name == QLatin1String("DEPARTMENT") || name == QLatin1String("PROJECTDATA") ||
               name == QLatin1String("PERSON_DATA")) {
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
        CurrencyChanged = true;
    } else if (FJVID > 0 && name == QStringLiteral("JOURNAL_VOUCHER%1").arg(FJVID)) {
        FHeaderChanged = true;
    } else if (name.startsWith(QLatin1String("GL_ACCOUNT")) && name.size() > 10) {
        // Any change of the account's row is announced (the next cheque number of a bank, the
        // tree bounds when a sub-account is added elsewhere): only one that makes the lines
        // invalid counts.
        const QString account = eventName.mid(10);
        if (FAccountStates.contains(account) && AccountState(account) != FAccountStates.value(account))
            FLinesChanged = true;
    }
}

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
    JvdmGuard refreshing(FRefreshing);
    if (InformRefreshToUser) {
        if (FHeaderChanged)
            ShowTransactionChangedMsg(parent());
        else
            ShowAccountChangedMsg(parent());
    }
    const int seq = tblJVDet.Active() && !tblJVDet.IsEmpty() ? tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger() : -1;
    const bool currencyChanged = CurrencyChanged;
    OpenVoucher(FJVID);
    CurrencyChanged = currencyChanged;
    if (seq >= 0)
        tblJVDet.Locate(QStringLiteral("SEQ"), Variant(seq), 0);
    return true;
}

void TdmJV::LoadRights()
{
    if (GrantAllRights) {
        FRightCreate = FRightEdit = FRightPrint = true;
        return;
    }
    static const char* const createRights[] = {"JVC", "OPC", "ODC"};
    static const char* const editRights[] = {"JVE", "OPE", "ODE"};
    TIBSQL& q = Q();
    ExecSQLValues(q,
                  QStringLiteral("select %1, %2 from USERS where USERID = ?")
                      .arg(QString::fromLatin1(createRights[FKind]), QString::fromLatin1(editRights[FKind])),
                  {UserID()});
    FRightCreate = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == 1;
    FRightEdit = !q.Eof() && !q.Fields(1).IsNull() && q.Fields(1).AsInteger() == 1;
    q.Close();
    FRightPrint = FRightCreate || FRightEdit;
}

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
    tblJVDet.Close();
    tblJV.Close();
    FJVID = jvid;
    SetID(jvid);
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
    FOpenedSignature = StoredSignature();
    {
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
    if (FOpening || tblJV.State() == TDataSetState::dsInsert || tblJV.IsEmpty())
        return;
    FJVID = tblJV.FieldByName(QStringLiteral("JVID"))->AsInteger();
    const QString number = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = number;
    FNumberFromBank = false;
    const Currency amount = jvdmAbs(jvdmCurr(tblJV.FieldByName(QStringLiteral("JVAMOUNT"))));
    FMarks.TotalDebit = amount;
    FMarks.TotalCredit = -amount;
    TIBSQL& q = Q();
    FMarks.TotalPrime = SelectCurrency(q, QStringLiteral("select PRIMEAMOUNT from JVDET where JVID = ? and SEQ = 0"), {FJVID});
    if (FKind == JVKind::Payment)
        FMarks.TotalPrime = -FMarks.TotalPrime;
    if (FKind != JVKind::JournalVoucher) {
        FMarks.TypedAmount = jvdmAbs(FMarks.TotalPrime);
        const Currency rate = SelectCurrency(q, QStringLiteral("select RATE from JVDET where JVID = ? and SEQ = 0"), {FJVID});
        FRate = rate == Currency() ? Currency(1) : rate;
    }
    if (OnDoTemplate)
        OnDoTemplate(this);
    UpdateMultiCurrencyState();
    SetColumnVisible("PERSONNO",
                     SelectExists(q, QStringLiteral("select 1 from JVDET where JVID = ? and SUBSIDIARY is not null"), {FJVID}));
    SetRelationID(QString::number(FJVID));
    DoSetCaptionForm(Caption());
    ReportVoucherNo();
    ReportTotals();
}

void TdmJV::UpdateMultiCurrencyState()
{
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

QString TdmJV::Caption() const
{
    if (FMarks.IsNewVoucher)
        return Format(JVText::NEW_CAPTION.Text(), {KindName()});
    return KindName() + QStringLiteral(" : ") + FMarks.VoucherNo;
}

QString TdmJV::JournalDescription() const
{
    const QString memo = tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->AsString();
    return memo.isEmpty() ? KindName() : memo;
}

void TdmJV::ReportTotals()
{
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
        SetColumnVisible("PRIMEAMOUNT", true);
        if (OnSetDBGridTitle)
            OnSetDBGridTitle(this, prime, JVText::AMOUNT.Text());
        if (OnSetAmount)
            OnSetAmount(this, Currency());
    }
}

// ---- header

void TdmJV::HeaderNewRecord()
{
    CheckCreateRight(FRightCreate);
    FMarks.IsNewVoucher = true;
    FMarks.ProposalFromUndoneSave = false;
    FMarks.TotalDebit = FMarks.TotalCredit = FMarks.TotalPrime = FMarks.TypedAmount = Currency();
    FRate = Currency(1);
    FNumberFromBank = false;
    FReconcileSnapshot.clear();
    ReportTotals();
    SetColumnVisible("PERSONNO", false);
    ApplyKindColumns();
    TIBSQL& q = Q(sqlKeys);
    // The new voucher's key and its journal's, the proposed number and the kind's default
    // printed form in one read.
    FPost->SetTemplateKind(FKind);
    const int templateType = FPost->GetTemplateType();
    ReadOneRow(q, QStringLiteral("select (select JVID from GetJVID), (%1), %2, (select GLHistID from GetGLHistID) "
                                    "from RDB$DATABASE")
                         .arg(FNumber->GetNextNumberSQL(), TPostGL::DefaultTemplateColumn()),
                  {templateType, templateType});
    FJVID = q.Fields(0).AsInteger();
    const QString nextNumber = q.Fields(1).IsNull() ? QString() : q.Fields(1).AsString();
    const int templateID = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
    FReservedGLHistID = q.Fields(3).AsInteger();
    q.Close();
    SetID(FJVID);
    tblJV.FieldByName(QStringLiteral("JVID"))->SetAsInteger(FJVID);
    tblJVDet.ParamByName(QStringLiteral("JVID")).SetAsInteger(FJVID);
    tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(QStringLiteral("$#") + QString::number(FJVID));
    FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = TActivityNumber::NextNumberOrDefault(nextNumber);
    ReportVoucherNo();
    {
        JvdmGuard opening(FOpening);
        tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(Date());
    }
    TransDateChange();
    tblJV.FieldByName(QStringLiteral("AUTOREVERSED"))->SetAsInteger(0);
    tblJV.FieldByName(QStringLiteral("POSTED"))->SetAsInteger(0);
    tblJV.FieldByName(QStringLiteral("SOURCE"))->SetAsString(QStringLiteral("GL"));
    tblJV.FieldByName(QStringLiteral("VOIDCHEQUE"))->SetAsInteger(0);
    static const char* const types[] = {"JV", "PMT", "DPT"};
    tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QString::fromLatin1(types[FKind]));
    if (templateID > 0)
        tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(templateID);
    if (OnSetTransDateSetFocus)
        OnSetTransDateSetFocus(this);
    if (OnSetMultiCurrChecked)
        OnSetMultiCurrChecked(this, false);
    SetRelationID(QString());
    DoSetCaptionForm(Caption());
}

void TdmJV::HeaderBeforeEdit()
{
    if (FMarks.IsNewVoucher || FInHeaderPost)
        return;
    TIBSQL& q = Q();
    if (!SkipChecks)
        CheckTransactionPeriod(q, JVText::DATE_LABEL.Text(), nullptr,
                               tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime(), false);
    if (!FRightEdit)
        throw Exception(MSG_CANNOT_EDIT.Text());
    LockVoucher();
    // Another user's change: the voucher is shown again as stored and this edit is dropped.
    if (RefreshIfChanged())
        Abort();
    FMarks.OpenedNo = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    FMarks.NextSeq = NextSeqFromDatabase();
    TakeReconcileSnapshot();
}

int TdmJV::NextSeqFromDatabase() const
{
    TIBSQL& q = const_cast<TdmJV*>(this)->Q();
    const Variant maxSeq = SelectValue(q, QStringLiteral("select max(SEQ) from JVDET where JVID = ?"), {FJVID});
    if (VarIsNullOrEmpty(maxSeq))
        return FKind == JVKind::JournalVoucher ? 0 : 1;
    return maxSeq.toInt() + 1;
}

void TdmJV::TakeReconcileSnapshot()
{
    FReconcileSnapshot.clear();
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select SEQ, GLACCOUNT, POSTED, RECONCILEID from JVDET where JVID = ?"), {FJVID});
    while (!q.Eof()) {
        FReconcileSnapshot.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(),
                                      !q.Fields(2).IsNull() && q.Fields(2).AsInteger() == 1,
                                      q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger()});
        q.Next();
    }
    q.Close();
}

void TdmJV::LockVoucher()
{
    FPost->LockForEdit(Q(), FJVID, true);
}

void TdmJV::EnsureHeaderEditing()
{
    if (tblJV.State() == TDataSetState::dsBrowse)
        tblJV.Edit();
}

void TdmJV::CheckSpecialVoucher()
{
    TIBSQL& q = Q();
    if (!AllowOpeningBalanceEdit &&
        SelectExists(q, QStringLiteral("select JVID from DEPTPROJECTOB where JVID = ?"), {FJVID}))
        throw Exception(JVText::EDIT_OPENING_BALANCE.Text());
    if (SkipChecks)
        return;
    const QString type = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    const QString source = tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
    if (type == QLatin1String("DPR"))
        throw Exception(JVText::EDIT_DEPRECIATION.Text());
    if (type == QLatin1String("UGL") || type == QLatin1String("MFG") || type == QLatin1String("MF3"))
        throw Exception(JVText::EDIT_PERIOD_END.Text());
    if (source == QLatin1String("GL") && type == QLatin1String("RO") && !RollOverCorrection)
        throw Exception(JVText::EDIT_ROLLOVER.Text());
    if (source == QLatin1String("GL") && type == QLatin1String("PRJ"))
        throw Exception(JVText::EDIT_PROJECT_PAYMENT.Text());
}

void TdmJV::TransDateChange()
{
    TField* date = tblJV.FieldByName(QStringLiteral("TRANSDATE"));
    if (!FOpening && !FMarks.IsNewVoucher && !SkipChecks) {
        const QString type = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
        if (type == QLatin1String("DPR"))
            throw Exception(JVText::EDIT_DEPRECIATION.Text());
        if (type == QLatin1String("UGL") || type == QLatin1String("MFG") || type == QLatin1String("MF3"))
            throw Exception(JVText::EDIT_PERIOD_END.Text());
        if (type == QLatin1String("RO") && !date->IsNull()) {
            TIBSQL& q = Q();
            ExecSQLValues(q, QStringLiteral("select SheetDate from MFShtRO inner join MFSht on MFSht.MFID = MfShtRO.MFID "
                                            "where ROReffID = ? and ROType = 1"),
                          {FJVID});
            const bool found = !q.Eof() && !q.Fields(0).IsNull();
            const TDateTime sheetDate = found ? q.Fields(0).AsDateTime() : TDateTime();
            q.Close();
            if (found && date->AsDateTime() < sheetDate)
                throw Exception(Format(JVText::ROLLOVER_DATE.Text(),
                                       {FormatDateTime(QStringLiteral("dd mmm yyyy"), sheetDate)}));
        }
    }
    if (date->IsNull())
        return;
    int year, month, day;
    DecodeDate(date->AsDateTime(), year, month, day);
    tblJV.FieldByName(QStringLiteral("GLPERIOD"))->SetAsInteger(month);
    tblJV.FieldByName(QStringLiteral("GLYEAR"))->SetAsInteger(year);
}

void TdmJV::BankAccountChange()
{
    if (FOpening || FKind == JVKind::JournalVoucher)
        return;
    const QString account = tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select g.CurrencyID, c.ExchangeRateType from GLACCNT g left outer join Currency c "
                                    "on g.CurrencyId = c.CurrencyId where GLAccount = ?"),
                  {account});
    if (!q.Eof()) {
        tblJV.FieldByName(QStringLiteral("CURRENCYID"))->SetValue(q.Fields(0).IsNull() ? VarNull() : Variant(q.Fields(0).AsInteger()));
        tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->SetValue(q.Fields(1).IsNull() ? VarNull() : Variant(q.Fields(1).AsInteger()));
    } else {
        tblJV.FieldByName(QStringLiteral("CURRENCYID"))->Clear();
        tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->Clear();
    }
    q.Close();
    const Currency rate = account.isEmpty() ? Currency()
                                            : SelectCurrency(q, QStringLiteral("select c.ExchangeRate from Currency c, GLAccnt a "
                                                                               "where a.CurrencyID = c.CurrencyID and a.GLAccount = ?"),
                                                             {account});
    FRate = rate == Currency() ? Currency(1) : rate;
    if (OnSetRateCurr)
        OnSetRateCurr(this);
    if (FMarks.IsNewVoucher && NumberByBankAccount && !account.isEmpty()) {
        FBankNumber = FNumber->GetBankNextNumber(&q, account);
        if (!FBankNumber.isEmpty()) {
            FMarks.VoucherNo = FBankNumber;
            FNumberFromBank = true;
        } else {
            FMarks.VoucherNo = FMarks.DefaultNo;
            FNumberFromBank = false;
        }
    } else {
        FMarks.VoucherNo = FMarks.DefaultNo;
        FNumberFromBank = false;
    }
    ReportVoucherNo();
}

void TdmJV::BankAccountValidate()
{
    if (FKind == JVKind::JournalVoucher)
        return;
    TField* f = tblJV.FieldByName(QStringLiteral("GLACCOUNT"));
    const QString account = f->ValidatingValue().toString();
    if (account.isEmpty())
        return;
    TIBSQL& q = Q();
    qryBank.Close();
    qryBank.Open();
    if (qryBank.Locate(QStringLiteral("GLACCOUNT"), Variant(account))) {
        if (!SelectGLAccount(q, account))
            throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {account}));
        const int suspended = q.FieldByName(QStringLiteral("SUSPENDED")).IsNull() ? 0 : q.FieldByName(QStringLiteral("SUSPENDED")).AsInteger();
        const int type = q.FieldByName(QStringLiteral("ACCOUNTTYPE")).AsInteger();
        q.Close();
        if (suspended == 1)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {account}));
        if (type != 7)
            throw Exception(Format(JVText::WRONG_BANK_TYPE.Text(), {account}));
        FPost->CheckAccountNotParent(q, account);
        return;
    }
    if (SelectExists(q, QStringLiteral("select GLAccount from GLAccnt where Upper(GLAccount) = ?"), {account.toUpper()}))
        throw Exception(Format(JVText::WRONG_BANK_TYPE.Text(), {account}));
    throw Exception(Format(JVText::NOT_FOUND.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '") + account + QLatin1Char('\'')}));
}

void TdmJV::SetRate(Currency value)
{
    FRate = value;
    if (FKind == JVKind::JournalVoucher || !jvdmEditing(tblJV) || tblJVDet.IsEmpty())
        return;
    const Variant bankCurrency = tblJV.FieldByName(QStringLiteral("CURRENCYID"))->Value();
    const int rateType = tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
    tblJVDet.CheckBrowseMode();
    const TBookmark mark = tblJVDet.Bookmark();
    tblJVDet.DisableControls();
    try {
        const bool keep = UpdateChange;
        UpdateChange = false;
        tblJVDet.First();
        while (!tblJVDet.Eof()) {
            if (!VarIsNullOrEmpty(bankCurrency) &&
                tblJVDet.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger() == bankCurrency.toInt()) {
                tblJVDet.Edit();
                const Currency prime = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT")));
                tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(ConvertAmount(prime, FRate, rateType));
                tblJVDet.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(FRate);
                tblJVDet.Post();
            }
            tblJVDet.Next();
        }
        UpdateChange = keep;
    } catch (...) {
        UpdateChange = true;
        tblJVDet.EnableControls();
        throw;
    }
    if (tblJVDet.BookmarkValid(mark))
        tblJVDet.GotoBookmark(mark);
    tblJVDet.EnableControls();
}

void TdmJV::SetVoucherNo(const QString& number)
{
    FMarks.VoucherNo = number;
    if (!FNumberFromBank)
        FMarks.DefaultNo = number;
}

QString TdmJV::SharedNumberSQL() const
{
    // The numbers a voucher shares its numbering with, other than its own row.
    const QString type = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    if (type == QLatin1String("PMT") || type == QLatin1String("DPT"))
        return QStringLiteral("select JVNumber from JV where JVID <> ? and JVNumber = ? and Source in ('GL') and "
                              "Transtype in ('%1')").arg(type);
    return QStringLiteral("select JVNumber from JV where JVID <> ? and JVNumber = ? and Source in ('PE','GL','FA') and "
                          "Transtype in ('JV','UGL','MFG','MF3','RO','DPR','PRJ')");
}

void TdmJV::CheckNumberUnique(bool withPeriod, TPeriodCheck& period)
{
    TIBSQL& q = Q();
    const QString sql = SharedNumberSQL();
    // Whether such a row exists, in one call; a save's period check and whether it moves the
    // company's default period come with it.
    const TDateTime date = tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime();
    QList<QVariant> values{FJVID, FMarks.VoucherNo};
    QString columns = QStringLiteral("iif(exists(%1), 1, 0)").arg(sql);
    if (withPeriod) {
        columns += QStringLiteral(", %1, %2").arg(PeriodCheckColumns(), DefaultPeriodMovesColumn());
        values << PeriodCheckValues(date) << DefaultPeriodMoveValues(date);
    }
    bool taken = false;
    try {
        ReadOneRow(q, QStringLiteral("select %1 from RDB$DATABASE").arg(columns), values);
        taken = q.Fields(0).AsInteger() != 0;
        if (withPeriod) {
            period = PeriodCheckOf(q, 1);
            FDefaultPeriodMoves = q.Fields(4).AsInteger() != 0;
        }
        q.Close();
    } catch (...) {
        q.Close();
        throw;
    }
    if (!taken)
        return;
    const bool userChanged = FMarks.VoucherNo != FMarks.OpenedNo;
    if (userChanged || !FMarks.IsNewVoucher)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                               {Str_Number.Text() + QStringLiteral(" '") + FMarks.VoucherNo + QLatin1Char('\'')}));
    // A new voucher with its automatic number: the next free one.
    const QString next = FNumber->FindFreeNumber(&q, FMarks.VoucherNo, FJVID);
    if (next == FMarks.VoucherNo)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(),
                               {Str_Number.Text() + QStringLiteral(" '") + FMarks.VoucherNo + QLatin1Char('\'')}));
    FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = next;
    tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(next);
    ReportVoucherNo();
}

void TdmJV::HeaderBeforePost()
{
    TField* number = tblJV.FieldByName(QStringLiteral("JVNUMBER"));
    // The automatic first post of a new voucher when its first line is posted.
    if (number->AsString() == QStringLiteral("$#") + QString::number(FJVID))
        return;
    if (number->AsString().trimmed().isEmpty()) {
        if (OnSetJVNumberSetFocus)
            OnSetJVNumberSetFocus(this);
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {S_VOUCHERNO.Text()}));
    }
    if (FKind != JVKind::JournalVoucher && tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty()) {
        if (OnSetBankAccount)
            OnSetBankAccount(this);
        throw Exception(Format(MSG_ERROR_EMPTY.Text(), {JVText::CASH_BANK.Text()}));
    }
    FMarks.VoucherNo = number->AsString();
    const bool checkPeriod = tblJV.State() == TDataSetState::dsEdit && !SkipChecks;
    TPeriodCheck period;
    CheckNumberUnique(checkPeriod, period);
    FNumberTyped = FMarks.VoucherNo != FMarks.OpenedNo;
    if (tblJV.State() != TDataSetState::dsEdit)
        return;
    if (checkPeriod)
        ApplyPeriodCheck(period, JVText::DATE_LABEL.Text(), nullptr, false);
    TIBSQL& q = Q();
    Currency difference;
    if (FKind == JVKind::JournalVoucher) {
        difference = FMarks.TotalDebit + FMarks.TotalCredit;
    } else {
        difference = FMarks.TotalPrime - FMarks.TypedAmount;
        if (FRate == Currency()) {
            if (OnsetFocusRate)
                OnsetFocusRate(this);
            throw Exception(JVText::RATE_CANNOT_BE_ZERO.Text());
        }
    }
    if (jvdmAbs(difference) > JournalBalance::VoucherRoundingLimit) {
        if (OnDBGridSetFocus)
            OnDBGridSetFocus(this);
        throw Exception(Format(JVText::OUT_OF_BALANCE.Text(), {jvdmAmountText(difference)}));
    }
    if (tblJV.FieldByName(QStringLiteral("TRANSDATE"))->IsNull()) {
        if (OnSetTransDateSetFocus)
            OnSetTransDateSetFocus(this);
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {JVText::DATE_LABEL.Text()}));
    }
    if (FKind != JVKind::JournalVoucher)
        WriteBankLine();
    else
        RenumberLines();
    if (tblJV.FieldByName(QStringLiteral("GLHISTID"))->IsNull()) {
        // The journal's key taken when the voucher was made, else a new one.
        const int glHistID = FMarks.IsNewVoucher && FReservedGLHistID > 0
                                 ? FReservedGLHistID
                                 : SelectInteger(q, QStringLiteral("select GLHistID from GetGLHistID"));
        tblJV.FieldByName(QStringLiteral("GLHISTID"))->SetAsInteger(glHistID);
    }
    TField* locked = tblJV.FieldByName(QStringLiteral("LOCKED_TIME"));
    const TDateTime date = tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime();
    if (locked->IsNull() || date > locked->AsDateTime())
        locked->SetAsDateTime(date);
}

void TdmJV::WriteBankLine()
{
    TIBSQL& q = Q();
    const QString account = tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    const int rateType = tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
    const Currency prime = FKind == JVKind::Payment ? -FMarks.TypedAmount : FMarks.TypedAmount;
    const Currency base = ConvertAmount(prime, FRate, rateType);
    try {
        if (SelectExists(q, QStringLiteral("select 1 from JVDET where JVID = ? and SEQ = 0"), {FJVID}))
            // A bank line a reconciliation cleared stays cleared in it while it stays on that
            // reconciliation's account; moved to another bank it is cleared nowhere (the flags
            // are set from the account as stored, before it is written).
            ExecSQLValues(q, QStringLiteral("update JVDET set POSTED = iif(GLACCOUNT = ?, POSTED, 0), "
                                            "RECONCILEID = iif(GLACCOUNT = ?, RECONCILEID, null), GLACCOUNT = ?, "
                                            "RATE = ?, PRIMEAMOUNT = ?, GLAMOUNT = ? where JVID = ? and SEQ = 0"),
                          {account, account, account, QVariant::fromValue(FRate), QVariant::fromValue(prime),
                           QVariant::fromValue(base), FJVID});
        else
            ExecSQLValues(q, QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT, GLAMOUNT, RATE, PRIMEAMOUNT, POSTED) "
                                            "values (?, 0, ?, ?, ?, ?, 0)"),
                          {FJVID, account, QVariant::fromValue(base), QVariant::fromValue(FRate), QVariant::fromValue(prime)});
    } catch (const Exception& e) {
        if (IsLockConflictError(e) && e.Message().contains(QLatin1String("FKGLACCOUNT9")))
            throw Exception(FormatEditedByOtherMsg(STR_ACCOUNT.Text(), account));
        throw;
    }
}

bool TdmJV::HeldLinesNumbered()
{
    const TBookmark mark = tblJVDet.Bookmark();
    tblJVDet.DisableControls();
    bool numbered = true;
    int expected = 0;
    try {
        for (tblJVDet.First(); !tblJVDet.Eof() && numbered; tblJVDet.Next())
            numbered = tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger() == expected++;
    } catch (...) {
        if (tblJVDet.BookmarkValid(mark))
            tblJVDet.GotoBookmark(mark);
        tblJVDet.EnableControls();
        throw;
    }
    if (tblJVDet.BookmarkValid(mark))
        tblJVDet.GotoBookmark(mark);
    tblJVDet.EnableControls();
    return numbered;
}

void TdmJV::RenumberLines()
{
    // A new voucher saved in the module's own transaction: its stored lines are those the
    // lines' dataset holds (every line is written through it, and no other user can reach them
    // before this save commits). Numbered without a gap there, they are so stored, and nothing
    // is read.
    if (FMarks.IsNewVoucher && !OutsideTransaction() && tblJVDet.State() == TDataSetState::dsBrowse &&
        HeldLinesNumbered()) {
        FLinesHeldAsStored = true;
        return;
    }
    TIBSQL& q = Q();
    // Lines numbered 0, 1, 2 ... without a gap (the usual case: none was deleted) are seen in
    // one row; only a voucher with gaps has its numbers read one by one.
    ReadOneRow(q, QStringLiteral("select count(*), min(SEQ), max(SEQ) from JVDET where JVID = ?"), {FJVID});
    const int lineCount = q.Fields(0).AsInteger();
    const bool numbered = lineCount == 0 || (q.Fields(1).AsInteger() == 0 && q.Fields(2).AsInteger() == lineCount - 1);
    q.Close();
    // Only a new voucher's lines are surely what the module holds: no other user can reach them
    // before this save commits. A stored voucher's lines may have been changed by another user
    // whose change the module has not heard of yet; its save reads them back.
    FLinesHeldAsStored = FMarks.IsNewVoucher && numbered && lineCount == tblJVDet.RecordCount() &&
                         tblJVDet.State() == TDataSetState::dsBrowse;
    if (numbered)
        return;
    std::vector<int> seqs;
    ExecSQLValues(q, QStringLiteral("select SEQ from JVDET where JVID = ? order by SEQ"), {FJVID});
    while (!q.Eof()) {
        seqs.push_back(q.Fields(0).AsInteger());
        q.Next();
    }
    q.Close();
    bool gaps = false;
    for (size_t i = 0; i < seqs.size(); ++i)
        gaps = gaps || seqs[i] != int(i);
    if (!gaps)
        return;
    // Lines move to 0, 1, 2 ... in their order; a line only ever moves down, to a number the
    // lines before it have left free.
    for (size_t i = 0; i < seqs.size(); ++i)
        if (seqs[i] != int(i))
            ExecSQLValues(q, QStringLiteral("update JVDET set SEQ = ? where JVID = ? and SEQ = ?"), {int(i), FJVID, seqs[i]});
}

void TdmJV::HeaderPostError(EDatabaseError& e, TDataAction& action)
{
    if (FNumber->IsUniqueKeyError(e.Message())) {
        QString remembered = FMarks.OpenedNo;
        FNumber->HandlePostError(&Q(), remembered, &tblJV, action, e, FMarks.IsNewVoucher, false, false,
                                 FKind != JVKind::JournalVoucher && FNumberFromBank,
                                 tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString());
        if (action == TDataAction::daRetry) {
            FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
            ReportVoucherNo();
        }
    }
}

// ---- lines

void TdmJV::LineBeforeChange()
{
    if (FOpening)
        return;
    if (!FMarks.IsNewVoucher)
        CheckSpecialVoucher();
    EnsureHeaderEditing();
}

void TdmJV::LineBeforeEdit()
{
    const QString account = tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    ReadLineCurrency(account);
    FMarks.OldBase = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT")));
    FMarks.OldPrime = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT")));
    FMarks.LineWasPosted = true;
}

const TdmJV::TLineAccount& TdmJV::LineAccount(const QString& account, bool fresh)
{
    if (!fresh && FLineAccount && FLineAccount->Account == account)
        return *FLineAccount;
    TLineAccount a;
    a.Account = account;
    TIBSQL& q = Q(sqlAccount);
    ReadOneRow(q, QStringLiteral("select g.Suspended, g.AccountType, g.AccountName, g.CurrencyID, c.CurrencyName, "
                                    "c.ExchangeRate, c.ExchangeRateType, "
                                    "(select count(*) from DefAccnt d where d.GLAccount = g.GLAccount and "
                                    "d.Name = 'WIP_INVENTORY'), "
                                    "(select count(*) from DefAccnt d where d.GLAccount = g.GLAccount and "
                                    "d.Name = 'PO_VARIANT'), "
                                    "iif(exists(select 1 from GLAccnt p where p.ParentAccount = g.GLAccount), 1, 0) "
                                    "from GLAccnt g left outer join Currency c on c.CurrencyID = g.CurrencyID "
                                    "where g.GLAccount = ? and coalesce(g.IsRoot, 0) = 0"),
                  {account});
    if (!q.Eof()) {
        const auto text = [&q](int i) { return q.Fields(i).IsNull() ? VarNull() : Variant(q.Fields(i).AsString()); };
        const auto integer = [&q](int i) { return q.Fields(i).IsNull() ? VarNull() : Variant(q.Fields(i).AsInteger()); };
        a.Found = true;
        a.Suspended = integer(0);
        a.Type = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
        a.Name = text(2);
        a.CurrencyID = integer(3);
        a.CurrencyName = text(4);
        a.ExchangeRate = q.Fields(5).IsNull() ? Currency() : q.Fields(5).AsCurrency();
        a.ExchangeRateType = integer(6);
        a.WipInventory = q.Fields(7).AsInteger() > 0;
        a.Variance = q.Fields(8).AsInteger() > 0;
        a.Parent = q.Fields(9).AsInteger() != 0;
    }
    q.Close();
    FLineAccount = std::move(a);
    return *FLineAccount;
}

void TdmJV::ReadLineCurrency(const QString& account)
{
    const Variant currency = LineAccount(account, true).CurrencyID;
    const int type = tblJVDet.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
    const bool foreign = !VarIsNullOrEmpty(currency) && currency.toInt() != FHomeCurrencyID;
    FCheckHomeRate = !(jvdmForeignCapableType(type) && foreign);
}

void TdmJV::AccountChange()
{
    if (FOpening)
        return;
    TDataSet& d = tblJVDet;
    d.FieldByName(QStringLiteral("SUBSIDIARY"))->Clear();
    TField* accountField = d.FieldByName(QStringLiteral("GLACCOUNT"));
    TrimFieldValue(*accountField);
    const QString account = accountField->AsString();
    if (account.isEmpty())
        return;
    // Read when the account was validated, or now when it is set without validation.
    const TLineAccount facts = LineAccount(account);
    if (!facts.Found)
        return;
    d.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetValue(facts.Name);
    const int type = facts.Type;
    d.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(type);
    const Variant currencyID = facts.CurrencyID;
    d.FieldByName(QStringLiteral("CURRENCYID"))->SetValue(currencyID);
    d.FieldByName(QStringLiteral("CURRENCYNAME"))->SetValue(facts.CurrencyName);
    const Currency exchangeRate = facts.ExchangeRate;
    d.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->SetValue(facts.ExchangeRateType);
    if (type == 8)
        d.FieldByName(QStringLiteral("PERSONTYPE"))->SetAsInteger(0);
    else if (type == 13)
        d.FieldByName(QStringLiteral("PERSONTYPE"))->SetAsInteger(1);
    Currency rate = exchangeRate == Currency() ? Currency(1) : exchangeRate;
    if (FKind != JVKind::JournalVoucher && !VarIsNullOrEmpty(currencyID) &&
        tblJV.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger() == currencyID.toInt())
        rate = FRate;
    d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(rate);
    if (rate != Currency(1)) {
        if (OnSetMultiCurrChecked)
            OnSetMultiCurrChecked(this, true);
        SetColumnVisible("PRIMEAMOUNT", true);
        if (FKind == JVKind::JournalVoucher)
            SetColumnVisible("RATE", true);
    }
    const bool foreign = !VarIsNullOrEmpty(currencyID) && currencyID.toInt() != FHomeCurrencyID;
    FCheckHomeRate = !(jvdmForeignCapableType(type) && foreign);
    if (type == 8 || type == 13)
        SetColumnVisible("PERSONNO", true);
    TField* amount = d.FieldByName(QStringLiteral("GLAMOUNT"));
    if (jvdmCurr(amount) == Currency()) {
        const Currency balance = -(FMarks.TotalDebit + FMarks.TotalCredit);
        if (FKind == JVKind::JournalVoucher) {
            if (balance >= Currency())
                d.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(balance);
            else
                d.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-balance);
        } else if (balance > Currency()) {
            if (!VarIsNullOrEmpty(currencyID) && tblJV.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger() == currencyID.toInt())
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(balance);
            else
                amount->SetAsCurrency(balance);
        }
    }
}

void TdmJV::AccountValidate()
{
    TField* f = tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"));
    if (OnGetIsSelectedDetGLAccount) {
        bool selected = true;
        OnGetIsSelectedDetGLAccount(this, selected);
        if (!selected)
            return;
    }
    const QString account = f->ValidatingValue().toString().trimmed();
    if (account.isEmpty()) {
        tblJVDet.FieldByName(QStringLiteral("ACCOUNTNAME"))->Clear();
        return;
    }
    TIBSQL& q = Q();
    // Everything the checks below and the account's fields need, in one read.
    const TLineAccount facts = LineAccount(account, true);
    // An account that does not exist opens the owner form's account search, while the clerk
    // types; a save refuses it below.
    if (!facts.Found && !FSaving) {
        FAccountSearchAskedByCheck = true;
        PostAccountSearchIfNotFound(q, account, parent(), f->Tag(), parent() != nullptr);
        FAccountSearchAskedByCheck = false;  // no search asked for (switched off, or no window)
    }
    if (!SkipChecks) {
        const bool askVariance = FKind == JVKind::JournalVoucher && static_cast<bool>(OnGetToContinue);
        RefuseSpecialAccount(account, facts.WipInventory, facts.Variance, askVariance);
        if (askVariance && facts.Variance) {
            bool go = false;
            OnGetToContinue(this,
                            Format(JVText::VARIANCE_ACCOUNT_ASK.Text(),
                                   {JVText::ACCOUNT_NO_LABEL.Text() + QLatin1Char(' ') + account, JVText::VARIANCE_ACCOUNT.Text()}),
                            go);
            if (!go)
                Abort();
        }
    }
    if (!facts.Found || VarIsNullOrEmpty(facts.Suspended))
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {account}));
    const int suspended = facts.Suspended.toInt();
    const int type = facts.Type;
    if (suspended == 1)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {account}));
    const QString source = tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
    const QString transType = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    if (source == QLatin1String("GL") && transType == QLatin1String("RO")) {
        if (type == 7 || type == 8 || type == 13)
            throw Exception(JVText::ROLLOVER_NO_AR_AP_BANK.Text());
        CheckAccountHomeCurrency(q, account);
    }
    if (facts.Parent)
        TPostGL::RefuseParentAccount(account);
    if (FKind != JVKind::JournalVoucher && tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger() != 0) {
        if (type == 7 || type == 8 || type == 13)
            throw Exception(JVText::NO_AR_AP_BANK.Text());
        CheckAccountCurrency(q, account, tblJV.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger());
    }
}

void TdmJV::PersonNoChange()
{
    if (FOpening)
        return;
    JvdmGuard guard(FInPersonNo);
    const QString number = tblJVDet.FieldByName(QStringLiteral("PERSONNO"))->AsString();
    TField* subsidiary = tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"));
    if (number.isEmpty()) {
        subsidiary->Clear();
        return;
    }
    const Variant id = SelectValue(Q(), QStringLiteral("select ID from PersonData where PersonNo = ? and PersonType = ?"),
                                   {number, tblJVDet.FieldByName(QStringLiteral("PERSONTYPE"))->AsInteger()});
    if (!VarIsNullOrEmpty(id))
        subsidiary->SetAsInteger(id.toInt());
}

void TdmJV::PersonNoValidate()
{
    const QString number = tblJVDet.FieldByName(QStringLiteral("PERSONNO"))->ValidatingValue().toString();
    if (number.isEmpty())
        return;
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select CurrencyID, suspended, PersonNo, Name from PersonData where PersonNo = ? and "
                                    "PersonType = ?"),
                  {number, tblJVDet.FieldByName(QStringLiteral("PERSONTYPE"))->AsInteger()});
    if (q.Eof()) {
        q.Close();
        if (OnShowSubsidiary)
            OnShowSubsidiary(this);
        throw Exception(Format(JVText::NOT_FOUND.Text(), {number}));
    }
    const int currency = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    const int suspended = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsInteger();
    const QString text = q.Fields(2).AsString() + QStringLiteral(" - ") + q.Fields(3).AsString();
    q.Close();
    if (currency != tblJVDet.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger())
        throw Exception(JVText::CURRENCY_MISMATCH.Text());
    if (suspended == 1)
        throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {text}));
}

void TdmJV::SubsidiaryChange()
{
    if (FOpening)
        return;
    TField* subsidiary = tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"));
    if (subsidiary->IsNull()) {
        if (!FInPersonNo)
            tblJVDet.FieldByName(QStringLiteral("NAME"))->Clear();
        return;
    }
    TIBSQL& q = Q();
    if (!FInPersonNo) {
        // Set directly (importers): the same checks by ID.
        ExecSQLValues(q, QStringLiteral("select PersonNo, Name, Suspended, CurrencyID, PersonType from PersonData where ID = ?"),
                      {subsidiary->AsInteger()});
        if (q.Eof()) {
            q.Close();
            throw Exception(Format(JVText::NOT_FOUND.Text(), {subsidiary->AsString()}));
        }
        const QString number = q.Fields(0).AsString();
        const QString name = q.Fields(1).AsString();
        const int suspended = q.Fields(2).IsNull() ? 0 : q.Fields(2).AsInteger();
        const int currency = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        const int personType = q.Fields(4).IsNull() ? 0 : q.Fields(4).AsInteger();
        q.Close();
        if (currency != tblJVDet.FieldByName(QStringLiteral("CURRENCYID"))->AsInteger())
            throw Exception(JVText::CURRENCY_MISMATCH.Text());
        if (suspended == 1)
            throw Exception(Format(MSG_ERROR_SUSPENDED.Text(), {number + QStringLiteral(" - ") + name}));
        JvdmGuard guard(FInPersonNo);
        tblJVDet.FieldByName(QStringLiteral("PERSONTYPE"))->SetAsInteger(personType);
        tblJVDet.FieldByName(QStringLiteral("PERSONNO"))->SetAsString(number);
    }
    if (IsRefreshSubsidiary)
        tblJVDet.FieldByName(QStringLiteral("NAME"))->SetAsString(
            SelectText(q, QStringLiteral("Select Name from PersonData where ID = ?"), {subsidiary->AsInteger()}));
}

void TdmJV::DeptNoChange()
{
    if (FOpening)
        return;
    const QString number = tblJVDet.FieldByName(QStringLiteral("DEPTNO"))->AsString();
    TField* id = tblJVDet.FieldByName(QStringLiteral("DEPTID"));
    if (number.isEmpty()) {
        id->Clear();
        return;
    }
    const Variant found = SelectValue(Q(), QStringLiteral("select DeptID from Available_Departments where DeptNo = ?"), {number});
    if (!VarIsNullOrEmpty(found))
        id->SetAsInteger(found.toInt());
}

void TdmJV::DeptNoValidate()
{
    const QString number = tblJVDet.FieldByName(QStringLiteral("DEPTNO"))->ValidatingValue().toString();
    if (number.isEmpty())
        return;
    // True when the department is not in use.
    if (FPost->CheckDepartment(Q(), number))
        SearchOrRefuse(tblJVDet.FieldByName(QStringLiteral("DEPTNO"))->Tag(), number);
}

void TdmJV::ProjectNoChange()
{
    if (FOpening)
        return;
    const QString number = tblJVDet.FieldByName(QStringLiteral("PROJECTNO"))->AsString();
    TField* id = tblJVDet.FieldByName(QStringLiteral("PROJECTID"));
    if (number.isEmpty()) {
        id->Clear();
        return;
    }
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select ProjectID, Suspended, FINISHED from Project where ProjectNo = ?"), {number});
    if (!q.Eof() && (q.Fields(1).IsNull() || q.Fields(1).AsInteger() == 0) &&
        (q.Fields(2).IsNull() || q.Fields(2).AsInteger() == 0))
        id->SetAsInteger(q.Fields(0).AsInteger());
    q.Close();
}

void TdmJV::ProjectNoValidate()
{
    const QString number = tblJVDet.FieldByName(QStringLiteral("PROJECTNO"))->ValidatingValue().toString();
    if (number.isEmpty())
        return;
    // 0 for a project that may be used; missing, suspended, finished or a parent project not.
    if (FPost->CheckProject(Q(), number, -1) != 0)
        SearchOrRefuse(tblJVDet.FieldByName(QStringLiteral("PROJECTNO"))->Tag(), number);
}

void TdmJV::RefuseUnresolvedAccount(const QString& account)
{
    const QString typed = account.trimmed();
    if (typed.isEmpty())
        return;
    const TLineAccount facts = LineAccount(typed, true);
    if (!facts.Found)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {typed}));
    if (facts.Parent)
        TPostGL::RefuseParentAccount(typed);
}

void TdmJV::SearchOrRefuse(int columnTag, const QString& value)
{
    // With a window to ask, the form opens the column's search list and the edit ends silently;
    // a save is refused with the message instead.
    if (QObject* owner = parent(); owner && !FSaving) {
        HWND handle = WindowHandleOf(owner);
        if (handle) {
            const int tag = columnTag < 1 ? 1 : columnTag;
            PostMessage(handle, WM_SHOWSEARCHFORM, WPARAM(tag), LPARAM(tag));
            Abort();
        }
    }
    throw Exception(Format(JVText::NOT_FOUND.Text(), {value}));
}

int TdmJV::LineRateType() const
{
    return tblJVDet.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
}

Currency TdmJV::LineRateConvert(Currency amount, bool toPrime) const
{
    const Currency rate = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("RATE")));
    // Rate type 0: base = prime x rate; otherwise base = prime / rate.
    return toPrime ? ConvertAmountBack(amount, rate, LineRateType()) : ConvertAmount(amount, rate, LineRateType());
}

void TdmJV::GLAmountChange()
{
    if (FOpening || FInAmountRule || !UpdateChange)
        return;
    JvdmGuard guard(FInAmountRule);
    const Currency base = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT")));
    tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(LineRateConvert(base, true));
}

void TdmJV::PrimeAmountChange()
{
    if (FOpening || FInAmountRule || !UpdateChange)
        return;
    JvdmGuard guard(FInAmountRule);
    const Currency prime = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT")));
    tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(LineRateConvert(prime, false));
}

void TdmJV::RateChange()
{
    if (FOpening || FInAmountRule)
        return;
    JvdmGuard guard(FInAmountRule);
    const Currency base = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT")));
    if (jvdmCurr(tblJVDet.FieldByName(QStringLiteral("RATE"))) == Currency())
        tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(base);
    else
        tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(LineRateConvert(base, true));
}

void TdmJV::DebitChange()
{
    if (FOpening || FInDebitCredit)
        return;
    JvdmGuard guard(FInDebitCredit);
    const Currency debit = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("DEBIT")));
    tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(Currency());
    tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(debit);
}

void TdmJV::CreditChange()
{
    if (FOpening || FInDebitCredit)
        return;
    JvdmGuard guard(FInDebitCredit);
    const Currency credit = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("CREDIT")));
    tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(Currency());
    tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(-credit);
}

void TdmJV::LineBeforePost()
{
    TDataSet& d = tblJVDet;
    // 1. Lines always have a stored header.
    if (tblJV.State() == TDataSetState::dsInsert) {
        // The cash/bank account of a payment or deposit lives in its bank line, written at
        // save: the header keeps what was chosen across its first post.
        const char* const bankFields[] = {"GLACCOUNT", "CURRENCYID", "EXCHANGERATETYPE"};
        Variant kept[3];
        for (int i = 0; i < 3; ++i)
            kept[i] = tblJV.FieldByName(QString::fromLatin1(bankFields[i]))->Value();
        tblJV.Post();
        tblJV.Edit();
        JvdmGuard opening(FOpening);
        for (int i = 0; i < 3; ++i)
            tblJV.FieldByName(QString::fromLatin1(bankFields[i]))->SetValue(kept[i]);
    }
    // 2.
    const QString account = d.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    if (account.isEmpty()) {
        if (OnDBGridSetFocus)
            OnDBGridSetFocus(this);
        if (OnSetDBGridSelectedIndex)
            OnSetDBGridSelectedIndex(this, d.FieldByName(QStringLiteral("GLACCOUNT")));
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_GLACCOUNT.Text()}));
    }
    // 3. The account as read for this line (the save checks it again); the line shows it as
    // read (its insert does not read it again).
    const TLineAccount& facts = LineAccount(account);
    if (facts.Found) {
        d.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetValue(facts.Name);
        d.FieldByName(QStringLiteral("ACCOUNTTYPE"))->SetAsInteger(facts.Type);
        d.FieldByName(QStringLiteral("CURRENCYID"))->SetValue(facts.CurrencyID);
        d.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->SetValue(facts.ExchangeRateType);
        d.FieldByName(QStringLiteral("CURRENCYNAME"))->SetValue(facts.CurrencyName);
    }
    if (facts.Parent)
        TPostGL::RefuseParentAccount(account);
    if (!SkipChecks) {
        if (!VarIsNullOrEmpty(facts.Suspended) && facts.Suspended.toInt() == 1)
            TPostGL::RefuseSuspendedAccount(account);
        const int type = d.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
        if ((type == 8 || type == 13) && d.FieldByName(QStringLiteral("SUBSIDIARY"))->IsNull())
            throw Exception(JVText::SUBSIDIARY_MUST_HAVE_VALUE.Text());
    }
    // 4.
    if (FCheckHomeRate && jvdmCurr(d.FieldByName(QStringLiteral("RATE"))) != Currency(1)) {
        d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(Currency(1));
        throw Exception(JVText::HOME_RATE_MUST_BE_ONE.Text());
    }
    // 5.
    if (d.FieldByName(QStringLiteral("SEQ"))->IsNull())
        d.FieldByName(QStringLiteral("SEQ"))->SetAsInteger(FMarks.NextSeq++);
    d.FieldByName(QStringLiteral("JVID"))->SetAsInteger(FJVID);
    // 6.
    if (FKind == JVKind::JournalVoucher || d.FieldByName(QStringLiteral("SEQ"))->AsInteger() != 0)
        CheckDepartmentFilled(QStringLiteral("DBGrid1"), d.FieldByName(QStringLiteral("DEPTNO")));
    // 7.
    if (DefaultRateIsOne && jvdmCurr(d.FieldByName(QStringLiteral("RATE"))) == Currency())
        d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(Currency(1));
    if (d.FieldByName(QStringLiteral("GLAMOUNT"))->IsNull())
        d.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(Currency());
    if (d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->IsNull())
        d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(jvdmCurr(d.FieldByName(QStringLiteral("GLAMOUNT"))));
    // 8. The totals must stay within the range of the amounts.
    try {
        Currency debit = FMarks.TotalDebit, credit = FMarks.TotalCredit;
        const Currency oldBase = FMarks.LineWasPosted ? FMarks.OldBase : Currency();
        if (oldBase > Currency())
            debit -= oldBase;
        else
            credit -= oldBase;
        const Currency base = jvdmCurr(d.FieldByName(QStringLiteral("GLAMOUNT")));
        if (base > Currency())
            debit += base;
        else
            credit += base;
        const Currency oldPrime = FMarks.LineWasPosted ? FMarks.OldPrime : Currency();
        const Currency prime = FMarks.TotalPrime - oldPrime + jvdmCurr(d.FieldByName(QStringLiteral("PRIMEAMOUNT")));
        (void)prime;
    } catch (const EConvertError&) {
        throw Exception(Format(MSG_LIMIT_EXCEEDED.Text(), {STR_15Digit.Text()}));
    }
    // 9. Cleared lines keep their reconciliation while their account stays.
    const int seq = d.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    for (const TReconciledLine& r : FReconcileSnapshot) {
        if (r.Seq != seq || !r.Cleared)
            continue;
        if (r.Account == account) {
            d.FieldByName(QStringLiteral("POSTED"))->SetAsInteger(1);
            d.FieldByName(QStringLiteral("RECONCILEID"))->SetAsInteger(r.ReconcileID);
        } else {
            d.FieldByName(QStringLiteral("POSTED"))->SetAsInteger(0);
            d.FieldByName(QStringLiteral("RECONCILEID"))->Clear();
        }
    }
}

void TdmJV::AddToTotals(Currency base, Currency prime, int seq, int sign)
{
    const Currency b = sign > 0 ? base : -base;
    if (base > Currency())
        FMarks.TotalDebit += b;
    else
        FMarks.TotalCredit += b;
    if (FKind != JVKind::JournalVoucher && seq > 0)
        FMarks.TotalPrime += sign > 0 ? prime : -prime;
}

void TdmJV::LineAfterPost()
{
    FLineAccount.reset();
    const int seq = tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    if (FMarks.LineWasPosted)
        AddToTotals(FMarks.OldBase, FMarks.OldPrime, seq, -1);
    AddToTotals(jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))),
                jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT"))), seq, 1);
    FMarks.LineWasPosted = false;
    FMarks.OldBase = FMarks.OldPrime = Currency();
    tblJV.FieldByName(QStringLiteral("JVAMOUNT"))->SetAsCurrency(FKind == JVKind::JournalVoucher ? FMarks.TotalDebit : FMarks.TotalPrime);
    ReportTotals();
}

void TdmJV::LineBeforeDelete()
{
    FDeletedSeq = tblJVDet.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    if (tblJVDet.State() == TDataSetState::dsEdit && FMarks.LineWasPosted) {
        // A line deleted in the middle of an edit leaves the totals with what it held when
        // stored, not with what was being typed into it.
        FDeletedBase = FMarks.OldBase;
        FDeletedPrime = FMarks.OldPrime;
    } else {
        FDeletedBase = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT")));
        FDeletedPrime = jvdmCurr(tblJVDet.FieldByName(QStringLiteral("PRIMEAMOUNT")));
    }
}

void TdmJV::LineAfterDelete()
{
    AddToTotals(FDeletedBase, FDeletedPrime, FDeletedSeq, -1);
    FDeletedSeq = -1;
    FMarks.LineWasPosted = false;
    FMarks.OldBase = FMarks.OldPrime = Currency();
    if (jvdmEditing(tblJV))
        tblJV.FieldByName(QStringLiteral("JVAMOUNT"))->SetAsCurrency(FKind == JVKind::JournalVoucher ? FMarks.TotalDebit : FMarks.TotalPrime);
    ReportTotals();
}

void TdmJV::LineAfterCancel()
{
    FLineAccount.reset();
    FMarks.LineWasPosted = false;
    FMarks.OldBase = FMarks.OldPrime = Currency();
}

void TdmJV::LinePostError(EDatabaseError& e, TDataAction& action)
{
    const QString text = e.Message();
    TDataSet& d = tblJVDet;
    const auto select = [this, &d](const char* field) {
        if (OnSetDBGridSelectedIndex)
            OnSetDBGridSelectedIndex(this, d.FieldByName(QString::fromLatin1(field)));
    };
    if (IsLockConflictError(e)) {
        QString message;
        if (text.contains(QLatin1String("FKGLACCOUNT9"))) {
            message = FormatEditedByOtherMsg(STR_ACCOUNT.Text(), d.FieldByName(QStringLiteral("GLACCOUNT"))->AsString());
            select("GLACCOUNT");
        } else if (text.contains(QLatin1String("FKDEPTID2"))) {
            message = FormatEditedByOtherMsg(STR_DEPARTMENT.Text(), d.FieldByName(QStringLiteral("DEPTNO"))->AsString());
            select("DEPTNO");
        } else if (text.contains(QLatin1String("FKPROJECTID8"))) {
            message = FormatEditedByOtherMsg(STR_PROJECT.Text(), d.FieldByName(QStringLiteral("PROJECTNO"))->AsString());
            select("PROJECTNO");
        } else if (text.contains(QLatin1String("FKSUBSIDIARY1"))) {
            message = FormatEditedByOtherMsg(d.FieldByName(QStringLiteral("PERSONTYPE"))->AsInteger() == 1
                                                 ? STR_VENDOR.Text()
                                                 : STR_CUSTOMER.Text(),
                                             d.FieldByName(QStringLiteral("NAME"))->AsString());
            select("PERSONNO");
        }
        if (!message.isEmpty()) {
            action = TDataAction::daAbort;
            throw Exception(message);
        }
        return;
    }
    if (text.contains(QLatin1String("FKGLACCOUNT9"))) {
        action = TDataAction::daAbort;
        throw Exception(Format(JVText::NOT_FOUND.Text(),
                               {STR_ACCOUNT.Text() + QLatin1Char(' ') + d.FieldByName(QStringLiteral("GLACCOUNT"))->AsString()}));
    }
}

// ---- saving

void TdmJV::RecheckSubsidiaries()
{
    tblJVDet.First();
    while (!tblJVDet.Eof()) {
        const int type = tblJVDet.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger();
        if (type == 8 || type == 13) {
            try {
                tblJVDet.Edit();
                TField* s = tblJVDet.FieldByName(QStringLiteral("SUBSIDIARY"));
                s->SetValue(s->Value());
                SubsidiaryChange();
                tblJVDet.Post();
            } catch (...) {
                if (OnDBGridSetFocus)
                    OnDBGridSetFocus(this);
                throw;
            }
        }
        tblJVDet.Next();
    }
}

void TdmJV::ApplyRollOverAmount()
{
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select AmountJC from Get_AmountJobCost((select MFID from MFShtRO where ROReffId = ? "
                                    "and ROType = 1))"),
                  {FJVID});
    const bool found = !q.Eof() && !q.Fields(0).IsNull();
    const Currency amount = found ? q.Fields(0).AsCurrency() : Currency();
    q.Close();
    if (!found || tblJVDet.RecordCount() < 2)
        return;
    tblJVDet.First();
    if (jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))) == amount)
        return;
    RollOverCorrection = true;
    try {
        tblJVDet.Edit();
        tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(amount);
        tblJVDet.Post();
        tblJVDet.Next();
        tblJVDet.Edit();
        tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(-amount);
        tblJVDet.Post();
    } catch (...) {
        RollOverCorrection = false;
        throw;
    }
    RollOverCorrection = false;
}

void TdmJV::KeepExistingTemplate(TIBSQL& q)
{
    // The printed form chosen for the voucher may have been deleted by another user since the
    // window showed it (the notice of it may not have come yet): read in the saving transaction,
    // a form that is gone gives way to the kind's default form. The form kept is held until the
    // save commits: a delete another user has begun and not committed yet may still go either
    // way, and the voucher must not end up stored with a form deleted under it; held past a
    // moment, the save is refused as for any record held by another user.
    TField* templateID = tblJV.FieldByName(QStringLiteral("TEMPLATEID"));
    if (templateID->IsNull())
        return;
    const int id = templateID->AsInteger();
    ExecSQLValues(q, QStringLiteral("select NAME from TEMPLATE where TEMPLATEID = ?"), {id});
    const bool listed = !q.Eof();
    const QString name = listed ? q.Fields(0).AsString().trimmed() : QString();
    q.Close();
    // Another clerk's save on the same form holds it only while that save runs: the hold is
    // asked for again for a moment before the save gives up.
    constexpr int attempts = 20;
    constexpr unsigned long pauseMs = 50;
    for (int attempt = 1; listed; ++attempt) {
        try {
            if (SelectExists(q, QStringLiteral("select TEMPLATEID from TEMPLATE where TEMPLATEID = ? with lock"), {id}))
                return;
            break;
        } catch (const std::exception& e) {
            q.Close();
            if (!IsRowLockConflict(e))
                throw;
            if (attempt == attempts)
                throw Exception(FormatEditedByOtherMsg(Str_Template.Text(), name));
        }
        QThread::msleep(pauseMs);
    }
    const int fallback = FPost->GetTemplateForType(q, FKind);
    if (fallback > 0)
        templateID->SetAsInteger(fallback);
    else
        templateID->Clear();
    qryTemplate.Close();
    qryTemplate.Open();
}

bool TdmJV::ValidateAndPost()
{
    bool result = false;
    FDefaultPeriodMoves.reset();
    const bool editing = jvdmEditing(tblJV);
    if (editing || FMarks.RepostPending) {
        try {
            if (editing) {
                // 2.
                FMarks.RepostPending = true;
                RaiseAccountChanged(FLinesChanged ? 1 : 0);
                // 3. A pending line: cancelled when empty, otherwise posted with the line rules.
                // What is still being typed into it counts.
                if (jvdmEditing(tblJVDet))
                    tblJVDet.DataEvent(TDataEvent::deUpdateRecord);
                if (jvdmEditing(tblJVDet)) {
                    if (tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty() &&
                        jvdmCurr(tblJVDet.FieldByName(QStringLiteral("GLAMOUNT"))) == Currency())
                        tblJVDet.Cancel();
                    else
                        tblJVDet.Post();
                }
                // 4.
                if (tblJVDet.IsEmpty() || tblJV.State() == TDataSetState::dsInsert) {
                    if (OnDBGridSetFocus)
                        OnDBGridSetFocus(this);
                    throw Exception(Format(MSG_ERROR_EMPTY.Text(), {STR_DTDETAIL.Text()}));
                }
                // 5.
                if (!FMarks.IsNewVoucher && tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString() == QLatin1String("GL") &&
                    tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString() == QLatin1String("RO"))
                    ApplyRollOverAmount();
                // 6.
                if (FKind == JVKind::JournalVoucher && CurrencyChanged)
                    RecheckSubsidiaries();
                TIBSQL& q = Q();
                // 7.
                if (FMarks.IsNewVoucher && FNumberFromBank && FKind != JVKind::JournalVoucher) {
                    const QString account = tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
                    if (!account.isEmpty()) {
                        QString remembered = FBankNumber;
                        FNumber->MakeUniqueBankNumber(&q, FKind == JVKind::Payment ? BankNumberKind::OtherPayment
                                                                                  : BankNumberKind::OtherDeposit,
                                                      FJVID, account, remembered, FMarks.VoucherNo);
                        ReportVoucherNo();
                    }
                }
                // 8.
                TField* number = tblJV.FieldByName(QStringLiteral("JVNUMBER"));
                if (OnSetJVNumber || number->AsString() == QStringLiteral("$#") + QString::number(FJVID))
                    number->SetAsString(FMarks.VoucherNo);
                // 9.
                if (FMarks.IsNewVoucher) {
                    TField* branch = tblJV.FieldByName(QStringLiteral("BRANCHCODEID"));
                    if (branch->IsNull() && GetCompanyData() && GetCompanyData()->NativeBranchCodeID > 0)
                        branch->SetAsInteger(GetCompanyData()->NativeBranchCodeID);
                    TField* transaction = tblJV.FieldByName(QStringLiteral("TRANSACTIONID"));
                    if (transaction->IsNull())
                        transaction->SetAsInteger(
                            AddTransactionHistory(Q(sqlHistory), 95 + 5 * FKind,
                                                  branch->IsNull() ? 0 : branch->AsInteger(), UserID()));
                }
                KeepExistingTemplate(q);
                // 10.
                FLinesHeldAsStored = false;
                {
                    JvdmGuard posting(FInHeaderPost);
                    tblJV.Post();
                }
                result = true;
                FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = number->AsString();
            }
            // 11.
            const int bankRateType = tblJV.FieldByName(QStringLiteral("EXCHANGERATETYPE"))->AsInteger();
            if (result && FLinesHeldAsStored && FKind == JVKind::JournalVoucher) {
                TVoucherPosting voucher = VoucherAsHeld(FJVID, bankRateType, FRate, FKind);
                FPost->CheckSuspended = !SkipChecks;
                TVoucherPoster(*FPost).Post(Q(), voucher);
            } else {
                PostToGL(Q(), FJVID, bankRateType, FRate, FKind);
            }
            FLinesHeldAsStored = false;
            AdvanceDefaultPeriod();
            FMarks.RepostPending = false;
        } catch (...) {
            FMarks.RepostPending = tblJV.State() == TDataSetState::dsBrowse;
            throw;
        }
    }
    // The lines as stored (renumbered) from now on; a save that goes on to a new voucher opens
    // that one instead.
    if (result && !FNewVoucherAfterSave && tblJVDet.State() == TDataSetState::dsBrowse) {
        JvdmGuard opening(FOpening);
        tblJVDet.Close();
        tblJVDet.Open();
    }
    // 12.
    const bool wasNew = FMarks.IsNewVoucher;
    if (result)
        FMarks.IsNewVoucher = false;
    DoSetCaptionForm(Caption());
    // 13.
    if (wasNew && result) {
        if (FMarks.NumberFromRecurring) {
            FMarks.NumberFromRecurring = false;
        } else {
            TIBSQL counter;
            counter.SetDatabase(Database());
            counter.SetTransaction(ActiveTransaction());
            const QString number = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
            // Never held while a failed save keeps the transaction open for the clerk to mend
            // the voucher: that would keep the row from every other clerk's save of the series
            // (a savepoint undone does not free a row another transaction waits for). A save
            // that commits the module's own transaction writes it last, just before the commit
            // (WriteBeforeCommit), and a failure there, or a commit the database refuses, undoes
            // the save to its savepoint. Any other save writes it apart, committed at once, and
            // undoes it when the save fails after it (RestoreAfterFailedPost). The bank's next
            // number is the series' next number once this voucher's is stored, so it follows it.
            const bool bankNumbered = FKind != JVKind::JournalVoucher && FNumberFromBank;
            const QString bank = tblJV.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
            // Written apart, the number is checked against the series in a write of its own
            // first (a save before its commit checks it then, holding the series to the end).
            const QString claimed = FKind == JVKind::JournalVoucher && !FNextNumber.BeforeCommit()
                                        ? ClaimNumberApart(number)
                                        : number;
            FNextNumber.Store(*FNumber, &counter, claimed, bankNumbered ? bank : QString(),
                              FMarks.ProposalFromUndoneSave);
        }
        SetRelationID(QString::number(FJVID));
    }
    return result;
}

void TdmJV::PostToGL(TIBSQL& q, int jvid, int bankRateType, Currency rate, int kind)
{
    // The voucher as stored, handed to its poster (VoucherPoster), which builds, checks and
    // posts its journal.
    TVoucherPosting voucher = ReadVoucherPosting(q, jvid, kind, bankRateType, rate);
    voucher.Description = JournalDescription();
    voucher.UserID = UserID();
    FPost->CheckSuspended = !SkipChecks;
    TVoucherPoster(*FPost).Post(q, voucher);
}

TVoucherPosting TdmJV::VoucherAsHeld(int jvid, int bankRateType, Currency rate, int kind)
{
    TVoucherPosting v;
    v.JVID = jvid;
    v.Kind = kind;
    v.BankRateType = bankRateType;
    v.Rate = rate;
    v.Source = tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
    v.TransType = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    v.Number = tblJV.FieldByName(QStringLiteral("JVNUMBER"))->AsString();
    v.GLHistID = tblJV.FieldByName(QStringLiteral("GLHISTID"))->AsInteger();
    v.TransDate = tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime();
    const TField* voided = tblJV.FieldByName(QStringLiteral("VOIDCHEQUE"));
    v.Voided = !voided->IsNull() && voided->AsInteger() == 1;
    v.Description = JournalDescription();
    v.UserID = UserID();

    const bool depreciation = v.IsDepreciation();
    const TBookmark mark = tblJVDet.Bookmark();
    tblJVDet.DisableControls();
    try {
        for (tblJVDet.First(); !tblJVDet.Eof(); tblJVDet.Next()) {
            const auto field = [this](const char* name) { return tblJVDet.FieldByName(QString::fromLatin1(name)); };
            TVoucherLine line;
            line.GLAccount = field("GLACCOUNT")->AsString();
            line.GLAmount = jvdmCurr(field("GLAMOUNT"));
            line.Subsidiary = field("SUBSIDIARY")->IsNull() ? -1 : field("SUBSIDIARY")->AsInteger();
            line.Description = field("DESCRIPTION")->AsString();
            line.PrimeAmount = jvdmCurr(field("PRIMEAMOUNT"));
            line.Rate = field("RATE")->IsNull() ? Currency(1) : field("RATE")->AsCurrency();
            line.DeptID = field("DEPTID")->IsNull() ? 0 : field("DEPTID")->AsInteger();
            line.ProjectID = field("PROJECTID")->IsNull() ? 0 : field("PROJECTID")->AsInteger();
            line.Seq = field("SEQ")->AsInteger();
            if (depreciation) {
                line.TxDate = field("TXDATE")->IsNull() ? JournalNoDate() : field("TXDATE")->AsDateTime();
                line.FixAssetID = field("FIXASSETID")->IsNull() ? 0 : field("FIXASSETID")->AsInteger();
            }
            v.Lines.push_back(line);
        }
    } catch (...) {
        if (tblJVDet.BookmarkValid(mark))
            tblJVDet.GotoBookmark(mark);
        tblJVDet.EnableControls();
        throw;
    }
    if (tblJVDet.BookmarkValid(mark))
        tblJVDet.GotoBookmark(mark);
    tblJVDet.EnableControls();
    std::stable_sort(v.Lines.begin(), v.Lines.end(),
                     [](const TVoucherLine& a, const TVoucherLine& b) { return a.Seq < b.Seq; });
    return v;
}

void TdmJV::AdvanceDefaultPeriod()
{
    // Another user saving at the same time may be moving the company's default period too: the
    // period is a convenience of the entry forms, and its row held by that user must not make
    // this voucher fail. The step is undone alone and the save goes on.
    // The header's check read in this transaction, a moment ago, whether the period moves.
    AdvanceDefaultPeriodUnlessHeld(Database(), ActiveTransaction(), Q(),
                                   tblJV.FieldByName(QStringLiteral("TRANSDATE"))->AsDateTime(),
                                   std::exchange(FDefaultPeriodMoves, std::nullopt));
}

void TdmJV::AdjustTotal(Currency amount)
{
    if (jvdmEditing(tblJVDet))
        tblJVDet.DataEvent(TDataEvent::deUpdateRecord);
    if (jvdmEditing(tblJVDet)) {
        if (tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty())
            tblJVDet.Cancel();
        else
            tblJVDet.Post();
    }
    if (FKind != JVKind::JournalVoucher) {
        FMarks.TotalCredit = FMarks.TotalCredit - jvdmCurr(tblJV.FieldByName(QStringLiteral("JVAMOUNT"))) + amount;
        FMarks.TypedAmount = amount;
    }
}

void TdmJV::RestoreMarks(const TVoucherMarks& marks)
{
    FMarks = marks;
    ReportTotals();
    ReportVoucherNo();
    if (OnSetAmount && FKind != JVKind::JournalVoucher)
        OnSetAmount(this, FMarks.TypedAmount);
    DoSetCaptionForm(Caption());
}

void TdmJV::Save()
{
    SaveData(true);
}

void TdmJV::SaveData(bool commit)
{
    JvdmGuard saving(FSaving);
    // Another user changed an account of the lines while they were being edited: this edit
    // cannot be saved and is discarded (the lock and the lines written so far go with the
    // module's own transaction); the voucher is shown again as stored and the user is told.
    if (FLinesChanged && !OutsideTransaction() && (jvdmEditing(tblJV) || jvdmEditing(tblJVDet))) {
        const int jvid = FMarks.IsNewVoucher ? -1 : FJVID;
        for (TDataSet* ds : {static_cast<TDataSet*>(&tblJVDet), static_cast<TDataSet*>(&tblJV)})
            if (jvdmEditing(*ds))
                ds->Cancel();
        if (OwnTransaction()->InTransaction())
            OwnTransaction()->Rollback();
        StartTransactionIfNeeded();
        OpenVoucher(jvid);
        RaiseAccountChanged(1);
    }
    // What is still being typed belongs to the voucher the save starts from.
    for (TDataSet* ds : {static_cast<TDataSet*>(&tblJV), static_cast<TDataSet*>(&tblJVDet)})
        if (jvdmEditing(*ds))
            ds->DataEvent(TDataEvent::deUpdateRecord);
    FSavedMarks = FMarks;
    const bool ownCommit = commit && OutsideTransaction() == nullptr;
    FNextNumber.Begin(ownCommit);
    const auto settle = [this] {
        FSavedMarks.reset();
        FNextNumber.Forget();
    };
    try {
        StandardSaveData(ownCommit);
    } catch (...) {
        settle();
        throw;
    }
    settle();
}

void TdmJV::WriteBeforeCommit()
{
    if (FKind == JVKind::JournalVoucher && FNextNumber.Pending()) {
        const QString number = *FNextNumber.Pending();
        if (const QString claimed = ClaimNumberFromSeries(number, Q()); claimed != number)
            FNextNumber.Store(*FNumber, &Q(), claimed);
    }
    FNextNumber.WriteBeforeCommit(*FNumber, &Q());
}

QString TdmJV::ClaimNumberApart(const QString& number)
{
    QString claimed;
    InWriteOfItsOwn(&Q(), [&](TIBSQL& own) { claimed = ClaimNumberFromSeries(number, own); });
    return claimed;
}

QString TdmJV::ClaimNumberFromSeries(const QString& number, TIBSQL& q)
{
    // A depreciation run claims its voucher's number from this series while holding the series'
    // row, and its voucher stays uncommitted with its asset's or period end's work: the header's
    // check saw no such voucher, and the unique index does not compare sources. Holding the row
    // (to the commit, or in a write of its own), the number is checked against the vouchers of
    // every source, those committed and the depreciation vouchers still being written; a
    // depreciation run claiming later finds this voucher, stored or being written.
    auto* series = dynamic_cast<TActivityNumber_JournalVoucher*>(FNumber.get());
    if (!series)
        return number;
    const QString source = tblJV.FieldByName(QStringLiteral("SOURCE"))->AsString();
    const QString type = tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->AsString();
    const auto beingWritten = [&](const QString& n) { return series->DepreciationVoucherBeingWritten(&q, n, source, type); };
    const QString next = series->HoldNextNumberRow(&q);
    if (!SelectExists(q, SharedNumberSQL(), {FJVID, number}) && !beingWritten(number))
        return number;
    if (OnSetJVNumberSetFocus)
        OnSetJVNumberSetFocus(this);
    if (FNumberTyped)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_1.Text(), {Str_Number.Text() + QStringLiteral(" '") + number + QLatin1Char('\'')}));
    // The first free number from the series' next one; the voucher's own row has the taken one.
    QString free = series->FindFreeNumber(&q, next, FJVID);
    while (free == number || beingWritten(free))
        free = series->FindFreeNumber(&q, series->IncrementNumber(&q, free), FJVID);
    if (series->OnConfirmChange && !series->OnConfirmChange(nullptr, number, free))
        Abort();
    ExecSQLValues(Q(), QStringLiteral("update JV set JVNumber = ? where JVID = ?"), {free, FJVID});
    Q().Close();
    // The header shows the row as stored (a new voucher's header was opened without reading).
    tblJV.ParamByName(QStringLiteral("JVID")).SetAsInteger(FJVID);
    tblJV.Refresh();
    FMarks.VoucherNo = FMarks.DefaultNo = FMarks.OpenedNo = free;
    ReportVoucherNo();
    return free;
}

void TdmJV::SaveAndNew(bool commit)
{
    {
        JvdmGuard next(FNewVoucherAfterSave);
        SaveData(commit);
    }
    StartTransactionIfNeeded();
    OpenVoucher(-1);
}

void TdmJV::SaveAndReopen()
{
    const int jvid = FJVID;
    Save();
    StartTransactionIfNeeded();
    OpenVoucher(jvid);
}

void TdmJV::RestoreAfterFailedPost()
{
    // Everything the save wrote was undone: the datasets and the module's marks go back to
    // where the save began, so that the next save starts again from there. A next number the
    // save stored apart goes back too: the voucher was never stored.
    TAnchestorActivityDataModule::RestoreAfterFailedPost();
    FNextNumber.PutBack(*FNumber, &Q());
    if (!FSavedMarks)
        return;
    TVoucherMarks marks = *FSavedMarks;
    FSavedMarks.reset();
    // A new voucher whose automatic number was taken chose the next free one: the next save tries
    // it first (see ProposalAfterUndoneSave).
    const QString chosen = FMarks.VoucherNo;
    if (marks.IsNewVoucher && !marks.NumberFromRecurring && !FNumberFromBank && chosen == FMarks.OpenedNo) {
        const QString proposal = TActivityNumber::ProposalAfterUndoneSave(marks.OpenedNo, marks.VoucherNo, chosen);
        if (proposal != marks.OpenedNo) {
            marks.VoucherNo = marks.DefaultNo = marks.OpenedNo = proposal;
            marks.ProposalFromUndoneSave = true;
        }
    }
    RestoreMarks(marks);
}
