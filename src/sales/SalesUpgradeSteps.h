#pragma once
// The data-upgrade steps of the sales documents of a company file written by an older program:
// sales invoices and delivery orders (null columns, the old link kept on the delivered line
// turned into an invoice line billing it, owing worked out again, the documents affected
// posted again through their own module), sales returns (null columns, lines re-pointed from
// the delivered line to the invoice line billing it, returns of delivery orders posted again)
// and customer receipts (PPh 23 and return-credit columns).
//
// Each runs while its Upgrade row is pending, inside the driver's savepoint for it: a document
// that cannot be posted again is named in the day's log, and the whole step is undone and
// stays pending, so the file is never left half converted.

#include "dbadmin/UpgradeUnit.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

class TdmARInvoice;

class TUpgrade_Data_SI : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_SI(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    ~TUpgrade_Data_SI() override;
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_SI"); }
    bool Execute() override;

    void ConvertDeliveryLinks();
    // Posts the stored invoice or delivery order again through the sales invoice module: its
    // journal (postJournal) as the document stands now; its rows and item history stay.
    void RepostInvoice(int id, bool deliveryOrder, bool postJournal);
    void RecalculateBeforeTax();
    void MarkDeliveryHistory();
    void RecalculateDownPaymentOwing();

protected:
    void DoUpgrade() override;
    // RepostInvoice for each document, each in a savepoint of its own; a failure is logged
    // with the document's kind and ID ("...;DOID=%d", "...;StatmentID=%d") and the others go on.
    // Returns the number of failures.
    int RepostAll(const QList<int>& ids, bool deliveryOrder, bool postJournal);
    // Raises when documents failed: the step's work is undone by its savepoint.
    void FailWhenLogged(int failures);
    // The owing of the invoices the statement selects, one invoice at a time.
    void RecalculateOwingOf(const QString& selection);

private:
    // One sales module of each kind, connected once and kept for the documents of the run; one
    // that raised is made afresh for the next document.
    TdmARInvoice& Module(bool deliveryOrder);
    std::unique_ptr<TdmARInvoice> FModules[2];
};

// Posts the journal of every delivery order again as the sales module posts it now.
class TUpgrade_Data_DO : public TUpgrade_Data_SI {
public:
    TUpgrade_Data_DO(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_DO"); }
    bool Execute() override;

protected:
    void DoUpgrade() override;
};

class TUpgrade_Data_SR : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_SR(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_SR"); }
    bool Execute() override;

    void RelinkReturnLines();
    void RepostDeliveryReturns();
    void MarkReturnHistory();
    // Writes the stored return again through the sales return module: its lines, item history
    // and (postJournal) journal as the return stands now.
    void RepostReturn(int id, bool postJournal);

protected:
    void DoUpgrade() override;
};

class TUpgrade_Data_CR : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_CR(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_CR"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// Inclusive-tax sales invoices of taxable customers (not made by a sales return) saved again
// through the sales module, which works out again what it stores of them. A failing invoice is
// named in the log and the others go on; the step is then undone and stays pending.
class TUpgrade_ItemBaseCostSI : public TUpgrade_Data_SI {
public:
    TUpgrade_ItemBaseCostSI(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_ItemBaseCostSI"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
    // Saves each document again, each in a savepoint of its own; the number of failures.
    int ResaveAll(const QList<int>& ids, const QList<bool>& deliveryOrders, const QString& suffix);
};

// The same for the inclusive-tax invoices and delivery orders; one failure fails the step.
class TUpgrade_ItemCostBaseSI : public TUpgrade_ItemBaseCostSI {
public:
    TUpgrade_ItemCostBaseSI(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_ItemCostBaseSI"); }

protected:
    void DoUpgrade() override;
};

// Inclusive-tax sales returns of taxable customers saved again through the sales return module.
class TUpgrade_ItemCostBaseSR : public TUpgrade_Data_SR {
public:
    TUpgrade_ItemCostBaseSR(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_ItemCostBaseSR"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// Makes the sales steps available to the data upgrade.
void RegisterSalesUpgradeSteps();
