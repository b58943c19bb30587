/*
 * Reads the four item default accounts, lists the accounts that fit each role, and stores the
 * chosen ones as defaults and in the items that lack them. OpenAccounts comes first: it binds the
 * one shared statement to the work transaction, which the other methods rely on, and fills
 * Accounts and the lists. Choose changes one entry of Accounts in memory, and SaveAccounts checks
 * all four before it writes any. The work runs in the caller's transaction when one was given,
 * otherwise in one that the module owns and rolls back when it is destroyed.
 */
#include "dbadmin/DefAccver2DM.h"

#include "core/UtilityDefAccount.h"
#include "core/UtilityLookup.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"
#include "rtl/SysUtils.h"

namespace DefAccver2Text {
constinit TResString NOT_ENTERED{"DEFACCVER2_NOT_ENTERED", "%s has not been entered"};
constinit TResString USUALLY{"DEFACCVER2_USUALLY", "%s usually is a/an %s, do you want to continue?"};
constinit TResString UNBILLED_USUALLY{"DEFACCVER2_UNBILLED_USUALLY",
                                      "KESTROVA recommended to set %s with\r%s type. This account used for billed\r"
                                      "account in received item transaction. Do you want to continue?"};

// The message tables translate these texts.
const TResStringGroup DefAccver2DMTexts{&NOT_ENTERED, &USUALLY, &UNBILLED_USUALLY};
} // namespace DefAccver2Text

namespace DefAccver2Detail {
// Per tag: the expected ACCOUNTTYPE and its name for the question, the role name in DEFACCNT, and
// the ITEM column that holds the same account. A null itemColumn means that items carry no such
// account, so SaveAccounts skips the item update.
struct TTagDef { const char* caption; int type; const char* typeName; const char* role; const char* itemColumn; };
// By tag.
const TTagDef Tags[5] = {
    {"", 0, "", "", ""},
    {"Item Sales Discount Account", 17, "Revenue", "ITEM_SALESDISCOUNT", "SALESDISCOUNTACCNT"},
    {"Unbilled Goods Account", 14, "Other Current Liability", "ITEM_UNBILLED", "UNBILLEDACCOUNT"},
    {"Goods In Transit Account", 9, "Inventory", "ITEM_GOODINTRANSIT", "GOODSTRANSITACCNT"},
    {"Difference Unbilled Goods Account", 18, "Cost of Goods Sold", "DIFFUNBILLED", nullptr},
};
// Accounts that are suspended or have child accounts are not offered; a null flag counts as not
// suspended.
const QString Usable = QStringLiteral("coalesce(A.SUSPENDED, 0) <> 1 and not exists (select 1 from GLACCNT S where "
                                      "S.PARENTACCOUNT = A.GLACCOUNT)");
} // namespace DefAccver2Detail

using namespace DefAccver2Detail;

TdmDefAccver2::TdmDefAccver2(QObject* owner, TIBTransaction* transaction, TIBDatabase* database)
    : TAnchestorDataModule(owner), FDatabase(database), FTransaction(transaction),
      FOwnTransaction(std::make_unique<TIBTransaction>()), FSql(std::make_unique<TIBSQL>())
{
    setObjectName(QStringLiteral("dmDefAccver2"));
    // With nowait a lock held by another transaction raises at once instead of blocking the
    // caller.
    FOwnTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
}

TdmDefAccver2::~TdmDefAccver2()
{
    FSql->Close();
    // Uncommitted work in the module's own transaction is dropped here; a transaction that was
    // passed in is left as it stands for its owner.
    if (FOwnTransaction->InTransaction())
        FOwnTransaction->Rollback();
}

TIBTransaction* TdmDefAccver2::WorkTransaction() const
{
    return FTransaction ? FTransaction : FOwnTransaction.get();
}

void TdmDefAccver2::OpenAccounts()
{
    FOwnTransaction->SetDefaultDatabase(FDatabase);
    FSql->SetDatabase(FDatabase);
    FSql->SetTransaction(WorkTransaction());
    if (!WorkTransaction()->InTransaction())
        WorkTransaction()->StartTransaction();
    TIBSQL& q = *FSql;
    for (int tag = 1; tag <= 4; ++tag)
        Accounts[size_t(tag)] = GetDefaultAccount(q, QString::fromLatin1(Tags[tag].role));
    // A database from before the unbilled account kept it as goods in transit: move it across.
    if (Accounts[tagUnbilled].isEmpty() &&
        !SelectExists(q, QStringLiteral("select first 1 1 from ITEM where UNBILLEDACCOUNT is not null")) &&
        !Accounts[tagGIT].isEmpty()) {
        // The move is written but not committed here: it lasts only if SaveAccounts(true) or the
        // owner of the transaction commits later.
        SetDefaultAccount(q, Accounts[tagGIT], QStringLiteral("ITEM_UNBILLED"));
        SetDefaultAccount(q, QString(), QStringLiteral("ITEM_GOODINTRANSIT"));
        ExecSQLValues(q, QStringLiteral("update ITEM set UNBILLEDACCOUNT = GOODSTRANSITACCNT, GOODSTRANSITACCNT = null "
                                        "where GOODSTRANSITACCNT is not null"));
        q.Close();
        Accounts[tagUnbilled] = Accounts[tagGIT];
        Accounts[tagGIT].clear();
    }
    OpenLists();
    // The handler gets true for an account that is still empty after the move above has been
    // settled.
    for (int tag = 1; tag <= 4; ++tag)
        if (OnVisible[size_t(tag)])
            OnVisible[size_t(tag)](this, Accounts[size_t(tag)].isEmpty());
}

void TdmDefAccver2::OpenLists()
{
    // The lists are wider than the type check in SaveAccounts: tag 1 offers types 17 and 21 but
    // expects 17, tag 4 offers 17 to 21 and expects 18, so some offered accounts still lead to a
    // question. The test for not null inside the goods-in-transit filter matters, because a single
    // null in a "not in" list would leave that list of accounts empty.
    const QString filters[5] = {
        QString(), QStringLiteral("A.ACCOUNTTYPE in (17, 21)"), QStringLiteral("A.ACCOUNTTYPE = 14"),
        QStringLiteral("A.ACCOUNTTYPE = 9 and not exists (select 1 from ITEM I where I.INVENTORYGLACCNT = A.GLACCOUNT or "
                       "I.SALESRETGLACCNT = A.GLACCOUNT) and A.GLACCOUNT not in (select GLACCOUNT from DEFACCNT where "
                       "GLACCOUNT is not null and NAME in ('ITEM_INVENTORY', 'ITEM_SALESRET', 'WIP_INVENTORY', 'PO_VARIANT'))"),
        QStringLiteral("A.ACCOUNTTYPE between 17 and 21")};
    TIBSQL& q = *FSql;
    for (int tag = 1; tag <= 4; ++tag) {
        auto& rows = FLists[size_t(tag)];
        rows.clear();
        ExecSQLValues(q, QStringLiteral("select A.GLACCOUNT, A.ACCOUNTNAME from GLACCNT A where %1 and %2 order by "
                                        "A.ACCOUNTNAME").arg(Usable, filters[tag]));
        while (!q.Eof()) {
            rows.emplace_back(q.FieldByName(QStringLiteral("GLACCOUNT")).AsString(),
                              q.FieldByName(QStringLiteral("ACCOUNTNAME")).AsString());
            q.Next();
        }
        q.Close();
    }
}

// An empty account clears the choice, while a refused one returns empty and leaves the former
// choice standing. Neither the type nor child accounts are checked here; the type is compared in
// SaveAccounts.
QString TdmDefAccver2::Choose(int tag, const QString& account)
{
    if (account.isEmpty()) {
        Accounts[size_t(tag)].clear();
        return QString();
    }
    TIBSQL& q = *FSql;
    // The account is read from the row the lookup left in the statement, so the statement may be
    // closed only afterwards.
    const QString found = SelectGLAccount(q, account) && !LookupSuspended(q)
                              ? q.FieldByName(QStringLiteral("GLACCOUNT")).AsString()
                              : QString();
    q.Close();
    if (!found.isEmpty())
        Accounts[size_t(tag)] = found;
    return found;
}

void TdmDefAccver2::SaveAccounts(bool commit)
{
    using namespace DefAccver2Text;
    TIBSQL& q = *FSql;
    // All four must be filled before the first type question is asked. OnFocus runs before the
    // exception, so the caller learns which account it concerns.
    for (int tag : {tagItemDisc, tagGIT, tagUnbilled, tagDiffUnbilled})
        if (Accounts[size_t(tag)].isEmpty()) {
            if (OnFocus[size_t(tag)])
                OnFocus[size_t(tag)](this);
            throw Exception(Format(NOT_ENTERED.Text(), {QString::fromLatin1(Tags[tag].caption)}));
        }
    for (int tag : {tagItemDisc, tagGIT, tagUnbilled, tagDiffUnbilled}) {
        const int type = SelectInteger(q, QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = ?"),
                                       {Accounts[size_t(tag)]});
        if (type == Tags[tag].type)
            continue;
        if (OnFocus[size_t(tag)])
            OnFocus[size_t(tag)](this);
        const QString caption = QString::fromLatin1(Tags[tag].caption);
        const QString typeName = QString::fromLatin1(Tags[tag].typeName);
        const QString text = tag == tagUnbilled ? Format(UNBILLED_USUALLY.Text(), {caption, typeName})
                                                : Format(USUALLY.Text(), {caption, typeName});
        // Without an OnConfirm handler the answer stays no, and a differing type ends the save,
        // still before the first write.
        bool yes = false;
        if (OnConfirm)
            OnConfirm(this, text, yes);
        if (!yes)
            Abort();
    }
    try {
        for (int tag = 1; tag <= 4; ++tag) {
            SetDefaultAccount(q, Accounts[size_t(tag)], QString::fromLatin1(Tags[tag].role));
            if (Tags[tag].itemColumn) {
                const QString column = QString::fromLatin1(Tags[tag].itemColumn);
                // Items that already have an account of their own keep it.
                ExecSQLValues(q, QStringLiteral("update ITEM set %1 = ? where %1 is null").arg(column), {Accounts[size_t(tag)]});
                q.Close();
            }
        }
        // Retaining leaves the transaction open for further work. With commit false both outcomes
        // belong to the caller, who must also roll back after a failure, since some of the roles
        // may already be written.
        if (commit)
            WorkTransaction()->CommitRetaining();
    } catch (...) {
        if (commit && WorkTransaction()->InTransaction())
            WorkTransaction()->RollbackRetaining();
        throw;
    }
}
