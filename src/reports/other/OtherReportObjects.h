#pragma once
// The query objects of the master-data lists and the fixed-asset reports: each describes one
// selectable procedure or table of the company database for the report generator (its name, its
// key column and the columns a report may show, with their captions, widths, code labels, drill
// pages and cell scripts). The generator finds them in the object registry by the source's name.

#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"

#include <QtCore/QStringList>

// ADDITIONALCURRENCY(currency, date): whether the currency is the company's own, its last rate
// up to the date and the date of that rate.
class TNvObjAdditionalCurrency : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjAdditionalCurrency)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvSmallintProperty Status{this, "Status"};
    TNvCurrencyProperty LastRate{this, "LastRate"};
    TNvDateProperty ChangeDate{this, "ChangeDate"};
    void DefineFields() override;
};

// USERLIST: the users' names, full names and levels (the sign-in table itself is no report's).
class TNvObjUserList : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjUserList)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property UserName{this, "UserName"};
    TNvVarchar30Property FullName{this, "FullName"};
    TNvSmallintProperty UserLevel{this, "UserLevel"};
    void DefineFields() override;
};

// FA_RPTLIST(asset, date): an asset's cost, this year's adjustment of it, accumulated
// depreciation, book value, this year's depreciation and what was disposed of it, as of the date;
// a row opens the asset.
class TNvObjFA_RptList : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjFA_RptList)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty FA_ID{this, "FA_ID"};
    TNvCurrencyProperty FA_AcmDepr{this, "FA_AcmDepr"};
    TNvCurrencyProperty FA_BookValue{this, "FA_BookValue"};
    TNvCurrencyProperty FA_Cost{this, "FA_Cost"};
    TNvCurrencyProperty FA_ThisYearAdj{this, "FA_ThisYearAdj"};
    TNvCurrencyProperty FA_DepThisYear{this, "FA_DepThisYear"};
    TNvCurrencyProperty FA_AssetCost{this, "FA_AssetCost"};
    TNvCurrencyProperty FA_QtyDisposed{this, "FA_QtyDisposed"};
    TNvCurrencyProperty FA_ValueDisposed{this, "FA_ValueDisposed"};
    void DefineFields() override;
};

// FA_REPORT(asset, from, to): the asset's history rows of the range with their effect on cost,
// accumulated depreciation, expense and gain or loss, each carrying the balances at the start and
// at the end of the range.
class TNvObjFA_Report : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjFA_Report)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property FA_No{this, "FA_No"};
    TNvDateProperty FA_TransDate{this, "FA_TransDate"};
    TNvVarchar3Property FA_Source{this, "FA_Source"};
    TNvVarchar3Property FA_TransType{this, "FA_TransType"};
    TNvVarchar2000Property FA_Desc{this, "FA_Desc"};
    TNvCurrencyProperty FA_AssetCost{this, "FA_AssetCost"};
    TNvCurrencyProperty FA_AcmDepr{this, "FA_AcmDepr"};
    TNvCurrencyProperty FA_DeprExp{this, "FA_DeprExp"};
    TNvCurrencyProperty FA_GainLoss{this, "FA_GainLoss"};
    TNvCurrencyProperty FA_OBCost{this, "FA_OBCost"};
    TNvCurrencyProperty FA_OBAcm{this, "FA_OBAcm"};
    TNvCurrencyProperty FA_OBDepr{this, "FA_OBDepr"};
    TNvCurrencyProperty FA_OBGl{this, "FA_OBGl"};
    TNvIntegerProperty ICode{this, "ICode"};
    TNvCurrencyProperty OldVal{this, "OldVal"};
    TNvVarchar20Property COldVal{this, "COldVal"};
    TNvIntegerProperty FA_HistID{this, "FA_HistID"};
    TNvIntegerProperty FA_Seq{this, "FA_Seq"};
    // The balances at the end of the range: the totals including the opening balance.
    TNvCurrencyProperty FA_CBCost{this, "FA_CBCost"};
    TNvCurrencyProperty FA_CBAcm{this, "FA_CBAcm"};
    TNvCurrencyProperty FA_CBDepr{this, "FA_CBDepr"};
    TNvCurrencyProperty FA_CBGl{this, "FA_CBGl"};
    void DefineFields() override;
};

// FA_GETLASTDATA(asset, date): the life, salvage value, method, accounts and department the asset
// had at the date.
class TNvObjFA_GetLastData : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjFA_GetLastData)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvIntegerProperty FA_EstLife{this, "FA_EstLife"};
    TNvCurrencyProperty FA_Salvage{this, "FA_Salvage"};
    TNvIntegerProperty FA_DepMethod{this, "FA_DepMethod"};
    TNvLUGLAccntProperty FA_AssetAcc{this, "FA_AssetAcc"};
    TNvLUGLAccntProperty FA_AcmDeprAcc{this, "FA_AcmDeprAcc"};
    TNvLUGLAccntProperty FA_DeprExpAcc{this, "FA_DeprExpAcc"};
    TNvLUSimpleDepartmentProperty FA_DeptId{this, "FA_DeptId"};
    void DefineFields() override;
};

// FA_RPTJRN(ledger row): the event, source number and base and prime debit and credit of one
// ledger row of an asset; a row opens its voucher.
class TNvObjFA_RptJrn : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjFA_RptJrn)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar30Property FA_SourceType{this, "FA_SourceType"};
    TNvVarchar30Property FA_No{this, "FA_No"};
    TNvCurrencyProperty FA_Debit{this, "FA_Debit"};
    TNvCurrencyProperty FA_Credit{this, "FA_Credit"};
    TNvCurrencyProperty FA_PDebit{this, "FA_PDebit"};
    TNvCurrencyProperty FA_PCredit{this, "FA_PCredit"};
    void DefineFields() override;
};

// FA_RPTOTHER(asset): the asset's fiscal depreciation of a full year and of a month.
class TNvObjFA_RptOther : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjFA_RptOther)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvCurrencyProperty DeprThn{this, "DeprThn"};
    TNvCurrencyProperty DeprBln{this, "DeprBln"};
    void DefineFields() override;
};

// VIEW_DEPRDETAILFA(asset, date, 1, mode): per depreciation year the commercial depreciation,
// the fiscal depreciation and their difference.
class TNvObjView_DeprDetailFA : public TNvCustomObjSPROC {
    NV_OBJECT_CLASS(TNvObjView_DeprDetailFA)
public:
    using TNvCustomObjSPROC::TNvCustomObjSPROC;
    TNvVarchar5Property Sthn{this, "Sthn"};
    TNvCurrencyProperty AmountAcc{this, "AmountAcc"};
    TNvCurrencyProperty AmountFis{this, "AmountFis"};
    TNvCurrencyProperty Beda{this, "Beda"};
    void DefineFields() override;
};

// FADISPOSED: one disposal of an asset (the whole of it or some of its units).
class TNvObjFADISPOSED : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjFADISPOSED)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvIntegerProperty DISPOSEDID{this, "DISPOSEDID"};
    TNvLUFixAssetProperty ASSETID{this, "ASSETID"};
    TNvDateProperty DISPOSEDDATE{this, "DISPOSEDDATE"};
    TNvIntegerProperty GLHISTID{this, "GLHISTID"};
    TNvLUGLAccntProperty GAINLOSSACCOUNT{this, "GAINLOSSACCOUNT"};
    TNvCurrencyProperty SELLINGPRICE{this, "SELLINGPRICE"};
    TNvLUGLAccntProperty SELLINGACCOUNT{this, "SELLINGACCOUNT"};
    TNvCurrencyProperty QUANTITYTOTAL{this, "QUANTITYTOTAL"};
    TNvCurrencyProperty QUANTITY{this, "QUANTITY"};
    TNvCurrencyProperty ASSETTOTAL{this, "ASSETTOTAL"};
    TNvCurrencyProperty ASSET{this, "ASSET"};
    void DefineFields() override;
};

// The disposal a change row names.
class TNvLUFADisposedProperty : public TNvLookupProperty {
    NV_PROPERTY_CLASS(TNvLUFADisposedProperty)
public:
    using TNvLookupProperty::TNvLookupProperty;

protected:
    std::unique_ptr<TNvObject> CreateLookupObject() override;
};

// FACHANGES: the change history of the assets, one row per value changed, with the value before;
// a row opens its asset.
class TNvObjFAChanges : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjFAChanges)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvIntegerProperty FaChangeID{this, "FaChangeID"};
    TNvLUFixAssetProperty AssetId{this, "AssetId"};
    TNvIntegerProperty ChangeCode{this, "ChangeCode"};
    TNvVarchar20Property OldValue{this, "OldValue"};
    TNvDateProperty ChangeDate{this, "ChangeDate"};
    TNvIntegerProperty RevId{this, "RevId"};
    TNvLUGLAccntProperty GLAccount{this, "GLAccount"};
    TNvIntegerProperty JVID{this, "JVID"};
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvLUFADisposedProperty DisposedID{this, "DisposedID"};
    TNvIntegerProperty DeprJVID{this, "DeprJVID"};
    void DefineFields() override;
};

// The width of the fixed-asset reports' amount columns: a figure of hundreds of billions
// (999,999,999,999.99) prints whole in it, in the bold of the totals.
inline constexpr int FixedAssetAmountWidth = 100;

// The change codes of the change history and their names, in the same order (code 10 has none).
QStringList FixedAssetChangeCodes();
QStringList FixedAssetChangeNames();

// The source names of the query objects above, in their registration order.
QStringList OtherReportQueryObjectNames();
// Adds the classes to the object registry (once; a second call changes nothing).
void RegisterOtherReportObjects();
