// Clerks selling the same stock items at the same moment, each on an attachment of its own
// (threads standing in for workstations): a sale waits for the items another clerk's save holds
// until that save commits, so that no first save is refused; an item held past the wait is
// named, and the refused save stores nothing.

#include "support/LedgerFixture.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <atomic>
#include <thread>

using namespace ledgertest;
using testsupport::SecondUser;

namespace {

const char* const HoldSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000 where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000 where ITEMNO = 'B'",
    // 1,000 of A and of B in the main warehouse.
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 1000, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'B', 1000, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "1000, 1000, 1, 1, 99)",
};

class SalesItemHoldTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : HoldSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1 where USERID = 1"));
        Commit();
    }
    // A new invoice of one of A and two of B, on the given connection; a number another clerk
    // took meanwhile is replaced without asking.
    static std::unique_ptr<TdmARInvoice> Sale(TIBDatabase* db)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, db);
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(EncodeDate(2026, 3, 5));
        dm->OnConfirmNumberChange = [](const QString&, const QString&) { return true; };
        for (const auto& [item, qty] : {std::pair{"A", 1}, std::pair{"B", 2}}) {
            const int i = dm->AppendLine(QString::fromLatin1(item));
            dm->SetLineQuantity(i, Currency(qty));
            dm->SetLinePrice(i, Currency(1000));
        }
        return dm;
    }
    int Count(const QString& sql)
    {
        Commit();
        return RowCount(sql);
    }
    Currency Stock(const char* item)
    {
        Commit();
        return Amount(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = '%1' and "
                                     "WarehouseID = 1").arg(QString::fromLatin1(item)));
    }
};

TEST_F(SalesItemHoldTest, ThreeClerksSellingTheSameItemsAtOnceAreNeverRefusedAtTheFirstSave)
{
    constexpr int Clerks = 3, SalesEach = 8;
    Commit();
    std::vector<QStringList> errors(Clerks);
    std::atomic<int> ready{0};
    std::vector<std::thread> clerks;
    for (int c = 0; c < Clerks; ++c)
        clerks.emplace_back([&, c] {
            try {
                auto db = testsupport::OpenCompany(Company.Path());
                ++ready;
                while (ready.load() < Clerks)
                    std::this_thread::yield();
                for (int i = 0; i < SalesEach; ++i) {
                    auto dm = Sale(db.get());
                    const QString error = MessageOf([&] { dm->SaveAndCommit(); });
                    if (error != QLatin1String("<no error>"))
                        errors[size_t(c)] << error;
                }
                db->Close();
            } catch (const std::exception& e) {
                errors[size_t(c)] << QString::fromUtf8(e.what());
            }
        });
    for (std::thread& t : clerks)
        t.join();
    for (int c = 0; c < Clerks; ++c)
        EXPECT_EQ(errors[size_t(c)], QStringList()) << "clerk " << c;
    constexpr int Sales = Clerks * SalesEach;
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ARINV")), Sales);
    EXPECT_EQ(Count(QStringLiteral("select count(distinct INVOICENO) from ARINV")), Sales);
    EXPECT_EQ(Stock("A"), Currency(1000 - Sales));
    EXPECT_EQ(Stock("B"), Currency(1000 - 2 * Sales));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Another clerk's save holds item B: a hold let go within a second is waited for and the sale
// is stored; one kept past the wait refuses the save with the item named, and nothing of the
// refused sale is stored.
TEST_F(SalesItemHoldTest, ASaleWaitsForAnItemHeldAMomentAndNamesOneHeldTooLong)
{
    const QString hold = QStringLiteral("update ITEM set ITEMDESCRIPTION = ITEMDESCRIPTION where ITEMNO = 'B'");
    {
        auto other = std::make_unique<SecondUser>(Company.Path(), hold);
        std::thread release([&] {
            QThread::msleep(700);
            other->Commit();
        });
        auto dm = Sale(Db.get());
        const QString error = MessageOf([&] { dm->SaveAndCommit(); });
        release.join();
        EXPECT_EQ(error, QStringLiteral("<no error>"));
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ARINV")), 1);
    {
        SecondUser other(Company.Path(), hold);
        auto dm = Sale(Db.get());
        QElapsedTimer waited;
        waited.start();
        EXPECT_EQ(MessageOf([&] { dm->SaveAndCommit(); }), QStringLiteral("Item B is being edited by another user"));
        EXPECT_GE(waited.elapsed(), RowHeldWaitMs);
        EXPECT_TRUE(dm->IsNewDocument());
    }
    EXPECT_EQ(Count(QStringLiteral("select count(*) from ARINV")), 1);
    EXPECT_EQ(Stock("B"), Currency(1000 - 2));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

} // namespace
