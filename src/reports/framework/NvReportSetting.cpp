/*
 * Edits a report definition held as a tree of nodes: it applies and copies formatting, turns
 * filter rows into SQL condition text and back, works out period dates and reads lookup lists.
 * Filter rows enter through the filter table's Post, which picks a writer by the column's data
 * type, and come back through Open, which parses each line and posts it again. Formats are stored
 * in and loaded from the database. Two transactions serve this, both opened on first need: one for
 * saving and some reads, and a read-only one for lists. Each has a single shared statement, so one
 * result must be read out before the next is requested.
 */
#include "reports/framework/NvReportSetting.h"

#include "core/CompanyData.h"
#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"
#include "fb/IBDatabase.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "reports/framework/ReportConst.h"
#include "reports/framework/ReportFrameworkText.h"
#include "core/CommonText.h"
#include "rtl/Format.h"

#include <QtCore/QRegularExpression>

namespace Txt = ReportFrameworkText;

namespace {

// Red sits in the lowest byte and blue in the third: 128 is hex 000080, half red, and 8388608 is
// hex 800000, half blue.
constexpr std::uint32_t ColourMaroon = 128;
constexpr std::uint32_t ColourNavy = 8388608;

// Turns an SQL string literal back into its value: 'O''Neil' becomes O'Neil. Text without
// enclosing quotes only has its doubled quotes reduced.
QString RptStripQuotes(QString t)
{
    t = t.trimmed();
    // The outer pair must go before doubled quotes are reduced. For the literal '''' this leaves
    // '' and then a single quote; the other way round the value would be lost.
    if (t.size() >= 2 && t.startsWith(u'\'') && t.endsWith(u'\''))
        t = t.mid(1, t.size() - 2);
    t.replace(QStringLiteral("''"), QStringLiteral("'"));
    return t;
}

// Makes a value fit to stand between single quotes in a statement. It does not add the enclosing
// quotes; RptQuotedKey does both.
QString RptDoubleQuotes(QString t)
{
    t.replace(u'\'', QStringLiteral("''"));
    return t;
}

QString RptRemoveAllQuotes(QString t)
{
    t.remove(u'\'');
    return t;
}

// Accepts a number with or without quotes around it and reads it with the user's settings. Blank
// text and a pair of empty quotes count as invalid.
bool RptValidNumber(const QString& v, long double& out)
{
    QString t = v;
    t.remove(u'\'');
    return !t.trimmed().isEmpty() && TryStrToFloat(t.trimmed(), out);
}

// Quotes are dropped first because the filter table passes dates as quoted literals. Blank input
// is invalid.
bool RptValidDate(const QString& v, TDateTime& out)
{
    QString t = v;
    t.remove(u'\'');
    return !t.trimmed().isEmpty() && TryStrToDate(t.trimmed(), out, FormatSettings());
}

// A number as the user typed it (already checked) in the form the database reads: quotes gone,
// the user's decimal separator a point.
QString RptSqlNumber(const QString& typed)
{
    QString t = RptRemoveAllQuotes(typed).trimmed();
    // With a decimal comma, 1,5 becomes 1.5. Left as typed, the comma would separate two values in
    // the SQL text.
    const QChar sep = FormatSettings().DecimalSeparator;
    if (sep != u'.')
        t.replace(sep, u'.');
    return t;
}

// A number as a filter line holds it, shown with the user's decimal separator; anything that is
// no plain number stays as it stands.
QString RptTypedNumber(const QString& stored)
{
    const QChar sep = FormatSettings().DecimalSeparator;
    if (sep == u'.' || !stored.contains(u'.'))
        return stored;
    // The check parses with a point as separator, whatever the user's setting, because that is how
    // the line was written. With a decimal comma, 1.5 is shown as 1,5, while text that fails the
    // check is returned untouched.
    TFormatSettings pointSettings = FormatSettings();
    pointSettings.DecimalSeparator = u'.';
    long double n = 0;
    if (!TryStrToFloat(stored, n, pointSettings))
        return stored;
    QString t = stored;
    return t.replace(u'.', sep);
}

// The conditions of a line joined by " OR ", split where the OR stands outside a string literal:
// a key may hold " OR " itself.
QStringList RptSplitOrConditions(const QString& line)
{
    QStringList parts;
    bool quoted = false;
    qsizetype start = 0;
    static const QString orWord = QStringLiteral(" OR ");
    for (qsizetype i = 0; i < line.size(); ++i) {
        // A doubled quote inside a literal flips the flag twice, so the scan is still inside the
        // literal after it. The line F in ('A OR B') OR F in ('C') therefore splits into two
        // parts, not three.
        if (line[i] == u'\'') {
            quoted = !quoted;
        } else if (!quoted && line.mid(i, orWord.size()).compare(orWord, Qt::CaseInsensitive) == 0) {
            parts << line.mid(start, i - start);
            // Together with the loop's own step this moves four characters on, to the first
            // character after the OR word, which is also where the next part starts.
            i += orWord.size() - 1;
            start = i + 1;
        }
    }
    parts << line.mid(start);
    return parts;
}

QString RptQuotedKey(const QString& key)
{
    return u'\'' + RptDoubleQuotes(key) + u'\'';
}

} // namespace

// ------------------------------------------------------------------------------ calculated columns

bool IsSafeCustomValueExpression(const QString& expression, QString* refused)
{
    // Scans the expression once from left to right and accepts a short list of tokens: bracketed
    // field names, numbers, report variables, the words IIF, AND, OR and NOT, parentheses, commas
    // and operators. Anything else ends the scan and is handed back in refused, which may be null.
    // The check covers the tokens and the balance of parentheses, not whether they form a
    // meaningful expression.
    const auto refuse = [&](const QString& part) {
        if (refused)
            *refused = part;
        return false;
    };
    int depth = 0;
    for (qsizetype i = 0; i < expression.size();) {
        const QChar c = expression.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == u'[') {
            // A field name runs to the next closing bracket and must not be empty. An opening
            // bracket without a closing one is refused together with the rest of the text.
            const qsizetype end = expression.indexOf(u']', i + 1);
            if (end < 0)
                return refuse(expression.mid(i));
            const QString name = expression.mid(i + 1, end - i - 1);
            if (name.isEmpty())
                return refuse(expression.mid(i, end - i + 1));
            // Letters, digits, underscore, point and dollar are allowed in a name, so a space,
            // quote or operator between the brackets refuses the whole bracketed part.
            for (const QChar n : name)
                if (!(n.isLetterOrNumber() || n == u'_' || n == u'.' || n == u'$'))
                    return refuse(expression.mid(i, end - i + 1));
            i = end + 1;
            continue;
        }
        if (c.isDigit()) {
            qsizetype j = i;
            // A number takes at most one decimal point. In 1.2.3 the token ends after 1.2, and the
            // second point is then refused as an unknown character.
            bool point = false;
            while (j < expression.size() && (expression.at(j).isDigit() || (expression.at(j) == u'.' && !point))) {
                point = point || expression.at(j) == u'.';
                ++j;
            }
            i = j;
            continue;
        }
        if (c.isLetter()) {
            // A report variable is read as Report.Variables['Name'], the name one word.
            static const QRegularExpression variable(QStringLiteral("Report\\.Variables\\['[A-Za-z_][A-Za-z0-9_]*'\\]"),
                                                     QRegularExpression::CaseInsensitiveOption);
            // The match is anchored at the current position, so a variable further along cannot
            // excuse what stands here. This test must come before the word test, which would
            // refuse the word Report.
            if (const QRegularExpressionMatch m = variable.match(expression, i, QRegularExpression::NormalMatch,
                                                                QRegularExpression::AnchorAtOffsetMatchOption);
                m.hasMatch()) {
                i += m.capturedLength();
                continue;
            }
            qsizetype j = i;
            while (j < expression.size() && (expression.at(j).isLetterOrNumber() || expression.at(j) == u'_'))
                ++j;
            const QString word = expression.mid(i, j - i).toUpper();
            // Whole words are compared in upper case, so iif passes, but any other function name
            // is refused.
            if (word != QLatin1String("IIF") && word != QLatin1String("AND") && word != QLatin1String("OR") && word != QLatin1String("NOT"))
                return refuse(expression.mid(i, j - i));
            i = j;
            continue;
        }
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            // The depth may not drop below zero on the way, which refuses )( although its counts
            // are equal.
            if (--depth < 0)
                return refuse(QStringLiteral(")"));
        } else if (!QStringLiteral("+-*/,<>=").contains(c)) {
            return refuse(QString(c));
        }
        ++i;
    }
    // A depth above zero here means a parenthesis was opened and never closed.
    if (depth != 0)
        return refuse(QStringLiteral("("));
    return true;
}

// Throwing form of the check above; the message carries the column title and the refused part so
// the user can find the spot.
void CheckCustomValueExpression(const QString& title, const QString& expression)
{
    QString refused;
    if (!IsSafeCustomValueExpression(expression, &refused))
        throw Exception(Txt::CUSTOM_VALUE_REFUSED.Text().arg(title, refused));
}

// ------------------------------------------------------------------------------ formats

void ApplyDefaultFormat(const TRptNode& root)
{
    // Resets the formatting of the whole definition to the built-in look. The text of the type 2
    // header line is the one piece of header content carried over, so it has to be read before the
    // header list is cleared below.
    const TRptList headers = root.Child("REPORTHEADERS").List("HEADER");
    QString title;
    for (int i = 0; i < headers.Count(); ++i) {
        const TRptNode h = headers.Items(i);
        if (!h.RawText("HEADERTYPE").trimmed().isEmpty() && h.Integer("HEADERTYPE") == 2) {
            title = h.Text("TITLE");
            break;
        }
    }
    root.SetFlag("JUSTSHOWTOTAL", false);
    root.SetFlag("SHOWPARENT", true);
    root.SetFlag("SHOWCHILD", true);
    root.SetFlag("INCLUDEZEROBALANCE", false);
    root.SetFlag("SHOWTOTALONPARENT", true);
    for (const char* m : {"LEFTMARGIN", "TOPMARGIN", "RIGHTMARGIN", "BOTTOMMARGIN"})
        root.SetInteger(m, 10);
    root.SetFlag("ENDLESSPAGEWIDTH", false);
    root.SetFlag("ENDLESSPAGEHEIGHT", false);
    root.SetText("FORMATDATE", QStringLiteral("dd mmm yyyy"));
    root.SetInteger("PAPERSIZE", ReportPaperA4);

    const TRptNode rh = root.Child("REPORTHEADERS");
    rh.SetFlag("VISIBLE", true);
    rh.SetFlag("SHOWONEACHPAGE", true);
    headers.Clear();
    // There may be no company data; the first header line then gets an empty text.
    const TCompanyData* company = GetCompanyData();
    struct HeaderLine {
        int Type;
        QString Title;
        TRptAlignment Align;
        int Size;
        const char* Font;
        std::uint32_t Colour;
        bool Bold;
    };
    // The four header lines are written anew in this order. Types 3 and 4 start without text, and
    // type 2 gets back the title saved above.
    const HeaderLine lines[] = {
        {1, company ? company->CompanyName : QString(), TRptAlignment::Center, 11, "Tahoma", 0, true},
        {2, title, TRptAlignment::Center, 16, "Arial", ColourMaroon, true},
        {3, QString(), TRptAlignment::Center, 10, "Tahoma", 0, true},
        {4, QString(), TRptAlignment::Right, 8, "Arial", 0, false},
    };
    for (const HeaderLine& l : lines) {
        const TRptNode h = headers.Add();
        h.SetInteger("HEADERTYPE", l.Type);
        h.SetText("TITLE", l.Title);
        h.SetAlignment("ALIGNMENT", l.Align);
        h.SetInteger("FONTSIZE", l.Size);
        h.SetText("FONTNAME", QLatin1String(l.Font));
        h.SetColour("FONTCOLOR", l.Colour);
        // The list was cleared, so each line is new, and the bold flag is written just for the
        // lines that need it.
        if (l.Bold)
            h.SetFlag("FONTBOLD", true);
    }

    const TRptNode ch = root.Child("COLUMHEADER");
    ch.SetFlag("FONTBOLD", true);
    ch.SetFlag("VISIBLE", true);
    ch.SetFlag("SHOWONEACHPAGE", true);
    ch.SetInteger("FONTSIZE", 9);
    ch.SetText("FONTNAME", QStringLiteral("Arial"));
    ch.SetFlag("WORDWRAP", true);
    ch.SetColour("FONTCOLOR", ColourNavy);

    const TRptNode gt = root.Child("REPORTGRANDTOTAL");
    gt.SetFlag("VISIBLE", true);
    gt.SetInteger("FONTSIZE", 8);
    gt.SetText("FONTNAME", QStringLiteral("Arial"));
    gt.SetColour("FONTCOLOR", ColourNavy);
    gt.SetFlag("FONTBOLD", true);

    const TRptNode gh = root.Child("GROUPHEADER");
    gh.SetInteger("FONTSIZE", 9);
    gh.SetText("FONTNAME", QStringLiteral("Arial"));
    gh.SetColour("FONTCOLOR", ColourNavy);
    gh.SetFlag("FONTBOLD", true);

    const TRptNode rg = root.Child("REPORTGROUPS");
    rg.SetFlag("VISIBLE", true);
    rg.SetFlag("FONTBOLD", true);
    rg.SetInteger("FONTSIZE", 8);
    rg.SetText("FONTNAME", QStringLiteral("Arial"));
    rg.SetColour("FONTCOLOR", 0);
    rg.SetFlag("PAGEBREAK", false);
    rg.SetFlag("AUTOINDENT", true);
    rg.SetFrame("FRAMETYPE", TRptFrame{});
    rg.SetFlag("SHOWGROUPCOLUMNTITLE", true);
    rg.SetFlag("WORDWRAP", false);
    rg.SetFlag("FOOTERFONTBOLD", true);
    rg.SetText("FOOTERFONTNAME", QStringLiteral("Arial"));
    rg.SetColour("FOOTERFONTCOLOR", ColourNavy);
    rg.SetFlag("FOOTERWORDWRAP", false);

    const TRptNode uc = root.Child("USEDCOLUMNS");
    uc.SetFlag("FONTBOLD", false);
    uc.SetInteger("FONTSIZE", 8);
    uc.SetText("FONTNAME", QStringLiteral("Arial"));
    uc.SetColour("FONTCOLOR", 0);
    uc.SetFlag("UNDERLINE", false);
    uc.SetFrame("FRAMETYPE", TRptFrame{});
    uc.SetFlag("WORDWRAP", false);

    const TRptNode rf = root.Child("REPORTFOOTERS");
    rf.SetFlag("VISIBLE", true);
    rf.SetFlag("SHOWONLYLASTPAGE", false);
    const TRptList footers = rf.List("FOOTER");
    footers.Clear();
    struct FooterLine {
        int Type;
        const char* Title;
        TRptAlignment Align;
    };
    // Footer lines are also replaced, not merged: types 0 and 1 start empty, and type 2 holds the
    // page-number pattern.
    const FooterLine flines[] = {{0, "", TRptAlignment::Center}, {1, "", TRptAlignment::Left}, {2, "([PAGE#])", TRptAlignment::Right}};
    for (const FooterLine& l : flines) {
        const TRptNode f = footers.Add();
        f.SetInteger("FOOTERTYPE", l.Type);
        f.SetText("TITLE", QLatin1String(l.Title));
        f.SetAlignment("ALIGNMENT", l.Align);
        f.SetInteger("FONTSIZE", 8);
        f.SetText("FONTNAME", QStringLiteral("Tahoma"));
        f.SetColour("FONTCOLOR", 0);
    }
    // The page-number style the designer reads agrees with the page-number line just written,
    // so an OK in the designer without a change keeps that line.
    root.SetText("FORMATPAGENUM", QStringLiteral("([PAGE#])"));
    root.SetFlag("NEGATIFPRINTINRED", true);
    const TRptNode an = root.Child("ANALYSISFIELDS");
    an.Child("HORIZONTALOPTION").SetFlag("SHOWGRANDTOTAL", true);
    an.Child("VERTICALOPTION").SetFlag("SHOWGRANDTOTAL", false);
}

namespace {

// Copies the named values one by one through CopyValue. A value that should follow a format or
// column must be in the caller's list, as nothing else is carried over.
void RptCopyValues(const TRptNode& source, const TRptNode& target, std::initializer_list<const char*> names)
{
    for (const char* n : names)
        target.CopyValue(source, n);
}

// The first line of that kind (HEADERTYPE or FOOTERTYPE); lines whose kind was never written
// are passed over.
TRptNode RptFindLineOfType(const TRptList& list, const char* typeName, int type)
{
    for (int i = 0; i < list.Count(); ++i) {
        const TRptNode n = list.Items(i);
        const QString raw = n.RawText(typeName);
        // The blank test applies to header lines; a footer line with a blank type goes on to the
        // comparison with whatever number Integer reads from it.
        if (raw.trimmed().isEmpty() && qstrcmp(typeName, "HEADERTYPE") == 0)
            continue;
        if (n.Integer(typeName) == type)
            return n;
    }
    // An empty node tells the caller that no such line exists; the callers test for it and add a
    // line.
    return {};
}

} // namespace

void CopyReportFormat(const TRptNode& source, const TRptNode& target)
{
    // Carries the look of one report over to another without touching its columns, groups or
    // filters. Saving and loading formats and applying a memorized report's format all pass
    // through here, so a new formatting value has to be added to these lists to be stored at all.
    RptCopyValues(source, target,
               {"JUSTSHOWTOTAL", "SHOWPARENT", "SHOWCHILD", "INCLUDEZEROBALANCE", "SHOWTOTALONPARENT", "LEFTMARGIN", "TOPMARGIN",
                "RIGHTMARGIN", "BOTTOMMARGIN", "ENDLESSPAGEWIDTH", "ENDLESSPAGEHEIGHT", "FORMATDATE", "FORMATPAGENUM", "PAPERSIZE",
                "CENTOPTION", "NEGATIFNUMOPTION", "THOUSANDSEPARATOR", "DECIMALSEPARATOR", "DECIMALPLACES", "DIVIDEDVALUE",
                "NEGATIFPRINTINRED"});

    const TRptNode sh = source.Child("REPORTHEADERS");
    const TRptNode th = target.Child("REPORTHEADERS");
    RptCopyValues(sh, th, {"VISIBLE", "SHOWONEACHPAGE"});
    const TRptList sHeaders = sh.List("HEADER");
    const TRptList tHeaders = th.List("HEADER");
    // Header lines are matched by type, not position, and a missing one is added. Target lines of
    // types the source lacks stay as they are. The line's TITLE is deliberately absent from the
    // copied names, so the target report keeps its own heading texts.
    for (int i = 0; i < sHeaders.Count(); ++i) {
        const TRptNode s = sHeaders.Items(i);
        if (s.RawText("HEADERTYPE").trimmed().isEmpty())
            continue;
        TRptNode t = RptFindLineOfType(tHeaders, "HEADERTYPE", s.Integer("HEADERTYPE"));
        if (!t)
            t = tHeaders.Add();
        // HEADERTYPE is copied too, since a line that was just added has no type yet and a later
        // search could not find it.
        RptCopyValues(s, t, {"ALIGNMENT", "FONTSIZE", "FONTNAME", "FONTCOLOR", "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSTRIKEOUT", "HEADERTYPE"});
    }

    RptCopyValues(source.Child("COLUMHEADER"), target.Child("COLUMHEADER"),
               {"FONTSIZE", "FONTNAME", "FONTCOLOR", "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSTRIKEOUT", "VISIBLE", "SHOWONEACHPAGE", "WORDWRAP"});
    RptCopyValues(source.Child("REPORTGRANDTOTAL"), target.Child("REPORTGRANDTOTAL"),
               {"FONTSIZE", "FONTNAME", "FONTCOLOR", "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSTRIKEOUT", "VISIBLE"});
    RptCopyValues(source.Child("GROUPHEADER"), target.Child("GROUPHEADER"),
               {"FONTSIZE", "FONTNAME", "FONTCOLOR", "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSTRIKEOUT"});
    RptCopyValues(source.Child("REPORTGROUPS"), target.Child("REPORTGROUPS"),
               {"FONTSIZE", "FONTNAME", "FONTCOLOR", "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSTRIKEOUT", "PAGEBREAK", "AUTOINDENT",
                "FRAMETYPE", "VISIBLE", "SHOWGROUPCOLUMNTITLE", "WORDWRAP", "FOOTERFONTNAME", "FOOTERFONTCOLOR", "FOOTERFONTBOLD",
                "FOOTERFONTITALIC", "FOOTERFONTUNDERLINE", "FOOTERFONTSTRIKEOUT", "FOOTERWORDWRAP"});
    RptCopyValues(source.Child("USEDCOLUMNS"), target.Child("USEDCOLUMNS"),
               {"FONTSIZE", "FONTNAME", "FONTCOLOR", "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSTRIKEOUT", "FRAMETYPE", "WORDWRAP"});

    const TRptNode sf = source.Child("REPORTFOOTERS");
    const TRptNode tf = target.Child("REPORTFOOTERS");
    RptCopyValues(sf, tf, {"VISIBLE", "SHOWONLYLASTPAGE"});
    const TRptList sFooters = sf.List("FOOTER");
    const TRptList tFooters = tf.List("FOOTER");
    for (int i = 0; i < sFooters.Count(); ++i) {
        const TRptNode s = sFooters.Items(i);
        const int type = s.Integer("FOOTERTYPE");
        TRptNode t = RptFindLineOfType(tFooters, "FOOTERTYPE", type);
        if (!t)
            t = tFooters.Add();
        // Of the footer lines, those of type 2 and 3 take the source's text as well; the others
        // keep the text the target already has.
        if (type == 2 || type == 3)
            t.CopyValue(s, "TITLE");
        RptCopyValues(s, t, {"FONTSIZE", "FONTNAME", "FONTCOLOR", "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSTRIKEOUT", "WORDWRAP", "ALIGNMENT", "FOOTERTYPE"});
    }

    // From the analysis settings only the two grand total switches count as format; the analysis
    // fields themselves stay with the target.
    const TRptNode sa = source.Child("ANALYSISFIELDS");
    const TRptNode ta = target.Child("ANALYSISFIELDS");
    ta.Child("HORIZONTALOPTION").CopyValue(sa.Child("HORIZONTALOPTION"), "SHOWGRANDTOTAL");
    ta.Child("VERTICALOPTION").CopyValue(sa.Child("VERTICALOPTION"), "SHOWGRANDTOTAL");
}

void CopyScriptLines(const TRptList& source, const TRptList& target)
{
    // The lines are taken into a list of their own before the target is cleared, so nothing is
    // lost even if both arguments refer to the same list.
    const QStringList lines = source.Lines();
    target.Clear();
    for (const QString& l : lines)
        target.AddLine(l);
}

void CopyColumn(const TRptNode& source, const TRptNode& target)
{
    // Makes the target column a full copy of the source, including its scripts, lookups and
    // filters. Source and target must be different columns, because the target's lookup pairs are
    // cleared before the source's are read.
    RptCopyValues(source, target,
               {"TITLE", "ALIASNAME", "DATATYPE", "VISIBLEONVIEW", "ENABLED", "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSIZE", "FONTNAME",
                "FONTCOLOR", "FONTSTRIKEOUT", "WORDWRAP", "FRAMETYPE", "WIDTH", "ALIGNMENT", "LOOKUPINFO", "CUSTOMVALUE", "VISIBLEONMODIFY",
                "ORDER", "ALIASPRIMARYFIELD", "JOINTABLE", "JOINPARENTTABLE"});
    for (const char* list : {"TAGSTRDRILLREPORT", "SCRIPTS", "USERSCRIPTS", "GHSCRIPTS", "GFSCRIPTS"})
        CopyScriptLines(source.List(list), target.List(list));
    // An empty value is not copied, so the target keeps the order field it had.
    if (!source.Text("ORDERFIELDANALYSISREPORT").isEmpty())
        target.CopyValue(source, "ORDERFIELDANALYSISREPORT");
    // The lookup pairs and the filter lines follow the column.
    const TRptList sLookups = source.List("LOOKUPS");
    const TRptList tLookups = target.List("LOOKUPS");
    tLookups.Clear();
    for (int i = 0; i < sLookups.Count(); ++i)
        RptCopyValues(sLookups.Items(i), tLookups.Add(), {"KEYFIELDLINE", "VALUEFIELDLINE"});
    CopyScriptLines(source.List("FILTERS"), target.List("FILTERS"));
}

void CopyGroupColumn(const TRptNode& source, const TRptNode& target)
{
    RptCopyValues(source, target, {"ALIASNAME", "FONTUNDERLINE", "FONTSTRIKEOUT", "FONTBOLD", "FONTCOLOR", "FONTNAME", "FONTSIZE", "FRAMETYPE", "FONTITALIC"});
}

// Rebuilds a two-level list: one target entry per source entry, each with its own script lines.
// The target is cleared first, so the two lists must differ.
void CopyTotalScripts(const TRptList& source, const TRptList& target)
{
    target.Clear();
    for (int i = 0; i < source.Count(); ++i) {
        const TRptList lines = target.Add().List("SCRIPTLINE");
        for (const QString& l : source.Items(i).List("SCRIPTLINE").Lines())
            lines.AddLine(l);
    }
}

// Replaces the extra footers of a total. Each has a left, right and centre memo with its own
// scripts, while the font belongs to the footer as a whole.
void CopyMoreFooters(const TRptList& source, const TRptList& target)
{
    target.Clear();
    for (int i = 0; i < source.Count(); ++i) {
        const TRptNode s = source.Items(i);
        const TRptNode t = target.Add();
        for (const char* memo : {"LEFTMEMO", "RIGHTMEMO", "CENTERMEMO"}) {
            const TRptNode sm = s.Child(memo);
            const TRptNode tm = t.Child(memo);
            RptCopyValues(sm, tm, {"ALIASNAME", "FRAMETYPE"});
            CopyScriptLines(sm.List("SCRIPTS"), tm.List("SCRIPTS"));
        }
        RptCopyValues(s, t, {"FONTBOLD", "FONTCOLOR", "FONTNAME", "FONTSIZE", "FONTITALIC"});
    }
}

// Copies one total with its scripts, extra footers and font. The nested lists are replaced, not
// merged, by the two helpers.
void CopyGroupColumnTotal(const TRptNode& source, const TRptNode& target)
{
    target.CopyValue(source, "ALIASNAME");
    target.CopyValue(source, "TOTALTYPE");
    CopyTotalScripts(source.List("TOTALSCRIPTS"), target.List("TOTALSCRIPTS"));
    CopyMoreFooters(source.List("MOREFOOTER"), target.List("MOREFOOTER"));
    RptCopyValues(source, target, {"TOTALSTYLE", "FONTUNDERLINE", "FONTSTRIKEOUT", "FONTBOLD", "FONTCOLOR", "FONTNAME", "FONTSIZE", "FRAMETYPE", "FONTITALIC"});
}

// Copies a whole group from the top down: its own values and scripts, then its columns, then its
// totals. The target's lists are emptied first, so copying a group onto itself would lose its
// columns and totals.
void CopyGroup(const TRptNode& source, const TRptNode& target)
{
    RptCopyValues(source, target,
               {"ALIASNAME", "PAGEBREAK", "INDENTATION", "SHOWGROUPCOLUMNTITLE", "WORDWRAP", "SHOWGROUPHEADER", "SHOWGROUPFOOTER",
                "HEADERUNDERLINE", "FOOTERUNDERLINE", "SHOWTOTALFOOTERDESC"});
    CopyScriptLines(source.List("SCRIPTS"), target.List("SCRIPTS"));
    CopyScriptLines(source.List("FOOTERSCRIPTS"), target.List("FOOTERSCRIPTS"));
    const TRptList sc = source.List("GROUPCOLUMN");
    const TRptList tc = target.List("GROUPCOLUMN");
    tc.Clear();
    for (int i = 0; i < sc.Count(); ++i)
        CopyGroupColumn(sc.Items(i), tc.Add());
    const TRptList st = source.List("GROUPCOLUMNTOTAL");
    const TRptList tt = target.List("GROUPCOLUMNTOTAL");
    tt.Clear();
    for (int i = 0; i < st.Count(); ++i)
        CopyGroupColumnTotal(st.Items(i), tt.Add());
    target.CopyValue(source, "GROUPORDER");
}

// ------------------------------------------------------------------------------ the module

TNvReportSetting::TNvReportSetting() = default;

// Gives back what was not committed. Each statement is closed before the transaction it runs in,
// and failures of the rollback are caught because an exception leaving a destructor would end the
// program.
TNvReportSetting::~TNvReportSetting()
{
    if (FReadSql)
        FReadSql->Close();
    if (FReadTransaction && FReadTransaction->InTransaction()) {
        try {
            FReadTransaction->Rollback();
        } catch (const std::exception&) {
            // A lost connection: nothing to give back.
        }
    }
    if (FSql)
        FSql->Close();
    if (FTransaction && FTransaction->InTransaction()) {
        try {
            FTransaction->Rollback();
        } catch (const std::exception&) {
            // A lost connection: nothing to give back.
        }
    }
}

// Same order of steps as the destructor, but a failing rollback is reported to the caller. The
// transactions stay closed afterwards; Sql() and ReadOnlySql() start them again when next used.
void TNvReportSetting::Rollback()
{
    if (FReadSql)
        FReadSql->Close();
    if (FReadTransaction && FReadTransaction->InTransaction())
        FReadTransaction->Rollback();
    if (FSql)
        FSql->Close();
    if (FTransaction && FTransaction->InTransaction())
        FTransaction->Rollback();
}

// Used on first need when nobody has called Connect. Without an open company database it throws
// instead of leaving the members half set.
void TNvReportSetting::ConnectToCompany()
{
    TIBDatabase* db = GetIBDatabase();
    if (!db || !db->Connected())
        throw Exception(ProjectResourceString::STR_NOTAVAILABLE.Text());
    Connect(*db);
}

void TNvReportSetting::Connect(TIBDatabase& database)
{
    // Only the address is kept, so the database must outlive this object.
    FDatabase = &database;
    FTransaction = std::make_unique<TIBTransaction>();
    FTransaction->SetDefaultDatabase(&database);
    // Read committed lets each statement see what other workstations have committed meanwhile.
    // With nowait, a lock held by another workstation raises an error at once instead of blocking
    // the window.
    FTransaction->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    FTransaction->StartTransaction();
    FSql = std::make_unique<TIBSQL>();
    FSql->SetDatabase(&database);
    FSql->SetTransaction(FTransaction.get());
}

// Hands out the one statement of the saving transaction, connecting and starting the transaction
// when needed. The call closes the statement, so a result still being read from an earlier call is
// gone.
TIBSQL& TNvReportSetting::Sql()
{
    if (!FSql)
        ConnectToCompany();
    if (!FTransaction->InTransaction())
        FTransaction->StartTransaction();
    FSql->Close();
    return *FSql;
}

TIBSQL& TNvReportSetting::ReadOnlySql()
{
    // The connection is made first because FDatabase, used just below, is set by Connect.
    if (!FSql)
        ConnectToCompany();
    if (!FReadTransaction) {
        FReadTransaction = std::make_unique<TIBTransaction>();
        FReadTransaction->SetDefaultDatabase(FDatabase);
        // The word read makes this transaction read-only, so lists can be read without using the
        // transaction that holds unsaved changes. It stays open between lists until Rollback or
        // the destructor ends it.
        FReadTransaction->SetParams({QStringLiteral("read"), QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        FReadSql = std::make_unique<TIBSQL>();
        FReadSql->SetDatabase(FDatabase);
        FReadSql->SetTransaction(FReadTransaction.get());
    }
    FReadSql->Close();
    if (!FReadTransaction->InTransaction())
        FReadTransaction->StartTransaction();
    return *FReadSql;
}

// Requires an earlier Connect or Sql() call, since the statement and transaction are used without
// a check. A new transaction begins at once, so one is open again when the call returns.
void TNvReportSetting::Commit()
{
    FSql->Close();
    if (FTransaction->InTransaction())
        FTransaction->Commit();
    FTransaction->StartTransaction();
}

// --- operator keywords

QString TNvReportSetting::ComparisonKeyword(int code)
{
    // The code is the position in this table, and NumberOperatorCode maps the words back with the
    // same numbers. Code 0 and codes outside the table give an empty text. Reordering the table
    // would change what the writers put into filter lines.
    static const char* const k[] = {"", "=", "<>", "<", "<=", ">", ">=", "BETWEEN"};
    return code >= 0 && code < 8 ? QLatin1String(k[code]) : QString();
}

QString TNvReportSetting::TextKeyword(int code)
{
    // Code 1 to 8 come in pairs, the positive form odd and its negation even; the text writer and
    // parser both rely on that. Codes 12 to 17 are comparison signs that go into the SQL text as
    // they stand.
    static const char* const k[] = {"",          "LIKE",      "NOT LIKE", "CONTAINS", "NOT CONTAIN", "BEGINS WITH",
                                    "NOT BEGIN WITH", "ENDS WITH", "NOT END WITH", "EMPTY", "NOT EMPTY", "BETWEEN",
                                    "<=",        ">=",        "<>",       "=",        "<",           ">"};
    return code >= 0 && code < 18 ? QLatin1String(k[code]) : QString();
}

QString TNvReportSetting::PhraseKeyword(int code)
{
    // These are the four phrase searches of lookup columns. The empty and not empty searches,
    // codes 5 and 6, have no keyword here because AddLookupPhraseFilter writes them as conditions
    // of their own.
    static const char* const k[] = {"", "CONTAINING", "NOT CONTAINING", "LIKE", "NOT LIKE"};
    return code >= 1 && code <= 4 ? QLatin1String(k[code]) : QString();
}

int TNvReportSetting::TextOperatorCode(const QString& keyword)
{
    const QString t = keyword.toUpper();
    // The search is for a word contained in the text, so longer words must be tested first: NOT
    // LIKE also contains LIKE, and <= also contains both = and <. With < first, the text <= would
    // give 16 instead of 12.
    static const std::pair<const char*, int> order[] = {
        {"NOT LIKE", 2},     {"LIKE", 1},       {"NOT CONTAIN", 4}, {"CONTAINS", 3}, {"NOT BEGIN WITH", 6}, {"BEGINS WITH", 5},
        {"NOT END WITH", 8}, {"ENDS WITH", 7},  {"NOT EMPTY", 10},  {"EMPTY", 9},    {"BETWEEN", 11},       {"<=", 12},
        {">=", 13},          {"<>", 14},        {"=", 15},          {"<", 16},       {">", 17}};
    for (const auto& [word, code] : order)
        if (t.contains(QLatin1String(word)))
            return code;
    return 0;
}

int TNvReportSetting::NumberOperatorCode(const QString& keyword)
{
    const QString t = keyword.toUpper();
    // Same rule of order as for text: >= must be met before = and >, otherwise it would give 1 or
    // 5 instead of 6.
    static const std::pair<const char*, int> order[] = {{"BETWEEN", 7}, {"<=", 4}, {">=", 6}, {"<>", 2}, {"=", 1}, {"<", 3}, {">", 5}};
    for (const auto& [word, code] : order)
        if (t.contains(QLatin1String(word)))
            return code;
    return 0;
}

// --- filter lines

TRptNode TNvReportSetting::UsedColumn(int column) const
{
    return Definition.Child("USEDCOLUMNS").List("COLUMN").Items(column);
}

TRptNode TNvReportSetting::PrepareLine(int column, int line, QString& connector, int code) const
{
    if (line == 0)
        connector.clear();
    const TRptList filters = UsedColumn(column).List("FILTERS");
    if (filters.Count() < line + 1)
        filters.AddLine(QString());
    const TRptNode item = filters.Items(std::min(line, filters.Count() - 1));
    if (code == 0)
        item.SetText("FILTERLINE", QString());
    return item;
}

// Builds one condition on a text column and stores it in the definition. Code 3 with the column A,
// the connector OR and the value O'N gives OR A LIKE '%O''N%'. A code outside 1 to 17 writes no
// condition.
void TNvReportSetting::WriteTextFilterLine(int column, int line, int code, const QString& connector, const QString& value1,
                                           const QString& value2) const
{
    QString c = connector;
    const TRptNode item = PrepareLine(column, line, c, code);
    if (code <= 0 || code > 17)
        return;
    const QString a = UsedColumn(column).Text("ALIASNAME");
    // The even codes up to 8 are the negated forms.
    const QString op = (code == 2 || code == 4 || code == 6 || code == 8) ? QStringLiteral("NOT LIKE") : QStringLiteral("LIKE");
    QString v1 = value1;
    if (code == 3 || code == 4)
        v1 = u'%' + v1 + u'%';
    else if (code == 5 || code == 6)
        v1 = v1 + u'%';
    else if (code == 7 || code == 8)
        v1 = u'%' + v1;
    // Values are doubled here, after the wildcards are added, because they go into the text
    // between single quotes. An undoubled quote in a value would end the literal early.
    v1 = RptDoubleQuotes(v1);
    const QString v2 = RptDoubleQuotes(value2);
    QString text;
    switch (code) {
    case 1:
    case 3:
    case 5:
    case 7:
        // All arguments are given in one arg call, so a value that itself contains %1 or %2 is not
        // taken for a placeholder.
        text = QStringLiteral("%1 %2 %3 '%4'").arg(c, a, op, v1);
        break;
    case 2:
    case 4:
    case 6:
    case 8:
        // In SQL a NULL compared by NOT LIKE is neither true nor false, and the row would drop
        // out. The IS NULL part keeps rows without a value in the result.
        text = QStringLiteral("%1 ((%2 %3 '%4') OR (%2 IS NULL))").arg(c, a, op, v1);
        break;
    case 9:
        // Empty covers both an empty string and NULL; the typed values are ignored for codes 9 and
        // 10.
        text = QStringLiteral("%1 ((%2 LIKE '') OR (%2 IS NULL))").arg(c, a);
        break;
    case 10:
        text = QStringLiteral("%1 NOT ((%2 LIKE '') OR (%2 IS NULL))").arg(c, a);
        break;
    case 11:
        text = QStringLiteral("%1 %2 BETWEEN '%3' AND '%4'").arg(c, a, v1, v2);
        break;
    default:
        // Codes 12 to 17 use their keyword directly as the comparison sign, with the value as a
        // quoted literal.
        text = QStringLiteral("%1 %2 %3 '%4'").arg(c, a, TextKeyword(code), v1);
        break;
    }
    item.SetText("FILTERLINE", text.trimmed());
}

// Builds one condition on a date column (kind 2) or a number column (any other kind). A value that
// does not parse ends the method, leaving the line as PrepareLine returned it. Codes are those of
// ComparisonKeyword, with 7 for a range.
void TNvReportSetting::WriteNumberFilterLine(int column, int line, int kind, int code, const QString& connector, const QString& value1,
                                             const QString& value2) const
{
    QString c = connector;
    const TRptNode item = PrepareLine(column, line, c, code);
    if (code <= 0 || code > 7)
        return;
    const QString a = UsedColumn(column).Text("ALIASNAME");
    QString v1 = value1;
    QString v2 = value2;
    if (kind == 2) {
        TDateTime d1, d2;
        if (!RptValidDate(v1, d1))
            return;
        if (code == 7) {
            if (!RptValidDate(v2, d2))
                return;
            // SQL BETWEEN finds nothing when its first bound is the larger, so the two dates are
            // put in order. The second text is made here, after the swap, and the first one below,
            // so both see the ordered dates.
            if (DateOf(d2) < DateOf(d1))
                std::swap(d1, d2);
            v2 = u'\'' + DateToMDYStr(DateOf(d2)) + u'\'';
        }
        v1 = u'\'' + DateToMDYStr(DateOf(d1)) + u'\'';
    } else {
        long double n1 = 0, n2 = 0;
        if (!RptValidNumber(v1, n1))
            return;
        if (code == 7) {
            if (!RptValidNumber(v2, n2))
                return;
            // The numbers are compared by value, but the typed texts are exchanged: 10 and 2
            // become BETWEEN 2 AND 10, where a comparison as text would have put 10 first.
            if (n2 < n1)
                std::swap(v1, v2);
        }
        // A number is written as it was typed, but only once it has proved to be one, and with
        // the point the database reads for the user's decimal separator.
        v1 = RptSqlNumber(v1);
        v2 = RptSqlNumber(v2);
    }
    const QString text = code == 7 ? QStringLiteral("%1 %2 BETWEEN %3 AND %4").arg(c, a, v1, v2)
                                   : QStringLiteral("%1 %2 %3 %4").arg(c, a, ComparisonKeyword(code), v1);
    item.SetText("FILTERLINE", text.trimmed());
}

void TNvReportSetting::WriteYesNoFilterLine(int column, int line, const QString& connector, const QString& value) const
{
    QString c = connector;
    // Code 1 is passed so that an existing line is not blanked. If the value is neither 1 nor 0,
    // the old condition stays.
    const TRptNode item = PrepareLine(column, line, c, 1);
    const QString v = value.trimmed();
    if (v != QLatin1String("1") && v != QLatin1String("0"))
        return;
    item.SetText("FILTERLINE", QStringLiteral("%1 %2 = %3").arg(c, UsedColumn(column).Text("ALIASNAME"), v).trimmed());
}

void TNvReportSetting::DeleteFilterLine(int column, int line) const
{
    UsedColumn(column).List("FILTERS").Delete(line);
}

// Cuts a leading AND or OR off the line and returns it as the connector; OR A = 1 leaves A = 1 and
// OR. The blank after the word is part of the test, so a column named ORDERNO is not mistaken for
// a connector.
void TNvReportSetting::SplitAndOr(QString& line, QString& connector)
{
    line = line.trimmed();
    const QString upper = line.toUpper();
    if (upper.startsWith(QLatin1String("AND "))) {
        connector = QStringLiteral("AND");
        line = line.mid(4);
    } else if (upper.startsWith(QLatin1String("OR "))) {
        connector = QStringLiteral("OR");
        line = line.mid(3);
    } else {
        connector.clear();
    }
}

// Reverses WriteTextFilterLine by looking for the operator words it writes, in upper case and with
// blanks around them. The order of the tests matters, since several forms contain the text of
// others. A line that fits none of them leaves the code and values of parts as the caller set
// them.
void TNvReportSetting::ParseTextFilterLine(const QString& text, TRptFilterParts& parts)
{
    if (text.trimmed().isEmpty()) {
        parts.Code = 0;
        return;
    }
    QString line = text;
    SplitAndOr(line, parts.Connector);
    // A drilled value filters by LIKE with its wildcards escaped: the window shows the value.
    static const QString escapeClause = QStringLiteral(" ESCAPE '\\'");
    // The clause is cut off, then each backslash is dropped in favour of the character after it: A
    // LIKE 'X\_1' ESCAPE '\' becomes A LIKE 'X_1' and reads as code 1 with the value X_1.
    if (line.trimmed().endsWith(escapeClause)) {
        line = line.trimmed();
        line.chop(escapeClause.size());
        static const QRegularExpression escaped(QStringLiteral(R"(\\(.))"));
        line.replace(escaped, QStringLiteral("\\1"));
    }
    // Finds the operator from where the wildcards stand. The base is 0 for LIKE and 1 for NOT
    // LIKE, which selects the odd or even code of each pair: '%ab%' gives 3 or 4 and the value ab,
    // 'ab%' gives 5 or 6, '%ab' gives 7 or 8.
    auto pattern = [&parts](QString v, int base) {
        if (!v.contains(u'%')) {
            parts.Code = base + 1;
            parts.Value1 = v;
            return;
        }
        v = RptStripQuotes(v);
        const bool first = v.startsWith(u'%');
        // A single % counts as a leading wildcard only, and so reads as an ends-with search with
        // an empty value.
        const bool last = v.endsWith(u'%') && v.size() > 1;
        if (first && last) {
            parts.Code = base + 3;
            v = v.mid(1, v.size() - 2);
        } else if (last) {
            parts.Code = base + 5;
            v.chop(1);
        } else if (first) {
            parts.Code = base + 7;
            v = v.mid(1);
        } else {
            parts.Code = base + 1;
        }
        // The value is quoted again because both callers strip quotes from the result. Without
        // this, a value that itself begins and ends with a quote would lose them.
        parts.Value1 = u'\'' + RptDoubleQuotes(v) + u'\'';
    };
    const qsizetype between = line.indexOf(QLatin1String(" BETWEEN "));
    if (between >= 0) {
        parts.Code = 11;
        // The offsets 9 and 5 are the lengths of the two words with their blanks. If the second
        // word is missing, the whole rest becomes the first value.
        const QString rest = line.mid(between + 9);
        const qsizetype andAt = rest.indexOf(QLatin1String(" AND "));
        parts.Value1 = andAt >= 0 ? rest.left(andAt) : rest;
        parts.Value2 = andAt >= 0 ? rest.mid(andAt + 5) : QString();
        parts.Value1 = RptStripQuotes(parts.Value1);
        parts.Value2 = RptStripQuotes(parts.Value2);
        return;
    }
    // The blanks around each sign keep < from matching inside <= or <>.
    static const std::pair<const char*, int> ops[] = {{" <= ", 12}, {" >= ", 13}, {" <> ", 14}, {" = ", 15}, {" < ", 16}, {" > ", 17}};
    for (const auto& [op, code] : ops) {
        const qsizetype at = line.indexOf(QLatin1String(op));
        if (at >= 0) {
            parts.Code = code;
            parts.Value1 = RptStripQuotes(line.mid(at + qsizetype(qstrlen(op))));
            return;
        }
    }
    // Not empty must be tested before empty, because its line also contains every word the second
    // test looks for.
    if (line.contains(QLatin1String("NOT")) && line.contains(QLatin1String("LIKE ''")) && line.contains(QLatin1String(" IS NULL"))) {
        parts.Code = 10;
        return;
    }
    if (line.contains(QLatin1String(" LIKE ''")) && line.contains(QLatin1String(" IS NULL"))) {
        parts.Code = 9;
        return;
    }
    // NOT LIKE must be tested before LIKE, whose text it contains.
    const qsizetype notLike = line.indexOf(QLatin1String(" NOT LIKE "));
    if (notLike >= 0) {
        QString v = line.mid(notLike + 10);
        // The writer appends the IS NULL part to negated conditions, so the literal ends where a
        // quote meets a closing parenthesis. From '%ab%') OR (A IS NULL)) this keeps '%ab%', which
        // reads as code 4 with the value ab.
        const qsizetype end = v.indexOf(QLatin1String("')"));
        if (end >= 0)
            v = v.left(end + 1);
        pattern(v, 1);
        parts.Value1 = RptStripQuotes(parts.Value1);
        return;
    }
    const qsizetype like = line.indexOf(QLatin1String(" LIKE "));
    if (like >= 0) {
        pattern(line.mid(like + 6), 0);
        parts.Value1 = RptStripQuotes(parts.Value1);
    }
}

// Reverses WriteNumberFilterLine. A BETWEEN 2 AND 10 gives code 7 with 2 and 10, and OR A >= 5
// gives code 6, the value 5 and the connector OR. Quotes are removed, so the date parser can use
// the same code.
void TNvReportSetting::ParseNumberFilterLine(const QString& text, TRptFilterParts& parts)
{
    if (text.trimmed().isEmpty()) {
        parts.Code = 0;
        return;
    }
    QString line = text;
    SplitAndOr(line, parts.Connector);
    const qsizetype between = line.indexOf(QLatin1String(" BETWEEN "));
    if (between >= 0) {
        parts.Code = 7;
        const QString rest = line.mid(between + 9);
        const qsizetype andAt = rest.indexOf(QLatin1String(" AND "));
        parts.Value1 = RptRemoveAllQuotes(andAt >= 0 ? rest.left(andAt) : rest).trimmed();
        parts.Value2 = RptRemoveAllQuotes(andAt >= 0 ? rest.mid(andAt + 5) : QString()).trimmed();
        return;
    }
    static const std::pair<const char*, int> ops[] = {{" <= ", 4}, {" >= ", 6}, {" <> ", 2}, {" = ", 1}, {" < ", 3}, {" > ", 5}};
    for (const auto& [op, code] : ops) {
        const qsizetype at = line.indexOf(QLatin1String(op));
        if (at >= 0) {
            parts.Code = code;
            parts.Value1 = RptRemoveAllQuotes(line.mid(at + qsizetype(qstrlen(op)))).trimmed();
            return;
        }
    }
}

// Splits the line as for numbers, then turns each date from the written form into the user's own
// format. Value2 is empty unless the line is a range, and is skipped then.
void TNvReportSetting::ParseDateFilterLine(const QString& text, TRptFilterParts& parts)
{
    ParseNumberFilterLine(text, parts);
    for (QString* v : {&parts.Value1, &parts.Value2}) {
        if (v->isEmpty())
            continue;
        try {
            *v = DateToStr(MDYStrToDate(*v));
        } catch (const EConvertError&) {
            // A date the writer did not write stays as it stands.
        }
    }
}

// Yes/no columns know just the equals sign, so the code is 1 whenever one is found, and the value
// is the text after it.
void TNvReportSetting::ParseYesNoFilterLine(const QString& text, TRptFilterParts& parts)
{
    if (text.trimmed().isEmpty()) {
        parts.Code = 0;
        return;
    }
    QString line = text;
    SplitAndOr(line, parts.Connector);
    const qsizetype at = line.indexOf(QLatin1String(" = "));
    if (at >= 0) {
        parts.Code = 1;
        parts.Value1 = RptRemoveAllQuotes(line.mid(at + 3)).trimmed();
    }
}

// --- lookup columns

void TNvReportSetting::WriteLookupValueFilter(const QList<int>& rowNumbers, int column, const QString& lookupInfo) const
{
    // Writes all chosen lookup rows as one filter line. The column must have no filter lines yet,
    // and an empty choice leaves it without any. The first part of LOOKUPINFO names the field to
    // be tested.
    const TRptNode c = UsedColumn(column);
    const TRptList filters = c.List("FILTERS");
    if (filters.Count() != 0)
        throw EAssertionFailed(QStringLiteral("Lookup value filter written over existing lines"));
    if (rowNumbers.isEmpty())
        return;
    const QString f = GetDelimitedToken(c.Text("LOOKUPINFO"), QStringLiteral(";"), 1);
    QStringList keys;
    for (int n : rowNumbers) {
        // Row numbers start at 11, so row 11 is the first key and row 13 the third. A number
        // outside the loaded keys throws before anything is written.
        if (n < 11 || n - 11 >= LookupKeys.size())
            throw EAssertionFailed(QStringLiteral("Lookup row %1 out of range").arg(n));
        keys << LookupKeys[n - 11];
    }
    // More than five semicolons mean at least seven parts, and the seventh is then a pattern into
    // which each key is set as a quoted literal. Each key gets its own condition, joined by OR.
    if (lookupInfo.count(u';') > 5) {
        const QString format = GetDelimitedToken(lookupInfo, QStringLiteral(";"), 7);
        if (!format.contains(QLatin1String("%s")))
            throw EAssertionFailed(QStringLiteral("Parameter mismatch"));
        QString line;
        for (const QString& k : keys) {
            QString value = format;
            value.replace(QLatin1String("%s"), RptQuotedKey(k));
            line += QStringLiteral("%1 in (%2)").arg(f, value) + QStringLiteral(" OR ");
        }
        // Removes the last OR with its following blank; the blank before it goes with the trim.
        line.chop(3);
        filters.AddLine(line.trimmed());
        return;
    }
    QStringList quoted;
    for (const QString& k : keys)
        quoted << RptQuotedKey(k);
    // Without a pattern the keys share one list: the keys A and B give F in ('A','B').
    filters.AddLine(QStringLiteral("%1 in (%2)").arg(f, quoted.join(u',')).trimmed());
}

// Appends a phrase condition instead of replacing what is there, joined by OR once the column has
// a line. With code 1 and the pattern ab, a second line reads OR A CONTAINING 'ab'. Codes 5 and 6
// test for empty and not empty and ignore the pattern; other codes outside 1 to 4 add nothing.
void TNvReportSetting::AddLookupPhraseFilter(const QString& pattern, int column, int code) const
{
    const TRptNode c = UsedColumn(column);
    const TRptList filters = c.List("FILTERS");
    const QString prefix = filters.Count() > 0 ? QStringLiteral("OR ") : QString();
    const QString a = c.Text("ALIASNAME");
    QString text;
    if (code == 5)
        text = QStringLiteral("%1((%2 LIKE '') OR (%2 IS NULL))").arg(prefix, a);
    else if (code == 6)
        text = QStringLiteral("%1 NOT ((%2 LIKE '') OR (%2 IS NULL))").arg(prefix, a);
    else if (code >= 1 && code <= 4)
        text = QStringLiteral("%1%2 %3 '%4'").arg(prefix, a, PhraseKeyword(code), RptDoubleQuotes(pattern));
    else
        return;
    filters.AddLine(text.trimmed());
}

// Recovers the phrase, its code and the chosen keys from a column's lines. Phrase and code are
// reset for each line, so the last line read decides them, while keys add up over all lines. A
// column without lines leaves the caller's phrase and code unchanged.
void TNvReportSetting::ReadLookupFilter(int column, QString& phrase, int& code, QStringList& keys) const
{
    keys.clear();
    const TRptNode c = UsedColumn(column);
    const QString a = c.Text("ALIASNAME");
    const QString info = c.Text("LOOKUPINFO");
    const QString f = GetDelimitedToken(info, QStringLiteral(";"), 1);
    for (const QString& line : c.List("FILTERS").Lines()) {
        phrase.clear();
        code = 1;
        // An empty or not empty condition ends the reading at once; lines after it are not looked
        // at.
        if (line.contains(QLatin1String(" IS NULL"))) {
            code = line.contains(QLatin1String("NOT ((")) ? 6 : 5;
            phrase.clear();
            return;
        }
        bool found = false;
        for (int k = 1; k <= 4 && !found; ++k) {
            // The marker begins with the column name directly before the keyword, so A LIKE ' does
            // not match in a line with A NOT LIKE '.
            const QString marker = a + u' ' + PhraseKeyword(k) + QStringLiteral(" '");
            const qsizetype at = line.indexOf(marker);
            if (at >= 0) {
                code = k;
                phrase = RptRemoveAllQuotes(line.mid(at + marker.size()));
                found = true;
            }
        }
        const QString inMarker = f + QStringLiteral(" in (");
        if (found || !line.contains(inMarker))
            continue;
        if (info.count(u';') > 5) {
            // Splitting must respect literals, because a key may contain the word OR itself; each
            // part then holds one key.
            for (const QString& part : RptSplitOrConditions(line)) {
                const qsizetype at = part.indexOf(inMarker);
                if (at < 0)
                    continue;
                // One key literal, its inner quotes doubled.
                QString rest = part.mid(at + inMarker.size());
                const qsizetype q1 = rest.indexOf(u'\'');
                const qsizetype q2 = rest.lastIndexOf(u'\'');
                const QString key = q1 >= 0 && q2 > q1 ? rest.mid(q1 + 1, q2 - q1 - 1) : QString();
                // With doubled quotes taken out, a quote that remains means the part held more
                // than one literal. Reading on would return a key that was never chosen, so it
                // throws.
                if (q1 < 0 || q2 <= q1 || QString(key).remove(QStringLiteral("''")).contains(u'\''))
                    throw EAssertionFailed(QStringLiteral("Parameter mismatch"));
                keys << QString(key).replace(QStringLiteral("''"), QStringLiteral("'"));
            }
        } else {
            QString rest = line.mid(line.indexOf(inMarker) + inMarker.size());
            // Splitting at the quote, comma, quote sequence keeps commas within a key: 'A,1','B')
            // gives the keys A,1 and B.
            for (QString piece : rest.split(QStringLiteral("','"))) {
                piece.remove(u'\'');
                if (piece.endsWith(u')'))
                    piece.chop(1);
                keys << piece.replace(QStringLiteral("''"), QStringLiteral("'"));
            }
        }
    }
}

// --- period presets

void TNvReportSetting::GetPeriodDates(int preset, TDateTime today, TDateTime& first, TDateTime& last)
{
    // Works out both ends of a period, inclusive and without a time of day. Presets 1 to 9 concern
    // the current day, week, month, quarter and year, 10 to 18 the previous ones, and 19 to 23
    // coming ones. Where a period has a variant up to today, that one ends at today instead of the
    // period's last day.
    const TDateTime t = DateOf(today);
    int y = 0, m = 0, d = 0;
    DecodeDate(t, y, m, d);
    // Goes back to the day that DayOfWeek numbers 1. If today has number 4 and is the 15th, the
    // week starts on the 12th.
    const TDateTime w = IncDay(t, -(DayOfWeek(t) - 1));
    // The last month of the current quarter, by whole-number division: for May, (5 + 2) / 3 is 2,
    // so 6. The quarter's first month is therefore q - 2, here April.
    const int q = 3 * ((m + 2) / 3);
    auto monthEnd = [](int yy, int mm) { return EncodeDate(yy, mm, DaysInAMonth(yy, mm)); };
    auto quarterEnd = [&monthEnd](TDateTime start) {
        int sy = 0, sm = 0, sd = 0;
        DecodeDate(start, sy, sm, sd);
        // The start passed in is always the first month of a quarter, so adding 2 stays within the
        // same year.
        return monthEnd(sy, sm + 2);
    };
    switch (preset) {
    case 1: first = last = t; break;
    case 2: first = w; last = IncDay(w, 6); break;
    case 3: first = w; last = t; break;
    case 4: first = EncodeDate(y, m, 1); last = monthEnd(y, m); break;
    case 5: first = EncodeDate(y, m, 1); last = t; break;
    case 6: first = EncodeDate(y, q - 2, 1); last = monthEnd(y, q); break;
    case 7: first = EncodeDate(y, q - 2, 1); last = t; break;
    case 8: first = EncodeDate(y, 1, 1); last = EncodeDate(y, 12, 31); break;
    case 9: first = EncodeDate(y, 1, 1); last = t; break;
    case 10: first = last = IncDay(t, -1); break;
    case 11: first = IncDay(w, -7); last = IncDay(w, -1); break;
    case 12: first = IncDay(w, -7); last = t; break;
    case 13:
    case 14: {
        // January has no earlier month in its year, so the previous month is December of the year
        // before.
        const int py = m == 1 ? y - 1 : y;
        const int pm = m == 1 ? 12 : m - 1;
        first = EncodeDate(py, pm, 1);
        last = preset == 13 ? monthEnd(py, pm) : t;
        break;
    }
    case 15:
    case 16:
        // The previous quarter starts three months before q - 2. For the second quarter, 6 - 5
        // gives January; for the first, the result would fall below 1, so October of the year
        // before is used.
        first = q == 3 ? EncodeDate(y - 1, 10, 1) : EncodeDate(y, q - 5, 1);
        last = preset == 15 ? quarterEnd(first) : t;
        break;
    case 17: first = EncodeDate(y - 1, 1, 1); last = EncodeDate(y - 1, 12, 31); break;
    case 18: first = EncodeDate(y - 1, 1, 1); last = t; break;
    case 19: first = IncDay(w, 7); last = IncDay(w, 13); break;
    // Four weeks counted from the start of the current week: 28 days with both ends included,
    // hence 27.
    case 20: first = w; last = IncDay(w, 27); break;
    case 21: {
        const int ny = m == 12 ? y + 1 : y;
        const int nm = m == 12 ? 1 : m + 1;
        first = EncodeDate(ny, nm, 1);
        last = monthEnd(ny, nm);
        break;
    }
    case 22:
        // The month after q starts the next quarter, except after December, where the year has to
        // change as well.
        first = q == 12 ? EncodeDate(y + 1, 1, 1) : EncodeDate(y, q + 1, 1);
        last = quarterEnd(first);
        break;
    case 23: first = EncodeDate(y + 1, 1, 1); last = EncodeDate(y + 1, 12, 31); break;
    // An unknown preset is treated as today, so both results are set in every case.
    default: first = last = t; break;
    }
}

// --- lists

QString TNvReportSetting::WarehouseFilterSQL()
{
    // The constant in the first column puts the entry for all warehouses ahead of the real ones,
    // whatever its caption sorts as. Its ID -1 marks it. The caption is doubled because it stands
    // inside a literal.
    return QStringLiteral("SELECT 0, -1 WAREHOUSEID, '%1' WAREHOUSENAME from company union SELECT 1, WAREHOUSEID, NAME WAREHOUSENAME FROM WAREHS ORDER BY 1, 3")
        .arg(RptDoubleQuotes(ProjectResourceString::STR_ALL_FOR_CBO.Text()));
}

QString TNvReportSetting::ItemCategoryFilterSQL()
{
    return QStringLiteral("SELECT 0, '%1' Name, -1 CategoryID from company union SELECT 1, Name, CategoryID FROM ITEMCATEGORY ORDER BY 1, 2")
        .arg(RptDoubleQuotes(ProjectResourceString::STR_ALL_FOR_CBO.Text()));
}

QString TNvReportSetting::DepartmentFilterSQL()
{
    // The caption serves as both number and name of the entry for all departments. A missing
    // IsRoot counts as 0, so such departments are listed too.
    const QString all = RptDoubleQuotes(ProjectResourceString::STR_ALL_FOR_CBO.Text());
    return QStringLiteral("SELECT 0, -1 Deptid, '%1' DeptNo, '%1' DeptName from ABS(1) union SELECT 1, Deptid, DeptNo, DeptName FROM Department Where (COALESCE(Department.IsRoot, 0) =0 )ORDER BY 1, 4")
        .arg(all);
}

QString TNvReportSetting::ProjectFilterSQL(int projectType)
{
    // Types 0 and 1 list the projects of that type, 2 lists projects that another project refers
    // to as its SUBPROJECTID, and any other value lists projects of every type. Type 2 is the one
    // list without the leading entry for all, so a caller cannot count on the first row being
    // that.
    const QString all = RptDoubleQuotes(ProjectResourceString::STR_ALL_FOR_CBO.Text());
    if (projectType == 0 || projectType == 1)
        return QStringLiteral("SELECT 0, -1 ProjectId, '%1' PROJECTNO, '%1' PROJECTNAME from ABS(1) union SELECT 1, ProjectID, ProjectNo, ProjectName FROM Project Where SUSPENDED = 0 and (COALESCE(PROJECT.ISROOT, 0) =0 ) and TYPEOFPROJECT = %2ORDER BY 1, 4")
            .arg(all)
            .arg(projectType);
    if (projectType == 2)
        return QStringLiteral("SELECT 1, ProjectID, ProjectNo, ProjectName FROM Project Where SUSPENDED = 0 and (COALESCE(PROJECT.ISROOT, 0) =0 ) and 1=(Select first 1 1 from project p1 where p1.subPROJECTID = project.PROJECTID)ORDER BY 4");
    return QStringLiteral("SELECT 0, -1 ProjectId, '%1' PROJECTNO, '%1' PROJECTNAME from ABS(1) union SELECT 1, ProjectID, ProjectNo, ProjectName FROM Project Where SUSPENDED = 0 and (COALESCE(PROJECT.ISROOT, 0) =0 ) ORDER BY 1, 4")
        .arg(all);
}

QString TNvReportSetting::ItemFilterSQL()
{
    // Two special rows come first, ranked 0 for none and 1 for all, then the items ranked 2 by
    // description. The special rows share the item number column with their caption, and their LFT
    // and RGT values of -1 and 0 tell them apart.
    const QString none = RptDoubleQuotes(u'<' + ProjectResourceString::STR_NONE.Text() + u'>');
    const QString all = RptDoubleQuotes(ProjectResourceString::STR_ALL_FOR_CBO.Text());
    return QStringLiteral("SELECT 0, '%1' ITEMNO, '%1' ITEMDESCRIPTION, '-1' FIRSTPARENTITEM, -1 LFT, '-1'  ITEMNO, 0 INDENTLEVEL, -1 RGT from company union "
                          "SELECT 1, '%2' ITEMNO, '%2' ITEMDESCRIPTION, '-1' FIRSTPARENTITEM, 0 LFT, '-1'  ITEMNO, 0 INDENTLEVEL, 0 RGT from company union "
                          "SELECT 2, ITEMNO, ITEMDESCRIPTION, FIRSTPARENTITEM, LFT, ITEMNO, INDENTLEVEL, RGT  FROM ITEM WHERE (ISROOT IS NULL OR ISROOT=0) AND SUSPENDED=0 ORDER BY 1, 3")
        .arg(none, all);
}

// Runs a list statement in the read-only transaction and returns each row as texts in column
// order. NULL becomes an empty string, so the two cannot be told apart afterwards.
std::vector<QStringList> TNvReportSetting::ListRows(const QString& statement)
{
    TIBSQL& q = ReadOnlySql();
    ExecSQLText(q, statement);
    std::vector<QStringList> rows;
    for (; !q.Eof(); q.Next()) {
        QStringList row;
        for (int i = 0; i < q.FieldCount(); ++i)
            row << (q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString());
        rows.push_back(row);
    }
    q.Close();
    return rows;
}

// Returns key and display text pairs sorted by the display text, with NULL as an empty string. The
// parts are checked before the statement is put together, since identifiers cannot be passed as
// parameters.
std::vector<std::pair<QString, QString>> TNvReportSetting::LookupValues(const QString& keyField, const QString& displayField,
                                                                        const QString& table, const QString& join, const QString& where)
{
    // The parts are pieces of the statement text by their nature: the two fields are column
    // names (the key may be read DISTINCT), the table a table or a selectable procedure with
    // literal arguments, the join and the condition conditions of their own. Anything else (a
    // sub-select, a generator call, a second statement, a system table) is refused: the
    // description may come from an imported definition.
    static const QRegularExpression field(QStringLiteral(R"(^\s*(DISTINCT\s+)?[A-Za-z_][A-Za-z0-9_$]*(\.[A-Za-z_][A-Za-z0-9_$]*)?\s*$)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // Accepts a name, optionally followed by arguments and an alias, as in PROC(1,'x') P.
    // Arguments must be whole numbers or literals without an inner quote; an expression or a
    // nested call does not match.
    static const QRegularExpression source(
        QStringLiteral(R"(^\s*[A-Za-z_][A-Za-z0-9_$]*(\s*\(\s*(-?\d+|'[^']*')(\s*,\s*(-?\d+|'[^']*'))*\s*\))?(\s+[A-Za-z_][A-Za-z0-9_$]*)?\s*$)"));
    // Firebird keeps its system, monitoring and security tables under these prefixes.
    static const QRegularExpression system(QStringLiteral(R"(^\s*(RDB|MON|SEC)\$)"), QRegularExpression::CaseInsensitiveOption);
    const bool named = field.match(keyField).hasMatch() && field.match(displayField).hasMatch() && source.match(table).hasMatch() &&
                       !system.match(table).hasMatch();
    // Join and condition are optional, so blank text passes; otherwise each must be complete in
    // itself.
    const bool conditions = (join.trimmed().isEmpty() || IsSelfContainedSQLCondition(join)) &&
                            (where.trimmed().isEmpty() || IsSelfContainedSQLCondition(where));
    if (!named || !conditions)
        throw Exception(Txt::LOOKUP_REFUSED.Text().arg(keyField));
    const QString sql = QStringLiteral("select %1, %2 from %3 %4 %5 order by 2")
                            .arg(keyField, displayField, table, join, where.trimmed().isEmpty() ? QString() : QStringLiteral(" where ") + where);
    TIBSQL& q = ReadOnlySql();
    ExecSQLText(q, sql);
    std::vector<std::pair<QString, QString>> values;
    for (; !q.Eof(); q.Next())
        values.emplace_back(q.Fields(0).IsNull() ? QString() : q.Fields(0).AsString(), q.Fields(1).IsNull() ? QString() : q.Fields(1).AsString());
    q.Close();
    return values;
}

void TNvReportSetting::GetDepartmentNames(QStringList& list) const
{
    list.clear();
    // Sql() may connect or start a transaction and is therefore not const; the definition itself
    // is not changed. The entry for unclassified records is added last, after the sorted names.
    TIBSQL& q = const_cast<TNvReportSetting*>(this)->Sql();
    ExecSQLText(q, QStringLiteral("select DeptName from Department where Suspended = 0 and (IsRoot is null or IsRoot=0) order By DeptName"));
    for (; !q.Eof(); q.Next())
        list << q.Fields(0).AsString();
    q.Close();
    list << ProjectResourceString::STR_UNCLASSIFIED.Text();
}

void TNvReportSetting::GetProjectNames(QStringList& list) const
{
    list.clear();
    TIBSQL& q = const_cast<TNvReportSetting*>(this)->Sql();
    ExecSQLText(q, QStringLiteral("select ProjectName from Project where Suspended = 0 and (IsRoot is null or IsRoot=0) order By ProjectName"));
    for (; !q.Eof(); q.Next())
        list << q.Fields(0).AsString();
    q.Close();
    list << ProjectResourceString::STR_UNCLASSIFIED.Text();
}

// Each job comes as one string of ID, description and IsToVendor joined by #, such as
// 12#Painting#1. Unlike the name lists, nothing is appended.
void TNvReportSetting::GetProjectJobs(QStringList& list, int projectID) const
{
    list.clear();
    TIBSQL& q = const_cast<TNvReportSetting*>(this)->Sql();
    ExecSQLText(q, QStringLiteral("select Id, Description, IsToVendor from ProjectJob where ProjectId = %1 and LineType=1").arg(projectID));
    for (; !q.Eof(); q.Next())
        list << q.Fields(0).AsString() + u'#' + q.Fields(1).AsString() + u'#' + q.Fields(2).AsString();
    q.Close();
}

int TNvReportSetting::GetAnalysisTypeIndex() const
{
    // Folds the stored analysis type into two positions: 1 and 3 give 1, any other value gives 0.
    const int t = Definition.Child("ANALYSISFIELDS").Integer("ANALYSISTYPE");
    return t == 1 || t == 3 ? 1 : 0;
}

// --- saved formats

QByteArray TNvReportSetting::SavedFormat(const QString& name)
{
    // Returns the stored bytes, or an empty array when no format has that name. LoadSavedFormat
    // treats an empty stored format like a missing one.
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("select ReportSetting from ReportSavedFormat where ReportName = :ReportName"));
    q.ParamByName(QStringLiteral("ReportName")).SetAsString(name);
    q.ExecQuery();
    QByteArray xml;
    if (!q.Eof())
        xml = q.Fields(0).AsBytes();
    q.Close();
    return xml;
}

// Looks for a format under the report's class name, then under the common name, and falls back to
// the built-in look. In the last case it also writes to the database, so loading can commit the
// current transaction.
void TNvReportSetting::LoadSavedFormat(const QString& reportClassName)
{
    QByteArray xml = SavedFormat(reportClassName);
    if (xml.isEmpty())
        xml = SavedFormat(QLatin1String(CommonFormatName));
    if (!xml.isEmpty()) {
        const TReportDefinition saved = TReportDefinition::FromXml(xml);
        CopyReportFormat(saved.Root(), Definition);
        return;
    }
    ApplyDefaultFormat(Definition);
    // The built-in format becomes the common one for the next report. Another workstation
    // storing it at the same moment is no reason to refuse this report: it has its format.
    try {
        SaveFormatAs(QLatin1String(CommonFormatName));
    } catch (const EIBError&) {
    }
}

void TNvReportSetting::SaveFormat()
{
    // The definition's own class name is the key, so the format applies to later reports of that
    // class and takes precedence over the common one.
    SaveFormatAs(Definition.Text("REPORTCLASSNAME"));
}

// Called from handlers that rethrow afterwards. An exception from the rollback would replace the
// original error, so it is swallowed here.
void TNvReportSetting::GiveBackAfterFailure()
{
    try {
        Rollback();
    } catch (const std::exception&) {
        // A lost connection: nothing is left to give back.
    }
}

void TNvReportSetting::SaveFormatAs(const QString& name)
{
    try {
        StoreFormat(name);
        Commit();
    } catch (...) {
        // Nothing of a save that failed half-way stays behind for a later commit.
        GiveBackAfterFailure();
        throw;
    }
}

// Writes the format without committing, so that a caller can combine it with other statements in
// one transaction.
void TNvReportSetting::StoreFormat(const QString& name)
{
    TReportDefinition format;
    // The format is copied into an empty definition first, so columns, groups and filters of the
    // current report are not stored with it.
    CopyReportFormat(Definition, format.Root());
    const QByteArray xml = format.ToXml();
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("update ReportSavedFormat\nset\n  REPORTSETTING= :REPORTSETTING\nwhere\n  REPORTNAME= :REPORTNAME"));
    q.ParamByName(QStringLiteral("REPORTSETTING")).SetAsBytes(xml);
    q.ParamByName(QStringLiteral("REPORTNAME")).SetAsString(name);
    q.ExecQuery();
    // The update comes first, and an insert follows only if no row was changed. The count is read
    // before the statement is closed and reused.
    const bool updated = q.RowsAffected() > 0;
    q.Close();
    if (!updated) {
        q.SetSQLText(QStringLiteral("insert into ReportSavedFormat (REPORTNAME, REPORTSETTING) Values (:REPORTNAME, :REPORTSETTING)"));
        q.ParamByName(QStringLiteral("REPORTNAME")).SetAsString(name);
        q.ParamByName(QStringLiteral("REPORTSETTING")).SetAsBytes(xml);
        q.ExecQuery();
        q.Close();
    }
}

void TNvReportSetting::SaveFormatForAll()
{
    // The formats of the single reports go and the common one is stored in one transaction:
    // when the second step fails, the first is given back too.
    try {
        TIBSQL& q = Sql();
        ExecSQLText(q, QStringLiteral("delete from ReportSavedFormat"));
        q.Close();
        // All rows were just deleted, so the update in here finds nothing and the common format is
        // inserted. A commit between the two steps would make the deletion final even if the
        // insert failed.
        StoreFormat(QLatin1String(CommonFormatName));
        Commit();
    } catch (...) {
        GiveBackAfterFailure();
        throw;
    }
}

// Reads and parses a memorized report without changing the current definition. A missing row
// throws, for instance when another workstation has deleted the report.
TReportDefinition TNvReportSetting::LoadMemorizedReport(int reportID)
{
    TIBSQL& q = Sql();
    q.SetSQLText(QStringLiteral("select REPORT from MEMREPORTS where REPORTID = :ReportID"));
    q.ParamByName(QStringLiteral("ReportID")).SetAsInteger(reportID);
    q.ExecQuery();
    if (q.Eof()) {
        q.Close();
        throw Exception(Txt::MEMORIZED_MISSING.Text().arg(reportID));
    }
    const QByteArray xml = q.Fields(0).AsBytes();
    q.Close();
    return TReportDefinition::FromXml(xml);
}

void TNvReportSetting::ApplyMemorizedFormat(int reportID)
{
    // A negative ID means that none was chosen, which is an error of the caller and not a missing
    // report.
    if (reportID < 0)
        throw EAssertionFailed(QStringLiteral("Memorized report ID not set"));
    // Just the look is taken from the stored report; its columns and filters are left behind.
    const TReportDefinition stored = LoadMemorizedReport(reportID);
    CopyReportFormat(stored.Root(), Definition);
}

// ------------------------------------------------------------------------------ filter table

int TReportFilterTable::DataType() const
{
    return FSetting.Definition.Child("USEDCOLUMNS").List("COLUMN").Items(FColumn).Integer("DATATYPE");
}

// Rebuilds the rows from the column's filter lines. Each line is parsed according to the data type
// and posted, which also writes it back in the writer's own form. The lines are copied out first,
// so this rewriting does not disturb the loop.
void TReportFilterTable::Open(int column)
{
    FColumn = column;
    FRows.clear();
    const int type = DataType();
    const QStringList lines = FSetting.Definition.Child("USEDCOLUMNS").List("COLUMN").Items(column).List("FILTERS").Lines();
    QString keyword;
    for (int i = 0; i < lines.size(); ++i) {
        TRptFilterParts p;
        if (type == 1 || type == 2) {
            TNvReportSetting::ParseNumberFilterLine(lines[i], p);
            // Post expects values as the user types them. With a decimal comma, a stored 1.5 must
            // become 1,5 here, or the number check in the writer would read it by the wrong
            // separator.
            p.Value1 = RptTypedNumber(p.Value1);
            p.Value2 = RptTypedNumber(p.Value2);
            keyword = TNvReportSetting::ComparisonKeyword(p.Code);
        } else if (type == 0 || type == 6) {
            TNvReportSetting::ParseTextFilterLine(lines[i], p);
            keyword = TNvReportSetting::TextKeyword(p.Code);
        } else if (type == 3) {
            TNvReportSetting::ParseDateFilterLine(lines[i], p);
            keyword = TNvReportSetting::ComparisonKeyword(p.Code);
        } else if (type == 5) {
            TNvReportSetting::ParseYesNoFilterLine(lines[i], p);
            keyword = TNvReportSetting::ComparisonKeyword(p.Code);
        }
        const TReportFilterRow row{i, p.Connector, keyword, p.Value1, p.Value2};
        try {
            Post(i, row);
        } catch (const EAbort&) {
            // A line that reads as no filter ends the loading; the lines after it get no rows.
            break;
        }
    }
}

// Suggests a row to be filled in; nothing is stored until Post. Rows after the first start with
// OR, and the index is that of the line the new row would get.
TReportFilterRow TReportFilterTable::NewRow() const
{
    TReportFilterRow r;
    r.AndOr = FRows.empty() ? QString() : QStringLiteral("OR");
    r.Index = FSetting.Definition.Child("USEDCOLUMNS").List("COLUMN").Items(FColumn).List("FILTERS").Count();
    return r;
}

// Checks a row, writes its filter line and keeps the row. A record equal to the number of rows
// appends, a smaller one replaces, and anything else throws. An incomplete row raises the silent
// EAbort, a range with one bound missing a visible message.
void TReportFilterTable::Post(int record, const TReportFilterRow& typed)
{
    if (record < 0 || record > int(FRows.size()))
        throw EReportListError(Txt::DEF_LIST_INDEX.Text().arg(record));
    // The row's fields keep no more than their widths, as the line is written from them.
    TReportFilterRow row = typed;
    row.AndOr.truncate(TReportFilterRow::AndOrWidth);
    row.Operator.truncate(TReportFilterRow::OperatorWidth);
    row.Value1.truncate(TReportFilterRow::ValueWidth);
    row.Value2.truncate(TReportFilterRow::ValueWidth);
    const QString op = row.Operator.trimmed();
    const bool between = op.toUpper() == QLatin1String("BETWEEN");
    // EMPTY and NOT EMPTY need no value. A range with just its second value passes as well, so
    // that the next check can report the missing bound; with both values empty it ends here
    // silently.
    if (op.isEmpty() || row.Value1.isEmpty()) {
        const QString upper = op.toUpper();
        if (upper != QLatin1String("EMPTY") && upper != QLatin1String("NOT EMPTY") && (!between || row.Value2.isEmpty()))
            throw EAbort();
    }
    if (between && (row.Value1.isEmpty() || row.Value2.isEmpty())) {
        // The focus is moved before the exception leaves this method, as nothing after the throw
        // would run.
        if (OnFocusFilterAdvance)
            OnFocusFilterAdvance();
        const QString value = ReportConst::STR_VALUE.Text();
        throw Exception(Txt::FILTER_NO_VALUE.Text().arg(value + QStringLiteral("1/") + value + u'2'));
    }
    switch (DataType()) {
    case 1:
    case 2:
        FSetting.WriteNumberFilterLine(FColumn, record, 1, TNvReportSetting::NumberOperatorCode(row.Operator), row.AndOr, row.Value1, row.Value2);
        break;
    case 3:
        // Dates go as quoted literals with kind 2; the writer removes the quotes when it parses
        // them.
        FSetting.WriteNumberFilterLine(FColumn, record, 2, TNvReportSetting::NumberOperatorCode(row.Operator), row.AndOr,
                                       u'\'' + RptDoubleQuotes(row.Value1) + u'\'', u'\'' + RptDoubleQuotes(row.Value2) + u'\'');
        break;
    case 5:
        FSetting.WriteYesNoFilterLine(FColumn, record, row.AndOr, row.Value1);
        break;
    case 0:
    case 6:
        FSetting.WriteTextFilterLine(FColumn, record, TNvReportSetting::TextOperatorCode(row.Operator), row.AndOr, row.Value1, row.Value2);
        break;
    default:
        break;
    }
    TReportFilterRow stored = row;
    // The first row has no connector, in line with PrepareLine, which drops it from the first
    // filter line.
    if (record == 0)
        stored.AndOr.clear();
    if (record == int(FRows.size()))
        FRows.push_back(stored);
    else
        FRows[size_t(record)] = stored;
}

void TReportFilterTable::Delete(int record)
{
    if (record < 0 || record >= int(FRows.size()))
        throw EReportListError(Txt::DEF_LIST_INDEX.Text().arg(record));
    // The question is asked through a callback, and without one the row is deleted unasked. A
    // refusal raises EAbort before anything has changed.
    if (OnConfirmDelete && !OnConfirmDelete(Format(CommonText::MSG_DELETECONFIRM.Text(), {Txt::THIS_FILTER.Text()})))
        throw EAbort();
    // Line and row are removed together, because Post uses the same number for both.
    FSetting.DeleteFilterLine(FColumn, record);
    FRows.erase(FRows.begin() + record);
}

// Serves columns that take one condition: it overwrites the first row or creates it, always at
// record 0. Further rows stay, and the checks of Post apply, so an incomplete filter raises its
// exceptions here too.
void TReportFilterTable::SetSingleFilter(const QString& value1, const QString& value2, const QString& operatorKeyword)
{
    TReportFilterRow row = FRows.empty() ? NewRow() : FRows.front();
    row.Value1 = value1;
    row.Value2 = value2;
    row.Operator = operatorKeyword;
    row.AndOr.clear();
    Post(0, row);
}

void TReportFilterTable::ClearSingleFilter()
{
    // This goes through Delete, so the user may be asked, and a refusal raises EAbort. Without
    // rows nothing happens.
    if (!FRows.empty())
        Delete(0);
}
