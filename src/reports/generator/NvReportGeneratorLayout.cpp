// The layout steps of the report generator: the report header, the column titles, the group
// header and footer bands, the master data, the grand total and the page footer; the layout
// measures they share; and the report's script, kept procedure by procedure so that a rebuild
// of the bands (a sort, a column width) replaces what it writes again.
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/NvReportGeneratorDetail.h"

#include <QtCore/QSet>

#include "core/ProjectResourceString.h"
#include "report/Report.h"
#include "reports/framework/ReportConst.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaMethod>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>

#include <cmath>

using namespace NvReportGeneratorDetail;

namespace {

// The horizontal-split mouse cursor of the column-width marks.
constexpr int CursorHSplit = -14;

// Gives just the signature line. Callers add begin and end around generated lines, while stored
// header and footer lines bring their own, so adding a begin here would double it for those.
QString ProcedureHeader(const QString& name)
{
    return QStringLiteral("procedure %1(Sender: TfrxComponent);").arg(name);
}

// The longer signature serves both the OnPreviewDblClick procedures of WriteDoubleClick and the
// OnPreviewClick procedure of the sort arrow. The generated bodies read the clicked view from
// Sender.
QString ClickHeader(const QString& name)
{
    return QStringLiteral("procedure %1(Sender: TfrxView; Button: TMouseButton; Shift: Integer; var Modified: Boolean);").arg(name);
}

// An empty font name falls back to Arial. CreateGroupHeaderBlock repeats this fallback for the
// font it measures titles with, so the two must stay the same or the measured widths no longer fit
// the printed text.
void SetFontOf(TfrxFont* font, const QString& name, int size, int color, int style)
{
    font->SetName(name.isEmpty() ? QStringLiteral("Arial") : name);
    font->SetSize(size);
    font->SetColor(color);
    font->SetStyle(style);
}

// The lines that tag a printed cell with the drill of its column and set the cursor that tells
// what a double click opens.
QStringList DrillLines(const TRptNode& column)
{
    // The column's stored lines go first, so a TagStr they set is the one the tests below read.
    // MODULEDRILL is tested before REPORTDRILL and wins when a tag holds both; a tag with neither
    // puts the cursor back to the default.
    QStringList lines = column.List("TAGSTRDRILLREPORT").Lines();
    lines << QStringLiteral("if Pos('MODULEDRILL', TfrxView(Sender).TagStr) > 0 then begin")
          << QStringLiteral("  TfrxMemoView(Sender).Cursor := %1;").arg(CursorDrillModule)
          << QStringLiteral("end else if Pos('REPORTDRILL', TfrxView(Sender).TagStr) > 0 then begin")
          << QStringLiteral("  TfrxMemoView(Sender).Cursor := %1;").arg(CursorDrillReport) << QStringLiteral("end else begin")
          << QStringLiteral("  TfrxMemoView(Sender).Cursor := crDefault;") << QStringLiteral("end;");
    return lines;
}

} // namespace

// ---------------------------------------------------------------- the script

void TNvReportGenerator::SetProcedure(const QString& name, const QStringList& lines, bool atTop)
{
    // Names are compared without case, as Pascal does. A known name gets new lines but keeps its
    // place in the list and its first AtTop value; the atTop argument counts just when the
    // procedure is added. This lets a rebuild write the same procedure again without declaring it
    // twice in the script.
    for (TScriptProcedure& p : FProcedures)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0) {
            p.Lines = lines;
            // The new lines hold plain column names again, so the mark is taken back and the next
            // ResolveScriptColumns works on them.
            p.Resolved = false;
            return;
        }
    FProcedures.push_back({name, lines, false, atTop});
}

// Looks the name up without case, by the same rule as SetProcedure, so a true result means that
// SetProcedure with this name would replace lines and not add a procedure.
bool TNvReportGenerator::HasProcedure(const QString& name) const
{
    for (const TScriptProcedure& p : FProcedures)
        if (p.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Walks the procedures twice, first those marked AtTop and then the rest, keeping the order of
// adding within both. The main block comes last because a Pascal script declares its procedures
// before the main begin. The report's script is replaced as a whole, so the call can be repeated
// after any change to the procedures.
void TNvReportGenerator::ComposeScript()
{
    QStringList script;
    for (bool top : {true, false})
        for (const TScriptProcedure& p : FProcedures)
            if (p.AtTop == top)
                script << p.Lines;
    script << FMainBlock;
    Report->Script() = script;
}

// Builds the procedure's name from the component's name, so the component must be named first: a
// memo Column3 gets Column3OnBeforePrint. With an empty body and always false it returns before
// anything is stored or attached; with always true an empty procedure is written and attached.
void TNvReportGenerator::WriteProcedure(TfrxComponent* component, const QStringList& body, bool always)
{
    if (body.isEmpty() && !always)
        return;
    const QString proc = component->Name() + QStringLiteral("OnBeforePrint");
    SetProcedure(proc, QStringList{ProcedureHeader(proc), QStringLiteral("begin")} + body + QStringList{QStringLiteral("end;")});
    component->SetOnBeforePrint(proc);
}

// Wraps one script statement in a click procedure and attaches it to the view. The call text must
// bring its own semicolon. The memo must already have its final name, since the procedure is named
// after it and SetProcedure replaces by that name.
void TNvReportGenerator::WriteDoubleClick(TfrxComponent* view, const QString& call)
{
    const QString proc = view->Name() + QStringLiteral("OnPreviewDblClick");
    SetProcedure(proc, {ClickHeader(proc), QStringLiteral("begin"), QStringLiteral("  ") + call, QStringLiteral("end;")});
    if (auto* v = qobject_cast<TfrxView*>(view))
        v->SetOnPreviewDblClick(proc);
}

// Turns the plain names of used columns in a script text into reads of the current row. The field
// number is the name's place in UsedColumnNames plus one: the name at index 2 becomes a read of
// COLUMNVALUE_3. The order of UsedColumnNames must therefore match the numbering of the query's
// COLUMNVALUE fields.
QString TNvReportGenerator::ResolveColumnNames(const QString& source) const
{
    const QString dataset = FDefinition.Flag("SHOWREPORTASANALYSIS") ? CrossName : MasterName;
    QString text = source;
    // The marks that follow a name inside a drill tag text. A name directly before one of them
    // stays plain, because the drilled report filters by the name and not by a value.
    static const QStringList after{QStringLiteral("#"), QStringLiteral("</GROUPLINE>"), QStringLiteral("</COLUMNLINE>"),
                                   QStringLiteral(" IS NULL))</FILTERLINE>")};
    // The marks that stand directly before a name in a drill tag's filter lines; they guard the
    // name in the same way as the list above guards it from behind.
    static const QStringList before{QStringLiteral("##"), QStringLiteral("##(("), QStringLiteral("##NOT (("), QStringLiteral("##AND "),
                                    QStringLiteral("##OR "), QStringLiteral("##AND ("), QStringLiteral("##OR ("), QStringLiteral("##AND (("),
                                    QStringLiteral("##OR (("), QStringLiteral("##AND NOT (("), QStringLiteral("##OR NOT ((")};
    // The words of the text: a name whose table or field is not one of them is not in it.
    QSet<QString> words;
    // Splits the text into runs of identifier characters. Both inner loops test the size before
    // they read a character, and the test of j against i keeps separators at the end of the text
    // from adding an empty word.
    for (qsizetype i = 0; i < text.size();) {
        while (i < text.size() && IsNonIdentChar(text[i]))
            ++i;
        qsizetype j = i;
        while (j < text.size() && !IsNonIdentChar(text[j]))
            ++j;
        if (j > i)
            words.insert(text.mid(i, j - i));
        i = j;
    }
    for (int n = 0; n < UsedColumnNames.size(); ++n) {
        const QString& name = UsedColumnNames[n];
        if (name.isEmpty())
            continue;
        const qsizetype dot = name.indexOf(u'.');
        const auto plainWord = [](const QString& w) { return !w.isEmpty() && std::none_of(w.begin(), w.end(), IsNonIdentChar); };
        // A shortcut before the full search: a two-part name such as T.AMOUNT is skipped when T or
        // AMOUNT is no word of the text. It is applied just when both parts are plain words, since
        // a part with other characters would not be in the set as one word. It rests on
        // IsNonIdentChar counting the dot as a separator.
        if (dot > 0 && plainWord(name.left(dot)) && plainWord(name.mid(dot + 1))
            && (!words.contains(name.left(dot)) || !words.contains(name.mid(dot + 1))))
            continue;
        const QString read = QStringLiteral("TfrxIBXQuery(%1.DataSet).FieldByName('COLUMNVALUE_%2').AsVariant").arg(dataset).arg(n + 1);
        int at = 0;
        // Searches forward from at, which is moved behind the match whether it was replaced or
        // passed over. Without that step a passed-over match would be found again without end, and
        // the inserted read would be searched for the same name.
        while ((at = int(text.indexOf(name, at))) >= 0) {
            const int end = at + int(name.size());
            // A match counts when the characters beside it are separators or the ends of the text,
            // so T.AMOUNT is not replaced inside T.AMOUNT2.
            const bool whole = (at == 0 || IsNonIdentChar(text[at - 1])) && (end >= text.size() || IsNonIdentChar(text[end]));
            bool tag = false;
            // The windows must be at least as long as the longest mark: 23 characters of the 40
            // behind the name are needed for the IS NULL filter ending, and 12 of the 16 before it
            // for the AND NOT opening. Near the start the head is cut to what exists; at position
            // 5 it is the first 5 characters.
            const QString rest = text.mid(end, 40), head = text.mid(std::max(0, at - 16), std::min(at, 16));
            for (const QString& a : after)
                tag = tag || rest.startsWith(a);
            for (const QString& b : before)
                tag = tag || head.endsWith(b);
            if (!whole || tag) {
                at = end;
                continue;
            }
            text.replace(at, name.size(), read);
            at += int(read.size());
        }
    }
    return text;
}

// Resolves the procedures that still hold plain names, then composes the script. The Resolved mark
// keeps finished text from being searched again, so the call is cheap after a rebuild that rewrote
// some procedures. The main block is not passed through ResolveColumnNames.
void TNvReportGenerator::ResolveScriptColumns()
{
    // Column names in the procedures become reads of the row's fields; the drill tag texts keep
    // the plain names the drilled report filters by.
    for (TScriptProcedure& p : FProcedures) {
        if (p.Resolved)
            continue;
        // The lines are joined so that one word set serves the whole procedure, and split again
        // afterwards. The inserted reads hold no line break, so the procedure keeps its number of
        // lines.
        p.Lines = ResolveColumnNames(p.Lines.join(QLatin1Char('\n'))).split(QLatin1Char('\n'));
        p.Resolved = true;
    }
    // From here on RebuildBands resolves the procedures it writes again; before this it merely
    // composes them.
    FScriptResolved = true;
    ComposeScript();
}

// Empties the three ASSIGNED lists of the definition, then builds the main block from the
// INITSCRIPTS lines. The closing end with a full stop ends the whole script, so further procedures
// must go through SetProcedure, which places them in front of this block.
void TNvReportGenerator::FinishScript()
{
    FDefinition.List("ASSIGNEDREPORTFILTERS").Clear();
    FDefinition.List("ASSIGNEDREPORTGROUPS").Clear();
    FDefinition.List("ASSIGNEDSHOWCOLUMNS").Clear();
    FMainBlock = QStringList{QStringLiteral("begin")} + FDefinition.List("INITSCRIPTS").Lines();
    // Runs after the definition's own start lines and just in reports that use CalcSum; the group
    // header, group footer and group column scripts add the other CalcSum calls under the same
    // condition.
    if (FNeedsCalcSum)
        FMainBlock << QStringLiteral("CalcSum(0, '', 0);");
    FMainBlock << QString() << QStringLiteral("end.");
    ComposeScript();
}

// Runs a method of the object by its name through Qt's meta-object. A null object or a name
// without a match does nothing, and the two values are not passed on. The name is compared without
// case, in Latin-1, by its first 255 characters.
void TNvReportGenerator::DynUserFunction(QObject* object, const QString& methodName, const QVariant&, const QVariant&)
{
    if (!object)
        return;
    const QByteArray name = methodName.left(255).toLatin1();
    const QMetaObject* meta = object->metaObject();
    // Qt numbers inherited methods before a class's own, so walking down from the highest index
    // finds the most derived class's method first. The search ends at the first match.
    for (int i = meta->methodCount() - 1; i >= 0; --i) {
        const QMetaMethod method = meta->method(i);
        if (method.methodType() != QMetaMethod::Slot && method.methodType() != QMetaMethod::Method)
            continue;
        // The call below passes no arguments, so a method with parameters is no candidate. Private
        // methods are left out too, though the meta-object lists them.
        if (method.parameterCount() != 0 || method.access() == QMetaMethod::Private)
            continue;
        if (method.name().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        // A direct connection runs the method in the calling thread, before this function returns.
        method.invoke(object, Qt::DirectConnection);
        return;
    }
}

// ---------------------------------------------------------------- components

TfrxBand* TNvReportGenerator::NewBand(const char* className, const QString& name)
{
    // A band with this name is handed back as it stands, with its top, child and scripts. That is
    // how a rebuild keeps the bands and their order while the memos on them are made again. An
    // empty name skips the search, so it makes a new band on every call.
    if (!name.isEmpty())
        if (auto* existing = qobject_cast<TfrxBand*>(FReportPage->FindObject(name)))
            return existing;
    TfrxBand* band = nullptr;
    // The class is chosen by its text name, and a name that matches none of the cases gives a
    // report title. A new band class needs its own branch here, or callers that cast the result
    // would cast a title.
    const QByteArray c(className);
    if (c == "TfrxColumnHeader")
        band = new TfrxColumnHeader(FReportPage);
    else if (c == "TfrxGroupHeader")
        band = new TfrxGroupHeader(FReportPage);
    else if (c == "TfrxGroupFooter")
        band = new TfrxGroupFooter(FReportPage);
    else if (c == "TfrxMasterData")
        band = new TfrxMasterData(FReportPage);
    else if (c == "TfrxFooter")
        band = new TfrxFooter(FReportPage);
    else if (c == "TfrxPageHeader")
        band = new TfrxPageHeader(FReportPage);
    else if (c == "TfrxPageFooter")
        band = new TfrxPageFooter(FReportPage);
    else if (c == "TfrxChild")
        band = new TfrxChild(FReportPage);
    else
        band = new TfrxReportTitle(FReportPage);
    if (name.isEmpty())
        band->CreateUniqueName();
    else
        band->SetName(name);
    // The counter gives every new band a larger top than the one before it, so the tops follow the
    // order of creation. The callers therefore create bands in the order in which they should
    // stand. The height of 1 holds until the caller sets the real one.
    band->SetTop(++FBandCounter);
    band->SetHeight(1);
    return band;
}

// Unlike NewBand this does not look for an existing object of that name. On a rebuild the old memo
// must have been freed by DeleteGeneratedMemos, so a new name pattern used in a rebuilt band has
// to be added to the list there as well.
TfrxMemoView* TNvReportGenerator::NewMemo(TfrxComponent* parent, const QString& name)
{
    auto* m = new TfrxMemoView(parent);
    if (name.isEmpty())
        m->CreateUniqueName();
    else
        m->SetName(name);
    m->SetTag(-1);
    return m;
}

// Builds the bracketed expression a memo prints for the column, chosen by DATATYPE. The optional
// flag tells the caller whether repeated values may be hidden: true for plain fields and dates,
// false for formatted figures, where two equal amounts in a row are two separate facts.
QString TNvReportGenerator::DisplayText(const TRptNode& column, bool* suppressRepeated)
{
    const QString f = QLatin1Char('<') + FieldReference(column.Text("ALIASNAME")) + QLatin1Char('>');
    if (suppressRepeated)
        *suppressRepeated = true;
    switch (column.Integer("DATATYPE")) {
    case 2:
        if (suppressRepeated)
            *suppressRepeated = false;
        // A NULL counts as 0 before the division, so an empty amount prints as a formatted zero.
        // Every figure is divided by the same script variable, so amounts and their totals are
        // shown in the same unit.
        return QStringLiteral("[FormatFloat(%1,IIF(%2 <> NULL, %2, 0)/%3)]").arg(CurrVar, f, DivVar);
    // A missing date prints as nothing (the zero date too).
    case 3:
        return QStringLiteral("[IIF(%1 <> NULL, IIF(%1 <> 0, FormatDateTime(%2,%1),''),'')]").arg(f, Quote(FDefinition.Text("FORMATDATE")));
    case 4:
        return QStringLiteral("[IIF(%1 <> NULL, IIF(%1 <> 0, FormatDateTime(%2,%1),''),'')]")
            .arg(f, Quote(FDefinition.Text("FORMATDATE") + QStringLiteral(", HH:NN:SS")));
    case 8:
        // A calculated column with an expression prints like an amount, with the columns named in
        // the expression resolved first. Without one it falls through to the plain field, and the
        // flag for repeated values stays true.
        if (!column.Text("CUSTOMVALUE").trimmed().isEmpty()) {
            if (suppressRepeated)
                *suppressRepeated = false;
            const QString e = ResolveColumnReferences(column.Text("CUSTOMVALUE"));
            return QStringLiteral("[FormatFloat(%1,IIF(%2 <> NULL, %2, 0)/%3)]").arg(CurrVar, e, DivVar);
        }
        [[fallthrough]];
    default: return QLatin1Char('[') + f + QLatin1Char(']');
    }
}

// Reads the FONT keys from whatever node it is given. Columns, groups, group columns, header lines
// and the title settings share these key names, so one method serves them all.
void TNvReportGenerator::SetColumnFont(TfrxMemoView* memo, const TRptNode& n)
{
    SetFontOf(memo->Font(), n.Text("FONTNAME"), n.Integer("FONTSIZE"), int(n.Colour("FONTCOLOR")),
              StyleOf(n, "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSTRIKEOUT"));
}

// Copies the memo's present font into the highlight and changes the colour to red, so it must be
// called after the memo's font is set. Otherwise negative figures would print in another face or
// size than the others.
void TNvReportGenerator::NegativeHighlight(TfrxMemoView* memo)
{
    if (!FDefinition.Flag("NEGATIFPRINTINRED"))
        return;
    memo->Highlight()->SetCondition(NegativeCondition);
    memo->Highlight()->Font()->SetColor(clRed);
    memo->Highlight()->Font()->SetName(memo->Font()->Name());
    memo->Highlight()->Font()->SetSize(memo->Font()->Size());
    memo->Highlight()->Font()->SetStyle(memo->Font()->Style());
}

// ---------------------------------------------------------------- measures

double TNvReportGenerator::GetContentWidth()
{
    // Zero means not yet measured. The kept width must be set back to 0 whenever a width or a
    // column's visibility changes, as RebuildBands does, or the centring and the lines go on using
    // the old one.
    if (FGroupColumnsWidth > 0)
        return FGroupColumnsWidth;
    // The width with its 12-pixel gap. A missing or zero SCALEWIDTH counts as 1: WIDTH 100 gives
    // 112, and with SCALEWIDTH 2 it gives 212. The last column's gap is counted too, which is why
    // callers that need the right edge take 12 off again.
    const auto scaled = [](const TRptNode& c) { return c.Integer("WIDTH") * std::max(1, c.Integer("SCALEWIDTH")) + 12.0; };
    double w = 0;
    const TRptList cols = UsedColumns().List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    for (int i = 0; i < int(colsNodes.size()); ++i)
        if (colsNodes[i].Flag("VISIBLEONVIEW"))
            w += scaled(colsNodes[i]);
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    // A group header may be wider than the rows below it, so the widest of them all decides. Data
    // columns of 60 and 100 give 184; a group header with one column of 200 gives 212 and wins. A
    // first group shown as a block is left out because it is laid out by the page width.
    for (int g = 0; g < groups.Count(); ++g) {
        if (!groups[g].Flag("SHOWGROUPHEADER") || (g == 0 && rg.Flag("FIRSTCOLUMNSHOWASBLOCK")))
            continue;
        double gw = 0;
        const TRptList gc = groups[g].List("GROUPCOLUMN");
        for (int k = 0; k < gc.Count(); ++k)
            if (const TRptNode c = FindUsedColumn(gc[k].Text("ALIASNAME")))
                gw += scaled(c);
        w = std::max(w, gw);
    }
    FGroupColumnsWidth = w;
    return w;
}

// The shift that every column, title and total starts from. It is worked out anew on each call, so
// it follows a page that has been turned. It is 0 when centring is off, when the page is split or
// while there is no page.
double TNvReportGenerator::CenteringOffset()
{
    if (!FDefinition.Flag("SHOWCOLUMNSCENTERED") || FDefinition.Flag("SHOWSPLITPAGE") || !FReportPage)
        return 0;
    // The columns stand in the middle of the printable width.
    const double pageWidth = frxMmToPixels(FReportPage->PaperWidth() - FReportPage->LeftMargin() - FReportPage->RightMargin());
    // A printable width of 718 and a content of 500 give 109. Content wider than the page gives a
    // negative value, which becomes 0 so that the first column is not pushed off the left side.
    const double offset = (pageWidth - GetContentWidth()) / 2;
    return offset > 0 ? std::round(offset) : 0;
}

// The column number counts from 1 and includes hidden columns. A hidden column takes up no room,
// so it shares its left with the column after it. Widths of 100, 50 (hidden) and 80 give the lefts
// 0, 112, 112 and, for the end of the row, 204.
double TNvReportGenerator::ColumnLeft(int column)
{
    if (FColumnLefts.empty()) {
        // The lefts of all columns in one walk, kept until the widths change.
        double x = 0;
        for (const TRptNode& c : NodesOf(UsedColumns().List("COLUMN"))) {
            FColumnLefts.push_back(x);
            if (c.Flag("VISIBLEONVIEW"))
                x += c.Integer("WIDTH") + 12;
        }
        // One more entry than there are columns: the place behind the last one, which
        // ColumnLeft(count + 1) returns. It also keeps the list from being empty when there are no
        // columns, so the clamp below has an index to land on.
        FColumnLefts.push_back(x);
    }
    // The centring and the group indent are added on each call and not kept in the list. With
    // AUTOINDENT every shown group header moves the rows 10 pixels to the right, so the data
    // stands one step further in than the innermost header.
    double left = CenteringOffset();
    if (FDefinition.Child("REPORTGROUPS").Flag("AUTOINDENT")) {
        const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
        for (int g = 0; g < groups.Count(); ++g)
            if (groups[g].Flag("SHOWGROUPHEADER"))
                left += 10;
    }
    // The clamp turns numbers below 1 into the first column and numbers past the end into the
    // place behind the last one, so no number reads outside the list.
    return left + FColumnLefts[size_t(std::clamp(column - 1, 0, int(FColumnLefts.size()) - 1))];
}

// Finds the left by alias, without case: first among the visible data columns, where the list
// position plus one is the column number ColumnLeft expects, and then among the columns of the
// group headers.
double TNvReportGenerator::ColumnLeft(const QString& aliasName)
{
    const TRptList cols = UsedColumns().List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    for (int i = 0; i < int(colsNodes.size()); ++i)
        if (colsNodes[i].Flag("VISIBLEONVIEW") && colsNodes[i].Text("ALIASNAME").compare(aliasName, Qt::CaseInsensitive) == 0)
            return ColumnLeft(i + 1);
    // A column shown only in a group's header stands where that header prints it.
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    // This start value is what an unknown alias returns when there are no groups. With groups it
    // is replaced in every round, and an unknown alias gets the place behind the last group's
    // columns.
    double x = ColumnLeft(cols.Count() + 1);
    for (int g = 0; g < groups.Count(); ++g) {
        x = rg.Flag("AUTOINDENT") && g > 0 ? 10.0 * g : 0.0;
        const TRptList gc = groups[g].List("GROUPCOLUMN");
        for (int k = 0; k < gc.Count(); ++k) {
            if (gc[k].Text("ALIASNAME").compare(aliasName, Qt::CaseInsensitive) == 0)
                return x;
            // Walks past the columns in front of the searched one. The body column's width is
            // taken before the used column's, and an alias known to neither adds nothing.
            if (const TRptNode b = FindBodyColumn(gc[k].Text("ALIASNAME")))
                x += b.Integer("WIDTH") + 12;
            else if (const TRptNode u = FindUsedColumn(gc[k].Text("ALIASNAME")))
                x += u.Integer("WIDTH") + 12;
        }
    }
    return x;
}

// The line runs from the centring offset to the right edge of the last column: the content without
// the last gap, plus the indent the rows are moved by. A content of 184 under two indented headers
// gives 184 - 12 + 20 = 192.
double TNvReportGenerator::FooterLineWidth()
{
    double w = GetContentWidth() - 12;
    if (FDefinition.Child("REPORTGROUPS").Flag("AUTOINDENT")) {
        const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
        for (int g = 0; g < groups.Count(); ++g)
            if (groups[g].Flag("SHOWGROUPHEADER"))
                w += 10;
    }
    return w;
}

// Adds up the heights the font sizes ask for, the header lines and then one line of column titles.
// Growth by wrapped text and the VISIBLE flags do not enter into it.
double TNvReportGenerator::HeaderBandHeight() const
{
    double h = 0;
    const TRptList headers = FDefinition.Child("REPORTHEADERS").List("HEADER");
    for (int i = 0; i < headers.Count(); ++i)
        h += HeightForFontSize(headers[i].Integer("FONTSIZE"));
    return h + HeightForFontSize(FDefinition.Child("COLUMHEADER").Integer("FONTSIZE"));
}

// Adds up the line heights alone; the 5 pixels CreateReportFooter keeps above its lines are not
// part of the sum. Without footer lines the result is 0.
double TNvReportGenerator::FooterBandHeight() const
{
    double h = 0;
    const TRptList footers = FDefinition.Child("REPORTFOOTERS").List("FOOTER");
    for (int i = 0; i < footers.Count(); ++i)
        h += HeightForFontSize(footers[i].Integer("FONTSIZE"));
    return h;
}

// ---------------------------------------------------------------- report header

void TNvReportGenerator::CreatePageHeader()
{
    // Makes a new band under a unique name on every call and is not among the steps of
    // RebuildBands, so the header lines outlive a sort or a change of width.
    const TRptNode rh = FDefinition.Child("REPORTHEADERS");
    if (!rh.Flag("VISIBLE"))
        return;
    auto* band = new TfrxPageHeader(FReportPage);
    band->CreateUniqueName();
    band->SetTop(++FBandCounter);
    // The band starts at 0 because each header line adds its own height in the loop below.
    band->SetHeight(0);
    // The band is hidden by script on the pages after the first; the page number is known when the
    // band prints, not while the report is built.
    if (!rh.Flag("SHOWONEACHPAGE"))
        WriteProcedure(band, {QStringLiteral("TfrxPageHeader(Sender).Visible := <PAGE#> = 1;")}, true);
    const TRptList headers = rh.List("HEADER");
    double y = 0;
    const double width = FReportPage->ContentWidth();
    for (int i = 0; i < headers.Count(); ++i) {
        const TRptNode h = headers[i];
        TfrxMemoView* m = NewMemo(band, QStringLiteral("MemoReportHeader%1").arg(i));
        m->SetAlign(baWidth);
        m->SetWidth(width);
        m->SetTop(y);
        m->SetHeight(HeightForFontSize(h.Integer("FONTSIZE")));
        y += m->Height() + 1;
        band->SetHeight(band->Height() + m->Height());
        SetColumnFont(m, h);
        m->SetWordWrap(h.Flag("WORDWRAP"));
        m->SetWordBreak(h.Flag("WORDWRAP"));
        m->SetHAlign(int(h.Alignment("ALIGNMENT")));
        m->SetStretchMode(h.Flag("WORDWRAP") ? smActualHeight : smDontStretch);
        m->SetText(h.Text("TITLE"));
        const QStringList lines = h.List("SCRIPTS").Lines();
        if (!lines.isEmpty()) {
            // The stored lines carry their own begin and end.
            const QString proc = m->Name() + QStringLiteral("OnBeforePrint");
            SetProcedure(proc, QStringList{ProcedureHeader(proc)} + lines);
            m->SetOnBeforePrint(proc);
        }
    }
}

void TNvReportGenerator::SetReportName()
{
    Report->SetReportName(GetReportTitle());
}

// ---------------------------------------------------------------- column titles

int TNvReportGenerator::BlockRows()
{
    // The rows one block column needs, rounded up: 7 items in 3 block columns give 7 / 3 = 2 and
    // one more for the rest, so 3. A DEVIDEDCOLUMN below 1 counts as 1. Without a block or without
    // items the result is 0, so a caller that divides by it has to test for items first.
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    if (!rg.Flag("FIRSTCOLUMNSHOWASBLOCK") || groups.Count() == 0)
        return 0;
    const int count = groups[0].List("GROUPCOLUMN").Count();
    const int d = std::max(1, rg.Integer("DEVIDEDCOLUMN"));
    return count / d + (count % d ? 1 : 0);
}

// Settles the page's orientation first and then makes the title bands. It has to run before the
// other band steps, because the centring and the block layout read the paper width. The turn goes
// one way: a report set to landscape here is not turned back when its columns get narrower.
void TNvReportGenerator::CreateGroupHeaders()
{
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    // Columns wider than a portrait page turn the page: wider than the page less twice its margins
    // counted as they are stored, or reaching past the paper's edge from the left margin with the
    // groups' indent, where their last figures would be cut off.
    if (FDefinition.Orientation("PAGEORIENTATION") == TRptOrientation::Portrait) {
        const double pageWidth = frxMmToPixels(FReportPage->PaperWidth());
        double indent = 0;
        if (FDefinition.Child("REPORTGROUPS").Flag("AUTOINDENT")) {
            const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
            for (int g = 0; g < groups.Count(); ++g)
                if (groups[g].Flag("SHOWGROUPHEADER"))
                    indent += 10;
        }
        // The columns' right edge: each column is followed by a 12-pixel gap but the last.
        const double right = frxMmToPixels(FReportPage->LeftMargin()) + indent + GetContentWidth() - 12;
        const bool cut = !FDefinition.Flag("ENDLESSPAGEWIDTH") && right > pageWidth;
        if (cut || GetContentWidth() > pageWidth - 2 * (FDefinition.Integer("LEFTMARGIN") + FDefinition.Integer("RIGHTMARGIN"))) {
            FDefinition.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
            FReportPage->SetOrientation(poLandscape);
            // Both kept measures are dropped together, so the steps that follow measure again. The
            // centring offset is not kept and follows the new paper width by itself.
            FGroupColumnsWidth = 0;
            FColumnLefts.clear();
        }
    }
    const TRptNode ch = FDefinition.Child("COLUMHEADER");
    // Tested after the orientation, so that a report without titles still turns its page for wide
    // columns.
    if (!ch.Flag("VISIBLE"))
        return;
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const bool block = rg.Flag("FIRSTCOLUMNSHOWASBLOCK") && rg.List("GROUP").Count() > 0;
    if (block) {
        // The titles print under the block of the first group, in the child bands of its header.
        const bool created = !FReportPage->FindObject(QStringLiteral("GroupHeader1"));
        // Whether the band is new had to be asked before this call, since NewBand makes it and it
        // would be found from then on.
        auto* gh = static_cast<TfrxGroupHeader*>(NewBand("TfrxGroupHeader", QStringLiteral("GroupHeader1")));
        // A first setting for a band that was just made. When the group shows a header or a
        // footer, CreateGroupHeaderMemos later sets the condition and the page start again on this
        // same band, the latter from PAGEBREAK.
        if (created) {
            gh->SetCondition(QLatin1Char('<') + FieldReference(rg.List("GROUP")[0].Text("ALIASNAME")) + QLatin1Char('>'));
            gh->SetStartNewPage(true);
        }
        CreateColumnTitles(gh);
        // CreateColumnTitles hangs its title bands under the group header, so the child read here
        // is the first of them. It must be called before this line, or a new header would have no
        // child yet.
        if (TfrxChild* child = gh->Child(); child && !ch.Flag("SHOWONEACHPAGE"))
            WriteProcedure(child, {QStringLiteral("TfrxColumnHeader(Sender).Visible := <PAGE#> = 1;")}, true);
        return;
    }
    const bool created = !FReportPage->FindObject(QStringLiteral("ReportColumnHeader"));
    TfrxBand* band = NewBand("TfrxColumnHeader", QStringLiteral("ReportColumnHeader"));
    // Written at the first build. On a rebuild the band is reused with its handler, and the
    // procedure is still in the list under the same name.
    if (created && !ch.Flag("SHOWONEACHPAGE"))
        WriteProcedure(band, {QStringLiteral("TfrxColumnHeader(Sender).Visible := <PAGE#> = 1;")}, true);
    CreateColumnTitles(band);
}

// Hangs a chain of child bands under the given band: one for each shown group that has column
// titles, and a last one for the data columns. Two such groups give TitleHeaderColumn1 to 3. A
// rebuild finds these bands again by name and fills them with new memos.
void TNvReportGenerator::CreateColumnTitles(TfrxBand* headerBand)
{
    const TRptNode ch = FDefinition.Child("COLUMHEADER");
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    const TRptNode uc = UsedColumns();
    const double o = CenteringOffset();
    const double h = HeightForFontSize(ch.Integer("FONTSIZE"));
    const bool indent = rg.Flag("AUTOINDENT");
    int titleBands = 0;
    int headerGroups = 0;
    TfrxBand* parent = headerBand;
    // Every call makes or finds the next band, links it under the one before and becomes the
    // parent of the next. The calls must therefore come in the order the title rows stand in,
    // outermost group first.
    const auto titleBand = [&]() {
        auto* band = static_cast<TfrxChild*>(NewBand("TfrxChild", QStringLiteral("TitleHeaderColumn%1").arg(++titleBands)));
        parent->SetChild(band);
        band->SetHeight(h);
        band->SetStretched(ch.Flag("WORDWRAP"));
        parent = band;
        return band;
    };
    const auto titleMemo = [&](TfrxBand* band, const QString& name, double left, const TRptNode& c) {
        TfrxMemoView* m = NewMemo(band, name);
        m->SetLeft(left);
        m->SetTop(0);
        m->SetWidth(c.Integer("WIDTH"));
        m->SetHeight(h);
        m->SetHAlign(haCenter);
        // The titles of a row share their bottom line when one of them wraps.
        m->SetAlign(baBottom);
        m->SetVAlign(vaBottom);
        m->SetText(c.Text("TITLE"));
        SetColumnFont(m, ch);
        m->SetWordWrap(ch.Flag("WORDWRAP"));
        m->SetWordBreak(ch.Flag("WORDWRAP"));
        m->SetStretchMode(ch.Flag("WORDWRAP") ? smActualHeight : smDontStretch);
        return m;
    };
    // The diamond that marks a column's right edge in the preview. It is 6 pixels wide and starts
    // 3 pixels behind the column, so it stands in the middle of the 12-pixel gap. Taking 3 from
    // half the height centres it: a height of 19 gives a top of 6.
    const auto splitter = [&](TfrxBand* band, const QString& name, double left, const QString& alias) {
        auto* s = new TfrxShapeView(band);
        s->SetName(name);
        s->SetShape(skDiamond);
        s->SetLeft(left);
        s->SetTop(int(std::lround(h)) / 2 - 3);
        s->SetWidth(6);
        s->SetHeight(6);
        s->Frame()->SetColor(clGray);
        s->SetCursor(CursorHSplit);
        s->SetTagStr(SplitterTag);
        // Ties the mark to its column by the index in UsedColumnNames, counted from 0; an alias
        // that is not in the list gives -1.
        s->SetTag(int(UsedColumnNames.indexOf(alias)));
        // A handle of the preview: never printed.
        s->SetPrintable(false);
    };
    for (int g = 0; g < groups.Count(); ++g) {
        const TRptNode group = groups[g];
        if (!group.Flag("SHOWGROUPHEADER"))
            continue;
        const TRptList gc = group.List("GROUPCOLUMN");
        if (group.Flag("SHOWGROUPCOLUMNTITLE") && gc.Count() > 0) {
            TfrxBand* band = titleBand();
            double x = indent ? o + 10.0 * headerGroups : o;
            for (int j = 0; j < gc.Count(); ++j) {
                const TRptNode c = FindUsedColumn(gc[j].Text("ALIASNAME"));
                // A group column must be one of the used columns, as its width and title are read
                // from there. The exception stops the build at the bad definition and names the
                // alias.
                if (!c)
                    throw GeneratorAssertion(QStringLiteral("group column %1 is no used column").arg(gc[j].Text("ALIASNAME")));
                titleMemo(band, QStringLiteral("GroupCol%1%2").arg(g + 1).arg(j + 1), x, c);
                splitter(band, QStringLiteral("GroupSpliter%1%2").arg(g + 1).arg(j + 1), x + c.Integer("WIDTH") + 3, c.Text("ALIASNAME"));
                x += c.Integer("WIDTH") + 12;
            }
        }
        // Counts shown headers even when they print no titles, so that the titles of the deeper
        // groups and of the data columns are indented by the right number of steps.
        ++headerGroups;
    }
    TfrxBand* band = titleBand();
    double x = indent ? o + 10.0 * headerGroups : o;
    const QString sort = uc.Text("SORTALIASNAME");
    const TRptList cols = uc.List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    for (int j = 0; j < int(colsNodes.size()); ++j) {
        const TRptNode c = colsNodes[j];
        if (!c.Flag("VISIBLEONVIEW"))
            continue;
        // The number counts hidden columns as well, so TitleColumn3 always belongs to the third
        // used column and matches Column3 of the master data and ColumnLeft(3).
        TfrxMemoView* m = titleMemo(band, QStringLiteral("TitleColumn%1").arg(j + 1), x, c);
        m->Frame()->SetTyp(ftBottom);
        // The tag carries the alias to the click script, which passes it on to SortTheColumn. The
        // script itself is therefore the same for every title.
        m->SetTagStr(c.Text("ALIASNAME"));
        m->SetCursor(CursorSort);
        WriteDoubleClick(m, QStringLiteral("SortTheColumn(TfrxView(Sender).TagStr);"));
        // Moves to the title's right edge first, without the gap: the arrow below ends at this
        // point, the splitter starts 3 pixels behind it, and the gap is added last.
        x += c.Integer("WIDTH");
        if (!sort.isEmpty() && c.Text("ALIASNAME") == sort) {
            // The arrow beside the sort column's title shows the direction; a click on it
            // clears the sort (its tag is empty).
            auto* arrow = new TfrxPictureView(band);
            arrow->SetName(QStringLiteral("MemoShortTitle"));
            arrow->SetLeft(x - 14);
            arrow->SetTop(0);
            arrow->SetWidth(14);
            arrow->SetHeight(h);
            arrow->SetAlign(baBottom);
            arrow->SetPrintable(false);
            arrow->SetCursor(CursorDeleteSort);
            arrow->SetStretched(false);
            arrow->SetCenter(true);
            // The bitmap is read while the report is built, from the Glyph folder beside the
            // program, so that folder has to be installed with it.
            arrow->LoadFromFile(QCoreApplication::applicationDirPath()
                                + (uc.Flag("SORTASCENDING") ? QStringLiteral("/Glyph/SortAsc.bmp") : QStringLiteral("/Glyph/SortDesc.bmp")));
            const QString proc = arrow->Name() + QStringLiteral("OnPreviewClick");
            SetProcedure(proc, {ClickHeader(proc), QStringLiteral("begin"), QStringLiteral("  SortTheColumn(TfrxView(Sender).TagStr);"), QStringLiteral("end;")},
                         true);
            arrow->SetOnPreviewClick(proc);
        }
        splitter(band, QStringLiteral("SpliterColumn%1").arg(j + 1), x + 3, c.Text("ALIASNAME"));
        x += 12;
    }
}

// ---------------------------------------------------------------- group headers

bool TNvReportGenerator::NeedsGroupColumnSum(const TRptNode& column) const
{
    // Just amounts (DATATYPE 2) are collected, and just in reports that use CalcSum. The same flag
    // decides whether CreateGroupFooters makes the child bands that print these sums.
    return FNeedsCalcSum && column.Integer("DATATYPE") == 2;
}

// Writes the script of a group header cell in a fixed order: the sum, the column's lines, its
// group header lines, the user's lines and last the drill. For the group's own cell, made when it
// lists no columns, groupColumnMemo is false and the sum, the column's SCRIPTS and the drill are
// left out.
void TNvReportGenerator::WriteGroupMemoScript(TfrxMemoView* memo, const TRptNode& column, const TRptNode& groupColumn, bool groupColumnMemo)
{
    const bool sum = groupColumnMemo && NeedsGroupColumnSum(column);
    QStringList body;
    if (groupColumnMemo) {
        // Hands the value over under the memo's own name. CreateGroupFooterChild asks CalcSum for
        // the sum by that same name, so the pattern of the memo names must agree in both places.
        // The alias is written plain and becomes a field read in ResolveScriptColumns.
        if (sum)
            body << QStringLiteral("CalcSum(3, '%1', %2);").arg(memo->Name(), groupColumn.Text("ALIASNAME"));
        body << column.List("SCRIPTS").Lines() << column.List("GHSCRIPTS").Lines();
    } else {
        body << column.List("GHSCRIPTS").Lines();
    }
    body << column.List("USERSCRIPTS").Lines();
    // A group column's cell drills as the column's cells of the rows do (the row it reads is the
    // group's first).
    const bool drill = groupColumnMemo && column.List("TAGSTRDRILLREPORT").Count() > 0;
    // Placed after the column's and the user's lines, so that the cursor follows the tag they
    // leave behind.
    if (drill)
        body << DrillLines(column);
    const bool any = column.List("GHSCRIPTS").Count() > 0 || column.List("USERSCRIPTS").Count() > 0 || column.List("SCRIPTS").Count() > 0;
    if (any || sum || drill)
        WriteProcedure(memo, body, true);
    if (drill)
        WriteDoubleClick(memo, QStringLiteral("DrillMemo(TfrxView(Sender).TagStr);"));
}

// Makes a header band for every group that shows a header or a footer. A group with a footer alone
// still gets its band, with height 0, because the group header carries the condition that starts a
// new group, and a footer needs that.
void TNvReportGenerator::CreateGroupHeaderMemos()
{
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    // Counts the headers printed in lines, not the groups, so a group without a header leaves no
    // empty indent step.
    int row = 0;
    for (int g = 0; g < groups.Count(); ++g) {
        const TRptNode group = groups[g];
        if (!group.Flag("SHOWGROUPHEADER") && !group.Flag("SHOWGROUPFOOTER"))
            continue;
        auto* band = static_cast<TfrxGroupHeader*>(NewBand("TfrxGroupHeader", QStringLiteral("GroupHeader%1").arg(g + 1)));
        band->SetCondition(QLatin1Char('<') + FieldReference(group.Text("ALIASNAME")) + QLatin1Char('>'));
        band->SetStartNewPage(group.Flag("PAGEBREAK"));
        QStringList body;
        // The CalcSum call stands before the group's own lines, so it has run by the time they do.
        if (FNeedsCalcSum)
            body << QStringLiteral("CalcSum(1, '', 0);");
        body << group.List("SCRIPTS").Lines();
        WriteProcedure(band, body, true);
        if (!group.Flag("SHOWGROUPHEADER")) {
            band->SetHeight(0);
            continue;
        }
        if (g == 0 && rg.Flag("FIRSTCOLUMNSHOWASBLOCK")) {
            CreateGroupHeaderBlock(band);
            continue;
        }
        const double h = HeightForFontSize(group.Integer("FONTSIZE"));
        band->SetHeight(h);
        band->SetStretched(group.Flag("WORDWRAP"));
        const double start = CenteringOffset();
        // The line is skipped if it already exists. DeleteGeneratedMemos frees it, so a rebuild
        // draws it again with the new width, at the bottom of the band whose height was set just
        // above.
        if (group.Flag("HEADERUNDERLINE") && !FReportPage->FindObject(QStringLiteral("GroupHeaderLine%1").arg(g + 1))) {
            auto* line = new TfrxLineView(band);
            line->SetName(QStringLiteral("GroupHeaderLine%1").arg(g + 1));
            line->SetTop(band->Height());
            line->SetLeft(start);
            line->SetWidth(FooterLineWidth());
            line->SetTag(-1);
        }
        double left = start + (rg.Flag("AUTOINDENT") ? row * 10 : 0);
        const bool wrap = group.Flag("WORDWRAP");
        const TRptList gc = group.List("GROUPCOLUMN");
        if (gc.Count() == 0) {
            // The group's own column is taken from the body columns first and from the used
            // columns if it is not there; the width and the text come from the one found.
            TRptNode column = FindBodyColumn(group.Text("ALIASNAME"));
            if (!column)
                column = FindUsedColumn(group.Text("ALIASNAME"));
            if (!column)
                throw GeneratorAssertion(QStringLiteral("group %1 is no column").arg(group.Text("ALIASNAME")));
            TfrxMemoView* m = NewMemo(band, QStringLiteral("Group%1Column1").arg(g + 1));
            m->SetHeight(h);
            m->SetText(DisplayText(column));
            SetColumnFont(m, group);
            m->SetHAlign(haLeft);
            m->SetWidth(column.Integer("WIDTH"));
            m->SetLeft(left);
            m->SetWordWrap(wrap);
            m->SetWordBreak(wrap);
            m->SetAutoWidth(true);
            m->SetStretchMode(wrap ? smActualHeight : smDontStretch);
            m->Frame()->SetTyp(group.Frame("FRAMETYPE").ToNumber());
            WriteGroupMemoScript(m, column, TRptNode(), false);
        } else {
            for (int k = 0; k < gc.Count(); ++k) {
                const TRptNode column = FindUsedColumn(gc[k].Text("ALIASNAME"));
                if (!column)
                    throw GeneratorAssertion(QStringLiteral("group column %1 is no used column").arg(gc[k].Text("ALIASNAME")));
                TfrxMemoView* m = NewMemo(band, QStringLiteral("Group%1Column%2").arg(g + 1).arg(k + 1));
                m->SetHeight(HeightForFontSize(gc[k].Integer("FONTSIZE")));
                m->SetText(DisplayText(column));
                SetColumnFont(m, gc[k]);
                m->SetHAlign(int(column.Alignment("ALIGNMENT")));
                m->SetWidth(column.Integer("WIDTH"));
                m->SetLeft(left);
                m->SetWordWrap(wrap);
                m->SetWordBreak(wrap);
                m->SetStretchMode(wrap ? smActualHeight : smDontStretch);
                m->Frame()->SetTyp(gc[k].Frame("FRAMETYPE").ToNumber());
                WriteGroupMemoScript(m, column, gc[k], true);
                // Adds the column's width and the 12-pixel gap. FindInnerGroupColumn repeats this
                // sum to place a total under the column, so a change of the gap has to be made in
                // both.
                left += column.Integer("WIDTH") + 12;
            }
        }
        ++row;
    }
}

// The first group as a block of items (title, colon, value) in several block columns.
void TNvReportGenerator::CreateGroupHeaderBlock(TfrxBand* band)
{
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptNode ch = FDefinition.Child("COLUMHEADER");
    const TRptNode gh = FDefinition.Child("GROUPHEADER");
    const TRptList items = rg.List("GROUP")[0].List("GROUPCOLUMN");
    const int rows = BlockRows();
    const double lineHeight = HeightForFontSize(ch.Integer("FONTSIZE"));
    // One line for each row with 5 pixels above and 5 below: 3 rows of 20 give 70. The line under
    // the block is drawn at this height.
    const double blockHeight = lineHeight * rows + 10;
    band->SetStretched(ch.Flag("WORDWRAP"));
    band->SetHeight(blockHeight);
    static_cast<TfrxGroupHeader*>(band)->SetReprintOnNewPage(true);
    // Without items the row count is 0, and the divisions by it below must not be reached.
    if (items.Count() == 0)
        return;
    const int d = std::max(1, rg.Integer("DEVIDEDCOLUMN"));
    const double pageWidth = frxMmToPixels(FReportPage->PaperWidth());
    // (The margins are millimetres: the blocks stand between them, the last one's values within the paper.)
    const double margins = frxMmToPixels(FDefinition.Integer("LEFTMARGIN") + FDefinition.Integer("RIGHTMARGIN"));
    // The unit of the layout: about half a block column. With a page of 794, margins of 76 and 2
    // block columns it is (794 - 76 - 10) / 4 = 177; the second block column then starts at 2 *
    // (177 + 5) = 364.
    const double w = std::nearbyint((pageWidth - margins - 5.0 * d) / (2.0 * d));
    const double itemHeight = HeightForFontSize(gh.Integer("FONTSIZE"));
    // A block column's titles take 0.6 of its width, or as much as its longest title needs to
    // print on one line (a title in another language may be longer than the English one), up to
    // 1.2 of it; its values take the rest.
    QFont titleFont(gh.Text("FONTNAME").isEmpty() ? QStringLiteral("Arial") : gh.Text("FONTNAME"));
    // Turns points into pixels at 96 per inch: 10 points give 13.33, rounded to 13. A size of at
    // least 1 is kept, because Qt takes no pixel size of 0.
    titleFont.setPixelSize(std::max(1, int(std::lround(std::max(1, gh.Integer("FONTSIZE")) * 96.0 / 72.0))));
    titleFont.setBold(gh.Flag("FONTBOLD"));
    titleFont.setItalic(gh.Flag("FONTITALIC"));
    titleFont.setHintingPreference(QFont::PreferNoHinting);
    const QFontMetricsF titleMetrics(titleFont);
    std::vector<double> titleWidths;
    for (int k = 0; k < items.Count(); ++k) {
        // Items fill a block column from top to bottom before the next begins: with 3 rows, items
        // 0 to 2 are in the first, 3 to 5 in the second and 6 in the third. As the items come in
        // order, one new entry at a time is enough.
        const size_t block = size_t(k / rows);
        if (titleWidths.size() <= block)
            titleWidths.push_back(std::nearbyint(w * 0.6));
        if (const TRptNode c = FindUsedColumn(items[k].Text("ALIASNAME"))) {
            // (The gaps on both sides, and a little for the rounding of a printer's font sizes.)
            const double need = std::ceil(titleMetrics.horizontalAdvance(c.Text("TITLE").trimmed()) * 1.03 + 6);
            // Starts from 0.6 of the unit and grows with the longest title up to 1.2 of it. With a
            // unit of 177 the limits are 106 and 212; a title measured at 140 needs 140 * 1.03 + 6
            // = 150.2, so 151.
            titleWidths[block] = std::min(std::max(titleWidths[block], need), std::nearbyint(w * 1.2));
        }
    }
    double t = 5;
    for (int k = 0; k < items.Count(); ++k) {
        const double x = 2.0 * (k / rows) * (w + 5);
        const double p = titleWidths[size_t(k / rows)];
        t += lineHeight;
        // The first item of a block column goes back to the top margin, which overrides the step
        // taken just above. With a line height of 20 the tops in a column are 5, 25, 45.
        if (k % rows == 0)
            t = 5;
        const TRptNode c = FindUsedColumn(items[k].Text("ALIASNAME"));
        if (!c)
            throw GeneratorAssertion(QStringLiteral("group column %1 is no used column").arg(items[k].Text("ALIASNAME")));
        auto memo = [&](const QString& name, double left, double width, const QString& text) {
            TfrxMemoView* m = NewMemo(band, name);
            m->SetHeight(itemHeight);
            m->SetTop(t);
            m->SetLeft(left);
            m->SetWidth(width);
            m->SetText(text);
            SetColumnFont(m, gh);
            m->SetHAlign(haLeft);
            return m;
        };
        memo(QStringLiteral("BlockGHTitle%1").arg(k + 1), x, p, c.Text("TITLE"));
        memo(QStringLiteral("GroupHeaderColon%1").arg(k + 1), x + p, 10, QStringLiteral(":"));
        // A widened title takes its extra room from the value, so that title and value together
        // keep about twice the unit: with 177 and a title of 151 the value gets 354 - 151 = 203.
        // With the normal title of 106 it gets 248.
        TfrxMemoView* value = memo(QStringLiteral("BlockGHValue%1").arg(k + 1), x + p + 10, p > std::nearbyint(w * 0.6) ? std::nearbyint(w * 2.0) - p : std::nearbyint(w * 1.4), DisplayText(c));
        WriteProcedure(value, c.List("SCRIPTS").Lines() + c.List("USERSCRIPTS").Lines(), false);
    }
    // The line under the block (kept when the bands are made again).
    const QString lineName = band->Name() + QStringLiteral("BlockLine");
    if (!FReportPage->FindObject(lineName)) {
        auto* line = new TfrxLineView(band);
        line->SetName(lineName);
        line->SetTop(blockHeight);
        line->SetAlign(baWidth);
    }
}

// ---------------------------------------------------------------- master data

void TNvReportGenerator::CreateMasterData()
{
    // Fills the band that prints once for each record. The band is reused on a rebuild, while its
    // memos are made again from the columns as they then are.
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    auto* band = static_cast<TfrxMasterData*>(NewBand("TfrxMasterData", MasterName));
    // Attaches the query to a band that has no data set yet; one that is already set is kept.
    if (!band->DataSet())
        band->SetDataSet(FQuery);
    const TRptNode uc = UsedColumns();
    band->SetHeight(HeightForFontSize(uc.Integer("FONTSIZE")));
    band->SetStretched(uc.Flag("WORDWRAP"));
    QStringList body = uc.List("SCRIPTS").Lines();
    // The limit hides rows and does not end the reading. With 10 rows allowed, row 11 is passed
    // over unseen but still counts in the sums that take hidden rows too, which the totals depend
    // on.
    if (FDefinition.Flag("SHOWLIMITEDROW"))
        body << QStringLiteral("TfrxMasterData(Sender).Visible := <Line#> <= %1;").arg(FDefinition.Integer("MAXROWSSHOW"));
    WriteProcedure(band, body, true);
    const bool suppress = FDefinition.Child("REPORTGROUPS").Flag("SUPPRESSREPEATEDVALUES");
    const bool wrap = uc.Flag("WORDWRAP");
    const TRptList cols = uc.List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    for (int i = 0; i < int(colsNodes.size()); ++i) {
        const TRptNode c = colsNodes[i];
        if (!c.Flag("VISIBLEONVIEW"))
            continue;
        TfrxMemoView* m = NewMemo(band, QStringLiteral("Column%1").arg(i + 1));
        m->SetWordWrap(wrap);
        m->SetWordBreak(wrap);
        m->SetStretchMode(wrap ? smActualHeight : smDontStretch);
        bool repeated = false;
        m->SetText(DisplayText(c, &repeated));
        // Repeated values are hidden when the report asks for it and DisplayText allowed it, so
        // formatted figures print in every row.
        m->SetSuppressRepeated(repeated && suppress);
        SetColumnFont(m, c);
        // Only a formatted figure can be negative: an amount, or a calculated column with its
        // expression (without one the field prints as it stands).
        if (c.Integer("DATATYPE") == 2 || (c.Integer("DATATYPE") == 8 && !c.Text("CUSTOMVALUE").trimmed().isEmpty()))
            NegativeHighlight(m);
        // The place comes from ColumnLeft with the same number as in the memo's name. The anchors
        // record the place and width the memo was built with, so they have to be set after both.
        m->SetLeft(ColumnLeft(i + 1));
        m->SetLeftAnchor(m->Left());
        m->SetWidth(c.Integer("WIDTH"));
        m->SetWidthAnchor(m->Width());
        m->SetHeight(HeightForFontSize(c.Integer("FONTSIZE")));
        m->SetHAlign(int(c.Alignment("ALIGNMENT")));
        m->Frame()->SetTyp(c.Frame("FRAMETYPE").ToNumber());
        // The drill tag of the record and the cursor that tells what a double click opens.
        WriteProcedure(m, c.List("SCRIPTS").Lines() + c.List("USERSCRIPTS").Lines() + DrillLines(c), true);
        // Every cell gets the double click, with or without drill lines of its own, because the
        // script of its column may set the tag row by row.
        WriteDoubleClick(m, QStringLiteral("DrillMemo(TfrxView(Sender).TagStr);"));
    }
}

// ---------------------------------------------------------------- group footers

void TNvReportGenerator::CreateGroupFooters()
{
    // Makes a footer band for every group that shows a header or a footer, then the description,
    // the totals with their extra lines, the line below and last the child band for the sums of
    // group header columns.
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    const double o = CenteringOffset();
    const double lineHeight = HeightForFontSize(rg.Integer("FONTSIZE"));
    const bool red = FDefinition.Flag("NEGATIFPRINTINRED");
    const auto footerFont = [&](TfrxMemoView* m) {
        SetFontOf(m->Font(), rg.Text("FOOTERFONTNAME"), rg.Integer("FONTSIZE"), int(rg.Colour("FOOTERFONTCOLOR")),
                  StyleOf(rg, "FOOTERFONTBOLD", "FOOTERFONTITALIC", nullptr, nullptr));
    };
    const auto totalFont = [&](TfrxMemoView* m, const TRptNode& t) {
        SetFontOf(m->Font(), t.Text("FONTNAME"), t.Integer("FONTSIZE"), int(t.Colour("FONTCOLOR")), StyleOf(t, "FONTBOLD", "FONTITALIC", nullptr, nullptr));
    };
    // Footers close in reverse order: the innermost group's footer comes first.
    for (int k = groups.Count() - 1; k >= 0; --k) {
        const TRptNode group = groups[k];
        const int n = k + 1;
        if (!group.Flag("SHOWGROUPHEADER") && !group.Flag("SHOWGROUPFOOTER"))
            continue;
        TfrxBand* band = NewBand("TfrxGroupFooter", QStringLiteral("GroupFooter%1").arg(n));
        QStringList body;
        // The counterpart of the call in the group's header band. It is written even for a footer
        // that is not shown, as the band is made for that group too.
        if (FNeedsCalcSum)
            body << QStringLiteral("CalcSum(2, '', 0);");
        body << group.List("FOOTERSCRIPTS").Lines();
        WriteProcedure(band, body, true);
        if (!group.Flag("SHOWGROUPFOOTER")) {
            band->SetHeight(0);
            continue;
        }
        const TRptList totals = group.List("GROUPCOLUMNTOTAL");
        // The highest style among the totals decides for the whole band: one total of style 2
        // makes it three lines high, for the increase, the decrease and the net change, and the
        // other totals then stand in the first line.
        int style = 1;
        for (int t = 0; t < totals.Count(); ++t)
            if (!totals[t].RawText("TOTALSTYLE").trimmed().isEmpty())
                style = std::max(style, totals[t].Integer("TOTALSTYLE"));
        const int lines = style == 2 ? 3 : 1;
        band->SetHeight(totals.Count() > 0 ? lines * lineHeight : 0);
        const TRptNode groupColumn = FindUsedColumn(group.Text("ALIASNAME"));
        if (totals.Count() > 0 && group.Flag("SHOWTOTALFOOTERDESC")) {
            const double h = HeightForFontSize(group.Integer("FONTSIZE"));
            TfrxMemoView* last = nullptr;
            if (style == 2) {
                const QString texts[] = {ReportConst::StrTotIncrease.Text(), ReportConst::StrTotDecrease.Text(), ReportConst::STR_NETCHG.Text()};
                for (int i = 0; i < 3; ++i) {
                    // These names carry no group number, so two groups with three-line footers
                    // make the same ones. DeleteGeneratedMemos allows for that by searching for a
                    // name until it finds no more.
                    TfrxMemoView* m = NewMemo(band, QStringLiteral("FooterDescription%1").arg(i));
                    m->SetText(texts[i]);
                    footerFont(m);
                    m->SetLeft(o + 10);
                    m->SetTop(i * h);
                    m->SetHeight(h);
                    m->SetAutoWidth(true);
                    m->SetWidth(200);
                    last = m;
                }
            } else {
                TfrxMemoView* m = NewMemo(band, QStringLiteral("Footer%1Column0").arg(n));
                m->SetText(ProjectResourceString::S_TotalOf.Text() + (groupColumn ? DisplayText(groupColumn) : QString()));
                footerFont(m);
                m->SetLeft(rg.Flag("AUTOINDENT") ? 10 * k + o : o);
                m->SetHeight(h);
                m->SetAutoWidth(true);
                m->SetWidth(200);
                if (groupColumn)
                    m->SetHAlign(int(groupColumn.Alignment("ALIGNMENT")));
                last = m;
            }
            // The script goes to the memo made last: the net change line in a three-line footer,
            // otherwise the single description.
            if (groupColumn && last)
                WriteProcedure(last, groupColumn.List("GFSCRIPTS").Lines(), false);
        }
        double more = 0;
        for (int t = 0; t < totals.Count(); ++t) {
            const TRptNode total = totals[t];
            const QString alias = total.Text("ALIASNAME");
            const TRptNode c = FindUsedColumn(alias);
            if (!c)
                throw GeneratorAssertion(QStringLiteral("total %1 is no used column").arg(alias));
            // A column that is not printed in the rows has no place of its own here.
            // CreateGroupFooterChild takes it over when an inner group's header prints it.
            if (!c.Flag("VISIBLEONVIEW"))
                continue;
            const QString f = QLatin1Char('<') + FieldReference(alias) + QLatin1Char('>');
            const double h = HeightForFontSize(total.Integer("FONTSIZE"));
            const double left = ColumnLeft(alias);
            const int width = c.Integer("WIDTH");
            const int dataType = c.Integer("DATATYPE");
            auto totalMemo = [&](const QString& name, double top, bool frame) {
                TfrxMemoView* m = NewMemo(band, name);
                totalFont(m, total);
                m->SetHeight(h);
                m->SetTop(top);
                m->SetLeft(left);
                m->SetWidth(width);
                m->SetHAlign(int(c.Alignment("ALIGNMENT")));
                if (frame)
                    m->Frame()->SetTyp(total.Frame("FRAMETYPE").ToNumber());
                return m;
            };
            double y = 0;
            // An empty type counts as 0, for which no text is set below; the memo is still made
            // and keeps its frame.
            const int type = total.RawText("TOTALTYPE").trimmed().isEmpty() ? 0 : total.Integer("TOTALTYPE");
            // With the rows limited a group's total still adds every record of the group, the
            // ones the limit leaves unprinted too: the group totals add up to the grand total.
            const QString every = FDefinition.Flag("SHOWLIMITEDROW") ? QStringLiteral("1") : QStringLiteral("0");
            if (!total.RawText("TOTALSTYLE").trimmed().isEmpty() && total.Integer("TOTALSTYLE") == 2) {
                // Adds the positive values, then the negative ones, then all of them: rows of 50,
                // -20 and 30 print 80, -20 and 60 below one another. The extra lines start under
                // the third.
                totalMemo(QStringLiteral("FooterInc%1Column%2").arg(n).arg(t + 1), 0, true)
                    ->SetText(QStringLiteral("[FormatFloat(%1,(SUM(IIF(%2 > 0, %2,0),0,1))/%3)]").arg(CurrVar, f, DivVar));
                totalMemo(QStringLiteral("FooterDec%1Column%2").arg(n).arg(t + 1), h, false)
                    ->SetText(QStringLiteral("[FormatFloat(%1,(SUM(IIF(%2 < 0, %2,0),0,1))/%3)]").arg(CurrVar, f, DivVar));
                totalMemo(QStringLiteral("Footer%1Column%2").arg(n).arg(t + 1), 2 * h, true)
                    ->SetText(QStringLiteral("[FormatFloat(%1,<SUM(%2,0,%4)>/%3)]").arg(CurrVar, f, DivVar, every));
                y = 3 * h;
            } else {
                TfrxMemoView* m = totalMemo(QStringLiteral("Footer%1Column%2").arg(n).arg(t + 1), 0, true);
                const bool right = c.Alignment("ALIGNMENT") == TRptAlignment::Right;
                const QString user = c.Text("USERTOTALTEXT");
                const QString count = FDefinition.Flag("SHOWLIMITEDROW") ? QStringLiteral("[FormatFloat(%1,<COUNT(%2,1)>)]").arg(CurrVar, MasterName)
                                                                           : QStringLiteral("[FormatFloat(%1,<COUNT(%2)>)]").arg(CurrVar, MasterName);
                // The first case that fits is taken: the user's own total text, the sum of a
                // right-aligned expression, the sum of a right-aligned field, and last a count.
                // Total type 1 on a column that is not right-aligned therefore counts records,
                // just as type 2 does.
                if (type == 1 && !user.isEmpty())
                    m->SetText(QStringLiteral("[FormatFloat(%1,%2/%3)]").arg(CurrVar, user, DivVar));
                else if (type == 1 && right && dataType == 8 && !c.Text("CUSTOMVALUE").trimmed().isEmpty())
                    m->SetText(QStringLiteral("[FormatFloat(%1,SUM((%2),0,%4)/%3)]").arg(CurrVar, ResolveColumnReferences(c.Text("CUSTOMVALUE")), DivVar, every));
                else if (type == 1 && right)
                    m->SetText(QStringLiteral("[FormatFloat(%1,<SUM(%2,0,%4)>/%3)]").arg(CurrVar, f, DivVar, every));
                else if (type == 1 || type == 2)
                    m->SetText(count);
                if (type == 1 && red) {
                    m->Highlight()->Font()->SetColor(clRed);
                    m->Highlight()->Font()->SetName(m->Font()->Name());
                    m->Highlight()->Font()->SetSize(m->Font()->Size());
                    m->Highlight()->Font()->SetStyle(m->Font()->Style());
                    if (IsAmount(dataType))
                        m->Highlight()->SetCondition(NegativeCondition);
                }
                // The column's footer lines, then the total's own script lines.
                QStringList lines = c.List("GFSCRIPTS").Lines();
                const TRptList scripts = total.List("TOTALSCRIPTS");
                for (TRptNode s = scripts.First(); s; s = scripts.Next(s))
                    lines << s.List("SCRIPTLINE").Lines();
                // The lines are collected first and written in one go, since a second call for the
                // same memo would replace the first procedure. Without lines no procedure is
                // written.
                WriteProcedure(m, lines, false);
                y = h;
            }
            // Extra lines under the total: texts or values of other columns beside it.
            const TRptList moreLines = total.List("MOREFOOTER");
            double extra = 0;
            for (int m = 0; m < moreLines.Count(); ++m) {
                const TRptNode line = moreLines[m];
                const double lh = HeightForFontSize(line.Integer("FONTSIZE"));
                extra += lh;
                const std::pair<const char*, const char*> memos[] = {{"LEFTMEMO", "LeftFooter"}, {"CENTERMEMO", "CenterFooter"}, {"RIGHTMEMO", "RightFooter"}};
                TfrxMemoView* lastMemo = nullptr;
                for (int part = 0; part < 3; ++part) {
                    const TRptNode memo = line.Child(memos[part].first);
                    const TRptNode d = memo.Text("ALIASNAME").isEmpty() ? TRptNode() : FindUsedColumn(memo.Text("ALIASNAME"));
                    if (!d)
                        continue;
                    TfrxMemoView* mv = NewMemo(band, QStringLiteral("%1%2Column%3More%4").arg(QLatin1String(memos[part].second)).arg(n).arg(t + 1).arg(m + 1));
                    SetFontOf(mv->Font(), line.Text("FONTNAME"), line.Integer("FONTSIZE"), int(line.Colour("FONTCOLOR")),
                              StyleOf(line, "FONTBOLD", "FONTITALIC", nullptr, nullptr));
                    mv->SetHeight(lh);
                    mv->SetTop(y);
                    mv->SetWidth(width);
                    // The side memos stand one column width and gap beside the total: with a left
                    // of 212 and a width of 100 the three begin at 100, 212 and 324.
                    mv->SetLeft(part == 0 ? left - width - 12 : part == 1 ? left : left + width + 12);
                    // The middle memo follows the alignment of the total's column so that it lines
                    // up with the total above; the side memos follow the columns they show.
                    mv->SetHAlign(int((part == 1 ? c : d).Alignment("ALIGNMENT")));
                    mv->Frame()->SetTyp(memo.Frame("FRAMETYPE").ToNumber());
                    mv->SetText(DisplayText(d));
                    if (red && IsAmount(dataType))
                        NegativeHighlight(mv);
                    WriteProcedure(mv, memo.List("SCRIPTS").Lines(), false);
                    lastMemo = mv;
                }
                if (lastMemo)
                    y += lastMemo->Height();
            }
            // The totals stand side by side, so the band grows by the tallest stack of extra lines
            // and not by the sum of them all.
            more = std::max(more, extra);
        }
        band->SetHeight(band->Height() + more);
        if (totals.Count() > 0 && group.Flag("FOOTERUNDERLINE") && !FReportPage->FindObject(QStringLiteral("GroupFooterLine%1").arg(n))) {
            auto* line = new TfrxLineView(band);
            line->SetName(QStringLiteral("GroupFooterLine%1").arg(n));
            line->SetTop(band->Height());
            line->SetLeft(o);
            line->SetWidth(FooterLineWidth());
        }
        // Comes last because the child band is placed by the footer's final height, extra lines
        // included.
        if (FNeedsCalcSum)
            CreateGroupFooterChild(band, k);
    }
}

// Looks for the column in the groups inside the given one, from the nearest inwards, and takes the
// first match. It returns the name of the memo that prints it and its left, worked out as
// CreateGroupHeaderMemos places it. Without a match it returns false and leaves name and x as they
// were.
bool TNvReportGenerator::FindInnerGroupColumn(const QString& alias, int groupIndex, QString& name, double& x)
{
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    for (int j = groupIndex + 1; j < groups.Count(); ++j) {
        const TRptList gc = groups[j].List("GROUPCOLUMN");
        for (int i = 0; i < gc.Count(); ++i) {
            if (gc[i].Text("ALIASNAME") != alias)
                continue;
            name = QStringLiteral("Group%1Column%2").arg(j + 1).arg(i + 1);
            x = CenteringOffset();
            if (rg.Flag("AUTOINDENT")) {
                int headers = 0;
                for (int g = 0; g <= j; ++g)
                    headers += groups[g].Flag("SHOWGROUPHEADER") ? 1 : 0;
                // The group's own header is in the count, so one is taken off: for the third of
                // three shown headers the indent is 20.
                x += 10.0 * (headers - 1);
            }
            for (int e = 0; e < i; ++e)
                if (const TRptNode c = FindUsedColumn(gc[e].Text("ALIASNAME")))
                    x += c.Integer("WIDTH") + 12;
            return true;
        }
    }
    return false;
}

void TNvReportGenerator::CreateGroupFooterChild(TfrxBand* footer, int groupIndex)
{
    // Totals of columns that print only in an inner group's header: the sums those headers
    // collected while their groups printed.
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList totals = rg.List("GROUP")[groupIndex].List("GROUPCOLUMNTOTAL");
    for (int t = 0; t < totals.Count(); ++t) {
        const TRptNode total = totals[t];
        const TRptNode c = FindUsedColumn(total.Text("ALIASNAME"));
        // The opposite test to the one in CreateGroupFooters, so a total is handled in one of the
        // two places and not in both.
        if (!c || c.Flag("VISIBLEONVIEW"))
            continue;
        QString aggregate;
        double x = 0;
        if (!FindInnerGroupColumn(total.Text("ALIASNAME"), groupIndex, aggregate, x))
            continue;
        const QString childName = QStringLiteral("GroupFooterChild%1").arg(groupIndex + 1);
        auto* child = qobject_cast<TfrxChild*>(FReportPage->FindObject(childName));
        // The band is made at the first total that needs it and shared by the group's others, so a
        // footer without such totals gets no child. On a rebuild it is found by name and filled
        // again.
        if (!child) {
            child = new TfrxChild(FReportPage);
            child->SetName(childName);
            child->SetTop(footer->Top() + footer->Height());
            child->SetHeight(HeightForFontSize(rg.Integer("FONTSIZE")));
            footer->SetChild(child);
        }
        TfrxMemoView* m = NewMemo(child, QStringLiteral("ChildFooter%1Column%2").arg(groupIndex + 1).arg(t + 1));
        m->SetWordWrap(false);
        m->SetTop(0);
        m->SetHeight(HeightForFontSize(total.Integer("FONTSIZE")));
        SetFontOf(m->Font(), total.Text("FONTNAME"), total.Integer("FONTSIZE"), int(total.Colour("FONTCOLOR")),
                  StyleOf(total, "FONTBOLD", "FONTITALIC", nullptr, nullptr));
        m->SetHAlign(int(c.Alignment("ALIGNMENT")));
        m->SetWidth(c.Integer("WIDTH"));
        m->SetLeft(x);
        m->Frame()->SetTyp(total.Frame("FRAMETYPE").ToNumber());
        m->Highlight()->SetCondition(NegativeCondition);
        m->Highlight()->Font()->SetColor(clRed);
        m->Highlight()->Font()->SetName(m->Font()->Name());
        m->Highlight()->Font()->SetSize(m->Font()->Size());
        m->Highlight()->Font()->SetStyle(m->Font()->Style());
        // Reads the collected sum under the header memo's name, for example Group2Column1, and
        // divides it like the other figures.
        m->SetText(QStringLiteral("[FormatFloat(%1, CalcSum(4, '%2', 0) / %3)]").arg(CurrVar, aggregate, DivVar));
    }
}

// ---------------------------------------------------------------- grand total and page footer

bool TNvReportGenerator::IsGrandTotalColumn(const QString& aliasName) const
{
    // A column that some group totals also gets a grand total. The other columns get one just when
    // no group shows a footer: if the footers total QTY alone, QTY has a grand total and PRICE has
    // none. The alias is compared with its case.
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g) {
        const TRptList totals = groups[g].List("GROUPCOLUMNTOTAL");
        for (int t = 0; t < totals.Count(); ++t)
            if (totals[t].Text("ALIASNAME") == aliasName)
                return true;
    }
    for (int g = 0; g < groups.Count(); ++g)
        if (groups[g].Flag("SHOWGROUPFOOTER"))
            return false;
    return true;
}

// Builds a band of up to two lines: with limited rows an upper line for the records left out, and
// below it the grand total. It is made when either is wanted, so a report with limited rows has
// the upper line even if its grand total is switched off.
void TNvReportGenerator::CreateGrandTotal()
{
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    const TRptNode gt = FDefinition.Child("REPORTGRANDTOTAL");
    const TRptNode uc = UsedColumns();
    const bool limited = FDefinition.Flag("SHOWLIMITEDROW");
    const int maxRows = FDefinition.Integer("MAXROWSSHOW");
    if (!gt.Flag("VISIBLE") && !limited)
        return;
    TfrxBand* band = NewBand("TfrxFooter", QStringLiteral("GrandTotalBand"));
    const double lineHeight = HeightForFontSize(gt.Integer("FONTSIZE"));
    const double otherHeight = HeightForFontSize(uc.Integer("FONTSIZE"));
    // Keeps the height of the total line alone as a whole number. The script below writes it as
    // the band's height when no row was left out and the upper line is not needed.
    band->SetTag(int(std::lround(lineHeight)));
    band->SetHeight(limited ? otherHeight + lineHeight : lineHeight);
    // Whether rows were left out: the row number says so when the report has no groups; with
    // groups every group prints its first rows, and the rows counted tell.
    bool grouped = false;
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g)
        grouped = grouped || groups[g].Flag("SHOWGROUPHEADER") || groups[g].Flag("SHOWGROUPFOOTER");
    // The count with the 1 takes hidden rows too, the other the printed ones. With 25 records of
    // which 20 printed, 25 = 20 fails and the upper line shows. Without groups the last row number
    // is compared with the limit instead. The two conditions must stay exact opposites, as the
    // band, the upper line and the total line each test one of them.
    const QString allShown = grouped ? QStringLiteral("<COUNT(%1,1)> = <COUNT(%1)>").arg(MasterName) : QStringLiteral("<Line#> <= %1").arg(maxRows);
    const QString someLeftOut = grouped ? QStringLiteral("<COUNT(%1,1)> > <COUNT(%1)>").arg(MasterName) : QStringLiteral("<Line#> > %1").arg(maxRows);
    if (limited)
        WriteProcedure(band,
                       {QStringLiteral("IF %1 then Begin").arg(allShown), QStringLiteral("TfrxFooter(Sender).Height := %1").arg(band->Tag()),
                        QStringLiteral("end;")},
                       true);
    // The total line is built below the upper line. When all rows were shown, the scripts of its
    // memos move them to the top, to match the lower height the band's script sets.
    const double top = limited ? otherHeight : 0;
    const auto ownFont = [](TfrxMemoView* m, const TRptNode& n) {
        SetFontOf(m->Font(), n.Text("FONTNAME"), n.Integer("FONTSIZE"), int(n.Colour("FONTCOLOR")), StyleOf(n, "FONTBOLD", "FONTITALIC", nullptr, nullptr));
    };
    if (limited) {
        TfrxMemoView* m = NewMemo(band, QStringLiteral("MemoOtherTitle"));
        m->SetText(ReportConst::StrOthers.Text());
        m->SetHeight(otherHeight);
        m->SetLeft(CenteringOffset());
        m->SetHAlign(haLeft);
        m->SetAutoWidth(true);
        m->SetWidth(0);
        ownFont(m, uc);
        WriteProcedure(m, {QStringLiteral("TfrxMemoView(Sender).Visible := %1;").arg(someLeftOut)}, true);
    }
    if (!gt.Text("GRANDTOTALDESC").isEmpty() && gt.Flag("VISIBLE")) {
        TfrxMemoView* m = NewMemo(band, QStringLiteral("ReportGrandTotalDesc"));
        m->SetText(gt.Text("GRANDTOTALDESC"));
        m->SetHeight(lineHeight);
        m->SetLeft(CenteringOffset());
        m->SetHAlign(haLeft);
        m->SetTop(top);
        m->SetAutoWidth(true);
        m->SetWidth(0);
        ownFont(m, gt);
        QStringList body = gt.List("DESCSCRIPTS").Lines();
        if (limited)
            body << QStringLiteral("IF %1 then").arg(allShown) << QStringLiteral("TfrxMemoView(Sender).Top := 0;");
        WriteProcedure(m, body, true);
    }
    const bool red = FDefinition.Flag("NEGATIFPRINTINRED");
    const TRptList cols = uc.List("COLUMN");
    const std::vector<TRptNode> colsNodes = NodesOf(cols);
    for (int i = 0; i < int(colsNodes.size()); ++i) {
        const TRptNode c = colsNodes[i];
        const int type = c.Integer("DATATYPE");
        if (!c.Flag("VISIBLEONVIEW") || !IsAmount(type))
            continue;
        const QString f = QLatin1Char('<') + FieldReference(c.Text("ALIASNAME")) + QLatin1Char('>');
        const QString custom = c.Text("CUSTOMVALUE").trimmed();
        const QString e = custom.isEmpty() ? QString() : ResolveColumnReferences(c.Text("CUSTOMVALUE"));
        if (limited) {
            TfrxMemoView* m = NewMemo(band, QStringLiteral("MemoOtherColumn%1").arg(i + 1));
            // The sum over all records less the sum over the printed ones leaves the records the
            // limit hid: 1000 in all and 700 printed give 300.
            if (type == 2)
                m->SetText(QStringLiteral("[FormatFloat(%1,<SUM(%2,0,1)-SUM(%2,0,0)>/%3)]").arg(CurrVar, f, DivVar));
            else if (!custom.isEmpty())
                m->SetText(QStringLiteral("[FormatFloat(%1,(SUM((%2),0,1)-SUM((%2),0,0))/%3)]").arg(CurrVar, e, DivVar));
            ownFont(m, uc);
            if (red)
                NegativeHighlight(m);
            m->SetHAlign(int(c.Alignment("ALIGNMENT")));
            m->SetWidth(c.Integer("WIDTH"));
            m->SetLeft(ColumnLeft(i + 1));
            m->SetHeight(otherHeight);
            WriteProcedure(m, {QStringLiteral("TfrxMemoView(Sender).Visible := %1;").arg(someLeftOut)}, true);
        }
        // Three things must agree: the grand total is shown, the column asks for one, and the
        // groups' totals allow it. The upper line made just before depends on none of them.
        if (!gt.Flag("VISIBLE") || !c.Flag("SHOWGRANDTOTAL") || !IsGrandTotalColumn(c.Text("ALIASNAME")))
            continue;
        TfrxMemoView* m = NewMemo(band, QStringLiteral("GrandFooterColumn%1").arg(i + 1));
        // The column's own total text comes first, then the sum of its expression, then a count
        // for a calculated column without one, and a plain sum for the amounts.
        if (!c.Text("GRANDTOTALTEXT").isEmpty())
            m->SetText(QStringLiteral("[FormatFloat(%1,%2/%3)]").arg(CurrVar, c.Text("GRANDTOTALTEXT"), DivVar));
        else if (type == 8 && !custom.isEmpty())
            m->SetText(QStringLiteral("[FormatFloat(%1,SUM((%2),0,1)/%3)]").arg(CurrVar, e, DivVar));
        // The count of the records; with the rows limited the records left out count too, as
        // every grand total takes them.
        else if (type == 8 && limited)
            m->SetText(QStringLiteral("[FormatFloat(%1,<COUNT(%2,1)>)]").arg(CurrVar, MasterName));
        else if (type == 8)
            m->SetText(QStringLiteral("[FormatFloat(%1,<COUNT(%2)>)]").arg(CurrVar, MasterName));
        else
            m->SetText(QStringLiteral("[FormatFloat(%1,<SUM(%2,0,1)>/%3)]").arg(CurrVar, f, DivVar));
        ownFont(m, gt);
        if (red)
            NegativeHighlight(m);
        m->SetHAlign(int(c.Alignment("ALIGNMENT")));
        m->SetWidth(c.Integer("WIDTH"));
        m->SetLeft(ColumnLeft(i + 1));
        m->SetTop(top);
        m->SetHeight(lineHeight);
        m->Frame()->SetTyp(ftTop);
        QStringList body = c.List("GFSCRIPTS").Lines();
        if (limited)
            body << QStringLiteral("IF %1 then").arg(allShown) << QStringLiteral("TfrxMemoView(Sender).Top := 0;");
        WriteProcedure(m, body, true);
    }
}

// Makes a new page footer band on every call, since it passes no name to NewBand. It is not a step
// of RebuildBands, so its memos are missing from the list of names in DeleteGeneratedMemos on
// purpose of that order: the band is built once and stays.
void TNvReportGenerator::CreateReportFooter()
{
    // The footer lines are the page footer: the page number is one of them when the definition
    // asks for it, so that it is printed once, where the user put it.
    const TRptNode rf = FDefinition.Child("REPORTFOOTERS");
    if (!rf.Flag("VISIBLE"))
        return;
    const TRptList footers = rf.List("FOOTER");
    auto* band = static_cast<TfrxPageFooter*>(NewBand("TfrxPageFooter", QString()));
    band->SetStretched(true);
    double y = 0;
    const double width = FReportPage->ContentWidth();
    bool totalPages = false;
    for (int i = 0; i < footers.Count(); ++i) {
        const TRptNode f = footers[i];
        // The line at the top of the band is drawn when the second footer line is reached, so a
        // footer of one line prints without it.
        if (i == 1) {
            auto* line = new TfrxLineView(band);
            line->CreateUniqueName();
            line->SetAlign(baWidth);
            line->SetWidth(width);
            line->SetTop(0);
            line->Frame()->SetWidth(2);
            line->Frame()->SetColor(clSilver);
        }
        TfrxMemoView* m = NewMemo(band, QStringLiteral("MemoReportFooter%1").arg(i));
        m->SetText(f.Text("TITLE"));
        totalPages = totalPages || f.Text("TITLE").contains(QLatin1String("TOTALPAGES#"), Qt::CaseInsensitive);
        SetColumnFont(m, f);
        m->SetAlign(baWidth);
        m->SetHAlign(int(f.Alignment("ALIGNMENT")));
        m->SetWidth(width);
        // Every line is moved down 5 pixels to clear the line at the top. Two lines of 20 stand at
        // 5 and 25, and the band is 45 high.
        m->SetTop(y + 5);
        m->SetHeight(HeightForFontSize(f.Integer("FONTSIZE")));
        y += m->Height();
        const QStringList lines = f.List("SCRIPTS").Lines();
        if (!lines.isEmpty()) {
            const QString proc = m->Name() + QStringLiteral("OnBeforePrint");
            SetProcedure(proc, QStringList{ProcedureHeader(proc)} + lines);
            m->SetOnBeforePrint(proc);
        }
    }
    band->SetHeight(y + 5);
    // The number of pages is known when the whole report has run once, so a footer text with
    // TOTALPAGES# needs a second pass. Without it the pass is switched off, which saves the time.
    Report->SetDoublePass(totalPages);
}

// ---------------------------------------------------------------- rebuilding the bands

void TNvReportGenerator::DeleteGeneratedMemos()
{
    // Forms the names from the definition as it stands at the call, by the same patterns the
    // Create methods use, and frees what it finds on the page. The bands stay, because NewBand
    // reuses them. A pattern changed in a Create method has to be changed here too, or a rebuild
    // prints the old memo with the new one.
    if (!FReportPage)
        return;
    QStringList names;
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    const TRptList cols = UsedColumns().List("COLUMN");
    for (int n = 1; n <= groups.Count(); ++n) {
        names << QStringLiteral("Group%1Column1").arg(n) << QStringLiteral("GroupHeaderLine%1").arg(n) << QStringLiteral("GroupFooterLine%1").arg(n);
        const TRptList gc = groups[n - 1].List("GROUPCOLUMN");
        for (int c = 1; c <= gc.Count(); ++c) {
            if (rg.Flag("FIRSTCOLUMNSHOWASBLOCK") && n == 1)
                names << QStringLiteral("BlockGHTitle%1").arg(c) << QStringLiteral("GroupHeaderColon%1").arg(c) << QStringLiteral("BlockGHValue%1").arg(c);
            else
                names << QStringLiteral("GroupCol%1%2").arg(n).arg(c) << QStringLiteral("GroupSpliter%1%2").arg(n).arg(c)
                      << QStringLiteral("Group%1Column%2").arg(n).arg(c);
        }
    }
    // Hidden columns are listed as well, so the title of a column that was hidden since the last
    // build is still removed. A name that is not on the page is simply not found.
    for (int u = 1; u <= cols.Count(); ++u) {
        names << QStringLiteral("TitleColumn%1").arg(u) << QStringLiteral("SpliterColumn%1").arg(u);
        if (cols[u - 1].Flag("VISIBLEONVIEW") && IsAmount(cols[u - 1].Integer("DATATYPE")))
            names << QStringLiteral("GrandFooterColumn%1").arg(u) << QStringLiteral("MemoOtherColumn%1").arg(u);
    }
    names << QStringLiteral("ReportGrandTotalDesc") << QStringLiteral("MemoOtherTitle") << QStringLiteral("MemoShortTitle");
    for (int u = 1; u <= cols.Count(); ++u)
        names << QStringLiteral("Column%1").arg(u);
    for (int n = groups.Count(); n >= 1; --n) {
        names << QStringLiteral("Footer%1Column0").arg(n);
        for (int d = 0; d < 4; ++d)
            names << QStringLiteral("FooterDescription%1").arg(d);
        const TRptList totals = groups[n - 1].List("GROUPCOLUMNTOTAL");
        for (int t = 1; t <= totals.Count(); ++t) {
            names << QStringLiteral("Footer%1Column%2").arg(n).arg(t) << QStringLiteral("FooterInc%1Column%2").arg(n).arg(t)
                  << QStringLiteral("FooterDec%1Column%2").arg(n).arg(t) << QStringLiteral("ChildFooter%1Column%2").arg(n).arg(t);
            const int more = totals[t - 1].List("MOREFOOTER").Count();
            for (int m = 1; m <= more; ++m)
                for (const char* side : {"LeftFooter", "CenterFooter", "RightFooter"})
                    names << QStringLiteral("%1%2Column%3More%4").arg(QLatin1String(side)).arg(n).arg(t).arg(m);
        }
    }
    for (const QString& name : names) {
        // A name made twice (two groups' descriptions) is freed each time it is found.
        while (TfrxComponent* c = FReportPage->FindObject(name)) {
            // A band is kept even if it bears one of the names. The loop has to be left then,
            // because the next search would find the same band again.
            if (qobject_cast<TfrxBand*>(c))
                break;
            // The next search relies on the freed object having left the page; that is also what
            // ends the loop.
            delete c;
        }
    }
}

// Makes the bands again after a change of sort or width. The highlight is released while the memos
// still exist, the kept measures are cleared before anything is measured, and the old memos are
// freed before new ones take their names. The report header and the page footer are not touched.
void TNvReportGenerator::RebuildBands()
{
    ReleaseHighlight();
    FGroupColumnsWidth = 0;
    FColumnLefts.clear();
    DeleteGeneratedMemos();
    // The title step goes first because it may turn the page, and the steps after it measure on
    // the turned one. The rest follows in the order the bands stand in, which matters for bands
    // that are made here for the first time.
    CreateGroupHeaders();
    CreateGroupHeaderMemos();
    CreateMasterData();
    CreateGroupFooters();
    CreateGrandTotal();
    // The procedures written again read their columns as the first build's did.
    if (FScriptResolved)
        ResolveScriptColumns();
    else
        ComposeScript();
    FPagesStale = true;
}
