#pragma once
// The company's own record: name, address, start date, fiscal year, default period, the warning
// and error limits around it, the default currency and the tax identity (kept in MEMO as six
// pieces, each followed by "|"), with the company's branch codes. Behind the company
// information window and the company pages of the quick setup. Saving the row raises the
// database event "COMPANY", on which every workstation reloads its company data and preferences.

#include "core/AnchestorDataModule.h"

#include <QtCore/QString>
#include <functional>
#include <memory>

class TIBDatabase;
class TIBTransaction;
class TIBSQL;
class TIBDataSet;
class TIBEvents;
class TMemTable;

using TFocusedEvent = std::function<void(QObject* sender, int control)>;
using TGetStringValEvent = std::function<void(QObject* sender, int index, QString& value)>;

class TdmCompany : public TAnchestorDataModule {
public:
    // Control codes of OnFocusedCtrl.
    enum : int { fcCompanyName = 1, fcFiscalYear = 2, fcDefaultCurrency = 3, fcDefaultPeriodPP = 4,
                 fcDefaultPeriodYYYY = 5, fcStartDate = 6, fcLedgerHistoryExists = 31 };

    TdmCompany(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int userID);
    ~TdmCompany() override;

    void OpenData();
    void OpenAll();
    void FillAllPeriodUnits();
    void RefreshCompany();
    void RefreshBranchCodes();
    // Posts the row when it is being edited or inserted; commits when asked.
    void PostCompany(bool commit);
    void NewCompany();
    void ClearDefaultCurrency();
    QString DescribeLockPeriods();
    QString BuildTaxIdentityMemo();
    void CheckRequiredFields();
    void CheckDefaultCurrencyRate();
    int GetUserLevel();
    TIBTransaction* WorkTransaction() const;

    TIBDataSet* tblCompany() const { return FCompany.get(); }
    TIBDataSet* qryCurrency() const { return FCurrency.get(); }
    TIBDataSet* tblBranchCodes() const { return FBranchCodes.get(); }
    TMemTable* DateWFromMonthYear() const { return FPeriodLists[0].get(); }
    TMemTable* DateWToMonthYear() const { return FPeriodLists[1].get(); }
    TMemTable* DateEFromMonthYear() const { return FPeriodLists[2].get(); }
    TMemTable* DateEToMonthYear() const { return FPeriodLists[3].get(); }

    TFocusedEvent OnFocusedCtrl;
    TGetStringValEvent OnGetSN_etc;
    bool QS_BasicMode = false;
    TDMNotifyEvent OnDefaultCurrencyChange_QS;
    TDMNotifyEvent OnFocusBranchName;
    TDMNotifyEvent OnFocusBranchCode;
    int UserID = 0;
    bool Opened = false;
    bool RegisterEvents = true;

private:
    void DefineCompanyFields();
    void DefineBranchFields();
    void Focus(int control);
    void eventCompanyEventAlert(const QString& eventName);

    TIBDatabase* FDatabase;
    TIBTransaction* FTransaction;
    std::unique_ptr<TIBTransaction> FIBTransaction;
    std::unique_ptr<TIBDataSet> FCompany;
    std::unique_ptr<TIBDataSet> FCurrency;
    std::unique_ptr<TIBDataSet> FBranchCodes;
    std::unique_ptr<TIBSQL> FSqlMisc;
    std::unique_ptr<TIBEvents> FEventCompany;
    std::unique_ptr<TMemTable> FPeriodLists[4];
};
