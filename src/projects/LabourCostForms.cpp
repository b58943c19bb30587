/*
 * Ties the windows of labour costs, price analyses, contractor projects and price-analysis
 * categories to the page names that open them, and holds helpers their lists and cards share.
 * RegisterLabourCostForms stores a factory under a class name; a page later runs it with its own
 * record key and the current user. The list helpers turn a period or a project into filter lines
 * of the form NAME#=#value, and the preview functions hand those lines to a report page. A
 * memorized document travels as a window property, which TakeMemorizedNumber reads and clears.
 */
#include "projects/LabourCostForms.h"

#include "ui/ShowPageReport.h"

#include "core/DatabaseDM.h"
#include "ledger/MemorizeDetailForm.h"
#include "model/xml/StoredDocumentFields.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySQL.h"
#include "ui/EntryLookups.h"
#include "fb/IBSQL.h"
#include "vcl/Controls.h"
#include "core/ProjectResourceString.h"
#include "projects/ContractorProjectDM.h"
#include "projects/ContractorProjectForm.h"
#include "projects/ProjectCostForm.h"
#include "projects/LabourCostText.h"
#include "projects/MatInUsedForm.h"
#include "projects/ProjectEndingForm.h"
#include "projects/ProjectExpensePaymentForm.h"
#include "projects/ProjectsControlForm.h"
#include "projects/ProjectSurveyForm.h"
#include "projects/PriceAnalysisForm.h"
#include "projects/ProjectStdCostForm.h"
#include "projects/WpaCategoryDM.h"
#include "projects/WpaCategoryForm.h"
#include "projects/WpaCategoriesForm.h"
#include "ui/MasterRecordList.h"
#include "reports/framework/NvxReport.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ShowPage.h"

void RegisterLabourCostForms()
{
    // The factory body runs when a page opens, not at registration, so the database and the user
    // are the ones current at that moment.
    RegisterPageForm(QStringLiteral("TfrmProjectCost"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProjectCost>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmProjectStdCost"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmProjectStdCost>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
    // A memorized analysis the page hands over (its ID) is copied in by the window when the page's
    // message arrives.
    RegisterPageForm(QStringLiteral("TfrmPriceAnalysis"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmPriceAnalysis>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
    // The contractor project window; a memorized project the page hands over (its ID) is copied in
    // by the window when the page's message arrives.
    RegisterPageForm(QStringLiteral("TfrmContractorProject"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmContractorProject>(nullptr, GetIBDatabase(), page.RecordID(), GetCurrentUserID());
    });
    // The category card answers the window that asked for it (the page's caller and message).
    RegisterPageForm(QStringLiteral("TfrmWpaCategory"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmWpaCategory>(nullptr, GetIBDatabase(), page.Params().CallerHandle, page.Params().CallerMessage,
                                           page.RecordID(), GetCurrentUserID());
    });
    RegisterPageForm(QStringLiteral("TfrmWpaCategories"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmWpaCategories>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    RegisterMatInUsedForms();
    RegisterProjectSurveyForms();
    RegisterProjectEndingForms();
    RegisterProjectExpensePaymentForm();
    RegisterProjectControlForm();
}

void ShowMemorizeDetail(QWidget* owner, TIBDatabase* database, int documentID, int typeCode, int userID,
                        const std::function<QByteArray()>& document)
{
    TfrmMemorizeDetail detail(owner, database, documentID, typeCode, userID);
    // The handler captures this function's parameters by reference. That holds because the dialog
    // is a local object and ShowModal returns before they go out of scope; a dialog that outlived
    // this call would need copies.
    detail.MemorizeDocument = [&](TIBSQL& q, const QString& number, const QString& description, bool administrator) {
        return StoredDocumentFields::Memorize(q, document, typeCode, number, description, userID, administrator);
    };
    detail.AfterConstruction();
    detail.ShowModal();
}

void PreviewLabourCostReport(const QString& reportClass, const QString& filter)
{
    // An empty filter becomes an empty list rather than a list with one blank line.
    PreviewLabourCostReport(reportClass, filter.isEmpty() ? QStringList() : QStringList{filter});
}

void PreviewListReport(const QString& reportClass, const QStringList& filters, const QString& orderBy)
{
    // The class is looked up before the page is built, so an unknown name ends in a message that
    // carries it.
    if (!ReportClassRegistry().FindReportClass(reportClass))
        throw Exception(Format(LabourCostText::REPORT_MISSING.Text(), {reportClass}));
    TShowPage_Report page(reportClass);
    for (const QString& f : filters)
        page.AddFilter(f);
    if (!orderBy.isEmpty())
        page.AddOrderByList(orderBy);
    page.Preview();
}

QStringList ListPeriodFilters(bool useDates, TDateTime from, TDateTime to)
{
    if (!useDates) {
        // Both dates are still sent when the list filters none: the range is opened from 1 January
        // 1900 to 31 December 9999 instead of leaving the parameters out.
        from = EncodeDate(1900, 1, 1);
        to = EncodeDate(9999, 12, 31);
    }
    return {QStringLiteral("PARAMDATE1#=#") + DateToDMYText(from), QStringLiteral("PARAMDATE2#=#") + DateToDMYText(to)};
}

QStringList ListProjectFilter(TIBDatabase* database, const QString& numberColumn, int projectID)
{
    if (projectID <= 0)
        return {};
    const QString number = ReadCompany(database, [projectID](TIBSQL& q) {
        return SelectText(q, QStringLiteral("select PROJECTNO from PROJECT where PROJECTID = ?"), {projectID});
    });
    // A column P.PROJECTNO and a project numbered K-7 give P.PROJECTNO#=#'K-7'; the quoting makes
    // the number a text literal.
    return {numberColumn + QStringLiteral("#=#") + QuotedSQLStr(number)};
}

void PreviewLabourCostReport(const QString& reportClass, const QStringList& filters)
{
    const auto& services = ActivityFormServices();
    // The preview service is a callback that may be unset; that case and an unregistered class end
    // in the same message.
    if (!ReportClassRegistry().FindReportClass(reportClass) || !services.PreviewReportPage)
        throw Exception(Format(LabourCostText::REPORT_MISSING.Text(), {reportClass}));
    services.PreviewReportPage(reportClass, filters);
}

QString TakeMemorizedNumber(QObject* window, TIBDatabase* database)
{
    const int memorizedID = window->property("MemorizedID").toInt();
    // The property is cleared before the database is read, so a read that fails does not leave the
    // key behind for a later message. A window without the property reads as 0 and ends at the
    // next test.
    window->setProperty("MemorizedID", 0);
    if (memorizedID <= 0)
        return {};
    QString number;
    RunGuarded([&] {
        number = ReadCompany(database, [memorizedID](TIBSQL& q) {
            return SelectText(q, QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ID = ?"), {memorizedID});
        });
    });
    return number;
}
