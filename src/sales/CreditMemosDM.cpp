#include "CreditMemosDM.h"

#include "ReturnText.h"
#include "SalesHelpers.h"
#include "UpdateOwingInvoice.h"

#include "core/LockConflictUnit.h"
#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/ReturnDocument.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityTransHistory.h"
#include "core/PurchaseText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "vcl/Controls.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/InputTaxExport.h"
#include "core/TaxUnit.h"
#include "posting/ReturnDeletion.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace CreditMemosImpl {

int IntAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }

// Gives the day without a time part, which is how the month filters set both ends of their range.
TDateTime DateOf(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

} // namespace CreditMemosImpl

using namespace CreditMemosImpl;

// Only the filter's defaults are set here and no list is opened. That leaves the owner time to set
// IsRegisterEvent and the callbacks before ConnectDatabase, which already reports a caption.
TdmCreditMemos::TdmCreditMemos(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database)
{
    ResetFilter();
}

TdmCreditMemos::~TdmCreditMemos()
{
    // FEvents has this module as its parent, so it outlives the module's own members, and its
    // alert handler uses them. The notices are therefore ended here, while qryARRefund and FRows
    // still exist. FEvents is null when no notices were asked for, and not registered when the
    // registration failed.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

namespace {
// Line 16 is the filter, line 17 the order (see qryARRefund).
const char* const arRefundSelect[] = {
    "select R.ARRefundID, R.InvoiceDate, R.InvoiceNo CMNo, R.InvoiceAmount, R.CustomerID, R.GLPeriod, R.GLYear,",
    "R.Tax1Amount, R.Tax2Amount, R.Description, R.WarehouseID, R.ARInvoiceID, R.Tax1Code, R.Tax2Code,",
    "R.Tax1Rate, R.Tax2Rate, R.Rate, R.FiscalRate, R.RoundedTax1Amount, R.RoundedTax2Amount,",
    "coalesce(R.WithoutSI, 0) WithoutSI, coalesce(R.CustomerIsTaxable, 0) CustomerIsTaxable,",
    "P.Name, I.InvoiceNo, I.CashDiscount, I.TaxFormCode, I.TaxFormNumber, I.TaxDate InvoiceTaxDate,",
    "A.CurrencyName, R.TaxNo, R.TaxDate, R.Printed, R.Locked_By, R.Locked_Time",
    "from ARRefund R",
    "left join PersonData P on P.ID = R.CustomerID",
    "inner join ARInv I on I.ARInvoiceID = R.ARInvoiceID",
    "inner join Currency A on A.CurrencyID = P.CurrencyID",
    "", "", "", "", "", "",
    "",
    "order by R.InvoiceDate asc, R.InvoiceNo asc",
};
} // namespace

void TdmCreditMemos::PrepareList()
{
    // A filled statement means the set-up was done. Running it again would put back the default
    // order over a sort made in the grid, and would wrap AfterOpen once more, so that each open
    // read the rows twice.
    if (!qryARRefund.SelectSQL().isEmpty())
        return;
    qryARRefund.SetName(QStringLiteral("qryARRefund"));
    qryARRefund.SetDatabase(FDatabase);
    qryARRefund.SetTransaction(FTransaction);
    // The empty strings must be kept as entries of their own: they hold the filter at index 16 and
    // the order at index 17, and both ApplyFilter and the grid's sort write to those positions.
    QStringList lines;
    for (const char* line : arRefundSelect)
        lines << QString::fromLatin1(line);
    qryARRefund.SelectSQL() = lines;
    // The values are bound at every open: a sort rewrites the statement, which drops them.
    qryARRefund.BeforeOpen = [this](TDataSet*) {
        const QString text = qryARRefund.SelectSQL().join(QLatin1Char('\n'));
        // The statement names only the parameters of the conditions in force, so each one is
        // looked up in the text before it is bound. With just the date filter on, only DateFrom
        // and DateTo get values.
        if (text.contains(QLatin1String(":CustomerID"), Qt::CaseInsensitive))
            qryARRefund.ParamByName(QStringLiteral("CustomerID")).SetAsInteger(CustomerFilterID);
        if (text.contains(QLatin1String(":CurrencyName"), Qt::CaseInsensitive))
            qryARRefund.ParamByName(QStringLiteral("CurrencyName")).SetAsString(CurrencyFilter);
        if (text.contains(QLatin1String(":DateFrom"), Qt::CaseInsensitive)) {
            qryARRefund.ParamByName(QStringLiteral("DateFrom")).SetAsDateTime(DateFrom);
            qryARRefund.ParamByName(QStringLiteral("DateTo")).SetAsDateTime(DateTo);
        }
    };
    // Every open (a filter, a sort) reads the rows the deletion and the tax file work on.
    const TDataSetNotifyEvent afterOpen = qryARRefund.AfterOpen;
    // A handler that was already there is kept and runs first; the rows are read after it.
    qryARRefund.AfterOpen = [this, afterOpen](TDataSet* ds) {
        if (afterOpen)
            afterOpen(ds);
        ReadRows();
    };
}

void TdmCreditMemos::ConnectDatabase()
{
    ConnectSession();
    // The item poster works in the list's own transaction, so the stock changes of a deletion are
    // committed or rolled back together with the rest of it.
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    PrepareList();
    ApplyFilter();
    // A second call finds FEvents set and does not register the same events twice.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->setObjectName(QStringLiteral("IBEvents1"));
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("AR_INVOICE"), QStringLiteral("AR_REFUND"), QStringLiteral("PERSON_DATA")});
        // Without a window the module reads itself again; a list window takes the alert over.
        FEvents->OnEventAlert = [this](TIBEvents*, const QString&, int, bool&) { RunGuarded([this] { RefreshList(); }); };
        try {
            FEvents->RegisterEvents();
        } catch (...) {
            // A list without event notices still lists, filters and deletes.
        }
    }
}

void TdmCreditMemos::ResetFilter()
{
    const QDate today = QDate::currentDate();
    DateFrom = DateOf(QDate(today.year(), today.month(), 1));
    DateTo = DateOf(today);
    CustomerFilterID = -1;
    CurrencyFilter = ReturnText::ALL_CURRENCIES.Text();
    FilterByDate = true;
}

void TdmCreditMemos::SetFilterToThisMonth()
{
    const QDate today = QDate::currentDate();
    DateFrom = DateOf(QDate(today.year(), today.month(), 1));
    DateTo = DateOf(today);
}

void TdmCreditMemos::SetFilterToAllDates()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    // Min and Max over an empty table still give one row, with nulls in it. The null test then
    // leaves the earlier range as it was.
    ExecSQLValues(q, QStringLiteral("Select Min(InvoiceDate) Date1, Max(InvoiceDate) Date2 From ARRefund"));
    if (!q.Eof() && !q.Fields(0).IsNull()) {
        DateFrom = q.Fields(0).AsDateTime();
        DateTo = q.Fields(1).AsDateTime();
    }
    q.Close();
}

QString TdmCreditMemos::Caption() const
{
    // An empty currency and the "<All>" text both mean no currency filter. A customer ID of 0 does
    // count as a filter, since ApplyFilter stores 0 for an ID that is no customer. With the
    // defaults the date filter is on, so the caption is marked from the start.
    const bool all = CurrencyFilter.isEmpty() || CurrencyFilter == ReturnText::ALL_CURRENCIES.Text();
    const bool filtered = FilterByDate || CustomerFilterID >= 0 || !all;
    return ReturnText::LIST_CAPTION.Text() + (filtered ? QLatin1Char(' ') + ReturnText::FILTERED.Text() : QString());
}

void TdmCreditMemos::ApplyFilter()
{
    StartTransactionIfIdle(*FTransaction);
    PrepareList();
    // The condition that is always true lets each of the others start with "and", whichever of
    // them is present.
    QString where = QStringLiteral("Where 1 = 1 ");
    if (CustomerFilterID >= 0) {
        // Only a customer can be filtered for: any other ID matches no return.
        const int id = SelectInteger(*FSQL, QStringLiteral("select ID from PersonData where PersonType = 0 and ID = ?"),
                                     {CustomerFilterID});
        // An unknown ID becomes 0 and not -1: -1 would switch the filter off at the next call and
        // list every customer's returns, while 0 keeps the condition in place.
        CustomerFilterID = id > 0 ? id : 0;
        where += QStringLiteral(" and R.CustomerID = :CustomerID");
    }
    if (!CurrencyFilter.isEmpty() && CurrencyFilter != ReturnText::ALL_CURRENCIES.Text())
        where += QStringLiteral(" and A.CurrencyName = :CurrencyName");
    if (FilterByDate)
        where += QStringLiteral(" and R.INVOICEDATE between :DateFrom and :DateTo");
    qryARRefund.Close();
    qryARRefund.SetTransaction(FTransaction);
    qryARRefund.SelectSQL()[16] = where;
    qryARRefund.Open();
    if (OnSetCaptionForm)
        OnSetCaptionForm(Caption());
}

void TdmCreditMemos::ReadRows()
{
    TDataSet& q = qryARRefund;
    // The rows are gathered aside and moved into FRows at the end, so an exception on the way
    // leaves the former rows whole.
    std::vector<Row> rows;
    // The loop below moves the data set's own cursor, which the grid shares, so the place is noted
    // first and restored after it; 0 stands for an empty list.
    const int at = q.IsEmpty() ? 0 : q.RecNo();
    const auto text = [&](const char* f) { return q.FieldByName(QLatin1String(f))->AsString(); };
    const auto integer = [&](const char* f) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? 0 : field->AsInteger();
    };
    const auto money = [&](const char* f) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? Currency() : field->AsCurrency();
    };
    const auto date = [&](const char* f) {
        TField* field = q.FieldByName(QLatin1String(f));
        return field->IsNull() ? TDateTime() : field->AsDateTime();
    };
    for (q.First(); !q.Eof(); q.Next()) {
        Row r;
        r.ARRefundID = integer("ARREFUNDID");
        r.InvoiceDate = date("INVOICEDATE");
        r.Name = text("NAME");
        r.CMNo = text("CMNO");
        r.InvoiceAmount = money("INVOICEAMOUNT");
        r.CustomerID = integer("CUSTOMERID");
        r.InvoiceNo = text("INVOICENO");
        r.CurrencyName = text("CURRENCYNAME");
        r.Description = text("DESCRIPTION");
        r.ARInvoiceID = integer("ARINVOICEID");
        r.WithoutSI = integer("WITHOUTSI") == 1;
        r.CustomerIsTaxable = integer("CUSTOMERISTAXABLE") == 1;
        r.TaxFormCode = text("TAXFORMCODE");
        r.TaxFormNumber = text("TAXFORMNUMBER");
        r.InvoiceTaxDate = date("INVOICETAXDATE");
        r.TaxNo = text("TAXNO");
        r.TaxDate = date("TAXDATE");
        r.FiscalRate = money("FISCALRATE");
        r.RoundedTax1Amount = money("ROUNDEDTAX1AMOUNT");
        r.RoundedTax2Amount = money("ROUNDEDTAX2AMOUNT");
        r.Tax1Rate = money("TAX1RATE");
        rows.push_back(std::move(r));
    }
    if (at > 0)
        q.SetRecNo(at);
    else
        q.First();
    FRows = std::move(rows);
}

void TdmCreditMemos::RefreshList()
{
    // Without a date filter the range plays no part in the statement, but the window shows it and
    // the printed list receives it, so it is brought up to date with returns added since.
    if (!FilterByDate)
        SetFilterToAllDates();
    ApplyFilter();
}

bool TdmCreditMemos::DeleteReturn(int arRefundID)
{
    // The lambda does the work and gives false when nothing was deleted. The query and its message
    // guard the right to delete, and the last lambda reopens the list if a refusal closed it.
    const bool deleted = DeleteInSession(QStringLiteral("select 1 from USERS where USERID = ? and CMD = 1"),
                                         MSG_NOTALLOW_DELETE.Text(), [&](TIBSQL& q) {
        if (FRows.empty())
            throw Exception(MSG_NO_RECORD_DELETE.Text());
        TStoredReturn stored;
        if (!ReadStoredReturn(q, TReturnSide::Sales(), arRefundID, QStringLiteral("ARINV"), QStringLiteral("I.INVOICENO"),
                              QStringLiteral(", coalesce(I.DELIVERYORDER, 0) as DELIVERYORDER, coalesce(R.WITHOUTSI, 0) "
                                             "as WITHOUTSI"),
                              stored))
            return false;
        const auto& [glHistID, date, number, invoiceID, warehouseID, transactionID, branchCodeID, invoiceNo] = stored;
        // Both flags come from the row ReadStoredReturn left open in q, so they must be read
        // before q is closed for use by the steps below.
        const bool deliveryOrder = DocumentColumns::FlagByName(q, QStringLiteral("DELIVERYORDER"));
        const bool withoutSI = DocumentColumns::FlagByName(q, QStringLiteral("WITHOUTSI"));
        q.Close();
        TReturnDeletion deletion{TReturnSide::Sales(), FPoster, FInvoicePoster, FUserID, QStringLiteral("INVDO"),
                                 ReturnText::DELETE_RETURN.Text(), 75};
        // The invoice that carries a return without invoice goes with it, unless it was paid.
        deletion.CheckHeld = [&](TIBSQL& q) {
            if (withoutSI && invoiceID > 0 &&
                SelectExists(q, QStringLiteral("select 1 from ARINVPMT where ARINVOICEID = ?"), {invoiceID}))
                throw Exception(Format(ReturnText::INVOICE_HAS_PAYMENTS.Text(), {invoiceNo}));
        };
        deletion.Confirm = [&] {
            // Without a handler the deletion goes ahead unasked, which suits callers that have no
            // window.
            return !OnMsgConfirmDelete || OnMsgConfirmDelete(Format(ReturnText::DELETE_ASK.Text(), {number}));
        };
        deletion.TakeItems = [&](TIBSQL& q, TItemList& items) {
            std::map<std::pair<QString, int>, Currency> taken;
            for (TItemRecord& r : items) {
                // A line is marked "CD" only if the invoice is a delivery order and the line has
                // an OldOrderID; a line without one gets "C" even on such an invoice.
                r.TxType = deliveryOrder && r.OldOrderID > 0 ? QStringLiteral("CD") : QStringLiteral("C");
                // Quantities are summed per item and warehouse, so that lines sharing both are
                // checked as one: lines of 3 and 2 give a single entry of -5. Lines of another
                // item type are not part of the check.
                if (r.ItemType == 0)
                    taken[{r.ItemNo, r.OldWarehouseID}] -= r.OldQty;
            }
            // What the return brought back leaves stock with it.
            CheckReturnWithdrawal(q, taken);
        };
        deletion.PostItems = [&](TIBSQL& q, TItemList& items) {
            FItemPoster.PostReturn(q, arRefundID, date, warehouseID, number, Currency(1), items);
        };
        deletion.After = [&](TIBSQL& q) {
            // A return without invoice takes its carrying invoice along, detail lines before the
            // header. The header goes only if INVFROMSR is 1.
            if (withoutSI && invoiceID > 0) {
                ExecSQLValues(q, QStringLiteral("delete from ARINVDET where ARINVOICEID = ?"), {invoiceID});
                ExecSQLValues(q, QStringLiteral("delete from ARINV where ARINVOICEID = ? and coalesce(INVFROMSR, 0) = 1"),
                              {invoiceID});
                q.Close();
            } else if (invoiceID > 0 && !deliveryOrder) {
                // Any other returned invoice stays and has its owing worked out afresh. For a
                // delivery order neither branch applies.
                TRecalculateOwing owing(FTransaction, FDatabase);
                owing.AddInvoice(invoiceID);
                owing.Execute();
            }
        };
        return DeleteStoredReturn(q, arRefundID, stored, deletion);
    }, CommitOnDelete, [this] {
        // A refusal rolled the list's transaction back: the list reads itself again.
        if (!qryARRefund.Active())
            ApplyFilter();
    });
    // After a deletion the list must lose the row. If the clerk declined and the data set is still
    // open, nothing changed and the list is left alone.
    if (deleted || !qryARRefund.Active())
        ApplyFilter();
    return deleted;
}

std::vector<std::pair<int, QString>> TdmCreditMemos::CustomerChoices()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    // Only persons of type 0 are offered, the same condition ApplyFilter tests, so a choice from
    // here is accepted there. The pairs put the ID, column 2, before the name, column 0.
    ExecSQLValues(q, QStringLiteral("Select B.Name, B.PersonNo, B.ID from PersonData B Where B.PersonType = 0 Order by B.Name"));
    std::vector<std::pair<int, QString>> out;
    for (; !q.Eof(); q.Next())
        out.emplace_back(q.Fields(2).AsInteger(), q.Fields(0).AsString());
    q.Close();
    return out;
}

QStringList TdmCreditMemos::CurrencyChoices()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    ExecSQLValues(q, QStringLiteral("Select CurrencyName from Currency Order by CurrencyName"));
    QStringList out;
    for (; !q.Eof(); q.Next())
        out << q.Fields(0).AsString();
    q.Close();
    return out;
}

// One "RK" row per listed return of a taxable customer whose tax bases are not both 0, in the
// list's order; the amounts with "." as their decimal separator whatever the settings.
QStringList TdmCreditMemos::ExportReturnTaxFile(const QString& fileName)
{
    StartTransactionIfIdle(*FTransaction);
    std::vector<TReturnTaxRow> taxable;
    // The filter and the sort of the list decide which returns are looked at and in what order.
    // The values are passed by position, so their order must match the fields of TReturnTaxRow.
    for (const Row& r : FRows)
        if (r.CustomerIsTaxable)
            taxable.push_back({r.ARRefundID, r.CustomerID, r.CMNo, r.InvoiceNo, r.TaxFormCode, r.TaxFormNumber,
                               r.InvoiceTaxDate, r.TaxNo, r.TaxDate, r.FiscalRate, r.RoundedTax1Amount,
                               r.RoundedTax2Amount, r.Tax1Rate});
    QStringList leftOut;
    // All rows are made before anything is written, so a failing query leaves the target file
    // untouched. Returns that cannot be carried are collected in leftOut for the caller to show.
    const QStringList lines = ReturnTaxFileRows(*FSQL, QStringLiteral("select DPPTAX1, DPPTAX2 from GETDPPSR(?)"), taxable,
                                                [] { return std::make_unique<TaxUnit::TExportTaxOutReturn>(); }, leftOut);
    // Under a name of its own and put in place once whole: a failure leaves no part of a file.
    TaxUnit::WriteTaxFile(fileName, lines);
    return leftOut;
}
