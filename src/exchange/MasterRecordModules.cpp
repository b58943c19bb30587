#include "exchange/MasterRecordModules.h"
#include "exchange/ExchangeText.h"

#include "model/objects/NvObjCustType.h"
#include "setup/CusTypeDM.h"

#include "data/DB.h"
#include "data/IBCustomDataSet.h"

namespace {

TField* FieldOf(TMasterRecordDM& module, const char* name) { return module.DataSet()->FieldByName(QString::fromLatin1(name)); }

} // namespace

// ------------------------------------------------------------------ customer types

TNvCustTypeModule::~TNvCustTypeModule() = default;

const TNvClassInfo& TNvCustTypeModule::ObjectClass() const { return TNvObjCustType::ClassInfo(); }

QString TNvCustTypeModule::KindName() const { return ExchangeText::STR_KIND_CUSTOMER_TYPE.Text(); }

void TNvCustTypeModule::RetrieveRecord()
{
    TNvDataModuleObject::RetrieveRecord();
    FModule = std::make_unique<TdmCusType>(nullptr, Context().Database, Context().Transaction, 0, 0,
                                           Document().KeyProperty().GetValue().toInt(), 0, Context().UserID);
    FModule->SetIgnoreEvent(true);
    FModule->OpenData();
}

void TNvCustTypeModule::InsertRecord()
{
    PrepareInsert();
    RetrieveRecord();
    auto& doc = static_cast<TNvObjCustType&>(Document());
    TIBDataSet* ds = FModule->DataSet();
    if (ds->State() != TDataSetState::dsInsert)
        ds->Insert();
    AssignField(FieldOf(*FModule, "TYPENAME"), doc.TypeName);
    FieldOf(*FModule, "IMPORTEDTRANSACTIONID")->SetValue(doc.TransactionID.GetValue());
    FieldOf(*FModule, "BRANCHCODEID")->SetValue(doc.BranchCodeID.IsNull() ? VarNull() : doc.BranchCodeID.GetValue());
    FModule->SaveData();
    doc.Id.SetInteger(FieldOf(*FModule, "CUSTOMERTYPEID")->AsInteger());
}

void TNvCustTypeModule::UpdateRecord()
{
    RetrieveRecord();
    auto& doc = static_cast<TNvObjCustType&>(Document());
    FModule->DataSet()->Edit();
    AssignField(FieldOf(*FModule, "TYPENAME"), doc.TypeName);
    FModule->SaveData();
}

void TNvCustTypeModule::DeleteRecord()
{
    RetrieveRecord();
    auto& doc = static_cast<TNvObjCustType&>(Document());
    doc.TypeName.SetValue(FieldOf(*FModule, "TYPENAME")->Value());
    FModule->DeleteData();
}

void TNvCustTypeModule::CompleteResult()
{
    TNvDataModuleObject::CompleteResult();
    auto& result = static_cast<TNvObjCustType&>(Result());
    FModule->LoadRecord(Document().KeyProperty().GetValue().toInt());
    AssignProperty(result.Id, FieldOf(*FModule, "CUSTOMERTYPEID"));
    AssignProperty(result.TypeName, FieldOf(*FModule, "TYPENAME"));
}

// ------------------------------------------------------------------ registration table

void RegisterExchangeModules()
{
    RegisterModule<TNvCustTypeModule, TNvObjCustType>("TNvCustTypeModule");
}
