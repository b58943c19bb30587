/*
 * Reads the purchase returns into an in-memory list, deletes a stored return with what it posted,
 * and writes the listed taxable returns to a tax file. ConnectDatabase comes first: it ties the
 * session and the item poster to one database and transaction, registers the server events and
 * asks for the first reading. The filter fields and OrderBy are plain members that take effect at
 * the next ApplyFilter, which replaces FRows; the export works on FRows as last read. DeleteReturn
 * supplies the purchase side's steps as callbacks and leaves their running to DeleteStoredReturn.
 */
#include "purchase/DebitMemosDM.h"

#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoText.h"
#include "core/PurchaseText.h"

#include "core/ParentChild.h"
#include "core/ProjectResourceString.h"
#include "core/ReturnDocument.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySerialNumber.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "purchase/APInvoice.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/InputTaxExport.h"
#include "posting/ReturnDeletion.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>
#include <tuple>
#include <vector>

using namespace ProjectResourceString;

namespace DebitMemosImpl {

// A null integer reads as 0, so a return with no invoice has APInvoiceID 0 and the tests for an
// invoice ask for an id above 0.
int IntAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
Currency CurAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
// A null date becomes an empty TDateTime; the list window shows no text for a date whose value is
// not above 0.
TDateTime DateAt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? TDateTime() : q.Fields(i).AsDateTime(); }
TDateTime DateOf(const QDate& d) { return EncodeDate(d.year(), d.month(), d.day()); }

} // namespace DebitMemosImpl

using namespace DebitMemosImpl;

// The range starts as the current month up to today: opened on 17 May it covers 1 to 17 May.
// Nothing is read here; that waits for ConnectDatabase.
TdmDebitMemos::TdmDebitMemos(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID)
    : TDocumentSession(owner, userID, transaction, database)
{
    const QDate today = QDate::currentDate();
    FromDate = DateOf(QDate(today.year(), today.month(), 1));
    ToDate = DateOf(today);
}

// The alert handler holds this object's address, so the events are unregistered before the object
// goes.
TdmDebitMemos::~TdmDebitMemos()
{
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

void TdmDebitMemos::ConnectDatabase()
{
    ConnectSession();
    // The item poster has a statement of its own; put on the session's transaction, its stock
    // postings are kept or rolled back with the rest of a deletion.
    FItemPoster.Statement().SetDatabase(FDatabase);
    FItemPoster.Statement().SetTransaction(FTransaction);
    // A second call keeps the events already registered. The three names must match those
    // EventAlert lets through.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("AP_RETURN"), QStringLiteral("AP_INVOICE"), QStringLiteral("PERSON_DATA")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
        FEvents->RegisterEvents();
    }
    ApplyFilter();
}

// With OnStale set, an alert reports the list out of date and reads nothing. Otherwise the order
// matters: the owner sets the dates first, the list is read with them, and OnRefresh then finds
// the new rows.
void TdmDebitMemos::EventAlert(const QString& eventName)
{
    if (eventName != QLatin1String("AP_RETURN") && eventName != QLatin1String("AP_INVOICE") &&
        eventName != QLatin1String("PERSON_DATA"))
        return;
    if (OnStale) {
        OnStale();
        return;
    }
    if (OnGetMinMaxDate)
        OnGetMinMaxDate();
    RefreshList();
    if (OnRefresh)
        OnRefresh();
}

// Builds the query from the filters in use and fills FRows from it. A condition's ? and its value
// are added in the same step, because the values are matched by position: the date filter with
// vendor 7 gives "between ? and ?" then "VENDORID = ?", with FromDate, ToDate, 7.
void TdmDebitMemos::ApplyFilter()
{
    if (AutoCommit && !FTransaction->InTransaction() && !FOwnTransaction)
        return;
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    // The condition that is true for any row lets the filters after it all begin with "and",
    // whichever of them are used.
    QString where = QStringLiteral("where 1 = 1");
    QVariantList values;
    if (FilterByDate) {
        where += QStringLiteral(" and R.INVOICEDATE between ? and ?");
        values << QVariant::fromValue(FromDate) << QVariant::fromValue(ToDate);
    }
    if (VendorFilter > 0) {
        where += QStringLiteral(" and R.VENDORID = ?");
        values << VendorFilter;
    }
    if (CurrencyFilter > 0) {
        where += QStringLiteral(" and P.CURRENCYID = ?");
        values << CurrencyFilter;
    }
    // The columns are read by position below, 0 to 25, so one added or moved here shifts those
    // numbers. The left joins keep a return whose vendor, currency or invoice is not found, and
    // the invoice's sequence number is shown when its own number is null or blank.
    ExecSQLValues(q, QStringLiteral("select R.APRETURNID, R.INVOICEDATE, P.NAME, R.INVOICENO, V.RETURNAMOUNT, R.VENDORID, "
                                    "R.WAREHOUSEID, R.GLHISTID, R.TRANSACTIONID, R.BRANCHCODEID, "
                                    "coalesce(nullif(trim(I.INVOICENO), ''), I.SEQUENCENO), R.APINVOICEID, R.DESCRIPTION, "
                                    "coalesce(R.WITHOUTPI, 0), coalesce(R.ISTAXABLE, 0), "
                                    "cast(current_date - R.LOCKED_TIME as integer), R.TAXDATE, R.TAXNO, "
                                    "R.ROUNDEDTAX1AMOUNT, R.ROUNDEDTAX2AMOUNT, I.TAXDATE, I.INVTAXNO1, I.INVTAXNO2, "
                                    "I.FISCALRATE, I.TAX1RATE, A.CURRENCYNAME from APRETURN R left join PERSONDATA P on "
                                    "P.ID = R.VENDORID left join CURRENCY A on A.CURRENCYID = P.CURRENCYID left join APINV "
                                    "I on I.APINVOICEID = R.APINVOICEID left join VIEW_PR(R.APRETURNID, null) V on "
                                    "V.APRETURNID = R.APRETURNID %1 order by %2")
                         .arg(where, OrderBy),
                  values);
    // Collected aside and moved into FRows at the end, so a reading that throws halfway leaves the
    // former list intact.
    std::vector<Row> rows;
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.APReturnID = IntAt(q, 0);
        r.InvoiceDate = DateAt(q, 1);
        r.Name = q.Fields(2).AsString();
        r.DMNo = q.Fields(3).AsString();
        r.InvoiceAmount = CurAt(q, 4);
        r.VendorID = IntAt(q, 5);
        r.WarehouseID = IntAt(q, 6);
        r.GLHistID = IntAt(q, 7);
        r.TransactionID = IntAt(q, 8);
        r.BranchCodeID = IntAt(q, 9);
        r.InvoiceNo = q.Fields(10).AsString();
        r.APInvoiceID = IntAt(q, 11);
        r.Description = q.Fields(12).AsString();
        r.WithoutPI = IntAt(q, 13) == 1;
        r.IsTaxable = IntAt(q, 14) == 1;
        r.LockDays = IntAt(q, 15);
        r.TaxDate = DateAt(q, 16);
        r.TaxNo = q.Fields(17).AsString();
        r.RoundedTax1Amount = CurAt(q, 18);
        r.RoundedTax2Amount = CurAt(q, 19);
        r.InvoiceTaxDate = DateAt(q, 20);
        r.InvTaxNo1 = q.Fields(21).AsString();
        r.InvTaxNo2 = q.Fields(22).AsString();
        r.FiscalRate = CurAt(q, 23);
        r.Tax1Rate = CurAt(q, 24);
        r.CurrencyName = q.Fields(25).AsString();
        rows.push_back(std::move(r));
    }
    q.Close();
    FRows = std::move(rows);
}

// Starting the transaction first keeps ApplyFilter from taking its early way out, so a refresh
// does read.
void TdmDebitMemos::RefreshList()
{
    StartTransactionIfIdle(*FTransaction);
    ApplyFilter();
}

// DeleteInSession gets the user's delete right as a query, the refusal text and AutoCommit. Inside
// it the stored return is read, the steps are set as callbacks, and DeleteStoredReturn runs with
// them; its result, or false for a return that is not found, is the answer.
bool TdmDebitMemos::DeleteReturn(int apReturnID)
{
    const bool deleted = DeleteInSession(QStringLiteral("select 1 from USERS where USERID = ? and DMD = 1"),
                                         MSG_NOTALLOW_DELETE.Text(), [&](TIBSQL& q) {
        TStoredReturn stored;
        if (!ReadStoredReturn(q, TReturnSide::Purchase(), apReturnID, QStringLiteral("APINV"),
                              QStringLiteral("coalesce(nullif(trim(I.INVOICENO), ''), I.SEQUENCENO)"),
                              QStringLiteral(", coalesce(R.WITHOUTPI, 0) as WITHOUTPI, I.SEQUENCENO as INVOICEFORMNO, "
                                             "I.TRANSACTIONID as INVOICETRANSACTIONID, I.BRANCHCODEID as INVOICEBRANCHID"),
                              stored))
            return false;
        const auto& [glHistID, date, number, invoiceID, warehouseID, transactionID, branchCodeID, invoiceNo] = stored;
        // Read before q is closed and before the invoice can be deleted: the history entry written
        // after that deletion still needs the invoice's number, transaction and branch.
        const bool withoutPI = DocumentColumns::FlagByName(q, QStringLiteral("WITHOUTPI"));
        const QString invoiceFormNo = q.FieldByName(QStringLiteral("INVOICEFORMNO")).AsString();
        const int invoiceTransactionID = DocumentColumns::IntByName(q, QStringLiteral("INVOICETRANSACTIONID"));
        const int invoiceBranchID = DocumentColumns::IntByName(q, QStringLiteral("INVOICEBRANCHID"));
        q.Close();
        TReturnDeletion deletion{TReturnSide::Purchase(), FPoster, FInvoicePoster, FUserID, QStringLiteral("InvoiceSeq"),
                                 DebitMemoText::DELETE_RETURN.Text(), 90};
        // The invoice a return without invoice made goes with it, unless it has been paid.
        deletion.CheckHeld = [&](TIBSQL& q) {
            if (withoutPI && invoiceID > 0 &&
                SelectExists(q, QStringLiteral("select 1 from APINVCHQ where APINVOICEID = ?"), {invoiceID}))
                throw Exception(Format(DebitMemoText::PAYMENT_EXISTS.Text(), {invoiceNo}));
        };
        // Without a handler the deletion counts as confirmed.
        deletion.Confirm = [&] {
            return !OnMsgConfirmDelete ||
                   OnMsgConfirmDelete(Format(DebitMemoText::DELETE_ASK.Text(),
                                             {DebitMemoText::RETURN_CAPTION.Text() + QStringLiteral(" '") + number +
                                              QLatin1Char('\'')}));
        };
        // The goods the lines sent back come into stock again.
        deletion.TakeItems = [&](TIBSQL& q, TItemList& items) {
            for (TItemRecord& r : items)
                r.TxType = r.OldOrderID > 0 ? QStringLiteral("DPI") : QStringLiteral("D");
            // Every number the return sent back must be removable: taking its row away may leave
            // the number's stock neither below 0 nor, for a number that is one piece, above one
            // (it came in again after it went back).
            std::vector<std::tuple<int, QString, Currency, int>> numbers;
            // The rows are gathered first because the checks below run their own queries on the
            // same q. A number without a type counts as type 1.
            ExecSQLValues(q, QStringLiteral("select H.SNID, S.SERIALNUMBER, H.SNSIGN * H.QUANTITY, coalesce(S.SNTYPE, 1) "
                                            "from APRETDET D join SNHISTORY H on H.ITEMHISTID = D.ITEMHISTID join "
                                            "SERIALNUMBERS S on S.SNID = H.SNID where D.APRETURNID = ?"),
                          {apReturnID});
            for (; !q.Eof(); q.Next())
                numbers.emplace_back(q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsCurrency(),
                                     q.Fields(3).AsInteger());
            q.Close();
            for (const auto& [snID, serial, quantity, kind] : numbers) {
                CheckSNDeletable(q, snID, serial, quantity);
                // The quantity is signed, so subtracting it gives the stock left once the row is
                // gone. A number bought (+1) and sent back (-1) stands at 0, and 0 - (-1) = 1
                // passes; received again it stands at 1, and 1 - (-1) = 2 is refused. Type 2 is
                // exempt from this upper bound.
                const Currency stock = SelectCurrency(
                    q, QStringLiteral("select coalesce(sum(QUANTITY * SNSIGN), 0) from SNHISTORY where SNID = ?"), {snID});
                if (kind != 2 && stock - quantity > Currency(1))
                    throw Exception(Format(STR_CANNOTDELETESNDETAIL.Text(), {serial}));
            }
        };
        deletion.PostItems = [&](TIBSQL& q, TItemList& items) {
            FItemPoster.PostReturn(q, apReturnID, date, warehouseID, Currency(1), items,
                                   TAPInvoice::GetCompanyReserved3(q).trimmed().toUpper());
        };
        // A return without invoice takes its own invoice along and that gets a history entry too;
        // a return against an existing invoice leaves it in place and has its owing worked out
        // anew.
        deletion.After = [&](TIBSQL& q) {
            if (withoutPI && invoiceID > 0) {
                TItemList withdrawn;
                FInvoicePoster.DeleteInvoice(q, invoiceID, FUserID, withdrawn);
                AddDeleteHistory(q, 80, invoiceBranchID, invoiceFormNo, FUserID, invoiceTransactionID);
            } else if (invoiceID > 0) {
                RecalculateAPInvoiceOwing(q, invoiceID);
            }
        };
        return DeleteStoredReturn(q, apReturnID, stored, deletion);
    }, AutoCommit);
    // When the caller commits for itself, FRows keeps the deleted row until the caller has the
    // list read again.
    if (deleted && AutoCommit)
        ApplyFilter();
    return deleted;
}

// The filter in force at the last reading decides what goes into the file. Returns that are not
// taxable are passed over without being named in the result.
QStringList TdmDebitMemos::ExportEFaktur(const QString& fileName)
{
    StartTransactionIfIdle(*FTransaction);
    std::vector<TReturnTaxRow> taxable;
    // The tax row is filled by position, and several neighbours share a type, so a changed field
    // order would still compile and put values in the wrong place.
    for (const Row& r : FRows)
        if (r.IsTaxable)
            taxable.push_back({r.APReturnID, r.VendorID, r.DMNo, r.InvoiceNo, r.InvTaxNo1, r.InvTaxNo2, r.InvoiceTaxDate,
                               r.TaxNo, r.TaxDate, r.FiscalRate, r.RoundedTax1Amount, r.RoundedTax2Amount, r.Tax1Rate});
    QStringList leftOut;
    TaxUnit::WriteTaxFile(fileName, ReturnTaxFileRows(*FSQL, QStringLiteral("select DPPTAX1, DPPTAX2 from GETDPPPR(?)"),
                                                      taxable, [] { return std::make_unique<TaxUnit::TExportTaxInReturn>(); },
                                                      leftOut));
    return leftOut;
}
