/*
 * Defines the reports printed from the reminder window and the query objects that describe the
 * REMINDER and GET_EXPIREDITEM_REMINDER results. A DefineReport starts from its parent's
 * definition, then adds related tables with joins and a filter, used columns, and groups followed
 * by their totals. The look-ahead days are read from the registry while the report is being
 * defined and end up as numbers in the filter text, whereas the report date stays in it under the
 * name PARAMDATE1. The discount reports rewrite the filter of the due reports they extend, so they
 * depend on the order in which those add their tables. RegisterReminderReports makes the objects
 * and reports known and must run before one is opened by name.
 */
#include "reminders/ReminderReports.h"

#include "core/PrefrencesReminder.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reminders/ReminderTexts.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "settings/Registry.h"

using namespace ReminderTreeText;

namespace ReminderReportText {

constinit TResString RR_ITEM{"REMINDER_RPT_ITEM", "Item"};
constinit TResString RR_ITEM_DESCRIPTION{"REMINDER_RPT_ITEM_DESCRIPTION", "Item Description"};
constinit TResString RR_QUANTITY{"REMINDER_RPT_QUANTITY", "Quantity"};
constinit TResString RR_REORDER_QTY{"REMINDER_RPT_REORDER_QTY", "Reorder Qty"};
constinit TResString RR_SERIAL_NUMBER{"REMINDER_RPT_SERIAL_NUMBER", "Serial Number"};
constinit TResString RR_EXPIRED_DATE{"REMINDER_RPT_EXPIRED_DATE", "Expired Date"};
constinit TResString RR_ACCOUNT_NO{"REMINDER_RPT_ACCOUNT_NO", "Account No."};
constinit TResString RR_ACCOUNT_NAME{"REMINDER_RPT_ACCOUNT_NAME", "Account Name"};

// The message tables translate these texts.
const TResStringGroup ReminderReportTexts{&RR_ITEM, &RR_ITEM_DESCRIPTION, &RR_QUANTITY, &RR_REORDER_QTY, &RR_SERIAL_NUMBER,
    &RR_EXPIRED_DATE, &RR_ACCOUNT_NO, &RR_ACCOUNT_NAME};

// The root of a reminder report's definition: no grand total (unless asked) and a report date
// of its own.
void RmdRptFinish(const TRptNode& root, bool grandTotal)
{
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", grandTotal);
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// Takes join before filter, while AddRelatedTable takes them the other way round; swapping them
// here compiles, as both are strings. An empty alias leaves ALIASTABLENAME untouched, and columns
// then use the plain table name.
TRptNode RmdRptTable(TNvxReport& r, const char* table, const QString& alias, const QString& join, const QString& filter)
{
    const TRptNode t = r.AddRelatedTable(QLatin1String(table), QString(), filter, join);
    if (!alias.isEmpty())
        t.SetText("ALIASTABLENAME", alias);
    return t;
}

} // namespace ReminderReportText

using namespace ReminderReportText;

// The second argument is the parent's class info: both REMINDER objects sit under
// TCObjGeneralReminder, the expired-item object directly under TNvCustomObjSPROC.
NV_IMPLEMENT_CLASS(TCObjGeneralReminder, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TCObjGeneralReminder>, {})
NV_IMPLEMENT_CLASS(TNvObjReminder, &TCObjGeneralReminder::ClassInfo(), &NvFactory<TNvObjReminder>, {})
NV_IMPLEMENT_CLASS(TNvObjReminderItemReorder, &TCObjGeneralReminder::ClassInfo(), &NvFactory<TNvObjReminderItemReorder>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ExpiredItem_Reminder, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ExpiredItem_Reminder>,
                   {})

// ---------------------------------------------------------------------- query objects

void TCObjGeneralReminder::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("REMINDER"));
    SetReportSourceName(QStringLiteral("REMINDER"));
    SetKeyField(QStringLiteral("INVID"));
    // Each row binds one property to its column, so another common column needs a property and a
    // row here.
    const struct {
        TNvObjectProperty* Prop;
        const char* Column;
    } columns[] = {{&InvID, "INVID"}, {&CustID, "CUSTID"}, {&CurID, "CURID"},   {&InvDate, "INVDATE"},
                   {&NDays, "NDAYS"}, {&OWE, "OWE"},       {&Descr, "DESCR"},   {&CurName, "CURNAME"},
                   {&VName, "VNAME"}, {&QtyItem, "QTYITEM"}};
    for (const auto& c : columns)
        c.Prop->SetFieldName(QLatin1String(c.Column));
    Descr.SetDisplayWidth(150);
}

// Adds INVNO, which the common definition leaves out, and keeps the report source name REMINDER.
void TNvObjReminder::DefineFields()
{
    TCObjGeneralReminder::DefineFields();
    InvNo.SetFieldName(QStringLiteral("INVNO"));
    InvNo.SetDisplayWidth(100);
}

void TNvObjReminderItemReorder::DefineFields()
{
    TCObjGeneralReminder::DefineFields();
    // Only the report source name changes; the table stays REMINDER from the parent. The name must
    // equal the alias used in TNvxReportReminderItemReorder::DefineReport, because that is how the
    // report's table finds this object and its captions.
    SetReportSourceName(QStringLiteral("REMINDERITEMREORDER"));
    InvNo.SetFieldName(QStringLiteral("INVNO"));
    // For reorder reminders the invoice columns carry item data: INVNO holds the item, DESCR its
    // description, QTYITEM the quantity and OWE the quantity to reorder. The captions are changed
    // to match.
    InvNo.SetCaption(RR_ITEM.Text());
    InvNo.SetDisplayWidth(100);
    Descr.SetCaption(RR_ITEM_DESCRIPTION.Text());
    QtyItem.SetCaption(RR_QUANTITY.Text());
    OWE.SetCaption(RR_REORDER_QTY.Text());
}

// One row per serial number, with SNID as the key. SNID and ITEMNO also serve as links: the report
// reads the serial number, expiry date and item description through them.
void TNvObjGet_ExpiredItem_Reminder::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_EXPIREDITEM_REMINDER"));
    SetKeyField(QStringLiteral("SNID"));
    ItemNo.SetFieldName(QStringLiteral("ITEMNO"));
    ItemNo.SetCaption(RR_ITEM.Text());
    SNID.SetFieldName(QStringLiteral("SNID"));
    SNID.SetCaption(RR_SERIAL_NUMBER.Text());
    AvailableQty.SetFieldName(QStringLiteral("AVAILABLEQTY"));
    AvailableQty.SetCaption(RR_QUANTITY.Text());
}

// ---------------------------------------------------------------------- reports

int TNvxReportReminder::ReadReminderDays(const QString& valueName)
{
    TRegIniFile ini(TObjPrefrencesReminder::DefaultKey());
    return ini.ReadInteger(QStringLiteral("Preferences"), valueName, 0);
}

QString TNvxReportReminderARDue::GetReportTitle()
{
    return RT_RECEIVABLE_DUE.Text();
}

void TNvxReportReminderARDue::DefineReport()
{
    TNvxReportReminder::DefineReport();
    // The whole filter hangs on the first table although it names columns of tables added after
    // it. The discount report replaces it at index 0, so CURRENCY has to stay the first table
    // added.
    RmdRptTable(*this, "CURRENCY", QString(), QString(),
                Format(QStringLiteral("AND (PERSONDATA.PERSONTYPE = 0) and (ARINV.OWING <> 0) and ((ARINV.INVOICEDATE + "
                                      "coalesce(ARINV_TERMSID.NETDAYS, 0) - %d) <= %s)"),
                       {ReadReminderDays(QStringLiteral("Show_Recv_After_Days")), QStringLiteral("PARAMDATE1")}));
    RmdRptTable(*this, "PERSONDATA", QString(), QStringLiteral("ON PERSONDATA.CURRENCYID=CURRENCY.CURRENCYID"), QString());
    RmdRptTable(*this, "ARINV", QString(), QStringLiteral("ON ARINV.CUSTOMERID=PERSONDATA.ID"), QString());
    // An outer join keeps invoices without payment terms in the report. Their NETDAYS is null,
    // which the coalesce in the filter turns into 0 days.
    RmdRptTable(*this, "TERMOPMT", QStringLiteral("ARINV_TERMSID"),
                QStringLiteral("LEFT OUTER JOIN TERMOPMT ARINV_TERMSID ON ARINV.TERMSID=ARINV_TERMSID.TERMID"), QString());
    AddUsedColumn(QStringLiteral("ARINV.INVOICENO"), true);
    AddUsedColumn(QStringLiteral("ARINV.INVOICEDATE"), true);
    AddUsedColumn(QStringLiteral("ARINV.OWING"), true);
    // Currency is the outermost group, so that amounts in different currencies are never added
    // together; customers come inside it. The total of OWING is added straight after each of these
    // two groups.
    AddReportGroup(QStringLiteral("ARINV_CUSTOMERID_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, true,
                   QString(), QString());
    AddGroupColumnTotal(QStringLiteral("ARINV.OWING"));
    AddReportGroup(QStringLiteral("ARINV_CUSTOMERID.NAME"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    AddGroupColumnTotal(QStringLiteral("ARINV.OWING"));
    // The two innermost groups have no totals; they put a customer's invoices in order of date and
    // then number.
    AddReportGroup(QStringLiteral("ARINV.INVOICEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(QStringLiteral("ARINV.INVOICENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // No grand total, since it would add up different currencies.
    RmdRptFinish(Definition(), false);
}

QString TNvxReportReminderARDiscountDue::GetReportTitle()
{
    return RT_RECEIVABLE_DISC_DUE.Text();
}

void TNvxReportReminderARDiscountDue::DefineReport()
{
    // Tables, columns and groups are taken over from the due report; only the filter below
    // differs. The call must come first, because the filter is set on a table it creates.
    TNvxReportReminderARDue::DefineReport();
    // SetText replaces the parent's filter entirely, so the person type and open amount conditions
    // are repeated. The last day of the discount must not have passed and must be at most the set
    // number of days ahead: an invoice of day 100 with 10 discount days and a setting of 3 is
    // listed from day 107 to day 110. Invoices without terms drop out despite the outer join, as a
    // comparison with null is not true.
    Definition().Child("RELATEDTABLES").List("TABLE").Items(0).SetText(
        "FIXEDFILTER", Format(QStringLiteral("and (PERSONDATA.PERSONTYPE = 0) and (ARINV.OWING <> 0) and (ARINV_TERMSID.COD<>1) "
                                             "and (ARINV_TERMSID.DISCDAYS<>0) and (ARINV.INVOICEDATE + ARINV_TERMSID.DISCDAYS >= "
                                             "%s) and ((ARINV.INVOICEDATE + ARINV_TERMSID.DISCDAYS - %d) <= %s) "),
                              {QStringLiteral("PARAMDATE1"), ReadReminderDays(QStringLiteral("Show_AR_Disc_Before_Days")),
                               QStringLiteral("PARAMDATE1")}));
}

QString TNvxReportReminderAPDue::GetReportTitle()
{
    return RT_PAYABLE_DUE.Text();
}

void TNvxReportReminderAPDue::DefineReport()
{
    TNvxReportReminder::DefineReport();
    // Follows the receivables report with vendors (PERSONTYPE 1) and with posted invoices only.
    // The days are taken off the net due date: an invoice of day 100 with 30 net days and a
    // setting of 5 gives 125, so it is listed from day 125 on and stays listed while it is open.
    // As above, CURRENCY must remain the first table.
    RmdRptTable(*this, "CURRENCY", QString(), QString(),
                Format(QStringLiteral("AND (PERSONDATA.PERSONTYPE = 1) and (APINV.OWING <> 0) and (APINV.POSTED = 1) and "
                                      "((APINV.INVOICEDATE + coalesce(APINV_TERMSID.NETDAYS, 0) - %d) <= %s)"),
                       {ReadReminderDays(QStringLiteral("Show_Pay_Before_Days")), QStringLiteral("PARAMDATE1")}));
    RmdRptTable(*this, "PERSONDATA", QString(), QStringLiteral("ON PERSONDATA.CURRENCYID=CURRENCY.CURRENCYID"), QString());
    RmdRptTable(*this, "APINV", QString(), QStringLiteral("ON APINV.VENDORID=PERSONDATA.ID"), QString());
    // The alias APINV_TERMSID is the name the filters here and in the discount report use. The
    // outer join keeps invoices without terms.
    RmdRptTable(*this, "TERMOPMT", QStringLiteral("APINV_TERMSID"),
                QStringLiteral("LEFT OUTER JOIN TERMOPMT APINV_TERMSID ON APINV.TERMSID=APINV_TERMSID.TERMID"), QString());
    AddUsedColumn(QStringLiteral("APINV.INVOICENO"), true);
    AddUsedColumn(QStringLiteral("APINV.INVOICEDATE"), true);
    AddUsedColumn(QStringLiteral("APINV.OWING"), true);
    // Grouped like the receivables: currency, then vendor, each with a total of OWING, then date
    // and number for the order alone.
    AddReportGroup(QStringLiteral("APINV_VENDORID_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, true,
                   QString(), QString());
    AddGroupColumnTotal(QStringLiteral("APINV.OWING"));
    AddReportGroup(QStringLiteral("APINV_VENDORID.NAME"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    AddGroupColumnTotal(QStringLiteral("APINV.OWING"));
    AddReportGroup(QStringLiteral("APINV.INVOICEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(QStringLiteral("APINV.INVOICENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    RmdRptFinish(Definition(), false);
}

QString TNvxReportReminderAPDiscountDue::GetReportTitle()
{
    return RT_PAYABLE_DISC_DUE.Text();
}

void TNvxReportReminderAPDiscountDue::DefineReport()
{
    // Index 0 below is the CURRENCY table added first by this call. Its filter text is replaced
    // whole, which is also how the POSTED condition goes away.
    TNvxReportReminderAPDue::DefineReport();
    // A discount is due on any open invoice, posted or not.
    Definition().Child("RELATEDTABLES").List("TABLE").Items(0).SetText(
        "FIXEDFILTER", Format(QStringLiteral("and (PERSONDATA.PERSONTYPE = 1) and (APINV.OWING <> 0) and (APINV_TERMSID.COD<>1) "
                                             "and (APINV_TERMSID.DISCDAYS<>0) and (APINV.INVOICEDATE + APINV_TERMSID.DISCDAYS >= "
                                             "%s) and ((APINV.INVOICEDATE + APINV_TERMSID.DISCDAYS - %d) <= %s) "),
                              {QStringLiteral("PARAMDATE1"), ReadReminderDays(QStringLiteral("Show_AP_Disc_Before_Days")),
                               QStringLiteral("PARAMDATE1")}));
}

namespace ReminderReportText {

// The unreconciled receipts (ARPMT) or vendor payments (APCHEQ) of a report.
struct TRmdRptPayment {
    // Also the prefix of the aliases that RmdRptPaymentDefine builds.
    const char* Table;
    const char* Bank;   // the bank account column
    const char* Person; // the person column
    // The name of a registry value, not the number itself; ReadReminderDays looks it up.
    const char* Days;   // the look-ahead value
    // True adds a condition that leaves voided payments out.
    bool VoidCounts;
};

// Defines both payment reports from the names in k. Aliases are put together as table, underscore,
// column: for ARPMT they are ARPMT_BANKACCOUNT, ARPMT_BANKACCOUNT_CURRENCYID and ARPMT_BILLTOID.
// Joins, columns and groups all use these strings, so they have to be built in one place.
void RmdRptPaymentDefine(TNvxReport& r, const TRmdRptPayment& k)
{
    const QString t = QLatin1String(k.Table);
    const QString bankAlias = t + QLatin1Char('_') + QLatin1String(k.Bank);
    const QString currencyAlias = bankAlias + QStringLiteral("_CURRENCYID");
    const QString personAlias = t + QLatin1Char('_') + QLatin1String(k.Person);
    // There is no lower limit on the date: with a setting of 7 and report day 100, every
    // unreconciled payment dated up to day 107 is listed, however old.
    QString filter = Format(QStringLiteral("AND (%s.RECONCILEID is Null) and ( %s.CHEQUEDATE <= (%s + %d))"),
                            {t, t, QStringLiteral("PARAMDATE1"), TNvxReportReminder::ReadReminderDays(QLatin1String(k.Days))});
    if (k.VoidCounts)
        filter += QStringLiteral(" and coalesce(%1.VOID,0)=0").arg(t);
    RmdRptTable(r, k.Table, QString(), QString(), filter);
    // The join text starts with the alias, because the table is joined under another name. For
    // receipts it becomes "ARPMT_BANKACCOUNT ON ARPMT.BANKACCOUNT=ARPMT_BANKACCOUNT.GLACCOUNT".
    RmdRptTable(r, "GLACCNT", bankAlias,
                QStringLiteral("%1 ON %2.%3=%1.GLACCOUNT").arg(bankAlias, t, QLatin1String(k.Bank)), QString());
    // The currency is that of the bank account, not of the customer or vendor, so this join needs
    // the account's alias from the table added just before.
    RmdRptTable(r, "CURRENCY", currencyAlias, QStringLiteral("%1 ON %2.CURRENCYID=%1.CURRENCYID").arg(currencyAlias, bankAlias),
                QString());
    RmdRptTable(r, "PERSONDATA", personAlias,
                QStringLiteral("%1 ON %2.%3=%1.ID").arg(personAlias, t, QLatin1String(k.Person)), QString());
    const struct {
        const char* Column;
        int Width;
    } columns[] = {{"SEQUENCENO", 100}, {"CHEQUEDATE", 90}, {"CHEQUENO", 90}, {"CHEQUEAMOUNT", 120}};
    for (const auto& c : columns)
        r.AddUsedColumn(t + QLatin1Char('.') + QLatin1String(c.Column), true).SetInteger("WIDTH", c.Width);
    const QString amount = t + QStringLiteral(".CHEQUEAMOUNT");
    // Three groups with totals, from outside in: currency, bank account and person. The date and
    // sequence groups after them only set the order of the payments.
    r.AddReportGroup(currencyAlias + QStringLiteral(".CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, true, QString(),
                     QString());
    const TRptNode total = r.AddGroupColumnTotal(amount);
    // One empty line under the currency's total.
    if (total)
        total.List("MOREFOOTER").Add();
    r.AddReportGroup(bankAlias + QStringLiteral(".ACCOUNTNAME"), QStringLiteral("ASC"), true, true, false, true, QString(),
                     QString());
    r.AddGroupColumnTotal(amount);
    r.AddReportGroup(personAlias + QStringLiteral(".NAME"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    r.AddGroupColumnTotal(amount);
    r.AddReportGroup(t + QStringLiteral(".CHEQUEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    r.AddReportGroup(t + QStringLiteral(".SEQUENCENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // With several currencies in one report a grand total would have no meaning, so it is left
    // off.
    RmdRptFinish(r.Definition(), false);
}

} // namespace ReminderReportText

QString TNvxReportReminderUnreconciledARPayment::GetReportTitle()
{
    return RT_UNRECONCILED.Text() + QLatin1Char(' ') + RT_SALES_RECEIPT.Text();
}

void TNvxReportReminderUnreconciledARPayment::DefineReport()
{
    TNvxReportReminder::DefineReport();
    // The values follow the field order of TRmdRptPayment: table, bank column, person column, days
    // value, void flag. Receipts get no condition on VOID.
    RmdRptPaymentDefine(*this, {"ARPMT", "BANKACCOUNT", "BILLTOID", "Show_AR_Pmt_Before_Days", false});
}

QString TNvxReportReminderUnreconciledAPPayment::GetReportTitle()
{
    return RT_UNRECONCILED.Text() + QLatin1Char(' ') + RT_PURCHASE_PAYMENT.Text();
}

void TNvxReportReminderUnreconciledAPPayment::DefineReport()
{
    TNvxReportReminder::DefineReport();
    // Here the last value is true, so voided payments are left out.
    RmdRptPaymentDefine(*this, {"APCHEQ", "BANKACCNT", "VENDORID", "Show_AP_Cheq_Before_Days", true});
}

// The common definition of the recurring reports. GetTransType and GetDaysAhead come from the
// concrete report and are asked while the filter is built, so they must not depend on anything a
// derived DefineReport sets up after this call.
void TNvxReportReminderRecurring::DefineReport()
{
    TNvxReportReminder::DefineReport();
    // Both the recurring document and its single occurrence must have status 0. The look-ahead is
    // added to the report date: with a setting of 14 and report day 100, occurrences estimated up
    // to day 114 are listed, overdue ones included. The alias is needed in the filter and in all
    // the column names below.
    RmdRptTable(*this, "RECURRING", QStringLiteral("RECURRINGRPT"), QString(),
                Format(QStringLiteral("AND RECURRINGRPT.STATUS=0 AND RECURRINGRPT.TRANSTYPE = %d AND "
                                      "RECURRINGDETAIL.ESTIMATEDDATE <= (%s + %d) AND RECURRINGDETAIL.STATUS=0"),
                       {GetTransType(), QStringLiteral("PARAMDATE1"), GetDaysAhead()}));
    RmdRptTable(*this, "RECURRINGDETAIL", QString(), QStringLiteral("ON RECURRINGRPT.ID=RECURRINGDETAIL.ID"), QString());
    AddUsedColumn(QStringLiteral("RECURRINGRPT.RECURRINGNO"), true);
    // Registered with false, so they are part of the definition without being shown at first,
    // unlike the columns added with true.
    for (const char* hidden : {"RECURRINGRPT.DESCRIPTION", "RECURRINGRPT.TRANSTYPE", "RECURRINGRPT.PERIODA",
                               "RECURRINGRPT_PERSONID.PERSONNO", "RECURRINGRPT_PERSONID.NAME"})
        AddUsedColumn(QLatin1String(hidden), false);
    AddUsedColumnTitled(QStringLiteral("RECURRINGRPT_GLACCOUNT.GLACCOUNT"), RR_ACCOUNT_NO.Text(), false);
    AddUsedColumnTitled(QStringLiteral("RECURRINGRPT_GLACCOUNT.ACCOUNTNAME"), RR_ACCOUNT_NAME.Text(), false);
    AddUsedColumn(QStringLiteral("RECURRINGDETAIL.ESTINVOICENO"), false);
    AddUsedColumn(QStringLiteral("RECURRINGDETAIL.ESTIMATEDDATE"), true);
    AddUsedColumn(QStringLiteral("RECURRINGDETAIL.ESTIMATEDAMOUNT"), true);
    AddUsedColumn(QStringLiteral("RECURRINGDETAIL.ESTDESCRIPTION"), false);
    // The recurring reports do have a grand total. Derived reports add their group after this
    // call, which works because only two settings of the definition are made here.
    RmdRptFinish(Definition(), true);
}

namespace ReminderReportText {

// The alias argument is a full column name, such as RECURRINGRPT_PERSONID.NAME. The group runs in
// descending order, and the total is added right after it so that it belongs to this group.
void RmdRptRecurringGroup(TNvxReport& r, const char* alias)
{
    r.AddReportGroup(QLatin1String(alias), QStringLiteral("DESC"), true, true, false, false, QString(), QString());
    r.AddGroupColumnTotal(QStringLiteral("RECURRINGDETAIL.ESTIMATEDAMOUNT"));
}

} // namespace ReminderReportText

QString TNvxReportReminderRecurringSalesInvoice::GetReportTitle()
{
    return RT_SALES_INVOICE.Text();
}

// Called by the base DefineReport when it builds the filter. Each recurring report reads a
// registry value of its own, so the look-ahead can differ between them.
int TNvxReportReminderRecurringSalesInvoice::GetDaysAhead() const
{
    return ReadReminderDays(QStringLiteral("Show_Recurring_SI_Days"));
}

void TNvxReportReminderRecurringSalesInvoice::DefineReport()
{
    TNvxReportReminderRecurring::DefineReport();
    // Invoices are grouped by the person they are made out to; payments and deposits further down
    // are grouped by account instead.
    RmdRptRecurringGroup(*this, "RECURRINGRPT_PERSONID.NAME");
}

QString TNvxReportReminderRecurringPurchaseInvoice::GetReportTitle()
{
    return RT_PURCHASE_INVOICE.Text();
}

int TNvxReportReminderRecurringPurchaseInvoice::GetDaysAhead() const
{
    return ReadReminderDays(QStringLiteral("Show_Recurring_PI_Days"));
}

void TNvxReportReminderRecurringPurchaseInvoice::DefineReport()
{
    TNvxReportReminderRecurring::DefineReport();
    // Here the person is the vendor, reached through the same PERSONID link as the customer of a
    // sales invoice.
    RmdRptRecurringGroup(*this, "RECURRINGRPT_PERSONID.NAME");
}

QString TNvxReportReminderRecurringOtherPayment::GetReportTitle()
{
    return RT_PAYMENT.Text();
}

int TNvxReportReminderRecurringOtherPayment::GetDaysAhead() const
{
    return ReadReminderDays(QStringLiteral("Show_Recurring_OP_Days"));
}

void TNvxReportReminderRecurringOtherPayment::DefineReport()
{
    TNvxReportReminderRecurring::DefineReport();
    // Grouped by account name rather than by person; deposits do the same.
    RmdRptRecurringGroup(*this, "RECURRINGRPT_GLACCOUNT.ACCOUNTNAME");
}

QString TNvxReportReminderRecurringOtherDeposit::GetReportTitle()
{
    return RT_DEPOSIT.Text();
}

int TNvxReportReminderRecurringOtherDeposit::GetDaysAhead() const
{
    return ReadReminderDays(QStringLiteral("Show_Recurring_OD_Days"));
}

void TNvxReportReminderRecurringOtherDeposit::DefineReport()
{
    TNvxReportReminderRecurring::DefineReport();
    RmdRptRecurringGroup(*this, "RECURRINGRPT_GLACCOUNT.ACCOUNTNAME");
}

QString TNvxReportReminderRecurringJournalVoucher::GetReportTitle()
{
    return RT_JOURNAL_VOUCHER.Text();
}

// Journal vouchers take their columns, filter and grand total from the recurring base; no group is
// added for them here.
int TNvxReportReminderRecurringJournalVoucher::GetDaysAhead() const
{
    return ReadReminderDays(QStringLiteral("Show_Recurring_JV_Days"));
}

QString TNvxReportReminderExpiredSN::GetReportTitle()
{
    return RT_EXPIRED_SN.Text();
}

void TNvxReportReminderExpiredSN::DefineReport()
{
    TNvxReportReminder::DefineReport();
    // The filter argument carries the procedure's parameter list here, not a condition, so it has
    // no leading AND. With a setting of 30 it reads "(PARAMDATE1, PARAMDATE1 + 30)": from the
    // report date up to 30 days later.
    RmdRptTable(*this, "GET_EXPIREDITEM_REMINDER", QString(),
                Format(QStringLiteral("(%s, %s + %d)"), {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE1"),
                                                          ReadReminderDays(QStringLiteral("Show_ExpiredSN_Before_Days"))}),
                QString());
    // The names with the suffix _SNID or _ITEMNO reach through that column to the record it points
    // to; the procedure itself supplies only AVAILABLEQTY among the columns used.
    AddUsedColumnTitled(QStringLiteral("GET_EXPIREDITEM_REMINDER_SNID.SERIALNUMBER"), RR_SERIAL_NUMBER.Text(), true);
    AddUsedColumnTitled(QStringLiteral("GET_EXPIREDITEM_REMINDER_SNID.EXPIREDDATE"), RR_EXPIRED_DATE.Text(), true);
    AddUsedColumn(QStringLiteral("GET_EXPIREDITEM_REMINDER.AVAILABLEQTY"), true);
    // One group per item, with the available quantity of its serial numbers added up.
    AddReportGroup(QStringLiteral("GET_EXPIREDITEM_REMINDER_ITEMNO.ITEMDESCRIPTION"), QStringLiteral("ASC"), true, true, false,
                   true, QString(), QString());
    AddGroupColumnTotal(QStringLiteral("GET_EXPIREDITEM_REMINDER.AVAILABLEQTY"));
    RmdRptFinish(Definition(), false);
}

QString TNvxReportReminderItemReorder::GetReportTitle()
{
    return RT_ITEM_REORDER.Text();
}

QString TNvxReportReminderItemReorder::GetReportDescription()
{
    return RT_ITEM_REORDER.Text();
}

void TNvxReportReminderItemReorder::DefineReport()
{
    TNvxReportReminder::DefineReport();
    // The second argument is again a parameter list, with the report date in second place; no
    // registry value is involved. The alias must stay equal to the report source name of
    // TNvObjReminderItemReorder.
    RmdRptTable(*this, "REMINDER", QStringLiteral("REMINDERITEMREORDER"),
                Format(QStringLiteral("(0, %s, -1, -1, 0 )"), {QStringLiteral("PARAMDATE1")}), QString());
    // The item number and description are reached through INVNO, which holds the item in these
    // rows. No group is added, so the report is a plain list.
    for (const char* column : {"REMINDERITEMREORDER_INVNO.ITEMNO", "REMINDERITEMREORDER_INVNO.ITEMDESCRIPTION",
                               "REMINDERITEMREORDER.QTYITEM", "REMINDERITEMREORDER.OWE"})
        AddUsedColumn(QLatin1String(column), true);
    RmdRptFinish(Definition(), false);
}

void RegisterReminderReports()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjGet_ExpiredItem_Reminder::ClassInfo()});
    // The object with the second name first: the related table aliased by it is served by it.
    TRegisterObject::Instance().RegisterClasses({&TNvObjReminderItemReorder::ClassInfo(), &TNvObjReminder::ClassInfo()});
    // One class for each name that TfrmReminder::GetReportClassName can return; a new kind needs
    // an entry in both places. TNvxReportReminderRecurring is not listed, as it only serves as the
    // base of the five recurring reports.
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportReminderARDue>(), &ReportClassOf<TNvxReportReminderARDiscountDue>(),
         &ReportClassOf<TNvxReportReminderAPDue>(), &ReportClassOf<TNvxReportReminderAPDiscountDue>(),
         &ReportClassOf<TNvxReportReminderUnreconciledARPayment>(), &ReportClassOf<TNvxReportReminderUnreconciledAPPayment>(),
         &ReportClassOf<TNvxReportReminderRecurringSalesInvoice>(),
         &ReportClassOf<TNvxReportReminderRecurringPurchaseInvoice>(),
         &ReportClassOf<TNvxReportReminderRecurringOtherPayment>(), &ReportClassOf<TNvxReportReminderRecurringOtherDeposit>(),
         &ReportClassOf<TNvxReportReminderRecurringJournalVoucher>(), &ReportClassOf<TNvxReportReminderExpiredSN>(),
         &ReportClassOf<TNvxReportReminderItemReorder>()});
}
