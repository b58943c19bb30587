#pragma once
// The reminder tree: one branch per reminder kind, owned by a controller that knows its data
// source, caption, kind code and how its rows are grouped. The list of controllers fills the
// tree in a fixed order (the five recurring kinds under one "Recurring" parent), loads a
// branch's rows only when it is first expanded, refreshes the whole tree and writes it to a
// text file.

#include "reminders/ReminderDataUnit.h"

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QIcon>
#include <QtWidgets/QTreeWidgetItem>
#include <functional>
#include <memory>
#include <vector>

class QTreeWidget;
class TIBSQL;

// Reminder kind codes.
namespace ReminderKind {
constexpr int ItemReorder = 10;
constexpr int ReceivableDue = 11;
constexpr int ReceivableDiscountDue = 12;
constexpr int UnreconciledReceipt = 13;
constexpr int PayableDue = 14;
constexpr int PayableDiscountDue = 15;
constexpr int UnreconciledPayment = 16;
constexpr int Recurring = 17;
constexpr int RecurringJournalVoucher = 18;
constexpr int RecurringOtherPayment = 19;
constexpr int RecurringOtherDeposit = 20;
constexpr int RecurringSalesInvoice = 21;
constexpr int RecurringPurchaseInvoice = 22;
constexpr int ExpiredSN = 50;
} // namespace ReminderKind

// The record every node of the tree carries.
struct TReminderNodeData {
    QString Caption;       // at most 255 characters
    QString Value;         // at most 200 characters
    int ID = 0;
    QString Key;
    int ReminderKind = 0;
    // 0 plain node, 2 detail row that can be opened, 8 top node whose rows are not loaded yet.
    int NodeType = 0;
};

class TReminderTreeItem : public QTreeWidgetItem {
public:
    explicit TReminderTreeItem(const TReminderNodeData& data);
    const TReminderNodeData& Data() const { return FData; }
    void SetData(const TReminderNodeData& data);
    void SetValue(const QString& value);
    void SetNodeType(int type);
    // The picture of a kind's top node; none for other kinds.
    static QIcon KindIcon(int kind);

private:
    TReminderNodeData FData;
};

// The record of the node, none for a node of another kind.
const TReminderNodeData* ReminderNodeData(const QTreeWidgetItem* item);

class TRmdTreeController {
public:
    TRmdTreeController(QTreeWidget* tree, TIBSQL* sql);
    virtual ~TRmdTreeController();
    TRmdTreeController(const TRmdTreeController&) = delete;
    TRmdTreeController& operator=(const TRmdTreeController&) = delete;

    TIBSQL* SQL;
    QTreeWidget* Tree;
    // Before AddToTree the parent of the branch (none: the root); afterwards its top node.
    QTreeWidgetItem* Node = nullptr;
    QString Caption;
    int ReminderKind = 0;

    virtual TReminderData& Source() = 0;
    virtual bool HasData();
    virtual void FillSummary() = 0;
    virtual void Reset() {}
    virtual void AddToTree();
    virtual void FillDetails() = 0;
    void MarkFilled();

    // "#,##0.##;(#,##0.##)" with the program's separators.
    static QString FormatAmount(Currency value);
    static QString FormatDate(TDateTime date);

protected:
    TReminderTreeItem* AddNode(QTreeWidgetItem* parent, const TReminderNodeData& data);
    void SetSummaryText(const QString& text);
    // Every summary row "amount (description)" joined by " ; "; at most `limit` rows (0 all),
    // "..." appended when one more exists.
    QString JoinedSummary(int limit);
};

struct TRmdTreeGroupRec {
    QTreeWidgetItem* Node = nullptr;
    QString Value;
    Currency Total;
};

// A controller whose rows hang under group nodes, one level per key.
class TRmdGroupTreeController : public TRmdTreeController {
public:
    TRmdGroupTreeController(QTreeWidget* tree, TIBSQL* sql, int levels);
    std::function<void(int level)> OnGroupTotal;
    std::vector<TRmdTreeGroupRec> Groups;
    int GroupLevels = 0;
    void Reset() override;
    void ClearGroups();

protected:
    // Routes the row through its groups and adds its detail node under the deepest one.
    void AddToGroups(const QStringList& keys, Currency amount, const TReminderNodeData& detail);
    void FlushGroupTotals();
    void ShowGroupTotal(int level);
};

// Every group node shows its total.
class TRmdTotalGroupTreeController : public TRmdGroupTreeController {
public:
    TRmdTotalGroupTreeController(QTreeWidget* tree, TIBSQL* sql, int levels);
};

class TRmdTreeItemReorder : public TRmdTreeController {
public:
    TRmdTreeItemReorder(QTreeWidget* tree, TIBSQL* sql);
    TReminderData& Source() override { return Data; }
    void FillSummary() override;
    void FillDetails() override;
    TRmdItemReOrderData Data;
};

class TRmdTreeExpiredSN : public TRmdTotalGroupTreeController {
public:
    TRmdTreeExpiredSN(QTreeWidget* tree, TIBSQL* sql);
    TReminderData& Source() override { return Data; }
    void FillSummary() override;
    void FillDetails() override;
    TRmdExpiredSNData Data;
};

class TRmdTreeInvoiceDue : public TRmdTotalGroupTreeController {
public:
    TRmdTreeInvoiceDue(QTreeWidget* tree, TIBSQL* sql, std::unique_ptr<TRmdInvoiceDueData> data, const QString& caption,
                       int kind);
    TReminderData& Source() override { return *Data; }
    void FillSummary() override;
    void FillDetails() override;
    std::unique_ptr<TRmdInvoiceDueData> Data;
};

class TRmdTreeARDue : public TRmdTreeInvoiceDue {
public:
    TRmdTreeARDue(QTreeWidget* tree, TIBSQL* sql);
};
class TRmdTreeARDiscountDue : public TRmdTreeInvoiceDue {
public:
    TRmdTreeARDiscountDue(QTreeWidget* tree, TIBSQL* sql);
};
class TRmdTreeAPDue : public TRmdTreeInvoiceDue {
public:
    TRmdTreeAPDue(QTreeWidget* tree, TIBSQL* sql);
};
class TRmdTreeAPDiscountDue : public TRmdTreeInvoiceDue {
public:
    TRmdTreeAPDiscountDue(QTreeWidget* tree, TIBSQL* sql);
};

class TRmdTreePayment : public TRmdTotalGroupTreeController {
public:
    TRmdTreePayment(QTreeWidget* tree, TIBSQL* sql, std::unique_ptr<TRmdInvoicePaymentData> data, const QString& caption,
                    int kind);
    TReminderData& Source() override { return *Data; }
    void FillSummary() override;
    void FillDetails() override;
    std::unique_ptr<TRmdInvoicePaymentData> Data;
};

class TRmdTreeARPayment : public TRmdTreePayment {
public:
    TRmdTreeARPayment(QTreeWidget* tree, TIBSQL* sql);
};
class TRmdTreeAPPayment : public TRmdTreePayment {
public:
    TRmdTreeAPPayment(QTreeWidget* tree, TIBSQL* sql);
};

// Due rows of one transaction type: 95, 100, 105, 65 or 80.
class TRmdTreeRecurring : public TRmdGroupTreeController {
public:
    TRmdTreeRecurring(QTreeWidget* tree, int transType, TIBSQL* sql);
    TReminderData& Source() override { return Data; }
    void FillSummary() override;
    void FillDetails() override;
    static QString TypeCaption(int transType);
    static int TypeKind(int transType);
    int TransType;
    Currency Total;
    TRmdRecurringData Data;
};

class TRmdTreeControllerList {
public:
    TRmdTreeControllerList(QTreeWidget* tree, TIBSQL* sql);
    ~TRmdTreeControllerList();
    TRmdTreeControllerList(const TRmdTreeControllerList&) = delete;
    TRmdTreeControllerList& operator=(const TRmdTreeControllerList&) = delete;

    QTreeWidget* Tree;
    std::vector<std::unique_ptr<TRmdTreeController>> Controllers;

    // Fixes the day every data source counts from (tests); the computer's date otherwise.
    void SetToday(TDateTime today);
    // The clock every data source reads the day from when it runs (tests); the computer's date
    // otherwise.
    void SetClock(const std::function<TDateTime()>& clock);
    void Fill();
    void Refresh();
    // Loads the rows of a top node not loaded yet; nothing for any other node.
    void ExpandNode(QTreeWidgetItem* node);
    // The tree as text: every branch loaded and expanded; ".txt" added unless the name ends so.
    void SaveAsText(const QString& fileName);
    // The lines SaveAsText writes.
    QStringList TextLines();

private:
    void ExportChildren(QTreeWidgetItem* node, const QString& indent, QStringList& lines);
};
