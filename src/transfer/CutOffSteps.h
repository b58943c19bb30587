#pragma once
// The steps of a cut-off run. Every step is made with the run's context, run once and freed;
// it reads the old file with plain statements and writes the new file through its statement or
// through data modules on the new file's connection and transaction. A step that cannot carry
// one record logs it and goes on; an exception out of a step ends the run.

#include <QtCore/QDate>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantList>

#include "rtl/Currency.h"
#include <functional>

class TReffCutOff;
class TIBSQL;
class TResString;

class TImportCutoff {
public:
    explicit TImportCutoff(TReffCutOff* context) : Context(context) {}
    virtual ~TImportCutoff() { Context = nullptr; }
    virtual void Execute() = 0;

    // The first number of the cut-off series ("CutOff/ddmmyyyy/0001") that the table holds in
    // neither file (the old file's documents still to be copied keep theirs); the counter is the
    // caller's and goes on between calls. extraCondition is
    // appended as it stands ("and Posted = 1"), after the second field's condition.
    QString MakeCutOffNumber(const QString& table, const QString& numberField, int& counter,
                             const QString& extraCondition = QString(), const QString& secondField = QString());
    // How the log names a payment or receipt of the old file that has no number of its own: the
    // number the cut-off gives its copy is in neither file's lists, so it is named by its date,
    // its person's number and its bank account, as the clerk finds it in the old file.
    QString UnnumberedName(const QDate& date, int personId, const QString& bank);
    void LogError(const QString& text);
    void LogWarning(const QString& text);
    // One document written under a savepoint of the new file's transaction: a document the new
    // file refuses leaves nothing of itself behind and is an error of the run naming its kind and
    // number ("Sales Invoice 'SI-1': ..."); the run goes on. True when it was written.
    bool WriteDocument(const TResString& kind, const QString& number, const std::function<void()>& write);
    // The same savepoint, the refusal handed back instead of logged (empty when written).
    QString TryDocument(const std::function<void()>& write);

protected:
    TReffCutOff* Context = nullptr;
};

// A step over the rows of one select on the old file.
class TImportTx : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;

protected:
    virtual bool RebuildAfter() { return true; }
    // The select on the old file and its values (bound to its "?" places in order).
    virtual void GetSourceSQL(QString& sql, QVariantList& values) { sql.clear(); values.clear(); }
    // Walks the open result to its end; true when it wrote anything.
    virtual bool ImportRows(TIBSQL& source) { (void)source; return false; }
    virtual void Finish(bool changed);

    void CountProgress(int& ticks, int& counter);
    void CommitEvery(int& counter, bool count);

public:
    // The first leaf cash/bank account of the new file in the currency, else in the second one
    // (empty when neither has one).
    QString FindCurrencyAccount(int currencyId, int secondCurrencyId);
    // The currency's exchange rate in the new file (1 when it has none).
    Currency GetExchangeRate(int currencyId);
};

// A step that writes invoices of persons: each saved invoice puts its person's id into the list
// the driver hands the steps of one stage (as decimal text, once), for the settlement step that
// follows them.
class TImportInvoice : public TImportTx {
public:
    using TImportTx::TImportTx;
    QStringList* InvoiceList = nullptr;
    void RememberInvoice(int personId);
};

// A step over the persons an invoice stage remembered: runs only when the list holds one.
class TImportRecalcOwing : public TImportTx {
public:
    using TImportTx::TImportTx;
    QStringList* InvoiceList = nullptr;
    void Execute() override;
};

class TImportNonThread : public TImportTx {
public:
    using TImportTx::TImportTx;

protected:
    bool RebuildAfter() override { return false; }
};

// Before any step: the balances of both files brought up to date (the old file's period actuals
// with them), budgets, company flags and exchange rates of the last revaluation in the new
// file, and the old file's company row held for the run.
class TPrepareImport : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;

    void CopyBudgets();
    void SetCompanyFlags();
    void CopyExchangeRates();
    void LockOldCompany();
};

// The suspended flags of the old file's master records put back into the new file.
class TSuspendedImport : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;
};

// The end of a run: returned-goods cases linked again, unused finished projects reset, the
// company flags, periods and numbering of the old file in the new one.
class TAfterCutOff : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;

    void RelinkRMAInvoices();
    void ResetUnusedProjects();
    void RestoreCompanyFlags();
    void CopyCompanyPeriods();
    void CopyNextNumbers();
};

// The next numbers of the documents the balance steps write set to the cut-off series.
class TUpdateJVSIPINo : public TImportCutoff {
public:
    using TImportCutoff::TImportCutoff;
    void Execute() override;
};

// A company flags text of at least 11 characters (padded with "0").
QString PadCutOffFlags(const QString& flags);
