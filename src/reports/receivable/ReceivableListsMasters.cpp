#include "reports/receivable/ReceivableListsMasters.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "reports/framework/ReportConst.h"
#include "reports/receivable/ReceivableListsText.h"

namespace ArTxt = ReceivableListsText;

namespace {

bool ArMasterCommissionRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("COMMISSION"));
}

void ArMasterGroup(TNvxReport& r, const char* alias)
{
    r.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

} // namespace

QString TNvxReportCustomerType::GetReportTitle() { return ArTxt::CTL_TITLE.Text(); }
QString TNvxReportCustomerType::GetReportDescription() { return ArTxt::CTL_TITLE.Text(); }

void TNvxReportCustomerType::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("CUSTTYPE"), QString(), QString(), QString());
    AddUsedColumn(QStringLiteral("CUSTTYPE.TYPENAME"), true);
    ArMasterGroup(*this, "CUSTTYPE.TypeName");
}

int TNvxReportSalesmanList::GetIndexGroup()
{
    const TPreferenceData* preferences = GetPreferenceData();
    return preferences && preferences->UseCategory ? 16 : -1;
}

QString TNvxReportSalesmanList::GetReportTitle() { return ArTxt::SL_TITLE.Text(); }
QString TNvxReportSalesmanList::GetReportDescription() { return ArTxt::SL_DESC.Text(); }
bool TNvxReportSalesmanList::HasViewRight() const { return ArMasterCommissionRight(); }

void TNvxReportSalesmanList::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("SALESMAN"), QString(), QString(), QString());
    for (const char* c : {"SALESMAN.FIRSTNAME", "SALESMAN.LASTNAME", "SALESMAN.JOBTITLE", "SALESMAN.BUSINESSPHONE"})
        AddUsedColumn(QLatin1String(c), true);
    for (const char* c : {"SALESMAN.BUSINESSPHONEEXT", "SALESMAN.BUSINESSPHONE2", "SALESMAN.BUSINESSPHONE2EXT", "SALESMAN.HOMEPHONE",
                          "SALESMAN.CELLULAR", "SALESMAN.FAX", "SALESMAN.PAGER", "SALESMAN.EMAIL", "SALESMAN.NOTES", "SALESMAN.SUSPENDED"})
        AddUsedColumn(QLatin1String(c), false);
    ArMasterGroup(*this, "SALESMAN.FIRSTNAME");
    ArMasterGroup(*this, "SALESMAN.LASTNAME");
}

QString TNvxReportSalesmanListDetail::GetReportTitle() { return ArTxt::SLD_TITLE.Text(); }
QString TNvxReportSalesmanListDetail::GetReportDescription() { return ArTxt::SLD_DESC.Text(); }
bool TNvxReportSalesmanListDetail::HasViewRight() const { return ArMasterCommissionRight(); }

void TNvxReportSalesmanListDetail::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("SALESMANCOMISSION"), QString(), QString(), QString());
    const struct {
        const char* Column;
        const TResString* Title;
        bool Shown;
    } columns[] = {
        {"SALESMANCOMISSION_COMISSIONID.CODE", &ReportConst::Str_Code, true},
        {"SALESMANCOMISSION_COMISSIONID.FROMAMOUNT", &ProjectResourceString::Str_FromAmount, true},
        {"SALESMANCOMISSION_COMISSIONID.TOAMOUNT", &ProjectResourceString::Str_ToAmount, true},
        {"SALESMANCOMISSION_COMISSIONID.COMAMOUNT", &ReportConst::STR_CRCOMAMOUNT, true},
        {"SALESMANCOMISSION_COMISSIONID.COMPC", &ReportConst::STR_CRCOMPC, true},
        {"SALESMANCOMISSION.PERCENTAGEFROM", nullptr, true},
        {"SALESMANCOMISSION_SALESMANID.FIRSTNAME", &ReportConst::SALES_TITLE_FNAME, false},
        {"SALESMANCOMISSION_SALESMANID.LASTNAME", &ReportConst::SALES_TITLE_LNAME, false},
        {"SALESMANCOMISSION_SALESMANID.JOBTITLE", &ReportConst::SALES_TITLE_JOBTITLE, false},
        {"SALESMANCOMISSION_SALESMANID.BUSINESSPHONE", &ReportConst::SALES_TITLE_BSPHONE, false},
        {"SALESMANCOMISSION_SALESMANID.FAX", &ReportConst::SALES_TITLE_FAX, false},
        {"SALESMANCOMISSION_SALESMANID.CELLULAR", &ReportConst::SALES_TITLE_CELLULER, false},
    };
    for (const auto& c : columns) {
        if (c.Title)
            AddUsedColumnTitled(QLatin1String(c.Column), c.Title->Text(), c.Shown);
        else
            AddUsedColumn(QLatin1String(c.Column), c.Shown);
    }
    // The salesman's data once in the header, the ranges assigned to him as the rows.
    const TRptNode salesman = AddReportGroup(QStringLiteral("SALESMANCOMISSION_SALESMANID.FIRSTNAME"), QStringLiteral("ASC"), true, false,
                                             false, false, QString(), QString());
    salesman.SetFlag("SHOWGROUPCOLUMNTITLE", true);
    for (const char* c : {"SALESMANCOMISSION_SALESMANID.FIRSTNAME", "SALESMANCOMISSION_SALESMANID.LASTNAME",
                          "SALESMANCOMISSION_SALESMANID.JOBTITLE", "SALESMANCOMISSION_SALESMANID.BUSINESSPHONE",
                          "SALESMANCOMISSION_SALESMANID.FAX", "SALESMANCOMISSION_SALESMANID.CELLULAR"})
        salesman.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QLatin1String(c));
    ArMasterGroup(*this, "SALESMANCOMISSION_SALESMANID.LASTNAME");
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

QString TNvxReportCommissionRangeList::GetReportTitle() { return ArTxt::CRL_TITLE.Text(); }
QString TNvxReportCommissionRangeList::GetReportDescription() { return ArTxt::CRL_DESC.Text(); }
bool TNvxReportCommissionRangeList::HasViewRight() const { return ArMasterCommissionRight(); }

void TNvxReportCommissionRangeList::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("COMISSIONRANGE"), QString(), QString(), QString());
    AddUsedColumn(QStringLiteral("COMISSIONRANGE.CODE"), true);
    AddUsedColumn(QStringLiteral("COMISSIONRANGE.COMISSIONID"), true);
    ArMasterGroup(*this, "COMISSIONRANGE.CODE");
    Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

void RegisterReceivableListsMasters()
{
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportCustomerType>(), &ReportClassOf<TNvxReportSalesmanList>(),
                                                 &ReportClassOf<TNvxReportSalesmanListDetail>(),
                                                 &ReportClassOf<TNvxReportCommissionRangeList>()});
}
