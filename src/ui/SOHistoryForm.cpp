/*
 * Lists the invoices and deliveries made from a sales order in one window that successive calls
 * share. ShowHistory finds or creates the window, records whether the clerk may open documents,
 * and has Load replace the rows and title. Load keeps the full records in FRows and passes a
 * reduced copy to the grid in the same order. A double click goes through OpenRow, which uses the
 * grid row as an index into FRows and hands the document to OpenInvoice.
 */
#include "ui/SOHistoryForm.h"

#include "ui/ProceededByWindow.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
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
// The QPointer turns null when the window is destroyed, so ShowHistory creates a new one after a
// close and never reaches a deleted form.
QPointer<TfrmSOHistory> TheSOHistoryWindow;
}

TfrmSOHistory::TfrmSOHistory(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmSOHistory"));
    setWindowTitle(QStringLiteral("Proceeded By"));
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    // The texts are loaded before the grid is built, since NewProceededByGrid is handed
    // LanguageForm1.
    LanguageForm1->LoadLanguage();
    DBGrid1 = NewProceededByGrid(this, LanguageForm1);
    OpenInvoice = [](int arInvoiceID, bool deliveryOrder) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        // Parameters left from an earlier page are cleared before the ID is set, and both steps
        // must come before ShowPage.
        registry->ClearParams();
        registry->SetIDText(QString::number(arInvoiceID));
        registry->ShowPage(deliveryOrder ? QStringLiteral("TShowPage_DeliveryOrder") : QStringLiteral("TShowPage_SalesInvoice"));
    };
    // A page that refuses the clerk (no right to the document's kind) or fails to open says so; the
    // pop-up stays.
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { RunGuarded([&] { OpenRow(row); }); });
    AfterConstruction();
}

// LanguageForm1 is a child object, which Qt deletes after this body has run, so it can still be
// used here.
TfrmSOHistory::~TfrmSOHistory() { LanguageForm1->ReleaseLanguage(); }

QString TfrmSOHistory::SourceText(int source) const
{
    // These numbers differ from those of the quotation history, where 1 is a sales order and 2 a
    // delivery order. A null source was read as 0 and shows as a sales invoice.
    switch (source) {
    case 1: return LanguageForm1->LanguageText(QStringLiteral("SourceDO"), QStringLiteral("Delivery Order"));
    case 2: return LanguageForm1->LanguageText(QStringLiteral("SourceDP"), QStringLiteral("Down Payment"));
    default: return LanguageForm1->LanguageText(QStringLiteral("SourceSI"), QStringLiteral("Sales Invoice"));
    }
}

TfrmSOHistory* TfrmSOHistory::ShowHistory(TIBDatabase* database, TIBTransaction* transaction, bool invoiceCreate,
                                          bool invoiceEdit, const QString& soNumber, int soID, int itemSeq,
                                          const QString& itemNo, int)
{
    // Qt stacks override cursors, so each one set needs its own restore: the catch block does it
    // when loading fails, the last lines when it succeeds.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TfrmSOHistory* form = TheSOHistoryWindow;
    try {
        if (!form) {
            form = new TfrmSOHistory(nullptr);
            // The window has no owner to delete it, so closing it must free it.
            form->setAttribute(Qt::WA_DeleteOnClose);
            TheSOHistoryWindow = form;
        }
        // Either right is enough, and the result applies to the whole list until the next call
        // sets it again.
        form->FMayOpen = invoiceCreate || invoiceEdit;
        form->Load(database, transaction, soNumber, soID, itemSeq, itemNo);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    ShowProceededByWindow(form);
    QApplication::restoreOverrideCursor();
    return form;
}

void TfrmSOHistory::Load(TIBDatabase* database, TIBTransaction* transaction, const QString& soNumber, int soID,
                         int itemSeq, const QString& itemNo)
{
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction);
    // The procedure takes the line first and the order second. The fields are read by position
    // below, so a change to the column list must be matched in the Fields indexes.
    ExecSQLValues(q, QStringLiteral("select ARINVOICEID, INVOICEDATE, INVOICENO, SOURCE, INVOICEAMOUNT, ITEMNO, QTYUSED "
                                    "from SO_PROCEEDEDBY(?, ?) order by INVOICEDATE, ARINVOICEID, INVOICENO"),
                  {itemSeq, soID});
    FRows.clear();
    for (; !q.Eof(); q.Next()) {
        Row r;
        // A null ID becomes 0, which OpenRow treats as a row with nothing to open.
        r.ARInvoiceID = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
        r.InvoiceDate = q.Fields(1).IsNull() ? TDateTime() : q.Fields(1).AsDateTime();
        r.InvoiceNo = q.Fields(2).AsString();
        r.Source = q.Fields(3).IsNull() ? 0 : q.Fields(3).AsInteger();
        r.InvoiceAmount = q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency();
        r.ItemNo = q.Fields(5).AsString();
        r.QtyUsed = q.Fields(6).IsNull() ? Currency() : q.Fields(6).AsCurrency();
        FRows.push_back(r);
    }
    q.Close();
    QList<TProceededByRow> shown;
    for (const Row& r : FRows)
        shown.append({r.InvoiceDate, r.InvoiceNo, SourceText(r.Source), r.InvoiceAmount, r.QtyUsed});
    FillProceededByGrid(DBGrid1, shown);
    const QString format =
        LanguageForm1->LanguageText(QStringLiteral("CaptionFormat"), QStringLiteral("Sales Order No.%s Proceeded By"));
    setWindowTitle(Format(format, {soNumber + (itemNo.isEmpty() ? QString() : QStringLiteral(" \"") + itemNo + QLatin1Char('"'))}));
}

void TfrmSOHistory::OpenRow(int row)
{
    // The bounds are tested before the element is read; a row without a positive ID is ignored
    // silently, even for a clerk without rights.
    if (row < 0 || row >= int(FRows.size()) || FRows[size_t(row)].ARInvoiceID <= 0)
        return;
    if (!FMayOpen) {
        MessageDlg(ProjectResourceString::MSG_CANNOT_EDIT.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    // Source 1 opens as a delivery order, while invoices and down payments both go to the sales
    // invoice page. The test matters because calling an empty std::function throws.
    if (OpenInvoice)
        OpenInvoice(FRows[size_t(row)].ARInvoiceID, FRows[size_t(row)].Source == 1);
}
