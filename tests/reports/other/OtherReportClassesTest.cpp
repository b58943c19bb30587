// The report classes of the master-data lists, the fixed-asset reports and the department reports: each found by its
// name once the program has registered them, registered once however often the registration
// runs, and building the definition its report is known by (title, description, index group,
// tables, columns with their visibility, groups, dates, orientation, grand total, excluded body
// columns), one row per class; the query objects registered once by their source names.
#include "OtherReportsFixture.h"

#include "model/NvObject.h"
#include "reports/other/FixedAssetReports.h"
#include "reports/other/OtherReportObjects.h"
#include "reports/other/OtherReports.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace otherreporttest;

namespace {

// One row is the full expectation for one report class. Cases() fills it as an aggregate by
// position, so the order of the members is part of the table: moving or inserting a member shifts
// the values of the rows that follow it, and the two neighbouring flags could swap without a
// compile error.
struct ClassCase {
    const char* Class;
    const char* Title;       // English default
    const char* Description; // English default
    // Compared with GetIndexGroup(). Rows use -1 as well as positive numbers, and the value is
    // compared as it stands, so -1 is an expected result here and not a wildcard that skips the
    // check.
    int Group;
    // The length of this list decides how many tables are read from the definition. A row with two
    // entries compares two, in order, and says nothing about a third one that the definition may
    // hold.
    QStringList Tables;  // the first related tables, "NAME" or "NAME|JOINFIELDS"
    // As with the tables, the number of entries sets how many columns are compared. Order counts,
    // and so does visibility: the same alias with and without the dash is a mismatch.
    QStringList Columns; // the first used columns; a leading "-" marks a hidden one
    // Unlike the tables and columns this list is complete, so an empty one asserts that the
    // definition has no groups at all, and one group too many fails the row.
    QStringList Groups;  // every group's alias name, in order
    // Compared as a plain integer with OPTIONPARAMDATE of the definition. The rows expect -1, 0, 1
    // or 4.
    int OptionParamDate;
    bool Landscape;
    bool GrandTotal;
    // The columns expected in ExcludedColumns of the created report object, in order. Most rows
    // leave the list empty, which asserts that the report excludes nothing.
    QStringList Excluded;
};

// Builds a QStringList from plain literals, so that the rows below stay readable. The literals are
// decoded as UTF-8, and a fresh list is returned on each call, which lets rows join lists with +
// without touching the shared constants.
QStringList S(std::initializer_list<const char*> items)
{
    QStringList r;
    for (const char* i : items)
        r << QString::fromUtf8(i);
    return r;
}

// The nine shown columns that the two by-type asset reports start with. The fiscal one appends
// four hidden columns to them. An entry changed here changes the expectation of both rows.
const QStringList ByTypeColumns = S({"FIXASSET.ASSETCODE", "FIXASSET.ASSETNAME", "FA_RPTLIST.FA_COST", "FA_RPTLIST.FA_THISYEARADJ",
                                     "FA_RPTLIST.FA_ACMDEPR", "FA_RPTLIST.FA_BOOKVALUE", "FA_RPTLIST.FA_DEPTHISYEAR", "FIXASSET.USAGEDATE",
                                     "FIXASSET.PURCHASEDATE"});
// Shared by the summary asset list and the two by-type lists. The text behind the bar is the whole
// JOINFIELDS value, argument list and ON condition together, and it is compared character by
// character.
const QStringList ByTypeTables = S({"FIXASSET", "FA_RPTLIST|(FIXASSET.ASSETID, PARAMDATE1) ON FIXASSET.ASSETID=FA_RPTLIST.FA_ID"});
// The hidden columns that the two fiscal depreciation reports carry after their own shown ones.
// They are appended with +, so they are expected directly behind the shown columns: for
// TNvxReportFADeprecList that means from the third position on, after STHN and AMOUNTFIS.
const QStringList FiscalHidden = S({"-FIXASSET.ASSETCODE", "-FIXASSET_ASSETTYPE.FATYPEDESC", "-FIXASSET.ASSETNAME", "-FIXASSET.PURCHASEDATE",
                                    "-FIXASSET.USAGEDATE", "-FIXASSET_ASSETTYPE_AFISTYPEID.FISESTLIFE",
                                    "-FIXASSET_ASSETTYPE_AFISTYPEID.DEPRMETHOD", "-FIXASSET.ASSETCOST", "-FA_RPTOTHER.DEPRTHN",
                                    "-FA_RPTOTHER.DEPRBLN"});

// The table of expectations, one row per registered class. The rows are looked up by class name,
// so their order is free, but their number has to match OtherReportClassNames(). A new report
// class therefore needs a row here as well as its registration.
std::vector<ClassCase> Cases()
{
    // Reading the first row: it lists two tables and seven columns, so two tables and seven
    // columns are taken from the definition of TNvxReportCurrency. Its last three columns must be
    // hidden, it has no groups, its date option is -1, it is neither landscape nor has a grand
    // total, and it excludes nothing.
    return {
        {"TNvxReportCurrency", "Currency List", "List of your currency and exchange rate", 16,
         S({"CURRENCY", "ADDITIONALCURRENCY|(CURRENCY.CURRENCYID, CURRENT_DATE) ON ADDITIONALCURRENCY.CURRENCYID=CURRENCY.CURRENCYID"}),
         S({"CURRENCY.CURRENCYNAME", "CURRENCY.EXCHANGERATE", "CURRENCY.COUNTRYNAME", "CURRENCY.CURRENCYSYMBOL", "-ADDITIONALCURRENCY.STATUS",
            "-ADDITIONALCURRENCY.LASTRATE", "-ADDITIONALCURRENCY.CHANGEDATE"}),
         {}, -1, false, false, {}},
        {"TNvxReportCurrencyListDetail", "Currencies List Detail",
         "Details of Currencies List Summary. This report also consist of accounts for those currency.", 16, S({"CURRENCY"}),
         S({"CURRENCY.CURRENCYNAME", "CURRENCY.EXCHANGERATE", "-CURRENCY.COUNTRYNAME", "CURRENCY.CURRENCYSYMBOL"}),
         S({"CURRENCY.CURRENCYNAME", "CURRENCY.COUNTRYNAME"}), -1, false, false, {}},
        {"TNvxReportItemCategory", "Item Category List", "Shows list of Item Categories", -1, S({"ITEMCATEGORY"}), S({"ITEMCATEGORY.NAME"}),
         {}, -1, false, true, {}},
        {"TNvxReportTax", "Taxes List", "This report consist of tax name, tax accounts and tax rate.", 16, S({"TAX"}),
         S({"TAX.TAXNAME", "TAX.TAXCODE", "TAX.TAXDESCRIPTION", "TAX.RATE"}), {}, -1, false, false, {}},
        {"TNvxReportTerms", "Terms List", "This report consist of terms name, terms due date, discount rate and discount period. ", 16,
         S({"TERMOPMT"}), S({"TERMOPMT.TERMNAME", "TERMOPMT.TERMMEMO", "TERMOPMT.DISCPC", "TERMOPMT.DISCDAYS", "TERMOPMT.NETDAYS"}), {}, -1,
         false, true, {}},
        {"TNvxReportShipments", "Shipment List", "Shipment List", 16, S({"SHIPMENT"}), S({"SHIPMENT.NAME"}), {}, -1, false, true, {}},
        {"TNvxReportUserListSummary", "User List Summary", "This report consist of user name, full name and user level", 16, S({"USERLIST"}),
         S({"USERLIST.USERNAME", "USERLIST.FULLNAME", "USERLIST.USERLEVEL"}), {}, -1, false, false, {}},
        {"TNvxReportRecurringList", "Recurring List", "", -1,
         S({"RECURRING", "GLACCNT| ON RECURRING.GLACCOUNT = GLACCNT.GLACCOUNT"}),
         S({"RECURRING.RECURRINGNO", "RECURRING.DESCRIPTION", "RECURRING.TRANSTYPE", "RECURRING.PERIODA", "RECURRING.RECURRINGTOTAL",
            "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", "-GLACCNT.GLACCOUNT", "-GLACCNT.ACCOUNTNAME", "-RECURRING_PERSONID.PERSONNO",
            "-RECURRING_PERSONID.NAME"}),
         S({"RECURRING.RECURRINGNO"}), -1, true, false, {}},
        {"TNvxReportMemorizeDetailList", "Memorize Transaction", "", -1, S({"MEMORIZEDETAIL"}),
         S({"MEMORIZEDETAIL.MEMORIZENO", "MEMORIZEDETAIL.DESCRIPTION", "MEMORIZEDETAIL.TRANSTYPE"}), {}, -1, false, false, {}},
        {"TNvxReportFixedAssetList", "Fixed Asset List", "", -1, S({"FIXASSET"}),
         S({"FIXASSET.ASSETCODE", "FIXASSET.ASSETNAME", "FIXASSET_ASSETTYPE.FATYPEDESC", "FIXASSET_ASSETACC.GLACCOUNT", "FIXASSET.ASSETCOST",
            "FIXASSET.USAGEDATE", "FIXASSET.PURCHASEDATE", "-FIXASSET.QUANTITY", "FIXASSET.ESTIMATEDLIFE", "FIXASSET.DEPRECIATIONRATE",
            "FIXASSET.DEPMETHOD", "-FIXASSET.DISPOSED", "-FIXASSET.NOTES", "-FIXASSET.INTANGIBLE", "-FIXASSET.FISASSET",
            "-FIXASSET_DEPTID.DEPTNO", "-FIXASSET_DEPTID.DEPTNAME"}),
         {}, -1, true, true, {}}, // (landscape: its ten shown columns are wider than a portrait page)
        {"TNvxReportFixedAssetType", "Fixed Asset Type", "Shows Fixed Asset Type List", -1,
         S({"FASETTYP", "FAFISCAL|ON FASETTYP.AFISTYPEID = FAFISCAL.ASSETFISTYPE"}),
         S({"FASETTYP.FATYPEDESC", "FAFISCAL.FAFISDESC", "-FAFISCAL.FISRATE", "-FAFISCAL.FISESTLIFE", "-FAFISCAL.DEPRMETHOD"}), {}, -1,
         false, false, {}},
        {"TNvxReportFiscalFixedAssetType", "Fiscal Fixed Asset Type", "Shows Fiscal Fixed Asset Type List", 8, S({"FAFISCAL"}),
         S({"FAFISCAL.FAFISDESC", "FAFISCAL.DEPRMETHOD", "FAFISCAL.FISESTLIFE", "FAFISCAL.FISRATE"}), {}, -1, false, false, {}},
        {"TNvxReportFAList", "Fixed Asset List",
         "Shows summary of fixed assets in your company. This report consist of asset name, asset accounts, asset cost, acquisition date "
         "and depreciation method. ",
         -1, ByTypeTables,
         S({"FIXASSET.ASSETCODE", "FIXASSET.ASSETNAME", "FIXASSET.ESTIMATEDLIFE", "FA_RPTLIST.FA_ASSETCOST", "FA_RPTLIST.FA_ACMDEPR",
            "FA_RPTLIST.FA_BOOKVALUE", "-FIXASSET.INTANGIBLE"}),
         S({"FIXASSET.INTANGIBLE"}), 0, false, true, S({"FA_RPTLIST.FA_COST"})},
        {"TNvxReportFixedAssetByFAType", "Fixed Asset List - by Fixed Asset Type", "Details of  Fixed Asset List Summary by Fixed Asset Type", 8,
         ByTypeTables, ByTypeColumns, S({"FIXASSET_ASSETTYPE.FATYPEDESC", "FIXASSET.ASSETCODE"}), 0, true, true,
         S({"FA_RPTLIST.FA_ASSETCOST"})},
        {"TNvxReportFixedAssetByFisFA", "Fixed Asset List - by Fiscal Type",
         "Details of  Fixed Asset List Summary by Fiscal Fixed Asset Type", 8, ByTypeTables,
         ByTypeColumns + S({"-FIXASSET_ASSETTYPE_AFISTYPEID.FAFISDESC", "-FIXASSET_ASSETTYPE_AFISTYPEID.DEPRMETHOD",
                            "-FIXASSET_ASSETTYPE_AFISTYPEID.FISESTLIFE", "-FIXASSET_ASSETTYPE_AFISTYPEID.FISRATE"}),
         S({"FIXASSET_ASSETTYPE_AFISTYPEID.FAFISDESC", "FIXASSET.ASSETCODE"}), 0, true, true, S({"FA_RPTLIST.FA_ASSETCOST"})},
        {"TNvxReportFixedAssetHist", "Fixed Asset History",
         "History report of fixed asset. This report consist of acquisition date, usage date, depreciation date and disposal date.", 8,
         S({"FIXASSET", "FA_REPORT|(FIXASSET.ASSETID, PARAMDATE1, PARAMDATE2) ON FIXASSET.ASSETID=FA_REPORT.FA_ID",
            "FA_GETLASTDATA|(FIXASSET.ASSETID, PARAMDATE2) ON FIXASSET.ASSETID=FA_GETLASTDATA.FA_ASSETID",
            "GET_PROPERTYOFTIME|(FA_REPORT.FA_TRANSDATE, PARAMDATE1, PARAMDATE2) ON FA_REPORT.FA_TRANSDATE=GET_PROPERTYOFTIME.PROPERTYDATE"}),
         S({"FA_REPORT.FA_TRANSDATE", "FA_REPORT.FA_NO", "FA_REPORT.FA_DESC", "FA_REPORT.FA_ASSETCOST", "FA_REPORT.FA_ACMDEPR",
            "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", "FA_REPORT.FA_DEPREXP", "FA_REPORT.FA_GAINLOSS", "-FA_GETLASTDATA_FA_ASSETACC.ACCOUNTNAME",
            "-FA_GETLASTDATA_FA_ACMDEPRACC.ACCOUNTNAME", "-FA_GETLASTDATA_FA_DEPREXPACC.ACCOUNTNAME"}),
         S({"FIXASSET.ASSETCODE", "FIXASSET.ASSETCODE", "FA_REPORT.FA_TRANSDATE", "FA_REPORT.FA_HISTID", "FA_REPORT.FA_SEQ"}), 1, true, false,
         {}},
        {"TNvxReportFAJournalDet", "Fixed Asset Journal Detail", "Details of Fixed Asset Journal List Summary", 8,
         S({"GLHIST", "FA_RPTJRN|(GLHIST.GLHISTID, GLHIST.INVOICEID, GLHIST.SOURCE, GLHIST.TRANSTYPE, GLHIST.SEQ) ON FA_RPTJRN.FA_GLHISTID = "
                      "GLHIST.GLHISTID"}),
         S({"FA_RPTJRN.FA_NO", "GLHIST_GLACCOUNT.GLACCOUNT", "GLHIST_GLACCOUNT.ACCOUNTNAME", "FA_RPTJRN.FA_DEBIT", "FA_RPTJRN.FA_CREDIT",
            "-FA_RPTJRN.FA_PDEBIT", "-FA_RPTJRN.FA_PCREDIT", "-GLHIST_DEPTID.DEPTNAME", "-FA_RPTJRN.FA_SOURCETYPE", "-GLHIST.TRANSDATE",
            "-GLHIST_FASSETID_ASSETACC.ACCOUNTNAME", "-GLHIST_FASSETID_ACMDEPRACC.ACCOUNTNAME", "-GLHIST_FASSETID_DEPREXPACC.ACCOUNTNAME"}),
         S({"GLHIST_FASSETID.ASSETCODE", "GLHIST.TRANSDATE", "FA_RPTJRN.FA_SOURCETYPE", "FA_RPTJRN.FA_NO"}), 1, true, true, {}},
        {"TNvxReportFADeprecList", "Depreciation List",
         "Shows depreciation of fixed asset according to Direktorat Jendral Pajak Departemen Keuangan RI rules. This report only available "
         "for fiscal fixed asset",
         8,
         S({"FIXASSET", "FA_RPTOTHER|(FIXASSET.ASSETID) ON FIXASSET.ASSETID=FA_RPTOTHER.FA_ASSETID",
            "VIEW_DEPRDETAILFA|(FIXASSET.ASSETID, PARAMDATE1 , 1, 2) ON FIXASSET.ASSETID=VIEW_DEPRDETAILFA.FA_ID"}),
         S({"VIEW_DEPRDETAILFA.STHN", "VIEW_DEPRDETAILFA.AMOUNTFIS"}) + FiscalHidden, S({"FIXASSET.ASSETCODE", "VIEW_DEPRDETAILFA.STHN"}), 0,
         false, false, {}},
        {"TNvxReportFADiffIntDepr", "Difference Interim Depreciation",
         "Shows difference calculation of accounting depreciation and tax depreciation. ", 8,
         S({"FIXASSET", "FA_RPTOTHER|(FIXASSET.ASSETID) ON FIXASSET.ASSETID=FA_RPTOTHER.FA_ASSETID",
            "VIEW_DEPRDETAILFA|(FIXASSET.ASSETID, PARAMDATE1 , 1, 0) ON FIXASSET.ASSETID=VIEW_DEPRDETAILFA.FA_ID"}),
         S({"VIEW_DEPRDETAILFA.STHN", "VIEW_DEPRDETAILFA.AMOUNTACC", "VIEW_DEPRDETAILFA.BEDA", "VIEW_DEPRDETAILFA.AMOUNTFIS"}) + FiscalHidden,
         S({"FIXASSET.ASSETCODE", "VIEW_DEPRDETAILFA.STHN"}), 0, false, false, {}},
        {"TNvxReportFAEditedHist", "Fixed Asset Edited History",
         "Show history of edited Fixed Assets, this report consist of old data that was changed along with the change date", 8, S({"FACHANGES"}),
         S({"-FACHANGES_ASSETID.ASSETCODE", "-FACHANGES_ASSETID.ASSETNAME", "FACHANGES.CHANGECODE", "FACHANGES.CHANGEDATE", "FACHANGES.OLDVALUE"}),
         S({"FACHANGES_ASSETID.ASSETCODE"}), 1, false, true, {}},
        {"TNvxReportFAPreview", "Fixed Assets", "", -1,
         S({"FIXASSET", "FASETDET|ON FIXASSET.ASSETID=FASETDET.ASSETID",
            "FA_RPTLIST|(FIXASSET.ASSETID, FIXASSET.LASTJOURNALDATE) ON FIXASSET.ASSETID=FA_RPTLIST.FA_ID"}),
         S({"FASETDET_GLACCOUNT.GLACCOUNT", "FASETDET.EXPDATE", "FASETDET.DESCRIPTION", "FASETDET.GLAMOUNT", "-FIXASSET.ASSETCODE",
            "-FIXASSET_ASSETACC.ACCOUNTNAME", "-FIXASSET_ACMDEPRACC.ACCOUNTNAME", "-FIXASSET_DEPREXPACC.ACCOUNTNAME",
            "-FIXASSET_ASSETTYPE_AFISTYPEID.FAFISDESC", "-FIXASSET.DISPOSED", "-FIXASSET.NOTES"}),
         S({"FIXASSET.ASSETCODE"}), -1, false, false, S({"FA_RPTLIST.FA_COST"})},
        {"TNvxReportDepartmentOB", "Department Opening Balance", "Shows report of Departments' opening balance", 13,
         S({"DEPTPROJECTOB", "JVDET|ON DEPTPROJECTOB.JVID=JVDET.JVID"}),
         S({"JVDET_GLACCOUNT.GLACCOUNT", "JVDET_GLACCOUNT.ACCOUNTNAME", "JVDET.GLAMOUNT"}),
         S({"DEPTPROJECTOB.OBDATE", "DEPTPROJECTOB_DEPTID.DEPTNO", "JVDET_GLACCOUNT.GLACCOUNT"}), -1, false, false, {}},
        {"TNvxReportDepartAccountHist", "Department Account History", "Shows report of account history of departments in a certain period", 13,
         S({"GLHIST", "VIEW_HISTACCDEPT|(GLHIST.GLHISTID,GLHIST.SEQ, PARAMDATE1, PARAMDATE2, 1) ON GLHIST.GLHISTID=VIEW_HISTACCDEPT.GLHISTID AND "
                      "GLHIST.SEQ=VIEW_HISTACCDEPT.SEQ"}),
         S({"VIEW_HISTACCDEPT.DEPTNO", "VIEW_HISTACCDEPT.PROJECTNO", "VIEW_HISTACCDEPT.TRANSDATE", "VIEW_HISTACCDEPT.SOURCETYPE",
            "VIEW_HISTACCDEPT.INVNO", "VIEW_HISTACCDEPT.INVDESC", "VIEW_HISTACCDEPT.DEBIT", "VIEW_HISTACCDEPT.CREDIT", "-VIEW_HISTACCDEPT.COUNTCHILD",
            "-VIEW_HISTACCDEPT.DEPTNO_INDENT", "-VIEW_HISTACCDEPT.ACCOBVALUE"}),
         S({"VIEW_HISTACCDEPT.GLACCOUNT", "VIEW_HISTACCDEPT.PARENT_DEPTNO", "VIEW_HISTACCDEPT.DEPTNO_INDENT", "VIEW_HISTACCDEPT.DEPTNO",
            "VIEW_HISTACCDEPT.TRANSDATE"}),
         1, false, false, {}},
        {"TNvxReportDepartmentHist", "Department History", "Shows report of transaction occured by departments in a certain period", 13,
         S({"DEPARTMENT", "PARENT_DEPARTMENT|(DEPARTMENT.DEPTID,1) ON DEPARTMENT.DEPTID=PARENT_DEPARTMENT.DEPTID",
            "HIST_TXDEPT|(DEPARTMENT.DEPTNO, PARAMDATE1, PARAMDATE2) ON DEPARTMENT.DEPTID=HIST_TXDEPT.DEPTID"}),
         S({"HIST_TXDEPT.PROJECTNO", "-HIST_TXDEPT.PROJECTNAME", "HIST_TXDEPT.TRANSDATE", "HIST_TXDEPT.SRCDATA", "HIST_TXDEPT.INVNO",
            "HIST_TXDEPT.INVDESC", "HIST_TXDEPT.GLACCOUNT", "-HIST_TXDEPT.ACCOUNTNAME", "HIST_TXDEPT.DEBIT", "HIST_TXDEPT.CREDIT",
            "-DEPARTMENT.DEPTNO", "-DEPARTMENT.DEPTNAME"}),
         S({"PARENT_DEPARTMENT.PARENT_DEPTNO", "PARENT_DEPARTMENT.DEPTNO_INDENT", "DEPARTMENT.DEPTNO", "HIST_TXDEPT.PROJECTNO", "HIST_TXDEPT.TRANSDATE"}), 1, false, false, {}},
        {"TNvxReportDeptBudgetAnalysis", "Department Budget Analysis", "Shows report of Departments budget analysis", 13,
         S({"DEPARTMENT", "PARENT_DEPARTMENT|(DEPARTMENT.DEPTID,1) ON DEPARTMENT.DEPTID=PARENT_DEPARTMENT.DEPTID",
            "DEPT_BUDGET_ANALYSIS|(DEPARTMENT.DEPTID, PARAMMONTH1, PARAMYEAR1, PARAMMONTH2, PARAMYEAR2) ON "
            "DEPARTMENT.DEPTID=DEPT_BUDGET_ANALYSIS.DEPTID"}),
         S({"DEPT_BUDGET_ANALYSIS.GLACCOUNT", "DEPT_BUDGET_ANALYSIS.ACCOUNTNAME", "DEPT_BUDGET_ANALYSIS.ACTUALSP", "DEPT_BUDGET_ANALYSIS.TOTALPERIODSP",
            "DEPT_BUDGET_ANALYSIS.DIFFSP", "DEPT_BUDGET_ANALYSIS.DIFFPCNTSP", "DEPT_BUDGET_ANALYSIS.ACTUALYTD", "DEPT_BUDGET_ANALYSIS.TOTALPERIODYTD",
            "DEPT_BUDGET_ANALYSIS.DIFFYTD", "DEPT_BUDGET_ANALYSIS.DIFFPCNTYTD", "-DEPT_BUDGET_ANALYSIS.MULTIPLYFORTOTAL", "-PARENT_DEPARTMENT.COUNTCHILD"}),
         S({"PARENT_DEPARTMENT.PARENT_DEPTNO", "PARENT_DEPARTMENT.DEPTNO_INDENT", "DEPARTMENT.DEPTNO", "DEPT_BUDGET_ANALYSIS.TIPEBUDGET", "DEPT_BUDGET_ANALYSIS.GLACCOUNT"}), 4, false, false, {}},
        {"TNvxReportDeptBudgetDet", "Department Budget (Detail)", "Shows List of Department Budget", 13,
         S({"DEPARTMENT", "PARENT_DEPARTMENT|(DEPARTMENT.DEPTID,1) ON DEPARTMENT.DEPTID=PARENT_DEPARTMENT.DEPTID",
            "DEPARTMENT_BUDGET|(DEPARTMENT.DEPTID, PARAMMONTH1, PARAMYEAR1, PARAMMONTH2, PARAMYEAR2) ON DEPARTMENT.DEPTID = DEPARTMENT_BUDGET.DEPTID"}),
         S({"DEPARTMENT_BUDGET.GLACCOUNT", "DEPARTMENT_BUDGET.ACCOUNTNAME", "DEPARTMENT_BUDGET.ACCOUNTTYPE", "DEPARTMENT_BUDGET.TOTALPERIODSP",
            "DEPARTMENT_BUDGET.TOTALPERIODYTD", "-DEPARTMENT_BUDGET.MULTIPLYFORTOTAL", "-PARENT_DEPARTMENT.COUNTCHILD"}),
         S({"PARENT_DEPARTMENT.PARENT_DEPTNO", "PARENT_DEPARTMENT.DEPTNO_INDENT", "DEPARTMENT.DEPTNO", "DEPARTMENT_BUDGET.TIPEBUDGET", "DEPARTMENT_BUDGET.GLACCOUNT"}), 4, false, false, {}},
        {"TNvxReportDeptBudgetSum", "Department Budget (Summary)",
         "This report consist of department no, department name, budget revenue,budget item cost, budget expense, and budget profit(loss)", 13,
         S({"DEPARTMENT", "PARENT_DEPARTMENT|(DEPARTMENT.DEPTID,1) ON DEPARTMENT.DEPTID=PARENT_DEPARTMENT.DEPTID",
            "DEPT_BUDGET_SUM|(DEPARTMENT.DEPTID, PARAMMONTH1, PARAMYEAR1, PARAMMONTH2, PARAMYEAR2) ON DEPARTMENT.DEPTID = DEPT_BUDGET_SUM.DEPTID"}),
         S({"DEPARTMENT.DEPTNO", "DEPARTMENT.DEPTNAME", "DEPT_BUDGET_SUM.REVENUE", "DEPT_BUDGET_SUM.COST", "DEPT_BUDGET_SUM.EXPENSE",
            "DEPT_BUDGET_SUM.PROFITLOSS", "-PARENT_DEPARTMENT.COUNTCHILD"}),
         S({"PARENT_DEPARTMENT.PARENT_DEPTNO", "PARENT_DEPARTMENT.DEPTNO_INDENT", "DEPARTMENT.DEPTNO"}), 4, false, false, {}},
        {"TNvxReportPPNKeluaran", "Daftar PPN/PPnBM Keluaran", "Shows tax values from Sales Invoices", 15,
         S({"TAX", "PPNKELUAR|(PARAMDATE1, PARAMDATE2) ON PPNKELUAR.TAXID=TAX.TAXID"}),
         S({"PPNKELUAR.TANGGAL", "PPNKELUAR.FISCALDATE", "-PPNKELUAR.TIPETRANS", "PPNKELUAR.NOREF", "-PPNKELUAR.NOFAKTUR",
            "-PPNKELUAR_PERSONID.NAME", "-PPNKELUAR.TKURS", "PPNKELUAR.PPN", "-PPNKELUAR.ACCDESC", "-PPNKELUAR.BASEAMOUNT"}),
         S({"PPNKELUAR.ACCDESC", "PPNKELUAR.TAXDESC", "PPNKELUAR.TANGGAL", "PPNKELUAR.GLHISTID"}), 1, false, true, {}},
        {"TNvxReportPPNMasukan", "Daftar PPN/PPnBM Masukan", "Shows tax values from purchase invoices", 15,
         S({"TAX", "PPNMASUK|(PARAMDATE1, PARAMDATE2) ON PPNMASUK.TAXID=TAX.TAXID"}),
         S({"PPNMASUK.TANGGAL", "PPNMASUK.FISCALDATE", "-PPNMASUK.TIPETRANS", "PPNMASUK.NOREF", "-PPNMASUK.NOFAKTUR",
            "-PPNMASUK_PERSONID.NAME", "-PPNMASUK.TKURS", "PPNMASUK.PPN", "-PPNMASUK.ACCDESC", "-PPNMASUK.BASEAMOUNT"}),
         S({"PPNMASUK.ACCDESC", "PPNMASUK.TAXDESC", "PPNMASUK.TANGGAL", "PPNMASUK.GLHISTID"}), 1, false, true, {}},
        {"TNvxReportPPNRekonsiliasi", "Rekonsiliasi PPN Lebih/Kurang Bayar", "Shows of variance between Sales tax values and Purchase.", 15,
         S({"PPNREKONSILIASI|(PARAMDATE1,PARAMDATE2)", "TAX|ON PPNREKONSILIASI.TAXID=TAX.TAXID"}),
         S({"PPNREKONSILIASI.TANGGAL", "PPNREKONSILIASI.FISCALDATE", "-PPNREKONSILIASI.TIPETRANS", "PPNREKONSILIASI.NOREF",
            "-PPNREKONSILIASI.NOFAKTUR", "-PPNREKONSILIASI_PERSONID.NAME", "-PPNREKONSILIASI.TKURS", "PPNREKONSILIASI.PPN",
            "-PPNREKONSILIASI.ACCDESC", "-PPNREKONSILIASI.BASEAMOUNT"}),
         S({"PPNREKONSILIASI.TIPEPPN", "PPNREKONSILIASI.ACCDESC", "PPNREKONSILIASI.TAXDESC", "PPNREKONSILIASI.TANGGAL",
            "PPNREKONSILIASI.GLHISTID"}), 1, false, true, {}},
        {"TNvxReportKursDirjenPajak", "Daftar Kurs Dirjen Pajak", "Shows list of currencies exchange rate for currencies used", 15,
         S({"ARINV"}), S({"ARINV.INVOICEDATE", "ARINV.FISCALRATE"}), S({"ARINV_CUSTOMERID_CURRENCYID.CURRENCYNAME"}), 1, false, false, {}},
        {"TNvxReportPPh23Payment", "Daftar Bukti Potong PPh 23 Faktur Pembelian",
         "Menampilkan daftar bukti potong PPh Pasal 23 faktur pembelian", 15,
         S({"APCHEQ", "APINVCHQ| ON APINVCHQ.CHEQUEID=APCHEQ.CHEQUEID"}),
         S({"APCHEQ.PAYMENTDATE", "APCHEQ_VENDORID.NAME", "APINVCHQ.PPH23NUMBER", "APINVCHQ.PAYMENTAMOUNT", "APINVCHQ.PPH23RATE",
            "APINVCHQ.PPH23AMOUNT"}),
         S({"APCHEQ.PAYMENTDATE", "APINVCHQ.PPH23NUMBER"}), 1, false, false, {}},
        {"TNvxReportPPh23Receipt", "Daftar Bukti Potong PPh 23 Faktur Penjualan",
         "Menampilkan daftar bukti potong PPh Pasal 23 faktur penjualan", 15,
         S({"ARPMT", "ARINVPMT| ON ARINVPMT.PAYMENTID=ARPMT.PAYMENTID"}),
         S({"ARPMT.PAYMENTDATE", "ARPMT_BILLTOID.NAME", "ARINVPMT.PPH23NUMBER", "ARINVPMT.PAYMENTAMOUNT", "ARINVPMT.PPH23RATE",
            "ARINVPMT.PPH23AMOUNT"}),
         S({"ARPMT.PAYMENTDATE", "ARINVPMT.PPH23NUMBER"}), 1, false, false, {}},
        {"TNvxReportTaxNumberList", "Tax Numbers", "", -1, S({"TAXNUMBER"}),
         S({"-TAXNUMBER.LINE", "TAXNUMBER.FROMNUMBER", "TAXNUMBER.TONUMBER", "TAXNUMBER.FIXEDNUMBER", "TAXNUMBER.ACTIVENUMBER"}), {}, -1,
         false, false, {}},
    };
}

// Turns the leading entries of the definition's table list into the notation of ClassCase::Tables,
// so that a row can be compared as a whole and a failure prints both lists side by side.
QStringList FirstTables(const TRptNode& root, int count)
{
    QStringList r;
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // Both bounds are needed. The count limits the comparison to what the row lists, and Count()
    // stops the loop when the definition has fewer tables. The result is then shorter than the
    // expected list, which shows up as a failed comparison and not as an access beyond the end.
    for (int i = 0; i < tables.Count() && i < count; ++i) {
        const TRptNode t = tables.Items(i);
        const QString join = t.Text("JOINFIELDS");
        // The bar is written only when there is a join text, so a leading table such as TAX is
        // expected as its bare name. The join text is not trimmed: "GLACCNT| ON RECURRING..." in a
        // row expects the blank before ON to be in the definition too.
        r << (join.isEmpty() ? t.Text("TABLENAME") : t.Text("TABLENAME") + u'|' + join);
    }
    return r;
}

// Does for the columns what FirstTables does for the tables, folding alias and visibility into one
// string so that a single comparison covers both.
QStringList FirstColumns(const TRptNode& root, int count)
{
    QStringList r;
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // A definition with fewer columns than the row lists ends the loop early and gives a shorter
    // list, which then differs from the expected one.
    for (int i = 0; i < columns.Count() && i < count; ++i) {
        const TRptNode c = columns.Items(i);
        // The inner parentheses matter, because << and + bind tighter than the conditional
        // operator. A hidden ADDITIONALCURRENCY.STATUS becomes "-ADDITIONALCURRENCY.STATUS", while
        // a shown CURRENCY.CURRENCYNAME gets an empty prefix and stays as it is.
        r << (c.Flag("VISIBLEONVIEW") ? QString() : QStringLiteral("-")) + c.Text("ALIASNAME");
    }
    return r;
}

// Takes no count, because the groups are compared completely. Repeated aliases are kept:
// TNvxReportFixedAssetHist is expected to group by FIXASSET.ASSETCODE twice, and dropping
// duplicates here would hide the loss of one of them.
QStringList GroupAliases(const TRptNode& root)
{
    QStringList r;
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int i = 0; i < groups.Count(); ++i)
        r << groups.Items(i).Text("ALIASNAME");
    return r;
}

} // namespace

// Walks the table and checks each class in two stages: first what the registry entry says without
// a report (title, description, index group), then what a freshly created report puts into its
// definition. Most checks are EXPECTs, so one wrong property does not hide the others of the same
// class.
TEST_F(OtherReportsTest, EveryClassIsFoundByNameAndBuildsTheDefinitionItIsKnownBy)
{
    // The texts compared are the English defaults.
    Indonesian.reset();
    const std::vector<ClassCase> cases = Cases();
    // Ties the table to the list of names from the other side. The contains check below only
    // proves that each row has a registered name; the equal sizes make a class that was added to
    // the list without a row stop the test before the loop.
    ASSERT_EQ(int(cases.size()), OtherReportClassNames().size());
    for (const ClassCase& c : cases) {
        // Adds the class name to each failure message of this pass, since the lines below are the
        // same for all the rows.
        SCOPED_TRACE(c.Class);
        const QString name = QString::fromLatin1(c.Class);
        EXPECT_TRUE(OtherReportClassNames().contains(name));
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(name);
        // An ASSERT because the pointer is dereferenced right below. A class that isn't found ends
        // the whole test, so the rows behind it are not looked at in that run.
        ASSERT_NE(cls, nullptr);
        EXPECT_EQ(cls->GetReportTitle(), QString::fromUtf8(c.Title));
        // Rows without a description hold "", and Qt treats a null and an empty QString as equal,
        // so it makes no difference which of the two the class returns.
        EXPECT_EQ(cls->GetReportDescription(), QString::fromUtf8(c.Description));
        EXPECT_EQ(cls->GetIndexGroup(), c.Group);
        // The report is owned by this pointer for the rest of the pass. It has to outlive the line
        // that builds the definition, because ExcludedColumns is read from the report object
        // itself at the end.
        const std::unique_ptr<TNvxReport> r = cls->Create(false);
        const TRptNode root = r->Definition();
        // The definition has to carry the same class name that the registry was asked for, which
        // ties the created report to the entry it came from.
        EXPECT_EQ(root.Text("REPORTCLASSNAME"), name);
        // The row's own length goes in as the limit, so both sides have the same size unless the
        // definition runs out of tables.
        EXPECT_EQ(FirstTables(root, int(c.Tables.size())), c.Tables);
        EXPECT_EQ(FirstColumns(root, int(c.Columns.size())), c.Columns);
        EXPECT_EQ(GroupAliases(root), c.Groups);
        EXPECT_EQ(root.Integer("OPTIONPARAMDATE"), c.OptionParamDate);
        // Reduced to a yes or no before the comparison: a value other than Landscape counts as not
        // landscape, whatever it is.
        EXPECT_EQ(root.Orientation("PAGEORIENTATION") == TRptOrientation::Landscape, c.Landscape);
        EXPECT_EQ(root.Child("REPORTGRANDTOTAL").Flag("VISIBLE"), c.GrandTotal);
        // Read from the report and not from the definition tree, unlike the checks above it.
        EXPECT_EQ(r->ExcludedColumns, c.Excluded);
    }
}

// Takes the counts first, registers twice more and expects the same counts. This also proves that
// the fixture had registered the family before the body started, since otherwise the first call
// here would raise them.
TEST_F(OtherReportsTest, ASecondRegistrationAddsNothingAndAnUnknownNameFindsNothing)
{
    const int classes = ReportClassRegistry().Count();
    // Held by reference, so that the Count() after the repeated registration sees the live
    // register and not a copy of its earlier state.
    const TRegisterObject& objects = TRegisterObject::Instance();
    const int queryObjects = objects.Count();
    RegisterOtherReports();
    RegisterOtherReports();
    EXPECT_EQ(ReportClassRegistry().Count(), classes);
    EXPECT_EQ(objects.Count(), queryObjects);
    // Each class once, in the index order.
    QStringList registered;
    // The registry may hold classes of other families, so the loop keeps only names of this one. A
    // name registered twice would appear twice in the result, and a missing or misplaced one would
    // shift it; the single comparison with OtherReportClassNames() catches all three.
    for (int i = 0; i < ReportClassRegistry().Count(); ++i)
        if (OtherReportClassNames().contains(ReportClassRegistry().Items(i).ClassName))
            registered << ReportClassRegistry().Items(i).ClassName;
    EXPECT_EQ(registered, OtherReportClassNames());
    // Checks presence only, by source name. That none of them is there twice follows from the
    // unchanged count above as far as the two repeated calls go.
    for (const QString& n : OtherReportQueryObjectNames())
        EXPECT_GE(objects.IndexOf(n), 0) << n.toStdString();
    // A failed lookup is reported by a null pointer and not by an exception, so callers have to
    // test the result before they use it.
    EXPECT_EQ(ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportNoSuchAsset")), nullptr);
    // The lower-case spelling of TNvxReportFAPreview, which is a registered class. Getting null
    // for it pins down that the lookup is case-sensitive.
    EXPECT_EQ(ReportClassRegistry().FindReportClass(QStringLiteral("tnvxreportfapreview")), nullptr);
    // The base of the family is no report of its own.
    EXPECT_EQ(ReportClassRegistry().FindReportClass(QStringLiteral("TNvxReportFixedAsset")), nullptr);
}

// Looks at the field descriptions of the query objects without a report. Each object is created on
// its own and DefineFields() is called before anything is read, then a few telling columns are
// sampled: captions, widths, visibility, and the code lists that translate stored codes into
// labels.
TEST_F(OtherReportsTest, TheQueryObjectsNameTheirColumnsCaptionsWidthsAndCodeLabels)
{
    Indonesian.reset();
    TNvObjFA_RptList list;
    list.DefineFields();
    EXPECT_EQ(list.GetTableName(), QStringLiteral("FA_RPTLIST"));
    EXPECT_EQ(list.PageClassName(), QStringLiteral("TShowPage_FixedAsset"));
    // An empty caption is the expected result here: the identifier column has no heading, in
    // contrast to the captioned quantity and value columns that follow.
    EXPECT_EQ(list.FA_ID.Caption(), QString());
    EXPECT_EQ(list.FA_QtyDisposed.Caption(), QStringLiteral("Disposed (Qty)"));
    EXPECT_EQ(list.FA_ValueDisposed.Caption(), QStringLiteral("Disposed (Value)"));
    EXPECT_EQ(list.FA_AcmDepr.DisplayWidth(), 120);
    TNvObjFA_Report history;
    history.DefineFields();
    EXPECT_EQ(history.FA_OBCost.Caption(), QStringLiteral("OB Asset Cost"));
    // The pair shows that visibility is set per column: ICode is hidden while FA_Desc of the same
    // object stays shown.
    EXPECT_FALSE(history.ICode.Visible());
    EXPECT_TRUE(history.FA_Desc.Visible());
    TNvObjFA_GetLastData last;
    last.DefineFields();
    // The depreciation method codes, as text. They are the same three that FixedAssetCompanyTest
    // gives its assets: 10 for the land, 11 for the building, the vehicle and the licence, and 13
    // for the machines.
    EXPECT_EQ(last.FA_DepMethod.ListValues(), S({"10", "11", "13"}));
    // Only the size is pinned down, so a change that keeps it at seven does not show up here.
    EXPECT_EQ(last.FA_EstLife.DisplayScript().size(), 7);
    TNvObjFA_RptJrn journal;
    journal.DefineFields();
    // The order is part of the check, because a caption belongs to the code at the same position
    // in ListValues(). Swapping two captions would give the journal lines each other's labels.
    EXPECT_EQ(journal.FA_SourceType.ListCaptions(),
              S({"Period End", "Acquisition of Fixed Asset", "Fixed Asset Disposal", "Revaluation of Fixed Asset"}));
    EXPECT_EQ(journal.FA_PCredit.Caption(), QStringLiteral("Credit (Prime)"));
    TNvObjFAChanges changes;
    changes.DefineFields();
    // Together with the next check this pins down a gap in the codes: there are 17 values, and 10
    // is not one of them. Position and code therefore can't be used in place of each other.
    EXPECT_EQ(changes.ChangeCode.ListValues().size(), 17);
    EXPECT_FALSE(changes.ChangeCode.ListValues().contains(QStringLiteral("10")));
    // Finds the position of code 11 among the values and reads the caption at that position, which
    // proves that the two lists run in parallel. It relies on 11 being in the list: indexOf would
    // give -1 otherwise, and at() needs a valid index.
    EXPECT_EQ(changes.ChangeCode.ListCaptions().at(changes.ChangeCode.ListValues().indexOf(QStringLiteral("11"))), QStringLiteral("Revaluation"));
    EXPECT_EQ(changes.OldValue.Caption(), QStringLiteral("Value Before Change"));
    TNvObjAdditionalCurrency currency;
    currency.DefineFields();
    // Both captions are compared in order, so the first status code has to be the one labelled as
    // the base currency.
    EXPECT_EQ(currency.Status.ListCaptions(), S({"Base Currency", "Foreign Currency"}));
}
