/*
 * Defines three Indonesian fiscal tax reports that print one set of tax-return figures, along with
 * the query objects their SQL reads. CreateFiscalReport picks the class by name, copies the
 * figures into the report and only then builds the definition, because each DefineReport turns the
 * figures into variable values and into ids and dates inside SQL text. Each DefineReport takes the
 * same path: the financial-statement base, the shared options, the amount variables, the joined
 * tables, the used columns, then groups, totals and footer lines. The tax lines in the footers are
 * not summed from query rows but read from report variables by name. Tables, columns and variables
 * are tied together by plain strings, so a renamed one has to be changed wherever it is spelled.
 */
#include "reports/other/FiscalTaxReports.h"

#include "core/CompanyData.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/financial/FinancialStatementColumns.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/other/FiscalTaxText.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "rtl/Format.h"

namespace FTTxt = FiscalTaxText;

// The parent class named here is the same one whose DefineFields each class calls first. The first
// two stand for procedures that the reports join with an argument list, the third for a stored
// table that they filter by return id.
NV_IMPLEMENT_CLASS(TNvObjGet_FIS_Balance, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_FIS_Balance>, {})
NV_IMPLEMENT_CLASS(TNvObjFILTERINGACC_SPTFISKAL, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjFILTERINGACC_SPTFISKAL>, {})
NV_IMPLEMENT_CLASS(TNvObjSPTPPWPB_FiscalCorr, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjSPTPPWPB_FiscalCorr>, {})

namespace {

// Fills a two-place format for the drill-down entries. FTPair("%s#=#'%s'", "PARAMDATE1",
// "TABLE_PARAMDATE1") gives PARAMDATE1#=#'TABLE_PARAMDATE1', while the ## formats leave the place
// between the two marks empty.
QString FTPair(const char* format, const char* first, const char* second)
{
    return Format(QLatin1String(format), {QLatin1String(first), QLatin1String(second)});
}

// Shared by AddFooterLine and by the AddReportGroup calls of the fiscal profit and loss and the
// worksheet, so that group and footer lines name the same field. Changing it in one of these
// places only would separate the footer lines from their group.
const QString CustomField = QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1");

} // namespace

// ------------------------------------------------------------------ query objects

void TNvObjGet_FIS_Balance::DefineFields()
{
    // The inherited fields are defined first; the table name, key and balance column are then set
    // on top of them.
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_FIS_BALANCE"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    Balance.SetFieldName(QStringLiteral("BALANCE"));
    Balance.SetCaption(FTTxt::CAP_BALANCE.Text());
    // The script below starts by setting Visible, and sets the font style and frame back before
    // testing them, because the same memo is used for row after row. Without these resets a bold
    // or hidden row would pass its look on to the rows after it.
    Balance.SetDisplayWidth(140);
    // Hidden on headings and, without totals on parents, on parent accounts; bold on parents,
    // headings and totals; totals with a rule above.
    Balance.DisplayScript() = {QStringLiteral("TfrxMemoView(Sender).Visible := True;"),
                               QStringLiteral("IF ((<ShowTotalOnParent>='0') and (FS_MAIN.NTYPE = '2')) OR (FS_MAIN.LINETYPE = 'Heading') THEN"),
                               QStringLiteral("TfrxMemoView(Sender).Visible := False;"),
                               QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := 0;"),
                               QStringLiteral("IF (FS_MAIN.NTYPE = '2') OR (FS_MAIN.LINETYPE = 'Heading') OR (FS_MAIN.LINETYPE='Total') THEN"),
                               QStringLiteral("TfrxMemoView(Sender).FONT.STYLE := fsBold;"),
                               QStringLiteral("TfrxMemoView(Sender).Frame.Typ := 0;"),
                               QStringLiteral("IF (FS_MAIN.LINETYPE='Total') THEN"),
                               QStringLiteral("TfrxMemoView(Sender).Frame.Typ := ftTop;")};
    // Balance-sheet accounts open the ledger detail of the month, profit-and-loss accounts the
    // ledger history of the period grouped by account.
    QStringList& drill = Balance.DrillDownScript();
    // The branches go by account type with both ends included: 6 to 16 takes the first, 17 to 21
    // the second, so type 16 leads to TNvxReportGLDetail and type 17 to TNvxReportGLHistList.
    // Types outside 6 to 21, and lines that are neither Detail nor ListDetail, match no branch.
    // The two report class names are plain text here and must follow any renaming of those
    // classes.
    drill = {QStringLiteral("IF ((FS_MAIN.LINETYPE = 'Detail') OR (FS_MAIN.LINETYPE='ListDetail')) AND (FS_MAIN_GLACCOUNT.ACCOUNTTYPE >= 6) "
                            "AND (FS_MAIN_GLACCOUNT.ACCOUNTTYPE <= 16) THEN BEGIN"),
             FTPair("%s##%s", "PAGENAME", "TNvxReportGLDetail"),
             QStringLiteral("GLACCNT.GLACCOUNT#LIKE#FS_MAIN_GLACCOUNT.GLACCOUNT"),
             FTPair("%s#=#'%s'", "PARAMDATE1", "FIRSTDATEMONTH_TABLE_PARAMDATE1"),
             FTPair("%s#=#'%s'", "PARAMDATE2", "TABLE_PARAMDATE1"),
             QStringLiteral("END ELSE IF ((FS_MAIN.LINETYPE = 'Detail') OR (FS_MAIN.LINETYPE='ListDetail')) AND "
                            "(FS_MAIN_GLACCOUNT.ACCOUNTTYPE >= 17) AND (FS_MAIN_GLACCOUNT.ACCOUNTTYPE <= 21) THEN BEGIN"),
             FTPair("%s##%s", "PAGENAME", "TNvxReportGLHistList"),
             QStringLiteral("GLHIST_GLACCOUNT.GLACCOUNT#LIKE#FS_MAIN_GLACCOUNT.GLACCOUNT"),
             FTPair("%s##%s", "GROUP", "GLHIST_GLACCOUNT.GLACCOUNT"),
             FTPair("%s#=#'%s'", "PARAMDATE1", "TABLE_PARAMDATE1"),
             FTPair("%s#=#'%s'", "PARAMDATE2", "TABLE_PARAMDATE2"),
             QStringLiteral("END;")};
    Balance.SetDrillDown(false);
}

void TNvObjFILTERINGACC_SPTFISKAL::DefineFields()
{
    // The procedure gives one account's ledger balance, fiscal correction and direction of
    // correction. Its arguments are supplied by the joins in the two correction reports.
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("FILTERINGACC_SPTFISKAL"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    // One row per column, so a new column needs its property, name, caption and width in one
    // place. The captions are held as pointers and turned into text only in the loop, when the
    // fields are defined.
    struct Col {
        TNvObjectProperty* Prop;
        const char* Column;
        const TResString* Caption;
        int Width;
    } const cols[] = {{&PosOrNegCorr, "POSORNEGCORR", &FTTxt::CAP_CORRECTION, 240},
                      {&FiscalCorrection, "FISCALCORRECTION", &FTTxt::CAP_FISCAL_CORRECTION, 140},
                      {&AccBalance, "ACCBALANCE", &FTTxt::CAP_BALANCE, 140},
                      {&GLAccount, "GLACCOUNT", &FTTxt::CAP_GL_ACCOUNT, 140},
                      {&SaldoFiscal, "SALDOFISCAL", &FTTxt::CAP_SALDO_FISCAL, 0},
                      {&KoreksiFiscal, "KOREKSIFISCAL", &FTTxt::CAP_KOREKSI_FISCAL, 0}};
    for (const Col& c : cols) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption->Text());
        // A width of 0 in the table means that the property keeps the display width it already
        // has, as for SALDOFISCAL and KOREKSIFISCAL.
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
    // Codes and texts pair up by position, so the two lists must keep the same length and order.
    NvSetCoded(PosOrNegCorr, {QStringLiteral("-1"), QStringLiteral("1")}, {FTTxt::CODE_POSITIVE.Text(), FTTxt::CODE_NEGATIVE.Text()});
}

void TNvObjSPTPPWPB_FiscalCorr::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("SPTPPWPB_FISCALCORRECTION"));
    // This column holds the id of the return, which the correction reports compare with
    // Figures.ReturnID. A return can have a row for each of many accounts, so the id alone does
    // not pick out a single account's row; the joins use GLACCOUNT for that.
    SetKeyField(QStringLiteral("SPTPPWPBID"));
    Seq.SetFieldName(QStringLiteral("SEQ"));
    Seq.SetCaption(FTTxt::CAP_SEQ.Text());
    GLAccount.SetFieldName(QStringLiteral("GLACCOUNT"));
    GLAccount.SetCaption(FTTxt::CAP_ACCOUNT.Text());
    FiscalBalance.SetFieldName(QStringLiteral("FISCALBALANCE"));
    FiscalBalance.SetCaption(FTTxt::CAP_FISCAL_BALANCE.Text());
    NvNoBranchColumn(*this);
}

// ------------------------------------------------------------------ the common base

void TNvxReportFiscalBase::SetDefaultParamDates()
{
    // The base runs first so that the period of the return replaces whatever dates it sets. The
    // correction reports write the same two dates into their SQL, which keeps the period shown and
    // the period queried in step.
    TNvxReportFinancialStatment::SetDefaultParamDates();
    Definition().SetDate("PARAMDATE1", Figures.FromDate);
    Definition().SetDate("PARAMDATE2", Figures.ToDate);
}

void TNvxReportFiscalBase::ApplyStatementLayout(const TRptNode& root)
{
    // The fiscal profit and loss reads this id back in its DefineReport and passes it to FS_MAIN
    // as the layout to print.
    root.SetInteger("FINANCIALSTATMENTID", fsrpt::FSRptEnsureDefault(false));
}

void TNvxReportFiscalBase::DefineFiscalOptions()
{
    // The reports call this straight after the inherited DefineReport, so these values replace any
    // that the base stored under the same names. The node refers to the definition itself, so
    // writing through the const local still changes the report.
    const TRptNode root = Definition();
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetFlag("OPTIONSPLITAMOUNT", true);
    root.SetFlag("OPTIONSHIFTRIGHTTOTALBALANCE", false);
    root.SetFlag("SHIFTRIGHTTOTALBALANCE", false);
    root.SetFlag("OPTIONSPLITDEPTPROJECT", true);
    root.SetFlag("OPTIONSPLITPROJECTJOB", false);
}

void TNvxReportFiscalBase::AddAmountVariable(const QString& name, Currency value)
{
    // Currency's own text: a full stop before the decimals and no thousands separators, whatever
    // the user's number settings.
    Definition().List("REPORTVARIABLE").AddVariable(name).SetText("VARIABLEVALUE", value.ToString());
}

QString TNvxReportFiscalBase::VariableAmountScript(const QString& variable, bool blankAfterZero)
{
    // Builds script text that makes the memo an expression in square brackets, which the report
    // engine evaluates when it prints. The quotes around CurrFormat and NumDivider are doubled
    // because the expression sits inside a quoted script string. The name fills both %1 places, so
    // KompRugi gives IIF(<KompRugi>=Null, 0,<KompRugi>/...): a null variable prints as zero, any
    // other value is divided by NumDivider first. blankAfterZero only adds a space to the script
    // text and does not change the amount.
    return QStringLiteral("TfrxMemoView(Sender).Memo.Text := '[FORMATFLOAT(Report.Variables[''CurrFormat''], IIF(<%1>=Null, 0,%2<%1>/"
                          "Report.Variables[''NumDivider'']))]' ")
        .arg(variable, blankAfterZero ? QStringLiteral(" ") : QString());
}

QString TNvxReportFiscalBase::DifferenceScript()
{
    // The subtraction is done by the report engine at print time, so a report using this line must
    // have added both NetIncomeBfTax and KompRugi with AddAmountVariable. With 1000 and 300 the
    // result is 700.
    return QStringLiteral("TfrxMemoView(Sender).Memo.Text := '[FORMATFLOAT(Report.Variables[''CurrFormat''],<NetIncomeBfTax>-<KompRugi>)]'; ");
}

void TNvxReportFiscalBase::AddFooterLine(const QString& amountScript, const QString& label, int left, bool closingSemicolon)
{
    // Each line is made of two footer texts, the amount script and a label script that sets its
    // own width and position. The label goes into a quoted script string, so an apostrophe in it
    // would have to be doubled. arg(left) fills %1 first; label and semicolon then go in together,
    // so a percent sign inside the label is not taken for a place to fill. Without
    // closingSemicolon the last statement simply ends the script, which Pascal syntax allows.
    AddGroupFooterText(CustomField, 1, amountScript, true);
    AddGroupFooterText(CustomField, 0,
                       QStringLiteral("TfrxMemoView(Sender).Width := 300;\rTfrxMemoView(Sender).Left := %1;\rTfrxMemoView(Sender).Memo.Text := '%2'%3")
                           .arg(left)
                           .arg(label, closingSemicolon ? QStringLiteral(";") : QString()),
                       false);
}

QString TNvxReportFiscalBase::DateText(TDateTime d) const
{
    // A slash in the format stands for the separator of the settings, not for itself, so a user
    // setting of "." would turn 12/31/2023 into 12.31.2023 inside the SQL text. The separator is
    // changed on a local copy, which leaves the program's own settings alone. The month comes
    // first.
    TFormatSettings fs = DefaultFormatSettings();
    fs.DateSeparator = u'/';
    return FormatDateTime(QStringLiteral("mm/dd/yyyy"), d, fs);
}

// ------------------------------------------------------------------ fiscal profit and loss

QString TNvxReportFiskalTax::GetReportTitle()
{
    return FTTxt::FISKAL_TITLE.Text();
}

void TNvxReportFiskalTax::DefineReport()
{
    // The inherited definition must exist before the options and variables are added to it. The
    // four variables carry the finished tax figures of the return; nothing in this method
    // recalculates them.
    TNvxReportFinancialStatment::DefineReport();
    DefineFiscalOptions();
    AddAmountVariable(QStringLiteral("PenghKenaPjk"), Figures.TaxableIncome);
    AddAmountVariable(QStringLiteral("PjkPenghPsl17"), Figures.IncomeTax);
    AddAmountVariable(QStringLiteral("PphPs24ThnLalu"), Figures.ForeignTaxCredit);
    AddAmountVariable(QStringLiteral("TotPjkPenghPsl17"), Figures.TotalTaxDue);

    const TRptNode root = Definition();
    // In this condition AND binds tighter than OR: account lines need a listed NTYPE and a balance
    // other than zero, while lines without an account, such as headings, come through on the last
    // test alone. A null balance fails the <>0 test just as zero does. The layout id becomes the
    // argument list, so id 3 gives "(3)"; it is fixed as text here, and a later change of
    // FINANCIALSTATMENTID does not reach it.
    AddRelatedTable(QStringLiteral("FS_MAIN"), QStringLiteral("FS_MAIN.SEQ, FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT.GLACCOUNT, FS_MAIN.GLACCOUNT, GLACCNT.LFT"),
                    QStringLiteral("AND FS_MAIN.NType in (0,1,2,3)  and (GET_FIS_BALANCE.Balance<>0)  or FS_MAIN.GLAccount is null"),
                    Format(QStringLiteral("(%d)"), {root.Integer("FINANCIALSTATMENTID")}));
    // The procedure is called with the account and line of the FS_MAIN row, so FS_MAIN has to come
    // first. The join goes by statement line and not by account, because a null account never
    // equals anything in SQL, and an account shown on two lines would otherwise match both
    // balances.
    AddRelatedTable(QStringLiteral("GET_FIS_BALANCE"), QString(), QString(),
                    Format(QStringLiteral("(FS_MAIN.GLACCOUNT, %d, FS_MAIN.STMTLINID) on GET_FIS_BALANCE.STMTLINID=FS_MAIN.STMTLINID"),
                           {Figures.ReturnID}));
    // The sort order of FS_MAIN uses GLACCNT.LFT, so this join is needed even though no used
    // column is taken from the table.
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QString(), QStringLiteral("on GLACCNT.GLACCOUNT=FS_MAIN.GLACCOUNT"));

    AddUsedColumnEx(false, false, true, QStringLiteral("FS_MAIN_GLACCOUNT_FIRSTPARENTACCOUNT.GLACCOUNT"));
    AddUsedColumnEx(false, false, true, QStringLiteral("FS_MAIN.LINENO"));
    // NTYPE and LINETYPE are not shown as columns, but the display script of the balance tests
    // both to decide on hiding, bold type and the rule above totals. They must stay in the query
    // for it to work.
    AddUsedColumnEx(false, false, true, QStringLiteral("FS_MAIN.NTYPE"));
    AddUsedColumnEx(false, false, true, QStringLiteral("FS_MAIN.LINETYPE"));
    AddUsedColumnEx(true, true, true, QStringLiteral("FS_MAIN.DESCRIPTION"));
    AddUsedColumnEx(true, true, true, QStringLiteral("GET_FIS_BALANCE.BALANCE"));

    AddReportGroup(CustomField, QStringLiteral("ASC"), false, true, false, false, QString(), QString());
    AddGroupColumnTotal(QStringLiteral("GET_FIS_BALANCE.BALANCE"));
    // The name given to the script must match the one used in AddAmountVariable above, letter for
    // letter. The labels are fixed Indonesian text, unlike the captions and titles, which come
    // from FiscalTaxText.
    AddFooterLine(VariableAmountScript(QStringLiteral("PenghKenaPjk")), QStringLiteral("Penghasilan Kena Pajak"), 100);
    AddFooterLine(VariableAmountScript(QStringLiteral("PjkPenghPsl17")), QStringLiteral("Pajak Penghasilan Pasal 17"), 100, false);
    AddFooterLine(VariableAmountScript(QStringLiteral("PphPs24ThnLalu")), QStringLiteral("Pengembalian Pph Ps 24 yg di hitung tahun lalu"), 100,
                  false);
    AddFooterLine(VariableAmountScript(QStringLiteral("TotPjkPenghPsl17")), QStringLiteral("Jumlah Pph Terhutang"), 100, false);
}

void TNvxReportFiskalTax::ApplyStatementLayout(const TRptNode& root)
{
    // The company may have made its default layout since it was read.
    if (TCompanyData* company = GetCompanyData())
        company->Reload();
    // The reload has to come before this call, which chooses the default layout. Without company
    // data the reload is skipped and the layout is still set.
    TNvxReportFiscalBase::ApplyStatementLayout(root);
}

// ------------------------------------------------------------------ profit and loss with corrections

QString TNvxReportKoreksiTax::GetReportTitle()
{
    return FTTxt::KOREKSI_TITLE.Text();
}

void TNvxReportKoreksiTax::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    DefineFiscalOptions();
    // A fiscal loss counts as zero income in this report: a FiscalIncome of -500 gives 0, and 1000
    // stays 1000. The after-tax figure starts from this same value, so 1000 with a total tax due
    // of 250 gives 750.
    const Currency beforeTax = Figures.FiscalIncome < Currency() ? Currency() : Figures.FiscalIncome;
    AddAmountVariable(QStringLiteral("KompRugi"), Figures.LossCompensation);
    AddAmountVariable(QStringLiteral("NetIncomeBfTax"), beforeTax);
    AddAmountVariable(QStringLiteral("PajakPs17"), Figures.IncomeTax);
    AddAmountVariable(QStringLiteral("PegembPPhThLalu"), Figures.ForeignTaxCredit);
    AddAmountVariable(QStringLiteral("NetIncomeAfTax"), beforeTax - Figures.TotalTaxDue);
    AddAmountVariable(QStringLiteral("LabaBersihCorr"), Figures.TotalCorrection);

    // Leaves only the accounts of this return that have a correction. The NOT EXISTS part drops
    // accounts that are the parent of another account; otherwise a parent's amount would be added
    // to the totals together with those of its sub-accounts.
    AddRelatedTable(QStringLiteral("SPTPPWPB_FISCALCORRECTION"),
                    QStringLiteral("FILTERINGACC_SPTFISKAL.POSORNEGCORR, SPTPPWPB_FISCALCORRECTION.GLACCOUNT"),
                    Format(QStringLiteral("AND FILTERINGACC_SPTFISKAL.FISCALCORRECTION<>0 and SPTPPWPB_FISCALCORRECTION.SPTPPWPBID = %d AND NOT "
                                          "EXISTS (SELECT GLACCOUNT FROM GLACCNT WHERE PARENTACCOUNT=SPTPPWPB_FISCALCORRECTION.GLACCOUNT)"),
                           {Figures.ReturnID}),
                    QString());
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QString(), QStringLiteral("ON GLACCNT.GLACCOUNT=SPTPPWPB_FISCALCORRECTION.GLACCOUNT"));
    // The dates are placed in the SQL as quoted text, and DateText keeps that text the same
    // whatever the user's regional settings.
    AddRelatedTable(QStringLiteral("GET_FROMTO_SALDOACC"), QString(), QString(),
                    Format(QStringLiteral("(SPTPPWPB_FISCALCORRECTION.GLACCOUNT, '%s', '%s' ) on SPTPPWPB_FISCALCORRECTION.GLACCOUNT = "
                                          "GET_FROMTO_SALDOACC.GLACCOUNT"),
                           {DateText(Figures.FromDate), DateText(Figures.ToDate)}));
    // The arguments come from the ledger balance and account type of the two joins above, so this
    // table must be added after both. The filter and sort order of the first table in turn use the
    // columns this one returns.
    AddRelatedTable(QStringLiteral("FILTERINGACC_SPTFISKAL"), QString(), QString(),
                    QStringLiteral("(SPTPPWPB_FISCALCORRECTION.GLACCOUNT, GET_FROMTO_SALDOACC.BASEAMOUNT, SPTPPWPB_FISCALCORRECTION.FISCALBALANCE, "
                                   "GLACCNT.ACCOUNTTYPE ) on FILTERINGACC_SPTFISKAL.GLACCOUNT=SPTPPWPB_FISCALCORRECTION.GLACCOUNT "));

    AddUsedColumnEx(false, true, true, QStringLiteral("FILTERINGACC_SPTFISKAL.POSORNEGCORR"));
    AddUsedColumnEx(false, false, true, QStringLiteral("SPTPPWPB_FISCALCORRECTION.GLACCOUNT"));
    AddUsedColumnEx(true, true, true, QStringLiteral("GLACCNT.ACCOUNTNAME"));
    AddUsedColumnEx(false, false, true, QStringLiteral("GLACCNT.ACCOUNTTYPE"));
    AddUsedColumnEx(false, false, true, QStringLiteral("FILTERINGACC_SPTFISKAL.KOREKSIFISCAL"));
    AddUsedColumnEx(true, true, true, QStringLiteral("FILTERINGACC_SPTFISKAL.ACCBALANCE"));
    AddUsedColumnEx(false, true, true, QStringLiteral("SPTPPWPB_FISCALCORRECTION.FISCALBALANCE"));

    const QString balance = QStringLiteral("FILTERINGACC_SPTFISKAL.ACCBALANCE");
    // The script passed with this group hides the first column of its footer. The balance is
    // totalled here and once more in the group by correction direction below.
    AddReportGroup(QStringLiteral("FILTERINGACC_SPTFISKAL.KOREKSIFISCAL"), QStringLiteral("ASC"), false, true, false, false, QString(),
                   QStringLiteral("Footer1Column1.Visible := False;"));
    AddGroupColumnTotal(balance);
    AddFooterLine(VariableAmountScript(QStringLiteral("LabaBersihCorr")), QStringLiteral("Laba Bersih Terkoreksi"), 100);
    AddFooterLine(VariableAmountScript(QStringLiteral("NetIncomeBfTax")), QStringLiteral("Laba Bersih Fiskal Sebelum Pajak"), 100);
    AddFooterLine(VariableAmountScript(QStringLiteral("KompRugi")), QStringLiteral("Kompensasi Kerugian"), 100);
    AddFooterLine(DifferenceScript(), QStringLiteral("Penghasilan Kena Pajak"), 100);
    // From here down the amounts are figures taken from the return, not results of the lines
    // above. Changing a footer line therefore does not alter the ones below it.
    AddFooterLine(VariableAmountScript(QStringLiteral("PajakPs17"), true), QStringLiteral("Pajak Penghasilan Pasal 17"), 100);
    AddFooterLine(VariableAmountScript(QStringLiteral("PegembPPhThLalu"), true), QStringLiteral("Pengembalian Pph Ps 24 yg dihitung tahun lalu"), 100);
    AddFooterLine(VariableAmountScript(QStringLiteral("NetIncomeAfTax"), true), QStringLiteral("Laba Bersih Setelah Pajak"), 100);

    // The rows are sorted by POSORNEGCORR first, in the order text of the first related table, so
    // each direction forms one unbroken run. If that sort were changed, the same direction could
    // start several groups, each with its own partial total.
    AddReportGroup(QStringLiteral("FILTERINGACC_SPTFISKAL.POSORNEGCORR"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    AddGroupColumnTotal(balance);
}

// ------------------------------------------------------------------ the correction worksheet

QString TNvxReportLembKoreksiTax::GetReportTitle()
{
    return FTTxt::LEMB_KOREKSI_TITLE.Text();
}

void TNvxReportLembKoreksiTax::DefineReport()
{
    TNvxReportFinancialStatment::DefineReport();
    DefineFiscalOptions();
    AddAmountVariable(QStringLiteral("KompRugi"), Figures.LossCompensation);
    // Unlike in TNvxReportKoreksiTax, the income is not raised to zero, so a loss stays negative:
    // -200 with a compensation of 100 gives -300 as taxable income.
    AddAmountVariable(QStringLiteral("NetIncomeBfTax"), Figures.FiscalIncome);
    AddAmountVariable(QStringLiteral("PenghKenaPajak"), Figures.FiscalIncome - Figures.LossCompensation);
    AddAmountVariable(QStringLiteral("PajakPs17"), Figures.IncomeTax);
    AddAmountVariable(QStringLiteral("PegembPPhThLalu"), Figures.ForeignTaxCredit);
    // Despite its name, this variable holds a tax total in this report: income tax plus foreign
    // tax credit, printed under the last footer label, "Jumlah PPh Terutang". With 250 and 30 it
    // is 280. The same name in TNvxReportKoreksiTax holds income after tax.
    AddAmountVariable(QStringLiteral("NetIncomeAfTax"), Figures.IncomeTax + Figures.ForeignTaxCredit);

    // There is no test on the correction amount here, so accounts without a correction are listed
    // too. Parent accounts are left out, which keeps both column totals from counting an amount
    // twice.
    AddRelatedTable(QStringLiteral("SPTPPWPB_FISCALCORRECTION"), QStringLiteral("SPTPPWPB_FISCALCORRECTION.GLAccount"),
                    Format(QStringLiteral("AND SPTPPWPB_FISCALCORRECTION.SPTPPWPBID = %d and not exists (select glaccount from GLaccnt where "
                                          "parentaccount=SPTPPWPB_FISCALCORRECTION.Glaccount)"),
                           {Figures.ReturnID}),
                    QString());
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QString(), QStringLiteral("on GLACCNT.GLACCOUNT=SPTPPWPB_FISCALCORRECTION.GLACCOUNT"));
    AddRelatedTable(QStringLiteral("Get_FromTo_SaldoAcc"), QString(), QString(),
                    Format(QStringLiteral("(SPTPPWPB_FISCALCORRECTION.GLACCOUNT, '%s', '%s' ) on SPTPPWPB_FISCALCORRECTION.GLACCOUNT = "
                                          "Get_FromTo_SaldoAcc.GLACCOUNT"),
                           {DateText(Figures.FromDate), DateText(Figures.ToDate)}));
    // As in TNvxReportKoreksiTax, the ledger balance and account type feed the procedure, so those
    // two joins have to stay ahead of this one.
    AddRelatedTable(QStringLiteral("FILTERINGACC_SPTFISKAL"), QString(), QString(),
                    QStringLiteral("(SPTPPWPB_FISCALCORRECTION.GLACCOUNT, Get_FromTo_SaldoAcc.BaseAmount, SPTPPWPB_FISCALCORRECTION.FiscalBalance, "
                                   "GLACCNT.AccountType  ) on FILTERINGACC_SPTFISKAL.GLACCOUNT=SPTPPWPB_FISCALCORRECTION.GLACCOUNT"));

    AddUsedColumnEx(true, true, true, QStringLiteral("SPTPPWPB_FISCALCORRECTION.GLACCOUNT"));
    AddUsedColumnEx(true, true, true, QStringLiteral("GLACCNT.ACCOUNTNAME"));
    AddUsedColumnEx(false, false, false, QStringLiteral("GLACCNT.ACCOUNTTYPE"));
    AddUsedColumnEx(true, true, true, QStringLiteral("FILTERINGACC_SPTFISKAL.ACCBALANCE"));
    AddUsedColumnEx(true, true, true, QStringLiteral("SPTPPWPB_FISCALCORRECTION.FISCALBALANCE"));
    AddUsedColumnEx(false, false, true, CustomField);

    AddReportGroup(CustomField, QStringLiteral("ASC"), false, true, false, false, QString(), QString());
    // Ledger balance and fiscal balance are totalled in the same group footer, so the two sums can
    // be compared below their columns.
    AddGroupColumnTotal(QStringLiteral("FILTERINGACC_SPTFISKAL.ACCBALANCE"));
    AddGroupColumnTotal(QStringLiteral("SPTPPWPB_FISCALCORRECTION.FISCALBALANCE"));
    AddFooterLine(VariableAmountScript(QStringLiteral("KompRugi")), QStringLiteral("Kompensasi Kerugian"), 200);
    AddFooterLine(DifferenceScript(), QStringLiteral("Penghasilan Kena Pajak"), 200);
    AddFooterLine(VariableAmountScript(QStringLiteral("PajakPs17"), true), QStringLiteral("Pajak Penghasilan Pasal 17"), 200);
    AddFooterLine(VariableAmountScript(QStringLiteral("PegembPPhThLalu"), true), QStringLiteral("Pengembalian Pph Ps 24 yg dihitung tahun lalu"), 200);
    AddFooterLine(VariableAmountScript(QStringLiteral("NetIncomeAfTax"), true), QStringLiteral("Jumlah PPh Terutang"), 200);
}

// ------------------------------------------------------------------ opening

std::unique_ptr<TNvxReport> CreateFiscalReport(const QString& className, const TFiscalReportFigures& figures)
{
    // The name must match exactly, including upper and lower case. The classes are taken directly
    // and not from the registry, so a new fiscal report has to be added both here and in
    // RegisterFiscalTaxReports.
    const TNvxReportClass* cls = className == TNvxReportKoreksiTax::StaticClassName()       ? &ReportClassOf<TNvxReportKoreksiTax>()
                                 : className == TNvxReportLembKoreksiTax::StaticClassName() ? &ReportClassOf<TNvxReportLembKoreksiTax>()
                                 : className == TNvxReportFiskalTax::StaticClassName()      ? &ReportClassOf<TNvxReportFiskalTax>()
                                                                                            : nullptr;
    // An empty or unknown name ends here with an exception, before any report object exists.
    if (!cls)
        throw Exception(QStringLiteral("%1 is not a fiscal report").arg(className));
    std::unique_ptr<TNvxReport> report = cls->CreateBare();
    // The figures must be in place before BuildDefinition, since the definition stores them as
    // text and later changes to them would not show. The cast is not checked at run time, so each
    // class in the list above must derive from TNvxReportFiscalBase. The figures are copied, and
    // the caller owns the returned report.
    static_cast<TNvxReportFiscalBase&>(*report).Figures = figures;
    report->BuildDefinition();
    return report;
}

void ShowFiscalReport(const QString& className, const TFiscalReportFigures& figures)
{
    // The report lives until Show returns and is then destroyed with this pointer. An exception
    // for an unknown class name passes on to the caller.
    std::unique_ptr<TNvxReport> report = CreateFiscalReport(className, figures);
    report->Show();
}

void RegisterFiscalTaxReports()
{
    // The query objects supply the tables and columns that the report definitions name as text, so
    // they are registered together with the reports that use them.
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjGet_FIS_Balance::ClassInfo(), &TNvObjFILTERINGACC_SPTFISKAL::ClassInfo(), &TNvObjSPTPPWPB_FiscalCorr::ClassInfo()});
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportFiskalTax>(), &ReportClassOf<TNvxReportKoreksiTax>(), &ReportClassOf<TNvxReportLembKoreksiTax>()});
}
