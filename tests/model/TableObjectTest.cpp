// Table objects on a real company file: record states, keys from key procedures and from the
// master with line numbers, loading and saving through the mapper, master-detail lists, lazy
// lookups and the object-SQL placeholders.
#include "ModelTestClasses.h"
#include "support/CompanyFixture.h"
#include "support/IndonesianMessages.h"
#include <QtCore/QBuffer>
#include <optional>

using namespace testsupport;

namespace tabletest {

// Runs table objects and their mapper against a company file, while the plain TEST cases cover
// what needs no database. Each ModelDbTest case works in one open transaction of Orm. Exec,
// InsertTemplate and Scalar share that transaction with the objects from NewWithOrm, so rows put
// in by SQL can be loaded and saved objects can be checked without a commit. Commit is called
// where a second connection or a changed procedure has to see the work. Lookup targets and
// registered classes are kept for the whole process, so they are cleared after each case.
class ModelDbTest : public ::testing::Test {
protected:
    // The order matters: the database is connected before the mapper gets it, and the mapper has
    // its database before the transaction starts. Every helper below relies on that transaction
    // being open.
    void SetUp() override
    {
        Db.SetDatabaseName(Company.Path());
        Db.SetUserName(QStringLiteral("SYSDBA"));
        Db.SetPassword(QStringLiteral("masterkey"));
        Db.SetConnected(true);
        Orm.SetDatabase(&Db);
        Orm.StartTransaction();
    }
    // Both registries outlive the fixture. Left filled, a lookup target from one case would still
    // be found in the next, and a case that expects an unregistered target to fail would depend on
    // the run order.
    void TearDown() override
    {
        TRegisterObject::Instance().Clear();
        TNvLookupTargets::Clear();
    }
    void Exec(const QString& sql) { Orm.GetSQL().ExecSQL(sql); }
    // Starts the next transaction at once, so Exec, Scalar and the objects can go on using Orm
    // without a gap.
    void Commit()
    {
        Orm.Commit();
        Orm.StartTransaction();
    }
    QString Scalar(const QString& sql)
    {
        TNvSQL q;
        q.SetDatabase(&Db);
        q.SetTransaction(Orm.Transaction());
        q.ExecSQL(sql);
        return q.Eof() ? QStringLiteral("<none>") : q.FieldAsString(QStringLiteral("V"));
    }
    // Each number in seqs becomes a line in section 0 whose caption is built from that number.
    // InsertTemplate(7, "Order", {1, 2}) stores template 7 with lines captioned L1 and L2, because
    // %2 stands in the text twice and one arg call fills both places.
    void InsertTemplate(int id, const QString& name, std::initializer_list<int> seqs = {})
    {
        Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE) values (%1, '%2', 1)").arg(id).arg(name));
        for (int s : seqs)
            Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION) values (%1, 0, %2, 'L%2')").arg(id).arg(s));
    }
    // The key '1101-001' cannot be read as a number, so any code that turned account keys into
    // integers would fail on it.
    void InsertAccount()
    {
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('1101-001', 'Kas Kecil', 7)"));
    }

    // The declaration order is needed: members are destroyed in reverse, so the mapper goes first,
    // then the connection, and the company file last, when nothing uses it any more.
    TempCompany Company;
    TNvDatabase Db;
    TNvORM Orm;
};

// The object keeps a pointer to the mapper and does not own it, so the mapper must outlive the
// object. Loading, drawing keys and reading lookups all go through it.
template <typename T>
std::unique_ptr<T> NewWithOrm(TNvORM& orm)
{
    auto obj = NvNew<T>();
    obj->SetORM(&orm);
    return obj;
}

} // namespace tabletest

using namespace tabletest;

// The state numbers are 0 for a new record, 1 for an edited one, 2 for a deleted one and 3 for
// none. Append and Edit act on state 3 alone, Delete applies from every state, and Clear leads
// back to 3.
TEST(TableObject, RecordStateTransitions)
{
    enum Op { Append, Edit, Delete, Clear };
    struct Case {
        uint8_t From;
        Op Operation;
        uint8_t To;
    };
    // Each row reads state before, operation, state after. {3, Edit, 1} starts an edit, while {0,
    // Edit, 0} leaves a new record new, since turning it into an update would look for a row that
    // was never inserted.
    const Case cases[] = {
        {3, Append, 0}, {0, Append, 0}, {1, Append, 1}, {2, Append, 2},
        {3, Edit, 1},   {0, Edit, 0},   {1, Edit, 1},   {2, Edit, 2},
        {3, Delete, 2}, {0, Delete, 2}, {1, Delete, 2}, {2, Delete, 2},
        {0, Clear, 3},  {1, Clear, 3},  {2, Clear, 3},
    };
    for (const Case& c : cases) {
        // A line without master or key procedure draws no keys, so no database is needed.
        auto line = NvNew<TTestTemplDet>();
        EXPECT_EQ(line->GetState(), 3);
        line->SetState(c.From);
        // Set after the state and before the operation, so that the check at the end can tell
        // whether the operation wiped the values.
        line->Caption.SetText(QStringLiteral("x"));
        switch (c.Operation) {
        case Append: line->Append(); break;
        case Edit: line->Edit(); break;
        case Delete: line->Delete(); break;
        case Clear: line->Clear(); break;
        }
        EXPECT_EQ(line->GetState(), c.To) << int(c.From) << " op " << int(c.Operation);
        // Clear wipes the values, and so does an Append that really starts a record. In {3,
        // Append, 0} the "x" is gone; for the other rows the text is not looked at.
        if (c.Operation == Clear || (c.Operation == Append && c.From == 3)) {
            EXPECT_TRUE(line->Caption.IsNull());
        }
    }
}

// An empty field name takes a property out of the table's columns. The three inherited transaction
// properties stay out even after the XML keys are prepared, and the branch gets its tag and
// caption from the XML switch.
TEST(TableObject, TransactionColumnsFollowTheSwitches)
{
    auto t = NvNew<TTestTemplate>();
    EXPECT_TRUE(t->TransactionID.FieldName().isEmpty()); // its DefineFields removed them
    t->PrepareXMLKeys();                                  // XML use keeps the table's own columns
    EXPECT_TRUE(t->TransactionID.FieldName().isEmpty());
    EXPECT_TRUE(t->ImportedTransactionID.FieldName().isEmpty());
    EXPECT_TRUE(t->BranchCodeID.FieldName().isEmpty());
    EXPECT_FALSE(t->TransactionID.GetXMLProperty().HasTag());
    // The template name is the one XML key, not the numeric id. The key list counts from one, so
    // GetItem(1) is its first entry.
    ASSERT_EQ(t->XMLKeys().Count(), 1);
    EXPECT_EQ(t->XMLKeys().GetItem(1), &t->TemplateName);
    t->SetTransactionXML(true);
    EXPECT_EQ(t->BranchCodeID.GetXMLProperty().TagName(), QStringLiteral("BRANCHCODEID"));
    EXPECT_EQ(t->BranchCodeID.Caption(), QStringLiteral("Branch"));

    auto line = NvNew<TTestTemplDet>();
    // A property without a tag cannot serve as an XML key, and preparing the keys reports that as
    // an error instead of skipping it.
    EXPECT_THROW(line->PrepareXMLKeys(), EUndefinedTag); // the line number has no tag
    auto master = NvNew<TNvObjectMasterData>();
    EXPECT_TRUE(master->BranchCodeID.Caption().isEmpty());
}

TEST(TableObject, IsEmptyCountsDetailsLists)
{
    auto t = NvNew<TTestTemplate>();
    EXPECT_TRUE(t->IsEmpty());
    // A line without any values is enough to make the master count as not empty.
    t->Details.ObjectList.AddNew();
    EXPECT_FALSE(t->IsEmpty());
    // The list has to be emptied first; otherwise the line, and not the empty text set next, would
    // explain the result.
    t->Details.ObjectList.Clear();
    t->GroupName.SetText(QString());
    EXPECT_FALSE(t->IsEmpty()); // an empty text is not null
}

TEST(TableObject, ObjectListPreparesItemsAndCountsFromOne)
{
    auto t = NvNew<TTestTemplate>();
    // This mapper has no database. The case needs its address alone, to see it handed on from the
    // master to the new line.
    TNvORM orm;
    t->SetORM(&orm);
    int added = 0;
    t->Details.ObjectList.OnAdd = [&](TNvObjectList&) { ++added; };
    // AddNew links the line to its master, to the list and to the master's mapper before returning
    // it, and OnAdd runs once. Append on the line depends on these links for its key and line
    // number.
    auto* line = static_cast<TTestTemplDet*>(t->Details.ObjectList.AddNew());
    EXPECT_EQ(added, 1);
    EXPECT_EQ(line->Master(), t.get());
    EXPECT_EQ(line->OwnerList(), &t->Details.ObjectList);
    EXPECT_EQ(line->ORM(), &orm);
    EXPECT_EQ(t->Details.ObjectList.GetItem(1), line);
    // With one line in the list the valid range is 1 to 1, so index 2 is refused by an assertion
    // and not answered with null.
    EXPECT_THROW(t->Details.ObjectList.GetItem(2), EAssertionFailed);

    auto copy = NvNew<TTestTemplate>();
    line->Caption.SetText(QStringLiteral("Qty"));
    // Assign copies the detail lines along with the master's own fields, and IsEqual compares the
    // result as equal. The copy makes lines of its own in its own list.
    copy->Assign(*t);
    ASSERT_EQ(copy->Details.ObjectList.Count(), 1);
    EXPECT_EQ(static_cast<TTestTemplDet*>(copy->Details.ObjectList.GetItem(1))->Caption.GetText(), QStringLiteral("Qty"));
    EXPECT_TRUE(copy->IsEqual(t.get()));

    TNvObjDataList unbound;
    unbound.init();
    EXPECT_THROW(unbound.LoadByKey(1), EAssertionFailed); // no mapper
}

TEST_F(ModelDbTest, KeyProcedureGivesNewIdsAndAppendDrawsOnce)
{
    auto t = NewWithOrm<TTestTemplate>(Orm);
    // A new record in a company file without templates draws 1. The number comes from the class's
    // key procedure, not from the highest id in the table.
    t->Append();
    EXPECT_EQ(t->GetState(), 0);
    EXPECT_EQ(t->Id.GetInteger(), 1);
    t->Append(); // no second key
    EXPECT_EQ(t->Id.GetInteger(), 1);
    auto u = NewWithOrm<TTestTemplate>(Orm);
    u->Load(-1); // an empty id starts a new record
    EXPECT_EQ(u->GetState(), 0);
    EXPECT_EQ(u->Id.GetInteger(), 2);

    // Goes through every declared key procedure and runs it on the real file, so a declaration
    // that names a missing procedure or column fails here by name and not when a user first adds
    // such a record.
    for (const TNvKeyProcedureDef& def : NvKeyProcedureDefs()) {
        auto proc = def.Class->Create();
        auto* sproc = static_cast<TNvCustomObjSPROC*>(proc.get());
        sproc->SetORM(&Orm);
        EXPECT_EQ(Orm.BuildSelect(*sproc),
                  QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(def.Column), QLatin1String(def.Procedure)));
        // Stops the case if no row comes back, since reading the id below would then mean nothing.
        ASSERT_TRUE(sproc->Open()) << def.Procedure;
        EXPECT_GE(sproc->Id.GetInteger(), 1);
    }
}

TEST_F(ModelDbTest, KeyProcedureWithoutARowIsAnError)
{
    // No row, or a row whose number is null: the record gets no id, in the program's language.
    struct Case {
        const char* name;
        const char* body;
        bool indonesian;
        const char* message;
    };
    // The first and third bodies return no row, because suspend, which hands out a row, sits
    // behind a condition that cannot hold. The second does return a row, but with a null number.
    const Case cases[] = {
        {"no row", "if (1 = 0) then suspend;", false, "No new key could be read from T_NOKEY"},
        {"a null number", "NEWID = null; suspend;", false, "No new key could be read from T_NOKEY"},
        {"no row in Indonesian", "if (1 = 0) then suspend;", true, "Tidak ada kunci baru yang dapat dibaca dari T_NOKEY"},
    };
    // Created once with a body that does nothing, because the loop changes it with "alter
    // procedure", which needs an existing procedure.
    Exec(QStringLiteral("create procedure T_NOKEY returns (NEWID integer) as begin if (1 = 0) then suspend; end"));
    Commit();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec(QStringLiteral("alter procedure T_NOKEY returns (NEWID integer) as begin %1 end").arg(QLatin1String(c.body)));
        // The changed procedure is committed before the mapper calls it, so each case runs its own
        // body and not the one before.
        Commit();
        // The optional lets the Indonesian scope start in the one case that asks for it and ends
        // it with that pass of the loop.
        std::optional<testsupport::ScopedIndonesianMessages> ina;
        if (c.indonesian)
            ina.emplace();
        auto t = NewWithOrm<TTestNoKeyTable>(Orm);
        try {
            t->Append();
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
        // The failed Append leaves state 3 and a null id, so a later save has nothing to write and
        // cannot insert a row without a key.
        EXPECT_EQ(t->GetState(), 3);
        EXPECT_TRUE(t->Id.IsNull());
    }
}

// Values at their edges come back exactly as saved: the day zero, a negative small number, every
// byte in a blob, and NULLs (a date, a blob, a text) read as NULL, also into an object that held
// values before.
TEST_F(ModelDbTest, ValuesAtTheirEdgesComeBackExactly)
{
    // Holds the bytes 0 to 255 once each. The very first is a zero byte, so a reader that took the
    // blob for a zero-ended text would return nothing.
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    struct Case {
        const char* name;
        // An absent value means the property is not touched at all, so it goes to the database as
        // NULL.
        std::optional<TDateTime> date;
        short type;
        std::optional<QByteArray> layout;
    };
    // Day zero, 1899-12-30, is the TDateTime value 0, which must not be mistaken for "no date".
    // The types -32768 and 32767 are the two ends of a 16-bit number. The case with values comes
    // first, so the NULL case reads into a filled object.
    const Case cases[] = {
        {"day zero, every byte", EncodeDate(1899, 12, 30), -32768, all},
        {"NULLs", std::nullopt, 32767, std::nullopt},
    };
    // Declared outside the loop on purpose: a fresh object would be null anyway and would hide
    // values left over from the row loaded before.
    auto back = NewWithOrm<TTestTemplate>(Orm);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto t = NewWithOrm<TTestTemplate>(Orm);
        t->Append();
        t->TemplateName.SetText(QStringLiteral("Edge"));
        t->TemplateType.SetSmallint(c.type);
        if (c.date)
            t->LayoutDate.SetDate(*c.date);
        if (c.layout) {
            QBuffer buf;
            buf.setData(*c.layout);
            t->Layout.SetStream(buf);
        }
        Orm.SaveObject(*t);
        ASSERT_TRUE(back->Load(t->Id.GetInteger()));
        EXPECT_EQ(back->TemplateType.GetSmallint(), c.type);
        EXPECT_TRUE(back->GroupName.IsNull());
        EXPECT_EQ(back->LayoutDate.IsNull(), !c.date);
        if (c.date) {
            EXPECT_EQ(back->LayoutDate.GetDate(), *c.date);
        }
        EXPECT_EQ(back->Layout.IsNull(), !c.layout);
        if (c.layout) {
            EXPECT_EQ(back->Layout.Bytes(), *c.layout);
        }
    }
}

TEST_F(ModelDbTest, SaveLoadAndDeleteThroughTheMapper)
{
    auto t = NewWithOrm<TTestTemplate>(Orm);
    t->Append();
    const int id = t->Id.GetInteger();
    t->TemplateName.SetText(QStringLiteral("Faktur Penjualan"));
    t->TemplateType.SetSmallint(3);
    QBuffer logo;
    // The length 4 is given because the data starts with a zero byte; taken as a plain C string it
    // would end there and be empty.
    logo.setData(QByteArray("\x00\x01\xfe\xff", 4));
    t->Layout.SetStream(logo);
    t->LayoutDate.SetDate(EncodeDate(2024, 3, 1));
    // The statement names every mapped column with a parameter of the same name, including
    // GROUPNAME, which was never set and is written as NULL.
    EXPECT_EQ(Orm.BuildInsert(*t), QStringLiteral("INSERT INTO TEMPLATE(TEMPLATEID,TEMPLATETYPE,NAME,GROUPNAME,LAYOUT,LAYOUTDATE) "
                                                  "VALUES(:TEMPLATEID,:TEMPLATETYPE,:NAME,:GROUPNAME,:LAYOUT,:LAYOUTDATE)"));
    // SaveObject picks the statement by the object's state, here 0 for an insert, and returns the
    // number of rows written.
    EXPECT_EQ(Orm.SaveObject(*t), 1);
    EXPECT_EQ(t->GetState(), 0); // saving does not change the state

    auto back = NewWithOrm<TTestTemplate>(Orm);
    back->Load(id);
    EXPECT_EQ(back->GetState(), 3);
    EXPECT_EQ(back->TemplateName.GetText(), QStringLiteral("Faktur Penjualan"));
    EXPECT_EQ(back->TemplateType.GetSmallint(), 3);
    EXPECT_TRUE(back->GroupName.IsNull());
    EXPECT_EQ(back->Layout.Bytes(), QByteArray("\x00\x01\xfe\xff", 4));
    EXPECT_EQ(back->LayoutDate.GetDate(), EncodeDate(2024, 3, 1));
    // Loading must leave the busy flag off again, as lookups and typed numbers do no reading while
    // their owner is busy.
    EXPECT_FALSE(back->Busy());

    // Load left state 3, in which a save writes nothing, so Edit is needed to turn the next save
    // into an update.
    back->Edit();
    back->GroupName.SetText(QStringLiteral("Sales"));
    Orm.SaveObject(*back);
    EXPECT_EQ(Scalar(QStringLiteral("select GROUPNAME as V from TEMPLATE where TEMPLATEID=%1").arg(id)), QStringLiteral("Sales"));
    back->Delete();
    // Delete only marks the object; the row goes when the object is saved. The key alone appears
    // in the statement.
    EXPECT_EQ(Orm.BuildDelete(*back), QStringLiteral("DELETE FROM TEMPLATE WHERE TEMPLATEID=:TEMPLATEID"));
    Orm.SaveObject(*back);
    EXPECT_EQ(Scalar(QStringLiteral("select NAME as V from TEMPLATE where TEMPLATEID=%1").arg(id)), QStringLiteral("<none>"));

    auto missing = NewWithOrm<TTestTemplate>(Orm);
    // Puts the object in state 1 first, so that state 3 after the failed load shows that Load
    // reset it.
    missing->Edit();
    EXPECT_FALSE(Orm.Load(*missing, 9999));
    missing->Load(9999);
    EXPECT_EQ(missing->GetState(), 3); // no row: state "none" all the same
    EXPECT_TRUE(missing->TemplateName.IsNull());
    missing->SetState(3);
    EXPECT_EQ(Orm.SaveObject(*missing), 0); // nothing to write
}

TEST_F(ModelDbTest, MasterLoadsItsLinesAndNumbersNewOnesAfterTheHighestStored)
{
    InsertTemplate(7, QStringLiteral("Order"), {1, 2, 3});
    InsertTemplate(8, QStringLiteral("Empty"));
    auto t = NewWithOrm<TTestTemplate>(Orm);
    t->Load(7);
    ASSERT_EQ(t->Details.ObjectList.Count(), 3);
    for (int i = 1; i <= 3; ++i) {
        auto* line = static_cast<TTestTemplDet*>(t->Details.ObjectList.GetItem(i));
        EXPECT_EQ(line->GetState(), 3);
        EXPECT_EQ(line->Id.GetInteger(), 7);
        EXPECT_EQ(line->Caption.GetText(), QStringLiteral("L%1").arg(line->Seq.GetInteger()));
    }
    // -1 means that no line number has been worked out for this master yet. The first Append then
    // goes on from the highest stored number: 3 gives 4, and the second new line gets 5.
    EXPECT_EQ(t->LastSeq(), -1);
    std::vector<int> seqs;
    for (int i = 0; i < 2; ++i) {
        auto* line = static_cast<TTestTemplDet*>(t->Details.ObjectList.AddNew());
        line->Append();
        EXPECT_EQ(line->Id.GetInteger(), 7);
        seqs.push_back(line->Seq.GetInteger());
        line->Section.SetInteger(0);
        Orm.SaveObject(*line);
    }
    EXPECT_EQ(seqs, (std::vector<int>{4, 5}));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) as V from TEMPLDET where TEMPLATEID=7")), QStringLiteral("5"));

    // Item 5 is the second line added above. Saving left it in the list, so it can be edited
    // there.
    auto* line = static_cast<TTestTemplDet*>(t->Details.ObjectList.GetItem(5));
    line->Edit();
    // The key columns stand in both the SET and the WHERE part under the same parameter names, so
    // both get the same value and this statement cannot move a line to another number.
    EXPECT_EQ(Orm.BuildUpdate(*line), QStringLiteral("UPDATE TEMPLDET SET TEMPLATEID=:TEMPLATEID,SEQ=:SEQ,SECTION=:SECTION,"
                                                     "CAPTION=:CAPTION WHERE TEMPLATEID=:TEMPLATEID and SEQ=:SEQ"));

    auto empty = NewWithOrm<TTestTemplate>(Orm);
    empty->Load(8);
    EXPECT_EQ(empty->Details.ObjectList.Count(), 0);
    auto* first = static_cast<TTestTemplDet*>(empty->Details.ObjectList.AddNew());
    first->Append();
    EXPECT_EQ(first->Seq.GetInteger(), 1); // no lines yet: max is null, read as 0

    // A master whose id is 0 asks nothing and starts at 0.
    auto fresh = NewWithOrm<TTestTemplate>(Orm);
    fresh->Id.SetInteger(0);
    auto* zero = static_cast<TTestTemplDet*>(fresh->Details.ObjectList.AddNew());
    zero->Append();
    EXPECT_EQ(zero->Seq.GetInteger(), 0);
    // The answer -1 leads to the 0 above, as the new number is one higher. This differs from the
    // stored but empty template 8, where the highest number reads as 0 and the first line gets 1.
    EXPECT_EQ(Orm.MaxSeq(*zero), -1);

    // Without a suitable master there is no line number.
    auto orphan = NewWithOrm<TTestTemplDet>(Orm);
    EXPECT_EQ(orphan->NextSeq(), -1);
}

TEST_F(ModelDbTest, TextKeysStayTexts)
{
    InsertAccount();
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, GLACCOUNT, SEQ, TRANSDESCRIPTION) values (1, '1101-001', 1, 'a')"));
    Exec(QStringLiteral("insert into GLHIST (GLHISTID, GLACCOUNT, SEQ, TRANSDESCRIPTION) values (2, '1101-001', 2, 'b')"));
    auto acc = NewWithOrm<TTestAccount>(Orm);
    // This class replaces the numeric Id with the account number as its key. Id has no field name
    // and so takes no part in the table's columns.
    EXPECT_EQ(&acc->KeyProperty(), &acc->AccountNo);
    EXPECT_TRUE(acc->Id.FieldName().isEmpty());
    acc->Load(QStringLiteral("1101-001"));
    EXPECT_EQ(acc->AccountName.GetText(), QStringLiteral("Kas Kecil"));
    // The value stays a text Variant. The lines are found through the same text, and the next one
    // is numbered 3 after the stored 1 and 2.
    EXPECT_EQ(acc->AccountNo.GetValue(), Variant(QStringLiteral("1101-001")));
    ASSERT_EQ(acc->Details.ObjectList.Count(), 2);
    auto* line = static_cast<TTestAccountLine*>(acc->Details.ObjectList.AddNew());
    line->Append();
    EXPECT_EQ(line->AccountNo.GetText(), QStringLiteral("1101-001"));
    EXPECT_EQ(line->Seq.GetInteger(), 3);

    auto none = NewWithOrm<TTestAccount>(Orm);
    none->Load(QString()); // an empty text key starts a new record
    EXPECT_EQ(none->GetState(), 0);

    // A drawn id never overwrites a typed account number.
    auto drawn = NewWithOrm<TTestAccountWithKeyProc>(Orm);
    drawn->Append();
    EXPECT_TRUE(drawn->AccountNo.IsNull());
    // The number drawn from the procedure goes into Id, which is not the key here, and AccountNo
    // waits for the user to type it.
    EXPECT_EQ(drawn->Id.GetInteger(), 1);
}

TEST_F(ModelDbTest, LookupLoadsLazilyWhenTheIdChangesButNotWhileBusy)
{
    InsertTemplate(7, QStringLiteral("Order"));
    InsertTemplate(8, QStringLiteral("Invoice"));
    // The target class must be registered before the lookup is first asked for its object, because
    // the lookup finds the class there to make one.
    TNvLookupTargets::Register(TestTemplateAsLookupTarget());
    auto user = NewWithOrm<TTestTemplateUser>(Orm);
    // Setting the id reads nothing by itself. The row is loaded when the referenced object is
    // asked for.
    user->TemplateID.SetID(7);

    auto* tmpl = static_cast<TTestTemplate*>(user->TemplateID.GetLookupObject());
    EXPECT_EQ(tmpl->TemplateName.GetText(), QStringLiteral("Order"));
    EXPECT_EQ(tmpl->TemplateName.Caption(), QStringLiteral("Name")); // set by the lookup class
    EXPECT_EQ(tmpl->ORM(), &Orm);
    EXPECT_EQ(tmpl->GetState(), 3);

    // Same id: not read again, even though the row changed.
    Exec(QStringLiteral("update TEMPLATE set NAME='Order 2' where TEMPLATEID=7"));
    // The lookup remembers which id it loaded and returns the same object while that id stands. A
    // change to the row made meanwhile goes unnoticed, which spares a query on each access.
    EXPECT_EQ(user->TemplateID.GetLookupObject(), tmpl);
    EXPECT_EQ(tmpl->TemplateName.GetText(), QStringLiteral("Order"));

    // While the owner is busy the referenced object is handed out as it is.
    user->TemplateID.SetID(8);
    // The id is already 8 but the object still holds template 7. Busy is passed on to the
    // referenced object, and once it is switched off the next request loads template 8 into the
    // same object.
    user->SetBusy(true);
    EXPECT_EQ(static_cast<TTestTemplate*>(user->TemplateID.GetLookupObject())->TemplateName.GetText(), QStringLiteral("Order"));
    EXPECT_TRUE(tmpl->Busy());
    user->SetBusy(false);
    EXPECT_EQ(static_cast<TTestTemplate*>(user->TemplateID.GetLookupObject())->TemplateName.GetText(), QStringLiteral("Invoice"));
    EXPECT_FALSE(tmpl->Busy());
    EXPECT_EQ(user->TemplateID.GetLookupID(), Variant(8));

    // A null lookup clears the referenced object; an id without a row leaves it empty.
    user->TemplateID.SetNull();
    // The pointer taken at the start is still the lookup's object, since changes of id refill or
    // clear it and do not replace it.
    EXPECT_TRUE(tmpl == user->TemplateID.GetLookupObject() && tmpl->TemplateName.IsNull());
    user->TemplateID.SetID(99);
    EXPECT_TRUE(static_cast<TTestTemplate*>(user->TemplateID.GetLookupObject())->TemplateName.IsNull());

    // Without a mapper nothing is loaded.
    auto loose = NvNew<TTestTemplateUser>();
    loose->TemplateID.SetID(7);
    EXPECT_TRUE(static_cast<TTestTemplate*>(loose->TemplateID.GetLookupObject())->TemplateName.IsNull());
}

TEST_F(ModelDbTest, LookupSavesAndComparesByItsReferencedObject)
{
    InsertAccount();
    TNvLookupTargets::Register(TestAccountAsLookupTarget());
    auto user = NewWithOrm<TTestAccountUser>(Orm);
    user->Id.SetInteger(1);
    user->Account.SetValue(QStringLiteral("1101-001"));
    EXPECT_EQ(user->Account.GetValue(), Variant(QStringLiteral("1101-001")));
    auto* acc = static_cast<TTestAccount*>(user->Account.GetLookupObject());
    EXPECT_EQ(acc->AccountName.GetText(), QStringLiteral("Kas Kecil"));
    EXPECT_EQ(acc->AccountType.Caption(), QStringLiteral("Type"));
    // The state is set directly, because Append from state 3 would wipe the id and account entered
    // above.
    user->SetState(0);
    Orm.SaveObject(*user);
    EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT as V from GLHIST where GLHISTID=1")), QStringLiteral("1101-001"));

    auto copy = NewWithOrm<TTestAccountUser>(Orm);
    // Assign carries over the account behind the lookup as well, so the copy has its referenced
    // object without asking for it.
    copy->Assign(*user);
    EXPECT_EQ(copy->Account.GetValue(), Variant(QStringLiteral("1101-001")));
    EXPECT_TRUE(copy->Account.IsEqual(&user->Account));
    // Changes the name in the copy's account and leaves its key at 1101-001. The lookups then
    // differ, so equality depends on the contents of the referenced objects and not on the key
    // alone.
    static_cast<TTestAccount*>(copy->Account.LookupObjectIfCreated())->AccountName.SetText(QStringLiteral("Other"));
    EXPECT_FALSE(copy->Account.IsEqual(&user->Account));

    // With no target registered, a lookup that has no object yet cannot make one and asserts. A
    // new user object is taken because the two above already hold theirs.
    TNvLookupTargets::Clear();
    auto unknown = NewWithOrm<TTestAccountUser>(Orm);
    unknown->Account.SetValue(QStringLiteral("1101-001"));
    EXPECT_THROW(unknown->Account.GetLookupObject(), EAssertionFailed);
}

TEST_F(ModelDbTest, ExpandTemplateReplacesRegisteredClassesAndProperties)
{
    // Only registered classes are replaced in the SQL text, so both test classes have to be known
    // before the first expansion.
    TRegisterObject::Instance().RegisterClasses({&TTestTemplate::ClassInfo(), &TTestTemplDet::ClassInfo()});
    struct Case {
        const char* In;
        const char* Out;
    };
    // Class and property names match in any letter case. A class that is not registered keeps its
    // placeholder, an unknown property of a registered class gives the table name, and an empty
    // placeholder stays as written.
    const Case cases[] = {
        {"select </TTestTemplate.TemplateName/> from </TTestTemplate/> where </ttesttemplate.id/>=:ID",
         "select NAME from TEMPLATE where TEMPLATEID=:ID"},
        {"select * from </TTestTemplDet/> d join </TNvObjUnknown/> u on 1=1", "select * from TEMPLDET d join </TNvObjUnknown/> u on 1=1"},
        {"</TTestTemplate.NoSuchProperty/>", "TEMPLATE"},
        {"a </> b", "a </> b"},
        {"no placeholders", "no placeholders"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Orm.ExpandTemplate(QString::fromLatin1(c.In)), QString::fromLatin1(c.Out)) << c.In;

    InsertTemplate(7, QStringLiteral("Order"));
    TNvSQL& q = Orm.GetSelectSQL();
    TNvParams params;
    params.push_back(TNvParamList::Integer(QStringLiteral("ID"), 7));
    // The template is expanded first and the parameter bound afterwards, so :ID passes through the
    // expansion unchanged and receives 7.
    Orm.ExecTemplateWithParams(q, QStringLiteral("select </TTestTemplate.TemplateName/> as V from </TTestTemplate/> "
                                                 "where </TTestTemplate.Id/>=:ID"), params);
    EXPECT_EQ(q.FieldAsString(QStringLiteral("V")), QStringLiteral("Order"));
}

TEST_F(ModelDbTest, MapperMakesStartsAndCommitsItsOwnTransaction)
{
    TNvORM own;
    own.SetDatabase(&Db);
    // No transaction was given to this mapper, so it makes one itself and starts it.
    own.StartTransaction();
    ASSERT_NE(own.Transaction(), nullptr);
    EXPECT_TRUE(own.Transaction()->InTransaction());
    own.GetSQL().ExecSQL(QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME) values (50, 'A')"));
    own.Commit();
    // The mapper's own Commit ends the transaction without opening another; the fixture's Commit
    // helper does both.
    EXPECT_FALSE(own.Transaction()->InTransaction());
    // Read through Orm, whose transaction was started before the other mapper committed. It is
    // expected to see the row all the same.
    EXPECT_EQ(Scalar(QStringLiteral("select NAME as V from TEMPLATE where TEMPLATEID=50")), QStringLiteral("A"));
}

// A target with the properties that some lookup classes caption.
class TTestCaptionTarget : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TTestCaptionTarget)
public:
    // The lookup classes know nothing of this type, so they must find these properties by name to
    // set captions and widths. Renaming one here would leave its caption unset.
    TNvVarchar30Property DeptNo{this, "DeptNo"};
    TNvVarchar60Property DeptName{this, "DeptName"};
    TNvVarchar60Property JobDescription{this, "JobDescription"};
    TNvIntegerProperty WOID{this, "WOID"};
};
NV_IMPLEMENT_CLASS(TTestCaptionTarget, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TTestCaptionTarget>, {})

TEST(LookupClasses, EveryDeclarationIsComplete)
{
    // A lookup class either builds on another one, which must be declared too, or names its own
    // target class. Comparing the addresses also catches a name declared twice, since the search
    // returns one row for it.
    for (const TNvLookupClassDef& d : NvLookupClassDefs()) {
        SCOPED_TRACE(d.LookupClass);
        if (d.BaseLookup)
            EXPECT_NE(NvFindLookupClassDef(QLatin1String(d.BaseLookup)), nullptr);
        else
            EXPECT_NE(d.TargetClass, nullptr);
        EXPECT_EQ(NvFindLookupClassDef(QLatin1String(d.LookupClass)), &d); // one row per class
    }
    // The number is fixed so that a declaration lost or added by accident shows up; it has to be
    // changed together with the list.
    EXPECT_EQ(NvLookupClassDefs().size(), 95u);
    TNvObject owner;
    TNvLUSimpleGLAccntProperty acc(&owner, "Acc");
    TNvLUItemProperty item(&owner, "Item");
    TNvLUCustomerProperty customer(&owner, "Customer");
    EXPECT_TRUE(acc.TextKey());
    EXPECT_TRUE(item.TextKey());
    EXPECT_FALSE(customer.TextKey());
    // A lookup with a numeric key turns "12" into 12, and "C-001" fails right here. Accounts and
    // items have text keys, for which such a code is a normal value.
    customer.SetValue(QStringLiteral("12"));
    EXPECT_EQ(customer.GetValue(), Variant(12));
    EXPECT_THROW(customer.SetValue(QStringLiteral("C-001")), EConvertError);
}

TEST(LookupClasses, DerivedLookupsSetTheirBaseCaptionsFirst)
{
    // Registered under the name the lookup asks for, but the factory makes the caption target
    // above. Both are static because the registry is handed their addresses.
    static const TNvClassInfo simpleDept("TNvObjSimpleDepartment", &TNvCustomObjectTable::ClassInfo(), &NvFactory<TTestCaptionTarget>);
    static const TNvClassInfo woDet("TNvObjWorkOrderDet", &TNvCustomObjectTable::ClassInfo(), &NvFactory<TTestCaptionTarget>);
    TNvLookupTargets::Register({&simpleDept, &woDet});
    auto owner = NvNew<TTestCaptionTarget>();
    TNvLUSimpleDepartmentProperty dept(owner.get(), "Dept");
    TNvLUWorkOrderDetProp wo(owner.get(), "WO");
    auto* d = static_cast<TTestCaptionTarget*>(dept.GetLookupObject());
    EXPECT_EQ(d->DeptNo.Caption(), QStringLiteral("No."));
    EXPECT_EQ(d->DeptName.Caption(), QStringLiteral("Name"));
    auto* w = static_cast<TTestCaptionTarget*>(wo.GetLookupObject());
    EXPECT_EQ(w->JobDescription.Caption(), QStringLiteral("Job Description"));
    EXPECT_EQ(w->JobDescription.DisplayWidth(), 150);
    EXPECT_EQ(w->WOID.DisplayWidth(), 100);
    // A plain TEST has no TearDown to clear the registry, so the case does it itself and keeps its
    // targets away from later cases.
    TNvLookupTargets::Clear();
}

// A typed template name checked against TEMPLATE: a type of 9 counts as suspended, a default
// template as a parent.
class TTestTemplateNoProperty : public TNvNumberValidationProperty {
    NV_PROPERTY_CLASS(TTestTemplateNoProperty)
public:
    using TNvNumberValidationProperty::TNvNumberValidationProperty;
    // Counts the queries, which shows whether setting a text was checked against the table or not.
    int Lookups = 0;

protected:
    void SetKindCaption() override { SetKindCaptionText(QStringLiteral("Template")); }
    // The typed text is not what is read back: the number comes from the record behind the id, so
    // a null id gives no number.
    QString GetNumberFromLookup() const override
    {
        auto* t = static_cast<TTestTemplate*>(IDProperty()->GetLookupObject());
        return t->TemplateName.GetText();
    }
    // Fills the results that the base class judges. The other three are set only when a row is
    // found, so FFound has to be looked at first.
    void LookupNumber() override
    {
        ++Lookups;
        auto* owner = dynamic_cast<TNvCustomObject*>(Owner());
        // The query runs through the owner's mapper, so a property whose owner is no table object
        // or has no mapper stops here.
        NvAssert(owner && owner->ORM());
        TNvSQL& q = owner->ORM()->GetSelectSQL();
        TNvParams params;
        params.push_back(TNvParamList::String(QStringLiteral("N"), Number()));
        owner->ORM()->ExecTemplateWithParams(
            q, QStringLiteral("select TEMPLATEID, TEMPLATETYPE, ISDEFTEMPLATE from TEMPLATE where NAME = :N"), params);
        FFound = !q.Eof();
        if (FFound) {
            FSuspended = q.FieldAsInteger(QStringLiteral("TEMPLATETYPE")) == 9;
            FIsParent = q.FieldAsInteger(QStringLiteral("ISDEFTEMPLATE")) == 1;
            FFoundID = q.FieldAsInteger(QStringLiteral("TEMPLATEID"));
        }
    }
};

class TTestTemplateNumberUser : public TNvCustomObjectTable {
    NV_OBJECT_CLASS(TTestTemplateNumberUser)
public:
    TNvLUTemplateProperty TemplateID{this, "TemplateID"};
    TTestTemplateNoProperty TemplateNo{this, "TemplateNo"};
    void DefineFields() override
    {
        TNvCustomObjectTable::DefineFields();
        // Ties the typed number to the id it fills. Without this link the property has no place to
        // store what it found and nothing to read the number back from.
        TemplateNo.SetIDProperty(&TemplateID);
    }
};
NV_IMPLEMENT_CLASS(TTestTemplateNumberUser, &TNvCustomObjectTable::ClassInfo(), &NvFactory<TTestTemplateNumberUser>, {})

TEST_F(ModelDbTest, NumberValidationChecksTheTypedNumberAndStoresTheId)
{
    InsertTemplate(7, QStringLiteral("Order"));
    InsertTemplate(8, QStringLiteral("Old"));
    InsertTemplate(9, QStringLiteral("Root"));
    Exec(QStringLiteral("update TEMPLATE set TEMPLATETYPE=9 where TEMPLATEID=8"));
    Exec(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE=1 where TEMPLATEID=9"));
    TNvLookupTargets::Register(TestTemplateAsLookupTarget());
    auto row = NewWithOrm<TTestTemplateNumberUser>(Orm);

    row->TemplateNo.SetText(QStringLiteral("Order"));
    // Typing "Order" finds the row and stores its id 7; the name itself is not written to this
    // record.
    EXPECT_EQ(row->TemplateID.GetID(), 7);
    EXPECT_EQ(row->TemplateNo.GetText(), QStringLiteral("Order")); // read back through the id
    EXPECT_EQ(row->TemplateNo.GetValue(), Variant(QStringLiteral("Order")));

    struct Case {
        const char* Number;
        const char* Message;
    };
    const Case cases[] = {
        {"Nothing", "Template 'Nothing' not found.\rPress Esc or enter a different value"},
        {"Old", "Template 'Old' has been suspended"},
        {"Root", "Template 'Root' is a parent,\rIt cannot be used for transaction.\rPress Esc or enter a different value"},
    };
    for (const Case& c : cases) {
        try {
            row->TemplateNo.SetText(QString::fromLatin1(c.Number));
            ADD_FAILURE() << c.Number;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QString::fromLatin1(c.Message));
        }
        // A refused number also empties the id. In the first case this clears the 7 left from
        // "Order", so the record cannot keep an old template next to a rejected entry.
        EXPECT_TRUE(row->TemplateID.IsNull());
    }
    EXPECT_TRUE(VarIsNull(row->TemplateNo.GetValue()));

    // While the owner is busy (being loaded) nothing is looked up.
    const int before = row->TemplateNo.Lookups;
    // "Nothing" would raise the not-found error if it were checked, so the unchanged count and the
    // missing error both show that the check was skipped.
    row->SetBusy(true);
    row->TemplateNo.SetText(QStringLiteral("Nothing"));
    row->SetBusy(false);
    EXPECT_EQ(row->TemplateNo.Lookups, before);

    auto bare = NvNew<TTestTemplateUser>();
    // Its owner has no mapper and no id property is set, so a typed text cannot be checked and is
    // refused by an assertion.
    TTestTemplateNoProperty loose(bare.get(), "Loose");
    EXPECT_THROW(loose.SetText(QStringLiteral("x")), EAssertionFailed);
}

namespace tabletest {
struct RecordingExecutor : TNvXMLExecuteObj {
    // Holds plain pointers in call order and owns nothing, so the recorded objects must live as
    // long as the list is read.
    std::vector<std::pair<TNvPersistent*, TNvPersistent*>> Calls;
    void ExecuteObject(TNvPersistent& obj, TNvPersistent* other) override { Calls.emplace_back(&obj, other); }
};
} // namespace tabletest

TEST(TableObject, ExchangeHooksForwardAndMatchRecords)
{
    auto line = NvNew<TTestTemplDet>();
    auto same = NvNew<TTestTemplDet>();
    auto other = NvNew<TTestAccountLine>();
    line->Seq.SetInteger(2);
    same->Seq.SetInteger(2);
    // Two lines with number 2 count as one record, and a different number or a different class
    // separates them. The templates below hold no values at all and match as well.
    EXPECT_TRUE(line->IsSameRecord(*same));
    same->Seq.SetInteger(3);
    EXPECT_FALSE(line->IsSameRecord(*same));
    EXPECT_FALSE(line->IsSameRecord(*other));
    auto t1 = NvNew<TTestTemplate>();
    auto t2 = NvNew<TTestTemplate>();
    EXPECT_TRUE(t1->IsSameRecord(*t2));

    RecordingExecutor exec;
    line->Execute(&exec, same.get());
    // A null executor is accepted and does nothing, which is why one call is recorded and not two.
    line->Execute(nullptr, nullptr);
    ASSERT_EQ(exec.Calls.size(), 1u);
    EXPECT_EQ(exec.Calls[0].first, line.get());
    EXPECT_EQ(exec.Calls[0].second, same.get());
    TNvObjDataList list;
    list.init();
    list.Execute(&exec, nullptr); // not a table object: nothing forwarded
    EXPECT_EQ(exec.Calls.size(), 1u);
}

namespace tabletest {

// A master and its lines are one unit: a line that fails leaves neither in the database, the
// objects keep what the user entered, and the corrected retry writes everything once.
TEST_F(ModelDbTest, MasterWithLinesIsSavedAsOneUnit)
{
    auto doc = NewWithOrm<TTestTemplate>(Orm);
    doc->Append();
    const int id = doc->Id.GetInteger();
    doc->TemplateName.SetText(QStringLiteral("Faktur"));
    // Append comes before the values are set, because starting a record wipes them. It also gives
    // the line its master's id and the next number.
    auto addLine = [&](const QString& caption) {
        auto* line = static_cast<TTestTemplDet*>(doc->Details.ObjectList.AddNew());
        line->Append();
        line->Section.SetInteger(0);
        line->Caption.SetText(caption);
        return line;
    };
    addLine(QStringLiteral("first"));
    TTestTemplDet* second = addLine(QStringLiteral("second"));
    second->Seq.SetInteger(1); // repeats the first line's key: the save fails on it

    EXPECT_THROW(Orm.SaveMasterDetail(*doc), EIBError);
    // Asked in the same transaction, without a rollback by the caller. The mapper itself has to
    // take back the master row it wrote before the second line failed.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) as V from TEMPLATE where TEMPLATEID=%1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) as V from TEMPLDET where TEMPLATEID=%1").arg(id)), QStringLiteral("0"));
    // The state is still "new", so the retry below inserts the master without being told to do so
    // again.
    EXPECT_EQ(doc->GetState(), 0);
    EXPECT_EQ(doc->TemplateName.GetText(), QStringLiteral("Faktur"));
    EXPECT_EQ(second->Caption.GetText(), QStringLiteral("second"));

    second->Seq.SetInteger(2);
    Orm.SaveMasterDetail(*doc);
    Commit();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) as V from TEMPLATE where TEMPLATEID=%1").arg(id)), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) as V from TEMPLDET where TEMPLATEID=%1").arg(id)), QStringLiteral("2"));

    // Deleting takes the lines first, then the master.
    doc->Delete();
    // Each line is marked itself, because the mapper goes by the state of every single object.
    // Deleted lines stay in the list, so the count does not change during the loop.
    for (int i = 1; i <= doc->Details.ObjectList.Count(); ++i)
        static_cast<TTestTemplDet*>(doc->Details.ObjectList.GetItem(i))->Delete();
    Orm.SaveMasterDetail(*doc);
    Commit();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) as V from TEMPLATE where TEMPLATEID=%1").arg(id)), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) as V from TEMPLDET where TEMPLATEID=%1").arg(id)), QStringLiteral("0"));
}

// Another user deleted the row or changed its key and committed: the mapper's update and
// delete change nothing and say so; the object keeps its values and state.
TEST_F(ModelDbTest, UpdateOrDeleteOfARowAnotherUserDeletedIsAnError)
{
    // The second user has a connection and a transaction of its own on the same file, so its
    // changes become visible here only through a commit.
    TNvDatabase other;
    ConnectCompany(other, Company.Path());
    TNvTransaction tr2;
    tr2.SetDatabase(&other);
    TNvSQL q2;
    q2.SetDatabase(&other);
    q2.SetTransaction(&tr2);
    // Two ways for the row to vanish from its key, each met by an update and by a delete, make
    // four passes.
    for (const char* otherUser : {"delete from TEMPLATE where TEMPLATEID = 7",
                                  "update TEMPLATE set TEMPLATEID = 70 where TEMPLATEID = 7"})
    for (uint8_t state : {uint8_t(TNvCustomObjectTable::stUpdate), uint8_t(TNvCustomObjectTable::stDelete)}) {
        SCOPED_TRACE(otherUser);
        SCOPED_TRACE(int(state));
        // Deletes without a condition, because the pass before may have left the row under key 70
        // and not 7.
        Exec(QStringLiteral("delete from TEMPLATE"));
        InsertTemplate(7, QStringLiteral("Order"));
        // The other connection cannot see, and so cannot change, template 7 until it is committed.
        Commit();
        auto doc = NewWithOrm<TTestTemplate>(Orm);
        ASSERT_TRUE(doc->Load(7));
        tr2.StartTransaction();
        q2.ExecSQL(QString::fromLatin1(otherUser));
        // The other user is finished before the save starts, so the save meets a row that is gone
        // and not one that is locked.
        tr2.Commit();

        doc->TemplateName.SetText(QStringLiteral("Order (mine)"));
        doc->SetState(state);
        try {
            Orm.SaveObject(*doc);
            ADD_FAILURE() << "reported saved";
        } catch (const ERecordChangedError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("The record was changed or deleted by another user."));
        }
        // State and values survive the error, so the user's input is still there to copy or save
        // elsewhere.
        EXPECT_EQ(doc->GetState(), state);
        EXPECT_EQ(doc->TemplateName.GetText(), QStringLiteral("Order (mine)"));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) as V from TEMPLATE where NAME = 'Order (mine)'")), QStringLiteral("0"));
    }
}

// Another user changes the row and commits after it was loaded here: this save (an update or a
// delete, also one tried again after it failed) is refused as changed by another user and the
// other user's value stays. Saved through the mapper once, the object may be saved again, also
// in a later transaction.
TEST_F(ModelDbTest, ASaveOfARowAnotherUserChangedSinceItWasLoadedIsRefused)
{
    TNvDatabase other;
    ConnectCompany(other, Company.Path());
    TNvTransaction tr2;
    tr2.SetDatabase(&other);
    TNvSQL q2;
    q2.SetDatabase(&other);
    q2.SetTransaction(&tr2);
    for (uint8_t state : {uint8_t(TNvCustomObjectTable::stUpdate), uint8_t(TNvCustomObjectTable::stDelete)}) {
        SCOPED_TRACE(int(state));
        Exec(QStringLiteral("delete from TEMPLATE"));
        InsertTemplate(7, QStringLiteral("Order"));
        Commit();
        auto doc = NewWithOrm<TTestTemplate>(Orm);
        ASSERT_TRUE(doc->Load(7));
        tr2.StartTransaction();
        // The row keeps its key 7, so a WHERE on the key alone would still find it and overwrite
        // the other user's name. The refusal needs to know how the row stood when it was loaded.
        q2.ExecSQL(QStringLiteral("update TEMPLATE set NAME = 'Order (other)' where TEMPLATEID = 7"));
        tr2.Commit();
        doc->TemplateName.SetText(QStringLiteral("Order (mine)"));
        // The second try checks that the first refusal did not make the mapper accept the row's
        // current version as the one this user had seen.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(attempt);
            doc->SetState(state);
            try {
                Orm.SaveObject(*doc);
                ADD_FAILURE() << "reported saved";
            } catch (const ERecordChangedError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("The record was changed or deleted by another user."));
            }
            // Ends the transaction, so the second try runs in a new one and is refused there too.
            Commit();
            EXPECT_EQ(Scalar(QStringLiteral("select NAME as V from TEMPLATE where TEMPLATEID = 7")), QStringLiteral("Order (other)"));
        }
    }
    // Loaded again, the other user's change is seen and the save goes through, twice, across
    // transactions.
    auto doc = NewWithOrm<TTestTemplate>(Orm);
    ASSERT_TRUE(doc->Load(7));
    EXPECT_EQ(doc->TemplateName.GetText(), QStringLiteral("Order (other)"));
    // The first save changes the row itself. The second one, in a later transaction, must
    // recognise that change as this object's own and go through without a new load.
    for (const char* name : {"Order (mine)", "Order (mine, again)"}) {
        doc->TemplateName.SetText(QString::fromLatin1(name));
        doc->SetState(TNvCustomObjectTable::stUpdate);
        EXPECT_NO_THROW(Orm.SaveObject(*doc));
        Commit();
        EXPECT_EQ(Scalar(QStringLiteral("select NAME as V from TEMPLATE where TEMPLATEID = 7")), QString::fromLatin1(name));
    }
}

// The lines of a master are saved back like the master: a line another user changed and
// committed since the master was loaded refuses this save (an update or a delete of the line,
// also tried again), the whole unit stays unwritten and the other user's line stays. Loaded
// again, the lines save, twice, across transactions.
TEST_F(ModelDbTest, ASaveOfALineAnotherUserChangedSinceItsMasterWasLoadedIsRefused)
{
    TNvDatabase other;
    ConnectCompany(other, Company.Path());
    TNvTransaction tr2;
    tr2.SetDatabase(&other);
    TNvSQL q2;
    q2.SetDatabase(&other);
    q2.SetTransaction(&tr2);
    const auto lineTwo = [](TTestTemplate& doc) {
        for (int i = 1; i <= doc.Details.ObjectList.Count(); ++i)
            if (auto* l = static_cast<TTestTemplDet*>(doc.Details.ObjectList.GetItem(i)); l->Seq.GetInteger() == 2)
                return l;
        // The cast is needed because all returns of the lambda must have one type; a bare nullptr
        // would have another and not compile.
        return static_cast<TTestTemplDet*>(nullptr);
    };
    for (uint8_t state : {uint8_t(TNvCustomObjectTable::stUpdate), uint8_t(TNvCustomObjectTable::stDelete)}) {
        SCOPED_TRACE(int(state));
        Exec(QStringLiteral("delete from TEMPLATE"));
        InsertTemplate(7, QStringLiteral("Order"), {1, 2, 3});
        Commit();
        auto doc = NewWithOrm<TTestTemplate>(Orm);
        ASSERT_TRUE(doc->Load(7));
        ASSERT_EQ(doc->Details.ObjectList.Count(), 3);
        tr2.StartTransaction();
        // Only the line is changed and the master row is left alone, so the refusal can come from
        // nothing but the line.
        q2.ExecSQL(QStringLiteral("update TEMPLDET set CAPTION = 'L2 (other)' where TEMPLATEID = 7 and SEQ = 2"));
        tr2.Commit();
        doc->TemplateName.SetText(QStringLiteral("Order (mine)"));
        TTestTemplDet* line = lineTwo(*doc);
        ASSERT_NE(line, nullptr);
        line->Caption.SetText(QStringLiteral("L2 (mine)"));
        for (int attempt = 1; attempt <= 2; ++attempt) {
            SCOPED_TRACE(attempt);
            // The master is due to be written too. Its name must still read "Order" afterwards,
            // which shows that a refused line takes the master's update back.
            doc->SetState(TNvCustomObjectTable::stUpdate);
            line->SetState(state);
            try {
                Orm.SaveMasterDetail(*doc);
                ADD_FAILURE() << "reported saved";
            } catch (const ERecordChangedError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("The record was changed or deleted by another user."));
            }
            // A commit and not a rollback, on purpose: had the mapper left half of the unit in the
            // transaction, it would now be stored and the next checks would find it.
            Commit();
            EXPECT_EQ(Scalar(QStringLiteral("select CAPTION as V from TEMPLDET where TEMPLATEID = 7 and SEQ = 2")),
                      QStringLiteral("L2 (other)"));
            EXPECT_EQ(Scalar(QStringLiteral("select NAME as V from TEMPLATE where TEMPLATEID = 7")), QStringLiteral("Order"))
                << "nothing of the unit is written";
        }
    }
    auto doc = NewWithOrm<TTestTemplate>(Orm);
    ASSERT_TRUE(doc->Load(7));
    TTestTemplDet* line = lineTwo(*doc);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Caption.GetText(), QStringLiteral("L2 (other)"));
    for (const char* caption : {"L2 (mine)", "L2 (mine, again)"}) {
        line->Caption.SetText(QString::fromLatin1(caption));
        line->SetState(TNvCustomObjectTable::stUpdate);
        // The master is still in state 3 from loading and is not written, so a unit can consist of
        // one changed line.
        EXPECT_NO_THROW(Orm.SaveMasterDetail(*doc));
        Commit();
        EXPECT_EQ(Scalar(QStringLiteral("select CAPTION as V from TEMPLDET where TEMPLATEID = 7 and SEQ = 2")),
                  QString::fromLatin1(caption));
    }
}

// A save that wrote the master and a line and then failed (a new line repeating a stored line's
// number) is tried again once the clerk mends it: whether the transaction was rolled back or
// carried on, the rows are as this user loaded them and the second try goes through.
TEST_F(ModelDbTest, ASaveTriedAgainAfterItFailedHalfWayIsNotTakenForAnotherUsersChange)
{
    // The first pass gives up the whole transaction after the failure, the second carries on in
    // it. In the second, the mapper's own undoing is all that separates the retry from the failed
    // try.
    for (const bool rolledBack : {true, false}) {
        SCOPED_TRACE(rolledBack);
        Exec(QStringLiteral("delete from TEMPLATE"));
        InsertTemplate(7, QStringLiteral("Order"), {1, 2});
        Commit();
        auto doc = NewWithOrm<TTestTemplate>(Orm);
        ASSERT_TRUE(doc->Load(7));
        ASSERT_EQ(doc->Details.ObjectList.Count(), 2);
        auto* first = static_cast<TTestTemplDet*>(doc->Details.ObjectList.GetItem(1));
        first->Caption.SetText(QStringLiteral("L1 (mine)"));
        auto* added = static_cast<TTestTemplDet*>(doc->Details.ObjectList.AddNew());
        added->Append();
        added->Section.SetInteger(0);
        added->Caption.SetText(QStringLiteral("L3 (mine)"));
        added->Seq.SetInteger(2);
        doc->TemplateName.SetText(QStringLiteral("Order (mine)"));
        doc->SetState(TNvCustomObjectTable::stUpdate);
        first->SetState(TNvCustomObjectTable::stUpdate);
        added->SetState(TNvCustomObjectTable::stInsert);
        EXPECT_ANY_THROW(Orm.SaveMasterDetail(*doc));
        if (rolledBack) {
            Orm.Rollback();
            Orm.StartTransaction();
        }
        added->Seq.SetInteger(3);
        // The states are set again so that the retry does the same work whichever state the failed
        // save left: two updates and one insert.
        doc->SetState(TNvCustomObjectTable::stUpdate);
        first->SetState(TNvCustomObjectTable::stUpdate);
        added->SetState(TNvCustomObjectTable::stInsert);
        // The rows must be judged by what was loaded. If the mapper kept the marks of the
        // half-done first try, it would take its own undone changes for another user's.
        EXPECT_NO_THROW(Orm.SaveMasterDetail(*doc));
        Commit();
        EXPECT_EQ(Scalar(QStringLiteral("select NAME as V from TEMPLATE where TEMPLATEID = 7")), QStringLiteral("Order (mine)"));
        EXPECT_EQ(Scalar(QStringLiteral("select CAPTION as V from TEMPLDET where TEMPLATEID = 7 and SEQ = 1")),
                  QStringLiteral("L1 (mine)"));
        EXPECT_EQ(Scalar(QStringLiteral("select CAPTION as V from TEMPLDET where TEMPLATEID = 7 and SEQ = 3")),
                  QStringLiteral("L3 (mine)"));
        // And once more, in the next transaction.
        first->Caption.SetText(QStringLiteral("L1 (again)"));
        doc->SetState(TNvCustomObjectTable::stUpdate);
        first->SetState(TNvCustomObjectTable::stUpdate);
        // The added line is stored by now. With state "none" it is passed over; as an insert it
        // would repeat its key 3.
        added->SetState(TNvCustomObjectTable::stNone);
        EXPECT_NO_THROW(Orm.SaveMasterDetail(*doc));
        Commit();
        EXPECT_EQ(Scalar(QStringLiteral("select CAPTION as V from TEMPLDET where TEMPLATEID = 7 and SEQ = 1")),
                  QStringLiteral("L1 (again)"));
    }
}

// A key without a row clears the object and says so; another master loaded into the same
// object numbers its new lines after its own lines.
TEST_F(ModelDbTest, LoadingAMissingKeyClearsAndAnotherMasterRestartsTheLineCount)
{
    InsertTemplate(7, QStringLiteral("Order"), {1, 2, 3});
    InsertTemplate(8, QStringLiteral("Invoice"), {1});
    auto doc = NewWithOrm<TTestTemplate>(Orm);
    ASSERT_TRUE(doc->Load(7));
    auto* line = static_cast<TTestTemplDet*>(doc->Details.ObjectList.AddNew());
    line->Append();
    // The highest stored line is 3, so the new one is 4. It is not saved, and the next load drops
    // it together with the other lines.
    EXPECT_EQ(line->Seq.GetInteger(), 4);

    ASSERT_TRUE(doc->Load(8));
    // Loading another master resets the counter. Had it been kept, the new line of template 8
    // would get 5 and not 2, which follows its single stored line.
    EXPECT_EQ(doc->LastSeq(), -1);
    // The pointer is taken anew, because the load replaced the lines of template 7.
    line = static_cast<TTestTemplDet*>(doc->Details.ObjectList.AddNew());
    line->Append();
    EXPECT_EQ(line->Seq.GetInteger(), 2);
    EXPECT_EQ(line->Id.GetInteger(), 8);

    // The object still holds template 8 and its lines at this point, so the checks below show that
    // a failed load empties it, details included, and does not leave the old record under a wrong
    // key.
    EXPECT_FALSE(doc->Load(99));
    EXPECT_TRUE(doc->TemplateName.IsNull()) << "nothing of template 8 stays";
    EXPECT_TRUE(doc->Id.IsNull());
    EXPECT_EQ(doc->Details.ObjectList.Count(), 0);
    EXPECT_EQ(doc->GetState(), 3);
    EXPECT_TRUE(doc->IsEmpty());
}

} // namespace tabletest
