/*
 * Keeps the rows of a search list in memory and answers searches from them, filtering with a LIKE
 * matcher and ordering without another query. The constructor settles which columns and orders are
 * held; LoadText then puts extra leading fields into the select statement, ReadRow takes those
 * fields row by row in the same sequence, and Finish receives the rows and checks that the counts
 * agree. After that Serves tells whether a search can be answered from here, and Rows answers it.
 * The vectors filled by ReadRow and the rows given to Finish share one row index, so both must
 * follow the same sequence of rows. The helpers ahead of the class cut and parse "order by"
 * clauses and compare text padded with blanks.
 */
#include "ui/SearchListMemory.h"

#include "fb/IBSQL.h"

#include <QtCore/QRegularExpression>

#include <algorithm>
#include <ibase.h>
#include <numeric>

namespace searchmemory {

namespace {

QString Folded(const QString& text)
{
    return text.simplified();
}

std::u32string Ucs4(const QString& s)
{
    std::u32string out;
    out.reserve(size_t(s.size()));
    for (char32_t c : s.toUcs4())
        out.push_back(c);
    return out;
}

} // namespace

// Splits the pattern at each unescaped "%" into pieces that Matches looks for in turn; FOpenStart
// and FOpenEnd tell whether the value may run on before the first piece and after the last. For
// example "A%B_" gives the pieces "A" and "B_", both ends closed, and FAnyOne set. A backslash
// must be followed by "%", "_" or another backslash; otherwise the pattern is invalid and matches
// nothing.
TLikePattern::TLikePattern(const QString& pattern)
{
    TPiece piece;
    bool sawPiece = false;
    // Text and Any count UTF-16 units, while Chars and AnyChar count code points. A surrogate pair
    // therefore becomes one entry, so that a "_" elsewhere in the pattern lines up with whole
    // characters.
    const auto closePiece = [&] {
        for (qsizetype u = 0; u < piece.Text.size(); ++u) {
            const QChar c = piece.Text.at(u);
            if (c.isHighSurrogate() && u + 1 < piece.Text.size() && piece.Text.at(u + 1).isLowSurrogate()) {
                piece.Chars.push_back(QChar::surrogateToUcs4(c, piece.Text.at(u + 1)));
                piece.AnyChar.push_back(false);
                ++u;
                continue;
            }
            piece.Chars.push_back(c.unicode());
            piece.AnyChar.push_back(piece.Any[size_t(u)]);
        }
        FPieces.push_back(std::move(piece));
        piece = TPiece();
    };
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('\\')) {
            if (i + 1 >= pattern.size()) {
                FValid = false;
                return;
            }
            const QChar next = pattern.at(++i);
            if (next != QLatin1Char('%') && next != QLatin1Char('_') && next != QLatin1Char('\\')) {
                FValid = false;
                return;
            }
            // An escaped character is pushed as a literal, so "\_" leaves FAnyOne alone and the
            // pattern can still take the quicker literal path.
            piece.Text += next;
            piece.Any.push_back(false);
            sawPiece = true;
        } else if (c == QLatin1Char('%')) {
            // Only a "%" ahead of the first piece opens the start. In a run such as "A%%B" the
            // second "%" finds no piece to close and changes nothing.
            if (!sawPiece && FPieces.empty())
                FOpenStart = true;
            else if (sawPiece)
                closePiece();
            sawPiece = false;
            FOpenEnd = true;
        } else {
            const bool any = c == QLatin1Char('_');
            piece.Text += c;
            piece.Any.push_back(any);
            FAnyOne = FAnyOne || any;
            sawPiece = true;
        }
        // A "%" opens the end provisionally; any later character closes it again, so the flag
        // reflects how the pattern ends.
        if (sawPiece)
            FOpenEnd = false;
    }
    if (sawPiece)
        closePiece();
    if (pattern.isEmpty())
        FOpenEnd = false;
}

// Compares one piece at a fixed position, counted in code points; a position where the piece would
// run past the end is a mismatch, not an error.
bool TLikePattern::PieceAt(const TPiece& piece, const std::u32string& value, size_t at) const
{
    if (at + piece.Chars.size() > value.size())
        return false;
    for (size_t k = 0; k < piece.Chars.size(); ++k)
        if (!piece.AnyChar[k] && value[at + k] != piece.Chars[k])
            return false;
    return true;
}

bool TLikePattern::Matches(const QString& value) const
{
    if (!FValid)
        return false;
    // Without pieces the pattern was either empty, which matches an empty value, or made of "%"
    // alone, which matches every value.
    if (FPieces.empty())
        return FOpenStart || value.isEmpty();
    if (!FAnyOne) {
        // Literal pieces: equal code units are equal characters.
        qsizetype at = 0;
        for (size_t p = 0; p < FPieces.size(); ++p) {
            const QString& text = FPieces[p].Text;
            const bool first = p == 0, last = p + 1 == FPieces.size();
            if (first && !FOpenStart) {
                if (!value.startsWith(text))
                    return false;
                at = text.size();
                // The value already starts with the text, so equal lengths mean equal strings.
                if (last && !FOpenEnd)
                    return value.size() == text.size();
                continue;
            }
            // With "A%A" against "A" the first piece leaves at = 1, and 1 - 1 = 0 is less than 1,
            // so the same letter is not used twice.
            if (last && !FOpenEnd) {
                // The last piece closes the value: it must lie at its end, after what came before.
                return value.size() - text.size() >= at && value.endsWith(text);
            }
            // The leftmost occurrence is enough: it leaves the most room for the pieces that
            // follow, so no backtracking is needed.
            const qsizetype found = value.indexOf(text, at);
            if (found < 0)
                return false;
            at = found + text.size();
        }
        return true;
    }
    // A "_" counts characters: the match goes over code points.
    const std::u32string v = Ucs4(value);
    size_t at = 0;
    for (size_t p = 0; p < FPieces.size(); ++p) {
        const TPiece& piece = FPieces[p];
        const size_t length = piece.Chars.size();
        const bool first = p == 0, last = p + 1 == FPieces.size();
        if (first && !FOpenStart) {
            if (!PieceAt(piece, v, 0))
                return false;
            at = length;
            if (last && !FOpenEnd)
                return v.size() == length;
            continue;
        }
        // The length test comes first because the sizes are unsigned: v.size() - length would wrap
        // around for a value shorter than the piece.
        if (last && !FOpenEnd)
            return v.size() >= at + length && PieceAt(piece, v, v.size() - length);
        bool found = false;
        for (size_t s = at; s + length <= v.size(); ++s)
            if (PieceAt(piece, v, s)) {
                at = s + length;
                found = true;
                break;
            }
        if (!found)
            return false;
    }
    return true;
}

namespace {

// Where the last "order by" outside parentheses and quotes begins in text (-1: none); false when
// its parentheses or quotes are not closed.
bool LastOrderBy(const QString& text, qsizetype& found)
{
    int depth = 0;
    found = -1;
    QChar quote;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A doubled quote inside a literal, as in 'it''s', closes it and reopens it at once, so
        // the text after it still counts as quoted.
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')'))
            --depth;
        else if (depth == 0 && (c == QLatin1Char('o') || c == QLatin1Char('O')) &&
                 (i == 0 || !(text.at(i - 1).isLetterOrNumber() || text.at(i - 1) == QLatin1Char('_') ||
                              text.at(i - 1) == QLatin1Char('$')))) {
            static const QRegularExpression orderBy(QStringLiteral("^order\\s+by\\s"),
                                                    QRegularExpression::CaseInsensitiveOption);
            // The window of 20 units holds the two words with up to twelve whitespace units
            // between them and one after. Each hit overwrites the one before, which leaves the
            // last.
            if (orderBy.match(QStringView(text).mid(i, 20)).hasMatch())
                found = i;
        }
    }
    return quote.isNull() && depth == 0;
}

} // namespace

// Returns false for text with unclosed quotes or parentheses, and true with an empty clause when
// there is no "order by", so callers can tell the two apart. The clause runs to the end of the
// text, its whitespace folded to single blanks.
bool OrderClause(const QStringList& lines, QString& clause)
{
    clause.clear();
    const QString text = lines.join(QLatin1Char('\n'));
    qsizetype found = -1;
    if (!LastOrderBy(text, found))
        return false;
    if (found >= 0)
        clause = Folded(text.mid(found));
    return true;
}

// Cuts everything from the last outer "order by" to the end; text without one, or with unclosed
// quotes or parentheses, comes back unchanged.
QString WithoutOrderClause(const QString& text)
{
    qsizetype found = -1;
    if (!LastOrderBy(text, found) || found < 0)
        return text;
    return text.left(found);
}

// Gives the position where further fields can be inserted ahead of the select list, 7 for "select
// a from t", or -1 when the statement cannot take them.
int SelectListStart(const QString& text)
{
    static const QRegularExpression head(QStringLiteral("^\\s*select\\s+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(text);
    if (!m.hasMatch())
        return -1;
    const int start = int(m.capturedEnd());
    // Extra fields would change what "distinct" removes, and "first" and "skip" have to stay
    // directly behind "select". A bare "*" is refused too, while "t.*" passes.
    static const QRegularExpression refused(QStringLiteral("^(distinct|first|skip|all)\\b|^\\*\\s*(from\\b|$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    if (refused.match(text.mid(start)).hasMatch())
        return -1;
    // Each part of a union needs the same number of fields, and the insertion would reach the
    // first part alone. The word is refused wherever it stands, even in a subselect or a literal.
    static const QRegularExpression unionWord(QStringLiteral("\\bunion\\b"), QRegularExpression::CaseInsensitiveOption);
    if (unionWord.match(text).hasMatch())
        return -1;
    return start;
}

// Accepts an order made purely of plain or qualified column names, each with an optional direction
// and nulls placement. Position numbers, expressions and "name collate x" give false. On false the
// items may hold those parsed before the failing one, so callers must not use them.
bool ColumnOrderItems(const QString& clause, std::vector<TOrderItem>& items)
{
    items.clear();
    static const QRegularExpression head(QStringLiteral("^order\\s+by\\s+"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(clause);
    if (!m.hasMatch())
        return false;
    static const QRegularExpression item(
        QStringLiteral("^\\s*((?:[A-Za-z][A-Za-z0-9_$]*\\.)?[A-Za-z][A-Za-z0-9_$]*)(?:\\s+(asc|ascending|desc|descending))?"
                       "(?:\\s+nulls\\s+(first|last))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    // Splitting at every comma also tears "coalesce(a, b)" apart, but "coalesce(a" does not fit
    // the item pattern, so the whole order is refused.
    for (const QString& part : clause.mid(m.capturedEnd()).split(QLatin1Char(','))) {
        const QRegularExpressionMatch i = item.match(part);
        if (!i.hasMatch() || i.captured(1).compare(QLatin1String("collate"), Qt::CaseInsensitive) == 0)
            return false;
        TOrderItem o;
        o.Column = i.captured(1);
        o.Descending = i.captured(2).startsWith(QLatin1String("desc"), Qt::CaseInsensitive);
        // Without a nulls clause a null ranks below every value: first when ascending, last when
        // descending.
        o.NullsFirst = i.captured(3).isEmpty() ? !o.Descending : i.captured(3).compare(QLatin1String("first"), Qt::CaseInsensitive) == 0;
        items.push_back(o);
    }
    return !items.empty();
}

namespace {

// The code point at a text's position (a pair of surrogates counts as one), and its width.
char32_t CodePointAt(const QString& s, qsizetype i, int& width)
{
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate()) {
        width = 2;
        return QChar::surrogateToUcs4(c, s.at(i + 1));
    }
    width = 1;
    return c.unicode();
}

} // namespace

// Compares by code point, not by UTF-16 unit: a character beyond U+FFFF is stored as surrogates
// from U+D800 up and would otherwise sort before U+FF5E. "AB" equals "AB  ", while "AB" is greater
// than "AB" followed by a tab, since a tab is below a blank.
int CompareDatabaseText(const QString& a, const QString& b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        int wa = 1, wb = 1;
        const char32_t ca = CodePointAt(a, i, wa), cb = CodePointAt(b, j, wb);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        i += wa;
        j += wb;
    }
    // The shorter is padded with blanks: the longer's rest against blanks.
    const QString& rest = i < a.size() ? a : b;
    qsizetype k = i < a.size() ? i : j;
    const int sign = i < a.size() ? 1 : -1;
    while (k < rest.size()) {
        int w = 1;
        const char32_t c = CodePointAt(rest, k, w);
        if (c != U' ')
            return c < U' ' ? -sign : sign;
        k += w;
    }
    return 0;
}

} // namespace searchmemory

using searchmemory::TLikePattern;

// Simplifies the orders once, so that later lookups need to fold only the order asked for. The own
// order has to join Orders before the vectors are sized, because FRanks, FPermutations and FPlans
// are indexed by position in Orders, as FValues and FNulls are by position in Columns.
TSearchListMemory::TSearchListMemory(TShape shape) : FShape(std::move(shape))
{
    FShape.OwnOrder = FShape.OwnOrder.simplified();
    for (QString& o : FShape.Orders)
        o = o.simplified();
    // Read in the server's own order, the list is put in its statement's order here, as in any other.
    if (FShape.OwnOrder.isEmpty())
        FShape.ReadUnordered = false;
    if (FShape.ReadUnordered && !FShape.Orders.contains(FShape.OwnOrder, Qt::CaseInsensitive))
        FShape.Orders << FShape.OwnOrder;
    FValues.resize(size_t(FShape.Columns.size()));
    FNulls.resize(size_t(FShape.Columns.size()));
    FRanks.resize(size_t(FShape.Orders.size()));
    FPermutations.resize(size_t(FShape.Orders.size()));
    // An order by columns is sorted here by their values (a window over the rows costs the
    // server more than reading them); any other is ranked by the server.
    FPlans.resize(size_t(FShape.Orders.size()));
    for (size_t i = 0; i < FPlans.size(); ++i) {
        TOrderPlan& plan = FPlans[i];
        plan.Ranked = !searchmemory::ColumnOrderItems(FShape.Orders.at(qsizetype(i)), plan.Items);
        // A refused order such as "name, 2" has already left "name" in the items; LoadText and
        // ReadRow must not count it.
        if (plan.Ranked)
            plan.Items.clear();
        plan.Values.resize(plan.Items.size());
    }
}

// True for a held order that is sorted by column values; false for one ranked by the server and
// for one that is not held.
bool TSearchListMemory::SortedHere(const QString& order) const
{
    for (int i = 0; i < FShape.Orders.size(); ++i)
        if (FShape.Orders.at(i).compare(order.simplified(), Qt::CaseInsensitive) == 0)
            return !FPlans[size_t(i)].Ranked;
    return false;
}

// Rows relies on this check: there a column that is not held is skipped and an unknown order
// leaves the rows as read, both without an error.
bool TSearchListMemory::Serves(const QString& key, const QStringList& columns, const QString& order) const
{
    if (!FUsable || key != FShape.Key)
        return false;
    for (const QString& c : columns)
        if (!FShape.Columns.contains(c, Qt::CaseInsensitive))
            return false;
    const QString o = order.simplified();
    return o.isEmpty() || o.compare(FShape.OwnOrder, Qt::CaseInsensitive) == 0 ||
           FShape.Orders.contains(o, Qt::CaseInsensitive);
}

// Returns an empty text with leading at 0 when the select list cannot be extended. Otherwise
// leading is the number of inserted fields: two columns, one ranked order and one order over three
// columns give 2 + 1 + 3 = 6. ReadRow walks the fields in this same sequence, so the two must be
// changed together.
QString TSearchListMemory::LoadText(const QStringList& lines, int& leading) const
{
    leading = 0;
    QString text = lines.join(QLatin1Char('\n'));
    if (FShape.ReadUnordered)
        text = searchmemory::WithoutOrderClause(text);
    const int at = searchmemory::SelectListStart(text);
    if (at < 0)
        return QString();
    QString front;
    // The search values are read upper-cased and Matches compares exactly, so a pattern has to be
    // upper-cased as well.
    for (int i = 0; i < FShape.Columns.size(); ++i)
        front += QStringLiteral("upper(%1) as NV$SEARCHKEY%2, ").arg(FShape.Columns.at(i)).arg(i);
    leading = int(FShape.Columns.size());
    for (int i = 0; i < FShape.Orders.size(); ++i) {
        const TOrderPlan& plan = FPlans[size_t(i)];
        if (plan.Ranked) {
            front += QStringLiteral("row_number() over (%1) as NV$SEARCHRANK%2, ").arg(FShape.Orders.at(i)).arg(i);
            ++leading;
            continue;
        }
        for (size_t k = 0; k < plan.Items.size(); ++k)
            front += QStringLiteral("%1 as NV$SEARCHSORT%2_%3, ").arg(plan.Items[k].Column).arg(i).arg(k);
        leading += int(plan.Items.size());
    }
    return text.left(at) + front + text.mid(at);
}

// Must be called once for each row, in the sequence of the rows later given to Finish. A kind of
// field that cannot be held clears FUsable but still stores an entry, which keeps the vectors
// equally long.
void TSearchListMemory::ReadRow(const TIBSQL& q)
{
    const int columns = int(FShape.Columns.size());
    for (int i = 0; i < columns; ++i) {
        const TIBSQLField& f = q.Fields(i);
        // A fixed-length text comes padded to the server's LIKE but trimmed to the client.
        if (f.SQLType() == SQL_TEXT)
            FUsable = false;
        const bool null = f.IsNull();
        // The null flag is kept apart because a null and an empty text are both stored as an empty
        // string.
        FNulls[size_t(i)].push_back(null);
        FValues[size_t(i)].push_back(null ? QString() : f.AsString());
    }
    int at = columns;
    for (size_t i = 0; i < FPlans.size(); ++i) {
        TOrderPlan& plan = FPlans[i];
        if (plan.Ranked) {
            FRanks[i].push_back(q.Fields(at++).AsInt64());
            continue;
        }
        for (size_t k = 0; k < plan.Items.size(); ++k) {
            const TIBSQLField& f = q.Fields(at++);
            TSortValue v;
            v.Null = f.IsNull();
            switch (f.SQLType()) {
            // A fixed-length text is acceptable as a sort value, unlike as a search value, because
            // the comparison disregards trailing blanks.
            case SQL_VARYING:
            case SQL_TEXT:
                v.Text = true;
                if (!v.Null)
                    v.String = f.AsString();
                break;
            case SQL_SHORT:
            case SQL_LONG:
            case SQL_INT64:
                // One column, one scale: the scaled integers order as the numbers.
                v.IsInteger = true;
                if (!v.Null)
                    v.Integer = f.AsInt64();
                break;
            case SQL_FLOAT:
            case SQL_DOUBLE:
            case SQL_D_FLOAT:
            case SQL_TYPE_DATE:
            case SQL_TYPE_TIME:
            case SQL_TIMESTAMP:
                if (!v.Null)
                    v.Number = f.SQLType() == SQL_FLOAT || f.SQLType() == SQL_DOUBLE || f.SQLType() == SQL_D_FLOAT
                                   ? f.AsDouble()
                                   : f.AsDateTime().Value();
                break;
            default:
                // A kind of value this sort does not know: the list is not held.
                FUsable = false;
                break;
            }
            plan.Values[k].push_back(std::move(v));
        }
    }
}

// Looks at the kind of the first value alone: both come from the same column, and the sort settles
// nulls before calling this.
int TSearchListMemory::CompareValues(const TSortValue& a, const TSortValue& b)
{
    if (a.Text)
        return searchmemory::CompareDatabaseText(a.String, b.String);
    if (a.IsInteger)
        return a.Integer < b.Integer ? -1 : a.Integer > b.Integer ? 1 : 0;
    return a.Number < b.Number ? -1 : a.Number > b.Number ? 1 : 0;
}

// One count that differs from the number of rows would make the shared row index point at the
// wrong values, so the list then gives up serving altogether. Ranked orders are left to be sorted
// when first asked for.
void TSearchListMemory::Finish(const std::vector<TRecordBuffer>& rows)
{
    FRows = rows;
    for (const auto& v : FValues)
        if (v.size() != FRows.size())
            FUsable = false;
    for (size_t i = 0; i < FPlans.size(); ++i) {
        if (FPlans[i].Ranked && FRanks[i].size() != FRows.size())
            FUsable = false;
        for (const auto& v : FPlans[i].Values)
            if (v.size() != FRows.size())
                FUsable = false;
    }
    // The orders sorted here are sorted now, as the list opens, not at the first key that asks.
    if (FUsable)
        for (size_t i = 0; i < FPlans.size(); ++i)
            if (!FPlans[i].Ranked)
                Permutation(int(i));
}

// Gives the row indexes in the chosen order, building them at the first call and keeping them in
// FPermutations. Ranks 3, 1, 2 give the permutation 1, 2, 0. The reference stays valid because
// FPermutations is sized in the constructor and not resized afterwards.
const std::vector<int>& TSearchListMemory::Permutation(int order) const
{
    std::vector<int>& p = FPermutations[size_t(order)];
    if (p.size() != FRows.size()) {
        p.resize(FRows.size());
        std::iota(p.begin(), p.end(), 0);
        const TOrderPlan& plan = FPlans[size_t(order)];
        if (plan.Ranked) {
            const std::vector<int64_t>& rank = FRanks[size_t(order)];
            std::stable_sort(p.begin(), p.end(), [&](int a, int b) { return rank[size_t(a)] < rank[size_t(b)]; });
        } else {
            // The sort is stable, so rows equal in every item keep the sequence in which they were
            // read.
            std::stable_sort(p.begin(), p.end(), [&](int a, int b) {
                for (size_t k = 0; k < plan.Items.size(); ++k) {
                    const TSortValue& va = plan.Values[k][size_t(a)];
                    const TSortValue& vb = plan.Values[k][size_t(b)];
                    // With nulls last, a value against a null gives false == false, hence true:
                    // the value goes first. The direction plays no part here, so "desc nulls
                    // first" still puts nulls ahead.
                    if (va.Null != vb.Null)
                        return va.Null == plan.Items[k].NullsFirst;
                    // Two nulls tie, and the next item decides.
                    if (va.Null)
                        continue;
                    const int c = CompareValues(va, vb);
                    if (c != 0)
                        return plan.Items[k].Descending ? c > 0 : c < 0;
                }
                return false;
            });
        }
    }
    return p;
}

// Returns copies of the rows in which at least one of the given columns matches the pattern.
// Without a pattern, or when no given column is held, every row is returned.
std::vector<TRecordBuffer> TSearchListMemory::Rows(const QStringList& columns, const TLikePattern* pattern,
                                                   const QString& order) const
{
    std::vector<int> held;
    for (const QString& c : columns) {
        for (int i = 0; i < FShape.Columns.size(); ++i)
            if (FShape.Columns.at(i).compare(c, Qt::CaseInsensitive) == 0) {
                held.push_back(i);
                break;
            }
    }
    const std::vector<int>* permutation = nullptr;
    const QString o = order.simplified();
    // Rows read in the statement's own order need no permutation for it; after an unordered read
    // that order is looked up like the others. An empty order gives the rows as read.
    if (!o.isEmpty() && (FShape.ReadUnordered || o.compare(FShape.OwnOrder, Qt::CaseInsensitive) != 0))
        for (int i = 0; i < FShape.Orders.size(); ++i)
            if (FShape.Orders.at(i).compare(o, Qt::CaseInsensitive) == 0) {
                permutation = &Permutation(i);
                break;
            }
    std::vector<TRecordBuffer> out;
    const size_t n = FRows.size();
    const auto take = [&](size_t row) {
        if (pattern && !held.empty()) {
            bool match = false;
            for (int c : held) {
                // A null matches no pattern, not even "%", just as in SQL; without the flag its
                // empty string would match.
                if (!FNulls[size_t(c)][row] && pattern->Matches(FValues[size_t(c)][row])) {
                    match = true;
                    break;
                }
            }
            if (!match)
                return;
        }
        out.push_back(FRows[row]);
    };
    // Space is reserved up front when nothing is filtered out, since the number of results is then
    // known.
    if (!pattern || held.empty())
        out.reserve(n);
    for (size_t k = 0; k < n; ++k)
        take(permutation ? size_t((*permutation)[k]) : k);
    return out;
}
