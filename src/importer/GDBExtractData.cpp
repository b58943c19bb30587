/*
 * Reads the master data of another company's Firebird database and lays it out as a table of text
 * cells, one row for each record or detail line. Extract opens the source, starts a read-only
 * transaction, binds two shared statements to it and then calls ReadCompanyData, which each kind
 * of reader implements with its own query. A reader starts its table with BeginTable, turns the
 * columns of each record into text for AddRow, and answers with EndTable. What GetSourceVersion
 * finds decides in many readers which columns may be asked for. The second statement also serves
 * HasColumn and BalanceDates, which close it, so a reader must not be in the middle of a result on
 * it when it calls them.
 */
#include "importer/GDBExtractData.h"

#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "importer/ImportText.h"
#include "importer/ImportUnit.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "settings/Registry.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using namespace ImportText;

// Builds the cell that shows an account by number and name: "1101" and "Cash" give "1101, Cash".
QString JoinCodeName(const QString& number, const QString& name)
{
    // A record without an account must give an empty cell, not a lone comma, so a blank number is
    // returned as it is and the name is dropped.
    if (number.trimmed().isEmpty())
        return number;
    return number + QStringLiteral(", ") + name;
}

// Only creates the objects. Nothing is connected yet: the database name, the transaction and the
// link of both statements to them are set in Extract, so neither statement can run before that.
TGDBExtractData::TGDBExtractData(QObject* owner)
    : FSourceDatabase(std::make_unique<TIBDatabase>(owner)),
      FSourceTransaction(std::make_unique<TIBTransaction>(owner)),
      FMainSQL(std::make_unique<TIBSQL>(owner)),
      FSecondSQL(std::make_unique<TIBSQL>(owner))
{
    FSourceKind = skCompany;
}

TGDBExtractData::~TGDBExtractData()
{
    // Only read through: what the transaction saw is let go, never committed.
    try {
        // The order matters: the statements let go of their results first, then the transaction
        // ends, then the connection closes. The whole sequence is guarded because an exception
        // must not leave a destructor, so an error while closing is dropped.
        FMainSQL->Close();
        FSecondSQL->Close();
        if (FSourceTransaction->InTransaction())
            FSourceTransaction->Rollback();
        if (FSourceDatabase->Connected())
            FSourceDatabase->Close();
    } catch (...) {
    }
}

// Looks up the database server's port in the machine-wide registry settings. The answer 0 means
// that no port is known, which ApplyServerPort takes as "leave the file name alone".
int TGDBExtractData::GetServerPort()
{
    TRegistry reg(TRootKey::HKEY_LOCAL_MACHINE);
    if (!reg.OpenKeyReadOnly(QString::fromLatin1(KestrovaRegistryKey) + QStringLiteral("\\Database")))
        return 0;
    if (!reg.ValueExists(QStringLiteral("Port")))
        return 0;
    // The value may exist and still not be readable as a number; that counts as no port and does
    // not stop the import.
    try {
        return reg.ReadInteger(QStringLiteral("Port"));
    } catch (...) {
        return 0;
    }
}

// Puts the port into a database name. With port 3051, "C:\data\a.gdb" becomes
// "/3051:C:\data\a.gdb", while "server:C:\data\a.gdb" goes to AddPortToServer, as its first colon
// ends a server name.
QString TGDBExtractData::ApplyServerPort(const QString& fileName, int port)
{
    const qsizetype colon = fileName.indexOf(QLatin1Char(':'));
    // Without a port, without a colon, or with the colon as the last character there is nothing to
    // add the port to. The last test also keeps the look at the character after the colon inside
    // the text.
    if (port <= 0 || colon < 0 || colon + 1 >= fileName.size())
        return fileName;
    // A backslash right after the first colon marks a drive letter and so a path without a server
    // name; the port then needs an empty server part in front of it.
    if (fileName[colon + 1] == QLatin1Char('\\'))
        return QStringLiteral("/%1:").arg(port) + fileName;
    return AddPortToServer(fileName, port);
}

// Opens the source, turns the known connection failures into EExtractError with a kind and a
// readable text, and then lets the reader fill the table. The result is the reader's own: false
// when it read no rows or gave up.
bool TGDBExtractData::Extract()
{
    Clear();
    // A port that was set explicitly wins over the registry, even when it is 0; the registry is
    // asked only when none was set.
    const QString name = ApplyServerPort(FFileName, FPortSet ? FServerPort : GetServerPort());
    FSourceDatabase->SetDatabaseName(name);
    FSourceDatabase->SetLoginPrompt(false);
    FSourceDatabase->SetSQLDialect(3);
    if (FDBParams)
        FSourceDatabase->SetParams(*FDBParams);
    try {
        FSourceDatabase->Open();
    } catch (const EDatabaseError& e) {
        // The failures are told apart by the words of the server's message, so the text is put in
        // upper case once and compared with upper-case phrases.
        const QString text = e.Message().toUpper();
        // The folder can be looked up on this machine only when the file is here. A name without a
        // colon counts as local, and so does one that starts with a slash, such as the
        // "/3051:C:\..." form ApplyServerPort makes.
        const bool local = !name.contains(QLatin1Char(':')) || name.startsWith(QLatin1Char('/'));
        // "No such file or directory" is said for a missing folder and for a missing file alike,
        // so the disk is asked whether the folder exists. This test has to come before the one for
        // the file, which matches the same phrase and would report the file in both cases.
        if (text.contains(QLatin1String("CANNOT FIND THE PATH")) ||
            (text.contains(QLatin1String("NO SUCH FILE OR DIRECTORY")) && local &&
             !QFileInfo(QFileInfo(FFileName).path()).isDir()))
            throw EExtractError(EExtractError::FileNotFound, STR_NO_FOLDER.Text());
        if (text.contains(QLatin1String("CANNOT FIND THE FILE")) || text.contains(QLatin1String("NO SUCH FILE OR DIRECTORY")))
            throw EExtractError(EExtractError::FileNotFound, STR_NO_FILE.Text());
        // A file that is no database at all: too short for one, or bytes that are none.
        if (text.contains(QLatin1String("NOT A VALID DATABASE")) || text.contains(QLatin1String("UNSUPPORTED ON-DISK STRUCTURE")) ||
            text.contains(QLatin1String("FILE SIZE IS LESS THAN EXPECTED")) || text.contains(QLatin1String("APPEARS CORRUPT")) ||
            text.contains(QLatin1String("I/O ERROR DURING \"READ\"")))
            throw EExtractError(EExtractError::NotCompany, STR_NOT_COMPANY.Text());
        // Other failures, a refused login for example, go on unchanged with the server's own
        // message.
        throw;
    }
    FSourceTransaction->SetDefaultDatabase(FSourceDatabase.get());
    // The transaction only reads and sees what others have committed. With rec_version a record
    // that someone is changing is read in its last committed state, and nowait keeps the import
    // from hanging on a lock. The parameters have to be set before the transaction starts.
    FSourceTransaction->SetParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"),
                                   QStringLiteral("nowait")});
    FSourceTransaction->StartTransaction();
    // Both statements work in the same transaction. Two are needed because a reader may keep one
    // result open while it runs a lookup for each of its rows.
    for (TIBSQL* q : {FMainSQL.get(), FSecondSQL.get()}) {
        q->SetDatabase(FSourceDatabase.get());
        q->SetTransaction(FSourceTransaction.get());
    }
    return ReadCompanyData();
}

// Sorts the source by the first character of COMPANY.RESERVED2: "3" gives 2, "4" and "5" give 3,
// any other gives 0. A text such as "4.1" therefore gives 3. Readers compare the result to decide
// which columns and sort orders the source has.
int TGDBExtractData::GetSourceVersion()
{
    QString value;
    try {
        // A statement of its own, so that asking for the version does not disturb a result on the
        // two shared ones.
        TIBSQL q;
        q.SetDatabase(FSourceDatabase.get());
        q.SetTransaction(FSourceTransaction.get());
        q.SetSQLText(QStringLiteral("select RESERVED2 from COMPANY"));
        q.ExecQuery();
        if (!q.Eof())
            value = q.Fields(0).AsString().trimmed();
        q.Close();
    } catch (const Exception&) {
        value.clear();
    }
    // A missing table, a missing column, no row and a blank value all end here as an empty text,
    // and all mean the same: the file is a database, but no company. The throw stands outside the
    // try block, whose handler would otherwise catch it.
    if (value.isEmpty())
        throw EExtractError(EExtractError::NotCompany, STR_NOT_COMPANY.Text());
    const QChar c = value[0];
    if (c == u'3')
        return 2;
    if (c == u'4' || c == u'5')
        return 3;
    return 0;
}

// Empties the table and sets its width. Readers call it a second time in their error handlers, so
// that rows read before a failure do not pass for a complete table. A width of 0 leaves it to the
// first row to set it.
void TGDBExtractData::BeginTable(int columns)
{
    Clear();
    FColCount = columns;
}

void TGDBExtractData::AddRow(const QStringList& row)
{
    // Applies to a table begun with width 0: the first row decides how many columns there are, and
    // later rows are fitted to it.
    if (FRowCount == 0 && FColCount == 0)
        FColCount = int(row.size());
    QStringList r = row;
    // Keeps every row at the table's width: a shorter row gets empty cells at its end, a longer
    // one loses its last cells. A wrong width in BeginTable therefore drops data without an error.
    r.resize(FColCount);
    FCells << r;
    ++FRowCount;
}

// A table without rows counts as nothing read, so an empty source table gives the same false as a
// failed query.
bool TGDBExtractData::EndTable()
{
    return FRowCount > 0;
}

QString TGDBExtractData::MoneyText(const Currency& value) const
{
    return CellText(value.ToString(), 'n');
}

// A null date arrives here as an invalid one and becomes an empty cell; others are written in the
// reader's own date format.
QString TGDBExtractData::DateText(const QDate& date) const
{
    return date.isValid() ? DateToStr(TDateTime::FromQDate(date), FFormat) : QString();
}

// Finds the period for which balances are asked: December of the latest year in the given table.
// If that year is 2023, the dates are 1 and 31 December 2023. The table name is joined into the
// text because SQL takes no parameter in that place, so callers must pass a fixed name.
void TGDBExtractData::BalanceDates(const QString& table, QDate& firstDate, QDate& lastDate)
{
    TIBSQL& q = SecondSQL();
    q.Close();
    q.SetSQLText(QStringLiteral("select max(GLYEAR) from ") + table);
    q.ExecQuery();
    // An aggregate without rows still returns one row, holding null, so an empty balance table
    // shows up as a null and not as the end of the result. Both cases become year 0.
    const int year = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    if (year > 0) {
        firstDate = QDate(year, 12, 1);
        lastDate = QDate(year, 12, 31);
    } else {
        // With no balances at all, the period runs from the first of the current month to today.
        const QDate today = QDate::currentDate();
        firstDate = QDate(today.year(), today.month(), 1);
        lastDate = today;
    }
}

// Asks Firebird's own catalogue whether a table has a column, so that a query can leave out what
// the source lacks; naming an unknown column would make the whole query fail. It uses the second
// statement and closes whatever was open there.
bool TGDBExtractData::HasColumn(const QString& table, const QString& column)
{
    TIBSQL& q = SecondSQL();
    q.Close();
    q.SetSQLText(QStringLiteral("select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = :T and RDB$FIELD_NAME = :C"));
    // The catalogue keeps names written without quotes in upper case, so both names are raised
    // before the comparison.
    q.ParamByName(QStringLiteral("T")).SetAsString(table.toUpper());
    q.ParamByName(QStringLiteral("C")).SetAsString(column.toUpper());
    q.ExecQuery();
    // A count returns exactly one row, so there is no need to test for the end of the result.
    const bool has = q.Fields(0).AsInteger() > 0;
    q.Close();
    return has;
}

namespace {

// Reads a column as text. A column that the query did not return is treated like a null and gives
// an empty text, which lets one row layout serve sources with different columns; a misspelt name
// gives an empty cell too, without an error.
QString Text(const TIBSQL& q, const char* name)
{
    const TIBSQLField* f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsString() : QString();
}

// The third argument lets a caller tell a null from a real 0: with -1, a missing method does not
// turn into method 0.
int Int(const TIBSQL& q, const char* name, int otherwise = 0)
{
    const TIBSQLField* f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsInteger() : otherwise;
}

// Null and absent amounts both become zero, so a cell made from this cannot show that the source
// had no value.
Currency Money(const TIBSQL& q, const char* name)
{
    const TIBSQLField* f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsCurrency() : Currency();
}

QDate DateOf(const TIBSQL& q, const char* name)
{
    const TIBSQLField* f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? f->AsDateTime().ToQDate() : QDate();
}

// A true/false column as its word; other values as an empty text.
QString Flag(const TIBSQL& q, const char* name)
{
    const TIBSQLField* f = q.FindField(QString::fromLatin1(name));
    return f && !f->IsNull() ? ImportBoolText(f->AsInteger()) : QString();
}

} // namespace

// ---- GL accounts ----

bool TGDBExtractData_GLAcc::ReadCompanyData()
{
    // The width is the six cells handed to AddRow below; the two have to change together.
    BeginTable(6);
    try {
        // Version 0 is refused because the sort order below is known only for versions 2 and 3.
        const int version = GetSourceVersion();
        if (version == 0)
            return false;
        QDate firstDate, lastDate;
        BalanceDates(QStringLiteral("GLACTUAL"), firstDate, lastDate);
        // The hidden root of the source's account tree is that file's own, no account to bring.
        const QString notRoot = HasColumn(QStringLiteral("GLACCNT"), QStringLiteral("ISROOT"))
                                    ? QStringLiteral("where coalesce(a.ISROOT, 0) = 0 ")
                                    : QString();
        TIBSQL& q = MainSQL();
        // GET_SALDOACCOUNT is a stored procedure that runs for each account with that account's
        // number. The left join on a condition that is always true keeps an account for which it
        // returns no row. The order goes by tree and not by number alone; version 2 takes it from
        // GLACCOUNT_INDENTED, version 3 from LFT.
        q.SetSQLText(QStringLiteral(
            "select a.GLACCOUNT, a.ACCOUNTNAME, a.ACCOUNTTYPE, c.CURRENCYNAME, a.PARENTACCOUNT, "
            "(select count(*) from GLACCNT k where k.PARENTACCOUNT = a.GLACCOUNT) as CHILDREN, "
            "s.BASEAMOUNT, s.PRIMEAMOUNT "
            "from GLACCNT a left join CURRENCY c on c.CURRENCYID = a.CURRENCYID "
            "left join GET_SALDOACCOUNT(a.GLACCOUNT, :FDATE, :FIRSTDATE) s on 1 = 1 ") + notRoot +
                     (version == 2 ? QStringLiteral("order by a.FIRSTPARENTACCOUNT, a.GLACCOUNT_INDENTED")
                                   : QStringLiteral("order by a.FIRSTPARENTACCOUNT, a.LFT, a.GLACCOUNT")));
        q.ParamByName(QStringLiteral("FDATE")).SetAsDate(TDateTime::FromQDate(lastDate));
        q.ParamByName(QStringLiteral("FIRSTDATE")).SetAsDate(TDateTime::FromQDate(firstDate));
        q.ExecQuery();
        while (!q.Eof()) {
            const int type = Int(q, "ACCOUNTTYPE");
            Currency balance;
            // Only accounts without children carry a balance. A parent's cell stays at zero, so
            // that adding up the rows does not count the same money twice.
            if (Int(q, "CHILDREN") == 0) {
                // Types 7, 8 and 13 take PRIMEAMOUNT instead of BASEAMOUNT: with 1,500,000 as base
                // and 100 as prime amount the cell holds 100. Types 14 to 17 and 21 take the base
                // amount with its sign turned, so -500 is written as 500. The remaining types take
                // it as it is.
                if (type == 7 || type == 8 || type == 13)
                    balance = Money(q, "PRIMEAMOUNT");
                else if ((type >= 14 && type <= 17) || type == 21)
                    balance = -Money(q, "BASEAMOUNT");
                else
                    balance = Money(q, "BASEAMOUNT");
            }
            AddRow({Text(q, "GLACCOUNT"), Text(q, "ACCOUNTNAME"), ImportAccountTypeName(type), Text(q, "CURRENCYNAME"),
                    MoneyText(balance), Text(q, "PARENTACCOUNT")});
            q.Next();
        }
        q.Close();
    } catch (const Exception&) {
        // Drops the rows read before the failure; the caller gets an empty table together with the
        // false.
        BeginTable(6);
        return false;
    }
    return EndTable();
}

// ---- customers and vendors ----

bool TGDBExtractData_Person::ReadCompanyData()
{
    // The width differs between the two kinds, so the first row sets it: 32 cells for a customer
    // and 26 for a vendor. The version does not change these numbers, because a column an older
    // source lacks still gets a cell.
    BeginTable(0);
    const bool customer = GetPersonType() == 0;
    try {
        const int version = GetSourceVersion();
        QDate firstDate, lastDate;
        BalanceDates(QStringLiteral("PERSONBALANCE"), firstDate, lastDate);
        TIBSQL& q = MainSQL();
        // CURRENCY is joined without "left", so a person whose currency is not found gives no row,
        // while the other lookups may stay empty. The salesman's names pass through coalesce
        // because joining a null to a text gives null in SQL and would lose both. Customers and
        // vendors differ in the table that names their tax type.
        q.SetSQLText(QStringLiteral(
            "select p.*, c.CURRENCYNAME, t.TERMNAME, ct.TYPENAME, "
            "coalesce(s.LASTNAME, '') || coalesce(s.FIRSTNAME, '') as SALESMAN, "
            "x1.TAXNAME as TAX1NAME, x2.TAXNAME as TAX2NAME, tt.TAXNAME as TAXTYPENAME, b.AMOUNT as BALANCE "
            "from PERSONDATA p join CURRENCY c on c.CURRENCYID = p.CURRENCYID "
            "left join TERMOPMT t on t.TERMID = p.TERMSID "
            "left join CUSTTYPE ct on ct.CUSTOMERTYPEID = p.CUSTOMERTYPEID "
            "left join SALESMAN s on s.SALESMANID = p.SALESMANID "
            "left join TAX x1 on x1.TAXID = p.TAX1ID left join TAX x2 on x2.TAXID = p.TAX2ID "
            "left join %1 tt on tt.ID = p.TAXTYPE "
            "left join GET_PERSONBALANCE(p.ID, :FDATE, :FIRSTDATE) b on 1 = 1 "
            "where p.PERSONTYPE = :TYPE order by p.PERSONNO")
                         .arg(customer ? QStringLiteral("TAXTYPE_OUT") : QStringLiteral("TAXTYPE_IN")));
        q.ParamByName(QStringLiteral("FDATE")).SetAsDate(TDateTime::FromQDate(lastDate));
        q.ParamByName(QStringLiteral("FIRSTDATE")).SetAsDate(TDateTime::FromQDate(firstDate));
        q.ParamByName(QStringLiteral("TYPE")).SetAsInteger(GetPersonType());
        q.ExecQuery();
        while (!q.Eof()) {
            QStringList row{Text(q, "PERSONNO"), Text(q, "NAME"), Text(q, "ADDRESSLINE1"), Text(q, "ADDRESSLINE2")};
            // The empty texts hold the places of the two tax address cells, so that CITY and the
            // cells after it stay in the same columns for every version.
            row << (version >= 2 ? Text(q, "TAXADDRESS1") : QString()) << (version >= 2 ? Text(q, "TAXADDRESS2") : QString());
            row << Text(q, "CITY") << Text(q, "STATEPROV") << Text(q, "ZIPCODE") << Text(q, "COUNTRY") << Text(q, "PHONE")
                << Text(q, "FAX") << Text(q, "CONTACT") << Text(q, "EMAIL") << Text(q, "WEBPAGE");
            row << Text(q, "TAX1NAME") << Text(q, "TAX2NAME") << Text(q, "TAX1EXEMPTIONNO") << Text(q, "TAX2EXEMPTIONNO")
                << Text(q, "TAXTYPENAME");
            // Only version 3 is asked for this flag; the others get the word for false, not an
            // empty cell.
            row << (version == 3 ? Flag(q, "DEFAULTINCLUSIVETAX") : ImportBoolText(0));
            if (customer) {
                row << Text(q, "DEFAULTDISC") << MoneyText(Money(q, "CREDITLIMIT"))
                    << (version == 3 ? Text(q, "CREDITLIMITDAYS") : QString()) << Text(q, "PRICELEVEL");
            }
            row << MoneyText(Money(q, "BALANCE")) << Text(q, "CURRENCYNAME") << Text(q, "TERMNAME");
            if (customer)
                row << Text(q, "SALESMAN") << Text(q, "TYPENAME") << Text(q, "PERSONMESSAGE");
            row << Text(q, "NOTES");
            if (!customer)
                row << Text(q, "DEFAULTINVDESCRIPTION");
            AddRow(row);
            q.Next();
        }
        q.Close();
    } catch (const Exception&) {
        BeginTable(0);
        return false;
    }
    return EndTable();
}

// ---- items ----

bool TGDBExtractData_Item::ReadCompanyData()
{
    // The number of cells depends on the source's version, so the width is left to the first row.
    // The version and the column tests do not change during the loop, which gives all rows the
    // same number of cells.
    BeginTable(0);
    // Asked before the guarded part: a file that is no company says so.
    const int version = GetSourceVersion();
    try {
        QDate firstDate, lastDate;
        BalanceDates(QStringLiteral("ITEMBALANCE"), firstDate, lastDate);
        // The costing method decides which procedure is asked for an item's value below. The
        // lambda closes the second statement before it returns, as HasColumn needs it next.
        const bool fifo = [&] {
            TIBSQL& s = SecondSQL();
            s.SetSQLText(QStringLiteral("select RESERVED3 from COMPANY"));
            s.ExecQuery();
            const bool f = !s.Eof() && s.Fields(0).AsString().trimmed() == QLatin1String("FIFO");
            s.Close();
            return f;
        }();
        // These two columns are tested by name and not derived from the version; the answers steer
        // the select list, the joins and the row.
        const bool warehouseColumn = HasColumn(QStringLiteral("ITEM"), QStringLiteral("WAREHOUSEID"));
        const bool categoryColumn = HasColumn(QStringLiteral("ITEM"), QStringLiteral("CATEGORYID"));
        // A pattern for joining the accounts table once for each account column. With "ai" and
        // "INVENTORYGLACCNT" it gives "left join GLACCNT ai on ai.GLACCOUNT = i.INVENTORYGLACCNT
        // ". The blank at the end separates it from the next piece.
        const QString account = QStringLiteral("left join GLACCNT %1 on %1.GLACCOUNT = i.%2 ");
        QString sql = QStringLiteral("select i.*, v.NAME as VENDORNAME, w.NAME as WAREHOUSENAME, "
                                     "(select count(*) from ITEM k where k.PARENTITEM = i.ITEMNO) as CHILDREN, "
                                     "ai.ACCOUNTNAME as INVNAME, asl.ACCOUNTNAME as SALESNAME, asr.ACCOUNTNAME as SRETNAME, "
                                     "ac.ACCOUNTNAME as COGSNAME, apr.ACCOUNTNAME as PRETNAME");
        // Each condition here returns further down among the joins. A name selected without its
        // join, or joined under another condition, makes the whole query fail.
        if (version >= 2)
            sql += QStringLiteral(", asd.ACCOUNTNAME as SDISCNAME, ag.ACCOUNTNAME as TRANSITNAME, d.DEPTNAME, pj.PROJECTNAME");
        if (version == 3)
            sql += QStringLiteral(", au.ACCOUNTNAME as UNBILLEDNAME");
        if (categoryColumn)
            sql += QStringLiteral(", cat.NAME as CATEGORYNAME");
        sql += QStringLiteral(" from ITEM i left join PERSONDATA v on v.ID = i.PREFEREDVENDOR ");
        // Where items have no warehouse of their own, each of them is given the name of warehouse
        // 0.
        sql += warehouseColumn ? QStringLiteral("left join WAREHS w on w.WAREHOUSEID = i.WAREHOUSEID ")
                               : QStringLiteral("left join WAREHS w on w.WAREHOUSEID = 0 ");
        sql += account.arg(QStringLiteral("ai"), QStringLiteral("INVENTORYGLACCNT")) +
               account.arg(QStringLiteral("asl"), QStringLiteral("SALESGLACCNT")) +
               account.arg(QStringLiteral("asr"), QStringLiteral("SALESRETGLACCNT")) +
               account.arg(QStringLiteral("ac"), QStringLiteral("COGSGLACCNT")) +
               account.arg(QStringLiteral("apr"), QStringLiteral("PURCHASERETGLACCNT"));
        if (version >= 2)
            sql += account.arg(QStringLiteral("asd"), QStringLiteral("SALESDISCOUNTACCNT")) +
                   account.arg(QStringLiteral("ag"), QStringLiteral("GOODSTRANSITACCNT")) +
                   QStringLiteral("left join DEPARTMENT d on d.DEPTID = i.DEPTID left join PROJECT pj on pj.PROJECTID = i.PROJECTID ");
        if (version == 3)
            sql += account.arg(QStringLiteral("au"), QStringLiteral("UNBILLEDACCOUNT"));
        if (categoryColumn)
            sql += QStringLiteral("left join ITEMCATEGORY cat on cat.CATEGORYID = i.CATEGORYID ");
        // Leaves out items of type 3 and the item numbered "0". The coalesce is needed because a
        // comparison with null is not true, and items without a type would be lost with them.
        sql += QStringLiteral("where coalesce(i.ITEMTYPE, 0) <> 3 and i.ITEMNO <> '0' ");
        // The hidden root of the source's item tree is that file's own, no item to bring.
        if (HasColumn(QStringLiteral("ITEM"), QStringLiteral("ISROOT")))
            sql += QStringLiteral("and coalesce(i.ISROOT, 0) = 0 ");
        // Sorts by tree like the accounts: LFT in version 3, ITEM_INDENTED in version 2. For
        // another version the order is left to the server.
        if (version == 3)
            sql += QStringLiteral("order by i.FIRSTPARENTITEM, i.LFT, i.ITEMNO");
        else if (version == 2)
            sql += QStringLiteral("order by i.FIRSTPARENTITEM, i.ITEM_INDENTED");
        // The item list stays open on the main statement for the whole loop, while the second one
        // runs the quantity and cost queries for each item.
        TIBSQL& q = MainSQL();
        q.SetSQLText(sql);
        q.ExecQuery();
        const QString today = DateText(QDate::currentDate());
        while (!q.Eof()) {
            const QString itemNo = Text(q, "ITEMNO");
            const bool parent = Int(q, "CHILDREN") > 0;
            Currency quantity;
            Currency value;
            // The quantity has to be read before the cost, because GET_ITEMCOST takes it as a
            // parameter. When a procedure returns no row or a null, the amount stays at zero.
            TIBSQL& s = SecondSQL();
            s.SetSQLText(QStringLiteral("select QUANTITY from GETITEMQUANTITY(:ITEMNO, :FDATE, -1)"));
            s.ParamByName(QStringLiteral("ITEMNO")).SetAsString(itemNo);
            s.ParamByName(QStringLiteral("FDATE")).SetAsDate(TDateTime::FromQDate(lastDate));
            s.ExecQuery();
            if (!s.Eof() && !s.Fields(0).IsNull())
                quantity = s.Fields(0).AsCurrency();
            s.Close();
            if (fifo) {
                // For FIFO the value is the COSTBAL of GET_OBITEMS, which takes no quantity; the
                // other branch passes on the quantity just read.
                s.SetSQLText(QStringLiteral("select COSTBAL from GET_OBITEMS(:ITEMNO, :FDATE)"));
                s.ParamByName(QStringLiteral("ITEMNO")).SetAsString(itemNo);
                s.ParamByName(QStringLiteral("FDATE")).SetAsDate(TDateTime::FromQDate(lastDate));
            } else {
                s.SetSQLText(QStringLiteral("select COST from GET_ITEMCOST(:ITEMNO, :FDATE, :QTY, -1)"));
                s.ParamByName(QStringLiteral("ITEMNO")).SetAsString(itemNo);
                s.ParamByName(QStringLiteral("FDATE")).SetAsDate(TDateTime::FromQDate(lastDate));
                s.ParamByName(QStringLiteral("QTY")).SetAsCurrency(quantity);
            }
            s.ExecQuery();
            if (!s.Eof() && !s.Fields(0).IsNull())
                value = s.Fields(0).AsCurrency();
            s.Close();
            // Writes zero for a negative amount and for an item that has children. A quantity of
            // 12 stays 12 for an item without children and becomes 0 for a parent; -3 becomes 0 in
            // either case.
            const auto own = [&](Currency v) { return MoneyText(v >= Currency() && !parent ? v : Currency()); };
            const int type = Int(q, "ITEMTYPE");
            // Type 0, which a null type also becomes, is an inventory part, type 1 a non-inventory
            // part, and any other a service. Without a category column the cell gets a fixed word
            // instead of a name.
            QStringList row{itemNo, Text(q, "ITEMDESCRIPTION"),
                            type == 0 ? STR_INVENTORY_PART.Text() : type == 1 ? STR_NON_INVENTORY_PART.Text() : STR_SERVICE.Text(),
                            categoryColumn ? Text(q, "CATEGORYNAME") : STR_ITEM_CATEGORY_WORD.Text(), own(quantity), own(value)};
            if (version == 3)
                row << own(Money(q, "QTYCONTROL"));
            row << Text(q, "WAREHOUSENAME") << today << Text(q, "UNIT1") << Text(q, "UNIT2") << Text(q, "UNIT3")
                << MoneyText(Money(q, "RATIO2")) << MoneyText(Money(q, "RATIO3"));
            if (version == 3)
                row << Text(q, "UNITCONTROL");
            for (const char* price : {"UNITPRICE", "UNITPRICE2", "UNITPRICE3", "UNITPRICE4", "UNITPRICE5"})
                row << MoneyText(Money(q, price));
            row << Text(q, "DISCPC") << Text(q, "TAXCODES") << MoneyText(Money(q, "MINIMUMQTY")) << Text(q, "VENDORNAME");
            if (version >= 2)
                row << Text(q, "PTAXCODES");
            row << JoinCodeName(Text(q, "INVENTORYGLACCNT"), Text(q, "INVNAME"))
                << JoinCodeName(Text(q, "SALESGLACCNT"), Text(q, "SALESNAME"))
                << JoinCodeName(Text(q, "SALESRETGLACCNT"), Text(q, "SRETNAME"));
            if (version >= 2)
                row << JoinCodeName(Text(q, "SALESDISCOUNTACCNT"), Text(q, "SDISCNAME"));
            row << JoinCodeName(Text(q, "COGSGLACCNT"), Text(q, "COGSNAME"))
                << JoinCodeName(Text(q, "PURCHASERETGLACCNT"), Text(q, "PRETNAME"));
            // The goods in transit account closes the list of accounts in both versions; in
            // version 3 the unbilled account goes in before it.
            if (version == 2)
                row << JoinCodeName(Text(q, "GOODSTRANSITACCNT"), Text(q, "TRANSITNAME"));
            if (version == 3)
                row << JoinCodeName(Text(q, "UNBILLEDACCOUNT"), Text(q, "UNBILLEDNAME"))
                    << JoinCodeName(Text(q, "GOODSTRANSITACCNT"), Text(q, "TRANSITNAME"));
            // Sources from version 2 on give ten reserved cells, others five. The name is built as
            // a temporary that lives until the end of the statement, so its pointer is valid while
            // Text uses it, but must not be kept for later.
            for (int r = 1; r <= (version >= 2 ? 10 : 5); ++r)
                row << Text(q, QStringLiteral("RESERVED%1").arg(r).toLatin1().constData());
            row << Text(q, "NOTES") << Text(q, "PARENTITEM");
            if (version == 3) {
                // Only 1 and 2 have a word. A null or absent type becomes -1 and leaves the cell
                // empty, like any other number.
                const int sn = Int(q, "SERIALNUMBERTYPE", -1);
                row << Flag(q, "MANAGESN") << Flag(q, "FORCESN") << Flag(q, "DELIVERNOSTOCKSN")
                    << (sn == 1 ? STR_UNIQUE_NUMBER.Text() : sn == 2 ? STR_BATCH_NUMBER.Text() : QString())
                    << Flag(q, "MANAGEEXPIRED");
            }
            // Below version 2 the query does not join departments and projects, so the default
            // names are written instead.
            row << (version >= 2 ? Text(q, "DEPTNAME") : STR_DEF_DEPT_NAME.Text())
                << (version >= 2 ? Text(q, "PROJECTNAME") : STR_DEF_PROJECT_NAME.Text());
            if (version == 3)
                for (const char* m : {"WEIGHT", "DELIVERYLEADTIME", "DIMHEIGHT", "DIMWIDTH", "DIMDEPTH"})
                    row << MoneyText(Money(q, m));
            AddRow(row);
            q.Next();
        }
        q.Close();
    } catch (const EExtractError&) {
        // An extract error goes on to the caller with its kind and text, where any other failure
        // is reduced to an empty table and false.
        throw;
    } catch (const Exception&) {
        BeginTable(0);
        return false;
    }
    return EndTable();
}

// ---- fixed assets ----

bool TGDBExtracData_FAFiscal::ReadCompanyData()
{
    // No version is asked for: the same three columns are read from any source, and one that lacks
    // them ends in the handler.
    BeginTable(3);
    try {
        TIBSQL& q = MainSQL();
        q.SetSQLText(QStringLiteral("select FAFISDESC, FISESTLIFE, DEPRMETHOD from FAFISCAL order by ASSETFISTYPE"));
        q.ExecQuery();
        while (!q.Eof()) {
            // A null method is passed on as -1, so that it cannot be taken for method 0.
            AddRow({Text(q, "FAFISDESC"), Text(q, "FISESTLIFE"), ImportDeprMethodText(Int(q, "DEPRMETHOD", -1))});
            q.Next();
        }
        q.Close();
    } catch (const Exception&) {
        BeginTable(3);
        return false;
    }
    return EndTable();
}

bool TGDBExtracData_FAType::ReadCompanyData()
{
    // The left join keeps an asset type that has no fiscal type; its second cell is then empty.
    BeginTable(2);
    try {
        TIBSQL& q = MainSQL();
        q.SetSQLText(QStringLiteral("select t.FATYPEDESC, f.FAFISDESC from FASETTYP t left join FAFISCAL f "
                                    "on f.ASSETFISTYPE = t.AFISTYPEID order by t.ASSETTYPE"));
        q.ExecQuery();
        while (!q.Eof()) {
            AddRow({Text(q, "FATYPEDESC"), Text(q, "FAFISDESC")});
            q.Next();
        }
        q.Close();
    } catch (const Exception&) {
        BeginTable(2);
        return false;
    }
    return EndTable();
}

bool TGDBExtractData_FixedAsset::ReadCompanyData()
{
    BeginTable(23);
    try {
        const int version = GetSourceVersion();
        if (version == 0)
            return false;
        // The asset list itself runs on the second statement, so HasColumn and BalanceDates must
        // not be called inside this loop: they would close the list.
        TIBSQL& q = SecondSQL();
        // DEPRSOFAR adds up the journal lines booked for the asset on its accumulated depreciation
        // account, from its usage date to its last journal date. Disposed assets are left out, and
        // a null flag counts as not disposed. The name of the asset account is returned as
        // ASSETNAME1 because the asset's own columns already hold an ASSETNAME.
        q.SetSQLText(QStringLiteral(
            "select a.*, t.FATYPEDESC, d.DEPTNAME, g1.ACCOUNTNAME as ASSETNAME1, g2.ACCOUNTNAME as ACMNAME, "
            "g3.ACCOUNTNAME as EXPNAME, "
            "(select sum(h.BASEAMOUNT) from GLHIST h where h.SOURCE = 'GL' and h.TRANSTYPE = 'JV' and h.FASSETID = a.ASSETID "
            " and h.GLACCOUNT = a.ACMDEPRACC and h.TRANSDATE >= a.USAGEDATE and h.TRANSDATE <= a.LASTJOURNALDATE) as DEPRSOFAR "
            "from FIXASSET a left join FASETTYP t on t.ASSETTYPE = a.ASSETTYPE left join DEPARTMENT d on d.DEPTID = a.DEPTID "
            "left join GLACCNT g1 on g1.GLACCOUNT = a.ASSETACC left join GLACCNT g2 on g2.GLACCOUNT = a.ACMDEPRACC "
            "left join GLACCNT g3 on g3.GLACCOUNT = a.DEPREXPACC where coalesce(a.DISPOSED, 0) <> 1 order by a.ASSETCODE"));
        q.ExecQuery();
        while (!q.Eof()) {
            // The life is stored in months and split into two cells: 62 gives 5 years and 2
            // months.
            const int life = Int(q, "ESTIMATEDLIFE");
            // Without a last journal date nothing has been depreciated yet. The row then shows the
            // purchase date in its place and "0" as the amount.
            const QDate last = DateOf(q, "LASTJOURNALDATE");
            // The depreciation so far is what the ledger holds against the accumulated account.
            const Currency sofar = last.isValid() ? -Money(q, "DEPRSOFAR") : Currency();
            // The cells must add up to the 23 of BeginTable; the last one is the asset's key in
            // the source, the kind of number CopyPurchaseLines and CopyHistory of
            // TFixedAssetImport take. The depreciation is written without its sign, so a ledger
            // sum of -1,200 or 1,200 both show 1,200. QUANTITY is asked for only in version 3, and
            // a null there counts as one asset.
            AddRow({Text(q, "ASSETCODE"), Text(q, "ASSETNAME"), Text(q, "FATYPEDESC"), DateText(DateOf(q, "PURCHASEDATE")),
                    DateText(DateOf(q, "USAGEDATE")), ImportDeprMethodText(Int(q, "DEPMETHOD", -1)), QString::number(life / 12),
                    QString::number(life % 12), MoneyText(Money(q, "DEPRECIATIONRATE")),
                    JoinCodeName(Text(q, "ASSETACC"), Text(q, "ASSETNAME1")), JoinCodeName(Text(q, "ACMDEPRACC"), Text(q, "ACMNAME")),
                    JoinCodeName(Text(q, "DEPREXPACC"), Text(q, "EXPNAME")), MoneyText(Money(q, "ASSETCOST")),
                    MoneyText(Money(q, "RESIDU")), Flag(q, "FISASSET"), Flag(q, "DISPOSED"), Text(q, "NOTES"),
                    // an asset with no quantity is one asset
                    version == 3 && !q.FieldByName(QStringLiteral("QUANTITY")).IsNull() ? MoneyText(Money(q, "QUANTITY"))
                                                                                        : QStringLiteral("1"), Flag(q, "INTANGIBLE"),
                    Text(q, "DEPTNAME"), DateText(last.isValid() ? last : DateOf(q, "PURCHASEDATE")),
                    last.isValid() ? MoneyText(sofar < Currency() ? -sofar : sofar) : QStringLiteral("0"), Text(q, "ASSETID")});
            q.Next();
        }
        q.Close();
    } catch (const Exception&) {
        BeginTable(23);
        return false;
    }
    return EndTable();
}

// ---- departments, projects, categories, costs ----

namespace {

// The common loop of the readers whose cells are all plain text: it runs the query and passes the
// named columns of each record on through the callback. It catches nothing, so the caller has to
// deal with a failing query.
bool ReadPlain(TGDBExtractData& reader, TIBSQL& q, const QString& sql, const std::vector<const char*>& columns,
               const std::function<void(const QStringList&)>& add)
{
    q.SetSQLText(sql);
    q.ExecQuery();
    while (!q.Eof()) {
        QStringList row;
        for (const char* c : columns)
            row << Text(q, c);
        add(row);
        q.Next();
    }
    q.Close();
    (void)reader;
    return true;
}

} // namespace

// Writes the whole ReadCompanyData of such a reader. The width has to equal the number of column
// names, as AddRow cuts off or fills up the difference silently. The names must be those the query
// returns, aliases included. The query must be a string literal, since QStringLiteral takes
// nothing else; the commas inside it do not split the macro's arguments.
#define KESTROVA_PLAIN_READER(Class, Width, Sql, ...)                                                                \
    bool Class::ReadCompanyData()                                                                                    \
    {                                                                                                                \
        BeginTable(Width);                                                                                           \
        try {                                                                                                        \
            ReadPlain(*this, MainSQL(), QStringLiteral(Sql), {__VA_ARGS__}, [this](const QStringList& r) { AddRow(r); }); \
        } catch (const Exception&) {                                                                                 \
            BeginTable(Width);                                                                                       \
            return false;                                                                                            \
        }                                                                                                            \
        return EndTable();                                                                                           \
    }

// In these four readers a source without the table or one of its columns ends in the macro's
// handler, with no rows and false. A table that exists but is empty gives the same answer.
KESTROVA_PLAIN_READER(TGDBExtractData_Dept, 4,
                      "select DEPTNO, DEPTNAME, DESCRIPTION, CONTACT_NAME from DEPARTMENT order by DEPTNO", "DEPTNO",
                      "DEPTNAME", "DESCRIPTION", "CONTACT_NAME")
KESTROVA_PLAIN_READER(TGDBExtractData_Project, 6,
                      "select p.PROJECTNO, p.PROJECTNAME, p.DESCRIPTION, p.CONTACTNAME, p.MANAGERNAME, c.NAME as CUSTOMERNAME "
                      "from PROJECT p left join PERSONDATA c on c.ID = p.LINKEDCUSTOMER order by p.PROJECTNO",
                      "PROJECTNO", "PROJECTNAME", "DESCRIPTION", "CONTACTNAME", "MANAGERNAME", "CUSTOMERNAME")
KESTROVA_PLAIN_READER(TGDBExtractData_ItemCategory, 1, "select NAME from ITEMCATEGORY order by CATEGORYID", "NAME")
KESTROVA_PLAIN_READER(TGDBExtractData_WpaCategory, 1, "select NAME from PPACATEGORY order by ID", "NAME")
#undef KESTROVA_PLAIN_READER

bool TGDBExtractData_ProjectCost::ReadCompanyData()
{
    BeginTable(4);
    try {
        TIBSQL& q = MainSQL();
        // Suspended costs stay behind; a null flag counts as not suspended.
        q.SetSQLText(QStringLiteral("select PROJECTCOSTNO, DESCRIPTION, COSTTYPE, EXPENSEACCOUNT from PROJECTCOST "
                                    "where coalesce(SUSPENDED, 0) = 0 order by PROJECTCOSTNO"));
        q.ExecQuery();
        while (!q.Eof()) {
            // Any cost type other than 0 is written as an indirect cost; a null type reads as 0
            // and so as a direct one.
            AddRow({Text(q, "PROJECTCOSTNO"), Text(q, "DESCRIPTION"),
                    Int(q, "COSTTYPE") != 0 ? STR_INDIRECT_COST.Text() : STR_DIRECT_COST.Text(), Text(q, "EXPENSEACCOUNT")});
            q.Next();
        }
        q.Close();
    } catch (const Exception&) {
        BeginTable(4);
        return false;
    }
    return EndTable();
}

// ---- price analyses, selling prices, bills of material ----

bool TGDBExtractData_Analysis::ReadCompanyData()
{
    BeginTable(13);
    try {
        TIBSQL& q = MainSQL();
        // One row for each detail line, with the analysis's own data repeated on it: materials as
        // kind 1, costs as kind 2. The casts give the null columns of the first half a text type
        // wide enough for the cost number and name of the second. A union is sorted by position: 1
        // is the ID, 5 the estimator, 7 the kind and 8 the sequence, so materials come before
        // costs. An analysis without lines gives no row.
        q.SetSQLText(QStringLiteral(
            "select a.ID, a.ANALYSISNO, a.DESCRIPTION, c.NAME as CATEGORY, a.ESTIMATOR, a.NOTES, 1 as KIND, m.SEQ, "
            "m.ITEMNO, i.ITEMDESCRIPTION, cast(null as varchar(30)) as COSTNO, cast(null as varchar(125)) as COSTDESC, "
            "m.QUANTITY, m.UNIT, m.UNITRATIO, m.MEMO "
            "from PROJECTPRICEANALYSIS a join PPAMATERIAL m on m.ID = a.ID left join ITEM i on i.ITEMNO = m.ITEMNO "
            "left join PPACATEGORY c on c.ID = a.PPACATEGORYID where coalesce(a.SUSPENDED, 0) = 0 "
            "union all "
            "select a.ID, a.ANALYSISNO, a.DESCRIPTION, c.NAME, a.ESTIMATOR, a.NOTES, 2, k.SEQ, null, null, "
            "p.PROJECTCOSTNO, p.DESCRIPTION, k.QUANTITY, k.UNIT, 1, k.MEMO "
            "from PROJECTPRICEANALYSIS a join PPACOST k on k.ID = a.ID left join PROJECTCOST p on p.ID = k.COSTID "
            "left join PPACATEGORY c on c.ID = a.PPACATEGORYID where coalesce(a.SUSPENDED, 0) = 0 "
            "order by 1, 5, 7, 8"));
        q.ExecQuery();
        while (!q.Eof()) {
            AddRow({Text(q, "ANALYSISNO"), Text(q, "DESCRIPTION"), Text(q, "CATEGORY"), Text(q, "ESTIMATOR"), Text(q, "NOTES"),
                    Text(q, "ITEMNO"), Text(q, "ITEMDESCRIPTION"), Text(q, "COSTNO"), Text(q, "COSTDESC"),
                    MoneyText(Money(q, "QUANTITY")), Text(q, "UNIT"), MoneyText(Money(q, "UNITRATIO")), Text(q, "MEMO")});
            q.Next();
        }
        q.Close();
    } catch (const Exception&) {
        BeginTable(13);
        return false;
    }
    return EndTable();
}

bool TGDBExtractData_SalesPrice::ReadCompanyData()
{
    BeginTable(8);
    try {
        // The selling prices of older files live in tables this program no longer knows: they
        // give no rows.
        if (GetSourceVersion() != 3)
            return false;
        TIBSQL& head = SecondSQL();
        // Takes the price list with the latest effective date. If lists 4 and 7 share that date,
        // the highest ID wins, so 7 is read.
        head.SetSQLText(QStringLiteral("select first 1 ID from MATERIALSTANDARDCOST where EFFECTIVEDATE = "
                                       "(select max(EFFECTIVEDATE) from MATERIALSTANDARDCOST) order by ID desc"));
        head.ExecQuery();
        // The ID is copied and the statement closed before the prices are read; 0 stands for no
        // price list at all.
        const int id = head.Eof() ? 0 : head.Fields(0).AsInteger();
        head.Close();
        TIBSQL& q = MainSQL();
        q.SetSQLText(QStringLiteral("select d.ITEMNO, i.ITEMDESCRIPTION, d.STANDARDCOST, d.PRICE1, d.PRICE2, d.PRICE3, d.PRICE4, "
                                    "d.PRICE5 from MATERIALSTDCOSTDET d left join ITEM i on i.ITEMNO = d.ITEMNO where d.ID = :ID "
                                    "order by d.ITEMNO"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecQuery();
        while (!q.Eof()) {
            QStringList row{Text(q, "ITEMNO"), Text(q, "ITEMDESCRIPTION")};
            for (const char* c : {"STANDARDCOST", "PRICE1", "PRICE2", "PRICE3", "PRICE4", "PRICE5"})
                row << MoneyText(Money(q, c));
            AddRow(row);
            q.Next();
        }
        q.Close();
    } catch (const Exception&) {
        BeginTable(8);
        return false;
    }
    return EndTable();
}

bool TGDBExtractData_BOM::ReadCompanyData()
{
    // The 31 cells are 9 for the bill, 5 reserved ones, 4 for the material and the expense, 3 for
    // quantity, unit and ratio, and 10 reserved ones of the detail.
    BeginTable(31);
    try {
        if (GetSourceVersion() != 3)
            return false;
        TIBSQL& q = MainSQL();
        // The item's reserved columns are renamed D1 to D10, because the bill's own RESERVED1 to
        // RESERVED5 are in the same select list.
        QString reserved;
        for (int r = 1; r <= 10; ++r)
            reserved += QStringLiteral(", mi.RESERVED%1 as D%1").arg(r);
        // No new names are needed here: a union takes its column names from the first half. The
        // number and order of the columns must match that half, though.
        QString expenseReserved;
        for (int r = 1; r <= 10; ++r)
            expenseReserved += QStringLiteral(", e.RESERVED%1").arg(r);
        // One row for each line of a bill, with the bill's data repeated: materials as type 1,
        // expenses as type 2, where CONVHOUR fills the quantity column. The sort positions 1, 15
        // and 16 are the bill number, the detail type and the sequence. Suspended bills are left
        // out, and a bill without lines gives no row.
        q.SetSQLText(QStringLiteral(
            "select b.BOMNO, b.DESCRIPTION, b.BOMISDEFAULT, b.ITEMNO, i.ITEMDESCRIPTION, b.MINQTY, b.QTYBUILD, b.UNIT, "
            "b.UNITRATIO, b.RESERVED1, b.RESERVED2, b.RESERVED3, b.RESERVED4, b.RESERVED5, 1 as DETAILTYPE, m.SEQ, "
            "m.MATERIALNO as DETAILNO, mi.ITEMDESCRIPTION as DETAILNAME, m.MATERIALQTY as DETAILQTY, m.UNIT as DETAILUNIT, "
            "m.UNITRATIO as DETAILRATIO") + reserved +
                     QStringLiteral(" from PRODBOM b join PRODBOMMAT m on m.BOMID = b.BOMID left join ITEM i on i.ITEMNO = b.ITEMNO "
                                    "left join ITEM mi on mi.ITEMNO = m.MATERIALNO where coalesce(b.SUSPENDED, 0) = 0 "
                                    "union all "
                                    "select b.BOMNO, b.DESCRIPTION, b.BOMISDEFAULT, b.ITEMNO, i.ITEMDESCRIPTION, b.MINQTY, b.QTYBUILD, "
                                    "b.UNIT, b.UNITRATIO, b.RESERVED1, b.RESERVED2, b.RESERVED3, b.RESERVED4, b.RESERVED5, 2, e.SEQ, "
                                    "x.EXPENSENO, x.EXPENSENAME, e.CONVHOUR, null, 1") +
                     expenseReserved +
                     QStringLiteral(" from PRODBOM b join PRODBOMEXPENSE e on e.BOMID = b.BOMID left join ITEM i on i.ITEMNO = b.ITEMNO "
                                    "left join PRODEXPENSE x on x.EXPENSEID = e.PRODEXPENSEID where coalesce(b.SUSPENDED, 0) = 0 "
                                    "order by 1, 15, 16"));
        q.ExecQuery();
        while (!q.Eof()) {
            const bool material = Int(q, "DETAILTYPE") == 1;
            QStringList row{Text(q, "BOMNO"), Text(q, "DESCRIPTION"), Flag(q, "BOMISDEFAULT"), Text(q, "ITEMNO"),
                            Text(q, "ITEMDESCRIPTION"), MoneyText(Money(q, "MINQTY")), MoneyText(Money(q, "QTYBUILD")),
                            Text(q, "UNIT"), MoneyText(Money(q, "UNITRATIO"))};
            // Read by position, counted from 0: the nine columns of the bill are 0 to 8, so r = 1
            // reads column 9, which is RESERVED1. A column added to the front of the query shifts
            // this loop and the one for the detail.
            for (int r = 1; r <= 5; ++r)
                row << q.Fields(8 + r).AsString();
            // Material and expense have a pair of cells each, and the pair that does not apply
            // stays empty; that is how the two kinds of line differ in the table.
            if (material)
                row << Text(q, "DETAILNO") << Text(q, "DETAILNAME") << QString() << QString();
            else
                row << QString() << QString() << Text(q, "DETAILNO") << Text(q, "DETAILNAME");
            // An expense has no unit, and its ratio is written as a plain 1.
            row << MoneyText(Money(q, "DETAILQTY")) << (material ? Text(q, "DETAILUNIT") : QString())
                << (material ? MoneyText(Money(q, "DETAILRATIO")) : QStringLiteral("1"));
            // The detail's reserved columns follow DETAILRATIO, which is column 20, so r = 1 reads
            // column 21 and r = 10 the last one, 30.
            for (int r = 1; r <= 10; ++r)
                row << (q.Fields(20 + r).IsNull() ? QString() : q.Fields(20 + r).AsString());
            AddRow(row);
            q.Next();
        }
        q.Close();
    } catch (const Exception&) {
        BeginTable(31);
        return false;
    }
    return EndTable();
}
