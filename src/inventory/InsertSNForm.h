#pragma once
// The "Serial Number Entry" dialog over the rules of TdmInsertSN: the number typed (several at
// once separated by ";", or a run of consecutive numbers), its quantity for batches and its
// expiry date where the item keeps one, the numbers of the line in a grid (a batch's quantity
// typed in place), Remove, Import from a file, OK and Cancel (which takes off what was added).

#include "inventory/InsertSNDM.h"
#include "inventory/SerialNumberImport.h"
#include "ui/AnchestorForm.h"
#include "ui/NvEditAutoComplete.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;

class QPushButton;
class TNvFormProperty;
class QSpinBox;
class QStringListModel;
class QTableWidget;
class TDateEdit;
class TIBDatabase;
class TLanguageForm;

class TfrmInsertSN : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmInsertSN(QWidget* owner, TIBDatabase* database, int userID, const TInsertSNForm_Data& data);
    ~TfrmInsertSN() override;

    TdmInsertSN& Module() { return *FModule; }

    QLabel* lblEnter = nullptr;
    // The number: typed, completed from the numbers the line may take, or several checked in
    // the edit's check list ("..." or Ctrl+Enter), which filters them by expiry date where the
    // item keeps one; Ok there adds the checked numbers.
    TNvEditAutoComplete* edtSN = nullptr;
    QLineEdit* edtQuantity = nullptr;
    TDateEdit* edtExpired = nullptr;
    QCheckBox* cbConsecutive = nullptr;
    QSpinBox* spnCount = nullptr;
    QLabel* lblConsecutive = nullptr;
    QCheckBox* cbCreate = nullptr;
    QCheckBox* cbBatchFromStock = nullptr;
    QPushButton* btnAddSN = nullptr;
    QPushButton* btnRemoveSN = nullptr;
    QPushButton* btnImportSN = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QLabel* lblSelected = nullptr;
    QLabel* lblTotalBatch = nullptr;
    QLabel* lblComplete = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;

    enum Column { ColNumber, ColQuantity, ColExpired, ColCount };

    void btnAddSNClick();
    void btnRemoveSNClick();
    void btnImportSNClick();
    void btnOKClick();
    void btnCancelClick();
    // Imports the numbers of a file's content, its columns named by its first line (the import
    // button opens the import dialog instead, where the clerk names them).
    void ImportContent(const QByteArray& content);
    void ImportRows(const std::vector<TSerialNumberImportRow>& rows);
    // What the number edit's drop-down offers now.
    QStringList DropDownEntries() const;

protected:
    // The workstation's large-font and font-name settings.
    void FormCreate(QObject* sender) override;
    // The scheme's grid colour is the grid's fixed colour, its titles drawn in it.
    void ApplyColorScheme() override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowRows();
    void SelectionChanged();
    void ResetInput();
    void UpdateAddButton();
    void FillCompleter();
    Currency TypedQuantity() const;
    void QuantityEdited(int row, int column);

    std::unique_ptr<TdmInsertSN> FModule;
    bool FFilling = false;
    // A run or an import in progress: the grid and the labels follow now and then, not after every number.
    bool FQuiet = false;
    bool FCancelled = false;
    bool FCheckingNumber = false;
    // the text that leaving the edit refused: the click that left it says nothing more
    QString FRefusedText;
    bool FHasRefused = false;
    QStringListModel* FCompleterModel = nullptr;
    // The check list's rows: the drop-down's entries with the expiry written as the list reads it.
    QStringList FCheckRows;
    bool FDropDown = false;
};

// Opens the dialog modally on the line the record names; what the line holds afterwards is
// the result.
void ShowSerialNumberEntry(const TInsertSNForm_Data& data);
// Tests put their own way of running the dialog in place of the modal loop (none: the loop).
void SetSerialNumberEntryHook(std::function<TModalResult(TfrmInsertSN&)> hook);
