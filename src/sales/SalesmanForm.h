#pragma once
// The salesman card: the names, title, telephones, e-mail and notes of one salesman, whether he
// is suspended, and the commission rules that apply to him (their codes typed into a grid, each
// shown with its sentence). OK saves and closes; closing with a changed salesman asks. The
// e-mail button writes to the salesman; the grid's pop-up adds a rule (a new one through its
// card), deletes one or reads them again; the notes' pop-up switches word wrap.

#include "ui/AnchestorForm.h"

#include <functional>

#include "vcl/Messages.h"

#include <memory>

class QAction;
class QCheckBox;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class TIBDatabase;
class TLanguageForm;
class TdmSalesman;

class TfrmSalesman : public TAnchestorForm {
    Q_OBJECT
public:
    // replyWindow and replyMessage: where the ID of a salesman saved here is posted (the
    // message's second parameter).
    TfrmSalesman(QWidget* owner, TIBDatabase* database, int salesmanID, int userID, HWND replyWindow = 0,
                 unsigned replyMessage = 0);
    ~TfrmSalesman() override;

    TdmSalesman& Module() { return *FModule; }

    QTabWidget* PageControl1 = nullptr;
    QLineEdit* edtFirstName = nullptr;
    QLineEdit* edtLastName = nullptr;
    QLineEdit* edtJobTitle = nullptr;
    QLineEdit* edtBusiness1 = nullptr;
    QLineEdit* edtBusiness1Ext = nullptr;
    QLineEdit* edtBusiness2 = nullptr;
    QLineEdit* edtBusiness2Ext = nullptr;
    QLineEdit* edtHome = nullptr;
    QLineEdit* edtFax = nullptr;
    QLineEdit* edtCellular = nullptr;
    QLineEdit* edtPager = nullptr;
    QLineEdit* edtEmail = nullptr;
    QPushButton* btnEmail = nullptr;
    QCheckBox* chkSuspended = nullptr;
    QTableWidget* grdCommission = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* popNewCommission = nullptr;
    QAction* popNew = nullptr;
    QAction* popDelete = nullptr;
    QAction* popRefresh = nullptr;
    QPlainTextEdit* memNotes = nullptr;
    QAction* actWordWrap = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;

    // Takes what is shown into the module and saves it; false when refused (message shown).
    bool Save();
    // The commission code search on a row; OK puts the chosen code into it.
    void SearchCode(int row);
    // Opens the mail program on the address (replaceable by tests).
    std::function<void(const QString&)> OpenMail;

protected:
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void InitRelationID() override;
    void WndProc(const TMessageEvent& message) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSalesman();
    void ShowCommissions();
    void TakeFields();
    void UpdateCaption();

    TIBDatabase* FDatabase;
    std::unique_ptr<TdmSalesman> FModule;
    bool FFilling = false;
    // Enter left a code in the editor of this row: the cursor goes to the next row once the
    // code is taken.
    int FEnterFromRow = -1;
    bool FSaved = false;
};
