/*
 * Fills report definitions for fixed assets: type lists, asset lists, the asset card, the history,
 * the journal detail, fiscal depreciation and edited changes. A DefineReport here calls the base
 * first, then adds related tables, columns, groups and totals to the definition tree and sets
 * options on its root. The order of those calls matters, since groups nest in the order they are
 * added and group totals are added without naming their group. Helpers at the top hold what
 * several reports share. The history report does a second step in PrepareRelatedTables, where it
 * finds its columns in the definition it is given and adds opening and closing balance lines to
 * match.
 */
#include "reports/other/FixedAssetReports.h"

#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"
#include "reports/other/OtherReportText.h"
#include "reports/other/OtherReportObjects.h"
#include "reports/other/OtherReportParts.h"
#include "rtl/Format.h"

#include <QtCore/QRegularExpression>

namespace PRS = ProjectResourceString;
namespace RC = ReportConst;
namespace OT = OtherReportText;
namespace RP = OtherReportParts;

namespace {

// Adds an ascending group and returns its node, so the caller can go on to set a page break or
// header columns on it. Calls nest: the first group added is the outermost. A group with neither
// header nor footer prints nothing of its own and serves to sort the rows.
TRptNode FaGroup(TNvxReport& r, const char* alias, bool header, bool footer, bool underline)
{
    return r.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), header, footer, underline, false, QString(), QString());
}

// Switches the grand total on and styles its label, where the other reports call RP::GrandTotal.
// The caller passes the finished label text.
void FaRedGrandTotal(const TRptNode& root, const QString& description)
{
    const TRptNode t = root.Child("REPORTGRANDTOTAL");
    t.SetFlag("VISIBLE", true);
    t.SetText("GRANDTOTALDESC", description);
    t.SetColour("FONTCOLOR", 255);
    t.SetInteger("FONTSIZE", 9);
}

// The asset lists by type: the assets bought up to the report date with FA_RPTLIST as of it.
void FaListTables(TNvxReport& r)
{
    // An asset bought on the report date itself is included, because the comparison is <=.
    // Disposed assets are not filtered out here.
    r.AddRelatedTable(QStringLiteral("FIXASSET"), QString(), RP::WithDates("AND FIXASSET.PURCHASEDATE <= %s", {"PARAMDATE1"}), QString());
    // The join text begins with the arguments of FA_RPTLIST, the asset key and the report date,
    // and the ON clause follows. The amounts are therefore worked out per asset as of that date,
    // and the date must be the same one that filters FIXASSET above.
    r.AddRelatedTable(QStringLiteral("FA_RPTLIST"), QString(), QString(),
                      RP::WithDates("(FIXASSET.ASSETID, %s) ON FIXASSET.ASSETID=FA_RPTLIST.FA_ID", {"PARAMDATE1"}));
}

// Adds the tables, columns and page options shared by the two lists by type, but no groups. The
// caller adds its own type group next, then the totals, then the asset group.
void FaByTypeList(TNvxReport& r)
{
    const TRptNode root = r.Definition();
    FaListTables(r);
    RP::Columns(r, {"FIXASSET.ASSETCODE", "FIXASSET.ASSETNAME", "FA_RPTLIST.FA_COST", "FA_RPTLIST.FA_THISYEARADJ", "FA_RPTLIST.FA_ACMDEPR",
                  "FA_RPTLIST.FA_BOOKVALUE", "FA_RPTLIST.FA_DEPTHISYEAR", "FIXASSET.USAGEDATE", "FIXASSET.PURCHASEDATE"},
              true);
    // This option goes with the dates the tables read: 0 where PARAMDATE1 alone is used, 1 where a
    // range from PARAMDATE1 to PARAMDATE2 is used, and -1 in the list that reads no date. Change
    // it together with the table filters.
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    // FA_RPTLIST has two cost columns. This list prints FA_COST and excludes FA_ASSETCOST;
    // TNvxReportFAList does the reverse, so one report never offers both.
    r.ExcludedColumns << QStringLiteral("FA_RPTLIST.FA_ASSETCOST");
}

// Totals the five amount columns of FaByTypeList. AddGroupColumnTotal is given no group, so this
// must run right after the type group is added and before the asset-code group, which has no
// footer to print totals in.
void FaByTypeTotals(TNvxReport& r)
{
    for (const char* a : {"FA_RPTLIST.FA_COST", "FA_RPTLIST.FA_THISYEARADJ", "FA_RPTLIST.FA_ACMDEPR", "FA_RPTLIST.FA_BOOKVALUE",
                          "FA_RPTLIST.FA_DEPTHISYEAR"})
        r.AddGroupColumnTotal(QLatin1String(a));
}

// The two fiscal depreciation reports differ in their filter, the mode handed to the procedure
// and their shown columns.
void FaFiscalDepreciation(TNvxReport& r, const char* filter, int mode, bool withDifference)
{
    // The caller's filter goes into FIXASSET, so the two procedures joined below run for the
    // assets that pass it. Both callers ask for assets with FISASSET = 1 that are not disposed.
    const TRptNode root = r.Definition();
    r.AddRelatedTable(QStringLiteral("FIXASSET"), QString(), QLatin1String(filter), QString());
    r.AddRelatedTable(QStringLiteral("FA_RPTOTHER"), QString(), QString(),
                      QStringLiteral("(FIXASSET.ASSETID) ON FIXASSET.ASSETID=FA_RPTOTHER.FA_ASSETID"));
    // PARAMDATE1 stays in the text as a name, while the mode is written in as a number. Mode 2
    // gives "(FIXASSET.ASSETID, PARAMDATE1 , 1, 2) ON FIXASSET.ASSETID=VIEW_DEPRDETAILFA.FA_ID".
    r.AddRelatedTable(QStringLiteral("VIEW_DEPRDETAILFA"), QString(), QString(),
                      Format(QStringLiteral("(FIXASSET.ASSETID, %s , 1, %d) ON FIXASSET.ASSETID=VIEW_DEPRDETAILFA.FA_ID"),
                             {QStringLiteral("PARAMDATE1"), mode}));
    // STHN is the leading column of the detail rows and also the inner sort group below, so the
    // rows of one asset follow its order.
    r.AddUsedColumn(QStringLiteral("VIEW_DEPRDETAILFA.STHN"), true);
    // With the difference, AMOUNTACC, BEDA and AMOUNTFIS print side by side, and AMOUNTFIS gets a
    // title of its own to set it apart from the book amount. Without it AMOUNTFIS stands alone
    // under its default title.
    if (withDifference) {
        r.AddUsedColumn(QStringLiteral("VIEW_DEPRDETAILFA.AMOUNTACC"), true);
        r.AddUsedColumn(QStringLiteral("VIEW_DEPRDETAILFA.BEDA"), true);
        r.AddUsedColumnTitled(QStringLiteral("VIEW_DEPRDETAILFA.AMOUNTFIS"), RC::STR_FISCALPPH.Text(), true);
    } else {
        r.AddUsedColumn(QStringLiteral("VIEW_DEPRDETAILFA.AMOUNTFIS"), true);
    }
    // The ten columns from here to FA_RPTOTHER.DEPRBLN are selected but hidden in the rows, as
    // they describe the asset and not a single detail line. The asset group prints them in its
    // header, so a column added here must also be named in GroupColumns to appear.
    RP::Columns(r, {"FIXASSET.ASSETCODE", "FIXASSET_ASSETTYPE.FATYPEDESC", "FIXASSET.ASSETNAME", "FIXASSET.PURCHASEDATE", "FIXASSET.USAGEDATE"},
              false);
    r.AddUsedColumnTitled(QStringLiteral("FIXASSET_ASSETTYPE_AFISTYPEID.FISESTLIFE"), PRS::STR_ESTIMATEDLIFE.Text(), false);
    r.AddUsedColumnTitled(QStringLiteral("FIXASSET_ASSETTYPE_AFISTYPEID.DEPRMETHOD"), PRS::STR_DEPRE_METHOD.Text(), false);
    RP::Columns(r, {"FIXASSET.ASSETCOST", "FA_RPTOTHER.DEPRTHN", "FA_RPTOTHER.DEPRBLN"}, false);
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    const TRptNode g = FaGroup(r, "FIXASSET.ASSETCODE", true, false, false);
    // The header describes a single asset, so each asset starts on a new page.
    g.SetFlag("PAGEBREAK", true);
    RP::GroupColumns(g, {"FIXASSET.ASSETCODE", "FIXASSET_ASSETTYPE.FATYPEDESC", "FIXASSET.ASSETNAME", "FIXASSET.PURCHASEDATE",
                       "FIXASSET.USAGEDATE", "FIXASSET_ASSETTYPE_AFISTYPEID.FISESTLIFE", "FIXASSET_ASSETTYPE_AFISTYPEID.DEPRMETHOD",
                       "FIXASSET.ASSETCOST", "FA_RPTOTHER.DEPRTHN", "FA_RPTOTHER.DEPRBLN"});
    FaGroup(r, "VIEW_DEPRDETAILFA.STHN", false, false, false);
    RP::GrandTotal(root, false);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

} // namespace

// The right shared by the fixed-asset reports. TNvxReportFixedAssetList and TNvxReportFAPreview
// answer this question for themselves, so a change here does not reach them.
bool TNvxReportFixedAsset::HasViewRight() const
{
    return RP::AnyRight({"FAR"});
}

// ------------------------------------------------------------------ type lists

QString TNvxReportFixedAssetType::GetReportTitle()
{
    return RC::FA_Type.Text();
}

QString TNvxReportFixedAssetType::GetReportDescription()
{
    return RC::FA_TypeDesc.Text();
}

// Lists the asset types, each beside the fiscal type it points to through AFISTYPEID. The fiscal
// rate, life and method are selected but hidden. The data is master data, so no date is read and
// no group is needed.
void TNvxReportFixedAssetType::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("FASETTYP"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("FAFISCAL"), QString(), QString(), QStringLiteral("ON FASETTYP.AFISTYPEID = FAFISCAL.ASSETFISTYPE"));
    RP::Columns(*this, {"FASETTYP.FATYPEDESC", "FAFISCAL.FAFISDESC"}, true);
    RP::Columns(*this, {"FAFISCAL.FISRATE", "FAFISCAL.FISESTLIFE", "FAFISCAL.DEPRMETHOD"}, false);
    RP::GrandTotal(Definition(), false);
}

QString TNvxReportFiscalFixedAssetType::GetReportTitle()
{
    return RC::Fiscal_FA_Type.Text();
}

QString TNvxReportFiscalFixedAssetType::GetReportDescription()
{
    return RC::Fiscal_FA_TypeDesc.Text();
}

// The fiscal types on their own, without the asset types that use them. The four columns hidden or
// shown in the previous report are all visible here.
void TNvxReportFiscalFixedAssetType::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("FAFISCAL"), QString(), QString(), QString());
    RP::Columns(*this, {"FAFISCAL.FAFISDESC", "FAFISCAL.DEPRMETHOD", "FAFISCAL.FISESTLIFE", "FAFISCAL.FISRATE"}, true);
    RP::GrandTotal(Definition(), false);
}

// ------------------------------------------------------------------ lists by type

QString TNvxReportFixedAssetByFAType::GetReportTitle()
{
    return RC::FALstByFAType.Text();
}

QString TNvxReportFixedAssetByFAType::GetReportDescription()
{
    return RC::FALstByFATypeDesc.Text();
}

// Lists assets under their book type. The type group has a header and a footer for the totals; the
// asset-code group inside it just sorts the assets.
void TNvxReportFixedAssetByFAType::DefineReport()
{
    TNvxReport::DefineReport();
    FaByTypeList(*this);
    FaGroup(*this, "FIXASSET_ASSETTYPE.FATYPEDESC", true, true, false);
    FaByTypeTotals(*this);
    FaGroup(*this, "FIXASSET.ASSETCODE", false, false, false);
    // The label is put together from two translated texts with a space between them.
    FaRedGrandTotal(Definition(), Format(QStringLiteral("%s %s"), {RC::STR_JUMLAH.Text(), PRS::STR_FIXEDASSET.Text()}));
}

QString TNvxReportFixedAssetByFisFA::GetReportTitle()
{
    return RC::FALstByFisFA.Text();
}

QString TNvxReportFixedAssetByFisFA::GetReportDescription()
{
    return RC::FALstByFisFADesc.Text();
}

// The same list as by book type, but grouped by the fiscal type, which is reached through the
// asset type (FIXASSET_ASSETTYPE_AFISTYPEID). An asset's fiscal group thus follows from its type
// and not from a field of the asset.
void TNvxReportFixedAssetByFisFA::DefineReport()
{
    TNvxReport::DefineReport();
    FaByTypeList(*this);
    // The four fiscal columns are hidden in the rows because they are the same for all assets of a
    // fiscal type. They print once, in the header of the group below.
    AddUsedColumnTitled(QStringLiteral("FIXASSET_ASSETTYPE_AFISTYPEID.FAFISDESC"), PRS::STR_FISCAL_FASET_TYPE.Text(), false);
    AddUsedColumnTitled(QStringLiteral("FIXASSET_ASSETTYPE_AFISTYPEID.DEPRMETHOD"), PRS::STR_DEPRE_METHOD.Text(), false);
    AddUsedColumnTitled(QStringLiteral("FIXASSET_ASSETTYPE_AFISTYPEID.FISESTLIFE"), PRS::STR_ESTIMATEDLIFE.Text(), false);
    AddUsedColumnTitled(QStringLiteral("FIXASSET_ASSETTYPE_AFISTYPEID.FISRATE"), RC::STR_Fiscal_Rate.Text(), false);
    const TRptNode groups = Definition().Child("REPORTGROUPS");
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    const TRptNode g = FaGroup(*this, "FIXASSET_ASSETTYPE_AFISTYPEID.FAFISDESC", true, true, false);
    // Each fiscal type starts on a new page, unlike the list by book type, which runs on.
    g.SetFlag("PAGEBREAK", true);
    RP::GroupColumns(g, {"FIXASSET_ASSETTYPE_AFISTYPEID.FAFISDESC", "FIXASSET_ASSETTYPE_AFISTYPEID.DEPRMETHOD",
                       "FIXASSET_ASSETTYPE_AFISTYPEID.FISESTLIFE", "FIXASSET_ASSETTYPE_AFISTYPEID.FISRATE"});
    FaByTypeTotals(*this);
    FaGroup(*this, "FIXASSET.ASSETCODE", false, false, false);
    FaRedGrandTotal(Definition(), RC::STR_GRANDTOT.Text());
}

// ------------------------------------------------------------------ the list printed from the asset list

QString TNvxReportFixedAssetList::GetReportTitle()
{
    return RC::FALstSum.Text();
}

// Asks for the same right as TNvxReportFixedAsset, but on its own account; keep the two in step if
// the right changes.
bool TNvxReportFixedAssetList::HasViewRight() const
{
    return RP::AnyRight({"FAR"});
}

// Lists the assets straight from FIXASSET, without the dated procedure that the other lists use.
// There is no table filter, so disposed assets and assets of any purchase date are included, and
// there are no accumulated depreciation or book value columns.
void TNvxReportFixedAssetList::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("FIXASSET"), QString(), QString(), QString());
    RP::Columns(*this, {"FIXASSET.ASSETCODE", "FIXASSET.ASSETNAME", "FIXASSET_ASSETTYPE.FATYPEDESC", "FIXASSET_ASSETACC.GLACCOUNT"}, true);
    // The Add calls return the node of the new column, so a width can be set on it in the same
    // statement.
    AddUsedColumnTitled(QStringLiteral("FIXASSET.ASSETCOST"), PRS::STR_ASSCOST.Text(), true).SetInteger("WIDTH", FixedAssetAmountWidth);
    RP::Columns(*this, {"FIXASSET.USAGEDATE", "FIXASSET.PURCHASEDATE"}, true);
    AddUsedColumn(QStringLiteral("FIXASSET.QUANTITY"), false);
    RP::Columns(*this, {"FIXASSET.ESTIMATEDLIFE", "FIXASSET.DEPRECIATIONRATE"}, true);
    // (As wide as its title and longest method print, so that the last column stays on the paper.)
    AddUsedColumn(QStringLiteral("FIXASSET.DEPMETHOD"), true).SetInteger("WIDTH", 118);
    RP::Columns(*this, {"FIXASSET.DISPOSED", "FIXASSET.NOTES", "FIXASSET.INTANGIBLE", "FIXASSET.FISASSET", "FIXASSET_DEPTID.DEPTNO",
                      "FIXASSET_DEPTID.DEPTNAME"},
              false);
    RP::GrandTotal(Definition(), true);
    Definition().SetInteger("OPTIONPARAMDATE", -1);
    // Its ten shown columns are wider than a portrait page.
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

// ------------------------------------------------------------------ the asset card

QString TNvxReportFAPreview::GetReportTitle()
{
    return RC::STR_FAREPORT.Text();
}

// The card asks for other rights than the lists: FAC or FAE instead of FAR. Someone who may print
// the lists does not gain the card by that, nor the other way round.
bool TNvxReportFAPreview::HasViewRight() const
{
    return RP::AnyRight({"FAC", "FAE"});
}

// The alias returned here must also be among the used columns, which is why DefineReport adds the
// asset code as a hidden column although the group header already prints it.
QString TNvxReportFAPreview::GetFilterColumn() const
{
    return QStringLiteral("FIXASSET.ASSETCODE");
}

void TNvxReportFAPreview::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    AddRelatedTable(QStringLiteral("FIXASSET"), QString(), QString(), QString());
    // FASETDET brings the detail lines of the asset, which form the rows of the card; all that
    // concerns the asset as a whole goes into the group header.
    AddRelatedTable(QStringLiteral("FASETDET"), QString(), QString(), QStringLiteral("ON FIXASSET.ASSETID=FASETDET.ASSETID"));
    // The amounts are taken as of the asset's own LASTJOURNALDATE and not a report date. Two cards
    // printed together can therefore show book values of different days, and the header prints
    // that date beside them.
    AddRelatedTable(QStringLiteral("FA_RPTLIST"), QString(), QString(),
                    QStringLiteral("(FIXASSET.ASSETID, FIXASSET.LASTJOURNALDATE) ON FIXASSET.ASSETID=FA_RPTLIST.FA_ID"));
    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetInteger("DEVIDEDCOLUMN", 1);
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    const TRptNode g = FaGroup(*this, "FIXASSET.ASSETCODE", true, false, false);
    RP::GroupColumns(g, {"FIXASSET.ASSETCODE", "FIXASSET.ASSETNAME", "FIXASSET_ASSETTYPE.FATYPEDESC", "FIXASSET.PURCHASEDATE",
                       "FIXASSET.USAGEDATE", "FIXASSET.LASTJOURNALDATE", "FIXASSET_ASSETACC.ACCOUNTNAME",
                       "FIXASSET_ACMDEPRACC.ACCOUNTNAME", "FIXASSET_DEPREXPACC.ACCOUNTNAME", "FIXASSET.ESTIMATEDLIFE",
                       "FIXASSET.DEPMETHOD", "FIXASSET.DEPRECIATIONRATE", "FIXASSET.ASSETCOST", "FIXASSET.RESIDU",
                       "FA_RPTLIST.FA_ACMDEPR", "FA_RPTLIST.FA_BOOKVALUE", "FIXASSET.INTANGIBLE", "FIXASSET.FISASSET"});
    // Each asset on a page of its own.
    g.SetFlag("PAGEBREAK", true);
    RP::Columns(*this, {"FASETDET_GLACCOUNT.GLACCOUNT", "FASETDET.EXPDATE", "FASETDET.DESCRIPTION", "FASETDET.GLAMOUNT"}, true);
    // The search filter attaches to the asset code.
    AddUsedColumn(QStringLiteral("FIXASSET.ASSETCODE"), false);
    // The three account names come from the same field, ACCOUNTNAME, over three different joins.
    // Without titles of their own they could not be told apart in the header.
    AddUsedColumnTitled(QStringLiteral("FIXASSET_ASSETACC.ACCOUNTNAME"), PRS::STR_ASSET_ACCNT.Text(), false);
    AddUsedColumnTitled(QStringLiteral("FIXASSET_ACMDEPRACC.ACCOUNTNAME"), RC::STR_ACMDEPRACC.Text(), false);
    AddUsedColumnTitled(QStringLiteral("FIXASSET_DEPREXPACC.ACCOUNTNAME"), RC::STR_DEPREXPACC.Text(), false);
    RP::Columns(*this, {"FIXASSET_ASSETTYPE_AFISTYPEID.FAFISDESC", "FIXASSET.DISPOSED", "FIXASSET.NOTES"}, false);
    RP::GrandTotal(root, false);
    ExcludedColumns << QStringLiteral("FA_RPTLIST.FA_COST");
}

// ------------------------------------------------------------------ the history

QString FixedAssetHistoryFieldAlias(int n)
{
    // Alias of computed field n: 3 gives GET_REPORTCUSTOMFIELD.CUSTOMFIELD3. The number ties
    // together the alias, the expression and the title, so the same n must be used for all three.
    return QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD%1").arg(n);
}

// The expression behind computed field n, with column aliases in square brackets.
// EnsureCustomField reads those brackets to find the columns it must select. With FA_CBCOST 1,000
// and FA_CBACM 400, field 5 gives a closing book value of 600. A number outside 1 to 7 gives an
// empty expression.
QString FixedAssetHistoryFieldExpression(int n)
{
    // The totals including the opening balance are the balances at the end of the range, which
    // every history row carries.
    switch (n) {
    // This is the row's own movement, not a running balance: a row with FA_ASSETCOST 0 and
    // FA_ACMDEPR 100 gives -100. PrepareRelatedTables also compares this exact text to find the
    // book-value column.
    case 1:
        return QStringLiteral("[FA_REPORT.FA_ASSETCOST]-[FA_REPORT.FA_ACMDEPR]");
    case 2:
        return QStringLiteral("[FA_REPORT.FA_OBCOST]-[FA_REPORT.FA_OBACM]");
    case 3:
        return QStringLiteral("[FA_REPORT.FA_CBCOST]");
    case 4:
        return QStringLiteral("[FA_REPORT.FA_CBACM]");
    case 5:
        return QStringLiteral("[FA_REPORT.FA_CBCOST]-[FA_REPORT.FA_CBACM]");
    case 6:
        return QStringLiteral("[FA_REPORT.FA_CBDEPR]");
    case 7:
        return QStringLiteral("[FA_REPORT.FA_CBGL]");
    default:
        return {};
    }
}

namespace {

// The title of computed field n. The default branch stands for field 7, so a new field needs a
// case here as well as in FixedAssetHistoryFieldExpression, and the loop in AddHiddenColumns must
// be extended to reach it.
QString FaHistoryFieldTitle(int n)
{
    switch (n) {
    case 1:
        return RC::STR_BOOKVALUE.Text();
    case 2:
        return Format(OT::OPENING_OF.Text(), {RC::STR_BOOKVALUE.Text()});
    case 3:
        return OT::TOTAL_ASSET_COST.Text();
    case 4:
        return OT::TOTAL_ACCUM_DEPR.Text();
    case 5:
        return OT::TOTAL_BOOK_VALUE.Text();
    case 6:
        return OT::TOTAL_DEPR_EXPENSE.Text();
    default:
        return OT::TOTAL_GAIN_LOSS.Text();
    }
}

void FaHistoryField(TNvxReport& r, int n, bool visible)
{
    // As wide as the amounts it is worked from: a disposal's book value of hundreds of millions
    // keeps its minus sign.
    const TRptNode column = r.AddUsedColumnTitled(FixedAssetHistoryFieldAlias(n), FaHistoryFieldTitle(n), visible);
    // CUSTOMVALUE makes this a computed column. For field 1 the text stored here is also the mark
    // by which PrepareRelatedTables later recognises the book-value column.
    column.SetText("CUSTOMVALUE", FixedAssetHistoryFieldExpression(n));
    column.SetInteger("WIDTH", 100);
}

// A text inside a script's quotes.
QString FaScriptText(const QString& text)
{
    // Report scripts are Pascal, where a quote inside a string is written twice: owner's becomes
    // owner''s. Left single, a quote in a translated text would end the string early and the
    // script would not compile.
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return t;
}

} // namespace

QString TNvxReportFixedAssetHist::GetReportTitle()
{
    return RC::FAHisSum.Text();
}

QString TNvxReportFixedAssetHist::GetReportDescription()
{
    return RC::FAHisSumDesc.Text();
}

// AddAssetGroup must run before AddDetailGroups. The first makes the outer asset group with the
// header block, the second makes another asset-code group directly inside it, and
// PrepareRelatedTables looks for that one in second place to hold the balance lines.
void TNvxReportFixedAssetHist::DefineReport()
{
    TNvxReport::DefineReport();
    AddHistoryTables();
    AddShownColumns();
    AddHiddenColumns();
    AddAssetGroup();
    AddDetailGroups();
    const TRptNode root = Definition();
    RP::GrandTotal(root, false);
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

void TNvxReportFixedAssetHist::AddHistoryTables()
{
    // The limit is the end of the range, so an asset bought during the range appears with its
    // purchase among its history rows.
    AddRelatedTable(QStringLiteral("FIXASSET"), QString(), RP::WithDates("AND FIXASSET.PURCHASEDATE <= %s", {"PARAMDATE2"}), QString());
    // FA_REPORT gets both dates because it supplies the movements inside the range together with
    // the opening (FA_OB...) and closing (FA_CB...) amounts that the balance lines print.
    AddRelatedTable(QStringLiteral("FA_REPORT"), QString(), QString(),
                    RP::WithDates("(FIXASSET.ASSETID, %s, %s) ON FIXASSET.ASSETID=FA_REPORT.FA_ID", {"PARAMDATE1", "PARAMDATE2"}));
    // Accounts, life, method and salvage come from here as they stood at the end of the range.
    // Taken from FIXASSET they would be today's values, which may have been changed since.
    AddRelatedTable(QStringLiteral("FA_GETLASTDATA"), QString(), QString(),
                    RP::WithDates("(FIXASSET.ASSETID, %s) ON FIXASSET.ASSETID=FA_GETLASTDATA.FA_ASSETID", {"PARAMDATE2"}));
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    RP::WithDates("(FA_REPORT.FA_TRANSDATE, %s, %s) ON FA_REPORT.FA_TRANSDATE=GET_PROPERTYOFTIME.PROPERTYDATE",
                                {"PARAMDATE1", "PARAMDATE2"}));
}

// The order here is the printed order: the book value stands right after the cost and the
// accumulated depreciation it is worked from.
void TNvxReportFixedAssetHist::AddShownColumns()
{
    RP::Columns(*this, {"FA_REPORT.FA_TRANSDATE", "FA_REPORT.FA_NO", "FA_REPORT.FA_DESC", "FA_REPORT.FA_ASSETCOST", "FA_REPORT.FA_ACMDEPR"},
              true);
    FaHistoryField(*this, 1, true);
    RP::Columns(*this, {"FA_REPORT.FA_DEPREXP", "FA_REPORT.FA_GAINLOSS"}, true);
}

void TNvxReportFixedAssetHist::AddHiddenColumns()
{
    const TRptNode root = Definition();
    // A joined row without a history date is not printed.
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(QStringLiteral("ReportMasterData.Visible := FA_REPORT.FA_TRANSDATE <> NULL"));
    AddUsedColumnTitled(QStringLiteral("FA_GETLASTDATA_FA_ASSETACC.ACCOUNTNAME"), RC::STR_ASSETSACC.Text(), false);
    AddUsedColumnTitled(QStringLiteral("FA_GETLASTDATA_FA_ACMDEPRACC.ACCOUNTNAME"), RC::STR_ACMDEPRACC.Text(), false);
    AddUsedColumnTitled(QStringLiteral("FA_GETLASTDATA_FA_DEPREXPACC.ACCOUNTNAME"), RC::STR_DEPREXPACC.Text(), false);
    // Field 1 is already a visible column. Fields 2 to 7 are opening and closing amounts, which
    // belong in the lines around the rows and not in the rows, so they are added hidden.
    for (int n = 2; n <= 7; ++n)
        FaHistoryField(*this, n, false);
    // The closing columns that the expressions of fields 3 to 7 read. The opening ones are added
    // later, by PlaceOpeningBalance and EnsureCustomField, where they are missing.
    RP::Columns(*this, {"FA_REPORT.FA_CBCOST", "FA_REPORT.FA_CBACM", "FA_REPORT.FA_CBDEPR", "FA_REPORT.FA_CBGL"}, false);
    RP::Columns(*this, {"FIXASSET.ASSETCODE", "FIXASSET.ASSETNAME", "FIXASSET_ASSETTYPE.FATYPEDESC", "FIXASSET_DEPTID.DEPTNAME",
                      "FIXASSET.PURCHASEDATE", "FIXASSET.USAGEDATE", "FIXASSET.LASTJOURNALDATE",
                      "FIXASSET_ASSETTYPE_AFISTYPEID.FAFISDESC"},
              false);
    // Disposed assets are left out until the user changes the filter.
    AddUsedColumn(QStringLiteral("FIXASSET.DISPOSED"), false).List("FILTERS").AddLine(QStringLiteral("FIXASSET.DISPOSED in ('0')"));
    RP::Columns(*this, {"FA_GETLASTDATA.FA_ESTLIFE", "FA_GETLASTDATA.FA_DEPMETHOD", "FIXASSET.DEPRECIATIONRATE", "FA_GETLASTDATA.FA_SALVAGE",
                      "FIXASSET.NOTES"},
              false);
}

// The outer group: one page for each asset, with its master data in a two-column block above the
// history.
void TNvxReportFixedAssetHist::AddAssetGroup()
{
    const TRptNode groups = Definition().Child("REPORTGROUPS");
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    const TRptNode g = FaGroup(*this, "FIXASSET.ASSETCODE", true, false, false);
    g.SetFlag("PAGEBREAK", true);
    RP::GroupColumns(g, {"FIXASSET.ASSETCODE", "FIXASSET.ASSETNAME", "FIXASSET_ASSETTYPE.FATYPEDESC", "FIXASSET_DEPTID.DEPTNAME",
                       "FIXASSET.PURCHASEDATE", "FIXASSET.USAGEDATE", "FIXASSET.LASTJOURNALDATE", "FIXASSET_ASSETTYPE_AFISTYPEID.FAFISDESC",
                       "FIXASSET.DISPOSED", "FA_GETLASTDATA_FA_ASSETACC.ACCOUNTNAME", "FA_GETLASTDATA_FA_ACMDEPRACC.ACCOUNTNAME",
                       "FA_GETLASTDATA_FA_DEPREXPACC.ACCOUNTNAME", "FA_GETLASTDATA.FA_ESTLIFE", "FA_GETLASTDATA.FA_DEPMETHOD",
                       "FIXASSET.DEPRECIATIONRATE", "FA_GETLASTDATA.FA_SALVAGE", "FIXASSET.NOTES"});
}

// The first group repeats the asset code of the outer one on purpose. Its header carries the
// opening balance and its footer the net change and the closing amounts, so they frame the rows
// closely, below the master data. The three inner groups print nothing and sort the rows by date,
// then history entry, then sequence.
void TNvxReportFixedAssetHist::AddDetailGroups()
{
    FaGroup(*this, "FIXASSET.ASSETCODE", true, true, false);
    FaGroup(*this, "FA_REPORT.FA_TRANSDATE", false, false, false).SetFlag("PAGEBREAK", false);
    FaGroup(*this, "FA_REPORT.FA_HISTID", false, false, false);
    FaGroup(*this, "FA_REPORT.FA_SEQ", false, false, false);
}

// Fits the balance lines to the definition at hand, in which columns may have been moved, removed
// or regrouped since DefineReport. It therefore searches for what it needs instead of relying on
// the default layout. The Ensure methods look before they add, and scripts are cleared before they
// are written, so running it again on the same definition does not double anything.
void TNvxReportFixedAssetHist::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // Positions in the used-column list, starting from 0; -1 means the definition does not have
    // the column, and its balance is then left out.
    int cost = -1, accumulated = -1, bookValue = -1, expense = -1, gainLoss = -1, description = -1;
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode c = columns.Items(i);
        const QString alias = c.Text("ALIASNAME");
        if (alias == QLatin1String("FA_REPORT.FA_ASSETCOST"))
            cost = i;
        else if (alias == QLatin1String("FA_REPORT.FA_ACMDEPR"))
            accumulated = i;
        else if (alias == QLatin1String("FA_REPORT.FA_DEPREXP"))
            expense = i;
        else if (alias == QLatin1String("FA_REPORT.FA_GAINLOSS"))
            gainLoss = i;
        else if (alias == QLatin1String("FA_REPORT.FA_DESC"))
            description = i;
        // The book value has no FA_REPORT column to look for, so it is known by its expression,
        // whatever its alias is.
        if (c.Has("CUSTOMVALUE") && c.Text("CUSTOMVALUE") == FixedAssetHistoryFieldExpression(1))
            bookValue = i;
    }
    // With no amount column left there is nothing to open or close, so the definition stays as it
    // is. A description column alone does not bring in the lines.
    if (cost < 0 && accumulated < 0 && bookValue < 0 && expense < 0 && gainLoss < 0)
        return;
    // The opening and closing lines go into the second group, an asset-code group: a definition
    // whose second group is another gets one there, one with a single group or none gets it
    // appended.
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    // The count is tested first because Items(1) may be read just when there are two groups. This
    // has to be settled before PlaceOpeningBalance or EnsureGroupTotal runs, as both write into
    // the group that BalanceLinesGroup picks.
    if (groups.Count() < 2 || groups.Items(1).Text("ALIASNAME") != QLatin1String("FIXASSET.ASSETCODE")) {
        const TRptNode g = groups.Count() < 2 ? groups.Add() : groups.Insert(1);
        g.SetText("ALIASNAME", QStringLiteral("FIXASSET.ASSETCODE"));
        g.SetText("GROUPORDER", QStringLiteral("ASC"));
        g.SetFlag("SHOWGROUPHEADER", true);
        g.SetFlag("SHOWGROUPFOOTER", true);
        g.SetFlag("FOOTERUNDERLINE", false);
    }
    if (description >= 0) {
        // The description column gets a place in the group header too, so that the label of the
        // opening line stands in the same column as the descriptions of the rows.
        PlaceOpeningBalance(root, description, QStringLiteral("FA_REPORT.FA_DESC"));
        const TRptNode d = columns.Items(description);
        d.List("GHSCRIPTS").Clear();
        // In the group header the memo would show the description of a row; the script replaces it
        // with the opening-balance text.
        d.List("GHSCRIPTS").AddLine(
            QStringLiteral("TfrxMemoView(Sender).Memo.Text := '%1';").arg(FaScriptText(OT::OPENING_BALANCE.Text())));
        d.List("GFSCRIPTS").Clear();
        // The footer label is put together when the report prints: the translated text is fixed,
        // and the asset code is read from the current row.
        d.List("GFSCRIPTS").AddLine(
            QStringLiteral("TfrxMemoView(Sender).Memo.Text := '%1' + FIXASSET.ASSETCODE;").arg(FaScriptText(OT::NET_CHANGE_OF.Text())));
        // An empty total field asks for the footer entry alone, without a second line of closing
        // amount below it; a description has none.
        EnsureGroupTotal(root, QStringLiteral("FA_REPORT.FA_DESC"), QString());
    }
    // For each amount: where its column is, what opens it and which computed field closes it. The
    // opening of the book value is itself computed (field 2), so it has no column name and gives a
    // field number instead. With the cost column present, FA_REPORT.FA_OBCOST goes into the header
    // and field 3 under the footer total.
    const struct {
        int Position;
        const char* Opening;
        int OpeningField; // 0: none
        int TotalField;
    } amounts[] = {{cost, "FA_REPORT.FA_OBCOST", 0, 3},
                   {accumulated, "FA_REPORT.FA_OBACM", 0, 4},
                   {bookValue, nullptr, 2, 5},
                   {expense, "FA_REPORT.FA_OBDEPR", 0, 6},
                   {gainLoss, "FA_REPORT.FA_OBGL", 0, 7}};
    // The positions were found before this loop, while the calls inside it add columns. New
    // columns must therefore go to the end of the list, or the later positions would point at the
    // wrong ones.
    for (const auto& a : amounts) {
        if (a.Position < 0)
            continue;
        const QString opening = a.Opening ? QLatin1String(a.Opening) : FixedAssetHistoryFieldAlias(a.OpeningField);
        PlaceOpeningBalance(root, a.Position, opening);
        EnsureGroupTotal(root, columns.Items(a.Position).Text("ALIASNAME"), FixedAssetHistoryFieldAlias(a.TotalField));
        // Just the computed opening needs an expression; the others are plain FA_REPORT columns
        // that PlaceOpeningBalance has already selected.
        if (a.OpeningField > 0)
            EnsureCustomField(root, opening, FixedAssetHistoryFieldExpression(a.OpeningField));
        EnsureCustomField(root, FixedAssetHistoryFieldAlias(a.TotalField), FixedAssetHistoryFieldExpression(a.TotalField));
    }
}

namespace {

// The group that carries the opening and closing lines: the second, or the only one of a
// definition whose user left no group (the asset-code group is then appended as the first).
TRptNode BalanceLinesGroup(const TRptNode& root)
{
    // There must be at least one group. PrepareRelatedTables sees to that before it calls the
    // methods that use this. With one group the result is index 0, with two or more it is index 1.
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    return groups.Items(groups.Count() > 1 ? 1 : 0);
}

} // namespace

// Puts a field into the header of the balance group and lines it up with the used column at the
// given position. The field itself is also selected, since a header can print just what the report
// reads.
void TNvxReportFixedAssetHist::PlaceOpeningBalance(const TRptNode& root, int position, const QString& field)
{
    const TRptNode group = BalanceLinesGroup(root);
    const TRptList groupColumns = group.List("GROUPCOLUMN");
    // Added once: a definition that already lists the field keeps its entry and its place.
    if (!groupColumns.FindByAliasName(field))
        groupColumns.Add().SetText("ALIASNAME", field);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    int index = IndexOfUsedColumn(root, field);
    TRptNode c;
    // A field the definition lacks is added hidden, so that it prints in the header but not as a
    // further column of the rows. One that is already there keeps its visibility.
    if (index < 0) {
        c = columns.AddColumn(field);
        c.SetFlag("VISIBLEONVIEW", false);
    } else {
        c = columns.Items(index);
    }
    // Alignment from an earlier run may name a column number that has changed since, so the
    // scripts are written afresh. Other user scripts on this column are dropped with it.
    c.List("USERSCRIPTS").Clear();
    if (columns.Items(position).Flag("VISIBLEONVIEW")) {
        // Script columns are numbered from 1 and positions from 0, hence the + 1: in the default
        // layout the cost is at position 3, and its opening balance follows Column4. For a hidden
        // column no alignment is written.
        c.List("USERSCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).left := Column%1.left;").arg(position + 1));
        c.List("USERSCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).width := Column%1.width;").arg(position + 1));
    }
}

// Makes sure the balance group totals a field, and adds a further footer line with the closing
// amount when a total field is given. For the cost column, the footer shows the sum of the
// movements and below it computed field 3.
void TNvxReportFixedAssetHist::EnsureGroupTotal(const TRptNode& root, const QString& field, const QString& totalField)
{
    const TRptList totals = BalanceLinesGroup(root).List("GROUPCOLUMNTOTAL");
    TRptNode total;
    // The search runs from the end and stops at the first match, so where a field is totalled
    // twice the last entry is the one extended.
    for (int i = totals.Count() - 1; i >= 0 && !total; --i)
        if (totals.Items(i).Text("ALIASNAME") == field)
            total = totals.Items(i);
    if (!total) {
        total = totals.Add();
        total.SetText("ALIASNAME", field);
    }
    if (totalField.isEmpty())
        return;
    const TRptList footers = total.List("MOREFOOTER");
    // A closing line that is already there is kept untouched, with its frame. The frame below is
    // set just when a new line is added.
    for (int i = 0; i < footers.Count(); ++i)
        if (footers.Items(i).Child("CENTERMEMO").Text("ALIASNAME") == totalField)
            return;
    total.SetFrame("FRAMETYPE", TRptFrame::FromNumber(12));
    footers.Add().Child("CENTERMEMO").SetText("ALIASNAME", totalField);
}

// Gives a computed field its expression and selects the field, hidden, if the definition lacks it.
// The expression is set even on an existing column, so the text from
// FixedAssetHistoryFieldExpression replaces a different one in the definition.
void TNvxReportFixedAssetHist::EnsureCustomField(const TRptNode& root, const QString& field, const QString& expression)
{
    const int index = IndexOfUsedColumn(root, field);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    TRptNode c;
    if (index >= 0) {
        c = columns.Items(index);
    } else {
        c = columns.AddColumn(field);
        c.SetFlag("VISIBLEONVIEW", false);
    }
    c.SetText("CUSTOMVALUE", expression);
    // The columns the expression reads are selected, hidden when the definition lacks them.
    static const QRegularExpression reference(QStringLiteral("\\[([A-Za-z0-9_]+\\.[A-Za-z0-9_]+)\\]"));
    // Takes the aliases out of the brackets: "[FA_REPORT.FA_OBCOST]-[FA_REPORT.FA_OBACM]" yields
    // FA_REPORT.FA_OBCOST and FA_REPORT.FA_OBACM. An alias must be two names of letters, digits or
    // underscores joined by a full stop; anything else in brackets is passed over and its column
    // not selected.
    for (auto it = reference.globalMatch(expression); it.hasNext();) {
        const QString alias = it.next().captured(1);
        if (IndexOfUsedColumn(root, alias) < 0)
            columns.AddColumn(alias).SetFlag("VISIBLEONVIEW", false);
    }
}

// ------------------------------------------------------------------ journal detail

QString TNvxReportFAJournalDet::GetReportTitle()
{
    return RC::FAJrnDet.Text();
}

QString TNvxReportFAJournalDet::GetReportDescription()
{
    return RC::FAJrnDetDesc.Text();
}

void TNvxReportFAJournalDet::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // Every fixed-asset line of the range, a disposed asset's as well. This filter is fixed, out of
    // the clerk's reach: were disposed assets left out here, a month's journal could never show
    // their lines (the disposal's own among them) and its totals would no longer agree with the
    // ledger's. The disposed state is the asset's today, not the line's: until its disposal the
    // asset was one in use like any other.
    AddRelatedTable(QStringLiteral("GLHIST"), QString(),
                    RP::WithDates("AND GLHIST.FASSETID IS NOT NULL AND GLHIST.SOURCE IN('FA','GL') AND GLHIST.TRANSTYPE IN "
                                "('ACQ','DIS','JV') AND GLHIST.TRANSDATE BETWEEN %s AND %s",
                                {"PARAMDATE1", "PARAMDATE2"}),
                    QString());
    // FA_RPTJRN is called for one ledger line at a time, with five values of that line, and
    // returns its number, event and debit or credit. GLHIST must therefore be added first.
    AddRelatedTable(QStringLiteral("FA_RPTJRN"), QString(), QString(),
                    QStringLiteral("(GLHIST.GLHISTID, GLHIST.INVOICEID, GLHIST.SOURCE, GLHIST.TRANSTYPE, GLHIST.SEQ) ON "
                                   "FA_RPTJRN.FA_GLHISTID = GLHIST.GLHISTID"));
    RP::Columns(*this, {"FA_RPTJRN.FA_NO", "GLHIST_GLACCOUNT.GLACCOUNT", "GLHIST_GLACCOUNT.ACCOUNTNAME", "FA_RPTJRN.FA_DEBIT", "FA_RPTJRN.FA_CREDIT"},
              true);
    RP::Columns(*this, {"FA_RPTJRN.FA_PDEBIT", "FA_RPTJRN.FA_PCREDIT", "GLHIST_DEPTID.DEPTNAME"}, false);
    // A period-end depreciation line reads Period End and its date.
    const TRptNode event = AddUsedColumn(QStringLiteral("FA_RPTJRN.FA_SOURCETYPE"), false);
    // Clears any script the column came with, so that the condition and its one assignment are the
    // whole script. For other events the assignment is skipped and the column prints its own
    // value.
    event.List("USERSCRIPTS").Clear();
    event.List("USERSCRIPTS").AddLine(QStringLiteral("if (FA_RPTJRN.FA_SOURCETYPE = 'PE DPR') then"));
    event.List("USERSCRIPTS").AddLine(QStringLiteral(" TfrxMemoView(Sender).Memo.Text := '%1 ' + DateToSTR(GLHIST.TRANSDATE);")
                                          .arg(FaScriptText(PRS::STR_TYPEPERIODEND.Text())));
    AddUsedColumnEx(false, true, true, QStringLiteral("GLHIST.TRANSDATE"));
    AddUsedColumnTitled(QStringLiteral("GLHIST_FASSETID_ASSETACC.ACCOUNTNAME"), RC::STR_ASSETSACC.Text(), false);
    AddUsedColumnTitled(QStringLiteral("GLHIST_FASSETID_ACMDEPRACC.ACCOUNTNAME"), RC::STR_ACMDEPRACC.Text(), false);
    AddUsedColumnTitled(QStringLiteral("GLHIST_FASSETID_DEPREXPACC.ACCOUNTNAME"), RC::STR_DEPREXPACC.Text(), false);

    const TRptNode groups = root.Child("REPORTGROUPS");
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    groups.SetInteger("DEVIDEDCOLUMN", 2);
    // Each asset gets a page of its own, headed by its code, name, type and three accounts.
    const TRptNode asset = FaGroup(*this, "GLHIST_FASSETID.ASSETCODE", true, true, false);
    asset.SetFlag("PAGEBREAK", true);
    RP::GroupColumns(asset, {"GLHIST_FASSETID.ASSETCODE", "GLHIST_FASSETID.ASSETNAME", "GLHIST_FASSETID_ASSETTYPE.FATYPEDESC",
                           "GLHIST_FASSETID_ASSETACC.ACCOUNTNAME", "GLHIST_FASSETID_ACMDEPRACC.ACCOUNTNAME",
                           "GLHIST_FASSETID_DEPREXPACC.ACCOUNTNAME"});
    // Both totals belong to the asset group just added, the one group here with a footer. They
    // must stay above the next FaGroup call.
    AddGroupColumnTotal(QStringLiteral("FA_RPTJRN.FA_DEBIT"));
    AddGroupColumnTotal(QStringLiteral("FA_RPTJRN.FA_CREDIT"));
    // Inside an asset the lines run by date, then event, then number. Of these three the date
    // alone prints a header.
    FaGroup(*this, "GLHIST.TRANSDATE", true, false, false);
    RP::GroupColumns(FaGroup(*this, "FA_RPTJRN.FA_SOURCETYPE", false, false, false), {"GLHIST.TRANSDATE", "FA_RPTJRN.FA_SOURCETYPE"});
    FaGroup(*this, "FA_RPTJRN.FA_NO", false, false, false);

    FaRedGrandTotal(root, RC::STR_GRANDTOT.Text());
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

// ------------------------------------------------------------------ fiscal depreciation

QString TNvxReportFADeprecList::GetReportTitle()
{
    return RC::DftPenyu.Text();
}

QString TNvxReportFADeprecList::GetReportDescription()
{
    return RC::DftPenyuDesc.Text();
}

void TNvxReportFADeprecList::DefineReport()
{
    TNvxReport::DefineReport();
    // Takes fiscal assets still in use, with mode 2 and without the comparison with the books.
    FaFiscalDepreciation(*this, "AND FIXASSET.FISASSET = 1 AND (FIXASSET.DISPOSED = 0)", 2, false);
}

QString TNvxReportFADiffIntDepr::GetReportTitle()
{
    return RC::PerhitSem.Text();
}

QString TNvxReportFADiffIntDepr::GetReportDescription()
{
    return RC::PerhitSemDesc.Text();
}

void TNvxReportFADiffIntDepr::DefineReport()
{
    TNvxReport::DefineReport();
    // Unlike the depreciation list, this one leaves out fiscal types with depreciation method 10,
    // hands over mode 0 and prints the book amount and the difference beside the fiscal amount.
    FaFiscalDepreciation(*this,
                         "AND FIXASSET.FISASSET = 1 AND ( FIXASSET_ASSETTYPE_AFISTYPEID.DEPRMETHOD <> 10) AND (FIXASSET.DISPOSED = 0)", 0,
                         true);
}

// ------------------------------------------------------------------ edited history and list by kind

QString TNvxReportFAEditedHist::GetReportTitle()
{
    return RC::STR_FAEDITEDHISTORY.Text();
}

QString TNvxReportFAEditedHist::GetReportDescription()
{
    return RC::STR_FAEDITEDHISTORYDESC.Text();
}

void TNvxReportFAEditedHist::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // BETWEEN takes in both ends of the range. The range applies to the date of the change and not
    // to the asset, so an asset without a change in it does not appear.
    AddRelatedTable(QStringLiteral("FACHANGES"), QString(),
                    RP::WithDates("AND FACHANGES.CHANGEDATE BETWEEN %s and %s", {"PARAMDATE1", "PARAMDATE2"}), QString());
    AddUsedColumn(QStringLiteral("FACHANGES_ASSETID.ASSETCODE"), false);
    AddUsedColumn(QStringLiteral("FACHANGES_ASSETID.ASSETNAME"), false).SetInteger("WIDTH", 200);
    AddUsedColumn(QStringLiteral("FACHANGES.CHANGECODE"), true).SetFlag("COLUMNISREQUIRED", true);
    AddUsedColumn(QStringLiteral("FACHANGES.CHANGEDATE"), true);
    AddUsedColumn(QStringLiteral("FACHANGES.OLDVALUE"), true);
    // The asset code heads each group and the name prints beside it, which is why both are hidden
    // in the rows.
    RP::GroupColumns(FaGroup(*this, "FACHANGES_ASSETID.ASSETCODE", true, false, false), {"FACHANGES_ASSETID.ASSETNAME"});
    RP::GrandTotal(root, true);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

QString TNvxReportFAList::GetReportTitle()
{
    // The same text as the title of TNvxReportFixedAssetList, so a change to it shows in both
    // reports.
    return RC::FALstSum.Text();
}

QString TNvxReportFAList::GetReportDescription()
{
    return RC::FALstSumDesc.Text();
}

void TNvxReportFAList::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // The same dated tables as the lists by type, but with FA_ASSETCOST as the cost column instead
    // of FA_COST; FA_COST is excluded at the end.
    FaListTables(*this);
    RP::Columns(*this, {"FIXASSET.ASSETCODE", "FIXASSET.ASSETNAME", "FIXASSET.ESTIMATEDLIFE", "FA_RPTLIST.FA_ASSETCOST", "FA_RPTLIST.FA_ACMDEPR",
                      "FA_RPTLIST.FA_BOOKVALUE"},
              true);
    // The kind is printed instead of 0 or 1.
    const TRptList scripts = AddUsedColumn(QStringLiteral("FIXASSET.INTANGIBLE"), false).List("USERSCRIPTS");
    scripts.AddLine(QStringLiteral("if FIXASSET.INTANGIBLE='0' then"));
    // No semicolon ends this line, since Pascal does not allow one before else. Adding it would
    // break the script.
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).Memo.Text := '%1'").arg(FaScriptText(PRS::S_FIXED_ASSET.Text())));
    scripts.AddLine(QStringLiteral("else"));
    scripts.AddLine(QStringLiteral("TfrxMemoView(Sender).Memo.Text := '%1';").arg(FaScriptText(RC::STR_Intangible_Asset.Text())));
    // Splits the list into its two kinds. The script above turns the value in the group header
    // into text, and the totals below go into this group's footer.
    RP::GroupColumns(FaGroup(*this, "FIXASSET.INTANGIBLE", true, true, false), {"FIXASSET.INTANGIBLE"});
    for (const char* a : {"FA_RPTLIST.FA_ASSETCOST", "FA_RPTLIST.FA_ACMDEPR", "FA_RPTLIST.FA_BOOKVALUE"})
        AddGroupColumnTotal(QLatin1String(a));
    RP::GrandTotal(root, true);
    root.SetInteger("OPTIONPARAMDATE", 0);
    ExcludedColumns << QStringLiteral("FA_RPTLIST.FA_COST");
}
