#include "projects/WpaCategoriesForm.h"

#include "core/ProjectResourceString.h"
#include "projects/LabourCostForms.h"
#include "projects/LabourCostText.h"
#include "projects/WpaCategoryDM.h"
#include "reports/framework/NvxReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPageReport.h"

#include <QtWidgets/QHeaderView>

namespace {
constexpr const char* WpaCategoriesFormName = "frmWpaCategories";
}

TMasterListKind WpaCategoryListKind()
{
    TMasterListKind kind{QLatin1String(WpaCategoriesFormName), QStringLiteral("WPA Categories"), QStringLiteral("TShowPage_WpaCategory"),
            {QStringLiteral("NAME")},
            [](QObject* owner, TIBDatabase* db, int) -> TMasterRecordDM* { return new TdmWpaCategory(owner, db, nullptr, 0, 0, -1, 1); },
            QString(), QStringLiteral("NAME"), nullptr, &ProjectResourceString::STR_CATEGORYNAME,
            QStringLiteral("TNvxReportWpaCategory")};
    // The price-analysis-category kind of the import wizard.
    kind.ImportKind = 13;
    return kind;
}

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
