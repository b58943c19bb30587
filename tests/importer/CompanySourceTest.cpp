// The company-file readers of the import: another company's master records read through the
// Firebird client, locally and through a server, compared with plain SQL on that file; a file
// that is no company refused with its message.

#include "importer/GDBExtractData.h"
#include "importer/ImportUnit.h"
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"
#include "support/LedgerFixture.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <gtest/gtest.h>

using testsupport::ExecOnFile;
using testsupport::RowsOnFile;
using testsupport::TempCompany;

namespace {

// The readers are handed the address of this list through SetDBParams. At namespace scope it
// outlives every reader, including those that Read returns to the caller; a local list inside Read
// would be gone by then.
const QStringList SysdbaParams{QStringLiteral("user_name=SYSDBA"), QStringLiteral("password=masterkey")};

// A second company, seeded with a chart, persons, items, a department and a project.
class CompanySourceTest : public ::testing::Test {
protected:
    // Seeds through one session, then goes on with statements that work from the file's path. The
    // commit has to come before those: Firebird hides uncommitted rows from other transactions, so
    // the update of COMPANY would find no record to change.
    void SetUp() override
    {
        auto db = testsupport::OpenCompany(Source.Path());
        testsupport::CompanySession s(*db);
        ledgertest::LedgerTest::SeedCompany(s.Q);
        s.T.Commit();
        // The readers choose their columns by this text. With 5.0.13 the item reader gives 57
        // columns, while the last test sets 2.5 and gets 36. Changing it here shifts the column
        // counts and numbers that the other tests rely on.
        ExecOnFile(Source.Path(), QStringLiteral("update COMPANY set RESERVED2 = '5.0.13'"));
        ExecOnFile(Source.Path(), QStringLiteral("insert into ITEMCATEGORY (CATEGORYID, NAME) values (7, 'Bahan')"));
        // ID 3 is used again by the price analysis test, whose analysis points to category 3 and
        // is expected to arrive with the name Sipil.
        ExecOnFile(Source.Path(), QStringLiteral("insert into PPACATEGORY (ID, NAME) values (3, 'Sipil')"));
        // The hidden roots of the source's item and account trees, as its tree upkeep makes them.
        ExecOnFile(Source.Path(), QStringLiteral("insert into GLACCNT (GLACCOUNT, LFT, RGT, ISROOT, SUSPENDED) values "
                                                 "('-170381', 1, 2, 1, 0)"));
        ExecOnFile(Source.Path(), QStringLiteral("insert into ITEM (ITEMNO, LFT, RGT, ISROOT, SUSPENDED) values ('-170381', 1, 2, 1, 0)"));
    }

    // Runs one reader from file name to extracted table and hands it back for checks on its cells.
    // Extract's result tells whether there are rows, so a caller expecting an empty table passes
    // false. The checks are non-fatal, so the reader is returned even when one of them fails.
    template <class T>
    std::unique_ptr<T> Read(const QString& name, bool expectRows = true)
    {
        auto r = std::make_unique<T>();
        r->SetFileName(name);
        r->SetDBParams(&SysdbaParams);
        // Port 0 leaves a database name as it is, so a name that already leads to a server can be
        // passed through here unchanged.
        r->SetServerPort(0);
        EXPECT_EQ(r->Extract(), expectRows);
        // The cells lie in one flat list, so its length must be rows times columns, with no short
        // row. The cast comes before the multiplication so that the product is computed in the
        // type that size() returns.
        EXPECT_EQ(r->Cells().size(), qsizetype(r->RowCount()) * r->ColCount());
        return r;
    }

    // One column of the table.
    static QStringList Column(const TExtractData& data, int col)
    {
        // Columns count from 1, as rows do: the last of the 36 item columns of an older source is
        // asked for as 36.
        QStringList out;
        EXPECT_TRUE(data.GetColumn(col, false, out));
        return out;
    }
    // Rows of the table, the given columns joined by '|'.
    static QStringList Rows(const TExtractData& data, std::initializer_list<int> cols)
    {
        // The columns appear in the order asked for. The result has the same form as the lines of
        // RowsOnFile, one string per record with '|' between the fields, so the two lists can be
        // compared directly. Such a comparison also covers the number and order of the records.
        QStringList out;
        for (int r = 1; r <= data.RowCount(); ++r) {
            QStringList row;
            for (int c : cols)
                row << data.GetValue(r, c);
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    static QStringList Table(const TExtractData& data)
    {
        // Takes whole rows through GetRow instead of chosen cells, so a comparison also fixes the
        // width of the table. An empty cell still keeps its place and shows as two bars side by
        // side.
        QStringList out;
        for (int r = 1; r <= data.RowCount(); ++r) {
            QStringList row;
            EXPECT_TRUE(data.GetRow(r, row));
            out << row.join(QLatin1Char('|'));
        }
        return out;
    }

    // googletest builds a new fixture object for each test, so each test starts from its own
    // Source. Rows inserted or a version changed in one test are not seen by the next.
    TempCompany Source;
};

} // namespace

TEST_F(CompanySourceTest, MasterRecordsArriveInTheirFixedColumnsAsTheFileHoldsThem)
{
    const auto gl = Read<TGDBExtractData_GLAcc>(Source.Path());
    EXPECT_EQ(gl->ColCount(), 6);
    // Every account but the hidden root of the source's tree, which is no account to bring.
    EXPECT_FALSE(Column(*gl, 1).contains(QStringLiteral("-170381")));
    // The comparison goes by position, so the reader must follow the tree order of the query:
    // first parent, then LFT, then number. An account without a parent has to arrive with empty
    // text, which is what the coalesce makes of the null.
    EXPECT_EQ(Rows(*gl, {1, 2, 6}),
              RowsOnFile(Source.Path(), QStringLiteral("select GLACCOUNT, ACCOUNTNAME, coalesce(PARENTACCOUNT, '') from GLACCNT "
                                                       "where GLACCOUNT <> '-170381' order by FIRSTPARENTACCOUNT, LFT, GLACCOUNT")));
    // Type names as the lookups take them, currency names, and no balance on a parent account.
    const QStringList types = RowsOnFile(Source.Path(), QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT <> '-170381' "
                                                                       "order by FIRSTPARENTACCOUNT, LFT, GLACCOUNT"));
    // Table rows count from 1 and the list from 0, hence r - 1. The pairing holds only while the
    // query for the types keeps the same filter and order as the one for the accounts above.
    for (int r = 1; r <= gl->RowCount(); ++r) {
        const int type = types.value(r - 1).toInt();
        EXPECT_EQ(gl->GetValue(r, 3), ImportAccountTypeName(type)) << r;
    }
    EXPECT_TRUE(Column(*gl, 4).contains(QStringLiteral("Rupiah")) || !Column(*gl, 4).join(QString()).isEmpty());
    for (const QString& balance : Column(*gl, 5))
        EXPECT_EQ(balance, QStringLiteral("0")); // nothing posted in the source yet

    const auto customers = Read<TGDBExtractData_Customer>(Source.Path());
    EXPECT_EQ(customers->ColCount(), 32);
    // The currency arrives by name, not by ID. The query uses an inner join, so a person whose
    // CURRENCYID matches no currency would drop out of the expected list; the seeded persons
    // therefore need a valid one.
    EXPECT_EQ(Rows(*customers, {1, 2, 27}),
              RowsOnFile(Source.Path(), QStringLiteral("select p.PERSONNO, p.NAME, c.CURRENCYNAME from PERSONDATA p join CURRENCY c "
                                                       "on c.CURRENCYID = p.CURRENCYID where p.PERSONTYPE = 0 order by p.PERSONNO")));
    const auto vendors = Read<TGDBExtractData_Vendor>(Source.Path());
    EXPECT_EQ(vendors->ColCount(), 26);
    EXPECT_EQ(Rows(*vendors, {1, 2, 23}),
              RowsOnFile(Source.Path(), QStringLiteral("select p.PERSONNO, p.NAME, c.CURRENCYNAME from PERSONDATA p join CURRENCY c "
                                                       "on c.CURRENCYID = p.CURRENCYID where p.PERSONTYPE = 1 order by p.PERSONNO")));
    // The flag has three outcomes: 1 becomes True, 0 becomes False, and a null or other value
    // becomes empty text, so an unset flag is not turned into False.
    EXPECT_EQ(Column(*vendors, 21),
              RowsOnFile(Source.Path(), QStringLiteral("select case DEFAULTINCLUSIVETAX when 1 then 'True' when 0 then 'False' "
                                                       "else '' end from PERSONDATA where PERSONTYPE = 1 order by PERSONNO")));

    const auto items = Read<TGDBExtractData_Item>(Source.Path());
    EXPECT_EQ(items->ColCount(), 57);
    EXPECT_FALSE(Column(*items, 1).contains(QStringLiteral("-170381")));
    // Items of type 3 and the item numbered '0' do not arrive. A null type counts as 0 and passes
    // the type test, so the hidden root, which SetUp inserts without a type, has to be excluded by
    // its number.
    EXPECT_EQ(Rows(*items, {1, 2}),
              RowsOnFile(Source.Path(), QStringLiteral("select ITEMNO, coalesce(ITEMDESCRIPTION, '') from ITEM where coalesce(ITEMTYPE, 0) <> 3 "
                                                       "and ITEMNO not in ('0', '-170381') order by FIRSTPARENTITEM, LFT, ITEMNO")));

    const auto depts = Read<TGDBExtractData_Dept>(Source.Path());
    EXPECT_EQ(Rows(*depts, {1, 2}), RowsOnFile(Source.Path(), QStringLiteral("select DEPTNO, DEPTNAME from DEPARTMENT order by DEPTNO")));
    const auto projects = Read<TGDBExtractData_Project>(Source.Path());
    EXPECT_EQ(Rows(*projects, {1, 2}),
              RowsOnFile(Source.Path(), QStringLiteral("select PROJECTNO, PROJECTNAME from PROJECT order by PROJECTNO")));
    const auto categories = Read<TGDBExtractData_ItemCategory>(Source.Path());
    EXPECT_EQ(Column(*categories, 1), RowsOnFile(Source.Path(), QStringLiteral("select NAME from ITEMCATEGORY order by CATEGORYID")));
    const auto wpa = Read<TGDBExtractData_WpaCategory>(Source.Path());
    EXPECT_EQ(Column(*wpa, 1), QStringList{QStringLiteral("Sipil")});
    // The file was only read.
    EXPECT_EQ(RowsOnFile(Source.Path(), QStringLiteral("select RESERVED2 from COMPANY")), QStringList{QStringLiteral("5.0.13")});
}

TEST_F(CompanySourceTest, AFileThatIsNoCompanyIsRefusedWithItsMessage)
{
    // A database without a company's record, a file that is no database, and names that lead nowhere.
    TempCompany empty;
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("notes.GDB"));
    {
        // The inner block matters: QFile flushes and closes when f goes out of scope, so all 8192
        // bytes are on disk before a reader tries to open the file as a database.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    // Each name is paired with the exact text expected, carriage return included. The two missing
    // files differ in their folder: dir exists, so missing.GDB there gives the file message, while
    // nofolder does not exist and gives the folder message.
    struct Case {
        QString Name;
        QString Message;
    } cases[] = {
        {empty.Path(), QStringLiteral("Please choose the correct database")},
        {text, QStringLiteral("Please choose the correct database")},
        {dir.filePath(QStringLiteral("missing.GDB")), QStringLiteral("KESTROVA cannot find the file,\rplease check for typing mistake.")},
        {dir.filePath(QStringLiteral("nofolder/missing.GDB")),
         QStringLiteral("KESTROVA cannot find the folder,\rplease check for typing mistake.")},
    };
    for (const Case& c : cases) {
        // A new reader for each case, so that the check for empty cells after the exception cannot
        // be influenced by the case before it.
        TGDBExtractData_Item items;
        items.SetFileName(c.Name);
        items.SetDBParams(&SysdbaParams);
        items.SetServerPort(0);
        try {
            items.Extract();
            // Reached only when Extract returns without throwing. The failure is non-fatal, so the
            // remaining cases still run and are reported under their own names.
            ADD_FAILURE() << c.Name.toStdString();
        } catch (const EExtractError& e) {
            EXPECT_EQ(e.Message(), c.Message) << c.Name.toStdString();
            EXPECT_TRUE(items.Cells().isEmpty());
        }
    }
    // The account reader turns a file that is no company into no data.
    TGDBExtractData_GLAcc gl;
    gl.SetFileName(empty.Path());
    gl.SetDBParams(&SysdbaParams);
    gl.SetServerPort(0);
    // The item reader throws for this same file, whereas here Extract must return false. An
    // exception would leave the test body and fail the test.
    EXPECT_FALSE(gl.Extract());
    EXPECT_EQ(gl.RowCount(), 0);
}

TEST(CompanySourceNames, TheServerPortGoesIntoTheName)
{
    // The colon after the single letter C belongs to the drive and not to a server name. The port
    // therefore goes in front with no host before it, giving /3051: and then the unchanged path.
    EXPECT_EQ(TGDBExtractData::ApplyServerPort(QStringLiteral("C:\\Data\\A.GDB"), 3051), QStringLiteral("/3051:C:\\Data\\A.GDB"));
    // Here the text before the first colon is a host, so the port is put between SRV and that
    // colon. The drive's own colon further on stays untouched.
    EXPECT_EQ(TGDBExtractData::ApplyServerPort(QStringLiteral("SRV:C:\\Data\\A.GDB"), 3051), QStringLiteral("SRV/3051:C:\\Data\\A.GDB"));
    EXPECT_EQ(TGDBExtractData::ApplyServerPort(QStringLiteral("SRV:C:\\Data\\A.GDB"), 0), QStringLiteral("SRV:C:\\Data\\A.GDB"));
    // Without a colon there is neither host nor drive to attach the port to, and the path comes
    // back unchanged although a port was given.
    EXPECT_EQ(TGDBExtractData::ApplyServerPort(QStringLiteral("/data/a.gdb"), 3051), QStringLiteral("/data/a.gdb"));
    EXPECT_EQ(JoinCodeName(QStringLiteral("1101"), QStringLiteral("Kas")), QStringLiteral("1101, Kas"));
    // A blank code means there is nothing to join: the code comes back as it was, without a comma
    // or the name.
    EXPECT_EQ(JoinCodeName(QStringLiteral(" "), QStringLiteral("Kas")), QStringLiteral(" "));
}

TEST_F(CompanySourceTest, ACompanyOnAServerIsReadThroughIt)
{
    testsupport::TestFirebirdServer server;
    server.Start();
    const QString onServer = server.DataFolder() + QStringLiteral("/branch.fdb");
    // The server gets its own copy, while the expected rows are still read from Source by its
    // path. QFile::copy returns false when it cannot copy or the target already exists, and going
    // on would then only produce misleading failures.
    ASSERT_TRUE(QFile::copy(Source.Path(), onServer));
    const auto depts = Read<TGDBExtractData_Dept>(server.DatabaseName(QStringLiteral("branch.fdb")));
    EXPECT_EQ(Rows(*depts, {1, 2}), RowsOnFile(Source.Path(), QStringLiteral("select DEPTNO, DEPTNAME from DEPARTMENT order by DEPTNO")));
    const auto gl = Read<TGDBExtractData_GLAcc>(server.DatabaseName(QStringLiteral("branch.fdb")));
    EXPECT_EQ(gl->RowCount(), RowsOnFile(Source.Path(), QStringLiteral("select count(*) from GLACCNT where GLACCOUNT <> '-170381'")).value(0).toInt());
}

TEST_F(CompanySourceTest, AssetTypesCostsAndPriceAnalysesArriveAsTheFileHoldsThem)
{
    const QString item = RowsOnFile(Source.Path(), QStringLiteral("select first 1 ITEMNO from ITEM where ITEMNO <> '0' order by ITEMNO")).value(0);
    // The statements run in the order listed, with a referenced row before the row that points to
    // it: the fiscal type before the asset type, and the analysis before its material and cost
    // lines.
    for (const QString& sql : {
             QStringLiteral("insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, 'Kelompok 1', 25, 4, 11)"),
             QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 1)"),
             QStringLiteral("insert into PROJECTCOST (ID, PROJECTCOSTNO, COSTTYPE, SUSPENDED, DESCRIPTION) values (1, 'PC-1', 1, 0, 'Upah')"),
             QStringLiteral("insert into PROJECTCOST (ID, PROJECTCOSTNO, COSTTYPE, SUSPENDED, DESCRIPTION) values (2, 'PC-2', 0, 1, 'Lama')"),
             QStringLiteral("insert into PROJECTPRICEANALYSIS (ID, ANALYSISNO, PPACATEGORYID, DESCRIPTION, SUSPENDED, ESTIMATOR, NOTES) "
                            "values (1, 'AHS-1', 3, 'Beton', 0, 'Budi', 'n')"),
             QStringLiteral("insert into PPAMATERIAL (ID, SEQ, ITEMNO, QUANTITY, UNIT, UNITRATIO, MEMO) values (1, 1, '%1', 2.5, 'kg', 1, 'm')").arg(item),
             QStringLiteral("insert into PPACOST (ID, SEQ, COSTID, QUANTITY, UNIT, MEMO) values (1, 1, 1, 3, 'jam', 'c')")})
        ExecOnFile(Source.Path(), sql);
    const auto fiscal = Read<TGDBExtracData_FAFiscal>(Source.Path());
    // The life of 4 arrives as it stands, while method 11 is turned into its name.
    EXPECT_EQ(Rows(*fiscal, {1, 2, 3}), QStringList{QStringLiteral("Kelompok 1|4|Straight Line Method")});
    const auto types = Read<TGDBExtracData_FAType>(Source.Path());
    // AFISTYPEID 1 is resolved to the description of the fiscal type inserted above, so this
    // reader has to look into FAFISCAL as well.
    EXPECT_EQ(Rows(*types, {1, 2}), QStringList{QStringLiteral("Kendaraan|Kelompok 1")});
    const auto costs = Read<TGDBExtractData_ProjectCost>(Source.Path());
    EXPECT_EQ(Rows(*costs, {1, 2, 3}), QStringList{QStringLiteral("PC-1|Upah|Indirect Cost")}); // the suspended one stays
    const auto analyses = Read<TGDBExtractData_Analysis>(Source.Path());
    const QString itemName = RowsOnFile(Source.Path(), QStringLiteral("select coalesce(ITEMDESCRIPTION, '') from ITEM where ITEMNO = '%1'").arg(item)).value(0);
    // One analysis gives a row for its material and a row for its cost, both repeating the five
    // leading fields. Columns 6 and 7 hold the item and 8 and 9 the project cost, so one pair is
    // empty in each row. Quantity, unit, ratio and memo share columns 10 to 13. The cost line
    // stores no ratio and arrives with 1.
    EXPECT_EQ(Table(*analyses), (QStringList{
                                    QStringLiteral("AHS-1|Beton|Sipil|Budi|n|%1|%2|||2.5|kg|1|m").arg(item, itemName),
                                    QStringLiteral("AHS-1|Beton|Sipil|Budi|n|||PC-1|Upah|3|jam|1|c")}));
    // Nothing in the source: no rows, and the readers say so.
    Read<TGDBExtractData_SalesPrice>(Source.Path(), false);
    Read<TGDBExtractData_BOM>(Source.Path(), false);
    Read<TGDBExtractData_FixedAsset>(Source.Path(), false);
}

TEST_F(CompanySourceTest, AFixedAssetArrivesWithItsDepreciationSoFarFromTheLedger)
{
    // Gives the lowest account number of a type. When the chart has none, value(0) on the empty
    // list returns an empty string instead of failing, and the lines for types 11 and 12 test for
    // that to fall back on the first account of the chart.
    const auto account = [&](int type) {
        return RowsOnFile(Source.Path(), QStringLiteral("select first 1 GLACCOUNT from GLACCNT where ACCOUNTTYPE = %1 order by GLACCOUNT").arg(type)).value(0);
    };
    const QString expense = account(19);
    const QString other = RowsOnFile(Source.Path(), QStringLiteral("select first 1 GLACCOUNT from GLACCNT order by GLACCOUNT")).value(0);
    const QString asset = account(11).isEmpty() ? other : account(11);
    const QString accumulated = account(12).isEmpty() ? other : account(12);
    ExecOnFile(Source.Path(), QStringLiteral("insert into FASETTYP (ASSETTYPE, FATYPEDESC) values (1, 'Kendaraan')"));
    // The usage date and LASTJOURNALDATE bound the journals that count as depreciation so far. The
    // life of 50 is in months and arrives split: 50 / 12 gives 4 years, with 2 months left over.
    ExecOnFile(Source.Path(),
               QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, PURCHASEDATE, USAGEDATE, DEPMETHOD, DEPRECIATIONRATE, "
                              "ASSETCOST, RESIDU, ESTIMATEDLIFE, ASSETACC, ACMDEPRACC, DEPREXPACC, ASSETTYPE, FISASSET, DISPOSED, "
                              "LASTJOURNALDATE, INTANGIBLE, QUANTITY) values (1, 'FA-1', 'Truk', '2024-01-10', '2024-02-01', 11, 25, "
                              "120000000, 0, 50, '%1', '%2', '%3', 1, 0, 0, '2024-03-31', 0, 1)")
                   .arg(asset, accumulated, expense));
    // This asset leaves out the last journal date and the quantity and has no journals, to show
    // what the reader fills in. Its row is expected with 06/05/2024 in column 21, depreciation 0,
    // and a life of 0 years and 0 months.
    ExecOnFile(Source.Path(),
               QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, PURCHASEDATE, USAGEDATE, DEPMETHOD, ASSETCOST, "
                              "ESTIMATEDLIFE, ASSETACC, ACMDEPRACC, DEPREXPACC, ASSETTYPE, DISPOSED) values (2, 'FA-2', 'Meja', "
                              "'2024-05-06', '2024-05-06', 10, 500000, 0, '%1', '%2', '%3', 1, 0)")
                   .arg(asset, accumulated, expense));
    ExecOnFile(Source.Path(),
               QStringLiteral("insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, ASSETCOST, DISPOSED) values (3, 'FA-3', 'Lama', 1, 1)"));
    // Two months of depreciation journals, one before the asset was used (not counted).
    int id = 900;
    for (const char* date : {"2024-01-31", "2024-02-29", "2024-03-31"})
        ExecOnFile(Source.Path(), QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, "
                                                 "PRIMEAMOUNT, FASSETID) values (%1, 0, '%2', 'GL', 'JV', '%3', -2000000, -2000000, 1)")
                                      .arg(++id)
                                      .arg(accumulated, QLatin1String(date)));
    const auto assets = Read<TGDBExtractData_FixedAsset>(Source.Path());
    ASSERT_EQ(assets->RowCount(), 2); // the disposed one stays behind
    // The journals carry negative amounts, so the sum is negated. The one of 31 January falls
    // before the first day of use; those of 29 February and 31 March give 2000000 + 2000000 =
    // 4000000. Both bounds are inclusive, or the March journal, dated on the last journal date
    // itself, would be lost.
    const QString sum = RowsOnFile(Source.Path(), QStringLiteral("select cast(-sum(BASEAMOUNT) as integer) from GLHIST where FASSETID = 1 and GLACCOUNT = '%1' "
                                                                 "and TRANSDATE >= '2024-02-01' and TRANSDATE <= '2024-03-31'").arg(accumulated)).value(0);
    // Fixes the figure itself. Without it, journals that failed to match the query could go
    // unnoticed if the reader missed them too.
    EXPECT_EQ(sum, QStringLiteral("4000000"));
    EXPECT_EQ(Rows(*assets, {1, 2, 3, 4, 5, 6, 7, 8, 13, 18, 21, 22, 23}),
              (QStringList{QStringLiteral("FA-1|Truk|Kendaraan|10/01/2024|01/02/2024|Straight Line Method|4|2|120000000|1|31/03/2024|4000000|1"),
                           QStringLiteral("FA-2|Meja|Kendaraan|06/05/2024|06/05/2024|Non Depreciable|0|0|500000|1|06/05/2024|0|2")}));
}

#include "importer/ImportUnit.h"

TEST_F(CompanySourceTest, LookupChoicesAreTheCompanysRecords)
{
    auto db = testsupport::OpenCompany(Source.Path());
    testsupport::CompanySession s(*db);
    // Puts a choice into the form name|value|code, so that each query below can supply the same
    // three fields in that order.
    const auto names = [](const TMapingList& list) {
        QStringList out;
        for (const TMapingRecord& r : list)
            out << QStringLiteral("%1|%2|%3").arg(r.Name).arg(r.Value).arg(r.Code);
        return out;
    };
    // The same list goes into every call, so LoadLookUp has to replace its content. If it
    // appended, the customers would be compared together with the currencies loaded before them.
    TMapingList list;
    TMapingUtil::LoadLookUp(s.Q, list, lkCurrency);
    EXPECT_EQ(names(list), RowsOnFile(Source.Path(), QStringLiteral("select CURRENCYNAME, CURRENCYID, '' from CURRENCY")));
    TMapingUtil::LoadLookUp(s.Q, list, lkCustomer);
    EXPECT_EQ(names(list), RowsOnFile(Source.Path(), QStringLiteral("select NAME, ID, '' from PERSONDATA where PERSONTYPE = 0 order by PERSONNO")));
    TMapingUtil::LoadLookUp(s.Q, list, lkAccount);
    // Only accounts that can be chosen are offered: not suspended, not a root, and without a child
    // account. They are identified by their code, so the value stays 0, whereas currencies and
    // customers carry their ID as value and an empty code.
    EXPECT_EQ(names(list),
              RowsOnFile(Source.Path(), QStringLiteral("select a.GLACCOUNT || ', ' || a.ACCOUNTNAME, 0, a.GLACCOUNT from GLACCNT a "
                                                       "where coalesce(a.SUSPENDED, 0) = 0 and coalesce(a.ISROOT, 0) = 0 and not exists "
                                                       "(select 1 from GLACCNT c where c.PARENTACCOUNT = a.GLACCOUNT) order by a.GLACCOUNT")));
    // Two empty lists would also compare as equal, so this makes sure that there were accounts to
    // compare.
    EXPECT_FALSE(list.empty());
    TMapingUtil::LoadLookUp(s.Q, list, lkWarehouse);
    EXPECT_EQ(names(list), RowsOnFile(Source.Path(), QStringLiteral("select NAME, 0, NAME from WAREHS")));
    TMapingUtil::LoadLookUp(s.Q, list, lkItem);
    // Unlike for accounts, parent items are not filtered out. An item with a null type is left
    // out, because a null never satisfies the in (0, 1).
    EXPECT_EQ(names(list), RowsOnFile(Source.Path(), QStringLiteral("select ITEMNO || ', ' || coalesce(ITEMDESCRIPTION, ''), 0, ITEMNO from ITEM "
                                                                    "where ITEMTYPE in (0, 1) and coalesce(SUSPENDED, 0) = 0 and coalesce(ISROOT, 0) = 0 "
                                                                    "order by ITEMNO")));
    // Every kind runs; the fixed ones keep their values.
    for (int kind = 1; kind <= 41; ++kind)
        EXPECT_NO_THROW(TMapingUtil::LoadLookUp(s.Q, list, kind)) << kind;
    TMapingUtil::LoadLookUp(s.Q, list, lkCostMethod);
    EXPECT_EQ(names(list), (QStringList{QStringLiteral("FIFO|0|"), QStringLiteral("AVERAGE|1|")}));
}

TEST_F(CompanySourceTest, AnItemsStockArrivesAsItsHistorySumsIt)
{
    const QStringList leaves = RowsOnFile(Source.Path(), QStringLiteral("select ITEMNO from ITEM i where ITEMTYPE = 0 and ITEMNO <> '0' and not exists "
                                                                        "(select 1 from ITEM k where k.PARENTITEM = i.ITEMNO) order by ITEMNO"));
    ASSERT_FALSE(leaves.isEmpty());
    const QString item = leaves.first();
    const int year = 2000; // before any year the source has booked
    int id = 7000;
    // The quantities are 10 - 3 + 5 = 12. In the statement %3 stands twice, and QString::arg fills
    // both places from the single year argument, giving the date 2000-01-15 and GLYEAR 2000.
    for (const auto& [qty, cost] : {std::pair{"10", "1500"}, std::pair{"-3", "1500"}, std::pair{"5", "1800"}})
        ExecOnFile(Source.Path(), QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, GLPERIOD, "
                                                 "WAREHOUSEID) values (%1, '%2', '%3-01-15', %4, %5, 'A', %3, 1, 1)")
                                      .arg(++id)
                                      .arg(item)
                                      .arg(year)
                                      .arg(QLatin1String(qty), QLatin1String(cost)));
    const auto items = Read<TGDBExtractData_Item>(Source.Path());
    // Rows count from 1, so 0 can stand for not found. The assertion after the loop stops the test
    // before 0 is used as a row number.
    int row = 0;
    for (int r = 1; r <= items->RowCount(); ++r)
        if (items->GetValue(r, 1) == item)
            row = r;
    ASSERT_GT(row, 0);
    const QString last = RowsOnFile(Source.Path(), QStringLiteral("select coalesce(max(GLYEAR), 0) from ITEMBALANCE")).value(0);
    // Stock is taken at the end of the last year in ITEMBALANCE, so a last year of 2023 gives
    // 2023-12-31. The coalesce yields 0 for a table without balances, and then today's date is
    // used.
    const QString asOf = last.toInt() > 0 ? QStringLiteral("%1-12-31").arg(last) : QDate::currentDate().toString(Qt::ISODate);
    const QString quantity =
        RowsOnFile(Source.Path(), QStringLiteral("select cast(sum(QUANTITY) as integer) from ITEMHIST where ITEMNO = '%1' and TXDATE <= '%2'")
                                      .arg(item, asOf)).value(0);
    // Also shows that the item has no other movements up to that date, which matters because 12 is
    // passed as a fixed quantity to GET_ITEMCOST below.
    EXPECT_EQ(quantity, QStringLiteral("12"));
    EXPECT_EQ(items->GetValue(row, 5), quantity);
    // The cost is brought to the reader's text form in two steps, zeros first and then the point:
    // 1600.0000 becomes 1600. and then 1600, while 12.5000 stops at 12.5. The other order would
    // leave the point behind.
    const QString value = RowsOnFile(Source.Path(), QStringLiteral("select trim(trailing '.' from trim(trailing '0' from cast(COST as varchar(30)))) "
                                                                   "from GET_ITEMCOST('%1', '%2', 12, -1)").arg(item, asOf)).value(0);
    EXPECT_EQ(items->GetValue(row, 6), value);
    // A cost of 0.0000 would be trimmed to 0, so this rules out that both sides agree merely
    // because no cost was found.
    EXPECT_NE(value, QStringLiteral("0"));
}

TEST_F(CompanySourceTest, AnOlderSourceGivesTheColumnsOfItsVersion)
{
    ExecOnFile(Source.Path(), QStringLiteral("update COMPANY set RESERVED2 = '2.5'"));
    const auto items = Read<TGDBExtractData_Item>(Source.Path());
    EXPECT_EQ(items->ColCount(), 36);
    // The source has a category column (its items have none): the names, not the word for a source without one.
    EXPECT_EQ(Column(*items, 4), QStringList(items->RowCount(), QString()));
    // For this version each row carries these fixed words in the last two columns instead of a
    // department or project name, so the expected list repeats them once per row.
    EXPECT_EQ(Column(*items, 35), QStringList(items->RowCount(), QStringLiteral("Def. Dept. Name")));
    EXPECT_EQ(Column(*items, 36), QStringList(items->RowCount(), QStringLiteral("Def. Project Name")));
    const auto customers = Read<TGDBExtractData_Customer>(Source.Path());
    EXPECT_EQ(customers->ColCount(), 32);
    // The customer table keeps its 32 columns at the older version; what changes is the content,
    // with these columns arriving blank and column 21 as False in every row.
    for (int col : {5, 6, 24})
        EXPECT_EQ(Column(*customers, col), QStringList(customers->RowCount(), QString())) << col;
    EXPECT_EQ(Column(*customers, 21), QStringList(customers->RowCount(), QStringLiteral("False")));
    // Accounts and fixed assets are read from version 2 on only.
    Read<TGDBExtractData_GLAcc>(Source.Path(), false);
    Read<TGDBExtractData_FixedAsset>(Source.Path(), false);
}
