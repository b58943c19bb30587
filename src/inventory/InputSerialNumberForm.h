#pragma once
// The "Transaction Serial Numbers" window over the serial-number entry document: the kind of
// transaction and the transaction chosen, the document's number, date and preparer, and the
// transaction's lines in a grid whose serial-number column opens the serial-number entry dialog
// (double click, Enter or F2 on it). Ctrl+S saves; closing a changed document asks first. The
// printed-form template is chosen in the header; Preview saves the document and prints it
// through that template.

#include "ui/NvActivitiesForm.h"

#include <map>
#include <memory>

class QAction;
class QComboBox;
class QToolButton;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;
class TdmTransactionSN;

class TfrmTransactionSerialNumber : public TfrmActivity {
    Q_OBJECT
public:
    TfrmTransactionSerialNumber(QWidget* owner, TIBDatabase* database, int userID, int entryID);
    ~TfrmTransactionSerialNumber() override;

    TdmTransactionSN& Module() { return *FModule; }

    QComboBox* dbLookTxType = nullptr;
    QComboBox* dbLookInvoiceNo = nullptr;
    QLineEdit* edtEntryNo = nullptr;
    TDateEdit* edtEntryDate = nullptr;
    QLineEdit* edtPreparedBy = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QComboBox* cboTemplate = nullptr;
    QToolButton* btnPreview = nullptr;
    QAction* popPreview = nullptr;
    QAction* popPrinter = nullptr;
    QPushButton* btnPrevious = nullptr;
    QPushButton* btnJurnal = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnSaveClose = nullptr;
    QPushButton* btnSaveNew = nullptr;

    enum Column { ColItem, ColDescription, ColQuantity, ColUnit, ColSN, ColCount };

    // Opens the serial-number entry of the line in the grid's row.
    void EnterSerialNumbers(int row);
    bool Save();
    // Saves the document, then previews or prints it through its template; nothing is printed
    // when the save is refused.
    void PrintEntry(bool preview);
    // The journal of the transaction the document completes (none for an item transfer).
    void ShowJournal();

protected:
    bool HasUnsavedWork() override;
    bool SaveEntry() override { return Save(); }
    void DropChanges() override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void ShowHeader() override;
    void ShowTransactions();
    void ShowLines();
    void Run(const std::function<void()>& action);
    // The labels and grid columns the document's printed-form template gives the window.
    void ApplyTemplate();
    // The printed forms of serial-number entries, read again on every open of a document.
    void LoadTemplates();
    // The lines' tab: the current line and how many there are.
    void ShowLineCount();

    std::unique_ptr<TdmTransactionSN> FModule;
    TIBDatabase* FDatabase = nullptr;
    std::vector<int> FLineSeqs;
    // The window's own label texts and column titles, before any template.
    std::map<QString, QString> FDefaultLabels;
    QStringList FDefaultTitles;
};

// Registers the window under its form class name, for the page that opens it.
void RegisterSerialNumberForms();
