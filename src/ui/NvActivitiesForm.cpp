/*
 * Implements the base window for entering a document with a header and a line grid. The
 * constructor picks one of two modes: the ready design, where a data module holds the document and
 * ConfirmClose asks about unsaved data, or a window's own layout, where closing and Ctrl+S go
 * through SaveEntry, DropChanges and HasUnsavedWork. FBaseDesign tells the modes apart. The save
 * and browse buttons run through RunGuarded and RunAction to a Do method, which keeps them
 * disabled meanwhile. Key handlers of the form see keys before the focused control does. Optional
 * services, such as report preview, come from one shared record.
 */
#include "ui/NvActivitiesForm.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/EntryLookups.h"
#include "rtl/Format.h"

#include "core/AnchestorDataModule.h"
#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySettings.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvCompositeReport.h"
#include "rtl/SysUtils.h"
#include "settings/IniFile.h"
#include "settings/Registry.h"
#include "ui/NvDBGrid.h"
#include "ui/NvEditNoRestriction.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "ui/NVDBDateEdit.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtGui/QActionGroup>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>
#include <QtWidgets/QToolButton>

#include "vcl/IconTheme.h"

#include <algorithm>
#include <typeinfo>
#include <vector>

namespace NvActivitiesText {
constinit TResString NO_REPORT_SERVICE{"ACTIVITY_NO_REPORT_SERVICE", "%s is not available: the report services are not installed."};

// The message tables translate these texts.
const TResStringGroup NvActivitiesFormTexts{&NO_REPORT_SERVICE};
} // namespace NvActivitiesText

namespace NvActivitiesFormDetail {

// Whether Enter in the control moves on to the next control: a line edit, a choice list whose
// list is closed or a date or number box, none of them inside a grid.
bool EnterMovesOn(QWidget* w, const QWidget* form)
{
    // A control in another window, such as a dropped list or a dialog, keeps its Enter.
    if (!w || w->window() != form)
        return false;
    // Any item view among the parents means the control is a cell editor or lies in a list, where
    // Enter belongs to the view.
    for (QWidget* p = w; p && p != form; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return false;
    QWidget* control = w;
    if (auto* line = qobject_cast<QLineEdit*>(w)) {
        // With suggestions showing, Enter picks one of them and must not leave the box.
        if (line->completer() && line->completer()->popup() && line->completer()->popup()->isVisible())
            return false;
        if (auto* box = dynamic_cast<TCustomComboEdit*>(line); box && box->PopupVisible())
            return false;
        // An editable combo box and a spin box have a line edit inside that holds the focus. The
        // tests below have to look at the outer box, or an open drop-down list would go unnoticed.
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))
            control = w->parentWidget();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control))
        return !(combo->view() && combo->view()->isVisible());
    if (auto* date = qobject_cast<QDateTimeEdit*>(control))
        return !(date->calendarPopup() && date->calendarWidget() && date->calendarWidget()->isVisible());
    return qobject_cast<QLineEdit*>(control) || qobject_cast<QAbstractSpinBox*>(control);
}

constexpr int UnskinnedTag = 9999;

QFrame* NewPanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QString::fromLatin1(name));
    return panel;
}

QToolButton* NewToolButton(QWidget* parent, const char* name, const char* themeIcon, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(ThemeIcon(QString::fromLatin1(themeIcon), icon));
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QPushButton* NewBoldButton(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    QFont font = button->font();
    font.setBold(true);
    button->setFont(font);
    button->setAutoDefault(false);
    return button;
}

// A check-box picture in the style's look, checked or not.
QPixmap CheckBoxPicture(QWidget* widget, bool checked)
{
    // A style may report no indicator size; 13 pixels then stand in, because a picture of size 0
    // could not be painted on.
    const int size = widget->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget);
    QPixmap picture(size > 0 ? size : 13, size > 0 ? size : 13);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    QStyleOptionButton option;
    option.rect = picture.rect();
    option.state = QStyle::State_Enabled | (checked ? QStyle::State_On : QStyle::State_Off);
    widget->style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, widget);
    return picture;
}

// The grid's ellipsis picture: three dots.
QPixmap ListingPicture()
{
    QPixmap picture(12, 12);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    // Each dot is 2 pixels wide, so they cover columns 1-2, 5-6 and 9-10 of the 12.
    for (int x : {1, 5, 9})
        painter.drawRect(x, 8, 2, 2);
    return picture;
}

// x / 2 rounded, ties to even.
int HalfRounded(int x)
{
    // For 41 the half is 20, already even, so 20.5 becomes 20; for 43 the half is 21, odd, so 21.5
    // becomes 22. Meant for cell sizes, which are zero or more.
    const int half = x / 2;
    if (x % 2 == 0)
        return half;
    return (half % 2 == 0) ? half : half + 1;
}

bool IsMemo(const QWidget* w)
{
    return qobject_cast<const QPlainTextEdit*>(w) != nullptr || qobject_cast<const QTextEdit*>(w) != nullptr;
}

bool LookupListDropped(const TDBLookupComboBox* combo)
{
    return combo->view() && combo->view()->isVisible();
}

QString QuoteDoubled(QString text)
{
    // The text is placed between single quotes in a filter line: A'1 becomes A''1 and does not end
    // the quoted value early.
    return text.replace(QLatin1Char('\''), QStringLiteral("''"));
}

[[noreturn]] void MissingService(const QString& what)
{
    throw Exception(Format(NvActivitiesText::NO_REPORT_SERVICE.Text(), {what}));
}

} // namespace NvActivitiesFormDetail

TActivityFormServices& ActivityFormServices()
{
    // Created at the first call and shared by every activity window. An entry may be unset, so
    // callers test it first: without a tax label or a sound player the window goes on, without a
    // report previewer MissingService throws.
    static TActivityFormServices services;
    return services;
}

QStringList JournalFilterLines(const TShowRptJournalProperty& journal)
{
    using NvActivitiesFormDetail::QuoteDoubled;
    // The report reads the dates as DD/MM/YYYY: written with "/" whatever the user's date separator.
    TFormatSettings slashes = FormatSettings();
    // A copy is changed, so the separator the rest of the program uses stays as the user set it.
    slashes.DateSeparator = u'/';
    return {
        QStringLiteral("GLHISTDISTINCT.SOURCETRANS#in#('%1')").arg(QuoteDoubled(journal.SourceTrans)),
        QStringLiteral("PARAMDATE1#=#") + FormatDateTime(QStringLiteral("DD/MM/YYYY"), journal.StartDate, slashes),
        QStringLiteral("PARAMDATE2#=#") + FormatDateTime(QStringLiteral("DD/MM/YYYY"), journal.EndDate, slashes),
        QStringLiteral("GLHISTDISTINCT.CSOURCENO#LIKE#('%1')").arg(QuoteDoubled(journal.SourceNo)),
    };
}

namespace NvActivitiesFormDetail {
QString UserFolder()
{
    // The folder lookup is handed a path ending in a slash, whichever way Qt returned it.
    QString program = QCoreApplication::applicationDirPath();
    if (!program.endsWith(QLatin1Char('/')))
        program += QLatin1Char('/');
    return GetUserDataFolder(program);
}
} // namespace NvActivitiesFormDetail

QString ActivityGridLayoutFileName(const QString& formName, const QString& gridName)
{
    // Form frmActivity with grid DBGrid1 gives grd/frmActivity_DBGrid1.ini in the user's folder.
    // Loading and saving both build the name here, so renaming a form or grid object cuts it off
    // from its stored layout. All three parts go in with one arg call, so a percent sign in the
    // folder's path is not taken for a place marker.
    return QStringLiteral("%1%2_%3.ini").arg(NvActivitiesFormDetail::UserFolder() + QStringLiteral("grd/"), formName, gridName);
}

bool GetSavePositionSetting()
{
    TRegIniFile settings{QString::fromLatin1(KestrovaRegistryKey)};
    // A missing value reads as false: column layouts are neither loaded nor saved until the user
    // turns the setting on.
    return settings.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("SavePosition"), false);
}

// ------------------------------------------------------------------ TfrmActivity

TfrmActivity::TfrmActivity(QWidget* owner) : TAnchestorForm(owner)
{
    // Built in the constructor, so a descendant finds the controls ready when its own constructor
    // body starts. The focus signal connected next is the application's, which is why FocusChanged
    // has to sort out other windows itself.
    BuildDesign();
    FFocusConnection = connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* old, QWidget* now) { RunGuarded([&] { FocusChanged(old, now); }); });
}

// Nothing of the ready design is built and focus changes are not followed. FormCreate, FormShow,
// FormPaint and FormDestroy test FBaseDesign before they reach for the design's controls.
TfrmActivity::TfrmActivity(QWidget* owner, TOwnLayout) : TAnchestorForm(owner), FBaseDesign(false) {}

TfrmActivity::~TfrmActivity()
{
    // The controls go after this destructor; their focus changes are no concern of the form.
    disconnect(FFocusConnection);
    // A form freed without closing still puts its layout away.
    if (FBaseDesign && !FDestroyed)
        RunGuarded([&] { TfrmActivity::FormDestroy(this); });
    // The template-layout table has no owner object: the form frees it.
    delete TemplateLayout;
    TemplateLayout = nullptr;
}

void TfrmActivity::BuildDesign()
{
    using namespace NvActivitiesFormDetail;
    setObjectName(QStringLiteral("frmActivity"));
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // toolbar
    FormToolbar = NewPanel(this, "FormToolbar");
    SetTag(FormToolbar, UnskinnedTag);
    auto* toolbar = new QHBoxLayout(FormToolbar);
    toolbar->setContentsMargins(2, 2, 2, 2);
    toolbar->setSpacing(0);
    Previousbutton = NewToolButton(FormToolbar, "Previousbutton", "go-previous", QStyle::SP_ArrowBack);
    NextButton = NewToolButton(FormToolbar, "NextButton", "go-next", QStyle::SP_ArrowForward);
    sep1 = NewPanel(FormToolbar, "sep1");
    sep1->setFixedWidth(40);
    SetTag(sep1, UnskinnedTag);
    btnJurnal = NewToolButton(FormToolbar, "btnJurnal", "view-financial-list", QStyle::SP_FileDialogDetailedView);
    btnJurnal->setToolTip(ProjectResourceString::STR_SHOWJOURNAL);
    sepJurnal = NewPanel(FormToolbar, "sepJurnal");
    sepJurnal->setFixedWidth(13);
    SetTag(sepJurnal, UnskinnedTag);
    toolbar->addWidget(Previousbutton);
    toolbar->addWidget(NextButton);
    toolbar->addWidget(sep1);
    toolbar->addWidget(btnJurnal);
    toolbar->addWidget(sepJurnal);
    toolbar->addStretch(1);
    root->addWidget(FormToolbar);

    // header
    pnlTop = NewPanel(this, "pnlTop");
    pnlTop->setFixedHeight(73);
    auto* top = new QHBoxLayout(pnlTop);
    top->addStretch(1);
    LblTemplateActivity = new QLabel(QStringLiteral("Template"), pnlTop);
    LblTemplateActivity->setObjectName(QStringLiteral("LblTemplateActivity"));
    cboTemplate = new TDBLookupComboBox(pnlTop);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    top->addWidget(LblTemplateActivity, 0, Qt::AlignTop);
    top->addWidget(cboTemplate, 0, Qt::AlignTop);
    toolbarPriview = NewPanel(pnlTop, "toolbarPriview");
    SetTag(toolbarPriview, UnskinnedTag);
    auto* previewBar = new QHBoxLayout(toolbarPriview);
    previewBar->setContentsMargins(0, 0, 0, 0);
    PriviewButton = NewToolButton(toolbarPriview, "PriviewButton", "document-print-preview", QStyle::SP_FileDialogContentsView);
    PriviewButton->setText(QStringLiteral("Preview"));
    PriviewButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button itself previews or prints at once; its arrow opens the menu that chooses between
    // the two.
    PriviewButton->setPopupMode(QToolButton::MenuButtonPopup);
    previewBar->addWidget(PriviewButton);
    top->addWidget(toolbarPriview, 0, Qt::AlignTop);
    root->addWidget(pnlTop);

    popPrint = new QMenu(this);
    popPrint->setObjectName(QStringLiteral("popPrint"));
    FPrintGroup = new QActionGroup(this);
    // Being exclusive, the group keeps one of the two items checked, so PreviewToPrinter needs to
    // ask popPrinter alone.
    FPrintGroup->setExclusive(true);
    popPreview = popPrint->addAction(QStringLiteral("Pre&view"));
    popPreview->setObjectName(QStringLiteral("popPreview"));
    popPrinter = popPrint->addAction(QStringLiteral("Pr&inter"));
    popPrinter->setObjectName(QStringLiteral("popPrinter"));
    for (QAction* item : {popPreview, popPrinter}) {
        item->setCheckable(true);
        FPrintGroup->addAction(item);
    }
    popPreview->setChecked(true);
    PriviewButton->setMenu(popPrint);

    // body
    pnlLeft = NewPanel(this, "pnlLeft");
    SetTag(pnlLeft, UnskinnedTag);
    SetWidgetColor(pnlLeft, 0x00FFFFFF);
    auto* body = new QVBoxLayout(pnlLeft);
    body->setContentsMargins(5, 5, 5, 5);
    body->setSpacing(0);
    PageControl1 = new QTabWidget(pnlLeft);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    PageControl1->setFocusPolicy(Qt::NoFocus);
    // Made without a parent because addTab takes the page over.
    TabSheet1 = new QWidget;
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    PageControl1->addTab(TabSheet1, QString());
    // Only the tab is hidden: the page and its grid show (hiding the tab itself would hide the page).
    PageControl1->tabBar()->hide();
    auto* sheet = new QVBoxLayout(TabSheet1);
    sheet->setContentsMargins(0, 0, 0, 0);
    DBGrid1 = new TNvDBGrid(TabSheet1);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetOptions(dgEditing | dgTitles | dgIndicator | dgColumnResize | dgColLines | dgRowLines | dgTabs
                        | dgConfirmDelete | dgCancelOnExit | dgTitleClick);
    DBGrid1->SetIsActivity(true);
    DBGrid1->SetSortedColor(gridcolors::clGray);
    DBGrid1->RowColors().Colored = false;
    sheet->addWidget(DBGrid1);
    body->addWidget(PageControl1, 1);
    pnlUnderGrid = NewPanel(pnlLeft, "pnlUnderGrid");
    SetWidgetColor(pnlUnderGrid, 0x00FFFFFF);
    // The layout is left empty for what a descendant puts under the grid.
    pnlUnderGrid->setLayout(new QHBoxLayout);
    body->addWidget(pnlUnderGrid);
    root->addWidget(pnlLeft, 1);

    shapeBottom = NewPanel(this, "shapeBottom");
    shapeBottom->setFixedHeight(1);
    shapeBottom->setFrameShape(QFrame::HLine);
    root->addWidget(shapeBottom);

    // bottom strip
    panelBottom = NewPanel(this, "panelBottom");
    panelBottom->setFixedHeight(39);
    auto* bottom = new QHBoxLayout(panelBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(0);
    pnlBottominfo = NewPanel(panelBottom, "pnlBottominfo");
    SetTag(pnlBottominfo, UnskinnedTag);
    auto* info = new QHBoxLayout(pnlBottominfo);
    info->addStretch(1);
    btnHelp = new QPushButton(QStringLiteral("Help"), pnlBottominfo);
    btnHelp->setObjectName(QStringLiteral("btnHelp"));
    SetTag(btnHelp, UnskinnedTag);
    btnHelp->setVisible(false);
    info->addWidget(btnHelp);
    PanelButtonSave = NewPanel(panelBottom, "PanelButtonSave");
    SetTag(PanelButtonSave, UnskinnedTag);
    // Sets the minimum and maximum alike; FitSaveButtons reads this minimum back as its starting
    // width.
    PanelButtonSave->setFixedWidth(322);
    auto* buttons = new QHBoxLayout(PanelButtonSave);
    btnSaveNew = NewBoldButton(PanelButtonSave, "btnSaveNew", QStringLiteral("Save && New"));
    btnSaveClose = NewBoldButton(PanelButtonSave, "btnSaveClose", QStringLiteral("Save && Close"));
    buttonCancel = NewBoldButton(PanelButtonSave, "buttonCancel", QStringLiteral("Cancel"));
    // Cancel asks what becomes of the document (closing does): a line half typed in the grid is
    // not checked on the way to it.
    buttonCancel->setProperty(LeavesRowUncheckedProperty, true);
    buttons->addWidget(btnSaveNew);
    buttons->addWidget(btnSaveClose);
    buttons->addWidget(buttonCancel);
    bottom->addWidget(pnlBottominfo, 1);
    bottom->addWidget(PanelButtonSave);
    root->addWidget(panelBottom);

    // non-visual components
    frReport1 = new TNvFormReport(this);
    frReport1->setObjectName(QStringLiteral("frReport1"));
    FormProperty = new TNvFormProperty(this);
    FormProperty->setObjectName(QStringLiteral("FormProperty"));
    FormProperty->SetMainPanel(pnlLeft);
    FormProperty->SetSaveGridColumns(true);
    FormProperty->SetSaveForm(false);
    FormProperty->SetSaveGridOrder(false);
    FormProperty->SetFontName(QStringLiteral("MS Sans Serif"));
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    TemplateLayout = new TMemTable;
    TemplateLayout->SetName(QStringLiteral("TemplateLayout"));
    // TemplateID, Section and Seq together identify a row: LoadTemplateLayout writes them and
    // FindTemplateColumn searches by them. Visible holds 1 or 0, and Order counts positions from
    // 1.
    TemplateLayout->AddField(QStringLiteral("TemplateID"), TFieldType::ftInteger);
    TemplateLayout->AddField(QStringLiteral("Section"), TFieldType::ftInteger);
    TemplateLayout->AddField(QStringLiteral("Seq"), TFieldType::ftInteger);
    TemplateLayout->AddField(QStringLiteral("Caption"), TFieldType::ftString, 80);
    TemplateLayout->AddField(QStringLiteral("Visible"), TFieldType::ftInteger);
    TemplateLayout->AddField(QStringLiteral("Order"), TFieldType::ftInteger);
    TemplateLayout->Open();

    // events of the design
    auto click = [this](QAbstractButton* button, void (TfrmActivity::*handler)(QObject*)) {
        connect(button, &QAbstractButton::clicked, this,
                [this, button, handler] { RunGuarded([&] { (this->*handler)(button); }); });
    };
    click(Previousbutton, &TfrmActivity::PreviousbuttonClick);
    click(NextButton, &TfrmActivity::NextButtonClick);
    click(btnJurnal, &TfrmActivity::btnJurnalClick);
    click(PriviewButton, &TfrmActivity::PriviewButtonClick);
    click(btnSaveNew, &TfrmActivity::btnSaveNewClick);
    click(btnSaveClose, &TfrmActivity::btnSaveCloseClick);
    click(buttonCancel, &TfrmActivity::buttonCancelClick);
    click(btnHelp, &TfrmActivity::btnHelpClick);
    for (QAction* item : {popPreview, popPrinter})
        connect(item, &QAction::triggered, this, [this, item] { RunGuarded([&] { popPreviewClick(item); }); });
    DBGrid1->OnDblClick = [this](TDBGrid* g) { RunGuarded([&] { DBGrid1DblClick(g); }); };
    DBGrid1->OnEditButtonClick = [this](TDBGrid* g) { RunGuarded([&] { DBGrid1EditButtonClick(g); }); };
    // A failing key handler stops the key: the grid's key handling reports the failure once.
    DBGrid1->OnKeyDown = [this](TDBGrid* g, int& key, TShiftState shift) { DBGrid1KeyDown(g, key, shift); };
    DBGrid1->OnKeyPress = [this](TDBGrid* g, QChar& key) { DBGrid1KeyPress(g, key); };
}

bool TfrmActivity::PreviewToPrinter() const
{
    return popPrinter && popPrinter->isChecked();
}

// ---- hooks

void TfrmActivity::SetActionButtonsEnabled(bool enabled)
{
    NextButton->setEnabled(enabled);
    btnSaveNew->setEnabled(enabled);
    btnSaveClose->setEnabled(enabled);
    PriviewButton->setEnabled(enabled);
    buttonCancel->setEnabled(enabled);
    // Previous comes back only where browsing back is possible, so the end of an action cannot
    // enable it by accident.
    Previousbutton->setEnabled(enabled && FCanBrowsePrevious);
}

void TfrmActivity::UpdatePreviousButton()
{
    Previousbutton->setEnabled(FCanBrowsePrevious);
}

void TfrmActivity::ConfirmClose(TCloseAction& action)
{
    TAnchestorActivityDataModule* module = GetDataModule();
    // Without a data module there is nothing to ask about, and the action stays as the caller set
    // it.
    if (!module)
        return;
    // Closing frees the window unless an answer below turns this into caNone.
    action = caFree;
    TDataSet* master = module->GetMasterDataSet();
    TDataSet* detail = module->GetDetailDataSet();
    // A module may have no detail or no master; a null data set counts as not being edited.
    const auto editing = [](const TDataSet* ds) {
        return ds && (ds->State() == TDataSetState::dsEdit || ds->State() == TDataSetState::dsInsert);
    };
    // A line being typed into the grid is as unsaved as the header.
    if (editing(master) || editing(detail)) {
        const TModalResult answer =
            MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE, TMsgDlgType::mtConfirmation, mbYesNoCancel);
        if (answer == mrYes) {
            // SaveData may come back without having posted. The states are therefore read again: a
            // data set still in edit or insert keeps the window open and tells the user.
            module->SaveData(true);
            // A save that posted nothing must not close the form over the typed data.
            if (editing(master) || editing(detail)) {
                action = caNone;
                MessageDlg(ProjectResourceString::MSG_DATA_NOT_SAVED, TMsgDlgType::mtWarning, mbOK);
            }
        } else if (answer == mrNo) {
            // The line is cancelled before its header, so no open line is left behind under a
            // header already dropped.
            for (TDataSet* ds : {detail, master})
                if (editing(ds))
                    ds->Cancel();
            // Only the module's own transaction is undone; an outside one belongs to its caller.
            TIBTransaction* own = module->OutsideTransaction() ? nullptr : module->OwnTransaction();
            if (own && own->InTransaction())
                own->Rollback();
        } else {
            // Reached by Cancel and by closing the question box: the window and the typed data
            // stay as they are.
            action = caNone;
        }
    }
    if (!testAttribute(Qt::WA_SetCursor))
        setCursor(Qt::ArrowCursor);
}

void TfrmActivity::SetRecordCountCaption(QWidget* control, TDataSource* source, const QString& suffix)
{
    if (!control)
        return;
    // With the suffix "Items", record 2 of 5 gives "#2 | 5 Items". A missing, closed or empty data
    // set shows the suffix alone. The suffix is appended after the numbers are filled in, so a
    // percent sign in it is left as it is.
    const QString tail = suffix.isEmpty() ? ProjectResourceString::STR_ITEMS.Text() : suffix;
    QString text = tail;
    TDataSet* ds = source ? source->DataSet() : nullptr;
    if (ds && ds->Active() && ds->RecordCount() >= 1)
        text = QStringLiteral("#%1 | %2 ").arg(ds->RecNo()).arg(ds->RecordCount()) + tail;
    // The search climbs through the parents because Qt keeps a tab page inside a stack of its own,
    // so the tab widget is not the direct parent. indexOf gives -1 unless the control is itself a
    // page; a label lying on a page therefore falls through to its own text below.
    for (QWidget* p = control->parentWidget(); p; p = p->parentWidget()) {
        if (auto* tabs = qobject_cast<QTabWidget*>(p)) {
            const int index = tabs->indexOf(control);
            if (index >= 0) {
                tabs->setTabText(index, text);
                return;
            }
        }
    }
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else
        control->setWindowTitle(text);
}

// ---- creation, show, paint, close, destruction

void TfrmActivity::FormCreate(QObject* sender)
{
    // Of the steps below, such a window needs the number restriction alone: the grid layout, the
    // journal and the printing belong to the ready design.
    if (!FBaseDesign) {
        TAnchestorForm::FormCreate(sender);
        // A window that builds its own design still keeps its document number from typing
        // without the right to edit document numbers.
        FNumberRestriction = std::make_unique<TNvEditNoRestriction>();
        RegisterNumberEdits();
        return;
    }
    FShowJournal = false;
    FCheckedBitmap = NvActivitiesFormDetail::CheckBoxPicture(this, true);
    FUncheckedBitmap = NvActivitiesFormDetail::CheckBoxPicture(this, false);
    FillMainClientArea();
    FFormPrinter = std::make_unique<TNvPrinter>();
    auto& services = ActivityFormServices();
    // Optional: without the service FTaxLabel is not created here, and FormDestroy deletes
    // whatever it holds.
    if (services.CreateTaxLabel)
        FTaxLabel = services.CreateTaxLabel(this);
    FormProperty->SetSaveForm(false);
    FormProperty->SetSaveGridColumns(GetSavePositionSetting());
    FormProperty->ApplyPreferredFont(logicalDpiY());
    // The order matters from here on: SaveGridColumns has to be set before the layout is loaded,
    // and the language has to be loaded before the buttons are measured.
    LoadFormLayout();
    LanguageForm1->LoadLanguage();
    FitSaveButtons();
    SetTag(frReport1, int(WM_NV_REPORTNOTICE));
    FNumberRestriction = std::make_unique<TNvEditNoRestriction>();
    RegisterNumberEdits();
    const auto toolButtons = FormToolbar->findChildren<QToolButton*>();
    // Reaches the buttons present now, so those a descendant's constructor added to the toolbar
    // are tagged too.
    for (QToolButton* b : toolButtons)
        SetTag(b, NvActivitiesFormDetail::UnskinnedTag);
    // The data-aware lookup boxes only: that class has no meta-object of its own, so a search by
    // its type would find every combo box of the window.
    const auto combos = findChildren<QComboBox*>();
    for (QComboBox* box : combos)
        if (auto* combo = dynamic_cast<TDBLookupComboBox*>(box))
            combo->setMaxVisibleItems(10);
    FCanBrowsePrevious = true;
    btnJurnal->setToolTip(ProjectResourceString::STR_SHOWJOURNAL);
    // Comes after LoadFormLayout, so widths read from a layout file are in place when the design
    // widths are taken; FormShow fits the columns later.
    StoreFormGridDesignWidths(this);
    TAnchestorForm::FormCreate(sender);
    FFormPrinter->AttachAll(this);
}

// The save buttons are sized from the captions of the language in use (loaded just before), the
// strip that holds them widened until each caption fits whole.
void TfrmActivity::FitSaveButtons()
{
    // Example with margins of 9 and spacing 6: size hints of 90, 100 and 70 give minimum widths of
    // 100, 110 and 80, together 290. Margins add 18 and the two gaps 12, making 320. The strip's
    // 322 is larger and stays.
    int needed = 0;
    for (QPushButton* b : {btnSaveNew, btnSaveClose, buttonCancel}) {
        b->setMinimumWidth(b->sizeHint().width() + 10);
        needed += b->minimumWidth();
    }
    btnHelp->setMinimumWidth(btnHelp->sizeHint().width() + 5);
    if (QLayout* layout = PanelButtonSave->layout()) {
        const QMargins m = layout->contentsMargins();
        // A layout can report -1 when the style decides the spacing for each pair of controls;
        // that must not shrink the sum.
        const int spacing = qMax(0, layout->spacing());
        needed += m.left() + m.right() + 2 * spacing;
    }
    // The sum starts from the strip's present width, so with language setting 1 every call adds
    // another 30. FormCreate calls this once.
    int width = PanelButtonSave->minimumWidth();
    if (GetLanguageSetting() == 1)
        width += 30;
    PanelButtonSave->setFixedWidth(qMax(width, needed));
}

void TfrmActivity::FormShow(QObject* sender)
{
    if (!FBaseDesign) {
        TAnchestorForm::FormShow(sender);
        return;
    }
    pnlLeft->hide();
    pnlLeft->show();
    pnlTop->hide();
    pnlTop->show();
    // The ready design hides its tab bar, so this holds only where a descendant shows the bar with
    // a visible tab; the pages can then be reached by keyboard.
    bool anyTab = false;
    if (!PageControl1->tabBar()->isHidden())
        for (int i = 0; i < PageControl1->count(); ++i)
            anyTab = anyTab || PageControl1->isTabVisible(i);
    if (anyTab)
        PageControl1->setFocusPolicy(Qt::TabFocus);
    // Levels 0 and 1 may change a prepared report; a deleted user or no connection (-1) may not.
    const int userLevel = GetCurrentUserLevel();
    const bool modifyPrepared = userLevel >= 0 && userLevel < 2;
    const auto components = findChildren<QObject*>();
    // The typeid test takes reports of exactly this class; a report of a derived class keeps its
    // own setting.
    for (QObject* component : components)
        if (auto* report = dynamic_cast<TNvFormReport*>(component); report && typeid(*report) == typeid(TNvFormReport))
            report->setProperty("ModifyPrepared", modifyPrepared);
    UpdatePreviousButton();
    FitFormGridColumns(this, -1);
    // Done when the window shows, because by then descendants have added their header fields.
    ArrangeTabOrder();
    UpdateJournalButton();
    TAnchestorForm::FormShow(sender);
}

void TfrmActivity::FormPaint(QObject* sender)
{
    TAnchestorForm::FormPaint(sender);
    // Checked at every paint, so a change of FShowJournal or of the user's rights shows without a
    // call of its own.
    if (FBaseDesign)
        UpdateJournalButton();
}

void TfrmActivity::UpdateJournalButton()
{
    const TUserPrivilage* rights = GetUserPrivilage();
    // No rights record counts as no right, and the button stays hidden.
    const bool show = FShowJournal && rights && rights->FINANCIALREPORTR;
    // isHidden equal to show means the button is in the wrong state. Changing it only then
    // matters, as this runs from FormPaint and a needless change could call for another paint.
    if (btnJurnal->isHidden() == show)
        btnJurnal->setVisible(show);
    if (sepJurnal->isHidden() == show)
        sepJurnal->setVisible(show);
}

void TfrmActivity::FormClose(QObject* sender, TCloseAction& action)
{
    // The question comes first, so that the base class receives the action the user's answer led
    // to.
    ConfirmClose(action);
    TAnchestorForm::FormClose(sender, action);
}

void TfrmActivity::FormDestroy(QObject* sender)
{
    if (!FBaseDesign) {
        TAnchestorForm::FormDestroy(sender);
        return;
    }
    // Runs once: closing may come here first, and the destructor comes here only if nothing did.
    if (FDestroyed)
        return;
    FDestroyed = true;
    FFormPrinter.reset();
    delete FTaxLabel;
    FTaxLabel = nullptr;
    // The layout goes first: a failing write must not keep the rest from being freed.
    const bool saved = RunGuarded([&] { SaveFormLayout(); });
    (void)saved;
    LanguageForm1->ReleaseLanguage();
    FNumberRestriction.reset();
    FCheckedBitmap = QPixmap();
    FUncheckedBitmap = QPixmap();
    TAnchestorForm::FormDestroy(sender);
}

void TfrmActivity::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    if (!FBaseDesign)
        return;
    SetColor(SchemeForm());
    SetWidgetColor(pnlTop, SchemeForm());
    SetWidgetColor(pnlLeft, 0x00FFFFFF);
    SetWidgetColor(pnlUnderGrid, 0x00FFFFFF);
    FormProperty->SetGridFixedColor(SchemeGridFixed());
    FormProperty->SetLabelColor(SchemeLabel());
    FormProperty->SetLabelFontColor(0x00FFFFFF);
    const QColor start = ColorToQColor(SchemeForm());
    const QColor end = ColorToQColor(SchemeGradientEnd());
    for (QWidget* w : std::initializer_list<QWidget*>{FormToolbar, toolbarPriview, sep1, sepJurnal, pnlBottominfo,
                                                      PanelButtonSave}) {
        // Without this a child widget does not paint its palette's window brush, and the gradient
        // set below would not show.
        w->setAutoFillBackground(true);
        QPalette palette = w->palette();
        QLinearGradient gradient(0, 0, 0, 1);
        // In object mode the coordinates run from 0 to 1 over the widget's own area, so one
        // definition reaches from top to bottom at any height. In plain coordinates it would be
        // one pixel high.
        gradient.setCoordinateMode(QGradient::ObjectMode);
        gradient.setColorAt(0, start);
        gradient.setColorAt(1, end);
        palette.setBrush(QPalette::Window, QBrush(gradient));
        w->setPalette(palette);
    }
    pnlBottominfo->setWindowTitle(QStringLiteral(" "));
    PanelButtonSave->setWindowTitle(QStringLiteral(" "));
    QPalette line = shapeBottom->palette();
    line.setColor(QPalette::WindowText, end);
    shapeBottom->setPalette(line);
    QPalette label = LblTemplateActivity->palette();
    label.setColor(QPalette::WindowText, ColorToQColor(0xFF000008));
    LblTemplateActivity->setPalette(label);
    if (auto* info = qobject_cast<QHBoxLayout*>(pnlBottominfo->layout()))
        info->setContentsMargins(0, 0, 5, 0);
}

// ---- layout files

void TfrmActivity::LoadFormLayout()
{
    // Only the title click set in BuildDesign is taken away; the other options stay.
    DBGrid1->SetOptions(DBGrid1->Options() & ~TDBGridOptions(dgTitleClick));
    if (FormProperty->SaveForm())
        FormProperty->LoadFormPosition(FormLayoutFileName());
    const auto grids = findChildren<TNvDBGrid*>();
    if (FormProperty->SaveGridColumns()) {
        for (TNvDBGrid* grid : grids) {
            const QString file = ActivityGridLayoutFileName(objectName(), grid->objectName());
            // A grid without a file, as on first use, keeps the widths of the design.
            if (QFileInfo::exists(file))
                LoadGridLayout(grid, file);
        }
    }
    const QPixmap listing = NvActivitiesFormDetail::ListingPicture();
    // A loop of its own, because the picture is needed even when layouts are not kept, and it
    // should reach the columns as the loaded layout left them.
    for (TNvDBGrid* grid : grids) {
        grid->SetBitmap(listing);
        ApplyGridBitmapToColumns(grid);
    }
}

void TfrmActivity::SaveFormLayout()
{
    // The layout is written once per window. The flag is set before writing, so a failed write is
    // not tried again.
    if (FLayoutSaved)
        return;
    FLayoutSaved = true;
    if (FormProperty->SaveForm()) {
        TIniFile ini(FormLayoutFileName());
        const QString section = objectName();
        ini.WriteInteger(section, QStringLiteral("Top"), y());
        ini.WriteInteger(section, QStringLiteral("Left"), x());
        ini.WriteInteger(section, QStringLiteral("Height"), height());
        ini.WriteInteger(section, QStringLiteral("Width"), width());
        ini.WriteString(section, QStringLiteral("FormColor"), ColorToString(Color()));
        if (FormProperty->MainPanel())
            ini.WriteString(section, QStringLiteral("MainPanelColor"), ColorToString(WidgetColor(FormProperty->MainPanel())));
        ini.WriteString(section, QStringLiteral("GridFixedColor"), ColorToString(FormProperty->GridFixedColor()));
        ini.WriteString(section, QStringLiteral("LabelColor"), ColorToString(FormProperty->LabelColor()));
        ini.WriteString(section, QStringLiteral("LabelFontColor"), ColorToString(FormProperty->LabelFontColor()));
    }
    if (FormProperty->SaveGridColumns()) {
        const QString folder = NvActivitiesFormDetail::UserFolder() + QStringLiteral("grd/");
        QDir().mkpath(folder);
        const auto grids = findChildren<TNvDBGrid*>();
        for (TNvDBGrid* grid : grids)
            if (!grid->isHidden() && grid->DataSource())
                SaveGridLayout(grid, ActivityGridLayoutFileName(objectName(), grid->objectName()));
    }
}

// ---- action buttons

void TfrmActivity::RunAction(const std::function<void()>& action)
{
    // With the buttons disabled, a second click cannot start another action while this one is
    // busy, for instance in a message box. They come back after a failure as well, and the
    // exception goes on to the guard around the click, which handles it.
    SetActionButtonsEnabled(false);
    try {
        action();
    } catch (...) {
        SetActionButtonsEnabled(true);
        throw;
    }
    SetActionButtonsEnabled(true);
}

bool TfrmActivity::RunEntryAction(std::initializer_list<QWidget*> buttons, const std::function<void()>& action)
{
    // These buttons stand in for the window's usual set during one action. The call below does not
    // let an exception of the action through, so the old set is put back after a failure too.
    const QList<QPointer<QWidget>> saved = FEntryButtons;
    SetEntryButtons(buttons);
    const bool ok = RunEntryAction(action);
    FEntryButtons = saved;
    return ok;
}

void TfrmActivity::SetEntryButtons(std::initializer_list<QWidget*> buttons)
{
    FEntryButtons.clear();
    for (QWidget* b : buttons)
        FEntryButtons << b;
}

bool TfrmActivity::RunEntryAction(const std::function<void()>& action)
{
    // A local copy, so the buttons disabled here are the ones enabled again even if the action
    // calls SetEntryButtons. QPointer turns null for a button the action deleted, which is then
    // skipped. A button that was disabled before the action ends up enabled.
    const QList<QPointer<QWidget>> buttons = FEntryButtons;
    for (const QPointer<QWidget>& b : buttons)
        if (b)
            b->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // RunGuarded returns false instead of throwing, so the cursor and the buttons below are
    // restored in either case.
    const bool ok = RunGuarded(action);
    QApplication::restoreOverrideCursor();
    for (const QPointer<QWidget>& b : buttons)
        if (b)
            b->setEnabled(true);
    return ok;
}

bool TfrmActivity::SaveAsEntryAction(const std::function<bool()>& save)
{
    // Stays false when save throws, so the caller sees a refusal and a failure alike as not saved.
    bool saved = false;
    RunEntryAction([&] { saved = save(); });
    return saved;
}

void TfrmActivity::RestoreOnEscape(QWidget* box, std::function<bool()> restore)
{
    // The box is a control of this window: it lives as long as the window.
    FEscapeRestores.insert(box, std::move(restore));
}

QTableWidget* TfrmActivity::NewLineGrid(QWidget* parent, const char* name, int rows, int columns, bool doubleClickEdits)
{
    auto* grid = new QTableWidget(rows, columns, parent);
    grid->setObjectName(QString::fromLatin1(name));
    // Typing or the edit key opens a cell; a double click does so only on request, which leaves it
    // free for another use.
    QAbstractItemView::EditTriggers triggers = QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed;
    if (doubleClickEdits)
        triggers |= QAbstractItemView::DoubleClicked;
    grid->setEditTriggers(triggers);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    return grid;
}

void TfrmActivity::SetColumnWidths(QTableWidget* grid, const QList<int>& widths, int otherWidth)
{
    // Widths of 80 and 120 with otherWidth 60 on four columns give 80, 120, 60 and 60. With
    // otherWidth 0 the last two keep their width, and surplus widths are ignored.
    for (int c = 0; c < grid->columnCount(); ++c)
        if (c < widths.size())
            grid->setColumnWidth(c, widths[c]);
        else if (otherWidth > 0)
            grid->setColumnWidth(c, otherWidth);
}

QString TfrmActivity::ShownAmount(Currency v, bool bracketsNegative)
{
    // With comma and point as separators, 1234.5 shows as 1,234.5 and, with brackets, -1234.5 as
    // (1,234.5). Up to four decimals appear, without trailing zeros.
    return FormatCurrUnits(bracketsNegative ? QStringLiteral("#,##0.####;(#,##0.####)") : QStringLiteral("#,##0.####"),
                           v.Raw(), FormatSettings());
}

bool TfrmActivity::TaxLineShown(bool taxed, const QString& code, Currency amount, int lineCount,
                                const std::function<QString(int line)>& lineTaxCodes)
{
    if (!taxed || code.isEmpty())
        return false;
    // An amount settles the question without walking the lines. A zero amount still shows when
    // some line carries the code, so a tax at nil is visible.
    if (amount.Raw() != 0)
        return true;
    // The code is searched for as a part of the line's text, because one line can hold several
    // codes.
    for (int i = 0; i < lineCount; ++i)
        if (lineTaxCodes(i).contains(code))
            return true;
    return false;
}

void TfrmActivity::ShowTotalFigures(const QList<TTotalFigure>& figures, THiddenFigure hidden)
{
    // While FFilling is set, the window can tell these changes from typing. The earlier value is
    // put back rather than false, so a call made during another filling does not end it.
    const bool filling = FFilling;
    FFilling = true;
    for (const TTotalFigure& f : figures) {
        // A figure without a Shown value counts as shown. One that is not shown either stays in
        // place with empty texts (Blank) or is filled as usual and made invisible (Hidden).
        const bool blank = !f.Shown.value_or(true) && hidden == THiddenFigure::Blank;
        // A blanked figure loses its caption even without a CaptionText. CaptionText is read only
        // when not blank, and the condition has then made sure it is set.
        if (f.Caption && (f.CaptionText || blank))
            f.Caption->setText(blank ? QString() : *f.CaptionText);
        // Keep leaves the value's text alone; otherwise a given Text goes before the formatted
        // Amount.
        if (!f.Keep) {
            const QString text = blank ? QString() : f.Text ? *f.Text : Amount(f.Amount);
            if (auto* label = qobject_cast<QLabel*>(f.Value))
                label->setText(text);
            else if (auto* box = qobject_cast<QLineEdit*>(f.Value))
                box->setText(text);
        }
        if (f.Shown && hidden == THiddenFigure::Hidden) {
            if (f.Caption)
                f.Caption->setVisible(*f.Shown);
            f.Value->setVisible(*f.Shown);
        }
    }
    FFilling = filling;
}

QStringList TfrmActivity::GridTitles(const char* gridName, const char* const (*titles)[2], size_t count) const
{
    QStringList list;
    // Grid name and column key are joined by a point: DBGrid1 with the pair Qty and Quantity asks
    // for DBGrid1.Qty and passes Quantity as the default text.
    const QString prefix = QLatin1String(gridName) + QLatin1Char('.');
    for (size_t i = 0; i < count; ++i)
        list << LanguageForm1->LanguageText(prefix + QLatin1String(titles[i][0]), QString::fromLatin1(titles[i][1]));
    return list;
}

void TfrmActivity::ApplyTemplatePart(const TTemplatePart& part, const QString& caption, bool visible)
{
    // An empty caption in the template keeps the text already shown. A group box has a title in
    // place of the text property that labels and check boxes share.
    if (part.Caption && !caption.isEmpty()) {
        if (auto* group = qobject_cast<QGroupBox*>(part.Caption))
            group->setTitle(caption);
        else
            part.Caption->setProperty("text", caption);
    }
    // A part without Shows takes its caption from the template but never its visibility.
    if (!part.Shows)
        return;
    if (part.Caption)
        part.Caption->setVisible(visible);
    for (QWidget* w : part.With)
        if (w)
            w->setVisible(visible);
}

void TfrmActivity::ShowLineCounter(QTabWidget* pages, int page, int current, int count, const QString& caption,
                                   bool emptyCounted)
{
    const QString counter = emptyCounted || count > 0 ? QStringLiteral("#%1 | %2 ").arg(current).arg(count) : QString();
    pages->setTabText(page, counter + caption);
}

bool TfrmActivity::EscapeRestored(QObject* watched, QEvent* event)
{
    // The type is tested before the cast, as other events are no key events. Escape with Ctrl or
    // Alt is left alone; with Shift it still counts.
    if (event->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape ||
        (static_cast<QKeyEvent*>(event)->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    const auto rule = FEscapeRestores.constFind(watched);
    // The rule runs as part of the answer: when it returns false it had nothing to restore, and
    // Escape goes on to its usual effect.
    return rule != FEscapeRestores.cend() && (*rule)();
}

void TfrmActivity::SetTabChain(const QList<QWidget*>& chain)
{
    QWidget* previous = nullptr;
    for (QWidget* w : chain) {
        // A missing control is bridged: for A, null, B the chain leads from A straight to B.
        if (!w)
            continue;
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

void TfrmActivity::btnSaveNewClick(QObject*)
{
    RunAction([this] { DoSaveNew(); });
}

void TfrmActivity::btnSaveCloseClick(QObject*)
{
    RunAction([this] { DoSaveClose(); });
}

void TfrmActivity::NextButtonClick(QObject*)
{
    // The tool buttons take no focus, so the field being typed in still has it after the click.
    // Moving the focus makes that field be left and checked. It has to happen before RunAction,
    // which disables the button that takes the focus.
    FocusSaveClose();
    RunAction([this] { DoNext(); });
}

void TfrmActivity::PreviousbuttonClick(QObject*)
{
    FocusSaveClose();
    RunAction([this] { DoPrevious(); });
}

void TfrmActivity::PriviewButtonClick(QObject*)
{
    // The preview does not go through RunAction, so the action buttons stay enabled while it runs.
    FocusSaveClose();
    DoPreview();
}

void TfrmActivity::popPreviewClick(QObject* sender)
{
    if (auto* item = qobject_cast<QAction*>(sender)) {
        // The chosen item becomes the button's caption, and it is checked before the click is
        // passed on, because PreviewToPrinter reads the check mark.
        PriviewButton->setText(item->text());
        item->setChecked(true);
    }
    PriviewButtonClick(sender);
}

void TfrmActivity::buttonCancelClick(QObject*)
{
    // In a modal loop the result ends the loop and reaches the caller; otherwise the window is
    // closed directly.
    if (InModalLoop())
        SetModalResult(mrCancel);
    else
        Close();
}

void TfrmActivity::btnCancelClick(QObject*) {}

void TfrmActivity::btnHelpClick(QObject*) {}

void ShowTransactionJournal(const TShowRptJournalProperty& journal)
{
    auto& services = ActivityFormServices();
    // Tested before the wait cursor is set, so the exception leaves no cursor behind.
    if (!services.PreviewReportPage)
        NvActivitiesFormDetail::MissingService(QStringLiteral("The transaction journal"));
    const QStringList filters = JournalFilterLines(journal);
    // Override cursors are stacked: each one set needs one restore, on the failing path as well as
    // on the normal one.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        services.PreviewReportPage(QString::fromLatin1(TransactionJournalReportClass), filters);
    } catch (...) {
        QGuiApplication::restoreOverrideCursor();
        throw;
    }
    QGuiApplication::restoreOverrideCursor();
}

void TfrmActivity::btnJurnalClick(QObject*)
{
    ShowTransactionJournal(JournalProperty);
}

// ---- the detail grid

void TfrmActivity::DBGrid1DblClick(QObject*)
{
    BeginGridCellEdit(DBGrid1);
}

void TfrmActivity::DBGrid1EditButtonClick(QObject*)
{
    BeginGridCellEdit(DBGrid1);
}

void TfrmActivity::DBGrid1Enter(QObject*)
{
    // Coming in always starts at the first visible column; a grid without columns has no index to
    // select.
    if (DBGrid1->Columns().Count() > 0)
        DBGrid1->SetSelectedIndex(GridCaretColumn());
}

void TfrmActivity::DBGrid1Exit(QObject*)
{
    TDataSet* ds = DBGrid1->DataSet();
    if (!ds)
        return;
    // Moving to the first record leaves the line being typed, and the data set posts it on the
    // way. FocusChanged avoids this call when the focus goes to Cancel.
    if (ds->Active())
        ds->First();
    if (DBGrid1->Columns().Count() > 0)
        DBGrid1->SetSelectedIndex(GridCaretColumn());
}

void TfrmActivity::DBGrid1KeyDown(QObject*, int& key, Qt::KeyboardModifiers)
{
    // Every key except Escape and Enter opens the cell for editing, so typing needs no click
    // first.
    if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
        BeginGridCellEdit(DBGrid1);
}

void TfrmActivity::DBGrid1KeyPress(QObject*, QChar& key)
{
    if (key == QChar(27) || key == QChar(13))
        return;
    TField* field = DBGrid1->SelectedField();
    // The key is posted together with the tag of the current field, 0 when no field is selected,
    // so the search starts after this key has been handled.
    PostGridSearchKey(Handle(), field ? field->Tag() : 0, DBGrid1);
    // Character 10 has done its work by being posted and must not end up in the cell.
    if (key == QChar(10))
        key = QChar();
}

void TfrmActivity::FocusChanged(QWidget* old, QWidget* now)
{
    (void)old;
    // Entering and leaving the grid mean the focus moving between controls of this window. A
    // message box, a lookup window or another program taking the focus is no exit: the grid
    // keeps its row and its line being typed, and no enter follows when the focus comes back.
    if (!now || now->window() != this)
        return;
    const auto inGrid = [this](QWidget* w) { return w && (w == DBGrid1 || DBGrid1->isAncestorOf(w)); };
    // FLastFocus turns null when the control it pointed at is deleted, as can happen to a cell
    // editor. FGridHasFocus then tells where the focus was.
    const bool wasIn = FLastFocus ? inGrid(FLastFocus.data()) : FGridHasFocus;
    FLastFocus = now;
    const bool isIn = inGrid(now);
    // FGridHasFocus pairs the calls: moving between the grid and its cell editor is neither an
    // enter nor an exit.
    if (!wasIn && isIn && !FGridHasFocus) {
        FGridHasFocus = true;
        DBGrid1Enter(DBGrid1);
    } else if (wasIn && !isIn && FGridHasFocus) {
        FGridHasFocus = false;
        // To Cancel: the line being typed stays as it is (leaving would post it) for the
        // question whether the document is to be kept.
        if (!now->property(LeavesRowUncheckedProperty).toBool())
            DBGrid1Exit(DBGrid1);
    }
}

void TfrmActivity::ArrangeTabOrder()
{
    // Controls join the focus chain in the order they are made, so the header fields a
    // descendant adds would come after the action buttons. The chain goes top to bottom: the
    // header (the template choice first), the body with the grid, then the bottom strip; within
    // each part the order stays as it was.
    std::vector<QWidget*> controls;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // Left out are controls that Tab does not stop at and those that pass their focus on to
        // another control.
        if (!isAncestorOf(w) || !(w->focusPolicy() & Qt::TabFocus) || w->focusProxy())
            continue;
        bool inner = false;
        // A control inside one already collected, or inside a grid, belongs to its container and
        // is not moved by itself. This relies on the container coming earlier in the chain than
        // its parts.
        for (QWidget* p = w->parentWidget(); p && p != this && !inner; p = p->parentWidget())
            inner = std::find(controls.begin(), controls.end(), p) != controls.end() || dynamic_cast<TDBGrid*>(p);
        if (!inner)
            controls.push_back(w);
    }
    const auto part = [this](const QWidget* w) {
        // Tested before pnlTop, since the template choice lies inside that panel and would
        // otherwise rank as 1.
        if (w == cboTemplate || cboTemplate->isAncestorOf(w))
            return 0;
        if (pnlTop->isAncestorOf(w))
            return 1;
        if (pnlLeft->isAncestorOf(w))
            return 2;
        if (panelBottom->isAncestorOf(w))
            return 3;
        return 4;
    };
    // A stable sort, so that controls of one part keep their order: grid 2, save 3, field 1,
    // template 0 becomes template, field, grid, save.
    std::stable_sort(controls.begin(), controls.end(),
                     [&](const QWidget* a, const QWidget* b) { return part(a) < part(b); });
    for (size_t i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls[i - 1], controls[i]);
}

bool TfrmActivity::CanLeaveGridCell(TCustomNVDBGrid* grid)
{
    if (!grid)
        return true;
    // Text that is listed or already known needs no search, and the caret may move on.
    if (IsGridEditTextListed(grid) || IsGridEditTextKnown(grid))
        return true;
    if (grid->OnEditButtonClick) {
        const bool before = FLeavingGridCell;
        // Lets the edit button's handler tell that it was called by leaving the cell and not by a
        // click. The old value returns even when the handler throws.
        FLeavingGridCell = true;
        try {
            grid->OnEditButtonClick(grid);
        } catch (...) {
            FLeavingGridCell = before;
            throw;
        }
        FLeavingGridCell = before;
    }
    // The answer is false even if the handler found a value: this key has been spent on the
    // search, and the next one can move on.
    return false;
}

// ---- keyboard

QWidget* TfrmActivity::FocusedControl(QObject* sender) const
{
    QWidget* w = QApplication::focusWidget();
    // When no control has the focus, the sender of the key stands in for it.
    if (!w && sender && sender->isWidgetType())
        w = static_cast<QWidget*>(sender);
    // A focus in another window, such as a dropped list, gives null, and the callers then leave
    // the key alone.
    if (!w || w->window() != this)
        return nullptr;
    // The cell editor stands for its grid.
    if (auto* editor = dynamic_cast<TInplaceEdit*>(w))
        if (editor->Grid())
            return editor->Grid();
    return w;
}

TInplaceEdit* TfrmActivity::OpenCellList(QWidget* control) const
{
    auto* grid = dynamic_cast<TNvDBGrid*>(control);
    TInplaceEdit* editor = grid ? grid->InplaceEditor() : nullptr;
    // Gives the editor only while its list is showing; for any other control or a closed list the
    // result is null.
    return editor && editor->isVisible() && editor->ListVisible() ? editor : nullptr;
}

void TfrmActivity::FormKeyPress(QObject* sender, QChar& keyChar)
{
    TAnchestorForm::FormKeyPress(sender, keyChar);
    if (!FBaseDesign) {
        // Enter that moves on is taken before the control sees it, so that the control is left
        // as by Tab: a number it checks on leaving is checked once, and a refusal that keeps the
        // focus in it keeps it there.
        if (keyChar == QChar(13) && NvActivitiesFormDetail::EnterMovesOn(QApplication::focusWidget(), this)) {
            keyChar = QChar();
            SelectNextControl(this, true);
        }
        return;
    }
    QWidget* control = FocusedControl(sender);
    if (!control)
        return;
    if (TInplaceEdit* editor = OpenCellList(control)) {
        // An open pick list, lookup list or calendar of a cell takes the key first. Enter takes
        // its entry into the cell, and then moves on as Enter in any cell does.
        if (keyChar != QChar(13))
            return;
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        const bool preview = KeyPreview();
        // With the key preview on, the Enter sent to the editor would come back to this handler
        // first.
        SetKeyPreview(false);
        QCoreApplication::sendEvent(editor, &enter);
        SetKeyPreview(preview);
        keyChar = QChar();
        auto* grid = dynamic_cast<TNvDBGrid*>(control);
        // A list still open after Enter has not taken the entry, so the caret stays. In a search
        // column the text must also pass CanLeaveGridCell.
        if (grid && !editor->ListVisible()) {
            TnvExColumn* column = grid->SelectedExColumn();
            if (!column || !column->UseAutoSearch() || CanLeaveGridCell(grid))
                GridGotoNextCell(grid);
        }
        return;
    }
    if (keyChar == QChar(13) && !NvActivitiesFormDetail::IsMemo(control)) {
        const bool isGrid = dynamic_cast<TDBGrid*>(control) != nullptr;
        // Exact types on purpose: a class derived from these counts as an ordinary control, and
        // Enter moves on from it. The program's own date edit is derived too and is therefore
        // named beside its base.
        const bool exactDBMemo = typeid(*control) == typeid(TDBMemo);
        const bool exactLookup = typeid(*control) == typeid(TDBLookupComboBox);
        const bool exactDate = typeid(*control) == typeid(TDBDateEdit) || typeid(*control) == typeid(TNvDBDateEdit);
        if (!isGrid && !exactDBMemo && !exactLookup && !exactDate) {
            keyChar = QChar();
            SelectNextControl(this, true);
        } else if (exactLookup) {
            // A dropped list keeps Enter to take its highlighted entry; the same holds for an open
            // calendar below.
            if (!NvActivitiesFormDetail::LookupListDropped(static_cast<TDBLookupComboBox*>(control))) {
                keyChar = QChar();
                SelectNextControl(this, true);
            }
        } else if (auto* date = dynamic_cast<TDBDateEdit*>(control); date && exactDate) {
            if (!date->PopupVisible()) {
                keyChar = QChar();
                SelectNextControl(this, true);
            }
        } else if (auto* grid = dynamic_cast<TNvDBGrid*>(control)) {
            // Enter is used up even when CanLeaveGridCell refuses to move on, so the grid never
            // handles it a second time.
            keyChar = QChar();
            TnvExColumn* column = grid->SelectedExColumn();
            if (!column || !column->UseAutoSearch() || CanLeaveGridCell(grid))
                GridGotoNextCell(grid);
        }
    }
    // Sees only keys that nothing above has used up.
    if (FNumberRestriction && !keyChar.isNull())
        FNumberRestriction->HandleKeyPress(keyChar, control);
}

void TfrmActivity::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    if (!FBaseDesign)
        return;
    // Ctrl+S and Ctrl+N act when pressed, once per press (a held key repeats), whichever key the
    // clerk lets go of first.
    if (shift == Qt::ControlModifier && (key == Qt::Key_S || key == Qt::Key_N)) {
        QPushButton* button = key == Qt::Key_S ? btnSaveClose : btnSaveNew;
        // The key is swallowed even when the button cannot be clicked, so it does not reach the
        // focused control with another meaning.
        key = 0;
        // Clicking the button takes the same way as the mouse, and while an action runs the
        // disabled button makes the shortcut do nothing.
        if (!KeyIsAutoRepeat() && button->isEnabled() && button->isVisible())
            button->click();
        return;
    }
    QWidget* control = FocusedControl(sender);
    if (!control || OpenCellList(control))
        return;
    // These keys would leave the cell. If its text is not known, the search opens and the key is
    // dropped; Left and Right are not checked here.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Up || key == Qt::Key_Down) {
        if (auto* grid = dynamic_cast<TNvDBGrid*>(control))
            if (!CanLeaveGridCell(grid))
                key = 0;
    }
    if (FNumberRestriction && key != 0)
        FNumberRestriction->HandleKeyDown(key, shift, control);
}

void TfrmActivity::FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyUp(sender, key, shift);
}

// ---- the entry rules of a window that lays itself out

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window.
void TfrmActivity::FormCloseQuery(QObject* sender, bool& canClose)
{
    if (!FBaseDesign) {
        // Comes first, because a value still in an open editor has to be in the document before
        // HasUnsavedWork is asked. A refused value stops the closing only where FRefusalKeepsOpen
        // is set.
        if (!CommitOpenEditor() && FRefusalKeepsOpen) {
            canClose = false;
            return;
        }
        // The ready design skips this question; there FormClose asks through ConfirmClose.
        const bool mayClose = ConfirmCloseWithChanges(
            HasUnsavedWork(), [&] { return SaveEntry(); }, [&] { RunGuarded([&] { DropChanges(); }); });
        if (!mayClose) {
            canClose = false;
            return;
        }
    }
    TAnchestorForm::FormCloseQuery(sender, canClose);
}

void TfrmActivity::keyPressEvent(QKeyEvent* event)
{
    if (!FBaseDesign && IsSaveKey(event)) {
        RunOncePerPress(event, [this] { SaveEntry(); });
        return;
    }
    // Page Down is used up only if GoToFirstLine did something; otherwise it goes on to the base
    // class.
    if (!FBaseDesign && event->key() == Qt::Key_PageDown && event->modifiers() == Qt::NoModifier && GoToFirstLine())
        return;
    // Enter that a plain edit, a closed choice list or a date box left alone moves on to the next
    // control, as Tab does; it never reaches a default button from there. A grid, a memo, an
    // open list or calendar and a button keep Enter for themselves.
    if (!FBaseDesign && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && NvActivitiesFormDetail::EnterMovesOn(QApplication::focusWidget(), this)) {
        SelectNextControl(this, true);
        event->accept();
        return;
    }
    TAnchestorForm::keyPressEvent(event);
}

void TfrmActivity::EnsureEmptyLine(QTableWidget* grid, int lineCount)
{
    // With 3 lines and 3 rows a fourth, blank row is added; with 4 rows the blank one is already
    // there. FFilling marks the insertion as the program's own.
    if (grid->rowCount() == lineCount) {
        const bool filling = FFilling;
        FFilling = true;
        grid->insertRow(grid->rowCount());
        FFilling = filling;
    }
}

QWidget* TfrmActivity::HandOverCellEditors(const QList<QTableWidget*>& grids, TCellHandOver how)
{
    FCellRefused = false;
    QWidget* focused = QApplication::focusWidget();
    // The focus may be in the open list of a combo box, which is a window of its own; from here on
    // the box stands for its list.
    if (QComboBox* combo = TakeOpenList(focused))
        focused = combo;
    // The control of this window with the focus, also while another window is active.
    QWidget* current = window()->focusWidget();
    if (focused && focused->window() == window())
        current = focused;
    bool handed = false;
    for (QTableWidget* grid : grids) {
        // When the grid itself has the focus, no cell editor is open and nothing has to be handed
        // over.
        if (!current || current == grid || !grid->isAncestorOf(current))
            continue;
        // Writes the box's choice into the cell before the focus moves, for callers that need the
        // list's value first.
        if (auto* combo = qobject_cast<QComboBox*>(current); combo && how == TCellHandOver::ListFirst)
            grid->itemDelegate()->setModelData(combo, grid->model(), grid->currentIndex());
        // Taking the focus away from the editor makes the item delegate commit its value and close
        // it.
        grid->setFocus();
        handed = true;
        break;
    }
    // Lets work queued by the commit finish, so the caller finds the cell settled.
    if (handed && how == TCellHandOver::Settled)
        QApplication::processEvents();
    // The caller gets the control that had the focus before and can return to it.
    return focused;
}

bool TfrmActivity::ApplyShowingHeader(const std::function<void()>& apply)
{
    bool ok = true;
    {
        // The mark lasts for this inner block only, so it is gone when ShowHeader fills the
        // controls.
        TApplyingField applying(FApplying);
        ok = RunGuarded(apply);
    }
    // Runs after a failure too: the controls then show what the document holds in place of the
    // value that was refused.
    ShowHeader();
    return ok;
}

void TfrmActivity::ShowDocumentJournal(const QString& sourceTrans, TDateTime date, const QString& number)
{
    // The values stay in JournalProperty, so the journal button opens the same document later.
    // Start and end are the same date, which limits the report to that day.
    JournalProperty.SourceTrans = sourceTrans;
    JournalProperty.StartDate = date;
    JournalProperty.EndDate = date;
    JournalProperty.SourceNo = number;
    ShowTransactionJournal(JournalProperty);
}

bool TfrmActivity::ConfirmDeleteLine(int row, int lineCount, const std::function<QString()>& lineName)
{
    // Row -1 means no current row, and with 3 lines row 3 is the blank one at the end; neither can
    // be deleted. lineName is called for a real line only, so it may use the row without a check.
    if (row < 0 || row >= lineCount) {
        MessageDlg(ProjectResourceString::MSG_NO_RECORD_DELETE.Text(), TMsgDlgType::mtInformation, mbOK);
        return false;
    }
    return MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {lineName()}), TMsgDlgType::mtConfirmation,
                      mbYes | mbNo) == mrYes;
}

bool TfrmActivity::eventFilter(QObject* watched, QEvent* event)
{
    if (SaveKeyPressed(watched, event))
        return true;
    if (EscapeRestored(watched, event))
        return true;
    return TAnchestorForm::eventFilter(watched, event);
}

// Ctrl+S saves wherever the focus is: a combo box takes it for its keyboard search, its open
// drop-down list for the entry highlighted in it, the grid and its cell editor for the cell.
bool TfrmActivity::SaveKeyPressed(QObject* watched, QEvent* event)
{
    if (!FBaseDesign && event->type() == QEvent::KeyPress && IsSaveKey(static_cast<QKeyEvent*>(event)) &&
        watched->isWidgetType()) {
        // A control of this window, or the open list of one of its combo boxes (a window of its
        // own), not a control of a form inside it.
        const auto formOf = [](QWidget* w) {
            // Climbs to the nearest entry form or window. For a control of a form embedded in this
            // one that is the inner form, which saves for itself.
            while (w && !qobject_cast<TAnchestorForm*>(w) && !w->isWindow())
                w = w->parentWidget();
            return w;
        };
        // The open list's own window is not this form, so the combo box it belongs to is asked
        // instead.
        QComboBox* combo = ComboOfList(watched);
        if (formOf(static_cast<QWidget*>(watched)) == this || (combo && formOf(combo) == this))
            return RunOncePerPress(static_cast<QKeyEvent*>(event), [this] { SaveEntry(); });
    }
    return false;
}

// ---- handlers for the data module

void TfrmActivity::SetFocusComponent(QObject*, const QString& componentName, TField* field)
{
    QObject* component = FindComponent(this, componentName);
    if (!component || !component->isWidgetType())
        return;
    auto* control = static_cast<QWidget*>(component);
    // Setting the focus on a disabled or hidden control would have no useful effect, so such a
    // control is passed over. An unknown name ends above in the same quiet way.
    if (!control->isEnabled() || control->isHidden())
        return;
    control->show();
    control->setFocus(Qt::OtherFocusReason);
    if (auto* grid = dynamic_cast<TDBGrid*>(control))
        grid->SetSelectedField(field);
}

TModalResult TfrmActivity::MessageUser(QObject*, const QString& message, TMsgDlgType type, TMsgDlgButtons buttons)
{
    return MessageDlg(message, type, buttons, 0);
}

void TfrmActivity::MessageConfirmWithCheckBox(QObject*, const QString& message, bool& condition, int& dialogResult)
{
    dialogResult = MessageDlgWithCheckBox(message, TMsgDlgType::mtConfirmation, mbYes | mbNo,
                                          ProjectResourceString::S_DONOT_SHOW_MESSAGE, condition, 0);
}

void TfrmActivity::PlaySuccessSound(QObject*)
{
    PlayDocumentSavedSound();
}

void PlayDocumentSavedSound()
{
    const QString file = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(SuccessSoundFile));
    // A program folder without the sound file simply saves in silence.
    if (!QFileInfo::exists(file))
        return;
    auto& services = ActivityFormServices();
    // The sound follows a save that already happened: without a player it is left out, never
    // turned into a failure of the save.
    if (!services.PlaySoundFile) {
        qWarning("No sound player is installed; %s is not played.", qPrintable(file));
        return;
    }
    services.PlaySoundFile(file);
}

// ---- other operations

void TfrmActivity::AddRestrictedEdit(QWidget* edit)
{
    // The restriction exists from FormCreate until FormDestroy; an edit handed over outside that
    // time is not registered.
    if (FNumberRestriction)
        FNumberRestriction->RegisterControl(edit);
}

void TfrmActivity::FocusSaveClose()
{
    // A hidden or disabled button cannot take the focus, which then stays where it is.
    if (!btnSaveClose->isHidden() && btnSaveClose->isEnabled())
        btnSaveClose->setFocus(Qt::OtherFocusReason);
}

void TfrmActivity::LoadTemplateLayout(TIBSQL& q, int templateID, bool append)
{
    // Read before the table is emptied, so a query that fails leaves the old rows in place.
    const TTemplateLayout rows = ReadTemplateLayout(q, templateID);
    // With append, the rows of several templates stand side by side, told apart by TemplateID.
    if (!append)
        TemplateLayout->EmptyTable();
    for (const auto& [key, row] : rows) {
        TemplateLayout->Append();
        TemplateLayout->FieldByName(QStringLiteral("TemplateID"))->SetAsInteger(templateID);
        TemplateLayout->FieldByName(QStringLiteral("Section"))->SetAsInteger(key.first);
        TemplateLayout->FieldByName(QStringLiteral("Seq"))->SetAsInteger(key.second);
        TemplateLayout->FieldByName(QStringLiteral("Caption"))->SetAsString(row.Caption);
        TemplateLayout->FieldByName(QStringLiteral("Visible"))->SetAsInteger(row.Visible ? 1 : 0);
        TemplateLayout->FieldByName(QStringLiteral("Order"))->SetAsInteger(row.Order);
        TemplateLayout->Post();
    }
}

bool TfrmActivity::FindTemplateColumn(int templateID, int section, int seq, QString& caption, bool& visible, int& order)
{
    if (!TemplateLayout->Active())
        return false;
    // The values stand in the order of the field names passed to Locate. When no row matches,
    // caption, visible and order keep what the caller put in them.
    const QVariantList key{templateID, section, seq};
    if (!TemplateLayout->Locate(QStringLiteral("TemplateID;Section;Seq"), key))
        return false;
    caption = TemplateLayout->FieldByName(QStringLiteral("Caption"))->AsString();
    visible = TemplateLayout->FieldByName(QStringLiteral("Visible"))->AsInteger() == 1;
    order = TemplateLayout->FieldByName(QStringLiteral("Order"))->AsInteger();
    return true;
}

int TfrmActivity::FirstShownGridColumn(TCustomNVDBGrid* grid)
{
    TDBGridColumns& columns = grid->Columns();
    for (int i = 0; i < columns.Count(); ++i)
        if (columns[i]->Visible())
            return i;
    // With every column hidden the answer is still a usable index, as long as the grid has
    // columns.
    return 0;
}

int TfrmActivity::GridCaretColumn() const
{
    return FirstShownGridColumn(DBGrid1);
}

int TfrmActivity::ClampGridColumnIndex(TCustomNVDBGrid* grid, int index)
{
    const int count = grid ? grid->Columns().Count() : 0;
    if (count == 0)
        return 0;
    // In a grid of 5 columns -1 becomes 0 and 7 becomes 4. The empty grid is answered above,
    // because clamp needs an upper bound that is not below the lower one.
    return std::clamp(index, 0, count - 1);
}

void TfrmActivity::ApplyTemplateToGrid(TCustomNVDBGrid* grid, int templateID, int section,
                                       const std::function<int(const QString& fieldName)>& columnSeq)
{
    if (!grid)
        return;
    TDBGridColumns& columns = grid->Columns();
    struct Placed {
        TColumn* Column;
        int Target;
    };
    std::vector<Placed> placed;
    std::vector<TColumn*> rest;
    for (int i = 0; i < columns.Count(); ++i) {
        TColumn* column = columns[i];
        QString caption;
        bool visible = true;
        int order = 0;
        // A negative number says that the template does not know the column; it keeps its caption
        // and visibility.
        const int seq = columnSeq ? columnSeq(column->FieldName()) : -1;
        if (seq >= 0 && FindTemplateColumn(templateID, section, seq, caption, visible, order)) {
            column->Title().SetCaption(caption);
            column->SetVisible(visible);
            // The template counts positions from 1 and the grid from 0, so order 3 aims at index
            // 2.
            placed.push_back({column, ClampGridColumnIndex(grid, order - 1)});
        } else {
            rest.push_back(column);
        }
    }
    // The final order: the columns without a template row keep their relative order, each
    // listed column goes to its position (lowest position first, so that none pushes another).
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.Target < b.Target; });
    std::vector<TColumn*> order = rest;
    // Columns A, B, C, D with order 1 for C and 3 for A: the rest is B, D; C goes in at 0, giving
    // C, B, D, and A at 2, giving C, B, A, D. A position beyond the end means the end.
    for (const Placed& p : placed)
        order.insert(order.begin() + std::min<size_t>(size_t(p.Target), order.size()), p.Column);
    grid->BeginUpdateLayout();
    // Going from left to right, the places below i are final, so a later move takes a column from
    // further right and does not disturb them.
    for (int i = 0; i < int(order.size()); ++i)
        if (order[size_t(i)]->Index() != i)
            order[size_t(i)]->SetIndex(i);
    grid->EndUpdateLayout();
    // The column selected before may have been hidden or moved, so the caret returns to the first
    // visible one.
    if (columns.Count() > 0)
        grid->SetSelectedIndex(FirstShownGridColumn(grid));
    FitFormGridColumns(this, templateID);
}

void TfrmActivity::DrawItemImageCell(TColumn* column, const QRect& rect, const QPixmap& picture)
{
    if (!column || column->FieldName().toUpper() != QStringLiteral("ITEMIMAGE") || !column->Grid())
        return;
    TGridCanvas& canvas = column->Grid()->Canvas();
    // The cell is painted white first, so nothing drawn there earlier shows around or through the
    // picture.
    canvas.Pen.Color = 0x00FFFFFF;
    canvas.Brush.Color = 0x00FFFFFF;
    canvas.Brush.Clear = false;
    canvas.FillRect(rect);
    // The picture's corner lies 10 left of and 7 above the middle. A cell at 100, 50 of 41 by 21
    // pixels has its halves at 20 and 10, so the picture starts at 110, 53.
    canvas.Draw(rect.left() + NvActivitiesFormDetail::HalfRounded(rect.width()) - 10,
                rect.top() + NvActivitiesFormDetail::HalfRounded(rect.height()) - 7, picture);
}

void TfrmActivity::PrintCompositeReport(TfrxReport& report, int copies, const TCompositeCopyCallback& onAddCopy)
{
    TNvCompositeReport::Compose(report, copies, onAddCopy);
}

TfrmActivity::TCellFields& TfrmActivity::TCellFields::Department(int column, TIBDatabase* database,
                                                                 const std::function<void(int line, int id)>& set)
{
    // The typed code is looked up when the cell is set, and set receives the id. Both captures are
    // copies, so the caller's function may go out of scope, but the database has to outlive the
    // returned rule. The result of Text is passed on, which lets calls be chained.
    return Text(column, [database, set](int line, const QString& text) {
        set(line, IDOfCode(database, "DEPARTMENT", "DEPTID", "DEPTNO", text));
    });
}

TfrmActivity::TCellFields& TfrmActivity::TCellFields::Project(int column, TIBDatabase* database,
                                                              const std::function<void(int line, int id)>& set)
{
    return Text(column, [database, set](int line, const QString& text) {
        set(line, IDOfCode(database, "PROJECT", "PROJECTID", "PROJECTNO", text));
    });
}

TfrmActivity::TCellFields& TfrmActivity::TCellFields::Warehouse(int column, TIBDatabase* database,
                                                                const std::function<void(int line, int id)>& set)
{
    // Unlike departments and projects, a warehouse is looked up by its name and not by a number
    // code.
    return Text(column, [database, set](int line, const QString& text) { set(line, WarehouseIDOfName(database, text)); });
}
