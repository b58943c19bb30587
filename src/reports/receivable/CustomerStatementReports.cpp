#include "reports/receivable/CustomerStatementReports.h"

#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "report/Report.h"
#include "reports/receivable/ReceivableListsText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace ArTxt = ReceivableListsText;

namespace {

bool CustStmtRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

} // namespace

TNvxReportCustomerStatement::TNvxReportCustomerStatement()
{
    // A fresh object that prepares a run knows its person table too.
    FPersonAlias = QStringLiteral("CUSTOMER");
}

QString TNvxReportCustomerStatement::GetReportTitle() { return ArTxt::CS_TITLE.Text(); }
QString TNvxReportCustomerStatement::GetReportDescription() { return ArTxt::CS_DESC.Text(); }
bool TNvxReportCustomerStatement::HasViewRight() const { return CustStmtRight("CUSTOMERR"); }

QString TNvxReportCustomerStatement::GetPersonFilter(bool showOnlyWithTransactions) const
{
    // Only customers who want statements get one.
    return TNvxReportPersonStatement::GetPersonFilter(showOnlyWithTransactions)
         + Format(QStringLiteral(" AND (%s = 1)"), {PersonColumn(QStringLiteral("PRINTSTATEMENT"))});
}

void TNvxReportCustomerStatement::DefineReport()
{
    FPersonAlias = QStringLiteral("CUSTOMER");
    Definition().SetText("TEXTONLYWITHTRANS", Format(ArTxt::CS_ONLY_WITH_TRANS.Text(), {ArTxt::CS_CUSTOMER.Text()}));
    TNvxReportPersonStatement::DefineReport();
    // The customer statement shows the source number where the base shows the invoice number.
    const TRptList columns = Definition().Child("USEDCOLUMNS").List("COLUMN");
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode c = columns.Items(i);
        if (c.Text("ALIASNAME") == QLatin1String("PERSON_STATEMENTSUM.INVOICENO"))
            c.SetFlag("VISIBLEONVIEW", false);
        else if (c.Text("ALIASNAME") == QLatin1String("PERSON_STATEMENTSUM.SOURCENO"))
            c.SetFlag("VISIBLEONVIEW", true);
    }
}

QString TNvxReportConfirmAR::GetReportTitle() { return ArTxt::CAR_TITLE.Text(); }
QString TNvxReportConfirmAR::GetReportDescription() { return ArTxt::CAR_DESC.Text(); }
bool TNvxReportConfirmAR::HasViewRight() const { return CustStmtRight("CUSTOMERR"); }

QString TNvxReportConfirmAR::LayoutFileName(int language)
{
    switch (language) {
    case 0:
        return QStringLiteral("Confirmation of AR.fr3");
    case 1:
        return QStringLiteral("Confirmation of AR (Indonesia).fr3");
    default:
        return {};
    }
}

void TNvxReportConfirmAR::Show()
{
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report"));
    const QString name = LayoutFileName(ReadLanguageSetting());
    LayoutFile = QDir(folder).filePath(name);
    // A layout that is not there is named, rather than a preview that fails somewhere inside.
    if (name.isEmpty() || !QFileInfo(LayoutFile).isFile())
        throw Exception(Format(ArTxt::CAR_LAYOUT_MISSING.Text(), {QDir::toNativeSeparators(LayoutFile)}));
    // A layout that cannot be read (cut short, not a layout) is named with what is wrong in it.
    try {
        TNvxReportFR3::Show();
    } catch (const EReportError& e) {
        throw Exception(Format(ArTxt::CAR_LAYOUT_UNREADABLE.Text(), {QDir::toNativeSeparators(LayoutFile), e.Message()}));
    }
}

void RegisterCustomerStatementReports()
{
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportCustomerStatement>(), &ReportClassOf<TNvxReportConfirmAR>()});
}
