#pragma once
// The texts of the report format designer, the "Memorize As" dialog and the report tables
// dialog that the code writes itself: messages, the entries of choices and lists, and captions
// that change with the window's state. The message tables translate them.
#include "rtl/ResString.h"

#include <QtCore/QStringList>

namespace ReportDesignerText {
#define TEXT(name, english) extern TResString name;
#include "reports/designer/ReportDesignerText.def"
#undef TEXT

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
