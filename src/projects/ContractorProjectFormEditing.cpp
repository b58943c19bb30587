/*
 * Edits made in the project form's grids, boxes and menus become calls on FModule and its RAB, and
 * the widgets are then filled again from what the module holds. Most commands first close the open
 * cell editor, then read the current row, run the change under RunGuarded and place the cursor.
 * Cell handlers do their refresh through the event queue and ignore changes made while FFilling is
 * set. Cards opened for a new account, item or customer answer later by window message, and the
 * pending fields remember where the answer belongs.
 */
#include "projects/ContractorProjectForm.h"
#include "projects/ContractorProjectWindowParts.h"

using namespace ProjectResourceString;
using namespace contractorwindow;

// ------------------------------------------------------------------ what the clerk types

void TfrmContractorProject::FocusJobCell(int row, int column)
{
    dbgJob->setFocus();
    // A row past the end lands on the last row and a negative one on the first: with 6 rows, 9
    // becomes 5 and -1 becomes 0. The grid must have at least one row, as std::clamp needs its
    // bounds in order.
    dbgJob->setCurrentCell(std::clamp(row, 0, dbgJob->rowCount() - 1), column);
}

// The command receives the current line and returns the row the cursor should go to; a negative
// answer keeps it where it was. It is called even when no line is current (row is then negative),
// so a command that needs a line must test for it or be started only after such a test.
void TfrmContractorProject::RabCommand(const std::function<int(int row)>& command)
{
    // The open cell is handed over before the current line is read, because taking it can add a
    // line and fill the grid again.
    CommitOpenEditor();
    const int row = CurrentLine();
    int next = row;
    RunGuarded([&] {
        const int r = command(row);
        if (r >= 0)
            next = r;
    });
    // The lines are shown again after a refusal too, so the grid falls back to what the RAB really
    // holds. The cursor ends in the description column; callers that want another column move it
    // afterwards.
    ShowLines();
    FocusJobCell(next < 0 ? 0 : next, JcDescription);
    ShowDetails();
}

// ------------------------------------------------------------------ the grids' pop-up menus

namespace {
// An entry of a grid's pop-up menu; its shortcut works while the grid or its cell editor has the
// focus, once a press.
QAction* MenuEntry(QMenu* menu, QTableWidget* grid, const QByteArray& name, const char* caption, const QKeySequence& key = {})
{
    QAction* a = menu->addAction(QString::fromLatin1(caption));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) {
        a->setShortcut(key);
        // This context looks at the widgets the action was added to, so the entry must be added to
        // the grid as well as to the menu. It also lets several grids of one window share
        // Ctrl+Insert and Ctrl+Delete without the shortcuts becoming ambiguous.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        a->setAutoRepeat(false);
        grid->addAction(a);
    }
    return a;
}

// The custom policy makes the grid emit customContextMenuRequested instead of showing a menu by
// itself, so whoever calls this must also connect that signal. The menu is a child of the owner
// and is deleted with it.
QMenu* GridMenu(QWidget* owner, QTableWidget* grid, const QByteArray& name)
{
    auto* menu = new QMenu(owner);
    menu->setObjectName(QString::fromLatin1(name));
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return menu;
}
} // namespace

void TfrmContractorProject::BuildGridMenus()
{
    const QKeySequence ctrlIns(Qt::CTRL | Qt::Key_Insert), ctrlDel(Qt::CTRL | Qt::Key_Delete);
    popRAB = GridMenu(this, dbgJob, "popRAB");
    RabNew = MenuEntry(popRAB, dbgJob, "RabNew", "New", ctrlIns);
    RabNewAbove = MenuEntry(popRAB, dbgJob, "RabNewAbove", "New Above", QKeySequence(Qt::CTRL | Qt::Key_N));
    RabDelete = MenuEntry(popRAB, dbgJob, "RabDelete", "Delete", ctrlDel);
    popRAB->addSeparator();
    RabMoveUp = MenuEntry(popRAB, dbgJob, "RabMoveUp", "Move Up", QKeySequence(Qt::CTRL | Qt::Key_U));
    RabMoveDown = MenuEntry(popRAB, dbgJob, "RabMoveDown", "Move Down", QKeySequence(Qt::CTRL | Qt::Key_D));
    popRAB->addSeparator();
    RabSetHeader = MenuEntry(popRAB, dbgJob, "RabSetHeader", "Set Header");
    popRAB->addSeparator();
    RabJobExchange = MenuEntry(popRAB, dbgJob, "RabJobExchange", "Job Exchange");
    popRAB->addSeparator();
    RabLastPrice = MenuEntry(popRAB, dbgJob, "RabLastPrice", "Get Last Price - RAB");
    // For a scroll area such as a table the signal gives the point in viewport coordinates, so the
    // menus map it through the viewport. Mapped through the grid itself, the menu would be off by
    // the size of the headers.
    connect(dbgJob, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) { ShowRabMenu(at); });
    connect(RabNew, &QAction::triggered, this, [this] { NewRabLine(false); });
    connect(RabNewAbove, &QAction::triggered, this, [this] { NewRabLine(true); });
    connect(RabDelete, &QAction::triggered, this, [this] { DeleteRabLine(); });
    connect(RabMoveUp, &QAction::triggered, this, [this] { MoveRabLine(true); });
    connect(RabMoveDown, &QAction::triggered, this, [this] { MoveRabLine(false); });
    // The header test is made here as well as in ShowRabMenu, since visibility is only brought up
    // to date when the menu pops up. The line is tested first because Line needs a valid index.
    connect(RabSetHeader, &QAction::triggered, this, [this] {
        if (CurrentLine() >= 0 && FModule->Rab().Line(CurrentLine()).IsHeader())
            RabCommand([this](int row) { return FModule->Rab().AssignFollowingJobsToHeader(row); });
    });
    connect(RabJobExchange, &QAction::triggered, this, [this] {
        if (CurrentLine() >= 0)
            RabCommand([this](int row) { return FModule->Rab().ExchangeJob(row); });
    });
    // every material and labour cost priced again as in force at the project's start
    connect(RabLastPrice, &QAction::triggered, this, [this] {
        RabCommand([this](int row) {
            FModule->Rab().RepriceDetails(false);
            return row;
        });
    });

    // The kinds are 0 for materials, 1 for costs and 2 for analyses, the same order DetailGrid and
    // DetailCount use. The name is the first half of the object names: kind 0 with "QtyFactor"
    // gives "ItemQtyFactor".
    const char* const names[3] = {"Item", "Cost", "Wpa"};
    for (int kind = 0; kind < 3; ++kind) {
        QTableWidget* grid = DetailGrid(kind);
        // The return type is written out because, with Qt's string builder switched on, the sum
        // would otherwise be an expression that still refers to the temporary array. The lambda
        // holds kind by reference and is used only within its own turn of the loop.
        const auto name = [&](const char* what) -> QByteArray { return QByteArray(names[kind]) + what; };
        QMenu* menu = popDetail[kind] = GridMenu(this, grid, name("Popup"));
        DetailQtyFactor[kind] = MenuEntry(menu, grid, name("QtyFactor"), "Quantity Factor");
        DetailPriceFactor[kind] = MenuEntry(menu, grid, name("PriceFactor"), kind == 1 ? "Std price Factor" : "Std Price Factor");
        menu->addSeparator();
        DetailNew[kind] = MenuEntry(menu, grid, name("New"), "New", ctrlIns);
        DetailDelete[kind] = MenuEntry(menu, grid, name("Delete"), "Delete", ctrlDel);
        // An analysis line gets no last-price entry, so this loop fills DetailLastPrice for kinds
        // 0 and 1 only.
        if (kind < 2) {
            menu->addSeparator();
            DetailLastPrice[kind] = MenuEntry(menu, grid, name("LastPrice"), "Get Last Price");
            // The kind is captured by value, here and in the other connections, because the slots
            // run long after the loop variable is gone.
            connect(DetailLastPrice[kind], &QAction::triggered, this, [this, kind] { GetLastDetailPrice(kind); });
        }
        // a factor column is shown while its entry is ticked
        for (auto [action, column] : {std::pair{DetailQtyFactor[kind], int(DcQtyFactor)}, std::pair{DetailPriceFactor[kind], int(DcPriceFactor)}}) {
            action->setCheckable(true);
            // The tick is set before the signal is connected, so taking over the column's present
            // state does not run the handler and move the cursor.
            action->setChecked(!grid->isColumnHidden(column));
            connect(action, &QAction::toggled, this, [grid, column](bool on) {
                grid->setColumnHidden(column, !on);
                // A column just shown gets the cursor, in the current row or in the first one when
                // no row is current. An empty grid has no cell to go to and is left alone.
                if (on && grid->rowCount() > 0)
                    grid->setCurrentCell(std::max(grid->currentRow(), 0), column);
            });
        }
        connect(grid, &QWidget::customContextMenuRequested, this, [grid, menu](const QPoint& at) {
            menu->popup(grid->viewport()->mapToGlobal(at));
        });
        connect(DetailNew[kind], &QAction::triggered, this, [this, kind] { NewDetail(kind); });
        connect(DetailDelete[kind], &QAction::triggered, this, [this, kind] { DeleteDetail(kind); });
    }

    // For the budget, kind 0 is the materials and kind 1 the costs. The methods called below
    // choose their grid and their list by the same numbers.
    for (int kind = 0; kind < 2; ++kind) {
        QTableWidget* grid = kind == 0 ? dbgBudgetItem : dbgBudgetCost;
        const QByteArray prefix = kind == 0 ? "BudgetItem" : "BudgetCost";
        const auto name = [&](const char* what) -> QByteArray { return prefix + what; };
        QMenu* menu = popBudget[kind] = GridMenu(this, grid, name("Popup"));
        BudgetNew[kind] = MenuEntry(menu, grid, name("New"), "New", ctrlIns);
        BudgetDelete[kind] = MenuEntry(menu, grid, name("Delete"), "Delete", ctrlDel);
        menu->addSeparator();
        BudgetLastBudget[kind] = MenuEntry(menu, grid, name("LastBudget"), "Get Last Budget");
        connect(grid, &QWidget::customContextMenuRequested, this, [grid, menu](const QPoint& at) {
            menu->popup(grid->viewport()->mapToGlobal(at));
        });
        connect(BudgetNew[kind], &QAction::triggered, this, [this, kind] { NewBudgetLine(kind); });
        connect(BudgetDelete[kind], &QAction::triggered, this, [this, kind] { DeleteBudgetLine(kind); });
        connect(BudgetLastBudget[kind], &QAction::triggered, this, [this, kind] { GetLastBudget(kind); });
    }

    // the billing terms: a term's bill opens from its row
    popPayment = GridMenu(this, dbgTerms, "popPayment");
    PaymentNew = MenuEntry(popPayment, dbgTerms, "PaymentNew", "New", ctrlIns);
    PaymentDelete = MenuEntry(popPayment, dbgTerms, "PaymentDelete", "Delete", ctrlDel);
    popPayment->addSeparator();
    PaymentShowBill = MenuEntry(popPayment, dbgTerms, "PaymentShowBill", "Show Bill");
    connect(dbgTerms, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        popPayment->popup(dbgTerms->viewport()->mapToGlobal(at));
    });
    connect(PaymentNew, &QAction::triggered, this, [this] { NewTerm(); });
    connect(PaymentDelete, &QAction::triggered, this, [this] { DeleteTerm(); });
    connect(PaymentShowBill, &QAction::triggered, this, [this] { ShowBill(); });
    // A double click takes the same way as the menu entry. ShowBill reads the current row itself,
    // so the cell's coordinates are not needed, and the empty row at the end opens nothing.
    connect(dbgTerms, &QTableWidget::cellDoubleClicked, this, [this](int, int) { ShowBill(); });
}

// A new term is typed on the last row of the grid, which lies behind the stored terms. Nothing is
// added to the module here; TermCellChanged does that once enough has been typed.
void TfrmContractorProject::NewTerm()
{
    CommitOpenEditor();
    dbgTerms->setFocus();
    // The row count is read after the open editor was handed over, since that can turn the former
    // last row into a stored term and put a new empty one below it.
    dbgTerms->setCurrentCell(dbgTerms->rowCount() - 1, 0);
    dbgTerms->editItem(dbgTerms->item(dbgTerms->rowCount() - 1, 0));
}

void TfrmContractorProject::DeleteTerm()
{
    CommitOpenEditor();
    const int row = dbgTerms->currentRow();
    // The number of stored terms, not of grid rows, is the limit, so the empty typing row is never
    // put up for deletion.
    const int count = int(FModule->Terms().size());
    if (row >= 0 && row < count && ConfirmDeleteLine(row, count, [&] { return CellText(dbgTerms, row, 0); }))
        RunGuarded([&] { FModule->DeleteTerm(row); });
    // The terms and totals are shown again whether the clerk confirmed, cancelled or was refused,
    // because the open editor may have changed a term just before.
    ShowTerms();
    ShowTotals();
    dbgTerms->setFocus();
}

void TfrmContractorProject::ShowBill()
{
    CommitOpenEditor();
    const int row = dbgTerms->currentRow();
    // The empty row behind the stored terms has no bill, so nothing happens there.
    if (row < 0 || row >= int(FModule->Terms().size()))
        return;
    RunGuarded([&] {
        const int invoice = FModule->GetTermInvoiceID(row);
        // A term whose bill has no valid ID ends in a message instead of opening the invoice page
        // with a number that leads nowhere.
        if (invoice <= 0)
            throw Exception(Format(ProjectResourceString::MSG_PI_NO_LONGER_EXISTS.Text(), {ProjectText::BILL.Text()}));
        TParamData params;
        params.CallerHandle = Handle();
        OpenPage(QStringLiteral("TShowPage_SalesInvoice"), QString::number(invoice), params);
    });
}

void TfrmContractorProject::ShowRabMenu(const QPoint& at)
{
    const int row = CurrentLine();
    // With no current line the pointer stays null, and both tests below then hide their entry
    // instead of reading a line that is not there.
    const TRabLine* l = row >= 0 ? &FModule->Rab().Line(row) : nullptr;
    const bool fixed = FModule->DataSet()->FieldByName(QStringLiteral("FIXEDRAB"))->AsInteger() == 1;
    RabSetHeader->setVisible(l && l->IsHeader());
    // Jobs are exchanged only while FIXEDRAB is 1, and only for a job line that is not an
    // addendum. With the field at 0, or on a header, the entry is hidden.
    RabJobExchange->setVisible(fixed && l && !l->IsHeader() && !l->IsAddendum);
    popRAB->popup(dbgJob->viewport()->mapToGlobal(at));
}

// Without "above" the line goes to the end through AppendLine, whatever the cursor stands on. With
// it, the new line has the type of the current one: a header is put above a header and a job above
// a job.
void TfrmContractorProject::NewRabLine(bool above)
{
    CommitOpenEditor();
    TProjectRab& rab = FModule->Rab();
    // the first lines are made with "New Header" and "New Job"
    if (rab.Lines().empty())
        return;
    // This row serves only the test that there is something to insert above; RabCommand reads the
    // current line again and passes it to the command.
    const int row = CurrentLine();
    if (above && row < 0)
        return;
    RabCommand([&rab, above](int r) {
        if (!above)
            return rab.AppendLine();
        return rab.Line(r).IsHeader() ? rab.AddHeaderLine(r) : rab.AddJobLine(r);
    });
}

void TfrmContractorProject::DeleteRabLine()
{
    // Committing first matters for the question as well: it quotes the description the RAB holds,
    // which should include what was just typed.
    CommitOpenEditor();
    const int row = CurrentLine();
    if (row < 0)
        return;
    if (MessageDlg(Format(CommonText::MSG_DELETECONFIRM.Text(), {FModule->Rab().Line(row).Description}), TMsgDlgType::mtConfirmation,
                   mbOKCancel) != mrOk)
        return;
    RabCommand([this](int r) {
        FModule->Rab().DeleteLine(r);
        return std::max(r - 1, 0);
    });
}

void TfrmContractorProject::MoveRabLine(bool up)
{
    RabCommand([this, up](int row) {
        // With no current line nothing is moved; RabCommand then puts the cursor on the first row.
        if (row < 0)
            return row;
        if (up) {
            FModule->Rab().MoveLineUp(row);
            return std::max(row - 1, 0);
        }
        FModule->Rab().MoveLineDown(row);
        return std::min(row + 1, int(FModule->Rab().Lines().size()) - 1);
    });
}

QTableWidget* TfrmContractorProject::DetailGrid(int kind) const
{
    return kind == 0 ? dbgItem : kind == 1 ? dbgCost : dbgWPA;
}

// This counts the lines the current job stores, which does not include the empty typing row of the
// grid. Callers compare the grid's row with it to tell a stored line from that empty row; with no
// job line current the answer is 0.
int TfrmContractorProject::DetailCount(int kind) const
{
    const int line = CurrentLine();
    if (line < 0)
        return 0;
    const TRabLine& l = FModule->Rab().Line(line);
    return kind == 0 ? int(l.Materials.size()) : kind == 1 ? int(l.Costs.size()) : int(l.Analyses.size());
}

// The new line is typed on the empty last row: the cursor goes to its number, open for typing.
void TfrmContractorProject::NewDetail(int kind)
{
    CommitOpenEditor();
    const int line = CurrentLine();
    if (line < 0)
        return;
    // A header takes no materials, costs or analyses. The refusal is thrown inside RunGuarded so
    // that it reaches the clerk in the same way as an error from the module.
    if (FModule->Rab().Line(line).IsHeader()) {
        RunGuarded([] { throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()})); });
        return;
    }
    QTableWidget* grid = DetailGrid(kind);
    // The grid's page is brought to the front first, because a widget on a hidden tab page cannot
    // take the focus.
    pgDetail->setCurrentWidget(grid);
    grid->setFocus();
    grid->setCurrentCell(grid->rowCount() - 1, DcNumber);
    if (kind < 2) {
        // the new line is the item or labour cost chosen in its search; cancelled, the clerk may
        // type the number instead
        if (!SearchDetailNumber(kind == 0 ? 1 : 3, grid->rowCount() - 1, QString())) {
            grid->setCurrentCell(grid->rowCount() - 1, DcNumber);
            grid->editItem(grid->item(grid->rowCount() - 1, DcNumber));
        }
        return;
    }
    // When no analysis search was supplied, the clerk types the analysis number and
    // DetailCellChanged makes the line from it.
    if (!ChooseAnalysis) {
        grid->editItem(grid->item(grid->rowCount() - 1, DcNumber));
        return;
    }
    // a price-analysis line is made from the analysis chosen in the search
    int analysis = 0;
    // The flag marks the time in which the search runs for a line of the analysis grid. It is
    // lowered after RunGuarded has come back and before the result is tested, so a cancelled or
    // failed search does not leave it raised.
    FChoosingAnalysisLine = true;
    RunGuarded([&] { analysis = ChooseAnalysis(); });
    FChoosingAnalysisLine = false;
    if (analysis <= 0)
        return;
    int made = -1;
    RunGuarded([&] {
        // The search answers with an ID while AddAnalysisLine wants the analysis number, so the
        // number is read first. The line starts with a quantity of 1, and the cursor then goes to
        // the quantity so it can be typed over.
        const QString number = ReadCompany(FDatabase, [analysis](TIBSQL& q) {
            return SelectText(q, QStringLiteral("select ANALYSISNO from PROJECTPRICEANALYSIS where ID = ?"), {analysis});
        });
        made = FModule->Rab().AddAnalysisLine(line, number, Currency(1));
    });
    ShowLines();
    grid->setFocus();
    // When the line could not be made, made is still -1 and the cursor is left as the refresh put
    // it.
    if (made >= 0)
        grid->setCurrentCell(made, DcQuantity);
}

// A detail line goes without a question, unlike a RAB line, a term or a budget line. The empty
// typing row is at or past DetailCount and is left alone.
void TfrmContractorProject::DeleteDetail(int kind)
{
    CommitOpenEditor();
    const int line = CurrentLine();
    QTableWidget* grid = DetailGrid(kind);
    const int row = grid->currentRow();
    if (line < 0 || row < 0 || row >= DetailCount(kind))
        return;
    RunGuarded([&] {
        TProjectRab& rab = FModule->Rab();
        if (kind == 0)
            rab.DeleteMaterial(line, row);
        else if (kind == 1)
            rab.DeleteCost(line, row);
        else
            rab.DeleteAnalysisLine(line, row);
    });
    ShowLines();
    grid->setFocus();
}

void TfrmContractorProject::GetLastDetailPrice(int kind)
{
    CommitOpenEditor();
    const int line = CurrentLine();
    QTableWidget* grid = DetailGrid(kind);
    const int row = grid->currentRow();
    if (line < 0 || row < 0 || row >= DetailCount(kind))
        return;
    const TRabLine& l = FModule->Rab().Line(line);
    RunGuarded([&] {
        // A material without an item number, or a cost whose CostID is not above 0, has nothing to
        // look a price up by and keeps the price it has.
        if (kind == 0 && !l.Materials[size_t(row)].ItemNo.trimmed().isEmpty())
            FModule->Rab().RefreshMaterialPrice(line, row, true);
        else if (kind == 1 && l.Costs[size_t(row)].CostID > 0)
            FModule->Rab().RefreshCostPrice(line, row, true);
    });
    ShowLines();
    grid->setFocus();
    // The cursor goes to the price column even when no price was fetched, so the clerk sees the
    // figure that now holds.
    grid->setCurrentCell(row, DcPrice);
}

// This works as NewDetail does for materials and costs, but needs no current job, since the budget
// lists belong to the RAB as a whole. A search without result leaves the number cell open for
// typing.
void TfrmContractorProject::NewBudgetLine(int kind)
{
    CommitOpenEditor();
    QTableWidget* grid = kind == 0 ? dbgBudgetItem : dbgBudgetCost;
    pgBudget->setCurrentWidget(grid);
    grid->setFocus();
    grid->setCurrentCell(grid->rowCount() - 1, DcNumber);
    if (!SearchDetailNumber(kind == 0 ? 2 : 4, grid->rowCount() - 1, QString())) {
        grid->setCurrentCell(grid->rowCount() - 1, DcNumber);
        grid->editItem(grid->item(grid->rowCount() - 1, DcNumber));
    }
}

// The list is empty unless several units are switched on in the preferences and an item number is
// given. Otherwise it holds the item's units in their order, blanks left out: "PCS", "" and "BOX"
// give "PCS", "BOX". A failed read also gives an empty list.
QStringList TfrmContractorProject::ItemUnits(const QString& itemNo)
{
    const TPreferenceData* p = GetPreferenceData();
    if (!(p && p->MultiUnit) || itemNo.trimmed().isEmpty())
        return {};
    QStringList units;
    RunGuarded([&] {
        units = ReadCompany(FDatabase, [&itemNo](TIBSQL& q) {
            QStringList found;
            if (ReadOneRow(q, QStringLiteral("select UNIT1, UNIT2, UNIT3 from ITEM where ITEMNO = ?"), {itemNo.trimmed()}))
                for (int i = 0; i < 3; ++i)
                    if (const QString u = q.Fields(i).AsString().trimmed(); !u.isEmpty())
                        found << u;
            q.Close();
            return found;
        });
    });
    return units;
}

// Tags 1 and 2 stand for the two material grids and look in the items; the others stand for the
// cost grids and look in PROJECTCOST.
bool TfrmContractorProject::NumberOnFile(int tag, const QString& number)
{
    return ReadCompany(FDatabase, [&](TIBSQL& q) {
        if (tag == 1 || tag == 2)
            return SelectItemByNo(q, number);
        return SelectExists(q, QStringLiteral("select 1 from PROJECTCOST where PROJECTCOSTNO = ?"), {number});
    });
}

// The tag picks grid and list: 1 the job's materials, 3 its costs, 2 the budget's materials, 4 its
// costs. The chosen number replaces the one in a stored row, or makes a new line when row lies
// behind the stored ones. True comes back only when a number was chosen and the RAB took it; a
// cancelled search and a refused number both give false.
bool TfrmContractorProject::SearchDetailNumber(int tag, int row, const QString& typed)
{
    CommitOpenEditor();
    const bool budget = tag == 2 || tag == 4;
    QTableWidget* grid = tag == 1 ? dbgItem : tag == 3 ? dbgCost : tag == 2 ? dbgBudgetItem : dbgBudgetCost;
    if (budget)
        pgBudget->setCurrentWidget(grid);
    const int line = CurrentLine();
    TProjectRab& rab = FModule->Rab();
    // Tags 1 and 3 write into the current line, which must exist and be a job; the budget tags
    // skip this test because they use no line.
    if (!budget && (line < 0 || rab.Line(line).IsHeader())) {
        RunGuarded([] { throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()})); });
        return false;
    }
    QString chosen;
    // A missing search function counts as a cancelled one: chosen stays empty and nothing is
    // changed.
    RunGuarded([&] { chosen = SearchNumber ? SearchNumber(tag, typed) : QString(); });
    bool ok = false;
    if (!chosen.isEmpty())
        ok = RunGuarded([&] {
            // The Add calls return a row and the Set calls return nothing, so each Add is cast to
            // void to give both arms of the conditional the same type. The counts are read here,
            // after the search, so that they fit the lists as they are now.
            switch (tag) {
            case 1:
                row < int(rab.Line(line).Materials.size()) ? rab.SetMaterialItem(line, row, chosen) : (void)rab.AddMaterial(line, chosen);
                break;
            case 3: row < int(rab.Line(line).Costs.size()) ? rab.SetCostItem(line, row, chosen) : (void)rab.AddCost(line, chosen); break;
            case 2:
                row < int(rab.BudgetMaterials().size()) ? rab.SetBudgetMaterialItem(row, chosen) : (void)rab.AddBudgetMaterial(chosen);
                break;
            default: row < int(rab.BudgetCosts().size()) ? rab.SetBudgetCostItem(row, chosen) : (void)rab.AddBudgetCost(chosen); break;
            }
        });
    budget ? ShowBudget() : ShowLines();
    grid->setFocus();
    // taken, the cursor goes on to the description; else it stays on the number
    grid->setCurrentCell(std::min(row, grid->rowCount() - 1), ok ? DcDescription : DcNumber);
    return ok;
}

// For a row that holds an analysis the choice replaces that analysis. On the empty row, or on a
// header, the work goes to NewDetail, which adds a line or refuses the header with its message.
void TfrmContractorProject::ChooseLineAnalysis(int row)
{
    CommitOpenEditor();
    const int line = CurrentLine();
    if (line < 0)
        return;
    TProjectRab& rab = FModule->Rab();
    if (rab.Line(line).IsHeader() || row >= int(rab.Line(line).Analyses.size())) {
        NewDetail(2);
        return;
    }
    if (!ChooseAnalysis)
        return;
    int analysis = 0;
    // The flag is raised and lowered around the search exactly as in NewDetail, and must be down
    // again before any early return.
    FChoosingAnalysisLine = true;
    RunGuarded([&] { analysis = ChooseAnalysis(); });
    FChoosingAnalysisLine = false;
    if (analysis <= 0)
        return;
    // The analysis is passed by its ID, so unlike the adding of a line no number has to be read
    // first.
    RunGuarded([&] { rab.SetAnalysisLineAnalysis(line, row, analysis); });
    ShowLines();
    dbgWPA->setFocus();
    dbgWPA->setCurrentCell(row, DcQuantity);
}

void TfrmContractorProject::ShowBudgetCaption()
{
    // the material budget's tab counts its lines as the job's materials tab does
    const QString word = LanguageForm1->LanguageText(QStringLiteral("tabMaterial"), QStringLiteral("Materials"));
    const int count = int(FModule->Rab().BudgetMaterials().size());
    // The cursor counts from 1 and stays within the stored lines: on the empty row after 5 lines,
    // 6 is cut to 5 and the tab reads "#5 | 5". With no current row, 0 is raised to 1. The max
    // keeps the bounds in order when the list is empty.
    const int at = std::clamp(dbgBudgetItem->currentRow() + 1, 1, std::max(count, 1));
    pgBudget->setTabText(0, count > 0 ? QStringLiteral("#%1 | %2 %3").arg(at).arg(count).arg(word) : word);
}

void TfrmContractorProject::ShowMaterialsCaption()
{
    // "#3 | 5 Materials" while the job has materials, "Materials" alone without
    const QString word = LanguageForm1->LanguageText(QStringLiteral("tabMaterial"), QStringLiteral("Materials"));
    const int line = CurrentLine();
    // With no current line the count is 0, so the tab shows the bare word.
    const int count = line >= 0 ? int(FModule->Rab().Line(line).Materials.size()) : 0;
    const int at = std::clamp(dbgItem->currentRow() + 1, 1, std::max(count, 1));
    pgDetail->setTabText(0, count > 0 ? QStringLiteral("#%1 | %2 %3").arg(at).arg(count).arg(word) : word);
}

// The question is asked only for a stored line, and it quotes the number from the grid. The budget
// is shown again in every case, since committing the editor may already have changed it.
void TfrmContractorProject::DeleteBudgetLine(int kind)
{
    CommitOpenEditor();
    QTableWidget* grid = kind == 0 ? dbgBudgetItem : dbgBudgetCost;
    TProjectRab& rab = FModule->Rab();
    const int row = grid->currentRow();
    const int count = kind == 0 ? int(rab.BudgetMaterials().size()) : int(rab.BudgetCosts().size());
    if (row >= 0 && row < count && ConfirmDeleteLine(row, count, [&] { return CellText(grid, row, DcNumber); }))
        RunGuarded([&] { kind == 0 ? rab.DeleteBudgetMaterial(row) : rab.DeleteBudgetCost(row); });
    ShowBudget();
    grid->setFocus();
}

void TfrmContractorProject::GetLastBudget(int kind)
{
    CommitOpenEditor();
    QTableWidget* grid = kind == 0 ? dbgBudgetItem : dbgBudgetCost;
    TProjectRab& rab = FModule->Rab();
    const int row = grid->currentRow();
    const int count = kind == 0 ? int(rab.BudgetMaterials().size()) : int(rab.BudgetCosts().size());
    if (row < 0 || row >= count)
        return;
    // The row was tested against the list that belongs to the kind, so both calls get a valid
    // index. A refusal leaves the old figure, which the refresh below shows.
    RunGuarded([&] { kind == 0 ? rab.RefreshBudgetMaterialCost(row, true) : rab.RefreshBudgetCostCost(row, true); });
    ShowBudget();
    grid->setFocus();
    grid->setCurrentCell(row, DcPrice);
}

void TfrmContractorProject::JobCellChanged(int row, int column)
{
    // Filling the grid raises the same signal as typing. Without this test each refresh would
    // write the shown text back into the RAB.
    if (FFilling)
        return;
    const QString text = CellText(dbgJob, row, column).trimmed();
    TProjectRab& rab = FModule->Rab();
    const bool ok = RunGuarded([&] {
        int line = row;
        if (line >= int(rab.Lines().size())) {
            // On the empty row only a description makes a line. Anything typed in another column
            // there, or an emptied description, is dropped by the refresh, and it does not count
            // as a refusal.
            if (column != JcDescription || text.isEmpty())
                return;
            // a line typed on the empty row: made and described at once, or not at all
            rab.RunCommand([&] {
                line = rab.AppendLine();
                rab.SetDescription(line, text);
            });
            return;
        }
        switch (column) {
        case JcDescription: rab.SetDescription(line, text); break;
        case JcQuantity: rab.SetQuantity(line, ParseEnteredAmount(text, true)); break;
        case JcUnit: rab.SetJobUnit(line, text); break;
        case JcFactorQty:
        case JcFactorItem:
        // SetFactors takes the three factors together, so the two that were not typed are passed
        // as they stand. With factors 1, 2 and 3, typing 5 into the item factor calls it with 1, 5
        // and 3.
        case JcFactorCost: {
            const TRabLine& l = rab.Line(line);
            const Currency typed = ParseEnteredAmount(text, true);
            rab.SetFactors(line, column == JcFactorQty ? typed : l.FactorQty, column == JcFactorItem ? typed : l.FactorItem,
                           column == JcFactorCost ? typed : l.FactorCost);
            break;
        }
        // Both dates also go in together: the one typed, and the other as the line holds it.
        case JcStartDate: rab.SetDates(line, TypedDate(text), rab.Line(line).FinishDate); break;
        case JcFinishDate: rab.SetDates(line, rab.Line(line).StartDate, TypedDate(text)); break;
        case JcTotal: rab.SetTotalID(line, TypedHeader(rab, text)); break;
        default: break;
        }
    });
    // CommitOpenEditor reads this flag, so a command such as PreviewReport can stop when the cell
    // it closed was refused.
    FCellRefused = !ok;
    // The refresh waits in the event queue until the cell's change is fully handled. Done at once,
    // it would replace the grid's cells while the table and its editor are still at work on them.
    QMetaObject::invokeMethod(
        this,
        [this, row, column, ok] {
            ShowLines();
            // Enter goes on along the line; a refused cell keeps the cursor
            FocusJobCell(row, ok && column == JcDescription ? JcQuantity : column);
        },
        Qt::QueuedConnection);
}

void TfrmContractorProject::DetailCellChanged(QTableWidget* grid, int row, int column)
{
    // Cells written by a refresh are not the clerk's and must not go back to the RAB.
    if (FFilling)
        return;
    const int line = CurrentLine();
    if (line < 0)
        return;
    const QString text = CellText(grid, row, column).trimmed();
    TProjectRab& rab = FModule->Rab();
    const TRabLine& l = rab.Line(line);
    // an item or labour cost number that nothing has opens its search with what was typed, when
    // the workstation asks for it; the line takes what the clerk then chooses
    if ((grid == dbgItem || grid == dbgCost) && column == DcNumber && !text.isEmpty() && TPreferenceData::GetAutoShowSearchForm() &&
        !NumberOnFile(grid == dbgItem ? 1 : 3, text)) {
        const int tag = grid == dbgItem ? 1 : 3;
        // The search is opened from the queue because it hands over cell editors and runs events
        // itself, which must not happen inside this change. The typed number is not stored; it
        // only goes along as the start of the search.
        QMetaObject::invokeMethod(this, [this, tag, row, text] { SearchDetailNumber(tag, row, text); }, Qt::QueuedConnection);
        return;
    }
    const bool ok = RunGuarded([&] {
        if (grid == dbgItem || grid == dbgCost) {
            // a material and a cost line take the same cells, each through its own setters
            struct TSetters {
                // Pointers to members let one switch serve both grids. Add takes the RAB line and
                // a number and makes a new detail line; the others take the RAB line, the detail
                // row and the new value.
                int (TProjectRab::*Add)(int, const QString&);
                void (TProjectRab::*Number)(int, int, const QString&);
                void (TProjectRab::*Quantity)(int, int, Currency);
                void (TProjectRab::*Unit)(int, int, const QString&);
                void (TProjectRab::*Price)(int, int, Currency);
            };
            const bool material = grid == dbgItem;
            const TSetters set = material ? TSetters{&TProjectRab::AddMaterial, &TProjectRab::SetMaterialItem,
                                                     &TProjectRab::SetMaterialQuantity, &TProjectRab::SetMaterialUnit,
                                                     &TProjectRab::SetMaterialPrice}
                                          : TSetters{&TProjectRab::AddCost, &TProjectRab::SetCostItem, &TProjectRab::SetCostQuantity,
                                                     &TProjectRab::SetCostUnit, &TProjectRab::SetCostPrice};
            // On the empty row only a number makes a line, and the other cells wait for it.
            // Returning here also keeps the setters below from getting a row the list does not
            // have.
            if (row >= int(material ? l.Materials.size() : l.Costs.size())) {
                if (column == DcNumber && !text.isEmpty())
                    (rab.*set.Add)(line, text);
                return;
            }
            switch (column) {
            case DcNumber: (rab.*set.Number)(line, row, text); break;
            case DcDescription:
                // The description is read again from the cell because it is stored as typed, while
                // text has lost its outer blanks.
                material ? rab.SetMaterialDescription(line, row, CellText(grid, row, column)) : rab.SetCostDescription(line, row, CellText(grid, row, column));
                break;
            case DcQuantity: (rab.*set.Quantity)(line, row, ParseEnteredAmount(text, true)); break;
            case DcUnit: (rab.*set.Unit)(line, row, text); break;
            case DcPrice: (rab.*set.Price)(line, row, ParseEnteredAmount(text, true)); break;
            default: break;
            }
        } else {
            // The empty row of the analyses follows the same rule: a number makes the line, with a
            // quantity of 1 until the clerk changes it.
            if (row >= int(l.Analyses.size())) {
                if (column == DcNumber && !text.isEmpty())
                    rab.AddAnalysisLine(line, text, Currency(1));
                return;
            }
            // A number typed again unchanged does not reload its analysis. A different one is
            // turned into its ID first, and one that is not found throws, which marks the cell as
            // refused and brings the old number back.
            if (column == DcNumber && !text.isEmpty() && text != l.Analyses[size_t(row)].AnalysisNo) {
                const int analysis = ReadCompany(FDatabase, [&text](TIBSQL& q) {
                    return SelectInteger(q, QStringLiteral("select ID from PROJECTPRICEANALYSIS where ANALYSISNO = ?"), {text});
                });
                if (analysis <= 0)
                    throw Exception(Format(RabText::NOT_FOUND_ESC.Text(), {text}));
                rab.SetAnalysisLineAnalysis(line, row, analysis);
            } else if (column == DcQuantity)
                rab.SetAnalysisLineQuantity(line, row, ParseEnteredAmount(text, true));
            else if (column == DcUnit)
                rab.SetAnalysisLineUnit(line, row, text);
        }
    });
    FCellRefused = !ok;
    // Analyses, costs and materials are all shown by ShowLines, so one refresh serves the three
    // grids and the RAB line whose figures depend on them.
    ShowAndReturnToCell(&TfrmContractorProject::ShowLines, grid, row, column, ok);
}

// Once the cell's change is handled: the grids shown again by show and the cursor back in the
// grid, on the quantity after a number taken (Enter goes on along the line), else on the cell.
void TfrmContractorProject::ShowAndReturnToCell(void (TfrmContractorProject::*show)(), QTableWidget* grid, int row, int column,
                                                bool ok)
{
    QMetaObject::invokeMethod(
        this,
        [this, show, grid, row, column, ok] {
            (this->*show)();
            grid->setFocus();
            // The row is cut to the last one, as the refresh may have left fewer rows than before.
            grid->setCurrentCell(std::min(row, grid->rowCount() - 1), ok && column == DcNumber ? DcQuantity : column);
        },
        Qt::QueuedConnection);
}

void TfrmContractorProject::TermCellChanged(int row, int column)
{
    if (FFilling)
        return;
    const auto& terms = FModule->Terms();
    // The progress typed on the new row waits there for its bill percentage: the grid is shown
    // again only once a term was added or changed.
    bool waiting = false;
    FCellRefused = !RunGuarded([&] {
        // Both cells are read whichever one changed, because a term is stored with its progress
        // and its bill percentage together.
        const Currency job = ParseEnteredAmount(CellText(dbgTerms, row, 0), false);
        const Currency bill = ParseEnteredAmount(CellText(dbgTerms, row, 1), false);
        if (row >= int(terms.size())) {
            // a new term at 100% progress is billed what the stored terms leave of 100%
            const bool complete = job == Currency(100);
            // Progress 30 typed with no percentage only waits; 20 typed next to it then adds the
            // term 30 / 20. Progress 100 alone adds the term at once with DefaultBillPercentage. A
            // change in the percentage column adds the term even when the percentage is 0.
            if (column == 1 || bill.Raw() != 0 || complete)
                FModule->AddTerm(job, bill.Raw() == 0 && complete ? FModule->DefaultBillPercentage() : bill);
            else
                waiting = true;
        } else {
            // The last argument tells an emptied progress cell from a typed 0, since the parsed
            // amount alone may not show the difference.
            FModule->ChangeTerm(row, job, bill, !CellText(dbgTerms, row, 0).trimmed().isEmpty());
        }
    });
    // The waiting progress exists only in the grid, so a refresh here would wipe it out before the
    // percentage is typed.
    if (waiting)
        return;
    // A refused value comes this way too and is replaced by the stored one. The call is queued for
    // the same reason as in the other cell handlers.
    QMetaObject::invokeMethod(this, [this] { ShowTerms(); ShowTotals(); }, Qt::QueuedConnection);
}

// Whatever is typed in an open cell is taken as if the clerk had left it. Rows, counts and texts
// must be read after this call, as the grids may have been filled again. False means that a cell
// change was refused.
bool TfrmContractorProject::CommitOpenEditor()
{
    HandOverCellEditors({dbgJob, dbgItem, dbgCost, dbgWPA, dbgTerms, dbgBudgetItem, dbgBudgetCost});
    // The cell handlers put their refresh into the event queue. Running the queue now finishes it
    // before the command goes on; later it would move the cursor the command has just set.
    QApplication::processEvents();
    return !FCellRefused;
}

// The boxes of the header are compared with the project and only the differences are written, so
// leaving a box untouched does not put a browsed project into editing. An exception on the way
// leaves the boxes further down untaken.
void TfrmContractorProject::TakeHeader()
{
    TdmContractorProject& m = *FModule;
    TIBDataSet* ds = m.DataSet();
    const auto put = [&m, ds](const char* column, const QString& value) {
        TField* f = ds->FieldByName(QString::fromLatin1(column));
        if (f->AsString() != value) {
            // Editing has to be started before the field is set, and it is started only for a
            // value that really differs.
            m.EnsureProjectEdit();
            f->SetAsString(value);
        }
    };
    if (edtProjectNo->text().trimmed() != m.ProjectNo())
        m.SetProjectNo(edtProjectNo->text().trimmed());
    put("PROJECTNAME", edtProjectName->text());
    put("CONTRACTNO", edtContractNo->text());
    // Only the first 240 characters of the description are kept. The cut is made before the
    // comparison, so a longer text in the box is not seen as a new change each time.
    put("DESCRIPTION", edtDescription->toPlainText().left(240));
    put("PROJECTTYPE", editProjectType->text());
    put("PROJECTSTATE", edtState->text());
    put("LOCATION", edtLocation->text());
    put("MANAGERNAME", edtManager->text());
    put("SPKNO", edtSPKNo->text());
    // the contractor's service: a changed percentage or formula sets the amount from the RAB (empty:
    // none; not a formula: the amount stays); an amount typed instead replaces the formula
    const QString service = edtServicePC->text().trimmed();
    TField* servicePC = ds->FieldByName(QStringLiteral("SERVICEPC"));
    TField* serviceAmount = ds->FieldByName(QStringLiteral("SERVICEAMOUNT"));
    // The percentage box is looked at first and wins: when it differs from the stored formula, an
    // amount typed into the service box in the same go is not read.
    if (service != servicePC->AsString().trimmed()) {
        m.EnsureProjectEdit();
        servicePC->SetAsString(service);
        if (service.isEmpty())
            serviceAmount->SetAsCurrency(Currency());
        else if (IsValidDiscountFormula(service))
            serviceAmount->SetAsCurrency(
                ExactToCurrency(CalcDiscountFormula(service, 4, ds->FieldByName(QStringLiteral("RABAMOUNT"))->AsCurrency())));
    } else if (edtService->isModified()) {
        // The mark is taken off before the amount is parsed, so one typed amount is taken once and
        // not again each time another box is left.
        edtService->setModified(false);
        if (const Currency typed = ParseEnteredAmount(edtService->text(), true); typed != serviceAmount->AsCurrency()) {
            m.EnsureProjectEdit();
            servicePC->SetAsString(QString());
            // The box must be emptied along with the field. A formula left standing in it would
            // differ from the empty field at the next call and would overwrite the amount just
            // typed.
            edtServicePC->clear();
            serviceAmount->SetAsCurrency(typed);
        }
    }
    // a rounded total typed and saved with the box still open
    TakeRoundedTotal();
    const Currency other = ParseEnteredAmount(edtOther->text(), true);
    // The comparison is between amounts and not between texts, so the same figure written in
    // another way does not start editing.
    if (ds->FieldByName(QStringLiteral("OTHERAMOUNT"))->AsCurrency() != other) {
        m.EnsureProjectEdit();
        ds->FieldByName(QStringLiteral("OTHERAMOUNT"))->SetAsCurrency(other);
    }
    const Currency rate = ParseEnteredAmount(edtRate->text(), false);
    if (ds->FieldByName(QStringLiteral("RATE"))->AsCurrency() != rate) {
        m.EnsureProjectEdit();
        ds->FieldByName(QStringLiteral("RATE"))->SetAsCurrency(rate);
    }
    // Notes belong to the current RAB line, so this must run while the box still shows that line's
    // notes. With no current line they are not taken.
    const int row = CurrentLine();
    if (row >= 0 && edtJobNotes->toPlainText() != m.Rab().Line(row).Notes)
        m.Rab().SetNotes(row, edtJobNotes->toPlainText());
}

void TfrmContractorProject::TakeRoundedTotal()
{
    // the box shows the RAB plus service plus the rounding; only a different total changes the
    // rounding, a refused one puts the sum back into the box
    TIBDataSet* ds = FModule->DataSet();
    // For example, a total of 1,000,050 with a rounding of -50 shows 1,000,000. Typing that figure
    // changes nothing, while typing 1,000,100 goes to ApplyRoundedTotal.
    const Currency shown = FModule->Total() + ds->FieldByName(QStringLiteral("ROUNDEDAMOUNT"))->AsCurrency();
    const QString text = edtRoundedTotal->text();
    try {
        const Currency typed = ParseEnteredAmount(text, true);
        if (typed != shown)
            FModule->ApplyRoundedTotal(typed);
    } catch (...) {
        // Text that cannot be read as an amount ends here as well as a total the module refuses.
        // The exception is passed on, so the caller knows that the value was not taken.
        edtRoundedTotal->setText(AmountText(shown));
        throw;
    }
}

// Events of the watched boxes and grids pass here before the widgets see them. Returning true
// keeps an event from its widget; the rest goes on to the base class. The blocks run from top to
// bottom, so an event not returned by one can still be handled by a later one.
bool TfrmContractorProject::eventFilter(QObject* watched, QEvent* event)
{
    if (SaveKeyPressed(watched, event))
        return true;
    if (event->type() == QEvent::FocusIn && !FFilling) {
        if (watched == edtProjectNo)
            FNumberOnEnter = edtProjectNo->text();
        // a service of "0" is typed over from an empty box
        if (watched == edtServicePC && FModule->DataSet()->FieldByName(QStringLiteral("SERVICEPC"))->AsString().trimmed() == QLatin1String("0")) {
            ApplyShowingHeader([this] { FModule->EnsureProjectEdit(); });
            // The field still holds "0" while the box is empty. Left empty, the box differs from
            // the field when it loses the focus, and TakeHeader then sets the service amount to
            // zero.
            edtServicePC->clear();
        }
    }
    if (event->type() == QEvent::FocusOut && watched == edtProjectNo && !FFilling) {
        // the number left changed while the project was only browsed: on to the page's grid
        QString number = edtProjectNo->text();
        // The key filter below stops a typed quote, but pasted text does not pass it, so quotes
        // are taken out once more here.
        number.remove(QLatin1Char('\''));
        if (number.trimmed().isEmpty())
            number.clear();
        if (number != edtProjectNo->text())
            edtProjectNo->setText(number);
        // This is asked before TakeHeader runs, because taking the changed number puts the project
        // into editing and the answer would then be false.
        const bool browsing = !FModule->Editing();
        if (number != FNumberOnEnter && browsing) {
            ApplyShowingHeader([this] { TakeHeader(); });
            QWidget* grid = PageControl1->currentIndex() == 0 ? static_cast<QWidget*>(dbgTerms)
                            : PageControl1->currentIndex() == 1 ? static_cast<QWidget*>(dbgJob)
                                                                : static_cast<QWidget*>(dbgBudgetItem);
            // The focus is moved from the queue, since the present change of focus is still under
            // way. A grid that is disabled or hidden is left out.
            if (grid->isEnabled() && grid->isVisible())
                QMetaObject::invokeMethod(grid, [grid] { grid->setFocus(); }, Qt::QueuedConnection);
            // Returning here lets the box finish its own loss of focus and skips the block below,
            // which would take the header a second time.
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress && !FFilling) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Ctrl+Enter in a date box opens its calendar
        if ((watched == edtStartDate || watched == edtFinishDate) && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers() == Qt::ControlModifier) {
            OpenCalendar(static_cast<QDateEdit*>(watched));
            return true;
        }
        // the service takes percentages, "+", "-", "#" and "%" only
        if (watched == edtServicePC && !key->text().isEmpty() && key->text().at(0).isPrint()) {
            // Only printable characters are tested, so Backspace, the arrows and Ctrl combinations
            // still work in the box. The decimal separator of the settings is let through as well,
            // for percentages such as 2.5.
            const QChar c = key->text().at(0);
            if (!c.isDigit() && !QStringLiteral("#%+-").contains(c) && c != FormatSettings().DecimalSeparator)
                return true;
        }
        // a quote never reaches the project number; Esc puts the number back
        if (watched == edtProjectNo && key->text() == QLatin1String("'"))
            return true;
        if (watched == edtProjectNo && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            // The stored number replaces the typed one, and the key is kept from going further,
            // where it could act on more than this box.
            edtProjectNo->setText(FModule->ProjectNo());
            return true;
        }
        // Delete in a look-up of "General" clears its field
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
            // The column stays null for every other widget, and Delete then does its normal work
            // there. The four account boxes find their column at the same index in AccountColumns.
            const char* column = nullptr;
            if (watched == cboMasterProject)
                column = "SUBPROJECTID";
            else if (watched == cboOwner)
                column = "LINKEDCUSTOMER";
            else if (watched == cboItemBill)
                column = "ITEMNO";
            else if (watched == cboItemVendor)
                column = "ITEMVENDOR";
            for (int k = 0; k < 4; ++k)
                if (watched == cboAccount[k])
                    column = AccountColumns[k];
            if (column) {
                ApplyShowingHeader([&] {
                    FModule->EnsureProjectEdit();
                    // Clear makes the field null, which is not the same as empty text or 0;
                    // HasUnsavedWork tests two of these fields for null.
                    FModule->DataSet()->FieldByName(QString::fromLatin1(column))->Clear();
                });
                return true;
            }
        }
    }
    if (event->type() == QEvent::FocusOut && !FFilling) {
        if (watched == edtRoundedTotal) {
            // The totals are shown again only when the value was taken; after a refusal
            // TakeRoundedTotal has already put the old sum back.
            if (ApplyShowingHeader([this] { TakeRoundedTotal(); }))
                ShowTotals();
        } else if (watched == edtProjectName || watched == edtContractNo || watched == edtServicePC || watched == edtOther ||
                   watched == edtProjectNo || watched == edtJobNotes || watched == edtRate || watched == edtDescription ||
                   watched == editProjectType || watched == edtState || watched == edtLocation || watched == edtManager ||
                   watched == edtSPKNo || watched == edtService) {
            if (ApplyShowingHeader([this] { TakeHeader(); }))
                ShowTotals();
        } else if (watched == dbgJob || watched == dbgItem || watched == dbgCost || watched == dbgWPA || watched == dbgBudgetItem ||
                   watched == dbgBudgetCost || watched == dbgTerms) {
            // a grid the clerk leaves (Tab, a click elsewhere) goes back to its first column, the
            // RAB on its line, the others to their first row
            auto* grid = static_cast<QTableWidget*>(watched);
            // Only Tab, Shift+Tab and the mouse count as leaving. A pop-up menu or a switch to
            // another window also takes the focus, but with another reason, and the clerk then
            // finds the cursor where it was.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // When the focus went to a widget inside the grid, such as its own cell editor, the
            // grid was not really left and the cursor must stay.
            QWidget* to = QApplication::focusWidget();
            if ((reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::MouseFocusReason) &&
                !(to && grid->isAncestorOf(to)) && grid->rowCount() > 0)
                grid->setCurrentCell(grid == dbgJob ? std::max(grid->currentRow(), 0) : 0, 0);
        }
    }
    if (watched == dbgJob && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Space in the sub-contract cell sets or clears the mark
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier && dbgJob->currentColumn() == JcSubcon && CurrentLine() >= 0) {
            RabCommand([this](int r) {
                FModule->Rab().ToggleSubcontract(r);
                return r;
            });
            // RabCommand leaves the cursor in the description, so it is set again here, one step
            // along the line from the mark.
            dbgJob->setCurrentCell(dbgJob->currentRow(), JcTotal);
            return true;
        }
        // Delete in "Total in Line" takes the line out of its group
        if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier && dbgJob->currentColumn() == JcTotal && CurrentLine() >= 0) {
            RabCommand([this](int r) {
                FModule->Rab().SetTotalID(r, 0);
                return r;
            });
            // The cursor is brought back to the cell whose group was cleared, for the same reason.
            dbgJob->setCurrentCell(dbgJob->currentRow(), JcTotal);
            return true;
        }
        // the first letter of "Header" or "Job" in the type column turns the line into one; every
        // other key there, Enter and Esc included, changes nothing
        if (dbgJob->currentColumn() == JcType && CurrentLine() >= 0 && !(key->modifiers() & Qt::ControlModifier)) {
            // The key is compared in capitals with the first letters of the two words in the
            // language in use. With "Header" and "Job", "h" becomes "H" and gives type 0, "j"
            // gives type 1. Should both words begin alike, the header wins.
            const QString typed = key->text().trimmed().toUpper();
            const auto first = [](const QString& word) { return word.trimmed().left(1).toUpper(); };
            if (!typed.isEmpty() && (typed == first(RabText::HEADER.Text()) || typed == first(RabText::JOB.Text()))) {
                const int type = typed == first(RabText::HEADER.Text()) ? 0 : 1;
                RabCommand([this, type](int r) {
                    FModule->Rab().SetLineType(r, type);
                    return r;
                });
                dbgJob->setCurrentCell(dbgJob->currentRow(), JcType);
            }
            // Tab and the arrows go on to the grid so the clerk can leave the cell; Ctrl
            // combinations never come into this block.
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Left && key->key() != Qt::Key_Right &&
                key->key() != Qt::Key_Up && key->key() != Qt::Key_Down)
                return true;
        }
    }
    if ((watched == dbgBudgetItem || watched == dbgBudgetCost) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == dbgBudgetItem && IsCtrlKey(key, Qt::Key_E)) {
            // The open cell is taken before the item card opens, so the new item later meets a
            // budget that already holds what was typed.
            CommitOpenEditor();
            NewItem(2);
            return true;
        }
        auto* grid = static_cast<QTableWidget*>(watched);
        // F3 (or Ctrl+Enter) on the number opens its search, as the cell's button would
        if (grid->currentColumn() == DcNumber && grid->currentRow() >= 0 &&
            (key->key() == Qt::Key_F3 || (key->key() == Qt::Key_Return && key->modifiers() == Qt::ControlModifier))) {
            // What stands in the number cell goes along as the start of the search; on the empty
            // row that is an empty text.
            SearchDetailNumber(grid == dbgBudgetItem ? 2 : 4, grid->currentRow(), CellText(grid, grid->currentRow(), DcNumber).trimmed());
            return true;
        }
    }
    if ((watched == dbgItem || watched == dbgCost || watched == dbgWPA) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* grid = static_cast<QTableWidget*>(watched);
        const int line = CurrentLine();
        // "New Item": the item card makes an item, which the job's materials take
        if (grid == dbgItem && IsCtrlKey(key, Qt::Key_E) && line >= 0 && !FModule->Rab().Line(line).IsHeader()) {
            CommitOpenEditor();
            NewItem(1);
            return true;
        }
        if (grid->currentColumn() == DcNumber && grid->currentRow() >= 0 &&
            (key->key() == Qt::Key_F3 || (key->key() == Qt::Key_Return && key->modifiers() == Qt::ControlModifier))) {
            // Analyses have their own search, which answers with an ID, so they do not go through
            // SearchDetailNumber.
            if (grid == dbgWPA)
                ChooseLineAnalysis(grid->currentRow());
            else
                SearchDetailNumber(grid == dbgItem ? 1 : 3, grid->currentRow(), CellText(grid, grid->currentRow(), DcNumber).trimmed());
            return true;
        }
        // the worked columns take no key, Enter and Esc included
        const int column = grid->currentColumn();
        // The total and the two factors are closed to typing in each of the three grids, and in
        // the analysis grid the price is closed as well. The arrows, Tab and Ctrl combinations
        // pass, so the clerk can move on and the menu shortcuts still work.
        if (column == DcTotal || column == DcQtyFactor || column == DcPriceFactor || (grid == dbgWPA && column == DcPrice)) {
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab && key->key() != Qt::Key_Left && key->key() != Qt::Key_Right &&
                key->key() != Qt::Key_Up && key->key() != Qt::Key_Down && !(key->modifiers() & Qt::ControlModifier))
                return true;
        }
    }
    return TfrmActivity::eventFilter(watched, event);
}

// Cards opened from this form answer here after they have saved. Messages handled below do not go
// on to the base class.
void TfrmContractorProject::WndProc(const TMessageEvent& message)
{
    // a new customer saved from the owner's card: it becomes the owner
    if (message.Msg == WM_CUSTOMER_CREATED) {
        // The message itself carries the new customer's ID, so no reply buffer is needed as it is
        // for accounts and items. An ID of 0 or less changes nothing.
        if (message.LParam > 0)
            ApplyShowingHeader([&] {
                FModule->EnsureProjectEdit();
                FModule->SetLinkedCustomer(int(message.LParam));
            });
        return;
    }
    if (message.Msg == WM_ACCOUNT_CREATED) {
        AccountCreated();
        return;
    }
    if (message.Msg == WM_NV_APPLYPAGEPARAMS) {
        LoadMemorizedOnOpen();
        return;
    }
    // The two item messages share one handler, because FPendingItem already tells where the item
    // belongs.
    if (message.Msg == WM_ITEM_CREATED || message.Msg == WM_SEARCH_ITEM_CREATED) {
        ItemCreated();
        return;
    }
    TfrmActivity::WndProc(message);
}

// When the page was opened with a memorized project to start from, its content is copied into this
// one. An empty number means there is none, and the form stays as it is.
void TfrmContractorProject::LoadMemorizedOnOpen()
{
    const QString number = TakeMemorizedNumber(this, FDatabase);
    if (number.isEmpty())
        return;
    RunGuarded([&] { FModule->CopyFromMemorized({number}); });
    ShowHeader();
}

// What was asked for is noted before the card opens, and AccountCreated uses it when the answer
// comes. The kind must be 0 to 3: the clamp protects only the account type here, while the same
// number later picks the column.
void TfrmContractorProject::NewAccount(int kind)
{
    FPendingAccount = kind;
    FAccountReply.clear();
    TParamData params;
    params.Int1 = NewAccountTypes[std::clamp(kind, 0, 3)];
    params.CallerHandle = Handle();
    params.CallerMessage = int32_t(WM_ACCOUNT_CREATED);
    // The card writes the new account number into this member, so the buffer has to outlive the
    // call; a local variable would be gone by the time the clerk saves.
    params.ResultBuffer = &FAccountReply;
    RunGuarded([&] { OpenPage(QStringLiteral("TShowPage_ChartOfAccount"), QStringLiteral(" "), params); });
}

void TfrmContractorProject::NewCustomer()
{
    // The right is tested inside RunGuarded, before the page is asked for, so a clerk without it
    // gets the refusal and no card opens.
    RunGuarded([this] {
        const TUserPrivilage* rights = GetUserPrivilage();
        CheckMenuAccessRight(rights && rights->CUSTOMERC);
        TParamData params;
        params.CallerHandle = Handle();
        params.CallerMessage = int32_t(WM_CUSTOMER_CREATED);
        OpenPage(QStringLiteral("TShowPage_Customer"), QString(), params);
    });
}

// Target 1 puts the new item into the job's materials, 2 into the material budget, 3 into ITEMNO
// and a higher one into ITEMVENDOR.
void TfrmContractorProject::NewItem(int target)
{
    FPendingItem = target;
    // The RAB line is remembered for the job's materials, because the clerk can move to another
    // line while the item card is open.
    FPendingItemLine = target == 1 ? CurrentLine() : -1;
    FItemReply.clear();
    TParamData params;
    params.Int2 = 1;
    params.CallerHandle = Handle();
    params.CallerMessage = int32_t(target <= 2 ? WM_SEARCH_ITEM_CREATED : WM_ITEM_CREATED);
    params.ResultBuffer = &FItemReply;
    RunGuarded([&] { OpenPage(QStringLiteral("TShowPage_Item"), QStringLiteral(" "), params); });
}

void TfrmContractorProject::AccountCreated()
{
    const QString account = FAccountReply.trimmed();
    // The request is taken and reset in one step, so a second message without a new request does
    // nothing. The reply is copied before it is cleared.
    const int kind = std::exchange(FPendingAccount, -1);
    FAccountReply.clear();
    if (account.isEmpty() || kind < 0)
        return;
    ApplyShowingHeader([&] {
        FModule->EnsureProjectEdit();
        FModule->DataSet()->FieldByName(QString::fromLatin1(AccountColumns[kind]))->SetAsString(account);
    });
}

void TfrmContractorProject::ItemCreated()
{
    const QString item = FItemReply.trimmed();
    // Target and line are reset even when the reply is empty, so a card left without an item does
    // not leave a request behind for a later message.
    const int target = std::exchange(FPendingItem, 0);
    const int line = std::exchange(FPendingItemLine, -1);
    FItemReply.clear();
    if (item.isEmpty() || target == 0)
        return;
    if (target >= 3) {
        ApplyShowingHeader([&] {
            FModule->EnsureProjectEdit();
            FModule->DataSet()->FieldByName(QLatin1String(target == 3 ? "ITEMNO" : "ITEMVENDOR"))->SetAsString(item);
        });
        return;
    }
    TProjectRab& rab = FModule->Rab();
    int row = -1;
    RunGuarded([&] {
        if (target == 1) {
            // The remembered line may have been deleted while the card was open, so its index is
            // tested against the present list. If it is gone, row stays -1 and the cursor is not
            // moved.
            if (line >= 0 && line < int(rab.Lines().size()))
                row = rab.AddMaterial(line, item);
        } else {
            row = rab.AddBudgetMaterial(item);
        }
    });
    ShowLines();
    if (target == 2)
        ShowBudget();
    QTableWidget* grid = target == 1 ? dbgItem : dbgBudgetItem;
    if (row >= 0) {
        grid->setFocus();
        grid->setCurrentCell(row, DcDescription);
    }
}

// ------------------------------------------------------------------ commands

bool TfrmContractorProject::Save()
{
    // The saving step and the question whether the project is being edited are handed over as
    // functions, to be called when SaveEntryWith needs them. If nothing was saved, the lines are
    // shown again as the RAB now holds them.
    const bool saved = SaveEntryWith([this] { FModule->SaveData(true); }, [this] { return FModule->Editing(); });
    if (!saved)
        ShowLines();
    return saved;
}

// Cancelling is tried only while the project is being edited, since there is nothing to drop
// otherwise. The widgets are not filled again here.
void TfrmContractorProject::DropChanges()
{
    if (FModule->Editing())
        FModule->DataSet()->Cancel();
}

// A browsed project has nothing to lose, and a stored one being edited always asks. A new one is
// in editing from the start, so its own content decides: texts, customer, master project, RAB
// lines and terms.
bool TfrmContractorProject::HasUnsavedWork()
{
    if (!FModule->Editing())
        return false;
    if (!FModule->IsNew())
        return true;
    // a new project asks only when the clerk entered something of its own (the number and dates
    // it was given do not count)
    for (QLineEdit* e : {edtProjectName, editProjectType, edtState, edtLocation, edtManager, edtContractNo, edtSPKNo})
        if (!e->text().trimmed().isEmpty())
            return true;
    TIBDataSet* ds = FModule->DataSet();
    return !edtDescription->toPlainText().trimmed().isEmpty() || !ds->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->IsNull() ||
           !ds->FieldByName(QStringLiteral("SUBPROJECTID"))->IsNull() || FModule->Rab().Modified() || !FModule->Terms().isEmpty();
}

void TfrmContractorProject::PreviewReport(int index)
{
    // a value the open cell refused stops here: nothing is saved and nothing is printed
    if (!CommitOpenEditor())
        return;
    RunGuarded([&] {
        const TUserPrivilage* rights = GetUserPrivilage();
        // Because the preview saves the project, one of the two project rights is needed before
        // anything is taken from the boxes.
        if (!(rights && (rights->PROJC || rights->PROJE)))
            throw Exception(strMsg.Text());
        TakeHeader();
        // The order matters: the boxes are taken first so that the save includes them, and the
        // report is opened last so that it finds the stored project. An exception at one step
        // keeps the later ones from running.
        FModule->SaveAndReload(true);
        ShowHeader();
        const QString report = QString::fromLatin1(PreviewReports[std::clamp(index, 0, 8)]);
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry || !ReportClassRegistry().FindReportClass(report))
            throw Exception(Format(RabText::REPORT_MISSING.Text(), {report}));
        // The parameters are shared by the pages opened through the registry, so values from an
        // earlier call are cleared before this report's own are set.
        registry->ClearParams();
        registry->SetIDText(FModule->ProjectNo());
        registry->Params().CallerHandle = Handle();
        registry->ShowPage(report);
    });
}

// The entry numbers follow the actions of popControl and the list of pages. The project is saved
// first, then the conditions for the entry are tested, and the page opens only when none of them
// throws.
void TfrmContractorProject::ProjectControl(int entry)
{
    SaveReloadedThen([&] {
        TdmContractorProject& m = *FModule;
        TIBDataSet* ds = m.DataSet();
        const QString subject = ProjectText::PROJECT_WORD.Text() + QLatin1Char(' ') + m.ProjectNo();
        // Entry 4 opens even while another clerk holds the project; the others stop there.
        if (entry != 4)
            CheckUnlocked();
        // Entries 0, 1 and 3 need a project that is neither suspended nor finished, and 0 and 1
        // need a PDPACCOUNT too. Entry 3 does without that account, while 2 and 5 skip all three
        // tests.
        if (entry == 0 || entry == 1 || entry == 3) {
            if (ds->FieldByName(QStringLiteral("SUSPENDED"))->AsInteger() == 1)
                throw Exception(Format(ProjectText::HAS_BEEN_SUSPENDED.Text(), {subject}));
            if (ds->FieldByName(QStringLiteral("FINISHED"))->AsInteger() == 1)
                throw Exception(Format(ProjectText::CANNOT_BE_USED.Text(), {subject}));
            if (entry != 3 && ds->FieldByName(QStringLiteral("PDPACCOUNT"))->AsString().trimmed().isEmpty())
                throw Exception(Format(RabText::DEFAULT_NOT_DEFINED.Text(),
                                       {RabText::PDP_ACCOUNT.Text(), ProjectText::PROJECT_NO.Text() + QLatin1Char(' ') + m.ProjectNo()}));
        }
        // A project can have one ending, so entry 5 stops when PROJECTENDING already holds this
        // project.
        if (entry == 5 &&
            ReadCompany(FDatabase, [&](TIBSQL& q) {
                return SelectExists(q, QStringLiteral("select PROJECTID from PROJECTENDING where PROJECTID = ?"), {m.CurrentKey()});
            }))
            throw Exception(Format(RabText::ALREADY_EXIST.Text(), {RabText::PROJECT_ENDING.Text()}));
        const QString page = QString::fromLatin1(ControlPages[std::clamp(entry, 0, 5)]);
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry || registry->IndexOf(page) < 0)
            throw Exception(Format(RabText::PAGE_MISSING.Text(), {popControl->actions().at(entry)->text()}));
        registry->ClearParams();
        registry->Params().CallerHandle = Handle();
        // The pages expect the project in different places: entry 4 reads its key as the ID text,
        // entry 3 takes the customer and the project as two numbers, and the others take the key
        // as their first number.
        if (entry == 4)
            registry->SetIDText(QString::number(m.CurrentKey()));
        else if (entry == 3) {
            // a new sales invoice for the owner, on this project (the invoice page's fifth number)
            registry->Params().Int1 = ds->FieldByName(QStringLiteral("LINKEDCUSTOMER"))->AsInteger();
            registry->Params().Int5 = m.CurrentKey();
        } else
            registry->Params().Int1 = m.CurrentKey();
        registry->ShowPage(page);
    });
}

// This may be called only when nothing is unsaved, because the cancel and the rollback would throw
// open changes away.
void TfrmContractorProject::CheckUnlocked()
{
    // another clerk holding the project stops here; the row lock taken to find out is let go at
    // once (the project was just saved, so the rollback throws nothing away)
    TdmContractorProject& m = *FModule;
    // Starting to edit takes the row lock, and a project held elsewhere throws here, before the
    // steps below. Otherwise the edit is cancelled, the transaction rolled back but kept open, and
    // the project read again.
    m.EnsureProjectEdit();
    m.DataSet()->Cancel();
    m.WorkTransaction()->RollbackRetaining();
    m.OpenProject(m.CurrentKey());
}

void TfrmContractorProject::ExportPlan()
{
    CommitOpenEditor();
    // The file is chosen before the save, so a cancelled choice leaves the project unsaved as it
    // was. Without a chooser nothing happens.
    const QString file = ChoosePlanFile ? ChoosePlanFile(true) : QString();
    if (file.isEmpty())
        return;
    // the project is saved first: the plan is the RAB as stored
    SaveReloadedThen([&] { ProjectPlanExchange::WritePlanFile(file, ProjectPlanExchange::ExportPlan(*FModule)); });
}

void TfrmContractorProject::ImportPlan()
{
    CommitOpenEditor();
    const QString file = ChoosePlanFile ? ChoosePlanFile(false) : QString();
    if (file.isEmpty())
        return;
    // The file is read completely before the import starts, so one that cannot be read leaves the
    // project untouched. The header is shown again in either case.
    RunGuarded([&] { ProjectPlanExchange::ImportPlan(*FModule, ProjectPlanExchange::ReadPlanFile(file)); });
    ShowHeader();
}

void TfrmContractorProject::GetFromMemorize()
{
    CommitOpenEditor();
    QStringList chosen;
    // Several memorized projects can be chosen at once, and the list is passed on whole. An empty
    // list, from a cancelled choice or a missing chooser, changes nothing.
    RunGuarded([&] { chosen = ChooseMemorized ? ChooseMemorized() : QStringList(); });
    if (chosen.isEmpty())
        return;
    RunGuarded([&] { FModule->CopyFromMemorized(chosen); });
    ShowHeader();
}

// The key is given as a function and so is read when SaveMemorizeOf asks for it, not when this
// method starts. The lock test is passed in the same way.
void TfrmContractorProject::SaveMemorize()
{
    // a project another clerk holds is not memorized
    SaveMemorizeOf(*FModule, FDatabase, MemorizedProjectType, [this] { return FModule->CurrentKey(); }, [this] { CheckUnlocked(); });
}

// The chosen analysis goes into the current job, and addToJob is handed on to the RAB, which
// decides what it means there. On a header the clerk gets a message with addToJob set; without it
// nothing happens.
void TfrmContractorProject::TakePriceAnalysis(bool addToJob)
{
    CommitOpenEditor();
    const int row = CurrentLine();
    if (row < 0)
        return;
    // an analysis is taken into a job, never into a header
    if (FModule->Rab().Line(row).IsHeader()) {
        if (addToJob)
            RunGuarded([] { throw Exception(Format(ProjectText::MUST_BE.Text(), {RabText::TYPE.Text(), RabText::JOB.Text()})); });
        return;
    }
    int analysis = 0;
    RunGuarded([&] { analysis = ChooseAnalysis ? ChooseAnalysis() : 0; });
    if (analysis <= 0)
        return;
    // RabCommand reads the current line again after the search has closed, and the cursor returns
    // to that line.
    RabCommand([this, analysis, addToJob](int r) {
        FModule->Rab().TakePriceAnalysis(r, analysis, addToJob);
        return r;
    });
}
