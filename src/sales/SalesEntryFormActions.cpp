// The sales entry window's actions: save, print, memorized documents, the journal, browsing, the
// price history and the item card, the grid's menu and its item search.

#include "sales/SalesEntryForm.h"
#include "ui/DocumentGridDelegate.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "ledger/MemorizeDetailForm.h"
#include "ui/ChooseForm.h"
#include "core/ItemCons.h"
#include "ui/SalesHistoryForm.h"
#include "ui/SearchForms.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/FlowLayout.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/SalesFormText.h"
#include "setup/SetupText.h"
#include "core/CommonText.h"
#include "ui/ShowPage.h"
#include "ui/EntryButtons.h"
#include "ui/EntryLookups.h"
#include "ui/EntryShortcuts.h"
#include "ui/ExchangeRateForm.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SaveKey.h"
#include "ui/TypedAmount.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace SalesFormText;

namespace {
// What prints a document instead of the printer, where a test or a caller set one.
std::function<void(const QString&, int, bool)>& PrintHook()
{
    // A local static is made at the first call, so the setter and Print share one hook, common to
    // all sales entry windows.
    static std::function<void(const QString&, int, bool)> hook;
    return hook;
}
} // namespace

// An empty function clears the hook, since Print tests it before calling it.
void TfrmSalesEntry::SetPrintHook(std::function<void(const QString&, int, bool)> hook) { PrintHook() = std::move(hook); }

bool TfrmSalesEntry::Save()
{
    // Text still in an open cell editor is not yet part of the document, so it is taken in first;
    // a refused entry stops the save before anything is written.
    if (!CommitOpenEditor())
        return false;
    const bool saved = RunGuarded([&] { SaveDocument(); });
    // Shown again after a failed save too, so the window matches what the document holds now.
    ShowDocument();
    // A guarded run without an error is not enough: a document that still counts as modified is
    // reported as not saved.
    return saved && !IsModified();
}

bool TfrmSalesEntry::SaveForAction()
{
    // IsModified is asked twice because committing the open cell can itself change the document.
    // With a stored, unchanged document and a quantity just typed, the first test passes, the
    // commit marks the change, the second test fails and Save runs.
    if (!IsModified() && !IsNewDocument() && CommitOpenEditor() && !IsModified())
        return true;
    // The callers go on with the document's key, so a document that is still new counts as a
    // failure here.
    return Save() && !IsNewDocument();
}

// Runs an action with the window's buttons switched off, so that a second click cannot start
// another action while the first is still at work, for instance in a modal window.
void TfrmSalesEntry::RunAction(const std::function<void()>& action)
{
    QList<QWidget*> buttons{PriviewButton, MemorizeButton, btnSave, btnNew, Previousbutton, NextButton};
    for (int i = 0; i < ActionButtons->count(); ++i)
        if (QWidget* w = ActionButtons->itemAt(i)->widget())
            buttons << w;
    for (int i = 0; i < BottomButtons->count(); ++i)
        if (QWidget* w = BottomButtons->itemAt(i)->widget())
            buttons << w;
    // Each button's own state is kept, because some may have been off before the action.
    QHash<QWidget*, bool> enabled;
    for (QWidget* b : buttons) {
        enabled.insert(b, b->isEnabled());
        b->setEnabled(false);
    }
    RunGuarded(action);
    for (QWidget* b : buttons)
        b->setEnabled(enabled.value(b, true));
    // Worked out afresh instead of restored, as the action may have changed whether browsing back
    // is allowed.
    Previousbutton->setEnabled(MayBrowse());
}

void TfrmSalesEntry::Print(bool preview)
{
    // Checked before the save, so a clerk without the right does not store the document by trying
    // to print. A preview does not need the right.
    if (!preview)
        CheckPrintRight();
    // Printing is given only the document's key, so what is on the screen has to be stored first.
    if (!SaveForAction())
        return;
    if (PrintHook())
        PrintHook()(KeyVariable(), DocumentID(), preview);
    PrintDocument(preview);
}

void TfrmSalesEntry::PrintDocument(bool preview)
{
    TDocumentPrint print;
    print.TemplateID = TemplateID();
    print.KeyVariable = KeyVariable();
    print.KeyValue = DocumentID();
    print.MaxDetail = InventoryLinesPerPage();
    print.Caption = windowTitle();
    print.Preview = preview;
    PrintInventoryDocument(FDatabase, nullptr, print);
    // A preview does not count as printed.
    if (!preview)
        Printed();
}

// The memorized transactions of the kind that the clerk may use, ticked in a list.
void TfrmSalesEntry::GetFromMemorize()
{
    // Raised outside RunGuarded, so the exception goes on to the caller and no list is opened
    // without a customer.
    if (CustomerID() <= 0)
        throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {CUSTOMER.Text()}));
    // The list takes its title from the menu entry, without the ampersand that marks the shortcut
    // letter.
    const QStringList chosen =
        ChooseSourceDocuments(this, FDatabase, WorkTransaction(), TfrmChooseInvoice::skMemorized,
                              mnuSaveDetail->text().remove(QLatin1Char('&')), 0, MemorizedType(), FUserID);
    if (chosen.isEmpty())
        return;
    // The copy is guarded apart from the choice; the document is shown afterwards even if copying
    // stopped with an error.
    RunGuarded([&] { CopyMemorized(chosen); });
    ShowDocument();
    DBGrid1->setCurrentCell(0, ColItem);
}

void TfrmSalesEntry::MemorizeDocument()
{
    // The dialog works on the stored transaction, whose key a new document gets only by being
    // saved.
    if (!SaveForAction())
        return;
    TfrmMemorizeDetail memorize(this, FDatabase, TransactionID(), MemorizedType(), FUserID);
    // The document memorizes itself, in its own transaction.
    memorize.MemorizeDocument = [this](TIBSQL&, const QString& number, const QString& description, bool) {
        return Memorize(number, description);
    };
    memorize.edtMemorizeNo->setText(StoredNumber());
    // Only a suggestion, cut to 256 characters: a description of 300 loses its last 44.
    memorize.edtDescription->setPlainText(DocumentDescription().left(256));
    memorize.LoadOwnLanguage();
    // The number is read from the field after closing, since the clerk may have changed the
    // suggested one.
    if (memorize.ShowModal() == mrOk)
        MessageDlg(Format(MEMORIZED_AS.Text(), {memorize.edtMemorizeNo->text().trimmed()}), TMsgDlgType::mtInformation, mbOK);
}

void TfrmSalesEntry::ShowJournal()
{
    if (SaveForAction())
        ShowDocumentJournal(JournalSource(), DocumentDate(), edtNumber->text());
}

void TfrmSalesEntry::Browse(bool next)
{
    // Only going back is barred by MayBrowse; going on to the next document is not.
    if (!next && !MayBrowse())
        return;
    // A cell entry that cannot be taken in keeps the clerk on this document.
    if (!CommitOpenEditor())
        return;
    OpenNeighbour(next);
    ShowDocument();
    edtCustNo->setFocus();
}

void TfrmSalesEntry::ShowPriceHistory(int row)
{
    // The menu offers the history under much the same conditions, but they are tested again here
    // for callers that do not come through the menu.
    if (!MayChangePrices() || row < 0 || row >= LineCount() || CustomerID() <= 0)
        return;
    // A copy of the line, so the item and unit used after the modal window are those it was opened
    // for.
    const TGridLine line = GridLine(row);
    const QString itemNo = line.Cells[ColItem];
    if (itemNo.isEmpty())
        return;
    TfrmSalesHistory history(this);
    history.SetPriceCaption(LanguageForm1->LanguageText(QStringLiteral("SellingPrice"), QStringLiteral("Selling Price")));
    history.setWindowTitle(Format(LanguageForm1->LanguageText(QStringLiteral("PriceHistoryCaption"),
                                                              QStringLiteral("Item :%s, Sell to :%s")),
                                  {itemNo, PriceHistoryBuyer()}));
    history.Open(FDatabase, WorkTransaction(), QStringLiteral("View_Last_Item_SalesPrice"), itemNo, CustomerID());
    if (history.ShowModal() != mrOk || !history.Chosen())
        return;
    const TfrmSalesHistory::Row chosen = *history.Chosen();
    // The past sale may have been in another unit than the line's, so its price is converted
    // before the line takes it. The discount is a percentage and needs no conversion.
    const Currency price = ConvertPrice(itemNo, chosen.UnitPrice, chosen.ItemUnit, line.Cells[ColUnit]);
    RunGuarded([&] { TakeHistoryPrice(row, price, line.Cells[ColUnit], chosen.ItemDiscPC); });
    ShowDocument();
}

// The part before the first " - ": "C001 - Ann" gives "C001", and a text without that separator is
// returned whole.
QString TfrmSalesEntry::PriceHistoryBuyer() const { return cboCustomer->currentText().section(QStringLiteral(" - "), 0, 0); }

void TfrmSalesEntry::NewItem()
{
    const int row = DBGrid1->currentRow();
    // A line that has its item keeps it.
    if (row >= 0 && row < LineCount() && GridLine(row).HasItem && !IsModified() && !NewItemAlwaysOffered())
        return;
    OpenPage(QStringLiteral("TShowPage_Item"), QStringLiteral(" "), WM_NEW_ITEM, &FItemReply);
}

void TfrmSalesEntry::ShowPopupMenu(const QPoint& at)
{
    const int row = DBGrid1->currentRow();
    const bool hasItem = row >= 0 && row < LineCount() && GridLine(row).HasItem;
    // The same condition as in NewItem, which otherwise would do nothing when chosen; change both
    // together.
    mnuNewItem->setEnabled(!hasItem || IsModified() || NewItemAlwaysOffered());
    mnuPriceHistory->setVisible(MayChangePrices());
    if (QAction* separator = PopupMenu1->findChild<QAction*>(QStringLiteral("N1")))
        separator->setVisible(MayChangePrices());
    mnuPriceHistory->setEnabled(hasItem && CustomerID() > 0);
    // Called after the general settings, so a derived window can still alter them for this line.
    UpdatePopupMenu(row);
    PopupMenu1->exec(DBGrid1->viewport()->mapToGlobal(at));
}

// The item search, opened from the item cell with what was typed there; the chosen item goes
// into the line.
void TfrmSalesEntry::SearchItem(bool onLine)
{
    // The search handles pending events and opens a modal window, so a second request can arrive
    // while the first is running.
    if (IsItemSearchOpen() || Closing())
        return;
    int row = DBGrid1->currentRow();
    if (row < 0)
        row = DBGrid1->rowCount() - 1;
    // A line taken from another document keeps its item.
    if (row < LineCount() && GridLine(row).FromOther && DBGrid1->currentColumn() == ColItem &&
        !DBGrid1->isAncestorOf(QApplication::focusWidget()))
        return;
    QString typed = row < LineCount() ? GridLine(row).Cells[ColItem] : QString();
    if (!FSearchSeed.isEmpty()) {
        // An item number typed that no item has.
        typed = FSearchSeed;
        // The seed serves one search only; left in place, it would replace what is typed for the
        // next one.
        FSearchSeed.clear();
    } else if (auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget()); editor && DBGrid1->isAncestorOf(editor)) {
        typed = editor->text();
        // The typed text is saved above, then the cell gets its old item back, so that closing the
        // editor does not enter an unfinished number into the line.
        editor->setText(row < LineCount() ? GridLine(row).Cells[ColItem] : QString());
        DBGrid1->setFocus();
        // Lets the editor finish closing before the search window opens.
        QApplication::processEvents();
    } else if (row < LineCount() && !onLine) {
        // "New": the line is kept and the search fills a new one.
        EnsureEmptyRow();
        // Lines count from 0, so with three lines the new one is row 3.
        row = LineCount();
        typed.clear();
        DBGrid1->setCurrentCell(row, ColItem);
    }
    QString chosen;
    RunGuarded([&] {
        // The hourglass while the search window is made and its items read.
        THourGlass busy;
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase);
        search.ShowQuantityField = true;
        search.AllowNewItem(&FItemReply);
        search.CallerHandle = Handle();
        search.OpenItems();
        if (!typed.trimmed().isEmpty())
            search.StartSearch(typed.trimmed());
        // The normal pointer returns before the modal window waits for the clerk.
        busy.Restore();
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    // Covers a cancelled search and a failed one alike: the line is left as it is.
    if (chosen.isEmpty())
        return;
    DBGrid1->setCurrentCell(row, ColItem);
    if (QTableWidgetItem* item = DBGrid1->item(row, ColItem))
        item->setText(chosen);
    else
        DBGrid1->setItem(row, ColItem, new QTableWidgetItem(chosen));
    // The item taken, the clerk goes on in the column right of the item's.
    if (row < LineCount() && GridLine(row).Cells[ColItem] == chosen) {
        DBGrid1->setFocus();
        const QHeaderView* header = DBGrid1->horizontalHeader();
        // Goes by the columns' visible order, which can differ from their logical one, and skips
        // hidden columns. With the item first and the second column hidden, the cursor lands in
        // the third; if none is left, it stays.
        for (int v = header->visualIndex(ColItem) + 1; v < ColCount; ++v)
            if (!DBGrid1->isColumnHidden(header->logicalIndex(v))) {
                DBGrid1->setCurrentCell(row, header->logicalIndex(v));
                break;
            }
    }
}
