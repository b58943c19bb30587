// The banded layout engine: walks the pages of a report, prints title, headers, data bands with
// their groups and details, footers and summary into prepared pages, with page breaks, stretched
// memos, aggregates and the events of the script.

#include "report/Report.h"
#include "report/script/FsScript.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QtCore/QHash>
#include <QtCore/QMetaProperty>
#include <QtCore/QSet>
#include <QtCore/QPointer>
#include <QtCore/QRegularExpression>
#include <QtGui/QFontMetricsF>
#include <utility>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace reportengine_detail {

// One aggregate function call found in a memo text, bound to the data band whose records it reads.
struct Aggregate {
    QString Function; // SUM, COUNT, AVG, MIN, MAX
    QString Expression; // empty for COUNT(band)
    TfrxDataBand* DataBand = nullptr;
    // The band whose memo or script holds the call. AggregateValue looks first for an aggregate of
    // the band printing now, and ResetAggregates clears by this field, so the same SUM written in
    // a group footer and in a page footer is two aggregates with separate totals.
    TfrxBand* Container = nullptr;
    int Flags = 0; // 1: count invisible records, 2: running (never reset)
    // The function with its normalized arguments, such as SUM(<ORDERS."PRICE">,MASTERDATA1).
    // CollectAggregates and AggregateValue build it the same way; a change on one side alone would
    // leave the aggregate unfound when a memo reads it.
    QString Key;
    Currency Sum;
    // Values taken in so far: the records for COUNT(band), the non-null values for an aggregate
    // with an expression. AVG divides by it, so nulls do not pull an average down.
    int Count = 0;
    // Both stay invalid until the first non-null value arrives. AggregateValue turns an invalid
    // one into a null, so an empty group shows no minimum instead of a zero.
    QVariant Min, Max;
};

// A data band with the bands that frame it.
struct DataNode {
    TfrxDataBand* Band = nullptr;
    TfrxHeader* Header = nullptr;
    TfrxFooter* Footer = nullptr;
    // Outermost group first, in the order the headers stand on the page. RunNode relies on this:
    // when the group at one index changes, the groups at higher indexes end with it.
    QList<TfrxGroupHeader*> Groups;
    QList<TfrxGroupFooter*> GroupFooters; // index-matched with Groups; may hold nulls
    // Plain pointers to nodes that TState::Nodes owns; they hold until BuildNodes clears that list
    // for the next page.
    QList<DataNode*> Details;
    DataNode* Master = nullptr;
};

// Splits the arguments of a call at top-level commas (quotes and brackets respected).
QStringList SplitArguments(const QString& text)
{
    // Quotes and brackets stay in the arguments, since only the splitting comma is dropped. With
    // <a."x,y">, Band1, 2 the first comma stands inside double quotes and does not split, so the
    // result is three arguments: <a."x,y">, Band1 and 2.
    QStringList args;
    int depth = 0;
    bool quote = false, dquote = false;
    QString cur;
    for (QChar c : text) {
        if (c == QLatin1Char('\'') && !dquote)
            quote = !quote;
        else if (c == QLatin1Char('"') && !quote)
            dquote = !dquote;
        else if (!quote && !dquote) {
            if (c == QLatin1Char('(') || c == QLatin1Char('['))
                ++depth;
            else if (c == QLatin1Char(')') || c == QLatin1Char(']'))
                --depth;
            else if (c == QLatin1Char(',') && depth == 0) {
                args << cur.trimmed();
                cur.clear();
                continue;
            }
        }
        cur += c;
    }
    // An empty text gives an empty list, but a trailing comma gives a last empty argument: "a,"
    // becomes "a" and "". Callers read arguments by position, so an argument left out must still
    // hold its place.
    if (!cur.trimmed().isEmpty() || !args.isEmpty())
        args << cur.trimmed();
    return args;
}

QString NormalizeArgs(const QStringList& args)
{
    // Spaces go and letters become upper case, so Sum( a , b ) and SUM(a,b) meet under one key.
    // The result serves for comparing; the expression that is evaluated comes from the unchanged
    // arguments.
    QStringList n;
    for (const QString& a : args) {
        QString t = a;
        t.remove(QLatin1Char(' '));
        n << t.toUpper();
    }
    return n.join(QLatin1Char(','));
}

// Finds the [expression] parts of a text: pairs of (start of '[', length including brackets).
QList<QPair<int, int>> FindExpressions(const QString& text)
{
    // Brackets nest, and the outer pair counts. In "No [a[1]] of" the scan starts at position 3,
    // depth goes to 2 and back to 0 at position 8, so the pair is (3, 6). The next search starts
    // behind the closing bracket.
    QList<QPair<int, int>> result;
    int i = 0;
    while (i < text.size()) {
        if (text[i] != QLatin1Char('[')) {
            ++i;
            continue;
        }
        int depth = 0;
        bool quote = false;
        int j = i;
        for (; j < text.size(); ++j) {
            QChar c = text[j];
            // A bracket inside single quotes is part of a string, so [IIF(x = ']', 1, 2)] is found
            // as one expression. Without this the first ']' would cut it short.
            if (c == QLatin1Char('\''))
                quote = !quote;
            else if (!quote && c == QLatin1Char('['))
                ++depth;
            else if (!quote && c == QLatin1Char(']')) {
                if (--depth == 0)
                    break;
            }
        }
        // The search ends here for the whole text, not just for this bracket: in "a [b [c]" the
        // first bracket is never closed, so [c] is not found either and the text prints as it
        // stands.
        if (j >= text.size())
            break; // an unclosed bracket is plain text
        result.append({i, j - i + 1});
        i = j + 1;
    }
    return result;
}

// The expressions of a text whose marks are not brackets (ExpressionDelimiters "open,close"):
// start and length of each, marks included; no nesting, an unclosed mark is plain text.
QList<QPair<int, int>> FindDelimitedExpressions(const QString& text, const QString& open, const QString& close)
{
    QList<QPair<int, int>> result;
    // With both marks empty the search below would match the same position again and again without
    // end.
    if (open.isEmpty() || close.isEmpty())
        return result;
    qsizetype i = text.indexOf(open);
    while (i >= 0) {
        // The closing mark is looked for behind the opening one, so the same mark may serve as
        // both: with "|" twice, "a |x| b" gives start 2 and length 3.
        const qsizetype j = text.indexOf(close, i + open.size());
        if (j < 0)
            break;
        result.append({int(i), int(j + close.size() - i)});
        i = text.indexOf(open, j + close.size());
    }
    return result;
}

// Aggregate calls (SUM(...), <SUM(...)>) inside an expression text: function, argument text
// and the span of the call (with its enclosing angle brackets when it has them).
struct AggregateCall {
    QString Function;
    QString Args;
    int Start = 0;
    int End = 0; // one past the call
};

QList<AggregateCall> FindAggregateCalls(const QString& text)
{
    QList<AggregateCall> calls;
    // The look-behind refuses a name that merely ends like a function or is a member of something:
    // neither MySum( nor List.Count( is taken for an aggregate.
    static const QRegularExpression re(QStringLiteral(R"((?<![A-Za-z0-9_.])(SUM|COUNT|AVG|MIN|MAX)\s*\()"),
                                       QRegularExpression::CaseInsensitiveOption);
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        auto m = it.next();
        int start = m.capturedEnd();
        int depth = 1;
        bool quote = false;
        int j = start;
        for (; j < text.size() && depth > 0; ++j) {
            QChar c = text[j];
            if (c == QLatin1Char('\''))
                quote = !quote;
            else if (!quote && c == QLatin1Char('('))
                ++depth;
            else if (!quote && c == QLatin1Char(')'))
                --depth;
        }
        // A call whose parentheses do not close is left out of the result.
        if (depth != 0)
            continue;
        // The loop steps j once more after the closing parenthesis, so j is already one past the
        // call. In "<SUM(a)>" the arguments start at 5, j ends at 7 and the argument text is "a";
        // the angle brackets on both sides then widen the span from 1..7 to 0..8.
        AggregateCall call{m.captured(1).toUpper(), text.mid(start, j - 1 - start), int(m.capturedStart()), j};
        if (call.Start > 0 && text[call.Start - 1] == QLatin1Char('<') && call.End < text.size()
            && text[call.End] == QLatin1Char('>')) {
            --call.Start;
            ++call.End;
        }
        // The pattern also matches the inner call of SUM(MAX(a)). It starts before the outer one
        // ends and is dropped, so its text stays part of the outer call's argument.
        if (!calls.isEmpty() && call.Start < calls.last().End)
            continue; // inside a call already found
        calls.append(call);
    }
    return calls;
}

// The order behind MIN, MAX and the sorting of cross-tab headers. Null comes before any value, two
// currencies are compared without going through double, numbers and dates are compared as doubles,
// and everything else as text without regard to case.
bool VariantLess(const QVariant& a, const QVariant& b)
{
    bool an = frxVarIsNull(a), bn = frxVarIsNull(b);
    // Two nulls give false both ways, which a sort needs: neither may be less than the other.
    if (an || bn)
        return an && !bn;
    if (VarIsCurrency(a) && VarIsCurrency(b))
        return a.value<Currency>() < b.value<Currency>();
    if ((frxVarIsNumeric(a) || VarIsDateTime(a)) && (frxVarIsNumeric(b) || VarIsDateTime(b)))
        return frxVarToDouble(a) < frxVarToDouble(b);
    if (a.metaType().id() == QMetaType::QDate && b.metaType().id() == QMetaType::QDate)
        return a.toDate() < b.toDate();
    return frxVarToStr(a).compare(frxVarToStr(b), Qt::CaseInsensitive) < 0;
}

// Decides whether a group goes on and whether two cross-tab levels are the same. Two nulls are
// equal, a null equals no value. Text is compared with its case, unlike in VariantLess: a group
// condition that goes from "abc" to "ABC" starts a new group.
bool VariantEqual(const QVariant& a, const QVariant& b)
{
    bool an = frxVarIsNull(a), bn = frxVarIsNull(b);
    if (an || bn)
        return an == bn;
    if (VarIsCurrency(a) && VarIsCurrency(b))
        return a.value<Currency>() == b.value<Currency>();
    if (frxVarIsNumeric(a) && frxVarIsNumeric(b))
        return frxVarToDouble(a) == frxVarToDouble(b);
    return frxVarToStr(a) == frxVarToStr(b);
}

QFont MakeFont(const TfrxFont* f)
{
    QFont font(f->Name());
    // The size in points becomes pixels at 96 per inch, so measured heights do not depend on the
    // screen: 10 points give 13.33, rounded to 13. Qt refuses a pixel size of zero or less, hence
    // the lower limit of 1.
    font.setPixelSize(std::max(1, int(std::lround(f->Size() * 96.0 / 72.0))));
    font.setBold(f->Style() & fsBold);
    font.setItalic(f->Style() & fsItalic);
    font.setUnderline(f->Style() & fsUnderline);
    font.setStrikeOut(f->Style() & fsStrikeOut);
    return font;
}

TfrxPreparedFont PreparedFont(const TfrxFont* f)
{
    // The size stays in points here, while MakeFont measures in pixels. The colour is not part of
    // the prepared font; OutputView stores it beside it in the item's style.
    TfrxPreparedFont pf;
    pf.Family = f->Name();
    pf.Size = f->Size();
    pf.Bold = f->Style() & fsBold;
    pf.Italic = f->Style() & fsItalic;
    pf.Underline = f->Style() & fsUnderline;
    pf.StrikeOut = f->Style() & fsStrikeOut;
    return pf;
}

TfrxHAlign PreparedHAlign(int a)
{
    switch (a) {
    case haRight: return TfrxHAlign::Right;
    case haCenter: return TfrxHAlign::Center;
    case haBlock: return TfrxHAlign::Justify;
    default: return TfrxHAlign::Left;
    }
}

TfrxVAlign PreparedVAlign(int a)
{
    switch (a) {
    case vaBottom: return TfrxVAlign::Bottom;
    case vaCenter: return TfrxVAlign::Center;
    default: return TfrxVAlign::Top;
    }
}

// Font metrics by font, made once per run (making a font and its metrics costs far more than
// measuring a text with them).
class FontMetricsCache {
public:
    // The key holds name, size and style; colour is left out because it does not change a measure.
    // The returned reference stays good while other fonts are added, since an unordered_map does
    // not move its elements, and ends with Clear.
    const QFontMetricsF& Of(const TfrxFont* f)
    {
        const QString key = f->Name() + QLatin1Char('|') + QString::number(f->Size()) + QLatin1Char('|')
            + QString::number(f->Style());
        auto it = FMetrics.find(key);
        if (it == FMetrics.end())
            it = FMetrics.emplace(key, QFontMetricsF(MakeFont(f))).first;
        return it->second;
    }
    void Clear() { FMetrics.clear(); }

private:
    std::unordered_map<QString, QFontMetricsF> FMetrics;
};

// Height in report units a memo needs for its text at its width.
double TextHeight(FontMetricsCache& metrics, const TfrxMemoView* memo, const QString& text, double width)
{
    const QFontMetricsF& fm = metrics.Of(memo->Font());
    // The gaps on both sides come off the width, and at least one unit is left, so a memo narrower
    // than its gaps still gives Qt a usable rectangle to wrap in.
    double inner = std::max(1.0, width - 2 * memo->GapX());
    int flags = memo->WordWrap() ? int(Qt::TextWordWrap) : 0;
    // The rectangle is far taller than any text so that the height is not cut off. An empty text
    // is measured as one blank, so an empty memo still asks for the height of one line.
    QRectF r = fm.boundingRect(QRectF(0, 0, inner, 1e6), flags | Qt::AlignLeft | Qt::AlignTop,
                               text.isEmpty() ? QStringLiteral(" ") : text);
    return std::ceil(r.height() + 2 * memo->GapY());
}

double TextWidth(FontMetricsCache& metrics, const TfrxMemoView* memo, const QString& text)
{
    const QFontMetricsF& fm = metrics.Of(memo->Font());
    double w = 0;
    // The widest line counts, since an automatic width follows the line breaks in the text and
    // does not wrap it further.
    for (const QString& line : text.split(QLatin1Char('\n')))
        w = std::max(w, fm.horizontalAdvance(line));
    // Rounding up and one extra unit leave the memo slightly wider than the measured text, so that
    // small rounding differences do not push the last word onto another line.
    return std::ceil(w + 2 * memo->GapX() + 1);
}

// What changed on a band and its views while the band prints, with the way back: the script
// and the engine note each property (or whole object) before they first change it.
struct BandStates {
    TfrxBand* Band = nullptr;
    // One step back for each thing noted, in the order of the notes. Restore runs them from the
    // last to the first.
    std::vector<std::function<void()>> Undo;
    // What has been noted, as object and property index, with -1 for the whole object. A second
    // change of the same property must not be noted: it would save a value already changed during
    // this print.
    QSet<QPair<const QObject*, int>> Noted;

    // Notes the property (index >= 0) or the whole object (-1) unless noted already.
    void Note(TfrxSnapshots& snapshots, QObject* object, int property)
    {
        // A note of the whole object covers its single properties as well, so nothing more is
        // saved for them.
        if (Noted.contains({object, -1}) || Noted.contains({object, property}))
            return;
        Noted.insert({object, property});
        // A script may delete the object before the band has finished; the guarded pointer is then
        // null and the step back does nothing.
        QPointer<QObject> guard(object);
        if (property >= 0) {
            const QMetaProperty p = object->metaObject()->property(property);
            Undo.push_back([guard, p, old = p.read(object)] {
                if (guard)
                    p.write(guard.data(), old);
            });
        } else if (auto* pic = qobject_cast<TfrxPictureView*>(object)) {
            // The picture is kept beside the snapshot and put back before the snapshot is applied.
            // The snapshot store is taken by reference, so it has to outlive the band's states;
            // both belong to one TState run.
            Undo.push_back([guard, pic, old = pic->Picture(), snap = snapshots.Take(object), &snapshots] {
                if (guard) {
                    pic->SetPicture(old);
                    snapshots.Apply(snap);
                }
            });
        } else {
            Undo.push_back([guard, snap = snapshots.Take(object), &snapshots] {
                if (guard)
                    snapshots.Apply(snap);
            });
        }
    }
    // A font about to change whole (a highlight gives it its own font): its four values kept,
    // without the snapshot's walk over its properties.
    void NoteFont(TfrxFont* font)
    {
        if (Noted.contains({font, -1}))
            return;
        // The font is entered as noted whole, so a script that changes it later in the same print
        // adds no second note.
        Noted.insert({font, -1});
        QPointer<QObject> guard(font);
        Undo.push_back([guard, font, name = font->Name(), size = font->Size(), style = font->Style(), color = font->Color()] {
            if (guard) {
                font->SetName(name);
                font->SetSize(size);
                font->SetStyle(style);
                font->SetColor(color);
            }
        });
    }
    void Restore()
    {
        // Backwards, so the oldest note is written last and wins. If a font's size was noted at 8,
        // then changed to 10 and the whole font noted, the steps write 10 first and 8 after it,
        // which is the value from before the print.
        for (auto it = Undo.rbegin(); it != Undo.rend(); ++it)
            (*it)();
        Undo.clear();
        Noted.clear();
    }
};
} // namespace reportengine_detail

using namespace reportengine_detail;

// Everything one run works with. It lives as long as the engine, so Run sets back the fields that
// must start fresh in each pass, and its guard drops the pointers and caches when the run ends.
// The TfrxEngine methods that scripts call read and change these same fields.
struct TfrxEngine::TState {
    TfrxReport* R = nullptr;
    TfsScript* Script = nullptr;
    TfrxPreparedPages* Out = nullptr;
    // True in the pass whose pages are kept, and also in a report that needs one pass.
    bool FinalPass = true;
    // Set at the end of each pass, so in a report of two passes the final one prints the number of
    // pages the first one produced. While the first pass runs, the number is not yet right.
    int TotalPages = 0;
    // Counts from 1 once StartPage has run and goes on over all pages of the report design; it
    // starts again with each pass.
    int PageNo = 0;
    TfrxReportPage* Page = nullptr;
    // The place where the next band prints, in report units from the top of the content area.
    // OutputView adds the margins, so they must not be counted in here.
    double CurY = 0, CurX = 0;
    // Multi-column pages: the column data bands fill now and the top the columns start at.
    int Column = 0;
    double ColumnTop = 0;
    double ColumnBottom = 0; // the lowest any column of the page reached
    double ColumnWidth() const { return Page->Columns() > 1 ? Page->ContentWidth() / Page->Columns() : Page->ContentWidth(); }
    // Set by StopReport. ShowBand then refuses to print and the loops over records, bands and
    // pages end, while EndPage still packs the page already begun.
    bool Stopped = false;
    bool Running = false;
    // The band whose scripts and expressions run now, null outside bands. Aggregates prefer the
    // one bound to this band, and a bare column name is looked up in its dataset.
    TfrxBand* CurBand = nullptr;
    int CurLine = 0;
    // The record number of each data band: Line# restarts with every group, LineThrough# runs on.
    QHash<TfrxDataBand*, int> Lines;
    // Restarted when RunNode begins the band's records, but not when a group changes. For a detail
    // band that means one numbering for each master record.
    QHash<TfrxDataBand*, int> LinesThrough;
    int CurLineThrough = 0;
    QList<Aggregate> Aggregates;
    // The full text each memo with SuppressRepeated had last time, also when it was blanked. It is
    // emptied at each visible group header, so a repeated value shows again at the start of a
    // group.
    QHash<TfrxMemoView*, QString> LastText;
    QList<TfrxBand*> Reprint; // open headers printed again on every new page
    // True while StartPage and EndPage print their bands. ShowBand breaks no page in that time;
    // otherwise a footer standing in the reserved room at the bottom would itself begin a new
    // page.
    bool InPageBand = false;
    int BandDepth = 0;
    // A band that does not fit begins a new page only when this is true. On a fresh page it prints
    // anyway, or a band taller than the page would ask for one page after another.
    bool DataOnPage = false; // a band of the data stands on the current page
    bool FreeSpaceAsked = false; // a script read FreeSpace since it last showed a band
    QSet<TfrxBand*> ScriptBands; // the bands scripts showed on the page ScriptBandsPage
    int ScriptBandsPage = -1;
    // The number of blocks to keep together that are open, one inside the other. The outermost one
    // sets the marks below, and the inner ones move with it.
    int KeepDepth = 0;
    // The page index and the index of the first item the kept block put on it. From KeepItem to
    // the end of the page's items everything belongs to the block.
    int KeepPage = -1, KeepItem = 0;
    bool KeepMovable = false; // the kept block began below other data and may move once
    double KeepY = 0;
    // Owns the nodes of the page being printed; Roots and the Details lists point into it.
    std::vector<std::unique_ptr<DataNode>> Nodes;
    QList<DataNode*> Roots;
    // Filled while field terms are read. An entry whose dataset has been deleted is a null
    // pointer, and ResolveName then looks the name up again.
    QHash<QString, QPointer<TfrxDataSet>> DataSetByName;
    FontMetricsCache Metrics;
    TfrxSnapshots Snapshots;
    // The last style of each view and the last drill tag, shared by the items that repeat them.
    QHash<TfrxView*, std::vector<std::shared_ptr<const TfrxItemStyle>>> LastStyle;
    QString LastTagStr;
    // Bands printing now, outermost first.
    std::vector<BandStates*> Printing;
    // Something of `object` is about to change: noted by the printing band it belongs to
    // (changes to objects of no printing band last).
    void NoteChange(QObject* object, int property)
    {
        // Outside the printing of a band nothing is noted: such a change, for instance from the
        // report's main script, is meant to stay.
        if (Printing.empty() || !object)
            return;
        // Climbs from the changed object, which may be a font or a frame of a view, to the nearest
        // band above it. If that band is not printing now, nothing is noted, even when other bands
        // are.
        for (QObject* o = object; o; o = o->parent()) {
            if (!qobject_cast<TfrxBand*>(o))
                continue;
            for (BandStates* st : Printing)
                if (st->Band == o) {
                    st->Note(Snapshots, object, property);
                    return;
                }
            return;
        }
    }
    // Cancel of the progress window; checked between bands and by the script's loops.
    bool Cancelled = false;
    void CheckCancelled()
    {
        // The progress call comes first because its handler may call Cancel; the flag read right
        // after it then stops the run at once. EAbort passes the script wrappers unchanged, so a
        // cancel is not reported as an error of an expression.
        if (R->OnProgress)
            R->OnProgress(PageNo);
        if (Cancelled)
            throw EAbort(QStringLiteral("Preparing the report was cancelled"));
    }

    // ---- structure ----
    void BuildNodes(TfrxReportPage* page);
    void CollectAggregates(TfrxReportPage* page);
    TfrxDataBand* DefaultDataBand(TfrxBand* container) const;

    // ---- evaluation ----
    QVariant Calc(const QString& expr, TfrxComponent* where);
    bool ResolveName(const QString& name, QVariant& value);
    // What a name or an expression text is, worked out once per text: the engine meets the
    // same few texts for every record.
    struct NamePlan {
        int System = -1; // a name the engine answers itself (SystemName)
        bool Aggregate = false;
        QString Function;
        QStringList Args;
        QString Name; // trimmed
        QString DataSet, Field; // ds."Field" or ds.Field
    };
    struct CalcPlan {
        QString Trimmed;
        bool Term = false; // <name> alone: the name inside
        QString Inner;
        bool Plain = false; // Page#, ds."Field"
    };
    // The parts of a memo's text: literal runs and the [expressions] between them.
    struct TextPlan {
        // The text and the marks the plan was made from. PlanOfText compares them with the memo,
        // since a script may give the memo another text between two records.
        QString Source;
        QString Delimiters;
        QStringList Literals; // one more than Expressions: before each and after the last
        QStringList Expressions;
    };
    // Node-based: a plan stays where it is while others are added (names resolve recursively).
    std::unordered_map<QString, NamePlan> NamePlans;
    std::unordered_map<QString, CalcPlan> CalcPlans;
    std::unordered_map<const TfrxMemoView*, TextPlan> TextPlans;
    const NamePlan& PlanOfName(const QString& rawName);
    const CalcPlan& PlanOfCalc(const QString& expr);
    const TextPlan& PlanOfText(const TfrxMemoView* memo);
    QVariant AggregateValue(const QString& function, const QStringList& args);
    void Accumulate(TfrxDataBand* band, bool visible);
    void ResetAggregates(TfrxBand* container);
    void CallEvent(TfrxComponent* sender, const QString& proc, const char* event);
    void RunObjectScript(TfrxComponent* c);
    QString ExpandText(TfrxMemoView* memo);

    // ---- pages ----
    double PageFooterHeight() const;
    // The lowest place data may reach: the content height less the room that visible page and
    // column footers need.
    double FreeBottom() const { return Page->ContentHeight() - PageFooterHeight(); }
    void StartPage(bool first);
    void EndPage(bool last);
    void NewPageFromData();
    bool ShowBand(TfrxBand* band, const std::function<void(bool)>& afterBeforePrint = {});
    void OutputView(TfrxView* view, double x, double y, double w, double h, const QString& text, double lowered = 0);
    double OutputMemoOverPages(TfrxMemoView* memo, double x, double top, double w, const QString& text);
    TfrxPreparedPage& CurrentPage() { return Out->Page(Out->Count() - 1); }

    // ---- data ----
    void RunPage(TfrxReportPage* page);
    void RunNode(DataNode* node);
    bool Accept(DataNode* node);
    void FirstRec(DataNode* node, TfrxDataSet* ds);
    void NextRec(DataNode* node, TfrxDataSet* ds);
    void PriorRec(DataNode* node, TfrxDataSet* ds);
    void ShowGroupHeader(TfrxGroupHeader* gh);
    void ShowGroupFooter(DataNode* node, int index);

    // ---- page-level views ----
    void PrintPageViews(TfrxReportPage* page);
    double PrintCross(TfrxCrossView* cross, double x, double y);
    void PrintChart(TfrxChartView* chart, double x, double y);
};

// ---------------------------------------------------------------------------------------------
// structure

void TfrxEngine::TState::BuildNodes(TfrxReportPage* page)
{
    // One walk over the bands from top to bottom builds the tree. Group headers and a header wait
    // for the next data band; the stack holds the data bands still open, outermost first. For
    // group header, master, detail, footer, group footer, the footer goes to the detail, which has
    // none yet, and the group footer to the master's group.
    Nodes.clear();
    Roots.clear();
    QList<TfrxGroupHeader*> pendingGroups;
    TfrxHeader* pendingHeader = nullptr;
    QList<DataNode*> stack;
    // The number of groups of a band that have no footer yet; a group footer further down belongs
    // to a band where this is above zero.
    auto openGroups = [](DataNode* n) {
        int matched = 0;
        for (auto* f : n->GroupFooters)
            if (f)
                ++matched;
        return int(n->Groups.size()) - matched;
    };
    for (TfrxBand* b : page->Bands()) {
        if (auto* gh = qobject_cast<TfrxGroupHeader*>(b)) {
            pendingGroups.append(gh);
        } else if (auto* h = qobject_cast<TfrxHeader*>(b)) {
            pendingHeader = h;
        } else if (auto* db = qobject_cast<TfrxDataBand*>(b)) {
            auto node = std::make_unique<DataNode>();
            node->Band = db;
            node->Groups = pendingGroups;
            for (int i = 0; i < pendingGroups.size(); ++i)
                node->GroupFooters.append(nullptr);
            node->Header = pendingHeader;
            // The waiting groups and header now belong to this band; left in the lists they would
            // also frame the next one.
            pendingGroups.clear();
            pendingHeader = nullptr;
            if (qobject_cast<TfrxMasterData*>(db)) {
                stack.clear();
                Roots.append(node.get());
            } else {
                // The depth a band belongs to: 2 for a detail, 3 for any deeper kind. The stack is
                // cut to the levels above it. With master, detail, subdetail on the stack, another
                // detail cuts three entries to one and is attached to the master. A subdetail
                // right below a master is attached to that master.
                int level = qobject_cast<TfrxDetailData*>(db) ? 2 : 3;
                while (stack.size() >= level)
                    stack.removeLast();
                // A detail with no master above it runs as a band of its own, over its whole
                // dataset.
                if (stack.isEmpty())
                    Roots.append(node.get());
                else {
                    node->Master = stack.last();
                    stack.last()->Details.append(node.get());
                }
            }
            stack.append(node.get());
            Nodes.push_back(std::move(node));
        } else if (auto* gf = qobject_cast<TfrxGroupFooter*>(b)) {
            // A band whose groups all have their footers takes no more of them, so the search goes
            // outwards to its master. The last entry stays on the stack for the check that
            // follows.
            while (!stack.isEmpty() && openGroups(stack.last()) == 0 && stack.size() > 1)
                stack.removeLast();
            if (stack.isEmpty() || openGroups(stack.last()) == 0)
                throw EReportError(QStringLiteral("Group footer %1 has no group header above its data band").arg(gf->Name()));
            DataNode* n = stack.last();
            // Footers stand in the reverse order of their headers, so the first one found closes
            // the innermost group. With two group headers the first footer goes to index 1 and the
            // second to index 0.
            for (int i = int(n->Groups.size()) - 1; i >= 0; --i) {
                if (!n->GroupFooters[i]) {
                    n->GroupFooters[i] = gf;
                    break;
                }
            }
        } else if (auto* f = qobject_cast<TfrxFooter*>(b)) {
            if (stack.isEmpty())
                throw EReportError(QStringLiteral("Footer %1 has no data band above it").arg(f->Name()));
            // A band that already has its footer is done, so a further footer belongs to a band
            // further out.
            while (stack.size() > 1 && stack.last()->Footer)
                stack.removeLast();
            stack.last()->Footer = f;
            // A footer closes its data band, so that the next footer goes to the master. The
            // outermost band stays, since group footers may still follow it.
            if (stack.size() > 1)
                stack.removeLast();
        }
    }
    if (!pendingGroups.isEmpty())
        throw EReportError(QStringLiteral("Group header %1 has no data band below it").arg(pendingGroups.first()->Name()));
}

// The data band an aggregate reads when its call names none. A band that frames a data band gives
// that one. Any other band, such as a page footer or the summary, falls back to the first
// outermost data band of the page, and null comes back when the page has none.
TfrxDataBand* TfrxEngine::TState::DefaultDataBand(TfrxBand* container) const
{
    for (const auto& n : Nodes) {
        if (n->Band == container || n->Header == container || n->Footer == container)
            return n->Band;
        for (auto* g : n->Groups)
            if (g == container)
                return n->Band;
        for (auto* g : n->GroupFooters)
            if (g == container)
                return n->Band;
    }
    return Roots.isEmpty() ? nullptr : Roots.first()->Band;
}

namespace reportengine_detail {

// The text of a procedure of the report's script, from its header to the next header.
QString ProcedureText(const QString& script, const QString& name)
{
    if (name.isEmpty())
        return QString();
    const QRegularExpression header(QStringLiteral(R"((?:^|\n)\s*(?:procedure|function)\s+%1\b)").arg(QRegularExpression::escape(name)),
                                    QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = header.match(script);
    if (!m.hasMatch())
        return QString();
    static const QRegularExpression next(QStringLiteral(R"(\n\s*(?:procedure|function)\s)"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch n = next.match(script, m.capturedEnd());
    return script.mid(m.capturedEnd(), n.hasMatch() ? n.capturedStart() - m.capturedEnd() : -1);
}

// The texts of all procedures of the script by name in lower case, each as ProcedureText
// gives it (the first of a name wins): one walk over the script for all components.
QHash<QString, QString> ProcedureTexts(const QString& script)
{
    // Stored under lower-case names because the script language does not tell case apart. A text
    // starts behind the name, so it also holds the parameters and local declarations, and runs to
    // the next header, or to the end of the script for the last one.
    QHash<QString, QString> texts;
    static const QRegularExpression header(QStringLiteral(R"((?:^|\n)\s*(?:procedure|function)\s+(\w+)\b)"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression next(QStringLiteral(R"(\n\s*(?:procedure|function)\s)"), QRegularExpression::CaseInsensitiveOption);
    for (QRegularExpressionMatchIterator it = header.globalMatch(script); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString name = m.captured(1).toLower();
        if (texts.contains(name))
            continue;
        const QRegularExpressionMatch n = next.match(script, m.capturedEnd());
        texts.insert(name, script.mid(m.capturedEnd(), n.hasMatch() ? n.capturedStart() - m.capturedEnd() : -1));
    }
    return texts;
}

} // namespace reportengine_detail

void TfrxEngine::TState::CollectAggregates(TfrxReportPage* page)
{
    // Runs before a page prints, since an aggregate has to take in its records from the first one
    // on, long before the memo that shows it is reached. It gathers the texts of each band and its
    // views, then binds each call it finds to a band and a key.
    Aggregates.clear();
    const QString script = R->ScriptText();
    const QHash<QString, QString> procedures = ProcedureTexts(script);
    // Looks the body up in the map made above. An event without a procedure name, or with one the
    // script does not hold, gives an empty text and so no aggregates.
    const auto ProcedureText = [&procedures](const QString&, const QString& name) {
        return name.isEmpty() ? QString() : procedures.value(name.toLower());
    };
    // Aggregates written in scripts count for the band whose events (or own script) hold them.
    auto scriptTexts = [&](TfrxComponent* c) {
        QStringList texts;
        if (!c->ObjectScript().isEmpty())
            texts << c->ObjectScript().join(QLatin1Char('\n'));
        for (const QString& proc : {c->OnBeforePrint(), c->OnAfterPrint()})
            if (const QString body = ProcedureText(script, proc); !body.isEmpty())
                texts << body;
        if (auto* memo = qobject_cast<TfrxMemoView*>(c))
            if (const QString body = ProcedureText(script, memo->OnAfterData()); !body.isEmpty())
                texts << body;
        return texts;
    };
    for (TfrxBand* band : page->Bands()) {
        QList<TfrxComponent*> views = band->Objects();
        views.prepend(band);
        for (TfrxComponent* c : views) {
            QStringList texts = scriptTexts(c);
            auto* memo = qobject_cast<TfrxMemoView*>(c);
            if (memo) {
                for (const auto& e : FindExpressions(memo->Text()))
                    texts << memo->Text().mid(e.first + 1, e.second - 2);
                // A report variable the memo names may hold the aggregate itself ("Total Owing"
                // = Sum(...)): its value counts for the memo's band, and so on down the
                // variables it names in turn.
                QSet<QString> seen, seenTexts(texts.begin(), texts.end());
                // The list grows while it is walked: a variable's value is added at the end and is
                // searched in its turn. A memo with [Total Owing] gives the name, the variable's
                // value Sum(...) follows as a new text, and the loop below finds the aggregate in
                // it. The names seen stop variables that name each other, and 256 texts are the
                // limit.
                for (qsizetype k = 0; k < texts.size() && k < 256; ++k) {
                    const QString text = texts[k];
                    QStringList names{text.trimmed()};
                    for (const auto& e : FindExpressions(text)) {
                        const QString inner = text.mid(e.first + 1, e.second - 2);
                        names << inner.trimmed();
                        // An expression may hold another bracketed one; its inside is searched as
                        // a text of its own, once.
                        if (!seenTexts.contains(inner)) {
                            seenTexts.insert(inner);
                            texts << inner;
                        }
                    }
                    for (const QString& name : names) {
                        const int vi = name.isEmpty() || name.startsWith(QLatin1Char(' ')) ? -1 : R->Variables()->IndexOf(name);
                        if (vi < 0 || seen.contains(name.toUpper()))
                            continue;
                        seen.insert(name.toUpper());
                        const QString value = R->Variables()->Items(vi).Value.toString();
                        if (!value.isEmpty())
                            texts << value;
                    }
                }
                // A highlight may compare with an aggregate that appears nowhere in the memo's
                // text, so its condition is searched too.
                if (!memo->Highlight()->Condition().isEmpty())
                    texts << memo->Highlight()->Condition();
            }
            for (const QString& t : texts) {
                for (const auto& call : FindAggregateCalls(t)) {
                    QStringList args = SplitArguments(call.Args);
                    Aggregate a;
                    a.Function = call.Function;
                    a.Container = band;
                    a.Key = a.Function + QLatin1Char('(') + NormalizeArgs(args) + QLatin1Char(')');
                    bool exists = false;
                    // One aggregate for each band and key: the same SUM in two memos of a footer
                    // is added up once, and both memos read the same total.
                    for (const auto& x : Aggregates)
                        if (x.Container == band && x.Key == a.Key)
                            exists = true;
                    if (exists)
                        continue;
                    int bandArg = 1;
                    if (a.Function == QLatin1String("COUNT") && !args.isEmpty()) {
                        // COUNT takes a band where the other functions take an expression.
                        // COUNT(MasterData1, 1) gives that band, no expression and flags 1. If the
                        // first argument is no data band, the call is read like the others, as
                        // COUNT(expression, band, flags).
                        auto* asBand = qobject_cast<TfrxDataBand*>(page->FindObject(args[0]));
                        if (asBand) {
                            a.DataBand = asBand;
                            bandArg = -1;
                            if (args.size() > 1)
                                a.Flags = args[1].toInt();
                        }
                    }
                    if (bandArg == 1) {
                        if (args.isEmpty())
                            throw EReportError(QStringLiteral("%1: %2 needs an expression").arg(c->Name(), a.Function));
                        a.Expression = args[0];
                        // An empty band argument or 0 stands for the default band, which lets a
                        // call give flags without naming a band: SUM(x, 0, 2) runs over the
                        // default band and is not reset.
                        if (args.size() > 1 && args[1] != QLatin1String("0") && !args[1].isEmpty()) {
                            a.DataBand = qobject_cast<TfrxDataBand*>(page->FindObject(args[1]));
                            if (!a.DataBand)
                                throw EReportError(QStringLiteral("%1: data band \"%2\" of %3 not found")
                                                       .arg(c->Name(), args[1], a.Function));
                        }
                        if (args.size() > 2)
                            a.Flags = args[2].toInt();
                    }
                    if (!a.DataBand)
                        a.DataBand = DefaultDataBand(band);
                    if (!a.DataBand)
                        throw EReportError(QStringLiteral("%1: %2 has no data band to read").arg(c->Name(), a.Function));
                    Aggregates.append(a);
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// evaluation

QVariant TfrxEngine::TState::AggregateValue(const QString& function, const QStringList& args)
{
    QString key = function.toUpper() + QLatin1Char('(') + NormalizeArgs(args) + QLatin1Char(')');
    Aggregate* found = nullptr;
    // The aggregate of the band printing now comes first, because the same key may exist for
    // several bands with different totals. If there is none, as when a script of another band
    // asks, one with the same key from anywhere on the page answers.
    for (auto& a : Aggregates)
        if (a.Key == key && a.Container == CurBand)
            found = &a;
    if (!found)
        for (auto& a : Aggregates)
            if (a.Key == key)
                found = &a;
    if (!found)
        throw EReportError(QStringLiteral("%1 is not bound to a data band (aggregates are read from memo texts)").arg(key));
    const QString& f = found->Function;
    if (f == QLatin1String("SUM"))
        return QVariant::fromValue(found->Sum);
    if (f == QLatin1String("COUNT"))
        return found->Count;
    if (f == QLatin1String("AVG")) {
        // The average of no values is given as zero; there would be nothing to divide by.
        if (found->Count == 0)
            return QVariant::fromValue(Currency());
        return QVariant::fromValue(found->Sum / Currency(found->Count));
    }
    if (f == QLatin1String("MIN"))
        return found->Min.isValid() ? found->Min : VarNull();
    return found->Max.isValid() ? found->Max : VarNull();
}

// RunNode calls this for each record through the callback of ShowBand, after the band's own
// scripts have decided whether it is visible and before its views are worked out. A running total
// in the data band itself therefore already holds the record it stands on.
void TfrxEngine::TState::Accumulate(TfrxDataBand* band, bool visible)
{
    for (auto& a : Aggregates) {
        if (a.DataBand != band)
            continue;
        // Records of a hidden band count when the call asks for it with flag 1.
        if (!visible && !(a.Flags & 1))
            continue;
        // COUNT(band) has no expression and counts records, whatever they hold.
        if (a.Expression.isEmpty()) {
            ++a.Count;
            continue;
        }
        // A null result leaves the aggregate unchanged, the count included. The container goes
        // along so that an error message can name the band that holds the call.
        QVariant v = Calc(a.Expression, a.Container);
        if (frxVarIsNull(v))
            continue;
        ++a.Count;
        if (a.Function == QLatin1String("SUM") || a.Function == QLatin1String("AVG"))
            a.Sum += frxVarToCurrency(v);
        else if (a.Function == QLatin1String("MIN")) {
            if (!a.Min.isValid() || VariantLess(v, a.Min))
                a.Min = v;
        } else if (a.Function == QLatin1String("MAX")) {
            if (!a.Max.isValid() || VariantLess(a.Max, v))
                a.Max = v;
        }
    }
}

void TfrxEngine::TState::ResetAggregates(TfrxBand* container)
{
    // Called after a footer has printed, which is why a group or page footer shows the total since
    // its last print. Aggregates of other bands keep their sums, and those with flag 2 run on to
    // the end of the page's data.
    for (auto& a : Aggregates) {
        if (a.Container != container || (a.Flags & 2))
            continue;
        a.Sum = Currency();
        a.Count = 0;
        a.Min = QVariant();
        a.Max = QVariant();
    }
}

namespace reportengine_detail {
// The names the engine answers itself before any report variable.
bool IsSystemVariable(const QString& upper)
{
    // Run asks this before it stores a name a script has assigned. The list holds the same names
    // as SystemName and the two have to be changed together.
    static const QSet<QString> names{QStringLiteral("PAGE#"),      QStringLiteral("PAGE"), QStringLiteral("TOTALPAGES#"),
                                     QStringLiteral("TOTALPAGES"), QStringLiteral("LINE#"), QStringLiteral("LINE"),
                                     QStringLiteral("LINETHROUGH#"), QStringLiteral("LINETHROUGH"),
                                     QStringLiteral("FINALPASS"),  QStringLiteral("DATE"), QStringLiteral("TIME")};
    return names.contains(upper);
}
} // namespace reportengine_detail

namespace reportengine_detail {
// The names the engine answers itself: PAGE#, TOTALPAGES#, LINE#, LINETHROUGH# (each also
// without its #), FINALPASS, DATE and TIME, as 0 .. 6; -1 for another name.
int SystemName(const QString& upper)
{
    static const std::pair<const char*, int> names[] = {{"PAGE#", 0},        {"PAGE", 0},        {"TOTALPAGES#", 1}, {"TOTALPAGES", 1},
                                                        {"LINE#", 2},        {"LINE", 2},        {"LINETHROUGH#", 3}, {"LINETHROUGH", 3},
                                                        {"FINALPASS", 4},    {"DATE", 5},        {"TIME", 6}};
    for (const auto& [name, kind] : names)
        if (upper == QLatin1String(name))
            return kind;
    return -1;
}
} // namespace reportengine_detail

const TfrxEngine::TState::NamePlan& TfrxEngine::TState::PlanOfName(const QString& rawName)
{
    // The lookup uses the name as it was written, blanks included, so the trimming and the
    // searches below run once for each spelling.
    if (const auto it = NamePlans.find(rawName); it != NamePlans.end())
        return it->second;
    NamePlan plan;
    plan.Name = rawName.trimmed();
    const QString upper = plan.Name.toUpper();
    plan.System = SystemName(upper);
    // <SUM(...)>: one aggregate call and nothing else (<SUM(a)-SUM(b)> is an expression).
    if (plan.System < 0 && upper.endsWith(QLatin1Char(')'))) {
        const QList<AggregateCall> calls = FindAggregateCalls(plan.Name);
        // The call has to fill the whole name. SUM(a) runs from 0 to 6, the size of the name, and
        // is read as an aggregate; SUM(a)-SUM(b) holds two calls and is left to the expression
        // language.
        if (calls.size() == 1 && calls[0].Start == 0 && calls[0].End == plan.Name.size()) {
            plan.Aggregate = true;
            plan.Function = calls[0].Function;
            plan.Args = SplitArguments(calls[0].Args);
        }
    }
    // The first dot divides the name, so a dot inside a quoted field is kept: Orders."Cust.Name"
    // gives the dataset Orders and the field Cust.Name without its quotes. A name that starts with
    // a dot has no dataset part.
    const int dot = plan.Name.indexOf(QLatin1Char('.'));
    if (dot > 0) {
        plan.DataSet = plan.Name.left(dot).trimmed();
        QString field = plan.Name.mid(dot + 1).trimmed();
        if (field.size() >= 2 && field.startsWith(QLatin1Char('"')) && field.endsWith(QLatin1Char('"')))
            field = field.mid(1, field.size() - 2);
        plan.Field = field;
    }
    return NamePlans.emplace(rawName, std::move(plan)).first->second;
}

bool TfrxEngine::TState::ResolveName(const QString& rawName, QVariant& value)
{
    // The order decides which meaning wins: names of the engine, aggregates, dataset fields, an
    // expression in angle brackets, report variables, and last a bare column of the printing band.
    // False means that none of them knows the name.
    const NamePlan& plan = PlanOfName(rawName);
    switch (plan.System) {
    case 0: value = PageNo; return true;
    case 1: value = TotalPages; return true;
    case 2: value = CurLine; return true;
    case 3: value = CurLineThrough; return true;
    case 4: value = FinalPass; return true;
    case 5: value = QVariant::fromValue(::Date()); return true;
    // The whole days are taken off the date and time, and the fraction that is left is the time of
    // day.
    case 6: value = QVariant::fromValue(TDateTime(::Now().Value() - ::Now().Days())); return true;
    default: break;
    }
    if (plan.Aggregate) {
        value = AggregateValue(plan.Function, plan.Args);
        return true;
    }
    const QString& name = plan.Name;
    // ds."Field" or ds.Field
    if (!plan.DataSet.isEmpty()) {
        const QString& dsName = plan.DataSet;
        const QString& field = plan.Field;
        // Field terms are read for every record: the dataset is looked up once per name.
        auto cached = DataSetByName.constFind(dsName);
        TfrxDataSet* ds = cached != DataSetByName.constEnd() ? cached.value().data() : nullptr;
        if (!ds) {
            ds = R->GetDataSet(dsName);
            if (ds)
                DataSetByName.insert(dsName, ds);
        }
        if (ds) {
            // A dataset no band runs over (the master row of a printed form, read by the page
            // header) opens when a field of it is first read, on its first record.
            if (!ds->Active()) {
                ds->Open();
                ds->First();
            }
            value = ds->Value(field);
            return true;
        }
    }
    // Looked up before the name is taken for an expression, because a variable may have blanks in
    // its name: "Total Owing" is no simple name, yet it must be read as the variable.
    int vi = R->Variables()->IndexOf(name);
    static const QRegularExpression simpleName(QStringLiteral(R"(^[A-Za-z_][\w#]*$)"));
    if (vi < 0 && !simpleName.match(name).hasMatch() && !name.isEmpty()) {
        // <expression>: the value of the expression inside.
        value = Calc(name, CurBand);
        return true;
    }
    if (vi >= 0 && !name.startsWith(QLatin1Char(' '))) {
        QVariant raw = R->Variables()->Items(vi).Value;
        // A variable that holds text holds an expression, which is evaluated each time it is read,
        // so it follows the current record. Other types are given as they are. A blank text gives
        // an empty string instead of going to the script.
        if (raw.metaType().id() == QMetaType::QString) {
            QString expr = raw.toString();
            if (expr.trimmed().isEmpty()) {
                value = QString();
                return true;
            }
            try {
                value = Script->Evaluate(expr);
            } catch (const EAbort&) {
                throw;
            } catch (const Exception& e) {
                // The message names the variable, since the expression that failed does not appear
                // in the memo that used it.
                throw EReportError(QStringLiteral("Variable %1: %2").arg(name, e.Message()));
            }
            return true;
        }
        value = raw;
        return true;
    }
    // A bare column name of the record being printed (ItemType in a printed form's line script).
    if (auto* band = qobject_cast<TfrxDataBand*>(CurBand)) {
        TfrxDataSet* ds = band->DataSet();
        if (ds && ds->Active() && !name.isEmpty() && ds->HasField(name)) {
            value = ds->Value(name);
            return true;
        }
    }
    return false;
}

const TfrxEngine::TState::CalcPlan& TfrxEngine::TState::PlanOfCalc(const QString& expr)
{
    if (const auto it = CalcPlans.find(expr); it != CalcPlans.end())
        return it->second;
    CalcPlan plan;
    plan.Trimmed = expr.trimmed();
    const QString& t = plan.Trimmed;
    // True for one term and nothing around it: <Orders."Price"> qualifies, while <a> + <b> has two
    // opening marks and goes to the script.
    plan.Term = t.startsWith(QLatin1Char('<')) && t.endsWith(QLatin1Char('>')) && t.count(QLatin1Char('<')) == 1;
    if (plan.Term)
        plan.Inner = t.mid(1, t.size() - 2);
    // Two forms are matched: a name ending in #, such as Page#, and dataset."Field" with the field
    // in quotes. The whole text must match, so Page# + 1 does not count.
    static const QRegularExpression plainTerm(QStringLiteral(R"(^([A-Za-z_]\w*#|[A-Za-z_]\w*\."[^"]*")$)"));
    plan.Plain = plainTerm.match(t).hasMatch();
    return CalcPlans.emplace(expr, std::move(plan)).first->second;
}

// Most memos hold a single field, so the short ways come first and the script engine gets what
// they do not answer. Filters, group conditions, highlights, bar codes and aggregates go through
// here as well as memo texts. The component is used for the error text alone and may be null.
QVariant TfrxEngine::TState::Calc(const QString& expr, TfrxComponent* where)
{
    const CalcPlan& plan = PlanOfCalc(expr);
    const QString& t = plan.Trimmed;
    // A single field or variable term is read without the script.
    if (plan.Term) {
        QVariant v;
        if (ResolveName(plan.Inner, v))
            return v;
    }
    // A report variable named as it stands, blanks and all ([Voucher No] of a printed form).
    if (!t.isEmpty() && !t.startsWith(QLatin1Char(' ')) && R->Variables()->IndexOf(t) >= 0) {
        QVariant v;
        if (ResolveName(t, v))
            return v;
    }
    // Terms the expression language does not parse: Page#, ds."Field".
    if (plan.Plain) {
        QVariant v;
        if (ResolveName(t, v))
            return v;
    }
    const QString& text = expr;
    try {
        // The script engine gets the text as it was written. Names it meets come back to
        // ResolveName through OnGetValue, which may call this method again.
        return Script->Evaluate(text);
    } catch (const EReportError&) {
        // An error already worded for the user keeps its text; wrapping it again on each level
        // would bury the component where it arose.
        throw;
    } catch (const EAbort&) {
        throw; // a cancel stays a cancel
    } catch (const Exception& e) {
        throw EReportError(QStringLiteral("%1: error in expression \"%2\": %3")
                               .arg(where ? where->Name() : QStringLiteral("Report"), expr, e.Message()));
    }
}

void TfrxEngine::TState::CallEvent(TfrxComponent* sender, const QString& proc, const char* event)
{
    // No procedure name means the event is not used. A name the script does not hold is an error,
    // so a misspelled event does not pass unnoticed.
    if (proc.isEmpty())
        return;
    if (!Script->HasProcedure(proc))
        throw EReportError(QStringLiteral("%1.%2: script procedure \"%3\" not found")
                               .arg(sender->Name(), QString::fromLatin1(event), proc));
    // Handlers get the component itself as their one argument, so one procedure may serve several
    // views.
    QVariantList args{QVariant::fromValue<QObject*>(sender)};
    try {
        Script->CallFunction(proc, args);
    } catch (const EReportError&) {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw EReportError(QStringLiteral("%1.%2 (%3): %4")
                               .arg(sender->Name(), QString::fromLatin1(event), proc, e.Message()));
    }
}

// Runs the script a component carries in itself. In ShowBand it comes before OnBeforePrint, so the
// event sees what this script has set.
void TfrxEngine::TState::RunObjectScript(TfrxComponent* c)
{
    if (c->ObjectScript().isEmpty())
        return;
    try {
        Script->RunObjectScript(c->ObjectScript().join(QLatin1Char('\n')), c);
    } catch (const EReportError&) {
        throw;
    } catch (const EAbort&) {
        throw;
    } catch (const Exception& e) {
        throw EReportError(QStringLiteral("%1.Script: %2").arg(c->Name(), e.Message()));
    }
}

const TfrxEngine::TState::TextPlan& TfrxEngine::TState::PlanOfText(const TfrxMemoView* memo)
{
    auto it = TextPlans.find(memo);
    // The memo's address is the key, but the plan holds only while the text and the marks are the
    // same as when it was made; otherwise it is made again and replaces the old one.
    if (it != TextPlans.end() && it->second.Source == memo->Text() && it->second.Delimiters == memo->ExpressionDelimiters())
        return it->second;
    TextPlan plan;
    plan.Source = memo->Text();
    plan.Delimiters = memo->ExpressionDelimiters();
    const QString& text = plan.Source;
    const bool brackets = plan.Delimiters == QLatin1String("[,]");
    // The marks come as one string divided at the first comma: "<%,%>" gives "<%" and "%>". The
    // usual "[,]" takes the other search, which knows nested brackets and quotes.
    const QString open = brackets ? QStringLiteral("[") : plan.Delimiters.section(QLatin1Char(','), 0, 0);
    const QString close = brackets ? QStringLiteral("]") : plan.Delimiters.section(QLatin1Char(','), 1);
    int pos = 0;
    for (const auto& p : brackets ? FindExpressions(text) : FindDelimitedExpressions(text, open, close)) {
        // Literal text and expressions take turns: "No [x] of [y]" gives the literals "No ", " of
        // " and an empty one, and the expressions x and y. The last literal is added after the
        // loop even when empty, since ExpandText appends it without a check.
        plan.Literals << text.mid(pos, p.first - pos);
        plan.Expressions << text.mid(p.first + open.size(), p.second - open.size() - close.size());
        pos = p.first + p.second;
    }
    plan.Literals << text.mid(pos);
    return TextPlans.insert_or_assign(memo, std::move(plan)).first->second;
}

QString TfrxEngine::TState::ExpandText(TfrxMemoView* memo)
{
    // The value of the record before must not stay: highlights and OutputView read it after this
    // call. With expressions switched off it stays invalid.
    memo->SetValue(QVariant());
    if (!memo->AllowExpressions())
        return memo->Text();
    // A copy (shared texts): the plans may grow while the expressions run.
    const TextPlan plan = PlanOfText(memo);
    if (plan.Expressions.isEmpty()) {
        memo->SetValue(plan.Source);
        return plan.Source;
    }
    QString result;
    for (qsizetype k = 0; k < plan.Expressions.size(); ++k) {
        result += plan.Literals[k];
        const QString& expr = plan.Expressions[k];
        QVariant v = Calc(expr, memo);
        // With several expressions the value of the last one remains. Highlight conditions see it
        // as Value, and OutputView passes it on to the prepared item when it is a number or a
        // date.
        memo->SetValue(v);
        QString s;
        // A hidden zero leaves no text, but the memo's value is still 0, so a highlight on Value =
        // 0 works.
        if (memo->HideZeros() && frxVarIsNumeric(v) && frxVarToDouble(v) == 0)
            s.clear();
        else if (memo->DisplayFormat()->Kind() != fkText)
            s = memo->DisplayFormat()->FormatValue(v);
        else
            s = frxVarToStr(v);
        result += s;
    }
    result += plan.Literals.constLast();
    // The text goes into a prepared item that lives as long as the report: no spare room.
    result.squeeze();
    return result;
}

// ---------------------------------------------------------------------------------------------
// pages

double TfrxEngine::TState::PageFooterHeight() const
{
    // Hidden footers take no room. A script that shows or hides a footer changes the room on the
    // page from then on, because the sum is made anew each time it is asked for.
    double h = 0;
    for (TfrxBand* b : Page->Bands())
        if (qobject_cast<TfrxPageFooter*>(b) || qobject_cast<TfrxColumnFooter*>(b))
            if (b->Visible())
                h += b->Height();
    return h;
}

void TfrxEngine::TState::StartPage(bool first)
{
    TfrxPreparedPage p;
    p.PaperWidth = Page->PaperWidth();
    p.PaperHeight = Page->PaperHeight();
    p.Orientation = Page->Orientation() == poLandscape ? TfrxPageOrientation::Landscape : TfrxPageOrientation::Portrait;
    p.PaperSize = Page->PaperSize();
    p.LeftMargin = Page->LeftMargin();
    p.TopMargin = Page->TopMargin();
    p.RightMargin = Page->RightMargin();
    p.BottomMargin = Page->BottomMargin();
    // Room for as many items as the page before held: pages of a long list are alike.
    p.Items.reserve(Out->Count() > 0 ? size_t(Out->ItemCount(Out->Count() - 1)) : 0);
    // The page is added before any event or band runs: OutputView writes to the last page, and
    // Engine.ShowBand refuses to work while there is none.
    Out->AddPage(std::move(p));
    ++PageNo;
    CurY = 0;
    CurX = 0;
    CallEvent(Page, Page->OnBeforePrint(), "OnBeforePrint");
    TfrxBand* title = nullptr;
    TfrxPageHeader* header = nullptr;
    TfrxColumnHeader* columnHeader = nullptr;
    // The first band of each kind is the one used; a cast that fails leaves the pointer null, so
    // the search goes on.
    for (TfrxBand* b : Page->Bands()) {
        if (!title)
            title = qobject_cast<TfrxReportTitle*>(b);
        if (!header)
            header = qobject_cast<TfrxPageHeader*>(b);
        if (!columnHeader)
            columnHeader = qobject_cast<TfrxColumnHeader*>(b);
    }
    InPageBand = true;
    if (first && title && Page->TitleBeforeHeader())
        ShowBand(title);
    if (header && (!first || header->PrintOnFirstPage()))
        ShowBand(header);
    if (first && title && !Page->TitleBeforeHeader())
        ShowBand(title);
    if (columnHeader)
        ShowBand(columnHeader);
    InPageBand = false;
    // Set after the page bands, so columns start below the title and the headers and each further
    // column begins at this same height.
    Column = 0;
    ColumnTop = CurY;
    ColumnBottom = CurY;
    // Nothing of the data stands on the new page yet: a reprinted header that does not fit
    // prints anyway instead of asking for one more page.
    DataOnPage = false;
    if (!first) {
        // A copy, so that this walk does not depend on the list staying unchanged while the bands
        // and their scripts run.
        QList<TfrxBand*> reprint = Reprint;
        for (TfrxBand* b : reprint)
            ShowBand(b);
    }
    DataOnPage = false;
}

void TfrxEngine::TState::EndPage(bool last)
{
    InPageBand = true;
    double bottom = Page->ContentHeight();
    QList<TfrxBand*> footers;
    // Column footers come first and so stand above the page footers, whatever their order in the
    // design.
    for (TfrxBand* b : Page->Bands())
        if (qobject_cast<TfrxColumnFooter*>(b))
            footers.append(b);
    for (TfrxBand* b : Page->Bands()) {
        auto* pf = qobject_cast<TfrxPageFooter*>(b);
        if (!pf)
            continue;
        // Unlike a hidden footer, one skipped here by its first or last page setting is left out
        // of the height below too, so the footers that remain still stand at the very bottom.
        if (PageNo == 1 && !pf->PrintOnFirstPage())
            continue;
        if (last && !pf->PrintOnLastPage())
            continue;
        footers.append(b);
    }
    double h = 0;
    for (TfrxBand* b : footers)
        h += b->Height();
    if (Page->EndlessHeight()) {
        // The page is as tall as what it holds (never shorter than its paper).
        const double need = CurY + h;
        if (need > bottom) {
            CurrentPage().PaperHeight += frxPixelsToMm(need - bottom);
            bottom = need;
        }
    }
    // Footers stand at the bottom of the page: with a content height of 1000, footers of 40
    // together and data down to 600, they start at 960. If the data already reaches further down,
    // they follow it instead of printing over it.
    CurY = std::max(CurY, bottom - h);
    for (TfrxBand* b : footers) {
        ShowBand(b);
        // Cleared once the footer has printed, so totals in a page footer count for one page
        // unless the call asks for a running total.
        ResetAggregates(b);
    }
    // Overlays print over the page at their own top.
    for (TfrxBand* b : Page->Bands())
        if (qobject_cast<TfrxOverlay*>(b)) {
            CurY = 0;
            ShowBand(b);
        }
    InPageBand = false;
    // A finished page is kept packed (a long report holds many pages).
    Out->Pack(Out->Count() - 1);
    CallEvent(Page, Page->OnAfterPrint(), "OnAfterPrint");
}

void TfrxEngine::TState::NewPageFromData()
{
    // A block kept together moves to the new page when it did not begin at the page's top.
    std::vector<TfrxPreparedItem> moved;
    double movedHeight = 0;
    // The move needs a block that is open, that began below other data and that began on this very
    // page. If the page has changed since, its first part has already gone out and has to stay
    // where it is.
    bool move = KeepDepth > 0 && KeepMovable && KeepPage == Out->Count() - 1;
    if (move) {
        auto& items = CurrentPage().Items;
        if (KeepItem < int(items.size())) {
            // The block's items leave the page before EndPage runs. Afterwards the footers would
            // follow them in the same list and be moved too, and the page would already be packed.
            moved.assign(items.begin() + KeepItem, items.end());
            items.erase(items.begin() + KeepItem, items.end());
        }
        movedHeight = CurY - KeepY;
    }
    EndPage(false);
    StartPage(false);
    if (move) {
        // Item bounds are in millimetres while CurY is in report units. A block from 900 to 980 on
        // a page whose headers end at 100 moves by -800 units, and the next band goes to 100 + 80
        // = 180.
        double dy = frxPixelsToMm(CurY - KeepY);
        auto& items = CurrentPage().Items;
        // The block now starts here, behind the new page's headers, and the marks follow it. It
        // may not move a second time: a block longer than a page would otherwise be carried on
        // without end.
        KeepItem = int(items.size());
        KeepPage = Out->Count() - 1;
        KeepY = CurY;
        KeepMovable = false;
        for (auto& it : moved) {
            it.Bounds.translate(0, dy);
            items.push_back(std::move(it));
        }
        CurY += movedHeight;
    }
}

// A memo taller than the room left on the page prints the lines that fit and goes on at the top
// of the next pages; returns where its last piece ends.
double TfrxEngine::TState::OutputMemoOverPages(TfrxMemoView* memo, double x, double top, double w, const QString& text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    const double gaps = 2 * memo->GapY();
    std::vector<double> heights;
    heights.reserve(size_t(lines.size()));
    // Each line is measured for itself, so one that wraps counts with all its rows. The gaps are
    // taken off, because a piece of several lines has them once.
    for (const QString& line : lines)
        heights.push_back(std::max(0.0, TextHeight(Metrics, memo, line, w) - gaps));
    qsizetype i = 0;
    for (;;) {
        // Measured anew for each page, as headers and footers may differ. With 100 units of room
        // and five lines of 40 the pieces hold 2, 2 and 1 lines.
        const double room = FreeBottom() - top - gaps;
        qsizetype n = 0;
        double used = 0;
        // At least one line a page, so that a line taller than a page cannot hold the report.
        while (i + n < lines.size() && (n == 0 || used + heights[size_t(i + n)] <= room + 0.01)) {
            used += heights[size_t(i + n)];
            ++n;
        }
        OutputView(memo, x, top, w, used + gaps, lines.mid(i, n).join(QLatin1Char('\n')));
        i += n;
        if (i >= lines.size())
            return top + used + gaps;
        // The new page prints its headers and leaves CurY below them, which is where the next
        // piece begins.
        NewPageFromData();
        top = CurY;
    }
}

void TfrxEngine::TState::OutputView(TfrxView* view, double x, double y, double w, double h, const QString& text, double lowered)
{
    TfrxPreparedItem item;
    TfrxItemStyle st;
    // Views that are not printed still go out: the preview shows them and answers their clicks,
    // the printer and the exports leave them out.
    st.Printable = view->Printable();
    st.RowLift = frxPixelsToMm(lowered);
    // From here on everything is in millimetres from the edge of the paper, so the margins are
    // added to the place inside the content area.
    double ox = Page->LeftMargin() + frxPixelsToMm(x);
    double oy = Page->TopMargin() + frxPixelsToMm(y);
    item.Bounds = QRectF(ox, oy, frxPixelsToMm(w), frxPixelsToMm(h));
    st.Name = view->Name();
    // The memos of one row usually carry the same drill tag: they share one copy of it.
    if (view->TagStr() != LastTagStr) {
        LastTagStr = view->TagStr();
        LastTagStr.squeeze(); // a tag built by a script keeps no spare room
    }
    item.TagStr = LastTagStr;
    st.Hint = view->Hint();
    st.Tag = view->Tag();
    st.FillColor = frxColorToQColor(view->Color());
    st.Frame.Sides = view->Frame()->Typ() & fsAll;
    st.Frame.Width = view->Frame()->Width();
    st.Frame.Color = frxColorToQColor(view->Frame()->Color());
    if (auto* memo = qobject_cast<TfrxMemoView*>(view)) {
        item.Kind = TfrxItemKind::Text;
        item.Text = text;
        QVariant v = memo->Value();
        // Other values are left out; their text in the item says the same.
        if (frxVarIsNumeric(v) || VarIsDateTime(v))
            item.Value = v;
        st.Font = PreparedFont(memo->Font());
        st.FontColor = frxColorToQColor(memo->Font()->Color());
        st.HAlign = PreparedHAlign(memo->HAlign());
        st.VAlign = PreparedVAlign(memo->VAlign());
        st.WordWrap = memo->WordWrap();
        st.Rotation = memo->Rotation();
        st.GapX = frxPixelsToMm(memo->GapX());
        st.GapY = frxPixelsToMm(memo->GapY());
    } else if (qobject_cast<TfrxLineView*>(view)) {
        item.Kind = TfrxItemKind::Line;
        // A line has no frame of its own: width and colour of its frame become the pen, and the
        // empty frame keeps a box from being drawn around it.
        st.Frame = TfrxPreparedFrame();
        st.Pen.Width = view->Frame()->Width();
        st.Pen.Color = frxColorToQColor(view->Frame()->Color());
        st.FillColor = QColor();
    } else if (auto* shape = qobject_cast<TfrxShapeView*>(view)) {
        // Any shape other than an ellipse or a diamond goes out as a rectangle.
        item.Kind = shape->Shape() == skEllipse ? TfrxItemKind::Ellipse
            : shape->Shape() == skDiamond     ? TfrxItemKind::Diamond
                                              : TfrxItemKind::Rect;
        st.Frame = TfrxPreparedFrame();
        st.Pen.Width = view->Frame()->Width();
        st.Pen.Color = frxColorToQColor(view->Frame()->Color());
    } else if (auto* pic = qobject_cast<TfrxPictureView*>(view)) {
        item.Kind = TfrxItemKind::Picture;
        st.Picture = pic->Picture();
        st.Stretch = pic->Stretched();
        st.KeepAspect = pic->KeepAspectRatio();
        st.Center = pic->Center();
    } else if (auto* bc = qobject_cast<TfrxBarCodeView*>(view)) {
        item.Kind = TfrxItemKind::Barcode;
        st.BarcodeText = text;
        item.Text = text;
        switch (bc->BarType()) {
        case 1: st.BarcodeType = TfrxBarcodeType::Code128A; break;
        case 2: st.BarcodeType = TfrxBarcodeType::Code128B; break;
        case 3: st.BarcodeType = TfrxBarcodeType::Code128C; break;
        default: st.BarcodeType = TfrxBarcodeType::Code128Auto; break;
        }
        st.BarcodeShowText = bc->ShowText();
        st.Font = PreparedFont(bc->Font());
        st.FontColor = frxColorToQColor(bc->Font()->Color());
    } else {
        // Cross-tabs and charts do not come here themselves: the first go out cell by cell as
        // memos, the second as a picture. Any other kind of view leaves no item.
        return;
    }
    st.Cursor = view->Cursor();
    st.OnPreviewClick = view->OnPreviewClick();
    st.OnPreviewDblClick = view->OnPreviewDblClick();
    // Items of a view that look as one of its last few share that one's style (a figure printed
    // red when negative goes between two looks).
    std::vector<std::shared_ptr<const TfrxItemStyle>>& recent = LastStyle[view];
    auto same = std::find_if(recent.begin(), recent.end(), [&](const auto& s) { return *s == st; });
    if (same == recent.end()) {
        // Four looks are kept for each view, the newest in front, and the oldest goes when a fifth
        // comes. Items already written keep their own reference to a style, so dropping one here
        // does not harm them.
        if (recent.size() >= 4)
            recent.pop_back();
        recent.insert(recent.begin(), std::make_shared<const TfrxItemStyle>(std::move(st)));
        same = recent.begin();
    }
    // Styles are shared and constant; an item that needs another look has to get another style and
    // must not change this one.
    item.Style = *same;
    CurrentPage().Items.push_back(std::move(item));
}

namespace reportengine_detail {
// What one view will print this time. Alignment, stretching and shifting change these numbers and
// not the view, so nothing of it has to be undone after the band.
struct ViewPrint {
    TfrxView* View;
    QString Text;
    double Left, Top, Width, Height;
    // The place in the design, before any growth. Stretching compares these to tell which view
    // stands below which.
    double OrigTop, OrigBottom;
    double Delta = 0; // growth by stretching
    double Lowered = 0; // moved down to the bottom of the grown band
};
} // namespace reportengine_detail

namespace reportengine_detail {

// A script may have set a band's size or a view's place beyond any paper: refused, as the
// layout reader refuses such values.
void CheckLayoutRange(const TfrxComponent* c)
{
    if (std::abs(c->Left()) > frxMaxLayoutValue || std::abs(c->Top()) > frxMaxLayoutValue || std::abs(c->Width()) > frxMaxLayoutValue
        || std::abs(c->Height()) > frxMaxLayoutValue)
        throw EReportError(QStringLiteral("%1: its size or place is out of range (left %2, top %3, width %4, height %5)")
                               .arg(c->Name())
                               .arg(c->Left())
                               .arg(c->Top())
                               .arg(c->Width())
                               .arg(c->Height()));
}

} // namespace reportengine_detail

// Prints one band with its views, and then its child band. It runs the scripts, works out texts
// and sizes, breaks the page if needed, writes the items and undoes what the scripts changed. The
// result is false when the report is stopped or the band is hidden. The callback is told the
// visibility in both cases, before any view is prepared.
bool TfrxEngine::TState::ShowBand(TfrxBand* band, const std::function<void(bool)>& afterBeforePrint)
{
    using reportengine_detail::CheckLayoutRange;
    if (Stopped)
        return false;
    // The free space a script read is the room before this band, no longer after it.
    FreeSpaceAsked = false;
    // A script that prints bands from their own events would recurse without end.
    if (BandDepth > 32)
        throw EReportError(QStringLiteral("%1: bands print each other without end (Engine.ShowBand or "
                                          "Engine.NewPage in a band event?)").arg(band->Name()));
    ++BandDepth;
    // Counts down on each way out, exceptions included; otherwise some failed prints would use up
    // the allowed depth.
    struct DepthGuard {
        int& d;
        ~DepthGuard() { --d; }
    } depthGuard{BandDepth};
    TfrxBand* savedBand = CurBand;
    CurBand = band;
    // What scripts, highlights and pictures change on the band and its views lasts this one
    // print: each change is noted just before it is made (NoteChange) and undone afterwards.
    // Host code may change anything, so with a host hook everything is noted up front.
    BandStates states;
    states.Band = band;
    QList<TfrxView*> views;
    for (TfrxComponent* c : band->Objects())
        if (auto* v = qobject_cast<TfrxView*>(c))
            views.append(v);
    if (R->OnBeforePrintHost) {
        states.Note(Snapshots, band, -1);
        for (TfrxView* v : views)
            states.Note(Snapshots, v, -1);
    }
    // Entered before the first script runs, because NoteChange looks for the band in this list and
    // would otherwise note nothing.
    Printing.push_back(&states);
    auto restore = [&]() {
        // Takes out this very entry by its address. It points to a local of this call and must not
        // stay in the list once the call has ended.
        Printing.erase(std::remove(Printing.begin(), Printing.end(), &states), Printing.end());
        states.Restore();
        CurBand = savedBand;
    };
    try {
        CheckCancelled();
        if (R->OnBeforePrintHost)
            R->OnBeforePrintHost(band);
        RunObjectScript(band);
        CallEvent(band, band->OnBeforePrint(), "OnBeforePrint");
        CheckLayoutRange(band);
        // Read after the scripts, so that a band can decide for each record whether it prints.
        bool visible = band->Visible();
        if (afterBeforePrint)
            afterBeforePrint(visible);
        if (!visible) {
            restore();
            return false;
        }
        if (qobject_cast<TfrxGroupHeader*>(band))
            LastText.clear();
        // A band without a width of its own is as wide as the page's content; right, centred and
        // full-width views are placed by this.
        double bandWidth = band->Width() > 0 ? band->Width() : Page->ContentWidth();
        QList<ViewPrint> prints;
        for (TfrxView* v : views) {
            if (R->OnBeforePrintHost)
                R->OnBeforePrintHost(v);
            RunObjectScript(v);
            CallEvent(v, v->OnBeforePrint(), "OnBeforePrint");
            CheckLayoutRange(v);
            if (!v->Visible())
                continue;
            ViewPrint p{v, QString(), v->Left(), v->Top(), v->Width(), v->Height(), v->Top(), v->Top() + v->Height()};
            switch (v->Align()) {
            case baWidth: p.Left = 0; p.Width = bandWidth; break;
            case baLeft: p.Left = 0; break;
            case baRight: p.Left = bandWidth - p.Width; break;
            case baCenter: p.Left = (bandWidth - p.Width) / 2; break;
            // Placed by the design height for now. If the band grows, the view is lowered to the
            // new bottom further down.
            case baBottom: p.Top = band->Height() - p.Height; break;
            case baClient: p.Left = 0; p.Top = 0; p.Width = bandWidth; p.Height = band->Height(); break;
            default: break;
            }
            if (auto* memo = qobject_cast<TfrxMemoView*>(v)) {
                // The text is worked out before OnAfterData, so the handler finds the value of
                // this record in the memo.
                p.Text = ExpandText(memo);
                CallEvent(v, v->OnAfterData(), "OnAfterData");
                if (!memo->Highlight()->Condition().trimmed().isEmpty() && memo->Highlight()->Active()) {
                    // The condition can speak of Value. A memo whose expressions are switched off
                    // has no value, and its text stands in.
                    Script->SetVariable(QStringLiteral("Value"), memo->Value().isValid() ? memo->Value() : QVariant(p.Text));
                    QVariant cond = Calc(memo->Highlight()->Condition(), memo);
                    if (cond.toBool()) {
                        // The memo is shared by all records, so its font and colour are noted
                        // before the highlight changes them. Without that, one negative figure
                        // would colour all rows after it.
                        states.NoteFont(memo->Font());
                        memo->Font()->Assign(*memo->Highlight()->Font());
                        if (memo->Highlight()->Color() != clNone) {
                            states.Note(Snapshots, memo, memo->metaObject()->indexOfProperty("Color"));
                            memo->SetColor(memo->Highlight()->Color());
                        }
                    }
                }
                if (memo->SuppressRepeated()) {
                    // The full text is stored, not the blanked one. For A, A, A, B the row prints
                    // A, blank, blank, B; storing the blank would bring A back in the third row.
                    auto it = LastText.find(memo);
                    QString shown = p.Text;
                    if (it != LastText.end() && it.value() == shown)
                        p.Text.clear();
                    LastText.insert(memo, shown);
                }
                if (memo->AutoWidth()) {
                    p.Width = TextWidth(Metrics, memo, p.Text);
                    // The right edge stays where the design has it and the memo grows or shrinks
                    // to the left.
                    if (memo->HAlign() == haRight)
                        p.Left = v->Left() + v->Width() - p.Width;
                }
                if (memo->StretchMode() != smDontStretch) {
                    // Measured after the automatic width, since the height of wrapped text depends
                    // on the width used.
                    double need = TextHeight(Metrics, memo, p.Text, p.Width);
                    if (need > p.Height || memo->StretchMode() == smActualHeight) {
                        // With smActualHeight this may be negative: a memo of 40 that needs 18
                        // shrinks by 22. In the other modes a memo only grows.
                        p.Delta = need - p.Height;
                        p.Height = need;
                    }
                }
            } else if (auto* bc = qobject_cast<TfrxBarCodeView*>(v)) {
                if (!bc->Expression().trimmed().isEmpty())
                    p.Text = frxVarToStr(Calc(bc->Expression(), bc));
                else {
                    QString t = bc->Text();
                    auto parts = FindExpressions(t);
                    // From the last expression to the first, because each replacement changes the
                    // length of the text behind it and would make later positions wrong.
                    for (int i = int(parts.size()) - 1; i >= 0; --i)
                        t.replace(parts[i].first, parts[i].second,
                                  frxVarToStr(Calc(t.mid(parts[i].first + 1, parts[i].second - 2), bc)));
                    p.Text = t;
                }
            } else if (auto* pic = qobject_cast<TfrxPictureView*>(v)) {
                if (!pic->DataField().isEmpty()) {
                    TfrxDataSet* ds = R->GetDataSet(pic->DataSetName());
                    if (!ds)
                        throw EReportError(QStringLiteral("%1: dataset \"%2\" not found").arg(pic->Name(), pic->DataSetName()));
                    QImage img;
                    img.loadFromData(ds->Value(pic->DataField()).toByteArray());
                    // Noted whole before the new picture goes in, so that the picture from the
                    // design is back after this print.
                    states.Note(Snapshots, pic, -1);
                    pic->SetPicture(img);
                } else if (!pic->FileLink().isEmpty()) {
                    QString link = pic->FileLink();
                    auto parts = FindExpressions(link);
                    // A link that is one bracketed expression and nothing else is evaluated to
                    // give the file name. Any other link is used as it stands.
                    if (parts.size() == 1 && parts[0].first == 0 && parts[0].second == link.size())
                        link = frxVarToStr(Calc(link.mid(1, link.size() - 2), pic));
                    states.Note(Snapshots, pic, -1);
                    pic->LoadFromFile(link);
                }
            }
            prints.append(p);
        }
        // Stretch: the band grows with its stretched views; views below a grown view move down.
        double height = band->Height();
        if (band->Stretched()) {
            // Views are handled from top to bottom, so when one asks how far those above it moved,
            // their places are already final. A stable sort keeps the design order of views at the
            // same height.
            std::stable_sort(prints.begin(), prints.end(), [](const ViewPrint& a, const ViewPrint& b) { return a.OrigTop < b.OrigTop; });
            for (int i = 0; i < prints.size(); ++i) {
                double shift = 0;
                for (int j = 0; j < i; ++j) {
                    const ViewPrint& above = prints[j];
                    // Only a view that stands over this one in the same strip of the page pushes
                    // it down; a tall memo in the left column leaves the right column alone.
                    bool overlaps = prints[i].Left < above.Left + above.Width && above.Left < prints[i].Left + prints[i].Width;
                    if (above.OrigBottom <= prints[i].OrigTop + 0.01 && overlaps && prints[i].View->ShiftMode() != smDontShift)
                        shift = std::max(shift, (above.Top - above.OrigTop) + above.Delta);
                }
                prints[i].Top += shift;
                height = std::max(height, prints[i].Top + prints[i].Height);
            }
            for (auto& p : prints)
                if (auto* memo = qobject_cast<TfrxMemoView*>(p.View))
                    if (memo->StretchMode() == smMaxHeight)
                        p.Height = height - p.Top;
            // A view aligned to the band's bottom stays at the bottom of the grown band.
            for (auto& p : prints)
                if (p.View->Align() == baBottom && height - p.Height > p.Top) {
                    // The distance is passed on to the prepared item in its style, beside the new
                    // place.
                    p.Lowered = height - p.Height - p.Top;
                    p.Top += p.Lowered;
                }
        } else {
            // In a band that does not grow, a stretched memo is cut at the band's bottom, or it
            // would run into the next band.
            for (auto& p : prints)
                if (auto* memo = qobject_cast<TfrxMemoView*>(p.View))
                    if (memo->StretchMode() != smDontStretch)
                        p.Height = std::min(p.Height, std::max(0.0, height - p.Top));
        }
        CallEvent(band, band->OnAfterCalcHeight(), "OnAfterCalcHeight");
        // Page break when the band does not fit (a band taller than a page prints anyway).
        bool pageBand = InPageBand || qobject_cast<TfrxPageHeader*>(band) || qobject_cast<TfrxPageFooter*>(band)
            || qobject_cast<TfrxColumnHeader*>(band) || qobject_cast<TfrxColumnFooter*>(band)
            || qobject_cast<TfrxOverlay*>(band);
        // The bands of the data (rows, their headers and footers, group headers and footers) of
        // a multi-column page go down one column, then the next; a report title or summary spans
        // the page below the lowest column.
        const bool columned = !pageBand && Page->Columns() > 1;
        // These two start below the lowest column of the page and set the column count back, so
        // what follows begins again in the first column.
        const bool fullWidth = qobject_cast<TfrxReportTitle*>(band) || qobject_cast<TfrxReportSummary*>(band);
        const bool inColumns = columned && !fullWidth;
        if (columned && fullWidth) {
            CurY = std::max(CurY, ColumnBottom);
            Column = 0;
        }
        // The small allowance keeps rounding from starting a page for a band that fits exactly.
        if (!pageBand && !Page->EndlessHeight() && CurY + height > FreeBottom() + 0.01 && DataOnPage) {
            if (inColumns && Column + 1 < Page->Columns()) {
                // The next column starts beside the first one at the same height; a new page is
                // begun once the last column is full.
                ++Column;
                CurY = ColumnTop;
            } else {
                NewPageFromData();
            }
        }
        const double x0 = inColumns ? Column * ColumnWidth() : 0;
        double y = CurY;
        double crossEnd = -1;
        // A band taller than the room a page has goes on over the next pages: a view that
        // does not fit where it stands begins the next page.
        const bool split = !pageBand && !Page->EndlessHeight() && y + height > FreeBottom() + 0.01;
        // How much of the band's height has gone out on earlier pages. A view stands at y + its
        // top - consumed: with y at 100 and a free bottom of 1000, a view at 950 of height 200
        // does not fit, so consumed becomes 950 and the view goes to the top of the new page.
        double consumed = 0;
        if (split)
            std::stable_sort(prints.begin(), prints.end(), [](const ViewPrint& a, const ViewPrint& b) {
                return a.Top < b.Top || (a.Top == b.Top && a.Height < b.Height); // the shorter first, beside a long one
            });
        for (const auto& p : prints) {
            if (split) {
                // A view that already stands at the top of its page is not moved again, which ends
                // the loop. A view taller than a page counts as one page high here and is printed
                // all the same.
                while (p.Top - consumed > 0.01 && y + p.Top - consumed + std::min(p.Height, FreeBottom()) > FreeBottom() + 0.01) {
                    consumed = p.Top;
                    NewPageFromData();
                    y = CurY;
                }
            }
            // A view beside a memo that went on over pages stands at the top of the last one.
            const double top = std::max(y + p.Top - consumed, split ? y : -1e300);
            if (auto* memo = qobject_cast<TfrxMemoView*>(p.View);
                memo && split && top + p.Height > FreeBottom() + 0.01 && p.Text.contains(QLatin1Char('\n'))) {
                const double end = OutputMemoOverPages(memo, x0 + p.Left, top, p.Width, p.Text);
                y = CurY;
                // Chosen so that views below go on where the memo ended. With the memo at 50, a
                // height of 1200, y at 100 and an end at 300, consumed becomes 1250 - 200 = 1050,
                // and a view at 1250 prints at 100 + 1250 - 1050 = 300.
                consumed = p.Top + p.Height - (end - y);
                continue;
            }
            if (auto* cross = qobject_cast<TfrxCrossView*>(p.View)) {
                // A cross-tab breaks pages itself and tells where it ended; the band's height in
                // the design says nothing about that.
                crossEnd = PrintCross(cross, x0 + p.Left, top);
                continue;
            }
            if (auto* chart = qobject_cast<TfrxChartView*>(p.View)) {
                PrintChart(chart, x0 + p.Left, top);
                continue;
            }
            OutputView(p.View, x0 + p.Left, top, p.Width, p.Height, p.Text, p.Lowered);
        }
        // After a cross-tab the next band follows its last row. Otherwise the part of the band not
        // yet consumed is added to the current page's position.
        CurY = crossEnd >= 0 ? crossEnd : y + height - consumed;
        if (columned) {
            // Keeps the lowest end of all columns, since the current one may be shorter than one
            // before it. A band of full width also moves the top at which the columns below it
            // start.
            ColumnBottom = std::max(ColumnBottom, CurY);
            if (fullWidth)
                ColumnTop = CurY;
        }
        if (!pageBand)
            DataOnPage = true;
        // Called for the hidden views of the band as well; the hidden ones were left out of the
        // output, not of this list.
        for (TfrxView* v : views)
            CallEvent(v, v->OnAfterPrint(), "OnAfterPrint");
        CallEvent(band, band->OnAfterPrint(), "OnAfterPrint");
        TfrxChild* child = band->Child();
        // The band's changes are undone before the child prints, so the child has its own states
        // and its own current band.
        restore();
        if (child && child != band)
            ShowBand(child);
        return true;
    } catch (...) {
        // An exception from a script must not leave the band with a changed look or still listed
        // as printing.
        restore();
        throw;
    }
}

// ---------------------------------------------------------------------------------------------
// data

bool TfrxEngine::TState::Accept(DataNode* node)
{
    // A blank filter takes each record. Otherwise the filter is evaluated with the dataset
    // standing on the record in question.
    const QString& f = node->Band->Filter();
    if (f.trimmed().isEmpty())
        return true;
    return Calc(f, node->Band).toBool();
}

void TfrxEngine::TState::FirstRec(DataNode* node, TfrxDataSet* ds)
{
    ds->First();
    while (!ds->Eof() && !Accept(node))
        ds->Next();
}

void TfrxEngine::TState::NextRec(DataNode* node, TfrxDataSet* ds)
{
    ds->Next();
    while (!ds->Eof() && !Accept(node))
        ds->Next();
}

void TfrxEngine::TState::PriorRec(DataNode* node, TfrxDataSet* ds)
{
    // Goes back to the last record the filter took, and stops at the first record in any case.
    // RunNode calls it after at least one record has been taken, so there is one to find.
    ds->Prior();
    while (ds->RecNo() > 1 && !Accept(node))
        ds->Prior();
}

void TfrxEngine::TState::ShowGroupHeader(TfrxGroupHeader* gh)
{
    // On a page without data nothing is done, so the first group does not leave an empty page in
    // front of it.
    if (gh->StartNewPage() && DataOnPage)
        NewPageFromData();
    if (gh->KeepTogether()) {
        // Marks where the block begins, before the header itself prints. KeepMovable is false at
        // the top of a page, where moving to another page would gain no room.
        if (KeepDepth == 0) {
            KeepPage = Out->Count() - 1;
            KeepItem = int(CurrentPage().Items.size());
            KeepY = CurY;
            KeepMovable = DataOnPage;
        }
        ++KeepDepth;
    }
    ShowBand(gh);
    // Entered after the header has printed: if the header itself goes to a new page, StartPage
    // does not print it there a second time.
    if (gh->ReprintOnNewPage())
        Reprint.append(gh);
}

void TfrxEngine::TState::ShowGroupFooter(DataNode* node, int index)
{
    TfrxGroupHeader* gh = node->Groups[index];
    TfrxGroupFooter* gf = node->GroupFooters[index];
    // Taken off the list before the footer prints. If the footer has to go to a new page, the
    // header of the group that is ending is not repeated above it.
    Reprint.removeAll(gh);
    if (gf) {
        ShowBand(gf);
        ResetAggregates(gf);
    }
    // Cleared after the footer, so that totals written in the group header start from nothing for
    // the next group.
    ResetAggregates(gh);
    if (gh->KeepTogether() && KeepDepth > 0)
        --KeepDepth;
}

void TfrxEngine::TState::RunNode(DataNode* node)
{
    // Runs one data band over its records: header, group headers, the band, its details for each
    // record, group footers where a condition changes, and the footer. It calls itself for the
    // details, so each master record runs them from their first record.
    TfrxDataBand* band = node->Band;
    TfrxDataSet* ds = nullptr;
    if (!band->DataSetName().isEmpty()) {
        ds = R->GetDataSet(band->DataSetName());
        if (!ds)
            throw EReportError(QStringLiteral("%1: dataset \"%2\" not found").arg(band->Name(), band->DataSetName()));
    }
    std::unique_ptr<TfrxUserDataSet> rowCounter;
    if (!ds) {
        // A band with neither a dataset nor a row count prints nothing, not even its header.
        if (band->RowCount() <= 0)
            return;
        if (band->RowCount() > frxMaxRowCount)
            throw EReportError(QStringLiteral("%1: a row count of %2 is more than the %3 rows a band may print")
                                   .arg(band->Name())
                                   .arg(band->RowCount())
                                   .arg(frxMaxRowCount));
        // A band without a dataset gets one of its own with a field ROW counting from 1, so the
        // loop below needs no second form. It is destroyed when this run of the band ends, and
        // nothing may keep a pointer to it.
        rowCounter = std::make_unique<TfrxUserDataSet>();
        rowCounter->SetFields({QStringLiteral("ROW")});
        for (int i = 1; i <= band->RowCount(); ++i)
            rowCounter->AddRow({i});
        ds = rowCounter.get();
    }
    auto* query = qobject_cast<TfrxIBXQuery*>(ds);
    // A query that depends on a master is closed so that it opens again with the values of the
    // master's current record; left open it would repeat the rows of the record before.
    if (query && !query->MasterName().isEmpty())
        query->Close();
    if (!ds->Active())
        ds->Open();
    FirstRec(node, ds);
    // Without an accepted record neither the header nor the footer prints.
    if (ds->Eof()) {
        return;
    }
    Lines[band] = 0;
    LinesThrough[band] = 0;
    if (node->Header) {
        ShowBand(node->Header);
        if (node->Header->ReprintOnNewPage())
            Reprint.append(node->Header);
    }
    const int n = int(node->Groups.size());
    QVariantList current;
    // The conditions of the first record, read before any group header prints. They are what the
    // next records are compared with.
    for (int i = 0; i < n; ++i)
        current << Calc(node->Groups[i]->Condition(), node->Groups[i]);
    for (int i = 0; i < n; ++i)
        ShowGroupHeader(node->Groups[i]);
    while (!ds->Eof() && !Stopped) {
        int line = ++Lines[band];
        const int through = ++LinesThrough[band];
        CurLine = line;
        CurLineThrough = through;
        // The count that runs through the groups is used here, so the first record stays with the
        // header and each later one begins a page, also right after a group change.
        if (band->StartNewPage() && through > 1 && DataOnPage)
            NewPageFromData();
        if (band->KeepTogether() && KeepDepth == 0) {
            KeepPage = Out->Count() - 1;
            KeepItem = int(CurrentPage().Items.size());
            KeepY = CurY;
            KeepMovable = DataOnPage;
        }
        if (band->KeepTogether())
            ++KeepDepth;
        ShowBand(band, [&](bool visible) {
            CurLine = line;
            CurLineThrough = through;
            // Called from inside ShowBand, once the band's scripts have set its visibility, so
            // hidden records can be left out of the totals.
            Accumulate(band, visible);
        });
        for (DataNode* d : node->Details) {
            RunNode(d);
            // The details have set the line numbers to their own; what still prints for this
            // master record needs the master's numbers again.
            CurLine = line;
            CurLineThrough = through;
        }
        if (band->KeepTogether())
            --KeepDepth;
        NextRec(node, ds);
        if (ds->Eof() || n == 0)
            continue;
        QVariantList next;
        for (int i = 0; i < n; ++i)
            next << Calc(node->Groups[i]->Condition(), node->Groups[i]);
        // The outermost group whose condition changed. The groups inside it end as well, even if
        // their own conditions are the same: with Country and City, a new country closes City and
        // then Country, and opens Country and then City.
        int changed = -1;
        for (int i = 0; i < n; ++i)
            if (!VariantEqual(next[i], current[i])) {
                changed = i;
                break;
            }
        if (changed < 0)
            continue;
        // The footers belong to the group that has ended, so the dataset goes back to its last
        // record while they print and then forward again. Without this they would show the fields
        // of the next group.
        PriorRec(node, ds);
        for (int i = n - 1; i >= changed; --i)
            ShowGroupFooter(node, i);
        NextRec(node, ds);
        current = next;
        // A new group numbers its records from 1 again.
        Lines[band] = 0;
        for (int i = changed; i < n; ++i)
            ShowGroupHeader(node->Groups[i]);
    }
    // A stopped report ends here without footers.
    if (Stopped)
        return;
    if (n > 0 || node->Footer) {
        // The loop has run past the last record; the closing footers read their fields from it, so
        // the dataset goes back once more and is moved to the end again afterwards.
        PriorRec(node, ds);
        for (int i = n - 1; i >= 0; --i)
            ShowGroupFooter(node, i);
        if (node->Header)
            Reprint.removeAll(node->Header);
        if (node->Footer) {
            ShowBand(node->Footer);
            ResetAggregates(node->Footer);
        }
        NextRec(node, ds);
    } else if (node->Header) {
        Reprint.removeAll(node->Header);
    }
}

void TfrxEngine::TState::PrintChart(TfrxChartView* chart, double x, double y)
{
    // The chart gets its values through Calc, so its expressions may name fields, variables and
    // aggregates like those of a memo.
    chart->FillData(R, [this, chart](const QString& e) { return Calc(e, chart); });
    double w = chart->Width(), h = chart->Height();
    if (chart->Align() == baWidth || chart->Align() == baClient)
        w = Page->ContentWidth();
    // The chart goes out as a picture by way of a view that lives for this call. Name, tag and
    // hint are copied so that the item can still be told apart and clicked. The image has twice
    // the size in both directions, for a sharper print.
    TfrxPictureView pic;
    pic.SetName(chart->Name());
    pic.SetTagStr(chart->TagStr());
    pic.SetHint(chart->Hint());
    pic.SetPicture(chart->Render(int(w * 2), int(h * 2)));
    OutputView(&pic, x, y, w, h, QString());
}

void TfrxEngine::TState::PrintPageViews(TfrxReportPage* page)
{
    // Views that stand on the page itself and in no band. They print after all data bands, at
    // their own height or below the data, whichever is lower.
    for (TfrxComponent* c : page->Objects()) {
        auto* v = qobject_cast<TfrxView*>(c);
        if (!v)
            continue;
        CallEvent(v, v->OnBeforePrint(), "OnBeforePrint");
        if (!v->Visible())
            continue;
        double x = v->Align() == baWidth || v->Align() == baClient ? 0 : v->Left();
        double y = std::max(CurY, v->Top());
        if (auto* cross = qobject_cast<TfrxCrossView*>(v)) {
            // Cross-tabs and charts move CurY on, so what follows stands below them. Other views
            // leave it unchanged, and several of them may stand side by side.
            CurY = PrintCross(cross, x, y);
        } else if (auto* chart = qobject_cast<TfrxChartView*>(v)) {
            // A chart that does not fit begins a new page unless the page is still empty, where
            // another page would offer no more room.
            if (y + chart->Height() > FreeBottom() + 0.01 && CurY > 0.01) {
                NewPageFromData();
                y = CurY;
            }
            PrintChart(chart, x, y);
            CurY = y + chart->Height();
        } else {
            double w = v->Align() == baWidth ? page->ContentWidth() : v->Width();
            QString text;
            if (auto* memo = qobject_cast<TfrxMemoView*>(v))
                text = ExpandText(memo);
            OutputView(v, x, y, w, v->Height(), text);
        }
        CallEvent(v, v->OnAfterPrint(), "OnAfterPrint");
    }
}

void TfrxEngine::TState::RunPage(TfrxReportPage* page)
{
    Page = page;
    // The nodes come first, because CollectAggregates asks them for the default data band. Both
    // are ready before StartPage, whose title and headers may already read aggregates.
    BuildNodes(page);
    CollectAggregates(page);
    Reprint.clear();
    LastText.clear();
    KeepDepth = 0;
    StartPage(true);
    for (DataNode* root : Roots) {
        RunNode(root);
        if (Stopped)
            break;
    }
    // The views on the page come between the data and the summary, so the summary stands below
    // them.
    PrintPageViews(page);
    for (TfrxBand* b : page->Bands())
        if (qobject_cast<TfrxReportSummary*>(b))
            ShowBand(b);
    EndPage(true);
}

// ---------------------------------------------------------------------------------------------
// the engine object

TfrxEngine::TfrxEngine(TfrxReport* report) : QObject(report), FReport(report), S(std::make_unique<TState>())
{
    S->R = report;
}

TfrxEngine::~TfrxEngine() = default;

bool TfrxEngine::AggregateValue(const QString& function, const QStringList& args, QVariant& value)
{
    // Outside a run there are no bound aggregates, and the caller is told so by the result instead
    // of an exception.
    if (!S->Running)
        return false;
    value = S->AggregateValue(function, args);
    return true;
}

bool TfrxEngine::FinalPass() const { return S->FinalPass; }
double TfrxEngine::CurY() const { return S->CurY; }
void TfrxEngine::SetCurY(double v) { S->CurY = v; }
double TfrxEngine::CurX() const { return S->CurX; }
void TfrxEngine::SetCurX(double v) { S->CurX = v; }
int TfrxEngine::PageNo() const { return S->PageNo; }
int TfrxEngine::TotalPages() const { return S->TotalPages; }
double TfrxEngine::PageHeight() const { return S->Page ? S->Page->ContentHeight() : 0; }
double TfrxEngine::PageWidth() const { return S->Page ? S->Page->ContentWidth() : 0; }

double TfrxEngine::FreeSpace() const
{
    if (!S->Page)
        return 0;
    // Whole units, as layouts count it: a page whose size is no whole number of units (Letter)
    // leaves a fraction that no band fits into, and a script filling the page with
    // "while FreeSpace > 0 do ShowBand(...)" would start page after page.
    S->FreeSpaceAsked = true;
    // A page with 0.6 units left answers 0, which ends a loop on FreeSpace > 0. The added
    // hundredth lifts a value such as 29.995, off by rounding, to the 30 it stands for.
    return std::floor(std::max(0.0, S->FreeBottom() - S->CurY) + 0.01);
}

void TfrxEngine::ShowBand(QObject* band)
{
    auto* b = qobject_cast<TfrxBand*>(band);
    if (!b)
        throw EReportError(QStringLiteral("Engine.ShowBand: the argument is not a band"));
    if (!S->Running)
        throw EReportError(QStringLiteral("Engine.ShowBand: the report is not running"));
    // The report's main script runs before the first page is begun: there is no page to print on.
    if (!S->Page || S->Out->Count() == 0)
        throw EReportError(QStringLiteral("Engine.ShowBand: no page has been begun yet (the report's main script runs "
                                          "before the first page; call it from a page or band event)"));
    // A script filling the page ("while FreeSpace > 0 do ShowBand(...)") with a band taller than
    // the room left: once the band stands on the page, the page is full and the room left stays
    // empty; a new page would only be filled in turn, page after page without end.
    const bool filling = std::exchange(S->FreeSpaceAsked, false);
    if (S->ScriptBandsPage != S->Out->Count()) {
        S->ScriptBands.clear();
        S->ScriptBandsPage = S->Out->Count();
    }
    // Four things have to come together: the script has just read FreeSpace, this band already
    // stands on this page, the page has a fixed height, and the band does not fit. CurY then goes
    // to the free bottom, FreeSpace gives 0 and the script's loop ends.
    if (filling && S->ScriptBands.contains(b) && S->Page && !S->Page->EndlessHeight() && !S->InPageBand
        && S->CurY + b->Height() > S->FreeBottom() + 0.01) {
        S->CurY = std::max(S->CurY, S->FreeBottom());
        return;
    }
    S->ShowBand(b);
    // Showing the band may itself have begun a new page. The band is then recorded for the page it
    // ended on, and those of the page before are forgotten.
    if (S->ScriptBandsPage != S->Out->Count()) {
        S->ScriptBands.clear();
        S->ScriptBandsPage = S->Out->Count();
    }
    S->ScriptBands.insert(b);
}

void TfrxEngine::NewPage()
{
    if (!S->Running)
        throw EReportError(QStringLiteral("Engine.NewPage: the report is not running"));
    if (!S->Page || S->Out->Count() == 0)
        throw EReportError(QStringLiteral("Engine.NewPage: no page has been begun yet (the report's main script runs "
                                          "before the first page; call it from a page or band event)"));
    S->NewPageFromData();
}

void TfrxEngine::StopReport()
{
    // The band printing now still finishes; the next ShowBand returns at once and the loops over
    // the records stop.
    S->Stopped = true;
}

void TfrxEngine::Cancel()
{
    // Sets a flag alone, so it may be called from the progress handler. The run ends at the next
    // check, before a band prints or when the script idles.
    S->Cancelled = true;
}

bool TfrxEngine::Cancelled() const
{
    return S->Cancelled;
}

bool TfrxEngine_ReportNeedsTwoPasses(TfrxReport* report)
{
    // A script that asks whether this is the final pass counts on a first one too.
    const auto asksPasses = [](const QString& line) {
        return line.contains(QLatin1String("TotalPages"), Qt::CaseInsensitive) ||
               line.contains(QLatin1String("FinalPass"), Qt::CaseInsensitive);
    };
    std::function<bool(TfrxComponent*)> scan = [&](TfrxComponent* c) -> bool {
        if (auto* memo = qobject_cast<TfrxMemoView*>(c))
            if (memo->Text().contains(QLatin1String("TotalPages"), Qt::CaseInsensitive))
                return true;
        for (const QString& line : c->ObjectScript())
            if (asksPasses(line))
                return true;
        for (TfrxComponent* child : c->Objects())
            if (scan(child))
                return true;
        return false;
    };
    return report->DoublePass() || scan(report)
        || report->ScriptText().contains(QLatin1String("TotalPages"), Qt::CaseInsensitive);
}

void TfrxEngine::Run()
{
    S->Script = FReport->ScriptEngine();
    S->Out = &FReport->PreparedPages();
    S->Running = true;
    // Works on each way out of Run, also when an error or a cancel leaves it. It takes back the
    // hooks that point to this engine and the pointers to pages, bands and styles, so nothing of a
    // broken run is met by the next one.
    struct RunningGuard {
        TState* s;
        ~RunningGuard()
        {
            s->Running = false;
            s->Page = nullptr;
            s->CurBand = nullptr;
            s->Printing.clear();
            s->Metrics.Clear();
            s->DataSetByName.clear();
            s->LastStyle.clear();
            s->LastTagStr.clear();
            TfrxMemoView::SetCalcHeightMeasure(nullptr);
            if (s->Script) {
                s->Script->OnBeforeHostChange = nullptr;
                s->Script->OnSetValue = nullptr;
                s->Script->OnIdle = nullptr;
            }
        }
    } guard{S.get()};
    bool twoPasses = TfrxEngine_ReportNeedsTwoPasses(FReport);
    // A script asks a memo how tall its text will print (the value it is about to show).
    TfrxMemoView::SetCalcHeightMeasure([this](TfrxMemoView* memo) {
        // ExpandText overwrites the memo's value. The script may still need the one it has set, so
        // it is put back after measuring.
        const QVariant value = memo->Value();
        const double height = TextHeight(S->Metrics, memo, S->ExpandText(memo), memo->Width());
        memo->SetValue(value);
        return height;
    });
    S->Script->OnGetValue = [this](const QString& name, QVariant& value) { return S->ResolveName(name, value); };
    S->Script->OnBeforeHostChange = [this](QObject* object, int property) { S->NoteChange(object, property); };
    // A name the script assigns without declaring it is a report variable (printed forms count
    // with such names: TotalItem := TotalItem + 1).
    S->Script->OnSetValue = [this](const QString& name, const QVariant& value) {
        // Such a variable would never be read back (the engine answers the name itself) and
        // would stay in the report's list.
        if (IsSystemVariable(name.trimmed().toUpper()))
            throw EReportError(QStringLiteral("%1 is a system variable and cannot be assigned").arg(name));
        FReport->Variables()->ScriptSet(name, value);
        return true;
    };
    S->Script->OnIdle = [this] {
        if (FReport->OnProgress)
            FReport->OnProgress(S->PageNo);
        if (S->Cancelled)
            FReport->ScriptEngine()->RequestStop();
    };
    // A cancel of an earlier run must not end this one.
    S->Cancelled = false;
    // Where each dataset stood before the first pass: a dataset read outside its band (a printed
    // form's header reading its one line, or the record the caller moved to) starts the final
    // pass there again, not where the first pass left it; one opened during the first pass
    // starts on its first record, as it opened then.
    struct StartPosition {
        QPointer<TfrxDataSet> DataSet;
        bool Active;
        bool Eof;
        int RecNo;
    };
    std::vector<StartPosition> startPositions;
    if (twoPasses)
        for (TfrxDataSet* ds : FReport->DataSets())
            startPositions.push_back({ds, ds->Active(), ds->Active() && ds->Eof(), ds->Active() ? ds->RecNo() : 0});
    // Pass 0 counts the pages and pass 1 prints those that are kept; a report that needs no count
    // begins with pass 1. Both run in full, scripts and events included.
    for (int pass = twoPasses ? 0 : 1; pass < 2; ++pass) {
        S->FinalPass = pass == 1;
        // The pages of the first pass are thrown away here; their number is already in TotalPages.
        S->Out->Clear();
        S->PageNo = 0;
        S->Stopped = false;
        S->Lines.clear();
        S->DataSetByName.clear();
        if (pass == 1 && twoPasses)
            for (const StartPosition& start : startPositions) {
                TfrxDataSet* ds = start.DataSet.data();
                if (!ds || !ds->Active())
                    continue;
                ds->First();
                if (!start.Active)
                    continue;
                // The dataset walks forward from its first record to the one it stood on, or past
                // the last one if it had been at the end.
                while (!ds->Eof() && (start.Eof || ds->RecNo() < start.RecNo))
                    ds->Next();
            }
        S->Metrics.Clear();
        S->CurLine = 0;
        S->CurLineThrough = 0;
        S->BandDepth = 0;
        S->FreeSpaceAsked = false;
        S->ScriptBands.clear();
        S->ScriptBandsPage = -1;
        // The script's main part runs again in each pass, before any page is begun, so what it
        // sets up is set anew for the final pass.
        S->Script->Execute();
        if (!FReport->OnStartReport().isEmpty())
            S->CallEvent(FReport, FReport->OnStartReport(), "OnStartReport");
        for (TfrxPage* p : FReport->Pages()) {
            auto* page = qobject_cast<TfrxReportPage*>(p);
            if (!page || !page->Visible())
                continue;
            S->RunPage(page);
            if (S->Stopped)
                break;
        }
        if (!FReport->OnStopReport().isEmpty())
            S->CallEvent(FReport, FReport->OnStopReport(), "OnStopReport");
        // Counted after OnStopReport, so pages a script adds at the end are in the number too.
        S->TotalPages = S->Out->Count();
    }
}

// ---------------------------------------------------------------------------------------------
// cross-tab

namespace reportengine_detail {

// The length stands in front, so the first value alone and a tuple of two never share a key, and
// length 0 gives the key of the grand total. A null has a mark of its own and stays apart from an
// empty text.
QString TupleKey(const QVariantList& t, int len)
{
    QStringList parts;
    for (int i = 0; i < len && i < t.size(); ++i)
        parts << (frxVarIsNull(t[i]) ? QStringLiteral("\x1eNULL") : frxVarToStr(t[i]));
    return QString::number(len) + QLatin1Char('\x1f') + parts.join(QLatin1Char('\x1f'));
}

// One row or column of the grid: data (Kind 0), subtotal of a level-L group (Kind L + 1) or
// the grand total (Kind = number of levels); Prefix are the values it totals.
struct CrossEntry {
    // Kind also chooses the memo. With two levels, 0 is a data line, 1 the subtotal of a value of
    // the first level and 2 the grand total; the memos of totals use index 0 for the grand total
    // and the kind itself for subtotals.
    int Kind = 0;
    int PrefixLen = 0;
    QVariantList Values;
};

QList<QVariantList> OrderedTuples(const QList<QVariantList>& records, const QList<int>& sorts, int levels)
{
    QList<QVariantList> unique;
    QHash<QString, int> seen;
    // Taken for each prefix length, so that a level without sorting keeps the order in which its
    // values first appeared within the values to its left.
    QHash<QString, int> firstSeen; // prefix key -> first appearance
    for (const QVariantList& t : records) {
        for (int k = 1; k <= levels; ++k) {
            QString pk = TupleKey(t, k);
            if (!firstSeen.contains(pk))
                firstSeen.insert(pk, int(firstSeen.size()));
        }
        QString key = TupleKey(t, levels);
        if (!seen.contains(key)) {
            seen.insert(key, int(unique.size()));
            unique.append(t);
        }
    }
    std::stable_sort(unique.begin(), unique.end(), [&](const QVariantList& a, const QVariantList& b) {
        for (int k = 0; k < levels; ++k) {
            if (VariantEqual(a[k], b[k]) && frxVarIsNull(a[k]) == frxVarIsNull(b[k]))
                continue;
            // The first level that differs decides, by its own sort order. A level for which no
            // order is given is sorted ascending.
            int sort = k < sorts.size() ? sorts[k] : soAscending;
            if (sort == soNone)
                return firstSeen.value(TupleKey(a, k + 1)) < firstSeen.value(TupleKey(b, k + 1));
            if (sort == soDescending)
                return VariantLess(b[k], a[k]);
            return VariantLess(a[k], b[k]);
        }
        return false;
    });
    return unique;
}

QList<CrossEntry> BuildEntries(const QList<QVariantList>& tuples, int levels, bool grand,
                               const std::function<bool(int)>& subtotalVisible)
{
    QList<CrossEntry> out;
    // Without levels there is still one entry, so a cross-tab without column fields keeps one
    // column for its values.
    if (levels == 0) {
        out.append(CrossEntry{0, 0, {}});
        return out;
    }
    for (int i = 0; i < tuples.size(); ++i) {
        out.append(CrossEntry{0, levels, tuples[i]});
        const QVariantList* next = i + 1 < tuples.size() ? &tuples[i + 1] : nullptr;
        // From the inner level to the outer one, so that inner subtotals stand above outer ones.
        // The tuples (A,1), (A,2), (B,1) give two data lines, the subtotal of A, one data line,
        // the subtotal of B, and then the grand total.
        for (int L = levels - 2; L >= 0; --L) {
            bool ends = !next || TupleKey(*next, L + 1) != TupleKey(tuples[i], L + 1);
            if (ends && subtotalVisible(L + 1))
                out.append(CrossEntry{L + 1, L + 1, tuples[i].mid(0, L + 1)});
        }
    }
    if (grand)
        out.append(CrossEntry{levels, 0, {}});
    return out;
}

} // namespace reportengine_detail

// Reads the whole dataset, builds the grid of headers, totals and values, works out each cell's
// text and look, measures, and then prints row by row over as many pages as needed. The result is
// the place below the last row.
double TfrxEngine::TState::PrintCross(TfrxCrossView* cross, double x0, double y0)
{
    TfrxDataSet* ds = cross->DataSet();
    if (!ds)
        throw EReportError(QStringLiteral("%1: dataset \"%2\" not found").arg(cross->Name(), cross->DataSetName()));
    // Called before the levels are read and before any memo is asked for, since everything below
    // takes its memos from the cross-tab by index.
    cross->UpdateMemos();
    const int V = cross->RowLevels(), H = cross->ColumnLevels(), C = cross->CellLevels();
    const QStringList rf = cross->RowFields(), cf = cross->ColumnFields(), vf = cross->CellFields();
    if (rf.size() < V || cf.size() < H || vf.size() < C)
        throw EReportError(QStringLiteral("%1: fewer fields than levels").arg(cross->Name()));
    if (!ds->Active())
        ds->Open();
    QList<QVariantList> rowTuples, colTuples;
    QHash<QString, QVector<Currency>> sums;
    QHash<QString, int> counts;
    for (ds->First(); !ds->Eof(); ds->Next()) {
        QVariantList r, c;
        for (int i = 0; i < V; ++i)
            r << ds->Value(rf[i]);
        for (int i = 0; i < H; ++i)
            c << ds->Value(cf[i]);
        QVector<Currency> vals(C);
        for (int i = 0; i < C; ++i)
            vals[i] = frxVarToCurrency(ds->Value(vf[i]));
        rowTuples << r;
        colTuples << c;
        // Each record is added to the sum of each pair of row prefix and column prefix, totals
        // included. With two row levels and one column level that is 3 x 2 = 6 sums. Subtotals and
        // grand totals are later looked up and need no adding of their own.
        for (int rl = 0; rl <= V; ++rl)
            for (int cl = 0; cl <= H; ++cl) {
                QString key = TupleKey(r, rl) + QLatin1Char('|') + TupleKey(c, cl);
                QVector<Currency>& acc = sums[key];
                if (acc.isEmpty())
                    acc.resize(C);
                for (int i = 0; i < C; ++i)
                    acc[i] += vals[i];
                ++counts[key];
            }
    }
    QList<CrossEntry> rows = BuildEntries(OrderedTuples(rowTuples, cross->RowSort(), V), V, cross->ShowRowTotal(),
                                          [&](int k) { return cross->RowTotalMemo(k)->Visible(); });
    QList<CrossEntry> cols = BuildEntries(OrderedTuples(colTuples, cross->ColumnSort(), H), H, cross->ShowColumnTotal(),
                                          [&](int k) { return cross->ColumnTotalMemo(k)->Visible(); });
    const bool sideBySide = cross->PlainCells();
    // Several values for each cell stand side by side or one below the other. With two values side
    // by side, each column entry takes two grid columns; stacked, each row entry takes two grid
    // rows, and one more column on the left holds the names of the values.
    const int cellsAcross = (sideBySide && C > 0) ? C : 1;
    const int cellsDown = (!sideBySide && C > 0) ? C : 1;
    const int leftCols = std::max(V, 1) + ((!sideBySide && C > 1) ? 1 : 0);
    // Without column fields the title above one value column names it: no header row repeats it.
    const int columnHeaderRows = (H == 0 && C <= 1 && cross->ShowTitle()) ? 0 : std::max(H, 1);
    const int headerRows = columnHeaderRows + ((sideBySide && C > 1) ? 1 : 0) + (cross->ShowTitle() ? 1 : 0);
    const int dataCols = int(cols.size()) * cellsAcross;
    const int dataRows = int(rows.size()) * cellsDown;
    // The grid starts with the header rows and the left columns; all positions below are counted
    // from these two.
    const int totalCols = leftCols + dataCols, totalRows = headerRows + dataRows;

    // The grid of cells: memo, text, value; merged cells get a span.
    struct Cell {
        TfrxMemoView* Memo = nullptr;
        QString Text;
        QVariant Value;
        int SpanX = 1, SpanY = 1;
        bool Covered = false;
        bool IsData = false;
        int RowEntry = -1, ColEntry = -1, CellIndex = -1;
    };
    QVector<QVector<Cell>> g(totalRows, QVector<Cell>(totalCols));
    auto headerText = [&](TfrxMemoView* memo, const QVariant& v, bool lookup) -> QString {
        // A null header stays blank and is not passed to the lookup or the format.
        if (frxVarIsNull(v))
            return QString();
        if (lookup) {
            QString shown;
            if (cross->LookupHeader(frxVarToStr(v), &shown))
                return shown;
        }
        return memo->DisplayFormat()->Kind() != fkText ? memo->DisplayFormat()->FormatValue(v) : frxVarToStr(v);
    };
    int titleRows = cross->ShowTitle() ? 1 : 0;
    // corners and title
    for (int r = 0; r < headerRows; ++r)
        for (int c = 0; c < leftCols; ++c)
            g[r][c].Memo = cross->CornerMemo(r == headerRows - 1 && c < V ? c + 3 : (r < titleRows ? 0 : 2));
    for (int r = 0; r < headerRows; ++r)
        for (int c = 0; c < leftCols; ++c)
            g[r][c].Text = g[r][c].Memo->Text();
    if (cross->ShowTitle()) {
        for (int c = leftCols; c < totalCols; ++c) {
            g[0][c].Memo = cross->CornerMemo(1);
            g[0][c].Text = cross->CornerMemo(1)->Text();
        }
    }
    // column headers
    for (int e = 0; e < cols.size(); ++e) {
        const CrossEntry& ce = cols[e];
        for (int a = 0; a < cellsAcross; ++a) {
            // The entry's place in the grid: with 2 left columns and two values side by side, the
            // second value of entry 3 is column 2 + 3 * 2 + 1 = 9.
            int col = leftCols + e * cellsAcross + a;
            for (int h = 0; h < columnHeaderRows; ++h) {
                Cell& cell = g[titleRows + h][col];
                if (H == 0) {
                    // Without column fields the one value column is titled by the corner above it.
                    cell.Memo = C == 1 ? cross->CornerMemo(1) : cross->CellHeaderMemo(0);
                    cell.Text = C > 0 ? cell.Memo->Text() : QString();
                } else if (ce.Kind == 0 || h < ce.PrefixLen) {
                    cell.Memo = cross->ColumnMemo(h);
                    cell.Value = ce.Values.value(h);
                    cell.Text = headerText(cell.Memo, cell.Value, true);
                } else {
                    int totalIndex = ce.Kind == H ? 0 : ce.Kind;
                    cell.Memo = cross->ColumnTotalMemo(totalIndex);
                    // The title of a total stands in the first header row the total leaves free;
                    // the rows below it stay blank but use the same memo, so the frame goes on.
                    cell.Text = h == ce.PrefixLen ? cell.Memo->Text() : QString();
                }
            }
            if (sideBySide && C > 1) {
                Cell& cell = g[headerRows - 1][col];
                // Columns of totals may have value titles of their own, which follow the first C
                // ones. If there are fewer, the last one serves.
                int idx = ce.Kind == 0 ? a : std::min(C + a, cross->CellHeaderCount() - 1);
                cell.Memo = cross->CellHeaderMemo(idx);
                cell.Text = cell.Memo->Text();
            }
        }
    }
    // row headers and cells
    for (int e = 0; e < rows.size(); ++e) {
        const CrossEntry& re = rows[e];
        for (int d = 0; d < cellsDown; ++d) {
            int row = headerRows + e * cellsDown + d;
            for (int v = 0; v < std::max(V, 1); ++v) {
                Cell& cell = g[row][v];
                if (V == 0) {
                    cell.Memo = cross->CornerMemo(2);
                    cell.Text = QString();
                } else if (re.Kind == 0 || v < re.PrefixLen) {
                    cell.Memo = cross->RowMemo(v);
                    cell.Value = re.Values.value(v);
                    cell.Text = headerText(cell.Memo, cell.Value, false);
                } else {
                    int totalIndex = re.Kind == V ? 0 : re.Kind;
                    cell.Memo = cross->RowTotalMemo(totalIndex);
                    cell.Text = v == re.PrefixLen ? cell.Memo->Text() : QString();
                }
            }
            if (!sideBySide && C > 1) {
                Cell& cell = g[row][leftCols - 1];
                cell.Memo = cross->CellHeaderMemo(std::min(re.Kind * C + d, cross->CellHeaderCount() - 1));
                cell.Text = cell.Memo->Text();
            }
            for (int e2 = 0; e2 < cols.size(); ++e2) {
                const CrossEntry& ce = cols[e2];
                for (int a = 0; a < cellsAcross; ++a) {
                    int cellIndex = sideBySide ? a : d;
                    if (C == 0)
                        continue;
                    Cell& cell = g[row][leftCols + e2 * cellsAcross + a];
                    // Each pairing of row kind and column kind has its own memos. With two row
                    // levels and one value, a row subtotal (kind 1) under the grand total of a
                    // single column level (kind 1) gives (1 * 3 + 1) * 1 + 0 = 4.
                    int memoIndex = (ce.Kind * (V + 1) + re.Kind) * C + cellIndex;
                    cell.Memo = cross->CellMemo(memoIndex);
                    QString key = TupleKey(re.Values, re.PrefixLen) + QLatin1Char('|') + TupleKey(ce.Values, ce.PrefixLen);
                    auto it = sums.find(key);
                    // A pair for which no record exists is null and prints blank, which keeps it
                    // apart from a sum of zero.
                    cell.Value = it == sums.end() ? VarNull() : QVariant::fromValue(it.value()[cellIndex]);
                    cell.IsData = true;
                    cell.RowEntry = e;
                    cell.ColEntry = e2;
                    cell.CellIndex = cellIndex;
                }
            }
        }
    }
    // Merge equal neighbouring headers: column headers across, row headers down.
    for (int r = titleRows; r < titleRows + H; ++r)
        for (int c = leftCols; c < totalCols;) {
            int run = 1;
            while (c + run < totalCols && g[r][c + run].Memo == g[r][c].Memo && g[r][c + run].Text == g[r][c].Text
                   && (r == titleRows || g[r - 1][c + run].Covered || g[r - 1][c].SpanX >= run + 1))
                ++run;
            // Neighbouring headers merge while memo and text are the same and the header above
            // them is merged as well. So Q1 of one year and Q1 of the next stay two cells, even
            // when they stand side by side.
            g[r][c].SpanX = run;
            for (int k = 1; k < run; ++k)
                g[r][c + k].Covered = true;
            c += run;
        }
    if (cross->ShowTitle() && dataCols > 0) {
        // The title runs over all value columns as one cell, and the cells behind it are marked as
        // covered so that they are neither measured nor printed.
        g[0][leftCols].SpanX = dataCols;
        for (int c = leftCols + 1; c < totalCols; ++c)
            g[0][c].Covered = true;
    }
    for (int c = 0; c < V; ++c)
        for (int r = headerRows; r < totalRows;) {
            int run = 1;
            while (r + run < totalRows && g[r + run][c].Memo == g[r][c].Memo && g[r + run][c].Text == g[r][c].Text
                   && !g[r][c].Text.isEmpty() && (c == 0 || g[r + run][c - 1].Covered))
                ++run;
            // The same for row headers, downwards: a value merges within the merged value to its
            // left. Blank texts stay single, so the empty cells beside a total do not run together
            // with others.
            g[r][c].SpanY = run;
            for (int k = 1; k < run; ++k)
                g[r + k][c].Covered = true;
            r += run;
        }
    // Cell texts, events and highlights: each data cell is printed from its memo's state.
    QVector<QVector<TfrxSnapshot>> states(totalRows, QVector<TfrxSnapshot>(totalCols));
    for (int r = 0; r < totalRows; ++r)
        for (int c = 0; c < totalCols; ++c) {
            Cell& cell = g[r][c];
            if (!cell.Memo || cell.Covered)
                continue;
            // One memo serves many cells. Its state is kept here, the cell's scripts and highlight
            // change the memo, the result is stored for this cell, and the memo is put back for
            // the next one.
            TfrxSnapshot saved = Snapshots.Take(cell.Memo);
            if (!cell.IsData) {
                // Headers, totals' titles and corners: their own scripts see the text they print.
                cell.Memo->SetValue(cell.Value);
                cell.Memo->SetText(cell.Text);
                RunObjectScript(cell.Memo);
                CallEvent(cell.Memo, cell.Memo->OnBeforePrint(), "OnBeforePrint");
                // Read back from the memo, because the scripts may have changed the text.
                cell.Text = cell.Memo->Text();
            }
            if (cell.IsData) {
                cell.Memo->SetValue(cell.Value);
                cell.Text = frxVarIsNull(cell.Value) ? QString()
                    : cell.Memo->DisplayFormat()->Kind() != fkText ? cell.Memo->DisplayFormat()->FormatValue(cell.Value)
                                                                   : frxVarToStr(cell.Value);
                cell.Memo->SetText(cell.Text);
                if (!cross->OnPrintCell().isEmpty()) {
                    if (!Script->HasProcedure(cross->OnPrintCell()))
                        throw EReportError(QStringLiteral("%1.OnPrintCell: script procedure \"%2\" not found")
                                               .arg(cross->Name(), cross->OnPrintCell()));
                    // A total's values: those it totals, then the total's title for each level
                    // it sums over, so every level has a value.
                    auto fullValues = [](const CrossEntry& entry, int levels, const std::function<TfrxMemoView*(int)>& totalMemo) {
                        QVariantList values = entry.Values.mid(0, entry.PrefixLen);
                        if (entry.Kind == 0)
                            return entry.Values;
                        const int totalIndex = entry.Kind == levels ? 0 : entry.Kind;
                        // For the subtotal of A among three levels whose title is "Total", the
                        // procedure gets A, Total, Total.
                        while (values.size() < levels)
                            values.append(totalMemo(totalIndex)->Text());
                        return values;
                    };
                    QVariantList rowValues = fullValues(rows[cell.RowEntry], V, [&](int k) { return cross->RowTotalMemo(k); });
                    QVariantList colValues = fullValues(cols[cell.ColEntry], H, [&](int k) { return cross->ColumnTotalMemo(k); });
                    // The order the print-cell procedure must declare: memo, row, column, value
                    // index, row values, column values and the value itself. Row and column count
                    // the entries, totals included, from 0.
                    QVariantList args{QVariant::fromValue<QObject*>(cell.Memo), cell.RowEntry, cell.ColEntry, cell.CellIndex,
                                      QVariant(rowValues), QVariant(colValues), cell.Value};
                    try {
                        Script->CallFunction(cross->OnPrintCell(), args);
                    } catch (const EReportError&) {
                        throw;
                    } catch (const EAbort&) {
                        throw;
                    } catch (const Exception& e) {
                        throw EReportError(QStringLiteral("%1.OnPrintCell (%2): %3").arg(cross->Name(), cross->OnPrintCell(), e.Message()));
                    }
                    cell.Text = cell.Memo->Text();
                }
                // The cell's own scripts see what the print-cell procedure made of it.
                RunObjectScript(cell.Memo);
                CallEvent(cell.Memo, cell.Memo->OnBeforePrint(), "OnBeforePrint");
                cell.Text = cell.Memo->Text();
                TfrxHighlight* hl = cell.Memo->Highlight();
                // An empty cell is left without a highlight, since a condition such as Value < 10
                // has nothing to compare there.
                if (!hl->Condition().trimmed().isEmpty() && hl->Active() && !frxVarIsNull(cell.Value)) {
                    Script->SetVariable(QStringLiteral("Value"), cell.Value);
                    if (Calc(hl->Condition(), cell.Memo).toBool()) {
                        cell.Memo->Font()->Assign(*hl->Font());
                        if (hl->Color() != clNone)
                            cell.Memo->SetColor(hl->Color());
                    }
                }
            }
            states[r][c] = Snapshots.Take(cell.Memo);
            Snapshots.Apply(saved);
        }
    // Widths and heights.
    QVector<double> widths(totalCols, 0), heights(totalRows, 0);
    for (int r = 0; r < totalRows; ++r)
        for (int c = 0; c < totalCols; ++c) {
            Cell& cell = g[r][c];
            if (!cell.Memo || cell.Covered)
                continue;
            TfrxSnapshot saved = Snapshots.Take(cell.Memo);
            // Measured with the look the cell will have, as a highlight may have given it a larger
            // or a bold font.
            Snapshots.Apply(states[r][c]);
            double w = TextWidth(Metrics, cell.Memo, cell.Text) + cross->AddWidth();
            // The great width keeps the text from wrapping. Only a wrapping memo whose text is
            // wider than the allowed width is measured again at that width.
            double h = TextHeight(Metrics, cell.Memo, cell.Text, 1e5);
            if (cell.Memo->WordWrap() && w > cross->MaxWidth() && cross->MaxWidth() > 0)
                h = TextHeight(Metrics, cell.Memo, cell.Text, cross->MaxWidth());
            Snapshots.Apply(saved);
            // Merged cells do not count, or a long title would widen the first column alone. With
            // limits of 20 and 100, a need of 150 gives 100 and a need of 5 gives 20. The inner
            // max keeps the upper limit from falling below the lower one, which clamp does not
            // allow.
            if (cell.SpanX == 1)
                widths[c] = std::max(widths[c], std::clamp(w, cross->MinWidth(), std::max(cross->MinWidth(), cross->MaxWidth())));
            if (cell.SpanY == 1)
                heights[r] = std::max(heights[r], h);
        }
    for (int c = 0; c < totalCols; ++c)
        widths[c] = std::max(widths[c], 10.0);
    for (int r = 0; r < totalRows; ++r)
        heights[r] = std::max(heights[r], 10.0);
    // Output, repeating the column headers on every new page.
    auto emitRow = [&](int r, double y) {
        double x = x0;
        for (int c = 0; c < totalCols; ++c) {
            Cell& cell = g[r][c];
            if (cell.Memo && !cell.Covered) {
                double w = 0, h = 0;
                // A merged cell is as wide and as tall as all the columns and rows it spans.
                for (int k = 0; k < cell.SpanX; ++k)
                    w += widths[c + k];
                for (int k = 0; k < cell.SpanY && r + k < totalRows; ++k)
                    h += heights[r + k];
                if (cell.Memo->Visible()) {
                    // The cell's stored look is put on the memo for this one item and taken off
                    // again, because the next cell may use the same memo.
                    TfrxSnapshot saved = Snapshots.Take(cell.Memo);
                    Snapshots.Apply(states[r][c]);
                    OutputView(cell.Memo, x, y, w, h, cell.Text);
                    Snapshots.Apply(saved);
                }
            }
            x += widths[c];
        }
    };
    double y = y0;
    CurY = y0;
    for (int r = 0; r < totalRows; ++r) {
        bool dataRow = r >= headerRows;
        // Rows of data may start a new page, header rows do not. At the top of a page a row prints
        // even if it is too tall, or no page would ever do for it.
        if (dataRow && !Page->EndlessHeight() && y + heights[r] > FreeBottom() + 0.01 && y > 0.01) {
            NewPageFromData();
            y = CurY;
            // The header rows are printed again from the same grid, below what the new page has
            // printed itself.
            for (int hr = 0; hr < headerRows; ++hr) {
                emitRow(hr, y);
                y += heights[hr];
            }
        }
        emitRow(r, y);
        y += heights[r];
        // Kept in step with each row, because a new page or a footer places itself by CurY and not
        // by the local position.
        CurY = y;
    }
    // The table counts as data, so a band that does not fit below it begins a new page.
    DataOnPage = true;
    return y;
}
