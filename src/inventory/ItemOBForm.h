#pragma once
// "Item Opening Balance": the modal grid in which the opening balance of one item is split into
// lines, each with its own document number, date, warehouse, quantity, unit cost and control
// quantity. It edits a copy of the item module's opening-balance entries; "&OK" checks every
// line, writes the copy back and sets the item's quantity, control quantity and unit cost from
// the lines, so that the item's save posts them (one adjustment per line). "&Cancel" (or Esc)
// leaves the item as it was. Nothing reaches the database from this window.

#include "inventory/ItemOB.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <vector>

class QAction;
class QMenu;
class QPushButton;
class QTableWidget;
class TLanguageForm;
class TdmItem;

class TfrmItemOB : public TAnchestorForm {
    Q_OBJECT
public:
    // mode 0: the item card's module. numbered and count: the lines already numbered and the
    // lines of the module's list.
    TfrmItemOB(QWidget* owner, int mode, int numbered, int count, TdmItem* module);
    ~TfrmItemOB() override;

    enum Column { ColNumber, ColDate, ColWarehouse, ColQuantity, ColCost, ColControl, ColCount };

    QTableWidget* Grid1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QMenu* popGrid = nullptr;
    QAction* mnNew = nullptr;
    QAction* mnDelete = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // The warehouses the lines may name (active ones, by name).
    void LoadWarehouses();
    // The module's entries copied into the window; the card's single entry as typed (its
    // quantity, cost, warehouse and date) stands for the first line.
    void LoadLines();

    int LineCount() const { return FCount; }
    const TDetailOB& Line(int i) const { return FLines[size_t(i)]; }

    // Checks every line and writes them into the item; false (the window stays open, the
    // offending cell current) when a line is refused.
    bool btnOKClick();
    // Finishes the last row: a line without quantity and cost adds nothing; otherwise a zero
    // quantity or cost is refused, else a new line is begun.
    bool FinishRow();
    void DeleteLine();

protected:
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AddLine();
    void ShowLines();
    void ShowRow(int row);
    void CellChanged(int row, int column);
    // Writes the text of a cell into its line; a refusal raises its message.
    void SetEditText(int row, int column, const QString& text);
    void CommitOpenEditor();
    void EnterPressed();
    void UpPressed();
    TDateTime DefaultDate();
    int DefaultWarehouse() const;
    QString ProposedNumber();
    QString NextNumber(const QString& after);
    bool NumberTaken(const QString& number, int exceptRow);
    QString WarehouseName(int id) const;
    Currency ParseAmount(const QString& text) const;
    void Refuse(int row, int column, const QString& message);

    TdmItem* FModule;
    int FMode;
    std::vector<TDetailOB> FLines;
    int FCount = 0;
    int FSequence = 0;
    QList<QPair<int, QString>> FWarehouses;
    QString FProposed;
    bool FMultiWarehouse = false;
    bool FControlQty = false;
    bool FFilling = false;
    // Entries an editor handed over that are still to be taken (CellChanged).
    int FPendingEntries = 0;
};
