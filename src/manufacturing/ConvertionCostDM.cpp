/*
 * Keeps one conversion cost in a cached record with a lookup list of the accounts it may be
 * charged to. The constructor defines fields, SQL and field events; SetupDataSets then binds both
 * data sets to the database and tells the base class which fields and helper classes to work with.
 * OpenDocument loads the record first and the account list second, because the list query takes
 * the record's own account as a parameter. While the record is edited, NewRecord fills the
 * defaults, CheckAccount tests each account entered, and BeforePost tidies and checks the row
 * before it is written.
 */
#include "manufacturing/ConvertionCostDM.h"

#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "fb/IBSQL.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace PRS = ProjectResourceString;

namespace {
// The account types the list query takes. CheckAccount tests the same three numbers as literals,
// so a change has to be made in both places.
constexpr int AccountTypes[] = {18, 19, 20};
}

TdmConvertionCost::TdmConvertionCost(const TDMPrerequisite& prerequisite)
    : TManufactureMasterDM(prerequisite, QStringLiteral("EXPENSEID"), QStringLiteral("select ExpenseID from GetProdExpenseID"))
{
    tblConvCost.SetName(QStringLiteral("tblConvCost"));
    tblAccount.SetName(QStringLiteral("tblAccount"));
    tblConvCost.AddField<TIntegerField>(QStringLiteral("EXPENSEID"));
    tblConvCost.AddField<TStringField>(QStringLiteral("EXPENSENO"), 30);
    tblConvCost.AddField<TStringField>(QStringLiteral("EXPENSENAME"), 60);
    tblConvCost.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30);
    TField* cost = tblConvCost.AddField<TBCDField>(QStringLiteral("DEFSTANDARDCOST"));
    cost->SetDisplayFormat(QStringLiteral("#,##0.####"));
    cost->SetEditFormat(QStringLiteral("###0.####"));
    tblConvCost.AddField<TSmallintField>(QStringLiteral("SUSPENDED"));
    for (const char* name : {"TRANSACTIONID", "IMPORTEDTRANSACTIONID", "BRANCHCODEID"})
        tblConvCost.AddField<TIntegerField>(QString::fromLatin1(name));
    // The same select loads and refreshes the record: it reads by key, so a refresh brings back
    // the one row being edited.
    const QString select = QStringLiteral("Select ExpenseID, ExpenseNo, ExpenseName, GLAccount, DefStandardCost, Suspended, "
                                          "TRANSACTIONID, IMPORTEDTRANSACTIONID, BRANCHCODEID \nfrom ProdExpense \nwhere "
                                          "ExpenseID = :ExpenseID");
    tblConvCost.SetSelectSQL(select);
    tblConvCost.SetRefreshSQL(select);
    tblConvCost.SetInsertSQL(QStringLiteral(
        "insert into ProdExpense (EXPENSEID, EXPENSENO, EXPENSENAME, GLACCOUNT, DEFSTANDARDCOST, SUSPENDED, TRANSACTIONID, "
        "IMPORTEDTRANSACTIONID, BRANCHCODEID) values (:EXPENSEID, :EXPENSENO, :EXPENSENAME, :GLACCOUNT, :DEFSTANDARDCOST, "
        ":SUSPENDED, :TRANSACTIONID, :IMPORTEDTRANSACTIONID, :BRANCHCODEID)"));
    // The row is found by OLD_EXPENSEID, the key as it was loaded, not by the value the field
    // holds now.
    tblConvCost.SetModifySQL(QStringLiteral(
        "update ProdExpense set EXPENSENO = :EXPENSENO, EXPENSENAME = :EXPENSENAME, GLACCOUNT = :GLACCOUNT, "
        "DEFSTANDARDCOST = :DEFSTANDARDCOST, SUSPENDED = :SUSPENDED, TRANSACTIONID = :TRANSACTIONID, "
        "IMPORTEDTRANSACTIONID = :IMPORTEDTRANSACTIONID, BRANCHCODEID = :BRANCHCODEID where EXPENSEID = :OLD_EXPENSEID"));
    tblAccount.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30);
    tblAccount.AddField<TStringField>(QStringLiteral("ACCOUNTNAME"), 60);
    // Offers unsuspended accounts of the three types that are no other account's parent. The last
    // condition adds the record's own account whatever its state, so a cost whose account was
    // suspended later still finds it in the list.
    tblAccount.SelectSQL() = QStringList{
        QStringLiteral("Select G.GLACCOUNT, G.ACCOUNTNAME from"), QStringLiteral("GLACCNT G"),
        QStringLiteral("where (G.ACCOUNTTYPE in ( :Type1, :Type2, :Type3) and G.SUSPENDED = 0 and not exists(Select 1 "
                       "from GLACCNT I where I.PARENTACCOUNT = G.GLACCOUNT)) or (g.GLAccount = :AccountNo)"),
        QStringLiteral("order by G.GLACCOUNT")};
    tblConvCost.OnNewRecord = [this](TDataSet*) { NewRecord(); };
    tblConvCost.BeforePost = [this](TDataSet*) { BeforePost(); };
    // An empty account passes: neither this event nor BeforePost demands one.
    tblConvCost.FieldByName(QStringLiteral("GLACCOUNT"))->OnValidate = [this](TField* f) {
        if (!f->AsString().isEmpty())
            CheckAccount(f->AsString());
    };
}

TdmConvertionCost::~TdmConvertionCost()
{
    // An exception leaving a destructor would end the program, so a failing close is swallowed.
    try {
        tblAccount.Close();
    } catch (...) {
    }
}

void TdmConvertionCost::SetupDataSets()
{
    BindMaster();
    tblAccount.SetDatabase(Database());
    tblAccount.SetTransaction(ActiveTransaction());
    // The base reaches number, branch and transaction through these pointers, so the names must
    // match the fields the constructor added.
    NumberField = tblConvCost.FieldByName(QStringLiteral("EXPENSENO"));
    BranchCodeField = tblConvCost.FieldByName(QStringLiteral("BRANCHCODEID"));
    TransactionIDField = tblConvCost.FieldByName(QStringLiteral("TRANSACTIONID"));
    TransactionHistoryType = 139;
    SetNumberingClass<TActivityNumber_ProdExpense>();
    SetAuditClass<TPostAudit_ProdExpense>();
    SetPosterClass<TPost_ConvertionCost>();
    ReadRights(QStringLiteral("STDCOSTC"), QStringLiteral("STDCOSTE"));
    HookDataSetEvents();
}

bool TdmConvertionCost::ShowsStandardCost()
{
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select CONVSTDCOSTC, CONVSTDCOSTE from USERS where USERID = :USERID"));
    q.ParamByName(QStringLiteral("USERID")).SetAsInteger(UserID());
    q.ExecQuery();
    // Either right is enough. A user ID with no row in USERS gets no sight of the cost.
    const bool shows = !q.Eof() && (q.Fields(0).AsInteger() == 1 || q.Fields(1).AsInteger() == 1);
    q.Close();
    return shows;
}

// The query is closed before its parameters change and opened again with the account the record
// holds now. With no record open the account is empty and the list is just the selectable
// accounts.
void TdmConvertionCost::ReopenAccounts()
{
    tblAccount.Close();
    tblAccount.ParamByName(QStringLiteral("Type1")).SetAsInteger(AccountTypes[0]);
    tblAccount.ParamByName(QStringLiteral("Type2")).SetAsInteger(AccountTypes[1]);
    tblAccount.ParamByName(QStringLiteral("Type3")).SetAsInteger(AccountTypes[2]);
    tblAccount.ParamByName(QStringLiteral("AccountNo"))
        .SetAsString(tblConvCost.Active() ? tblConvCost.FieldByName(QStringLiteral("GLACCOUNT"))->AsString() : QString());
    tblAccount.Open();
}

void TdmConvertionCost::OpenDocument(int id)
{
    TManufactureMasterDM::OpenDocument(id);
    ReopenAccounts();
}

// A saved cost shows its type name, number and name, so number C1 named Labour ends in "C1,
// Labour".
QString TdmConvertionCost::Caption(bool isNew) const
{
    if (isNew)
        return PRS::CAP_NEWCONVERTIONCOST.Text();
    return Format(QStringLiteral("%s %s, %s"), {PRS::STR_PRODEXPENSE.Text(), Text("EXPENSENO"), Text("EXPENSENAME")});
}

// Runs for each new row: it draws the key, starts the cost unsuspended at zero and proposes the
// default account filed under CONV_COST. With no such default the account stays empty.
void TdmConvertionCost::NewRecord()
{
    tblConvCost.FieldByName(QStringLiteral("EXPENSEID"))->SetAsInteger(GetNewID());
    tblConvCost.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
    tblConvCost.FieldByName(QStringLiteral("DEFSTANDARDCOST"))->SetAsCurrency(Currency());
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select GLAccount from DefAccnt where Name = :NAME"));
    q.ParamByName(QStringLiteral("NAME")).SetAsString(QStringLiteral("CONV_COST"));
    q.ExecQuery();
    const QString account = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    if (account.isEmpty())
        return;
    // The base may insert the new row before OpenDocument has reached its own ReopenAccounts, so
    // the list is opened here when needed.
    if (!tblAccount.Active())
        ReopenAccounts();
    // Only an account the list offers is proposed: not a suspended one, a parent or one of another type.
    if (tblAccount.Locate(QStringLiteral("GLACCOUNT"), Variant(account)))
        tblConvCost.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
}

// An account found in the list is accepted at once. Any other goes through ValidateGLAccount and
// then a test of its type, so the user is told why it is refused.
void TdmConvertionCost::CheckAccount(const QString& account)
{
    // The flag is cleared after the list has been read again; if that read throws, the next check
    // tries again.
    if (FAccountListStale) {
        ReopenAccounts();
        FAccountListStale = false;
    }
    if (tblAccount.Active() && tblAccount.Locate(QStringLiteral("GLACCOUNT"), Variant(account)))
        return;
    TIBSQL& q = GetMiscSQL();
    ValidateGLAccount(q, account);
    q.SetSQLText(QStringLiteral("select AccountType from GLACCNT where GLAccount = :ACCOUNT"));
    q.ParamByName(QStringLiteral("ACCOUNT")).SetAsString(account);
    q.ExecQuery();
    // An account with no row gets type 0, which is none of the three, and is refused below.
    const int type = q.Eof() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    if (type != 18 && type != 19 && type != 20)
        throw Exception(Format(PRS::MSG_ERROR_MUST_SPECIFIC.Text(),
                               {PRS::O_ACCOUNTTYPE.Text(), PRS::ACCOUNTNAME_COGS.Text() + QStringLiteral(" / ") +
                                                               PRS::ACCOUNTNAME_EXPENSE.Text() + QStringLiteral(" / ") +
                                                               PRS::ACCOUNTNAME_OTR_EXPENSE.Text()}));
}

void TdmConvertionCost::BeforePost()
{
    // No number takes a quote.
    TField* number = tblConvCost.FieldByName(QStringLiteral("EXPENSENO"));
    // Quotes go before the test for an empty number, so O'12 is saved as O12 and a number made of
    // quotes alone is refused as empty.
    if (number->AsString().contains(u'\''))
        number->SetAsString(number->AsString().remove(u'\''));
    RequireFilled("EXPENSENO", PRS::STR_PRODEXPENSENO.Text(), OnExpenseNoFocus);
    RequireFilled("EXPENSENAME", PRS::STR_DESCRIPTION.Text(), OnExpenseNameFocus);
    // A row loaded with a null mark is written back as 0, not suspended.
    if (tblConvCost.FieldByName(QStringLiteral("SUSPENDED"))->IsNull())
        tblConvCost.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
}
