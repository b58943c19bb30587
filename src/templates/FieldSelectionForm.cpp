/*
 * Shows the name, switches, logo and field rows of one template on tabs and hands the user's edits
 * to a TdmFieldSelection, which does the database work. FormCreate builds the empty controls;
 * FormShow creates the module, fills its hooks and only then lets it place its rows on the scroll
 * panels. Check boxes write to the module as they are toggled, while the name and a focused order
 * box are handed over by LeaveEditors before a command runs. Commands that save, import or design
 * run under WithErrorRule, which decides what the user sees of a failure. The module gets no outer
 * transaction, so OK commits its work and closing rolls back whatever is still pending.
 */
#include "templates/FieldSelectionForm.h"

#include "core/DatabaseDM.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "templates/FieldSelectionDM.h"
#include "templates/TemplateStore.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QVBoxLayout>

namespace FieldSelectionFormText {
// constinit guarantees that these texts are set up at compile time, so they are ready before the
// dynamic initialisation of any static object. A text added here also has to be entered in the
// FieldSelectionFormTexts group below, or the message tables will not reach it.
constinit TResString CAPTION{"FIELDSELFORM_CAPTION", "Form Template Field Selection"};
constinit TResString NAMED_CAPTION{"FIELDSELFORM_NAMED_CAPTION", "%s Template field selection"};
constinit TResString FILE_NOT_FOUND{"FIELDSELFORM_FILE_NOT_FOUND", "File not found !"};
constinit TResString UNSUPPORTED{"FIELDSELFORM_UNSUPPORTED", "Unsupported file format !"};
constinit TResString CANNOT_LOAD{"FIELDSELFORM_CANNOT_LOAD",
                                 "This template can not be loaded.\rShould you still want to use this template, you must "
                                 "create or import a new one to replace the old one."};
constinit TResString RELAYOUT{"FIELDSELFORM_RELAYOUT", "Template has been changed. Do you want to relayout it automatically?"};
constinit TResString VERSION{"FIELDSELFORM_VERSION",
                             "Can not load template from file %s.\n\rTemplate File not created using this KESTROVA version."};
constinit TResString IMPORT_TITLE{"FIELDSELFORM_IMPORT_TITLE", "Import Template File"};
constinit TResString LOGO_TITLE{"FIELDSELFORM_LOGO_TITLE", "Load Logo"};

// The message tables translate these texts.
const TResStringGroup FieldSelectionFormTexts{&CAPTION, &NAMED_CAPTION, &FILE_NOT_FOUND, &UNSUPPORTED,
    &CANNOT_LOAD, &RELAYOUT, &VERSION, &IMPORT_TITLE, &LOGO_TITLE};
} // namespace FieldSelectionFormText

namespace FieldSelectionFormDetail {

// Returns a scroll area whose inner panel becomes the parent of the rows. With widgetResizable off
// the area never fits the panel to its contents, so the panel keeps the 480 by 40 set here until
// SizeTabs enlarges it. setWidget passes ownership of the panel to the scroll area.
QScrollArea* MakeScroll(QWidget* tab, const char* name)
{
    auto* scroll = new QScrollArea(tab);
    scroll->setObjectName(QLatin1String(name));
    scroll->setWidgetResizable(false);
    auto* inner = new QWidget;
    inner->setObjectName(QLatin1String(name) + QStringLiteral("Rows"));
    inner->resize(480, 40);
    scroll->setWidget(inner);
    return scroll;
}

// A field tab: the column titles over the scrolling rows, and what stands below them.
QWidget* MakeFieldTab(QTabWidget* pages, const char* name, const QString& caption, QScrollArea*& scroll,
                      const char* scrollName, bool orderTitle)
{
    auto* tab = new QWidget(pages);
    tab->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(tab);
    auto* titles = new QWidget(tab);
    // The titles are placed by fixed x positions instead of a layout, because the rows below are
    // positioned by coordinates too. Moving a title means moving the matching row controls.
    titles->setFixedHeight(20);
    // The titles of every tab share their names, so the language file gives each text once.
    const auto title = [&](const char* objectName, const QString& text, int x) {
        auto* l = new QLabel(text, titles);
        l->setObjectName(QLatin1String(objectName));
        l->move(x, 2);
    };
    title("lblScreen", QStringLiteral("Screen"), 140);
    title("lblPrint", QStringLiteral("Print"), 187);
    if (orderTitle)
        title("lblOrder", QStringLiteral("Order"), 222);
    // Without an order column the name title moves left into the free space: x is 265 on the
    // Detail tab and 225 on the others.
    title("lblName", QStringLiteral("Name"), orderTitle ? 265 : 225);
    layout->addWidget(titles);
    scroll = MakeScroll(tab, scrollName);
    layout->addWidget(scroll, 1);
    pages->addTab(tab, caption);
    return tab;
}

// The object name is set apart from the caption so that the control can still be found by name
// when its text is translated.
QCheckBox* MakeCheck(QWidget* parent, const char* name, const QString& caption)
{
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // With auto-default on, a focused button in a dialog would take over the Enter key. Switching
    // it off leaves that role to btnOK, the one button FormCreate marks as default.
    b->setAutoDefault(false);
    return b;
}

} // namespace FieldSelectionFormDetail

using namespace FieldSelectionFormDetail;

// Only stores its arguments and sets up the file questions; the database is first used in
// FormShow, when the module is created. The three Ask functions are replaceable members, and their
// callers treat an empty function like a cancelled dialog, since both give an empty file name.
TfrmFieldSelection::TfrmFieldSelection(QWidget* owner, TIBDatabase* database, int templateID)
    : TAnchestorForm(owner), FDatabase(database), FTemplateID(templateID), frReport1(std::make_unique<TfrxReport>())
{
    setObjectName(QStringLiteral("frmFieldSelection"));
    SetDefaultCloseAction(caFree);
    resize(560, 480);
    AskLogoFile = [this] {
        return QFileDialog::getOpenFileName(
            this, FieldSelectionFormText::LOGO_TITLE.Text(), QString(),
            QStringLiteral("All (*.jpg *.jpeg *.bmp *.ico *.emf *.wmf);;JPEG Image File (*.jpg);;JPEG Image File (*.jpeg);;"
                           "Bitmaps (*.bmp);;Icons (*.ico);;Enhanced Metafiles (*.emf);;Metafiles (*.wmf)"));
    };
    AskImportFile = [this] {
        return QFileDialog::getOpenFileName(this, FieldSelectionFormText::IMPORT_TITLE.Text(), QString(),
                                            QStringLiteral("FastReport form (*.frf)"));
    };
    AskSaveFile = [this] {
        QString file = QFileDialog::getSaveFileName(this, QString(), QString(), QStringLiteral("Fast Report File (*.frf)"));
        // The extension is added only when the name has none: "invoice" becomes "invoice.frf",
        // while "invoice.old" is kept as typed. A cancelled dialog gives an empty string, which
        // must stay empty because callers read it as "do not write".
        if (!file.isEmpty() && QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".frf");
        return file;
    };
}

// The module goes first, while the window's controls and members still exist, because its hooks
// capture this window and its rows point at controls on the scroll panels. After FormDestroy the
// reset has nothing left to do.
TfrmFieldSelection::~TfrmFieldSelection()
{
    FModule.reset();
}

// Builds all controls and connects their signals, but fills in no template data, as the module
// does not exist yet. Slots that can fire before FormShow therefore test FModule.
void TfrmFieldSelection::FormCreate(QObject* sender)
{
    SetTabImageIndex(10);
    SetCaption(FieldSelectionFormText::CAPTION.Text());
    auto* root = new QVBoxLayout(this);

    auto* nameRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(QStringLiteral("Template Name :"), this);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    editFormName = new QLineEdit(this);
    editFormName->setObjectName(QStringLiteral("editFormName"));
    editFormName->setMaxLength(TemplateStore::MaxNameLength);
    nameLabel->setBuddy(editFormName);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(editFormName, 1);
    root->addLayout(nameRow);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget* header = MakeFieldTab(PageControl1, "TabSheet1", QStringLiteral("Header"), ScrollHeader, "ScrollHeader", false);
    chbHeaderFirstPageOnly = MakeCheck(header, "chbHeaderFirstPageOnly", QStringLiteral("Show only on first page"));
    header->layout()->addWidget(chbHeaderFirstPageOnly);
    MakeFieldTab(PageControl1, "TabSheet2", QStringLiteral("Additional Header"), scrollSubHeader, "scrollSubHeader", false);
    MakeFieldTab(PageControl1, "TabSheet3", QStringLiteral("Detail"), scrollDetail, "scrollDetail", true);
    QWidget* footer = MakeFieldTab(PageControl1, "TabSheet4", QStringLiteral("Footer"), ScrollFooter, "ScrollFooter", false);
    chbFootereachpage = MakeCheck(footer, "chbFootereachpage", QStringLiteral("Show on each page"));
    footer->layout()->addWidget(chbFootereachpage);
    MakeFieldTab(PageControl1, "TabSheet6", QStringLiteral("Other"), scrollOther, "scrollOther", false);

    auto* company = new QWidget(PageControl1);
    company->setObjectName(QStringLiteral("TabSheet5"));
    auto* grid = new QGridLayout(company);
    imgLogo = new QLabel(company);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    imgLogo->setFixedSize(160, 120);
    imgLogo->setFrameShape(QFrame::Box);
    imgLogo->setScaledContents(true);
    cbxPrintCName = MakeCheck(company, "cbxPrintCName", QStringLiteral("Print Company Name"));
    cbxPrintCAddr = MakeCheck(company, "cbxPrintCAddr", QStringLiteral("Print Company Address"));
    cbxUseLogo = MakeCheck(company, "cbxUseLogo", QStringLiteral("Use Logo"));
    btnLoadLogo = MakeButton(company, "btnLoadLogo", QStringLiteral("Load Logo"));
    grid->addWidget(cbxPrintCName, 0, 0);
    grid->addWidget(cbxPrintCAddr, 1, 0);
    grid->addWidget(cbxUseLogo, 2, 0);
    grid->addWidget(btnLoadLogo, 3, 0);
    grid->addWidget(imgLogo, 0, 1, 4, 1);
    grid->setRowStretch(4, 1);
    PageControl1->addTab(company, QStringLiteral("Company Info"));
    root->addWidget(PageControl1, 1);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* buttons = new QHBoxLayout(panel);
    btnDesigner = MakeButton(panel, "btnDesigner", QStringLiteral("Designer"));
    btnImport = MakeButton(panel, "btnImport", QStringLiteral("Import"));
    btnOpenAsFRF = MakeButton(panel, "btnOpenAsFRF", QStringLiteral("Design as FRF"));
    btnOK = MakeButton(panel, "btnOK", QStringLiteral("OK"));
    btnOK->setDefault(true);
    btnCancel = MakeButton(panel, "btnCancel", QStringLiteral("Cancel"));
    // A dynamic property, since QPushButton has no cancel role of its own; code that wants to
    // react to it has to read it by this name.
    btnCancel->setProperty("Cancel", true);
    buttons->addWidget(btnDesigner);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnOpenAsFRF);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    root->addWidget(panel);
    // The designer buttons work only where the program has a report designer.
    btnDesigner->setEnabled(bool(TdmFieldSelection::ShowDesigner()));
    btnOpenAsFRF->setEnabled(bool(TdmFieldSelection::ShowDesigner()));

    // textChanged also fires for setText, so the caption follows both typing and ShowEditedState.
    // editingFinished comes only from the user leaving the box or pressing Enter, and that is when
    // the name reaches the module.
    connect(editFormName, &QLineEdit::textChanged, this, [this] { editFormNameChange(); });
    connect(editFormName, &QLineEdit::editingFinished, this, [this] { editFormNameExit(); });
    // Ties a check box to one bool of the module through a pointer to member. The slot outlives
    // this local lambda, so it captures flag by value. FShowing keeps the boxes from writing back
    // while ShowEditedState is filling them from the same flags.
    const auto follow = [this](QCheckBox* box, bool TdmFieldSelection::*flag) {
        connect(box, &QCheckBox::toggled, this, [this, flag](bool on) {
            if (FModule && !FShowing)
                (*FModule).*flag = on;
        });
    };
    follow(chbHeaderFirstPageOnly, &TdmFieldSelection::HeaderFirstPageOnly);
    follow(chbFootereachpage, &TdmFieldSelection::FooterEachPage);
    follow(cbxPrintCName, &TdmFieldSelection::PrintCompanyName);
    follow(cbxPrintCAddr, &TdmFieldSelection::PrintCompanyAddress);
    follow(cbxUseLogo, &TdmFieldSelection::UseLogo);
    connect(cbxUseLogo, &QCheckBox::toggled, btnLoadLogo, &QWidget::setEnabled);
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnCancelClick(); }); });
    connect(btnDesigner, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnDesignerClick(); }); });
    connect(btnImport, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnImportClick(); }); });
    connect(btnOpenAsFRF, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOpenAsFRFClick(); }); });
    connect(btnLoadLogo, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnLoadLogoClick(); }); });
    TAnchestorForm::FormCreate(sender);
}

// Creates the module on the first show; a later show returns early and so keeps the edits made so
// far. The hooks must be set before LoadFields, which needs OnGetTabOwner to find the panel for
// its rows, and SizeTabs can measure the rows only after LoadFields.
void TfrmFieldSelection::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    if (FModule)
        return;
    try {
        FModule = std::make_unique<TdmFieldSelection>(nullptr, FDatabase, nullptr, FTemplateID);
    } catch (...) {
        // A template that cannot be opened (deleted meanwhile): the window goes away.
        QTimer::singleShot(0, this, [this] { Close(); });
        throw;
    }
    // The close is put off to the event loop because closing frees the window and with it the
    // module, which is still running the code that called this hook.
    FModule->OnCloseForm = [this](QObject*) {
        raise();
        QTimer::singleShot(0, this, [this] { Close(); });
    };
    FModule->OnGetGraphic = [this](QObject*, QImage& graphic) {
        if (FModule->Logo)
            graphic = FModule->Logo->Image;
    };
    FModule->OnGetTabOwner = [this](QObject*, int index, QWidget*& owner) {
        // Indexes 2 and 5 share the Detail panel, so both item lists stand on one tab. An unknown
        // index raises an error instead of leaving the owner unset, which would give the rows no
        // panel to stand on.
        switch (index) {
        case 0: owner = ScrollHeader->widget(); break;
        case 1: owner = scrollSubHeader->widget(); break;
        case 2:
        case 5: owner = scrollDetail->widget(); break;
        case 3: owner = ScrollFooter->widget(); break;
        case 4: owner = scrollOther->widget(); break;
        default: throw EAssertionFailed(QStringLiteral("Assertion failure"));
        }
    };
    FModule->OnFocusName = [this](QObject*) { editFormName->setFocus(); };
    FModule->OnConfirmRelayout = [](QObject*, bool& confirm) {
        confirm = MessageDlg(FieldSelectionFormText::RELAYOUT.Text(), TMsgDlgType::mtConfirmation,
                             mbYesNo) == mrYes;
    };
    FModule->OnUpdateControls = [this](QObject*) { FModule->RefreshSwitches(FTemplateID); };
    // Replaces the module's default SaveDesign so that "Save as" can also write the layout to a
    // file.
    FModule->DesignerSave = [this](TfrxReport& report, bool saveAs) { DesignerSaveReport(report, saveAs); };
    ShowEditedState();
    FModule->LoadFields(FTemplateID);
    SizeTabs();
    PageControl1->setCurrentIndex(0);
    // Template types 9 and 17 are shown without the two page switches. Hiding a box does not
    // change its flag in the module, so the loaded values stay as they are.
    const bool vat = FModule->TemplateType == 9 || FModule->TemplateType == 17;
    chbHeaderFirstPageOnly->setVisible(!vat);
    chbFootereachpage->setVisible(!vat);
}

// Copies the module's state into the controls, for the first show and again after an import has
// changed it. FShowing is true for the whole fill, so the toggles it causes are not taken for user
// edits.
void TfrmFieldSelection::ShowEditedState()
{
    FShowing = true;
    editFormName->setText(FModule->TemplateName);
    cbxPrintCName->setChecked(FModule->PrintCompanyName);
    cbxPrintCAddr->setChecked(FModule->PrintCompanyAddress);
    cbxUseLogo->setChecked(FModule->UseLogo);
    chbHeaderFirstPageOnly->setChecked(FModule->HeaderFirstPageOnly);
    chbFootereachpage->setChecked(FModule->FooterEachPage);
    QImage logo;
    if (FModule->UseLogo && FModule->OnGetGraphic)
        FModule->OnGetGraphic(FModule.get(), logo);
    // A metafile logo has bytes but no image, so the box stays empty although a logo is present.
    imgLogo->setPixmap(logo.isNull() ? QPixmap() : QPixmap::fromImage(logo));
    // Set directly because toggled fires only on a change: when UseLogo is false and the box was
    // already unchecked, the connected signal would never disable the button.
    btnLoadLogo->setEnabled(FModule->UseLogo);
    FShowing = false;
}

void TfrmFieldSelection::SizeTabs()
{
    // The rows stand where the module put them; the scrolled panel grows to hold them all.
    for (QScrollArea* scroll : {ScrollHeader, scrollSubHeader, scrollDetail, ScrollFooter, scrollOther}) {
        // The height starts at 40, so a tab without rows keeps its first size. QRect::bottom is
        // top plus height minus one: a lowest control at y 100 with height 20 gives 119, and the
        // panel becomes 129 high. Only direct children count, as deeper ones have coordinates
        // relative to their own parent.
        int bottom = 40;
        for (QWidget* child : scroll->widget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            bottom = std::max(bottom, child->geometry().bottom() + 10);
        scroll->widget()->resize(480, bottom);
    }
}

// For the name "Invoice" the caption reads "Invoice Template field selection". It follows each
// keystroke, before the module knows the new name.
void TfrmFieldSelection::editFormNameChange()
{
    SetCaption(Format(FieldSelectionFormText::NAMED_CAPTION.Text(), {editFormName->text()}));
}

void TfrmFieldSelection::editFormNameExit()
{
    if (FModule)
        FModule->TemplateName = editFormName->text();
}

// Commands call this first, because a button reached by Enter does not take the focus from the
// editor. It belongs inside WithErrorRule, so that a refused order value stops the command before
// anything is saved and is reported like any other refusal.
void TfrmFieldSelection::LeaveEditors()
{
    editFormNameExit();
    if (FModule)
        FModule->LeaveOrderEdit(QApplication::focusWidget());
}

// Sorts failures into three kinds. EAbort ends the action silently; field selection and database
// errors go on as a plain Exception with their own message; any other standard exception becomes
// the "can not be loaded" notice and is not passed on. The function can therefore return normally
// after a failure, so a caller that must know the outcome keeps its own flag.
void TfrmFieldSelection::WithErrorRule(const std::function<void()>& action)
{
    try {
        action();
    } catch (const EAbort&) {
    } catch (const EFieldSelection& e) {
        throw Exception(e.Message());
    } catch (const EDatabaseError& e) {
        throw Exception(e.Message());
    } catch (const std::exception&) {
        MessageDlg(FieldSelectionFormText::CANNOT_LOAD.Text(), TMsgDlgType::mtInformation, mbOK);
    }
}

void TfrmFieldSelection::btnOKClick()
{
    if (!FModule)
        return;
    // Set only after SaveTemplate has returned. Without it the window would also close after an
    // abort or the notice, both of which WithErrorRule swallows, and the user's edits would be
    // lost.
    bool saved = false;
    WithErrorRule([&] {
        // Leaving the name box or an order box for the button hands its text over, as leaving
        // it always does; Enter reaches the button without leaving them.
        LeaveEditors();
        FModule->SaveTemplate(true);
        saved = true;
    });
    if (saved)
        Close();
}

// Discards what the module has written but not committed, such as the save made at the start of an
// import. Cancel reaches it twice, directly and through FormClose; the InTransaction test makes
// the second call harmless.
void TfrmFieldSelection::RollbackModule()
{
    if (FModule && FModule->WorkTransaction()->InTransaction())
        FModule->WorkTransaction()->Rollback();
}

void TfrmFieldSelection::btnCancelClick()
{
    RollbackModule();
    Close();
}

// Every way of closing passes here, so the rollback also covers a window closed without Cancel.
// After OK the edits are already committed, and only the transaction started afterwards is ended.
void TfrmFieldSelection::FormClose(QObject* sender, TCloseAction& action)
{
    RollbackModule();
    action = caFree;
    TAnchestorForm::FormClose(sender, action);
}

// The module is released before the database pointer is dropped, as its own transaction is rolled
// back on that connection when it goes away.
void TfrmFieldSelection::FormDestroy(QObject* sender)
{
    if (imgLogo)
        imgLogo->clear();
    FModule.reset();
    FDatabase = nullptr;
    TAnchestorForm::FormDestroy(sender);
}

// The name is passed from the box, not from the module, and LeaveEditors has just made the two
// equal. Saves made in the designer come back through DesignerSaveReport.
void TfrmFieldSelection::btnDesignerClick()
{
    if (!FModule)
        return;
    WithErrorRule([&] {
        LeaveEditors();
        FModule->OpenDesigner(editFormName->text(), true);
    });
}

void TfrmFieldSelection::DesignerSaveReport(TfrxReport& report, bool saveAs)
{
    // The designed page becomes the stored layout; "Save as" also writes that layout to a file.
    (void)report;
    // SaveDesign stores the layout and loads it into this fresh report, so a file written below
    // holds what the template now contains. The template is saved before the file question, so
    // cancelling that question only skips the file.
    TfrxReport saved;
    FModule->SaveDesign(saved);
    if (saveAs) {
        const QString file = AskSaveFile ? AskSaveFile() : QString();
        if (!file.isEmpty())
            saved.SaveToFile(file);
    }
}

void TfrmFieldSelection::btnOpenAsFRFClick()
{
    if (!FModule || !TdmFieldSelection::ShowDesigner())
        return;
    WithErrorRule([&] {
        LeaveEditors();
        FModule->PrepareLayoutDesign(*frReport1, editFormName->text());
        // Follows PrepareLayoutDesign because the queries to be pointed at the company connection
        // are those of the layout it has just loaded.
        FModule->AttachDataSets(*frReport1);
        frReport1->SetReportName(editFormName->text());
        // Saving the designed layout takes it back into the rows; "Save as" writes a file.
        TdmFieldSelection::ShowDesigner()(*frReport1, [this](TfrxReport& report, bool saveAs) {
            // "Save as" ends here: the file is written and the template and its rows stay
            // unchanged.
            if (saveAs) {
                const QString file = AskSaveFile ? AskSaveFile() : QString();
                if (!file.isEmpty())
                    report.SaveToFile(file);
                return;
            }
            FModule->ImportReport(report);
            // The import changes the stored fields, so the rows are built again, and the panels
            // then have to be measured for their new number.
            FModule->LoadFields(FTemplateID);
            SizeTabs();
        });
    });
}

void TfrmFieldSelection::btnImportClick()
{
    if (!FModule)
        return;
    WithErrorRule([&] {
        LeaveEditors();
        // Pending edits are written first, without a commit, so the import works on what the user
        // sees. If the file question is then cancelled, this save stays pending: a later OK
        // commits it, while Cancel or closing the window rolls it back.
        FModule->SaveTemplate(false);
        const QString file = AskImportFile ? AskImportFile() : QString();
        if (file.isEmpty() || !QFileInfo::exists(file))
            return;
        // A file that is no layout of this program is refused before anything changes.
        try {
            // The probe only tests whether the text loads as a report and is then thrown away. A
            // failure is turned into EFieldSelection so that WithErrorRule shows the message
            // naming the file and not the general notice.
            TfrxReport probe;
            probe.LoadFromString(QString::fromUtf8(TemplateStore::ReadLayoutFile(file)));
        } catch (const std::exception&) {
            throw EFieldSelection(Format(FieldSelectionFormText::VERSION.Text(), {file}));
        }
        FModule->ImportFromFile(file);
        ShowEditedState();
        FModule->LoadFields(FTemplateID);
        SizeTabs();
        // Needed even when the program has no designer: OpenDesigner then still stores the layout
        // made from the rows and commits, which makes the import permanent.
        FModule->OpenDesigner(editFormName->text(), true);
    });
}

// Runs outside WithErrorRule, so its plain exceptions reach RunGuarded with their own text. The
// new logo is kept in the module and written only by a later save.
void TfrmFieldSelection::btnLoadLogoClick()
{
    if (!FModule)
        return;
    const QString file = AskLogoFile ? AskLogoFile() : QString();
    if (file.isEmpty())
        return;
    if (!QFileInfo(file).isFile())
        throw Exception(FieldSelectionFormText::FILE_NOT_FOUND.Text());
    // The kind comes from the file extension: "sign.jpeg" gives JPG, while "sign.png" gives an
    // empty kind. ReadLogo then checks that the bytes really are such a picture.
    const QString kind = TdmFieldSelection::LogoKind(QFileInfo(file).suffix());
    std::unique_ptr<TTemplateLogo> logo;
    if (!kind.isEmpty()) {
        QFile f(file);
        // A logo is a small picture; anything beyond the size of a layout is refused.
        if (f.size() <= TemplateStore::MaxModelFileSize && f.open(QIODevice::ReadOnly))
            logo = TdmFieldSelection::ReadLogo(kind, f.readAll());
    }
    // An unknown extension, a file that is too large or cannot be opened, and bytes that do not
    // match the kind all end here with the same message. The module's logo is replaced only
    // afterwards, so a refused file leaves the previous one in place.
    if (!logo)
        throw Exception(FieldSelectionFormText::UNSUPPORTED.Text());
    FModule->Logo = std::move(logo);
    imgLogo->setPixmap(FModule->Logo->Image.isNull() ? QPixmap() : QPixmap::fromImage(FModule->Logo->Image));
}

// Makes the window available to the page mechanism under its class name, so this must run before a
// page asks for that name. The page's record ID becomes the template ID, and the second callback
// argument is not used.
void RegisterFieldSelectionForm()
{
    RegisterPageForm(QStringLiteral("TfrmFieldSelection"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // A child of the main window, so that the page finds it open and allows one at a time.
        return CreateForm<TfrmFieldSelection>(GetMainWindow(), GetIBDatabase(), page.RecordID());
    });
}
