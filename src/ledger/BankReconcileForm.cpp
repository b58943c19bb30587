/*
 * Shows one bank reconciliation and turns the clerk's clicks and keys into calls on a data module
 * that does the database work. The constructor builds the widgets; FormCreate then creates the
 * module, hooks its callbacks to the labels and focus, binds the controls and opens the
 * reconciliation as its last step. From then on ticks, saves and previews write the focused header
 * edit into the row first and then call the module, which answers through the callbacks or by an
 * exception. The window owns the module, so the controls must be unbound before it is deleted.
 * Closing asks about pending changes and ends by dropping whatever was not saved.
 */
#include "ledger/BankReconcileForm.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "core/UtilityDialog.h"
#include "ledger/BankReconcileDM.h"
#include "ledger/BankReconcileText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "vcl/Dialogs.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "ui/NvDBGrid.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/DBGrids.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace ProjectResourceString;

namespace {

// One grid column. Field is what the cell shows and Sort is what its title orders by; they differ
// for STRWITHDRAWL, which sorts by WITHDRAWL.
struct TReconcileColumn {
    const char* Field;
    const char* Title;
    int Width;
    const char* Sort; // the column its title sorts by
};

// The movement columns in their design order.
constexpr TReconcileColumn brcColumns[] = {
    {"INVDATE", "Date", 62, "INVDATE"},          {"NUMBER", "Source No.", 60, "NUMBER"},
    {"CHQNO", "Cheque No", 60, "CHQNO"},         {"DESCRIPTION", "Description", 150, "DESCRIPTION"},
    {"RATE", "Rate", 40, "RATE"},                {"DEPOSIT", "Deposit (Dr)", 100, "DEPOSIT"},
    {"STRWITHDRAWL", "WithDrawal (Cr)", 100, "WITHDRAWL"}, {"CLEAR", "Clear", 30, "CLEAR"},
    {"RECONDATE", "Reconcile At", 80, "RECONDATE"},
};
// The line of the movements' statement that holds its order.
constexpr int brcOrderLine = 2;

// The page that opens the document of a movement, by its source kind.
const char* brcDocumentPage(int invType)
{
    // The position is the source kind, so the order must match ReconcileSource: kind 4,
    // VendorPayment, gives TShowPage_VendorPayment.
    static const char* const pages[] = {"TShowPage_JournalVoucher", "TShowPage_OtherPayment",
                                        "TShowPage_OtherDeposit",   "TShowPage_CustReceipt",
                                        "TShowPage_VendorPayment",  "TShowPage_SalesInvoice",
                                        "TShowPage_PurchaseInvoice", "TShowPage_FixedAsset"};
    // Kinds outside 0 to 7 give null, and that includes AssetDisposal (8), which has no page in
    // the table. A page added at the end needs this limit raised with it.
    return invType >= 0 && invType < 8 ? pages[invType] : nullptr;
}

} // namespace

// Only widgets are made here. The module does not exist before FormCreate, which is why many
// handlers test FModule before using it.
TfrmBankReconcile::TfrmBankReconcile(QWidget* owner, TIBDatabase* database, int reconcileID,
                                     const QString& bankAccount, int userID)
    : TfrmActivity(owner), FDatabase(database), FReconcileID(reconcileID), FBankAccount(bankAccount), FUserID(userID)
{
    setObjectName(QStringLiteral("frmBankReconcile"));
    SetCaption(S_BANKRECON.Text());
    BuildControls();
    BuildColumns();
}

// The data sets are members of the module, so the order matters: controls let go of the data
// sources, the data sources let go of the data sets, and only then is the module deleted. Deleting
// it earlier would leave bound controls pointing at destroyed data sets.
TfrmBankReconcile::~TfrmBankReconcile()
{
    DBGrid1->SetDataSource(nullptr);
    for (TDBEdit* e : {edtBankAcc, edtBankAmount, dbedtBankBookBal})
        e->SetDataSource(nullptr);
    dbcbBankAccounr->SetDataSource(nullptr);
    dbcbBankAccounr->SetListSource(nullptr);
    ToRecDate->SetDataSource(nullptr);
    dsBank.SetDataSet(nullptr);
    dsReconcile.SetDataSet(nullptr);
    dsReconcileDet.SetDataSet(nullptr);
    delete FModule;
    FModule = nullptr;
}

// Lays out the header as a grid of four columns, with captions in 0 and 2 and their fields in 1
// and 3, then adds the tool buttons, the totals and the grid's menu. No control is bound to data
// here; FormCreate does that once the module exists.
void TfrmBankReconcile::BuildControls()
{
    Previousbutton->setVisible(false);
    NextButton->setVisible(false);
    pnlTop->setFixedHeight(120);
    auto* header = new QFrame(pnlTop);
    header->setObjectName(QStringLiteral("pnlHeader"));
    auto* grid = new QGridLayout(header);
    grid->setContentsMargins(4, 2, 4, 2);
    const auto label = [header](const QString& text, const char* name) {
        auto* l = new QLabel(text, header);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    QFont bold = font();
    bold.setBold(true);

    auto* bankLabel = label(QStringLiteral("Bank Account :"), "lblBankAcc");
    edtBankAcc = new TDBEdit(header);
    edtBankAcc->setObjectName(QStringLiteral("edtBankAcc"));
    edtBankAcc->setMaxLength(30);
    // Wide enough for an account number as a bookkeeper types it, and for the balances with
    // their thousands separators and four decimals.
    const int accountWidth = edtBankAcc->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 12;
    edtBankAcc->setMinimumWidth(accountWidth);
    // The upper limit is never below the minimum, even with a large font: a measured width of 80
    // lets the edit range from 80 to 110, while 130 fixes it at 130.
    edtBankAcc->setMaximumWidth(std::max(110, accountWidth));
    bankLabel->setBuddy(edtBankAcc);
    dbcbBankAccounr = new TDBLookupComboBox(header);
    dbcbBankAccounr->setObjectName(QStringLiteral("dbcbBankAccounr"));
    dbcbBankAccounr->setMaxVisibleItems(8);
    dbcbBankAccounr->setMinimumWidth(140);
    auto* bankRow = new QHBoxLayout;
    bankRow->setContentsMargins(0, 0, 0, 0);
    bankRow->addWidget(edtBankAcc);
    bankRow->addWidget(dbcbBankAccounr, 1);
    grid->addWidget(bankLabel, 0, 0);
    grid->addLayout(bankRow, 0, 1);

    grid->addWidget(label(QStringLiteral("Currency :"), "lblCurrencyCaption"), 1, 0);
    lblCurrency = label(QStringLiteral("-"), "lblCurrency");
    grid->addWidget(lblCurrency, 1, 1);

    auto* dateLabel = label(QStringLiteral("Reconcile Date :"), "lblRecDate");
    ToRecDate = new TDBDateEdit(header);
    ToRecDate->setObjectName(QStringLiteral("ToRecDate"));
    dateLabel->setBuddy(ToRecDate);
    grid->addWidget(dateLabel, 2, 0);
    grid->addWidget(ToRecDate, 2, 1);

    grid->addWidget(label(QStringLiteral("Last Reconcile Date :"), "lblLastRecDateCaption"), 3, 0);
    lblLastRecDate = label(QString(), "lblLastRecDate");
    grid->addWidget(lblLastRecDate, 3, 1);

    auto* amountLabel = label(QStringLiteral("New Statement Balance :"), "lblBankAmount");
    edtBankAmount = new TDBEdit(header);
    edtBankAmount->setObjectName(QStringLiteral("edtBankAmount"));
    edtBankAmount->setFont(bold);
    edtBankAmount->setAlignment(Qt::AlignRight);
    // Measured in bold because both balance edits use the bold font; the plain font could give a
    // width too small for the same digits.
    const int amountWidth = QFontMetrics(bold).horizontalAdvance(QStringLiteral("(9,999,999,999.9999)")) + 12;
    edtBankAmount->setMinimumWidth(amountWidth);
    amountLabel->setBuddy(edtBankAmount);
    grid->addWidget(amountLabel, 0, 2);
    grid->addWidget(edtBankAmount, 0, 3);

    grid->addWidget(label(QStringLiteral("Calculated Statement Bal :"), "lblBankBookBal"), 1, 2);
    dbedtBankBookBal = new TDBEdit(header);
    dbedtBankBookBal->setObjectName(QStringLiteral("dbedtBankBookBal"));
    // The figure comes from the module, so the clerk can neither type in it nor reach it with Tab.
    dbedtBankBookBal->SetReadOnly(true);
    dbedtBankBookBal->setFocusPolicy(Qt::NoFocus);
    dbedtBankBookBal->setFont(bold);
    dbedtBankBookBal->setAlignment(Qt::AlignRight);
    dbedtBankBookBal->setMinimumWidth(amountWidth);
    grid->addWidget(dbedtBankBookBal, 1, 3);

    grid->addWidget(label(QStringLiteral("Out of Balance :"), "lblOutBalanceCaption"), 2, 2);
    lblOutBalance = label(QStringLiteral("0"), "lblOutBalance");
    lblOutBalance->setFont(bold);
    lblOutBalance->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblOutBalance, 2, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // The cast is unchecked: it relies on the base window having given pnlTop a horizontal box
    // layout. The same holds for pnlUnderGrid further down.
    auto* top = static_cast<QHBoxLayout*>(pnlTop->layout());
    top->insertWidget(0, header, 1);

    // The tool buttons of the window.
    const auto tool = [this](const QString& text, const char* name) {
        auto* b = new QToolButton(FormToolbar);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // Without a focus policy a click leaves the focus in the header edit being typed in.
        // CommitHeaderEdits looks for exactly that focused edit, so a button that took the focus
        // would change what it finds.
        b->setFocusPolicy(Qt::NoFocus);
        // Inserts before the last item of the toolbar, which therefore stays last: with 5 items
        // the button gets index 4 and the old last item moves to 5. Successive calls so keep their
        // order from left to right.
        if (auto* box = qobject_cast<QBoxLayout*>(FormToolbar->layout()))
            box->insertWidget(box->count() - 1, b);
        return b;
    };
    OthPaymentButton = tool(QStringLiteral("Other Payment"), "OthPaymentButton");
    OthDepositButton = tool(QStringLiteral("Other Deposit"), "OthDepositButton");
    ClearButton = tool(BankReconcileText::CLEAR_ALL.Text(), "ClearButton");
    // Module calls can throw, since OnErrorMessage is bound to a throw, and an exception must not
    // escape from a Qt slot. Each handler that may reach the module is therefore run through
    // RunGuarded.
    QObject::connect(OthPaymentButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { OthPaymentButtonClick(); }); });
    QObject::connect(OthDepositButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { OthDepositButtonClick(); }); });
    QObject::connect(ClearButton, &QToolButton::clicked, this, [this] { RunGuarded([this] { ClearButtonClick(); }); });

    // The totals under the movements.
    auto* clearCaption = new QLabel(QStringLiteral("Total Clear"), pnlUnderGrid);
    clearCaption->setObjectName(QStringLiteral("lblTotalClearCaption"));
    lblTotalClear = new QLabel(QStringLiteral("0"), pnlUnderGrid);
    lblTotalClear->setObjectName(QStringLiteral("lblTotalClear"));
    auto* outCaption = new QLabel(QStringLiteral("Total Outstanding"), pnlUnderGrid);
    outCaption->setObjectName(QStringLiteral("lblTotalOutStandingCaption"));
    lblTotalOutStanding = new QLabel(QStringLiteral("0"), pnlUnderGrid);
    lblTotalOutStanding->setObjectName(QStringLiteral("lblTotalOutStanding"));
    for (QLabel* l : {lblTotalClear, lblTotalOutStanding}) {
        l->setFont(bold);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(110);
    }
    auto* under = static_cast<QHBoxLayout*>(pnlUnderGrid->layout());
    under->addStretch(1);
    for (QWidget* w : std::initializer_list<QWidget*>{clearCaption, lblTotalClear, outCaption, lblTotalOutStanding})
        under->addWidget(w);

    // The grid's menu.
    PopupMenu1 = new QMenu(DBGrid1);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Clear1 = PopupMenu1->addAction(BankReconcileText::CLEAR.Text());
    Clear1->setObjectName(QStringLiteral("Clear1"));
    Clear1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    ClearAll1 = PopupMenu1->addAction(BankReconcileText::CLEAR_ALL.Text());
    ClearAll1->setObjectName(QStringLiteral("ClearAll1"));
    ClearAll1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_A));
    PopupMenu1->addSeparator();
    ShowInvoice1 = PopupMenu1->addAction(QStringLiteral("Show Invoi&ce"));
    ShowInvoice1->setObjectName(QStringLiteral("ShowInvoice1"));
    // The shortcuts work only while the grid or one of its children has the focus, so Ctrl+C and
    // Ctrl+A keep their usual copy and select meaning in the header edits.
    for (QAction* a : {Clear1, ClearAll1})
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A widget shortcut is tied to the widgets its action was added to, so the two actions go on
    // the grid as well as in the menu.
    DBGrid1->addActions({Clear1, ClearAll1});
    QObject::connect(Clear1, &QAction::triggered, this, [this] { RunGuarded([this] { Clear1Click(); }); });
    QObject::connect(ClearAll1, &QAction::triggered, this, [this] { RunGuarded([this] { ClearButtonClick(); }); });
    QObject::connect(ShowInvoice1, &QAction::triggered, this, [this] { RunGuarded([this] { ShowInvoice1Click(); }); });
    QObject::connect(PopupMenu1, &QMenu::aboutToShow, this, [this] { PopupMenu1Popup(); });
    // With this policy Qt emits the request signal instead of showing a menu itself; the handler
    // below turns the viewport position into a screen position.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(DBGrid1, &QWidget::customContextMenuRequested, this,
                     [this](const QPoint& pos) { PopupMenu1->popup(DBGrid1->viewport()->mapToGlobal(pos)); });
}

void TfrmBankReconcile::BuildColumns()
{
    for (const TReconcileColumn& c : brcColumns) {
        TColumn* column = DBGrid1->Columns().Add();
        column->SetFieldName(QString::fromLatin1(c.Field));
        column->SetWidth(c.Width);
        // Cells are never edited in place, not even the tick. CLEAR changes through the module's
        // ToggleCurrent and SetAllClear, which the click, key and menu handlers call.
        column->SetReadOnly(true);
        column->Title().SetCaption(QString::fromLatin1(c.Title));
        if (qstrcmp(c.Field, "STRWITHDRAWL") == 0)
            column->SetAlignment(TAlignment::taRightJustify);
        if (qstrcmp(c.Field, "CLEAR") == 0)
            column->SetAlignment(TAlignment::taCenter);
        // a click on the title sorts by the column, ascending, then descending
        if (auto* ex = dynamic_cast<TnvExColumn*>(column)) {
            // For the first column this gives "INVDATE ASC" and "INVDATE DESC". A column that is
            // not a TnvExColumn gets no sort texts.
            ex->SetOrderSQLAsc(QString::fromLatin1(c.Sort) + QStringLiteral(" ASC"));
            ex->SetOrderSQLDesc(QString::fromLatin1(c.Sort) + QStringLiteral(" DESC"));
        }
    }
    DBGrid1->SetReadOnly(true);
    // The index refers to the text of the movements' statement in the module, so the two must be
    // changed together if the line holding the order moves.
    DBGrid1->SetDataSetOrderIdx(brcOrderLine);
}

// Looks the column up by field name, so the callers do not depend on its position. In the design
// order the result is 7; if no column shows CLEAR, it falls back to 0.
int TfrmBankReconcile::ClearColumnIndex() const
{
    for (int i = 0; i < DBGrid1->Columns().Count(); ++i)
        if (DBGrid1->Columns()[i]->FieldName() == QLatin1String("CLEAR"))
            return i;
    return 0;
}

// Gives the base window the tick column as the caret column of the grid.
int TfrmBankReconcile::GridCaretColumn() const
{
    return ClearColumnIndex();
}

// The order of the steps matters. The callbacks are bound before the module connects or opens
// anything, so no label text or error it sends is lost, and the controls are bound before
// OpenReconcile, so they show the row as soon as it is there.
void TfrmBankReconcile::FormCreate(QObject* sender)
{
    TfrmActivity::FormCreate(sender);
    // Rows cleared in a later reconciliation show the tick on red.
    const QPixmap& tick = CheckedBitmap();
    // An empty tick bitmap would give an empty pixmap that cannot be painted on, hence the 13 by
    // 13 fallback.
    FRedTick = QPixmap(tick.size().isEmpty() ? QSize(13, 13) : tick.size());
    FRedTick.fill(Qt::red);
    {
        // The inner block ends the painter before the pixmap is used anywhere else.
        QPainter p(&FRedTick);
        // Combines the bits of tick and red ground with OR: a black pixel (000000) over red
        // (FF0000) comes out red, and a white one (FFFFFF) stays white.
        p.setCompositionMode(QPainter::RasterOp_SourceOrDestination);
        p.drawPixmap(0, 0, tick);
    }
    lblLastRecDate->clear();
    lblTotalClear->setText(QStringLiteral("0"));
    lblTotalOutStanding->setText(QStringLiteral("0"));
    ClearButton->setText(BankReconcileText::CLEAR_ALL.Text());
    // Created without an owner, so the destructor of this window has to delete it.
    FModule = new TdmBankReconcile(nullptr, FDatabase, FReconcileID, FBankAccount, FUserID);
    BindModuleEvents();
    FModule->ConnectDatabase();
    dsBank.SetDataSet(&FModule->QryBank);
    dsReconcile.SetDataSet(&FModule->TblBankReconcile);
    dsReconcileDet.SetDataSet(&FModule->TblBankRecDet);
    edtBankAcc->SetDataSource(&dsReconcile);
    edtBankAcc->SetDataField(QStringLiteral("GLACCOUNT"));
    dbcbBankAccounr->SetListSource(&dsBank);
    dbcbBankAccounr->SetKeyField(QStringLiteral("GLACCOUNT"));
    dbcbBankAccounr->SetListField(QStringLiteral("ACCOUNTNAME"));
    dbcbBankAccounr->SetDataSource(&dsReconcile);
    // The combo box and the account edit are bound to the same GLACCOUNT field, so picking a name
    // changes the number and typing a number changes the name.
    dbcbBankAccounr->SetDataField(QStringLiteral("GLACCOUNT"));
    edtBankAmount->SetDataSource(&dsReconcile);
    edtBankAmount->SetDataField(QStringLiteral("LASTBANKBALANCE"));
    dbedtBankBookBal->SetDataSource(&dsReconcile);
    dbedtBankBookBal->SetDataField(QStringLiteral("BANKBOOKBALANCE"));
    ToRecDate->SetDataSource(&dsReconcile);
    ToRecDate->SetDataField(QStringLiteral("LASTPOSTEDDATE"));
    DBGrid1->SetDataSource(&dsReconcileDet);
    DBGrid1->OnCellClick = [this](TColumn* column) { RunGuarded([&] { DBGrid1CellClick(column); }); };
    DBGrid1->OnDrawColumnCell = [this](TDBGrid*, const QRect& rect, int, TColumn* column, TGridDrawState state) {
        DrawCell(rect, column, state);
    };
    FModule->OpenReconcile(FReconcileID, FBankAccount);
}

void TfrmBankReconcile::BindModuleEvents()
{
    TdmBankReconcile* m = FModule;
    m->OnSetLastRecDate = [this](const QString& t) { lblLastRecDate->setText(t); };
    m->OnSetOutBalance = [this](const QString& t) { lblOutBalance->setText(t); };
    m->OnSetTotalClear = [this](const QString& t) { lblTotalClear->setText(t); };
    m->OnSetTotalOutstanding = [this](const QString& t) { lblTotalOutStanding->setText(t); };
    m->OnSetCurrency = [this](const QString& t) { lblCurrency->setText(t); };
    // The throw unwinds the module's own call, so the step that reported the error does not go on.
    // Binding this callback also allows the questions the module asks during a save.
    m->OnErrorMessage = [](const QString& t) { throw Exception(t); };
    m->OnFocusedBankAmount = [this] {
        // The module can ask for the focus while FormCreate is still opening the reconciliation,
        // before the window is shown; the request is then skipped.
        if (isVisible())
            edtBankAmount->setFocus();
    };
    m->OnFocusedClear = [this] {
        DBGrid1->SetSelectedIndex(ClearColumnIndex());
        if (isVisible())
            DBGrid1->setFocus();
    };
    // A newly opened reconciliation starts with "clear all" again. Without the reset, a save and
    // new after clearing everything would leave the button set to unclear the next list.
    m->OnAfterOpenReconcile = [this] {
        FAllCleared = false;
        ClearButton->setText(BankReconcileText::CLEAR_ALL.Text());
        ClearAll1->setText(BankReconcileText::CLEAR_ALL.Text());
    };
    m->OnPlaySound = [this](QObject* s) { PlaySuccessSound(s); };
}

void TfrmBankReconcile::FormShow(QObject* sender)
{
    TfrmActivity::FormShow(sender);
    // Unlike the other entry windows, the movements sort on their column titles; they open
    // sorted by date, as a click on the "Date" title does.
    DBGrid1->SetOptions(DBGrid1->Options() | TDBGridOptions(dgTitleClick));
    // Column 0 is INVDATE, the first entry of brcColumns. The sort comes here and not in
    // FormCreate because it acts as a title click, which the line above has just enabled.
    if (DBGrid1->Columns().Count() > 0)
        DBGrid1->SortByTitle(DBGrid1->Columns()[0]);
    edtBankAcc->setFocus();
}

// ---- drawing

void TfrmBankReconcile::DrawCell(const QRect& rect, TColumn* column, unsigned state)
{
    // Reads its values from the data set itself, not from the column passed in, so it relies on
    // the data set standing on the row being painted.
    if (!FModule || !column || !column->Field())
        return;
    TDataSet& d = FModule->TblBankRecDet;
    const TDateTime statement = FModule->StatementDate();
    TGridCanvas& canvas = DBGrid1->Canvas();
    if (column->FieldName() == QLatin1String("CLEAR")) {
        const bool cleared = d.FieldByName(QStringLiteral("CLEAR"))->AsInteger() == 1;
        const TField* recon = d.FieldByName(QStringLiteral("RECONDATE"));
        // Strictly after the statement date. With a statement of 31 March, a movement reconciled
        // on 30 April counts as later, and one reconciled on 31 March does not. An empty RECONDATE
        // is never later.
        const bool later = !recon->IsNull() && recon->AsDateTime() > statement;
        canvas.Pen.Color = 0x00FFFFFF;
        canvas.Brush.Color = 0x00FFFFFF;
        canvas.Brush.Clear = false;
        canvas.FillRect(rect);
        // The red tick needs both conditions; a row that is not cleared shows the empty box
        // whatever its RECONDATE.
        const QPixmap& glyph = !cleared ? UncheckedBitmap() : later ? FRedTick : CheckedBitmap();
        // The offsets are fixed and do not follow the bitmap's size. A cell at left 100 and top
        // 40, 30 wide and 20 high, gets its glyph at 111, 44.
        canvas.Draw(rect.left() + rect.width() / 2 - 4, rect.top() + rect.height() / 2 - 6, glyph);
        return;
    }
    // Movements dated after the statement date stand on light blue.
    const TField* date = d.FieldByName(QStringLiteral("INVDATE"));
    // Selected and focused cells are left out so that the highlight keeps its own colour.
    if ((state & (gdSelected | gdFocused)) == 0 && !date->IsNull() && date->AsDateTime() > statement) {
        if (QPainter* p = canvas.Painter()) {
            p->save();
            // Multiplying tints what is already painted instead of covering it: white becomes 234,
            // 244, 255 and black text stays black. A normal fill would hide the text.
            p->setCompositionMode(QPainter::CompositionMode_Multiply);
            p->fillRect(rect, QColor(234, 244, 255));
            p->restore();
        }
    }
}

// ---- ticking

void TfrmBankReconcile::ToggleCurrentRow()
{
    TdmBankReconcile* m = FModule;
    // Leaves silently when there is no row, no account, or the movement belongs to a
    // reconciliation dated after the statement, since such a mark is not this reconciliation's to
    // change.
    if (!m || m->TblBankRecDet.IsEmpty() || m->BankAccount().isEmpty() || !m->CurrentToggleable())
        return;
    CommitHeaderEdits();
    // 0 becomes 1 and anything else becomes 0.
    const int value = m->TblBankRecDet.FieldByName(QStringLiteral("CLEAR"))->AsInteger() == 0 ? 1 : 0;
    m->ToggleCurrent(value);
    DBGrid1->viewport()->update();
}

// A click ticks only in the Clear column; in any other column it does no more than the grid's own
// row change.
void TfrmBankReconcile::DBGrid1CellClick(TColumn* column)
{
    if (!column || column->FieldName() != QLatin1String("CLEAR"))
        return;
    ToggleCurrentRow();
}

// Space is swallowed in every column, so it never reaches the base handler, but it toggles the row
// only when the Clear column is selected.
void TfrmBankReconcile::DBGrid1KeyPress(QObject* sender, QChar& key)
{
    if (key == QLatin1Char(' ')) {
        TField* f = DBGrid1->SelectedField();
        if (f && f->FieldName() == QLatin1String("CLEAR"))
            ToggleCurrentRow();
        key = QChar();
        return;
    }
    TfrmActivity::DBGrid1KeyPress(sender, key);
}

// Serves the menu entry and Ctrl+C alike. The direction comes from the row's CLEAR value and not
// from the caption, which is refreshed only when the menu opens and may be out of date when the
// shortcut is used.
void TfrmBankReconcile::Clear1Click()
{
    TdmBankReconcile* m = FModule;
    if (!m || m->TblBankRecDet.IsEmpty() || m->BankAccount().isEmpty())
        return;
    const int clear = m->TblBankRecDet.FieldByName(QStringLiteral("CLEAR"))->AsInteger();
    if (clear == 0) {
        CommitHeaderEdits();
        m->ToggleCurrent(1);
    } else if (clear == 1 && m->CurrentToggleable()) {
        CommitHeaderEdits();
        m->ToggleCurrent(0);
    }
    DBGrid1->viewport()->update();
}

// Runs just before the menu shows, so the caption tells what the entry will do to the current row.
// Without a row it reads as "clear".
void TfrmBankReconcile::PopupMenu1Popup()
{
    const bool cleared = FModule && !FModule->TblBankRecDet.IsEmpty() &&
                         FModule->TblBankRecDet.FieldByName(QStringLiteral("CLEAR"))->AsInteger() == 1;
    Clear1->setText(cleared ? BankReconcileText::UNCLEAR.Text() : BankReconcileText::CLEAR.Text());
}

void TfrmBankReconcile::ClearButtonClick()
{
    TdmBankReconcile* m = FModule;
    if (!m || m->TblBankRecDet.IsEmpty())
        return;
    CommitHeaderEdits();
    // FAllCleared remembers the last action on the whole list, not the state of the rows, so
    // ticking rows one by one does not change it. It and both captions are set after SetAllClear
    // returns: if that throws, they stay as they were and the next click tries the same direction
    // again.
    if (!FAllCleared) {
        m->SetAllClear(1);
        FAllCleared = true;
        ClearButton->setText(BankReconcileText::UNCLEAR_ALL.Text());
        ClearAll1->setText(BankReconcileText::UNCLEAR_ALL.Text());
    } else {
        m->SetAllClear(0);
        FAllCleared = false;
        ClearButton->setText(BankReconcileText::CLEAR_ALL.Text());
        ClearAll1->setText(BankReconcileText::CLEAR_ALL.Text());
    }
    DBGrid1->viewport()->update();
}

// ---- other windows

void TfrmBankReconcile::ShowInvoice1Click()
{
    TdmBankReconcile* m = FModule;
    if (!m || m->TblBankRecDet.IsEmpty())
        return;
    const char* page = brcDocumentPage(m->TblBankRecDet.FieldByName(QStringLiteral("INVTYPE"))->AsInteger());
    // Movements whose kind has no page do nothing here; no message is shown.
    if (!page)
        return;
    if (TRegisterShowPage* pages = GetRegisterShowPage()) {
        // The page register is used by several callers, so parameters left by an earlier call are
        // dropped before the document's ID is set. The order cannot be reversed.
        pages->ClearParams();
        pages->SetIDText(m->TblBankRecDet.FieldByName(QStringLiteral("INVID"))->AsString());
        pages->ShowPage(QString::fromLatin1(page));
    }
}

// The base handler runs first, then the document of the current movement opens, as with the menu
// entry.
void TfrmBankReconcile::DBGrid1DblClick(QObject* sender)
{
    TfrmActivity::DBGrid1DblClick(sender);
    ShowInvoice1Click();
}

void TfrmBankReconcile::OthPaymentButtonClick()
{
    if (TRegisterShowPage* pages = GetRegisterShowPage()) {
        pages->ClearParams();
        pages->SetIDText(QString());
        pages->ShowPage(QStringLiteral("TShowPage_OtherPayment"));
    }
}

void TfrmBankReconcile::OthDepositButtonClick()
{
    if (TRegisterShowPage* pages = GetRegisterShowPage()) {
        pages->ClearParams();
        pages->SetIDText(QString());
        pages->ShowPage(QStringLiteral("TShowPage_OtherDeposit"));
    }
}

// ---- keyboard

void TfrmBankReconcile::DBGrid1Enter(QObject* sender)
{
    TfrmActivity::DBGrid1Enter(sender);
    // Starts in the tick column, so Space and Enter work on the marks at once.
    DBGrid1->SetSelectedIndex(ClearColumnIndex());
}

// Enter in the Clear column or in the last column moves down to the next row's Clear cell, so a
// clerk can go through the list with Space and Enter. In the other columns it is left to the base
// window.
void TfrmBankReconcile::FormKeyPress(QObject* sender, QChar& key)
{
    if (key == QChar(13) && DBGrid1->hasFocus() && FModule) {
        TField* f = DBGrid1->SelectedField();
        const int last = DBGrid1->Columns().Count() - 1;
        if (f && (f->FieldName() == QLatin1String("CLEAR") || DBGrid1->SelectedIndex() == last)) {
            TDataSet& d = FModule->TblBankRecDet;
            key = QChar();
            // On the last row, or with no rows, Enter leaves the grid. With 5 movements, row 4
            // goes on to row 5 and row 5 passes the focus to the next control.
            if (d.IsEmpty() || d.RecNo() >= d.RecordCount()) {
                focusNextChild();
            } else {
                d.Next();
                DBGrid1->SetSelectedIndex(ClearColumnIndex());
            }
            return;
        }
    }
    TfrmActivity::FormKeyPress(sender, key);
}

void TfrmBankReconcile::FormKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift)
{
    // Ctrl+Enter in the movements opens the document of the current one.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && shift == Qt::ControlModifier && DBGrid1->hasFocus()) {
        // Zeroing the key marks it as handled.
        key = 0;
        ShowInvoice1Click();
        return;
    }
    TfrmActivity::FormKeyDown(sender, key, shift);
}

// ---- saving, printing, closing

void TfrmBankReconcile::CommitHeaderEdits()
{
    // What is typed in a header edit counts before any mark or save.
    QWidget* focused = QApplication::focusWidget();
    // Only the focused edit can hold text not yet in the row, because data-aware edits write
    // theirs when they lose the focus. This must run before the module reads the header, or it
    // would work with the previous account, date or balance.
    for (TDBEdit* e : {edtBankAcc, edtBankAmount})
        if (focused == e)
            e->UpdateRecord();
    if (focused == ToRecDate)
        ToRecDate->UpdateRecord();
}

void TfrmBankReconcile::CheckHeader()
{
    // An account of blanks alone counts as missing.
    if (FModule->BankAccount().trimmed().isEmpty()) {
        // The focus is moved before the throw, as nothing after it runs. The exception also keeps
        // the callers from reaching SaveReconcile.
        dbcbBankAccounr->setVisible(true);
        if (isVisible())
            dbcbBankAccounr->setFocus();
        throw Exception(Format(MSG_ERROR_UPDATEDATA_1.Text(), {ACCOUNTNAME_BANK.Text()}));
    }
}

void TfrmBankReconcile::SetActionButtonsEnabled(bool enabled)
{
    TfrmActivity::SetActionButtonsEnabled(enabled);
    // The buttons of this window follow the same state as those of the base window; the test skips
    // one that does not exist.
    for (QWidget* w : std::initializer_list<QWidget*>{ClearButton, OthPaymentButton, OthDepositButton, PriviewButton})
        if (w)
            w->setEnabled(enabled);
}

// Each step can stop the rest by throwing, so the next, empty reconciliation is opened only after
// the current one has been saved. The id -1 asks for a new one.
void TfrmBankReconcile::DoSaveNew()
{
    CommitHeaderEdits();
    CheckHeader();
    FModule->SaveReconcile();
    FModule->OpenReconcile(-1, QString());
    edtBankAcc->setFocus();
}

void TfrmBankReconcile::DoSaveClose()
{
    CommitHeaderEdits();
    CheckHeader();
    FModule->SaveReconcile();
    // Reached only when the save did not throw, so a refused save leaves the window open with its
    // data.
    Close();
}

void TfrmBankReconcile::DoPreview()
{
    if (FModule && !CheckMenuAccessRight(GetUserPrivilage() ? GetUserPrivilage()->HasRight(QStringLiteral("BRC")) : true))
        return;
    CommitHeaderEdits();
    CheckHeader();
    // Holds back refreshes while the reconciliation is saved, reopened and printed. The pending
    // flag is cleared with it, so that afterwards it speaks only for this stretch.
    FModule->SetRefreshSuspended(true);
    FModule->SetRefreshPending(false);
    // Lifts the hold before looking at the pending flag, and clears the flag before refreshing, so
    // a refresh that was held back runs once. It has to be called on every way out, or the window
    // would stay without refreshes.
    const auto resume = [this] {
        FModule->SetRefreshSuspended(false);
        if (FModule->RefreshPending()) {
            FModule->SetRefreshPending(false);
            FModule->RefreshFromEvent();
        }
    };
    try {
        // Both values are copied before the save because OpenReconcile replaces the header row
        // they come from; the account is needed again for the report's filter.
        const int id = FModule->ReconcileID();
        const QString account = FModule->BankAccount();
        FModule->SaveReconcile();
        FModule->OpenReconcile(id, account);
        FModule->ShowLastRecDate();
        // The summary of this account on the statement date; the account goes in as a value the
        // report binds, never as statement text.
        TShowPage_Report page(QStringLiteral("TNvxReportBankReconciliationSum"));
        // Read after the reopening, so the report gets the date of the row as it now stands.
        page.SetParamDate1(FModule->StatementDate());
        page.AddFilterValue(QStringLiteral("RECONCILIATION_GLACCOUNT.GLACCOUNT"), QStringLiteral("="), account);
        // Goes straight to the printer only when the preview menu item exists and is unchecked.
        if (!popPreview || popPreview->isChecked())
            page.Preview();
        else
            page.Print();
    } catch (...) {
        // The hold is lifted on failure too, and the rethrow passes the original error on to the
        // caller.
        resume();
        throw;
    }
    resume();
}

void TfrmBankReconcile::ConfirmClose(TCloseAction& action)
{
    // Closing is the default, and the paths below change it to caNone when the window must stay.
    action = caFree;
    TdmBankReconcile* m = FModule;
    if (!m)
        return;
    // Comes before the question so that a value still being typed counts as a pending change. The
    // result is not used: closing goes on even if the edit could not be written.
    RunGuarded([this] { CommitHeaderEdits(); });
    // Without an account, or with nothing changed, the window closes without asking.
    if (!m->BankAccount().isEmpty() && m->HasPendingChanges()) {
        const TModalResult answer = MessageDlg(MSG_CONFIRM_SAVE, TMsgDlgType::mtConfirmation, mbYesNoCancel);
        if (answer == mrCancel) {
            action = caNone;
            return;
        }
        if (answer == mrYes) {
            // If the save fails the window stays open and DiscardChanges is not reached, so the
            // clerk's marks are kept for another try.
            if (!RunGuarded([m] { m->SaveReconcile(); })) {
                action = caNone;
                return;
            }
        }
    }
    // Reached after "No", after a successful save, and when nothing was pending. It ends the open
    // transaction, and with it the row locks held on marked documents.
    m->DiscardChanges();
}
