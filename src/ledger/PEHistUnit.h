#pragma once
// The record of the closed months: one PERIOD_END row per month and year, with the exchange
// rates the month was closed with in PECURRENCY. The period end locks the month's row while it
// runs (two users never close one month at once), saves the row and its rates when it is done,
// and the window shows which month was closed last.

#include "fb/IBSQL.h"
#include "rtl/Currency.h"

#include <QtCore/QString>
#include <functional>
#include <vector>

class TIBDatabase;
class TIBTransaction;

// One rate of a period end, in the order of a PECURRENCY row.
struct TPECurrencyRec {
    int PEID = 0;
    int Seq = 0;
    int CurrencyID = 0;
    Currency Rate;
};

class TPEHistory {
public:
    TPEHistory();
    ~TPEHistory();
    TPEHistory(const TPEHistory&) = delete;
    TPEHistory& operator=(const TPEHistory&) = delete;

    // Receives the last closed month as text whenever the object is connected.
    std::function<void(TPEHistory* sender, const QString& text)> OnLastPeriodEnd;

    void SetPeriod(int month) { FPeriod = month; }
    void SetYear(int year) { FYear = year; }
    int Period() const { return FPeriod; }
    int Year() const { return FYear; }
    int PEID() const { return FPEID; }
    Currency WIPTaksiran() const { return FWIPTaksiran; }
    const std::vector<TPECurrencyRec>& Rates() const { return FRates; }

    // Binds the statement; tells OnLastPeriodEnd the last closed month when one is assigned.
    void Connect(TIBDatabase* database, TIBTransaction* transaction);
    void AddRate(const TPECurrencyRec& rate);
    void ClearRates() { FRates.clear(); }
    // The PEID of the month, its row created when missing (committed at once when asked).
    int GetPeriodEndID(TIBSQL& q, bool commit);
    // Finds or creates (and commits) the month's row, then locks it for this transaction;
    // another user holding it gets the lock message and the caller's process ends silently.
    void LockPeriodEnd(TIBSQL& q);
    // Writes the month's row and, when asked, its rates (replacing the stored ones).
    void Save(bool saveRates, bool commit);
    // "<month name>, <year>" of the latest period-end voucher, or "None".
    QString LastPeriodEndText();

private:
    TIBSQL FSQL;
    int FPeriod = 0;
    int FYear = 0;
    int FPEID = 0;
    Currency FWIPTaksiran;
    std::vector<TPECurrencyRec> FRates;
};
