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

// The page store. References returned by Page/AddPage/InsertPage/ClonePage stay valid until
// the next call that adds or removes pages.
class TfrxPreparedPages {
public:
    int Count() const { return static_cast<int>(FPages.size()); }
    bool Empty() const { return FPages.empty(); }

    // Raises EAssertionFailed when the index is outside 0..Count()-1.
    TfrxPreparedPage& Page(int index);
    const TfrxPreparedPage& Page(int index) const;

    TfrxPreparedPage& AddPage(TfrxPreparedPage page = {});
    // Inserts the page before the index; an index at or past the end appends it.
    // A negative index inserts at the front.
    TfrxPreparedPage& InsertPage(int index, TfrxPreparedPage page = {});
    // Inserts an empty page with the paper of page `modelIndex` at `index` (as InsertPage).
    TfrxPreparedPage& InsertEmptyPage(int index, int modelIndex);
    // Copies page `index`, items included, to `position` (as InsertPage); -1 appends.
    TfrxPreparedPage& ClonePage(int index, int position = -1);
    void DeletePage(int index);
    void Clear() { FPages.clear(); }

    const std::vector<TfrxPreparedPage>& Pages() const { return FPages; }

    // Our own XML format. Saving raises EInOutError when the file cannot be written;
    // loading raises EInOutError for an unreadable file and EConvertError for a text that is
    // not a prepared report. Loading replaces the current pages only when it succeeds.
    QString SaveToString() const;
    void LoadFromString(const QString& xml);
    void SaveToStream(QIODevice* device) const;
    void LoadFromStream(QIODevice* device);
    void SaveToFile(const QString& fileName) const;
    void LoadFromFile(const QString& fileName);

    bool operator==(const TfrxPreparedPages& other) const { return FPages == other.FPages; }

private:
    void CheckIndex(int index) const;
    std::vector<TfrxPreparedPage> FPages;
};

// Millimetres to designer pixels (1/96 inch) and back.
constexpr double frxMmPerInch = 25.4;
inline double frxMmToPixels(double mm) { return mm * 96.0 / frxMmPerInch; }
inline double frxPixelsToMm(double px) { return px * frxMmPerInch / 96.0; }
