#pragma once
// The "Import Serial Number" dialog: an Excel workbook (.xls) or a CSV file is extracted into its columns and rows, the
// clerk says which column holds the item number, the serial or batch number, the quantity and
// the expiry date, edits, adds or deletes rows, and presses Import. Every row is checked before
// the dialog closes: a faulty one is named and nothing is imported.

#include "inventory/ImportSNDM.h"
#include "ui/AnchestorForm.h"

#include <vector>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;
class TLanguageForm;

class TfrmImportSN : public TAnchestorForm {
    Q_OBJECT
public:
    // kind 1 serial numbers, 2 batch numbers.
    TfrmImportSN(QWidget* owner, int kind, bool expiryManaged);
    ~TfrmImportSN() override;

    TdmImportSN& Module() { return FModule; }
    // The rows checked by Import (valid after an OK).
    const std::vector<TSerialNumberImportRow>& Rows() const { return FRows; }

    QLineEdit* edtFileName = nullptr;
    QToolButton* btnBrowse = nullptr;
    QPushButton* btnExtract = nullptr;
    QTableWidget* grdMapping = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* actInsert = nullptr;
    QAction* actDelete = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    enum MappingColumn { ColSource, ColDefined };

    void btnExtractClick();
    void btnImportClick();
    // The meanings the pick list offers, in order.
    std::vector<int> OfferedMeanings() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowMapping();
    void ShowData();
    void RefreshDataTitles();
    void DataCellChanged(int row, int column);

    TdmImportSN FModule;
    int FKind;
    bool FExpiryManaged;
    bool FFilling = false;
    std::vector<TSerialNumberImportRow> FRows;
};
