/*
 * Binds the result columns of the cash, bank, audit-trail, trial-balance and inventory-difference
 * queries to object properties, so that the reports can caption, size, translate and drill on
 * them. Each DefineFields runs its base first, names its table and key, then hands a column list
 * to CbColumns. NvSetCoded and CbDrill add labels and click scripts where needed. The two code
 * tables are walked by separate functions for codes and names, and the results must stay aligned
 * by position. RegisterCashBankReportObjects makes the classes known to the object registry, so it
 * has to run before a report looks them up there.
 */
#include "reports/other/CashBankReportObjects.h"

#include "core/CompanyData.h"
#include "core/ProjectResourceString.h"
#include "core/TextConstants.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportConst.h"
#include "reports/inventory/InventoryReportObjects.h"
#include "reports/ledger/LedgerReportObjects.h"
#include "reports/other/CashBankAuditText.h"
#include "reports/other/OtherReportText.h"
#include "rtl/Format.h"

#include <utility>

namespace PRS = ProjectResourceString;
namespace RC = ReportConst;
namespace CB = CashBankAuditText;
namespace OT = OtherReportText;

// Each class states its parent's ClassInfo and a factory that creates it. A new query object needs
// a line here, a DefineFields, an entry in CashBankQueryObjectNames and one in the registration at
// the end.
NV_IMPLEMENT_CLASS(TNvObjView_Other_Payment, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_Other_Payment>, {})
NV_IMPLEMENT_CLASS(TNvObjView_CashFlow_By_Account, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_CashFlow_By_Account>, {})
NV_IMPLEMENT_CLASS(TNvObjPostDatedList, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjPostDatedList>, {})
NV_IMPLEMENT_CLASS(TNvObjPostDatedDemandList, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjPostDatedDemandList>, {})
NV_IMPLEMENT_CLASS(TNvObjProjected_CashFlows, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjProjected_CashFlows>, {})
NV_IMPLEMENT_CLASS(TNvObjProjected_CashFlows_RPT, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjProjected_CashFlows_RPT>, {})
NV_IMPLEMENT_CLASS(TNvObjGetBalanceReconciliation, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGetBalanceReconciliation>, {})
NV_IMPLEMENT_CLASS(TNvObjReconcileRpt, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjReconcileRpt>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_LastRate, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_LastRate>, {})
NV_IMPLEMENT_CLASS(TNvObjBankBook, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjBankBook>, {})
NV_IMPLEMENT_CLASS(TNvObjView_Audit_Trail, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_Audit_Trail>, {})
NV_IMPLEMENT_CLASS(TNvObjBundleAudit, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjBundleAudit>, {})
NV_IMPLEMENT_CLASS(TNvObjView_WPTrialBalance, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_WPTrialBalance>, {})
NV_IMPLEMENT_CLASS(TNvObjInvBsToValuation_Rpt, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjInvBsToValuation_Rpt>, {})

namespace {

// Column name, caption (empty: no report column) and width of the listed properties.
struct CbColumn {
    // Points at a member of the object being defined. It is not owned and is used only while
    // CbColumns runs.
    TNvObjectProperty* Prop;
    // The column name as plain Latin-1 text. The display and drill scripts below spell the same
    // names after SELFTABLE, so renaming a column means changing its scripts too.
    const char* Column;
    // Holds the text as it read when DefineFields ran, since the callers pass the result of Text()
    // and not the resource itself.
    QString Caption;
    // Applies when an entry stops after its caption, as the CURRENCYNAME entry of
    // VIEW_OTHER_PAYMENT does. That column becomes 80 wide.
    int Width = 80;
};

// Writes name, caption and width onto the properties directly, so listing the same property twice
// would leave the values of the later entry.
void CbColumns(std::initializer_list<CbColumn> columns)
{
    for (const CbColumn& c : columns) {
        // The field name is set even when the caption is empty. The column therefore stays bound
        // and can be read by scripts although it offers no report column.
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// The language text of a catalogue key; the English given while the text stands untranslated
// (some catalogue keys carry a placeholder as their English).
QString CbKeyText(const char* key, const char* english)
{
    // There are three outcomes for a key that is found. A text that differs from its default
    // counts as translated and is returned. An untranslated text is returned if its default is the
    // expected English. Otherwise the default is taken for a placeholder and the English passed in
    // wins. A translation spelled exactly like a placeholder default also ends in the last case.
    if (const TResString* t = FindTextConstant(QLatin1String(key)))
        if (t->Text() != t->Default() || t->Default() == QLatin1String(english))
            return t->Text();
    // Reached for an unknown key as well, so a code keeps a readable name even when the catalogue
    // lacks its entry.
    return QString::fromUtf8(english);
}

// Joins two texts into one caption. The format needs two %s, filled in the order of the arguments:
// with "%s/%s", Customer and Vendor give "Customer/Vendor".
QString CbPair(const QString& first, const QString& second, const char* format)
{
    return Format(QLatin1String(format), {first, second});
}

// The same drill lines on each of the properties.
void CbDrill(const QStringList& lines, std::initializer_list<TNvObjectProperty*> props)
{
    // Each property receives its own copy of the lines, so changing the script of one later does
    // not touch the others.
    for (TNvObjectProperty* p : props) {
        p->DrillDownScript() = lines;
        // The flag goes with the script: the helper sets both, so that a caller cannot leave a
        // property with lines but without drill-down switched on.
        p->SetDrillDown(true);
    }
}

// The page of the row's document by the value of a type column, each value with its page.
QStringList CbPageDrill(const QString& typeColumn, std::initializer_list<std::pair<const char*, const char*>> pages)
{
    // Builds one IF chain. For the values 0 and 1 on PROJECTED_CASHFLOWS.ARAP the lines are: IF
    // (PROJECTED_CASHFLOWS.ARAP) = '0' THEN BEGIN, PAGENAME##TShowPage_SalesInvoice, END ELSE IF
    // (PROJECTED_CASHFLOWS.ARAP) = '1' THEN BEGIN, PAGENAME##TShowPage_PurchaseInvoice, END;. A
    // value outside the list matches no branch and names no page.
    QStringList lines;
    bool first = true;
    for (const auto& [value, page] : pages) {
        // From the second value on, the line first closes the block before it with END ELSE. The
        // value is put between quotes unescaped, so it must not contain an apostrophe itself.
        lines << QStringLiteral("%1IF (%2) = '%3' THEN BEGIN").arg(first ? QString() : QStringLiteral("END ELSE "), typeColumn,
                                                                     QLatin1String(value))
              << Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(page)});
        first = false;
    }
    // Closes the last block opened in the loop, so the list of pages must hold at least one pair;
    // with none, this END would stand without a BEGIN.
    lines << QStringLiteral("END;");
    return lines;
}

// Unlike CbPageDrill this names no page. It gives a single line that points at the column holding
// the source code of the row, for example TRANSACTION##SELFTABLE.TRANSTYPE.
QStringList CbTransactionDrill(const char* column)
{
    return {Format(QStringLiteral("%s##SELFTABLE.%s"), {QStringLiteral("TRANSACTION"), QLatin1String(column)})};
}

// One source code with the means to name it. The two tables treat a null Key differently:
// CashFlowName picks a text by the code, while AuditTypeNames uses English as it stands.
struct CbCode {
    const char* Code;
    // The catalogue key of the name, or null when the name does not come through CbKeyText.
    const char* Key;
    // The fallback for CbKeyText. It may be null only where Key is null too and the code is named
    // in CashFlowName.
    const char* English;
};

// The order of the rows is free, because codes and names are both read from this one table. A row
// with two nulls needs a branch in CashFlowName unless the general period-end text suits it.
const CbCode CashFlowCodes[] = {
    {"APINV", "STR_APINV", "Purchase Invoice"}, {"CHPUR", "STR_CHPUR", "Cash Purchase"},     {"APCHQ", "STR_APCHQ", "Purchase Payment"},
    {"APRCV", "STR_APRCV", "Receive Items"},    {"APORD", nullptr, nullptr},                  {"APRTR", "STR_APRTR", "Purchase Return"},
    {"ARINV", "STR_ARINV", "Sales Invoice"},    {"CHSLS", "STR_CHSLS", "Cash Sales"},         {"ARPMT", "STR_ARPMT", "Sales Receipt"},
    {"ARDLV", "STR_ARDLV", "Delivery Order"},   {"ARORD", nullptr, nullptr},                  {"ARRTR", "STR_ARRTR", "Sales Return"},
    {"GLPMT", "STR_GLPMT", "Payment"},          {"GLDPT", "STR_GLDPT", "Deposit"},            {"GLJV", "STR_GLJV", "Journal Voucher"},
    {"GLRO", nullptr, nullptr},                 {"FAACQ", "STR_FAACQ", "FA Acquisition"},     {"FADIS", "STR_FADIS", "FA Disposed"},
    {"FADPR", nullptr, nullptr},                {"PEUGL", nullptr, nullptr},                  {"PEDPR", nullptr, nullptr},
    {"PRJOB", "STR_PRJOB", "Job Costing"},      {"ITADJ", "STR_ITADJ", "Inventory Adjustment"}, {"PDMR", "STR_MTRLRELEASE", "Material Release"},
    {"PDRES", "STR_PRODUCTRESULT", "Product And Material Result"}, {"PEMFG", nullptr, nullptr},
};

// Resolves the name on each call, so it follows the text in force at that moment. Keyed rows go
// through the catalogue, the rest are told apart by their code.
QString CashFlowName(const CbCode& c)
{
    if (c.Key)
        return CbKeyText(c.Key, c.English);
    // Only rows without a key get here, so adding a key to a row in the table makes its branch
    // below unreachable.
    const QString code = QLatin1String(c.Code);
    if (code == QLatin1String("APORD"))
        return CB::PURCHASE_ORDER.Text();
    if (code == QLatin1String("ARORD"))
        return CB::SALES_ORDER.Text();
    if (code == QLatin1String("GLRO"))
        return CB::ROLL_OVER_GOODS.Text();
    if (code == QLatin1String("FADPR"))
        return CB::DEPRECIATION_ASSET.Text();
    if (code == QLatin1String("PEMFG"))
        return CB::PRODUCTION_PERIOD_END.Text();
    // The remaining codes without a key, PEUGL and PEDPR, share this text. A new row without a key
    // and without its own branch would silently be named the same.
    return PRS::STR_TYPEPERIODEND.Text();
}

// This table is kept apart from CashFlowCodes although many codes occur in both. The same code may
// have another key here: PDRES reads STR_PRODRESULT, whereas the cash flow table uses
// STR_PRODUCTRESULT. ACSCA has no key and therefore shows its English text in every language.
const CbCode AuditCodes[] = {
    {"APINV", "STR_APINV", "Purchase Invoice"},
    {"CHPUR", "STR_CHPUR", "Cash Purchase"},
    {"APRCV", "STR_APRCV", "Receive Items"},
    {"APCHQ", "STR_APCHQ", "Purchase Payment"},
    {"APRTR", "STR_APRTR", "Purchase Return"},
    {"ARINV", "STR_ARINV", "Sales Invoice"},
    {"CHSLS", "STR_CHSLS", "Cash Sales"},
    {"ARDLV", "STR_ARDLV", "Delivery Order"},
    {"ARPMT", "STR_ARPMT", "Sales Receipt"},
    {"ARRTR", "STR_ARRTR", "Sales Return"},
    {"GLJV", "STR_GLJV", "Journal Voucher"},
    {"GLPMT", "STR_GLPMT", "Payment"},
    {"GLDPT", "STR_GLDPT", "Deposit"},
    {"FAACQ", "STR_FAACQ", "FA Acquisition"},
    {"ACFA", "STR_FIXEDASSET", "Fixed Asset"},
    {"FADIS", "STR_FADIS", "FA Disposed"},
    {"PDDER", "STR_PDDER", "Production Order"},
    {"PDADJ", "STR_PDADJ", "Production Adjustment"},
    {"PDDIS", "STR_PDDIS", "Production Dissasembly"},
    {"PDFIN", "STR_PDFIN", "Finished Good Production"},
    {"PDCOH", "STR_PDCOH", "Closing Production"},
    {"ITADJ", "STR_ITADJ", "Inventory Adjustment"},
    {"PRJOB", "STR_PRJOB", "Job Costing"},
    {"ACSOR", "STR_ACSOR", "Sales Order"},
    {"ACPOR", "STR_ACPOR", "Purchase Order"},
    {"ACITM", "STR_ACITM", "Item"},
    {"ACACC", "STR_ACACC", "Chart of Account"},
    {"ACCUS", "STR_ACCUS", "Customer"},
    {"ACVDR", "STR_ACVDR", "Vendor"},
    {"ACTFR", "STR_ACTFR", "Item Transfer"},
    {"ACTAX", "STR_ACTAX", "Tax"},
    {"ACTRM", "STR_ACTRM", "Term"},
    {"ACSHP", "STR_ACSHP", "Shipment"},
    {"ACSLS", "STR_ACSLS", "Salesman"},
    {"ACCOM", "STR_ACCOM", "Commission Range"},
    {"ACCST", "STR_ACCST", "Customer Type"},
    {"ACCRY", "STR_ACCRY", "Currency"},
    {"ACWHS", "STR_ACWHS", "Warehouse"},
    {"ACDEP", "STR_ACDEP", "Department"},
    {"ACPRJ", "STR_ACPRJ", "Project"},
    {"ACREQ", "STR_ACREQ", "Purchase Requisition"},
    {"ACQUO", "STR_ACQUO", "Sales Quotation"},
    {"ACRMA", "STR_ACRMA", "RMA"},
    {"ACAAT", "STR_ACAAT", "RMA Action"},
    {"ACSNE", "STR_ACSNE", "Serial Number Entry"},
    {"ACVEY", "STR_PROJECTSURVEY", "Project Survey"},
    {"ACPPA", "Str_ProjectPriceAnalysis", "Work Price Analysis"},
    {"ACPSC", "Str_LabourCostAdjustment", "Labour Cost Adjustment"},
    {"ACMSC", "Str_MaterialStdCost", "Material Budget & Price Adj."},
    {"ACPC", "Str_LabourCost", "Labour Cost"},
    {"INUSE", "StrMatInUsed", "Material In Used"},
    {"ACEND", "STR_PROJECTENDING", "Project Ending"},
    {"AUDEL", "StrAudit", "Audit"},
    {"ACPIC", "STR_PERSONINCHARGE", "Person In Charge"},
    {"ACPRD", "STR_PRODDEPARTMENT", "Production Department"},
    {"ACPEX", "STR_PRODEXPENSE", "Conversion Cost"},
    {"ACCSC", "MENU_ACTIVITIES_MANUFACTURE_STANDARDCONVERSIONCOST", "Standard Conversion Cost"},
    {"ACSCA", nullptr, "Standard Item Cost"},
    {"ACBOM", "S_BOM", "Bill of Material"},
    {"ACWO", "strWorkOrder", "Work Order"},
    {"PDMR", "STR_MTRLRELEASE", "Material Release"},
    {"PDRES", "STR_PRODRESULT", "Product Result"},
};

} // namespace

// Entry i belongs to entry i of CashFlowSourceNames. Both walk the same table without skipping a
// row, which keeps the two lists equally long.
QStringList CashFlowSourceCodes()
{
    QStringList codes;
    for (const CbCode& c : CashFlowCodes)
        codes << QLatin1String(c.Code);
    return codes;
}

// Keeps the row order and adds a name even for codes without a key, since leaving one out would
// shift the labels of all later codes.
QStringList CashFlowSourceNames()
{
    QStringList names;
    for (const CbCode& c : CashFlowCodes)
        names << CashFlowName(c);
    return names;
}

// Pairs by position with AuditTypeNames, and is used that way for the TYPECODE column of the audit
// trail.
QStringList AuditTypeCodes()
{
    QStringList codes;
    for (const CbCode& c : AuditCodes)
        codes << QLatin1String(c.Code);
    return codes;
}

// A row without a key must bring its English text, because that is taken directly. The null check
// has to come first, as CbKeyText makes a string from the key.
QStringList AuditTypeNames()
{
    QStringList names;
    for (const CbCode& c : AuditCodes)
        names << (c.Key ? CbKeyText(c.Key, c.English) : QString::fromUtf8(c.English));
    return names;
}

void TNvObjView_Other_Payment::DefineFields()
{
    // The base goes first here and in the other DefineFields, so the table name, key and columns
    // set afterwards have the last word over whatever it sets.
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_OTHER_PAYMENT"));
    // The key is given as a column name and need not be among the bound columns: JVID has no
    // property in the list below.
    SetKeyField(QStringLiteral("JVID"));
    CbColumns({{&AccBank, "ACCBANK", CB::ACC_BANK_NO.Text(), 100},
               {&AccName, "ACCNAME", RC::STR_BANKNAME.Text(), 100},
               {&BaseAmount, "BASEAMOUNT", CB::BASE_AMOUNT_CURR.Text(), 120},
               {&CurrencyName, "CURRENCYNAME", PRS::STR_CURRENCY.Text()},
               {&Rate, "RATE", RC::CURR_TITLE_RATE.Text()},
               {&Amount, "AMOUNT", PRS::STR_AMOUNT.Text(), 120},
               {&Voided, "VOIDED", CB::VOID_STATUS.Text(), 60}});
    // Codes and labels pair by position. A row with VOIDED 0 gets an empty label, so that only
    // voided rows carry a word in the column.
    NvSetCoded(Voided, {QStringLiteral("0"), QStringLiteral("1")}, {QString(), PRS::STR_VOID.Text()});
}

void TNvObjView_CashFlow_By_Account::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_CAHSFLOW_BY_ACCOUNT"));
    SetKeyField(QStringLiteral("TRANSID"));
    CbColumns({{&BankAccount, "BANKACCOUNT", PRS::STR_BANK.Text()},
               {&Account, "ACCOUNT", RC::STR_DEPTACC.Text()},
               {&TransDate, "TRANSDATE", RC::StrDate.Text()},
               {&TransAmount, "TRANSAMOUNT", PRS::STR_AMOUNT.Text(), 120},
               {&TransDescription, "TRANSDESCRIPTION", PRS::STR_DESC.Text(), 180},
               {&TransType, "TRANSTYPE", CB::SOURCE_TYPE.Text(), 100}});
    // Takes both lists from CashFlowCodes, so a code added to that table is labelled here without
    // a further change.
    NvSetCoded(TransType, CashFlowSourceCodes(), CashFlowSourceNames());
    // The drill reads the raw TRANSTYPE code of the row, not the translated label, so it works the
    // same in every language.
    CbDrill(CbTransactionDrill("TRANSTYPE"), {&TransType, &TransDate, &TransAmount, &TransDescription});
}

void TNvObjPostDatedList::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("POSTDATEDLIST"));
    SetKeyField(QStringLiteral("HISTID"));
    CbColumns({{&Accnt, "ACCNT", CB::BANK_ACC.Text()},
               {&TransDate, "TRANSDATE", CB::TRANS_DATE.Text()},
               {&ChqDate, "CHQDATE", CB::CHQ_DATE.Text()},
               {&ChqNo, "CHQNO", PRS::STR_CHEQUENO.Text(), 120},
               {&CustVendID, "CUSTVENDID", CbPair(PRS::STR_CUSTOMER.Text(), PRS::STR_VENDOR.Text(), "%s/%s")},
               {&Description, "DESCRIPTION", PRS::STR_DESC.Text(), 180},
               {&Deposit, "DEPOSIT", RC::STR_COL_Deposit.Text(), 120},
               {&Payment, "PAYMENT", RC::STR_GLPMT.Text(), 120},
               {&Rate, "RATE", RC::CURR_TITLE_RATE.Text(), 60},
               {&Name, "NAME", CbPair(PRS::STR_CUSTNAME.Text(), RC::STR_VENDORNAME.Text(), "%s/%s"), 180},
               {&AccountName, "ACCOUNTNAME", RC::STR_DEPTACC.Text()},
               {&CurrencyName, "CURRENCYNAME", PRS::STR_CURRENCY.Text()},
               {&ListType, "LISTTYPE", RC::StrSource.Text(), 120}});
    // The number in LISTTYPE selects the label by its place: 0 is the purchase invoice, 3 the
    // sales receipt and 7 the fixed asset. Inserting a label in the middle without its code would
    // mislabel everything after it.
    NvSetCoded(ListType,
               {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")},
               {RC::STR_APINV.Text(), RC::STR_ARINV.Text(), RC::STR_APCHQ.Text(), RC::STR_ARPMT.Text(), RC::STR_GLJV.Text(),
                RC::STR_GLPMT.Text(), RC::STR_GLDPT.Text(), PRS::STR_FIXEDASSET.Text()});
}

void TNvObjPostDatedDemandList::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("POSTDATEDDEMANDLIST"));
    SetKeyField(QStringLiteral("INVOICEID"));
    // Both captions are empty, so these columns are bound for use by the query and scripts but add
    // nothing to the columns a user sees.
    CbColumns({{&Source, "SOURCE", QString()}, {&TransType, "TRANSTYPE", QString()}});
}

namespace {

// Receipts open the sales invoice, payments the purchase invoice.
QStringList InvoicePageDrill(const QString& table)
{
    // The table name is a parameter because the caller needs the real table name in the condition,
    // where the other drills write SELFTABLE.
    return CbPageDrill(QStringLiteral("%1.ARAP").arg(table), {{"0", "TShowPage_SalesInvoice"}, {"1", "TShowPage_PurchaseInvoice"}});
}

// Shared by the two projected cash flow objects, so that ARAP is coded alike in both. The order
// must match ArapNames, and the values must match those tested in InvoicePageDrill.
QStringList ArapCodes()
{
    return {QStringLiteral("0"), QStringLiteral("1")};
}

// The first name belongs to code 0, the receipt, and the second to code 1, the payment.
QStringList ArapNames()
{
    return {CB::PROJECTED_RECEIPT.Text(), CB::PROJECTED_PAYMENT.Text()};
}

QString CompanyCurrencyName()
{
    // There may be no company data, in which case the name is empty. The caption built from it
    // then ends in empty brackets instead of the definition failing.
    const TCompanyData* company = GetCompanyData();
    return company ? company->DefaultCurrencyName : QString();
}

// Returns script text, not a value; the calculation happens when the report prints. For AMOUNT
// 5000 and a NumDivider of 1000 the expression formats 5 with CurrFormat, and a Null amount is
// formatted as 0.
QString OwingExpression(const char* column)
{
    // The placeholder occurs twice and one arg call fills both, so the Null test and the division
    // read the same column.
    return QStringLiteral("FORMATFLOAT(Report.Variables['CurrFormat'], IIF( SELFTABLE.%1=Null, 0, SELFTABLE.%1/Report.Variables['NumDivider']))")
        .arg(QLatin1String(column));
}

} // namespace

void TNvObjProjected_CashFlows::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PROJECTED_CASHFLOWS"));
    SetKeyField(QStringLiteral("INVOICEID"));
    // HISTID and CUSTVENDID are bound without a caption. The BASEAMOUNT caption includes the
    // company's default currency as it stands at this moment, in the form "text (currency)".
    CbColumns({{&HistId, "HISTID", QString()},
               {&InvoiceDate, "INVOICEDATE", RC::Str_INVDATE.Text(), 100},
               {&InvoiceNo, "INVOICENO", PRS::strInvoiceNo.Text(), 120},
               {&DueDate, "DUEDATE", CB::DUE_DATE.Text(), 100},
               {&Amount, "AMOUNT", RC::Str_PrimeOwing.Text(), 120},
               {&TaxAmount, "TAXAMOUNT", CB::TAX_OWING.Text(), 120},
               {&BaseAmount, "BASEAMOUNT", CbPair(CB::RECEIVE_AMOUNT.Text(), CompanyCurrencyName(), "%s (%s)"), 160},
               {&ARAP, "ARAP", RC::STR_TYPE.Text()},
               {&DefaultCurrencyName, "DEFAULTCURRENCYNAME", PRS::STR_DEFAULTCURRENCY.Text()},
               {&CustVendID, "CUSTVENDID", QString()},
               {&Name, "NAME", RC::STR_NAME.Text(), 180},
               {&CurrencyName, "CURRENCYNAME", PRS::STR_CURRENCY.Text()}});
    // The codes only change what is printed. The drill lines set next still compare the stored 0
    // or 1.
    NvSetCoded(ARAP, ArapCodes(), ArapNames());
    // The generator reads the table as PROJECTED_CASHFLOWS in the drill lines.
    CbDrill(InvoicePageDrill(QStringLiteral("PROJECTED_CASHFLOWS")), {&InvoiceDate, &InvoiceNo, &Amount, &BaseAmount});
}

void TNvObjProjected_CashFlows_RPT::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("PROJECTED_CASHFLOWS_RPT"));
    SetKeyField(QStringLiteral("CURRENCYNAME"));
    CbColumns({{&Amount, "AMOUNT", RC::Str_PrimeOwing.Text()},
               {&BaseAmount, "BASEAMOUNT", RC::STR_COL_BaseAmt.Text(), 120},
               {&TaxAmount, "TAXAMOUNT", CB::TAX_OWING.Text()},
               {&AmountAndTax, "AMOUNTANDTAX", PRS::STR_AMOUNT.Text(), 160},
               {&ARAP, "ARAP", RC::STR_TYPE.Text()},
               {&DefCurrencyName, "DEFCURRENCYNAME", PRS::STR_DEFAULTCURRENCY.Text()},
               {&CurrencyName, "CURRENCYNAME", PRS::STR_CURRENCY.Text()},
               {&Description, "DESCRIPTION", PRS::STR_DESC.Text(), 300}});
    NvSetCoded(ARAP, ArapCodes(), ArapNames());
    // Puts the default currency before the text already in the memo, so the formatting of the
    // amount is kept and only the prefix is new.
    BaseAmount.DisplayScript() = {
        QStringLiteral("TfrxMemoView(Sender).memo.text := SELFTABLE.DEFCURRENCYNAME + ' ' + TfrxMemoView(Sender).memo.text;")};
    // The two expressions are prepared once and pasted into the script below, where prime is used
    // in both branches and tax only in the second.
    const QString prime = OwingExpression("AMOUNT");
    const QString tax = OwingExpression("TAXAMOUNT");
    // Replaces the memo text with one built from other columns. For a foreign currency row with
    // 5000 owing, 2000 tax and a divider of 1000, it shows the row's currency with 5, a plus sign,
    // and the default currency with 2. The line before else carries no semicolon, because in
    // Pascal that would end the if statement and break the script.
    AmountAndTax.DisplayScript() = {
        QStringLiteral("if (SELFTABLE.DEFCURRENCYNAME = SELFTABLE.CURRENCYNAME) then"),
        Format(QStringLiteral(" TfrxMemoView(Sender).Memo.text := SELFTABLE.CURRENCYNAME + ' ' + %s"), {prime}),
        QStringLiteral("else"),
        Format(QStringLiteral("TfrxMemoView(Sender).Memo.text := SELFTABLE.CURRENCYNAME + ' ' + %s +  ' + ' + SELFTABLE.DEFCURRENCYNAME + ' ' + %s;"),
               {prime, tax})};
}

void TNvObjGetBalanceReconciliation::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GETBALANCERECONCILIATION"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    // Only the balance is bound. GLACCOUNT serves as key without a property of its own.
    CbColumns({{&Balance, "BALANCE", CB::CALCULATED_STATEMENT_BAL.Text(), 160}});
}

void TNvObjReconcileRpt::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("RECONCILERPT"));
    SetKeyField(QStringLiteral("INVID"));
    // CLEAR, INVID, SEQ and SHOWRECON have no caption and so stay out of the offered columns,
    // while INVID still serves as the key named above.
    CbColumns({{&GLAccount, "GLACCOUNT", CB::BANK_ACC_NO.Text()},
               {&InvDate, "INVDATE", RC::StrDate.Text()},
               {&Number, "NUMBER", PRS::STR_SOURCENO.Text()},
               {&Description, "DESCRIPTION", PRS::STR_DESC.Text(), 150},
               {&Rate, "RATE", RC::CURR_TITLE_RATE.Text()},
               {&Deposit, "DEPOSIT", CB::DEPOSIT_DR.Text()},
               {&WithDrawl, "WITHDRAWL", CB::WITHDRAWAL_CR.Text(), 100},
               {&Clear, "CLEAR", QString()},
               {&InvID, "INVID", QString()},
               {&InvType, "INVTYPE", RC::Str_InvoiceType.Text()},
               {&Seq, "SEQ", QString()},
               {&GLHistID, "GLHISTID", OT::HISTORY_ID.Text()},
               {&ChqNo, "CHQNO", PRS::STR_CHEQUENO.Text()},
               {&ReconDate, "RECONDATE", RC::STR_RECONCILEDATE.Text()},
               {&ReconType, "RECONTYPE", RC::STR_TYPE.Text()},
               {&ShowRecon, "SHOWRECON", QString()}});
    // The codes are not in numeric order, so the labels must be read against this list: 1 is
    // clear, 0 outstanding and -1 cleared after.
    NvSetCoded(ReconType, {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("-1")},
               {CB::RECON_CLEAR.Text(), CB::RECON_OUTSTANDING.Text(), CB::RECON_CLEAR_AFTER.Text()});
}

void TNvObjGet_LastRate::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_LASTRATE"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    CbColumns({{&LastRate, "LASTRATE", RC::CURR_TITLE_LAST_RATE.Text()},
               {&BaseBalance, "BASEBALANCE", CbPair(PRS::STR_GLACCNT.Text(), PRS::STR_BALANCE.Text(), "%s %s"), 120},
               {&PrimeAmount, "PRIMEAMOUNT", RC::STR_PRIMEBAL.Text(), 120}});
}

void TNvObjBankBook::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("BANKBOOK"));
    SetKeyField(QStringLiteral("INVID"));
    // The caption of GLYEAR and GLPERIOD is the column name itself, so it is the same in every
    // language. The source code is bound from TRANSOURCE, and the drill below must use that same
    // spelling.
    CbColumns({{&GLAccount, "GLACCOUNT", PRS::STR_ACCOUNTNO.Text()},
               {&TxDate, "TXDATE", RC::StrDate.Text()},
               {&RefNo, "REFNO", CB::SOURCE_NO.Text()},
               {&Description, "DESCRIPTION", PRS::STR_DESC.Text(), 170},
               {&Amount, "AMOUNT", CB::DR_CR.Text(), 100},
               {&Debit, "DEBIT", RC::strIncrease.Text(), 100},
               {&Credit, "CREDIT", RC::strDecrase.Text(), 100},
               {&Source, "SOURCE", RC::StrSource.Text()},
               {&TxType, "TXTYPE", RC::STR_TYPE.Text()},
               {&PersID, "PERSID", CbPair(PRS::STR_CUSTOMER.Text(), PRS::STR_VENDOR.Text(), "%s/%s")},
               {&InvID, "INVID", QString()},
               {&GLYear, "GLYEAR", QStringLiteral("GLYEAR")},
               {&GLPeriod, "GLPERIOD", QStringLiteral("GLPERIOD")},
               {&GLHistId, "GLHISTID", OT::HISTORY_ID.Text()},
               {&Seq, "SEQ", PRS::MSG_SEQ.Text()},
               {&FAssetID, "FASSETID", PRS::STR_FIXEDASSET.Text()},
               {&ReconciledDate, "RECONCILEDDATE", RC::STR_RECONCILEDATE.Text()},
               {&ChqNo, "CHQNO", PRS::STR_CHEQUENO.Text()},
               {&SortBy, "SORTBY", QString()},
               {&InvoiceNo, "INVOICENO", PRS::strInvoiceNo.Text()},
               {&TransSource, "TRANSOURCE", CB::SOURCE_TYPE.Text()}});
    // The bank book keeps its own short list in place of the cash flow table. Both lists hold
    // twelve entries and pair by position, from APINV to FADIS, so a new source needs an entry in
    // each.
    NvSetCoded(TransSource,
               {QStringLiteral("APINV"), QStringLiteral("APCHQ"), QStringLiteral("APRTR"), QStringLiteral("ARINV"), QStringLiteral("ARPMT"),
                QStringLiteral("ARRTR"), QStringLiteral("GLJV"), QStringLiteral("GLPMT"), QStringLiteral("GLDPT"), QStringLiteral("PRJOB"),
                QStringLiteral("FAACQ"), QStringLiteral("FADIS")},
               {RC::STR_APINV.Text(), RC::STR_APCHQ.Text(), RC::STR_APRTR.Text(), RC::STR_ARINV.Text(), RC::STR_ARPMT.Text(),
                RC::STR_ARRTR.Text(), RC::STR_GLJV.Text(), RC::STR_GLPMT.Text(), RC::STR_GLDPT.Text(), RC::STR_JobCosting.Text(),
                CB::FA_ACQUISITION.Text(), CB::FA_DISPOSED.Text()});
    // Date, number, description and both amount columns open the same transaction, chosen by the
    // source code of the row.
    CbDrill(CbTransactionDrill("TRANSOURCE"), {&TxDate, &RefNo, &Description, &Debit, &Credit});
}

void TNvObjView_Audit_Trail::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_AUDIT_TRAIL"));
    SetKeyField(QStringLiteral("AUDITID"));
    CbColumns({{&Status, "STATUS", RC::STR_ATSTAT.Text()}, {&TypeCode, "TYPECODE", RC::STR_ATTRANSTYPE.Text(), 100}});
    // The five states run from 0 to 4: insert, original, edited, deleted and updated.
    NvSetCoded(Status, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")},
               {RC::STR_STINSERT.Text(), RC::STR_STORIGINAL.Text(), RC::STR_STEDITED.Text(), RC::STR_STDELETED.Text(),
                RC::STR_UPDATED.Text()});
    // The long list comes from AuditCodes, which is the one place to add a new audited type.
    NvSetCoded(TypeCode, AuditTypeCodes(), AuditTypeNames());
}

void TNvObjBundleAudit::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("BUNDLEAUDIT"));
    SetKeyField(QStringLiteral("BUNDLEID"));
    // The caption is fixed English text and does not pass through the language catalogue.
    CbColumns({{&GroupBundle, "GROUPBUNDLE", QStringLiteral("Bundle Group")}});
}

void TNvObjView_WPTrialBalance::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_WPTRIALBALANCE"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    // The account columns carry no caption here. The two amount captions share their first part
    // and differ only in the debit or credit word after it.
    CbColumns({{&GLAccount, "GLACCOUNT", QString()},
               {&AccountName, "ACCOUNTNAME", QString()},
               {&Debet, "DEBET", CbPair(RC::STR_WPUSERBLC.Text(), RC::STR_DEB.Text(), "%s %s"), 90},
               {&Kredit, "KREDIT", CbPair(RC::STR_WPUSERBLC.Text(), RC::STR_KRD.Text(), "%s %s"), 90}});
}

void TNvObjInvBsToValuation_Rpt::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("INVBSTOVALUATION_RPT"));
    SetKeyField(QStringLiteral("TRANSACTIONID"));
    CbColumns({{&BlockExplaination, "BLOCKEXPLAINATION", PRS::STR_DESCRIPTION.Text(), 500},
               {&BlockType, "BLOCKTYPE", RC::STR_DESCRIPTIONTYPE.Text(), 500},
               {&TransactionType, "TRANSACTIONTYPE", RC::STR_TYPE.Text(), 120},
               {&DetailNo, "DETAILNO", RC::Str_DetailNo.Text(), 100},
               {&DetailDate, "DETAILDATE", RC::Str_DetailDate.Text(), 100},
               {&DetailDescription, "DETAILDESCRIPTION", RC::Str_DetailDesc.Text(), 200},
               {&Amount, "AMOUNT", PRS::STR_AMOUNT.Text(), 140},
               {&SignValue, "SIGNVALUE", QString()}});
    // These labels are matched on the text 0 and 1, while the script for TransactionType below
    // compares the same column with the number 0.
    NvSetCoded(BlockExplaination, {QStringLiteral("0"), QStringLiteral("1")},
               {RC::STR_ExplainationBSToInv.Text(), RC::STR_ExplainationofDiffBStoInv.Text()});
    // The codes are two-character texts, and the leading zero counts: 01 is a different entry from
    // 1, and the scripts below test for '01' in quotes.
    NvSetCoded(BlockType, {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("11")},
               {RC::STR_InvAccountBalance.Text(), RC::STR_ItemsValue.Text(), RC::STR_DescTypeInvAccUsedUnussuallyTx.Text(),
                RC::STR_DescTypeTxDiffBStoInv.Text()});
    // Read once because two labels append it. It separates types that otherwise share a name: 102
    // is the purchase invoice with the expense suffix and 112 the plain one, likewise 105 and 115
    // for job costing.
    const QString expense = PRS::STR_EXPENSE.Text();
    // Fifteen codes pair with fifteen labels by position. The codes are not sorted, since 1010 to
    // 1012 stand between 102 and 105, so a new one has to go to the same place in both lists.
    NvSetCoded(TransactionType,
               {QStringLiteral("102"), QStringLiteral("1010"), QStringLiteral("1011"), QStringLiteral("1012"), QStringLiteral("105"),
                QStringLiteral("110"), QStringLiteral("111"), QStringLiteral("112"), QStringLiteral("113"), QStringLiteral("114"),
                QStringLiteral("115"), QStringLiteral("116"), QStringLiteral("117"), QStringLiteral("118"), QStringLiteral("119")},
               {RC::STR_APINV.Text() + QLatin1Char('-') + expense, RC::STR_GLJV.Text(), RC::STR_GLPMT.Text(), RC::STR_GLDPT.Text(),
                RC::STR_PRJOB.Text() + QLatin1Char('-') + expense, RC::STR_ARINV.Text(), RC::STR_ARDLV.Text(), RC::STR_APINV.Text(),
                RC::STR_APRCV.Text(), RC::STR_ITADJ.Text(), RC::STR_PRJOB.Text(), RC::STR_ARRTR.Text(), RC::STR_APRTR.Text(),
                PRS::STR_MTRLRELEASE.Text(), PRS::STR_PRODUCTRESULT.Text()});
    // If the memo still shows the raw BLOCKTYPE value, no label replaced it, and the script blanks
    // it so that no bare code is printed.
    BlockType.DisplayScript() = {QStringLiteral("if (SELFTABLE.BLOCKTYPE=TfrxMemoView(Sender).Memo.Text) then"),
                                 QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '';")};
    // Rows with BLOCKEXPLAINATION 0 print no transaction type; the others keep their label. Only
    // the printed text changes, so the drill can still read the column.
    TransactionType.DisplayScript() = {QStringLiteral("if (SELFTABLE.BLOCKEXPLAINATION=0) then"),
                                       QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '';")};
    // The labels are pasted into Pascal string literals, where an apostrophe ends the text.
    // Doubling it keeps the script valid: Item's becomes Item''s and prints as Item's again.
    const auto quoted = [](const QString& text) { return QString(text).replace(QLatin1Char('\''), QStringLiteral("''")); };
    // A row of block type 01, the items' value, shows this label in place of its detail number.
    // Rows of other types keep what the memo holds.
    DetailNo.DisplayScript() = {QStringLiteral("if (SELFTABLE.BLOCKTYPE='01') then"),
                                Format(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '%s';"), {quoted(RC::STR_ItemsValue.Text())})};
    // Same condition as for the detail number, with its own text, so that both cells of an 01 row
    // are filled by labels.
    DetailDescription.DisplayScript() = {
        QStringLiteral("if (SELFTABLE.BLOCKTYPE='01') then"),
        Format(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '%s';"), {quoted(RC::STR_INVPartValue.Text())})};
    // Values sharing a document share a page: 102 and 112 both open the purchase invoice, 105 and
    // 115 job costing. The value 00-1 has a page, the chart of accounts, but no entry in the
    // labels above. The detail date is not among the properties that drill.
    CbDrill(CbPageDrill(QStringLiteral("SELFTABLE.TRANSACTIONTYPE"),
                        {{"102", "TShowPage_PurchaseInvoice"},
                         {"1010", "TShowPage_JournalVoucher"},
                         {"1011", "TShowPage_OtherPayment"},
                         {"1012", "TShowPage_OtherDeposit"},
                         {"105", "TShowPage_JobCosting"},
                         {"110", "TShowPage_SalesInvoice"},
                         {"111", "TShowPage_DeliveryOrder"},
                         {"112", "TShowPage_PurchaseInvoice"},
                         {"113", "TShowPage_ReceiptItem"},
                         {"114", "TShowPage_InventoryAdjustment"},
                         {"115", "TShowPage_JobCosting"},
                         {"116", "TShowPage_SalesReturn"},
                         {"117", "TShowPage_PurchaseReturn"},
                         {"118", "TShowPage_MaterialRelease"},
                         {"119", "TShowPage_ProductResult"},
                         {"00-1", "TShowPage_ChartOfAccount"}}),
            {&TransactionType, &BlockExplaination, &BlockType, &DetailNo, &DetailDescription, &Amount});
}

// Names the fourteen classes of this family in the order they are registered below. The classes
// borrowed from other families are registered there but not listed here.
QStringList CashBankQueryObjectNames()
{
    return {QStringLiteral("TNvObjView_Other_Payment"),     QStringLiteral("TNvObjView_CashFlow_By_Account"),
            QStringLiteral("TNvObjPostDatedList"),          QStringLiteral("TNvObjPostDatedDemandList"),
            QStringLiteral("TNvObjProjected_CashFlows"),    QStringLiteral("TNvObjProjected_CashFlows_RPT"),
            QStringLiteral("TNvObjGetBalanceReconciliation"), QStringLiteral("TNvObjReconcileRpt"),
            QStringLiteral("TNvObjGet_LastRate"),           QStringLiteral("TNvObjBankBook"),
            QStringLiteral("TNvObjView_Audit_Trail"),       QStringLiteral("TNvObjBundleAudit"),
            QStringLiteral("TNvObjView_WPTrialBalance"),    QStringLiteral("TNvObjInvBsToValuation_Rpt")};
}

void RegisterCashBankReportObjects()
{
    // Passes the address of each static class description, so nothing is created at this point;
    // objects come later from the factories named at the top.
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjView_Other_Payment::ClassInfo(), &TNvObjView_CashFlow_By_Account::ClassInfo(), &TNvObjPostDatedList::ClassInfo(),
         &TNvObjPostDatedDemandList::ClassInfo(), &TNvObjProjected_CashFlows::ClassInfo(), &TNvObjProjected_CashFlows_RPT::ClassInfo(),
         &TNvObjGetBalanceReconciliation::ClassInfo(), &TNvObjReconcileRpt::ClassInfo(), &TNvObjGet_LastRate::ClassInfo(),
         &TNvObjBankBook::ClassInfo(), &TNvObjView_Audit_Trail::ClassInfo(), &TNvObjBundleAudit::ClassInfo(),
         &TNvObjView_WPTrialBalance::ClassInfo(), &TNvObjInvBsToValuation_Rpt::ClassInfo()});
    // The procedures of other families these reports join: without their objects the generator
    // knows no column type of theirs and prints their amounts (the reconciliation's bank balance)
    // as bare numbers. A family registered before keeps its place.
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_SaldoAccount::ClassInfo(), &TNvObjGet_PropertyofTime::ClassInfo(),
                                                 &TNvObjGLACCOUNT_INDENTED_VER3::ClassInfo(), &TNvObjIsChild::ClassInfo()});
}
