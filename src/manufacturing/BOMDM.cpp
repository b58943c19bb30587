/*
 * Keeps one bill of materials as a header with two sets of lines, materials and conversion costs,
 * and enforces its rules through dataset handlers. DefineFields builds fields, SQL and handlers,
 * SetupDataSets binds them to the transaction, and OpenDocument loads a bill and sums its lines.
 * After that, line changes move FMaterialTotal and FConversionTotal by the difference. Choosing an
 * item or expense fills the rest of its line, with FFillingMaterial and FFillingExpense keeping
 * the handlers from answering those writes. A bill can also be memorized as XML and copied into
 * another one as a single undoable step.
 */
#include "manufacturing/BOMDM.h"

#include "core/PostAudit.h"
#include "core/PreferenceData.h"
#include "core/UtilityDialog.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBEvents.h"
#include "fb/IBSavepoint.h"
#include "fb/IBSQL.h"
#include "ledger/RecurringInvoice.h"
#include "manufacturing/ManufactureText.h"
#include "manufacturing/ProductionBill.h"
#include "manufacturing/ProductionLines.h"
#include "model/xml/StoredDocumentFields.h"
#include "manufacturing/ManufactureUtility.h"
#include "posting/GLAccntUpdateUnit.h"
#include "posting/ItemUpdateUnit.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Messages.h"

namespace PRS = ProjectResourceString;

namespace {
// Shown with thousands separators but edited without them: 1234.5 reads "1,234.5" in the grid and
// "1234.5" in the editor. Up to four decimals are shown and trailing zeros are dropped.
constexpr const char* MoneyDisplay = "#,##0.####";
constexpr const char* MoneyEdit = "###0.####";

// Adds a decimal field with four places. It serves quantities, ratios and hours as well as prices,
// so a change of format here changes those too.
TField* Money(TDataSet& ds, const char* name, TFieldKind kind = TFieldKind::fkData)
{
    TField* f = ds.AddField(QString::fromLatin1(name), TFieldType::ftBCD, 4, kind);
    f->SetDisplayFormat(QString::fromLatin1(MoneyDisplay));
    f->SetEditFormat(QString::fromLatin1(MoneyEdit));
    return f;
}

// Reads null as 0, so the sums and comparisons below need no null check of their own.
Currency ValueOf(const TDataSet& ds, const char* name)
{
    const TField* f = ds.FieldByName(QString::fromLatin1(name));
    return f->IsNull() ? Currency() : f->AsCurrency();
}

// A ratio of 0 (or none) counts as 1.
Currency RatioOf(const TDataSet& ds)
{
    // A missing ratio would otherwise turn the whole value of a material line into 0.
    const Currency r = ValueOf(ds, "UNITRATIO");
    return r == Currency() ? Currency(1) : r;
}

bool Editing(const TDataSet& ds)
{
    return ds.State() == TDataSetState::dsEdit || ds.State() == TDataSetState::dsInsert;
}

// Columns("m.ITEMRESERVED", 3) gives "m.ITEMRESERVED1, m.ITEMRESERVED2, m.ITEMRESERVED3".
// DefineFields splits such lists at the comma and blank again, so the separator has to stay as it
// is.
QString Columns(const char* prefix, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
    return list.join(QStringLiteral(", "));
}
} // namespace

TdmBOM::TdmBOM(const TDMPrerequisite& prerequisite) : TManufactureDM(prerequisite)
{
    tblBOM.SetName(QStringLiteral("tblBOM"));
    tblBOMMatDet.SetName(QStringLiteral("tblBOMMatDet"));
    tblBOMProdExpenseDet.SetName(QStringLiteral("tblBOMProdExpenseDet"));
    qryTemplate.SetTemplateType(18);
    DefineFields();
}

TdmBOM::~TdmBOM()
{
    // The datasets are closed before the rollback because they read in that transaction. Whatever
    // was posted but not committed is dropped here.
    ProductionLines::CloseQuietly(FEvents, {&tblBOMProdExpenseDet, &tblBOMMatDet, &tblBOM, &qryTemplate, &qryProductUnit, &qryMaterialUnit});
    RollbackQuietly();
}

// The statements find their values by field name, so a column added to a table needs its field and
// its place in the SQL. Parameters beginning with OLD_ carry the value from before the edit. The
// handlers are attached last, since FieldByName needs the fields to exist.
void TdmBOM::DefineFields()
{
    TDataSet& h = tblBOM;
    h.AddField<TIntegerField>(QStringLiteral("BOMID"));
    h.AddField<TStringField>(QStringLiteral("BOMNO"), 30);
    h.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 125);
    for (int i = 1; i <= 5; ++i)
        h.AddField<TStringField>(QStringLiteral("RESERVED%1").arg(i), 80);
    Money(h, "MINQTY");
    h.AddField<TSmallintField>(QStringLiteral("SUSPENDED"));
    h.AddField<TSmallintField>(QStringLiteral("BOMISDEFAULT"));
    h.AddField<TStringField>(QStringLiteral("ITEMNO"), 30);
    Money(h, "QTYBUILD");
    h.AddField<TStringField>(QStringLiteral("UNIT"), 3);
    Money(h, "UNITRATIO");
    for (const char* name : {"TEMPLATEID", "TRANSACTIONID", "IMPORTEDTRANSACTIONID", "BRANCHCODEID"})
        h.AddField<TIntegerField>(QString::fromLatin1(name));
    const QString headerColumns = QStringLiteral("BOMID, BOMNO, DESCRIPTION, %1, MINQTY, SUSPENDED, BOMISDEFAULT, ITEMNO, "
                                                 "QTYBUILD, UNIT, UNITRATIO, TEMPLATEID, TRANSACTIONID, "
                                                 "IMPORTEDTRANSACTIONID, BRANCHCODEID")
                                      .arg(Columns("RESERVED", 5));
    const QString headerSelect = QStringLiteral("select %1 from PRODBOM where BOMID = :BOMID").arg(headerColumns);
    tblBOM.SetSelectSQL(headerSelect);
    tblBOM.SetRefreshSQL(headerSelect);
    QStringList values, sets;
    // Insert and update are derived from the one column list. For "BOMID, BOMNO" the values become
    // ":BOMID, :BOMNO" and the assignments "BOMNO = :BOMNO"; the key is left out of the update,
    // which uses it to find the row.
    for (const QString& c : headerColumns.split(QStringLiteral(", "))) {
        values << QLatin1Char(':') + c;
        if (c != QLatin1String("BOMID"))
            sets << c + QStringLiteral(" = :") + c;
    }
    tblBOM.SetInsertSQL(QStringLiteral("insert into PRODBOM (%1) values (%2)").arg(headerColumns, values.join(QStringLiteral(", "))));
    tblBOM.SetModifySQL(QStringLiteral("update PRODBOM set %1 where BOMID = :OLD_BOMID").arg(sets.join(QStringLiteral(", "))));

    TDataSet& m = tblBOMMatDet;
    m.AddField<TIntegerField>(QStringLiteral("BOMID"));
    m.AddField<TIntegerField>(QStringLiteral("SEQ"));
    m.AddField<TStringField>(QStringLiteral("MATERIALNO"), 30);
    m.AddField<TStringField>(QStringLiteral("ITEMDESCRIPTION"), 240);
    m.AddField<TIntegerField>(QStringLiteral("ITEMTYPE"));
    Money(m, "MATERIALQTY");
    m.AddField<TStringField>(QStringLiteral("UNIT"), 3);
    Money(m, "UNITRATIO");
    Money(m, "COST");
    for (int i = 1; i <= 10; ++i)
        m.AddField<TStringField>(QStringLiteral("ITEMRESERVED%1").arg(i), 80);
    Money(m, "CostUnit", TFieldKind::fkCalculated);
    Money(m, "TOTALCOST", TFieldKind::fkCalculated);
    // The picture column's cell: drawn by the window, holds nothing.
    m.AddField(QStringLiteral("ItemImage"), TFieldType::ftString, 1, TFieldKind::fkCalculated);
    // The text runs on through the from clause, so the select and the refresh add just their own
    // where. The left joins keep a line whose item or cost is not found. The cost procedure takes
    // the item as its argument, which leaves nothing to join on but 1 = 1. Description, type and
    // cost come from the joins and are therefore absent from the insert and update.
    const QString materialColumns =
        QStringLiteral("m.BOMID, m.SEQ, m.MATERIALNO, i.ITEMDESCRIPTION, i.ITEMTYPE, m.MATERIALQTY, m.UNIT, m.UNITRATIO, "
                       "c.STANDARDCOST COST, %1 from PRODBOMMAT m left join ITEM i on i.ITEMNO = m.MATERIALNO "
                       "left join Get_LastStdCostEE(m.MaterialNo, Current_Date) c on 1 = 1 ")
            .arg(Columns("m.ITEMRESERVED", 10));
    tblBOMMatDet.SetSelectSQL(QStringLiteral("select ") + materialColumns + QStringLiteral("where m.BOMID = :BOMID order by m.SEQ"));
    tblBOMMatDet.SetRefreshSQL(QStringLiteral("select ") + materialColumns +
                               QStringLiteral("where m.BOMID = :BOMID and m.SEQ = :SEQ"));
    // The same columns without the alias, which the column list of an insert and the assignments
    // of an update do not take.
    const QString reserved = Columns("ITEMRESERVED", 10);
    QStringList reservedValues, reservedSets;
    for (const QString& c : reserved.split(QStringLiteral(", "))) {
        reservedValues << QLatin1Char(':') + c;
        reservedSets << c + QStringLiteral(" = :") + c;
    }
    tblBOMMatDet.SetInsertSQL(QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY, UNIT, UNITRATIO, "
                                             "%1) values (:BOMID, :SEQ, :MATERIALNO, :MATERIALQTY, :UNIT, :UNITRATIO, %2)")
                                  .arg(reserved, reservedValues.join(QStringLiteral(", "))));
    // SEQ is part of the key and can itself be changed, so the row is found by OLD_SEQ, the number
    // it had before the edit.
    tblBOMMatDet.SetModifySQL(QStringLiteral("update PRODBOMMAT set SEQ = :SEQ, MATERIALNO = :MATERIALNO, MATERIALQTY = "
                                             ":MATERIALQTY, UNIT = :UNIT, UNITRATIO = :UNITRATIO, %1 where BOMID = "
                                             ":OLD_BOMID and SEQ = :OLD_SEQ")
                                  .arg(reservedSets.join(QStringLiteral(", "))));
    tblBOMMatDet.SetDeleteSQL(QStringLiteral("delete from PRODBOMMAT where BOMID = :OLD_BOMID and SEQ = :OLD_SEQ"));
    // COST is the price of one base unit and CostUnit that of the unit on the line. With a cost of
    // 100, a ratio of 12 and a quantity of 2, CostUnit is 1200 and TOTALCOST 2400.
    m.OnCalcFields = [this](TDataSet* ds) {
        const Currency cost = ValueOf(*ds, "COST");
        ds->FieldByName(QStringLiteral("CostUnit"))->SetAsCurrency(cost * RatioOf(*ds));
        ds->FieldByName(QStringLiteral("TOTALCOST"))->SetAsCurrency(MaterialValue());
    };

    TDataSet& e = tblBOMProdExpenseDet;
    e.AddField<TIntegerField>(QStringLiteral("BOMID"));
    e.AddField<TIntegerField>(QStringLiteral("SEQ"));
    e.AddField<TIntegerField>(QStringLiteral("PRODEXPENSEID"));
    e.AddField<TStringField>(QStringLiteral("EXPENSENO"), 30);
    e.AddField<TStringField>(QStringLiteral("EXPENSENAME"), 60);
    Money(e, "CONVHOUR");
    Money(e, "STANDARDCOST");
    for (int i = 1; i <= 10; ++i)
        e.AddField<TStringField>(QStringLiteral("RESERVED%1").arg(i), 80);
    Money(e, "COST", TFieldKind::fkCalculated);
    // Built like the material text: the from clause is included, and the left joins keep a line
    // whose expense or cost is not found.
    const QString expenseColumns =
        QStringLiteral("e.BOMID, e.SEQ, e.PRODEXPENSEID, x.EXPENSENO, x.EXPENSENAME, e.CONVHOUR, c.STANDARDCOST, %1 from "
                       "PRODBOMEXPENSE e left join PRODEXPENSE x on x.EXPENSEID = e.PRODEXPENSEID left join "
                       "Get_ConversionStandardCost(e.ProdExpenseID, current_Date) c on 1 = 1 ")
            .arg(Columns("e.RESERVED", 10));
    tblBOMProdExpenseDet.SetSelectSQL(QStringLiteral("select ") + expenseColumns +
                                      QStringLiteral("where e.BOMID = :BOMID order by e.SEQ"));
    tblBOMProdExpenseDet.SetRefreshSQL(QStringLiteral("select ") + expenseColumns +
                                       QStringLiteral("where e.BOMID = :BOMID and e.SEQ = :SEQ"));
    const QString expReserved = Columns("RESERVED", 10);
    QStringList expValues, expSets;
    for (const QString& c : expReserved.split(QStringLiteral(", "))) {
        expValues << QLatin1Char(':') + c;
        expSets << c + QStringLiteral(" = :") + c;
    }
    tblBOMProdExpenseDet.SetInsertSQL(QStringLiteral("insert into PRODBOMEXPENSE (BOMID, SEQ, PRODEXPENSEID, CONVHOUR, %1) "
                                                     "values (:BOMID, :SEQ, :PRODEXPENSEID, :CONVHOUR, %2)")
                                          .arg(expReserved, expValues.join(QStringLiteral(", "))));
    tblBOMProdExpenseDet.SetModifySQL(QStringLiteral("update PRODBOMEXPENSE set SEQ = :SEQ, PRODEXPENSEID = :PRODEXPENSEID, "
                                                     "CONVHOUR = :CONVHOUR, %1 where BOMID = :OLD_BOMID and SEQ = :OLD_SEQ")
                                          .arg(expSets.join(QStringLiteral(", "))));
    tblBOMProdExpenseDet.SetDeleteSQL(QStringLiteral("delete from PRODBOMEXPENSE where BOMID = :OLD_BOMID and SEQ = :OLD_SEQ"));
    // In this dataset COST is the value of the whole line, while STANDARDCOST is the rate of one
    // hour: 50 for 1.5 hours gives 75.
    e.OnCalcFields = [this](TDataSet* ds) { ds->FieldByName(QStringLiteral("COST"))->SetAsCurrency(ExpenseValue()); };

    // ---- the rules
    tblBOM.OnNewRecord = [this](TDataSet*) { HeaderNewRecord(); };
    tblBOM.BeforePost = [this](TDataSet*) { ValidateHeader(); };
    // A choice made for the previous bill is forgotten, so whether this one refers to a product is
    // again read from its ITEMNO.
    tblBOM.AfterOpen = [this](TDataSet*) {
        FReferenceToProduct.reset();
        Notify(OnDoTemplate);
    };
    tblBOM.FieldByName(QStringLiteral("ITEMNO"))->OnValidate = [this](TField* f) { ProductValidate(f); };
    tblBOM.FieldByName(QStringLiteral("ITEMNO"))->OnChange = [this](TField*) { ProductChange(); };
    tblBOM.FieldByName(QStringLiteral("UNIT"))->OnValidate = [this](TField* f) { HeaderUnitValidate(f); };
    tblBOM.FieldByName(QStringLiteral("TEMPLATEID"))->OnChange = [this](TField*) { Notify(OnDoTemplate); };

    m.OnNewRecord = [this](TDataSet*) { MaterialNewRecord(); };
    m.FieldByName(QStringLiteral("MATERIALNO"))->OnValidate = [this](TField* f) { MaterialValidate(f); };
    m.FieldByName(QStringLiteral("MATERIALNO"))->OnChange = [this](TField*) { MaterialChange(); };
    // Skipped while MaterialChange fills the line: the unit then comes from the item itself, and
    // looking it up again would reuse the statement that is still being read.
    m.FieldByName(QStringLiteral("UNIT"))->OnValidate = [this](TField* f) {
        if (!FFillingMaterial)
            ProductionLines::ValidateUnit(GetMiscSQL(), tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->AsString(),
                                          f->AsString());
    };
    m.FieldByName(QStringLiteral("UNIT"))->OnChange = [this](TField*) {
        if (!FFillingMaterial)
            ResolveUnitRatio(tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO")),
                             tblBOMMatDet.FieldByName(QStringLiteral("UNIT")),
                             tblBOMMatDet.FieldByName(QStringLiteral("UNITRATIO")));
    };
    m.BeforePost = [this](TDataSet*) { MaterialBeforePost(); };
    // The value before the change is remembered here, because after the post or delete the old
    // figures are gone from the dataset. A new line starts from 0.
    m.BeforeInsert = [this](TDataSet*) { FOldMaterial = Currency(); };
    m.BeforeEdit = [this](TDataSet*) { FOldMaterial = MaterialValue(); };
    m.BeforeDelete = [this](TDataSet*) { FOldMaterial = MaterialValue(); };
    m.AfterPost = [this](TDataSet*) { TotalsAfter(FMaterialTotal, FOldMaterial, MaterialValue()); };
    // After a delete the dataset stands on another line, so MaterialValue would read the wrong
    // one; the new value is given as 0 instead.
    m.AfterDelete = [this](TDataSet*) { TotalsAfter(FMaterialTotal, FOldMaterial, Currency()); };

    e.OnNewRecord = [this](TDataSet*) { ExpenseNewRecord(); };
    // The statement is passed as a function and not as an object, since this runs in the
    // constructor, before SetupDataSets has bound the transaction.
    ProductionBill::HookExpenseFields(
        e, [this]() -> TIBSQL& { return GetMiscSQL(); }, FFillingExpense, [this] { ExpenseNoValidate(); }, [this] { ExpenseIDChange(); },
        [this] { ExpenseNoChange(); });
    e.BeforePost = [this](TDataSet*) { ExpenseBeforePost(); };
    e.BeforeInsert = [this](TDataSet*) { FOldExpense = Currency(); };
    // The conversion lines use the same before and after pairs as the materials, with FOldExpense
    // and FConversionTotal in place of the material ones.
    e.BeforeEdit = [this](TDataSet*) { FOldExpense = ExpenseValue(); };
    e.BeforeDelete = [this](TDataSet*) { FOldExpense = ExpenseValue(); };
    e.AfterPost = [this](TDataSet*) { TotalsAfter(FConversionTotal, FOldExpense, ExpenseValue()); };
    e.AfterDelete = [this](TDataSet*) { TotalsAfter(FConversionTotal, FOldExpense, Currency()); };
}

int TdmBOM::GetNewID() { return SelectInteger(GetMiscSQL(), QStringLiteral("select BOMID from GetBOMID")); }

void TdmBOM::SetupDataSets()
{
    // The transaction is bound first, then the datasets. The unit lists and the template list are
    // bound along with the three parts of the bill, since OpenDocument and the change handlers
    // open them too.
    BindTransaction();
    BindDataSets({&tblBOM, &tblBOMMatDet, &tblBOMProdExpenseDet, &qryTemplate, &qryProductUnit, &qryMaterialUnit});
    NameHeader(tblBOM, QStringLiteral("BOMID"), QStringLiteral("BOMNO"), 140);
    DetailDataSet1 = &tblBOMMatDet;
    DetailDataSet2 = &tblBOMProdExpenseDet;
    SetDocumentClasses<TActivityNumber_BOM, TPostAudit_BOM, TPost_BOM>(QStringLiteral("BOMC"), QStringLiteral("BOME"));
    HookDataSetEvents();
}

void TdmBOM::OpenDocument(int id)
{
    // The lines are closed before their header, so no lines of the old bill remain while another
    // header is loaded.
    tblBOMProdExpenseDet.Close();
    tblBOMMatDet.Close();
    tblBOM.Close();
    OpenFor(tblBOM, QStringLiteral("BOMID"), id);
    OpenFor(tblBOMMatDet, QStringLiteral("BOMID"), id);
    // The sum starts again from 0, as the totals still hold the previous bill's figures. Later
    // changes add just their difference, so a mistake here would stay until the next opening.
    FMaterialTotal = Currency();
    for (tblBOMMatDet.First(); !tblBOMMatDet.Eof(); tblBOMMatDet.Next())
        FMaterialTotal += MaterialValue();
    tblBOMMatDet.First();
    OpenFor(tblBOMProdExpenseDet, QStringLiteral("BOMID"), id);
    FConversionTotal = Currency();
    for (tblBOMProdExpenseDet.First(); !tblBOMProdExpenseDet.Eof(); tblBOMProdExpenseDet.Next())
        FConversionTotal += ExpenseValue();
    tblBOMProdExpenseDet.First();
    ShowDocument(tblBOM, id, PRS::S_BOMNew.Text(), PRS::S_BOM.Text(), QStringLiteral("BOMNO"));
    qryTemplate.Close();
    qryTemplate.Open();
    qryProductUnit.OpenForItem(tblBOM.FieldByName(QStringLiteral("ITEMNO"))->AsString());
    // Called after the lines are loaded, because the names to follow are made from the items on
    // them.
    FollowEvents();
    FireTotals();
}

// ---- other users' changes

void TdmBOM::FollowEvents()
{
    if (!RegisterEvents)
        return;
    // The bill's own event and one for every item of its lines.
    QStringList names{QStringLiteral("BILL_OF_MAT"), QStringLiteral("ITEM"), QStringLiteral("TEMPLATE")};
    // A bill that is not stored yet has no event of its own. The stored bill with key 52 is
    // followed as "BILL_OF_MAT52".
    if (!IsNew())
        names << QStringLiteral("BILL_OF_MAT") + QString::number(tblBOM.FieldByName(QStringLiteral("BOMID"))->AsInteger());
    // The walk moves the current line, so the position is kept and restored afterwards.
    TBookmark at = tblBOMMatDet.GetBookmark();
    for (tblBOMMatDet.First(); !tblBOMMatDet.Eof(); tblBOMMatDet.Next()) {
        // Item "A100" gives "ITEMA100". A line without an item gives just the four letters "ITEM"
        // and is passed over, and an item used on several lines is followed once.
        const QString item = QStringLiteral("ITEM") + tblBOMMatDet.FieldByName(QStringLiteral("MATERIALNO"))->AsString();
        if (item.size() > 4 && !names.contains(item))
            names << item;
    }
    if (tblBOMMatDet.BookmarkValid(at))
        tblBOMMatDet.GotoBookmark(at);
    FollowEventNames(FEvents, names, [this](const QString& name) { EventAlert(name); });
}

void TdmBOM::EventAlert(const QString& eventName)
{
    if (eventName == QLatin1String("TEMPLATE")) {
        qryTemplate.Close();
        qryTemplate.Open();
        TField* templateID = tblBOM.FieldByName(QStringLiteral("TEMPLATEID"));
        // The chosen template is replaced only while the header is being edited, so another user's
        // change does not put a bill that is merely viewed into edit. If the template is gone, the
        // default one is taken; when there is none, the field stays empty.
        if (Editing(tblBOM) && !templateID->IsNull() &&
            !qryTemplate.Locate(QStringLiteral("TemplateID"), Variant(templateID->AsInteger()), 0)) {
            templateID->Clear();
            const int fallback = GetDefaultTemplateID();
            if (fallback > 0)
                templateID->SetAsInteger(fallback);
        }
        return;
    }
    if (!IsNew() &&
        eventName == QStringLiteral("BILL_OF_MAT") + QString::number(tblBOM.FieldByName(QStringLiteral("BOMID"))->AsInteger())) {
        MarkChangedByOthers();
        return;
    }
    // The length test lets through events of a single item, such as "ITEMA100". The general "ITEM"
    // event does not mark the bill.
    if (eventName.startsWith(QLatin1String("ITEM")) && eventName.size() > 4)
        MarkItemsChangedByOthers();
}

void TdmBOM::HeaderNewRecord()
{
    NewHeaderKey(tblBOM, QStringLiteral("BOMID"));
    tblBOM.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
    tblBOM.FieldByName(QStringLiteral("BOMISDEFAULT"))->SetAsInteger(0);
}

// An explicit choice wins over the data. A clerk can thus say that the bill has a product before
// naming one, and ValidateHeader then asks for it. With no choice made, a filled ITEMNO means yes.
bool TdmBOM::ReferenceToProduct() const
{
    return FReferenceToProduct ? *FReferenceToProduct : !tblBOM.FieldByName(QStringLiteral("ITEMNO"))->IsNull();
}

// Switching on just records the choice. Switching off also empties the product and its unit and
// puts the ratio back to 1; a bill without a product is left alone and not put into edit.
void TdmBOM::SetReferenceToProduct(bool on)
{
    FReferenceToProduct = on;
    if (on || tblBOM.FieldByName(QStringLiteral("ITEMNO"))->IsNull())
        return;
    EditMaster();
    tblBOM.FieldByName(QStringLiteral("ITEMNO"))->Clear();
    tblBOM.FieldByName(QStringLiteral("UNIT"))->Clear();
    tblBOM.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
}

// Ends in an exception on each call, so the callers need no return after it. The focus event comes
// first, as nothing runs after the throw.
void TdmBOM::Refuse(const TDMNotifyEvent& focus, const QString& message)
{
    if (focus)
        focus(this);
    throw Exception(message);
}

// Runs before the header is posted, and the first broken rule stops the save. The number and the
// description must hold more than blanks.
void TdmBOM::ValidateHeader()
{
    if (tblBOM.FieldByName(QStringLiteral("BOMNO"))->AsString().trimmed().isEmpty())
        Refuse(OnBOMNoFocus, Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::str_BOMNO.Text()}));
    if (tblBOM.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().trimmed().isEmpty())
        Refuse(OnDescriptionFocus, Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_DESCRIPTION.Text()}));
    const QString product = tblBOM.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    if (ReferenceToProduct() && product.isEmpty())
        Refuse(OnProductItemFocus, Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_ITEM.Text()}));
    // One line of either kind is enough, so a bill made of conversion costs alone is accepted.
    if (tblBOMMatDet.IsEmpty() && tblBOMProdExpenseDet.IsEmpty())
        throw Exception(PRS::MSG_DETAIL_MUSTHAVE_VALUE.Text());
    // A product has at most one default bill. The query leaves out this bill's own key, so saving
    // the default bill again does not collide with itself. Bills without a product are not
    // checked.
    if (!product.isEmpty() && tblBOM.FieldByName(QStringLiteral("BOMISDEFAULT"))->AsInteger() == 1) {
        TIBSQL& q = GetMiscSQL();
        q.SetSQLText(QStringLiteral("select ItemNo from ProdBom where ItemNo = :ITEMNO and BomIsDefault = 1 and BOMId <> :BOMID"));
        q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(product);
        q.ParamByName(QStringLiteral("BOMID")).SetAsInteger(CurrentDocumentKey());
        q.ExecQuery();
        // The answer is read before the statement is closed, and the statement is closed before
        // the throw, so it is not left open for its next user.
        const bool other = !q.Eof();
        q.Close();
        if (other)
            throw Exception(PRS::STR_CANNOTSETTODEFAULTBOM.Text());
    }
    // The ratio is worked out again at the save, so the stored one fits the unit and the item's
    // present ratios even if the fields were set in another order.
    ResolveUnitRatio(tblBOM.FieldByName(QStringLiteral("ITEMNO")), tblBOM.FieldByName(QStringLiteral("UNIT")),
                     tblBOM.FieldByName(QStringLiteral("UNITRATIO")));
}

void TdmBOM::ProductValidate(TField* f)
{
    const QString item = f->AsString();
    if (item.isEmpty())
        return;
    TIBSQL& q = GetMiscSQL();
    // An upgrade skips the check of the item's kind. The check below still runs then: a product
    // must not be among the materials of its own bill. MaterialValidate holds the same rule from
    // the other side.
    if (!IsUpgrade)
        ValidateItemNo(q, item, inkFinishedWIP);
    ProductionBill::CheckProductNotMaterial(q, QStringLiteral("select MaterialNo from ProdBOMMat where BomId = :BOMID and MaterialNo = :ITEMNO"),
                                            QStringLiteral("BOMID"), CurrentDocumentKey(), item);
}

void TdmBOM::ProductChange()
{
    const QString item = tblBOM.FieldByName(QStringLiteral("ITEMNO"))->AsString();
    qryProductUnit.OpenForItem(item);
    if (item.isEmpty())
        return;
    // Takes the unit whose ratio is 1, the base unit of the item. If the item has none or its name
    // is empty, the unit and ratio in the header stay as they are.
    if (qryProductUnit.Locate(QStringLiteral("Ratio"), Variant::fromValue(Currency(1))) &&
        !qryProductUnit.FieldByName(QStringLiteral("Unit"))->AsString().isEmpty()) {
        tblBOM.FieldByName(QStringLiteral("UNIT"))->SetAsString(qryProductUnit.FieldByName(QStringLiteral("Unit"))->AsString());
        tblBOM.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
    }
    // Quantities are filled in only when null, so one already typed survives a change of product.
    if (tblBOM.FieldByName(QStringLiteral("QTYBUILD"))->IsNull())
        tblBOM.FieldByName(QStringLiteral("QTYBUILD"))->SetAsCurrency(Currency(1));
    if (tblBOM.FieldByName(QStringLiteral("MINQTY"))->IsNull())
        tblBOM.FieldByName(QStringLiteral("MINQTY"))->SetAsCurrency(Currency(1));
}

void TdmBOM::HeaderUnitValidate(TField* f)
{
    ProductionLines::ValidateUnit(GetMiscSQL(), tblBOM.FieldByName(QStringLiteral("ITEMNO"))->AsString(), f->AsString());
}

// Finds how many base units the chosen unit holds. If Unit2 is BOX and Ratio2 is 12, BOX gives 12;
// Unit1 and a unit the item does not know give 1. Without an item the present ratio is kept, and a
// result of 0 becomes 1 in each case, so a line's value is not multiplied away.
void TdmBOM::ResolveUnitRatio(TField* item, TField* unit, TField* ratio)
{
    Currency value = ratio->IsNull() ? Currency() : ratio->AsCurrency();
    if (!item->AsString().isEmpty() && !unit->AsString().isEmpty()) {
        TIBSQL& q = GetMiscSQL();
        q.SetSQLText(QStringLiteral("select Unit1, Unit2, Unit3, Ratio2, Ratio3 from Item where ItemNo = :ITEMNO"));
        q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(item->AsString());
        q.ExecQuery();
        value = Currency(1);
        if (!q.Eof()) {
            if (unit->AsString() == q.Fields(1).AsString())
                value = q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency();
            else if (unit->AsString() == q.Fields(2).AsString())
                value = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
        }
        q.Close();
    } else if (!item->AsString().isEmpty()) {
        value = Currency(1);
    }
    if (value == Currency())
        value = Currency(1);
    // An equal value is not written again, which spares the field a change that is none.
    if (ratio->IsNull() || ratio->AsCurrency() != value)
        ratio->SetAsCurrency(value);
}

void TdmBOM::MaterialNewRecord()
{
    tblBOMMatDet.FieldByName(QStringLiteral("BOMID"))->SetAsInteger(CurrentDocumentKey());
    tblBOMMatDet.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
    tblBOMMatDet.FieldByName(QStringLiteral("SEQ"))
        ->SetAsInteger(ProductionBill::NextSeq(GetMiscSQL(), "ProdBOMMat", "BOMId", "BOMID", CurrentDocumentKey()));
}

// Refuses the wrong kind of item, the product of this same bill and an item that TPostItem rejects
// as a parent. An empty number passes here and is caught when the line is posted.
void TdmBOM::MaterialValidate(TField* f)
{
    const QString item = f->AsString();
    if (item.isEmpty())
        return;
    TIBSQL& q = GetMiscSQL();
    if (!IsUpgrade)
        ValidateItemNo(q, item, inkRawSubsidiaryWIP);
    q.Close();
    if (item == tblBOM.FieldByName(QStringLiteral("ITEMNO"))->AsString())
        throw Exception(PRS::MSG_ERROR_ITEMRECURSIVETOPRODREF.Text());
    TPostItem::CheckItemNotParent(GetMiscSQL(), item);
}

// Fills the line from the item just chosen: description, base unit, ratio 1, reserved texts,
// today's cost and a quantity of 1. Values typed before are overwritten. FFillingMaterial is on
// meanwhile, so that setting UNIT starts neither its check nor a search for the ratio.
void TdmBOM::MaterialChange()
{
    FFillingMaterial = true;
    try {
        TDataSet& m = tblBOMMatDet;
        const QString item = m.FieldByName(QStringLiteral("MATERIALNO"))->AsString();
        TIBSQL& q = GetMiscSQL();
        q.SetSQLText(QStringLiteral("select ItemDescription, Unit1, %1 from Item where ItemNo = :ITEMNO").arg(Columns("Reserved", 10)));
        q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(item);
        q.ExecQuery();
        if (!q.Eof()) {
            m.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(q.Fields(0).AsString());
            m.FieldByName(QStringLiteral("UNIT"))->SetAsString(q.Fields(1).AsString());
            m.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
            // The select puts the description and the unit first, so Reserved1 is column 2 and
            // Reserved10 is column 11.
            for (int i = 1; i <= 10; ++i)
                m.FieldByName(QStringLiteral("ITEMRESERVED%1").arg(i))->SetAsString(q.Fields(1 + i).AsString());
        }
        q.Close();
        m.FieldByName(QStringLiteral("COST"))
            ->SetAsCurrency(ManufactureUtility::GetLastStandardCost(GetMiscSQL(), item, Date()));
        m.FieldByName(QStringLiteral("MATERIALQTY"))->SetAsCurrency(Currency(1));
    } catch (...) {
        // The flag has to be reset on a failure too, or later changes of the unit would go
        // unchecked for the life of the module.
        FFillingMaterial = false;
        throw;
    }
    FFillingMaterial = false;
}

void TdmBOM::MaterialBeforePost()
{
    TDataSet& m = tblBOMMatDet;
    if (m.FieldByName(QStringLiteral("MATERIALNO"))->AsString().isEmpty())
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::strItemNo.Text()}));
    // A null quantity counts as 0 and is refused with it. A missing ratio is not refused but set
    // to 1.
    if (ValueOf(m, "MATERIALQTY") <= Currency())
        throw Exception(Format(PRS::MSG_MUST_BIGGER_THAN_ZERO.Text(), {PRS::STR_QUANTITY.Text()}));
    if (ValueOf(m, "UNITRATIO") == Currency())
        m.FieldByName(QStringLiteral("UNITRATIO"))->SetAsCurrency(Currency(1));
}

void TdmBOM::ExpenseNewRecord()
{
    tblBOMProdExpenseDet.FieldByName(QStringLiteral("BOMID"))->SetAsInteger(CurrentDocumentKey());
    tblBOMProdExpenseDet.FieldByName(QStringLiteral("SEQ"))
        ->SetAsInteger(ProductionBill::NextSeq(GetMiscSQL(), "ProdBOMExpense", "BOMId", "BOMID", CurrentDocumentKey()));
}

void TdmBOM::ClearExpense(bool keepID)
{
    // The field that was emptied stays as it is; the others of the line go with it.
    const QString kept = keepID ? QStringLiteral("PRODEXPENSEID") : QStringLiteral("EXPENSENO");
    // With keepID the number, name, rate and hours are cleared, and without it the ID goes in
    // place of the number. Both callers have FFillingExpense on, so these clears do not start the
    // change handlers again.
    for (const char* name : {"PRODEXPENSEID", "EXPENSENO", "EXPENSENAME", "STANDARDCOST", "CONVHOUR"})
        if (kept != QLatin1String(name))
            tblBOMProdExpenseDet.FieldByName(QString::fromLatin1(name))->Clear();
}

// The caller sets the text and the parameter; the columns must be ID, number and name in this
// order. When no expense is found, the line stays as it was.
void TdmBOM::FillExpense(TIBSQL& q)
{
    TDataSet& e = tblBOMProdExpenseDet;
    q.ExecQuery();
    if (!q.Eof()) {
        const int id = q.Fields(0).AsInteger();
        e.FieldByName(QStringLiteral("PRODEXPENSEID"))->SetAsInteger(id);
        e.FieldByName(QStringLiteral("EXPENSENO"))->SetAsString(q.Fields(1).AsString());
        e.FieldByName(QStringLiteral("EXPENSENAME"))->SetAsString(q.Fields(2).AsString());
        // The ID was copied and the statement is closed first, because the cost lookup asks
        // GetMiscSQL for a statement of its own.
        q.Close();
        e.FieldByName(QStringLiteral("STANDARDCOST"))
            ->SetAsCurrency(ManufactureUtility::GetConversionStandardCost(GetMiscSQL(), id, Date()));
        e.FieldByName(QStringLiteral("CONVHOUR"))->SetAsCurrency(Currency(1));
    }
    q.Close();
}

void TdmBOM::ExpenseIDChange()
{
    // ID and number fill each other: setting the ID writes the number, whose change handler would
    // write the ID again. The flag stops that circle at the first step.
    if (FFillingExpense)
        return;
    FFillingExpense = true;
    try {
        TField* id = tblBOMProdExpenseDet.FieldByName(QStringLiteral("PRODEXPENSEID"));
        if (id->IsNull()) {
            ClearExpense(true);
        } else {
            TIBSQL& q = GetMiscSQL();
            q.SetSQLText(QStringLiteral("select e.ExpenseID, e.ExpenseNo, e.ExpenseName from ProdExpense e where e.ExpenseId = :ID"));
            q.ParamByName(QStringLiteral("ID")).SetAsInteger(id->AsInteger());
            FillExpense(q);
        }
    } catch (...) {
        FFillingExpense = false;
        throw;
    }
    FFillingExpense = false;
}

// The counterpart of ExpenseIDChange for a typed number. An emptied number clears the ID and the
// rest of the line.
void TdmBOM::ExpenseNoChange()
{
    if (FFillingExpense)
        return;
    FFillingExpense = true;
    try {
        const QString number = tblBOMProdExpenseDet.FieldByName(QStringLiteral("EXPENSENO"))->AsString();
        if (number.isEmpty()) {
            ClearExpense(false);
        } else {
            TIBSQL& q = GetMiscSQL();
            q.SetSQLText(QStringLiteral("select e.ExpenseID, e.ExpenseNo, e.ExpenseName from ProdExpense e where e.ExpenseNo = :NO"));
            q.ParamByName(QStringLiteral("NO")).SetAsString(number);
            FillExpense(q);
        }
    } catch (...) {
        FFillingExpense = false;
        throw;
    }
    FFillingExpense = false;
}

void TdmBOM::ExpenseNoValidate()
{
    const QString number = tblBOMProdExpenseDet.FieldByName(QStringLiteral("EXPENSENO"))->AsString();
    // Numbers written by the fill come from the expense table and need no check, and an empty
    // number is a way to clear the line.
    if (FFillingExpense || number.isEmpty())
        return;
    ProductionBill::CheckExpenseNo(GetMiscSQL(), number, true, [this] {
        // The bill's window opens the conversion-cost search for the number typed, and the
        // value is let go silently.
        if (TPreferenceData::GetAutoShowSearchForm() && parent() && OnSetCaptionForm && !IsSaving())
            if (HWND window = WindowHandleOf(parent())) {
                // The message is queued, so the search opens after this handler has ended. Abort
                // then leaves with an exception that shows no message. During a save neither
                // happens, and the usual check goes on.
                PostMessage(window, WM_SHOWSEARCHFORM, WPARAM(3), LPARAM(3));
                Abort();
            }
    });
}

void TdmBOM::ExpenseBeforePost()
{
    TDataSet& e = tblBOMProdExpenseDet;
    // The ID is tested and not the number, since it is the ID that is stored. Null hours count as
    // 0 and are refused.
    if (e.FieldByName(QStringLiteral("PRODEXPENSEID"))->IsNull())
        throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_PRODEXPENSENO.Text()}));
    if (ValueOf(e, "CONVHOUR") <= Currency())
        throw Exception(Format(PRS::MSG_MUST_BIGGER_THAN_ZERO.Text(), {PRS::STR_HOUR.Text()}));
}

void TdmBOM::AppendExpenseByID(int expenseID)
{
    // A line already being typed is used for the expense; a new one is appended only when the
    // dataset is at rest. Setting the ID runs ExpenseIDChange, which fills the other fields. The
    // line is left unposted for the clerk to finish.
    if (tblBOMProdExpenseDet.State() == TDataSetState::dsBrowse)
        tblBOMProdExpenseDet.Append();
    tblBOMProdExpenseDet.FieldByName(QStringLiteral("PRODEXPENSEID"))->SetAsInteger(expenseID);
}

bool TdmBOM::CheckProductIsInventoryPart(const QString& itemNo)
{
    TIBSQL& q = GetMiscSQL();
    q.SetSQLText(QStringLiteral("select ItemNo, ItemType from Item where ItemNo = :ITEMNO"));
    q.ParamByName(QStringLiteral("ITEMNO")).SetAsString(itemNo);
    q.ExecQuery();
    // An item that does not exist passes, as does one of type 0. The result is either true or an
    // exception, never false.
    const bool part = q.Eof() || q.Fields(1).AsInteger() == 0;
    q.Close();
    if (!part)
        throw Exception(PRS::MSG_ERR_NOT_INV_PART.Text());
    return true;
}

// The value of the current line in base units: a cost of 100, a quantity of 2 and a ratio of 12
// give 2400. Null cost or quantity gives 0. The totals use it before and after an edit, so it must
// depend on nothing but the line.
Currency TdmBOM::MaterialValue() const
{
    return ValueOf(tblBOMMatDet, "COST") * ValueOf(tblBOMMatDet, "MATERIALQTY") * RatioOf(tblBOMMatDet);
}

Currency TdmBOM::ExpenseValue() const
{
    return ValueOf(tblBOMProdExpenseDet, "STANDARDCOST") * ValueOf(tblBOMProdExpenseDet, "CONVHOUR");
}

// With a total of 10000, a line going from 2400 to 3600 gives 11200. This saves walking the lines,
// which would move the current one.
void TdmBOM::TotalsAfter(Currency& total, Currency oldValue, Currency newValue)
{
    total = total - oldValue + newValue;
    FireTotals();
}

void TdmBOM::FireTotals()
{
    if (OnSetTotalBOM)
        OnSetTotalBOM(this, FMaterialTotal, FConversionTotal);
}

bool TdmBOM::IsModified() const
{
    // A new bill also counts as changed once it has a description, even when the base class sees
    // no change.
    return TManufactureDM::IsModified() ||
           (tblBOM.State() == TDataSetState::dsInsert && !tblBOM.FieldByName(QStringLiteral("DESCRIPTION"))->IsNull());
}

bool TdmBOM::PostPendingEdits()
{
    if (!IsEditing())
        return false;
    TManufactureDM::PostPendingEdits();
    // Lines are posted before the header, because the header's check asks whether the bill has
    // lines. An exception from one of the posts leaves the later ones undone. False means that
    // there was nothing to post.
    PostDetail2();
    PostDetail1();
    PostMaster();
    return true;
}

// ---- memorized bills

namespace {
using namespace ProductionBill;
const QString BOMElement = QStringLiteral("BOM");

// The same numbering as Columns, but as a list of names for going through fields one at a time.
QStringList Reserved(const char* prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i);
    return names;
}
} // namespace

int TdmBOM::Memorize(const QString& memorizeNo, const QString& description, bool isAdministrator)
{
    // Nothing else of the saved bill is held, so the memorized bill is committed at once.
    return MemorizeDocument(140, memorizeNo, description, isAdministrator, [this] { return MemorizedDocument(); });
}

// Writes what the clerk entered and leaves out what belongs to this bill alone: its key, number,
// default mark and template. Item descriptions and costs are not written either, as they are
// looked up afresh when the document is copied into a bill.
QByteArray TdmBOM::MemorizedDocument()
{
    TNvXMLDocument doc(QStringLiteral("KESTROVA"), QStringLiteral("TRANSACTIONS"));
    TNvXMLNode& e = *doc.TransactionList().AddChild(BOMElement);
    for (const QString& name : QStringList{QStringLiteral("DESCRIPTION"), QStringLiteral("ITEMNO"), QStringLiteral("MINQTY"),
                                           QStringLiteral("UNITRATIO"), QStringLiteral("UNIT"), QStringLiteral("QTYBUILD")} +
                                   Reserved("RESERVED", 5))
        PutField(e, tblBOM, name);
    const QStringList materialFields =
        QStringList{QStringLiteral("MATERIALNO"), QStringLiteral("MATERIALQTY"), QStringLiteral("UNIT"), QStringLiteral("UNITRATIO")} +
        Reserved("ITEMRESERVED", 10);
    for (tblBOMMatDet.First(); !tblBOMMatDet.Eof(); tblBOMMatDet.Next()) {
        TNvXMLNode& n = *e.AddChild(MaterialElement);
        for (const QString& name : materialFields)
            PutField(n, tblBOMMatDet, name);
    }
    // The walk ends behind the last line, so the dataset is put back on the first one. The
    // position before the call is not kept.
    tblBOMMatDet.First();
    const QStringList conversionFields = QStringList{QStringLiteral("PRODEXPENSEID"), QStringLiteral("CONVHOUR")} + Reserved("RESERVED", 10);
    for (tblBOMProdExpenseDet.First(); !tblBOMProdExpenseDet.Eof(); tblBOMProdExpenseDet.Next()) {
        TNvXMLNode& n = *e.AddChild(ConversionElement);
        for (const QString& name : conversionFields)
            PutField(n, tblBOMProdExpenseDet, name);
    }
    tblBOMProdExpenseDet.First();
    return doc.SaveToBytes();
}

void TdmBOM::CopyDetailFromMemorized(const QStringList& memorizeNos)
{
    if (memorizeNos.isEmpty())
        return;
    // Every memorized bill is read and checked before this one is touched.
    const auto documents = LoadMemorized(GetMiscSQL(), memorizeNos, BOMElement, ManufactureText::MEMORIZED_NOT_ONE_BOM.Text());
    EditMaster();
    // The savepoint below undoes the rows in the database but not what the datasets, the totals
    // and the product choice hold in memory. These copies are for that second half.
    const TDataSetSnapshot header = tblBOM.TakeSnapshot();
    const TDataSetSnapshot materials = tblBOMMatDet.TakeSnapshot();
    const TDataSetSnapshot conversions = tblBOMProdExpenseDet.TakeSnapshot();
    const Currency materialTotal = FMaterialTotal, conversionTotal = FConversionTotal;
    const std::optional<bool> reference = FReferenceToProduct;
    StartTransactionIfNeeded();
    // A savepoint lives inside a transaction, so one is started first if needed. Going back to it
    // undoes this copy alone and keeps what was done to the bill before.
    TIBSavepoint step(Database(), ActiveTransaction());
    try {
        for (const auto& doc : documents) {
            const TNvXMLNode& e = *doc->TransactionList().Child(0);
            // Header values are taken over only into a new bill; a stored one gets just the lines.
            // With several documents, a description already filled is kept, while the other header
            // fields are taken from each document in turn.
            if (IsNew()) {
                if (tblBOM.FieldByName(QStringLiteral("DESCRIPTION"))->AsString().isEmpty())
                    TakeField(tblBOM, e, QStringLiteral("DESCRIPTION"));
                // ITEMNO comes first, since setting it fills in the unit, the ratio and missing
                // quantities, which the memorized values then replace.
                for (const char* name : {"ITEMNO", "MINQTY", "UNITRATIO", "UNIT", "QTYBUILD"})
                    TakeField(tblBOM, e, QString::fromLatin1(name));
                FReferenceToProduct = !tblBOM.FieldByName(QStringLiteral("ITEMNO"))->IsNull();
                for (const QString& name : Reserved("RESERVED", 5))
                    TakeField(tblBOM, e, name);
            }
            for (int k = 0; k < e.ChildCount(); ++k) {
                const TNvXMLNode& n = *e.Child(k);
                if (n.NodeName() == MaterialElement) {
                    tblBOMMatDet.Append();
                    // The order matters: MATERIALNO fills the line with the item's defaults and
                    // UNIT looks up its ratio, so the memorized quantity, unit and ratio have to
                    // follow to prevail.
                    for (const QString& name : QStringList{QStringLiteral("MATERIALNO"), QStringLiteral("MATERIALQTY"),
                                                           QStringLiteral("UNIT"), QStringLiteral("UNITRATIO")} +
                                                   Reserved("ITEMRESERVED", 10))
                        TakeField(tblBOMMatDet, n, name);
                    // Posting runs the same checks as a typed line and adds its value to the
                    // total. A material the rules refuse therefore stops the whole copy.
                    tblBOMMatDet.Post();
                } else if (n.NodeName() == ConversionElement) {
                    tblBOMProdExpenseDet.Append();
                    for (const QString& name : QStringList{QStringLiteral("PRODEXPENSEID"), QStringLiteral("CONVHOUR")} +
                                                   Reserved("RESERVED", 10))
                        TakeField(tblBOMProdExpenseDet, n, name);
                    tblBOMProdExpenseDet.Post();
                }
            }
        }
    } catch (...) {
        // The database goes back first. A line still being typed is then cancelled before the
        // snapshots are put back, and the totals are announced again because the posted lines had
        // already changed them on the window.
        step.Rollback();
        for (TDataSet* d : {static_cast<TDataSet*>(&tblBOMMatDet), static_cast<TDataSet*>(&tblBOMProdExpenseDet)})
            if (Editing(*d))
                d->Cancel();
        tblBOM.RestoreSnapshot(header);
        tblBOMMatDet.RestoreSnapshot(materials);
        tblBOMProdExpenseDet.RestoreSnapshot(conversions);
        FMaterialTotal = materialTotal;
        FConversionTotal = conversionTotal;
        FReferenceToProduct = reference;
        FireTotals();
        throw;
    }
    // Releasing keeps the new rows as part of the running transaction. They are not committed
    // here.
    step.Release();
    tblBOMMatDet.First();
    tblBOMProdExpenseDet.First();
    if (OnSetRefToProduct)
        OnSetRefToProduct(this);
}

// ---- the printed form

bool TdmBOM::UserHasRight(const QString& column)
{
    static const QStringList known{QStringLiteral("STDCOSTR"), QStringLiteral("CONVSTDCOSTR"), QStringLiteral("BOMC"),
                                   QStringLiteral("BOME"), QStringLiteral("BOMV")};
    return ProductionBill::UserHasRight(GetMiscSQL(), UserID(), known, column);
}

void TdmBOM::PrepareReport(TfrxReport& report)
{
    // The bill is saved first, because the report reads it from the database by the BOMID variable
    // and not from the datasets.
    SaveAndReload(true);
    ProductionBill::LoadLayout(report, GetMiscSQL(), tblBOM.FieldByName(QStringLiteral("TEMPLATEID"))->AsInteger(),
                               ManufactureText::BOM_NO_LAYOUT.Text());
    report.Variables()->SetValue(QStringLiteral("BOMID"), tblBOM.FieldByName(QStringLiteral("BOMID"))->AsInteger());
    // Costs are shown only to a user with both cost rights. With one of them alone, the total
    // would give away the part the user may not see.
    ProductionBill::HideCosts(report, UserHasRight(QStringLiteral("STDCOSTR")) && UserHasRight(QStringLiteral("CONVSTDCOSTR")),
                              Database());
    report.PrepareReport();
}
