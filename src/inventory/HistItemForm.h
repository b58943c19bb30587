#pragma once
// "Inventory part history": the movements of one item between two dates, the balance before
// the first date on the first row, then each movement's quantity in or out and the running
// balance, in exact decimals of the item's unit. The quantity switch (shown only when the
// company measures control quantities) chooses between the quantities and the control
// quantities. A double click, Enter or "View Invoice" opens the document of a movement under
// the rights of its kind; "Print" previews the item history list of the item and dates shown.
// The window does not reload by itself: another user's change of the item history shows
// "[ Need to be Refreshed ! ]" in the caption until the clerk refreshes. The item may be typed
// by number; a number that is not an item opens the item search with what was typed.

#include "ui/AnchestorForm.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TDataSource;
class TDateEdit;
class TDMHistItem;
class TIBDatabase;
class TMemTable;
class TNvDBGrid;

class TfrmHistItem : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmHistItem(QWidget* owner, TIBDatabase* database, const QString& itemNo, int userID);
    ~TfrmHistItem() override;

    QFrame* Panel1 = nullptr;
    QLineEdit* edtItemNo = nullptr;
    QLabel* lblItemDescription = nullptr;
    TDateEdit* edtStartdate = nullptr;
    TDateEdit* edtEndDate = nullptr;
    QComboBox* cbSwitchQty = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* btnRefresh = nullptr;
    TNvDBGrid* gridItemHist = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* ViewInvoice1 = nullptr;
    QAction* Refresh1 = nullptr;
    QAction* PricePrime1 = nullptr;

    TDMHistItem* Module() const { return FModule.get(); }
    // The rows shown: TxDate, Description, InvoiceNo, PriceBase, PricePrime, TxIn, TxOut,
    // Quantity (the running balance), InvocieId (-1 on the balance row) and TxType.
    TMemTable& tblItemHist() const { return *FTable; }
    Currency RunningQuantity() const { return FRunningQuantity; }
    // Whether the base price column and the "Price (Prime)" item are offered (the workstation
    // switch Purchase_Sales_price).
    bool ShowBasePrice() const { return FShowBasePrice; }

    // Fills the rows from the module's query (after every opening of it).
    void FillHistory();
    // Reopens the history with the dates shown (and clears the stale marker).
    void RefreshHistory();
    // Takes the item typed (searching for it when it is no item) and reopens.
    void ApplyItem();
    // Opens the document of the current row (nothing on the balance row); a refusal is raised.
    void ViewInvoice();
    // Previews the item history list of the shown item between the shown dates.
    void PrintHistory();
    // The page and the two rights (either suffices) that open a movement of the kind; an
    // empty page for a kind that opens nothing. A purchase ("P") is a receipt of goods while
    // its document is not posted as an invoice.
    struct TDocumentPage {
        QString Page;
        const char* Create = nullptr;
        const char* Edit = nullptr;
    };
    TDocumentPage PageOfMovement(const QString& txType, int documentID);
    // Stale-marker blinking, as a list does it: the caption alternates with the marker.

    // Opens an entry page by class name with the record ID. Replaceable.
    std::function<void(const QString& page, int id)> OpenPage;

protected:
    void FormShow(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void DateExit(TDateEdit* edit);
    // Takes the item typed; true when it changed (reopening the history when reopen).
    bool TakeItem(bool reopen);
    void ShowCaption();
    QString ChooseItem(const QString& typed);
    bool HasEitherRight(const char* create, const char* edit);

    std::unique_ptr<TDMHistItem> FModule;
    std::unique_ptr<TMemTable> FTable;
    std::unique_ptr<TDataSource> FSource;
    TIBDatabase* FDatabase;
    int FUserID;
    Currency FRunningQuantity;
    bool FShowBasePrice = false;
    bool FFilling = false;
};
