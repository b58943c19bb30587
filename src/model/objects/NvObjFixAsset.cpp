/*
 * Binds the fixed-asset classes to their tables, keys, columns, captions and XML tags. Each
 * DefineFields starts with its parent's, then names the table and key, then the columns, and only
 * then makes the settings that read or replace what the columns have set, such as computed
 * captions, value lists and unique keys. Keep that order, since several later steps ask a property
 * for its field name. Both classes with a depreciation method share one helper for the list of
 * methods.
 */
#include "model/objects/NvObjFixAsset.h"
#include "model/objects/NvObjDefine.h"
#include "core/ProjectResourceString.h"
#include "rtl/Format.h"

// The block in the last argument runs on the class information and sets the XML name. The simple
// asset, the revaluation and the expenditure line pass an empty block and so set no name of their
// own here.
NV_IMPLEMENT_CLASS(TNvObjFAFiscal, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjFAFiscal>,
                   { info.SetXMLName(QStringLiteral("FAFISCAL")); })
NV_IMPLEMENT_CLASS(TNvObjFAsetTyp, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjFAsetTyp>,
                   { info.SetXMLName(QStringLiteral("FASETTYP")); })
NV_IMPLEMENT_CLASS(TNvObjFixAsset, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjFixAsset>,
                   { info.SetXMLName(QStringLiteral("FIXASSET")); })
NV_IMPLEMENT_CLASS(TNvObjSimpleFixAsset, &TNvObjFixAsset::ClassInfo(), &NvFactory<TNvObjSimpleFixAsset>, {})
NV_IMPLEMENT_CLASS(TNvFARevaluation, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvFARevaluation>, {})
NV_IMPLEMENT_CLASS(TNvObjFAsetDet, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjFAsetDet>, {})

namespace {

// The depreciation methods; the sum-of-year-digits method is offered for assets only.
void NvSetDepreciationMethods(TNvObjectProperty& prop, bool withSumOfYearDigits)
{
    // Codes and captions are filled side by side and paired by position, so each code appended
    // needs its caption in the same step.
    QStringList codes{QStringLiteral("10"), QStringLiteral("11")};
    using namespace ProjectResourceString;
    // The captions are taken as text when the fields are defined; a string changed afterwards does
    // not reach lists already built.
    QStringList captions{STR_DEPMETHOD_NONDEPRECIABLE.Text(), STR_DEPMETHOD_STRAIGHTLINE.Text()};
    if (withSumOfYearDigits) {
        codes << QStringLiteral("12");
        captions << STR_DEPMETHOD_SUM_YEAR_DIGIT.Text();
    }
    // Appended after the optional entry and with a fixed code, so its meaning does not shift:
    // assets offer 10, 11, 12 and 13, fiscal types 10, 11 and 13.
    codes << QStringLiteral("13");
    captions << STR_DEPMETHOD_D_DECLINING.Text();
    NvSetCoded(prop, codes, captions);
}

} // namespace

void TNvObjFAFiscal::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("FAFISCAL"));
    // The assets store the key of this table in a column of the same name, ASSETFISTYPE in
    // FIXASSET.
    SetKeyField(QStringLiteral("ASSETFISTYPE"));
    NvNoBranchColumn(*this);
    SetTransactionXML(false);
    NvDefineColumns({{&FAFisDesc, "FAFISDESC", "Fiscal Fixed Asset Type ", 160},
                     {&FisRate, "FISRATE", "Fiscal Rate", 100},
                     {&FisEstLife, "FISESTLIFE", "Estimated Life", 100},
                     {&DeprMethod, "DEPRMETHOD", "Depreciation Method", 160}});
    // The life is printed in years: the memo's text is its expression, the unit follows it.
    FisEstLife.DisplayScript() = NvLifeInYearsScript();
    // Leaves out code 12, so a fiscal type cannot be given the sum-of-year-digits method from this
    // list.
    NvSetDepreciationMethods(DeprMethod, false);
    // The description, not the numeric key, is what identifies a fiscal type here, and it is also
    // the property marked true in DefineXML.
    UniqueKeys().Add(&FAFisDesc);
}

void TNvObjFAFiscal::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    NvDefineTags({{&Id, "ASSETFISTYPE"}, {&FAFisDesc, "FAFISDESC", true}});
    // These tags follow the column names, so the columns have to be named in DefineFields first.
    NvTagsAsColumns({&FisRate, &FisEstLife, &DeprMethod});
}

void TNvObjFAsetTyp::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("FASETTYP"));
    SetKeyField(QStringLiteral("ASSETTYPE"));
    NvNoBranchColumn(*this);
    SetTransactionXML(false);
    NvDefineColumns({{&FATypeDesc, "FATYPEDESC", "Asset Type", 120}, {&AFisTypeID, "AFISTYPEID", "Fiscal Fixed Asset Type"}});
    FATypeDesc.SetHasValueList(true);
    // Needs the column and table names set above. With FATYPEDESC and FASETTYP the source becomes
    // ";FATYPEDESC;FATYPEDESC;FASETTYP;;", which makes the list offer the descriptions already in
    // the table.
    FATypeDesc.SetValueListSource(Format(QStringLiteral(";%s;%s;%s;;"), {FATypeDesc.FieldName(), FATypeDesc.FieldName(), GetTableName()}));
    UniqueKeys().Add(&FATypeDesc);
}

void TNvObjFAsetTyp::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    NvDefineTags({{&Id, "ASSETTYPE"}, {&FATypeDesc, "FATYPEDESC", true}, {&AFisTypeID, "AFISTYPEID"}});
}

void TNvObjFixAsset::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("FIXASSET"));
    SetKeyField(QStringLiteral("ASSETID"));
    SetPageClassName(QStringLiteral("TShowPage_FixedAsset"));
    NvNoBranchColumn(*this);
    SetTransactionXML(false);
    // The account properties end in ID but their columns do not: AssetAccID is ASSETACC,
    // AcmDeprAccID is ACMDEPRACC and DeprExpAccID is DEPREXPACC. AssetCost is passed without a
    // caption because its caption is put together below.
    NvDefineColumns({{&AssetCode, "ASSETCODE", "Asset Code"},
                     {&AssetName, "ASSETNAME", "Asset Name", 120},
                     {&PurchaseDate, "PURCHASEDATE", "Purchase Date", 90},
                     {&DepMethod, "DEPMETHOD", "Depreciation Method", 125},
                     {&DepreciationRate, "DEPRECIATIONRATE", "% Depr Rate"},
                     {&AssetCost, "ASSETCOST", nullptr, 80},
                     {&Residu, "RESIDU", "Salvage Value"},
                     {&Notes, "NOTES", "Notes"},
                     {&UsageDate, "USAGEDATE", "Usage Date"},
                     {&AssetAccID, "ASSETACC", "Asset Account"},
                     {&AcmDeprAccID, "ACMDEPRACC", "Accum Deprec Acc"},
                     {&DeprExpAccID, "DEPREXPACC", "Deprec Exp Acc"},
                     {&AssetType, "ASSETTYPE", "Asset Type"},
                     {&AssetFisType, "ASSETFISTYPE", "Fiscal Fixed Asset Type"},
                     {&FisAsset, "FISASSET", "Is Fiscal"},
                     {&Disposed, "DISPOSED", "Disposed"},
                     {&LastJournalDate, "LASTJOURNALDATE", "Last Journal Date"},
                     {&AcquisitionHistID, "ACQUISITIONHISTID", ""},
                     {&DisposedHistID, "DISPOSEDHISTID", ""},
                     {&EstimatedLife, "ESTIMATEDLIFE", "Estimated Life", 90},
                     {&Intangible, "INTANGIBLE", "Intangible", 120},
                     {&DeptID, "DEPTID", "Dept."},
                     {&CorrectionPercentage, "CORRECTIONPERCENTAGE", "Fiscal Correction"},
                     {&Reconciled, "RECONCILED", "Reconciled"},
                     {&ReconcileID, "", ""},
                     {&Quantity, "QUANTITY", "Quantity"}});
    // Gives "Asset Cost (Current Value)". It comes after the column list, whose entry for
    // AssetCost has no caption.
    AssetCost.SetCaption(Format(QStringLiteral("%s (%s)"), {QStringLiteral("Asset Cost"), QStringLiteral("Current Value")}));
    // The report filter offers the column's own values.
    AssetCode.SetHasValueList(true);
    AssetName.SetHasValueList(true);
    // Assets get the full list of methods, code 12 included.
    NvSetDepreciationMethods(DepMethod, true);
    NvSetNoYes(FisAsset);
    NvSetNoYes(Disposed);
    NvSetNoYes(Intangible);
    // The life is kept in months and printed as years and months.
    EstimatedLife.DisplayScript() = NvLifeInYearsAndMonthsScript(QStringLiteral("SELFTABLE"), EstimatedLife.FieldName());
    // The asset code identifies an asset among the records; ASSETID stays the internal key.
    UniqueKeys().Add(&AssetCode);
}

void TNvObjFixAsset::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    // Id, AssetCode and ReconcileID have their tags written out; the properties in the next call
    // take theirs from their columns.
    NvDefineTags({{&Id, "ASSETID"}, {&AssetCode, "ASSETCODE", true}, {&ReconcileID, "RECONCILEID"}});
    NvTagsAsColumns({&AssetName,        &PurchaseDate, &DepMethod,       &DepreciationRate,  &AssetCost,
                            &Residu,           &Notes,        &UsageDate,       &AssetAccID,        &AcmDeprAccID,
                            &DeprExpAccID,     &AssetType,    &AssetFisType,    &FisAsset,          &Disposed,
                            &LastJournalDate,  &AcquisitionHistID, &DisposedHistID, &EstimatedLife, &Intangible,
                            &DeptID,           &CorrectionPercentage, &Reconciled});
}

void TNvObjSimpleFixAsset::DefineFields()
{
    TNvObjFixAsset::DefineFields();
    // The simple variant shares table, key and columns with the full asset and differs only in
    // these four captions. The parent must run first, because it is what sets them.
    NvClearCaptions({&AssetAccID, &AcmDeprAccID, &DeprExpAccID, &DeptID});
}

void TNvFARevaluation::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    SetTableName(QStringLiteral("FAREVALUATION"));
    SetKeyField(QStringLiteral("FAREVID"));
    Id.SetCaption(QStringLiteral("FAREVID"));
    NvNoBranchColumn(*this);
    // Most captions are the column names.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{
             &AssetID, &RevDate, &Amount, &GainOrLossAcnt, &DeptMethod, &EstLife, &Residu, &JVID, &DeprJVID, &GLHistID,
             &GainOrLossAmount, &LastJournalDate, &DepreciationRate, &LastBookValue}) {
        // The column name is the property name in capitals, so GainOrLossAcnt becomes
        // GAINORLOSSACNT. Renaming a property of this class therefore changes the column it reads
        // and writes.
        p->SetFieldName(GetPropertyNameOf(p).toUpper());
        // Reads the field name back, so it has to follow the line above.
        p->SetCaption(p->FieldName());
    }
    // After the loop on purpose: inside it the caption would be set to GLHISTID.
    GLHistID.SetCaption(QStringLiteral("GLHist"));
}

void TNvObjFAsetDet::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    SetTableName(QStringLiteral("FASETDET"));
    // The key column holds the asset's id, which all lines of one asset share; the line itself is
    // told apart by the second key, set at the end.
    SetKeyField(QStringLiteral("ASSETID"));
    NvNoBranchColumn(*this);
    // Seq is inherited from the detail class and only gets its column here. ExcAssetID refers to
    // an asset too, but in a column separate from the key ASSETID.
    NvDefineColumns({{&Seq, "SEQ", ""},
                     {&GLAccount, "GLACCOUNT", "Account"},
                     {&GLAmount, "GLAMOUNT", "Amount"},
                     {&Description, "DESCRIPTION", "Description", 120},
                     {&ExpDate, "EXPDATE", "Date"},
                     {&ExcAssetID, "EXCASSETID", "EXCASSETID"},
                     {&RevID, "REVID", "Revaluation"},
                     {&Reconciled, "RECONCILED", "Reconciled"},
                     {&ReconcileID, "RECONCILEID", "Reconcile"}});
    // Asks Seq for its field name, so it must come after the list that names it SEQ. ASSETID and
    // SEQ together then identify one line.
    SetSecondKeyFieldName(Seq.FieldName());
}
