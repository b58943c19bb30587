#pragma once
// The texts of the report format designer, the "Memorize As" dialog and the report tables
// dialog that the code writes itself: messages, the entries of choices and lists, and captions
// that change with the window's state. The message tables translate them.
#include "rtl/ResString.h"

#include <QtCore/QStringList>

namespace ReportDesignerText {
// --- messages of the format designer
extern TResString GROUP_OF_COLUMN;      // "Cannot use group of column !."
extern TResString ALREADY_EXIST;        // "%1 already exist"
extern TResString NOT_ENTERED;          // "%1 has not been entered"
extern TResString CANNOT_BE_EMPTY;      // "%1 cannot be empty"
extern TResString MAX_DECIMALS;         // "KESTROVA has maximal four decimal places"
extern TResString NOT_WHOLE_NUMBER;     // "%1 must be a whole number from %2 to %3."
extern TResString MAX_SELECTED;         // "Maximum selected filter is %1"
extern TResString MUST_HAVE_VALUE;      // "Field %1 must have a value"
extern TResString SPLIT_CHART_TYPE;     // "Cannot use this Chart Type if the chart is splitted."
extern TResString CUSTOM_FIELD_ADD;     // "Cannot add field!. Column is custom field."
extern TResString UNKNOWN_COLUMN;       // "The column [%1] of the expression of %2 is not a column of this report."
extern TResString SAVE_FORMAT;          // "KESTROVA will set this format as default format of report %1.\rDo you wish to continue ?"
extern TResString SAVE_FORMAT_ALL;      // "... of All report.\rDo you wish to continue ?"
extern TResString FROM_TO;              // "from/to"
// --- captions the designer writes
extern TResString GROUPING_ONLY;        // "Grouping Only"
extern TResString GROUP_SETTING;        // "Group \"%1\" setting"
extern TResString COLUMNS_OF_GROUP;     // "Columns of Group \"%1\""
extern TResString ADD_GROUP;            // "+ Add Group"
extern TResString NO_COLUMN;            // "No Column"
extern TResString FONT_PROPERTIES;      // "%1 Font Properties :"
extern TResString SINGLE_COLUMN;        // "Single Column"
extern TResString MULTI_COLUMN;         // "Multi Column"
extern TResString PAGE_OF;              // "Page %1 of %2"
extern TResString PAGE;                 // "Page %1"
extern TResString PAGE_SHORT;           // "p.%1"
extern TResString PRINTED;              // "Printed"
extern TResString ON;                   // "on"
extern TResString FIELD_COLUMN;         // "Column"
extern TResString FIELD_DATA;           // "Data"
extern TResString DECIMAL_PLACES;       // "Decimal Places"
extern TResString DIVIDED_BY;           // "Divided By"
extern TResString MARGIN;               // "Page margin"
extern TResString AGING_RANGE;          // "Aging Report Range"
// --- "Memorize As"
extern TResString NAME_TAKEN;           // "Report with name '%1' already exists and may not be replaced.\rPlease specify a different name."
extern TResString NAME_REPLACE;         // "Report with name '%1' already exists.\rDo you want to replace it?"
extern TResString NAME_OTHER_KIND;      // "... another kind ..."
extern TResString NAME_EMPTY;           // "Please type a name for the report."
extern TResString NAME_TOO_LONG;        // "The report name may hold at most %1 characters."
extern TResString TITLE_TOO_LONG;       // "The report title may hold at most %1 characters."
extern TResString NAME_CONTROL;         // "The report name may not hold line breaks or tabs."
extern TResString TABLE_REFUSED;        // "The table %1 cannot be added: ..."
extern TResString REPORT_NAME;          // "Report Name"
extern TResString REPORT_TITLE;         // "Report Title"

// Tips of the buttons and the titles of the grids' columns.
extern TResString HINT_ADD_COLUMN;      // "Add the selected column"
extern TResString HINT_MOVE_UP;         // "Move up"
extern TResString HINT_MOVE_DOWN;       // "Move down"
extern TResString HINT_EDIT_TITLE;      // "Edit Column Title"
extern TResString HINT_DISABLED;        // "Disabled"
extern TResString HINT_DELETE_GROUP;    // "Delete selected group"
extern TResString HINT_ADVANCED;        // "Several lines of conditions"
QStringList GroupGridTitles();          // "Group By", "Order"
QStringList FilterGridTitles();         // "And/Or", "Operator", "Value 1", "Value 2"
QStringList TableGridTitles();          // "Table Name", "Join Fields"

// The entries of the designer's choices and lists, in the order the window shows them.
QStringList AnalysisTypes();   // "Pivot Table", "Chart"
QStringList ChartTypes();      // "Line" .. "Bar & Pie"
QStringList ColorStyles();     // "None" .. "Orange and White"
QStringList DatePresets();     // "All", "Today" .. "Next Year", "Custom"
QStringList TextOperators();   // "All", "equals" .. "not empty"
QStringList LookupPhrases();   // "Containing phrase.... (type phrase below)" .. "Not Empty"
QStringList SplitChoices();    // "Total Only" .. "Yearly", "Department ", "Project"
QString SplitJob();            // "Job"
QStringList CentOptions();     // "Always with cents", "With cents", "Without cents"
QStringList NegativeOptions(); // "Heading Minus Sign -500.00" ..
QStringList Orientations();    // "Portrait", "Landscape"
QStringList FontStyles();      // "Regular", "Bold", "Italic", "Bold Italic"
QStringList Alignments();      // "Left", "Center", "Right"
QStringList SampleHints();     // the fourteen kinds of report text, sample 1 first
QStringList PaperNames();      // the paper sizes the report engine knows
QStringList ColourNames();     // the colours of the colour choice
QStringList PageListRows();    // "Available Columns" .. "Aging Range"
QString AllEntry();            // "All"
QString Yes();
QString No();
} // namespace ReportDesignerText
