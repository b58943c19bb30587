#include "projects/WpaCategoriesForm.h"

#include "core/ProjectResourceString.h"
#include "projects/LabourCostForms.h"
#include "projects/LabourCostText.h"
#include "reports/framework/NvxReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPageReport.h"

#include <QtWidgets/QHeaderView>

TfrmWpaCategories::TfrmWpaCategories(QWidget* owner, TIBDatabase* database, int userID)
    : TfrmMasterRecordList(owner, WpaCategoryListKind(), database, userID)
{
    resize(720, 460);
}

QString TfrmWpaCategories::ReportOrder() const
{
    const QHeaderView* header = DBGrid ? DBGrid->horizontalHeader() : nullptr;
    const bool descending = header && header->isSortIndicatorShown() && header->sortIndicatorOrder() == Qt::DescendingOrder;
    return descending ? QStringLiteral("PPACATEGORY.NAME Desc") : QStringLiteral("PPACATEGORY.NAME");
}

void TfrmWpaCategories::btnPrintClick()
{
    const QString report = QStringLiteral("TNvxReportWpaCategory");
    if (!ReportClassRegistry().FindReportClass(report))
        throw Exception(Format(LabourCostText::REPORT_MISSING.Text(), {report}));
    TShowPage_Report page(report);
    page.AddOrderBy(ReportOrder());
    page.Preview();
}
