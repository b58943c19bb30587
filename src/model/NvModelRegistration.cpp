#include "model/NvModelRegistration.h"
#include "model/objects/NvObjRegistration.h"
#include "model/table/NvObjDefCurrencyExist.h"
#include "model/table/NvRecordSet.h"

void RegisterObjectModelClasses()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjDef_Currency_Exist::ClassInfo(), &TNvRecordSet::ClassInfo()});
}

void RegisterBusinessObjects()
{
    RegisterObjectModelClasses();
    RegisterBusinessObjectFamilies();
}
