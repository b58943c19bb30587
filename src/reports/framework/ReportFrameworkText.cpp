#include "reports/framework/ReportFrameworkText.h"

namespace ReportFrameworkText {
constinit TResString DEF_NOT_XML{"RPTFW_DEF_NOT_XML", "The report definition cannot be read: %1 (line %2, column %3)."};
constinit TResString DEF_TOO_LARGE{"RPTFW_DEF_TOO_LARGE", "The report definition is too large: %1 bytes, at most %2."};
constinit TResString DEF_DOCTYPE{"RPTFW_DEF_DOCTYPE", "The report definition declares a document type (line %1); report definitions never do."};
constinit TResString DEF_ROOT{"RPTFW_DEF_ROOT", "The report definition's root element is %1, not %2."};
constinit TResString DEF_ATTRIBUTE{"RPTFW_DEF_ATTRIBUTE", "The element %1 carries the attribute %2 (line %3); report definitions carry no attributes."};
constinit TResString DEF_UNKNOWN{"RPTFW_DEF_UNKNOWN", "%1 is not an element of %2 (line %3)."};
constinit TResString DEF_TWICE{"RPTFW_DEF_TWICE", "%1 occurs more than once in %2 (line %3)."};
constinit TResString DEF_VALUE_CHILD{"RPTFW_DEF_VALUE_CHILD", "%1 holds a value and may not hold the element %2 (line %3)."};
constinit TResString DEF_CONTAINER_TEXT{"RPTFW_DEF_CONTAINER_TEXT", "%1 holds elements and may not hold text (line %2)."};
constinit TResString DEF_NOT_INTEGER{"RPTFW_DEF_NOT_INTEGER", "%1 holds \"%2\", which is not a whole number (line %3)."};
constinit TResString DEF_NOT_COLOUR{"RPTFW_DEF_NOT_COLOUR", "%1 holds \"%2\", which is not a colour (line %3)."};
constinit TResString DEF_BAD_CHARACTER{"RPTFW_DEF_BAD_CHARACTER", "The text of %1 holds a character that a report definition cannot store."};
constinit TResString DEF_NO_INTEGER{"RPTFW_DEF_NO_INTEGER", "%1 of the report definition holds no number."};
constinit TResString DEF_READ_INTEGER{"RPTFW_DEF_READ_INTEGER", "'%1' is not a valid integer value (%2)."};
constinit TResString DEF_READ_COLOUR{"RPTFW_DEF_READ_COLOUR", "'%1' is not a valid colour (%2)."};
constinit TResString DEF_LIST_INDEX{"RPTFW_DEF_LIST_INDEX", "List index out of bounds (%1)."};
constinit TResString DEF_FILE{"RPTFW_DEF_FILE", "The report definition file %1 cannot be read: %2"};
constinit TResString DEF_FILE_WRITE{"RPTFW_DEF_FILE_WRITE", "The report definition file %1 cannot be written: %2"};
constinit TResString DEF_OUT_OF_RANGE{"RPTFW_DEF_OUT_OF_RANGE", "%1 holds %2; it must be a whole number from %3 to %4 (line %5)."};
constinit TResString TABLE_NOT_OWN{"RPTFW_TABLE_NOT_OWN",
    "The report cannot read the table \"%1\": it is not one of this report's tables. Take it out of the report's tables."};
constinit TResString TEXT_READS_TABLE{"RPTFW_TEXT_READS_TABLE",
    "The text \"%1\" of the table %2 reads the table \"%3\", which is not one of this report's tables. Change the text so that it names only the report's tables."};
constinit TResString ALIAS_NOT_NAME{"RPTFW_ALIAS_NOT_NAME",
    "The table %1 has the alias \"%2\", which is not a name. Give the table an alias of letters, digits and underscores, or none."};
constinit TResString UNKNOWN_COLUMN{"RPTFW_UNKNOWN_COLUMN",
    "The report has no column \"%1\": the table %2 has no field %3. Take the column out of the report's columns, groups and filters."};
constinit TResString COLUMN_NO_TABLE{"RPTFW_COLUMN_NO_TABLE",
    "The report has no column \"%1\": \"%2\" is none of the report's tables. Take the column out of the report's columns, groups and filters."};
constinit TResString TOO_MANY_GROUPS{"RPTFW_TOO_MANY_GROUPS",
    "The report has %1 groups; the database sorts a report by at most %2. Remove groups until at most %2 are left."};
constinit TResString TOO_MANY_SORTS{"RPTFW_TOO_MANY_SORTS",
    "The report is sorted by %1 groups and columns; the database sorts a report by at most %2. Remove groups or column sorts until at most %2 are left."};
constinit TResString TOO_MANY_GROUPED{"RPTFW_TOO_MANY_GROUPED",
    "The analysis sums by %1 columns; the database groups a report by at most %2. Remove fields of the analysis until at most %2 are left."};
constinit TResString TOO_MANY_TABLES{"RPTFW_TOO_MANY_TABLES",
    "The report reads %1 tables and looked-up records in one statement; the database reads at most %2. Remove tables, or columns of looked-up records, until at most %2 are left."};
constinit TResString VIEW_RIGHT{"RPTFW_VIEW_RIGHT", "You do not have the right to view this report."};
constinit TResString NOT_ENOUGH_MEMORY{"RPTFW_NOT_ENOUGH_MEMORY", "Not enough Memory"};
constinit TResString NO_PREVIEW{"RPTFW_NO_PREVIEW", "Reports cannot be previewed or printed in this version of the program."};
constinit TResString CLASS_NOT_REGISTERED{"RPTFW_CLASS_NOT_REGISTERED", "The report %1 is not known to this version of the program."};
constinit TResString PRINTED_SYSTEM{"RPTFW_PRINTED_SYSTEM", "KESTROVA Accounting System Report"};
constinit TResString NO_RIGHT_IMPORT{"RPTFW_NO_RIGHT_IMPORT", "You dont have right to Import Report.\rOnly User on level ADMIN that can do the process!"};
constinit TResString NOT_VALID_REPORT{"RPTFW_NOT_VALID_REPORT", "File %1 is not a valid KESTROVA report type!. File Skipped."};
constinit TResString LAST_MODIFIED{"RPTFW_LAST_MODIFIED", "Last Modified"};
constinit TResString CONFIRM_OTHERS{"RPTFW_CONFIRM_OTHERS", "Other user(s) might need this report.\rAre you sure you want to delete it?"};
constinit TResString SELECTED_MEMORIZED{"RPTFW_SELECTED_MEMORIZED", "selected Memorize Reports"};
constinit TResString REPORT_GONE{"RPTFW_REPORT_GONE", "The memorized report %1 no longer exists; another user deleted it."};
constinit TResString MEMORIZED_MISSING{"RPTFW_MEMORIZED_MISSING", "The memorized report %1 does not exist."};
constinit TResString NAME_BEING_MEMORIZED{"RPTFW_NAME_BEING_MEMORIZED",
    "Another user is memorizing a report with name '%1' at this moment.\rPlease specify a different name."};
constinit TResString NAME_MEMORIZED_MEANWHILE{"RPTFW_NAME_MEMORIZED_MEANWHILE",
    "Another user has just memorized a report with name '%1'.\rPlease specify a different name."};
constinit TResString FILTER_NO_VALUE{"RPTFW_FILTER_NO_VALUE", "%1 has no value, please complete it"};
constinit TResString THIS_FILTER{"RPTFW_THIS_FILTER", "this filter"};
constinit TResString CUSTOM_VALUE_REFUSED{"RPTFW_CUSTOM_VALUE_REFUSED",
    "The expression of %1 cannot be used: %2\rAn expression may hold columns in square brackets, numbers, the signs + - * / ( ) , < > = and IIF."};
constinit TResString LOOKUP_REFUSED{"RPTFW_LOOKUP_REFUSED", "The values of %1 cannot be listed: its lookup description would change the statement."};
constinit TResString DATES_REVERSED{"RPTFW_DATES_REVERSED", "The end date %s comes before the start date %s."};
constinit TResString PERIOD_FROM_TO{"RPTFW_PERIOD_FROM_TO", "Period %1 to %2"};

// The message tables translate these texts.
const TResStringGroup ReportFrameworkTexts{&DEF_NOT_XML, &DEF_TOO_LARGE, &DEF_DOCTYPE, &DEF_ROOT, &DEF_ATTRIBUTE,
    &DEF_UNKNOWN, &DEF_TWICE, &DEF_VALUE_CHILD, &DEF_CONTAINER_TEXT, &DEF_NOT_INTEGER, &DEF_NOT_COLOUR,
    &DEF_BAD_CHARACTER, &DEF_NO_INTEGER, &DEF_READ_INTEGER, &DEF_READ_COLOUR, &DEF_LIST_INDEX, &DEF_FILE,
    &DEF_FILE_WRITE, &DEF_OUT_OF_RANGE, &TABLE_NOT_OWN, &TEXT_READS_TABLE, &ALIAS_NOT_NAME, &UNKNOWN_COLUMN, &COLUMN_NO_TABLE, &TOO_MANY_GROUPS, &TOO_MANY_SORTS, &TOO_MANY_GROUPED, &TOO_MANY_TABLES, &VIEW_RIGHT, &NOT_ENOUGH_MEMORY, &NO_PREVIEW, &CLASS_NOT_REGISTERED, &PRINTED_SYSTEM, &NO_RIGHT_IMPORT, &NOT_VALID_REPORT, &LAST_MODIFIED, &CONFIRM_OTHERS, &SELECTED_MEMORIZED, &REPORT_GONE, &MEMORIZED_MISSING, &NAME_BEING_MEMORIZED, &NAME_MEMORIZED_MEANWHILE, &FILTER_NO_VALUE, &THIS_FILTER, &CUSTOM_VALUE_REFUSED, &LOOKUP_REFUSED, &CALCULATE_FIELD, &TOTAL_DATA, &PERCENT_DISCOUNT, &DATES_REVERSED, &PERIOD_FROM_TO};
} // namespace ReportFrameworkText
