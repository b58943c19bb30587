#pragma once
// Turns the field rows of a printed-form template (TEMPLDET and the company switches of
// TEMPLATE) into the banded report layout that is stored in TEMPLATE.LAYOUT and printed.
//
// The conversion has two steps. First every row becomes an object of a flat working page: a
// free memo per label ("MEMO<section><seq>C") and per value ("MEMO<section><seq>L"), and for
// each of the two item lists (sections 2 and 6) a grid of memo cells whose columns are the
// printed rows of the section. Then the working page becomes the banded page of the layout
// report: a page header, for each list a header, data, footer and child band, and a page
// footer, with the working-page objects cloned into the band they stand in.
//
// Positions on the working page are page units from the page's top-left corner; objects in a
// band of the layout stand relative to the band's top, as the report engine places them.

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <memory>
#include <vector>

class QIODevice;
class TIBSQL;
class TfrxBand;
class TfrxComponent;
class TfrxMemoView;
class TfrxReport;
class TfrxReportPage;
class TfrxView;

// One cell of a grid: a memo the grid owns, or, for a grid bound to a page, a memo of that page
// (the page owns it; the cell only follows it).
class TfrGridCell {
public:
    TfrGridCell() = default;
    TfrGridCell(TfrxMemoView* memo, bool owned);
    TfrGridCell(TfrGridCell&& other) noexcept;
    TfrGridCell& operator=(TfrGridCell&& other) noexcept;
    ~TfrGridCell();
    TfrGridCell(const TfrGridCell&) = delete;
    TfrGridCell& operator=(const TfrGridCell&) = delete;
    TfrxMemoView* get() const;
    TfrxMemoView* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    void Release();
    QPointer<TfrxMemoView> FMemo;
    bool FOwned = false;
};

// A row of memo cells standing for one item list on the working page: a header cell and a
// body cell per column, columns side by side from the grid's left edge in their order.
//
// The layout builder uses a grid without a page: the grid owns the cells and lays them out when
// the layout is written. A grid bound to a page (Page set before the first column) puts its
// cells on that page, as the designer shows them, keeps their geometry itself (a column's left
// and width are its header cell's) and offers the operations the designer calls while the user
// drags a cell, so that the cells of the grid stay aligned.
class TfrGrid {
public:
    struct TColumn {
        int Seq = 0;
        int Order = 0;
        double Width = 0;
        TfrGridCell Header;
        TfrGridCell Body;
        // Copies sequence, order, left and width (the cells' too) from another column.
        void Assign(const TColumn& other);
        double CellLeft() const;
        void SetCellLeft(double left);
        void SetCellWidth(double width);
    };

    explicit TfrGrid(int section) : FSection(section) {}
    ~TfrGrid();

    int Section() const { return FSection; }
    double Left = 0;
    double Top = 0;
    double HeaderHeight = 0;
    double BodyHeight = 0;
    QString DataSetName;
    // Width given to the next column added.
    double NewColumnWidth = 60;
    // The page that holds the cells of a bound grid; none for the builder's grid.
    TfrxReportPage* Page = nullptr;
    // Of a bound grid: the width as last computed or accumulated by adding columns, and the
    // header and body heights together as last computed.
    double GridWidth = 0;
    double GridHeight = 0;
    // The cell the designer drags, none otherwise.
    TfrxMemoView* EditedCell = nullptr;

    int ColumnCount() const { return int(FColumns.size()); }
    TColumn& Column(int index) { return FColumns.at(size_t(index)); }
    const TColumn& Column(int index) const { return FColumns.at(size_t(index)); }
    // Index of the column of a sequence, -1 when none.
    int IndexOfSeq(int seq) const;
    // Appends a column at the right edge with NewColumnWidth: empty cells of its own, or on a
    // bound grid the cells "MEMO<section><seq>C" ("Header", a TfrColHeader) and
    // "MEMO<section><seq>L" ("Body", a TfrColBody) with all four frame lines, put on the page.
    TColumn& AddColumn(int seq, int order);
    // Removes a column; the columns to its right close the gap. On a bound grid the column's
    // cells leave the page and the width stays as it was until the geometry is recomputed; an
    // index beyond the columns fails the assertion.
    void DeleteColumn(int index);
    // Puts the columns in order of their order numbers (equal orders keep their places); a
    // bound grid then stands its columns side by side from its left edge.
    void SortByOrder();
    double TotalWidth() const;
    // The left edge of a column: the grid's left plus the widths of the columns before it.
    double ColumnLeft(int index) const;
    // Gives every column available × width ÷ the total width the grid had before its first
    // change (deleted columns still counted), the columns staying side by side.
    void Rescale(double available);
    // Remembers the total width as it stands now, the base of a later Rescale.
    void MarkOriginalWidth() { FOriginalWidth = TotalWidth(); FOriginalKnown = true; }

    // The largest height of one body line over the columns: the height of "Qq" in the body
    // cell's font plus the cell's line spacing.
    double TallestBodyLine() const;
    // Top, left, heights and width again from the cells (column 0 gives top, left and the
    // heights); a grid without columns fails the assertion.
    void RecomputeGeometry();

    // The designer's operations on a bound grid while a cell of it is dragged.
    // Remembers the cell and selects every other cell of the grid: the number selected.
    int BeginEdit(TfrxMemoView* cell);
    // Deselects the other cells, forgets the cell and recomputes the geometry: minus the number
    // deselected.
    int EndEdit();
    // The area of every cell but the given one.
    QRectF Region(const TfrxMemoView* cell) const;
    // Moves and sizes the other cells with the dragged one, by the bits of modes: 1 its top
    // edge moved by dY, 2 its bottom edge, 4 its left edge moved by dX, 8 its right edge.
    void Adjust(TfrxMemoView* cell, double dX, int modes, double dY);
    // The cells the designer has selected with the dragged one.
    const QList<TfrxMemoView*>& Selected() const { return FSelected; }

private:
    void BeforeChange();
    int ColumnOfCell(const TfrxMemoView* cell, bool* header) const;
    int FSection;
    std::vector<TColumn> FColumns;
    double FOriginalWidth = 0;
    bool FOriginalKnown = false;
    QList<TfrxMemoView*> FSelected;
};

// Lines that show a group of objects on one condition and hide them otherwise, for the
// script of a band.
class TShowMemoScript {
public:
    TShowMemoScript() = default;
    void SetIndent(int level) { FLevel = level < 0 ? 0 : level; }
    int Indent() const { return FLevel; }
    void AddObject(const QString& name);
    int Count() const { return FLines.size(); }
    // Writes "if <condition> then begin ... end else begin ... end;" before the last line of
    // the script (an empty script becomes "begin"/"end;" first). With trueFirst the objects are
    // shown when the condition holds. Nothing is written without a condition or an object.
    void WriteTo(const QString& condition, bool trueFirst, QStringList* script) const;

private:
    QStringList FLines;
    int FLevel = 0;
};

class TAccessFRF {
public:
    explicit TAccessFRF(int templateType);
    ~TAccessFRF();
    TAccessFRF(const TAccessFRF&) = delete;
    TAccessFRF& operator=(const TAccessFRF&) = delete;

    TfrGrid DetailGrid{2};
    TfrGrid OtherDetailGrid{6};
    int RunningTop = 0;
    int MemoCounter = 0;
    bool Reposition = false;
    int DetailLines = 5;
    int OtherDetailLines = 5;
    int TemplateType = -1;
    bool HeaderOnFirstPageOnly = false;
    bool FooterOnEachPage = false;
    // Bit 1 page header, 2 first list's header, 4 second list's header, 8 page footer.
    unsigned char BandFlags = 15;

    TfrxReport& WorkReport() { return *FWorkReport; }
    TfrxReport& LayoutReport() { return *FLayoutReport; }
    // Page 0 of each report (made when missing).
    TfrxReportPage* WorkPage();
    TfrxReportPage* LayoutPage();

    // Where a row of the type starts on the left, and the width it may fill.
    int LeftStart() const { return FLeftStart; }
    int PrintableWidth() const { return FPrintableWidth; }

    void SetListHeaderFlags(bool first, bool second);

    // The rows of a template onto the working page.
    void ApplyTemplDet(TIBSQL& q, int templateID);
    // The working page as the banded page 0 of the layout report.
    void BuildLayoutPage();
    // The footer row of the second tax of the layout report prints only on a document that has a
    // second tax; a row already so is left as it is.
    void HideAbsentSecondTax();
    // BuildLayoutPage, the working report's variables copied over, and the layout report as
    // the text stored in TEMPLATE.LAYOUT.
    QByteArray SaveToBytes();
    // The layout report as it stands, with the working report's variables, as stored text.
    QByteArray LayoutBytes();

    // ---- the other direction (AccessFRFRead.cpp) ----
    // Loads a stored layout, reads it back into the working page and puts the rows on it.
    void LoadFromTemplate(TIBSQL& q, int templateID, bool reposition, const QByteArray& layout);
    // Page 0 of the layout report (banded) read back into the working page and the two grids.
    void BuildWorkPage();
    // A designed layout loaded into the layout report, then brought into the template's rows.
    void ImportFromFile(TIBSQL& q, int templateID, const QString& fileName);
    void ImportFromStream(TIBSQL& q, int templateID, QIODevice& stream);
    void ImportLayout(TIBSQL& q, int templateID);
    // A new banded layout merged into the layout report: positions and looks from the new one,
    // texts of objects that already existed kept.
    void MergeLayout(TIBSQL& q, int templateID, TfrxReport& newReport);
    // Repeated object names made unique, the working page built and both lists renumbered.
    void RenumberFromLayout(TIBSQL& q, int templateID);
    // ORDERNUMBER of the grid's section from its column order; rows without a column follow.
    void RenumberOrder(TIBSQL& q, int templateID, const TfrGrid& grid);
    // PRINT of every row and the company switches of TEMPLATE from the objects of a page.
    void WritePrintFlags(TIBSQL& q, int templateID, TfrxReportPage* page);
    // Every stored property of the source onto the target, the target keeping its bounds.
    static void CopyViewProperties(const TfrxView* source, TfrxView* target);

    // One label or value object on the working page (see the rules in the source).
    void PutFieldObject(const QString& name, QString text, int left, int width, int top, int height, int frame,
                        int fieldType, int section, const QString& fontName, bool bold, int fontSize);
    // Field type rules of a memo: alignment and display format.
    static void ApplyFieldType(TfrxMemoView* memo, int fieldType, bool keepAlignment);
    // The frame sides of a row (1 right, 2 bottom, 4 left, 8 top) as the report's frame bits.
    static int FrameSides(int rowFrame);

private:
    void AddFixedLines();
    void ApplyFreeSection(TIBSQL& q, int templateID, int section);
    void ApplyInfoRow(TIBSQL& q, int templateID);
    void ApplyDetailSection(TIBSQL& q, int templateID, int section);
    void ApplyCompanyInfo(TIBSQL& q, int templateID);
    void DeleteObject(const QString& name);
    TfrxComponent* FindWorkObject(const QString& name) const;
    bool BoldFor(const QString& text) const;
    QString FontFor() const;

    double PageBottom() const;
    double TopMargin() const;
    double PageHeaderBand(double y);
    double ListBands(int n, TfrGrid& grid, double y);
    void PageFooterBand(double y);
    TfrxView* CloneInto(TfrxView* source, TfrxComponent* band, double dy);
    QList<TfrxView*> FreeObjects();

    void ReadList(TfrxReportPage* layout, const QList<TfrxBand*>& bands, int headerIndex, int* dataIndex);
    void CopyBandToWork(TfrxBand* band);

    int FLeftStart = 30;
    int FPrintableWidth = 660;
    std::unique_ptr<TfrxReport> FWorkReport;
    std::unique_ptr<TfrxReport> FLayoutReport;
};
