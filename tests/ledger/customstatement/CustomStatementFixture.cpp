/*
 * Puts a small chart of accounts into the test company and gives the tests committed statements to
 * work on and a way to read the tables back. The writes go through ExecCommit, so a module opened
 * later finds them on its own transaction. The reads go through Rows, and the number lookups build
 * on it. ErrorOf stands apart: it turns an exception into text a test can compare.
 */
#include "CustomStatementFixture.h"

#include "rtl/SysUtils.h"

namespace fstest {

QString ErrorOf(const std::function<void()>& action)
{
    // The handlers are tried in order, so the silent abort must come before the broader ones to
    // get its own marker.
    try {
        action();
    } catch (const EAbort&) {
        return QStringLiteral("<abort>");
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

void CustomStatementTest::SetUp()
{
    ProgramCompanyTest::SetUp();
    const char* rows[] = {
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1101', 'Cash', 7, 1, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1102', 'Bank', 7, 3, 4)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1103', 'Petty cash', 7, 5, 6)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('1201', 'Receivable', 8, 7, 8)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('4101', 'Sales', 17, 9, 10)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('5101', 'Cost of sales', 18, 11, 12)",
    };
    for (const char* sql : rows)
        ExecCommit(QString::fromLatin1(sql));
}

QStringList CustomStatementTest::Rows(const QString& sql)
{
    // Rows leaves its own transaction open when it returns. Ending it here lets the next read see
    // what a module committed in between.
    if (Tr->InTransaction())
        Tr->Commit();
    Tr->StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(Tr.get());
    q.SetSQLText(sql);
    q.ExecQuery();
    QStringList rows;
    while (!q.Eof()) {
        QStringList cells;
        // A null is spelled out so that it differs from an empty text. Trimming also turns a
        // heading of one blank into an empty cell.
        for (int i = 0; i < q.FieldCount(); ++i)
            cells << (q.Fields(i).IsNull() ? QStringLiteral("null") : q.Fields(i).AsString().trimmed());
        rows << cells.join(QLatin1Char(':'));
        q.Next();
    }
    q.Close();
    return rows;
}

int CustomStatementTest::Count(const QString& sql)
{
    const QStringList rows = Rows(sql);
    // Text that is no number also gives 0, so the query should select one numeric column.
    return rows.isEmpty() ? 0 : rows.first().toInt();
}

int CustomStatementTest::Statement(const QString& title, int format, const QStringList& lines)
{
    const int id = Count(QStringLiteral("select FSTMTID from GETFSTMTID"));
    ExecCommit(QStringLiteral("insert into FSTMT (STMTID, STMTTITLE, FORMATINDEX, ISDEFAULT, COLUMNFORMAT) values (%1, '%2', %3, 0, 'x')")
                   .arg(id).arg(title).arg(format));
    int seq = 1;
    for (const QString& line : lines) {
        // "Kas:Detail" gives the heading Kas and the type Detail; without a colon, value(1) yields
        // an empty type.
        const QStringList parts = line.split(QLatin1Char(':'));
        const int lineID = Count(QStringLiteral("select FSTMTLIN from GETFSTMTLINID"));
        ExecCommit(QStringLiteral("insert into FSTMTLIN (STMTLINID, STMTID, SEQ, LINENO, LINEHEADING, LINETYPE) values (%1, %2, %3, 0, '%4', '%5')")
                       .arg(lineID).arg(id).arg(seq++).arg(parts.value(0), parts.value(1)));
    }
    return id;
}

int CustomStatementTest::LineID(int stmtID, const QString& heading)
{
    // Gives 0 when no line has the heading, and the first match when several do.
    return Count(QStringLiteral("select STMTLINID from FSTMTLIN where STMTID = %1 and LINEHEADING = '%2'").arg(stmtID).arg(heading));
}

} // namespace fstest
