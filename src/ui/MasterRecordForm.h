#pragma once
// The card window of a master record: a page control with the tab "General" holding the
// record's data-aware controls, and a bottom panel with OK, Cancel and a hidden Help button.
// The window creates its data module on one record (a new one for RecordID -1), follows the
// record's name in its caption, saves on OK (or Ctrl+S, with the control being typed in still
// open) and closes; a save that fails leaves the window open with everything typed. Closing
// with unsaved changes asks whether to save them. Each kind adds its controls and decides
// what its owner is told when the window closes.

#include "ui/AnchestorForm.h"
#include "data/DataSource.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;
class QWidget;
class TDBEdit;
class TIBDatabase;
class TIBTransaction;
class TLanguageForm;
class TMasterRecordDM;
class TNvFormProperty;

class TfrmMasterRecord : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmMasterRecord(QWidget* owner, TIBDatabase* database, HWND ownerHandle, int ownerMessage, int recordID,
                     int userID);
    ~TfrmMasterRecord() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tabGeneral = nullptr;
    QFrame* Panel1 = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnHelp = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;

    TMasterRecordDM* Module() const { return FModule; }
    TDataSource* DataSource() const { return FDataSource.get(); }
    TIBDatabase* Database() const { return FDatabase; }
    int RecordID() const { return FRecordID; }
    int UserID() const { return FUserID; }
    HWND OwnerHandle() const { return FOwnerHandle; }
    int OwnerMessage() const { return FOwnerMessage; }
    void SetOwnerHandle(HWND handle, int message) { FOwnerHandle = handle; FOwnerMessage = message; }

    // Saves through the module and closes; a failed save keeps the window open.
    void btnOKClick();
    virtual void btnCancelClick();

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    // The skin, then the buttons sized again to read whole in it.
    void ApplySkin() override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

protected:
    // ---- what a kind defines
    virtual TMasterRecordDM* CreateModule() = 0;
    // Wires the module's events and builds the controls on tabGeneral (the module is open).
    virtual void BuildControls() = 0;
    // The caption while the name is empty.
    virtual QString NewCaption() const = 0;
    // The control that takes the focus when the window shows.
    virtual QWidget* FirstControl() const = 0;
    // Saves the record through the module (false when nothing was being edited).
    virtual bool SaveData();
    // Enter moves to the next control.
    virtual bool EnterMovesNext() const { return true; }
    // Called when the window really closes: savedByOK tells whether OK closed it.
    virtual void NotifyOwnerOnClose(bool savedByOK) { (void)savedByOK; }
    // The text shown in the caption.
    virtual QString CaptionText() const;

    // Controls on tabGeneral: a label and a data-aware edit at a row (0-based).
    QLabel* AddLabel(const QString& name, const QString& caption, int x, int y, int w = 110);
    TDBEdit* AddEdit(const QString& name, const QString& field, int x, int y, int w = 200);
    // Posts -1 to the owner when a handle and a message are set.
    void PostCancelToOwner();
    // Shows and focuses a control (switching to its tab).
    void FocusControl(QWidget* control);
    void UpdateCaption();
    bool OwnTransactionActive() const;
    void RollbackOwn();
    // Every page and the buttons read whole in the language and the look shown: a page whose
    // widest caption on the left would reach the boxes beside it moves those boxes (and all
    // right of them) to the right, the window growing with them; a button too narrow for its
    // text in its style grows, to the side where it covers nothing. Nothing moves when
    // everything fits.
    void FitToTexts();

private:
    TIBDatabase* FDatabase;
    HWND FOwnerHandle;
    int FOwnerMessage;
    int FRecordID;
    int FUserID;
    TMasterRecordDM* FModule = nullptr;
    std::unique_ptr<TDataSource> FDataSource;
    bool FSavedByOK = false;
    bool FLanguageReleased = false;
};
