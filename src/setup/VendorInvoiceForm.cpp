/*
 * Edits the opening-balance invoices of one person in a grid and hands them back to the caller's
 * list on OK. The form works on its own copy, FList: an edited cell goes from the delegate's
 * editor through SetCellText into that list, and RefreshGrid rewrites the table from it, so the
 * list and not the table is the truth. Keys and the popup menu add and remove rows, and an open
 * editor is committed before rows are added or dropped. Stored invoices are checked with the
 * person module before they are changed or deleted. The customer window reuses the form with
 * another list class.
 */
#include "setup/VendorInvoiceForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySettings.h"
#include "data/DB.h"
#include "rtl/FormatLocale.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "setup/PersonDM.h"
#include "setup/VendorOB.h"
#include "ui/NvEditNoRestriction.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QRegularExpressionValidator>
#include <QtWidgets/QAbstractItemDelegate>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateEdit>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyledItemDelegate>

#include <utility>

namespace VendorInvoiceFormText {
constinit TResString CAPTION{"PERSONOB_CAPTION", "%s's Opening Balance(s)"};
constinit TResString DETAIL_OF{"PERSONOB_DETAIL_OF", "Opening balance detail of %s :"};
constinit TResString NOT_VALID_VALUE{"PERSONOB_NOT_VALID_VALUE", "%s is not a valid value!"};
// the grid's titles and the total under it
constinit TResString COL_INVOICE_NO{"PERSONOB_COL_INVOICE_NO", "Invoice No."};
constinit TResString COL_DATE{"PERSONOB_COL_DATE", "Date"};
constinit TResString COL_OPENING_BALANCE{"PERSONOB_COL_OPENING_BALANCE", "Opening Balance"};
constinit TResString COL_TERMS{"PERSONOB_COL_TERMS", "Terms"};
constinit TResString TOTAL_INVOICE{"PERSONOB_TOTAL_INVOICE", "Total Invoice"};

// The message tables translate these texts.
const TResStringGroup VendorInvoiceFormTexts{&CAPTION,   &DETAIL_OF, &NOT_VALID_VALUE,      &COL_INVOICE_NO,
                                             &COL_DATE,  &COL_TERMS, &COL_OPENING_BALANCE,  &TOTAL_INVOICE};
} // namespace VendorInvoiceFormText

namespace {

// These are positions in the grid and must match the order of the header labels. The walk with
// Enter and the basic mode also rely on the terms being the last column.
constexpr int ObInvColNumber = 0;
constexpr int ObInvColDate = 1;
constexpr int ObInvColAmount = 2;
constexpr int ObInvColTerms = 3;

QString ObInvAmountText(Currency amount, const QString& picture)
{
    return FormatCurrUnits(picture, amount.Raw(), FormatSettings());
}

// The editors of the cells: a date editor with a calendar, a pick list of the terms, plain
// text for the number and for the amount (digits, "-" and the decimal separator only).
class ObInvDelegate : public QStyledItemDelegate {
public:
    explicit ObInvDelegate(TfrmVendorInv* form) : QStyledItemDelegate(form), FForm(form) {}

    // The grid is told about the editor here, so that CommitOpenEditor can commit it from outside
    // Qt's own editing.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* editor = MakeEditor(parent, option, index);
        FForm->Grid1->SetOpenEditor(editor);
        return editor;
    }

    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        // Cleared before the widget goes, so the grid cannot commit an editor that no longer
        // exists.
        FForm->Grid1->SetOpenEditor(nullptr);
        QStyledItemDelegate::destroyEditor(editor, index);
    }

    QWidget* MakeEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
    {
        switch (index.column()) {
        case ObInvColDate: {
            auto* edit = new QDateEdit(parent);
            edit->setCalendarPopup(true);
            // The order and separator of the settings, as the cell shows the date.
            edit->setDisplayFormat(QtShortDateFormat());
            return edit;
        }
        case ObInvColTerms: {
            auto* box = new QComboBox(parent);
            // The blank entry lets the user take the terms away; SetCellText stores the empty text
            // as a null value.
            box->addItem(QString());
            box->addItems(FForm->TermNames());
            return box;
        }
        default: {
            auto* edit = new QLineEdit(parent);
            if (index.column() == ObInvColAmount) {
                // Escaped because a point would otherwise match any character. With a comma as
                // separator the pattern lets "-12,5" and ",5" through but no grouping separator.
                // It also admits a minus in the middle, so the real check of the number is left to
                // SetCellText.
                const QString sep = QRegularExpression::escape(QString(FormatSettings().DecimalSeparator));
                edit->setValidator(new QRegularExpressionValidator(
                    QRegularExpression(QStringLiteral("[-0-9]*(%1[0-9]*)?").arg(sep)), edit));
            }
            return edit;
        }
        }
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // Starts from EditText rather than the text shown in the cell, which may hold grouping
        // separators or a date in the display format.
        const QString text = FForm->EditText(index.row(), index.column());
        if (auto* date = qobject_cast<QDateEdit*>(editor)) {
            const TDateTime d = StrToDateSafe(text);
            // An empty or unreadable date opens the calendar on today.
            date->setDate(d == TDateTime() ? QDate::currentDate() : d.ToQDate());
        } else if (auto* box = qobject_cast<QComboBox*>(editor)) {
            // findText returns -1 for an unknown name, and the maximum turns that into entry 0,
            // the blank one.
            box->setCurrentIndex(std::max(0, box->findText(text)));
        } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->setText(text);
            line->selectAll();
        }
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        QString text;
        if (auto* date = qobject_cast<QDateEdit*>(editor))
            text = DateToStr(TDateTime::FromQDate(date->date()));
        else if (auto* box = qobject_cast<QComboBox*>(editor))
            text = box->currentText();
        else if (auto* line = qobject_cast<QLineEdit*>(editor))
            text = line->text();
        // Text equal to the stored one is dropped here, so leaving a cell as it was neither runs
        // the in-use check nor adds a first invoice.
        if (text == FForm->EditText(index.row(), index.column()))
            return;
        // Copied out of the index, because SetCellText can change the number of rows and the
        // delayed message below runs after the index has gone out of use.
        const int row = index.row(), column = index.column();
        QPointer<TfrmVendorInv> form(FForm);
        try {
            form->SetCellText(row, column, text);
        } catch (const EAbort&) {
            // an empty number: the previous one stays, without a message
        } catch (...) {
            // No message box while the editor is being committed: its event loop would free
            // the editor under the grid's feet.
            if (FForm->Grid1->Committing()) {
                // CommitOpenEditor throws this again once the editor is closed, which stops the
                // action that asked for the commit.
                FForm->Grid1->SetCommitError(std::current_exception());
                return;
            }
            const std::exception_ptr error = std::current_exception();
            // Shown on a later turn of the event loop, when Qt has finished with the editor. The
            // guarded pointer covers a form destroyed in the meantime.
            QTimer::singleShot(0, FForm, [form, row, column, error] {
                if (form)
                    form->ShowCellError(row, column, error);
            });
        }
    }

private:
    TfrmVendorInv* FForm;
};

} // namespace

// Puts the text of the open editor into the list before other code reads or rearranges the rows;
// returns false when no editor is open. The flag has to be set before commitData, which calls the
// delegate's setModelData directly, so that an error is parked in FCommitError instead of being
// shown. It is thrown on after the editor is closed, and the exchange leaves the field empty for
// the next commit.
bool TOBInvoiceGrid::CommitOpenEditor()
{
    if (!Editing())
        return false;
    QWidget* editor = FEditor;
    FEditor = nullptr;
    FCommitError = nullptr;
    FCommitting = true;
    commitData(editor);
    FCommitting = false;
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    if (FCommitError)
        std::rethrow_exception(std::exchange(FCommitError, nullptr));
    return true;
}

TfrmVendorInv::TfrmVendorInv(QWidget* owner, TdmPerson* module)
    : TfrmVendorInv(owner, module, std::make_unique<TVendorOB>())
{
}

// The list passed in decides between vendor and customer balances. The form owns it.
TfrmVendorInv::TfrmVendorInv(QWidget* owner, TdmPerson* module, std::unique_ptr<TOpeningBalance> list)
    : TAnchestorForm(owner), FModule(module), FList(std::move(list))
{
    setObjectName(QStringLiteral("frmVendorInv"));
    SetCaption(QStringLiteral("Vendor Opening Balance Invoices"));
    SetKeyPreview(true);
    setWindowModality(Qt::ApplicationModal);
    resize(480, 330);

    lblOutstandingInv = new QLabel(this);
    lblOutstandingInv->setObjectName(QStringLiteral("lblOutstandingInv"));
    lblOutstandingInv->setGeometry(8, 6, 460, 18);
    lblWarnServices = new QLabel(QStringLiteral("You can add, edit and delete directly to the table below. To add use "
                                                "down arrow key on keyboard. To delete, use mouse right click, choose "
                                                "delete."),
                                 this);
    lblWarnServices->setObjectName(QStringLiteral("lblWarnServices"));
    lblWarnServices->setWordWrap(true);
    lblWarnServices->setGeometry(8, 24, 460, 50);

    Grid1 = new TOBInvoiceGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    Grid1->setGeometry(8, 76, 464, 178);
    Grid1->setColumnCount(4);
    // FormShow replaces these titles with the translated texts.
    Grid1->setHorizontalHeaderLabels(
        {QStringLiteral("Invoice No."), QStringLiteral("Date"), QStringLiteral("Opening Balance"), QStringLiteral("Terms")});
    Grid1->verticalHeader()->hide();
    Grid1->setColumnWidth(0, 117);
    Grid1->setColumnWidth(1, 100);
    Grid1->setColumnWidth(2, 129);
    Grid1->setColumnWidth(3, 104);
    Grid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing on a selected cell opens its editor at once, besides a double click or the edit key.
    Grid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
    Grid1->setTabKeyNavigation(true);
    Grid1->setItemDelegate(new ObInvDelegate(this));
    Grid1->setContextMenuPolicy(Qt::CustomContextMenu);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    actNew = PopupMenu1->addAction(QStringLiteral("New"));
    actNew->setObjectName(QStringLiteral("New1"));
    actDelete = PopupMenu1->addAction(QStringLiteral("Delete"));
    actDelete->setObjectName(QStringLiteral("Delete1"));
    actDelete->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    connect(actNew, &QAction::triggered, this, [this] { RunGuarded([this] { NewRow(); }); });
    connect(actDelete, &QAction::triggered, this, [this] { RunGuarded([this] { DeleteRow(); }); });
    connect(Grid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { PopupMenu1->popup(Grid1->viewport()->mapToGlobal(at)); });

    lblInvoiceTotal = new QLabel(this);
    lblInvoiceTotal->setObjectName(QStringLiteral("lblInvoiceTotal"));
    lblInvoiceTotal->setGeometry(8, 260, 300, 20);

    btnOK = new QPushButton(QStringLiteral("&OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setGeometry(300, 290, 80, 26);
    btnOK->setAutoDefault(false);
    BitBtn2 = new QPushButton(QStringLiteral("&Cancel"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setGeometry(390, 290, 80, 26);
    BitBtn2->setAutoDefault(false);
    BitBtn2->setProperty("Cancel", true);
    connect(btnOK, &QPushButton::clicked, this, [this] { RunGuarded([this] { btnOKClick(); }); });
    // The caller's list stays as it was, since it is written in btnOKClick alone.
    connect(BitBtn2, &QPushButton::clicked, this, [this] { SetModalResult(mrCancel); });

    FRestriction = std::make_unique<TNvDrawGridRestriction>();

    // Leaving the grid for another control of the window (OK among them) drops an empty
    // trailing row, so that it is not saved as an invoice of nothing.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        // A null side means the focus came from or went to somewhere outside the program. A
        // message box or a popup is another window. In these cases the user has not moved on
        // within this form, so the row is kept.
        if (!old || !now || now->window() != this)
            return;
        // Cell editors are descendants of the grid, so going from the grid into an editor does not
        // count as leaving it.
        const auto inGrid = [this](QWidget* w) { return w == Grid1 || Grid1->isAncestorOf(w); };
        if (inGrid(old) && !inGrid(now))
            RunGuarded([this] { LeaveGrid(); });
    });
}

TfrmVendorInv::~TfrmVendorInv()
{
    // Released while the grid it is registered with still exists; child widgets are deleted later,
    // in the base destructor.
    FRestriction.reset();
    FModule = nullptr;
}

TfrmCustomerInv::TfrmCustomerInv(QWidget* owner, TdmPerson* module)
    : TfrmVendorInv(owner, module, std::make_unique<TCustomerOB>())
{
    setObjectName(QStringLiteral("frmCustomerInv"));
    SetCaption(QStringLiteral("Customer Opening Balance Invoices"));
}

void TfrmVendorInv::FormCreate(QObject* sender)
{
    // The general word stands until SetPersonName supplies a name. A name set before this point
    // would be overwritten.
    FPersonName = GetPersonWord();
    // Only the invoice number column is put under the restriction.
    FRestriction->AddColumn(ObInvColNumber);
    FRestriction->RegisterControl(Grid1);
    LoadColorScheme();
    TAnchestorForm::FormCreate(sender);
}

void TfrmVendorInv::FormShow(QObject* sender)
{
    TAnchestorForm::FormShow(sender);
    SetCaption(Format(VendorInvoiceFormText::CAPTION.Text(), {FPersonName}));
    lblOutstandingInv->setText(Format(VendorInvoiceFormText::DETAIL_OF.Text(), {FPersonName}));
    Grid1->setHorizontalHeaderLabels({VendorInvoiceFormText::COL_INVOICE_NO.Text(), VendorInvoiceFormText::COL_DATE.Text(),
                                      VendorInvoiceFormText::COL_OPENING_BALANCE.Text(), VendorInvoiceFormText::COL_TERMS.Text()});
    Grid1->setColumnWidth(ObInvColTerms, 105);
    // The mode is applied when the window is shown, so SetIsBasicMode has to be called before
    // that.
    Grid1->setColumnHidden(ObInvColTerms, FBasicMode);
    RefreshGrid();
    SetCurrent(0, 0);
    Grid1->setFocus();
}

void TfrmVendorInv::FormActivate(QObject* sender)
{
    TAnchestorForm::FormActivate(sender);
    RefreshColors(this);
}

void TfrmVendorInv::SetPersonID(int id)
{
    FList->PersonID = id;
}

void TfrmVendorInv::SetExchangeRate(Currency rate)
{
    FExchangeRate = rate;
    FList->Rate = rate;
}

void TfrmVendorInv::SetIsBasicMode(bool value)
{
    FBasicMode = value;
}

void TfrmVendorInv::SetPersonName(const QString& name)
{
    if (!name.isEmpty())
        FPersonName = name;
}

void TfrmVendorInv::SetOpeningBalance(TOpeningBalance* list, const Variant& defaultTerms, TDateTime defaultDate)
{
    FList->Clear();
    // The edits work on this copy. The caller's own list is remembered by pointer and has to stay
    // alive until OK writes the result into it.
    FList->Assign(*list);
    FCallerList = list;
    // The default terms and date go into each row added in this window.
    FDefaultTerms = defaultTerms;
    FDefaultDate = defaultDate;
    if (isVisible())
        RefreshGrid();
}

void TfrmVendorInv::LoadTerms(TDataSet* terms)
{
    // Names and keys are parallel lists: the same position in both is the same term, so they must
    // be filled together. A null or closed dataset leaves both empty, and then no terms can be
    // picked.
    FTermNames.clear();
    FTermKeys.clear();
    if (!terms || !terms->Active())
        return;
    terms->First();
    while (!terms->Eof()) {
        FTermNames << terms->FieldByName(QStringLiteral("TERMNAME"))->AsString();
        FTermKeys << terms->FieldByName(QStringLiteral("TERMID"))->AsString();
        terms->Next();
    }
}

int TfrmVendorInv::GridRowCount() const
{
    // Gives at least one row, so an empty list still offers a blank line to type in: 0 invoices
    // give max(1, 2) - 1 = 1 and 3 invoices give max(4, 2) - 1 = 3.
    return std::max(FList->LiveCount() + 1, 2) - 1;
}

QString TfrmVendorInv::CellText(int row, int column) const
{
    const TOBDetail* item = FList->LiveItem(row);
    // The blank row of an empty list has no item behind it and shows empty cells.
    if (!item)
        return QString();
    switch (column) {
    case ObInvColNumber: return item->InvoiceNo;
    case ObInvColDate: return FormatDateTime(GetPreferenceDateFormat(), item->InvoiceDate);
    case ObInvColAmount: return ObInvAmountText(item->Amount, QStringLiteral("#,##0.####"));
    case ObInvColTerms: {
        if (VarIsNullOrEmpty(item->TermsID))
            return QString();
        const int at = FTermKeys.indexOf(QString::number(item->TermsID.toInt()));
        // A term whose key is not among the loaded ones shows as blank; the stored key is not
        // changed by that.
        return at >= 0 ? FTermNames.at(at) : QString();
    }
    }
    return QString();
}

// Gives the cell's text in a form that SetCellText can read back. An amount of 1234.5 is edited as
// "1234.5", while CellText shows it grouped as "1,234.5" (with the separators of the settings).
// The delegate also compares with this text to see whether something changed.
QString TfrmVendorInv::EditText(int row, int column) const
{
    const TOBDetail* item = FList->LiveItem(row);
    if (!item)
        return QString();
    switch (column) {
    case ObInvColDate: return DateToStr(item->InvoiceDate);
    case ObInvColAmount: return ObInvAmountText(item->Amount, QStringLiteral("###0.####"));
    default: return CellText(row, column);
    }
}

// Has to follow each change to FList. Row r shows live item r, cells are created where they are
// missing and reused otherwise, and the total is renewed in the same pass.
void TfrmVendorInv::RefreshGrid()
{
    FRefreshing = true;
    const int rows = GridRowCount();
    if (Grid1->rowCount() != rows)
        Grid1->setRowCount(rows);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 4; ++c) {
            QTableWidgetItem* cell = Grid1->item(r, c);
            if (!cell) {
                cell = new QTableWidgetItem;
                Grid1->setItem(r, c, cell);
            }
            cell->setTextAlignment(c == ObInvColAmount ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                       : int(Qt::AlignLeft | Qt::AlignVCenter));
            const QString text = CellText(r, c);
            if (cell->text() != text)
                cell->setText(text);
        }
    lblInvoiceTotal->setText(TotalText());
    FRefreshing = false;
}

QString TfrmVendorInv::TotalText() const
{
    Currency total;
    // Adds up the live items, so rows taken out with RemoveLive no longer count.
    for (int i = 0; i < FList->LiveCount(); ++i)
        total += FList->LiveItem(i)->Amount;
    const TFormatSettings& fs = FormatSettings();
    // The comma in the picture asks for grouping and is left out when the settings have no
    // thousand separator: "#,##0.####" becomes "###0.####".
    const QString picture = QStringLiteral("#") + (fs.ThousandSeparator.isNull() ? QString() : QString(u','))
                            + QStringLiteral("##0.####");
    return VendorInvoiceFormText::TOTAL_INVOICE.Text() + QStringLiteral(" : %1").arg(ObInvAmountText(total, picture));
}

void TfrmVendorInv::SetCurrent(int row, int column)
{
    // A row outside the table, such as -1, leaves the current cell where it is.
    if (row >= 0 && row < Grid1->rowCount())
        Grid1->setCurrentCell(row, column);
}

void TfrmVendorInv::CheckItemUnused(int liveIndex, const QString& message)
{
    const TOBDetail* item = FList->LiveItem(liveIndex);
    // There is nothing to ask about for a row without an item, for an invoice with a negative id,
    // or when the form has no module.
    if (!item || item->InvoiceID < 0 || !FModule)
        return;
    if (!FModule->IsOBInvoiceUnused(item->InvoiceID))
        throw Exception(Format(message, {QStringLiteral("Invoice")}) + QStringLiteral("\r") +
                        ProjectResourceString::MSG_TRANSACTIONS_EXIST.Text());
}

void TfrmVendorInv::CheckCanDelete(int liveIndex)
{
    CheckItemUnused(liveIndex, ProjectResourceString::MSG_CANNOT_DELETE.Text());
}

void TfrmVendorInv::CheckCanEdit(int liveIndex)
{
    CheckItemUnused(liveIndex, ProjectResourceString::MSG_ERROR_EDIT.Text());
}

// Stores the text of one cell in the list and is where the delegate's edits arrive. On failure the
// table is rewritten from the list, so refused text disappears, the cursor returns to the cell and
// the exception goes on to the caller.
void TfrmVendorInv::SetCellText(int row, int column, const QString& text)
{
    try {
        // An empty list still shows one blank row. The first text entered there creates the
        // invoice that the row stands for.
        if (FList->LiveCount() == 0) {
            FList->AddInvoice(QString(), FDefaultTerms, -1, Currency(), FDefaultDate);
            RefreshGrid();
        }
        // Checked ahead of the setters, so an invoice already in use is left unchanged.
        CheckCanEdit(row);
        TOBDetail* item = FList->LiveItem(row);
        if (!item)
            return;
        switch (column) {
        case ObInvColNumber:
            item->SetInvoiceNo(text.left(255));
            break;
        case ObInvColDate:
            // Clearing the date brings back the default date rather than an empty one.
            item->SetInvoiceDate(text.trimmed().isEmpty() ? FDefaultDate : StrToDateSafe(text));
            break;
        case ObInvColAmount: {
            QString value = text.trimmed().isEmpty() ? QStringLiteral("0") : text.trimmed();
            // The conversion is handed a point whatever separator the settings use: "12,50" typed
            // with a comma setting becomes "12.50". The error message still quotes the text as it
            // was typed.
            value.replace(FormatSettings().DecimalSeparator, QLatin1Char('.'));
            Currency amount;
            if (!Currency::TryFromString(value, amount))
                throw Exception(Format(VendorInvoiceFormText::NOT_VALID_VALUE.Text(), {text}));
            item->SetAmount(amount);
            break;
        }
        case ObInvColTerms:
            if (text.isEmpty()) {
                item->SetTerms(Variant());
            } else {
                const int at = FTermNames.indexOf(text);
                if (at < 0)
                    throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(),
                                           {QStringLiteral("Terms")}));
                // The position found among the names gives the key from the parallel list.
                item->SetTerms(Variant(FTermKeys.at(at).toInt()));
            }
            break;
        }
        RefreshGrid();
    } catch (...) {
        RefreshGrid();
        SetCurrent(row, column);
        throw;
    }
}

// Throwing the stored error again inside RunGuarded reports a delayed error in the same way as one
// raised directly by a button.
void TfrmVendorInv::ShowCellError(int row, int column, const std::exception_ptr& error)
{
    SetCurrent(row, column);
    RunGuarded([&error] { std::rethrow_exception(error); });
}

void TfrmVendorInv::FinishRow()
{
    // The commit comes first so that the row is confirmed with its final values. When the commit
    // throws, the confirmation does not happen.
    Grid1->CommitOpenEditor();
    FList->ConfirmLastAdded();
}

void TfrmVendorInv::AppendRowBelow()
{
    FinishRow();
    const int row = Grid1->currentRow();
    // Looked up after FinishRow, because the commit may have created the first item of the list.
    const TOBDetail* current = FList->LiveItem(row);
    // A current row without an amount is replaced rather than kept, so pressing Down repeatedly
    // does not pile up blank rows: two rows with the second at zero go to one and back to two. The
    // initial amount must be zero too, so an invoice just set to zero is not lost this way.
    if (current && current->Amount == Currency() && current->InitialAmount == Currency()) {
        FList->RemoveLive(row);
        RefreshGrid();
    }
    FList->AddInvoice(QString(), FDefaultTerms, -1, Currency(), FDefaultDate);
    RefreshGrid();
}

void TfrmVendorInv::DropEmptyTrailingRow()
{
    FinishRow();
    const int row = Grid1->currentRow();
    // Only the last row is dropped, and only while the cursor is on it. When it was the sole
    // invoice the table keeps one blank row, so its row count does not shrink.
    if (row == Grid1->rowCount() - 1) {
        const TOBDetail* current = FList->LiveItem(row);
        if (current && current->Amount == Currency() && current->InitialAmount == Currency()) {
            FList->RemoveLive(row);
            RefreshGrid();
        }
    }
}

void TfrmVendorInv::LeaveGrid()
{
    // Commits the open editor first, so an amount still being typed saves its row from being
    // dropped.
    DropEmptyTrailingRow();
    RefreshGrid();
    SetCurrent(0, ObInvColNumber);
}

void TfrmVendorInv::NewRow()
{
    const int last = Grid1->rowCount() - 1;
    // AppendRowBelow works on the current row, so the cursor has to be on the last one before it
    // is called.
    SetCurrent(last, FBasicMode ? ObInvColAmount : ObInvColTerms);
    // The blank row of an empty list has no item yet and serves as the new row itself.
    if (FList->LiveItem(last))
        AppendRowBelow();
    SetCurrent(Grid1->rowCount() - 1, ObInvColNumber);
}

void TfrmVendorInv::DeleteRow()
{
    if (FList->LiveCount() == 0)
        return;
    const int row = std::max(0, Grid1->currentRow());
    // The check precedes the commit, so an invoice in use is refused before anything in its row is
    // changed.
    CheckCanDelete(row);
    FinishRow();
    FList->RemoveLive(row);
    RefreshGrid();
    // After the last of 3 rows is deleted, row 2 no longer exists and the cursor goes to row 1;
    // otherwise it stays at the same position.
    SetCurrent(std::min(row, Grid1->rowCount() - 1), std::max(0, Grid1->currentColumn()));
}

void TfrmVendorInv::ValidateList()
{
    const int bad = FList->FindBadInvoiceNo();
    // A negative result means that no bad number was found. Otherwise the cursor goes to that row,
    // and the cleared modal result keeps the window open.
    if (bad >= 0) {
        SetCurrent(bad, ObInvColNumber);
        SetModalResult(mrNone);
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("Invoice No.")}));
    }
}

void TfrmVendorInv::btnOKClick()
{
    // The order matters: the commit lets the check see the text still in the editor, and the check
    // comes before the caller's list is cleared. An exception in any of these steps leaves that
    // list untouched and the window open.
    Grid1->CommitOpenEditor();
    ValidateList();
    FinishRow();
    if (FCallerList) {
        FCallerList->Clear();
        FCallerList->Assign(*FList);
    }
    SetModalResult(mrOk);
}

void TfrmVendorInv::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    TAnchestorForm::FormKeyDown(sender, key, shift);
    auto* widget = qobject_cast<QWidget*>(sender);
    // The sender can be the grid or an editor inside it; keys from other controls are left alone.
    const bool inGrid = widget && (widget == Grid1 || Grid1->isAncestorOf(widget));
    if (!inGrid)
        return;
    // The popup's shortcut comes before the keys of the number column.
    if ((key == Qt::Key_Delete) && (shift & Qt::ControlModifier)) {
        key = 0;
        DeleteRow();
        return;
    }
    if (FRestriction)
        FRestriction->HandleKeyDown(key, shift, Grid1);
    // A zero key has been used up, here by the restriction.
    if (key == 0)
        return;
    const bool comboOpen = qobject_cast<QComboBox*>(widget) && static_cast<QComboBox*>(widget)->view()->isVisible();
    // An opened terms list needs the arrows and Enter for itself, so it keeps every key. A date
    // editor keeps just Up and Down, which step the date.
    if (comboOpen || qobject_cast<QDateEdit*>(widget) && (key == Qt::Key_Up || key == Qt::Key_Down))
        return;
    const int last = Grid1->rowCount() - 1;
    switch (key) {
    case Qt::Key_Down:
        // Below the last row Down adds a new one. On the rows above, an open editor is committed
        // and the key goes on to the grid, which moves the cursor.
        if (Grid1->currentRow() == last) {
            AppendRowBelow();
            key = 0;
            SetCurrent(Grid1->rowCount() - 1, std::max(0, Grid1->currentColumn()));
        } else if (Grid1->Editing()) {
            FinishRow();
        }
        break;
    case Qt::Key_Up:
        if (Grid1->currentRow() == last && last > 0) {
            const int column = std::max(0, Grid1->currentColumn());
            const int before = Grid1->rowCount();
            DropEmptyTrailingRow();
            // When the last row was dropped, the key counts as done and the cursor goes to the new
            // last row: from row 2 of 3 to row 1. Letting the key through as well could move it
            // one row too far.
            if (Grid1->rowCount() < before) {
                key = 0;
                SetCurrent(Grid1->rowCount() - 1, column);
            }
        } else {
            FinishRow();
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        key = 0;
        FinishRow();
        const int lastColumn = FBasicMode ? ObInvColAmount : ObInvColTerms;
        const int column = std::max(0, Grid1->currentColumn());
        // Enter walks to the right through the columns. The row ends at the terms, or at the
        // amount in basic mode, where the terms are hidden.
        if (column < lastColumn) {
            SetCurrent(Grid1->currentRow(), column + 1);
        } else {
            // the end of a row leads to the last row: a new one when the row ended is the last
            if (Grid1->currentRow() == Grid1->rowCount() - 1)
                AppendRowBelow();
            SetCurrent(Grid1->rowCount() - 1, ObInvColNumber);
        }
        // With the focus back on the grid, the next character typed opens the editor of the new
        // cell.
        Grid1->setFocus();
        break;
    }
    default:
        break;
    }
}

void TfrmVendorInv::FormKeyPress(QObject* sender, QChar& key)
{
    TAnchestorForm::FormKeyPress(sender, key);
    auto* widget = qobject_cast<QWidget*>(sender);
    // The restriction gets typed characters as well as key codes, again only from the grid or one
    // of its editors.
    if (FRestriction && widget && (widget == Grid1 || Grid1->isAncestorOf(widget)))
        FRestriction->HandleKeyPress(key, Grid1);
}
