#pragma once
// The choice of earlier documents a new one is made from: the sales orders, deliveries, down
// payments, quotations or service actions of the customer for a sales invoice, the purchase
// orders, receipts or down payments of the vendor for a purchase invoice, the requisitions for a
// purchase order, the sales orders for a work order, the memorized transactions of a kind. The
// caller binds the statement to its database and its data module's transaction (the list sees
// what the caller has not saved yet), sets the kind (SourceKind) with the customer or vendor and
// the document being entered, and shows the dialog; the clerk ticks any number of rows (Space or
// a click on the box; "Select All" and "Unselect All"), may sort by a column title (a second
// click on the same title turns the order round) and answers OK or Cancel. On OK Chosen() holds
// what the kind returns of each ticked row, in list order; OK with nothing ticked chooses
// nothing.
//
// A caller with rows of its own (serial numbers to pick, say) hands them over instead of a kind.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TIBDatabase;
class TIBSQL;
class TIBTransaction;
class TLanguageForm;

class TfrmChooseInvoice : public TAnchestorForm {
    Q_OBJECT
public:
    // The kinds of source documents (the values of SourceKind).
    enum TSourceKind : unsigned char {
        skDeliveryOrder = 33,     // sales invoice: the customer's deliveries not invoiced in full
        skReceiveItem = 34,       // purchase invoice: the vendor's receipts not billed in full (returns the ID)
        skMemorized = 57,         // any document: the memorized transactions of the type in DocumentID
        skSalesDownPayment = 58,  // sales invoice: the customer's down-payment invoices not used up (returns the ID)
        skSalesOrderDP = 59,      // down-payment sales invoice: the orders whose down payment is below their amount
        skPurchaseOrderDP = 60,   // down-payment purchase invoice: the same of purchase orders
        skPurchaseDownPayment = 61, // purchase invoice: the vendor's down-payment invoices not used up (returns the ID)
        skSalesOrder = 62,        // sales invoice: the customer's orders with open lines
        skPurchaseOrder = 63,     // purchase invoice: the vendor's open orders (column 2: tax inclusive)
        skQuotation = 114,        // sales order or invoice: the customer's quotations with open lines
        skRequisition = 115,      // purchase order: requisitions not ordered in full
        skWorkOrderSO = 147,      // work order: sales orders with lines neither in work orders nor shipped in full (returns the ID)
        skRMAAction = 198         // sales invoice: service actions with components to bill (returns the action's ID)
    };

    // For a kind: the caller binds the statement and sets the fields, then shows the dialog.
    explicit TfrmChooseInvoice(QWidget* owner);
    // Rows of the caller's own: the cells of each row in column order under the titles given
    // (number and description when none are given).
    TfrmChooseInvoice(QWidget* owner, const QString& title, const QList<QStringList>& rows,
                      const QStringList& titles = {});
    ~TfrmChooseInvoice() override;

    QTreeWidget* listInvoice = nullptr;
    QPushButton* BitBtn1 = nullptr;   // OK
    QPushButton* BitBtn2 = nullptr;   // Cancel
    QPushButton* btnSelectAll = nullptr;
    QPushButton* btnUnSelectAll = nullptr;
    std::unique_ptr<TIBSQL> sqlSearch;
    TLanguageForm* LanguageForm1 = nullptr;

    // Set by the caller before showing.
    unsigned char SourceKind = 0;
    int PersonID = 0;
    int DocumentID = 0;   // the document being entered; for the memorized kind the type code
    int UserID = 0;
    // Kept by the dialog: the order of the list ("order by n [desc]", empty at first).
    QString OrderClause;
    int SortColumn = 0;
    bool SortDescending = false;

    // The statement runs on the caller's database and transaction (started when it is not).
    void BindSearch(TIBDatabase* database, TIBTransaction* transaction);
    // Reads the kind's rows again (ticks of rows still listed stay).
    void FillList();
    // A click on a column title.
    void ColumnClick(int column);
    void SelectAll(bool tick);

    int RowCount() const;
    QString Cell(int row, int column) const;
    bool Ticked(int row) const;
    void SetTicked(int row, bool ticked);
    // What the kind returns of each ticked row, in list order.
    QStringList Chosen() const;
    // What the kind returns of a row.
    QString Returned(int row) const;
    // The exact amount an amount column of a row shows (0 for other columns).
    Currency AmountAt(int row, int column) const;
    // The text of a column of each ticked row, in list order.
    QStringList ChosenColumn(int column) const;
    // For rows of the caller's own: the value Chosen() gives for each row in place of its first cell.
    void SetReturnedValues(const QStringList& values);
    // The title of a column, from the dialog's language file under the key.
    void SetColumnTitle(int column, const char* key, const char* english);
    // For rows of the caller's own: the clerk may type into the cells of the column (a double
    // click or F2), the tick staying where it is.
    void SetColumnEditable(int column);

protected:
    void FormShow(QObject* sender) override;

private:
    struct TColumnDef;
    struct TSelector;
    void Build();
    static const TSelector* FindSelector(unsigned char kind);
    void SetColumns(const std::vector<TColumnDef>& columns);
    void ShowSortMark();
    QString Text(const char* key, const char* english) const;
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FTransaction = nullptr;
    // The statement's field shown in each list column (the order follows it).
    std::vector<int> FColumnFields;
    bool FFilled = false;
    int FEditableColumn = -1;
};

// The kind's documents ticked by the clerk in the dialog shown modally over owner, on the
// caller's transaction (a read transaction of its own when none): none when he cancels. With
// cells given, it receives the texts of the ticked rows' columns too, in the same order.
QStringList ChooseSourceDocuments(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction, unsigned char kind,
                                  const QString& caption, int personID, int documentID = 0, int userID = 0,
                                  QList<QStringList>* cells = nullptr);

// A ticked row: what its kind returns, the texts of its columns and the exact amounts of its
// amount columns (0 in the others), column by column.
struct TChosenSource {
    QString Returned;
    QStringList Cells;
    std::vector<Currency> Amounts;
};
// The rows the clerk ticked, in list order, as ChooseSourceDocuments shows the dialog.
std::vector<TChosenSource> ChooseSourceRows(QWidget* owner, TIBDatabase* database, TIBTransaction* transaction,
                                           unsigned char kind, const QString& caption, int personID, int documentID = 0,
                                           int userID = 0);
