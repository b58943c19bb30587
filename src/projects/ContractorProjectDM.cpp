/*
 * Loads, checks, edits and saves one project. Project type 1 adds contractor columns, a RAB held
 * by TProjectRab and a list of billing terms; other types go mostly through the TdmProject base.
 * Opening runs the AfterOpen handler, which reads the row version, the owner's tax, the terms and
 * the RAB. Typed values then pass through the field handlers set in DefineFields, which refuse a
 * value by throwing and carry a change on to the amounts that depend on it. SaveData brings the
 * RAB totals into the header before the row is saved, and AfterPostKindWork writes the RAB and the
 * terms. Memorized projects are written as XML documents and copied back through the same field
 * rules.
 */
#include "projects/ContractorProjectDM.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "projects/ProjectText.h"
#include "projects/ProjectRab.h"
#include "ledger/RecurringInvoice.h"
#include "model/xml/NvXMLDocument.h"
#include "model/xml/StoredDocumentFields.h"
#include "setup/SetupText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/UtilityAmount.h"
#include "core/UtilityCurrency.h"
#include "core/UtilityDefAccount.h"
#include "core/ExactAmount.h"
#include "core/LockConflictUnit.h"
#include "fb/IBError.h"

#include <algorithm>
#include <type_traits>
#include <vector>

namespace {
// Runs work on a statement in a read committed transaction of its own that does not wait for a
// lock, committed after it; anything it throws rolls the transaction back and goes on.
template <class TWork>
auto InOwnTransaction(TIBDatabase* database, TWork work)
{
    // Declared before the statement, so that the statement is destroyed first and does not outlive
    // the transaction it points to. The transaction is started outside the try block: if the start
    // itself fails there is nothing to roll back.
    TIBTransaction own;
    own.SetDefaultDatabase(database);
    own.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    own.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&own);
    try {
        // Work that returns nothing needs a branch of its own, because a void result cannot be
        // held in a variable across the commit.
        if constexpr (std::is_void_v<decltype(work(q))>) {
            work(q);
            q.Close();
            own.Commit();
        } else {
            // The result is taken while the transaction is open and returned only after the
            // commit. A commit that fails therefore ends in the catch block below and the caller
            // gets no result.
            auto result = work(q);
            q.Close();
            own.Commit();
            return result;
        }
    } catch (...) {
        q.Close();
        // The failure may have come from the commit, so the transaction is asked whether it is
        // still open before it is rolled back.
        if (own.InTransaction())
            own.Rollback();
        throw;
    }
}

// The contractor columns of the project row, read beside the common ones.
const QString ContractorColumns = QStringLiteral(
    ", P.BILLTYPE, P.RATE, P.PDPACCOUNT, P.PDDACCOUNT, P.SALESACCOUNT, P.COGSACCOUNT, P.VARIANCEACCOUNT, P.ITEMNO, "
    "P.ITEMVENDOR, P.RABAMOUNT, P.ADDENDUMAMOUNT, P.SERVICEPC, P.SERVICEAMOUNT, P.OTHERAMOUNT, P.ROUNDEDAMOUNT, "
    "P.PROJECTAMOUNT, P.BUDGETAMOUNT, P.FIXEDRAB, P.CONTRACTNO, P.SPKNO, P.LOCATION, P.PROJECTTYPE, P.PROJECTSTATE");
// These names serve three places: the field definitions, the list of written columns and the
// zeroing of a new record. A column added here has to be added to ContractorColumns as well, which
// is a separate literal. RATE is zeroed with the others on a new record and then set to 1.
const char* const AmountColumns[] = {"RATE", "RABAMOUNT", "ADDENDUMAMOUNT", "SERVICEAMOUNT", "OTHERAMOUNT", "ROUNDEDAMOUNT",
                                     "PROJECTAMOUNT", "BUDGETAMOUNT"};
struct TTextColumn {
    const char* Name;
    int Size;
};
// The sizes are the lengths given to the string fields. SERVICEPC is text and not an amount
// because it holds a discount formula; the money it yields goes to SERVICEAMOUNT.
const TTextColumn TextColumns[] = {{"PDPACCOUNT", 30}, {"PDDACCOUNT", 30}, {"SALESACCOUNT", 30}, {"COGSACCOUNT", 30},
                                   {"VARIANCEACCOUNT", 30}, {"ITEMNO", 30}, {"ITEMVENDOR", 30}, {"SERVICEPC", 20},
                                   {"CONTRACTNO", 30}, {"SPKNO", 30}, {"LOCATION", 255}, {"PROJECTTYPE", 60},
                                   {"PROJECTSTATE", 125}};
// The company defaults of the four project accounts, in the order of the project's columns.
const char* const DefaultAccountNames[] = {"PROJECT_PDP", "PROJECT_PDD", "PROJECT_SALES", "PROJECT_COGS"};
// Index i here, in DefaultAccountNames and in the PDP, PDD, SALES, COGS columns selected from
// GET_PROJECT_DEF_ACCOUNT means the same account, so the three orders must change together. The
// loops over them run to 4. The variance account has no company default here.
const char* const DefaultAccountColumns[] = {"PDPACCOUNT", "PDDACCOUNT", "SALESACCOUNT", "COGSACCOUNT"};
// Raw amounts count ten-thousandths, so 1000000 / 10000 = 100.
const Currency Hundred = Currency::FromRaw(1000000);

// Shows a percentage in messages with up to four decimals and no trailing zeros: 12.5000 is shown
// as 12.5.
QString Percent(Currency c)
{
    return FormatCurrUnits(QStringLiteral("#,##0.####"), c.Raw(), FormatSettings());
}
}  // namespace

// The base is constructed before FTypeOfProject, so the choice of the extra columns tests the
// parameter and not the member. Types other than 1 give the base an empty column list.
TdmContractorProject::TdmContractorProject(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int projectID,
                                           int userID, int typeOfProject)
    : TdmProject(owner, database, transaction, projectID, userID, 0, typeOfProject == 1 ? ContractorColumns : QString()),
      FTypeOfProject(typeOfProject)
{
    if (typeOfProject == 1) {
        // The RAB gets functions instead of values: it asks for the statement, the current header
        // facts and the opening of the edit at the moment it needs them, so a rate or start date
        // changed later is seen. For other project types FRab stays null, which is why shared code
        // tests it first.
        FRab = std::make_unique<TProjectRab>([this]() -> TIBSQL& { return SQL(); }, [this] { return RabProject(); },
                                             [this] { EnsureProjectEdit(); });
        // Without a handler to ask, the question counts as answered with yes.
        FRab->OnGetToContinue = [this](const QString& question) { return !OnGetToContinue || OnGetToContinue(this, question); };
        FRab->OnAmountsChanged = [this] { RabAmountsChanged(); };
    }
    // the tables the header's pick lists read
    AddEvents({QStringLiteral("ITEM"), QStringLiteral("PERSON_DATA"), QStringLiteral("GL_ACCOUNT")});
    // The base's handler is kept and runs first inside the new one, so it has to be set by the
    // base constructor before this line.
    const TDataSetNotifyEvent baseAfterOpen = DataSet()->AfterOpen;
    DataSet()->AfterOpen = [this, baseAfterOpen](TDataSet* ds) {
        baseAfterOpen(ds);
        NoteRowVersion();
        FChangedByOthers = false;
        // The owner's tax and price level are read before the RAB is loaded, because the RAB can
        // ask RabProject for the price level at any time from then on.
        if (Contractor())
            ReadOwnerTax();
        FollowOpenProject();
        LoadTerms();
        // A new project has no stored lines, so the RAB is loaded for key 0.
        if (FRab)
            FRab->Load(IsNew() ? 0 : CurrentKey());
        // FRabRate is the rate at which the RAB's prices now stand. The handler of RATE converts
        // from it, so it has to be taken from the opened row before anyone can change the rate.
        FRabRate = Contractor() ? Field(QStringLiteral("RATE"))->AsCurrency() : Currency(1);
        if (OnAfterOpenProject)
            OnAfterOpenProject(this);
        if (OnCheckedFinished)
            OnCheckedFinished(this);
        if (OnSetProjectNo)
            OnSetProjectNo(this);
        if (OnSetCaptionForm)
            OnSetCaptionForm(this, Caption());
    };
}

// Creates the contractor fields and ties the rules to them. OnValidate sees the new value through
// ValidatingValue and refuses it by throwing; OnChange runs once the value is in. The handlers of
// fields that the base creates, such as FINISHED, LINKEDCUSTOMER and PERSONNO, can be set only
// after the base's DefineFields has run. Handlers the base may have set on those fields are kept
// and called from the new ones where they are still wanted.
void TdmContractorProject::DefineFields()
{
    TIBDataSet* ds = DataSet();
    if (Contractor()) {
        // The bill type is fixed once the project has a sales invoice to its present owner; -1
        // means an invoice of whichever term.
        ds->AddField<TSmallintField>(QStringLiteral("BILLTYPE"))->OnValidate = [this](TField*) {
            CheckSalesInvoiceExists(-1, true, ProjectText::BILL.Text());
        };
        ds->AddField<TSmallintField>(QStringLiteral("FIXEDRAB"));
        for (const char* name : AmountColumns)
            ds->AddField<TBCDField>(QString::fromLatin1(name));
        for (const TTextColumn& c : TextColumns)
            ds->AddField<TStringField>(QString::fromLatin1(c.Name), c.Size);
    }
    TdmProject::DefineFields();
    TField* finished = Field(QStringLiteral("FINISHED"));
    const auto baseChange = finished->OnChange;
    finished->OnChange = [this, baseChange](TField* f) {
        // a contractor project's completion stays as surveyed when the flag changes
        if (baseChange && !Contractor())
            baseChange(f);
        if (OnCheckedFinished)
            OnCheckedFinished(this);
    };
    if (!Contractor())
        return;
    // Both are calculated fields, filled from Total and PPNAmount for display. They are not in
    // WrittenColumns, so a save does not touch them.
    ds->AddField<TBCDField>(QStringLiteral("TOTAL"), TFieldKind::fkCalculated);
    ds->AddField<TBCDField>(QStringLiteral("PPNAMOUNT"), TFieldKind::fkCalculated);
    const auto baseCalc = ds->OnCalcFields;
    ds->OnCalcFields = [this, baseCalc](TDataSet* d) {
        if (baseCalc)
            baseCalc(d);
        d->FieldByName(QStringLiteral("TOTAL"))->SetAsCurrency(Total());
        d->FieldByName(QStringLiteral("PPNAMOUNT"))->SetAsCurrency(PPNAmount());
    };
    TField* customer = Field(QStringLiteral("LINKEDCUSTOMER"));
    // An emptied owner skips the look-up but still goes through the invoice check at the end.
    customer->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (!VarIsNullOrEmpty(v)) {
            // the owner is a customer on file that is not suspended
            TIBSQL& q = SQL();
            const bool found = ReadOneRow(q, QStringLiteral("select PERSONNO, coalesce(SUSPENDED, 0) from PERSONDATA where ID = ? and "
                                                            "PERSONTYPE = 0"),
                                          {v.toInt()});
            // The number and the flag are copied out before the statement is closed, because the
            // messages below need them after the row is gone.
            const QString number = found ? q.Fields(0).AsString() : QString();
            const bool suspended = found && q.Fields(1).AsInteger() == 1;
            q.Close();
            if (!found)
                throw Exception(Format(SetupText::DEPT_NOT_FOUND.Text(),
                                       {ProjectText::CUSTOMER.Text() + QStringLiteral(" ID : ") + QString::number(v.toInt())}));
            if (suspended)
                throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(),
                                       {ProjectResourceString::STR_CUSTNO.Text() + QLatin1Char(' ') + number}));
        }
        // Here the customer is left out of the search: an invoice of the project stops the change
        // of owner whichever customer it was made out to.
        CheckSalesInvoiceExists(-1, false, ProjectText::CUSTOMER.Text());
    };
    const auto customerChange = customer->OnChange;
    customer->OnChange = [this, customerChange](TField* f) {
        // When the base's handler puts the new owner's number into PERSONNO, the handlers of that
        // field would look the owner up again and set it once more. The guard makes them return at
        // once. It is lowered on the error path too, or typed numbers would go unchecked from then
        // on.
        if (customerChange) {
            // the owner's number shown follows the owner; it is not typed
            FOwnerNumberGuard = true;
            try {
                customerChange(f);
            } catch (...) {
                FOwnerNumberGuard = false;
                throw;
            }
            FOwnerNumberGuard = false;
        }
        ReadOwnerTax();
        // The currency before the change is kept because SetProjectCurrency overwrites
        // FCurrencyID.
        const int before = FCurrencyID;
        SetProjectCurrency(f->IsNull() ? -1
                                       : SelectInteger(SQL(), QStringLiteral("select coalesce(CURRENCYID, -1) from PERSONDATA where ID = ?"),
                                                       {f->AsInteger()}));
        // Both sides go through OwnerCurrency, so an owner with no currency and an owner with the
        // home currency count as the same. With home currency 1, going from -1 to 1 compares 1
        // with 1 and leaves the account alone.
        if (OwnerCurrency(before) != OwnerCurrency(FCurrencyID))
            RecheckPddAccount();
    };
    // the owner typed by its number: a customer on file that is not suspended
    TField* ownerNo = Field(QStringLiteral("PERSONNO"));
    ownerNo->OnValidate = [this](TField* f) {
        if (FOwnerNumberGuard)
            return;
        const QString number = f->ValidatingValue().toString().trimmed();
        if (!number.isEmpty()) {
            TIBSQL& q = SQL();
            const bool found =
                ReadOneRow(q, QStringLiteral("select coalesce(SUSPENDED, 0) from PERSONDATA where PERSONNO = ? and PERSONTYPE = 0"), {number});
            const bool suspended = found && q.Fields(0).AsInteger() == 1;
            q.Close();
            const QString what = ProjectResourceString::STR_CUSTNO.Text() + QLatin1Char(' ') + number;
            if (!found)
                throw Exception(Format(SetupText::DEPT_NOT_FOUND.Text(), {what}));
            if (suspended)
                throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {what}));
        }
        CheckSalesInvoiceExists(-1, false, ProjectText::CUSTOMER.Text());
    };
    // Turns the typed number into the owner's ID. Setting LINKEDCUSTOMER then starts that field's
    // own chain: the invoice check, the tax, the currency and the rate. An emptied number clears
    // the owner.
    ownerNo->OnChange = [this](TField* f) {
        if (FOwnerNumberGuard)
            return;
        const QString number = f->AsString().trimmed();
        TField* owner = Field(QStringLiteral("LINKEDCUSTOMER"));
        if (number.isEmpty()) {
            owner->Clear();
            return;
        }
        const int id = SelectInteger(SQL(), QStringLiteral("select first 1 ID from PERSONDATA where PERSONNO = ? and PERSONTYPE = 0"), {number});
        // The owner is set only when it differs, so that typing the same number again does not
        // fetch a new rate over the one the project has.
        if (id > 0 && (owner->IsNull() || owner->AsInteger() != id))
            owner->SetAsInteger(id);
    };
    // An owner in the home currency holds the rate at 1, which is 10000 in raw units. While
    // FCurrencyID is not positive, no rate is refused here.
    Field(QStringLiteral("RATE"))->OnValidate = [this](TField* f) {
        const Variant v = f->ValidatingValue();
        if (FCurrencyID > 0 && IsHomeCurrency(SQL(), FCurrencyID) && !VarIsNullOrEmpty(v) &&
            v.value<Currency>() != Currency::FromRaw(10000))
            throw Exception(Format(ProjectText::MUST_BE.Text(), {ProjectText::RATE.Text(), QStringLiteral("1")}));
    };
    Field(QStringLiteral("RATE"))->OnChange = [this](TField* f) {
        // a new rate, typed or the new owner's: the RAB's prices follow it from the rate before
        const Currency rate = f->AsCurrency();
        // If the prices stand at rate 1 and 15000 is entered, the RAB is told to convert from 1 to
        // 15000. While SetNewRecordDefaults fills a new record the amount guard is up and no
        // prices are converted.
        if (!FAmountGuard && FRab)
            FRab->ConvertPrices(FRabRate, rate);
        // Kept up to date even when the conversion was skipped, so that the next change starts
        // from the rate now in the field.
        FRabRate = rate;
    };
    // Empty text and "0" both mean that no formula applies; other text must be a valid discount
    // formula.
    Field(QStringLiteral("SERVICEPC"))->OnValidate = [](TField* f) {
        const QString text = f->ValidatingValue().toString().trimmed();
        if (!text.isEmpty() && text != QLatin1String("0") && !IsValidDiscountFormula(text))
            throw Exception(ProjectText::SERVICE_ABOVE_100.Text());
    };
    Field(QStringLiteral("RABAMOUNT"))->OnChange = [this](TField* f) {
        // A service formula is worked out again on the new RAB amount. With an empty formula or
        // "0" the service amount stays as it was entered.
        const QString service = Field(QStringLiteral("SERVICEPC"))->AsString().trimmed();
        if (!service.isEmpty() && service != QLatin1String("0"))
            Field(QStringLiteral("SERVICEAMOUNT"))->SetAsCurrency(ExactToCurrency(CalcDiscountFormula(service, 4, f->AsCurrency())));
        // Needed even though a changed SERVICEAMOUNT adds the total up by itself: without a
        // formula that field is not touched, and the new RAB amount would not reach PROJECTAMOUNT.
        CalcProjectAmount();
    };
    for (const char* name : {"SERVICEAMOUNT", "OTHERAMOUNT", "ROUNDEDAMOUNT", "ADDENDUMAMOUNT"})
        Field(QString::fromLatin1(name))->OnChange = [this](TField*) { CalcProjectAmount(); };
    // The position in this array is the kind that ValidateProjectAccount switches on: 0 PDP, 1
    // PDD, 2 sales, 3 cost of goods sold, 4 variance. The last two share one rule there.
    const char* const accounts[] = {"PDPACCOUNT", "PDDACCOUNT", "SALESACCOUNT", "COGSACCOUNT", "VARIANCEACCOUNT"};
    for (int kind = 0; kind < 5; ++kind)
        Field(QString::fromLatin1(accounts[kind]))->OnValidate = [this, kind](TField* f) {
            const Variant v = f->ValidatingValue();
            if (!VarIsNullOrEmpty(v))
                ValidateProjectAccount(kind, v.toString().trimmed());
        };
    // An empty item is let through while typing; CheckKindBeforePost demands one before the save.
    Field(QStringLiteral("ITEMNO"))->OnValidate = [this](TField* f) {
        const QString item = f->ValidatingValue().toString().trimmed();
        if (item.isEmpty())
            return;
        CheckBillItem(item);
        CheckNotInvoiced(ProjectText::ITEM.Text());
    };
    // The vendor item must pass the same item rules as the billing item, must not be a material of
    // the project already, and cannot change once purchases have taken jobs of the project.
    Field(QStringLiteral("ITEMVENDOR"))->OnValidate = [this](TField* f) {
        const QString item = f->ValidatingValue().toString().trimmed();
        if (item.isEmpty())
            return;
        CheckBillItem(item);
        const QString what = ProjectText::ITEM_NO.Text() + QLatin1Char(' ') + item;
        // Looks through the lines held in memory, which may have been edited since the last save.
        // The two queries below look at the stored rows. Both are needed, because the RAB reaches
        // the database only with the save of the project.
        const auto usedInRab = [this, &item] {
            for (const TRabLine& l : FRab->Lines())
                for (const TRabMaterial& m : l.Materials)
                    if (m.ItemNo == item)
                        return true;
            return std::any_of(FRab->BudgetMaterials().begin(), FRab->BudgetMaterials().end(),
                               [&item](const TBudgetMaterial& b) { return b.ItemNo == item && b.BudgetType == 1; });
        };
        if (usedInRab() || SelectExists(SQL(), QStringLiteral("select first 1 i.ID from PROJECTJOBITEM i join PROJECTJOB j on j.ID = i.ID "
                                               "where j.PROJECTID = ? and i.ITEMNO = ?"),
                         {CurrentKey(), item}) ||
            SelectExists(SQL(), QStringLiteral("select first 1 ID from PROJECTBUDGETITEM where ID = ? and ITEMNO = ? and BUDGETTYPE = 1"),
                         {CurrentKey(), item}))
            throw Exception(Format(ProjectText::CANNOT_BE_USED.Text(), {what}));
        // the sub-contracted jobs that purchases already took were bought as the item before
        if (!IsNew() && CurrentKey() > 0 && FRab->IsJobUsedInPurchases(-1))
            throw Exception(Format(ProjectText::CANNOT_CHANGE_EXIST.Text(), {ProjectText::ITEM.Text(), ProjectText::TRANSACTION.Text()}));
    };
    Field(QStringLiteral("ITEMVENDOR"))->OnChange = [this](TField*) {
        // the material budget of the sub-contracted jobs is made again with the new item
        if (!IsNew() && Editing() &&
            std::any_of(FRab->BudgetMaterials().begin(), FRab->BudgetMaterials().end(),
                        [](const TBudgetMaterial& b) { return b.JobID > 0; }))
            FRab->MarkRabChanged();
    };
    // The field holds 1 for a fixed RAB; other values count as not fixed.
    Field(QStringLiteral("FIXEDRAB"))->OnValidate = [this](TField* f) {
        CheckFixedRABChange(f->ValidatingValue().toInt() == 1);
    };
}

// Uses the answer that BeforeEditWork found when the edit began, so it costs no query for a typed
// value. An invoice made during the edit does not change it.
void TdmContractorProject::CheckNotInvoiced(const QString& what) const
{
    if (FInvoiced)
        throw Exception(Format(ProjectText::CANNOT_CHANGE_EXIST.Text(), {what, ProjectText::SALES_INVOICE.Text()}));
}

// Checks one project account for the kind given by its position in the accounts array of
// DefineFields. The order is: no invoice yet, no use that fixes the account, found, not suspended,
// no sub-accounts, an allowed currency and last an allowed type. The first rule that fails decides
// the message.
void TdmContractorProject::ValidateProjectAccount(int kind, const QString& account)
{
    CheckNotInvoiced(ProjectText::ACCOUNT.Text());
    const int key = CurrentKey();
    // The account of kind 0 is fixed as soon as materials in use or a GL/PRJ voucher carry the
    // project, since their amounts were booked with it. A new project cannot have either, so it is
    // not searched.
    if (kind == 0 && !IsNew() && key > 0) {
        if (SelectExists(SQL(), QStringLiteral("select first 1 PROJECTID from MATINUSED where PROJECTID = ?"), {key}))
            throw Exception(Format(ProjectText::CANNOT_CHANGE_EXIST.Text(), {ProjectText::ACCOUNT.Text(), ProjectText::MATERIAL_IN_USE.Text()}));
        if (SelectExists(SQL(), QStringLiteral("select first 1 d.PROJECTID from JV m inner join JVDET d on m.JVID = d.JVID and "
                                               "d.PROJECTID = ? where m.SOURCE = 'GL' and m.TRANSTYPE = 'PRJ'"),
                         {key}))
            throw Exception(Format(ProjectText::CANNOT_CHANGE_EXIST.Text(), {ProjectText::ACCOUNT.Text(), ProjectText::EXPENSE_PAYMENT.Text()}));
    }
    if (account.isEmpty())
        return;
    const QString what = ProjectText::ACCOUNT_NO.Text() + QLatin1Char(' ') + account;
    TIBSQL& q = SQL();
    // The inner count finds accounts that name this one as their parent. One or more makes it a
    // parent account, which is refused below.
    if (!ReadOneRow(q, QStringLiteral("select coalesce(a.SUSPENDED, 0), coalesce(a.CURRENCYID, 0), a.ACCOUNTTYPE, "
                                      "(select count(*) from GLACCNT c where c.PARENTACCOUNT = a.GLACCOUNT) from GLACCNT a "
                                      "where a.GLACCOUNT = ?"),
                    {account})) {
        q.Close();
        throw Exception(Format(ProjectText::CUSTOMER_NOT_FOUND.Text(), {what}));
    }
    const bool suspended = q.Fields(0).AsInteger() == 1;
    const int currency = q.Fields(1).AsInteger();
    const int type = q.Fields(2).AsInteger();
    const bool parent = q.Fields(3).AsInteger() > 0;
    q.Close();
    if (suspended)
        throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {what}));
    if (parent)
        throw Exception(Format(ProjectText::IS_A_PARENT.Text(), {what}));
    // An account without a currency reads as 0 and passes as a home account. A foreign account is
    // refused unless it is of kind 1 and in the owner's currency, and then it is accepted before
    // the type is looked at.
    if (currency > 0 && !IsHomeCurrency(SQL(), currency)) {
        // an advance revenue in the owner's currency is taken whatever its type
        if (kind == 1 && currency == FCurrencyID)
            return;
        throw Exception(Format(ProjectText::CANNOT_BE_USED.Text(), {what}));
    }
    const auto typeRefused = [](const QString& types) {
        throw Exception(Format(ProjectText::MUST_BE.Text(), {ProjectText::ACCOUNT_TYPE.Text(), types}));
    };
    const QString cogs = ProjectText::COST_OF_GOODS_SOLD.Text();
    // The allowed types per kind are 10 or 18, 14 or 18, 17 or 21, and 18 alone. AccountPicks
    // offers by the same numbers, and RecheckPddAccount repeats those of kind 1, so a change here
    // has to be made there too, or the lists will offer accounts that are refused when picked.
    switch (kind) {
    case 0:
        if (type != 10 && type != 18)
            typeRefused(ProjectText::OTHER_CURRENT_ASSET.Text() + QStringLiteral(", ") + cogs);
        break;
    case 1:
        if (type != 14 && type != 18)
            typeRefused(ProjectText::OTHER_CURRENT_LIABILITY.Text() + QStringLiteral(", ") + cogs);
        break;
    case 2:
        if (type != 17 && type != 21)
            typeRefused(ProjectText::REVENUE.Text() + QStringLiteral(", ") + ProjectText::OTHER_INCOME.Text());
        break;
    default:
        if (type != 18)
            typeRefused(cogs);
        break;
    }
}

// The rules shared by the billing item and the vendor item: the item exists, has type 1, is not
// suspended and has no items below it. BillItemPicks lists by the same conditions, leaving out the
// reserved items as well.
void TdmContractorProject::CheckBillItem(const QString& itemNo)
{
    // the company's reserved items are no project's
    if (itemNo == QLatin1String("-1") || itemNo == QLatin1String("0"))
        throw Exception(Format(SetupText::PROJECT_CANNOT_USE.Text(), {ProjectText::ITEM.Text() + QLatin1Char(' ') + itemNo}));
    TIBSQL& q = SQL();
    // (the hidden root of the item tree is no item)
    if (!ReadOneRow(q, QStringLiteral("select coalesce(i.ITEMTYPE, 0), coalesce(i.SUSPENDED, 0), "
                                      "(select count(*) from ITEM c where c.PARENTITEM = i.ITEMNO) from ITEM i where i.ITEMNO = ? "
                                      "and coalesce(i.ISROOT, 0) = 0"),
                    {itemNo})) {
        q.Close();
        throw Exception(Format(SetupText::DEPT_NOT_FOUND.Text(), {itemNo}));
    }
    const int type = q.Fields(0).AsInteger();
    const bool suspended = q.Fields(1).AsInteger() == 1;
    const bool parent = q.Fields(2).AsInteger() > 0;
    q.Close();
    if (type != 1)
        throw Exception(Format(ProjectText::MUST_BE.Text(), {ProjectText::ITEM_NO.Text(), ProjectText::NON_INVENTORY_PART.Text()}));
    if (suspended)
        throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {itemNo}));
    if (parent)
        throw Exception(Format(ProjectText::IS_A_PARENT.Text(), {itemNo}));
}

// Fixing the RAB is refused on a project not yet saved. Releasing it is refused while the RAB has
// addendum lines. A project without a RAB object can be released.
void TdmContractorProject::CheckFixedRABChange(bool fixed)
{
    const bool refused = fixed ? IsNew() : FRab && FRab->HasAddendumLines();
    if (refused)
        throw Exception(Format(ProjectText::CANNOT_BE_CHANGED.Text(), {ProjectText::FIXED_RAB.Text()}));
}

// Adds the contractor columns to the base's list of what a save writes. The names come from the
// arrays that also create the fields, so a column added there is written without a change here.
QStringList TdmContractorProject::WrittenColumns() const
{
    QStringList columns = TdmProject::WrittenColumns();
    if (!Contractor())
        return columns;
    columns << QStringLiteral("BILLTYPE") << QStringLiteral("FIXEDRAB");
    for (const char* name : AmountColumns)
        columns << QString::fromLatin1(name);
    for (const TTextColumn& c : TextColumns)
        columns << QString::fromLatin1(c.Name);
    return columns;
}

// Adds up the five parts of PROJECTAMOUNT: 1000 RAB + 100 service + 50 other - 0.50 rounding + 200
// addendum = 1349.50. The guard that SetNewRecordDefaults raises makes this return at once, so a
// new record is not added up while its amounts are still being zeroed one after the other.
void TdmContractorProject::CalcProjectAmount()
{
    if (FAmountGuard)
        return;
    FAmountGuard = true;
    Currency total;
    for (const char* name : {"RABAMOUNT", "SERVICEAMOUNT", "OTHERAMOUNT", "ROUNDEDAMOUNT", "ADDENDUMAMOUNT"})
        total = total + Field(QString::fromLatin1(name))->AsCurrency();
    Field(QStringLiteral("PROJECTAMOUNT"))->SetAsCurrency(total);
    FAmountGuard = false;
}

// Works back from the wanted total to the rounding amount: with 1000 RAB and 149.50 service, a
// total of 1150 gives 0.50, and a total of 1149 gives -0.50. Other and addendum amounts are not
// taken off, so PROJECTAMOUNT ends at this total plus those two. Setting the field starts that sum
// through its handler.
void TdmContractorProject::ApplyRoundedTotal(Currency total)
{
    if (total.Raw() < 0)
        throw Exception(Format(ProjectText::LESS_THAN_ZERO.Text(), {ProjectText::AMOUNT.Text()}));
    EnsureProjectEdit();
    Field(QStringLiteral("ROUNDEDAMOUNT"))
        ->SetAsCurrency(total - Field(QStringLiteral("RABAMOUNT"))->AsCurrency() - Field(QStringLiteral("SERVICEAMOUNT"))->AsCurrency());
}

void TdmContractorProject::SetProjectCurrency(int currencyID)
{
    // Must come before RATE is set: the field's check reads FCurrencyID, and with the former home
    // currency still in it a foreign rate other than 1 would be refused.
    FCurrencyID = currencyID;
    Currency rate = Currency::FromRaw(10000);
    if (currencyID > 0 && !IsHomeCurrency(SQL(), currencyID)) {
        // The last known rate comes first; when it is zero the rate on the currency's own row is
        // used. Home and unknown currencies keep the 1 set above.
        rate = GetLastCurrencyRate(SQL(), currencyID);
        if (rate.Raw() == 0)
            rate = SelectCurrency(SQL(), QStringLiteral("select EXCHANGERATE from CURRENCY where CURRENCYID = ?"), {currencyID});
    }
    // The handler of RATE converts the RAB's prices from the former rate to this one.
    Field(QStringLiteral("RATE"))->SetAsCurrency(rate);
    // Raised only for a foreign currency and after the rate is in the field, so the listener finds
    // the proposed rate there.
    if (currencyID > 0 && !IsHomeCurrency(SQL(), currencyID) && OnGetRate)
        OnGetRate(this);
}

QString TdmContractorProject::CurrencyName()
{
    return SelectText(SQL(), QStringLiteral("select first 1 CURRENCYNAME from CURRENCY where CURRENCYID = ?"), {OwnerCurrency(FCurrencyID)});
}

// Puts the company's currency in place of an ID that is not positive. Passing -1 is the way to ask
// for the home currency itself.
int TdmContractorProject::OwnerCurrency(int currencyID)
{
    return currencyID > 0 ? currencyID
                          : SelectInteger(SQL(), QStringLiteral("select first 1 coalesce(DEFAULTCURRENCYID, 0) from COMPANY"), {});
}

void TdmContractorProject::RecheckPddAccount()
{
    // The owner's currency changed: an advance revenue that the list of the new currency no
    // longer offers is cleared.
    TField* pdd = Field(QStringLiteral("PDDACCOUNT"));
    const QString account = pdd->AsString().trimmed();
    if (account.isEmpty())
        return;
    const int home = OwnerCurrency(-1);
    // The conditions repeat those of kind 1 in AccountPicks. For an owner in the home currency
    // both currency parameters are the same value.
    if (!SelectExists(SQL(),
                      QStringLiteral("select first 1 a.GLACCOUNT from GLACCNT a where a.GLACCOUNT = ? and coalesce(a.SUSPENDED, 0) = 0 "
                                     "and a.ACCOUNTTYPE in (14, 18) and (a.CURRENCYID is null or a.CURRENCYID in (?, ?)) and not "
                                     "exists(select GLACCOUNT from GLACCNT where PARENTACCOUNT = a.GLACCOUNT)"),
                      {account, home, OwnerCurrency(FCurrencyID)}))
        pdd->Clear();
}

// Refuses a change that sales invoices of the project stand against. A term number below 1 means
// invoices of whichever term, and byCustomer narrows the search to the present owner, if there is
// one. For term 3 and byCustomer the query ends in "and PROJECTPMTSEQ = 3 and CUSTOMERID = owner".
// The values are appended in the order of their question marks. A project not yet saved is not
// searched.
void TdmContractorProject::CheckSalesInvoiceExists(int seq, bool byCustomer, const QString& what)
{
    if (IsNew() || CurrentKey() <= 0)
        return;
    QString sql = QStringLiteral("select first 1 PROJECTID from ARINV where PROJECTID = ?");
    QVariantList values{CurrentKey()};
    if (seq >= 1) {
        sql += QStringLiteral(" and PROJECTPMTSEQ = ?");
        values << seq;
    }
    TField* owner = Field(QStringLiteral("LINKEDCUSTOMER"));
    if (byCustomer && !owner->IsNull()) {
        sql += QStringLiteral(" and CUSTOMERID = ?");
        values << owner->AsInteger();
    }
    if (SelectExists(SQL(), sql, values))
        throw Exception(Format(ProjectText::CANNOT_CHANGE_EXIST.Text(), {what, ProjectText::SALES_INVOICE.Text()}));
}

// Remembers which transaction wrote the row as it was read; Firebird gives that in
// RDB$RECORD_VERSION. -1 stands for no version known and switches the comparison in BeforeEditWork
// off.
void TdmContractorProject::NoteRowVersion()
{
    FRowVersion = -1;
    const int key = CurrentKey();
    if (key <= 0 || IsNew())
        return;
    const Variant v = SelectValue(SQL(), QStringLiteral("select RDB$RECORD_VERSION from PROJECT where PROJECTID = ?"), {key});
    if (!VarIsNullOrEmpty(v))
        FRowVersion = v.toLongLong();
}

// Runs the checks that must pass before an edit starts, then refreshes what the field rules rely
// on during it. The version checks come first, so the base's work and the flags below start from a
// row known to be current.
void TdmContractorProject::BeforeEditWork()
{
    // True when the row now carries another version than the one noted and this transaction did
    // not write it itself. A row that is gone gives no result and counts as not changed.
    const auto changedSinceRead = [this] {
        TIBSQL& q = SQL();
        const bool changed =
            ReadOneRow(q, QStringLiteral("select 1 from PROJECT where PROJECTID = ? and RDB$RECORD_VERSION <> ? and "
                                         "RDB$RECORD_VERSION <> CURRENT_TRANSACTION"),
                       {CurrentKey(), FRowVersion});
        q.Close();
        return changed;
    };
    // The database told of another save of the project (the module's own saves tell it too):
    // a project that did change is read again before the edit starts from it.
    if (!IsNew() && FChangedByOthers) {
        // Lowered before the comparison, so that one event leads to one check. Reopening notes the
        // new version, and the second comparison below then starts from that.
        FChangedByOthers = false;
        if (FRowVersion >= 0 && changedSinceRead()) {
            OpenProject(CurrentKey());
            if (FShowReloadNotice && OnReloaded)
                OnReloaded(this);
        }
    }
    // Another user saved the project since it was read: the edit does not start from the old
    // values (its save would write them back over the other user's). The project is read again
    // once this refusal is through, and the clerk is told so.
    if (!IsNew() && FRowVersion >= 0) {
        if (changedSinceRead()) {
            const int key = CurrentKey();
            // The key is captured by value, and the state is tested again when the call runs,
            // because an edit may have begun or the dataset may have been closed by then. Qt drops
            // the queued call if this object has been destroyed.
            QMetaObject::invokeMethod(
                this,
                [this, key] {
                    if (!Editing() && DataSet()->Active())
                        OpenProject(key);
                },
                Qt::QueuedConnection);
            throw Exception(ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text());
        }
    }
    TdmProject::BeforeEditWork();
    FInvoiced = false;
    if (!Contractor())
        return;
    if (Field(QStringLiteral("FINISHED"))->AsInteger() == 1)
        throw Exception(Format(ProjectText::CANNOT_EDIT_CLOSED.Text(), {ProjectText::PROJECT_WORD.Text(), ProjectText::CLOSED.Text()}));
    TField* owner = Field(QStringLiteral("LINKEDCUSTOMER"));
    // Only invoices to the present owner count. CheckNotInvoiced reads this flag until the next
    // edit begins.
    FInvoiced = !owner->IsNull() &&
                SelectExists(SQL(), QStringLiteral("select first 1 PROJECTID from ARINV where PROJECTID = ? and CUSTOMERID = ?"),
                             {CurrentKey(), owner->AsInteger()});
    // The owner's currency is read again for this edit, because the rate check, the account rules
    // and the list of advance revenue accounts depend on it. -1 stands for no owner or an owner
    // without a currency.
    FCurrencyID = owner->IsNull() ? -1
                                  : SelectInteger(SQL(), QStringLiteral("select coalesce(CURRENCYID, -1) from PERSONDATA where ID = ?"),
                                                  {owner->AsInteger()});
}

// The last checks of a contractor project before its row is written: the required fields, the
// vendor item, accounts that must differ and the totals of the billing terms. Typed values were
// checked one by one before; this catches what was left empty and what only shows when fields are
// compared.
void TdmContractorProject::CheckKindBeforePost()
{
    if (!Contractor())
        return;
    // The focus is moved before the throw, since nothing after it would run.
    const auto refuse = [this](const TDMNotifyEvent& focus, const QString& message) {
        if (focus)
            focus(this);
        throw Exception(message);
    };
    if (Field(QStringLiteral("LINKEDCUSTOMER"))->IsNull())
        refuse(OnCustomerSetFocus, Format(ProjectText::NOT_ENTERED.Text(), {ProjectText::OWNER.Text()}));
    if (Field(QStringLiteral("ITEMNO"))->AsString().trimmed().isEmpty())
        refuse(OnItemBillSetFocus, Format(ProjectText::NOT_ENTERED.Text(), {ProjectText::ITEM_FOR_BILL.Text()}));
    const QString vendorItem = Field(QStringLiteral("ITEMVENDOR"))->AsString().trimmed();
    // Looks for the vendor item among the stored budget lines that belong to no job. The item of
    // sub-contracted work may not be budgeted as a direct material as well.
    if (!vendorItem.isEmpty() &&
        SelectExists(SQL(), QStringLiteral("select first 1 ID from PROJECTBUDGETITEM where ID = ? and ITEMNO = ? and JOBID is null"),
                     {CurrentKey(), vendorItem}))
        refuse(OnItemVendorSetFocus,
               Format(ProjectText::CANNOT_BE_USED.Text(), {ProjectText::ITEM_NO.Text() + QLatin1Char(' ') + vendorItem}));
    // the accounts of one project are apart, but its cost of goods sold may take the variances
    const QString pdp = Field(QStringLiteral("PDPACCOUNT"))->AsString(), pdd = Field(QStringLiteral("PDDACCOUNT"))->AsString(),
                  sales = Field(QStringLiteral("SALESACCOUNT"))->AsString(), cogs = Field(QStringLiteral("COGSACCOUNT"))->AsString(),
                  variance = Field(QStringLiteral("VARIANCEACCOUNT"))->AsString();
    // Five accounts give ten pairs; the nine here leave out cost of goods sold with variance. A
    // pair with an empty side is passed over, so two empty accounts do not count as equal.
    const QPair<QString, QString> pairs[] = {{pdp, pdd},   {pdp, sales},     {pdp, cogs},  {pdp, variance}, {pdd, sales},
                                             {pdd, cogs},  {pdd, variance},  {sales, cogs}, {sales, variance}};
    for (const auto& [a, b] : pairs)
        if (!a.isEmpty() && !b.isEmpty() && a == b)
            throw Exception(Format(ProjectText::MUST_BE.Text(), {ProjectText::ACCOUNT.Text(), ProjectText::DIFFERENT.Text()}));
    // Terms are optional: a project without them skips the totals.
    if (!FTerms.isEmpty())
        CheckBillingTotals();
}

// ---- billing terms

void TdmContractorProject::LoadTerms()
{
    // Emptied before the early return, so a new project does not show the terms of the one opened
    // before it.
    FTerms.clear();
    const int key = CurrentKey();
    if (!Contractor() || key <= 0 || IsNew())
        return;
    TIBSQL& q = SQL();
    // The order by SEQ matters: CheckTerm compares neighbours by position and CheckBillingTotals
    // takes the last entry as the final term.
    ExecSQLValues(q, QStringLiteral("select SEQ, JOBPERCENTAGE, BILLPERCENTAGE, LINENO from PROJECTPAYMENT where ID = ? order by SEQ"),
                  {key});
    // The last value notes whether the stored progress was not null. AfterPostKindWork needs it to
    // write a null back as a null.
    for (; !q.Eof(); q.Next())
        FTerms.append({q.Fields(0).AsInteger(), q.Fields(1).AsCurrency(), q.Fields(2).AsCurrency(), q.Fields(3).AsInteger(),
                       !q.Fields(1).IsNull()});
    q.Close();
}

// Checks a term's two percentages: the bill must be above 0 and at most 100, the progress from 0
// to 100. Progress may not fall from one term to the next, though equal values are allowed. With
// terms at 30, 60 and 100, the second may move between 30 and 100. An index below 0 means a new
// term at the end.
void TdmContractorProject::CheckTerm(int index, Currency job, Currency bill) const
{
    const QString billWord = ProjectText::BILL.Text(), progress = ProjectText::PROGRESS_OF_JOB.Text();
    const QString above100 = ProjectResourceString::MSG_CANNOT_MORE100.Text();
    if (bill.Raw() <= 0)
        throw Exception(Format(ProjectText::BIGGER_THAN_ZERO.Text(), {billWord}));
    if (bill > Hundred)
        throw Exception(ProjectText::FormatEndingInPercent(above100, {billWord}));
    if (job.Raw() < 0)
        throw Exception(Format(ProjectText::LESS_THAN_ZERO.Text(), {progress}));
    if (job > Hundred)
        throw Exception(ProjectText::FormatEndingInPercent(above100, {progress}));
    // For a new term the neighbour before it is the last one in the list. The first term gets -1
    // here and is compared with nothing before it.
    const int previous = index < 0 ? int(FTerms.size()) - 1 : index - 1;
    if (previous >= 0 && FTerms.at(previous).JobPercentage > job)
        throw Exception(Format(ProjectText::GREATER_OR_SAME.Text(), {progress, Percent(FTerms.at(previous).JobPercentage)}));
    if (index >= 0 && index + 1 < FTerms.size() && FTerms.at(index + 1).JobPercentage < job)
        throw Exception(Format(ProjectText::LESS_THAN.Text(), {progress, Percent(FTerms.at(index + 1).JobPercentage)}));
}

// Checks the term first and opens the edit after, so a refused term does not put the project into
// edit.
void TdmContractorProject::AddTerm(Currency job, Currency bill)
{
    CheckTerm(-1, job, bill);
    EnsureProjectEdit();
    // The new number must exceed both the stored numbers and those in the list, because invoices
    // point to a term by its SEQ. If 1 to 3 are stored and 3 was just deleted from the list, the
    // new term gets 4 and not the deleted term's number. LineNo counts from the list alone.
    int seq = SelectInteger(SQL(), QStringLiteral("select coalesce(max(SEQ), 0) from PROJECTPAYMENT where ID = ?"), {CurrentKey()});
    int line = 0;
    for (const TProjectTerm& t : FTerms) {
        seq = std::max(seq, t.Seq);
        line = std::max(line, t.LineNo);
    }
    FTerms.append({seq + 1, job, bill, line + 1});
}

// A term already invoiced to the owner cannot change. The invoice check and the percentage check
// both run before the edit is opened. With progressEntered false the list still holds the given
// progress, but a null is stored for it.
void TdmContractorProject::ChangeTerm(int index, Currency job, Currency bill, bool progressEntered)
{
    CheckSalesInvoiceExists(FTerms.at(index).Seq, true, ProjectText::THIS_RECORD.Text());
    CheckTerm(index, job, bill);
    EnsureProjectEdit();
    FTerms[index].ProgressEntered = progressEntered;
    FTerms[index].JobPercentage = job;
    FTerms[index].BillPercentage = bill;
}

// Takes the term out of the list only; its stored row goes when AfterPostKindWork runs, so an
// abandoned edit leaves it in place.
void TdmContractorProject::DeleteTerm(int index)
{
    CheckSalesInvoiceExists(FTerms.at(index).Seq, true, ProjectText::THIS_RECORD.Text());
    EnsureProjectEdit();
    FTerms.removeAt(index);
}

// Proposes what is left to bill: stored terms of 30 and 50 leave 20. Stored terms without progress
// do not count, as in CheckBillingTotals, and a sum above 100 gives zero and not a negative
// proposal.
Currency TdmContractorProject::DefaultBillPercentage()
{
    const Currency stored = SelectCurrency(
        SQL(), QStringLiteral("select sum(BILLPERCENTAGE) from PROJECTPAYMENT where ID = ? and JOBPERCENTAGE > 0"), {CurrentKey()});
    const Currency left = Hundred - stored;
    return left.Raw() < 0 ? Currency() : left;
}

// Ties the sum of the bills to the final progress. Terms with zero progress stay out of the sum,
// which may not pass 100. Bills of 30 and 70 need a last term at 100, and a last term at 100 needs
// bills of exactly 100; bills of 80 with a last term at 80 pass.
void TdmContractorProject::CheckBillingTotals() const
{
    Currency total;
    for (const TProjectTerm& t : FTerms)
        if (t.JobPercentage.Raw() > 0)
            total = total + t.BillPercentage;
    if (total > Hundred)
        throw Exception(ProjectText::FormatEndingInPercent(ProjectResourceString::MSG_CANNOT_MORE100.Text(),
                                                           {ProjectText::TOTAL_OF.Text() + ProjectText::BILL.Text()}));
    // the last term's progress as a whole number
    const qint64 last = FTerms.isEmpty() ? 0 : FTerms.last().JobPercentage.Raw() / 10000;
    // The progress was cut to a whole number, so 99.9999 counts as 99 and does not complete the
    // job. The bill total is compared exactly, to four decimals.
    if (total == Hundred && last != 100)
        throw Exception(Format(ProjectText::MUST_BE.Text(), {ProjectText::PROGRESS_OF_JOB.Text(), QStringLiteral("100")}));
    if (last == 100 && total != Hundred)
        throw Exception(Format(ProjectText::MUST_BE.Text(), {ProjectText::BILL.Text(), QStringLiteral("100")}));
}

// Finds the invoice made for a term, or 0 when there is none or there cannot be one. The index is
// tested before the list is read, so an index outside it also gives 0.
int TdmContractorProject::GetTermInvoiceID(int index)
{
    TField* owner = Field(QStringLiteral("LINKEDCUSTOMER"));
    if (IsNew() || owner->IsNull() || index < 0 || index >= FTerms.size() || FTerms.at(index).Seq <= 0)
        return 0;
    return SelectInteger(SQL(),
                         QStringLiteral("select first 1 ARINVOICEID from ARINV where CUSTOMERID = ? and PROJECTID = ? and PROJECTPMTSEQ = ?"),
                         {owner->AsInteger(), CurrentKey(), FTerms.at(index).Seq});
}

void TdmContractorProject::AfterPostKindWork(bool inserting)
{
    (void)inserting;
    if (!Contractor())
        return;
    // the terms as they are now, in the save of the project (a failed save writes none)
    const int key = CurrentKey();
    FRab->Write(key);
    QStringList kept;
    for (const TProjectTerm& t : FTerms)
        kept << QString::number(t.Seq);
    // Removes the stored terms that are no longer in the list: with 1, 2 and 4 kept, rows whose
    // SEQ is not in (1,2,4) go. An empty list needs its own statement, because "not in ()" is not
    // valid SQL.
    ExecSQLValues(SQL(), kept.isEmpty() ? QStringLiteral("delete from PROJECTPAYMENT where ID = ?")
                                        : QStringLiteral("delete from PROJECTPAYMENT where ID = ? and SEQ not in (%1)").arg(kept.join(u',')),
                  {key});
    // Matching on ID and SEQ updates a term already stored and inserts a new one, so a kept term
    // holds the number that its invoices refer to.
    for (const TProjectTerm& t : FTerms) {
        TIBSQL& q = SQL();
        q.Close();
        q.SetSQLText(QStringLiteral("update or insert into PROJECTPAYMENT (ID, SEQ, JOBPERCENTAGE, BILLPERCENTAGE, LINENO) "
                                    "values (:ID, :SEQ, :JOB, :BILL, :LINE) matching (ID, SEQ)"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(key);
        q.ParamByName(QStringLiteral("SEQ")).SetAsInteger(t.Seq);
        // A progress that was not entered is stored as null and not as zero, which lets LoadTerms
        // tell the two apart.
        if (t.ProgressEntered)
            q.ParamByName(QStringLiteral("JOB")).SetAsCurrency(t.JobPercentage);
        else
            q.ParamByName(QStringLiteral("JOB")).SetIsNull(true);
        q.ParamByName(QStringLiteral("BILL")).SetAsCurrency(t.BillPercentage);
        q.ParamByName(QStringLiteral("LINE")).SetAsInteger(t.LineNo);
        q.ExecQuery();
        q.Close();
    }
}

void TdmContractorProject::SaveAsDefaultAccounts()
{
    // The defaults belong to the company, so they are committed apart from the project's own
    // transaction. A lock held by someone else makes this fail at once instead of waiting. Empty
    // accounts are passed over and leave the existing default as it is.
    InOwnTransaction(Database(), [this](TIBSQL& q) {
        for (int i = 0; i < 4; ++i) {
            const QString account = Field(QString::fromLatin1(DefaultAccountColumns[i]))->AsString().trimmed();
            if (!account.isEmpty())
                SetDefaultAccount(q, account, QString::fromLatin1(DefaultAccountNames[i]));
        }
    });
}

// Fills a new record: the base's defaults, then the state of this module, then zero amounts and
// rate 1, and last the company's default accounts. The terms, the invoiced flag and the currency
// are reset because they still describe the project that was open before.
void TdmContractorProject::SetNewRecordDefaults()
{
    TdmProject::SetNewRecordDefaults();
    FTerms.clear();
    FInvoiced = false;
    FCurrencyID = -1;
    Field(QStringLiteral("TYPEOFPROJECT"))->SetAsInteger(FTypeOfProject);
    const TDateTime today = TDateTime::FromQDate(QDate::currentDate());
    Field(QStringLiteral("START_DATE"))->SetAsDateTime(today);
    Field(QStringLiteral("FINSHED_DATE"))->SetAsDateTime(today);
    if (!Contractor())
        return;
    // Setting the amounts fires their change handlers. With the guard up, PROJECTAMOUNT is not
    // added up and the RAB's prices are not converted while the values pass through zero.
    FAmountGuard = true;
    Field(QStringLiteral("BILLTYPE"))->SetAsInteger(0);
    Field(QStringLiteral("FIXEDRAB"))->SetAsInteger(0);
    for (const char* name : AmountColumns)
        Field(QString::fromLatin1(name))->SetAsCurrency(Currency());
    // The loop above has just set RATE to zero along with the other amounts; a rate must not stay
    // there.
    Field(QStringLiteral("RATE"))->SetAsCurrency(Currency::FromRaw(10000));
    FRabRate = Currency(1);
    FAmountGuard = false;
    // the company's default accounts; one a field refuses is left empty
    TIBSQL& q = SQL();
    QStringList defaults;
    // The accounts are copied into a list and the statement is closed before a field is set,
    // because the account fields run queries of their own through SQL() when they check a value.
    // If no row comes back the list is empty and no account is set.
    if (ReadOneRow(q, QStringLiteral("select PDP, PDD, SALES, COGS from GET_PROJECT_DEF_ACCOUNT(2)")))
        for (int i = 0; i < 4; ++i)
            defaults << q.Fields(i).AsString().trimmed();
    q.Close();
    for (int i = 0; i < defaults.size(); ++i) {
        if (defaults.at(i).isEmpty())
            continue;
        TField* f = Field(QString::fromLatin1(DefaultAccountColumns[i]));
        try {
            f->SetAsString(defaults.at(i));
        } catch (const Exception&) {
            f->Clear();
        }
    }
}

void TdmContractorProject::SetupDataSets()
{
    ConnectDatabase();
}

void TdmContractorProject::OpenProject(int id)
{
    LoadRecord(id);
}

QString TdmContractorProject::ProjectNo() const
{
    return DataSet()->Active() ? Field(QStringLiteral("PROJECTNO"))->AsString() : QString();
}

// The same number again does nothing, so showing the number in a control and getting it back does
// not start an edit.
void TdmContractorProject::SetProjectNo(const QString& value)
{
    if (!DataSet()->Active() || value == ProjectNo())
        return;
    EnsureProjectEdit();
    Field(QStringLiteral("PROJECTNO"))->SetAsString(value);
}

// SUBPROJECTID holds the key of the project above, so a row carrying this key there is a project
// below this one.
bool TdmContractorProject::HasSubProjects()
{
    const int key = CurrentKey();
    return key > 0 && SelectExists(SQL(), QStringLiteral("select first 1 PROJECTID from PROJECT where SUBPROJECTID = ?"), {key});
}

// True from the start of the insert until the record is posted or cancelled.
bool TdmContractorProject::IsNew() const
{
    return DataSet()->State() == TDataSetState::dsInsert;
}

QString TdmContractorProject::Caption() const
{
    if (!DataSet()->Active() || IsNew())
        return ProjectText::NEW_PROJECT.Text();
    return ProjectText::PROJECT_WORD.Text() + QLatin1Char(' ') + ProjectNo();
}

// Saves an open edit; without one there is nothing to do. The RAB is prepared and its budget made
// first, so that the header row is saved with totals that fit the lines. The RAB rows and terms
// are written by AfterPostKindWork.
void TdmContractorProject::SaveData(bool commit)
{
    (void)commit;
    if (!Editing())
        return;
    if (FRab && (FRab->Modified() || FRab->RabChanged())) {
        FRab->PrepareSave();
        FRab->GenerateBudget();
        // Brings the sums just made into RABAMOUNT, ADDENDUMAMOUNT and BUDGETAMOUNT while the
        // header is still open. After SaveProject they would miss this save.
        RabAmountsChanged();
    }
    SaveProject();
    // The RAB is told the key only now, after the save has succeeded.
    if (FRab)
        FRab->SavedAs(CurrentKey());
    // The save itself gave the row a new version. Without noting it, a later edit could take this
    // save for another user's and be refused.
    NoteRowVersion();
    if (!Contractor() || !OnGetToContinue)
        return;
    // accounts the company has no default for may become its defaults
    TIBSQL& q = SQL();
    // The offer is made when at least one account has no company default while the project has a
    // value for it. SaveAsDefaultAccounts then stores all four that are filled, including those
    // that had a default. Without a handler to ask, no offer is made.
    bool offer = false;
    if (ReadOneRow(q, QStringLiteral("select PDP, PDD, SALES, COGS from GET_PROJECT_DEF_ACCOUNT(2)")))
        for (int i = 0; i < 4; ++i)
            offer = offer || (q.Fields(i).AsString().trimmed().isEmpty() &&
                              !Field(QString::fromLatin1(DefaultAccountColumns[i]))->AsString().trimmed().isEmpty());
    q.Close();
    if (offer && OnGetToContinue(nullptr, Format(ProjectText::USE_AS_DEFAULT.Text(), {ProjectResourceString::STR_PROJ.Text()})))
        SaveAsDefaultAccounts();
}

// The right to create projects is tested before the save, so a refusal leaves the edit open and
// unsaved. Missing rights count as no right.
void TdmContractorProject::SaveAndNew(bool commit)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    if (!(rights && rights->PROJC))
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
    SaveData(commit);
    OpenProject(-1);
}

void TdmContractorProject::SaveAndNext(bool commit)
{
    const int key = CurrentKey();
    // Looked up before the save. With keys 3, 5 and 9, the next after 5 is 9. After 9 there is
    // none, and the result then opens a new project for a user who may create one, or the same
    // project again.
    int next = SelectInteger(SQL(), QStringLiteral("select min(PROJECTID) from PROJECT where PROJECTID > ? and TYPEOFPROJECT = 1"),
                             {key});
    if (next <= key) {
        const TUserPrivilage* rights = GetUserPrivilage();
        next = rights && rights->PROJC ? -1 : key;
    }
    SaveData(commit);
    OpenProject(next);
}

// A new project counts as untouched while its name, owner and billing item are empty. Dates, rate
// and accounts are left out of the test because SetNewRecordDefaults may fill them.
bool TdmContractorProject::Untouched() const
{
    return IsNew() && Field(QStringLiteral("PROJECTNAME"))->AsString().trimmed().isEmpty() &&
           Field(QStringLiteral("LINKEDCUSTOMER"))->IsNull() &&
           (!Contractor() || Field(QStringLiteral("ITEMNO"))->AsString().trimmed().isEmpty());
}

// Goes to the project before this one, or from a new project to the last one. If there is none, a
// new project leads to another new one and a stored project to itself. The target is found before
// the save, while IsNew still tells the two cases apart.
void TdmContractorProject::SaveAndPrevious(bool commit)
{
    const int key = CurrentKey();
    // a new project goes back to the last one
    const QString sql = IsNew() ? QStringLiteral("select max(PROJECTID) from PROJECT where PROJECTID <> ? and TYPEOFPROJECT = 1")
                                : QStringLiteral("select max(PROJECTID) from PROJECT where PROJECTID < ? and TYPEOFPROJECT = 1");
    int previous = SelectInteger(SQL(), sql, {key});
    if (previous <= 0)
        previous = IsNew() ? -1 : key;
    // An untouched new project is cancelled instead of saved: it has no owner, and
    // CheckKindBeforePost would refuse it for a contractor project.
    if (!Untouched())
        SaveData(commit);
    else if (IsNew())
        DataSet()->Cancel();
    OpenProject(previous);
}

void TdmContractorProject::SaveAndReload(bool commit)
{
    SaveData(commit);
    OpenProject(CurrentKey());
}

// RAB plus service only; other, rounding and addendum amounts are part of PROJECTAMOUNT.
// ApplyRoundedTotal starts from the same two amounts.
Currency TdmContractorProject::Total() const
{
    const TIBDataSet* ds = DataSet();
    return ds->FieldByName(QStringLiteral("RABAMOUNT"))->AsCurrency() +
           ds->FieldByName(QStringLiteral("SERVICEAMOUNT"))->AsCurrency();
}

// The owner's first tax on the whole project amount, or zero for an owner without one.
Currency TdmContractorProject::PPNAmount() const
{
    if (!FHasTax)
        return Currency();
    const Currency amount = DataSet()->FieldByName(QStringLiteral("PROJECTAMOUNT"))->AsCurrency();
    // Multiplies the raw values first and divides once, so rounding happens a single time. For
    // 1,000,000 at 11 percent: 10,000,000,000 x 110,000 / 1,000,000 = 1,100,000,000 raw, which is
    // 110,000. The scale in the divisor takes out the four decimals of the rate, the 100 the
    // percent. The divisor is built in 128 bits.
    return RawRatio({amount.Raw(), FTaxRate.Raw()}, {__int128(100) * Currency::Scale}, RoundingPolicy::ProjectTaxAmount);
}

// Sets the tax and price level back before looking, so a cleared owner leaves no tax and price
// level 0 behind. The left join keeps an owner whose tax ID has no TAX row: it counts as taxed, at
// rate zero.
void TdmContractorProject::ReadOwnerTax()
{
    FHasTax = false;
    FTaxRate = Currency();
    FPriceLevel = 0;
    TField* owner = Field(QStringLiteral("LINKEDCUSTOMER"));
    if (owner->IsNull())
        return;
    TIBSQL& q = SQL();
    ExecSQLValues(q, QStringLiteral("select c.TAX1ID, t.RATE, coalesce(c.PRICELEVEL, 0) from PERSONDATA c left join TAX t on t.TAXID = c.TAX1ID "
                                    "where c.ID = ?"),
                  {owner->AsInteger()});
    if (!q.Eof())
        FPriceLevel = q.Fields(2).AsInteger();
    if (!q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() > 0) {
        FHasTax = true;
        FTaxRate = q.Fields(1).IsNull() ? Currency() : q.Fields(1).AsCurrency();
    }
    q.Close();
}

// Gathers what the RAB needs to know of the header, fresh at the time of the call through the
// function given to it in the constructor. A zero rate is handed over as 1, so the RAB does not
// get a zero rate from here. A missing start date leaves StartDate at its default.
TRabProject TdmContractorProject::RabProject() const
{
    TRabProject p;
    p.ProjectID = CurrentKey();
    p.IsNew = IsNew();
    p.FixedRab = Field(QStringLiteral("FIXEDRAB"))->AsInteger() == 1;
    p.PriceLevel = FPriceLevel;
    const Currency rate = Field(QStringLiteral("RATE"))->AsCurrency();
    p.Rate = rate.Raw() == 0 ? Currency(1) : rate;
    TField* start = Field(QStringLiteral("START_DATE"));
    if (!start->IsNull())
        p.StartDate = start->AsDateTime().ToQDate();
    p.ItemVendor = Field(QStringLiteral("ITEMVENDOR"))->AsString().trimmed();
    return p;
}

void TdmContractorProject::RabAmountsChanged()
{
    // Writes a total only when it differs or is still null. A notice that changes nothing
    // therefore does not put the project into edit.
    const auto put = [this](const char* column, Currency value) {
        TField* f = Field(QString::fromLatin1(column));
        if (f->IsNull() || f->AsCurrency() != value) {
            EnsureProjectEdit();
            f->SetAsCurrency(value);
        }
    };
    // The change handler of RABAMOUNT works out the service amount again and PROJECTAMOUNT after
    // it; ADDENDUMAMOUNT adds the total up once more. BUDGETAMOUNT has no such handler and is no
    // part of the project amount.
    put("RABAMOUNT", FRab->RabAmount());
    put("ADDENDUMAMOUNT", FRab->AddendumAmount());
    put("BUDGETAMOUNT", FRab->BudgetAmount());
}

// Runs a list query that must select exactly these three columns in order: the key, the code and
// the name. Accounts and items have no separate key, so their queries select the code twice.
QList<TdmContractorProject::TPick> TdmContractorProject::Picks(const QString& sql, const QVariantList& values)
{
    QList<TPick> rows;
    TIBSQL& q = SQL();
    ExecSQLValues(q, sql, values);
    for (; !q.Eof(); q.Next())
        rows.append({q.Fields(0).AsString().trimmed(), q.Fields(1).AsString(), q.Fields(2).AsString()});
    q.Close();
    return rows;
}

// Offers projects of the same type that are not suspended as the project above this one. The open
// project itself is left out, so it cannot be put under itself; with nothing open, -1 leaves out
// none.
QList<TdmContractorProject::TPick> TdmContractorProject::MasterProjects()
{
    const int self = DataSet()->Active() ? CurrentKey() : -1;
    return Picks(QStringLiteral("select PROJECTID, PROJECTNO, PROJECTNAME from PROJECT p where coalesce(SUSPENDED, 0) <> 1 "
                                "and TYPEOFPROJECT = ? and PROJECTID <> ? order by DESCRIPTION, PROJECTNO"),
                 {FTypeOfProject, self});
}

QList<TdmContractorProject::TPick> TdmContractorProject::Owners()
{
    return Picks(QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where PERSONTYPE = 0 and coalesce(SUSPENDED, 0) = 0 "
                                "order by NAME"),
                 {});
}

QList<TdmContractorProject::TPick> TdmContractorProject::ProjectAccounts(int kind) { return AccountPicks(kind, true); }

QList<TdmContractorProject::TPick> TdmContractorProject::AccountPicks(int kind, bool withChosen)
{
    const char* const columns[] = {"PDPACCOUNT", "PDDACCOUNT", "SALESACCOUNT", "COGSACCOUNT"};
    if (kind < 0 || kind > 3)
        return {};
    // The account now in the field stays in the list even if it was suspended or got sub-accounts
    // since, so the control can still show it. Otherwise this is null, and a comparison with null
    // matches no row in SQL.
    const QVariant chosen = withChosen && Contractor() && DataSet()->Active() &&
                                    !Field(QString::fromLatin1(columns[kind]))->IsNull()
                                ? QVariant(Field(QString::fromLatin1(columns[kind]))->AsString().trimmed())
                                : QVariant();
    const int home = SelectInteger(SQL(), QStringLiteral("select first 1 coalesce(DEFAULTCURRENCYID, 0) from COMPANY"), {});
    // The last parenthesis closes the one opened at the end of head. Each query below must
    // therefore put its conditions between the two.
    const QString leaf = QStringLiteral(" and not exists(select GLACCOUNT from GLACCNT where PARENTACCOUNT = a.GLACCOUNT))");
    const QString head = QStringLiteral("select a.GLACCOUNT, a.GLACCOUNT, a.ACCOUNTNAME from GLACCNT a where (a.GLACCOUNT = ?) or "
                                        "(coalesce(a.SUSPENDED, 0) = 0 and ");
    const QString order = QStringLiteral(" order by a.ACCOUNTNAME");
    switch (kind) {
    case 0:
        return Picks(head + QStringLiteral("a.ACCOUNTTYPE in (10, 18) and (a.CURRENCYID is null or a.CURRENCYID = ?)") + leaf + order,
                     {chosen, home});
    case 1:
        // Advance revenue may be in the home currency or the owner's. Without a known owner
        // currency the home currency is passed twice, which keeps the number of parameters the
        // same.
        return Picks(head + QStringLiteral("a.ACCOUNTTYPE in (14, 18) and (a.CURRENCYID is null or a.CURRENCYID in (?, ?))") + leaf +
                         order,
                     {chosen, home, FCurrencyID > 0 ? FCurrencyID : home});
    case 2:
        return Picks(head + QStringLiteral("a.ACCOUNTTYPE in (17, 21)") + leaf + order, {chosen});
    default:
        return Picks(head + QStringLiteral("a.ACCOUNTTYPE = 18") + leaf + order, {chosen});
    }
}

QList<TdmContractorProject::TPick> TdmContractorProject::BillItems() { return BillItemPicks(true); }

// Lists the items that CheckBillItem would accept, plus the one now in the field when withChosen
// is set. The reserved items '0' and '-1' are left out here as they are refused there.
QList<TdmContractorProject::TPick> TdmContractorProject::BillItemPicks(bool withChosen)
{
    const QVariant chosen = withChosen && Contractor() && DataSet()->Active() && !Field(QStringLiteral("ITEMNO"))->IsNull()
                                ? QVariant(Field(QStringLiteral("ITEMNO"))->AsString().trimmed())
                                : QVariant();
    return Picks(QStringLiteral("select i.ITEMNO, i.ITEMNO, i.ITEMDESCRIPTION from ITEM i where (i.ITEMNO = ?) or (i.ITEMTYPE = 1 "
                                "and coalesce(i.SUSPENDED, 0) <> 1 and i.ITEMNO not in ('0', '-1') and not exists(select "
                                "ITEMNO from ITEM where PARENTITEM = i.ITEMNO)) order by i.ITEMDESCRIPTION"),
                 {chosen});
}

// Empties a field whose value is no longer among those offered. The caller must pass a list made
// without the chosen value, or the value would always be found in it.
void TdmContractorProject::ClearGone(const QString& column, const QList<TPick>& offered)
{
    const QString value = Field(column)->AsString().trimmed();
    if (value.isEmpty() || std::any_of(offered.begin(), offered.end(), [&](const TPick& p) { return p.Code == value; }))
        return;
    EditProject();
    Field(column)->Clear();
}

// News about items, accounts and persons only concerns the pick lists, which EventReceived
// handles, so it does not refresh the project itself. The base decides about other events.
bool TdmContractorProject::RefreshOnEvent(const QString& eventName) const
{
    const QString name = eventName.toUpper();
    return name != QLatin1String("ITEM") && name != QLatin1String("GL_ACCOUNT") && name != QLatin1String("PERSON_DATA") &&
           TdmProject::RefreshOnEvent(eventName);
}

void TdmContractorProject::EventReceived(const QString& eventName)
{
    if (ListMode() || !DataSet()->Active())
        return;
    const QString name = eventName.toUpper();
    // Only a contractor project not yet saved loses an item or account that went away. A stored
    // project keeps its values, since its records may already rest on them.
    if (Contractor() && IsNew()) {
        if (name == QLatin1String("ITEM")) {
            ClearGone(QStringLiteral("ITEMNO"), BillItemPicks(false));
        } else if (name == QLatin1String("GL_ACCOUNT")) {
            // in process, advance revenue (in the owner's currency), sales, cost of goods sold
            const char* const columns[] = {"PDPACCOUNT", "PDDACCOUNT", "SALESACCOUNT", "COGSACCOUNT"};
            for (int kind = 0; kind < 4; ++kind)
                ClearGone(QString::fromLatin1(columns[kind]), AccountPicks(kind, false));
        }
    }
    if (OnRefreshLookups && (name == QLatin1String("ITEM") || name == QLatin1String("GL_ACCOUNT") ||
                             name == QLatin1String("PERSON_DATA") || name == QLatin1String("PROJECTDATA")))
        OnRefreshLookups(this);
}

void TdmContractorProject::FollowOpenProject()
{
    if (ListMode())
        return;
    const int key = CurrentKey();
    // 0 is passed for a new project, as there is no stored record to follow yet.
    FollowRecordEvent(QStringLiteral("PROJECTDATA"), key > 0 && !IsNew() ? key : 0);
}

// Only notes that the project was saved somewhere. The row is compared and read again in
// BeforeEditWork, so the event does not disturb what is on the screen.
void TdmContractorProject::RecordEventReceived(const QString&)
{
    if (DataSet()->Active())
        FChangedByOthers = true;
}

// Brings the monthly budget into line with the project's dates: budget outside the start and
// finish months is found, the user is asked, and then it is removed. Without both dates or without
// budget rows there is nothing to compare.
void TdmContractorProject::CheckBudgetPeriods()
{
    const int key = CurrentKey();
    const QDate start = Field(QStringLiteral("START_DATE"))->AsDateTime().ToQDate();
    const QDate finish = Field(QStringLiteral("FINSHED_DATE"))->AsDateTime().ToQDate();
    if (!start.isValid() || !finish.isValid())
        return;
    // Both stay 0 when the project has no budget rows.
    int minYear = 0, maxYear = 0;
    {
        TIBSQL& q = SQL();
        if (ReadOneRow(q, QStringLiteral("select coalesce(min(GLYEAR), 0), coalesce(max(GLYEAR), 0) from PROJECTBUDGET where PROJECTID = ?"),
                       {key})) {
            minYear = q.Fields(0).AsInteger();
            maxYear = q.Fields(1).AsInteger();
        }
        q.Close();
    }
    if (minYear == 0 && maxYear == 0)
        return;
    // any amount of the year in months first..last
    const auto amountsIn = [this, key](int year, int first, int last) {
        QStringList months;
        for (int m = first; m <= last; ++m)
            months << QStringLiteral("(PERIOD%1 <> 0)").arg(m);
        return Exists(QStringLiteral("select first 1 PROJECTID from PROJECTBUDGET where PROJECTID = ? and GLYEAR = ? and (%1)")
                          .arg(months.join(QStringLiteral(" or "))),
                      {key, year});
    };
    // A year wholly outside the dates counts whatever its amounts; in the first and last year only
    // months with an amount count. For a project from March 2024 to October 2025 these are PERIOD1
    // and PERIOD2 of 2024 and PERIOD11 and PERIOD12 of 2025. The month tests before the calls keep
    // the list of months from being empty, which would make broken SQL.
    const bool outOfRange = minYear < start.year() || finish.year() < maxYear ||
                            (minYear == start.year() && start.month() > 1 && amountsIn(start.year(), 1, start.month() - 1)) ||
                            (maxYear == finish.year() && finish.month() < 12 && amountsIn(finish.year(), finish.month() + 1, 12));
    if (!outOfRange)
        return;
    // Only a "no" from the handler keeps the budget as it is; without a handler the clean-up goes
    // ahead.
    if (OnGetToContinue && !OnGetToContinue(this, ProjectText::BUDGET_OUT_OF_RANGE.Text()))
        return;
    const auto zero = [this, key](int year, int first, int last) {
        QStringList months;
        for (int m = first; m <= last; ++m)
            months << QStringLiteral("PERIOD%1 = 0").arg(m);
        ExecSQLValues(SQL(), QStringLiteral("update PROJECTBUDGET set %1 where PROJECTID = ? and GLYEAR = ?").arg(months.join(QStringLiteral(", "))),
                      {key, year});
    };
    // Once the earlier years are gone, the first year left is taken to be the start year, so the
    // next step also clears the months before the start. With budget from 2023 and a start in
    // March 2024, the rows of 2023 are deleted and then PERIOD1 and PERIOD2 of 2024 set to zero.
    // The finish side below works the same way.
    if (minYear < start.year()) {
        ExecSQLValues(SQL(), QStringLiteral("delete from PROJECTBUDGET where PROJECTID = ? and GLYEAR < ?"), {key, start.year()});
        minYear = start.year();
    }
    if (minYear == start.year() && start.month() > 1)
        zero(start.year(), 1, start.month() - 1);
    if (finish.year() < maxYear) {
        ExecSQLValues(SQL(), QStringLiteral("delete from PROJECTBUDGET where PROJECTID = ? and GLYEAR > ?"), {key, finish.year()});
        maxYear = finish.year();
    }
    if (maxYear == finish.year() && finish.month() < 12)
        zero(finish.year(), finish.month() + 1, 12);
}

QString TdmContractorProject::UsedInTransactions() const
{
    return Format(SetupText::DEPT_CANNOT_DELETE.Text(), {ProjectText::PROJECT_NO.Text() + QLatin1Char(' ') + Number()}) +
           QLatin1Char('\r') + ProjectResourceString::MSG_TRANSACTIONS_EXIST.Text();
}

// Throws the caught error again in order to sort it by type. A silent abort goes on unchanged, and
// it is caught first because the later handler could otherwise take it. A lock conflict becomes
// the message about a locked record; another Exception is reported as the project being used in
// transactions.
void TdmContractorProject::RefuseDelete(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        if (IsRowLockConflict(e) || IsLockConflictError(e))
            throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        throw Exception(UsedInTransactions());
    }
}

// The same choice as in RefuseDelete, returned as text for a database error.
QString TdmContractorProject::DeleteErrorMessage(const EDatabaseError& error) const
{
    if (IsRowLockConflict(error) || IsLockConflictError(error))
        return ProjectResourceString::MSG_CANNOT_LOCKED.Text();
    return UsedInTransactions();
}

// Defined here because deleting the RAB through its unique_ptr needs the complete TProjectRab,
// which this file includes.
TdmContractorProject::~TdmContractorProject() = default;

// ------------------------------------------------------------------ memorized projects

namespace {
constexpr int ProjectMemorizeType = 25;
const QString MemorizedList = QStringLiteral("TRANSACTIONS");
const QString ProjectElement = QStringLiteral("PROJECT");
// The element names are used both for writing and for reading a memorized project. Changing one
// would make job lines of documents already stored be passed over when they are copied.
const QString JobElement = QStringLiteral("PROJECTJOB");
const QString MaterialElement = QStringLiteral("PROJECTJOBITEM");
const QString CostElement = QStringLiteral("PROJECTJOBCOST");
const QString AnalysisElement = QStringLiteral("PROJECTJOBMULTI");
// CopyFromMemorized reads the values into a list and puts them back by position, so reading and
// applying both have to run over this array.
const char* const CopiedHeaderColumns[] = {"ITEMNO", "ITEMVENDOR", "PDPACCOUNT", "PDDACCOUNT", "SALESACCOUNT", "COGSACCOUNT"};

// A missing date writes no element, and DateOf turns an empty text back into a missing date.
void PutDate(TNvXMLNode& parent, const char* name, const QDate& d)
{
    if (d.isValid())
        StoredDocumentFields::Put(parent, name, d.toString(Qt::ISODate));
}
// One element under parent for each row, its fields put by put.
template <class TRow, class TPut>
void PutRows(TNvXMLNode& parent, const QString& element, const std::vector<TRow>& rows, TPut put)
{
    for (const TRow& row : rows)
        put(*parent.AddChild(element), row);
}
// A date of the document; empty is none, anything unreadable refuses the document.
QDate DateOf(const TNvXMLNode& parent, const char* name)
{
    const QString text = StoredDocumentFields::Text(parent, name);
    if (text.isEmpty())
        return {};
    const QDate d = QDate::fromString(text, Qt::ISODate);
    if (!d.isValid())
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {QString::fromLatin1(name)}));
    return d;
}
} // namespace

// Writes the open project as a template: six header codes, the start date and the RAB lines with
// their analyses, materials and costs. Prices, rate, owner and billing terms are left out, so they
// are not carried into a project it is copied to. The start date is kept because the copy measures
// its shift of days from it.
QByteArray TdmContractorProject::MemorizedDocument() const
{
    using namespace StoredDocumentFields;
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), MemorizedList);
    TNvXMLNode& p = *doc.TransactionList().AddChild(ProjectElement);
    for (const char* column : CopiedHeaderColumns)
        Put(p, column, Field(QString::fromLatin1(column))->AsString().trimmed());
    TField* start = Field(QStringLiteral("START_DATE"));
    if (!start->IsNull())
        PutDate(p, "START_DATE", start->AsDateTime().ToQDate());
    for (const TRabLine& l : FRab->Lines()) {
        TNvXMLNode& j = *p.AddChild(JobElement);
        Put(j, "ID", l.ID);
        Put(j, "JOBNO", l.JobNo);
        Put(j, "DESCRIPTION", l.Description);
        Put(j, "QUANTITY", l.Quantity);
        Put(j, "LINETYPE", l.LineType);
        Put(j, "TOTALID", l.TotalID);
        Put(j, "JOBUNIT", l.JobUnit);
        Put(j, "FACTORQTY", l.FactorQty);
        Put(j, "FACTORITEM", l.FactorItem);
        Put(j, "FACTORCOST", l.FactorCost);
        Put(j, "ISTOVENDOR", l.IsToVendor ? 1 : 0);
        PutDate(j, "STARTDATE", l.StartDate);
        PutDate(j, "FINISHDATE", l.FinishDate);
        PutRows(j, AnalysisElement, l.Analyses, [](TNvXMLNode& n, const TRabAnalysisLine& a) {
            Put(n, "SEQ", a.Seq);
            Put(n, "DETAILDESCRIPTION", a.Description);
            Put(n, "ANALYSISNO", a.AnalysisNo);
            Put(n, "QUANTITY", a.Quantity);
            Put(n, "UNIT", a.Unit);
        });
        PutRows(j, MaterialElement, l.Materials, [](TNvXMLNode& n, const TRabMaterial& m) {
            Put(n, "ITEMNO", m.ItemNo);
            Put(n, "QUANTITY", m.Quantity);
            Put(n, "UNIT", m.Unit);
            Put(n, "MULTISEQ", m.MultiSeq);
        });
        PutRows(j, CostElement, l.Costs, [](TNvXMLNode& n, const TRabCost& c) {
            Put(n, "COSTID", c.CostID);
            Put(n, "QUANTITY", c.Quantity);
            Put(n, "MULTISEQ", c.MultiSeq);
        });
    }
    return doc.SaveToBytes();
}

// A project not yet saved is refused. The document is built from the fields and lines now in
// memory, inside the callback, so edits not yet saved are part of it.
int TdmContractorProject::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    if (IsNew())
        throw Exception(ProjectResourceString::MSG_DATAHASDELETE.Text());
    // in a transaction of its own: the project's edit and its lock stay as they are
    return InOwnTransaction(Database(), [&](TIBSQL& q) {
        return StoredDocumentFields::Memorize(q, [this] { return MemorizedDocument(); }, ProjectMemorizeType, memorizeNo, description,
                                              UserID(), isAdministrator);
    });
}

// Appends the lines of one or more memorized projects to the open one and fills header fields that
// are still empty. Without a RAB or a chosen number it does nothing, not even open the edit.
void TdmContractorProject::CopyFromMemorized(const QStringList& memorizeNos)
{
    using namespace StoredDocumentFields;
    if (memorizeNos.isEmpty() || !FRab)
        return;
    // One memorized project after the other: read, then copied through the rules of typed
    // values. A refusal stops the copy where it stands: what was copied before it stays in the
    // open project (not saved), shown to the clerk with the refusal.
    const auto read = [this](const QString& number, QStringList& header, QDate& start, std::vector<TRabLine>& lines) {
        TObjCopyDetail reader(&SQL());
        reader.LoadMemorizeData(number);
        // The document must hold exactly one project element; anything else is refused before a
        // value is taken from it.
        if (reader.ContentCount() != 1 || reader.Content(0)->NodeName() != ProjectElement)
            throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(), {ProjectResourceString::STR_PROJ.Text()}));
        const TNvXMLNode& p = *reader.Content(0);
        for (const char* column : CopiedHeaderColumns)
            header << Text(p, column);
        start = DateOf(p, "START_DATE");
        for (int k = 0; k < p.ChildCount(); ++k) {
            const TNvXMLNode& j = *p.Child(k);
            if (j.NodeName() != JobElement)
                continue;
            TRabLine l;
            l.ID = Int(j, "ID");
            l.JobNo = Text(j, "JOBNO");
            l.Description = Text(j, "DESCRIPTION");
            l.Quantity = Amount(j, "QUANTITY");
            // Any line type other than 0 is taken as 1, so a strange number in the document does
            // not get into the lines.
            l.LineType = Int(j, "LINETYPE") == 0 ? 0 : 1;
            l.TotalID = Int(j, "TOTALID");
            l.JobUnit = Text(j, "JOBUNIT");
            l.FactorQty = Amount(j, "FACTORQTY");
            l.FactorItem = Amount(j, "FACTORITEM");
            l.FactorCost = Amount(j, "FACTORCOST");
            l.IsToVendor = Int(j, "ISTOVENDOR") == 1;
            l.StartDate = DateOf(j, "STARTDATE");
            l.FinishDate = DateOf(j, "FINISHDATE");
            for (int d = 0; d < j.ChildCount(); ++d) {
                const TNvXMLNode& n = *j.Child(d);
                // The values of an analysis line are given by position, in another order than they
                // were written in: the description comes last, and the amount before it is not in
                // the document and starts at zero.
                if (n.NodeName() == AnalysisElement)
                    l.Analyses.push_back({Int(n, "SEQ"), Text(n, "ANALYSISNO"), Amount(n, "QUANTITY"), Text(n, "UNIT"), Currency(),
                                          Text(n, "DETAILDESCRIPTION")});
                else if (n.NodeName() == MaterialElement) {
                    TRabMaterial m;
                    m.ItemNo = Text(n, "ITEMNO");
                    m.Quantity = Amount(n, "QUANTITY");
                    m.Unit = Text(n, "UNIT");
                    m.MultiSeq = Int(n, "MULTISEQ");
                    l.Materials.push_back(m);
                } else if (n.NodeName() == CostElement) {
                    TRabCost cost;
                    cost.CostID = Int(n, "COSTID");
                    cost.Quantity = Amount(n, "QUANTITY");
                    cost.MultiSeq = Int(n, "MULTISEQ");
                    l.Costs.push_back(cost);
                }
            }
            lines.push_back(std::move(l));
        }
    };
    EnsureProjectEdit();
    int skipped = 0;
    try {
        for (const QString& number : memorizeNos) {
            QStringList header; // in the order of CopiedHeaderColumns
            QDate from;
            std::vector<TRabLine> lines;
            // The whole document is read before a field is touched, so one that cannot be read
            // adds nothing of its own to the project.
            read(number, header, from, lines);
            for (int i = 0; i < int(std::size(CopiedHeaderColumns)); ++i) {
                TField* f = Field(QString::fromLatin1(CopiedHeaderColumns[i]));
                // Values already in the project win, and with several memorized projects the first
                // one that has a value fills the field. Setting it runs the field's checks, so a
                // suspended account or item stops the copy here.
                if (f->AsString().trimmed().isEmpty() && !header.at(i).isEmpty())
                    f->SetAsString(header.at(i));
            }
            TField* start = Field(QStringLiteral("START_DATE"));
            // The days from the memorized start to the start of the open project: from 10 January
            // 2024 to 1 March 2024 it is 51, and it is negative when the open project starts
            // earlier. If either date is missing it is 0.
            const int days = from.isValid() && !start->IsNull() ? int(from.daysTo(start->AsDateTime().ToQDate())) : 0;
            FRab->AppendCopies(lines, days, skipped);
        }
    } catch (...) {
        // The notice about skipped lines is given on this path too, since lines copied before the
        // refusal stay in the project. The refusal itself then goes on to the caller.
        if (skipped > 0 && OnMinusQty)
            OnMinusQty(this);
        throw;
    }
    if (skipped > 0 && OnMinusQty)
        OnMinusQty(this);
}
