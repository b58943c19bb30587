/*
 * Binds the members of ten data objects to database columns and gives them the captions, widths,
 * coded texts and print scripts the reports use. Each DefineFields follows the same path: the
 * parent's definition, the table and key names, the columns through OtherRptColumns, and last the
 * coded values and scripts, which refine properties already bound. Eight objects build on
 * TNvCustomObjSPROC and two, the disposals and the changes of fixed assets, on
 * TNvObjectMasterData. The class descriptors made by the macros are handed to the object registry
 * by RegisterOtherReportObjects, while OtherReportQueryObjectNames gives the same ten classes as
 * text, so a new object has to be entered in all three places.
 */
#include "reports/other/OtherReportObjects.h"

#include "core/ProjectResourceString.h"
#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportConst.h"
#include "reports/other/OtherReportText.h"
#include "rtl/Format.h"

namespace PRS = ProjectResourceString;
namespace RC = ReportConst;
namespace OT = OtherReportText;

// The parent named in each entry is the one whose DefineFields the class calls first; the two have
// to be changed together.
NV_IMPLEMENT_CLASS(TNvObjAdditionalCurrency, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjAdditionalCurrency>, {})
NV_IMPLEMENT_CLASS(TNvObjUserList, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjUserList>, {})
NV_IMPLEMENT_CLASS(TNvObjFA_RptList, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjFA_RptList>, {})
NV_IMPLEMENT_CLASS(TNvObjFA_Report, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjFA_Report>, {})
NV_IMPLEMENT_CLASS(TNvObjFA_GetLastData, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjFA_GetLastData>, {})
NV_IMPLEMENT_CLASS(TNvObjFA_RptJrn, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjFA_RptJrn>, {})
NV_IMPLEMENT_CLASS(TNvObjFA_RptOther, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjFA_RptOther>, {})
NV_IMPLEMENT_CLASS(TNvObjView_DeprDetailFA, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_DeprDetailFA>, {})
NV_IMPLEMENT_CLASS(TNvObjFADISPOSED, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjFADISPOSED>, {})
NV_IMPLEMENT_CLASS(TNvObjFAChanges, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjFAChanges>, {})

namespace {

// Column name, caption (empty: no report column) and width of the listed properties.
struct OtherRptColumn {
    // Points at a member of the object being defined; it is neither owned nor checked for null,
    // and the entry lives only for the call of OtherRptColumns.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    // Used by entries that end after the caption: in TNvObjAdditionalCurrency the last rate gets
    // 80, while the status asks for 90.
    int Width = 80;
};

// Overwrites field name, caption and width of each listed property, so it has to run after the
// parent's DefineFields or the parent could undo it. Properties not listed keep what the parent
// gave them.
void OtherRptColumns(std::initializer_list<OtherRptColumn> columns)
{
    for (const OtherRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        c.Prop->SetDisplayWidth(c.Width);
    }
}

// Puts the second text in brackets after the first: A and B give A (B). It lets one caption serve
// several columns, such as debit in base and in prime currency.
QString OtherRptPair(const QString& first, const QString& second)
{
    return Format(QStringLiteral("%s (%s)"), {first, second});
}

// Joins three texts with single blanks in the order given. The order of the words is thus fixed by
// the caller and stays the same in every language.
QString OtherRptThree(const QString& a, const QString& b, const QString& c)
{
    return Format(QStringLiteral("%s %s %s"), {a, b, c});
}

} // namespace

// Yields 17 codes, 1 to 9 and 11 to 18. Because 10 is skipped, a code above it stands two places
// before its own number when counted from zero: 11 is at index 9 and 18 at index 16.
QStringList FixedAssetChangeCodes()
{
    QStringList codes;
    for (int code = 1; code <= 18; ++code)
        if (code != 10)
            codes << QString::number(code);
    return codes;
}

// Matched with FixedAssetChangeCodes by position alone, so both lists must keep the same length
// and order. The ninth text belongs to code 9, the tenth, revaluation, to code 11 and the last,
// disposed, to code 18. A text inserted for code 10 without adding the code would shift all the
// later ones.
QStringList FixedAssetChangeNames()
{
    return {PRS::STR_ESTIMATEDLIFE.Text(), PRS::O_DepMethod.Text(),     PRS::STR_ASSCOST.Text(),
            PRS::STR_SALVAGE.Text(),       PRS::STR_ASSET_ACCNT.Text(), RC::STR_DEPREXPACC.Text(),
            RC::STR_ACMDEPRACC.Text(),     OT::DEPT.Text(),             PRS::STR_DATATYPEIMPORTED.Text(),
            PRS::STR_REVALUATION.Text(),   RC::STR_ASSETCODE.Text(),    PRS::STR_ASSET_TYPE.Text(),
            RC::Str_AssetName.Text(),      RC::STR_NOTES.Text(),        PRS::STR_FISCALFA.Text(),
            PRS::STR_QUANTITY.Text(),      RC::STR_DISPOSED.Text()};
}

void TNvObjAdditionalCurrency::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("ADDITIONALCURRENCY"));
    SetKeyField(QStringLiteral("CURRENCYID"));
    OtherRptColumns({{&Status, "STATUS", RC::CURR_TITLE_STATUS.Text(), 90},
                     {&LastRate, "LASTRATE", RC::CURR_TITLE_LAST_RATE.Text()},
                     {&ChangeDate, "CHANGEDATE", RC::CURR_TITLE_CHG_DATE.Text()}});
    // Values and texts pair up by position: a stored 0 prints as the base currency, a stored 1 as
    // a foreign one.
    NvSetCoded(Status, {QStringLiteral("0"), QStringLiteral("1")}, {RC::STR_BASECURR.Text(), RC::STR_FOREIGNCURR.Text()});
}

void TNvObjUserList::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("USERLIST"));
    SetKeyField(QStringLiteral("USERID"));
    OtherRptColumns({{&UserName, "USERNAME", OT::USER_NAME.Text(), 120},
                     {&FullName, "FULLNAME", OT::FULL_NAME.Text(), 120},
                     {&UserLevel, "USERLEVEL", OT::USER_LEVEL.Text(), 100}});
    // Level 0 is the administrator, the same value that the user list report demands of whoever
    // opens it. The texts must stay in the order of the values.
    NvSetCoded(UserLevel, {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")},
               {OT::LEVEL_ADMIN.Text(), OT::LEVEL_SUPERVISOR.Text(), OT::LEVEL_USER.Text()});
}

void TNvObjFA_RptList::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("FA_RPTLIST"));
    SetKeyField(QStringLiteral("FA_ID"));
    // The page class is given as text, so the compiler does not notice when that class is renamed;
    // this holds for the other objects that name a page as well.
    SetPageClassName(QStringLiteral("TShowPage_FixedAsset"));
    // The property is unbound and left without a caption, which keeps it from becoming a report
    // column. The key still works by the column name handed to SetKeyField, which does not go
    // through this member.
    FA_ID.SetFieldName(QString());
    FA_ID.SetCaption(QString());
    // Each amount column holds a figure of hundreds of billions whole, in the bold of the totals.
    OtherRptColumns({{&FA_AcmDepr, "FA_ACMDEPR", RC::STR_ACCUMDEPR.Text(), 120},
                     {&FA_BookValue, "FA_BOOKVALUE", RC::STR_BOOKVALUE.Text(), 100},
                     {&FA_Cost, "FA_COST", PRS::STR_ASSCOST.Text(), FixedAssetAmountWidth},
                     {&FA_ThisYearAdj, "FA_THISYEARADJ", RC::STR_THISYEARADJ.Text(), FixedAssetAmountWidth},
                     {&FA_DepThisYear, "FA_DEPTHISYEAR", RC::STR_DEPRTHISYEAR.Text(), 120},
                     {&FA_AssetCost, "FA_ASSETCOST", PRS::STR_ASSCOST.Text(), FixedAssetAmountWidth},
                     {&FA_QtyDisposed, "FA_QTYDISPOSED", OtherRptPair(RC::STR_DISPOSED.Text(), PRS::S_QTY.Text())},
                     {&FA_ValueDisposed, "FA_VALUEDISPOSED", OtherRptPair(RC::STR_DISPOSED.Text(), RC::STR_VALUE.Text()), FixedAssetAmountWidth}});
}

void TNvObjFA_Report::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("FA_REPORT"));
    SetKeyField(QStringLiteral("INVOICEID"));
    // A pattern and not a finished caption: Format puts the name of the amount into it for each of
    // the four opening columns. A translation must therefore keep its placeholder.
    const QString opening = OT::OPENING_OF.Text();
    // The amounts come in three sets, each with cost, accumulated depreciation, depreciation
    // expense and gain or loss: the movement of the row, the opening balance (FA_OB) and the end
    // balance (FA_CB). All of them are read as columns; nothing is added up here.
    OtherRptColumns({{&FA_No, "FA_NO", PRS::STR_SOURCENO.Text()},
                     {&FA_TransDate, "FA_TRANSDATE", RC::StrDate.Text()},
                     {&FA_Source, "FA_SOURCE", RC::StrSource.Text()},
                     {&FA_TransType, "FA_TRANSTYPE", RC::Str_TransactionType.Text()},
                     {&FA_Desc, "FA_DESC", PRS::STR_DESCRIPTION.Text(), 230}, // (a change told in Indonesian)
                     {&FA_AssetCost, "FA_ASSETCOST", PRS::STR_ASSCOST.Text(), 100},
                     {&FA_AcmDepr, "FA_ACMDEPR", RC::STR_ACCUMDEPR.Text(), 100},
                     {&FA_DeprExp, "FA_DEPREXP", RC::STR_DEPREXP.Text(), 100},
                     {&FA_GainLoss, "FA_GAINLOSS", RC::STR_FAGAINLOSS.Text(), 100},
                     {&FA_OBCost, "FA_OBCOST", Format(opening, {PRS::STR_ASSCOST.Text()}), 100},
                     {&FA_OBAcm, "FA_OBACM", Format(opening, {RC::STR_ACCUMDEPR.Text()}), 100},
                     {&FA_OBDepr, "FA_OBDEPR", Format(opening, {RC::STR_DEPREXP.Text()}), 100},
                     {&FA_OBGl, "FA_OBGL", Format(opening, {RC::STR_FAGAINLOSS.Text()}), 100},
                     {&ICode, "ICODE", RC::Str_Code.Text()},
                     {&OldVal, "OLDVAL", PRS::O_ReservedField1.Text()},
                     {&COldVal, "COLDVAL", PRS::O_ReservedField2.Text()},
                     {&FA_HistID, "FA_HISTID", OT::HISTORY_ID.Text()},
                     {&FA_Seq, "FA_SEQ", PRS::MSG_SEQ.Text()},
                     {&FA_CBCost, "FA_CBCOST", OT::TOTAL_ASSET_COST.Text(), 100},
                     {&FA_CBAcm, "FA_CBACM", OT::TOTAL_ACCUM_DEPR.Text(), 100},
                     {&FA_CBDepr, "FA_CBDEPR", OT::TOTAL_DEPR_EXPENSE.Text(), 100},
                     {&FA_CBGl, "FA_CBGL", OT::TOTAL_GAIN_LOSS.Text(), 100}});
    // The codes, the values before a change, the row keys and the end balances are for the
    // report's own scripts and totals.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&ICode, &OldVal, &COldVal, &FA_HistID, &FA_Seq, &FA_CBCost,
                                                                           &FA_CBAcm, &FA_CBDepr, &FA_CBGl})
        p->SetVisible(false);
    // The text shown is worked out at print time from the change code, the old values and the
    // amounts of the row. The script reads hidden columns such as ICODE and OLDVAL, so these must
    // stay bound although they are not visible. Table and column names are repeated here as plain
    // text and have to follow any renaming above. The adjoining literals form one single script
    // line.
    FA_Desc.DisplayScript() = {
        QStringLiteral("TfrxMemoView(Sender).Memo.Text := GETFAHISTDESCRIPTION( FA_REPORT.FA_DESC , FA_REPORT.ICODE , "
                       "FA_REPORT.OLDVAL , FA_REPORT.COLDVAL , FA_REPORT.FA_ASSETCOST , FA_REPORT.FA_DEPREXP , "
                       "FA_REPORT.FA_ACMDEPR );")};
}

void TNvObjFA_GetLastData::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    // The name is repeated in the script for the asset's life at the end of this method; the two
    // must agree.
    SetTableName(QStringLiteral("FA_GETLASTDATA"));
    SetKeyField(QStringLiteral("FA_ASSETID"));
    OtherRptColumns({{&FA_EstLife, "FA_ESTLIFE", PRS::STR_ESTIMATEDLIFE.Text()},
                     {&FA_Salvage, "FA_SALVAGE", PRS::STR_SALVAGE.Text()},
                     {&FA_DepMethod, "FA_DEPMETHOD", PRS::STR_DEPRE_METHOD.Text()},
                     {&FA_AssetAcc, "FA_ASSETACC", RC::STR_ASSETSACC.Text()},
                     {&FA_AcmDeprAcc, "FA_ACMDEPRACC", RC::STR_ACMDEPRACC.Text()},
                     {&FA_DeprExpAcc, "FA_DEPREXPACC", RC::STR_DEPREXPACC.Text()},
                     {&FA_DeptId, "FA_DEPTID", OT::DEPT.Text()}});
    // The stored values are not consecutive, 11 being followed by 13, so each is listed with its
    // text instead of being used as an index.
    NvSetCoded(FA_DepMethod, {QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("13")},
               {PRS::STR_DEPMETHOD_NONDEPRECIABLE.Text(), PRS::STR_DEPMETHOD_STRAIGHTLINE.Text(), PRS::STR_DEPMETHOD_D_DECLINING.Text()});
    // The life is kept in months and printed as years and months.
    FA_EstLife.DisplayScript() = NvLifeInYearsAndMonthsScript(QStringLiteral("FA_GETLASTDATA"), QStringLiteral("FA_ESTLIFE"));
}

void TNvObjFA_RptJrn::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("FA_RPTJRN"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_JournalVoucher"));
    // Each journal line carries its debit and credit twice, in base currency and, in the columns
    // with P, in prime currency. The captions share the words for debit and credit and differ in
    // the part in brackets.
    OtherRptColumns({{&FA_SourceType, "FA_SOURCETYPE", RC::STR_EVENTDESC.Text(), 300},
                     {&FA_No, "FA_NO", PRS::STR_SOURCENO.Text()},
                     {&FA_Debit, "FA_DEBIT", OtherRptPair(RC::STR_DEB.Text(), RC::STR_BASE.Text()), 120},
                     {&FA_Credit, "FA_CREDIT", OtherRptPair(RC::STR_KRD.Text(), RC::STR_BASE.Text()), 120},
                     {&FA_PDebit, "FA_PDEBIT", OtherRptPair(RC::STR_DEB.Text(), RC::STR_PRIME.Text()), 120},
                     {&FA_PCredit, "FA_PCREDIT", OtherRptPair(RC::STR_KRD.Text(), RC::STR_PRIME.Text()), 120}});
    // The stored codes are six characters long including the blank, which has to be kept for a
    // match: FA ACQ prints as the acquisition, FA RVL as the revaluation.
    NvSetCoded(FA_SourceType, {QStringLiteral("PE DPR"), QStringLiteral("FA ACQ"), QStringLiteral("FA DIS"), QStringLiteral("FA RVL")},
               {PRS::STR_TYPEPERIODEND.Text(), RC::STR_JRNFAACQ.Text(), RC::STR_FADISPOSALS.Text(), RC::STR_JRNFARVL.Text()});
}

void TNvObjFA_RptOther::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("FA_RPTOTHER"));
    SetKeyField(QStringLiteral("FA_ASSETID"));
    SetPageClassName(QStringLiteral("TShowPage_FixedAsset"));
    // Neither entry gives a width, so both columns take the default of 80.
    OtherRptColumns({{&DeprThn, "DEPRTHN", RC::STR_DEPRTHN.Text()}, {&DeprBln, "DEPRBLN", RC::STR_DEPRBLN.Text()}});
}

void TNvObjView_DeprDetailFA::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_DEPRDETAILFA"));
    SetKeyField(QStringLiteral("FA_ID"));
    SetPageClassName(QStringLiteral("TShowPage_FixedAsset"));
    // All three amounts, BEDA included, arrive ready from the database; a change in how one
    // follows from the others does not belong here.
    OtherRptColumns({{&Sthn, "STHN", RC::STR_TAHUN.Text()},
                     {&AmountAcc, "AMOUNTACC", RC::STR_AKUNTANSI.Text(), 150},
                     {&AmountFis, "AMOUNTFIS", RC::STR_DEPREC.Text(), 120},
                     {&Beda, "BEDA", RC::STR_KOREKSI.Text(), 120}});
}

void TNvObjFADISPOSED::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("FADISPOSED"));
    // Unlike the objects built on TNvCustomObjSPROC, the key is given together with the member
    // that holds it.
    SetKeyField(QStringLiteral("DISPOSEDID"), DISPOSEDID);
    NvNoBranchColumn(*this);
    // Columns with an empty caption, such as GLHISTID and the two totals, are bound all the same:
    // their values can be read though they offer no report column.
    OtherRptColumns({{&DISPOSEDID, "DISPOSEDID", OT::DISPOSED_ID.Text()},
                     {&ASSETID, "ASSETID", RC::STR_ULFIXASSET.Text()},
                     {&DISPOSEDDATE, "DISPOSEDDATE", RC::StrDate.Text()},
                     {&GLHISTID, "GLHISTID", QString()},
                     {&GAINLOSSACCOUNT, "GAINLOSSACCOUNT", OT::GAIN_LOSS_ACCOUNT.Text(), 120},
                     {&SELLINGPRICE, "SELLINGPRICE", RC::strPrice.Text(), 100},
                     {&SELLINGACCOUNT, "SELLINGACCOUNT", OT::SELLING_ACCOUNT.Text(), 120},
                     {&QUANTITYTOTAL, "QUANTITYTOTAL", QString()},
                     {&QUANTITY, "QUANTITY", PRS::STR_QUANTITY.Text(), 120},
                     {&ASSETTOTAL, "ASSETTOTAL", QString()},
                     {&ASSET, "ASSET", QString(), 100}});
}

// Makes a new disposal object on each call and passes its ownership to the caller.
std::unique_ptr<TNvObject> TNvLUFADisposedProperty::CreateLookupObject()
{
    return std::make_unique<TNvObjFADISPOSED>();
}

void TNvObjFAChanges::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("FACHANGES"));
    // The key is the asset and not FACHANGEID, in line with the asset page named next. Several
    // changes of one asset therefore share a key value, and a single change is told apart only by
    // FACHANGEID.
    SetKeyField(QStringLiteral("ASSETID"), AssetId);
    SetPageClassName(QStringLiteral("TShowPage_FixedAsset"));
    NvNoBranchColumn(*this);
    // The two words are fetched once and reused: the second is the caption of the change code and
    // also ends the composed captions for the old value and the old account.
    const QString before = PRS::StrBefore.Text();
    const QString change = RC::STR_TBCHANGE.Text();
    OtherRptColumns({{&FaChangeID, "FACHANGEID", QString()},
                     {&AssetId, "ASSETID", RC::STR_ULFIXASSET.Text()},
                     {&ChangeCode, "CHANGECODE", change, 120},
                     {&OldValue, "OLDVALUE", OtherRptThree(RC::STR_VALUE.Text(), before, change), 150},
                     {&ChangeDate, "CHANGEDATE", RC::CURR_TITLE_CHG_DATE.Text()},
                     {&RevId, "REVID", QString()},
                     {&GLAccount, "GLACCOUNT", OtherRptThree(RC::STR_DEPTACC.Text(), before, change), 180},
                     {&JVID, "JVID", QString()},
                     {&GLHistID, "GLHISTID", QString()},
                     {&DisposedID, "DISPOSEDID", RC::STR_DISPOSED.Text()},
                     {&DeprJVID, "DEPRJVID", QString()}});
    // Both lists come from the functions above, so a stored 11 prints as revaluation and a stored
    // 12 as the asset code.
    NvSetCoded(ChangeCode, FixedAssetChangeCodes(), FixedAssetChangeNames());
    // The order of the two lines matters. FastReport evaluates text between square brackets as an
    // expression by default, so the delimiters are changed before the old value is put in;
    // otherwise a value containing brackets would be evaluated instead of printed. The change code
    // goes along because it tells what kind of value the old one is.
    OldValue.DisplayScript() = {QStringLiteral("TfrxMemoView(sender).ExpressionDelimiters := '<<,>>';"),
                                QStringLiteral("TfrxMemoView(sender).Memo.Text := GETFAOLDVALUE( SELFTABLE.OLDVALUE , "
                                               "SELFTABLE.CHANGECODE ) ;")};
}

// Plain text that the compiler does not compare with the classes: a misspelt or forgotten name
// goes unnoticed when building. The order is the same as in RegisterOtherReportObjects, which
// makes the two easy to compare.
QStringList OtherReportQueryObjectNames()
{
    return {QStringLiteral("TNvObjAdditionalCurrency"), QStringLiteral("TNvObjUserList"), QStringLiteral("TNvObjFADISPOSED"),     QStringLiteral("TNvObjFAChanges"),
            QStringLiteral("TNvObjView_DeprDetailFA"),  QStringLiteral("TNvObjFA_RptOther"),    QStringLiteral("TNvObjFA_RptJrn"),
            QStringLiteral("TNvObjFA_Report"),          QStringLiteral("TNvObjFA_GetLastData"), QStringLiteral("TNvObjFA_RptList")};
}

void RegisterOtherReportObjects()
{
    // Hands over the class descriptors, not instances; no object is created and no DefineFields is
    // called by this code itself.
    TRegisterObject::Instance().RegisterClasses(
        {&TNvObjAdditionalCurrency::ClassInfo(), &TNvObjUserList::ClassInfo(), &TNvObjFADISPOSED::ClassInfo(), &TNvObjFAChanges::ClassInfo(),
         &TNvObjView_DeprDetailFA::ClassInfo(), &TNvObjFA_RptOther::ClassInfo(), &TNvObjFA_RptJrn::ClassInfo(),
         &TNvObjFA_Report::ClassInfo(), &TNvObjFA_GetLastData::ClassInfo(), &TNvObjFA_RptList::ClassInfo()});
}
