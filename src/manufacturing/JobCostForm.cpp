/*
 * Shows one job-costing sheet for entry and carries what the clerk types to a TdmJobCost, which
 * holds the sheet, applies its rules and does the saving. A changed box or cell goes through
 * TakeHeader, ItemCellChanged or ExpenseCellChanged to a setter of the module, and ShowHeader or
 * ShowLines then redraws the screen from the module, so a refused value disappears again. FFilling
 * marks such redrawing, so that the grids' own signals are not taken for typing. FDirtyItem and
 * FDirtyExpense hold the index of the line being typed, or -1, and Save and Navigate go on once
 * both lines have been taken in. Search windows and record pages answer later, through window
 * messages handled in WndProc.
 */
#include "manufacturing/JobCostForm.h"

#include "core/DatabaseDM.h"
#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/InventoryWindowParts.h"
#include "ui/ShowPage.h"
#include "ledger/MemorizeDetailForm.h"
#include "manufacturing/JCRollOverForm.h"
#include "manufacturing/JobCostDM.h"
#include "manufacturing/JobCostText.h"
#include "model/xml/StoredDocumentFields.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/AnchestorForm.h"
#include "ui/DocumentGridDelegate.h"
#include "ui/DocumentGridTemplate.h"
#include "ui/EntryShortcuts.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"
#include "vcl/Messages.h"

#include <QtGui/QAction>
#include <QtGui/QColor>
#include <QtGui/QIcon>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <algorithm>
#include <map>
#include <tuple>

using namespace ProjectResourceString;
namespace JT = JobCostText;

// The order of the steps matters. The controls exist before BindModule hands the module callbacks
// that touch them, the language is loaded before the column titles are read, InsertOnly is set
// before the database is connected, and the combo boxes are filled before ShowHeader looks up the
// sheet's values in them.
TfrmJobCost::TfrmJobCost(QWidget* owner, TIBDatabase* database, int userID, int sheetID, bool insertOnly)
    : TfrmActivity(owner, TOwnLayout{}), FModule(std::make_unique<TdmJobCost>(nullptr, userID, sheetID, nullptr, database)),
      FDatabase(database), FUserID(userID)
{
    setObjectName(QStringLiteral("frmJobCost"));
    SetCaption(STR_JOBFORM.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("view-list-details"), QStyle::SP_FileDialogDetailedView));
    SetTabImageIndex(24);
    resize(900, 580);
    BuildControls();
    // The roll-over dialog, the opening of pages and the choice of a memorized entry are called
    // through these function members, so they can be replaced without touching Finish, NewItem,
    // NewJobAccount or GetFromMemorize.
    ShowRollOver = [](TfrmJCRollOver& dialog) { return dialog.ShowModal() == mrOk; };
    OpenPage = &OpenRegisteredPage;
    ChooseMemorized = [this](const QString& caption, const QList<QStringList>& rows) { return ChooseFromList(this, caption, rows); };
    BindModule();
    LanguageForm1->LoadLanguage();
    // Pairs of field name and English title. The titles are applied by column number, so the
    // position of a pair must match the icXxx value of its column; a new column needs its pair,
    // its width in BuildControls and its case in ShowLines at the same place.
    const char* const itemTitles[icCount][2] = {{"ITEMNO", "Item No."}, {"ITEMOVDESC", "Description"},
                                                {"QUANTITY", "Qty"}, {"ITEMUNIT", "Unit"},
                                                {"MFDATE", "Date"},       {"DEPTNO", "Department"},
                                                {"PROJECTNO", "Project"}, {"WHNAME", "Warehouse"},
                                                {"CostQty", "Cost"},      {"QTYCONTROL", "Qty Control"},
                                                {"ITEMRESERVED1", "Reserved"}, {"ITEMRESERVED2", "Reserved"},
                                                {"ITEMRESERVED3", "Reserved"}, {"ITEMRESERVED4", "Reserved"},
                                                {"ITEMRESERVED5", "Reserved"}, {"ITEMRESERVED6", "Reserved"},
                                                {"ITEMRESERVED7", "Reserved"}, {"ITEMRESERVED8", "Reserved"},
                                                {"ITEMRESERVED9", "Reserved"}, {"ITEMRESERVED10", "Reserved"},
                                                {"SN", "SN"}};
    FItemTitles = GridTitles("DBGrid1", itemTitles);
    DBGrid1->setHorizontalHeaderLabels(FItemTitles);
    const char* const expenseTitles[ecCount][2] = {{"GLACCOUNT", "Account"}, {"ACCOUNTNAME", "Account Name"},
                                                   {"GLAMOUNT", "Amount"},       {"GLDATE", "Date"},
                                                   {"NOTES", "Notes"},           {"DEPTNO", "Department"},
                                                   {"PROJECTNO", "Project"}};
    FExpenseTitles = GridTitles("DBGrid2", expenseTitles);
    DBGrid2->setHorizontalHeaderLabels(FExpenseTitles);
    // Previous with the view or edit right, Preview with the create or edit right.
    const TUserPrivilage* rights = GetUserPrivilage();
    // With no rights object (null) the clerk is not restricted. FCanPrint is kept as a member
    // because SetActionButtonsEnabled has to apply it again each time the buttons are switched
    // back on.
    SetCanBrowsePrevious(!rights || rights->HasRight(QStringLiteral("JOBCOSTINGV")) || rights->HasRight(QStringLiteral("JOBCOSTINGE")));
    FCanPrint = !rights || rights->HasRight(QStringLiteral("JOBCOSTINGC")) || rights->HasRight(QStringLiteral("JOBCOSTINGE"));
    UpdatePreviousButton();
    PriviewButton->setEnabled(FCanPrint);
    FModule->InsertOnly = insertOnly;
    FModule->InformRefreshToUser = true;
    FModule->ConnectDatabase();
    // The combo boxes carry the record's id as item data; ShowHeader finds the current entry by
    // that id and TakeHeader reads it back, so the shown text plays no part in what is stored.
    for (const auto& [id, name] : FModule->Templates())
        cboTemplate->addItem(name, id);
    for (const auto& [id, name] : FModule->Warehouses())
        cboWarehouse->addItem(name, id);
    // Must run before ShowHeader, which adds the sheet's own account to the list when the query
    // did not return it. A refill after ShowHeader would drop that added entry.
    FillJobAccounts();
    ShowHeader();
    AfterConstruction();
}

// The members, the module among them, are destroyed before the base class deletes the child
// widgets. A widget that loses focus or its contents on the way down could still fire a slot that
// uses the module, so the signals are blocked first.
TfrmJobCost::~TfrmJobCost()
{
    for (QWidget* w : std::initializer_list<QWidget*>{edtNo, editMFDate, edtWipaccnt, lcbAccount, cboWarehouse, cboTemplate,
                                                      edtDescription, DBGrid1, DBGrid2})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// Runs once, from the constructor. The controls are created first and their signals connected
// afterwards; the slots rely on FModule, which the initializer list has already made.
void TfrmJobCost::BuildControls()
{
    const auto label = [this](const char* name, const char* text) { return NewNamedLabel(this, name, text); };
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    btnJurnal = NewEntryToolButton(this, "btnJurnal", "Journal", "view-financial-list", QStyle::SP_FileDialogContentsView);
    const TMemorizeButton memorize = NewMemorizeButton(this, "mnuCopyDetail", "mnuSaveDetail");
    MemorizeButton = memorize.Button;
    popMemorize = memorize.Menu;
    mnuCopyDetail = memorize.Get;
    mnuSaveDetail = memorize.Memorize;
    FinishButton = NewEntryToolButton(this, "FinishButton", "Finishing...", "dialog-ok-apply", QStyle::SP_DialogApplyButton);
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { PrintSheet(onScreen); });
    PriviewButton = preview.Button;
    PriviewButton->setObjectName(QStringLiteral("PriviewButton"));
    popPreview = preview.Preview;
    popPrinter = preview.Printer;
    QHBoxLayout* toolbar = NewToolBarRow({Previousbutton, NextButton, btnJurnal, MemorizeButton, PriviewButton, FinishButton});

    lbTitle = NewEntryTitle(this, "lbTitle", "Job Costing");
    lblFinished = label("lblFinished", "Finished");
    {
        QFont f = lblFinished->font();
        f.setBold(true);
        lblFinished->setFont(f);
        lblFinished->setStyleSheet(QStringLiteral("color: #b00000"));
        lblFinished->hide();
    }
    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(lbTitle);
    titleRow->addStretch(1);
    titleRow->addWidget(lblFinished);

    auto* header = new QGridLayout;
    lblNo = label("lblNo", "&Batch No.");
    edtNo = new QLineEdit(this);
    edtNo->setObjectName(QStringLiteral("edtNo"));
    edtNo->setMaxLength(30);
    edtNo->setMinimumWidth(150);
    lblDate = label("lblDate", "&Date");
    editMFDate = new TDateEdit(this);
    editMFDate->setObjectName(QStringLiteral("editMFDate"));
    editMFDate->SetYearDigits(TYearDigits::dyFour);
    LblTemplateActivity = label("LblTemplateActivity", "Template");
    cboTemplate = new QComboBox(this);
    cboTemplate->setObjectName(QStringLiteral("cboTemplate"));
    cboTemplate->setMinimumWidth(170);
    lblWipaccnt = label("lblWipaccnt", "&Job cost account");
    edtWipaccnt = new QLineEdit(this);
    edtWipaccnt->setObjectName(QStringLiteral("edtWipaccnt"));
    edtWipaccnt->setMaxLength(30);
    edtWipaccnt->setMinimumWidth(150);
    lblAccountName = label("lblAccountName", "");
    auto* accountBox = new TNewEntryCombo(this);
    accountBox->NewEntryText = STR_NEWGLACCOUNT.Text();
    // The empty value that marks the new-entry row must equal the data of the first, empty entry
    // FillJobAccounts adds. The department and project boxes use 0 in the same way, matching the
    // empty entry ShowHeader puts first in them.
    accountBox->NewEntryData = QString();
    lcbAccount = accountBox;
    lcbAccount->setObjectName(QStringLiteral("lcbAccount"));
    lcbAccount->setMinimumWidth(200);
    lblWarehouse = label("lblWarehouse", "&Warehouse");
    cboWarehouse = new QComboBox(this);
    cboWarehouse->setObjectName(QStringLiteral("cboWarehouse"));
    cboWarehouse->setMinimumWidth(150);
    lblDept = label("lblDept", "D&ept");
    auto* deptBox = new TNewEntryCombo(this);
    deptBox->NewEntryText = STR_NEWDAPERTMENT.Text();
    deptBox->NewEntryData = 0;
    lcDept = deptBox;
    lcDept->setObjectName(QStringLiteral("lcDept"));
    lcDept->setMinimumWidth(150);
    lblProject = label("lblProject", "&Project");
    auto* projectBox = new TNewEntryCombo(this);
    projectBox->NewEntryText = JT::NEW_PROJECT.Text();
    projectBox->NewEntryData = 0;
    lcProject = projectBox;
    lcProject->setObjectName(QStringLiteral("lcProject"));
    lcProject->setMinimumWidth(150);
    lblDescription = label("lblDescription", "De&scription");
    edtDescription = new QPlainTextEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setTabChangesFocus(true);
    edtDescription->setFixedHeight(48);
    header->addWidget(lblNo, 0, 0);
    header->addWidget(edtNo, 0, 1);
    header->addWidget(lblDate, 0, 2);
    header->addWidget(editMFDate, 0, 3);
    header->addWidget(LblTemplateActivity, 0, 4);
    header->addWidget(cboTemplate, 0, 5);
    header->addWidget(lblWipaccnt, 1, 0);
    header->addWidget(edtWipaccnt, 1, 1);
    // The list shows the account's name beside its number; the name label is not shown.
    header->addWidget(lcbAccount, 1, 2, 1, 2);
    lblAccountName->hide();
    header->addWidget(lblWarehouse, 1, 4);
    header->addWidget(cboWarehouse, 1, 5);
    header->addWidget(lblDescription, 2, 0, Qt::AlignTop);
    header->addWidget(edtDescription, 2, 1, 1, 5);
    header->addWidget(lblDept, 3, 0);
    header->addWidget(lcDept, 3, 1);
    header->addWidget(lblProject, 3, 2);
    header->addWidget(lcProject, 3, 3);
    header->setColumnStretch(6, 1);
    for (const auto& [l, w] : std::initializer_list<std::pair<QLabel*, QWidget*>>{
             {lblNo, edtNo}, {lblDate, editMFDate}, {lblWipaccnt, edtWipaccnt}, {lblWarehouse, cboWarehouse},
             {lblDescription, edtDescription}, {LblTemplateActivity, cboTemplate}, {lblDept, lcDept}, {lblProject, lcProject}})
        l->setBuddy(w);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    TabSheet1 = new QWidget(PageControl1);
    TabSheet1->setObjectName(QStringLiteral("TabSheet1"));
    // The extra row is the empty one at the bottom in which a new line is begun; ShowLines keeps
    // it there by setting the row count to the number of lines plus one.
    DBGrid1 = NewLineGrid(TabSheet1, "DBGrid1", 1, icCount);
    SetColumnWidths(DBGrid1, {110, 220, 80, 50, 100, 110, 110, 110, 110, 90, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 40});
    DBGrid1->horizontalHeader()->setSectionResizeMode(icDescription, QHeaderView::Stretch);
    auto* sheet1 = new QVBoxLayout(TabSheet1);
    sheet1->setContentsMargins(0, 0, 0, 0);
    sheet1->addWidget(DBGrid1);
    TabSheet2 = new QWidget(PageControl1);
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    DBGrid2 = NewLineGrid(TabSheet2, "DBGrid2", 1, ecCount);
    SetColumnWidths(DBGrid2, {110, 220, 120, 100, 200});
    DBGrid2->horizontalHeader()->setSectionResizeMode(ecNotes, QHeaderView::Stretch);
    auto* sheet2 = new QVBoxLayout(TabSheet2);
    sheet2->setContentsMargins(0, 0, 0, 0);
    sheet2->addWidget(DBGrid2);
    PageControl1->addTab(TabSheet1, QStringLiteral("Item"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Expense"));
    for (QTableWidget* grid : {DBGrid1, DBGrid2})
        grid->installEventFilter(this);

    lblTotalJC = label("lblTotalJC", "Total Job Cost");
    edtTotalJC = label("edtTotalJC", "");
    edtTotalJC->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edtTotalJC->setMinimumWidth(140);
    auto* under = new QHBoxLayout;
    under->addStretch(1);
    under->addWidget(lblTotalJC);
    under->addWidget(edtTotalJC);

    const TEntryCloseButtons closing = NewEntryCloseButtons(this, btnSaveClose, btnSaveNew, buttonCancel);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(titleRow);
    main->addLayout(header);
    main->addWidget(PageControl1, 1);
    main->addLayout(under);
    main->addLayout(closing.Row);
    SetTabChain({edtNo, editMFDate, edtWipaccnt, lcbAccount, cboWarehouse, edtDescription, lcDept, lcProject, DBGrid1});
    // Esc in the number box gives back the number as stored (as proposed on a new sheet).
    RestoreOnEscape(edtNo, [this] {
        // False tells that there was nothing to give back, because the box already shows the
        // stored number.
        if (edtNo->text() == FModule->StoredNumber())
            return false;
        edtNo->setText(FModule->StoredNumber());
        // setText does not emit textEdited, so the slot that keeps EnteredNumber in step with the
        // box does not run here. Without this line the save would still use the number just given
        // up.
        FModule->EnteredNumber = FModule->StoredNumber();
        edtNo->selectAll();
        return true;
    });

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    for (QWidget* w : std::initializer_list<QWidget*>{edtNo, editMFDate, edtDescription, edtWipaccnt})
        w->installEventFilter(this);
    connect(edtNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!FFilling)
            RunGuarded([&] {
                FModule->EnteredNumber = text;
            });
    });
    // editingFinished comes on Enter and on loss of focus, also when nothing was changed. The
    // comparison with the sheet keeps a mere walk through the box from redrawing the whole window.
    connect(edtWipaccnt, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || edtWipaccnt->text().trimmed() == FModule->Sheet().WIPAccount)
            return;
        TakeHeader();
    });
    // An empty or invalid date is not handed over and the sheet keeps its own. The next ShowHeader
    // writes that date back into the box.
    connect(editMFDate, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || !editMFDate->IsValidDate() || editMFDate->IsEmpty() || editMFDate->Date() == FModule->Sheet().SheetDate)
            return;
        TakeHeader();
    });
    // activated comes from the clerk's choice and not from setCurrentIndex, so ShowHeader can set
    // the box without starting TakeHeader again.
    connect(cboWarehouse, qOverload<int>(&QComboBox::activated), this, [this](int) { TakeHeader(); });
    // An account picked from the list goes into the job cost account as if typed; the empty
    // entry picked from the dropped list asks the chart of accounts for a new one.
    connect(lcbAccount, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        auto* entries = static_cast<TNewEntryCombo*>(lcbAccount);
        const QString account = lcbAccount->itemData(index).toString();
        if (account.isEmpty() && entries->PickedFromList) {
            // The flag is cleared so that the next choice is judged afresh, and ShowHeader puts
            // the sheet's account back in the box, since picking the empty entry is a request for
            // a page and not a new value. The page opens through the event queue, after the combo
            // box has finished handling the pick.
            entries->PickedFromList = false;
            ShowHeader();
            QMetaObject::invokeMethod(this, [this] { NewJobAccount(); }, Qt::QueuedConnection);
            return;
        }
        // An empty entry reached without the dropped list, a closing window or a finished sheet
        // changes nothing: the box returns to the sheet's account.
        if (account.isEmpty() || Closing() || FModule->IsFinished()) {
            ShowHeader();
            return;
        }
        edtWipaccnt->setText(account);
        TakeHeader();
    });
    connect(cboTemplate, qOverload<int>(&QComboBox::activated), this, [this](int) { TakeHeader(); });
    // The empty entry of the dropped department or project list makes a new one: its page opens
    // once the list has closed and answers with the record it saved (2051, 2052).
    for (auto [box, page, answer] : {std::tuple{lcDept, "TShowPage_Department", 2051}, std::tuple{lcProject, "TShowPage_SimpleProject", 2052}})
        connect(box, qOverload<int>(&QComboBox::activated), this, [this, box, page, answer](int index) {
            auto* entries = static_cast<TNewEntryCombo*>(box);
            // Index 0 is the empty entry ShowHeader puts first. Picked from the dropped list it
            // asks for a new record; reached otherwise it falls through to TakeHeader, where its
            // data 0 takes the department or project off the sheet.
            if (index == 0 && entries->PickedFromList) {
                entries->PickedFromList = false;
                ShowHeader();
                QMetaObject::invokeMethod(
                    this, [this, page, answer] { RunGuarded([&] { OpenPageAnswering(QLatin1String(page), Handle(), answer, nullptr); }); },
                    Qt::QueuedConnection);
                return;
            }
            TakeHeader();
        });
    // QTableWidget also emits cellChanged when the program sets a cell, so both grids' slots
    // return at once while FFilling is set. Without that, each redraw would write the shown text
    // back into the lines.
    connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { ItemCellChanged(r, c); });
    SerialNo1 = NewSerialNoAction(DBGrid1, [this] { EnterLineSerialNumbers(DBGrid1->currentRow()); });
    BuildLineMenus();
    // The unit is chosen from the units of the line's item; the reserved cells take at most the
    // 80 characters a line stores.
    auto* cells = new TDocumentGridDelegate(DBGrid1);
    cells->ChoiceColumn = icUnit;
    cells->Choices = [this](int row) {
        QStringList units;
        // The empty bottom row and a line without an item have no units to offer, and neither does
        // a failed look-up: the list of choices is then empty.
        if (row >= 0 && row < FModule->ItemLineCount() && !FModule->ItemLine(row).ItemNo.isEmpty())
            RunGuarded([&] { units = FModule->ItemUnits(FModule->ItemLine(row).ItemNo); });
        return units;
    };
    cells->KeyFilter = this;
    DBGrid1->setItemDelegate(cells);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) {
        if (column == icSN)
            EnterLineSerialNumbers(row);
        else
            SearchCell(DBGrid1, row, column);
    });
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, [this](int row, int column) { SearchCell(DBGrid2, row, column); });
    connect(DBGrid2, &QTableWidget::cellChanged, this, [this](int r, int c) { ExpenseCellChanged(r, c); });
    // Leaving the row of a line takes that line in; PostItemRow ignores a row that is not the one
    // being typed. The totals are refreshed on a change of row because the first tab's caption
    // shows the number of the current line.
    connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (!FFilling && row != previousRow)
            PostItemRow(previousRow);
        UpdateSerialNoAction();
        if (row != previousRow)
            ShowTotals();
    });
    // The expense line being typed is taken in once the cursor stands on another line (also when
    // leaving the grid put the cursor on the first line meanwhile).
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this](int row, int, int previousRow, int) {
        if (!FFilling && row != previousRow && FDirtyExpense >= 0 && row != FDirtyExpense)
            PostExpenseRow(FDirtyExpense);
    });
    connect(MemorizeButton, &QToolButton::clicked, this, [this] { GetFromMemorize(); });
    connect(mnuCopyDetail, &QAction::triggered, this, [this] { GetFromMemorize(); });
    connect(mnuSaveDetail, &QAction::triggered, this, [this] { MemorizeSheet(); });
    connect(FinishButton, &QToolButton::clicked, this, [this] { Finish(); });
    connect(btnJurnal, &QToolButton::clicked, this, [this] {
        ShowDocumentJournal(QStringLiteral("PRJOB"), FModule->Sheet().SheetDate, FModule->Sheet().MFNo);
    });
    connect(Previousbutton, &QToolButton::clicked, this, [this] { Navigate([this] { FModule->SaveAndPrevious(); }); });
    connect(NextButton, &QToolButton::clicked, this, [this] { Navigate([this] { FModule->SaveAndNext(); }); });
    connect(btnSaveNew, &QPushButton::clicked, this, [this] { Navigate([this] { FModule->SaveAndNew(); }); });
    // A refused save leaves the window open with what was typed.
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        if (Save())
            close();
    });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { close(); });
}

// The module reaches the screen through these callbacks alone as far as this window sets them up:
// it reports numbers, totals and states, asks its questions and names the field to go to when it
// refuses something. The lambdas hold this window, which owns the module, so the callbacks do not
// outlive it while the module is in use.
void TfrmJobCost::BindModule()
{
    TdmJobCost& dm = *FModule;
    dm.OnSetCaptionForm = [this](QObject*, const QString& caption) { SetCaption(caption); };
    dm.OnSetBatchNo = [this](const QString& number) {
        FFilling = true;
        edtNo->setText(number);
        FFilling = false;
    };
    dm.OnSetTotalJC = [this](Currency) { ShowTotals(); };
    // Another sheet, or the same one read again, has its own lines. An index kept from before
    // would point at the wrong line, so both are cleared before the redraw.
    dm.OnSheetReloaded = [this] {
        FDirtyItem = FDirtyExpense = -1;
        ShowHeader();
    };
    dm.OnSetFinishLabel = [this](bool finished) { lblFinished->setVisible(finished); };
    dm.OnSetFinishingBtn = [this](bool enabled) { FinishButton->setEnabled(enabled); };
    // The module names the field by its database name. A name the map does not know gives -1,
    // which brings up the grid and leaves the current cell where it is.
    dm.OnFocusGrid1 = [this](const QString& field) { FocusGrid(DBGrid1, ItemColumnOf(field)); };
    dm.OnFocusGrid2 = [this](const QString& field) { FocusGrid(DBGrid2, ExpenseColumnOf(field)); };
    dm.OnFocusBatchNo = [this] { edtNo->setFocus(); };
    dm.OnFocusWIPAcc = [this] { edtWipaccnt->setFocus(); };
    // A department or project number the sheet cannot use: its search opens (message 2058).
    dm.OnLookupRequest = [this](int tag) {
        // The typed text is saved here because the cell's slot clears FTypedText as soon as the
        // refusal has returned, while the search starts later, from the posted message.
        // RunRequestedSearch takes the seed and empties it.
        FSearchSeed = FTypedText;
        PostMessage(Handle(), WM_SHOWSEARCHFORM, WPARAM(tag), LPARAM(tag));
    };
    dm.OnFocusSheetDate = [this] { editMFDate->setFocus(); };
    dm.OnConfirmQty = [](const QString& message, Currency) {
        return MessageDlg(message, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm.OnConfirm = [](const QString& message) {
        return MessageDlg(message, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}), TMsgDlgType::mtConfirmation,
                          mbYes | mbNo) == mrYes;
    };
    // The department warning of a line or of the save: yes goes on, no stops at the department.
    const TDepartmentWarningHooks departmentWarning = DepartmentWarningHooks(this);
    dm.OnMessageConfirmWithCheckBox = departmentWarning.Confirm;
    dm.OnSetFocusComponent = departmentWarning.Focus;
    dm.OnShowMsgSuficientSN = DialogsSNMessageCallback();
    // Called from the middle of the module's check of a line's serial numbers, when the check
    // wants the entry shown. The module says which line it is checking; a negative number means
    // there is none to open.
    dm.OnShowupInsertSNForm = [this] {
        const int row = FModule->SerialNumberLine();
        if (row >= 0)
            EnterLineSerialNumbers(row);
    };
}

// Serial No. is offered on a line whose item keeps serial numbers.
void TfrmJobCost::UpdateSerialNoAction()
{
    if (!SerialNo1 || !FModule)
        return;
    const int row = DBGrid1->currentRow();
    // The empty bottom row has an index equal to the line count, so the range test must come
    // before the line is read.
    SerialNo1->setEnabled(row >= 0 && row < FModule->ItemLineCount() && !FModule->ItemLine(row).ItemNo.isEmpty() &&
                          FModule->ItemLine(row).ManageSN == 1);
}

// The text still in an editor is handed over first, then LineSerialNumberData takes the line in
// and gives it the history id its numbers hang on, and the entry form opens with that data. If the
// module refuses, the form does not open.
void TfrmJobCost::EnterLineSerialNumbers(int row)
{
    if (row < 0 || row >= FModule->ItemLineCount() || FModule->ItemLine(row).ItemNo.isEmpty() || Closing())
        return;
    CommitOpenEditor();
    // Asked after the editor was handed over, since that text may have changed the line's item and
    // with it whether serial numbers are kept.
    if (FModule->ItemLine(row).ManageSN != 1)
        return;
    TInsertSNForm_Data data;
    const bool ok = RunGuarded([&] { data = FModule->LineSerialNumberData(row); });
    // LineSerialNumberData takes the line in itself, and may fail in a later step after doing so.
    // The mark is therefore judged by the line's Posted state and before the result is looked at;
    // otherwise the line would count as still being typed.
    if (FDirtyItem == row && FModule->ItemLine(row).Posted)
        FDirtyItem = -1;
    ShowLines();
    ShowTotals();
    if (!ok)
        return;
    RunGuarded([&] { ShowSerialNumberEntry(data); });
    DBGrid1->setCurrentCell(row, icSN);
}

// Runs after SerialNo1 has been created, because the item menu takes that action in. The grid
// menus and their shortcuts are built together, so the menu entry and the key start the same
// action.
void TfrmJobCost::BuildLineMenus()
{
    const auto action = [this](QMenu* menu, QTableWidget* grid, const char* name, const char* text, const QKeySequence& keys) {
        QAction* a = menu->addAction(QLatin1String(text));
        a->setObjectName(QLatin1String(name));
        a->setShortcut(keys);
        // Both grids use Ctrl+Delete. Limiting a shortcut to its grid and the editors inside it
        // keeps the two from clashing, and adding the action to the grid as well lets the key work
        // without the menu being open.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        grid->addAction(a);
        return a;
    };
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    NewItemLine = action(PopupMenu2, DBGrid1, "New1", "New", QKeySequence(Qt::CTRL | Qt::Key_I));
    DeleteItemLine = action(PopupMenu2, DBGrid1, "Delete1", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    NewItem1 = action(PopupMenu2, DBGrid1, "NewItem1", "New Item", QKeySequence(Qt::CTRL | Qt::Key_E));
    PopupMenu2->addSeparator();
    PopupMenu2->addAction(SerialNo1);
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    NewExpenseLine = action(PopupMenu1, DBGrid2, "New2", "New", QKeySequence(Qt::CTRL | Qt::Key_Insert));
    DeleteExpenseLine = action(PopupMenu1, DBGrid2, "Delete2", "Delete", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    for (auto [grid, menu] : {std::pair{DBGrid1, PopupMenu2}, std::pair{DBGrid2, PopupMenu1}}) {
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QWidget::customContextMenuRequested, this, [this, grid, menu](const QPoint& at) {
            // The state of Serial No. is worked out again just before the menu appears, as the
            // line may have changed since the cursor last moved.
            UpdateSerialNoAction();
            menu->popup(grid->viewport()->mapToGlobal(at));
        });
    }
    connect(NewItemLine, &QAction::triggered, this, [this] { NewLine(DBGrid1); });
    connect(NewExpenseLine, &QAction::triggered, this, [this] { NewLine(DBGrid2); });
    // Queued, so that the rows are rebuilt after the menu or key event that asked for the deletion
    // has been dealt with, and not while the grid is still handling it.
    connect(DeleteItemLine, &QAction::triggered, this, [this] { QMetaObject::invokeMethod(this, [this] { DeleteRow(DBGrid1); }, Qt::QueuedConnection); });
    connect(DeleteExpenseLine, &QAction::triggered, this, [this] { QMetaObject::invokeMethod(this, [this] { DeleteRow(DBGrid2); }, Qt::QueuedConnection); });
    connect(NewItem1, &QAction::triggered, this, [this] { NewItem(); });
}

// No line is made in the module here: the cursor goes to the empty bottom row and the search opens
// there. ItemCellChanged or ExpenseCellChanged adds the line once an item or account arrives.
void TfrmJobCost::NewLine(QTableWidget* grid)
{
    if (Closing() || FModule->IsFinished())
        return;
    CommitOpenEditor();
    // The line being typed is taken in first (one without an item or account is only dropped
    // from the screen: it never reached the sheet).
    if (grid == DBGrid1)
        PostItemRow(FDirtyItem);
    else
        PostExpenseRow(FDirtyExpense);
    // An index that is still set means the module refused the line. The clerk stays on it, where
    // the refusal has put the cursor.
    if ((grid == DBGrid1 ? FDirtyItem : FDirtyExpense) >= 0)
        return;
    FocusGrid(grid, 0);
    // The last row is the empty one: with three lines the grid has four rows and the cursor goes
    // to row 3.
    grid->setCurrentCell(grid->rowCount() - 1, 0);
    QMetaObject::invokeMethod(this, [this, grid] { SearchCell(grid, grid->rowCount() - 1, 0); }, Qt::QueuedConnection);
}

void TfrmJobCost::NewItem()
{
    if (Closing() || FModule->IsFinished())
        return;
    const int row = DBGrid1->currentRow();
    // Offered on a line without an item or on the line being typed.
    if (row >= 0 && row < FModule->ItemLineCount() && !FModule->ItemLine(row).ItemNo.isEmpty() && FDirtyItem != row)
        return;
    RunGuarded([this] {
        // Stands first because it throws when the sheet has no job cost account, and RunGuarded
        // then ends the step before the page opens.
        FModule->RequireJobAccount();
        // The page writes the new item's number into this buffer and reports with message 1030.
        // Emptying it first keeps an earlier answer from being taken for the new one.
        FItemBuffer.clear();
        OpenPage(QStringLiteral("TShowPage_Item"), QStringLiteral(" "), AnsweringParams(Handle(), 1030, &FItemBuffer));
    });
}

// Receives the answers of pages and searches this window opened. The buffers and ids are taken
// with std::exchange, which empties them, so a repeated message finds nothing to do. Messages not
// handled here go to the base class.
void TfrmJobCost::WndProc(const TMessageEvent& message)
{
    // The item card of New Item (or the item search) hands over the item it saved: it goes on
    // the line being typed, else on a new line, and the quantity is next.
    // The page hands over a memorized transaction to copy into the new sheet.
    if (message.Msg == WM_NV_APPLYPAGEPARAMS) {
        const int memorized = std::exchange(MemorizedID, 0);
        if (memorized > 0 && !Closing()) {
            RunGuarded([&] { FModule->CopyFromMemorizedDetail(memorized); });
            ShowHeader();
        }
        return;
    }
    // The chart of accounts opened from the account list hands over the account it saved: it
    // becomes the job cost account.
    if (message.Msg == 2049) {
        const QString account = std::exchange(FJobAccountBuffer, QString()).trimmed();
        if (account.isEmpty() || Closing())
            return;
        // The list is read again before the account is taken, so that ShowHeader finds the new
        // account in it under its name.
        RunGuarded([this] { FillJobAccounts(); });
        edtWipaccnt->setText(account);
        // Setting the box's text does not emit editingFinished, so the header has to be taken by
        // hand.
        TakeHeader();
        edtWipaccnt->setFocus();
        return;
    }
    // A search asked for (by the sheet for a number it cannot use, or by a key): both
    // arguments name it.
    if (message.Msg == WM_SHOWSEARCHFORM) {
        if (message.WParam > 0 && message.LParam > 0 && !Closing())
            RunRequestedSearch(int(message.LParam));
        return;
    }
    // A department or project page opened from the header's lists reports the record it saved.
    if (message.Msg == 2051 || message.Msg == 2052) {
        const int id = int(message.LParam);
        if (id > 0 && !Closing()) {
            // The module gets the new id first; ShowHeader then rebuilds both lists from the
            // module and selects that id.
            RunGuarded([&] { message.Msg == 2051 ? FModule->SetDeptID(id) : FModule->SetProjectID(id); });
            ShowHeader();
        }
        return;
    }
    // The account search's new-account card hands over the account it saved: it goes on the
    // expense line being typed, else on a new line, and the cursor moves on.
    if (message.Msg == 1025) {
        const QString account = std::exchange(FAccountBuffer, QString()).trimmed();
        if (account.isEmpty() || Closing())
            return;
        // The current row is used when it is the line being typed, a line without an account or
        // the empty bottom row. On a filled line the account goes to the bottom row instead: with
        // three lines and the cursor on a filled row 1, it lands in row 3 and becomes a fourth
        // line.
        int row = DBGrid2->currentRow();
        if (row < 0 || (row < FModule->ExpenseLineCount() && FDirtyExpense != row && !FModule->ExpenseLine(row).Account.isEmpty()))
            row = DBGrid2->rowCount() - 1;
        FocusGrid(DBGrid2, -1);
        DBGrid2->setCurrentCell(row, ecAccount);
        // Setting the cell's text emits cellChanged, so the account takes the same way as a typed
        // one: ExpenseCellChanged adds the line if needed, has the account checked and redraws the
        // grid.
        if (QTableWidgetItem* cell = DBGrid2->item(row, ecAccount))
            cell->setText(account);
        // The line is read back from the module to see whether the account was accepted. After a
        // refusal the cursor stays in the account cell.
        if (row < FModule->ExpenseLineCount() && FModule->ExpenseLine(row).Account == account)
            EnterPressed(DBGrid2);
        return;
    }
    if (message.Msg == 1030) {
        const QString itemNo = std::exchange(FItemBuffer, QString()).trimmed();
        if (itemNo.isEmpty() || Closing())
            return;
        // The row is chosen as for an account: the current one if it is being typed or has no item
        // yet, else the empty bottom row, so a filled line does not lose its item.
        int row = DBGrid1->currentRow();
        if (row < 0 || (row < FModule->ItemLineCount() && FDirtyItem != row && !FModule->ItemLine(row).ItemNo.isEmpty()))
            row = DBGrid1->rowCount() - 1;
        FocusGrid(DBGrid1, -1);
        DBGrid1->setCurrentCell(row, icItemNo);
        if (QTableWidgetItem* cell = DBGrid1->item(row, icItemNo))
            cell->setText(itemNo);
        // The cursor moves to the quantity once the module holds the item on this line; a refused
        // item leaves it in the item cell.
        if (row < FModule->ItemLineCount() && FModule->ItemLine(row).ItemNo == itemNo)
            DBGrid1->setCurrentCell(row, icQuantity);
        return;
    }
    TfrmActivity::WndProc(message);
}

// Turns the field names the module passes to OnFocusGrid1 into columns; the names must be spelled
// as the module spells them. A name missing here gives -1, and FocusGrid then leaves the current
// cell alone.
int TfrmJobCost::ItemColumnOf(const QString& field)
{
    static const QHash<QString, int> columns{{QStringLiteral("ITEMNO"), icItemNo},   {QStringLiteral("QUANTITY"), icQuantity},
                                             {QStringLiteral("ITEMUNIT"), icUnit},   {QStringLiteral("MFDATE"), icDate},
                                             {QStringLiteral("WHNAME"), icWarehouse}, {QStringLiteral("SN"), icSN},
                                             {QStringLiteral("DEPTNO"), icDept},     {QStringLiteral("PROJECTNO"), icProject}};
    return columns.value(field, -1);
}

// The same for OnFocusGrid2: a date before the sheet's, for instance, is refused by
// PostExpenseLine with GLDATE, which puts the cursor in the date column.
int TfrmJobCost::ExpenseColumnOf(const QString& field)
{
    static const QHash<QString, int> columns{{QStringLiteral("GLACCOUNT"), ecAccount}, {QStringLiteral("GLAMOUNT"), ecAmount},
                                             {QStringLiteral("GLDATE"), ecDate},       {QStringLiteral("DEPTNO"), ecDept},
                                             {QStringLiteral("PROJECTNO"), ecProject}};
    return columns.value(field, -1);
}

// The tab page comes up first so that the grid is visible when it asks for the focus. A negative
// column keeps the current cell, and a grid without a current cell (row -1) starts at row 0.
void TfrmJobCost::FocusGrid(QTableWidget* grid, int column)
{
    PageControl1->setCurrentWidget(grid == DBGrid1 ? TabSheet1 : TabSheet2);
    grid->setFocus();
    if (column >= 0)
        grid->setCurrentCell(std::max(0, grid->currentRow()), column);
}

QString TfrmJobCost::DateText(TDateTime date) const
{
    return FormatDateTime(QStringLiteral("dd mmm yyyy"), date);
}

void TfrmJobCost::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    // The preferences are applied here as well as in ApplyTemplate, because a sheet without a
    // template does not get as far as the call there.
    ShowColumnsByPreferences();
    MemorizeButton->setText(mnuCopyDetail->text());
    PageControl1->setCurrentIndex(0);
    edtWipaccnt->setFocus();
}

// Works out which header boxes and columns are shown. Without preferences (null) the optional ones
// stay hidden. TakeHeader skips boxes that are not visible, so hiding one here also keeps its
// contents from reaching the sheet.
void TfrmJobCost::ShowColumnsByPreferences()
{
    const TPreferenceData* p = GetPreferenceData();
    // Already false when p is null, which is why the tests below may read p->WarehousePerItem
    // behind it without asking again.
    const bool multiWarehouse = p && p->MultiWarehouse;
    // The sheet's warehouse without a warehouse per line, the line's own with it.
    lblWarehouse->setVisible(multiWarehouse && !p->WarehousePerItem);
    for (QWidget* w : std::initializer_list<QWidget*>{lblDept, lcDept})
        w->setVisible(p && p->MultiDepartment);
    for (QWidget* w : std::initializer_list<QWidget*>{lblProject, lcProject})
        w->setVisible(p && p->MultiProject);
    cboWarehouse->setVisible(multiWarehouse && !p->WarehousePerItem);
    DBGrid1->setColumnHidden(icWarehouse, !(multiWarehouse && p->WarehousePerItem));
    DBGrid1->setColumnHidden(icQtyControl, !(p && p->ControlQtyMeasurement));
    // With several units per item the column is shown whatever the template says. Without them it
    // is hidden while no template has been applied; afterwards the template's own choice is left
    // standing.
    if (p && p->MultiUnit)
        DBGrid1->setColumnHidden(icUnit, false);
    else if (FAppliedTemplate <= 0)
        DBGrid1->setColumnHidden(icUnit, true);
    for (QTableWidget* grid : {DBGrid1, DBGrid2}) {
        grid->setColumnHidden(grid == DBGrid1 ? int(icDept) : int(ecDept), !(p && p->MultiDepartment));
        grid->setColumnHidden(grid == DBGrid1 ? int(icProject) : int(ecProject), !(p && p->MultiProject));
    }
}

// Called by ShowHeader, so FFilling is set and the cursor moves made here do not take lines in.
// The work is done when the sheet's template differs from the one applied last; id 0 or below
// means none.
void TfrmJobCost::ApplyTemplate()
{
    const int templateID = FModule->Sheet().TemplateID;
    if (templateID <= 0 || templateID == FAppliedTemplate)
        return;
    // Noted before the layout is read: a template that cannot be read or has no rows is then not
    // read again at each redraw.
    FAppliedTemplate = templateID;
    TTemplateLayout rows;
    RunGuarded([&] { rows = ReadTemplateLayout(FDatabase, templateID); });
    if (rows.empty())
        return;
    ApplyTemplateParts(rows, {{0, 0, lbTitle},
                              {0, 1, lblNo, {edtNo}},
                              {0, 2, lblDate, {editMFDate}},
                              {0, 3, lblWipaccnt, {edtWipaccnt, lcbAccount}},
                              {0, 5, lblDept, {}, false},
                              {0, 6, lblProject, {}, false},
                              {3, 0, lblTotalJC, {edtTotalJC}},
                              {3, 2, lblDescription, {edtDescription}}});
    // The expense lines: account, date, name, notes and amount by the template; department and
    // project last, by the preferences.
    std::vector<int> expenseSeqs(ecCount, -1);
    // A column's number is the sequence of its row in the template section. Columns left at -1,
    // here department and project, have no row there, and the placing below passes over them.
    expenseSeqs[ecAccount] = 1;
    expenseSeqs[ecDate] = 2;
    expenseSeqs[ecAccountName] = 3;
    expenseSeqs[ecNotes] = 4;
    expenseSeqs[ecAmount] = 5;
    QStringList expenseTitles = FExpenseTitles;
    expenseTitles[ecDept] = QStringLiteral("Dept.");
    expenseTitles[ecProject] = QStringLiteral("Project ");
    RunGuarded([&] { ApplyDocumentGridTemplate(DBGrid2, FDatabase, templateID, expenseSeqs, expenseTitles, -1, 6); });
    // The expense columns' places: an order above the one of the section's row 0 (any order when
    // that row is missing) counts one less.
    {
        const TTemplateLayoutRow* first = FindTemplateRow(rows, 6, 0);
        std::vector<std::pair<int, int>> places;
        for (int c = 0; c < ecCount; ++c)
            if (const TTemplateLayoutRow* r = expenseSeqs[size_t(c)] >= 0 ? FindTemplateRow(rows, 6, expenseSeqs[size_t(c)]) : nullptr;
                r && r->HasOrder) {
                // Examples: with row 0 at order 1, an order of 3 becomes place 2; with row 0 at
                // order 4, an order of 3 stays 3. The clamp keeps odd orders in the template
                // inside the grid, as moveSection needs an existing position.
                const int place = !first || !first->HasOrder || r->Order > first->Order ? r->Order - 1 : r->Order;
                places.push_back({std::clamp(place, 0, ecCount - 1), c});
            }
        // Columns are placed from left to right, so one fetched from further right does not shift
        // those already placed before it. Pairs compare by place and then by column, which settles
        // two columns that ask for the same place.
        std::stable_sort(places.begin(), places.end());
        QHeaderView* h = DBGrid2->horizontalHeader();
        for (const auto& [place, column] : places)
            h->moveSection(h->visualIndex(column), place);
    }
    PlaceOwnColumns(DBGrid2, -1, -1, {ecDept, ecProject});
    // The item lines: item, date, description, quantity, unit, cost and the reserved fields by the
    // template; the unit behind the quantity with Multi Unit; then warehouse, department,
    // project, control quantity and serial number last.
    std::vector<int> itemSeqs(icCount, -1);
    itemSeqs[icItemNo] = 0;
    itemSeqs[icDate] = 1;
    itemSeqs[icDescription] = 2;
    itemSeqs[icQuantity] = 3;
    itemSeqs[icUnit] = 4;
    itemSeqs[icCost] = 5;
    for (int i = 0; i < 10; ++i)
        itemSeqs[size_t(icReserved1 + i)] = 6 + i;
    itemSeqs[icWarehouse] = 22;
    itemSeqs[icSN] = 23;
    // The titles are changed in a copy, so FItemTitles keeps the loaded ones as the starting point
    // for the next template.
    QStringList itemTitles = FItemTitles;
    itemTitles[icDept] = QStringLiteral("Dept.");
    itemTitles[icProject] = QStringLiteral("Project ");
    itemTitles[icQtyControl] = QStringLiteral("Control Qty");
    RunGuarded([&] { ApplyDocumentGridTemplate(DBGrid1, FDatabase, templateID, itemSeqs, itemTitles); });
    const TPreferenceData* p = GetPreferenceData();
    PlaceOwnColumns(DBGrid1, icQuantity, p && p->MultiUnit ? int(icUnit) : -1, {icWarehouse, icDept, icProject, icQtyControl, icSN});
    // Comes after both grids have been laid out, because the preferences have the last word on the
    // optional columns the template may have shown.
    ShowColumnsByPreferences();
    // The columns may have moved or been hidden, so the cursor is put on the first one shown, in
    // the same row.
    for (QTableWidget* grid : {DBGrid1, DBGrid2})
        if (grid->rowCount() > 0)
            grid->setCurrentCell(std::max(0, grid->currentRow()), ::FirstShownGridColumn(grid));
    ShowTotals();
}

// Puts the whole sheet on the screen from the module. It also runs after a refusal, and that is
// how the boxes return to what the sheet really holds.
void TfrmJobCost::ShowHeader()
{
    FFilling = true;
    const TJobCostSheet& s = FModule->Sheet();
    // The number as typed is shown, not the stored one, so a redraw caused by another box does not
    // undo it before the save.
    edtNo->setText(FModule->EnteredNumber);
    editMFDate->SetDate(s.SheetDate);
    edtWipaccnt->setText(s.WIPAccount);
    lblAccountName->setText(s.WIPAccount.isEmpty() ? QString() : FModule->AccountName(s.WIPAccount));
    // An account the list does not hold (taken before it changed) still shows its name.
    if (!s.WIPAccount.isEmpty() && lcbAccount->findData(s.WIPAccount) < 0)
        lcbAccount->addItem(lblAccountName->text(), s.WIPAccount);
    // findData gives -1 for a value the list lacks; the box then falls back to its first entry,
    // which is the empty one here.
    lcbAccount->setCurrentIndex(std::max(0, lcbAccount->findData(s.WIPAccount)));
    // Written when the text differs, because setPlainText resets the cursor and the undo history
    // of the box.
    if (edtDescription->toPlainText() != s.Description)
        edtDescription->setPlainText(s.Description);
    cboWarehouse->setCurrentIndex(std::max(0, cboWarehouse->findData(s.WarehouseID)));
    cboTemplate->setCurrentIndex(std::max(0, cboTemplate->findData(s.TemplateID)));
    // The lists with the sheet's own department and project (none first).
    for (auto [combo, rows, current] : {std::tuple{lcDept, FModule->Departments(), s.DeptID},
                                        std::tuple{lcProject, FModule->Projects(), s.ProjectID}}) {
        // Rebuilt at each redraw, so a department or project just created through its page can be
        // selected. The empty entry must stay first: its data 0 stands for none and its index 0
        // asks for a new one.
        combo->clear();
        combo->addItem(QString(), 0);
        for (const auto& [id, text] : rows)
            combo->addItem(text, id);
        combo->setCurrentIndex(std::max(0, combo->findData(current)));
    }
    lblFinished->setVisible(FModule->IsFinished());
    ApplyTemplate();
    // Finishing needs a stored sheet that is not finished yet and has a cost other than zero.
    FinishButton->setEnabled(!FModule->IsNewSheet() && !FModule->IsFinished() && FModule->AmountJC().Raw() != 0);
    // Cleared before ShowLines, which sets and clears the flag itself. It is a plain flag and not
    // a counter: calling ShowLines inside another filling step would end that step's protection
    // early.
    FFilling = false;
    ShowLines();
    ShowTotals();
}

// Rebuilds the cells of both grids from the module's lines, with the empty row last. The cell
// objects are replaced, so code that calls this must not go on using a cell it fetched before.
void TfrmJobCost::ShowLines()
{
    FFilling = true;
    const auto fill = [](QTableWidget* grid, int row, int columns, const std::function<QString(int)>& text,
                         const QList<int>& readOnly, const QList<int>& right) {
        for (int c = 0; c < columns; ++c) {
            auto* item = new QTableWidgetItem(text(c));
            if (readOnly.contains(c))
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (right.contains(c))
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row, c, item);
        }
    };
    // In insert-only mode the lines stored before the sheet was opened are shaded, the new ones white.
    const auto shade = [this](QTableWidget* grid, int row, int columns, int seq, int lastAtOpen) {
        if (!FModule->InsertOnly)
            return;
        const QColor back = seq > 0 && seq <= lastAtOpen ? QColor(0xD5, 0xE3, 0xE9) : QColor(Qt::white);
        for (int c = 0; c < columns; ++c) {
            grid->item(row, c)->setBackground(back);
            grid->item(row, c)->setForeground(QColor(Qt::black));
        }
    };
    // The current rows are remembered before the row counts change and restored while FFilling is
    // still set, so putting the cursor back does not take in the line being typed.
    const int itemRow = DBGrid1->currentRow(), expenseRow = DBGrid2->currentRow();
    DBGrid1->setRowCount(FModule->ItemLineCount() + 1);
    for (int i = 0; i <= FModule->ItemLineCount(); ++i) {
        const bool line = i < FModule->ItemLineCount();
        fill(DBGrid1, i, icCount,
             [&](int c) -> QString {
                 if (!line)
                     return QString();
                 const TJobCostItemLine& l = FModule->ItemLine(i);
                 switch (c) {
                 case icItemNo: return l.ItemNo;
                 case icDescription: return l.Description;
                 // A line without an item shows an empty quantity rather than a zero.
                 case icQuantity: return l.ItemNo.isEmpty() ? QString() : Amount(l.Quantity);
                 case icUnit: return l.Unit;
                 case icDate: return DateText(l.Date);
                 case icDept: return l.DeptNo;
                 case icProject: return l.ProjectNo;
                 case icWarehouse: return l.WarehouseName;
                 // The cost appears once the line has been taken in. Until then it is not in the
                 // totals either, so the column and the totals agree.
                 case icCost: return l.Posted ? Amount(l.Cost) : QString();
                 case icQtyControl: return l.ItemNo.isEmpty() ? QString() : Amount(l.QtyControl);
                 default:
                     if (c >= icReserved1 && c < icReserved1 + 10)
                         return l.Reserved[size_t(c - icReserved1)];
                     return QString();
                 }
             },
             {icDescription, icCost, icSN}, {icQuantity, icCost, icQtyControl});
        // The empty row passes -1 and is treated as new. With a last number at opening of 4, a
        // line numbered 4 is shaded, while 5 and -1 stay white.
        shade(DBGrid1, i, icCount, line ? FModule->ItemLine(i).Seq : -1, FModule->LastLineSeqAtOpen());
        // The SN cell of a line whose item keeps serial numbers shows the picture that opens them.
        if (line && FModule->ItemLine(i).ManageSN == 1 && !FModule->ItemLine(i).ItemNo.isEmpty())
            DBGrid1->item(i, icSN)->setIcon(QIcon::fromTheme(QStringLiteral("view-barcode")));
    }
    DBGrid2->setRowCount(FModule->ExpenseLineCount() + 1);
    for (int i = 0; i <= FModule->ExpenseLineCount(); ++i) {
        const bool line = i < FModule->ExpenseLineCount();
        fill(DBGrid2, i, ecCount,
             [&](int c) -> QString {
                 if (!line)
                     return QString();
                 const TJobCostExpenseLine& e = FModule->ExpenseLine(i);
                 switch (c) {
                 case ecAccount: return e.Account;
                 case ecAccountName: return e.AccountName;
                 case ecAmount: return Amount(e.Amount);
                 case ecDate: return DateText(e.Date);
                 case ecNotes: return e.Notes;
                 case ecDept: return e.DeptNo;
                 case ecProject: return e.ProjectNo;
                 default: return QString();
                 }
             },
             {ecAccountName}, {ecAmount});
        shade(DBGrid2, i, ecCount, line ? FModule->ExpenseLine(i).Seq : -1, FModule->LastExpenseSeqAtOpen());
    }
    if (itemRow >= 0 && itemRow < DBGrid1->rowCount())
        DBGrid1->setCurrentCell(itemRow, std::max(0, DBGrid1->currentColumn()));
    if (expenseRow >= 0 && expenseRow < DBGrid2->rowCount())
        DBGrid2->setCurrentCell(expenseRow, std::max(0, DBGrid2->currentColumn()));
    FFilling = false;
    // The redraw can change the item under a cursor that has not moved. No change of cell is then
    // signalled, so the action's state is worked out here.
    UpdateSerialNoAction();
}

// The sums count the lines that have been taken in, as AmountItem and NotifyTotals do in the
// module. A line being typed drops out of the tab captions until it is posted again.
void TfrmJobCost::ShowTotals()
{
    edtTotalJC->setText(Amount(FModule->AmountJC()));
    Currency items, expenses;
    for (int i = 0; i < FModule->ItemLineCount(); ++i)
        if (FModule->ItemLine(i).Posted)
            items += FModule->ItemLine(i).Cost;
    for (int i = 0; i < FModule->ExpenseLineCount(); ++i)
        if (FModule->ExpenseLine(i).Posted)
            expenses += FModule->ExpenseLine(i).Amount;
    // "#line | lines Items  total" (the total only while the cost column is shown) and
    // "Expense  total", negative totals in brackets.
    const int lines = FModule->ItemLineCount();
    // The current row is brought into the range of the lines. With three lines, the cursor on the
    // empty row 3 gives "#3 | 3 ", and a grid without a current cell (row -1) gives "#1 | 3 ".
    // With no lines there is no counter.
    const QString counter = lines > 0 ? QStringLiteral("#%1 | %2 ").arg(std::clamp(DBGrid1->currentRow(), 0, lines - 1) + 1).arg(lines)
                                      : QString();
    PageControl1->setTabText(0, counter +
                                    InsertAccelerator(LanguageForm1->LanguageText(QStringLiteral("TabSheet1"), JT::ITEM_TAB.Text()), 3) +
                                    (DBGrid1->isColumnHidden(icCost) ? QString() : QStringLiteral("  ") + ShownAmount(items, true)));
    PageControl1->setTabText(1, InsertAccelerator(LanguageForm1->LanguageText(QStringLiteral("TabSheet2"), JT::EXPENSE_TAB.Text()), 3) +
                                    QStringLiteral("  ") + ShownAmount(expenses, true));
}

// The header boxes as they stand go to the sheet; false when one was refused.
bool TfrmJobCost::TakeHeader()
{
    const bool ok = RunGuarded([&] {
        // A reference to the module's own sheet, so each comparison sees what the setters before
        // it have changed. A setter is called for a value that differs, which keeps an untouched
        // sheet from being marked as changed. The first refusal ends the block, and the boxes
        // after it are not taken.
        const TJobCostSheet& s = FModule->Sheet();
        if (edtWipaccnt->text().trimmed() != s.WIPAccount)
            FModule->SetWIPAccount(edtWipaccnt->text().trimmed());
        if (editMFDate->IsValidDate() && !editMFDate->IsEmpty() && editMFDate->Date() != s.SheetDate)
            FModule->SetSheetDate(editMFDate->Date());
        // A hidden warehouse box is not read, so a sheet keeps its warehouse when the preferences
        // do not show the box. Department and project are treated the same way.
        if (cboWarehouse->isVisible() && cboWarehouse->currentIndex() >= 0 && cboWarehouse->currentData().toInt() != s.WarehouseID)
            FModule->SetWarehouseID(cboWarehouse->currentData().toInt());
        if (cboTemplate->currentIndex() >= 0 && cboTemplate->currentData().toInt() != s.TemplateID)
            FModule->SetTemplateID(cboTemplate->currentData().toInt());
        if (lcDept->isVisible() && lcDept->currentIndex() >= 0 && lcDept->currentData().toInt() != s.DeptID)
            FModule->SetDeptID(lcDept->currentData().toInt());
        if (lcProject->isVisible() && lcProject->currentIndex() >= 0 && lcProject->currentData().toInt() != s.ProjectID)
            FModule->SetProjectID(lcProject->currentData().toInt());
        // A longer text is cut: 2010 typed characters reach the sheet as 2000.
        if (edtDescription->toPlainText() != s.Description)
            FModule->SetDescription(edtDescription->toPlainText().left(2000));
    });
    // Runs after success and refusal alike: it shows what the setters have changed in other boxes,
    // or puts the sheet's own values back.
    ShowHeader();
    return ok;
}

// Carries one changed cell to the module. The grids are redrawn afterwards in either case, so an
// accepted value appears in its stored form and a refused one is replaced by what the line holds.
void TfrmJobCost::ItemCellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = DBGrid1->item(row, column) ? DBGrid1->item(row, column)->text() : QString();
    // Kept while the setter runs, so that OnLookupRequest can start its search from what was
    // typed.
    FTypedText = text.trimmed();
    int line = row;
    const bool ok = RunGuarded([&] {
        if (row >= FModule->ItemLineCount()) {
            if (column != icItemNo || text.trimmed().isEmpty())
                return;
            line = FModule->AppendItemLine();
        }
        switch (column) {
        case icItemNo: FModule->SetLineItemNo(line, text); break;
        case icQuantity: FModule->SetLineQuantity(line, ParseEnteredAmount(text, false)); break;
        case icUnit: FModule->SetLineUnit(line, text.trimmed()); break;
        case icDate: FModule->SetLineDate(line, StrToDate(text.trimmed())); break;
        case icDept: FModule->SetLineDeptNo(line, text); break;
        case icProject: FModule->SetLineProjectNo(line, text); break;
        case icWarehouse: FModule->SetLineWarehouseName(line, text); break;
        case icQtyControl: FModule->SetLineQtyControl(line, ParseEnteredAmount(text, false)); break;
        default:
            // Columns without a setter end here, before the line is marked as being typed.
            if (column < icReserved1 || column >= icReserved1 + 10)
                return;
            FModule->SetLineReserved(line, column - icReserved1, text.left(80));
        }
        // Reached when the setter has not thrown; a refused value leaves the mark as it was.
        FDirtyItem = line;
    });
    FTypedText.clear();
    FCellRefused = !ok;
    ShowLines();
    ShowTotals();
}

// The counterpart for expenses: an account typed in the empty row makes the line. The module's
// setters clear Posted, so after an accepted change the amount is out of the total until
// PostExpenseRow has taken the line in again.
void TfrmJobCost::ExpenseCellChanged(int row, int column)
{
    if (FFilling)
        return;
    const QString text = DBGrid2->item(row, column) ? DBGrid2->item(row, column)->text() : QString();
    FTypedText = text.trimmed();
    int line = row;
    const bool ok = RunGuarded([&] {
        if (row >= FModule->ExpenseLineCount()) {
            if (column != ecAccount || text.trimmed().isEmpty())
                return;
            line = FModule->AppendExpenseLine();
        }
        switch (column) {
        case ecAccount: FModule->SetExpenseAccount(line, text); break;
        case ecAmount: FModule->SetExpenseAmount(line, ParseEnteredAmount(text, false)); break;
        case ecDate: FModule->SetExpenseDate(line, StrToDate(text.trimmed())); break;
        case ecNotes: FModule->SetExpenseNotes(line, text); break;
        case ecDept: FModule->SetExpenseDeptNo(line, text); break;
        case ecProject: FModule->SetExpenseProjectNo(line, text); break;
        default: return;
        }
        FDirtyExpense = line;
    });
    FTypedText.clear();
    FCellRefused = !ok;
    ShowLines();
    ShowTotals();
}

// May be called with any row: -1, a line that is not being typed and a row past the end are
// ignored. After a refusal FDirtyItem stays set, and that is the sign Save, Navigate and NewLine
// look for.
void TfrmJobCost::PostItemRow(int row)
{
    if (row < 0 || row != FDirtyItem || row >= FModule->ItemLineCount())
        return;
    if (RunGuarded([&] { FModule->PostItemLine(row); }))
        FDirtyItem = -1;
    ShowLines();
    ShowTotals();
}

// Works like PostItemRow. The module refuses an expense without an account or dated before the
// sheet and names the field, so the cursor is already there when this returns with FDirtyExpense
// still set.
void TfrmJobCost::PostExpenseRow(int row)
{
    if (row < 0 || row != FDirtyExpense || row >= FModule->ExpenseLineCount())
        return;
    if (RunGuarded([&] { FModule->PostExpenseLine(row); }))
        FDirtyExpense = -1;
    ShowLines();
    ShowTotals();
}

// Text in an open cell editor has not reached the line yet. Handing it over runs the cell's slot
// as if the editor had been left, so this must come before the lines are read, saved or deleted.
// The result is true in either grid's case.
bool TfrmJobCost::CommitOpenEditor()
{
    HandOverCellEditors({DBGrid1, DBGrid2});
    return true;
}

// Enter moves to the next column; from the last typed column to the first of the next line.
void TfrmJobCost::EnterPressed(QTableWidget* grid)
{
    const int row = grid->currentRow();
    // The next editable shown cell in the order the columns are shown.
    QHeaderView* h = grid->horizontalHeader();
    // Templates can move columns, so the walk goes by shown position and turns it into a column
    // number before asking about hiding and editing.
    for (int visual = h->visualIndex(grid->currentColumn()) + 1; visual < grid->columnCount(); ++visual) {
        const int column = h->logicalIndex(visual);
        if (column == icSN && grid == DBGrid1)
            continue;
        if (grid->isColumnHidden(column) || (grid->item(row, column) && !(grid->item(row, column)->flags() & Qt::ItemIsEditable)))
            continue;
        grid->setCurrentCell(row, column);
        return;
    }
    // On the last row there is nothing below and the cursor stays. Moving to the next row makes
    // the grid's slot take in the line just left.
    if (row + 1 < grid->rowCount())
        grid->setCurrentCell(row + 1, ::FirstShownGridColumn(grid));
}

// The clerk is asked first, and the module may still refuse, for example when taking the line's
// serial numbers off would bring a number's stock below zero. The screen changes after the module
// has let the line go.
void TfrmJobCost::DeleteRow(QTableWidget* grid)
{
    const int row = grid->currentRow();
    const bool items = grid == DBGrid1;
    const int count = items ? FModule->ItemLineCount() : FModule->ExpenseLineCount();
    if (!ConfirmDeleteLine(row, count, [&] {
            return items ? FModule->ItemLine(row).ItemNo : FModule->ExpenseLine(row).Account;
        }))
        return;
    if (!RunGuarded([&] {
            if (items)
                FModule->DeleteItemLine(row);
            else
                FModule->DeleteExpenseLine(row);
        }))
        return;
    int& dirty = items ? FDirtyItem : FDirtyExpense;
    if (dirty == row)
        dirty = -1;
    else if (dirty > row)
        --dirty;
    ShowLines();
    ShowTotals();
}

// The order is open editor, header, lines, then the commit. The header goes before the lines
// because PostExpenseLine compares an expense's date with the date of the sheet.
bool TfrmJobCost::Save()
{
    CommitOpenEditor();
    if (!TakeHeader())
        return false;
    FModule->EnteredNumber = edtNo->text();
    PostItemRow(FDirtyItem);
    PostExpenseRow(FDirtyExpense);
    // A line that is still marked was refused, so nothing is saved and the clerk can correct it.
    if (FDirtyItem >= 0 || FDirtyExpense >= 0)
        return false;
    setCursor(Qt::WaitCursor);
    const bool saved = RunGuarded([&] { FModule->SaveAndCommit(); });
    unsetCursor();
    // Shown after success and failure alike, as a save can settle the number and the state of the
    // sheet.
    ShowHeader();
    return saved;
}

// Preview stays off for a clerk without the create or edit right.
void TfrmJobCost::SetActionButtonsEnabled(bool enabled)
{
    TfrmActivity::SetActionButtonsEnabled(enabled);
    PriviewButton->setEnabled(enabled && FCanPrint);
}

// Prepares the sheet just as Save does, but the step itself saves and then moves to another sheet.
// A refused header or line stops it before the step runs. The redraw at the end shows whichever
// sheet the module now holds.
void TfrmJobCost::Navigate(const std::function<void()>& step)
{
    CommitOpenEditor();
    if (!TakeHeader())
        return;
    FModule->EnteredNumber = edtNo->text();
    PostItemRow(FDirtyItem);
    PostExpenseRow(FDirtyExpense);
    if (FDirtyItem >= 0 || FDirtyExpense >= 0)
        return;
    RunEntryAction({Previousbutton, NextButton, btnSaveNew, btnSaveClose, buttonCancel}, step);
    ShowHeader();
    edtWipaccnt->setFocus();
}

void TfrmJobCost::Finish()
{
    if (Closing() || FModule->IsNewSheet() || FModule->IsFinished())
        return;
    // Changes are saved first, so the amount handed to the dialog belongs to the sheet as stored.
    // A refused save ends the finishing.
    if (FModule->IsModified() && !Save())
        return;
    const int id = FModule->Sheet().MFID;
    bool done = false;
    RunGuarded([&] {
        TfrmJCRollOver dialog(this, FModule->AmountJC(), FUserID, id, FDatabase);
        dialog.AfterConstruction();
        done = ShowRollOver(dialog);
    });
    // The dialog has changed the stored sheet behind the module's back, so the sheet is read
    // again. After a cancelled dialog or an error, done is still false and the sheet stays as it
    // is.
    if (done)
        RunGuarded([&] { FModule->OpenJobCost(id); });
    ShowHeader();
}

// What is on the screen is saved and committed first; a save that fails prints nothing. The
// sheet then goes through its template ("MfID" names it there).
void TfrmJobCost::PrintSheet(bool preview)
{
    // Evaluated from left to right: a clerk without the right is turned away before anything is
    // saved, and the test for a new sheet comes after the save that would have stored it.
    if (Closing() || !RunGuarded([&] { CheckMenuAccessRight(FCanPrint); }) || !Save() || FModule->IsNewSheet())
        return;
    TDocumentPrint print;
    print.TemplateID = FModule->Sheet().TemplateID;
    print.KeyVariable = QStringLiteral("MfID");
    print.KeyValue = FModule->Sheet().MFID;
    print.Caption = windowTitle();
    print.Preview = preview;
    RunGuarded([&] { PrintInventoryDocument(FDatabase, nullptr, print); });
}

void TfrmJobCost::GetFromMemorize()
{
    if (Closing())
        return;
    CommitOpenEditor();
    RunGuarded([&] {
        // Copied lines need the account their cost goes to, so an empty one is refused here,
        // before the list is shown.
        if (FModule->Sheet().WIPAccount.isEmpty()) {
            edtWipaccnt->setFocus();
            throw Exception(Format(MSG_ERROR_EMPTY.Text(), {WIP.Text()}));
        }
        const QStringList chosen =
            ChooseMemorized(mnuSaveDetail->text().remove(QLatin1Char('&')), MemorizedTransactionsForUser(FDatabase, 115, FUserID));
        // An empty choice means the list was left without picking anything; the sheet is then
        // untouched.
        if (!chosen.isEmpty())
            FModule->CopyFromMemorized(chosen);
    });
    ShowHeader();
    DBGrid1->setFocus();
}

// The sheet is saved first, so what is memorized matches a stored sheet. The number 115 must be
// the one GetFromMemorize asks with, or the entry would not turn up in its list.
void TfrmJobCost::MemorizeSheet()
{
    if (Closing() || !Save() || FModule->IsNewSheet())
        return;
    RunGuarded([&] {
        TfrmMemorizeDetail dialog(this, FDatabase, FModule->Sheet().MFID, 115, FUserID);
        dialog.MemorizeDocument = [this](TIBSQL& q, const QString& number, const QString& description, bool administrator) {
            return StoredDocumentFields::Memorize(q, [this] { return FModule->MemorizedDocument(); }, 115, number, description,
                                                  FUserID, administrator);
        };
        dialog.AfterConstruction();
        dialog.ShowModal();
    });
}

// What was typed is not left silently: the clerk saves it, drops it, or stays in the window. A
// new sheet holding only the remembered account closes without a question.
bool TfrmJobCost::HasUnsavedWork()
{
    // Asked before the module: a line still being typed has not been taken in and would be lost on
    // closing.
    if (FDirtyItem >= 0 || FDirtyExpense >= 0)
        return true;
    if (!FModule->IsModified())
        return false;
    const TJobCostSheet& s = FModule->Sheet();
    // On a new sheet without lines, a description or an account other than the remembered one
    // counts as work. A changed date, warehouse or department alone does not.
    return !(FModule->IsNewSheet() && FModule->ItemLineCount() == 0 && FModule->ExpenseLineCount() == 0 &&
             s.Description.isEmpty() && (s.WIPAccount.isEmpty() || s.WIPAccount == TdmJobCost::ReadRememberedAccount()));
}

// The marks are cleared so that nothing is taken in while the window closes. The rollback undoes
// what was already written in the work transaction, such as serial numbers entered for lines; it
// is skipped when no transaction is running.
void TfrmJobCost::DropChanges()
{
    FDirtyItem = FDirtyExpense = -1;
    if (FModule->WorkTransaction() && FModule->WorkTransaction()->InTransaction())
        FModule->WorkTransaction()->Rollback();
}

// Sees the events of the two grids, the number, date and account boxes and the description before
// they do. Returning true keeps an event from its widget; what is not settled here goes to the
// base class.
bool TfrmJobCost::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtNo) {
        if (EscapeRestored(watched, event) ||
            (event->type() == QEvent::KeyPress && NumberBoxRefusesKey(edtNo, static_cast<QKeyEvent*>(event))))
            return true;
        // A character typed into a stored sheet's number changes the sheet: its date must lie in
        // an open period, else the key is refused.
        if (event->type() == QEvent::KeyPress && !FModule->IsNewSheet()) {
            // Codes 48 to 122 run from '0' to 'z', so letters and digits ask for the period check.
            // Backspace (8), a space (32) and '-' (45) lie outside and pass without it.
            const QString text = static_cast<QKeyEvent*>(event)->text();
            if (text.size() == 1 && text[0].unicode() >= 48 && text[0].unicode() <= 122 &&
                !RunGuarded([this] { FModule->CheckSheetPeriod(); }))
                return true;
        }
        // The number box is not left empty.
        if (event->type() == QEvent::FocusOut && !Closing() && edtNo->text().trimmed().isEmpty() &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason &&
            static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
            // Queued, because the focus is still on its way to the next widget and would undo a
            // setFocus made now. The text is looked at again when the call runs, since it may have
            // been restored meanwhile.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (Closing() || !edtNo->text().trimmed().isEmpty())
                        return;
                    edtNo->setFocus();
                    // Throwing inside RunGuarded shows the message in the same manner as a refusal
                    // by the module.
                    RunGuarded([] {
                        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text() + QLatin1Char('\r') + MSG_ESC.Text(), {STR_JOBNO.Text()}));
                    });
                },
                Qt::QueuedConnection);
        }
    }
    // Leaving the expense grid puts it on its first line and first column (the line being typed
    // stays as typed until it is taken in).
    if (watched == DBGrid2 && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    QWidget* now = QApplication::focusWidget();
                    // By now the focus has settled. Nothing is done if it is still in the grid or
                    // one of its editors, or has gone to a widget outside this window, such as a
                    // dialog's.
                    if (Closing() || !now || now == DBGrid2 || DBGrid2->isAncestorOf(now) || !isAncestorOf(now) ||
                        DBGrid2->rowCount() == 0)
                        return;
                    // The flag keeps the cursor's move from taking in the line being typed. The
                    // earlier value is restored, not simply false, in case a redraw was already
                    // under way.
                    const bool filling = std::exchange(FFilling, true);
                    DBGrid2->setCurrentCell(0, ::FirstShownGridColumn(DBGrid2));
                    FFilling = filling;
                },
                Qt::QueuedConnection);
    }
    // QPlainTextEdit has no editingFinished signal, so the description is taken here when the
    // focus leaves it, provided it differs from the sheet.
    if (watched == edtDescription && event->type() == QEvent::FocusOut && !FFilling &&
        edtDescription->toPlainText() != FModule->Sheet().Description)
        TakeHeader();
    if ((watched == DBGrid1 || watched == DBGrid2) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* grid = static_cast<QTableWidget*>(watched);
        if (IsPlainEnter(key)) {
            // Queued, and the key swallowed, so the cursor moves after the event is finished and
            // the grid does not act on Enter as well.
            QMetaObject::invokeMethod(this, [this, grid] { EnterPressed(grid); }, Qt::QueuedConnection);
            return true;
        }
        // Tab from the first cell of an empty line, when the grid has lines, goes to Save & Close.
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier && grid->currentColumn() == 0) {
            const int row = grid->currentRow();
            const bool items = grid == DBGrid1;
            const int count = items ? FModule->ItemLineCount() : FModule->ExpenseLineCount();
            const bool empty = row >= count ||
                               (items ? FModule->ItemLine(row).ItemNo.isEmpty() && FModule->ItemLine(row).Quantity == Currency()
                                      : FModule->ExpenseLine(row).Account.isEmpty());
            // Text standing in the cell counts as begun, and Tab then keeps its usual meaning. So
            // does a grid without lines, which would otherwise be skipped before the first line is
            // entered.
            const QString typed = grid->item(row, 0) ? grid->item(row, 0)->text().trimmed() : QString();
            if (count > 0 && empty && typed.isEmpty()) {
                btnSaveClose->setFocus(Qt::TabFocusReason);
                return true;
            }
        }
        // Shift+Tab on the first cell of the first line goes back to the description.
        if (key->key() == Qt::Key_Backtab && grid->currentRow() <= 0 && grid->currentColumn() <= 0) {
            edtDescription->setFocus(Qt::BacktabFocusReason);
            return true;
        }
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            QMetaObject::invokeMethod(this, [this, grid] { DeleteRow(grid); }, Qt::QueuedConnection);
            return true;
        }
        // Ctrl+Enter: the search behind the cell.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::ControlModifier &&
            !key->isAutoRepeat()) {
            // A held key repeats itself; the isAutoRepeat test above stops it from asking for a
            // second search behind the first.
            QMetaObject::invokeMethod(
                this, [this, grid] { SearchCell(grid, grid->currentRow(), grid->currentColumn()); }, Qt::QueuedConnection);
            return true;
        }
    }
    if (watched == edtWipaccnt && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::ControlModifier &&
            !key->isAutoRepeat()) {
            QMetaObject::invokeMethod(this, [this] { SearchJobAccount(); }, Qt::QueuedConnection);
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ------------------------------------------------------------------ searches

namespace {
// Accounts that are not suspended, have no sub-accounts and are not the root.
const QString JcLeafAccounts = QStringLiteral("Where (G.Suspended <> 1) and ((select count(ParentAccount) from GLAccnt where "
                                              "ParentAccount=G.GLAccount) = 0) and ((G.IsRoot = 0) or (G.IsRoot is Null)) ");
} // namespace

// Shared by the job cost account and the expense lines. It returns an empty text when the search
// was cancelled, failed, or could not open because one is open already, and callers leave their
// field alone then. The condition must name its table G, the alias set below. Without a buffer no
// new account can be made from the search.
QString TfrmJobCost::SearchAccount(const QString& condition, const QString& typed, QString* newAccountBuffer)
{
    if (IsGLAccountSearchOpen() || Closing())
        return QString();
    QString chosen;
    RunGuarded([&] {
        TfrmGLAccountSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase);
        search.SetCondition(condition);
        search.TableAlias = QStringLiteral("G");
        search.OpenQuery();
        if (!typed.trimmed().isEmpty())
            search.FindAccount(typed.trimmed());
        // A new account's card reports to this window, where WndProc takes it from the buffer
        // under message 1025.
        search.CallerWindow = Handle();
        if (newAccountBuffer)
            search.AllowNewAccount(newAccountBuffer);
        if (ShowSearchForm(search) == mrOk)
            chosen = search.GetGLAccount().trimmed();
    });
    return chosen;
}

void TfrmJobCost::SearchJobAccount()
{
    if (Closing() || FModule->IsFinished())
        return;
    // Leaf accounts of the kinds a job collects its cost on, not suspended.
    const QString chosen = SearchAccount(JcLeafAccounts + QStringLiteral("and G.AccountType in (9, 10, 6, 16, 17, 18, 19, 20, 21)"),
                                         edtWipaccnt->text());
    edtWipaccnt->setFocus();
    if (chosen.isEmpty())
        return;
    // The text set here does not emit editingFinished, so TakeHeader hands the account to the
    // sheet directly.
    edtWipaccnt->setText(chosen);
    TakeHeader();
}

// One entry point for double click, Ctrl+Enter, new lines and refused numbers. The column decides
// which search opens, and a column without one, such as the quantity, ends with picked still false
// and its cell unwritten.
void TfrmJobCost::SearchCell(QTableWidget* grid, int row, int column, const QString& seed)
{
    if (Closing() || row < 0 || FModule->IsFinished())
        return;
    const bool items = grid == DBGrid1;
    const int count = items ? FModule->ItemLineCount() : FModule->ExpenseLineCount();
    const QString held = grid->item(row, column) ? grid->item(row, column)->text() : QString();
    const QString fromCell = TakeGridEditorText(grid, held, held);
    // A seed from a refused entry wins over the grid, because the redraw after the refusal has
    // already put the old value back in the cell.
    const QString typed = seed.trimmed().isEmpty() ? fromCell : seed;
    const auto put = [&](int at, const QString& text) {
        // An empty text means nothing was chosen and the cell keeps its value. Otherwise setting
        // the cell runs the grid's slot, so a found value is checked like a typed one.
        if (text.isEmpty())
            return;
        grid->setFocus();
        grid->setCurrentCell(row, at);
        if (QTableWidgetItem* cell = grid->item(row, at))
            cell->setText(text);
    };
    // A department or project only on a line that exists.
    const bool onLine = row < count;
    QString chosen;
    if (items && column == icItemNo) {
        if (IsItemSearchOpen())
            return;
        // Inventory parts only.
        // Inventory parts without sub-items, not suspended; a new item made from the search comes
        // back through the item buffer (message 1030).
        RunGuarded([&] {
            TfrmItemSearch search(nullptr);
            search.AfterConstruction();
            search.Bind(FDatabase, FModule->WorkTransaction());
            // A tree node whose right number is one above its left has nothing beneath it: 4 and 5
            // is an item without sub-items, while 4 and 9 has room for two below it.
            search.SetWhereLine(QStringLiteral("Where i.ItemNo<>'0' and i.Suspended <> 1 And ItemType=0 and (i.rgt-i.Lft)=1 "));
            search.ShowQuantityField = true;
            search.CallerHandle = Handle();
            search.AllowNewItem(&FItemBuffer);
            search.OpenItems();
            search.StartSearch(typed.trimmed());
            if (search.ShowModal() == mrOk)
                chosen = search.GetSelectedItemNo().trimmed();
        });
        put(icItemNo, chosen);
        // The cursor goes on to the quantity if the module has accepted the item on this line. A
        // new line exists by now, which is why the count is asked again and not taken from above.
        if (!chosen.isEmpty() && row < FModule->ItemLineCount() && FModule->ItemLine(row).ItemNo == chosen)
            grid->setCurrentCell(row, icQuantity);
        return;
    }
    // An expense of a new sheet needs the job cost account first.
    if (!items && FModule->IsNewSheet() && !RunGuarded([this] { FModule->RequireJobAccount(); }))
        return;
    if (!items && column == ecAccount) {
        // No cash or bank, receivable or payable account; one in the home currency or in none.
        chosen = SearchAccount(JcLeafAccounts + QStringLiteral("and G.AccountType not in (7, 8, 13) and (G.CurrencyID is null or "
                                                               "G.CurrencyID = (select DefaultCurrencyID from Company))"),
                               typed, &FAccountBuffer);
        grid->setFocus();
        put(ecAccount, chosen);
        return;
    }
    // The remaining searches fill a field of an existing line; in the empty row they would have
    // nothing to write to.
    if (!onLine)
        return;
    // Serves as the starting text of the search and receives the number chosen in it.
    QString text = typed.trimmed();
    bool picked = false;
    if (column == (items ? int(icDept) : int(ecDept)))
        RunGuarded([&] { picked = SelectDepartmentNo(FDatabase, FModule->WorkTransaction(), text); });
    else if (column == (items ? int(icProject) : int(ecProject)))
        RunGuarded([&] { picked = SelectProjectNo(FDatabase, FModule->WorkTransaction(), 0, text); });
    else if (items && column == icWarehouse) {
        int id = 0;
        RunGuarded([&] { picked = SelectWarehouse(FDatabase, FModule->WorkTransaction(), text, id); });
    } else if (items && column >= icReserved1 && column < icReserved1 + 10) {
        // The values the item's custom field has taken.
        text = held;
        // The columns count from 0 and the item's fields from 1: the third reserved column has the
        // difference 2 and asks for field 3.
        RunGuarded([&] { picked = SelectItemReservedValue(FDatabase, FModule->WorkTransaction(), column - icReserved1 + 1, text); });
    }
    grid->setFocus();
    if (picked)
        put(column, text);
}

// Carries out the search that OnLookupRequest posted. The keys must agree with the tags the module
// sends; an unknown one is ignored.
void TfrmJobCost::RunRequestedSearch(int kind)
{
    struct TRequested {
        QTableWidget* Grid;
        int Column;
    };
    const std::map<int, TRequested> searches{{1, {DBGrid1, icDept}},    {2, {DBGrid1, icProject}},  {3, {DBGrid2, ecAccount}},
                                             {4, {DBGrid1, icItemNo}},  {5, {DBGrid1, icWarehouse}}, {6, {DBGrid2, ecDept}},
                                             {7, {DBGrid2, ecProject}}};
    const auto found = searches.find(kind);
    // Taken before the key is judged, so the seed is used up even by an unknown request and cannot
    // turn up in a later search.
    const QString seed = std::exchange(FSearchSeed, QString());
    if (found == searches.end())
        return;
    QTableWidget* grid = found->second.Grid;
    // Brings the right tab forward without moving the cell; the row to search for is read
    // afterwards, from the grid now shown.
    FocusGrid(grid, -1);
    const int row = std::max(0, grid->currentRow());
    grid->setCurrentCell(row, found->second.Column);
    SearchCell(grid, row, found->second.Column, seed);
}

// Shows the account names and keeps the numbers as data. The first entry stays empty: it stands
// for no account, and picking it from the list asks for a new one. The signals are blocked while
// the list is rebuilt, and the former blocking state is given back.
void TfrmJobCost::FillJobAccounts()
{
    const bool blocked = lcbAccount->blockSignals(true);
    lcbAccount->clear();
    lcbAccount->addItem(QString(), QString());
    for (const auto& [account, name] : FModule->JobAccounts())
        lcbAccount->addItem(name, account);
    lcbAccount->setCurrentIndex(std::max(0, lcbAccount->findData(FModule->Sheet().WIPAccount)));
    lcbAccount->blockSignals(blocked);
}

void TfrmJobCost::NewJobAccount()
{
    if (Closing() || FModule->IsFinished())
        return;
    RunGuarded([this] {
        // The buffer is a member because the page answers after this method has returned. It is
        // emptied first, so that message 2049 after a cancelled page finds no account in it.
        FJobAccountBuffer.clear();
        TParamData params;
        params.CallerHandle = Handle();
        params.CallerMessage = 2049;
        params.ResultBuffer = &FJobAccountBuffer;
        OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), QStringLiteral(" "), params);
    });
}

// ------------------------------------------------------------------ registration

void RegisterJobCostForms()
{
    RegisterPageForm(QStringLiteral("TfrmJobCost"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        bool ok = false;
        // The record arrives as text. "25" opens sheet 25, while an empty text, "abc" or "0" gives
        // -1, meaning no stored sheet was named.
        const int id = page.RecordIDText().trimmed().toInt(&ok);
        return CreateForm<TfrmJobCost>(nullptr, GetIBDatabase(), GetCurrentUserID(), ok && id > 0 ? id : -1,
                                       page.Params().Int2 == 1);
    });
}

// Opens the roll-over dialog on its own, without a sheet: no owner window, a zero amount and the
// id -1, where Finish passes the open sheet's amount and id.
void ShowJobCostRollOverDialog(int userID)
{
    TfrmJCRollOver dialog(nullptr, Currency(), userID, -1, GetIBDatabase());
    dialog.AfterConstruction();
    dialog.ShowModal();
}
