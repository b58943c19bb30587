/*
 * Maps project surveys, standard-cost adjustments, price analyses and the material-in-use document
 * onto their database tables, and some of them onto XML. The registrations tie each class to its
 * base and factory; DefineFields then gives an object its table, key and columns, and DefineXML
 * its tags. Each of these overrides calls its base first, so its own settings come on top. A
 * master names the class and owner of its lines at the end of DefineFields.
 */
#include "model/objects/NvObjProjectAnalysis.h"
#include "model/objects/NvObjDefine.h"

// The base class named here must agree with the class declaration in the header, so a change of
// base has to be made in both places. The last block fills in XML names and codes and may be
// empty, as it is for TNvObjMatInUsed.
NV_IMPLEMENT_CLASS(TNvObjProjectSurveyDet, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjProjectSurveyDet>,
                   { info.SetXMLName(QStringLiteral("PROJECTSURVEYDET")); })
NV_IMPLEMENT_CLASS(TNvObjProjectSurvey, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjProjectSurvey>,
                   { info.SetXMLName(QStringLiteral("PROJECTSURVEY")); })
NV_IMPLEMENT_CLASS(TNvObjProjectStandardCostDet, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TNvObjProjectStandardCostDet>,
                   { info.SetXMLName(QStringLiteral("PROJECTSTANDARDCOSTDET")); })
NV_IMPLEMENT_CLASS(TNvObjProjectStandardCost, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjProjectStandardCost>,
                   { info.SetXMLName(QStringLiteral("PROJECTSTANDARDCOST")); })
NV_IMPLEMENT_CLASS(TNvObjWpaCategory, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjWpaCategory>, {
    info.SetXMLName(QStringLiteral("PPACATEGORY")).SetModuleCode(QStringLiteral("AC")).SetDocumentCode(QStringLiteral("PPAC"));
})
NV_IMPLEMENT_CLASS(TNvObjPPAMaterial, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjPPAMaterial>,
                   { info.SetXMLName(QStringLiteral("PPAMATERIAL")).SetDetailXMLName(QStringLiteral("ITEMLINE")); })
NV_IMPLEMENT_CLASS(TNvObjPPACost, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjPPACost>,
                   { info.SetXMLName(QStringLiteral("PPACOST")).SetDetailXMLName(QStringLiteral("COSTLINE")); })
NV_IMPLEMENT_CLASS(TNvObjPPAMulti, &TNvCustomObjectDetail::ClassInfo(), &NvFactory<TNvObjPPAMulti>,
                   { info.SetXMLName(QStringLiteral("PPAMULTI")).SetDetailXMLName(QStringLiteral("MULTILINE")); })
NV_IMPLEMENT_CLASS(TNvObjProjectPriceAnalysis, &TNvObjectFirstMasterDetail::ClassInfo(), &NvFactory<TNvObjProjectPriceAnalysis>, {
    info.SetXMLName(QStringLiteral("PROJECTPRICEANALYSIS"))
        .SetModuleCode(QStringLiteral("AC"))
        .SetDocumentCode(QStringLiteral("PPA"))
        .SetTransactionType(24);
})
NV_IMPLEMENT_CLASS(TNvObjMatInUsed, &TNvObjectMasterData::ClassInfo(), &NvFactory<TNvObjMatInUsed>, {})

namespace {

// A line under its master's id with a line number that is its XML key.
void NvDefineAnalysisLine(TNvCustomObjectDetail& line, const char* table)
{
    // QStringLiteral accepts only a literal, so a name that arrives as a char pointer goes through
    // QLatin1String.
    line.SetTableName(QLatin1String(table));
    line.SetKeyField(QStringLiteral("ID"));
    line.Seq.SetFieldName(QStringLiteral("SEQ"));
    line.SetSecondKeyFieldName(line.Seq.FieldName());
}

// Gives Seq its fixed tag KeyID, then passes on the line's own properties. A property missing from
// props gets no tag here, so a new column that should travel in XML has to be added to the
// caller's list too.
void NvDefineAnalysisLineTags(TNvCustomObjectDetail& line, std::initializer_list<TNvObjectProperty*> props)
{
    NvDefineTags({{&line.Seq, "KeyID", true}});
    NvTagsAsColumns(props);
}

// A master keyed by ID ("Id") without a branch column.
void NvDefineAnalysisMaster(TNvCustomObjectTable& obj, const char* table)
{
    obj.SetTableName(QLatin1String(table));
    obj.SetKeyField(QStringLiteral("ID"));
    obj.Id.SetCaption(QStringLiteral("Id"));
    NvNoBranchColumn(obj);
}

} // namespace

// ------------------------------------------------------------------ survey

void TNvObjProjectSurveyDet::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvDefineAnalysisMaster(*this, "PROJECTSURVEYDET");
    // Both helpers are used here: the first captions the Id and drops the branch column, this one
    // adds SEQ as the second key. The table and key field that both set have the same values.
    NvDefineAnalysisLine(*this, "PROJECTSURVEYDET");
    NvDefineColumns({{&Seq, nullptr, "Seq"}, {&JobId, "JOBID", "Job Id"}, {&Progress, "PROGRESS", "Progress"}});
}

void TNvObjProjectSurveyDet::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineAnalysisLineTags(*this, {&JobId, &Progress});
}

void TNvObjProjectSurvey::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    NvDefineAnalysisMaster(*this, "PROJECTSURVEY");
    NvDefineColumns({{&SurveyNo, "SURVEYNO", "Survey No"},
                     {&SurveyDate, "SURVEYDATE", "Survey Date"},
                     {&Surveyor, "SURVEYOR", "Surveyor", 100},
                     {&Description, "DESCRIPTION", "Description", 150},
                     {&ProjectId, "PROJECTID", "Project Id"}});
    // Besides the key ID, the survey number identifies a survey.
    UniqueKeys().Add(&SurveyNo);
    Details.ObjectList.SetItemClass(&TNvObjProjectSurveyDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

void TNvObjProjectSurvey::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    SetTransactionXML(false);
    NvDefineTags({{&Id, "ID"}});
    NvTagsAsColumns({&SurveyNo, &SurveyDate, &Surveyor, &Description, &ProjectId});
}

// ------------------------------------------------------------------ standard-cost adjustment

void TNvObjProjectStandardCostDet::DefineFields()
{
    TNvCustomObjectTable::DefineFields();
    NvDefineAnalysisMaster(*this, "PROJECTSTANDARDCOSTDET");
    NvDefineColumns({{&CostId, "COSTID", "Cost Id"}, {&StandardCost, "STANDARDCOST", "Standard Cost", 120}});
    // Price1 to Price5 are missing from the list above; the price levels are left to this helper.
    NvDefinePriceLevels(*this);
    // The lines of one adjustment share its id: each is its cost's row.
    AddRowKeyFieldName(CostId.FieldName());
}

void TNvObjProjectStandardCost::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    NvDefineAnalysisMaster(*this, "PROJECTSTANDARDCOST");
    NvDefineColumns({{&StandardNo, "STANDARDNO", "Adjustment No.", 120},
                     {&StandardDate, "STANDARDDATE", "Adjustment Date", 120},
                     {&EffectiveDate, "EFFECTIVEDATE", "Effective Date", 120},
                     {&Description, "DESCRIPTION", "Description", 160}});
    // These lines are plain table rows, not TNvCustomObjectDetail objects, and define no SEQ key;
    // the cost in their row key does that work.
    Details.ObjectList.SetItemClass(&TNvObjProjectStandardCostDet::ClassInfo());
    Details.ObjectList.SetOwner(this);
}

// ------------------------------------------------------------------ price analysis

void TNvObjWpaCategory::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    SetTableName(QStringLiteral("PPACATEGORY"));
    SetKeyField(QStringLiteral("ID"));
    NvNoBranchColumn(*this);
    NvDefineColumns({{&Name, "NAME", "Name", 325}});
    NvSetListSource(Name, QStringLiteral("NAME"), QStringLiteral("NAME"), QStringLiteral("PPACATEGORY"));
    UniqueKeys().Add(&Name);
}

void TNvObjWpaCategory::DefineXML()
{
    TNvObjectMasterData::DefineXML();
    // The name carries the key flag, so it identifies the category in XML, while ID travels as
    // ordinary data.
    NvDefineTags({{&Id, "ID"}, {&Name, "NAME", true}});
}

void TNvObjPPAMaterial::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvDefineAnalysisLine(*this, "PPAMATERIAL");
    // The unit's column is plain UNIT, as in the cost and nested-analysis lines, although the
    // three classes name the property differently.
    NvDefineColumns({{&ItemNo, "ITEMNO"}, {&Quantity, "QUANTITY"}, {&ItemUnit, "UNIT"}, {&UnitRatio, "UNITRATIO"}, {&Memo, "MEMO"}});
}

void TNvObjPPAMaterial::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineAnalysisLineTags(*this, {&ItemNo, &Quantity, &ItemUnit, &UnitRatio, &Memo});
}

void TNvObjPPACost::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvDefineAnalysisLine(*this, "PPACOST");
    NvDefineColumns({{&CostId, "COSTID"}, {&Quantity, "QUANTITY"}, {&CostUnit, "UNIT"}, {&Memo, "MEMO"}});
}

void TNvObjPPACost::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineAnalysisLineTags(*this, {&CostId, &Quantity, &CostUnit, &Memo});
}

void TNvObjPPAMulti::DefineFields()
{
    TNvCustomObjectDetail::DefineFields();
    NvDefineAnalysisLine(*this, "PPAMULTI");
    // PPAID points to another price analysis, used here in the given quantity; ID, by contrast, is
    // the analysis this line belongs to.
    NvDefineColumns({{&PPAId, "PPAID"}, {&Quantity, "QUANTITY"}, {&Memo, "MEMO"}, {&MultiUnit, "UNIT"}});
}

void TNvObjPPAMulti::DefineXML()
{
    TNvCustomObjectDetail::DefineXML();
    NvDefineAnalysisLineTags(*this, {&PPAId, &Quantity, &Memo, &MultiUnit});
}

void TNvObjProjectPriceAnalysis::DefineFields()
{
    TNvObjectFirstMasterDetail::DefineFields();
    NvDefineAnalysisMaster(*this, "PROJECTPRICEANALYSIS");
    NvDefineColumns({{&AnalysisNo, "ANALYSISNO", "Analysis No"},
                     {&PPACategoryId, "PPACATEGORYID", "Category"},
                     {&Description, "DESCRIPTION", "Description"},
                     {&Suspended, "SUSPENDED", "Suspended"},
                     {&Estimator, "ESTIMATOR", "Estimator"},
                     {&Notes, "NOTES", "Notes"}});
    NvSetNoYes(Suspended);
    UniqueKeys().Add(&AnalysisNo);
    // An analysis has three separate line lists: materials in the inherited Details, costs in
    // DetailsCost and other analyses in DetailsMulti. Each needs its own item class and owner.
    // Each line class also has its own table, so a sequence number in one list does not clash with
    // the same number in another.
    Details.ObjectList.SetItemClass(&TNvObjPPAMaterial::ClassInfo());
    Details.ObjectList.SetOwner(this);
    DetailsCost.ObjectList.SetItemClass(&TNvObjPPACost::ClassInfo());
    DetailsCost.ObjectList.SetOwner(this);
    DetailsMulti.ObjectList.SetItemClass(&TNvObjPPAMulti::ClassInfo());
    DetailsMulti.ObjectList.SetOwner(this);
}

void TNvObjProjectPriceAnalysis::DefineXML()
{
    TNvObjectFirstMasterDetail::DefineXML();
    SetTransactionXML(false);
    // AnalysisNo is the XML key, matching the unique key set in DefineFields.
    NvDefineTags({{&Id, "ID"}, {&AnalysisNo, "ANALYSISNO", true}});
    NvTagsAsColumns({&Description, &Suspended, &Estimator});
}

// ------------------------------------------------------------------ material in use

void TNvObjMatInUsed::DefineFields()
{
    TNvObjectMasterData::DefineFields();
    // A single-level document: no line list is set up for it, and it gets no tags or XML name of
    // its own.
    NvDefineAnalysisMaster(*this, "MATINUSED");
    SetPageClassName(QStringLiteral("TShowPage_MatInUsed"));
    NvDefineColumns({{&UsedNo, "USEDNO", "Used No"},
                     {&UsedDate, "USEDDATE", "Used Date"},
                     {&Description, "DESCRIPTION", "Description"},
                     {&ProjectId, "PROJECTID", "Project Id"},
                     {&WarehouseId, "WAREHOUSEID", "Warehouse Id"},
                     {&PdpAccount, "PDPACCOUNT", "Pdp Account"},
                     {&GLHistId, "GLHISTID", "Hist. Id"}});
}
