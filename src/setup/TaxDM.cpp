#include "setup/TaxDM.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "setup/SetupText.h"
#include "core/PostAudit.h"

namespace {
const QString TaxSelect = QStringLiteral(
    "select T.*, S.AccountName STaxAccnt, P.AccountName PTaxAccnt from TAX T left outer join GLAccnt S on "
    "S.GLAccount=T.TaxGLAccount left outer join GLAccnt P on P.GLAccount=T.PTaxGLAccount");
QString AccountCaption() { return ProjectResourceString::STR_ACCOUNTNO.Text(); }

int DefaultCurrencyID()
{
    return GetCompanyData() ? GetCompanyData()->DefaultCurrencyID : 0;
}
}

TdmTax::TdmTax(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID, int openMode,
               int userID)
    : TMasterRecordDM(owner, database, transaction, 0, 0, recordID, openMode, userID,
                      {QStringLiteral("TAX"), QStringLiteral("TAXID"), QStringLiteral("TAXNAME"), TaxSelect,
                       QStringLiteral("order by TaxName"), QStringLiteral("where TAXID =:TAXID"),
                       QStringLiteral("TAXID"), QStringLiteral("select TaxID from GETTAXID"),
                       {QStringLiteral("GL_ACCOUNT"), QStringLiteral("TAX")}, 40, true}),
      FGLAccnt(std::make_unique<TIBQuery>())
{
    SetAudit(std::make_unique<TPostAudit_Tax>());
    FGLAccnt->SQL() = QStringList{QStringLiteral("select GLACCOUNT, ACCOUNTNAME"),
                                  QStringLiteral("from GLACCNT a where Rgt - lft = 1"),
                                  QStringLiteral("and ( (CurrencyID is null) or (CurrencyID=:CurrID) )"),
                                  QStringLiteral("Order by AccountName")};
}

TdmTax::~TdmTax()
{
    FGLAccnt->Close();
}

void TdmTax::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("TAXID"))->SetRequired(true);
    ds->AddField<TIntegerField>(QStringLiteral("BRANCHCODEID"));
    TField* account = ds->AddField<TStringField>(QStringLiteral("TAXGLACCOUNT"), 30);
    TField* name = ds->AddField<TStringField>(QStringLiteral("TAXNAME"), 30);
    ds->AddField<TBCDField>(QStringLiteral("RATE"));
    TField* code = ds->AddField<TStringField>(QStringLiteral("TAXCODE"), 1);
    ds->AddField<TStringField>(QStringLiteral("TAXDESCRIPTION"), 30);
    TField* pAccount = ds->AddField<TStringField>(QStringLiteral("PTAXGLACCOUNT"), 30);
    ds->AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
    ds->AddField<TIntegerField>(QStringLiteral("IMPORTEDTRANSACTIONID"));
    ds->AddField<TStringField>(QStringLiteral("STAXACCNT"), 60);
    ds->AddField<TStringField>(QStringLiteral("PTAXACCNT"), 60);
    name->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), ProjectResourceString::STR_TAXNAME.Text()); };
    code->OnSetText = [](TField* f, const QString& text) { f->SetAsString(text.toUpper()); };
    code->OnValidate = [](TField* f) { CheckRejectedChars(f->ValidatingValue().toString(), QStringLiteral("Tax code")); };
    const auto validateAccount = [this](TField* f) {
        const QString value = f->ValidatingValue().toString();
        if (!value.isEmpty())
            CheckAccount(value);
    };
    account->OnValidate = validateAccount;
    pAccount->OnValidate = validateAccount;
    account->OnChange = [this](TField* f) { AccountChanged(f, QStringLiteral("STAXACCNT")); };
    pAccount->OnChange = [this](TField* f) { AccountChanged(f, QStringLiteral("PTAXACCNT")); };
    SetWriteStatements({QStringLiteral("TAXID"), QStringLiteral("BRANCHCODEID"), QStringLiteral("TAXGLACCOUNT"),
                        QStringLiteral("TAXNAME"), QStringLiteral("RATE"), QStringLiteral("TAXCODE"),
                        QStringLiteral("TAXDESCRIPTION"), QStringLiteral("PTAXGLACCOUNT"),
                        QStringLiteral("TRANSACTIONID"), QStringLiteral("IMPORTEDTRANSACTIONID")},
                       {QStringLiteral("TAXGLACCOUNT"), QStringLiteral("TAXNAME"), QStringLiteral("RATE"),
                        QStringLiteral("TAXCODE"), QStringLiteral("TAXDESCRIPTION"), QStringLiteral("PTAXGLACCOUNT")});
    DataSet()->SetRefreshSQL(TaxSelect + QStringLiteral(" where T.TAXID = :TAXID"));
}

void TdmTax::OpenData()
{
    FGLAccnt->SetDatabase(Database());
    FGLAccnt->SetTransaction(WorkTransaction());
    TMasterRecordDM::OpenData();
}

void TdmTax::LoadRecord(int id)
{
    if (!WorkTransaction()->InTransaction())
        WorkTransaction()->StartTransaction();
    TMasterRecordDM::LoadRecord(id);
    OpenAccounts();
}

void TdmTax::OpenAccounts()
{
    FGLAccnt->Close();
    FGLAccnt->ParamByName(QStringLiteral("CurrID")).SetAsInteger(DefaultCurrencyID());
    FGLAccnt->Open();
}

void TdmTax::CheckAccount(const QString& value)
{
    CheckRejectedChars(value, AccountCaption());
    const QString what = AccountCaption() + QLatin1Char(' ') + value;
    TIBSQL& q = SQL();
    ExecSQLText(q, QStringLiteral("select glaccount, suspended, (select count(GLAccount) from glaccnt where "
                                  "parentaccount = a.GLAccount) CountChild from glaccnt a where glaccount=%1")
                       .arg(QuotedSQLStr(value)));
    if (q.Eof()) {
        q.Close();
        throw Exception(Format(SetupText::TAX_NOT_FOUND.Text(), {what}));
    }
    const bool suspended = q.FieldByName(QStringLiteral("SUSPENDED")).AsInteger() == 1;
    const bool parent = q.FieldByName(QStringLiteral("COUNTCHILD")).AsInteger() > 0;
    q.Close();
    if (suspended)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_6.Text(), {what}));
    if (parent)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_7.Text(), {what}));
    if (Exists(QStringLiteral("select glaccount from glaccnt where  CurrencyId is not Null and currencyID <> %1 and "
                              "GLAccount=%2")
                   .arg(DefaultCurrencyID())
                   .arg(QuotedSQLStr(value))))
        throw Exception(Format(SetupText::TAX_INVALID_ACCOUNT.Text(), {what}));
}

void TdmTax::AccountChanged(TField* account, const QString& nameField)
{
    TrimFieldValue(*account);
    TField* name = Field(nameField);
    if (account->AsString().isEmpty()) {
        name->Clear();
        return;
    }
    ExecSQLText(SQL(), QStringLiteral("Select AccountName from GLaccnt where glaccount=%1").arg(QuotedSQLStr(account->AsString())));
    name->SetAsString(SQL().Eof() ? QString() : SQL().Fields(0).AsString());
    SQL().Close();
}

void TdmTax::BeforeEditWork()
{
    FOldCode = Field(QStringLiteral("TAXCODE"))->AsString();
}

void TdmTax::CheckBeforePost()
{
    if (DataSet()->State() == TDataSetState::dsInsert)
        FOldCode.clear();
    struct Required { const char* field; int ctrl; const char* caption; };
    static const Required required[] = {{"TAXNAME", 1, "Tax Name"},        {"TAXCODE", 2, "Tax code"},
                                        {"TAXDESCRIPTION", 3, "Description"}, {"RATE", 6, "Rate"},
                                        {"TAXGLACCOUNT", 4, "Sales Account"}, {"PTAXGLACCOUNT", 5, "Purchase Account"}};
    for (const Required& r : required) {
        if (Field(QString::fromLatin1(r.field))->AsString().trimmed().isEmpty())
            RaiseRequired(r.ctrl, QString::fromLatin1(r.caption));
    }
    const QString code = Field(QStringLiteral("TAXCODE"))->AsString();
    if (code != FOldCode &&
        SelectInt(QStringLiteral("select count(TaxID) from Tax where TaxCode = %1").arg(QuotedSQLStr(code))) > 0) {
        if (OnFocuseditTax)
            OnFocuseditTax(this);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(),
                               {QStringLiteral("Tax code '%1'").arg(code)}));
    }
}

void TdmTax::KeySaved(int key)
{
    if (OnSetMsgHandle)
        OnSetMsgHandle(this, key);
}

QString TdmTax::ConfirmDelText() const
{
    return QStringLiteral("Tax ") + Name();
}

QString TdmTax::DeleteHistoryText() const
{
    return Field(QStringLiteral("TAXCODE"))->AsString();
}

void TdmTax::CheckBeforeDelete()
{
    if (CurrentKey() == 0)
        return;
    const QString key = QString::number(CurrentKey());
    const QString codeLike = QuotedSQLStr(QLatin1Char('%') + Field(QStringLiteral("TAXCODE"))->AsString() + QLatin1Char('%'));
    struct Usage { const char* table; bool byCode; const char* kind; };
    static const Usage usages[] = {{"persondata", false, "Customer"}, {"Item", true, "Item"},
                                   {"arinv", false, "Invoice"},       {"arinvdet", true, "Invoice"},
                                   {"so", false, "Sales Order"},      {"sodet", true, "Sales Order"},
                                   {"ARRefund", false, "Sales Return"}, {"ARRefdet", true, "Sales Return"},
                                   {"apinv", false, "Invoice"},       {"apitmdet", true, "Invoice"}};
    for (const Usage& u : usages) {
        const QString table = QString::fromLatin1(u.table);
        const QString sql = u.byCode ? QStringLiteral("select first 1 1 from %1 where TaxCodes like %2").arg(table, codeLike)
                                     : QStringLiteral("select first 1 1 from %1 where tax1id = %2 or tax2id = %2").arg(table, key);
        RefuseWhen(sql, Format(SetupText::TAX_ERRDEL.Text(), {Name(), QString::fromLatin1(u.kind)}));
    }
}

bool TdmTax::RefreshOnEvent(const QString& eventName) const
{
    if (!WorkTransaction()->InTransaction())
        return false;
    // A new or changed account reopens the taxes only in a plain list; the quick setup's grid
    // keeps the taxes being entered.
    if (eventName.compare(QLatin1String("GL_ACCOUNT"), Qt::CaseInsensitive) == 0)
        return ListMode() && !IsQuickSetup();
    return ListMode();
}

void TdmTax::EventReceived(const QString& eventName)
{
    // The account lists are not the record being typed: they follow the chart at once, also
    // while a tax is edited, so that an account made or suspended meanwhile is offered or gone.
    if (eventName.compare(QLatin1String("GL_ACCOUNT"), Qt::CaseInsensitive) == 0 && WorkTransaction()->InTransaction())
        OpenAccounts();
}
