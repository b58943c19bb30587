#pragma once
// "Daftar Surat Pemberitahuan Tahunan": the company's annual income-tax returns in a short grid
// with New, Edit, Delete and Auto Create. New and Edit open the return in its own window
// through the page "TShowPage_CustomSPT"; Auto Create makes a whole return with its default
// lines in one step; Delete takes a return with everything that belongs to it. The list follows
// other users' saves and deletes by itself.

#include "ui/AnchestorForm.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class QAction;
class QMenu;
class QProgressBar;
class QPushButton;
class TDataSource;
class TdmSPTs;
class TIBDatabase;
class TNvDBGrid;
class TSPTProgress;

class TfrmCustomSPT : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmCustomSPT(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmCustomSPT() override;

    TNvDBGrid* grdStmts = nullptr;
    QPushButton *btnNew = nullptr, *btnEdit = nullptr, *btnDelete = nullptr, *btnCreate = nullptr, *btnCancel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction *popNew = nullptr, *popEdit = nullptr, *popDelete = nullptr, *popCreate = nullptr;

    TdmSPTs* Module() const { return FModule.get(); }

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    // Esc closes the list.
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

    void btnNewClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnCreateClick();

    // Opens the return window (an ID text; empty: a new return). The page registry by default.
    std::function<void(const QString& idText)> OpenPage;

private:
    void BuildDesign();
    void SetButtonsEnabled(bool enabled);
    bool HasCurrentRow() const;

    TIBDatabase* FDatabase;
    int FUserID;
    std::unique_ptr<TdmSPTs> FModule;
    std::unique_ptr<TDataSource> FSource;
    std::unique_ptr<TSPTProgress> FProgress;
};

// The page "TShowPage_ListCustomSPT" opens this window.
void RegisterCustomSPTForm();
