/*
 * Loads a filtered list of cheques from APCHEQ into FRows, keeps it current through database
 * events, and deletes or exports cheques from it. The filter fields take effect at the next
 * RefreshList, which ConnectDatabase calls once the session is open. DeleteCheque and ExportPPh23
 * both start from FRows, so the filters last applied also decide which cheques they can reach. The
 * list query and the export share FSQL and FTransaction, so one result must be finished before the
 * next is opened.
 */
#include "purchase/APChequesDM.h"

#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "purchase/APChequeDM.h"
#include "purchase/PaymentText.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/InputTaxExport.h"

#include <QtCore/QDate>
#include <QtCore/QVariant>

using namespace ProjectResourceString;

namespace {

// These three readers turn a null column into zero or an empty date, so a caller cannot tell null
// from a stored zero.
Currency ChequesCur(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? Currency() : q.Fields(i).AsCurrency(); }
int ChequesInt(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
TDateTime ChequesDate(TIBSQL& q, int i) { return q.Fields(i).IsNull() ? TDateTime() : q.Fields(i).AsDateTime(); }

} // namespace

TdmAPCheques::TdmAPCheques(QObject* owner, TIBDatabase* database, int userID, TIBTransaction* transaction)
    : TDocumentSession(owner, userID, transaction, database)
{
    ResetFilters();
}

TdmAPCheques::~TdmAPCheques()
{
    // The alert handler captures this object, so the registration is withdrawn before the members
    // go away.
    if (FEvents && FEvents->Registered())
        FEvents->UnRegisterEvents();
}

// Sets both date ranges from the first of the current month up to today: on 17 May they run from 1
// May to 17 May. Only the payment range is switched on. FRows does not change until RefreshList
// runs.
void TdmAPCheques::ResetFilters()
{
    const QDate today = QDate::currentDate();
    PaymentDateFrom = ChequeDateFrom = EncodeDate(today.year(), today.month(), 1);
    PaymentDateTo = ChequeDateTo = EncodeDate(today.year(), today.month(), today.day());
    UsePaymentDate = true;
    UseChequeDate = false;
    // RefreshList applies an ID only when it is above zero, so -1 means no restriction.
    CurrencyID = VendorID = -1;
    NotVoidOnly = VoidOnly = false;
}

void TdmAPCheques::ConnectDatabase()
{
    ConnectSession();
    // The FEvents test keeps a second connect from creating another listener. The handler is set
    // before registration, so the first alert already finds it.
    if (IsRegisterEvent && !FEvents) {
        FEvents = new TIBEvents(this);
        FEvents->SetDatabase(FDatabase);
        FEvents->SetEvents({QStringLiteral("AP_CHEQUE")});
        FEvents->OnEventAlert = [this](TIBEvents*, const QString& name, int, bool&) { EventAlert(name); };
        FEvents->RegisterEvents();
    }
    RefreshList();
}

void TdmAPCheques::EventAlert(const QString& eventName)
{
    if (eventName != QLatin1String("AP_CHEQUE"))
        return;
    // A listener on OnStale takes over the reaction: the rows stay as they were and OnRefresh is
    // not called, so that listener has to see to the reload.
    if (OnStale) {
        OnStale();
        return;
    }
    RefreshList();
    if (OnRefresh)
        OnRefresh();
}

void TdmAPCheques::SetShowReconciled(bool all)
{
    FShowReconciled = all;
    RefreshList();
}

void TdmAPCheques::RefreshList()
{
    // What other users committed shows: the list reads in a transaction of its own moment.
    if (FOwnTransaction && FTransaction->InTransaction())
        FTransaction->Commit();
    // With a borrowed transaction nothing is committed above, and the list is read inside whatever
    // the lender has already begun.
    StartTransactionIfIdle(*FTransaction);
    TIBSQL& q = *FSQL;
    // Both variants begin with a complete condition, so each filter below can simply append its
    // own "and". The values must be appended in the same order as their question marks, since they
    // are matched by position.
    QString where = FShowReconciled ? QStringLiteral("where 1 = 1")
                                    : QStringLiteral("where (C.RECONCILED <> 1 or C.RECONCILED is null)");
    QVariantList values;
    if (VendorID > 0) {
        where += QStringLiteral(" and C.VENDORID = ?");
        values << VendorID;
    }
    // The currency is the vendor's, not the cheque's. A cheque with no PERSONDATA row has a null
    // here and drops out while this filter is on.
    if (CurrencyID > 0) {
        where += QStringLiteral(" and V.CURRENCYID = ?");
        values << CurrencyID;
    }
    // Both end dates are included, and cheques with a null payment date are left out.
    if (UsePaymentDate) {
        where += QStringLiteral(" and C.PAYMENTDATE between ? and ?");
        values << QVariant::fromValue(PaymentDateFrom) << QVariant::fromValue(PaymentDateTo);
    }
    if (VoidOnly || NotVoidOnly) {
        where += QStringLiteral(" and coalesce(C.VOID, 0) = ?");
        // VoidOnly wins if both flags are set. A null VOID counts as 0, so such cheques appear
        // under NotVoidOnly.
        values << (VoidOnly ? 1 : 0);
    }
    if (UseChequeDate) {
        where += QStringLiteral(" and C.CHEQUEDATE between ? and ?");
        values << QVariant::fromValue(ChequeDateFrom) << QVariant::fromValue(ChequeDateTo);
    }
    // The rows below are read by column position, so a column added or moved here means
    // renumbering the Fields indexes. OrderBy is pasted in as text and must hold a valid,
    // non-empty SQL sort list.
    ExecSQLValues(q, QStringLiteral("select C.CHEQUEID, C.SEQUENCENO, C.CHEQUENO, C.BANKACCNT, G.ACCOUNTNAME, C.VENDORID, "
                                    "V.PERSONNO, V.NAME, V.CURRENCYID, C.CHEQUEDATE, C.PAYMENTDATE, C.CHEQUEAMOUNT, "
                                    "(select sum(D.DISCOUNT) from APINVCHQ D where D.CHEQUEID = C.CHEQUEID), "
                                    "coalesce(C.RECONCILED, 0), coalesce(C.VOID, 0), coalesce(C.FISCALPMT, 0), "
                                    "C.DESCRIPTION, C.TRANSACTIONID, C.BRANCHCODEID, V.EMAIL, V.PHONE, C.GLYEAR, C.GLPERIOD, "
                                    "coalesce(C.POSTED, 0), C.RATE, C.GLHISTID, C.IMPORTEDTRANSACTIONID from APCHEQ C left join PERSONDATA V "
                                    "on V.ID = C.VENDORID left join GLACCNT G on G.GLACCOUNT = C.BANKACCNT %1 order by %2")
                         .arg(where, OrderBy),
                  values);
    // Rows are gathered locally and moved into FRows only after the last fetch, so an exception
    // midway leaves the previous list intact.
    std::vector<Row> rows;
    for (; !q.Eof(); q.Next()) {
        Row r;
        r.ChequeID = ChequesInt(q, 0);
        r.SequenceNo = q.Fields(1).AsString();
        r.ChequeNo = q.Fields(2).AsString();
        r.BankAccount = q.Fields(3).AsString();
        r.BankName = q.Fields(4).AsString();
        r.VendorID = ChequesInt(q, 5);
        r.VendorNo = q.Fields(6).AsString();
        r.VendorName = q.Fields(7).AsString();
        r.CurrencyID = ChequesInt(q, 8);
        r.ChequeDate = ChequesDate(q, 9);
        r.PaymentDate = ChequesDate(q, 10);
        r.ChequeAmount = ChequesCur(q, 11);
        // The sum is null for a cheque without APINVCHQ lines and becomes zero here.
        r.DiscTakenAmount = ChequesCur(q, 12);
        r.Reconciled = ChequesInt(q, 13) == 1;
        r.Void = ChequesInt(q, 14) == 1;
        r.FiscalPayment = ChequesInt(q, 15) == 1;
        r.Description = q.Fields(16).AsString();
        r.TransactionID = ChequesInt(q, 17);
        r.BranchCodeID = ChequesInt(q, 18);
        r.Email = q.Fields(19).AsString();
        r.Phone = q.Fields(20).AsString();
        r.GLYear = ChequesInt(q, 21);
        r.GLPeriod = ChequesInt(q, 22);
        r.Posted = ChequesInt(q, 23) == 1;
        r.Rate = ChequesCur(q, 24);
        r.GLHistID = ChequesInt(q, 25);
        r.ImportedTransactionID = ChequesInt(q, 26);
        rows.push_back(std::move(r));
    }
    q.Close();
    FRows = std::move(rows);
}

// Returns false only when the cheque is not in the current list, even if it exists in the
// database; other failures surface as exceptions.
bool TdmAPCheques::DeleteCheque(int chequeID)
{
    bool listed = false;
    for (const Row& r : FRows)
        listed = listed || r.ChequeID == chequeID;
    if (!listed)
        return false;
    // The payment's module deletes it whole in the list's transaction (one commit, or nothing).
    DeleteInSession(QStringLiteral("select 1 from USERS where USERID = ? and MAKEPAYMENTD = 1"),
                    MSG_NOTALLOW_DELETE.Text(), [&](TIBSQL&) {
        try {
            TdmAPCheque dm(nullptr, FDatabase, FTransaction, chequeID, FUserID);
            dm.ConnectDatabase();
            dm.DeleteCheque();
        } catch (const Exception& e) {
            // Database errors are recognised by fragments of their message text and replaced with
            // readable ones; anything unrecognised is rethrown unchanged.
            const QString text = e.Message();
            if (text.contains(QLatin1String("lock conflict"), Qt::CaseInsensitive))
                throw Exception(MSG_CANNOT_LOCKED.Text());
            if (text.contains(QLatin1String("DPUSED_MORE_THAN_DP")))
                for (const Row& r : FRows)
                    if (r.ChequeID == chequeID)
                        throw Exception(Format(PaymentText::SETTLEMENT_USED.Text(), {r.SequenceNo}));
            if (text.contains(QLatin1String("DP_MORE_THAN_POAMOUNT")))
                throw Exception(Format(MSG_PO_TOTAL_DP_OVER.Text(), {STR_PO.Text()}));
            throw;
        }
        return true;
    }, true, [this] { RefreshList(); });
    RefreshList();
    return true;
}

// Writes one header line, then a line for each invoice payment with a non-zero PPH23AMOUNT on the
// listed cheques. With no such payments the header alone is written.
void TdmAPCheques::ExportPPh23(const QString& fileName)
{
    StartTransactionIfIdle(*FTransaction);
    TaxUnit::TExportPPh23 header;
    header.SetSeparator(QStringLiteral(";"));
    QStringList lines{header.GetHeader()};
    TIBSQL& q = *FSQL;
    for (const Row& r : FRows) {
        // The left join on 1 = 1 keeps the payment line even when GETINVOICETAXAMOUNT_AP yields no
        // row; the base is then zero.
        ExecSQLValues(q, QStringLiteral("select c.PPH23AMOUNT, c.PPH23NUMBER, c.PPH23RATE, c.PPH23TYPE, c.PPH23FISCALRATE, "
                                        "p.NAME, p.TAX1EXEMPTIONNO, p.TAXADDRESS1, p.TAXADDRESS2, coalesce(u.EXCHANGERATETYPE, 0), "
                                        "coalesce(b.INVOICEBEFORETAX, 0) from APINVCHQ c join APINV a on a.APINVOICEID = c.APINVOICEID "
                                        "join PERSONDATA p on p.ID = a.VENDORID left join CURRENCY u on u.CURRENCYID = "
                                        "p.CURRENCYID left join GETINVOICETAXAMOUNT_AP(c.APINVOICEID) b on 1 = 1 where c.CHEQUEID = ? and coalesce(c.PPH23AMOUNT, 0) <> 0 "
                                        "order by c.SEQ"),
                      {r.ChequeID});
        for (; !q.Eof(); q.Next()) {
            TaxUnit::TExportPPh23 row;
            row.SetSeparator(QStringLiteral(";"));
            row.SetSlipNumber(q.Fields(1).AsString());
            // The date is the cheque's own, even when the list was selected by payment date.
            row.SetTaxDate(r.ChequeDate);
            row.SetTaxID(q.Fields(6).AsString());
            row.SetPersonName(q.Fields(5).AsString());
            row.SetAddress(q.Fields(7).AsString(), q.Fields(8).AsString());
            // In the home currency at the rate the withholding was made at.
            Currency rate = ChequesCur(q, 4);
            // A missing or zero rate counts as 1, which leaves amounts unchanged and avoids
            // dividing by zero below.
            if (rate.Raw() == 0)
                rate = Currency(1);
            const Currency before = ChequesCur(q, 10), withheld = ChequesCur(q, 0);
            // EXCHANGERATETYPE picks the direction of conversion. With an amount of 1000 and a
            // rate of 4, a non-zero type gives 1000 / 4 = 250, while zero or null gives 1000 * 4 =
            // 4000.
            const bool inverse = ChequesInt(q, 9) != 0;
            const Currency base = inverse ? before / rate : before * rate;
            const Currency tax = inverse ? withheld / rate : withheld * rate;
            row.SetTaxBase(base, Currency());
            row.SetTaxAmount(tax);
            row.SetRate(ChequesCur(q, 2));
            const int type = ChequesInt(q, 3);
            // A null type also arrives as 0, so both are exported as 6; other values pass through.
            row.SetIncomeType(type == 0 ? 6 : type);
            if (const QString text = row.GetRow(); !text.isEmpty())
                lines << text;
        }
        q.Close();
    }
    // The file is written once, after all cheques are read, so a failing query ends the export
    // before this call.
    TaxUnit::WriteTaxFile(fileName, lines);
}
