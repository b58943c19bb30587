// An older company file opened as a clerk opens it (File > Open, the company dialog, the
// supervisor signing in): the pending steps of its receipts, payments, returns and tax types
// run in the opening's data upgrade; one refused by the file stays pending with its reason in
// the day's log while the others are done, and the next opening completes it.
#include "OldCompanyOpening.h"

#include <gtest/gtest.h>

using namespace dbadmintest;

namespace olddocumentsopeningtest {

class OldDocumentsOpeningTest : public OldCompanyOpening {};

} // namespace olddocumentsopeningtest

using namespace olddocumentsopeningtest;

TEST_F(OldDocumentsOpeningTest, TheOpeningRunsThePendingStepsAndARefusedOneWaitsForTheNextOpening)
{
    SeedCompany();
    ExecAll({
        QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, PAYMENTDATE, CHEQUEAMOUNT, RETURNCREDIT) values (1, 'CR-1', "
                       "'2019-04-09', 100, null)"),
        QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, PAYMENTAMOUNT, PPH23AMOUNT) values (1, 1, 11, 100, null)"),
        QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, CHEQUEDATE, CHEQUEAMOUNT) values (1, 'VP-1', '2019-04-09', 100)"),
        QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, INVCHQID, APINVOICEID, PAYMENTAMOUNT, PPH23AMOUNT) values (1, 1, 21, "
                       "31, 100, null)"),
        QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, RATETYPE) values (1, 'SR-1', null)"),
        QStringLiteral("insert into TAXTYPE_OUT (ID, TAXCODE, TAXNAME) values (10, '1', 'Ekspor')"),
        QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_CR', 1)"),
        QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_VP', 1)"),
        QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_SR', 1)"),
        QStringLiteral("insert into Upgrade (ObjectName, Status) values ('TUpgrade_Data_Tax1111', 1)"),
        // An older file's rule refusing a change of the export types.
        QStringLiteral("create exception E_OLD_TAXTYPE 'export types are locked'"),
    });
    ExecAll({QStringLiteral("create trigger TAXTYPE_OUT_OLD_RULE for TAXTYPE_OUT before update as begin exception "
                            "E_OLD_TAXTYPE; end")});
    OpenThroughFileOpen();

    EXPECT_EQ(RowsOf(QStringLiteral("select RETURNCREDIT from ARPMT union all select PPH23AMOUNT from ARINVPMT union all "
                                    "select PPH23AMOUNT from APINVCHQ union all select RATETYPE from ARREFUND")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select ObjectName, Status from Upgrade where ObjectName in ('TUpgrade_Data_CR', "
                                    "'TUpgrade_Data_VP', 'TUpgrade_Data_SR', 'TUpgrade_Data_Tax1111') order by 1")),
              (QStringList{QStringLiteral("TUpgrade_Data_CR|0"), QStringLiteral("TUpgrade_Data_SR|0"),
                           QStringLiteral("TUpgrade_Data_Tax1111|2"), QStringLiteral("TUpgrade_Data_VP|0")}));
    EXPECT_EQ(RowsOf(QStringLiteral("select ID, TAXCODE from TAXTYPE_OUT")), QStringList{QStringLiteral("10|1")});
    const QString log = LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("[UpgradeTax1111]"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("export types are locked"))) << log.toStdString();

    ExecAll({QStringLiteral("drop trigger TAXTYPE_OUT_OLD_RULE")});
    OpenThroughFileOpen();
    EXPECT_EQ(RowsOf(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_Data_Tax1111'")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(RowsOf(QStringLiteral("select ID, TAXCODE from TAXTYPE_OUT order by 1")),
              (QStringList{QStringLiteral("10|01"), QStringLiteral("11|02"), QStringLiteral("12|03")}));
}
