/*
 * Builds the company the voucher tests run on and gives them short ways to type a voucher and read
 * back what was stored. SetUp commits the master data on top of the base fixture, so modules on
 * other attachments see it too. A test then opens a module, adds lines, saves through ErrorOf and
 * compares the message and the committed rows as text.
 */
#include "JVFixture.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"

namespace jvtest {

Currency C(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}

// Turns a throw into text so a test can compare it with the expected message. An exception whose
// message is empty looks like success, and one of neither caught type passes through to the
// caller.
QString ErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Exception& e) {
        return e.Message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return QString();
}

void JVTest::SetUp()
{
    CompanyTest::SetUp();
    // LFT and RGT are neighbours on each account (1 and 2 up to 15 and 16), so the tree starts
    // flat, with no account inside another.
    const char* rows[] = {
        // Fiscal years from 2000 on; everything up to June 2020 belongs to a closed, divided-off part.
        "insert into COMPANY (COMPANYNO, DEFAULTCURRENCYID, FISCALYEAR, STARTMONTH, DIVIDEDMONTH, DIVIDEDYEAR) "
        "values (1, 1, 2000, 1, 6, 2020)",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
        "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (3, 'UNIT', 15000, 1)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1101', 'Cash', 7, 1, 1, 2)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1102', 'Bank USD', 7, 2, 3, 4)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1501', 'Advance USD', 10, 2, 5, 6)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1502', 'Advance UNIT', 10, 3, 7, 8)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, LFT, RGT) values ('1201', 'Receivable', 8, 1, 9, 10)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('4101', 'Sales', 17, 11, 12)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT) values ('6201', 'Office expense', 19, 13, 14)",
        "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, LFT, RGT, SUSPENDED) values ('6299', 'Old expense', 19, 15, 16, 1)",
    };
    for (const char* sql : rows)
        ExecCommit(QString::fromLatin1(sql));
    AddUser(1, QStringLiteral("CLERK"), 2);
    // Must follow AddUser: with no matching row the update would change nothing and raise no
    // error.
    ExecCommit(QStringLiteral("update USERS set JVC = 1, JVE = 1, JVD = 1, OPC = 1, OPE = 1, OPD = 1, ODC = 1, ODE = 1, ODD = 1 where USERID = 1"));
}

void JVTest::TearDown()
{
    CompanyTest::TearDown();
}

std::unique_ptr<TdmJV> JVTest::NewModule(int kind, TIBDatabase* db)
{
    auto m = std::make_unique<TdmJV>(nullptr, kind, 1, -1, nullptr, db ? db : Db.get());
    m->AttachDatabase();
    m->OpenVoucher(-1);
    return m;
}

void JVTest::AddLine(TdmJV& m, const char* account, const char* amount)
{
    m.tblJVDet.Append();
    m.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(account));
    // A null amount leaves both sides untouched, as the tests do for the balancing line.
    if (amount) {
        const Currency a = C(amount);
        // "-75" is stored as a credit of 75; zero counts as a debit.
        if (a >= Currency())
            m.tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(a);
        else
            m.tblJVDet.FieldByName(QStringLiteral("CREDIT"))->SetAsCurrency(-a);
    }
    m.tblJVDet.Post();
}

QStringList JVTest::Rows(const QString& sql)
{
    return testsupport::RowsAfterCommit(*Db, *Tr, sql);
}

int JVTest::Count(const QString& sql)
{
    const QStringList rows = Rows(sql);
    // Only the first row's leading text counts: no row, or text that is no whole number such as
    // "null", gives 0.
    return rows.isEmpty() ? 0 : rows.first().toInt();
}

QStringList JVTest::Journal(int glHistID)
{
    return Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT from GLHIST where GLHISTID = %1 order by SEQ")
                    .arg(glHistID));
}

QStringList JVTest::Ledger()
{
    // Sorted by content and not by journal, so readings before and after a refused save can be
    // compared directly.
    return Rows(QStringLiteral("select GLACCOUNT, BASEAMOUNT, PRIMEAMOUNT from GLHIST order by GLACCOUNT, BASEAMOUNT"));
}

} // namespace jvtest
