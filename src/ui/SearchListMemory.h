#pragma once
// The list of a search dialog held in memory, so that a typed text narrows it without a
// statement: the rows the dialog's statement gives without the find box's condition, read once
// together with what the server makes of each row for every find box (the upper-cased value of
// each column compared) and for every order a find box sorts by (the values of the columns it
// sorts by, sorted here as the server sorts them; an order by anything else, the row's rank in it
// by the server). A keystroke then takes the rows whose held values are like the pattern, in the
// order the statement would have, and the dataset shows them as if the statement had run: the
// same rows in the same order, the values upper-cased by the server itself.
//
// The statement the list is read with is the dialog's own with columns put in front of its
// select list; a statement that cannot take them (a distinct or first select, a union, a select
// list that is only "*") is not held, and the dialog asks the server at every step as before.

#include "data/DB.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <vector>

class TIBSQL;

namespace searchmemory {

// A LIKE pattern with "\" as its escape character, matched as the server matches it against a
// text of the database's character set: "%" any run of characters, "_" one character, an
// escaped character itself, every other character exactly (the upper-casing is the server's).
class TLikePattern {
public:
    explicit TLikePattern(const QString& pattern);
    // False for a pattern the server refuses (an escape character at its end, or before a
    // character that needs none).
    bool Valid() const { return FValid; }
    bool Matches(const QString& value) const;

private:
    struct TPiece {
        QString Text;              // the piece's characters (a "_" among them where Any says so)
        std::vector<bool> Any;     // per UTF-16 unit of Text: it is a "_"
        std::u32string Chars;      // the same as code points, with AnyChar per code point
        std::vector<bool> AnyChar;
    };
    bool PieceAt(const TPiece& piece, const std::u32string& value, size_t at) const;
    std::vector<TPiece> FPieces;  // the pieces between the "%"s, in order
    bool FOpenStart = false;      // a "%" before the first piece
    bool FOpenEnd = false;        // a "%" after the last piece
    bool FAnyOne = false;         // some piece holds a "_"
    bool FValid = true;
};

// The order clause of a statement given by lines: from its last "order by" outside parentheses
// and quotes to its end, whitespace folded to single blanks; empty when it has none. False when
// its parentheses or quotes are not closed.
bool OrderClause(const QStringList& lines, QString& clause);
// The text without that order clause (the text itself when it has none).
QString WithoutOrderClause(const QString& text);
// Where columns may be put in front of the select list of a statement's text: the position right
// after its leading "select"; -1 when the statement is not a plain select whose list may take
// them (distinct, first, skip, a union, a list that is only "*").
int SelectListStart(const QString& text);

// One item of an order clause that names a column: the column, descending or not, and where its
// nulls go (the server's default: first when ascending, last when descending).
struct TOrderItem {
    QString Column;
    bool Descending = false;
    bool NullsFirst = true;
};
// The items of an order clause ("order by a.X desc, Y nulls last") when every item names a
// column; false for any other (an expression, a position, a collation).
bool ColumnOrderItems(const QString& clause, std::vector<TOrderItem>& items);

// Two texts of the database's character set (UTF8, its binary collation) compared as the server
// orders them: by code point, the shorter padded with blanks (trailing blanks count for nothing).
int CompareDatabaseText(const QString& a, const QString& b);

} // namespace searchmemory

// One list held: its rows in the order the statement reads them, with the values and ranks.
class TSearchListMemory {
public:
    // What the list is: the statement without the find box's condition and its parameters'
    // values; the columns whose upper-cased values are held; the order clauses ranked besides the
    // statement's own order (OwnOrder), in which the rows are read.
    struct TShape {
        QString Key;
        QStringList Columns;
        QStringList Orders;
        QString OwnOrder;
        // The rows are read without the statement's own order, as the server gives them unasked
        // (a find box's condition that takes the place of the order line leaves the list so);
        // the own order is then sorted or ranked as the other orders are.
        bool ReadUnordered = false;
    };

    explicit TSearchListMemory(TShape shape);
    const TShape& Shape() const { return FShape; }
    // Whether the list answers a step: the same statement and parameters, every column compared
    // held and the order the step sorts by ranked (or the statement's own, or none).
    bool Serves(const QString& key, const QStringList& columns, const QString& order) const;

    // The text that reads the list: lines with the held values and ranks put in front of the
    // select list ("" when the statement cannot take them); leading receives their count.
    QString LoadText(const QStringList& lines, int& leading) const;
    // Reading: the held values and ranks of the row the statement stands on (called before the
    // dataset reads the row); then the rows the dataset read, in the same order.
    void ReadRow(const TIBSQL& q);
    void Finish(const std::vector<TRecordBuffer>& rows);
    // False when a value read cannot be matched as the server matches it (a fixed-length text,
    // whose padding the client trims), or the rows and the values read differ in number.
    bool Usable() const { return FUsable; }
    int RowCount() const { return int(FRows.size()); }

    // Whether an order is ranked by the server (a window over the rows) or sorted here by the
    // values of its columns, which the server reads.
    bool SortedHere(const QString& order) const;

    // The rows the statement gives with the condition that at least one of the columns is like
    // the pattern (every row when columns is empty), in the order of order: a clause the list
    // ranks, or the statement's own or none (the rows as read). Copies of the held rows.
    std::vector<TRecordBuffer> Rows(const QStringList& columns, const searchmemory::TLikePattern* pattern,
                                    const QString& order) const;

private:
    const std::vector<int>& Permutation(int order) const;
    TShape FShape;
    std::vector<TRecordBuffer> FRows;
    // Per held column: the upper-cased value of each row and whether it is null.
    std::vector<std::vector<QString>> FValues;
    std::vector<std::vector<bool>> FNulls;
    // Per order: its plan (ranked by the server, or its columns sorted here), each row's rank
    // or its columns' values, and (made once the rows are read) the rows in that order.
    struct TSortValue {
        bool Null = true;
        bool Text = false;
        QString String;
        double Number = 0;
        int64_t Integer = 0;
        bool IsInteger = false;
    };
    struct TOrderPlan {
        bool Ranked = true;
        std::vector<searchmemory::TOrderItem> Items;
        std::vector<std::vector<TSortValue>> Values; // per item, per row
    };
    static int CompareValues(const TSortValue& a, const TSortValue& b);
    std::vector<TOrderPlan> FPlans;
    std::vector<std::vector<int64_t>> FRanks;
    mutable std::vector<std::vector<int>> FPermutations;
    bool FUsable = true;
};
