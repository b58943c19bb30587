#pragma once
// The messages of the report framework (definitions, report classes, stored reports, the report
// index and the report settings), with their English defaults; the message tables translate them.
#include "model/objects/ReportQueryText.h"
#include "rtl/ResString.h"

namespace ReportFrameworkText {
// reading and storing report definitions
extern TResString DEF_NOT_XML;         // "The report definition cannot be read: %1 (line %2, column %3)."
extern TResString DEF_TOO_LARGE;       // "The report definition is too large: %1 bytes, at most %2."
extern TResString DEF_DOCTYPE;         // declares a document type
extern TResString DEF_ROOT;            // "The report definition's root element is %1, not %2."
extern TResString DEF_ATTRIBUTE;       // "The element %1 carries the attribute %2 (line %3) ..."
extern TResString DEF_UNKNOWN;         // "%1 is not an element of %2 (line %3)."
extern TResString DEF_TWICE;           // "%1 occurs more than once in %2 (line %3)."
extern TResString DEF_VALUE_CHILD;     // "%1 holds a value and may not hold the element %2 (line %3)."
extern TResString DEF_CONTAINER_TEXT;  // "%1 holds elements and may not hold text (line %2)."
extern TResString DEF_NOT_INTEGER;     // "%1 holds \"%2\", which is not a whole number (line %3)."
extern TResString DEF_NOT_COLOUR;      // "%1 holds \"%2\", which is not a colour (line %3)."
extern TResString DEF_BAD_CHARACTER;   // "The text of %1 holds a character that a report definition cannot store."
extern TResString DEF_NO_INTEGER;      // "%1 of the report definition holds no number."
extern TResString DEF_READ_INTEGER;    // "'%1' is not a valid integer value (%2)."
extern TResString DEF_READ_COLOUR;     // "'%1' is not a valid colour (%2)."
extern TResString DEF_LIST_INDEX;      // "List index out of bounds (%1)."
extern TResString DEF_FILE;            // "The report definition file %1 cannot be read: %2"
extern TResString DEF_FILE_WRITE;      // "The report definition file %1 cannot be written: %2"
extern TResString DEF_OUT_OF_RANGE;    // "%1 holds %2; it must be a whole number from %3 to %4 (line %5)."
// what a definition may read and how large its statement may grow
extern TResString TABLE_NOT_OWN;       // "The report cannot read the table \"%1\": it is not one of this report's tables ..."
extern TResString TEXT_READS_TABLE;    // "The text \"%1\" of the table %2 reads the table \"%3\" ..."
extern TResString ALIAS_NOT_NAME;      // "The table %1 has the alias \"%2\", which is not a name ..."
extern TResString UNKNOWN_COLUMN;      // "The report has no column \"%1\": the table %2 has no field %3 ..."
extern TResString COLUMN_NO_TABLE;     // "The report has no column \"%1\": \"%2\" is none of the report's tables ..."
extern TResString TOO_MANY_GROUPS;     // "The report has %1 groups; the database sorts a statement by at most %2 ..."
extern TResString TOO_MANY_SORTS;      // "The report is sorted by %1 columns and groups; ..."
extern TResString TOO_MANY_GROUPED;    // "The analysis groups its sums by %1 columns; ..."
extern TResString TOO_MANY_TABLES;     // "The report reads %1 tables and looked-up records in one statement; ..."
// report classes
extern TResString VIEW_RIGHT;          // "You do not have the right to view this report."
extern TResString NOT_ENOUGH_MEMORY;   // "Not enough Memory"
extern TResString NO_PREVIEW;          // no preview service installed
extern TResString CLASS_NOT_REGISTERED; // "The report %1 is not known to this version of the program."
extern TResString PRINTED_SYSTEM;      // "KESTROVA Accounting System Report"
// stored reports and the report index
extern TResString NO_RIGHT_IMPORT;     // "You dont have right to Import Report.\rOnly User on level ADMIN that can do the process!"
extern TResString NOT_VALID_REPORT;    // "File %1 is not a valid KESTROVA report type!. File Skipped."
extern TResString LAST_MODIFIED;       // "Last Modified"
extern TResString CONFIRM_OTHERS;      // "Other user(s) might need this report.\rAre you sure you want to delete it?"
extern TResString SELECTED_MEMORIZED;  // "selected Memorize Reports"
extern TResString REPORT_GONE;         // "The memorized report %1 no longer exists; another user deleted it."
extern TResString MEMORIZED_MISSING;   // "The memorized report %1 does not exist."
// A new name another user is memorizing a report under at this moment, or has just memorized.
extern TResString NAME_BEING_MEMORIZED;
extern TResString NAME_MEMORIZED_MEANWHILE;
// the filter table of the report settings
extern TResString FILTER_NO_VALUE;     // "%1 has no value, please complete it"
extern TResString THIS_FILTER;         // "this filter"
extern TResString CUSTOM_VALUE_REFUSED; // "The expression of %1 cannot be used: %2 ..."
extern TResString LOOKUP_REFUSED;      // "The values of %1 cannot be listed: ..."
// column captions of the query objects
using ReportQueryText::CALCULATE_FIELD;
using ReportQueryText::TOTAL_DATA;
using ReportQueryText::PERCENT_DISCOUNT;
extern TResString DATES_REVERSED;      // "The end date %s comes before the start date %s."
extern TResString PERIOD_FROM_TO;      // "Period %1 to %2": the heading of a range of months
} // namespace ReportFrameworkText
