#pragma once
// The item search: the one modal dialog in which an entry form picks an item. The caller binds
// its item query (four lines: columns, source, the WHERE line it may narrow, the order), hands
// it what the clerk typed and shows it. The list narrows 300 ms after the last key typed into
// the number or the description box (a blank matches any run of characters), can be limited to
// an item category or to the children of a parent item, shows the current item's quantity on
// hand (all warehouses or one) in its three units, and can open a new item card pre-filled with
// the typed number. Only one exists at a time (its name is "frmItemSearch").

#include <QtCore/QPointer>
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QStringList>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class TIBSQL;
class TNvDBGrid;

class TfrmItemSearch : public TAnchestorForm {
    Q_OBJECT
public:
    explicit TfrmItemSearch(QWidget* owner = nullptr);
    ~TfrmItemSearch() override;

    // The item list; its four lines are the dialog's contract with its callers.
    TIBQuery qryItem;
    TIBTransaction IBTransaction;
    TDataSource dsItem;
    TIBQuery qryFilterValue;
    TIBQuery qryWarehouse;
    TIBQuery QryQuantity;

    TNvDBGrid* DBGrid1 = nullptr;
    QLineEdit* editFindItemNo = nullptr;
    QLineEdit* editFindItemDescription = nullptr;
    QTimer* TimerChangeNo = nullptr;
    QTimer* TimerChangeDesc = nullptr;
    QLabel* lblSearchBy = nullptr;
    QComboBox* cboFilterCategory = nullptr;
    QComboBox* cboFilterValue = nullptr;
    QPushButton* edtNew = nullptr;
    QFrame* pnlQuantity = nullptr;
    QLabel* lblWarehouse = nullptr;
    QComboBox* cboWarehouse = nullptr;
    QLabel* TextQty1 = nullptr;
    QLabel* TextQty2 = nullptr;
    QLabel* TextQty3 = nullptr;
    QLabel* TextQtyControl = nullptr;
    QLabel* TextUnitPrice = nullptr;
    QLabel* lblQty1 = nullptr;
    QLabel* lblQty2 = nullptr;
    QLabel* lblQty3 = nullptr;
    QLabel* lblQtyControl = nullptr;
    QLabel* lblUnitPrice = nullptr;
    QFrame* pnlSetting = nullptr;
    QLabel* lblsetting = nullptr;
    QToolButton* MinMaxLink = nullptr;
    QCheckBox* cbAutoSearchForm = nullptr;
    QCheckBox* cbAutoSearchOnDesc = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    bool ShowQuantityField = false;
    bool ShowUnitPrice = false;
    bool ShowSetting = true;
    bool IsSearchOnDescription = true;
    bool ForceSearchonDesc = false;
    int ForNewInventoryPartType = -1;
    bool IsCreatingNewItem() const { return FIsCreatingNewItem; }
    HWND CallerHandle = 0;

    // The query's lines as every dialog starts with them.
    static QStringList DefaultItemLines();
    // Binds the item query to the caller's database and transaction (none: the dialog's own
    // read-committed one) and opens it.
    void Bind(TIBDatabase* database, TIBTransaction* transaction = nullptr);
    // Replaces the WHERE line (the third) before the dialog opens its list.
    void SetWhereLine(const QString& line);
    void OpenItems();

    void StartSearch(const QString& text);
    // Enables "N&ew Item"; a saved new item's number is written into buffer.
    void AllowNewItem(QString* buffer);
    QString GetSelectedItemNo() const;
    QString GetSelectedDescription() const;

    // The searches the timers run (called by them; tests call them to skip the pause).
    void TimerChangeNoTimer();
    void TimerChangeDescTimer();
    void cboFilterCategoryChange();
    void cboFilterValueChange();
    void ShowQuantities();
    void CreateNewItem();
    void lblsettingClick();
    bool SettingsExpanded() const;
    void btnOKClick();

    // The membership condition of the children of a parent item: groups of at most 1,000
    // quoted numbers (apostrophes doubled), joined by OR inside one pair of parentheses.
    static QString MembershipCondition(const QStringList& itemNos);
    // The index of the WHERE line of the lines (the line before a later GROUP BY or ORDER BY).
    static int FindWhereLine(const QStringList& lines);
    int WhereLine() const { return FWhereLine; }
    int ChildCount() const { return int(FChildren.size()); }
    // The source line of a number search through the index of the numbers' endings.
    static QString SuffixFromLine();
    // Whether a number holds the (upper-case) word without beginning with it, so that the
    // endings must be read: a number holding it further in, or one with lower-case letters.
    bool OnlyEndingsHold(const QString& word);

protected:
    void FormShow(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    void FormKeyPress(QObject* sender, QChar& key) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void BuildControls();
    void RunSearch(bool byNumber);
    void RebuildItems();
    void SetFindSilently(QLineEdit* edit, const QString& text);
    void StartTimer(QTimer* timer);

    QString* FNewItemBuffer = nullptr;
    bool FIsCreatingNewItem = false;
    bool FFocusNumberBox = true;
    // The box that holds what the clerk typed to open the search, until the window has the
    // keyboard: what follows is typed after it, not over it.
    QPointer<QLineEdit> FTypedBox;
    bool FSilent = false;
    bool FLoadingSettings = false;
    bool FShown = false;
    int FMinMaxImage = 0;
    int FWhereLine = -1;
    QString FWhereText;      // the WHERE line as the dialog was shown
    QString FFilterWhere;    // the WHERE line as the search-by filter made it
    QStringList FChildren;
    QStringList FFilterParams; // the item numbers the filter binds
    QString FOrderPattern;     // the typed search's bound pattern ("" for none)
    QString FFromText;         // the source line as the caller gave it
    QString FSuffixWord;       // the first word of a number search through the endings' index
    QString FQtyItem;
    int FQtyWarehouse = -2;
    std::unique_ptr<TIBSQL> FSQL;
};

// Whether the company's item list is too large for the client-side locates (over 50,000 items).
bool IsLargeItemCompany();
