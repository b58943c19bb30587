#pragma once
// The purchase-requisition window: the header (number, date, description, closed) and the lines
// in a grid (item, description, quantity, unit, notes, ordered, received), over the requisition
// module. A line may be a description without an item. Every typed cell goes to the module at
// once; Ctrl+S saves with the cell editor still open; closing asks before typed work is lost.

#include "rtl/Currency.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QStringList>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TDMRequisition;

class TfrmRequisition : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmRequisition(QWidget* owner, TIBDatabase* database, int userID, int reqID);
    ~TfrmRequisition() override;

    TDMRequisition& Module() { return *FModule; }

    QLineEdit* edtReqNo = nullptr;
    TDateEdit* edtDate = nullptr;
    QLineEdit* edtDescription = nullptr;
    QCheckBox* cbClosed = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QToolButton* btnPreview = nullptr;     // Preview, or Printer from its menu
    QPushButton* btnSave = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnClose = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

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
    // Saves what is on the screen and prints the requisition through its template.
    void PrintRequisition(bool preview);

protected:
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CellChanged(int row, int column);
    void ShowLine(int row);
    void ShowHeader();
    void EnsureEmptyRow();
    // Hands what is typed in the cell editor or the date still holding the focus to the
    // requisition; false when it was refused (its message shown).
    bool CommitOpenEditor();
    bool ApplyDate();
    void EnterPressed();
    void DeleteRow();
    Currency ParseAmount(const QString& text) const;
    QString Amount(Currency v) const;
    void ShowDeptProjectColumns();

    std::unique_ptr<TDMRequisition> FModule;
    TIBDatabase* FDatabase = nullptr;
    QStringList FHeaders;
    int FLayoutTemplate = -1;
    bool FFilling = false;
    bool FApplying = false;        // the date is handing its text over (no second hand-over meanwhile)
    bool FCellRefused = false;
    int FShownLinesRead = -1;      // the module's lines as the grid shows them
    void ShowAgainIfReread();
};
