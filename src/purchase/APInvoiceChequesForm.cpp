/*
 * Shows the payments of one purchase invoice in a single reusable pop-up. ShowCheques finds or
 * makes the window, notes who asked and calls Load, which can also be called alone to move the
 * open window to another invoice. Load runs one grouped query, turns its rows into display texts
 * with a parallel list of payment IDs, and hands both to the base class.
 */
#include "purchase/APInvoiceChequesForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

// The order of these columns is the order in which Load must put the texts of a row.
TfrmAPInvoiceCheques::TfrmAPInvoiceCheques()
    : THistoryPopup("frmAPInvoiceCheques",
                    {{"CHEQUENO", "Cheque no.", false},
                     {"PAYMENTDATE", "Date", false},
                     {"PAYMENTAMOUNT", "Payment", true},
                     {"CHEQUEAMOUNT", "Cheque Total", true},
                     {"DISCOUNT", "Discount Amount", true}},
                    560, 115)
{
    setObjectName(QStringLiteral("frmAPInvoiceCheques"));
    SetCaption(Text("Caption", "Cheque(s)"));
}

TfrmAPInvoiceCheques* TfrmAPInvoiceCheques::ShowCheques(int source, TIBDatabase* database, TIBTransaction* transaction,
                                                       int apInvoiceID, const QString& invoiceNo)
{
    THourGlass wait;
    TfrmAPInvoiceCheques* form = Find<TfrmAPInvoiceCheques>("frmAPInvoiceCheques");
    if (!form)
        form = new TfrmAPInvoiceCheques();
    // Set before Load, which reads it to decide on the caption.
    form->FSource = source;
    form->Load(database, transaction, apInvoiceID, invoiceNo);
    form->ShowAtTopRight();
    return form;
}

void TfrmAPInvoiceCheques::Load(TIBDatabase* database, TIBTransaction* transaction, int apInvoiceID, const QString& invoiceNo)
{
    FInvoiceID = apInvoiceID;
    // Declared before the statement, so that it is destroyed after the statement that uses it. It
    // is set up only when the caller brings no transaction.
    TIBTransaction own;
    if (!transaction) {
        own.SetDefaultDatabase(database);
        own.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        transaction = &own;
    }
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    // A caller's transaction that is not running is started here and left running; only the local
    // one is committed below.
    if (!transaction->InTransaction())
        transaction->StartTransaction();
    // One row per payment (not voided) that paid some of the invoice; a payment paying the
    // invoice on two of its lines shows once with both parts.
    ExecSQLValues(q,
                  QStringLiteral("select a.CHEQUEID, a.CHEQUENO, a.PAYMENTDATE, sum(coalesce(d.PAYMENTAMOUNT, 0)) PAYMENTAMOUNT, "
                                 "a.CHEQUEAMOUNT, sum(coalesce(d.DISCOUNT, 0)) DISCOUNT from APINVCHQ d join APCHEQ a on "
                                 "a.CHEQUEID = d.CHEQUEID where d.APINVOICEID = ? and coalesce(a.VOID, 0) = 0 group by "
                                 "a.CHEQUEID, a.CHEQUENO, a.PAYMENTDATE, a.CHEQUEAMOUNT order by a.CHEQUENO, a.CHEQUEID"),
                  {apInvoiceID});
    const TFormatSettings& fs = FormatSettings();
    const auto money = [&](const char* f) {
        const TIBSQLField& v = q.FieldByName(QLatin1String(f));
        // A null amount shows as an empty cell and not as 0. The format drops trailing zeros, so
        // raw 12505000 shows as 1,250.5 with the usual separators.
        return v.IsNull() ? QString() : FormatCurrUnits(QStringLiteral("#,##0.####"), v.AsCurrency().Raw(), fs);
    };
    QList<QStringList> rows;
    QList<int> ids;
    for (; !q.Eof(); q.Next()) {
        const TIBSQLField& date = q.FieldByName(QStringLiteral("PAYMENTDATE"));
        rows << QStringList{q.FieldByName(QStringLiteral("CHEQUENO")).AsString(),
                            date.IsNull() ? QString() : FormatDateTime(fs.ShortDateFormat, date.AsDateTime()),
                            money("PAYMENTAMOUNT"), money("CHEQUEAMOUNT"), money("DISCOUNT")};
        const TIBSQLField& id = q.FieldByName(QStringLiteral("CHEQUEID"));
        // One ID is added for each row, 0 when there is none, so that both lists keep the same
        // index.
        ids << (id.IsNull() ? 0 : id.AsInteger());
    }
    q.Close();
    // The rows have been copied into texts by now, so ending the transaction loses nothing.
    if (transaction == &own)
        own.Commit();
    SetRows(rows, ids);
    if (FSource == 1)
        SetCaption(Format(Text("CaptionFormat", "Cheque(s) for Invoice %s"), {invoiceNo}));
}

// The row is ignored, because every row is a vendor payment and opens the same page.
QString TfrmAPInvoiceCheques::PageOfRow(int) { return QStringLiteral("TShowPage_VendorPayment"); }
