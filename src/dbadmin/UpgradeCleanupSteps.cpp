#include "dbadmin/UpgradeCleanupSteps.h"

#include "core/DatabaseDM.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBSQL.h"
#include "rtl/Variant.h"

#include <utility>
#include <vector>

namespace UpgradeCleanupDetail {
// The item type of a grouped item, whose component lines follow its line.
constexpr int GroupItemType = 3;
const QString ComponentPattern = QStringLiteral("--%");
const QString NoBreakSpace = QString(QChar(0xA0));
} // namespace UpgradeCleanupDetail

using namespace UpgradeCleanupDetail;

// ------------------------------------------------------------------ TUpgrade_RemoveIdx_LeftRightNode

TUpgrade_RemoveIdx_LeftRightNode::TUpgrade_RemoveIdx_LeftRightNode(QProgressBar* progressBar,
                                                                   TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeRemoveIdxLeftRightNode");
}

void TUpgrade_RemoveIdx_LeftRightNode::DoUpgrade()
{
    FStillPending = false;
    RetireIndex(QStringLiteral("IDX_LEFTRIGHTNODE"));
    RetireIndex(QStringLiteral("IE_FIRSTPARENTLFT"));
}

void TUpgrade_RemoveIdx_LeftRightNode::RetireIndex(const QString& name)
{
    const Variant inactive =
        SelectValue(*FQuery, QStringLiteral("select RDB$index_inactive from RDB$indices where RDB$index_name = ?"), {name});
    if (!inactive.isValid())
        return;
    // The names are the two fixed ones above, never read from the data.
    if (!VarIsNull(inactive) && inactive.toInt() == 1) {
        Exec(QStringLiteral("Drop Index ") + name);
    } else {
        Exec(QStringLiteral("Alter Index %1 Inactive").arg(name));
        FStillPending = true;
    }
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_TrimLeft

TUpgrade_TrimLeft::TUpgrade_TrimLeft(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeTrimLeft");
}

void TUpgrade_TrimLeft::TrimColumn(const QString& table, const QString& column)
{
    // The table and column names are the fixed ones of DoUpgrade; the no-break space is bound.
    if (SelectExists(*FQuery, QStringLiteral("select first 1 1 from %1 where %2 like ? || '%'").arg(table, column),
                     {NoBreakSpace}))
        Exec(QStringLiteral("update %1 set %2 = Trim(Replace(%2, ?, ' '))").arg(table, column), {NoBreakSpace});
    if (SelectExists(*FQuery, QStringLiteral("select first 1 1 from %1 where %2 like ' %'").arg(table, column)))
        Exec(QStringLiteral("update %1 set %2 = Trim(%2)").arg(table, column));
    StepIt();
}

void TUpgrade_TrimLeft::DoUpgrade()
{
    TrimColumn(QStringLiteral("GLAccnt"), QStringLiteral("GLAccount"));
    TrimColumn(QStringLiteral("GLAccnt"), QStringLiteral("AccountName"));
    // Items that are their own parent become roots of their own.
    Exec(QStringLiteral("update item set parentitem=null, firstparentitem=itemno, indentlevel = 0, rgt= lft+1 "
                        "where parentitem = itemno"));
    TrimColumn(QStringLiteral("Item"), QStringLiteral("ItemNo"));
    TrimColumn(QStringLiteral("Item"), QStringLiteral("ItemDescription"));
    TrimColumn(QStringLiteral("PersonData"), QStringLiteral("PersonNo"));
    TrimColumn(QStringLiteral("PersonData"), QStringLiteral("Name"));
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_SellingPrice

TUpgrade_SellingPrice::TUpgrade_SellingPrice(QProgressBar* progressBar, TIBTransaction* transaction,
                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeSellingPrice");
}

void TUpgrade_SellingPrice::DoUpgrade()
{
    if (SelectExists(*FQuery, QStringLiteral("select first 1 Id from MaterialStandardCost")))
        return;
    const auto hasTable = [this](const char* name) {
        return SelectExists(*FQuery, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME = ?"),
                            {QString::fromLatin1(name)});
    };
    if (!hasTable("ITEMPRICEADJ") || !hasTable("ITEMPRICEADJDET"))
        return;
    const int latest = SelectInteger(*FQuery, QStringLiteral("select coalesce(Max(Id), 0) from ITEMPRICEADJ where "
                                                             "EffectiveDate = (select max(EffectiveDate) from ItemPriceAdj)"));
    if (latest <= 0)
        return;
    const int before = SelectInteger(*FQuery,
                                     QStringLiteral("select coalesce(Max(Id), 0) from ItemPriceAdj where EffectiveDate = "
                                                    "(select Max(EffectiveDate) from ItemPriceAdj where EffectiveDate < "
                                                    "(select EffectiveDate from ItemPriceAdj where Id = ?))"),
                                     {latest});
    if (before > 0)
        CopyAdjustment(before);
    CopyAdjustment(latest);
    StepIt();
}

void TUpgrade_SellingPrice::CopyAdjustment(int id)
{
    const int standardID = SelectInteger(*FQuery, QStringLiteral("select StandardId from GETMATERIALSTDCOSTID"));
    // Kept in the transaction history as the adjustment window keeps a new one.
    const int transactionID = AddTransactionHistory(*FExecQuery, 20, 0, GetCurrentUserID());
    Exec(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION, "
                        "TRANSACTIONID, BRANCHCODEID) select ?, ITEMPRICEADJNO, ITEMPRICEADJDATE, EFFECTIVEDATE, "
                        "DESCRIPTION, ?, 0 from ITEMPRICEADJ where Id = ?"),
         {standardID, transactionID, id});
    Exec(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2, PRICE3, PRICE4, PRICE5) "
                        "select ?, ITEMNO, 0, NEWITEMPRICELEVEL1, NEWITEMPRICELEVEL2, NEWITEMPRICELEVEL3, "
                        "NEWITEMPRICELEVEL4, NEWITEMPRICELEVEL5 from ITEMPRICEADJDET where Id = ?"),
         {standardID, id});
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_GroupingSeq

TUpgrade_GroupingSeq::TUpgrade_GroupingSeq(QProgressBar* progressBar, TIBTransaction* transaction,
                                           TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeGroupSeq");
}

void TUpgrade_GroupingSeq::DoUpgrade()
{
    static const char* const tables[][2] = {{"SODet", "SOID"}, {"ARInvDet", "ARInvoiceID"}, {"ARRefDet", "ARRefundID"}};
    for (const auto& t : tables) {
        const QString table = QLatin1String(t[0]);
        if (SelectExists(*FQuery,
                         QStringLiteral("select first 1 1 from %1 where ITEMOVDESC like ? and GroupSeq Is Null").arg(table),
                         {ComponentPattern}))
            GroupLines(table, QLatin1String(t[1]));
        StepProgress(FProgressBar, false);
    }
}

void TUpgrade_GroupingSeq::GroupLines(const QString& table, const QString& key)
{
    std::vector<std::pair<int, int>> groupLines; // (document, Seq)
    ExecSQLValues(*FQuery,
                  QStringLiteral("select d.%1, d.Seq from %2 d inner join Item i on d.ItemNo = i.ItemNo and i.ItemType = ? "
                                 "order by 1, 2")
                      .arg(key, table),
                  {GroupItemType});
    for (; !FQuery->Eof(); FQuery->Next())
        groupLines.emplace_back(FQuery->Fields(0).AsInteger(), FQuery->Fields(1).AsInteger());
    FQuery->Close();
    for (const auto& [document, seq] : groupLines) {
        // The next group line of the document, else its last line.
        int end = SelectInteger(*FQuery,
                                QStringLiteral("Select coalesce(min(A.Seq), 0) from %1 A inner join Item I on I.ItemNo=A.ItemNo "
                                               "where A.%2=? and A.Seq>? and coalesce(A.ItemOvDesc, '') not like ? and I.ItemType=?")
                                    .arg(table, key),
                                {document, seq, ComponentPattern, GroupItemType});
        if (end <= seq)
            end = SelectInteger(*FQuery, QStringLiteral("Select coalesce(max(A.Seq), 0) from %1 A where A.%2=?").arg(table, key),
                                {document});
        Exec(QStringLiteral("update %1 set GroupSeq = ? where %2 = ? and Seq > ? and Seq < ? and ItemOvDesc like ? and "
                            "GroupSeq is Null")
                 .arg(table, key),
             {seq, document, seq, end + 1, ComponentPattern});
        StepIt();
    }
    CommitPoint();
}
