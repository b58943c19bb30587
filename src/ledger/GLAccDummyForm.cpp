/*
 * Shows the account rows of TdmGLAccDummy in an editable table and saves them row by row. A typed
 * cell goes through the model's setData, which opens the row with EnsureEditing and hands the
 * value to the grid; leaving the row posts it through PostRow. The form either owns its
 * transaction and commits in SaveAll, or works in one shared by its owner and leaves the commit to
 * that owner. FTransaction is null in the shared case, and the saving and closing code tests it to
 * tell the two apart. FPending records changes that are posted or deleted but not yet committed.
 */
#include "ledger/GLAccDummyForm.h"

#include "core/ProjectResourceString.h"
#include "fb/IBDatabase.h"
#include "ledger/GLAccDummyDM.h"
#include "ledger/GLAccountDM.h"
#include "ledger/GLAccountForm.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "ui/ShowPage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/Messages.h"

#include <QtCore/QAbstractTableModel>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableView>
#include <QtWidgets/QVBoxLayout>

#include <iterator>

namespace GLAccDummyText {
constinit TResString CASH_BANK_CAPTION{"GLACCDUMMY_CASH_BANK_CAPTION", "Cash/Bank Information"};
// ShowTotals fills the placeholder with the sums of all currencies joined into one text.
constinit TResString TOTAL{"GLACCDUMMY_TOTAL", "Total %s"};
constinit TResString DELETE_ASK{"GLACCDUMMY_DELETE_ASK", "Do you wish to delete %s ?"};
constinit TResString NO_RECORD_TO_DELETE{"GLACCDUMMY_NO_RECORD_TO_DELETE", "No Record To Delete"};
// The titles of the grid's columns, in their order.
constinit TResString TITLE_NUMBER{"GLACCDUMMY_TITLE_NUMBER", "Acc No"};
constinit TResString TITLE_NAME{"GLACCDUMMY_TITLE_NAME", "Name"};
constinit TResString TITLE_TYPE{"GLACCDUMMY_TITLE_TYPE", "Type"};
constinit TResString TITLE_CURRENCY{"GLACCDUMMY_TITLE_CURRENCY", "Currency"};
constinit TResString TITLE_BALANCE{"GLACCDUMMY_TITLE_BALANCE", "Opening Balance"};
constinit TResString TITLE_AS_OF{"GLACCDUMMY_TITLE_AS_OF", "As Of"};
constinit TResString TITLE_CURRENT_BALANCE{"GLACCDUMMY_TITLE_CURRENT_BALANCE", "Current Balance"};
constinit TResString TITLE_CURRENT_DATE{"GLACCDUMMY_TITLE_CURRENT_DATE", "Balance Date"};

// The message tables translate these texts.
const TResStringGroup GLAccDummyTexts{&CASH_BANK_CAPTION, &TOTAL, &DELETE_ASK, &NO_RECORD_TO_DELETE, &TITLE_NUMBER,
                                      &TITLE_NAME, &TITLE_TYPE, &TITLE_CURRENCY, &TITLE_BALANCE, &TITLE_AS_OF,
                                      &TITLE_CURRENT_BALANCE, &TITLE_CURRENT_DATE};
} // namespace GLAccDummyText

// Holds no data of its own: each call reads the grid's current rows. Whoever adds, removes or
// reloads rows must therefore call Reset, or the view keeps a stale row count.
class TGLAccDummyModel : public QAbstractTableModel {
public:
    explicit TGLAccDummyModel(TfrmGLAccDummy* form) : FForm(form) {}

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : int(FForm->Grid()->Rows().size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        // Outside basic mode the columns end before ColCurrentBalance, so the current balance and
        // its date have to stay the last columns of the enum.
        return parent.isValid() ? 0 : (FForm->FBasic ? int(TfrmGLAccDummy::ColCount) : int(TfrmGLAccDummy::ColCurrentBalance));
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        using namespace GLAccDummyText;
        static const TResString* const titles[] = {&TITLE_NUMBER,  &TITLE_NAME,  &TITLE_TYPE,            &TITLE_CURRENCY,
                                                   &TITLE_BALANCE, &TITLE_AS_OF, &TITLE_CURRENT_BALANCE, &TITLE_CURRENT_DATE};
        // Catches a column added without a title, but not titles in the wrong order.
        static_assert(std::size(titles) == TfrmGLAccDummy::ColCount);
        if (role != Qt::DisplayRole || o != Qt::Horizontal || section < 0 || section >= TfrmGLAccDummy::ColCount)
            return {};
        return titles[section]->Text();
    }
    // Every valid cell can be selected; the two balance columns lose only the edit flag, in basic
    // mode or on a row with sub-accounts.
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        if (!index.isValid())
            return f;
        // the cash/bank balance at a date is typed only in basic mode; the balance there follows from it
        if (FForm->FBasic && (index.column() == TfrmGLAccDummy::ColBalance || index.column() == TfrmGLAccDummy::ColAsOf))
            return f;
        // an account with sub-accounts takes no balance of its own
        if ((index.column() == TfrmGLAccDummy::ColBalance || index.column() == TfrmGLAccDummy::ColAsOf) &&
            index.row() < rowCount(QModelIndex()) && FForm->Grid()->Rows()[size_t(index.row())].CountChild > 0)
            return f;
        return f | Qt::ItemIsEditable;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount(QModelIndex()))
            return {};
        if (role == Qt::TextAlignmentRole && (index.column() == TfrmGLAccDummy::ColBalance ||
                                              index.column() == TfrmGLAccDummy::ColCurrentBalance))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return {};
        const TGLAccDummyRow& r = FForm->Grid()->Rows()[size_t(index.row())];
        switch (index.column()) {
        case TfrmGLAccDummy::ColNumber: return r.GLAccount;
        case TfrmGLAccDummy::ColName: return r.AccountName;
        case TfrmGLAccDummy::ColType: return r.AccTypeName;
        case TfrmGLAccDummy::ColCurrency: return r.CurrName;
        case TfrmGLAccDummy::ColBalance:
            // The editor gets plain amount text that GLCardParseAmount can read back. The display
            // form groups thousands and puts negatives in brackets: -1234.5 shows as (1,234.5).
            return role == Qt::EditRole ? GLCardAmountText(r.Balance)
                                        : FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), r.Balance.ToDouble());
        case TfrmGLAccDummy::ColAsOf: return GLCardDateText(r.AsOf);
        case TfrmGLAccDummy::ColCurrentBalance:
            return role == Qt::EditRole ? GLCardAmountText(r.CurrentBalance)
                                        : FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), r.CurrentBalance.ToDouble());
        case TfrmGLAccDummy::ColCurrentDate: return GLCardDateText(r.CurrentDate);
        default: return {};
        }
    }
    // Passes a typed cell to the grid inside RunGuarded, so a refused value ends as a false result
    // and not as an exception inside the view.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        const QString text = value.toString().trimmed();
        const bool ok = RunGuarded([&] {
            // This may first have to post another row. If that post is refused, EnsureEditing
            // aborts and the typed value is not applied.
            FForm->EnsureEditing(index.row());
            TdmGLAccDummy* g = FForm->Grid();
            switch (index.column()) {
            case TfrmGLAccDummy::ColNumber: g->SetField(TdmGLAccDummy::TagNumber, text); break;
            case TfrmGLAccDummy::ColName: g->SetField(TdmGLAccDummy::TagName, text); break;
            case TfrmGLAccDummy::ColType: {
                // the caption as typed, whatever its case; one that names no type is refused
                QString caption;
                // The caption is passed on in its own spelling because SetField compares it
                // case-sensitively.
                for (int t : TdmGLAccount::AccountTypeOrder())
                    if (TdmGLAccount::AccountTypeCaption(t).compare(text, Qt::CaseInsensitive) == 0)
                        caption = TdmGLAccount::AccountTypeCaption(t);
                if (caption.isEmpty())
                    throw Exception(Format(GLAccountText::INVALID_TYPE.Text(), {text}));
                g->SetField(TdmGLAccDummy::TagTypeName, caption);
                break;
            }
            case TfrmGLAccDummy::ColCurrency: {
                // 0 stands for no match and is refused below. The list is searched after the test
                // for a new currency, so an existing currency of that name would win over -1.
                int id = 0;
                if (text.compare(ProjectResourceString::STR_NEWCURRENCY.Text(), Qt::CaseInsensitive) == 0)
                    id = -1;
                for (const auto& c : FForm->Accounts()->Currencies())
                    if (c.second.compare(text, Qt::CaseInsensitive) == 0)
                        id = c.first;
                if (id == 0)
                    throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_5.Text(), {text}));
                g->SetField(TdmGLAccDummy::TagCurrency, id);
                break;
            }
            case TfrmGLAccDummy::ColBalance:
                g->SetField(TdmGLAccDummy::TagBalance, QVariant::fromValue(GLCardParseAmount(text)));
                break;
            case TfrmGLAccDummy::ColAsOf: {
                const TDateTime date = GLCardParseDate(text);
                // An empty date travels as a null value, which SetField reads as clearing the
                // date.
                g->SetField(TdmGLAccDummy::TagAsOf, date == TDateTime() ? QVariant() : QVariant::fromValue(date));
                break;
            }
            // The current balance and its date have setters of their own, as SetField has no tag
            // for them. Nothing is worked out from them until the row is posted.
            case TfrmGLAccDummy::ColCurrentBalance: g->SetCurrentBalance(GLCardParseAmount(text)); break;
            case TfrmGLAccDummy::ColCurrentDate: g->SetCurrentDate(GLCardParseDate(text)); break;
            default: break;
            }
        });
        // The whole row is redrawn because one value can change others: a new type may bring
        // another currency. After a refusal this puts the stored values back on screen.
        Q_EMIT dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount(QModelIndex()) - 1));
        return ok;
    }
    // The rows have already changed when this is called. A reset also clears the view's current
    // cell, so a caller that wants the cursor somewhere has to set it again.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    // Not owned; the form owns this model.
    TfrmGLAccDummy* FForm;
};

// Opens the form with its own transaction. It must be started before Build, which ends by reading
// the rows through it.
TfrmGLAccDummy::TfrmGLAccDummy(QWidget* owner, TIBDatabase* database, int userID, bool basicMode)
    : TAnchestorForm(owner), FDatabase(database), FTransaction(std::make_unique<TIBTransaction>()), FBasic(basicMode)
{
    setObjectName(QStringLiteral("frmGLAccDummy"));
    SetCaption(basicMode ? GLAccDummyText::CASH_BANK_CAPTION.Text() : ProjectResourceString::MENU_LIST_CHARTOFACCOUNT.Text());
    // Lets the form see keys before the focused cell editor does; FormKeyDown needs this for Enter
    // and Ctrl+S in an open cell.
    SetKeyPreview(true);
    resize(860, 460);
    FTransaction->SetDefaultDatabase(database);
    // Reads see the latest committed version of a record, and a lock held by another transaction
    // fails at once instead of waiting.
    FTransaction->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
    FTransaction->StartTransaction();
    FWork = FTransaction.get();
    Build(userID, basicMode);
}

// Embeds the form in an owner that supplies the transaction. Save and Close are hidden because
// both belong to that owner.
TfrmGLAccDummy::TfrmGLAccDummy(QWidget* owner, TIBDatabase* database, TIBTransaction* shared, int userID, bool basicMode)
    : TAnchestorForm(owner), FDatabase(database), FWork(shared), FBasic(basicMode)
{
    setObjectName(QStringLiteral("frmGLAccDummy"));
    Build(userID, basicMode);
    btnSave->setVisible(false);
    btnClose->setVisible(false);
}

// Builds from the inside out: account module, grid, widgets, then the model. Reload comes last
// because it needs all of them.
void TfrmGLAccDummy::Build(int userID, bool basicMode)
{
    TIBDatabase* database = FDatabase;
    FAccounts = std::make_unique<TdmGLAccount>(nullptr, 0, userID, QString(), FWork, database);
    FAccounts->CheckRights = true;
    FAccounts->ApplyRules = true;
    FAccounts->IsRegisterEvent = false;
    FAccounts->OnGetWarningRangeDate = [](const QString& message, int& code) {
        // Only OK lets the date through as 1; any other answer gives 0.
        code = MessageDlg(message, TMsgDlgType::mtWarning, mbOKCancel) == mrOk ? 1 : 0;
    };
    FAccounts->OnConfirmDel = [](const QString& text, bool& cancel) {
        // Anything but OK counts as a cancel, closing the box included.
        cancel = MessageDlg(Format(GLAccDummyText::DELETE_ASK.Text(), {text}), TMsgDlgType::mtConfirmation,
                            mbOKCancel) != mrOk;
    };
    FAccounts->OnConfirmUseInDefAcc = [](const QString& text, bool& cancel) {
        cancel = MessageDlg(Format(GLAccountText::USED_IN_DEFAULT.Text(), {text}) + GLAccountText::ContinueAsk(),
                            TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk;
    };
    FAccounts->AttachDatabase(true);
    FGrid = std::make_unique<TdmGLAccDummy>(FAccounts.get());
    FGrid->BasicMode = basicMode;
    if (basicMode) {
        // Basic mode handles cash and bank accounts alone: Fill reads only type 7, and new rows
        // start with it.
        FGrid->NewRowAccountType = 7;
        FGrid->RestrictAccountType = 7;
    }
    // "<New Currency>" opens a new currency card that answers with the new currency.
    FGrid->OnNewCurrency = [this] {
        TRegisterShowPage* pages = GetRegisterShowPage();
        if (!pages)
            return;
        pages->ClearParams();
        // The card answers with this message to this handle; WndProc receives it and takes the new
        // id from LParam.
        pages->Params().CallerHandle = Handle();
        pages->Params().CallerMessage = int32_t(WM_NEWCURRENCY);
        pages->ShowPage(QStringLiteral("TShowPage_Currency"));
    };

    auto* layout = new QVBoxLayout(this);
    gridAccounts = new QTableView(this);
    gridAccounts->setObjectName(QStringLiteral("gridAccounts"));
    gridAccounts->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                  QAbstractItemView::EditKeyPressed);
    layout->addWidget(gridAccounts, 1);
    lblTotals = new QLabel(this);
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    lblTotals->setVisible(basicMode);
    layout->addWidget(lblTotals);
    auto* buttons = new QHBoxLayout;
    const auto button = [&](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        // Enter belongs to the open cell here, so no button may claim it as the default.
        b->setAutoDefault(false);
        buttons->addWidget(b);
        return b;
    };
    btnAdd = button("btnAdd", QStringLiteral("&Add"));
    btnDelete = button("btnDelete", QStringLiteral("&Delete"));
    buttons->addStretch(1);
    btnSave = button("btnSave", QStringLiteral("&Save"));
    btnClose = button("btnClose", QStringLiteral("&Close"));
    layout->addLayout(buttons);
    connect(btnAdd, &QPushButton::clicked, this, [this] { RunGuarded([this] { AddRow(); }); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { RunGuarded([this] { DeleteRow(); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] { SaveAll(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { close(); });

    FModel = std::make_unique<TGLAccDummyModel>(this);
    // setModel gives the view a new selection model, so the connection below has to come after it.
    gridAccounts->setModel(FModel.get());
    // Leaving a row saves it.
    connect(gridAccounts->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& now, const QModelIndex& before) {
                // Moving between cells of one row keeps it open. After a model reset the former
                // index is invalid, so setting the cursor again does not post a second time.
                if (before.isValid() && now.row() != before.row() && FGrid->Editing() && FGrid->Current() == before.row())
                    PostRow(now);
            });
    Reload();
}

// The order matters: the view lets go of the model first, and the grid goes before the account
// module it points to. What is still uncommitted in the form's own transaction is rolled back; a
// shared one is left alone.
TfrmGLAccDummy::~TfrmGLAccDummy()
{
    gridAccounts->setModel(nullptr);
    FGrid.reset();
    FAccounts.reset();
    if (FTransaction && FTransaction->InTransaction())
        FTransaction->Rollback();
}

// Fill ends an open edit without cancelling the account record, so post or cancel the row before
// calling this.
void TfrmGLAccDummy::Reload()
{
    FGrid->Fill();
    static_cast<TGLAccDummyModel*>(FModel.get())->Reset();
    ShowTotals();
}

void TfrmGLAccDummy::ShowTotals()
{
    if (!FBasic)
        return;
    QStringList parts;
    const auto currencies = FAccounts->Currencies();
    for (const auto& [id, amount] : FGrid->Totals()) {
        // The id stands in when no currency matches, as for accounts without a currency, which are
        // summed under 0.
        QString name = QString::number(id);
        for (const auto& c : currencies)
            if (c.first == id)
                name = c.second;
        parts << name + QStringLiteral(": ") + FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), amount.ToDouble());
    }
    lblTotals->setText(Format(GLAccDummyText::TOTAL.Text(), {parts.join(QStringLiteral("   "))}));
}

// Makes the given row the open one. Another open row is posted first; if it is refused, Abort ends
// the caller's action and that row stays open.
void TfrmGLAccDummy::EnsureEditing(int row)
{
    if (FGrid->Editing()) {
        if (FGrid->Current() == row)
            return;
        if (!PostRow())
            Abort();
    }
    FGrid->Edit(row);
}

// Returns true when nothing is open, so callers can read the result as leave to go on. The next
// index is where the cursor should land after a successful post, since the reset clears it.
bool TfrmGLAccDummy::PostRow(const QModelIndex& next)
{
    if (!FGrid->Editing())
        return true;
    const bool ok = RunGuarded([this] { FGrid->Post(); });
    // Saved in the transaction but not committed: FormCloseQuery asks about it, and SaveAll clears
    // it after the commit.
    if (ok)
        FPending = true;
    static_cast<TGLAccDummyModel*>(FModel.get())->Reset();
    // A refused row keeps the cursor for its correction.
    if (ok && next.isValid() && next.row() < FModel->rowCount(QModelIndex()))
        gridAccounts->setCurrentIndex(FModel->index(next.row(), next.column()));
    else if (FGrid->Current() >= 0)
        gridAccounts->setCurrentIndex(FModel->index(FGrid->Current(), 0));
    ShowTotals();
    return ok;
}

// Posts the open row, then commits if the form owns the transaction. It returns false when either
// step is refused, and FormCloseQuery then keeps the form open.
bool TfrmGLAccDummy::SaveAll()
{
    if (!PostRow())
        return false;
    if (!FTransaction) {
        // the owner commits
        Reload();
        return true;
    }
    const bool ok = RunGuarded([this] {
        if (FTransaction->InTransaction())
            FTransaction->Commit();
        // A new transaction starts at once because Reload and all later edits run in it.
        FTransaction->StartTransaction();
    });
    if (ok) {
        FPending = false;
        Reload();
    }
    return ok;
}

// Stops if the open row is refused, since Insert does nothing while a row is open.
void TfrmGLAccDummy::AddRow()
{
    if (!PostRow())
        return;
    FGrid->Insert();
    static_cast<TGLAccDummyModel*>(FModel.get())->Reset();
    // Insert appends, so the new row is the last one.
    const QModelIndex first = FModel->index(int(FGrid->Rows().size()) - 1, ColNumber);
    gridAccounts->setCurrentIndex(first);
    gridAccounts->setFocus();
}

// Throws when no row is selected; the button's handler runs this inside RunGuarded.
void TfrmGLAccDummy::DeleteRow()
{
    const int row = gridAccounts->currentIndex().isValid() ? gridAccounts->currentIndex().row() : -1;
    if (row < 0 || row >= int(FGrid->Rows().size()))
        throw Exception(GLAccDummyText::NO_RECORD_TO_DELETE.Text());
    if (FGrid->Editing()) {
        // a new row that was never saved simply goes
        const bool dropped = FGrid->Inserting() && FGrid->Current() == row;
        // Whether the new row itself is meant has to be known before this call, which clears the
        // inserting state. Only the last row can vanish here, so row still points to the same
        // account afterwards.
        CancelRow();
        if (dropped)
            return;
    }
    FGrid->Delete(row);
    FPending = true;
    Reload();
}

// Gives up the open row and puts its former values back, or removes it if it was new.
void TfrmGLAccDummy::CancelRow()
{
    if (!FGrid->Editing())
        return;
    FGrid->Cancel();
    static_cast<TGLAccDummyModel*>(FModel.get())->Reset();
    // With no rows left this gives -1, and no cursor is set.
    const int row = std::min(std::max(0, gridAccounts->currentIndex().row()), int(FGrid->Rows().size()) - 1);
    if (row >= 0)
        gridAccounts->setCurrentIndex(FModel->index(row, std::max(0, gridAccounts->currentIndex().column())));
    ShowTotals();
}

// Asks only if the form owns its transaction and has an open row or uncommitted changes. With a
// shared transaction the question is left to the owner.
void TfrmGLAccDummy::FormCloseQuery(QObject* sender, bool& canClose)
{
    TAnchestorForm::FormCloseQuery(sender, canClose);
    if (!canClose || !FTransaction || (!FPending && !FGrid->Editing()))
        return;
    switch (MessageDlg(ProjectResourceString::MSG_CONFIRM_SAVE.Text(),
                       TMsgDlgType::mtConfirmation, mbYesNoCancel)) {
    // A refused save keeps the form open, so the row can be corrected.
    case mrYes: canClose = SaveAll(); break;
    case mrNo:
        // The edit is given up before the rollback, while the transaction it belongs to is still
        // active.
        if (FGrid->Editing())
            FGrid->Cancel();
        if (FTransaction->InTransaction())
            FTransaction->Rollback();
        FPending = false;
        break;
    default: canClose = false; break;
    }
}

void TfrmGLAccDummy::FormClose(QObject* sender, TCloseAction& action)
{
    TAnchestorForm::FormClose(sender, action);
    // A closed form is freed, not just hidden.
    action = caFree;
}

void TfrmGLAccDummy::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    QWidget* focused = QApplication::focusWidget();
    // Null when the table itself has the focus, so the branches below can tell an open cell from
    // the bare grid.
    QWidget* editor = focused && focused != gridAccounts && gridAccounts->isAncestorOf(focused) ? focused : nullptr;
    if (key == Qt::Key_S && (shift & Qt::ControlModifier)) {
        key = 0;
        // what the open cell holds counts
        if (editor)
            CommitCell(editor);
        SaveAll();
    } else if (key == Qt::Key_Escape && !editor && FGrid->Editing() && gridAccounts->hasFocus()) {
        // Esc in an open cell puts the cell back; on the grid it gives up the row being typed
        key = 0;
        CancelRow();
    } else if ((key == Qt::Key_Return || key == Qt::Key_Enter) && editor) {
        // Enter takes the typed value and moves to the next cell of the row
        key = 0;
        // Taken before the commit, which may post another row and reset the model, clearing the
        // current index.
        const QModelIndex at = gridAccounts->currentIndex();
        CommitCell(editor);
        // In the last column the cursor stays where it is.
        if (at.isValid() && at.column() + 1 < FModel->columnCount(QModelIndex()))
            gridAccounts->setCurrentIndex(FModel->index(at.row(), at.column() + 1));
        gridAccounts->setFocus();
    }
}

void TfrmGLAccDummy::CommitCell(QWidget* editor)
{
    // The editor is taken and closed here: its delegate no longer watches it, and what the
    // delegate queued for it already (on the same key or on losing the focus) is dropped, or the
    // closed editor would be handed to the view once more.
    if (QAbstractItemDelegate* delegate = gridAccounts->itemDelegateForIndex(gridAccounts->currentIndex())) {
        editor->removeEventFilter(delegate);
        // Queued slot calls travel as MetaCall events; only those addressed to the delegate are
        // removed.
        QCoreApplication::removePostedEvents(delegate, QEvent::MetaCall);
    }
    // Called by name because these slots are protected in the view. The value is committed first,
    // as the editor must still exist when it is read.
    QMetaObject::invokeMethod(gridAccounts, "commitData", Q_ARG(QWidget*, editor));
    QMetaObject::invokeMethod(gridAccounts, "closeEditor", Q_ARG(QWidget*, editor),
                              Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
}

// Takes the answer of the currency card. If the new-currency entry was typed in row 2, that row is
// still open, and an answer of 12 in LParam makes 12 its currency. An answer of 0 or less changes
// nothing, and without an open row the id is dropped.
void TfrmGLAccDummy::WndProc(const TMessageEvent& message)
{
    if (message.Msg == WM_NEWCURRENCY) {
        if (message.LParam > 0)
            RunGuarded([this, id = int(message.LParam)] {
                if (FGrid->Editing())
                    FGrid->SetField(TdmGLAccDummy::TagCurrency, id);
                static_cast<TGLAccDummyModel*>(FModel.get())->Reset();
            });
        return;
    }
    TAnchestorForm::WndProc(message);
}
