/*
 * Answers what sales documents ask about customers' currencies, prices, credit and open
 * quantities, and keeps the mark that an order or quotation is fully delivered. The functions run
 * their queries one after another on the query object the caller passes in, so each value is
 * copied out before the next lookup replaces the result. The currency tests decide the choice of
 * the tax account, the balance and limit together decide the credit check, and quotation and order
 * lines share one calculation of the open quantity. Nothing here commits, so the lookups and
 * updates belong to the caller's transaction.
 */
#include "SalesHelpers.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QVariant>
#include <cmath>

namespace SalesText {
constinit TResString CUSTOMER_CREDIT{"SALES_CUSTOMER_CREDIT", "Customer Credit"};
constinit TResString CHECK_LIMIT_DAYS{"SALES_CHECK_LIMIT_DAYS", "Please check customer's Limit Days"};
} // namespace SalesText

namespace {
// The message tables translate these texts.
const TResStringGroup SalesHelperTexts{&SalesText::CUSTOMER_CREDIT, &SalesText::CHECK_LIMIT_DAYS};

// The company's default currency; -1 when there is none.
int DefaultCurrency(TIBSQL& q)
{
    // Despite its name, the column Exist is used as a currency key, not as a yes or no.
    return SelectInteger(q, QStringLiteral("select Exist from IS_DEF_CURRENCY_EXIST"));
}

bool IsCompanyCurrency(TIBSQL& q, int currencyID)
{
    // Without a default currency the comparison is with -1, so a customer who has a currency
    // counts as foreign; GetTaxARAccount then reaches its own test for -1.
    return currencyID == DefaultCurrency(q);
}

int CustomerCurrency(TIBSQL& q, int customerID)
{
    return SelectInteger(q, QStringLiteral("Select CurrencyID from PersonData where ID = ?"), {customerID});
}

} // namespace

int CustomerPriceLevel(TIBSQL& q, int customerID)
{
    // A customer not yet chosen gives level 0 without a query, and so does an empty level;
    // SellingPriceAt reads the plain UNITPRICE for it.
    return customerID > 0 ? SelectInteger(q, QStringLiteral("select coalesce(PRICELEVEL, 0) from PERSONDATA where ID = ?"),
                                          {customerID})
                          : 0;
}

Currency SellingPriceAt(TIBSQL& q, const QString& itemNo, int priceLevel, TDateTime date)
{
    // A column name cannot be a query parameter, so it goes into the SQL text, and the range test
    // limits it to existing names. Level 3 reads UNITPRICE3; 0, 1 or 6 read UNITPRICE.
    const QString column = priceLevel >= 2 && priceLevel <= 5 ? QStringLiteral("UNITPRICE%1").arg(priceLevel)
                                                              : QStringLiteral("UNITPRICE");
    ExecSQLValues(q, QStringLiteral("select %1 from GET_SALESPRICE(?, ?)").arg(column),
                  {itemNo, QVariant::fromValue(date)});
    // No row and an empty price both give zero. The value is read before Close, which ends the
    // result.
    const Currency price = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return price;
}

bool TARInvoice::IsForeignCustomer(TIBSQL& q, int customerID)
{
    return !IsCompanyCurrency(q, CustomerCurrency(q, customerID));
}

bool TARInvoice::IsForeignAccount(TIBSQL& q, const QString& account)
{
    // No account means nothing to compare, so it is not foreign.
    if (account.isEmpty())
        return false;
    const int currency = SelectInteger(q, QStringLiteral("Select CurrencyID from GLAccnt where GLAccount = ?"), {account});
    return !IsCompanyCurrency(q, currency);
}

QString TARInvoice::GetTermDiscountAccount(TIBSQL& q, int customerID)
{
    const int currency = CustomerCurrency(q, customerID);
    // The default accounts are stored by name with the currency's key in front: currency 2 looks
    // for "2 Sales Term Discount".
    return SelectText(q, QStringLiteral("Select GLAccount from DefAccnt Where Name = ?"),
                      {QVariant(QString::number(currency) + QStringLiteral(" Sales Term Discount"))});
}

QString TARInvoice::GetTaxARAccount(TIBSQL& q, int customerID, const QString& defaultAccount)
{
    if (!IsForeignCustomer(q, customerID))
        return defaultAccount;
    // The receivable account of the default currency cannot be looked up when there is no such
    // currency, so this stops with a message.
    if (DefaultCurrency(q) == -1)
        throw Exception(ProjectResourceString::MSG_ERR_DEF_CURRENCY.Text());
    return SelectText(q, QStringLiteral("Select AR from Get_AR_Default_Currency"));
}

Currency TARInvoice::GetCustomerBalance(TIBSQL& q, int customerID, TDateTime date)
{
    const QDate d = date.ToQDate();
    // The balance query takes the date first and the start of its month second: for 17 March that
    // is 1 March.
    const TDateTime monthStart = EncodeDate(d.year(), d.month(), 1);
    return SelectCurrency(q, QStringLiteral("Select Amount from Get_PersonBalance (?, ?, ?)"),
                          {customerID, QVariant::fromValue(date), QVariant::fromValue(monthStart)});
}

Currency TARInvoice::GetCreditLimit(TIBSQL& q, int customerID)
{
    return ReadOneCurrency(q, QStringLiteral("Select coalesce(CreditLimit, 0) from PersonData Where ID = ?"), {customerID});
}

bool TARInvoice::IsCreditLimitExceeded(TIBSQL& q, int customerID, Currency amount, TDateTime date)
{
    const Currency limit = GetCreditLimit(q, customerID);
    // A limit of zero, or none entered, means unlimited credit, and the balance is not read.
    if (limit.Raw() == 0)
        return false;
    // Reaching the limit is allowed: with a limit of 1000 and a balance of 800, an amount of 200
    // passes and 201 does not.
    return GetCustomerBalance(q, customerID, date) + amount > limit;
}

bool TARInvoice::HasOverdueInvoices(TIBSQL& q, int customerID, TDateTime date)
{
    const int days =
        ReadOneInteger(q, QStringLiteral("Select coalesce(CreditLimitDays, 0) from PersonData Where ID = ?"), {customerID});
    return HasOverdueInvoices(q, customerID, date, days);
}

bool TARInvoice::HasOverdueInvoices(TIBSQL& q, int customerID, TDateTime date, int days)
{
    // Zero or fewer days switches the check off.
    if (days <= 0)
        return false;
    // An invoice of this day or earlier is more than the allowed days old at the date.
    const double from = std::floor(date.Value()) - days - 1;
    // With a date value of 45000.5 and 30 days, the time is dropped and the result is 45000 - 30 -
    // 1 = 44969. From 44999 days on it would be 0 or less, which is refused as a wrong limit.
    if (from <= 0)
        throw Exception(SalesText::CHECK_LIMIT_DAYS.Text());
    return SelectExists(q, QStringLiteral("select first 1 1 from Outstanding_SI_BY_Date_CUST (?, ?, ?)"),
                        {QVariant::fromValue(TDateTime(from)), QVariant::fromValue(date), customerID});
}

bool TARInvoice::IsOpeningBalanceInvoice(int arInvoiceID, TIBSQL& q)
{
    return SelectExists(q, QStringLiteral("select ARInvoiceId from CustomerOBList where ARInvoiceID = ?"), {arInvoiceID});
}

namespace {

Currency LineOpenQty(TIBSQL& q, const QString& lineQuery, const QString& usedQuery, int documentID, int seq,
                     Currency* leftInBase)
{
    QString itemNo;
    Currency quantity;
    Currency ratio;
    if (ReadOneRow(q, lineQuery, {documentID, seq})) {
        itemNo = q.FieldByName(QStringLiteral("ItemNo")).AsString();
        quantity = q.FieldByName(QStringLiteral("Quantity")).AsCurrency();
        ratio = q.FieldByName(QStringLiteral("UnitRatio")).AsCurrency();
    }
    q.Close();
    // A missing line or an empty ratio would otherwise divide by zero below.
    if (ratio.Raw() == 0)
        ratio = Currency(1);
    const int itemType = ReadOneInteger(q, QStringLiteral("SELECT ItemType from item where itemno = ?"), {itemNo});
    const Currency used = ReadOneCurrency(q, usedQuery, {documentID, seq});
    // Set before the rule for item type 2, so it can be zero or negative while the function
    // returns 1.
    if (leftInBase)
        *leftInBase = quantity * ratio - used;
    const Currency open = quantity - used / ratio;
    // An item of type 2 never runs out: with 5 ordered and 5 used it returns 1, where another type
    // returns 0. Other types can also go negative when more was used than ordered.
    if (itemType == 2 && open.Raw() <= 0)
        return Currency(1);
    return open;
}

} // namespace

Currency TARInvoice::QuotationLineOpenQty(TIBSQL& q, int quoteID, int seq, Currency* leftInBase)
{
    return LineOpenQty(q, QStringLiteral("SELECT ItemNo, Quantity, UnitRatio from QuotationDET where QuoteID = ? and Seq = ?"),
                       QStringLiteral("SELECT TotalUsed FROM Get_Qty_Quote(?, ?)"), quoteID, seq, leftInBase);
}

Currency TARInvoice::SalesOrderLineOpenQty(TIBSQL& q, int soID, int seq, Currency* leftInBase)
{
    return LineOpenQty(q, QStringLiteral("SELECT ItemNo, Quantity, UnitRatio from SODET where SoID = ? and Seq = ?"),
                       QStringLiteral("SELECT TotalUsed FROM Get_Qty_SO(?, ?)"), soID, seq, leftInBase);
}

// The map is keyed by item and warehouse, and a negative change means stock leaves. Each entry is
// tested alone against the stock on hand, so the caller must add up all lines of a pair first.
void CheckReturnWithdrawal(TIBSQL& q, const std::map<std::pair<QString, int>, Currency>& taken)
{
    const TPreferenceData* prefs = GetPreferenceData();
    // Without loaded preferences the check is still made.
    if (prefs && prefs->WarehouseQtyCanBeNegative)
        return;
    // The company's stock procedure over every movement on file (the day after any a clerk
    // enters), as the sales invoice counts it.
    const QVariant allMovements = QVariant::fromValue(EncodeDate(2099, 1, 1));
    for (const auto& [key, change] : taken) {
        if (change.Raw() >= 0)
            continue;
        // RDB$DATABASE has exactly one row, so the query returns a row, and coalesce turns a
        // missing balance into 0.
        const Currency onHand = SelectCurrency(
            q, QStringLiteral("select coalesce((select b.QUANTITY from GET_ITEMBALANCEWH(?, ?, ?) b), 0) from RDB$DATABASE"),
            {allMovements, key.first, key.second});
        // Taking the last piece is allowed: with 5 on hand, a change of -5 passes and -6 throws.
        if (onHand + change < Currency()) {
            const QString name =
                SelectText(q, QStringLiteral("select NAME from WAREHS where WAREHOUSEID = ?"), {key.second});
            q.Close();
            throw Exception(Format(ProjectResourceString::MSG_ONHAND_NOT_ENOUGH.Text(), {key.first, QStringLiteral("'%1'").arg(name)}));
        }
    }
    q.Close();
}

namespace {

void MarkSalesDocumentProceed(TIBSQL& q, const char* header, const char* lines, const char* key, const char* taken, int id)
{
    if (id <= 0)
        return;
    // Gives 1 only when there are lines and each has been taken in full. Lines of 10 taken of 10
    // and 3 taken of 5 give a sum of 1 against a count of 2, so 0. The test on count keeps a
    // document without lines at 0.
    const int done = SelectInteger(
        q, QStringLiteral("select iif(count(*) > 0 and sum(iif(coalesce(%1, 0) >= QUANTITY, 1, 0)) = count(*), 1, 0) "
                          "from %2 where %3 = ?")
               .arg(QLatin1String(taken), QLatin1String(lines), QLatin1String(key)),
        {id});
    // A closed document keeps its mark, and one that already has the right mark is not written
    // again.
    ExecSQLValues(q, QStringLiteral("update %1 set PROCEED = ? where %2 = ? and coalesce(CLOSED, 0) = 0 and "
                                    "coalesce(PROCEED, 0) <> ?")
                         .arg(QLatin1String(header), QLatin1String(key)),
                  {done, id, done});
    q.Close();
}

} // namespace

void UpdateOrderProceed(TIBSQL& q, int soID)
{
    // The tables name the taken quantity differently, QTYSHIPPED here and QTYSHIP for quotations.
    // It must be up to date on the lines before this call, because the mark is worked out from it.
    MarkSalesDocumentProceed(q, "SO", "SODET", "SOID", "QTYSHIPPED", soID);
}

void UpdateQuotationProceed(TIBSQL& q, int quoteID)
{
    MarkSalesDocumentProceed(q, "QUOTATION", "QUOTATIONDET", "QUOTEID", "QTYSHIP", quoteID);
}
