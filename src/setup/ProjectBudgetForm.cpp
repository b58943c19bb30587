/*
 * Shows and edits a budget through TdmProjectBudget, with a year box, a month list, a grid for
 * each account group and the totals. FormCreate wires the module's events and builds the grids
 * before it opens the data, because opening already fires those events. The module then reports
 * figures and the month range, and the form answers by renewing its labels, list and columns.
 * FSettingYear marks changes of the year box made by code, so that they are not handled as user
 * input. On closing, the chosen months and year go back to the caller as one short text, which
 * FormCreate can read.
 */
#include "setup/ProjectBudgetForm.h"

#include "core/ProjectResourceString.h"
#include "data/DataSource.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/SetupText.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvComboCheckBox.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"
#include "widgets/CheckListBox.h"

#include <QtCore/QLocale>
#include <QtGui/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

namespace ProjectBudgetFormText {
constinit TResString YEAR{"PROJECTBUDGET_YEAR", "&Year"};
constinit TResString MONTH{"PROJECTBUDGET_MONTH", "&Month"};
constinit TResString FROM{"PROJECTBUDGET_FROM", "from"};
constinit TResString REVENUE_TAB{"PROJECTBUDGET_REVENUE_TAB", "&Revenue && Other Income"};
constinit TResString EXPENSE_TAB{"PROJECTBUDGET_EXPENSE_TAB", "&Expense && Other Expense"};
constinit TResString COST_TAB{"PROJECTBUDGET_COST_TAB", "           C&ost           "};
constinit TResString TOTAL_REVENUE{"PROJECTBUDGET_TOTAL_REVENUE", "Total Revenue"};
constinit TResString TOTAL_COST{"PROJECTBUDGET_TOTAL_COST", "Total Cost"};
constinit TResString TOTAL_EXPENSE{"PROJECTBUDGET_TOTAL_EXPENSE", "Total Expense"};
constinit TResString PROFIT_LOSS{"PROJECTBUDGET_PROFIT_LOSS", "Profit/Loss"};
constinit TResString START_DATE{"PROJECTBUDGET_START_DATE", "Start Date"};
constinit TResString FINISHED_DATE{"PROJECTBUDGET_FINISHED_DATE", "Finished Date"};

// The message tables translate these texts.
const TResStringGroup ProjectBudgetFormTexts{&YEAR, &MONTH, &FROM, &REVENUE_TAB, &EXPENSE_TAB, &COST_TAB, &TOTAL_REVENUE, &TOTAL_COST,
    &TOTAL_EXPENSE, &PROFIT_LOSS, &START_DATE, &FINISHED_DATE};
} // namespace ProjectBudgetFormText

namespace {
const QString BudgetAmountFormat = QStringLiteral("#,##0.##;(#,##0.##)");
const char* const BudgetMonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                    "July",    "August",   "September", "October", "November", "December"};
// Positions in the month list: the first two items are commands and not months, and the item after
// them stands for the first month of the range, which need not be January.
constexpr int BudgetAllItem = 0;
constexpr int BudgetNoneItem = 1;
// The list's first month item.
constexpr int BudgetFirstMonthItem = 2;

QString BudgetAmount(Currency c)
{
    return FormatCurrUnits(BudgetAmountFormat, c.Raw(), FormatSettings());
}
} // namespace

// Only builds the controls and keeps the arguments. The module, the grids and the data come in
// FormCreate, so the body must not use FModule yet. A kind of 1 is a project, every other value a
// department.
TfrmProjectBudget::TfrmProjectBudget(QWidget* owner, TIBDatabase* database, int recordID, int userID, HWND callerWindow,
                                     int callerMessage, int kind, void* resultBuffer, const QString& stateText)
    : TAnchestorForm(owner), FDatabase(database), FRecordID(recordID), FUserID(userID), FCallerWindow(callerWindow),
      FCallerMessage(callerMessage), FIsProject(kind == 1), FResultBuffer(resultBuffer), FStateText(stateText)
{
    setObjectName(QStringLiteral("frmProjectBudget"));
    resize(760, 520);
    lblProject = new QLabel(QStringLiteral("Project"), this);
    lblProject->setObjectName(QStringLiteral("lblProject"));
    lblProject->setGeometry(10, 10, 60, 20);
    edtNumber = new QLineEdit(this);
    edtNumber->setObjectName(QStringLiteral("edtNumber"));
    edtNumber->setEnabled(false);
    edtNumber->setGeometry(74, 10, 120, 21);
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setGeometry(200, 10, 300, 20);
    lblStartDate = new QLabel(this);
    lblStartDate->setObjectName(QStringLiteral("lblStartDate"));
    lblStartDate->setGeometry(10, 36, 240, 20);
    lblFinishedDate = new QLabel(this);
    lblFinishedDate->setObjectName(QStringLiteral("lblFinishedDate"));
    lblFinishedDate->setGeometry(260, 36, 240, 20);
    auto* lblYear = new QLabel(ProjectBudgetFormText::YEAR.Text(), this);
    lblYear->setGeometry(10, 62, 40, 20);
    seYear = new QSpinBox(this);
    seYear->setObjectName(QStringLiteral("seYear"));
    // Set before valueChanged is connected below, as raising the box from its initial 0 to 1900
    // would otherwise call YearChanged while there is no module.
    seYear->setRange(1900, 9999);
    seYear->setGeometry(74, 62, 80, 21);
    lblYear->setBuddy(seYear);
    auto* lblMonth = new QLabel(ProjectBudgetFormText::MONTH.Text(), this);
    lblMonth->setGeometry(170, 62, 50, 20);
    cbMonth = new TNvComboCheckBox(this);
    cbMonth->setObjectName(QStringLiteral("cbMonth"));
    cbMonth->setGeometry(224, 62, 160, TNvComboCheckBox::FoldedHeight);
    lblMonth->setBuddy(cbMonth->Edit());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setGeometry(8, 92, 744, 290);

    const auto total = [this](const char* name, int x, int y) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setGeometry(x, y, 130, 20);
        return l;
    };
    const TResString* captions[4] = {&ProjectBudgetFormText::TOTAL_REVENUE, &ProjectBudgetFormText::TOTAL_COST,
                                     &ProjectBudgetFormText::TOTAL_EXPENSE, &ProjectBudgetFormText::PROFIT_LOSS};
    // The four rows are 22 apart, from 388 to 454, the same tops as the labels made below. A row
    // reads: amount of the selected months, the word "from", whole total.
    for (int i = 0; i < 4; ++i) {
        auto* caption = new QLabel(captions[i]->Text(), this);
        caption->setGeometry(10, 388 + 22 * i, 110, 20);
        auto* from = new QLabel(ProjectBudgetFormText::FROM.Text(), this);
        from->setGeometry(260, 388 + 22 * i, 30, 20);
    }
    lblTotRevenue = total("lblTotRevenue", 124, 388);
    lblTotalItem = total("lblTotalItem", 124, 410);
    lblTotalExpense = total("lblTotalExpense", 124, 432);
    lblProfitLoss = total("lblProfitLoss", 124, 454);
    lblRevenueByPeriod = total("lblRevenueByPeriod", 294, 388);
    lblItemByPeriod = total("lblItemByPeriod", 294, 410);
    lblExpenseByPeriod = total("lblExpenseByPeriod", 294, 432);
    lblProfitLossByPeriod = total("lblProfitLossByPeriod", 294, 454);

    const auto button = [this](const char* name, const QString& caption, int x, int w = 100) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 486, w, 25);
        b->setAutoDefault(false);
        return b;
    };
    btnPrint = button("btnPrint", QStringLiteral("&Print"), 8);
    btnClearBudget = button("btnClearBudget", QStringLiteral("Clear &Budget"), 114, 140);
    btnSaveClose = button("btnSaveClose", QStringLiteral("S&ave && Close"), 546);
    btnCancel = button("btnCancel", QStringLiteral("&Cancel"), 652);
    connect(btnPrint, &QPushButton::clicked, this, [this] { RunGuarded([this] { Print(); }); });
    connect(btnClearBudget, &QPushButton::clicked, this, [this] { RunGuarded([this] { ClearBudget(); }); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] { RunGuarded([this] { SaveAndClose(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    connect(seYear, &QSpinBox::valueChanged, this, [this](int year) {
        if (!FSettingYear)
            RunGuarded([this, year] { YearChanged(year); });
    });
    // Ticking only changes the boxes. The module hears of the selection when the list is left, so
    // picking several months costs one recalculation.
    cbMonth->CheckList()->OnClickCheck = [this](QObject*, int index) { MonthClicked(index); };
    cbMonth->CheckList()->OnExit = [this](QObject*) { RunGuarded([this] { ApplySelection(); }); };
}

TfrmProjectBudget::~TfrmProjectBudget()
{
    // The grids go before the sources they show, the sources before the module's datasets.
    delete DBGridRevenue;
    delete DBGridItem;
    delete DBGridExpense;
}

// Creates one grid and its source and returns the grid, to be placed on a tab. Other methods rely
// on the column order: 0 and 1 are the account number and name, and month m sits at m + 1, so
// January is column 2 and December 13. Another column put before the months would shift what
// ShowMonthColumns and GridKey address.
TNvDBGrid* TfrmProjectBudget::MakeGrid(const char* name, TIBDataSet& data, std::unique_ptr<TDataSource>& source,
                                       bool indicator)
{
    auto* grid = new TNvDBGrid;
    grid->setObjectName(QString::fromLatin1(name));
    source = std::make_unique<TDataSource>(&data);
    TDBGridOptions options = grid->Options();
    if (!indicator)
        options &= ~TDBGridOptions(dgIndicator);
    grid->SetOptions(options);
    grid->SetDataSource(source.get());
    grid->Columns().Clear();
    TColumn* account = grid->Columns().Add();
    account->SetFieldName(QStringLiteral("GLACCOUNT"));
    account->Title().SetCaption(QStringLiteral("GL Account"));
    account->SetReadOnly(true);
    TColumn* accountName = grid->Columns().Add();
    accountName->SetFieldName(QStringLiteral("ACCOUNTNAME"));
    accountName->Title().SetCaption(QStringLiteral("Account Name"));
    accountName->SetReadOnly(true);
    for (int m = 1; m <= 12; ++m) {
        TColumn* c = grid->Columns().Add();
        c->SetFieldName(QStringLiteral("PERIOD%1").arg(m));
        c->Title().SetCaption(QString::fromLatin1(BudgetMonthNames[m - 1]));
    }
    auto* menu = new QMenu(grid);
    QAction* clear = menu->addAction(QStringLiteral("Clear This Record"));
    clear->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // The action is added to the grid as well as to the menu, and this context makes Ctrl+R work
    // while the grid or its cell editor has the focus.
    clear->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grid->addAction(clear);
    connect(clear, &QAction::triggered, this, [this, grid] { RunGuarded([this, grid] { ClearThisRecord(grid); }); });
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QWidget::customContextMenuRequested, this,
            [grid, menu](const QPoint& p) { menu->popup(grid->mapToGlobal(p)); });
    grid->OnKeyDown = [this, grid](TDBGrid*, int& key, TShiftState) { GridKey(grid, key); };
    grid->installEventFilter(this);
    return grid;
}

void TfrmProjectBudget::FormCreate(QObject* sender)
{
    // The null transaction makes the module work in one of its own, which is committed on saving
    // and rolled back on closing.
    FModule = std::make_unique<TdmProjectBudget>(nullptr, FDatabase, FRecordID, FUserID, FIsProject, nullptr);
    TdmProjectBudget* dm = FModule.get();
    dm->OnSetProjectNo = [this](QObject*, const QString& text) { edtNumber->setText(text); };
    dm->OnSetFormCaption = [this](QObject*, const QString& text) {
        SetCaption(Format(FIsProject ? SetupText::BUDGET_PROJECT_CAPTION.Text() : SetupText::BUDGET_DEPT_CAPTION.Text(),
                          {text}));
    };
    dm->OnSetGLYear = [this](QObject*, int year) {
        // The box follows the module here, so the change must not be handled as a choice of the
        // user.
        FSettingYear = true;
        seYear->setValue(year);
        FSettingYear = false;
    };
    // The names cross here: the full total goes to the label named ByPeriod, on the right after
    // "from", and the amount of the selected months goes to the left label. With 300 selected out
    // of 1200, the row reads 300 from 1200.
    dm->OnSetBudgetItem = [this](QObject*, Currency c) { lblItemByPeriod->setText(BudgetAmount(c)); };
    dm->OnSetBudgetRevenue = [this](QObject*, Currency c) { lblRevenueByPeriod->setText(BudgetAmount(c)); };
    dm->OnSetBudgetExpense = [this](QObject*, Currency c) { lblExpenseByPeriod->setText(BudgetAmount(c)); };
    dm->OnSetProfitLoss = [this](QObject*, Currency c) { lblProfitLossByPeriod->setText(BudgetAmount(c)); };
    dm->OnSetBudgetItemByPeriod = [this](QObject*, Currency c) { lblTotalItem->setText(BudgetAmount(c)); };
    dm->OnSetBudgetRevenueByPeriod = [this](QObject*, Currency c) { lblTotRevenue->setText(BudgetAmount(c)); };
    dm->OnSetBudgetExpenseByPeriod = [this](QObject*, Currency c) { lblTotalExpense->setText(BudgetAmount(c)); };
    dm->OnSetProfitLossByPeriod = [this](QObject*, Currency c) { lblProfitLoss->setText(BudgetAmount(c)); };
    dm->OnSetMinMaxPeriod = [this](QObject*, int first, int last) { RebuildMonthList(first, last); };

    DBGridRevenue = MakeGrid("DBGridRevenue", dm->tblBudgetRevenue, FSourceRevenue, false);
    DBGridItem = MakeGrid("DBGridItem", dm->tblBudgetItem, FSourceItem, true);
    DBGridExpense = MakeGrid("DBGridExpense", dm->tblBudgetExpense, FSourceExpense, true);
    PageControl1->addTab(DBGridRevenue, ProjectBudgetFormText::REVENUE_TAB.Text());
    const QString pad(11, QLatin1Char(' '));
    QString cost = ProjectResourceString::STR_COST.Text();
    if (cost.size() > 1)
        cost.insert(1, QLatin1Char('&'));
    PageControl1->addTab(DBGridItem, FIsProject ? ProjectBudgetFormText::COST_TAB.Text() : pad + cost + pad);
    PageControl1->addTab(DBGridExpense, ProjectBudgetFormText::EXPENSE_TAB.Text());

    if (!FIsProject)
        lblProject->setText(QStringLiteral("Dept."));
    lblStartDate->setVisible(FIsProject);
    lblFinishedDate->setVisible(FIsProject);

    // The state text holds a letter for each selected month, then a semicolon and the year:
    // "ACL;2025" means January, March and December of 2025. Without a semicolon AttachDatabase
    // opens the budgets itself, for the whole month range. With one it opens only the header, so
    // that the grids are opened once, after the year and months are restored.
    const qsizetype separator = FStateText.indexOf(QLatin1Char(';'));
    dm->AttachDatabase(separator < 0);
    if (separator >= 0) {
        bool ok = false;
        const int year = FStateText.mid(separator + 1).trimmed().toInt(&ok);
        if (ok && year > 1900) {
            // This has to follow AttachDatabase, because the first opening of the header sets a
            // year of its own.
            dm->SetGLYear(year);
            FSettingYear = true;
            seYear->setValue(year);
            FSettingYear = false;
        }
        dm->Months().clear();
        for (const QChar letter : FStateText.left(separator)) {
            // The letter A has the code 65 and gives 1, L gives 12; characters outside A to L are
            // passed over.
            const int month = letter.unicode() - 64;
            if (month >= 1 && month <= 12)
                dm->Months() << QString::number(month);
        }
        // False keeps the restored months, which true would replace by the whole range. Months
        // outside the range still drop out, as RebuildMonthList lists only those from first to
        // last.
        dm->OpenBudgets(dm->DataID(), false);
    }
    TIBDataSet& header = dm->tblProject;
    // Without a header record the name and date labels stay empty.
    if (header.Active() && !header.IsEmpty()) {
        lblName->setText(header.FieldByName(QStringLiteral("NAME"))->AsString());
        lblStartDate->setText(ProjectBudgetFormText::START_DATE.Text() + QLatin1Char(' ') +
                              header.FieldByName(QStringLiteral("START_DATE"))->AsString());
        lblFinishedDate->setText(ProjectBudgetFormText::FINISHED_DATE.Text() + QLatin1Char(' ') +
                                 header.FieldByName(QStringLiteral("FINSHED_DATE"))->AsString());
    }
    PageControl1->setCurrentWidget(DBGridItem);
    TAnchestorForm::FormCreate(sender);
}

// Called through OnSetMinMaxPeriod after each refresh of the periods. The list holds only the
// months of the range: for 4 to 12, item 2 is April and item 10 December. The ticks come from the
// module's selection, which must be settled before this runs.
void TfrmProjectBudget::RebuildMonthList(int first, int last)
{
    TRxCheckListBox* list = cbMonth->CheckList();
    list->clear();
    list->AddItem(QStringLiteral("All"));
    list->AddItem(QStringLiteral("None"));
    bool all = true;
    for (int m = first; m <= last; ++m) {
        const bool checked = FModule->Months().contains(QString::number(m));
        list->AddItem(FormatSettings().LongMonthNames[size_t(m - 1)], checked);
        all = all && checked;
    }
    list->SetChecked(BudgetAllItem, all && last >= first);
    // ApplySelection turns item positions into months by means of FFirst, so it is set before the
    // call.
    FFirst = first;
    FLast = last;
    ApplySelection();
}

// Keeps the two command items in step with the months. Ticking All or None sets or clears all
// month boxes and unticks the other command; unticking either one changes nothing else. A month
// only unticks the command it contradicts, and ticking the last missing month does not tick All.
void TfrmProjectBudget::MonthClicked(int index)
{
    TRxCheckListBox* list = cbMonth->CheckList();
    const bool checked = list->Checked(index);
    if (index == BudgetAllItem && checked) {
        list->SetChecked(BudgetNoneItem, false);
        for (int i = BudgetFirstMonthItem; i < list->Count(); ++i)
            list->SetChecked(i, true);
    } else if (index == BudgetNoneItem && checked) {
        list->SetChecked(BudgetAllItem, false);
        for (int i = BudgetFirstMonthItem; i < list->Count(); ++i)
            list->SetChecked(i, false);
    } else if (index >= BudgetFirstMonthItem) {
        if (checked)
            list->SetChecked(BudgetNoneItem, false);
        else
            list->SetChecked(BudgetAllItem, false);
    }
}

void TfrmProjectBudget::ApplySelection()
{
    TRxCheckListBox* list = cbMonth->CheckList();
    QStringList months;
    // With a range that starts in April, FFirst is 4 and item 5 gives 4 + 5 - 2 = 7, which is
    // July.
    for (int i = BudgetFirstMonthItem; i < list->Count(); ++i)
        if (list->Checked(i))
            months << QString::number(FFirst + i - BudgetFirstMonthItem);
    // The module's list is replaced before the columns and sums are renewed, because both read it.
    // An empty selection hides all month columns and makes the selected amounts zero.
    FModule->Months() = months;
    QStringList names;
    for (const QString& m : months)
        if (const int month = m.toInt(); month >= 1 && month <= 12)
            names << FormatSettings().ShortMonthNames[size_t(month - 1)];
    cbMonth->Edit()->setText(names.join(QStringLiteral(", ")));
    ShowMonthColumns();
    cbMonth->Fold();
    FModule->RecalculateSelected();
}

void TfrmProjectBudget::ShowMonthColumns()
{
    for (TNvDBGrid* grid : {DBGridRevenue, DBGridItem, DBGridExpense}) {
        if (!grid)
            continue;
        for (int m = 1; m <= 12; ++m)
            grid->Columns().Items(m + 1)->SetVisible(FModule->Months().contains(QString::number(m)));
    }
}

void TfrmProjectBudget::YearChanged(int year)
{
    if (year <= 1900 || year == FModule->GLYear())
        return;
    // A project's year must lie between its start and finish years. With a start in 2023, stepping
    // down to 2022 puts the box back on 2023, the message names 2022, and the throw leaves the
    // module's year and grids as they were.
    if (FIsProject) {
        TIBDataSet& header = FModule->tblProject;
        TField* start = header.FieldByName(QStringLiteral("START_DATE"));
        TField* finish = header.FieldByName(QStringLiteral("FINSHED_DATE"));
        int y, m, d;
        if (!start->IsNull()) {
            DecodeDate(start->AsDateTime(), y, m, d);
            if (year < y) {
                FSettingYear = true;
                seYear->setValue(year + 1);
                FSettingYear = false;
                seYear->setFocus();
                throw Exception(Format(SetupText::BUDGET_YEAR_GREATER.Text(), {y - 1}));
            }
        }
        if (!finish->IsNull()) {
            DecodeDate(finish->AsDateTime(), y, m, d);
            if (year > y) {
                FSettingYear = true;
                seYear->setValue(year - 1);
                FSettingYear = false;
                seYear->setFocus();
                throw Exception(Format(SetupText::BUDGET_YEAR_LESS.Text(), {y + 1}));
            }
        }
    }
    FModule->ChangeYear(year);
}

// Makes Enter walk through the visible cells of a row, then through the rows, then from one group
// to the next, and end on the save button.
void TfrmProjectBudget::GridKey(TNvDBGrid* grid, int& key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return;
    key = 0;
    TDataSet* data = grid->DataSource()->DataSet();
    // What is typed in the cell is the month's amount before the caret moves on.
    if (grid->EditorMode()) {
        grid->UpdateData();
        grid->HideEditor();
    }
    int next = grid->SelectedIndex() + 1;
    while (next < grid->Columns().Count() && !grid->Columns().Items(next)->Visible())
        ++next;
    if (next < grid->Columns().Count()) {
        grid->SetSelectedIndex(next);
        return;
    }
    // Past the last column the row is posted before the move. If the post is refused, its
    // exception leaves here and the row stays current.
    if (data->State() == TDataSetState::dsEdit)
        data->Post();
    data->Next();
    if (!data->Eof()) {
        // The search starts after the two account columns. With no month visible it runs to 14,
        // and std::min brings it back to the last column, 13.
        int first = 2;
        while (first < grid->Columns().Count() && !grid->Columns().Items(first)->Visible())
            ++first;
        grid->SetSelectedIndex(std::min(first, grid->Columns().Count() - 1));
        return;
    }
    // The end of one group leads to the next.
    LeaveGrid(grid);
    if (grid == DBGridRevenue) {
        PageControl1->setCurrentWidget(DBGridItem);
        DBGridItem->setFocus();
    } else if (grid == DBGridItem) {
        PageControl1->setCurrentWidget(DBGridExpense);
        DBGridExpense->setFocus();
    } else {
        btnSaveClose->setFocus();
    }
}

void TfrmProjectBudget::LeaveGrid(TNvDBGrid* grid)
{
    TDataSet* data = grid->DataSource()->DataSet();
    if (data && data->Active()) {
        // The row is posted before First moves away from it; a refused post therefore leaves the
        // grid on that row.
        if (data->State() == TDataSetState::dsEdit)
            data->Post();
        data->First();
    }
    grid->SetSelectedIndex(0);
}

bool TfrmProjectBudget::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a grid (not for its own cell editor, nor for another window) puts it back on its
    // first row and first column.
    if (event->type() == QEvent::FocusOut) {
        auto* grid = qobject_cast<TNvDBGrid*>(watched);
        // Qt has already set the new focus widget when FocusOut arrives. It is null when the whole
        // application loses the focus, and the grid then stays where it is.
        const QWidget* now = QApplication::focusWidget();
        if (grid && (grid == DBGridRevenue || grid == DBGridItem || grid == DBGridExpense) && now && now != grid &&
            !grid->isAncestorOf(now) && now->window() == window()) {
            RunGuarded([this, grid] { LeaveGrid(grid); });
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void TfrmProjectBudget::ClearThisRecord(TNvDBGrid* grid)
{
    // The cast holds because MakeGrid accepts only a TIBDataSet for the source. An empty list has
    // no row to clear, so nothing is edited then.
    TIBDataSet* data = static_cast<TIBDataSet*>(grid->DataSource()->DataSet());
    if (data->IsEmpty() || data->FieldByName(QStringLiteral("GLACCOUNT"))->AsString().isEmpty())
        return;
    FModule->ClearRecord(*data);
}

void TfrmProjectBudget::ClearBudget()
{
    // ClearBudget changes the table directly, past the grids' edit events. EditHeader therefore
    // comes first: it refuses a parent record and marks the change, without which SaveBudget would
    // return without committing.
    FModule->EditHeader();
    FModule->ClearBudget();
}

void TfrmProjectBudget::SaveAndClose()
{
    // A refused save throws past close, so the window stays open. After a completed save the
    // header is out of edit mode, and closing asks nothing.
    FModule->SaveBudget();
    close();
}

void TfrmProjectBudget::Print()
{
    // Saved first, so that the report can include what was just typed.
    FModule->SaveBudget();
    if (!FIsProject) {
        // The department's budget detail, both report dates now, or the user's own memorized
        // version of that report when there is one.
        TShowPage_Report page(QStringLiteral("TNvxReportDeptBudgetDet"));
        page.AddFilterValue(QStringLiteral("DEPARTMENT.DEPTNO"), QStringLiteral("="), edtNumber->text());
        page.SetParamDate1(Now());
        page.SetParamDate2(Now());
        page.SetPlainLayout(false);
        page.SetUseMemorized(true);
        page.Preview();
        return;
    }
    auto& services = ActivityFormServices();
    if (!services.PreviewReportPage)
        throw Exception(QStringLiteral("The budget report is not available: the report services are not installed."));
    QString number = edtNumber->text();
    // Doubling the quotes keeps a number that contains one intact: P'1 is sent as 'P''1'.
    number.replace(QLatin1Char('\''), QStringLiteral("''"));
    // The number is one quoted literal, which the report binds as a parameter; both report dates
    // are now.
    const QString now = DateToDMYText(Now());
    services.PreviewReportPage(QStringLiteral("TNvxReportProjectBudgetDetail"),
                               {QStringLiteral("PROJECT.PROJECTNO#=#") + QLatin1Char('\'') + number + QLatin1Char('\''),
                                QStringLiteral("PARAMDATE1#=#") + now, QStringLiteral("PARAMDATE2#=#") + now});
}

// The counterpart of the parsing in FormCreate: month 1 gives A and month 12 gives L. The longest
// text has 12 letters, a semicolon and 4 digits, exactly the 17 characters kept.
QString TfrmProjectBudget::StateText() const
{
    QString text;
    for (const QString& m : FModule->Months())
        text += QChar(m.toInt() + 64);
    const QString state = text + QLatin1Char(';') + QString::number(seYear->value());
    return state.left(17);
}

void TfrmProjectBudget::FormCloseQuery(QObject* sender, bool& canClose)
{
    // The base class may already have refused. Modified goes by the header's edit mode, which a
    // grid edit sets, so an untouched budget closes without a question.
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || !FModule || !FModule->Modified())
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(), TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    case mrYes:
        // The window closes only if the save goes through.
        canClose = RunGuarded([this] { FModule->SaveBudget(); });
        break;
    case mrNo:
        RunGuarded([this] { FModule->Rollback(); });
        break;
    default:
        canClose = false;
        break;
    }
}

void TfrmProjectBudget::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    // The state goes back to the caller now: the window is freed right after.
    if (!FStateWritten && FModule && FCallerWindow && FCallerMessage && FResultBuffer) {
        *static_cast<QString*>(FResultBuffer) = StateText();
        // The text is in the caller's QString before the message is posted, as the caller may read
        // it once the message arrives. The flag keeps a second close from sending it again.
        FStateWritten = true;
        PostMessage(FCallerWindow, unsigned(FCallerMessage), 0, 0);
    }
    // Ends the module's transaction however the window was closed. After a save only the newly
    // started one is open, so the saved amounts are not affected.
    if (FModule)
        RunGuarded([this] { FModule->Rollback(); });
    TAnchestorForm::FormClose(sender, action);
}

void TfrmProjectBudget::FormDestroy(QObject* sender)
{
    TAnchestorForm::FormDestroy(sender);
}
