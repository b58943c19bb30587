#pragma once
// The work price analysis window: number, suspended mark, category (a new one made from the
// list), estimator, description and notes, and the three line sets (materials, labour costs and
// sub-analyses) in their grids, with the totals of each set on its page and the analysis's cost
// and selling price always in view. A number cell takes a typed number or the search of its set
// (double click or F3); the module checks, prices and saves. Memorized analyses are taken back
// and the saved analysis memorized from the Memorize button.

#include "projects/PriceAnalysisDM.h"
#include "projects/LabourCostEntryForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QToolButton;
class TIBDatabase;
class TNewAccountComboBox;

class TfrmPriceAnalysis : public TfrmLabourCostEntry {
    Q_OBJECT
public:
    TfrmPriceAnalysis(QWidget* owner, TIBDatabase* database, int analysisID, int userID);
    ~TfrmPriceAnalysis() override;

    TdmPriceAnalysis& Module() { return *FModule; }

    QLineEdit* editAnalysisNo = nullptr;
    QCheckBox* chkSuspended = nullptr;
    QComboBox* cboWpaCategory = nullptr;
    QLineEdit* edtEstimator = nullptr;
    QPlainTextEdit* edtDescription = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTableWidget* dbgCost = nullptr;
    QTableWidget* dbgMulti = nullptr;
    QPlainTextEdit* DBMemo1 = nullptr;
    QToolButton* MemorizeButton = nullptr;
    QMenu* popMemorize = nullptr;

    enum Column { ColNumber, ColDescription, ColQuantity, ColUnit, ColTotalCost, ColTotalPrice, ColMemo, ColCount };

    bool Save();
    void Preview();
    void GetFromMemorize();
    void SaveMemorize();
    // Opens the search of the grid's current number cell.
    void SearchLine(QTableWidget* grid);
    // Opens the search of a set for a line, starting on the text given.
    void SearchLine(QTableWidget* grid, int row, const QString& typed);
    // The grid of a line set.
    QTableWidget* Grid(TdmPriceAnalysis::TLineSet set) const;

    // The searches and dialogs: the program's by default, tests may replace them. Each gives the
    // chosen number (empty: cancelled).
    std::function<QString(TdmPriceAnalysis::TLineSet set, const QString& typed)> SearchNumber;
    // Where the item search's "New Item" leaves the number of the item its card saved; the card
    // then tells this window (message 1030), which puts the item on a new material line.
    QString NewItemBuffer;
    // The memorized analyses chosen (their numbers; empty: cancelled).
    std::function<QStringList()> ChooseMemorized;

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void FormShow(QObject* sender) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;

private:
    void BuildControls();
    QTableWidget* BuildGrid(const char* name, const char* numberTitle);
    void ShowHeader() override;
    void ShowLines();
    void ShowCategories();
    void CellChanged(TdmPriceAnalysis::TLineSet set, int row, int column);
    bool CommitOpenEditor() override;
    void TakeHeader() override;
    void FocusLine(TdmPriceAnalysis::TLineSet set, int row, const QString& field);
    void OpenNewCategory();
    // A window opened by its page for a memorized analysis ("MemorizedID") copies that analysis's
    // lines in, once.
    void LoadMemorizedOnOpen();
    // Puts a number on a line of a set (a new line when row is past the lines); a refused number
    // leaves no new line behind. The line taken, -1 when refused.
    int TakeLineNumber(TdmPriceAnalysis::TLineSet set, int row, const QString& number);
    TdmPriceAnalysis::TLineSet SetOf(const QTableWidget* grid) const;
    // Whether an item (materials) or a labour cost (costs) has the number.
    bool NumberExists(TdmPriceAnalysis::TLineSet set, const QString& number);

    std::unique_ptr<TdmPriceAnalysis> FModule;
    TIBDatabase* FDatabase = nullptr;
};
