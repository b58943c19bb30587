/*
 * Writes import rows as whole documents through the program's data modules. For price analyses and
 * bills of material, TGroupedImport gathers successive rows of one document, and the derived class
 * opens it, adds a line per row and saves it when the next document or the end of the import
 * comes. A savepoint around each group lets a failed document be taken back without touching those
 * before it. ReadRow leaves the row's values in the field record, from which StartDocument and
 * AddLine then take them. Selling prices have no groups: their rows change one price document in
 * memory, saved once in EndImport.
 */
#include "importer/DocumentImport.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "fb/IBDatabase.h"
#include "importer/ImportEntityText.h"
#include "importer/ImportText.h"
#include "inventory/ItemDM.h"
#include "inventory/MaterialStdCostDM.h"
#include "manufacturing/BOMDM.h"
#include "manufacturing/ConvertionCostDM.h"
#include "projects/PriceAnalysisDM.h"
#include "projects/ProjectCostDM.h"
#include "rtl/Format.h"

using namespace ImportEntityText;

namespace {

QString NotFound(const TResString& what, const QString& number)
{
    return Format(STR_NOT_FOUND.Text(), {what.Text() + QLatin1Char(' ') + number});
}

} // namespace

// ---- field records

TAnalysisField::TAnalysisField()
{
    AnalysisNo.SetText(fkCode, 30);
    Description.SetText(fkName, 256);
    Estimator.SetText(fkName, 100);
    Notes.SetText(fkName, 500);
    ItemNo.SetText(fkCode, 30);
    LabourCost.SetText(fkCode, 30);
    CostDescription.SetText(fkName, 125);
    ItemDescription.SetText(fkName, 240);
    Unit.SetText(fkName, 10);
    Memo.SetText(fkName, 125);
}

TBOMField::TBOMField()
{
    BOMNo.SetText(fkCode, 30);
    Description.SetText(fkName, 125);
    ProductNo.SetText(fkCode, 30);
    ProductDescription.SetText(fkName, 240);
    ProductUnit.SetText(fkName, 10);
    for (TFieldPropString& r : ProductReserved)
        r.SetText(fkName, 80);
    ItemNo.SetText(fkCode, 30);
    ConversionCost.SetText(fkCode, 30);
    // A conversion cost is named by the first 60 characters of its description.
    CostDescription.SetText(fkText, 60);
    ItemDescription.SetText(fkName, 240);
    Unit.SetText(fkName, 10);
    for (TFieldPropString& r : Reserved)
        r.SetText(fkName, 80);
}

TSalesPriceField::TSalesPriceField()
{
    ItemNo.SetText(fkCode, 30);
    ItemDescription.SetText(fkName, 240);
}

// ---- groups

TGroupedImport::TGroupedImport() = default;
TGroupedImport::~TGroupedImport() = default;

// The open group is finished first, while its rows, its error and its savepoint are still there;
// only then is the state reset for the new key.
void TGroupedImport::BeginGroup(const QString& key)
{
    FinishGroup();
    FGroupRows.clear();
    FGroupError.clear();
    FGroupFailed = false;
    FCurrentKey = key;
    // The savepoint set below needs a running transaction.
    if (Transaction() && !Transaction()->InTransaction())
        Transaction()->StartTransaction();
    FGroupStep = std::make_unique<TIBSavepoint>(Database(), Transaction());
}

// Keeps the first message, as later ones in the same group tend to follow from it. The group stays
// open and goes on collecting rows until FinishGroup undoes it.
void TGroupedImport::FailGroup(const QString& message)
{
    if (!FGroupFailed)
        FGroupError = message;
    FGroupFailed = true;
}

// Ends the group in one of three ways: undone with its error, saved and released, or just released
// when there is nothing to save. Without a savepoint no group is open and the call does nothing,
// so the first BeginGroup and an import without rows may call it freely.
void TGroupedImport::FinishGroup()
{
    if (!FGroupStep)
        return;
    // Takes back what the group wrote and logs its rows with the message. A rollback that throws
    // counts like one that returns false: if the transaction is then no longer running, a new one
    // is started for the work that follows.
    const auto undo = [this](const QString& message) {
        bool alive = true;
        try {
            alive = FGroupStep->Rollback();
        } catch (...) {
            alive = false;
        }
        AddGroupErrors(message);
        // The rows of the group are logged: a later refused commit does not log them again.
        ForgetBatch();
        if (!alive && Transaction() && !Transaction()->InTransaction())
            Transaction()->StartTransaction();
    };
    // One failed line is enough to refuse the whole document, even if its other lines were added
    // without error.
    if (FGroupFailed) {
        undo(FGroupError);
    } else if (HasDocument() && !FGroupRows.isEmpty()) {
        // The release is inside the try as well, so a failure there undoes the group like a failed
        // save.
        try {
            SaveDocument();
            FGroupStep->Release();
        } catch (const Exception& e) {
            undo(e.Message());
        } catch (const std::exception& e) {
            undo(QString::fromUtf8(e.what()));
        }
    } else {
        FGroupStep->Release();
    }
    // Dropped before CommitBatch, because a commit ends the savepoints of its transaction.
    FGroupStep.reset();
    FGroupFailed = false;
    FGroupError.clear();
    FGroupRows.clear();
    // The document is kept whole: committed with its rows.
    CommitBatch();
}

// True means that the row was taken into a group, not that its document is saved; a fault of the
// document shows up later, in FinishGroup. A refused row leaves the open group as it was, so the
// other rows of the document can still be saved.
bool TGroupedImport::ImportRow()
{
    try {
        ReadRow();
    } catch (const EImportRowRefused&) {
        // Logged by the reader; the row is no part of its group.
        return false;
    }
    SaveRow();
    return true;
}

// The lookup list is used only when missing records are not to be created; otherwise a number
// absent from the list has to come through as typed, so that AddLine can create its record.
void TGroupedImport::ReadNumber(TFieldPropString& p, const TMapingList* list)
{
    if (!CreateMissing() && list && !list->empty())
        LookupString(p, list);
    else
        ReadString(p);
    CheckNoLineBreak(p);
}

// Decides whether the row continues the open document or begins a new one, then adds its line.
// Just the current key is compared, so the rows of a document must stand together: after A1, A1,
// B2 another A1 begins a new group.
void TGroupedImport::SaveRow()
{
    QString number = RowNumber();
    bool newGroup = false;
    // A row with a number is matched by it. A row without one joins a document whose key is its
    // number: with A1 open, a blank number continues A1. If the open document was keyed by
    // description instead, the row must bear the same description.
    if (!number.isEmpty())
        newGroup = number != FCurrentKey || !HasDocument();
    else if (HasDocument() && !FCurrentKey.isEmpty() && FCurrentKey == OpenDocumentNumber().trimmed())
        number = FCurrentKey;
    else
        newGroup = !HasDocument() || RowDescription() != FCurrentKey;
    if (newGroup) {
        BeginGroup(number.isEmpty() ? RowDescription() : number);
        // A document that cannot be opened still forms a group, so its further rows are gathered
        // under the same error instead of trying to open it again.
        try {
            StartDocument();
        } catch (const Exception& e) {
            FailGroup(e.Message());
        }
    }
    if (!FGroupFailed) {
        try {
            AddLine();
        } catch (const Exception& e) {
            FailGroup(e.Message());
        }
    }
    // Rows after the failing one are collected too, so the group's list of rows is complete.
    FGroupRows << GetRowText();
}

// The last group has no following row to close it, so it is finished here, before the base class
// ends the import.
void TGroupedImport::EndImport()
{
    FinishGroup();
    TImportList::EndImport();
}

bool TGroupedImport::ItemExists(const QString& itemNo)
{
    return SelectExists(SQL(), QStringLiteral("select 1 from ITEM where ITEMNO = ?"), {itemNo});
}

// An unknown item gives empty units, and null ratios read as zero. The callers compare ratios
// above zero, so a zero ratio matches no row.
TGroupedImport::TUnits TGroupedImport::UnitsOf(const QString& itemNo)
{
    TUnits u;
    ExecSQLValues(SQL(), QStringLiteral("select UNIT1, UNIT2, UNIT3, RATIO2, RATIO3 from ITEM where ITEMNO = ?"), {itemNo});
    if (!SQL().Eof()) {
        u.Unit1 = SQL().Fields(0).AsString().trimmed();
        u.Unit2 = SQL().Fields(1).AsString().trimmed();
        u.Unit3 = SQL().Fields(2).AsString().trimmed();
        u.Ratio2 = SQL().Fields(3).IsNull() ? Currency() : SQL().Fields(3).AsCurrency();
        u.Ratio3 = SQL().Fields(4).IsNull() ? Currency() : SQL().Fields(4).AsCurrency();
    }
    SQL().Close();
    return u;
}

// Runs in the import's transaction after the group's savepoint, so undoing the group also takes
// back an item made for it. The item is named by its number when the row has no description.
void TGroupedImport::CreateItem(const QString& itemNo, const QString& description, int inventoryGroup)
{
    TdmItem module(nullptr, 0, QString(), UserID(), Transaction(), Database());
    module.SetIsRegisterEvent(false);
    module.SetIsAutoInsert(true);
    module.ConnectDatabase(true);
    module.NewItem(0);
    TDataSet& ds = module.dstItem();
    ds.FieldByName(QStringLiteral("ITEMNO"))->SetAsString(itemNo);
    ds.FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(description.isEmpty() ? itemNo : description);
    ds.FieldByName(QStringLiteral("ITEMTYPE"))->SetAsInteger(0);
    ds.FieldByName(QStringLiteral("INVENTORYGROUP"))->SetAsInteger(inventoryGroup);
    module.SaveItem();
}

// ---- price analyses

TAnalysisImport::TAnalysisImport() : FFields(std::make_unique<TAnalysisField>()) {}
TAnalysisImport::~TAnalysisImport() = default;

void TAnalysisImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TAnalysisField& f = *FFields;
    // The same record serves all rows; without clearing, a column that is not mapped could keep
    // the value of the row before.
    for (TFieldPropString* p : {&f.AnalysisNo, &f.Description, &f.Estimator, &f.Notes, &f.ItemNo, &f.LabourCost,
                                &f.CostDescription, &f.ItemDescription, &f.Unit, &f.Memo})
        p->Value.clear();
    ReadString(f.AnalysisNo);
    CheckNoLineBreak(f.AnalysisNo);
    ReadString(f.Description);
    ReadString(f.Estimator);
    // Zero stands for no category; StartDocument passes on only a value above it.
    f.Category.Value = 0;
    LookupInteger(f.Category.Column, f.Category.Value, FCategoryLookups);
    ReadString(f.Notes);
    ReadNumber(f.ItemNo, FLookUpList2);
    ReadNumber(f.LabourCost, FLookUpList1);
    ReadString(f.CostDescription);
    ReadString(f.ItemDescription);
    f.Quantity.Value = Currency();
    ReadCurrency(f.Quantity);
    ReadString(f.Unit);
    f.UnitRatio.Value = Currency();
    ReadCurrency(f.UnitRatio);
    ReadString(f.Memo);
}

// Needs an open module; SaveRow asks HasDocument before calling it.
QString TAnalysisImport::OpenDocumentNumber() const
{
    return FModule->EnteredNumber();
}

// The module is built for the first document and used again for the later ones; OpenAnalysis(-1)
// begins a new analysis in it each time.
void TAnalysisImport::StartDocument()
{
    TAnalysisField& f = *FFields;
    if (!FModule) {
        FModule = std::make_unique<TdmPriceAnalysis>(nullptr, Database(), Transaction(), -1, UserID(), false);
        FModule->SetupDataSets();
    }
    FModule->OpenAnalysis(-1);
    const QString number = f.AnalysisNo.Value.trimmed();
    if (!number.isEmpty())
        FModule->SetAnalysisNo(number);
    FModule->SetDescription(f.Description.Value);
    if (f.Category.Value > 0)
        FModule->SetCategoryId(f.Category.Value);
    FModule->SetSuspended(false);
    FModule->SetEstimator(f.Estimator.Value);
    FModule->SetNotes(f.Notes.Value);
}

bool TAnalysisImport::CostExists(const QString& costNo)
{
    return SelectExists(SQL(), QStringLiteral("select 1 from PROJECTCOST where PROJECTCOSTNO = ?"), {costNo});
}

// Called from AddLine for a labour cost number that has no record yet; the row's unit becomes the
// unit of the new cost, and its number stands in for a blank description.
void TAnalysisImport::CreateCost()
{
    TAnalysisField& f = *FFields;
    TdmProjectCost module(nullptr, Database(), Transaction(), -1, UserID(), false);
    module.ConnectDatabase();
    module.OpenProjectCost(-1);
    module.SetProjectCostNo(f.LabourCost.Value);
    module.SetDescription(f.CostDescription.Value.isEmpty() ? f.LabourCost.Value : f.CostDescription.Value);
    module.SetSuspended(false);
    module.SetUnit(f.Unit.Value);
    module.SaveProjectCost(false);
}

// A row gives one line at most: material if it has an item number, otherwise cost if it has a cost
// number. A row with neither adds nothing but still belongs to the document.
void TAnalysisImport::AddLine()
{
    TAnalysisField& f = *FFields;
    const QString item = f.ItemNo.Value.trimmed();
    const QString cost = f.LabourCost.Value.trimmed();
    // A missing cost is created only when the item is blank, since a row with an item uses no cost
    // number.
    if (CreateMissing()) {
        if (!item.isEmpty() && !ItemExists(item))
            CreateItem(item, f.ItemDescription.Value, 0);
        else if (item.isEmpty() && !cost.isEmpty() && !CostExists(cost))
            CreateCost();
    }
    if (!item.isEmpty()) {
        const int row = FModule->AppendLine(TdmPriceAnalysis::lsMaterial);
        FModule->SetLineNumber(TdmPriceAnalysis::lsMaterial, row, item);
        Currency quantity = f.Quantity.Value;
        // A ratio equal to one of the item's own picks that unit and keeps the quantity; any other
        // is multiplied in. With a second unit of ratio 12, quantity 5 at ratio 12 stays 5 in that
        // unit, while 5 at ratio 10 becomes 50 with the unit left alone. Ratios up to 1, a blank
        // one included, change nothing.
        if (f.UnitRatio.Value > Currency(1)) {
            const TUnits u = UnitsOf(item);
            if (f.UnitRatio.Value == u.Ratio2 && !u.Unit2.isEmpty())
                FModule->SetLineUnit(TdmPriceAnalysis::lsMaterial, row, u.Unit2);
            else if (f.UnitRatio.Value == u.Ratio3 && !u.Unit3.isEmpty())
                FModule->SetLineUnit(TdmPriceAnalysis::lsMaterial, row, u.Unit3);
            else
                quantity = quantity * f.UnitRatio.Value;
        }
        FModule->SetLineQuantity(TdmPriceAnalysis::lsMaterial, row, quantity);
        FModule->SetLineMemo(TdmPriceAnalysis::lsMaterial, row, f.Memo.Value);
    } else if (!cost.isEmpty()) {
        const int row = FModule->AppendLine(TdmPriceAnalysis::lsCost);
        FModule->SetLineNumber(TdmPriceAnalysis::lsCost, row, cost);
        FModule->SetLineQuantity(TdmPriceAnalysis::lsCost, row, f.Quantity.Value);
        FModule->SetLineMemo(TdmPriceAnalysis::lsCost, row, f.Memo.Value);
        if (!f.Unit.Value.isEmpty())
            FModule->SetLineUnit(TdmPriceAnalysis::lsCost, row, f.Unit.Value);
    }
}

// Called by FinishGroup within its try, so an exception from the module undoes and logs the group.
void TAnalysisImport::SaveDocument()
{
    FModule->SaveData(false);
}

// ---- bills of material

TBOMImport::TBOMImport() : FFields(std::make_unique<TBOMField>()) {}
TBOMImport::~TBOMImport() = default;

void TBOMImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TBOMField& f = *FFields;
    for (TFieldPropString* p : {&f.BOMNo, &f.Description, &f.ProductNo, &f.ProductDescription, &f.ProductUnit, &f.ItemNo,
                                &f.ConversionCost, &f.CostDescription, &f.ItemDescription, &f.Unit})
        p->Value.clear();
    ReadString(f.BOMNo);
    CheckNoLineBreak(f.BOMNo);
    ReadString(f.Description);
    f.Default.Value = 0;
    LookupInteger(f.Default.Column, f.Default.Value, FDefaultLookups);
    ReadNumber(f.ProductNo, FProductLookups);
    ReadString(f.ProductDescription);
    // Amounts start at zero, which StartDocument and AddLine take as not given for the ratios, and
    // StartDocument also for the two product quantities.
    for (TFieldPropCurrency* c : {&f.MinimumQty, &f.ProductQty, &f.ProductRatio, &f.Quantity, &f.UnitRatio}) {
        c->Value = Currency();
        ReadCurrency(*c);
    }
    ReadString(f.ProductUnit);
    for (TFieldPropString& r : f.ProductReserved) {
        r.Value.clear();
        ReadString(r);
    }
    ReadNumber(f.ItemNo, FLookUpList2);
    ReadNumber(f.ConversionCost, FLookUpList1);
    ReadString(f.CostDescription);
    ReadString(f.ItemDescription);
    ReadString(f.Unit);
    for (TFieldPropString& r : f.Reserved) {
        r.Value.clear();
        ReadString(r);
    }
}

QString TBOMImport::OpenDocumentNumber() const
{
    return FModule->NumberText;
}

// Opens a new bill and fills its head from the first row of the group; head columns of later rows
// are not looked at. An exception here fails the whole bill through SaveRow.
void TBOMImport::StartDocument()
{
    TBOMField& f = *FFields;
    if (!FModule) {
        TDMPrerequisite p;
        p.Database = Database();
        p.Transaction = Transaction();
        p.UserID = UserID();
        p.ID = -1;
        FModule = std::make_unique<TdmBOM>(p);
        // With the event bound the module writes its number member into a new bill.
        FModule->OnNumberChanged = [](QObject*, const QString&) {};
        FModule->RegisterEvents = false;
        FModule->ShowChangeMessages = false;
        FModule->SetupDataSets();
    }
    FModule->OpenDocument(-1);
    const QString number = f.BOMNo.Value.trimmed();
    if (!number.isEmpty())
        FModule->NumberText = number;
    TDataSet& h = FModule->tblBOM;
    // Fields can be written only in an edit or insert state, so a dataset left browsing is
    // switched first.
    if (h.State() == TDataSetState::dsBrowse)
        h.Edit();
    const auto put = [&h](const QString& column) { return h.FieldByName(column); };
    put(QStringLiteral("DESCRIPTION"))->SetAsString(f.Description.Value);
    put(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
    if (f.Default.Value > 0)
        put(QStringLiteral("BOMISDEFAULT"))->SetAsInteger(f.Default.Value);
    const QString product = f.ProductNo.Value.trimmed();
    if (!product.isEmpty()) {
        // The product must exist before its number is stored and its units are read.
        if (!ItemExists(product)) {
            if (!CreateMissing())
                throw Exception(NotFound(STR_ITEM_NO, product));
            CreateItem(product, f.ProductDescription.Value, 2);
        }
        put(QStringLiteral("ITEMNO"))->SetAsString(product);
        // A blank, zero or negative quantity counts as 1, so the bill builds at least something.
        Currency minimum = f.MinimumQty.Value > Currency() ? f.MinimumQty.Value : Currency(1);
        Currency build = f.ProductQty.Value > Currency() ? f.ProductQty.Value : Currency(1);
        const Currency ratio = f.ProductRatio.Value;
        // Works as for material lines, but on two quantities. With a second unit of ratio 12,
        // minimum 2 and build 3 at ratio 12 stay as they are in that unit; at ratio 10 they become
        // 20 and 30 in the first unit.
        if (ratio > Currency() && ratio != Currency(1)) {
            const TUnits u = UnitsOf(product);
            if (ratio == u.Ratio2 && !u.Unit2.isEmpty()) {
                put(QStringLiteral("UNIT"))->SetAsString(u.Unit2);
            } else if (ratio == u.Ratio3 && !u.Unit3.isEmpty()) {
                put(QStringLiteral("UNIT"))->SetAsString(u.Unit3);
            } else {
                put(QStringLiteral("UNIT"))->SetAsString(u.Unit1);
                minimum = minimum * ratio;
                build = build * ratio;
            }
        }
        put(QStringLiteral("MINQTY"))->SetAsCurrency(minimum);
        put(QStringLiteral("QTYBUILD"))->SetAsCurrency(build);
    }
    FModule->SetReferenceToProduct(!product.isEmpty());
    // Reserved fields are numbered from 1, and those without a mapped column are left as the new
    // bill has them.
    for (size_t i = 0; i < f.ProductReserved.size(); ++i)
        if (f.ProductReserved[i].Column != 0)
            put(QStringLiteral("RESERVED%1").arg(i + 1))->SetAsString(f.ProductReserved[i].Value);
}

// Gives -1 when no conversion cost has this number; AddLine tests for a value below zero.
int TBOMImport::ConversionCostID(const QString& number)
{
    const Variant id = SelectValue(SQL(), QStringLiteral("select EXPENSEID from PRODEXPENSE where EXPENSENO = ?"), {number});
    return id.isValid() && !id.isNull() ? id.toInt() : -1;
}

// Creates the record in the import's transaction, so that the query in AddLine can find it at
// once. The name is cut to the 60 characters by which a conversion cost is named, and a blank name
// falls back to the number.
void TBOMImport::CreateConversionCost(const QString& number, const QString& name)
{
    TDMPrerequisite p;
    p.Database = Database();
    p.Transaction = Transaction();
    p.UserID = UserID();
    p.ID = -1;
    TdmConvertionCost module(p);
    module.RegisterEvents = false;
    module.ShowChangeMessages = false;
    module.OnNumberChanged = [](QObject*, const QString&) {};
    module.SetupDataSets();
    module.OpenDocument(-1);
    module.NumberText = number;
    TDataSet& c = module.tblConvCost;
    if (c.State() == TDataSetState::dsBrowse)
        c.Edit();
    c.FieldByName(QStringLiteral("EXPENSENO"))->SetAsString(number);
    c.FieldByName(QStringLiteral("EXPENSENAME"))->SetAsString((name.isEmpty() ? number : name).left(60));
    c.FieldByName(QStringLiteral("SUSPENDED"))->SetAsInteger(0);
    module.SaveData(false);
}

// The item number goes before the conversion cost, as in the price analyses, and a row with
// neither adds no line. An unknown number that may not be created throws, which fails the whole
// bill.
void TBOMImport::AddLine()
{
    TBOMField& f = *FFields;
    const QString item = f.ItemNo.Value.trimmed();
    const QString cost = f.ConversionCost.Value.trimmed();
    if (!item.isEmpty()) {
        if (!ItemExists(item)) {
            if (!CreateMissing())
                throw Exception(NotFound(STR_ITEM_NO, item));
            CreateItem(item, f.ItemDescription.Value, 0);
        }
        TDataSet& m = FModule->tblBOMMatDet;
        m.Append();
        m.FieldByName(QStringLiteral("MATERIALNO"))->SetAsString(item);
        Currency quantity = f.Quantity.Value;
        const Currency ratio = f.UnitRatio.Value;
        // Quantity 4 at ratio 0.5, if no unit of the item has that ratio, is stored as 2; a ratio
        // of 0 or 1 leaves it at 4.
        if (ratio > Currency() && ratio != Currency(1)) {
            const TUnits u = UnitsOf(item);
            if (ratio == u.Ratio2 && !u.Unit2.isEmpty())
                m.FieldByName(QStringLiteral("UNIT"))->SetAsString(u.Unit2);
            else if (ratio == u.Ratio3 && !u.Unit3.isEmpty())
                m.FieldByName(QStringLiteral("UNIT"))->SetAsString(u.Unit3);
            else
                quantity = quantity * ratio;
        }
        m.FieldByName(QStringLiteral("MATERIALQTY"))->SetAsCurrency(quantity);
        // A refused line is cancelled so the dataset does not stay in insert state with a
        // half-filled row; the error then goes on to SaveRow.
        try {
            m.Post();
        } catch (...) {
            m.Cancel();
            throw;
        }
    } else if (!cost.isEmpty()) {
        // Looked up again after the creation, so the line is added only if the number can really
        // be found.
        if (ConversionCostID(cost) < 0 && CreateMissing())
            CreateConversionCost(cost, f.CostDescription.Value);
        if (ConversionCostID(cost) < 0)
            throw Exception(NotFound(STR_CONVERSION_COST_NO, cost));
        TDataSet& e = FModule->tblBOMProdExpenseDet;
        e.Append();
        e.FieldByName(QStringLiteral("EXPENSENO"))->SetAsString(cost);
        // The quantity goes in as read; the unit ratio applies to material lines only.
        e.FieldByName(QStringLiteral("CONVHOUR"))->SetAsCurrency(f.Quantity.Value);
        for (size_t i = 0; i < f.Reserved.size(); ++i)
            if (f.Reserved[i].Column != 0)
                e.FieldByName(QStringLiteral("RESERVED%1").arg(i + 1))->SetAsString(f.Reserved[i].Value);
        try {
            e.Post();
        } catch (...) {
            e.Cancel();
            throw;
        }
    }
}

void TBOMImport::SaveDocument()
{
    FModule->SaveData(false);
}

// ---- selling prices

TSalesPriceImport::TSalesPriceImport() : FFields(std::make_unique<TSalesPriceField>()) {}
TSalesPriceImport::~TSalesPriceImport() = default;

// Without groups each row stands alone: an error is logged for that row and the import goes on
// with the next.
bool TSalesPriceImport::ImportRow()
{
    try {
        ReadRow();
        SaveRow();
    } catch (const EImportRowRefused&) {
        return false;
    } catch (const Exception& e) {
        AddError(e.Message());
        return false;
    }
    return true;
}

void TSalesPriceImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TSalesPriceField& f = *FFields;
    f.ItemNo.Value.clear();
    f.ItemDescription.Value.clear();
    if (!FCreateMissing && FItemLookups && !FItemLookups->empty())
        LookupString(f.ItemNo, FItemLookups);
    else
        ReadString(f.ItemNo);
    CheckNoLineBreak(f.ItemNo);
    ReadString(f.ItemDescription);
    f.StandardCost.Value = Currency();
    ReadCurrency(f.StandardCost);
    for (TFieldPropCurrency& p : f.Prices) {
        p.Value = Currency();
        ReadCurrency(p);
    }
}

// Changes the matching row of the price document in memory; nothing is written to the database
// before EndImport. The document is opened at the first row. If none was chosen the module stays
// empty, so each further row fails with the same message.
void TSalesPriceImport::SaveRow()
{
    TSalesPriceField& f = *FFields;
    if (!FModule) {
        if (FPriceDocumentID < 0)
            throw Exception(STR_NO_PRICE_DOCUMENT.Text());
        FModule = std::make_unique<TdmMaterialStdCost>(nullptr, false, UserID(), FPriceDocumentID, Transaction(), Database());
        FModule->SetupDataSets();
    }
    const QString item = f.ItemNo.Value.trimmed();
    // The item has to be in the price document already; one that exists only in the item list is
    // refused. Only values above zero replace the old ones, so price cells 100, blank, 120 change
    // the first and third price and keep the second.
    for (TStdCostRow& row : FModule->Rows) {
        if (row.ItemNo.trimmed() != item)
            continue;
        if (f.StandardCost.Value > Currency())
            row.StandardCost = f.StandardCost.Value;
        for (size_t i = 0; i < f.Prices.size(); ++i)
            if (f.Prices[i].Value > Currency())
                row.Price[i] = f.Prices[i].Value;
        FModule->SetModified();
        return;
    }
    throw Exception(NotFound(STR_ITEM_NO, item));
}

// Saves the changes of all rows at once, and only if some row made any. This comes before the base
// class ends the import.
void TSalesPriceImport::EndImport()
{
    if (FModule && FModule->Modified()) {
        try {
            FModule->SaveData(false);
        } catch (const Exception& e) {
            // Nothing of the document was kept: every row that changed it fails with the reason.
            UndoBatch(e.Message());
            // A failed save may have ended the transaction; the base class is then given a running
            // one.
            if (Transaction() && !Transaction()->InTransaction())
                Transaction()->StartTransaction();
        }
    }
    TImport::EndImport();
}
