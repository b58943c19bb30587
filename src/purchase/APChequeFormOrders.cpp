// The vendor payment window's order grid with its down-payment account and settlement dialogs,
// the invoice grid's menu (select all, PPh 23, show the invoice), browsing, the journal, and
// the print menu with the PPh 23 slip.

#include "purchase/APChequeForm.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/APSettlementForm.h"
#include "purchase/APChequeDM.h"
#include "ui/DPAccountForm.h"
#include "purchase/PaymentText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "core/PaymentDiscount.h"
#include "ui/DiscountInfoForm.h"
#include "vcl/Messages.h"
#include "ui/SelectPPH23Form.h"
#include "ui/AmountCells.h"
#include "ui/EntryLookups.h"
#include "ui/NvLanguage.h"
#include "vcl/Controls.h"
#include "vcl/DBCtrls.h"
#include "vcl/Dialogs.h"

#include <QtCore/QPointer>
#include <QtGui/QActionGroup>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <algorithm>

using namespace ProjectResourceString;

namespace {

// Up to four decimals with grouped thousands, so 1234.5 reads 1,234.5 and 2 reads 2 with English
// separators. It serves the order grid whatever the vendor's currency, and also the tax rates
// listed for the PPh 23 dialog.
const QString OrderAmountFormat = QStringLiteral("#,##0.####");

} // namespace

// Builds the splitter, the order grid and the menus, and moves the invoice grid into the splitter.
// DBGrid1 and btnPreview must exist before this runs, because the splitter takes the one over and
// the print menu is attached to the other.
void TfrmAPCheque::BuildOrderControls()
{
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName(QStringLiteral("Splitter1"));
    Splitter1->addWidget(DBGrid1);
    DBGrid2 = new QTableWidget(0, OColCount, this);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                             QAbstractItemView::EditKeyPressed);
    DBGrid2->horizontalHeader()->setStretchLastSection(true);
    DBGrid2->setContextMenuPolicy(Qt::CustomContextMenu);
    Splitter1->addWidget(DBGrid2);
    DBGrid2->hide();
    DBGrid2->installEventFilter(this);
    cboShowPO = new QCheckBox(QStringLiteral("Show PO's"), this);
    cboShowPO->setObjectName(QStringLiteral("cboShowPO"));
    cboShowPO->hide();
    // Each change of the hidden box ends here, whether it comes from the menu or from SetShowPO.
    // The grid must be made visible before ShowOrders runs, since ShowOrders empties its list and
    // returns while the grid is hidden.
    connect(cboShowPO, &QCheckBox::toggled, this, [this](bool on) {
        DBGrid2->setVisible(on);
        if (on) {
            PlaceOrderGrid();
            // once the splitter has taken the grid shown in
            QMetaObject::invokeMethod(this, [this] { PlaceOrderGrid(); }, Qt::QueuedConnection);
            ShowOrders();
        }
        // ShowPO1 is created further down in this method, after this connection is made, hence the
        // null test. setChecked raises toggled but not triggered, so mirroring the state onto the
        // menu entry does not call SetShowPO again.
        if (ShowPO1)
            ShowPO1->setChecked(on);
    });
    Splitter1->installEventFilter(this);
    // cellChanged also fires while the program fills the grid. ShowOrders sets FFilling around its
    // filling, and OrderCellChanged ignores what arrives in that time.
    connect(DBGrid2, &QTableWidget::cellChanged, this, [this](int r, int c) { OrderCellChanged(r, c); });
    // A click anywhere in the Pay cell ticks or clears its order, as the space bar does.
    connect(DBGrid2, &QTableWidget::cellClicked, this, [this](int row, int column) {
        if (column == OColPay)
            if (QTableWidgetItem* item = DBGrid2->item(row, OColPay))
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { SortOrdersBy(column); });

    // The invoice grid's menu.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    popInvoice = new QMenu(DBGrid1);
    popInvoice->setObjectName(QStringLiteral("popInvoice"));
    const auto addAction = [this](QMenu* menu, const char* name, const char* text, auto slot) {
        QAction* a = menu->addAction(QString::fromLatin1(text));
        a->setObjectName(QString::fromLatin1(name));
        connect(a, &QAction::triggered, this, slot);
        return a;
    };
    // The discount lines of the current bill, in their dialog once the menu has closed.
    DiscountInfo1 = addAction(popInvoice, "DiscountInfo1", "Discount Info", [this] { PostMessage(Handle(), 2052); });
    popSelectInvoice = addAction(popInvoice, "popSelectInvoice", "&Select All Invoices", [this] { SelectAllInvoices(); });
    PPh231 = addAction(popInvoice, "PPh231", "PPh 23", [this] { EditPPh23(); });
    ShowInvoice1 = addAction(popInvoice, "ShowInvoice1", "Show Invoice", [this] { ShowCurrentInvoice(); });
    popInvoice->addSeparator();
    // The new state is read from the box and not from the action: the action is checkable, so Qt
    // has already flipped its own mark by the time triggered arrives.
    ShowPO1 = addAction(popInvoice, "ShowPO1", "Show PO's", [this] { SetShowPO(!cboShowPO->isChecked()); });
    ShowPO1->setCheckable(true);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popInvoice->popup(DBGrid1->viewport()->mapToGlobal(p)); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this](int, int column) {
        // A double click in the payment, discount or discount account column is left to those
        // cells; in the other columns it opens the invoice.
        if (column != ColPayment && column != ColDiscount && column != ColDiscAccount)
            ShowCurrentInvoice();
    });

    // The order grid's menu.
    popOrder = new QMenu(DBGrid2);
    popOrder->setObjectName(QStringLiteral("popOrder"));
    // Their dialogs open once the menu has closed, through the window's own messages.
    mnuDPAccnt = addAction(popOrder, "mnuDPAccnt", "Select DP Account", [this] { PostMessage(Handle(), 2051); });
    mnuSettlement = addAction(popOrder, "mnuSettlement", "Settlement", [this] { PostMessage(Handle(), 2053); });
    connect(DBGrid2, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { popOrder->popup(DBGrid2->viewport()->mapToGlobal(p)); });

    // The print modes, one marked.
    popPrint = new QMenu(btnPreview);
    popPrint->setObjectName(QStringLiteral("popPrint"));
    // An action group is exclusive by default, so marking one mode unmarks the other two. The
    // submenu's own action joins the group as well, which lets the slip mode carry the mark
    // although it is chosen through an entry of the submenu.
    auto* group = new QActionGroup(popPrint);
    popPreview = popPrint->addAction(QStringLiteral("Previe&w"));
    popPreview->setObjectName(QStringLiteral("popPreview"));
    popPrinter = popPrint->addAction(QStringLiteral("&Printer"));
    popPrinter->setObjectName(QStringLiteral("popPrinter"));
    PPh23Certificate1 = popPrint->addMenu(PaymentText::PPH23_CERTIFICATE.Text());
    PPh23Certificate1->setObjectName(QStringLiteral("PPh23Certificate1"));
    for (QAction* a : {popPreview, popPrinter, PPh23Certificate1->menuAction()}) {
        a->setCheckable(true);
        group->addAction(a);
    }
    // setChecked does not raise triggered, so marking the starting mode prints nothing.
    popPreview->setChecked(true);
    // The slip entries depend on the current invoice and on what is withheld from it, and both can
    // change between two openings, so the submenu is rebuilt each time the menu is about to show.
    connect(popPrint, &QMenu::aboutToShow, this, [this] { BuildPPh23TemplateMenu(); });
    connect(popPreview, &QAction::triggered, this, [this] {
        // The mode and the button's caption are set before the print runs, so a print that fails
        // still leaves PrintClick in the mode just picked.
        FPrintMode = 0;
        btnPreview->setText(popPreview->text());
        RunLongCommand([this] { Preview(true); });
    });
    connect(popPrinter, &QAction::triggered, this, [this] {
        FPrintMode = 1;
        btnPreview->setText(popPrinter->text());
        RunLongCommand([this] { Preview(false); });
    });
    btnPreview->setMenu(popPrint);
}

// The box holds the state and its toggled handler does the work. Passing the value the box already
// has raises no signal and so changes nothing.
void TfrmAPCheque::SetShowPO(bool show)
{
    cboShowPO->setChecked(show);
}

// Splits the height without the handle in two halves, with an odd pixel going to the orders: a
// room of 401 gives the bills 200 and the orders 201. Sizes that already fit are not set again.
void TfrmAPCheque::PlaceOrderGrid()
{
    if (!cboShowPO->isChecked() || !DBGrid2->isVisibleTo(this))
        return;
    const int room = Splitter1->height() - Splitter1->handleWidth();
    const int orders = (room + 1) / 2;
    if (Splitter1->sizes() != QList<int>{room - orders, orders})
        Splitter1->setSizes({room - orders, orders});
}

// The vendor's open orders and those the payment pays or settles.
void TfrmAPCheque::ShowOrders()
{
    // With the grid hidden the list is emptied too, so the methods that look up an order by its
    // row find none. isVisibleTo asks about the grid within this window, so it also answers yes
    // before the window itself is on screen.
    if (!DBGrid2 || !DBGrid2->isVisibleTo(this)) {
        FShownOrders.clear();
        return;
    }
    // The old value of FFilling is kept and put back at the end instead of plain false, so that a
    // call made during another filling does not switch the cell handlers on too early.
    const bool filling = FFilling;
    FFilling = true;
    const int row = DBGrid2->currentRow(), column = DBGrid2->currentColumn();
    FShownOrders.clear();
    if (FModule->Header().VendorID > 0)
        RunGuarded([&] { FShownOrders = FModule->OpenOrders(); });
    // The sort has to come before the rows are filled: grid row i stands for FShownOrders[i], and
    // OrderCellChanged, OrderGridKey and both order dialogs rely on that.
    SortShownOrders();
    const TAPChequeHeader& h = FModule->Header();
    bool settling = false;
    DBGrid2->setRowCount(int(FShownOrders.size()));
    for (size_t i = 0; i < FShownOrders.size(); ++i) {
        const TAPOpenOrder& o = FShownOrders[i];
        const TAPChequeOrder* paid = nullptr;
        for (const TAPChequeOrder& x : FModule->Orders())
            if (x.POID == o.POID)
                paid = &x;
        const Currency amount = paid ? paid->PaymentAmount : Currency();
        // A negative amount marks an order that settles earlier down payments, as its row pays
        // minus the sum of its settlements. One such row is enough to set the flag that decides on
        // the home amount column below.
        settling = settling || amount.Raw() < 0;
        // What the payment amounts to in the home currency.
        Currency base = amount;
        // Rate type 0 multiplies and the others divide: 100 at a rate of 15,000 becomes 1,500,000
        // with type 0, while 100 at a rate of 0.5 becomes 200 with another type. A zero rate is
        // left out, which avoids the division by zero, and the vendor amount then stands
        // unchanged.
        if (h.VendorCurrencyID != FHomeCurrencyID && h.Rate.Raw() != 0)
            base = h.VendorRateType == 0 ? amount * h.Rate : amount / h.Rate;
        const auto chosen = FChosenDPAccount.find(o.POID);
        // The account comes from the first source that has one: the payment's own row, then a
        // choice waiting in FChosenDPAccount, then the order itself. SortShownOrders repeats this
        // order and must change along with it.
        const QString account = paid && !paid->DPAccount.isEmpty() ? paid->DPAccount
                                : chosen != FChosenDPAccount.end() ? chosen->second
                                                                   : o.DPAccount;
        // The entries follow the OrderColumn enum one for one, so a new column needs its text at
        // the same position. The four amount columns are blank here and get their values in the
        // switch below.
        const QString texts[OColCount] = {QString(),
                                          o.PONo,
                                          DateToStr(o.PODate),
                                          o.DueDate.Value() == 0 ? QString() : DateToStr(o.DueDate),
                                          QString(),
                                          QString(),
                                          QString(),
                                          QString(),
                                          o.Description,
                                          account};
        for (int c = 0; c < OColCount; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            // Taking the editable flag away stops text editing but leaves the Pay cell checkable,
            // as that is a separate flag.
            if (c != OColPayment)
                item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (c == OColPay)
                item->setCheckState(paid ? Qt::Checked : Qt::Unchecked);
            switch (c) {
            case OColAmount: SetAmountCell(item, o.POAmount, OrderAmountFormat); break;
            // The owing is the order's amount less its down payments, for example 1,000 less 300
            // gives 700. OrderCellChanged pays this same figure when the row is ticked.
            case OColOwing: SetAmountCell(item, o.POAmount - o.DownPayments, OrderAmountFormat); break;
            case OColPayment: SetAmountCell(item, amount, OrderAmountFormat, true); break;
            case OColPaymentBase: SetAmountCell(item, amount.Raw() == 0 ? Currency() : base, OrderAmountFormat, true); break;
            default: break;
            }
            if (c >= OColAmount && c <= OColPaymentBase)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            DBGrid2->setItem(int(i), c, item);
        }
    }
    // The home amount shows for a fiscal payment that settles a down payment.
    DBGrid2->setColumnHidden(OColPaymentBase, !(h.FiscalPayment && settling));
    // The cursor goes back to the same row number, which may by now hold another order.
    // SortOrdersBy therefore finds the order again by its POID afterwards.
    if (row >= 0 && row < DBGrid2->rowCount() && column >= 0)
        DBGrid2->setCurrentCell(row, column);
    FFilling = filling;
    ShowFooter();
}

// A title click of the order grid: what is typed is handed over first, then the orders are shown
// in the column's order (a second click on the same title turns it round); the order in the
// current row stays current.
void TfrmAPCheque::SortOrdersBy(int column)
{
    // A cell that cannot be handed over stops the sort, because reordering would put another order
    // under the open editor's row.
    if (column < 0 || column >= OColCount || !CommitOpenEditor())
        return;
    const int row = DBGrid2->currentRow();
    const int current = row >= 0 && row < int(FShownOrders.size()) ? FShownOrders[size_t(row)].POID : 0;
    // This must be worked out before FOrderSortColumn takes the new column. A first click on a
    // title gives ascending order, a second on the same title descending, a third ascending again,
    // and another title starts ascending.
    FOrderSortDescending = column == FOrderSortColumn && !FOrderSortDescending;
    FOrderSortColumn = column;
    ShowOrders();
    // ShowOrders has put the cursor back by row number; this moves it to the row the same order
    // now has. Without a current cell the column is -1, and std::max turns that into the first
    // column.
    for (size_t i = 0; i < FShownOrders.size(); ++i)
        if (FShownOrders[i].POID == current)
            DBGrid2->setCurrentCell(int(i), std::max(0, DBGrid2->currentColumn()));
}

// Sorts FShownOrders by the values the cells will show, working from the data because the grid is
// not yet filled. With no column chosen the orders stay as the module delivered them.
void TfrmAPCheque::SortShownOrders()
{
    if (FOrderSortColumn < 0)
        return;
    const auto paidOn = [this](const TAPOpenOrder& o) {
        for (const TAPChequeOrder& x : FModule->Orders())
            if (x.POID == o.POID)
                return x.PaymentAmount;
        return Currency();
    };
    // Looks the account up in the same order of precedence as ShowOrders, so that the rows are
    // sorted by the text the clerk sees.
    const auto accountOf = [this](const TAPOpenOrder& o) {
        for (const TAPChequeOrder& x : FModule->Orders())
            if (x.POID == o.POID && !x.DPAccount.isEmpty())
                return x.DPAccount;
        const auto chosen = FChosenDPAccount.find(o.POID);
        return chosen != FChosenDPAccount.end() ? chosen->second : o.DPAccount;
    };
    const auto before = [&](const TAPOpenOrder& a, const TAPOpenOrder& b) {
        switch (FOrderSortColumn) {
        case OColPONo: return a.PONo.compare(b.PONo, Qt::CaseInsensitive) < 0;
        case OColDate: return a.PODate.Value() < b.PODate.Value();
        case OColDueDate: return a.DueDate.Value() < b.DueDate.Value();
        case OColDescription: return a.Description.compare(b.Description, Qt::CaseInsensitive) < 0;
        case OColAmount: return a.POAmount < b.POAmount;
        case OColOwing: return a.POAmount - a.DownPayments < b.POAmount - b.DownPayments;
        // Orders on which the payment pays nothing come before the others in ascending order.
        case OColPay: return paidOn(a).Raw() == 0 && paidOn(b).Raw() != 0;
        case OColPayment:
        // One rate applies to all rows, so comparing the vendor amounts gives the home amounts'
        // order as well.
        case OColPaymentBase: return paidOn(a) < paidOn(b);
        case OColDPAccount: return accountOf(a).compare(accountOf(b), Qt::CaseInsensitive) < 0;
        default: return false;
        }
    };
    // Descending order swaps the arguments instead of negating the result. A negated comparison
    // would put two equal orders each before the other, which breaks the strict ordering
    // std::stable_sort requires. Equal rows keep the order they were read in, in both directions.
    std::stable_sort(FShownOrders.begin(), FShownOrders.end(), [&](const TAPOpenOrder& a, const TAPOpenOrder& b) {
        return FOrderSortDescending ? before(b, a) : before(a, b);
    });
}

// Hands a changed tick or amount of the order grid to the payment module and then shows the
// module's own figures again. Changes made while the grid is being filled, and rows beyond the
// list, are ignored.
void TfrmAPCheque::OrderCellChanged(int row, int column)
{
    if (FFilling || row < 0 || row >= int(FShownOrders.size()))
        return;
    // The order is copied rather than referenced, because ShowOrders clears and rebuilds
    // FShownOrders.
    const TAPOpenOrder order = FShownOrders[size_t(row)];
    QTableWidgetItem* item = DBGrid2->item(row, column);
    const auto chosen = FChosenDPAccount.find(order.POID);
    const QString account = chosen != FChosenDPAccount.end() ? chosen->second : QString();
    const bool accepted = RunGuarded([&] {
        if (column == OColPay) {
            const TAPChequeOrder* paid = nullptr;
            for (const TAPChequeOrder& x : FModule->Orders())
                if (x.POID == order.POID)
                    paid = &x;
            const bool ticked = item && item->checkState() == Qt::Checked;
            // The signal also comes for changes that leave the tick as the payment has it.
            // Returning here keeps such a change from overwriting an amount already entered with
            // the full owing.
            if (ticked == (paid != nullptr))
                return;
            // A tick pays what the order's down payments do not cover yet; a second one clears.
            FModule->SetOrderDownPayment(order.POID, ticked ? order.POAmount - order.DownPayments : Currency(), account);
            // The cursor moves to the amount, so that a figure other than the full owing can be
            // typed straight after the tick.
            DBGrid2->setCurrentCell(row, OColPayment);
        } else if (column == OColPayment) {
            FModule->SetOrderDownPayment(order.POID, AmountCellValue(item), account);
        }
    });
    // A signal handler has no result to return, so the refusal is left in this flag.
    if (!accepted)
        FCellRefused = true;
    // The refresh is queued because it replaces the grid's items, and the item whose change is
    // being handled must outlive this call. It also runs after a refusal, which brings back the
    // amount the payment really holds.
    QMetaObject::invokeMethod(this, [this] { ShowOrders(); }, Qt::QueuedConnection);
}

// Any one of payment, discount or withholding on the current row is enough. A true result also
// means that the current row is a valid index into FShown, and EditPPh23 and EditDiscounts use it
// that way without checking again.
bool TfrmAPCheque::CheckInvoiceSelected()
{
    const int row = DBGrid1->currentRow();
    if (row >= 0 && row < int(FShown.size()))
        for (const TAPChequeAllocation& a : FModule->Allocations())
            if (a.APInvoiceID == FShown[size_t(row)].APInvoiceID &&
                (a.PaymentAmount.Raw() != 0 || a.Discount().Raw() != 0 || a.PPh23Amount.Raw() != 0))
                return true;
    MessageDlg(PaymentText::SELECT_INVOICE_FIRST.Text(), TMsgDlgType::mtWarning, mbOK);
    return false;
}

// The first time pays every invoice not paid yet (what is typed stays); the second clears all.
void TfrmAPCheque::SelectAllInvoices()
{
    CommitOpenEditor();
    // The caption of the menu entry is the state itself. The plain English text given in
    // BuildOrderControls counts as "select" until the first run replaces it, so changing the
    // caption elsewhere would change what the next click does.
    const bool select = popSelectInvoice->text() == PaymentText::SELECT_ALL.Text() ||
                        popSelectInvoice->text() == QLatin1String("&Select All Invoices");
    const bool done = ApplyShowingHeader([&] {
        if (select) {
            for (const TAPOpenInvoice& o : FModule->OpenInvoices()) {
                // A bill without a payment yet is paid what its discount and withholding leave.
                Currency taken;
                bool paid = false;
                for (const TAPChequeAllocation& a : FModule->Allocations())
                    if (a.APInvoiceID == o.APInvoiceID) {
                        paid = a.PaymentAmount.Raw() != 0;
                        taken = a.Discount() + a.PPh23Amount;
                    }
                // An owing of 1,000 with a discount of 20 and a withholding of 15 is paid with
                // 965. Where the two take up the whole owing nothing is left to pay and the bill
                // is skipped.
                if (!paid && o.Owing > taken)
                    FModule->SetInvoicePayment(o.APInvoiceID, o.Owing - taken);
            }
        } else {
            FModule->ClearInvoicePayments();
        }
    });
    // The caption turns over only when the changes went through, so after a failure the next click
    // tries the same thing again.
    if (done)
        popSelectInvoice->setText(select ? PaymentText::DESELECT_ALL.Text() : PaymentText::SELECT_ALL.Text());
}

// The PPh 23 withheld on the current invoice: the tax, the slip's number, the kind of income and,
// when the clerk types it, the amount.
void TfrmAPCheque::EditPPh23()
{
    CommitOpenEditor();
    if (!CheckInvoiceSelected())
        return;
    // The invoice's id is taken before the dialog opens, and the changes go to that id and not to
    // whatever row is current afterwards.
    const int invoice = FShown[size_t(DBGrid1->currentRow())].APInvoiceID;
    TAPChequeAllocation current;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        if (a.APInvoiceID == invoice)
            current = a;
    // The taxes of the withholding kind that post to an account: rates below 100%.
    std::vector<TPPh23Tax> taxes;
    if (!RunGuarded([&] {
            ReadCompany(FDatabase, [&](TIBSQL& q) {
                ExecSQLValues(q, QStringLiteral("select TAXID, coalesce(TAXNAME, TAXCODE), RATE from TAX where RATE < 100 "
                                                "and coalesce(PTAXGLACCOUNT, '') <> '' order by TAXCODE"),
                              {});
                for (; !q.Eof(); q.Next()) {
                    const Currency rate = q.Fields(2).IsNull() ? Currency() : q.Fields(2).AsCurrency();
                    // The dialog's text joins the name, or the code when there is no name, with
                    // the rate: a tax named "Services" at 2.5 reads "Services - 2.5%". A missing
                    // rate counts as zero.
                    taxes.push_back({q.Fields(0).AsInteger(),
                                     q.Fields(1).AsString() + QStringLiteral(" - ") + FormatCurrUnits(OrderAmountFormat, rate.Raw(), FormatSettings()) + QLatin1Char('%'),
                                     rate});
                }
                q.Close();
                return 0;
            });
        }))
        return;
    TPPh23Line line;
    line.TaxID = current.TaxPPh23;
    line.Number = current.PPh23Number;
    // A fiscal rate of zero or below counts as not entered and is offered as 1.
    line.FiscalRate = current.FiscalRate.Raw() > 0 ? current.FiscalRate : Currency(1);
    line.IncomeKind = current.PPh23Type;
    line.Amount = current.PPh23Amount;
    line.AmountBeforeTax = current.AmountBeforeTax;
    line.Rate = current.PPh23Rate;
    // The fiscal rate is typed for a vendor in a foreign currency; in the home currency it is 1.
    const TAPChequeHeader& h = FModule->Header();
    // Both currencies must be known before the vendor counts as foreign; with either id missing
    // the fiscal rate is neither asked for nor handed over.
    const bool foreign = h.VendorCurrencyID > 0 && FHomeCurrencyID > 0 && h.VendorCurrencyID != FHomeCurrencyID;
    // The guarded pointer turns null if the dialog is destroyed while its modal loop runs. Its
    // values are therefore read through null tests, and before the delete.
    QPointer<TfrmSelectPPh23> dialog = CreateForm<TfrmSelectPPh23>(this, taxes, line, foreign);
    const bool accepted = dialog->ShowModal() == mrOk;
    const TPPh23Line chosen = dialog ? dialog->Line() : TPPh23Line();
    const bool typed = dialog && dialog->AmountTyped();
    delete dialog.data();
    if (!accepted)
        return;
    ApplyShowingHeader([&] {
        // The tax goes first, and without a tax nothing further is set. A typed amount follows the
        // tax and the fiscal rate, so neither of those two calls can replace it.
        FModule->SetInvoicePPh23(invoice, chosen.TaxID, chosen.Number.trimmed());
        if (chosen.TaxID <= 0)
            return;
        if (foreign)
            FModule->SetInvoicePPh23FiscalRate(invoice, chosen.FiscalRate);
        if (typed)
            FModule->SetInvoicePPh23Amount(invoice, chosen.Amount);
        FModule->SetInvoicePPh23Type(invoice, chosen.IncomeKind);
    });
}

// Does nothing without a current row or while no OpenInvoice function is set.
void TfrmAPCheque::ShowCurrentInvoice()
{
    const int row = DBGrid1->currentRow();
    if (row < 0 || row >= int(FShown.size()) || !OpenInvoice)
        return;
    const int id = FShown[size_t(row)].APInvoiceID;
    RunGuarded([&] { OpenInvoice(id); });
}

// The down-payment account of the current order row, from the down-payment accounts in the
// vendor's currency (and the order's own); the order keeps it when the payment pays it.
void TfrmAPCheque::SelectDPAccount()
{
    CommitOpenEditor();
    const int row = DBGrid2->currentRow();
    if (row < 0 || row >= int(FShownOrders.size()))
        return;
    const TAPOpenOrder order = FShownOrders[size_t(row)];
    // The order is held before its account is chosen; one another user holds opens no dialog.
    if (!RunGuarded([&] { FModule->LockPurchaseOrder(order.POID); }))
        return;
    // The accounts are copied into memory, so the database read is over before the dialog opens
    // and waits for the clerk.
    TMemTable list;
    list.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30);
    list.AddField<TStringField>(QStringLiteral("ACCOUNTNAME"), 60);
    list.Open();
    // The order's own account counts too, whatever its kind.
    const auto read = [&](TIBSQL& q) {
        // The order's own account is joined by "or" outside the other conditions, so it is listed
        // even if it is suspended, has child accounts or is in another currency. The current
        // choice thus stays in the list.
        ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where (g.ACCOUNTTYPE = 8 and "
                                        "g.CURRENCYID = ? and coalesce(g.SUSPENDED, 0) = 0 and not exists (select 1 from "
                                        "GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT)) or g.GLACCOUNT = ? order by "
                                        "g.ACCOUNTNAME"),
                      {FModule->Header().VendorCurrencyID, order.DPAccount});
        for (; !q.Eof(); q.Next()) {
            list.Append();
            list.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(q.Fields(0).AsString());
            list.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(q.Fields(1).AsString());
            list.Post();
        }
        return 0;
    };
    if (!RunGuarded([&] { ReadCompany(FDatabase, read); }))
        return;
    TMemTable orderRow;
    TField* field = orderRow.AddField<TStringField>(QStringLiteral("DPACCOUNT"), 30);
    orderRow.Open();
    orderRow.Append();
    // The account shown in the grid is filled in and posted before OnValidate is attached, so that
    // loading it does not already send it to the payment.
    field->SetAsString(DBGrid2->item(row, OColDPAccount) ? DBGrid2->item(row, OColDPAccount)->text() : QString());
    orderRow.Post();
    // The account goes to the order the payment pays at once (refused with the payment's
    // reason); an order not paid yet takes it with its down payment.
    field->OnValidate = [this, order](TField* f) {
        const QString account = f->AsString().trimmed();
        for (const TAPChequeOrder& o : FModule->Orders())
            if (o.POID == order.POID) {
                // The amount is passed on unchanged, so only the account differs. An exception
                // from this call refuses the field's new value. The method returns straight after
                // it, because the call may alter the list the loop is walking.
                FModule->SetOrderDownPayment(order.POID, o.PaymentAmount, account);
                return;
            }
        // The choice waits here by order: ShowOrders displays it, and OrderCellChanged passes it
        // along once the order is ticked or given an amount.
        FChosenDPAccount[order.POID] = account;
    };
    // The sources and tables live on this stack while the dialog refers to them, so the dialog is
    // deleted before the method returns.
    TDataSource accountSource(&list);
    TDataSource rowSource(&orderRow);
    QPointer<TfrmDPAccount> dialog = CreateForm<TfrmDPAccount>(this);
    dialog->SetAccounts(&accountSource);
    dialog->SetDPSource(&rowSource);
    dialog->ShowModal();
    delete dialog.data();
    // A row still being edited when the dialog closes is posted here, under the guard, so a
    // refusal is handled by this window.
    if (orderRow.State() != TDataSetState::dsBrowse)
        RunGuarded([&] { orderRow.Post(); });
    ShowOrders();
}

// Which earlier down payments of the current row's order the payment settles, and how much of
// each: the order row then pays minus their sum.
void TfrmAPCheque::EditSettlement()
{
    CommitOpenEditor();
    const int row = DBGrid2->currentRow();
    if (row < 0 || row >= int(FShownOrders.size()))
        return;
    const TAPOpenOrder order = FShownOrders[size_t(row)];
    std::vector<TAPOrderDownPayment> open;
    // An order without earlier down payments has nothing to settle, and no dialog opens.
    if (!RunGuarded([&] { open = FModule->OrderDownPayments(order.POID); }) || open.empty())
        return;
    TMemTable rows;
    rows.AddField<TStringField>(QStringLiteral("PAY"), 1);
    rows.AddField<TIntegerField>(QStringLiteral("POCHEQID"));
    rows.AddField<TStringField>(QStringLiteral("FORMNO"), 30);
    rows.AddField<TDateField>(QStringLiteral("PAYMENTDATE"));
    rows.AddField<TCurrencyField>(QStringLiteral("RATE"));
    rows.AddField<TCurrencyField>(QStringLiteral("OWING"));
    TField* amount = rows.AddField<TCurrencyField>(QStringLiteral("SETLMENTAMOUNT"));
    rows.Open();
    for (const TAPOrderDownPayment& d : open) {
        rows.Append();
        // Down payments already settled by this payment start out ticked with their stored amount.
        // The limit on the amount is attached only after this loop, so loading the rows does not
        // run it.
        rows.FieldByName(QStringLiteral("PAY"))->SetAsString(d.Settled.Raw() != 0 ? QStringLiteral("1") : QStringLiteral(" "));
        rows.FieldByName(QStringLiteral("POCHEQID"))->SetAsInteger(d.POCheqID);
        rows.FieldByName(QStringLiteral("FORMNO"))->SetAsString(d.FormNo);
        if (d.ChequeDate.Value() > 0)
            rows.FieldByName(QStringLiteral("PAYMENTDATE"))->SetAsDateTime(d.ChequeDate);
        rows.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(d.Rate);
        rows.FieldByName(QStringLiteral("OWING"))->SetAsCurrency(d.Owing);
        amount->SetAsCurrency(d.Settled);
        rows.Post();
    }
    rows.First();
    // More than what is open of a down payment is not taken.
    amount->OnValidate = [&rows](TField* f) {
        // With 500 open, 0 and 500 are taken while 500.01 and -1 are refused. The limit is read
        // from the table's current row, so the amount being checked must belong to that row.
        if (f->AsCurrency().Raw() < 0 || f->AsCurrency() > rows.FieldByName(QStringLiteral("OWING"))->AsCurrency())
            throw Exception(PaymentText::SETTLE_OVER_OWING.Text());
    };
    QPointer<TfrmAPSettlement> dialog = CreateForm<TfrmAPSettlement>(this);
    dialog->Setup(true, order.PONo, &rows);
    dialog->SetTickGlyph(CheckedBitmap());
    dialog->ShowModal();
    delete dialog.data();
    // An amount still being edited when the dialog closes has to be posted first, or the loop
    // below would leave its row to collect the others.
    if (rows.State() != TDataSetState::dsBrowse)
        RunGuarded([&] { rows.Post(); });
    std::vector<std::pair<int, Currency>> settlements;
    bool any = false;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        // Rows at zero are collected too, since a zero is what removes a settlement made earlier.
        settlements.push_back({rows.FieldByName(QStringLiteral("POCHEQID"))->AsInteger(), amount->AsCurrency()});
        any = any || amount->AsCurrency().Raw() != 0;
    }
    // Nothing chosen leaves a down payment the row pays as it is.
    bool paysDownPayment = false;
    // A positive amount is a new down payment on the order, whereas a settlement makes the row
    // negative.
    for (const TAPChequeOrder& o : FModule->Orders())
        paysDownPayment = paysDownPayment || (o.POID == order.POID && o.PaymentAmount.Raw() > 0);
    // If the row settled 200 and the clerk sets that to zero, nothing is chosen but the row pays
    // no down payment either, so the zeros are sent and the settlement is cleared. If the row pays
    // a down payment of 300 and nothing was chosen, nothing is sent and the 300 stays.
    if (any || !paysDownPayment)
        ApplyShowingHeader([&] {
            for (const auto& [parent, value] : settlements)
                FModule->SetOrderSettlement(order.POID, parent, value);
        });
}

// Uses the date and number as they stand in the window. An empty or unreadable date falls back on
// the one the payment module holds.
void TfrmAPCheque::ShowJournal()
{
    RunGuarded([&] {
        ShowDocumentJournal(QStringLiteral("APCHQ"),
                            editChequeDate->IsValidDate() && !editChequeDate->IsEmpty() ? editChequeDate->Date()
                                                                                        : FModule->Header().ChequeDate,
                            edtSequenceNo->text().trimmed());
    });
}

// Saves what was typed, then shows the stored payment before (or after) this one; past the last
// one a new payment.
void TfrmAPCheque::Navigate(bool next)
{
    // Going back needs either of these two rights; Next makes no such check here.
    if (!next && !HasRight("MAKEPAYMENTV") && !HasRight("MAKEPAYMENTE")) {
        MessageDlg(strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    if (!CommitOpenEditor())
        return;
    // A changed payment without a vendor is not saved, and its changes go with the Cancel below.
    // If the payment still counts as modified after Save, it was not stored, and the window stays
    // on it.
    if (FModule->IsModified() && FModule->Header().VendorID > 0) {
        Save();
        if (FModule->IsModified())
            return;
    }
    const int current = FModule->IsNewPayment() ? 0 : FModule->Header().ChequeID;
    int target = 0;
    // Neighbours go by CHEQUEID, not by date or form number. With payments 3, 5 and 9 stored, Next
    // from 5 gives 9 and Previous gives 3; Next from 9 gives 0, which leads to a new payment, and
    // Previous from a new payment gives 9.
    ReadCompany(FDatabase, [&](TIBSQL& q) {
        if (next)
            target = current > 0 ? SelectInteger(q, QStringLiteral("select coalesce(min(CHEQUEID), 0) from APCHEQ where CHEQUEID > ?"),
                                                 {current})
                                 : 0;
        else if (current > 0)
            target = SelectInteger(q, QStringLiteral("select coalesce(max(CHEQUEID), 0) from APCHEQ where CHEQUEID < ?"),
                                   {current});
        else
            target = SelectInteger(q, QStringLiteral("select coalesce(max(CHEQUEID), 0) from APCHEQ"), {});
        return 0;
    });
    // Before the first payment there is nothing to show, so the current one stays open.
    if (!next && target <= 0)
        return;
    // Next on a payment that is itself new stays where it is instead of starting over.
    if (next && target <= 0 && current <= 0)
        return;
    RunGuarded([&] {
        FModule->Cancel();
        // Both maps hold typed work of the payment being left, keyed by invoice and by order.
        // Kept, they would turn up on the next payment that lists the same invoice or order.
        FHalfDiscounts.clear();
        FChosenDPAccount.clear();
        FModule->OpenCheque(target > 0 ? target : -1);
    });
    // This stands outside the guarded block, so the window shows what the module now holds even
    // when the opening failed.
    ShowHeader();
    if (FModule->IsNewPayment())
        editVendorNo->setFocus();
}

// Previous and Next, also when they fail or find nothing to show, put the print mode back on
// the preview.
void TfrmAPCheque::ResetPrintMode()
{
    // Only the mark, the mode and the caption change; setChecked does not raise triggered, so
    // nothing is printed.
    FPrintMode = 0;
    popPreview->setChecked(true);
    btnPreview->setText(popPreview->text());
}

// The slip templates of PPh 23: the default one first, the others by name.
void TfrmAPCheque::BuildPPh23TemplateMenu()
{
    const int invoice = PPh23InvoiceID();
    const TAPChequeAllocation* current = nullptr;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        if (invoice > 0 && a.APInvoiceID == invoice)
            current = &a;
    QString invoiceNo;
    for (const TAPOpenInvoice& o : FShown)
        if (o.APInvoiceID == invoice)
            invoiceNo = o.InvoiceNo;
    // The submenu is offered only when the invoice has tax withheld. Otherwise it is disabled and
    // left empty, and the templates are not read.
    const bool withheld = current && current->PPh23Amount.Raw() != 0;
    PPh23Certificate1->setEnabled(withheld);
    PPh23Certificate1->setTitle(Format(PaymentText::PPH23_OF.Text(), {invoiceNo}));
    // Clearing the menu deletes the entries it owns together with their connections, so reopening
    // it does not pile up old ones.
    PPh23Certificate1->clear();
    if (!withheld)
        return;
    struct Slip {
        int ID;
        QString Name;
        bool Default;
    };
    std::vector<Slip> templates;
    RunGuarded([&] {
        ReadCompany(FDatabase, [&](TIBSQL& q) {
            // The third column is the default flag as 1 or 0, so sorting it downwards puts default
            // templates first and the others after them by name.
            ExecSQLValues(q, QStringLiteral("select TEMPLATEID, NAME, iif(coalesce(ISDEFTEMPLATE, 0) = 1, 1, 0) from TEMPLATE "
                                            "where TEMPLATETYPE = 31 order by 3 desc, NAME"),
                          {});
            for (; !q.Eof(); q.Next())
                templates.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsString(), q.Fields(2).AsInteger() == 1});
            return 0;
        });
    });
    // Default templates sort to the front, so testing the first entry is enough; if several carry
    // the flag, the first by name gets the mark.
    for (size_t i = 0; i < templates.size(); ++i) {
        QAction* a = PPh23Certificate1->addAction(templates[i].Name);
        a->setObjectName(QStringLiteral("PPh23Template%1").arg(templates[i].ID));
        // Only the company's default slip is marked as the default one.
        if (i == 0 && templates[i].Default)
            PPh23Certificate1->setDefaultAction(a);
        // The id is copied for the lambda, which runs long after the local list of templates is
        // gone.
        const int id = templates[i].ID;
        connect(a, &QAction::triggered, this, [this, id] {
            FPrintMode = 2;
            // Picking an entry of a submenu does not mark the submenu's own action, so the mode is
            // marked by hand, and the group then unmarks the other two.
            PPh23Certificate1->menuAction()->setChecked(true);
            btnPreview->setText(PaymentText::PPH23_CAPTION.Text());
            RunLongCommand([this, id] { PrintPPh23(id); });
        });
    }
}

// The button prints in the mode marked last; the slip goes through the default slip template
// (only a template picked from the menu prints through that one).
void TfrmAPCheque::PrintClick()
{
    RunLongCommand([this] {
        if (FPrintMode == 2)
            PrintPPh23(-1);
        else
            Preview(FPrintMode == 0);
    });
}

// Saves the payment, then prints the slip of the current invoice's withholding.
void TfrmAPCheque::PrintPPh23(int templateID)
{
    if (!HasRight("MAKEPAYMENTC") && !HasRight("MAKEPAYMENTE")) {
        MessageDlg(strMsg.Text(), TMsgDlgType::mtError, mbOK);
        return;
    }
    // The invoice is noted before Save, because saving may refresh the grids and move the current
    // row.
    const int invoice = PPh23InvoiceID();
    Save();
    // The slip is looked up by the id of a stored allocation, so nothing prints while the payment
    // is new, still modified or without an id.
    if (FModule->IsModified() || FModule->IsNewPayment() || FModule->Header().ChequeID <= 0)
        return;
    int invChqID = 0;
    // The id is read after the save and stays 0 when the invoice has no tax withheld, which leads
    // to the warning below.
    for (const TAPChequeAllocation& a : FModule->Allocations())
        if (a.APInvoiceID == invoice && a.PPh23Amount.Raw() != 0)
            invChqID = a.InvChqID;
    if (invChqID <= 0) {
        MessageDlg(PaymentText::SELECT_INVOICE_FIRST.Text(), TMsgDlgType::mtWarning, mbOK);
        return;
    }
    // Ordered like the menu, default first and then by name, so that without a chosen template the
    // slip uses the one at the top of the menu.
    if (templateID <= 0)
        templateID = ReadCompany(FDatabase, [](TIBSQL& q) {
            return SelectInteger(q, QStringLiteral("select first 1 TEMPLATEID from TEMPLATE where TEMPLATETYPE = 31 order "
                                                   "by iif(coalesce(ISDEFTEMPLATE, 0) = 1, 0, 1), NAME"),
                                 {});
        });
    // The company withholds from the vendor: the slip names both, unless its template does.
    const auto quoted = [](const QString& text) {
        // The values are expressions, as the company entries below show, so plain text has to
        // become a quoted literal with its own quotes doubled: Jum'at is passed as 'Jum''at'.
        return QVariant(QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''));
    };
    QString name, taxID, address, number;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        if (a.InvChqID == invChqID)
            number = a.PPh23Number;
    ReadCompany(FDatabase, [&](TIBSQL& q) {
        ExecSQLValues(q, QStringLiteral("select NAME, TAX1EXEMPTIONNO, trim(coalesce(TAXADDRESS1, '') || ' ' || "
                                        "coalesce(TAXADDRESS2, '')) from PERSONDATA where ID = ?"),
                      {FModule->Header().VendorID});
        // If the vendor's record is not found the three texts stay empty and reach the slip as
        // empty literals.
        if (!q.Eof()) {
            name = q.Fields(0).AsString();
            taxID = q.Fields(1).AsString();
            address = q.Fields(2).AsString();
        }
        return 0;
    });
    // The first list picks the withholding and the vendor the slip is for, and the flag after it
    // sends the slip to the preview. The names in the second list must match the template's
    // variables letter for letter, so they must not be translated or tidied.
    PrintThrough(templateID,
                 {{QStringLiteral("INVCHQID"), invChqID},
                  {QStringLiteral("TypePPh23"), 1},
                  {QStringLiteral("PersonID"), FModule->Header().VendorID}},
                 true,
                 {{QStringLiteral("Nomor Bukti"), quoted(number)},
                  {QStringLiteral("Pemotong Pajak"), QStringLiteral("[Company Name]")},
                  {QStringLiteral("Alamat Pemotong Pajak"), QStringLiteral("[Company Addr 1] + ' ' + [Company Addr 2]")},
                  {QStringLiteral("NPWP Pemotong Pajak"), QStringLiteral("[NPWP]")},
                  {QStringLiteral("Wajib Pajak"), quoted(name)},
                  {QStringLiteral("Alamat Wajib Pajak"), quoted(address)},
                  {QStringLiteral("NPWP Wajib Pajak"), quoted(taxID)}});
}

// Returns true when the key has been dealt with or is to be swallowed, and false when the grid
// should handle it as usual.
bool TfrmAPCheque::OrderGridKey(QKeyEvent* key)
{
    const int row = DBGrid2->currentRow();
    if (key->key() == Qt::Key_Space && DBGrid2->currentColumn() == OColPay && row >= 0) {
        if (QTableWidgetItem* item = DBGrid2->item(row, OColPay))
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return true;
    }
    if (DBGrid2->currentColumn() == OColPayment && row >= 0 && row < int(FShownOrders.size())) {
        // The minus sign is blocked because a negative amount means a settlement, and those are
        // entered in the settlement dialog.
        if (key->text() == QLatin1String("-"))
            return true;
        // The amount of an order row that settles down payments comes from its settlements.
        for (const TAPChequeOrder& o : FModule->Orders())
            if (o.POID == FShownOrders[size_t(row)].POID && !o.Settlements.empty() &&
                (!key->text().isEmpty() || key->key() == Qt::Key_Delete))
                return true;
    }
    return false;
}

// The discount lines of the current bill, each an amount on an account of its own, with the
// bill's number, amount, owing and terms and the discount its terms give at the cheque's date.
void TfrmAPCheque::EditDiscounts()
{
    CommitOpenEditor();
    if (!CheckInvoiceSelected())
        return;
    const int row = DBGrid1->currentRow();
    // The bill is copied, as it is used until the end of the method while FShown may be rebuilt.
    const TAPOpenInvoice bill = FShown[size_t(row)];
    // Department and project travel with each line into the dialog and back. Leaving them out
    // would strip them from the lines when the clerk accepts.
    std::vector<TARPaymentDiscount> lines;
    for (const TAPChequeAllocation& a : FModule->Allocations())
        if (a.APInvoiceID == bill.APInvoiceID)
            for (const TAPChequeDiscount& d : a.Discounts)
                lines.push_back({d.Account, d.Amount, d.DeptID, d.ProjectID});
    TARDiscountInfo info;
    info.InvoiceNo = bill.InvoiceNo;
    info.Amount = bill.InvoiceAmount;
    info.Owing = bill.Owing;
    info.Suggested = bill.SuggestedDiscount;
    // Leaf accounts not suspended: receivables in the payment's currency (the home one for a
    // fiscal payment, else the vendor's), other current and long-term assets and liabilities in
    // that currency or the home one, no payable, cash or bank, every other kind whatever its
    // currency.
    std::vector<std::pair<QString, QString>> accounts;
    // A fiscal payment pays in the home currency, so the accounts offered follow that one and not
    // the vendor's.
    const int paymentCurrency = FModule->Header().FiscalPayment ? FHomeCurrencyID : FModule->Header().VendorCurrencyID;
    if (!RunGuarded([&] {
            ReadCompany(FDatabase, [&](TIBSQL& q) {
                info.TermName = SelectText(q, QStringLiteral("select t.TERMNAME from APINV a join TERMOPMT t on t.TERMID = "
                                                             "a.TERMSID where a.APINVOICEID = ?"),
                                           {bill.APInvoiceID});
                // An account without a kind is read as kind 0 and so falls among those listed
                // whatever their currency. The three values fill the placeholders in order: the
                // payment currency for kind 8, then the payment and home currencies for the last
                // group.
                ExecSQLValues(q, QStringLiteral("select g.GLACCOUNT, g.ACCOUNTNAME from GLACCNT g where coalesce(g.SUSPENDED, "
                                                "0) = 0 and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = "
                                                "g.GLACCOUNT) and (coalesce(g.ACCOUNTTYPE, 0) not in (8, 13, 7, 10, 14, 6, 15) "
                                                "or (g.ACCOUNTTYPE = 8 and g.CURRENCYID = ?) or (g.ACCOUNTTYPE in (10, 14, 6, "
                                                "15) and g.CURRENCYID in (?, ?))) order by g.ACCOUNTNAME"),
                              {paymentCurrency, paymentCurrency, FHomeCurrencyID});
                for (; !q.Eof(); q.Next())
                    accounts.push_back({q.Fields(0).AsString(), q.Fields(1).AsString()});
                q.Close();
                return 0;
            });
        }))
        return;
    QPointer<TfrmDiscountInfo> dialog = CreateForm<TfrmDiscountInfo>(this, info, lines, accounts);
    const bool accepted = dialog->ShowModal() == mrOk;
    std::vector<TARPaymentDiscount> typed;
    // Reading the lines can fail, so it is guarded and its result kept; the dialog is then deleted
    // on every path. A cancelled dialog is not read at all and leaves the discounts as they were.
    const bool read = accepted && RunGuarded([&] { typed = dialog->Lines(); });
    delete dialog.data();
    if (!read)
        return;
    std::vector<TAPChequeDiscount> discounts;
    for (const TARPaymentDiscount& d : typed)
        discounts.push_back({d.Account, d.Amount, d.DeptID, d.ProjectID});
    // The lines from the dialog replace a discount half typed in the grid for this bill. Left in
    // the map, it would go on showing in the grid and make the next save refuse the payment.
    FHalfDiscounts.erase(bill.APInvoiceID);
    ApplyShowingHeader([&] { FModule->EnterInvoiceDiscounts(bill.APInvoiceID, discounts); });
}
