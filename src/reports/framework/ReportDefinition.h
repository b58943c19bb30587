#pragma once
// The report definition: the XML document (root element KESTROVAREPORT) that says which report
// class built a report, which tables it reads, which columns, groups, totals, headers and
// footers it prints, its page setup, number and date formats, date parameters, filters,
// analysis settings, variables and script lines. Report classes fill it, the generator prints
// it, the format designer edits it, memorized and saved reports store it and the report index
// exports and imports it. The related-page document (root RELATEDPAGE) that carries a drill-down
// uses the same machinery.
//
// Every value is the text of a child element; no element carries attributes. A node object
// (TRptNode) is a typed view over one element: its value accessors look the child element up by
// name (creating it, empty, when it is missing), convert the text by the element's kind and read
// an empty element as its fixed default (ReportDefinitionTypes). Repeated children are reached
// through list views (TRptList) that keep no state of their own.
//
// Reading a definition from a file or a database blob checks it whole before anything is
// replaced: a damaged or hostile text is refused with a message that names what is wrong and
// where, and the document stays as it was.
//
// Main thread only.

#include "reports/framework/ReportDefinitionTypes.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtXml/QDomDocument>

#include <cstdint>
#include <memory>

// A report definition (or related-page document) that cannot be read or stored.
class EReportDefinitionError : public Exception {
public:
    using Exception::Exception;
};

// An index outside the items of a list.
class EReportListError : public Exception {
public:
    using Exception::Exception;
};

// Horizontal alignment in the report engine's order.
enum class TRptAlignment : std::uint8_t { Left, Right, Center };

enum class TRptOrientation : std::uint8_t { Portrait, Landscape };

// The lines drawn around a text box.
struct TRptFrame {
    bool Left = false;
    bool Right = false;
    bool Top = false;
    bool Bottom = false;
    bool operator==(const TRptFrame&) const = default;
    // The stored number: 1 left + 2 top + 4 right + 8 bottom.
    int ToNumber() const noexcept;
    // 8, 4 and 2 are taken off in that order, any rest above 0 is the left side: 16 and above
    // read as all four sides, a negative number as none.
    static TRptFrame FromNumber(int n) noexcept;
};

class TRptList;

// A typed view over one element. A default-constructed node is "none".
class TRptNode {
public:
    TRptNode() = default;
    TRptNode(QDomElement element, const TRptElementType* type) : FElement(std::move(element)), FType(type) {}
    // A node that keeps the object owning its document alive as long as it or a copy of it lives
    // (the root of a definition loaded from a file).
    TRptNode(QDomElement element, const TRptElementType* type, std::shared_ptr<const void> owner)
        : FOwner(std::move(owner)), FElement(std::move(element)), FType(type)
    {
    }

    bool IsNull() const { return FElement.isNull() || !FType; }
    explicit operator bool() const { return !IsNull(); }
    const TRptElementType* Type() const noexcept { return FType; }
    QString ElementName() const { return FElement.tagName(); }
    QDomElement Element() const { return FElement; }
    bool operator==(const TRptNode& other) const { return FElement == other.FElement; }

    // Value accessors. The name must be a value element of the node's type and of a fitting
    // kind; anything else is a programming fault (EAssertionFailed).
    // Text and Value elements; an empty element reads as its default.
    QString Text(const char* name) const;
    void SetText(const char* name, const QString& value) const;
    // Integer elements; reading a required one empty, or a text that is no whole number,
    // raises EConvertError.
    int Integer(const char* name) const;
    void SetInteger(const char* name, int value) const;
    bool Flag(const char* name) const;
    void SetFlag(const char* name, bool value) const;
    // Dates never fail: empty or unreadable reads as today.
    TDateTime Date(const char* name) const;
    void SetDate(const char* name, TDateTime value) const;
    // Colour with red in the lowest byte; text that is neither a name nor a number raises
    // EConvertError.
    std::uint32_t Colour(const char* name) const;
    void SetColour(const char* name, std::uint32_t value) const;
    TRptAlignment Alignment(const char* name) const;
    void SetAlignment(const char* name, TRptAlignment value) const;
    TRptFrame Frame(const char* name) const;
    void SetFrame(const char* name, TRptFrame value) const;
    TRptOrientation Orientation(const char* name) const;
    void SetOrientation(const char* name, TRptOrientation value) const;
    // Value elements take a number, a date or a text and keep its text form.
    void SetValue(const char* name, const QVariant& value) const;

    // The stored text of a value element as it stands (no default), creating it when missing.
    QString RawText(const char* name) const;
    // Whether the child element exists, without creating it.
    bool Has(const char* name) const;

    // The single child element (created empty when missing).
    TRptNode Child(const char* name) const;
    // The list of a repeated child element.
    TRptList List(const char* name) const;

    // Copies one value element of any kind from another node of the same kind of element:
    // reads it by its rules and writes what was read.
    void CopyValue(const TRptNode& source, const char* name) const;

    // Replaces the items of a repeated child element by copies of the items of another list of
    // the same item type, of this document or another (the report variables handed from one
    // definition to another). The source may be this very list.
    void ReplaceList(const char* name, const TRptList& items) const;

private:
    const TRptElementDef& Def(const char* name, std::initializer_list<TRptKind> kinds) const;
    QDomElement ValueElement(const TRptElementDef& def) const;
    void Store(const TRptElementDef& def, const QString& text) const;

    // Declared before the element, so that the element is let go of before its document.
    std::shared_ptr<const void> FOwner;
    mutable QDomElement FElement;
    const TRptElementType* FType = nullptr;
};

// The items of one repeated child element of a node: the node's child elements of that name, in
// document order. Nothing is kept: items added or removed through another view are seen at once.
class TRptList {
public:
    TRptList(QDomElement parent, const TRptElementDef* def) : FParent(std::move(parent)), FDef(def) {}

    QString ItemName() const { return QLatin1String(FDef->Name); }
    const TRptElementType* ItemType() const noexcept { return FDef->Type; }
    int Count() const;
    // Raises EReportListError for an index outside 0 .. Count - 1.
    TRptNode Items(int index) const;
    TRptNode operator[](int index) const { return Items(index); }
    // None when the list is empty.
    TRptNode Last() const;
    TRptNode First() const;
    // The item after the given one; none after the last. A walk First, Next, Next .. visits the
    // items in order, each step without counting from the start.
    TRptNode Next(const TRptNode& item) const;
    // Appends an item and gives it the list's starting values.
    TRptNode Add() const;
    // A new item that becomes the item at the index (0 .. Count); no starting values.
    TRptNode Insert(int index) const;
    void Delete(int index) const;
    // The former index of the item, -1 when it is not an item of the list.
    int Remove(const TRptNode& item) const;
    void Clear() const;
    // Replaces the items by copies of another list's items (the same item type; see
    // TRptNode::ReplaceList).
    void Assign(const TRptList& source) const;

    // Add, then the item's one text: SCRIPTLINE of a script holder, FILTERLINE of a filter
    // holder, DEPTNAME of a split entry. On a text list (the lines of a total script): appends
    // a line.
    void AddLine(const QString& text) const;
    // Add, then VARIABLENAME on report variables; on columns also VISIBLEONVIEW YES and
    // SHOWGRANDTOTAL YES with ALIASNAME.
    TRptNode AddNamed(const QString& name) const;
    // Add, then TABLENAME (and so ALIASTABLENAME).
    TRptNode AddTable(const QString& tableName) const;
    // The first column whose ALIASNAME equals the name exactly; none when there is none.
    TRptNode FindByAliasName(const QString& aliasName) const;
    // The first header line of that HEADERTYPE; none when there is none.
    TRptNode FindByHeaderType(int headerType) const;

    // The same operations under the names the column, filter, split and variable lists use.
    TRptNode FindColumn(const QString& aliasName) const { return FindByAliasName(aliasName); }
    TRptNode AddColumn(const QString& aliasName) const { return AddNamed(aliasName); }
    TRptNode AddVariable(const QString& name) const { return AddNamed(name); }
    void AddFilterLine(const QString& text) const { AddLine(text); }
    void AddDeptName(const QString& name) const { AddLine(name); }

    // Text lists: the line at the index, and a line inserted so that it becomes that index.
    QString Line(int index) const;
    void InsertLine(int index, const QString& text) const;
    // Script, filter and split holders and text lists: every item's one text, in order.
    QStringList Lines() const;

private:
    QDomElement ItemElement(int index) const;
    QString OneTextName() const;
    TRptNode Node(const QDomElement& e) const;
    void ApplyStartingValues(const TRptNode& item) const;

    mutable QDomElement FParent;
    const TRptElementDef* FDef;
};

// One XML document of a given root type. Not copyable (a QDomDocument copy would share the
// tree); Clone makes an independent copy.
class TRptDocument {
public:
    explicit TRptDocument(const TRptElementType& rootType, const char* rootName);
    TRptDocument(TRptDocument&&) noexcept = default;
    TRptDocument& operator=(TRptDocument&&) noexcept = default;
    TRptDocument(const TRptDocument&) = delete;
    TRptDocument& operator=(const TRptDocument&) = delete;
    virtual ~TRptDocument() = default;

    TRptNode Root() const;
    QDomDocument& Document() noexcept { return FDocument; }

    // Checks the text whole and then replaces the document by it; a text that is not a sound
    // document of this kind raises EReportDefinitionError and leaves the document unchanged.
    // An empty text gives an empty document.
    void LoadFromXml(const QByteArray& xml);
    // The document as UTF-8 XML with a declaration, one element a line.
    QByteArray ToXml() const;
    void LoadFromFile(const QString& fileName);
    void SaveToFile(const QString& fileName) const;
    // Removes every element.
    void Clear();

    // The largest text accepted by LoadFromXml.
    static constexpr qsizetype MaxXmlSize = 32 * 1024 * 1024;

protected:
    void CopyFrom(const TRptDocument& other);

private:
    const TRptElementType* FRootType;
    const char* FRootName;
    QDomDocument FDocument;
};

// A report definition: root KESTROVAREPORT.
class TReportDefinition : public TRptDocument {
public:
    TReportDefinition();
    static TReportDefinition FromXml(const QByteArray& xml);
    TReportDefinition Clone() const;
};

// A related-page (drill) document: root RELATEDPAGE.
class TRelatedPageDocument : public TRptDocument {
public:
    TRelatedPageDocument();
    // The drill text of a report memo: every bare "&" is escaped first, so that values holding
    // it parse (one that begins a reference such as "&amp;" or "&lt;" is kept); a text that is
    // not well-formed raises EReportDefinitionError.
    static TRelatedPageDocument FromDrillText(const QString& text);
};

// The root node of a definition held in a plain XML document; an empty document gets the root
// element. A document whose root element has another name raises EReportDefinitionError.
TRptNode GetKESTROVAREPORT(QDomDocument& document);
// Loads a definition file (checked whole, as LoadFromFile does) and gives its root node; the
// document lives as long as the node returned or a copy of it. A file that cannot be read or is
// no sound definition raises EReportDefinitionError, and nothing is returned.
TRptNode LoadKESTROVAREPORT(const QString& fileName);
// The same for a related-page document (root RELATEDPAGE).
TRptNode GetRELATEDPAGE(QDomDocument& document);

// One filter line NAME#OPERATOR#VALUE: the name before the first "#", the operator between the
// first and the second, the value all text after the second (it may hold "#" itself). A line
// with fewer than two "#" gives the missing parts empty.
struct TRptFilterLine {
    QString Name;
    QString Operator;
    QString Value;
    static TRptFilterLine Parse(const QString& line);
    QString ToString() const;
};

// Date texts of the documents: day/month/year without leading zeros, read independently of the
// user's date settings. TryReadDMY accepts leading zeros and rejects impossible dates.
QString RptDateToText(TDateTime date);
bool RptTryReadDate(const QString& text, TDateTime& date);
