#pragma once
// "Item Opening Balance": the modal grid in which the opening balance of one item is split into
// lines, each with its own document number, date, warehouse, quantity, unit cost and control
// quantity, and the serial numbers of each line. It edits a copy of the item module's opening-balance entries; "&OK" checks every
// line, writes the copy back and sets the item's quantity, control quantity and unit cost from
// the lines, so that the item's save posts them (one adjustment per line). "&Cancel" (or Esc)
// leaves the item as it was and takes off the serial numbers entered meanwhile. Only the serial
// numbers reach the database from this window, in the item's transaction.

#include "inventory/ItemOB.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "ui/AnchestorForm.h"

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QSet>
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

    enum Column { ColNumber, ColDate, ColWarehouse, ColQuantity, ColCost, ColSN, ColControl, ColCount };

    QTableWidget* Grid1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QMenu* popGrid = nullptr;
    QAction* mnNew = nullptr;
    QAction* mnDelete = nullptr;
    QAction* mnSerialNo = nullptr;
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
    // The serial-number entry of the current line (the item keeps serial numbers and the line has
    // a number).
    bool CanEnterSerialNumbers() const;
    void SerialNumberClick();
    // Takes off the serial numbers entered while the window was open, and closes it.
    void BitBtn2Click();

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
    void GridExit();
    TDateTime DefaultDate();
    int DefaultWarehouse() const;
    QString ProposedNumber();
    QString NextNumber(const QString& after);
    bool NumberTaken(const QString& number, int exceptRow);
    QString WarehouseName(int id) const;
    Currency ParseAmount(const QString& text) const;
    void Refuse(int row, int column, const QString& message);
    void RemoveNewSerialNumbers();
    void DeleteSerialNumbersOf(const QString& histID);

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
    // The serial numbers the lines held when the window was shown ("ItemHistID#SNID"), and the
    // history keys this window handed out to lines.
    QSet<QString> FSNKeys;
    QSet<QString> FNewHistIDs;
    bool FSerialNumbersTakenOff = false;
};
