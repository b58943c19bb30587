/*
 * Lets a clerk choose a job-costing sheet, a date and either a ledger account or a list of
 * finished items, and hands the choice to the roll-over module, which does the posting. The module
 * holds the sheet, the items and the rules, while the window copies them into its widgets and
 * sends edits back. After an edit the item grid is rebuilt from the module, with FFilling set so
 * that the rebuild is not taken for typing. Department and project checks can ask for a search
 * window, which opens from the event queue once the check has ended. OK commits any open cell
 * edit, asks for confirmation, checks the input and then starts the roll-over; the dialog closes
 * as accepted only when all of that succeeds.
 */
#include "manufacturing/JCRollOverForm.h"

#include "core/CompanyData.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityAmount.h"
#include "fb/IBDatabase.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemSearchForm.h"
#include "core/UtilityDialog.h"
#include "ui/SearchForms.h"
#include "inventory/InventoryWindowParts.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ChoiceCellDelegate.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QScopeGuard>
#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ProjectResourceString;
namespace JT = JobCostText;

namespace {
// The count must agree with the title table in the constructor, the width list in BuildControls
// and the column numbers of GetItemCellText, which run from 0 to 9.
constexpr int RoColumns = 10;
// The module's text for this column is the item-history id, so ShowItems blanks it and
// EnterItemSerialNumbers is the way to change what stands behind it.
constexpr int RoSNColumn = 9;
} // namespace

// The order matters: the module exists before BuildControls, whose handlers call it, and the
// controls exist before the module's callbacks, which move the focus among them. The null
// transaction makes the module work in its own.
TfrmJCRollOver::TfrmJCRollOver(QWidget* owner, Currency jobTotal, int userID, int mfID, TIBDatabase* database)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmJCRollOver>(nullptr, jobTotal, userID, mfID, nullptr, database)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmJCRollOver"));
    setWindowTitle(JT::JOB_COST_ROLL_OVER.Text());
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    resize(760, 460);
    BuildControls();
    Confirm = [](const QString& question) {
        return MessageDlg(question, TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrOk;
    };
    FModule->OnFocusAccount = [this] { edtKode->setFocus(); };
    // A grid without a current cell reports row -1, which is raised to 0 so that the focus lands
    // on a real row.
    FModule->OnFocusItemGrid = [this](int column) {
        grdItem->setFocus();
        grdItem->setCurrentCell(std::max(0, grdItem->currentRow()), column);
    };
    // A department or project number not on file opens its search.
    FModule->OnSearchRequest = [this](int which) {
        // The check that raises this request aborts right after it, so the search is queued and
        // opens once the check has unwound. Until then the flag makes RollOver stop, so that OK
        // cannot overtake the search.
        FSearchPending = true;
        QMetaObject::invokeMethod(
            this,
            [this, which] {
                // Cleared before the search opens, so that a cancelled or failed search does not
                // leave OK blocked.
                FSearchPending = false;
                which == 1 ? SearchDepartment() : SearchProject();
            },
            Qt::QueuedConnection);
    };
    FModule->OnShowMsgSuficientSN = DialogsSNMessageCallback();
    // CheckItem reaches the entry window this way. The module names the item by its index, and -1
    // means that no item is being asked about.
    FModule->OnShowupInsertSNForm = [this] {
        const int row = FModule->SerialNumberItem();
        if (row >= 0)
            EnterItemSerialNumbers(row);
    };
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // Each pair is a language key and its English text, in the module's column order. Column 6,
    // for instance, looks up "grdItem.Share" and passes "%" along. A pair moved here without its
    // column would put the title over the wrong values.
    const char* const titles[RoColumns][2] = {{"ItemNo", "Item No."}, {"ItemDescription", "Item Description"},
                                              {"Quantity", "Quantity"}, {"Unit", "Unit"},
                                              {"Cost", "Cost"},         {"AllocatedValue", "Allocated Value"},
                                              {"Share", "%"},           {"ControlQty", "Control Qty"},
                                              {"Warehouse", "Warehouse"},   {"SN", "SN"}};
    QStringList shown;
    for (const auto& t : titles)
        shown << LanguageForm1->LanguageText(QStringLiteral("grdItem.") + QString::fromLatin1(t[0]), QString::fromLatin1(t[1]));
    grdItem->setHorizontalHeaderLabels(shown);
    // Filled before ShowSheet, which finds the current sheet in this box by the MFID stored with
    // each entry.
    for (const auto& [id, number] : FModule->OpenSheets())
        lcbBatchNo->addItem(number, id);
    ShowSheet();
    // Checking a button from code does not emit idClicked, so TypeChanged is called by hand. It
    // also gives the module its type and draws the first grid.
    rbToItem->setChecked(true);
    TypeChanged();
}

// FModule is a member and is destroyed right after this body, while the child widgets live until
// the base class deletes them. A box losing the focus in between would run a handler on a module
// that is gone, hence the disconnecting here. A new input widget whose handler uses the module
// belongs in the list too.
TfrmJCRollOver::~TfrmJCRollOver()
{
    // An edit left as the dialog goes checks nothing any more: the module goes first.
    for (QObject* sender : std::initializer_list<QObject*>{edtKode, edtDept, edtProject, edtRODate, grdItem, lcbBatchNo})
        QObject::disconnect(sender, nullptr, this, nullptr);
    LanguageForm1->ReleaseLanguage();
}

void TfrmJCRollOver::BuildControls()
{
    const auto label = [this](const char* name, const char* text) { return NewNamedLabel(this, name, text); };
    auto* sheet = new QGridLayout;
    lblBatchNo = label("lblBatchNo", "Batch No.");
    lcbBatchNo = new QComboBox(this);
    lcbBatchNo->setObjectName(QStringLiteral("lcbBatchNo"));
    lcbBatchNo->setMinimumWidth(160);
    lblDescription = label("lblDescription", "Description");
    edtDescription = label("edtDescription", "");
    lblWIPAccount = label("lblWIPAccount", "Job cost account");
    edtWIPAccount = label("edtWIPAccount", "");
    lblSheetDate = label("lblSheetDate", "Date");
    edtSheetDate = label("edtSheetDate", "");
    lblTotal = label("lblTotal", "Total Job Cost");
    edtTotal = label("edtTotal", "");
    edtTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    sheet->addWidget(lblBatchNo, 0, 0);
    sheet->addWidget(lcbBatchNo, 0, 1);
    sheet->addWidget(lblSheetDate, 0, 2);
    sheet->addWidget(edtSheetDate, 0, 3);
    sheet->addWidget(lblDescription, 1, 0);
    sheet->addWidget(edtDescription, 1, 1, 1, 3);
    sheet->addWidget(lblWIPAccount, 2, 0);
    sheet->addWidget(edtWIPAccount, 2, 1);
    sheet->addWidget(lblTotal, 2, 2);
    sheet->addWidget(edtTotal, 2, 3);
    sheet->setColumnStretch(1, 1);
    lblBatchNo->setBuddy(lcbBatchNo);

    auto* kind = new QHBoxLayout;
    lblROType = label("lblROType", "Roll Over &Type:");
    rbToAccount = new QRadioButton(JT::TO_ACCOUNT.Text(), this);
    rbToAccount->setObjectName(QStringLiteral("rbToAccount"));
    rbToItem = new QRadioButton(JT::TO_ITEM.Text(), this);
    rbToItem->setObjectName(QStringLiteral("rbToItem"));
    // The group makes the two buttons exclusive, and its ids are the module's roll-over types: 1
    // for an account, 2 for items.
    auto* group = new QButtonGroup(this);
    group->addButton(rbToAccount, 1);
    group->addButton(rbToItem, 2);
    lblROType->setBuddy(rbToItem);
    lblRODate = label("lblRODate", "Roll Over &Date:");
    edtRODate = new TDateEdit(this);
    edtRODate->setObjectName(QStringLiteral("edtRODate"));
    edtRODate->SetYearDigits(TYearDigits::dyFour);
    lblRODate->setBuddy(edtRODate);
    lblWarehouse = label("lblWarehouse", "&Warehouse:");
    lcbWareHouse = new QComboBox(this);
    lcbWareHouse->setObjectName(QStringLiteral("lcbWareHouse"));
    lblWarehouse->setBuddy(lcbWareHouse);
    for (QWidget* w : std::initializer_list<QWidget*>{lblROType, rbToAccount, rbToItem, lblRODate, edtRODate, lblWarehouse,
                                                      lcbWareHouse})
        kind->addWidget(w);
    kind->addStretch(1);

    auto* account = new QGridLayout;
    lblKode = label("lblKode", "Account No.");
    edtKode = new QLineEdit(this);
    edtKode->setObjectName(QStringLiteral("edtKode"));
    edtKode->setMaxLength(30);
    edtKode->setToolTip(QStringLiteral("Press Ctrl+Enter to select"));
    lblName = label("lblName", "Account Name");
    edtName = label("edtName", "");
    lblDept = label("lblDept", "Department");
    edtDept = new QLineEdit(this);
    edtDept->setObjectName(QStringLiteral("edtDept"));
    lblProject = label("lblProject", "Project");
    edtProject = new QLineEdit(this);
    edtProject->setObjectName(QStringLiteral("edtProject"));
    account->addWidget(lblKode, 0, 0);
    account->addWidget(lblName, 0, 1);
    account->addWidget(lblDept, 0, 2);
    account->addWidget(lblProject, 0, 3);
    // Puts a box and its "..." button in one row and hands the button back through the reference.
    // The button takes no focus, so clicking it does not itself end the edit in the box. The event
    // filter installed here is what gives the box Ctrl+Enter and, for department and project,
    // Escape.
    const auto withSearch = [this](QLineEdit* edit, QToolButton*& button, const char* name) {
        button = new QToolButton(this);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QStringLiteral("..."));
        button->setFocusPolicy(Qt::NoFocus);
        auto* row = new QHBoxLayout;
        row->setSpacing(2);
        row->addWidget(edit, 1);
        row->addWidget(button);
        edit->installEventFilter(this);
        return row;
    };
    account->addLayout(withSearch(edtKode, btnKode, "btnKode"), 1, 0);
    account->addWidget(edtName, 1, 1);
    account->addLayout(withSearch(edtDept, btnDept, "btnDept"), 1, 2);
    account->addLayout(withSearch(edtProject, btnProject, "btnProject"), 1, 3);
    account->setColumnStretch(1, 1);
    lblKode->setBuddy(edtKode);

    grdItem = TfrmActivity::NewLineGrid(this, "grdItem", 1, RoColumns);
    TfrmActivity::SetColumnWidths(grdItem, {90, 180, 70, 50, 90, 110, 60, 80, 100, 40});
    grdItem->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grdItem->installEventFilter(this);
    // The unit is chosen from the row item's units.
    grdItem->setItemDelegate(new TChoiceCellDelegate(grdItem, [this](int row, int column) -> std::optional<QStringList> {
        // The blank row below the last item has no entry in the module, so the bound is tested
        // before Item(row) is read. Other columns and empty rows get no list of choices.
        if (column != 3 || row >= FModule->ItemCount() || FModule->Item(row).ItemNo.isEmpty())
            return std::nullopt;
        QStringList units;
        RunGuarded([&] { units = FModule->ItemUnits(FModule->Item(row).ItemNo); });
        return units;
    }));

    btnOk = new QPushButton(QStringLiteral("&OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setProperty("Cancel", true);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);

    auto* main = new QVBoxLayout(this);
    main->addLayout(sheet);
    main->addLayout(kind);
    main->addLayout(account);
    main->addWidget(grdItem, 100);
    // In account mode the room the hidden grid leaves stays below the account.
    main->addStretch(1);
    main->addLayout(buttons);

    // The activated signal comes from the clerk's choice and not from setCurrentIndex, so
    // ShowSheet can select an entry without opening the sheet again. Sheet and items are redrawn
    // even after a failed open, so the window shows what the module holds.
    connect(lcbBatchNo, qOverload<int>(&QComboBox::activated), this, [this](int) {
        const int id = lcbBatchNo->currentData().toInt();
        RunGuarded([&] { FModule->OpenJob(id); });
        ShowSheet();
        ShowItems();
    });
    connect(group, &QButtonGroup::idClicked, this, [this](int) { TypeChanged(); });
    connect(edtRODate, &QLineEdit::editingFinished, this, [this] {
        // An empty or unfinished date is not passed on, and the module keeps the date it last
        // accepted.
        if (!edtRODate->IsValidDate() || edtRODate->IsEmpty())
            return;
        if (!RunGuarded([&] { FModule->SetRollOverDate(edtRODate->Date()); }))
            edtRODate->setFocus();
    });
    connect(edtKode, &QLineEdit::editingFinished, this, [this] {
        // The signal also comes when the box is left unchanged, and comparing with the last
        // accepted number spares a second check. A refused number is replaced by the accepted one
        // before the focus returns, so leaving the box again passes at once.
        const QString text = edtKode->text().trimmed();
        if (text == FAcceptedAccount)
            return;
        if (!RunGuarded([&] { FModule->ValidateRollOverAccount(1, text, lblKode->text().remove(QLatin1Char('&'))); })) {
            edtKode->setText(FAcceptedAccount);
            edtKode->setFocus();
            return;
        }
        FAcceptedAccount = text;
        edtName->setText(FModule->AccountName(text));
    });
    // A number not on file opens its search (the module asks for it and stops without a word).
    const auto checkOnExit = [this](QLineEdit* edit, void (TdmJCRollOver::*check)(const QString&)) {
        // EAbort means that the module has already asked for a search, so it is caught here and
        // the focus is left alone. Any other failure goes on to RunGuarded and brings the clerk
        // back to the box.
        bool searching = false;
        const bool passed = RunGuarded([&] {
            try {
                (FModule.get()->*check)(edit->text().trimmed());
            } catch (const EAbort&) {
                searching = true;
            }
        });
        if (!passed && !searching)
            edit->setFocus();
    };
    connect(edtDept, &QLineEdit::editingFinished, this, [this, checkOnExit] { checkOnExit(edtDept, &TdmJCRollOver::CheckDepartmentNo); });
    connect(edtProject, &QLineEdit::editingFinished, this,
            [this, checkOnExit] { checkOnExit(edtProject, &TdmJCRollOver::CheckProjectNo); });
    connect(grdItem, &QTableWidget::cellChanged, this, [this](int r, int c) { ItemCellChanged(r, c); });
    // Serial No. (Ctrl+O) or a double click on the SN cell: the numbers of the row's item.
    popNew = new QAction(QStringLiteral("New"), grdItem);
    popNew->setObjectName(QStringLiteral("popNew"));
    popNew->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    popNew->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grdItem->addAction(popNew);
    // NewItemRow may close a cell editor and open the item search, so it waits until the key or
    // menu event that triggered it has returned.
    connect(popNew, &QAction::triggered, this, [this] { QMetaObject::invokeMethod(this, [this] { NewItemRow(); }, Qt::QueuedConnection); });
    popDelete = new QAction(QStringLiteral("Delete"), grdItem);
    popDelete->setObjectName(QStringLiteral("popDelete"));
    popDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    popDelete->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grdItem->addAction(popDelete);
    connect(popDelete, &QAction::triggered, this, [this] { DeleteItemRow(); });
    SerialNo1 = NewSerialNoAction(grdItem, [this] { EnterItemSerialNumbers(grdItem->currentRow()); });
    grdItem->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grdItem, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        // The menu works on the current row, which need not be the row under the pointer.
        const int row = grdItem->currentRow();
        // Serial No. only on a row that holds an item.
        SerialNo1->setEnabled(row >= 0 && row < FModule->ItemCount() && !FModule->Item(row).ItemNo.isEmpty());
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("PopupMenu1"));
        menu.addAction(popNew);
        menu.addAction(popDelete);
        menu.addSeparator();
        menu.addAction(SerialNo1);
        menu.exec(grdItem->viewport()->mapToGlobal(at));
        // The disabling is meant for the open menu alone. Left disabled, the action would no
        // longer answer its shortcut, and EnterItemSerialNumbers tests the row itself anyway.
        SerialNo1->setEnabled(true);
    });
    connect(grdItem, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == RoSNColumn)
            EnterItemSerialNumbers(row);
        else
            SearchItemCell(row, column);
    });
    connect(btnKode, &QToolButton::clicked, this, [this] { SearchAccount(); });
    connect(btnDept, &QToolButton::clicked, this, [this] { SearchDepartment(); });
    connect(btnProject, &QToolButton::clicked, this, [this] { SearchProject(); });
    // A roll-over that is declined, refused or failed returns false, and the dialog stays open
    // with the input as it is.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (RollOver())
            SetModalResult(mrOk);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
}

// Puts the focus on what has to be filled in first: the batch box without a sheet, otherwise the
// grid for items or the account number when the grid is hidden.
void TfrmJCRollOver::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    if (FModule->Job().MFID < 0)
        lcbBatchNo->setFocus();
    else if (grdItem->isVisible())
        grdItem->setFocus();
    else
        edtKode->setFocus();
}

// Copies the module's sheet into the header and refills the warehouses, which depend on the sheet.
// Without a sheet the MFID is -1, which is not found in the batch box, so nothing is selected
// there and the date stays blank.
void TfrmJCRollOver::ShowSheet()
{
    const TJobSheetRO& job = FModule->Job();
    FFilling = true;
    lcbBatchNo->setCurrentIndex(lcbBatchNo->findData(job.MFID));
    edtDescription->setText(job.Description);
    edtWIPAccount->setText(job.WIPAccount.isEmpty() ? QString() : job.WIPAccount + QStringLiteral("  ") + job.AccountName);
    edtSheetDate->setText(job.MFID < 0 ? QString() : FormatDateTime(QStringLiteral("dd mmm yyyy"), job.SheetDate));
    edtTotal->setText(TfrmActivity::ShownAmount(FModule->JobTotal()));
    edtRODate->SetDate(FModule->GetRollOverDate());
    lcbWareHouse->clear();
    for (const auto& [id, name] : FModule->Warehouses())
        lcbWareHouse->addItem(name, id);
    // A sheet whose warehouse is not listed falls back to the first entry. With an empty list the
    // index stays -1, which RollOver tests for.
    lcbWareHouse->setCurrentIndex(std::max(0, lcbWareHouse->findData(job.WarehouseID)));
    FFilling = false;
}

// Shows the fields of the chosen type and drops what was entered for the other: the account is
// cleared and the item list emptied, along with its serial numbers. Without preference data the
// optional fields and columns count as switched off.
void TfrmJCRollOver::TypeChanged()
{
    const bool toAccount = rbToAccount->isChecked();
    const TPreferenceData* p = GetPreferenceData();
    for (QWidget* w : std::initializer_list<QWidget*>{lblKode, edtKode, btnKode, lblName, edtName})
        w->setVisible(toAccount);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDept, edtDept, btnDept})
        w->setVisible(toAccount && p && p->MultiDepartment);
    for (QWidget* w : std::initializer_list<QWidget*>{lblProject, edtProject, btnProject})
        w->setVisible(toAccount && p && p->MultiProject);
    grdItem->setVisible(!toAccount);
    // The warehouse is asked for once in the header or per row in column 8, never in both. With
    // MultiWarehouse and WarehousePerItem both on, the header box is hidden and the column shown;
    // with only MultiWarehouse on, it is the other way round for a roll-over into items.
    const bool headerWarehouse = !toAccount && p && p->MultiWarehouse && !p->WarehousePerItem;
    lblWarehouse->setVisible(headerWarehouse);
    lcbWareHouse->setVisible(headerWarehouse);
    grdItem->setColumnHidden(3, !(p && p->MultiUnit));
    grdItem->setColumnHidden(7, !(p && p->ControlQtyMeasurement));
    grdItem->setColumnHidden(8, !(p && p->MultiWarehouse && p->WarehousePerItem));
    edtKode->clear();
    edtName->clear();
    // Cleared together with the box, so that the empty box counts as accepted and can be left
    // without a check.
    FAcceptedAccount.clear();
    // The account number completes itself from the accounts a roll-over may take.
    if (toAccount) {
        // Read again at each switch to the account type. If the reading fails the list stays
        // empty, and numbers can still be typed without completion.
        QStringList accounts;
        RunGuarded([&] { accounts = FModule->RollOverAccounts(); });
        auto* completer = new QCompleter(accounts, edtKode);
        completer->setObjectName(QStringLiteral("AccountCompleter"));
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setCompletionMode(QCompleter::InlineCompletion);
        if (QCompleter* old = edtKode->completer())
            old->deleteLater();
        edtKode->setCompleter(completer);
    }
    FModule->ClearItems();
    RunGuarded([&] { FModule->SetRollOverType(toAccount ? 1 : 2); });
    ShowItems();
}

// Rebuilds the whole grid from the module, with one blank row at the end for adding an item. With
// two items there are three rows, 0 to 2, which the module counts as 1 to 3, hence r + 1. FFilling
// must be set throughout: setItem emits cellChanged, and ItemCellChanged would write back to the
// module and call this method again.
void TfrmJCRollOver::ShowItems()
{
    FFilling = true;
    grdItem->setRowCount(FModule->ItemCount() + 1);
    for (int r = 0; r <= FModule->ItemCount(); ++r)
        for (int c = 0; c < RoColumns; ++c) {
            auto* item = new QTableWidgetItem(FModule->GetItemCellText(c, r + 1));
            // Description, unit cost and the serial-number mark are shown here but not typed in
            // the cell.
            if (c == 1 || c == 4 || c == RoSNColumn)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == RoSNColumn) {
                // The SN cell shows whether the row's item keeps serial numbers, not the id behind them.
                item->setText(QString());
                // The bound comes first because the last grid row has no item behind it in the
                // module.
                if (r < FModule->ItemCount() && !FModule->Item(r).ItemNo.isEmpty() &&
                    FModule->ItemManagesSN(FModule->Item(r).ItemNo))
                    item->setIcon(QIcon::fromTheme(QStringLiteral("view-barcode")));
            }
            if (c == 2 || (c >= 4 && c <= 7))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            else if (c == 3)
                item->setTextAlignment(Qt::AlignCenter);
            grdItem->setItem(r, c, item);
        }
    FFilling = false;
}

// Passes a typed cell to the module and redraws every row, because one value can change others: a
// new share alters the allocated value and the unit cost. A refused value disappears with the
// redraw, as the module never took it.
void TfrmJCRollOver::ItemCellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = grdItem->item(row, column) ? grdItem->item(row, column)->text() : QString();
    // An item begins with its number, so on the blank row text in another column, or an empty
    // number, is not sent on.
    if (row >= FModule->ItemCount() && (column != 0 || text.trimmed().isEmpty()))
        return;
    // A new row starts with the share the others leave; it cannot be added once they make the whole.
    if (row >= FModule->ItemCount() && FModule->TotalShare() >= Currency(100)) {
        // Thrown inside RunGuarded so that this refusal is told in the same way as those from the
        // module. With shares of 60 and 40 the sum is 100 and a third item is refused; with 60
        // alone it is allowed. The redraw then removes the number just typed.
        RunGuarded([] { throw Exception(JT::ADD_ANOTHER_ITEM.Text()); });
        ShowItems();
        return;
    }
    RunGuarded([&] { FModule->SetItemCellText(column, row + 1, text); });
    // Read after the module call, so that a cell the module may have moved to through
    // OnFocusItemGrid is the one set again after the redraw.
    const int current = grdItem->currentRow(), currentColumn = grdItem->currentColumn();
    ShowItems();
    grdItem->setCurrentCell(current, currentColumn);
}

// Opens the serial-number entry for a row, whether asked by double click, by the menu action or by
// the module's own check. Fetching the data reserves an item-history id when the item has none, so
// a row without an item must be turned away first.
void TfrmJCRollOver::EnterItemSerialNumbers(int row)
{
    if (row < 0 || row >= FModule->ItemCount() || FModule->Item(row).ItemNo.isEmpty())
        return;
    // A quantity still in the cell editor has to reach the module before the entry data is made
    // from it.
    CommitGridEditor(grdItem);
    TInsertSNForm_Data data;
    if (!RunGuarded([&] { data = FModule->ItemSerialNumberData(row); }))
        return;
    RunGuarded([&] { ShowSerialNumberEntry(data); });
    ShowItems();
    grdItem->setCurrentCell(row, RoSNColumn);
}

// Runs the checks in order and returns true only when the roll-over itself has gone through. The
// open cell is committed first, since a value still in the editor would otherwise be missing from
// the checks and the posting.
bool TfrmJCRollOver::RollOver()
{
    CommitGridEditor(grdItem);
    if (FModule->Job().MFID < 0) {
        lcbBatchNo->setFocus();
        return false;
    }
    // The search a department or project edit asked for opens first.
    if (FSearchPending)
        return false;
    if (!Confirm(STR_CONFIRMRO.Text() + FModule->Job().MFNo + QStringLiteral("?")))
        return false;
    const int type = rbToAccount->isChecked() ? 1 : 2;
    // -1 stands for no header warehouse, as in a roll-over to an account or when each item has its
    // own.
    const int warehouse = lcbWareHouse->isVisible() && lcbWareHouse->currentIndex() >= 0 ? lcbWareHouse->currentData().toInt()
                                                                                          : -1;
    // The first failing check throws and skips the rest, so ExecuteRollOver is reached only with
    // all checks passed. CheckItem may open the serial-number entry on its way, which happens
    // before the posting starts.
    return RunGuarded([&] {
        for (int i = 0; type == 2 && i < FModule->ItemCount(); ++i)
            FModule->CheckItem(i);
        // A department or project typed and not on file is refused here, not dropped: OK may be
        // pressed before the search its edit asked for has opened.
        if (type == 1) {
            // With the callback taken away, the module refuses an unknown number with its "not
            // found" message instead of queueing a search and aborting silently. The scope guard
            // puts the callback back even when a check throws.
            const auto request = std::exchange(FModule->OnSearchRequest, nullptr);
            const auto restore = qScopeGuard([&] { FModule->OnSearchRequest = request; });
            for (QLineEdit* edit : {edtDept, edtProject}) {
                if (!edit->isVisible())
                    continue;
                try {
                    edit == edtDept ? FModule->CheckDepartmentNo(edit->text().trimmed()) : FModule->CheckProjectNo(edit->text().trimmed());
                } catch (...) {
                    // The focus goes to the box at fault, and the exception must travel on, or the
                    // roll-over below would run with the refused number.
                    edit->setFocus();
                    throw;
                }
            }
        }
        FModule->ExecuteRollOver(type, FModule->Job().MFNo, warehouse, edtProject->text().trimmed(), edtDept->text().trimmed(),
                                 edtKode->text().trimmed(), QString(), edtRODate->Date());
    });
}

// Lets the clerk pick an account and sends it through the same validation as a typed one. A
// cancelled search leaves the box as it was, and a refused choice puts the last accepted number
// back. The first test keeps a second request from opening another search on top of the first.
void TfrmJCRollOver::SearchAccount()
{
    if (IsGLAccountSearchOpen() || !edtKode->isVisible())
        return;
    QString chosen;
    RunGuarded([&] {
        TfrmGLAccountSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase, FModule->WorkTransaction());
        // Leaf accounts not suspended, no cash and bank, receivable or payable account.
        search.SetCondition(QStringLiteral("Where (G.Suspended <> 1) and ((select count(ParentAccount) from GLAccnt where "
                                           "ParentAccount=G.GLAccount) = 0) and ((G.IsRoot = 0) or (G.IsRoot is Null)) and "
                                           "G.AccountType not in (7, 8, 13) and (G.CurrencyId is Null or G.CurrencyId = %1)")
                               .arg(GetCompanyData() ? GetCompanyData()->DefaultCurrencyID : 0));
        search.TableAlias = QStringLiteral("G");
        search.OpenQuery();
        // A number already typed is looked up, so that the list opens near it.
        if (!edtKode->text().trimmed().isEmpty())
            search.FindAccount(edtKode->text().trimmed());
        search.CallerWindow = Handle();
        if (ShowSearchForm(search) == mrOk)
            chosen = search.GetGLAccount().trimmed();
    });
    edtKode->setFocus();
    if (chosen.isEmpty())
        return;
    edtKode->setText(chosen);
    if (!RunGuarded([&] { FModule->ValidateRollOverAccount(1, chosen, lblKode->text().remove(QLatin1Char('&'))); })) {
        edtKode->setText(FAcceptedAccount);
        return;
    }
    FAcceptedAccount = chosen;
    edtName->setText(FModule->AccountName(chosen));
}

// Can run from the event queue, so it first makes sure that the box is still shown and the dialog
// is not closing. The box takes the picked number only after the module accepts it; otherwise it
// keeps its text.
void TfrmJCRollOver::SearchDepartment()
{
    if (!edtDept->isVisible() || Closing())
        return;
    QString number = edtDept->text().trimmed();
    bool picked = false;
    RunGuarded([&] { picked = SelectDepartmentNo(FDatabase, FModule->WorkTransaction(), number); });
    edtDept->setFocus();
    // A chosen number that is still refused is told, not searched for again.
    const auto request = std::exchange(FModule->OnSearchRequest, nullptr);
    if (picked && RunGuarded([&] { FModule->CheckDepartmentNo(number); })) {
        edtDept->setText(number);
        // The setFocus call may have recorded the old text as the entry text. Setting it here
        // makes Escape return to the number just chosen.
        FTextOnEntry = number;
    }
    FModule->OnSearchRequest = request;
}

// Follows the same steps as SearchDepartment: pick, check with the search request taken away, then
// show the number and make it the text Escape returns to.
void TfrmJCRollOver::SearchProject()
{
    if (!edtProject->isVisible() || Closing())
        return;
    QString number = edtProject->text().trimmed();
    bool picked = false;
    RunGuarded([&] { picked = SelectProjectNo(FDatabase, FModule->WorkTransaction(), 0, number); });
    edtProject->setFocus();
    const auto request = std::exchange(FModule->OnSearchRequest, nullptr);
    if (picked && RunGuarded([&] { FModule->CheckProjectNo(number); })) {
        edtProject->setText(number);
        FTextOnEntry = number;
    }
    FModule->OnSearchRequest = request;
}

// Adds nothing to the module itself. It moves to the blank row and opens the item search, and the
// item comes into being when the chosen number is written into the cell and passes through
// ItemCellChanged. Before that, the last row must hold an item, the shares must leave something
// over and each quantity must be above zero.
void TfrmJCRollOver::NewItemRow()
{
    if (!grdItem->isVisible() || Closing())
        return;
    CommitGridEditor(grdItem);
    const int last = FModule->ItemCount() - 1;
    // Another row only below a last row that holds an item.
    if (last >= 0 && FModule->Item(last).ItemNo.isEmpty())
        return;
    if (FModule->TotalShare() >= Currency(100)) {
        RunGuarded([] { throw Exception(JT::ADD_ANOTHER_ITEM.Text()); });
        return;
    }
    for (int i = 0; i < FModule->ItemCount(); ++i)
        if (FModule->Item(i).Quantity.Raw() <= 0) {
            grdItem->setFocus();
            grdItem->setCurrentCell(i, 2);
            RunGuarded([] { throw Exception(Format(MSG_MUST_BIGGER_THAN_ZERO.Text(), {STR_QUANTITY.Text()})); });
            return;
        }
    grdItem->setFocus();
    grdItem->setCurrentCell(FModule->ItemCount(), 0);
    SearchItemCell(FModule->ItemCount(), 0);
}

void TfrmJCRollOver::DeleteItemRow()
{
    const int row = grdItem->currentRow();
    if (row < 0 || row >= FModule->ItemCount())
        return;
    // Committed before the deletion, since text left in the editor could afterwards land on the
    // row that moves up into its place.
    CommitGridEditor(grdItem);
    RunGuarded([&] { FModule->DeleteItem(row); });
    ShowItems();
    // After deleting the last of three items, row 2, two items and the blank row remain, so the
    // cursor stays on row 2, now the blank one.
    grdItem->setCurrentCell(std::min(row, grdItem->rowCount() - 1), 0);
}

// Serves the item number and the warehouse and ignores the other columns, so callers can pass
// whichever cell is current. The search starts from the text in the cell, including what is being
// typed.
void TfrmJCRollOver::SearchItemCell(int row, int column)
{
    if (row < 0 || (column != 0 && column != 8))
        return;
    const QString held = grdItem->item(row, column) ? grdItem->item(row, column)->text() : QString();
    const QString typed = TakeGridEditorText(grdItem, held, held).trimmed();
    QString chosen;
    if (column == 0) {
        if (IsItemSearchOpen())
            return;
        RunGuarded([&] {
            chosen = SearchInventoryPart(FDatabase, FModule->WorkTransaction(), Handle(), typed,
                                         TfrmItemSearch::DefaultItemLines().value(2) + QStringLiteral(" and i.ItemType=0"));
        });
    } else {
        // A warehouse belongs to an existing item, so the blank row has nothing to set it on.
        if (row >= FModule->ItemCount())
            return;
        int id = 0;
        QString name = typed;
        bool picked = false;
        RunGuarded([&] { picked = SelectWarehouse(FDatabase, FModule->WorkTransaction(), name, id); });
        if (picked)
            chosen = name;
    }
    grdItem->setFocus();
    if (chosen.isEmpty())
        return;
    // Made current before the text is written, because ItemCellChanged returns to the current cell
    // after its redraw.
    grdItem->setCurrentCell(row, column);
    // A changed text emits cellChanged at once, so the module is updated and the grid rebuilt
    // inside this call. The rebuild replaces the cell objects, and the pointer must not be used
    // afterwards.
    if (QTableWidgetItem* cell = grdItem->item(row, column))
        cell->setText(chosen);
    if (column == 0)
        grdItem->setCurrentCell(row, 2);
}

// Watches the account, department and project boxes and the grid. The searches are queued so that
// the key event is finished before a search window opens.
bool TfrmJCRollOver::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Enter: the search behind the box or the item cell.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::ControlModifier &&
            !key->isAutoRepeat()) {
            // Repeats of a held key were excluded above, so holding Ctrl+Enter asks for one search
            // and not for a row of them.
            if (watched == edtKode)
                QMetaObject::invokeMethod(this, [this] { SearchAccount(); }, Qt::QueuedConnection);
            else if (watched == edtDept)
                QMetaObject::invokeMethod(this, [this] { SearchDepartment(); }, Qt::QueuedConnection);
            else if (watched == edtProject)
                QMetaObject::invokeMethod(this, [this] { SearchProject(); }, Qt::QueuedConnection);
            else if (watched == grdItem)
                QMetaObject::invokeMethod(
                    this, [this] { SearchItemCell(grdItem->currentRow(), grdItem->currentColumn()); }, Qt::QueuedConnection);
            else
                return TAnchestorForm::eventFilter(watched, event);
            return true;
        }
    }
    // Remembers the text the box had when it got the focus, as the value Escape goes back to.
    if ((watched == edtDept || watched == edtProject) && event->type() == QEvent::FocusIn)
        FTextOnEntry = static_cast<QLineEdit*>(watched)->text();
    if ((watched == edtDept || watched == edtProject) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        // Escape undoes the edit here, and the key is consumed so that it does not go on to cancel
        // the dialog.
        static_cast<QLineEdit*>(watched)->setText(FTextOnEntry);
        return true;
    }
    return TAnchestorForm::eventFilter(watched, event);
}
