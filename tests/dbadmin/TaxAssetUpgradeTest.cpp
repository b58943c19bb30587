// The data upgrade of the tax and fixed-asset data of an older company file: the codes of the
// VAT return's transaction types, tax numbers without their form code, down-payment-only
// purchase invoices, the fiscal rate of PPh 23 withheld, the taxes of foreign documents in the
// home currency, the depreciation rates, the disposal rows of assets disposed of before
// disposals had a table and their reconciliation. Each step's result is read back against a
// plain reading of the rows the test wrote; a second run changes nothing.
#include "DbAdminFixture.h"
#include "TableDigest.h"
#include "support/LedgerFixture.h"

#include "dbadmin/UpgradeIdentitySteps.h"
#include "dbadmin/UpgradeManufacturingSteps.h"
#include "dbadmin/UpgradeTaxSteps.h"
#include "manufacturing/ManufacturingUpgradeSteps.h"
#include "dbadmin/UpgradeUnit.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QFile>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>

using namespace ledgertest;

namespace taxassetupgradetest {

// Runs single data-upgrade steps against a company database and reads back what they leave. A test
// writes old-style rows with Exec or ExecAll, RunStep marks one step as pending and executes it in
// a transaction of its own, and Lines returns the resulting rows as text to compare with literals.
// The writing and reading helpers commit around their work, because the step and the test use
// different transactions on the same Db. LogText shows why a step failed.
// ExpectSecondRunChangesNothing repeats a step between two digests of the tables.
class TaxAssetUpgradeTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        // The log folder belongs to the class TUpgrade_Data and not to a step object, so it has to
        // be set before a step is created here, and it then holds for every step the test runs.
        TUpgrade_Data::SetLogFolder(Logs.path());
    }
    void TearDown() override
    {
        // The folder setting would outlive this test, while the temporary directory goes with the
        // fixture object. Resetting it keeps a later test in the same process from logging into a
        // directory that no longer exists.
        TUpgrade_Data::SetLogFolder(QString());
        LedgerTest::TearDown();
    }
    // Returns what Execute returned, or false when no step of that name could be created. The
    // status is what the step's row in Upgrade holds before the run. The default of 1 makes it
    // pending, the tests of steps that run at every upgrade pass 0, and 3 stands for a step that
    // has failed before.
    bool RunStep(const char* className, int status = 1)
    {
        // Matching on ObjectName keeps one row a step: a first run inserts it, and a repeated run
        // overwrites the status the previous run left. That is how a finished step becomes pending
        // again.
        Exec(QStringLiteral("update or insert into Upgrade (ObjectName, Status) values ('%1', %2) matching (ObjectName)")
                 .arg(QLatin1String(className))
                 .arg(status));
        // The step works in the separate transaction below, which sees only committed rows.
        // Without this commit neither the status nor rows written by a plain Exec would be there
        // for it.
        Commit();
        TIBTransaction tr;
        tr.SetDefaultDatabase(Db.get());
        tr.StartTransaction();
        bool ok = false;
        {
            // The step is given plain pointers to the transaction and the database and owns
            // neither. The inner block destroys it before the transaction is committed and goes
            // out of scope.
            std::unique_ptr<TUpgrade_Data> step = CreateUpgradeStep(QLatin1String(className), nullptr, &tr, Db.get());
            EXPECT_TRUE(step) << className;
            // EXPECT_TRUE records a failure but goes on, so the pointer is tested again here
            // before it is used.
            ok = step && step->Execute();
        }
        // The commit follows a failed step as well. Whatever such a step has not undone by itself
        // therefore reaches the tables, where the tests of failing steps would find it.
        tr.Commit();
        return ok;
    }
    // Gives one string a row with the columns joined by "|", a null shown as <null> and numbers
    // without trailing zeros: a tax of 150000.0000 reads as 150000. Queries that must tell a null
    // from a value, or want a shorter mark, wrap the column in coalesce.
    QStringList Lines(const QString& sql)
    {
        // Ends the fixture's open transaction, so that the query does not read from a snapshot
        // taken before the step committed its changes.
        Commit();
        return dbadmintest::RowsOf(Q(), sql);
    }
    // Runs the statements in the order given and commits once at the end. Tables or other objects
    // that later rows depend on are therefore created in one call and used in the next, when their
    // definition has been committed.
    void ExecAll(const QStringList& statements)
    {
        for (const QString& s : statements)
            Exec(s);
        Commit();
    }
    QString LogText()
    {
        // The name is asked for at each call and lies in the folder set by SetUp. A file that
        // cannot be opened, as when nothing has been logged, gives an empty text, so a test that
        // looks for a message in it fails with a plain mismatch.
        QFile f(TUpgrade_Data::GetLogFileName());
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // Runs the step a second time (pending again) and expects no table but Upgrade to change.
    void ExpectSecondRunChangesNothing(const char* className)
    {
        // DigestTables reads in its own snapshot transaction, so rows the test has not yet
        // committed would be missing from the first digest and would then look like changes made
        // by the step.
        Commit();
        const auto before = dbadmintest::DigestTables(*Db);
        EXPECT_TRUE(RunStep(className)) << className;
        const auto after = dbadmintest::DigestTables(*Db);
        // A table that exists only after the run is compared with a default digest of no rows and
        // an empty hash. Even an empty table has the 32-byte hash of no data, so a newly created
        // table is reported too. UPGRADE is left out because RunStep itself writes the status
        // there. Its name is in capitals, as the engine stores names written without quotes.
        for (auto it = after.begin(); it != after.end(); ++it)
            if (it.key() != QLatin1String("UPGRADE"))
                EXPECT_EQ(it.value(), before.value(it.key())) << className << " " << it.key().toStdString();
    }

    // A new directory for each test, since the test framework builds a fixture object for every
    // test. Log texts of one test can therefore not satisfy the checks of another.
    QTemporaryDir Logs;
};

} // namespace taxassetupgradetest

using namespace taxassetupgradetest;

// Covers three results of one step: old one-digit codes are replaced, missing types are added, and
// taxable returns without a tax number get one.
TEST_F(TaxAssetUpgradeTest, TheVatReturnTypesGetTheirCodesAndTheMissingTypes)
{
    // The input types have the IDs 1, 2, 3, 4 and 6, so the highest is 6 and the ID 5 is free. The
    // sales returns differ only in whether the customer is taxable, the purchase returns only in
    // whether a tax number is there already.
    ExecAll({QStringLiteral("insert into TAXTYPE_OUT (ID, TAXCODE, TAXNAME) values (10, '1', 'Ekspor')"),
             QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (1, '1', 'Dalam negeri')"),
             QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (2, '2', 'Tidak dikreditkan')"),
             QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (3, '3', 'Impor')"),
             QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (4, '4', 'Pemanfaatan JKP')"),
             QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (6, '6', 'Pemanfaatan BKP')"),
             QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, TAXNO, CUSTOMERISTAXABLE) values (1, 'SR-1', '', 1)"),
             QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, TAXNO, CUSTOMERISTAXABLE) values (2, 'SR-2', '', 0)"),
             QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, TAXNO, ISTAXABLE) values (1, 'PR-1', '', 1)"),
             QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, TAXNO, ISTAXABLE) values (2, 'PR-2', 'F-9', 1)")});
    EXPECT_TRUE(RunStep("TUpgrade_Data_Tax1111")) << LogText().toStdString();
    // The existing export type keeps its ID 10 but gets a two-digit code and a new name, and the
    // two added types go on from it with 11 and 12.
    EXPECT_EQ(Lines(QStringLiteral("select ID, TAXCODE, TAXNAME from TAXTYPE_OUT order by ID")),
              (QStringList{QStringLiteral("10|01|Ekspor BKP Berwujud"), QStringLiteral("11|02|Ekspor BKP Tidak Berwujud"),
                           QStringLiteral("12|03|Ekspor JKP")}));
    const QStringList in = Lines(QStringLiteral("select ID, TAXCODE, TAXNAME from TAXTYPE_IN order by ID"));
    // Five old types and eleven new ones. An ASSERT ends the test here, because the reads at fixed
    // positions below would go past the end of a shorter list.
    ASSERT_EQ(in.size(), 16);
    EXPECT_EQ(in.mid(0, 5), (QStringList{QStringLiteral("1|21|Perolehan dalam negeri - Bukan Pemungut PPN"),
                                        QStringLiteral("2|31|Pajak masukan yg tidak dapat dikreditkan - Bukan Pemungut PPN"),
                                        QStringLiteral("3|11|Impor"), QStringLiteral("4|13|Pemanfaatan JKP"),
                                        QStringLiteral("6|12|Pemanfaatan BKP")}));
    // Position 5 holds ID 7 and position 15 holds ID 17, so the added types are numbered without a
    // gap from 7 and the free ID 5 stays unused. Position 9 is a sample from between them, ID 11.
    EXPECT_EQ(in.at(5), QStringLiteral("7|23|Perolehan dalam negeri - Pemungut PPN"));
    EXPECT_EQ(in.at(9), QStringLiteral("11|32|Pajak masukan yg tidak dapat dikreditkan - Pemungut Bendaharawan Pemerintah"));
    EXPECT_EQ(in.at(15), QStringLiteral("17|39|Pajak masukan yg tidak dapat dikreditkan - Penyerahan Aktiva"));
    // SR-1 takes its own document number as tax number. SR-2, whose customer is not taxable, stays
    // empty and sorts first.
    EXPECT_EQ(Lines(QStringLiteral("select TAXNO from ARREFUND order by 1")), (QStringList{QString(), QStringLiteral("SR-1")}));
    // The taxable return without a number takes PR-1, while the number F-9 entered before is kept.
    EXPECT_EQ(Lines(QStringLiteral("select TAXNO from APRETURN order by 1")),
              (QStringList{QStringLiteral("F-9"), QStringLiteral("PR-1")}));
    ExpectSecondRunChangesNothing("TUpgrade_Data_Tax1111");
}

// The counterpart of the test above, where the highest input type ID was 6. An ID of 7 marks a
// file that has the further types already, so no rows are added.
TEST_F(TaxAssetUpgradeTest, AFileWhoseInputTypesReachSevenGetsOnlyTheCodes)
{
    // The second row carries a name of its own under a current code. If the step added or renamed
    // types here, the name or the number of rows would show it.
    ExecAll({QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (3, '3', 'Impor')"),
             QStringLiteral("insert into TAXTYPE_IN (ID, TAXCODE, TAXNAME) values (7, '23', 'Milik sendiri')")});
    EXPECT_TRUE(RunStep("TUpgrade_Data_Tax1111"));
    EXPECT_EQ(Lines(QStringLiteral("select ID, TAXCODE, TAXNAME from TAXTYPE_IN order by ID")),
              (QStringList{QStringLiteral("3|11|Impor"), QStringLiteral("7|23|Milik sendiri")}));
}

// The form code is removed together with its dash, and as often as it is repeated at the start of
// the number.
TEST_F(TaxAssetUpgradeTest, TaxNumbersLoseTheFormCodeRepeatedInFrontOfThem)
{
    // With code 010, 010-010-000.26-12345678 loses "010-" twice and keeps 000.26-12345678. A
    // different start such as 011- stays, an empty code removes nothing, and a number that is just
    // the code, without a dash, is kept whole. The name with an apostrophe checks that the step
    // copes with a quote inside a value.
    const struct {
        const char* code;
        const char* number;
        const char* kept;
    } cases[] = {
        {"010", "010-010-000.26-12345678", "000.26-12345678"},
        {"010", "010-000.26-1", "000.26-1"},
        {"010", "011-000.26-1", "011-000.26-1"},
        {"01", "01-O'Neil", "O'Neil"},
        {"", "010-000", "010-000"},
        {"010", "010", "010"},
    };
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        // The number is placed inside a quoted SQL text, where an apostrophe has to be doubled:
        // O'Neil is written as O''Neil and stored with one.
        const QString number = QString::fromLatin1(c.number).replace(u'\'', QStringLiteral("''"));
        // The first arg puts the ID in every place marked %1. The two-argument arg then fills %2
        // and %3 in one pass, so a value is never searched for markers itself.
        Exec(QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, INVTAXNO1, INVTAXNO2) values (%1, "
                            "'B-%1', 'B-%1', 1, '%2', '%3')")
                 .arg(id)
                 .arg(QLatin1String(c.code), number));
        // The same pair goes into a sales invoice of the same ID, so one table of cases checks
        // both kinds of document.
        Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, TAXFORMCODE, TAXFORMNUMBER) values (%1, 'S-%1', '%2', "
                            "'%3')")
                 .arg(id)
                 .arg(QLatin1String(c.code), number));
    }
    Commit();
    // The status 0 is the one a step has after it succeeded. This step has to do its work
    // nevertheless, which the other tests would not show, as they mark their steps as pending.
    EXPECT_TRUE(RunStep("TUpgrade_Data_TaxNo", 0)) << "it runs whatever its row says";
    const QStringList bills = Lines(QStringLiteral("select INVTAXNO2 from APINV order by APINVOICEID"));
    const QStringList sales = Lines(QStringLiteral("select TAXFORMNUMBER from ARINV order by ARINVOICEID"));
    ASSERT_EQ(bills.size(), int(std::size(cases)));
    // IDs were given from 1 in the order of the cases and both lists are sorted by ID, so position
    // i belongs to case i, whose document has the ID i + 1.
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(bills.at(int(i)), QLatin1String(cases[i].kept)) << cases[i].number;
        EXPECT_EQ(sales.at(int(i)), QLatin1String(cases[i].kept)) << cases[i].number;
    }
    ExpectSecondRunChangesNothing("TUpgrade_Data_TaxNo");
}

// The item number -1 marks a down-payment line here. An invoice qualifies when it has such a line
// and no line of another kind.
TEST_F(TaxAssetUpgradeTest, OnlyPurchaseInvoicesOfDownPaymentLinesAloneBecomeOrderDownPayments)
{
    // B1 has only a down-payment line, B2 has one beside an ordinary item, and B3 has no lines at
    // all. B3 matters because a test for the absence of ordinary lines alone would take it as
    // well.
    ExecAll({
        QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, ISDPPO) values (1, 'B1', 'B1', 1, 0)"),
        QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY) values (1, 1, '-1', 1)"),
        QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, ISDPPO) values (2, 'B2', 'B2', 1, 0)"),
        QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY) values (2, 1, '-1', 1)"),
        QStringLiteral("insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY) values (2, 2, 'A', 1)"),
        QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, ISDPPO) values (3, 'B3', 'B3', 1, 0)"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_InvoiceDP"));
    EXPECT_EQ(Lines(QStringLiteral("select APINVOICEID, ISDPPO from APINV order by 1")),
              (QStringList{QStringLiteral("1|1"), QStringLiteral("2|0"), QStringLiteral("3|0")}));
}

// A rate is filled only where it is null, and it comes from the invoice the payment line belongs
// to.
TEST_F(TaxAssetUpgradeTest, WithheldPPh23TakesTheFiscalRateOfItsInvoice)
{
    // The sales and the purchase invoice share the ID 1 but have the rates 14500 and 1, so a
    // lookup in the wrong invoice table would give a visibly wrong rate. The second payment
    // already has 15000, which must not become 14500.
    ExecAll({
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, FISCALRATE) values (1, 'S1', 14500)"),
        QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, ARINVOICEID, PPH23FISCALRATE) values (1, 1, 1, 1, null)"),
        QStringLiteral("insert into ARINVPMT (PAYMENTID, SEQ, INVPMTID, ARINVOICEID, PPH23FISCALRATE) values (1, 2, 2, 1, 15000)"),
        QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, FISCALRATE) values (1, 'B1', 'B1', 1, 1)"),
        QStringLiteral("insert into APINVCHQ (CHEQUEID, SEQ, INVCHQID, APINVOICEID, PPH23FISCALRATE) values (1, 1, 1, 1, null)"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_PPh23FiscalRate"));
    EXPECT_EQ(Lines(QStringLiteral("select INVPMTID, PPH23FISCALRATE from ARINVPMT order by 1")),
              (QStringList{QStringLiteral("1|14500"), QStringLiteral("2|15000")}));
    EXPECT_EQ(Lines(QStringLiteral("select PPH23FISCALRATE from APINVCHQ")), QStringList{QStringLiteral("1")});
}

// Every VAT return of an older file takes "-" between the code and the serial of its numbers.
TEST_F(TaxAssetUpgradeTest, EveryVatReturnTakesTheDashAsItsTaxNumberSeparator)
{
    // R1 is written without a separator and R2 with a dot. The dot shows that the step overwrites
    // a separator that is set and does not merely fill in missing ones.
    ExecAll({
        QStringLiteral("insert into PPN1106 (ID, PPNNO) values (1, 'R1')"),
        QStringLiteral("insert into PPN1106 (ID, PPNNO, SEPARATORTAX) values (2, 'R2', '.')"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_SeparatorTax"));
    EXPECT_EQ(Lines(QStringLiteral("select ID, SEPARATORTAX from PPN1106 order by 1")),
              (QStringList{QStringLiteral("1|-"), QStringLiteral("2|-")}));
}

// Taxes kept in the document's currency are multiplied by its rate, or divided by a rate given
// the other way round; documents of rate 1 or none keep theirs; the purchase return takes the
// rate of its invoice. A run after a failed one converts from the same amounts again.
TEST_F(TaxAssetUpgradeTest, ForeignDocumentsTaxesComeIntoTheHomeCurrencyOnce)
{
    // Rate type 0 or null multiplies: 10 x 15000 = 150000 for S1 and 5 x 14000 = 70000 for B1.
    // Type 1 divides: 10 / 0.0001 = 100000 for S2 and 8 / 4 = 2 for PO1. The purchase return is
    // written without a rate and takes 14000 from B1. SR1 and SR2 differ in TAX1RATE: only SR1 has
    // one, so only its tax is converted.
    ExecAll({
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, FISCALRATE, RATETYPE, TAX1AMOUNT, TAX2AMOUNT, TAX1AMOUNTDP) "
                       "values (1, 'S1', 15000, 0, 10, null, 2)"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, FISCALRATE, RATETYPE, TAX1AMOUNT) values (2, 'S2', 0.0001, "
                       "1, 10)"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, FISCALRATE, RATETYPE, TAX1AMOUNT) values (3, 'S3', 1, 0, 10)"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, FISCALRATE, RATETYPE, TAX1AMOUNT) values (4, 'S4', null, "
                       "null, 10)"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, FISCALRATE, RATETYPE, TAX1AMOUNT) values (5, 'S5', 3, 0, "
                       "0.3333)"),
        QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, FISCALRATE, RATETYPE, TAX1AMOUNT) values "
                       "(1, 'B1', 'B1', 1, 14000, null, 5)"),
        QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, APINVOICEID, RATETYPE, TAX1AMOUNT) values (1, 'PR1', 1, 0, "
                       "1)"),
        QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, FISCALRATE, RATETYPE, TAX1RATE, TAX1AMOUNT) values (1, "
                       "'SR1', 15000, 0, 10, 1)"),
        QStringLiteral("insert into ARREFUND (ARREFUNDID, INVOICENO, FISCALRATE, RATETYPE, TAX1AMOUNT) values (2, 'SR2', 15000, "
                       "0, 1)"),
        QStringLiteral("insert into SO (SOID, SONO, RATE, RATETYPE, TAX1AMOUNT) values (1, 'SO1', 2, 0, 7)"),
        QStringLiteral("insert into PO (POID, PONO, RATE, RATETYPE, TAX1AMOUNT) values (1, 'PO1', 4, 1, 8)"),
    });
    // The status 3 stands for a step that has failed in earlier runs. It still counts as pending,
    // and the check at the end expects success to set it to 0 and not merely to lower it.
    EXPECT_TRUE(RunStep("TUpgrade_TaxAmountTransaction", 3)) << LogText().toStdString();
    // The missing taxes are read as -1 so that a null can be told from a 0. S1, S2 and S5 were
    // converted and have 0 there, while S3 at rate 1 and S4 without a rate were not touched and
    // still have nulls.
    EXPECT_EQ(Lines(QStringLiteral("select ARINVOICEID, TAX1AMOUNT, coalesce(TAX2AMOUNT, -1), coalesce(TAX1AMOUNTDP, -1) from "
                                   "ARINV order by 1")),
              (QStringList{QStringLiteral("1|150000|0|30000"), QStringLiteral("2|100000|0|0"), QStringLiteral("3|10|-1|-1"),
                           QStringLiteral("4|10|-1|-1"), QStringLiteral("5|0.9999|0|0")}))
        << "a converted document's missing taxes are none";
    EXPECT_EQ(Lines(QStringLiteral("select TAX1AMOUNT from APINV")), QStringList{QStringLiteral("70000")});
    EXPECT_EQ(Lines(QStringLiteral("select TAX1AMOUNT from APRETURN")), QStringList{QStringLiteral("14000")});
    EXPECT_EQ(Lines(QStringLiteral("select ARREFUNDID, TAX1AMOUNT from ARREFUND order by 1")),
              (QStringList{QStringLiteral("1|15000"), QStringLiteral("2|1")}))
        << "a return without tax rates keeps its amounts";
    EXPECT_EQ(Lines(QStringLiteral("select TAX1AMOUNT from SO union all select TAX1AMOUNT from PO")),
              (QStringList{QStringLiteral("14"), QStringLiteral("2")}));
    EXPECT_EQ(Lines(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_TaxAmountTransaction'")),
              QStringList{QStringLiteral("0")});
}

namespace {

// A sales invoice of a foreign tax: its rate, its tax and the tax the upgrade step is to leave.
struct ForeignTaxCase {
    int ID;
    // Rate, tax and expected result are kept as text. They go into the SQL exactly as written and
    // are compared with the text read back, so no binary rounding of the test's own can hide or
    // cause a difference in the fourth place.
    const char* Rate;
    const char* Tax;
    const char* Expected;
};

// The invoices of the cases at the rate type, the tax in the first `taxes` tax columns, as insert
// statements into rows; what the step is to leave into expected ("ID|tax", a tax a column).
void ForeignTaxInvoices(std::initializer_list<ForeignTaxCase> cases, int rateType, int taxes, QStringList& rows, QStringList& expected)
{
    // The three lists grow by one piece a tax column. For two taxes the joined columns are ",
    // TAX1AMOUNT, TAX2AMOUNT", and the values and results get two places that are both filled with
    // the same amount.
    QStringList columns, values, leaves;
    for (int t = 1; t <= taxes; ++t) {
        columns << QStringLiteral(", TAX%1AMOUNT").arg(t);
        // This marker is filled on its own, before the joined text enters the statement, so its
        // number does not clash with the %3 that stands for the rate there.
        values << QStringLiteral(", %3");
        leaves << QStringLiteral("|%2");
    }
    for (const ForeignTaxCase& c : cases) {
        // The first case of the inverted rates gives: insert into ARINV (ARINVOICEID, INVOICENO,
        // FISCALRATE, RATETYPE, TAX1AMOUNT, TAX2AMOUNT) values (1, 'S1', 0.0001, 1, 20000000,
        // 20000000). The order of the arg calls matters, as each fills the lowest marker left:
        // columns, ID, rate, rate type, values. Rows are added to the list and nothing is cleared,
        // so a caller may put its own statements behind them.
        rows << QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, FISCALRATE, RATETYPE%1) values (%2, 'S%2', %3, %4%5)")
                    .arg(columns.join(QString()))
                    .arg(c.ID)
                    .arg(QLatin1String(c.Rate))
                    .arg(rateType)
                    .arg(values.join(QString()).arg(QLatin1String(c.Tax)));
        // Builds the line as Lines will return it: with two taxes the template is %1|%2|%2, and
        // case 1 becomes 1|200000000000|200000000000.
        expected << QString(QStringLiteral("%1") + leaves.join(QString())).arg(c.ID).arg(QLatin1String(c.Expected));
    }
}

} // namespace

// A large foreign tax is converted exactly and rounded once to four places, as a plain decimal
// product gives it: 6,200,000.5555 at 15,000.1234 is 93,000,773,412.5685(487), beyond what a
// product of two four-place numbers holds in the file's engine.
TEST_F(TaxAssetUpgradeTest, LargeForeignTaxesAreConvertedExactly)
{
    QStringList rows, expected;
    // The engine keeps a product of two four-place numbers at eight places in 64 bits, which ends
    // near 92,233,720,368. Case 1 is just above that. Cases 2 and 3 give 0.00015 and -0.00075 and
    // must round away from zero to 0.0002 and -0.0008. Case 4 gives 1851835.25309..., so cutting
    // off the further places would leave 0.2530 and not 0.2531.
    ForeignTaxInvoices({
        {1, "15000.1234", "6200000.5555", "93000773412.5685"},
        {2, "0.5", "0.0003", "0.0002"},        // half a place rounds away from nought
        {3, "1.5", "-0.0005", "-0.0008"},      // likewise below nought
        {4, "14999.8765", "123.4567", "1851835.2531"},
        {5, "16500", "90000000.0001", "1485000000001.65"},
                       },
                       /*rateType=*/0, /*taxes=*/1, rows, expected);
    ExecAll(rows);
    EXPECT_TRUE(RunStep("TUpgrade_TaxAmountTransaction")) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select ARINVOICEID, TAX1AMOUNT from ARINV order by 1")), expected);
}

// A foreign tax whose rate says how much foreign money one rupiah buys is divided by it exactly
// and rounded once to four places, however large: Rp 200 billion and more, which a quotient of
// two four-place numbers in the file's engine no longer holds.
TEST_F(TaxAssetUpgradeTest, LargeTaxesAtAnInvertedRateAreDividedExactly)
{
    QStringList rows, expected;
    // At eight places 200,000,000,000 needs 2 x 10^19, while 64 bits end near 9.2 x 10^18. Case 4
    // is 123456789.1234 / 0.0003 = 411522630411.33333..., rounded to 0.3333, and case 7 rounds
    // -214285714285.714285... to 0.7143. Both tax columns are filled, so the second must be
    // converted as exactly as the first.
    ForeignTaxInvoices({
        {1, "0.0001", "20000000", "200000000000"},
        {2, "1.5", "300000000000", "200000000000"},
        {3, "3", "200000000000.0001", "66666666666.6667"},
        {4, "0.0003", "123456789.1234", "411522630411.3333"},
        {5, "2", "0.0001", "0.0001"},   // half a place rounds away from nought
        {6, "2", "-0.0001", "-0.0001"}, // likewise below nought
        {7, "0.0007", "-150000000", "-214285714285.7143"},
                       },
                       /*rateType=*/1, /*taxes=*/2, rows, expected);
    // The order, the purchase invoice and its return each hold 20000000 / 0.0001 = 200000000000,
    // so the division is checked in these tables as well.
    rows << QStringLiteral("insert into PO (POID, PONO, RATE, RATETYPE, TAX1AMOUNT) values (1, 'PO1', 0.0001, 1, 20000000)");
    rows << QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, FISCALRATE, RATETYPE, "
                           "TAX1AMOUNT) values (1, 'P1', 'P1', 1, 0.0001, 1, 20000000)");
    // The return is written without a rate. It names purchase invoice 1, whose rate 0.0001 is the
    // one to divide by, so the invoice has to be among the rows.
    rows << QStringLiteral("insert into APRETURN (APRETURNID, INVOICENO, APINVOICEID, RATETYPE, TAX1AMOUNT) values (1, "
                           "'R1', 1, 1, 20000000)");
    ExecAll(rows);
    EXPECT_TRUE(RunStep("TUpgrade_TaxAmountTransaction")) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select ARINVOICEID, TAX1AMOUNT, TAX2AMOUNT from ARINV order by 1")), expected);
    EXPECT_EQ(Lines(QStringLiteral("select TAX1AMOUNT from PO union all select TAX1AMOUNT from APINV union all select "
                                   "TAX1AMOUNT from APRETURN")),
              (QStringList{QStringLiteral("200000000000"), QStringLiteral("200000000000"),
                           QStringLiteral("200000000000")}));
}

// Amounts of one table must not stay converted when another table fails, since the next run would
// convert them a second time.
TEST_F(TaxAssetUpgradeTest, AFailingConversionLeavesEveryAmountAsItWas)
{
    // Only the order table will refuse its update. The sales invoice could be converted without
    // trouble, so its amount tells whether the step gives up all of its work or just the failing
    // part.
    ExecAll({QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, FISCALRATE, RATETYPE, TAX1AMOUNT) values (1, 'S1', "
                            "15000, 0, 10)"),
             QStringLiteral("insert into SO (SOID, SONO, RATE, RATETYPE, TAX1AMOUNT) values (1, 'SO1', 2, 0, 7)"),
             QStringLiteral("create exception E_OLD_SO 'orders are locked'")});
    // The trigger goes in with a call of its own, so that the exception it names has been
    // committed before. It raises that exception on any update of an order.
    ExecAll({QStringLiteral("create trigger SO_OLD_RULE for SO before update as begin exception E_OLD_SO; end")});
    // RunStep commits even after this failure, so the amount 10 found below means that the step
    // itself has undone its changes.
    EXPECT_FALSE(RunStep("TUpgrade_TaxAmountTransaction"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("[Upgrade_TaxAmountTransaction]"))) << LogText().toStdString();
    EXPECT_TRUE(LogText().contains(QStringLiteral("orders are locked"))) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select TAX1AMOUNT from ARINV")), QStringList{QStringLiteral("10")});
    // A failure raises the status by one, here from the pending 1 to 2, so the step stays due for
    // the next upgrade.
    EXPECT_EQ(Lines(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_TaxAmountTransaction'")),
              QStringList{QStringLiteral("2")});
    ExecAll({QStringLiteral("drop trigger SO_OLD_RULE")});
    // The next run starts from the same amounts: converted once.
    TIBTransaction tr;
    // The run is written out here because RunStep would first set the status back to 1. This way
    // the step starts from the 2 its own failure left.
    tr.SetDefaultDatabase(Db.get());
    tr.StartTransaction();
    {
        std::unique_ptr<TUpgrade_Data> step =
            CreateUpgradeStep(QStringLiteral("TUpgrade_TaxAmountTransaction"), nullptr, &tr, Db.get());
        EXPECT_TRUE(step->Execute());
    }
    tr.Commit();
    // Converted once, the taxes are 10 x 15000 and 7 x 2. If the failed run had left its work
    // behind, they would have become 2250000000 and 28.
    EXPECT_EQ(Lines(QStringLiteral("select TAX1AMOUNT from ARINV union all select TAX1AMOUNT from SO")),
              (QStringList{QStringLiteral("150000"), QStringLiteral("14")}));
}

// The step derives a yearly percentage from the depreciation method and the estimated life, and
// leaves the rate alone where it cannot.
TEST_F(TaxAssetUpgradeTest, AssetsKeepAYearlyRateFromTheirMethodAndLife)
{
    // Method 11 gives 1200 / life: 20 for a life of 60 and 171.4286 for 7, rounded to four places.
    // Method 13 gives twice that, 2400 / 60 = 40. Methods 12 and 10 give 0. A life of 0 or null
    // allows no division and keeps the old rate, and so does method 14.
    const struct {
        int method;
        const char* life;
        const char* rate;
    } cases[] = {{11, "60", "20"}, {13, "60", "40"}, {12, "60", "0"}, {10, "24", "0"}, {11, "7", "171.4286"},
                 {11, "0", "5"}, {11, "null", "5"}, {14, "60", "5"}};
    int id = 0;
    for (const auto& c : cases) {
        ++id;
        // Each asset starts at the rate 5, which none of the formulas gives for these lives. A 5
        // read back therefore means untouched, and a 0 means written. The life is inserted without
        // quotes, so the text null becomes a real null.
        Exec(QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DEPMETHOD, ESTIMATEDLIFE, DEPRECIATIONRATE) values (%1, "
                            "'FA-%1', %2, %3, 5)")
                 .arg(id)
                 .arg(c.method)
                 .arg(QLatin1String(c.life)));
    }
    Commit();
    EXPECT_TRUE(RunStep("TUpgrade_FA"));
    const QStringList rates = Lines(QStringLiteral("select DEPRECIATIONRATE from FIXASSET order by ASSETID"));
    ASSERT_EQ(rates.size(), int(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(rates.at(int(i)), QLatin1String(cases[i].rate)) << cases[i].method << " " << cases[i].life;
}

// Assets disposed of before disposals had a table get their disposal row and its history row:
// the date and first other account of the disposal journal, the asset's cost; an asset whose
// journal is gone, that has a quantity or a disposal row already is left alone.
TEST_F(TaxAssetUpgradeTest, AssetsDisposedTheOldWayGetTheirDisposalRows)
{
    // The column list shared by the six inserts, ending in the word values. Each statement adds
    // only its own row in brackets.
    const char* const asset = "(ASSETID, ASSETCODE, DISPOSED, QUANTITY, DISPOSEDHISTID, ASSETACC, ACMDEPRACC, DEPREXPACC, "
                              "ASSETCOST) values ";
    // Assets 1 and 2 qualify. Asset 3 points to journal 73, which has no rows, asset 4 has a
    // quantity, asset 5 is not disposed of, and asset 6 has a disposal row. Assets 4 and 6 point
    // to the existing journal 71, so it can only be their quantity or their row that keeps them
    // out.
    ExecAll({
        QStringLiteral("insert into FIXASSET %1 (1, 'FA-1', 1, null, 71, '1301', '1302', '6201', 1000000)").arg(QLatin1String(asset)),
        QStringLiteral("insert into FIXASSET %1 (2, 'FA-2', 1, null, 72, '1301', '1302', '6201', 500000)").arg(QLatin1String(asset)),
        QStringLiteral("insert into FIXASSET %1 (3, 'FA-3', 1, null, 73, '1301', '1302', '6201', 300000)").arg(QLatin1String(asset)),
        QStringLiteral("insert into FIXASSET %1 (4, 'FA-4', 1, 1, 71, '1301', '1302', '6201', 300000)").arg(QLatin1String(asset)),
        QStringLiteral("insert into FIXASSET %1 (5, 'FA-5', 0, null, null, '1301', '1302', '6201', 300000)").arg(QLatin1String(asset)),
        QStringLiteral("insert into FIXASSET %1 (6, 'FA-6', 1, null, 71, '1301', '1302', '6201', 300000)").arg(QLatin1String(asset)),
        QStringLiteral("insert into FADISPOSED (DISPOSEDID, ASSETID, QUANTITY) values (900, 6, 1)"),
        // The journal of asset 1 closes its cost and depreciation with a loss; that of asset 2
        // touches only its own accounts; asset 3's journal is gone.
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (71, 1, '1302', "
                       "'2019-06-30', 600000, 600000)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (71, 2, '7101', "
                       "'2019-06-30', 400000, 400000)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (71, 3, '1301', "
                       "'2019-06-30', -1000000, -1000000)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (72, 1, '1302', "
                       "'2019-07-31', 500000, 500000)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (72, 2, '1301', "
                       "'2019-07-31', -500000, -500000)"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_FADisposed")) << LogText().toStdString();
    // Account 7101 is the first in journal 71 that is none of the asset's own accounts 1301, 1302
    // and 6201. Journal 72 has no such account, so asset 2 gets its row without one. Both take the
    // date of their journal, a quantity of 1 and the asset's cost as total. Asset 6 is left out of
    // the query because the test wrote its row itself.
    EXPECT_EQ(Lines(QStringLiteral("select ASSETID, DISPOSEDDATE, GLHISTID, coalesce(GAINLOSSACCOUNT, '-'), SELLINGPRICE, "
                                   "coalesce(SELLINGACCOUNT, '-'), QUANTITYTOTAL, QUANTITY, ASSETTOTAL, ASSET, RECONCILED from "
                                   "FADISPOSED where ASSETID <> 6 order by ASSETID")),
              (QStringList{QStringLiteral("1|2019-06-30|71|7101|0|-|1|1|1000000|1000000|0"),
                           QStringLiteral("2|2019-07-31|72|-|0|-|1|1|500000|500000|0")}));
    // The join on DISPOSEDID also proves the link: a history row that names no disposal row, or
    // the wrong one, would be missing here or stand beside another asset.
    EXPECT_EQ(Lines(QStringLiteral("select c.ASSETID, c.CHANGECODE, c.OLDVALUE, c.CHANGEDATE, coalesce(c.GLHISTID, 0), "
                                   "coalesce(c.JVID, 0) from FACHANGES c inner join FADISPOSED d on d.DISPOSEDID = "
                                   "c.DISPOSEDID order by c.ASSETID")),
              (QStringList{QStringLiteral("1|18|0|2019-06-30|0|0"), QStringLiteral("2|18|0|2019-07-31|0|0")}));
    // Counts the row written by the test, so a second row for an asset that had one would show as
    // 2.
    EXPECT_EQ(Lines(QStringLiteral("select count(*) from FADISPOSED where ASSETID = 6")), QStringList{QStringLiteral("1")});
    ExpectSecondRunChangesNothing("TUpgrade_FADisposed");
}

// The reconciliation mark leaves every asset, but only a disposal that was a sale into a bank
// account receives it.
TEST_F(TaxAssetUpgradeTest, TheReconciliationOfASaleIntoTheBankMovesToTheDisposalRow)
{
    // Each disposal row fails in at most one condition. Row 1 has a price, the account 1101 and a
    // reconciled asset. Row 2 belongs to the same asset but has no price, row 3 was sold to the
    // account 1201, and row 4 belongs to an asset that was never reconciled.
    ExecAll({
        QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DISPOSED, RECONCILED, RECONCILEID) values (1, 'FA-1', 1, 1, 44)"),
        QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DISPOSED, RECONCILED, RECONCILEID) values (2, 'FA-2', 1, 1, 45)"),
        QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, DISPOSED, RECONCILED, RECONCILEID) values (3, 'FA-3', 1, 0, null)"),
        QStringLiteral("insert into FADISPOSED (DISPOSEDID, ASSETID, SELLINGPRICE, SELLINGACCOUNT, RECONCILED) values (1, 1, 700, "
                       "'1101', 0)"),
        QStringLiteral("insert into FADISPOSED (DISPOSEDID, ASSETID, SELLINGPRICE, SELLINGACCOUNT, RECONCILED) values (2, 1, 0, "
                       "'1101', 0)"),
        QStringLiteral("insert into FADISPOSED (DISPOSEDID, ASSETID, SELLINGPRICE, SELLINGACCOUNT, RECONCILED) values (3, 2, 700, "
                       "'1201', 0)"),
        QStringLiteral("insert into FADISPOSED (DISPOSEDID, ASSETID, SELLINGPRICE, SELLINGACCOUNT, RECONCILED) values (4, 3, 700, "
                       "'1101', 0)"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_ReconcileFaDisposed"));
    // Only row 1 takes the mark and the number 44 from its asset.
    EXPECT_EQ(Lines(QStringLiteral("select DISPOSEDID, RECONCILED, coalesce(RECONCILEID, 0) from FADISPOSED order by 1")),
              (QStringList{QStringLiteral("1|1|44"), QStringLiteral("2|0|0"), QStringLiteral("3|0|0"), QStringLiteral("4|0|0")}));
    // Asset 2 loses its mark and its number 45 although no disposal row has taken them over. With
    // the assets cleared, a repeated run finds nothing to move.
    EXPECT_EQ(Lines(QStringLiteral("select ASSETID, RECONCILED, coalesce(RECONCILEID, 0) from FIXASSET order by 1")),
              (QStringList{QStringLiteral("1|0|0"), QStringLiteral("2|0|0"), QStringLiteral("3|0|0")}));
    ExpectSecondRunChangesNothing("TUpgrade_ReconcileFaDisposed");
}

// Accounts of the other current asset and liability and the long-term liability types take the
// company's currency when they have none, at every run; the others keep theirs.
TEST_F(TaxAssetUpgradeTest, CurrentAssetAndLiabilityAccountsTakeTheCompanyCurrency)
{
    // The types 10, 14 and 15 are each present without a currency. Account 2952 has one of its
    // own, 2, and 6901 is of a type the step does not handle, so both must come out as they went
    // in.
    ExecAll({QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1901', 'Uang muka', 10)"),
             QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('2901', 'Utang lain', 14)"),
             QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('2951', 'Utang bank', 15)"),
             QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2952', 'Utang USD', "
                            "15, 2)"),
             QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6901', 'Beban lain', 19)")});
    // Run with the status 0, that of a finished step, because this one has to act at every
    // upgrade: accounts without a currency may have been added since the last one.
    EXPECT_TRUE(RunStep("TUpgrade_Data_Account", 0));
    EXPECT_EQ(Lines(QStringLiteral("select GLACCOUNT, coalesce(CURRENCYID, 0) from GLACCNT where GLACCOUNT in ('1901', '2901', "
                                   "'2951', '2952', '6901') order by 1")),
              (QStringList{QStringLiteral("1901|1"), QStringLiteral("2901|1"), QStringLiteral("2951|1"),
                           QStringLiteral("2952|2"), QStringLiteral("6901|0")}));
}

// Administrators get the manufacturing, price and budget rights; the other users take their
// price-adjustment rights from their right to change prices; period ends without a date get
// the month's last day (29 February in a leap year).
TEST_F(TaxAssetUpgradeTest, UsersGetTheNewerRightsAndPeriodEndsTheirDates)
{
    // The last argument separates the administrator, given 0, from the two ordinary users, given
    // 2.
    AddUser(3, QStringLiteral("ADMIN"), 0);
    AddUser(4, QStringLiteral("KASIR"), 2);
    AddUser(5, QStringLiteral("GUDANG"), 2);
    // The first statement puts all users into the state of an older file, and the ones after it
    // then give single users their differing rights, so their order must be kept.
    ExecAll({QStringLiteral("update Users set BOMD = 0, PRICEADJC = null, SHOWBUDGET = null, SHOWRAB = null"),
             QStringLiteral("update Users set CHANGEPRICE = 1 where UserID = 4"),
             QStringLiteral("update Users set CHANGEPRICE = 0 where UserID = 5"),
             QStringLiteral("update Users set PRICEADJC = 0, PRICEADJE = 1 where UserID = 0"),
             QStringLiteral("insert into PERIOD_END (PEID, PERIOD, TAHUN, PEDATE) values (1, 2, 2024, null)"),
             QStringLiteral("insert into PERIOD_END (PEID, PERIOD, TAHUN, PEDATE) values (2, 2, 2023, null)"),
             QStringLiteral("insert into PERIOD_END (PEID, PERIOD, TAHUN, PEDATE) values (3, 4, 2023, '2023-04-15')")});
    EXPECT_TRUE(RunStep("TUpgrade_EEUsers"));
    // The right BOMD goes to the administrator alone, and users 4 and 5 keep their 0. Their four
    // price-adjustment rights repeat CHANGEPRICE, 1 for user 4 and 0 for user 5. The two budget
    // rights were null for everybody and become 1 for everybody.
    EXPECT_EQ(Lines(QStringLiteral("select UserID, BOMD, PRICEADJC, PRICEADJE, PRICEADJD, PRICEADJR, SHOWBUDGET, SHOWRAB from "
                                   "Users where UserID in (3, 4, 5) order by 1")),
              (QStringList{QStringLiteral("3|1|1|1|1|1|1|1"), QStringLiteral("4|0|1|1|1|1|1|1"),
                           QStringLiteral("5|0|0|0|0|0|1|1")}));
    // February ends on the 29th in 2024 and on the 28th in 2023. The third period keeps 15 April,
    // although that is not the last day of its month, because only missing dates are filled.
    EXPECT_EQ(Lines(QStringLiteral("select PEID, PEDATE from PERIOD_END order by 1")),
              (QStringList{QStringLiteral("1|2024-02-29"), QStringLiteral("2|2023-02-28"), QStringLiteral("3|2023-04-15")}));
}

// A reference to the root project is set to null, and one to any other project stays.
TEST_F(TaxAssetUpgradeTest, TheRootProjectIsTakenOutOfTransactions)
{
    // One journal has a line on the root project 90 and a line on the ordinary project 6, so the
    // step must judge each line and not the journal as a whole. The item shows that master data
    // naming the root project is cleared too.
    ExecAll({QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, ISROOT) values (90, 'ROOT', 'Akar', 1)"),
             QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PROJECTID) values "
                            "(81, 1, '1101', '2020-01-02', 5, 5, 90)"),
             QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PROJECTID) values "
                            "(81, 2, '3101', '2020-01-02', -5, -5, 6)"),
             QStringLiteral("update ITEM set PROJECTID = 90 where ITEMNO = 'A'")});
    EXPECT_TRUE(RunStep("TUpgrade_ProjectRootInTx")) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select SEQ, coalesce(PROJECTID, 0) from GLHIST where GLHISTID = 81 order by 1")),
              (QStringList{QStringLiteral("1|0"), QStringLiteral("2|6")}));
    EXPECT_EQ(Lines(QStringLiteral("select coalesce(PROJECTID, 0) from ITEM where ITEMNO = 'A'")), QStringList{QStringLiteral("0")});
}

// Own requisitions, orders, transfers and receipts of goods lose their transaction IDs and get
// fresh ones of their kind from the transaction history, on their branch or the file's own;
// documents imported from another data file keep theirs.
TEST_F(TaxAssetUpgradeTest, OwnDocumentsGetFreshTransactionIdsImportedOnesKeepTheirs)
{
    // RQ1 has no branch and must get 3, the native one. RQ2 is imported, as its
    // IMPORTEDTRANSACTIONID says. PO1 is on the foreign branch 4 but has no imported ID, so it
    // counts as an own document. The two APINV rows differ in POSTED: 0 is a receipt of goods, 1 a
    // purchase invoice.
    ExecAll({QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, ISNATIVE) values (3, 1)"),
             QStringLiteral("insert into BRANCHCODES (BRANCHCODEID, ISNATIVE) values (4, 0)"),
             QStringLiteral("insert into REQUISITION (REQID, REQNO, TRANSACTIONID, BRANCHCODEID) values (1, 'RQ1', 500, null)"),
             QStringLiteral("insert into REQUISITION (REQID, REQNO, TRANSACTIONID, IMPORTEDTRANSACTIONID, BRANCHCODEID) values (2, "
                            "'RQ2', 501, 77, 4)"),
             QStringLiteral("insert into PO (POID, PONO, TRANSACTIONID, BRANCHCODEID) values (1, 'PO1', 502, 4)"),
             QStringLiteral("insert into WTRAN (TRANSFERID, TRANSFERNO, TRANSACTIONID) values (1, 'WT1', 503)"),
             QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, TRANSACTIONID) values (1, 'RI1', 'RI1', "
                            "0, 504)"),
             QStringLiteral("insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, POSTED, TRANSACTIONID) values (2, 'PI1', 'PI1', "
                            "1, 505)")});
    // The order of the two steps matters: the first takes the old IDs away from the own documents,
    // and the second gives them new ones.
    EXPECT_TRUE(RunStep("TUpgrade_DeleteTransactionId_ReqRI"));
    EXPECT_TRUE(RunStep("TUpgrade_TransactionId")) << LogText().toStdString();
    // The kind is looked up by a subselect and not by a join, so a document whose ID has no
    // history row stays in the result with a null kind. The branches of the union come in the
    // order RQ1, RQ2, PO1, WT1, AP1, AP2, which the positions below rely on.
    const QStringList rows = Lines(QStringLiteral(
        "select 'RQ' || r.REQID, r.BRANCHCODEID, r.TRANSACTIONID, (select h.KINDCODE from TRANSHISTORY h where h.TRANSACTIONID = "
        "r.TRANSACTIONID) from REQUISITION r union all select 'PO' || p.POID, p.BRANCHCODEID, p.TRANSACTIONID, (select "
        "h.KINDCODE from TRANSHISTORY h where h.TRANSACTIONID = p.TRANSACTIONID) from PO p union all select 'WT' || "
        "w.TRANSFERID, w.BRANCHCODEID, w.TRANSACTIONID, (select h.KINDCODE from TRANSHISTORY h where h.TRANSACTIONID = "
        "w.TRANSACTIONID) from WTRAN w union all select 'AP' || a.APINVOICEID, coalesce(a.BRANCHCODEID, 0), a.TRANSACTIONID, "
        "(select h.KINDCODE from TRANSHISTORY h where h.TRANSACTIONID = a.TRANSACTIONID) from APINV a"));
    ASSERT_EQ(rows.size(), 6) << rows.join(u' ').toStdString();
    // Splits a row into document, branch, transaction ID and kind, at the positions 0 to 3. The
    // new IDs are not known beforehand, so for renewed documents the fields are checked one by
    // one.
    const auto parts = [&](int i) { return rows.at(i).split(u'|'); };
    EXPECT_EQ(parts(0).at(1), QStringLiteral("3")) << "an own requisition without branch takes the file's own";
    EXPECT_EQ(parts(0).at(3), QStringLiteral("79"));
    EXPECT_EQ(rows.at(1), QStringLiteral("RQ2|4|501|<null>")) << "imported: kept";
    EXPECT_EQ(parts(2).at(1), QStringLiteral("4"));
    EXPECT_EQ(parts(2).at(3), QStringLiteral("110"));
    EXPECT_EQ(parts(3).at(3), QStringLiteral("165"));
    EXPECT_EQ(parts(4).at(3), QStringLiteral("135"));
    EXPECT_EQ(rows.at(5), QStringLiteral("AP2|0|505|<null>")) << "a purchase invoice keeps its ID";
    QSet<QString> ids;
    // The renewed documents, without the imported requisition and the purchase invoice. Four
    // entries in the set mean that no two of them share an ID.
    for (int i : {0, 2, 3, 4})
        ids.insert(parts(i).at(2));
    EXPECT_EQ(ids.size(), 4);
    // RQ1 had the ID 500 before. Finding it again would mean that the old ID had been kept and not
    // replaced.
    EXPECT_FALSE(ids.contains(QStringLiteral("500")));
}

// Checks the flag text by itself first, then the whole step on one user and the company row.
TEST_F(TaxAssetUpgradeTest, TaxReportRightsFollowTheFinancialReportRightsAndTheTaxFlagsAreSet)
{
    // From an empty text come 28 characters with ones at the positions 16, 19 and 20, counted from
    // 1. The text full of ones shows what else happens: position 17 is set to 0, and all others,
    // 18 among them, keep their value. A shorter text is first filled up with zeros on the right.
    EXPECT_EQ(TUpgrade_UpdatePrivilageUsers::WithTaxFlags(QString()), QStringLiteral("0000000000000001001100000000"));
    EXPECT_EQ(TUpgrade_UpdatePrivilageUsers::WithTaxFlags(QStringLiteral("1111111111111111111111111111")),
              QStringLiteral("1111111111111111011111111111"));
    EXPECT_EQ(TUpgrade_UpdatePrivilageUsers::WithTaxFlags(QStringLiteral("10")), QStringLiteral("1000000000000001001100000000"));
    AddUser(4, QStringLiteral("KASIR"), 2);
    // The financial report rights are 1, 0, 1 and 1. TAXD is the one tax right that has a value
    // already, a 0 that differs from the right it would otherwise follow.
    ExecAll({QStringLiteral("update Users set TAXC = null, TAXE = null, TAXD = 0, TAXR = null, FINANCIALREPORTC = 1, "
                            "FINANCIALREPORTE = 0, FINANCIALREPORTD = 1, FINANCIALREPORTR = 1 where UserID = 4"),
             QStringLiteral("update Company set Reserved1 = '0101', TaxationNumber = 0")});
    EXPECT_TRUE(RunStep("TUpgrade_UpdatePrivilageUsers"));
    // The three null rights take 1, 0 and 1, and TAXD keeps its 0: rights are filled in and never
    // overwritten.
    EXPECT_EQ(Lines(QStringLiteral("select TAXC, TAXE, TAXD, TAXR from Users where UserID = 4")),
              QStringList{QStringLiteral("1|0|0|1")});
    // The old text 0101 stays at the front, is filled up to 28 characters and gets the tax flags.
    EXPECT_EQ(Lines(QStringLiteral("select Reserved1, TaxationNumber from Company")),
              QStringList{QStringLiteral("0101000000000001001100000000|1")});
}

// Projects with jobs are contractor projects, and so are those above and below them; their
// jobs are priced from their lines (a subtotal from its members), the survey progress kept per
// survey becomes the running total, and budgets, flags and invoices are filled.
TEST_F(TaxAssetUpgradeTest, ProjectsAreClassifiedPricedAndTheirSurveysMadeRunningTotals)
{
    // Project 30 has the children 31 and 33, and 32 lies below 31. Only 32 has jobs, and 34 stands
    // alone. Jobs 3 and 4 have lines of their own and belong to subtotal 2, which belongs to
    // subtotal 1. The small job 4 has two lines of 0.3333 x 3, so rounding to fewer than four
    // places would show.
    ExecAll({
        QStringLiteral("update PROJECT set TYPEOFPROJECT = null"),
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID) values (30, 'G', 'Induk', null)"),
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID) values (31, 'P', 'Anak', 30)"),
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID) values (32, 'C', 'Cucu', 31)"),
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID) values (33, 'S', 'Saudara', 30)"),
        QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, SUBPROJECTID, PROJECTAMOUNT) values (34, 'L', "
                       "'Lain', null, 900000)"),
        QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINETYPE, TOTALID) values (1, 32, 0, null)"),
        QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINETYPE, TOTALID) values (2, 32, 0, 1)"),
        QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINETYPE, TOTALID) values (3, 32, 1, 2)"),
        QStringLiteral("insert into PROJECTJOB (ID, PROJECTID, LINETYPE, TOTALID) values (4, 32, 1, 2)"),
        QStringLiteral("insert into PROJECTJOBITEM (ID, SEQ, QUANTITY, STANDARDPRICE) values (3, 1, 2, 1000)"),
        QStringLiteral("insert into PROJECTJOBCOST (ID, SEQ, QUANTITY, STANDARDPRICE) values (3, 1, 1, 500)"),
        QStringLiteral("insert into PROJECTJOBITEM (ID, SEQ, QUANTITY, STANDARDPRICE) values (4, 1, 0.3333, 3)"),
        QStringLiteral("insert into PROJECTJOBITEM (ID, SEQ, QUANTITY, STANDARDPRICE) values (4, 2, 0.3333, 3)"),
        // Surveys of project 32: job 3 at 30 on 1 May and 20 on 1 June (kept per survey); of
        // project 33: growing 30 to 50 on the same dates (kept as totals already).
        QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, PROJECTID, SURVEYDATE) values (1, 'SV1', 32, '2020-05-01')"),
        QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, PROJECTID, SURVEYDATE) values (2, 'SV2', 32, '2020-06-01')"),
        QStringLiteral("insert into PROJECTSURVEYDET (ID, SEQ, JOBID, PROGRESS) values (1, 1, 3, 30)"),
        QStringLiteral("insert into PROJECTSURVEYDET (ID, SEQ, JOBID, PROGRESS) values (2, 1, 3, 20)"),
        QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, PROJECTID, SURVEYDATE) values (3, 'SV3', 33, '2020-05-01')"),
        QStringLiteral("insert into PROJECTSURVEY (ID, SURVEYNO, PROJECTID, SURVEYDATE) values (4, 'SV4', 33, '2020-06-01')"),
        QStringLiteral("insert into PROJECTSURVEYDET (ID, SEQ, JOBID, PROGRESS) values (3, 1, 9, 30)"),
        QStringLiteral("insert into PROJECTSURVEYDET (ID, SEQ, JOBID, PROGRESS) values (4, 1, 9, 50)"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, PROJECTID, PROJECTPMTSEQ, PROJECTAMOUNT) values (1, 'S1', 34, "
                       "1, null)"),
        QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, PROJECTID, PROJECTPMTSEQ, PROJECTAMOUNT) values (2, 'S2', 34, "
                       "null, null)"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_Data_Project")) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select PROJECTID, TYPEOFPROJECT from PROJECT order by 1")),
              (QStringList{QStringLiteral("6|0"), QStringLiteral("30|1"), QStringLiteral("31|1"), QStringLiteral("32|1"),
                           QStringLiteral("33|1"), QStringLiteral("34|0")}))
        << "the grandchild's jobs make its parent and grandparent contractor projects, and the sibling below them";
    // Job 3 is 2 x 1000 = 2000 of items and 500 of cost, and job 4 is 0.9999 + 0.9999 = 1.9998.
    // Subtotal 2 adds them to 2001.9998 and 500, and subtotal 1 takes over subtotal 2, so the
    // members have to be priced before the totals above them.
    EXPECT_EQ(Lines(QStringLiteral("select ID, ITEMPRICE, COSTPRICE, REALPRICE, FACTORQTY, ISTOVENDOR, ISADDENDUM from "
                                   "PROJECTJOB order by ID")),
              (QStringList{QStringLiteral("1|2001.9998|500|2501.9998|1|0|0"), QStringLiteral("2|2001.9998|500|2501.9998|1|0|0"),
                           QStringLiteral("3|2000|500|2500|1|0|0"), QStringLiteral("4|1.9998|0|1.9998|1|0|0")}));
    // Project 32 falls from 30 to 20, which a running total would not do, so its second survey
    // becomes 30 + 20 = 50. Project 33 grows from 30 to 50 and stays as it is. The converted
    // values grow as well, which keeps the repeated run below from adding them up again.
    EXPECT_EQ(Lines(QStringLiteral("select ID, PROGRESS from PROJECTSURVEYDET order by ID")),
              (QStringList{QStringLiteral("1|30"), QStringLiteral("2|50"), QStringLiteral("3|30"), QStringLiteral("4|50")}));
    // Invoice 1 has a payment number of the project and takes the project's 900000. Invoice 2
    // belongs to the same project but has no such number, so its amount stays null.
    EXPECT_EQ(Lines(QStringLiteral("select ARINVOICEID, coalesce(PROJECTAMOUNT, 0) from ARINV order by 1")),
              (QStringList{QStringLiteral("1|900000"), QStringLiteral("2|0")}));
    ExpectSecondRunChangesNothing("TUpgrade_Data_Project");
}

// Items take their inventory group from how production uses them: materials 0, products 3,
// both 2; the group 1 is never changed.
TEST_F(TaxAssetUpgradeTest, ItemsTakeTheirInventoryGroupFromHowProductionUsesThem)
{
    // M is only a material and P only has a bill. X is a material in that bill and also comes out
    // of a production result, so it is both. K is a material but starts in group 1, which is
    // protected. N is not used at all. The start value 4 is none of the groups the step assigns,
    // so it marks an untouched item.
    ExecAll({
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP) values ('M', 'Bahan', 0, 4)"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP) values ('P', 'Produk', 0, 4)"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP) values ('X', 'Setengah jadi', 0, "
                       "4)"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP) values ('K', 'Kemasan', 0, 1)"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, INVENTORYGROUP) values ('N', 'Lain', 0, 4)"),
        QStringLiteral("insert into PRODBOM (BOMID, BOMNO, ITEMNO) values (1, 'BOM-P', 'P')"),
        QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO) values (1, 1, 'M')"),
        QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO) values (1, 2, 'X')"),
        QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO) values (1, 3, 'K')"),
        QStringLiteral("insert into PRODRESULT (ID, RESULTNO) values (1, 'R-1')"),
        QStringLiteral("insert into PRODRESULTDET (ID, SEQ, ITEMNO) values (1, 1, 'X')"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_InventoryPartEE"));
    // P counts as a product through its bill and X through its result, so both sources must be
    // looked at. N still has 4 because an item that production does not use is not reclassified.
    EXPECT_EQ(Lines(QStringLiteral("select ITEMNO, INVENTORYGROUP from ITEM where ITEMNO in ('M', 'P', 'X', 'K', 'N') order by "
                                   "1")),
              (QStringList{QStringLiteral("K|1"), QStringLiteral("M|0"), QStringLiteral("N|4"), QStringLiteral("P|3"),
                           QStringLiteral("X|2")}));
    ExpectSecondRunChangesNothing("TUpgrade_InventoryPartEE");
}

// One step is run three times on the same journals, each time with more of the set-up in place,
// since its decision depends on work orders and default accounts.
TEST_F(TaxAssetUpgradeTest, PeriodEndManufacturingJournalsTakeTheirKindFromTheWorkInProcessAccounts)
{
    // Reads the journals anew at each call, as they are compared after every one of the three
    // runs.
    const auto journals = [this] { return Lines(QStringLiteral("select JVID, TRANSTYPE from JV order by 1")); };
    // The first three journals are period-end ones on the accounts 1301, 1302 and 6201. Journal 4
    // has another source and no lines, and its kind is changed by the first run all the same.
    ExecAll({
        QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (1, 'PE-1', 'PE', 'MF3')"),
        QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT) values (1, 1, '1301')"),
        QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (2, 'PE-2', 'PE', 'MFG')"),
        QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT) values (2, 1, '1302')"),
        QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (3, 'PE-3', 'PE', 'MF3')"),
        QStringLiteral("insert into JVDET (JVID, SEQ, GLACCOUNT) values (3, 1, '6201')"),
        QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE) values (4, 'JV-4', 'JV', 'MF3')"),
    });
    // Without work orders every manufacturing journal is of the older kind.
    EXPECT_TRUE(RunStep("TUpgrade_PEProdV3"));
    EXPECT_EQ(journals(), (QStringList{QStringLiteral("1|MFG"), QStringLiteral("2|MFG"), QStringLiteral("3|MFG"),
                                       QStringLiteral("4|MFG")}));
    // With work orders and no work-in-process account nothing changes.
    ExecAll({QStringLiteral("insert into WO (ID, WONO) values (1, 'WO-1')"),
             QStringLiteral("update JV set TRANSTYPE = 'MF3' where JVID in (1, 3)")});
    // Journals 1 and 3 have been set back to MF3 while 2 and 4 are MFG, so both kinds are present
    // and a change in either direction would be seen.
    EXPECT_TRUE(RunStep("TUpgrade_PEProdV3"));
    EXPECT_EQ(journals(), (QStringList{QStringLiteral("1|MF3"), QStringLiteral("2|MFG"), QStringLiteral("3|MF3"),
                                       QStringLiteral("4|MFG")}));
    // A journal on the actual or the standard work in process is of the version-3 kind.
    ExecAll({QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_ACTUAL', '1301')"),
             QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_STANDARD', '1302')")});
    // With 1301 and 1302 named as work in process, journal 2 changes from MFG to MF3 and journal
    // 3, on 6201, from MF3 to MFG. Journal 1 is right already, and journal 4 keeps the older kind.
    EXPECT_TRUE(RunStep("TUpgrade_PEProdV3"));
    EXPECT_EQ(journals(), (QStringList{QStringLiteral("1|MF3"), QStringLiteral("2|MF3"), QStringLiteral("3|MFG"),
                                       QStringLiteral("4|MFG")}));
}

// Releases and results take the work-in-process account and their work-order links; without
// the account set the step fails with its message and changes nothing; a file without any
// release or result needs none.
TEST_F(TaxAssetUpgradeTest, ReleasesAndResultsTakeTheWorkInProcessAccountAndTheirWorkOrderLinks)
{
    // Has to come before the rows below are written, while the file has neither a release nor a
    // result.
    EXPECT_TRUE(RunStep("TUpgrade_WIPAccount")) << "no release or result: no account needed";
    ExecAll({
        QStringLiteral("insert into WO (ID, WONO) values (1, 'WO-1')"),
        QStringLiteral("insert into WODET (ID, WOID, ITEMNO) values (11, 1, 'A')"),
        QStringLiteral("insert into WODETMAT (WODETID, SEQ, ITEMNO) values (11, 1, 'B')"),
        QStringLiteral("insert into WODETMAT (WODETID, SEQ, ITEMNO) values (11, 2, 'S')"),
        QStringLiteral("insert into MATRLS (ID, RELEASENO, WODETID, WOID, WIPACCOUNT) values (1, 'MR-1', 11, null, null)"),
        QStringLiteral("insert into MATRLSDET (ID, SEQ, ITEMNO, WODETID, WOSEQ) values (1, 1, 'S', null, null)"),
        QStringLiteral("insert into MATRLSDET (ID, SEQ, ITEMNO, WODETID, WOSEQ) values (1, 2, 'A', null, null)"),
        QStringLiteral("insert into PRODRESULT (ID, RESULTNO, WODETID, WOID, WIPACCOUNT) values (1, 'R-1', 11, null, '1302')"),
        QStringLiteral("insert into PRODRESULTDET (ID, SEQ, ITEMNO, WODETID) values (1, 1, 'A', null)"),
    });
    EXPECT_FALSE(RunStep("TUpgrade_WIPAccount"));
    EXPECT_TRUE(LogText().contains(QStringLiteral("Default Account for WIP Inventory is not yet defined....\rSee "
                                                  "\"Preferences\"")))
        << LogText().toStdString();
    // The release still has no account after the failed run, so nothing of the step was left
    // behind.
    EXPECT_EQ(Lines(QStringLiteral("select coalesce(WIPACCOUNT, '-') from MATRLS")), QStringList{QStringLiteral("-")});
    // This default account is what the failed run was missing. With it in place the same step can
    // succeed on the same rows.
    ExecAll({QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('WIP_INVENTORY', '1301')")});
    EXPECT_TRUE(RunStep("TUpgrade_WIPAccount"));
    EXPECT_TRUE(RunStep("TUpgrade_MRPRDetail"));
    EXPECT_EQ(Lines(QStringLiteral("select WIPACCOUNT, WOID from MATRLS union all select WIPACCOUNT, WOID from PRODRESULT")),
              (QStringList{QStringLiteral("1301|1"), QStringLiteral("1302|1")}));
    // S is the second material of the work order's line, hence 2. Both lines take the 11 from the
    // head of their release.
    EXPECT_EQ(Lines(QStringLiteral("select SEQ, coalesce(WOSEQ, 0), WODETID from MATRLSDET order by SEQ")),
              (QStringList{QStringLiteral("1|2|11"), QStringLiteral("2|0|11")}))
        << "a line whose item the work order's line does not use names no material line";
    EXPECT_EQ(Lines(QStringLiteral("select WODETID from PRODRESULTDET")), QStringList{QStringLiteral("11")});
}

// A history row is kept as it is when an existing release or result refers to it. The others
// change to the types of the former version.
TEST_F(TaxAssetUpgradeTest, HistoryNoCurrentReleaseOrResultHoldsTakesTheFormerVersionsTypes)
{
    // Release 5 holds the ledger entry 61 and, through its line, the item history 901. The entries
    // 902 and 62 have the same types but belong to a document 7 that does not exist, and 903 and
    // 63 to a result 8 that does not exist either.
    ExecAll({
        QStringLiteral("insert into MATRLS (ID, RELEASENO, GLHISTID) values (5, 'MR-5', 61)"),
        QStringLiteral("insert into MATRLSDET (ID, SEQ, ITEMNO, ITEMHISTID) values (5, 1, 'A', 901)"),
        QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXTYPE, INVOICEID, QUANTITY) values (901, 'A', 'MR', 5, -1)"),
        QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXTYPE, INVOICEID, QUANTITY) values (902, 'A', 'MR', 7, -1)"),
        QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXTYPE, INVOICEID, QUANTITY) values (903, 'A', 'RG', 8, 1)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE, "
                       "INVOICEID) values (61, 1, '1301', '2020-01-02', 0, 0, 'PD', 'MR', 5)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE, "
                       "INVOICEID) values (62, 1, '1301', '2020-01-02', 0, 0, 'PD', 'MR', 7)"),
        QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, SOURCE, TRANSTYPE, "
                       "INVOICEID) values (63, 1, '1301', '2020-01-02', 0, 0, 'PD', 'RES', 8)"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_HistoryEEv3"));
    // Of the two MR rows only 902 becomes M3, so the link to a release decides and not the type
    // alone. The result row changes from RG to R3.
    EXPECT_EQ(Lines(QStringLiteral("select ITEMHISTID, TXTYPE from ITEMHIST where ITEMHISTID > 900 order by 1")),
              (QStringList{QStringLiteral("901|MR"), QStringLiteral("902|M3"), QStringLiteral("903|R3")}));
    // In the ledger it is the source that changes, from PD to P3, for the release entry and the
    // result entry alike.
    EXPECT_EQ(Lines(QStringLiteral("select GLHISTID, SOURCE from GLHIST where GLHISTID in (61, 62, 63) order by 1")),
              (QStringList{QStringLiteral("61|PD"), QStringLiteral("62|P3"), QStringLiteral("63|P3")}));
}

// Work-order lines of releases written without their line take the date of their last release
// or result; a line whose date is that already is not written, one without any keeps its own.
TEST_F(TaxAssetUpgradeTest, WorkOrderLinesTakeTheDateOfTheirLastReleaseOrResult)
{
    // Called before RunStep asks for a manufacturing step by its name.
    RegisterManufacturingUpgradeSteps();
    ExecAll({
        QStringLiteral("insert into WO (ID, WONO) values (1, 'WO-1')"),
        QStringLiteral("insert into WODET (ID, WOID, ITEMNO, MAXDATE) values (11, 1, 'A', '2020-01-01')"),
        QStringLiteral("insert into WODET (ID, WOID, ITEMNO, MAXDATE) values (12, 1, 'A', '2020-03-05')"),
        QStringLiteral("insert into WODET (ID, WOID, ITEMNO, MAXDATE) values (13, 1, 'A', null)"),
        QStringLiteral("insert into MATRLS (ID, RELEASENO, WOID, WODETID, RELEASEDATE) values (1, 'MR-1', 1, null, "
                       "'2020-03-05')"),
        QStringLiteral("insert into MATRLSDET (ID, SEQ, ITEMNO, WODETID) values (1, 1, 'B', 11)"),
        QStringLiteral("insert into MATRLSDET (ID, SEQ, ITEMNO, WODETID) values (1, 2, 'B', 12)"),
        QStringLiteral("insert into PRODRESULT (ID, RESULTNO, WOID, WODETID, RESULTDATE) values (1, 'R-1', 1, 11, "
                       "'2020-04-10')"),
        QStringLiteral("insert into PRODRESULTDET (ID, SEQ, ITEMNO, WODETID) values (1, 1, 'A', 11)"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_MaxDateWODet")) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select ID, MAXDATE from WODET order by ID")),
              (QStringList{QStringLiteral("11|2020-04-10"), QStringLiteral("12|2020-03-05"), QStringLiteral("13|<null>")}));
    ExpectSecondRunChangesNothing("TUpgrade_MaxDateWODet");
}

// The bills of an older file's manufacturing tables (which the current structure no longer has:
// the test makes them as an older file had them) are copied into the production bills through
// the bill module: header, materials, sub-bills as their products, conversion lines; a product
// used as a material becomes of both groups; a second run copies nothing again.
TEST_F(TaxAssetUpgradeTest, TheOldBillsOfMaterialsAreCopiedIntoTheProductionBills)
{
    RegisterManufacturingUpgradeSteps();
    // The copy goes through the bill module, so the test provides a user 0 and gives it the two
    // rights BOMC and BOME before the step runs.
    AddUser(0, QStringLiteral("SUPERVISOR"), 0);
    // The tables are created in this call and filled in the next, so their definitions are
    // committed before the first row is inserted.
    ExecAll({QStringLiteral("update USERS set BOMC = 1, BOME = 1 where USERID = 0"),
             QStringLiteral("create table BOM (BOMID integer not null, BOMNO varchar(30), DESCRIPTION varchar(80), RESERVED1 "
                            "varchar(80), RESERVED2 varchar(80), RESERVED3 varchar(80), RESERVED4 varchar(80), RESERVED5 "
                            "varchar(80), SUSPENDED smallint, BOMISDEFAULT smallint, ITEMNO varchar(30), UNIT varchar(3), "
                            "UNITRATIO numeric(18,4), MINQTY numeric(18,4), QTYBUILD numeric(18,4))"),
             QStringLiteral("create table BOMMATDET (BOMID integer, SEQ integer, MATERIALNO varchar(30), UNIT varchar(3), "
                            "UNITRATIO numeric(18,4), MATERIALQTY numeric(18,4), COST numeric(18,4), ITEMRESERVED1 "
                            "varchar(80))"),
             QStringLiteral("create table BOMMATBOMDET (BOMID integer, SEQ integer, REFFBOMID integer, UNIT varchar(3), "
                            "UNITRATIO numeric(18,4), QUANTITY numeric(18,4), COST numeric(18,4))"),
             QStringLiteral("create table BOMPRODEXPENSEDET (BOMID integer, SEQ integer, PRODEXPENSEID integer, CONVHOUR "
                            "numeric(18,4), COST numeric(18,4), RESERVED1 varchar(80))")});
    // The old bills are inserted without column names, so the values follow the order of the
    // create statements. BOM-P has the minimum 2 and the build quantity 4, different numbers that
    // would reveal a swap. Its second line refers to bill 1, whose product is Q.
    ExecAll({
        QStringLiteral("update ITEM set UNIT1 = 'PCS', INVENTORYGROUP = 0 where ITEMNO in ('A', 'B')"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, INVENTORYGROUP) values ('P', 'Kursi', 0, "
                       "'PCS', 3)"),
        QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, INVENTORYGROUP) values ('Q', 'Rangka', 0, "
                       "'PCS', 3)"),
        QStringLiteral("insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, DEFSTANDARDCOST, SUSPENDED) values (1, "
                       "'CC-1', 'Jam mesin', 1500, 0)"),
        QStringLiteral("insert into BOM values (1, 'BOM-Q', 'Rangka kursi', null, null, null, null, null, 0, 1, 'Q', 'PCS', 1, "
                       "1, 1)"),
        QStringLiteral("insert into BOM values (2, 'BOM-P', 'Kursi jadi', 'r1', null, null, null, null, 0, 1, 'P', 'PCS', 1, "
                       "2, 4)"),
        QStringLiteral("insert into BOMMATDET values (1, 1, 'A', 'PCS', 1, 3, 100, 'kayu')"),
        QStringLiteral("insert into BOMMATDET values (2, 1, 'B', 'PCS', 1, 2, 50, null)"),
        QStringLiteral("insert into BOMMATBOMDET values (2, 2, 1, 'PCS', 1, 1, 300)"),
        QStringLiteral("insert into BOMPRODEXPENSEDET values (2, 1, 1, 2, 1500, null)"),
    });
    EXPECT_TRUE(RunStep("TUpgrade_BOM")) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select BOMNO, ITEMNO, QTYBUILD, MINQTY, coalesce(RESERVED1, '-') from PRODBOM order by "
                                   "BOMNO")),
              (QStringList{QStringLiteral("BOM-P|P|4|2|r1"), QStringLiteral("BOM-Q|Q|1|1|-")}));
    // The sub-bill of BOM-P has become the material Q, the product of the bill it referred to,
    // with its quantity 1, and it follows B as in the old sequence. The bills are identified by
    // number, so the test does not depend on the IDs the copies get.
    EXPECT_EQ(Lines(QStringLiteral("select b.BOMNO, m.MATERIALNO, m.MATERIALQTY from PRODBOMMAT m inner join PRODBOM b on "
                                   "b.BOMID = m.BOMID order by b.BOMNO, m.SEQ")),
              (QStringList{QStringLiteral("BOM-P|B|2"), QStringLiteral("BOM-P|Q|1"), QStringLiteral("BOM-Q|A|3")}));
    // Only BOM-P had a conversion line. It arrives with its expense 1 and its 2 hours.
    EXPECT_EQ(Lines(QStringLiteral("select b.BOMNO, e.PRODEXPENSEID, e.CONVHOUR from PRODBOMEXPENSE e inner join PRODBOM b on "
                                   "b.BOMID = e.BOMID")),
              QStringList{QStringLiteral("BOM-P|1|2")});
    // Q has a bill of its own and is now a material of BOM-P, so it changes from 3 to 2. P is used
    // in no other bill and stays at 3.
    EXPECT_EQ(Lines(QStringLiteral("select ITEMNO, INVENTORYGROUP from ITEM where ITEMNO in ('P', 'Q') order by 1")),
              (QStringList{QStringLiteral("P|3"), QStringLiteral("Q|2")}));
    ExpectSecondRunChangesNothing("TUpgrade_BOM");
}

// The selling-price adjustments an older file kept in tables of their own (the current structure
// has them not: the test makes them as an older file had them). With two adjustments effective on
// 1 March (7 and 9) and one on 1 February (5), document 5 and then document 9 become the first
// material standard costs: a standard cost of 0 and the five new price levels, each item's values
// those of a plain reading of the old lines. Once there are standard costs nothing is copied again.
TEST_F(TaxAssetUpgradeTest, TheNewestSellingPriceAdjustmentsBecomeTheFirstStandardCosts)
{
    ExecAll({QStringLiteral("create table ITEMPRICEADJ (ID integer not null, ITEMPRICEADJNO varchar(30), ITEMPRICEADJDATE "
                            "date, EFFECTIVEDATE date, DESCRIPTION varchar(256))"),
             QStringLiteral("create table ITEMPRICEADJDET (ID integer not null, ITEMNO varchar(30), NEWITEMPRICELEVEL1 "
                            "numeric(18,4), NEWITEMPRICELEVEL2 numeric(18,4), NEWITEMPRICELEVEL3 numeric(18,4), "
                            "NEWITEMPRICELEVEL4 numeric(18,4), NEWITEMPRICELEVEL5 numeric(18,4))")});
    // The adjustments 3 and 7 must not be copied, and their prices are all 1 or all 7, so they
    // would stand out. Adjustment 5 has a 0 as fourth price and a null as fifth for item A, two
    // cases the copy has to keep apart.
    ExecAll({
        QStringLiteral("insert into ITEMPRICEADJ values (3, 'PA-3', '2020-01-02', '2020-01-05', 'Januari')"),
        QStringLiteral("insert into ITEMPRICEADJ values (5, 'PA-5', '2020-01-25', '2020-02-01', 'Februari')"),
        QStringLiteral("insert into ITEMPRICEADJ values (7, 'PA-7', '2020-02-20', '2020-03-01', 'Maret')"),
        QStringLiteral("insert into ITEMPRICEADJ values (9, 'PA-9', '2020-02-21', '2020-03-01', 'Maret kedua')"),
        QStringLiteral("insert into ITEMPRICEADJDET values (3, 'A', 1, 1, 1, 1, 1)"),
        QStringLiteral("insert into ITEMPRICEADJDET values (5, 'A', 1000.1234, 990.5, 980, 0, null)"),
        QStringLiteral("insert into ITEMPRICEADJDET values (5, 'B', 250, 245.25, 240, 235, 230)"),
        QStringLiteral("insert into ITEMPRICEADJDET values (7, 'A', 7, 7, 7, 7, 7)"),
        QStringLiteral("insert into ITEMPRICEADJDET values (9, 'A', 1100.0001, 1090, 1080, 1070, 1060)"),
    });
    // The history is counted beforehand because the file may have entries already. Only the
    // increase of two, one for each copied document, is expected later.
    const int transactionsBefore = Lines(QStringLiteral("select count(*) from TRANSHISTORY")).value(0).toInt();
    EXPECT_TRUE(RunStep("TUpgrade_SellingPrice")) << LogText().toStdString();
    // Sorted by their new IDs, so this also checks that the older adjustment is copied first.
    EXPECT_EQ(Lines(QStringLiteral("select STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION, BRANCHCODEID from "
                                   "MATERIALSTANDARDCOST order by ID")),
              (QStringList{QStringLiteral("PA-5|2020-01-25|2020-02-01|Februari|0"),
                           QStringLiteral("PA-9|2020-02-21|2020-03-01|Maret kedua|0")}));
    // Each copied line against the old line it came from.
    const QString copied = QStringLiteral(
        "select m.STANDARDNO, d.ITEMNO, d.STANDARDCOST, coalesce(d.PRICE1, -1), coalesce(d.PRICE2, -1), "
        "coalesce(d.PRICE3, -1), coalesce(d.PRICE4, -1), coalesce(d.PRICE5, -1) from MATERIALSTDCOSTDET d inner join "
        "MATERIALSTANDARDCOST m on m.ID = d.ID order by 1, 2");
    // The same columns read straight from the old tables. The zero is cast to the type of a
    // four-place price so that both queries return it in the same form, and -1 stands for a
    // missing price on both sides.
    const QString expected = QStringLiteral(
        "select a.ITEMPRICEADJNO, d.ITEMNO, cast(0 as numeric(18,4)), coalesce(d.NEWITEMPRICELEVEL1, -1), "
        "coalesce(d.NEWITEMPRICELEVEL2, -1), coalesce(d.NEWITEMPRICELEVEL3, -1), coalesce(d.NEWITEMPRICELEVEL4, -1), "
        "coalesce(d.NEWITEMPRICELEVEL5, -1) from ITEMPRICEADJDET d inner join ITEMPRICEADJ a on a.ID = d.ID where a.ID in "
        "(5, 9) order by 1, 2");
    EXPECT_EQ(Lines(copied), Lines(expected));
    // Two empty results would be equal as well, so the number is checked too: items A and B of
    // PA-5 and item A of PA-9.
    EXPECT_EQ(Lines(copied).size(), 3);
    // Each copy is a transaction of its own for the exchange, as a new adjustment is.
    EXPECT_EQ(Lines(QStringLiteral("select count(distinct m.TRANSACTIONID) from MATERIALSTANDARDCOST m inner join "
                                   "TRANSHISTORY h on h.TRANSACTIONID = m.TRANSACTIONID and h.KINDCODE = 20")),
              QStringList{QStringLiteral("2")});
    EXPECT_EQ(Lines(QStringLiteral("select count(*) from TRANSHISTORY")).value(0).toInt(), transactionsBefore + 2);
    EXPECT_EQ(Lines(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_SellingPrice'")),
              QStringList{QStringLiteral("0")});
    ExpectSecondRunChangesNothing("TUpgrade_SellingPrice");
}

// A file without the old tables, or whose old adjustments are empty, has nothing to copy: the step
// is done without writing anything. A copy the file refuses (two adjustments of one number) is
// undone whole, its reason in the day's log, and the step's status rises by one.
TEST_F(TaxAssetUpgradeTest, ASellingPriceCopyWithNothingToCopyOrRefusedWritesNothing)
{
    // First case: the old tables do not exist at all. That counts as nothing to do, so the step
    // succeeds and its status goes to 0.
    EXPECT_TRUE(RunStep("TUpgrade_SellingPrice")) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select count(*) from MATERIALSTANDARDCOST")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Lines(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_SellingPrice'")),
              QStringList{QStringLiteral("0")});

    // Second case: the tables exist but have no rows. RunStep makes the finished step pending
    // again, so it really looks at them.
    ExecAll({QStringLiteral("create table ITEMPRICEADJ (ID integer not null, ITEMPRICEADJNO varchar(30), ITEMPRICEADJDATE "
                            "date, EFFECTIVEDATE date, DESCRIPTION varchar(256))"),
             QStringLiteral("create table ITEMPRICEADJDET (ID integer not null, ITEMNO varchar(30), NEWITEMPRICELEVEL1 "
                            "numeric(18,4), NEWITEMPRICELEVEL2 numeric(18,4), NEWITEMPRICELEVEL3 numeric(18,4), "
                            "NEWITEMPRICELEVEL4 numeric(18,4), NEWITEMPRICELEVEL5 numeric(18,4))")});
    EXPECT_TRUE(RunStep("TUpgrade_SellingPrice")) << LogText().toStdString();
    EXPECT_EQ(Lines(QStringLiteral("select count(*) from MATERIALSTANDARDCOST")), QStringList{QStringLiteral("0")});

    // Third case: both adjustments are due for copying, as their effective dates differ, but they
    // share the number PA-1. The second copy breaks the rule that a number is used once.
    ExecAll({QStringLiteral("insert into ITEMPRICEADJ values (1, 'PA-1', '2020-01-02', '2020-01-05', 'Januari')"),
             QStringLiteral("insert into ITEMPRICEADJ values (2, 'PA-1', '2020-02-02', '2020-02-05', 'Februari')"),
             QStringLiteral("insert into ITEMPRICEADJDET values (1, 'A', 1, 2, 3, 4, 5)"),
             QStringLiteral("insert into ITEMPRICEADJDET values (2, 'A', 6, 7, 8, 9, 10)")});
    const int transactionsBefore = Lines(QStringLiteral("select count(*) from TRANSHISTORY")).value(0).toInt();
    EXPECT_FALSE(RunStep("TUpgrade_SellingPrice"));
    // PA-1 of January could have been stored by itself. Nothing is found in either table, so the
    // first copy was undone together with the refused second one.
    EXPECT_EQ(Lines(QStringLiteral("select count(*) from MATERIALSTANDARDCOST union all select count(*) from "
                                   "MATERIALSTDCOSTDET")),
              (QStringList{QStringLiteral("0"), QStringLiteral("0")}));
    // The transaction entries made for the copies are gone as well, so the history does not name
    // documents that were never kept.
    EXPECT_EQ(Lines(QStringLiteral("select count(*) from TRANSHISTORY")).value(0).toInt(), transactionsBefore);
    EXPECT_EQ(Lines(QStringLiteral("select Status from Upgrade where ObjectName = 'TUpgrade_SellingPrice'")),
              QStringList{QStringLiteral("2")});
    const QString log = LogText();
    EXPECT_TRUE(log.contains(QStringLiteral("[UpgradeSellingPrice]"))) << log.toStdString();
    // The name of the violated constraint proves that the step failed because of the repeated
    // number and for no other reason. Upper and lower case are ignored in the comparison.
    EXPECT_TRUE(log.contains(QStringLiteral("UNQMATERIALSTANDARDNO"), Qt::CaseInsensitive)) << log.toStdString();
}
