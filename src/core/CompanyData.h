#pragma once
// The company's identity and a few company-wide values derived from other tables: the
// COMPANY row, the default financial-statement layouts, the captions of the item and person
// custom fields, the native branch and the item count. One instance exists while a company is
// connected; it reloads itself on the database event "COMPANY".

#include "GlobalData.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>
#include <array>

// The captions of the custom fields of one kind of person: ten texts, three amounts, two
// dates. An empty caption means the field is unnamed.
struct TPersonCustomField {
    std::array<QString, 10> Fields;
    std::array<QString, 3> Amounts;
    std::array<QString, 2> Dates;
};

// The company values. A load fills a fresh copy and puts it in place only when it is whole.
struct TCompanyValues {
    QString BusinessType;
    TDateTime TaxDate;
    QString AddressLine1;
    QString CompanyName;
    QString TaxableCompanyNo;
    QString FormSerialNumber;
    QString FaxNo;
    QString DefaultCurrencyName;
    QString ZipCode;
    TDateTime StartDate;
    QString PhoneNo;
    QString TaxRegistrationNumber;
    int FiscalYear = 0;
    int DefaultCurrencyID = 0;
    QString AddressLine2;
    QString AddressLine3;
    QString AddressLine4;
    QString AddressLine5;
    QString Country;
    int DefaultBalanceSheetID = 0;
    int DefaultProfitLossID = 0;
    int DefaultCashFlowID = 0;
    QString ItemCustomField1, ItemCustomField2, ItemCustomField3, ItemCustomField4, ItemCustomField5;
    QString ItemCustomField6, ItemCustomField7, ItemCustomField8, ItemCustomField9, ItemCustomField10;
    int NativeBranchCodeID = 0;
    TPersonCustomField CustomerCustomFields;
    TPersonCustomField VendorCustomFields;
    bool CostingIsFIFO = false;
    int TotalItemCount = 0;
    bool LargeItemCount = false;

    // ItemCustomField1 .. ItemCustomField10 by number (1-based).
    QString& ItemCustomField(int n);
    const QString& ItemCustomField(int n) const;
};

// The pieces of COMPANY.MEMO, separated by "|": 1 the tax form serial number, 2 the tax
// registration number, 3 the taxable company's number. A missing piece is empty.
void SplitCompanyMemo(const QString& memo, QString& formSerialNumber, QString& taxRegistrationNumber,
                      QString& taxableCompanyNo);

class TCompanyData : public TKestrovaGlobalData, public TCompanyValues {
public:
    // Adds "COMPANY".
    void SetupEvents(QStringList& eventNames) override;
    void LoadFromSQL(TIBSQL& q) override;

protected:
    friend class TKestrovaGlobalData;
    TCompanyData() = default;
};

TCompanyData* GetCompanyData();
// Takes the object as the singleton (a previous one is freed).
void SetCompanyData(std::unique_ptr<TCompanyData> data);
void FreeCompanyData();
