/*
 * Builds the reminder tree: a branch per reminder kind that has data, with a summary beside it and
 * detail rows that are loaded when the branch is first expanded. TRmdTreeControllerList owns the
 * controllers and runs them in turn over one shared TIBSQL. Fill has each controller open its
 * summary and hang a branch with a placeholder child, marked as node type 8. ExpandNode later
 * swaps the placeholder for the rows from FillDetails and sets the type to 0. The text export
 * walks the same tree and loads the branches still pending. Controllers keep bare pointers to tree
 * items, so clearing the tree has to go together with resetting them, as Refresh does.
 */
#include "reminders/ReminderTreeController.h"
#include "reminders/ReminderTexts.h"

#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <QtCore/QStringConverter>
#include <QtCore/QTextStream>
#include <QtGui/QIcon>
#include <QtWidgets/QTreeWidget>

namespace ReminderTreeText {

// constinit makes these objects ready before dynamic initialisation runs, so start-up code
// elsewhere can refer to them in whatever order it runs.
constinit TResString RT_ITEM_REORDER{"REMINDER_ITEM_REORDER", "Item Reorder"};
constinit TResString RT_EXPIRED_SN{"REMINDER_EXPIRED_SN", "Expired Serial Number"};
constinit TResString RT_RECEIVABLE_DUE{"REMINDER_RECEIVABLE_DUE", "Receivable Due "};
constinit TResString RT_RECEIVABLE_DISC_DUE{"REMINDER_RECEIVABLE_DISC_DUE", "Receiveable Discount Due "};
constinit TResString RT_PAYABLE_DUE{"REMINDER_PAYABLE_DUE", "Payable Due "};
constinit TResString RT_PAYABLE_DISC_DUE{"REMINDER_PAYABLE_DISC_DUE", "Payable Discount Due "};
constinit TResString RT_UNRECONCILED{"REMINDER_UNRECONCILED", "Unreconciled"};
constinit TResString RT_SALES_RECEIPT{"REMINDER_SALES_RECEIPT", "Sales Receipt"};
constinit TResString RT_PURCHASE_PAYMENT{"REMINDER_PURCHASE_PAYMENT", "Purchase Payment"};
constinit TResString RT_JOURNAL_VOUCHER{"REMINDER_JOURNAL_VOUCHER", "Journal Voucher"};
constinit TResString RT_PAYMENT{"REMINDER_PAYMENT", "Payment"};
constinit TResString RT_DEPOSIT{"REMINDER_DEPOSIT", "Deposit"};
constinit TResString RT_SALES_INVOICE{"REMINDER_SALES_INVOICE", "Sales Invoice"};
constinit TResString RT_PURCHASE_INVOICE{"REMINDER_PURCHASE_INVOICE", "Purchase Invoice"};
constinit TResString RT_RECURRING{"REMINDER_RECURRING", "Recurring"};
constinit TResString RT_TRANSACTION{"REMINDER_TRANSACTION", "Transaction"};
constinit TResString RT_CALCULATING{"REMINDER_CALCULATING", "Please Wait! KESTROVA is Calculating..."};
// The first %s takes the file name, the second the error text of the file object; a translation
// has to keep both in this order.
constinit TResString RT_CANNOT_CREATE_FILE{"REMINDER_CANNOT_CREATE_FILE", "Cannot create file \"%s\". %s"};
constinit TResString RT_CANNOT_WRITE_FILE{"REMINDER_CANNOT_WRITE_FILE", "Cannot write file \"%s\". %s"};

// The message tables translate these texts.
const TResStringGroup ReminderTreeTexts{&RT_ITEM_REORDER, &RT_EXPIRED_SN, &RT_RECEIVABLE_DUE, &RT_RECEIVABLE_DISC_DUE,
    &RT_PAYABLE_DUE, &RT_PAYABLE_DISC_DUE, &RT_UNRECONCILED, &RT_SALES_RECEIPT, &RT_PURCHASE_PAYMENT, &RT_JOURNAL_VOUCHER,
    &RT_PAYMENT, &RT_DEPOSIT, &RT_SALES_INVOICE, &RT_PURCHASE_INVOICE, &RT_RECURRING, &RT_TRANSACTION, &RT_CALCULATING,
    &RT_CANNOT_CREATE_FILE, &RT_CANNOT_WRITE_FILE};

} // namespace ReminderTreeText

using namespace ReminderTreeText;

// ---------------------------------------------------------------------- nodes

TReminderTreeItem::TReminderTreeItem(const TReminderNodeData& data)
{
    SetData(data);
}

// Stores a copy cut to 255 caption and 200 value characters and shows the cut texts, so the stored
// data and the columns agree. SetNodeType comes last because it picks the icon from the
// ReminderKind just stored.
void TReminderTreeItem::SetData(const TReminderNodeData& data)
{
    FData = data;
    FData.Caption = FData.Caption.left(255);
    FData.Value = FData.Value.left(200);
    setText(0, FData.Caption);
    setText(1, FData.Value);
    setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    SetNodeType(FData.NodeType);
}

// The range tests rely on the receivable kinds, and likewise the payable ones, being numbered
// consecutively in ReminderKind. A kind outside these cases, such as a single recurring type, gets
// an empty icon.
QIcon TReminderTreeItem::KindIcon(int kind)
{
    // Items, receivables, payables and the recurring parent each have their picture.
    const char* name = kind == ReminderKind::ItemReorder || kind == ReminderKind::ExpiredSN ? "package-x-generic"
        : kind >= ReminderKind::ReceivableDue && kind <= ReminderKind::UnreconciledReceipt ? "go-down"
        : kind >= ReminderKind::PayableDue && kind <= ReminderKind::UnreconciledPayment   ? "go-up"
        : kind == ReminderKind::Recurring                                                 ? "view-refresh"
                                                                                          : nullptr;
    return name ? QIcon::fromTheme(QLatin1String(name)) : QIcon();
}

void TReminderTreeItem::SetValue(const QString& value)
{
    FData.Value = value.left(200);
    setText(1, FData.Value);
}

// The types used here are 0 for a plain or loaded node, 2 for a detail row and 8 for a branch
// whose details are still to be loaded. Changing the type also updates the icon and the expand
// button, so go through this method rather than setting FData.NodeType alone.
void TReminderTreeItem::SetNodeType(int type)
{
    FData.NodeType = type;
    // Pictures stand only beside top nodes of a kind, never beside groups or rows.
    setIcon(0, type == 0 || type == 8 ? KindIcon(FData.ReminderKind) : QIcon());
    // A branch not loaded yet keeps its expand button, also when its placeholder is gone.
    setChildIndicatorPolicy(type == 8 ? QTreeWidgetItem::ShowIndicator : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

// Gives null for a null item and for one that is not a TReminderTreeItem. The pointer leads into
// the item itself and is valid only as long as the item lives.
const TReminderNodeData* ReminderNodeData(const QTreeWidgetItem* item)
{
    const auto* node = dynamic_cast<const TReminderTreeItem*>(item);
    return node ? &node->Data() : nullptr;
}

// ---------------------------------------------------------------------- base controller

TRmdTreeController::TRmdTreeController(QTreeWidget* tree, TIBSQL* sql) : SQL(sql), Tree(tree) {}

TRmdTreeController::~TRmdTreeController() = default;

// Shows up to two decimals and puts negative amounts in parentheses: with comma and point as
// separators, 1234.5 becomes 1,234.5 and -50 becomes (50).
QString TRmdTreeController::FormatAmount(Currency value)
{
    return FormatCurrUnits(QStringLiteral("#,##0.##;(#,##0.##)"), value.Raw(), FormatSettings());
}

QString TRmdTreeController::FormatDate(TDateTime date)
{
    return FormatDateTime(FormatSettings().ShortDateFormat, date);
}

// Opens the summary and leaves it on its first row. The FillSummary methods read on from there
// without opening it again, so nothing else may use the statement in between.
bool TRmdTreeController::HasData()
{
    // A kind that is not shown leaves the statement closed.
    Source().OpenSummary();
    return !Source().Eof();
}

// The new item belongs to its parent, or to the tree when parent is null; callers keep the pointer
// but must not delete it while the tree holds it.
TReminderTreeItem* TRmdTreeController::AddNode(QTreeWidgetItem* parent, const TReminderNodeData& data)
{
    auto* item = new TReminderTreeItem(data);
    if (parent)
        parent->addChild(item);
    else
        Tree->addTopLevelItem(item);
    return item;
}

// On entry Node is the parent to hang the branch under, null meaning top level; on return it is
// the new branch. Without data Node stays as it was, which is how Fill tells whether a branch was
// added.
void TRmdTreeController::AddToTree()
{
    if (!HasData())
        return;
    TReminderNodeData top;
    top.Caption = Caption;
    top.ReminderKind = ReminderKind;
    Node = AddNode(Node, top);
    FillSummary();
    // The placeholder gives the branch a child until ExpandNode deletes it and loads the real
    // rows.
    TReminderNodeData wait;
    wait.Caption = RT_CALCULATING.Text();
    AddNode(Node, wait);
    static_cast<TReminderTreeItem*>(Node)->SetNodeType(8);
}

// Leaving type 8 keeps ExpandNode from loading the same rows a second time. It also takes the
// expand button away if no rows came.
void TRmdTreeController::MarkFilled()
{
    if (auto* node = dynamic_cast<TReminderTreeItem*>(Node))
        node->SetNodeType(0);
}

void TRmdTreeController::SetSummaryText(const QString& text)
{
    if (auto* node = dynamic_cast<TReminderTreeItem*>(Node))
        node->SetValue(text);
}

// Joins the summary rows from the current one on, as in "1,500 (USD) ; 200 (EUR)". A limit of 0
// takes all rows. The statement is read forward, so a second call would not start over.
QString TRmdTreeController::JoinedSummary(int limit)
{
    QStringList parts;
    int rows = 0;
    for (TReminderData& s = Source(); !s.Eof(); s.Next()) {
        // Tested only while a row is still waiting, so the dots mean that something was left out:
        // with a limit of 10, ten rows give no dots and eleven give the first ten followed by
        // "...".
        if (limit > 0 && rows == limit)
            return parts.join(QStringLiteral(" ; ")) + QStringLiteral("...");
        TReminderTotalData total;
        s.ReadTotal(total);
        parts << QStringLiteral("%1 (%2)").arg(FormatAmount(total.Total), total.Description);
        ++rows;
    }
    return parts.join(QStringLiteral(" ; "));
}

// ---------------------------------------------------------------------- groups

TRmdGroupTreeController::TRmdGroupTreeController(QTreeWidget* tree, TIBSQL* sql, int levels)
    : TRmdTreeController(tree, sql), GroupLevels(levels)
{
    ClearGroups();
}

// Drops the open groups, with one empty record per level; zero or negative levels give an empty
// list.
void TRmdGroupTreeController::ClearGroups()
{
    Groups.assign(size_t(std::max(GroupLevels, 0)), TRmdTreeGroupRec());
}

// The records point to tree items, so they must be forgotten once the tree is cleared; otherwise
// the next row could be hung under a deleted group.
void TRmdGroupTreeController::Reset()
{
    TRmdTreeController::Reset();
    ClearGroups();
}

void TRmdGroupTreeController::ShowGroupTotal(int level)
{
    if (auto* node = dynamic_cast<TReminderTreeItem*>(Groups[size_t(level)].Node))
        node->SetValue(FormatAmount(Groups[size_t(level)].Total));
}

// Adds one detail row below nested groups, one key per level from the outside in. It compares only
// with the groups opened last, so rows must arrive sorted by the keys; a key that returns later
// opens a second group of the same name. Example with two levels: (USD, Ann) 100 and then (USD,
// Bob) 50 leave USD at 150, Ann at 100 and Bob at 50.
void TRmdGroupTreeController::AddToGroups(const QStringList& keys, Currency amount, const TReminderNodeData& detail)
{
    int level = 0;
    // Stops at the first level that differs or has no group yet. Levels below it are not compared,
    // so the same person under a new currency gets a new group.
    while (level < GroupLevels && Groups[size_t(level)].Node &&
           keys.value(level).compare(Groups[size_t(level)].Value, Qt::CaseInsensitive) == 0) {
        Groups[size_t(level)].Total += amount;
        ++level;
    }
    // From the first changed level inwards each group is opened anew, its total starting with this
    // row's amount. Going outside in matters, as level k hangs under the node just made for level
    // k - 1.
    for (int k = level; k < GroupLevels; ++k) {
        TRmdTreeGroupRec& g = Groups[size_t(k)];
        // The finished group's total must be written before g.Node and g.Total are overwritten.
        if (OnGroupTotal && g.Node)
            OnGroupTotal(k);
        TReminderNodeData group;
        group.Caption = keys.value(k);
        g.Node = AddNode(k == 0 ? Node : Groups[size_t(k - 1)].Node, group);
        g.Value = keys.value(k);
        g.Total = amount;
    }
    // The row carries the controller's kind and type 2, whereas the groups above get no kind. With
    // no group levels it hangs directly under the branch.
    TReminderNodeData row = detail;
    row.NodeType = 2;
    row.ReminderKind = ReminderKind;
    AddNode(GroupLevels > 0 ? Groups[size_t(GroupLevels - 1)].Node : Node, row);
}

// A group's total is otherwise written only when the next group replaces it, so the last group of
// each level would stay without one. Call this once after the last row.
void TRmdGroupTreeController::FlushGroupTotals()
{
    if (!OnGroupTotal)
        return;
    for (int k = 0; k < GroupLevels; ++k)
        if (Groups[size_t(k)].Node)
            OnGroupTotal(k);
}

// Setting OnGroupTotal is what makes group totals appear; a controller derived directly from
// TRmdGroupTreeController shows its groups without them unless it sets its own handler.
TRmdTotalGroupTreeController::TRmdTotalGroupTreeController(QTreeWidget* tree, TIBSQL* sql, int levels)
    : TRmdGroupTreeController(tree, sql, levels)
{
    OnGroupTotal = [this](int level) { ShowGroupTotal(level); };
}

// ---------------------------------------------------------------------- items to reorder

TRmdTreeItemReorder::TRmdTreeItemReorder(QTreeWidget* tree, TIBSQL* sql) : TRmdTreeController(tree, sql), Data(sql)
{
    // The caption is taken once, here, so a translation loaded after construction does not reach
    // it.
    Caption = RT_ITEM_REORDER.Text();
    ReminderKind = ReminderKind::ItemReorder;
}

void TRmdTreeItemReorder::FillSummary()
{
    SetSummaryText(JoinedSummary(10));
}

// Rows go straight under the branch without groups. An item A1 "Bolt" with quantity 5 and reorder
// quantity 20 reads "A1 - Bolt     [5]" with 20 in the value column.
void TRmdTreeItemReorder::FillDetails()
{
    Data.OpenDetail();
    for (; !Data.Eof(); Data.Next()) {
        TReminderItemOrderData item;
        Data.ReadItemOrder(item);
        TReminderNodeData row;
        row.Caption = item.ItemNo + QStringLiteral(" - ") + item.Description + QStringLiteral("     [") +
            FormatAmount(item.Quantity) + QLatin1Char(']');
        row.Value = FormatAmount(item.ReorderQty);
        row.Key = item.ItemNo;
        row.NodeType = 2;
        row.ReminderKind = ReminderKind;
        AddNode(Node, row);
    }
}

// ---------------------------------------------------------------------- expiring serial numbers

TRmdTreeExpiredSN::TRmdTreeExpiredSN(QTreeWidget* tree, TIBSQL* sql) : TRmdTotalGroupTreeController(tree, sql, 1), Data(sql)
{
    Caption = RT_EXPIRED_SN.Text();
    ReminderKind = ReminderKind::ExpiredSN;
}

void TRmdTreeExpiredSN::FillSummary()
{
    SetSummaryText(JoinedSummary(10));
}

void TRmdTreeExpiredSN::FillDetails()
{
    Data.OpenDetail();
    for (; !Data.Eof(); Data.Next()) {
        TReminderExpiredSNData sn;
        Data.ReadExpiredSN(sn);
        TReminderNodeData row;
        row.Caption = sn.SerialNumber + QStringLiteral(" (") + FormatDate(sn.ExpiredDate) + QLatin1Char(')');
        row.Value = FormatAmount(sn.Quantity);
        row.Key = sn.SerialNumber;
        // One group per item number, its total being the sum of the quantities of its serial
        // numbers.
        AddToGroups({sn.ItemNo}, sn.Quantity, row);
    }
    FlushGroupTotals();
}

// ---------------------------------------------------------------------- invoices due

TRmdTreeInvoiceDue::TRmdTreeInvoiceDue(QTreeWidget* tree, TIBSQL* sql, std::unique_ptr<TRmdInvoiceDueData> data,
                                       const QString& caption, int kind)
    : TRmdTotalGroupTreeController(tree, sql, 2), Data(std::move(data))
{
    Caption = caption;
    ReminderKind = kind;
}

// No row limit here, but SetValue still cuts the joined text to 200 characters.
void TRmdTreeInvoiceDue::FillSummary()
{
    SetSummaryText(JoinedSummary(0));
}

void TRmdTreeInvoiceDue::FillDetails()
{
    Data->OpenDetail();
    for (; !Data->Eof(); Data->Next()) {
        TReminderInvoiceData inv;
        Data->ReadInvoice(inv);
        TReminderNodeData row;
        row.Caption = inv.Number + QStringLiteral(" (") + FormatDate(inv.Date) + QLatin1Char(')');
        row.Value = FormatAmount(inv.Amount);
        row.ID = inv.ID;
        row.Key = QString::number(inv.PersonID);
        // Currency is the outer key, so amounts in different currencies are never added into one
        // group total.
        AddToGroups({inv.CurrencyName, inv.PersonName}, inv.Amount, row);
    }
    FlushGroupTotals();
}

TRmdTreeARDue::TRmdTreeARDue(QTreeWidget* tree, TIBSQL* sql)
    : TRmdTreeInvoiceDue(tree, sql, std::make_unique<TRmdARDueData>(sql), RT_RECEIVABLE_DUE.Text(), ReminderKind::ReceivableDue)
{
}

TRmdTreeARDiscountDue::TRmdTreeARDiscountDue(QTreeWidget* tree, TIBSQL* sql)
    : TRmdTreeInvoiceDue(tree, sql, std::make_unique<TRmdARDiscountDueData>(sql), RT_RECEIVABLE_DISC_DUE.Text(),
                         ReminderKind::ReceivableDiscountDue)
{
}

TRmdTreeAPDue::TRmdTreeAPDue(QTreeWidget* tree, TIBSQL* sql)
    : TRmdTreeInvoiceDue(tree, sql, std::make_unique<TRmdAPDueData>(sql), RT_PAYABLE_DUE.Text(), ReminderKind::PayableDue)
{
}

TRmdTreeAPDiscountDue::TRmdTreeAPDiscountDue(QTreeWidget* tree, TIBSQL* sql)
    : TRmdTreeInvoiceDue(tree, sql, std::make_unique<TRmdAPDiscountDueData>(sql), RT_PAYABLE_DISC_DUE.Text(),
                         ReminderKind::PayableDiscountDue)
{
}

// ---------------------------------------------------------------------- unreconciled payments

TRmdTreePayment::TRmdTreePayment(QTreeWidget* tree, TIBSQL* sql, std::unique_ptr<TRmdInvoicePaymentData> data,
                                 const QString& caption, int kind)
    : TRmdTotalGroupTreeController(tree, sql, 3), Data(std::move(data))
{
    Caption = caption;
    ReminderKind = kind;
}

void TRmdTreePayment::FillSummary()
{
    SetSummaryText(JoinedSummary(0));
}

void TRmdTreePayment::FillDetails()
{
    Data->OpenDetail();
    for (; !Data->Eof(); Data->Next()) {
        TReminderInvoiceData pmt;
        Data->ReadPayment(pmt);
        TReminderNodeData row;
        row.Caption = pmt.Number + QStringLiteral(" (") + FormatDate(pmt.Date) + QLatin1Char(')');
        if (!pmt.ChequeNo.isEmpty())
            row.Caption += QLatin1Char(' ') + pmt.ChequeNo;
        row.Value = FormatAmount(pmt.Amount);
        row.ID = pmt.ID;
        row.Key = pmt.BankAccount;
        // Three levels, matching the 3 passed to the constructor: currency, then account, then
        // person.
        AddToGroups({pmt.CurrencyName, pmt.AccountName, pmt.PersonName}, pmt.Amount, row);
    }
    FlushGroupTotals();
}

// The caption is put together from two translated texts, giving "Unreconciled Sales Receipt" in
// the default wording.
TRmdTreeARPayment::TRmdTreeARPayment(QTreeWidget* tree, TIBSQL* sql)
    : TRmdTreePayment(tree, sql, std::make_unique<TRmdARPaymentData>(sql),
                      RT_UNRECONCILED.Text() + QLatin1Char(' ') + RT_SALES_RECEIPT.Text(), ReminderKind::UnreconciledReceipt)
{
}

TRmdTreeAPPayment::TRmdTreeAPPayment(QTreeWidget* tree, TIBSQL* sql)
    : TRmdTreePayment(tree, sql, std::make_unique<TRmdAPPaymentData>(sql),
                      RT_UNRECONCILED.Text() + QLatin1Char(' ') + RT_PURCHASE_PAYMENT.Text(), ReminderKind::UnreconciledPayment)
{
}

// ---------------------------------------------------------------------- recurring rows

TRmdTreeRecurring::TRmdTreeRecurring(QTreeWidget* tree, int transType, TIBSQL* sql)
    : TRmdGroupTreeController(tree, sql, transType == 95 ? 0 : 1), TransType(transType), Data(sql)
{
    // The data object needs the type before the first summary is opened, since one class serves
    // all the recurring types.
    Data.TransType = transType;
    Caption = TypeCaption(transType);
    ReminderKind = TypeKind(transType);
}

// The numbers are the same transaction types that the recurring report classes return from
// GetTransType. A new type needs a case here and in TypeKind, and an entry in the list's
// constructor.
QString TRmdTreeRecurring::TypeCaption(int transType)
{
    switch (transType) {
    case 95: return RT_JOURNAL_VOUCHER.Text();
    case 100: return RT_PAYMENT.Text();
    case 105: return RT_DEPOSIT.Text();
    case 65: return RT_SALES_INVOICE.Text();
    case 80: return RT_PURCHASE_INVOICE.Text();
    default: return QString();
    }
}

int TRmdTreeRecurring::TypeKind(int transType)
{
    switch (transType) {
    case 95: return ReminderKind::RecurringJournalVoucher;
    case 100: return ReminderKind::RecurringOtherPayment;
    case 105: return ReminderKind::RecurringOtherDeposit;
    case 65: return ReminderKind::RecurringSalesInvoice;
    case 80: return ReminderKind::RecurringPurchaseInvoice;
    default: return -1;
    }
}

// Adds the rows into one figure instead of joining them, and leaves it in Total, from which Fill
// computes the sum for the common parent.
void TRmdTreeRecurring::FillSummary()
{
    Total = Currency();
    for (; !Data.Eof(); Data.Next()) {
        TReminderTotalData t;
        Data.ReadTotal(t);
        Total += t.Total;
    }
    SetSummaryText(FormatAmount(Total));
}

void TRmdTreeRecurring::FillDetails()
{
    Data.OpenDetail();
    for (; !Data.Eof(); Data.Next()) {
        TReminderRecurringData r;
        Data.ReadRecurring(r);
        TReminderNodeData row;
        row.Caption = RT_TRANSACTION.Text() + QStringLiteral(" (") + FormatDate(r.EstimatedDate) + QLatin1Char(')');
        row.Value = FormatAmount(r.EstimatedAmount);
        row.ID = r.ID;
        row.Key = r.Seq;
        // Invoices (65 and 80) are grouped by name, payments and deposits (100 and 105) by
        // account. Journal vouchers (95) have no group level, so their key goes unused and the
        // rows hang directly under the branch.
        const QString key = TransType == 65 || TransType == 80 ? r.Name : r.AccountName;
        AddToGroups(GroupLevels > 0 ? QStringList{key} : QStringList(), r.EstimatedAmount, row);
    }
    FlushGroupTotals();
}

// ---------------------------------------------------------------------- the list

TRmdTreeControllerList::TRmdTreeControllerList(QTreeWidget* tree, TIBSQL* sql) : Tree(tree)
{
    // The order here is the order of the branches in the tree. The recurring types come last and
    // together, as Fill puts them under one parent created at the first of them.
    Controllers.push_back(std::make_unique<TRmdTreeItemReorder>(tree, sql));
    Controllers.push_back(std::make_unique<TRmdTreeExpiredSN>(tree, sql));
    Controllers.push_back(std::make_unique<TRmdTreeARDue>(tree, sql));
    Controllers.push_back(std::make_unique<TRmdTreeARDiscountDue>(tree, sql));
    Controllers.push_back(std::make_unique<TRmdTreeARPayment>(tree, sql));
    Controllers.push_back(std::make_unique<TRmdTreeAPDue>(tree, sql));
    Controllers.push_back(std::make_unique<TRmdTreeAPDiscountDue>(tree, sql));
    Controllers.push_back(std::make_unique<TRmdTreeAPPayment>(tree, sql));
    for (int type : {95, 100, 105, 65, 80})
        Controllers.push_back(std::make_unique<TRmdTreeRecurring>(tree, type, sql));
}

TRmdTreeControllerList::~TRmdTreeControllerList() = default;

// Fixes the date for all controllers by giving them a clock that returns the same value on each
// call.
void TRmdTreeControllerList::SetToday(TDateTime today)
{
    SetClock([today] { return today; });
}

// Only hands the clock to the data sources; a tree already filled is not rebuilt until Refresh.
void TRmdTreeControllerList::SetClock(const std::function<TDateTime()>& clock)
{
    for (auto& c : Controllers)
        c->Source().Clock = clock;
}

// Adds to the tree without clearing it, so use Refresh to build it again. Ordinary kinds become
// top-level branches, recurring ones go below a shared parent whose value is the sum of their
// totals.
void TRmdTreeControllerList::Fill()
{
    TReminderTreeItem* parent = nullptr;
    Currency sum;
    for (auto& c : Controllers) {
        auto* recurring = dynamic_cast<TRmdTreeRecurring*>(c.get());
        if (!recurring) {
            // AddToTree takes Node as the parent, so a pointer left from an earlier fill would
            // nest the new branch under the old one.
            c->Node = nullptr;
            c->AddToTree();
            continue;
        }
        if (!parent) {
            TReminderNodeData data;
            data.Caption = RT_RECURRING.Text();
            data.ReminderKind = ReminderKind::Recurring;
            parent = new TReminderTreeItem(data);
            Tree->addTopLevelItem(parent);
        }
        recurring->Node = parent;
        recurring->Total = Currency();
        recurring->AddToTree();
        // Node has moved on from the parent only if AddToTree found data and added a branch.
        if (recurring->Node != parent)
            sum += recurring->Total;
    }
    if (parent) {
        if (sum.Raw() != 0)
            parent->SetValue(TRmdTreeController::FormatAmount(sum));
        else
            delete parent;
    }
}

// Clearing the tree deletes its items, so each controller's node and group pointers are dropped
// before Fill puts new ones in place.
void TRmdTreeControllerList::Refresh()
{
    Tree->clear();
    for (auto& c : Controllers) {
        c->Node = nullptr;
        c->Reset();
    }
    Fill();
}

// Loads the details of a branch once. Nodes of another type, such as groups, rows and branches
// already loaded, are left alone, so it may be called on each expansion.
void TRmdTreeControllerList::ExpandNode(QTreeWidgetItem* node)
{
    auto* item = dynamic_cast<TReminderTreeItem*>(node);
    if (!item || item->Data().NodeType != 8)
        return;
    // The summary is set aside because the value column shows the waiting text during loading; it
    // is put back at the end.
    const QString value = item->Data().Value;
    item->SetValue(RT_CALCULATING.Text());
    // takeChildren detaches the placeholder without deleting it, so it has to be deleted here.
    qDeleteAll(item->takeChildren());
    for (auto& c : Controllers)
        if (c->Node == node) {
            c->FillDetails();
            c->MarkFilled();
        }
    item->SetValue(value);
}

// Writes the children of node, or the top level when node is null, two spaces deeper than indent,
// with a tab between caption and value. As a side effect it loads and expands the branches it
// passes, and the tree stays that way afterwards.
void TRmdTreeControllerList::ExportChildren(QTreeWidgetItem* node, const QString& indent, QStringList& lines)
{
    const QString inner = indent + QStringLiteral("  ");
    const int count = node ? node->childCount() : Tree->topLevelItemCount();
    for (int i = 0; i < count; ++i) {
        QTreeWidgetItem* child = node ? node->child(i) : Tree->topLevelItem(i);
        const TReminderNodeData* data = ReminderNodeData(child);
        if (!data)
            continue;
        // Worked out before loading, since ExpandNode changes both the children and the type. A
        // branch that turns out to have no rows is then simply followed by no lines.
        const bool parent = child->childCount() > 0 || data->NodeType == 8;
        if (parent) {
            ExpandNode(child);
            child->setExpanded(true);
        }
        // The indent is exactly two spaces only at the top level, so a blank line precedes each
        // main branch and none of the nested ones.
        if (inner == QLatin1String("  "))
            lines << QString();
        lines << inner + data->Caption + QLatin1Char('\t') + data->Value;
        if (parent)
            ExportChildren(child, inner, lines);
    }
}

QStringList TRmdTreeControllerList::TextLines()
{
    QStringList lines;
    ExportChildren(nullptr, QString(), lines);
    return lines;
}

// Throws EInOutError if the file cannot be opened or written in full; returning normally means
// that the stream and the file reported no error.
void TRmdTreeControllerList::SaveAsText(const QString& fileName)
{
    QString name = fileName;
    // The ending is matched without regard to case: "list" becomes "list.txt", while "LIST.TXT"
    // stays as it is.
    if (!name.trimmed().endsWith(QLatin1String(".txt"), Qt::CaseInsensitive))
        name += QStringLiteral(".txt");
    // Collected before the file is opened, because this may still query the database; if that
    // throws, an existing file has not been truncated yet.
    const QStringList lines = TextLines();
    QFile file(name);
    // Opened without the Text flag, so the "\r\n" written below reaches the file unchanged on each
    // platform.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EInOutError(Format(RT_CANNOT_CREATE_FILE.Text(), {name, file.errorString()}));
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Latin1);
    for (const QString& line : lines)
        out << line << "\r\n";
    // The stream buffers its output, so its status is conclusive only after what is left has been
    // passed to the file.
    out.flush();
    // A file that could not be written whole (a full disk) is said so, not taken as saved.
    if (out.status() != QTextStream::Ok || !file.flush() || file.error() != QFileDevice::NoError)
        throw EInOutError(Format(RT_CANNOT_WRITE_FILE.Text(), {name, file.errorString()}));
}
