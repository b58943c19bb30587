// The mapper on a real company file: a master with a key procedure and its lines saved,
// loaded, changed and deleted; lines read in line-number order; columns named by two
// properties; errors of Load reaching the caller; unchanged objects; bounded module retries.
#include <functional>
#include "ModelTestClasses.h"
#include "support/CompanyFixture.h"
#include "fb/IBError.h"

using namespace testsupport;

namespace ormtest {

// GoogleTest builds a new fixture for each test, so the company file, the connection and the
// mapper are not shared. Each test starts inside an open transaction of the mapper.
class OrmMappingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Connect(Db);
        Orm.SetDatabase(&Db);
        Orm.StartTransaction();
    }
    void TearDown() override
    {
        // The registry and the lookup targets belong to the whole program and not to the fixture,
        // so they do not go away with it and are emptied by hand.
        TRegisterObject::Instance().Clear();
        TNvLookupTargets::Clear();
    }
    // Takes the database as a parameter so that a test can open a second connection to the same
    // company file, as the broken-connection test does.
    void Connect(TNvDatabase& db)
    {
        db.SetDatabaseName(Company.Path());
        db.SetUserName(QStringLiteral("SYSDBA"));
        db.SetPassword(QStringLiteral("masterkey"));
        db.SetConnected(true);
    }
    void Commit()
    {
        Orm.Commit();
        // A new transaction starts at once, because the statements that follow a commit in the
        // tests need one.
        Orm.StartTransaction();
    }
    // Reads in the mapper's own transaction, so it also sees changes that are not committed yet.
    // The query has to name its single result column V.
    QStringList Rows(const QString& sql)
    {
        TNvSQL q;
        q.SetDatabase(&Db);
        q.SetTransaction(Orm.Transaction());
        q.ExecSQL(sql);
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.FieldAsString(QStringLiteral("V"));
        return rows;
    }

    // Members are destroyed in reverse order: the mapper goes first, then the connection, and the
    // company file last, when nothing has it open. Keep this order when adding members.
    TempCompany Company;
    TNvDatabase Db;
    TNvORM Orm;
};

template <typename T>
std::unique_ptr<T> OrmNew(TNvORM& orm)
{
    auto obj = NvNew<T>();
    // The mapper is set before the object is used, since Append() and Load() on the object are
    // called without one. It must outlive the object.
    obj->SetORM(&orm);
    return obj;
}

// Gives each line as number and caption, for instance "2:Body", in list order, so one comparison
// checks both content and sorting. The cast requires a list of TTestTemplDet or a class derived
// from it.
QStringList LineCaptions(const TNvObjectList& list)
{
    QStringList out;
    for (int i = 1; i <= list.Count(); ++i) {
        auto* line = static_cast<TTestTemplDet*>(list.GetItem(i));
        out << QStringLiteral("%1:%2").arg(line->Seq.GetInteger()).arg(line->Caption.GetText());
    }
    return out;
}

// A module whose write fails every time and whose repair always claims success.
class OrmStubbornModul : public TNvModul {
public:
    int Writes = 0, Handled = 0;
    void DoPost() override
    {
        ++Writes;
        throw EIBInterBaseError(QStringLiteral("lock conflict on no wait transaction"), -901, {IBErrorCodes::LockConflict});
    }
    // Returning without an exception reports a repair each time, so only the module's own limit
    // can end the loop.
    void HandleDatabaseError(const QString&) override { ++Handled; }
};

} // namespace ormtest

using namespace ormtest;

TEST_F(OrmMappingTest, MasterWithKeyProcedureAndLinesThroughItsWholeLife)
{
    // New master: its id comes from the key procedure; its lines get the master's id and
    // consecutive line numbers. They are saved out of line-number order.
    auto master = OrmNew<TTestTemplate>(Orm);
    master->Append();
    const int id = master->Id.GetInteger();
    ASSERT_GT(id, 0);
    master->TemplateName.SetText(QStringLiteral("Faktur Pajak"));
    master->TemplateType.SetSmallint(2);
    // SaveObject answers 1 for a written object; an unchanged one answers 0, as the footer shows
    // further down.
    EXPECT_EQ(Orm.SaveObject(*master), 1);
    std::vector<TTestTemplDet*> lines;
    for (const char* caption : {"Header", "Body", "Footer"}) {
        auto* line = static_cast<TTestTemplDet*>(master->Details.ObjectList.AddNew());
        line->Append();
        line->Section.SetInteger(0);
        line->Caption.SetText(QString::fromLatin1(caption));
        lines.push_back(line);
    }
    EXPECT_EQ(lines[0]->Id.GetInteger(), id);
    EXPECT_EQ(lines[0]->Seq.GetInteger(), 1);
    EXPECT_EQ(lines[2]->Seq.GetInteger(), 3);
    // Stored as Footer, Header, Body, so a load that merely followed insertion order would give 3,
    // 1, 2 and fail the comparison below.
    for (int i : {2, 0, 1})
        Orm.SaveObject(*lines[size_t(i)]);
    Commit();

    auto back = OrmNew<TTestTemplate>(Orm);
    // Loading the master brings its lines along; they are not loaded separately here.
    back->Load(id);
    EXPECT_EQ(back->GetState(), 3);
    EXPECT_EQ(back->TemplateName.GetText(), QStringLiteral("Faktur Pajak"));
    EXPECT_EQ(LineCaptions(back->Details.ObjectList), (QStringList{"1:Header", "2:Body", "3:Footer"}));

    // Change the master, change one line, delete another, add a new one.
    back->Edit();
    back->TemplateName.SetText(QStringLiteral("Faktur Pajak 2"));
    Orm.SaveObject(*back);
    auto* body = static_cast<TTestTemplDet*>(back->Details.ObjectList.GetItem(2));
    body->Edit();
    body->Caption.SetText(QStringLiteral("Lines"));
    // The key columns stand in both SET and WHERE with the same parameters, so the row is found by
    // the key's present value. Changing Seq on a loaded line would therefore address another row
    // instead of renumbering this one.
    EXPECT_EQ(Orm.BuildUpdate(*body), QStringLiteral("UPDATE TEMPLDET SET TEMPLATEID=:TEMPLATEID,SEQ=:SEQ,SECTION=:SECTION,"
                                                     "CAPTION=:CAPTION WHERE TEMPLATEID=:TEMPLATEID and SEQ=:SEQ"));
    Orm.SaveObject(*body);
    auto* header = static_cast<TTestTemplDet*>(back->Details.ObjectList.GetItem(1));
    // Delete() only marks the line; its row goes when SaveObject runs. The object keeps its place
    // in the list, so the footer is still at position 3 afterwards.
    header->Delete();
    Orm.SaveObject(*header);
    auto* added = static_cast<TTestTemplDet*>(back->Details.ObjectList.AddNew());
    added->Append();
    EXPECT_EQ(added->Seq.GetInteger(), 4); // after the highest stored number
    added->Section.SetInteger(1);
    added->Caption.SetText(QStringLiteral("Notes"));
    Orm.SaveObject(*added);
    // An unchanged line is left alone.
    auto* footer = static_cast<TTestTemplDet*>(back->Details.ObjectList.GetItem(3));
    // The text changes without a call to Edit(), so the state still says unchanged and nothing is
    // written. The reload below accordingly shows "3:Footer".
    footer->Caption.SetText(QStringLiteral("not saved"));
    EXPECT_EQ(Orm.SaveObject(*footer), 0);
    Commit();

    auto again = OrmNew<TTestTemplate>(Orm);
    again->Load(id);
    EXPECT_EQ(again->TemplateName.GetText(), QStringLiteral("Faktur Pajak 2"));
    EXPECT_EQ(LineCaptions(again->Details.ObjectList), (QStringList{"2:Lines", "3:Footer", "4:Notes"}));

    // Delete the lines and the master.
    for (int i = 1; i <= again->Details.ObjectList.Count(); ++i) {
        auto* line = static_cast<TTestTemplDet*>(again->Details.ObjectList.GetItem(i));
        // A deleted line stays in the list even after it is saved, which is why this loop can
        // count upwards without skipping any.
        line->Delete();
        Orm.SaveObject(*line);
    }
    again->Delete();
    Orm.SaveObject(*again);
    Commit();
    auto gone = OrmNew<TTestTemplate>(Orm);
    EXPECT_FALSE(Orm.Load(*gone, id));
    // The missing master would not reveal lines left behind, so their table is queried directly.
    EXPECT_TRUE(Rows(QStringLiteral("select CAPTION as V from TEMPLDET where TEMPLATEID=%1").arg(id)).isEmpty());
}

TEST_F(OrmMappingTest, ListLoadOrdersLinesAndRunsTheirAfterLoadStep)
{
    // The rows are inserted with plain SQL, bypassing the objects, so that the list load alone is
    // under test. The numbers arrive as 5, 1, 3 and have to come back sorted.
    auto& sql = Orm.GetSQL();
    sql.ExecSQL(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (41, 'Lines', 1)"));
    for (int seq : {5, 1, 3})
        sql.ExecSQL(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION) values (41, 0, %1, 'L%1')").arg(seq));
    // The list creates its lines from the class record it is given; this class counts how often
    // its after-load step runs.
    TNvObjectList list(&TTestTemplDetCounted::ClassInfo());
    list.SetORM(&Orm);
    Orm.LoadList(list, 41);
    EXPECT_EQ(LineCaptions(list), (QStringList{"1:L1", "3:L3", "5:L5"}));
    for (int i = 1; i <= list.Count(); ++i) {
        auto* line = static_cast<TTestTemplDetCounted*>(list.GetItem(i));
        EXPECT_EQ(line->AfterLoads, 1);
        EXPECT_EQ(line->GetState(), 3);
    }
    // The same list is loaded again with a master that has no lines. The count of 0 shows that a
    // load replaces the old content and does not add to it.
    Orm.LoadList(list, 42);
    EXPECT_EQ(list.Count(), 0);
}

// The select text kept per class follows each object: another table, a column renamed, or
// another class over the same table each get their own text, and an object of the class as
// declared gets the declared one back.
TEST_F(OrmMappingTest, TheSelectTextFollowsTheObjectsTableAndColumns)
{
    const QString declared = QStringLiteral("SELECT TEMPLATEID,NAME,TEMPLATETYPE FROM TEMPLATE WHERE TEMPLATEID=:TEMPLATEID");
    auto plain = OrmNew<TTestTemplateTwin>(Orm);
    EXPECT_EQ(Orm.BuildSelect(*plain), declared);
    struct Case {
        const char* name;
        std::function<void(TTestTemplateTwin&)> change;
        QString select;
    };
    // Each case changes one thing the select text is built from, the table or a column name, on a
    // single object and not on the class.
    const Case cases[] = {
        {"another table", [](TTestTemplateTwin& t) { t.SetTableName(QStringLiteral("TEMPLATE_OLD")); },
         QStringLiteral("SELECT TEMPLATEID,NAME,TEMPLATETYPE FROM TEMPLATE_OLD WHERE TEMPLATEID=:TEMPLATEID")},
        {"a column renamed", [](TTestTemplateTwin& t) { t.TemplateType.SetFieldName(QStringLiteral("GROUPNAME")); },
         QStringLiteral("SELECT TEMPLATEID,NAME,GROUPNAME FROM TEMPLATE WHERE TEMPLATEID=:TEMPLATEID")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto changed = OrmNew<TTestTemplateTwin>(Orm);
        c.change(*changed);
        // Changed and declared objects of one class take turns here. A text kept by class alone
        // would hand plain the one with TEMPLATE_OLD, or give changed the declared one on a later
        // call.
        EXPECT_EQ(Orm.BuildSelect(*changed).toStdString(), c.select.toStdString());
        EXPECT_EQ(Orm.BuildSelect(*changed).toStdString(), c.select.toStdString()) << "kept";
        EXPECT_EQ(Orm.BuildSelect(*plain).toStdString(), declared.toStdString());
        EXPECT_EQ(Orm.BuildSelect(*changed).toStdString(), c.select.toStdString());
    }
    // This class reads the same table with more columns, so a text kept by table name alone would
    // be wrong for one of the two.
    auto other = OrmNew<TTestTemplate>(Orm);
    const QString otherSelect = Orm.BuildSelect(*other);
    EXPECT_TRUE(otherSelect.contains(QStringLiteral("LAYOUT"))) << otherSelect.toStdString();
    EXPECT_EQ(Orm.BuildSelect(*plain), declared);
    EXPECT_EQ(Orm.BuildSelect(*other), otherSelect);
}

TEST_F(OrmMappingTest, AColumnOfTwoPropertiesIsWrittenOnceAndReadIntoBoth)
{
    auto twin = OrmNew<TTestTemplateTwin>(Orm);
    // The state is set directly instead of calling Append(), so the key is the 51 given below. In
    // this state the object is saved as a new row.
    twin->SetState(0);
    // Shadow and TemplateKey share the column TEMPLATEID, as Name and NameAgain share NAME. The
    // values differ on purpose, to show which one reaches the row.
    twin->Shadow.SetInteger(999);
    twin->TemplateKey.SetInteger(51);
    twin->Name.SetText(QStringLiteral("First"));
    twin->NameAgain.SetText(QStringLiteral("Second"));
    twin->TemplateType.SetSmallint(4);
    // Each shared column is listed once; SQL does not allow a column to be named twice in an
    // insert.
    EXPECT_EQ(Orm.BuildInsert(*twin),
              QStringLiteral("INSERT INTO TEMPLATE(TEMPLATEID,NAME,TEMPLATETYPE) VALUES(:TEMPLATEID,:NAME,:TEMPLATETYPE)"));
    EXPECT_EQ(Orm.BuildSelect(*twin), QStringLiteral("SELECT TEMPLATEID,NAME,TEMPLATETYPE FROM TEMPLATE WHERE TEMPLATEID=:TEMPLATEID"));
    Orm.SaveObject(*twin); // the key property's value and the first name win
    // Asking for 999 too would expose a row written under Shadow's value; the single result
    // "51/First" rules that out.
    EXPECT_EQ(Rows(QStringLiteral("select TEMPLATEID || '/' || NAME as V from TEMPLATE where TEMPLATEID in (51, 999)")),
              QStringList{QStringLiteral("51/First")});

    twin->SetState(1);
    // Here NameAgain is set before Name, the reverse of the insert above, and Name still wins, so
    // the order of assignment does not decide.
    twin->NameAgain.SetText(QStringLiteral("ignored"));
    twin->Name.SetText(QStringLiteral("Renamed"));
    EXPECT_EQ(Orm.BuildUpdate(*twin), QStringLiteral("UPDATE TEMPLATE SET TEMPLATEID=:TEMPLATEID,NAME=:NAME,"
                                                     "TEMPLATETYPE=:TEMPLATETYPE WHERE TEMPLATEID=:TEMPLATEID"));
    Orm.SaveObject(*twin);

    auto back = OrmNew<TTestTemplateTwin>(Orm);
    ASSERT_TRUE(Orm.Load(*back, 51));
    EXPECT_EQ(back->TemplateKey.GetInteger(), 51);
    // Reading fills both properties of a column, so Shadow now holds the key 51 and not the 999 it
    // had before the insert.
    EXPECT_EQ(back->Shadow.GetInteger(), 51);
    EXPECT_EQ(back->Name.GetText(), QStringLiteral("Renamed"));
    EXPECT_EQ(back->NameAgain.GetText(), QStringLiteral("Renamed"));
}

TEST_F(OrmMappingTest, LoadReportsAMissingRowButRaisesRealErrors)
{
    auto t = OrmNew<TTestTemplate>(Orm);
    // A missing row is an ordinary answer of false without an exception, and the object must not
    // stay busy.
    EXPECT_FALSE(Orm.Load(*t, 7777));
    EXPECT_FALSE(t->Busy());

    // A table that does not exist is an error, not a missing row.
    auto nokey = OrmNew<TTestNoKeyTable>(Orm);
    EXPECT_THROW(Orm.Load(*nokey, 1), EDatabaseError);
    // The busy flag has to be cleared when Load leaves by an exception as well.
    EXPECT_FALSE(nokey->Busy());
}

TEST_F(OrmMappingTest, ABrokenConnectionDuringLoadReachesTheCaller)
{
    Orm.GetSQL().ExecSQL(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (61, 'Kept', 1)"));
    // Ending a connection rolls back its uncommitted work. With the row committed first, a failed
    // load cannot be explained by the row being absent.
    Commit();
    // Should the query give no row, value(0) is an empty string, and the check that follows stops
    // the test before the delete is put together.
    const QString attachment = Rows(QStringLiteral("select CURRENT_CONNECTION as V from RDB$DATABASE")).value(0);
    ASSERT_FALSE(attachment.isEmpty());

    // A second user (the administrator) ends this attachment.
    {
        TNvDatabase admin;
        Connect(admin);
        TNvTransaction tr;
        tr.SetDatabase(&admin);
        tr.StartTransaction();
        TNvSQL kill;
        kill.SetDatabase(&admin);
        kill.SetTransaction(&tr);
        // In Firebird, deleting a row of this monitoring table ends the connection it describes,
        // here the one the mapper is using.
        kill.ExecSQL(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ") + attachment);
        tr.Commit();
    }
    auto t = OrmNew<TTestTemplate>(Orm);
    try {
        Orm.Load(*t, 61);
        // Without this, a Load that merely answered false would pass, and a lost connection would
        // look like a missing row.
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        // The text is checked so that some other database error does not pass for the ended
        // connection.
        EXPECT_TRUE(e.Message().contains(QLatin1String("shutdown"), Qt::CaseInsensitive)) << e.Message().toStdString();
    }
    EXPECT_FALSE(t->Busy());
}

TEST(OrmModule, RepeatedWritesStopAfterTheLimitWithTheDatabaseError)
{
    // No company file is needed, as the write throws before it would touch a database.
    OrmStubbornModul m;
    m.Open();
    EXPECT_THROW(m.Post(true), EDatabaseError);
    EXPECT_EQ(m.Writes, TNvModul::MaxPostTries);
    // One repair fewer than writes: after the last allowed write fails, the error goes to the
    // caller instead of the handler. A limit of 3 would mean three writes and two repairs.
    EXPECT_EQ(m.Handled, TNvModul::MaxPostTries - 1);
}
