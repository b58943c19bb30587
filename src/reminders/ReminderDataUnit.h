#pragma once
// The reminder data sources: one per reminder kind, each answering whether there is anything to
// remind of and how much per currency (the summary) and which documents exactly (the detail).
// A data source runs its statements on the reminder window's one statement (so at most one
// result is open at a time) and hands the current row out as a small record. Whether a kind is
// shown follows the user's reminder preferences (read once, when the source is made) and, for
// all but the recurring kinds, the user's reminder right.

#include "core/PrefrencesReminder.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <functional>

class TIBSQL;

struct TReminderTotalData {
    QString Description;
    Currency Total;
};

struct TReminderItemOrderData {
    QString ItemNo;
    QString Description;
    Currency Quantity;
    Currency ReorderQty;
};

// An invoice due or discount due, or an unreconciled receipt or payment.
struct TReminderInvoiceData {
    QString Number;
    TDateTime Date;
    Currency Amount;
    QString CurrencyName;
    QString AccountName;
    QString PersonName;
    int ID = 0;
    int PersonID = 0;
    QString BankAccount;
    QString ChequeNo;
};

struct TReminderRecurringData {
    TDateTime EstimatedDate;
    Currency EstimatedAmount;
    QString AccountName;
    QString Name;
    int ID = 0;
    QString Seq;
};

struct TReminderExpiredSNData {
    QString ItemNo;
    QString SerialNumber;
    Currency Quantity;
    TDateTime ExpiredDate;
};

class TReminderData {
public:
    // The window's statement; none fails the assertion "Connection not provided".
    explicit TReminderData(TIBSQL* sql);
    virtual ~TReminderData();
    TReminderData(const TReminderData&) = delete;
    TReminderData& operator=(const TReminderData&) = delete;

    TObjPrefrencesReminder Preferences;
    TIBSQL* SQL;
    // Today as the statements see it, taken from Clock each time a summary or detail opens.
    TDateTime Today;
    // The day the statements count from: the computer's date unless a caller (a test) replaces it.
    std::function<TDateTime()> Clock;

    virtual bool IsEnabled() const { return true; }
    void ReadTotal(TReminderTotalData& data) const;
    void OpenSummaryIfEnabled();
    // The base closes the statement; each kind then runs its statement when enabled.
    virtual void OpenSummary();
    virtual void OpenDetail();

    bool Eof() const;
    void Next();
    void ReadItemOrder(TReminderItemOrderData& data) const;

protected:
    // Runs a statement on the shared one (dates and counts are the program's own values).
    void Run(const QString& text);
    static QString DateText(TDateTime date);
    // The signed-in user's right of that column.
    static bool Right(const char* column);
    TDateTime TodayPlus(int days) const;
};

class TRmdItemReOrderData : public TReminderData {
public:
    using TReminderData::TReminderData;
    bool IsEnabled() const override;
    void OpenSummary() override;
    void OpenDetail() override;
};

class TRmdExpiredSNData : public TReminderData {
public:
    using TReminderData::TReminderData;
    bool IsEnabled() const override;
    void OpenSummary() override;
    void OpenDetail() override;
    void ReadExpiredSN(TReminderExpiredSNData& data) const;
};

class TRmdInvoiceDueData : public TReminderData {
public:
    using TReminderData::TReminderData;
    void ReadInvoice(TReminderInvoiceData& data) const;
};

class TRmdARDueData : public TRmdInvoiceDueData {
public:
    using TRmdInvoiceDueData::TRmdInvoiceDueData;
    bool IsEnabled() const override;
    void OpenSummary() override;
    void OpenDetail() override;
};

class TRmdARDiscountDueData : public TRmdInvoiceDueData {
public:
    using TRmdInvoiceDueData::TRmdInvoiceDueData;
    bool IsEnabled() const override;
    void OpenSummary() override;
    void OpenDetail() override;
};

class TRmdAPDueData : public TRmdInvoiceDueData {
public:
    using TRmdInvoiceDueData::TRmdInvoiceDueData;
    bool IsEnabled() const override;
    void OpenSummary() override;
    void OpenDetail() override;
};

class TRmdAPDiscountDueData : public TRmdInvoiceDueData {
public:
    using TRmdInvoiceDueData::TRmdInvoiceDueData;
    bool IsEnabled() const override;
    void OpenSummary() override;
    void OpenDetail() override;
};

class TRmdInvoicePaymentData : public TReminderData {
public:
    using TReminderData::TReminderData;
    void ReadPayment(TReminderInvoiceData& data) const;
};

class TRmdARPaymentData : public TRmdInvoicePaymentData {
public:
    using TRmdInvoicePaymentData::TRmdInvoicePaymentData;
    bool IsEnabled() const override;
    void OpenSummary() override;
    void OpenDetail() override;
};

class TRmdAPPaymentData : public TRmdInvoicePaymentData {
public:
    using TRmdInvoicePaymentData::TRmdInvoicePaymentData;
    bool IsEnabled() const override;
    void OpenSummary() override;
    void OpenDetail() override;
};

// Due rows of active recurring schedules of one transaction type (65, 80, 95, 100 or 105).
class TRmdRecurringData : public TReminderData {
public:
    using TReminderData::TReminderData;
    int TransType = 0;
    bool IsEnabled() const override;
    void OpenSummary() override;
    void OpenDetail() override;
    void ReadRecurring(TReminderRecurringData& data) const;
    bool IsTypeShown() const;
    int DaysAhead() const;
};
