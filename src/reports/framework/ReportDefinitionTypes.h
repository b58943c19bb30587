#pragma once
// The shape of the XML documents that describe reports: for every element type, its value
// elements (with their kind and what an empty element reads as) and its child elements, single
// or repeated, with their own types. The document classes (ReportDefinition.h) read, write,
// check and load documents only through these tables, so a name that is not in them is neither
// read nor accepted from a file.

#include <QtCore/QStringView>

#include <climits>
#include <cstdint>
#include <iterator>

// The kind of a child element of an element type.
enum class TRptKind : std::uint8_t {
    Text,        // the text itself
    Integer,     // decimal whole number
    Flag,        // "YES" / "NO", true only for exactly "YES"
    FlagAnyCase, // "YES" / "NO", "yes" in any letter case reads true
    Date,        // day/month/year
    Colour,      // colour name or "$" and eight hexadecimal digits
    Alignment,   // 0 left, 1 centre, 2 right
    Frame,       // 1 left + 2 top + 4 right + 8 bottom
    Orientation, // 0 portrait, 1 landscape
    Value,       // any value, kept as its text
    Single,      // one child element of its own type
    Repeated,    // any number of child elements of one type, side by side
    TextList,    // any number of plain text elements of one name (the lines of a total script)
};

// What an empty element reads as when the plain default text does not say it.
enum class TRptSpecial : std::uint8_t {
    None,              // the default text of the table
    Required,          // an integer that must have been written: reading it empty fails
    Today,             // a date: today
    RegionalDecimal,   // the user's decimal separator
    RegionalThousands, // the user's thousands separator
    CompanyAgingRange, // the company's days per aging column (30 without a company)
    CompanyAgingType,  // 0 when the company ages from the due date, else 1
    AllCaption,        // the all-values caption ("<All>", translated)
};

struct TRptElementType;

struct TRptElementDef {
    const char* Name;
    TRptKind Kind;
    const char* Default; // for a flag "YES" or "NO"; for an integer its digits; "" otherwise
    TRptSpecial Special;
    const TRptElementType* Type; // Single and Repeated: the child's type
    // Integers: the values a definition may hold (what the format designer lets a user enter);
    // a file with another value is refused, and a value set outside reads as the nearest bound.
    int Min = INT_MIN;
    int Max = INT_MAX;
};

struct TRptElementType {
    const char* ClassName;
    const TRptElementDef* Elements;
    int Count;

    // The child element of that name, or none.
    const TRptElementDef* Find(QStringView name) const;
    const TRptElementDef* Find(const char* name) const;
    const TRptElementDef* begin() const { return Elements; }
    const TRptElementDef* end() const { return Elements + Count; }
};

namespace ReportDefinitionTypes {
// The report definition.
extern const TRptElementType Type_KESTROVAREPORT;
extern const TRptElementType Type_REPORTHEADERS;
extern const TRptElementType Type_HEADER;
extern const TRptElementType Type_COLUMHEADER;
extern const TRptElementType Type_GROUPHEADER;
extern const TRptElementType Type_REPORTFOOTERS;
extern const TRptElementType Type_FOOTER;
extern const TRptElementType Type_REPORTGRANDTOTAL;
extern const TRptElementType Type_SCRIPTS;
extern const TRptElementType Type_REPORTGROUPS;
extern const TRptElementType Type_GROUP;
extern const TRptElementType Type_GROUPCOLUMN;
extern const TRptElementType Type_GROUPCOLUMNTOTAL;
extern const TRptElementType Type_TOTALSCRIPTS;
extern const TRptElementType Type_MOREFOOTER;
extern const TRptElementType Type_MEMO; // LEFTMEMO, CENTERMEMO, RIGHTMEMO
extern const TRptElementType Type_USEDCOLUMNS;
extern const TRptElementType Type_BODYCOLUMNS;
extern const TRptElementType Type_COLUMN;
extern const TRptElementType Type_FILTERS;
extern const TRptElementType Type_LOOKUPS;
extern const TRptElementType Type_RELATEDTABLES;
extern const TRptElementType Type_TABLE;
extern const TRptElementType Type_REPORTFILTERITEM;
extern const TRptElementType Type_REPORTFILTERWAREHOUSE;
extern const TRptElementType Type_REPORTFILTERPROJECT;
extern const TRptElementType Type_REPORTFILTERDEPARTMENT;
extern const TRptElementType Type_REPORVARIABLE;
extern const TRptElementType Type_SPLITDEPT;
extern const TRptElementType Type_ANALYSISFIELDS;
extern const TRptElementType Type_AXIS; // VERTICALOPTION, HORIZONTALOPTION
extern const TRptElementType Type_CONTENTFIELDS;

// The related-page (drill) document.
extern const TRptElementType Type_RELATEDPAGE;
extern const TRptElementType Type_DRILLGROUPS;
extern const TRptElementType Type_DRILLCOLUMNS;

// Every element type, the report definition's first.
extern const TRptElementType* const AllTypes[];
extern const int AllTypeCount;
} // namespace ReportDefinitionTypes
