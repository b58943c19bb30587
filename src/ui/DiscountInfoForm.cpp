/*
 * Edits the discount lines of one invoice in a two-column grid, amount and account, below labels
 * with the invoice's figures. The grid's cell texts are the only store while the dialog is open:
 * AddLine writes the given lines in as text, and Lines parses the cells back into records each
 * time it is called. Accept uses Lines to check everything before it closes with mrOk. The account
 * column's delegate offers the account list, whose first entry leads to NewAccount; the answer
 * comes back later as message 2049 in WndProc. Tool buttons and Ctrl keys share the same row
 * methods.
 */
#include "ui/DiscountInfoForm.h"

#include "rtl/Format.h"
#include "ui/TypedAmount.h"
#include "rtl/SysUtils.h"
#include "core/PaymentDiscount.h"
#include "core/DocumentText.h"
#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "ui/ShowPage.h"
#include "vcl/Messages.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/Dialogs.h"
#include "vcl/IconTheme.h"

#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

namespace {

// At most four decimals and no trailing zeros: 1250.5 gives "1,250.5" and zero gives "0". The same
// text fills the amount cells, where Lines hands it to ParseTypedAmount, so a change of format
// here must stay readable there.
QString DiscountShown(Currency v)
{
    return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble());
}

// The account cell's editor: F4 or Alt+Down drops the whole list down.
class TDiscountAccountEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    // Relies on a completer being set, which createEditor does for each editor it makes.
    void keyPressEvent(QKeyEvent* event) override
    {
        if ((event->key() == Qt::Key_F4 && event->modifiers() == Qt::NoModifier) ||
            (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier)) {
            // An empty prefix matches every entry. Without it the list would stay narrowed to what
            // was typed last.
            completer()->setCompletionPrefix(QString());
            completer()->complete();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

// The account cell: a number typed, or an account picked by any part of its number or name
// from the list that drops down while typing; the list's first entry makes a new account.
class TDiscountAccountDelegate : public QStyledItemDelegate {
public:
    // The new-account caption must stay the first item, since createEditor and setModelData
    // recognise it by FItems.first(). The others read "number - name", for example "4100 - Sales
    // Discount", a form AccountOf knows how to take apart.
    TDiscountAccountDelegate(TfrmDiscountInfo* form, QObject* parent, const std::vector<std::pair<QString, QString>>& accounts)
        : QStyledItemDelegate(parent), FForm(form)
    {
        FItems << ProjectResourceString::STR_NEWGLACCOUNT.Text();
        for (const auto& [account, name] : accounts)
            FItems << account + QStringLiteral(" - ") + name;
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        auto* edit = new TDiscountAccountEdit(parent);
        edit->setObjectName(QStringLiteral("edtDiscAccount"));
        // The completer is a child of the editor and goes with it, so every edit starts with a
        // fresh one.
        auto* completer = new QCompleter(FItems, edit);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        // Matches anywhere in the entry: typing "disc" finds "4100 - Sales Discount" as well as
        // typing "41" does.
        completer->setFilterMode(Qt::MatchContains);
        completer->setMaxVisibleItems(12);
        edit->setCompleter(completer);
        const QString newEntry = FItems.first();
        // Row and form are copied into the handler because the index and the editor may be gone by
        // the time the queued call runs.
        const int row = index.row();
        TfrmDiscountInfo* form = FForm;
        QObject::connect(completer, QOverload<const QString&>::of(&QCompleter::activated), edit,
                         [edit, newEntry, row, form](const QString& text) {
                             // An ordinary account needs nothing here; the completer puts its text
                             // into the editor by itself.
                             if (text != newEntry)
                                 return;
                             edit->clear();
                             // After the list has closed and the editor handed its text over.
                             QMetaObject::invokeMethod(form, [form, row] { RunGuarded([&] { form->NewAccount(row); }); },
                                                       Qt::QueuedConnection);
                         });
        return edit;
    }
    // Stores the editor's text as it stands, so a picked account lies in the cell as "number -
    // name" until AccountOf cuts it down. The new-account caption becomes an empty cell instead.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // The new-account entry is no account.
        if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && edit->text() == FItems.first())
            edit->clear();
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    TfrmDiscountInfo* FForm;
    QStringList FItems;
};

} // namespace

// FAccounts is filled before the body runs, because the delegate builds its list from it and
// AccountOf searches it later. The list is not extended while the dialog is open.
TfrmDiscountInfo::TfrmDiscountInfo(QWidget* owner, const TARDiscountInfo& invoice,
                                   const std::vector<TARPaymentDiscount>& lines,
                                   const std::vector<std::pair<QString, QString>>& accounts)
    : TAnchestorForm(owner), FAccounts(accounts)
{
    setObjectName(QStringLiteral("frmDiscountInfo"));
    SetCaption(QStringLiteral("Discount Information"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* facts = new QGridLayout;
    // Puts a caption at the given column and its value in the next one, so captions stand in
    // columns 0 and 2 and values in 1 and 3. The value label is named after the caption with
    // "Value" added, and is returned for the member that keeps it.
    const auto fact = [this, facts](const char* name, const char* caption, int row, int column, const QString& text) {
        auto* l = new QLabel(QString::fromLatin1(caption), this);
        l->setObjectName(QString::fromLatin1(name));
        facts->addWidget(l, row, column);
        auto* v = new QLabel(text, this);
        v->setObjectName(QString::fromLatin1(name) + QStringLiteral("Value"));
        facts->addWidget(v, row, column + 1);
        return v;
    };
    lblInvoiceNoValue = fact("lblInvoiceNo", "Invoice No :", 0, 0, invoice.InvoiceNo);
    lblTermValue = fact("lblTerm", "Terms :", 0, 2, invoice.TermName);
    lblAmountValue = fact("lblAmount", "Amount :", 1, 0, DiscountShown(invoice.Amount));
    lblOwingValue = fact("lblOwing", "Owing :", 1, 2, DiscountShown(invoice.Owing));
    // A suggestion of zero or below is shown as "0".
    lblSuggestedValue = fact("lblSuggested", "Suggested Discount :", 2, 0,
                             invoice.Suggested.Raw() > 0 ? DiscountShown(invoice.Suggested) : QStringLiteral("0"));
    // Only the value columns take up extra width; the captions keep their own.
    facts->setColumnStretch(1, 1);
    facts->setColumnStretch(3, 1);
    layout->addLayout(facts);

    grdDiscount = new QTableWidget(0, 2, this);
    grdDiscount->setObjectName(QStringLiteral("grdDiscount"));
    grdDiscount->setHorizontalHeaderLabels({QStringLiteral("Discount Amount"), QStringLiteral("Discount Account")});
    grdDiscount->horizontalHeader()->setStretchLastSection(true);
    grdDiscount->setColumnWidth(0, 140);
    grdDiscount->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                                 QAbstractItemView::EditKeyPressed);
    // The view does not take ownership of a delegate, so the grid is passed as its parent to have
    // it deleted along with the grid.
    grdDiscount->setItemDelegateForColumn(1, new TDiscountAccountDelegate(this, grdDiscount, FAccounts));
    // With no rights object MayCreateAccount stays false and NewAccount refuses.
    if (const TUserPrivilage* rights = GetUserPrivilage())
        MayCreateAccount = rights->HasRight(QStringLiteral("COAC"));
    grdDiscount->installEventFilter(this);
    for (const TARPaymentDiscount& d : lines)
        AddLine(DiscountShown(d.Amount), d.Account);
    // A line more to type the next discount into.
    AddLine(QString(), QString());
    layout->addWidget(grdDiscount, 1);

    auto* buttons = new QHBoxLayout;
    const auto tool = [this, buttons](const char* name, const char* icon, QStyle::StandardPixmap fallback,
                                      const char* hint) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(ThemeIcon(QString::fromLatin1(icon), fallback));
        b->setToolTip(QString::fromLatin1(hint));
        // A click on a tool button leaves the focus in the grid, so the clerk can go on typing in
        // the row just reached.
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
        return b;
    };
    btnPrior = tool("btnPrior", "go-up", QStyle::SP_ArrowUp, "Prior (Ctrl+P)");
    btnNext = tool("btnNext", "go-down", QStyle::SP_ArrowDown, "Next (Ctrl+N)");
    btnInsert = tool("btnInsert", "list-add", QStyle::SP_FileDialogNewFolder, "Insert (Ctrl+Insert)");
    btnDelete = tool("btnDelete", "list-remove", QStyle::SP_TrashIcon, "Delete (Ctrl+Delete)");
    buttons->addStretch(1);
    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setIcon(ThemeIcon(QStringLiteral("dialog-ok"), QStyle::SP_DialogOkButton));
    btnCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setIcon(ThemeIcon(QStringLiteral("dialog-cancel"), QStyle::SP_DialogCancelButton));
    btnCancel->setProperty("Cancel", true);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    connect(btnPrior, &QToolButton::clicked, this, [this] { MoveLine(-1); });
    connect(btnNext, &QToolButton::clicked, this, [this] { MoveLine(1); });
    connect(btnInsert, &QToolButton::clicked, this, [this] { InsertLine(); });
    connect(btnDelete, &QToolButton::clicked, this, [this] { DeleteLine(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });
    resize(560, 320);

    LanguageForm1 = new TLanguageForm(this);
    LanguageForm1->setObjectName(QStringLiteral("LanguageForm1"));
    LanguageForm1->LoadLanguage();
    // The header captions are asked for by key once the language is loaded, with the English texts
    // set above passed along as defaults.
    grdDiscount->setHorizontalHeaderLabels(
        {LanguageForm1->LanguageText(QStringLiteral("grdDiscount.DISCOUNT"), QStringLiteral("Discount Amount")),
         LanguageForm1->LanguageText(QStringLiteral("grdDiscount.DISCACCOUNT"), QStringLiteral("Discount Account"))});
    grdDiscount->setCurrentCell(0, 0);
}

TfrmDiscountInfo::~TfrmDiscountInfo() = default;

void TfrmDiscountInfo::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    // The clerk types the discount amount first.
    grdDiscount->setFocus();
    grdDiscount->setCurrentCell(0, 0);
}

// Appends a row and gives both cells an item, even for empty text. WndProc writes to the account
// cell's item without testing it, so every way of adding a row has to do the same.
void TfrmDiscountInfo::AddLine(const QString& amount, const QString& account)
{
    const int r = grdDiscount->rowCount();
    grdDiscount->insertRow(r);
    auto* a = new QTableWidgetItem(amount);
    a->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdDiscount->setItem(r, 0, a);
    grdDiscount->setItem(r, 1, new QTableWidgetItem(account));
}

// Stops at the first and last row rather than wrapping round. The column is kept; with no current
// cell it is -1, and max makes it 0.
void TfrmDiscountInfo::MoveLine(int step)
{
    const int row = grdDiscount->currentRow() + step;
    if (row >= 0 && row < grdDiscount->rowCount())
        grdDiscount->setCurrentCell(row, std::max(0, grdDiscount->currentColumn()));
}

// The new row goes above the current one: with row 2 current, the empty line becomes row 2 and the
// old one moves to row 3. With no current row it goes to the top.
void TfrmDiscountInfo::InsertLine()
{
    const int row = std::max(0, grdDiscount->currentRow());
    grdDiscount->insertRow(row);
    auto* a = new QTableWidgetItem(QString());
    a->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grdDiscount->setItem(row, 0, a);
    grdDiscount->setItem(row, 1, new QTableWidgetItem(QString()));
    grdDiscount->setCurrentCell(row, 0);
}

// The grid is never left without a row, so there is always a line to type into.
void TfrmDiscountInfo::DeleteLine()
{
    const int row = grdDiscount->currentRow();
    if (row < 0)
        return;
    grdDiscount->removeRow(row);
    if (grdDiscount->rowCount() == 0)
        AddLine(QString(), QString());
    // The line that moved up becomes current, or the new last one when the last was deleted:
    // removing row 2 of three leaves two rows, and min(2, 1) selects row 1.
    grdDiscount->setCurrentCell(std::min(row, grdDiscount->rowCount() - 1), 0);
}

// Only starts the request. The row is remembered and the buffer's address handed over, so the
// buffer has to be a member that outlives this call; WndProc reads it when 2049 arrives. The
// refusal is thrown for the RunGuarded around the delegate's queued call.
void TfrmDiscountInfo::NewAccount(int row)
{
    if (!MayCreateAccount)
        throw Exception(ProjectResourceString::MSG_CANNOT_INSERT.Text());
    FNewAccountRow = row;
    FNewAccountBuffer.clear();
    OpenPageAnswering(QStringLiteral("TShowPage_ChartOfAccount"), Handle(), 2049, &FNewAccountBuffer);
}

void TfrmDiscountInfo::WndProc(const TMessageEvent& message)
{
    // The same number that NewAccount passes to OpenPageAnswering; the two must be changed
    // together.
    if (message.Msg == 2049) {
        const QString account = FNewAccountBuffer.trimmed();
        FNewAccountBuffer.clear();
        // An empty answer leaves the cell as it was. The row is checked against the present row
        // count, since the grid may have become shorter since the request.
        if (!account.isEmpty() && FNewAccountRow >= 0 && FNewAccountRow < grdDiscount->rowCount()) {
            grdDiscount->item(FNewAccountRow, 1)->setText(account);
            grdDiscount->setCurrentCell(FNewAccountRow, 1);
        }
        // Clearing the row makes a further 2049 without a new request write nothing.
        FNewAccountRow = -1;
        return;
    }
    TAnchestorForm::WndProc(message);
}

// Reduces a cell's text to an account number, ignoring case. "4100 - Sales Discount" is cut to
// "4100" and matches by number; "sales discount" has no separator, matches by name and also gives
// "4100". The name is compared with the whole text, not the cut one, so that a name which itself
// contains " - " can still be found.
QString TfrmDiscountInfo::AccountOf(const QString& text) const
{
    const QString t = text.trimmed();
    const QString number = t.section(QStringLiteral(" - "), 0, 0).trimmed();
    for (const auto& [account, name] : FAccounts)
        if (account.compare(number, Qt::CaseInsensitive) == 0 || name.compare(t, Qt::CaseInsensitive) == 0)
            return account;
    // Text found in neither column of the list is passed on as typed. An account just made through
    // NewAccount depends on this, since FAccounts does not contain it.
    return number;
}

std::vector<TARPaymentDiscount> TfrmDiscountInfo::Lines() const
{
    std::vector<TARPaymentDiscount> lines;
    for (int r = 0; r < grdDiscount->rowCount(); ++r) {
        const QString amount = grdDiscount->item(r, 0) ? grdDiscount->item(r, 0)->text() : QString();
        const QString account = grdDiscount->item(r, 1) ? AccountOf(grdDiscount->item(r, 1)->text()) : QString();
        // Parsed before the test for an empty row, so text that is no amount raises even where no
        // account was given.
        const Currency value = ParseTypedAmount(amount);
        // Drops blank rows, such as the spare one at the end. A row with just one half filled is
        // kept on purpose, so that Accept can see it and refuse.
        if (value.Raw() == 0 && account.isEmpty())
            continue;
        TARPaymentDiscount d;
        d.Amount = value;
        d.Account = account;
        lines.push_back(d);
    }
    return lines;
}

// A line with an amount and no account, or an account and no amount, is not taken.
void TfrmDiscountInfo::Accept()
{
    // An editor still open hands over what was typed.
    if (QWidget* focused = QApplication::focusWidget(); focused && grdDiscount->isAncestorOf(focused))
        grdDiscount->setFocus();
    // An amount that is no amount is refused with its message; the dialog stays.
    std::vector<TARPaymentDiscount> lines;
    // When Lines raises, RunGuarded returns false and the dialog stays open with the cells
    // untouched.
    if (!RunGuarded([&] { lines = Lines(); }))
        return;
    // The first incomplete line ends the check, so there is one message however many are wrong:
    // with 50 on 4100 and 25 on no account, the second line stops it. An empty list passes, which
    // lets the clerk remove all discounts and confirm with OK.
    for (const TARPaymentDiscount& d : lines)
        if (d.Amount.Raw() == 0 || d.Account.isEmpty()) {
            MessageDlg(DocumentText::DISCOUNT_INCOMPLETE.Text(), TMsgDlgType::mtError, mbOK);
            return;
        }
    SetModalResult(mrOk);
}

bool TfrmDiscountInfo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdDiscount && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The modifiers must be exactly Ctrl; a combination such as Ctrl+Shift+N falls through to
        // the base form. Returning true for a handled key keeps the table from acting on it as
        // well.
        if (key->modifiers() == Qt::ControlModifier) {
            switch (key->key()) {
            case Qt::Key_N:
                MoveLine(1);
                return true;
            case Qt::Key_P:
                MoveLine(-1);
                return true;
            case Qt::Key_Insert:
                InsertLine();
                return true;
            case Qt::Key_Delete:
                DeleteLine();
                return true;
            default:
                break;
            }
        }
    }
    return TAnchestorForm::eventFilter(watched, event);
}
