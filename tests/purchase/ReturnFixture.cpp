#include "ReturnFixture.h"

namespace purchasetest {

void ReturnTest::SetUp()
{
    PurchaseTest::SetUp();
    Exec(QStringLiteral("update USERS set DMC = 1, DME = 1, DMD = 1, DML = 1, DMV = 1 where USERID = 1"));
    // Returned goods leave the inventory account.
    Exec(QStringLiteral("update ITEM set PURCHASERETGLACCNT = '1301' where ITEMTYPE = 0"));
    // The printed form of purchase returns a new company has.
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (700, 7, 'Retur', 1)"));
    Commit();
    ReloadPreferences();
}

void ReturnTest::TearDown()
{
    FPreferences.reset();
    PurchaseTest::TearDown();
}

void ReturnTest::ReloadPreferences()
{
    FPreferences.reset();
    Commit();
    FPreferences.emplace(Q());
    Commit();
}

std::unique_ptr<TdmDebitMemo> ReturnTest::Return(int id, int vendor, TIBDatabase* db)
{
    auto dm = std::make_unique<TdmDebitMemo>(nullptr, id, Clerk, nullptr, db ? db : Db.get());
    dm->ConnectDatabase();
    if (id < 0) {
        dm->SetVendorID(vendor);
        dm->SetInvoiceDate(March10);
    }
    return dm;
}

int ReturnTest::SavedReturn(int apInvoiceID, int seq, const char* qty, int vendor)
{
    auto dm = Return(-1, vendor);
    dm->SetInvoiceID(apInvoiceID);
    const int i = dm->AddSourceLine(seq);
    dm->SetLineQuantity(i, C(qty));
    dm->SaveAndCommit();
    return dm->Header().APReturnID;
}

void ReturnTest::AllowReturnsBeyondInvoices()
{
    TIBSQL& q = Q();
    ExecSQLValues(q, QStringLiteral("select first 1 RESERVED1 from COMPANY"));
    QString flags = PadPreferenceFlags(q.Eof() ? QString() : q.Fields(0).AsString());
    q.Close();
    flags[6] = QLatin1Char('1');
    Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
    Commit();
    ReloadPreferences();
}

Currency ReturnTest::HistoryValue(const char* item)
{
    const QString only = item ? QStringLiteral(" and ItemNo = '%1'").arg(QLatin1String(item)) : QString();
    // A receipt or purchase holds its unit cost; a return under average costing its unit cost in
    // COSTAVR, under first in, first out the cost of its whole quantity in COST.
    return Read(QStringLiteral("select coalesce(sum(cast(iif(Quantity > 0, Quantity * Cost, iif(coalesce(CostAvr, 0) <> 0, "
                               "Quantity * CostAvr, -Cost)) as numeric(18, 4))), 0) from ItemHist where 1 = 1") +
                only);
}

} // namespace purchasetest
