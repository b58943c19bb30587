#pragma once
// The list of the printed-form templates of the company ("Form Templates"): document types on
// the left, the templates of the chosen type on the right (the default in bold, first). Every
// operation goes through the template data module: a new template (asked in the "Create New
// Template" dialog), opening one in the field-selection designer, deleting one, marking the
// default of a type, marking a whole theme as default and building a theme from the model
// layouts of a theme folder under "Template Model" beside the program.

#include "ui/AnchestorForm.h"

#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TfrxPreview;
class TfrxReport;
class TDataSource;
class TDBGrid;
class TIBDatabase;
class TdmTemplate;

// "Create New Template": the document type, the template name and the layout to start from
// (the built-in default of the type or a model file of one of the theme folders).
class TfrmTemplateType : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmTemplateType(QWidget* owner, TdmTemplate* module, const QString& modelRoot);
    ~TfrmTemplateType() override;

    QComboBox* cbxTemplateType = nullptr;
    QLineEdit* editTempName = nullptr;
    QTreeWidget* ListLayouts = nullptr;
    // The chosen model as it prints; the caption "No Preview Available ..." stands in for a
    // layout that is not there or cannot be shown.
    TfrxPreview* frPreview1 = nullptr;
    QLabel* lblNoPreview = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    // Answers after OK.
    QString TemplateName() const;
    int TemplateType() const { return FType; }
    QString ModelFile() const;
    // Selects the entry of the type (none for a type not offered).
    void SelectType(int type);

    void FormCreate(QObject* sender) override;
    void FormCloseQuery(QObject* sender, bool& canClose) override;

    // Shows the layout of the chosen node in the preview.
    void ListLayoutsChange();

private:
    void cbxTemplateTypeChange();
    void ClearPreview();
    TdmTemplate* FModule;
    std::unique_ptr<TfrxReport> LayoutReport;
    bool FFilling = false;
    QString FModelRoot;
    int FType = -1;
};

class TfrmTemplates : public TAnchestorForm {
    Q_OBJECT
public:
    TfrmTemplates(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmTemplates() override;

    TdmTemplate* Module() const { return FModule; }

    QToolBar* ToolBar1 = nullptr;
    QToolButton *btnNew = nullptr, *btnEdit = nullptr, *btnDelete = nullptr, *btnRefresh = nullptr, *btnSetTheme = nullptr;
    QMenu *mnuNew = nullptr, *mnuThemeModels = nullptr, *mnuSetTheme = nullptr, *PopupMenu1 = nullptr;
    QAction *actTemplate = nullptr, *popEdit = nullptr, *popDelete = nullptr, *popSetDefault = nullptr,
            *popRefresh = nullptr, *popNew = nullptr, *popSortByName = nullptr;
    TDBGrid* DBGrid1 = nullptr;  // templates
    TDBGrid* DBGrid2 = nullptr;  // template types

    // The folder of the theme folders ("Template Model" beside the program unless set).
    QString ModelRoot;
    // Opens the designer of a template; by default the page registry's field-selection page.
    std::function<void(int templateID)> OpenDesigner;
    // Asks the theme name of a new theme; false when cancelled. By default an input box.
    std::function<bool(QString& theme)> AskThemeName;

    void FormCreate(QObject* sender) override;
    void ApplyColorScheme() override;

    // The commands.
    void NewTemplateClick();
    void EditClick();
    void DeleteClick();
    void SetAsDefaultClick();
    void RefreshClick();
    void FillThemeModels();
    void FillThemes();
    void CreateThemeFromFolder(const QString& themeFolder);
    void SetThemeDefaultClick(const QString& theme);

private:
    void GetTemplateType(QString& name, QString& modelFile, int& templateType);
    TIBDatabase* FDatabase;
    int FUserID;
    TdmTemplate* FModule = nullptr;
    std::unique_ptr<TDataSource> FTypeSource;
    std::unique_ptr<TDataSource> FTemplateSource;
};

// Registers the list window with the page registry and the default templates of a new company
// with the company creation.
void RegisterTemplateForms();
