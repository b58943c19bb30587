#pragma once
// The report object model: components (pages, bands, views) with the properties that layouts,
// scripts and the layout file reach through Qt's meta-object system. Positions and sizes are in
// report units (designer pixels, 1/96 inch); paper and margins in millimetres. Colours are integer
// colour values with red in the low byte (clNone for "no colour"). Enumerated properties are
// integers so that the script constants (haCenter, fsBold, ...) apply to them directly.

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariant>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <functional>
#include <vector>
#include "rtl/SysUtils.h"
#include <functional>
#include <memory>

class TfrxReport;
class TfrxDataSet;
class TfrxBand;

// Colour values (low byte red).
constexpr int clBlack = 0x000000;
constexpr int clMaroon = 0x000080;
constexpr int clGreen = 0x008000;
constexpr int clOlive = 0x008080;
constexpr int clNavy = 0x800000;
constexpr int clPurple = 0x800080;
constexpr int clTeal = 0x808000;
constexpr int clGray = 0x808080;
constexpr int clSilver = 0xC0C0C0;
constexpr int clRed = 0x0000FF;
constexpr int clLime = 0x00FF00;
constexpr int clYellow = 0x00FFFF;
constexpr int clBlue = 0xFF0000;
constexpr int clFuchsia = 0xFF00FF;
constexpr int clAqua = 0xFFFF00;
constexpr int clWhite = 0xFFFFFF;
constexpr int clNone = 0x1FFFFFFF;

// Font style bits.
constexpr int fsBold = 1;
constexpr int fsItalic = 2;
constexpr int fsUnderline = 4;
constexpr int fsStrikeOut = 8;

// Frame side bits of a view (Frame.Typ).
constexpr int ftLeft = 1;
constexpr int ftTop = 2;
constexpr int ftRight = 4;
constexpr int ftBottom = 8;

enum TfrxHAlignValue { haLeft = 0, haRight = 1, haCenter = 2, haBlock = 3 };
enum TfrxVAlignValue { vaTop = 0, vaBottom = 1, vaCenter = 2 };
enum TfrxAlignValue { baNone = 0, baLeft = 1, baRight = 2, baCenter = 3, baWidth = 4, baBottom = 5, baClient = 6 };
enum TfrxStretchModeValue { smDontStretch = 0, smActualHeight = 1, smMaxHeight = 2 };
enum TfrxShiftModeValue { smDontShift = 0, smAlways = 1 };
enum TfrxFormatKindValue { fkText = 0, fkNumeric = 1, fkDateTime = 2, fkBoolean = 3 };
enum TfrxShapeKindValue { skRectangle = 0, skRoundRectangle = 1, skEllipse = 2, skTriangle = 3, skDiamond = 4 };
enum TfrxOrientationValue { poPortrait = 0, poLandscape = 1 };
enum TfrxCursorValue { crDefault = 0 };
// Restriction flags of a view in the designer.
constexpr int rfDontDelete = 0x40;

// Report values (texts, numbers, Currency, TDateTime, null) as the engine shows and compares them.
QString frxVarToStr(const QVariant& v);
bool frxVarIsNumeric(const QVariant& v);
double frxVarToDouble(const QVariant& v);
bool frxVarIsNull(const QVariant& v);
// A value as an amount: Currency kept, numbers and numeric texts converted; null is 0.
class Currency frxVarToCurrency(const QVariant& v);

// Colour value (low byte red) to a Qt colour; clNone gives an invalid colour.
QColor frxColorToQColor(int color);
int frxQColorToColor(const QColor& color);

// A font as a script object: Name, Size (points), Style (fs bits), Color.
class TfrxFont : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(double Size READ Size WRITE SetSize)
    Q_PROPERTY(int Style READ Style WRITE SetStyle)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
public:
    explicit TfrxFont(QObject* parent = nullptr) : QObject(parent) {}
    const QString& Name() const { return FName; }
    void SetName(const QString& v) { FName = v; }
    double Size() const { return FSize; }
    void SetSize(double v) { FSize = v; }
    int Style() const { return FStyle; }
    void SetStyle(int v) { FStyle = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    void Assign(const TfrxFont& other);
    bool operator==(const TfrxFont& o) const
    {
        return FName == o.FName && FSize == o.FSize && FStyle == o.FStyle && FColor == o.FColor;
    }

private:
    QString FName = QStringLiteral("Arial");
    double FSize = 10;
    int FStyle = 0;
    int FColor = clBlack;
};

// The frame of a view: sides (ft bits), colour, width (report units).
class TfrxFrame : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Typ READ Typ WRITE SetTyp)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
public:
    explicit TfrxFrame(QObject* parent = nullptr) : QObject(parent) {}
    int Typ() const { return FTyp; }
    void SetTyp(int v) { FTyp = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    double Width() const { return FWidth; }
    void SetWidth(double v) { FWidth = v; }
    void Assign(const TfrxFrame& o) { FTyp = o.FTyp; FColor = o.FColor; FWidth = o.FWidth; }

private:
    int FTyp = 0;
    int FColor = clBlack;
    double FWidth = 1;
};

// Conditional appearance of a memo: when Condition holds, Font and Color replace the memo's.
class TfrxHighlight : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(QObject* Font READ FontObject)
    Q_PROPERTY(bool Active READ Active WRITE SetActive)
public:
    explicit TfrxHighlight(QObject* parent = nullptr);
    const QString& Condition() const { return FCondition; }
    void SetCondition(const QString& v) { FCondition = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    TfrxFont* Font() const { return FFont; }
    QObject* FontObject() const { return FFont; }
    bool Active() const { return FActive; }
    void SetActive(bool v) { FActive = v; }
    void Assign(const TfrxHighlight& o);

private:
    QString FCondition;
    int FColor = clNone;
    TfrxFont* FFont;
    bool FActive = true;
};

// A list of text lines as a script object (Memo.Add('x'), Memo.Text, Memo.Count).
class TfrxStrings : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(int Count READ Count)
public:
    explicit TfrxStrings(QObject* parent = nullptr) : QObject(parent) {}
    QString Text() const { return FLines.join(QLatin1Char('\n')); }
    void SetText(const QString& v);
    int Count() const { return int(FLines.size()); }
    const QStringList& Lines() const { return FLines; }
    void SetLines(const QStringList& v) { FLines = v; }
    Q_INVOKABLE void Add(const QString& line) { FLines.append(line); }
    Q_INVOKABLE void Clear() { FLines.clear(); }
    Q_INVOKABLE QVariant GetIndexedProp(const QString& prop, const QVariant& index) const;
    Q_INVOKABLE void SetIndexedProp(const QString& prop, const QVariant& index, const QVariant& value);

private:
    QStringList FLines;
};

// Base of every report object. Children are QObject children in creation order.
class TfrxComponent : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(double Left READ Left WRITE SetLeft)
    Q_PROPERTY(double Top READ Top WRITE SetTop)
    Q_PROPERTY(double Width READ Width WRITE SetWidth)
    Q_PROPERTY(double Height READ Height WRITE SetHeight)
    Q_PROPERTY(bool Visible READ Visible WRITE SetVisible)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString OnBeforePrint READ OnBeforePrint WRITE SetOnBeforePrint)
    Q_PROPERTY(QString OnAfterPrint READ OnAfterPrint WRITE SetOnAfterPrint)
    Q_PROPERTY(QStringList Script READ ObjectScript WRITE SetObjectScript)
    // Scripts ask where a memo prints ("Sender.Parent is TfrxGroupHeader"); never stored.
    Q_PROPERTY(QObject* Parent READ ParentObject STORED false)
public:
    explicit TfrxComponent(QObject* parent = nullptr);

    QString ClassName() const { return QString::fromLatin1(metaObject()->className()); }
    const QString& Name() const { return FName; }
    void SetName(const QString& v);
    double Left() const { return FLeft; }
    virtual void SetLeft(double v) { FLeft = v; }
    double Top() const { return FTop; }
    virtual void SetTop(double v) { FTop = v; }
    double Width() const { return FWidth; }
    virtual void SetWidth(double v) { FWidth = v; }
    double Height() const { return FHeight; }
    virtual void SetHeight(double v) { FHeight = v; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool v) { FVisible = v; }
    int Tag() const { return FTag; }
    void SetTag(int v) { FTag = v; }
    const QString& OnBeforePrint() const { return FOnBeforePrint; }
    void SetOnBeforePrint(const QString& v) { FOnBeforePrint = v; }
    const QString& OnAfterPrint() const { return FOnAfterPrint; }
    void SetOnAfterPrint(const QString& v) { FOnAfterPrint = v; }
    // The component's own script: a statement block run just before its OnBeforePrint, with
    // the component as the script's self object (printed forms keep their scripts so).
    const QStringList& ObjectScript() const { return FObjectScript; }
    void SetObjectScript(const QStringList& v) { FObjectScript = v; }

    // The owning component (page for a band, band for a view); null for the report itself.
    TfrxComponent* ParentComponent() const { return qobject_cast<TfrxComponent*>(parent()); }
    void SetParentComponent(TfrxComponent* p) { setParent(p); }
    QObject* ParentObject() const { return ParentComponent(); }
    // Direct child components, in creation order.
    QList<TfrxComponent*> Objects() const;
    // A component of this name at any depth below this one (names compared without case).
    Q_INVOKABLE TfrxComponent* FindObject(const QString& name) const;
    // The report this component belongs to.
    TfrxReport* Report() const;
    // Gives the component a name not used in its report: the class name without "Tfrx" and
    // the lowest free number (MemoView3, PageFooter1).
    void CreateUniqueName();
    // True for classes that may hold the given child class.
    virtual bool CanContain(const TfrxComponent* child) const { return false; }

private:
    QString FName;
    double FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    bool FVisible = true;
    int FTag = 0;
    QString FOnBeforePrint;
    QString FOnAfterPrint;
    QStringList FObjectScript;
};

// ---- pages ----

class TfrxPage : public TfrxComponent {
    Q_OBJECT
public:
    using TfrxComponent::TfrxComponent;
};

// Holds the data components (databases, queries) of a report.
class TfrxDataPage : public TfrxPage {
    Q_OBJECT
public:
    using TfrxPage::TfrxPage;
    bool CanContain(const TfrxComponent* child) const override;
};

class TfrxReportPage : public TfrxPage {
    Q_OBJECT
    Q_PROPERTY(int Orientation READ Orientation WRITE SetOrientation)
    Q_PROPERTY(int PaperSize READ PaperSize WRITE SetPaperSize)
    Q_PROPERTY(double PaperWidth READ PaperWidth WRITE SetPaperWidth)
    Q_PROPERTY(double PaperHeight READ PaperHeight WRITE SetPaperHeight)
    Q_PROPERTY(double LeftMargin READ LeftMargin WRITE SetLeftMargin)
    Q_PROPERTY(double TopMargin READ TopMargin WRITE SetTopMargin)
    Q_PROPERTY(double RightMargin READ RightMargin WRITE SetRightMargin)
    Q_PROPERTY(double BottomMargin READ BottomMargin WRITE SetBottomMargin)
    Q_PROPERTY(bool EndlessHeight READ EndlessHeight WRITE SetEndlessHeight)
    Q_PROPERTY(bool EndlessWidth READ EndlessWidth WRITE SetEndlessWidth)
    Q_PROPERTY(int Columns READ Columns WRITE SetColumns)
    Q_PROPERTY(bool TitleBeforeHeader READ TitleBeforeHeader WRITE SetTitleBeforeHeader)
public:
    explicit TfrxReportPage(QObject* parent = nullptr);
    // Paper size codes of the printer drivers (9 = A4); setting a known code sets the paper
    // width and height (as oriented).
    int PaperSize() const { return FPaperSize; }
    void SetPaperSize(int v);
    int Orientation() const { return FOrientation; }
    // Switching the orientation swaps paper width and height.
    void SetOrientation(int v);
    double PaperWidth() const { return FPaperWidth; }
    void SetPaperWidth(double v) { FPaperWidth = v; }
    double PaperHeight() const { return FPaperHeight; }
    void SetPaperHeight(double v) { FPaperHeight = v; }
    double LeftMargin() const { return FLeftMargin; }
    void SetLeftMargin(double v) { FLeftMargin = v; }
    double TopMargin() const { return FTopMargin; }
    void SetTopMargin(double v) { FTopMargin = v; }
    double RightMargin() const { return FRightMargin; }
    void SetRightMargin(double v) { FRightMargin = v; }
    double BottomMargin() const { return FBottomMargin; }
    void SetBottomMargin(double v) { FBottomMargin = v; }
    bool EndlessHeight() const { return FEndlessHeight; }
    void SetEndlessHeight(bool v) { FEndlessHeight = v; }
    bool EndlessWidth() const { return FEndlessWidth; }
    void SetEndlessWidth(bool v) { FEndlessWidth = v; }
    int Columns() const { return FColumns; }
    void SetColumns(int v) { FColumns = v; }
    bool TitleBeforeHeader() const { return FTitleBeforeHeader; }
    void SetTitleBeforeHeader(bool v) { FTitleBeforeHeader = v; }
    bool CanContain(const TfrxComponent* child) const override;

    // Width and height of the printable area in report units.
    double ContentWidth() const;
    double ContentHeight() const;
    // The bands of the page ordered by their top position (creation order when equal).
    QList<TfrxBand*> Bands() const;

private:
    int FOrientation = poPortrait;
    int FPaperSize = 9;
    double FPaperWidth = 210, FPaperHeight = 297;
    double FLeftMargin = 10, FTopMargin = 10, FRightMargin = 10, FBottomMargin = 10;
    bool FEndlessHeight = false, FEndlessWidth = false;
    int FColumns = 0;
    bool FTitleBeforeHeader = true;
};

// ---- bands ----

class TfrxBand : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_PROPERTY(bool StartNewPage READ StartNewPage WRITE SetStartNewPage)
    Q_PROPERTY(bool KeepChild READ KeepChild WRITE SetKeepChild)
    Q_PROPERTY(QString Child READ ChildName WRITE SetChildName)
    Q_PROPERTY(QString OnAfterCalcHeight READ OnAfterCalcHeight WRITE SetOnAfterCalcHeight)
public:
    explicit TfrxBand(QObject* parent = nullptr);
    bool Stretched() const { return FStretched; }
    void SetStretched(bool v) { FStretched = v; }
    bool StartNewPage() const { return FStartNewPage; }
    void SetStartNewPage(bool v) { FStartNewPage = v; }
    bool KeepChild() const { return FKeepChild; }
    void SetKeepChild(bool v) { FKeepChild = v; }
    const QString& ChildName() const { return FChildName; }
    void SetChildName(const QString& v) { FChildName = v; }
    const QString& OnAfterCalcHeight() const { return FOnAfterCalcHeight; }
    void SetOnAfterCalcHeight(const QString& v) { FOnAfterCalcHeight = v; }
    // The child band printed right after this one (by name on the same page).
    class TfrxChild* Child() const;
    void SetChild(class TfrxChild* child);
    bool CanContain(const TfrxComponent* child) const override;

private:
    bool FStretched = false;
    bool FStartNewPage = false;
    bool FKeepChild = false;
    QString FChildName;
    QString FOnAfterCalcHeight;
};

class TfrxReportTitle : public TfrxBand { Q_OBJECT public: using TfrxBand::TfrxBand; };
class TfrxReportSummary : public TfrxBand { Q_OBJECT public: using TfrxBand::TfrxBand; };
class TfrxPageHeader : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool PrintOnFirstPage READ PrintOnFirstPage WRITE SetPrintOnFirstPage)
public:
    using TfrxBand::TfrxBand;
    bool PrintOnFirstPage() const { return FPrintOnFirstPage; }
    void SetPrintOnFirstPage(bool v) { FPrintOnFirstPage = v; }

private:
    bool FPrintOnFirstPage = true;
};
class TfrxPageFooter : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool PrintOnFirstPage READ PrintOnFirstPage WRITE SetPrintOnFirstPage)
    Q_PROPERTY(bool PrintOnLastPage READ PrintOnLastPage WRITE SetPrintOnLastPage)
public:
    using TfrxBand::TfrxBand;
    bool PrintOnFirstPage() const { return FPrintOnFirstPage; }
    void SetPrintOnFirstPage(bool v) { FPrintOnFirstPage = v; }
    bool PrintOnLastPage() const { return FPrintOnLastPage; }
    void SetPrintOnLastPage(bool v) { FPrintOnLastPage = v; }

private:
    bool FPrintOnFirstPage = true;
    bool FPrintOnLastPage = true;
};
class TfrxColumnHeader : public TfrxBand { Q_OBJECT public: using TfrxBand::TfrxBand; };
class TfrxColumnFooter : public TfrxBand { Q_OBJECT public: using TfrxBand::TfrxBand; };
class TfrxChild : public TfrxBand { Q_OBJECT public: using TfrxBand::TfrxBand; };
class TfrxOverlay : public TfrxBand { Q_OBJECT public: using TfrxBand::TfrxBand; };

// A band that prints once per record of its dataset (or RowCount times without one).
class TfrxDataBand : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(QString DataSetName READ DataSetName WRITE SetDataSetName)
    Q_PROPERTY(QObject* DataSet READ DataSetObject)
    Q_PROPERTY(int RowCount READ RowCount WRITE SetRowCount)
    Q_PROPERTY(QString Filter READ Filter WRITE SetFilter)
    Q_PROPERTY(bool PrintIfDetailEmpty READ PrintIfDetailEmpty WRITE SetPrintIfDetailEmpty)
    Q_PROPERTY(bool KeepTogether READ KeepTogether WRITE SetKeepTogether)
public:
    explicit TfrxDataBand(QObject* parent = nullptr) : TfrxBand(parent) {}
    const QString& DataSetName() const { return FDataSetName; }
    void SetDataSetName(const QString& v) { FDataSetName = v; }
    // The dataset, found by its name among the report's datasets.
    TfrxDataSet* DataSet() const;
    QObject* DataSetObject() const;
    void SetDataSet(TfrxDataSet* ds);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int v) { FRowCount = v; }
    // An expression; records for which it is false are skipped (master/detail by condition).
    const QString& Filter() const { return FFilter; }
    void SetFilter(const QString& v) { FFilter = v; }
    bool PrintIfDetailEmpty() const { return FPrintIfDetailEmpty; }
    void SetPrintIfDetailEmpty(bool v) { FPrintIfDetailEmpty = v; }
    bool KeepTogether() const { return FKeepTogether; }
    void SetKeepTogether(bool v) { FKeepTogether = v; }

private:
    QString FDataSetName;
    int FRowCount = 0;
    QString FFilter;
    bool FPrintIfDetailEmpty = false;
    bool FKeepTogether = false;
};
class TfrxMasterData : public TfrxDataBand { Q_OBJECT public: using TfrxDataBand::TfrxDataBand; };
class TfrxDetailData : public TfrxDataBand { Q_OBJECT public: using TfrxDataBand::TfrxDataBand; };
class TfrxSubdetailData : public TfrxDataBand { Q_OBJECT public: using TfrxDataBand::TfrxDataBand; };

// Printed above the records of its data band (once, and again on each new page when asked).
class TfrxHeader : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(bool ReprintOnNewPage READ ReprintOnNewPage WRITE SetReprintOnNewPage)
public:
    using TfrxBand::TfrxBand;
    bool ReprintOnNewPage() const { return FReprintOnNewPage; }
    void SetReprintOnNewPage(bool v) { FReprintOnNewPage = v; }

private:
    bool FReprintOnNewPage = false;
};
class TfrxFooter : public TfrxBand { Q_OBJECT public: using TfrxBand::TfrxBand; };

// Starts a group whenever the value of Condition changes between records.
class TfrxGroupHeader : public TfrxBand {
    Q_OBJECT
    Q_PROPERTY(QString Condition READ Condition WRITE SetCondition)
    Q_PROPERTY(bool ReprintOnNewPage READ ReprintOnNewPage WRITE SetReprintOnNewPage)
    Q_PROPERTY(bool KeepTogether READ KeepTogether WRITE SetKeepTogether)
public:
    using TfrxBand::TfrxBand;
    const QString& Condition() const { return FCondition; }
    void SetCondition(const QString& v) { FCondition = v; }
    bool ReprintOnNewPage() const { return FReprintOnNewPage; }
    void SetReprintOnNewPage(bool v) { FReprintOnNewPage = v; }
    bool KeepTogether() const { return FKeepTogether; }
    void SetKeepTogether(bool v) { FKeepTogether = v; }

private:
    QString FCondition;
    bool FReprintOnNewPage = false;
    bool FKeepTogether = false;
};
class TfrxGroupFooter : public TfrxBand { Q_OBJECT public: using TfrxBand::TfrxBand; };

// ---- views ----

class TfrxView : public TfrxComponent {
    Q_OBJECT
    Q_PROPERTY(QString TagStr READ TagStr WRITE SetTagStr)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Align READ Align WRITE SetAlign)
    Q_PROPERTY(int ShiftMode READ ShiftMode WRITE SetShiftMode)
    Q_PROPERTY(int Cursor READ Cursor WRITE SetCursor)
    Q_PROPERTY(bool Printable READ Printable WRITE SetPrintable)
    Q_PROPERTY(int Color READ Color WRITE SetColor)
    Q_PROPERTY(QObject* Frame READ FrameObject)
    Q_PROPERTY(QString DataSetName READ DataSetName WRITE SetDataSetName)
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(double LeftAnchor READ LeftAnchor WRITE SetLeftAnchor)
    Q_PROPERTY(double WidthAnchor READ WidthAnchor WRITE SetWidthAnchor)
    Q_PROPERTY(QString OnPreviewClick READ OnPreviewClick WRITE SetOnPreviewClick)
    Q_PROPERTY(QString OnPreviewDblClick READ OnPreviewDblClick WRITE SetOnPreviewDblClick)
    Q_PROPERTY(QString OnAfterData READ OnAfterData WRITE SetOnAfterData)
    Q_PROPERTY(int Restrictions READ Restrictions WRITE SetRestrictions)
public:
    explicit TfrxView(QObject* parent = nullptr);
    // What the designer may not do to the object (rfDontDelete ...).
    int Restrictions() const { return FRestrictions; }
    void SetRestrictions(int v) { FRestrictions = v; }
    const QString& TagStr() const { return FTagStr; }
    void SetTagStr(const QString& v) { FTagStr = v; }
    const QString& Hint() const { return FHint; }
    void SetHint(const QString& v) { FHint = v; }
    int Align() const { return FAlign; }
    void SetAlign(int v) { FAlign = v; }
    int ShiftMode() const { return FShiftMode; }
    void SetShiftMode(int v) { FShiftMode = v; }
    int Cursor() const { return FCursor; }
    void SetCursor(int v) { FCursor = v; }
    bool Printable() const { return FPrintable; }
    void SetPrintable(bool v) { FPrintable = v; }
    int Color() const { return FColor; }
    void SetColor(int v) { FColor = v; }
    TfrxFrame* Frame() const { return FFrame; }
    QObject* FrameObject() const { return FFrame; }
    const QString& DataSetName() const { return FDataSetName; }
    void SetDataSetName(const QString& v) { FDataSetName = v; }
    const QString& DataField() const { return FDataField; }
    void SetDataField(const QString& v) { FDataField = v; }
    double LeftAnchor() const { return FLeftAnchor; }
    void SetLeftAnchor(double v) { FLeftAnchor = v; }
    double WidthAnchor() const { return FWidthAnchor; }
    void SetWidthAnchor(double v) { FWidthAnchor = v; }
    const QString& OnPreviewClick() const { return FOnPreviewClick; }
    void SetOnPreviewClick(const QString& v) { FOnPreviewClick = v; }
    const QString& OnPreviewDblClick() const { return FOnPreviewDblClick; }
    void SetOnPreviewDblClick(const QString& v) { FOnPreviewDblClick = v; }
    const QString& OnAfterData() const { return FOnAfterData; }
    void SetOnAfterData(const QString& v) { FOnAfterData = v; }

private:
    QString FTagStr, FHint;
    int FAlign = baNone;
    int FShiftMode = smAlways;
    int FCursor = crDefault;
    bool FPrintable = true;
    int FColor = clNone;
    TfrxFrame* FFrame;
    QString FDataSetName, FDataField;
    double FLeftAnchor = 0, FWidthAnchor = 0;
    QString FOnPreviewClick, FOnPreviewDblClick, FOnAfterData;
    int FRestrictions = 0;
};

// Number or date format of a memo's value.
class TfrxFormat : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Kind READ Kind WRITE SetKind)
    Q_PROPERTY(QString FormatStr READ FormatStr WRITE SetFormatStr)
    Q_PROPERTY(QString DecimalSeparator READ DecimalSeparator WRITE SetDecimalSeparator)
    Q_PROPERTY(QString ThousandSeparator READ ThousandSeparator WRITE SetThousandSeparator)
public:
    explicit TfrxFormat(QObject* parent = nullptr) : QObject(parent) {}
    int Kind() const { return FKind; }
    void SetKind(int v) { FKind = v; }
    const QString& FormatStr() const { return FFormatStr; }
    void SetFormatStr(const QString& v) { FFormatStr = v; }
    const QString& DecimalSeparator() const { return FDecimalSeparator; }
    void SetDecimalSeparator(const QString& v) { FDecimalSeparator = v; }
    const QString& ThousandSeparator() const { return FThousandSeparator; }
    void SetThousandSeparator(const QString& v) { FThousandSeparator = v; }
    void Assign(const TfrxFormat& o);
    // The value as text in this format; values of another kind are shown plainly.
    QString FormatValue(const QVariant& value) const;

private:
    int FKind = fkText;
    QString FFormatStr;
    QString FDecimalSeparator = QStringLiteral(".");
    QString FThousandSeparator = QStringLiteral(",");
};

// Text with [expression] parts.
class TfrxMemoView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText STORED false)
    Q_PROPERTY(QObject* Memo READ MemoObject)
    Q_PROPERTY(QObject* Font READ FontObject)
    Q_PROPERTY(QObject* Highlight READ HighlightObject)
    Q_PROPERTY(QObject* DisplayFormat READ DisplayFormatObject)
    Q_PROPERTY(int HAlign READ HAlign WRITE SetHAlign)
    Q_PROPERTY(int VAlign READ VAlign WRITE SetVAlign)
    Q_PROPERTY(int StretchMode READ StretchMode WRITE SetStretchMode)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE SetWordWrap)
    Q_PROPERTY(bool WordBreak READ WordBreak WRITE SetWordBreak)
    Q_PROPERTY(bool AutoWidth READ AutoWidth WRITE SetAutoWidth)
    Q_PROPERTY(bool AllowExpressions READ AllowExpressions WRITE SetAllowExpressions)
    Q_PROPERTY(QString ExpressionDelimiters READ ExpressionDelimiters WRITE SetExpressionDelimiters)
    Q_PROPERTY(bool SuppressRepeated READ SuppressRepeated WRITE SetSuppressRepeated)
    Q_PROPERTY(bool HideZeros READ HideZeros WRITE SetHideZeros)
    Q_PROPERTY(int Rotation READ Rotation WRITE SetRotation)
    Q_PROPERTY(double GapX READ GapX WRITE SetGapX)
    Q_PROPERTY(double GapY READ GapY WRITE SetGapY)
    Q_PROPERTY(QVariant Value READ Value STORED false)
    Q_PROPERTY(double CalcHeight READ CalcHeight STORED false)
public:
    explicit TfrxMemoView(QObject* parent = nullptr);
    QString Text() const { return FMemo->Text(); }
    void SetText(const QString& v) { FMemo->SetText(v); }
    TfrxStrings* Memo() const { return FMemo; }
    QObject* MemoObject() const { return FMemo; }
    TfrxFont* Font() const { return FFont; }
    QObject* FontObject() const { return FFont; }
    TfrxHighlight* Highlight() const { return FHighlight; }
    QObject* HighlightObject() const { return FHighlight; }
    TfrxFormat* DisplayFormat() const { return FDisplayFormat; }
    QObject* DisplayFormatObject() const { return FDisplayFormat; }
    int HAlign() const { return FHAlign; }
    void SetHAlign(int v) { FHAlign = v; }
    int VAlign() const { return FVAlign; }
    void SetVAlign(int v) { FVAlign = v; }
    int StretchMode() const { return FStretchMode; }
    void SetStretchMode(int v) { FStretchMode = v; }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool v) { FWordWrap = v; }
    bool WordBreak() const { return FWordBreak; }
    void SetWordBreak(bool v) { FWordBreak = v; }
    bool AutoWidth() const { return FAutoWidth; }
    void SetAutoWidth(bool v) { FAutoWidth = v; }
    bool AllowExpressions() const { return FAllowExpressions; }
    void SetAllowExpressions(bool v) { FAllowExpressions = v; }
    // The opening and closing marks of the text's expressions, separated by a comma ("[,]"; a
    // script may set "<<,>>" so that brackets print as they are).
    const QString& ExpressionDelimiters() const { return FExpressionDelimiters; }
    void SetExpressionDelimiters(const QString& v) { FExpressionDelimiters = v; }
    bool SuppressRepeated() const { return FSuppressRepeated; }
    void SetSuppressRepeated(bool v) { FSuppressRepeated = v; }
    bool HideZeros() const { return FHideZeros; }
    void SetHideZeros(bool v) { FHideZeros = v; }
    int Rotation() const { return FRotation; }
    void SetRotation(int v) { FRotation = v; }
    double GapX() const { return FGapX; }
    void SetGapX(double v) { FGapX = v; }
    double GapY() const { return FGapY; }
    void SetGapY(double v) { FGapY = v; }
    // The height the memo needs to show its text, expressions worked out, at its width, as the
    // report printing it measures; 0 while no report prints.
    double CalcHeight() const;
    using TCalcHeight = std::function<double(TfrxMemoView*)>;
    // Set by the printing engine for the length of a run (empty when it ends).
    static void SetCalcHeightMeasure(TCalcHeight measure);
    // The value of the memo's last expression in the current print (its text without one).
    const QVariant& Value() const { return FValue; }
    void SetValue(const QVariant& v) { FValue = v; }

private:
    TfrxStrings* FMemo;
    TfrxFont* FFont;
    TfrxHighlight* FHighlight;
    TfrxFormat* FDisplayFormat;
    int FHAlign = haLeft, FVAlign = vaTop;
    int FStretchMode = smDontStretch;
    bool FWordWrap = true, FWordBreak = false, FAutoWidth = false;
    bool FAllowExpressions = true, FSuppressRepeated = false, FHideZeros = false;
    QString FExpressionDelimiters = QStringLiteral("[,]");
    int FRotation = 0;
    double FGapX = 2, FGapY = 1;
    QVariant FValue;
};

// A picture from a file, from a blob field, or set by code.
class TfrxPictureView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(QString FileLink READ FileLink WRITE SetFileLink)
    Q_PROPERTY(bool Stretched READ Stretched WRITE SetStretched)
    Q_PROPERTY(bool KeepAspectRatio READ KeepAspectRatio WRITE SetKeepAspectRatio)
    Q_PROPERTY(bool Center READ Center WRITE SetCenter)
    Q_PROPERTY(QString PictureData READ PictureData WRITE SetPictureData)
    Q_PROPERTY(int BlobType READ BlobType WRITE SetBlobType)
public:
    using TfrxView::TfrxView;
    // The picture format a blob field holds (btBMP, btJPG, ...): pictures are read by their
    // content, so it is kept for the layout's scripts only.
    int BlobType() const { return FBlobType; }
    void SetBlobType(int v) { FBlobType = v; }
    // A file name or an [expression] giving one.
    const QString& FileLink() const { return FFileLink; }
    void SetFileLink(const QString& v) { FFileLink = v; }
    bool Stretched() const { return FStretched; }
    void SetStretched(bool v) { FStretched = v; }
    bool KeepAspectRatio() const { return FKeepAspectRatio; }
    void SetKeepAspectRatio(bool v) { FKeepAspectRatio = v; }
    bool Center() const { return FCenter; }
    void SetCenter(bool v) { FCenter = v; }
    const QImage& Picture() const { return FPicture; }
    void SetPicture(const QImage& v) { FPicture = v; }
    Q_INVOKABLE void LoadFromFile(const QString& fileName);
    // The picture as base64 PNG (the layout file keeps embedded pictures so).
    QString PictureData() const;
    void SetPictureData(const QString& v);

private:
    QString FFileLink;
    bool FStretched = true, FKeepAspectRatio = true, FCenter = false;
    int FBlobType = 0;
    QImage FPicture;
};

class TfrxLineView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(bool Diagonal READ Diagonal WRITE SetDiagonal)
public:
    explicit TfrxLineView(QObject* parent = nullptr);
    bool Diagonal() const { return FDiagonal; }
    void SetDiagonal(bool v) { FDiagonal = v; }

private:
    bool FDiagonal = false;
};

class TfrxShapeView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(int Shape READ Shape WRITE SetShape)
public:
    using TfrxView::TfrxView;
    int Shape() const { return FShape; }
    void SetShape(int v) { FShape = v; }

private:
    int FShape = skRectangle;
};

// A barcode; the output draws it from the text and the type.
class TfrxBarCodeView : public TfrxView {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(QString Expression READ Expression WRITE SetExpression)
    Q_PROPERTY(int BarType READ BarType WRITE SetBarType)
    Q_PROPERTY(bool ShowText READ ShowText WRITE SetShowText)
    Q_PROPERTY(QObject* Font READ FontObject)
public:
    explicit TfrxBarCodeView(QObject* parent = nullptr);
    // Text may hold [expression] parts; Expression, when set, gives the whole text.
    const QString& Text() const { return FText; }
    void SetText(const QString& v) { FText = v; }
    const QString& Expression() const { return FExpression; }
    void SetExpression(const QString& v) { FExpression = v; }
    // 0 Code 128 (automatic code set), 1 Code 128 A, 2 Code 128 B, 3 Code 128 C.
    int BarType() const { return FBarType; }
    void SetBarType(int v) { FBarType = v; }
    bool ShowText() const { return FShowText; }
    void SetShowText(bool v) { FShowText = v; }
    TfrxFont* Font() const { return FFont; }
    QObject* FontObject() const { return FFont; }

private:
    QString FText, FExpression;
    int FBarType = 0;
    bool FShowText = true;
    TfrxFont* FFont;
};

// The writable, stored properties of an object and of its sub-objects (Font.Name, ...), as
// the layout file and the print-state snapshots use them.
QVariantMap frxSaveProperties(const QObject* object, bool storedOnly);
void frxRestoreProperties(QObject* object, const QVariantMap& values);

// A fast snapshot of an object's writable properties (and of its sub-objects), taken before a
// print and put back after it, so that what scripts and highlights change lasts one print.
struct TfrxSnapshot {
    QObject* Object = nullptr;
    std::vector<QVariant> Values;
    std::vector<TfrxSnapshot> Subs;
};
// Takes and applies snapshots; knows which properties a class has once it has seen the class.
// Each preparation of a report has its own (nothing shared between reports or threads).
class TfrxSnapshots {
public:
    TfrxSnapshot Take(QObject* object);
    void Apply(const TfrxSnapshot& snapshot);

private:
    struct Info {
        std::vector<int> Values;  // writable value properties
        std::vector<int> Objects; // QObject* properties (sub-objects)
    };
    const Info& InfoOf(const QMetaObject* mo);
    QHash<const QMetaObject*, Info> FInfo;
};

// Names a component class of the model is created by (layout file, designer).
TfrxComponent* frxCreateComponent(const QString& className, QObject* parent);
bool frxIsComponentClass(const QString& className);
