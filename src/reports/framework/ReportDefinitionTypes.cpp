// The element types of a report definition and of a related-page document: for each type its value
// elements (kind and the reading of an empty element) and its child elements, in the order of
// the type's accessors.
#include "reports/framework/ReportDefinitionTypes.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QLatin1String>

namespace ReportDefinitionTypes {

// Describes two XML document formats as constant data: each element type is a name plus a table of
// rows, and a row gives an element name, a value kind, the text an empty element reads as, a
// special rule and, for nested elements, the child type. Following child pointers from a root type
// walks the whole tree, and Find looks up a single row within one type. Rows hold addresses of
// types defined further down, so these declarations must come before the tables. They also give
// the constants external linkage, which a namespace-scope const would otherwise not have.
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
extern const TRptElementType Type_MEMO;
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
// The type is spelled differently from the element that uses it: the root table's row is named
// REPORTVARIABLE. Lookups go by the row name, so the spelling of the constant has no effect on
// which elements match.
extern const TRptElementType Type_REPORVARIABLE;
extern const TRptElementType Type_SPLITDEPT;
extern const TRptElementType Type_ANALYSISFIELDS;
// One type serves both VERTICALOPTION and HORIZONTALOPTION of the analysis fields, so a row added
// to it applies to both.
extern const TRptElementType Type_AXIS;
extern const TRptElementType Type_CONTENTFIELDS;

// Root of the report definition. The four margins and PAPERSIZE are Required and carry no fallback
// text, whereas the separators, aging settings and PARAMDATE rows have an empty fallback and name
// a special source instead. DECIMALPLACES is the one row that sets the two fields after the child
// pointer, here 0 and 4; rows that omit them get the struct's defaults. An option and its OPTION
// counterpart need not share a kind: INCLUDEZEROBALANCE is FlagAnyCase but
// OPTIONINCLUDEZEROBALANCE is Flag, so check both rows before treating them as a pair.
static const TRptElementDef Elements_KESTROVAREPORT[] = {
    {"REPORTTYPE", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"REPORTCLASSNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"JUSTSHOWTOTAL", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWPARENT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWCHILD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"INCLUDEZEROBALANCE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWTOTALONPARENT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWONLYHASTRANSACTION", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"OPTIONJUSTSHOWTOTAL", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"OPTIONSHOWPARENT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"OPTIONSHOWCHILD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"OPTIONINCLUDEZEROBALANCE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"OPTIONSHOWTOTALONPARENT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"OPTIONSHOWONLYHASTRANSACTION", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"OPTIONSHIFTRIGHTTOTALBALANCE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"LEFTMARGIN", TRptKind::Integer, "", TRptSpecial::Required, nullptr},
    {"ANALYSISABILITY", TRptKind::Flag, "YES", TRptSpecial::None, nullptr},
    {"SHOWREPORTASANALYSIS", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"TOPMARGIN", TRptKind::Integer, "", TRptSpecial::Required, nullptr},
    {"RIGHTMARGIN", TRptKind::Integer, "", TRptSpecial::Required, nullptr},
    {"BOTTOMMARGIN", TRptKind::Integer, "", TRptSpecial::Required, nullptr},
    {"ENDLESSPAGEWIDTH", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"ENDLESSPAGEHEIGHT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"DECIMALSEPARATOR", TRptKind::Text, "", TRptSpecial::RegionalDecimal, nullptr},
    {"THOUSANDSEPARATOR", TRptKind::Text, "", TRptSpecial::RegionalThousands, nullptr},
    {"DECIMALPLACES", TRptKind::Integer, "2", TRptSpecial::None, nullptr, 0, 4},
    {"DIVIDEDVALUE", TRptKind::Integer, "1", TRptSpecial::None, nullptr},
    {"CENTOPTION", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"FORMATDATE", TRptKind::Text, "dd/mm/yy", TRptSpecial::None, nullptr},
    {"FORMATPAGENUM", TRptKind::Text, "Page [PAGE#] of [TOTALPAGES#]", TRptSpecial::None, nullptr},
    {"NEGATIFNUMOPTION", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"NEGATIFPRINTINRED", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"PAGEORIENTATION", TRptKind::Orientation, "", TRptSpecial::None, nullptr},
    {"PAPERSIZE", TRptKind::Integer, "", TRptSpecial::Required, nullptr},
    {"AGINGRANGE", TRptKind::Integer, "", TRptSpecial::CompanyAgingRange, nullptr},
    {"AGINGTYPE", TRptKind::Integer, "", TRptSpecial::CompanyAgingType, nullptr},
    {"SHOWONLYWITHTRANS", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"TEXTONLYWITHTRANS", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"CALCULATEAGINGFROM", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"OPTIONAGINGRANGE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"OPTIONSHOWONLYWITHTRANS", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"OPTIONAGINGTYPE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"REPORTHEADERS", TRptKind::Single, "", TRptSpecial::None, &Type_REPORTHEADERS},
    {"GROUPHEADER", TRptKind::Single, "", TRptSpecial::None, &Type_GROUPHEADER},
    {"COLUMHEADER", TRptKind::Single, "", TRptSpecial::None, &Type_COLUMHEADER},
    {"REPORTGROUPS", TRptKind::Single, "", TRptSpecial::None, &Type_REPORTGROUPS},
    {"REPORTGRANDTOTAL", TRptKind::Single, "", TRptSpecial::None, &Type_REPORTGRANDTOTAL},
    {"REPORTFILTERITEM", TRptKind::Single, "", TRptSpecial::None, &Type_REPORTFILTERITEM},
    {"REPORTFILTERWAREHOUSE", TRptKind::Single, "", TRptSpecial::None, &Type_REPORTFILTERWAREHOUSE},
    {"REPORTFILTERPROJECT", TRptKind::Single, "", TRptSpecial::None, &Type_REPORTFILTERPROJECT},
    {"REPORTFILTERDEPARTMENT", TRptKind::Single, "", TRptSpecial::None, &Type_REPORTFILTERDEPARTMENT},
    {"BODYCOLUMNS", TRptKind::Single, "", TRptSpecial::None, &Type_BODYCOLUMNS},
    {"USEDCOLUMNS", TRptKind::Single, "", TRptSpecial::None, &Type_USEDCOLUMNS},
    {"REPORTFOOTERS", TRptKind::Single, "", TRptSpecial::None, &Type_REPORTFOOTERS},
    {"RELATEDTABLES", TRptKind::Single, "", TRptSpecial::None, &Type_RELATEDTABLES},
    {"ANALYSISFIELDS", TRptKind::Single, "", TRptSpecial::None, &Type_ANALYSISFIELDS},
    {"ASSIGNEDREPORTFILTERS", TRptKind::Repeated, "", TRptSpecial::None, &Type_FILTERS},
    {"ASSIGNEDREPORTGROUPS", TRptKind::Repeated, "", TRptSpecial::None, &Type_GROUP},
    {"ASSIGNEDSHOWCOLUMNS", TRptKind::Repeated, "", TRptSpecial::None, &Type_COLUMN},
    {"OPTIONPARAMDATE", TRptKind::Integer, "-1", TRptSpecial::None, nullptr},
    {"PARAMDATE1", TRptKind::Date, "", TRptSpecial::Today, nullptr},
    {"PARAMDATE2", TRptKind::Date, "", TRptSpecial::Today, nullptr},
    {"PARAMDATE3", TRptKind::Date, "", TRptSpecial::Today, nullptr},
    {"PARAMDATE4", TRptKind::Date, "", TRptSpecial::Today, nullptr},
    {"MAXROWSSHOW", TRptKind::Integer, "10", TRptSpecial::None, nullptr},
    {"SHOWLIMITEDROW", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"SPLITPAGECOUNT", TRptKind::Integer, "2", TRptSpecial::None, nullptr},
    {"SHOWSPLITPAGE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWCOLUMNSCENTERED", TRptKind::Flag, "YES", TRptSpecial::None, nullptr},
    {"SHIFTRIGHTTOTALBALANCE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FINANCIALSTATMENTID", TRptKind::Integer, "-1", TRptSpecial::None, nullptr},
    {"SPLITAMOUNT", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"OPTIONSPLITAMOUNT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"OPTIONSPLITDEPTPROJECT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"OPTIONSPLITPROJECTJOB", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"SQLSELECTTYPE", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"SPLITDEPTLIST", TRptKind::Repeated, "", TRptSpecial::None, &Type_SPLITDEPT},
    {"REPORTVARIABLE", TRptKind::Repeated, "", TRptSpecial::None, &Type_REPORVARIABLE},
    {"INITSCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
};
// The count comes from the array itself, so a row can be added or removed without touching this
// line. The same pattern closes every table below. It works because the argument is the array and
// not a pointer to its first row. No row in any table points at this type, which makes it a
// starting point for a walk and never a child.
const TRptElementType Type_KESTROVAREPORT{"TXMLKESTROVAREPORTType", Elements_KESTROVAREPORT, int(std::size(Elements_KESTROVAREPORT))};

// An empty VISIBLE reads as NO while an empty RANGEDATE_VISIBLE reads as YES, so the two
// visibility flags do not share a default. HEADER is Repeated: one REPORTHEADERS element holds a
// list of header lines, each with its own font and scripts.
static const TRptElementDef Elements_REPORTHEADERS[] = {
    {"VISIBLE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWONEACHPAGE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"HEADER", TRptKind::Repeated, "", TRptSpecial::None, &Type_HEADER},
    {"RANGEDATE_VISIBLE", TRptKind::FlagAnyCase, "YES", TRptSpecial::None, nullptr},
};
const TRptElementType Type_REPORTHEADERS{"TXMLREPORTHEADERSType", Elements_REPORTHEADERS, int(std::size(Elements_REPORTHEADERS))};

// HEADERTYPE is Required and has no fallback, unlike FOOTERTYPE in the otherwise similar footer
// table, which falls back to 3. An empty FONTSIZE reads as 8 and an empty FONTNAME as Arial.
// FONTCOLOR and ALIGNMENT have their own kinds and an empty fallback text, so the table states no
// default colour or alignment for them.
static const TRptElementDef Elements_HEADER[] = {
    {"TITLE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"HEADERTYPE", TRptKind::Integer, "", TRptSpecial::Required, nullptr},
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTUNDERLINE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"WORDWRAP", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"ALIGNMENT", TRptKind::Alignment, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_HEADER{"TXMLHEADERType", Elements_HEADER, int(std::size(Elements_HEADER))};

// Every flag here is FlagAnyCase, in contrast to the group header table below, which uses Flag for
// the same font elements. The type has no title row; it carries the look, visibility and scripts
// of the column heading, while each COLUMN has its own TITLE.
static const TRptElementDef Elements_COLUMHEADER[] = {
    {"FONTUNDERLINE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FRAMETYPE", TRptKind::Frame, "", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"VISIBLE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWONEACHPAGE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"WORDWRAP", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
};
const TRptElementType Type_COLUMHEADER{"TXMLCOLUMHEADERType", Elements_COLUMHEADER, int(std::size(Elements_COLUMHEADER))};

// Two details set this table apart from the other font tables: all its flags are Flag and not
// FlagAnyCase, and an empty FONTNAME stays empty and does not become Arial. Copying the font rows
// from another table would change both readings. There is no VISIBLE row here, so Find returns
// null for it on this type.
static const TRptElementDef Elements_GROUPHEADER[] = {
    {"FONTUNDERLINE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTBOLD", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FRAMETYPE", TRptKind::Frame, "", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
};
const TRptElementType Type_GROUPHEADER{"TXMLGROUPHEADERType", Elements_GROUPHEADER, int(std::size(Elements_GROUPHEADER))};

// Wraps the repeated FOOTER elements in the way REPORTHEADERS wraps HEADER. The paging flag
// differs, though: this type has SHOWONLYLASTPAGE where the header type has SHOWONEACHPAGE, so
// code handling both cannot look up one name on each.
static const TRptElementDef Elements_REPORTFOOTERS[] = {
    {"VISIBLE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"FOOTER", TRptKind::Repeated, "", TRptSpecial::None, &Type_FOOTER},
    {"SHOWONLYLASTPAGE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
};
const TRptElementType Type_REPORTFOOTERS{"TXMLREPORTFOOTERSType", Elements_REPORTFOOTERS, int(std::size(Elements_REPORTFOOTERS))};

// An empty FOOTERTYPE reads as 3, so a footer without a stated type is accepted where a header is
// not. FONTSTRIKEOUT is Flag while the remaining flags are FlagAnyCase. The rows nearly match
// those of HEADER but stand in a different order, so a row position taken from one table does not
// hold for the other.
static const TRptElementDef Elements_FOOTER[] = {
    {"TITLE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"FOOTERTYPE", TRptKind::Integer, "3", TRptSpecial::None, nullptr},
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTUNDERLINE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"ALIGNMENT", TRptKind::Alignment, "", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"WORDWRAP", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
};
const TRptElementType Type_FOOTER{"TXMLFOOTERType", Elements_FOOTER, int(std::size(Elements_FOOTER))};

// All flags are Flag here. Its script rows are named DESCSCRIPTS although they use the shared
// script type, so a lookup of SCRIPTS on this type returns null. The type also has no FRAMETYPE
// row, unlike the column header and the group tables.
static const TRptElementDef Elements_REPORTGRANDTOTAL[] = {
    {"VISIBLE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTBOLD", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTUNDERLINE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"GRANDTOTALDESC", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"DESCSCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
};
const TRptElementType Type_REPORTGRANDTOTAL{"TXMLREPORTGRANDTOTALType", Elements_REPORTGRANDTOTAL, int(std::size(Elements_REPORTGRANDTOTAL))};

// One element holds a single SCRIPTLINE of kind Text, and every row that refers to this type is
// Repeated, so a script of several lines is a run of sibling elements. The type is shared under
// many names, among them INITSCRIPTS, DESCSCRIPTS, FOOTERSCRIPTS, USERSCRIPTS and
// TAGSTRDRILLREPORT. A change to this table therefore reaches the root, headers, footers, groups,
// memos and columns together.
static const TRptElementDef Elements_SCRIPTS[] = {
    {"SCRIPTLINE", TRptKind::Text, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_SCRIPTS{"TXMLSCRIPTSType", Elements_SCRIPTS, int(std::size(Elements_SCRIPTS))};

// Holds two sets of font settings, one plain and one with the FOOTER prefix, and they do not read
// alike. An empty FONTNAME gives Arial but an empty FOOTERFONTNAME gives an empty name; FONTBOLD
// and WORDWRAP are FlagAnyCase while their FOOTER counterparts are Flag. An empty DEVIDEDCOLUMN
// reads as 2. The individual groups come from the Repeated GROUP row.
static const TRptElementDef Elements_REPORTGROUPS[] = {
    {"VISIBLE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTUNDERLINE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"WORDWRAP", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"PAGEBREAK", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FOOTERFONTBOLD", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FOOTERFONTITALIC", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FOOTERFONTUNDERLINE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FOOTERFONTSTRIKEOUT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FOOTERFONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FOOTERFONTNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"FOOTERFONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FOOTERWORDWRAP", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"AUTOINDENT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FRAMETYPE", TRptKind::Frame, "", TRptSpecial::None, nullptr},
    {"SHOWGROUPCOLUMNTITLE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"GROUP", TRptKind::Repeated, "", TRptSpecial::None, &Type_GROUP},
    {"SUPPRESSREPEATEDVALUES", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FIRSTCOLUMNSHOWASBLOCK", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"DEVIDEDCOLUMN", TRptKind::Integer, "2", TRptSpecial::None, nullptr},
};
const TRptElementType Type_REPORTGROUPS{"TXMLREPORTGROUPSType", Elements_REPORTGROUPS, int(std::size(Elements_REPORTGROUPS))};

// Used for GROUP inside REPORTGROUPS and for ASSIGNEDREPORTGROUPS directly under the root, so both
// lists accept the same elements. FONTUNDERLINE, HEADERUNDERLINE and FOOTERUNDERLINE are three
// separate settings. SCRIPTS and FOOTERSCRIPTS share one type and are told apart by row name
// alone. An empty GROUPORDER reads as ASC, and SHOWGROUPHEADER and SHOWGROUPFOOTER both read as NO
// when empty.
static const TRptElementDef Elements_GROUP[] = {
    {"FONTUNDERLINE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FRAMETYPE", TRptKind::Frame, "", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"ALIASNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"PAGEBREAK", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"INDENTATION", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWGROUPCOLUMNTITLE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"WORDWRAP", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWGROUPHEADER", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWGROUPFOOTER", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"HEADERUNDERLINE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FOOTERUNDERLINE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"SCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"FOOTERSCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"GROUPCOLUMN", TRptKind::Repeated, "", TRptSpecial::None, &Type_GROUPCOLUMN},
    {"GROUPCOLUMNTOTAL", TRptKind::Repeated, "", TRptSpecial::None, &Type_GROUPCOLUMNTOTAL},
    {"GROUPORDER", TRptKind::Text, "ASC", TRptSpecial::None, nullptr},
    {"SHOWTOTALFOOTERDESC", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
};
const TRptElementType Type_GROUP{"TXMLGROUPType", Elements_GROUP, int(std::size(Elements_GROUP))};

// Ties a group to a column through ALIASNAME and adds its own font settings. FONTSTRIKEOUT is the
// one flag of kind Flag here; the other three are FlagAnyCase. Scripts and word wrap have no row
// at this level and belong to the enclosing GROUP.
static const TRptElementDef Elements_GROUPCOLUMN[] = {
    {"FONTUNDERLINE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FRAMETYPE", TRptKind::Frame, "", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"ALIASNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_GROUPCOLUMN{"TXMLGROUPCOLUMNType", Elements_GROUPCOLUMN, int(std::size(Elements_GROUPCOLUMN))};

// TOTALTYPE and TOTALSTYLE are both Required with no fallback, so neither has a default to rely on
// when the element is empty. Scripts use TOTALSCRIPTS and not the common script type, because the
// two hold their lines differently. MOREFOOTER is Repeated, so one total can carry several extra
// footer blocks.
static const TRptElementDef Elements_GROUPCOLUMNTOTAL[] = {
    {"ALIASNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"TOTALTYPE", TRptKind::Integer, "", TRptSpecial::Required, nullptr},
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"FONTUNDERLINE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"TOTALSCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_TOTALSCRIPTS},
    {"MOREFOOTER", TRptKind::Repeated, "", TRptSpecial::None, &Type_MOREFOOTER},
    {"FRAMETYPE", TRptKind::Frame, "", TRptSpecial::None, nullptr},
    {"TOTALSTYLE", TRptKind::Integer, "", TRptSpecial::Required, nullptr},
};
const TRptElementType Type_GROUPCOLUMNTOTAL{"TXMLGROUPCOLUMNTOTALType", Elements_GROUPCOLUMNTOTAL, int(std::size(Elements_GROUPCOLUMNTOTAL))};

// The row name matches the one in SCRIPTS but the kind is TextList, so this element holds a list
// of lines where a SCRIPTS element holds one Text. The two types are therefore not
// interchangeable, and code that reads SCRIPTLINE has to go by the kind of the row and not by its
// name.
static const TRptElementDef Elements_TOTALSCRIPTS[] = {
    {"SCRIPTLINE", TRptKind::TextList, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_TOTALSCRIPTS{"TXMLTOTALSCRIPTSType", Elements_TOTALSCRIPTS, int(std::size(Elements_TOTALSCRIPTS))};

// Fonts are set once for the block and apply at this level, since the three memos below it have no
// font rows of their own. Left, centre and right are Single rows that share one type, so the row
// name is what identifies the position. There are no rows for FONTUNDERLINE or FONTSTRIKEOUT.
static const TRptElementDef Elements_MOREFOOTER[] = {
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"LEFTMEMO", TRptKind::Single, "", TRptSpecial::None, &Type_MEMO},
    {"CENTERMEMO", TRptKind::Single, "", TRptSpecial::None, &Type_MEMO},
    {"RIGHTMEMO", TRptKind::Single, "", TRptSpecial::None, &Type_MEMO},
};
const TRptElementType Type_MOREFOOTER{"TXMLMOREFOOTERType", Elements_MOREFOOTER, int(std::size(Elements_MOREFOOTER))};

static const TRptElementDef Elements_MEMO[] = {
    {"ALIASNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"FRAMETYPE", TRptKind::Frame, "", TRptSpecial::None, nullptr},
    {"SCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
};
// The type name mentions the left memo, but the same object describes CENTERMEMO and RIGHTMEMO
// too. Anything keyed on this name or on the address of the type cannot tell the three positions
// apart and needs the row from MOREFOOTER.
const TRptElementType Type_MEMO{"TXMLLEFTMEMOType", Elements_MEMO, int(std::size(Elements_MEMO))};

// Settings for the column list as a whole, followed by the repeated COLUMN elements, which carry a
// similar set of font rows of their own. UNDERLINE and FONTUNDERLINE are separate elements.
// SORTASCENDING is the one flag here that reads as YES when empty, so an empty element means
// ascending order.
static const TRptElementDef Elements_USEDCOLUMNS[] = {
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTUNDERLINE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FRAMETYPE", TRptKind::Frame, "", TRptSpecial::None, nullptr},
    {"UNDERLINE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"WORDWRAP", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SORTALIASNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"SORTASCENDING", TRptKind::FlagAnyCase, "YES", TRptSpecial::None, nullptr},
    {"SCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"COLUMN", TRptKind::Repeated, "", TRptSpecial::None, &Type_COLUMN},
};
const TRptElementType Type_USEDCOLUMNS{"TXMLUSEDCOLUMNSType", Elements_USEDCOLUMNS, int(std::size(Elements_USEDCOLUMNS))};

// A bare container around the same COLUMN type that USEDCOLUMNS uses, with no font or sort
// settings. A lookup of FONTNAME on this type returns null even though each column inside has it.
static const TRptElementDef Elements_BODYCOLUMNS[] = {
    {"COLUMN", TRptKind::Repeated, "", TRptSpecial::None, &Type_COLUMN},
};
const TRptElementType Type_BODYCOLUMNS{"TXMLBODYCOLUMNSType", Elements_BODYCOLUMNS, int(std::size(Elements_BODYCOLUMNS))};

// Shared by USEDCOLUMNS, BODYCOLUMNS and ASSIGNEDSHOWCOLUMNS, so any new row becomes valid in all
// three lists. Empty flags read as NO except SHOWGRANDTOTAL, which reads as YES, so a column takes
// part in the grand total unless told otherwise. ORIGINALFIELD is the only flag of kind Flag. An
// empty WIDTH gives 80 and an empty SCALEWIDTH gives 1. Five rows use the common script type,
// TAGSTRDRILLREPORT among them despite its name.
static const TRptElementDef Elements_COLUMN[] = {
    {"TITLE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"ORIGINALFIELD", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"ALIASNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"CUSTOMVALUE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"DATATYPE", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"VISIBLEONVIEW", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"VISIBLEONMODIFY", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"ENABLED", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTBOLD", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTITALIC", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTUNDERLINE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FONTSIZE", TRptKind::Integer, "8", TRptSpecial::None, nullptr},
    {"FONTNAME", TRptKind::Text, "Arial", TRptSpecial::None, nullptr},
    {"FONTCOLOR", TRptKind::Colour, "", TRptSpecial::None, nullptr},
    {"FONTSTRIKEOUT", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"WORDWRAP", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"FRAMETYPE", TRptKind::Frame, "", TRptSpecial::None, nullptr},
    {"WIDTH", TRptKind::Integer, "80", TRptSpecial::None, nullptr},
    {"SCALEWIDTH", TRptKind::Integer, "1", TRptSpecial::None, nullptr},
    {"ALIGNMENT", TRptKind::Alignment, "", TRptSpecial::None, nullptr},
    {"LOOKUPINFO", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"FILTERS", TRptKind::Repeated, "", TRptSpecial::None, &Type_FILTERS},
    {"LOOKUPS", TRptKind::Repeated, "", TRptSpecial::None, &Type_LOOKUPS},
    {"SCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"USERSCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"GHSCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"GFSCRIPTS", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"JOINTABLE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"JOINPARENTTABLE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"ORDER", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"PARENTCOLUMNINDEX", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"ALIASPRIMARYFIELD", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"COLUMNISREQUIRED", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"TAGSTRDRILLREPORT", TRptKind::Repeated, "", TRptSpecial::None, &Type_SCRIPTS},
    {"ORDERFIELDANALYSISREPORT", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"USERTOTALTEXT", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"GRANDTOTALTEXT", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"SHOWGRANDTOTAL", TRptKind::FlagAnyCase, "YES", TRptSpecial::None, nullptr},
};
const TRptElementType Type_COLUMN{"TXMLCOLUMNType", Elements_COLUMN, int(std::size(Elements_COLUMN))};

// One filter line per element, repeated for more. The type appears under COLUMN, under the related
// page and, as ASSIGNEDREPORTFILTERS, under the root, so both document formats depend on it.
static const TRptElementDef Elements_FILTERS[] = {
    {"FILTERLINE", TRptKind::Text, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_FILTERS{"TXMLFILTERSType", Elements_FILTERS, int(std::size(Elements_FILTERS))};

// Key and value sit side by side in one LOOKUPS element, and the element repeats. Each pair thus
// stays together, and there is no need to match up two separate lists by position.
static const TRptElementDef Elements_LOOKUPS[] = {
    {"KEYFIELDLINE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"VALUEFIELDLINE", TRptKind::Text, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_LOOKUPS{"TXMLLOOKUPSType", Elements_LOOKUPS, int(std::size(Elements_LOOKUPS))};

static const TRptElementDef Elements_RELATEDTABLES[] = {
    {"TABLE", TRptKind::Repeated, "", TRptSpecial::None, &Type_TABLE},
};
const TRptElementType Type_RELATEDTABLES{"TXMLRELATEDTABLESType", Elements_RELATEDTABLES, int(std::size(Elements_RELATEDTABLES))};

// Table names, join and fixed clauses are plain Text and read as empty strings when empty. The two
// TABLEPARAMDATE rows are different: their fallback text is empty but the Today rule supplies the
// value, as it does for the four PARAMDATE rows of the root. No row is Required.
static const TRptElementDef Elements_TABLE[] = {
    {"TABLENAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"DEPENDONTABLE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"JOINFIELDS", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"FIXEDFILTER", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"FIXEDORDER", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"ALIASTABLENAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"TABLEPARAMDATE1", TRptKind::Date, "", TRptSpecial::Today, nullptr},
    {"TABLEPARAMDATE2", TRptKind::Date, "", TRptSpecial::Today, nullptr},
    {"TABLEDATAID1", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"TABLEDATAID2", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"TABLEDATAID3", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"TABLEDATAID4", TRptKind::Text, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_TABLE{"TXMLTABLEType", Elements_TABLE, int(std::size(Elements_TABLE))};

// The item number and category have an empty fallback and take the AllCaption rule. LFT and RGT
// fall back to 0, not to the -1 used for the ids in the other three report filters. This type is
// also a child of the related page, so a change here affects both documents.
static const TRptElementDef Elements_REPORTFILTERITEM[] = {
    {"VISIBLE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"LFT", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"RGT", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"ITEMNO", TRptKind::Text, "", TRptSpecial::AllCaption, nullptr},
    {"ITEMCATEGORY", TRptKind::Text, "", TRptSpecial::AllCaption, nullptr},
};
const TRptElementType Type_REPORTFILTERITEM{"TXMLREPORTFILTERITEMType", Elements_REPORTFILTERITEM, int(std::size(Elements_REPORTFILTERITEM))};

// An empty WAREHOUSEID reads as -1 while an empty WAREHOUSENAME takes the AllCaption rule, so an
// empty filter is expressed by the id and by the caption separately.
static const TRptElementDef Elements_REPORTFILTERWAREHOUSE[] = {
    {"VISIBLE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"WAREHOUSEID", TRptKind::Integer, "-1", TRptSpecial::None, nullptr},
    {"WAREHOUSENAME", TRptKind::Text, "", TRptSpecial::AllCaption, nullptr},
};
const TRptElementType Type_REPORTFILTERWAREHOUSE{"TXMLREPORTFILTERWAREHOUSEType", Elements_REPORTFILTERWAREHOUSE, int(std::size(Elements_REPORTFILTERWAREHOUSE))};

// Project number and name both take the AllCaption rule, and both the id and PROJECTTYPE read as
// -1 when empty. For PROJECTTYPE, 0 is therefore distinct from an element left empty.
static const TRptElementDef Elements_REPORTFILTERPROJECT[] = {
    {"VISIBLE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"PROJECTID", TRptKind::Integer, "-1", TRptSpecial::None, nullptr},
    {"PROJECTNO", TRptKind::Text, "", TRptSpecial::AllCaption, nullptr},
    {"PROJECTNAME", TRptKind::Text, "", TRptSpecial::AllCaption, nullptr},
    {"PROJECTTYPE", TRptKind::Integer, "-1", TRptSpecial::None, nullptr},
};
const TRptElementType Type_REPORTFILTERPROJECT{"TXMLREPORTFILTERPROJECTType", Elements_REPORTFILTERPROJECT, int(std::size(Elements_REPORTFILTERPROJECT))};

// Mirrors the project filter row for row with department names. The two are separate types, so a
// row added to one has to be added to the other if they are to stay parallel.
static const TRptElementDef Elements_REPORTFILTERDEPARTMENT[] = {
    {"VISIBLE", TRptKind::Flag, "NO", TRptSpecial::None, nullptr},
    {"DEPARTMENTID", TRptKind::Integer, "-1", TRptSpecial::None, nullptr},
    {"DEPARTMENTNO", TRptKind::Text, "", TRptSpecial::AllCaption, nullptr},
    {"DEPARTMENTNAME", TRptKind::Text, "", TRptSpecial::AllCaption, nullptr},
    {"DEPARTMENTTYPE", TRptKind::Integer, "-1", TRptSpecial::None, nullptr},
};
const TRptElementType Type_REPORTFILTERDEPARTMENT{"TXMLREPORTFILTERDEPARTMENTType", Elements_REPORTFILTERDEPARTMENT, int(std::size(Elements_REPORTFILTERDEPARTMENT))};

// VARIABLEVALUE is the only row in these tables of kind Value; the other kinds fix the data type
// of an element, so code that switches on the kind needs a branch for this one.
static const TRptElementDef Elements_REPORVARIABLE[] = {
    {"VARIABLENAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"VARIABLEVALUE", TRptKind::Value, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_REPORVARIABLE{"TXMLREPORVARIABLEType", Elements_REPORVARIABLE, int(std::size(Elements_REPORVARIABLE))};

static const TRptElementDef Elements_SPLITDEPT[] = {
    {"DEPTNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_SPLITDEPT{"TXMLSPLITDEPTType", Elements_SPLITDEPT, int(std::size(Elements_SPLITDEPT))};

// Several integers here have a fallback other than zero: empty COLORSTYLE, COLUMNWIDTH and
// CHARTTYPE read as 1, 300 and 2. SIDEBYSIDECELL reads as YES when empty, SHOWPOINTVALUE as NO.
// The two axis options are Single while CONTENTFIELDS repeats.
static const TRptElementDef Elements_ANALYSISFIELDS[] = {
    {"CONTENTTITLE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"ANALYSISTYPE", TRptKind::Integer, "0", TRptSpecial::None, nullptr},
    {"CORNERTITLE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"COLORSTYLE", TRptKind::Integer, "1", TRptSpecial::None, nullptr},
    {"COLUMNWIDTH", TRptKind::Integer, "300", TRptSpecial::None, nullptr},
    {"CHARTTYPE", TRptKind::Integer, "2", TRptSpecial::None, nullptr},
    {"SIDEBYSIDECELL", TRptKind::FlagAnyCase, "YES", TRptSpecial::None, nullptr},
    {"SHOWPOINTVALUE", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"VERTICALOPTION", TRptKind::Single, "", TRptSpecial::None, &Type_AXIS},
    {"HORIZONTALOPTION", TRptKind::Single, "", TRptSpecial::None, &Type_AXIS},
    {"CONTENTFIELDS", TRptKind::Repeated, "", TRptSpecial::None, &Type_CONTENTFIELDS},
};
const TRptElementType Type_ANALYSISFIELDS{"TXMLANALYSISFIELDSType", Elements_ANALYSISFIELDS, int(std::size(Elements_ANALYSISFIELDS))};

// ALIASNAMES reuses the content field type, so each occurrence wraps one ALIASNAME and an axis
// with three fields has three ALIASNAMES elements. SHOWGRANDTOTAL reads as NO when empty, the
// opposite of the row with the same name in COLUMN.
static const TRptElementDef Elements_AXIS[] = {
    {"ALIASNAMES", TRptKind::Repeated, "", TRptSpecial::None, &Type_CONTENTFIELDS},
    {"TITLE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"SHOWGRANDTOTAL", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
};
// As with the memos, the type name mentions one use only, the vertical option, although
// HORIZONTALOPTION points at the same object.
const TRptElementType Type_AXIS{"TXMLVERTICALOPTIONType", Elements_AXIS, int(std::size(Elements_AXIS))};

static const TRptElementDef Elements_CONTENTFIELDS[] = {
    {"ALIASNAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
};
const TRptElementType Type_CONTENTFIELDS{"TXMLCONTENTFIELDSType", Elements_CONTENTFIELDS, int(std::size(Elements_CONTENTFIELDS))};

// The related-page (drill) document.
static const TRptElementDef Elements_DRILLGROUPS[] = {
    {"GROUPLINE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"SHOWGROUPHEADER", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"SHOWGROUPFOOTER", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
    {"GROUPORDER", TRptKind::Text, "ASC", TRptSpecial::None, nullptr},
};
// Defined ahead of the page table that points to it, so no declaration at the top is needed. The
// GROUPS element it describes is unrelated to GROUP of the report definition: the line is plain
// Text, though an empty GROUPORDER reads as ASC in both.
const TRptElementType Type_DRILLGROUPS{"TXMLGROUPSType", Elements_DRILLGROUPS, int(std::size(Elements_DRILLGROUPS))};

// A reduced column made of a text line and a visibility flag. It does not share rows with the full
// COLUMN type, so widths, fonts and scripts cannot be given here.
static const TRptElementDef Elements_DRILLCOLUMNS[] = {
    {"COLUMNLINE", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"VISIBLEONVIEW", TRptKind::FlagAnyCase, "NO", TRptSpecial::None, nullptr},
};
const TRptElementType Type_DRILLCOLUMNS{"TXMLCOLUMNSType", Elements_DRILLCOLUMNS, int(std::size(Elements_DRILLCOLUMNS))};

// Second root, which no table points to. An empty DRILLTYPE reads as NODRILL and not as an empty
// string. FILTERS and REPORTFILTERITEM are borrowed from the report definition, while GROUPS and
// COLUMNS use the smaller types above.
static const TRptElementDef Elements_RELATEDPAGE[] = {
    {"DRILLTYPE", TRptKind::Text, "NODRILL", TRptSpecial::None, nullptr},
    {"PAGENAME", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"RELATIONID", TRptKind::Text, "", TRptSpecial::None, nullptr},
    {"FILTERS", TRptKind::Repeated, "", TRptSpecial::None, &Type_FILTERS},
    {"GROUPS", TRptKind::Repeated, "", TRptSpecial::None, &Type_DRILLGROUPS},
    {"COLUMNS", TRptKind::Repeated, "", TRptSpecial::None, &Type_DRILLCOLUMNS},
    {"REPORTFILTERITEM", TRptKind::Single, "", TRptSpecial::None, &Type_REPORTFILTERITEM},
};
const TRptElementType Type_RELATEDPAGE{"TXMLRELATEDPAGEType", Elements_RELATEDPAGE, int(std::size(Elements_RELATEDPAGE))};

// Lists all 35 types, the 32 of the report definition in the order of the declarations at the top
// and then the three of the related page. Nothing adds a type here by itself: a new one can work
// as a child through its row and still be absent from any loop over this array.
const TRptElementType* const AllTypes[] = {
    &Type_KESTROVAREPORT,
    &Type_REPORTHEADERS,
    &Type_HEADER,
    &Type_COLUMHEADER,
    &Type_GROUPHEADER,
    &Type_REPORTFOOTERS,
    &Type_FOOTER,
    &Type_REPORTGRANDTOTAL,
    &Type_SCRIPTS,
    &Type_REPORTGROUPS,
    &Type_GROUP,
    &Type_GROUPCOLUMN,
    &Type_GROUPCOLUMNTOTAL,
    &Type_TOTALSCRIPTS,
    &Type_MOREFOOTER,
    &Type_MEMO,
    &Type_USEDCOLUMNS,
    &Type_BODYCOLUMNS,
    &Type_COLUMN,
    &Type_FILTERS,
    &Type_LOOKUPS,
    &Type_RELATEDTABLES,
    &Type_TABLE,
    &Type_REPORTFILTERITEM,
    &Type_REPORTFILTERWAREHOUSE,
    &Type_REPORTFILTERPROJECT,
    &Type_REPORTFILTERDEPARTMENT,
    &Type_REPORVARIABLE,
    &Type_SPLITDEPT,
    &Type_ANALYSISFIELDS,
    &Type_AXIS,
    &Type_CONTENTFIELDS,
    &Type_RELATEDPAGE, &Type_DRILLGROUPS, &Type_DRILLCOLUMNS,
};
// Taken from the array, so it follows along when an entry is added and has to stay after it.
const int AllTypeCount = int(std::size(AllTypes));

} // namespace ReportDefinitionTypes

// Searches the rows of this type alone, without descending into child types. The comparison is
// exact and case-sensitive: on HEADER, FONTSIZE is found at the sixth row, while fontsize gives
// null. An empty view gives null as well, because no row has an empty name. Callers must check the
// result before using it.
const TRptElementDef* TRptElementType::Find(QStringView name) const
{
    // The loop variable has to stay a reference, since its address is returned. With a copy, the
    // pointer would refer to a local that is gone after the return. As it is, the result points
    // into the static table and nobody has to free it.
    for (const TRptElementDef& d : *this)
        if (name == QLatin1String(d.Name))
            return &d;
    // Reached after every row has been compared, 79 of them for the report root. The first match
    // wins, so a second row with the same name in one table could never be found.
    return nullptr;
}

// Same lookup for names held as plain C strings, which saves converting them to UTF-16 first. Row
// names are plain ASCII, so for such names both overloads return the same row.
const TRptElementDef* TRptElementType::Find(const char* name) const
{
    // qstrcmp accepts a null pointer and reports it as different from any real string, so a null
    // name runs through the whole table and ends in a null result. Plain strcmp would have
    // undefined behaviour in that case.
    for (const TRptElementDef& d : *this)
        if (qstrcmp(d.Name, name) == 0)
            return &d;
    return nullptr;
}
