#pragma once
// Key procedures: query objects over a selectable stored procedure without parameters that
// returns the next id of a table in one column. A table object that uses one owns it and
// runs it in AssignKeys.

#include "model/table/NvCustomObject.h"

#define NV_KEY_PROCEDURE(Cls)                     \
    class Cls : public TNvCustomObjSPROC {        \
        NV_OBJECT_CLASS(Cls)                      \
    public:                                       \
        using TNvCustomObjSPROC::TNvCustomObjSPROC; \
        void DefineFields() override;             \
    };

NV_KEY_PROCEDURE(TNvSproc_GETCURRENCYID)
NV_KEY_PROCEDURE(TNvSproc_GETACCOUNTID)
NV_KEY_PROCEDURE(TNvSPROC_GETTAXID)
NV_KEY_PROCEDURE(TNvSproc_GETCUSTYPEID)
NV_KEY_PROCEDURE(TNvSPROC_GETWAREHSID)
NV_KEY_PROCEDURE(TNvSproc_GETSHIPMENTID)
NV_KEY_PROCEDURE(TNvSproc_GETSOID)
NV_KEY_PROCEDURE(TNvSproc_GETPOID)
NV_KEY_PROCEDURE(TNvSproc_GETINVPMTID)
NV_KEY_PROCEDURE(TNvSproc_GETARPMTID)
NV_KEY_PROCEDURE(TNvSPROC_GETMEMORIZEDETAILID)
NV_KEY_PROCEDURE(TNvSPROC_GETRECURRINGID)
NV_KEY_PROCEDURE(TNvSproc_GETJVID)

#undef NV_KEY_PROCEDURE

// The procedure and result column of every key procedure class.
struct TNvKeyProcedureDef {
    const TNvClassInfo* Class;
    const char* Procedure;
    const char* Column;
};
const std::vector<TNvKeyProcedureDef>& NvKeyProcedureDefs();
