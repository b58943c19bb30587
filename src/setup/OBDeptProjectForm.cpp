/*
 * Lets a clerk enter the opening amounts of one department or project, an account to a row, and
 * hands them to TdmOBDP as voucher lines. FAmounts holds the working amounts and the grid only
 * shows them. LoadGrid fills them from the saved voucher, EnterAmount changes them once the
 * module's row is in edit mode, and BuildJournalLines turns them back into lines for SaveOB.
 * FFilling tells cells written by the code from cells typed by the clerk. Text in an open cell
 * editor is not yet in FAmounts, so TakeOpenEdit has to run before the lines are built. FormCreate
 * makes the module that the loading and saving methods use.
 */
#include "setup/OBDeptProjectForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/SetupText.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>

#include <algorithm>
#include <functional>

namespace {
constexpr int OBDPAmountColumn = 2;
// What the ledger's amounts can hold, in whole currency units.
constexpr long long OBDPNetBalanceLimit = 922000000000000LL;
// An amount of -1234.5 is shown as (1,234.5) but edited as -1234.5. The editor needs its own
// format because its validator takes neither brackets nor thousands separators.
const QString OBDPShownFormat = QStringLiteral("#,##0.####;(#,##0.####)");
const QString OBDPEditFormat = QStringLiteral("###0.####;-###0.####");

QString OBDPFormatAmount(const QString& format, Currency amount)
{
    return FormatCurrUnits(format, amount.Raw(), FormatSettings());
}

// The amount column takes digits, one minus sign, the decimal separator and nothing else.
class TOBDPAmountDelegate final : public QStyledItemDelegate {
public:
    // editText: the text the editor starts with for a row.
    TOBDPAmountDelegate(QObject* parent, std::function<QString(int row)> editText)
        : QStyledItemDelegate(parent), FEditText(std::move(editText))
    {
    }
    // Fills the editor from the working amount instead of the cell's text, which is in the shown
    // format.
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(FEditText(index.row()));
            return;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setObjectName(QStringLiteral("AmountEditor"));
            // The separator is escaped because a plain full stop in a regular expression would
            // match any character. The pattern only filters typing: 1-2 still passes it, and the
            // conversion in EnterAmount decides whether the text is a number.
            const QString separator = QRegularExpression::escape(QString(FormatSettings().DecimalSeparator));
            line->setValidator(new QRegularExpressionValidator(
                QRegularExpression(QStringLiteral("^[0-9-]*(%1[0-9]*)?$").arg(separator)), line));
        }
        return editor;
    }

private:
    std::function<QString(int row)> FEditText;
};
} // namespace

TfrmOBDP::TfrmOBDP(QWidget* owner, TIBDatabase* database, int deptProjectID, int jvid, int userID, int obType)
    : TfrmActivity(owner, TOwnLayout{}), FDatabase(database), FDeptProjectID(deptProjectID), FJVID(jvid), FUserID(userID),
      FOBType(obType)
{
    setObjectName(QStringLiteral("frmOBDP"));
    SetCaption(SetupText::OB_CAPTION.Text());
    resize(520, 420);
    setMinimumSize(520, 420);

    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    top->setGeometry(0, 0, 520, 64);
    lblNumber = new QLabel(QStringLiteral("Department :"), top);
    lblNumber->setObjectName(QStringLiteral("lblNumber"));
    lblNumber->setGeometry(10, 8, 130, 20);
    lcNumber = new QLineEdit(top);
    lcNumber->setObjectName(QStringLiteral("lcNumber"));
    lcNumber->setReadOnly(true);
    lcNumber->setGeometry(142, 8, 360, 21);
    auto* lblDate = new QLabel(QStringLiteral("&Date :"), top);
    lblDate->setObjectName(QStringLiteral("lblDate"));
    lblDate->setGeometry(10, 36, 130, 20);
    OBDate = new TDBDateEdit(top);
    OBDate->setObjectName(QStringLiteral("OBDate"));
    OBDate->setGeometry(142, 36, 110, 21);
    lblDate->setBuddy(OBDate);

    Grid1 = new QTableWidget(0, 3, this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(8, 70, 504, 260);
    Grid1->setColumnWidth(0, 124);
    Grid1->setColumnWidth(1, 211);
    Grid1->setColumnWidth(2, 119);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    // The delegate asks for the amount by row each time an editor opens, so it starts from the
    // current FAmounts. A row outside the vector gives an empty editor.
    Grid1->setItemDelegateForColumn(OBDPAmountColumn, new TOBDPAmountDelegate(Grid1, [this](int row) {
        return row >= 0 && row < int(FAmounts.size()) ? OBDPFormatAmount(OBDPEditFormat, FAmounts[size_t(row)].Amount)
                                                      : QString();
    }));
    Grid1->verticalHeader()->hide();
    QFont bold = Grid1->horizontalHeader()->font();
    bold.setBold(true);
    Grid1->horizontalHeader()->setFont(bold);
    Grid1->installEventFilter(this);

    lblNetBalance = new QLabel(SetupText::OB_NET_BALANCE.Text(), this);
    lblNetBalance->setObjectName(QStringLiteral("lblNetBalance"));
    lblNetBalance->setGeometry(300, 336, 90, 20);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotal->setGeometry(392, 336, 119, 20);

    const auto button = [this](const char* name, const QString& caption, int x) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(x, 380, 100, 25);
        b->setAutoDefault(false);
        return b;
    };
    btnPreview = button("btnPreview", QStringLiteral("Pre&view"), 8);
    btnSaveClose = button("btnSaveClose", QStringLiteral("Save && Close"), 304);
    btnCancel = button("btnCancel", QStringLiteral("Cancel"), 410);
    SetEntryButtons({btnPreview, btnSaveClose, btnCancel});
    connect(btnPreview, &QPushButton::clicked, this, [this] { RunGuarded([this] { PriviewButtonClick(btnPreview); }); });
    connect(btnSaveClose, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnSaveCloseClick(btnSaveClose); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
    // Takes a typed amount. Changes made under FFilling are the code's own and are passed over. A
    // refused entry gets its old amount shown again and stays the current cell, and FEntryRefused
    // carries the refusal to TakeOpenEdit, which cannot see the exception because RunGuarded has
    // already dealt with it.
    connect(Grid1, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (FFilling || item->column() != OBDPAmountColumn)
            return;
        const int row = item->row();
        const QString text = item->text();
        const bool ok = RunGuarded([this, row, text] { EnterAmount(row, text); });
        FEntryRefused = !ok;
        if (!ok) {
            ShowRowAmount(row);
            Grid1->setCurrentCell(row, OBDPAmountColumn);
        }
    });
    OBDate->installEventFilter(this);
    // An amount the clerk is typing as the window closes is taken first; one refused keeps the
    // window open for it to be typed again.
    FRefusalKeepsOpen = true;
}

// Child widgets are otherwise deleted by the QWidget base, which runs after this class's own
// members are gone, so OBDate would outlive FSource.
TfrmOBDP::~TfrmOBDP()
{
    // The date box goes before the source it shows, the source before the module's row.
    delete OBDate;
}

void TfrmOBDP::FormCreate(QObject* sender)
{
    SetTabImageIndex(FOBType == 1 ? 14 : 13);
    // The last argument names no outside transaction, so the module works in its own, and saving
    // commits. FormClose rolls back whatever is still open in it.
    FModule = std::make_unique<TdmOBDP>(nullptr, FDatabase, FDeptProjectID, FJVID, FOBType, FUserID, nullptr);
    FModule->OnSetCaption = [this](QObject*, const QString& text) {
        SetCaption(text + QStringLiteral(" - ") + SetupText::OB_CAPTION.Text());
    };
    // Turns a message from the module into an exception, so that it stops the running action and
    // reaches the RunGuarded around it.
    FModule->Onraise = [](QObject*, const QString& text) { throw Exception(text); };
    FModule->AttachDatabase();
    lblNumber->setText(FOBType == 1 ? ProjectResourceString::STR_NUMBERPROJ.Text()
                                    : ProjectResourceString::STR_NUMBERDEPT.Text());
    FSource = std::make_unique<TDataSource>(&FModule->TblOBDP);
    FModule->OpenOB(FJVID);
    OBDate->SetDataSource(FSource.get());
    OBDate->SetDataField(QStringLiteral("OBDATE"));
    // The owner's number and name from its look-up list.
    TIBQuery& list = FModule->OwnerList();
    const QString key = FOBType == 1 ? QStringLiteral("PROJECTID") : QStringLiteral("DEPTID");
    // The number box stays empty when the row has no owner or the owner is not in the look-up
    // list.
    TField* owner = FModule->TblOBDP.FieldByName(key);
    if (!owner->IsNull() && list.Locate(key, owner->Value()))
        lcNumber->setText(list.FieldByName(FOBType == 1 ? QStringLiteral("PROJECTNO") : QStringLiteral("DEPTNO"))->AsString() +
                          QStringLiteral("  ") +
                          list.FieldByName(FOBType == 1 ? QStringLiteral("PROJECTNAME") : QStringLiteral("DEPTNAME"))->AsString());
    TfrmActivity::FormCreate(sender);
}

// Loads the grid only while it has no rows, so showing the window again does not overwrite amounts
// entered but not saved.
void TfrmOBDP::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    if (Grid1->rowCount() == 0)
        RunGuarded([this] { LoadGrid(); });
}

// An open cell editor is a child widget of the grid and has the focus. Focus on the grid itself
// means that a cell is selected but not being edited.
bool TfrmOBDP::GridEditing() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != Grid1 && Grid1->isAncestorOf(focus);
}

// Builds the rows in two passes: first the active income-statement accounts, then accounts found
// only in the voucher. After that the cells are made and the amounts shown.
void TfrmOBDP::LoadGrid()
{
    Grid1->setHorizontalHeaderLabels({ProjectResourceString::STR_ACCOUNTNO.Text(), ProjectResourceString::STR_ACCOUNTNAME.Text(),
                                      ProjectResourceString::STR_Opening_Balance.Text()});
    FAmounts.clear();
    TIBSQL& q = FModule->SQLMisc;
    q.Close();
    // The condition rgt-lft=1 picks accounts without sub-accounts. In a nested-set tree a leaf has
    // adjacent bounds, such as 7 and 8, while a parent with one leaf below it would have 7 and 10.
    q.SetSQLText(QStringLiteral("Select G.GLACCOUNT, G.ACCOUNTNAME, G.ACCOUNTTYPE from GLACCNT G where G.AccountType in "
                                "(17,18,19,20,21) and G.suspended=0 and (rgt-lft=1) order by GLACCOUNT"));
    q.ExecQuery();
    while (!q.Eof()) {
        TWorkingLine line;
        line.Account = q.Fields(0).AsString();
        line.Name = q.Fields(1).AsString();
        line.AccountType = q.Fields(2).AsInteger();
        FAmounts.push_back(line);
        q.Next();
    }
    // The same query object is lent to SelectText and SelectInteger further down, so it is closed
    // once the list is read.
    q.Close();
    TOBJournalLines loaded;
    FModule->LoadJournalLines(loaded);
    for (TWorkingLine& line : FAmounts)
        for (const TOBJournalLine& l : loaded)
            if (l.Marker == 1 && l.Account == line.Account) {
                // The sign is the reverse of BuildJournalLines: a line with Base 250 gives a
                // working amount of -250. Only Marker 1 counts, since the account's second line
                // has the opposite amount and would cancel the meaning.
                line.Amount = -l.Base;
                break;
            }
    // An account suspended (or given sub-accounts) since the opening balance was entered still
    // shows its amount: the rewritten voucher must not lose it.
    bool added = false;
    for (const TOBJournalLine& l : loaded) {
        if (l.Marker != 1 || std::any_of(FAmounts.begin(), FAmounts.end(),
                                         [&l](const TWorkingLine& w) { return w.Account == l.Account; }))
            continue;
        TWorkingLine line;
        line.Account = l.Account;
        // These two look-ups go by account number alone, without the conditions of the list query,
        // so they also find the accounts which that query left out.
        line.Name = SelectText(q, QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = ?"), {l.Account});
        line.AccountType = SelectInteger(q, QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = ?"), {l.Account});
        line.Amount = -l.Base;
        FAmounts.push_back(line);
        added = true;
    }
    // The list query came back in account order, and the accounts added at the end have to be
    // sorted into it before rows are numbered, because a grid row is also the index into FAmounts.
    if (added)
        std::stable_sort(FAmounts.begin(), FAmounts.end(),
                         [](const TWorkingLine& a, const TWorkingLine& b) { return a.Account < b.Account; });
    FFilling = true;
    Grid1->setRowCount(int(FAmounts.size()));
    for (int row = 0; row < int(FAmounts.size()); ++row) {
        for (int column = 0; column < 2; ++column) {
            auto* item = new QTableWidgetItem(column == 0 ? FAmounts[size_t(row)].Account : FAmounts[size_t(row)].Name);
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            Grid1->setItem(row, column, item);
        }
        auto* amount = new QTableWidgetItem;
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Grid1->setItem(row, OBDPAmountColumn, amount);
    }
    FFilling = false;
    // Runs after the filling loop for two reasons: ShowRowAmount needs the cell's item to exist,
    // and it sets FFilling to false when it leaves.
    for (int row = 0; row < int(FAmounts.size()); ++row)
        ShowRowAmount(row);
    ShowNetBalance();
    if (Grid1->rowCount() > 0)
        Grid1->setCurrentCell(0, 0);
}

// Reads the amounts again but keeps the rows, so row numbers held by a caller such as the
// itemChanged handler stay valid. An account without a line in the voucher goes back to zero.
void TfrmOBDP::LoadAmounts()
{
    TOBJournalLines loaded;
    FModule->LoadJournalLines(loaded);
    for (TWorkingLine& line : FAmounts) {
        line.Amount = Currency();
        for (const TOBJournalLine& l : loaded)
            if (l.Marker == 1 && l.Account == line.Account) {
                line.Amount = -l.Base;
                break;
            }
    }
    for (int row = 0; row < int(FAmounts.size()); ++row)
        ShowRowAmount(row);
    ShowNetBalance();
}

// Writing the cell raises itemChanged. Without FFilling the shown text, (250) for example, would
// go to EnterAmount as if it had been typed. The flag is cleared at the end whatever it was
// before, so this must not be called in the middle of another fill.
void TfrmOBDP::ShowRowAmount(int row)
{
    const TWorkingLine& line = FAmounts.at(size_t(row));
    FFilling = true;
    QTableWidgetItem* item = Grid1->item(row, OBDPAmountColumn);
    item->setText(OBDPFormatAmount(OBDPShownFormat, line.Amount));
    FFilling = false;
}

// Takes the text of a cell into FAmounts or raises, leaving the old amount. Empty text or a lone
// minus sign counts as zero. With a comma as decimal separator, 12,5 becomes 12.5 before the
// conversion.
void TfrmOBDP::EnterAmount(int row, const QString& text)
{
    TWorkingLine& line = FAmounts.at(size_t(row));
    QString typed = text.trimmed();
    Currency value;
    if (!typed.isEmpty() && typed != QLatin1String("-")) {
        if (FormatSettings().DecimalSeparator != QLatin1Char('.'))
            typed.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
        if (!Currency::TryFromString(typed, value))
            throw Exception(QStringLiteral("'%1' is not a valid number").arg(text));
    }
    // The editor starts with the working amount itself: left as it was, it changes nothing.
    if (value == line.Amount) {
        // Without this return a cost account holding -250, opened and left as it was, would have
        // its -250 turned into 250 below. The cell is redrawn because it now holds the editor's
        // plain text.
        ShowRowAmount(row);
        return;
    }
    // Cost of goods sold, expense and other expense go onto the department as costs.
    const bool cost = line.AccountType == 18 || line.AccountType == 19 || line.AccountType == 20;
    // Typing 250 for an account of type 18 stores -250, shown as (250). For type 17 or 21 it stays
    // 250.
    const Currency stored = cost ? -value : value;
    if (stored != line.Amount) {
        // The row goes into edit mode before the amount changes, so if EditRow raises or returns
        // false the typed amount has not reached FAmounts.
        const Currency before = line.Amount;
        if (!FModule->EditRow()) {
            // Another user saved this opening balance since it was shown: the clerk goes on
            // from what is stored now.
            LoadAmounts();
            throw Exception(ProjectResourceString::MSG_TRANSACTIONHASCAHANGED.Text());
        }
        line.Amount = stored;
        // The sum is worked out only for the exception it raises when it is too large. The old
        // amount is put back then, so that later calls of NetBalance do not fail on it as well.
        try {
            NetBalance();
        } catch (...) {
            line.Amount = before;
            ShowRowAmount(row);
            throw;
        }
    }
    ShowRowAmount(row);
    ShowNetBalance();
}

// Raw counts ten-thousandths, so dividing by 10000 gives whole currency units. The limit is tested
// after each addition, so a running total above it is refused even if later negative amounts would
// bring the sum down again.
Currency TfrmOBDP::NetBalance() const
{
    Currency sum;
    for (const TWorkingLine& line : FAmounts) {
        sum = sum + line.Amount;
        if (sum.Raw() / 10000 > OBDPNetBalanceLimit)
            throw Exception(Format(SetupText::OB_TOO_BIG.Text(), {SetupText::OB_NET_BALANCE.Text()}));
    }
    return sum;
}

void TfrmOBDP::ShowNetBalance()
{
    lblTotal->setText(OBDPFormatAmount(OBDPShownFormat, NetBalance()));
}

// Each account with an amount gives two lines that cancel out. A cost of 250, held as -250,
// becomes 250 with Marker 1 and -250 with Marker -1: the account's balance stays the same while
// the owner gets 250. Accounts at zero give no lines, so the result is empty when nothing is
// entered.
TOBJournalLines TfrmOBDP::BuildJournalLines() const
{
    TOBJournalLines lines;
    for (const TWorkingLine& line : FAmounts) {
        if (line.Amount == Currency())
            continue;
        lines.push_back({line.Account, -line.Amount, -line.Amount, line.Name, 1});
        lines.push_back({line.Account, line.Amount, line.Amount, line.Name, -1});
    }
    return lines;
}

void TfrmOBDP::SetActionButtonsEnabled(bool enabled)
{
    btnPreview->setEnabled(enabled);
    btnSaveClose->setEnabled(enabled);
    btnCancel->setEnabled(enabled);
}

// Raises when there is no amount at all, so an empty voucher is not written from here. Callers end
// an open cell edit first.
void TfrmOBDP::SaveLines()
{
    // A date still being typed belongs to the opening balance.
    if (OBDate->hasFocus())
        OBDate->UpdateRecord();
    const TOBJournalLines lines = BuildJournalLines();
    if (lines.empty())
        throw Exception(SetupText::OB_NOT_ENTERED.Text());
    FModule->SaveOB(lines);
}

// Ends an open cell edit and tells whether its amount was accepted. Moving to column 0 makes the
// grid commit the editor, and the itemChanged handler runs before setCurrentCell returns.
// FEntryRefused is cleared first because unchanged text may raise no signal, and an earlier
// refusal would then be reported again.
bool TfrmOBDP::TakeOpenEdit()
{
    if (!GridEditing())
        return true;
    FEntryRefused = false;
    Grid1->setCurrentCell(Grid1->currentRow(), 0); // ends the open edit; its text is taken
    return !FEntryRefused;
}

void TfrmOBDP::SaveAndClose() { btnSaveCloseClick(btnSaveClose); }

void TfrmOBDP::DoSaveClose()
{
    // A refused amount has been said; the window stays for it to be typed again.
    if (!TakeOpenEdit())
        return;
    // An exception here skips the close, so the window stays open with its amounts after a failed
    // save.
    SaveLines();
    close();
}

void TfrmOBDP::DoPreview() { Preview(); }

// Saves before it shows the report, and the module commits that save, so Cancel afterwards does
// not undo it. This also holds when the report services turn out to be missing, since that is
// tested after saving.
void TfrmOBDP::Preview()
{
    if (!TakeOpenEdit())
        return;
    auto& services = ActivityFormServices();
    const QString number = FModule->OwnerNumber();
    QString quoted = number;
    // The number stands between single quotes in the filter, so a quote inside it is doubled: A'1
    // becomes A''1 and does not end the text early.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    const QString report = FOBType == 1 ? QStringLiteral("TNvxReportProjectOB") : QStringLiteral("TNvxReportDepartmentOB");
    const QString filter = (FOBType == 1 ? QStringLiteral("PROJECTOB_PROJECTID.PROJECTNO#=#'")
                                         : QStringLiteral("DEPTPROJECTOB_DEPTID.DEPTNO#=#'")) +
                           quoted + QLatin1Char('\'');
    SetActionButtonsEnabled(false);
    try {
        SaveLines();
        if (!services.PreviewReportPage)
            throw Exception(QStringLiteral("The opening-balance report is not available: the report services are not "
                                           "installed."));
        services.PreviewReportPage(report, {filter});
    } catch (...) {
        // The buttons are off during the save and the report, and must come back on after a
        // failure too, or the clerk could neither try again nor use Cancel.
        SetActionButtonsEnabled(true);
        throw;
    }
    SetActionButtonsEnabled(true);
}

bool TfrmOBDP::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Enter walks down the amounts: from another column to the amount in the same row, from
        // there to the next row, and from the last row to the save button. While a cell is being
        // edited the key is left to the editor. With no current cell the row is -1, which std::max
        // turns into 0.
        if (watched == Grid1 && enter && !GridEditing()) {
            const int row = Grid1->currentRow();
            if (Grid1->currentColumn() != OBDPAmountColumn)
                Grid1->setCurrentCell(std::max(row, 0), OBDPAmountColumn);
            else if (row + 1 < Grid1->rowCount())
                Grid1->setCurrentCell(row + 1, OBDPAmountColumn);
            else
                btnSaveClose->setFocus();
            return true;
        }
        // The account number and name columns take no typing.
        if (watched == Grid1 && Grid1->currentColumn() != OBDPAmountColumn && !key->text().isEmpty() &&
            key->text().at(0).isPrint())
            return true;
        if (watched == OBDate && enter) {
            // Stores the typed date in the row before the focus moves on to the grid.
            OBDate->UpdateRecord();
            Grid1->setFocus();
            Grid1->setCurrentCell(std::max(Grid1->currentRow(), 0), OBDPAmountColumn);
            return true;
        }
    }
    // Leaving the grid puts the current cell back at the top. Focus moving into a cell editor also
    // takes it from the grid, and is excluded here because changing the current cell would close
    // that editor.
    if (watched == Grid1 && event->type() == QEvent::FocusOut && !GridEditing() &&
        Grid1->rowCount() > 0 && !Grid1->isAncestorOf(QApplication::focusWidget()))
        Grid1->setCurrentCell(0, 0);
    return TfrmActivity::eventFilter(watched, event);
}

// An amount still being typed counts as entered.
bool TfrmOBDP::CommitOpenEditor() { return !FModule || TakeOpenEdit(); }

// A saved opening balance in edit mode counts as unsaved work. A new one counts only once it has
// an amount or its row was modified, for example by a date.
bool TfrmOBDP::HasUnsavedWork()
{
    if (!FModule || !FModule->Editing())
        return false;
    // A new opening balance with nothing entered has nothing to lose.
    return FModule->TblOBDP.State() != TDataSetState::dsInsert || !BuildJournalLines().empty() ||
           FModule->TblOBDP.Modified();
}

bool TfrmOBDP::SaveEntry()
{
    // BuildJournalLines reads FAmounts, so text still in the cell editor has to be taken first. A
    // refused amount stops the save.
    if (!TakeOpenEdit())
        return false;
    return SaveAsEntryAction([this] {
        if (!BuildJournalLines().empty())
            FModule->SaveOB(BuildJournalLines());
        return true;
    });
}

void TfrmOBDP::DropChanges() { FModule->Rollback(); }

void TfrmOBDP::FormClose(QObject* sender, TCloseAction& action)
{
    action = caFree;
    // The module is missing if FormCreate did not get as far as making it. RunGuarded keeps a
    // failed rollback from stopping the close.
    if (FModule && FModule->Transaction.InTransaction())
        RunGuarded([this] { FModule->Transaction.Rollback(); });
    TfrmActivity::FormClose(sender, action);
}
