// Datasets over a real company table: the state machine with its exact event order, post
// errors with retry/abort/fail, field events, lookups and calculated fields, locate,
// bookmarks, filters, refresh after post, data links, the grid model and two attachments.
#include "support/CompanyFixture.h"
#include "data/DataSetModel.h"
#include "data/DataSource.h"
#include "data/IBCustomDataSet.h"
#include "data/MemTable.h"
#include "rtl/Format.h"

using namespace testsupport;

namespace {

// Gives each test four customers and two departments in a company database, and the helpers that
// wire a dataset to them. Tests reach the rows through the aliases in ItemColumns, so field names
// such as CODE or PRICE differ from the column names in the insert, update and delete statements.
class DataSetTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        // The values are picked for the tests below: rows 1 and 3 share department 10, row 4 has
        // no department, rows 3 and 4 have no date, banana alone starts in lower case, and 0.0001
        // is the smallest step of Currency.
        const char* rows[] = {
            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRRESERVED1, BRANCHCODEID, DATERESERVED1) "
            "values (1, 'A-01', 0, 'Apple', 1.5, 10, '2024-01-05')",
            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRRESERVED1, BRANCHCODEID, DATERESERVED1) "
            "values (2, 'B-01', 0, 'banana', 2.25, 20, '2024-02-05')",
            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRRESERVED1, BRANCHCODEID, DATERESERVED1) "
            "values (3, 'B-02', 0, 'Blueberry', 10, 10, null)",
            "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRRESERVED1, BRANCHCODEID, DATERESERVED1) "
            "values (4, 'C-01', 0, 'Cherry', 0.0001, null, null)",
            "insert into DEPARTMENT (DEPTID, DEPTNO) values (10, 'D-10')",
            "insert into DEPARTMENT (DEPTID, DEPTNO) values (20, 'D-20')",
        };
        for (const char* r : rows) ExecCommit(QString::fromLatin1(r));
        // Tests work with Tr directly and roll it back themselves, so it has to be active when the
        // test body starts, whatever state the inserts left it in.
        if (!Tr->InTransaction()) Tr->StartTransaction();
    }

    // Wires a dataset to all five statements. Without tr it uses the fixture's own database and
    // transaction; with tr the database is taken from that transaction, so its default database
    // must be set before this call.
    void Setup(TIBDataSet& ds, TIBTransaction* tr = nullptr)
    {
        ds.SetDatabase(tr ? tr->DefaultDatabase() : Db.get());
        ds.SetTransaction(tr ? tr : Tr.get());
        ds.SetSelectSQL(QStringLiteral("select %1 from PERSONDATA order by ID").arg(ItemColumns));
        ds.SetInsertSQL(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRRESERVED1, BRANCHCODEID, "
                                       "DATERESERVED1) values (:ID, :CODE, 0, :NAME, :PRICE, :DEPTID, :CREATED)"));
        // The row is found by :OLD_ID, the key as it was read, while :ID carries the new key. With
        // :ID in the condition, a changed key would look for a row that does not exist yet.
        ds.SetModifySQL(QStringLiteral("update PERSONDATA set ID = :ID, PERSONNO = :CODE, NAME = :NAME, CURRRESERVED1 = :PRICE, "
                                       "BRANCHCODEID = :DEPTID, DATERESERVED1 = :CREATED where ID = :OLD_ID"));
        ds.SetDeleteSQL(QStringLiteral("delete from PERSONDATA where ID = :OLD_ID"));
        // Reads by :ID and not :OLD_ID, because after a post the row is stored under its new key.
        ds.SetRefreshSQL(QStringLiteral("select %1 from PERSONDATA where ID = :ID").arg(ItemColumns));
    }

    // The customers of the company serve as the items these tests edit, under short names:
    // CODE is the customer number (unique per person type), NAMEUP is what the server
    // computes from the name.
    static inline const QString ItemColumns = QStringLiteral(
        "ID, PERSONNO as CODE, NAME, CURRRESERVED1 as PRICE, BRANCHCODEID as DEPTID, DATERESERVED1 as CREATED, "
        "upper(NAME) as NAMEUP");

    // Walks the whole dataset and returns the codes in its current order, with an active filter
    // applied. The walk moves the cursor, so the position is remembered first and restored before
    // the controls are enabled again; linked controls then see no intermediate rows.
    QStringList Codes(TDataSet& ds)
    {
        QStringList out;
        const TBookmark b = ds.Bookmark();
        ds.DisableControls();
        for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QStringLiteral("CODE"))->AsString();
        // An empty dataset has no row to return to, and going to a bookmark that is not valid
        // raises an error, so the jump is skipped then.
        if (b != InvalidBookmark) ds.GotoBookmark(b);
        ds.EnableControls();
        return out;
    }

    // Counts rows on the server, past the dataset's own buffer. Run in the transaction that
    // posted, it also sees changes that are not committed yet.
    int CountIn(TIBTransaction& tr, const QString& where)
    {
        TIBSQL q;
        q.SetDatabase(tr.DefaultDatabase());
        q.SetTransaction(&tr);
        // The select is wrapped as a derived table because a where clause cannot use aliases of
        // its own select list; this way conditions can name CODE or NAMEUP.
        q.SetSQLText(QStringLiteral("select count(*) from (select %1 from PERSONDATA) where ").arg(ItemColumns) + where);
        q.ExecQuery();
        return q.Fields(0).AsInteger();
    }
};

// Records every dataset event by name.
struct EventLog {
    QStringList Log;
    void Attach(TDataSet& ds)
    {
        // Builds one handler per event: the outer lambda takes the name and returns a lambda that
        // keeps the pointer. That is valid for string literals, which live as long as the program.
        auto rec = [this](const char* n) { return [this, n](TDataSet*) { Log << QString::fromLatin1(n); }; };
        ds.BeforeOpen = rec("BeforeOpen");
        ds.AfterOpen = rec("AfterOpen");
        ds.BeforeClose = rec("BeforeClose");
        ds.AfterClose = rec("AfterClose");
        ds.BeforeInsert = rec("BeforeInsert");
        ds.AfterInsert = rec("AfterInsert");
        ds.OnNewRecord = rec("OnNewRecord");
        ds.BeforeEdit = rec("BeforeEdit");
        ds.AfterEdit = rec("AfterEdit");
        ds.BeforePost = rec("BeforePost");
        ds.AfterPost = rec("AfterPost");
        ds.BeforeCancel = rec("BeforeCancel");
        ds.AfterCancel = rec("AfterCancel");
        ds.BeforeDelete = rec("BeforeDelete");
        ds.AfterDelete = rec("AfterDelete");
        ds.BeforeScroll = rec("BeforeScroll");
        ds.AfterScroll = rec("AfterScroll");
        ds.BeforeRefresh = rec("BeforeRefresh");
        ds.AfterRefresh = rec("AfterRefresh");
    }
};

TEST_F(DataSetTest, EventsComeInTheClassicOrder)
{
    // One row of the table: prepare brings a fresh dataset into the starting state, action is the
    // call under test, and expected holds the events of action alone. A null prepare leaves the
    // dataset closed.
    struct Case {
        const char* name;
        std::function<void(TIBDataSet&)> prepare; // runs before logging starts
        std::function<void(TIBDataSet&)> action;
        QStringList expected;
        TDataSetState stateAfter;
    };
    auto set = [](TIBDataSet& d, const char* f, const Variant& v) { d.FieldByName(QString::fromLatin1(f))->SetValue(v); };
    auto open = [](TIBDataSet& d) { d.Open(); };
    // A few rows show less obvious rules. Insert scrolls, since the new row becomes the current
    // one. Leaving an edited row posts or cancels it before BeforeScroll. A move that finds no
    // target, such as Next on the last row or a failed Locate, fires BeforeScroll but no
    // AfterScroll.
    const Case cases[] = {
        {"open", nullptr, open, {"BeforeOpen", "AfterOpen", "AfterScroll"}, TDataSetState::dsBrowse},
        {"close", open, [](TIBDataSet& d) { d.Close(); }, {"BeforeClose", "AfterClose"}, TDataSetState::dsInactive},
        {"insert", open, [](TIBDataSet& d) { d.Insert(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, TDataSetState::dsInsert},
        {"insert and post", open,
         [&](TIBDataSet& d) { d.Append(); set(d, "ID", 9); set(d, "CODE", "Z-9"); d.Post(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll", "BeforePost", "AfterPost"},
         TDataSetState::dsBrowse},
        {"edit and cancel", open, [](TIBDataSet& d) { d.Edit(); d.Cancel(); },
         {"BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel"}, TDataSetState::dsBrowse},
        {"edit on an empty dataset inserts", [](TIBDataSet& d) { d.SetSelectSQL(QStringLiteral("select %1 from PERSONDATA where ID < 0").arg(ItemColumns)); d.Open(); },
         [](TIBDataSet& d) { d.Edit(); },
         {"BeforeInsert", "BeforeScroll", "OnNewRecord", "AfterInsert", "AfterScroll"}, TDataSetState::dsInsert},
        {"scroll past a modified edit posts it", [&](TIBDataSet& d) { d.Open(); d.Edit(); set(d, "NAME", "Apel"); },
         [](TIBDataSet& d) { d.Next(); },
         {"BeforePost", "AfterPost", "BeforeScroll", "AfterScroll"}, TDataSetState::dsBrowse},
        {"scroll past an unmodified edit cancels it", [](TIBDataSet& d) { d.Open(); d.Edit(); },
         [](TIBDataSet& d) { d.Next(); },
         {"BeforeCancel", "AfterCancel", "BeforeScroll", "AfterScroll"}, TDataSetState::dsBrowse},
        {"delete", open, [](TIBDataSet& d) { d.Delete(); },
         {"BeforeDelete", "BeforeScroll", "AfterDelete", "AfterScroll"}, TDataSetState::dsBrowse},
        {"delete while inserting cancels", [](TIBDataSet& d) { d.Open(); d.Insert(); },
         [](TIBDataSet& d) { d.Delete(); }, {"BeforeCancel", "AfterCancel"}, TDataSetState::dsBrowse},
        {"next at the end scrolls no further", [](TIBDataSet& d) { d.Open(); d.Last(); },
         [](TIBDataSet& d) { d.Next(); }, {"BeforeScroll"}, TDataSetState::dsBrowse},
        {"locate found", open, [](TIBDataSet& d) { d.Locate(QStringLiteral("CODE"), QStringLiteral("C-01")); },
         {"BeforeScroll", "AfterScroll"}, TDataSetState::dsBrowse},
        {"locate not found", open, [](TIBDataSet& d) { d.Locate(QStringLiteral("CODE"), QStringLiteral("X")); },
         {"BeforeScroll"}, TDataSetState::dsBrowse},
        {"refresh", open, [](TIBDataSet& d) { d.Refresh(); }, {"BeforeRefresh", "AfterRefresh"}, TDataSetState::dsBrowse},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIBDataSet ds;
        Setup(ds);
        EventLog log;
        log.Attach(ds);
        if (c.prepare) c.prepare(ds);
        // Drops what prepare has logged, such as the three events of Open, so that only those of
        // the action are compared.
        log.Log.clear();
        c.action(ds);
        QStringList expected;
        for (const QString& e : c.expected) expected << e;
        EXPECT_EQ(log.Log, expected);
        EXPECT_EQ(ds.State(), c.stateAfter);
        // Undoes what the action posted or deleted, so that the next case starts again from the
        // four committed rows. The new transaction is needed because the next dataset opens in it.
        Tr->Rollback();
        Tr->StartTransaction();
    }
}

TEST_F(DataSetTest, NavigationCountsAndBofEof)
{
    TIBDataSet ds;
    Setup(ds);
    ds.Open();
    EXPECT_EQ(ds.RecordCount(), 4);
    EXPECT_TRUE(ds.Bof());
    EXPECT_FALSE(ds.Eof());
    EXPECT_EQ(ds.RecNo(), 1);
    // Prior on the first row stays there and raises nothing; Bof remains true.
    ds.Prior();
    EXPECT_TRUE(ds.Bof());
    // MoveBy returns the distance really travelled. From row 1 two steps reach row 3; of the ten
    // asked for next only one is possible, to row 4, and running into the end sets Eof.
    EXPECT_EQ(ds.MoveBy(2), 2);
    EXPECT_EQ(ds.RecNo(), 3);
    EXPECT_EQ(ds.MoveBy(10), 1);
    EXPECT_TRUE(ds.Eof());
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("C-01"));
    ds.SetRecNo(2);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("banana"));
    // Raw currency values count ten-thousandths, so 2.25 is 22500. The lower-case name shows that
    // fields are found whatever the case.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("price"))->AsCurrency(), Currency::FromRaw(22500));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("PRICE"))->DataType(), TFieldType::ftBCD);
    // Text sizes count characters, not the bytes of the UTF8 connection.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODE"))->Size(), 30);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAME"))->Size(), 125);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CREATED"))->AsDateTime(), EncodeDate(2024, 2, 5));
    EXPECT_THROW(ds.FieldByName(QStringLiteral("NOPE")), EDatabaseError);
    // The dataset is browsing here. A field can be written only after Edit, Insert or Append, so
    // the assignment raises an error and does not start an edit by itself.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("x")), EDatabaseError);
}

// Posts a row whose CODE is taken and lets OnPostError decide. Retry runs the post again with
// whatever the handler changed, abort ends in EAbort, and fail passes on the server's own error.
// In the last two outcomes the dataset stays in insert state, so the entered values are still
// there to correct.
TEST_F(DataSetTest, PostErrorHandlerRetriesAbortsOrFails)
{
    struct Case { const char* name; TDataAction action; bool posted; bool throwsAbort; };
    const Case cases[] = {
        {"retry with a new code", TDataAction::daRetry, true, false},
        {"abort silently", TDataAction::daAbort, false, true},
        {"fail with the server's error", TDataAction::daFail, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIBDataSet ds;
        Setup(ds);
        ds.Open();
        int calls = 0;
        QString seen;
        ds.OnPostError = [&](TDataSet* d, EDatabaseError& e, TDataAction& action) {
            ++calls;
            seen = e.Message();
            action = c.action;
            if (c.action == TDataAction::daRetry) {
                // The first retry collides again; the second takes a free code.
                d->FieldByName(QStringLiteral("CODE"))->SetAsString(calls == 1 ? QStringLiteral("B-02") : QStringLiteral("B-03"));
            }
        };
        ds.Append();
        // Key 5 is free, so the collision can come only from CODE.
        ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(5);
        ds.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("B-01"));
        if (c.posted) {
            ds.Post();
            // B-01 collides and the handler offers B-02, which row 3 holds; that collides too and
            // the handler offers B-03. The third attempt succeeds, so the handler has run twice.
            EXPECT_EQ(calls, 2);
            EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
            EXPECT_EQ(ds.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("B-03"));
            EXPECT_EQ(CountIn(*Tr, QStringLiteral("CODE = 'B-03'")), 1);
        } else if (c.throwsAbort) {
            EXPECT_THROW(ds.Post(), EAbort);
            EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
        } else {
            EXPECT_THROW(ds.Post(), EIBInterBaseError);
            EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
        }
        // The handler got the server's message, which names the violated unique index; this holds
        // for all three outcomes.
        EXPECT_TRUE(seen.contains(QStringLiteral("XAK1PERSONDATA"))) << seen.toStdString();
        // Removes the B-03 row of the retry case; otherwise ID 5 would already be taken in the
        // next one.
        Tr->Rollback();
        Tr->StartTransaction();
    }
}

TEST_F(DataSetTest, RequiredFieldsAreCheckedInsidePostAndReachTheErrorHandler)
{
    TIBDataSet ds;
    Setup(ds);
    ds.Open();
    // CODE is marked required and then left empty below. The error names the field by its display
    // label, so the label is set to something other than the field name.
    ds.FieldByName(QStringLiteral("CODE"))->SetRequired(true);
    ds.FieldByName(QStringLiteral("CODE"))->SetDisplayLabel(QStringLiteral("Item No."));
    QString seen;
    // The handler leaves the action as it receives it, and Post still raises the error: without a
    // decision of the handler the post fails.
    ds.OnPostError = [&](TDataSet*, EDatabaseError& e, TDataAction&) { seen = e.Message(); };
    ds.Insert();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(6);
    EXPECT_THROW(ds.Post(), EDatabaseError);
    EXPECT_EQ(seen, QStringLiteral("Field 'Item No.' must have a value"));
}

// Follows one value through a field. OnValidate runs first and can refuse by throwing; OnChange
// runs only once the value is accepted. OldValue stays at what the row held before the edit, 1.5,
// however often the field is written in between.
TEST_F(DataSetTest, FieldEventsValidateChangeAndFormat)
{
    TIBDataSet ds;
    Setup(ds);
    ds.Open();
    TField* price = ds.FieldByName(QStringLiteral("PRICE"));
    TField* name = ds.FieldByName(QStringLiteral("NAME"));
    QStringList log;
    price->OnValidate = [&](TField* f) {
        log << QStringLiteral("validate %1 old %2").arg(f->AsString(), f->OldValue().value<Currency>().ToString());
        // An exception thrown here leaves the setter, so the caller of SetAsCurrency sees it and
        // the previous value, 3.75, remains.
        if (f->AsCurrency() < Currency(0)) throw Exception(QStringLiteral("Price must not be negative"));
    };
    price->OnChange = [&](TField* f) { log << QStringLiteral("change %1").arg(f->AsString()); };
    ds.Edit();
    // Edit alone does not count as a change; Modified turns true only when a field is written.
    EXPECT_FALSE(ds.Modified());
    price->SetAsString(QStringLiteral("3.75"));
    EXPECT_THROW(price->SetAsCurrency(Currency(-1)), Exception);
    EXPECT_EQ(price->AsCurrency(), Currency::FromRaw(37500)); // the rejected value is not kept
    // The refused -1 has a validate entry but no change entry. Its old value is 1.5 and not 3.75,
    // since nothing has been posted.
    EXPECT_EQ(log, (QStringList{QStringLiteral("validate 3.75 old 1.5"), QStringLiteral("change 3.75"),
                               QStringLiteral("validate -1 old 1.5")}));
    EXPECT_TRUE(ds.Modified());
    EXPECT_EQ(price->OldValue().value<Currency>(), Currency::FromRaw(15000));
    price->SetDisplayFormat(QStringLiteral("#,##0.00"));
    price->SetEditFormat(QStringLiteral("0.####"));
    price->SetAsString(QStringLiteral("1234.5"));
    // DisplayText uses the display format, with grouping and two fixed decimals, while Text uses
    // the edit format, where #### drops trailing zeros: 1234.5 shows as 1,234.50 and is edited as
    // 1234.5.
    EXPECT_EQ(price->DisplayText(), QStringLiteral("1,234.50"));
    EXPECT_EQ(price->Text(), QStringLiteral("1234.5"));
    // Empty text clears a numeric field to null; it is neither zero nor a conversion error.
    price->SetAsString(QString());
    EXPECT_TRUE(price->IsNull());
    // SetText goes through this handler, which stores the cleaned text with SetAsString. Calling
    // SetText here instead would enter the handler again.
    name->OnSetText = [](TField* f, const QString& t) { f->SetAsString(t.trimmed().toUpper()); };
    name->OnGetText = [](TField* f, QString& t, bool display) { t = display ? QStringLiteral("<%1>").arg(f->AsString()) : f->AsString(); };
    name->SetText(QStringLiteral("  pear "));
    EXPECT_EQ(name->AsString(), QStringLiteral("PEAR"));
    EXPECT_EQ(name->DisplayText(), QStringLiteral("<PEAR>"));
    // Read-only blocks the write even though the dataset is in edit state.
    name->SetReadOnly(true);
    EXPECT_THROW(name->SetAsString(QStringLiteral("x")), EDatabaseError);
    name->SetTag(7);
    EXPECT_EQ(name->Tag(), 7);
    TField* created = ds.FieldByName(QStringLiteral("CREATED"));
    created->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(created->DisplayText(), QStringLiteral("05/01/2024"));
    // Text that is no number raises a conversion error, a different type from the EDatabaseError
    // of a field that may not be written.
    EXPECT_THROW(ds.FieldByName(QStringLiteral("ID"))->SetAsString(QStringLiteral("abc")), EConvertError);
}

TEST_F(DataSetTest, LookupAndCalculatedFields)
{
    // Declared before ds, which keeps a pointer to it for the lookup field, so it is destroyed
    // after ds.
    TIBDataSet dept;
    dept.SetDatabase(Db.get());
    dept.SetTransaction(Tr.get());
    dept.SetSelectSQL(QStringLiteral("select DEPTID, DEPTNO from DEPARTMENT"));
    dept.Open();

    TIBDataSet ds;
    Setup(ds);
    // Here the fields are declared by hand instead of being made from the select at Open. That is
    // what allows adding two fields that no column of the select delivers.
    ds.AddField<TIntegerField>(QStringLiteral("ID"));
    ds.AddField<TStringField>(QStringLiteral("CODE"), 20);
    ds.AddField<TStringField>(QStringLiteral("NAME"), 40);
    ds.AddField<TBCDField>(QStringLiteral("PRICE"));
    ds.AddField<TIntegerField>(QStringLiteral("DEPTID"));
    ds.AddField<TDateField>(QStringLiteral("CREATED"));
    ds.AddField<TStringField>(QStringLiteral("NAMEUP"), 40);
    TField* deptNo = ds.AddField<TStringField>(QStringLiteral("DEPTNO"), 10, TFieldKind::fkLookup);
    // The lookup takes DEPTID of the current row, searches dept for the same DEPTID and shows the
    // DEPTNO found there. Row 1 has 10 and shows D-10.
    deptNo->SetKeyFields(QStringLiteral("DEPTID"));
    deptNo->SetLookupDataSet(&dept);
    deptNo->SetLookupKeyFields(QStringLiteral("DEPTID"));
    deptNo->SetLookupResultField(QStringLiteral("DEPTNO"));
    TField* withTax = ds.AddField<TCurrencyField>(QStringLiteral("WITHTAX"), TFieldKind::fkCalculated);
    int calcRuns = 0;
    ds.OnCalcFields = [&](TDataSet* d) {
        ++calcRuns;
        EXPECT_EQ(d->State(), TDataSetState::dsCalcFields);
        // The factor is 11000 ten-thousandths, or 1.1, so a price of 1.5 gives 1.65, raw 16500.
        // The write is allowed because the dataset is in dsCalcFields while this handler runs.
        d->FieldByName(QStringLiteral("WITHTAX"))->SetAsCurrency(d->FieldByName(QStringLiteral("PRICE"))->AsCurrency() * Currency::FromRaw(11000));
    };
    ds.Open();
    // Open calculates each of the four rows once.
    EXPECT_EQ(calcRuns, 4);
    EXPECT_EQ(deptNo->AsString(), QStringLiteral("D-10"));
    EXPECT_EQ(withTax->AsCurrency(), Currency::FromRaw(16500));
    ds.Last();
    // Row 4 has no department, so the lookup gives null and not an error.
    EXPECT_TRUE(deptNo->IsNull());
    EXPECT_EQ(withTax->AsCurrency(), Currency::FromRaw(1)); // 0.0001 * 1.1 rounds to 0.0001
    ds.First();
    ds.Edit();
    ds.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(20);
    // The shown number follows the key at once, before any post.
    EXPECT_EQ(deptNo->AsString(), QStringLiteral("D-20"));
    deptNo->SetAsString(QStringLiteral("D-10")); // choosing the shown value sets the key
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DEPTID"))->AsInteger(), 10);
    ds.FieldByName(QStringLiteral("PRICE"))->SetAsCurrency(Currency(10));
    // Writing PRICE recalculates the row during the edit, so the new total is there before Post.
    EXPECT_EQ(withTax->AsCurrency(), Currency(11));
    // Outside OnCalcFields a calculated field refuses writes, even in edit state.
    EXPECT_THROW(withTax->SetAsCurrency(Currency(1)), EDatabaseError);
    ds.Post();
    EXPECT_EQ(withTax->AsCurrency(), Currency(11));
    // The search also works the other way round: key field, values to find, then the field to
    // return. D-20 gives 20.
    EXPECT_EQ(dept.Lookup(QStringLiteral("DEPTNO"), {QStringLiteral("D-20")}, QStringLiteral("DEPTID")).toInt(), 20);
}

TEST_F(DataSetTest, LocateBookmarksAndFilters)
{
    TIBDataSet ds;
    Setup(ds);
    ds.Open();
    // A null code means that nothing may be found.
    struct LocateCase { const char* fields; QVariantList values; TLocateOptions options; const char* code; };
    // The pairs show what each option does. BANANA needs loCaseInsensitive to match banana, and bl
    // needs it together with loPartialKey to match Blueberry. Two keys must both match: department
    // 10 alone would stop at A-01, but with price 10 it is B-02. A null value finds the first row
    // without a department, and text that no integer can hold is simply not found.
    const LocateCase cases[] = {
        {"CODE", {QStringLiteral("B-02")}, 0, "B-02"},
        {"NAME", {QStringLiteral("BANANA")}, 0, nullptr},
        {"NAME", {QStringLiteral("BANANA")}, loCaseInsensitive, "B-01"},
        {"NAME", {QStringLiteral("bl")}, loCaseInsensitive | loPartialKey, "B-02"},
        {"NAME", {QStringLiteral("bl")}, loPartialKey, nullptr},
        {"DEPTID;PRICE", {10, QStringLiteral("10")}, 0, "B-02"},
        {"DEPTID", {QVariant::fromValue(nullptr)}, 0, "C-01"},
        {"ID", {QStringLiteral("not a number")}, 0, nullptr},
    };
    for (const LocateCase& c : cases) {
        SCOPED_TRACE(c.fields);
        ds.First();
        const bool found = ds.Locate(QString::fromLatin1(c.fields), c.values, c.options);
        EXPECT_EQ(found, c.code != nullptr);
        // A failed search leaves the cursor where it was, which is A-01 after First.
        EXPECT_EQ(ds.FieldByName(QStringLiteral("CODE"))->AsString(), QString::fromLatin1(c.code ? c.code : "A-01"));
    }
    ds.Locate(QStringLiteral("ID"), 3);
    // Row 3 is remembered, then a row is inserted above it. The bookmark must follow the record
    // and not its number, since the record is now the fourth.
    const TBookmark b = ds.Bookmark();
    ds.First();
    ds.Insert();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(7);
    ds.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("A-00"));
    ds.Post();
    EXPECT_EQ(ds.RecNo(), 1); // inserted before the current row
    EXPECT_TRUE(ds.BookmarkValid(b));
    ds.GotoBookmark(b);
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 3);
    ds.Delete();
    EXPECT_FALSE(ds.BookmarkValid(b));
    // Once its row is deleted the bookmark is dead; going to it raises an error and does not land
    // on a neighbour.
    EXPECT_THROW(ds.GotoBookmark(b), EDatabaseError);

    struct FilterCase { const char* filter; TLocateOptions options; QStringList codes; };
    // By now the rows are A-00 (only ID and code filled), A-01, B-01 and C-01. Null compares as no
    // match, so A-00 fails the price and date filters. In the long condition A-00 and C-01 pass
    // for having no department; B-01 fails because 2.25 is above 2, and A-01 because of its code.
    const FilterCase filters[] = {
        {"PRICE >= 2", 0, {QStringLiteral("B-01")}},
        {"NAME = 'b*'", 0, {QStringLiteral("B-01")}},
        {"NAME = 'b*'", loCaseInsensitive, {QStringLiteral("B-01")}},
        {"DEPTID is null or (CODE <> 'A-01' and not PRICE > 2)", 0, {QStringLiteral("A-00"), QStringLiteral("C-01")}},
        {"CREATED < '2024-02-01'", 0, {QStringLiteral("A-01")}},
    };
    for (const FilterCase& f : filters) {
        SCOPED_TRACE(f.filter);
        ds.SetFilterOptions(f.options);
        ds.SetFilter(QString::fromLatin1(f.filter));
        ds.SetFiltered(true);
        EXPECT_EQ(Codes(ds), f.codes);
    }
    ds.SetFilter(QString());
    // The filter text is emptied first, so that this handler alone decides. Of the keys 7, 1, 2
    // and 4 the even ones pass.
    ds.OnFilterRecord = [](TDataSet* d, bool& accept) { accept = d->FieldByName(QStringLiteral("ID"))->AsInteger() % 2 == 0; };
    ds.SetFiltered(true);
    EXPECT_EQ(Codes(ds), (QStringList{QStringLiteral("B-01"), QStringLiteral("C-01")}));
    ds.SetFiltered(false);
    EXPECT_EQ(ds.RecordCount(), 4);
    // A filter that cannot be parsed is refused when it is set, even with filtering switched off.
    EXPECT_THROW(ds.SetFilter(QStringLiteral("CODE = ")), EDatabaseError);
}

TEST_F(DataSetTest, RefreshAfterPostReadsWhatTheServerComputed)
{
    TIBDataSet ds;
    Setup(ds);
    ds.Open();
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Green apple"));
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(11); // the key itself changes: :OLD_ID finds the row
    ds.Post();
    // NAMEUP is never written by the update. Its new value can come only from the refresh select,
    // which finds the row under its new key 11.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAMEUP"))->AsString(), QStringLiteral("GREEN APPLE"));
    EXPECT_EQ(CountIn(*Tr, QStringLiteral("ID = 11 and NAMEUP = 'GREEN APPLE'")), 1);
    EXPECT_EQ(CountIn(*Tr, QStringLiteral("ID = 1")), 0);
    ds.Append();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(12);
    ds.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("D-01"));
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Date"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAMEUP"))->AsString(), QStringLiteral("DATE"));
    // Append puts the row after the four others, and posting leaves it current.
    EXPECT_EQ(ds.RecNo(), 5);
    // A full refresh reads all rows again but keeps the cursor on the record with ID 12.
    ds.Refresh();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 12);
    EXPECT_EQ(ds.RecordCount(), 5);
}

// An insert that returns the row it wrote (RETURNING) gives the values the refresh would read;
// the refresh statement is not run for it (one that could not read the row shows it is not).
TEST_F(DataSetTest, AnInsertReturningItsRowTakesTheReturnedValuesWithoutTheRefresh)
{
    TIBDataSet ds;
    Setup(ds);
    ds.SetInsertSQL(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRRESERVED1, BRANCHCODEID, "
                                   "DATERESERVED1) values (:ID, :CODE, 0, :NAME, :PRICE, :DEPTID, :CREATED) returning %1")
                        .arg(ItemColumns));
    // With the minus sign this select looks for ID -12 and finds nothing, so a correct NAMEUP can
    // only have come from the returned row.
    ds.SetRefreshSQL(QStringLiteral("select %1 from PERSONDATA where ID = -:ID").arg(ItemColumns));
    ds.Open();
    // Taken after Open, so that the select of the dataset is not counted.
    const int64_t executions = Db->CallCounts().Executes;
    ds.Append();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(12);
    ds.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("D-01"));
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Date"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAMEUP"))->AsString(), QStringLiteral("DATE"));
    // One execution is the insert alone. The check comes before CountIn, which runs a statement of
    // its own.
    EXPECT_EQ(Db->CallCounts().Executes - executions, 1);
    EXPECT_EQ(CountIn(*Tr, QStringLiteral("ID = 12 and NAMEUP = 'DATE'")), 1);
    // A change still reads the row again by the refresh statement.
    ds.SetRefreshSQL(QStringLiteral("select %1 from PERSONDATA where ID = :ID").arg(ItemColumns));
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Dried date"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAMEUP"))->AsString(), QStringLiteral("DRIED DATE"));
}

// A post statement that returns only part of the row (the key the server gave it, say) hands
// back what it returns, and the refresh reads the rest by it as before.
TEST_F(DataSetTest, APostReturningPartOfItsRowIsStillRefreshed)
{
    TIBDataSet ds;
    Setup(ds);
    // The server stores ID + 100, so the entered 12 becomes 112. The returned ID has to reach the
    // record before the refresh runs, or the refresh would look for 12 and miss the row.
    ds.SetInsertSQL(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (:ID + 100, :CODE, 0, "
                                   ":NAME) returning ID"));
    ds.SetModifySQL(QStringLiteral("update PERSONDATA set NAME = :NAME where ID = :OLD_ID returning NAME"));
    ds.Open();
    ds.Append();
    ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(12);
    ds.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("D-01"));
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Date"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 112);
    // NAMEUP is not among the returned columns, so only the refresh can have filled it.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAMEUP"))->AsString(), QStringLiteral("DATE"));
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Dried date"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAMEUP"))->AsString(), QStringLiteral("DRIED DATE"));
    EXPECT_EQ(CountIn(*Tr, QStringLiteral("ID = 112 and NAMEUP = 'DRIED DATE'")), 1);
}

// Fields the record holds itself at an insert (what the module looked up as they were entered)
// need not come back from the insert: one that returns every other field is not followed by the
// refresh, and the kept field shows what the record held. A change is refreshed as before.
TEST_F(DataSetTest, AnInsertReturningAllButTheKeptFieldsIsNotRefreshed)
{
    TIBDataSet ds;
    Setup(ds);
    // Returns six of the seven fields; NAMEUP is the one left out. Whether that counts as the
    // whole row depends on the list of kept fields set in the loop.
    ds.SetInsertSQL(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRRESERVED1, BRANCHCODEID, "
                                   "DATERESERVED1) values (:ID, :CODE, 0, :NAME, :PRICE, :DEPTID, :CREATED) returning ID, "
                                   "PERSONNO as CODE, NAME, CURRRESERVED1 as PRICE, BRANCHCODEID as DEPTID, "
                                   "DATERESERVED1 as CREATED"));
    ds.Open();
    for (const bool kept : {false, true}) {
        SCOPED_TRACE(kept ? "NAMEUP kept" : "nothing kept");
        // The name is given in lower case while the field is NAMEUP, so kept fields are matched
        // whatever the case.
        ds.SetInsertKeepsFields(kept ? QStringList{QStringLiteral("nameup")} : QStringList());
        const int64_t executions = Db->CallCounts().Executes;
        ds.Append();
        ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(kept ? 13 : 12);
        ds.FieldByName(QStringLiteral("CODE"))->SetAsString(kept ? QStringLiteral("D-02") : QStringLiteral("D-01"));
        ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Date"));
        // The insert has no parameter for NAMEUP, so this text never reaches the server. It
        // survives only if no refresh overwrites it.
        ds.FieldByName(QStringLiteral("NAMEUP"))->SetAsString(QStringLiteral("as entered"));
        ds.Post();
        // Two executions are the insert and the refresh; with NAMEUP kept, the insert is the only
        // one.
        EXPECT_EQ(Db->CallCounts().Executes - executions, kept ? 1 : 2) << "the refresh runs only without the kept field";
        EXPECT_EQ(ds.FieldByName(QStringLiteral("NAMEUP"))->AsString(), kept ? QStringLiteral("as entered") : QStringLiteral("DATE"));
        EXPECT_EQ(ds.FieldByName(QStringLiteral("CODE"))->AsString(), kept ? QStringLiteral("D-02") : QStringLiteral("D-01"));
    }
    // NAMEUP is still on the kept list here, but that list holds for inserts only, so the refresh
    // after the update replaces the entered text.
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Dried date"));
    ds.Post();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAMEUP"))->AsString(), QStringLiteral("DRIED DATE")) << "a change is refreshed";
}

// A post statement's parameters and returned columns are matched to the fields once per text:
// a text changed while the dataset is open, or fields made anew while it was closed, are
// matched again, and every post writes and reads back its own row's values.
TEST_F(DataSetTest, PostsFollowAChangedTextAndFieldsMadeAnew)
{
    TIBDataSet ds;
    Setup(ds);
    ds.SetInsertSQL(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (:ID, :CODE, 0, :NAME) "
                                   "returning NAME, PERSONNO as CODE"));
    ds.Open();
    // Posts one row through whatever insert text is set at that moment. The codes and names differ
    // from call to call, so a value bound to the wrong parameter shows up in the final counts.
    const auto append = [&ds](int id, const char* code, const char* name) {
        ds.Append();
        ds.FieldByName(QStringLiteral("ID"))->SetAsInteger(id);
        ds.FieldByName(QStringLiteral("CODE"))->SetAsString(QString::fromLatin1(code));
        ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QString::fromLatin1(name));
        ds.Post();
    };
    append(21, "E-01", "Elder");
    // The same parameters in another order, and the whole row returned in another order, while
    // the dataset is open.
    ds.SetInsertSQL(QStringLiteral("insert into PERSONDATA (NAME, PERSONTYPE, PERSONNO, ID) values (:NAME, 0, :CODE, :ID) "
                                   "returning upper(NAME) as NAMEUP, PERSONNO as CODE, ID, NAME, CURRRESERVED1 as PRICE, "
                                   "BRANCHCODEID as DEPTID, DATERESERVED1 as CREATED"));
    // This insert returns all seven fields, so one execution is expected, unlike the first insert,
    // which returns two and needs the refresh.
    const int64_t executions = Db->CallCounts().Executes;
    append(22, "F-01", "Fig");
    EXPECT_EQ(Db->CallCounts().Executes - executions, 1) << "the returned row is taken without the refresh";
    // The returned columns stand in another order than the fields. Values taken by position would
    // put NAMEUP into ID; they have to be matched by name.
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Fig"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAMEUP"))->AsString(), QStringLiteral("FIG"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("F-01"));
    // The first post's statement again: its layout is worked out anew as well.
    ds.SetInsertSQL(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (:ID, :CODE, 0, :NAME) "
                                   "returning NAME, PERSONNO as CODE"));
    // Going back to an earlier text must not use the layout of the text in between, whose
    // parameters begin with NAME.
    append(23, "G-01", "Grape");
    ds.Close();
    // The fields made anew, in another order, from another select: the same insert binds by them
    // and its returned columns go to them.
    ds.ClearFields();
    ds.SetSelectSQL(QStringLiteral("select upper(NAME) as NAMEUP, DATERESERVED1 as CREATED, NAME, BRANCHCODEID as DEPTID, "
                                   "ID, CURRRESERVED1 as PRICE, PERSONNO as CODE from PERSONDATA order by ID"));
    ds.Open();
    append(24, "H-01", "Hazel");
    EXPECT_EQ(ds.FieldByName(QStringLiteral("CODE"))->AsString(), QStringLiteral("H-01"));
    EXPECT_EQ(ds.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Hazel"));
    // PRICE was not given, so it must be null. With positions left from the old fields, another
    // column's value could stand here.
    EXPECT_TRUE(ds.FieldByName(QStringLiteral("PRICE"))->IsNull());
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Hazelnut"));
    ds.Post();
    // The final check reads the server and not the buffer: each of the four posts must have stored
    // its own values, including the update made after the fields were rebuilt.
    for (const char* where : {"ID = 21 and CODE = 'E-01' and NAME = 'Elder'", "ID = 22 and CODE = 'F-01' and NAME = 'Fig'",
                              "ID = 23 and CODE = 'G-01' and NAME = 'Grape'",
                              "ID = 24 and CODE = 'H-01' and NAME = 'Hazelnut' and PRICE is null"})
        EXPECT_EQ(CountIn(*Tr, QString::fromLatin1(where)), 1) << where;
}

// A query without modifying statements can be read but not edited. Its parameter is set before
// each Open, and the dataset is closed in between so that the second Open selects with the new
// value.
TEST_F(DataSetTest, ReadOnlyQueryAndSelectParameters)
{
    TIBQuery q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("select PERSONNO as CODE from PERSONDATA where BRANCHCODEID = :DEPTID order by PERSONNO"));
    q.ParamByName(QStringLiteral("DEPTID")).SetAsInteger(10);
    q.Open();
    // Department 10 holds rows 1 and 3, hence A-01 and B-02.
    EXPECT_EQ(Codes(q), (QStringList{QStringLiteral("A-01"), QStringLiteral("B-02")}));
    EXPECT_FALSE(q.CanModify());
    EXPECT_THROW(q.Edit(), EDatabaseError);
    q.Close();
    q.ParamByName(QStringLiteral("DEPTID")).SetAsInteger(20);
    q.Open();
    EXPECT_EQ(Codes(q), QStringList{QStringLiteral("B-01")});
}

// A data link is how controls follow a dataset. The log must hold each notification in order:
// opening, a scroll by one row, entering edit, the change of one field, and the cancel. A record
// notification carries the changed field, or null when the whole record is meant, logged here as a
// dash.
TEST_F(DataSetTest, DataLinksHearStateRecordAndDataSetChanges)
{
    TIBDataSet ds;
    Setup(ds);
    TDataSource src(&ds);
    TDataLink link;
    QStringList log;
    link.OnActiveChanged = [&] { log << QStringLiteral("active"); };
    link.OnEditingChanged = [&] { log << QStringLiteral("editing"); };
    link.OnRecordChanged = [&](TField* f) { log << QStringLiteral("record %1").arg(f ? f->FieldName() : QStringLiteral("-")); };
    link.OnDataSetChanged = [&] { log << QStringLiteral("dataset"); };
    link.OnDataSetScrolled = [&](int d) { log << QStringLiteral("scrolled %1").arg(d); };
    link.SetDataSource(&src);
    ds.Open();
    ds.Next();
    ds.Edit();
    ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("x"));
    ds.Cancel();
    EXPECT_EQ(log, (QStringList{QStringLiteral("active"), QStringLiteral("dataset"), QStringLiteral("scrolled 1"),
                               QStringLiteral("editing"), QStringLiteral("record -"), QStringLiteral("record NAME"),
                               QStringLiteral("editing"), QStringLiteral("dataset")}));
    log.clear();
    // While controls are disabled the moves are not reported. Enabling them sends one dataset
    // notification in place of all that was missed, so a control redraws once.
    ds.DisableControls();
    ds.First();
    ds.Last();
    EXPECT_TRUE(log.isEmpty());
    ds.EnableControls();
    EXPECT_EQ(log, QStringList{QStringLiteral("dataset")});
    log.clear();
    ds.Close();
    // Closing is reported as a change of the active state alone; the handler has to ask whether
    // the dataset is now open or closed.
    EXPECT_EQ(log, QStringList{QStringLiteral("active")});
}

TEST_F(DataSetTest, TableModelShowsRowsAndEditsThroughFields)
{
    TIBDataSet ds;
    Setup(ds);
    TDataSource src(&ds);
    TDataSetTableModel model(&src);
    EXPECT_EQ(model.rowCount(), 0);
    ds.Open();
    ds.FieldByName(QStringLiteral("PRICE"))->SetDisplayFormat(QStringLiteral("#,##0.00"));
    ds.FieldByName(QStringLiteral("NAMEUP"))->SetVisible(false);
    // The format and the visibility are set on fields that stay when the dataset is closed, so
    // they still hold after it is opened again.
    ds.Close();
    ds.Open();
    EXPECT_EQ(model.rowCount(), 4);
    // Seven fields less the hidden NAMEUP. Columns count from 0, so 1 is CODE, 2 is NAME and 3 is
    // PRICE.
    EXPECT_EQ(model.columnCount(), 6);
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("CODE"));
    // Row index 2 is the third record, Blueberry, with price 10. No edit format is set, so the
    // edit role gives the formatted text as well.
    EXPECT_EQ(model.data(model.index(2, 3)).toString(), QStringLiteral("10.00"));
    EXPECT_EQ(model.data(model.index(2, 3), Qt::EditRole).toString(), QStringLiteral("10.00"));
    // Writing a cell first moves the dataset to that row, index 1 being record 2, then starts an
    // edit and sets the field. The value is not posted until Post is called.
    EXPECT_TRUE(model.setData(model.index(1, 2), QStringLiteral("Pisang")));
    EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
    EXPECT_EQ(ds.RecNo(), 2);
    EXPECT_EQ(model.data(model.index(1, 2)).toString(), QStringLiteral("Pisang"));
    ds.Post();
    ds.First();
    ds.Insert();
    // The new row counts as a row of the model before it is posted. It stands at index 0, in front
    // of the current record, and moves A-01 down to index 1.
    EXPECT_EQ(model.rowCount(), 5);
    ds.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("NEW"));
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), QStringLiteral("NEW"));
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("A-01"));
}

TEST_F(DataSetTest, MemoryTableKeepsRowsAndCopiesADataSet)
{
    TMemTable mem;
    mem.AddField<TStringField>(QStringLiteral("CODE"), 10);
    mem.AddField<TCurrencyField>(QStringLiteral("AMOUNT"));
    mem.Open();
    for (int i = 0; i < 3; ++i) {
        mem.Append();
        mem.FieldByName(QStringLiteral("CODE"))->SetAsString(QStringLiteral("M%1").arg(i));
        mem.FieldByName(QStringLiteral("AMOUNT"))->SetAsCurrency(Currency(i));
        mem.Post();
    }
    EXPECT_EQ(Codes(mem), (QStringList{QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("M2")}));
    // The table has no server to read from, so a refresh must leave its rows alone instead of
    // emptying it.
    mem.Refresh();
    EXPECT_EQ(mem.RecordCount(), 3);
    mem.EmptyTable();
    EXPECT_TRUE(mem.IsEmpty());

    TIBDataSet ds;
    Setup(ds);
    ds.Open();
    TMemTable copy;
    // The copy has no fields of its own; it takes them over from the source along with the rows,
    // then stands on the first one, whose price is 1.5.
    copy.LoadFromDataSet(ds);
    EXPECT_EQ(Codes(copy), Codes(ds));
    EXPECT_EQ(copy.FieldByName(QStringLiteral("PRICE"))->AsCurrency(), Currency::FromRaw(15000));
}

// A field is found by its name in any case, whatever letters the name holds.
TEST(DataSetFields, AFieldIsFoundByItsNameInAnyCase)
{
    // The pairs go beyond plain letters: ß folds to two letters, accented and circled letters have
    // upper-case forms, and U+10428 takes two UTF-16 units. Comparing one unit at a time would
    // miss some of them.
    const struct {
        const char16_t* field;
        const char16_t* asked;
    } cases[] = {
        {u"GLACCOUNT", u"GLACCOUNT"}, {u"GLACCOUNT", u"GLAccount"}, {u"glaccount", u"GLACCOUNT"},
        {u"ITEM_NO2", u"item_no2"},   {u"Straße", u"STRASSE"},      {u"été", u"ÉTÉ"},
        {u"ⅰ", u"ⅰ"},                {u"ⓐ", u"Ⓐ"},                {u"\U00010428", u"\U00010428"},
    };
    for (const auto& c : cases) {
        TMemTable mem;
        mem.AddField<TStringField>(QString::fromUtf16(c.field), 10);
        const QString asked = QString::fromUtf16(c.asked);
        EXPECT_NE(mem.FindField(asked), nullptr) << asked.toStdString();
        // With one more letter the name must not be found, so a match on the beginning is not
        // enough.
        EXPECT_EQ(mem.FindField(asked + u'X'), nullptr) << asked.toStdString();
    }
}

// Two connections edit the same row. The first has posted but not committed, so the second meets a
// conflict when it posts; after the commit it can read the other's value.
TEST_F(DataSetTest, TwoAttachmentsSeeCommittedPostsAndMeetRowConflicts)
{
    auto db2 = OpenCompany(Company.Path());
    TIBTransaction tr2;
    tr2.SetDefaultDatabase(db2.get());
    // With nowait the conflicting update fails at once. Otherwise it would wait for Tr, which this
    // same thread commits only further down, and the test would hang. Read committed lets the
    // later refresh see the commit.
    tr2.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    TIBDataSet a, b;
    Setup(a);
    // The second dataset gets its database from tr2, so tr2 had to be given one before this line.
    Setup(b, &tr2);
    a.Open();
    b.Open();
    a.Edit();
    a.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Apple (A)"));
    a.Post();
    b.Edit();
    b.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Apple (B)"));
    QString message;
    std::vector<int64_t> codes;
    b.OnPostError = [&](TDataSet*, EDatabaseError& e, TDataAction& action) {
        message = e.Message();
        // The event hands over the general database error. The server's codes exist only on the
        // derived type, hence the cast; the list stays empty for other errors, and the check below
        // then fails.
        if (auto* ib = dynamic_cast<EIBError*>(&e)) codes = ib->GDSCodes();
        action = TDataAction::daAbort;
    };
    EXPECT_THROW(b.Post(), EAbort);
    EXPECT_TRUE(message.contains(QStringLiteral("update conflicts with concurrent update"))) << message.toStdString();
    EXPECT_NE(std::find(codes.begin(), codes.end(), IBErrorCodes::UpdateConflict), codes.end());
    // The refused edit is still open and has to be given up before the row is read again.
    b.Cancel();
    Tr->Commit();
    b.Refresh();
    EXPECT_EQ(b.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Apple (A)"));
    tr2.Rollback();
}

} // namespace

namespace {

// Another user deletes a row or changes its key and commits; this user's edit or delete of
// the row he still shows changes nothing and must not pass for saved.
TEST_F(DataSetTest, ModifyOrDeleteOfARowAnotherUserRemovedIsAnError)
{
    struct Case {
        const char* name;
        const char* otherUser; // what the second attachment commits
        bool deleting;         // this user deletes instead of editing
    };
    const Case cases[] = {
        {"edit of a deleted row", "delete from PERSONDATA where ID = 2", false},
        {"edit of a re-keyed row", "update PERSONDATA set ID = 20 where ID = 2", false},
        {"delete of a deleted row", "delete from PERSONDATA where ID = 2", true},
        {"delete of a re-keyed row", "update PERSONDATA set ID = 20 where ID = 2", true},
    };
    // In each case the dataset shows row 2, then a second connection removes or re-keys it and
    // commits. The statement with :OLD_ID = 2 then runs without a server error but touches no row,
    // and that has to become an ERecordChangedError.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TIBDataSet ds;
        Setup(ds);
        ds.Open();
        // The rest of the case is about row 2; without it as the current row the test stops here.
        ASSERT_TRUE(ds.Locate(QStringLiteral("ID"), 2));

        auto db2 = OpenCompany(Company.Path());
        TIBTransaction tr2;
        tr2.SetDefaultDatabase(db2.get());
        tr2.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        tr2.StartTransaction();
        TIBSQL q2;
        q2.SetDatabase(db2.get());
        q2.SetTransaction(&tr2);
        q2.SetSQLText(QString::fromLatin1(c.otherUser));
        q2.ExecQuery();
        tr2.Commit();

        const int before = ds.RecordCount();
        if (c.deleting) {
            try {
                ds.Delete();
                ADD_FAILURE() << "the delete passed for done";
            } catch (const ERecordChangedError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("The record was changed or deleted by another user."));
            }
            // The failed delete must not remove the row from the buffer, and the cursor stays on
            // it.
            EXPECT_EQ(ds.RecordCount(), before) << "the row stays on screen";
            EXPECT_EQ(ds.FieldByName(QStringLiteral("ID"))->AsInteger(), 2);
        } else {
            ds.Edit();
            ds.FieldByName(QStringLiteral("NAME"))->SetAsString(QStringLiteral("Banana (mine)"));
            try {
                ds.Post();
                ADD_FAILURE() << "the edit passed for saved";
            } catch (const ERecordChangedError& e) {
                EXPECT_EQ(e.Message(), QStringLiteral("The record was changed or deleted by another user."));
            }
            EXPECT_EQ(ds.State(), TDataSetState::dsEdit) << "the user's edit stays";
            EXPECT_EQ(ds.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Banana (mine)"));
            ds.Cancel();
            // Cancel brings back the value as it was read, from the buffer, since the server no
            // longer has a row with this key.
            EXPECT_EQ(ds.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("banana"));
        }
        // Reading again shows what the other user left.
        ds.Refresh();
        EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
        // After the refresh a deleted row is gone, 3 of 4, while a re-keyed one is still there
        // under ID 20, so the count stays 4. Neither leaves a row with ID 2.
        EXPECT_EQ(ds.RecordCount(), std::string(c.otherUser).starts_with("delete") ? before - 1 : before);
        EXPECT_FALSE(ds.Locate(QStringLiteral("ID"), 2));
        EXPECT_EQ(CountIn(*Tr, QStringLiteral("NAME = 'Banana (mine)'")), 0) << "nothing of the edit was saved";
        ds.Close();
        // Put the row back for the next case.
        ExecCommit(QStringLiteral("delete from PERSONDATA where ID in (2, 20)"));
        // Runs after a delete of both 2 and 20, so it works whichever statement the case used. The
        // date is left out; no case here reads it.
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRRESERVED1, BRANCHCODEID) "
                                  "values (2, 'B-01', 0, 'banana', 2.25, 20)"));
        // The next dataset opens in Tr, so it must be active again, just as after SetUp.
        if (!Tr->InTransaction()) Tr->StartTransaction();
    }
}

// The message comes from the text catalogue: a translation is what the user reads.
TEST_F(DataSetTest, RecordChangedMessageFollowsItsTranslation)
{
    // The message text is shared by the whole program, so it is put back further down, before the
    // comparison; a failing expectation then leaves no translation behind for other tests.
    DBConsts::SRecordChangedByOtherUser.Assign(QStringLiteral("Data telah diubah atau dihapus pemakai lain."));
    TIBDataSet ds;
    Setup(ds);
    ds.Open();
    // The dataset was opened before this, so it still shows row 1. The Delete below therefore acts
    // on a row that the server no longer has.
    ExecCommit(QStringLiteral("delete from PERSONDATA where ID = 1"));
    if (!Tr->InTransaction()) Tr->StartTransaction();
    ds.First();
    QString message;
    try {
        ds.Delete();
    } catch (const ERecordChangedError& e) {
        message = e.Message();
    }
    DBConsts::SRecordChangedByOtherUser.Restore();
    EXPECT_EQ(message, QStringLiteral("Data telah diubah atau dihapus pemakai lain."));
}

} // namespace
