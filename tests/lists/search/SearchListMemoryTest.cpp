// The search dialogs hold their list in memory while they are open and narrow it there as the
// clerk types: every list they show is compared with what the dialog's own statement (the one a
// filter step leaves in the query, with its pattern) reads from the server, row by row and in
// order, for a table of typed texts; a row another user saves shows at the next key; the LIKE
// the memory matches with is compared with the server's own LIKE.
#include "support/CompanyFixture.h"

#include "fb/IBSQL.h"
#include "ui/BOMSearchForm.h"
#include "ui/ConversionCostSearchForm.h"
#include "ui/SearchForms.h"
#include "ui/SearchListMemory.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <functional>
#include <memory>

using namespace testsupport;

namespace {

// The rows of the given columns the dialog's list shows, in list order, each row's columns
// joined with '|'.
QStringList Shown(TNvSearchForm& f, const QStringList& fields)
{
    QStringList rows;
    if (!f.Query.Active())
        return rows;
    for (int r = 0; r < f.Query.RecordCount(); ++r) {
        QStringList cells;
        for (const QString& name : fields) {
            const Variant v = f.Query.RowValue(r, f.Query.FieldByName(name)->Index());
            cells << (v.isNull() ? QStringLiteral("null") : v.toString());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// What the server reads for the statement the dialog's query holds now (its lines as a filter
// step left them, its pattern parameter), on a transaction of its own.
QStringList Statement(TNvSearchForm& f, TIBDatabase& db, const QStringList& fields)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(&db);
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    TIBSQL q;
    q.SetDatabase(&db);
    q.SetTransaction(&tr);
    const QString text = f.Query.SQL().join(QLatin1Char('\n'));
    q.SetSQLText(text);
    if (text.contains(QLatin1String(":SEARCHPATTERN")))
        q.ParamByName(QStringLiteral("SEARCHPATTERN")).SetAsVariant(f.Query.ParamByName(QStringLiteral("SEARCHPATTERN")).AsVariant());
    if (text.contains(QLatin1String(":ID")))
        q.ParamByName(QStringLiteral("ID")).SetAsVariant(f.Query.ParamByName(QStringLiteral("ID")).AsVariant());
    q.ExecQuery();
    QStringList rows;
    while (!q.Eof()) {
        QStringList cells;
        for (const QString& name : fields) {
            const TIBSQLField& c = q.Fields(q.FieldIndex(name));
            cells << (c.IsNull() ? QStringLiteral("null") : c.AsString());
        }
        rows << cells.join(QLatin1Char('|'));
        q.Next();
    }
    q.Close();
    tr.Commit();
    return rows;
}

bool HasOrder(const TNvSearchForm& f)
{
    QString clause;
    searchmemory::OrderClause(const_cast<TNvSearchForm&>(f).Query.SQL(), clause);
    return !clause.isEmpty();
}

QStringList Sorted(QStringList rows)
{
    rows.sort();
    return rows;
}

// Two lists the same where the server's order fixes them: the same rows, and the same run of
// values of the sorted column (column of the '|'-joined rows), compared as the server compares
// texts (trailing blanks count for nothing). Rows the order holds equal may stand in any order
// among themselves: the server gives them so as its plan and pages fall.
void ExpectSameUpToTies(const QStringList& shown, const QStringList& server, int column)
{
    EXPECT_EQ(Sorted(shown), Sorted(server));
    ASSERT_EQ(shown.size(), server.size());
    for (int i = 0; i < shown.size(); ++i) {
        const QString a = shown.at(i).section(QLatin1Char('|'), column, column);
        const QString b = server.at(i).section(QLatin1Char('|'), column, column);
        EXPECT_EQ(searchmemory::CompareDatabaseText(a, b), 0) << "row " << i << ": " << shown.at(i).toStdString() << " against "
                                                             << server.at(i).toStdString();
    }
}

} // namespace

class SearchListMemoryTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        const char* rows[] = {
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-100', 'Kas Besar', 7, 1001, 1002)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-101', 'kas kecil', 7, 1003, 1004)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-102', 'KAS_Bank', 7, 1005, 1006)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-103', 'Biaya 10% diskon', 19, 1007, 1008)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-104', 'Ärger Straße', 19, 1009, 1010)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-105', null, 19, 1011, 1012)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-106', 'Kas \xF0\x9F\x98\x80 darurat', 7, 1013, 1014)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-107', 'Piutang a\\b', 8, 1015, 1016)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-2', 'Kas induk', 7, 1017, 1020)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, LFT, RGT) values ('1-21', 'Kas anak', 7, '1-2', 1018, 1019)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, SUSPENDED, LFT, RGT) values ('1-108', 'Kas lama', 7, 1, 1021, 1022)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('9-999', 'zzz terakhir', 19, 1023, 1024)",
            // Names the order by name must place as the server does: case, a blank or a tab or a
            // sign after the same word, letters outside ASCII.
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-130', 'Bank', 7, 1031, 1032)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-131', 'Bank' || ascii_char(9), 7, 1033, 1034)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-132', 'Bank!', 7, 1035, 1036)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-133', 'bank', 7, 1037, 1038)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-134', 'BÃ¡nk', 7, 1039, 1040)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-135', 'Bank ð', 7, 1041, 1042)",
            "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1-136', 'Bank ï¼¡', 7, 1043, 1044)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (701, 'C-20', 'Toko Maju', 0, 1, 0)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (702, 'C-10', 'toko mundur', 0, 1, 0)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (703, 'C-30', 'CV Maju', 0, 1, 1)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (704, 'V-10', 'PT Maju', 1, 1, 0)",
            "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (705, 'C-05', 'Warung O''Neil', 0, 1, 0)",
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (901, 'D-2', 'Gudang', 0, 0)",
            "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (902, 'D-1', 'Penjualan gudang', 0, 0)",
            "insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, SUSPENDED) values (801, 'UTARA', 'Gudang utara', 0)",
            "insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, SUSPENDED) values (802, 'SELATAN', 'gudang selatan', 0)",
            "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (901, 'CC-20', 'Listrik pabrik', 0)",
            "insert into PRODEXPENSE (EXPENSEID, EXPENSENO, EXPENSENAME, SUSPENDED) values (902, 'CC-10', 'Upah lembur', 0)",
        };
        for (const char* sql : rows)
            ExecCommit(QString::fromUtf8(sql));
    }
};

// Every list a typed text leaves is the one the dialog's statement reads, in its order (as a set
// where the statement has none: the person search's filter takes the place of its order); the
// whole session reads the list from the server once.
TEST_F(SearchListMemoryTest, EveryTypedTextShowsTheRowsOfTheDialogsOwnStatement)
{
    struct TKind {
        const char* Name;
        std::function<std::unique_ptr<TNvSearchForm>(TIBDatabase*)> Make;
        QStringList Fields;
    };
    const TKind kinds[] = {
        {"account",
         [](TIBDatabase* db) {
             auto f = std::make_unique<TfrmGLAccountSearch>(nullptr);
             f->Bind(db);
             f->OpenQuery();
             return std::unique_ptr<TNvSearchForm>(std::move(f));
         },
         {QStringLiteral("GLACCOUNT"), QStringLiteral("ACCOUNTNAME"), QStringLiteral("CHILDCOUNT")}},
        {"person",
         [](TIBDatabase* db) {
             auto f = std::make_unique<TfrmSearchPerson>(nullptr);
             f->Bind(db);
             f->SelectKind(false);
             return std::unique_ptr<TNvSearchForm>(std::move(f));
         },
         {QStringLiteral("PERSONNO"), QStringLiteral("NAME"), QStringLiteral("ID")}},
        {"department",
         [](TIBDatabase* db) {
             auto f = std::make_unique<TfrmDepartment>(nullptr);
             f->Bind(db);
             f->OpenQuery();
             return std::unique_ptr<TNvSearchForm>(std::move(f));
         },
         {QStringLiteral("DEPTNO"), QStringLiteral("DEPTNAME")}},
        {"warehouse",
         [](TIBDatabase* db) {
             auto f = std::make_unique<TfrmWarehouseSearch>(nullptr);
             f->Bind(db);
             f->OpenQuery();
             return std::unique_ptr<TNvSearchForm>(std::move(f));
         },
         {QStringLiteral("NAME"), QStringLiteral("DESCRIPTION")}},
        {"conversion cost",
         [](TIBDatabase* db) {
             auto f = std::make_unique<TfrmSearchExpense>(nullptr);
             f->Bind(db);
             f->OpenQuery();
             return std::unique_ptr<TNvSearchForm>(std::move(f));
         },
         {QStringLiteral("EXPENSENO"), QStringLiteral("EXPENSENAME")}},
    };
    // Into the number box, then the name box: empty, one letter, the case of the rows or not, a
    // word's middle, two words, a typed % or _ or \, letters outside ASCII (whose upper case the
    // server makes), a character outside the basic plane, the last record, no match.
    const char* typed[] = {"", "1", "K", "k", "-1", "1-10", "kas", "KAS", "as k", "ecil", "kas k", "10%", "_", "a\\b", "ä",
                           "straße", "\xF0\x9F\x98\x80", "9-999", "zzz", "maju", "gudang", "d-", "bank", "b", "tidak ada", "x"};
    for (const TKind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        std::unique_ptr<TNvSearchForm> f = kind.Make(Db.get());
        ASSERT_TRUE(f->ListInMemory());
        EXPECT_EQ(Shown(*f, kind.Fields), Statement(*f, *Db, kind.Fields));
        for (QLineEdit* box : {f->editNo, f->editName}) {
            if (!box)
                continue;
            for (const char* text : typed) {
                SCOPED_TRACE(box->objectName().toStdString() + " \"" + text + "\"");
                box->setText(QString::fromUtf8(text));
                const QStringList shown = Shown(*f, kind.Fields), statement = Statement(*f, *Db, kind.Fields);
                if (HasOrder(*f))
                    EXPECT_EQ(shown, statement);
                else
                    EXPECT_EQ(Sorted(shown), Sorted(statement));
            }
            box->clear();
        }
        EXPECT_TRUE(f->ListInMemory());
        EXPECT_EQ(f->ListReads(), 1) << "the list is read from the server once a dialog";
    }
}

// Typed key by key into the shown dialog, the list follows each key: the first rows and the row
// the cursor is on are those of the statement, and Enter takes that row.
TEST_F(SearchListMemoryTest, KeyByKeyTheListAndTheRowTakenFollowWhatWasTyped)
{
    TfrmGLAccountSearch f(nullptr);
    f.AfterConstruction();
    f.Bind(Db.get());
    f.OpenQuery();
    f.show();
    QApplication::setActiveWindow(&f);
    f.editName->setFocus();
    const QStringList fields{QStringLiteral("GLACCOUNT"), QStringLiteral("ACCOUNTNAME")};
    const QString text = QStringLiteral("kas k");
    for (int i = 1; i <= text.size(); ++i) {
        QTest::keyClick(f.editName, text.at(i - 1).toLatin1());
        ASSERT_EQ(f.editName->text(), text.left(i));
        EXPECT_EQ(Shown(f, fields), Statement(f, *Db, fields)) << text.left(i).toStdString();
    }
    // Located on the first name that begins with what was typed: "kas kecil", the last in the
    // order of the names (KAS_Bank, Kas anak, kas kecil). Up goes to the list and a row up, Down
    // back.
    EXPECT_EQ(f.GetGLAccount(), QStringLiteral("1-101"));
    QTest::keyClick(f.editName, Qt::Key_Up);
    EXPECT_EQ(f.GetGLAccount(), QStringLiteral("1-21"));
    EXPECT_EQ(QApplication::focusWidget(), f.DBGrid1);
    QTest::keyClick(f.DBGrid1, Qt::Key_Down);
    EXPECT_EQ(f.GetGLAccount(), QStringLiteral("1-101"));
    EXPECT_EQ(f.ListReads(), 1);
    f.hide();
}

// A row another user saves while the list is held shows at the next key, as one changed or taken
// away does: the database's event lets the dialog read its list again.
TEST_F(SearchListMemoryTest, WhatAnotherUserSavesShowsAtTheNextKey)
{
    TfrmGLAccountSearch f(nullptr);
    f.AfterConstruction();
    f.Bind(Db.get());
    f.OpenQuery();
    const QStringList fields{QStringLiteral("GLACCOUNT"), QStringLiteral("ACCOUNTNAME")};
    f.editName->setText(QStringLiteral("kas"));
    ASSERT_TRUE(f.ListInMemory());
    const QStringList before = Shown(f, fields);
    ExecOnFile(Company.Path(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) "
                                              "values ('1-110', 'Kas baru', 7, 1101, 1102)"));
    ExecOnFile(Company.Path(), QStringLiteral("update GLACCNT set ACCOUNTNAME = 'Bank kas' where GLACCOUNT = '1-100'"));
    ExecOnFile(Company.Path(), QStringLiteral("delete from GLACCNT where GLACCOUNT = '1-101'"));
    ASSERT_TRUE(WaitFor([&] { return !f.ListInMemory(); })) << "the change was not told";
    f.editName->setText(QStringLiteral("kas "));
    EXPECT_TRUE(f.ListInMemory());
    EXPECT_EQ(f.ListReads(), 2);
    const QStringList after = Shown(f, fields);
    EXPECT_EQ(after, Statement(f, *Db, fields));
    EXPECT_TRUE(after.contains(QStringLiteral("1-110|Kas baru")));
    EXPECT_FALSE(after.contains(QStringLiteral("1-101|kas kecil")));
    EXPECT_TRUE(before.contains(QStringLiteral("1-101|kas kecil")));
    // The parent made by another user's sub-account leaves the list of detail accounts.
    ExecOnFile(Company.Path(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, PARENTACCOUNT, LFT, RGT) "
                                              "values ('1-1021', 'Sub bank', 7, '1-102', 1103, 1104)"));
    ASSERT_TRUE(WaitFor([&] { return !f.ListInMemory(); }));
    f.editName->setText(QStringLiteral("kas"));
    EXPECT_EQ(Shown(f, fields), Statement(f, *Db, fields));
    EXPECT_FALSE(Shown(f, fields).contains(QStringLiteral("1-102|KAS_Bank")));
}

// A find box whose condition takes the place of the order line (the person search) leaves the
// rows as the server gives them unasked, not in the order of the whole list: the first rows and
// the row the typed text goes to are those of the statement, row for row; an emptied box gives
// the list in its own order again.
TEST_F(SearchListMemoryTest, AFilterInPlaceOfTheOrderShowsTheRowsInTheServersOwnOrder)
{
    // Saved in another order than their numbers'.
    for (const char* sql :
         {"insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (711, 'C-90', 'Toko Zeta', 0, 1, 0)",
          "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (712, 'C-50', 'Toko Alfa', 0, 1, 0)",
          "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (713, 'C-15', 'Toko Beta', 0, 1, 0)"})
        ExecCommit(QString::fromUtf8(sql));
    TfrmSearchPerson f(nullptr);
    f.Bind(Db.get());
    f.SelectKind(false);
    ASSERT_TRUE(f.ListInMemory());
    const QStringList fields{QStringLiteral("PERSONNO"), QStringLiteral("NAME")};
    EXPECT_EQ(Shown(f, fields), Statement(f, *Db, fields));
    struct TTyped {
        QLineEdit* Box;
        const char* Text;
    };
    const TTyped typed[] = {{f.editName, "toko"}, {f.editName, "maju"}, {f.editName, "zeta"}, {f.editNo, "c-"},
                            {f.editNo, "c-5"}, {f.editNo, "5"}};
    for (const TTyped& t : typed) {
        SCOPED_TRACE(t.Text);
        t.Box->setText(QString::fromUtf8(t.Text));
        ASSERT_FALSE(HasOrder(f));
        const QStringList server = Statement(f, *Db, fields);
        EXPECT_EQ(Shown(f, fields), server);
        // The list goes to the server's first row whose searched column begins with the text
        // (its first row when none does).
        const int column = t.Box == f.editNo ? 0 : 1;
        QString current = server.value(0).section(QLatin1Char('|'), 0, 0);
        for (const QString& row : server)
            if (row.section(QLatin1Char('|'), column, column).startsWith(QString::fromUtf8(t.Text), Qt::CaseInsensitive)) {
                current = row.section(QLatin1Char('|'), 0, 0);
                break;
            }
        EXPECT_EQ(f.Query.FieldByName(QStringLiteral("PERSONNO"))->AsString(), current);
        t.Box->clear();
        ASSERT_TRUE(HasOrder(f));
        EXPECT_EQ(Shown(f, fields), Statement(f, *Db, fields));
    }
    // The other kind, typed into at once.
    f.editName->setText(QStringLiteral("maju"));
    f.SelectKind(true);
    EXPECT_EQ(Shown(f, fields), Statement(f, *Db, fields));
    EXPECT_TRUE(f.ListInMemory());
}

// A caller's own condition is a list of its own: read again, and narrowed within it; a
// statement the memory cannot take (a distinct select) is asked of the server at every step.
TEST_F(SearchListMemoryTest, ACallersConditionIsReadAsItsOwnListAndAStatementNotHeldIsAskedEachTime)
{
    TfrmGLAccountSearch f(nullptr);
    f.AfterConstruction();
    f.Bind(Db.get());
    f.OpenQuery();
    f.editName->setText(QStringLiteral("kas"));
    f.editName->clear();
    ASSERT_EQ(f.ListReads(), 1);
    f.Query.Close();
    f.SetCondition(QStringLiteral("Where (g.Suspended <> 1) and G.ACCOUNTTYPE = 7"));
    f.OpenQuery();
    EXPECT_EQ(f.ListReads(), 2);
    const QStringList fields{QStringLiteral("GLACCOUNT"), QStringLiteral("ACCOUNTNAME")};
    for (const char* text : {"kas", "induk", "biaya"}) {
        f.editName->setText(QString::fromUtf8(text));
        EXPECT_EQ(Shown(f, fields), Statement(f, *Db, fields)) << text;
    }
    EXPECT_EQ(Shown(f, fields).size(), 0) << "no account of type 7 is named biaya";
    EXPECT_EQ(f.ListReads(), 2);

    TfrmItemReservedSearch r(nullptr);
    r.AfterConstruction();
    r.Bind(Db.get());
    r.SetReservedIndex(1);
    r.OpenQuery();
    r.editName->setText(QStringLiteral("a"));
    EXPECT_FALSE(r.ListInMemory());
    EXPECT_EQ(Shown(r, {QStringLiteral("RESERVEDDISTINCT")}), Statement(r, *Db, {QStringLiteral("RESERVEDDISTINCT")}));
}

// The memory's LIKE against the server's own, with "\" as the escape character.
TEST_F(SearchListMemoryTest, TheMemorysLikeMatchesAsTheServersDoes)
{
    const char* values[] = {"", "a", "A", "abc", "ABC", "a%c", "a_c", "abxc", "a\\c", "xabcx", "ab", "abcabc", "a b c",
                            "\xF0\x9F\x98\x80", "x\xF0\x9F\x98\x80y", "\xC3\x84rger"};
    const char* patterns[] = {"%", "%%", "", "a", "%a%", "a%", "%c", "a%c", "%b%c%", "_", "__", "a_c", "%\\%%", "%\\_%",
                              "a\\_c", "%\\\\%", "_\xF0\x9F\x98\x80_", "%\xF0\x9F\x98\x80%", "%ABC%", "%\xC3\x84%", "abc%abc",
                              "%a%b%c%", "a b%"};
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("select case when cast(:V as varchar(40)) like cast(:P as varchar(40)) escape '\\' "
                                "then 1 else 0 end from RDB$DATABASE"));
    for (const char* p : patterns) {
        const searchmemory::TLikePattern pattern(QString::fromUtf8(p));
        ASSERT_TRUE(pattern.Valid()) << p;
        for (const char* v : values) {
            q.ParamByName(QStringLiteral("V")).SetAsString(QString::fromUtf8(v));
            q.ParamByName(QStringLiteral("P")).SetAsString(QString::fromUtf8(p));
            q.ExecQuery();
            const bool server = q.Fields(0).AsInteger() == 1;
            q.Close();
            EXPECT_EQ(pattern.Matches(QString::fromUtf8(v)), server) << "\"" << v << "\" like \"" << p << "\"";
        }
    }
    // An escape before a character that needs none, or at the end, is refused as the server does.
    for (const char* p : {"a\\", "\\a"})
        EXPECT_FALSE(searchmemory::TLikePattern(QString::fromUtf8(p)).Valid()) << p;
}

// The memory's order of texts against the server's own, for the texts of the database's
// character set: case, blanks and signs after the same letters, letters outside ASCII and
// outside the basic plane, empty texts.
TEST_F(SearchListMemoryTest, TheMemorysOrderOfTextsIsTheServers)
{
    const char* texts[] = {"", " ", "a", "A", "a ", "a\t", "a!", "ab", "aB", "b", "\xC3\xA1", "\xC3\x84", "z",
                           "\xEF\xBC\xA1", "\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80", "a\xEF\xBC\xA1", "a  b", "a b"};
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(QStringLiteral("select case when cast(:A as varchar(20)) < cast(:B as varchar(20)) then -1 "
                                "when cast(:A as varchar(20)) = cast(:B as varchar(20)) then 0 else 1 end from RDB$DATABASE"));
    for (const char* a : texts)
        for (const char* b : texts) {
            q.ParamByName(QStringLiteral("A")).SetAsString(QString::fromUtf8(a));
            q.ParamByName(QStringLiteral("B")).SetAsString(QString::fromUtf8(b));
            q.ExecQuery();
            const int server = q.Fields(0).AsInteger();
            q.Close();
            const int memory = searchmemory::CompareDatabaseText(QString::fromUtf8(a), QString::fromUtf8(b));
            EXPECT_EQ((memory > 0) - (memory < 0), server) << "\"" << a << "\" against \"" << b << "\"";
        }
    std::vector<searchmemory::TOrderItem> items;
    ASSERT_TRUE(searchmemory::ColumnOrderItems(QStringLiteral("order by D.DEPTNO desc, DEPTNAME nulls last"), items));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Column, QStringLiteral("D.DEPTNO"));
    EXPECT_TRUE(items[0].Descending);
    EXPECT_FALSE(items[0].NullsFirst);
    EXPECT_FALSE(items[1].Descending);
    EXPECT_FALSE(items[1].NullsFirst);
    for (const char* clause : {"order by 1", "order by upper(NAME)", "order by NAME collate UNICODE", "order by a.b.c"})
        EXPECT_FALSE(searchmemory::ColumnOrderItems(QString::fromLatin1(clause), items)) << clause;
}

// The order clause a statement ends with, and the statements whose select list takes the
// memory's columns in front.
TEST_F(SearchListMemoryTest, TheOrderClauseAndTheSelectListAreReadAsTheStatementHasThem)
{
    struct TCase {
        QStringList Lines;
        bool Readable;
        const char* Clause;
    };
    const TCase cases[] = {
        {{QStringLiteral("select a from t"), QStringLiteral("where b = 1"), QStringLiteral("Order By  G.GLAccount")}, true,
         "Order By G.GLAccount"},
        {{QStringLiteral("select a from t"), QStringLiteral("where b in (select c from u order by c)")}, true, ""},
        {{QStringLiteral("select a from t where x = 'order by y'")}, true, ""},
        {{QStringLiteral("select a from t"), QStringLiteral("ORDER BY D.DEPTNO, D.DEPTNAME"), QString()}, true,
         "ORDER BY D.DEPTNO, D.DEPTNAME"},
        {{QStringLiteral("select a from t where (b = 1")}, false, ""},
    };
    for (const TCase& c : cases) {
        QString clause;
        EXPECT_EQ(searchmemory::OrderClause(c.Lines, clause), c.Readable) << c.Lines.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(clause, QString::fromUtf8(c.Clause));
    }
    EXPECT_GT(searchmemory::SelectListStart(QStringLiteral("select G.glaccount from glaccnt G")), 0);
    EXPECT_GT(searchmemory::SelectListStart(QStringLiteral("  SELECT p.*, x from p")), 0);
    for (const char* text : {"select distinct a from t", "select first 10 a from t", "select * from t", "select *\nfrom t",
                             "select a from t union select b from u", "update t set a = 1"})
        EXPECT_LT(searchmemory::SelectListStart(QString::fromUtf8(text)), 0) << text;
}

// The matching and the order of the held list against the server's, for the database's own
// collation of these columns (UTF8 without a collation of its own: case by the server's
// upper-casing, accents and ligatures as distinct letters, trailing blanks ignored): letters
// whose upper case differs between languages or has more letters, a letter written with a
// combining accent, nulls, numbers kept as text, the escape and the wildcards typed as text.
TEST_F(SearchListMemoryTest, CollationNullsNumbersAndWildcardsMatchAndSortAsTheServers)
{
    const char* names[] = {"Straße", "STRASSE", "ıstanbul", "İzmir", "izmir", "ǆemal", "ﬁnal", "FINAL", "Ǳ", "café",
                           "cafe\xCC\x81", "ÿ", "ŉ", "ΐ", "σς", "Sama", "Sama ", "Sama", "100", "99", "1e3", "10,5"};
    int n = 0;
    for (const char* name : names) {
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('%1', '%2', 7, %3, %4)")
                       .arg(n % 2 ? QStringLiteral("7-%1").arg(n) : QString::number(70 + n * 7)).arg(QString::fromUtf8(name))
                       .arg(3000 + 2 * n).arg(3001 + 2 * n));
        ++n;
    }
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('7-null', null, 7, 2999, 2998)"));
    TfrmGLAccountSearch f(nullptr);
    f.Bind(Db.get());
    f.OpenQuery();
    const QStringList fields{QStringLiteral("GLACCOUNT"), QStringLiteral("ACCOUNTNAME")};
    const char* typed[] = {"ß", "ss", "STRASSE", "straße", "ı", "i", "İ", "I", "ǆ", "ǅ", "ﬁ", "fi", "é", "e\xCC\x81",
                           "ÿ", "Ÿ", "ŉ", "ΐ", "ς", "σ", "Σ", "sama", "sama ", "1", "10", "9", "e3", ",", "\\", "a\\%",
                           "%_", "_", "\\\\", "7-1", " "};
    for (QLineEdit* box : {f.editNo, f.editName})
        for (const char* t : typed) {
            SCOPED_TRACE(std::string(box == f.editNo ? "number: " : "name: ") + t);
            box->setText(QString::fromUtf8(t));
            ASSERT_TRUE(f.ListInMemory());
            ExpectSameUpToTies(Shown(f, fields), Statement(f, *Db, fields), box == f.editNo ? 0 : 1);
        }
    // Emptied, each box lists every row in its own order, the null name first.
    f.editName->clear();
    const QStringList byName = Shown(f, fields);
    ExpectSameUpToTies(byName, Statement(f, *Db, fields), 1);
    ASSERT_FALSE(byName.isEmpty());
    EXPECT_TRUE(byName.first().endsWith(QStringLiteral("|null"))) << byName.first().toStdString();
    EXPECT_EQ(f.ListReads(), 1);
}

// Every dialog that holds its list shows another user's change at the next key, in the rows
// and the order its statement gives; a bill search that leaves out the bills above the edited
// one does not hold its list, since which bills those are follows their materials, which no
// event tells of.
TEST_F(SearchListMemoryTest, EveryHeldDialogShowsAnotherUsersChangeAtTheNextKey)
{
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION) values ('BRG-1', 'Barang satu')"));
    ExecCommit(QStringLiteral("insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED) values (1, 'B-1', 'Meja kayu', 'BRG-1', 0)"));
    using TMake = std::function<std::unique_ptr<TNvSearchForm>(TIBDatabase*)>;
    struct TCase {
        const char* Name;
        TMake Make;
        QStringList Fields;
        const char* Change;
        const char* Typed;
        const char* Expect;
    };
    const TCase cases[] = {
        {"department",
         [](TIBDatabase* db) {
             auto f = std::make_unique<TfrmDepartment>(nullptr);
             f->Bind(db);
             f->OpenQuery();
             return std::unique_ptr<TNvSearchForm>(std::move(f));
         },
         {"DEPTNO", "DEPTNAME"},
         "insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED, ISROOT) values (951, 'D-9', 'Gudang baru', 0, 0)",
         "gudang", "D-9|Gudang baru"},
        {"person",
         [](TIBDatabase* db) {
             auto f = std::make_unique<TfrmSearchPerson>(nullptr);
             f->Bind(db);
             f->SelectKind(false);
             return std::unique_ptr<TNvSearchForm>(std::move(f));
         },
         {"PERSONNO", "NAME"},
         "insert into PERSONDATA (ID, PERSONNO, NAME, PERSONTYPE, CURRENCYID, SUSPENDED) values (751, 'C-77', 'Toko Baru', 0, 1, 0)",
         "toko", "C-77|Toko Baru"},
        {"warehouse",
         [](TIBDatabase* db) {
             auto f = std::make_unique<TfrmWarehouseSearch>(nullptr);
             f->Bind(db);
             f->OpenQuery();
             return std::unique_ptr<TNvSearchForm>(std::move(f));
         },
         {"NAME", "DESCRIPTION"},
         "insert into WAREHS (WAREHOUSEID, NAME, DESCRIPTION, SUSPENDED) values (851, 'BARAT', 'Gudang barat', 0)",
         "gudang", "BARAT|Gudang barat"},
        {"bill, its item renamed",
         [](TIBDatabase* db) { return std::unique_ptr<TNvSearchForm>(std::make_unique<TfrmSearchBOM>(nullptr, QString(), nullptr, db)); },
         {"BOMNO", "ITEMDESCRIPTION"}, "update ITEM set ITEMDESCRIPTION = 'Barang ganti' where ITEMNO = 'BRG-1'", "b-",
         "B-1|Barang ganti"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TNvSearchForm> f = c.Make(Db.get());
        const bool bill = dynamic_cast<TfrmSearchBOM*>(f.get()) != nullptr;
        f->editName->setText(QStringLiteral("x"));
        f->editName->clear();
        if (bill)
            QTest::qWait(450);
        ASSERT_TRUE(f->ListInMemory());
        ExecOnFile(Company.Path(), QString::fromUtf8(c.Change));
        ASSERT_TRUE(WaitFor([&] { return !f->ListInMemory(); })) << "the change was not told";
        QLineEdit* box = bill ? f->editNo : f->editName;
        box->setText(QString::fromUtf8(c.Typed));
        if (bill)
            QTest::qWait(450);
        EXPECT_TRUE(Shown(*f, c.Fields).contains(QString::fromUtf8(c.Expect))) << Shown(*f, c.Fields).join(", ").toStdString();
        EXPECT_EQ(Shown(*f, c.Fields), Statement(*f, *Db, c.Fields));
    }

    // The bill being edited is B-1; B-2 takes B-1's product as a material, so it uses B-1.
    ExecCommit(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION) values ('BRG-2', 'Barang dua')"));
    ExecCommit(QStringLiteral("insert into PRODBOM (BOMID, BOMNO, DESCRIPTION, ITEMNO, SUSPENDED) values (2, 'B-2', 'Meja besar', 'BRG-2', 0)"));
    TfrmSearchBOM f(nullptr, Db.get(), nullptr, nullptr, nullptr, 1, true, QString());
    const QStringList fields{QStringLiteral("BOMNO")};
    f.editNo->setText(QStringLiteral("b"));
    QTest::qWait(450);
    EXPECT_EQ(Shown(f, fields), QStringList{QStringLiteral("B-2")});
    EXPECT_FALSE(f.ListInMemory());
    ExecOnFile(Company.Path(), QStringLiteral("insert into PRODBOMMAT (BOMID, SEQ, MATERIALNO, MATERIALQTY) values (2, 1, 'BRG-1', 1)"));
    f.editNo->setText(QStringLiteral("b-"));
    QTest::qWait(450);
    EXPECT_EQ(Shown(f, fields), Statement(f, *Db, fields));
    EXPECT_TRUE(Shown(f, fields).isEmpty());
}
