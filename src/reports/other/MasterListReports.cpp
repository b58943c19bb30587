/*
 * Fills the definitions of simple list reports on currencies, item categories, taxes, terms,
 * shipments, users, recurring entries and memorized entries. Each DefineReport runs the TNvxReport
 * base first, then adds its tables, and then the columns that name those tables as TABLE.COLUMN.
 * Groups, the grand total flag and page settings come last, on the same definition. Titles and
 * descriptions are static and come from resource texts, so they can be had without a report
 * object. The user list also decides for itself who may view it.
 */
#include "reports/other/MasterListReports.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "reports/framework/ReportConst.h"
#include "reports/other/OtherReportText.h"
#include "rtl/Format.h"

namespace PRS = ProjectResourceString;
namespace RC = ReportConst;
namespace OT = OtherReportText;

namespace {

// Adds the columns in the order of the list. With visible false a column still becomes part of the
// definition, so a group or a script can refer to it although it is not shown.
void MlColumns(TNvxReport& r, std::initializer_list<const char*> aliases, bool visible)
{
    for (const char* a : aliases)
        r.AddUsedColumn(QLatin1String(a), visible);
}

// Clears the visible flag of the grand total node and leaves the node in place. A report that does
// not call this keeps whatever the base definition set.
void MlNoGrandTotal(TNvxReport& r)
{
    r.Definition().Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// Groups ascending by one column, with the four group switches off and both texts empty.
void MlPlainGroup(TNvxReport& r, const char* alias)
{
    r.AddReportGroup(QLatin1String(alias), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
}

} // namespace

QString TNvxReportCurrency::GetReportTitle()
{
    return OT::CURRENCY_LIST.Text();
}

QString TNvxReportCurrency::GetReportDescription()
{
    return OT::CURRENCY_LIST_DESC.Text();
}

void TNvxReportCurrency::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("CURRENCY"), QString(), QString(), QString());
    // The procedure is called per currency with the current date.
    AddRelatedTable(QStringLiteral("ADDITIONALCURRENCY"), QString(), QString(),
                    QStringLiteral("(CURRENCY.CURRENCYID, CURRENT_DATE) ON ADDITIONALCURRENCY.CURRENCYID=CURRENCY.CURRENCYID"));
    MlColumns(*this, {"CURRENCY.CURRENCYNAME", "CURRENCY.EXCHANGERATE", "CURRENCY.COUNTRYNAME", "CURRENCY.CURRENCYSYMBOL"}, true);
    // These come from the per-currency procedure joined above and start hidden.
    MlColumns(*this, {"ADDITIONALCURRENCY.STATUS", "ADDITIONALCURRENCY.LASTRATE", "ADDITIONALCURRENCY.CHANGEDATE"}, false);
    MlNoGrandTotal(*this);
}

QString TNvxReportCurrencyListDetail::GetReportTitle()
{
    return OT::CURRENCY_DETAIL.Text();
}

QString TNvxReportCurrencyListDetail::GetReportDescription()
{
    return OT::CURRENCY_DETAIL_DESC.Text();
}

void TNvxReportCurrencyListDetail::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("CURRENCY"), QString(), QString(), QString());
    MlColumns(*this, {"CURRENCY.CURRENCYNAME", "CURRENCY.EXCHANGERATE"}, true);
    AddUsedColumn(QStringLiteral("CURRENCY.COUNTRYNAME"), false);
    AddUsedColumn(QStringLiteral("CURRENCY.CURRENCYSYMBOL"), true);
    MlPlainGroup(*this, "CURRENCY.CURRENCYNAME");
    // The country is a group here although its column was added hidden.
    MlPlainGroup(*this, "CURRENCY.COUNTRYNAME");
    MlNoGrandTotal(*this);
}

QString TNvxReportItemCategory::GetReportTitle()
{
    return RC::TITLE_ITEMCATEGORYLIST.Text();
}

QString TNvxReportItemCategory::GetReportDescription()
{
    return OT::ITEM_CATEGORY_DESC.Text();
}

// The grand total flag is left as the base set it, as in the terms and shipment lists.
void TNvxReportItemCategory::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("ITEMCATEGORY"), QString(), QString(), QString());
    AddUsedColumn(QStringLiteral("ITEMCATEGORY.NAME"), true);
}

QString TNvxReportTax::GetReportTitle()
{
    return OT::TAX_LIST.Text();
}

QString TNvxReportTax::GetReportDescription()
{
    return OT::TAX_LIST_DESC.Text();
}

void TNvxReportTax::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("TAX"), QString(), QString(), QString());
    MlColumns(*this, {"TAX.TAXNAME", "TAX.TAXCODE", "TAX.TAXDESCRIPTION", "TAX.RATE"}, true);
    MlNoGrandTotal(*this);
}

QString TNvxReportTerms::GetReportTitle()
{
    return RC::TermsList.Text();
}

QString TNvxReportTerms::GetReportDescription()
{
    return OT::TERMS_LIST_DESC.Text();
}

void TNvxReportTerms::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("TERMOPMT"), QString(), QString(), QString());
    MlColumns(*this, {"TERMOPMT.TERMNAME", "TERMOPMT.TERMMEMO", "TERMOPMT.DISCPC", "TERMOPMT.DISCDAYS", "TERMOPMT.NETDAYS"}, true);
}

QString TNvxReportShipments::GetReportTitle()
{
    return OT::SHIPMENT_LIST.Text();
}

QString TNvxReportShipments::GetReportDescription()
{
    // The description deliberately returns the same text as the title.
    return OT::SHIPMENT_LIST.Text();
}

void TNvxReportShipments::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("SHIPMENT"), QString(), QString(), QString());
    AddUsedColumn(QStringLiteral("SHIPMENT.NAME"), true);
}

QString TNvxReportUserListSummary::GetReportTitle()
{
    return RC::UserListSum.Text();
}

QString TNvxReportUserListSummary::GetReportDescription()
{
    return OT::USER_LIST_DESC.Text();
}

// The test is for exactly 0 and does not ask the base class: level 0 may view, level 1 may not.
bool TNvxReportUserListSummary::HasViewRight() const
{
    // No connection (-1) and no user row (the least rights) deny as well.
    return GetCurrentUserLevel() == 0;
}

// The filter text starts with AND because it continues a condition. It drops rows with level -1,
// and also rows whose level is null, since that comparison is not true in SQL.
void TNvxReportUserListSummary::DefineReport()
{
    TNvxReport::DefineReport();
    // The users are read through USERLIST: no report reads the sign-in table with its passwords.
    AddRelatedTable(QStringLiteral("USERLIST"), QString(), QStringLiteral("AND USERLIST.USERLEVEL > -1"), QString());
    MlColumns(*this, {"USERLIST.USERNAME", "USERLIST.FULLNAME", "USERLIST.USERLEVEL"}, true);
    MlNoGrandTotal(*this);
}

QString TNvxReportRecurringList::GetReportTitle()
{
    return RC::STR_RecurringList.Text();
}

void TNvxReportRecurringList::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("RECURRING"), QString(), QString(), QString());
    AddRelatedTable(QStringLiteral("GLACCNT"), QString(), QString(), QStringLiteral(" ON RECURRING.GLACCOUNT = GLACCNT.GLACCOUNT"));
    MlColumns(*this, {"RECURRING.RECURRINGNO", "RECURRING.DESCRIPTION", "RECURRING.TRANSTYPE", "RECURRING.PERIODA", "RECURRING.RECURRINGTOTAL"},
              true);
    // The column's text is written by the script below. The returned node is kept because width
    // and script belong to this column alone.
    const TRptNode reference =
        AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), OT::REFERENCE_DESCRIPTION.Text(), true);
    reference.SetInteger("WIDTH", 160);
    // Invoices name their person, payments and deposits their account, vouchers themselves.
    QString journal = RC::STR_GLJV.Text();
    // The text is placed inside a quoted Pascal literal further down. Each apostrophe must be
    // doubled first, so a'b becomes a''b; a single one would end the literal early and break the
    // script.
    journal.replace(u'\'', QStringLiteral("''"));
    const TRptList scripts = reference.List("USERSCRIPTS");
    // FastReport evaluates text in square brackets as an expression by default. With other
    // delimiters, a name or account containing brackets prints as it stands.
    scripts.AddLine(QStringLiteral("TfrxMemoView(sender).ExpressionDelimiters := '<<,>>';"));
    // The lines added from here form one if/else chain, so their order matters. For type 80 with
    // person number 12 and name ABC the memo shows "(12) ABC"; type 100 shows the account in the
    // same form, and type 95 the fixed text. Any other type matches no branch, and the script
    // leaves the memo's text alone.
    scripts.AddLine(Format(QStringLiteral("if ( (RECURRING.TRANSTYPE = %d) or (RECURRING.TRANSTYPE = %d) )then begin"), {65, 80}));
    scripts.AddLine(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '(' + RECURRING_PERSONID.PERSONNO + ') ' + RECURRING_PERSONID.NAME ;"));
    scripts.AddLine(Format(QStringLiteral("end else if ( (RECURRING.TRANSTYPE = %d) or (RECURRING.TRANSTYPE = %d) ) then begin"), {100, 105}));
    scripts.AddLine(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '(' + GLACCNT.GLACCOUNT + ') ' + GLACCNT.ACCOUNTNAME ;"));
    scripts.AddLine(Format(QStringLiteral("end else if (RECURRING.TRANSTYPE = %d ) then begin"), {95}));
    scripts.AddLine(Format(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := '%s'"), {journal}));
    scripts.AddLine(QStringLiteral("end;"));
    // The script reads these four fields by name, so they must stay in the definition even though
    // they are not printed as columns.
    MlColumns(*this, {"GLACCNT.GLACCOUNT", "GLACCNT.ACCOUNTNAME", "RECURRING_PERSONID.PERSONNO", "RECURRING_PERSONID.NAME"}, false);
    MlPlainGroup(*this, "RECURRING.RECURRINGNO");
    MlNoGrandTotal(*this);
    Definition().SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
}

QString TNvxReportMemorizeDetailList::GetReportTitle()
{
    return PRS::STR_MEMORIZE.Text();
}

void TNvxReportMemorizeDetailList::DefineReport()
{
    TNvxReport::DefineReport();
    AddRelatedTable(QStringLiteral("MEMORIZEDETAIL"), QString(), QString(), QString());
    MlColumns(*this, {"MEMORIZEDETAIL.MEMORIZENO", "MEMORIZEDETAIL.DESCRIPTION", "MEMORIZEDETAIL.TRANSTYPE"}, true);
    MlNoGrandTotal(*this);
    Definition().SetInteger("OPTIONPARAMDATE", -1);
}
