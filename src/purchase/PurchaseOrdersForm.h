#pragma once
// The list of purchase orders: the orders of a date range (or all), each with its status. New and
// Edit (or Enter, or a double click) open the entry window; Delete asks first and removes the order
// whole, or refuses with the reason and changes nothing (an order a receipt, an invoice, a return
// or a down payment uses).

#include "ui/DocumentListForm.h"

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QTimer;
class TIBEvents;
class TShowPage_Report;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmPurchaseOrders;

// The orders are also filtered by vendor, currency and status ("On Process" alone at first; the
// caption says "[Filtered]" unless every order can show), sorted by a click on a column's title
// (by date, latest first, at first), and found by number or description as the clerk types.
class TfrmPurchaseOrders : public TfrmPurchaseDocumentList {
    Q_OBJECT
public:
    TfrmPurchaseOrders(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmPurchaseOrders() override;

    enum Column { ColNumber, ColDate, ColStatus, ColVendor, ColExpected, ColFreight, ColAmount, ColDP, ColDPUsed,
                  ColDescription, ColCurrency, ColCount };
    TdmPurchaseOrders& Module() { return *FModule; }
    // The invoices and receipts made from the selected order.
    QPushButton* btnProceeded = nullptr;
    // Prints the "Purchase Order List" report with the list's dates, filters and order.
    QPushButton* btnPrint = nullptr;
    void FillPrintRequest(TShowPage_Report& page) const;
    // The grid's menu: New, Edit, Delete, Refresh (F5), "Sort by" and "Proceeded By".
    QMenu* PopupMenu1 = nullptr;
    QComboBox* cboVendor = nullptr;
    QComboBox* cboCurrency = nullptr;
    QCheckBox* cbStatprocess = nullptr;
    QCheckBox* cbStatClosed = nullptr;
    QCheckBox* cbFullRecv = nullptr;
    QLineEdit* edtFindCode = nullptr;
    QLineEdit* edtFindDesc = nullptr;

    // Sorts by the column (a second click on the sorted column turns the order round).
    void SortByColumn(int column);
    // Another clerk's work on orders, invoices or payments marks the list stale (IsStale).
    TIBEvents* Events() const { return FEvents; }

protected:
    void ReadRows() override;
    int RowCount() const override;
    int RowID(int row) const override;
    QStringList RowTexts(int row) const override;
    QString RowNumber(int row) const override;
    bool DeleteDocument(int id) override;
    void CheckMayDelete() override;
    // The windows opened from the list go with it: the history of an order and the payments of
    // its down payments.
    void FormClose(QObject* sender, TCloseAction& action) override;

private:
    void FillFilterLists(TIBDatabase* database);
    void UpdateFilteredCaption();
    // The row whose number (or description) begins with the typed text; a key that finds none is
    // taken back with a beep.
    void FindAsTyped(QLineEdit* box, bool byNumber, QString& lastText);
    std::unique_ptr<TdmPurchaseOrders> FModule;
    int FSortColumn = ColDate;
    bool FDescending = true;
    QString FCaption;
    QString FLastFindCode, FLastFindDesc;
    TIBEvents* FEvents = nullptr;
    void BuildPopupMenu();
};

// The list, made by a page, opening its documents as the named page.
template <class L>
L* OpeningPages(L* list, const char* pageName)
{
    if (list)
        list->OpenAsPage(QString::fromLatin1(pageName));
    return list;
}

