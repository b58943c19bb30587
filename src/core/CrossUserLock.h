#pragma once
// The kinds of the cross-user lock rows of LOCK_INDENT_TABLE. A row (kind, id) is written in the
// transaction of the work it guards and stays locked until that transaction ends, so a second
// user doing work of the same kind meets it at once (no wait) and is told. Each kind has its own
// number here so that two kinds of work never meet on one row.

class TIBSQL;

namespace CrossUserLock {
// The nested-set upkeep of the account and item trees (two rows each, see core/ParentChild).
inline constexpr int AccountTree = 1;
inline constexpr int ItemTree = 2;
// A new memorized report's name, on a row numbered by the name.
inline constexpr int NewReportName = 3;
// The nested-set upkeep of the project tree, on row 1.
inline constexpr int ProjectTree = 4;
// The saves of price analyses that contain other analyses, on row 1: the cycle check of one save
// sees every other save that could close a cycle with it.
inline constexpr int AnalysisNesting = 5;
// The saves of tax invoice number ranges, on row 1: the overlap check of one save sees every
// range another save could store beside it.
inline constexpr int TaxNumberRanges = 6;

// Takes the lock row (kind, id) in the transaction of q. Another user holding it, or inserting
// it first, is told with MSG_CANNOT_LOCKED; any other failure passes on as it came.
void Take(TIBSQL& q, int kind, int id = 1);
} // namespace CrossUserLock
