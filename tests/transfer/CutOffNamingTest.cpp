// How the cut-off's log names what it could not carry: a receipt of the old file without a
// number of its own is named so that the clerk finds it in the old file's list (its date, its
// customer and its bank), never by the cut-off number its copy would have taken, which is in
// neither file.
#include "CutOffFixture.h"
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

} // namespace
