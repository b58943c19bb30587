#include "purchase/APInvoiceChequesForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

TfrmAPInvoiceCheques::TfrmAPInvoiceCheques()
    : THistoryPopup("frmAPInvoiceCheques",
                    {{"CHEQUENO", "Cheque no.", false},
                     {"PAYMENTDATE", "Date", false},
                     {"PAYMENTAMOUNT", "Payment Amount", true},
                     {"CHEQUEAMOUNT", "Cheque Total", true},
                     {"DISCOUNT", "Discount", true}},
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
    form->FSource = source;
    form->Load(database, transaction, apInvoiceID, invoiceNo);
    form->ShowAtTopRight();
    return form;
}

void TfrmAPInvoiceCheques::Load(TIBDatabase* database, TIBTransaction* transaction, int apInvoiceID, const QString& invoiceNo)
{
    FInvoiceID = apInvoiceID;
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    if (transaction && !transaction->InTransaction())
        transaction->StartTransaction();
    ExecSQLValues(q,
                  QStringLiteral("select D.APINVOICEID, D.CHEQUEID, D.PAYMENTAMOUNT, C.CHEQUENO, C.PAYMENTDATE, "
                                 "C.CHEQUEAMOUNT, D.DISCOUNT from APINVCHQ D inner join APCHEQ C on C.CHEQUEID = D.CHEQUEID "
                                 "where D.APINVOICEID = ? order by C.CHEQUENO, C.PAYMENTDATE, D.CHEQUEID"),
                  {apInvoiceID});
    const TFormatSettings& fs = FormatSettings();
    const auto money = [&](const char* f) {
        const TIBSQLField& v = q.FieldByName(QLatin1String(f));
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
        ids << (id.IsNull() ? 0 : id.AsInteger());
    }
    q.Close();
    SetRows(rows, ids);
    if (FSource == 1)
        SetCaption(Format(Text("CaptionFormat", "Cheque(s) for Invoice %s"), {invoiceNo}));
}

QString TfrmAPInvoiceCheques::PageOfRow(int) { return QStringLiteral("TShowPage_VendorPayment"); }
