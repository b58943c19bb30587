// The clerk's entry into the purchase invoice window: the grids' cells and the header's fields
// handed to the document, the save, the search for items, the commands of its buttons, and the
// keys of the window.

#include "purchase/APInvoiceForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InventoryWindowParts.h"
#include "purchase/APInvoiceDM.h"
#include "ui/EntryLookups.h"
#include "purchase/ExpensesOfBillForm.h"
#include "purchase/PurchaseLineSearch.h"
#include "core/PurchaseText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/EntryShortcuts.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/SearchForms.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QTableWidget>

#include <algorithm>

using namespace ProjectResourceString;

// Turns what the clerk types, clicks and presses into calls on the document module FModule, then
// shows again what the module holds. Edits run inside RunGuarded or ApplyShowingHeader, whose
// false result means the document refused them. The cell handlers ignore changes made while
// FFilling is set, which is how the code writes to the grids without answering itself. Making an
// invoice, paying and printing first run Save, which begins with CommitOpenEditor, and go on only
// when the document is neither modified nor new. Several steps that move the current cell or open
// a search are queued, so that the handler asking for them finishes first.
void TfrmAPInvoice::ItemCellChanged(int row, int column)
{
    // The table reports a text set by code just as it reports one typed, so without this test the
    // handler would answer its own writes.
    if (FFilling)
        return;
    QTableWidgetItem* item = DBGrid2->item(row, column);
    const QString text = item ? item->text() : QString();
    // An item number nobody has opens the item search from what was typed.
    if (column == ColItem && !text.trimmed().isEmpty() && !IsItemNo(text.trimmed()) &&
        (row >= FModule->LineCount() || FModule->Line(row).ItemNo != text.trimmed())) {
        // The cell goes back to the document's item number before the search opens, so a search
        // closed without a choice leaves no half-typed text. On the empty row past the last line
        // that is an empty text.
        const bool filling = FFilling;
        FFilling = true;
        if (item)
            item->setText(row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString());
        FFilling = filling;
        const QString typed = text.trimmed();
        // Set before the call is queued, so that Ctrl+Enter pressed on the same cell does not
        // queue a second search. SearchItem(row, typed) clears it.
        FSearchQueued = true;
        // Row and text are captured by value, because the cell no longer holds what was typed when
        // the search runs.
        QMetaObject::invokeMethod(this, [this, row, typed] { SearchItem(row, typed); }, Qt::QueuedConnection);
        return;
    }
    // Set just before the module is asked to replace the item, so a refused replacement also ends
    // in the full redraw below.
    bool replaced = false;
    const bool accepted = RunGuarded([&] {
        if (row >= FModule->LineCount()) {
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            FModule->AppendLine(text);
            return;
        }
        switch (column) {
        case ColItem:
            // Another item on a line is a new line in its place.
            if (text.trimmed() != FModule->Line(row).ItemNo) {
                replaced = true;
                FModule->ReplaceLineItem(row, text);
            }
            break;
        // LineCellFields ties each remaining editable column to its setter. It also prepares the
        // text: amounts are parsed, unit and tax codes are put in upper case.
        default: LineCellFields().Take(row, column, text); break;
        }
    });
    if (!accepted) {
        // This handler returns nothing, so the flag is how CommitOpenEditor learns of the refusal
        // and stops a save.
        FCellRefused = true;
        ReturnToRefusedCell(DBGrid2, row, column);
    }
    // ShowHeader empties the grid and builds its rows again, which deletes the very cell whose
    // change is being handled. It therefore waits for the event loop.
    if (replaced) {
        // A replaced item moved its line to the end: the grid shows the lines anew.
        QMetaObject::invokeMethod(this, [this, row] {
            ShowHeader();
            // The rebuilt grid may have fewer rows than before, so the row is held to the last
            // one.
            DBGrid2->setCurrentCell(std::min(row, DBGrid2->rowCount() - 1), DBGrid2->currentColumn());
        }, Qt::QueuedConnection);
    } else if (row < FModule->LineCount()) {
        // The whole line is drawn again, since one value can change others such as the amount.
        // After a refusal this also puts the document's own value back in the cell.
        ShowItemLine(row);
    } else if (item) {
        // No line was made from this row, so the typed text is wiped under FFilling and the row
        // stays empty.
        const bool filling = FFilling;
        FFilling = true;
        item->setText(QString());
        FFilling = filling;
    }
    EnsureEmptyRows();
    ShowTotals();
}

// Follows the same course as the item grid's handler: read the cell, hand it to the module under
// guard, then show the line again. On the empty row only an account makes an expense, and its
// amount is left to be typed afterwards.
void TfrmAPInvoice::ExpenseCellChanged(int row, int column)
{
    if (FFilling)
        return;
    QTableWidgetItem* item = DBGrid1->item(row, column);
    const QString text = item ? item->text() : QString();
    // The two mark columns carry their value in the check state and have no text, so both are read
    // before the column is known.
    const bool checked = item && item->checkState() == Qt::Checked;
    const bool accepted = RunGuarded([&] {
        if (row >= FModule->ExpenseCount()) {
            if (column != ExpAccount || text.trimmed().isEmpty())
                return;
            FModule->AppendExpense(text.trimmed(), Currency());
            return;
        }
        switch (column) {
        case ExpAmount: FModule->SetExpenseAmount(row, ParseAmount(text)); break;
        // The clerk types a department's code, but the document keeps its ID, so the code is
        // looked up first. Projects work the same way.
        case ExpDept: FModule->SetExpenseDeptID(row, IDOfCode(FDatabase, "DEPARTMENT", "DEPTID", "DEPTNO", text)); break;
        case ExpProject: FModule->SetExpenseProjectID(row, IDOfCode(FDatabase, "PROJECT", "PROJECTID", "PROJECTNO", text)); break;
        case ExpNotes: FModule->SetExpenseDescription(row, text); break;
        case ExpAlloc: FModule->SetExpenseAllocToItemCost(row, checked); break;
        case ExpCharge: FModule->SetExpenseChargeToVendor(row, checked); break;
        // The account of an existing expense and the account's name are not taken from the grid.
        // The line is simply shown again as the document has it.
        default: return;
        }
    });
    if (!accepted) {
        FCellRefused = true;
        ReturnToRefusedCell(DBGrid1, row, column);
    }
    if (row < FModule->ExpenseCount())
        ShowExpenseLine(row);
    else if (item) {
        const bool filling = FFilling;
        FFilling = true;
        item->setText(QString());
        FFilling = filling;
    }
    EnsureEmptyRows();
    ShowTotals();
    ShowSourceColumns();
}

// Only the total of a down payment already on the invoice can be changed here. This grid has no
// empty row for adding one, so a row outside the list is turned away before the list is indexed.
void TfrmAPInvoice::DownPaymentCellChanged(int row, int column)
{
    if (FFilling || column != DPTotal || row < 0 || row >= int(FModule->DownPayments().size()))
        return;
    QTableWidgetItem* item = dbgDPUsed->item(row, column);
    const QString text = item ? item->text() : QString();
    if (!RunGuarded([&] { FModule->SetDownPaymentRowAmount(row, ParseAmount(text)); })) {
        FCellRefused = true;
        ReturnToRefusedCell(dbgDPUsed, row, column);
    }
    // The cell as the invoice holds it: what it uses now, or what it kept when refused.
    if (item) {
        const bool filling = FFilling;
        FFilling = true;
        item->setText(Amount(FModule->DownPayments()[size_t(row)].Amount));
        FFilling = filling;
    }
    ShowTotals();
}

// A header field hands its text to the document when the clerk leaves it (or saves while
// still in it); what was refused shows its message and the field shows the document's own.
bool TfrmAPInvoice::ApplyField(QWidget* field)
{
    // True means "not refused", so a field left while the code itself is filling or applying never
    // holds up the caller.
    if (FApplying || FFilling)
        return true;
    const TAPInvoiceHeader& h = FModule->Header();
    if (field == editInvoiceNo) {
        const QString number = editInvoiceNo->text().trimmed();
        // An unchanged number ends the test at the comparison and the module is not called. The
        // other text fields use the same short cut.
        return number == h.InvoiceNo || ApplyShowingHeader([&] { FModule->SetInvoiceNo(number); });
    }
    if (field == editSeqNo) {
        const QString number = editSeqNo->text().trimmed();
        // A number of 30 characters passes; one of 31 is refused and the box shows the document's
        // number again.
        if (number.length() > 30) {
            MessageDlg(MSG_ERROR_INVOICENO.Text(), TMsgDlgType::mtError, mbOK);
            ShowHeader();
            return false;
        }
        // A typed form number is not written to the header but waits in EnteredSequenceNo. With
        // "A7" in the header, typing "A9" stores "A9", and typing "A7" again empties it, so the
        // header's number counts once more.
        if (number != h.SequenceNo || !FModule->EnteredSequenceNo.isEmpty())
            FModule->EnteredSequenceNo = number == h.SequenceNo ? QString() : number;
        return true;
    }
    if (field == editDescription)
        return editDescription->text() == h.Description ||
               ApplyShowingHeader([&] { FModule->SetDescription(editDescription->text()); });
    if (field == editInvoiceDate)
        return ApplyDateField(editInvoiceDate, h.InvoiceDate, [this](TDateTime d) { FModule->SetInvoiceDate(d); });
    if (field == edtTaxDate)
        return ApplyDateField(edtTaxDate, h.TaxDate, [this](TDateTime d) { FModule->SetTaxDate(d); });
    if (field == editShipDate) {
        if (!RefuseUnreadableDate(editShipDate))
            return false;
        // Unlike the invoice and tax dates, the ship date may be empty. An empty box gives the
        // default date, whose value 0 ShowHeader shows as a cleared box.
        const TDateTime date = editShipDate->IsEmpty() ? TDateTime() : editShipDate->Date();
        return date == h.ShipDate || ApplyShowingHeader([&] { FModule->SetShipDate(date); });
    }
    if (field == editInvTax1) {
        const QString number = editInvTax1->text().trimmed();
        return number == h.InvTaxNo1 || ApplyShowingHeader([&] { FModule->SetInvTaxNo1(number); });
    }
    if (field == editInvTax2) {
        const QString number = editInvTax2->text().trimmed();
        return number == h.InvTaxNo2 || ApplyShowingHeader([&] { FModule->SetInvTaxNo2(number); });
    }
    if (field == edtDiskPersen)
        return edtDiskPersen->text().trimmed() == h.CashDiscPC ||
               ApplyShowingHeader([&] { FModule->SetCashDiscPC(edtDiskPersen->text().trimmed()); });
    // The text is parsed inside the guarded call, so an exception from parsing is handled like a
    // refusal by the setter. The rates, freight and payment below do the same.
    if (field == edtDiskon)
        return ApplyShowingHeader([&] {
            const Currency amount = ParseAmount(edtDiskon->text());
            if (amount != h.CashDiscount)
                FModule->SetCashDiscount(amount);
        });
    if (field == editRate)
        return ApplyShowingHeader([&] {
            const Currency rate = ParseAmount(editRate->text());
            if (rate != h.Rate)
                FModule->SetRate(rate);
        });
    if (field == editFiscalRate)
        return ApplyShowingHeader([&] {
            const Currency rate = ParseAmount(editFiscalRate->text());
            if (rate != h.FiscalRate)
                FModule->SetFiscalRate(rate);
        });
    // A receive item shows no freight, so there is nothing to hand over. On an invoice the present
    // freight account is passed along, since the setter takes amount and account together.
    if (field == edtFreight)
        return FReceiveItem || ApplyShowingHeader([&] {
                   const Currency amount = ParseAmount(edtFreight->text());
                   if (amount != h.Freight)
                       FModule->SetFreight(amount, h.FreightAccount);
               });
    if (field == edtPayment) {
        // The cash paid out of the invoice's bank: another amount from the same bank, or none
        // (0 leaves the invoice unpaid).
        if (h.PaidFrom.isEmpty())
            return true;
        // The bank and the date come from the header, because this box changes only the amount.
        return ApplyShowingHeader([&] {
            const Currency amount = ParseAmount(edtPayment->text());
            if (amount != h.Payment)
                FModule->SetPayment(h.PaidFrom, amount, h.InvoiceDate);
        });
    }
    // A widget with no branch above has nothing to apply, which counts as accepted.
    return true;
}

// A date typed into a box the document needs: an unreadable one is refused, an emptied one
// shows the stored date again.
bool TfrmAPInvoice::ApplyDateField(TDateEdit* box, TDateTime stored, const std::function<void(TDateTime)>& set)
{
    if (!RefuseUnreadableDate(box))
        return false;
    if (box->IsEmpty()) {
        box->SetDate(stored);
        return true;
    }
    const TDateTime date = box->Date();
    return date == stored || ApplyShowingHeader([&] { set(date); });
}

// A date the box cannot read is refused with its reason; the box keeps the focus and the text.
bool TfrmAPInvoice::RefuseUnreadableDate(TDateEdit* box)
{
    // True means the box can be used and false that it was refused, so callers test the result
    // with "!". An empty box can pass here, and each caller decides what empty means.
    if (box->IsValidDate())
        return true;
    MessageDlg(Format(CommonText::MSG_NOTAVALIDVALUE.Text(), {QLatin1Char('\'') + box->text().trimmed() + QLatin1Char('\'')}),
               TMsgDlgType::mtError, mbOK);
    box->setFocus();
    box->selectAll();
    return false;
}

// A cell editor or a header field still open hands its text over before the document is saved
// or left; false when it was refused.
bool TfrmAPInvoice::CommitOpenEditor()
{
    QWidget* focused = HandOverCellEditors({DBGrid1, DBGrid2, dbgDPUsed});
    // Handing over the cell editors runs the cell handlers, and this flag carries their refusal
    // back. Nothing of the header is applied after a refused cell.
    if (FCellRefused)
        return false;
    // All three date boxes are checked, whichever has the focus, before any header field is
    // applied.
    for (TDateEdit* box : {editInvoiceDate, editShipDate, edtTaxDate})
        if (!RefuseUnreadableDate(box))
            return false;
    // Cash paid typed and refused when it was left is not passed over either.
    const Currency paid = FModule->Header().Payment;
    // The text is compared with what ShowHeader would put there: nothing for a payment of 0,
    // otherwise the formatted amount. With no payment stored, "500" left in the box differs and is
    // applied once more. A focused payment box is left to the list below.
    if (focused != edtPayment && edtPayment->isVisible() &&
        edtPayment->text() != (paid.Raw() == 0 ? QString() : Amount(paid)) && !ApplyField(edtPayment))
        return false;
    for (QWidget* field : std::initializer_list<QWidget*>{editInvoiceNo, editSeqNo, editDescription, editInvoiceDate,
                                                           edtDiskPersen, edtDiskon, editRate, editFiscalRate, edtPayment,
                                                           editInvTax1, editInvTax2, edtTaxDate, editShipDate, edtFreight})
        if (focused == field)
            return ApplyField(field);
    // The vendor's number is not a field ApplyField knows. It has to be looked up to find the
    // vendor's ID, which VendorNoEntered does.
    if (focused == edtVendNo)
        return VendorNoEntered();
    // The fields the clerk typed without leaving them in order.
    if (editInvoiceNo->text().trimmed() != FModule->Header().InvoiceNo && !ApplyField(editInvoiceNo))
        return false;
    if (editDescription->text() != FModule->Header().Description && !ApplyField(editDescription))
        return false;
    if (editInvTax1->text().trimmed() != FModule->Header().InvTaxNo1 && !ApplyField(editInvTax1))
        return false;
    if (editInvTax2->text().trimmed() != FModule->Header().InvTaxNo2 && !ApplyField(editInvTax2))
        return false;
    // This needs no comparison beforehand, because ApplyField leaves an unchanged form number
    // alone.
    return ApplyField(editSeqNo);
}

// Returns no result: it may stop at a refused field, a missing number or a refused save. Callers
// find out by asking the module whether the document is still modified or new.
void TfrmAPInvoice::Save()
{
    // Disables the action buttons and shows the wait cursor until the method is left by whichever
    // return. The uses are counted, so when Preview or PayInvoice already holds one, the buttons
    // come back only when the outer command ends.
    const TBusyCommand busy(this);
    if (!CommitOpenEditor())
        return;
    // The number box takes the keyboard when the document has no number yet.
    if (InvoiceNoMissing(true))
        return;
    // A line short of the serial numbers its item wants: the clerk enters them before the bill
    // checks them (where he may enter them).
    for (int i = 0; i < FModule->LineCount(); ++i)
        if (FModule->LineLacksSerialNumbers(i) && HasRight("ENTERSERIALNUMBER")) {
            // EditSerialNumbers takes no row, so the line is made the current one first. The
            // clerk's column is kept, or the item column is used when there is none.
            DBGrid2->setCurrentCell(i, DBGrid2->currentColumn() >= 0 ? DBGrid2->currentColumn() : int(ColItem));
            EditSerialNumbers();
        }
    // After a successful save the whole window is read from the document again. After a refused
    // one only the form number is refreshed, and the rest stays as the clerk left it.
    if (RunGuarded([&] { FModule->SaveAndCommit(); }))
        ShowHeader();
    else
        ShowSequenceNo();
}

// The bill's number as the module holds it: after a refused commit, the number the save chose
// is the one the bill proposes.
void TfrmAPInvoice::ShowSequenceNo()
{
    editSeqNo->setText(FModule->EnteredSequenceNo.isEmpty() ? FModule->Header().SequenceNo : FModule->EnteredSequenceNo);
}

// Looks the number up in a short transaction of its own. The query is closed before the commit
// ends the transaction it reads in.
bool TfrmAPInvoice::IsItemNo(const QString& itemNo) const
{
    TIBTransaction t;
    t.SetDefaultDatabase(FDatabase);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(&t);
    const bool found = SelectItemByNo(q, itemNo);
    q.Close();
    t.Commit();
    return found;
}

// The way into the search from the keyboard, for the current row. With no current row it takes the
// last one.
void TfrmAPInvoice::SearchItem()
{
    int row = DBGrid2->currentRow();
    if (row < 0)
        row = DBGrid2->rowCount() - 1;
    if (InvoiceNoMissing(true))
        return;
    // The search starts from the line's item number, unless an open cell editor holds a newer
    // text.
    QString typed = row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString();
    if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && DBGrid2->isAncestorOf(editor)) {
        typed = editor->text();
        // The editor gets the document's number back before it loses the focus. Otherwise closing
        // it would report the typed text as a cell change, and ItemCellChanged would queue a
        // search of its own.
        editor->setText(row < FModule->LineCount() ? FModule->Line(row).ItemNo : QString());
        DBGrid2->setFocus();
        // Lets the editor finish closing before the search window opens.
        QApplication::processEvents();
    }
    SearchItem(row, typed);
}

void TfrmAPInvoice::SearchItem(int row, const QString& typed)
{
    // Cleared before the early returns below, so a search that does not open leaves no flag that
    // would block the next Ctrl+Enter.
    FSearchQueued = false;
    // A queued call may run after things have changed, so an open search, a closing window and a
    // missing row are tested here and not only when the call was made.
    if (IsItemSearchOpen() || Closing() || row < 0 || InvoiceNoMissing(false))
        return;
    const bool existing = row < FModule->LineCount();
    // A line taken from a receive item or an order keeps its item. ShowItemLine makes its item
    // cell read-only for the same reason.
    if (existing && (FModule->Line(row).RIID > 0 || FModule->Line(row).POID > 0))
        return;
    QString chosen;
    // The guard's result is not needed: after an exception, as after a search closed without a
    // choice, chosen is still empty and the method ends below.
    RunGuarded([&] {
        if (FModule->Header().VendorID <= 0)
            throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {STR_VENDOR.Text()}));
        // Its "New Item" opens the item card, whose new item comes back on message 1030.
        FNewItemBuffer.clear();
        SearchPurchaseItem(FDatabase, typed, chosen, &FNewItemBuffer, Handle());
    });
    if (chosen.isEmpty())
        return;
    DBGrid2->setCurrentCell(row, ColItem);
    // The choice enters through the cell, so ItemCellChanged appends a line or replaces the item
    // just as it does for a typed number.
    SetGridCellText(DBGrid2, row, ColItem, chosen);
    // On to the column shown after the item's, or back to the first when the item's is the last.
    QMetaObject::invokeMethod(
        this,
        [this, row] {
            // This move is queued after the choice was written, so it comes after the redraw that
            // a replaced item queues and has the last word on the current cell.
            const QHeaderView* h = DBGrid2->horizontalHeader();
            int next = -1;
            // Columns can be moved and hidden, so the next one is sought by its place on screen.
            // With the item at place 0 and a hidden column at place 1, the column at place 2 is
            // taken.
            for (int visual = h->visualIndex(ColItem) + 1; visual < DBGrid2->columnCount() && next < 0; ++visual)
                if (!DBGrid2->isColumnHidden(h->logicalIndex(visual)))
                    next = h->logicalIndex(visual);
            DBGrid2->setCurrentCell(row, next >= 0 ? next : std::max(0, ::FirstShownGridColumn(DBGrid2)));
        },
        Qt::QueuedConnection);
}

void TfrmAPInvoice::ShowExpensesOfBill()
{
    CommitOpenEditor();
    // The dialog works on this window's own document, so everything is shown again after it
    // closes.
    TfrmExpensesOfBill dialog(this, FDatabase, *FModule);
    dialog.AfterConstruction();
    dialog.ShowModal();
    ShowHeader();
}

void TfrmAPInvoice::MakeInvoice()
{
    if (!FReceiveItem)
        return;
    const TBusyCommand busy(this);
    Save();
    // Still modified or new means that Save stopped, and the clerk has already had its message or
    // been taken to the field. No invoice is made from a receipt that is not stored.
    if (FModule->IsModified() || FModule->IsNewDocument())
        return;
    RunGuarded([&] {
        const TAPInvoiceHeader& h = FModule->Header();
        // These checks throw so that RunGuarded reports them, and the page below is then not
        // opened.
        if (!FModule->HasUnbilledLines())
            throw Exception(Format(Text("MsgAllBilled", "Can not make Invoice, Receive Item %s has been used in another Invoice!"), {h.SequenceNo}));
        if (!HasRight("PURCHASEC"))
            throw Exception(strMsg.Text());
        TParamData params;
        // The new page gets the vendor in Int1 and the receive item's ID in Int2. Its key "-1" is
        // the one InitRelationID uses for a document not yet stored.
        params.Int1 = h.VendorID;
        params.Int2 = h.APInvoiceID;
        OpenPage(QStringLiteral("TShowPage_PurchaseInvoice"), QStringLiteral("-1"), params);
    });
}

void TfrmAPInvoice::PayInvoice(bool fiscal)
{
    if (FReceiveItem)
        return;
    const TBusyCommand busy(this);
    Save();
    if (FModule->IsModified() || FModule->IsNewDocument())
        return;
    RunGuarded([&] {
        const TAPInvoiceHeader& h = FModule->Header();
        if (!HasRight("MAKEPAYMENTC"))
            throw Exception(Format(QStringLiteral("%s%s"), {MSG_CANNOT_INSERT.Text(), Text("PurchasePayment", "Purchase Payment")}));
        TIBTransaction t;
        t.SetDefaultDatabase(FDatabase);
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(&t);
        // The amount owing is read from the database after the save, not from the window. The
        // fiscal payment looks at OWINGDC and the ordinary one at OWING, and an empty value counts
        // as 0.
        const Currency owing = SelectCurrency(q, fiscal ? QStringLiteral("select coalesce(OWINGDC, 0) from APINV where "
                                                                         "APINVOICEID = ?")
                                                        : QStringLiteral("select coalesce(OWING, 0) from APINV where "
                                                                         "APINVOICEID = ?"),
                                              {h.APInvoiceID});
        t.Commit();
        if (owing.Raw() == 0)
            throw Exception(fiscal ? Text("MsgNoFiscalOwing", "There is no fiscal owing to be paid!")
                                   : Text("MsgNoOwing", "There is no invoice owing to be paid!"));
        TParamData params;
        params.Int1 = h.VendorID;
        params.Int2 = h.APInvoiceID;
        // The key tells the payment page which kind is wanted: "-1" for fiscal, "-2" for ordinary.
        OpenPage(QStringLiteral("TShowPage_VendorPayment"), fiscal ? QStringLiteral("-1") : QStringLiteral("-2"), params);
    });
}

void TfrmAPInvoice::Preview(bool toPreview)
{
    // The same rule enables the button in UpdateModeControls: the right to create or to edit
    // documents of this kind.
    const bool allowed = FReceiveItem ? HasRight("RECEIVEITEMC") || HasRight("RECEIVEITEME")
                                      : HasRight("PURCHASEC") || HasRight("PURCHASEE");
    if (!allowed) {
        MessageDlg(strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    const TBusyCommand busy(this);
    Save();
    // Printing is given only the document's ID and template, not what the window holds, so the
    // document must be stored first.
    if (FModule->IsModified() || FModule->IsNewDocument() || FModule->Header().APInvoiceID <= 0)
        return;
    TDocumentPrint print;
    print.TemplateID = FModule->Header().TemplateID;
    print.KeyVariable = QStringLiteral("APINVOICEID");
    print.KeyValue = FModule->Header().APInvoiceID;
    print.MaxDetail = InventoryLinesPerPage();
    print.Caption = windowTitle();
    print.Preview = toPreview;
    RunGuarded([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

// Enter moves one column right along the line, and from the last editable column on to the
// first of the next line, which is added at the end.
void TfrmAPInvoice::EnterPressed(QTableWidget* grid)
{
    const int row = grid->currentRow();
    const int column = grid->currentColumn();
    if (row < 0)
        return;
    // The column from which Enter goes to the next line: the tax for items, the notes for
    // expenses.
    const int last = grid == DBGrid2 ? int(ColTax) : int(ExpNotes);
    QHeaderView* h = grid->horizontalHeader();
    int visual = h->visualIndex(column) + 1;
    while (visual < grid->columnCount() && grid->isColumnHidden(h->logicalIndex(visual)))
        ++visual;
    // Stops at the next shown column unless it is the amount or the account's name. With Account,
    // Account Name and Amount side by side, Enter on Account fails this test at Account Name, and
    // the block below steps over it to Amount.
    if (column != last && visual < grid->columnCount() && h->logicalIndex(visual) != (grid == DBGrid2 ? ColAmount : ExpAccountName)) {
        grid->setCurrentCell(row, h->logicalIndex(visual));
        return;
    }
    if (column != last && visual < grid->columnCount()) {
        // skip the column nobody types into
        ++visual;
        while (visual < grid->columnCount() && grid->isColumnHidden(h->logicalIndex(visual)))
            ++visual;
        if (visual < grid->columnCount() && column != last) {
            grid->setCurrentCell(row, h->logicalIndex(visual));
            return;
        }
    }
    // Run before the row count is read, so that Enter on the last line finds a row below it to go
    // to.
    EnsureEmptyRows();
    if (row + 1 < grid->rowCount())
        grid->setCurrentCell(row + 1, grid == DBGrid2 ? int(ColItem) : int(ExpAccount));
}

void TfrmAPInvoice::DeleteRow(QTableWidget* grid)
{
    const int row = grid->currentRow();
    if (grid == dbgDPUsed) {
        // The down payment leaves the invoice; the down-payment invoice keeps it for later ones.
        const auto& dps = FModule->DownPayments();
        // The row is removed from the document only after the clerk confirms, and ShowHeader then
        // redraws the down payments and totals together.
        if (ConfirmDeleteLine(row, int(dps.size()), [&] { return dps[size_t(row)].InvoiceNo; }) &&
            RunGuarded([&] { FModule->DeleteDownPaymentRow(row); }))
            ShowHeader();
        return;
    }
    const bool items = grid == DBGrid2;
    // The line's name is passed as a function and not as a text, because the current row may be -1
    // or the empty row, where the document has no line to name.
    const auto what = [&] { return items ? FModule->Line(row).ItemNo : FModule->Expense(row).GLAccount; };
    if (!ConfirmDeleteLine(row, items ? FModule->LineCount() : FModule->ExpenseCount(), what))
        return;
    if (!RunGuarded([&] {
            if (items)
                FModule->DeleteLine(row);
            else
                FModule->DeleteExpense(row);
        }))
        return;
    // The grid row goes only after the document has dropped its line, which keeps row numbers
    // equal to line numbers. FFilling keeps the handlers quiet meanwhile.
    FFilling = true;
    grid->removeRow(row);
    FFilling = false;
    EnsureEmptyRows();
    ShowTotals();
    ShowSourceColumns();
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
bool TfrmAPInvoice::HasUnsavedWork()
{
    // Changes on a document without a vendor do not count as work worth asking about.
    return FModule->IsModified() && FModule->Header().VendorID > 0;
}

bool TfrmAPInvoice::SaveEntry()
{
    Save();
    // Save gives no result, so the module's modified flag tells whether it went through.
    return !FModule->IsModified();
}

void TfrmAPInvoice::DropChanges()
{
    FModule->Cancel();
}

void TfrmAPInvoice::InitRelationID()
{
    // A document not stored yet is no record to open again.
    SetRelationID(FModule->IsNewDocument() || FModule->RelationID().isEmpty() ? QStringLiteral("-1")
                                                                                : FModule->RelationID());
}

bool TfrmAPInvoice::GoToFirstLine()
{
    GoToFirstItemLine();
    return true;
}

// Sees clicks and keys before the widget they are meant for. Returning true swallows the key, and
// what no branch takes goes on to TfrmActivity. The order counts: the save key comes first, then
// the filters on typed characters, then Esc and Del, and last the keys of the grids.
bool TfrmAPInvoice::eventFilter(QObject* watched, QEvent* event)
{
    // A click on the payable account's caption brings the main window to the front.
    if (watched == lblAPAccount && event->type() == QEvent::MouseButtonRelease) {
        if (QWidget* main = GetMainWindow()) {
            main->raise();
            main->activateWindow();
        }
        // False lets the label handle the click as well.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return TfrmActivity::eventFilter(watched, event);
    if (SaveKeyPressed(watched, event))
        return true;
    auto* key = static_cast<QKeyEvent*>(event);
    // The unit is chosen from the item's units: what is typed into its cell is dropped.
    const bool printable = !key->text().isEmpty() && key->text().at(0).isPrint();
    // Only printable characters are swallowed. Keys such as Del, Enter and the arrows carry no
    // printable text and still reach the branches below.
    if (printable && ((watched == DBGrid2 && DBGrid2->currentColumn() == ColUnit) ||
                      (qobject_cast<QComboBox*>(watched) && watched->objectName() == QLatin1String("cbChoicePick"))))
        return true;
    // Amounts and rates take no sign keys; the bill number takes no apostrophe.
    if ((watched == edtDiskon || watched == editRate || watched == editFiscalRate || watched == edtPayment ||
         watched == editInvoiceAmount || watched == edtFreight) &&
        (key->text() == QLatin1String("+") || key->text() == QLatin1String("-")))
        return true;
    if ((watched == editInvoiceNo || watched == editInvTax1 || watched == editInvTax2) && key->text() == QLatin1String("'"))
        return true;
    // The discount is kept as text, so signs are allowed beside digits: "10+5%" can be typed, a
    // letter cannot. Backspace is not printable and passes.
    if (watched == edtDiskPersen && !key->text().isEmpty() && key->text().at(0).isPrint()) {
        const QChar c = key->text().at(0);
        if (!(c.isDigit() || QStringLiteral("#%+-.,").contains(c)))
            return true;
    }
    // A typed amount replaces a percentage of the discount.
    if (watched == edtDiskon && !key->text().isEmpty() && key->text().at(0).isPrint() &&
        !FModule->Header().CashDiscPC.isEmpty())
        RunGuarded([&] { FModule->SetCashDiscPC(QString()); });
    // Esc gives a typed-over vendor number back; with nothing to give back it closes the window.
    if (EscapeRestored(watched, event))
        return true;
    // Del empties a lookup of the header.
    if (watched == cboVendor && key->key() == Qt::Key_Delete) {
        // ID 0 is the empty first entry FillLookups gives the list. The document is emptied first,
        // and the box then follows it.
        ApplyShowingHeader([&] { FModule->SetVendorID(0); });
        return true;
    }
    if (watched == cboShipVend && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetChargedVendorID(0); });
        return true;
    }
    if (watched == cboFreightAccount && key->key() == Qt::Key_Delete) {
        // Only the account is dropped; the freight amount is handed back unchanged.
        ApplyShowingHeader([&] { FModule->SetFreight(FModule->Header().Freight, QString()); });
        return true;
    }
    if (watched == cboTerms && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetTermsID(0); });
        return true;
    }
    if (watched == cboShipVia && key->key() == Qt::Key_Delete) {
        ApplyShowingHeader([&] { FModule->SetShipVia(0); });
        return true;
    }
    if (watched == cboFOB && (key->key() == Qt::Key_Delete || key->key() == Qt::Key_Escape)) {
        ApplyShowingHeader([&] { FModule->SetFOB(QString()); });
        return true;
    }
    if (watched == dbgDPUsed && IsCtrlKey(key, Qt::Key_Delete))
        return RunOncePerPress(key, [this] { DeleteRow(dbgDPUsed); });
    for (QTableWidget* grid : {DBGrid1, DBGrid2}) {
        if (watched != grid)
            continue;
        if (IsCtrlKey(key, Qt::Key_Delete))
            return RunOncePerPress(key, [this, grid] { DeleteRow(grid); });
        if (key->key() == Qt::Key_Backtab && LeaveGridBackwards(grid))
            return true;
        // Del empties a line's department or project; the unit is chosen, never emptied.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            const int row = grid->currentRow(), column = grid->currentColumn();
            const bool items = grid == DBGrid2;
            if (items && column == ColUnit)
                return true;
            const bool dept = items ? column == ColDept : column == ExpDept;
            const bool project = items ? column == ColProject : column == ExpProject;
            // On the empty row there is no line to change, so Del is left to the code further
            // down.
            if ((dept || project) && row >= 0 && row < (items ? FModule->LineCount() : FModule->ExpenseCount())) {
                RunGuarded([&] {
                    // Either dept or project is true here, so an else after a dept test stands for
                    // the project. ID 0 means none.
                    if (items && dept)
                        FModule->SetLineDeptID(row, 0);
                    else if (items)
                        FModule->SetLineProjectID(row, 0);
                    else if (dept)
                        FModule->SetExpenseDeptID(row, 0);
                    else
                        FModule->SetExpenseProjectID(row, 0);
                });
                // Drawn again whether or not the module accepted the change, so the cell shows
                // what the document holds.
                if (items)
                    ShowItemLine(row);
                else
                    ShowExpenseLine(row);
                return true;
            }
        }
        if ((key->modifiers() & Qt::ControlModifier) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            IsSearchCell(grid == DBGrid2, grid->currentColumn()))
            return RunOncePerPress(key, [this, grid] {
                // The cell is noted at the key press, because the current cell may have moved by
                // the time the queued search runs.
                const int row = grid->currentRow(), column = grid->currentColumn();
                QMetaObject::invokeMethod(this, [this, grid, row, column] { SearchLineCell(grid, row, column); },
                                          Qt::QueuedConnection);
            });
        if (grid == DBGrid2 && (key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && DBGrid2->currentColumn() == ColItem)
            // The typed number the editor handed over may have opened the search already.
            return RunOncePerPress(key, [this] {
                if (!FSearchQueued)
                    QMetaObject::invokeMethod(this, [this] { SearchItem(); }, Qt::QueuedConnection);
            });
        if (grid == DBGrid2 && !FReceiveItem && (key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && DBGrid2->currentColumn() == ColPrice)
            return RunOncePerPress(key, [this] {
                QMetaObject::invokeMethod(this, [this] { ShowPriceHistory(); }, Qt::QueuedConnection);
            });
        if (grid == DBGrid2 && IsCtrlKey(key, Qt::Key_E))
            return RunOncePerPress(key, [this] { NewItem(); });
        if (grid == DBGrid2 && IsCtrlKey(key, Qt::Key_O))
            return RunOncePerPress(key, [this] { EditSerialNumbers(); });
        if (grid == DBGrid2 && !FReceiveItem && IsCtrlKey(key, Qt::Key_H))
            return RunOncePerPress(key, [this] { ShowPriceHistory(); });
        if (IsCtrlKey(key, Qt::Key_I))
            return RunOncePerPress(key, [this, grid] {
                QMetaObject::invokeMethod(this, [this, grid] { NewLine(grid); }, Qt::QueuedConnection);
            });
        // Ctrl+J is no key of the grids; Ctrl+N is none of the account cell.
        if (IsCtrlKey(key, Qt::Key_J) || (grid == DBGrid1 && grid->currentColumn() == ExpAccount && IsCtrlKey(key, Qt::Key_N)))
            return true;
        if (IsPlainEnter(key)) {
            // Queued so that a text just handed over, and any redraw it queued, is dealt with
            // before the current cell moves.
            QMetaObject::invokeMethod(this, [this, grid] { EnterPressed(grid); }, Qt::QueuedConnection);
            return true;
        }
    }
    // PageDown from the header or the footer: the item grid's first line.
    if (key->key() == Qt::Key_PageDown && key->modifiers() == Qt::NoModifier && watched != DBGrid1 &&
        watched != DBGrid2 && watched != dbgDPUsed && qobject_cast<QWidget*>(watched) &&
        isAncestorOf(static_cast<QWidget*>(watched))) {
        GoToFirstItemLine();
        return true;
    }
    if (key->key() == Qt::Key_PageDown && (watched == DBGrid1 || watched == DBGrid2 || watched == dbgDPUsed)) {
        PageControl1->setCurrentWidget(tsItems);
        // Adds the missing empty row before the last row is looked up, so PageDown from a grid
        // lands where a new item can be typed.
        EnsureEmptyRows();
        DBGrid2->setFocus();
        DBGrid2->setCurrentCell(DBGrid2->rowCount() - 1, ColItem);
        return true;
    }
    return TfrmActivity::eventFilter(watched, event);
}

void TfrmAPInvoice::GoToFirstItemLine()
{
    // The page is shown before its grid is given the focus, and the empty row is ensured so that
    // row 0 exists even without lines. The lower bound of 0 covers a grid with no shown column to
    // report.
    PageControl1->setCurrentWidget(tsItems);
    EnsureEmptyRows();
    DBGrid2->setFocus();
    DBGrid2->setCurrentCell(0, std::max(0, ::FirstShownGridColumn(DBGrid2)));
}
