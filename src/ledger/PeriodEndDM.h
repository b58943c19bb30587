#pragma once
// The period end of one month, in one database transaction: the balances of the
// foreign-currency balance-sheet accounts are revalued at the month's rates into period-end
// vouchers (Source "PE", TransType "UGL"), the documents of the following month whose realised
// gain or loss rests on those balances are posted again, and the fixed assets are depreciated
// up to the month's last day. A repeated period end of the same month replaces its earlier
// vouchers. Whatever fails, nothing of the run stays written.

#include "core/AnchestorDataModule.h"
#include "data/MemTable.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <functional>
#include <memory>
#include <vector>

class QProgressBar;
class TdmJV;
class TPEHistory;

// What the period end asks of the fixed-asset subsystem: the depreciation of every asset up to
// the date into the month's depreciation voucher, in the given transaction.
struct TPeriodEndServices {
    std::function<void(TIBDatabase* database, TIBTransaction* transaction, int userID, TDateTime date,
                       QProgressBar* bar)>
        DepreciateAssets;
};
TPeriodEndServices& PeriodEndServices();

class TdmPeriodEnd : public TAnchestorDataModule {
public:
    // transaction: the caller's, which the module never commits; none for the module's own.
    TdmPeriodEnd(QObject* owner, TIBTransaction* transaction, int userID, TIBDatabase* database);
    ~TdmPeriodEnd() override;

    // ---- components
    TIBTransaction Transaction;   // the module's own work transaction
    TIBTransaction TransCurr;     // reads the rates and the default currency
    TIBSQL sqlCurr;
    TIBSQL sqlMisc;
    TIBSQL sqlNo;
    TIBSQL tblPE;
    TMemTable tblCurrency;        // CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE

    // Asked with a question; a false answer ends the process silently. Unassigned: continue.
    std::function<void(QObject* sender, const QString& message, bool& continuePE)> OnMsgContinuePE;
    // Told after each finished step ("revaluation", "payments", "down payments", "depreciation");
    // an error it raises fails the run like any other.
    std::function<void(const QString& step)> OnStepDone;

    void AttachDatabase();
    int DefaultCurrencyID() const { return FDefaultCurrencyID; }
    int RateMonth() const { return FRateMonth; }
    int RateYear() const { return FRateYear; }
    // Shows the rates of another month (the stored ones of a closed month, else the current ones).
    void SetRatePeriod(int month, int year);
    TIBTransaction* WorkTransaction();
    // The whole period end as of date (the last day of a month). With a history, the month's row
    // is locked first and, with the rates the history holds, written in the same transaction.
    void ProcessPeriodEnd(QProgressBar* bar, TPEHistory* history, TDateTime date);

    // "Period End Process for Jan 2024".
    static QString Description(TDateTime date);

private:
    void LoadRates();
    bool AskContinue(const QString& message);
    void RevalueCurrencies(QProgressBar* bar);
    void BuildRevaluationVouchers(QProgressBar* bar);
    void StartVoucher(int jvid);
    void FinishVoucher(int jvid);
    void RevalueAccount(const QString& account, int currencyID, int accountType);
    void DeleteUnusedVouchers();
    void PostPaymentGainOrLoss(QProgressBar* bar);
    void PostDownPaymentGainOrLoss(QProgressBar* bar);
    void DepreciateAssets(QProgressBar* bar);
    void StepDone(const char* step);

    struct TUsedVoucher {
        int Id = 0;
        bool IsUsed = false;
    };
    std::vector<TUsedVoucher> tblJVPE;
    TIBDatabase* FDatabase = nullptr;
    TIBTransaction* FCallerTransaction = nullptr;
    int FUserID = 0;
    int FDefaultCurrencyID = -1;
    int FRateMonth = 0;
    int FRateYear = 0;
    TDateTime FDate;
    std::unique_ptr<TdmJV> FJV;
    int FCurrentJVID = -1;
    bool FLoadingRates = false;
};
