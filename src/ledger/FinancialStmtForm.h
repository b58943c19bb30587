#pragma once
// "Financial Statement": the editor of one custom financial statement. Title and column
// format at the top, the ordered lines on the left, and for a detail line the accounts it
// shows and the totals it adds into. "Copy From" (TfrmCopyFS) fills the statement with the
// lines of another statement of the same family. Everything typed waits in the module's one
// transaction until OK.

#include "ui/AnchestorForm.h"

#include <memory>

class QAction;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;
class TDBEdit;
class TDBLookupComboBox;
class TDataSource;
class TIBDatabase;
class TIBQuery;
class TIBTransaction;
class TNvDBGrid;
class TdmFinancialStmt;

class TfrmFinancialStmt : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmFinancialStmt(QWidget* owner, int statementID);
    ~TfrmFinancialStmt() override;

    QLabel* Label1 = nullptr;
    TDBEdit* editStmtTitle = nullptr;
    QLabel* Label2 = nullptr;
    TDBLookupComboBox* cboCFormat = nullptr;
    TNvDBGrid* DBGrid = nullptr;
    QToolButton* btnUp = nullptr;
    QToolButton* btnDown = nullptr;
    QPushButton* btnCopy = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    QWidget* Panel3 = nullptr;
    QLabel* lblAccount = nullptr;
    QLabel* Label3 = nullptr;
    TNvDBGrid* DBGridAcc = nullptr;
    QLabel* Label4 = nullptr;
    TNvDBGrid* NvDBGrid2 = nullptr;
    QAction* popUp = nullptr;
    QAction* popDown = nullptr;
    QAction* popNew = nullptr;
    QAction* popDelete = nullptr;
    QAction* Delete1 = nullptr;
    QAction* New1 = nullptr;

    TdmFinancialStmt* Module() const { return FModule; }

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

    void DBGridKeyPress(QChar& key);
    void MoveLine(int direction);
    void popNewClick();
    void popDeleteClick();
    void btnOKClick();
    void btnCopyClick();
    // Delete in the account-type column: the row no longer names a type.
    void ClearAccountType();
    void New1Click();
    void Delete1Click();
    void NvDBGrid2Delete();
    // The account search for the account grid's From or To cell: the account picked there
    // becomes the cell's account.
    void DBGridAccEditButtonClick();
    // Typing into the From or To cell asks for the account search (with the workstation's
    // automatic search on); Ctrl+Enter is dropped.
    void DBGridAccKeyPress(QChar& key);
    // The help topic the page found for this window, opened with the desktop's viewer.
    void btnHelpClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void WndProc(const TMessageEvent& message) override;
    void ApplyColorScheme() override;

private:
    void GridEnter(TNvDBGrid* grid);
    void PostGridEditor(TNvDBGrid* grid);
    bool PendingDetail() const;

    int FStatementID;
    TdmFinancialStmt* FModule = nullptr;
    std::unique_ptr<TDataSource> dsFStmt, dsFStmtLin, dsFStmtLAc, dsFStmtLTo, dsColFormat;
};

class TfrmCopyFS : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmCopyFS(QWidget* owner, int formatIndex, int statementID, TIBTransaction* transaction, TIBDatabase* database);
    ~TfrmCopyFS() override;

    TNvDBGrid* grdCopyFS = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TIBQuery* qryCopyFrom = nullptr;

    // The statement chosen, -1 when none.
    int SelectedID() const;
    void FormCreate(QObject* sender) override;

private:
    int FFormatIndex, FStatementID;
    TIBTransaction* FTransaction;
    TIBDatabase* FDatabase;
    std::unique_ptr<TDataSource> dsCopyFrom;
};
