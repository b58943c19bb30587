// Drill-down of the report generator: the drill tags it writes into the columns' scripts, the
// drill a double click runs, the transaction tables of the drill scripts, and the script
// functions the generated report calls.
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/NvReportGeneratorDetail.h"

#include "core/DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportConst.h"
#include "rtl/DateTime.h"
#include "rtl/ResString.h"
#include "core/ComDesc.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>

using namespace NvReportGeneratorDetail;

namespace ReportDrillText {
// A text added here must also be listed in ReportDrillTexts below, because the translation works
// from that list. constinit makes the compiler refuse an entry that would need run-time
// initialisation, so these texts are ready before any dynamic initialiser runs.
constinit TResString TRANS_INUSE{"RPTGEN_TRANS_INUSE", "Material In Used"};
constinit TResString TRANS_PDMR{"RPTGEN_TRANS_PDMR", "Material Release"};
constinit TResString TRANS_PDRES{"RPTGEN_TRANS_PDRES", "Product And Material Result"};
constinit TResString MONTH_1{"RPTGEN_MONTH_1", "January"};
constinit TResString MONTH_2{"RPTGEN_MONTH_2", "February"};
constinit TResString MONTH_3{"RPTGEN_MONTH_3", "March"};
constinit TResString MONTH_4{"RPTGEN_MONTH_4", "April"};
constinit TResString MONTH_5{"RPTGEN_MONTH_5", "May"};
constinit TResString MONTH_6{"RPTGEN_MONTH_6", "June"};
constinit TResString MONTH_7{"RPTGEN_MONTH_7", "July"};
constinit TResString MONTH_8{"RPTGEN_MONTH_8", "August"};
constinit TResString MONTH_9{"RPTGEN_MONTH_9", "September"};
constinit TResString MONTH_10{"RPTGEN_MONTH_10", "October"};
constinit TResString MONTH_11{"RPTGEN_MONTH_11", "November"};
constinit TResString MONTH_12{"RPTGEN_MONTH_12", "December"};

// The message tables translate these texts.
const TResStringGroup ReportDrillTexts{&TRANS_INUSE, &TRANS_PDMR, &TRANS_PDRES, &MONTH_1, &MONTH_2, &MONTH_3, &MONTH_4,
                                       &MONTH_5,     &MONTH_6,    &MONTH_7,     &MONTH_8, &MONTH_9, &MONTH_10, &MONTH_11, &MONTH_12};
} // namespace ReportDrillText

namespace {

// Makes a code from the data comparable with the keys of the page tables: trim takes white space
// of any kind off the ends, then the blanks inside go too, so "AP INV " becomes "APINV". Letter
// case is left alone, and the tables are case-sensitive.
QString WithoutBlanks(const QString& code)
{
    QString c = code.trimmed();
    c.remove(QLatin1Char(' '));
    return c;
}

// A drill line KIND#OPERATOR#VALUE: the third field ends at a third "#".
struct TDrillLine {
    QString Kind, Operator, Value;
    // A field the line does not have comes back as an empty string, since value() does not fail on
    // a short list. "PAGENAME##X" gives an empty operator and the value X, while "A#=#B#C" gives
    // the value B and drops C. Code that needs the rest of a line after a third "#" has to use the
    // line itself.
    static TDrillLine Parse(const QString& line)
    {
        const QStringList parts = line.split(QLatin1Char('#'));
        return {parts.value(0), parts.value(1), parts.value(2)};
    }
};

// A value of the row read into a drill document: escaped for the document's XML and quoted
// as a text literal of the drilled report's filter, inside the script's own string literal.
QString RowValueRead(const QString& fieldRead)
{
    // The innermost replacement runs first: quotes are doubled, then "&" is escaped, then "<" and
    // ">". The "&" has to come before the angle brackets, or the "&" of a fresh "&lt;" would be
    // escaped a second time. In the script '''' is one quote and '''''' is two, so O'Neil & Co is
    // read as O''Neil &amp; Co.
    return QStringLiteral("StringReplace(StringReplace(StringReplace(StringReplace(%1, '''', '''''', [rfReplaceAll]), "
                          "'&', '&amp;', [rfReplaceAll]), '<', '&lt;', [rfReplaceAll]), '>', '&gt;', [rfReplaceAll])")
        .arg(fieldRead);
}

// The number n of a "TABLE_DATAIDn" value (the data list TABLEDATAIDn of the cell's table), 0
// for any other value.
int TableDataNumber(const QString& value)
{
    // The name is searched for inside the value, so the quotes around it do not matter:
    // "'TABLE_DATAID3'" gives 3.
    for (int n = 1; n <= 4; ++n)
        if (value.contains(QStringLiteral("TABLE_DATAID%1").arg(n)))
            return n;
    return 0;
}

QString DayMonthYear(const TDateTime& d)
{
    // Day and month are written without leading zeros, so 5 March 2024 becomes "5/3/2024". The
    // date filters of the report drills below are written through this one function.
    int y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    return QStringLiteral("%1/%2/%3").arg(day).arg(m).arg(y);
}

} // namespace

// ---------------------------------------------------------------- transaction tables

QString TNvReportGenerator::GetTransDrill(const QString& code)
{
    // The key is a transaction's source and type joined, "AR" and "INV" for a sales invoice, and
    // several keys may lead to one page. A code that is not in the table gives an empty page name,
    // and DrillMemo answers an empty page name with false, so such a row simply does not drill.
    static const QHash<QString, QString> pages{
        {QStringLiteral("APINV"), QStringLiteral("TShowPage_PurchaseInvoice")}, {QStringLiteral("CHPUR"), QStringLiteral("TShowPage_PurchaseInvoice")},
        {QStringLiteral("APCHQ"), QStringLiteral("TShowPage_VendorPayment")},   {QStringLiteral("APRCV"), QStringLiteral("TShowPage_ReceiptItem")},
        {QStringLiteral("APORD"), QStringLiteral("TShowPage_PurchaseOrder")},   {QStringLiteral("APRTR"), QStringLiteral("TShowPage_PurchaseReturn")},
        {QStringLiteral("ARINV"), QStringLiteral("TShowPage_SalesInvoice")},    {QStringLiteral("CHSLS"), QStringLiteral("TShowPage_SalesInvoice")},
        {QStringLiteral("ARPMT"), QStringLiteral("TShowPage_CustReceipt")},     {QStringLiteral("ARDLV"), QStringLiteral("TShowPage_DeliveryOrder")},
        {QStringLiteral("ARORD"), QStringLiteral("TShowPage_SalesOrder")},      {QStringLiteral("ARRTR"), QStringLiteral("TShowPage_SalesReturn")},
        {QStringLiteral("GLPMT"), QStringLiteral("TShowPage_OtherPayment")},    {QStringLiteral("GLDPT"), QStringLiteral("TShowPage_OtherDeposit")},
        {QStringLiteral("GLJV"), QStringLiteral("TShowPage_JournalVoucher")},   {QStringLiteral("GLRO"), QStringLiteral("TShowPage_JournalVoucher")},
        {QStringLiteral("FAACQ"), QStringLiteral("TShowPage_FixedAsset")},      {QStringLiteral("FADIS"), QStringLiteral("TShowPage_FixedAsset")},
        {QStringLiteral("FADPR"), QStringLiteral("TShowPage_JournalVoucher")},  {QStringLiteral("PEUGL"), QStringLiteral("TShowPage_JournalVoucher")},
        {QStringLiteral("PEDPR"), QStringLiteral("TShowPage_JournalVoucher")},  {QStringLiteral("PRJOB"), QStringLiteral("TShowPage_JobCosting")},
        {QStringLiteral("ITADJ"), QStringLiteral("TShowPage_InventoryAdjustment")}, {QStringLiteral("INUSE"), QStringLiteral("TShowPage_MatInUsed")},
        {QStringLiteral("PDMR"), QStringLiteral("TShowPage_MaterialRelease")},  {QStringLiteral("PDRES"), QStringLiteral("TShowPage_ProductResult")},
        {QStringLiteral("PEMFG"), QStringLiteral("TShowPage_JournalVoucher")},
    };
    return pages.value(WithoutBlanks(code));
}

QString TNvReportGenerator::GetTransTypeDrill(const QString& code)
{
    // The same lookup by the transaction type alone, with its own set of codes; the keys of the
    // two tables must not be mixed. An unknown type gives an empty name here too.
    static const QHash<QString, QString> pages{
        {QStringLiteral("AV"), QStringLiteral("TShowPage_InventoryAdjustment")}, {QStringLiteral("A"), QStringLiteral("TShowPage_InventoryAdjustment")},
        {QStringLiteral("P"), QStringLiteral("TShowPage_PurchaseInvoice")},      {QStringLiteral("RI"), QStringLiteral("TShowPage_ReceiptItem")},
        {QStringLiteral("D"), QStringLiteral("TShowPage_PurchaseReturn")},       {QStringLiteral("DPI"), QStringLiteral("TShowPage_PurchaseReturn")},
        {QStringLiteral("S"), QStringLiteral("TShowPage_SalesInvoice")},         {QStringLiteral("DO"), QStringLiteral("TShowPage_DeliveryOrder")},
        {QStringLiteral("SD"), QStringLiteral("TShowPage_DeliveryOrder")},
        {QStringLiteral("C"), QStringLiteral("TShowPage_SalesReturn")},          {QStringLiteral("CD"), QStringLiteral("TShowPage_SalesReturn")},
        {QStringLiteral("J"), QStringLiteral("TShowPage_JobCosting")},           {QStringLiteral("IU"), QStringLiteral("TShowPage_MatInUsed")},
        {QStringLiteral("IT"), QStringLiteral("TShowPage_StockTransfer")},       {QStringLiteral("BOM"), QStringLiteral("TShowPage_BOM")},
        {QStringLiteral("WO"), QStringLiteral("TShowPage_WorkOrder")},           {QStringLiteral("WOE"), QStringLiteral("TShowPage_WOExecution")},
        {QStringLiteral("PIC"), QStringLiteral("TShowPage_PersonInCharge")},     {QStringLiteral("MAD"), QStringLiteral("TShowPage_MaterialAdjustment")},
        {QStringLiteral("BMC"), QStringLiteral("TShowPage_ItemGroup")},          {QStringLiteral("CAT"), QStringLiteral("TShowPage_ItemCategory")},
        {QStringLiteral("PRD"), QStringLiteral("TShowPage_ProdDepartment")},     {QStringLiteral("MRT"), QStringLiteral("TShowPage_MaterialRelease")},
        {QStringLiteral("MR"), QStringLiteral("TShowPage_MaterialRelease")},     {QStringLiteral("RG"), QStringLiteral("TShowPage_ProductResult")},
        {QStringLiteral("RM"), QStringLiteral("TShowPage_ProductResult")},       {QStringLiteral("RO"), QStringLiteral("TShowPage_ProductResult")},
        {QStringLiteral("RMA"), QStringLiteral("TShowPage_CustomerClaim")},      {QStringLiteral("AA"), QStringLiteral("TShowPage_ActionActivity")},
    };
    return pages.value(WithoutBlanks(code));
}

QString TNvReportGenerator::GetTransName(const QString& source, const QString& transType)
{
    using namespace ReportConst;
    using namespace ReportDrillText;
    // The table holds pointers and Text() is called at each lookup, so the name is fetched when
    // asked for and not when the table is first built. Some codes that have a page in
    // GetTransDrill, such as GLRO or FADPR, have no name here and give an empty text.
    static const QHash<QString, const TResString*> names{
        {QStringLiteral("APINV"), &STR_APINV}, {QStringLiteral("CHPUR"), &STR_CHPUR}, {QStringLiteral("APCHQ"), &STR_APCHQ},
        {QStringLiteral("APRCV"), &STR_APRCV}, {QStringLiteral("APORD"), &STR_APODR}, {QStringLiteral("APRTR"), &STR_APRTR},
        {QStringLiteral("ARINV"), &STR_ARINV}, {QStringLiteral("CHSLS"), &STR_CHSLS}, {QStringLiteral("ARPMT"), &STR_ARPMT},
        {QStringLiteral("ARDLV"), &STR_ARDLV}, {QStringLiteral("ARORD"), &STR_ARODR}, {QStringLiteral("ARRTR"), &STR_ARRTR},
        {QStringLiteral("GLPMT"), &STR_GLPMT}, {QStringLiteral("GLDPT"), &STR_GLDPT}, {QStringLiteral("GLJV"), &STR_GLJV},
        {QStringLiteral("FAACQ"), &STR_FAACQ}, {QStringLiteral("FADIS"), &STR_FADIS}, {QStringLiteral("PRJOB"), &STR_PRJOB},
        {QStringLiteral("ITADJ"), &STR_ITADJ}, {QStringLiteral("INUSE"), &TRANS_INUSE}, {QStringLiteral("PDMR"), &TRANS_PDMR},
        {QStringLiteral("PDRES"), &TRANS_PDRES},
    };
    // Source and type may come apart or already joined in the first argument, as the script's
    // transaction table passes them; both ways end in the same key.
    QString code = source + transType;
    code.remove(QLatin1Char(' '));
    const TResString* name = names.value(code);
    return name ? name->Text() : QString();
}

QString TNvReportGenerator::GetMonthDesc(int month)
{
    using namespace ReportDrillText;
    static const TResString* const months[] = {&MONTH_1, &MONTH_2, &MONTH_3, &MONTH_4, &MONTH_5,  &MONTH_6,
                                               &MONTH_7, &MONTH_8, &MONTH_9, &MONTH_10, &MONTH_11, &MONTH_12};
    // Months count from 1 and the array from 0. A month outside 1 to 12 gives an empty text
    // instead of a read past the array.
    return month >= 1 && month <= 12 ? months[month - 1]->Text() : QString();
}

bool TNvReportGenerator::IsNumberText(const QString& text)
{
    bool ok = false;
    // The text is read with a decimal point first and, if that fails, once more with the separator
    // of the format settings turned into a point. With a comma as separator "12,5" passes on the
    // second reading. An empty text is no number.
    QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        QString(text.trimmed()).replace(FormatSettings().DecimalSeparator, QLatin1Char('.')).toDouble(&ok);
    return ok;
}

// ---------------------------------------------------------------- drill tags

void TNvReportGenerator::AddModuleDrillTags(const TRptNode& column, const QString& pageName, int keyColumn, const QStringList& drillList)
{
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    // A piece of script, not a value: it is evaluated for the row being printed, so each printed
    // memo carries the key of its own record. For key column 3 it reads PRIMARYKEYVALUE_3 of the
    // master band's dataset.
    const QString record = QStringLiteral("TfrxIBXQuery(%1.DataSet).FieldByName('PRIMARYKEYVALUE_%2').AsString").arg(MasterName).arg(keyColumn);
    const QString prefix = QStringLiteral("TfrxMemoView(Sender).TagStr := ");
    // The page is known now and stands inside the script's string literal, hence the doubled
    // quotes. Page and record go into one arg call, which fills both places in a single pass, so a
    // "%2" within the page name would not be taken for a placeholder.
    const auto fixedPage = [&](const QString& page) -> QString {
        return prefix
            + QStringLiteral("'<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE><PAGENAME>%1</PAGENAME><RELATIONID>'+%2+'</RELATIONID></RELATEDPAGE>';")
                  .arg(Doubled(page), record);
    };
    // Here the page depends on the row: the script calls the named function with the field's value
    // while printing. The IIF hands over an empty text in place of NULL, and the empty page name
    // that results makes the double click do nothing.
    const auto pageOfRow = [&](const QString& function, const QString& value) -> QString {
        return prefix
            + QStringLiteral("'<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE><PAGENAME>'+%1(IIF(%2 <> NULL, %2,''))+'</PAGENAME><RELATIONID>'+%3+'</RELATIONID></RELATEDPAGE>';")
                  .arg(function, value, record);
    };
    // The list is a handle into the column's element, so the lines added through it land in the
    // definition although the variable is const.
    const TRptList list = column.List("TAGSTRDRILLREPORT");
    // Without drill lines the column gets a single tag, the given page with the row's key.
    if (drillList.isEmpty()) {
        list.AddLine(fixedPage(pageName));
        return;
    }
    for (const QString& line : drillList) {
        // A line without "#" is script text and is copied as it stands. Tags and script lines keep
        // the order of the drill list, so a condition line still governs the tag that follows it.
        // A line with "#" of a kind not handled below is left out.
        if (!line.contains(QLatin1Char('#'))) {
            list.AddLine(line);
            continue;
        }
        const TDrillLine d = TDrillLine::Parse(line);
        if (d.Kind == QLatin1String("PAGENAME"))
            list.AddLine(fixedPage(d.Value));
        else if (d.Kind == QLatin1String("TRANSACTION"))
            list.AddLine(pageOfRow(QStringLiteral("GetTransDrill"), d.Value));
        else if (d.Kind == QLatin1String("TRANSTYPE"))
            list.AddLine(pageOfRow(QStringLiteral("GetTransTypeDrill"), d.Value));
    }
}

// Turns drill lines into script assignments that open another report with filters, groups and
// columns. The lines gather in filters until a plain script line or the end of the list closes the
// tag. With a column, the tags are written into its TAGSTRDRILLREPORT; without one, as for the
// cross-tab, the caller gets the result only through the return value. cell chooses which memo
// variable the script assigns to.
QString TNvReportGenerator::BuildReportDrillTag(const TRptNode& column, const QStringList& drillList, bool cell)
{
    const QString prefix = cell ? QStringLiteral("Memo.TagStr := ") : QStringLiteral("TfrxMemoView(Sender).TagStr := ");
    // The period of the report, the first of the month for the first date of each range.
    QString base;
    // All four dates go into the base that each tag starts from. Dates 1 and 3 move to the first
    // of their month, so 17/5/2024 is written as 1/5/2024, while 2 and 4 stay as they are.
    for (int i = 1; i <= 4; ++i) {
        const char* name = i == 1 ? "PARAMDATE1" : i == 2 ? "PARAMDATE2" : i == 3 ? "PARAMDATE3" : "PARAMDATE4";
        TDateTime d = FDefinition.Date(name);
        if (i == 1 || i == 3) {
            int y = 0, m = 0, day = 0;
            DecodeDate(d, y, m, day);
            d = EncodeDate(y, m, 1);
        }
        base += QStringLiteral("<FILTERS><FILTERLINE>%1#=#%2</FILTERLINE></FILTERS>").arg(QLatin1String(name), DayMonthYear(d));
    }
    // A tag counts as filled once filters differs from base. A PAGENAME line sets only page, so by
    // itself it makes no tag.
    QString filters = base, page, tag;
    // page is doubled here but filters is not: its parts are already in script form, and some of
    // them close the literal to splice in an expression. Whatever is added to filters must
    // therefore have its own quotes doubled beforehand. Both variables are captured by reference
    // and read as they are at the time of the call.
    const auto makeTag = [&]() -> QString {
        return prefix
            + QStringLiteral("'<RELATEDPAGE><DRILLTYPE>REPORTDRILL</DRILLTYPE><PAGENAME>%1</PAGENAME><RELATIONID></RELATIONID>%2</RELATEDPAGE>';")
                  .arg(Doubled(page), filters);
    };
    // Finds the related table whose alias equals, letter for letter, the part of the column's name
    // before the dot. A null column, a name without a dot or an unknown alias gives a null node,
    // and the branches that ask for the table then skip their line.
    const auto tableOf = [&]() -> TRptNode {
        const QString part = column ? TablePart(column.Text("ALIASNAME")) : QString();
        const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            if (!part.isEmpty() && tables[i].Text("ALIASTABLENAME") == part)
                return tables[i];
        return {};
    };
    for (const QString& line : drillList) {
        if (!line.contains(QLatin1Char('#'))) {
            // A plain script line ends the tag gathered so far, which has to be written before the
            // line itself to keep their order.
            if (filters != base) {
                tag = makeTag();
                if (column)
                    column.List("TAGSTRDRILLREPORT").AddLine(tag);
            }
            if (column)
                column.List("TAGSTRDRILLREPORT").AddLine(line);
            // Only the filters start afresh; page stays, so the tags after a script line go to the
            // same report until another PAGENAME line comes.
            filters = base;
            continue;
        }
        const TDrillLine d = TDrillLine::Parse(line);
        // Both end up inside the script's string literal, so their quotes are doubled once for all
        // the branches below.
        const QString kind = Doubled(d.Kind), op = Doubled(d.Operator);
        if (d.Kind == QLatin1String("PAGENAME")) {
            page = d.Value;
        } else if (d.Kind == QLatin1String("GROUP")) {
            filters += QStringLiteral("<GROUPS><GROUPLINE>%1</GROUPLINE><SHOWGROUPHEADER>YES</SHOWGROUPHEADER></GROUPS>").arg(Doubled(d.Value));
        } else if (d.Kind == QLatin1String("COLUMN")) {
            filters += QStringLiteral("<COLUMNS><COLUMNLINE>%1</COLUMNLINE><VISIBLEONVIEW>YES</VISIBLEONVIEW></COLUMNS>").arg(Doubled(d.Value));
        } else if (d.Operator.isEmpty() && !d.Value.isEmpty()) {
            // A ready condition (or a connector of conditions) of the drilled report.
            filters += QStringLiteral("<FILTERS><FILTERLINE>%1</FILTERLINE></FILTERS>").arg(line);
        } else if (d.Value.isEmpty()) {
            continue;
        } else if (UsedColumnNames.contains(d.Value, Qt::CaseInsensitive) || d.Value.contains(QLatin1Char('.'))) {
            // The value names a column, and the number that comes back is the n of its
            // COLUMNVALUE_n field, which the script reads from the row.
            const int k = EnsureUsedColumn(d.Value);
            const QString read = QStringLiteral("TfrxIBXQuery(%1.DataSet).FieldByName('COLUMNVALUE_%2').AsString").arg(MasterName).arg(k);
            // In ''' the first two quotes are one quote character of the text and the third closes
            // the literal; after the expression the order is reversed. With O'Neil in the row, a
            // line NAME#=#A.NAME arrives in the tag as NAME#=#'O''Neil'.
            filters += QStringLiteral("<FILTERS><FILTERLINE>%1#%2#'''+%3+'''</FILTERLINE></FILTERS>").arg(kind, op, RowValueRead(read));
        } else if (d.Value.contains(QLatin1String("CURR_PARAMDATE"))) {
            // The value has to be the whole quoted name, such as 'CURR_PARAMDATE1'. The
            // definition's date is written unchanged here, without the move to the first of the
            // month that the base makes for dates 1 and 3.
            for (int i = 1; i <= 4; ++i)
                if (d.Value == QStringLiteral("'CURR_PARAMDATE%1'").arg(i))
                    filters += QStringLiteral("<FILTERS><FILTERLINE>%1#%2#%3</FILTERLINE></FILTERS>")
                                   .arg(kind, op, DayMonthYear(FDefinition.Date(i == 1 ? "PARAMDATE1" : i == 2 ? "PARAMDATE2" : i == 3 ? "PARAMDATE3" : "PARAMDATE4")));
        } else if (d.Value.contains(QLatin1String("TABLE_PARAMDATE"))) {
            const TRptNode t = tableOf();
            if (!t)
                continue;
            TDateTime date;
            // Cleared for a name that none of the cases knows, so that the unset date is never
            // written as a filter.
            bool known = true;
            int y = 0, m = 0, day = 0;
            if (d.Value == QLatin1String("'TABLE_PARAMDATE1'")) {
                date = t.Date("TABLEPARAMDATE1");
            } else if (d.Value == QLatin1String("'TABLE_PARAMDATE2'")) {
                date = t.Date("TABLEPARAMDATE2");
            } else if (d.Value == QLatin1String("'FIRSTDATE_TABLE_PARAMDATE1'") || d.Value == QLatin1String("'FIRSTDATE_TABLE_PARAMDATE2'")) {
                // FIRSTDATE means 1 January of the date's year and FIRSTDATEMONTH the first of its
                // month: from 17/5/2024 the former gives 1/1/2024 and the latter 1/5/2024.
                DecodeDate(t.Date(d.Value.contains(QLatin1String("PARAMDATE1")) ? "TABLEPARAMDATE1" : "TABLEPARAMDATE2"), y, m, day);
                date = EncodeDate(y, 1, 1);
            } else if (d.Value == QLatin1String("'FIRSTDATEMONTH_TABLE_PARAMDATE1'")) {
                DecodeDate(t.Date("TABLEPARAMDATE1"), y, m, day);
                date = EncodeDate(y, m, 1);
            } else {
                known = false;
            }
            if (known)
                filters += QStringLiteral("<FILTERS><FILTERLINE>%1#%2#%3</FILTERLINE></FILTERS>").arg(kind, op, DayMonthYear(date));
        } else if (const int n = TableDataNumber(d.Value); n > 0) {
            const TRptNode t = tableOf();
            if (!t)
                continue;
            const QByteArray element = QByteArrayLiteral("TABLEDATAID") + QByteArray::number(n);
            const QString data = t.Text(element.constData());
            // This one entry is no name to search for. The four quotes of the script literal
            // become two in the tag, so the drilled report compares the column with an empty text.
            if (data == QLatin1String("(''Unclassified'')"))
                filters += QStringLiteral("<FILTERS><FILTERLINE>%1#LIKE#''''</FILTERLINE></FILTERS>").arg(kind);
            else if (!data.isEmpty())
                // The list is kept with its quotes doubled: one level goes, so that each name is one
                // literal of the drilled report's filter.
                filters += QStringLiteral("<FILTERS><FILTERLINE>%1#%2#%3</FILTERLINE></FILTERS>")
                               .arg(kind, op, Doubled(QString(data).replace(QLatin1String("''"), QLatin1String("'"))));
        } else if (d.Value.startsWith(QLatin1String("('")) || IsNumberText(d.Value)) {
            // A list written as a script literal ("(''16'')") loses one level of its quotes, so
            // that the drilled report reads ('16').
            QString list = d.Value;
            // Both ends must show the doubled quotes before a level is taken off; a list that
            // already reads ('16') and a plain number stay as they are. The doubling on the next
            // line is for the script's literal and is undone when the script runs.
            if (list.startsWith(QLatin1String("(''")) && list.endsWith(QLatin1String("'')")))
                list.replace(QLatin1String("''"), QLatin1String("'"));
            filters += QStringLiteral("<FILTERS><FILTERLINE>%1#%2#%3</FILTERLINE></FILTERS>").arg(kind, op, Doubled(list));
        } else if (d.Value.size() > 6 && d.Value.startsWith(QLatin1String("''+")) && d.Value.endsWith(QLatin1String("+''"))) {
            // A value the script gives for the printed cell (the cross-tab's row and column values).
            const QString expression = d.Value.mid(3, d.Value.size() - 6);
            // The three characters at each end are cut off, so ''+VarToStr(RowValues[0])+'' leaves
            // VarToStr(RowValues[0]), which the script evaluates for the cell. The size test above
            // ensures that something is left between them.
            filters += QStringLiteral("<FILTERS><FILTERLINE>%1#%2#'''+%3+'''</FILTERLINE></FILTERS>").arg(kind, op, RowValueRead(expression));
        } else {
            // Any other value is a text: one quoted literal of the drilled report's filter.
            QString text = d.Value;
            // Quotes already around the text come off first, so that Quote does not add a second
            // pair. 'O''Neil' becomes O'Neil, Quote makes it 'O''Neil' again, and Doubled readies
            // that for the script's literal. A text given without quotes takes the same way from
            // Quote on.
            if (text.size() >= 2 && text.startsWith(QLatin1Char('\'')) && text.endsWith(QLatin1Char('\'')))
                text = text.mid(1, text.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
            filters += QStringLiteral("<FILTERS><FILTERLINE>%1#%2#%3</FILTERLINE></FILTERS>").arg(kind, op, Doubled(Quote(text)));
        }
    }
    if (filters != base)
        tag = makeTag();
    if (column && column.List("TAGSTRDRILLREPORT").Count() == 0 && !tag.isEmpty())
        column.List("TAGSTRDRILLREPORT").AddLine(tag);
    // The last tag made, or an empty text when no line added anything to the base.
    return tag;
}

// Builds the drill of an analysis cell as lines of the same KIND#OPERATOR#VALUE form and lets
// BuildReportDrillTag turn them into script. The target is the report's own class, narrowed to the
// row and column values of the cell, with the axis fields as groups and the content fields as
// columns.
QString TNvReportGenerator::BuildCrossTabDrillTag()
{
    QStringList lines;
    // The two "#" leave the operator empty, which puts the class name into the third field, where
    // the parser looks for the value.
    lines << QStringLiteral("PAGENAME##%1").arg(FDefinition.Text("REPORTCLASSNAME"));
    const TRptList cols = UsedColumns().List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    // An empty operator makes each of these a ready condition, and that branch puts the whole line
    // into the tag without doubling its quotes, so they are doubled here. As the line is taken
    // whole, a "#" inside the condition is kept.
    for (int i = 0; i < int(colsNodes.size()); ++i)
        for (const QString& f : colsNodes[i].List("FILTERS").Lines())
            lines << QStringLiteral("%1##%2").arg(colsNodes[i].Text("ALIASNAME"), Doubled(f));
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    const auto axis = [&](const TRptList& fields, const char* values) {
        for (int i = 0; i < fields.Count(); ++i) {
            // The index counts all fields of the axis, including those skipped for having no used
            // column, so that RowValues[i] and ColumnValues[i] still belong to field i.
            const TRptNode c = FindUsedColumn(fields[i].Text("ALIASNAME"));
            if (!c)
                continue;
            // Kinds 3 and 4 are dates and are compared with "="; other kinds use LIKE.
            const bool date = c.Integer("DATATYPE") == 3 || c.Integer("DATATYPE") == 4;
            lines << QStringLiteral("%1#%2#''+VarToStr(%3[%4])+''")
                         .arg(c.Text("ALIASNAME"), date ? QStringLiteral("=") : QStringLiteral("LIKE"), QLatin1String(values))
                         .arg(i);
        }
    };
    axis(af.Child("VERTICALOPTION").List("ALIASNAMES"), "RowValues");
    axis(af.Child("HORIZONTALOPTION").List("ALIASNAMES"), "ColumnValues");
    const int option = FDefinition.Integer("OPTIONPARAMDATE");
    // Options 0, 1 and 2 stand for one, two and four dates; any other option passes none. Option 1
    // writes the lines for PARAMDATE1 and PARAMDATE2, with the value quoted as BuildReportDrillTag
    // expects it.
    const int dates = option == 0 ? 1 : option == 1 ? 2 : option == 2 ? 4 : 0;
    for (int i = 1; i <= dates; ++i)
        lines << QStringLiteral("PARAMDATE%1#=#'CURR_PARAMDATE%1'").arg(i);
    // The vertical fields come before the horizontal ones, and that is the order of the groups in
    // the tag. A name that is no used column is left out.
    for (const char* option : {"VERTICALOPTION", "HORIZONTALOPTION"})
        for (const QString& name : AliasNamesOf(af.Child(option).List("ALIASNAMES")))
            if (UsedColumnNames.contains(name, Qt::CaseInsensitive))
                lines << QStringLiteral("GROUP##%1").arg(name);
    for (const QString& name : AliasNamesOf(af.List("CONTENTFIELDS")))
        if (UsedColumnNames.contains(name, Qt::CaseInsensitive))
            lines << QStringLiteral("COLUMN##%1").arg(name);
    return BuildReportDrillTag(TRptNode(), lines, true);
}

// ---------------------------------------------------------------- executing a drill

bool TNvReportGenerator::DrillMemo(const QString& tagText)
{
    // False tells the caller that nothing was opened: the text is no drill tag, it names no usable
    // page, or there is no page registry.
    if (!tagText.contains(QLatin1String("<RELATEDPAGE>")))
        return false;
    TRelatedPageDocument doc = TRelatedPageDocument::FromDrillText(tagText);
    const TRptNode page = doc.Root();
    QString pageName = page.Text("PAGENAME");
    const QString relationID = page.Text("RELATIONID");
    // A tag without a record key can only open a report, so its page must be a registered report
    // class. With a key, any page name that is not empty goes on.
    if (relationID.isEmpty() && !ReportClassRegistry().FindReportClass(pageName))
        return false;
    if (pageName.isEmpty())
        return false;
    // The number is needed only for the voucher query. A key that is no integer skips that query
    // and still reaches the page as text.
    bool isInt = false;
    const int id = relationID.toInt(&isInt);
    TIBDatabase* db = Database ? Database : GetIBDatabase();
    if (isInt && pageName == QLatin1String("TShowPage_JournalVoucher") && db) {
        // An other payment or deposit is kept as a journal voucher; it opens in its own window.
        TIBTransaction tr;
        // A short transaction of its own, read committed, sees what is committed at the moment of
        // the double click, not the state the report was read from; with rec_version and nowait it
        // does not wait for other users' changes.
        tr.SetDefaultDatabase(db);
        tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select Source, TransType from JV where JVID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecQuery();
        // Only a voucher of source GL with type PMT or DPT changes the page, in line with GLPMT
        // and GLDPT in GetTransDrill. A voucher that is not found or has another type stays with
        // the journal voucher page.
        if (!q.Eof() && q.Fields(0).AsString().trimmed() == QLatin1String("GL")) {
            const QString type = q.Fields(1).AsString().trimmed();
            if (type == QLatin1String("PMT"))
                pageName = QStringLiteral("TShowPage_OtherPayment");
            else if (type == QLatin1String("DPT"))
                pageName = QStringLiteral("TShowPage_OtherDeposit");
        }
        // The query is closed before the transaction it reads in ends. Nothing was written, so a
        // rollback is enough.
        q.Close();
        tr.Rollback();
    }
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return false;
    // The registry is shared, and groups and columns are appended to its lists below, so the
    // parameters of an earlier drill have to go first. Everything must be set before ShowPage,
    // which is the last call.
    registry->ClearParams();
    registry->Filters() = page.List("FILTERS").Lines();
    const TRptList groups = page.List("GROUPS");
    for (int i = 0; i < groups.Count(); ++i) {
        TReportDrillGroup g;
        g.GroupLine = groups[i].Text("GROUPLINE");
        g.ShowGroupHeader = groups[i].Flag("SHOWGROUPHEADER");
        g.ShowGroupFooter = groups[i].Flag("SHOWGROUPFOOTER");
        // Anything but DESC, whatever its letter case or surrounding blanks, leaves the group
        // ascending.
        g.Descending = groups[i].Text("GROUPORDER").trimmed().toUpper() == QLatin1String("DESC");
        registry->Groups().push_back(g);
    }
    const TRptList columns = page.List("COLUMNS");
    for (int i = 0; i < columns.Count(); ++i) {
        TReportDrillColumn c;
        c.ColumnLine = columns[i].Text("COLUMNLINE");
        c.VisibleOnView = columns[i].Flag("VISIBLEONVIEW");
        registry->Columns().push_back(c);
    }
    registry->SetPlainLayout(1);
    // The key is passed as the text it came as, so keys that are no integers work too.
    if (!relationID.isEmpty())
        registry->SetIDText(relationID);
    registry->ShowPage(pageName);
    return true;
}

// ---------------------------------------------------------------- script functions

void TNvReportGenerator::RegisterScriptFunctions()
{
    FFunctions.RegisterScriptFunctions(*Report);
    // Remembers which report object the functions were registered with.
    FFunctionsReport = Report;
    // The pointer is captured as a QPointer, which turns null when the database component is
    // deleted, so a later call gets no transaction instead of a dangling one.
    FFunctions.ReportSnapshot = [database = QPointer<TfrxNvIBDatabase>(FDatabase)]() -> TIBTransaction* {
        if (!database)
            return nullptr;
        TIBTransaction* tr = database->Transaction();
        // A transaction that has not been started is reported as none, so the functions are not
        // given one they cannot read in.
        return tr->InTransaction() ? tr : nullptr;
    };
    // A drill or a sort asked for by the report's script runs once the script has returned: the
    // report it opens, or the bands it makes again, never run inside the running script.
    const std::weak_ptr<int> alive = FAlive;
    // The call is queued on the application object, so Qt does not drop it when the generator is
    // destroyed first. The weak pointer covers that case: once FAlive is gone, this is not
    // touched. The tag is captured by value because the reference ends with the script's call,
    // long before the queued call runs.
    FFunctions.OnDrillMemo = [this, alive](const QString& tag) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive, tag] {
                if (!alive.expired())
                    RunGuarded([&] { DrillMemo(tag); });
            },
            Qt::QueuedConnection);
    };
    // Queued and guarded in the same way as the drill; sorting inside the running script would
    // rebuild the very bands it is working on.
    FFunctions.OnSortTheColumn = [this, alive](const QString& tag) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive, tag] {
                if (!alive.expired())
                    RunGuarded([&] { SortTheColumn(tag); });
            },
            Qt::QueuedConnection);
    };
    // One entry for three lookups: table 1 gives the page by source and type, table 2 the page by
    // type alone, and any other number the transaction's name.
    FFunctions.TransactionTable = [](int table, const QString& code) -> QString {
        switch (table) {
        case 1: return GetTransDrill(code);
        case 2: return GetTransTypeDrill(code);
        default: {
            // The source and type arrive joined.
            return GetTransName(code, QString());
        }
        }
    };
    FFunctions.DescribeCommission = [](TIBSQL& q, int commissionID) { return TComDesc().GetDescription(q, commissionID); };
}
