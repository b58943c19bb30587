/*
 * Builds the definitions of the two exchange-difference reports and checks their date parameters
 * when the related tables are prepared. Both definitions start from TNvxReport's, drop the
 * inherited tables and groups, and join a detail procedure whose arguments are the names of report
 * parameters. Columns, groups and totals are then written into the tree that Definition() returns.
 * The order of the calls is part of the result: tables are joined and groups are nested in the
 * order they are added. The two PrepareRelatedTables methods run the ledger base first and then
 * test the range, one by month and one through the shared ledger check.
 */
#include "reports/ledger/ExchangeReports.h"

#include "reports/ledger/JournalReportText.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/ledger/LedgerReports.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace JTxt = JournalReportText;

namespace {

// A fresh list of groups: the base's are dropped first.
TRptNode ExchangeRptGroup(TNvxReport& report, const char* alias, bool header, bool footer)
{
    // Both reports sort their groups ascending. With header and footer both false, as for the date
    // groups, a group prints no band of its own and serves to order the rows inside the groups
    // added before it.
    return report.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), header, footer, false, false, QString(), QString());
}

void ExchangeRptTotal(const TRptNode& root, const TResString& title)
{
    // The report's own title is set into the TOTAL_OF pattern, so the grand total line follows a
    // change of either text.
    root.Child("REPORTGRANDTOTAL").SetText("GRANDTOTALDESC", Format(JTxt::TOTAL_OF.Text(), {title.Text()}));
}

} // namespace

// ------------------------------------------------------------------ unrealized

QString TNvxReportUnRealizeGainLoss::GetReportTitle()
{
    return JTxt::UGL_TITLE.Text();
}

QString TNvxReportUnRealizeGainLoss::GetReportDescription()
{
    return JTxt::UGL_DESC.Text();
}

void TNvxReportUnRealizeGainLoss::DefineReport()
{
    // This calls TNvxReport directly, so any definition step of the nearer base
    // TNvxReportGeneralLedger is passed over, although PrepareRelatedTables below does go through
    // that base.
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    // The argument list comes out as (PARAMMONTH1, PARAMYEAR1, PARAMMONTH2, PARAMYEAR2), month
    // before year. The procedure takes its arguments by position, so the order must stay.
    AddRelatedTable(QStringLiteral("GET_UNREALIZEDETAIL"), QString(), QString(),
                    Format(QStringLiteral("(%s, %s, %s, %s)"), {QStringLiteral("PARAMMONTH1"), QStringLiteral("PARAMYEAR1"),
                                                                QStringLiteral("PARAMMONTH2"), QStringLiteral("PARAMYEAR2")}));
    // A null Title keeps the caption that the query object gave the column, and a Width of 0 keeps
    // its default width. An alias such as GET_UNREALIZEDETAIL_GLACCOUNT.ACCOUNTNAME reaches
    // through the lookup column GLACCOUNT to a field of the account.
    const struct {
        const char* Alias;
        int Width;
        const TResString* Title;
    } columns[] = {{"GET_UNREALIZEDETAIL_GLACCOUNT.ACCOUNTNAME", 130, &JTxt::CAP_ACCOUNT_NAME},
                   {"GET_UNREALIZEDETAIL_INVOICEID.GLPERIOD", 43, &JTxt::CAP_PERIOD},
                   {"GET_UNREALIZEDETAIL_INVOICEID.GLYEAR", 40, &JTxt::CAP_YEAR},
                   {"GET_UNREALIZEDETAIL.GLAMOUNT", 0, nullptr},
                   {"GET_UNREALIZEDETAIL.AMTBASEBEFOREPE", 0, nullptr},
                   {"GET_UNREALIZEDETAIL.RATEONPE", 0, nullptr},
                   {"GET_UNREALIZEDETAIL.AMTBASEONPE", 0, nullptr},
                   {"GET_UNREALIZEDETAIL.GAINLOSS", 0, nullptr}};
    for (const auto& c : columns) {
        const TRptNode n = c.Title ? AddUsedColumnTitled(QLatin1String(c.Alias), c.Title->Text(), true)
                                   : AddUsedColumn(QLatin1String(c.Alias), true);
        if (c.Width > 0)
            n.SetInteger("WIDTH", c.Width);
    }
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    // The three totals are added between this group and the date group. AddGroupColumnTotal is
    // given no group, so its calls must keep their place in the sequence.
    ExchangeRptGroup(*this, "GET_UNREALIZEDETAIL_CURRENCYID.CURRENCYNAME", true, true);
    for (const char* alias : {"GET_UNREALIZEDETAIL.AMTBASEBEFOREPE", "GET_UNREALIZEDETAIL.AMTBASEONPE", "GET_UNREALIZEDETAIL.GAINLOSS"})
        AddGroupColumnTotal(QLatin1String(alias));
    ExchangeRptGroup(*this, "GET_UNREALIZEDETAIL_INVOICEID.TRANSDATE", false, false);
    root.SetInteger("OPTIONPARAMDATE", 4);
    ExchangeRptTotal(root, JTxt::UGL_TITLE);
    root.Child("COLUMHEADER").SetFlag("WORDWRAP", true);
}

void TNvxReportUnRealizeGainLoss::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportGeneralLedger::PrepareRelatedTables(root);
    // A range of months: its last month may not come before its first.
    const TDateTime from = root.Date("PARAMDATE1");
    const TDateTime to = root.Date("PARAMDATE2");
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    DecodeDate(from, y1, m1, d1);
    DecodeDate(to, y2, m2, d2);
    // Months are counted as year * 12 + month, so the day plays no part. November 2023 to January
    // 2024 gives 24287 and 24289 and passes; 31 March to 1 March of one year gives equal counts
    // and passes too; March to February throws.
    if (y2 * 12 + m2 < y1 * 12 + m1)
        throw Exception(Format(ReportFrameworkText::DATES_REVERSED.Text(), {DateToStr(to), DateToStr(from)}));
}

// ------------------------------------------------------------------ realized

QString TNvxReportRealizeGainLoss::GetReportTitle()
{
    return JTxt::RGL_TITLE.Text();
}

QString TNvxReportRealizeGainLoss::GetReportDescription()
{
    return JTxt::RGL_DESC.Text();
}

void TNvxReportRealizeGainLoss::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    AddRelatedTable(QStringLiteral("GET_REALIZEDETAIL"), QString(), QString(),
                    Format(QStringLiteral("(%s, %s)"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    // The join refers to GET_REALIZEDETAIL.PAYMENTDATE, so this table has to be added after
    // GET_REALIZEDETAIL.
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(GET_REALIZEDETAIL.PAYMENTDATE, %s, %s) ON GET_REALIZEDETAIL.PAYMENTDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                           {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    for (const char* alias : {"GET_REALIZEDETAIL.FORMNO", "GET_REALIZEDETAIL.CHEQUENO", "GET_REALIZEDETAIL.PAYMENTDATE"})
        AddUsedColumn(QLatin1String(alias), true);
    // Offered in the report format, not printed until shown there.
    for (const char* alias : {"GET_REALIZEDETAIL.INVOICERATE", "GET_REALIZEDETAIL.PAIDRATE", "GET_REALIZEDETAIL.PRIMEPAID"})
        AddUsedColumn(QLatin1String(alias), true).SetFlag("VISIBLEONVIEW", false);
    for (const char* alias : {"GET_REALIZEDETAIL.PAYMENTBYINVRATE", "GET_REALIZEDETAIL.PAYMENTBYPAIDRATE", "GET_REALIZEDETAIL.REALIZEGAINLOSS"})
        AddUsedColumn(QLatin1String(alias), true);
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    ExchangeRptGroup(*this, "GET_REALIZEDETAIL_CURRENCYID.CURRENCYNAME", true, true);
    // Settlement kinds are nested inside the currency, and the payment date added last orders the
    // rows inside a kind.
    ExchangeRptGroup(*this, "GET_REALIZEDETAIL.DETAILTYPE", true, true);
    for (const char* alias : {"GET_REALIZEDETAIL.PAYMENTBYINVRATE", "GET_REALIZEDETAIL.PAYMENTBYPAIDRATE", "GET_REALIZEDETAIL.REALIZEGAINLOSS"})
        AddGroupColumnTotal(QLatin1String(alias));
    ExchangeRptGroup(*this, "GET_REALIZEDETAIL.PAYMENTDATE", false, false);
    root.SetInteger("OPTIONPARAMDATE", 1);
    ExchangeRptTotal(root, JTxt::RGL_TITLE);
}

void TNvxReportRealizeGainLoss::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReportGeneralLedger::PrepareRelatedTables(root);
    // The realized report passes real dates to its procedure, so it uses the shared date check and
    // not the month comparison of the unrealized report.
    CheckLedgerReportDates(root);
}
