/*
 * Builds and runs a list window: a toolbar, a filter panel with find boxes, a read-only data grid
 * and a pop-up menu, whose commands end in the same handlers. The constructor builds the widgets,
 * FormCreate restores saved layout and preferences, FormShow hooks the database events and settles
 * focus and widths, and FormDestroy writes the layout back once. A list fills the frame by calling
 * SetListColumns before AddListColumns, adding its filter controls and ending with
 * FinishFilterPanel. Database events start Timer1, which blinks a notice in the caption, with
 * FSavedCaption as the text to go back to. A separate bookmark keeper chains itself into the
 * dataset's handlers to find the current row again after a close and reopen.
 */
#include "ui/NvListForm.h"

#include "core/AnchestorDataModule.h"
#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilitySettings.h"
#include "fb/IBEvents.h"
#include "settings/IniFile.h"
#include "settings/Registry.h"
#include "ui/NvDBGrid.h"
#include "ui/NvFormProp.h"
#include "ui/NvLanguage.h"
#include "ui/NvPrinter.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "rtl/Format.h"
#include "vcl/DBCtrls.h"
#include "rtl/SysUtils.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"
#include "vcl/Dialogs.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QActionGroup>
#include <QtGui/QDesktopServices>
#include <QtGui/QFocusEvent>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include "vcl/IconTheme.h"

#include <algorithm>
#include <utility>

namespace NvListFormText {
// Each text pairs a lookup key with its English default. The %s in DELETE_ASK is filled by
// AskDelete with the name of the thing to delete, so a translation has to keep it.
constinit TResString FIND_CODE_HINT{"NVLIST_FIND_CODE_HINT", "Find by vendor no."};
constinit TResString FIND_DESC_HINT{"NVLIST_FIND_DESC_HINT", "Find by vendor name"};
constinit TResString CHOOSE_ITEM{"NVLIST_CHOOSE_ITEM", "Choose an item from the list"};
constinit TResString DELETE_ASK{"NVLIST_DELETE_ASK", "Do you wish to delete %s ?"};

// The message tables translate these texts.
const TResStringGroup NvListFormTexts{&FIND_CODE_HINT, &FIND_DESC_HINT, &CHOOSE_ITEM, &DELETE_ASK};
} // namespace NvListFormText

#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <typeinfo>

namespace nvlistform_detail {

// A message box, dialog or pop-up menu runs its own event loop over whatever command opened it.
bool InNestedLoop()
{
    return QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
}

// A TColor holds blue, green and red from the high byte down, the reverse of the usual RGB order.
// So 0x0000FFFF has blue 00, green FF and red FF, which is yellow.
constexpr TColor GridFixedDesignColor = 0x00D7BE9D;
constexpr TColor SilverColor = 0x00C0C0C0;
constexpr TColor YellowColor = 0x0000FFFF;
constexpr TColor WhiteColor = 0x00FFFFFF;

// A missing value reads as false through the default given to ReadBool, and a registry error ends
// in the same answer. FormCreate can therefore ask for a preference without guarding the call.
bool ReadPreferenceSwitch(const QString& name)
{
    try {
        TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
        return reg.ReadBool(QStringLiteral("PREFERENCES"), name, false);
    } catch (...) {
        return false; // an unreadable switch counts as off
    }
}

// The grid's protected title-click step, reached for sorting on a column from code.
struct GridTitleClickAccess : TCustomNVDBGrid {
    // Naming the member through the derived struct is what gives access to the protected step,
    // while the pointer itself belongs to the base class and so can be called on a plain grid. No
    // grid has to be a GridTitleClickAccess, and a virtual TitleClick would still reach its
    // override.
    static void Click(TCustomNVDBGrid* grid, TColumn* column)
    {
        void (TCustomNVDBGrid::*step)(TColumn*) = &GridTitleClickAccess::TitleClick;
        (grid->*step)(column);
    }
};

// An imageIndex below zero marks a spare button: it gets no icon here, and FormCreate later reads
// the ImageIndex property to give such a button a fixed width. The button is owned by parent and
// placed at the end of layout, so the order of calls is the order on the toolbar.
QToolButton* MakeToolButton(QWidget* parent, QHBoxLayout* layout, const char* name, const QString& caption,
                            int imageIndex, const char* themeIcon, QStyle::StandardPixmap icon)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(caption);
    button->setProperty("ImageIndex", imageIndex);
    if (imageIndex >= 0)
        button->setIcon(ThemeIcon(QString::fromLatin1(themeIcon), icon));
    // Spare buttons get their picture from the list that uses them, at the same size.
    button->setIconSize(QSize(22, 22));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setAutoRaise(true);
    // A tool button is clicked or reached by its key, never stopped on by Tab.
    button->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(button);
    return button;
}

// The caller gets an action rather than the drawn line, so a separator can be hidden like other
// actions. The line follows through the changed signal: setVisible(false) on the action hides the
// frame too. The line is the context of the connection, which ends when the line is destroyed.
QAction* MakeSeparator(QObject* owner, QHBoxLayout* layout, QWidget* parent, const char* name)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);
    auto* action = new QAction(owner);
    action->setObjectName(QLatin1String(name));
    action->setSeparator(true);
    QObject::connect(action, &QAction::changed, line, [action, line] { line->setVisible(action->isVisible()); });
    return action;
}

// A null field answers false, so callers can pass the field of a column that is bound to nothing.
// FormShow relies on this when it walks the columns.
bool IsAmountField(const TField* field)
{
    return field && (field->DataType() == TFieldType::ftBCD || field->DataType() == TFieldType::ftCurrency);
}

} // namespace nvlistform_detail

// ================================================================ TBookMarkList

TBookMarkList::~TBookMarkList()
{
    Unhook();
}

// Comparing the address alone is not enough: after a dataset is freed, a new one may be created at
// the same address. The watch must also still point to it, otherwise the keeper hooks itself in
// afresh. A change of dataset drops the row held for the old one.
void TBookMarkList::SetDataSet(TDataSet* dataSet)
{
    if (dataSet == FDataSet && dataSet == FWatch.DataSet())
        return;
    Unhook();
    FHeld = false;
    FDataSet = dataSet;
    FWatch.SetDataSet(dataSet);
    Hook();
}

// The handlers found here are saved and called from the keeper's own, so the dataset's earlier
// behaviour goes on. Handlers have to be assigned before this point: one assigned later replaces
// the keeper's, and Unhook then overwrites it with the saved one.
void TBookMarkList::Hook()
{
    if (!FDataSet)
        return;
    SavedAfterOpen = FDataSet->AfterOpen;
    SavedBeforeClose = FDataSet->BeforeClose;
    SavedBeforeDelete = FDataSet->BeforeDelete;
    FDataSet->BeforeClose = [this](TDataSet* ds) { BeforeCloseOrDelete(ds, SavedBeforeClose); };
    FDataSet->BeforeDelete = [this](TDataSet* ds) { BeforeCloseOrDelete(ds, SavedBeforeDelete); };
    FDataSet->AfterOpen = [this](TDataSet* ds) { AfterOpen(ds); };
}

void TBookMarkList::Unhook()
{
    if (!FDataSet)
        return;
    // A dataset freed already has no handlers left to give back.
    if (FWatch.DataSet() == FDataSet) {
        FDataSet->AfterOpen = SavedAfterOpen;
        FDataSet->BeforeClose = SavedBeforeClose;
        FDataSet->BeforeDelete = SavedBeforeDelete;
    }
    // The saved handlers are cleared even when the dataset is gone, because they may capture
    // objects that should not be called any more. With FDataSet null, a second Unhook returns at
    // once.
    SavedAfterOpen = nullptr;
    SavedBeforeClose = nullptr;
    SavedBeforeDelete = nullptr;
    FDataSet = nullptr;
    FWatch.SetDataSet(nullptr);
}

// Names the fields that tell one row from another. Key fields such as "ID; LINE" are split at the
// semicolon and trimmed, giving ID and LINE. Without keys, the stored data fields stand in
// together; calculated and lookup fields are left out, as are blobs and memos, which are poor
// material for a comparison.
std::vector<TField*> TBookMarkList::IdentityFields() const
{
    std::vector<TField*> fields;
    if (!DataSet())
        return fields;
    if (!FKeyFields.trimmed().isEmpty()) {
        for (const QString& name : FKeyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            fields.push_back(FDataSet->FieldByName(name.trimmed()));
        return fields;
    }
    for (int i = 0; i < FDataSet->FieldCount(); ++i) {
        TField* f = FDataSet->Fields(i);
        if (f->FieldKind() != TFieldKind::fkData)
            continue;
        if (f->DataType() == TFieldType::ftBlob || f->DataType() == TFieldType::ftMemo)
            continue;
        fields.push_back(f);
    }
    return fields;
}

// Remembers the row by value and by number. A row already held is not replaced: when a delete is
// followed by a close, the place of the deleted row counts, not the row the cursor moved to. With
// one row or none there is no place worth keeping.
void TBookMarkList::KeepCurrent()
{
    if (FHeld || !DataSet() || !FDataSet->Active() || FDataSet->RecordCount() <= 1)
        return;
    FRecNo = FDataSet->RecNo();
    FFieldNames.clear();
    FValues.clear();
    for (TField* f : IdentityFields()) {
        FFieldNames << f->FieldName();
        FValues << f->Value();
    }
    FHeld = true;
}

void TBookMarkList::Release()
{
    FHeld = false;
    FRecNo = 0;
    FFieldNames.clear();
    FValues.clear();
}

// Looks for the kept row by its values first and falls back to its number. The values are copied
// before Release, which clears the members, and releasing early also means that a failing search
// is not tried again at the next open.
void TBookMarkList::GotoKept()
{
    if (!FHeld || !DataSet())
        return;
    const int recNo = FRecNo;
    const QStringList names = FFieldNames;
    const QVariantList values = FValues;
    Release(); // released even when going there fails
    bool found = false;
    if (!names.isEmpty()) {
        // Null values never compare equal in a locate: such rows are matched by hand.
        bool hasNull = false;
        for (const QVariant& v : values)
            hasNull = hasNull || VarIsNullOrEmpty(v);
        if (!hasNull) {
            found = FDataSet->Locate(names.join(QLatin1Char(';')), values);
        } else {
            // The scan moves the dataset's cursor row by row, so controls are disabled to keep the
            // grid from following it. Every DisableControls needs its EnableControls, hence the
            // call on the exception path as well as after the loop.
            FDataSet->DisableControls();
            try {
                FDataSet->First();
                while (!FDataSet->Eof() && !found) {
                    bool same = true;
                    for (int i = 0; i < names.size() && same; ++i) {
                        const Variant v = FDataSet->FieldByName(names.at(i))->Value();
                        // A kept null or empty value matches a null or empty one; other values
                        // must be equal. The inner loop stops at the first field that differs.
                        same = VarIsNullOrEmpty(values.at(i)) ? VarIsNullOrEmpty(v) : v == values.at(i);
                    }
                    if (same)
                        found = true;
                    else
                        FDataSet->Next();
                }
            } catch (...) {
                FDataSet->EnableControls();
                throw;
            }
            FDataSet->EnableControls();
        }
    }
    // The old number is limited to the rows there are now. If row 5 of 5 was deleted, the values
    // are not found, min(5, 4) gives 4 and the cursor lands on the new last row.
    if (!found && recNo > 0 && FDataSet->RecordCount() > 0)
        FDataSet->SetRecNo(std::min(recNo, FDataSet->RecordCount()));
}

// The row is noted before the saved handler runs, since that handler may move the cursor or raise
// an exception that stops the close or delete.
void TBookMarkList::BeforeCloseOrDelete(TDataSet* ds, const TDataSetNotifyEvent& saved)
{
    if (ds == FDataSet)
        KeepCurrent();
    if (saved)
        saved(ds);
}

// The dataset's own AfterOpen goes first, so the return to the kept row is the last move. If the
// reopened set has one row or none, the held row stays held for a later open.
void TBookMarkList::AfterOpen(TDataSet* ds)
{
    if (SavedAfterOpen)
        SavedAfterOpen(ds);
    if (ds == FDataSet && FHeld && ds->Active() && ds->RecordCount() > 1)
        GotoKept();
}

// ================================================================ TfrmList

TfrmList::TfrmList(QWidget* owner) : TAnchestorForm(owner)
{
    setObjectName(QStringLiteral("frmList"));
    SetCaption(QStringLiteral("List"));
    SetKeyPreview(true);
    BuildDesign();
    // Both steps are stored functions, so they can be replaced without changing the handlers that
    // call them. An id of zero or below opens the page with an empty id text; 12 is passed on as
    // "12".
    OpenPage = [this](const QString& page, int id) { OpenCallerPage(page, id > 0 ? QString::number(id) : QString()); };
    ConfirmDelete = [](const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOKCancel) == mrOk;
    };
}

TfrmList::~TfrmList()
{
    // A list freed without closing still puts its layout away, as an entry form does.
    if (!FDestroyed)
        RunGuarded([&] { TfrmList::FormDestroy(this); });
    // After FormDestroy both listener pointers are null and this does nothing. It matters when
    // FormDestroy failed part way, as the handlers capture this form.
    UnhookEventListeners();
    // The bookmark keeper gives the dataset its handlers back while the dataset still lives.
    FBookmarks.reset();
}

// Creates every widget, action and handler of the frame, before any saved setting is read. The
// object names are more than labels: FormShow finds popRefresh by its name, and saved layouts and
// language texts go by names too.
void TfrmList::BuildDesign()
{
    using namespace nvlistform_detail;
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    // ---- toolbar
    ToolBar = new QToolBar(this);
    ToolBar->setObjectName(QStringLiteral("ToolBar"));
    SetTag(ToolBar, 9999);
    auto* buttons = new QWidget(ToolBar);
    buttons->setObjectName(QStringLiteral("ToolBarButtons"));
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    btnNew = MakeToolButton(buttons, row, "btnNew", QStringLiteral("&New"), 0, "document-new", QStyle::SP_FileIcon);
    btnEdit = MakeToolButton(buttons, row, "btnEdit", QStringLiteral("&Edit"), 1, "document-edit", QStyle::SP_FileDialogDetailedView);
    btnDelete = MakeToolButton(buttons, row, "btnDelete", QStringLiteral("&Delete"), 2, "edit-delete", QStyle::SP_TrashIcon);
    ToolButton5 = MakeSeparator(this, row, buttons, "ToolButton5");
    btnFilter = MakeToolButton(buttons, row, "btnFilter", QStringLiteral("Filte&r"), 3, "view-filter", QStyle::SP_FileDialogContentsView);
    btnRefresh = MakeToolButton(buttons, row, "btnRefresh", QStringLiteral("Refres&h"), 4, "view-refresh", QStyle::SP_BrowserReload);
    ToolButton3 = MakeSeparator(this, row, buttons, "ToolButton3");
    btnPrint = MakeToolButton(buttons, row, "btnPrint", QStringLiteral("Print"), 5, "document-print", QStyle::SP_DialogSaveButton);
    ToolButton8 = MakeSeparator(this, row, buttons, "ToolButton8");
    btnReserved1 = MakeToolButton(buttons, row, "btnReserved1", QStringLiteral("R1"), -1, "", QStyle::SP_CustomBase);
    btnReserved2 = MakeToolButton(buttons, row, "btnReserved2", QStringLiteral("R2"), -1, "", QStyle::SP_CustomBase);
    textFind = MakeToolButton(buttons, row, "textFind", QString(), -1, "", QStyle::SP_CustomBase);
    textFind->hide();
    // The spare buttons show only where a list gives them a caption and a use.
    btnReserved1->hide();
    btnReserved2->hide();
    row->addStretch(1);
    ToolBar->addWidget(buttons);
    root->addWidget(ToolBar);

    // ---- filter panel and grid
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    root->addWidget(Splitter, 1);

    FilterPanel = new QFrame(Splitter);
    FilterPanel->setObjectName(QStringLiteral("FilterPanel"));
    // The fixed width is the starting one. FitToTitles may widen the panel up to 320 once the
    // filter controls are in it.
    FilterPanel->setFixedWidth(177);
    auto* filterColumn = new QVBoxLayout(FilterPanel);
    filterColumn->setContentsMargins(0, 0, 0, 0);
    filterColumn->setSpacing(0);

    FilterPanelTop = new QFrame(FilterPanel);
    FilterPanelTop->setObjectName(QStringLiteral("FilterPanelTop"));
    FilterPanelTop->setFixedHeight(26);
    auto* topRow = new QHBoxLayout(FilterPanelTop);
    topRow->setContentsMargins(0, 0, 0, 0);
    auto* topCaption = new QLabel(QStringLiteral(" Filters"), FilterPanelTop);
    topCaption->setObjectName(QStringLiteral("FilterPanelTopCaption"));
    topRow->addWidget(topCaption, 1);
    btnFilterClose = new QToolButton(FilterPanelTop);
    btnFilterClose->setObjectName(QStringLiteral("btnFilterClose"));
    btnFilterClose->setText(QStringLiteral("x"));
    btnFilterClose->setFocusPolicy(Qt::NoFocus);
    topRow->addWidget(btnFilterClose);
    filterColumn->addWidget(FilterPanelTop);

    NavFilterTop = new QFrame(FilterPanel);
    NavFilterTop->setObjectName(QStringLiteral("NavFilterTop"));
    SetTag(NavFilterTop, 9999);
    auto* navRow = new QHBoxLayout(NavFilterTop);
    navRow->setContentsMargins(4, 2, 2, 2);
    auto* navCaption = new QLabel(QStringLiteral("Filter"), NavFilterTop);
    navCaption->setObjectName(QStringLiteral("NavFilterTopCaption"));
    navRow->addWidget(navCaption, 1);
    NavFilterTopCloseButton = new QToolButton(NavFilterTop);
    NavFilterTopCloseButton->setObjectName(QStringLiteral("NavFilterTopCloseButton"));
    NavFilterTopCloseButton->setText(QStringLiteral("x"));
    NavFilterTopCloseButton->setFocusPolicy(Qt::NoFocus);
    navRow->addWidget(NavFilterTopCloseButton);
    filterColumn->addWidget(NavFilterTop);

    pnlFind = new QFrame(FilterPanel);
    pnlFind->setObjectName(QStringLiteral("pnlFind"));
    pnlFind->setFixedHeight(63);
    lblFind = new QLabel(QStringLiteral("Find"), pnlFind);
    lblFind->setObjectName(QStringLiteral("lblFind"));
    QFont bold = lblFind->font();
    bold.setBold(true);
    lblFind->setFont(bold);
    edtFindCode = new QLineEdit(pnlFind);
    edtFindCode->setObjectName(QStringLiteral("edtFindCode"));
    edtFindCode->setToolTip(NvListFormText::FIND_CODE_HINT.Text());
    edtFindDesc = new QLineEdit(pnlFind);
    edtFindDesc->setObjectName(QStringLiteral("edtFindDesc"));
    edtFindDesc->setToolTip(NvListFormText::FIND_DESC_HINT.Text());
    SetTag(edtFindDesc, 1);
    // The form sees the keys of both find boxes before the boxes do. This is what lets eventFilter
    // search with the text as it would become and drop a key that leads nowhere.
    edtFindCode->installEventFilter(this);
    edtFindDesc->installEventFilter(this);
    filterColumn->addWidget(pnlFind);

    FilterBox = new QScrollArea(FilterPanel);
    FilterBox->setObjectName(QStringLiteral("FilterBox"));
    FilterBox->setWidgetResizable(true);
    // The box only holds the filter controls: Tab and Enter pass it by to the first of them.
    FilterBox->setFocusPolicy(Qt::NoFocus);
    // The content widget is created without a parent because setWidget hands its ownership to the
    // scroll area. Its vertical layout is the one FilterLayout returns, and the Add methods append
    // to it.
    auto* filterContent = new QWidget;
    filterContent->setObjectName(QStringLiteral("FilterBoxContent"));
    new QVBoxLayout(filterContent);
    FilterBox->setWidget(filterContent);
    filterColumn->addWidget(FilterBox, 1);
    FilterPanel->hide();

    DBGrid = new TNvDBGrid(Splitter);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->SetOptions(dgTitles | dgColumnResize | dgColLines | dgRowLines | dgRowSelect | dgAlwaysShowSelection |
                       dgConfirmDelete | dgCancelOnExit | dgTitleClick);
    DBGrid->SetReadOnly(true);
    // No column is sorted at the start: -1 stands for none, and FindAsYouType compares its column
    // index with this value.
    DBGrid->SetSortedColor(YellowColor);
    DBGrid->SetSortedColumn(-1);
    DBGrid->SetIsActivity(false);
    DBGrid->RowColors().Colored = true;
    DBGrid->RowColors().OddRow = gridcolors::clWindow;
    DBGrid->RowColors().EvenRow = SilverColor;
    DBGrid->setMinimumWidth(70);
    // The grid's events are passed on to methods of the form. Enter and double click both go
    // through btnEdit, so disabling that button stops every way into editing from the grid.
    DBGrid->OnKeyDown = [this](TDBGrid* sender, int& key, TShiftState shift) { DBGridKeyDown(sender, key, shift); };
    DBGrid->OnKeyPress = [this](TDBGrid* sender, QChar& key) { DBGridKeyPress(sender, key); };
    DBGrid->OnTitleClick = [this](TColumn*) { DBGridTitleClick(); };
    // A double click on a row opens it as Edit does.
    DBGrid->OnDblClick = [this](TDBGrid*) {
        if (btnEdit->isEnabled())
            btnEdit->click();
    };
    Splitter->addWidget(FilterPanel);
    Splitter->addWidget(DBGrid);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);

    // ---- popup menu
    PopupMenu = new QMenu(this);
    PopupMenu->setObjectName(QStringLiteral("PopupMenu"));
    auto makeItem = [this](const char* name, const QString& caption) {
        auto* action = new QAction(caption, this);
        action->setObjectName(QLatin1String(name));
        // The shortcut works while the focus is in this form or one of its children, so F5 in one
        // list does not clash with F5 in another. For that the action must belong to the form as
        // well as to the menu, which is why addAction follows.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        PopupMenu->addAction(action);
        addAction(action);
        return action;
    };
    popNew = makeItem("popNew", QStringLiteral("&New"));
    popEdit = makeItem("popEdit", QStringLiteral("&Edit"));
    popDelete = makeItem("popDelete", QStringLiteral("&Delete"));
    PopupMenu->addSeparator();
    popFilter = makeItem("popFilter", QStringLiteral("&Filter"));
    popFilter->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    popSortby = makeItem("popSortby", QStringLiteral("&Sort by"));
    popRefresh = makeItem("popRefresh", QStringLiteral("&Refresh"));
    popRefresh->setShortcut(QKeySequence(Qt::Key_F5));
    PopupMenu->addSeparator();
    popColor = makeItem("popColor", QStringLiteral("&Color"));
    popColor->setVisible(false);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(mapToGlobal(pos)); });
    DBGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu->popup(DBGrid->viewport()->mapToGlobal(pos)); });
    connect(PopupMenu, &QMenu::aboutToShow, this, [this] { RunGuarded([&] { PopupMenuPopup(); }); });

    // ---- components
    FormProperty = new TNvFormProperty(this);
    FormProperty->setObjectName(QStringLiteral("FormProperty"));
    FormProperty->SetGridFixedColor(GridFixedDesignColor);
    FormProperty->SetFontName(QStringLiteral("MS Sans Serif"));
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The interval is in milliseconds, so the caption changes every ten seconds while the timer
    // runs. The timer is not started here; EventAlert does that.
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this, [this] { RunGuarded([&] { Timer1Timer(); }); });
    // The colour goes in as the dialog's starting choice and comes back changed if the user
    // accepts. Cancel yields an invalid QColor, and false then leaves the caller's colour as it
    // was.
    ColorDialog1 = [this](TColor& color) {
        const QColor chosen = QColorDialog::getColor(ColorToQColor(color), this, QString());
        if (!chosen.isValid())
            return false;
        color = QColorToColor(chosen);
        return true;
    };

    // ---- handlers
    connect(btnNew, &QToolButton::clicked, this, [this] { RunGuarded([&] { btnNewClick(); }); });
    connect(btnEdit, &QToolButton::clicked, this, [this] { RunGuarded([&] { btnEditClick(); }); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { RunGuarded([&] { btnDeleteClick(); }); });
    connect(btnPrint, &QToolButton::clicked, this, [this] { RunGuarded([&] { btnPrintClick(); }); });
    connect(btnFilter, &QToolButton::clicked, this, [this] { RunGuarded([&] { btnFilterClick(); }); });
    connect(btnRefresh, &QToolButton::clicked, this, [this] { RunGuarded([&] { btnRefreshClick(); }); });
    connect(btnFilterClose, &QToolButton::clicked, this, [this] { RunGuarded([&] { btnFilterCloseClick(); }); });
    connect(NavFilterTopCloseButton, &QToolButton::clicked, this, [this] { RunGuarded([&] { NavFilterTopClose(); }); });
    connect(popNew, &QAction::triggered, this, [this] { RunGuarded([&] { btnNewClick(); }); });
    connect(popEdit, &QAction::triggered, this, [this] { RunGuarded([&] { btnEditClick(); }); });
    connect(popDelete, &QAction::triggered, this, [this] { RunGuarded([&] { btnDeleteClick(); }); });
    connect(popFilter, &QAction::triggered, this, [this] { RunGuarded([&] { btnFilterClick(); }); });
    connect(popRefresh, &QAction::triggered, this, [this] { RunGuarded([&] { popRefreshClick(); }); });
    connect(popColor, &QAction::triggered, this, [this] { RunGuarded([&] { popColorClick(); }); });
}

// ---------------------------------------------------------------- files

QString TfrmList::FormSettingsFile()
{
    return FormLayoutFileName();
}

// The file is named after the form's object name, so two lists need different names to keep
// separate layouts. The name must be final before FormCreate, which reads this file, and unchanged
// in FormDestroy, which writes it.
QString TfrmList::GridLayoutFile() const
{
    return GridLayoutFileName(GetUserDataFolder() + QStringLiteral("grd/"), objectName());
}

// ---------------------------------------------------------------- lifecycle

void TfrmList::FormCreate(QObject* sender)
{
    FNumericFormat = GetListNumericFormat();

    // Buttons with an image size themselves; the others keep the design width.
    for (QToolButton* button : ToolBar->findChildren<QToolButton*>()) {
        // The limits are opened first, so that a button with an image can take the width its
        // caption needs. A button whose ImageIndex is below zero is then fixed at 70 pixels.
        button->setMinimumWidth(0);
        button->setMaximumWidth(QWIDGETSIZE_MAX);
        if (button->property("ImageIndex").toInt() < 0)
            button->setFixedWidth(70);
    }

    const bool savePosition = nvlistform_detail::ReadPreferenceSwitch(QStringLiteral("SavePosition"));
    FormProperty->SetSaveForm(savePosition);
    FormProperty->SetSaveGridColumns(savePosition);
    FormProperty->ApplyPreferredFont(logicalDpiX());
    FormProperty->ApplyExplorerColors();

    if (QWidget* main = GetMainWindow()) {
        // A maximized window is set back to normal while it is moved and resized, so that the new
        // geometry becomes the one it returns to when restored. Maximizing comes last for the same
        // reason.
        const bool maximized = isMaximized();
        if (maximized)
            setWindowState(windowState() & ~Qt::WindowMaximized);
        move(0, 0);
        const int w = GetMainClientWidth(main);
        const int h = GetMainClientHeight(main);
        if (w > 0 && h > 0)
            resize(w, h);
        if (maximized)
            setWindowState(windowState() | Qt::WindowMaximized);
    }

    // A saved position is for a window in its normal state, so it is not loaded over a maximized
    // or minimized one. FormDestroy holds to the same rule when it writes the position.
    const bool normalState = !(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized));
    const bool loadPosition = FormProperty->SaveForm() && normalState;
    if (loadPosition)
        FormProperty->LoadFormPosition(FormSettingsFile());
    const QString gridFile = GridLayoutFile();
    if (FormProperty->SaveGridColumns() && QFileInfo::exists(gridFile))
        LoadGridLayout(DBGrid, gridFile);

    FFormPrinter = std::make_unique<TNvPrinter>();
    LanguageForm1->LoadLanguage();
    if (!FBookmarks) // a descendant may have called KeepBookmark in its constructor already
        FBookmarks = std::make_unique<TBookMarkList>();

    FormProperty->SetSaveGridOrder(nvlistform_detail::ReadPreferenceSwitch(QStringLiteral("SaveOrder")));
    if (FormProperty->SaveGridOrder() && QFileInfo::exists(gridFile))
        DBGrid->LoadSortState(gridFile);

    SetRelationID(QStringLiteral("-"));
    StoreFormGridDesignWidths(this);
    TAnchestorForm::FormCreate(sender);
    // The base places every form at the main window's corner; a saved position wins.
    if (loadPosition)
        FormProperty->LoadFormPosition(FormSettingsFile());

    // This replaces the silver set in BuildDesign with the form colour of the current scheme, once
    // the base has done its part of the creation.
    DBGrid->RowColors().EvenRow = SchemeForm();
    FSavedCaption = Caption();
    FFormPrinter->AttachAll(this);
}

void TfrmList::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // Realign the filter panel.
    const bool filterShown = !FilterPanel->isHidden();
    FilterPanel->hide();
    FilterPanel->setVisible(filterShown);

    HookEventListeners();

    // The Refresh button runs whatever handler the Refresh menu item has.
    disconnect(btnRefresh, &QToolButton::clicked, this, nullptr);
    if (auto* refresh = qobject_cast<QAction*>(FindComponent(this, QStringLiteral("popRefresh"))))
        connect(btnRefresh, &QToolButton::clicked, refresh, &QAction::trigger);
    else
        connect(btnRefresh, &QToolButton::clicked, this, [this] { RunGuarded([&] { btnRefreshClick(); }); });

    // Every grid of the form is covered, including those a descendant adds. Amount fields are BCD
    // and currency fields; other numbers keep their own format. An unbound column has no field and
    // is passed over.
    for (QWidget* widget : findChildren<QWidget*>()) {
        auto* grid = dynamic_cast<TNvDBGrid*>(widget);
        if (!grid)
            continue;
        for (int i = 0; i < grid->Columns().Count(); ++i) {
            TField* field = grid->Columns().Items(i)->Field();
            if (nvlistform_detail::IsAmountField(field))
                field->SetDisplayFormat(FNumericFormat);
        }
    }

    LayoutFindPanel();
    OrderFilterPanelBeforeGrid();
    // Whether the panel shows at the start depends on the Filter button: a list that hides the
    // button starts without the panel. The find panel is laid out before this, and the grid
    // columns are fitted after it, when the grid's share of the width is known.
    SetFilterVisible(!btnFilter->isHidden());
    AdjustGridColumns();
    DBGrid->setFocus(Qt::OtherFocusReason);
}

void TfrmList::OrderFilterPanelBeforeGrid()
{
    // The filter panel stands before the grid: Tab and Enter go from the find boxes through the
    // filter controls a list adds (made after the grid) and then on to the grid.
    QList<QWidget*> panel;
    // The controls are collected before any order is changed, since setTabOrder rewrites the chain
    // this loop is walking. Widgets that pass their focus to another are left out. For controls A,
    // B and C the links become A to B, B to C and C to the grid.
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain())
        if (FilterPanel->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            panel.append(w);
    for (qsizetype i = 1; i < panel.size(); ++i)
        QWidget::setTabOrder(panel.at(i - 1), panel.at(i));
    if (!panel.isEmpty())
        QWidget::setTabOrder(panel.last(), DBGrid);
}

// Places the find boxes by hand, as pnlFind has no layout. With both boxes shown the panel is 63
// high. With the code box hidden, the description box moves up from 38 to 17 and the panel loses
// the height of the code box, so a 20 pixel box leaves 43. With both hidden the height is 0. It
// has to run again whenever a box is shown or hidden, as SetFindColumns does.
void TfrmList::LayoutFindPanel()
{
    // With the panel at its starting width of 177, the boxes are at least 161 wide, which leaves
    // room for their left edge at 12.
    const int width = std::max(FilterPanel->width(), pnlFind->width()) - 16;
    edtFindCode->setGeometry(12, 17, width, edtFindCode->sizeHint().height());
    edtFindDesc->setGeometry(12, 38, width, edtFindDesc->sizeHint().height());
    lblFind->move(6, 2);
    int height = 63;
    const bool codeShown = !edtFindCode->isHidden();
    const bool descShown = !edtFindDesc->isHidden();
    if (!codeShown) {
        edtFindDesc->move(12, 17);
        height -= edtFindCode->height();
    }
    if (!descShown)
        height -= edtFindDesc->height();
    if (codeShown || descShown)
        lblFind->show();
    else {
        lblFind->hide();
        height = 0;
    }
    pnlFind->setFixedHeight(std::max(0, height));
}

void TfrmList::FormActivate(QObject* sender) { TAnchestorForm::FormActivate(sender); }
void TfrmList::FormPaint(QObject* sender) { TAnchestorForm::FormPaint(sender); }
void TfrmList::FormCloseQuery(QObject* sender, bool& canClose) { TAnchestorForm::FormCloseQuery(sender, canClose); }
void TfrmList::FormKeyUp(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyUp(sender, key, shift);
}

void TfrmList::FormClose(QObject* sender, TCloseAction& action)
{
    if (FBookmarks)
        FBookmarks->Release();
    // The form is to be freed when it closes, not hidden. The value is set before the base runs,
    // so the base sees it and can still change it.
    action = caFree;
    TAnchestorForm::FormClose(sender, action);
}

// Stops the listeners and the timer and saves the layout. It can be reached by a normal close and
// again from the destructor, and FDestroyed makes the second call return. The flag is set before
// any work, so an error while saving does not lead to a second attempt. FollowCalledFormClosed
// also reads it to stay away from a form that is being taken down.
void TfrmList::FormDestroy(QObject* sender)
{
    if (FDestroyed)
        return;
    FDestroyed = true;
    UnhookEventListeners();
    Timer1->stop();
    FFormPrinter.reset();
    TIniFile ini(FormSettingsFile(), false);
    const QString section = objectName();
    if (FormProperty->SaveForm()) {
        // The size of a maximized or minimized window is not the one to come back to, so the
        // earlier position stays in the file. The colours below are written in either state.
        if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) {
            ini.WriteInteger(section, QStringLiteral("Top"), y());
            ini.WriteInteger(section, QStringLiteral("Left"), x());
            ini.WriteInteger(section, QStringLiteral("Height"), height());
            ini.WriteInteger(section, QStringLiteral("Width"), width());
        }
        ini.WriteString(section, QStringLiteral("GridFixedColor"), ColorToString(FormProperty->GridFixedColor()));
        ini.WriteString(section, QStringLiteral("LabelColor"), ColorToString(FormProperty->LabelColor()));
        ini.WriteString(section, QStringLiteral("LabelFontColor"), ColorToString(FormProperty->LabelFontColor()));
    }
    ini.WriteString(section, QStringLiteral("RowColor"), ColorToString(DBGrid->RowColors().EvenRow));
    ini.UpdateFile();
    if (FormProperty->SaveGridColumns()) {
        // The folder may not exist yet for a new user, and FormCreate merely checks for the file.
        // It is made here, just before the first write.
        QDir().mkpath(GetUserDataFolder() + QStringLiteral("grd/"));
        SaveGridLayout(DBGrid, GridLayoutFile());
    }
    LanguageForm1->ReleaseLanguage();
    TAnchestorForm::FormDestroy(sender);
}

// Spreads two colours of the scheme over the form. The toolbar and the filter header carry both as
// properties, for a gradient from the form colour to the end colour. The grid body is set to white
// after the form's own colour has been applied.
void TfrmList::ApplyColorScheme()
{
    TAnchestorForm::ApplyColorScheme();
    const TColor end = SchemeGradientEnd();
    const TColor form = SchemeForm();
    SetWidgetColor(FilterPanelTop, end);
    DBGrid->SetFixedColor(end);
    ToolBar->setProperty("GradientEndColor", QVariant::fromValue<uint>(end));
    NavFilterTop->setProperty("HeaderEndColor", QVariant::fromValue<uint>(end));
    SetWidgetColor(Splitter, form);
    SetWidgetColor(ToolBar, form);
    ToolBar->setProperty("GradientStartColor", QVariant::fromValue<uint>(form));
    SetWidgetColor(FilterBox, form);
    SetWidgetColor(pnlFind, form);
    NavFilterTop->setProperty("HeaderStartColor", QVariant::fromValue<uint>(form));
    SetWidgetColor(NavFilterTop, form);
    SetColor(form);
    SetWidgetColor(DBGrid, nvlistform_detail::WhiteColor);
}

void TfrmList::AdjustGridColumns()
{
    FitFormGridColumns(this, -1);
}

// ---------------------------------------------------------------- database events

void TfrmList::HookEventListeners()
{
    FDataModuleOwner = this;
    for (QObject* child : children())
        if (dynamic_cast<TAnchestorDataModule*>(child)) {
            FDataModuleOwner = child;
            break;
        }
    TIBEvents* ib = nullptr;
    TNvEvents* nv = nullptr;
    for (QObject* child : FDataModuleOwner->children()) {
        // The exact type is compared, so a class derived from TIBEvents or TNvEvents is not taken.
        // The first match of each kind wins.
        if (!ib && typeid(*child) == typeid(TIBEvents))
            ib = static_cast<TIBEvents*>(child);
        if (!nv && typeid(*child) == typeid(TNvEvents))
            nv = static_cast<TNvEvents*>(child);
    }
    FIBAlertEvents = ib;
    FNvAlertEvents = nv;
    auto alert = [this](TIBEvents* sender, const QString& name, int count, bool& cancel) {
        RunGuarded([&] { EventAlert(sender, name, count, cancel); });
    };
    if (ib)
        ib->OnEventAlert = alert;
    if (nv) {
        nv->OnEventAlert = alert;
        // A TNvEvents may work through an inner TIBEvents that raises alerts of its own, so that
        // one is hooked too. The cast gives null for another kind of backend, or for none.
        if (auto* backend = dynamic_cast<TNvIBEvents*>(nv->Backend()))
            backend->IBEvents()->OnEventAlert = alert;
    }
}

// The alert handlers capture this form, so they have to be cleared before it goes. The inner
// component is cleared in the same way as it was hooked, and the pointers are set to null so that
// a further call finds nothing to do.
void TfrmList::UnhookEventListeners()
{
    if (FIBAlertEvents)
        FIBAlertEvents->OnEventAlert = nullptr;
    if (FNvAlertEvents) {
        FNvAlertEvents->OnEventAlert = nullptr;
        if (auto* backend = dynamic_cast<TNvIBEvents*>(FNvAlertEvents->Backend()))
            backend->IBEvents()->OnEventAlert = nullptr;
    }
    FIBAlertEvents = nullptr;
    FNvAlertEvents = nullptr;
}

void TfrmList::EventAlert(QObject* sender, const QString& eventName, int eventCount, bool& cancelAlerts)
{
    (void)sender;
    (void)eventCount;
    (void)cancelAlerts;
    // While the timer runs, the caption may be showing the notice. Returning here keeps that
    // notice from being saved as the real caption, and the blinking already tells the user what a
    // further event would say.
    if (Timer1->isActive())
        return;
    FSavedCaption = Caption();
    // Event names are matched without regard to case, but the two names below are compared
    // exactly. An event that neither component lists starts nothing.
    if (FIBAlertEvents && FIBAlertEvents->Events().contains(eventName, Qt::CaseInsensitive)) {
        Timer1->start();
        if (eventName == QLatin1String("ITEMNOCHANGE") || eventName == QLatin1String("GLACCOUNTCHANGE"))
            SetTag(FIBAlertEvents, 1);
    }
    if (FNvAlertEvents && FNvAlertEvents->Events().contains(eventName, Qt::CaseInsensitive))
        Timer1->start();
}

void TfrmList::OpenCallerPage(const QString& page, const QString& idText)
{
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return;
    // The registry is shared, so the parameters of an earlier call are cleared before this list's
    // are set. The page is opened last, when its caller handle and id are in place.
    registry->ClearParams();
    registry->Params().CallerHandle = Handle();
    registry->SetIDText(idText);
    registry->ShowPage(page);
}

void TfrmList::CalledFormClosed(TAnchestorForm* form)
{
    TAnchestorForm::CalledFormClosed(form);
    // A window the list opened tells it of what it saved when it closes, and by then that work
    // is committed: the list shows it once the window is gone.
    FReloadForCalledForm = true;
    // A delay of zero runs the follow-up from the event loop, after the closing window has
    // finished its own work. With this form as context, the call is dropped if the list is
    // destroyed first. Several windows closing together lead to one follow-up, since the first
    // clears the flag.
    QTimer::singleShot(0, this, [this] { RunGuarded([this] { FollowCalledFormClosed(); }); });
}

void TfrmList::FollowCalledFormClosed()
{
    if (!FReloadForCalledForm || FDestroyed || Closing())
        return;
    if (nvlistform_detail::InNestedLoop()) {
        // Never under a question or menu that is up (the command that asked it goes on with the
        // row it stood on): the list reloads as soon as it has been answered.
        if (!FCalledFormFollow) {
            // The polling timer is made once and kept as a child of the form. It asks again every
            // 100 milliseconds until no dialog or menu is open, and it is stopped on the way to
            // the follow-up.
            FCalledFormFollow = new QTimer(this);
            FCalledFormFollow->setInterval(100);
            connect(FCalledFormFollow, &QTimer::timeout, this, [this] { RunGuarded([this] { FollowCalledFormClosed(); }); });
        }
        FCalledFormFollow->start();
        return;
    }
    if (FCalledFormFollow)
        FCalledFormFollow->stop();
    FReloadForCalledForm = false;
    // The database events of the window's save were posted when it committed, before it
    // closed; the listeners start again from the counts of now, so that those posts are not
    // taken for another user's change. What is posted from here on marks the list stale again;
    // what was posted before is in the reload that follows.
    RebaseEventListeners();
    popRefreshClick();
}

// Registering again sets a new starting point for the event counts. Components that are not
// registered are left alone, so a list that is not listening does not begin to.
void TfrmList::RebaseEventListeners()
{
    if (FIBAlertEvents && FIBAlertEvents->Registered()) {
        FIBAlertEvents->UnRegisterEvents();
        FIBAlertEvents->RegisterEvents();
    }
    if (FNvAlertEvents && FNvAlertEvents->Registered()) {
        FNvAlertEvents->UnregisterEvents();
        FNvAlertEvents->RegisterEvents();
    }
}

// Alternates the caption between the saved text and the notice. For an event at second 0 the
// notice appears at 10, the saved caption at 20 and the notice again at 30.
void TfrmList::Timer1Timer()
{
    if (Caption() != FSavedCaption)
        SetCaption(FSavedCaption);
    else
        SetCaption(ProjectResourceString::STR_LISTNEEDREFRESH.Text());
}

void TfrmList::popRefreshClick()
{
    if (Caption().contains(ProjectResourceString::STR_LISTNEEDREFRESH.Text())) {
        SetCaption(FSavedCaption);
        if (OnPopRefreshClick)
            OnPopRefreshClick(this);
    }
    Timer1->stop();
}

// ---------------------------------------------------------------- operations

void TfrmList::KeepBookmark()
{
    if (!FBookmarks)
        FBookmarks = std::make_unique<TBookMarkList>();
    FBookmarks->SetDataSet(DBGrid->DataSet());
}

// Works out what the box will hold once the key is taken. With "ABCD" and BC selected, X gives
// "AXD". With nothing selected the key goes to the end, so "AB" and C give "ABC".
QString TfrmList::InsertKeyIntoText(const QLineEdit* edit, QChar key)
{
    if (!edit)
        return QString(key);
    const QString text = edit->text();
    if (edit->hasSelectedText()) {
        const int start = edit->selectionStart();
        const int length = edit->selectedText().length();
        return text.left(start) + key + text.mid(start + length);
    }
    return text + key;
}

void TfrmList::EditSelected(TCustomNVDBGrid* grid)
{
    if (grid)
        grid->SetSkipTitleClick(isMaximized());
}

void TfrmList::CloseFormByName(const QString& name)
{
    QObject* app = QCoreApplication::instance();
    QObject* found = nullptr;
    // Top-level windows are searched first, then the direct children of the application object,
    // which covers objects that are not windows. The first one with the name is taken, and an
    // unknown name does nothing.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name) {
            found = widget;
            break;
        }
    if (!found && app)
        found = app->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
    if (!found)
        return;
    if (auto* form = qobject_cast<TAnchestorForm*>(found)) {
        form->SetDefaultCloseAction(caFree);
        if (form->Close())
            return;
    }
    if (auto* widget = qobject_cast<QWidget*>(found))
        widget->close();
    found->deleteLater();
}

void TfrmList::SetFilterVisible(bool shown)
{
    FilterPanel->setVisible(shown);
    if (shown) {
        // The panel keeps its own width and the grid takes the rest: the splitter's share
        // for a panel shown after it was hidden would leave an empty strip beside it.
        const int panel = FilterPanel->width();
        // For a splitter 1000 wide, a panel of 177 and a handle of 5, the grid gets 818. The lower
        // limit of 1 covers a splitter that has no real width yet.
        Splitter->setSizes({panel, std::max(1, Splitter->width() - panel - Splitter->handleWidth())});
    }
    // The Filter commands open the panel and are of no use while it is open. Disabling popFilter
    // also switches off its Ctrl+F shortcut.
    btnFilter->setEnabled(!shown);
    popFilter->setEnabled(!shown);
}

// Goes through the grid's title click, so sorting from the menu follows the same path as a click
// on the heading. A field without a column in the grid is ignored.
void TfrmList::SortByField(const QString& fieldName)
{
    if (TnvExColumn* column = SelectGridColumnByField(DBGrid, fieldName))
        nvlistform_detail::GridTitleClickAccess::Click(DBGrid, column);
}

// Keeps a pointer to the table, not a copy, so the table must still exist when AddListColumns
// reads it. The sort items are made here, and AddListColumns ties them to their columns, which
// fixes the order of the two calls.
void TfrmList::SetListColumns(const TListColumn* columns, int count)
{
    FColumns = columns;
    FColumnCount = count;
    QMenu* sortMenu = popSortby->menu();
    if (!sortMenu) {
        sortMenu = new QMenu(this);
        sortMenu->setObjectName(QStringLiteral("popSortbyMenu"));
        popSortby->setMenu(sortMenu);
    }
    // An action group is exclusive by default, so checking one sort item clears the one checked
    // before it.
    auto* group = new QActionGroup(sortMenu);
    for (int i = 0; i < count; ++i) {
        const TListColumn& c = columns[i];
        if (!c.SortName)
            continue;
        // Owned by the form: the grid's columns take only items of their own window.
        auto* item = new QAction(QString::fromLatin1(c.SortCaption ? c.SortCaption : c.Title), this);
        sortMenu->addAction(item);
        item->setObjectName(QLatin1String(c.SortName));
        item->setCheckable(true);
        group->addAction(item);
        FSortItems << item;
        const QString field = QString::fromLatin1(c.Field);
        connect(item, &QAction::triggered, this, [this, item, field] {
            RunGuarded([&] {
                THourGlass wait;
                item->setChecked(true);
                SortByField(field);
            });
        });
    }
}

void TfrmList::AddListColumns()
{
    // Null pointers in the table become empty strings, so a column may leave out any of its order
    // expressions.
    const auto text = [](const char* t) { return t ? QString::fromLatin1(t) : QString(); };
    for (int i = 0; i < FColumnCount; ++i) {
        const TListColumn& c = FColumns[i];
        // The cast relies on this grid creating its columns as TnvExColumn, the type that carries
        // the order expressions and the menu item.
        auto* column = static_cast<TnvExColumn*>(DBGrid->Columns().Add());
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->Title().SetCaption(QString::fromLatin1(c.Title));
        column->SetOrderSQLAsc(text(c.OrderAsc));
        column->SetOrderSQLDesc(text(c.OrderDesc));
        column->SetRptOrderSQLAsc(text(c.RptAsc));
        column->SetRptOrderSQLDesc(text(c.RptDesc));
        // A width of zero or less leaves the column at its default. SortItem returns null for a
        // name that is not in the menu, so the column then has no menu item.
        if (c.Width > 0)
            column->SetWidth(c.Width);
        if (c.SortName)
            column->SetOrderMenuItem(SortItem(QString::fromLatin1(c.SortName)));
    }
}

QAction* TfrmList::SortItem(const QString& name) const
{
    for (QAction* item : FSortItems)
        if (item->objectName() == name)
            return item;
    return nullptr;
}

void TfrmList::FitToTitles()
{
    // Titles are measured in bold, the wider form, with 24 pixels added. A title of 80 pixels
    // needs 104: a column of 90 is widened to 104, one of 120 stays. Columns are not made narrower
    // here.
    QFont titleFont = DBGrid->horizontalHeader()->font();
    titleFont.setBold(true);
    const QFontMetrics titles(titleFont);
    for (int i = 0; i < DBGrid->Columns().Count(); ++i) {
        TColumn* column = DBGrid->Columns().Items(i);
        const int needed = titles.horizontalAdvance(column->Title().Caption()) + 24;
        if (column->Width() < needed)
            column->SetWidth(needed);
    }
    for (QComboBox* combo : std::as_const(FFilterCombos)) {
        // A combo is sized for 16 characters instead of its longest item, so that one long entry
        // does not push the filter panel wide open.
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        combo->setMinimumContentsLength(16);
    }
    if (QWidget* content = FilterBox->widget()) {
        content->adjustSize();
        // The scroll bar's width is included, so the controls are not cut off when it appears. The
        // result stays between 177 and 320: a wanted width of 400 gives 320.
        const int wanted = content->sizeHint().width() + FilterBox->verticalScrollBar()->sizeHint().width() + 12;
        FilterPanel->setFixedWidth(std::clamp(wanted, 177, 320));
    }
}

// Puts the combo under the checks in eventFilter and the sizing in FitToTitles. Null and combos
// already listed are ignored. A combo made by AddFilterCombo is registered there.
void TfrmList::WatchFilterCombo(QComboBox* combo)
{
    if (!combo || FFilterCombos.contains(combo))
        return;
    FFilterCombos << combo;
    combo->installEventFilter(this);
}

// Answers -1 when there is no open dataset, no row, no such field or a null value. A stored -1
// looks the same to the caller, so this suits ids that are not negative.
int TfrmList::CurrentInt(const QString& fieldName) const
{
    TDataSet* ds = DBGrid->DataSet();
    TField* field = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(fieldName) : nullptr;
    return field && !field->IsNull() ? field->AsInteger() : -1;
}

QString TfrmList::CurrentText(const QString& fieldName) const
{
    TDataSet* ds = DBGrid->DataSet();
    TField* field = ds && ds->Active() && !ds->IsEmpty() ? ds->FindField(fieldName) : nullptr;
    return field ? field->AsString() : QString();
}

// Doubles each quote inside the text and puts quotes around it, as SQL and filter strings expect:
// O'Neil becomes 'O''Neil'. The result already has its outer quotes, so the caller adds none.
QString TfrmList::QuotedFilterText(const QString& text)
{
    QString doubled = text;
    doubled.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + doubled + QLatin1Char('\'');
}

void TfrmList::MailTo(const QString& address)
{
    if (!address.trimmed().isEmpty())
        QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + address.trimmed()));
}

QBoxLayout* TfrmList::FilterLayout() const
{
    // The cast holds because BuildDesign gives the content widget a QVBoxLayout. A list that puts
    // another widget into FilterBox must give it a box layout as well.
    return static_cast<QBoxLayout*>(FilterBox->widget()->layout());
}

QComboBox* TfrmList::AddFilterCombo(const char* name, const char* labelName, const QString& caption)
{
    QWidget* content = FilterBox->widget();
    auto* combo = new QComboBox(content);
    combo->setObjectName(QLatin1String(name));
    // The user can type to find an item, but NoInsert keeps the typed text from becoming one. That
    // leaves text in the box that matches nothing, which eventFilter looks for when the focus
    // moves on.
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    auto* label = new QLabel(caption, content);
    label->setObjectName(QLatin1String(labelName));
    label->setBuddy(combo);
    FilterLayout()->addWidget(label);
    FilterLayout()->addWidget(combo);
    WatchFilterCombo(combo);
    return combo;
}

QCheckBox* TfrmList::AddFilterCheck(const char* name, const QString& caption, bool checked)
{
    auto* box = new QCheckBox(caption, FilterBox->widget());
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    FilterLayout()->addWidget(box);
    return box;
}

QLabel* TfrmList::AddFilterLabel(const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, FilterBox->widget());
    label->setObjectName(QLatin1String(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    FilterLayout()->addWidget(label);
    return label;
}

QPushButton* TfrmList::AddFilterButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, FilterBox->widget());
    button->setObjectName(QLatin1String(name));
    // In a Qt dialog an auto-default button can be pressed by Enter in another control. Turning it
    // off keeps Enter in the filter controls for their own use.
    button->setAutoDefault(false);
    FilterLayout()->addWidget(button);
    return button;
}

TfrmList::TDateFilter TfrmList::AddDateFilter(const QString& caption, bool checked)
{
    return AddDateFilter(caption, checked, TDateFilterNames(), QStringLiteral("Fro&m"), QStringLiteral("T&o"));
}

TfrmList::TDateFilter TfrmList::AddDateFilter(const QString& caption, bool checked, const TDateFilterNames& names,
                                              const QString& fromCaption, const QString& toCaption)
{
    TDateFilter f;
    f.Check = AddFilterCheck(names.Check, caption, checked);
    f.Panel = new QFrame(FilterBox->widget());
    f.Panel->setObjectName(QLatin1String(names.Panel));
    auto* p = new QVBoxLayout(f.Panel);
    p->setContentsMargins(12, 0, 0, 0);
    f.From = new TDateEdit(f.Panel);
    f.From->setObjectName(QLatin1String(names.From));
    f.To = new TDateEdit(f.Panel);
    f.To->setObjectName(QLatin1String(names.To));
    // Adds a label and then its control, so the panel reads from top to bottom as From label, From
    // box, To label, To box. The buddy link lets the label's access key move the focus to the box.
    const auto label = [&](const char* name, const QString& text, QWidget* buddy) {
        auto* l = new QLabel(text, f.Panel);
        l->setObjectName(QLatin1String(name));
        l->setBuddy(buddy);
        p->addWidget(l);
        p->addWidget(buddy);
        return l;
    };
    f.FromLabel = label(names.FromLabel, fromCaption, f.From);
    f.ToLabel = label(names.ToLabel, toCaption, f.To);
    FilterLayout()->addWidget(f.Panel);
    // The check box gives the panel its starting state. No signal of the box is connected here, so
    // later changes of it are not followed by this method.
    f.Panel->setVisible(checked);
    return f;
}

// The stretch takes the free height and holds the controls together at the top. It belongs after
// the last Add call, as a control added later would land below it.
void TfrmList::FinishFilterPanel() { FilterLayout()->addStretch(1); }

void TfrmList::AskDelete(const QString& what) { AskDelete(what, NvListFormText::DELETE_ASK.Text()); }

void TfrmList::AskDelete(const QString& what, const QString& questionFormat)
{
    const QString question = Format(questionFormat, {what});
    // A refusal leaves by exception, so the code after AskDelete runs on consent and needs no test
    // of its own. A missing ConfirmDelete counts as a refusal. EAbort is the exception the VCL
    // uses to stop a command without an error message.
    if (!ConfirmDelete || !ConfirmDelete(question))
        throw EAbort(QString());
}

namespace {
void PreviewReportPage(TShowPage_Report& page, TNvDBGrid* grid, const QStringList& filters, const QString& table1,
                       const QString& table2)
{
    for (const QString& line : filters)
        page.AddFilter(line);
    // The report is sorted as the grid is. The order expression may hold the placeholders
    // RPTTABLE1 and RPTTABLE2: with table1 as VENDOR, "RPTTABLE1.NAME" becomes "VENDOR.NAME". An
    // empty table name leaves its placeholder, and an empty order adds no sorting.
    QString order = grid->ReportOrderExpression();
    if (!table1.isEmpty())
        order.replace(QLatin1String("RPTTABLE1"), table1);
    if (!table2.isEmpty())
        order.replace(QLatin1String("RPTTABLE2"), table2);
    if (!order.isEmpty())
        page.AddOrderByList(order);
    page.Preview();
}
} // namespace

void TfrmList::PreviewListReport(const QString& reportClass, const QStringList& filters)
{
    TShowPage_Report page(reportClass);
    PreviewReportPage(page, DBGrid, filters, QString(), QString());
}

void TfrmList::PreviewListReport(const QString& reportClass, bool byDate, const TDateTime& from, const TDateTime& to,
                                 const QStringList& filters, const QString& table1, const QString& table2)
{
    TShowPage_Report page(reportClass);
    // The two dates count when byDate is true. Otherwise they are ignored and the report page sets
    // its default period.
    if (byDate) {
        page.SetParamDate1(from);
        page.SetParamDate2(to);
    } else {
        page.SetDefaultPeriod();
    }
    PreviewReportPage(page, DBGrid, filters, table1, table2);
}

// Searches with the text the box is about to hold, before the key reaches it. The key is also the
// answer: cleared, it has been used up or refused; unchanged, the box inserts it. The column to
// sort by is found by fieldName, while locateField can name another field to search in.
void TfrmList::FindAsYouType(QLineEdit* edit, const QString& fieldName, QChar& key, const QString& locateField)
{
    if (key == QLatin1Char('\r') || key == QLatin1Char('\n')) {
        SelectNextControl(this, true);
        key = QChar();
        return;
    }
    // Backspace goes through to the box without a search, so the cursor stays on the row found
    // last until the next character is typed.
    if (key == QChar(8))
        return;
    TDataSet* ds = DBGrid->DataSet();
    if (!ds || !ds->Active())
        return;
    // Sort on the column searched, ascending, when it is not the sorted one yet.
    for (int i = 0; i < DBGrid->Columns().Count(); ++i) {
        TColumn* column = DBGrid->Columns().Items(i);
        if (column->FieldName().compare(fieldName, Qt::CaseInsensitive) != 0)
            continue;
        if (DBGrid->SortedColumn() != i) {
            // The sort state is reset before the click, so that the click gives the ascending
            // order and not a turn of an earlier one. A column already sorted is left as it is,
            // which avoids sorting again at every key.
            DBGrid->SetTagSort(0);
            nvlistform_detail::GridTitleClickAccess::Click(DBGrid, column);
        }
        break;
    }
    const QString text = InsertKeyIntoText(edit, key);
    // The match ignores case and needs just the beginning, so "ab" finds "Abbey". If "AB" was
    // found and X finds nothing, the key is cleared with a beep and the box still reads "AB".
    if (!ds->Locate(locateField.isEmpty() ? fieldName : locateField, Variant(text), loCaseInsensitive | loPartialKey)) {
        key = QChar();
        QApplication::beep();
    }
}

// An empty field name hides its box and also makes the matching key handler do nothing. The panel
// is laid out last, because its height depends on which boxes are shown.
void TfrmList::SetFindColumns(const QString& codeField, const QString& descField, const QString& codeHint,
                              const QString& descHint)
{
    FFindCodeField = codeField;
    FFindDescField = descField;
    // The language file may name the tips of the list's own boxes.
    edtFindCode->setToolTip(LanguageForm1->LanguageText(QStringLiteral("edtFindCode.Hint"), codeHint));
    edtFindDesc->setToolTip(LanguageForm1->LanguageText(QStringLiteral("edtFindDesc.Hint"), descHint));
    edtFindCode->setVisible(!codeField.isEmpty());
    edtFindDesc->setVisible(!descField.isEmpty());
    LayoutFindPanel();
}

void TfrmList::SetFindPlaceholders(const QString& code, const QString& desc)
{
    edtFindCode->setPlaceholderText(LanguageForm1->LanguageText(QStringLiteral("edtFindCode.Placeholder"), code));
    edtFindDesc->setPlaceholderText(LanguageForm1->LanguageText(QStringLiteral("edtFindDesc.Placeholder"), desc));
}

void TfrmList::edtFindCodeKeyPress(QChar& key)
{
    if (!FFindCodeField.isEmpty())
        FindAsYouType(edtFindCode, FFindCodeField, key);
}

void TfrmList::edtFindDescKeyPress(QChar& key)
{
    if (!FFindDescField.isEmpty())
        FindAsYouType(edtFindDesc, FFindDescField, key);
}

// ---------------------------------------------------------------- handlers

void TfrmList::btnEditClick()
{
    EditSelected(DBGrid);
}

void TfrmList::btnFilterClick() { SetFilterVisible(true); }
void TfrmList::btnFilterCloseClick() { SetFilterVisible(false); }
void TfrmList::NavFilterTopClose() { SetFilterVisible(false); }
void TfrmList::btnRefreshClick() { popRefreshClick(); }

void TfrmList::PopupMenuPopup()
{
    // The menu item takes the state of the button each time the menu opens, so a list that changes
    // just the button still gets a matching menu.
    popFilter->setEnabled(btnFilter->isEnabled());
}

void TfrmList::popColorClick()
{
    TColor color = DBGrid->RowColors().EvenRow;
    // The new colour shows after InvalidateGrid repaints the rows. FormDestroy later writes it to
    // the settings file as RowColor.
    if (ColorDialog1 && ColorDialog1(color)) {
        DBGrid->RowColors().EvenRow = color;
        DBGrid->InvalidateGrid();
    }
}

void TfrmList::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    // The base handler goes first and may use the key up by changing it, in which case this test
    // fails and the window stays open. The keypad flag is masked out, as it says where the key
    // sits and not that it was combined with another.
    if (key != Qt::Key_Escape || (shift & ~Qt::KeypadModifier) != Qt::NoModifier)
        return;
    if (DBGrid->EditorMode())
        return;
    // While a row is being edited or inserted, Esc belongs to the dataset: the key is passed on
    // unchanged and the window stays open. With the dataset in browse state, Esc closes the list.
    if (TDataSource* source = DBGrid->DataSource())
        if (TDataSet* ds = source->DataSet(); ds && ds->Active() && ds->State() != TDataSetState::dsBrowse)
            return;
    key = 0;
    Close();
}

void TfrmList::DBGridKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // The grid raises no character event for Enter: it is taken here as its key press.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !(shift & (Qt::ControlModifier | Qt::AltModifier))) {
        QChar ch(u'\r');
        DBGridKeyPress(sender, ch);
        // A cleared character means that the key press was used, and this is passed back by
        // setting the key to 0. Shift+Enter counts as Enter; Ctrl or Alt with Enter is left to the
        // grid.
        if (ch.isNull())
            key = 0;
        return;
    }
    // Ctrl+Delete is the usual key for deleting a row in a VCL grid. It is dropped here, so
    // deleting goes through the list's own command and its question.
    if (key == Qt::Key_Delete && (shift & ~Qt::KeypadModifier) == Qt::ControlModifier)
        key = 0;
}

void TfrmList::DBGridKeyPress(QObject* sender, QChar& key)
{
    (void)sender;
    if (key == QLatin1Char('\r')) {
        // A click from code does nothing on a disabled button, so Enter respects the state of
        // btnEdit. The key is cleared in either case.
        btnEdit->click();
        key = QChar();
    }
}

void TfrmList::DBGridTitleClick()
{
    DBGrid->InvalidateGrid();
}

bool TfrmList::eventFilter(QObject* watched, QEvent* event)
{
    if (auto* combo = qobject_cast<QComboBox*>(watched); combo && FFilterCombos.contains(combo)) {
        if (event->type() == QEvent::FocusOut) {
            // Only the focus moving to another control of the window checks the text: a message
            // box or another window taking the focus leaves it alone.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            // The match covers the whole text and ignores case. An empty box is checked too, so a
            // combo that may be left blank needs an empty item in its list.
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) &&
                combo->findText(combo->currentText(), Qt::MatchFixedString) < 0)
                RunGuarded([&] {
                    // The focus goes back before the exception, so the user is in the box again
                    // when the message comes up. RunGuarded keeps the exception out of Qt's event
                    // handling.
                    combo->setFocus(Qt::OtherFocusReason);
                    throw Exception(NvListFormText::CHOOSE_ITEM.Text());
                });
        } else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                // Enter takes the item typed, as a choice from the list would.
                const int index = combo->findText(combo->currentText(), Qt::MatchFixedString);
                if (index >= 0) {
                    combo->setCurrentIndex(index);
                    // Setting the index from code does not raise activated, which Qt sends for a
                    // choice made by the user. It is raised here, so that handlers of the filter
                    // run for typed text as well.
                    Q_EMIT combo->activated(index);
                }
            }
        }
    }
    if ((watched == edtFindCode || watched == edtFindDesc) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Escape &&
        static_cast<QKeyEvent*>(event)->key() != Qt::Key_Tab && static_cast<QKeyEvent*>(event)->key() != Qt::Key_Backtab) {
        // Esc is no text to find: it goes on to the window, which closes. Tab and Shift+Tab move
        // the focus, as in every other box.
        auto* keyEvent = static_cast<QKeyEvent*>(event);
        // Enter and Backspace are turned into the fixed characters 13 and 8 that FindAsYouType
        // tests for. Keys without text, such as the arrows, skip the search and reach the box as
        // usual, and so do combinations with Ctrl or Alt.
        QString text = keyEvent->text();
        if (keyEvent->key() == Qt::Key_Return || keyEvent->key() == Qt::Key_Enter)
            text = QStringLiteral("\r");
        else if (keyEvent->key() == Qt::Key_Backspace)
            text = QString(QChar(8));
        if (!text.isEmpty() && !(keyEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QChar key = text.at(0);
            bool ok = RunGuarded([&] {
                if (watched == edtFindCode)
                    edtFindCodeKeyPress(key);
                else
                    edtFindDescKeyPress(key);
            });
            // Returning true keeps the key from the box. This happens when the search refused or
            // used the key, and also when it failed with an exception, so the text does not run
            // ahead of the row found.
            if (!ok || key.isNull())
                return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}
