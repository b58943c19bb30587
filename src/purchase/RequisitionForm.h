#pragma once
// The purchase-requisition window: the header (number, date, description, closed) and the lines
// in a grid (item, description, quantity, unit, notes, ordered, received), over the requisition
// module. A line may be a description without an item. Every typed cell goes to the module at
// once; Ctrl+S saves with the cell editor still open; closing asks before typed work is lost.
// Lines also come from memorized requisitions and from contractor projects (their jobs or budget
// items); the saved requisition can be memorized. The grid's cells search their item,
// department, project or custom-field value (a double click, Ctrl+Enter; Ctrl+I a new line with
// the item search) and Ctrl+E opens the item card for a new item.

#include "ui/BusyCommands.h"
#include "rtl/Currency.h"
#include "purchase/PurchaseLineSearch.h"
#include "ui/NvActivitiesForm.h"
#include "ui/ChoiceButton.h"

#include <QtCore/QHash>
#include <QtCore/QStringList>

#include <functional>
#include <memory>

struct TParamData;

class QCheckBox;
class QComboBox;
class QLineEdit;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TDMRequisition;

class TfrmRequisition : public TfrmActivity {
    Q_OBJECT
public:
    TfrmRequisition(QWidget* owner, TIBDatabase* database, int userID, int reqID);
    ~TfrmRequisition() override;

    TDMRequisition& Module() { return *FModule; }

    QLineEdit* edtReqNo = nullptr;
    TDateEdit* edtDate = nullptr;
    QLineEdit* edtDescription = nullptr;
    QCheckBox* cbClosed = nullptr;
    QLabel* lblTitle = nullptr;            // the title
    QComboBox* cboTemplate = nullptr;      // the printed-form template
    QTableWidget* DBGrid1 = nullptr;
    QToolButton* btnPreview = nullptr;     // Preview, or Printer from its menu
    TChoiceButton MemorizeButton;          // "Get from Memorize" or "Memorize Transaction"
    TChoiceButton FromProjectButton;       // "From Project(Job)" or "From Project(Budget)"
    QMenu* popDetil = nullptr;             // the grid's line commands
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;

    enum Column {
        ColItem,
        ColDescription,
        ColQuantity,
        ColUnit,
        ColReqDate,
        ColNotes,
        ColOrdered,
        ColReceived,
        ColDept,
        ColProject,
        ColReserved,                   // the ten custom fields of the line, shown by the template
        ColCount = ColReserved + 10
    };

    void Save();
    // Saves what is on the screen and shows the next or the previous requisition (Previous from an
    // untouched new one drops it).
    void Navigate(bool next);
    // Saves what is on the screen and prints the requisition through its template.
    void PrintRequisition(bool preview);
    // Lines of memorized requisitions the clerk ticks.
    void GetFromMemorized();
    // Keeps the saved requisition as a memorized transaction (the memorize dialog).
    void MemorizeTransaction();
    // Lines of the project jobs or budget items the clerk ticks.
    void FromProject(int choice);
    // The search of the cell (item, department, project, custom field), on what was typed.
    void SearchCell(int row, int column);
    // A new line at the end with the item search ("New", Ctrl+I).
    void NewLineWithSearch();
    // The item card for a new item ("New Item", Ctrl+E).
    void NewItem();

    // Opens a page of the program (the item card).
    std::function<void(const QString& page, const QString& idText, const TParamData& params)> OpenPage;

protected:
    void UpdateEditColors() override;
    void FormShow(QObject* sender) override;
    bool HasUnsavedWork() override;
    bool SaveEntry() override;
    void DropChanges() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // 1030: the item card opened from the window saved a new item.
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildCommands();
    TPurchaseGridCommands FGridCommands;
    int FUserID = 0;
    void CellChanged(int row, int column);
    // What each column of the lines hands its cell to.
    TCellFields LineCellFields();
    void ShowLine(int row);
    void ShowHeader() override;
    void EnsureEmptyRow();
    // Hands what is typed in the cell editor or the date still holding the focus to the
    // requisition; false when it was refused (its message shown).
    bool CommitOpenEditor() override;
    bool ApplyDate();
    void EnterPressed();
    void DeleteRow();
    Currency ParseAmount(const QString& text) const;
    void ShowDeptProjectColumns();
    // The number, date and description as the requisition's template captions and shows them; a
    // part it does not list keeps the window's own caption and is shown.
    void ApplyHeaderTemplate(int templateID);
    QHash<QWidget*, QString> FDesignCaptions;
    // "#2 | 5 Items" on the lines' tab ("Items" alone without lines).
    void UpdateLineCaption();
    // The action buttons as the clerk's rights allow, all off while a long command runs.
    void ShowCommandStates();
    // A long command (save, navigation, memorize, print) keeps the action buttons off and shows
    // the hourglass until it ends, also when it fails; an error gives them back before its
    // message shows.
    TBusyCommands FBusy{[this] { ShowCommandStates(); }};

    std::unique_ptr<TDMRequisition> FModule;
    TIBDatabase* FDatabase = nullptr;
    QStringList FHeaders;
    int FLayoutTemplate = -1;
    int FShownLinesRead = -1;      // the module's lines as the grid shows them
    void ShowAgainIfReread();
};
