#include "model/NvModelRegistration.h"
#include "model/table/NvObjDefCurrencyExist.h"

void RegisterObjectModelClasses()
{
    TRegisterObject::Instance().RegisterClasses({&TNvObjDef_Currency_Exist::ClassInfo()});
}
