#include "AssetFixture.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"

namespace assettest {

TDateTime D(int y, int m, int d)
{
    return EncodeDate(y, m, d);
}

void AssetTest::SetUp()
{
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
    ExecSQLValues(Q(), QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, PURCHASEDATE, USAGEDATE, DEPMETHOD, "
                                      "ASSETCOST, RESIDU, ESTIMATEDLIFE, ASSETACC, ACMDEPRACC, DEPREXPACC, DISPOSED, "
                                      "QUANTITY, WITHFIRSTYEAR, FISASSET, INTANGIBLE, RECONCILED) values (?, ?, 'Truck', ?, ?, ?, ?, ?, ?, "
                                      "'1801', '1802', '6301', 0, ?, ?, 0, 0, 0)"),
                  {a.ID, QString::fromLatin1(a.Code), QVariant::fromValue(a.Usage), QVariant::fromValue(a.Usage), a.Method,
                   QVariant::fromValue(ledgertest::C(a.Cost)), QVariant::fromValue(ledgertest::C(a.Residue)), a.Life,
                   QVariant::fromValue(ledgertest::C(a.Quantity)), a.WithFirstYear});
    ExecSQLValues(Q(), QStringLiteral("insert into FASETDET (ASSETID, SEQ, GLACCOUNT, GLAMOUNT, EXPDATE) values (?, 0, '1101', ?, ?)"),
                  {a.ID, QVariant::fromValue(ledgertest::C(a.Cost)), QVariant::fromValue(a.Usage)});
    Commit();
}

Currency AssetTest::AssetBalance(int assetID, const char* account)
{
    Commit();
    return Amount(QStringLiteral("select -coalesce(sum(BaseAmount), 0) from GLHist where FAssetID = %1 and GLAccount = '%2'")
                      .arg(assetID)
                      .arg(QString::fromLatin1(account)));
}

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

QStringList AssetTest::Ledger()
{
    QStringList s = Rows(QStringLiteral("select GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, TRANSDATE, FASSETID, SOURCE, TRANSTYPE from "
                                        "GLHIST order by 1, 2"));
    s << Rows(QStringLiteral("select JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, JVAMOUNT from JV order by 1"));
    s << Rows(QStringLiteral("select JVID, SEQ, GLACCOUNT, GLAMOUNT, TXDATE, FIXASSETID, DESCRIPTION from JVDET order by 1, 2"));
    return s;
}

} // namespace assettest
