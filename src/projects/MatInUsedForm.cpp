/*
 * Shows and edits one material-usage document in an entry window, and lists, searches, deletes and
 * prints such documents in a second window. Both windows keep their data in a TdmMatInUsed: an
 * edit in a box or cell goes to a module setter inside RunGuarded, and the controls are then drawn
 * again from the module, so a refused value gives way to the one held. FFilling marks drawing by
 * code, and the change handlers return while it is set. An open cell editor has to be handed over
 * before rows are read, because doing so can add or change lines. Choosers, searches and the item
 * message feed the same setters.
 */
#include "projects/MatInUsedForm.h"

#include "core/CommonText.h"
#include "core/DatabaseDM.h"
#include "core/UtilityDialog.h"
#include "core/UtilityEvents.h"
#include "core/PreferenceData.h"
#include "core/ProjectJobActivities.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InsertSNForm.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/ItemSearchForm.h"
#include "projects/LabourCostForms.h"
#include "projects/MatInUsedDM.h"
#include "projects/MatInUsedText.h"
#include "sales/ChoiceCellDelegate.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvLanguage.h"
#include "ui/ProjectSelectionForm.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/Graphics.h"
#include "vcl/IconTheme.h"

#include <algorithm>

#include <QtGui/QAction>
#include <QtGui/QActionGroup>
#include <QtGui/QKeyEvent>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace MT = MatInUsedText;

namespace {

// Shows up to four decimals and drops trailing zeros, so 12.5000 reads "12.5" and 3 reads "3".
// Group and decimal signs come from FormatSettings.
QString MiuCellText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.####"), v.Raw(), FormatSettings()); }

// Makes a new cell for setItem, which hands its ownership to the table. A cell that is not
// editable loses only the edit flag, so it can still be selected and searched from.
QTableWidgetItem* MiuCell(const QString& text, bool editable, bool number)
{
    auto* item = new QTableWidgetItem(text);
    if (!editable)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
}

// Doubles each single quote so that the text can stand inside a quoted literal of a filter: AB'1
// becomes AB''1.
QString MiuQuoted(QString text) { return text.replace(QLatin1Char('\''), QStringLiteral("''")); }

} // namespace

// ---------------------------------------------------------------- the entry window

TfrmMatInUsed::TfrmMatInUsed(QWidget* owner, TIBDatabase* database, int documentID, int projectID, int userID)
    : TfrmLabourCostEntry(owner),
      FModule(std::make_unique<TdmMatInUsed>(nullptr, database, nullptr, documentID, projectID, userID, false)),
      FDatabase(database), FUserID(userID)
{
    // The order here matters. The controls exist before the callbacks that touch them, the
    // callbacks are set before ConnectDatabase so that whatever it reports finds its handler, and
    // the boxes are filled last, from the document then open.
    setObjectName(QStringLiteral("frmMatInUsed"));
    SetCaption(MT::MATERIAL_IN_USE.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("view-financial-list"), QStyle::SP_FileDialogDetailedView));
    resize(960, 600);
    BuildControls();
    // The selection writes into a local list, and keys is assigned only after OK, so a cancelled
    // selection leaves the caller's list as it was. It works in the document's own transaction and
    // is told the project only after AfterConstruction.
    ChooseBudgetItems = [this](QStringList& keys) {
        QStringList chosen;
        TfrmProjectBudgetItemSelection selection(this, FDatabase, FModule->WorkTransaction(), &chosen,
                                                 TProjectJobDocument::MaterialUsed, FUserID, "frmProjectBudgetItemSelection");
        selection.AfterConstruction();
        selection.ProjectID = FModule->ProjectID;
        if (selection.ShowModal() != mrOk)
            return false;
        keys = chosen;
        return true;
    };
    // Same contract as ChooseBudgetItems: true with keys filled after OK, false with keys
    // untouched otherwise.
    ChooseJobs = [this](QStringList& keys) {
        QStringList chosen;
        TfrmProjectJobSelection selection(this, FDatabase, FModule->WorkTransaction(), &chosen);
        selection.AfterConstruction();
        selection.ProjectID = FModule->ProjectID;
        if (selection.ShowModal() != mrOk)
            return false;
        keys = chosen;
        return true;
    };
    TdmMatInUsed& dm = *FModule;
    dm.ShowChangeMessages = true;
    // Another user's change is told before the document is read again.
    dm.OnChangedByAnotherUser = [this] {
        if (FModule->LinesChangedOnly())
            ShowItemChangedMsg(this);
        else
            ShowTransactionChangedMsg(this);
    };
    dm.OnSetCaptionForm = [this](const QString& caption) { KeepCaption(caption); };
    dm.OnSetUsedNo = [this](const QString& number) {
        // The former value of FFilling is put back instead of false, because the number may arrive
        // while a caller is itself filling the boxes and still needs the mark.
        const bool filling = FFilling;
        FFilling = true;
        editUsedNo->setText(number);
        FFilling = filling;
    };
    dm.OnUsedNoSetFocus = [this] { editUsedNo->setFocus(); };
    // Only Yes takes the new number; Cancel or closing the question counts as a refusal.
    dm.OnConfirmNumberChange = [](const QString& oldNumber, const QString& newNumber) {
        return MessageDlg(Format(ProjectResourceString::MSG_CONFIRM_NUMBERCHANGE.Text(), {oldNumber, newNumber}),
                          TMsgDlgType::mtConfirmation, mbYes | mbCancel) == mrYes;
    };
    dm.OnShowLabour = [this] { PageControl1->setTabEnabled(1, true); };
    // The available quantity is handed over as well but not used here; the clerk decides on the
    // text alone.
    dm.OnConfirmQty = [](const QString& text, Currency) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
    };
    dm.OnConfirmProjectFinished = [](const QString& text) {
        return MessageDlg(text, TMsgDlgType::mtConfirmation, mbOK | mbCancel) == mrOk;
    };
    dm.OnMessageConfirm = [](const QString& text, TMsgDlgType type, TMsgDlgButtons buttons) {
        return MessageDlg(text, type, buttons);
    };
    dm.OnSetWPI = [this] { ApplyWarehousePerLine(); };
    dm.OnShowMsgSuficientSN = DialogsSNMessageCallback();
    // The serial-number check in the module has no window of its own: it leaves the row in
    // SerialNumberLine and calls back here. The value is -1 while no line has been named, hence
    // the test.
    dm.OnShowupInsertSNForm = [this] {
        const int row = FModule->SerialNumberLine();
        if (row >= 0)
            EnterLineSerialNumbers(row);
    };
    // The current row is read when the action runs, not when it is made, so the action follows the
    // cursor.
    SerialNo1 = NewSerialNoAction(gdMaterial, [this] { EnterLineSerialNumbers(gdMaterial->currentRow()); });
    // "New" (Ctrl+I): the empty last row, its item searched for.
    auto* newLine = new QAction(MT::MENU_NEW.Text(), gdMaterial);
    newLine->setObjectName(QStringLiteral("mnuNew"));
    newLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    newLine->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    gdMaterial->addAction(newLine);
    connect(newLine, &QAction::triggered, this, [this] {
        // Queued, so that the shortcut has been dealt with before the search opens its modal
        // window.
        QMetaObject::invokeMethod(
            this,
            [this] {
                // The last row is worked out only after the open editor is handed over, since that
                // can append a line. With two lines the empty row is 2; if the editor held a new
                // item on it, a third line arises and the empty row is 3.
                CommitOpenEditor();
                const int row = gdMaterial->rowCount() - 1;
                gdMaterial->setCurrentCell(row, ColItemNo);
                SearchItem(row);
            },
            Qt::QueuedConnection);
    });
    LanguageForm1->LoadLanguage();
    // The entries stand in column order, because the titles are assigned by position. The first
    // text is the key looked up in the language, the second the title passed along with it; a new
    // column needs its entry at the matching place.
    const char* const material[MaterialColumns][2] = {{"ItemNo", "Item No"},         {"ItemDescription", "Item Description"},
                                                      {"Quantity", " Quantity "},    {"Unit", " Unit "},
                                                      {"Warehouse", "Warehouse"},    {"Notes", " Notes "},
                                                      {"QtyControl", "Qty Control"}};
    QStringList headers;
    for (const auto& t : material)
        headers << LanguageForm1->LanguageText(QStringLiteral("gdMaterial.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    gdMaterial->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(gdMaterial, headers, ColItemDescription);
    // In column order as well, like the material titles above.
    const char* const cost[CostColumns][2] = {{"CostNo", "Cost No"},   {"Description", " Description "}, {"Quantity", " Quantity "},
                                              {"Unit", " Unit "},      {"StandardCost", "Cost"},         {"TotalCost", "Total Cost"},
                                              {"Notes", " Notes "}};
    headers.clear();
    for (const auto& t : cost)
        headers << LanguageForm1->LanguageText(QStringLiteral("gdCost.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    gdCost->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(gdCost, headers, ColCostDescription);
    // Kept without the position that ShowMaterialPosition puts in front of it; otherwise each move
    // of the cursor would lengthen the tab's title. It is empty up to this point, which is why
    // that method returns early until then.
    FMaterialCaption = LanguageForm1->LanguageText(QStringLiteral("tsMaterial"), MT::TAB_MATERIAL.Text());
    PageControl1->setTabText(0, FMaterialCaption);
    connect(gdMaterial, &QTableWidget::currentCellChanged, this, [this] { ShowMaterialPosition(); });
    PageControl1->setTabText(1, LanguageForm1->LanguageText(QStringLiteral("tsCost"), MT::TAB_COST.Text()));
    // From here on there is a working transaction and a document. FillWarehouses needs both, and
    // ShowHeader needs the filled warehouse list to find the document's entry in it.
    dm.ConnectDatabase();
    FillWarehouses();
    ApplyWarehousePerLine();
    ShowHeader();
    AfterConstruction();
}

TfrmMatInUsed::~TfrmMatInUsed()
{
    // The child widgets are destroyed by the base class, after FModule is already gone. A signal
    // sent on the way, such as editingFinished when a box loses the focus, would run a handler
    // that uses the module, so the signals of these widgets are blocked first.
    for (QWidget* w : std::initializer_list<QWidget*>{editUsedNo, edtUsedDate, edtProjectNo, lcWarehouse, edtDescription,
                                                      gdMaterial, gdCost})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

// Creates the controls, lays them out and connects them. It reads nothing from the database, as
// the module is not connected yet; the handlers and the unit list do so later, when they run.
void TfrmMatInUsed::BuildControls()
{
    const auto label = [this](const char* name, const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromLatin1(text), this);
        l->setObjectName(QString::fromLatin1(name));
        if (buddy)
            l->setBuddy(buddy);
        return l;
    };
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without this, a push button in a dialog could be pressed by Enter in an edit box.
        b->setAutoDefault(false);
        return b;
    };
    Previousbutton = NewEntryToolButton(this, "Previousbutton", "Previous", "go-previous", QStyle::SP_ArrowLeft);
    NextButton = NewEntryToolButton(this, "NextButton", "Next", "go-next", QStyle::SP_ArrowRight);
    // The journal of the document (shown with the financial report right).
    btnJurnal = NewEntryToolButton(this, "btnJurnal", "Journal", "view-financial-list", QStyle::SP_FileDialogDetailedView);
    PriviewButton = NewEntryToolButton(this, "PriviewButton", "Print", "document-print", QStyle::SP_FileDialogContentsView);
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Previousbutton, NextButton, btnJurnal, PriviewButton})
        toolbar->addWidget(w);
    toolbar->addStretch(1);

    editUsedNo = new QLineEdit(this);
    editUsedNo->setObjectName(QStringLiteral("editUsedNo"));
    editUsedNo->setMaxLength(30);
    // eventFilter uses this to handle Escape and to swallow a typed single quote.
    editUsedNo->installEventFilter(this);
    edtUsedDate = new TDateEdit(this);
    edtUsedDate->setObjectName(QStringLiteral("edtUsedDate"));
    edtProjectNo = new QLineEdit(this);
    edtProjectNo->setObjectName(QStringLiteral("edtProjectNo"));
    edtProjectNo->setMaxLength(30);
    // the project by its name: the contractor projects that are not finished, and the document's own
    cboProject = new QComboBox(this);
    cboProject->setObjectName(QStringLiteral("cboProject"));
    // Together with the size policy below, this fixes the width at about 24 characters, so a long
    // project name does not widen the window.
    cboProject->setMinimumContentsLength(24);
    cboProject->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboProject->installEventFilter(this);
    lcWarehouse = new QComboBox(this);
    lcWarehouse->setObjectName(QStringLiteral("lcWarehouse"));
    edtDescription = new QLineEdit(this);
    edtDescription->setObjectName(QStringLiteral("edtDescription"));
    edtDescription->setMaxLength(125);
    auto* header = new QGridLayout;
    header->addWidget(label("Label1", "&Used No.", editUsedNo), 0, 0);
    header->addWidget(editUsedNo, 0, 1);
    header->addWidget(label("Label2", "Used &Date", edtUsedDate), 0, 2);
    header->addWidget(edtUsedDate, 0, 3);
    header->addWidget(label("Label3", "&Project", edtProjectNo), 1, 0);
    header->addWidget(edtProjectNo, 1, 1);
    header->addWidget(cboProject, 1, 2, 1, 2);
    lblWarehouse = label("lblWarehouse", "&Warehouse", lcWarehouse);
    header->addWidget(lblWarehouse, 2, 0);
    header->addWidget(lcWarehouse, 2, 1);
    header->addWidget(label("Label5", "D&escription", edtDescription), 3, 0);
    header->addWidget(edtDescription, 3, 1, 1, 3);
    header->setColumnStretch(3, 1);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    auto* material = new QWidget(PageControl1);
    material->setObjectName(QStringLiteral("tsMaterial"));
    gdMaterial = NewLineGrid(material, "gdMaterial", 0, MaterialColumns, false);
    gdMaterial->installEventFilter(this);
    // A line's unit is one of its item's three units, chosen from their list.
    gdMaterial->setItemDelegate(new TChoiceCellDelegate(gdMaterial, [this](int row, int column) -> std::optional<QStringList> {
        // No list is offered outside the unit column, on the empty last row or for a line without
        // an item. The row is tested against Lines first, as the grid has one row more than there
        // are lines.
        if (column != ColUnit || row >= int(FModule->Lines.size()) || FModule->Lines[size_t(row)].ItemNo.isEmpty())
            return std::nullopt;
        QStringList units;
        RunGuarded([&] {
            TIBSQL q;
            q.SetDatabase(FDatabase);
            q.SetTransaction(FModule->WorkTransaction());
            ExecSQLValues(q, QStringLiteral("select UNIT1, UNIT2, UNIT3 from ITEM where ITEMNO = ?"), {FModule->Lines[size_t(row)].ItemNo});
            // Blank units are left out: an item with units PCS, BOX and a blank third one offers
            // two choices. An item number that is not found is at its end at once, and the list
            // stays empty.
            for (int i = 0; !q.Eof() && i < 3; ++i)
                if (!q.Fields(i).AsString().trimmed().isEmpty())
                    units << q.Fields(i).AsString().trimmed();
            q.Close();
        });
        return units;
    }));
    // One drop-down button takes the lines from the project: its menu chooses the budget or the
    // jobs (the choice ticked and put on the button), a click on the button runs the ticked one.
    btnSelectData = new QToolButton(this);
    btnSelectData->setObjectName(QStringLiteral("btnSelectData"));
    btnSelectData->setToolButtonStyle(Qt::ToolButtonTextOnly);
    btnSelectData->setPopupMode(QToolButton::MenuButtonPopup);
    popSelectData = new QMenu(btnSelectData);
    popSelectData->setObjectName(QStringLiteral("popSelectData"));
    mnuSelectJob = popSelectData->addAction(MT::BTN_JOBS.Text());
    mnuSelectJob->setObjectName(QStringLiteral("mnuSelectJob"));
    mnuSelectBudget = popSelectData->addAction(MT::BTN_BUDGET.Text());
    mnuSelectBudget->setObjectName(QStringLiteral("mnuSelectBudget"));
    auto* selectGroup = new QActionGroup(popSelectData);
    selectGroup->setExclusive(true);
    for (QAction* a : {mnuSelectJob, mnuSelectBudget}) {
        a->setCheckable(true);
        selectGroup->addAction(a);
    }
    // SelectFromProject goes by the tick alone, so the ticked action and the text on the button
    // have to be set together.
    mnuSelectBudget->setChecked(true);
    btnSelectData->setText(mnuSelectBudget->text());
    btnSelectData->setMenu(popSelectData);
    btnDeleteLine = button("btnDeleteLine", MT::BTN_DELETE_LINE.Text());
    auto* materialButtons = new QHBoxLayout;
    materialButtons->addWidget(btnSelectData);
    materialButtons->addStretch(1);
    materialButtons->addWidget(btnDeleteLine);
    auto* materialLayout = new QVBoxLayout(material);
    materialLayout->addWidget(gdMaterial, 1);
    materialLayout->addLayout(materialButtons);
    PageControl1->addTab(material, MT::TAB_MATERIAL.Text());

    auto* costs = new QWidget(PageControl1);
    costs->setObjectName(QStringLiteral("tsCost"));
    gdCost = NewLineGrid(costs, "gdCost", 0, CostColumns);
    // FillCosts fills this list, showing number and description while keeping the bare cost number
    // as the entry's data for AddCost.
    lcCost = new QComboBox(costs);
    lcCost->setObjectName(QStringLiteral("lcCost"));
    btnAddCost = button("btnAddCost", MT::BTN_ADD_COST.Text());
    auto* costButtons = new QHBoxLayout;
    costButtons->addWidget(lcCost, 1);
    costButtons->addWidget(btnAddCost);
    costButtons->addStretch(2);
    auto* costLayout = new QVBoxLayout(costs);
    costLayout->addWidget(gdCost, 1);
    costLayout->addLayout(costButtons);
    PageControl1->addTab(costs, MT::TAB_COST.Text());

    const TEntryCloseButtons closing = NewEntryCloseButtons(this);
    btnSaveClose = closing.SaveClose;
    btnSaveNew = closing.SaveNew;
    buttonCancel = closing.Cancel;
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(header);
    main->addWidget(PageControl1, 1);
    main->addLayout(closing.Row);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    RestoreOnEscape(editUsedNo, [this] {
        editUsedNo->setText(FModule->NumberText);
        return true;
    });
    // textEdited comes only from the clerk's own editing, not from setText. Each keystroke hands
    // the number over without quotes and outer blanks, so A'1 reaches the module as A1 while the
    // box still shows what was typed. A refused number is replaced by the module's.
    connect(editUsedNo, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (FFilling)
            return;
        QString typed = text;
        typed.remove(QLatin1Char('\''));
        if (!RunGuarded([&] { FModule->SetNumberText(typed.trimmed()); }))
            ShowHeader();
    });
    // Leaving the number box takes the quotes a paste brought out of it; blanks alone empty it.
    connect(editUsedNo, &QLineEdit::editingFinished, this, [this] {
        if (FFilling)
            return;
        QString number = editUsedNo->text();
        number.remove(QLatin1Char('\''));
        if (number.trimmed().isEmpty())
            number.clear();
        // Only the box is corrected here; the module got the number without quotes while it was
        // typed. A'1 becomes A1 and two blanks become empty, while blanks around a real number
        // stay in the box.
        if (number != editUsedNo->text()) {
            const bool filling = FFilling;
            FFilling = true;
            editUsedNo->setText(number);
            FFilling = filling;
        }
    });
    // An empty or invalid date is not handed over, and the module keeps its last one.
    connect(edtUsedDate, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtUsedDate->IsValidDate() && !edtUsedDate->IsEmpty())
            RunGuarded([&] { FModule->SetUsedDate(edtUsedDate->Date()); });
    });
    // Passing through the box unchanged must not call the setter, which begins an edit and refuses
    // a change once there are lines. After a refusal the old number is shown again and the focus
    // returns here.
    connect(edtProjectNo, &QLineEdit::editingFinished, this, [this] {
        if (FFilling || edtProjectNo->text().trimmed() == FModule->ProjectNo)
            return;
        if (!RunGuarded([&] { FModule->SetProjectNo(edtProjectNo->text()); })) {
            ShowHeader();
            edtProjectNo->setFocus();
            return;
        }
        // Needed here because ShowHeader fills the cost list only when it is empty, and after a
        // change of project it still holds the former project's costs.
        FillCosts();
        ShowHeader();
    });
    // The same change as in the number box, by the ID kept with the name. activated comes from the
    // clerk's choice only, so setCurrentIndex in ShowHeader does not lead back here.
    connect(cboProject, qOverload<int>(&QComboBox::activated), this, [this](int) {
        const int id = cboProject->currentData().toInt();
        if (FFilling || id == FModule->ProjectID)
            return;
        if (!RunGuarded([&] { FModule->SetProjectID(id); })) {
            ShowHeader();
            cboProject->setFocus();
            return;
        }
        FillCosts();
        ShowHeader();
    });
    // A refusal puts the document's own warehouse back in the box through ShowHeader.
    connect(lcWarehouse, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (FFilling)
            return;
        if (!RunGuarded([&] { FModule->SetWarehouseID(lcWarehouse->currentData().toInt()); }))
            ShowHeader();
        ShowLines();
    });
    // The comparison keeps a mere visit to the box from beginning an edit, with the row locks that
    // go with it.
    connect(edtDescription, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtDescription->text() != FModule->Description)
            RunGuarded([&] { FModule->SetDescription(edtDescription->text()); });
    });
    // cellChanged is sent for cells set by code too; ShowLines and ShowCosts therefore set
    // FFilling while they fill the grids, and the two handlers return at once.
    connect(gdMaterial, &QTableWidget::cellChanged, this, [this](int r, int c) { MaterialChanged(r, c); });
    connect(gdCost, &QTableWidget::cellChanged, this, [this](int r, int c) { CostChanged(r, c); });
    // A double click on a line's item or warehouse searches for it.
    connect(gdMaterial, &QTableWidget::cellDoubleClicked, this, [this](int r, int c) {
        if (c == ColItemNo)
            SearchItem(r);
        else if (c == ColWarehouse)
            SearchWarehouse(r);
    });
    connect(btnSelectData, &QToolButton::clicked, this, [this] { SelectFromProject(); });
    // Choosing from the menu both keeps the choice and runs it. The button is set first, so the
    // choice stays even when the selection is then cancelled.
    for (QAction* a : {mnuSelectJob, mnuSelectBudget})
        connect(a, &QAction::triggered, this, [this, a] {
            btnSelectData->setText(a->text());
            a->setChecked(true);
            SelectFromProject();
        });
    connect(btnDeleteLine, &QPushButton::clicked, this, [this] { DeleteCurrentLine(); });
    connect(btnAddCost, &QPushButton::clicked, this, [this] { AddCost(); });
    connect(PriviewButton, &QToolButton::clicked, this, [this] { Print(); });
    // The journal is asked for with the date and number as they stand in the boxes.
    connect(btnJurnal, &QToolButton::clicked, this, [this] {
        RunGuarded([&] { ShowDocumentJournal(QStringLiteral("INUSE"), edtUsedDate->Date(), editUsedNo->text().trimmed()); });
    });
    connect(Previousbutton, &QToolButton::clicked, this, [this] { SaveAndPrevious(); });
    connect(NextButton, &QToolButton::clicked, this, [this] { SaveAndNext(); });
    connect(btnSaveNew, &QPushButton::clicked, this, [this] { SaveAndNew(); });
    // The window stays open when Save returns false, so that the clerk can correct the document.
    connect(btnSaveClose, &QPushButton::clicked, this, [this] {
        if (Save())
            close();
    });
    connect(buttonCancel, &QPushButton::clicked, this, [this] { close(); });
}

// Lists the warehouses in use, a null SUSPENDED counting as not suspended. It has to run again
// only when the list itself should change; ShowHeader merely picks the entry.
void TfrmMatInUsed::FillWarehouses()
{
    const bool filling = FFilling;
    FFilling = true;
    lcWarehouse->clear();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FModule->WorkTransaction());
    ExecSQLValues(q, QStringLiteral("select WAREHOUSEID, NAME from WAREHS where coalesce(SUSPENDED, 0) = 0 order by NAME"));
    for (; !q.Eof(); q.Next())
        lcWarehouse->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    // The box shows the document's warehouse, none until one is chosen (not the list's first).
    lcWarehouse->setCurrentIndex(lcWarehouse->findData(FModule->WarehouseID));
    FFilling = filling;
}

// The labour costs of the project's cost budget, to be added as lines.
void TfrmMatInUsed::FillProjects()
{
    // Fills cboProject with a blank entry under ID 0 for "no project" and the contractor projects
    // by name. The document's own project is let in by its ID even when finished: with project 12
    // finished, PROJECTID = 12 still holds, while other finished projects drop out. Clearing the
    // box loses its choice, so the caller has to set the current entry again.
    const bool filling = FFilling;
    FFilling = true;
    cboProject->clear();
    cboProject->addItem(QString(), 0);
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FModule->WorkTransaction());
    ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNAME from PROJECT where (PROJECTID = ? or coalesce(FINISHED, 0) <> 1) "
                                    "and (coalesce(ISROOT, 0) <> 1) and (TYPEOFPROJECT = 1) order by PROJECTNAME"),
                  {FModule->ProjectID > 0 ? FModule->ProjectID : 0});
    for (; !q.Eof(); q.Next())
        cboProject->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    FFilling = filling;
}

// Fills the list of costs that AddCost can take, from the cost budget of the current project;
// without a project it stays empty. A cost budgeted several times appears once, through distinct.
// The list has no handler attached, so FFilling is not needed here.
void TfrmMatInUsed::FillCosts()
{
    lcCost->clear();
    if (FModule->ProjectID <= 0)
        return;
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FModule->WorkTransaction());
    ExecSQLValues(q, QStringLiteral("select distinct c.PROJECTCOSTNO, c.DESCRIPTION from PROJECTBUDGETCOST b inner join PROJECTCOST "
                                    "c on c.ID = b.COSTID where b.ID = ? order by c.PROJECTCOSTNO"),
                  {FModule->ProjectID});
    for (; !q.Eof(); q.Next())
        lcCost->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(), q.Fields(0).AsString());
    q.Close();
}

void TfrmMatInUsed::FormShow(QObject* sender)
{
    TfrmLabourCostEntry::FormShow(sender);
    // the clerk starts on the project number, also when the window was opened for a project
    edtProjectNo->setFocus();
}

void TfrmMatInUsed::UpdateEditColors()
{
    TfrmLabourCostEntry::UpdateEditColors();
    SetEditControlColor(editUsedNo);
    SetEditControlColor(edtUsedDate);
    SetEditControlColor(edtProjectNo);
    // The palette is read after this call, so that the button colour is added to what it has set.
    SetWidgetColor(cboProject, EditEntryColor);
    // a closed drop-down paints its face in the button colour: the entry colour shows there too
    QPalette pal = cboProject->palette();
    pal.setColor(QPalette::Button, ColorToQColor(EditEntryColor));
    cboProject->setPalette(pal);
}

// Draws the whole window from the module: boxes, material lines and costs. Handlers call it after
// a refusal to throw away what was typed, so nothing may be read from the boxes after it that the
// module has not taken.
void TfrmMatInUsed::ShowHeader()
{
    const bool filling = FFilling;
    FFilling = true;
    const TdmMatInUsed& m = *FModule;
    editUsedNo->setText(m.NumberText);
    edtUsedDate->SetDate(m.UsedDate);
    edtProjectNo->setText(m.ProjectNo);
    // The names are read again only when the project is missing from the box, as on the first
    // call, when it is still empty. "No project" is looked up as 0, the ID of the blank entry,
    // whatever value of zero or below the module holds.
    if (cboProject->findData(m.ProjectID > 0 ? m.ProjectID : 0) < 0)
        FillProjects();
    cboProject->setCurrentIndex(cboProject->findData(m.ProjectID > 0 ? m.ProjectID : 0));
    lcWarehouse->setCurrentIndex(lcWarehouse->findData(m.WarehouseID));
    edtDescription->setText(m.Description);
    FFilling = filling;
    // Only an empty list is filled here, which saves a query on each refresh; the handlers of the
    // two project boxes call FillCosts themselves.
    if (lcCost->count() == 0)
        FillCosts();
    ShowLines();
    ShowCosts();
}

// Rebuilds the material grid from Lines. Each setItem deletes the cell it replaces, so a
// QTableWidgetItem pointer taken before this call must not be used after it. The grid row equals
// the index in Lines, which the edit, search and delete methods rely on.
void TfrmMatInUsed::ShowLines()
{
    const bool filling = FFilling;
    FFilling = true;
    const auto& lines = FModule->Lines;
    // One empty row more, for the next item.
    gdMaterial->setRowCount(int(lines.size()) + 1);
    for (int r = 0; r <= int(lines.size()); ++r) {
        const bool blank = r == int(lines.size());
        // With two lines the rows run from 0 to 2 and row 2 is blank. Only its item number can be
        // edited, so a new line starts with its item, and its number cells stay empty instead of
        // showing 0.
        const TMatInUsedLine l = blank ? TMatInUsedLine{} : lines[size_t(r)];
        gdMaterial->setItem(r, ColItemNo, MiuCell(l.ItemNo, true, false));
        gdMaterial->setItem(r, ColItemDescription, MiuCell(l.ItemDescription, false, false));
        gdMaterial->setItem(r, ColQuantity, MiuCell(blank ? QString() : MiuCellText(l.Quantity), !blank, true));
        gdMaterial->setItem(r, ColUnit, MiuCell(l.Unit, !blank, false));
        gdMaterial->setItem(r, ColWarehouse, MiuCell(l.WarehouseName, !blank, false));
        gdMaterial->setItem(r, ColNotes, MiuCell(l.Notes, !blank, false));
        gdMaterial->setItem(r, ColQtyControl, MiuCell(blank ? QString() : MiuCellText(l.QtyControl), !blank, true));
    }
    FFilling = filling;
    // Setting the row count can move the current row, and the number of lines may have changed, so
    // the tab's title is brought up to date as well.
    ShowMaterialPosition();
}

// Puts the position of the current line in front of the material tab's title.
void TfrmMatInUsed::ShowMaterialPosition()
{
    if (FMaterialCaption.isEmpty())
        return;
    const int count = int(FModule->Lines.size());
    // With no lines there is no position to show, and std::clamp below needs an upper bound that
    // is not under 0.
    if (count == 0) {
        PageControl1->setTabText(0, FMaterialCaption);
        return;
    }
    // the empty row for the next item counts as the last line
    const int current = std::clamp(gdMaterial->currentRow(), 0, count - 1) + 1;
    // With three lines, the cursor on the empty row 3 is held to 2 and shown as "#3 | 3", and no
    // current row (-1) shows as "#1 | 3". The caption is added after the arguments are filled in,
    // so a percent sign in it is left alone.
    PageControl1->setTabText(0, QStringLiteral("#%1 | %2 ").arg(current).arg(count) + FMaterialCaption);
}

// Rebuilds the cost grid from CostLines. Only quantity, cost and notes can be edited; the total is
// worked out by TotalCost on each drawing. There is no empty last row, since a cost line is added
// from the list below the grid.
void TfrmMatInUsed::ShowCosts()
{
    const bool filling = FFilling;
    FFilling = true;
    const auto& costs = FModule->CostLines;
    gdCost->setRowCount(int(costs.size()));
    for (int r = 0; r < int(costs.size()); ++r) {
        const TMatInUsedCostLine& c = costs[size_t(r)];
        gdCost->setItem(r, ColCostNo, MiuCell(c.CostNo, false, false));
        gdCost->setItem(r, ColCostDescription, MiuCell(c.Description, false, false));
        gdCost->setItem(r, ColCostQuantity, MiuCell(MiuCellText(c.Quantity), true, true));
        gdCost->setItem(r, ColCostUnit, MiuCell(c.Unit, false, false));
        gdCost->setItem(r, ColStandardCost, MiuCell(MiuCellText(c.StandardCost), true, true));
        gdCost->setItem(r, ColTotalCost, MiuCell(MiuCellText(c.TotalCost()), false, true));
        gdCost->setItem(r, ColCostNotes, MiuCell(c.Notes, true, false));
    }
    FFilling = filling;
}

// Takes an edited material cell into the module. The searches and the item dialog also end here,
// because they write their result into the cell, so typed and chosen values pass through the same
// setters.
void TfrmMatInUsed::MaterialChanged(int row, int column)
{
    if (FFilling || row < 0)
        return;
    const QString text = gdMaterial->item(row, column) ? gdMaterial->item(row, column)->text() : QString();
    TdmMatInUsed& m = *FModule;
    // ShowLines leaves one row beyond the lines: with two lines, row 2 is new.
    const bool isNew = row >= int(m.Lines.size());
    // An item number no item has, or a warehouse name no warehouse has, opens its search with
    // what was typed when the workstation asks for it.
    const auto unknown = [&](const char* sql) {
        // The item number is compared exactly, the warehouse name without regard to case.
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(m.WorkTransaction());
        return SelectInteger(q, QLatin1String(sql), {text.trimmed()}) == 0;
    };
    // An item is searched for only when there is a project, because the search covers that
    // project's budget; without one the text goes on to the module. The cheap tests come first, so
    // a query runs only when its answer matters.
    if (!text.trimmed().isEmpty() && TPreferenceData::GetAutoShowSearchForm() &&
        ((column == ColItemNo && m.ProjectID > 0 && unknown("select count(*) from ITEM where ITEMNO = ?")) ||
         (column == ColWarehouse && !isNew && unknown("select count(*) from WAREHS where upper(NAME) = upper(?)")))) {
        // The cell gets its old value back first. The search is queued, since its modal window
        // should not open while the grid is still reporting the change; the typed text is copied
        // into the call for that reason.
        const QString typed = text.trimmed();
        ShowLines();
        if (column == ColItemNo)
            QMetaObject::invokeMethod(this, [this, row, typed] { SearchItem(row, typed); }, Qt::QueuedConnection);
        else
            QMetaObject::invokeMethod(this, [this, row, typed] { SearchWarehouse(row, typed); }, Qt::QueuedConnection);
        return;
    }
    // Remembers whether the value was refused. CommitOpenEditor returns this to its callers, and
    // Print stops on it.
    FCellRefused = !RunGuarded([&] {
        // On the empty row only a filled item number makes a line; an emptied cell there does
        // nothing.
        if (isNew) {
            if (column == ColItemNo && !text.trimmed().isEmpty())
                m.AppendLine(text);
            return;
        }
        switch (column) {
        case ColItemNo:
            m.SetLineItem(row, text);
            break;
        case ColQuantity:
            m.SetLineQuantity(row, ParseEnteredAmount(text, false));
            break;
        case ColUnit:
            m.SetLineUnit(row, text);
            break;
        case ColWarehouse:
            m.SetLineWarehouse(row, text);
            break;
        case ColNotes:
            m.SetLineNotes(row, text);
            break;
        case ColQtyControl:
            m.SetLineQtyControl(row, ParseEnteredAmount(text, true));
            break;
        default:
            break;
        }
    });
    // Drawn again in either case: after a refusal the old value returns, and after a success the
    // cells that follow from the change appear, such as the description and unit of a new item.
    ShowLines();
    // True only when the line was really appended: with two lines before, row 2 is now below the
    // size of 3 and the cursor goes on to the quantity. After a refusal the size is still 2 and
    // the cursor is not moved.
    if (isNew && row < int(m.Lines.size()))
        gdMaterial->setCurrentCell(row, ColQuantity);
}

// Takes an edited cost cell into the module and draws the costs again, so that the total follows a
// new quantity or cost and a refused value disappears.
void TfrmMatInUsed::CostChanged(int row, int column)
{
    if (FFilling || row < 0 || row >= int(FModule->CostLines.size()))
        return;
    const QString text = gdCost->item(row, column)->text();
    FCellRefused = !RunGuarded([&] {
        if (column == ColCostQuantity)
            FModule->SetCostQuantity(row, ParseEnteredAmount(text, false));
        else if (column == ColStandardCost)
            FModule->SetCostStandardCost(row, ParseEnteredAmount(text, false));
        else if (column == ColCostNotes)
            FModule->SetCostNotes(row, text);
    });
    ShowCosts();
}

// Ends editing in an open cell so that its value reaches MaterialChanged or CostChanged before the
// caller goes on. It returns false when the last cell value was refused. Lines can be added and
// grid cells replaced during the call, so row numbers and cells are to be read after it.
bool TfrmMatInUsed::CommitOpenEditor()
{
    HandOverCellEditors({gdMaterial, gdCost});
    return !FCellRefused;
}

// Hands over header boxes that still hold the focus, for which editingFinished has not come yet.
// Unchanged values are skipped, as a setter may begin an edit or refuse. It has no guard of its
// own: a refusal leaves as an exception, and Print therefore calls it inside RunGuarded.
void TfrmMatInUsed::TakeHeader()
{
    if (edtDescription->text() != FModule->Description)
        FModule->SetDescription(edtDescription->text());
    if (edtProjectNo->text().trimmed() != FModule->ProjectNo)
        FModule->SetProjectNo(edtProjectNo->text());
    if (edtUsedDate->IsValidDate() && !edtUsedDate->IsEmpty() && edtUsedDate->Date() != FModule->UsedDate)
        FModule->SetUsedDate(edtUsedDate->Date());
    QString number = editUsedNo->text();
    number.remove(QLatin1Char('\''));
    FModule->SetNumberText(number.trimmed());
}

// The item search over the active inventory parts of the project's material budget; the chosen
// item goes into the line (the empty last row makes a new line).
void TfrmMatInUsed::SearchItem(int row, const QString& typed)
{
    // One item search at a time: a second request, such as a double click while the search is
    // open, is ignored.
    if (IsItemSearchOpen() || Closing() || row < 0)
        return;
    CommitOpenEditor();
    TdmMatInUsed& m = *FModule;
    if (m.ProjectID <= 0) {
        // Thrown inside RunGuarded so that the clerk is told in the same way as for a refusal by
        // the module.
        RunGuarded([] { throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::STR_PROJECT.Text()})); });
        return;
    }
    // Read after the editor was handed over, so it is the item the line has now, and empty on the
    // last row. The search starts from the typed text, or from this item when nothing was typed.
    const QString held = row < int(m.Lines.size()) ? m.Lines[size_t(row)].ItemNo : QString();
    QString chosen;
    RunGuarded([&] {
        TfrmItemSearch search(nullptr);
        search.AfterConstruction();
        search.Bind(FDatabase, m.WorkTransaction());
        // The project ID is an integer put into the text directly, so it needs no quoting.
        search.SetWhereLine(QStringLiteral("where i.ItemType = 0 and i.Suspended <> 1 and exists (select 1 from "
                                           "PROJECTBUDGETITEM b where b.ITEMNO = i.ITEMNO and b.ID = %1)")
                                .arg(m.ProjectID));
        search.ShowQuantityField = true;
        search.CallerHandle = Handle();
        // A new item created from the search comes back by another way than the chosen one: its
        // number is left in NewItemBuffer, and WndProc takes it from there when the message
        // reaches this window's handle.
        search.AllowNewItem(&NewItemBuffer);
        search.OpenItems();
        search.StartSearch(typed.isEmpty() ? held : typed);
        if (search.ShowModal() == mrOk)
            chosen = search.GetSelectedItemNo().trimmed();
    });
    // Cancelling leaves the line alone. The row is checked again because the grid may have become
    // shorter while the search was open.
    if (chosen.isEmpty() || row > gdMaterial->rowCount() - 1)
        return;
    gdMaterial->setCurrentCell(row, ColItemNo);
    // Setting the text sends cellChanged, and MaterialChanged then appends or changes the line.
    // The grid is rebuilt during this call.
    gdMaterial->item(row, ColItemNo)->setText(chosen);
    // The cursor goes on to the quantity only if the line now holds the chosen item; after a
    // refusal it stays on the item number.
    if (row < int(m.Lines.size()) && m.Lines[size_t(row)].ItemNo == chosen)
        gdMaterial->setCurrentCell(row, ColQuantity);
}

// The warehouse search of a line.
void TfrmMatInUsed::SearchWarehouse(int row, const QString& typed)
{
    // A warehouse belongs to an existing line, so the empty last row has no search.
    TdmMatInUsed& m = *FModule;
    if (Closing() || row < 0 || row >= int(m.Lines.size()))
        return;
    CommitOpenEditor();
    // The name and ID start as the line's own and are replaced by the choice. They are read after
    // the open editor was handed over, which may just have changed the warehouse.
    QString name = m.Lines[size_t(row)].WarehouseName;
    int id = m.Lines[size_t(row)].WarehouseID;
    bool chosen = false;
    RunGuarded([&] { chosen = SelectWarehouse(FDatabase, m.WorkTransaction(), name, id, typed); });
    if (!chosen)
        return;
    gdMaterial->setCurrentCell(row, ColWarehouse);
    // Only the name goes on: writing the cell runs MaterialChanged, which sets the warehouse by
    // name as if it had been typed.
    gdMaterial->item(row, ColWarehouse)->setText(name);
}

// Opens the serial-number entry of a line, from the grid's action or when the module's check asks
// for it.
void TfrmMatInUsed::EnterLineSerialNumbers(int row)
{
    if (Closing() || row < 0 || row >= int(FModule->Lines.size()))
        return;
    CommitOpenEditor();
    // The row is tested again because handing over the editor can change the item or the number of
    // lines. A line whose item keeps no serial numbers ends quietly here, without the refusal that
    // LineSerialNumberData would raise.
    if (row >= int(FModule->Lines.size()) || !FModule->Lines[size_t(row)].ManageSN)
        return;
    TInsertSNForm_Data data;
    // The data is fetched under its own guard, so that a refusal ends the method before an entry
    // opens without data.
    if (!RunGuarded([&] { data = FModule->LineSerialNumberData(row); }))
        return;
    RunGuarded([&] { ShowSerialNumberEntry(data); });
    ShowLines();
    gdMaterial->setCurrentCell(row, ColQuantity);
}

// The selections take the lines of the document's project: without one the project box gets the
// focus and the clerk is told.
void TfrmMatInUsed::RequireProject()
{
    // The exception ends the caller's guarded block before the selection opens, so this has to be
    // called inside RunGuarded. The focus is moved first, since nothing after the throw runs.
    if (FModule->ProjectID > 0)
        return;
    cboProject->setFocus();
    throw Exception(Format(MT::FIELD_MUST_HAVE_VALUE.Text(), {MT::LBL_PROJECT.Text()}));
}

void TfrmMatInUsed::SelectFromProject()
{
    if (mnuSelectJob->isChecked())
        TakeFromJobs();
    else
        TakeFromBudget();
}

// Lets the clerk choose budget rows and adds a line for each through the module. A missing project
// and a cancelled selection both end it with the lines unchanged.
void TfrmMatInUsed::TakeFromBudget()
{
    CommitOpenEditor();
    QStringList keys;
    bool chosen = false;
    if (!RunGuarded([&] {
            RequireProject();
            chosen = ChooseBudgetItems(keys);
        }) ||
        !chosen)
        return;
    // Under a guard of its own, so that the lines are drawn again even if the module refuses in
    // the middle.
    RunGuarded([&] { FModule->AddBudgetItems(keys); });
    ShowLines();
}

// The same course as TakeFromBudget, but the keys are jobs, whose items the module turns into
// lines.
void TfrmMatInUsed::TakeFromJobs()
{
    CommitOpenEditor();
    QStringList keys;
    bool chosen = false;
    if (!RunGuarded([&] {
            RequireProject();
            chosen = ChooseJobs(keys);
        }) ||
        !chosen)
        return;
    RunGuarded([&] { FModule->AddJobItems(keys); });
    ShowLines();
}

void TfrmMatInUsed::AddCost()
{
    CommitOpenEditor();
    // The entry's data is the bare cost number; with nothing chosen in the list, an empty text is
    // handed over.
    RunGuarded([&] { FModule->AddCostLine(lcCost->currentData().toString()); });
    ShowCosts();
}

// Serves the button on the material page and Ctrl+Delete in the material grid. The open page
// decides which grid loses its current line.
void TfrmMatInUsed::DeleteCurrentLine()
{
    // The editor is closed before the current row is read, so the row refers to the lines as they
    // are after that value was taken.
    CommitOpenEditor();
    if (PageControl1->currentIndex() == 1) {
        const int row = gdCost->currentRow();
        if (row >= 0 && row < int(FModule->CostLines.size()))
            RunGuarded([&] { FModule->DeleteCostLine(row); });
        ShowCosts();
        return;
    }
    const int row = gdMaterial->currentRow();
    // The empty last row is not a line, and without a current row the value is -1; neither deletes
    // anything.
    if (row >= 0 && row < int(FModule->Lines.size()))
        RunGuarded([&] { FModule->DeleteLine(row); });
    ShowLines();
}

void TfrmMatInUsed::Print()
{
    // a value the open cell refused stops the print: the clerk sees the document as he typed it
    if (!CommitOpenEditor())
        return;
    // The report finds the document by its stored number, so the header is taken and the document
    // saved and committed first. UsedNo is read only after the save, which may have given a new
    // document another number. A failure at one step skips the rest, and no report of an older
    // state appears.
    RunGuarded([&] {
        TakeHeader();
        FModule->SaveAndReload(true);
        ShowHeader();
        PreviewLabourCostReport(QStringLiteral("TNvxReportMatInUsed"),
                                QStringLiteral("MATINUSED.USEDNO#in#('%1')").arg(MiuQuoted(FModule->UsedNo())));
    });
}

bool TfrmMatInUsed::Save()
{
    // SaveData returns false for an unchanged document as well, so its result is not passed on;
    // whether changes remain is told by Modified.
    return SaveEntryWith([this] { FModule->SaveData(true); }, [this] { return FModule->Modified(); });
}

void TfrmMatInUsed::SaveAndNew()
{
    // Passing true commits the document before the window goes on to a new one; the two methods
    // below do the same before moving to a neighbour.
    Navigate([this] { FModule->SaveAndNew(true); });
}

void TfrmMatInUsed::SaveAndNext()
{
    Navigate([this] { FModule->SaveAndNext(true); });
}

void TfrmMatInUsed::SaveAndPrevious()
{
    Navigate([this] { FModule->SaveAndPrevious(true); });
}

// A new document with only a description typed is modified but has no lines and no project, so
// this returns false. A stored document counts as soon as it is modified.
bool TfrmMatInUsed::HasUnsavedWork()
{
    // a new document is asked about once it names its project
    return FModule->Modified() &&
           (!FModule->Lines.empty() || !FModule->CostLines.empty() || !FModule->IsNew() || FModule->ProjectID > 0);
}

// The document's warehouse is asked for only when the lines do not name their own; otherwise
// each line shows its warehouse.
void TfrmMatInUsed::ApplyWarehousePerLine()
{
    // The column is hidden, not removed, so the column numbers used throughout the window stay
    // valid. The choice comes from the module, which also calls this through OnSetWPI.
    const bool perLine = FModule->WarehousePerLine();
    lblWarehouse->setVisible(!perLine);
    lcWarehouse->setVisible(!perLine);
    gdMaterial->setColumnHidden(ColWarehouse, !perLine);
}

// Receives the number of an item newly created from the item search and appends a line for it;
// messages of other kinds go to the base class.
void TfrmMatInUsed::WndProc(const TMessageEvent& message)
{
    constexpr unsigned NewItemSaved = 1030;
    if (message.Msg != NewItemSaved) {
        TfrmLabourCostEntry::WndProc(message);
        return;
    }
    // Copied and cleared at once, so that a second message without a new number finds the buffer
    // empty and adds no line twice.
    const QString itemNo = NewItemBuffer.trimmed();
    NewItemBuffer.clear();
    if (itemNo.isEmpty() || Closing())
        return;
    CommitOpenEditor();
    // Stays -1 when the module refuses the item; the cursor is then not moved.
    int row = -1;
    RunGuarded([&] { row = FModule->AppendLine(itemNo); });
    ShowLines();
    // The clerk may have gone to the cost page meanwhile, so the material page is brought forward
    // before its grid gets the focus.
    PageControl1->setCurrentIndex(0);
    gdMaterial->setFocus();
    if (row >= 0)
        gdMaterial->setCurrentCell(row, ColItemDescription);
}

bool TfrmMatInUsed::eventFilter(QObject* watched, QEvent* event)
{
    // the name box is read again when the clerk comes to it: projects added, renamed or finished
    // since the window opened show as they are now
    if (watched == cboProject && event->type() == QEvent::FocusIn && !FFilling) {
        // Filling clears the choice, so the document's project is selected again afterwards. The
        // event is not swallowed, and the box takes the focus as usual.
        FillProjects();
        const bool filling = FFilling;
        FFilling = true;
        cboProject->setCurrentIndex(cboProject->findData(FModule->ProjectID > 0 ? FModule->ProjectID : 0));
        FFilling = filling;
    }
    if (watched == editUsedNo && event->type() == QEvent::KeyPress && EscapeRestored(watched, event))
        return true;
    // a number never holds a single quote: typing one does nothing
    if (watched == editUsedNo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->text() == QLatin1String("'"))
        return true;
    if (watched == gdMaterial && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl+Delete removes the line; plain Delete is left to the grid. While a cell is
        // being edited the keys go to its editor, and this filter, installed on the grid, does not
        // see them.
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::ControlModifier) {
            DeleteCurrentLine();
            return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the list window

TfrmMatInUses::TfrmMatInUses(QWidget* owner, TIBDatabase* database, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmMatInUsed>(nullptr, database, nullptr, 0, 0, userID, true)),
      FDatabase(database), FUserID(userID)
{
    // The module of this window runs in list mode with document 0 and supplies rows and filter
    // only. A document is opened in its own window or, to be deleted, in a module of its own.
    setObjectName(QStringLiteral("frmMatInUses"));
    SetCaption(MT::LIST_CAPTION.Text());
    resize(900, 520);
    const auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    lcProject = new QComboBox(this);
    lcProject->setObjectName(QStringLiteral("cboProject"));
    chkDate = new QCheckBox(MT::FILTER_BY_DATE.Text(), this);
    chkDate->setObjectName(QStringLiteral("chkDate"));
    chkDate->setChecked(FModule->Filter.DateFilter);
    edtStartDate = new TDateEdit(this);
    edtStartDate->setObjectName(QStringLiteral("edtStartDate"));
    edtEndDate = new TDateEdit(this);
    edtEndDate->setObjectName(QStringLiteral("edtEndDate"));
    auto* lblFrom = NewBuddyLabel(this, "lblFrom", "Fro&m", edtStartDate);
    auto* lblTo = NewBuddyLabel(this, "lblTo", "T&o", edtEndDate);
    auto* lblProject = NewBuddyLabel(this, "lblProject", "Project", lcProject);
    QFont bold = lblProject->font();
    bold.setBold(true);
    lblProject->setFont(bold);
    auto* filterPanel = new QWidget(this);
    filterPanel->setObjectName(QStringLiteral("pnlFilter"));
    filterPanel->setFixedWidth(170);
    auto* filter = new QVBoxLayout(filterPanel);
    filter->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : std::initializer_list<QWidget*>{lblProject, lcProject, chkDate, lblFrom, edtStartDate, lblTo, edtEndDate})
        filter->addWidget(w);
    filter->addStretch(1);
    edtFindCode = new QLineEdit(this);
    edtFindCode->setObjectName(QStringLiteral("edtFindCode"));
    edtFindCode->setToolTip(MT::FIND_USED_NO.Text());
    edtFindCode->installEventFilter(this);
    edtFindDesc = new QLineEdit(this);
    edtFindDesc->setObjectName(QStringLiteral("edtFindDesc"));
    edtFindDesc->setToolTip(MT::FIND_DESCRIPTION.Text());
    edtFindDesc->installEventFilter(this);
    btnNew = button("btnNew", MT::BTN_NEW.Text());
    btnOpen = button("btnEdit", MT::BTN_EDIT.Text());
    btnDelete = button("btnDelete", MT::BTN_DELETE.Text());
    // the Filter button shows and hides the filter panel beside the list
    btnFilter = button("btnFilter", MT::BTN_FILTER.Text());
    btnFilter->setCheckable(true);
    btnFilter->setChecked(true);
    // The button starts out pressed and the panel visible; the two have to agree at the start, as
    // only a change of the button is passed on.
    connect(btnFilter, &QPushButton::toggled, filterPanel, &QWidget::setVisible);
    btnRefresh = button("btnRefresh", MT::BTN_REFRESH.Text());
    btnPrint = button("btnPrint", MT::BTN_PRINT.Text());
    auto* toolbar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{btnNew, btnOpen, btnDelete, btnFilter, btnRefresh, btnPrint})
        toolbar->addWidget(w);
    toolbar->addStretch(1);
    toolbar->addWidget(edtFindCode);
    toolbar->addWidget(edtFindDesc);
    DBGrid1 = new QTableWidget(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid"));
    DBGrid1->setColumnCount(6);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->installEventFilter(this);
    auto* body = new QHBoxLayout;
    body->addWidget(filterPanel);
    body->addWidget(DBGrid1, 1);
    auto* main = new QVBoxLayout(this);
    main->addLayout(toolbar);
    main->addLayout(body, 1);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // In column order, 0 to 5. The same numbers are used by the sort entries below, by
    // FindDocument for number (0) and description (5), and by ShowRows, so moving a column means
    // changing all of them.
    const char* const titles[6][2] = {{"UsedNo", "Used No"},          {"UsedDate", "Used Date"},  {"ProjectNo", "Project No"},
                                      {"ProjectName", "Project Name"}, {"Warehouse", "Warehouse"}, {"Description", " Description "}};
    QStringList headers;
    for (const auto& t : titles)
        headers << LanguageForm1->LanguageText(QStringLiteral("DBGrid1.") + QLatin1String(t[0]), QString::fromLatin1(t[1]));
    DBGrid1->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(DBGrid1, headers, 5);
    Sort.Install(DBGrid1,
                 {{"popNew", MT::BTN_NEW.Text(), [this] { OpenDocument(-1); }},
                  {"popEdit", MT::BTN_EDIT.Text(), [this] { OpenCurrent(); }},
                  {"popDelete", MT::BTN_DELETE.Text(), [this] { DeleteCurrent(); }}},
                 MT::SORT_BY.Text(),
                 {{"UsedNo1", headers[0].trimmed(), 0}, {"UsedDate1", headers[1].trimmed(), 1},
                  {"Description1", headers[5].trimmed(), 5}, {"ProjectNo1", headers[2].trimmed(), 2}},
                 [this] { ShowRows(); });
    // The brackets set the hint off from a search text. eventFilter takes it out when the box gets
    // the focus and puts it back when the focus leaves.
    FFindCodeHint = QLatin1Char('<') + MT::FIND_NUMBER_HINT.Text() + QLatin1Char('>');
    FFindDescHint = QLatin1Char('<') + MT::FIND_DESCRIPTION_HINT.Text() + QLatin1Char('>');
    edtFindCode->setText(FFindCodeHint);
    edtFindDesc->setText(FFindDescHint);
    // The document opens through its page, which checks the clerk's right to create (a new one)
    // or to edit (a stored one) first.
    OpenDocument = [this](int id) {
        RunGuarded([&] {
            // The page registry is preferred; without one the window is made directly. It then has
            // no owner, so WA_DeleteOnClose lets it free itself when closed.
            if (TRegisterShowPage* registry = GetRegisterShowPage()) {
                registry->ClearParams();
                registry->SetIDText(QString::number(id));
                registry->ShowPage(QStringLiteral("TShowPage_MatInUsed"));
                return;
            }
            auto* form = new TfrmMatInUsed(nullptr, FDatabase, id, 0, FUserID);
            form->setAttribute(Qt::WA_DeleteOnClose);
            form->show();
        });
    };
    FModule->OnSetCaptionForm = [this](const QString& caption) { SetCaption(caption); };
    // Guarded, so that a failing connection is reported and the window still comes up. The project
    // box may then have no entries, which Reload reads as "all projects".
    RunGuarded([&] {
        FModule->ConnectDatabase();
        TIBSQL q;
        q.SetDatabase(FDatabase);
        q.SetTransaction(FModule->WorkTransaction());
        lcProject->addItem(QLatin1Char('<') + ProjectResourceString::STR_ALL.Text() + QLatin1Char('>'), -1);
        // every project but the root of the tree, of both kinds (a general project's documents
        // come from other company files)
        ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNO, PROJECTNAME from PROJECT where coalesce(ISROOT, 0) <> 1 "
                                        "order by PROJECTNAME"));
        for (; !q.Eof(); q.Next())
            lcProject->addItem(q.Fields(2).AsString(), q.Fields(0).AsInteger());
        q.Close();
    });
    // Set before the filter handlers are connected, so that filling the boxes does not reload the
    // list.
    edtStartDate->SetDate(FModule->Filter.StartDate);
    edtEndDate->SetDate(FModule->Filter.EndDate);
    // The comparison tells whether a date differs from the one the list was read with, so that a
    // visit to a date box without a change needs no reload.
    ConnectDateRangeFilter(
        this, chkDate, {lblFrom, edtStartDate, lblTo, edtEndDate}, edtStartDate, edtEndDate,
        [this] {
            const TFitlerMatInUsed& f = FModule->Filter;
            return edtStartDate->Date() != f.StartDate || edtEndDate->Date() != f.EndDate;
        },
        [this] { Reload(); });
    ShowRows();
    connect(btnRefresh, &QPushButton::clicked, this, [this] { Reload(); });
    connect(lcProject, qOverload<int>(&QComboBox::activated), this, [this](int) {
        // Choosing the same project again costs no new query.
        if (lcProject->currentData().toInt() != FModule->Filter.ProjectID)
            Reload();
    });
    connect(btnNew, &QPushButton::clicked, this, [this] { OpenDocument(-1); });
    connect(btnOpen, &QPushButton::clicked, this, [this] { OpenCurrent(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OpenCurrent(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteCurrent(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Print(); });
    AfterConstruction();
}

// The first document whose number (column 0) or description (column 5) starts with the text,
// any case; the list is sorted by that column first.
bool TfrmMatInUses::FindDocument(int column, const QString& text)
{
    // An ascending sort by the searched column makes the first match the lowest one, and the
    // cursor moves forward as the clerk types on. An order that already fits is left alone.
    if (Sort.Column != column || Sort.Descending) {
        Sort.Column = column;
        Sort.Descending = false;
        Sort.ShowSort();
    }
    const auto& rows = FModule->ListRows;
    for (int r = 0; r < int(rows.size()); ++r) {
        const TMatInUsedListRow& row = rows[size_t(r)];
        // An empty text matches the first row. The match's index can be used as the grid row,
        // because ShowRows draws the rows in the order of ListRows.
        if ((column == 0 ? row.UsedNo : row.Description).startsWith(text, Qt::CaseInsensitive)) {
            DBGrid1->setCurrentCell(r, column);
            return true;
        }
    }
    return false;
}

// Makes the two find boxes search while typing and lets Enter open the current document from the
// list.
bool TfrmMatInUses::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edtFindCode || watched == edtFindDesc) {
        auto* box = static_cast<QLineEdit*>(watched);
        const QString& hint = watched == edtFindCode ? FFindCodeHint : FFindDescHint;
        // Leaving the box puts the hint back over what was typed, so each visit starts a new
        // search.
        if (event->type() == QEvent::FocusIn)
            box->clear();
        else if (event->type() == QEvent::FocusOut)
            box->setText(hint);
        else if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // Enter ends the search: the focus goes to the list on the row that was found, where a
            // second Enter opens the document.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                DBGrid1->setFocus();
                return true;
            }
            // Backspace and keys without a printable character go to the box without a search; the
            // cursor in the list stays where it is.
            if (key->key() != Qt::Key_Backspace && !key->text().isEmpty() && key->text().at(0).isPrint()) {
                QString typed = box->text();
                // Works out the text as it will be after this key. With "MU1" and the cursor at
                // the end, 2 gives "MU12"; with "U1" selected it gives "M2". A selection counts
                // from its start, because the cursor may stand at either end of it.
                const int at = box->hasSelectedText() ? box->selectionStart() : box->cursorPosition();
                if (box->hasSelectedText())
                    typed.remove(box->selectionStart(), box->selectedText().size());
                typed.insert(at, key->text());
                // When no document starts with the new text, the key is swallowed with a beep and
                // the box keeps the text that still matched.
                if (!FindDocument(watched == edtFindCode ? 0 : 5, typed)) {
                    QApplication::beep();
                    return true;
                }
            }
        }
    }
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OpenCurrent();
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

TfrmMatInUses::~TfrmMatInUses()
{
    LanguageForm1->ReleaseLanguage();
}

// Takes the filter from the controls into the module, reads the list again and shows it. An
// invalid or empty date leaves the former limit in force.
void TfrmMatInUses::Reload()
{
    RunGuarded([&] {
        TFitlerMatInUsed& f = FModule->Filter;
        f.DateFilter = chkDate->isChecked();
        if (edtStartDate->IsValidDate() && !edtStartDate->IsEmpty())
            f.StartDate = edtStartDate->Date();
        if (edtEndDate->IsValidDate() && !edtEndDate->IsEmpty())
            f.EndDate = edtEndDate->Date();
        // Without a valid entry the filter is -1, all projects, the same value as the first entry
        // carries. The name is kept only for a real project.
        f.ProjectID = lcProject->currentData().isValid() ? lcProject->currentData().toInt() : -1;
        f.ProjectName = f.ProjectID > 0 ? lcProject->currentText() : QString();
        // Document 0 opens none; in list mode this call reads the rows for the filter just set.
        FModule->OpenDocument(0);
    });
    // Outside the guard, so the grid is drawn again even when reading failed.
    ShowRows();
}

void TfrmMatInUses::ShowRows()
{
    // Sorts ListRows itself, not just the display, so that a grid row and its index in ListRows
    // stay the same. OpenCurrent, DeleteCurrent and FindDocument depend on it.
    Sort.Apply<TMatInUsedListRow>(FModule->ListRows, [](const TMatInUsedListRow& row, int column) {
        // documents of one date in the order of their numbers, both ways
        const QString keys[6] = {row.UsedNo, TProjectListSort::DateKey(row.UsedDate) + row.UsedNo, row.ProjectNo, row.ProjectName,
                                 row.WarehouseName, row.Description};
        // A column outside 0 to 5 sorts by the document number.
        return keys[column >= 0 && column < 6 ? column : 0];
    });
    const auto& rows = FModule->ListRows;
    DBGrid1->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        const TMatInUsedListRow& row = rows[size_t(r)];
        const QString texts[6] = {row.UsedNo, FormatDateTime(FormatSettings().ShortDateFormat, row.UsedDate), row.ProjectNo,
                                  row.ProjectName, row.WarehouseName, row.Description};
        for (int c = 0; c < 6; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            item->setData(Qt::UserRole, row.ID);
            DBGrid1->setItem(r, c, item);
        }
    }
}

void TfrmMatInUses::OpenCurrent()
{
    // without a current document Edit opens a new one
    const int row = DBGrid1->currentRow();
    // The ID comes from ListRows by the grid's row. An empty list has no current row (-1), which
    // leads to a new document.
    OpenDocument(row < 0 || row >= int(FModule->ListRows.size()) ? -1 : FModule->ListRows[size_t(row)].ID);
}

void TfrmMatInUses::DeleteCurrent()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(FModule->ListRows.size()))
        return;
    // A copy, because the question lets other events run, and a reload during it would replace the
    // rows that a reference points to.
    const TMatInUsedListRow chosen = FModule->ListRows[size_t(row)];
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {chosen.UsedNo}), TMsgDlgType::mtConfirmation, mbOK | mbCancel) !=
        mrOk)
        return;
    RunGuarded([&] {
        // The deletion runs in a module of its own, opened on the chosen document, so the list's
        // module and its transaction are not involved. If a step throws, this module goes out of
        // scope and the message is shown by the guard.
        TdmMatInUsed document(nullptr, FDatabase, nullptr, chosen.ID, 0, FUserID, false);
        document.SetRegisterEvents(false);
        document.ConnectDatabase();
        document.DeleteDocument(true);
    });
    // Also after a failed deletion, so that the list shows what is stored now.
    Reload();
}

void TfrmMatInUses::Print()
{
    RunGuarded([&] {
        // The report follows the filter the list was last read with, not what the controls may
        // show meanwhile. The order texts below stand by column number; the date column adds the
        // document number, as ShowRows does, so documents of one date print in the order seen on
        // the screen.
        const TFitlerMatInUsed& f = FModule->Filter;
        QStringList parts;
        // the project by its number: two projects may share a name, never a number
        parts << ListProjectFilter(FDatabase, QStringLiteral("MATINUSED_PROJECTID.PROJECTNO"), f.ProjectID);
        // the list's period is the report's (or every date when the list filters none)
        parts << ListPeriodFilters(f.DateFilter, f.StartDate, f.EndDate);
        // in the list's order (the report lists no warehouse)
        PreviewListReport(QStringLiteral("TNvxReportMatinUsedList"), parts,
                          Sort.ReportOrder({"MATINUSED.USEDNO", "MATINUSED.USEDDATE,MATINUSED.USEDNO", "MATINUSED_PROJECTID.PROJECTNO",
                                            "MATINUSED_PROJECTID.PROJECTNAME", nullptr, "MATINUSED.DESCRIPTION"}));
    });
}

// Ties the two windows to their page names, so that a page can create them. Both use the common
// database and the current user.
void RegisterMatInUsedForms()
{
    // The page's record ID is the document to open. A negative project number is raised to 0,
    // which presets no project, as the module takes only a number above 0 into a new document.
    RegisterPageForm(QStringLiteral("TfrmMatInUsed"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // the page's number presets the project (the project window's control menu hands its own)
        return CreateForm<TfrmMatInUsed>(nullptr, GetIBDatabase(), page.RecordID(), std::max(0, page.Params().Int1), GetCurrentUserID());
    });
    // The list needs nothing from its page; its filter starts from the module's own defaults.
    RegisterPageForm(QStringLiteral("TfrmMatInUses"), [](TShowPage&, int32_t) -> TAnchestorForm* {
        return CreateForm<TfrmMatInUses>(nullptr, GetIBDatabase(), GetCurrentUserID());
    });
}
