/*
 * Shows which documents took quantity from a quotation, in a pop-up that is found by name and
 * reused when it is already open. ShowHistory stores its arguments in the window and calls Reload,
 * so a later Reload can repeat the same query without them. Reload fills the grid, the row IDs and
 * FSources in step, and PageOfRow later uses FSources to pick the page for a row.
 */
#include "ui/QuoteHistoryForm.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

TfrmQuoteHistory::TfrmQuoteHistory()
    : THistoryPopup("frmQuoteHistory",
                    {{"SOURCENAME", "Source", false},
                     {"INVOICEDATE", "Date", false},
                     {"INVOICENO", "Invoice No.", false},
                     {"QTYUSED", "Qty Used", true}},
                    455, 118)
{
    setObjectName(QStringLiteral("frmQuoteHistory"));
    SetCaption(Text("Caption", "Proceeded By"));
}

TfrmQuoteHistory* TfrmQuoteHistory::ShowHistory(TIBDatabase* database, TIBTransaction* transaction, const QString& quoteNo,
                                                int quoteID, int itemSeq, const QString& itemNo)
{
    THourGlass wait;
    TfrmQuoteHistory* form = Find<TfrmQuoteHistory>("frmQuoteHistory");
    if (!form)
        form = new TfrmQuoteHistory();
    form->FDatabase = database;
    form->FTransaction = transaction;
    form->FQuoteNo = quoteNo;
    form->FQuoteID = quoteID;
    form->FItemSeq = itemSeq;
    form->FItemNo = itemNo;
    form->Reload();
    form->ShowAtTopRight();
    return form;
}

void TfrmQuoteHistory::Reload()
{
    // The window that asked may have closed since, taking its transaction with it.
    if (!FDatabase || !FTransaction)
        return;
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    // A transaction is started only when the caller's is idle. Reload neither commits nor rolls
    // back, so ending it stays with the owner of the transaction.
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
    ExecSQLValues(q, QStringLiteral("SELECT * FROM QUOTE_HISTORY(?, ?) order by INVOICEDATE, INVOICEID, INVOICENO"),
                  {FQuoteID, FItemSeq});
    const TFormatSettings& fs = FormatSettings();
    QList<QStringList> rows;
    QList<int> ids;
    // FSources is emptied here and gets one entry per record, in the same order as rows and ids. A
    // record skipped in one list but not in the others would make a row open the wrong kind of
    // page.
    FSources.clear();
    for (; !q.Eof(); q.Next()) {
        // A null source becomes 0, which gives the row an empty source name and, in PageOfRow, no
        // page.
        const int source = q.FieldByName(QStringLiteral("SOURCE")).IsNull() ? 0 : q.FieldByName(QStringLiteral("SOURCE")).AsInteger();
        const QString name = source == 1   ? Text("SourceSO", "Sales Order")
                             : source == 2 ? Text("SourceDO", "Delivery Order")
                             : source == 3 ? Text("SourceSI", "Sales Invoice")
                                           : QString();
        const TIBSQLField& date = q.FieldByName(QStringLiteral("INVOICEDATE"));
        const TIBSQLField& qty = q.FieldByName(QStringLiteral("QTYUSED"));
        // A null date or quantity leaves its cell blank, so an unknown quantity is not mistaken
        // for zero.
        rows << QStringList{name, date.IsNull() ? QString() : FormatDateTime(fs.ShortDateFormat, date.AsDateTime()),
                            q.FieldByName(QStringLiteral("INVOICENO")).AsString(),
                            qty.IsNull() ? QString() : FormatCurrUnits(QStringLiteral("#,##0.####"), qty.AsCurrency().Raw(), fs)};
        const TIBSQLField& id = q.FieldByName(QStringLiteral("INVOICEID"));
        ids << (id.IsNull() ? 0 : id.AsInteger());
        FSources << source;
    }
    q.Close();
    SetRows(rows, ids);
    const QString format = Text("CaptionFormat", "Sales Quotation No.%s Proceeded By");
    // With quotation Q10 and item A1 the inserted text is Q10 "A1"; without an item number it is
    // just Q10.
    SetCaption(Format(format, {FQuoteNo + (FItemNo.isEmpty() ? QString() : QStringLiteral(" \"") + FItemNo + QLatin1Char('"'))}));
}

QString TfrmQuoteHistory::PageOfRow(int row)
{
    // RowSource answers 0 for a row outside the list, so such a row also ends in the default case
    // with an empty page name.
    switch (RowSource(row)) {
    case 1: return QStringLiteral("TShowPage_SalesOrder");
    case 2: return QStringLiteral("TShowPage_DeliveryOrder");
    case 3: return QStringLiteral("TShowPage_SalesInvoice");
    default: return QString();
    }
}
