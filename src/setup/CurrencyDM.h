#pragma once
// Currencies: name, exchange rate against the company's default currency and the direction the
// rate is quoted in, country and symbol. The module also keeps the company's default currency
// and the seven default accounts made for a new currency (removed again with it).

#include <functional>
#include "core/UserPrivilage.h"
#include "core/MasterRecordDM.h"
#include "rtl/Currency.h"

class TMemTable;

// Sender, the question, set yes when the user agrees.
using TConfirmEvent = std::function<void(QObject* sender, const QString& message, bool& yes)>;
using TSetBooleanEvent = std::function<void(QObject* sender, bool value)>;

class TdmCurrency : public TMasterRecordDM {
public:
    // openMode 0 card, 1 list, 2 quick setup (all records, the default currency first).
    TdmCurrency(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                int ownerMessage, int recordID, int openMode, int userID);
    ~TdmCurrency() override;

    void OpenData() override;
    void SaveCurrency() { SaveRecord(); }
    void DeleteCurrency(bool keepTransaction) { DeleteRecord(keepTransaction); }
    // The default currency's ID; -1 when the company has none.
    int ReadDefaultCurrencyID();
    // Makes the currency the company's default (and sets the fiscal year when it is empty).
    void SetDefaultCurrency(int currencyID);
    // The two sentences of the rate types for the current record.
    void RebuildRateTypes();

    TMemTable* tblExchangeRate() const { return FExchangeRate.get(); }

    TConfirmEvent OnConfirm_SetAsDefault;
    TConfirmEvent OnConfirm_CreateDefAccnt;
    // Whether a new currency is to get its default accounts, for callers that keep a switch of
    // it (the quick setup's box); a new currency always gets them, the module does not ask.
    std::function<void(QObject* sender, bool& value)> OnGetAutoAccount;
    TSetBooleanEvent OnSetDefaultCurrency;

protected:
    void DefineFields() override;
    // An administrative list: refused to the plain user.
    void CheckSaveRight() const override { CheckAdministratorItemRight(); }
    void SetNewRecordDefaults() override;
    void BeforeEditWork() override;
    void CheckBeforePost() override;
    void AfterPostWork(bool inserting) override;
    void CheckBeforeDelete() override;
    void AfterDeleteWork() override;
    QString ConfirmDelText() const override;
    bool NotifyOwnerAfterEdit() const override { return true; }
    bool ReopenAfterDelete() const override { return true; }
    bool InsertOnOpen() const override;

private:
    void LockCurrencyRow();
    QString RateSentence(int type, const QString& name, const Currency& rate) const;
    QString DefaultCurrencyName();

    std::unique_ptr<TMemTable> FExchangeRate;
    bool FSetAsDefault = false;
    bool FNewCurrency = false;
    bool FDefaultDeleted = false;
    int FLoadedRateType = 0;
    bool FRebuilding = false;
};
