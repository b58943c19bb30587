/*
 * Defines the translatable texts of the designer and its dialogs and hands them out singly or as
 * string lists. Single texts come from the .def file, which is expanded once to define them and
 * once to collect their addresses for the message tables. Lists of choices are arrays declared
 * with RPTDSG_LIST, which registers each array as a group. The functions at the end ask every text
 * anew through Texts() on each call, so no list is cached here. The position of an entry in its
 * array is its index in the returned list.
 */
#include "reports/designer/ReportDesignerText.h"

#include <iterator>
#include <utility>

namespace ReportDesignerText {
// The texts, one line a text, are listed in ReportDesignerText.def: TEXT(NAME, "English") is known by the key
// "RPTDSG_NAME", TEXT_KEYED(NAME, "KEY", "English") by a key of its own.
#define TEXT(name, english) constinit TResString name{"RPTDSG_" #name, english};
#include "reports/designer/ReportDesignerText.def"
#undef TEXT

// The second expansion of the .def file turns each TEXT line into the address of the object
// defined above, so a line added there is defined and registered without an edit here. The group
// refers to the texts by address; they have static storage and are constinit, which means they are
// complete before any constructor runs at program start.
const TResStringGroup ReportDesignerTexts{
#define TEXT(name, english) &name,
#include "reports/designer/ReportDesignerText.def"
#undef TEXT
};

namespace {

// The texts of an array, made known to the message tables in array order.
template <std::size_t N, std::size_t... I>
TResStringGroup GroupOf(TResString (&texts)[N], std::index_sequence<I...>)
{
    // The index pack unfolds into one address per entry: for an array of two it becomes
    // {&texts[0], &texts[1]}. The array comes by reference, so these are the addresses of the
    // static objects themselves and not of copies.
    return TResStringGroup{&texts[I]...};
}

// Each list of entries is one array of texts, registered with the message tables as a whole.
#define RPTDSG_LIST(Name, ...)                                                                                         \
    constinit TResString Name[] = {__VA_ARGS__};                                                                       \
    const TResStringGroup Name##Group = GroupOf(Name, std::make_index_sequence<std::size(Name)>{});

// Each entry is a key followed by its English text; this line makes the array AnalysisTypeTexts
// and the group AnalysisTypeTextsGroup. Keys must stay distinct across all lists, even where the
// English is the same. New entries belong where they do not shift others that are read by number:
// SplitTexts and WordTexts are indexed directly below. The comma-separated braces reach the macro
// as variable arguments, so a list may have any length.
RPTDSG_LIST(AnalysisTypeTexts, {"RPTDSG_ANALYSIS_PIVOT", "Pivot Table"}, {"RPTDSG_ANALYSIS_CHART", "Chart"})
RPTDSG_LIST(ChartTypeTexts, {"RPTDSG_CHART_LINE", "Line"}, {"RPTDSG_CHART_AREA", "Area"}, {"RPTDSG_CHART_BAR", "Bar"},
            {"RPTDSG_CHART_FASTLINE", "Fast Line"}, {"RPTDSG_CHART_PIE", "Pie"}, {"RPTDSG_CHART_BARPIE", "Bar & Pie"})
RPTDSG_LIST(ColorStyleTexts, {"RPTDSG_STYLE_NONE", "None"}, {"RPTDSG_STYLE_WHITE", "White"}, {"RPTDSG_STYLE_GRAY", "Gray"},
            {"RPTDSG_STYLE_ORANGE", "Orange"}, {"RPTDSG_STYLE_GREEN", "Green"}, {"RPTDSG_STYLE_GREENORANGE", "Green and Orange"},
            {"RPTDSG_STYLE_BLUE", "Blue"}, {"RPTDSG_STYLE_BLUEWHITE", "Blue and White"},
            {"RPTDSG_STYLE_GRAYORANGE", "Gray and Orange"}, {"RPTDSG_STYLE_BLUEORANGE", "Blue and Orange"},
            {"RPTDSG_STYLE_ORANGEWHITE", "Orange and White"})
RPTDSG_LIST(DatePresetTexts, {"RPTDSG_DATE_ALL", "All"}, {"RPTDSG_DATE_TODAY", "Today"}, {"RPTDSG_DATE_WEEK", "This Week"},
            {"RPTDSG_DATE_WEEKTODATE", "This Week to Date"}, {"RPTDSG_DATE_MONTH", "This Month"},
            {"RPTDSG_DATE_MONTHTODATE", "This Month to Date"}, {"RPTDSG_DATE_QUARTER", "This Quarter"},
            {"RPTDSG_DATE_QUARTERTODATE", "This Quarter to Date"}, {"RPTDSG_DATE_YEAR", "This Year"},
            {"RPTDSG_DATE_YEARTODATE", "This Year to Date"}, {"RPTDSG_DATE_YESTERDAY", "Yesterday"},
            {"RPTDSG_DATE_LASTWEEK", "Last Week"}, {"RPTDSG_DATE_LASTWEEKTODATE", "Last Week to Date"},
            {"RPTDSG_DATE_LASTMONTH", "Last Month"}, {"RPTDSG_DATE_LASTMONTHTODATE", "Last Month to Date"},
            {"RPTDSG_DATE_LASTQUARTER", "Last Quarter"}, {"RPTDSG_DATE_LASTQUARTERTODATE", "Last Quarter to Date"},
            {"RPTDSG_DATE_LASTYEAR", "Last Year"}, {"RPTDSG_DATE_LASTYEARTODATE", "Last Year to Date"},
            {"RPTDSG_DATE_NEXTWEEK", "Next Week"}, {"RPTDSG_DATE_NEXT4WEEKS", "Next 4 Weeks"},
            {"RPTDSG_DATE_NEXTMONTH", "Next Month"}, {"RPTDSG_DATE_NEXTQUARTER", "Next Quarter"},
            {"RPTDSG_DATE_NEXTYEAR", "Next Year"}, {"RPTDSG_DATE_CUSTOM", "Custom"})
RPTDSG_LIST(TextOperatorTexts, {"RPTDSG_TEXT_ALL", "All"}, {"RPTDSG_TEXT_EQUALS", "equals"},
            {"RPTDSG_TEXT_NOTEQUAL", "does not equal"}, {"RPTDSG_TEXT_CONTAINS", "contains"},
            {"RPTDSG_TEXT_NOTCONTAIN", "does not contain"}, {"RPTDSG_TEXT_BEGINS", "begins with"},
            {"RPTDSG_TEXT_NOTBEGIN", "does not begin with"}, {"RPTDSG_TEXT_ENDS", "ends with"},
            {"RPTDSG_TEXT_NOTEND", "does not end with"}, {"RPTDSG_TEXT_EMPTY", "empty"}, {"RPTDSG_TEXT_NOTEMPTY", "not empty"})
RPTDSG_LIST(LookupPhraseTexts, {"RPTDSG_PHRASE_CONTAINING", "Containing phrase.... (type phrase below)"},
            {"RPTDSG_PHRASE_NOTCONTAINING", "Not containing....(type phrase below)"},
            {"RPTDSG_PHRASE_EXACT", "Exact phrase....(type phrase below)"},
            {"RPTDSG_PHRASE_NOTEXACT", "Not exact phrase....(type phrase below)"},
            {"RPTDSG_PHRASE_BEGINS", "Begins with....(type phrase below)"},
            {"RPTDSG_PHRASE_NOTBEGIN", "Not begin with....(type phrase below)"},
            {"RPTDSG_PHRASE_ENDS", "Ends with....(type phrase below)"},
            {"RPTDSG_PHRASE_NOTEND", "Not end with....(type phrase below)"}, {"RPTDSG_PHRASE_EMPTY", "Empty"},
            {"RPTDSG_PHRASE_NOTEMPTY", "Not Empty"})
RPTDSG_LIST(SplitTexts, {"RPTDSG_SPLIT_TOTAL", "Total Only"}, {"RPTDSG_SPLIT_DAILY", "Daily"}, {"RPTDSG_SPLIT_WEEKLY", "Weekly"},
            {"RPTDSG_SPLIT_MONTHLY", "Monthly"}, {"RPTDSG_SPLIT_QUARTERLY", "Quarterly"}, {"RPTDSG_SPLIT_YEARLY", "Yearly"},
            {"RPTDSG_SPLIT_DEPARTMENT", "Department "}, {"RPTDSG_SPLIT_PROJECT", "Project"}, {"RPTDSG_SPLIT_JOB", "Job"})
RPTDSG_LIST(CentTexts, {"RPTDSG_CENT_ALWAYS", "Always with cents"}, {"RPTDSG_CENT_WITH", "With cents"},
            {"RPTDSG_CENT_WITHOUT", "Without cents"})
RPTDSG_LIST(NegativeTexts, {"RPTDSG_NEG_HEADING", "Heading Minus Sign -500.00"}, {"RPTDSG_NEG_TRAILING", "Trailing Minus Sign 500.00-"},
            {"RPTDSG_NEG_PARENTHESES", "In Parentheses (500.00)"})
RPTDSG_LIST(OrientationTexts, {"RPTDSG_PORTRAIT", "Portrait"}, {"RPTDSG_LANDSCAPE", "Landscape"})
RPTDSG_LIST(FontStyleTexts, {"RPTDSG_STYLE_REGULAR", "Regular"}, {"RPTDSG_STYLE_BOLD", "Bold"}, {"RPTDSG_STYLE_ITALIC", "Italic"},
            {"RPTDSG_STYLE_BOLDITALIC", "Bold Italic"})
RPTDSG_LIST(AlignmentTexts, {"RPTDSG_ALIGN_LEFT", "Left"}, {"RPTDSG_ALIGN_CENTER", "Center"}, {"RPTDSG_ALIGN_RIGHT", "Right"})
RPTDSG_LIST(SampleTexts, {"RPTDSG_SAMPLE_COMPANY", "Company Title"}, {"RPTDSG_SAMPLE_PRINTDATE", "Print Date"},
            {"RPTDSG_SAMPLE_TITLE", "Report Title"}, {"RPTDSG_SAMPLE_SUBTITLE", "Report Subtitle"},
            {"RPTDSG_SAMPLE_FILTER", "Filter Description"}, {"RPTDSG_SAMPLE_COLUMNTITLE", "Column Title"},
            {"RPTDSG_SAMPLE_BODY", "Report Body"}, {"RPTDSG_SAMPLE_GROUPFOOTER", "Group Footer"},
            {"RPTDSG_SAMPLE_GRANDTOTAL", "Grand Total"}, {"RPTDSG_SAMPLE_SYSTEM", "System Text Footer"},
            {"RPTDSG_SAMPLE_PAGE", "Page Number"}, {"RPTDSG_SAMPLE_OPTIONAL", "Optional Footer"},
            {"RPTDSG_SAMPLE_BLOCK", "Block Groups"}, {"RPTDSG_SAMPLE_GROUPHEADER", "Group Header"})
RPTDSG_LIST(PaperTexts, {"RPTDSG_PAPER_LETTER", "Letter"}, {"RPTDSG_PAPER_LEGAL", "Legal"}, {"RPTDSG_PAPER_A3", "A3"},
            {"RPTDSG_PAPER_A4", "A4"}, {"RPTDSG_PAPER_A5", "A5"}, {"RPTDSG_PAPER_B5", "B5"}, {"RPTDSG_PAPER_FOLIO", "Folio"},
            {"RPTDSG_PAPER_CUSTOM", "Custom size"})
RPTDSG_LIST(ColourTexts, {"RPTDSG_COLOUR_BLACK", "Black"}, {"RPTDSG_COLOUR_MAROON", "Maroon"}, {"RPTDSG_COLOUR_GREEN", "Green"},
            {"RPTDSG_COLOUR_OLIVE", "Olive"}, {"RPTDSG_COLOUR_NAVY", "Navy"}, {"RPTDSG_COLOUR_PURPLE", "Purple"},
            {"RPTDSG_COLOUR_TEAL", "Teal"}, {"RPTDSG_COLOUR_GRAY", "Gray"}, {"RPTDSG_COLOUR_SILVER", "Silver"},
            {"RPTDSG_COLOUR_RED", "Red"}, {"RPTDSG_COLOUR_LIME", "Lime"}, {"RPTDSG_COLOUR_YELLOW", "Yellow"},
            {"RPTDSG_COLOUR_BLUE", "Blue"}, {"RPTDSG_COLOUR_FUCHSIA", "Fuchsia"}, {"RPTDSG_COLOUR_AQUA", "Aqua"},
            {"RPTDSG_COLOUR_WHITE", "White"}, {"RPTDSG_COLOUR_OTHER", "Other colour"})
RPTDSG_LIST(PageRowTexts, {"RPTDSG_ROW_AVAILABLE", "Available Columns"}, {"RPTDSG_ROW_FILTERS", "Columns & Filters"},
            {"RPTDSG_ROW_GROUPS", "Groups"}, {"RPTDSG_ROW_NUMBERS", "Numbers"}, {"RPTDSG_ROW_HEADERS", "Headers & Footers"},
            {"RPTDSG_ROW_FONTS", "Page Setup & Fonts"}, {"RPTDSG_ROW_ANALYSIS", "Analysis"}, {"RPTDSG_ROW_AGING", "Aging Range"})
RPTDSG_LIST(GroupGridTexts, {"RPTDSG_GRID_GROUPBY", "Group By"}, {"RPTDSG_GRID_ORDER", "Order"})
RPTDSG_LIST(FilterGridTexts, {"RPTDSG_GRID_ANDOR", "And/Or"}, {"RPTDSG_GRID_OPERATOR", "Operator"}, {"RPTDSG_GRID_VALUE1", "Value 1"},
            {"RPTDSG_GRID_VALUE2", "Value 2"})
RPTDSG_LIST(TableGridTexts, {"RPTDSG_GRID_TABLENAME", "Table Name"}, {"RPTDSG_GRID_JOINFIELDS", "Join Fields"})
RPTDSG_LIST(WordTexts, {"RPTDSG_ALL", "All"}, {"RPTDSG_YES", "Yes"}, {"RPTDSG_NO", "No"})

#undef RPTDSG_LIST

template <std::size_t N>
QStringList Texts(const TResString (&texts)[N], std::size_t first = 0, std::size_t count = N)
{
    // Collects count texts from position first on. The second condition stops at the end of the
    // array, so a count that is too large gives a shorter list and a first beyond the end an empty
    // one. With first = 2 and the default count on an array of 9, the loop runs from 2 to 8.
    QStringList list;
    for (std::size_t i = first; i < first + count && i < N; ++i)
        list << texts[i].Text();
    return list;
}

} // namespace

QStringList AnalysisTypes() { return Texts(AnalysisTypeTexts); }
QStringList ChartTypes() { return Texts(ChartTypeTexts); }
// "None" is entry 0, so the ten real styles have the indexes 1 to 10. Their keys share the
// beginning RPTDSG_STYLE_ with the font styles, so a new key must be free in both lists.
QStringList ColorStyles() { return Texts(ColorStyleTexts); }
// 25 entries, with "All" at index 0 and "Custom" last at 24. "Yesterday" stands at index 10, after
// the current periods and not beside "Today".
QStringList DatePresets() { return Texts(DatePresetTexts); }
// After "All" at index 0 the entries come in pairs, the plain test at an odd index and its
// negation at the next: 3 is "contains", 4 "does not contain".
QStringList TextOperators() { return Texts(TextOperatorTexts); }
// Not interchangeable with TextOperators by index: there is no "All" here and "containing" comes
// before "exact". Index 1 is "Not containing" in this list but "equals" in the other.
QStringList LookupPhrases() { return Texts(LookupPhraseTexts); }
// Takes the first eight of the nine split texts, indexes 0 to 7, which leaves out "Job".
QStringList SplitChoices() { return Texts(SplitTexts, 0, 8); }
// The ninth entry, kept apart so that a caller can add it to the choices where it applies. A text
// inserted before it would change both this index and the count above.
QString SplitJob() { return SplitTexts[8].Text(); }
QStringList CentOptions() { return Texts(CentTexts); }
// Each English text carries its own sample of the amount 500.00, so a translation has to keep the
// sign or the parentheses where they are.
QStringList NegativeOptions() { return Texts(NegativeTexts); }
QStringList Orientations() { return Texts(OrientationTexts); }
QStringList FontStyles() { return Texts(FontStyleTexts); }
QStringList Alignments() { return Texts(AlignmentTexts); }
// Sample n is at index n - 1. "Group Header" is the last, sample 14, and does not stand beside
// "Group Footer", which is sample 8.
QStringList SampleHints() { return Texts(SampleTexts); }
// Seven named sizes, then "Custom size" at index 7.
QStringList PaperNames() { return Texts(PaperTexts); }
// Sixteen named colours at the indexes 0 to 15, then "Other colour" at 16 for whatever is none of
// them.
QStringList ColourNames() { return Texts(ColourTexts); }
QStringList PageListRows() { return Texts(PageRowTexts); }
QStringList GroupGridTitles() { return Texts(GroupGridTexts); }
QStringList FilterGridTitles() { return Texts(FilterGridTexts); }
QStringList TableGridTitles() { return Texts(TableGridTexts); }
// The general "All" has a key of its own, apart from those of the date presets and the text
// operators, so each of the three can be translated to suit its place.
QString AllEntry() { return WordTexts[0].Text(); }
QString Yes() { return WordTexts[1].Text(); }
QString No() { return WordTexts[2].Text(); }
} // namespace ReportDesignerText
