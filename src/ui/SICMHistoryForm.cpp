/*
 * Runs a statement supplied by the caller and shows its records in a reusable pop-up whose caption
 * and columns depend on the kind of history. ShowHistory checks the kind, stores everything the
 * query needs and calls Reload, which reads the rows and then adapts the headings. PageOfRow uses
 * the stored kind to find a user right and a page in one table, and checks that right in the
 * database before it names the page.
 */
#include "ui/SICMHistoryForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>

namespace {
// The edit right and the page of each kind.
struct TKindOfHistory {
    // Name of a column in USERS; PageOfRow puts it into the statement as text, because a column
    // name cannot be bound as a parameter.
    const char* Right;
    const char* Page;
};
// The position is the kind minus one: kind 3 reads entry 2, the right SALESE and the sales invoice
// page. The order must stay in step with the kind numbers tested in SetCaptionOfKind.
const TKindOfHistory historyKinds[6] = {
    {"CME", "TShowPage_SalesReturn"},       {"DME", "TShowPage_PurchaseReturn"},
    {"SALESE", "TShowPage_SalesInvoice"},   {"MATINUSEDE", "TShowPage_MatInUsed"},
    {"MRE", "TShowPage_MaterialRelease"},   {"FGE", "TShowPage_ProductResult"},
};
} // namespace

TfrmSICMHistory::TfrmSICMHistory()
    : THistoryPopup("frmSICMHistory",
                    {{"INVOICEDATE", "Date", false}, {"INVOICENO", "Invoice No.", false}, {"INVOICEAMOUNT", "Invoice Amount", true}},
                    305, 115)
{
    setObjectName(QStringLiteral("frmSICMHistory"));
}

TfrmSICMHistory* TfrmSICMHistory::ShowHistory(int kind, const QString& documentNo, int userID, TIBDatabase* database,
                                              TIBTransaction* transaction, const QString& sql, const QVariantList& values)
{
    // This check comes before the window is touched, so a bad kind leaves an open history as it
    // was. It also keeps the index into historyKinds within 0 to 5.
    if (kind < 1 || kind > 6)
        throw Exception(QStringLiteral("History kind %1 is unknown").arg(kind));
    THourGlass wait;
    TfrmSICMHistory* form = Find<TfrmSICMHistory>("frmSICMHistory");
    if (!form)
        form = new TfrmSICMHistory();
    form->FKind = kind;
    form->FDocumentNo = documentNo;
    form->FUserID = userID;
    form->FDatabase = database;
    form->FTransaction = transaction;
    form->FSQL = sql;
    form->FValues = values;
    form->Reload();
    form->ShowAtTopRight();
    return form;
}

void TfrmSICMHistory::Reload()
{
    // Without a database or a statement the rows and the caption stay as they are.
    if (!FDatabase || FSQL.isEmpty())
        return;
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
    ExecSQLValues(q, FSQL, FValues);
    QList<QStringList> rows;
    QList<int> ids;
    const TFormatSettings& fs = FormatSettings();
    for (; !q.Eof(); q.Next()) {
        const TIBSQLField& date = q.FieldByName(QStringLiteral("INVOICEDATE"));
        const TIBSQLField& amount = q.FieldByName(QStringLiteral("INVOICEAMOUNT"));
        rows << QStringList{date.IsNull() ? QString() : FormatDateTime(fs.ShortDateFormat, date.AsDateTime()),
                            q.FieldByName(QStringLiteral("INVOICENO")).AsString(),
                            amount.IsNull() ? QString() : FormatCurrUnits(QStringLiteral("#,##0.####"), amount.AsCurrency().Raw(), fs)};
        // The ID is looked up by this one column name for all six kinds, so a statement for
        // releases or results must use the same alias.
        const TIBSQLField& id = q.FieldByName(QStringLiteral("ARREFUNDID"));
        ids << (id.IsNull() ? 0 : id.AsInteger());
    }
    q.Close();
    SetRows(rows, ids);
    // The window may have shown another kind before, so the caption and headings are set again
    // after each read.
    SetCaptionOfKind();
}

void TfrmSICMHistory::SetCaptionOfKind()
{
    // Releases and results are numbered as what they are and carry no amount.
    const bool production = FKind == 5 || FKind == 6;
    if (QTableWidgetItem* number = DBGrid1->horizontalHeaderItem(1))
        number->setText(FKind == 5   ? Text("ReleaseNo", "Release No.")
                        : FKind == 6 ? Text("ResultNo", "Result No")
                                     : Text("DBGrid1.INVOICENO", "Invoice No."));
    // The flag is passed for both outcomes: going from kind 5 to kind 1 in the same window brings
    // the amount column back.
    DBGrid1->setColumnHidden(2, production);
    const QString no = FDocumentNo;
    switch (FKind) {
    case 3:
        SetCaption(Text("BillReceived", "Bill Received") + QStringLiteral(" - ") + Text("ProjectNo", "Project No") + QLatin1Char(' ') + no);
        break;
    case 4:
        SetCaption(Text("MaterialInUsed", "Material In Used") + QStringLiteral(" - ") + Text("ProjectNo", "Project No") +
                   QLatin1Char(' ') + no);
        break;
    case 5:
        SetCaption(Text("MaterialRelease", "Material Release") + QStringLiteral(" - ") + Text("Job", "Job") + QLatin1Char(' ') + no);
        break;
    case 6:
        SetCaption(Text("ProductResult", "Product Result") + QStringLiteral(" - ") + Text("Job", "Job") + QLatin1Char(' ') + no);
        break;
    // Kinds 1 and 2 share this caption, as both list returns of an invoice.
    default:
        SetCaption(Format(Text("ReturnsOf", "Return(s) of Invoice No.%s"), {no}));
    }
}

// The row does not matter here, because all rows of one history are of the same kind and open on
// the same page.
QString TfrmSICMHistory::PageOfRow(int)
{
    const TKindOfHistory& k = historyKinds[FKind - 1];
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransaction);
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
    // The column is one of the program's own right names, never outside text.
    const bool may = SelectInteger(q, QStringLiteral("select coalesce(%1, 0) from USERS where USERID = ?").arg(QLatin1String(k.Right)),
                                   {FUserID}) == 1;
    // A null right counts as 0 through the coalesce, and just the value 1 grants access. The right
    // is read at each call, so a change visible to the transaction takes effect while the window
    // stays open. A refusal is raised as an exception, so no page name is returned.
    if (!may)
        throw Exception(ProjectResourceString::MSG_CANNOT_EDIT.Text());
    return QLatin1String(k.Page);
}
