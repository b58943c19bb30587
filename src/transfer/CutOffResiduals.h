#pragma once
// What is left on receivable, payable and foreign cash or bank accounts once the carried
// documents, person balances and revaluations are in the new file: a residual no document
// explains (vouchers without a person, rounding, exchange differences). It is carried by cut-off
// vouchers at the date, balanced on the opening-balance equity; on receivable and payable
// accounts it lies on a cut-off customer or vendor of the account's currency, made for it.

#include "transfer/CutOffBalances.h"
#include <vector>

class TdmJV;

class TImport_AccountARAP : public TImportBalance {
public:
    using TImportBalance::TImportBalance;
    void Execute() override;

    struct Residual {
        QString Account;
        Currency Base;
        Currency Prime;
        int CurrencyId = 0;
        int PersonId = 0;
    };
    // The cut-off customer (vendor) of the currency in the new file, made when missing:
    // "CutOff_Customer" ("CutOff_Vendor") in the home currency, else "CutOff_" and the first ten
    // characters of the currency's name; a name another currency's person holds gets "_1", "_2"...
    int GetCutOffPerson(int personType, int currencyId);
    // The residuals as vouchers of at most 20 lines.
    void WriteResidualVouchers(const std::vector<Residual>& residuals);

protected:
    // The accounts of the types given (leaves only; foreignOnly: not in the home currency) with
    // what the old file holds at the date and the new file lacks; persons by type when asked.
    std::vector<Residual> Residuals(const QList<int>& types, bool foreignOnly, bool withPersons);

private:
    int FindPerson(int personType, const QString& name, bool& sameCurrency, int currencyId);
    int CreatePerson(int personType, const QString& name, int currencyId);
    void BalanceAndSave(TdmJV& jv, const QString& number);
    int FCounter = 0;
};

// Foreign-currency cash and bank accounts, without persons.
class TImport_CashBank : public TImport_AccountARAP {
public:
    using TImport_AccountARAP::TImport_AccountARAP;
    void Execute() override;
};
