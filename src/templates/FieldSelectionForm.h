#pragma once
// The window in which a user edits one printed-form template: which fields show on the entry
// form and print, their printed labels, the column order of the item lists, the company name,
// address and logo switches and the header and footer page switches; from it a designed layout
// file is imported and the report designer is opened on the template. One such window at a
// time, opened from the template list. All data work goes through its TdmFieldSelection.

#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QTabWidget;
class TIBDatabase;
class TdmFieldSelection;
class TfrxReport;

class TfrmFieldSelection : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmFieldSelection(QWidget* owner, TIBDatabase* database, int templateID);
    ~TfrmFieldSelection() override;

    TdmFieldSelection* Module() const { return FModule.get(); }
    int TemplateID() const { return FTemplateID; }

    // The file dialogs (tests answer them): the logo picture and the layout file to import;
    // an empty answer means cancelled.
    std::function<QString()> AskLogoFile;
    std::function<QString()> AskImportFile;
    // The file a layout is saved to from the designer's "Save as"; empty means cancelled.
    std::function<QString()> AskSaveFile;

    QLineEdit* editFormName = nullptr;
    QTabWidget* PageControl1 = nullptr;
    QScrollArea* ScrollHeader = nullptr;
    QScrollArea* scrollSubHeader = nullptr;
    QScrollArea* scrollDetail = nullptr;
    QScrollArea* ScrollFooter = nullptr;
    QScrollArea* scrollOther = nullptr;
    QCheckBox* chbHeaderFirstPageOnly = nullptr;
    QCheckBox* chbFootereachpage = nullptr;
    QLabel* imgLogo = nullptr;
    QCheckBox* cbxPrintCName = nullptr;
    QCheckBox* cbxPrintCAddr = nullptr;
    QCheckBox* cbxUseLogo = nullptr;
    QPushButton* btnLoadLogo = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnDesigner = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnOpenAsFRF = nullptr;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void FormClose(QObject* sender, TCloseAction& action) override;
    void FormDestroy(QObject* sender) override;
    void ApplyControlColors() override {}

    void btnOKClick();
    void btnCancelClick();
    void btnDesignerClick();
    void btnImportClick();
    void btnOpenAsFRFClick();
    void btnLoadLogoClick();
    void editFormNameChange();
    void editFormNameExit();
    void DesignerSaveReport(TfrxReport& report, bool saveAs);

private:
    void ShowEditedState();
    void SizeTabs();
    // OK, Designer and Import report their failures alike.
    void WithErrorRule(const std::function<void()>& action);
    void RollbackModule();
    // The edits a command leaves: the name and an order box that still has the focus.
    void LeaveEditors();

    TIBDatabase* FDatabase;
    int FTemplateID;
    std::unique_ptr<TdmFieldSelection> FModule;
    std::unique_ptr<TfrxReport> frReport1;
    bool FShowing = false;
};

// Registers the window for the template field-selection page.
void RegisterFieldSelectionForm();
