// The browse list of sales invoices or delivery orders: the list query, the lookups of its
// filter combos, the range of the kind's dates and the event that tells other users' changes.

#include "sales/ARInvoiceDM.h"

#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "sales/ARInvoicesText.h"
#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace {
// Line 5 (the condition) is rewritten by OpenList, line 6 (the order) by the list's grid.
const char* const arInvoicesSelect[] = {
    "Select R.*, P.PersonNo BillToNumber, P.Name BillToName, P.CurrencyID, P.Email, R.InvoiceDate+T.NetDays DueDate, ot.Age ",
    "from ARINV R ",
    "inner join PersonData P on P.ID=R.CustomerID",
    "inner join TermOPmt t on R.TermsId = t.TermId left join Get_OtherARInvData(R.ARInvoiceID) ot ON R.ARInvoiceID = ot.ARInvoiceID",
    "Where",
    "R.InvoiceDate between :StartDate and :EndDate and R.DeliveryOrder<>:Kind",
    "order BY R.InvoiceDate DESC, P.Name, R.InvoiceNo Desc",
};
} // namespace

// Prepares the module once its database and transaction are set: statements, calculated columns,
// dataset handlers and the two event listeners. No list rows are fetched here; OpenList does that.
// A second call resets the statement and handlers but adds neither the fields nor the listeners
// again.
void TdmARInvoices::ConnectList()
{
    qryARInv.SetName(QStringLiteral("qryARInv"));
    qryARInv.SetDatabase(FDatabase);
    qryARInv.SetTransaction(FTransaction);
    sqlMisc.SetDatabase(FDatabase);
    sqlMisc.SetTransaction(FTransaction);
    // The home currency is read through sqlMisc further down, so the transaction must be running
    // by then.
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    QStringList lines;
    for (const char* line : arInvoicesSelect)
        lines << QString::fromLatin1(line);
    // This puts back the plain condition and the default order, so a filter or sort applied
    // earlier is gone from the statement.
    qryARInv.SelectSQL() = lines;
    // Calculated fields are added only while the dataset has no fields; a repeated call would
    // otherwise add the same names twice.
    if (qryARInv.FieldCount() == 0) {
        for (const char* name : {"DDPAMOUNT", "DPAIDAMOUNT", "DDISCOUNT", "DRETURNAMOUNT", "DOUTSTANDING"})
            qryARInv.AddField<TStringField>(QString::fromLatin1(name), 60, TFieldKind::fkCalculated);
        qryARInv.AddField<TStringField>(QStringLiteral("StatPrinted"), 20, TFieldKind::fkCalculated);
    }
    // The calculated texts depend on FHomeCurrency, which the BeforeOpen handler refreshes before
    // any row is read.
    qryARInv.OnCalcFields = [this](TDataSet* ds) { CalcListFields(ds); };
    // The withheld PPh 23 and the down payment show negatives in brackets, to two decimals; a
    // format the window gives its amount columns replaces it.
    qryARInv.AfterOpen = [this](TDataSet*) {
        // With this format -1234.5 shows as (1,234.5). Only a field whose format is still empty
        // gets it.
        for (const char* name : {"PPH23AMOUNT", "DPAMOUNT"})
            if (TField* f = qryARInv.FindField(QString::fromLatin1(name)); f && f->DisplayFormat().isEmpty())
                f->SetDisplayFormat(QStringLiteral("#,##0.##;(#,##0.##)"));
    };
    // The values of the condition are bound at every open: a sort rewrites the statement, which
    // drops the values bound before.
    qryARInv.BeforeOpen = [this](TDataSet*) {
        // The home currency the amount texts are told by, as the company has it now.
        FHomeCurrency = DocumentFields::HomeCurrency(sqlMisc);
        // The two optional parameters are looked for with their colon: R.CustomerID and
        // P.CurrencyID stand in the fixed lines anyway, while :CustomerID and :CurrencyID appear
        // only when OpenList added those filters.
        const QString text = qryARInv.SelectSQL().join(QLatin1Char('\n'));
        qryARInv.ParamByName(QStringLiteral("StartDate")).SetAsDateTime(FFilter.StartDate);
        qryARInv.ParamByName(QStringLiteral("EndDate")).SetAsDateTime(FFilter.EndDate);
        // The condition is "DeliveryOrder <> :Kind", so the value bound is the kind to leave out:
        // 0 for the delivery order list, 1 for the invoice list.
        qryARInv.ParamByName(QStringLiteral("Kind")).SetAsInteger(FDeliveryOrder ? 0 : 1);
        if (text.contains(QLatin1String(":CustomerID")))
            qryARInv.ParamByName(QStringLiteral("CustomerID")).SetAsInteger(FFilter.CustomerID);
        if (text.contains(QLatin1String(":CurrencyID")))
            qryARInv.ParamByName(QStringLiteral("CurrencyID")).SetAsInteger(FFilter.CurrencyID);
    };
    FHomeCurrency = DocumentFields::HomeCurrency(sqlMisc);
    if (IsRegisterEvent && !IBEvents1) {
        IBEvents1 = new TIBEvents(this);
        IBEvents1->setObjectName(QStringLiteral("IBEvents1"));
        IBEvents1->SetDatabase(FDatabase);
        // One name only, chosen by kind, so the delivery order list is not notified of AR_INVOICE
        // events, nor the invoice list of DO_INVOICE.
        IBEvents1->SetEvents({FDeliveryOrder ? QStringLiteral("DO_INVOICE") : QStringLiteral("AR_INVOICE")});
        try {
            IBEvents1->RegisterEvents();
        } catch (...) {
            // A list without event notices still lists, filters and deletes.
        }
    }
    // This listener registers apart from the first, so a failure of either leaves the other
    // working.
    if (IsRegisterEvent && !IBEventsOther) {
        IBEventsOther = new TIBEvents(this);
        IBEventsOther->setObjectName(QStringLiteral("IBEventsOther"));
        IBEventsOther->SetDatabase(FDatabase);
        IBEventsOther->SetEvents({QStringLiteral("AR_PAYMENT"), QStringLiteral("AR_REFUND"), QStringLiteral("COMPANY")});
        IBEventsOther->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { OtherEventAlert(name); };
        try {
            IBEventsOther->RegisterEvents();
        } catch (...) {
        }
    }
}

// Passes payment and refund notices on to whichever callbacks are set, and handles a company
// change itself. Names are compared exactly, case included; any other name is ignored.
void TdmARInvoices::OtherEventAlert(const QString& eventName)
{
    if (eventName == QLatin1String("AR_PAYMENT")) {
        if (OnRefreshPayments)
            OnRefreshPayments();
    } else if (eventName == QLatin1String("AR_REFUND")) {
        if (OnRefreshCMHist)
            OnRefreshCMHist();
    } else if (eventName == QLatin1String("COMPANY")) {
        // A notice can arrive when no transaction is running, and the currency query needs one.
        if (!FTransaction->InTransaction())
            FTransaction->StartTransaction();
        FHomeCurrency = DocumentFields::HomeCurrency(sqlMisc);
    }
}

// Rebuilds the condition from the filter and reopens the list. An invoice list with Outstanding
// set and CustomerID 12 gets the date and kind condition, then " and R.IsOutstanding=1", then "
// and R.CustomerID=:CustomerID"; the 12 itself is bound in BeforeOpen.
void TdmARInvoices::OpenList(const ListFilter& filter)
{
    // Stored before the open, because BeforeOpen takes the dates and ids from FFilter, not from
    // the argument.
    FFilter = filter;
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    QString line = QStringLiteral("R.InvoiceDate between :StartDate and :EndDate and R.DeliveryOrder<>:Kind");
    if (filter.Outstanding)
        // A delivery is outstanding until every line of it has been invoiced.
        line += FDeliveryOrder ? QStringLiteral(" and ot.Status in (2, 3)") : QStringLiteral(" and R.IsOutstanding=1");
    // An id of zero or less means no restriction, here and for the currency.
    if (filter.CustomerID > 0)
        line += QStringLiteral(" and R.CustomerID=:CustomerID");
    if (filter.CurrencyID > 0)
        line += QStringLiteral(" and P.CurrencyID=:CurrencyID");
    qryARInv.Close();
    QStringList& sql = qryARInv.SelectSQL();
    // Pads a shorter statement so that index 5 exists; counted from zero, it is the condition and
    // index 6 the order.
    while (sql.size() < 7)
        sql << QString();
    // The whole line is replaced, so conditions of an earlier filter do not pile up, and the order
    // line keeps the user's sort.
    sql[5] = line;
    qryARInv.Open();
}

// Gives the earliest and latest date of this list's kind, whatever the current filter. On false,
// first and last keep the values the caller gave them.
bool TdmARInvoices::MinMaxDates(TDateTime& first, TDateTime& last)
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // Here the flag is matched with "=", so the values are the reverse of those bound to :Kind.
    ExecSQLValues(sqlMisc, QStringLiteral("SELECT MIN(INVOICEDATE), MAX(INVOICEDATE) FROM ARINV where DeliveryOrder=?"),
                  {FDeliveryOrder ? 1 : 0});
    // MIN without a group returns one row even when no record matches, so an empty kind shows as a
    // null, not as the end of the rows.
    const bool any = !sqlMisc.Eof() && !sqlMisc.Fields(0).IsNull();
    if (any) {
        first = sqlMisc.Fields(0).AsDateTime();
        last = sqlMisc.Fields(1).AsDateTime();
    }
    sqlMisc.Close();
    return any;
}

// Pairs hold the name first and the id second, the reverse of the selected columns, sorted by name
// for the combo.
std::vector<std::pair<QString, int>> TdmARInvoices::Customers()
{
    std::vector<std::pair<QString, int>> result;
    ExecSQLValues(sqlMisc, QStringLiteral("select ID, Name from PersonData where PersonType=0 order by Name"), {});
    for (; !sqlMisc.Eof(); sqlMisc.Next())
        result.emplace_back(sqlMisc.Fields(1).AsString(), sqlMisc.Fields(0).AsInteger());
    sqlMisc.Close();
    return result;
}

// Same pair layout as Customers, but here the name is already the first column. The query sets no
// order, so the rows come as the server returns them.
std::vector<std::pair<QString, int>> TdmARInvoices::Currencies()
{
    std::vector<std::pair<QString, int>> result;
    ExecSQLValues(sqlMisc, QStringLiteral("select currencyname,currencyid From currency"), {});
    for (; !sqlMisc.Eof(); sqlMisc.Next())
        result.emplace_back(sqlMisc.Fields(0).AsString(), sqlMisc.Fields(1).AsInteger());
    sqlMisc.Close();
    return result;
}

// Reads one right of the current user. A column name cannot be a bound parameter, so it is placed
// into the text, while the user id is bound.
bool TdmARInvoices::UserHasRight(const QString& column)
{
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // The column is one of the list's own right names, never outside text.
    ExecSQLValues(sqlMisc, QStringLiteral("select %1 from USERS where USERID = ?").arg(column), {FUserID});
    // A missing user, a null or a number other than 1 all count as not granted.
    const bool granted = !sqlMisc.Eof() && !sqlMisc.Fields(0).IsNull() && sqlMisc.Fields(0).AsInteger() == 1;
    sqlMisc.Close();
    return granted;
}

// Formats one amount of the current row, with its tax part after a plus sign for a foreign
// currency. With the default format and English separators, 1500 and 150 give "1,500+150", or just
// "1,500" in the home currency. A null tax name also leaves the second part out.
QString TdmARInvoices::AmountText(TDataSet* ds, const char* amount, const char* tax, bool homeCurrency) const
{
    const TFormatSettings settings = FormatSettings();
    const QString fmt = CurrFormat.isEmpty() ? QStringLiteral("#,##0.##") : CurrFormat;
    const Currency value = ds->FieldByName(QString::fromLatin1(amount))->AsCurrency();
    QString text = FormatCurrUnits(fmt, value.Raw(), settings);
    // A customer of another currency owes the tax part in the home currency beside it.
    if (!homeCurrency && tax) {
        const Currency taxPart = ds->FieldByName(QString::fromLatin1(tax))->AsCurrency();
        text += QLatin1Char('+') + FormatCurrUnits(fmt, taxPart.Raw(), settings);
    }
    return text;
}

// Fills the text columns for the dataset's current row; each amount is paired with the column that
// holds its tax part.
void TdmARInvoices::CalcListFields(TDataSet* ds)
{
    TField* currency = ds->FindField(QStringLiteral("CURRENCYID"));
    // A row whose currency is absent or null is treated as home currency, so it shows single
    // amounts.
    const bool home = !currency || currency->IsNull() || currency->AsInteger() == FHomeCurrency;
    ds->FieldByName(QStringLiteral("DDPAMOUNT"))->SetAsString(AmountText(ds, "DPAMOUNT", "DPTAX", home));
    ds->FieldByName(QStringLiteral("DPAIDAMOUNT"))->SetAsString(AmountText(ds, "PAIDAMOUNT", "TAXPAIDAMOUNT", home));
    ds->FieldByName(QStringLiteral("DDISCOUNT"))->SetAsString(AmountText(ds, "DISCPAYMENT", "TAXDISCPAYMENT", home));
    ds->FieldByName(QStringLiteral("DRETURNAMOUNT"))->SetAsString(AmountText(ds, "RETURNAMOUNT", "TAXRETURNAMOUNT", home));
    ds->FieldByName(QStringLiteral("DOUTSTANDING"))->SetAsString(AmountText(ds, "OWING", "OWINGDC", home));
    TField* printed = ds->FindField(QStringLiteral("PRINTED"));
    // Only a stored 1 reads as printed; a null, another number or an absent column gives the
    // unprinted text.
    ds->FieldByName(QStringLiteral("StatPrinted"))
        ->SetAsString(printed && !printed->IsNull() && printed->AsInteger() == 1 ? ProjectResourceString::STR_PRINTED.Text()
                                                                                 : ARInvoicesText::UNPRINTED.Text());
}
