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

TDateTime DateOf(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

} // namespace CreditMemosImpl

using namespace CreditMemosImpl;

TdmCreditMemos::TdmCreditMemos(QObject* owner, int userID, TIBTransaction* transaction, TIBDatabase* database)
    : TDocumentSession(owner, userID, transaction, database)
{
    ResetFilter();
}

TdmCreditMemos::~TdmCreditMemos() = default;

void TdmCreditMemos::ConnectDatabase()
{
    ConnectSession();
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    ApplyFilter();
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
    ExecSQLValues(q, QStringLiteral("Select Min(InvoiceDate) Date1, Max(InvoiceDate) Date2 From ARRefund"));
    if (!q.Eof() && !q.Fields(0).IsNull()) {
        DateFrom = q.Fields(0).AsDateTime();
        DateTo = q.Fields(1).AsDateTime();
    }
    q.Close();
}

QString TdmCreditMemos::Caption() const
{
    const bool all = CurrencyFilter.isEmpty() || CurrencyFilter == ReturnText::ALL_CURRENCIES.Text();
    const bool filtered = FilterByDate || CustomerFilterID >= 0 || !all;
    return ReturnText::LIST_CAPTION.Text() + (filtered ? QLatin1Char(' ') + ReturnText::FILTERED.Text() : QString());
}

void TdmCreditMemos::ApplyFilter()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    QString where = QStringLiteral("where 1 = 1");
    QVariantList values;
    if (CustomerFilterID >= 0) {
        // Only a customer can be filtered for.
        const int id = SelectInteger(q, QStringLiteral("select ID from PersonData where PersonType = 0 and ID = ?"),
                                     {CustomerFilterID});
        where += QStringLiteral(" and R.CustomerID = ?");
        values << id;
    }
    if (!CurrencyFilter.isEmpty() && CurrencyFilter != ReturnText::ALL_CURRENCIES.Text()) {
        where += QStringLiteral(" and A.CurrencyName = ?");
        values << CurrencyFilter;
    }
    if (FilterByDate) {
        where += QStringLiteral(" and R.INVOICEDATE between ? and ?");
        values << QVariant::fromValue(DateFrom) << QVariant::fromValue(DateTo);
    }
    ExecSQLValues(q, QStringLiteral("select R.ARREFUNDID, R.INVOICEDATE, P.NAME, R.INVOICENO, R.INVOICEAMOUNT, "
                                    "R.CUSTOMERID, I.INVOICENO, A.CURRENCYNAME, R.DESCRIPTION, R.ARINVOICEID, "
                                    "coalesce(R.WITHOUTSI, 0), coalesce(R.CUSTOMERISTAXABLE, 0), I.TAXFORMCODE, "
                                    "I.TAXFORMNUMBER, I.TAXDATE, R.TAXNO, R.TAXDATE, R.FISCALRATE, R.ROUNDEDTAX1AMOUNT, "
                                    "R.ROUNDEDTAX2AMOUNT, R.TAX1RATE from "
                                    "ARREFUND R left join PERSONDATA P on P.ID = R.CUSTOMERID join ARINV I on "
                                    "I.ARINVOICEID = R.ARINVOICEID join CURRENCY A on A.CURRENCYID = P.CURRENCYID "
                                    "%1 order by R.INVOICEDATE, R.INVOICENO")
                         .arg(where),
                  values);
    std::vector<Row> rows;
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.ARRefundID = q.Fields(0).AsInteger();
        r.InvoiceDate = q.Fields(1).AsDateTime();
        r.Name = q.Fields(2).AsString();
        r.CMNo = q.Fields(3).AsString();
        r.InvoiceAmount = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
        r.CustomerID = IntAt(q, 5);
        r.InvoiceNo = q.Fields(6).AsString();
        r.CurrencyName = q.Fields(7).AsString();
        r.Description = q.Fields(8).AsString();
        r.ARInvoiceID = IntAt(q, 9);
        r.WithoutSI = IntAt(q, 10) == 1;
        r.CustomerIsTaxable = IntAt(q, 11) == 1;
        r.TaxFormCode = q.Fields(12).AsString();
        r.TaxFormNumber = q.Fields(13).AsString();
        r.InvoiceTaxDate = q.Fields(14).IsNull() ? TDateTime() : q.Fields(14).AsDateTime();
        r.TaxNo = q.Fields(15).AsString();
        r.TaxDate = q.Fields(16).IsNull() ? TDateTime() : q.Fields(16).AsDateTime();
        const auto cur = [&q](int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); };
        r.FiscalRate = cur(17);
        r.RoundedTax1Amount = cur(18);
        r.RoundedTax2Amount = cur(19);
        r.Tax1Rate = cur(20);
        rows.push_back(std::move(r));
    }
    q.Close();
    FRows = std::move(rows);
    if (OnSetCaptionForm)
        OnSetCaptionForm(Caption());
}

void TdmCreditMemos::RefreshList()
{
    if (!FilterByDate)
        SetFilterToAllDates();
    ApplyFilter();
}

bool TdmCreditMemos::DeleteReturn(int arRefundID)
{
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
            return !OnMsgConfirmDelete || OnMsgConfirmDelete(Format(ReturnText::DELETE_ASK.Text(), {number}));
        };
        deletion.TakeItems = [&](TIBSQL& q, TItemList& items) {
            std::map<std::pair<QString, int>, Currency> taken;
            for (TItemRecord& r : items) {
                r.TxType = deliveryOrder && r.OldOrderID > 0 ? QStringLiteral("CD") : QStringLiteral("C");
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
            if (withoutSI && invoiceID > 0) {
                ExecSQLValues(q, QStringLiteral("delete from ARINVDET where ARINVOICEID = ?"), {invoiceID});
                ExecSQLValues(q, QStringLiteral("delete from ARINV where ARINVOICEID = ? and coalesce(INVFROMSR, 0) = 1"),
                              {invoiceID});
                q.Close();
            } else if (invoiceID > 0 && !deliveryOrder) {
                TRecalculateOwing owing(FTransaction, FDatabase);
                owing.AddInvoice(invoiceID);
                owing.Execute();
            }
        };
        return DeleteStoredReturn(q, arRefundID, stored, deletion);
    }, CommitOnDelete);
    if (deleted)
        ApplyFilter();
    return deleted;
}

std::vector<std::pair<int, QString>> TdmCreditMemos::CustomerChoices()
{
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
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
void TdmCreditMemos::ExportReturnTaxFile(const QString& fileName)
{
    StartTransactionIfIdle(*FTransaction);
    std::vector<TReturnTaxRow> taxable;
    for (const Row& r : FRows)
        if (r.CustomerIsTaxable)
            taxable.push_back({r.ARRefundID, r.CustomerID, r.TaxFormCode, r.TaxFormNumber, r.InvoiceTaxDate, r.TaxNo,
                               r.TaxDate, r.FiscalRate, r.RoundedTax1Amount, r.RoundedTax2Amount, r.Tax1Rate});
    const QStringList lines = ReturnTaxFileRows(*FSQL, QStringLiteral("select DPPTAX1, DPPTAX2 from GETDPPSR(?)"), taxable,
                                                [] { return std::make_unique<TaxUnit::TExportTaxOutReturn>(); });
    // Under a name of its own and put in place once whole: a failure leaves no part of a file.
    TaxUnit::WriteTaxFile(fileName, lines);
}
