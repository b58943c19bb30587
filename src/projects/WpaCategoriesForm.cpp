/*
 * Sets up the master-record list of price-analysis categories and prints it in the order the grid
 * shows. WpaCategoryListKind bundles the module factory, captions and column table, and the
 * constructor hands that bundle to the base list. For printing, ReportOrder works out the order
 * from the grid, and the report page receives it before the preview opens.
 */
#include "projects/WpaCategoriesForm.h"

#include "core/MasterRecordDM.h"
#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "projects/LabourCostForms.h"
#include "projects/LabourCostText.h"
#include "projects/WpaCategoryDM.h"
#include "reports/framework/NvxReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/NvListForm.h"
#include "ui/ShowPageReport.h"

#include <QtGui/QAction>
#include <QtWidgets/QHeaderView>

namespace {
constexpr const char* WpaCategoriesFormName = "frmWpaCategories";
// The one column: the list's order, the printed list's order and its "Sort by" item.
const TListColumn WpaCategoryColumns[] = {
    {"NAME", "Name", 350, "Name", "Name desc", "PPACATEGORY.NAME", "PPACATEGORY.NAME Desc", "Name", "Name1"},
};
} // namespace

TMasterListKind WpaCategoryListKind()
{
    TMasterListKind kind{QLatin1String(WpaCategoriesFormName), QStringLiteral("WPA Categories"), QStringLiteral("TShowPage_WpaCategory"),
            {},
            [](QObject* owner, TIBDatabase* db, int) -> TMasterRecordDM* { return new TdmWpaCategory(owner, db, nullptr, 0, 0, -1, 1); },
            QString(), QStringLiteral("NAME"), nullptr, &ProjectResourceString::STR_CATEGORYNAME,
            QStringLiteral("TNvxReportWpaCategory")};
    // The table has static storage, so this pointer stays valid after the local kind is returned.
    kind.ListColumns = WpaCategoryColumns;
    kind.ListColumnCount = int(std::size(WpaCategoryColumns));
    // The price-analysis-category kind of the import wizard.
    kind.ImportKind = 13;
    return kind;
}

TfrmWpaCategories::TfrmWpaCategories(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmMasterRecordList(owner, WpaCategoryListKind(), database, userID)
{
    resize(720, 460);
}

void TfrmWpaCategories::btnEditClick()
{
    // A closed dataset counts as empty; Active is tested first, so IsEmpty is not asked of a
    // closed one.
    if (!Module()->DataSet()->Active() || Module()->DataSet()->IsEmpty()) {
        btnNewClick();
        return;
    }
    TfrmMasterRecordList::btnEditClick();
}

void TfrmWpaCategories::FormShow(QObject* sender)
{
    TfrmMasterRecordList::FormShow(sender);
    // The module reads the categories by name; the grid and "Sort by" say so.
    DBGrid->SetSortedColumn(0);
    DBGrid->SetTagSort(0);
    // first() needs a non-empty list, and setChecked does not emit the action's triggered signal.
    if (!SortItems().isEmpty())
        SortItems().first()->setChecked(true);
}

QString TfrmWpaCategories::ReportOrder() const
{
    // The printed order of the sorted column (the descending one when the list sorts so).
    if (DBGrid) {
        const QString order = DBGrid->ReportOrderExpression();
        if (!order.isEmpty())
            return order;
    }
    // Without an expression from the grid the header arrow decides: shown and descending gives
    // "PPACATEGORY.NAME Desc"; a hidden arrow, an ascending one or no grid gives
    // "PPACATEGORY.NAME".
    const QHeaderView* header = DBGrid ? DBGrid->horizontalHeader() : nullptr;
    const bool descending = header && header->isSortIndicatorShown() && header->sortIndicatorOrder() == Qt::DescendingOrder;
    return descending ? QStringLiteral("PPACATEGORY.NAME Desc") : QStringLiteral("PPACATEGORY.NAME");
}

void TfrmWpaCategories::btnPrintClick()
{
    const QString report = QStringLiteral("TNvxReportWpaCategory");
    // Looked up before the page is built, so an unregistered report class ends in a message that
    // names it.
    if (!ReportClassRegistry().FindReportClass(report))
        throw Exception(Format(LabourCostText::REPORT_MISSING.Text(), {report}));
    TShowPage_Report page(report);
    page.AddOrderBy(ReportOrder());
    page.Preview();
}
