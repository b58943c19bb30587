/*
 * Shows account balances by year, with the account columns in one grid and the opening and twelve
 * period amounts in a second grid beside it. Both grids read the same dataset through FSource, so
 * they share one current row, and their scroll bars drive each other. ApplyFilter rebuilds the
 * five-line SQL statement from the filter panel, opens it in FTransBL and then updates the visible
 * columns, the earning line and the caption. Reopen reads the same statement again in a new
 * transaction and returns to the kept row. FormCreate must run first: it loads the data, builds
 * the columns and sets the bookmark keys.
 */
#include "ledger/GLBalancesForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "ledger/GLAccountDM.h"
#include "reports/framework/ReportConst.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"
#include "ui/NvDBGrid.h"
#include "ui/NvPrinter.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "vcl/Controls.h"
#include "vcl/DBGrids.h"

#include <QtCore/QDate>
#include <algorithm>
#include <QtGui/QActionGroup>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace GLBalancesFormText {
constinit TResString YEAR{"GLBALANCES_YEAR", "Year"};
constinit TResString VIEW{"GLBALANCES_VIEW", "View"};
constinit TResString VIEW_BASE{"GLBALANCES_VIEW_BASE", "Base"};
constinit TResString VIEW_PRIME{"GLBALANCES_VIEW_PRIME", "Prime"};
// Format replaces %d with the year, so YEAR_EARNING for 2024 reads "Year 2024's Earning:".
constinit TResString CURRENT_EARNING{"GLBALANCES_CURRENT_EARNING", "Current Year's (%d) Earning:"};
constinit TResString YEAR_EARNING{"GLBALANCES_YEAR_EARNING", "Year %d's Earning:"};
constinit TResString OPENING_PRIME{"GLBALANCES_OPENING_PRIME", "Opening Balance-prime"};
constinit TResString PERIOD{"GLBALANCES_PERIOD", "Period %d"};
// The first period has a fixed text of its own; BuildColumns uses PERIOD_PRIME for periods 2 to
// 12.
constinit TResString PERIOD1_PRIME{"GLBALANCES_PERIOD1_PRIME", "Period 1- prime"};
constinit TResString PERIOD_PRIME{"GLBALANCES_PERIOD_PRIME", "Period %d-prime"};
constinit TResString FIND_CODE_HINT{"GLBALANCES_FIND_CODE_HINT", "<Account no.>"};
constinit TResString FIND_DESC_HINT{"GLBALANCES_FIND_DESC_HINT", "<Account name>"};

// The message tables translate these texts.
const TResStringGroup GLBalancesFormTexts{&YEAR, &VIEW, &VIEW_BASE, &VIEW_PRIME, &CURRENT_EARNING, &YEAR_EARNING,
    &OPENING_PRIME, &PERIOD, &PERIOD1_PRIME, &PERIOD_PRIME, &FIND_CODE_HINT, &FIND_DESC_HINT};
} // namespace GLBalancesFormText

namespace {

// The statement, one part per line: line 3 is the filter, line 4 the order the grid rewrites.
// Only the balance rows (kind A) are listed: the budgets live in the same table as rows of
// their own kind.
QStringList BalanceStatement(const QString& where)
{
    // The period columns are added by number, so i = 3 gives b.BaseAmount3 and b.PrimeAmount3. The
    // opening balances come from the GET_OBGLACTUAL procedure, not from the balance table.
    QString select = QStringLiteral("select a.GLAccount, a.AccountName, a.AccountType, b.GLYear, v.BaseAmountOpBal");
    for (int i = 1; i <= 12; ++i)
        select += QStringLiteral(", b.BaseAmount%1").arg(i);
    select += QStringLiteral(", v.PrimeAmountOpBal");
    for (int i = 1; i <= 12; ++i)
        select += QStringLiteral(", b.PrimeAmount%1").arg(i);
    // The list must keep exactly five entries. ApplyFilter carries entry 4 over from the statement
    // in use, and BuildColumns gives the grid the same index for its sorting. Splitting the join
    // text into two entries would shift the order clause and break both.
    return {select, QStringLiteral("From GLAccnt a"),
            QStringLiteral("Left Outer Join GLActual b ON b.GLAccount=a.GLAccount and b.ActualBudget = 'A' left outer join "
                           "GET_OBGLACTUAL(b.glaccount, b.glyear) v on v.glaccount=b.glaccount and b.glyear=v.glyear"),
            where, QStringLiteral("ORDER BY b.GLYEAR, a.GLACCOUNT")};
}

// An open window of that name: a child of the main window, or a window of its own.
QWidget* GLBalancesOpenWindow(const QString& name)
{
    if (QWidget* child = FindMDIChildByName(name))
        return child;
    // Only windows that are not hidden count here, so a closed window waiting to be destroyed is
    // not picked up.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0 && !w->isHidden())
            return w;
    return nullptr;
}

int CurrentYear()
{
    // Read from the clock at each call, so a form left open past the end of December resets to the
    // new year.
    return QDate::currentDate().year();
}

} // namespace

TfrmGLBalances::TfrmGLBalances(QWidget* owner)
    : TfrmList(owner), FDatabase(GetIBDatabase()), FTransBL(std::make_unique<TIBTransaction>()),
      FData(std::make_unique<TIBDataSet>()), FSource(std::make_unique<TDataSource>())
{
    // The chart of accounts finds this window by this name, and the reset button by the name
    // btnReset; renaming either breaks its Balances command.
    setObjectName(QStringLiteral("frmGLBalances"));
    SetCaption(ProjectResourceString::MENU_LIST_GENERALLEDGER_ACCOUNTBALANCE.Text());
    SetDefaultCloseAction(caFree);
    FTransBL->setObjectName(QStringLiteral("TransBL"));
    // With read_committed each new statement sees what others have committed by then. rec_version
    // reads the last committed version of a row even while someone else is changing it, and nowait
    // reports a lock conflict at once instead of waiting.
    FTransBL->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    FTransBL->SetDefaultDatabase(FDatabase);
    FData->SetDatabase(FDatabase);
    FData->SetTransaction(FTransBL.get());
    // Works as a single place for opening pages. The number travels as Int1 and the text as the
    // ID: History passes the account and -1, Budget an empty text and 0. The parameters are
    // cleared first so that nothing from an earlier page remains.
    OpenPage = [](const QString& page, const QString& text, int number) {
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        registry->ClearParams();
        registry->SetIDText(text);
        registry->Params().Int1 = number;
        registry->ShowPage(page);
    };
    // Other users' changes of the accounts and of the balance table mark the list stale.
    auto* events = new TIBEvents(this);
    // FormClose looks the object up by this name to end the registration, so both places must use
    // the same text.
    events->setObjectName(QStringLiteral("IBEvents1"));
    events->SetDatabase(FDatabase);
    events->SetEvents({QStringLiteral("GL_ACCOUNT"), QStringLiteral("GL_ACTUAL")});
    try {
        events->RegisterEvents();
    } catch (...) {
        // Without the notices the list is still read again by Refresh.
    }
    // No entry of its own: the list is read only.
    for (QToolButton* b : {btnNew, btnEdit, btnDelete})
        b->hide();
    for (QAction* a : {popNew, popEdit, popDelete})
        a->setVisible(false);
    // Both calls come before the columns are built: ApplyFilter needs the filter controls, and
    // BuildColumns ties two columns to the sort actions made in BuildMenus.
    BuildFilter();
    BuildMenus();
    // The amounts beside the account columns, one row each: both grids scroll together.
    // The list's grid keeps its place beside the filter panel, as the account columns of a pair
    // of grids whose amounts take the rest of the width.
    auto* grids = new QSplitter(Qt::Horizontal, Splitter);
    grids->setObjectName(QStringLiteral("GridSplitter"));
    grids->setChildrenCollapsible(false);
    Splitter->replaceWidget(Splitter->indexOf(DBGrid), grids);
    grids->addWidget(DBGrid);
    DBGrid->show();
    DBGridAmounts = new TNvDBGrid(grids);
    DBGridAmounts->setObjectName(QStringLiteral("DBGridAmounts"));
    grids->addWidget(DBGridAmounts);
    // The account columns grow to their whole width, the amounts take the rest.
    grids->setStretchFactor(0, 1);
    grids->setStretchFactor(1, 2);
    DBGrid->setMinimumWidth(200);
    DBGrid->setMaximumWidth(400);
    // The account columns are 90 + 180 + 50 = 320 wide, within the 370 asked for here. The
    // thirteen amounts of the Base view need 13 x 110 = 1430, so that grid scrolls sideways.
    grids->setSizes({370, 600});
    DBGrid->SetReadOnly(true);
    DBGridAmounts->SetReadOnly(true);
    DBGrid->SetOptions(DBGrid->Options() | dgRowSelect);
    DBGridAmounts->SetOptions(DBGridAmounts->Options() | dgRowSelect);
    // Each scroll bar sets the other one. This does not run in circles, because setValue emits
    // valueChanged only when the value really changes.
    connect(DBGrid->verticalScrollBar(), &QScrollBar::valueChanged, DBGridAmounts->verticalScrollBar(), &QScrollBar::setValue);
    connect(DBGridAmounts->verticalScrollBar(), &QScrollBar::valueChanged, DBGrid->verticalScrollBar(), &QScrollBar::setValue);
    DBGridAmounts->OnDblClick = [this](TDBGrid*) { RunGuarded([this] { popHistoryClick(); }); };
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    lblEarning = new QLabel(StatusBar1);
    lblEarning->setObjectName(QStringLiteral("lblEarning"));
    StatusBar1->addWidget(lblEarning, 1);
    if (auto* root = qobject_cast<QBoxLayout*>(layout()))
        root->addWidget(StatusBar1);
    // One data source serves both grids, so selecting a row in either moves the current record for
    // both.
    FSource->SetDataSet(FData.get());
    DBGrid->SetDataSource(FSource.get());
    DBGridAmounts->SetDataSource(FSource.get());
    SetFindColumns(QStringLiteral("GLACCOUNT"), QStringLiteral("ACCOUNTNAME"), GLBalancesFormText::FIND_CODE_HINT.Text(),
                   GLBalancesFormText::FIND_DESC_HINT.Text());
}

TfrmGLBalances::~TfrmGLBalances()
{
    // The grids let go of the data source before the dataset is closed. The transaction is ended
    // here as well as in FormClose, for a form that is destroyed without being closed; the form
    // only reads, so the rollback loses nothing.
    DBGrid->SetDataSource(nullptr);
    DBGridAmounts->SetDataSource(nullptr);
    FData->Close();
    if (FTransBL->InTransaction())
        FTransBL->Rollback();
}

void TfrmGLBalances::BuildFilter()
{
    QWidget* box = FilterBox->widget();
    QLayout* column = box->layout();
    auto* typeLabel = new QLabel(ReportConst::STR_ACCTYPE.Text(), box);
    typeLabel->setObjectName(QStringLiteral("lblType"));
    column->addWidget(typeLabel);
    cbType = new QComboBox(box);
    cbType->setObjectName(QStringLiteral("cbType"));
    // As wide as the panel, whatever the longest type's name.
    cbType->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbType->setMinimumContentsLength(8);
    // Index 0 with data 0 means every type; Reset, FormCreate and the caption rely on it being the
    // first entry.
    cbType->addItem(ProjectResourceString::STR_ALL_FOR_CBO.Text(), 0);
    for (int type : TdmGLAccount::AccountTypeOrder())
        cbType->addItem(TdmGLAccount::AccountTypeCaption(type), type);
    column->addWidget(cbType);
    auto* yearLabel = new QLabel(GLBalancesFormText::YEAR.Text(), box);
    yearLabel->setObjectName(QStringLiteral("lblYear"));
    column->addWidget(yearLabel);
    chkAllYears = new QCheckBox(ProjectResourceString::STR_ALL.Text(), box);
    chkAllYears->setObjectName(QStringLiteral("chkAllYears"));
    column->addWidget(chkAllYears);
    udYear = new QSpinBox(box);
    udYear->setObjectName(QStringLiteral("udYear"));
    udYear->setMinimumWidth(60);
    // 0 is no year: the box then reads "<All>".
    udYear->setRange(0, 2050);
    // A spin box shows this text at its minimum, so the range has to start at 0 for "<All>" to
    // appear.
    udYear->setSpecialValueText(ProjectResourceString::STR_ALL_FOR_CBO.Text());
    // The controls get their starting values before the signals are connected below, so building
    // the panel runs no query.
    udYear->setValue(CurrentYear());
    column->addWidget(udYear);
    auto* view = new QGroupBox(GLBalancesFormText::VIEW.Text(), box);
    view->setObjectName(QStringLiteral("grpView"));
    auto* viewColumn = new QVBoxLayout(view);
    rbAll = new QRadioButton(ProjectResourceString::STR_ALL.Text(), view);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    rbBase = new QRadioButton(GLBalancesFormText::VIEW_BASE.Text(), view);
    rbBase->setObjectName(QStringLiteral("rbBase"));
    rbPrime = new QRadioButton(GLBalancesFormText::VIEW_PRIME.Text(), view);
    rbPrime->setObjectName(QStringLiteral("rbPrime"));
    for (QRadioButton* r : {rbAll, rbBase, rbPrime})
        viewColumn->addWidget(r);
    rbBase->setChecked(true);
    column->addWidget(view);
    btnReset = new QPushButton(QStringLiteral("&Reset"), box);
    btnReset->setObjectName(QStringLiteral("btnReset"));
    btnReset->setAutoDefault(false);
    column->addWidget(btnReset);
    if (auto* box = qobject_cast<QBoxLayout*>(column))
        box->addStretch(1);
    connect(cbType, &QComboBox::currentIndexChanged, this, [this] {
        if (!FFilling)
            RunGuarded([this] { ApplyFilter(); });
    });
    // Ticking the box moves the year to 0, and clearing it moves the year back to this one.
    // FFilling keeps the year's own handler from answering that change, which would clear the tick
    // again and read the list a second time.
    connect(chkAllYears, &QCheckBox::toggled, this, [this](bool all) {
        if (FFilling)
            return;
        FFilling = true;
        udYear->setValue(all ? 0 : CurrentYear());
        FFilling = false;
        RunGuarded([this] { ApplyFilter(); });
    });
    // A step of the year means one year: from "<All>" it starts at this year.
    connect(udYear, &QSpinBox::valueChanged, this, [this](int value) {
        if (FFilling)
            return;
        FFilling = true;
        if (chkAllYears->isChecked())
            chkAllYears->setChecked(false);
        if (value == 0)
            udYear->setValue(CurrentYear());
        FFilling = false;
        RunGuarded([this] { ApplyFilter(); });
    });
    for (QRadioButton* r : {rbAll, rbBase, rbPrime})
        connect(r, &QRadioButton::toggled, this, [this](bool on) {
            // The button being switched off emits toggled too; only the one switched on reads the
            // list.
            if (on && !FFilling)
                RunGuarded([this] { ApplyFilter(); });
        });
    connect(btnReset, &QPushButton::clicked, this, [this] { RunGuarded([this] { Reset(); }); });
}

void TfrmGLBalances::BuildMenus()
{
    popHistory = new QAction(QStringLiteral("&History"), this);
    popHistory->setObjectName(QStringLiteral("popHistory"));
    PopupMenu->insertAction(popSortby, popHistory);
    connect(popHistory, &QAction::triggered, this, [this] { RunGuarded([this] { popHistoryClick(); }); });
    popBudget = new QAction(QStringLiteral("Budge&t"), this);
    popBudget->setObjectName(QStringLiteral("popBudget"));
    PopupMenu->insertAction(popSortby, popBudget);
    connect(popBudget, &QAction::triggered, this, [this] { RunGuarded([this] { popBudgetClick(); }); });
    // A submenu that popSortby already has is kept and extended; one is created only when there is
    // none.
    QMenu* sortMenu = popSortby->menu();
    if (!sortMenu) {
        sortMenu = new QMenu(this);
        sortMenu->setObjectName(QStringLiteral("popSortbyMenu"));
        popSortby->setMenu(sortMenu);
    }
    // An action group is exclusive by default, so checking one sort order unchecks the other.
    auto* group = new QActionGroup(sortMenu);
    const auto item = [&](const char* name, const QString& caption, const QString& field) {
        auto* a = new QAction(caption, this);
        sortMenu->addAction(a);
        a->setObjectName(QLatin1String(name));
        a->setCheckable(true);
        group->addAction(a);
        // The action and the field are captured by value, because the arguments of item are gone
        // by the time the menu is used.
        connect(a, &QAction::triggered, this, [this, a, field] {
            RunGuarded([&] {
                a->setChecked(true);
                SortByField(field);
            });
        });
        return a;
    };
    popSortAccountNo = item("mnuSortAccountNo", QStringLiteral("Account &No."), QStringLiteral("GLACCOUNT"));
    popSortName = item("mnuSortName", QStringLiteral("Na&me"), QStringLiteral("ACCOUNTNAME"));
    // Matches the order in BalanceStatement, which starts with year and account number. setChecked
    // does not emit triggered, so no sorting runs here.
    popSortAccountNo->setChecked(true);
}

// Replaces the columns of both grids. It runs after the dataset has opened, and ShowViewColumns
// must follow it, because the new columns do not yet respect the chosen view.
void TfrmGLBalances::BuildColumns()
{
    const auto add = [](TNvDBGrid* grid, const QString& field, const QString& title, const QString& order, int width) {
        auto* column = static_cast<TnvExColumn*>(grid->Columns().Add());
        column->SetFieldName(field);
        column->Title().SetCaption(title);
        column->SetOrderSQLAsc(order);
        // Desc applies only to the last field of the order: "b.GLYEAR, a.GLACCOUNT Desc" keeps the
        // years ascending and turns round the accounts within each year. Columns with an empty
        // order get no sort text.
        if (!order.isEmpty())
            column->SetOrderSQLDesc(order + QStringLiteral(" Desc"));
        column->SetWidth(width);
        return column;
    };
    DBGrid->Columns().Clear();
    add(DBGrid, QStringLiteral("GLACCOUNT"), ProjectResourceString::STR_ACCOUNTNO.Text(), QStringLiteral("b.GLYEAR, a.GLACCOUNT"), 90)
        ->SetOrderMenuItem(popSortAccountNo);
    add(DBGrid, QStringLiteral("ACCOUNTNAME"), ProjectResourceString::STR_ACCOUNTNAME.Text(),
        QStringLiteral("b.GLYEAR, a.ACCOUNTNAME"), 180)
        ->SetOrderMenuItem(popSortName);
    add(DBGrid, QStringLiteral("GLYEAR"), GLBalancesFormText::YEAR.Text(), QString(), 50);
    // Entry 4 of the statement is the ORDER BY line, the one the grid replaces when a column is
    // sorted.
    DBGrid->SetDataSetOrderIdx(4);
    DBGridAmounts->Columns().Clear();
    add(DBGridAmounts, QStringLiteral("BASEAMOUNTOPBAL"), ProjectResourceString::STR_Opening_Balance.Text(), QString(), 110);
    add(DBGridAmounts, QStringLiteral("PRIMEAMOUNTOPBAL"), GLBalancesFormText::OPENING_PRIME.Text(), QString(), 130);
    // Base and prime alternate, so each period's two amounts stand side by side. Period 3 adds
    // BASEAMOUNT3 and PRIMEAMOUNT3. With the two opening balances that makes 26 columns, of which
    // the Base and Prime views show 13 each.
    for (int i = 1; i <= 12; ++i) {
        add(DBGridAmounts, QStringLiteral("BASEAMOUNT%1").arg(i), Format(GLBalancesFormText::PERIOD.Text(), {i}), QString(), 110);
        add(DBGridAmounts, QStringLiteral("PRIMEAMOUNT%1").arg(i),
            i == 1 ? GLBalancesFormText::PERIOD1_PRIME.Text() : Format(GLBalancesFormText::PERIOD_PRIME.Text(), {i}), QString(), 120);
    }
    // The prime amounts are grey.
    for (int i = 0; i < DBGridAmounts->Columns().Count(); ++i)
        if (DBGridAmounts->Columns().Items(i)->FieldName().startsWith(QLatin1String("PRIME")))
            DBGridAmounts->Columns().Items(i)->SetColor(TColor(0xE0E0E0));
}

void TfrmGLBalances::FormCreate(QObject* sender)
{
    // The defaults are set without the handlers answering, so the list is read once, by the
    // ApplyFilter call below.
    FFilling = true;
    cbType->setCurrentIndex(0);
    chkAllYears->setChecked(false);
    udYear->setValue(CurrentYear());
    rbBase->setChecked(true);
    FFilling = false;
    if (!FTransBL->InTransaction())
        FTransBL->StartTransaction();
    ApplyFilter();
    BuildColumns();
    // ApplyFilter has already set the visibility, but on columns that BuildColumns then threw
    // away, so it is applied again.
    ShowViewColumns();
    TfrmList::FormCreate(sender);
    KeepBookmark();
    // With every year listed, an account has a row for each year. The account alone would not
    // identify a row, and a bookmark could end up in the wrong year.
    Bookmarks()->SetKeyFields(QStringLiteral("GLACCOUNT;GLYEAR"));
    popFilter->setCheckable(true);
    popFilter->setChecked(true);
}

void TfrmGLBalances::FormShow(QObject* sender)
{
    TfrmList::FormShow(sender);
    edtFindCode->setPlaceholderText(GLBalancesFormText::FIND_CODE_HINT.Text());
    edtFindDesc->setPlaceholderText(GLBalancesFormText::FIND_DESC_HINT.Text());
    CopyRowColours();
    SetFilterVisible(true);
    SetListCaption();
}

void TfrmGLBalances::FormClose(QObject* sender, TCloseAction& action)
{
    TfrmList::FormClose(sender, action);
    FData->Close();
    if (FTransBL->InTransaction())
        FTransBL->Rollback();
    // Ending the registration may fail, for example when the connection is lost. The error is
    // swallowed so that the form can still close.
    if (auto* events = findChild<TIBEvents*>(QStringLiteral("IBEvents1")))
        try {
            events->UnRegisterEvents();
        } catch (...) {
        }
}

int TfrmGLBalances::FilterYear() const
{
    // Returns -1 for every year, either because the box is ticked or because the year stands at 0.
    // Callers test for -1 before adding a year condition or parameter.
    return chkAllYears->isChecked() || udYear->value() == 0 ? -1 : udYear->value();
}

int TfrmGLBalances::View() const
{
    // 0 shows all amounts, 1 the base amounts and 2 the prime amounts. Base is also the answer
    // when no button is checked.
    return rbAll->isChecked() ? 0 : rbPrime->isChecked() ? 2 : 1;
}

// Builds the statement from the panel and opens it. Type 7 and year 2024 give "Where
// coalesce(a.IsRoot, 0) = 0 and a.AccountType = :AccountType and b.GLYear = :GLYear". The coalesce
// treats an account with a null IsRoot as an ordinary one and keeps it listed.
void TfrmGLBalances::ApplyFilter()
{
    if (cbType->currentIndex() < 0)
        return;
    // The type and the year reach the statement as parameters.
    // The hidden root of the account tree is never listed.
    QStringList conditions{QStringLiteral("coalesce(a.IsRoot, 0) = 0")};
    const int type = cbType->currentData().toInt();
    if (type > 0)
        conditions << QStringLiteral("a.AccountType = :AccountType");
    const int year = FilterYear();
    // The balance rows come from an outer join, so with every year listed an account without
    // balances still appears, with an empty year. The condition on b.GLYear drops such accounts.
    if (year != -1)
        conditions << QStringLiteral("b.GLYear = :GLYear");
    QStringList lines = BalanceStatement(QStringLiteral("Where ") + conditions.join(QStringLiteral(" and ")));
    // The grid's order stays as the clerk chose it.
    const QStringList current = FData->SelectSQL();
    // On the first call there is no earlier statement, the sizes differ, and the default order
    // from BalanceStatement stays.
    if (current.size() == lines.size())
        lines[4] = current[4];
    // The dataset is closed before its text changes. The parameters are filled only after the new
    // text is in place, and under the same tests that added them, because a name missing from the
    // text cannot be looked up.
    FData->Close();
    FData->SelectSQL() = lines;
    if (type > 0)
        FData->ParamByName(QStringLiteral("AccountType")).SetAsInteger(type);
    if (year != -1)
        FData->ParamByName(QStringLiteral("GLYear")).SetAsInteger(year);
    if (!FTransBL->InTransaction())
        FTransBL->StartTransaction();
    FData->Open();
    ShowViewColumns();
    RefreshEarning();
    SetListCaption();
}

void TfrmGLBalances::ShowViewColumns()
{
    if (!DBGridAmounts)
        return;
    // The field name decides: BASEAMOUNT3 is shown in views 0 and 1, PRIMEAMOUNT3 in views 0 and
    // 2.
    const int view = View();
    for (int i = 0; i < DBGridAmounts->Columns().Count(); ++i) {
        TColumn* column = DBGridAmounts->Columns().Items(i);
        const QString field = column->FieldName().toUpper();
        column->SetVisible(view == 0 || (view == 1 && field.contains(QLatin1String("BASE"))) ||
                           (view == 2 && field.contains(QLatin1String("PRIME"))));
    }
}

void TfrmGLBalances::SetListCaption()
{
    // This year and the Base view are the defaults and already count as a filter. The plain
    // caption appears only with every type, every year and all amounts chosen.
    const bool filtered = cbType->currentIndex() > 0 || !chkAllYears->isChecked() || View() != 0;
    SetCaption(ProjectResourceString::MENU_LIST_GENERALLEDGER_ACCOUNTBALANCE.Text() +
               (filtered ? QLatin1Char(' ') + ProjectResourceString::STR_SFiltered.Text() : QString()));
    if (popFilter) {
        popFilter->setCheckable(true);
        popFilter->setChecked(filtered);
    }
}

void TfrmGLBalances::RefreshEarning()
{
    // The earning of the year shown, or of this year when every year is listed; the ledger keeps
    // it debit-positive, the line speaks of it as earned.
    const int year = FilterYear() == -1 ? CurrentYear() : FilterYear();
    const QString text = FilterYear() == -1 ? Format(GLBalancesFormText::CURRENT_EARNING.Text(), {year})
                                            : Format(GLBalancesFormText::YEAR_EARNING.Text(), {year});
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FTransBL.get());
    if (!FTransBL->InTransaction())
        FTransBL->StartTransaction();
    // The net income is asked for as of 31 December of the year, so 2024 passes 2024-12-31. The
    // account type chosen in the panel has no influence on it.
    const Currency balance = SelectCurrency(q, QStringLiteral("select Balance from Calc_Net_Income(?)"),
                                            {QDate(year, 12, 31)});
    // The sign is turned for display: a balance of -5000 becomes an earning of 5,000.00, and a
    // balance of 250 shows as the loss (250.00).
    FEarning = -balance;
    lblEarning->setText(QLatin1Char(' ') + text + QLatin1Char(' ') +
                        FormatCurrUnits(QStringLiteral("#,##0.00##;(#,##0.00##)"), FEarning.Raw(), FormatSettings()));
}

void TfrmGLBalances::Reset()
{
    // Without FFilling every changed control would read the list by itself. The sort order is not
    // reset, since ApplyFilter carries it over.
    FFilling = true;
    cbType->setCurrentIndex(0);
    chkAllYears->setChecked(false);
    udYear->setValue(CurrentYear());
    rbBase->setChecked(true);
    FFilling = false;
    ApplyFilter();
}

void TfrmGLBalances::Reopen()
{
    // The current row has to be remembered before the dataset closes, because closing loses the
    // position.
    Bookmarks()->KeepCurrent();
    FData->Close();
    // A fresh snapshot: what others committed meanwhile is read.
    if (FTransBL->InTransaction())
        FTransBL->Commit();
    // The transaction is replaced while the dataset is closed. The statement and its parameters
    // are unchanged, so the same filter applies to the new data.
    FTransBL->StartTransaction();
    FData->Open();
    // The kept row may have gone in the meantime. A failure to find it is ignored, and the earning
    // line is still brought up to date.
    try {
        Bookmarks()->GotoKept();
    } catch (...) {
    }
    RefreshEarning();
}

bool TfrmGLBalances::Locate(const QString& account)
{
    // A closed list gives false instead of being searched. When every year is listed, the account
    // number alone decides, so the year of the row found is not chosen.
    return FData->Active() && FData->Locate(QStringLiteral("GLACCOUNT"), QVariantList{account}, {});
}

void TfrmGLBalances::btnPrintClick()
{
    // The report takes its filters from the panel: year 2024 gives GLACTUAL.GLYEAR#in#('2024'),
    // while every year or every type adds nothing.
    TShowPage_Report page(QStringLiteral("TNvxReportGLBalanceList"));
    if (const int year = FilterYear(); year != -1)
        page.AddFilter(QStringLiteral("GLACTUAL.GLYEAR#in#('%1')").arg(year));
    if (const int type = cbType->currentData().toInt(); type > 0)
        page.AddFilter(QStringLiteral("GLACCNT.ACCOUNTTYPE#in#('%1')").arg(type));
    page.Preview();
}

void TfrmGLBalances::btnEditClick()
{
    // Rows cannot be edited here, so the base form's edit command opens the account's history
    // instead.
    popHistoryClick();
}

void TfrmGLBalances::popHistoryClick()
{
    // Does nothing without a current row or account number, so the history page is not opened with
    // an empty key.
    if (!FData->Active() || FData->IsEmpty())
        return;
    const QString account = FData->FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    if (account.isEmpty())
        return;
    OpenPage(QStringLiteral("TShowPage_GLHistory"), account, -1);
}

void TfrmGLBalances::popBudgetClick()
{
    if (!FData->Active() || FData->IsEmpty())
        return;
    // The account is read before the budget window opens, so a later move in this list cannot
    // change which account is looked for.
    const QString account = FData->FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    OpenPage(QStringLiteral("TShowPage_GLBudget"), QString(), 0);
    // The page opens without returning its window, so it is found by name. If it did not open, the
    // command ends here and Restore puts the cursor back.
    QWidget* budget = GLBalancesOpenWindow(QStringLiteral("frmGLBudget"));
    if (!budget)
        return;
    // The click finishes before the search below, so the budget's reset cannot move the list away
    // from the account once it is found.
    if (auto* reset = budget->findChild<QPushButton*>(QStringLiteral("btnReset")))
        reset->click();
    if (budget->isMinimized())
        budget->showNormal();
    budget->show();
    budget->raise();
    budget->activateWindow();
    if (auto* list = qobject_cast<TfrmList*>(budget))
        if (TDataSet* ds = list->DBGrid->DataSet(); ds && ds->Active())
            ds->Locate(QStringLiteral("GLACCOUNT"), QVariantList{account}, {});
}

void TfrmGLBalances::edtFindCodeKeyPress(QChar& key)
{
    // The list is put in account number order before searching by number. trigger() runs the same
    // handler as the menu, and the test avoids sorting again at each key.
    if (!popSortAccountNo->isChecked())
        popSortAccountNo->trigger();
    FindAsYouType(edtFindCode, QStringLiteral("GLACCOUNT"), key);
}

void TfrmGLBalances::edtFindDescKeyPress(QChar& key)
{
    // As with the number, the list is first sorted by the field being searched, here the account
    // name.
    if (!popSortName->isChecked())
        popSortName->trigger();
    FindAsYouType(edtFindDesc, QStringLiteral("ACCOUNTNAME"), key);
}

void TfrmGLBalances::btnRefreshClick()
{
    Reopen();
}

void TfrmGLBalances::popRefreshClick()
{
    TfrmList::popRefreshClick();
    Reopen();
}

void TfrmGLBalances::popColorClick()
{
    // The base form changes the colours first; copying earlier would give the amounts grid the old
    // ones.
    TfrmList::popColorClick();
    CopyRowColours();
}

// Copies one way, from DBGrid to DBGridAmounts, so that a row looks the same across both grids. It
// has to be called after each colour change, since the palettes are not linked.
void TfrmGLBalances::CopyRowColours()
{
    // The account columns take over the row colours of the amounts.
    DBGridAmounts->setPalette(DBGrid->palette());
    DBGridAmounts->SetFixedColor(DBGrid->FixedColor());
}
