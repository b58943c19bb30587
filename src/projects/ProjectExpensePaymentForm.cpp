/*
 * Shows the payment as a dialog and passes the entries on to a TdmProjectExpensePayment, which
 * holds the data and refuses bad values. The grid shows the module's lines plus one entry row,
 * whose account and memo wait in FPendingAccount and FPendingMemo until an amount turns them into
 * a line. A typed cell goes from cellChanged through TakePendingCell to CellChanged, and ShowLines
 * then redraws the grid from the module. FFilling marks changes made by the code itself, so that
 * the handlers ignore them. OK and printing both go through Save, which first collects what is
 * still being typed.
 */
#include "projects/ProjectExpensePaymentForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityDialog.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/InventoryWindowParts.h"
#include "inventory/NvxDBGridAutoSearchUnit.h"
#include "projects/LabourCostForms.h"
#include "projects/MatInUsedText.h"
#include "projects/ProjectExpensePaymentDM.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ListWindowLayout.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvLanguage.h"
#include "ui/PreviewButton.h"
#include "ui/SaveKey.h"
#include "ui/SearchForms.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QAction>
#include <QtGui/QKeyEvent>
#include <QtGui/QStandardItemModel>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace MT = MatInUsedText;

namespace {

QString ExpenseAmountText(Currency v) { return FormatCurrUnits(QStringLiteral("#,##0.####"), v.Raw(), FormatSettings()); }

// The cell's text and kind; its item is kept (an editor open on it stays its own).
void ExpenseCell(QTableWidget* grid, int row, int column, const QString& text, bool editable, bool number)
{
    // Setting an item's text or flags raises cellChanged, so callers must have FFilling set. The
    // flags are compared first to avoid a needless signal.
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
    const Qt::ItemFlags flags = editable ? item->flags() | Qt::ItemIsEditable : item->flags() & ~Qt::ItemIsEditable;
    if (flags != item->flags())
        item->setFlags(flags);
    if (number)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// The account cell's editor: the dialog watches its keys, a character typed over its wholly
// selected (or empty) text opening the account search.
class AccountCellDelegate : public QStyledItemDelegate {
public:
    // The key watcher is not owned and must outlive the editors; here it is the dialog that also
    // holds the grid.
    AccountCellDelegate(QObject* parent, QObject* keyWatcher) : QStyledItemDelegate(parent), FKeyWatcher(keyWatcher) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
        if (editor) {
            // eventFilter recognises the editor by this name, so both places have to agree.
            editor->setObjectName(QStringLiteral("edtAccountCell"));
            editor->installEventFilter(FKeyWatcher);
        }
        return editor;
    }

private:
    QObject* FKeyWatcher;
};

} // namespace

TfrmProjectExpensePayment::TfrmProjectExpensePayment(QWidget* owner, TIBDatabase* database, int projectID, int userID)
    : TAnchestorForm(owner), FModule(std::make_unique<TdmProjectExpensePayment>(nullptr, database, nullptr, userID)),
      FDatabase(database)
{
    setObjectName(QStringLiteral("frmProjectExpensePayment"));
    SetCaption(MT::EXPENSE_PAYMENT_ROW.Text());
    setWindowIcon(ThemeIcon(QStringLiteral("wallet-open"), QStyle::SP_DialogApplyButton));
    resize(720, 480);
    BuildControls();
    TdmProjectExpensePayment& dm = *FModule;
    // The callbacks are set before ConnectDatabase, NewPayment and SetProject run, so that
    // messages and totals from those calls already reach the dialog.
    dm.OnMessageUser = [](const QString& text) { MessageDlg(text, TMsgDlgType::mtInformation, mbOK); };
    dm.OnVisibleSubsidiary = [this](bool visible) {
        cboSubsidiary->setVisible(visible);
        if (visible)
            FillSubsidiaries();
    };
    dm.OnPrintTotal = [this](Currency) { ShowTotal(); };
    dm.OnPlaySound = [] { PlayDocumentSavedSound(); };
    dm.OnFieldFocus = [this](TdmProjectExpensePayment::TField field) { FocusField(int(field)); };
    LanguageForm1->LoadLanguage();
    const char* const titles[Columns][2] = {{"GLAccount", "Account No"}, {"AccountName", "Account Name"}, {"Amount", "Amount"},
                                            {"Memo", "Memo"}};
    const TResString* const defaults[Columns] = {&MT::COL_ACCOUNT_NO, &MT::COL_ACCOUNT_NAME, &MT::COL_AMOUNT, &MT::COL_MEMO};
    QStringList headers;
    // A title is looked up by grid name and column key, such as "grdExpense.Amount", with the
    // built-in text handed over as the default.
    for (int c = 0; c < Columns; ++c)
        headers << LanguageForm1->LanguageText(QStringLiteral("grdExpense.") + QLatin1String(titles[c][0]), defaults[c]->Text());
    grdExpense->setHorizontalHeaderLabels(headers);
    FitColumnsToTitles(grdExpense, headers, ColMemo);
    grdExpense->setColumnWidth(ColAccountName, 200);
    grdExpense->setColumnWidth(ColAmount, 130);
    grdExpense->horizontalHeader()->setStretchLastSection(true);
    cboSubsidiary->setPlaceholderText(QStringLiteral("--%1--").arg(MT::SELECT_SUBSIDIARY.Text()));
    // The order matters: the right is read here, NewPayment raises an exception without it, and
    // the lists are filled afterwards because they use the module's work transaction and its
    // current selection.
    dm.ConnectDatabase();
    FRightPrint = dm.CanPay();
    btnPreview->setEnabled(FRightPrint);
    dm.NewPayment();
    FillProjects();
    FillPaid();
    // An id that is not in the list, such as that of a finished project, is passed over and the
    // dialog opens with no project. The module is set first, so that a refused project leaves the
    // box unselected.
    if (projectID > 0 && cboProject->findData(projectID) >= 0)
        RunGuarded([&] {
            dm.SetProject(projectID);
            cboProject->setCurrentIndex(cboProject->findData(projectID));
        });
    edtVoucherNo->setText(dm.VoucherNo);
    edtDate->SetDate(dm.PaymentDate);
    ShowLines();
}

TfrmProjectExpensePayment::~TfrmProjectExpensePayment()
{
    // Members such as FModule are destroyed before QWidget deletes its child widgets, so a signal
    // from one of these boxes during the teardown would run a handler without a module.
    for (QWidget* w : std::initializer_list<QWidget*>{edtVoucherNo, edtDate, cboProject, cboPaid, cboSubsidiary, grdExpense})
        w->blockSignals(true);
    LanguageForm1->ReleaseLanguage();
}

void TfrmProjectExpensePayment::BuildControls()
{
    edtVoucherNo = new QLineEdit(this);
    edtVoucherNo->setObjectName(QStringLiteral("edtVoucherNo"));
    edtVoucherNo->setMaxLength(30);
    edtDate = new TDateEdit(this);
    edtDate->setObjectName(QStringLiteral("edtDate"));
    cboProject = new QComboBox(this);
    cboProject->setObjectName(QStringLiteral("cboProject"));
    cboProject->setMinimumWidth(260);
    cboPaid = new QComboBox(this);
    cboPaid->setObjectName(QStringLiteral("cboPaid"));
    cboPaid->setMinimumWidth(260);
    cboSubsidiary = new QComboBox(this);
    cboSubsidiary->setObjectName(QStringLiteral("cboSubsidiary"));
    cboSubsidiary->setMinimumWidth(200);
    cboSubsidiary->hide();
    edtRate = new QLineEdit(this);
    edtRate->setObjectName(QStringLiteral("edtRate"));
    edtRate->setAlignment(Qt::AlignRight);
    edtRate->setFixedWidth(120);
    const TPreviewButton preview = NewPreviewButton(this, [this](bool onScreen) { PrintAndClose(onScreen); });
    btnPreview = preview.Button;
    popPreview = preview.Preview;
    popPrinter = preview.Printer;

    auto* grid = new QGridLayout;
    grid->addWidget(NewBuddyLabel(this, "lblVoucherNo", "Vo&ucher No.", edtVoucherNo), 0, 0);
    grid->addWidget(edtVoucherNo, 0, 1);
    grid->addWidget(NewBuddyLabel(this, "lblDate", "&Date", edtDate), 0, 2);
    grid->addWidget(edtDate, 0, 3);
    grid->addWidget(NewBuddyLabel(this, "lblProject", "Pro&ject", cboProject), 1, 0);
    grid->addWidget(cboProject, 1, 1, 1, 3);
    grid->addWidget(NewBuddyLabel(this, "lblPaid", "&Paid", cboPaid), 2, 0);
    grid->addWidget(cboPaid, 2, 1);
    grid->addWidget(cboSubsidiary, 2, 2, 1, 2);
    lblRate = NewBuddyLabel(this, "lblRate", "&Rate", edtRate);
    grid->addWidget(lblRate, 3, 0);
    grid->addWidget(edtRate, 3, 1);
    grid->setColumnStretch(1, 1);
    lblRate->hide();
    edtRate->hide();

    lblLabour = new QLabel(QStringLiteral("Labour Expenses"), this);
    lblLabour->setObjectName(QStringLiteral("lblLabour"));
    QFont bold = lblLabour->font();
    bold.setBold(true);
    lblLabour->setFont(bold);
    grdExpense = new QTableWidget(0, Columns, this);
    grdExpense->setObjectName(QStringLiteral("grdExpense"));
    grdExpense->verticalHeader()->hide();
    grdExpense->setSelectionMode(QAbstractItemView::SingleSelection);
    grdExpense->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grdExpense->setContextMenuPolicy(Qt::ActionsContextMenu);
    // The grid's own keys reach eventFilter this way while no cell editor has the focus; the
    // account editor gets its filter from the delegate.
    grdExpense->installEventFilter(this);
    actNewLine = new QAction(MT::MENU_NEW.Text(), grdExpense);
    actNewLine->setObjectName(QStringLiteral("actNewLine"));
    actNewLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    // The shortcut also works while a cell editor, a child of the grid, has the focus; the
    // handlers commit that editor first.
    actNewLine->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    actDeleteLine = new QAction(MT::MENU_DELETE.Text(), grdExpense);
    actDeleteLine->setObjectName(QStringLiteral("actDeleteLine"));
    actDeleteLine->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    actDeleteLine->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    grdExpense->addAction(actNewLine);
    grdExpense->addAction(actDeleteLine);
    lblTotal = new QLabel(this);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setFont(bold);
    lblTotal->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    auto* labourRow = new QHBoxLayout;
    labourRow->addWidget(lblLabour);
    labourRow->addStretch(1);
    labourRow->addWidget(btnPreview);
    main->addLayout(labourRow);
    main->addWidget(grdExpense, 1);
    main->addWidget(lblTotal);
    main->addLayout(AddOkCancelRow(btnOK, btnCancel, [this] {
        if (Save()) {
            SetModalResult(mrOk);
            if (isVisible())
                close();
        }
    }));
    btnOK->setText(QStringLiteral("&OK"));
    btnCancel->setText(QStringLiteral("&Cancel"));
    // Cancel (and Esc) also closes the dialog shown without its modal loop.
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        if (isVisible())
            close();
    });
    // Enter moves on from box to box; only a click or Alt+O saves.
    btnOK->setDefault(false);
    btnOK->setAutoDefault(false);
    btnCancel->setAutoDefault(false);
    for (QWidget* w : std::initializer_list<QWidget*>{edtVoucherNo, edtDate, cboProject, cboPaid, cboSubsidiary, edtRate})
        w->installEventFilter(this);
    QWidget::setTabOrder(edtVoucherNo, edtDate);
    QWidget::setTabOrder(edtDate, cboProject);
    QWidget::setTabOrder(cboProject, cboPaid);
    QWidget::setTabOrder(cboPaid, cboSubsidiary);
    QWidget::setTabOrder(cboSubsidiary, edtRate);
    QWidget::setTabOrder(edtRate, grdExpense);
    QWidget::setTabOrder(grdExpense, btnPreview);
    QWidget::setTabOrder(btnPreview, btnOK);
    QWidget::setTabOrder(btnOK, btnCancel);
    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));

    connect(edtVoucherNo, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling)
            FModule->VoucherNo = edtVoucherNo->text().trimmed();
    });
    // An empty or invalid date leaves the module's date alone here; TakeHeader checks a non-empty
    // text again on saving.
    connect(edtDate, &QLineEdit::editingFinished, this, [this] {
        if (!FFilling && edtDate->IsValidDate() && !edtDate->IsEmpty())
            FModule->PaymentDate = edtDate->Date();
    });
    // The activated signal comes from the user's choice, not from setCurrentIndex. Choosing the
    // present project again returns early, because SetProject would clear the lines.
    connect(cboProject, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (FFilling)
            return;
        const int chosen = cboProject->currentData().toInt();
        if (chosen == FModule->ProjectID)
            return;
        // The waiting account was checked against the former project, so it is dropped before the
        // project changes.
        FPendingAccount.clear();
        FPendingMemo.clear();
        if (!RunGuarded([&] { FModule->SetProject(chosen); })) {
            // The old value of FFilling is put back rather than false, so that a nested fill does
            // not end an outer one early. The box returns to the module's project; when none is
            // chosen, findData gives -1 and the box shows no choice.
            const bool filling = FFilling;
            FFilling = true;
            cboProject->setCurrentIndex(cboProject->findData(FModule->ProjectID));
            FFilling = filling;
            cboProject->setFocus();
        }
        ShowLines();
    });
    connect(cboPaid, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (FFilling)
            return;
        const QString account = cboPaid->currentData().toString();
        // Choosing the same account again must stop here: SetPaid would reset a typed rate and the
        // chosen subsidiary.
        if (account == FModule->Paid)
            return;
        if (!RunGuarded([&] { FModule->SetPaid(account); })) {
            const bool filling = FFilling;
            FFilling = true;
            cboPaid->setCurrentIndex(cboPaid->findData(FModule->Paid));
            FFilling = filling;
            cboPaid->setFocus();
            return;
        }
        // The rate box follows the account just taken; for an account in the home currency it
        // stays hidden and the rate loaded by SetPaid stands.
        const bool foreign = FModule->PaidForeign;
        lblRate->setVisible(foreign);
        edtRate->setVisible(foreign);
        edtRate->setText(FormatCurrUnits(QStringLiteral("#,##0.####"), FModule->ExchangeRate.Raw(), FormatSettings()));
    });
    connect(cboSubsidiary, qOverload<int>(&QComboBox::activated), this, [this](int) {
        if (!FFilling)
            FModule->SetSubsidiary(cboSubsidiary->currentData().toInt());
    });
    connect(edtRate, &QLineEdit::editingFinished, this, [this] {
        if (FFilling)
            return;
        // A rate of 0 or less is refused and the module keeps its former rate. The ampersand
        // marking the label's shortcut key is taken out, so "&Rate" appears in the message as
        // "Rate".
        RunGuarded([&] {
            const Currency rate = ParseEnteredAmount(edtRate->text(), false);
            if (rate.Raw() <= 0)
                throw Exception(Format(ProjectResourceString::MSG_ERROR_INVALID.Text(), {lblRate->text().remove(QLatin1Char('&'))}));
            FModule->ExchangeRate = rate;
        });
    });
    // A typed cell is taken once its editor has closed (a refusal's message box never stands
    // over an open editor); Enter that closed it then goes on to the next cell.
    connect(grdExpense, &QTableWidget::cellChanged, this, [this](int row, int column) {
        if (FFilling)
            return;
        // Only the position is stored. The text is read from the cell when the queued call runs,
        // by which time closeEditor has set FEnterClosed.
        FPendingRow = row;
        FPendingColumn = column;
        QMetaObject::invokeMethod(this, [this] { TakePendingCell(); }, Qt::QueuedConnection);
    });
    auto* accountDelegate = new AccountCellDelegate(grdExpense, this);
    grdExpense->setItemDelegateForColumn(ColAccount, accountDelegate);
    // A delegate sends its own closeEditor, so the account column's delegate has to be connected
    // as well as the grid's. SubmitModelCache is the hint Qt sends when Enter closes an editor;
    // Tab and loss of focus give other hints.
    for (QAbstractItemDelegate* delegate : std::initializer_list<QAbstractItemDelegate*>{grdExpense->itemDelegate(), accountDelegate})
        connect(delegate, &QAbstractItemDelegate::closeEditor, this, [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
            FEnterClosed = hint == QAbstractItemDelegate::SubmitModelCache;
        });
    connect(grdExpense, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        if (column == ColAccount)
            SearchAccount(QString());
    });
    connect(actNewLine, &QAction::triggered, this, [this] { NewLine(); });
    connect(actDeleteLine, &QAction::triggered, this, [this] { DeleteCurrentLine(); });
}

void TfrmProjectExpensePayment::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    edtVoucherNo->setFocus();
}

void TfrmProjectExpensePayment::FillProjects()
{
    const bool filling = FFilling;
    FFilling = true;
    cboProject->clear();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FModule->WorkTransaction());
    // These are the conditions SetProject queries with, so a project offered here passes its first
    // check unless it has changed since.
    ExecSQLValues(q, QStringLiteral("select PROJECTID, PROJECTNAME from PROJECT where FINISHED = 0 and TYPEOFPROJECT = 1 order by "
                                    "PROJECTNAME"),
                  {});
    for (; !q.Eof(); q.Next())
        cboProject->addItem(q.Fields(1).AsString(), q.Fields(0).AsInteger());
    q.Close();
    cboProject->setCurrentIndex(cboProject->findData(FModule->ProjectID));
    FFilling = filling;
}

void TfrmProjectExpensePayment::FillPaid()
{
    const bool filling = FFilling;
    FFilling = true;
    cboPaid->clear();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FModule->WorkTransaction());
    // Leaf bank accounts, a separator, then leaf liability accounts.
    // Suspended accounts, which the payment would refuse, are not offered.
    ExecSQLValues(q, QStringLiteral("select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE from GLACCNT g where ACCOUNTTYPE in (?) and "
                                    "coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = "
                                    "g.GLACCOUNT) union select first 1 '-', '----------------------------------------------------', 8 "
                                    "from COMPANY union select GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE from GLACCNT g where ACCOUNTTYPE in "
                                    "(?, ?, ?) and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from GLACCNT c where "
                                    "c.PARENTACCOUNT = g.GLACCOUNT) order by 3, 2"),
                  {7, 13, 14, 15});
    // Sorting by type puts the separator, which carries type 8, after the accounts of type 7 and
    // before those of types 13, 14 and 15; within a type the names decide.
    for (; !q.Eof(); q.Next()) {
        const QString account = q.Fields(0).AsString();
        cboPaid->addItem(account == QStringLiteral("-") ? q.Fields(1).AsString() : account + QStringLiteral(" - ") + q.Fields(1).AsString(),
                         account);
        // The separator between the bank and the liability accounts is no choice: the arrow
        // keys pass over it.
        if (account == QStringLiteral("-"))
            if (auto* model = qobject_cast<QStandardItemModel*>(cboPaid->model()))
                model->item(cboPaid->count() - 1)->setEnabled(false);
    }
    q.Close();
    cboPaid->setCurrentIndex(cboPaid->findData(FModule->Paid));
    FFilling = filling;
}

// Lists unsuspended persons whose currency equals that of the account paid from, so SetPaid must
// have stored Paid before this runs. No entry is preselected, which matches the Subsidiary of 0
// that SetPaid leaves.
void TfrmProjectExpensePayment::FillSubsidiaries()
{
    const bool filling = FFilling;
    FFilling = true;
    cboSubsidiary->clear();
    TIBSQL q;
    q.SetDatabase(FDatabase);
    q.SetTransaction(FModule->WorkTransaction());
    ExecSQLValues(q, QStringLiteral("select ID, PERSONNO, NAME from PERSONDATA where SUSPENDED = 0 and PERSONTYPE <> 2 and CURRENCYID = "
                                    "(select CURRENCYID from GLACCNT where GLACCOUNT = ?) order by PERSONTYPE desc, NAME"),
                  {FModule->Paid});
    for (; !q.Eof(); q.Next())
        cboSubsidiary->addItem(q.Fields(1).AsString() + QStringLiteral(" - ") + q.Fields(2).AsString(), q.Fields(0).AsInteger());
    q.Close();
    cboSubsidiary->setCurrentIndex(-1);
    FFilling = filling;
}

// The module's lines, then the line being typed (its account kept until its amount comes).
void TfrmProjectExpensePayment::ShowLines()
{
    const bool filling = FFilling;
    FFilling = true;
    const auto& lines = FModule->Lines;
    // One row more than there are lines: with 2 lines the grid has 3 rows, and row 2 is the entry
    // row.
    grdExpense->setRowCount(int(lines.size()) + 1);
    for (int r = 0; r < int(lines.size()); ++r) {
        const TProjectExpenseLine& l = lines[size_t(r)];
        ExpenseCell(grdExpense, r, ColAccount, l.GLAccount, true, false);
        ExpenseCell(grdExpense, r, ColAccountName, l.AccountName, false, false);
        ExpenseCell(grdExpense, r, ColAmount, ExpenseAmountText(l.Amount), true, true);
        ExpenseCell(grdExpense, r, ColMemo, l.Memo, true, false);
    }
    const int last = int(lines.size());
    QString pendingName;
    // The name is not kept with the waiting account, so it is looked up again on each redraw; a
    // refusal there leaves the name blank.
    if (!FPendingAccount.isEmpty())
        RunGuarded([&] { pendingName = FModule->CheckLineAccount(FPendingAccount); });
    ExpenseCell(grdExpense, last, ColAccount, FPendingAccount, true, false);
    ExpenseCell(grdExpense, last, ColAccountName, pendingName, false, false);
    ExpenseCell(grdExpense, last, ColAmount, QString(), true, true);
    ExpenseCell(grdExpense, last, ColMemo, FPendingMemo, true, false);
    FFilling = filling;
    ShowTotal();
}

void TfrmProjectExpensePayment::ShowTotal()
{
    const Currency total = FModule->Total();
    lblTotal->setText(total.Raw() == 0 ? QString()
                                       : QStringLiteral("%1 : %2").arg(MT::TOTAL_EXPENSE.Text(), ExpenseAmountText(total)));
}

// Runs from the queued call and directly from NewLine, DeleteCurrentLine and TakeHeader, which
// cannot wait for it. Whichever comes first empties the pending position, and a later call returns
// at once.
void TfrmProjectExpensePayment::TakePendingCell()
{
    if (FPendingRow < 0)
        return;
    const int row = FPendingRow;
    const int column = FPendingColumn;
    // Emptied before CellChanged runs, because a refusal there can open a message box whose event
    // loop could deliver the queued call for the same cell.
    FPendingRow = FPendingColumn = -1;
    const bool enter = FEnterClosed;
    FEnterClosed = false;
    if (Closing())
        return;
    if (CellChanged(row, column) && enter)
        GotoNextCell();
}

// Takes the cell's text into the module and tells whether it was accepted. A row below the line
// count changes a stored line. The row after them gathers a new one: the account is checked and
// kept, the memo is kept, and the amount appends the line. With 2 lines, an amount typed in row 2
// makes it the third line, and ShowLines adds row 3 for the next.
bool TfrmProjectExpensePayment::CellChanged(int row, int column)
{
    if (FFilling)
        return true;
    const QString text = grdExpense->item(row, column) ? grdExpense->item(row, column)->text().trimmed() : QString();
    const int count = int(FModule->Lines.size());
    bool ok = true;
    if (row < count) {
        ok = RunGuarded([&] {
            if (column == ColAccount)
                FModule->SetLineAccount(row, text);
            else if (column == ColAmount)
                FModule->SetLineAmount(row, ParseEnteredAmount(text, false));
            else if (column == ColMemo)
                FModule->SetLineMemo(row, grdExpense->item(row, column)->text());
        });
    } else if (column == ColAccount) {
        if (text.isEmpty())
            FPendingAccount.clear();
        else
            ok = RunGuarded([&] {
                FModule->CheckLineAccount(text);
                FPendingAccount = text;
            });
    } else if (column == ColMemo) {
        // The memo is taken untrimmed, unlike the account and the amount, and cut to the 80
        // characters the module allows for stored lines.
        FPendingMemo = grdExpense->item(row, column)->text().left(80);
    } else if (column == ColAmount && !text.isEmpty()) {
        ok = RunGuarded([&] {
            const Currency amount = ParseEnteredAmount(text, false);
            if (FPendingAccount.isEmpty()) {
                grdExpense->setCurrentCell(row, ColAccount);
                throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {MT::COL_ACCOUNT_NO.Text()}));
            }
            // The waiting values are cleared only after AppendLine has returned, so a refused
            // amount, such as 0, keeps the account and the memo in the entry row.
            FModule->AppendLine(FPendingAccount, amount, FPendingMemo);
            FPendingAccount.clear();
            FPendingMemo.clear();
        });
    }
    // Redrawn after a refusal too, so that the cell shows the stored value again in place of the
    // refused text.
    ShowLines();
    if (!ok) {
        grdExpense->setFocus();
        grdExpense->setCurrentCell(row, column);
    }
    return ok;
}

// The next cell a clerk types into, past the account name; after the memo the next line.
void TfrmProjectExpensePayment::GotoNextCell()
{
    if (Closing())
        return;
    const int row = qMax(0, grdExpense->currentRow());
    int column = grdExpense->currentColumn() + 1;
    if (column == ColAccountName)
        ++column;
    // An amount that has just appended a line leaves the cursor on that line, so Enter leads to
    // its memo, and Enter there to the account of the new entry row. The qMin keeps the step
    // inside the grid.
    if (column >= Columns)
        grdExpense->setCurrentCell(qMin(row + 1, grdExpense->rowCount() - 1), ColAccount);
    else
        grdExpense->setCurrentCell(row, column);
}

void TfrmProjectExpensePayment::NewLine()
{
    // The open editor is committed and its cell taken first, because an amount taken there can add
    // a line and move the entry row; rowCount is read afterwards.
    CommitGridEditor(grdExpense);
    TakePendingCell();
    grdExpense->setFocus();
    grdExpense->setCurrentCell(grdExpense->rowCount() - 1, ColAccount);
    SearchAccount(QString());
}

void TfrmProjectExpensePayment::DeleteCurrentLine()
{
    // An edit still waiting is known by its row number. It is taken before the deletion, as
    // afterwards the same number would mean the line that moved up.
    CommitGridEditor(grdExpense);
    TakePendingCell();
    const int row = grdExpense->currentRow();
    if (row < 0)
        return;
    if (row < int(FModule->Lines.size()))
        FModule->DeleteLine(row);
    else {
        FPendingAccount.clear();
        FPendingMemo.clear();
    }
    ShowLines();
    grdExpense->setCurrentCell(qMin(row, grdExpense->rowCount() - 1), ColAccount);
}

// Opens the search on the account cell of the current row, starting from what was typed. It
// returns at once while a search is already open, since a key press and a double click can both
// lead here.
void TfrmProjectExpensePayment::SearchAccount(const QString& typed)
{
    if (IsGLAccountSearchOpen() || Closing())
        return;
    RunGuarded([&] {
        if (FModule->ProjectID <= 0) {
            cboProject->setFocus();
            throw Exception(Format(ProjectResourceString::MSG_ERROR_EMPTY.Text(), {ProjectResourceString::STR_PROJ.Text()}));
        }
        // The statement below leaves out types 8 and 13 just as SetProject does, so that an
        // account found here is also in the list CheckLineAccount compares with.
        const int row = qMax(0, grdExpense->currentRow());
        // The expense accounts of the project's labour costs, neither receivable nor payable.
        const QString statement = QStringList{
            QStringLiteral("Select distinct g.GLAccount, g.AccountName, 0 ChildCount"),
            QStringLiteral("from ProjectBudgetCost b inner join ProjectCost c on c.ID = b.CostID inner join GlAccnt g on "
                           "g.GLAccount = c.ExpenseAccount and g.AccountType not in (%1, %2)")
                .arg(8)
                .arg(13),
            QStringLiteral("where b.ID =%1").arg(FModule->ProjectID),
            QStringLiteral("Order By G.GLAccount"),
        }.join(QLatin1Char('\n'));
        TTableAutoSearchCell cell(grdExpense, row, ColAccount, typed.trimmed(), FDatabase);
        // Ctrl+S in the search takes the account and saves as OK does.
        cell.OnSave = [this] { btnOK->click(); };
        RunCellAutoSearch(cell, AutoSearchAccountTag, statement, QStringLiteral("G"));
    });
}

// Saving can start while a box still has the focus and has not sent editingFinished, for example
// when OK is reached by its shortcut, so the number, the date and the open cell are read here once
// more.
void TfrmProjectExpensePayment::TakeHeader()
{
    CommitGridEditor(grdExpense);
    // A remembered Enter would make TakePendingCell move the cursor on in the middle of saving.
    FEnterClosed = false;
    TakePendingCell();
    FModule->VoucherNo = edtVoucherNo->text().trimmed();
    if (!edtDate->IsEmpty()) {
        // The text is checked before the date is read; an empty box leaves the date the module
        // already has.
        edtDate->CheckValidDate();
        FModule->PaymentDate = edtDate->Date();
    }
}

// True when TakeHeader and the module's Save both went through; a refusal in either makes it
// false, and the callers then keep the dialog open.
bool TfrmProjectExpensePayment::Save()
{
    return RunGuarded([&] {
        TakeHeader();
        FModule->Save(true);
    });
}

void TfrmProjectExpensePayment::PrintAndClose(bool preview)
{
    if (MessageDlg(MT::CLOSE_AND_SAVE.Text() + QLatin1Char('\r') + MT::CONTINUE_ASK_LINE.Text(), TMsgDlgType::mtConfirmation,
                   mbYes | mbNo) != mrYes)
        return;
    // The report finds the voucher by its number in the database, so the payment has to be
    // committed before printing starts.
    if (!Save())
        return;
    // The voucher is saved whatever becomes of its printing.
    RunGuarded([&] {
        QString number = FModule->VoucherNumber();
        // Quotes are doubled for the quoted text below: the number A'1 gives the filter
        // JV_PRJ.JVNUMBER#=#'A''1'.
        number.replace(QLatin1Char('\''), QStringLiteral("''"));
        // Exactly this voucher: its number compared for equality, so that "%" or "_" in it
        // matches no other voucher.
        const QString filter = QStringLiteral("JV_PRJ.JVNUMBER#=#'%1'").arg(number);
        const QString report = QStringLiteral("TNvxReportProjectExpensePayment");
        if (preview) {
            PreviewLabourCostReport(report, filter);
            return;
        }
        TRegisterShowPage* registry = GetRegisterShowPage();
        if (!registry)
            return;
        // Parameters left from an earlier page are cleared before the filter and the printer
        // target are set.
        registry->ClearParams();
        registry->Filters() = QStringList{filter};
        // Straight to the printer.
        registry->Params().Int1 = 1;
        registry->ShowPage(report);
    });
    // Reached when printing fails as well. A dialog left open after the commit would invite a
    // second save of the same payment.
    SetModalResult(mrOk);
    if (isVisible())
        close();
}

void TfrmProjectExpensePayment::FocusField(int field)
{
    switch (TdmProjectExpensePayment::TField(field)) {
    case TdmProjectExpensePayment::fldProject:
        cboProject->setFocus();
        break;
    case TdmProjectExpensePayment::fldDate:
        edtDate->setFocus();
        break;
    case TdmProjectExpensePayment::fldPaid:
        cboPaid->setFocus();
        break;
    case TdmProjectExpensePayment::fldSubsidiary:
        cboSubsidiary->setFocus();
        break;
    case TdmProjectExpensePayment::fldLines:
        grdExpense->setFocus();
        // The last row is the entry row, where a payment without lines gets its first one.
        grdExpense->setCurrentCell(grdExpense->rowCount() - 1, ColAccount);
        break;
    }
}

// Handles three cases: keys in the account cell's editor, keys on the grid itself, and Enter in a
// header box, which moves on to the next control. What is not handled goes on to the base class.
bool TfrmProjectExpensePayment::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
        if (watched->objectName() == QLatin1String("edtAccountCell")) {
            // A clerk who has started to change the account keeps typing in the cell.
            auto* editor = qobject_cast<QLineEdit*>(watched);
            QString typed;
            // With 5100 wholly selected, typing 6 opens the search with that key; with the cursor
            // behind a typed 51, a 0 simply goes into the cell.
            if (editor && (editor->text().isEmpty() || editor->selectedText() == editor->text()) &&
                IsTableCellAutoSearchKey(key, typed)) {
                SearchAccount(typed);
                return true;
            }
            return TAnchestorForm::eventFilter(watched, event);
        }
        if (watched == grdExpense) {
            if (enter) {
                GotoNextCell();
                return true;
            }
            // A character typed (or pasted) into the account cell while its editor is closed opens
            // the account search on it; the cell keeps its account until one is chosen there.
            QString typed;
            if (grdExpense->currentColumn() == ColAccount && IsTableCellAutoSearchKey(key, typed)) {
                SearchAccount(typed);
                return true;
            }
        } else if (enter) {
            // While the combo's list or the date's calendar is open, Enter belongs to it, so the
            // focus must not move on.
            auto* combo = qobject_cast<QComboBox*>(watched);
            if (combo && combo->view() && combo->view()->isVisible())
                return TAnchestorForm::eventFilter(watched, event);
            if (watched == edtDate && edtDate->PopupVisible())
                return TAnchestorForm::eventFilter(watched, event);
            // The key is consumed here and the line edit does not see Enter, so the signal is sent
            // by hand; its handlers store the value before the focus moves.
            if (auto* line = qobject_cast<QLineEdit*>(watched))
                Q_EMIT line->editingFinished();
            focusNextChild();
            return true;
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}

void RegisterProjectExpensePaymentForm()
{
    RegisterPageForm(QStringLiteral("TfrmProjectExpensePayment"), [](TShowPage& page, int32_t) -> TAnchestorForm* {
        // Int1 carries the project to preselect; with 0 the dialog opens without one.
        return CreateForm<TfrmProjectExpensePayment>(nullptr, GetIBDatabase(), page.Params().Int1, GetCurrentUserID());
    });
}
