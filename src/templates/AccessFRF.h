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

// A row of memo cells standing for one item list on the working page: a header cell and a
// body cell per column, columns side by side from the grid's left edge in their order.
class TfrGrid {
public:
    struct TColumn {
        int Seq = 0;
        int Order = 0;
        double Width = 0;
        std::unique_ptr<TfrxMemoView> Header;
        std::unique_ptr<TfrxMemoView> Body;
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

    int ColumnCount() const { return int(FColumns.size()); }
    TColumn& Column(int index) { return FColumns.at(size_t(index)); }
    const TColumn& Column(int index) const { return FColumns.at(size_t(index)); }
    // Index of the column of a sequence, -1 when none.
    int IndexOfSeq(int seq) const;
    // Appends a column at the right edge with NewColumnWidth and empty cells.
    TColumn& AddColumn(int seq, int order);
    // Removes a column; the columns to its right close the gap.
    void DeleteColumn(int index);
    // Puts the columns in order of their order numbers (equal orders keep their places).
    void SortByOrder();
    double TotalWidth() const;
    // The left edge of a column: the grid's left plus the widths of the columns before it.
    double ColumnLeft(int index) const;
    // Gives every column available × width ÷ the total width the grid had before its first
    // change (deleted columns still counted), the columns staying side by side.
    void Rescale(double available);
    // Remembers the total width as it stands now, the base of a later Rescale.
    void MarkOriginalWidth() { FOriginalWidth = TotalWidth(); FOriginalKnown = true; }

private:
    void BeforeChange();
    int FSection;
    std::vector<TColumn> FColumns;
    double FOriginalWidth = 0;
    bool FOriginalKnown = false;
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
