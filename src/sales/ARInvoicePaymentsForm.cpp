/*
 * Shows the payments of one invoice as rows of text in a pop-up. ShowPayments reuses an open
 * window or makes one, sets its source, then has Load query SI_PAYMENT and hand the formatted rows
 * to the base class. Load can also run alone to switch invoices, and then the source set earlier
 * still decides the caption.
 */
#include "sales/ARInvoicePaymentsForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

TfrmARInvoicePayments::TfrmARInvoicePayments()
    : THistoryPopup("frmARInvoicePayments",
                    {{"CHEQUENO", "Cheque no.", false},
                     {"PAYMENTDATE", "Date", false},
                     {"PAYMENTAMOUNT", "Payment/Credit Used", true},
                     {"CHEQUEAMOUNT", "Cheque Total", true},
                     {"DISCTAKENAMOUNT", "Discount Amount", true}},
                    560, 115)
{
    setObjectName(QStringLiteral("frmARInvoicePayments"));
    SetCaption(Text("Caption", "Payment(s)"));
}

TfrmARInvoicePayments* TfrmARInvoicePayments::ShowPayments(int source, TIBDatabase* database, TIBTransaction* transaction,
                                                           int arInvoiceID, const QString& invoiceNo)
{
    THourGlass wait;
    TfrmARInvoicePayments* form = Find<TfrmARInvoicePayments>("frmARInvoicePayments");
    if (!form)
        form = new TfrmARInvoicePayments();
    // Set before Load, which reads it to choose the caption.
    form->FSource = source;
    form->Load(database, transaction, arInvoiceID, invoiceNo);
    form->ShowAtTopRight();
    return form;
}

void TfrmARInvoicePayments::Load(TIBDatabase* database, TIBTransaction* transaction, int arInvoiceID, const QString& invoiceNo)
{
    FInvoiceID = arInvoiceID;
    FInvoiceNo = invoiceNo;
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    // A transaction already running is joined; Load ends neither that one nor one it starts.
    if (transaction && !transaction->InTransaction())
        transaction->StartTransaction();
    // PaymentID comes last so that payments sharing a date and cheque number keep a fixed order.
    ExecSQLValues(q, QStringLiteral("Select * from SI_PAYMENT(?) order by PaymentDate, chequeNo, PaymentID"), {arInvoiceID});
    const TFormatSettings& fs = FormatSettings();
    // A null amount gives an empty cell, while a stored zero shows as 0.
    const auto money = [&](const char* f) {
        const TIBSQLField& v = q.FieldByName(QLatin1String(f));
        return v.IsNull() ? QString() : FormatCurrUnits(QStringLiteral("#,##0.####"), v.AsCurrency().Raw(), fs);
    };
    QList<QStringList> rows;
    QList<int> ids;
    // Each record adds one entry to both lists, so an id has the same index as its row; a null id
    // becomes 0 to keep them aligned.
    for (; !q.Eof(); q.Next()) {
        const TIBSQLField& date = q.FieldByName(QStringLiteral("PAYMENTDATE"));
        rows << QStringList{q.FieldByName(QStringLiteral("CHEQUENO")).AsString(),
                            date.IsNull() ? QString() : FormatDateTime(fs.ShortDateFormat, date.AsDateTime()),
                            money("PAYMENTAMOUNT"), money("CHEQUEAMOUNT"), money("DISCTAKENAMOUNT")};
        const TIBSQLField& id = q.FieldByName(QStringLiteral("PAYMENTID"));
        ids << (id.IsNull() ? 0 : id.AsInteger());
    }
    q.Close();
    SetRows(rows, ids);
    if (FSource == 1)
        SetCaption(Format(Text("CaptionFormat", "Payment(s) for Invoice %s"), {invoiceNo}));
}

// The row is ignored because all rows open the same page.
QString TfrmARInvoicePayments::PageOfRow(int) { return QStringLiteral("TShowPage_CustReceipt"); }
