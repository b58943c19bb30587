/*
 * The code is the entry window for one RMA action: it builds the widgets by hand and keeps them in
 * step with a TdmRMA data module that holds the header and component lines. Typed header text is
 * marked in FDirty, handed to the module by TakeField, and read back by ShowAction, so the
 * module's header is what the screen returns to. Grid edits go through CellChanged and come back
 * through ShowLines. FFilling tells the handlers that the form itself is writing. Before saving,
 * printing or navigating, TakeFields and CommitGrid must both succeed, or pending input would be
 * left out.
 */
#include "sales/LanguageHints.h"
#include "sales/RMAForm.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityLookup.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ChoiceCellDelegate.h"
#include "sales/NumberValidator.h"
#include "sales/RMADM.h"
#include "sales/RMAText.h"
#include "sales/TemplateRows.h"
#include "ui/EntryButtons.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SaveKey.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;

namespace RMAFormImpl {
// One hook serves the whole process: the function-local static is built empty on first use and
// returned by reference, so SetPrintHook can assign to it and Print can test it.
std::function<void(int, int, bool)>& PrintHook()
{
    static std::function<void(int, int, bool)> hook;
    return hook;
}
} // namespace RMAFormImpl

// The hook replaces the document print in every form of this class, including ones already open.
// Its arguments are the template ID, the action ID and the preview flag. Passing an empty function
// brings the normal print back.
void TfrmRMAAction::SetPrintHook(std::function<void(int, int, bool)> hook)
{
    RMAFormImpl::PrintHook() = std::move(hook);
}

// The order of the stages matters. The module is created first because the callbacks, the cell
// delegate and the signal handlers below dereference it. The widgets come next, then the callbacks
// the module uses to reach them, and only then is the action opened, so that whatever the module
// reports while loading finds its target ready.
TfrmRMAAction::TfrmRMAAction(QWidget* owner, TIBDatabase* database, int userID, int actionActivityID)
    : TfrmActivity(owner, TOwnLayout{}), FDatabase(database)
{
    TDMPrerequisite p;
    p.Database = database;
    p.UserID = userID;
    p.ID = actionActivityID;
    FModule = std::make_unique<TdmRMA>(p);
    setObjectName(QStringLiteral("frmRMAAction"));
    setWindowTitle(RMAText::ACTION_CAPTION.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("tools-wizard"), QStyle::SP_DialogApplyButton));
    resize(900, 600);
    SetTabImageIndex(20);

    // These small factories give each widget an object name. The names are more than labels for
    // debugging: ApplyTemplateLayout and UpdateReplaceControls find widgets by them, so renaming
    // one here without changing the lookup breaks it.
    const auto label = [this](const char* name, const char* text, QWidget* parent = nullptr) {
        auto* l = new QLabel(QString::fromLatin1(text), parent ? parent : this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto edit = [this](const char* name, int width, QWidget* parent = nullptr) {
        auto* e = new QLineEdit(parent ? parent : this);
        e->setObjectName(QString::fromLatin1(name));
        e->setMaxLength(width);
        return e;
    };
    const auto combo = [this](const char* name, QWidget* parent = nullptr) {
        auto* c = new QComboBox(parent ? parent : this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    const auto tool = [this](const char* name, const char* icon, QStyle::StandardPixmap fallback, QWidget* parent = nullptr) {
        auto* b = new QToolButton(parent ? parent : this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    // A display-only field also loses its focus policy, so Tab passes over it and it can't hold
    // the cursor. ShowAction writes these fields without asking FDirty, since nobody can type in
    // them.
    const auto readOnly = [](QLineEdit* e) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };

    Previousbutton = tool("Previousbutton", "go-previous", QStyle::SP_ArrowBack);
    Previousbutton->setToolTip(QStringLiteral("Previous"));
    NextButton = tool("NextButton", "go-next", QStyle::SP_ArrowForward);
    NextButton->setToolTip(QStringLiteral("Next"));
    QLabel* lblTemplate = label("lblTemplate", "Template");
    cboTemplate = combo("cboTemplate");
    cboTemplate->setMinimumWidth(160);
    PriviewButton = NewPreviewButton(this, [this](bool onScreen) { Print(onScreen); }).Button;

    QLabel* lblActivityNo = label("lblActivityNo", "Action No.");
    edtActivityNo = edit("edtActivityNo", 30);
    // The edit is the validator's parent, so Qt deletes the validator together with the field.
    edtActivityNo->setValidator(new TDocumentNumberValidator(edtActivityNo));
    QLabel* lblEntryDate = label("lblEntryDate", "Entry Date");
    edtRMADate = new TDateEdit(this);
    edtRMADate->setObjectName(QStringLiteral("edtRMADate"));
    QLabel* lblRMANo = label("lblRMANo", "RMA No");
    cboRMANo = combo("cboRMANo");
    cboRMANo->setMaxVisibleItems(15);
    cboRMANo->setMinimumWidth(200);
    QLabel* lblTechnician = label("lblTechnician", "Technician");
    edtTechnician = edit("edtTechnician", 80);

    QLabel* lblClaimItemNo = label("lblClaimItemNo", "Item No");
    edtClaimItemNo = readOnly(edit("edtClaimItemNo", 30));
    QLabel* lblClaimItemDescription = label("lblClaimItemDescription", "Item Description");
    edtClaimItemDescription = readOnly(edit("edtClaimItemDescription", 240));
    QLabel* lblClaimSN = label("lblClaimSN", "Serial Number");
    edtClaimSN = readOnly(edit("edtClaimSN", 50));
    QLabel* lblAction = label("lblAction", "Action");
    cbActionType = combo("cbActionType");

    grpReplace = new QGroupBox(QStringLiteral("Replaced Item with :"), this);
    grpReplace->setObjectName(QStringLiteral("grpReplace"));
    QLabel* lblReplaceItemNo = label("lblReplaceItemNo", "Item No.", grpReplace);
    edtItemNo = edit("edtItemNo", 30, grpReplace);
    btnReplace_Item = tool("btnReplace_Item", "edit-find", QStyle::SP_FileDialogContentsView, grpReplace);
    btnReplace_Item->setToolTip(QStringLiteral("Search Item"));
    QLabel* lblReplaceDescription = label("lblReplaceDescription", "Item Description", grpReplace);
    edtReplaceDescription = readOnly(edit("edtReplaceDescription", 240, grpReplace));
    QLabel* lblSN = label("lblSN", "Serial Number", grpReplace);
    edtSN = edit("edtSN", 50, grpReplace);
    QLabel* lblStockWH = label("lblStockWH", "Stock Warehouse", grpReplace);
    cbReplaceStokWH = combo("cbReplaceStokWH", grpReplace);
    QLabel* lblScrapWH = label("lblScrapWH", "Scrap Warehouse", grpReplace);
    cbReplaceScrapWH = combo("cbReplaceScrapWH", grpReplace);
    auto* replace = new QGridLayout(grpReplace);
    replace->addWidget(lblReplaceItemNo, 0, 0);
    auto* replaceItem = new QHBoxLayout;
    replaceItem->addWidget(edtItemNo, 1);
    replaceItem->addWidget(btnReplace_Item);
    replace->addLayout(replaceItem, 0, 1);
    replace->addWidget(lblReplaceDescription, 0, 2);
    replace->addWidget(edtReplaceDescription, 0, 3);
    replace->addWidget(lblSN, 1, 0);
    replace->addWidget(edtSN, 1, 1);
    replace->addWidget(lblStockWH, 2, 0);
    replace->addWidget(cbReplaceStokWH, 2, 1);
    replace->addWidget(lblScrapWH, 2, 2);
    replace->addWidget(cbReplaceScrapWH, 2, 3);
    replace->setColumnStretch(1, 1);
    replace->setColumnStretch(3, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheet1"));
    NvDBGrid1 = new QTableWidget(1, ColCount, page);
    NvDBGrid1->setObjectName(QStringLiteral("NvDBGrid1"));
    NvDBGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                               QAbstractItemView::EditKeyPressed);
    NvDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    NvDBGrid1->horizontalHeader()->setSectionResizeMode(ColDescription, QHeaderView::Stretch);
    NvDBGrid1->setColumnWidth(ColItem, 120);
    NvDBGrid1->setColumnWidth(ColQuantity, 100);
    NvDBGrid1->setColumnWidth(ColUnit, 70);
    NvDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    // The first callback decides per cell whether a choice list is offered: nullopt means an
    // ordinary editor, a list means a choice. The second one adjusts the line editor, here
    // limiting item numbers to the same 30 characters as the replacement item field.
    NvDBGrid1->setItemDelegate(new TChoiceCellDelegate(
        NvDBGrid1,
        [this](int row, int column) -> std::optional<QStringList> {
            // The last grid row is the blank entry row and has no component behind it. With 3
            // components the valid rows are 0 to 2, so row 3 must be turned away before the module
            // is asked for its units.
            if (column != ColUnit || row >= FModule->ComponentCount())
                return std::nullopt;
            QStringList units;
            // If the units can't be read, the list stays empty and the cell still counts as a
            // choice cell, so free text is not offered instead.
            RunGuarded([&] { units = FModule->FillComponentUnits(row); });
            return units;
        },
        [](QLineEdit* line, int column) {
            if (column == ColItem)
                line->setMaxLength(30);
        }));
    // The filter sits on the grid itself, so eventFilter sees its keys before the table can react
    // to them by opening an editor.
    NvDBGrid1->installEventFilter(this);
    (new QVBoxLayout(page))->addWidget(NvDBGrid1);
    PageControl1->addTab(page, QStringLiteral("Components/Service used :"));
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    popNew = PopupMenu1->addAction(ThemeIcon(QStringLiteral("list-add"), QStyle::SP_FileIcon), QStringLiteral("New"));
    popNew->setObjectName(QStringLiteral("popNew"));
    popNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    popDelete = PopupMenu1->addAction(ThemeIcon(QStringLiteral("list-remove"), QStyle::SP_TrashIcon), QStringLiteral("Delete"));
    popDelete->setObjectName(QStringLiteral("popDelete"));
    popDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));

    const TEntryButtons entry = NewEntryButtons(this);
    btnSave = entry.Save;
    btnNew = entry.New;
    btnClose = entry.Close;
    SetEntryButtons({btnSave, btnNew, btnClose, Previousbutton, NextButton, PriviewButton});
    FRefusalKeepsOpen = true;

    auto* toolbar = new QHBoxLayout;
    toolbar->addWidget(Previousbutton);
    toolbar->addWidget(NextButton);
    toolbar->addStretch(1);
    toolbar->addWidget(lblTemplate);
    toolbar->addWidget(cboTemplate);
    toolbar->addWidget(PriviewButton);
    auto* top = new QGridLayout;
    top->addWidget(lblActivityNo, 0, 0);
    top->addWidget(edtActivityNo, 0, 1);
    top->addWidget(lblEntryDate, 0, 2);
    top->addWidget(edtRMADate, 0, 3);
    top->addWidget(lblRMANo, 1, 0);
    top->addWidget(cboRMANo, 1, 1);
    top->addWidget(lblTechnician, 1, 2);
    top->addWidget(edtTechnician, 1, 3);
    top->addWidget(lblClaimItemNo, 2, 0);
    top->addWidget(edtClaimItemNo, 2, 1);
    top->addWidget(lblClaimItemDescription, 2, 2);
    top->addWidget(edtClaimItemDescription, 2, 3);
    top->addWidget(lblClaimSN, 3, 0);
    top->addWidget(edtClaimSN, 3, 1);
    top->addWidget(lblAction, 3, 2);
    top->addWidget(cbActionType, 3, 3);
    top->setColumnStretch(1, 1);
    top->setColumnStretch(3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnNew);
    buttons->addWidget(btnClose);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(top);
    main->addWidget(grpReplace);
    main->addWidget(PageControl1, 1);
    main->addLayout(buttons);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    TdmRMA& dm = *FModule;
    // The number comes from the module here, so it replaces whatever was typed. Dropping the dirty
    // mark matters as much as setting the text: with the mark left on, later ShowAction calls
    // would refuse to update the field.
    dm.OnSetRMANo = [this](const QString& number) {
        const QSignalBlocker b(edtActivityNo);
        edtActivityNo->setText(number);
        FDirty.remove(edtActivityNo);
    };
    // The module reads the number straight from the edit when it needs it. That is why TakeField
    // never writes the number into the header and leaves its dirty mark standing.
    dm.OnGetRMANo = [this] { return edtActivityNo->text(); };
    // An empty number stands for an action not yet numbered and gets the caption for a new one.
    // Otherwise the number is appended to the translated caption after a space.
    dm.OnSetCaptionForm = [this](QObject*, const QString& number) {
        setWindowTitle(number.isEmpty()
                           ? LanguageForm1->LanguageText(QStringLiteral("NewCaption"), RMAText::NEW_ACTION.Text())
                           : LanguageForm1->LanguageText(QStringLiteral("Caption"), RMAText::ACTION_CAPTION.Text()) +
                                 QLatin1Char(' ') + number);
    };
    dm.OnSetFocusWarehouse = [this] {
        if (cbReplaceStokWH->isEnabled())
            cbReplaceStokWH->setFocus();
    };
    dm.OnSetFocusBinWarehouse = [this] {
        if (cbReplaceScrapWH->isEnabled())
            cbReplaceScrapWH->setFocus();
    };
    dm.OnConfirmDeleteItem = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes;
    };
    dm.OnFocusActivityNo = [this] { edtActivityNo->setFocus(); };
    dm.OnSetFocusRMANo = [this] {
        if (cboRMANo->isEnabled() && cboRMANo->isVisible())
            cboRMANo->setFocus();
    };
    // Without a current cell currentRow() is -1, and max turns that into row 0. The grid has at
    // least the blank entry row, so row 0 exists.
    dm.OnSetFocusGrid = [this] {
        NvDBGrid1->setFocus();
        NvDBGrid1->setCurrentCell(std::max(0, NvDBGrid1->currentRow()), ColItem);
    };
    dm.OnSetFocusQuantityCompUsed = [this] {
        NvDBGrid1->setFocus();
        NvDBGrid1->setCurrentCell(std::max(0, NvDBGrid1->currentRow()), ColQuantity);
    };
    dm.OnSetFocusItemNoReplace = [this] {
        if (edtItemNo->isEnabled())
            edtItemNo->setFocus();
    };
    dm.OnNotifyActionChange = [this] { UpdateReplaceControls(); };
    dm.OnNotifyRMAIDChange = [this] { cbActionType->setEnabled(FModule->Header().RMAID > 0); };
    // A serial number needs both conditions: the module allows it and the action type is a
    // replacement. The label is captured directly because it has no member of its own.
    dm.OnEnabledSerialNumber = [this, lblSN](bool enabled) {
        const bool replaced = FModule->Header().ActionType == TdmRMA::atReplaced;
        edtSN->setEnabled(enabled && replaced);
        lblSN->setEnabled(enabled && replaced);
    };
    dm.OnLayoutTemplate = [this] { ApplyTemplateLayout(); };
    // ShowAction fills the lookups itself while FFilling is set. A change reported during that
    // time is skipped, so the lists aren't refilled in the middle of a fill.
    dm.OnLookupsChanged = [this] {
        if (!FFilling)
            FillLookups();
    };

    // Esc in the number gives back the number the action has.
    RestoreOnEscape(edtActivityNo, [this] {
        edtActivityNo->setText(FModule->OpenedNumber());
        FDirty.remove(edtActivityNo);
        return true;
    });
    // The signal textEdited fires for typing but not for setText, so values written by ShowAction
    // don't mark a field as dirty. Code that sets a text on the clerk's behalf has to insert the
    // mark itself, as SearchReplacementItem does. The cast requires each entry in this list to be
    // a QLineEdit.
    for (QWidget* w : std::initializer_list<QWidget*>{edtActivityNo, edtRMADate, edtTechnician, edtItemNo, edtSN}) {
        w->installEventFilter(this);
        connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this, [this, w] { FDirty.insert(w); });
    }
    // A date change reported by the control itself need not come with textEdited. The mark is
    // therefore set here, and must be set before TakeField, which ignores fields without one.
    edtRMADate->OnDateChanged = [this] {
        FDirty.insert(edtRMADate);
        TakeField(edtRMADate);
    };
    // The signal activated comes only from a choice by the user, so filling the list in code
    // doesn't reach the module. ShowAction runs even after a refusal: it selects the entry from
    // the header again, which puts a refused choice back. The four combo boxes below follow the
    // same pattern.
    connect(cboRMANo, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetRMAID(cboRMANo->itemData(index).toInt()); });
        ShowAction();
    });
    connect(cbActionType, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetActionType(cbActionType->itemData(index).toInt()); });
        ShowAction();
    });
    connect(cbReplaceStokWH, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetStockWHID(cbReplaceStokWH->itemData(index).toInt()); });
        ShowAction();
    });
    connect(cbReplaceScrapWH, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetScrapWHID(cbReplaceScrapWH->itemData(index).toInt()); });
        ShowAction();
    });
    connect(cboTemplate, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        RunGuarded([&] { FModule->SetTemplateID(cboTemplate->itemData(index).toInt()); });
        ShowAction();
    });
    connect(btnReplace_Item, &QToolButton::clicked, this, [this] { SearchReplacementItem(); });
    connect(NvDBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { CellChanged(r, c); });
    // Leaving a line posts it. Moves made while FFilling is set are the form's own repainting, and
    // the blank entry row or a line without an item number has nothing to post. A refusal doesn't
    // stop the move; it is counted in FRefusals.
    connect(NvDBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        FModule->SetCurrentComponent(row);
        // A line left for another one passes its checks.
        if (!FFilling && previousRow >= 0 && previousRow != row && previousRow < FModule->ComponentCount() &&
            !FModule->Component(previousRow).ItemNo.isEmpty())
            if (!RunGuarded([&] { FModule->PostComponent(previousRow); }))
                ++FRefusals;
        UpdateLineCaption();
    });
    connect(NvDBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColItem)
            SearchComponentItem();
    });
    connect(NvDBGrid1, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        const int row = NvDBGrid1->currentRow();
        // Delete is offered only on a row with a component behind it. The blank entry row is one
        // past the last component, and -1 means no current row.
        popDelete->setEnabled(row >= 0 && row < FModule->ComponentCount());
        PopupMenu1->popup(NvDBGrid1->viewport()->mapToGlobal(at));
    });
    connect(popNew, &QAction::triggered, this, [this] { NewLine(); });
    connect(popDelete, &QAction::triggered, this, [this] { DeleteLine(); });
    // Adding the actions to the form as well as to the menu lets their shortcuts work while the
    // menu is closed.
    addAction(popNew);
    addAction(popDelete);
    connect(btnSave, &QPushButton::clicked, this, [this] { RunEntryAction([this] { Save(); }); });
    // New, Next and Previous differ only in the module method they call, passed as a member
    // pointer. Pending input is taken first, and a refused field or line stops the move. When the
    // module call fails, FDirty is kept, so ShowAction leaves the typed number on screen instead
    // of overwriting it.
    const auto navigate = [this](void (TdmRMA::*op)(bool)) {
        RunEntryAction([this, op] {
            if (!TakeFields() || !CommitGrid())
                return;
            if (RunGuarded([&] { (FModule.get()->*op)(true); }))
                FDirty.clear();
            ShowAction();
            edtActivityNo->setFocus();
        });
    };
    connect(btnNew, &QPushButton::clicked, this, [navigate] { navigate(&TdmRMA::SaveAndNew); });
    connect(NextButton, &QToolButton::clicked, this, [navigate] { navigate(&TdmRMA::SaveAndNext); });
    connect(Previousbutton, &QToolButton::clicked, this, [navigate] { navigate(&TdmRMA::SaveAndPrevious); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });

    // The translation has to be loaded before the column captions are asked for. The header items
    // created here must in turn exist before ApplyTemplateLayout runs, because it writes captions
    // into them.
    LanguageForm1->LoadLanguage();
    TranslateHints(this, LanguageForm1);
    NvDBGrid1->setHorizontalHeaderLabels(
        {LanguageForm1->LanguageText(QStringLiteral("NvDBGrid1.ITEMNO"), QStringLiteral("Item No")),
         LanguageForm1->LanguageText(QStringLiteral("NvDBGrid1.ITEMDESCRIPTION"), QStringLiteral("Item Description")),
         LanguageForm1->LanguageText(QStringLiteral("NvDBGrid1.QUANTITY"), QStringLiteral("Quantity")),
         LanguageForm1->LanguageText(QStringLiteral("NvDBGrid1.UNIT"), QStringLiteral("Unit"))});
    // The lookups are read before the action is opened, and ShowAction follows both, so the combo
    // boxes have their rows when the header's IDs are searched in them.
    dm.SetupDataSets();
    dm.RefreshLookups();
    dm.OpenAction(actionActivityID);
    ShowAction();
    ApplyTemplateLayout();
    AfterConstruction();
}

TfrmRMAAction::~TfrmRMAAction()
{
    // Members such as FModule are destroyed before QWidget deletes the child widgets. Blocking the
    // grid's signals keeps its handlers, which use FModule, from running during that teardown.
    NvDBGrid1->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// The format groups thousands and shows up to four decimals, leaving out trailing zeros. With a
// comma as thousands separator and a point as decimal separator, 1234.5 becomes 1,234.5 and 2
// becomes 2.
QString TfrmRMAAction::Quantity(Currency v) const
{
    return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble());
}

// Text that is not a number throws with the translated field name. CellChanged calls this inside
// RunGuarded, so the exception turns into a counted refusal and the stored quantity stays as it
// was.
Currency TfrmRMAAction::ParseQuantity(const QString& text) const
{
    Currency v;
    if (!TryParseTypedNumber(text, v))
        throw Exception(Format(MSG_ERROR_INVALID.Text(), {STR_QUANTITY.Text()}));
    return v;
}

// Rebuilds the combo boxes from the module's lists and selects the header's values. Signals are
// blocked because clearing and refilling moves the current index several times.
void TfrmRMAAction::FillLookups()
{
    const TRMAActionHeader& h = FModule->Header();
    // The warehouses' empty entry names none (-1): warehouse 0 is the one a company is made with.
    const auto fill = [](QComboBox* c, const std::vector<TRMAChoice>& rows, int current, bool empty) {
        const QSignalBlocker b(c);
        c->clear();
        if (empty)
            c->addItem(QString(), -1);
        for (const TRMAChoice& r : rows)
            c->addItem(r.Name, r.ID);
        // When the header's value isn't in the list, findData returns -1 and the box shows no
        // selection.
        c->setCurrentIndex(c->findData(current));
    };
    fill(cboTemplate, FModule->Templates(), h.TemplateID, false);
    fill(cbActionType, FModule->ActionTypes(), h.ActionType, false);
    fill(cbReplaceStokWH, FModule->Warehouses(), h.StockWHID, true);
    fill(cbReplaceScrapWH, FModule->Warehouses(), h.ScrapWHID, true);
    const QSignalBlocker b(cboRMANo);
    cboRMANo->clear();
    cboRMANo->addItem(QString(), 0);
    for (const TRMAOpenClaim& c : FModule->OpenClaims())
        cboRMANo->addItem(c.RMANo + QStringLiteral("  ") +
                              (c.RMADate.Value() > 0 ? FormatDateTime(FormatSettings().ShortDateFormat, c.RMADate) : QString()),
                          c.RMAID);
    // The claim list starts with an empty entry whose ID is 0. A header whose claim isn't among
    // the open ones gives -1 from findData, and max turns that into index 0, so the box shows the
    // empty entry.
    cboRMANo->setCurrentIndex(std::max(0, cboRMANo->findData(h.RMAID)));
}

// Brings the whole form in line with the module. It can be called at any time, including after a
// refusal, because fields still marked in FDirty keep their typed text. FFilling is cleared before
// ShowLines, which sets and restores it for itself.
void TfrmRMAAction::ShowAction()
{
    FFilling = true;
    const TRMAActionHeader& h = FModule->Header();
    FillLookups();
    const auto show = [this](QLineEdit* e, const QString& text) {
        // Equal text is not written again, since setText would move the cursor to the end and drop
        // the selection.
        if (!FDirty.contains(e) && e->text() != text)
            e->setText(text);
    };
    // While an action is being inserted, the number shown comes from OpenedNumber instead of the
    // header.
    show(edtActivityNo, FModule->State() == TdmRMA::TState::Insert ? FModule->OpenedNumber() : h.ActivityNo);
    if (!FDirty.contains(edtRMADate))
        edtRMADate->SetDate(h.EntryDate);
    show(edtTechnician, h.Technician);
    edtClaimItemNo->setText(h.ItemNo);
    edtClaimItemDescription->setText(h.ItemDescription);
    edtClaimSN->setText(h.ClaimSN);
    show(edtItemNo, h.ItemNoReplace);
    edtReplaceDescription->setText(h.ItemDescriptionReplace);
    show(edtSN, h.SerialNumber);
    cbActionType->setEnabled(h.RMAID > 0);
    UpdateReplaceControls();
    FFilling = false;
    ShowLines();
}

// Rebuilds every row from the module and adds one blank row for entry, so 3 components give 4
// rows. The items are replaced, not updated, so no pointer to a grid item may be kept across this
// call.
void TfrmRMAAction::ShowLines()
{
    // The earlier value is restored at the end instead of plain false, so a caller that is itself
    // filling stays protected.
    const bool filling = FFilling;
    FFilling = true;
    const int row = NvDBGrid1->currentRow(), column = NvDBGrid1->currentColumn();
    NvDBGrid1->setRowCount(FModule->ComponentCount() + 1);
    for (int r = 0; r <= FModule->ComponentCount(); ++r) {
        const bool filled = r < FModule->ComponentCount();
        const TRMAComponent c = filled ? FModule->Component(r) : TRMAComponent();
        const QString texts[ColCount] = {c.ItemNo, c.ItemDescription, filled ? Quantity(c.Quantity) : QString(), c.Unit};
        for (int col = 0; col < ColCount; ++col) {
            auto* item = new QTableWidgetItem(texts[col]);
            if (col == ColDescription)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (col == ColQuantity)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            NvDBGrid1->setItem(r, col, item);
        }
    }
    // Restoring the current cell keeps the clerk's place after a repaint. After a deletion the old
    // row may be past the end, and then it is left alone.
    if (row >= 0 && row < NvDBGrid1->rowCount())
        NvDBGrid1->setCurrentCell(row, std::max(0, column));
    FFilling = filling;
    UpdateLineCaption();
}

void TfrmRMAAction::UpdateLineCaption()
{
    const int count = FModule->ComponentCount();
    // The position is kept between 0 and the number of components. With 3 components, row 1 counts
    // as 2, the blank row 3 gives min(4, 3) = 3, and no current row gives 0.
    ShowLineCounter(PageControl1, 0, std::max(std::min(NvDBGrid1->currentRow() + 1, count), 0), count,
                    LanguageForm1->LanguageText(QStringLiteral("Items"), QStringLiteral("Items")));
}

// Works from broad to narrow: first everything in the group follows the action type, then the
// serial number is limited further. Reversing the two would let the loop switch the serial field
// on again for an item without serial numbers.
void TfrmRMAAction::UpdateReplaceControls()
{
    const TRMAActionHeader& h = FModule->Header();
    const bool replaced = h.ActionType == TdmRMA::atReplaced;
    for (QWidget* w : grpReplace->findChildren<QWidget*>())
        w->setEnabled(replaced);
    grpReplace->setEnabled(replaced);
    // The module is asked only for a replacement. If the question fails, the value stays false and
    // the serial number stays closed.
    bool managesSN = false;
    if (replaced)
        RunGuarded([&] { managesSN = FModule->ReplacementManagesSN(); });
    edtSN->setEnabled(replaced && managesSN);
    grpReplace->findChild<QLabel*>(QStringLiteral("lblSN"))->setEnabled(replaced && managesSN);
}

// Hands one edited field to the module and returns false if it was refused. A field without a
// dirty mark counts as taken, so repeated calls, such as Tab followed by the queued focus-out, do
// no harm. FTaking stops the module's callbacks or a focus change from starting a second take
// inside the first.
bool TfrmRMAAction::TakeField(QWidget* field)
{
    if (FFilling || FTaking || !FDirty.contains(field))
        return true;
    const TRMAActionHeader& h = FModule->Header();
    bool ok = true;
    FTaking = true;
    if (field == edtActivityNo) {
        // Single quotes are removed from the number, and the field is rewritten only if there were
        // any, so AB'12 becomes AB12.
        QString t = edtActivityNo->text();
        t.remove(QLatin1Char('\''));
        if (t != edtActivityNo->text())
            edtActivityNo->setText(t);
        // A changed number only puts the module into editing; the number itself is fetched later
        // through OnGetRMANo. If the action is already being changed, nothing more is needed.
        if (t != FModule->OpenedNumber() && !FModule->IsChanging())
            ok = RunGuarded([&] { FModule->EditActionHeader(); });
    } else if (field == edtRMADate) {
        ok = RunGuarded([&] {
            edtRMADate->CheckValidDate();
            // An emptied date counts as the stored one, so nothing is set and ShowAction writes
            // the old date back.
            const TDateTime d = edtRMADate->IsEmpty() ? h.EntryDate : edtRMADate->Date();
            if (d != h.EntryDate)
                FModule->SetEntryDate(d);
        });
    } else if (field == edtTechnician) {
        if (edtTechnician->text() != h.Technician)
            ok = RunGuarded([&] { FModule->SetTechnician(edtTechnician->text()); });
    } else if (field == edtItemNo) {
        if (edtItemNo->text().trimmed() != h.ItemNoReplace)
            ok = RunGuarded([&] { FModule->SetItemNoReplace(edtItemNo->text()); });
    } else if (field == edtSN) {
        if (edtSN->text().trimmed() != h.SerialNumber)
            ok = RunGuarded([&] { FModule->SetSerialNumber(edtSN->text()); });
    }
    FTaking = false;
    // The mark is dropped even after a refusal, so ShowAction replaces the refused text with the
    // module's value. The action number keeps its mark, because the header doesn't have the typed
    // number yet and ShowAction would wipe it out.
    if (field != edtActivityNo)
        FDirty.remove(field);
    ShowAction();
    return ok;
}

// The field with the focus goes first, since its focus-out has not happened yet and its text may
// still be pending. The rest follow in list order, and the first refusal ends the run with the
// later fields untouched.
bool TfrmRMAAction::TakeFields()
{
    QWidget* focused = QApplication::focusWidget();
    const std::vector<QWidget*> fields{edtActivityNo, edtRMADate, edtTechnician, edtItemNo, edtSN};
    if (focused && std::find(fields.begin(), fields.end(), focused) != fields.end() && !TakeField(focused))
        return false;
    for (QWidget* f : fields)
        if (f != focused && !TakeField(f))
            return false;
    return true;
}

bool TfrmRMAAction::CommitGrid()
{
    // Taking the focus from an open editor makes it commit, which runs CellChanged before setFocus
    // returns. That handler has no return value to pass back, so a refusal shows only as a higher
    // FRefusals count.
    const int refusals = FRefusals;
    // The open cell editor hands over what it shows, as on leaving the cell.
    if (QWidget* editor = NvDBGrid1->focusWidget(); editor && editor != NvDBGrid1 && NvDBGrid1->isAncestorOf(editor))
        NvDBGrid1->setFocus();
    return FRefusals == refusals;
}

// Passes one edited cell to the module. A return inside the guarded lambda leaves only the lambda,
// so the repaint queued at the end still runs and shows what the module actually holds.
void TfrmRMAAction::CellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = NvDBGrid1->item(row, column) ? NvDBGrid1->item(row, column)->text() : QString();
    bool ok = RunGuarded([&] {
        // An item number that no item has opens the item search with what was typed, when the
        // workstation asks for it.
        const QString typed = text.trimmed();
        // The check is limited to a number that really changed: retyping the number a line already
        // has opens nothing. Without a chosen claim there are no lines to add, so the search is
        // skipped as well.
        if (column == ColItem && !typed.isEmpty() && FModule->Header().RMAID > 0 &&
            (row >= FModule->ComponentCount() || typed != FModule->Component(row).ItemNo) &&
            TPreferenceData::GetAutoShowSearchForm()) {
            TIBSQL& q = FModule->Statement();
            // The statement belongs to the module and is shared, so it is closed as soon as the
            // answer is known.
            const bool known = SelectItemByNo(q, typed);
            q.Close();
            if (!known) {
                // The search is modal, so it is queued to open after this handler and the cell
                // editor have finished. The typed text is captured by value and doesn't depend on
                // what the cell shows by then.
                QMetaObject::invokeMethod(this, [this, typed] { SearchComponentItem(typed); }, Qt::QueuedConnection);
                return;
            }
        }
        // On the blank row only an item number starts a new component. A quantity or unit typed
        // there has no line to go to and disappears with the repaint.
        if (row >= FModule->ComponentCount()) {
            if (column != ColItem || text.trimmed().isEmpty())
                return;
            if (FModule->Header().RMAID <= 0)
                return;
            // The component must exist before its item number can be set. If the number is
            // refused, the new component is removed again and the exception passed on, so no empty
            // line stays behind.
            const int i = FModule->AppendComponent();
            try {
                FModule->SetComponentItemNo(i, text);
            } catch (...) {
                FModule->DeleteComponent(i);
                throw;
            }
            return;
        }
        auto* m = FModule.get();
        TCellFields([this](const QString& t) { return ParseQuantity(t); })
            .Text(ColItem, [m](int l, const QString& t) { m->SetComponentItemNo(l, t); })
            .Amount(ColQuantity, [m](int l, Currency v) { m->SetComponentQuantity(l, v); })
            .Trimmed(ColUnit, [m](int l, const QString& t) { m->SetComponentUnit(l, t); })
            .Take(row, column, text);
    });
    if (!ok)
        ++FRefusals;
    // ShowLines deletes and recreates the grid items, including the one whose change is being
    // signalled now. Queuing it lets the table finish with that item first.
    QMetaObject::invokeMethod(this, [this] { ShowLines(); }, Qt::QueuedConnection);
}

// The open editor and the current line must both pass before a new line begins. ShowLines then
// makes sure the blank row exists, and its index equals the component count. The component itself
// is created only when an item number arrives.
void TfrmRMAAction::NewLine()
{
    if (!CommitGrid())
        return;
    const int row = NvDBGrid1->currentRow();
    if (row >= 0 && row < FModule->ComponentCount() && !RunGuarded([&] { FModule->PostComponent(row); }))
        return;
    ShowLines();
    NvDBGrid1->setFocus();
    NvDBGrid1->setCurrentCell(FModule->ComponentCount(), ColItem);
    SearchComponentItem();
}

void TfrmRMAAction::DeleteLine()
{
    const int row = NvDBGrid1->currentRow();
    if (row < 0 || row >= FModule->ComponentCount())
        return;
    RunGuarded([&] { FModule->DeleteComponent(row); });
    ShowLines();
}

// Only one item search may be open, and a line needs a chosen claim. The search starts from the
// typed text if there is any, otherwise from the current line's item number, otherwise without a
// start value.
void TfrmRMAAction::SearchComponentItem(const QString& typed)
{
    if (IsItemSearchOpen() || FModule->Header().RMAID <= 0)
        return;
    QString chosen;
    RunGuarded([&] {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase, FModule->WorkTransaction());
        search.AllowNewItem(&FNewItemBuffer);
        search.CallerHandle = Handle();
        search.OpenItems();
        const int row = NvDBGrid1->currentRow();
        const QString start = !typed.isEmpty() ? typed
                              : row >= 0 && row < FModule->ComponentCount() ? FModule->Component(row).ItemNo
                                                                              : QString();
        if (!start.isEmpty())
            search.StartSearch(start);
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    if (chosen.isEmpty())
        return;
    const int row = std::max(0, NvDBGrid1->currentRow());
    // The chosen number is written into the cell as if it had been typed, so CellChanged does the
    // work for both an existing line and the blank row. FFilling has to be false for that, or the
    // change would be ignored.
    FFilling = false;
    NvDBGrid1->item(row, ColItem)->setText(chosen);
    NvDBGrid1->setCurrentCell(row, ColQuantity);
}

void TfrmRMAAction::SearchReplacementItem()
{
    if (IsItemSearchOpen())
        return;
    QString chosen;
    RunGuarded([&] {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        // The item list is narrowed by adding a condition to the third of the default lines, so
        // that list must keep at least three entries and this one must remain open to a further
        // "and".
        search.SetWhereLine(TfrmItemSearch::DefaultItemLines().at(2) + QStringLiteral(" and ItemType = 0"));
        search.Bind(FDatabase, FModule->WorkTransaction());
        search.AllowNewItem(&FNewItemBuffer);
        search.CallerHandle = Handle();
        search.OpenItems();
        if (!FModule->Header().ItemNoReplace.isEmpty())
            search.StartSearch(FModule->Header().ItemNoReplace);
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    if (chosen.isEmpty())
        return;
    edtItemNo->setText(chosen);
    // Setting the text in code doesn't emit textEdited. Without this mark TakeField would treat
    // the field as unchanged and the chosen item would never reach the module.
    FDirty.insert(edtItemNo);
    TakeField(edtItemNo);
}

// Applies the selected template to captions and grid columns. Without a template ID the current
// layout stays. It runs after the form is built and again whenever the module calls
// OnLayoutTemplate.
void TfrmRMAAction::ApplyTemplateLayout()
{
    const int templateID = FModule->Header().TemplateID;
    if (templateID <= 0)
        return;
    TTemplateRows rows;
    RunGuarded([&] { rows.Load(FDatabase, templateID); });
    const struct {
        int Seq;
        const char* Label;
    } labels[] = {{1, "lblActivityNo"},     {2, "lblEntryDate"},       {3, "lblRMANo"},
                  {4, "lblTechnician"},     {5, "lblAction"},          {6, "lblClaimItemNo"},
                  {7, "lblClaimItemDescription"}, {8, "lblClaimSN"},  {10, "lblReplaceItemNo"},
                  {11, "lblReplaceDescription"}, {12, "lblSN"},        {13, "lblStockWH"},
                  {14, "lblScrapWH"}};
    // Each label is paired with its sequence number in the template and found by object name. The
    // search also reaches the labels inside the replacement group.
    for (const auto& l : labels)
        ApplyTemplateParts(rows.Rows(), {{0, l.Seq, findChild<QWidget*>(QString::fromLatin1(l.Label)), {}, false}});
    // The component grid's columns: captions, shown or not, and their places.
    QHeaderView* h = NvDBGrid1->horizontalHeader();
    for (int c = 0; c < ColCount; ++c) {
        // Template columns count from 1 and grid columns from 0, so column 0 takes row 1 of group
        // 2. A column without a template row keeps its caption, visibility and place.
        const TTemplateRow* r = rows.Find(2, c + 1);
        if (!r)
            continue;
        if (!r->Caption.isEmpty())
            NvDBGrid1->horizontalHeaderItem(c)->setText(r->Caption);
        NvDBGrid1->setColumnHidden(c, !r->Visible);
        // Moving a section changes only where it is drawn; ColItem and the other column numbers
        // stay valid. The source must be the current visual index, because earlier moves may have
        // shifted it. With four columns an order of 9 is limited to 3.
        if (r->HasOrder && r->Order >= 0)
            h->moveSection(h->visualIndex(c), std::clamp(r->Order, 0, ColCount - 1));
    }
}

// SaveAndReload has no RunGuarded around it, so a failed save throws out of the lambda and the
// printing below is never reached. The header is read after the reload, so the ID passed on is the
// stored one.
void TfrmRMAAction::Print(bool preview)
{
    RunEntryAction([&] {
        if (!TakeFields() || !CommitGrid())
            return;
        // The action is stored before it is printed; one that cannot be saved is not printed.
        FModule->SaveAndReload(true);
        FDirty.clear();
        ShowAction();
        const TRMAActionHeader& h = FModule->Header();
        if (RMAFormImpl::PrintHook()) {
            RMAFormImpl::PrintHook()(h.TemplateID, h.ActionActivityID, preview);
            return;
        }
        TDocumentPrint print;
        print.TemplateID = h.TemplateID;
        print.KeyVariable = QStringLiteral("ACTIONACTIVITYID");
        print.KeyValue = h.ActionActivityID;
        print.Caption = windowTitle();
        print.Preview = preview;
        PrintInventoryDocument(FDatabase, nullptr, print);
    });
}

// Returns true only when the pending input was accepted and the module has saved. After a failed
// save the dirty marks remain, so the typed action number is still there for another try.
bool TfrmRMAAction::Save()
{
    if (!TakeFields() || !CommitGrid())
        return false;
    const bool ok = RunGuarded([&] { FModule->SaveData(true); });
    if (ok)
        FDirty.clear();
    ShowAction();
    return ok;
}

void TfrmRMAAction::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    edtActivityNo->setFocus();
}

// Changes count as unsaved work only once a claim is chosen. An action with RMAID 0 reports none,
// even if other fields were edited.
bool TfrmRMAAction::HasUnsavedWork()
{
    return FModule->IsChanging() && FModule->Header().RMAID > 0;
}

// Handles the keys and focus changes of the grid and the five header edits. The order matters: the
// save key is tried first, then the grid's keys, then the number field's, and last the Tab and
// Enter handling shared by the edits.
bool TfrmRMAAction::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::FocusOut && w && watched != NvDBGrid1) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching to another window or opening a popup menu isn't leaving the field, so nothing
        // is taken then. The take is queued because it repaints the form and may enable or disable
        // controls, which should wait until the focus has settled.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !Closing())
            QMetaObject::invokeMethod(this, [this, w] { TakeField(w); }, Qt::QueuedConnection);
    }
    if (event->type() == QEvent::KeyPress && w) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (SaveKeyPressed(watched, event))
            return true;
        if (watched == NvDBGrid1) {
            // A held key repeats its press event. RunOncePerPress is there so that one press gives
            // one new line or one deletion.
            if (IsCtrlKey(key, Qt::Key_I))
                return RunOncePerPress(key, [this] { NewLine(); });
            if (IsCtrlKey(key, Qt::Key_Delete))
                return RunOncePerPress(key, [this] { DeleteLine(); });
            // Units are chosen from the list.
            if (NvDBGrid1->currentColumn() == ColUnit && !key->text().isEmpty() && !IsPlainEnter(key))
                return true;
            if (IsPlainEnter(key)) {
                MoveOnEnter(NvDBGrid1, ColUnit, ColItem, [this] {});
                return true;
            }
        }
        if (watched == edtActivityNo) {
            if (EscapeRestored(watched, event))
                return true;
            // A character from 0 to z puts the action into editing before it appears in the field,
            // and a refusal swallows the key so the number stays unchanged. Backspace falls
            // outside that range; TakeField notices such a change later by comparing with
            // OpenedNumber.
            const QString t = key->text();
            if (!t.isEmpty() && t.at(0) >= QLatin1Char('0') && t.at(0) <= QLatin1Char('z') && !FModule->IsChanging())
                if (!RunGuarded([&] { FModule->EditActionHeader(); }))
                    return true;
        }
        // Tab hands the field over before the focus moves on (a field it enables or disables
        // counts for where the focus goes); a refused value keeps the clerk in the field.
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && FDirty.contains(w) && w != NvDBGrid1)
            return !TakeField(w);
        if (IsPlainEnter(key) && watched != NvDBGrid1 && qobject_cast<QLineEdit*>(w)) {
            // The field is taken before the focus moves, so a control that the new value enables
            // or disables is already right when the next one is chosen. The event ends here, and
            // Enter can't also press a button.
            TakeField(w);
            SelectNextControl(this, true);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

void TfrmRMAAction::RegisterNumberEdits()
{
    AddRestrictedEdit(edtActivityNo);
}
