#include "reports/generator/NvReportGenerator.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "shell/ShowPage.h"
#include "model/NvObject.h"
#include "model/property/NvLookupProperty.h"
#include "model/property/NvObjectProperty.h"
#include "model/table/NvCustomObject.h"
#include "report/Report.h"
#include "reports/framework/NvReportSetting.h"
#include "reports/framework/ReportFrameworkText.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportConst.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/ResString.h"

#include <QtCore/QLocale>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>

namespace ReportGeneratorText {
constinit TResString FILTER_REFUSED{"RPTGEN_FILTER_REFUSED",
                                    "The report cannot apply the filter \"%1\": it is not one condition on its column."};

// The message tables translate these texts.
const TResStringGroup ReportGeneratorTexts{&FILTER_REFUSED};
} // namespace ReportGeneratorText

namespace {

const QString QueryName = QStringLiteral("First_Query");
const QString MasterName = QStringLiteral("ReportMasterData");
const QString CurrVar = QStringLiteral("Report.Variables['CurrFormat']");
const QString DivVar = QStringLiteral("Report.Variables['NumDivider']");
const QString NegativeCondition = QStringLiteral("(Pos('-',Value) > 0) or (Pos('(',Value) > 0)");

const char* const ParamNames[] = {"PARAMDATE1", "PARAMDATE2", "PARAMDATE3", "PARAMDATE4",
                                  "PARAMMONTH1", "PARAMYEAR1", "PARAMMONTH2", "PARAMYEAR2"};

bool IsAmount(int dataType)
{
    return dataType == 2 || dataType == 8;
}

QString TablePart(const QString& alias)
{
    const int dot = alias.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : alias.left(dot);
}

int StyleOf(const TRptNode& n, const char* bold, const char* italic, const char* underline, const char* strike)
{
    int style = 0;
    if (bold && n.Flag(bold))
        style = fsBold;
    if (italic && n.Flag(italic))
        style |= fsItalic;
    if (underline && n.Flag(underline))
        style |= fsUnderline;
    if (strike && n.Flag(strike))
        style |= fsStrikeOut;
    return style;
}

// Whether a text is one SQL literal: a quoted text (inner quotes doubled) or a plain number.
bool IsSingleLiteral(const QString& t)
{
    static const QRegularExpression number(QStringLiteral(R"(^-?\d+(\.\d+)?$)"));
    if (number.match(t).hasMatch())
        return true;
    if (t.size() < 2 || !t.startsWith(QLatin1Char('\'')) || !t.endsWith(QLatin1Char('\'')))
        return false;
    const QString inner = t.mid(1, t.size() - 2);
    for (int i = 0; i < inner.size(); ++i) {
        if (inner[i] != QLatin1Char('\''))
            continue;
        if (i + 1 < inner.size() && inner[i + 1] == QLatin1Char('\''))
            ++i;
        else
            return false;
    }
    return true;
}

// The two values of a BETWEEN filter, "('a') and ('b')" or "1 and 2"; empty when the text is
// not two values joined by AND.
QStringList BetweenValues(const QString& value)
{
    bool inText = false;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] == QLatin1Char('\''))
            inText = !inText;
        if (inText || value.mid(i, 5).compare(QLatin1String(" and "), Qt::CaseInsensitive) != 0)
            continue;
        QStringList parts{value.left(i).trimmed(), value.mid(i + 5).trimmed()};
        for (QString& p : parts)
            if (p.startsWith(QLatin1Char('(')) && p.endsWith(QLatin1Char(')')))
                p = p.mid(1, p.size() - 2).trimmed();
        return parts;
    }
    return {};
}

// Whether a name handed in from outside the definition (a drill's filter, group or column) is
// a plain column alias: letters, digits, underscores and the one point.
bool IsColumnAlias(const QString& name)
{
    static const QRegularExpression aliasName(QStringLiteral(R"(^[A-Za-z_][A-Za-z0-9_$]*\.[A-Za-z_][A-Za-z0-9_$]*\z)"));
    return aliasName.match(name).hasMatch();
}

QString Quote(const QString& text)
{
    QString q = text;
    q.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// An instance of the definition's report class for its hooks: an opened definition (a
// memorized report, REPORTTYPE 1) skips the view right, which its opener checked.
std::unique_ptr<TNvxReport> ClassInstance(const TNvxReportClass& cls, const TRptNode& root)
{
    if (root.Integer("REPORTTYPE") == 1)
        return cls.New();
    return cls.CreateBare();
}

// The database takes names of at most 31 characters. The aliases the statement makes for
// looked-up objects join the names of every level and may grow longer: each such name becomes
// a short alias of its own, the same in every line (text in quotes is left alone).
void ShortenLongAliases(QStringList& lines)
{
    static const QRegularExpression word(QStringLiteral(R"(\b[A-Za-z_][A-Za-z0-9_$]{31,}\b)"));
    QHash<QString, QString> shortNames;
    for (QString& line : lines) {
        QString out;
        int from = 0;
        bool quoted = false;
        for (int i = 0; i <= line.size(); ++i) {
            if (i < line.size() && line.at(i) != u'\'')
                continue;
            QString part = line.mid(from, i - from);
            if (!quoted) {
                QString replaced;
                int last = 0;
                auto it = word.globalMatch(part);
                while (it.hasNext()) {
                    const auto m = it.next();
                    const QString key = m.captured(0).toUpper();
                    auto found = shortNames.find(key);
                    if (found == shortNames.end())
                        found = shortNames.insert(key, QStringLiteral("LONGALIAS_%1").arg(shortNames.size() + 1));
                    replaced += part.mid(last, m.capturedStart() - last) + found.value();
                    last = int(m.capturedEnd());
                }
                part = replaced + part.mid(last);
            }
            out += part;
            if (i < line.size())
                out += u'\'';
            quoted = !quoted;
            from = i + 1;
        }
        line = out;
    }
}

} // namespace

QString NvReportFilterLiteral(const QString& value)
{
    const QString t = value.trimmed();
    if (IsSingleLiteral(t))
        return t;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        // A bracketed list: every item must be a literal, commas outside quotes only.
        QStringList items;
        QString cur;
        bool quote = false;
        const QString inner = t.mid(1, t.size() - 2);
        for (QChar c : inner) {
            if (c == QLatin1Char('\''))
                quote = !quote;
            if (c == QLatin1Char(',') && !quote) {
                items << cur.trimmed();
                cur.clear();
            } else {
                cur += c;
            }
        }
        items << cur.trimmed();
        bool all = !quote;
        for (const QString& i : items)
            all = all && IsSingleLiteral(i);
        if (all)
            return QLatin1Char('(') + items.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    return Quote(value);
}

TNvReportGenerator::TNvReportGenerator() = default;
TNvReportGenerator::~TNvReportGenerator() = default;

double TNvReportGenerator::HeightForFontSize(int size)
{
    switch (size) {
    case 6: return 13;
    case 7: return 14;
    case 8: return 15;
    case 9: return 16;
    case 10: return 17;
    case 11: return 18;
    case 12: return 20;
    case 13: return 22;
    case 14: return 24;
    case 15: return 26;
    case 16: return 29;
    case 17: return 32;
    case 18: return 35;
    default: return 8;
    }
}

bool TNvReportGenerator::IsNonIdentChar(QChar c)
{
    const QChar u = c.toUpper();
    return !((u >= QLatin1Char('A') && u <= QLatin1Char('Z')) || u.isDigit() || u == QLatin1Char('_'));
}

QString TNvReportGenerator::CurrencyFormat(int decimalPlaces, int centOption, int negativeOption)
{
    QString digit = centOption == 0 ? QStringLiteral("0") : centOption == 2 ? QString() : QStringLiteral("#");
    QString p = QStringLiteral("#,##0.");
    for (int i = 0; i < decimalPlaces && !digit.isEmpty(); ++i)
        p += digit;
    QString n = p;
    switch (negativeOption) {
    case 0: n = QLatin1Char('-') + n; break;
    case 1: n += QLatin1Char('-'); break;
    case 2: n = QLatin1Char('(') + n + QLatin1Char(')'); break;
    default: break;
    }
    return p + QLatin1Char(';') + n;
}

// ---------------------------------------------------------------- definition helpers

TRptNode TNvReportGenerator::UsedColumns() const
{
    return FDefinition.Child("USEDCOLUMNS");
}

TRptNode TNvReportGenerator::FindUsedColumn(const QString& name) const
{
    const TRptList cols = UsedColumns().List("COLUMN");
    for (int i = 0; i < cols.Count(); ++i)
        if (cols[i].Text("ALIASNAME").compare(name, Qt::CaseInsensitive) == 0)
            return cols[i];
    return {};
}

TRptNode TNvReportGenerator::FindBodyColumn(const QString& name) const
{
    int p = -1;
    for (int i = 0; i < BodyColumnNames.size(); ++i)
        if (BodyColumnNames[i].compare(name, Qt::CaseInsensitive) == 0) {
            p = i;
            break;
        }
    const TRptList body = FDefinition.Child("BODYCOLUMNS").List("COLUMN");
    return p >= 0 && p < body.Count() ? body[p] : TRptNode();
}

QString TNvReportGenerator::GetReportTitle()
{
    if (!FDefinition)
        FDefinition = DefinitionDoc.Root();
    const TRptNode h = FDefinition.Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2);
    return h ? h.Text("TITLE") : QString();
}

void TNvReportGenerator::SetReportTitle(const QString& title)
{
    if (!FDefinition)
        FDefinition = DefinitionDoc.Root();
    const TRptNode h = FDefinition.Child("REPORTHEADERS").List("HEADER").FindByHeaderType(2);
    if (h)
        h.SetText("TITLE", title);
}

QString TNvReportGenerator::ColumnValueName(const QString& aliasName) const
{
    for (int i = 0; i < UsedColumnNames.size(); ++i)
        if (UsedColumnNames[i].compare(aliasName, Qt::CaseInsensitive) == 0)
            return QStringLiteral("COLUMNVALUE_%1").arg(i + 1);
    return {};
}

QString TNvReportGenerator::FieldReference(const QString& aliasName) const
{
    return QStringLiteral("%1.\"%2\"").arg(QueryName, ColumnValueName(aliasName));
}

QString TNvReportGenerator::ResolveColumnReferences(const QString& text)
{
    QString t = text;
    for (int i = 0; i < UsedColumnNames.size(); ++i) {
        const QString key = QLatin1Char('[') + UsedColumnNames[i] + QLatin1Char(']');
        if (!t.contains(key, Qt::CaseInsensitive))
            continue;
        t.replace(key, QStringLiteral("<%1.\"COLUMNVALUE_%2\">").arg(QueryName).arg(i + 1), Qt::CaseInsensitive);
        UsedColumns().List("COLUMN")[i].SetFlag("COLUMNISREQUIRED", true);
    }
    return t;
}

void TNvReportGenerator::MergeBodyColumn(int usedIndex, int bodyIndex)
{
    const TRptNode u = UsedColumns().List("COLUMN")[usedIndex];
    const TRptNode b = FDefinition.Child("BODYCOLUMNS").List("COLUMN")[bodyIndex];
    if (u.Text("TITLE").isEmpty())
        u.SetText("TITLE", b.Text("TITLE"));
    if (u.Text("ALIASNAME").isEmpty())
        u.SetText("ALIASNAME", b.Text("ALIASNAME"));
    for (const char* n : {"ALIASPRIMARYFIELD", "JOINTABLE", "JOINPARENTTABLE", "LOOKUPINFO"})
        u.SetText(n, b.Text(n));
    u.SetInteger("DATATYPE", b.Integer("DATATYPE"));
    if (u.Integer("WIDTH") == 0)
        u.SetInteger("WIDTH", b.Integer("WIDTH"));
    u.SetAlignment("ALIGNMENT", b.Alignment("ALIGNMENT"));
    u.SetInteger("PARENTCOLUMNINDEX", b.Integer("PARENTCOLUMNINDEX"));
    u.SetFlag("VISIBLEONMODIFY", u.Flag("VISIBLEONMODIFY") && b.Flag("VISIBLEONMODIFY"));
    const QString table = TablePart(u.Text("ALIASNAME"));
    auto copyLines = [&](const char* list, bool onlyWhenEmpty) {
        const TRptList to = u.List(list);
        if (onlyWhenEmpty && to.Count() > 0)
            return;
        to.Clear();
        for (QString line : b.List(list).Lines())
            to.AddLine(line.replace(QLatin1String("SELFTABLE"), table));
    };
    copyLines("TAGSTRDRILLREPORT", false);
    if (!b.Text("ORDERFIELDANALYSISREPORT").isEmpty())
        u.SetText("ORDERFIELDANALYSISREPORT", b.Text("ORDERFIELDANALYSISREPORT"));
    copyLines("SCRIPTS", false);
    copyLines("GHSCRIPTS", true);
    copyLines("GFSCRIPTS", true);
    if (u.List("LOOKUPS").Count() == 0) {
        const TRptList from = b.List("LOOKUPS");
        for (int i = 0; i < from.Count(); ++i) {
            const TRptNode l = u.List("LOOKUPS").Add();
            l.SetText("KEYFIELDLINE", from[i].Text("KEYFIELDLINE"));
            l.SetText("VALUEFIELDLINE", from[i].Text("VALUEFIELDLINE"));
        }
    }
    u.SetText("ORDER", b.Text("ORDER"));
}

int TNvReportGenerator::EnsureUsedColumn(const QString& name)
{
    for (int i = 0; i < UsedColumnNames.size(); ++i)
        if (UsedColumnNames[i].compare(name, Qt::CaseInsensitive) == 0) {
            UsedColumns().List("COLUMN")[i].SetFlag("COLUMNISREQUIRED", true);
            return i + 1;
        }
    if (!name.contains(QLatin1Char('.')))
        return -1;
    const TRptList cols = UsedColumns().List("COLUMN");
    const TRptNode c = cols.AddColumn(name);
    c.SetFlag("VISIBLEONVIEW", false);
    c.SetFlag("COLUMNISREQUIRED", true);
    UsedColumnNames << name;
    for (int b = 0; b < BodyColumnNames.size(); ++b)
        if (BodyColumnNames[b].compare(name, Qt::CaseInsensitive) == 0) {
            MergeBodyColumn(cols.Count() - 1, b);
            break;
        }
    return cols.Count();
}

// ---------------------------------------------------------------- sequences

void TNvReportGenerator::BuildReport()
{
    if (!Report)
        throw EReportGeneratorError(QStringLiteral("The report generator has no report to build."));
    InitReport();
    ApplyAssignedFilters();
    PrepareRelatedTables();
    DeclareOptionVariables();
    CreateReportPage();
    ResolveColumns();
    CheckCustomValues();
    BuildQueryParts();
    BuildSQL();
    BuildPeriodTitle();
    CheckNestedGroupTotals();
    CreatePageHeader();
    SetReportName();
    CreateGroupHeaders();
    CreateGroupHeaderMemos();
    CreateMasterData();
    CreateGroupFooters();
    CreateGrandTotal();
    CreateReportFooter();
    ResolveScriptColumns();
    FinishScript();
}

void TNvReportGenerator::CheckCustomValues()
{
    // The expressions of calculated columns become report formulas: one that holds anything but
    // columns, numbers and arithmetic is refused before it reaches the layout.
    const TRptList cols = UsedColumns().List("COLUMN");
    for (int i = 0; i < cols.Count(); ++i) {
        const QString custom = cols[i].Text("CUSTOMVALUE");
        if (custom.trimmed().isEmpty())
            continue;
        QString refused;
        if (!IsSafeCustomValueExpression(custom, &refused))
            throw EReportGeneratorError(ReportFrameworkText::CUSTOM_VALUE_REFUSED.Text().arg(cols[i].Text("TITLE"), refused));
    }
}

void TNvReportGenerator::ResolveColumns()
{
    ApplyItemCategoryFilter();
    ApplyItemRangeFilter();
    ListUsedColumns();
    AddObjectColumns();
    ListBodyColumns();
    MatchBodyColumns();
    AddAnalysisColumns();
    ApplyAssignedGroups();
    ApplyAssignedColumns();
    ApplyAssignedFilters();
    CollectUsedTables();
}

void TNvReportGenerator::PrepareDefinition()
{
    FDefinition = DefinitionDoc.Root();
    ApplyAssignedFilters();
    PrepareRelatedTables();
    ResolveColumns();
}

void TNvReportGenerator::ShowReport()
{
    // The report prints its numbers with the separators of its definition (the Numbers page of
    // the format designer); the program's own come back afterwards, also when preparing fails.
    TFormatSettings& fs = FormatSettings();
    struct TSeparators {
        TFormatSettings& Settings;
        const QChar Thousand, Decimal;
        ~TSeparators()
        {
            Settings.ThousandSeparator = Thousand;
            Settings.DecimalSeparator = Decimal;
        }
    } restore{fs, fs.ThousandSeparator, fs.DecimalSeparator};
    if (FDefinition) {
        const QString thousand = FDefinition.Text("THOUSANDSEPARATOR");
        const QString decimal = FDefinition.Text("DECIMALSEPARATOR");
        if (!thousand.isEmpty())
            fs.ThousandSeparator = thousand.at(0);
        if (!decimal.isEmpty())
            fs.DecimalSeparator = decimal.at(0);
    }
    Report->PrepareReport();
}

// ---------------------------------------------------------------- first steps

void TNvReportGenerator::InitReport()
{
    FDefinition = DefinitionDoc.Root();
    Report->Clear();
    Report->Script().clear();
    Report->SetShowProgress(false);
    FReportPage = nullptr;
    FDataPage = nullptr;
    FDatabase = nullptr;
    FQuery = nullptr;
    TfrxVariables* v = Report->Variables();
    v->AddCategory(QStringLiteral(" Report Variables"));
    v->Add(QStringLiteral("CurrFormat"),
           CurrencyFormat(FDefinition.Integer("DECIMALPLACES"), FDefinition.Integer("CENTOPTION"), FDefinition.Integer("NEGATIFNUMOPTION")));
    v->Add(QStringLiteral("DateFormat"), Quote(FDefinition.Text("FORMATDATE")));
    v->Add(QStringLiteral("NumDivider"), std::max(1, FDefinition.Integer("DIVIDEDVALUE")));
    const TRptList vars = FDefinition.List("REPORTVARIABLE");
    for (int i = 0; i < vars.Count(); ++i)
        v->Add(vars[i].Text("VARIABLENAME"), vars[i].Text("VARIABLEVALUE"));
    if ((FDefinition.Flag("OPTIONSPLITAMOUNT") && FDefinition.Integer("SPLITAMOUNT") > 0) || FDefinition.Flag("OPTIONSPLITPROJECTJOB"))
        FDefinition.SetFlag("SHOWREPORTASANALYSIS", false);
}

void TNvReportGenerator::DeclareOptionVariables()
{
    TfrxVariables* v = Report->Variables();
    const std::pair<const char*, const char*> opts[] = {{"ShowParent", "SHOWPARENT"},
                                                        {"ShowChild", "SHOWCHILD"},
                                                        {"ShowTotalOnParent", "SHOWTOTALONPARENT"},
                                                        {"ShowOnlyHasTransaction", "SHOWONLYHASTRANSACTION"},
                                                        {"JustShowTotal", "JUSTSHOWTOTAL"},
                                                        {"ShiftRightTotalBalance", "SHIFTRIGHTTOTALBALANCE"}};
    for (const auto& [name, attr] : opts)
        v->Add(QString::fromLatin1(name), FDefinition.Flag(attr) ? 1 : 0);
    v->Add(QStringLiteral("VarValue1"), 0);
    v->Add(QStringLiteral("VarValue2"), 0);
}

void TNvReportGenerator::CreateReportPage()
{
    if (FReportPage)
        return;
    FReportPage = Report->AddReportPage(QStringLiteral("ReportPage"));
    FReportPage->SetOrientation(FDefinition.Orientation("PAGEORIENTATION") == TRptOrientation::Landscape ? poLandscape : poPortrait);
    FReportPage->SetLeftMargin(FDefinition.Integer("LEFTMARGIN"));
    FReportPage->SetTopMargin(FDefinition.Integer("TOPMARGIN"));
    FReportPage->SetRightMargin(FDefinition.Integer("RIGHTMARGIN"));
    FReportPage->SetBottomMargin(FDefinition.Integer("BOTTOMMARGIN"));
    FReportPage->SetEndlessHeight(FDefinition.Flag("ENDLESSPAGEHEIGHT"));
    FReportPage->SetEndlessWidth(FDefinition.Flag("ENDLESSPAGEWIDTH"));
    if (FDefinition.Integer("PAPERSIZE") > 0)
        FReportPage->SetPaperSize(FDefinition.Integer("PAPERSIZE"));
    FReportPage->SetColumns(FDefinition.Flag("SHOWSPLITPAGE") ? FDefinition.Integer("SPLITPAGECOUNT") : 0);
    FBandCounter = 0;
    FGroupColumnsWidth = 0;
    FDataPage = Report->DataPage(true);
    FDataPage->SetName(QStringLiteral("ReportData"));
    FDatabase = new TfrxNvIBDatabase(FDataPage);
    FDatabase->SetName(QStringLiteral("NvxDatabase"));
    FDatabase->SetLoginPrompt(false);
    TIBDatabase* db = Database ? Database : GetIBDatabase();
    if (db) {
        FDatabase->SetDatabaseName(db->DatabaseName());
        FDatabase->SetDatabase(db, Transaction);
    }
    FQuery = new TfrxIBXQuery(FDataPage);
    FQuery->SetName(QueryName);
    FQuery->SetDatabase(FDatabase);
    FQuery->SetCloseDataSource(false);
}

// ---------------------------------------------------------------- completing the definition

void TNvReportGenerator::ApplyAssignedFilters()
{
    const TRptList assigned = FDefinition.List("ASSIGNEDREPORTFILTERS");
    if (assigned.Count() == 0)
        return;
    const QStringList lines = assigned.Lines();
    for (const QString& text : lines) {
        if (!text.contains(QLatin1String("PARAMDATE")))
            continue;
        const TRptFilterLine f = TRptFilterLine::Parse(text);
        QString value = f.Value;
        value.remove(QLatin1Char('\''));
        TDateTime date;
        if (!RptTryReadDate(value, date))
            date = Date();
        for (const char* p : {"PARAMDATE1", "PARAMDATE2", "PARAMDATE3", "PARAMDATE4"})
            if (f.Name == QLatin1String(p))
                FDefinition.SetDate(p, date);
    }
    for (const QString& text : lines) {
        const TRptFilterLine f = TRptFilterLine::Parse(text);
        if (f.Name.isEmpty() || f.Name.contains(QLatin1String("PARAMDATE")))
            continue;
        if (!IsColumnAlias(f.Name))
            continue;
        QString op = f.Operator;
        op.replace(QLatin1String("&lt;"), QLatin1String("<"));
        op.replace(QLatin1String("&gt;"), QLatin1String(">"));
        static const QStringList operators{QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"), QStringLiteral(">"),
                                           QStringLiteral("<="), QStringLiteral(">="), QStringLiteral("LIKE"),
                                           QStringLiteral("NOT LIKE"), QStringLiteral("IN"), QStringLiteral("NOT IN"),
                                           QStringLiteral("STARTING WITH"), QStringLiteral("CONTAINING"), QStringLiteral("IS"),
                                           QStringLiteral("IS NOT"), QStringLiteral("BETWEEN"), QStringLiteral("NOT BETWEEN")};
        TRptNode c = FindUsedColumn(f.Name);
        if (!c && BodyColumnNames.contains(f.Name.toUpper(), Qt::CaseInsensitive)) {
            const QString up = f.Name.toUpper();
            c = UsedColumns().List("COLUMN").AddColumn(up);
            UsedColumnNames << up;
            MergeBodyColumn(UsedColumns().List("COLUMN").Count() - 1, int(BodyColumnNames.indexOf(up)));
            c.SetFlag("VISIBLEONVIEW", false);
        }
        if (!c || c.Text("TITLE").isEmpty())
            continue;
        QString condition;
        if (op.isEmpty()) {
            // A complete condition written by the program's drill-down; its literals are bound
            // when the statement is written, anything that could end or comment the statement
            // is refused.
            condition = f.Value;
            if (!IsSelfContainedSQLCondition(condition))
                throw EReportGeneratorError(ReportGeneratorText::FILTER_REFUSED.Text().arg(text));
        } else {
            const QString upperOp = op.simplified().toUpper();
            if (!operators.contains(upperOp))
                throw EReportGeneratorError(ReportGeneratorText::FILTER_REFUSED.Text().arg(text));
            auto literalOf = [&](QString value) {
                if (c.Integer("DATATYPE") == 3) {
                    value.remove(QLatin1Char('\''));
                    TDateTime d;
                    if (!value.isEmpty() && RptTryReadDate(value, d))
                        value = QLatin1Char('\'') + FormatDateTime(QStringLiteral("mm/dd/yyyy"), d) + QLatin1Char('\'');
                }
                return NvReportFilterLiteral(value);
            };
            QString literal;
            if (upperOp == QLatin1String("IS") || upperOp == QLatin1String("IS NOT")) {
                // Only Null (or Not Null) stands behind IS.
                literal = f.Value.simplified().toUpper();
                if (literal != QLatin1String("NULL") && literal != QLatin1String("NOT NULL"))
                    throw EReportGeneratorError(ReportGeneratorText::FILTER_REFUSED.Text().arg(text));
            } else if (upperOp == QLatin1String("BETWEEN") || upperOp == QLatin1String("NOT BETWEEN")) {
                const QStringList values = BetweenValues(f.Value);
                if (values.size() != 2)
                    throw EReportGeneratorError(ReportGeneratorText::FILTER_REFUSED.Text().arg(text));
                literal = literalOf(values[0]) + QStringLiteral(" AND ") + literalOf(values[1]);
            } else {
                literal = literalOf(f.Value);
            }
            condition = f.Name + QLatin1Char(' ') + op + QLatin1Char(' ') + literal;
            if (op.compare(QLatin1String("LIKE"), Qt::CaseInsensitive) == 0 && literal == QLatin1String("''"))
                condition = QStringLiteral("(%1 LIKE '' OR %1 IS NULL) ").arg(f.Name);
        }
        const TRptList filters = c.List("FILTERS");
        if (!filters.Lines().contains(condition))
            filters.AddFilterLine(condition);
    }
}

void TNvReportGenerator::ApplyItemCategoryFilter()
{
    const TRptNode item = FDefinition.Child("REPORTFILTERITEM");
    if (!item.Flag("VISIBLE") || item.Text("ITEMCATEGORY") == ProjectResourceString::STR_ALL_FOR_CBO.Text())
        return;
    const QString name = QStringLiteral("ITEM_CATEGORYID.NAME");
    TRptNode c = FindUsedColumn(name);
    if (!c) {
        c = UsedColumns().List("COLUMN").AddColumn(name);
        c.SetFlag("VISIBLEONVIEW", false);
    }
    const TRptList filters = c.List("FILTERS");
    for (const QString& l : filters.Lines())
        if (l.contains(QLatin1Char(',')))
            return;
    filters.Clear();
    filters.AddFilterLine(QStringLiteral("%1 in (%2)").arg(name, Quote(item.Text("ITEMCATEGORY"))));
}

void TNvReportGenerator::ApplyItemRangeFilter()
{
    const TRptNode item = FDefinition.Child("REPORTFILTERITEM");
    if (FDefinition.List("ASSIGNEDREPORTFILTERS").Count() > 0) {
        item.SetText("ITEMNO", ProjectResourceString::STR_ALL_FOR_CBO.Text());
        item.SetInteger("LFT", 0);
        item.SetInteger("RGT", 0);
    }
    if (!item.Flag("VISIBLE"))
        return;
    const int lft = item.Integer("LFT"), rgt = item.Integer("RGT");
    auto column = [&](const QString& n) {
        TRptNode c = FindUsedColumn(n);
        if (!c) {
            c = UsedColumns().List("COLUMN").AddColumn(n);
            c.SetFlag("VISIBLEONVIEW", false);
        }
        c.List("FILTERS").Clear();
        return c;
    };
    auto clear = [&](const QString& n) {
        if (const TRptNode c = FindUsedColumn(n))
            c.List("FILTERS").Clear();
    };
    const bool single = rgt - lft == 1;
    if (lft <= 0 && lft != -1)
        clear(QStringLiteral("ITEM.LFT"));
    else
        column(QStringLiteral("ITEM.LFT")).List("FILTERS").AddFilterLine(QStringLiteral("ITEM.LFT %1 %2").arg(single ? ">=" : ">").arg(lft));
    if (rgt > 0 || rgt == -1)
        column(QStringLiteral("ITEM.RGT")).List("FILTERS").AddFilterLine(QStringLiteral("ITEM.RGT %1 %2").arg(single ? "<=" : "<").arg(rgt));
    else
        clear(QStringLiteral("ITEM.RGT"));
}

void TNvReportGenerator::ListUsedColumns()
{
    UsedColumnNames.clear();
    const TRptList cols = UsedColumns().List("COLUMN");
    for (int i = 0; i < cols.Count(); ++i)
        UsedColumnNames << cols[i].Text("ALIASNAME");
}

void TNvReportGenerator::PrepareRelatedTables()
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(FDefinition.Text("REPORTCLASSNAME"));
    if (!cls)
        return;
    std::unique_ptr<TNvxReport> r = ClassInstance(*cls, FDefinition);
    r->PrepareRelatedTables(FDefinition);
}

void TNvReportGenerator::ListBodyColumns()
{
    const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(FDefinition.Text("REPORTCLASSNAME"));
    if (cls) {
        std::unique_ptr<TNvxReport> r = ClassInstance(*cls, FDefinition);
        r->RemoveExcludedColumns(FDefinition);
    }
    BodyColumnNames.clear();
    const TRptList body = FDefinition.Child("BODYCOLUMNS").List("COLUMN");
    for (int i = 0; i < body.Count(); ++i)
        BodyColumnNames << body[i].Text("ALIASNAME");
}

void TNvReportGenerator::MatchBodyColumns()
{
    UsedColumnNames.clear();
    const TRptList cols = UsedColumns().List("COLUMN");
    for (int i = 0; i < cols.Count(); ++i) {
        const QString name = cols[i].Text("ALIASNAME");
        UsedColumnNames << name;
        for (int b = 0; b < BodyColumnNames.size(); ++b)
            if (BodyColumnNames[b].compare(name, Qt::CaseInsensitive) == 0) {
                MergeBodyColumn(i, b);
                break;
            }
        // A column no catalog describes prints at the standard width.
        if (cols[i].Integer("WIDTH") <= 0)
            cols[i].SetInteger("WIDTH", 80);
    }
}

void TNvReportGenerator::AddAnalysisColumns()
{
    QStringList names;
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g) {
        names << groups[g].Text("ALIASNAME");
        const TRptList gc = groups[g].List("GROUPCOLUMN");
        for (int k = 0; k < gc.Count(); ++k)
            names << gc[k].Text("ALIASNAME");
        const TRptList totals = groups[g].List("GROUPCOLUMNTOTAL");
        for (int k = 0; k < totals.Count(); ++k)
            names << totals[k].Text("ALIASNAME");
    }
    for (const QString& name : names) {
        if (name.isEmpty() || UsedColumnNames.contains(name, Qt::CaseInsensitive))
            continue;
        int b = -1;
        for (int i = 0; i < BodyColumnNames.size(); ++i)
            if (BodyColumnNames[i].compare(name, Qt::CaseInsensitive) == 0)
                b = i;
        const TRptList cols = UsedColumns().List("COLUMN");
        const TRptNode c = cols.Add();
        c.SetFlag("VISIBLEONVIEW", false);
        if (b >= 0)
            MergeBodyColumn(cols.Count() - 1, b);
        else
            c.SetText("ALIASNAME", name);
        UsedColumnNames << c.Text("ALIASNAME");
    }
}

void TNvReportGenerator::ApplyAssignedGroups()
{
    const TRptList assigned = FDefinition.List("ASSIGNEDREPORTGROUPS");
    if (assigned.Count() == 0)
        return;
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    groups.Clear();
    for (int i = 0; i < assigned.Count(); ++i) {
        const TRptNode a = assigned[i];
        if (!IsColumnAlias(a.Text("ALIASNAME")))
            continue;
        if (!UsedColumnNames.contains(a.Text("ALIASNAME"), Qt::CaseInsensitive))
            EnsureUsedColumn(a.Text("ALIASNAME"));
        const TRptNode g = groups.Add();
        g.SetText("ALIASNAME", a.Text("ALIASNAME"));
        g.SetFlag("SHOWGROUPHEADER", a.Flag("SHOWGROUPHEADER"));
        g.SetFlag("SHOWGROUPFOOTER", a.Flag("SHOWGROUPFOOTER"));
        g.SetText("GROUPORDER", a.Text("GROUPORDER"));
        const TRptList gc = a.List("GROUPCOLUMN");
        for (int k = 0; k < gc.Count(); ++k)
            if (IsColumnAlias(gc[k].Text("ALIASNAME")))
                g.List("GROUPCOLUMN").Add().SetText("ALIASNAME", gc[k].Text("ALIASNAME"));
    }
}

void TNvReportGenerator::ApplyAssignedColumns()
{
    const TRptList assigned = FDefinition.List("ASSIGNEDSHOWCOLUMNS");
    for (int i = 0; i < assigned.Count(); ++i) {
        const QString name = assigned[i].Text("ALIASNAME");
        if (!IsColumnAlias(name))
            continue;
        int p = EnsureUsedColumn(name);
        if (p < 0)
            continue;
        const TRptNode c = UsedColumns().List("COLUMN")[p - 1];
        c.SetFlag("VISIBLEONVIEW", assigned[i].Flag("VISIBLEONVIEW"));
        const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
        for (int g = 0; g < groups.Count(); ++g) {
            if (groups[g].Flag("SHOWGROUPHEADER"))
                groups[g].SetFlag("SHOWGROUPFOOTER", true);
            const TRptList totals = groups[g].List("GROUPCOLUMNTOTAL");
            if (!totals.FindByAliasName(c.Text("ALIASNAME")))
                totals.Add().SetText("ALIASNAME", c.Text("ALIASNAME"));
        }
    }
}

// ---------------------------------------------------------------- query

void TNvReportGenerator::CollectUsedTables()
{
    TableList.clear();
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    for (int i = 0; i < tables.Count(); ++i)
        TableList << tables[i].Text("TABLENAME");
    for (const QString& name : UsedColumnNames) {
        const QString t = TablePart(name);
        if (t.isEmpty())
            throw EReportGeneratorError(QStringLiteral("Blank table name : %1 ").arg(name));
        if (!TableList.contains(t))
            TableList << t;
    }
    // Scripts may read columns the user does not show: TABLE.FIELD of a known table.
    static const QRegularExpression ref(QStringLiteral(R"(\b([A-Za-z_][A-Za-z0-9_]*)\.([A-Za-z_][A-Za-z0-9_]*)\b)"));
    const int count = UsedColumns().List("COLUMN").Count();
    for (int i = 0; i < count; ++i) {
        const TRptNode c = UsedColumns().List("COLUMN")[i];
        for (const char* list : {"USERSCRIPTS", "GHSCRIPTS", "GFSCRIPTS", "TAGSTRDRILLREPORT", "SCRIPTS"})
            for (const QString& line : c.List(list).Lines()) {
                auto it = ref.globalMatch(line);
                while (it.hasNext()) {
                    const auto m = it.next();
                    if (TableList.contains(m.captured(1)))
                        EnsureUsedColumn(m.captured(0));
                }
            }
    }
}

QString TNvReportGenerator::TableEntry(const TRptNode& table, bool first) const
{
    if (first)
        return table.Text("TABLENAME") + table.Text("JOINFIELDS") + QLatin1Char(' ') + table.Text("ALIASTABLENAME");
    const QString join = table.Text("JOINFIELDS");
    if (join.contains(QLatin1String("JOIN")))
        return join;
    return QStringLiteral("LEFT OUTER JOIN ") + table.Text("TABLENAME") + QLatin1Char(' ') + join;
}

void TNvReportGenerator::BuildQueryParts()
{
    SelectList.clear();
    TableList.clear();
    OrderList.clear();
    GroupList.clear();
    WhereList.clear();
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    if (tables.Count() == 0)
        throw EReportGeneratorError(QStringLiteral("The report definition names no table."));
    for (int i = 0; i < tables.Count(); ++i)
        TableList << TableEntry(tables[i], i == 0);
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    int lastHeader = -1;
    for (int g = 0; g < groups.Count(); ++g) {
        QString order = groups[g].Text("GROUPORDER").toUpper();
        if (order != QLatin1String("DESC"))
            order = QStringLiteral("ASC");
        OrderList << groups[g].Text("ALIASNAME") + QLatin1Char(' ') + order;
        if (groups[g].Flag("SHOWGROUPHEADER"))
            lastHeader = g;
    }
    const TRptNode uc = UsedColumns();
    const QString sort = uc.Text("SORTALIASNAME");
    if (!sort.isEmpty() && UsedColumnNames.contains(sort, Qt::CaseInsensitive)) {
        const QString entry = sort + (uc.Flag("SORTASCENDING") ? QStringLiteral(" ASC") : QStringLiteral(" DESC"));
        if (lastHeader + 1 < OrderList.size())
            OrderList.insert(lastHeader + 1, entry);
        else
            OrderList << entry;
    }
    auto addSelect = [this](const QString& entry) {
        if (!SelectList.isEmpty())
            SelectList.last() += QLatin1Char(',');
        SelectList << entry;
    };
    const TRptList cols = uc.List("COLUMN");
    for (int i = 0; i < cols.Count(); ++i) {
        const TRptNode c = cols[i];
        for (const char* j : {"JOINPARENTTABLE", "JOINTABLE"}) {
            const QString t = c.Text(j);
            if (!t.isEmpty() && !TableList.contains(t))
                TableList << t;
        }
        if (!c.Text("ORDER").isEmpty())
            OrderList << c.Text("ALIASNAME") + QLatin1Char(' ') + c.Text("ORDER");
        addSelect(c.Text("ALIASNAME") + QStringLiteral(" COLUMNVALUE_%1").arg(i + 1));
        const QString key = c.Text("ALIASPRIMARYFIELD");
        if (!key.isEmpty()) {
            const QString entry = key + QStringLiteral(" PRIMARYKEYVALUE_%1").arg(c.Integer("PARENTCOLUMNINDEX") + 1);
            if (!SelectList.contains(entry + QLatin1Char(',')) && SelectList.last() != entry)
                addSelect(entry);
        }
        QStringList lines;
        for (const QString& l : c.List("FILTERS").Lines())
            if (!l.trimmed().isEmpty())
                lines << l;
        for (int k = 0; k < lines.size(); ++k) {
            QString l = lines[k];
            if (!l.startsWith(QLatin1String("AND ")) && !l.startsWith(QLatin1String("OR ")))
                l = QStringLiteral("AND ") + l;
            if (k == 0)
                l.insert(l.indexOf(QLatin1Char(' ')) + 1, QLatin1Char('('));
            if (k == lines.size() - 1)
                l += QLatin1Char(')');
            WhereList << l;
            AddFilteredByText(c.Text("TITLE"));
        }
    }
}

void TNvReportGenerator::AddFilteredByText(const QString& title)
{
    const TRptList headers = FDefinition.Child("REPORTHEADERS").List("HEADER");
    for (int i = 0; i < headers.Count(); ++i) {
        if (headers[i].Integer("HEADERTYPE") != 4)
            continue;
        const QString t = headers[i].Text("TITLE");
        headers[i].SetText("TITLE", t.isEmpty() ? QString(ProjectResourceString::STR_FILTEREDBY.Text() + title) : QString(t + QStringLiteral(", ") + title));
    }
}

void TNvReportGenerator::EnsureOrderBy()
{
    if (!SqlLines.join(QLatin1Char('\n')).contains(QLatin1String("ORDER BY")))
        SqlLines << QStringLiteral("ORDER BY");
    else if (SqlLines.last() != QLatin1String("ORDER BY"))
        SqlLines.last() += QLatin1Char(',');
}

// Every quoted literal of a filter line is taken out and bound: the statement keeps the
// parameter's name, the value travels beside it.
void TNvReportGenerator::BindFilterValues(QString& line)
{
    QString out;
    for (int i = 0; i < line.size(); ++i) {
        if (line[i] != QLatin1Char('\'')) {
            out += line[i];
            continue;
        }
        QString value;
        int j = i + 1;
        bool closed = false;
        for (; j < line.size(); ++j) {
            if (line[j] == QLatin1Char('\'')) {
                if (j + 1 < line.size() && line[j + 1] == QLatin1Char('\'')) {
                    value += QLatin1Char('\'');
                    ++j;
                    continue;
                }
                closed = true;
                break;
            }
            value += line[j];
        }
        if (!closed)
            throw EReportGeneratorError(QStringLiteral("A filter of the report holds an unclosed text: %1").arg(line));
        const QString name = QStringLiteral("FILTERVALUE_%1").arg(++FFilterValueCount);
        BoundValues.emplace_back(name, value);
        out += QLatin1Char(':') + name;
        i = j;
    }
    line = out;
}

void TNvReportGenerator::BuildSQL()
{
    if (BodyColumnNames.isEmpty() && UsedColumnNames.isEmpty())
        return;
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    SqlLines.clear();
    BoundValues.clear();
    FFilterValueCount = 0;
    SqlLines << (FDefinition.Integer("SQLSELECTTYPE") != 0 ? QStringLiteral("SELECT DISTINCT") : QStringLiteral("SELECT"));
    if (SelectList.isEmpty())
        SqlLines << QStringLiteral("1");
    else
        SqlLines << SelectList;
    SqlLines << QStringLiteral("FROM");
    QStringList related;
    for (int i = 0; i < tables.Count(); ++i) {
        const QString e = TableEntry(tables[i], i == 0);
        related << e << TableEntry(tables[i], true) << tables[i].Text("JOINFIELDS");
        if (i == 0 || TableList.contains(e))
            SqlLines << e;
    }
    for (const QString& e : TableList)
        if (!related.contains(e))
            SqlLines << e;
    const QString first = tables[0].Text("TABLENAME").toUpper();
    QString root;
    if (first == QLatin1String("ITEM") || first == QLatin1String("GLACCNT") || first == QLatin1String("DEPARTMENT"))
        root = QStringLiteral("AND (%1.ISROOT=0 OR %1.ISROOT IS NULL)").arg(first);
    else if (first == QLatin1String("PROJECT"))
        root = QStringLiteral("AND (%1.ISROOT=0 OR %1.ISROOT IS NULL)")
                   .arg(tables[0].Text("ALIASTABLENAME").isEmpty() ? QStringLiteral("PROJECT") : tables[0].Text("ALIASTABLENAME"));
    SqlLines << QStringLiteral("WHERE 1=1 %1").arg(root);
    for (int i = 0; i < tables.Count(); ++i) {
        const QString alias = tables[i].Text("ALIASTABLENAME");
        const QString fixed = tables[i].Text("FIXEDFILTER");
        if (!alias.isEmpty() && !fixed.isEmpty() && SqlLines.join(QLatin1Char('\n')).contains(alias))
            SqlLines << fixed;
    }
    for (QString w : WhereList) {
        BindFilterValues(w);
        SqlLines << w;
    }
    if (!GroupList.isEmpty())
        SqlLines << QStringLiteral("GROUP BY") << GroupList;
    for (int i = 0; i < tables.Count(); ++i) {
        const QString alias = tables[i].Text("ALIASTABLENAME");
        const QString fixed = tables[i].Text("FIXEDORDER");
        if (!alias.isEmpty() && !fixed.isEmpty() && SqlLines.join(QLatin1Char('\n')).contains(alias)) {
            EnsureOrderBy();
            SqlLines << fixed;
        }
    }
    for (const QString& o : OrderList) {
        EnsureOrderBy();
        SqlLines << o;
    }
    // The period names become parameters bound to the definition's dates.
    for (QString& line : SqlLines)
        for (const char* p : ParamNames) {
            const QString name = QString::fromLatin1(p);
            int at = 0;
            while ((at = line.indexOf(name, at)) >= 0) {
                line.insert(at, QLatin1Char(':'));
                at += name.size() + 1;
            }
        }
    ShortenLongAliases(SqlLines);
    DeclareParamVariables();
    FQuery->SQL() = SqlLines;
    FQuery->Params().clear();
    const QString sql = SqlLines.join(QLatin1Char('\n'));
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("PARAMDATE%1").arg(i + 1);
        if (sql.contains(QLatin1Char(':') + name))
            FQuery->AddParam(name, QStringLiteral("ftDate")).Value = FDefinition.Date(ParamNames[i]).ToQDate();
    }
    for (int k = 1; k <= 2; ++k) {
        int y = 0, m = 0, d = 0;
        DecodeDate(FDefinition.Date(k == 1 ? "PARAMDATE1" : "PARAMDATE2"), y, m, d);
        if (sql.contains(QStringLiteral(":PARAMMONTH%1").arg(k)))
            FQuery->AddParam(QStringLiteral("PARAMMONTH%1").arg(k), QStringLiteral("ftInteger")).Value = m;
        if (sql.contains(QStringLiteral(":PARAMYEAR%1").arg(k)))
            FQuery->AddParam(QStringLiteral("PARAMYEAR%1").arg(k), QStringLiteral("ftInteger")).Value = y;
    }
    for (const auto& [name, value] : BoundValues)
        FQuery->AddParam(name, QStringLiteral("ftString")).Value = value;
}

QString TNvReportGenerator::DateParamText(int index) const
{
    int y = 0, m = 0, d = 0;
    DecodeDate(FDefinition.Date(ParamNames[index]), y, m, d);
    return QStringLiteral("'%1/%2/%3'").arg(m).arg(d).arg(y);
}

void TNvReportGenerator::DeclareParamVariables()
{
    TfrxVariables* v = Report->Variables();
    const int at = v->IndexOf(QStringLiteral(" Report ParamDate"));
    if (at >= 0) {
        v->Delete(at);
        while (at < v->Count() && !v->Items(at).Name.startsWith(QLatin1Char(' ')))
            v->Delete(at);
    }
    v->AddCategory(QStringLiteral(" Report ParamDate"));
    const int option = FDefinition.Integer("OPTIONPARAMDATE");
    v->Add(QStringLiteral("OPTIONPARAMDATE"), option);
    int y1 = 0, m1 = 0, d1 = 0, y2 = 0, m2 = 0, d2 = 0;
    DecodeDate(FDefinition.Date("PARAMDATE1"), y1, m1, d1);
    DecodeDate(FDefinition.Date("PARAMDATE2"), y2, m2, d2);
    auto date = [&](int i) { v->Add(QString::fromLatin1(ParamNames[i]), DateParamText(i)); };
    switch (option) {
    case 0: date(0); break;
    case 1: date(0); date(1); break;
    case 2: date(0); date(1); date(2); date(3); break;
    case 3:
        date(0);
        v->Add(QStringLiteral("PARAMMONTH1"), QString::number(m1));
        v->Add(QStringLiteral("PARAMYEAR1"), QString::number(y1));
        break;
    case 4:
        date(0);
        date(1);
        v->Add(QStringLiteral("PARAMMONTH1"), QString::number(m1));
        v->Add(QStringLiteral("PARAMYEAR1"), QString::number(y1));
        v->Add(QStringLiteral("PARAMMONTH2"), QString::number(m2));
        v->Add(QStringLiteral("PARAMYEAR2"), QString::number(y2));
        break;
    case 5:
        date(0);
        v->Add(QStringLiteral("PARAMYEAR1"), QString::number(y1));
        break;
    case 6:
        date(0);
        date(1);
        v->Add(QStringLiteral("PARAMYEAR1"), QString::number(y1));
        v->Add(QStringLiteral("PARAMYEAR2"), QString::number(y2));
        break;
    default: break;
    }
}

// The period line is written with the dates of the definition in its date format.
void TNvReportGenerator::BuildPeriodTitle()
{
    const TRptNode h = FDefinition.Child("REPORTHEADERS").List("HEADER").FindByHeaderType(3);
    if (!h)
        return;
    using namespace ProjectResourceString;
    const QString fmt = FDefinition.Text("FORMATDATE");
    auto date = [&](const char* p) { return FormatDateTime(fmt, FDefinition.Date(p)); };
    auto monthYear = [&](const char* p) {
        return QLocale(QLocale::Indonesian).standaloneMonthName(FDefinition.Date(p).ToQDate().month()) + QLatin1Char(' ')
            + QString::number(FDefinition.Date(p).ToQDate().year());
    };
    auto year = [&](const char* p) { return QString::number(FDefinition.Date(p).ToQDate().year()); };
    switch (FDefinition.Integer("OPTIONPARAMDATE")) {
    case -1: h.SetText("TITLE", QString()); break;
    case 0: h.SetText("TITLE", STR_FORMATSUBTITLEREPORT_DATEASOF.Text().replace(QLatin1String("%s"), date("PARAMDATE1"))); break;
    case 1:
        {
            QString t = STR_FORMATSUBTITLEREPORT_DATEFROMTO.Text();
            t.replace(t.indexOf(QLatin1String("%s")), 2, date("PARAMDATE1"));
            t.replace(t.indexOf(QLatin1String("%s")), 2, date("PARAMDATE2"));
            h.SetText("TITLE", t);
        }
        break;
    case 2: {
        QString t = STR_FORMATSUBTITLEREPORT_DATEFROMTO.Text();
        t.replace(t.indexOf(QLatin1String("%s")), 2, date("PARAMDATE1") + QStringLiteral(" - ") + date("PARAMDATE2"));
        t.replace(t.indexOf(QLatin1String("%s")), 2, date("PARAMDATE3") + QStringLiteral(" - ") + date("PARAMDATE4"));
        h.SetText("TITLE", t);
        break;
    }
    case 3: h.SetText("TITLE", STR_FORMATSUBTITLEREPORT_PERIOD.Text().replace(QLatin1String("%s"), monthYear("PARAMDATE1"))); break;
    case 4: h.SetText("TITLE", QStringLiteral("Period %1 to %2").arg(monthYear("PARAMDATE1"), monthYear("PARAMDATE2"))); break;
    case 5: h.SetText("TITLE", STR_FORMATSUBTITLEREPORT_PERIODYEAR.Text().replace(QLatin1String("%s"), year("PARAMDATE1"))); break;
    case 6: {
        QString t = STR_FORMATSUBTITLEREPORT_DATEFROMTO.Text();
        t.replace(t.indexOf(QLatin1String("%s")), 2, year("PARAMDATE1"));
        t.replace(t.indexOf(QLatin1String("%s")), 2, year("PARAMDATE2"));
        h.SetText("TITLE", t);
        break;
    }
    default: break;
    }
}

void TNvReportGenerator::CheckNestedGroupTotals()
{
    FNeedsCalcSum = false;
    const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
    for (int k = 0; k < groups.Count() && !FNeedsCalcSum; ++k) {
        const TRptList totals = groups[k].List("GROUPCOLUMNTOTAL");
        for (int t = 0; t < totals.Count() && !FNeedsCalcSum; ++t)
            for (int j = k + 1; j < groups.Count() && !FNeedsCalcSum; ++j)
                if (groups[j].List("GROUPCOLUMN").FindByAliasName(totals[t].Text("ALIASNAME")))
                    FNeedsCalcSum = true;
    }
}

// ---------------------------------------------------------------- layout

TfrxBand* TNvReportGenerator::NewBand(const char* className, const QString& name)
{
    if (auto* existing = qobject_cast<TfrxBand*>(FReportPage->FindObject(name)))
        return existing;
    TfrxBand* band = nullptr;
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
    else
        band = new TfrxReportTitle(FReportPage);
    band->SetName(name);
    band->SetTop(++FBandCounter);
    band->SetHeight(1);
    return band;
}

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

void TNvReportGenerator::WriteProcedure(TfrxComponent* component, const QStringList& body, bool always)
{
    if (body.isEmpty() && !always)
        return;
    const QString proc = component->Name() + QStringLiteral("OnBeforePrint");
    if (Report->Script().contains(QStringLiteral("procedure %1(Sender: TfrxComponent);").arg(proc)))
        return;
    Report->Script() << QStringLiteral("procedure %1(Sender: TfrxComponent);").arg(proc) << QStringLiteral("begin") << body
                     << QStringLiteral("end;");
    component->SetOnBeforePrint(proc);
}

QString TNvReportGenerator::DisplayText(const TRptNode& column, bool* suppressRepeated)
{
    const QString f = QLatin1Char('<') + FieldReference(column.Text("ALIASNAME")) + QLatin1Char('>');
    if (suppressRepeated)
        *suppressRepeated = true;
    switch (column.Integer("DATATYPE")) {
    case 2:
        if (suppressRepeated)
            *suppressRepeated = false;
        return QStringLiteral("[FormatFloat(%1,IIF(%2 <> NULL, %2, 0)/%3)]").arg(CurrVar, f, DivVar);
    // A missing date prints as nothing (the zero date too).
    case 3:
        return QStringLiteral("[IIF(%1 <> NULL, IIF(%1 <> 0, FormatDateTime(%2,%1),''),'')]").arg(f, Quote(FDefinition.Text("FORMATDATE")));
    case 4:
        return QStringLiteral("[IIF(%1 <> NULL, IIF(%1 <> 0, FormatDateTime(%2,%1),''),'')]")
            .arg(f, Quote(FDefinition.Text("FORMATDATE") + QStringLiteral(", HH:NN:SS")));
    case 8:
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

void TNvReportGenerator::SetColumnFont(TfrxMemoView* memo, const TRptNode& n)
{
    memo->Font()->SetName(n.Text("FONTNAME").isEmpty() ? QStringLiteral("Arial") : n.Text("FONTNAME"));
    memo->Font()->SetSize(n.Integer("FONTSIZE"));
    memo->Font()->SetColor(int(n.Colour("FONTCOLOR")));
    memo->Font()->SetStyle(StyleOf(n, "FONTBOLD", "FONTITALIC", "FONTUNDERLINE", "FONTSTRIKEOUT"));
}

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

double TNvReportGenerator::GetContentWidth()
{
    if (FGroupColumnsWidth > 0)
        return FGroupColumnsWidth;
    double w = 0;
    const TRptList cols = UsedColumns().List("COLUMN");
    for (int i = 0; i < cols.Count(); ++i)
        if (cols[i].Flag("VISIBLEONVIEW"))
            w += cols[i].Integer("WIDTH") + 12;
    FGroupColumnsWidth = w;
    return w;
}

double TNvReportGenerator::CenteringOffset()
{
    if (!FDefinition.Flag("SHOWCOLUMNSCENTERED") || FDefinition.Flag("SHOWSPLITPAGE") || !FReportPage)
        return 0;
    const double pageWidth = (FReportPage->PaperWidth() - FReportPage->LeftMargin() - FReportPage->RightMargin()) * 3.7795;
    const double offset = (pageWidth - GetContentWidth()) / 2;
    return offset > 0 ? std::round(offset) : 0;
}

double TNvReportGenerator::ColumnLeft(int column)
{
    double left = CenteringOffset();
    if (FDefinition.Child("REPORTGROUPS").Flag("AUTOINDENT")) {
        const TRptList groups = FDefinition.Child("REPORTGROUPS").List("GROUP");
        for (int g = 0; g < groups.Count(); ++g)
            if (groups[g].Flag("SHOWGROUPHEADER"))
                left += 10;
    }
    const TRptList cols = UsedColumns().List("COLUMN");
    for (int i = 0; i < column - 1 && i < cols.Count(); ++i)
        if (cols[i].Flag("VISIBLEONVIEW"))
            left += cols[i].Integer("WIDTH") + 12;
    return left;
}

void TNvReportGenerator::CreatePageHeader()
{
    const TRptNode rh = FDefinition.Child("REPORTHEADERS");
    if (!rh.Flag("VISIBLE"))
        return;
    auto* band = new TfrxPageHeader(FReportPage);
    band->CreateUniqueName();
    band->SetTop(++FBandCounter);
    band->SetHeight(0);
    if (!rh.Flag("SHOWONEACHPAGE"))
        WriteProcedure(band, {QStringLiteral("TfrxPageHeader(Sender).Visible := <PAGE#> = 1;")}, true);
    const TRptList headers = rh.List("HEADER");
    double y = 0;
    const double width = (FReportPage->PaperWidth() - FReportPage->LeftMargin() - FReportPage->RightMargin()) * 3.7795;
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
            Report->Script() << QStringLiteral("procedure %1OnBeforePrint(Sender: TfrxComponent);").arg(m->Name()) << lines;
            m->SetOnBeforePrint(m->Name() + QStringLiteral("OnBeforePrint"));
        }
    }
}

void TNvReportGenerator::SetReportName()
{
    Report->SetReportName(GetReportTitle());
}

int TNvReportGenerator::BlockRows()
{
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    if (!rg.Flag("FIRSTCOLUMNSHOWASBLOCK") || groups.Count() == 0)
        return 0;
    const int count = groups[0].List("GROUPCOLUMN").Count();
    const int d = std::max(1, rg.Integer("DEVIDEDCOLUMN"));
    return count / d + (count % d ? 1 : 0);
}

void TNvReportGenerator::CreateGroupHeaders()
{
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    // Columns wider than a portrait page turn the page.
    if (FDefinition.Orientation("PAGEORIENTATION") == TRptOrientation::Portrait) {
        const double pageWidth = FReportPage->PaperWidth() * 3.7795;
        if (GetContentWidth() > pageWidth - 2 * (FDefinition.Integer("LEFTMARGIN") + FDefinition.Integer("RIGHTMARGIN"))) {
            FDefinition.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
            FReportPage->SetOrientation(poLandscape);
        }
    }
    const TRptNode ch = FDefinition.Child("COLUMHEADER");
    if (!ch.Flag("VISIBLE"))
        return;
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const bool block = rg.Flag("FIRSTCOLUMNSHOWASBLOCK") && rg.List("GROUP").Count() > 0;
    const double h = HeightForFontSize(ch.Integer("FONTSIZE"));
    TfrxBand* band = nullptr;
    double top = 0;
    if (block) {
        // The titles print under the block of the first group, on its header band.
        const bool created = !FReportPage->FindObject(QStringLiteral("GroupHeader1"));
        auto* gh = static_cast<TfrxGroupHeader*>(NewBand("TfrxGroupHeader", QStringLiteral("GroupHeader1")));
        if (created) {
            gh->SetCondition(QLatin1Char('<') + FieldReference(rg.List("GROUP")[0].Text("ALIASNAME")) + QLatin1Char('>'));
            gh->SetStartNewPage(true);
        }
        band = gh;
        top = h * BlockRows() + 10;
    } else {
        const bool created = !FReportPage->FindObject(QStringLiteral("ReportColumnHeader"));
        band = NewBand("TfrxColumnHeader", QStringLiteral("ReportColumnHeader"));
        if (created && !ch.Flag("SHOWONEACHPAGE"))
            WriteProcedure(band, {QStringLiteral("TfrxColumnHeader(Sender).Visible := <PAGE#> = 1;")}, true);
    }
    const TRptList cols = UsedColumns().List("COLUMN");
    const QString sort = UsedColumns().Text("SORTALIASNAME");
    for (int i = 0; i < cols.Count(); ++i) {
        const TRptNode c = cols[i];
        if (!c.Flag("VISIBLEONVIEW"))
            continue;
        TfrxMemoView* m = NewMemo(band, QStringLiteral("TitleColumn%1").arg(i + 1));
        QString title = c.Text("TITLE");
        // The column the report is sorted by shows its direction.
        if (!sort.isEmpty() && sort.compare(c.Text("ALIASNAME"), Qt::CaseInsensitive) == 0)
            title += UsedColumns().Flag("SORTASCENDING") ? QStringLiteral(" \u25B2") : QStringLiteral(" \u25BC");
        m->SetText(title);
        m->SetTagStr(c.Text("ALIASNAME"));
        m->SetCursor(215);
        SetColumnFont(m, ch);
        m->SetHAlign(int(c.Alignment("ALIGNMENT")));
        m->SetLeft(ColumnLeft(i + 1));
        m->SetTop(top);
        m->SetWidth(c.Integer("WIDTH"));
        m->SetHeight(h);
        m->Frame()->SetTyp(ch.Frame("FRAMETYPE").ToNumber());
        m->SetWordWrap(ch.Flag("WORDWRAP"));
    }
    band->SetHeight(top + h + 2);
}

void TNvReportGenerator::CreateGroupHeaderMemos()
{
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    int row = 0;
    for (int g = 0; g < groups.Count(); ++g) {
        const TRptNode group = groups[g];
        if (!group.Flag("SHOWGROUPHEADER") && !group.Flag("SHOWGROUPFOOTER"))
            continue;
        auto* band = static_cast<TfrxGroupHeader*>(NewBand("TfrxGroupHeader", QStringLiteral("GroupHeader%1").arg(g + 1)));
        band->SetCondition(QLatin1Char('<') + FieldReference(group.Text("ALIASNAME")) + QLatin1Char('>'));
        band->SetStartNewPage(group.Flag("PAGEBREAK"));
        QStringList body;
        if (FNeedsCalcSum)
            body << QStringLiteral("CalcSum(1, '', 0);");
        body << group.List("SCRIPTS").Lines();
        WriteProcedure(band, body, !body.isEmpty());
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
        double left = CenteringOffset() + (rg.Flag("AUTOINDENT") ? row * 10 : 0);
        const TRptList gc = group.List("GROUPCOLUMN");
        if (gc.Count() == 0) {
            TRptNode column = FindBodyColumn(group.Text("ALIASNAME"));
            if (!column)
                column = FindUsedColumn(group.Text("ALIASNAME"));
            if (!column)
                throw EReportGeneratorError(QStringLiteral("Assertion failure: group %1 is no column").arg(group.Text("ALIASNAME")));
            TfrxMemoView* m = NewMemo(band, QStringLiteral("Group%1Column1").arg(g + 1));
            m->SetHeight(h);
            m->SetText(DisplayText(column));
            SetColumnFont(m, group);
            m->SetWidth(std::max(column.Integer("WIDTH"), 200));
            m->SetLeft(left);
            m->SetAutoWidth(true);
        } else {
            for (int k = 0; k < gc.Count(); ++k) {
                const TRptNode column = FindUsedColumn(gc[k].Text("ALIASNAME"));
                if (!column)
                    throw EReportGeneratorError(QStringLiteral("Assertion failure: group column %1 is no used column").arg(gc[k].Text("ALIASNAME")));
                TfrxMemoView* m = NewMemo(band, QStringLiteral("Group%1Column%2").arg(g + 1).arg(k + 1));
                m->SetHeight(HeightForFontSize(gc[k].Integer("FONTSIZE")));
                m->SetText(DisplayText(column));
                SetColumnFont(m, gc[k]);
                m->SetHAlign(int(column.Alignment("ALIGNMENT")));
                m->SetWidth(column.Integer("WIDTH"));
                m->SetLeft(left);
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
    const double blockHeight = lineHeight * rows + 10;
    band->SetStretched(ch.Flag("WORDWRAP"));
    // The titles of the columns (when shown) stand under the block on the same band.
    band->SetHeight(std::max(band->Height(), blockHeight));
    static_cast<TfrxGroupHeader*>(band)->SetReprintOnNewPage(true);
    if (items.Count() == 0)
        return;
    const int d = std::max(1, rg.Integer("DEVIDEDCOLUMN"));
    const double pageWidth = FReportPage->PaperWidth() * 3.7795;
    const double w = std::nearbyint((pageWidth - FDefinition.Integer("LEFTMARGIN") - FDefinition.Integer("RIGHTMARGIN") - 5.0 * d) / (2.0 * d));
    const double p = std::nearbyint(w * 0.6);
    const double itemHeight = HeightForFontSize(gh.Integer("FONTSIZE"));
    double t = 5;
    for (int k = 0; k < items.Count(); ++k) {
        const double x = 2.0 * (k / rows) * (w + 5);
        t += lineHeight;
        if (k % rows == 0)
            t = 5;
        const TRptNode c = FindUsedColumn(items[k].Text("ALIASNAME"));
        if (!c)
            throw EReportGeneratorError(QStringLiteral("Assertion failure: group column %1 is no used column").arg(items[k].Text("ALIASNAME")));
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
        TfrxMemoView* value = memo(QStringLiteral("BlockGHValue%1").arg(k + 1), x + p + 10, std::nearbyint(w * 1.4), DisplayText(c));
        WriteProcedure(value, c.List("SCRIPTS").Lines() + c.List("USERSCRIPTS").Lines(), false);
    }
    auto* line = new TfrxLineView(band);
    line->CreateUniqueName();
    line->SetTop(blockHeight);
    line->SetAlign(baWidth);
}

void TNvReportGenerator::CreateMasterData()
{
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    auto* band = static_cast<TfrxMasterData*>(NewBand("TfrxMasterData", MasterName));
    if (!band->DataSet())
        band->SetDataSet(FQuery);
    const TRptNode uc = UsedColumns();
    band->SetHeight(HeightForFontSize(uc.Integer("FONTSIZE")));
    band->SetStretched(uc.Flag("WORDWRAP"));
    QStringList body = uc.List("SCRIPTS").Lines();
    if (FDefinition.Flag("SHOWLIMITEDROW"))
        body << QStringLiteral("TfrxMasterData(Sender).Visible := <Line#> <= %1;").arg(FDefinition.Integer("MAXROWSSHOW"));
    WriteProcedure(band, body, true);
    const bool suppress = FDefinition.Child("REPORTGROUPS").Flag("SUPPRESSREPEATEDVALUES");
    const TRptList cols = uc.List("COLUMN");
    for (int i = 0; i < cols.Count(); ++i) {
        const TRptNode c = cols[i];
        if (!c.Flag("VISIBLEONVIEW"))
            continue;
        TfrxMemoView* m = NewMemo(band, QStringLiteral("Column%1").arg(i + 1));
        m->SetWordWrap(uc.Flag("WORDWRAP"));
        m->SetWordBreak(uc.Flag("WORDWRAP"));
        m->SetStretchMode(uc.Flag("WORDWRAP") ? smActualHeight : smDontStretch);
        bool repeated = false;
        m->SetText(DisplayText(c, &repeated));
        m->SetSuppressRepeated(repeated && suppress);
        SetColumnFont(m, c);
        if (IsAmount(c.Integer("DATATYPE")))
            NegativeHighlight(m);
        m->SetLeft(ColumnLeft(i + 1));
        m->SetLeftAnchor(m->Left());
        m->SetWidth(c.Integer("WIDTH"));
        m->SetWidthAnchor(m->Width());
        m->SetHeight(HeightForFontSize(c.Integer("FONTSIZE")));
        m->SetHAlign(int(c.Alignment("ALIGNMENT")));
        m->Frame()->SetTyp(c.Frame("FRAMETYPE").ToNumber());
        // The drill tag of the record: the key column of the row when it has one.
        QStringList procBody = c.List("SCRIPTS").Lines() + c.List("USERSCRIPTS").Lines();
        const QStringList tags = c.List("TAGSTRDRILLREPORT").Lines();
        procBody << tags;
        {
            procBody << QStringLiteral("if Pos('MODULEDRILL', TfrxView(Sender).TagStr) > 0 then begin")
                     << QStringLiteral("  TfrxMemoView(Sender).Cursor := 213;")
                     << QStringLiteral("end else if Pos('REPORTDRILL', TfrxView(Sender).TagStr) > 0 then begin")
                     << QStringLiteral("  TfrxMemoView(Sender).Cursor := 214;") << QStringLiteral("end else begin")
                     << QStringLiteral("  TfrxMemoView(Sender).Cursor := crDefault;") << QStringLiteral("end;");
            WriteProcedure(m, procBody, true);
            const QString dbl = m->Name() + QStringLiteral("OnPreviewDblClick");
            Report->Script() << QStringLiteral("procedure %1(Sender: TfrxView; Button: TMouseButton; Shift: Integer; var Modified: Boolean);").arg(dbl)
                             << QStringLiteral("begin") << QStringLiteral("  DrillMemo(TfrxView(Sender).TagStr);") << QStringLiteral("end;");
            m->SetOnPreviewDblClick(dbl);
        }
    }
}

void TNvReportGenerator::CreateGroupFooters()
{
    if (FDefinition.Flag("SHOWREPORTASANALYSIS"))
        return;
    const TRptNode rg = FDefinition.Child("REPORTGROUPS");
    const TRptList groups = rg.List("GROUP");
    const double o = CenteringOffset();
    const double lineHeight = HeightForFontSize(rg.Integer("FONTSIZE"));
    auto footerFont = [&](TfrxMemoView* m) {
        m->Font()->SetName(rg.Text("FOOTERFONTNAME").isEmpty() ? QStringLiteral("Arial") : rg.Text("FOOTERFONTNAME"));
        m->Font()->SetSize(rg.Integer("FONTSIZE"));
        m->Font()->SetColor(int(rg.Colour("FOOTERFONTCOLOR")));
        m->Font()->SetStyle(StyleOf(rg, "FOOTERFONTBOLD", "FOOTERFONTITALIC", nullptr, nullptr));
    };
    auto totalFont = [&](TfrxMemoView* m, const TRptNode& t) {
        m->Font()->SetName(t.Text("FONTNAME").isEmpty() ? QStringLiteral("Arial") : t.Text("FONTNAME"));
        m->Font()->SetSize(t.Integer("FONTSIZE"));
        m->Font()->SetColor(int(t.Colour("FONTCOLOR")));
        m->Font()->SetStyle(StyleOf(t, "FONTBOLD", "FONTITALIC", nullptr, nullptr));
    };
    // Footers close in reverse order: the innermost group's footer comes first.
    for (int k = groups.Count() - 1; k >= 0; --k) {
        const TRptNode group = groups[k];
        const int n = k + 1;
        if (!group.Flag("SHOWGROUPHEADER") && !group.Flag("SHOWGROUPFOOTER"))
            continue;
        TfrxBand* band = NewBand("TfrxGroupFooter", QStringLiteral("GroupFooter%1").arg(n));
        QStringList body;
        if (FNeedsCalcSum)
            body << QStringLiteral("CalcSum(2, '', 0);");
        body << group.List("FOOTERSCRIPTS").Lines();
        WriteProcedure(band, body, true);
        if (!group.Flag("SHOWGROUPFOOTER")) {
            band->SetHeight(0);
            continue;
        }
        const TRptList totals = group.List("GROUPCOLUMNTOTAL");
        int style = 1;
        for (int t = 0; t < totals.Count(); ++t)
            if (!totals[t].RawText("TOTALSTYLE").trimmed().isEmpty())
                style = std::max(style, totals[t].Integer("TOTALSTYLE"));
        const int lines = style == 2 ? 3 : 1;
        band->SetHeight(totals.Count() > 0 ? lines * lineHeight : 0);
        const TRptNode groupColumn = FindUsedColumn(group.Text("ALIASNAME"));
        if (totals.Count() > 0 && group.Flag("SHOWTOTALFOOTERDESC")) {
            const double h = HeightForFontSize(group.Integer("FONTSIZE"));
            if (style == 2) {
                const QString texts[] = {ReportConst::StrTotIncrease.Text(), ReportConst::StrTotDecrease.Text(), ReportConst::STR_NETCHG.Text()};
                for (int i = 0; i < 3; ++i) {
                    TfrxMemoView* m = NewMemo(band, QStringLiteral("FooterDescription%1").arg(i));
                    m->SetText(texts[i]);
                    footerFont(m);
                    m->SetLeft(o + 10);
                    m->SetTop(i * h);
                    m->SetHeight(h);
                    m->SetAutoWidth(true);
                    m->SetWidth(200);
                }
            } else {
                TfrxMemoView* m = NewMemo(band, QStringLiteral("Footer%1Column0").arg(n));
                m->SetText(ProjectResourceString::S_TotalOf.Text() + (groupColumn ? DisplayText(groupColumn) : QString()));
                footerFont(m);
                m->SetLeft(rg.Flag("AUTOINDENT") ? 10 * k + o : o);
                m->SetHeight(h);
                m->SetAutoWidth(true);
                m->SetWidth(200);
                if (groupColumn) {
                    m->SetHAlign(int(groupColumn.Alignment("ALIGNMENT")));
                    WriteProcedure(m, groupColumn.List("GFSCRIPTS").Lines() + groupColumn.List("USERSCRIPTS").Lines(), false);
                }
            }
        }
        double more = 0;
        for (int t = 0; t < totals.Count(); ++t) {
            const TRptNode total = totals[t];
            const QString alias = total.Text("ALIASNAME");
            const TRptNode c = FindUsedColumn(alias);
            if (!c)
                throw EReportGeneratorError(QStringLiteral("Assertion failure: total %1 is no used column").arg(alias));
            if (!c.Flag("VISIBLEONVIEW"))
                continue;
            const int col = UsedColumnNames.indexOf(c.Text("ALIASNAME")) + 1;
            const QString f = QLatin1Char('<') + FieldReference(alias) + QLatin1Char('>');
            const double h = HeightForFontSize(total.Integer("FONTSIZE"));
            const double left = ColumnLeft(col);
            const int width = c.Integer("WIDTH");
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
            const int type = total.RawText("TOTALTYPE").trimmed().isEmpty() ? 0 : total.Integer("TOTALTYPE");
            if (!total.RawText("TOTALSTYLE").trimmed().isEmpty() && total.Integer("TOTALSTYLE") == 2) {
                totalMemo(QStringLiteral("FooterInc%1Column%2").arg(n).arg(t + 1), 0, true)
                    ->SetText(QStringLiteral("[FormatFloat(%1,(SUM(IIF(%2 > 0, %2,0),%3,1))/%4)]").arg(CurrVar, f, MasterName, DivVar));
                totalMemo(QStringLiteral("FooterDec%1Column%2").arg(n).arg(t + 1), h, false)
                    ->SetText(QStringLiteral("[FormatFloat(%1,(SUM(IIF(%2 < 0, %2,0),%3,1))/%4)]").arg(CurrVar, f, MasterName, DivVar));
                totalMemo(QStringLiteral("Footer%1Column%2").arg(n).arg(t + 1), 2 * h, true)
                    ->SetText(QStringLiteral("[FormatFloat(%1,<SUM(%2,%3,0)>/%4)]").arg(CurrVar, f, MasterName, DivVar));
                y = 3 * h;
            } else {
                TfrxMemoView* m = totalMemo(QStringLiteral("Footer%1Column%2").arg(n).arg(t + 1), 0, true);
                const bool right = c.Alignment("ALIGNMENT") == TRptAlignment::Right;
                const QString user = c.Text("USERTOTALTEXT");
                const QString count = QStringLiteral("[FormatFloat(%1,<COUNT(%2)>)]").arg(CurrVar, MasterName);
                if (type == 1 && !user.isEmpty())
                    m->SetText(QStringLiteral("[FormatFloat(%1,%2/%3)]").arg(CurrVar, user, DivVar));
                else if (type == 1 && right && c.Integer("DATATYPE") == 8 && !c.Text("CUSTOMVALUE").trimmed().isEmpty())
                    m->SetText(QStringLiteral("[FormatFloat(%1,SUM((%2),%3,0)/%4)]").arg(CurrVar, ResolveColumnReferences(c.Text("CUSTOMVALUE")), MasterName, DivVar));
                else if (type == 1 && right)
                    m->SetText(QStringLiteral("[FormatFloat(%1,<SUM(%2,%3,0)>/%4)]").arg(CurrVar, f, MasterName, DivVar));
                else if (type == 1 || type == 2)
                    m->SetText(count);
                if (type == 1 && IsAmount(c.Integer("DATATYPE")))
                    NegativeHighlight(m);
                WriteProcedure(m, c.List("GFSCRIPTS").Lines() + c.List("USERSCRIPTS").Lines(), false);
                y = h;
            }
            // Extra lines under the total: texts or values of other columns beside it.
            const TRptList moreLines = total.List("MOREFOOTER");
            double extra = 0;
            for (int m = 0; m < moreLines.Count(); ++m) {
                const TRptNode line = moreLines[m];
                const double lh = HeightForFontSize(line.Integer("FONTSIZE"));
                const std::pair<const char*, const char*> memos[] = {{"LEFTMEMO", "LeftFooter"}, {"CENTERMEMO", "CenterFooter"}, {"RIGHTMEMO", "RightFooter"}};
                for (int part = 0; part < 3; ++part) {
                    const TRptNode memo = line.Child(memos[part].first);
                    const TRptNode d = memo.Text("ALIASNAME").isEmpty() ? TRptNode() : FindUsedColumn(memo.Text("ALIASNAME"));
                    if (!d)
                        continue;
                    TfrxMemoView* mv = NewMemo(band, QStringLiteral("%1%2Column%3More%4").arg(QLatin1String(memos[part].second)).arg(n).arg(t + 1).arg(m + 1));
                    mv->Font()->SetName(line.Text("FONTNAME"));
                    mv->Font()->SetSize(line.Integer("FONTSIZE"));
                    mv->Font()->SetColor(int(line.Colour("FONTCOLOR")));
                    mv->Font()->SetStyle(StyleOf(line, "FONTBOLD", "FONTITALIC", nullptr, nullptr));
                    mv->SetHeight(lh);
                    mv->SetTop(y + extra);
                    mv->SetWidth(width);
                    mv->SetLeft(part == 0 ? left - width - 12 : part == 1 ? left : left + width + 12);
                    mv->SetHAlign(part == 0 ? haLeft : part == 1 ? haCenter : haRight);
                    mv->Frame()->SetTyp(memo.Frame("FRAMETYPE").ToNumber());
                    mv->SetText(DisplayText(d));
                    WriteProcedure(mv, memo.List("SCRIPTS").Lines(), false);
                }
                extra += lh;
            }
            more = std::max(more, extra);
        }
        band->SetHeight(band->Height() + more);
        if (totals.Count() > 0 && group.Flag("FOOTERUNDERLINE") && !FReportPage->FindObject(QStringLiteral("GroupFooterLine%1").arg(n))) {
            auto* line = new TfrxLineView(band);
            line->SetName(QStringLiteral("GroupFooterLine%1").arg(n));
            line->SetTop(band->Height());
            line->SetLeft(o);
            line->SetWidth(GetContentWidth() - 12);
        }
    }
}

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
    band->SetTag(int(std::lround(lineHeight)));
    band->SetHeight(limited ? otherHeight + lineHeight : lineHeight);
    if (limited)
        WriteProcedure(band,
                       {QStringLiteral("IF <Line#> <= %1 then Begin").arg(maxRows),
                        QStringLiteral("TfrxFooter(Sender).Height := %1").arg(band->Tag()), QStringLiteral("end;")},
                       true);
    const double top = limited ? otherHeight : 0;
    if (limited) {
        TfrxMemoView* m = NewMemo(band, QStringLiteral("MemoOtherTitle"));
        m->SetText(ReportConst::StrOthers.Text());
        m->SetHeight(otherHeight);
        m->SetLeft(CenteringOffset());
        m->SetAutoWidth(true);
        m->SetWidth(0);
        SetColumnFont(m, uc);
        WriteProcedure(m, {QStringLiteral("TfrxMemoView(Sender).Visible := <Line#> > %1;").arg(maxRows)}, true);
    }
    if (!gt.Text("GRANDTOTALDESC").isEmpty() && gt.Flag("VISIBLE")) {
        TfrxMemoView* m = NewMemo(band, QStringLiteral("ReportGrandTotalDesc"));
        m->SetText(gt.Text("GRANDTOTALDESC"));
        m->SetHeight(lineHeight);
        m->SetLeft(CenteringOffset());
        m->SetTop(top);
        m->SetAutoWidth(true);
        m->SetWidth(0);
        SetColumnFont(m, gt);
        if (limited)
            WriteProcedure(m, {QStringLiteral("IF <Line#> <= %1 then TfrxMemoView(Sender).Top := 0;").arg(maxRows)}, true);
    }
    const TRptList cols = uc.List("COLUMN");
    for (int i = 0; i < cols.Count(); ++i) {
        const TRptNode c = cols[i];
        const int type = c.Integer("DATATYPE");
        if (!c.Flag("VISIBLEONVIEW") || !IsAmount(type))
            continue;
        const QString f = QLatin1Char('<') + FieldReference(c.Text("ALIASNAME")) + QLatin1Char('>');
        const QString custom = c.Text("CUSTOMVALUE").trimmed();
        const QString e = custom.isEmpty() ? QString() : ResolveColumnReferences(c.Text("CUSTOMVALUE"));
        if (limited) {
            TfrxMemoView* m = NewMemo(band, QStringLiteral("MemoOtherColumn%1").arg(i + 1));
            if (type == 2)
                m->SetText(QStringLiteral("[FormatFloat(%1,<SUM(%2,%3,1)-SUM(%2,%3,0)>/%4)]").arg(CurrVar, f, MasterName, DivVar));
            else if (!custom.isEmpty())
                m->SetText(QStringLiteral("[FormatFloat(%1,(SUM((%2),%3,1)-SUM((%2),%3,0))/%4)]").arg(CurrVar, e, MasterName, DivVar));
            SetColumnFont(m, uc);
            NegativeHighlight(m);
            m->SetHAlign(int(c.Alignment("ALIGNMENT")));
            m->SetWidth(c.Integer("WIDTH"));
            m->SetLeft(ColumnLeft(i + 1));
            m->SetHeight(otherHeight);
            WriteProcedure(m, {QStringLiteral("TfrxMemoView(Sender).Visible := <Line#> > %1;").arg(maxRows)}, true);
        }
        if (!gt.Flag("VISIBLE") || !c.Flag("SHOWGRANDTOTAL"))
            continue;
        TfrxMemoView* m = NewMemo(band, QStringLiteral("GrandFooterColumn%1").arg(i + 1));
        if (!c.Text("GRANDTOTALTEXT").isEmpty())
            m->SetText(QStringLiteral("[FormatFloat(%1,%2/%3)]").arg(CurrVar, c.Text("GRANDTOTALTEXT"), DivVar));
        else if (type == 8 && !custom.isEmpty())
            m->SetText(QStringLiteral("[FormatFloat(%1,SUM((%2),%3,1)/%4)]").arg(CurrVar, e, MasterName, DivVar));
        else if (type == 8)
            m->SetText(QStringLiteral("[FormatFloat(%1,<COUNT(%2)>)]").arg(CurrVar, MasterName));
        else
            m->SetText(QStringLiteral("[FormatFloat(%1,<SUM(%2,%3,1)>/%4)]").arg(CurrVar, f, MasterName, DivVar));
        SetColumnFont(m, gt);
        NegativeHighlight(m);
        m->SetHAlign(int(c.Alignment("ALIGNMENT")));
        m->SetWidth(c.Integer("WIDTH"));
        m->SetLeft(ColumnLeft(i + 1));
        m->SetTop(top);
        m->SetHeight(lineHeight);
        m->Frame()->SetTyp(ftTop);
        QStringList body = c.List("GFSCRIPTS").Lines();
        if (limited)
            body << QStringLiteral("IF <Line#> <= %1 then TfrxMemoView(Sender).Top := 0;").arg(maxRows);
        WriteProcedure(m, body, true);
    }
}

void TNvReportGenerator::CreateReportFooter()
{
    // The footer lines are the page footer: the page number is one of them when the definition
    // asks for it, so that it is printed once, where the user put it.
    const TRptNode rf = FDefinition.Child("REPORTFOOTERS");
    if (!rf.Flag("VISIBLE"))
        return;
    const TRptList footers = rf.List("FOOTER");
    auto* band = static_cast<TfrxPageFooter*>(NewBand("TfrxPageFooter", QStringLiteral("PageFooter1")));
    double y = 0;
    const double width = (FReportPage->PaperWidth() - FReportPage->LeftMargin() - FReportPage->RightMargin()) * 3.7795;
    bool totalPages = false;
    for (int i = 0; i < footers.Count(); ++i) {
        const TRptNode f = footers[i];
        if (i == 1) {
            auto* line = new TfrxLineView(band);
            line->SetWidth(width);
            line->SetTop(0);
            line->Frame()->SetWidth(2);
            line->Frame()->SetColor(clSilver);
        }
        TfrxMemoView* m = NewMemo(band, QStringLiteral("MemoReportFooter%1").arg(i));
        m->SetText(f.Text("TITLE"));
        totalPages = totalPages || f.Text("TITLE").contains(QLatin1String("TOTALPAGES#"), Qt::CaseInsensitive);
        SetColumnFont(m, f);
        m->SetHAlign(int(f.Alignment("ALIGNMENT")));
        m->SetWidth(width);
        m->SetTop(y + 5);
        m->SetHeight(HeightForFontSize(f.Integer("FONTSIZE")));
        y += m->Height();
    }
    band->SetHeight(y + 5);
    Report->SetDoublePass(totalPages);
}

void TNvReportGenerator::ResolveScriptColumns()
{
    const QString dataset = FDefinition.Flag("SHOWREPORTASANALYSIS") ? QStringLiteral("ReportCrossData") : MasterName;
    QString text = Report->Script().join(QLatin1Char('\n'));
    static const QStringList after{QStringLiteral("#"), QStringLiteral("</GROUPLINE>"), QStringLiteral("</COLUMNLINE>"),
                                   QStringLiteral(" IS NULL))</FILTERLINE>")};
    static const QStringList before{QStringLiteral("##"), QStringLiteral("##(("), QStringLiteral("##NOT (("), QStringLiteral("##AND "),
                                    QStringLiteral("##OR "), QStringLiteral("##AND ("), QStringLiteral("##OR ("), QStringLiteral("##AND (("),
                                    QStringLiteral("##OR (("), QStringLiteral("##AND NOT (("), QStringLiteral("##OR NOT ((")};
    for (int n = 0; n < UsedColumnNames.size(); ++n) {
        const QString& name = UsedColumnNames[n];
        if (name.isEmpty())
            continue;
        const QString read = QStringLiteral("TfrxIBXQuery(%1.DataSet).FieldByName('COLUMNVALUE_%2').AsVariant").arg(dataset).arg(n + 1);
        int at = 0;
        while ((at = text.indexOf(name, at)) >= 0) {
            const int end = at + int(name.size());
            const bool whole = (at == 0 || IsNonIdentChar(text[at - 1])) && (end >= text.size() || IsNonIdentChar(text[end]));
            bool tag = false;
            const QString rest = text.mid(end, 40), head = text.left(at);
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
    Report->Script() = text.split(QLatin1Char('\n'));
}

void TNvReportGenerator::FinishScript()
{
    FDefinition.List("ASSIGNEDREPORTFILTERS").Clear();
    FDefinition.List("ASSIGNEDREPORTGROUPS").Clear();
    FDefinition.List("ASSIGNEDSHOWCOLUMNS").Clear();
    Report->Script() << QStringLiteral("begin") << FDefinition.List("INITSCRIPTS").Lines();
    if (FNeedsCalcSum)
        Report->Script() << QStringLiteral("CalcSum(0, '', 0);");
    Report->Script() << QString() << QStringLiteral("end.");
}

// ---------------------------------------------------------------- drill-down

bool TNvReportGenerator::DrillMemo(const QString& tagText)
{
    if (!tagText.contains(QLatin1String("<RELATEDPAGE>")))
        return false;
    TRelatedPageDocument doc = TRelatedPageDocument::FromDrillText(tagText);
    const TRptNode page = doc.Root();
    QString pageName = page.Text("PAGENAME");
    const QString relationID = page.Text("RELATIONID");
    if (relationID.isEmpty() && !ReportClassRegistry().FindReportClass(pageName))
        return false;
    if (pageName.isEmpty())
        return false;
    bool isInt = false;
    const int id = relationID.toInt(&isInt);
    TIBDatabase* db = Database ? Database : GetIBDatabase();
    if (isInt && pageName == QLatin1String("TShowPage_JournalVoucher") && db) {
        // An other payment or deposit is kept as a journal voucher; it opens in its own window.
        TIBTransaction tr;
        tr.SetDefaultDatabase(db);
        tr.Params() << QStringLiteral("read_committed") << QStringLiteral("rec_version") << QStringLiteral("nowait");
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db);
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("select Source, TransType from JV where JVID = :ID"));
        q.ParamByName(QStringLiteral("ID")).SetAsInteger(id);
        q.ExecQuery();
        if (!q.Eof() && q.Fields(0).AsString().trimmed() == QLatin1String("GL")) {
            const QString type = q.Fields(1).AsString().trimmed();
            if (type == QLatin1String("PMT"))
                pageName = QStringLiteral("TShowPage_OtherPayment");
            else if (type == QLatin1String("DPT"))
                pageName = QStringLiteral("TShowPage_OtherDeposit");
        }
        q.Close();
        tr.Rollback();
    }
    TRegisterShowPage* registry = GetRegisterShowPage();
    if (!registry)
        return false;
    registry->ClearParams();
    registry->Filters() = page.List("FILTERS").Lines();
    const TRptList groups = page.List("GROUPS");
    for (int i = 0; i < groups.Count(); ++i) {
        TReportDrillGroup g;
        g.GroupLine = groups[i].Text("GROUPLINE");
        g.ShowGroupHeader = groups[i].Flag("SHOWGROUPHEADER");
        registry->Groups().push_back(g);
    }
    const TRptList columns = page.List("COLUMNS");
    for (int i = 0; i < columns.Count(); ++i) {
        TReportDrillColumn c;
        c.ColumnLine = columns[i].Text("COLUMNLINE");
        c.VisibleOnView = columns[i].Flag("VISIBLEONVIEW");
        registry->Columns().push_back(c);
    }
    registry->SetPlainLayout(1);
    if (!relationID.isEmpty())
        registry->SetIDText(relationID);
    registry->ShowPage(pageName);
    return true;
}

// ---------------------------------------------------------------- column catalog

namespace {

int CatalogDataType(const TNvObjectProperty& p, bool customField)
{
    const QString cls = p.ClassName();
    int type = 0;
    if (cls == QLatin1String("TNvCurrencyProperty"))
        type = 2;
    else if (cls == QLatin1String("TNvIntegerProperty") || cls == QLatin1String("TNvSmallintProperty"))
        type = 1;
    else if (cls == QLatin1String("TNvDateTimeProperty"))
        type = 4;
    else if (cls == QLatin1String("TNvDateProperty"))
        type = 3;
    if (p.HasValueList())
        type = 6;
    if (customField)
        type = 8;
    return type;
}

std::unique_ptr<TNvCustomObject> NewObject(const TNvClassInfo& cls)
{
    if (!cls.Factory)
        return nullptr;
    std::unique_ptr<TNvObject> o(cls.Factory());
    if (!o)
        return nullptr;
    if (!o->Initialized())
        o->init();
    auto* c = dynamic_cast<TNvCustomObject*>(o.get());
    if (!c)
        return nullptr;
    o.release();
    return std::unique_ptr<TNvCustomObject>(c);
}

QString Composed(const QString& parent, const QString& own)
{
    return parent.isEmpty() ? own : parent + QLatin1Char(' ') + own;
}

} // namespace

// Value texts, scripts and the lookup information of one catalog column.
static void CatalogValueTexts(const TRptNode& c, const TNvObjectProperty& p, const QString& tableName, bool analysis)
{
    TNvObjectProperty& prop = const_cast<TNvObjectProperty&>(p);
    const QString alias = c.Text("ALIASNAME");
    const TRptList lookups = c.List("LOOKUPS");
    lookups.Clear();
    const QStringList keys = prop.ListValues(), texts = prop.ListCaptions();
    for (int i = 0; i < keys.size(); ++i) {
        const QString k = keys[i], t = texts.value(i);
        const TRptNode l = lookups.Add();
        l.SetText("KEYFIELDLINE", k);
        l.SetText("VALUEFIELDLINE", t);
        // Keys and captions are script texts: their quotes are doubled.
        c.List("SCRIPTS").AddLine(analysis ? QStringLiteral("if (TfrxMemoView(Sender).Memo.Strings[0]=%1) then").arg(Quote(k))
                                           : QStringLiteral("if (%1=%2) then").arg(alias, Quote(k)));
        c.List("SCRIPTS").AddLine(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := %1;").arg(Quote(t)));
        c.List("GHSCRIPTS").AddLine(QStringLiteral("if (%1=%2) then").arg(alias, Quote(k)));
        c.List("GHSCRIPTS").AddLine(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := %1;").arg(Quote(t)));
        c.List("GFSCRIPTS").AddLine(QStringLiteral("if (%1=%2) then").arg(alias, Quote(k)));
        c.List("GFSCRIPTS").AddLine(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := %1;").arg(Quote(ProjectResourceString::S_TotalOf.Text() + t)));
    }
    for (const QString& line : prop.DisplayScript())
        c.List("SCRIPTS").AddLine(line);
    QString info;
    if (lookups.Count() > 0)
        info = alias + QStringLiteral(";;;");
    if (!prop.ValueListSource().isEmpty())
        info = alias + prop.ValueListSource();
    else if (prop.HasValueList() && keys.isEmpty())
        info = alias + QStringLiteral(";%1;%1;%2").arg(prop.FieldName(), tableName);
    c.SetText("LOOKUPINFO", info);
}

void TNvReportGenerator::AddObjectColumns()
{
    const TRptList body = FDefinition.Child("BODYCOLUMNS").List("COLUMN");
    body.Clear();
    BodyColumnNames.clear();
    const TRptList tables = FDefinition.Child("RELATEDTABLES").List("TABLE");
    const bool analysis = FDefinition.Flag("SHOWREPORTASANALYSIS");
    for (int b = 0; b < tables.Count(); ++b) {
        const TRptNode table = tables[b];
        const TRptNode item = FDefinition.Child("REPORTFILTERITEM");
        if (!item.Flag("VISIBLE") && table.Text("TABLENAME") == QLatin1String("ITEM") && table.Text("JOINFIELDS").isEmpty())
            item.SetFlag("VISIBLE", true);
        if (table.Text("JOINFIELDS").contains(QLatin1String("JOIN")))
            continue;
        std::unique_ptr<TNvCustomObject> object = FindCatalogObject(table.Text("TABLENAME"), table.Text("ALIASTABLENAME"));
        if (!object)
            continue;
        const QString alias = table.Text("ALIASTABLENAME");
        const bool customField = object->GetTableName().compare(QLatin1String("GET_REPORTCUSTOMFIELD"), Qt::CaseInsensitive) == 0;
        for (int i = 1; i <= object->GetPropertyCount(); ++i) {
            TNvObjectProperty* p = object->GetProperty(i);
            if (!p)
                continue;
            if (auto* lookup = dynamic_cast<TNvLookupProperty*>(p)) {
                AddObjectLookupColumns(*object, *lookup, nullptr, nullptr, -1, 1, alias);
                continue;
            }
            if (p->FieldName().isEmpty() || p->Caption().isEmpty())
                continue;
            const TRptNode c = body.Add();
            c.SetText("TITLE", p->Caption());
            c.SetFlag("VISIBLEONMODIFY", p->Visible());
            c.SetInteger("PARENTCOLUMNINDEX", 10000 * (b + 1));
            c.SetInteger("DATATYPE", CatalogDataType(*p, customField));
            c.SetText("ALIASNAME", alias + QLatin1Char('.') + p->FieldName());
            c.SetText("ALIASPRIMARYFIELD", alias + QLatin1Char('.') + object->GetKeyFieldName());
            QString order = p->GroupExpression();
            c.SetText("ORDERFIELDANALYSISREPORT", order.isEmpty() ? c.Text("ALIASNAME") : order.replace(QLatin1String("TABLENAME"), alias));
            if (p->ClassName() == QLatin1String("TNvCurrencyProperty"))
                c.SetAlignment("ALIGNMENT", TRptAlignment::Right);
            c.SetInteger("WIDTH", p->DisplayWidth());
            c.SetText("JOINTABLE", TableEntry(table, table.Text("TABLENAME") == tables[0].Text("TABLENAME")));
            c.SetText("JOINPARENTTABLE", QString());
            if (!object->PageClassName().isEmpty() && !analysis)
                c.List("TAGSTRDRILLREPORT")
                    .AddLine(QStringLiteral("TfrxMemoView(Sender).TagStr := '<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE><PAGENAME>%1</PAGENAME>"
                                            "<RELATIONID>'+TfrxIBXQuery(ReportMasterData.DataSet).FieldByName('PRIMARYKEYVALUE_%2').AsString+'</RELATIONID></RELATEDPAGE>';")
                                 .arg(object->PageClassName())
                                 .arg(10000 * (b + 1) + 1));
            CatalogValueTexts(c, *p, object->GetTableName(), analysis);
            BodyColumnNames << c.Text("ALIASNAME");
        }
    }
}

std::unique_ptr<TNvCustomObject> TNvReportGenerator::FindCatalogObject(const QString& tableName, const QString& aliasName) const
{
    const TRegisterObject& registry = TRegisterObject::Instance();
    for (int i = 0; i < registry.Count(); ++i) {
        const TNvClassInfo* cls = registry.ClassAt(i);
        if (!cls)
            continue;
        std::unique_ptr<TNvCustomObject> o = NewObject(*cls);
        if (!o)
            continue;
        const QString alternate = o->ReportSourceName();
        if ((alternate.isEmpty() && o->GetTableName().compare(tableName, Qt::CaseInsensitive) == 0)
            || (!alternate.isEmpty() && alternate.compare(aliasName, Qt::CaseInsensitive) == 0))
            return o;
    }
    return nullptr;
}

void TNvReportGenerator::AddObjectLookupColumns(TNvCustomObject& object, TNvLookupProperty& lookup, TNvCustomObject* parentObject,
                                                TNvLookupProperty* parentLookup, int parentGroup, int depth, const QString& prefix)
{
    if (lookup.Caption().isEmpty() || lookup.FieldName().isEmpty())
        return;
    // The referenced object of an empty lookup: made, never read.
    auto* referenced = dynamic_cast<TNvCustomObject*>(lookup.GetLookupObject());
    if (!referenced)
        return;
    const TRptList body = FDefinition.Child("BODYCOLUMNS").List("COLUMN");
    const QString parentTitle = parentGroup >= 0 ? body[parentGroup].Text("TITLE") : QString();
    const TRptNode group = body.Add();
    group.SetText("TITLE", Composed(parentTitle, lookup.Caption()));
    group.SetInteger("DATATYPE", 7);
    group.SetInteger("PARENTCOLUMNINDEX", parentGroup);
    BodyColumnNames << QString();
    const int g = int(BodyColumnNames.size()) - 1;
    const QString pl = prefix + QLatin1Char('_') + lookup.FieldName();
    const QString kind = lookup.InnerJoin() ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT OUTER JOIN");
    const bool sproc = dynamic_cast<TNvCustomObjSPROC*>(referenced) != nullptr;
    QString join = sproc ? QStringLiteral("%1 %2 (%3.%4) %5 ON %3.%4=%5.%6") : QStringLiteral("%1 %2 %5 ON %3.%4=%5.%6");
    join = join.arg(kind, referenced->GetTableName(), prefix, lookup.FieldName(), pl, referenced->GetKeyFieldName());
    if (!referenced->SecondKeyFieldName().isEmpty())
        join += QStringLiteral(" AND %1.%2=%3.%2").arg(prefix, referenced->SecondKeyFieldName(), pl);
    QString parentJoin;
    if (parentObject && parentLookup) {
        const QString n = parentObject->ReportSourceName().isEmpty() ? parentObject->GetTableName() : parentObject->ReportSourceName();
        parentJoin = QStringLiteral("%1 %2 %3 ON %4.%5=%3.%6")
                         .arg(parentLookup->InnerJoin() ? QStringLiteral("INNER JOIN") : QStringLiteral("LEFT OUTER JOIN"),
                              object.GetTableName(), prefix, n, parentLookup->FieldName(), object.GetKeyFieldName());
        if (!object.SecondKeyFieldName().isEmpty())
            parentJoin += QStringLiteral(" AND %1.%2=%3.%2").arg(n, object.SecondKeyFieldName(), prefix);
    }
    const bool analysis = FDefinition.Flag("SHOWREPORTASANALYSIS");
    for (int i = 1; i <= referenced->GetPropertyCount(); ++i) {
        TNvObjectProperty* p = referenced->GetProperty(i);
        if (!p || p->FieldName().isEmpty() || p->Caption().isEmpty())
            continue;
        if (auto* inner = dynamic_cast<TNvLookupProperty*>(p); inner && depth <= 1) {
            AddObjectLookupColumns(*referenced, *inner, &object, &lookup, g, depth + 1, pl);
            continue;
        }
        const TRptNode c = body.Add();
        c.SetText("TITLE", Composed(group.Text("TITLE"), p->Caption()));
        c.SetInteger("PARENTCOLUMNINDEX", g);
        c.SetInteger("DATATYPE", CatalogDataType(*p, false));
        c.SetText("ALIASNAME", pl + QLatin1Char('.') + p->FieldName());
        c.SetText("ALIASPRIMARYFIELD", pl + QLatin1Char('.') + referenced->GetKeyFieldName());
        QString order = p->GroupExpression();
        c.SetText("ORDERFIELDANALYSISREPORT", order.isEmpty() ? c.Text("ALIASNAME") : order.replace(QLatin1String("TABLENAME"), pl));
        if (p->ClassName() == QLatin1String("TNvCurrencyProperty"))
            c.SetAlignment("ALIGNMENT", TRptAlignment::Right);
        c.SetInteger("WIDTH", p->DisplayWidth());
        c.SetText("JOINTABLE", join);
        c.SetText("JOINPARENTTABLE", parentJoin);
        if (!referenced->PageClassName().isEmpty() && !analysis)
            c.List("TAGSTRDRILLREPORT")
                .AddLine(QStringLiteral("TfrxMemoView(Sender).TagStr := '<RELATEDPAGE><DRILLTYPE>MODULEDRILL</DRILLTYPE><PAGENAME>%1</PAGENAME>"
                                        "<RELATIONID>'+TfrxIBXQuery(ReportMasterData.DataSet).FieldByName('PRIMARYKEYVALUE_%2').AsString+'</RELATIONID></RELATEDPAGE>';")
                             .arg(referenced->PageClassName())
                             .arg(g + 1));
        CatalogValueTexts(c, *p, referenced->GetTableName(), analysis);
        BodyColumnNames << c.Text("ALIASNAME");
    }
}
