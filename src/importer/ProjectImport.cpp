#include "importer/ProjectImport.h"

#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "importer/ImportDataText.h"
#include "importer/ImportEntityText.h"
#include "importer/ImportText.h"
#include "inventory/ItemCategoryDM.h"
#include "projects/ProjectCostDM.h"
#include "projects/ProjectDM.h"
#include "projects/WpaCategoryDM.h"
#include "rtl/Format.h"
#include "setup/DepartmentDM.h"

#include <utility>

namespace {

// The card's row in insert state: a card opened for a new record is in it already.
TDataSet& Inserting(TIBDataSet* ds)
{
    if (ds->State() != TDataSetState::dsInsert)
        ds->Append();
    return *ds;
}

void Put(TDataSet& ds, const char* column, const QString& text)
{
    ds.FieldByName(QLatin1String(column))->SetAsString(text);
}

// Drops the card's pending insert or edit; what it wrote is undone by the row's savepoint.
void CancelPending(TIBDataSet* ds)
{
    if (ds && ds->Active() && (ds->State() == TDataSetState::dsInsert || ds->State() == TDataSetState::dsEdit))
        ds->Cancel();
}

// Runs the save of one row through its card: a refusal of the card is logged with its message
// and fails the row, whose savepoint then undoes what the card wrote.
template <class Save, class Undo>
bool Guarded(TImport& importer, Save&& save, Undo&& undo)
{
    try {
        save();
    } catch (const EImportRowRefused&) {
        undo();
        throw;
    } catch (const Exception& e) {
        undo();
        importer.AddError(e.Message());
        return false;
    }
    return true;
}

// The same for a save through a card: a refusal also drops the card's pending insert or edit.
template <class Module, class Save>
bool GuardedCard(TImport& importer, Module& module, Save&& save)
{
    return Guarded(importer, std::forward<Save>(save), [&module] { CancelPending(module.DataSet()); });
}

} // namespace

// ---- field records

TDeptDataField::TDeptDataField()
{
    DeptNo.SetText(fkCode, 30);
    DeptName.SetText(fkName, 60);
    Description.SetText(fkText, 240);
    ContactName.SetText(fkText, 60);
}

TProjectDataField::TProjectDataField()
{
    ProjectNo.SetText(fkCode, 30);
    ProjectName.SetText(fkName, 60);
    Description.SetText(fkText, 240);
    ContactName.SetText(fkName, 60);
    ManagerName.SetText(fkName, 60);
}

TCategoryDataField::TCategoryDataField()
{
    CategoryName.SetText(fkName, 60);
}

TProjectCostDataField::TProjectCostDataField()
{
    CostNo.SetText(fkCode, 30);
    Description.SetText(fkName, 125);
    ExpenseAccount.SetText(fkCode, 30);
}

// ---- departments

TDeptImport::TDeptImport() : FFields(std::make_unique<TDeptDataField>()) {}
TDeptImport::~TDeptImport() = default;

bool TDeptImport::ImportRow()
{
    ReadRow();
    return SaveRow();
}

void TDeptImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TDeptDataField& f = *FFields;
    for (TFieldPropString* p : {&f.DeptNo, &f.DeptName, &f.Description, &f.ContactName})
        p->Value.clear();
    ReadString(f.DeptNo);
    CheckNoLineBreak(f.DeptNo);
    ReadString(f.DeptName);
    ReadString(f.Description);
    ReadString(f.ContactName);
}

bool TDeptImport::SaveRow()
{
    TDeptDataField& f = *FFields;
    TdmDepartment module(nullptr, Database(), Transaction(), -1, UserID(), 0);
    module.SetRegisterEvents(false);
    return GuardedCard(*this, module, [&] {
        module.ConnectDatabase();
        TDataSet& ds = Inserting(module.DataSet());
        if (!f.DeptNo.Value.isEmpty())
            Put(ds, "DEPTNO", f.DeptNo.Value);
        Put(ds, "DEPTNAME", f.DeptName.Value);
        Put(ds, "DESCRIPTION", f.Description.Value);
        Put(ds, "CONTACT_NAME", f.ContactName.Value);
        module.SaveDepartment();
    });
}

// ---- projects

TProjectImport::TProjectImport() : FFields(std::make_unique<TProjectDataField>()) {}
TProjectImport::~TProjectImport() = default;

bool TProjectImport::ImportRow()
{
    ReadRow();
    return SaveRow();
}

void TProjectImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TProjectDataField& f = *FFields;
    for (TFieldPropString* p : {&f.ProjectNo, &f.ProjectName, &f.Description, &f.ContactName, &f.ManagerName})
        p->Value.clear();
    ReadString(f.ProjectNo);
    CheckNoLineBreak(f.ProjectNo);
    ReadString(f.ProjectName);
    ReadString(f.Description);
    ReadString(f.ContactName);
    ReadString(f.ManagerName);
    f.LinkedCustomer.Value = FDefaultCustomer;
    LookupInteger(f.LinkedCustomer.Column, f.LinkedCustomer.Value, FCustomerLookups);
}

bool TProjectImport::SaveRow()
{
    TProjectDataField& f = *FFields;
    TdmProject module(nullptr, Database(), Transaction(), -1, UserID(), 0);
    module.SetRegisterEvents(false);
    return GuardedCard(*this, module, [&] {
        module.ConnectDatabase();
        TDataSet& ds = Inserting(module.DataSet());
        if (!f.ProjectNo.Value.isEmpty())
            Put(ds, "PROJECTNO", f.ProjectNo.Value);
        Put(ds, "PROJECTNAME", f.ProjectName.Value);
        Put(ds, "DESCRIPTION", f.Description.Value);
        Put(ds, "CONTACTNAME", f.ContactName.Value);
        Put(ds, "MANAGERNAME", f.ManagerName.Value);
        if (f.LinkedCustomer.Value >= 0)
            ds.FieldByName(QStringLiteral("LINKEDCUSTOMER"))->SetAsInteger(f.LinkedCustomer.Value);
        module.SaveProject();
    });
}

// ---- item categories

TItemCatImport::TItemCatImport() : FFields(std::make_unique<TCategoryDataField>()) {}
TItemCatImport::~TItemCatImport() = default;

bool TItemCatImport::ImportRow()
{
    if (!Cells().isEmpty()) {
        FFields->CategoryName.Value.clear();
        ReadString(FFields->CategoryName);
    }
    return SaveRow();
}

bool TItemCatImport::SaveRow()
{
    TdmItemCategory module(nullptr, Database(), Transaction(), HWND(), 0, -1, 0, UserID());
    module.SetIgnoreEvent(true);
    return GuardedCard(*this, module, [&] {
        module.OpenData();
        Put(Inserting(module.DataSet()), "NAME", FFields->CategoryName.Value);
        module.SaveCategory();
    });
}

// ---- price-analysis categories

TWpaCategoryImport::TWpaCategoryImport() : FFields(std::make_unique<TCategoryDataField>()) {}
TWpaCategoryImport::~TWpaCategoryImport() = default;

bool TWpaCategoryImport::ImportRow()
{
    if (!Cells().isEmpty()) {
        FFields->CategoryName.Value.clear();
        ReadString(FFields->CategoryName);
    }
    return SaveRow();
}

bool TWpaCategoryImport::SaveRow()
{
    TdmWpaCategory module(nullptr, Database(), Transaction(), HWND(), 0, -1, 0);
    module.SetIgnoreEvent(true);
    return GuardedCard(*this, module, [&] {
        module.OpenData();
        Put(Inserting(module.DataSet()), "NAME", FFields->CategoryName.Value);
        module.SaveCategory();
    });
}

// ---- labour costs

TProjectCostImport::TProjectCostImport() : FFields(std::make_unique<TProjectCostDataField>()) {}
TProjectCostImport::~TProjectCostImport() = default;

bool TProjectCostImport::ImportRow()
{
    ReadRow();
    return SaveRow();
}

void TProjectCostImport::ReadRow()
{
    if (Cells().isEmpty())
        return;
    TProjectCostDataField& f = *FFields;
    f.CostNo.Value.clear();
    f.Description.Value.clear();
    f.ExpenseAccount.Value.clear();
    ReadString(f.CostNo);
    CheckNoLineBreak(f.CostNo);
    ReadString(f.Description);
    f.CostType.Value = 0;
    LookupInteger(f.CostType.Column, f.CostType.Value, FCostTypeLookups);
    LookupString(f.ExpenseAccount, FAccountLookups);
}

bool TProjectCostImport::SaveRow()
{
    TProjectCostDataField& f = *FFields;
    // A labour cost is known by its number: a row without one is refused by name rather than
    // left to a card that is not inserting.
    if (f.CostNo.Value.trimmed().isEmpty()) {
        AddError(Format(ImportDataText::STR_MUST_HAVE_VALUE.Text(), {ImportEntityText::STR_COST_NO.Text()}));
        return false;
    }
    TdmProjectCost module(nullptr, Database(), Transaction(), -1, UserID(), false);
    return Guarded(
        *this,
        [&] {
            module.ConnectDatabase();
            module.OpenProjectCost(-1);
            module.SetProjectCostNo(f.CostNo.Value);
            module.SetDescription(f.Description.Value);
            if (f.CostType.Value == 1)
                module.SetCostType(1);
            if (!f.ExpenseAccount.Value.isEmpty())
                module.SetExpenseAccount(f.ExpenseAccount.Value);
            if (!module.SaveProjectCost(false))
                throw Exception(ImportText::STR_ROW_NOT_SAVED.Text());
        },
        [] {});
}
