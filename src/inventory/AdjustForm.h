#pragma once
// The inventory adjustment window: the header (number, date, template, adjustment account, kind,
// warehouse when the company keeps several, description), the lines in a grid and the total
// value, over the adjustment data module. The grid shows the columns the kind of adjustment asks
// for (a new adjustment is entered as the new quantity or value beside the current one, a stored
// one shows the differences) and the template lays it out further. A line is posted when the
// cursor leaves it or the document is saved; Ctrl+S saves with the cell editor still open.
// The cells open the item, department, project, warehouse and custom-value searches and the
// serial numbers of a line; memorized adjustments are copied in or stored from here; the
// adjustment is printed through its template and its journal shown.

#include "rtl/Currency.h"
#include "ui/NvActivitiesForm.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmAdjustItem;
struct TParamData;

// The line grid's columns, in the order the window lays them out first.
enum class TAdjustColumn {
    ItemNo,
    ItemDescription,
    ItemUnit,
    CurrentQtyRatio,
    NewQty,
    QtyDifferentRatio,
    CurrentValue,
    NewValue,
    ValueDifference,
    DeptNo,
    ProjectNo,
    Reserved1,
    Reserved10 = Reserved1 + 9,
    WHName,
    QtyControl,
    SN,
    Count
};

// Which of the nine leading columns a kind of adjustment shows and which take no typing: value
// (AV) or quantity (AQ), new (Insert) or stored (Edit), with several units (MultiUnit) or not
// (tdkMU). The base shows every column.
class TGridLayout {
public:
    virtual ~TGridLayout() = default;
    virtual bool IsVisible(TAdjustColumn column) const;
    virtual bool IsReadOnly(TAdjustColumn column) const;
    virtual int ColumnWidth(TAdjustColumn column) const;
    // The layout of an adjustment of that kind.
    static std::unique_ptr<TGridLayout> For(bool isNew, bool valueAdjustment, bool multiUnit);
};
class TGridLayout_AV_Insert_MultiUnit : public TGridLayout {
public:
    bool IsVisible(TAdjustColumn column) const override;
};
class TGridLayout_AV_Insert_tdkMU : public TGridLayout_AV_Insert_MultiUnit {
public:
    bool IsVisible(TAdjustColumn column) const override;
};
class TGridLayout_AQ_Insert_MultiUnit : public TGridLayout {
public:
    bool IsVisible(TAdjustColumn column) const override;
};
class TGridLayout_AQ_Insert_tdkMU : public TGridLayout_AQ_Insert_MultiUnit {
public:
    bool IsVisible(TAdjustColumn column) const override;
};
class TGridLayout_AV_Edit_MultiUnit : public TGridLayout {
public:
    bool IsVisible(TAdjustColumn column) const override;
};
class TGridLayout_AV_Edit_tdkMU : public TGridLayout_AV_Edit_MultiUnit {
public:
    bool IsVisible(TAdjustColumn column) const override;
};
class TGridLayout_AQ_Edit_MultiUnit : public TGridLayout {
public:
    bool IsVisible(TAdjustColumn column) const override;
};
class TGridLayout_AQ_Edit_tdkMU : public TGridLayout_AQ_Edit_MultiUnit {
public:
    bool IsVisible(TAdjustColumn column) const override;
};

class TfrmAdjust : public TfrmActivity {
    Q_OBJECT
    Q_PROPERTY(QString ItemNo MEMBER AutoInsertItemNo)
    Q_PROPERTY(int MemorizedID MEMBER MemorizedID)
public:
    TfrmAdjust(QWidget* owner, TIBDatabase* database, int userID, int itemAdjID, const QString& itemNo = QString());
    ~TfrmAdjust() override;

    TdmAdjustItem& Module() { return *FModule; }

    QLabel* lbTitle = nullptr;
    QLabel* stAdjNo = nullptr;
    QLineEdit* edtAdjNo = nullptr;
    QLabel* lblAdjDate = nullptr;
    TDateEdit* EdtAdjDate = nullptr;
    QLabel* LblTemplateActivity = nullptr;
    QComboBox* cboTemplate = nullptr;
    QLabel* lblAccNo = nullptr;
    QLineEdit* editAccntNo = nullptr;
    QComboBox* ComboAcc = nullptr;
    QLabel* lblDesc = nullptr;
    QPlainTextEdit* MemoDes = nullptr;
    QCheckBox* ChkBoxAdjCheck = nullptr;
    QLabel* lblWarehouse = nullptr;
    QComboBox* cboWarehouse = nullptr;
    QWidget* TabSheet1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblTotal = nullptr;
    QLabel* LblTotalInv = nullptr;
    QLabel* lblDifferent = nullptr;
    QLabel* txtDifferent = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* NewRecord1 = nullptr;
    QAction* DeleteRecord1 = nullptr;
    QAction* SerialNo1 = nullptr;
    QToolButton* MemorizeButton = nullptr;
    QMenu* popMemorize = nullptr;
    QAction* GetfromMemorize1 = nullptr;
    QAction* MemorizeTransaction1 = nullptr;
    QAction* popPreview = nullptr;
    QAction* popPrinter = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;
    QPushButton* buttonCancel = nullptr;

    // The item number to enter on the first line of the adjustment, and the memorized
    // transaction to copy in (the page hands both over).
    QString AutoInsertItemNo;
    int MemorizedID = 0;

    static constexpr int col(TAdjustColumn c) { return int(c); }
    // The entry of the warehouse and account lists that opens a new card.
    static constexpr int NewWarehouseEntry = -2;
    static inline const QString NewAccountEntry = QStringLiteral("<new>");

    // Saves and commits what the window shows; false when anything was refused.
    bool Save();
    // The item search for the current line, started with what the line or its editor holds.
    void SearchItem(const QString& typed = QString());
    // The serial numbers of the line in the grid's row (an item managed by them).
    void EnterLineSerialNumbers(int row);
    void SearchDepartment(int row);
    void SearchProject(int row);
    void SearchReservedValue(int row, int index);
    void SearchWarehouse(int row);
    // "Get from Memorize" and "Memorize Transaction".
    void GetFromMemorize();
    void MemorizeAdjustment();
    // Saves the adjustment and previews or prints it through its template.
    void PrintAdjustment(bool preview);
    // The journal of the adjustment (source "ITADJ").
    void ShowJournal();
    void SaveAndNew();
    void SaveAndNext();
    void SaveAndPrevious();
    // The layout of the grid for the kind of adjustment, then the template's captions.
    void ApplyTemplateLayout();
    const TGridLayout* GridLayout() const { return FGridLayout.get(); }

    // Opens a page (a card asked for from here) with the record text and the call parameters;
    // the page registry by default, tests may replace it.
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;
    // Picks memorized transactions to copy (caption, list); the chooser dialog by default.
    std::function<QStringList(const QString& caption, const QList<QStringList>& rows)> ChooseMemorized;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void DropChanges() override;
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    void BindModule();
    void CellChanged(int row, int column);
    // What each column of the lines hands its cell to.
    TCellFields LineCellFields();
    void SetCellText(int row, int column, const QString& text);
    void CurrentCellChanged(int row, int column, int previousRow, int previousColumn);
    void PostRow(int row);
    bool CommitOpenEditor() override;
    void EnterPressed();
    void DeleteRow();
    void NewRecord();
    void ShowLine(int row);
    void ShowHeader() override;
    void ShowTotals();
    void EnsureEmptyRow();
    void FillWarehouses();
    void FillAccounts();
    void FillTemplates();
    void ApplyWarehouseVisibility();
    void UpdateValueCheckEnabled();
    void UpdateActions();
    void ValueCheckClicked();
    void AccountChosen(int index);
    // The account typed into its box goes to the module; false when it was refused.
    bool TakeAccount();
    void WarehouseChosen(int index);
    void Navigate(const std::function<void()>& step);
    bool IsReadOnlyColumn(int column) const;
    int NextVisibleColumn(int column) const;
    int FirstVisibleColumn() const;
    void SelectColumn(int column);
    Currency ParseAmount(const QString& text) const;
    QString Amount(Currency v) const;

    std::unique_ptr<TdmAdjustItem> FModule;
    std::unique_ptr<TGridLayout> FGridLayout;
    TIBDatabase* FDatabase = nullptr;
    int FUserID = 0;
    int FDirtyRow = -1;
    QString FNumberAtEnter;
    // The 30-character replies of the cards opened from here: an account, an item.
    QString FAccountBuffer;
    QString FItemBuffer;
    QStringList FDefaultTitles;
    QHash<QWidget*, QString> FDefaultCaptions;
    bool FAwaitWarehouse = false;
    QString FRefusedAccount;
};
