/*
 * Shows the document types beside the templates of the current type, and the dialog that asks for
 * the type, name and layout of a new one. The window makes one TdmTemplate in FormCreate, binds
 * both grids to its lists and passes the commands on to it. A new template goes round in a circle:
 * NewTemplateClick calls the module, the module calls back through OnGetTemplateType, the dialog's
 * answers return in the reference parameters, and the new id opens the designer. Model layouts are
 * read from disk as model root, theme folder, type folder, both by the dialog and by the creation
 * of a whole theme. RegisterTemplateForms ties the window to the page registry by name.
 */
#include "templates/TemplatesForm.h"

#include "core/DatabaseDM.h"
#include "data/DB.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "core/DefaultTemplatesCreator.h"
#include "fb/IBDatabase.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "report/ReportPreview.h"
#include "ui/NvFormProp.h"
#include "ui/ShowPage.h"
#include "templates/FieldSelectionForm.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

namespace TemplatesFormText {
// constinit has the compiler reject a text that would need code to run at start-up, so other
// static initialisers can rely on these. A text added here must also join TemplatesFormTexts
// below, or it stays untranslated.
constinit TResString CAPTION{"TEMPLATES_CAPTION", "Form Templates"};
// The %s takes the name of the current template; a translation has to keep it.
constinit TResString DELETE_ASK{"TEMPLATES_DELETE_ASK", "Do you wish to delete %s ?"};
constinit TResString THEME_TITLE{"TEMPLATES_THEME_TITLE", "Template Theme"};
constinit TResString THEME_PROMPT{"TEMPLATES_THEME_PROMPT", "Theme"};
constinit TResString NEW_CAPTION{"TEMPLATES_NEW_CAPTION", "Create New Template"};
constinit TResString NAME_EXISTS{"TEMPLATES_NAME_EXISTS", "Template Name Already Exist !"};
// The %s takes TEMPLATE_NAME or TEMPLATE_TYPE, which also label the boxes, so an empty name reads
// "Field Template Name must have a value".
constinit TResString MUST_HAVE_VALUE{"TEMPLATES_MUST_HAVE_VALUE", "Field %s must have a value"};
constinit TResString TEMPLATE_NAME{"TEMPLATES_TEMPLATE_NAME", "Template Name"};
constinit TResString TEMPLATE_TYPE{"TEMPLATES_TEMPLATE_TYPE", "Template Type"};
constinit TResString SELECT_LAYOUT{"TEMPLATES_SELECT_LAYOUT", "Please select a template layout."};
constinit TResString DEFAULT_LAYOUT{"TEMPLATES_DEFAULT_LAYOUT", "Default"};
constinit TResString LAYOUT_PREVIEW{"TEMPLATES_LAYOUT_PREVIEW", "Layout Preview"};
constinit TResString NO_PREVIEW{"TEMPLATES_NO_PREVIEW", "No Preview Available ..."};
constinit TResString LAYOUTS{"TEMPLATES_LAYOUTS", "Layouts"};
// The column titles of the type and template grids.
constinit TResString TITLE_TYPE{"TEMPLATES_TITLE_TYPE", "Template Type"};
constinit TResString TITLE_NAME{"TEMPLATES_TITLE_NAME", "Name"};
constinit TResString TITLE_THEME{"TEMPLATES_TITLE_THEME", "Theme"};

// The message tables translate these texts.
const TResStringGroup TemplatesFormTexts{&CAPTION, &DELETE_ASK, &THEME_TITLE, &THEME_PROMPT, &NEW_CAPTION,
    &NAME_EXISTS, &MUST_HAVE_VALUE, &TEMPLATE_NAME, &TEMPLATE_TYPE, &SELECT_LAYOUT, &DEFAULT_LAYOUT,
    &LAYOUT_PREVIEW, &NO_PREVIEW, &LAYOUTS, &TITLE_TYPE, &TITLE_NAME, &TITLE_THEME};
} // namespace TemplatesFormText

namespace TemplatesFormDetail {

// The types a new template may be made of, in the order the dialog offers them.
const int OfferedTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 26, 27, 28, 29, 30, 31, 33};

// Only builds the path beside the executable and does not check that the folder exists. When it is
// missing, ThemeFolders gives an empty list and the dialog offers the built-in layout alone.
QString DefaultModelRoot()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Template Model"));
}

// The theme folders below the model root, by name.
QStringList ThemeFolders(const QString& modelRoot)
{
    // Without NoDotAndDotDot the entries "." and ".." would be listed as themes.
    return QDir(modelRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The first layout file of a folder by name; empty when none.
QString FirstLayoutFile(const QString& folder)
{
    // The sort by name settles which file wins when a folder holds several: with "a.frf" and
    // "b.frf" the result is the full path of "a.frf". Only this folder is searched, not those
    // below it.
    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.frf")}, QDir::Files, QDir::Name);
    return files.isEmpty() ? QString() : dir.filePath(files.first());
}

// Every connection of a model layout and every query of it read the company: a query naming
// no connection the file holds reads through the first one, made for it when the file has none.
void AttachModelQueries(TfrxReport& report, TIBDatabase* db)
{
    // The list is kept because a connection made further down is added to it. In a layout with
    // three queries and no connection, the first query makes one and the other two find it in the
    // list, so at most one is added.
    QList<TfrxIBXDatabase*> databases = report.findChildren<TfrxIBXDatabase*>();
    for (TfrxIBXDatabase* d : databases)
        d->SetDatabase(db);
    for (TfrxIBXQuery* query : report.findChildren<TfrxIBXQuery*>()) {
        // A query is left alone when its database name finds a connection object inside the
        // report, since that connection was pointed at the company just above. A name that finds
        // nothing, or an object of another kind, falls through to the first connection.
        if (qobject_cast<TfrxIBXDatabase*>(report.FindObject(query->DatabaseName())))
            continue;
        if (databases.isEmpty()) {
            auto* own = new TfrxIBXDatabase(report.DataPage(true));
            own->SetName(QStringLiteral("PreviewCompanyDatabase"));
            own->SetDatabase(db);
            databases << own;
        }
        query->SetDatabase(databases.first());
    }
}

// Discards the single-quote key typed into the template name box.
class TemplateNameQuoteFilter : public QObject {
public:
    using QObject::QObject;
    // Returning true stops the key before the edit box sees it. The event type is tested first
    // because the cast to QKeyEvent is valid for key events only.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->text() == QLatin1String("'"))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

// The button belongs to the toolbar, which deletes it; the caller connects the click or attaches a
// menu.
QToolButton* MakeTemplatesButton(QToolBar* bar, const char* name, const QString& caption)
{
    auto* button = new QToolButton(bar);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
}

} // namespace TemplatesFormDetail

using namespace TemplatesFormDetail;

// ---------------------------------------------------------------- Create New Template

TfrmTemplateType::TfrmTemplateType(QWidget* owner, TdmTemplate* module, const QString& modelRoot)
    : TAnchestorForm(owner), FModule(module), FModelRoot(modelRoot)
{
    // The widgets are made in FormCreate, not here. SelectType and editTempName may be used only
    // after that has run, as GetTemplateType does once CreateForm has returned.
    setObjectName(QStringLiteral("frmTemplateType"));
    SetCaption(TemplatesFormText::NEW_CAPTION.Text());
    setWindowFlags(windowFlags() | Qt::Tool);
    resize(820, 420);
}

// Deleting a child widget also takes it off its parent's list, so the base destructor does not
// delete the preview a second time. Left to the base, it would outlive LayoutReport, whose pages
// it points to.
TfrmTemplateType::~TfrmTemplateType()
{
    // The preview shows the report's pages: it goes first.
    delete frPreview1;
    frPreview1 = nullptr;
}

void TfrmTemplateType::FormCreate(QObject* sender)
{
    auto* root = new QVBoxLayout(this);
    // The type and the name one above the other, their boxes lined up.
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(TemplatesFormText::TEMPLATE_TYPE.Text(), this), 0, 0);
    cbxTemplateType = new QComboBox(this);
    cbxTemplateType->setObjectName(QStringLiteral("cbxTemplateType"));
    cbxTemplateType->setMaxVisibleItems(23);
    // Each row carries its type as item data, because row and type differ after 17: row 18 holds
    // type 26 and row 24 holds type 33. Code that needs the type must read the data, not the
    // index.
    for (int type : OfferedTypes)
        cbxTemplateType->addItem(TemplateStore::TypeName(type), type);
    // Qt makes the first row added to an empty box current, so the choice is taken back and the
    // clerk has to pick a type. The change handler is connected further down and sees neither
    // step.
    cbxTemplateType->setCurrentIndex(-1);
    fields->addWidget(cbxTemplateType, 0, 1);
    fields->addWidget(new QLabel(TemplatesFormText::TEMPLATE_NAME.Text(), this), 1, 0);
    editTempName = new QLineEdit(this);
    editTempName->setObjectName(QStringLiteral("editTempName"));
    // The limit also cuts text set from code, so a longer name preset by GetTemplateType is
    // shortened to 40 characters.
    editTempName->setMaxLength(40);
    fields->addWidget(editTempName, 1, 1);
    fields->setColumnStretch(1, 1);
    root->addLayout(fields);
    auto* layouts = new QHBoxLayout;
    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(new QLabel(TemplatesFormText::LAYOUTS.Text(), this));
    ListLayouts = new QTreeWidget(this);
    ListLayouts->setObjectName(QStringLiteral("ListLayouts"));
    ListLayouts->setHeaderHidden(true);
    ListLayouts->setRootIsDecorated(false);
    treeColumn->addWidget(ListLayouts, 1);
    layouts->addLayout(treeColumn, 2);
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(new QLabel(TemplatesFormText::LAYOUT_PREVIEW.Text(), this));
    lblNoPreview = new QLabel(TemplatesFormText::NO_PREVIEW.Text(), this);
    lblNoPreview->setObjectName(QStringLiteral("lblNoPreview"));
    lblNoPreview->setAlignment(Qt::AlignCenter);
    // Without a preview the caption takes its place, the heading staying on top.
    previewColumn->addWidget(lblNoPreview, 1);
    frPreview1 = new TfrxPreview(this);
    frPreview1->setObjectName(QStringLiteral("frPreview1"));
    frPreview1->SetZoom(0.8);
    // The preview and lblNoPreview share one place and exactly one of them is visible.
    // ClearPreview and ListLayoutsChange switch both together to keep it so.
    frPreview1->setVisible(false);
    previewColumn->addWidget(frPreview1, 1);
    layouts->addLayout(previewColumn, 3);
    root->addLayout(layouts, 1);
    // Connected after the preview exists, because the handler starts with ClearPreview, which uses
    // frPreview1 and lblNoPreview. The current-item signal also covers moving through the list
    // with the keyboard.
    connect(ListLayouts, &QTreeWidget::currentItemChanged, this,
            [this] { RunGuarded([this] { ListLayoutsChange(); }); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addLayout(buttons);
    // OK checks nothing here. It sets the result, and FormCloseQuery then decides whether the
    // dialog may close.
    connect(btnOK, &QPushButton::clicked, this, [this] { SetModalResult(mrOk); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    connect(cbxTemplateType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            [this](int) { RunGuarded([this] { cbxTemplateTypeChange(); }); });
    // A quote typed into the name is discarded; a name pasted with quotes keeps them (they are
    // stored as they stand).
    editTempName->installEventFilter(new TemplateNameQuoteFilter(editTempName));
    TAnchestorForm::FormCreate(sender);
    // The workstation's large-font and font-name settings, as every dialog takes them.
    TNvFormProperty::NewForDialog(this)->ApplyPreferredFont(logicalDpiY());
}

// findData gives -1 for a type that is not offered, such as 18, which leaves the box without a
// choice. A change of row runs cbxTemplateTypeChange, so the layouts of the type are listed on
// return.
void TfrmTemplateType::SelectType(int type)
{
    cbxTemplateType->setCurrentIndex(cbxTemplateType->findData(type));
}

// Rebuilds the layout list for the chosen type: the built-in layout first, then the files of every
// theme's folder for that type. No row is selected here, so the clerk still has to choose one
// before OK is accepted.
void TfrmTemplateType::cbxTemplateTypeChange()
{
    ClearPreview();
    FType = cbxTemplateType->currentIndex() < 0 ? -1 : cbxTemplateType->currentData().toInt();
    // Clearing and filling the tree can change its current item. While the flag is set,
    // ListLayoutsChange clears the preview and returns without loading a model.
    FFilling = true;
    // The destructor lowers the flag on every way out, including the early return for no type and
    // an exception. Were it left set, no layout would be previewed any more.
    struct EndFilling {
        bool& Flag;
        ~EndFilling() { Flag = false; }
    } endFilling{FFilling};
    ListLayouts->clear();
    if (FType < 0)
        return;
    // The built-in layout of the type; the withholding-tax certificate starts from the model
    // root's own file, or, where the installation has none, from the layout its builder gives
    // (as a new company's does) rather than from a file that cannot be read.
    auto* builtIn = new QTreeWidgetItem(ListLayouts, {TemplatesFormText::DEFAULT_LAYOUT.Text()});
    const QString pph23 = QDir(FModelRoot).filePath(QStringLiteral("Default PPh 23.frf"));
    // The row's user data is the path ModelFile hands back. An empty path stands for the built-in
    // layout, which therefore shows no preview.
    builtIn->setData(0, Qt::UserRole, FType == 31 && QFileInfo(pph23).isFile() ? pph23 : QString());
    const QString folderName = TemplateStore::ModelFolder(FType);
    for (const QString& theme : ThemeFolders(FModelRoot)) {
        const QString folder = QDir(QDir(FModelRoot).filePath(theme)).filePath(folderName);
        // Listing has a side effect on disk: a theme that lacks the folder of this type gets an
        // empty one.
        QDir().mkpath(folder);
        for (const QString& file : QDir(folder).entryList({QStringLiteral("*.frf")}, QDir::Files, QDir::Name)) {
            QString text = file;
            // QDir matches the filter without regard to case, so the extension is looked for in an
            // upper-case copy. "Invoice.Frf" in the theme "Blue" is listed as "Invoice (Blue)".
            const int ext = text.toUpper().indexOf(QLatin1String(".FRF"));
            if (ext >= 0)
                text.remove(ext, 4);
            auto* node = new QTreeWidgetItem(ListLayouts, {text + QStringLiteral(" (") + theme + QLatin1Char(')')});
            node->setData(0, Qt::UserRole, QDir(folder).filePath(file));
        }
    }
}

// Takes the pages away from the preview before the report that owns them is destroyed. The other
// order would leave the preview pointing at freed pages.
void TfrmTemplateType::ClearPreview()
{
    frPreview1->SetPages(nullptr);
    frPreview1->setVisible(false);
    lblNoPreview->setVisible(true);
    LayoutReport.reset();
}

// Loads and runs the chosen model for the preview. ClearPreview comes first, so each early return
// below leaves the "no preview" text standing instead of the pages of the layout chosen before.
void TfrmTemplateType::ListLayoutsChange()
{
    ClearPreview();
    QTreeWidgetItem* node = ListLayouts->currentItem();
    if (FFilling || !node)
        return;
    const QString file = node->data(0, Qt::UserRole).toString();
    // The built-in layout, a file deleted since the list was filled and a file above the size
    // limit all end here, before anything is loaded.
    if (file.isEmpty() || !QFileInfo(file).isFile() || QFileInfo(file).size() > TemplateStore::MaxModelFileSize)
        return;
    // The report stays local until it is fully prepared. If loading or running throws, it is
    // destroyed here and LayoutReport stays empty.
    auto report = std::make_unique<TfrxReport>();
    // A model that loops in its script is stopped rather than holding the dialog.
    report->SetMaxScriptRunTime(5000);
    try {
        report->LoadFromFile(file);
        // The model's own queries read the open company, those that name no connection of the
        // file as well.
        if (TIBDatabase* db = GetIBDatabase())
            AttachModelQueries(*report, db);
        report->PrepareReport();
    } catch (const std::exception&) {
        // A model that cannot be read or run has no preview; it can still be chosen.
        return;
    }
    // The member must own the report before the preview gets the address of its pages. They have
    // to live until the next ClearPreview or the destructor.
    LayoutReport = std::move(report);
    lblNoPreview->setVisible(false);
    frPreview1->setVisible(true);
    frPreview1->SetPages(&LayoutReport->PreparedPages());
    frPreview1->Refresh();
}

QString TfrmTemplateType::TemplateName() const
{
    return editTempName->text();
}

// Empty both when no row is current and when the built-in layout is chosen. After OK only the
// second is possible, because FormCloseQuery insists on a row.
QString TfrmTemplateType::ModelFile() const
{
    QTreeWidgetItem* node = ListLayouts->currentItem();
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

// Checks the input when the dialog is closed with OK; Cancel or a refusal by the base class passes
// straight through.
void TfrmTemplateType::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || ModalResult() != mrOk)
        return;
    // Refused until the last branch is reached, so each failed check keeps the dialog open after
    // one message.
    canClose = false;
    // Blanks alone count as no name: "   " becomes empty and gets the "must have a value" message.
    const QString name = editTempName->text().trimmed();
    // The search for an equal name needs a type to look in, so it is skipped while none is chosen;
    // the FType check below then reports the missing type.
    if (FType >= 0 && FModule && FModule->TemplateNameExists(name, FType)) {
        editTempName->setFocus();
        ShowMessage(TemplatesFormText::NAME_EXISTS.Text());
    } else if (name.isEmpty()) {
        editTempName->setFocus();
        ShowMessage(Format(TemplatesFormText::MUST_HAVE_VALUE.Text(), {TemplatesFormText::TEMPLATE_NAME.Text()}));
    } else if (FType < 0) {
        cbxTemplateType->setFocus();
        ShowMessage(Format(TemplatesFormText::MUST_HAVE_VALUE.Text(), {TemplatesFormText::TEMPLATE_TYPE.Text()}));
    } else if (!ListLayouts->currentItem()) {
        ShowMessage(TemplatesFormText::SELECT_LAYOUT.Text());
    } else {
        canClose = true;
    }
}

// ---------------------------------------------------------------- the list

TfrmTemplates::TfrmTemplates(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), ModelRoot(DefaultModelRoot()), FDatabase(database), FUserID(userID),
      FTypeSource(std::make_unique<TDataSource>()), FTemplateSource(std::make_unique<TDataSource>())
{
    setObjectName(QStringLiteral("frmTemplates"));
    SetTabImageIndex(10);
    SetDefaultCloseAction(caFree);
    resize(560, 420);
    // Opens the designer page through the page registry, with the template id passed as text.
    // ClearParams comes first, so nothing set for an earlier page travels along. Without a
    // registry the call does nothing.
    OpenDesigner = [this](int templateID) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(QString::number(templateID));
        registry->Params().CallerHandle = Handle();
        registry->ShowPage(QStringLiteral("TShowPage_FieldTempateSelection"));
    };
    // Returns true only when the box was accepted, and empties the theme on cancel. An accepted
    // box may still hold blanks, which CreateThemeFromFolder sorts out.
    AskThemeName = [this](QString& theme) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        QInputDialog box(this);
        box.setObjectName(QStringLiteral("InputBox"));
        box.setWindowTitle(TemplatesFormText::THEME_TITLE.Text());
        box.setLabelText(TemplatesFormText::THEME_PROMPT.Text());
        box.setTextValue(QString());
        // A theme name is also the name of its templates: no longer than the name column.
        if (auto* edit = box.findChild<QLineEdit*>())
            edit->setMaxLength(TemplateStore::MaxNameLength);
        const bool ok = box.exec() == QDialog::Accepted;
        QApplication::restoreOverrideCursor();
        theme = ok ? box.textValue() : QString();
        return ok;
    };
}

// Takes the binding apart from the outside in: grids off the sources, sources off the datasets,
// then the module that owns the datasets. The grid tests cover a window whose FormCreate never got
// as far as making them.
TfrmTemplates::~TfrmTemplates()
{
    if (DBGrid1)
        DBGrid1->SetDataSource(nullptr);
    if (DBGrid2)
        DBGrid2->SetDataSource(nullptr);
    FTemplateSource->SetDataSet(nullptr);
    FTypeSource->SetDataSet(nullptr);
    delete FModule;
}

void TfrmTemplates::FormCreate(QObject* sender)
{
    SetCaption(TemplatesFormText::CAPTION.Text());
    // The module has no owner, so the destructor deletes it. With no outer transaction passed it
    // works in its own, which is what gives CommitIfOwn in CreateThemeFromFolder something to
    // commit.
    FModule = new TdmTemplate(nullptr, FDatabase, nullptr, true);
    // The callback captures this window, which is valid because the window outlives the module.
    FModule->OnGetTemplateType = [this](QObject*, QString& name, QString& modelFile, int& type) {
        GetTemplateType(name, modelFile, type);
    };

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    btnNew = MakeTemplatesButton(ToolBar1, "btnNew", QStringLiteral("&New"));
    mnuNew = new QMenu(btnNew);
    mnuNew->setObjectName(QStringLiteral("mnuNew"));
    actTemplate = mnuNew->addAction(QStringLiteral("Template"));
    actTemplate->setObjectName(QStringLiteral("actTemplate"));
    mnuThemeModels = mnuNew->addMenu(QStringLiteral("All Template by Theme"));
    mnuThemeModels->setObjectName(QStringLiteral("mnuThemeModels"));
    btnNew->setMenu(mnuNew);
    // The button proper creates a template and only its arrow opens the menu. btnSetTheme has no
    // action of its own, so there the whole button opens the menu.
    btnNew->setPopupMode(QToolButton::MenuButtonPopup);
    btnEdit = MakeTemplatesButton(ToolBar1, "btnEdit", QStringLiteral("&Edit"));
    btnDelete = MakeTemplatesButton(ToolBar1, "btnDelete", QStringLiteral("&Delete"));
    btnRefresh = MakeTemplatesButton(ToolBar1, "btnRefresh", QStringLiteral("&Refresh"));
    ToolBar1->addSeparator();
    btnSetTheme = MakeTemplatesButton(ToolBar1, "btnSetTheme", QStringLiteral("Set All Default to Theme"));
    mnuSetTheme = new QMenu(btnSetTheme);
    mnuSetTheme->setObjectName(QStringLiteral("mnuSetTheme"));
    btnSetTheme->setMenu(mnuSetTheme);
    btnSetTheme->setPopupMode(QToolButton::InstantPopup);
    root->addWidget(ToolBar1);

    auto* splitter = new QSplitter(Qt::Horizontal, this);
    DBGrid2 = new TDBGrid(splitter);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid1 = new TDBGrid(splitter);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    splitter->setStretchFactor(1, 1);
    root->addWidget(splitter, 1);

    FTypeSource->SetDataSet(FModule->tblCategory());
    FTemplateSource->SetDataSet(FModule->tblTemplates());
    DBGrid2->SetReadOnly(true);
    // Editing is masked out before row selection and title clicks are added. Without dgTitleClick
    // the OnTitleClick handlers set below would not be called.
    DBGrid2->SetOptions((DBGrid2->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect | dgTitleClick);
    DBGrid2->SetDataSource(FTypeSource.get());
    TColumn* typeColumn = DBGrid2->Columns().Add();
    typeColumn->SetFieldName(QStringLiteral("TemplateTypeName"));
    typeColumn->Title().SetCaption(TemplatesFormText::TITLE_TYPE.Text());
    typeColumn->SetWidth(150);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetOptions((DBGrid1->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect | dgTitleClick);
    DBGrid1->SetDataSource(FTemplateSource.get());
    TColumn* nameColumn = DBGrid1->Columns().Add();
    nameColumn->SetFieldName(QStringLiteral("NAME"));
    nameColumn->Title().SetCaption(TemplatesFormText::TITLE_NAME.Text());
    nameColumn->SetWidth(185);
    TColumn* themeColumn = DBGrid1->Columns().Add();
    themeColumn->SetFieldName(QStringLiteral("GROUPNAME"));
    themeColumn->Title().SetCaption(TemplatesFormText::TITLE_THEME.Text());
    themeColumn->SetWidth(141);
    // The default template of the type is drawn in bold.
    DBGrid1->SetDefaultDrawing(false);
    DBGrid1->OnDrawColumnCell = [this](TDBGrid* grid, const QRect& rect, int dataCol, TColumn* column, TGridDrawState state) {
        (void)dataCol;
        (void)state;
        // The flag comes from the dataset, not from the column, so this relies on the grid making
        // the painted row the active one while it draws.
        TField* flag = FModule->tblTemplates()->FieldByName(QStringLiteral("ISDEFTEMPLATE"));
        TGridCanvas& canvas = grid->Canvas();
        // Bold is set either way for each cell, so the font of a default row does not carry over
        // to the rows painted after it.
        canvas.Font.setBold(flag && flag->AsInteger() == 1);
        TField* field = column->Field();
        canvas.TextRect(rect, rect.left() + 2, rect.top() + 2, field ? field->DisplayText() : QString());
    };
    DBGrid1->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { EditClick(); }); };
    // Only the name title sorts; a click on the theme title does nothing.
    DBGrid1->OnTitleClick = [this](TColumn* column) {
        if (column->FieldName() == QLatin1String("NAME"))
            RunGuarded([this] { FModule->SortByName(); });
    };
    DBGrid2->OnTitleClick = [this](TColumn*) { RunGuarded([this] { FModule->ToggleCategoryOrder(); }); };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Adds a command to the context menu. One with a shortcut is also added to the window itself,
    // so that the key works while the focus is anywhere inside it and not only through the menu.
    // The handler is a pointer to a member function, called on this window.
    auto addPopup = [this](const char* name, const QString& caption, const QKeySequence& key, auto handler) {
        QAction* action = PopupMenu1->addAction(caption);
        action->setObjectName(QString::fromLatin1(name));
        if (!key.isEmpty()) {
            action->setShortcut(key);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        connect(action, &QAction::triggered, this, [this, handler] { RunGuarded([this, handler] { (this->*handler)(); }); });
        return action;
    };
    popNew = addPopup("popNew", QStringLiteral("&New"), QKeySequence(Qt::CTRL | Qt::Key_N), &TfrmTemplates::NewTemplateClick);
    popNew->setVisible(false);
    popNew->setEnabled(false);
    popEdit = addPopup("popEdit", QStringLiteral("&Edit"), QKeySequence(Qt::CTRL | Qt::Key_E), &TfrmTemplates::EditClick);
    popDelete = addPopup("popDelete", QStringLiteral("&Delete"), QKeySequence(Qt::CTRL | Qt::Key_D), &TfrmTemplates::DeleteClick);
    popSetDefault = addPopup("popSetDefault", QStringLiteral("Set &as Default Template"), QKeySequence(),
                             &TfrmTemplates::SetAsDefaultClick);
    popRefresh = addPopup("popRefresh", QStringLiteral("&Refresh"), QKeySequence(Qt::Key_F5), &TfrmTemplates::RefreshClick);
    popSortByName = PopupMenu1->addAction(QStringLiteral("&Sort By Name"));
    popSortByName->setObjectName(QStringLiteral("popSortByName"));
    popSortByName->setVisible(false);
    connect(popSortByName, &QAction::triggered, this, [this] { RunGuarded([this] { FModule->SortByName(); }); });
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu1->popup(DBGrid1->mapToGlobal(pos)); });

    connect(actTemplate, &QAction::triggered, this, [this] { RunGuarded([this] { NewTemplateClick(); }); });
    connect(btnNew, &QToolButton::clicked, this, [this] { RunGuarded([this] { NewTemplateClick(); }); });
    // The theme submenu is filled when its parent menu opens, so it has its entries before it is
    // unfolded. Theme folders added while the window is open show up the next time.
    connect(mnuNew, &QMenu::aboutToShow, this, [this] { RunGuarded([this] { FillThemeModels(); }); });
    connect(btnEdit, &QToolButton::clicked, this, [this] { RunGuarded([this] { EditClick(); }); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { RunGuarded([this] { DeleteClick(); }); });
    connect(btnRefresh, &QToolButton::clicked, this, [this] { RunGuarded([this] { RefreshClick(); }); });
    connect(mnuSetTheme, &QMenu::aboutToShow, this, [this] { RunGuarded([this] { FillThemes(); }); });

    SetRelationID(QStringLiteral("-"));
    TAnchestorForm::FormCreate(sender);
}

void TfrmTemplates::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    // FormCreate makes the toolbar and both grids before it calls the base class, so a missing
    // toolbar means that the grids used below are missing too.
    if (!ToolBar1)
        return;
    const TColor end = SchemeGradientEnd();
    const TColor form = SchemeForm();
    ToolBar1->setProperty("GradientStartColor", QVariant::fromValue<uint>(form));
    ToolBar1->setProperty("GradientEndColor", QVariant::fromValue<uint>(end));
    SetWidgetColor(ToolBar1, form);
    for (TDBGrid* grid : {DBGrid1, DBGrid2}) {
        grid->SetFixedColor(end);
        SetWidgetColor(grid, form);
    }
    SetColor(form);
}

// The name and type work both ways: they preset the dialog and bring back the answer, a negative
// type meaning no preset. On cancel only the name is changed; empty, it tells the module to create
// nothing.
void TfrmTemplates::GetTemplateType(QString& name, QString& modelFile, int& templateType)
{
    std::unique_ptr<TfrmTemplateType> dialog(CreateForm<TfrmTemplateType>(this, FModule, ModelRoot));
    if (templateType >= 0)
        dialog->SelectType(templateType);
    dialog->editTempName->setText(name);
    if (dialog->ShowModal() == mrOk) {
        name = dialog->TemplateName();
        modelFile = dialog->ModelFile();
        templateType = dialog->TemplateType();
    } else {
        name.clear();
    }
}

// The VAT updates run before the designer opens, so that the designer starts from the updated
// layout. A negative id means the dialog was cancelled.
void TfrmTemplates::NewTemplateClick()
{
    const int id = FModule->NewTemplateFromDialog();
    if (id >= 0) {
        FModule->ApplyVATUpdates(id);
        OpenDesigner(id);
    }
}

// An empty list gives id 0, so the command does nothing then.
void TfrmTemplates::EditClick()
{
    const int id = FModule->CurrentTemplateID();
    if (id > 0)
        OpenDesigner(id);
}

void TfrmTemplates::DeleteClick()
{
    // The id is remembered before the question because DeleteTemplate takes no id and acts on the
    // current row. If the clerk agreed to 12 and the list now stands on 15, Locate has to bring it
    // back to 12 first.
    const int id = FModule->CurrentTemplateID();
    if (id == 0)
        return;
    if (MessageDlg(Format(TemplatesFormText::DELETE_ASK.Text(), {FModule->CurrentName()}), TMsgDlgType::mtConfirmation,
                   mbYesNo) != mrYes)
        return;
    // The list may have been read again while the question stood (another user's change): the
    // template the clerk said yes to is deleted, or none when it is gone.
    if (FModule->CurrentTemplateID() != id && !FModule->tblTemplates()->Locate(QStringLiteral("TEMPLATEID"), id))
        return;
    FModule->DeleteTemplate();
}

void TfrmTemplates::SetAsDefaultClick()
{
    FModule->SetAsDefault();
    // The default flag shows only as bold text, so the grid is repainted to move it to the new
    // default.
    DBGrid1->update();
}

void TfrmTemplates::RefreshClick()
{
    FModule->Refresh();
}

// Built anew from the folders each time; clear() deletes the old actions and their connections
// with them. Each action captures its own copy of the path, since the loop variable is gone by the
// time it is clicked.
void TfrmTemplates::FillThemeModels()
{
    mnuThemeModels->clear();
    for (const QString& theme : ThemeFolders(ModelRoot)) {
        const QString path = QDir(ModelRoot).filePath(theme);
        QAction* item = mnuThemeModels->addAction(theme);
        item->setToolTip(path);
        item->setStatusTip(path);
        connect(item, &QAction::triggered, this, [this, path] { RunGuarded([this, path] { CreateThemeFromFolder(path); }); });
    }
}

void TfrmTemplates::FillThemes()
{
    mnuSetTheme->clear();
    // These themes come from the stored templates, not from the model folders, so a theme is
    // offered here only once templates of it exist.
    for (const QString& theme : FModule->TemplateThemes()) {
        QAction* item = mnuSetTheme->addAction(theme);
        item->setToolTip(theme);
        item->setStatusTip(theme);
        connect(item, &QAction::triggered, this, [this, theme] { RunGuarded([this, theme] { SetThemeDefaultClick(theme); }); });
    }
}

void TfrmTemplates::SetThemeDefaultClick(const QString& theme)
{
    FModule->SetThemeAsDefault(theme);
}

// Makes one template per type from the first layout file in each type folder of the theme. The
// folder supplies the layouts only; the clerk gives the theme its name.
void TfrmTemplates::CreateThemeFromFolder(const QString& themeFolder)
{
    QString theme;
    if (!AskThemeName(theme))
        return;
    theme = theme.trimmed();
    if (theme.isEmpty())
        return;
    // Raises for a theme that already exists. It stands before the loop, so nothing has been
    // created by then.
    FModule->CheckThemeName(theme);
    const QStringList folders = TemplateStore::ModelFolders();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor when the function is left, also when the commit or the refresh throws.
    struct TCursorBack {
        ~TCursorBack() { QGuiApplication::restoreOverrideCursor(); }
    } cursorBack;
    for (int type = 0; type <= TemplateStore::LastTemplateType; ++type) {
        // The folder list is indexed by type, so a type beyond its end is skipped rather than read
        // out of range.
        if (!TemplateStore::HasDefaultLayout(type) || type >= folders.size())
            continue;
        const QString folder = QDir(themeFolder).filePath(folders.at(type));
        QDir().mkpath(folder);
        // A theme need not cover every type: one without a layout file gets no template.
        const QString file = FirstLayoutFile(folder);
        if (file.isEmpty())
            continue;
        // A type that fails is left out; the others are still made.
        try {
            // The theme serves as both name and group, so all templates made here are called the
            // same. This is why AskThemeName limits its length to that of a template name.
            FModule->CreateTemplateFromModel(type, file, theme, theme);
        } catch (const std::exception&) {
        }
    }
    // CreateTemplateFromModel leaves its work uncommitted, so one commit after the loop stores the
    // whole theme. The lists are read again after that to show it.
    FModule->CommitIfOwn();
    FModule->Refresh();
}

// Has to run before the window can be opened by its page name or a new company can get its
// templates through the creator hook.
void RegisterTemplateForms()
{
    // The database and the user are asked for when the page is opened, not at registration, so
    // each window gets those current at that moment.
    RegisterPageForm(QStringLiteral("TfrmTemplates"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmTemplates>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
    // Hands over a plain function pointer, so the company creation can make the templates without
    // depending on this module.
    SetDefaultTemplatesCreator(&CreateCompanyDefaultTemplates);
    RegisterFieldSelectionForm();
}
