// How the cut-off's log names what it could not carry: a receipt of the old file without a
// number of its own is named so that the clerk finds it in the old file's list (its date, its
// customer and its bank), never by the cut-off number its copy would have taken, which is in
// neither file. Also: the service actions' quantities billed through a delivery order are summed
// without overflowing at millions of units.
#include "CutOffFixture.h"
#include "core/UserPrivilage.h"
#include "sales/CustomerClaimDM.h"
#include "sales/RMADM.h"
#include "support/ScopedPreferences.h"
#include "vcl/Controls.h"
#include "transfer/CutOffText.h"
#include "transfer/CutOffUnit.h"
#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/Format.h"

using namespace cutofftest;

namespace {

const QDate NamingCutDate(2026, 6, 30);

class CutOffNamingTest : public CutOffBooksTest {
protected:
    std::unique_ptr<TCutOff> Driver()
    {
        auto driver = std::make_unique<TCutOff>(OldPath, nullptr, 1, LocalInfo(OldPath));
        driver->GetErrorLog().SetFolder(Company.FileInFolder(QString()));
        driver->SetCutOffDate(NamingCutDate);
        driver->LoadCostingMethod();
        driver->SetNewDatabaseName(driver->NewDatabaseNameFor(QStringLiteral("company1.fdb")));
        return driver;
    }
};

// CR-22 (20 July, cash) pays SI-21, which bills DO-5 from the second warehouse; with that
// warehouse suspended in the new file DO-5 and SI-21 are refused, and so is the receipt. Without
// a number of its own the receipt is named by its date, customer and bank, once, after its
// second attempt.
TEST_F(CutOffNamingTest, ARefusedReceiptWithoutANumberIsNamedByItsDateCustomerAndBank)
{
    SalesAfterBooks();
    Exec(OldPath, {QStringLiteral("update ARPMT set SEQUENCENO = '' where SEQUENCENO = 'CR-22'")});
    auto driver = Driver();
    TCutOff* d = driver.get();
    driver->BeforeStage = [d](const QString& stage) {
        if (stage == QLatin1String("TImport_SIAfter")) {
            TIBSQL& q = d->Context().NewSQL();
            ExecSQLValues(q, QStringLiteral("update WAREHS set SUSPENDED = 1 where WAREHOUSEID = 2"));
            q.Close();
        }
    };
    ASSERT_TRUE(driver->Run(nullptr));
    EXPECT_FALSE(driver->Succeeded());
    const QString person = Scalar(OldPath, QStringLiteral("select trim(PERSONNO) || ' ' || trim(NAME) from PERSONDATA where ID = %1")
                                               .arg(ledgertest::Customer));
    const QString name = Format(CutOffText::STR_UNNUMBERED.Text(), {QStringLiteral("20/07/2026"), person,
                                                                    QString::fromLatin1(ledgertest::Accounts::Cash)});
    const QString expected = QStringLiteral("Sales Receipt '%1': ").arg(name) +
                             Format(CutOffText::STR_NOT_FOUND.Text(), {QStringLiteral("Sales Invoice 'SI-21'")});
    const QStringList errors = driver->GetErrorLog().Errors;
    EXPECT_EQ(errors.count(expected), 1) << errors.join(QLatin1Char('\n')).toStdString();
    for (const QString& e : errors)
        EXPECT_FALSE(e.contains(QStringLiteral("CutOff/"))) << e.toStdString();
    driver.reset();
    // Nothing of the refused receipt is in the new file.
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ARPMT where CHEQUEDATE = '2026-07-20'")), QStringLiteral("0"));
}

// ACT-L repaired RMA-L with 9,300,000 of B (a count a wholesaler of screws reaches); DO-L
// delivered all of them by the date and SI-L billed 9,200,000.5 of it then. The billed part of
// the delivery is summed in the old file's statement at the base unit: at a scale of twelve
// decimals it overflowed, and the action was never carried.
class CutOffLargeActionTest : public CutOffBooksTest {
protected:
    void TearDown() override
    {
        SetApplicationExceptionHandler(nullptr);
        if (GetUserPrivilage())
            FreeUserPrivilage();
        Prefs.reset();
        CutOffBooksTest::TearDown();
    }
    void Prepare()
    {
        Books();
        Stock();
        SalesSetup();
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors << QString::fromUtf8(e.what()); });
        Exec(OldPath, {QStringLiteral("update USERS set RMAC = 1, RMAE = 1, RMAD = 1, INVADJUSTMENTC = 1, INVADJUSTMENTE = 1 where USERID = 1")});
        Adjust(QDate(2026, 4, 1), 1, "B", 9300000, "9300000");
        {
            TReffCutOff company(OldPath, nullptr, LocalInfo(OldPath));
            Prefs = std::make_unique<testsupport::ScopedPreferences>(company.OldSQL());
            company.OldTransaction().Commit();
        }
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        TUserPrivilage* rights = GetUserPrivilage();
#define NAMING_TEST_GRANT(column) rights->column = true;
#define NAMING_TEST_GRANT_FROM(column, source) rights->column = true;
        KESTROVA_USER_RIGHTS(NAMING_TEST_GRANT, NAMING_TEST_GRANT, NAMING_TEST_GRANT, NAMING_TEST_GRANT, NAMING_TEST_GRANT_FROM)
#undef NAMING_TEST_GRANT
#undef NAMING_TEST_GRANT_FROM
        rights->UserLevel = 0;
        auto db = testsupport::OpenCompany(OldPath);
        TDMPrerequisite p;
        p.Database = db.get();
        p.UserID = 1;
        {
            TdmCustomerClaim c(p);
            c.IsRegisterEvent = false;
            c.SetupDataSets();
            c.RefreshLookups();
            c.OpenClaim(-1);
            c.SetCustomerID(ledgertest::Customer);
            c.SetRMADate(TDateTime::FromQDate(QDate(2026, 5, 5)));
            c.SetItemNo(QStringLiteral("A"));
            c.SetProblemDesc(QStringLiteral("Rusak"));
            c.SetRMANo(QStringLiteral("RMA-L"));
            c.SaveData(true);
        }
        TdmRMA a(p);
        a.IsRegisterEvent = false;
        a.SetupDataSets();
        a.RefreshLookups();
        a.OpenAction(-1);
        a.SetActivityNo(QStringLiteral("ACT-L"));
        a.SetRMAID(Scalar(OldPath, QStringLiteral("select RMAID from RMA where RMANO = 'RMA-L'")).toInt());
        a.SetEntryDate(TDateTime::FromQDate(QDate(2026, 5, 6)));
        a.SetTechnician(QStringLiteral("Budi"));
        a.SetActionType(TdmRMA::atRepaired);
        const int line = a.AppendComponent();
        a.SetComponentItemNo(line, QStringLiteral("B"));
        a.SetComponentQuantity(line, ledgertest::C("9300000"));
        a.PostComponent(line);
        a.SaveData(true);
        const int action = a.Header().ActionActivityID;
        {
            TdmARInvoice dm(nullptr, true, 1, nullptr, db.get());
            dm.IsRegisterEvent = false;
            dm.ConnectDatabase();
            dm.OpenInvoice(-1);
            dm.EnteredInvoiceNo = QStringLiteral("DO-L");
            dm.SetCustomerID(ledgertest::Customer);
            dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 6, 10)));
            dm.SetWarehouseID(1);
            dm.CopyRMAActions({action});
            dm.SaveAndCommit();
        }
        const int delivery = Scalar(OldPath, QStringLiteral("select ARINVOICEID from ARINV where INVOICENO = 'DO-L'")).toInt();
        TdmARInvoice dm(nullptr, false, 1, nullptr, db.get());
        dm.IsRegisterEvent = false;
        dm.ConnectDatabase();
        dm.OpenInvoice(-1);
        dm.EnteredInvoiceNo = QStringLiteral("SI-L");
        dm.SetCustomerID(ledgertest::Customer);
        dm.SetInvoiceDate(TDateTime::FromQDate(QDate(2026, 6, 20)));
        dm.CopyDeliveryOrder(delivery);
        dm.SetLineQuantity(0, ledgertest::C("9200000.5"));
        dm.SetLinePrice(0, ledgertest::C("1"));
        dm.SaveAndCommit();
        TReffCutOff settle(OldPath, nullptr, LocalInfo(OldPath));
        settle.RebuildOldHistories();
        settle.OldTransaction().Commit();
    }
    QStringList Errors;
    std::unique_ptr<testsupport::ScopedPreferences> Prefs;
};

TEST_F(CutOffLargeActionTest, AnActionOfMillionsOfUnitsBilledThroughADeliveryOrderIsCarried)
{
    Prepare();
    ASSERT_EQ(Errors, QStringList());
    // What each component has left to bill, by every line billing or delivering it.
    const QString left = QStringLiteral("select a.ACTIVITYNO, c.ITEMNO, c.QUANTITY - coalesce((select sum(x.QUANTITY) from ARINVDET x where "
                                        "x.ACTIONACTIVITYID = c.ACTIONACTIVITYID and x.RMACOMPONENTSEQ = c.SEQ), 0) from ACTIONACTIVITY a "
                                        "join RMACOMPONENTUSED c on c.ACTIONACTIVITYID = a.ACTIONACTIVITYID order by 1, 2");
    const QStringList owes = Rows(OldPath, left);
    auto driver = std::make_unique<TCutOff>(OldPath, nullptr, 1, LocalInfo(OldPath));
    driver->GetErrorLog().SetFolder(Company.FileInFolder(QString()));
    driver->SetCutOffDate(NamingCutDate);
    driver->LoadCostingMethod();
    driver->SetNewDatabaseName(driver->NewDatabaseNameFor(QStringLiteral("company1.fdb")));
    ASSERT_TRUE(driver->Run(nullptr)) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(driver->GetErrorLog().Errors, QStringList());
    EXPECT_TRUE(driver->Succeeded());
    driver.reset();
    EXPECT_EQ(Rows(NewPath, left), owes);
    EXPECT_EQ(Scalar(NewPath, QStringLiteral("select count(*) from ACTIONACTIVITY where ACTIVITYNO = 'ACT-L'")), QStringLiteral("1"));
}

} // namespace
