#pragma once
// The data-upgrade steps of the tax data of an older company file: the transaction-type codes
// of the VAT return form 1111 and the tax numbers of returns, the form code kept in front of
// tax invoice numbers, purchase invoices that only carry an order's down payment, the fiscal
// rate of PPh 23 withheld on receipts and payments, the taxes of foreign-currency documents
// turned into the home currency, and the separator of the VAT returns' tax invoice numbers.

#include "dbadmin/UpgradeUnit.h"

class TUpgrade_Data_Tax1111 : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_Tax1111(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_Tax1111"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// Runs at every run: a number still beginning with its form code and a dash loses it.
class TUpgrade_Data_TaxNo : public TUpgrade_NoInitialize {
public:
    TUpgrade_Data_TaxNo(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_Data_TaxNo"); }
    bool Execute() override { return RunUngated(); }

    // The number without every repetition of "code-" at its start; the number itself when it
    // does not begin with it.
    static QString WithoutFormCode(const QString& code, const QString& number);

protected:
    void DoUpgrade() override;

private:
    void StripColumn(const QString& table, const QString& key, const QString& codeColumn, const QString& numberColumn);
};

class TUpgrade_InvoiceDP : public TUpgrade_NoInitialize {
public:
    TUpgrade_InvoiceDP(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_InvoiceDP"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

class TUpgrade_PPh23FiscalRate : public TUpgrade_NoInitialize {
public:
    TUpgrade_PPh23FiscalRate(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_PPh23FiscalRate"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// The taxes of documents in another currency, kept by older programs in the document's
// currency, multiplied by the document's rate (or divided by it, for a rate given the other
// way round) into the home currency. The conversion is exact to four decimals and runs once:
// a failure undoes all of it, so the next run converts from the same amounts again.
class TUpgrade_TaxAmountTransaction : public TUpgrade_NoInitialize {
public:
    TUpgrade_TaxAmountTransaction(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_TaxAmountTransaction"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};

// Every VAT return of an older file takes "-" as the separator between the code and the serial
// of its tax invoice numbers, the separator older programs always wrote.
class TUpgrade_SeparatorTax : public TUpgrade_NoInitialize {
public:
    TUpgrade_SeparatorTax(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database);
    QString ClassName() const override { return QStringLiteral("TUpgrade_SeparatorTax"); }
    bool Execute() override { return RunGated(); }

protected:
    void DoUpgrade() override;
};
