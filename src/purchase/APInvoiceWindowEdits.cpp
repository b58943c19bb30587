// The fields of a purchase invoice's lines that only the entry window changes: the line's own
// description and project, an expense line's notes, department, project and its share in the
// cost of the goods; a price of the line's item carried over into the line's unit, and whether a
// receipt has lines left to bill. Each edit locks a stored document on its first change as every
// other edit does.

#include "purchase/APInvoiceDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "core/ItemCons.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/ARInvoiceAmounts.h"

using namespace ProjectResourceString;

namespace {

void CheckWindowExpenseIndex(int i, size_t count)
{
    if (i < 0 || size_t(i) >= count)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_EXPENSE.Text()}));
}

} // namespace

void TdmAPInvoice::SetLineDescription(int i, const QString& text)
{
    EditLine(i).Description = text.left(60);
}

void TdmAPInvoice::SetLineProjectID(int i, int projectID)
{
    if (i >= 0 && i < LineCount())
        CheckDownPaymentLineEdit(FLines[size_t(i)], FLines[size_t(i)].Quantity, FLines[size_t(i)].ItemDiscPC, 0,
                                 projectID);
    EditLine(i).ProjectID = projectID;
}

void TdmAPInvoice::SetExpenseDescription(int i, const QString& text)
{
    CheckWindowExpenseIndex(i, FExpenses.size());
    BeginEdit();
    FExpenses[size_t(i)].Description = text;
}

void TdmAPInvoice::SetExpenseDeptID(int i, int deptID)
{
    CheckWindowExpenseIndex(i, FExpenses.size());
    BeginEdit();
    FExpenses[size_t(i)].DeptID = deptID;
}

void TdmAPInvoice::SetExpenseProjectID(int i, int projectID)
{
    CheckWindowExpenseIndex(i, FExpenses.size());
    CheckExpenseProject(projectID);
    BeginEdit();
    FExpenses[size_t(i)].ProjectID = std::max(projectID, 0);
}

// An expense is charged to a project in use (neither suspended nor finished); a contractor
// project's costs come in through its jobs, never as an expense of a bill.
void TdmAPInvoice::CheckExpenseProject(int projectID)
{
    if (projectID <= 0)
        return;
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("select PROJECTNO, coalesce(SUSPENDED, 0), coalesce(FINISHED, 0), "
                                    "coalesce(TYPEOFPROJECT, 0) from PROJECT where PROJECTID = ?"),
                  {projectID});
    const bool found = !q.Eof();
    const QString number = found ? q.Fields(0).AsString() : QString();
    const bool usable = found && IntOf(q, 1) == 0 && IntOf(q, 2) == 0;
    const bool contractor = found && IntOf(q, 3) == 1;
    q.Close();
    if (contractor)
        throw Exception(Format(MSG_CANNOTUSED.Text(), {Str_ContractorProject.Text() + QLatin1Char(' ') + number}));
    if (!usable)
        throw Exception(Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {STR_PROJ.Text() + QLatin1Char(' ')}));
}

void TdmAPInvoice::SetExpenseAllocToItemCost(int i, bool alloc)
{
    CheckWindowExpenseIndex(i, FExpenses.size());
    BeginEdit();
    FExpenses[size_t(i)].AllocToItemCost = alloc;
    // An expense charged on to another vendor is always in the goods' cost: out of it, it is
    // this vendor's expense again.
    if (!alloc)
        FExpenses[size_t(i)].ChargeToVendor = false;
    Recompute();
}

void TdmAPInvoice::SetLineReserved(int i, int index, const QString& text)
{
    if (index < 1 || index > 10)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_ITEM.Text()}));
    EditLine(i).Reserved[size_t(index - 1)] = text.left(80);
}

void TdmAPInvoice::SetLineQtyControl(int i, Currency quantity)
{
    if (quantity.Raw() < 0)
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_QTYCONTROL.Text()}));
    // A bill line carries the control quantity of the received line it bills.
    if (i >= 0 && i < LineCount() && FLines[size_t(i)].RIID > 0 && !IsInternalUpdate &&
        quantity != FLines[size_t(i)].QtyControl)
        throw Exception(MSG_PI_QTYCONTROL_FIXED.Text());
    EditLine(i).QtyControl = quantity;
}

Currency TdmAPInvoice::ConvertUnitPrice(int i, const QString& fromUnit, const QString& toUnit, Currency price)
{
    if (i < 0 || i >= LineCount() || FLines[size_t(i)].ItemNo.isEmpty())
        return Currency();
    TInfo_Item item;
    item.LoadItem(*FSQL, FLines[size_t(i)].ItemNo);
    return item.ConvertQuantity(fromUnit, toUnit, price);
}

bool TdmAPInvoice::HasUnbilledLines()
{
    if (FNew)
        return true;
    const bool unbilled = SelectInteger(*FSQL, QStringLiteral("select count(*) from APINV a join APITMDET d on "
                                                              "a.APINVOICEID = d.APINVOICEID where a.APINVOICEID = ? "
                                                              "and d.BILLID is null"),
                                        {FHeader.APInvoiceID}) > 0;
    FSQL->Close();
    return unbilled;
}

bool TdmAPInvoice::IsRateFixed()
{
    if (!VendorForeign())
        return true;
    if (FNew)
        return false;
    const bool used = SelectExists(*FSQL, QStringLiteral("select 1 from RDB$DATABASE where exists (select 1 from APINVCHQ "
                                                         "where APINVOICEID = ?) or exists (select 1 from APRETURN where "
                                                         "APINVOICEID = ?)"),
                                   {FHeader.APInvoiceID, FHeader.APInvoiceID});
    FSQL->Close();
    return used;
}
