/*
 * Builds the asset tests' starting data on top of the ledger fixture and reads the results back as
 * plain values that a test can compare. SetUp adds the asset accounts and then the default
 * accounts. AddAsset writes an asset and its expenditure line as bare rows, without a journal.
 * AddDepreciatedAsset starts from that and lets DeprFA post a real voucher. The writers commit
 * through the fixture's own transaction, so modules opened on another transaction or connection
 * can see the rows. The readings go straight to the tables by SQL, so they don't depend on the
 * module under test.
 */
#include "AssetFixture.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "posting/DeprFAUnit.h"

#include <gtest/gtest.h>

namespace assettest {

TDateTime D(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

void AssetTest::SetUp()
{
    // The base goes first because the inserts below run on what it sets up. Accounts 1101, 2201
    // and 3101, which the asset tests also use, are not inserted here.
    LedgerTest::SetUp();
    for (const char* sql : {
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1801', 'Vehicles', 11)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1802', 'Accumulated depreciation vehicles', 12)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Depreciation expense', 19)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('3201', 'Retained earnings', 16)",
             "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('7301', 'Gain or loss on assets', 21)",
             "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', '3101') matching (NAME)",
             "update or insert into DEFACCNT (NAME, GLACCOUNT) values ('RETAINED_EARNING', '3201') matching (NAME)",
         })
        Exec(QString::fromLatin1(sql));
    Commit();
}

void AssetTest::AddAsset(const TAssetRow& a)
{
    // The usage date is bound twice, so purchase and usage fall on the same day. ASSETTYPE is left
    // out, and a test that needs a type sets it with an update of its own.
    ExecSQLValues(Q(), QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, PURCHASEDATE, USAGEDATE, DEPMETHOD, "
                                      "ASSETCOST, RESIDU, ESTIMATEDLIFE, ASSETACC, ACMDEPRACC, DEPREXPACC, DISPOSED, "
                                      "QUANTITY, WITHFIRSTYEAR, FISASSET, INTANGIBLE, RECONCILED) values (?, ?, 'Truck', ?, ?, ?, ?, ?, ?, "
                                      "'1801', '1802', '6301', 0, ?, ?, 0, 0, 0)"),
                  {a.ID, QString::fromLatin1(a.Code), QVariant::fromValue(a.Usage), QVariant::fromValue(a.Usage), a.Method,
                   QVariant::fromValue(ledgertest::C(a.Cost)), QVariant::fromValue(ledgertest::C(a.Residue)), a.Life,
                   QVariant::fromValue(ledgertest::C(a.Quantity)), a.WithFirstYear});
    // One line with SEQ 0 carries the whole cost, so the lines add up to ASSETCOST.
    ExecSQLValues(Q(), QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, EXPDATE) values (?, 0, '1101', ?, ?)"),
                  {a.ID, QVariant::fromValue(ledgertest::C(a.Cost)), QVariant::fromValue(a.Usage)});
    Commit();
}

void AssetTest::AddDepreciatedAsset(const TAssetRow& a, const char* rate, TDateTime until)
{
    // Matching on the key lets this run when the rows already exist, as after
    // AssetModuleTest::SetUp or a second depreciated asset in one test.
    Exec(QStringLiteral("update or insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, "
                        "'Kelompok 1', 25, 4, 11) matching (ASSETFISTYPE)"));
    Exec(QStringLiteral("update or insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 1) matching (ASSETTYPE)"));
    Commit();
    AddAsset(a);
    // The journal number is derived from the asset, 901 for asset 1 and 902 for asset 2, so two
    // assets never share one.
    ExecSQLValues(Q(), QStringLiteral("update FIXASSET set ASSETTYPE = 1, ASSETFISTYPE = 1, FISASSET = 1, DEPRECIATIONRATE = ?, "
                                      "ACQUISITIONHISTID = ? where ASSETID = ?"),
                  {QVariant::fromValue(ledgertest::C(rate)), 900 + a.ID, a.ID});
    Commit();
    DeprFA depr;
    // A failed ASSERT leaves only this helper, not the calling test, and LASTJOURNALDATE below
    // then stays unset.
    ASSERT_GT(depr.CreateDepreciationVoucher(Q(), QString::fromLatin1(Accounts::DeprExpense), {}, QVariant(), -1, 1, a.ID, a.Method, a.Life,
                                             ledgertest::C(a.Residue), ledgertest::C(a.Cost), QString::fromLatin1(Accounts::AccumDepr),
                                             until, a.Usage, a.Usage),
              0);
    ExecSQLValues(Q(), QStringLiteral("update FIXASSET set LASTJOURNALDATE = ? where ASSETID = ?"), {QVariant::fromValue(until), a.ID});
    Commit();
}

// Credits are negative in BaseAmount, so accumulated depreciation of 300 comes back as 300 and a
// debit balance comes back negative. Without rows the result is 0. The reading commits pending
// work first.
Currency AssetTest::AssetBalance(int assetID, const char* account)
{
    Commit();
    return Amount(QStringLiteral("select -coalesce(sum(BaseAmount), 0) from GLHist where FAssetID = %1 and GLAccount = '%2'")
                      .arg(assetID)
                      .arg(QString::fromLatin1(account)));
}

// An empty list means that all three checks passed. A voucher line whose JV has no GLHISTID
// matches no ledger row and is therefore listed.
QStringList AssetTest::UnbalancedVouchers()
{
    QStringList r = Rows(QStringLiteral("select JVID from JVDET group by JVID having sum(GLAMOUNT) <> 0"));
    r << Rows(QStringLiteral("select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0"));
    // Every voucher line has its ledger row with the same account and amount.
    r << Rows(QStringLiteral("select d.JVID, d.SEQ from JVDET d inner join JV j on j.JVID = d.JVID where not exists (select 1 "
                             "from GLHIST g where g.GLHISTID = j.GLHISTID and g.SEQ = d.SEQ and g.GLACCOUNT = d.GLACCOUNT and "
                             "g.BASEAMOUNT = d.GLAMOUNT)"));
    return r;
}

QStringList AssetTest::Rows(const QString& sql)
{
    return testsupport::RowsAfterCommit(*Db, *Tr, sql);
}

// Every query is ordered by its key, so two lists taken before and after an action can be compared
// directly.
QStringList AssetTest::Ledger()
{
    QStringList s = Rows(QStringLiteral("select GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, TRANSDATE, FASSETID, SOURCE, TRANSTYPE from "
                                        "GLHIST order by 1, 2"));
    s << Rows(QStringLiteral("select JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT from JV order by 1"));
    s << Rows(QStringLiteral("select JVID, SEQ, GLACCOUNT, GLAMOUNT, TXDATE, FIXASSETID, DESCRIPTION from JVDET order by 1, 2"));
    return s;
}

} // namespace assettest
