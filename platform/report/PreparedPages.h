#pragma once
// Prepared pages: the finished output of a report run. The layout fills them, the preview,
// the printer and the exports read them. Every position and size is in millimetres from the
// page's top-left corner; fonts are in points; line and frame widths are in designer pixels
// (1/96 inch), the unit the layouts are authored in.
//
// A prepared report can be written to and read back from our own XML format, so a finished
// report can be stored and shown again without running it.

#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QVariant>
#include <QtCore/QVariantMap>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <cstddef>
#include <memory>
#include <vector>

class QIODevice;

enum class TfrxItemKind { Text, Line, Rect, Ellipse, Picture, Barcode, Diamond };

enum class TfrxHAlign { Left, Right, Center, Justify };
enum class TfrxVAlign { Top, Bottom, Center };

// Frame sides, combined as a bit mask.
enum TfrxFrameSide : int {
    fsNone = 0,
    fsLeft = 1,
    fsTop = 2,
    fsRight = 4,
    fsBottom = 8,
    fsAll = fsLeft | fsTop | fsRight | fsBottom,
};

enum class TfrxLineStyle { Solid, Dash, Dot, DashDot, DashDotDot, Double };

enum class TfrxBarcodeType { Code128Auto, Code128A, Code128B, Code128C };

enum class TfrxPageOrientation { Portrait, Landscape };

// Paper size ids as the printer drivers number them; anything else is a custom size.
enum TfrxPaperSize : int {
    psCustom = 256,
    psLetter = 1,
    psLegal = 5,
    psA3 = 8,
    psA4 = 9,
    psA5 = 11,
    psB5 = 13,
    psFolio = 14,
};

struct TfrxPreparedFont {
    QString Family = QStringLiteral("Arial");
    double Size = 10.0; // points
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TfrxPreparedFont&) const = default;
};

// A pen: lines, shape outlines.
struct TfrxPreparedPen {
    double Width = 1.0; // designer pixels (1/96 inch); 0 draws nothing
    QColor Color = QColor(Qt::black);
    TfrxLineStyle Style = TfrxLineStyle::Solid;

    bool operator==(const TfrxPreparedPen&) const = default;
};

// The frame of a text, picture or barcode item.
struct TfrxPreparedFrame {
    int Sides = fsNone; // TfrxFrameSide bits
    double Width = 1.0;  // designer pixels (1/96 inch)
    QColor Color = QColor(Qt::black);
    TfrxLineStyle Style = TfrxLineStyle::Solid;

    bool operator==(const TfrxPreparedFrame&) const = default;
};

// How an item looks and answers the preview: most items of one view in one state share one of
// these, so a long report keeps one copy per look instead of one per item.
struct TfrxItemStyle {
    // Text items (barcodes use the font for their human-readable line).
    TfrxPreparedFont Font;
    QColor FontColor = QColor(Qt::black);
    QColor FillColor; // invalid = no fill (also the fill of shapes)
    TfrxHAlign HAlign = TfrxHAlign::Left;
    TfrxVAlign VAlign = TfrxVAlign::Top;
    bool WordWrap = true;
    int Rotation = 0;     // degrees counter-clockwise: 0, 90, 180 or 270
    double GapX = 0.5;    // inner padding left/right, mm
    double GapY = 0.25;   // inner padding top/bottom, mm
    TfrxPreparedFrame Frame;

    // Lines and shape outlines (Line, Rect, Ellipse).
    TfrxPreparedPen Pen;

    // Pictures.
    QImage Picture;
    bool Stretch = true;    // scale the picture to the bounds
    bool KeepAspect = true; // when stretching, keep its proportions
    bool Center = false;    // centre it within the bounds

    // Barcodes (the text to encode is BarcodeText).
    TfrxBarcodeType BarcodeType = TfrxBarcodeType::Code128Auto;
    QString BarcodeText;
    bool BarcodeShowText = true;

    // The view this item was made from, for the preview's click handlers.
    QString Name;
    QString Hint;
    int Tag = 0;
    QVariantMap Data; // whatever the engine needs back on a click (column index, drill keys, ...)
    int Cursor = 0;   // mouse cursor id over the item in the preview (0 = default)
    bool Printable = true; // false: shown in the preview only, never printed or exported
    // mm the view was moved down to the bottom of its band when the band grew: the exports'
    // tables keep it on the row of the band's other views (its top less this).
    double RowLift = 0;
    QString OnPreviewClick;    // name of the engine's handler for a click in the preview
    QString OnPreviewDblClick; // name of the engine's handler for a double click

    bool operator==(const TfrxItemStyle& other) const;
};

struct TfrxPreparedItem {
    TfrxItemKind Kind = TfrxItemKind::Text;
    // Millimetres from the page's top-left. A line runs from Bounds.topLeft() to
    // Bounds.bottomRight() (a horizontal line has zero height, a vertical one zero width).
    QRectF Bounds;
    QString Text;
    QVariant Value; // the value behind Text when it came from data (numbers export as numbers)
    QString TagStr;
    // The look, shared with other items (read through Style->, change through Edit()).
    std::shared_ptr<const TfrxItemStyle> Style = DefaultStyle();

    // The item's own copy of its style, to change it (copied first when it is shared).
    TfrxItemStyle& Edit();
    static const std::shared_ptr<const TfrxItemStyle>& DefaultStyle();

    bool operator==(const TfrxPreparedItem& other) const;
};

struct TfrxPreparedPage {
    double PaperWidth = 210.0;  // mm, as oriented (landscape A4 is 297 wide)
    double PaperHeight = 297.0; // mm
    TfrxPageOrientation Orientation = TfrxPageOrientation::Portrait;
    int PaperSize = psA4;
    double LeftMargin = 10.0; // mm
    double TopMargin = 10.0;
    double RightMargin = 10.0;
    double BottomMargin = 10.0;
    std::vector<TfrxPreparedItem> Items;

    // A page with this page's paper and margins and no items.
    TfrxPreparedPage EmptyCopy() const;
    // Paper and margins the same (items aside).
    bool SamePaper(const TfrxPreparedPage& other) const;
    bool operator==(const TfrxPreparedPage& other) const;
};

// The page store. A finished page is kept packed: its items written one after another into
// bytes (each look and each drill tag once, a bound that repeats the one before left out), so
// that a long report holds about what its pages show; a page is unpacked when it is asked for.
//
// Page(i) unpacks the page and keeps it so: the non-const one for a caller that may change it
// (the page stays unpacked until Pack), the const one beside its packed bytes (given up again by
// ReleaseUnpacked). References returned by Page/AddPage/InsertPage/ClonePage stay valid until
// the next call that adds or removes pages, or, for those of the const Page, until
// ReleaseUnpacked. A caller that reads every page in turn (exports, printing, a search) takes
// PageCopy, which leaves nothing unpacked behind; PaperOf reads a page's paper without its items.
class TfrxPreparedPages {
public:
    TfrxPreparedPages();
    ~TfrxPreparedPages();
    TfrxPreparedPages(const TfrxPreparedPages& other);
    TfrxPreparedPages& operator=(const TfrxPreparedPages& other);
    TfrxPreparedPages(TfrxPreparedPages&& other) noexcept;
    TfrxPreparedPages& operator=(TfrxPreparedPages&& other) noexcept;

    int Count() const { return static_cast<int>(FSlots.size()); }
    bool Empty() const { return FSlots.empty(); }

    // Raises EAssertionFailed when the index is outside 0..Count()-1.
    TfrxPreparedPage& Page(int index);
    const TfrxPreparedPage& Page(int index) const;
    // The page with its items, unpacked for the caller alone.
    TfrxPreparedPage PageCopy(int index) const;
    // The page's paper and margins, without its items.
    TfrxPreparedPage PaperOf(int index) const;
    // The page to change its paper and margins only: its items may be packed, and are left as
    // they are.
    TfrxPreparedPage& PaperToChange(int index);
    int ItemCount(int index) const;

    TfrxPreparedPage& AddPage(TfrxPreparedPage page = {});
    // Inserts the page before the index; an index at or past the end appends it.
    // A negative index inserts at the front.
    TfrxPreparedPage& InsertPage(int index, TfrxPreparedPage page = {});
    // Inserts an empty page with the paper of page `modelIndex` at `index` (as InsertPage).
    TfrxPreparedPage& InsertEmptyPage(int index, int modelIndex);
    // Copies page `index`, items included, to `position` (as InsertPage); -1 appends.
    TfrxPreparedPage& ClonePage(int index, int position = -1);
    void DeletePage(int index);
    void Clear();

    // Packs the page (or every page): its unpacked items are given up for their packed bytes.
    void Pack(int index);
    void PackAll();
    // Gives up the unpacked copies the const Page made, but for the pages from keepFirst to
    // keepLast; pages a caller may have changed stay as they are.
    void ReleaseUnpacked(int keepFirst = -1, int keepLast = -1) const;
    // The heap the store holds for its pages (packed bytes, unpacked items, looks and texts),
    // as far as it can tell.
    size_t HeldBytes() const;

    // The pages in order (each unpacked as the const Page does), for range-for.
    class TPageRange {
    public:
        class iterator {
        public:
            using difference_type = std::ptrdiff_t;
            using value_type = TfrxPreparedPage;
            using reference = const TfrxPreparedPage&;
            iterator(const TfrxPreparedPages* pages, int index) : FPages(pages), FIndex(index) {}
            reference operator*() const { return FPages->Page(FIndex); }
            const TfrxPreparedPage* operator->() const { return &FPages->Page(FIndex); }
            iterator& operator++() { ++FIndex; return *this; }
            bool operator==(const iterator& o) const { return FIndex == o.FIndex; }
            bool operator!=(const iterator& o) const { return FIndex != o.FIndex; }

        private:
            const TfrxPreparedPages* FPages;
            int FIndex;
        };
        explicit TPageRange(const TfrxPreparedPages* pages) : FPages(pages) {}
        iterator begin() const { return {FPages, 0}; }
        iterator end() const { return {FPages, FPages->Count()}; }
        size_t size() const { return size_t(FPages->Count()); }
        bool empty() const { return FPages->Empty(); }
        const TfrxPreparedPage& front() const { return FPages->Page(0); }
        const TfrxPreparedPage& back() const { return FPages->Page(FPages->Count() - 1); }
        const TfrxPreparedPage& operator[](size_t i) const { return FPages->Page(int(i)); }

    private:
        const TfrxPreparedPages* FPages;
    };
    TPageRange Pages() const { return TPageRange(this); }

    // Our own XML format. Saving raises EInOutError when the file cannot be written;
    // loading raises EInOutError for an unreadable file and EConvertError for a text that is
    // not a prepared report. Loading replaces the current pages only when it succeeds.
    QString SaveToString() const;
    void LoadFromString(const QString& xml);
    void SaveToStream(QIODevice* device) const;
    void LoadFromStream(QIODevice* device);
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);

    bool operator==(const TfrxPreparedPages& other) const;

    struct TSlot;
    struct TTables;

private:
    void CheckIndex(int index) const;
    void Replace(std::vector<TfrxPreparedPage> pages);
    TSlot& Unpacked(int index) const;
    mutable std::vector<std::unique_ptr<TSlot>> FSlots;
    std::unique_ptr<TTables> FTables;
};

// Millimetres to designer pixels (1/96 inch) and back.
constexpr double frxMmPerInch = 25.4;
inline double frxMmToPixels(double mm) { return mm * 96.0 / frxMmPerInch; }
inline double frxPixelsToMm(double px) { return px * frxMmPerInch / 96.0; }
