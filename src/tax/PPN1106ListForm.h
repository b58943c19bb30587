#pragma once
// "Daftar SPT Masa PPN / PPN BM": the monthly VAT returns of a year (or of all years), by
// default only the latest correction of each period, with New, Pembetulan (a new correction of
// the selected return), Edit and Delete. The returns open in their own window through the page
// "TShowPage_CustomPPN"; the list follows other users' saves and deletes.

#include "ui/AnchestorForm.h"

#include <memory>

class QCheckBox;
class QFrame;
class QPushButton;
class QSpinBox;
class TDataSource;
class TIBDatabase;
class TNvDBGrid;
class TdmPPNList;

class TfrmPPN1106List : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmPPN1106List(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmPPN1106List() override;

    TNvDBGrid* NvDBGrid1 = nullptr;
    QFrame* pnlRight = nullptr;
    QCheckBox* cbTahun = nullptr;
    QSpinBox* edtTahun = nullptr;
    QCheckBox* cbAll = nullptr;
    QPushButton *btnNew = nullptr, *btnPembetulan = nullptr, *btnEdit = nullptr, *btnDelete = nullptr;

    TdmPPNList* dmPPNList() const { return FModule.get(); }

    void btnNewClick();
    void btnEditClick();
    void btnPembetulanClick();
    void btnDeleteClick();
    void NvDBGrid1DblClick();
    void NvDBGrid1KeyDown(int& key, Qt::KeyboardModifiers shift);
    void NvDBGrid1TitleClick();
    void cbTahunClick();
    void cbAllClick();
    void edtTahunChange();
    void SetPembetulanEnabled(bool enabled);

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    // Esc closes the list.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

private:
    // Opens the return window: a stored return (id), or a new one (-1), a correction of
    // correctionSource when that is not -1.
    void ShowReturn(int id, int correctionSource);
    bool HasCurrentRow() const;

    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TdmPPNList> FModule;
    std::unique_ptr<TDataSource> dsPPN;
};

// The page "TShowPage_ListCustomPPN" opens this window.
void RegisterPPNListForm();
