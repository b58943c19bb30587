/*
 * Shows the receipts and invoices that a purchase order went on to, in one window that is used
 * again while it stays open. ShowHistory finds or creates the window and has Load read the user's
 * rights and the rows before it is brought up. Load fills FRows and the grid in the same order,
 * and OpenRow uses the grid row as an index into FRows, so the two must stay in step. OpenRow then
 * checks the rights Load stored and hands the invoice to OpenInvoice.
 */
#include "purchase/POHistoryForm.h"

#include "ui/ProceededByWindow.h"

#include "core/DocumentStatements.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QPointer>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>

namespace {
// QPointer turns null by itself when the window is deleted, so a closed window leaves no dangling
// pointer.
QPointer<TfrmPOHistory> TheHistoryWindow;
}

TfrmPOHistory::TfrmPOHistory(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmPOHistory"));
    setWindowTitle(QStringLiteral("Proceeded By"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    DBGrid1 = NewProceededByGrid(this, LanguageForm1);
    FormProperty = TNvFormProperty::NewForDialog(this);
    // The default way to open a row; OpenRow tests the callback before it calls it. Parameters are
    // cleared first so that none set for an earlier page go along with this ID. Without a registry
    // nothing opens.
    OpenInvoice = [](int apInvoiceID, bool posted) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(apInvoiceID));
        registry->ShowPage(posted ? QStringLiteral("TShowPage_PurchaseInvoice") : QStringLiteral("TShowPage_ReceiptItem"));
    };
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenRow(row); });
    AfterConstruction();
}

// Uses FormProperty, so the constructor must create that before it calls AfterConstruction.
void TfrmPOHistory::FormCreate(QObject* sender)
{
    TAnchestorForm::FormCreate(sender);
    ApplySkin();
    FormProperty->ApplyPreferredFont(logicalDpiY());
}

TfrmPOHistory::~TfrmPOHistory() { LanguageForm1->ReleaseLanguage(); }

QString TfrmPOHistory::SourceText(bool posted) const
{
    return posted ? LanguageForm1->LanguageText(QStringLiteral("SourcePurchase"), QStringLiteral("Purchase"))
                  : LanguageForm1->LanguageText(QStringLiteral("SourceReceipt"), QStringLiteral("Receive Inv."));
}

TfrmPOHistory* TfrmPOHistory::ShowHistory(TIBDatabase* database, const QString& poNumber, int poID, int itemSeq,
                                          int userID)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmPOHistory* form = TheHistoryWindow;
    // A window closed a moment ago is on its way out: a new one takes its place.
    if (form && !form->isVisible())
        form = nullptr;
    try {
        if (!form) {
            form = new TfrmPOHistory(nullptr);
            form->setAttribute(Qt::WA_DeleteOnClose);
            TheHistoryWindow = form;
        }
        form->Load(database, poNumber, poID, itemSeq, userID);
    } catch (...) {
        // Override cursors stack, so the one set above needs its own restore on this path too, or
        // the wait cursor would stay after the error.
        QApplication::restoreOverrideCursor();
        throw;
    }
    ShowProceededByWindow(form);
    QApplication::restoreOverrideCursor();
    return form;
}

void TfrmPOHistory::Load(TIBDatabase* database, const QString& poNumber, int poID, int itemSeq, int userID)
{
    TIBTransaction t;
    t.SetDefaultDatabase(database);
    SetReadCommitted(t);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(&t);
    ExecSQLValues(q, QStringLiteral("select PURCHASEE, PURCHASER, RECEIVEITEME, RECEIVEITEMR from USERS where USERID = ?"),
                  {userID});
    // A right counts when its column is exactly 1; null, another value or a missing user row means
    // no. With PURCHASEE 0 and PURCHASER 1, posted invoices may be opened, since either column of
    // a pair is enough.
    const auto flag = [&](int i) { return !q.Eof() && !q.Fields(i).IsNull() && q.Fields(i).AsInteger() == 1; };
    FAllowPurchaseOpen = flag(0) || flag(1);
    FAllowReceiptOpen = flag(2) || flag(3);
    q.Close();
    // The procedure takes the item sequence first and the order's ID second, the reverse of Load's
    // own parameters.
    ExecSQLValues(q, QStringLiteral("select APINVOICEID, INVOICEDATE, INVOICENO, INVOICEAMOUNT, POSTED, ITEMNO, QTYUSED from "
                                    "PO_PROCEEDEDBY(?, ?) order by INVOICEDATE, APINVOICEID, INVOICENO"),
                  {itemSeq, poID});
    // Cleared after the query has run, so a query that fails leaves the earlier rows in place.
    FRows.clear();
    for (; !q.Eof(); q.Next()) {
        Row r;
        // A null ID becomes 0, which OpenRow treats as a row with nothing to open.
        r.APInvoiceID = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
        r.InvoiceDate = q.Fields(1).IsNull() ? TDateTime() : q.Fields(1).AsDateTime();
        r.InvoiceNo = q.Fields(2).AsString();
        r.InvoiceAmount = q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency();
        r.Posted = !q.Fields(4).IsNull() && q.Fields(4).AsInteger() != 0;
        r.ItemNo = q.Fields(5).AsString();
        r.QtyUsed = q.Fields(6).IsNull() ? Currency() : q.Fields(6).AsCurrency();
        FRows.push_back(r);
    }
    q.Close();
    t.Commit();
    QList<TProceededByRow> shown;
    for (const Row& r : FRows)
        shown.append({r.InvoiceDate, r.InvoiceNo, SourceText(r.Posted), r.InvoiceAmount, r.QtyUsed});
    FillProceededByGrid(DBGrid1, shown);
    const QString format =
        LanguageForm1->LanguageText(QStringLiteral("CaptionFormat"), QStringLiteral("Purchase Order No.%s Proceeded By"));
    // The item number comes from the first row and goes into the same %s as the order number:
    // PO-17 with item A-100 gives PO-17 "A-100". Without rows or an item number the order number
    // stands alone.
    const QString item = FRows.empty() || FRows.front().ItemNo.isEmpty()
                             ? QString()
                             : QStringLiteral(" \"") + FRows.front().ItemNo + QLatin1Char('"');
    setWindowTitle(Format(format, {poNumber + item}));
}

void TfrmPOHistory::OpenRow(int row)
{
    // A row outside the list or without an invoice ID is passed over silently, unlike a missing
    // right, which is reported.
    if (row < 0 || row >= int(FRows.size()) || FRows[size_t(row)].APInvoiceID <= 0)
        return;
    const Row& r = FRows[size_t(row)];
    // The right depends on the row: a posted one needs the purchase right, an unposted one the
    // receipt right. A user with just the receipt right can open the unposted rows of the same
    // list.
    if ((r.Posted && !FAllowPurchaseOpen) || (!r.Posted && !FAllowReceiptOpen)) {
        MessageDlg(ProjectResourceString::MSG_CANNOT_EDIT.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (OpenInvoice)
        OpenInvoice(r.APInvoiceID, r.Posted);
}
