#pragma once
// The card window of a production master (conversion cost, person in charge, production
// department): the page "General" with the record's controls, OK and Cancel. The window makes its
// module on the record (a new one for -1), follows its caption, saves on OK or Ctrl+S (with the
// control being typed in still open) and closes; a save that fails leaves the window open with
// everything typed and the cursor on the field the message names. Closing with unsaved changes
// asks whether to save them; a closing window rolls back what its module still holds. After a
// save the window that opened it is told the record's key.
//
// A numbered master shows its number in a plain edit kept in step with the module's number text:
// a quote is never taken, a number of blanks is emptied when the edit is left, Esc puts back the
// number the module holds, and a key typed into a stored record's edit begins its change.

#include "ui/AnchestorForm.h"
#include "data/DataSource.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDBEdit;
class TIBDatabase;
class TLanguageForm;
class TManufactureMasterDM;
class TNvFormProperty;

class TfrmManufactureMaster : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmManufactureMaster(QWidget* owner, int userID, int recordID, HWND notifyWindow, int notifyMessage);
    ~TfrmManufactureMaster() override;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tabGeneral = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    TLanguageForm* LanguageForm1 = nullptr;
    TNvFormProperty* FormProperty = nullptr;

    TManufactureMasterDM* Module() const { return FModule.get(); }
    TDataSource* DataSource() const { return FDataSource.get(); }
    // For tests: the database the module is made on (the company connection when none).
    static void SetDatabaseForWindows(TIBDatabase* database);

    void btnOKClick();
    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift) override;

protected:
    // ---- what a kind defines
    virtual std::unique_ptr<TManufactureMasterDM> CreateModule(const TDMPrerequisite& prerequisite) = 0;
    // Builds the controls on tabGeneral and wires the module's focus events (the module is set up).
    virtual void BuildControls() = 0;
    virtual QWidget* FirstControl() const = 0;
    // Whether closing a record being edited asks to save it (something was typed).
    virtual bool WorthAsking() const;

    QLabel* AddLabel(const QString& name, const QString& caption, int x, int y, int w = 172);
    TDBEdit* AddEdit(const QString& name, const QString& field, int x, int y, int w = 220);
    // The plain number edit kept in step with the module's number text.
    QLineEdit* AddNumberEdit(const QString& name, int x, int y, int w = 220);
    void FocusControl(QWidget* control);
    // Keys typed into a control begin the change of a stored record; a quote is never taken.
    void WatchTyping(QWidget* control);
    int UserID() const { return FUserID; }
    int RecordID() const { return FRecordID; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CleanNumberEdit();
    bool SaveRecord();

    int FUserID;
    int FRecordID;
    HWND FNotifyWindow;
    int FNotifyMessage;
    std::unique_ptr<TManufactureMasterDM> FModule;
    std::unique_ptr<TDataSource> FDataSource;
    QLineEdit* FNumberEdit = nullptr;
    QString FNumberOnEntry;
    QString FCaption;
    bool FLanguageReleased = false;
};
