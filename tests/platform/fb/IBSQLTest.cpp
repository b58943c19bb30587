// The Firebird layer on the embedded engine: values of every type through parameters and
// back, named parameters, cursors and transactions, errors, and two attachments at once.
#include "support/CompanyFixture.h"
#include "support/FirebirdServer.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include <QtCore/QBuffer>
#include <QtCore/QFile>

#include <tuple>
#include <vector>

using namespace testsupport;

namespace {

class IBSQLTest : public CompanyTest {
protected:
    void SetUp() override
    {
        CompanyTest::SetUp();
        Q = std::make_unique<TIBSQL>();
        Q->SetDatabase(Db.get());
        Q->SetTransaction(Tr.get());
    }
    void TearDown() override
    {
        Q.reset();
        CompanyTest::TearDown();
    }
    std::unique_ptr<TIBSQL> Q;
};

TEST_F(IBSQLTest, EveryTypeRoundTripsThroughParameters)
{
    const QString text = QStringLiteral("Rp 1.234,56 – Émile ‘quoted’ \"x\"");
    QByteArray binary;
    for (int i = 0; i < 70000; ++i)
        binary.append(char(i * 7 % 256));
    // Each parameter is described by the server in the type it casts to, and comes back in it.
    Q->SetSQLText(QStringLiteral(
        "select cast(:ID as integer) as ID, cast(:SI as smallint) as SI, cast(:II as integer) as II, "
        "cast(:BI as bigint) as BI, cast(:MONEY as numeric(18,4)) as MONEY, cast(:PRICE as numeric(15,2)) as PRICE, "
        "cast(:RATE as numeric(18,6)) as RATE, cast(:DBL as double precision) as DBL, cast(:FLT as float) as FLT, "
        "cast(:VC as varchar(50)) as VC, cast(:CH as char(5)) as CH, cast(:D as date) as D, cast(:TM as time) as TM, "
        "cast(:TS as timestamp) as TS, cast(:MEMO as blob sub_type text) as MEMO, cast(:BIN as blob sub_type 0) as BIN, "
        "cast(:FLAG as boolean) as FLAG from RDB$DATABASE"));
    EXPECT_EQ(Q->ParamCount(), 17);
    Q->ParamByName(QStringLiteral("id")).SetAsInteger(1);
    Q->ParamByName(QStringLiteral("SI")).SetAsInteger(-32768);
    Q->ParamByName(QStringLiteral("II")).SetAsInteger(2147483647);
    Q->ParamByName(QStringLiteral("BI")).SetAsInt64(-9223372036854775807LL);
    Q->ParamByName(QStringLiteral("MONEY")).SetAsCurrency(Currency::FromString(QStringLiteral("-922337203685.4775")));
    Q->ParamByName(QStringLiteral("PRICE")).SetAsCurrency(Currency::FromString(QStringLiteral("12.345"))); // rounds in the column
    Q->ParamByName(QStringLiteral("RATE")).SetAsString(QStringLiteral("1.123456"));
    Q->ParamByName(QStringLiteral("DBL")).SetAsDouble(1.0 / 3.0);
    Q->ParamByName(QStringLiteral("FLT")).SetAsFloat(2.5f);
    Q->ParamByName(QStringLiteral("VC")).SetAsString(text);
    Q->ParamByName(QStringLiteral("CH")).SetAsString(QStringLiteral("AB"));
    Q->ParamByName(QStringLiteral("D")).SetAsDate(EncodeDate(2024, 2, 29));
    Q->ParamByName(QStringLiteral("TM")).SetAsTime(EncodeTime(23, 59, 58, 125));
    Q->ParamByName(QStringLiteral("TS")).SetAsDateTime(TDateTime(EncodeDate(1899, 12, 30).Value() + EncodeTime(12, 0, 0, 0).Value()));
    Q->ParamByName(QStringLiteral("MEMO")).SetAsString(text.repeated(1000));
    QBuffer stream(&binary);
    stream.open(QIODevice::ReadOnly);
    Q->ParamByName(QStringLiteral("BIN")).LoadFromStream(stream);
    Q->ParamByName(QStringLiteral("FLAG")).SetAsBoolean(true);
    Q->ExecQuery();
    ASSERT_FALSE(Q->Eof());
    const TIBSQL& r = *Q;
    EXPECT_EQ(r[QStringLiteral("SI")].AsInteger(), -32768);
    EXPECT_EQ(r[QStringLiteral("ii")].AsInteger(), 2147483647);
    EXPECT_EQ(r[QStringLiteral("BI")].AsInt64(), -9223372036854775807LL);
    EXPECT_EQ(r[QStringLiteral("MONEY")].AsCurrency(), Currency::FromString(QStringLiteral("-922337203685.4775")));
    EXPECT_EQ(r[QStringLiteral("MONEY")].AsVariant().value<Currency>(), Currency::FromString(QStringLiteral("-922337203685.4775")));
    EXPECT_EQ(r[QStringLiteral("PRICE")].AsString(), QStringLiteral("12.35"));
    EXPECT_EQ(r[QStringLiteral("RATE")].AsString(), QStringLiteral("1.123456"));
    EXPECT_EQ(r[QStringLiteral("RATE")].AsCurrency(), Currency::FromString(QStringLiteral("1.1235")));
    EXPECT_DOUBLE_EQ(r[QStringLiteral("DBL")].AsDouble(), 1.0 / 3.0);
    EXPECT_FLOAT_EQ(r[QStringLiteral("FLT")].AsFloat(), 2.5f);
    EXPECT_EQ(r[QStringLiteral("VC")].AsString(), text);
    EXPECT_EQ(r[QStringLiteral("CH")].AsString(), QStringLiteral("AB   "));
    EXPECT_EQ(r[QStringLiteral("D")].AsDateTime(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(r[QStringLiteral("TM")].AsDateTime().ToQTime(), QTime(23, 59, 58, 125));
    EXPECT_EQ(r[QStringLiteral("TS")].AsDateTime().ToQDateTime(), QDateTime(QDate(1899, 12, 30), QTime(12, 0)));
    EXPECT_EQ(r[QStringLiteral("MEMO")].AsString(), text.repeated(1000));
    EXPECT_EQ(r[QStringLiteral("BIN")].AsBytes(), binary);
    QByteArray saved;
    QBuffer out(&saved);
    out.open(QIODevice::WriteOnly);
    r[QStringLiteral("BIN")].SaveToStream(out);
    EXPECT_EQ(saved, binary);
    EXPECT_TRUE(r[QStringLiteral("FLAG")].AsBoolean());
    EXPECT_TRUE(VarIsDateTime(r[QStringLiteral("D")].AsVariant()));

    EXPECT_FALSE(Q->Next());
    EXPECT_TRUE(Q->Eof());
    EXPECT_EQ(Q->RecordCount(), 1);

    // Again: everything null.
    Q->Close();
    Q->ParamByName(QStringLiteral("ID")).SetAsInteger(2);
    for (int i = 1; i < Q->ParamCount(); ++i)
        Q->Params(i).Clear();
    Q->ExecQuery();
    ASSERT_FALSE(Q->Eof());
    EXPECT_EQ(r[QStringLiteral("ID")].AsInteger(), 2);
    for (int i = 1; i < r.FieldCount(); ++i) {
        SCOPED_TRACE(r.Fields(i).Name().toStdString());
        EXPECT_TRUE(r.Fields(i).IsNull());
        EXPECT_TRUE(VarIsNull(r.Fields(i).AsVariant()));
        EXPECT_EQ(r.Fields(i).AsString(), QString());
        EXPECT_EQ(r.Fields(i).AsCurrency(), Currency());
    }
    EXPECT_FALSE(Q->Next());
    EXPECT_TRUE(Q->Eof());
    EXPECT_EQ(Q->RecordCount(), 1);
}

TEST_F(IBSQLTest, ValuesConvertToTheColumnType)
{
    // A value given in another type is converted to the type the server describes.
    struct Case { const char* type; Variant given; const char* expected; };
    const Case cases[] = {
        {"integer", QStringLiteral("42"), "42"},
        {"numeric(18,4)", 12.5, "12.5"},
        {"numeric(18,4)", QStringLiteral("-0.0001"), "-0.0001"},
        {"varchar(50)", 1234, "1234"},
        {"varchar(50)", QVariant::fromValue(Currency::FromString(QStringLiteral("7.25"))), "7.2500"},
        {"date", QStringLiteral("2023-12-31"), "2023-12-31"},
        {"date", QVariant(QDate(2020, 1, 2)), "2020-01-02"},
        {"bigint", QVariant(qlonglong(1) << 40), "1099511627776"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Q->SetSQLText(QStringLiteral("select cast(:V as %1) from RDB$DATABASE").arg(QLatin1String(c.type)));
        Q->ParamByName(QStringLiteral("V")).SetAsVariant(c.given);
        Q->ExecQuery();
        ASSERT_FALSE(Q->Eof());
        EXPECT_EQ(Q->Fields(0).AsString(), QString::fromUtf8(c.expected));
    }
}

TEST_F(IBSQLTest, RepeatedAndOldNamesShareOneParameter)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME) values (1, 0, 'a')"));
    Q->SetSQLText(QStringLiteral("update PERSONDATA set NAME = :VC || :vc, BRANCHCODEID = :OLD_ID where ID = :OLD_ID and ':NOT_A_PARAM' <> :VC -- :comment"));
    EXPECT_EQ(Q->ParamCount(), 2);
    EXPECT_EQ(Q->ProcessedSQL(), QStringLiteral("update PERSONDATA set NAME = ? || ?, BRANCHCODEID = ? where ID = ? and ':NOT_A_PARAM' <> ? -- :comment"));
    Q->ParamByName(QStringLiteral("vc")).SetAsString(QStringLiteral("xy"));
    Q->ParamByName(QStringLiteral("OLD_ID")).SetAsInteger(1);
    Q->ExecQuery();
    EXPECT_EQ(Q->RowsAffected(), 1);
    Q->SetSQLText(QStringLiteral("select NAME as VC, BRANCHCODEID as II from PERSONDATA where ID = 1"));
    Q->ExecQuery();
    EXPECT_EQ(Q->FieldByName(QStringLiteral("VC")).AsString(), QStringLiteral("xyxy"));
    EXPECT_EQ(Q->FieldByName(QStringLiteral("II")).AsInteger(), 1);
    EXPECT_THROW(Q->ParamByName(QStringLiteral("NOPE")), EIBClientError);
}

// The text's parameters as sent: named and "?" parameters outside quotes and comments, a
// quoted name kept as written, the rest of the text as it stands. Each text is read on two
// statement objects and twice on each (a text once read is not read again), and with the name
// check off; a name left open is refused every time.
TEST_F(IBSQLTest, ParametersAreFoundOutsideQuotesAndComments)
{
    struct Case {
        QString Text;
        QString Processed;
        QStringList Names; // by position; a "?" of the text has none
    };
    const Case cases[] = {
        {QStringLiteral("select 1 from RDB$DATABASE"), QStringLiteral("select 1 from RDB$DATABASE"), {}},
        {QStringLiteral("select :a, ?, :A, :\"Mixed Name\" from T"), QStringLiteral("select ?, ?, ?, ? from T"),
         {QStringLiteral("A"), QString(), QStringLiteral("A"), QStringLiteral("Mixed Name")}},
        {QStringLiteral("select 'it''s :no', \"col:no\" /* :no ? */ from T where X = :yes -- :no ?\nand Y = ?"),
         QStringLiteral("select 'it''s :no', \"col:no\" /* :no ? */ from T where X = ? -- :no ?\nand Y = ?"),
         {QStringLiteral("YES"), QString()}},
        {QStringLiteral("select x from T where a = :P1/*open"), QStringLiteral("select x from T where a = ?/*open"),
         {QStringLiteral("P1")}},
        {QStringLiteral("create procedure P (A integer) as begin A = :A; end"),
         QStringLiteral("create procedure P (A integer) as begin A = :A; end"), {}},
        // Alternate-quoted literals, closed by the mirror of their opening character and a quote.
        {QStringLiteral("select q'{it's :no ?}', Q'(a)?)', q'<:no>', q'!?!', q'' ?'' from T where X = :yes"),
         QStringLiteral("select q'{it's :no ?}', Q'(a)?)', q'<:no>', q'!?!', q'' ?'' from T where X = ?"),
         {QStringLiteral("YES")}},
        // A q' that follows a name, is never closed or opens with a character outside ASCII is a
        // name and a plain literal.
        {QStringLiteral("select Seq':no', q'never closed', q'\u00e9:no\u00e9', :yes from T"),
         QStringLiteral("select Seq':no', q'never closed', q'\u00e9:no\u00e9', ? from T"), {QStringLiteral("YES")}},
        // A line comment ends at a carriage return alone as well.
        {QStringLiteral("select 1 from T -- :no\rwhere X = :yes"), QStringLiteral("select 1 from T -- :no\rwhere X = ?"),
         {QStringLiteral("YES")}},
    };
    TIBSQL other;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        for (TIBSQL* q : {Q.get(), &other, Q.get()}) {
            q->SetSQLText(QString());
            q->SetSQLText(c.Text);
            EXPECT_EQ(q->ProcessedSQL(), c.Processed);
            QStringList names;
            QStringList distinct;
            for (const QString& n : c.Names)
                if (n.isEmpty() || !distinct.contains(n))
                    distinct << n;
            ASSERT_EQ(q->ParamCount(), distinct.size());
            for (int i = 0; i < q->ParamCount(); ++i)
                names << q->Params(i).Name();
            EXPECT_EQ(names, distinct);
            EXPECT_EQ(q->SQL(), c.Text.split(QLatin1Char('\n')));
        }
    }
    other.SetParamCheck(false);
    other.SetSQLText(QStringLiteral("select :a, ? from T"));
    EXPECT_EQ(other.ProcessedSQL(), QStringLiteral("select :a, ? from T"));
    EXPECT_EQ(other.ParamCount(), 1);
    // Refused every time, and never left standing for the statement that was there before.
    Q->SetSQLText(QStringLiteral("select 7 from RDB$DATABASE"));
    for (int round = 0; round < 2; ++round) {
        // The server would stop reading a text at a null character between its words or in a
        // quoted name.
        const QString nul(QChar(0));
        for (const QString& text : QStringList{QStringLiteral("select :\"open from T"),
                                    QStringLiteral("delete from T where ID = :id") + nul + QStringLiteral(" and 1 = 0"),
                                    QStringLiteral("select count(*) from \"RDB$DATABASE") + nul + QStringLiteral("x\""),
                                    QStringLiteral("select 'a") + nul + QStringLiteral("b' from RDB$DATABASE")}) {
            EXPECT_THROW(Q->SetSQLText(text), EIBClientError);
            EXPECT_EQ(Q->ProcessedSQL(), QString());
            EXPECT_THROW(Q->ExecQuery(), EIBClientError);
        }
    }
}

// The server finds a parameter at each place the statement's parser puts one, and the values
// go where they were meant.
TEST_F(IBSQLTest, TheServerTakesTheParametersWhereTheParserFindsThem)
{
    struct Case {
        QString Text;
        QString A;
    };
    const Case cases[] = {
        {QStringLiteral("select q'{it's ?}' as A, cast(:b as integer) as B from RDB$DATABASE where cast(? as integer) = 7"),
         QStringLiteral("it's ?")},
        {QStringLiteral("select Q'(a)?)' || q'' :c'' as A, cast(? as integer) as B from RDB$DATABASE where cast(:c as "
                        "integer) = 7"),
         QStringLiteral("a)? :c")},
        {QStringLiteral("select q'|never|' as A, cast(? as integer) as B from RDB$DATABASE -- ?\rwhere cast(:c as integer) "
                        "= 7"),
         QStringLiteral("never")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        for (int round = 0; round < 2; ++round) {
            Q->SetSQLText(c.Text);
            ASSERT_EQ(Q->ParamCount(), 2);
            Q->Params(0).SetAsInteger(41 + round);
            Q->Params(1).SetAsInteger(7);
            Q->ExecQuery();
            ASSERT_FALSE(Q->Eof());
            EXPECT_EQ(Q->FieldByName(QStringLiteral("A")).AsString(), c.A);
            EXPECT_EQ(Q->FieldByName(QStringLiteral("B")).AsInteger(), 41 + round);
            Q->Close();
            Q->SetSQLText(QStringLiteral("select 1 from RDB$DATABASE"));
        }
    }
}

TEST_F(IBSQLTest, ProcedureBodiesAreNotReadAsParameters)
{
    Q->SetSQLText(QStringLiteral(
        "execute block returns (Y integer) as declare X integer = 21; begin Y = :X * 2; suspend; end"));
    EXPECT_EQ(Q->ParamCount(), 0);
    Q->ExecQuery();
    EXPECT_EQ(Q->FieldByName(QStringLiteral("Y")).AsInteger(), 42);
    // A procedure call with output gives one row.
    Q->SetSQLText(QStringLiteral("execute procedure GETCURRENCYID"));
    Q->ExecQuery();
    EXPECT_FALSE(Q->Eof());
    EXPECT_EQ(Q->RecordCount(), 1);
    EXPECT_GT(Q->FieldByName(QStringLiteral("CURRID")).AsInteger(), 0);
    EXPECT_FALSE(Q->Next());
    EXPECT_TRUE(Q->Eof());
}

TEST_F(IBSQLTest, ErrorsCarryCodesAndTheWholeMessage)
{
    Q->SetSQLText(QStringLiteral("selec 1 from RDB$DATABASE"));
    try {
        Q->ExecQuery();
        FAIL() << "no error";
    } catch (const EIBInterBaseError& e) {
        EXPECT_EQ(e.SQLCode(), -104);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Token unknown"))) << e.what();
    }
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (1, 0)"));
    Q->SetSQLText(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (1, 0)"));
    try {
        Q->ExecQuery();
        FAIL() << "no error";
    } catch (const EIBInterBaseError& e) {
        EXPECT_TRUE(e.HasGDSCode(IBErrorCodes::UniqueKeyViolation));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("PERSONDATA"))) << e.what();
    }
    Q->SetSQLText(QStringLiteral("select ID from PERSONDATA"));
    Q->ExecQuery();
    EXPECT_THROW(Q->FieldByName(QStringLiteral("MISSING")), EIBClientError);
    Q->SetSQLText(QStringLiteral("update PERSONDATA set NAME = :V"));
    Q->ParamByName(QStringLiteral("V")).SetAsString(QString(126, QLatin1Char('x')));
    EXPECT_THROW(Q->ExecQuery(), EIBInterBaseError);
    Q->SetSQLText(QStringLiteral("update PERSONDATA set BRANCHCODEID = :V"));
    Q->ParamByName(QStringLiteral("V")).SetAsString(QStringLiteral("twelve"));
    try {
        Q->ExecQuery();
        FAIL() << "no error";
    } catch (const EIBInterBaseError& e) {
        EXPECT_TRUE(e.HasGDSCode(IBErrorCodes::ConversionError)) << e.what();
    }
}

TEST_F(IBSQLTest, AStatementNeedsAnActiveTransaction)
{
    Tr->Commit();
    Q->SetSQLText(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (5, 0)"));
    EXPECT_THROW(Q->ExecQuery(), EIBClientError);
    TIBSQL lone;
    lone.SetSQLText(QStringLiteral("select 1 from RDB$DATABASE"));
    EXPECT_THROW(lone.ExecQuery(), EIBClientError);
    EXPECT_TRUE(lone.Eof());
}

TEST_F(IBSQLTest, HardCommitClosesCursorsAndRetainingKeepsThem)
{
    for (int i = 1; i <= 3; ++i)
        ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (%1, %1)").arg(i));
    Q->SetSQLText(QStringLiteral("select ID from PERSONDATA order by ID"));
    Q->ExecQuery();
    Tr->CommitRetaining();
    ASSERT_TRUE(Q->Next());
    EXPECT_EQ(Q->Fields(0).AsInteger(), 2);
    Tr->Commit();
    EXPECT_TRUE(Q->Eof());
    EXPECT_FALSE(Q->Open());
}

TEST_F(IBSQLTest, DefaultActionRollsBackOnFree)
{
    {
        TIBTransaction t;
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        q.SetSQLText(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (99, 0)"));
        q.ExecQuery();
    }
    Q->SetSQLText(QStringLiteral("select count(*) from PERSONDATA"));
    Q->ExecQuery();
    EXPECT_EQ(Q->Fields(0).AsInteger(), 0);
}

TEST(IBTransactionParams, BuildsTheParameterBlock)
{
    const auto tpb = TIBTransaction::BuildTPB({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    EXPECT_EQ(tpb, (std::vector<unsigned char>{3, 15, 17, 7}));
    const auto tpb2 = TIBTransaction::BuildTPB({QStringLiteral("concurrency"), QStringLiteral("lock_timeout=5")});
    EXPECT_EQ(tpb2, (std::vector<unsigned char>{3, 2, 21, 4, 5, 0, 0, 0}));
    EXPECT_THROW(TIBTransaction::BuildTPB({QStringLiteral("read_comitted")}), EIBClientError);
}

// A transaction started again after its parameters changed, in place or set anew, runs with
// the new ones: read-only refuses the insert, read-write takes it.
TEST_F(IBSQLTest, ATransactionStartedAgainTakesItsChangedParameters)
{
    Tr->Commit();
    const QString insert = QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (?, ?)");
    const struct {
        bool readOnly, inPlace;
    } cases[] = {{true, false}, {false, false}, {true, true}, {false, true}};
    int id = 10;
    for (const auto& c : cases) {
        const QStringList params = {QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait"),
                                    c.readOnly ? QStringLiteral("read") : QStringLiteral("write")};
        if (c.inPlace) {
            Tr->Params().last() = params.last();
        } else {
            Tr->SetParams(params);
        }
        Tr->StartTransaction();
        Q->SetSQLText(insert);
        Q->Params(0).SetAsInteger(++id);
        Q->Params(1).SetAsInteger(id);
        if (c.readOnly)
            EXPECT_THROW(Q->ExecQuery(), EIBError) << id;
        else
            EXPECT_NO_THROW(Q->ExecQuery()) << id;
        Tr->Commit();
    }
}

// Two attachments to one file stand for two users.
class TwoUsersTest : public IBSQLTest {
protected:
    void SetUp() override
    {
        IBSQLTest::SetUp();
        Db2 = OpenCompany(Company.Path());
        Tr2 = std::make_unique<TIBTransaction>();
        Tr2->Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        Tr2->SetDefaultDatabase(Db2.get());
        Tr2->StartTransaction();
        Q2 = std::make_unique<TIBSQL>();
        Q2->SetDatabase(Db2.get());
        Q2->SetTransaction(Tr2.get());
    }
    void TearDown() override
    {
        Q2.reset();
        Tr2.reset();
        Db2.reset();
        IBSQLTest::TearDown();
    }
    int CountRows2()
    {
        Q2->SetSQLText(QStringLiteral("select count(*) from PERSONDATA"));
        Q2->ExecQuery();
        return Q2->Fields(0).AsInteger();
    }
    std::unique_ptr<TIBDatabase> Db2;
    std::unique_ptr<TIBTransaction> Tr2;
    std::unique_ptr<TIBSQL> Q2;
};

TEST_F(TwoUsersTest, CommittedRowsAreSeenAndLocksConflict)
{
    Q->SetSQLText(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME) values (1, 0, 'first')"));
    Q->ExecQuery();
    EXPECT_EQ(CountRows2(), 0) << "an uncommitted row is not seen by the other user";
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(CountRows2(), 1);

    Q->SetSQLText(QStringLiteral("update PERSONDATA set NAME = 'mine' where ID = 1"));
    Q->ExecQuery();
    Q2->SetSQLText(QStringLiteral("update PERSONDATA set NAME = 'yours' where ID = 1"));
    try {
        Q2->ExecQuery();
        FAIL() << "no lock conflict";
    } catch (const EIBInterBaseError& e) {
        // Firebird 3 reports a row held by another user's open transaction this way.
        EXPECT_TRUE(e.HasGDSCode(IBErrorCodes::Deadlock)) << e.what();
        EXPECT_TRUE(e.HasGDSCode(IBErrorCodes::UpdateConflict)) << e.what();
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("deadlock\nupdate conflicts with concurrent update\nconcurrent transaction number is "))) << e.what();
    }
}

// A transaction whose connection is gone is discarded without a word: its work is lost with the
// connection, and what discards it (a window closing) goes on.
TEST_F(TwoUsersTest, ARollbackOnALostConnectionEndsTheTransaction)
{
    Q2->SetSQLText(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME) values (1, 0, 'lost')"));
    Q2->ExecQuery();
    Q2->SetSQLText(QStringLiteral("select current_connection from RDB$DATABASE"));
    Q2->ExecQuery();
    const int64_t attachment = Q2->Fields(0).AsInt64();
    Q2->Close();
    Q->SetSQLText(QStringLiteral("delete from MON$ATTACHMENTS where MON$ATTACHMENT_ID = ?"));
    Q->Params(0).SetAsInt64(attachment);
    Q->ExecQuery();
    Tr->Commit();
    Tr->StartTransaction();
    Q2->SetSQLText(QStringLiteral("select count(*) from PERSONDATA"));
    EXPECT_THROW(Q2->ExecQuery(), EIBError) << "the connection is gone";
    EXPECT_NO_THROW(Tr2->Rollback());
    EXPECT_FALSE(Tr2->InTransaction());
    Q->SetSQLText(QStringLiteral("select count(*) from PERSONDATA"));
    Q->ExecQuery();
    EXPECT_EQ(Q->Fields(0).AsInteger(), 0);
    Q->Close();
    Q2.reset();
    Tr2.reset();
    try {
        Db2->Close();
    } catch (const std::exception&) {
        // The connection is gone already.
    }
}

} // namespace

namespace {

TEST_F(IBSQLTest, FieldNamesBuiltOnTheFlyFindTheirOwnColumn)
{
    // Temporary names of one length may reuse one address; each must still find its column.
    Q->SetSQLText(QStringLiteral("select 1 as COL1, 2 as COL2, 3 as COL3, 4 as COL4 from RDB$DATABASE"));
    Q->ExecQuery();
    for (int round = 0; round < 3; ++round)
        for (int i = 1; i <= 4; ++i)
            EXPECT_EQ(Q->FieldByName(QStringLiteral("COL%1").arg(i)).AsInteger(), i);
}

} // namespace

namespace {

// Every parameter of q's text is null.
void ExpectParamsNull(TIBSQL& q)
{
    for (int i = 0; i < q.ParamCount(); ++i)
        EXPECT_TRUE(q.Params(i).IsNull()) << i << " " << q.Params(i).Name().toStdString();
}

// Runs text, an insert whose parameters are ID, VC and II, with the three given.
void InsertNamed(TIBSQL& q, const QString& text, int id, const QString& name, int branch)
{
    q.SetSQLText(text);
    q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
    q.ParamByName(QStringLiteral("VC")).SetAsString(name);
    q.ParamByName(QStringLiteral("II")).SetAsInteger(branch);
    q.ExecQuery();
}

// Setting the same text again keeps the statement prepared but starts a new use: a parameter
// the caller does not set is null, never the previous call's value.
TEST_F(IBSQLTest, TheSameTextAgainStartsWithNullParameters)
{
    const QString insert = QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME, BRANCHCODEID) values (:ID, :ID, :VC, :II)");
    InsertNamed(*Q, insert, 1, QStringLiteral("first"), 77);
    Q->SetSQLText(insert);
    EXPECT_TRUE(Q->Prepared());
    ExpectParamsNull(*Q);
    Q->ParamByName(QStringLiteral("ID")).SetAsInteger(2);
    Q->ExecQuery();

    Q->SetSQLText(QStringLiteral("select NAME as VC, BRANCHCODEID as II from PERSONDATA where ID = 2"));
    Q->ExecQuery();
    EXPECT_TRUE(Q->FieldByName(QStringLiteral("VC")).IsNull());
    EXPECT_TRUE(Q->FieldByName(QStringLiteral("II")).IsNull());
}

// A statement switched between texts, back and forth, starts each with that text's own
// parameters, all null: nothing given under one text is sent under another, and a name of one
// text is not found under the other.
TEST_F(IBSQLTest, ABlankTextIsRefusedBeforeTheServerIsAsked)
{
    for (const char* text : {"", " ", "\n\t \r\n"}) {
        SCOPED_TRACE(QByteArray(text).toPercentEncoding().constData());
        Q->SetSQLText(QString::fromLatin1(text));
        const int64_t calls = Db->CallCounts().Prepares + Db->CallCounts().Executes;
        try {
            Q->ExecQuery();
            ADD_FAILURE() << "a blank text ran";
        } catch (const EIBClientError& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Empty statement"));
        }
        EXPECT_EQ(Db->CallCounts().Prepares + Db->CallCounts().Executes, calls);
    }
    // A text with a leading blank line runs.
    Q->SetSQLText(QStringLiteral("\n  select 1 from RDB$DATABASE"));
    Q->ExecQuery();
    EXPECT_EQ(Q->Fields(0).AsInteger(), 1);
    Q->Close();
}

TEST_F(IBSQLTest, AnotherTextStartsWithItsOwnNullParameters)
{
    const QString named = QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME, BRANCHCODEID) values (:ID, :ID, :VC, :II)");
    const QString placed = QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME, BRANCHCODEID) values (?, ?, ?, ?)");
    InsertNamed(*Q, named, 1, QStringLiteral("first"), 77);
    Q->SetSQLText(placed);
    ASSERT_EQ(Q->ParamCount(), 4);
    EXPECT_THROW(Q->ParamByName(QStringLiteral("VC")), EIBClientError);
    ExpectParamsNull(*Q);
    Q->Params(0).SetAsInteger(2);
    Q->Params(1).SetAsInteger(2);
    Q->ExecQuery();
    Q->SetSQLText(named);
    ExpectParamsNull(*Q);
    Q->ParamByName(QStringLiteral("ID")).SetAsInteger(3);
    Q->ExecQuery();
    Q->SetSQLText(QStringLiteral("select ID, NAME, BRANCHCODEID from PERSONDATA order by ID"));
    Q->ExecQuery();
    const std::vector<std::tuple<int, QString, int>> expected = {{1, QStringLiteral("first"), 77}, {2, QString(), -1}, {3, QString(), -1}};
    for (const auto& [id, name, branch] : expected) {
        ASSERT_FALSE(Q->Eof());
        EXPECT_EQ(Q->Fields(0).AsInteger(), id);
        EXPECT_EQ(Q->Fields(1).IsNull(), name.isNull()) << id;
        EXPECT_EQ(Q->Fields(1).AsString(), name.isNull() ? QString() : name) << id;
        EXPECT_EQ(Q->Fields(2).IsNull(), branch < 0) << id;
        Q->Next();
    }
    EXPECT_TRUE(Q->Eof());
}
// An update or delete that meets no row is refused by the check the datasets and the mapper use.
TEST_F(IBSQLTest, CheckRowChangedRefusesAnUpdateOrDeleteOfNoRow)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE) values (1, 0)"));
    if (!Tr->InTransaction()) Tr->StartTransaction();
    struct Case { const char* sql; bool refused; };
    const Case cases[] = {
        {"update PERSONDATA set NAME = 'x' where ID = 1", false},
        {"update PERSONDATA set NAME = 'x' where ID = 9", true},
        {"delete from PERSONDATA where ID = 9", true},
        {"insert into PERSONDATA (ID, PERSONTYPE) values (2, 1)", false},
        {"delete from PERSONDATA where ID = 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        Q->SetSQLText(QString::fromLatin1(c.sql));
        Q->ExecQuery();
        if (c.refused) {
            EXPECT_THROW(CheckRowChanged(*Q), ERecordChangedError);
        } else {
            EXPECT_NO_THROW(CheckRowChanged(*Q));
        }
    }
}

} // namespace

// A statement whose text changes or that goes away leaves its prepared form to the
// connection: the next statement of that text takes it without a prepare, two statements of
// one text at once each get their own, and a change of the metadata frees them all first.
TEST_F(IBSQLTest, PreparedStatementsAreKeptPerConnectionAndFreedByMetadataChanges)
{
    const QString read = QStringLiteral("select RDB$RELATION_ID from RDB$DATABASE where 1 = ?");
    const QString other = QStringLiteral("select 2 from RDB$DATABASE");
    TIBDatabase::TCallCounts& counts = Db->CallCounts();
    const int64_t before = counts.Prepares;
    Q->SetSQLText(read);
    Q->Params(0).SetAsInteger(1);
    Q->ExecQuery();
    EXPECT_FALSE(Q->Eof());
    Q->SetSQLText(other); // the first text's statement goes to the connection
    Q->ExecQuery();
    Q->SetSQLText(read);
    Q->Params(0).SetAsInteger(1);
    Q->ExecQuery();
    EXPECT_FALSE(Q->Eof());
    EXPECT_EQ(counts.Prepares - before, 2) << "the first text came back without a prepare";
    {
        // A second statement of the same text while the first has its cursor open: its own.
        TIBSQL second;
        second.SetDatabase(Db.get());
        second.SetTransaction(Tr.get());
        second.SetSQLText(read);
        second.Params(0).SetAsInteger(2);
        second.ExecQuery();
        EXPECT_TRUE(second.Eof());
        EXPECT_FALSE(Q->Eof()) << "the first cursor is untouched";
        EXPECT_FALSE(Q->Fields(0).IsNull());
        EXPECT_FALSE(Q->Next()) << "the first cursor reads on to its own end";
        EXPECT_EQ(counts.Prepares - before, 3);
    }
    // In another transaction the kept statement serves as well.
    Q->Close();
    Q->SetSQLText(other);
    TIBTransaction t2;
    t2.SetDefaultDatabase(Db.get());
    t2.StartTransaction();
    TIBSQL third;
    third.SetDatabase(Db.get());
    third.SetTransaction(&t2);
    third.SetSQLText(read);
    third.Params(0).SetAsInteger(1);
    third.ExecQuery();
    EXPECT_FALSE(third.Eof());
    EXPECT_EQ(counts.Prepares - before, 3);
    third.SetSQLText(other);
    t2.Commit();

    // A table read by a kept statement can be dropped: the metadata change frees them first.
    Q->SetSQLText(QStringLiteral("create table KEPT_T (ID integer)"));
    Q->ExecQuery();
    Tr->Commit();
    Tr->StartTransaction();
    Q->SetSQLText(QStringLiteral("select count(*) from KEPT_T"));
    Q->ExecQuery();
    EXPECT_EQ(Q->Fields(0).AsInteger(), 0);
    Q->SetSQLText(QStringLiteral("select 3 from RDB$DATABASE"));
    EXPECT_GT(Db->KeptStatementCount(), 0);
    Tr->Commit();
    Tr->StartTransaction();
    Q->SetSQLText(QStringLiteral("drop table KEPT_T"));
    EXPECT_NO_THROW(Q->ExecQuery());
    EXPECT_EQ(Db->KeptStatementCount(), 0);
    EXPECT_NO_THROW(Tr->Commit());
    Tr->StartTransaction();
    // The connection keeps a bounded number.
    for (int i = 0; i < TIBDatabase::PreparedStatementLimit + 20; ++i) {
        Q->SetSQLText(QStringLiteral("select %1 from RDB$DATABASE").arg(i));
        Q->ExecQuery();
    }
    Q->SetSQLText(other);
    EXPECT_EQ(Db->KeptStatementCount(), TIBDatabase::PreparedStatementLimit);
    Db->Close();
    EXPECT_EQ(Db->KeptStatementCount(), 0);
}

// A statement taken back from the connection keeps what it learnt when it was prepared: its
// columns by name (also names it has no column of, in any case), its parameters, and an input
// layout rebuilt when the values bound change kind or outgrow it; another statement object
// taking it finds the same.
TEST_F(IBSQLTest, AKeptStatementTakenAgainReadsItsOwnColumnsAndParameters)
{
    const QString a = QStringLiteral("select cast(? as varchar(20)) as NAME, 2 as ID from RDB$DATABASE");
    const QString b = QStringLiteral("select 7 as ID, 'x' as NOTE from RDB$DATABASE");
    TIBDatabase::TCallCounts& counts = Db->CallCounts();
    const int64_t before = counts.Prepares;
    const auto readA = [&](TIBSQL& q, const QVariant& value, const QString& expected) {
        q.SetSQLText(a);
        if (value.typeId() == QMetaType::Int)
            q.Params(0).SetAsInteger(value.toInt());
        else
            q.Params(0).SetAsString(value.toString());
        q.ExecQuery();
        EXPECT_EQ(q.FieldByName(QStringLiteral("NAME")).AsString(), expected);
        EXPECT_EQ(q.FieldByName(QStringLiteral("name")).AsString(), expected);
        EXPECT_EQ(q.FieldIndex(QStringLiteral("ID")), 1);
        EXPECT_EQ(q.FindField(QStringLiteral("NOTE")), nullptr);
        EXPECT_EQ(q.FindField(QStringLiteral("NOTE")), nullptr) << "asked again";
    };
    const auto readB = [&](TIBSQL& q) {
        q.SetSQLText(b);
        q.ExecQuery();
        EXPECT_EQ(q.FieldIndex(QStringLiteral("ID")), 0);
        EXPECT_EQ(q.FieldByName(QStringLiteral("ID")).AsInteger(), 7);
        EXPECT_EQ(q.FieldByName(QStringLiteral("Note")).AsString(), QStringLiteral("x"));
        EXPECT_EQ(q.FindField(QStringLiteral("NAME")), nullptr);
    };
    readA(*Q, QStringLiteral("abc"), QStringLiteral("abc"));
    readB(*Q);
    readA(*Q, 5, QStringLiteral("5"));
    readB(*Q);
    readA(*Q, QStringLiteral("twenty characters..."), QStringLiteral("twenty characters..."));
    readA(*Q, QString(), QString());
    readB(*Q);
    {
        TIBSQL other;
        other.SetDatabase(Db.get());
        other.SetTransaction(Tr.get());
        readA(other, QStringLiteral("other"), QStringLiteral("other"));
        readB(other);
    }
    readA(*Q, QStringLiteral("again"), QStringLiteral("again"));
    EXPECT_EQ(counts.Prepares - before, 3) << "each text prepared once, and the second text again for the other "
                                               "object while the first held it";
    // A value too long for its place is refused, and the statement serves on.
    EXPECT_THROW(readA(*Q, QStringLiteral("twenty-one characters"), QString()), EIBError);
    Q->Close();
    readB(*Q);
    readA(*Q, QStringLiteral("last"), QStringLiteral("last"));
    // A text with a quote inside an alternate-quoted literal, taken back as well.
    const QString quoted = QStringLiteral("select q'{'}' as A, cast(? as integer) as B from RDB$DATABASE");
    for (int attempt = 0; attempt < 2; ++attempt) {
        Q->SetSQLText(quoted);
        Q->Params(0).SetAsInteger(attempt);
        Q->ExecQuery();
        EXPECT_EQ(Q->FieldByName(QStringLiteral("A")).AsString(), QStringLiteral("'")) << attempt;
        EXPECT_EQ(Q->FieldByName(QStringLiteral("B")).AsInteger(), attempt);
        Q->SetSQLText(b);
    }
}

// Statements one connection keeps are let go when its transaction ends, so that another user's
// metadata change is not held back by statements nobody is using.
TEST_F(TwoUsersTest, AnotherConnectionsMetadataChangeIsNotHeldByKeptStatements)
{
    Q2->SetSQLText(QStringLiteral("create table KEPT_A (ID integer)"));
    Q2->ExecQuery();
    Tr2->Commit();
    Tr2->StartTransaction();
    Q->SetSQLText(QStringLiteral("select count(*) from KEPT_A"));
    Q->ExecQuery();
    EXPECT_EQ(Q->Fields(0).AsInteger(), 0);
    Q->SetSQLText(QStringLiteral("select 1 from RDB$DATABASE")); // the count's statement is kept
    EXPECT_GT(Db->KeptStatementCount(), 0);
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(Db->KeptStatementCount(), 0);
    // The other user's change waits a few seconds at most for what the engine itself holds.
    TIBTransaction ddl;
    ddl.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("wait")
                 << QStringLiteral("lock_timeout=10");
    ddl.SetDefaultDatabase(Db2.get());
    ddl.StartTransaction();
    TIBSQL drop;
    drop.SetDatabase(Db2.get());
    drop.SetTransaction(&ddl);
    drop.SetSQLText(QStringLiteral("drop table KEPT_A"));
    EXPECT_NO_THROW({
        drop.ExecQuery();
        ddl.Commit();
    });
}

// A data module's transaction keeps the reads of its work across its commits and rollbacks
// (its writes go with each transaction): the next save prepares its write only, and reads and
// writes what it did before.
TEST_F(IBSQLTest, ATransactionKeepingStatementsReusesThemAcrossCommitsAndRollbacks)
{
    TIBDatabase::TCallCounts& counts = Db->CallCounts();
    Tr->SetKeepsStatements(true);
    const QString insert = QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME, PERSONNO) values (?, 0, ?, ?)");
    const QString count = QStringLiteral("select count(*), max(NAME) from PERSONDATA where ID between ? and ?");
    const auto save = [&](int id, const QString& name) {
        Q->SetSQLText(insert);
        Q->Params(0).SetAsInteger(id);
        Q->Params(1).SetAsString(name);
        Q->Params(2).SetAsString(name);
        Q->ExecQuery();
        Q->SetSQLText(count);
        Q->Params(0).SetAsInteger(1);
        Q->Params(1).SetAsInteger(1000);
        Q->ExecQuery();
        const int n = Q->Fields(0).AsInteger();
        Q->SetSQLText(QStringLiteral("select 1 from RDB$DATABASE")); // the two go to the transaction's cache
        Q->ExecQuery();
        return n;
    };
    EXPECT_EQ(save(1, QStringLiteral("first")), 1);
    Tr->Commit();
    EXPECT_EQ(Tr->StatementCache()->Count(), 1) << "the read kept beyond the commit, the write not";
    EXPECT_EQ(Db->KeptStatementCount(), 0);
    Tr->StartTransaction();
    const int64_t prepared = counts.Prepares;
    EXPECT_EQ(save(2, QStringLiteral("second")), 2);
    Tr->Commit();
    EXPECT_EQ(counts.Prepares, prepared + 1) << "the second save prepares its write only";

    // A save that fails half-way, its transaction rolled back: the same statements serve the
    // next save, which stores its own values and nothing of the failed one.
    Tr->StartTransaction();
    Q->SetSQLText(insert);
    Q->Params(0).SetAsInteger(3);
    Q->Params(1).SetAsString(QStringLiteral("lost"));
    Q->Params(2).SetAsString(QStringLiteral("lost"));
    Q->ExecQuery();
    Q->Params(0).SetAsInteger(1); // a key already stored
    Q->Params(1).SetAsString(QStringLiteral("duplicate"));
    Q->Params(2).SetAsString(QStringLiteral("duplicate"));
    EXPECT_THROW(Q->ExecQuery(), EIBInterBaseError);
    Q->SetSQLText(count); // the failed insert goes to the cache
    Tr->Rollback();
    Tr->StartTransaction();
    EXPECT_EQ(save(4, QStringLiteral("fourth")), 3);
    Tr->Commit();
    EXPECT_EQ(counts.Prepares, prepared + 3) << "the reads of the rolled-back save serve again";
    Tr->StartTransaction();
    Q->SetSQLText(QStringLiteral("select list(ID || ':' || NAME, ',') from (select ID, NAME from PERSONDATA order by ID)"));
    Q->ExecQuery();
    EXPECT_EQ(Q->Fields(0).AsString(), QStringLiteral("1:first,2:second,4:fourth"));
    Q->Close();

    // A metadata change through the connection frees them, like the connection's own.
    Q->SetSQLText(count);
    Q->Params(0).SetAsInteger(1);
    Q->Params(1).SetAsInteger(1);
    Q->ExecQuery();
    Q->SetSQLText(QStringLiteral("create table KEPT_M (ID integer)"));
    EXPECT_GT(Tr->StatementCache()->Count(), 0);
    Q->ExecQuery();
    EXPECT_EQ(Tr->StatementCache()->Count(), 0);
    Tr->Commit();

    // The connection closed and opened again: nothing of the old connection is used.
    Tr->StartTransaction();
    save(5, QStringLiteral("fifth"));
    EXPECT_GT(Tr->StatementCache()->Count(), 0);
    Db->Close();
    EXPECT_EQ(Tr->StatementCache()->Count(), 0);
    Db->Open();
    Tr->StartTransaction();
    const int64_t reopened = counts.Prepares;
    EXPECT_EQ(save(6, QStringLiteral("sixth")), 4) << "the fifth was rolled back with the closing";
    EXPECT_EQ(counts.Prepares - reopened, 3) << "prepared once more on the new connection";
    Tr->Commit();

    // Switched off, the cache and its statements go.
    Tr->SetKeepsStatements(false);
    EXPECT_EQ(Tr->StatementCache(), nullptr);
}

// A block that hands back a row as a select does may write as well: it goes with the
// transaction like a write, while a plain read stays.
TEST_F(IBSQLTest, ABlockReturningARowIsKeptAsAWrite)
{
    // However the two words are written and spaced.
    for (const char* block : {"EXECUTE BLOCK (I INTEGER = ?) RETURNS (N INTEGER) AS BEGIN N = :I + 1; SUSPEND; END",
                              "  execute\n  block (I INTEGER = ?) returns (N INTEGER) as begin N = :I + 1; suspend; end",
                              "Execute\tBlock(I INTEGER = ?) RETURNS (N INTEGER) AS BEGIN N = :I + 1; SUSPEND; END"}) {
        SCOPED_TRACE(block);
        Tr->SetKeepsStatements(true);
        Q->SetSQLText(QString::fromLatin1(block));
        Q->Params(0).SetAsInteger(3);
        ASSERT_TRUE(Q->ExecSingleton());
        EXPECT_EQ(Q->Fields(0).AsInteger(), 4);
        Q->SetSQLText(QStringLiteral("select count(*) from RDB$DATABASE"));
        Q->ExecQuery();
        Q->SetSQLText(QStringLiteral("select 1 from RDB$DATABASE")); // the two go to the transaction's cache
        Q->ExecQuery();
        Tr->Commit();
        EXPECT_EQ(Tr->StatementCache()->Count(), 1) << "the read kept beyond the commit, the block not";
        Tr->SetKeepsStatements(false);
        if (!Tr->InTransaction())
            Tr->StartTransaction();
    }
}

// A one-row read gives its row, or none, and refuses a second row as the server does; a
// selectable block runs to its end, and what it raises after its row is raised. The statement
// reads again afterwards each time.
TEST_F(IBSQLTest, AOneRowReadTakesItsRowAloneAndRunsABlockToItsEnd)
{
    const auto generator = [this] {
        TIBSQL g;
        g.SetDatabase(Db.get());
        g.SetTransaction(Tr.get());
        g.SetSQLText(QStringLiteral("select gen_id(ITEMHIST_GEN, 0) from RDB$DATABASE"));
        g.ExecQuery();
        return g.Fields(0).AsInt64();
    };
    struct Case {
        const char* Sql;
        int Row;              // the first column of the row, -1 for none
        bool ManyRows = false; // refused as a select of more than one row
        bool Raises = false;  // another error of the server
        int Advances = 0;     // what the block adds to the generator after its row
    };
    const Case cases[] = {
        {"select 41 + 1 from RDB$DATABASE", 42},
        {"select 1 from RDB$DATABASE where 1 = 0", -1},
        {"select max(ID) from PERSONDATA where ID = -5", 0}, // an aggregate always has its row (null)
        {"select 1 from RDB$DATABASE union all select 2 from RDB$DATABASE", -1, true},
        {"execute block returns (N integer) as begin N = 7; suspend; N = gen_id(ITEMHIST_GEN, 1); end", 7, false, false, 1},
        {"execute block returns (N integer) as begin N = 7; suspend; N = 1 / 0; end", -1, false, true},
        {"execute block returns (N integer) as begin N = 7; suspend; N = 8; suspend; end", -1, true},
        {"select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = -99 with lock", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sql);
        const int64_t before = generator();
        Q->SetSQLText(QString::fromLatin1(c.Sql));
        if (c.ManyRows || c.Raises) {
            try {
                Q->ExecSingleton();
                ADD_FAILURE() << "no error";
            } catch (const EIBInterBaseError& e) {
                EXPECT_EQ(e.HasGDSCode(IBErrorCodes::MultipleRowsInSingleton), c.ManyRows) << e.what();
                if (c.ManyRows) {
                    EXPECT_EQ(e.SQLCode(), -811);
                    EXPECT_TRUE(e.Message().contains(QStringLiteral("multiple rows in singleton select"))) << e.what();
                }
            }
            EXPECT_FALSE(Q->Open());
        } else if (c.Row < 0) {
            EXPECT_FALSE(Q->ExecSingleton());
            EXPECT_TRUE(Q->Eof());
            EXPECT_FALSE(Q->Open());
        } else {
            ASSERT_TRUE(Q->ExecSingleton());
            EXPECT_TRUE(Q->Open());
            EXPECT_FALSE(Q->Eof());
            EXPECT_EQ(Q->Fields(0).IsNull() ? 0 : Q->Fields(0).AsInteger(), c.Row);
            EXPECT_FALSE(Q->Next()) << "the one row is the last";
            EXPECT_TRUE(Q->Eof());
        }
        EXPECT_EQ(generator() - before, c.Advances);
        // The same statement reads again, with a parameter this time.
        Q->SetSQLText(QStringLiteral("select cast(? as integer) + 1 from RDB$DATABASE"));
        Q->Params(0).SetAsInteger(9);
        ASSERT_TRUE(Q->ExecSingleton());
        EXPECT_EQ(Q->Fields(0).AsInteger(), 10);
        Q->Close();
    }
    EXPECT_TRUE(Tr->InTransaction());
}

// A read of a select that has more rows than one stops at the second, through a server as well
// as with the embedded engine: a block behind it runs no further than that.
TEST_F(IBSQLTest, AOneRowReadOfManyRowsRunsNoFurtherThanItsSecondRow)
{
    Tr->Commit();
    TestFirebirdServer server;
    server.Start();
    const QString file = server.DataFolder() + QStringLiteral("/rows.fdb");
    ASSERT_TRUE(QFile::copy(Company.Path(), file));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const QString& name : {Company.Path(), server.DatabaseName(QStringLiteral("rows.fdb"))}) {
        SCOPED_TRACE(name.toStdString());
        TIBDatabase db;
        db.SetDatabaseName(name);
        db.Params() << QStringLiteral("user_name=SYSDBA")
                    << QStringLiteral("password=") + TestFirebirdServer::SysdbaPassword();
        db.Open();
        EXPECT_EQ(db.ThroughServer(), name != Company.Path());
        CompanySession s(db);
        TIBSQL& q = s.Q;
        const auto generator = [&q] {
            q.SetSQLText(QStringLiteral("select gen_id(ITEMHIST_GEN, 0) from RDB$DATABASE"));
            q.ExecQuery();
            const int64_t v = q.Fields(0).AsInt64();
            q.Close();
            return v;
        };
        const int64_t before = generator();
        q.SetSQLText(QStringLiteral("execute block returns (N bigint) as declare i integer = 0; begin while (i < 5000) "
                                    "do begin i = i + 1; N = gen_id(ITEMHIST_GEN, 1); suspend; end end"));
        try {
            q.ExecSingleton();
            ADD_FAILURE() << "no error";
        } catch (const EIBInterBaseError& e) {
            EXPECT_TRUE(e.HasGDSCode(IBErrorCodes::MultipleRowsInSingleton)) << e.what();
        }
        q.Close();
        // The generator's steps stay whatever the transaction does: they tell how far it ran.
        EXPECT_LE(generator() - before, 3);
        s.T.Commit();
    }
}

// A transaction keeping its writes too: a save after the first prepares nothing, also after a
// save that failed half-way and was rolled back, and stores its own values only.
TEST_F(IBSQLTest, ATransactionKeepingWritesPreparesNothingAfterItsFirstSave)
{
    auto& counts = Db->CallCounts();
    Tr->SetKeepsStatements(true);
    Tr->SetKeepsWrites(true);
    const QString insert = QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME, PERSONNO) values (?, 0, ?, ?)");
    const auto write = [&](int id, const QString& name) {
        Q->SetSQLText(insert);
        Q->Params(0).SetAsInteger(id);
        Q->Params(1).SetAsString(name);
        Q->Params(2).SetAsString(name);
        Q->ExecQuery();
    };
    const auto park = [&] { Q->SetSQLText(QStringLiteral("select 1 from RDB$DATABASE")); };
    write(1, QStringLiteral("first"));
    park();
    Tr->Commit();
    EXPECT_EQ(Tr->StatementCache()->Count(), 1) << "the write kept beyond the commit";
    const int64_t prepared = counts.Prepares;
    Tr->StartTransaction();
    write(2, QStringLiteral("second"));
    write(3, QStringLiteral("lost"));
    Q->Params(0).SetAsInteger(1); // a key already stored
    EXPECT_THROW(Q->ExecQuery(), EIBInterBaseError);
    park();
    Tr->Rollback();
    Tr->StartTransaction();
    write(4, QStringLiteral("fourth"));
    park();
    Tr->Commit();
    EXPECT_EQ(counts.Prepares, prepared) << "the write and the read serve every later transaction";
    Tr->StartTransaction();
    Q->SetSQLText(QStringLiteral("select list(ID || ':' || NAME, ',') from (select ID, NAME from PERSONDATA order by ID)"));
    Q->ExecQuery();
    EXPECT_EQ(Q->Fields(0).AsString(), QStringLiteral("1:first,4:fourth"));
    Q->Close();
}

// Two attachments: a transaction's cache holds the statements of its own connection only, and
// one connection's statements never serve the other.
TEST_F(TwoUsersTest, TransactionsKeepingStatementsOnTwoConnectionsKeepTheirOwn)
{
    Tr->SetKeepsStatements(true);
    Tr2->SetKeepsStatements(true);
    const QString read = QStringLiteral("select count(*) from PERSONDATA where PERSONTYPE = ?");
    const auto run = [](TIBSQL& q, const QString& sql) {
        q.SetSQLText(sql);
        q.Params(0).SetAsInteger(0);
        q.ExecQuery();
        const int n = q.Fields(0).AsInteger();
        q.SetSQLText(QStringLiteral("select 1 from RDB$DATABASE"));
        return n;
    };
    Q->SetSQLText(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME, PERSONNO) values (1, 0, 'one', '1')"));
    Q->ExecQuery();
    EXPECT_EQ(run(*Q, read), 1);
    Tr->Commit();
    const int64_t prepares2 = Db2->CallCounts().Prepares;
    EXPECT_EQ(run(*Q2, read), 1) << "the other user sees the committed row";
    EXPECT_EQ(Db2->CallCounts().Prepares - prepares2, 1) << "the first connection's statement is not taken";
    Tr2->Commit();
    EXPECT_EQ(Tr->StatementCache()->Database(), Db.get());
    EXPECT_EQ(Tr2->StatementCache()->Database(), Db2.get());

    // One saving while the other's save is open: each goes on with its own statements.
    Tr->StartTransaction();
    Tr2->StartTransaction();
    Q->SetSQLText(QStringLiteral("insert into PERSONDATA (ID, PERSONTYPE, NAME, PERSONNO) values (2, 0, 'two', '2')"));
    Q->ExecQuery();
    const int64_t prepares1 = Db->CallCounts().Prepares;
    EXPECT_EQ(run(*Q, read), 2);
    EXPECT_EQ(run(*Q2, read), 1) << "not committed yet";
    EXPECT_EQ(Db->CallCounts().Prepares, prepares1);
    Tr->Commit();
    Tr2->Commit();
    Tr2->StartTransaction();
    EXPECT_EQ(run(*Q2, read), 2);
    Tr2->Commit();

    // A transaction moved to the other connection lets go of the first one's statements.
    Q->SetTransaction(nullptr);
    Tr->SetDefaultDatabase(Db2.get());
    Tr->StartTransaction();
    TIBSQL moved;
    moved.SetDatabase(Db2.get());
    moved.SetTransaction(Tr.get());
    EXPECT_EQ(run(moved, read), 2);
    EXPECT_EQ(Tr->StatementCache()->Database(), Db2.get());
    Tr->Commit();
}

// Another user changes a table after a transaction keeping its statements wrote to it: a check
// added and a trigger switched on hold for that transaction's next writes (its writes are
// prepared again in each transaction; only its reads are kept across its commits).
TEST_F(TwoUsersTest, AnotherUsersCheckAndTriggerHoldForATransactionKeepingStatements)
{
    for (const char* ddl : {"create table KEPT_W (ID integer)", "create table KEPT_LOG (ID integer)",
                            "create trigger KEPT_W_LOG for KEPT_W inactive after insert as begin "
                            "insert into KEPT_LOG values (new.ID); end"}) {
        Q2->SetSQLText(QString::fromLatin1(ddl));
        Q2->ExecQuery();
        Tr2->Commit();
        Tr2->StartTransaction();
    }
    Tr->SetKeepsStatements(true);
    const QString insert = QStringLiteral("insert into KEPT_W (ID) values (?)");
    const QString read = QStringLiteral("select count(*) from KEPT_W where ID < ?");
    const auto write = [&](int id) {
        Q->SetSQLText(insert);
        Q->Params(0).SetAsInteger(id);
        Q->ExecQuery();
    };
    const auto count = [&](TIBSQL& q, const QString& sql) {
        q.SetSQLText(sql);
        q.ExecQuery();
        const int n = q.Fields(0).AsInteger();
        q.Close();
        return n;
    };
    write(1);
    EXPECT_EQ(count(*Q, QStringLiteral("select count(*) from KEPT_W where ID < 1000")), 1);
    Q->SetSQLText(read);
    Q->Params(0).SetAsInteger(1000);
    Q->ExecQuery();
    Q->SetSQLText(QStringLiteral("select 1 from RDB$DATABASE"));
    Tr->Commit();
    EXPECT_EQ(Tr->StatementCache()->Count(), 2) << "the reads stay, the write goes";

    for (const char* ddl : {"alter table KEPT_W add constraint KEPT_W_SMALL check (ID < 100)", "alter trigger KEPT_W_LOG active"}) {
        Q2->SetSQLText(QString::fromLatin1(ddl));
        Q2->ExecQuery();
        Tr2->Commit();
        Tr2->StartTransaction();
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round == 0 ? "the first transaction after the change" : "the next one");
        Tr->StartTransaction();
        EXPECT_THROW(write(200 + round), EIBInterBaseError) << "the other user's check holds";
        write(2 + round);
        Q->SetSQLText(read);
        Q->Params(0).SetAsInteger(1000);
        Q->ExecQuery();
        EXPECT_EQ(Q->Fields(0).AsInteger(), 2 + round) << "the kept read reads what is stored";
        Q->Close();
        Tr->Commit();
        EXPECT_EQ(count(*Q2, QStringLiteral("select count(*) from KEPT_W where ID >= 100")), 0);
        EXPECT_EQ(count(*Q2, QStringLiteral("select count(*) from KEPT_LOG")), 1 + round) << "the trigger fires";
        Tr2->Commit();
        Tr2->StartTransaction();
    }
}

namespace {

// A read-only read-committed transaction kept open (as the posting's waiting read is) holds
// back neither the oldest active nor the oldest snapshot transaction: the engine goes on
// collecting old row versions while it stays open.
TEST_F(IBSQLTest, AKeptReadOnlyReadCommittedTransactionHoldsNothingBack)
{
    TIBTransaction kept;
    kept.SetDefaultDatabase(Db.get());
    kept.SetParams({QStringLiteral("read_committed"), QStringLiteral("no_rec_version"), QStringLiteral("wait"),
                    QStringLiteral("read")});
    kept.StartTransaction();
    TIBSQL k;
    k.SetDatabase(Db.get());
    k.SetTransaction(&kept);
    k.SetSQLText(QStringLiteral("select CURRENT_TRANSACTION from RDB$DATABASE"));
    k.ExecQuery();
    const int64_t keptNumber = k.Fields(0).AsInt64();
    k.Close();
    for (int i = 0; i < 3; ++i) {
        Tr->Commit();
        Tr->StartTransaction();
    }
    Q->SetSQLText(QStringLiteral("select MON$OLDEST_ACTIVE, MON$OLDEST_SNAPSHOT from MON$DATABASE"));
    Q->ExecQuery();
    EXPECT_GT(Q->Fields(0).AsInt64(), keptNumber);
    EXPECT_GT(Q->Fields(1).AsInt64(), keptNumber);
    Q->Close();
    kept.Commit();
}

} // namespace
