// The structure compare: the structure of the database itself, read from its system tables into
// the form the script reader gives Data.SQL.

#include "dbadmin/DBComparerDM.h"
#include "dbadmin/DBComparerDMInternal.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

// ------------------------------------------------------------------ the extractor

namespace DBComparerDetail {

// Reads the database's system tables block by block and fills one TMetaStructure with comparable
// objects. TMetaSystemRows runs a query and hands out its cells as trimmed upper-case names, SQL
// names or numbers; MetaFieldTypeText turns the numeric type codes into type text. Names take two
// forms: an upper-case one to compare and group by, and the one from MetaSqlName for use in
// statements. ExtractStructure works inside its caller's transaction, while ExtractMetadataText
// brings its own and returns the result as text. Procedures and most triggers also carry Recreate
// statements, which the upgrade uses to put back what it dropped.
QString MetaSqlName(const QString& name)
{
    // The server's reserved words are names only in quotes.
    static const QSet<QString> reserved{
        "ADD", "ADMIN", "ALL", "ALTER", "AND", "ANY", "AS", "AT", "AVG", "BEGIN", "BETWEEN", "BIGINT", "BIT_LENGTH", "BLOB",
        "BOOLEAN", "BOTH", "BY", "CASE", "CAST", "CHAR", "CHAR_LENGTH", "CHARACTER", "CHARACTER_LENGTH", "CHECK", "CLOSE",
        "COLLATE", "COLUMN", "COMMIT", "CONNECT", "CONSTRAINT", "CORR", "COUNT", "COVAR_POP", "COVAR_SAMP", "CREATE", "CROSS",
        "CURRENT", "CURRENT_CONNECTION", "CURRENT_DATE", "CURRENT_ROLE", "CURRENT_TIME", "CURRENT_TIMESTAMP",
        "CURRENT_TRANSACTION", "CURRENT_USER", "CURSOR", "DATE", "DAY", "DEC", "DECIMAL", "DECLARE", "DEFAULT", "DELETE",
        "DELETING", "DETERMINISTIC", "DISCONNECT", "DISTINCT", "DOUBLE", "DROP", "ELSE", "END", "ESCAPE", "EXECUTE", "EXISTS",
        "EXTERNAL", "EXTRACT", "FALSE", "FETCH", "FILTER", "FLOAT", "FOR", "FOREIGN", "FROM", "FULL", "FUNCTION", "GDSCODE",
        "GLOBAL", "GRANT", "GROUP", "HAVING", "HOUR", "IN", "INDEX", "INNER", "INSENSITIVE", "INSERT", "INSERTING", "INT",
        "INTEGER", "INTO", "IS", "JOIN", "LEADING", "LEFT", "LIKE", "LONG", "LOWER", "MAX", "MERGE", "MIN", "MINUTE", "MONTH",
        "NATIONAL", "NATURAL", "NCHAR", "NO", "NOT", "NULL", "NUMERIC", "OCTET_LENGTH", "OF", "OFFSET", "ON", "ONLY", "OPEN",
        "OR", "ORDER", "OUTER", "OVER", "PARAMETER", "PLAN", "POSITION", "POST_EVENT", "PRECISION", "PRIMARY", "PROCEDURE",
        "REAL", "RECORD_VERSION", "RECREATE", "RECURSIVE", "REFERENCES", "REGR_AVGX", "REGR_AVGY", "REGR_COUNT",
        "REGR_INTERCEPT", "REGR_R2", "REGR_SLOPE", "REGR_SXX", "REGR_SXY", "REGR_SYY", "RELEASE", "RETURN", "RETURNING_VALUES",
        "RETURNS", "REVOKE", "RIGHT", "ROLLBACK", "ROW", "ROW_COUNT", "ROWS", "SAVEPOINT", "SCROLL", "SECOND", "SELECT",
        "SENSITIVE", "SET", "SIMILAR", "SMALLINT", "SOME", "SQLCODE", "SQLSTATE", "START", "STDDEV_POP", "STDDEV_SAMP", "SUM",
        "TABLE", "THEN", "TIME", "TIMESTAMP", "TO", "TRAILING", "TRIGGER", "TRIM", "TRUE", "UNION", "UNIQUE", "UNKNOWN",
        "UPDATE", "UPDATING", "UPPER", "USER", "USING", "VALUE", "VALUES", "VAR_POP", "VAR_SAMP", "VARCHAR", "VARIABLE",
        "VARYING", "VIEW", "WHEN", "WHERE", "WHILE", "WITH", "YEAR"};
    // Lower-case letters fail this pattern on purpose: the server folds an unquoted name to upper
    // case, so a name stored as Abc would no longer be found if it were written bare.
    static const QRegularExpression plain(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    // ITEM1 comes back as it is, while ORDER matches the pattern but is reserved and so goes on to
    // be quoted.
    if (plain.match(name).hasMatch() && !reserved.contains(name))
        return name;
    // A quote inside the name is doubled, so A"B becomes "A""B" and the identifier does not end
    // early.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// One running query over the system tables. The constructor executes it at once, so the object
// starts on the first row and callers loop with Eof and Next. Cells are addressed by their
// zero-based position in the select list: inserting a column in the middle of a query shifts the
// numbers used in its loop. The query is closed when the object leaves its block, which is why
// ExtractStructure gives each of its reads a scope of its own.
struct TMetaSystemRows {
    TIBSQL Q;
    TMetaSystemRows(TIBDatabase* db, TIBTransaction* tr, const QString& sql)
    {
        Q.SetDatabase(db);
        Q.SetTransaction(tr);
        Q.SetSQLText(sql);
        Q.ExecQuery();
    }
    ~TMetaSystemRows() { Q.Close(); }
    bool Eof() const { return Q.Eof(); }
    void Next() { Q.Next(); }
    // A null cell gives a null string, so callers test for absent sources and defaults with
    // isEmpty.
    QString Text(int i) const { return Q.Fields(i).IsNull() ? QString() : Q.Fields(i).AsString(); }
    // System names can come padded with blanks, hence the trim. The upper-casing makes this form
    // fit for comparing and as a map key, but not for a statement when the stored name has
    // lower-case letters; SqlName keeps the case for that.
    QString Name(int i) const { return Text(i).trimmed().toUpper(); }
    // The name as a statement writes it: quoted unless it is a plain upper-case word.
    QString SqlName(int i) const { return MetaSqlName(Text(i).trimmed()); }
    // Null counts as 0, which suits the flag columns, where null and 0 both mean not set. Use Null
    // where the difference matters.
    int Int(int i) const { return Q.Fields(i).IsNull() ? 0 : Q.Fields(i).AsInteger(); }
    bool Null(int i) const { return Q.Fields(i).IsNull(); }
};

// Builds the SQL text of a type from the codes in RDB$FIELDS. The segment length is accepted but
// left out of the text, so two BLOBs that differ only in it give the same text. A code without a
// case comes out as TYPE followed by its number, so it still compares equal to itself.
QString MetaFieldTypeText(int type, int subType, int length, int charLength, int precision, int scale, int segment)
{
    (void)segment;
    // Exact decimals are stored as scaled integers, so the storage type alone does not tell them
    // apart. A sub type of 1 or 2, or a negative scale, marks one: type 16, sub type 2, precision
    // 15 and scale -2 give DECIMAL(15,2). With no precision recorded, the storage size supplies
    // it: type 8 with scale -2 gives NUMERIC(9,2). Sub type 0 with scale 0 gives the plain integer
    // name.
    const auto numeric = [&](const char* plain) {
        if (subType == 1 || subType == 2 || scale < 0)
            return QStringLiteral("%1(%2,%3)").arg(subType == 2 ? QStringLiteral("DECIMAL") : QStringLiteral("NUMERIC"))
                .arg(precision > 0 ? precision : (type == 7 ? 4 : type == 8 ? 9 : 18))
                .arg(-scale);
        return QString::fromLatin1(plain);
    };
    switch (type) {
    case 7: return numeric("SMALLINT");
    case 8: return numeric("INTEGER");
    case 16: return numeric("BIGINT");
    case 10: return QStringLiteral("FLOAT");
    // Here the scale alone decides; a sub type without a negative scale leaves it DOUBLE
    // PRECISION.
    case 27: return scale < 0 ? numeric("DOUBLE PRECISION") : QStringLiteral("DOUBLE PRECISION");
    case 12: return QStringLiteral("DATE");
    case 13: return QStringLiteral("TIME");
    case 35: return QStringLiteral("TIMESTAMP");
    case 23: return QStringLiteral("BOOLEAN");
    // The field length counts bytes and the character length counts characters: a CHAR(20) in UTF8
    // has length 80 and character length 20. Bytes are used only when the character length is
    // missing, which Int reports as 0.
    case 14: return QStringLiteral("CHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 37: return QStringLiteral("VARCHAR(%1)").arg(charLength > 0 ? charLength : length);
    case 261: return QStringLiteral("BLOB SUB_TYPE %1").arg(subType);
    default: return QStringLiteral("TYPE%1").arg(type);
    }
}

} // namespace DBComparerDetail

// Collects the user's objects in a fixed sequence of blocks and returns them by value. The
// transaction stays the caller's: it is started here when it is not running yet, but neither
// committed nor rolled back, so the caller has to end it.
TMetaStructure ExtractStructure(TIBDatabase* db, TIBTransaction* tr)
{
    if (!tr->InTransaction())
        tr->StartTransaction();
    TMetaStructure s;
    // Tables and their columns, in one pass over the fields.
    {
        // The loop below starts a new table whenever the relation name changes, so the sort by
        // relation name is needed to keep a table's columns together. Views are kept out by their
        // RDB$VIEW_BLR; they are added by name in the last block.
        TMetaSystemRows r(db, tr, QStringLiteral(
            "select RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_SOURCE, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, "
            "F.RDB$FIELD_LENGTH, F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, F.RDB$SEGMENT_LENGTH, "
            "RF.RDB$DEFAULT_SOURCE, RF.RDB$NULL_FLAG, F.RDB$NULL_FLAG, F.RDB$COMPUTED_SOURCE, F.RDB$DEFAULT_SOURCE "
            "from RDB$RELATIONS R join RDB$RELATION_FIELDS RF on RF.RDB$RELATION_NAME = R.RDB$RELATION_NAME "
            "join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
            "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null "
            "order by RF.RDB$RELATION_NAME, RF.RDB$FIELD_POSITION"));
        TMetaObject* table = nullptr;
        for (; !r.Eof(); r.Next()) {
            const QString name = r.Name(0);
            // The pointer is replaced in the same step that adds the next table, so it is not used
            // across a later Add.
            if (!table || table->Name != name) {
                TMetaObject t;
                t.Kind = QStringLiteral("TABLE");
                t.Name = name;
                table = &s.Add(t);
            }
            // A column declared with a plain type gets a domain the server names RDB$ plus a
            // number. That number differs between databases, so such a column is described by its
            // type; a column on a named domain is described by the domain's name.
            const QString source = r.Name(2);
            const bool ownDomain = !source.startsWith(QLatin1String("RDB$"));
            const QString baseType = MetaFieldTypeText(r.Int(3), r.Int(4), r.Int(5), r.Int(6), r.Int(7), r.Int(8), r.Int(9));
            QString type = ownDomain ? source : baseType;
            QString full = type;
            const QString def = MetaSqueeze(r.Text(10)).toUpper();
            // The order is type, default, then NOT NULL, giving for example MONEY DEFAULT 0 NOT
            // NULL. Only what the column itself declares enters this text, not what its domain
            // adds.
            if (!def.isEmpty())
                full += QLatin1Char(' ') + MetaCanonicalType(def);
            if (r.Int(11) == 1)
                full += QStringLiteral(" NOT NULL");
            // The same column goes into three maps: Columns holds the full text, ColumnTypes the
            // bare type or domain name, and ColumnInfo the separate parts filled in below.
            table->Columns.insert(r.Name(1), full);
            table->ColumnTypes.insert(r.Name(1), type);
            TMetaColumn c;
            c.Type = type;
            c.BaseType = baseType;
            c.OwnDefault = def.isEmpty() ? QString() : MetaCanonicalType(def);
            const QString domainDefault = MetaSqueeze(r.Text(14)).toUpper();
            // The column's own default wins over its domain's. A column without one on a domain
            // with DEFAULT 0 has an empty OwnDefault, while Default holds the domain's.
            c.Default = !c.OwnDefault.isEmpty() ? c.OwnDefault
                        : domainDefault.isEmpty() ? QString()
                                                  : MetaCanonicalType(domainDefault);
            c.OwnNotNull = r.Int(11) == 1;
            // Either flag is enough: a nullable declaration on a NOT NULL domain still gives a
            // column that refuses null, with OwnNotNull false and NotNull true.
            c.NotNull = c.OwnNotNull || r.Int(12) == 1;
            table->ColumnInfo.insert(r.Name(1), c);
        }
    }
    // Named constraints with their columns.
    {
        // Gives one row per key column. For a foreign key the joins go from the constraint to the
        // key it refers to, then to that key's index segment at the same position, so (A,B)
        // referring to T(X,Y) yields the rows A,X and B,Y. For primary and unique keys the
        // referred side is null. The sort keeps a constraint's rows together and its columns in
        // key order.
        TMetaSystemRows r(db, tr, QStringLiteral(
            "select RC.RDB$CONSTRAINT_NAME, RC.RDB$RELATION_NAME, RC.RDB$CONSTRAINT_TYPE, S.RDB$FIELD_NAME, "
            "RI.RDB$RELATION_NAME, RS.RDB$FIELD_NAME "
            "from RDB$RELATION_CONSTRAINTS RC join RDB$RELATIONS R on R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME "
            "left join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
            "left join RDB$REF_CONSTRAINTS RF on RF.RDB$CONSTRAINT_NAME = RC.RDB$CONSTRAINT_NAME "
            "left join RDB$RELATION_CONSTRAINTS RU on RU.RDB$CONSTRAINT_NAME = RF.RDB$CONST_NAME_UQ "
            "left join RDB$INDICES RI on RI.RDB$INDEX_NAME = RU.RDB$INDEX_NAME "
            "left join RDB$INDEX_SEGMENTS RS on RS.RDB$INDEX_NAME = RI.RDB$INDEX_NAME and RS.RDB$FIELD_POSITION = S.RDB$FIELD_POSITION "
            "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and RC.RDB$CONSTRAINT_TYPE in ('PRIMARY KEY', 'UNIQUE', 'FOREIGN KEY') "
            "order by RC.RDB$CONSTRAINT_NAME, S.RDB$FIELD_POSITION"));
        QString current, currentSql, table, kind, refTable;
        QStringList cols, refCols;
        // Turns the columns gathered so far into one object. It runs when the constraint name
        // changes and once after the loop; the first call finds no name and does nothing.
        const auto flush = [&] {
            if (current.isEmpty())
                return;
            TMetaObject c;
            c.Kind = QStringLiteral("CONSTRAINT");
            c.Name = current;
            c.SqlName = currentSql;
            c.Table = table;
            c.Definition = table + QLatin1Char(' ') + kind + QLatin1Char('(') + cols.join(QLatin1Char(',')) + QLatin1Char(')');
            // Meaning leaves the constraint's name out, as Definition does, but puts the kind
            // first. A foreign key on ORDERS gives the Definition ORDERS FOREIGN KEY(CUSTID)
            // REFERENCES CUSTOMER(ID) and the Meaning FOREIGN KEY ORDERS(CUSTID) CUSTOMER(ID).
            c.Meaning = kind + QLatin1Char(' ') + table + QLatin1Char('(') + cols.join(QLatin1Char(',')) + QLatin1Char(')');
            if (kind == QLatin1String("FOREIGN KEY")) {
                c.Definition += QStringLiteral(" REFERENCES ") + refTable + QLatin1Char('(') + refCols.join(QLatin1Char(',')) + QLatin1Char(')');
                c.Meaning += QLatin1Char(' ') + refTable + QLatin1Char('(') + refCols.join(QLatin1Char(',')) + QLatin1Char(')');
            }
            // A name the server gave is no name to compare by: the key counts by its meaning.
            if (current.startsWith(QLatin1String("INTEG_")))
                s.Unnamed.push_back(c);
            else
                s.Add(c);
        };
        for (; !r.Eof(); r.Next()) {
            if (r.Name(0) != current) {
                // Must come before the assignments below, which overwrite the values of the
                // constraint just finished.
                flush();
                current = r.Name(0);
                currentSql = r.SqlName(0);
                table = r.Name(1);
                kind = r.Name(2);
                refTable = r.Name(4);
                cols.clear();
                refCols.clear();
            }
            cols << r.Name(3);
            // Skipping null keeps the referred list empty for primary and unique keys instead of
            // filling it with blank names.
            if (!r.Null(5))
                refCols << r.Name(5);
        }
        // No name change follows the last constraint, so without this call it would be lost.
        flush();
    }
    // Indexes of their own (not those behind constraints).
    {
        // The server backs primary, unique and foreign keys with indexes; those are excluded here
        // because the block above already describes them as constraints. The left join keeps an
        // index without segments, such as one on an expression: its single row has a null field,
        // so its column list comes out empty.
        TMetaSystemRows r(db, tr, QStringLiteral(
            "select I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, I.RDB$UNIQUE_FLAG, I.RDB$INDEX_TYPE, S.RDB$FIELD_NAME "
            "from RDB$INDICES I left join RDB$INDEX_SEGMENTS S on S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
            "where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0 and not exists (select 1 from RDB$RELATION_CONSTRAINTS C "
            "where C.RDB$INDEX_NAME = I.RDB$INDEX_NAME) order by I.RDB$INDEX_NAME, S.RDB$FIELD_POSITION"));
        TMetaObject* index = nullptr;
        QStringList cols;
        bool unique = false, desc = false;
        // Completes the index added earlier, once its columns are known. A unique descending index
        // on ITEM over A and B reads UNIQUE DESC ITEM(A,B).
        const auto flush = [&] {
            if (index)
                index->Definition = QStringLiteral("%1%2%3(%4)")
                                        .arg(unique ? QStringLiteral("UNIQUE ") : QString(), desc ? QStringLiteral("DESC ") : QString(),
                                             index->Table, cols.join(QLatin1Char(',')));
        };
        for (; !r.Eof(); r.Next()) {
            if (!index || index->Name != r.Name(0)) {
                // Writes through the pointer to the previous index, so it has to run before Add
                // below and before the columns and flags are reset.
                flush();
                TMetaObject i;
                i.Kind = QStringLiteral("INDEX");
                i.Name = r.Name(0);
                i.Table = r.Name(1);
                index = &s.Add(i);
                cols.clear();
                unique = r.Int(2) == 1;
                desc = r.Int(3) == 1;
            }
            cols << r.Name(4);
        }
        flush();
    }
    // Procedures with their parameter names and bodies, and the statements that create them
    // again as they are.
    {
        // Four maps keyed by the upper-case procedure name. The name lists go into the Definition
        // that is compared; the declarations, with types and defaults, serve only the Recreate
        // statements. They are filled in a first query, because a procedure's object needs its
        // complete parameter lists.
        QMap<QString, QStringList> inputs, outputs, inputDecl, outputDecl;
        {
            TMetaSystemRows r(db, tr, QStringLiteral("select P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_NAME, P.RDB$PARAMETER_TYPE, "
                                                 "P.RDB$FIELD_SOURCE, F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, "
                                                 "F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_PRECISION, F.RDB$FIELD_SCALE, F.RDB$SEGMENT_LENGTH, "
                                                 "P.RDB$PARAMETER_MECHANISM, P.RDB$RELATION_NAME, P.RDB$FIELD_NAME, P.RDB$DEFAULT_SOURCE, "
                                                 "P.RDB$NULL_FLAG "
                                                 "from RDB$PROCEDURE_PARAMETERS P left join RDB$FIELDS F on F.RDB$FIELD_NAME = P.RDB$FIELD_SOURCE "
                                                 "where coalesce(P.RDB$SYSTEM_FLAG, 0) = 0 "
                                                 "and P.RDB$PACKAGE_NAME is null "
                                                 "order by P.RDB$PROCEDURE_NAME, P.RDB$PARAMETER_TYPE, P.RDB$PARAMETER_NUMBER"));
            for (; !r.Eof(); r.Next()) {
                (r.Int(2) == 0 ? inputs : outputs)[r.Name(0)] << r.Name(1);
                const QString source = r.Name(3);
                QString type;
                // The column reference is tested first, since such a parameter also has a field
                // source and would otherwise be written with that. The three branches give, for
                // example, TYPE OF COLUMN ITEM.ITEMNO, then MONEY or TYPE OF MONEY for a named
                // domain depending on the mechanism, then a plain type such as INTEGER.
                if (!r.Null(12) && !r.Name(12).isEmpty())
                    type = QStringLiteral("TYPE OF COLUMN %1.%2").arg(r.SqlName(12), r.SqlName(13));
                else if (!source.startsWith(QLatin1String("RDB$")))
                    type = (r.Int(11) == 1 ? QStringLiteral("TYPE OF ") : QString()) + r.SqlName(3);
                else
                    type = MetaFieldTypeText(r.Int(4), r.Int(5), r.Int(6), r.Int(7), r.Int(8), r.Int(9), r.Int(10));
                QString decl = r.SqlName(1) + QLatin1Char(' ') + type;
                if (r.Int(15) == 1)
                    decl += QStringLiteral(" NOT NULL");
                // The default is appended as stored, without a keyword being added here, and has
                // to follow NOT NULL.
                const QString def = r.Text(14).trimmed();
                if (!def.isEmpty())
                    decl += QLatin1Char(' ') + def;
                (r.Int(2) == 0 ? inputDecl : outputDecl)[r.Name(0)] << decl;
            }
        }
        TMetaSystemRows r(db, tr, QStringLiteral("select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
                                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$PACKAGE_NAME is null"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject p;
            p.Kind = QStringLiteral("PROCEDURE");
            p.Name = r.Name(0);
            p.SqlName = r.SqlName(0);
            p.Definition = QStringLiteral("(%1) RETURNS (%2) AS %3")
                               .arg(inputs.value(p.Name).join(QLatin1Char(',')), outputs.value(p.Name).join(QLatin1Char(',')),
                                    MetaCanonicalBody(r.Text(1)));
            // This head is shared by both Recreate statements: entry 0 has an empty body, entry 1
            // the real one. RestoreDroppedProcedures and RebuildPass run entry 0 for their
            // procedures before any entry 1, so procedures that call each other compile in
            // whatever order they come.
            QString head = QStringLiteral("CREATE OR ALTER PROCEDURE ") + p.SqlName;
            // Without parameters the brackets are left out altogether, as the RETURNS clause is
            // below when there are no results.
            if (inputDecl.contains(p.Name))
                head += QStringLiteral(" (") + inputDecl.value(p.Name).join(QStringLiteral(", ")) + QLatin1Char(')');
            if (outputDecl.contains(p.Name))
                head += QStringLiteral("\r\nRETURNS (") + outputDecl.value(p.Name).join(QStringLiteral(", ")) + QLatin1Char(')');
            QString body = r.Text(1).trimmed();
            static const QRegularExpression startsWithAs(QStringLiteral("^AS\\b"), QRegularExpression::CaseInsensitiveOption);
            // The stored source may begin with AS or directly with the declarations or BEGIN, so
            // AS is added only when it is absent. The word boundary keeps a longer word that
            // merely starts with those letters from counting.
            if (!startsWithAs.match(body).hasMatch())
                body.prepend(QStringLiteral("AS\r\n"));
            // The empty body of a procedure with results suspends, so that a procedure that
            // selects from it compiles against it.
            p.Recreate << head + (outputDecl.contains(p.Name) ? QStringLiteral("\r\nAS BEGIN SUSPEND; END") : QStringLiteral("\r\nAS BEGIN EXIT; END"))
                       << head + QStringLiteral("\r\n") + body;
            s.Add(p);
        }
    }
    // Triggers of the tables (not the server's own).
    {
        TMetaSystemRows r(db, tr, QStringLiteral("select RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_SOURCE, RDB$TRIGGER_TYPE, "
                                             "RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE from RDB$TRIGGERS "
                                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject t;
            t.Kind = QStringLiteral("TRIGGER");
            t.Name = r.Name(0);
            t.SqlName = r.SqlName(0);
            t.Table = r.Name(1);
            t.Definition = t.Table + QStringLiteral(" AS ") + MetaCanonicalBody(r.Text(2));
            // Kept apart from Definition, so switching a trigger off does not alter the definition
            // text. ComparePass reads this flag to switch the same triggers off again after the
            // script.
            t.Inactive = r.Int(5) == 1;
            // The statement that creates it again: its table (or the database event), its
            // activity, moment, actions and position.
            const int type = r.Int(3);
            QString when;
            // Table triggers have codes below 8192 and database triggers codes from 8192 to 8196.
            // For other codes the clause stays empty and the trigger gets no Recreate statement.
            if (!t.Table.isEmpty() && type > 0 && type < 8192) {
                static const char* const actions[] = {"", "INSERT", "UPDATE", "DELETE"};
                QStringList acts;
                // After adding 1, the code holds up to three actions in two-bit slots starting at
                // bits 1, 3 and 5; an empty slot is 0. Code 17 becomes 18, binary 10010, whose
                // slots read 1, 2 and 0: INSERT OR UPDATE. The moment comes from the parity: 17 is
                // odd, so BEFORE, while 18 has the same actions with AFTER.
                for (int shift : {1, 3, 5})
                    if (const int a = ((type + 1) >> shift) & 3)
                        acts << QString::fromLatin1(actions[a]);
                when = QStringLiteral("FOR %1 %2 %3 %4").arg(r.SqlName(1), r.Int(5) == 1 ? QStringLiteral("INACTIVE") : QStringLiteral("ACTIVE"),
                                                           ((type - 1) & 1) ? QStringLiteral("AFTER") : QStringLiteral("BEFORE"),
                                                           acts.join(QStringLiteral(" OR ")));
            } else if (t.Table.isEmpty() && type >= 8192 && type <= 8196) {
                // The array follows the codes in order, so 8192 picks CONNECT and 8196 the last
                // entry; the range test above keeps the index within it.
                static const char* const events[] = {"CONNECT", "DISCONNECT", "TRANSACTION START", "TRANSACTION COMMIT",
                                                     "TRANSACTION ROLLBACK"};
                when = QStringLiteral("%1 ON %2").arg(r.Int(5) == 1 ? QStringLiteral("INACTIVE") : QStringLiteral("ACTIVE"),
                                                     QString::fromLatin1(events[type - 8192]));
            }
            // A trigger without a clause is still added for comparing, but
            // DropTriggersAndProcedures leaves it in place because its Recreate is empty.
            if (!when.isEmpty()) {
                QString body = r.Text(2).trimmed();
                static const QRegularExpression startsWithAs(QStringLiteral("^AS\\b"), QRegularExpression::CaseInsensitiveOption);
                if (!startsWithAs.match(body).hasMatch())
                    body.prepend(QStringLiteral("AS\r\n"));
                t.Recreate << QStringLiteral("CREATE OR ALTER TRIGGER ") + t.SqlName + QLatin1Char(' ') + when + QStringLiteral(" POSITION ") +
                                  QString::number(r.Int(4)) + QStringLiteral("\r\n") + body;
            }
            s.Add(t);
        }
    }
    // Domains with their type, default and nullity.
    {
        // The name filter drops the domains the server made for columns with plain types; those
        // types already appear with their columns.
        TMetaSystemRows r(db, tr, QStringLiteral(
            "select RDB$FIELD_NAME, RDB$FIELD_TYPE, RDB$FIELD_SUB_TYPE, RDB$FIELD_LENGTH, RDB$CHARACTER_LENGTH, "
            "RDB$FIELD_PRECISION, RDB$FIELD_SCALE, RDB$SEGMENT_LENGTH, RDB$DEFAULT_SOURCE, RDB$NULL_FLAG from RDB$FIELDS "
            "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$FIELD_NAME not starting 'RDB$'"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject o;
            o.Kind = QStringLiteral("DOMAIN");
            o.Name = r.Name(0);
            o.Domain.BaseType = MetaFieldTypeText(r.Int(1), r.Int(2), r.Int(3), r.Int(4), r.Int(5), r.Int(6), r.Int(7));
            // A domain rests on no other domain, so type and base type agree, and below its own
            // default and nullity are also the effective ones. The definition text is then built
            // from these parts by the same helper that serves columns.
            o.Domain.Type = o.Domain.BaseType;
            const QString def = MetaSqueeze(r.Text(8)).toUpper();
            o.Domain.Default = o.Domain.OwnDefault = def.isEmpty() ? QString() : MetaCanonicalType(def);
            o.Domain.NotNull = o.Domain.OwnNotNull = r.Int(9) == 1;
            o.Definition = MetaMeaningText(o.Domain);
            s.Add(o);
        }
    }
    // Exceptions with their messages.
    {
        TMetaSystemRows r(db, tr, QStringLiteral("select RDB$EXCEPTION_NAME, RDB$MESSAGE from RDB$EXCEPTIONS "
                                                 "where coalesce(RDB$SYSTEM_FLAG, 0) = 0"));
        for (; !r.Eof(); r.Next()) {
            TMetaObject o;
            o.Kind = QStringLiteral("EXCEPTION");
            o.Name = r.Name(0);
            // The message is taken exactly as stored, so a change in case or spacing changes the
            // definition.
            o.Definition = r.Text(1);
            s.Add(o);
        }
    }
    // Views and generators: present or not.
    {
        // Only kind and name are recorded for these two, so Definition is left unset and a changed
        // view body does not show in the result. A further kind compared by presence alone needs
        // just another row here, with the name as the first column of its query.
        static const struct {
            const char* sql;
            const char* kind;
        } named[] = {
            {"select RDB$RELATION_NAME from RDB$RELATIONS where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$VIEW_BLR is not null", "VIEW"},
            {"select RDB$GENERATOR_NAME from RDB$GENERATORS where coalesce(RDB$SYSTEM_FLAG, 0) = 0", "GENERATOR"},
        };
        for (const auto& n : named) {
            TMetaSystemRows r(db, tr, QString::fromLatin1(n.sql));
            for (; !r.Eof(); r.Next()) {
                TMetaObject o;
                o.Kind = QString::fromLatin1(n.kind);
                o.Name = r.Name(0);
                s.Add(o);
            }
        }
    }
    return s;
}

// Uses a transaction of its own, started before the call, so ExtractStructure finds it running and
// leaves it open. The structure has been read completely by the time of the commit, and the text
// is built from it afterwards without touching the database.
QStringList ExtractMetadataText(TIBDatabase* database)
{
    TIBTransaction tr;
    tr.SetDefaultDatabase(database);
    tr.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    tr.StartTransaction();
    const TMetaStructure s = ExtractStructure(database, &tr);
    tr.Commit();
    return s.Text();
}
