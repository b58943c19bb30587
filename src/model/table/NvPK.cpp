#include "model/table/NvPK.h"

namespace {

// Names the procedure as the source and its result column as the selected key.
void NvDefineKeyProcedure(TNvCustomObjSPROC& proc)
{
    for (const TNvKeyProcedureDef& d : NvKeyProcedureDefs())
        if (d.Class == &proc.ClassType()) {
            proc.SetTableName(QString::fromLatin1(d.Procedure));
            proc.SetKeyField(QString::fromLatin1(d.Column));
            proc.Id.SetSelected(true);
            return;
        }
    NvAssert(false);
}

} // namespace

#define NV_IMPLEMENT_KEY_PROCEDURE(Cls)                                             \
    NV_IMPLEMENT_CLASS(Cls, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<Cls>, {})  \
    void Cls::DefineFields()                                                        \
    {                                                                               \
        TNvCustomObjSPROC::DefineFields();                                          \
        NvDefineKeyProcedure(*this);                                                \
    }

NV_IMPLEMENT_KEY_PROCEDURE(TNvSproc_GETCURRENCYID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSproc_GETACCOUNTID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSPROC_GETTAXID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSproc_GETCUSTYPEID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSPROC_GETWAREHSID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSproc_GETSHIPMENTID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSproc_GETSOID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSproc_GETPOID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSproc_GETINVPMTID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSproc_GETARPMTID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSPROC_GETMEMORIZEDETAILID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSPROC_GETRECURRINGID)
NV_IMPLEMENT_KEY_PROCEDURE(TNvSproc_GETJVID)

const std::vector<TNvKeyProcedureDef>& NvKeyProcedureDefs()
{
    static const std::vector<TNvKeyProcedureDef> s_defs = {
        {&TNvSproc_GETCURRENCYID::ClassInfo(), "GETCURRENCYID", "CURRID"},
        {&TNvSproc_GETACCOUNTID::ClassInfo(), "GETACCOUNTID", "ACCOUNTID"},
        {&TNvSPROC_GETTAXID::ClassInfo(), "GETTAXID", "TAXID"},
        {&TNvSproc_GETCUSTYPEID::ClassInfo(), "GETCUSTYPEID", "CUSTYPEID"},
        {&TNvSPROC_GETWAREHSID::ClassInfo(), "GETWAREHSID", "WAREHSID"},
        {&TNvSproc_GETSHIPMENTID::ClassInfo(), "GETSHIPMENTID", "SHIPID"},
        {&TNvSproc_GETSOID::ClassInfo(), "GETSOID", "SOID"},
        {&TNvSproc_GETPOID::ClassInfo(), "GETPOID", "POID"},
        {&TNvSproc_GETINVPMTID::ClassInfo(), "GETINVPMTID", "INVPMTID"},
        {&TNvSproc_GETARPMTID::ClassInfo(), "GETARPMTID", "ARPMTID"},
        {&TNvSPROC_GETMEMORIZEDETAILID::ClassInfo(), "GETMEMORIZEDETAILID", "MEMORIZEID"},
        {&TNvSPROC_GETRECURRINGID::ClassInfo(), "GETRECURRINGID", "RECURRINGID"},
        {&TNvSproc_GETJVID::ClassInfo(), "GETJVID", "JVID"},
    };
    return s_defs;
}
