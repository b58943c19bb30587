/*
 * Declares the records of the register and how they refer to each other. An asset points to its
 * asset type and to a fiscal type, an asset type points to a fiscal type as well, a revaluation
 * points to its asset, and an expenditure line can name both an asset and a revaluation. The
 * classes hold only properties; their tables and columns are bound in the DefineFields overrides.
 */
#pragma once
// The fixed-asset register: fiscal asset types, asset types, assets with their simple variant,
// revaluations and expenditure lines.

#include "model/table/NvCustomObject.h"

class TNvObjFAFiscal : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjFAFiscal)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar50Property FAFisDesc{this, "FAFisDesc"};
    TNvCurrencyProperty FisRate{this, "FisRate"};
    // Kept as text, while the asset's EstimatedLife is an integer number of months. The two cannot
    // be compared or copied without conversion.
    TNvVarchar10Property FisEstLife{this, "FisEstLife"};
    // Takes the codes 10, 11 and 13; code 12 is for assets only.
    TNvIntegerProperty DeprMethod{this, "DeprMethod"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjFAsetTyp : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjFAsetTyp)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar30Property FATypeDesc{this, "FATypeDesc"};
    // The fiscal type of the asset type. An asset has its own reference in AssetFisType, so the
    // two can differ.
    TNvLUFAFiscalProperty AFisTypeID{this, "AFisTypeID"};
    void DefineFields() override;
    void DefineXML() override;
};

// The full asset record, with one row per asset in FIXASSET. TNvObjSimpleFixAsset inherits all of
// it, so a property added here shows up there too unless its caption is cleared.
class TNvObjFixAsset : public TNvObjectMasterData {
    NV_OBJECT_CLASS(TNvObjFixAsset)
public:
    using TNvObjectMasterData::TNvObjectMasterData;
    TNvVarchar30Property AssetCode{this, "AssetCode"};
    TNvMemoProperty AssetName{this, "AssetName"};
    TNvDateProperty PurchaseDate{this, "PurchaseDate"};
    // Takes the codes 10 to 13, a wider range than the fiscal type's DeprMethod.
    TNvIntegerProperty DepMethod{this, "DepMethod"};
    TNvCurrencyProperty DepreciationRate{this, "DepreciationRate"};
    // Captioned as the current value, so do not take it for the purchase price without checking.
    TNvCurrencyProperty AssetCost{this, "AssetCost"};
    TNvCurrencyProperty Residu{this, "Residu"};
    TNvMemoProperty Notes{this, "Notes"};
    TNvDateProperty UsageDate{this, "UsageDate"};
    TNvLUSimpleGLAccntProperty AssetAccID{this, "AssetAccID"};
    TNvLUSimpleGLAccntProperty AcmDeprAccID{this, "AcmDeprAccID"};
    TNvLUSimpleGLAccntProperty DeprExpAccID{this, "DeprExpAccID"};
    TNvLUFAsetTypProperty AssetType{this, "AssetType"};
    TNvLUFAFiscalProperty AssetFisType{this, "AssetFisType"};
    TNvBooleanProperty FisAsset{this, "FisAsset"};
    TNvBooleanProperty Disposed{this, "Disposed"};
    TNvDateProperty LastJournalDate{this, "LastJournalDate"};
    TNvIntegerProperty AcquisitionHistID{this, "AcquisitionHistID"};
    TNvIntegerProperty DisposedHistID{this, "DisposedHistID"};
    // In months: 30 is printed as 2 years and 6 months.
    TNvIntegerProperty EstimatedLife{this, "EstimatedLife"};
    TNvBooleanProperty Intangible{this, "Intangible"};
    TNvLUSimpleDepartmentProperty DeptID{this, "DeptID"};
    TNvCurrencyProperty CorrectionPercentage{this, "CorrectionPercentage"};
    TNvBooleanProperty Reconciled{this, "Reconciled"};
    // A plain integer here, while the expenditure lines use a reconciliation reference for the
    // property of the same name.
    TNvIntegerProperty ReconcileID{this, "ReconcileID"};
    TNvCurrencyProperty Quantity{this, "Quantity"};
    void DefineFields() override;
    void DefineXML() override;
};

class TNvObjSimpleFixAsset : public TNvObjFixAsset {
    NV_OBJECT_CLASS(TNvObjSimpleFixAsset)
public:
    using TNvObjFixAsset::TNvObjFixAsset;
    void DefineFields() override;
};

// Derives from TNvCustomObjectTable and not from TNvObjectMasterData. Its property names double as
// column names, so treat them as part of the table's layout.
class TNvFARevaluation : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TNvFARevaluation)
public:
    using TNvCustomObjectTable::TNvCustomObjectTable;
    TNvLUFixAssetProperty AssetID{this, "AssetID"};
    TNvDateProperty RevDate{this, "RevDate"};
    TNvCurrencyProperty Amount{this, "Amount"};
    TNvLUGLAccntProperty GainOrLossAcnt{this, "GainOrLossAcnt"};
    // The spelling counts: the column is derived from it as DEPTMETHOD.
    TNvIntegerProperty DeptMethod{this, "DeptMethod"};
    TNvIntegerProperty EstLife{this, "EstLife"};
    TNvIntegerProperty Residu{this, "Residu"};
    TNvIntegerProperty JVID{this, "JVID"};
    TNvIntegerProperty DeprJVID{this, "DeprJVID"};
    TNvIntegerProperty GLHistID{this, "GLHistID"};
    TNvCurrencyProperty GainOrLossAmount{this, "GainOrLossAmount"};
    TNvDateProperty LastJournalDate{this, "LastJournalDate"};
    TNvCurrencyProperty DepreciationRate{this, "DepreciationRate"};
    TNvCurrencyProperty LastBookValue{this, "LastBookValue"};
    void DefineFields() override;
};

// One expenditure line of an asset. The owning asset is in the key, and the inherited Seq numbers
// the line within it.
class TNvObjFAsetDet : public TNvCustomObjectDetail {
    NV_OBJECT_CLASS(TNvObjFAsetDet)
public:
    using TNvCustomObjectDetail::TNvCustomObjectDetail;
    TNvLUGLAccntProperty GLAccount{this, "GLAccount"};
    TNvCurrencyProperty GLAmount{this, "GLAmount"};
    TNvVarchar40Property Description{this, "Description"};
    TNvDateProperty ExpDate{this, "ExpDate"};
    TNvLUSimpleFixAssetProperty ExcAssetID{this, "ExcAssetID"};
    TNvLUFARevaluationProp RevID{this, "RevID"};
    TNvBooleanProperty Reconciled{this, "Reconciled"};
    TNvLUSimpleReconciliationProp ReconcileID{this, "ReconcileID"};
    void DefineFields() override;
};
