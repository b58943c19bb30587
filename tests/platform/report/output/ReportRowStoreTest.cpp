// The rows a report dataset holds: every kind of value read back as it was given (type and
// value, nulls and empty values apart), rows of unequal length, long texts, many rows, and the
// rows of a query read through the report's dataset figure by figure against the engine's own
// reading, amounts to the last rupiah.
#include "support/CompanyFixture.h"
#include "fb/IBSQL.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QtCore/QDateTime>
#include <cmath>
#include <cstring>
#include <limits>
#include <gtest/gtest.h>

using namespace testsupport;

namespace reportrowstore_test {

// Equal as the report reads them: the same type and the same value (doubles bit for bit).
::testing::AssertionResult SameValue(const QVariant& got, const QVariant& want)
{
    if (got.isValid() != want.isValid() || got.metaType() != want.metaType())
        return ::testing::AssertionFailure() << "type " << (got.isValid() ? got.typeName() : "(invalid)") << ", wanted "
                                             << (want.isValid() ? want.typeName() : "(invalid)");
    if (!want.isValid() || VarIsNull(want))
        return ::testing::AssertionSuccess();
    if (want.typeId() == QMetaType::Double) {
        const double a = got.toDouble(), b = want.toDouble();
        if (std::memcmp(&a, &b, sizeof a) == 0)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << a << " for " << b;
    }
    if (want.metaType() == QMetaType::fromType<Currency>()) {
        if (got.value<Currency>() == want.value<Currency>())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << got.value<Currency>().Raw() << " for " << want.value<Currency>().Raw();
    }
    if (want.metaType() == QMetaType::fromType<TDateTime>()) {
        if (got.value<TDateTime>() == want.value<TDateTime>())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << got.value<TDateTime>().Value() << " for " << want.value<TDateTime>().Value();
    }
    if (got == want)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << got.toString().toStdString() << " for " << want.toString().toStdString();
}

QVariant Cur(int64_t raw) { return QVariant::fromValue(Currency::FromRaw(raw)); }
QVariant Day(double d) { return QVariant::fromValue(TDateTime(d)); }

} // namespace reportrowstore_test

using namespace reportrowstore_test;

// Each column a kind: its own values, nulls, empty values and values of other kinds between
// them, read back each with its own type and value.
TEST(ReportRowStoreTest, EveryKindOfValueReadsBackAsGiven)
{
    const double negativeZero = -0.0;
    const std::vector<std::vector<QVariant>> columns = {
        {0, 1, -1, std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), VarNull(), QVariant(), 42},
        {qlonglong(0), std::numeric_limits<qlonglong>::max(), std::numeric_limits<qlonglong>::min(), VarNull(), qlonglong(-7)},
        {0.1, negativeZero, 1e308, -4.9e-324, std::numeric_limits<double>::infinity(), VarNull(), 2.5},
        {Cur(0), Cur(std::numeric_limits<int64_t>::max()), Cur(std::numeric_limits<int64_t>::min()), Cur(-1), Cur(123456789012345678),
         VarNull(), Cur(50)},
        {Day(0), Day(45292.0), Day(45292.999988426), Day(-693593), VarNull(), QVariant()},
        {true, false, VarNull(), true},
        {QString(), QStringLiteral(""), QStringLiteral("Kas kecil"), QStringLiteral("Rp 1.234,56 — dibayar ✓"),
         QString(QString(QChar(0)) + QStringLiteral("after a nul")), QString::fromUcs4(U"\U0001F4B0 pound"), VarNull(), QStringLiteral("x")},
        // Values of kinds the columns keep as they are, among values of the column's own kind.
        {QStringLiteral("text first"), 5, Cur(10000), QByteArray("\x00\x01\xff", 3), QDateTime(QDate(2024, 3, 1), QTime(8, 30)),
         QStringLiteral("text again"), 2.5, VarNull()},
        {QByteArray("bytes first"), QStringLiteral("then text"), 7, QVariant()},
        {VarNull(), VarNull(), QVariant(), 3, 4},
    };
    TfrxRowStore store;
    store.Reset(int(columns.size()));
    size_t rows = 0;
    for (const auto& c : columns)
        rows = std::max(rows, c.size());
    for (size_t r = 0; r < rows; ++r) {
        for (size_t c = 0; c < columns.size(); ++c)
            if (r < columns[c].size())
                store.Add(int(c), columns[c][r]);
        store.EndRow();
    }
    ASSERT_EQ(store.Rows(), int(rows));
    ASSERT_EQ(store.Columns(), int(columns.size()));
    for (size_t c = 0; c < columns.size(); ++c)
        for (size_t r = 0; r < rows; ++r) {
            // A column shorter than the rows reads null where it was never set.
            const QVariant want = r < columns[c].size() ? columns[c][r] : VarNull();
            EXPECT_TRUE(SameValue(store.Value(int(r), int(c)), want)) << "column " << c << " row " << r;
        }
    // Read again in another order (the text read last is cached): the same values.
    for (size_t r = rows; r-- > 0;)
        for (size_t c = columns.size(); c-- > 0;)
            EXPECT_TRUE(SameValue(store.Value(int(r), int(c)), r < columns[c].size() ? columns[c][r] : VarNull()))
                << "column " << c << " row " << r << " read backwards";
    // Outside the rows and columns: null.
    EXPECT_TRUE(VarIsNull(store.Value(-1, 0)));
    EXPECT_TRUE(VarIsNull(store.Value(int(rows), 0)));
    EXPECT_TRUE(VarIsNull(store.Value(0, int(columns.size()))));
    EXPECT_TRUE(VarIsNull(store.Value(0, -1)));
}

// Rows of unequal length: a short row leaves its last values null, a long one adds a column
// null in the rows before; a value given twice in a row keeps the first; Reset empties.
TEST(ReportRowStoreTest, RowsOfUnequalLengthAndReset)
{
    TfrxRowStore store;
    store.Reset(2);
    store.AddRow({1, QStringLiteral("a")});
    store.AddRow({2});
    store.AddRow({3, QStringLiteral("c"), Cur(12345)});
    store.Add(0, 4);
    store.Add(0, 99);
    store.Add(2, Cur(-5));
    store.EndRow();
    ASSERT_EQ(store.Rows(), 4);
    ASSERT_EQ(store.Columns(), 3);
    EXPECT_TRUE(SameValue(store.Value(1, 0), 2));
    EXPECT_TRUE(VarIsNull(store.Value(1, 1)));
    EXPECT_TRUE(VarIsNull(store.Value(0, 2)));
    EXPECT_TRUE(VarIsNull(store.Value(1, 2)));
    EXPECT_TRUE(SameValue(store.Value(2, 2), Cur(12345)));
    EXPECT_TRUE(SameValue(store.Value(3, 0), 4));
    EXPECT_TRUE(VarIsNull(store.Value(3, 1)));
    EXPECT_TRUE(SameValue(store.Value(3, 2), Cur(-5)));
    store.Reset(1);
    EXPECT_EQ(store.Rows(), 0);
    EXPECT_EQ(store.Columns(), 1);
    store.AddRow({QStringLiteral("after reset")});
    EXPECT_TRUE(SameValue(store.Value(0, 0), QStringLiteral("after reset")));
}

// Long texts (a memo of megabytes) between short and empty ones read back whole.
TEST(ReportRowStoreTest, LongTextsReadBackWhole)
{
    QString big;
    big.reserve(3 * 1024 * 1024);
    for (int i = 0; big.size() < 3 * 1024 * 1024; ++i)
        big += QStringLiteral("Baris %1 keterangan panjang é ").arg(i);
    const QStringList texts = {big, QString(), QStringLiteral("short"), QString(big.left(70000) + QStringLiteral("✓")), big};
    TfrxRowStore store;
    store.Reset(1);
    for (const QString& t : texts)
        store.AddRow({QVariant(t)});
    store.Squeeze();
    for (int r = 0; r < texts.size(); ++r) {
        const QString got = store.Value(r, 0).toString();
        EXPECT_EQ(got.size(), texts[r].size()) << "row " << r;
        EXPECT_TRUE(got == texts[r]) << "row " << r;
    }
}

// Texts that repeat in runs (the same account or period row after row, as a sorted statement
// gives them), runs across the blocks the column finds its rows by, nulls and values of other
// kinds within and between runs, empty texts, long texts repeated, a column that starts with
// nulls for more than a block: read back in order, backwards and at random.
TEST(ReportRowStoreTest, RepeatedTextsReadBackInAnyOrder)
{
    const QString longText = QString(70000, QChar(u'k')) + QStringLiteral("end");
    std::vector<QVariant> values;
    int run = 1;
    for (int k = 0; values.size() < 5000; ++k, run = run % 151 + 7) {
        QVariant v;
        switch (k % 9) {
        case 0: v = QString(); break;
        case 1: v = longText; break;
        case 2: v = QStringLiteral("Akun %1").arg(k / 3); break; // the same text as the run two before, at times
        case 3: v = QStringLiteral("Akun %1").arg(k / 3); break;
        default: v = QStringLiteral("Periode %1 ✓").arg(k % 4); break;
        }
        for (int i = 0; i < run; ++i) {
            if ((i + k) % 37 == 5)
                values.push_back(VarNull());
            else if ((i + k) % 101 == 7)
                values.push_back(k);
            else
                values.push_back(v);
        }
    }
    TfrxRowStore store;
    store.Reset(2);
    constexpr int leadingNulls = 150;
    for (int r = 0; r < int(values.size()); ++r) {
        store.Add(0, values[size_t(r)]);
        store.Add(1, r < leadingNulls ? VarNull() : values[size_t(r)]);
        store.EndRow();
    }
    store.Squeeze();
    auto want = [&](int r, int c) { return c == 1 && r < leadingNulls ? VarNull() : values[size_t(r)]; };
    const int rows = int(values.size());
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < rows; ++r)
            ASSERT_TRUE(SameValue(store.Value(r, c), want(r, c))) << "column " << c << " row " << r;
        for (int r = rows; r-- > 0;)
            ASSERT_TRUE(SameValue(store.Value(r, c), want(r, c))) << "column " << c << " row " << r << " backwards";
        quint32 seed = 12345;
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 1103515245u + 12345u;
            const int r = int((seed >> 8) % quint32(rows));
            ASSERT_TRUE(SameValue(store.Value(r, c), want(r, c))) << "column " << c << " row " << r << " at random";
        }
    }
    // The repeated texts are held once a run: far less than their bytes row by row.
    qint64 bytes = 0;
    for (const QVariant& v : values)
        bytes += v.typeId() == QMetaType::QString ? v.toString().toUtf8().size() : 0;
    EXPECT_LT(double(store.HeldBytes()), double(bytes) / 20);
}

// Many rows of a ledger's shape: every value read back, and the rows held take about what
// their values are (not a variant and a list a value).
TEST(ReportRowStoreTest, ManyRowsReadBackAndTakeLittleRoom)
{
    constexpr int rows = 300000;
    TfrxRowStore store;
    store.Reset(5);
    auto amount = [](int i) { return int64_t(i % 20001 - 10000) * 1234567 + (i % 7 == 0 ? 1 : 0); };
    auto text = [](int i) { return QStringLiteral("Posting %1").arg(i); };
    for (int i = 0; i < rows; ++i) {
        store.Add(0, i);
        store.Add(1, QStringLiteral("%1").arg(i % 400, 7, 10, QLatin1Char('0')));
        store.Add(2, Day(45292 + i % 366));
        store.Add(3, i % 1000 == 0 ? VarNull() : Cur(amount(i)));
        store.Add(4, text(i));
        store.EndRow();
    }
    store.Squeeze();
    ASSERT_EQ(store.Rows(), rows);
    Currency sum, wanted;
    for (int i = 0; i < rows; ++i) {
        ASSERT_EQ(store.Value(i, 0).toInt(), i);
        ASSERT_EQ(store.Value(i, 1).toString(), QStringLiteral("%1").arg(i % 400, 7, 10, QLatin1Char('0')));
        ASSERT_EQ(store.Value(i, 2).value<TDateTime>(), TDateTime(45292 + i % 366));
        ASSERT_EQ(store.Value(i, 4).toString(), text(i));
        const QVariant a = store.Value(i, 3);
        if (i % 1000 == 0) {
            ASSERT_TRUE(VarIsNull(a)) << i;
            continue;
        }
        ASSERT_TRUE(SameValue(a, Cur(amount(i)))) << i;
        sum += a.value<Currency>();
        wanted += Currency::FromRaw(amount(i));
    }
    EXPECT_EQ(sum.Raw(), wanted.Raw());
    // The values themselves: 3 numbers of 8 bytes (the date, the amount and the number), the two
    // texts' characters, a length and a byte of kind a value. A variant a value alone is 32 bytes.
    const double perRow = double(store.HeldBytes()) / rows;
    EXPECT_LT(perRow, 3 * 8 + 7 + 14 + 2 * 4 + 5 + 4.0) << "bytes a row";
}

// The dataset code fills: fields looked up whatever their case (letters beyond ASCII too), the first of names alike,
// a missing field an error naming it, ClearRows.
TEST(ReportRowStoreTest, UserDataSetFieldsAndRows)
{
    TfrxReport report;
    auto* ds = new TfrxMemoryDataSet(report.DataPage());
    ds->SetName(QStringLiteral("Rows"));
    ds->SetFields({QStringLiteral("Account"), QStringLiteral("AMOUNT"), QStringLiteral("account"), QStringLiteral("Straße")});
    ds->AddRow({QStringLiteral("1101"), Cur(150000), QStringLiteral("second of the name"), QStringLiteral("s")});
    ds->AddRow({QStringLiteral("1102")});
    ds->Open();
    ASSERT_EQ(ds->RecordCount(), 2);
    EXPECT_EQ(ds->Value(QStringLiteral("ACCOUNT")).toString(), QStringLiteral("1101"));
    EXPECT_EQ(ds->Value(QStringLiteral("account")).toString(), QStringLiteral("1101"));
    EXPECT_TRUE(SameValue(ds->Value(QStringLiteral("Amount")), Cur(150000)));
    EXPECT_EQ(ds->Value(QStringLiteral("straße")).toString(), QStringLiteral("s"));
    EXPECT_FALSE(ds->HasField(QStringLiteral("Missing")));
    try {
        ds->Value(QStringLiteral("Missing"));
        ADD_FAILURE() << "a missing field read";
    } catch (const EReportError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Missing"))) << e.Message().toStdString();
    }
    ds->Next();
    EXPECT_EQ(ds->Value(QStringLiteral("Account")).toString(), QStringLiteral("1102"));
    EXPECT_TRUE(VarIsNull(ds->Value(QStringLiteral("Amount"))));
    ds->Next();
    EXPECT_TRUE(ds->Eof());
    EXPECT_TRUE(VarIsNull(ds->Value(QStringLiteral("Account"))));
    ds->ClearRows();
    EXPECT_EQ(ds->RecordCount(), 0);
    ds->AddRow({QStringLiteral("2101"), Cur(1)});
    ds->First();
    EXPECT_EQ(ds->Value(QStringLiteral("account")).toString(), QStringLiteral("2101"));
}

// A query's rows read through the report's dataset against the engine's own reading of the same
// statement: every value of every row alike (integers, amounts of two and four decimals, doubles,
// dates, texts, long texts, nulls), and the amounts summed to the last rupiah as the engine sums
// them; closed, the dataset gives its rows back and reads them again when opened.
class ReportRowStoreQueryTest : public CompanyTest {};

TEST_F(ReportRowStoreQueryTest, QueryRowsAreTheEnginesToTheLastRupiah)
{
    // 40 x 250 rows made by the statement itself; amounts of billions of rupiah and some of
    // 90 trillion, their last digit set, a null every 97 rows.
    const QString rowsSql = QStringLiteral(
        "WITH RECURSIVE A AS (SELECT 0 AS I FROM RDB$DATABASE UNION ALL SELECT I + 1 FROM A WHERE I < 39), "
        "B AS (SELECT 0 AS J FROM RDB$DATABASE UNION ALL SELECT J + 1 FROM B WHERE J < 249), "
        "N AS (SELECT A.I * 250 + B.J AS K FROM A CROSS JOIN B) "
        "SELECT K AS ID, CAST(K AS BIGINT) * 2147483 AS BIG, "
        "CASE WHEN MOD(K, 97) = 0 THEN NULL WHEN MOD(K, 1001) = 0 THEN CAST(IIF(MOD(K / 1001, 2) = 0, 1, -1) * 90000000000000.01 AS NUMERIC(18,2)) "
        "ELSE CAST((K - 5000) * 987654.17 + MOD(K, 10) * 0.01 AS NUMERIC(18,2)) END AS AMOUNT, "
        "CAST(K * 1.2345 AS NUMERIC(18,4)) AS RATE, CAST(K AS DOUBLE PRECISION) / 7 AS RATIO, "
        "DATEADD(MOD(K, 3650) DAY TO DATE '2020-01-01') AS TRANSDATE, "
        "CASE WHEN MOD(K, 13) = 0 THEN NULL WHEN MOD(K, 11) = 0 THEN '' ELSE 'Akun ' || K || ' biaya ' || LPAD('', MOD(K, 50), 'x') END AS NAME, "
        "CASE WHEN MOD(K, 1000) = 1 THEN CAST(LPAD('', 8000, 'memo ') AS BLOB SUB_TYPE TEXT) || LPAD('', 8000, 'catatan ') || "
        "LPAD('', 8000, 'é') || K ELSE CAST('m' || K AS BLOB SUB_TYPE TEXT) END AS MEMO "
        "FROM N ORDER BY K");
    TfrxReport report;
    auto* db = new TfrxNvIBDatabase(report.DataPage());
    db->SetName(QStringLiteral("NvxDatabase"));
    db->SetDatabase(Db.get(), Tr.get());
    auto* q = new TfrxIBXQuery(report.DataPage());
    q->SetName(QStringLiteral("Q"));
    q->SetDatabase(db);
    q->SetSQLText(rowsSql);
    const QStringList names = {QStringLiteral("ID"), QStringLiteral("BIG"), QStringLiteral("AMOUNT"), QStringLiteral("RATE"),
                               QStringLiteral("RATIO"), QStringLiteral("TRANSDATE"), QStringLiteral("NAME"), QStringLiteral("MEMO")};
    for (int pass = 0; pass < 2; ++pass) {
        q->Open();
        ASSERT_EQ(q->RecordCount(), 10000);
        TIBSQL raw;
        raw.SetDatabase(Db.get());
        raw.SetTransaction(Tr.get());
        raw.SetSQLText(rowsSql);
        raw.ExecQuery();
        int rows = 0;
        q->First();
        while (!raw.Eof()) {
            ASSERT_FALSE(q->Eof());
            for (int f = 0; f < names.size(); ++f)
                ASSERT_TRUE(SameValue(q->Value(names[f]), raw.FieldByName(names[f]).AsVariant()))
                    << names[f].toStdString() << " of row " << rows + 1;
            ++rows;
            q->Next();
            raw.Next();
        }
        raw.Close();
        EXPECT_TRUE(q->Eof());
        EXPECT_EQ(rows, 10000);
        q->Close();
        EXPECT_EQ(q->HeldBytes(), 0u) << "rows kept by a closed query";
    }
    // The amounts through the dataset, summed, against the engine's sum.
    q->Open();
    Currency amounts, rates;
    int nulls = 0;
    for (q->First(); !q->Eof(); q->Next()) {
        const QVariant a = q->Value(QStringLiteral("AMOUNT"));
        if (VarIsNull(a))
            ++nulls;
        else
            amounts += a.value<Currency>();
        rates += q->Value(QStringLiteral("RATE")).value<Currency>();
    }
    TIBSQL sum;
    sum.SetDatabase(Db.get());
    sum.SetTransaction(Tr.get());
    sum.SetSQLText(QStringLiteral("SELECT SUM(AMOUNT), SUM(RATE), COUNT(*) - COUNT(AMOUNT) FROM (") + rowsSql + QStringLiteral(")"));
    sum.ExecQuery();
    EXPECT_EQ(amounts.Raw(), sum.Fields(0).AsCurrency().Raw());
    EXPECT_EQ(rates.Raw(), sum.Fields(1).AsCurrency().Raw());
    EXPECT_EQ(nulls, sum.Fields(2).AsInteger());
    sum.Close();
}
