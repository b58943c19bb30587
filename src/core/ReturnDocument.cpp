#include "ReturnDocument.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

#include <QtCore/QVariant>

namespace {
// A line table's quantity in base units, summed as the statements count it.
const QString BaseQuantitySum = QStringLiteral("coalesce(sum(cast(QUANTITY * iif(coalesce(UNITRATIO, 0) = 0, 1, UNITRATIO) "
                                               "as numeric(18, 4))), 0)");
} // namespace

const TReturnSide& TReturnSide::Purchase()
{
    static const TReturnSide side{QStringLiteral("APITMDET"), QStringLiteral("APINVOICEID"), QStringLiteral("APRETDET"),
                                  QStringLiteral("INVRI"),    QStringLiteral("APRETURNID"),  QStringLiteral("APITMDET"),
                                  QStringLiteral("RIID"),     QStringLiteral("RISEQ")};
    return side;
}

const TReturnSide& TReturnSide::Sales()
{
    static const TReturnSide side{QStringLiteral("ARINVDET"), QStringLiteral("ARINVOICEID"), QStringLiteral("ARREFDET"),
                                  QStringLiteral("INVDO"),    QStringLiteral("ARREFUNDID"),  QStringLiteral("ARINVDET"),
                                  QStringLiteral("DOID"),     QStringLiteral("DOSEQ")};
    return side;
}

bool ReadItemUnit(TIBSQL& q, const QString& itemNo, const QString& unit, QString& spelled, Currency& ratio)
{
    ExecSQLValues(q, QStringLiteral("select UNIT1, UNIT2, UNIT3, RATIO2, RATIO3 from ITEM where ITEMNO = ?"), {itemNo});
    bool found = false;
    if (!q.Eof()) {
        const QString units[3] = {q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()};
        const Currency ratios[3] = {Currency(1), q.Fields(3).IsNull() ? Currency() : q.Fields(3).AsCurrency(),
                                    q.Fields(4).IsNull() ? Currency() : q.Fields(4).AsCurrency()};
        for (int k = 0; k < 3; ++k)
            if (!units[k].isEmpty() && units[k].compare(unit, Qt::CaseInsensitive) == 0) {
                ratio = ratios[k].Raw() <= 0 ? Currency(1) : ratios[k];
                spelled = units[k];
                found = true;
                break;
            }
    }
    q.Close();
    return found;
}

Currency SourceLineBaseQuantity(TIBSQL& q, const TReturnSide& side, int source, int seq)
{
    return SelectCurrency(
        q, QStringLiteral("select %1 from %2 where %3 = ? and SEQ = ?").arg(BaseQuantitySum, side.SourceLines, side.SourceKey),
        {source, seq});
}

Currency ReturnedOfSourceLine(TIBSQL& q, const TReturnSide& side, int source, int seq, int returnID)
{
    return SelectCurrency(q,
                          QStringLiteral("select %1 from %2 where %3 = ? and INVOICESEQ = ? and %4 <> ?")
                              .arg(BaseQuantitySum, side.ReturnLines, side.ReturnSource, side.ReturnKey),
                          {source, seq, returnID});
}

Currency TakenOverOfSourceLine(TIBSQL& q, const TReturnSide& side, int source, int seq)
{
    return SelectCurrency(q,
                          QStringLiteral("select %1 from %2 where %3 = ? and %4 = ?")
                              .arg(BaseQuantitySum, side.LaterLines, side.LaterSource, side.LaterSeq),
                          {source, seq});
}
