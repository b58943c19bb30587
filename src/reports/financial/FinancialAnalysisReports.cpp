/*
 * Builds four yearly or date-range financial statements and two ratio lists printed from fixed
 * layouts. For a statement, a query object names the columns of one procedure, their captions,
 * coded values and print scripts, and the report class refers to that procedure and its columns by
 * the same text names, so a rename has to be made on both sides. DefineReport writes the tables,
 * columns and groups into the definition tree; PrepareRelatedTables and RemoveExcludedColumns then
 * work on the tree they are handed. In the three one-year statements PARAMDATE1 of that tree is
 * the shared state: its year becomes the procedure's argument and the source of titles, line texts
 * and drill dates. The ratio lists take no part in this: they check the right, find the layout
 * file for the current language and hand over to the preview.
 */
#include "reports/financial/FinancialAnalysisReports.h"

#include "core/UserPrivilage.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySettings.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/financial/FinancialAnalysisText.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>

namespace FATxt = FinancialAnalysisText;

// The parent named here must match the base class in the declaration; these four are the same
// classes that RegisterFinancialAnalysisReports puts into the object registry.
NV_IMPLEMENT_CLASS(TNvObjRS_Main, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjRS_Main>, {})
NV_IMPLEMENT_CLASS(TNvObjVIEW_FinanRatio, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjVIEW_FinanRatio>, {})
NV_IMPLEMENT_CLASS(TNvObjVIEW_FinanHigh, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjVIEW_FinanHigh>, {})
NV_IMPLEMENT_CLASS(TNvObjCHANGE_EQUITY, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjCHANGE_EQUITY>, {})

namespace {

// One row of a query object's column table. The property is borrowed from the object being
// defined, and the column name is a literal read as Latin-1, so it has to stay plain ASCII.
struct YearColumn {
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width;
};

// Takes the columns as a braced list so that a DefineFields can state them as one table. The list
// lives only for the call; the property pointers outlive it because they are members of the
// calling object.
void YearColumns(std::initializer_list<YearColumn> columns)
{
    for (const YearColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// The emphasis of the statement's lines: the net-income heading and the totals bold.
QStringList RetainedBoldScript()
{
    return {QStringLiteral("TfrxMemoView(Sender).Font.Style := 0;"),
            QStringLiteral("IF (RS_MAIN.LINETYPE = 1) or (RS_MAIN.LINETYPE = 14) or (RS_MAIN.LINETYPE = 16) or (RS_MAIN.LINETYPE = 17) then"),
            QStringLiteral("TfrxMemoView(Sender).Font.Style := fsBold;")};
}

// The year alone of a date, for example 2024 for 17 March 2024. The month and day are decoded as
// well because DecodeDate hands back the three together.
int YearOf(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    return y;
}

// Every statement of the year reads one procedure of the year of its first date.
void DefineYearStatement(TNvxReport& report, const QString& procedure, const QString& order)
{
    const TRptNode root = report.Definition();
    root.SetInteger("OPTIONPARAMDATE", 5);
    // The default dates must be in place before the next line reads PARAMDATE1, since its year
    // goes into the procedure's argument text. With a first date in 2024 the argument becomes
    // "(2024)". PrepareRelatedTables writes this text again through BindYear, so the value set
    // here is just the starting one.
    report.SetDefaultParamDates();
    report.AddRelatedTable(procedure, order, QString(), Format(QStringLiteral("(%d)"), {YearOf(root.Date("PARAMDATE1"))}));
}

// The year of a changed first date reaches the procedure. No statement layout is bound.
void BindYear(const TRptNode& root)
{
    // Touches the first related table alone, which is the procedure added by DefineYearStatement
    // as long as no other table is put before it. With no table in the list nothing is changed.
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    if (tables.Count() > 0)
        tables.Items(0).SetText("JOINFIELDS", Format(QStringLiteral("(%d)"), {YearOf(root.Date("PARAMDATE1"))}));
}

// The year and the year before as the titles of the two years' columns.
void TitleYearColumns(const TRptNode& root)
{
    const int year = YearOf(root.Date("PARAMDATE1"));
    // The titles go into both column lists, so the two carry the same year. The columns are found
    // by a part of their alias: with 2024 chosen, an alias holding ".NCURRENT" is titled "2024"
    // and one holding ".NLAST" is titled "2023". Other columns keep their title.
    for (const char* list : {"BODYCOLUMNS", "USEDCOLUMNS"}) {
        const TRptList columns = root.Child(list).List("COLUMN");
        for (int i = 0; i < columns.Count(); ++i) {
            const TRptNode c = columns.Items(i);
            const QString alias = c.Text("ALIASNAME");
            if (alias.contains(QLatin1String(".NCURRENT")))
                c.SetText("TITLE", QString::number(year));
            else if (alias.contains(QLatin1String(".NLAST")))
                c.SetText("TITLE", QString::number(year - 1));
        }
    }
}

// Day first and without leading zeros: 5 March 2024 gives "5/3/2024". The drill filters of the
// retained earnings carry their dates in this form.
QString DayMonthYearText(TDateTime d)
{
    int y = 0, m = 0, day = 0;
    DecodeDate(d, y, m, day);
    return Format(QStringLiteral("%d/%d/%d"), {day, m, y});
}

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjRS_Main::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("RS_MAIN"));
    SetKeyField(QStringLiteral("FYEAR"));
    // The widths are the starting display widths. LINETYPE is an integer code that gets no coded
    // captions here; its printed text comes from the scripts that RemoveExcludedColumns adds,
    // because those texts contain the year.
    YearColumns({{&LineType, "LINETYPE", FATxt::CAP_DESCRIPTION.Text(), 320}, {&Balance, "BALANCE", FATxt::CAP_BALANCE.Text(), 130}});
    // The heading of the year's net income prints no amount; the totals a rule above theirs;
    // the months, their total and the increase stand in by 10.
    QStringList& balance = Balance.DisplayScript();
    // The reference leads into the property's own script, so this assignment replaces what was
    // there and the lines below extend it in place.
    balance = RetainedBoldScript();
    // Visible is assigned from the comparison in both directions, so the amount comes back on the
    // row after the heading. The frame is likewise cleared first and then set for 14, 16 and 17,
    // which keeps the rule from staying on later rows.
    balance << QStringLiteral("TfrxMemoView(Sender).Visible := (RS_MAIN.LINETYPE <> 1);")
            << QStringLiteral("TfrxMemoView(Sender).Frame.Typ := 0;")
            << QStringLiteral("IF (RS_MAIN.LINETYPE = 14) or (RS_MAIN.LINETYPE = 16) or (RS_MAIN.LINETYPE = 17) THEN")
            << QStringLiteral("TfrxMemoView(Sender).Frame.Typ := ftTop;");
    QStringList& line = LineType.DisplayScript();
    line = RetainedBoldScript();
    line << QStringLiteral("IF (RS_MAIN.LINETYPE >=2) and (RS_MAIN.LINETYPE <=14) or (RS_MAIN.LINETYPE=16) then BEGIN")
         << Format(QStringLiteral("TfrxMemoView(Sender).Left  := TfrxMemoView(Sender).LeftAnchor + %d;"), {10})
         << Format(QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).WidthAnchor - %d;"), {10})
         << QStringLiteral("END ELSE BEGIN") << QStringLiteral("TfrxMemoView(Sender).Left  := TfrxMemoView(Sender).LeftAnchor;")
         << QStringLiteral("TfrxMemoView(Sender).Width := TfrxMemoView(Sender).WidthAnchor;") << QStringLiteral("END;");
}

void TNvObjVIEW_FinanRatio::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_FINANRATIO"));
    SetKeyField(QStringLiteral("LINETYPE"));
    // The two year columns share one caption here because the year is not known to the query
    // object; TitleYearColumns replaces it with the actual years in the report.
    YearColumns({{&LineType, "LINETYPE", FATxt::CAP_DESCRIPTION.Text(), 200},
                 {&RatioType, "RATIOTYPE", FATxt::CAP_RATIO_NAME.Text(), 200},
                 {&NCurrent, "NCURRENT", FATxt::CAP_SELECTED_YEAR.Text(), 90},
                 {&NLast, "NLAST", FATxt::CAP_SELECTED_YEAR.Text(), 90},
                 {&RatioUnit, "RATIOUNIT", FATxt::CAP_UNIT.Text(), 60},
                 {&AverageRatio, "AVERAGERATIO", FATxt::CAP_COMPANY_AVERAGE.Text(), 140},
                 {&Formula, "FORMULA", FATxt::CAP_FORMULA.Text(), 200}});
    // Codes and captions are paired by position, so the two lists must keep the same order and
    // length.
    NvSetCoded(LineType, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
               {FATxt::GROUP_LIQUIDITY.Text(), FATxt::GROUP_SOLVABILITY.Text(), FATxt::GROUP_ACTIVITY.Text(),
                FATxt::GROUP_PROFITABILITY.Text()});
    // Runs parallel to the codes below: the caption at a position belongs to the code at the same
    // position, as R21 does to 21, the sixth of both.
    const TResString* const ratios[] = {&FATxt::R11, &FATxt::R12, &FATxt::R13, &FATxt::R14, &FATxt::R15, &FATxt::R21, &FATxt::R22,
                                        &FATxt::R23, &FATxt::R24, &FATxt::R25, &FATxt::R26, &FATxt::R31, &FATxt::R32, &FATxt::R33,
                                        &FATxt::R34, &FATxt::R35, &FATxt::R36, &FATxt::R37, &FATxt::R38, &FATxt::R39, &FATxt::R41,
                                        &FATxt::R42, &FATxt::R43, &FATxt::R44, &FATxt::R45};
    const int codes[] = {11, 12, 13, 14, 15, 21, 22, 23, 24, 25, 26, 31, 32, 33, 34, 35, 36, 37, 38, 39, 41, 42, 43, 44, 45};
    QStringList values, captions;
    // The loop is bounded by the number of codes and reads the captions with the same index. Both
    // arrays hold 25 entries; a code added without its caption would read past the end of the
    // captions.
    for (std::size_t i = 0; i < std::size(codes); ++i) {
        values << QString::number(codes[i]);
        captions << ratios[i]->Text();
    }
    NvSetCoded(RatioType, values, captions);
    NvSetCoded(RatioUnit, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")},
               {FATxt::UNIT_PERCENT.Text(), FATxt::UNIT_TIMES.Text(), FATxt::UNIT_DAYS.Text()});
}

void TNvObjVIEW_FinanHigh::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_FINANHIGH"));
    SetKeyField(QStringLiteral("LINETYPE"));
    YearColumns({{&LineType, "LINETYPE", FATxt::CAP_DESCRIPTION.Text(), 200},
                 {&NCurrent, "NCURRENT", FATxt::CAP_SELECTED_YEAR.Text(), 140},
                 {&NLast, "NLAST", FATxt::CAP_SELECTED_YEAR.Text(), 140},
                 {&PerInc, "PERINC", FATxt::CAP_INCREASE.Text() + QStringLiteral("(%)"), 100}});
    // The codes start at 0 here, unlike the ratio groups, which start at 1; the seven captions
    // follow in the same order.
    NvSetCoded(LineType,
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                QStringLiteral("6")},
               {FATxt::H0.Text(), FATxt::H1.Text(), FATxt::H2.Text(), FATxt::H3.Text(), FATxt::H4.Text(), FATxt::H5.Text(), FATxt::H6.Text()});
}

// ------------------------------------------------------------------ retained earnings

QString TNvxReportRetainingStatment::GetReportTitle()
{
    return FATxt::RS_TITLE.Text();
}

QString TNvxReportRetainingStatment::GetReportDescription()
{
    return FATxt::RS_DESC.Text();
}

// Turns a line type into its printed text for the given year. RemoveExcludedColumns calls it for
// types 0 to 17 and bakes the results into the print script; a type outside that range gives an
// empty string.
QString TNvxReportRetainingStatment::LineText(int lineType, int year)
{
    const QString y = QString::number(year);
    // Built ahead of the tests because two lines use it: type 1 prints it as it is, type 14 puts
    // the word for the total in front.
    const QString netIncome = Format(FATxt::RS_NET_INCOME.Text(), {FATxt::RS_YEAR.Text() + QLatin1Char(' ') + y});
    if (lineType == 0)
        return Format(FATxt::RS_BEGINNING.Text(), {y});
    if (lineType == 1)
        return netIncome;
    // The months lie one above their number, since type 1 is the heading: type 2 gives month 1,
    // type 5 month 4 and type 13 month 12.
    if (lineType >= 2 && lineType <= 13)
        return GetLongMonthName(lineType - 1);
    if (lineType == 14)
        return FATxt::RS_TOTAL.Text() + QLatin1Char(' ') + netIncome;
    if (lineType == 15)
        return FATxt::RS_DIRECT_CHANGE.Text() + QLatin1Char(' ') + y;
    if (lineType == 16)
        return FATxt::RS_INCREASE.Text() + QLatin1Char(' ') + y;
    if (lineType == 17)
        return Format(FATxt::RS_END.Text(), {y});
    return {};
}

void TNvxReportRetainingStatment::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    DefineYearStatement(*this, QStringLiteral("RS_MAIN"), QStringLiteral("RS_MAIN.LINETYPE"));
    AddUsedColumn(QStringLiteral("RS_MAIN.LINETYPE"), true);
    AddUsedColumn(QStringLiteral("RS_MAIN.BALANCE"), true);
}

// Calls the version of TNvxReport directly and so passes over the one of
// TNvxReportFinancialStatment, the direct base. Calling the direct base instead would bring in its
// own table handling, which these year statements do without.
void TNvxReportRetainingStatment::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    BindYear(root);
}

// After the base has done its part, writes the scripts that depend on the chosen year into the
// body columns. They hold the year as fixed text, so they belong to this one definition tree and
// have to be built anew when the first date changes.
void TNvxReportRetainingStatment::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportFinancialStatment::RemoveExcludedColumns(root);
    const int year = YearOf(root.Date("PARAMDATE1"));
    const TRptList body = root.Child("BODYCOLUMNS").List("COLUMN");
    for (int i = 0; i < body.Count(); ++i) {
        const TRptNode c = body.Items(i);
        const QString alias = c.Text("ALIASNAME");
        if (alias.contains(QLatin1String(".LINETYPE"))) {
            // Each line type shows its text in the body, the group header and the group footer.
            QStringList script;
            for (int t = 0; t <= 17; ++t) {
                // The text lands inside a quoted Pascal string, so a single quote in it is
                // doubled; a caption such as "year's" is written as "year''s". Without this a
                // translated text with an apostrophe would end the string early and break the
                // script. The copy is not const because replace changes it in place.
                QString text = LineText(t, year);
                script << Format(QStringLiteral("if (%s='%s') then"), {alias, QString::number(t)})
                       << Format(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '%s';"), {text.replace(u'\'', QStringLiteral("''"))});
            }
            // Goes into three separate lists so that the text is right wherever the column prints;
            // a group band would otherwise show the bare code.
            for (const char* list : {"SCRIPTS", "GHSCRIPTS", "GFSCRIPTS"})
                for (const QString& line : script)
                    c.List(list).AddLine(line);
        } else if (alias.contains(QLatin1String(".BALANCE"))) {
            // A month's net income opens the standard profit and loss of that month.
            const TRptList scripts = c.List("SCRIPTS");
            // Builds a single IF chain over the twelve months. The first month opens it, each
            // later one closes the block before it with END ELSE IF, and the END after the loop
            // closes the last. Month m tests line type m + 1, so March is tested as '4'.
            for (int m = 1; m <= 12; ++m) {
                scripts.AddLine(m == 1 ? QStringLiteral("IF (RS_MAIN.LINETYPE) = '2' THEN BEGIN")
                                       : Format(QStringLiteral("END ELSE IF (RS_MAIN.LINETYPE) = '%d' THEN BEGIN"), {m + 1}));
                // The drill covers exactly the month: for February 2024 it runs from 1/2/2024 to
                // 29/2/2024, the last day coming from EndOfMonthDate. Each date stands in a
                // FILTERS element of its own.
                const QString filters =
                    Format(QStringLiteral("<FILTERS><FILTERLINE>%s#=#%s</FILTERLINE></FILTERS>"),
                           {QStringLiteral("PARAMDATE1"), DayMonthYearText(EncodeDate(year, m, 1))}) +
                    Format(QStringLiteral("<FILTERS><FILTERLINE>%s#=#%s</FILTERLINE></FILTERS>"),
                           {QStringLiteral("PARAMDATE2"), DayMonthYearText(EndOfMonthDate(m, year))});
                // The page is named by its class name as text, so renaming that report class
                // breaks the drill without a compile error. The whole tag sits inside one quoted
                // Pascal string, which is why the filters in it carry their dates without quotes.
                scripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).TagStr := '<RELATEDPAGE><DRILLTYPE>%s</DRILLTYPE><PAGENAME>%s</PAGENAME>"
                                                      "<RELATIONID></RELATIONID>%s</RELATEDPAGE>';"),
                                       {QStringLiteral("REPORTDRILL"), QStringLiteral("TNvxReportProfitLoss_Standard"), filters}));
            }
            scripts.AddLine(QStringLiteral("END;"));
        }
    }
}

// ------------------------------------------------------------------ ratios and highlights

QString TNvxReportFinancialRatio::GetReportTitle()
{
    return FATxt::RATIO_TITLE.Text();
}

QString TNvxReportFinancialRatio::GetReportDescription()
{
    return FATxt::RATIO_DESC.Text();
}

void TNvxReportFinancialRatio::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    // The procedure gets no order of its own; the two ascending groups added below, first LINETYPE
    // and then RATIOTYPE, name the order instead.
    DefineYearStatement(*this, QStringLiteral("VIEW_FINANRATIO"), QString());
    AddUsedColumn(QStringLiteral("VIEW_FINANRATIO.RATIOTYPE"), true);
    AddUsedColumn(QStringLiteral("VIEW_FINANRATIO.AVERAGERATIO"), false);
    AddUsedColumn(QStringLiteral("VIEW_FINANRATIO.NCURRENT"), true);
    AddUsedColumn(QStringLiteral("VIEW_FINANRATIO.NLAST"), true);
    AddUsedColumn(QStringLiteral("VIEW_FINANRATIO.RATIOUNIT"), true);
    AddUsedColumn(QStringLiteral("VIEW_FINANRATIO.FORMULA"), false);
    const TRptNode group = AddReportGroup(QStringLiteral("VIEW_FINANRATIO.LINETYPE"), QStringLiteral("ASC"), true, true, false, false,
                                          QString(), QString());
    // The line type is shown as the column of its group and is therefore not among the used
    // columns above.
    group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", QStringLiteral("VIEW_FINANRATIO.LINETYPE"));
    AddReportGroup(QStringLiteral("VIEW_FINANRATIO.RATIOTYPE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

void TNvxReportFinancialRatio::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    BindYear(root);
}

void TNvxReportFinancialRatio::RemoveExcludedColumns(const TRptNode& root)
{
    // The titles are set after the base has run, on the columns as it leaves them. The company
    // average, unit and formula are not tied to a year and keep their captions.
    TNvxReportFinancialStatment::RemoveExcludedColumns(root);
    TitleYearColumns(root);
}

QString TNvxReportFinancialhighlight::GetReportTitle()
{
    return FATxt::HIGH_TITLE.Text();
}

QString TNvxReportFinancialhighlight::GetReportDescription()
{
    return FATxt::HIGH_DESC.Text();
}

void TNvxReportFinancialhighlight::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    // Ordered by line type in the procedure's own order text, since this statement adds no groups
    // that would sort it.
    DefineYearStatement(*this, QStringLiteral("VIEW_FINANHIGH"), QStringLiteral("VIEW_FINANHIGH.LINETYPE"));
    for (const char* column : {"VIEW_FINANHIGH.LINETYPE", "VIEW_FINANHIGH.NCURRENT", "VIEW_FINANHIGH.NLAST", "VIEW_FINANHIGH.PERINC"})
        AddUsedColumn(QLatin1String(column), true);
}

void TNvxReportFinancialhighlight::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    BindYear(root);
}

void TNvxReportFinancialhighlight::RemoveExcludedColumns(const TRptNode& root)
{
    TNvxReportFinancialStatment::RemoveExcludedColumns(root);
    TitleYearColumns(root);
}

// ------------------------------------------------------------------ owners' equity

void TNvObjCHANGE_EQUITY::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("CHANGE_EQUITY"));
    SetKeyField(QStringLiteral("LINETYPE"));
    SetPageClassName(QString());
    // BALANCETYPE is defined although the report does not add it as a column: the scripts of the
    // other two fields read it to tell totals from plain lines.
    YearColumns({{&LineType, "LINETYPE", FATxt::CAP_DESCRIPTION.Text(), 200},
                 {&BalanceType, "BALANCETYPE", FATxt::CAP_TOTAL_TYPE.Text(), 1},
                 {&Balance, "BALANCE", FATxt::CAP_BALANCE.Text(), 120}});
    // The order of these captions fixes what the codes mean to the scripts below, which test the
    // line types by number: '2' the net income, '3' the investments, '4' the withdrawals and '6'
    // the closing equity.
    NvSetCoded(LineType, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")},
               {FATxt::OE_BEGINNING.Text(), FATxt::OE_NET_INCOME.Text(), FATxt::OE_INVESTMENT.Text(), FATxt::OE_WITHDRAWALS.Text(),
                FATxt::OE_INCREASE.Text(), FATxt::OE_END.Text()});
    // Totals at the left edge, the other lines stand in by 10.
    LineType.DisplayScript() = {QStringLiteral("IF (CHANGE_EQUITY.BALANCETYPE = '1') THEN BEGIN"),
                                QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).LeftAnchor;"), QStringLiteral("END ELSE BEGIN"),
                                QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).LeftAnchor + 10;"), QStringLiteral("END;")};
    // Totals bold and, when asked, one column to the right; the closing equity with a rule above.
    Balance.DisplayScript() = {
        QStringLiteral("IF (CHANGE_EQUITY.BALANCETYPE = '1') AND (<ShiftRightTotalBalance> = '1') THEN BEGIN"),
        QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).LeftAnchor + TfrxMemoView(Sender).Width;"),
        QStringLiteral("END ELSE BEGIN"),
        QStringLiteral("TfrxMemoView(Sender).Left := TfrxMemoView(Sender).LeftAnchor;"),
        QStringLiteral("END;"),
        QStringLiteral("IF (CHANGE_EQUITY.BALANCETYPE = '1') THEN BEGIN"),
        QStringLiteral("TfrxMemoView(Sender).font.Style := fsBold;"),
        QStringLiteral("END ELSE BEGIN"),
        QStringLiteral("TfrxMemoView(Sender).font.Style := 0;"),
        QStringLiteral("END;"),
        QStringLiteral("IF (CHANGE_EQUITY.LINETYPE = '6') THEN BEGIN"),
        QStringLiteral("TfrxMemoView(Sender).Frame.Typ := ftTop;"),
        QStringLiteral("END ELSE BEGIN"),
        QStringLiteral("TfrxMemoView(Sender).Frame.Typ := 0;"),
        QStringLiteral("END;")};
    // The net income opens the profit and loss of the dates; the investments the credits and the
    // withdrawals the debits of the equity accounts in the ledger detail.
    const QString from = Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("TABLE_PARAMDATE1")});
    // Both date filters hold a placeholder name in quotes, not a date: this one comes out as
    // PARAMDATE2#=#'TABLE_PARAMDATE2'. That lets the drill be fixed once with the fields, whereas
    // the retained earnings write real dates and must rebuild their script for the year.
    const QString to = Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE2")});
    // Page lines join name and value with "##", while filter lines put an operator between single
    // marks, as in "#=#" or "#in#".
    const QString page = QStringLiteral("%s##%s");
    const QString equity = Format(QStringLiteral("GLACCNT.ACCOUNTTYPE#in#(''%d'')"), {16});
    Balance.DrillDownScript() = {QStringLiteral("IF (CHANGE_EQUITY.LINETYPE = '2') THEN BEGIN"),
                                 Format(page, {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportProfitLoss_Standard")}),
                                 from,
                                 to,
                                 QStringLiteral("END ELSE IF (CHANGE_EQUITY.LINETYPE = '3') THEN BEGIN"),
                                 Format(page, {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportGLDetail")}),
                                 QStringLiteral("LOOKUP_GLDETIL.BCREDIT#&lt;&gt;#0"),
                                 equity,
                                 from,
                                 to,
                                 QStringLiteral("END ELSE IF (CHANGE_EQUITY.LINETYPE = '4') THEN BEGIN"),
                                 Format(page, {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportGLDetail")}),
                                 QStringLiteral("LOOKUP_GLDETIL.BDEBIT#&lt;&gt;#0"),
                                 equity,
                                 from,
                                 to,
                                 QStringLiteral("END;")};
    Balance.SetDrillDown(false);
}

QString TNvxReportOwnersEquityStatment::GetReportTitle()
{
    return FATxt::OE_TITLE.Text();
}

QString TNvxReportOwnersEquityStatment::GetReportDescription()
{
    return FATxt::OE_DESC.Text();
}

void TNvxReportOwnersEquityStatment::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    const TRptNode root = Definition();
    root.SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", true);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", true);
    // Passes the names of the two date parameters, not their values, so the argument text stays
    // the same when the dates change. That is why this report needs no counterpart to BindYear.
    AddRelatedTable(QStringLiteral("CHANGE_EQUITY"), QString(), QString(),
                    Format(QStringLiteral("(%s, %s) "), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}));
    AddUsedColumn(QStringLiteral("CHANGE_EQUITY.LINETYPE"), true);
    AddUsedColumn(QStringLiteral("CHANGE_EQUITY.BALANCE"), true).SetInteger("SCALEWIDTH", 2);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void TNvxReportOwnersEquityStatment::PrepareRelatedTables(const TRptNode& root)
{
    // No statement layout: the dates reach the table and nothing is bound.
    TNvxReport::PrepareRelatedTables(root);
}

// ------------------------------------------------------------------ lists of ratios

namespace {

// Without a user's rights object the answer is no, so the lists stay closed rather than failing on
// a null pointer.
bool FinancialRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("FINANCIALREPORTR"));
}

// The layout of the name in the Report folder beside the program; a missing one is named rather
// than previewed empty.
QString RatioLayoutPath(const QString& name)
{
    // Starts from the program's own folder, not the working directory, so the result does not
    // depend on where the program was launched from. The application object must exist by then.
    const QString folder = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report"));
    const QString path = QDir(folder).filePath(name);
    // An empty name, which LayoutFileName gives for a language without a layout, is refused here
    // as well. A folder of that name does not pass either, since isFile asks for a file. The
    // message carries the full path in the platform's notation.
    if (name.isEmpty() || !QFileInfo(path).isFile())
        throw Exception(Format(FATxt::LAYOUT_MISSING.Text(), {QDir::toNativeSeparators(path)}));
    return path;
}

} // namespace

QString TNvxReportListOfRatioSum::GetReportTitle()
{
    return FATxt::LRS_TITLE.Text();
}

QString TNvxReportListOfRatioSum::GetReportDescription()
{
    return FATxt::LRS_DESC.Text();
}

// The detail list inherits this, so both lists hang on the same right.
bool TNvxReportListOfRatioSum::HasViewRight() const
{
    return FinancialRight();
}

QString TNvxReportListOfRatioSum::LayoutFileName(int language)
{
    // Other languages do not fall back to English: the empty name makes RatioLayoutPath throw, and
    // Show ends before the preview.
    return language == 0 ? QStringLiteral("ListOfRatio Sum.fr3") : language == 1 ? QStringLiteral("ListOfRatio Sum (Indonesia).fr3") : QString();
}

void TNvxReportListOfRatioSum::Show()
{
    // A fixed layout skips the framework's right check: the ratios are the financial reports'.
    if (!HasViewRight())
        throw Exception(ReportFrameworkText::VIEW_RIGHT.Text());
    // The language is read at every preview: a change shows at the next one.
    LayoutFile = RatioLayoutPath(LayoutFileName(ReadLanguageSetting()));
    // LayoutFile has to be set by now. If the right or the file is missing, the exceptions above
    // leave before this call and LayoutFile keeps its former value.
    TNvxReportFR3::Show();
}

QString TNvxReportListOfRatioDet::GetReportTitle()
{
    return FATxt::LRD_TITLE.Text();
}

QString TNvxReportListOfRatioDet::GetReportDescription()
{
    return FATxt::LRD_DESC.Text();
}

// Hides the summary's function of the same name rather than overriding it, because both are
// static. Which one runs depends on the class in which the call is written.
QString TNvxReportListOfRatioDet::LayoutFileName(int language)
{
    return language == 0 ? QStringLiteral("ListOfRatio Det.fr3") : language == 1 ? QStringLiteral("ListOfRatio Det (Indonesia).fr3") : QString();
}

// Repeats the steps of the summary instead of calling its Show: there LayoutFileName would resolve
// to the summary's own, and the detail list would print the summary layout. For the same reason
// the last call goes straight to TNvxReportFR3. A change to the right check or the order of steps
// has to be made in both places.
void TNvxReportListOfRatioDet::Show()
{
    if (!HasViewRight())
        throw Exception(ReportFrameworkText::VIEW_RIGHT.Text());
    LayoutFile = RatioLayoutPath(LayoutFileName(ReadLanguageSetting()));
    TNvxReportFR3::Show();
}

// ------------------------------------------------------------------ registration

void RegisterFinancialAnalysisReports()
{
    // The lists are kept by hand: a new query object or report class of this group has to be
    // entered in the matching one to be registered by this function.
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjRS_Main::ClassInfo(), &TNvObjVIEW_FinanRatio::ClassInfo(), &TNvObjVIEW_FinanHigh::ClassInfo(), &TNvObjCHANGE_EQUITY::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses({&ReportClassOf<TNvxReportRetainingStatment>(), &ReportClassOf<TNvxReportFinancialRatio>(),
                                                 &ReportClassOf<TNvxReportFinancialhighlight>(), &ReportClassOf<TNvxReportOwnersEquityStatment>(),
                                                 &ReportClassOf<TNvxReportListOfRatioSum>(), &ReportClassOf<TNvxReportListOfRatioDet>()});
}
