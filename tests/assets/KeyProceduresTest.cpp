// The key procedures of the company database that the asset, production and job-costing modules
// call by their statements: each call gives a new key, read by the column name the callers use.
#include "AssetFixture.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "support/QStringPrint.h"

#include <gtest/gtest.h>

using namespace assettest;

class KeyProceduresTest : public AssetTest {};

TEST_F(KeyProceduresTest, EachCallGivesANewKey)
{
    const char* statements[] = {
        "select FASSETID from GETFASSETID",         "select FACHANGEID from GETFACHANGEID",
        "select FADisposedId from GetFADisposedId", "select FAREVID from GETFAREVID",
        "select ASSETTYPEID from GETFASETTYP_ID",   "select ASSETFISTYPEID from GETFAFISCAL_ID",
        "select JVID from GetJVID",                 "Select GLHistID from GetGLHistID",
        "select ItemHistID from GETITEMHISTID",     "select WOID from GetWorkOrderID",
        "select WODetID from GetWorkOrderDetID",    "select BOMID from GetBOMID",
        "select ReleaseID from Get_MtrlReleaseID",  "select ResultID from GetProductRESULTID",
        "select ExpenseID from GetProdExpenseID",   "select StdCostID from Get_ConversionStdCostID",
        "select StdCostID from Get_ItemStdCostID",  "Select MFShtID from GETMFSHTID",
        "Select CategoryID from GETCategoryID",     "select InChargeID from Get_PICID",
        "select ProdDepartmentID from GetProdDepartmentID",
    };
    for (const char* statement : statements) {
        SCOPED_TRACE(statement);
        const QString sql = QString::fromLatin1(statement);
        const int first = SelectInteger(Q(), sql);
        const int second = SelectInteger(Q(), sql);
        EXPECT_GT(first, 0);
        EXPECT_NE(first, second);
    }
    // The one-row procedure the lists use as a table of their own.
    EXPECT_EQ(Rows(QStringLiteral("select 1 from ABS(1)")), QStringList{QStringLiteral("1")});
}
