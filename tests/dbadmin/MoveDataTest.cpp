// Moving a company's rows into a fresh company: every table of the order equal afterwards,
// parents that come later still found, refused rows logged, a move that stops part-way leaves
// its destination marked as incomplete.
#include "DbAdminFixture.h"
#include "TableDigest.h"
#include "dbadmin/DataFileModule.h"
#include "dbadmin/DbCreate.h"
#include "dbadmin/IncompleteMark.h"
#include "dbadmin/MoveDataDM.h"
#include "support/CompanyFixture.h"
#include "support/KilledRun.h"
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using namespace dbadmintest;

namespace {

// The mover with its error log in the test's folder; it may fail at a table or add a
// conflicting row to the destination after its defaults are gone.
class TestMover : public TdmMoveData {
public:
    explicit TestMover(QString log) : FLog(std::move(log)) {}
    QString GetErrorLogName() override { return FLog; }
    void PrepareDestination() override
    {
        TdmMoveData::PrepareDestination();
        for (const QString& sql : ExtraDestinationRows) {
            FsqlDest->SetSQLText(sql);
            FsqlDest->ExecQuery();
            FsqlDest->Close();
        }
        FtxDest->Commit();
        FtxDest->StartTransaction();
    }
    void MoveTable(const QString& table, int costMethod, double date) override
    {
        if (table == FailAt)
            throw Exception(QStringLiteral("lost connection"));
        TdmMoveData::MoveTable(table, costMethod, date);
    }
    QString FailAt;
    QStringList ExtraDestinationRows;

private:
    QString FLog;
};

class MoveDataTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return FDir.path() + QLatin1Char('/') + name; }
    void SetUp() override
    {
        TIBDatabase db;
        TdbCreate creator;
        ASSERT_TRUE(creator.CreateDatabase(&db, Path(QStringLiteral("source.gdb")), false, LocalInfo()));
        // A sub-account stored before its parent (given it once the parent is there), a second
        // level, and rows of later tables.
        ExecOn(db, {QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, FIRSTPARENTACCOUNT) "
                                   "values ('1100', 'Petty cash', 1, 1, '1000')"),
                    QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, FIRSTPARENTACCOUNT) "
                                   "values ('1000', 'Cash', 1, 0, '1000')"),
                    QStringLiteral("update GLACCNT set PARENTACCOUNT = '1000' where GLACCOUNT = '1100'"),
                    QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUBACCOUNT, PARENTACCOUNT, "
                                   "FIRSTPARENTACCOUNT) values ('1110', 'Petty cash Jakarta', 1, 1, '1100', '1000')"),
                    QStringLiteral("insert into UPGRADE (OBJECTNAME, STATUS) values ('STEP A', 0)"),
                    QStringLiteral("insert into UPGRADE (OBJECTNAME, STATUS) values ('STEP B', 1)"),
                    QStringLiteral("insert into LOGIN (SERIAL_NUMBER, COMPUTER_NAME) values ('SN', 'PC')")});
        db.Close();
        Source = Path(QStringLiteral("source.gdb"));
    }
    std::unique_ptr<TIBDatabase> Open(const QString& path)
    {
        auto db = std::make_unique<TIBDatabase>();
        db->SetDatabaseName(path);
        db->Params() << QStringLiteral("user_name=SYSDBA");
        db->Open();
        return db;
    }
    TMoveDataUnit Unit(const QString& target, std::function<void(TestMover&)> setup = {})
    {
        TMoveDataUnit unit;
        unit.TargetPath = target;
        unit.ConnectionData = LocalInfo();
        unit.SourceName = Source;
        unit.OnMessage = [this](const QString& m) { Messages << m; };
        unit.MakeMover = [this, setup] {
            auto m = std::make_unique<TestMover>(Path(QStringLiteral("Import.err")));
            if (setup)
                setup(*m);
            return m;
        };
        return unit;
    }
    QTemporaryDir FDir;
    QString Source;
    QStringList Messages;
};

TEST_F(MoveDataTest, EveryTableOfTheOrderArrivesWhole)
{
    // The source holds the mark a copy stopped during its backup left in the company: the company
    // opens, and so must the file its rows move into, whose creation date is its own.
    {
        auto db = Open(Source);
        TIBTransaction tr;
        tr.SetDefaultDatabase(db.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db.get());
        q.SetTransaction(&tr);
        WriteCopyBackupMark(q);
        tr.Commit();
    }
    TMoveDataUnit unit = Unit(Path(QStringLiteral("moved.gdb")));
    ASSERT_TRUE(unit.Execute()) << Messages.join(QLatin1Char('\n')).toStdString();
    const QString copyMark = QStringLiteral("select count(*) from UPGRADE where OBJECTNAME starting with '%1'").arg(QLatin1String(CopyBackupMark));
    EXPECT_EQ(testsupport::RowsOnFile(Path(QStringLiteral("moved.gdb")), copyMark), QStringList{"0"});
    EXPECT_TRUE(testsupport::OpenThroughProgram(Path(QStringLiteral("moved.gdb"))).Opened);
    testsupport::ExecOnFile(Source, QStringLiteral("delete from UPGRADE where OBJECTNAME starting with '%1'").arg(QLatin1String(CopyBackupMark)));
    EXPECT_EQ(Messages.last(), QStringLiteral("Repair finished. Your repaired database file is \"%1\"").arg(Path(QStringLiteral("moved.gdb"))));
    EXPECT_EQ(Messages.first(), QStringLiteral("Create Database \"%1\"").arg(Path(QStringLiteral("moved.gdb"))));
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Import.err"))));

    TdmMoveData order;
    order.FillTableList();
    QStringList moved = order.Tables();
    moved << QStringLiteral("TEMPLATE");
    auto src = Open(Source);
    auto dst = Open(Path(QStringLiteral("moved.gdb")));
    const auto ds = DigestTables(*src);
    const auto dd = DigestTables(*dst);
    int compared = 0;
    for (const QString& table : moved) {
        if (!ds.contains(table))
            continue;
        ++compared;
        EXPECT_EQ(dd.value(table), ds.value(table)) << table.toStdString();
    }
    EXPECT_GT(compared, 100);
    // Not part of the move: the sign-in rows.
    EXPECT_EQ(Rows(*dst, QStringLiteral("select count(*) from LOGIN")), QStringList{"0"});
    // Parents filled after the table; top-level rows are their own first parent.
    EXPECT_EQ(Rows(*dst, QStringLiteral("select GLACCOUNT, PARENTACCOUNT, FIRSTPARENTACCOUNT from GLACCNT "
                                        "where GLACCOUNT in ('1000', '1100', '1110') order by 1")),
              (QStringList{"1000|<null>|1000", "1100|1000|1000", "1110|1100|1000"}));
    // Every trigger is active again; no mark of an unfinished move.
    EXPECT_EQ(Rows(*dst, QStringLiteral("select count(*) from RDB$TRIGGERS where RDB$TRIGGER_INACTIVE = 1 and coalesce(RDB$SYSTEM_FLAG, 0) = 0")),
              QStringList{"0"});
    EXPECT_EQ(Rows(*dst, QStringLiteral("select count(*) from UPGRADE where OBJECTNAME = '%1'").arg(QString::fromLatin1(MoveDataIncompleteMark))),
              QStringList{"0"});
}

// An older file holding one serial number of an item twice: the destination holds each number of an
// item once, so the repeat arrives as the number's first row (its kind and expiry date where the first
// row has none), its history and its service actions with it (a line that had both rows keeps their
// quantities summed), and nothing is missing.
TEST_F(MoveDataTest, AnOlderFilesRepeatedSerialNumbersArriveAsOneNumberWithTheirHistory)
{
    {
        auto src = Open(Source);
        ExecOn(*src, {QStringLiteral("DROP INDEX XSERIALNUMBERITEM")});
        ExecOn(*src, {QStringLiteral("CREATE INDEX XSERIALNUMBERITEM ON SERIALNUMBERS (ITEMNO, SERIALNUMBER)")});
        ExecOn(*src, {QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO) values (1, 'SN-1', 'A')"),
                      QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE, EXPIREDDATE) values "
                                     "(2, 'SN-1', 'A', 1, '2027-03-31')"),
                      QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (3, 'SN-1', 'B', 1)"),
                      QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (4, 'LOT-1', 'A', 2)"),
                      QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) values (5, 'LOT-1', 'A', 2)"),
                      QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (10, 1, 1, 1)"),
                      QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (11, 2, 1, -1)"),
                      QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (12, 4, 3, 1)"),
                      QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (12, 5, 2, 1)"),
                      QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (13, 5, 4, -1)"),
                      QStringLiteral("insert into ACTIONACTIVITY (ACTIONACTIVITYID, ACTIVITYNO, SNID) values (1, 'ACT-1', 2)"),
                      QStringLiteral("insert into ACTIONACTIVITY (ACTIONACTIVITYID, ACTIVITYNO, SNID) values (2, 'ACT-2', 3)")});
    }
    TMoveDataUnit unit = Unit(Path(QStringLiteral("moved.gdb")));
    EXPECT_TRUE(unit.Execute()) << Messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("Import.err"))));
    auto dst = Open(Path(QStringLiteral("moved.gdb")));
    EXPECT_EQ(Rows(*dst, QStringLiteral("select SNID, ITEMNO, SERIALNUMBER, SNTYPE, EXPIREDDATE from SERIALNUMBERS order by SNID")),
              (QStringList{"1|A|SN-1|1|2027-03-31", "3|B|SN-1|1|<null>", "4|A|LOT-1|2|<null>"}));
    EXPECT_EQ(Rows(*dst, QStringLiteral("select ITEMHISTID, SNID, QUANTITY * SNSIGN from SNHISTORY order by ITEMHISTID, SNID")),
              (QStringList{"10|1|1", "11|1|-1", "12|4|5", "13|4|-4"}));
    EXPECT_EQ(Rows(*dst, QStringLiteral("select ACTIVITYNO, SNID from ACTIONACTIVITY order by 1")),
              (QStringList{"ACT-1|1", "ACT-2|3"}));
}

TEST_F(MoveDataTest, MasterDataOnlyLeavesTheTransactionTablesOut)
{
    TdmMoveData all, master;
    master.MasterDataOnly = true;
    all.FillTableList();
    master.FillTableList();
    for (const char* t : {"USERS", "GLACCNT", "ITEM", "PERSONDATA", "FSTMT", "TAXTYPE_IN", "BOM", "COMPANY"})
        EXPECT_TRUE(master.Tables().contains(QString::fromLatin1(t))) << t;
    for (const char* t : {"GLHIST", "JV", "ARINV", "APINV", "ITEMHIST", "AUDIT", "WO", "SO", "PROJECT", "UPGRADE"})
        EXPECT_FALSE(master.Tables().contains(QString::fromLatin1(t))) << t;
    master.CutOffCopy = true;
    master.FillTableList();
    for (const char* t : {"GLACTUAL", "GLHIST", "JV", "FIXASSET", "RECURRING", "ITEMSTANDARDCOST"})
        EXPECT_TRUE(master.Tables().contains(QString::fromLatin1(t))) << t;
    EXPECT_EQ(all.Tables().first(), QStringLiteral("USERS"));
    EXPECT_EQ(all.Tables().last(), QStringLiteral("ITEMBALANCEWAREHOUSE"));
    EXPECT_EQ(all.Tables().size(), QSet<QString>(all.Tables().begin(), all.Tables().end()).size()) << "no table twice";
}

TEST_F(MoveDataTest, RefusedRowIsLoggedAndTheMoveSaysDataAreMissing)
{
    TMoveDataUnit unit = Unit(Path(QStringLiteral("moved.gdb")), [](TestMover& m) {
        m.ExtraDestinationRows = {QStringLiteral("insert into UPGRADE (OBJECTNAME, STATUS) values ('STEP B', 7)")};
    });
    EXPECT_FALSE(unit.Execute());
    EXPECT_EQ(Messages.last(), QStringLiteral("Repair is finished, but some data are missing. \r\nPlease look in %1 to see what are missing.")
                                   .arg(Path(QStringLiteral("Import.err"))));
    QFile log(Path(QStringLiteral("Import.err")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("Table Name = UPGRADE, Error Message : "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("OBJECTNAME=STEP B\nSTATUS=1\n ***** "))) << text.toStdString();
    // The other rows of the table went over; the refused one kept the destination's value.
    auto dst = Open(Path(QStringLiteral("moved.gdb")));
    EXPECT_EQ(Rows(*dst, QStringLiteral("select OBJECTNAME, STATUS from UPGRADE where OBJECTNAME starting with 'STEP' order by 1")),
              (QStringList{"STEP A|0", "STEP B|7"}));
}

// The new file carries the unfinished mark from its creation on, before the first row is moved
// into it; the move takes it away at its end, unless the file goes on being made (a branch's).
TEST_F(MoveDataTest, TheNewFileIsMarkedUnfinishedFromItsCreationUntilItsMakerIsThrough)
{
    const QString mark = QStringLiteral("select count(*) from UPGRADE where OBJECTNAME = '%1' and STATUS <> 0")
                             .arg(QString::fromLatin1(MoveDataIncompleteMark));
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "kept for the maker" : "the move's own");
        const QString target = Path(keep ? QStringLiteral("kept.gdb") : QStringLiteral("moved.gdb"));
        QStringList atMove;
        TMoveDataUnit unit = Unit(target, [&](TestMover&) {
            auto dst = Open(target);
            atMove << Rows(*dst, mark);
        });
        unit.KeepIncompleteMark = keep;
        ASSERT_TRUE(unit.Execute()) << Messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(atMove, QStringList{"1"});
        auto dst = Open(target);
        EXPECT_EQ(Rows(*dst, mark), QStringList{keep ? "1" : "0"});
    }
}

TEST_F(MoveDataTest, MoveThatStopsPartWayLeavesTheDestinationMarkedIncomplete)
{
    TMoveDataUnit unit = Unit(Path(QStringLiteral("moved.gdb")), [](TestMover& m) { m.FailAt = QStringLiteral("ITEM"); });
    try {
        unit.Execute();
        ADD_FAILURE() << "the move did not stop";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Error when Import Data : ITEM"));
    }
    auto dst = Open(Path(QStringLiteral("moved.gdb")));
    EXPECT_EQ(Rows(*dst, QStringLiteral("select STATUS from UPGRADE where OBJECTNAME = '%1'").arg(QString::fromLatin1(MoveDataIncompleteMark))),
              QStringList{"1"});
    // Tables before the failure are there; the users of the source replaced the defaults.
    auto src = Open(Source);
    EXPECT_EQ(Rows(*dst, QStringLiteral("select count(*) from GLACCNT")), Rows(*src, QStringLiteral("select count(*) from GLACCNT")));

    // Opening the half-moved file is refused with a clear message; nothing stays connected.
    {
        TIBDatabase company;
        TDLLData data;
        data.Database = &company;
        data.DBInfo = LocalInfo();
        data.DBInfo.DatabaseName = Path(QStringLiteral("moved.gdb"));
        data.Silent = 0;
        try {
            ExecuteDataFileModule(DataFileCommand::OpenCompany, data);
            ADD_FAILURE() << "the half-moved company was opened";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("This company file was left unfinished: the run that made it (a cut-off, a data "
                                                  "move, a branch's file or a copy) stopped before its end. It cannot be opened.\r\n"
                                                  "Run that again into a new company file."));
        }
        EXPECT_FALSE(company.Connected());
    }

    // A failed connection: the server's error, nothing created is touched.
    TdmMoveData mover;
    EXPECT_THROW(mover.Execute(Path(QStringLiteral("missing.gdb")), Path(QStringLiteral("moved.gdb")), LocalInfo(), nullptr),
                 Exception);
    EXPECT_FALSE(mover.Source()->Connected());
    EXPECT_FALSE(mover.Destination()->Connected());
}

} // namespace

// A company whose item history the rebuild had folded into kept quantities and cost points:
// the moved history waits for the fold in the new company, and the kept rows brought along are
// gone, so that the stock and cost read there are those of the history, not twice.
TEST_F(MoveDataTest, KeptItemFiguresAreWorkedOutAgainFromTheMovedHistory)
{
    const QString balance = QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2099-01-01', 'K', 1)");
    const QString cost = QStringLiteral("select COSTAVR from GETLASTCOSTAVR('K', '2099-01-01', -1)");
    {
        auto src = Open(Source);
        ExecOn(*src, {QStringLiteral("update or insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat') matching "
                                     "(WAREHOUSEID)"),
                      QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('K', 'Kertas', 0)"),
                      QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, "
                                     "GLPERIOD, WAREHOUSEID) values (1, 'K', '2026-01-05', 10, 1000, 'P', 2026, 1, 1)"),
                      QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, "
                                     "GLPERIOD, WAREHOUSEID) values (2, 'K', '2026-01-06', 10, 4000, 'P', 2026, 1, 1)"),
                      QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, GLYEAR, "
                                     "GLPERIOD, WAREHOUSEID) values (3, 'K', '2026-01-07', -3, 0, 'S', 2026, 1, 1)")});
        ExecOn(*src, {QStringLiteral("execute procedure ITEMSTATE_FOLD")});
        EXPECT_EQ(Rows(*src, QStringLiteral("select count(*) from ITEMBALANCEWAREHOUSE")), QStringList{"1"});
        EXPECT_EQ(Rows(*src, balance), QStringList{"17"});
        EXPECT_EQ(Rows(*src, cost), QStringList{"2500"});
    }
    TMoveDataUnit unit = Unit(Path(QStringLiteral("moved.gdb")));
    ASSERT_TRUE(unit.Execute()) << Messages.join(QLatin1Char('\n')).toStdString();
    auto dst = Open(Path(QStringLiteral("moved.gdb")));
    EXPECT_EQ(Rows(*dst, QStringLiteral("select count(*) from ITEMHIST")), QStringList{"3"});
    EXPECT_EQ(Rows(*dst, QStringLiteral("select (select count(*) from ITEMBALANCEWAREHOUSE) + (select count(*) from "
                                        "ITEMAVERAGEPOINT) from RDB$DATABASE")),
              QStringList{"0"});
    EXPECT_EQ(Rows(*dst, balance), QStringList{"17"});
    EXPECT_EQ(Rows(*dst, cost), QStringList{"2500"});
    ExecOn(*dst, {QStringLiteral("execute procedure ITEMSTATE_FOLD")});
    EXPECT_EQ(Rows(*dst, balance), QStringList{"17"}) << "folded once in the new company";
    EXPECT_EQ(Rows(*dst, QStringLiteral("select QUANTITY from ITEMBALANCEWAREHOUSE where ITEMNO = 'K'")),
              QStringList{"17"});
}
