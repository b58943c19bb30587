#include "core/BOMUtilities.h"

#include "core/NvDataAccess.h"
#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

#include <utility>
#include <vector>

TBOMUtilities::TBOMUtilities(TNvDatabase* database, TNvTransaction* transaction)
    : FSQL(std::make_unique<TNvSQL>())
{
    FSQL->SetDatabase(database);
    FSQL->SetTransaction(transaction);
}

TBOMUtilities::~TBOMUtilities() = default;

Currency TBOMUtilities::GetItemStandardCost(const QString& itemNo, TDateTime date)
{
    TIBSQL& q = *FSQL->IBSQL();
    ExecSQLValues(q, QStringLiteral("select STANDARDCOST from GET_LASTSTDCOSTEE(?, ?)"), {itemNo, date.ToQDate()});
    const Currency cost = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return cost;
}

Currency TBOMUtilities::GetConversionStandardCost(int conversionID, TDateTime date)
{
    TIBSQL& q = *FSQL->IBSQL();
    ExecSQLValues(q, QStringLiteral("select STANDARDCOST from GET_CONVERSIONSTANDARDCOST(?, ?)"),
                  {conversionID, date.ToQDate()});
    const Currency cost = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
    q.Close();
    return cost;
}

Currency TBOMUtilities::GetBOMStandardCost(int bomID, TDateTime date, Currency quantity)
{
    TIBSQL& q = *FSQL->IBSQL();
    ExecSQLValues(q, QStringLiteral("select QTYBUILD from PRODBOM where BOMID = ?"), {bomID});
    if (q.Eof()) {
        q.Close();
        throw Exception(QStringLiteral("Bill of materials %1 does not exist").arg(bomID));
    }
    long double built = q.Fields(0).IsNull() ? 0 : q.Fields(0).AsCurrency().ToExtended();
    q.Close();
    if (built <= 0)
        built = 1;
    std::vector<std::pair<QString, long double>> materials;
    ExecSQLValues(q, QStringLiteral("select MATERIALNO, MATERIALQTY, UNITRATIO from PRODBOMMAT where BOMID = ? "
                                    "and MATERIALNO is not null order by SEQ"),
                  {bomID});
    for (; !q.Eof(); q.Next()) {
        const long double qty = q.Fields(1).IsNull() ? 0 : q.Fields(1).AsCurrency().ToExtended();
        const long double ratio = q.Fields(2).IsNull() || q.Fields(2).AsCurrency().Raw() == 0
                                      ? 1
                                      : q.Fields(2).AsCurrency().ToExtended();
        materials.emplace_back(q.Fields(0).AsString(), qty * ratio);
    }
    q.Close();
    std::vector<std::pair<int, long double>> conversions;
    ExecSQLValues(q, QStringLiteral("select PRODEXPENSEID, CONVHOUR from PRODBOMEXPENSE where BOMID = ? "
                                    "and PRODEXPENSEID is not null order by SEQ"),
                  {bomID});
    for (; !q.Eof(); q.Next())
        conversions.emplace_back(q.Fields(0).AsInteger(),
                                 q.Fields(1).IsNull() ? 0 : q.Fields(1).AsCurrency().ToExtended());
    q.Close();
    long double total = 0;
    for (const auto& [itemNo, qty] : materials)
        total += qty * GetItemStandardCost(itemNo, date).ToExtended();
    for (const auto& [conversionID, hours] : conversions)
        total += hours * GetConversionStandardCost(conversionID, date).ToExtended();
    return Currency::FromExtended(total / built * quantity.ToExtended());
}
