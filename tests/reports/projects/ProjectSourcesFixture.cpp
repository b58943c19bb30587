/*
 * Builds the shared company afresh before each test: seed statements supply the accounts, items
 * and cost type that the modules look up by number, then SetUp saves projects and documents
 * through the data modules. The ids those saves return are kept in fixture members, which later
 * steps and the tests read. Order matters, because a child project needs its parent's id and the
 * vendor payment needs the bill's. Several tests compare against literal figures that follow from
 * the quantities and prices here, so a changed amount can break an expectation elsewhere.
 */
#include "ProjectSourcesFixture.h"

namespace projectsourcetest {

namespace {

// An update that matches no row raises no error in SQL, so accounts 4101, 4401, 5101 and 6201 and
// item A must already exist when these run. Accounts 1320 and 6301, cost type TK and item JS-1 are
// named again by the contractor project, the expense payment and the materials in use.
const char* const ProjectSeed[] = {
    "update COMPANY set STARTDATE = '2026-01-01', FISCALYEAR = 2026, STARTMONTH = 1",
    // The income-statement accounts the projects budget and open with, leaves of the tree.
    "update GLACCNT set LFT = 101, RGT = 102, SUSPENDED = 0 where GLACCOUNT = '4101'",
    "update GLACCNT set LFT = 103, RGT = 104, SUSPENDED = 0 where GLACCOUNT = '4401'",
    "update GLACCNT set LFT = 105, RGT = 106, SUSPENDED = 0 where GLACCOUNT = '5101'",
    "update GLACCNT set LFT = 107, RGT = 108, SUSPENDED = 0 where GLACCOUNT = '6201'",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1320', 'Pekerjaan dalam proses', 10)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Upah tukang', 19)",
    "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1401', 'Upah dibayar di muka', 10)",
    "insert into PROJECTCOST (ID, PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT, PREPAIDACCOUNT, UNIT) values (1, 'TK', 'Tukang', "
    "0, '6301', '1401', 'HR')",
    // Cement kept at average cost in the inventory account, 100 kg bought in at 1,200.
    "update COMPANY set RESERVED3 = 'AVERAGE'",
    "update ITEM set UNIT1 = 'KG', INVENTORYGLACCNT = '1301' where ITEMNO = 'A'",
    "insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, TRANSDATE, COST, COSTAVR, "
    "NEWWAREHOUSE, OLDWAREHOUSE, QTYCONTROL) values (9001, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-10', 1200, 1200, 1, 1, 0)",
    // A service the projects invoice.
    "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, SALESGLACCNT, UNITPRICE) values ('JS-1', 'Jasa pemasangan', 1, '4101', 1000)",
};

} // namespace

// In this format mm is the month. The text goes between quotes in the tests' SQL, and year-first
// order makes it sort by date even as a string.
QString SqlDate(TDateTime d)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), d);
}

std::span<const char* const> ProjectSourcesTest::CompanySeed() const
{
    // The span only points at the array, which has static storage, so it stays valid after the
    // return.
    return ProjectSeed;
}

void ProjectSourcesTest::SetUp()
{
    ReportCompanyTest::SetUp();
    // Parents come first because each call passes the id its parent's save returned; 0 makes a
    // top-level project.
    H = NewProject("H", 0, 0);
    HA = NewProject("H-A", H, 0);
    HA1 = NewProject("H-A-1", HA, 0);
    HB = NewProject("H-B", H, 0);
    K = NewContractorProject("K");
    // Stops here if the tree is wrong, since the subtree sums in the tests rest on these links.
    // Rows joins columns with colons, so H-A-1 must read as its number, the id of H-A and level 2.
    ASSERT_EQ(Rows(QStringLiteral("select PROJECTNO, coalesce(SUBPROJECTID, 0), INDENTLEVEL from PROJECT where PROJECTNO starting with 'H' "
                                  "order by PROJECTNO")),
              (QStringList{QStringLiteral("H:0:0"), QStringLiteral("H-A:%1:1").arg(H), QStringLiteral("H-A-1:%1:2").arg(HA),
                           QStringLiteral("H-B:%1:1").arg(H)}));
    // The opening balance of H-A-1 as its window saves it.
    {
        // The QPointer turns null if the window is destroyed while closing, which is why it is
        // tested again before deleteLater.
        QPointer<TfrmOBDP> ob = CreateForm<TfrmOBDP>(nullptr, Db.get(), HA1, -1, 1, 1);
        ASSERT_NE(ob.data(), nullptr);
        ob->show();
        QApplication::processEvents();
        ASSERT_GT(ob->Grid1->rowCount(), 0);
        // Rows are found by the account text in column 0, so the grid's order does not matter.
        for (const auto& [account, amount] : {std::pair{"4101", "2500000"}, std::pair{"6201", "400000"}})
            for (int r = 0; r < ob->Grid1->rowCount(); ++r)
                if (ob->Grid1->item(r, 0)->text() == QLatin1String(account))
                    ob->EnterAmount(r, QLatin1String(amount));
        ASSERT_TRUE(RunGuarded([&] { ob->SaveAndClose(); })) << Errors.join(u'|').toStdString();
        if (ob)
            ob->deleteLater();
    }
    ASSERT_NE(Rows(QStringLiteral("select count(*) from GLHIST where PROJECTID = %1").arg(HA1)).value(0), QStringLiteral("0"));
    // Vouchers each month, the amounts growing month by month; one line of each on the parent H-A.
    for (int month = 1; month <= 6; ++month) {
        // January gives 9,010,000, 1,005,000, 201,000 and 302,000. Different amounts each month
        // make a wrong period boundary show up in the sums.
        const qint64 revenue = 9000000 + month * 10000, expense = 1000000 + month * 5000, parent = 200000 + month * 1000,
                     other = 300000 + month * 2000;
        // Each pair of lines cancels out, so the voucher balances. The cash side of the revenue
        // and of the H-A expense carries no project, while H-B and K have the project on both
        // sides.
        ProjectVoucher(QStringLiteral("JV-P%1").arg(month), D(2026, month, 10),
                       {{"1101", revenue, 0},
                        {"4101", -revenue, HA1},
                        {"6201", expense, HB},
                        {"1101", -expense, HB},
                        {"6201", parent, HA},
                        {"1101", -parent, 0},
                        {"1101", other, K},
                        {"4401", -other, K}});
    }
    // A sales invoice whose line carries H-A-1.
    SaveSalesInvoice(testsupport::reportcompany::HomeCustomer, D(2026, 4, 15), nullptr, [this](TdmARInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("JS-1"));
        dm.SetLineQuantity(i, Amount("2"));
        dm.SetLinePrice(i, Amount("3250000"));
        dm.SetLineTaxCodes(i, QString());
        dm.SetLineProjectID(i, HA1);
    });
    // Cement bought for K at its usual cost and the bill paid for the project.
    Bill = SavePurchaseInvoice(testsupport::reportcompany::HomeVendor, D(2026, 2, 15), QStringLiteral("PI-K1"), [this](TdmAPInvoice& dm) {
        const int i = dm.AppendLine(QStringLiteral("A"));
        // 10 kg at 1,200 with the tax codes cleared comes to 12,000, the amount the payment below
        // settles.
        dm.SetLineQuantity(i, Amount("10"));
        dm.SetLinePrice(i, Amount("1200"));
        dm.SetLineTaxCodes(i, QString());
        dm.SetLineProjectID(i, K);
    });
    // Bill must already hold the saved invoice's id, as the callback reads it when it allocates
    // the payment.
    BillPayment = SaveVendorPayment(testsupport::reportcompany::HomeVendor, "1101", D(2026, 2, 20), [this](TdmAPCheque& dm) {
        dm.SetChequeNo(QStringLiteral("CHQ-K1"));
        dm.SetProjectID(K);
        dm.SetInvoicePayment(Bill, Amount("12000"));
    });
    // More cement received for K in June, not billed yet.
    Receipt = SavePurchaseInvoice(testsupport::reportcompany::HomeVendor, D(2026, 6, 5), QStringLiteral("RI-K1"),
                                  [this](TdmAPInvoice& dm) {
                                      const int i = dm.AppendLine(QStringLiteral("A"));
                                      dm.SetLineQuantity(i, Amount("5"));
                                      dm.SetLinePrice(i, Amount("1200"));
                                      dm.SetLineTaxCodes(i, QString());
                                      dm.SetLineProjectID(i, K);
                                  },
                                  true);
    // A project expense payment of K.
    {
        // COSTID 1 is the seeded cost type TK, whose expense account 6301 is the one both payment
        // lines use.
        ExecCommit(QStringLiteral("insert into PROJECTBUDGETCOST (ID, SEQ, COSTID, QUANTITY, STANDARDCOST, BUDGETTYPE) values (%1, 1, 1, "
                                  "10, 150000, 1)")
                       .arg(K));
        TdmProjectExpensePayment dm(nullptr, Db.get(), nullptr, 1);
        dm.SetRegisterEvents(false);
        dm.ConnectDatabase();
        dm.NewPayment();
        dm.PaymentDate = D(2026, 3, 12);
        ASSERT_TRUE(dm.SetProject(K));
        dm.SetPaid(QStringLiteral("1101"));
        dm.AppendLine(QStringLiteral("6301"), Amount("300000"), QStringLiteral("Minggu 1"));
        dm.AppendLine(QStringLiteral("6301"), Amount("450000"), QStringLiteral("Minggu 2"));
        ASSERT_TRUE(dm.Save(true));
        // Read after the save; the tests look up the payment's report rows and its place in K's
        // history by this id.
        PaymentJV = dm.VoucherID();
    }
    // The contractor project's budget of cement, and two materials in use of it.
    ExecCommit(QStringLiteral("insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, STANDARDCOST, BUDGETTYPE) "
                              "values (%1, 1, 'A', 80, 'KG', 1, 1100, 0)")
                   .arg(K));
    // March takes 30 kg and 2 units of labour, May 10 kg and no labour. Of the 80 kg budgeted, 40
    // remain, worth 44,000 at 1,100, the figures the estimate test passes in.
    for (const auto& [day, quantity, labour] : {std::tuple{D(2026, 3, 5), "30", "2"}, std::tuple{D(2026, 5, 20), "10", ""}}) {
        TdmMatInUsed dm(nullptr, Db.get(), nullptr, -1, 0, 1, false);
        dm.SetRegisterEvents(false);
        dm.ConnectDatabase();
        dm.SetUsedDate(day);
        dm.SetWarehouseID(1);
        dm.SetProjectNo(QStringLiteral("K"));
        const int row = dm.AppendLine(QStringLiteral("A"));
        dm.SetLineWarehouse(row, QStringLiteral("Pusat"));
        dm.SetLineQuantity(row, Amount(quantity));
        // Tests the first character, so an empty text adds no cost line.
        if (*labour) {
            const int cost = dm.AddCostLine(QStringLiteral("TK"));
            dm.SetCostQuantity(cost, Amount(labour));
        }
        ASSERT_TRUE(dm.SaveData(true));
        Uses.push_back(dm.DocumentID());
    }
    // Budgets of the two leaves, month by month.
    SaveBudget(HA1, 2026,
               {{"4101", {"9000000", "9000000", "9500000", "9500000", "10000000", "10000000", "0", "0", "0", "0", "0", "0"}},
                {"6201", {"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"}}});
    // The twelve amounts fill PERIOD1 to PERIOD12 in order. For January to March the vouchers give
    // 3,030,000 against 3,000,000, a difference of 1 %; the zeros from July on exercise the
    // zero-budget case.
    SaveBudget(HB, 2026,
               {{"6201", {"1000000", "1000000", "1000000", "1200000", "1200000", "1200000", "0", "0", "0", "0", "0", "0"}}});
}

} // namespace projectsourcetest
