#pragma once
// The data-upgrade steps of the purchase documents of a company file written by an older
// program: purchase invoices and receipts of goods (null columns, the old link kept on the
// received line turned into an invoice line billing it, the freight of the header turned into
// an expense line saved through the purchase invoice module), purchase returns (null columns,
// lines re-pointed from the received line to the invoice line billing it) and vendor payments
// (their PPh 23 column); and, once for a file written before the file kept it itself, what the
// bills have billed of each received line counted again.
//
// Each runs while its Upgrade row is pending, inside the driver's savepoint for it: whatever
// fails undoes the whole step, names its reason in the day's log and leaves it pending.

#include "dbadmin/UpgradeUnit.h"

#include <QtCore/QList>

class TUpgrade_Data_PI : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_PI(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_PI"); }
    bool Execute() override;

    void ConvertBillLinks();
    void RecalculateBeforeTax();
    void ConvertFreight();

protected:
    void DoUpgrade() override;

private:
    // The invoices whose lines the link conversion changed: their owing is worked out again.
    QList<int> FRelinkedInvoices;
};

class TUpgrade_Data_PR : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_PR(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_PR"); }
    bool Execute() override { return RunGated([this] { RelinkReturnLines(); }); }

    void RelinkReturnLines();

protected:
    void DoUpgrade() override;
};

class TUpgrade_Data_VP : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_VP(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_VP"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// What the bills have billed of each line of every receipt of goods (QTYUSED), counted again in
// the line's own unit from the bill lines that take from it, as the file counts it whenever such
// a bill is saved. A file written before the file counted it keeps what the purchase invoice
// module last wrote on receipts no one has billed or saved since.
class TUpgrade_ReceiptQtyUsed : public TUpgrade_NoInitialize {
public:
    TUpgrade_ReceiptQtyUsed(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_ReceiptQtyUsed"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// Makes the purchase steps available to the data upgrade.
void RegisterPurchaseUpgradeSteps();
