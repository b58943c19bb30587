/*
 * Defines the TAXNUMBER query object and the layouts of four reports: the fiscal rates of sales
 * invoices, the PPh 23 slips of purchase payments and of sales receipts, and the tax number
 * ranges. Each DefineReport first lets its base fill the definition, then adds its own tables and
 * columns. The two slip lists differ only in the tables, join and person column they hand to
 * DefineSlipList. Date conditions carry parameter names instead of dates, so a layout does not
 * depend on the chosen range.
 */
#include "reports/other/TaxListReports.h"

#include "core/UserPrivilage.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/other/TaxListText.h"
#include "rtl/Format.h"

NV_IMPLEMENT_CLASS(TNvObjTaxNumber, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjTaxNumber>, {})

namespace {

// The view right of the rate list and of both slip lists. When there is no privilege object the
// answer is no, so these lists stay closed without one.
bool TaxReportRight()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QStringLiteral("TAXR"));
}

// Fills the two %s of a condition with the parameter names, in the order from, to. BETWEEN matches
// nothing when the lower bound is the greater one, so the order counts.
QString BetweenReportDates(const char* format)
{
    return Format(QLatin1String(format), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
}

void TaxColumns(TNvxReport& r, std::initializer_list<const char*> aliases)
{
    for (const char* a : aliases)
        r.AddUsedColumn(QLatin1String(a), true);
}

void TaxNoGrandTotal(TNvxReport& r)
{
    r.Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// A group that only orders the rows.
void TaxOrderGroup(TNvxReport& r, const QString& alias)
{
    r.AddReportGroup(alias, QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

// The slips of one side: the payments of the range, their invoice lines that withheld PPh 23.
void DefineSlipList(TNvxReport& r, const char* payments, const char* lines, const char* join, const char* person)
{
    const QString p = QLatin1String(payments), l = QLatin1String(lines);
    // The payments come first because the join of the lines names them. For APCHEQ the condition
    // reads AND APCHEQ.PAYMENTDATE BETWEEN PARAMDATE1 AND PARAMDATE2.
    r.AddRelatedTable(p, QString(),
                      Format(QStringLiteral("AND %s.PAYMENTDATE BETWEEN %s AND %s"),
                             {p, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")}),
                      QString());
    // The test is on unequal, so a negative amount stays in the list while zero and null drop out.
    r.AddRelatedTable(l, QString(), QStringLiteral("AND %1.PPH23AMOUNT <> 0").arg(l), QLatin1String(join));
    r.AddUsedColumn(p + QStringLiteral(".PAYMENTDATE"), true);
    r.AddUsedColumn(QLatin1String(person), true);
    for (const char* c : {".PPH23NUMBER", ".PAYMENTAMOUNT", ".PPH23RATE", ".PPH23AMOUNT"})
        r.AddUsedColumn(l + QLatin1String(c), true);
    // Date before number: slips of one day stand together and are sorted by slip number among
    // themselves.
    TaxOrderGroup(r, p + QStringLiteral(".PAYMENTDATE"));
    TaxOrderGroup(r, l + QStringLiteral(".PPH23NUMBER"));
    r.Definition().SetInteger("OPTIONPARAMDATE", 1);
    TaxNoGrandTotal(r);
}

} // namespace

void TNvObjTaxNumber::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("TAXNUMBER"));
    SetKeyField(QStringLiteral("ID"));
    NvDefineColumns({{&Line, "LINE", "Line"},
                     {&FromNumber, "FROMNUMBER", "From", 200},
                     {&ToNumber, "TONUMBER", "To", 200},
                     {&FixedNumber, "FIXEDNUMBER", "Fixed"},
                     {&ActiveNumber, "ACTIVENUMBER", "Active"}});
    NvSetNoYes(ActiveNumber);
    NvNoBranchColumn(*this);
}

void RegisterTaxListObjects()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjTaxNumber::ClassInfo()});
}

QString TNvxReportKursDirjenPajak::GetReportTitle()
{
    return TaxListText::KURS_TITLE.Text();
}

QString TNvxReportKursDirjenPajak::GetReportDescription()
{
    return TaxListText::KURS_DESC.Text();
}

bool TNvxReportKursDirjenPajak::HasViewRight() const
{
    return TaxReportRight();
}

// The sales invoice list narrowed to the invoices of another currency (a fiscal rate other than
// 1), listed per currency by date with their fiscal rate.
void TNvxReportKursDirjenPajak::DefineReport()
{
    // The invoice list is defined in full first; settings outside the tables, columns and groups
    // stay as it left them unless they are set again below.
    TNvxReportSalesInvoiceList::DefineReport();
    const TRptNode root = Definition();
    // Each list is emptied before it is filled; otherwise the tables, columns and groups of the
    // invoice list would remain beside the new ones.
    root.Child("RELATEDTABLES").List("TABLE").Clear();
    AddRelatedTable(QStringLiteral("ARINV"), QString(),
                    BetweenReportDates("AND ARINV.DELIVERYORDER=0 AND (ARINV.INVOICEDATE BETWEEN %s AND %s) AND (ARINV.FISCALRATE<>1)"),
                    QString());
    root.Child("USEDCOLUMNS").List("COLUMN").Clear();
    TaxColumns(*this, {"ARINV.INVOICEDATE", "ARINV.FISCALRATE"});
    root.Child("REPORTGROUPS").List("GROUP").Clear();
    // The currency is reached through the invoice's customer, as the alias shows, so the
    // customer's currency decides the group.
    AddReportGroup(QStringLiteral("ARINV_CUSTOMERID_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, false, false, false,
                   QString(), QString());
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Portrait);
    TaxNoGrandTotal(*this);
}

QString TNvxReportPPh23Payment::GetReportTitle()
{
    return TaxListText::PPH23_PAYMENT_TITLE.Text();
}

QString TNvxReportPPh23Payment::GetReportDescription()
{
    return TaxListText::PPH23_PAYMENT_DESC.Text();
}

bool TNvxReportPPh23Payment::HasViewRight() const
{
    return TaxReportRight();
}

void TNvxReportPPh23Payment::DefineReport()
{
    TNvxReport::DefineReport();
    DefineSlipList(*this, "APCHEQ", "APINVCHQ", " ON APINVCHQ.CHEQUEID=APCHEQ.CHEQUEID", "APCHEQ_VENDORID.NAME");
}

QString TNvxReportPPh23Receipt::GetReportTitle()
{
    return TaxListText::PPH23_RECEIPT_TITLE.Text();
}

QString TNvxReportPPh23Receipt::GetReportDescription()
{
    return TaxListText::PPH23_RECEIPT_DESC.Text();
}

bool TNvxReportPPh23Receipt::HasViewRight() const
{
    return TaxReportRight();
}

void TNvxReportPPh23Receipt::DefineReport()
{
    TNvxReport::DefineReport();
    DefineSlipList(*this, "ARPMT", "ARINVPMT", " ON ARINVPMT.PAYMENTID=ARPMT.PAYMENTID", "ARPMT_BILLTOID.NAME");
}

QString TNvxReportTaxNumberList::GetReportTitle()
{
    return TaxListText::TAX_NUMBERS_TITLE.Text();
}

void TNvxReportTaxNumberList::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("TAXNUMBER"), QString(), QString(), QString());
    AddUsedColumn(QStringLiteral("TAXNUMBER.LINE"), false);
    TaxColumns(*this, {"TAXNUMBER.FROMNUMBER", "TAXNUMBER.TONUMBER", "TAXNUMBER.FIXEDNUMBER", "TAXNUMBER.ACTIVENUMBER"});
    TaxNoGrandTotal(*this);
}
