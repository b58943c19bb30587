/*
 * Turns a report definition into a report layout: it completes the definition's columns, filters
 * and groups, writes one SQL statement from them and binds the values. BuildReport runs the steps
 * in a fixed order, and they pass their results on through shared members: FDefinition,
 * UsedColumnNames, TableList, the select, where, order and group lists, SqlLines and BoundValues.
 * A column's place in the used column list names its field, COLUMNVALUE_n counted from 1, so new
 * columns are appended and UsedColumnNames must keep step with the definition's list. Condition,
 * join and sort texts of a stored definition are checked while the query parts are collected, and
 * a refused one throws EReportGeneratorError. ShowReport then prepares the pages and ends the
 * read-only snapshot that BuildReport started.
 */
#include "reports/generator/NvReportGenerator.h"
#include "report/ReportPreview.h"
#include "reports/generator/NvReportGeneratorDetail.h"

#include "core/DatabaseDM.h"
#include "core/UtilitySettings.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ui/ShowPage.h"
#include "model/NvObject.h"
#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "report/Report.h"
#include "reports/framework/NvReportSetting.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportConst.h"
#include "reports/framework/ReportTables.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

#include <QtCore/QLocale>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QSet>

namespace ReportGeneratorText {
// %1 takes the whole filter line, not just the column's name, so that the user can find the line
// in the definition.
constinit TResString FILTER_REFUSED{"RPTGEN_FILTER_REFUSED",
                                    "The report cannot apply the filter \"%1\": it is not one condition on its column."};
constinit TResString GROUP_REFUSED{"RPTGEN_GROUP_REFUSED", "The report cannot be grouped by \"%1\": it is not a column."};
// %1 takes either one entry of a column's sort or the complete fixed order of a related table,
// whichever was refused.
constinit TResString ORDER_REFUSED{"RPTGEN_ORDER_REFUSED",
                                   "The report cannot be sorted by \"%1\": it is not a column with ASC or DESC."};
// %1 is the related table's name or, for a join that came with a column, that column's alias; %2
// is the refused text.
constinit TResString TABLE_REFUSED{"RPTGEN_TABLE_REFUSED",
                                   "The report cannot read the table \"%1\": \"%2\" is not a condition of its own."};
// The title of a column reached through a lookup: %1 the lookup's title, %2 the column's own.
constinit TResString COMPOSED_TITLE{"RPTGEN_COMPOSED_TITLE", "%1 %2"};

// The message tables translate these texts.
const TResStringGroup ReportGeneratorTexts{&FILTER_REFUSED, &GROUP_REFUSED, &ORDER_REFUSED, &TABLE_REFUSED, &COMPOSED_TITLE};
} // namespace ReportGeneratorText

using namespace NvReportGeneratorDetail;

namespace {

// The order counts: BuildSQL and DateParamText take the dates by index 0 to 3, so the four dates
// must stay in front. None of the names is part of another one, so the search that puts a colon
// before each name finds a name once at each place.
const char* const ParamNames[] = {"PARAMDATE1", "PARAMDATE2", "PARAMDATE3", "PARAMDATE4",
                                  "PARAMMONTH1", "PARAMYEAR1", "PARAMMONTH2", "PARAMYEAR2"};

// Whether a text is one SQL literal: a quoted text (inner quotes doubled) or a plain number.
bool IsSingleLiteral(const QString& t)
{
    // Takes -12 and 3.5, but not +3, .5 or 1e5; the caller NvReportFilterLiteral turns such values
    // into quoted texts instead.
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    if (number.match(t).hasMatch())
        return true;
    if (t.size() < 2 || !t.startsWith(QLatin1Char('\'')) || !t.endsWith(QLatin1Char('\'')))
        return false;
    // A quote inside the outer pair must be doubled. 'O''Brien' passes because the pair is stepped
    // over; 'a' OR 'b' starts and ends with a quote as well, but the lone quote behind the a shows
    // that it is more than one literal. The empty text '' passes.
    const QString inner = t.mid(1, t.size() - 2);
    for (int i = 0; i < inner.size(); ++i) {
        if (inner[i] != QLatin1Char('\''))
            continue;
        if (i + 1 < inner.size() && inner[i + 1] == QLatin1Char('\''))
            ++i;
        else
            return false;
    }
    return true;
}

// The two values of a BETWEEN filter, "('a') and ('b')" or "1 and 2"; empty when the text is
// not two values joined by AND.
QStringList BetweenValues(const QString& value)
{
    // A doubled quote flips the state twice, so it leaves the scan inside the text. An AND within
    // quotes is therefore no separator: 'salt and oil' and 'tea' splits behind oil.
    bool inText = false;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\''))
            inText = !inText;
        if (inText || value.mid(i, 5).compare(QLatin1String(" and "), Qt::CaseInsensitive) != 0)
            continue;
        // The split is made at the first AND outside quotes and the rest stays together: "1 and 2
        // and 3" gives "1" and "2 and 3". The sides are not checked here; the caller passes each
        // of them through NvReportFilterLiteral, which quotes the second one whole.
        QStringList parts{value.left(i).trimmed(), value.mid(i + 5).trimmed()};
        for (QString& p : parts)
            if (p.startsWith(QLatin1Char('(')) && p.endsWith(QLatin1Char(')')))
                p = p.mid(1, p.size() - 2).trimmed();
        return parts;
    }
    // The empty list stands for a text without a separator; ApplyAssignedFilters refuses the
    // filter when it does not get exactly two values.
    return {};
}

// Whether a name handed in from outside the definition (a drill's filter, group or column) is
// a plain column alias: letters, digits, underscores and the one point.
bool IsColumnAlias(const QString& name)
{
    // ITEM.NAME passes; NAME, A.B.C and a name with a blank or a quote do not. The pattern ends in
    // \z because $ would also match before a closing line break.
    static const QRegularExpression aliasName(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$]*\.[A-Za-z_][A-Za-z0-9_$]*\z)"));
    return aliasName.match(name).hasMatch();
}


// Whether a piece of condition text of a stored definition (a column's filter line, a related
// table's join or fixed filter) stays inside the place the statement gives it: every bracket it
// opens outside its texts it closes, none it closes was opened before it, and nothing outside
// its texts could end the statement, comment out the rest or take a sequence's next value. A
// definition may come from a memorized report or a file; its texts are held to this before any
// statement is written.
bool IsEnclosedSqlText(const QString& line)
{
    // A report reads: a condition that takes the next value of a sequence changes the company.
    static const QRegularExpression sequence(QStringLiteral(R"((?<![A-Za-z0-9_$.])(GEN_ID\s*\(|NEXT\s+VALUE\s+FOR(?![A-Za-z0-9_$])))"),
                                             QRegularExpression::CaseInsensitiveOption);
    // Counts the brackets open outside quoted texts. It must never fall below zero on the way and
    // must be zero again at the end.
    int depth = 0;
    QString outside;
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        // A quoted text or identifier is passed over whole; one left open leaves its place.
        if (const int end = SqlLiteralEnd(line, i); end >= 0) {
            if (end > line.size())
                return false;
            // The end is the position behind the closing quote, and the loop's own step moves on
            // to it.
            i = end - 1;
            // A blank takes the place of the quoted text, so that the words before and behind it
            // do not run together in the text the sequence pattern reads.
            outside += QLatin1Char(' ');
            continue;
        }
        outside += ch;
        // The checks from here on see characters outside quotes, so a semicolon or a double dash
        // within a quoted value is no reason to refuse the line.
        if (ch == QLatin1Char(';'))
            return false;
        // A single minus or slash is arithmetic and passes; a second dash, or a star behind the
        // slash, would start a comment that swallows the rest of the line.
        if ((ch == QLatin1Char('-') || ch == QLatin1Char('/')) && i + 1 < line.size()
            && line[i + 1] == (ch == QLatin1Char('-') ? QLatin1Char('-') : QLatin1Char('*')))
            return false;
        // Counting at the end would not be enough: "A=1) OR (B=2" has as many opening as closing
        // brackets, yet its first one would close the bracket BuildQueryParts puts around the
        // filter. Here the depth goes to -1 at that character and the text is refused.
        if (ch == QLatin1Char('('))
            ++depth;
        else if (ch == QLatin1Char(')') && --depth < 0)
            return false;
    }
    // The pattern reads the collected outside text and not the line, so the words GEN_ID( within
    // quotes do no harm. The look-behind lets longer names pass, such as MY_GEN_ID(. An empty text
    // passes as well, which the callers rely on for joins and filters that are not set.
    return depth == 0 && !sequence.match(outside).hasMatch();
}

// A related table's fixed filter ("AND ...") added to the statement inside brackets of its own, so
// that an OR in it never reaches past the conditions before and after it. A filter already held
// in one pair of brackets is left as it stands.
QString ConfinedFixedFilter(const QString& filter)
{
    // "AND A=1 OR B=2" becomes "AND (A=1 OR B=2)". Without the brackets the OR would split the
    // whole WHERE clause, and records that fail the user's filters would come through by way of
    // B=2. A text that does not start with the word AND is returned unchanged.
    const QString t = filter.trimmed();
    if (t.size() < 4 || t.left(3).compare(QLatin1String("AND"), Qt::CaseInsensitive) != 0
        || !(t[3].isSpace() || t[3] == QLatin1Char('(')))
        return filter;
    const QString rest = t.mid(3).trimmed();
    if (rest.startsWith(QLatin1Char('(')) && rest.endsWith(QLatin1Char(')'))) {
        // One group when its first bracket closes only at the end.
        int depth = 0;
        // Brackets within quoted texts do not count for the grouping.
        bool inText = false;
        bool whole = true;
        for (int i = 0; i < rest.size(); ++i) {
            const QChar ch = rest[i];
            if (ch == QLatin1Char('\''))
                inText = !inText;
            else if (!inText && ch == QLatin1Char('('))
                ++depth;
            else if (!inText && ch == QLatin1Char(')') && --depth == 0 && i + 1 < rest.size()) {
                // "(A=1) OR (B=2)" starts and ends with a bracket but is two groups: the depth is
                // back at zero behind A=1 while text still follows. It needs a pair of its own
                // like any other filter.
                whole = false;
                break;
            }
        }
        if (whole)
            return filter;
    }
    return QStringLiteral("AND (") + rest + QLatin1Char(')');
}

// Whether one ORDER BY entry of a stored definition (a column's sort, an entry of a related
// table's fixed order) is a column's name, with or without its table, and at most a direction.
bool IsSortEntry(const QString& entry)
{
    // Takes "NAME", "ITEM.NAME" and "ITEM.NAME desc"; refuses a column position such as 1, a
    // function call and an empty entry.
    static const QRegularExpression sort(
        QStringLiteral(R"(^\s*[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?(\s+(ASC|DESC))?\s*\z)"),
        QRegularExpression::CaseInsensitiveOption);
    return sort.match(entry).hasMatch();
}

// The related tables' texts reach the statement as they stand: a join or fixed filter that
// would leave its place, or a fixed order that is more than columns, stops the build.
void CheckRelatedTables(const TRptList& tables)
{
    // Called by BuildQueryParts before it collects anything from the tables, so a refused
    // definition leaves no half-written lists of its texts behind.
    for (int i = 0; i < tables.Count(); ++i) {
        const QString table = tables[i].Text("TABLENAME");
        for (const char* n : {"JOINFIELDS", "FIXEDFILTER"}) {
            const QString text = tables[i].Text(n);
            if (!IsEnclosedSqlText(text))
                throw EReportGeneratorError(ReportGeneratorText::TABLE_REFUSED.Text().arg(table, text));
        }
        // A fixed order may name several columns and is checked entry by entry. A blank order is
        // allowed and means none, but an empty entry between two commas is refused.
        const QString order = tables[i].Text("FIXEDORDER");
        if (order.trimmed().isEmpty())
            continue;
        for (const QString& entry : order.split(QLatin1Char(',')))
            if (!IsSortEntry(entry))
                throw EReportGeneratorError(ReportGeneratorText::ORDER_REFUSED.Text().arg(order));
    }
}

// An instance of the definition's report class for its hooks: an opened definition (a
// memorized report, REPORTTYPE 1) skips the view right, which its opener checked.
std::unique_ptr<TNvxReport> ClassInstance(const TNvxReportClass& cls, const TRptNode& root)
{
    // Its definition defined, so that what it leaves out (the excluded columns) is known; the
    // definition is discarded with it.
    std::unique_ptr<TNvxReport> r = root.Integer("REPORTTYPE") == 1 ? cls.New() : cls.CreateBare();
    r->DefineForGenerator();
    return r;
}

// The database takes names of at most 31 characters. The aliases the statement makes for
// looked-up objects join the names of every level and may grow longer: each such name becomes
// a short alias of its own, the same in every line (text in quotes is left alone).
void ShortenLongAliases(QStringList& lines)
{
    // One first character and at least 31 more, so names of 32 characters and longer are matched
    // and a name of 31 stays.
    static const QRegularExpression word(QStringLiteral(R"(\b[A-Za-z_][A-Za-z0-9_$]{31,}\b)"));
    // One table serves all the lines, because the same name stands in the select list, in a join
    // and in a condition and has to become the same alias in each. The key is in upper case since
    // the database does not tell the case of unquoted names apart.
    QHash<QString, QString> shortNames;
    for (QString& line : lines) {
        QString out;
        int from = 0;
        bool quoted = false;
        // The loop runs one step past the last character so that the piece behind the last quote
        // is written too. Pieces between quotes alternate: a'b'c gives a (replaced), b (kept), c
        // (replaced).
        for (int i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line.at(i) != u'\'')
                continue;
            QString part = line.mid(from, i - from);
            if (!quoted) {
                QString replaced;
                int last = 0;
                auto it = word.globalMatch(part);
                while (it.hasNext()) {
                    const auto m = it.next();
                    const QString key = m.captured(0).toUpper();
                    auto found = shortNames.find(key);
                    // The aliases are numbered in the order of first appearance: the first long
                    // name becomes LONGALIAS_1, the next new one LONGALIAS_2.
                    if (found == shortNames.end())
                        found = shortNames.insert(key, QStringLiteral("LONGALIAS_%1").arg(shortNames.size() + 1));
                    replaced += part.mid(last, m.capturedStart() - last) + found.value();
                    last = int(m.capturedEnd());
                }
                part = replaced + part.mid(last);
            }
            out += part;
            if (i < line.size())
                out += u'\'';
            // A doubled quote within a text ends one quoted piece and starts the next with an
            // empty piece between them, so the text around it stays untouched.
            quoted = !quoted;
            from = i + 1;
        }
        line = out;
    }
}

} // namespace

// The value of a drill or of a filter the program assigns stands for itself: under LIKE its
// wildcards are escaped, so that a vendor numbered "P_2" never takes "PX2" along, nor "100%"
// every number starting with 100. A literal without wildcards stays as it is.
static QString ExactLikeLiteral(const QString& literal)
{
    // 'P_2' becomes 'P\_2' ESCAPE '\', and a value in brackets keeps them: ('P_2') becomes
    // ('P\_2') ESCAPE '\'.
    QString t = literal.trimmed();
    const bool list = t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'));
    if (list)
        t = t.mid(1, t.size() - 2).trimmed();
    // Numbers and lists of several values hold no single text to escape and are returned as they
    // came.
    if (!IsSingleLiteral(t) || !t.startsWith(QLatin1Char('\'')))
        return literal;
    QString body = t.mid(1, t.size() - 2);
    // Without a wildcard no ESCAPE clause is added, so a backslash in the value remains an
    // ordinary character and must not be doubled.
    if (!body.contains(QLatin1Char('%')) && !body.contains(QLatin1Char('_')))
        return literal;
    // The backslashes go first. Doubled last, they would also double the ones just put before %
    // and _, and the wildcards would count again.
    body.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    body.replace(QLatin1String("%"), QLatin1String("\\%"));
    body.replace(QLatin1String("_"), QLatin1String("\\_"));
    const QString quoted = QLatin1Char('\'') + body + QLatin1Char('\'');
    return (list ? QLatin1Char('(') + quoted + QLatin1Char(')') : quoted) + QStringLiteral(" ESCAPE '\\'");
}

// Whatever comes in, the result is one literal or a bracketed list of literals. "12" and "'abc'"
// stay, "(1,2)" becomes "(1, 2)", and "5 OR 1=1" becomes the text '5 OR 1=1', which is compared
// and not executed.
QString NvReportFilterLiteral(const QString& value)
{
    const QString t = value.trimmed();
    if (IsSingleLiteral(t))
        return t;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        // A bracketed list: every item must be a literal, commas outside quotes only.
        QStringList items;
        QString cur;
        bool quote = false;
        const QString inner = t.mid(1, t.size() - 2);
        // A comma within quotes belongs to its item: ('a,b', 'c') has two items, not three.
        for (QChar c : inner) {
            if (c == QLatin1Char('\''))
                quote = !quote;
            if (c == QLatin1Char(',') && !quote) {
                items << cur.trimmed();
                cur.clear();
            } else {
                cur += c;
            }
        }
        // The last item has no comma behind it. For "()" it is empty and therefore no literal, so
        // the brackets end up as a quoted text.
        items << cur.trimmed();
        // A quote still open at the end spoils the whole list, whatever the items look like.
        bool all = !quote;
        for (const QString& i : items)
            all = all && IsSingleLiteral(i);
        if (all)
            return QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    // The fallback quotes the value as it was given, including the blanks at its ends, while a
    // recognised literal is returned trimmed.
    return Quote(value);
}

TNvReportGenerator::TNvReportGenerator() = default;
TNvReportGenerator::~TNvReportGenerator()
{
    // A report that outlives its generator no longer calls into it.
    if (FFunctionsReport) {
        // The progress callbacks set by InitReport capture this generator, so they have to be
        // emptied before it goes.
        FFunctionsReport->OnUserFunction = {};
        FFunctionsReport->OnProgressStart = {};
        FFunctionsReport->OnProgressStop = {};
    }
    // A report that outlives its generator reads in a transaction of its own.
    EndSnapshot();
    // The snapshot object is freed together with the generator. The report's database must let go
    // of it first, and EndSnapshot has to commit it before that.
    if (FSnapshotDatabase && FSnapshot)
        FSnapshotDatabase->SetDatabase(FSnapshot->DefaultDatabase(), nullptr);
    AttachPreview(nullptr);
}

double TNvReportGenerator::HeightForFontSize(int size)
{
    // The steps are not even (one unit for each size up to 11, then two, then three), so the
    // heights stand in a table. A size outside 6 to 18 gives 8, which is lower than the height for
    // size 6.
    switch (size) {
    case 6: return 13;
    case 7: return 14;
    case 8: return 15;
    case 9: return 16;
    case 10: return 17;
    case 11: return 18;
    case 12: return 20;
    case 13: return 22;
    case 14: return 24;
    case 15: return 26;
    case 16: return 29;
    case 17: return 32;
    case 18: return 35;
    default: return 8;
    }
}

bool TNvReportGenerator::IsNonIdentChar(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII characters are decided by their code alone, without a case conversion. The dollar sign
    // counts as a separator here.
    if (u < 0x80)
        return !((u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_');
    // Outside ASCII a character belongs to a name when it is a digit of some script or when its
    // upper case is a letter from A to Z; an accented letter ends a name.
    const QChar upper = c.toUpper();
    return !((upper >= QLatin1Char('A') && upper <= QLatin1Char('Z')) || upper.isDigit() || upper == QLatin1Char('_'));
}

QString TNvReportGenerator::CurrencyFormat(int decimalPlaces, int centOption, int negativeOption)
{
    // The cent option picks the placeholder for the decimal places: 0 prints zeros, 2 prints no
    // places at all, anything else drops zeros at the end.
    QString digit = centOption == 0 ? QStringLiteral("0") : centOption == 2 ? QString() : QStringLiteral("#");
    QString p = QStringLiteral("#,##0.");
    // The format designer allows 0 to 4 places.
    decimalPlaces = std::clamp(decimalPlaces, 0, 4);
    for (int i = 0; i < decimalPlaces && !digit.isEmpty(); ++i)
        p += digit;
    // The result has two parts, positive and negative. With 2 places, cent option 0 and negative
    // option 2 it is "#,##0.00;(#,##0.00)". A negative option outside 0 to 2 makes both parts
    // equal, so the sign does not show.
    QString n = p;
    switch (negativeOption) {
    case 0: n = QLatin1Char('-') + n; break;
    case 1: n += QLatin1Char('-'); break;
    case 2: n = QLatin1Char('(') + n + QLatin1Char(')'); break;
    default: break;
    }
    return p + QLatin1Char(';') + n;
}

// ---------------------------------------------------------------- definition helpers

TRptNode TNvReportGenerator::UsedColumns() const
{
    return FDefinition.Child("USEDCOLUMNS");
}

// Searches the definition itself and not UsedColumnNames, so it also works before ListUsedColumns
// has filled the names. A name that is not found gives an empty node, which tests as false.
TRptNode TNvReportGenerator::FindUsedColumn(const QString& name) const
{
    const TRptList cols = UsedColumns().List("COLUMN");
    for (TRptNode c = cols.First(); c; c = cols.Next(c))
        if (c.Text("ALIASNAME").compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return {};
}

TRptNode TNvReportGenerator::FindBodyColumn(const QString& name) const
{
    const int p = BodyColumnIndex(name);
    if (p < 0)
        return {};
    // The cached nodes serve when there is one for each name. Otherwise the column is taken by its
    // position in the definition's list, which is why names and nodes must be appended in step.
    if (FBodyNodes.size() == size_t(BodyColumnNames.size()))
        return FBodyNodes[size_t(p)];
    const TRptList body = FDefinition.Child("BODYCOLUMNS").List("COLUMN");
    return p < body.Count() ? body[p] : TRptNode();
}

QString TNvReportGenerator::GetReportTitle()
{
    // The title can be read and set before the first build; the definition's root is then taken
    // here.
    if (!FDefinition)
        FDefinition = DefinitionDoc.Root();
    const TRptNode h = FDefinition.Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2);
    return h ? h.Text("TITLE") : QString();
}

void TNvReportGenerator::SetReportTitle(const QString& title)
{
    if (!FDefinition)
        FDefinition = DefinitionDoc.Root();
    // A definition without a header of type 2 stays as it is.
    const TRptNode h = FDefinition.Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2);
    if (h)
        h.SetText("TITLE", title);
}

int TNvReportGenerator::UsedColumnPosition(const QString& name) const
{
    // The index follows the list as it grows; a list made again (cleared, or shorter, or moved)
    // is indexed anew.
    if (UsedColumnNames.constData() != FUsedIndexData || UsedColumnNames.size() < FUsedIndexed) {
        FUsedIndex.clear();
        FUsedIndexed = 0;
        FUsedIndexData = UsedColumnNames.constData();
    }
    // Only the names added since the last call are indexed, so a build that appends column after
    // column does not index the whole list each time.
    for (; FUsedIndexed < UsedColumnNames.size(); ++FUsedIndexed) {
        // Of a name used twice the first position counts.
        const QString key = UsedColumnNames[FUsedIndexed].toUpper();
        if (!FUsedIndex.contains(key))
            FUsedIndex.insert(key, int(FUsedIndexed));
    }
    // The position counts from 0 and -1 means not used; the search ignores case.
    const auto found = FUsedIndex.constFind(name.toUpper());
    return found == FUsedIndex.constEnd() ? -1 : found.value();
}

// The number is the position plus one: the first used column is COLUMNVALUE_1. BuildQueryParts
// gives the selected fields the same numbers, so the two must change together.
QString TNvReportGenerator::ColumnValueName(const QString& aliasName) const
{
    const int i = UsedColumnPosition(aliasName);
    return i < 0 ? QString() : QStringLiteral("COLUMNVALUE_%1").arg(i + 1);
}

// Expects a column that is used already. For any other name the part between the quotes stays
// empty, so callers that are not sure go through EnsureUsedColumn first.
QString TNvReportGenerator::FieldReference(const QString& aliasName) const
{
    return QStringLiteral("%1.\"%2\"").arg(QueryName, ColumnValueName(aliasName));
}

// For the second used column [ITEM.NO] becomes <query."COLUMNVALUE_2">, with the query's own name
// in front. Bracketed names that are not used columns stay in the text as they are.
QString TNvReportGenerator::ResolveColumnReferences(const QString& text)
{
    // Only the names that stand in brackets in the text are looked for, each once.
    QSet<QString> named;
    for (qsizetype open = text.indexOf(u'['); open >= 0; open = text.indexOf(u'[', open + 1)) {
        const qsizetype close = text.indexOf(u']', open + 1);
        if (close < 0)
            break;
        const QString inner = text.mid(open + 1, close - open - 1);
        // Nested brackets are handled by the inner one: in "[x [ITEM.NO]" the first try holds
        // another opening bracket and is passed over, and the next try starts at that bracket. A
        // text without a point cannot be a column.
        if (!inner.contains(u'[') && inner.contains(u'.'))
            named.insert(inner.toUpper());
    }
    QString t = text;
    if (named.isEmpty())
        return t;
    for (int i = 0; i < UsedColumnNames.size() && !named.isEmpty(); ++i) {
        // Taking the name out as soon as it is found makes the first of two equal columns count,
        // and ends the loop once nothing is left to look for.
        if (!named.remove(UsedColumnNames[i].toUpper()))
            continue;
        const QString key = QLatin1Char('[') + UsedColumnNames[i] + QLatin1Char(']');
        t.replace(key, QStringLiteral("<%1.\"COLUMNVALUE_%2\">").arg(QueryName).arg(i + 1), Qt::CaseInsensitive);
        // The text reads this column even when the user does not show it, so it is marked as
        // required. The position in the names is also the position in the definition's list.
        UsedColumns().List("COLUMN")[i].SetFlag("COLUMNISREQUIRED", true);
    }
    return t;
}

// Completes the used column u from the catalog column b. What the user may have set (title, width,
// lookup texts, group scripts) is kept when present; keys, joins, data type and alignment are
// taken from the catalog, so stored ones are replaced for a column the catalog describes.
void TNvReportGenerator::MergeBodyColumn(const TRptNode& u, const TRptNode& b)
{
    if (u.Text("TITLE").isEmpty())
        u.SetText("TITLE", b.Text("TITLE"));
    if (u.Text("ALIASNAME").isEmpty())
        u.SetText("ALIASNAME", b.Text("ALIASNAME"));
    for (const char* n : {"ALIASPRIMARYFIELD", "JOINTABLE", "JOINPARENTTABLE", "LOOKUPINFO"})
        u.SetText(n, b.Text(n));
    u.SetInteger("DATATYPE", b.Integer("DATATYPE"));
    if (u.Integer("WIDTH") == 0)
        u.SetInteger("WIDTH", b.Integer("WIDTH"));
    u.SetAlignment("ALIGNMENT", b.Alignment("ALIGNMENT"));
    u.SetInteger("PARENTCOLUMNINDEX", b.Integer("PARENTCOLUMNINDEX"));
    // The column stays selectable only when both sides allow it, so neither the stored column nor
    // the catalog can bring back what the other hides.
    u.SetFlag("VISIBLEONMODIFY", u.Flag("VISIBLEONMODIFY") && b.Flag("VISIBLEONMODIFY"));
    const QString table = TablePart(u.Text("ALIASNAME"));
    auto copyLines = [&](const char* list, bool onlyWhenEmpty) {
        const TRptList to = u.List(list);
        if (onlyWhenEmpty && to.Count() > 0)
            return;
        // The list is emptied before it is filled. The same column is merged again whenever the
        // definition is prepared again, and without this its lines would double.
        to.Clear();
        // Catalog lines may name their own table as SELFTABLE; here it becomes the table part of
        // the used column's alias, the name the statement knows.
        for (QString line : b.List(list).Lines())
            to.AddLine(line.replace(QLatin1String("SELFTABLE"), table));
    };
    copyLines("TAGSTRDRILLREPORT", false);
    if (!b.Text("ORDERFIELDANALYSISREPORT").isEmpty())
        u.SetText("ORDERFIELDANALYSISREPORT", b.Text("ORDERFIELDANALYSISREPORT"));
    copyLines("SCRIPTS", false);
    // Header and footer scripts of a group are copied only into an empty list, unlike the drill
    // tags and the column's scripts, which are written anew each time.
    copyLines("GHSCRIPTS", true);
    copyLines("GFSCRIPTS", true);
    if (u.List("LOOKUPS").Count() == 0) {
        const TRptList from = b.List("LOOKUPS");
        for (int i = 0; i < from.Count(); ++i) {
            const TRptNode l = u.List("LOOKUPS").Add();
            l.SetText("KEYFIELDLINE", from[i].Text("KEYFIELDLINE"));
            l.SetText("VALUEFIELDLINE", from[i].Text("VALUEFIELDLINE"));
        }
    }
    u.SetText("ORDER", b.Text("ORDER"));
}

int TNvReportGenerator::BodyColumnIndex(const QString& name) const
{
    // The hash is filled by ListBodyColumns. Until there is a node for each name the list is
    // searched one by one; on both ways the first of two equal names is found.
    if (FBodyNodes.size() == size_t(BodyColumnNames.size()) && !FBodyNodes.empty()) {
        const auto found = FBodyIndex.constFind(name.toUpper());
        return found == FBodyIndex.constEnd() ? -1 : found.value();
    }
    for (int i = 0; i < BodyColumnNames.size(); ++i)
        if (BodyColumnNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Returns the number of the column as it stands in COLUMNVALUE_n, counted from 1, so callers that
// index the list subtract one. -1 means that the name has no point and cannot be a column.
int TNvReportGenerator::EnsureUsedColumn(const QString& name)
{
    if (const int i = UsedColumnPosition(name); i >= 0) {
        UsedColumns().List("COLUMN")[i].SetFlag("COLUMNISREQUIRED", true);
        return i + 1;
    }
    if (!name.contains(QLatin1Char('.')))
        return -1;
    const TRptList cols = UsedColumns().List("COLUMN");
    // The added column is read but not shown. The node and the name are both put at the end of
    // their lists, which keeps the numbers of the existing columns and the two lists in step.
    const TRptNode c = cols.AddColumn(name);
    c.SetFlag("VISIBLEONVIEW", false);
    c.SetFlag("COLUMNISREQUIRED", true);
    UsedColumnNames << name;
    // A name the catalog does not hold is added all the same and read under its own name.
    if (const TRptNode b = FindBodyColumn(name))
        MergeBodyColumn(c, b);
    return int(UsedColumnNames.size());
}

// ---------------------------------------------------------------- sequences

void TNvReportGenerator::BuildReport()
{
    if (!Report)
        throw EReportGeneratorError(QStringLiteral("The report generator has no report to build."));
    // Comes first because the steps below read FDefinition and add to the report it has emptied.
    InitReport();
    // Has to run before CreateReportPage, which hands the snapshot's transaction to the report's
    // database.
    StartSnapshot();
    const TReportBuildSnapshotScope snapshot(FSnapshot && FSnapshot->InTransaction() ? FSnapshot.get() : nullptr);
    // The tables come first: a definition that names other tables is refused before anything
    // of it is built.
    try {
        CheckReportTables(FDefinition, Database, Transaction);
    } catch (const EReportDefinitionError& e) {
        throw EReportGeneratorError(e.Message());
    }
    // The first of two runs in a build: it puts the assigned dates into the definition and filters
    // the columns already known. Filters on columns only the catalog knows wait for the second run
    // in ResolveColumns.
    ApplyAssignedFilters();
    PrepareRelatedTables();
    DeclareOptionVariables();
    CreateReportPage();
    // From here on the used columns are complete and numbered; the checks and the query parts
    // below depend on that.
    ResolveColumns();
    CheckCustomValues();
    CheckColumns();
    // Fills the select, table, where, order and group lists that BuildSQL then joins, so the two
    // run in this order and BuildSQL is never fed with lists of an earlier build.
    BuildQueryParts();
    CheckStatementSize();
    BuildSQL();
    CheckColumnTypes();
    // Writes its text into the definition's headers and therefore has to come before
    // CreatePageHeader.
    BuildPeriodTitle();
    CheckNestedGroupTotals();
    CreatePageHeader();
    SetReportName();
    CreateGroupHeaders();
    CreateGroupHeaderMemos();
    CreateMasterData();
    CreateGroupFooters();
    CreateGrandTotal();
    CreateCrossTab();
    CreateAnalysis();
    CreateReportFooter();
    ResolveScriptColumns();
    RegisterScriptFunctions();
    FinishScript();
}

void TNvReportGenerator::CheckCustomValues()
{
    // The expressions of calculated columns become report formulas: one that holds anything but
    // columns, numbers and arithmetic is refused before it reaches the layout.
    const TRptList cols = UsedColumns().List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    for (int i = 0; i < int(colsNodes.size()); ++i) {
        const QString custom = colsNodes[i].Text("CUSTOMVALUE");
        if (custom.trimmed().isEmpty())
            continue;
        QString refused;
        // The message names the column by its title and shows the piece that was refused, not the
        // whole expression.
        if (!IsSafeCustomValueExpression(custom, &refused))
            throw EReportGeneratorError(ReportFrameworkText::CUSTOM_VALUE_REFUSED.Text().arg(colsNodes[i].Text("TITLE"), refused));
    }
}

void TNvReportGenerator::ResolveColumns()
{
    // The two item filters may add columns straight to the definition without naming them in
    // UsedColumnNames, so ListUsedColumns has to follow them.
    ApplyItemCategoryFilter();
    ApplyItemRangeFilter();
    ListUsedColumns();
    // Makes the catalog from the related tables; ListBodyColumns then indexes it, and
    // MatchBodyColumns and the steps after it look columns up in it.
    AddObjectColumns();
    ListBodyColumns();
    MatchBodyColumns();
    AddAnalysisColumns();
    // Has to run before the assigned columns: it replaces the groups, and ApplyAssignedColumns
    // then adds its totals to the new ones.
    ApplyAssignedGroups();
    ApplyAssignedColumns();
    // The second run, now with the catalog at hand, so that a filter on a column not used so far
    // can add that column hidden. Conditions already there are not added twice.
    ApplyAssignedFilters();
    // Comes last because it reads the names and scripts of all the columns gathered above.
    CollectUsedTables();
}

// The steps of BuildReport that complete the definition, in the same order, without a page, a
// statement or a snapshot.
void TNvReportGenerator::PrepareDefinition()
{
    FDefinition = DefinitionDoc.Root();
    ApplyAssignedFilters();
    PrepareRelatedTables();
    ResolveColumns();
}

QChar TNvReportGenerator::GetThousandSeparator() const
{
    // Only the first character of the definition's text counts. Without a definition or without a
    // text the program's own separator is used.
    const QString t = FDefinition ? FDefinition.Text("THOUSANDSEPARATOR") : QString();
    return t.isEmpty() ? FormatSettings().ThousandSeparator : t.at(0);
}

QChar TNvReportGenerator::GetDecimalSeparator() const
{
    const QString t = FDefinition ? FDefinition.Text("DECIMALSEPARATOR") : QString();
    return t.isEmpty() ? FormatSettings().DecimalSeparator : t.at(0);
}

void TNvReportGenerator::ShowReport()
{
    // The report prints its numbers with the separators of its definition (the Numbers page of
    // the format designer): its script formats with them, and the program's own settings, moved
    // to them while the pages are made, come back afterwards, also when preparing fails.
    TFormatSettings& fs = FormatSettings();
    // The old separators are copied when this object is made, before the settings change, and its
    // destructor writes them back even when PrepareReport throws.
    struct TSeparators {
        TFormatSettings& Settings;
        const QChar Thousand, Decimal;
        ~TSeparators()
        {
            Settings.ThousandSeparator = Thousand;
            Settings.DecimalSeparator = Decimal;
        }
    } restore{fs, fs.ThousandSeparator, fs.DecimalSeparator};
    const QChar thousand = GetThousandSeparator(), decimal = GetDecimalSeparator();
    fs.ThousandSeparator = thousand;
    fs.DecimalSeparator = decimal;
    Report->SetFormatSettings(fs);
    ReleaseHighlight();
    FPagesStale = false;
    // Declared after the separators' guard and so destroyed before it: the snapshot is ended
    // first, then the separators come back, on the normal way and on an exception.
    struct TSnapshotEnd {
        TNvReportGenerator& Generator;
        ~TSnapshotEnd() { Generator.EndSnapshot(); }
    } snapshotEnd{*this};
    Report->PrepareReport();
    // Only an analysis of type 0, the cross-tab, is centred, and only now, because the pages have
    // to exist.
    if (FDefinition && FDefinition.Flag("SHOWREPORTASANALYSIS") && FDefinition.Child("ANALYSISFIELDS").Integer("ANALYSISTYPE") == 0)
        CenterAnalysisPages();
}

// Without a transaction of the caller's, one read-only snapshot of the company database serves
// the whole run: the lists the columns are made from, the statement and the script's lookups
// see the same postings. It ends once the pages are made (a refresh reads a snapshot of its own).
void TNvReportGenerator::StartSnapshot()
{
    // A snapshot left open by an earlier build would show old postings, so it is ended before a
    // new one starts.
    EndSnapshot();
    TIBDatabase* db = Database ? Database : GetIBDatabase();
    // When the caller brings a transaction the report reads in that one and no snapshot is
    // started; the same holds when there is no database.
    if (Transaction || !db)
        return;
    // The transaction object is made once and started again for later builds. Its database is set
    // each time because it may have changed.
    if (!FSnapshot) {
        FSnapshot = std::make_unique<TIBTransaction>();
        FSnapshot->SetParams({QStringLiteral("concurrency"), QStringLiteral("nowait"), QStringLiteral("read")});
    }
    FSnapshot->SetDefaultDatabase(db);
    FSnapshot->StartTransaction();
}

void TNvReportGenerator::EndSnapshot()
{
    // Does nothing when no snapshot runs, so the destructor, StartSnapshot and ShowReport can all
    // call it without asking first.
    if (FSnapshot && FSnapshot->InTransaction())
        FSnapshot->Commit();
}

void TNvReportGenerator::RefreshReport()
{
    // The query is read again when the report is prepared.
    if (FQuery && FQuery->Active())
        FQuery->Close();
    // Layout, statement and bound values stay as the last BuildReport left them; only the records
    // are read again.
    ShowReport();
}

void TNvReportGenerator::ProgressStart()
{
    FPreparing = true;
    FDragColumnIndex = -1;
    // The message is posted and not sent, so making the pages does not wait for the window. The
    // last argument tells the two messages apart: 0 at the start, 1 at the end.
    if (OwnerWindow)
        PostMessage(OwnerWindow, WM_REPORT_PROGRESS, 0, 0);
}

void TNvReportGenerator::ProgressStop()
{
    FPreparing = false;
    if (OwnerWindow)
        PostMessage(OwnerWindow, WM_REPORT_PROGRESS, 0, 1);
}

// ---------------------------------------------------------------- first steps

void TNvReportGenerator::InitReport()
{
    FDefinition = DefinitionDoc.Root();
    Report->Clear();
    Report->Script().clear();
    Report->SetShowProgress(false);
    // The report's own database connections sign in with the program's report-database values.
    ApplyReportDatabaseCredentials(*Report);
    // Remembered so that the destructor can empty the callbacks set below.
    FFunctionsReport = Report;
    Report->OnProgressStart = [this] { ProgressStart(); };
    Report->OnProgressStop = [this] { ProgressStop(); };
    // These pointers led into the layout that Clear has just emptied. FReportPage must be null for
    // a second reason: CreateReportPage returns at once while it is set, and the rebuilt report
    // would have no page.
    FReportPage = nullptr;
    FDataPage = nullptr;
    FDatabase = nullptr;
    FQuery = nullptr;
    FProcedures.clear();
    FScriptResolved = false;
    FDragColumnIndex = -1;
    FHighlightPage = FHighlightItem = -1;
    TfrxVariables* v = Report->Variables();
    // A name with a leading blank is a category; DeclareParamVariables uses that blank to find
    // where its own category ends.
    v->AddCategory(QStringLiteral(" GroupCounter"));
    v->AddCategory(QStringLiteral(" GlobalData"));
    v->Add(QStringLiteral("CurrFormat"),
           CurrencyFormat(FDefinition.Integer("DECIMALPLACES"), FDefinition.Integer("CENTOPTION"), FDefinition.Integer("NEGATIFNUMOPTION")));
    v->Add(QStringLiteral("DateFormat"), Quote(FDefinition.Text("FORMATDATE")));
    // At least 1, because a definition without a divider gives 0 and amounts cannot be divided by
    // that.
    v->Add(QStringLiteral("NumDivider"), std::max(1, FDefinition.Integer("DIVIDEDVALUE")));
    const TRptList vars = FDefinition.List("REPORTVARIABLE");
    for (int i = 0; i < vars.Count(); ++i) {
        // A value written as a whole number starts the variable as that number, so that the
        // scripts that add amounts to it keep exact currency values instead of joining texts.
        const QString value = vars[i].Text("VARIABLEVALUE");
        bool whole = false;
        // "100" and " 007 " start as the numbers 100 and 7. "1.5", an empty text and a number too
        // long for 64 bits remain texts.
        const qlonglong number = value.trimmed().toLongLong(&whole);
        v->Add(vars[i].Text("VARIABLENAME"), whole ? QVariant(number) : QVariant(value));
    }
    // An amount split into columns, or a split by project job, cannot be shown as an analysis.
    if ((FDefinition.Flag("OPTIONSPLITAMOUNT") && FDefinition.Integer("SPLITAMOUNT") > 0) || FDefinition.Flag("OPTIONSPLITPROJECTJOB")) {
        // Changes the definition itself, so the steps that follow, and a later build of the same
        // definition, treat it as a plain list.
        FDefinition.SetFlag("SHOWREPORTASANALYSIS", false);
        const TRptNode a = FDefinition.Child("ANALYSISFIELDS");
        a.List("CONTENTFIELDS").Clear();
        a.Child("HORIZONTALOPTION").List("ALIASNAMES").Clear();
        a.Child("VERTICALOPTION").List("ALIASNAMES").Clear();
    }
}

void TNvReportGenerator::DeclareOptionVariables()
{
    TfrxVariables* v = Report->Variables();
    const std::pair<const char*, const char*> opts[] = {{"ShowParent", "SHOWPARENT"},
                                                        {"ShowChild", "SHOWCHILD"},
                                                        {"ShowTotalOnParent", "SHOWTOTALONPARENT"},
                                                        {"ShowOnlyHasTransaction", "SHOWONLYHASTRANSACTION"},
                                                        {"JustShowTotal", "JUSTSHOWTOTAL"},
                                                        {"ShiftRightTotalBalance", "SHIFTRIGHTTOTALBALANCE"}};
    // The flags reach the report as the numbers 1 and 0, not as logical values.
    for (const auto& [name, attr] : opts)
        v->Add(QString::fromLatin1(name), FDefinition.Flag(attr) ? 1 : 0);
    v->Add(QStringLiteral("VarValue1"), 0);
    v->Add(QStringLiteral("VarValue2"), 0);
}

void TNvReportGenerator::CreateReportPage()
{
    // Keeps one page for each build; InitReport sets the pointer back to null.
    if (FReportPage)
        return;
    FReportPage = Report->AddReportPage(QStringLiteral("ReportPage"));
    FReportPage->SetOrientation(FDefinition.Orientation("PAGEORIENTATION") == TRptOrientation::Landscape ? poLandscape : poPortrait);
    FReportPage->SetLeftMargin(FDefinition.Integer("LEFTMARGIN"));
    FReportPage->SetTopMargin(FDefinition.Integer("TOPMARGIN"));
    FReportPage->SetRightMargin(FDefinition.Integer("RIGHTMARGIN"));
    FReportPage->SetBottomMargin(FDefinition.Integer("BOTTOMMARGIN"));
    FReportPage->SetEndlessHeight(FDefinition.Flag("ENDLESSPAGEHEIGHT"));
    FReportPage->SetEndlessWidth(FDefinition.Flag("ENDLESSPAGEWIDTH"));
    // Without a paper size in the definition the page keeps the one it was created with.
    if (FDefinition.Integer("PAPERSIZE") > 0)
        FReportPage->SetPaperSize(FDefinition.Integer("PAPERSIZE"));
    // 0 means that the page is not split into columns.
    FReportPage->SetColumns(FDefinition.Flag("SHOWSPLITPAGE") ? FDefinition.Integer("SPLITPAGECOUNT") : 0);
    FBandCounter = 0;
    FGroupColumnsWidth = 0;
    FColumnLefts.clear();
    FDataPage = Report->DataPage(true);
    FDataPage->SetName(QStringLiteral("ReportData"));
    // The database and the query are made for the data page; the generator only keeps pointers to
    // them and does not delete them itself.
    FDatabase = new TfrxNvIBDatabase(FDataPage);
    FDatabase->SetName(QStringLiteral("NvxDatabase"));
    FDatabase->SetLoginPrompt(false);
    TIBDatabase* db = Database ? Database : GetIBDatabase();
    if (db) {
        FDatabase->SetDatabaseName(db->DatabaseName());
        // The caller's transaction comes first; without it the statement reads in the snapshot
        // that StartSnapshot opened.
        FDatabase->SetDatabase(db, Transaction ? Transaction : FSnapshot.get());
        // Kept only when the snapshot is in use, because the destructor has to detach the database
        // from that one but must leave a caller's transaction alone.
        FSnapshotDatabase = Transaction ? nullptr : FDatabase;
    }
    FQuery = new TfrxIBXQuery(FDataPage);
    FQuery->SetName(QueryName);
    FQuery->SetDatabase(FDatabase);
    FQuery->SetCloseDataSource(false);
}

// ---------------------------------------------------------------- completing the definition

void TNvReportGenerator::ApplyAssignedFilters()
{
    const TRptList assigned = FDefinition.List("ASSIGNEDREPORTFILTERS");
    if (assigned.Count() == 0)
        return;
    const QStringList lines = assigned.Lines();
    // The dates are set in a round of their own before the other filters. They go into the
    // definition's date fields and never become a condition of a column.
    for (const QString& text : lines) {
        if (!text.contains(QLatin1String("PARAMDATE")))
            continue;
        const TRptFilterLine f = TRptFilterLine::Parse(text);
        QString value = f.Value;
        value.remove(QLatin1Char('\''));
        TDateTime date;
        // A date that cannot be read becomes today's date, so the parameter always holds a value.
        if (!RptTryReadDate(value, date))
            date = Date();
        for (const char* p : {"PARAMDATE1", "PARAMDATE2", "PARAMDATE3", "PARAMDATE4"})
            if (f.Name == QLatin1String(p))
                FDefinition.SetDate(p, date);
    }
    for (const QString& text : lines) {
        const TRptFilterLine f = TRptFilterLine::Parse(text);
        if (f.Name.isEmpty() || f.Name.contains(QLatin1String("PARAMDATE")))
            continue;
        // The name is written into the statement as it stands, so a name that is no plain alias is
        // passed over.
        if (!IsColumnAlias(f.Name))
            continue;
        QString op = f.Operator;
        // The comparison signs may come escaped as in a document; they are turned back before the
        // operator is looked up in the list.
        op.replace(QLatin1String("&lt;"), QLatin1String("<"));
        op.replace(QLatin1String("&gt;"), QLatin1String(">"));
        static const QStringList operators{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">"),
                                           QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("LIKE"),
                                           QStringLiteral("NOT LIKE"), QStringLiteral("IN"), QStringLiteral("NOT IN"),
                                           QStringLiteral("STARTING WITH"), QStringLiteral("CONTAINING"), QStringLiteral("IS"),
                                           QStringLiteral("IS NOT"), QStringLiteral("BETWEEN"), QStringLiteral("NOT BETWEEN")};
        TRptNode c = FindUsedColumn(f.Name);
        // The catalog's names are empty on the first run of a first build; the column is then left
        // for the second run. When it is added here it gets node, name and catalog data together
        // and stays hidden, as it serves only the filter.
        if (!c && BodyColumnNames.contains(f.Name.toUpper(), Qt::CaseInsensitive)) {
            const QString up = f.Name.toUpper();
            c = UsedColumns().List("COLUMN").AddColumn(up);
            UsedColumnNames << up;
            MergeBodyColumn(c, FindBodyColumn(up));
            c.SetFlag("VISIBLEONVIEW", false);
        }
        // A column that is still without a title is skipped for now. When the title comes from the
        // catalog, the second run finds it and adds the filter.
        if (!c || c.Text("TITLE").isEmpty())
            continue;
        QString condition;
        if (op.isEmpty()) {
            // A complete condition written by the program's drill-down; its literals are bound
            // when the statement is written, anything that could end or comment the statement
            // is refused.
            // Its comparison may come escaped as in a document: the first "&lt;" and the first
            // "&gt;" are the signs.
            condition = f.Value;
            if (const qsizetype lt = condition.indexOf(QLatin1String("&lt;")); lt >= 0)
                condition.replace(lt, 4, QLatin1Char('<'));
            if (const qsizetype gt = condition.indexOf(QLatin1String("&gt;")); gt >= 0)
                condition.replace(gt, 4, QLatin1Char('>'));
            if (!IsSelfContainedSQLCondition(condition))
                throw EReportGeneratorError(ReportGeneratorText::FILTER_REFUSED.Text().arg(text));
        } else {
            const QString upperOp = op.simplified().toUpper();
            // The operator is written into the statement and cannot be bound, so nothing but the
            // listed ones passes. Case and doubled blanks do not matter: "not  like" is taken as
            // NOT LIKE.
            if (!operators.contains(upperOp))
                throw EReportGeneratorError(ReportGeneratorText::FILTER_REFUSED.Text().arg(text));
            auto literalOf = [&](QString value) {
                // A date column's value is read as a date and written as month/day/year, so 15
                // March 2024 becomes '03/15/2024' however it was typed. A value that is no date
                // goes on as a text without its quotes.
                if (c.Integer("DATATYPE") == 3) {
                    value.remove(QLatin1Char('\''));
                    TDateTime d;
                    if (!value.isEmpty() && RptTryReadDate(value, d))
                        value = QLatin1Char('\'') + FormatDateTime(QStringLiteral("mm/dd/yyyy"), d) + QLatin1Char('\'');
                }
                return NvReportFilterLiteral(value);
            };
            QString literal;
            if (upperOp == QLatin1String("IS") || upperOp == QLatin1String("IS NOT")) {
                // Only Null (or Not Null) stands behind IS.
                literal = f.Value.simplified().toUpper();
                if (literal != QLatin1String("NULL") && literal != QLatin1String("NOT NULL"))
                    throw EReportGeneratorError(ReportGeneratorText::FILTER_REFUSED.Text().arg(text));
            } else if (upperOp == QLatin1String("BETWEEN") || upperOp == QLatin1String("NOT BETWEEN")) {
                const QStringList values = BetweenValues(f.Value);
                if (values.size() != 2)
                    throw EReportGeneratorError(ReportGeneratorText::FILTER_REFUSED.Text().arg(text));
                // Each bound becomes a literal of its own. Taken as one value, "1 and 5" would end
                // up as a single quoted text and BETWEEN would lack its second bound.
                literal = literalOf(values[0]) + QStringLiteral(" AND ") + literalOf(values[1]);
            } else {
                literal = literalOf(f.Value);
                // The other operators know no wildcards, so only the two LIKE forms are escaped.
                if (upperOp == QLatin1String("LIKE") || upperOp == QLatin1String("NOT LIKE"))
                    literal = ExactLikeLiteral(literal);
            }
            condition = f.Name + QLatin1Char(' ') + op + QLatin1Char(' ') + literal;
            // LIKE '' alone leaves out records whose column is Null. A filter for an empty value
            // is meant to find those as well, so the condition asks for both.
            if (op.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0 && literal == QLatin1String("''"))
                condition = QStringLiteral("(%1 LIKE '' OR %1 IS NULL) ").arg(f.Name);
        }
        const TRptList filters = c.List("FILTERS");
        // The method runs twice in a build and again in later builds of the same definition; an
        // equal condition is kept once.
        if (!filters.Lines().contains(condition))
            filters.AddFilterLine(condition);
    }
}

void TNvReportGenerator::ApplyItemCategoryFilter()
{
    const TRptNode item = FDefinition.Child("REPORTFILTERITEM");
    // The entry for all categories means no filter; it is compared with the translated text the
    // box shows.
    if (!item.Flag("VISIBLE") || item.Text("ITEMCATEGORY") == ProjectResourceString::STR_ALL_FOR_CBO.Text())
        return;
    const QString name = QStringLiteral("ITEM_CATEGORYID.NAME");
    TRptNode c = FindUsedColumn(name);
    if (!c) {
        c = UsedColumns().List("COLUMN").AddColumn(name);
        c.SetFlag("VISIBLEONVIEW", false);
    }
    const TRptList filters = c.List("FILTERS");
    // A filter line with a comma is a list of several categories and is kept as it is; any other
    // filter of the column is replaced by the chosen category.
    for (const QString& l : filters.Lines())
        if (l.contains(QLatin1Char(',')))
            return;
    filters.Clear();
    filters.AddFilterLine(QStringLiteral("%1 in (%2)").arg(name, Quote(item.Text("ITEMCATEGORY"))));
}

void TNvReportGenerator::ApplyItemRangeFilter()
{
    const TRptNode item = FDefinition.Child("REPORTFILTERITEM");
    // Assigned filters take the place of the item choice, so the choice is set back to all items
    // with both bounds at 0, which clears the two conditions below.
    if (FDefinition.List("ASSIGNEDREPORTFILTERS").Count() > 0) {
        item.SetText("ITEMNO", ProjectResourceString::STR_ALL_FOR_CBO.Text());
        item.SetInteger("LFT", 0);
        item.SetInteger("RGT", 0);
    }
    if (!item.Flag("VISIBLE"))
        return;
    const int lft = item.Integer("LFT"), rgt = item.Integer("RGT");
    // Finds or adds the hidden column and empties its filters, so that a new choice replaces the
    // old condition instead of joining it.
    auto column = [&](const QString& n) {
        TRptNode c = FindUsedColumn(n);
        if (!c) {
            c = UsedColumns().List("COLUMN").AddColumn(n);
            c.SetFlag("VISIBLEONVIEW", false);
        }
        c.List("FILTERS").Clear();
        return c;
    };
    auto clear = [&](const QString& n) {
        if (const TRptNode c = FindUsedColumn(n))
            c.List("FILTERS").Clear();
    };
    // The items are numbered as a nested set, where an item without children has bounds that
    // differ by 1. For 4 and 5 the conditions are LFT >= 4 and RGT <= 5 and give the item itself;
    // for a parent with 2 and 9 they are LFT > 2 and RGT < 9 and give what lies below it.
    const bool single = rgt - lft == 1;
    // 0 means no choice and takes the condition away, while -1 still writes one.
    if (lft <= 0 && lft != -1)
        clear(QStringLiteral("ITEM.LFT"));
    else
        column(QStringLiteral("ITEM.LFT")).List("FILTERS").AddFilterLine(QStringLiteral("ITEM.LFT %1 %2").arg(single ? ">=" : ">").arg(lft));
    if (rgt > 0 || rgt == -1)
        column(QStringLiteral("ITEM.RGT")).List("FILTERS").AddFilterLine(QStringLiteral("ITEM.RGT %1 %2").arg(single ? "<=" : "<").arg(rgt));
    else
        clear(QStringLiteral("ITEM.RGT"));
}

void TNvReportGenerator::ListUsedColumns()
{
    UsedColumnNames.clear();
    // The refilled list can lie at the same address with the same length, which UsedColumnPosition
    // would take for the old list. The null pointer makes it index anew.
    FUsedIndexData = nullptr;
    const TRptList cols = UsedColumns().List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    for (int i = 0; i < int(colsNodes.size()); ++i)
        UsedColumnNames << colsNodes[i].Text("ALIASNAME");
}

void TNvReportGenerator::PrepareRelatedTables()
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(FDefinition.Text("REPORTCLASSNAME"));
    // Without a registered report class the related tables stay as the definition has them.
    if (!cls)
        return;
    std::unique_ptr<TNvxReport> r = ClassInstance(*cls, FDefinition);
    r->PrepareRelatedTables(FDefinition);
}

void TNvReportGenerator::ListBodyColumns()
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(FDefinition.Text("REPORTCLASSNAME"));
    if (cls) {
        std::unique_ptr<TNvxReport> r = ClassInstance(*cls, FDefinition);
        // The excluded columns leave the definition before the names are listed; afterwards the
        // positions of names and nodes would no longer agree.
        r->RemoveExcludedColumns(FDefinition);
    }
    BodyColumnNames.clear();
    FBodyIndex.clear();
    // The nodes are kept beside the names, position by position, so that a column is reached
    // without walking the list.
    FBodyNodes = NodesOf(FDefinition.Child("BODYCOLUMNS").List("COLUMN"));
    for (int i = 0; i < int(FBodyNodes.size()); ++i) {
        BodyColumnNames << FBodyNodes[size_t(i)].Text("ALIASNAME");
        // Of two body columns of one name the first is found.
        if (!BodyColumnNames.last().isEmpty() && !FBodyIndex.contains(BodyColumnNames.last().toUpper()))
            FBodyIndex.insert(BodyColumnNames.last().toUpper(), i);
    }
}

void TNvReportGenerator::MatchBodyColumns()
{
    // The names are built again from the definition, because a merge can give a column without an
    // alias its name.
    UsedColumnNames.clear();
    FUsedIndexData = nullptr;
    const TRptList cols = UsedColumns().List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    for (int i = 0; i < int(colsNodes.size()); ++i) {
        const QString name = colsNodes[i].Text("ALIASNAME");
        UsedColumnNames << name;
        if (const TRptNode b = FindBodyColumn(name))
            MergeBodyColumn(colsNodes[i], b);
        // A column no catalog describes prints at the standard width.
        if (colsNodes[i].Integer("WIDTH") <= 0)
            colsNodes[i].SetInteger("WIDTH", 80);
    }
}

void TNvReportGenerator::AddAnalysisColumns()
{
    // Collects the columns that the analysis, the groups and the group totals name. Each of them
    // has to be in the statement, also when the user does not show it.
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    QStringList names = AliasNamesOf(af.Child("HORIZONTALOPTION").List("ALIASNAMES"));
    names << AliasNamesOf(af.Child("VERTICALOPTION").List("ALIASNAMES"));
    names << AliasNamesOf(af.List("CONTENTFIELDS"));
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g) {
        names << groups[g].Text("ALIASNAME");
        names << AliasNamesOf(groups[g].List("GROUPCOLUMN"));
        const TRptList totals = groups[g].List("GROUPCOLUMNTOTAL");
        for (int k = 0; k < totals.Count(); ++k) {
            names << totals[k].Text("ALIASNAME");
            const TRptList more = totals[k].List("MOREFOOTER");
            for (int m = 0; m < more.Count(); ++m)
                for (const char* memo : {"LEFTMEMO", "CENTERMEMO", "RIGHTMEMO"})
                    names << more[m].Child(memo).Text("ALIASNAME");
        }
    }
    for (const QString& name : names) {
        // The list grows within the loop, so a name that stands in several groups is added once.
        if (name.isEmpty() || UsedColumnNames.contains(name, Qt::CaseInsensitive))
            continue;
        const TRptNode b = FindBodyColumn(name);
        const TRptList cols = UsedColumns().List("COLUMN");
        // The new node has neither title nor alias, and so the merge takes both from the catalog.
        const TRptNode c = cols.Add();
        c.SetFlag("VISIBLEONVIEW", false);
        // A name the catalog does not describe is still read under its own name.
        if (b)
            MergeBodyColumn(c, b);
        else
            c.SetText("ALIASNAME", name);
        if (c.Integer("WIDTH") <= 0)
            c.SetInteger("WIDTH", 80);
        UsedColumnNames << c.Text("ALIASNAME");
    }
}

void TNvReportGenerator::ApplyAssignedGroups()
{
    const TRptList assigned = FDefinition.List("ASSIGNEDREPORTGROUPS");
    if (assigned.Count() == 0)
        return;
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    // The assigned groups replace the stored ones completely, including their totals; without any
    // assigned group the stored ones stay.
    groups.Clear();
    for (int i = 0; i < assigned.Count(); ++i) {
        const TRptNode a = assigned[i];
        if (!IsColumnAlias(a.Text("ALIASNAME")))
            continue;
        // The group's column is needed in the statement for the sorting and for noticing where a
        // group changes.
        if (!UsedColumnNames.contains(a.Text("ALIASNAME"), Qt::CaseInsensitive))
            EnsureUsedColumn(a.Text("ALIASNAME"));
        const TRptNode g = groups.Add();
        g.SetText("ALIASNAME", a.Text("ALIASNAME"));
        g.SetFlag("SHOWGROUPHEADER", a.Flag("SHOWGROUPHEADER"));
        g.SetFlag("SHOWGROUPFOOTER", a.Flag("SHOWGROUPFOOTER"));
        g.SetText("GROUPORDER", a.Text("GROUPORDER"));
        const TRptList gc = a.List("GROUPCOLUMN");
        for (int k = 0; k < gc.Count(); ++k)
            if (IsColumnAlias(gc[k].Text("ALIASNAME")))
                g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", gc[k].Text("ALIASNAME"));
    }
}

void TNvReportGenerator::ApplyAssignedColumns()
{
    const TRptList assigned = FDefinition.List("ASSIGNEDSHOWCOLUMNS");
    for (int i = 0; i < assigned.Count(); ++i) {
        const QString name = assigned[i].Text("ALIASNAME");
        if (!IsColumnAlias(name))
            continue;
        // The number counts from 1, hence the p - 1 below.
        int p = EnsureUsedColumn(name);
        if (p < 0)
            continue;
        const TRptNode c = UsedColumns().List("COLUMN")[p - 1];
        c.SetFlag("VISIBLEONVIEW", assigned[i].Flag("VISIBLEONVIEW"));
        const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
        for (int g = 0; g < groups.Count(); ++g) {
            // The totals added below print in the footer, so a group that shows its header gets
            // its footer as well.
            if (groups[g].Flag("SHOWGROUPHEADER"))
                groups[g].SetFlag("SHOWGROUPFOOTER", true);
            const TRptList totals = groups[g].List("GROUPCOLUMNTOTAL");
            // A group lists a column once among its totals, also when the drill or the definition
            // already named it.
            if (!totals.FindByAliasName(c.Text("ALIASNAME")))
                totals.Add().SetText("ALIASNAME", c.Text("ALIASNAME"));
        }
        // A chart of sums shows every column the drill asks for.
        if (FDefinition.Flag("SHOWREPORTASANALYSIS") && FDefinition.Child("ANALYSISFIELDS").Integer("ANALYSISTYPE") == 1)
            FDefinition.Child("ANALYSISFIELDS").List("CONTENTFIELDS").Add().SetText("ALIASNAME", c.Text("ALIASNAME"));
    }
}

// ---------------------------------------------------------------- query

void TNvReportGenerator::CollectUsedTables()
{
    // At this point the list holds plain table names, which AddScriptColumns needs.
    // BuildQueryParts empties it and fills it with the complete join texts instead.
    TableList.clear();
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        TableList << tables[i].Text("TABLENAME");
    for (const QString& name : UsedColumnNames) {
        const QString t = TablePart(name);
        // A column without a table part cannot be placed in a join, so the build stops here with
        // the name and not later with a database error.
        if (t.isEmpty())
            throw EReportGeneratorError(QStringLiteral("Blank table name : %1 ").arg(name));
        if (!TableList.contains(t))
            TableList << t;
    }
    // Scripts may read columns the user does not show.
    for (const TRptNode& c : NodesOf(UsedColumns().List("COLUMN"))) {
        // NodesOf has gathered the nodes beforehand, because AddScriptColumns may append columns
        // while this loop runs.
        for (const char* list : {"USERSCRIPTS", "GHSCRIPTS", "GFSCRIPTS", "TAGSTRDRILLREPORT", "SCRIPTS"})
            AddScriptColumns(c.List(list).Lines());
    }
}

void TNvReportGenerator::AddScriptColumns(const QStringList& lines)
{
    // TABLE.FIELD of a table of the statement, standing as a name of its own.
    static const QRegularExpression ref(QStringLiteral(R"((?<![A-Za-z0-9_$])([A-Za-z_][A-Za-z0-9_$]*)\.([A-Za-z_][A-Za-z0-9_$]*))"));
    for (const QString& line : lines) {
        auto it = ref.globalMatch(line);
        while (it.hasNext()) {
            const auto m = it.next();
            // The table decides whether a text is a column: ITEM.NO counts when ITEM is one of the
            // tables, while Memo.Text is a property in the script and is left alone. The
            // comparison respects case.
            if (TableList.contains(m.captured(1)))
                EnsureUsedColumn(m.captured(0));
        }
    }
}

QString TNvReportGenerator::TableEntry(const TRptNode& table, bool first) const
{
    // For the first table the join text follows the name without a blank and the alias comes last:
    // ITEM with the alias ITEM and no join text gives "ITEM ITEM".
    if (first)
        return table.Text("TABLENAME") + table.Text("JOINFIELDS") + QLatin1Char(' ') + table.Text("ALIASTABLENAME");
    const QString join = table.Text("JOINFIELDS");
    // A text that contains JOIN is complete and used as it is; any other text is the remainder
    // behind the table's name of an outer join. BuildSQL compares these entries as texts, so both
    // places must build them here.
    if (join.contains(QLatin1String("JOIN")))
        return join;
    return QStringLiteral("LEFT OUTER JOIN ") + table.Text("TABLENAME") + QLatin1Char(' ') + join;
}

void TNvReportGenerator::BuildQueryParts()
{
    // All five lists start empty, so a second build does not add to the first. TableList changes
    // its meaning here, from table names to join texts.
    SelectList.clear();
    TableList.clear();
    OrderList.clear();
    GroupList.clear();
    WhereList.clear();
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    if (tables.Count() == 0)
        throw EReportGeneratorError(QStringLiteral("The report definition names no table."));
    CheckRelatedTables(tables);
    // The filter line of the header names the filtered columns of this statement only: the
    // names an earlier statement of the same definition wrote are taken out again.
    const TRptList headers = FDefinition.Child("REPORTHEADERS").List("HEADER");
    // The titles are saved at the first statement only. One that already starts with the generated
    // words was written by an earlier run and is saved as empty.
    if (!FFilterHeadersKept) {
        FFilterHeadersKept = true;
        const QString generated = ProjectResourceString::STR_FILTEREDBY.Text();
        for (int i = 0; i < headers.Count(); ++i)
            if (headers[i].Integer("HEADERTYPE") == 4) {
                const QString t = headers[i].Text("TITLE");
                FFilterHeaders.emplace_back(i, !generated.isEmpty() && t.startsWith(generated) ? QString() : t);
            }
    }
    for (const auto& [index, title] : FFilterHeaders)
        if (index < headers.Count())
            headers[index].SetText("TITLE", title);
    for (int i = 0; i < tables.Count(); ++i)
        TableList << TableEntry(tables[i], i == 0);
    const bool analysis = FDefinition.Flag("SHOWREPORTASANALYSIS");
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    // -1 stands for a report that is no analysis, so the comparisons with the types below are
    // false for it.
    const int analysisType = analysis ? af.Integer("ANALYSISTYPE") : -1;
    const bool summed = analysisType == 1 || analysisType == 3;
    const QStringList contentFields = AliasNamesOf(af.List("CONTENTFIELDS"));
    const QStringList horizontalFields = AliasNamesOf(af.Child("HORIZONTALOPTION").List("ALIASNAMES"));
    FCrossSums = CrossTabSumsInStatement();
    const QStringList headerFields = AliasNamesOf(af.Child("VERTICALOPTION").List("ALIASNAMES")) + horizontalFields;
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    int lastHeader = -1;
    if (!analysis) {
        // An analysis orders by its own fields; only a list is sorted by its groups, and these
        // must come first for the records of a group to stand together.
        for (int g = 0; g < groups.Count(); ++g) {
            QString order = groups[g].Text("GROUPORDER").toUpper();
            if (order != QLatin1String("DESC"))
                order = QStringLiteral("ASC");
            // A stored definition names its grouping column; anything else is no column.
            if (!IsColumnAlias(groups[g].Text("ALIASNAME")))
                throw EReportGeneratorError(ReportGeneratorText::GROUP_REFUSED.Text().arg(groups[g].Text("ALIASNAME")));
            OrderList << groups[g].Text("ALIASNAME") + QLatin1Char(' ') + order;
            if (groups[g].Flag("SHOWGROUPHEADER"))
                lastHeader = g;
        }
    }
    const TRptNode uc = UsedColumns();
    const QString sort = uc.Text("SORTALIASNAME");
    if (!analysis && !sort.isEmpty() && UsedColumnNames.contains(sort, Qt::CaseInsensitive)) {
        const QString entry = sort + (uc.Flag("SORTASCENDING") ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        // Each group has put one entry into OrderList, so the position equals the group's number.
        // With headers on groups 0 and 1 and none on group 2 the user's sort goes to position 2:
        // behind the visible groups, before the hidden one.
        if (lastHeader + 1 < OrderList.size())
            OrderList.insert(lastHeader + 1, entry);
        else
            OrderList << entry;
    }
    // The key columns selected so far: several columns of one looked-up record share one.
    QSet<QString> keyEntries;
    // The comma is put on the entry before, so the last entry of the select list never carries
    // one.
    auto addSelect = [this](const QString& entry) {
        if (!SelectList.isEmpty())
            SelectList.last() += QLatin1Char(',');
        SelectList << entry;
    };
    const TRptList cols = uc.List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    for (int i = 0; i < int(colsNodes.size()); ++i) {
        const TRptNode c = colsNodes[i];
        // A column's joins and analysis order come with a stored definition as well.
        for (const char* j : {"JOINPARENTTABLE", "JOINTABLE"})
            if (!IsEnclosedSqlText(c.Text(j)))
                throw EReportGeneratorError(ReportGeneratorText::TABLE_REFUSED.Text().arg(c.Text("ALIASNAME"), c.Text(j)));
        if (!IsEnclosedSqlText(c.Text("ORDERFIELDANALYSISREPORT")))
            throw EReportGeneratorError(ReportGeneratorText::ORDER_REFUSED.Text().arg(c.Text("ORDERFIELDANALYSISREPORT")));
        // The parent's join goes first because the column's own join refers to its alias. Columns
        // of the same table carry the same text, which is added once.
        for (const char* j : {"JOINPARENTTABLE", "JOINTABLE"}) {
            const QString t = c.Text(j);
            if (!t.isEmpty() && !TableList.contains(t))
                TableList << t;
        }
        const QString alias = c.Text("ALIASNAME");
        // An analysis reads only the columns its fields name; one column more would split the sums
        // into more groups.
        if (!analysis || IsColumnReferenced(alias)) {
            if (!c.Text("ORDER").isEmpty()) {
                // A stored sort is the column and its direction, nothing more.
                const QString entry = alias + QLatin1Char(' ') + c.Text("ORDER");
                if (!IsSortEntry(entry))
                    throw EReportGeneratorError(ReportGeneratorText::ORDER_REFUSED.Text().arg(entry));
                OrderList << entry;
            }
            QString expression = alias;
            if (summed && contentFields.contains(alias))
                expression = QStringLiteral("SUM(") + alias + QLatin1Char(')');
            // A summed column no longer matches its plain name here, so it is not grouped by even
            // when it is also a horizontal field.
            if (summed && horizontalFields.contains(expression)) {
                if (!GroupList.isEmpty())
                    GroupList.last() += QLatin1Char(',');
                GroupList << expression;
            }
            if (FCrossSums) {
                if (contentFields.contains(alias, Qt::CaseInsensitive))
                    expression = QStringLiteral("SUM(") + alias + QLatin1Char(')');
                else if (headerFields.contains(alias, Qt::CaseInsensitive)) {
                    AddGroupEntry(alias);
                    // The database takes texts that differ only in trailing blanks for one; the
                    // cross-tab keeps them apart, as it does reading record by record.
                    if (c.Integer("DATATYPE") == 0 || c.Integer("DATATYPE") == 6)
                        AddGroupEntry(QStringLiteral("OCTET_LENGTH(") + alias + QLatin1Char(')'));
                }
            }
            // The number is the column's place in the used list and not in the select list: when
            // an analysis reads only the first and the third column, the fields are COLUMNVALUE_1
            // and COLUMNVALUE_3. ColumnValueName counts the same way.
            addSelect(expression + QStringLiteral(" COLUMNVALUE_%1").arg(i + 1));
            const QString key = c.Text("ALIASPRIMARYFIELD");
            if (!analysis && !key.isEmpty()) {
                // The key's number comes from the parent's index: a plain column of the first
                // table has 10000 and gives PRIMARYKEYVALUE_10001, the number
                // AddObjectPlainColumns passes on for the drill tag. Columns of one lookup share
                // the parent and so the key.
                const QString entry = key + QStringLiteral(" PRIMARYKEYVALUE_%1").arg(c.Integer("PARENTCOLUMNINDEX") + 1);
                if (!keyEntries.contains(entry)) {
                    keyEntries.insert(entry);
                    addSelect(entry);
                }
            }
        }
        // Blank lines are dropped first, so that the brackets below go to lines that hold a
        // condition.
        QStringList lines;
        for (const QString& l : c.List("FILTERS").Lines())
            if (!l.trimmed().isEmpty())
                lines << l;
        for (const QString& l : lines)
            if (!IsEnclosedSqlText(l))
                throw EReportGeneratorError(ReportGeneratorText::FILTER_REFUSED.Text().arg(l));
        // The lines of one column are held in one pair of brackets: "A=1" and "OR A=2" become "AND
        // (A=1" and "OR A=2)". The OR then stays within this column's conditions; a single line
        // gets both brackets.
        for (int k = 0; k < lines.size(); ++k) {
            QString l = lines[k];
            if (!l.startsWith(QLatin1String("AND ")) && !l.startsWith(QLatin1String("OR ")))
                l = QStringLiteral("AND ") + l;
            if (k == 0)
                l.insert(l.indexOf(QLatin1Char(' ')) + 1, QLatin1Char('('));
            if (k == lines.size() - 1)
                l += QLatin1Char(')');
            WhereList << l;
            AddFilteredByText(c.Text("TITLE"));
            if (c.Integer("DATATYPE") == 0 || c.Integer("DATATYPE") == 6)
                TakeFilterValueAsContentTitle(lines[k]);
        }
    }
    if (summed)
        AddTimeColumns();
    if (analysisType == 3) {
        const TRptList vf = af.Child("VERTICALOPTION").List("ALIASNAMES");
        if (vf.Count() > 0) {
            // The first vertical field is selected under its own name, besides its numbered field,
            // and is grouped and ordered by.
            const QString first = vf[0].Text("ALIASNAME");
            addSelect(first);
            if (!GroupList.isEmpty())
                GroupList.last() += QLatin1Char(',');
            GroupList << first;
            OrderList << first;
        }
    }
}

bool TNvReportGenerator::IsColumnReferenced(const QString& aliasName) const
{
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    const auto in = [&](const TRptList& list) {
        for (int i = 0; i < list.Count(); ++i)
            if (list[i].Text("ALIASNAME").compare(aliasName, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    };
    if (in(af.List("CONTENTFIELDS")))
        return true;
    // The vertical fields count only for types 0 and 3; the other types do not read them.
    const int type = af.Integer("ANALYSISTYPE");
    if ((type == 0 || type == 3) && in(af.Child("VERTICALOPTION").List("ALIASNAMES")))
        return true;
    return in(af.Child("HORIZONTALOPTION").List("ALIASNAMES"));
}

void TNvReportGenerator::AddGroupedColumn(const QString& expression)
{
    if (!SelectList.isEmpty())
        SelectList.last() += QLatin1Char(',');
    // The expression goes into all three lists: in a statement with sums, what it is ordered by
    // must also be grouped by.
    SelectList << expression;
    if (!GroupList.isEmpty())
        GroupList.last() += QLatin1Char(',');
    GroupList << expression;
    OrderList << expression;
}

void TNvReportGenerator::AddTimeColumns()
{
    const TRptList hf = FDefinition.Child("ANALYSISFIELDS").Child("HORIZONTALOPTION").List("ALIASNAMES");
    if (hf.Count() == 0)
        return;
    // Only the first horizontal field sets the order of time.
    const QString first = hf[0].Text("ALIASNAME");
    const QString time = QStringLiteral("GET_PROPERTYOFTIME.");
    if (!first.contains(time)) {
        const TRptNode b = FindBodyColumn(first);
        if (b && (b.Integer("DATATYPE") == 3 || b.Integer("DATATYPE") == 4)) {
            // The time-property procedure orders the dates where the report joins it; a
            // definition without it orders them by the date column itself (already grouped).
            bool joined = false;
            const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
            for (int i = 0; i < tables.Count() && !joined; ++i)
                joined = tables[i].Text("TABLENAME") == QLatin1String("GET_PROPERTYOFTIME");
            if (joined)
                AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.PROPERTYDATE"));
            else
                OrderList << first;
        }
        return;
    }
    // The part behind the point chooses the time columns that stand for the field; a part not
    // listed here adds none.
    const QString part = first.mid(first.indexOf(QLatin1Char('.')) + 1);
    if (part == QLatin1String("REPORTDATE")) {
        AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.PROPERTYDATE"));
    } else if (part == QLatin1String("REPORTWEEK")) {
        AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.VWEEK"));
    } else if (part == QLatin1String("REPORTPERIOD")) {
        // The year goes before the period, so December 2023 comes before January 2024; by the
        // period alone it would come last. The quarters below are ordered the same way.
        AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.VYEAR"));
        AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.VPERIOD"));
    } else if (part == QLatin1String("REPORTQUARTER")) {
        AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.VYEAR"));
        AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.VQUARTER"));
    } else if (part == QLatin1String("REPORTYEAR")) {
        AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.VYEAR"));
    } else if (part == QLatin1String("MONTHCOMP")) {
        // Without the year the same month of different years stands together, which is what a
        // comparison needs.
        AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.VPERIOD"));
    } else if (part == QLatin1String("QUARTERCOMP")) {
        AddGroupedColumn(QStringLiteral("GET_PROPERTYOFTIME.VQUARTER"));
    }
}

void TNvReportGenerator::TakeFilterValueAsContentTitle(const QString& condition)
{
    // Only the chart of sums shows the filter's value as its title; with several filtered text
    // columns the last one wins.
    if (!FDefinition.Flag("SHOWREPORTASANALYSIS") || FDefinition.Child("ANALYSISFIELDS").Integer("ANALYSISTYPE") != 1)
        return;
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    // Takes the text between the opening characters and the next quote with a bracket: from
    // "ITEM.NAME in ('A')" the second call below takes A. When both calls find something, the
    // second one's text stays.
    const auto between = [&](const QString& open) {
        const int at = condition.indexOf(open);
        if (at < 0)
            return;
        const int from = at + int(open.size());
        const int to = condition.indexOf(QLatin1String("')"), from);
        af.SetText("CONTENTTITLE", to < 0 ? condition.mid(from) : condition.mid(from, to - from));
    };
    between(QStringLiteral(" '"));
    between(QStringLiteral("('"));
}

void TNvReportGenerator::AddFilteredByText(const QString& title)
{
    const TRptList headers = FDefinition.Child("REPORTHEADERS").List("HEADER");
    for (int i = 0; i < headers.Count(); ++i) {
        if (headers[i].Integer("HEADERTYPE") != 4)
            continue;
        // The first filtered column starts the text with the generated words, the next ones follow
        // behind a comma. BuildQueryParts has put the saved titles back before, so the names of an
        // earlier statement do not pile up.
        const QString t = headers[i].Text("TITLE");
        headers[i].SetText("TITLE", t.isEmpty() ? QString(ProjectResourceString::STR_FILTEREDBY.Text() + title) : QString(t + QStringLiteral(", ") + title));
    }
}

void TNvReportGenerator::AddGroupEntry(const QString& expression)
{
    for (const QString& entry : GroupList) {
        // Earlier entries already carry the comma that leads to the next one; it is left out of
        // the comparison, or the same expression would be grouped by twice.
        const QString e = entry.endsWith(QLatin1Char(',')) ? entry.left(entry.size() - 1) : entry;
        if (e.compare(expression, Qt::CaseInsensitive) == 0)
            return;
    }
    if (!GroupList.isEmpty())
        GroupList.last() += QLatin1Char(',');
    GroupList << expression;
}

void TNvReportGenerator::EnsureOrderBy()
{
    // Called before each entry is added. The first call writes ORDER BY, a later one puts a comma
    // behind the last entry, so each call must be followed by an entry or the statement ends in a
    // comma.
    if (!SqlLines.join(QLatin1Char('\n')).contains(QLatin1String("ORDER BY")))
        SqlLines << QStringLiteral("ORDER BY");
    else if (SqlLines.last() != QLatin1String("ORDER BY"))
        SqlLines.last() += QLatin1Char(',');
}

// Every quoted literal of a filter line is taken out and bound: the statement keeps the
// parameter's name, the value travels beside it.
void TNvReportGenerator::BindFilterValues(QString& line)
{
    // "AND (A = 'O''Brien')" becomes "AND (A = :FILTERVALUE_1)" with the value O'Brien. Numbers
    // and names outside quotes stay in the line.
    QString out;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('\'')) {
            out += line[i];
            continue;
        }
        QString value;
        int j = i + 1;
        bool closed = false;
        for (; j < line.size(); ++j) {
            if (line[j] == QLatin1Char('\'')) {
                // A doubled quote is one quote of the value and does not end it.
                if (j + 1 < line.size() && line[j + 1] == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    ++j;
                    continue;
                }
                closed = true;
                break;
            }
            value += line[j];
        }
        if (!closed)
            throw EReportGeneratorError(QStringLiteral("A filter of the report holds an unclosed text: %1").arg(line));
        // The counter runs on over all filter lines, so no two values share a name; BuildSQL sets
        // it back to 0 for a new statement.
        const QString name = QStringLiteral("FILTERVALUE_%1").arg(++FFilterValueCount);
        BoundValues.emplace_back(name, value);
        out += QLatin1Char(':') + name;
        // Stands on the closing quote now, and the loop's step moves past it.
        i = j;
    }
    line = out;
}

void TNvReportGenerator::BuildSQL()
{
    if (BodyColumnNames.isEmpty() && UsedColumnNames.isEmpty())
        return;
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    SqlLines.clear();
    // The values and their counter are reset together with the lines; left over, an old value
    // would be added as a parameter the new statement does not have.
    BoundValues.clear();
    FFilterValueCount = 0;
    SqlLines << (FDefinition.Integer("SQLSELECTTYPE") != 0 ? QStringLiteral("SELECT DISTINCT") : QStringLiteral("SELECT"));
    if (SelectList.isEmpty())
        SqlLines << QStringLiteral("1");
    else
        SqlLines << SelectList;
    SqlLines << QStringLiteral("FROM");
    QStringList related;
    for (int i = 0; i < tables.Count(); ++i) {
        const QString e = TableEntry(tables[i], i == 0);
        // Holds each table's entry in the forms a column may carry as its join. What is found here
        // is not joined a second time below.
        related << e << TableEntry(tables[i], true) << tables[i].Text("JOINFIELDS");
        if (i == 0 || TableList.contains(e))
            SqlLines << e;
    }
    // The joins that belong only to columns follow the related tables, because their conditions
    // refer to them.
    for (const QString& e : TableList)
        if (!related.contains(e))
            SqlLines << e;
    const QString first = tables[0].Text("TABLENAME").toUpper();
    QString root;
    // The lists of these tables have a root record that is no real entry; it is left out, and a
    // record whose ISROOT is Null counts as an ordinary one.
    if (first == QLatin1String("ITEM") || first == QLatin1String("GLACCNT") || first == QLatin1String("DEPARTMENT"))
        root = QStringLiteral("AND (%1.ISROOT=0 OR %1.ISROOT IS NULL)").arg(first);
    else if (first == QLatin1String("PROJECT"))
        root = QStringLiteral("AND (%1.ISROOT=0 OR %1.ISROOT IS NULL)")
                   .arg(tables[0].Text("ALIASTABLENAME").isEmpty() ? QStringLiteral("PROJECT") : tables[0].Text("ALIASTABLENAME"));
    // The condition that always holds lets each line that follows start with AND, whether or not
    // there are others.
    SqlLines << QStringLiteral("WHERE 1=1 %1").arg(root);
    for (int i = 0; i < tables.Count(); ++i) {
        const QString alias = tables[i].Text("ALIASTABLENAME");
        const QString fixed = tables[i].Text("FIXEDFILTER");
        // A table's fixed filter is added only when its alias appears in the lines so far;
        // otherwise the condition would name a table the statement does not join.
        if (!alias.isEmpty() && !fixed.isEmpty() && SqlLines.join(QLatin1Char('\n')).contains(alias))
            SqlLines << ConfinedFixedFilter(fixed);
    }
    // Works on a copy, so WhereList keeps its literals and only the statement's line gets the
    // parameter.
    for (QString w : WhereList) {
        BindFilterValues(w);
        SqlLines << w;
    }
    const bool analysis = FDefinition.Flag("SHOWREPORTASANALYSIS");
    const TRptNode af = FDefinition.Child("ANALYSISFIELDS");
    const int analysisType = analysis ? af.Integer("ANALYSISTYPE") : -1;
    const auto aliasInStatement = [&](const QString& alias) { return !alias.isEmpty() && SqlLines.join(QLatin1Char('\n')).contains(alias); };
    if (analysisType == 1 || analysisType == 3)
        for (int i = 0; i < tables.Count(); ++i) {
            // A summed statement is ordered by the tables' fixed orders further down, so the same
            // columns have to be grouped by.
            const QString fixed = tables[i].Text("FIXEDORDER");
            if (!fixed.isEmpty() && aliasInStatement(tables[i].Text("ALIASTABLENAME"))) {
                if (!GroupList.isEmpty())
                    GroupList.last() += QLatin1Char(',');
                GroupList << fixed;
            }
        }
    if (FCrossSums && analysisType == 0) {
        // Whatever the statement is ordered by is grouped by as well.
        QStringList orders;
        for (const char* option : {"VERTICALOPTION", "HORIZONTALOPTION"}) {
            const TRptList fields = af.Child(option).List("ALIASNAMES");
            for (int i = 0; i < fields.Count(); ++i)
                if (const TRptNode c = FindUsedColumn(fields[i].Text("ALIASNAME")))
                    GroupingOfOrderText(c.Text("ORDERFIELDANALYSISREPORT"), orders);
        }
        for (int i = 0; i < tables.Count(); ++i)
            if (aliasInStatement(tables[i].Text("ALIASTABLENAME")))
                GroupingOfOrderText(tables[i].Text("FIXEDORDER"), orders);
        for (const QString& o : orders)
            AddGroupEntry(o);
    }
    if (!GroupList.isEmpty())
        SqlLines << QStringLiteral("GROUP BY") << GroupList;
    if (analysisType == 0) {
        // The cross-tab reads its records in the order of its column headers, unless a row
        // header is a date or a period (those keep the order of time).
        const TRptList vf = af.Child("VERTICALOPTION").List("ALIASNAMES");
        const TRptList hf = af.Child("HORIZONTALOPTION").List("ALIASNAMES");
        bool timeRows = false;
        for (int i = 0; i < vf.Count() && !timeRows; ++i) {
            const QString alias = vf[i].Text("ALIASNAME");
            const TRptNode c = FindUsedColumn(alias);
            timeRows = alias.contains(QLatin1String("GET_PROPERTYOFTIME.")) || (c && (c.Integer("DATATYPE") == 3 || c.Integer("DATATYPE") == 4));
        }
        // The column headers' order is used unless a row header is a date or period, or there are
        // no column headers; then the row headers' order applies.
        const TRptList& fields = !timeRows && hf.Count() > 0 ? hf : vf;
        for (int i = 0; i < fields.Count(); ++i) {
            const TRptNode c = FindUsedColumn(fields[i].Text("ALIASNAME"));
            const QString order = c ? c.Text("ORDERFIELDANALYSISREPORT") : QString();
            // A field without an order text is passed over before EnsureOrderBy, which would
            // otherwise leave a comma with nothing behind it.
            if (order.isEmpty())
                continue;
            EnsureOrderBy();
            SqlLines << order;
        }
    }
    for (int i = 0; i < tables.Count(); ++i) {
        const QString alias = tables[i].Text("ALIASTABLENAME");
        const QString fixed = tables[i].Text("FIXEDORDER");
        if (!alias.isEmpty() && !fixed.isEmpty() && SqlLines.join(QLatin1Char('\n')).contains(alias)) {
            EnsureOrderBy();
            SqlLines << fixed;
        }
    }
    // The order is fixed: analysis orders first, then the tables' fixed orders, then the groups
    // and sorts. An earlier entry outranks the later ones.
    for (const QString& o : OrderList) {
        EnsureOrderBy();
        SqlLines << o;
    }
    // The period names become parameters bound to the definition's dates.
    for (QString& line : SqlLines)
        for (const char* p : ParamNames) {
            const QString name = QString::fromLatin1(p);
            int at = 0;
            // Steps past the colon and the name, or the same name would be found again without
            // end. For PARAMDATE1 at 10 the colon goes to 10, the name to 11 and the search goes
            // on at 21. The bound filter values are out of the lines by now, so this does not
            // change them.
            while ((at = line.indexOf(name, at)) >= 0) {
                line.insert(at, QLatin1Char(':'));
                at += name.size() + 1;
            }
        }
    // The project chosen in the report's project filter: a parameter bound to its ID.
    for (QString& line : SqlLines) {
        const QString name = QStringLiteral("PARAMPROJECTID");
        int at = 0;
        while ((at = line.indexOf(name, at)) >= 0) {
            // A text that already has its colon keeps it. The position is moved onto the name when
            // one is added, so the step below is right in both cases.
            if (at == 0 || line[at - 1] != QLatin1Char(':'))
                line.insert(at++, QLatin1Char(':'));
            at += name.size();
        }
    }
    // Has to run after the last line is written, because a name must be replaced in all its places
    // at once. The lists the lines came from keep the long names.
    ShortenLongAliases(SqlLines);
    DeclareParamVariables();
    // A new statement is read anew when the report is prepared.
    if (FQuery->Active())
        FQuery->Close();
    FQuery->SQL() = SqlLines;
    // The old parameters go with the old statement. Below, a parameter is added only when the text
    // names it.
    FQuery->Params().clear();
    const QString sql = SqlLines.join(QLatin1Char('\n'));
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("PARAMDATE%1").arg(i + 1);
        if (sql.contains(QLatin1Char(':') + name))
            FQuery->AddParam(name, QStringLiteral("ftDate")).Value = FDefinition.Date(ParamNames[i]).ToQDate();
    }
    // Month and year are not stored on their own but taken from the first two dates: 15 March 2024
    // gives PARAMMONTH1 = 3 and PARAMYEAR1 = 2024.
    for (int k = 1; k <= 2; ++k) {
        int y = 0, m = 0, d = 0;
        DecodeDate(FDefinition.Date(k == 1 ? "PARAMDATE1" : "PARAMDATE2"), y, m, d);
        if (sql.contains(QStringLiteral(":PARAMMONTH%1").arg(k)))
            FQuery->AddParam(QStringLiteral("PARAMMONTH%1").arg(k), QStringLiteral("ftInteger")).Value = m;
        if (sql.contains(QStringLiteral(":PARAMYEAR%1").arg(k)))
            FQuery->AddParam(QStringLiteral("PARAMYEAR%1").arg(k), QStringLiteral("ftInteger")).Value = y;
    }
    if (sql.contains(QStringLiteral(":PARAMPROJECTID")))
        FQuery->AddParam(QStringLiteral("PARAMPROJECTID"), QStringLiteral("ftInteger")).Value =
            FDefinition.Child("REPORTFILTERPROJECT").Integer("PROJECTID");
    // The names are those BindFilterValues put into the lines; the values are passed as texts,
    // also for date columns.
    for (const auto& [name, value] : BoundValues)
        FQuery->AddParam(name, QStringLiteral("ftString")).Value = value;
}

QString TNvReportGenerator::DateParamText(int index) const
{
    int y = 0, m = 0, d = 0;
    DecodeDate(FDefinition.Date(ParamNames[index]), y, m, d);
    // Gives '3/15/2024' for 15 March 2024, without leading zeros. The quotes belong to the value:
    // the report variable holds an expression, and without them it would be read as a division.
    return QStringLiteral("'%1/%2/%3'").arg(m).arg(d).arg(y);
}

void TNvReportGenerator::DeclareParamVariables()
{
    TfrxVariables* v = Report->Variables();
    const int at = v->IndexOf(QStringLiteral(" Report ParamDate"));
    // The old category and its variables are removed first, up to the next name with a leading
    // blank. The position does not move, since each deletion brings the next variable to it.
    // Without this a parameter of the former kind would remain.
    if (at >= 0) {
        v->Delete(at);
        while (at < v->Count() && !v->Items(at).Name.startsWith(QLatin1Char(' ')))
            v->Delete(at);
    }
    v->AddCategory(QStringLiteral(" Report ParamDate"));
    const int option = FDefinition.Integer("OPTIONPARAMDATE");
    v->Add(QStringLiteral("OPTIONPARAMDATE"), option);
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    DecodeDate(FDefinition.Date("PARAMDATE1"), y1, m1, d1);
    DecodeDate(FDefinition.Date("PARAMDATE2"), y2, m2, d2);
    auto date = [&](int i) { v->Add(QString::fromLatin1(ParamNames[i]), DateParamText(i)); };
    // The kinds with months or years carry their dates as well. A kind not listed declares nothing
    // but OPTIONPARAMDATE.
    switch (option) {
    case 0: date(0); break;
    case 1: date(0); date(1); break;
    case 2: date(0); date(1); date(2); date(3); break;
    case 3:
        date(0);
        v->Add(QStringLiteral("PARAMMONTH1"), QString::number(m1));
        v->Add(QStringLiteral("PARAMYEAR1"), QString::number(y1));
        break;
    case 4:
        date(0);
        date(1);
        v->Add(QStringLiteral("PARAMMONTH1"), QString::number(m1));
        v->Add(QStringLiteral("PARAMYEAR1"), QString::number(y1));
        v->Add(QStringLiteral("PARAMMONTH2"), QString::number(m2));
        v->Add(QStringLiteral("PARAMYEAR2"), QString::number(y2));
        break;
    case 5:
        date(0);
        v->Add(QStringLiteral("PARAMYEAR1"), QString::number(y1));
        break;
    case 6:
        date(0);
        date(1);
        v->Add(QStringLiteral("PARAMYEAR1"), QString::number(y1));
        v->Add(QStringLiteral("PARAMYEAR2"), QString::number(y2));
        break;
    default: break;
    }
}

// The period line is written with the dates of the definition in its date format.
void TNvReportGenerator::BuildPeriodTitle()
{
    const TRptNode h = FDefinition.Child("REPORTHEADERS").List("HEADER").FindByHeaderType(3);
    if (!h)
        return;
    using namespace ProjectResourceString;
    const QString fmt = FDefinition.Text("FORMATDATE");
    auto date = [&](const char* p) { return FormatDateTime(fmt, FDefinition.Date(p)); };
    auto monthYear = [&](const char* p) -> QString {
        // The month's name in the program's language, as the report scripts name it.
        return GetMonthDesc(FDefinition.Date(p).ToQDate().month()) + QLatin1Char(' ') + QString::number(FDefinition.Date(p).ToQDate().year());
    };
    auto year = [&](const char* p) { return QString::number(FDefinition.Date(p).ToQDate().year()); };
    switch (FDefinition.Integer("OPTIONPARAMDATE")) {
    case -1: h.SetText("TITLE", QString()); break;
    case 0: h.SetText("TITLE", STR_FORMATSUBTITLEREPORT_DATEASOF.Text().replace(QLatin1String("%s"), date("PARAMDATE1"))); break;
    case 1:
        {
            // The text has two places and each replace fills the first one still open, so the
            // dates must be put in from left to right.
            QString t = STR_FORMATSUBTITLEREPORT_DATEFROMTO.Text();
            t.replace(t.indexOf(QLatin1String("%s")), 2, date("PARAMDATE1"));
            t.replace(t.indexOf(QLatin1String("%s")), 2, date("PARAMDATE2"));
            h.SetText("TITLE", t);
        }
        break;
    case 2: {
        QString t = STR_FORMATSUBTITLEREPORT_DATEFROMTO.Text();
        // The same text as for one range serves two: each place takes a whole range, "from - to".
        t.replace(t.indexOf(QLatin1String("%s")), 2, date("PARAMDATE1") + QStringLiteral(" - ") + date("PARAMDATE2"));
        t.replace(t.indexOf(QLatin1String("%s")), 2, date("PARAMDATE3") + QStringLiteral(" - ") + date("PARAMDATE4"));
        h.SetText("TITLE", t);
        break;
    }
    case 3: h.SetText("TITLE", STR_FORMATSUBTITLEREPORT_PERIOD.Text().replace(QLatin1String("%s"), monthYear("PARAMDATE1"))); break;
    case 4: h.SetText("TITLE", ReportFrameworkText::PERIOD_FROM_TO.Text().arg(monthYear("PARAMDATE1"), monthYear("PARAMDATE2"))); break;
    case 5: h.SetText("TITLE", STR_FORMATSUBTITLEREPORT_PERIODYEAR.Text().replace(QLatin1String("%s"), year("PARAMDATE1"))); break;
    case 6: {
        QString t = STR_FORMATSUBTITLEREPORT_DATEFROMTO.Text();
        t.replace(t.indexOf(QLatin1String("%s")), 2, year("PARAMDATE1"));
        t.replace(t.indexOf(QLatin1String("%s")), 2, year("PARAMDATE2"));
        h.SetText("TITLE", t);
        break;
    }
    // An unknown kind leaves the stored title; -1 above is the kind that empties it.
    default: break;
    }
}

void TNvReportGenerator::CheckNestedGroupTotals()
{
    // Looks for a total of an outer group whose column stands among the columns of a group further
    // in: group 0 totals a column and group 1 prints it in its header. The first such case settles
    // it and ends all three loops.
    FNeedsCalcSum = false;
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    for (int k = 0; k < groups.Count() && !FNeedsCalcSum; ++k) {
        const TRptList totals = groups[k].List("GROUPCOLUMNTOTAL");
        for (int t = 0; t < totals.Count() && !FNeedsCalcSum; ++t)
            for (int j = k + 1; j < groups.Count() && !FNeedsCalcSum; ++j)
                if (groups[j].List("GROUPCOLUMN").FindByAliasName(totals[t].Text("ALIASNAME")))
                    FNeedsCalcSum = true;
    }
}

// ---------------------------------------------------------------- column catalog

namespace {

int CatalogDataType(const TNvObjectProperty& p, bool customField)
{
    // The exact class name is compared, so a property of a derived class falls back to 0, the
    // plain text. The tests below overrule the class: a value list makes it 6, and a custom field
    // makes it 8 whatever it holds.
    const QString cls = p.ClassName();
    int type = 0;
    if (cls == QLatin1String("TNvCurrencyProperty"))
        type = 2;
    else if (cls == QLatin1String("TNvIntegerProperty"))
        type = 1; // small integers and flags are shown and filtered as text
    else if (cls == QLatin1String("TNvDateTimeProperty"))
        type = 4;
    else if (cls == QLatin1String("TNvDateProperty"))
        type = 3;
    if (p.HasValueList())
        type = 6;
    if (customField)
        type = 8;
    return type;
}

std::unique_ptr<TNvCustomObject> NewObject(const TNvClassInfo& cls)
{
    if (!cls.Factory)
        return nullptr;
    std::unique_ptr<TNvObject> o(cls.Factory());
    if (!o)
        return nullptr;
    // A new object is initialised here unless its factory has done so, because the callers read
    // its properties at once.
    if (!o->Initialized())
        o->init();
    auto* c = dynamic_cast<TNvCustomObject*>(o.get());
    if (!c)
        return nullptr;
    // Until this point a failed step deletes the object by itself. Ownership passes to the pointer
    // of the derived type only after the cast has succeeded.
    o.release();
    return std::unique_ptr<TNvCustomObject>(c);
}

// The title of a lookup's column: the lookup's title and the column's own in the words' order of
// the program's language; a word said twice in a row is said once ("DP Invoice" and
// "Invoice Date" title "DP Invoice Date").
QString Composed(const QString& parent, const QString& own)
{
    if (parent.isEmpty())
        return own;
    QStringList words = ReportGeneratorText::COMPOSED_TITLE.Text().arg(parent, own).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Goes from the end to the front, so that removing a word does not shift those still to be
    // compared.
    for (int i = int(words.size()) - 1; i > 0; --i)
        if (words[i].compare(words[i - 1], Qt::CaseInsensitive) == 0)
            words.removeAt(i);
    return words.join(QLatin1Char(' '));
}

} // namespace

// Value texts, scripts and the lookup information of one catalog column.
static void CatalogValueTexts(const TRptNode& c, const TNvObjectProperty& p, const QString& tableName, bool analysis)
{
    TNvObjectProperty& prop = const_cast<TNvObjectProperty&>(p);
    const QString alias = c.Text("ALIASNAME");
    const TRptList lookups = c.List("LOOKUPS");
    lookups.Clear();
    const QStringList keys = prop.ListValues(), texts = prop.ListCaptions();
    // A cross-tab header of no value has no line to compare: it keeps its empty text.
    const bool guarded = analysis && !keys.isEmpty();
    // The script for a cross-tab compares the memo's first line and must not touch it when there
    // is none; the block is closed behind the loop.
    if (guarded)
        c.List("SCRIPTS").AddLine(QStringLiteral("if (TfrxMemoView(Sender).Memo.Count > 0) then begin"));
    for (int i = 0; i < keys.size(); ++i) {
        // A key without a caption gets an empty text. For the key 1 with the caption Yes a list's
        // script reads: if (T.F='1') then, followed by the line that sets the memo's text to
        // 'Yes'.
        const QString k = keys[i], t = texts.value(i);
        const TRptNode l = lookups.Add();
        l.SetText("KEYFIELDLINE", k);
        l.SetText("VALUEFIELDLINE", t);
        // Keys and captions are script texts: their quotes are doubled.
        c.List("SCRIPTS").AddLine(analysis ? QStringLiteral("if (TfrxMemoView(Sender).Memo.Strings[0]=%1) then").arg(Quote(k))
                                           : QStringLiteral("if (%1=%2) then").arg(alias, Quote(k)));
        c.List("SCRIPTS").AddLine(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := %1;").arg(Quote(t)));
        c.List("GHSCRIPTS").AddLine(QStringLiteral("if (%1=%2) then").arg(alias, Quote(k)));
        c.List("GHSCRIPTS").AddLine(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := %1;").arg(Quote(t)));
        c.List("GFSCRIPTS").AddLine(QStringLiteral("if (%1=%2) then").arg(alias, Quote(k)));
        // The group's footer shows the same caption behind the translated words for a total.
        c.List("GFSCRIPTS").AddLine(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := %1;").arg(Quote(ProjectResourceString::S_TotalOf.Text() + t)));
    }
    if (guarded)
        c.List("SCRIPTS").AddLine(QStringLiteral("end;"));
    for (const QString& line : prop.DisplayScript())
        c.List("SCRIPTS").AddLine(line);
    // Later cases replace earlier ones: a fixed list gives the alias and ";;;", a source of its
    // own gives the alias with that source, and a value list without keys gives alias, field,
    // field and table, such as "ITEM.KIND;KIND;KIND;ITEM".
    QString info;
    if (lookups.Count() > 0)
        info = alias + QStringLiteral(";;;");
    if (!prop.ValueListSource().isEmpty())
        info = alias + prop.ValueListSource();
    else if (prop.HasValueList() && keys.isEmpty())
        info = alias + QStringLiteral(";%1;%1;%2").arg(prop.FieldName(), tableName);
    c.SetText("LOOKUPINFO", info);
}

void TNvReportGenerator::AddObjectColumns()
{
    // The catalog is made again at each build from the related tables; what a stored definition
    // holds in its place is dropped.
    FDefinition.Child("BODYCOLUMNS").List("COLUMN").Clear();
    BodyColumnNames.clear();
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    for (int b = 0; b < tables.Count(); ++b) {
        const TRptNode table = tables[b];
        const TRptNode item = FDefinition.Child("REPORTFILTERITEM");
        if (!item.Flag("VISIBLE") && table.Text("TABLENAME") == QLatin1String("ITEM") && table.Text("JOINFIELDS").isEmpty())
            item.SetFlag("VISIBLE", true);
        // A related table that brings a complete join text adds no columns of its own to the
        // catalog.
        if (table.Text("JOINFIELDS").contains(QLatin1String("JOIN")))
            continue;
        std::unique_ptr<TNvCustomObject> object = FindCatalogObject(table.Text("TABLENAME"), table.Text("ALIASTABLENAME"));
        if (!object)
            continue;
        const QString alias = table.Text("ALIASTABLENAME");
        // The properties count from 1. A lookup leads to the columns of the object behind it; any
        // other property gives one column.
        for (int i = 1; i <= object->GetPropertyCount(); ++i) {
            if (auto* lookup = dynamic_cast<TNvLookupProperty*>(object->GetProperty(i)))
                AddObjectLookupColumns(*object, *lookup, nullptr, nullptr, -1, 1, alias);
            else
                AddObjectPlainColumns(*object, i, b);
        }
    }
}

// One property of a related table's object, the table at position b of the related tables.
void TNvReportGenerator::AddObjectPlainColumns(TNvCustomObject& object, int propertyIndex, int b)
{
    TNvObjectProperty* p = object.GetProperty(propertyIndex);
    // A property without a field cannot be read and one without a caption cannot be offered, so
    // neither becomes a column.
    if (!p || p->FieldName().isEmpty() || p->Caption().isEmpty())
        return;
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    const TRptNode table = tables[b];
    const QString alias = table.Text("ALIASTABLENAME");
    const bool customField = object.GetTableName().compare(QLatin1String("GET_REPORTCUSTOMFIELD"), Qt::CaseInsensitive) == 0;
    const bool analysis = FDefinition.Flag("SHOWREPORTASANALYSIS");
    const TRptNode c = FDefinition.Child("BODYCOLUMNS").List("COLUMN").Add();
    c.SetText("TITLE", p->Caption());
    c.SetFlag("VISIBLEONMODIFY", p->Visible());
    // 10000 for the first table, 20000 for the second. Lookup columns use their group's position
    // in the catalog here, so the key numbers of tables and lookups stay apart as long as the
    // catalog has fewer than 10000 entries.
    c.SetInteger("PARENTCOLUMNINDEX", 10000 * (b + 1));
    c.SetInteger("DATATYPE", CatalogDataType(*p, customField));
    c.SetText("ALIASNAME", alias + QLatin1Char('.') + p->FieldName());
    c.SetText("ALIASPRIMARYFIELD", alias + QLatin1Char('.') + object.GetKeyFieldName());
    QString order = p->GroupExpression();
    // The property's own expression names its table as TABLENAME, which becomes the alias here;
    // without an expression the column is ordered by itself.
    c.SetText("ORDERFIELDANALYSISREPORT", order.isEmpty() ? c.Text("ALIASNAME") : order.replace(QLatin1String("TABLENAME"), alias));
    if (p->ClassName() == QLatin1String("TNvCurrencyProperty"))
        c.SetAlignment("ALIGNMENT", TRptAlignment::Right);
    c.SetInteger("WIDTH", p->DisplayWidth());
    // The same text that the related table gives, so BuildQueryParts finds the table already
    // listed and does not join it twice.
    c.SetText("JOINTABLE", TableEntry(table, table.Text("TABLENAME") == tables[0].Text("TABLENAME")));
    c.SetText("JOINPARENTTABLE", QString());
    // The document behind the row, or the report the property's drill list names.
    if (!object.PageClassName().isEmpty() || !p->DrillDownScript().isEmpty()) {
        // The number passed on is PARENTCOLUMNINDEX plus one and must be the one BuildQueryParts
        // gives the key field.
        if (p->DrillDownScript().isEmpty() || p->DrillDown())
            AddModuleDrillTags(c, object.PageClassName(), 10000 * (b + 1) + 1, p->DrillDownScript());
        else if (!analysis)
            BuildReportDrillTag(c, p->DrillDownScript(), false);
    }
    CatalogValueTexts(c, *p, object.GetTableName(), analysis);
    BodyColumnNames << c.Text("ALIASNAME");
}

namespace {

// The table and the second name of every registered business object, read once (an object is
// made to read them) and again only when the registry holds other classes: a build looks up the
// object of each related table, and making every object of the registry for each took half of
// a build.
struct TCatalogEntry {
    const TNvClassInfo* Class;
    QString Table, Alternate;
};

const std::vector<TCatalogEntry>& CatalogEntries()
{
    // Shared by all generators and replaced without a lock, so the calls have to come from one
    // thread. A change of the registry empties the entries, so a reference to one should not be
    // kept beyond the lookup.
    static std::vector<TCatalogEntry> entries;
    static std::vector<const TNvClassInfo*> classes;
    const TRegisterObject& registry = TRegisterObject::Instance();
    std::vector<const TNvClassInfo*> now;
    now.reserve(size_t(registry.Count()));
    for (int i = 0; i < registry.Count(); ++i)
        now.push_back(registry.ClassAt(i));
    // The list of classes is compared in order; one class more, less or in another place makes all
    // the entries anew.
    if (now != classes) {
        entries.clear();
        for (const TNvClassInfo* cls : now) {
            if (!cls)
                continue;
            // A class without a factory, or one whose object is not of the kind the catalog needs,
            // is left out.
            const std::unique_ptr<TNvCustomObject> o = NewObject(*cls);
            if (o)
                entries.push_back({cls, o->GetTableName(), o->ReportSourceName()});
        }
        classes = std::move(now);
    }
    return entries;
}

} // namespace

std::unique_ptr<TNvCustomObject> TNvReportGenerator::FindCatalogObject(const QString& tableName, const QString& aliasName) const
{
    // An object whose second name is the table's alias serves it before the plain object of the
    // table, whatever the order of registration.
    const TCatalogEntry* plain = nullptr;
    for (const TCatalogEntry& e : CatalogEntries()) {
        if (!e.Alternate.isEmpty() && e.Alternate.compare(aliasName, Qt::CaseInsensitive) == 0)
            return NewObject(*e.Class);
        // Only an entry without a second name can serve as the plain object, and the first one
        // found is kept while the search goes on for the alias.
        if (!plain && e.Alternate.isEmpty() && e.Table.compare(tableName, Qt::CaseInsensitive) == 0)
            plain = &e;
    }
    // The caller owns the new object. Null means that no registered object belongs to the table,
    // and the table then adds no columns.
    return plain ? NewObject(*plain->Class) : nullptr;
}

void TNvReportGenerator::AddObjectLookupColumns(TNvCustomObject& object, TNvLookupProperty& lookup, TNvCustomObject* parentObject,
                                                TNvLookupProperty* parentLookup, int parentGroup, int depth, const QString& prefix)
{
    if (lookup.Caption().isEmpty() || lookup.FieldName().isEmpty())
        return;
    // The referenced object of an empty lookup: made, never read.
    auto* referenced = dynamic_cast<TNvCustomObject*>(lookup.GetLookupObject());
    if (!referenced)
        return;
    const TRptList body = FDefinition.Child("BODYCOLUMNS").List("COLUMN");
    const QString parentTitle = parentGroup >= 0 ? body[parentGroup].Text("TITLE") : QString();
    // A heading node for the lookup: type 7, no alias, and the place its columns name as their
    // parent. The title of the level above goes into its own.
    const TRptNode group = body.Add();
    group.SetText("TITLE", Composed(parentTitle, lookup.Caption()));
    group.SetInteger("DATATYPE", 7);
    group.SetInteger("PARENTCOLUMNINDEX", parentGroup);
    // The heading has no column name, but the names must keep step with the nodes, so an empty one
    // holds its place.
    BodyColumnNames << QString();
    const int g = int(BodyColumnNames.size()) - 1;
    // The alias joins the levels: prefix ITEM and field CATEGORYID give ITEM_CATEGORYID, the table
    // ApplyItemCategoryFilter names. Longer chains can pass the limit for names, which
    // ShortenLongAliases takes care of.
    const QString pl = prefix + QLatin1Char('_') + lookup.FieldName();
    const QString kind = lookup.InnerJoin() ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT OUTER JOIN");
    const bool sproc = dynamic_cast<TNvCustomObjSPROC*>(referenced) != nullptr;
    // A table is joined on its key; a stored procedure gets the looked-up field as its argument as
    // well. An outer join keeps the records whose lookup is empty, and only a lookup marked for it
    // uses the inner join.
    QString join = sproc ? QStringLiteral("%1 %2 (%3.%4) %5 ON %3.%4=%5.%6") : QStringLiteral("%1 %2 %5 ON %3.%4=%5.%6");
    join = join.arg(kind, referenced->GetTableName(), prefix, lookup.FieldName(), pl, referenced->GetKeyFieldName());
    // With a key of two fields both must match, or one record would meet several of the other
    // table.
    if (!referenced->SecondKeyFieldName().isEmpty())
        join += QStringLiteral(" AND %1.%2=%3.%2").arg(prefix, referenced->SecondKeyFieldName(), pl);
    QString parentJoin;
    // For a lookup within a lookup, the join of the level above travels with the column. Without
    // it a report that shows only the inner column would refer to an alias nobody joined.
    if (parentObject && parentLookup) {
        const QString n = parentObject->ReportSourceName().isEmpty() ? parentObject->GetTableName() : parentObject->ReportSourceName();
        parentJoin = QStringLiteral("%1 %2 %3 ON %4.%5=%3.%6")
                         .arg(parentLookup->InnerJoin() ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT OUTER JOIN"),
                              object.GetTableName(), prefix, n, parentLookup->FieldName(), object.GetKeyFieldName());
        if (!object.SecondKeyFieldName().isEmpty())
            parentJoin += QStringLiteral(" AND %1.%2=%3.%2").arg(n, object.SecondKeyFieldName(), prefix);
    }
    const bool analysis = FDefinition.Flag("SHOWREPORTASANALYSIS");
    for (int i = 1; i <= referenced->GetPropertyCount(); ++i) {
        TNvObjectProperty* p = referenced->GetProperty(i);
        if (!p || p->FieldName().isEmpty() || p->Caption().isEmpty())
            continue;
        // The nesting ends after two levels: a lookup found at depth 2 is taken as an ordinary
        // column. This also stops objects that refer to each other from going round without end.
        if (auto* inner = dynamic_cast<TNvLookupProperty*>(p); inner && depth <= 1) {
            AddObjectLookupColumns(*referenced, *inner, &object, &lookup, g, depth + 1, pl);
            continue;
        }
        const TRptNode c = body.Add();
        c.SetText("TITLE", Composed(group.Text("TITLE"), p->Caption()));
        // The heading's position is the parent, so all the columns of this lookup share one key
        // field, PRIMARYKEYVALUE_ with g + 1, the number the drill tag gets below.
        c.SetInteger("PARENTCOLUMNINDEX", g);
        c.SetInteger("DATATYPE", CatalogDataType(*p, false));
        c.SetText("ALIASNAME", pl + QLatin1Char('.') + p->FieldName());
        c.SetText("ALIASPRIMARYFIELD", pl + QLatin1Char('.') + referenced->GetKeyFieldName());
        QString order = p->GroupExpression();
        c.SetText("ORDERFIELDANALYSISREPORT", order.isEmpty() ? c.Text("ALIASNAME") : order.replace(QLatin1String("TABLENAME"), pl));
        if (p->ClassName() == QLatin1String("TNvCurrencyProperty"))
            c.SetAlignment("ALIGNMENT", TRptAlignment::Right);
        c.SetInteger("WIDTH", p->DisplayWidth());
        c.SetText("JOINTABLE", join);
        c.SetText("JOINPARENTTABLE", parentJoin);
        if (!referenced->PageClassName().isEmpty() || !p->DrillDownScript().isEmpty())
            AddModuleDrillTags(c, referenced->PageClassName(), g + 1, p->DrillDownScript());
        CatalogValueTexts(c, *p, referenced->GetTableName(), analysis);
        // Written right behind the node of the same column, so that the position in the names
        // stays the position in the catalog.
        BodyColumnNames << c.Text("ALIASNAME");
    }
}
