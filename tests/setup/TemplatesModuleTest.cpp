// The template store and data module on a real company: identities from 20 up, one default
// per type kept on opening, on marking and on deleting, deletes refused for the last template
// of a type, for one a document uses and while another user holds the row (nothing deleted),
// themes made default type by type, names and themes with quotes stored as typed, a model
// layout taken in whole or not at all, hostile object names, and another user's new template
// reaching an open list through the database event.

#include "support/QStringPrint.h"
#include "support/CompanyFixture.h"

#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"
#include "support/TemplateModels.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>

using namespace testsupport;

namespace {

class TemplatesModuleTest : public CompanyTest {
protected:
    void AddTemplate(int id, int type, const QString& name, const QString& isDefault = QStringLiteral("0"),
                     const QString& theme = QStringLiteral("null"))
    {
        ExecCommit(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE, GROUPNAME) "
                                  "values (%1, %2, '%3', %4, %5)")
                       .arg(id)
                       .arg(type)
                       .arg(name, isDefault, theme));
        ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION) values (%1, 0, 0, 'Title')").arg(id));
    }

    QString Read(const QString& sql)
    {
        TIBTransaction t;
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        q.SetSQLText(sql);
        q.ExecQuery();
        QStringList rows;
        while (!q.Eof()) {
            QStringList cols;
            for (int i = 0; i < q.FieldCount(); ++i)
                cols << (q.Fields(i).IsNull() ? QStringLiteral("null") : q.Fields(i).AsString());
            rows << cols.join(QLatin1Char(','));
            q.Next();
        }
        q.Close();
        t.Commit();
        return rows.join(QLatin1Char(';'));
    }

    static QString Message(const std::function<void()>& action)
    {
        try {
            action();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("(none)");
    }

    // The list module standing on a template of a type.
    static void StandOn(TdmTemplate& m, int type, int id)
    {
        ASSERT_TRUE(m.tblCategory()->Locate(QStringLiteral("TEMPLATETYPE"), type));
        ASSERT_TRUE(m.tblTemplates()->Locate(QStringLiteral("TEMPLATEID"), id));
    }
};

TEST_F(TemplatesModuleTest, NewIdentitiesStartAtTwentyAndFollowTheHighest)
{
    TdmTemplate m(nullptr, Db.get(), nullptr, false);
    // A named template (one without a name is the type's own, type + 1).
    const int first = m.CreateDefaultTemplate(14, QStringLiteral("Journal Voucher"), QStringLiteral("Default"));
    m.CommitIfOwn();
    EXPECT_EQ(first, 20);
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATETYPE, NAME, GROUPNAME, PRINTCOMPANYNAME, PRINTCOMPANYADD, USELOGO "
                                  "from TEMPLATE")),
              QStringLiteral("14,Journal Voucher,Default,1,1,0"));
    AddTemplate(25, 0, QStringLiteral("Faktur"));
    const int next = m.CreateDefaultTemplate(0, QStringLiteral("O'Brien \"%s\""), QString());
    m.CommitIfOwn();
    EXPECT_EQ(next, 26);
    EXPECT_EQ(Read(QStringLiteral("select NAME, GROUPNAME from TEMPLATE where TEMPLATEID = 26")),
              QStringLiteral("O'Brien \"%s\",null"));
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(m.WorkTransaction());
    // The template added without a default flag leaves the new one as the default of its type.
    EXPECT_EQ(TemplateStore::DefaultTemplateID(q, 0), 26);
    EXPECT_EQ(TemplateStore::DefaultTemplateID(q, 14), 20);
    EXPECT_EQ(Message([&] { TemplateStore::DefaultTemplateID(q, 5); }), QStringLiteral("Template type does not exist"));
}

TEST_F(TemplatesModuleTest, OpeningGivesEveryTypeExactlyOneDefault)
{
    AddTemplate(30, 4, QStringLiteral("B"), QStringLiteral("null"));
    AddTemplate(21, 4, QStringLiteral("C"), QStringLiteral("null"));
    AddTemplate(40, 4, QStringLiteral("A"), QStringLiteral("null"));
    AddTemplate(50, 6, QStringLiteral("X"));
    AddTemplate(51, 6, QStringLiteral("Y"));
    AddTemplate(60, 8, QStringLiteral("P"), QStringLiteral("1"));
    AddTemplate(61, 8, QStringLiteral("Q"), QStringLiteral("1"));
    TdmTemplate m(nullptr, Db.get(), nullptr, true);
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from TEMPLATE where ISDEFTEMPLATE = 1 order by TEMPLATEID")),
              QStringLiteral("21;50;60"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLATE where ISDEFTEMPLATE is null")), QStringLiteral("0"));
    // The list: the type's default first, then by name.
    StandOn(m, 4, 40);
    QStringList names;
    for (m.tblTemplates()->First(); !m.tblTemplates()->Eof(); m.tblTemplates()->Next())
        names << m.tblTemplates()->FieldByName(QStringLiteral("NAME"))->AsString();
    EXPECT_EQ(names, (QStringList{QStringLiteral("C"), QStringLiteral("A"), QStringLiteral("B")}));
    EXPECT_EQ(m.tblCategory()->FieldByName(QStringLiteral("TemplateTypeName"))->AsString(), QStringLiteral("Purchase Invoice"));
}

TEST_F(TemplatesModuleTest, ManufacturingTypesAreNotListed)
{
    for (int type : {18, 19, 20, 21, 23, 32})
        AddTemplate(100 + type, type, QStringLiteral("M%1").arg(type));
    TdmTemplate m(nullptr, Db.get(), nullptr, true);
    EXPECT_TRUE(m.tblCategory()->IsEmpty());
    EXPECT_EQ(m.CurrentTemplateID(), 0);
    AddTemplate(200, 33, QStringLiteral("Aksi"));
    m.Refresh();
    EXPECT_EQ(m.tblCategory()->RecordCount(), 1);
    EXPECT_EQ(m.CurrentTemplateID(), 200);
}

TEST_F(TemplatesModuleTest, DeleteKeepsOneDefaultPerTypeAndRefusesWhatMustStay)
{
    struct Case {
        const char* what;
        int deleted;
        const char* message;        // "" when the delete goes through
        const char* remaining;      // templates of type 14 afterwards: id and default flag
    };
    const Case cases[] = {
        {"the default: the first of the others by name takes over", 20, "", "21,0;22,1"},
        {"another: the default stays", 22, "", "20,1;21,0"},
        {"one a journal voucher uses", 21,
         "Cannot delete Zeta\r\nIt is used in transaction(s)", "20,1;21,0;22,0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExecCommit(QStringLiteral("delete from JV"));
        ExecCommit(QStringLiteral("delete from TEMPLATE"));
        AddTemplate(20, 14, QStringLiteral("Beta"), QStringLiteral("1"));
        AddTemplate(21, 14, QStringLiteral("Zeta"));
        AddTemplate(22, 14, QStringLiteral("Alpha"));
        ExecCommit(QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TEMPLATEID) values (1, 'JV-1', 'GL', 'JV', 21)"));
        TdmTemplate m(nullptr, Db.get(), nullptr, true);
        StandOn(m, 14, c.deleted);
        EXPECT_EQ(Message([&] { m.DeleteTemplate(); }), QString::fromLatin1(*c.message ? c.message : "(none)"));
        EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID, ISDEFTEMPLATE from TEMPLATE where TEMPLATETYPE = 14 order by 1")),
                  QString::fromLatin1(c.remaining));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLDET T where not exists (select 1 from TEMPLATE P where "
                                      "P.TEMPLATEID = T.TEMPLATEID)")),
                  QStringLiteral("0"));
        if (!*c.message)
            EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLDET where TEMPLATEID = %1").arg(c.deleted)),
                      QStringLiteral("0"));
    }
}

TEST_F(TemplatesModuleTest, WorkOrderFormulasAreLookedUpInTheirOwnColumn)
{
    AddTemplate(20, 20, QStringLiteral("Formula A"), QStringLiteral("1"));
    AddTemplate(21, 20, QStringLiteral("Formula B"));
    ExecCommit(QStringLiteral("insert into WO (ID, WONO, TEMPLATEID, FORMULATEMPLATEID) values (1, 'WO-1', 21, 20)"));
    TdmTemplate m(nullptr, Db.get(), nullptr, false);
    m.tblTemplates()->Close();
    // The formula types are not listed: the module is pointed at the row by its own select.
    m.tblTemplates()->SelectSQL() = QStringList{QStringLiteral("select TemplateID, TemplateType, Name, IsDefTemplate, "
                                                               "GroupName from Template where TemplateType = 20 order by 1")};
    m.tblTemplates()->BeforeOpen = nullptr;
    m.tblTemplates()->Open();
    EXPECT_EQ(Message([&] { m.DeleteTemplate(); }), QStringLiteral("Cannot delete Formula A\r\nIt is used in transaction(s)"));
    m.tblTemplates()->Last();
    EXPECT_EQ(Message([&] { m.DeleteTemplate(); }), QStringLiteral("(none)"));
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from TEMPLATE")), QStringLiteral("20"));
}

TEST_F(TemplatesModuleTest, TheLastTemplateOfATypeAndAHeldOneAreNotDeleted)
{
    AddTemplate(20, 0, QStringLiteral("Faktur"), QStringLiteral("1"));
    AddTemplate(30, 1, QStringLiteral("Pesanan"), QStringLiteral("1"));
    AddTemplate(31, 1, QStringLiteral("Pesanan Biru"));
    TdmTemplate m(nullptr, Db.get(), nullptr, true);
    StandOn(m, 0, 20);
    EXPECT_EQ(Message([&] { m.DeleteTemplate(); }),
              QStringLiteral("Cannot Delete!\rKESTROVA must have at least\rone Template which is type Sales Invoice"));
    {
        SecondUser other(Company.Path(), QStringLiteral("update TEMPLATE set NAME = 'Pesanan Hijau' where TEMPLATEID = 31"));
        StandOn(m, 1, 31);
        EXPECT_EQ(Message([&] { m.DeleteTemplate(); }),
                  QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
        other.Commit();
    }
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID, NAME from TEMPLATE order by 1")),
              QStringLiteral("20,Faktur;30,Pesanan;31,Pesanan Hijau"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLDET")), QStringLiteral("3"));
    // Once the other user is done the delete goes through.
    m.Refresh();
    StandOn(m, 1, 31);
    EXPECT_EQ(Message([&] { m.DeleteTemplate(); }), QStringLiteral("(none)"));
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from TEMPLATE order by 1")), QStringLiteral("20;30"));
}

TEST_F(TemplatesModuleTest, DefaultsFollowTheTemplateOrTheTheme)
{
    AddTemplate(20, 0, QStringLiteral("Faktur"), QStringLiteral("1"));
    AddTemplate(21, 0, QStringLiteral("Faktur Biru"), QStringLiteral("0"), QStringLiteral("'Biru''s'"));
    AddTemplate(22, 1, QStringLiteral("Pesanan"), QStringLiteral("1"));
    AddTemplate(23, 1, QStringLiteral("Pesanan Hijau"), QStringLiteral("0"), QStringLiteral("'Hijau'"));
    AddTemplate(24, 32, QStringLiteral("Slip"), QStringLiteral("1"));
    AddTemplate(25, 32, QStringLiteral("Slip Biru"), QStringLiteral("0"), QStringLiteral("'Biru''s'"));
    TdmTemplate m(nullptr, Db.get(), nullptr, true);
    EXPECT_EQ(m.TemplateThemes(), (QStringList{QStringLiteral("Biru's"), QStringLiteral("Hijau")}));
    m.SetThemeAsDefault(QStringLiteral("Biru's"));
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from TEMPLATE where ISDEFTEMPLATE = 1 order by 1")),
              QStringLiteral("21;22;24"));
    StandOn(m, 1, 23);
    m.SetAsDefault();
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from TEMPLATE where ISDEFTEMPLATE = 1 order by 1")),
              QStringLiteral("21;23;24"));
    EXPECT_EQ(m.CurrentTemplateID(), 23);
    EXPECT_EQ(m.tblTemplates()->RecNo(), 1);
    EXPECT_EQ(Message([&] { m.CheckThemeName(QStringLiteral("Biru's")); }), QStringLiteral("Theme Biru's already exist"));
    EXPECT_EQ(Message([&] { m.CheckThemeName(QStringLiteral("Merah")); }), QStringLiteral("(none)"));
    EXPECT_TRUE(m.TemplateNameExists(QStringLiteral("Faktur Biru"), 0));
    EXPECT_FALSE(m.TemplateNameExists(QStringLiteral("Faktur Biru"), 1));
}

TEST_F(TemplatesModuleTest, NewTemplateFromTheDialogTakesTheModelWholeOrNotAtAll)
{
    QTemporaryDir models;
    const QString good = models.filePath(QStringLiteral("good.frf"));
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ModelLayout(QStringLiteral("good")));
    }
    // A file that is no layout of the program is refused by name.
    const QString garbled = models.filePath(QStringLiteral("garbled.frf"));
    {
        QFile f(garbled);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("FRF\0\x01\x02 binary layout", 22));
    }
    QDir(models.path()).mkdir(QStringLiteral("folder.frf"));
    struct Answer {
        const char* what;
        QString name, file;
        int type;
        const char* result;  // the message, or the new identity
    };
    const Answer answers[] = {
        {"cancelled", QString(), QString(), 0, "-1"},
        {"a blank name counts as cancelled", QStringLiteral("   "), good, 0, "-1"},
        {"the built-in layout", QStringLiteral("Faktur Polos"), QString(), 0, "20"},
        {"a model file", QStringLiteral("Faktur Model"), good, 0, "21"},
        {"a file that is gone", QStringLiteral("Hilang"), models.filePath(QStringLiteral("gone.frf")), 0,
         "The layout file %1 cannot be read."},
        {"a folder named like a layout", QStringLiteral("Map"), models.filePath(QStringLiteral("folder.frf")), 0,
         "The layout file %1 cannot be read."},
        {"a garbled layout", QStringLiteral("Rusak"), garbled, 0,
         "Can not load template from file %1.\n\rTemplate File not created using this KESTROVA version.\n*"},
        {"a type without a default layout", QStringLiteral("Penyesuaian"), QString(), 22, "Unsupported Template Type"},
        {"a type outside the list", QStringLiteral("Entah"), QString(), 34, "Unsupported Template Type"},
    };
    TdmTemplate m(nullptr, Db.get(), nullptr, true);
    for (const Answer& a : answers) {
        SCOPED_TRACE(a.what);
        m.OnGetTemplateType = [&a](QObject*, QString& name, QString& file, int& type) {
            name = a.name;
            file = a.file;
            type = a.type;
        };
        QString result;
        try {
            result = QString::number(m.NewTemplateFromDialog());
        } catch (const Exception& e) {
            result = e.Message();
        }
        // An expectation ending in "*" is the start of the message (the reason follows).
        const QString expected = QString::fromLatin1(a.result).replace(QStringLiteral("%1"), a.file);
        if (expected.endsWith(QLatin1Char('*')))
            EXPECT_TRUE(result.startsWith(expected.chopped(1))) << result.toStdString();
        else
            EXPECT_EQ(result, expected);
    }
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID, NAME, ISDEFTEMPLATE from TEMPLATE order by 1")),
              QStringLiteral("20,Faktur Polos,1;21,Faktur Model,0"));
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&t);
    t.Commit();
    // The model went through the field selection into the stored layout.
    EXPECT_EQ(StoredModelMark(*Db, QStringLiteral("select LAYOUT from TEMPLATE where TEMPLATEID = 21")), QStringLiteral("'good'"));
    // The list stands on the new template.
    EXPECT_EQ(m.CurrentTemplateID(), 21);
}

TEST_F(TemplatesModuleTest, ObjectNamesAreReadBackOnlyWhenWellFormed)
{
    EXPECT_EQ(TemplateStore::LabelObjectName(1, 12), QStringLiteral("MEMO112C"));
    EXPECT_EQ(TemplateStore::ValueObjectName(0, 3), QStringLiteral("MEMO03L"));
    const std::pair<const char*, int> names[] = {
        {"MEMO112C", 12}, {"MEMO112L", 12}, {"memo05c", 5},  {"MEMO60L", 0},     {"MEMO1C", -1},
        {"MEMO12", -1},   {"MEMOX12C", -1}, {"MEMO1-2C", -1}, {"MEMO1 2C", -1},  {"MEMO1+2C", -1},
        {"MEMO199999999999C", -1}, {"", -1}, {"MEMO12X", -1}, {"Picture1", -1},  {"MEMO1\xd9\xa3L", -1},
    };
    for (const auto& [name, seq] : names)
        EXPECT_EQ(TemplateStore::SequenceFromObjectName(QString::fromUtf8(name)), seq) << name;
    EXPECT_EQ(TemplateStore::UsageTable(20), QStringLiteral("WO"));
    EXPECT_EQ(TemplateStore::UsageColumn(20), QStringLiteral("FORMULATEMPLATEID"));
    EXPECT_EQ(Message([] { TemplateStore::TypeName(34); }), QStringLiteral("Unsupported Template Type"));
    EXPECT_EQ(Message([] { TemplateStore::UsageTable(-1); }), QStringLiteral("Unsupported template type"));
    EXPECT_TRUE(TemplateStore::IsWarehousePerItemOn(QStringLiteral("100000000001")));
    EXPECT_FALSE(TemplateStore::IsWarehousePerItemOn(QStringLiteral("100000000000")));
    EXPECT_TRUE(TemplateStore::IsWarehousePerItemOn(QStringLiteral("1")));
    EXPECT_FALSE(TemplateStore::IsWarehousePerItemOn(QString()));
}

TEST_F(TemplatesModuleTest, NewCompanyGetsEveryTypeButTheThreeWithoutLayout)
{
    QTemporaryDir program;
    const QString folder = QDir(program.path()).filePath(QStringLiteral("Template Model/A5 Form/Sales Order"));
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile f(QDir(folder).filePath(QStringLiteral("b.frf")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ModelLayout(QStringLiteral("second")));
        QFile g(QDir(folder).filePath(QStringLiteral("a.frf")));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly));
        g.write(ModelLayout(QStringLiteral("first")));
    }
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    t.StartTransaction();
    {
        TdmTemplate m(nullptr, Db.get(), &t, false);
        m.CreateAllDefaultTemplates(program.path());
    }
    // The caller's transaction: nothing is committed by the module.
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("0"));
    t.Commit();
    EXPECT_EQ(Read(QStringLiteral("select count(*), min(TEMPLATEID), max(TEMPLATEID) from TEMPLATE where GROUPNAME = 'Default'")),
              QStringLiteral("31,20,50"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLATE where TEMPLATETYPE in (22, 24, 25)")), QStringLiteral("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLATE where ISDEFTEMPLATE = 1")), QStringLiteral("31"));
    // Every other type 0-33 has its default layout stored, and its field rows; the PPh 23 slip
    // alone is a layout without rows.
    EXPECT_EQ(Read(QStringLiteral("select count(distinct TEMPLATETYPE) from TEMPLATE where TEMPLATETYPE between 0 and 33 "
                                  "and LAYOUT is not null")),
              QStringLiteral("31"));
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATETYPE from TEMPLATE t where not exists (select 1 from TEMPLDET d where "
                                  "d.TEMPLATEID = t.TEMPLATEID) order by TEMPLATETYPE")),
              QStringLiteral("31"));
    EXPECT_EQ(Read(QStringLiteral("select NAME from TEMPLATE where TEMPLATETYPE = 1")), QStringLiteral("Sales Order"));
    EXPECT_EQ(StoredModelMark(*Db, QStringLiteral("select LAYOUT from TEMPLATE where TEMPLATETYPE = 1")), QStringLiteral("'first'"));
}

TEST_F(TemplatesModuleTest, AnotherUsersNewTemplateReachesTheOpenList)
{
    AddTemplate(20, 0, QStringLiteral("Faktur"), QStringLiteral("1"));
    TdmTemplate m(nullptr, Db.get(), nullptr, true);
    ASSERT_EQ(m.tblTemplates()->RecordCount(), 1);
    {
        SecondUser other(Company.Path(),
                         QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (21, 0, "
                                        "'Faktur Kedua', 0)"));
        other.Commit();
    }
    EXPECT_TRUE(WaitFor([&] { return m.tblTemplates()->RecordCount() == 2; }));
    EXPECT_EQ(m.CurrentTemplateID(), 20);
}

} // namespace

namespace {

// Two users each delete one of the last two templates of a type at the same time: the second
// delete is refused as a lock conflict and the type keeps a template.
TEST_F(TemplatesModuleTest, TwoUsersCannotDeleteTheLastTwoTemplatesOfATypeBetweenThem)
{
    AddTemplate(20, 14, QStringLiteral("Beta"), QStringLiteral("1"));
    AddTemplate(21, 14, QStringLiteral("Zeta"));
    TdmTemplate m(nullptr, Db.get(), nullptr, true);
    StandOn(m, 14, 21);
    QString message;
    {
        SecondUser other(Company.Path(), QStringLiteral("delete from TEMPLATE where TEMPLATEID = 20"));
        message = Message([&] { m.DeleteTemplate(); });
        other.Commit();
    }
    EXPECT_EQ(message, QStringLiteral("Can not edit/delete, it is being edited/used by another user"));
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID, ISDEFTEMPLATE from TEMPLATE where TEMPLATETYPE = 14")),
              QStringLiteral("21,0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLDET where TEMPLATEID = 21")), QStringLiteral("1"));
}

// Another user moved the default (committed) and this list has not been read again yet: the
// delete goes by the flag as stored, so the type keeps exactly one default either way.
TEST_F(TemplatesModuleTest, DeleteGoesByTheStoredDefaultNotTheListedOne)
{
    AddTemplate(20, 14, QStringLiteral("Beta"), QStringLiteral("1"));
    AddTemplate(21, 14, QStringLiteral("Alpha"));
    AddTemplate(22, 14, QStringLiteral("Zeta"));
    TdmTemplate m(nullptr, Db.get(), nullptr, false);
    m.tblTemplates()->Close();
    m.tblTemplates()->BeforeOpen = nullptr;
    m.tblTemplates()->SelectSQL() = QStringList{QStringLiteral("select TemplateID, TemplateType, Name, IsDefTemplate, "
                                                               "GroupName from Template where TemplateType = 14 order by 1")};
    m.tblTemplates()->Open();
    ExecCommit(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = case when TEMPLATEID = 22 then 1 else 0 end where TEMPLATETYPE = 14"));
    m.tblTemplates()->First(); // 20, shown as default
    EXPECT_EQ(Message([&] { m.DeleteTemplate(); }), QStringLiteral("(none)"));
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from TEMPLATE where ISDEFTEMPLATE = 1 order by 1")), QStringLiteral("22"));
    // And the other way: a template another user made the default is deleted from a list that
    // still shows it as an ordinary one.
    ExecCommit(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = case when TEMPLATEID = 21 then 1 else 0 end where TEMPLATETYPE = 14"));
    m.tblTemplates()->Close();
    m.tblTemplates()->Open();
    ExecCommit(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = case when TEMPLATEID = 22 then 1 else 0 end where TEMPLATETYPE = 14"));
    m.tblTemplates()->Last(); // 22, shown as ordinary
    EXPECT_EQ(Message([&] { m.DeleteTemplate(); }), QStringLiteral("(none)"));
    EXPECT_EQ(Read(QStringLiteral("select TEMPLATEID from TEMPLATE where ISDEFTEMPLATE = 1 order by 1")), QStringLiteral("21"));
}

} // namespace

namespace {

// A builder that writes the template row and one field row, then fails building the layout:
// with a general exception of the given text, or (no text) with another kind of exception.
class FailingLayoutBuilder : public TTemplateBuilder {
public:
    FailingLayoutBuilder(int type, const QString& general) : TTemplateBuilder(type), FGeneral(general) {}
    QByteArray BuildLayout(TIBSQL&) override
    {
        if (!FGeneral.isEmpty())
            throw Exception(FGeneral);
        throw std::runtime_error("layout failed");
    }

protected:
    void InsertTemplateFields(TIBSQL& q, const QString& name, const QString& groupName) override
    {
        TTemplateBuilder::InsertTemplateFields(q, name, groupName);
        q.Close();
        q.SetSQLText(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION) values (?, 0, 0, 'Title')"));
        q.Params(0).SetAsInteger(TemplateID());
        q.ExecQuery();
        q.Close();
    }

private:
    QString FGeneral;
};

// A template whose layout fails half-way leaves no row behind, whatever the failure, also when
// the caller goes on and commits (as the theme building does after a type that fails). A
// designer holding a template's company query open is told as such.
TEST_F(TemplatesModuleTest, ATemplateFailingHalfWayLeavesNoRows)
{
    struct Case {
        const char* what;
        const char* thrown;   // "" for an exception of another kind
        const char* message;  // what the caller is told of a general failure
    };
    const Case cases[] = {
        {"general failure", "layout failed", "layout failed"},
        {"other failure", "", ""},
        {"a designer holds the company query", "Dataset qryCompany is open in the designer",
         "Cannot save template !.\rPlease close opened designed template."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString thrown = QString::fromLatin1(c.thrown);
        const TTemplateBuilderFactory old = SetTemplateBuilderFactory(
            [thrown](int type) { return std::make_unique<FailingLayoutBuilder>(type, thrown); });
        TdmTemplate m(nullptr, Db.get(), nullptr, false);
        EXPECT_THROW(m.CreateTemplateFromModel(14, QString(), QStringLiteral("Biru"), QStringLiteral("Biru")), std::exception);
        if (*c.thrown)
            EXPECT_EQ(Message([&] { m.CreateTemplateFromModel(14, QString(), QStringLiteral("Biru"), QStringLiteral("Biru")); }),
                      QString::fromLatin1(c.message));
        m.CommitIfOwn();
        SetTemplateBuilderFactory(old);
        EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("0"));
        EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLDET")), QStringLiteral("0"));
    }
}

// A module made without the event listener (company creation, upgrades) opens its lists all the
// same: it stands on the first listed type and that type's default template.
TEST_F(TemplatesModuleTest, AModuleWithoutEventsStillOpensItsLists)
{
    AddTemplate(20, 14, QStringLiteral("Beta"));
    AddTemplate(21, 14, QStringLiteral("Alpha"), QStringLiteral("1"));
    AddTemplate(22, 6, QStringLiteral("Order"));
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    t.StartTransaction();
    {
        TdmTemplate m(nullptr, Db.get(), &t, false);
        EXPECT_FALSE(m.eventTemplate()->Registered());
        ASSERT_TRUE(m.tblCategory()->Active());
        EXPECT_EQ(m.tblCategory()->RecordCount(), 2);
        EXPECT_EQ(m.CurrentType(), 6);
        EXPECT_EQ(m.CurrentTemplateID(), 22);
        ASSERT_TRUE(m.tblCategory()->Locate(QStringLiteral("TEMPLATETYPE"), 14));
        EXPECT_EQ(m.CurrentTemplateID(), 21);
    }
    t.Commit();
}

} // namespace

namespace {

// Model files that are not layout files of a sane size are refused with nothing made: a device,
// a named pipe, a link to a folder, a file larger than any layout.
TEST_F(TemplatesModuleTest, HostileModelFilesMakeNothing)
{
    QTemporaryDir models;
    const QString pipe = models.filePath(QStringLiteral("pipe.frf"));
    ASSERT_EQ(::mkfifo(pipe.toLocal8Bit().constData(), 0600), 0);
    const QString link = models.filePath(QStringLiteral("link.frf"));
    ASSERT_TRUE(QFile::link(models.path(), link));
    const QString huge = models.filePath(QStringLiteral("huge.frf"));
    {
        QFile f(huge);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(TemplateStore::MaxModelFileSize + 1));
    }
    struct Case { QString file; const char* message; };
    const Case cases[] = {
        {QStringLiteral("/dev/zero"), "The layout file %1 cannot be read."},
        {pipe, "The layout file %1 cannot be read."},
        {link, "The layout file %1 cannot be read."},
        {huge, "The layout file %1 is too large for a form template."},
    };
    TdmTemplate m(nullptr, Db.get(), nullptr, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        m.OnGetTemplateType = [&c](QObject*, QString& name, QString& file, int& type) {
            name = QStringLiteral("Model");
            file = c.file;
            type = 0;
        };
        EXPECT_EQ(Message([&] { m.NewTemplateFromDialog(); }), QString::fromLatin1(c.message).arg(c.file));
    }
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLATE")), QStringLiteral("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLDET")), QStringLiteral("0"));
}

} // namespace
