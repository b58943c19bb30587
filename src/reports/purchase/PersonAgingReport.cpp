/*
 * Builds and refreshes the definitions of two aging reports, one by invoice and one by person, for
 * the side the caller passes. Defining adds the aging procedure as the first related table, sets a
 * hidden tax amount beside each aging amount, and wires report variables that the row script
 * raises and a carrier column prints under the total. Preparing works on an existing definition:
 * it rewrites the procedure's arguments and the bucket titles, and for the summary it restores
 * missing footers. The pair list ties these steps together, since a pair's position gives the
 * number of its report variable.
 */
#include "reports/purchase/PersonAgingReport.h"

#include "core/CompanyData.h"
#include "reports/purchase/PayablesReportText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <vector>

namespace PayTxt = PayablesReportText;

namespace PersonAging {

QString QuotedText(const QString& text)
{
    // The copy is needed because replace changes the string it is called on. A text such as
    // d'Ivoire becomes d''Ivoire; left single, the quote would end the script's string literal
    // early.
    QString t = text;
    return t.replace(QLatin1Char('\''), QStringLiteral("''"));
}

QString HomeCurrencyName()
{
    const TCompanyData* company = GetCompanyData();
    return QuotedText(company ? company->DefaultCurrencyName : QString());
}

// A line counts as soon as one of its three memos names a column. Counting the lines would not do,
// because a line whose memos are all empty must still read as no footer.
bool HasFooterLines(const TRptNode& total)
{
    const TRptList more = total.List("MOREFOOTER");
    for (int m = 0; m < more.Count(); ++m)
        for (const char* memo : {"LEFTMEMO", "CENTERMEMO", "RIGHTMEMO"})
            if (!more.Items(m).Child(memo).Text("ALIASNAME").isEmpty())
                return true;
    return false;
}

// Ties three places of the definition together: the variable itself, the script run for every row
// and the script of the group. Each call adds another row line, so calling it twice for one name
// would move the variable twice per row; the preparing steps therefore leave it alone.
void GroupVariable(const TRptNode& root, const TRptNode& group, const QString& name, const QString& rowLine)
{
    root.List("REPORTVARIABLE").AddVariable(name).SetText("VARIABLEVALUE", QStringLiteral("0"));
    root.Child("USEDCOLUMNS").List("SCRIPTS").AddLine(rowLine);
    group.List("SCRIPTS").AddLine(Format(QStringLiteral("Report.Variables['%s'] := 0;"), {name}));
}

// The second line of an amount cell of a person outside the home currency: "+ " and the tax
// amount.
void HomeCurrencyLine(const TRptNode& column, const QString& currencyColumn, const QString& expression)
{
    const TRptList scripts = column.List("USERSCRIPTS");
    // This line and the next form one script statement: the if has no begin and end, so it governs
    // just the line that follows. A line added between them would become the guarded one, and the
    // second amount would print for the home currency too.
    scripts.AddLine(Format(QStringLiteral("if (%s <> '%s') then"), {currencyColumn, HomeCurrencyName()}));
    scripts.AddLine(Format(QStringLiteral("  TfrxMemoView(sender).memo.add('+ '+FormatFloat(Report.Variables['CurrFormat'], "
                                          "IIF(%s=NULL,0, %s/Report.Variables['NumDivider'])));"),
                           {expression, expression}));
}

// The tax total under a prime total, shown for groups outside the home currency.
void HomeCurrencyFooter(const TRptNode& total, const QString& currencyColumn, const QString& carrier)
{
    const TRptNode memo = total.List("MOREFOOTER").Add().Child("CENTERMEMO");
    memo.SetText("ALIASNAME", carrier);
    memo.List("SCRIPTS").AddLine(
        Format(QStringLiteral("TfrxMemoView(sender).Visible := (%s <> '%s');"), {currencyColumn, HomeCurrencyName()}));
    memo.List("SCRIPTS").AddLine(QStringLiteral("Insert('+', TfrxMemoView(sender).Memo.Text, 0);"));
}

namespace {

// With a range of 30 the five buckets read 1-30, 31-60, 61-90, 91-120 and >120: bucket 3 runs from
// 30 * 2 + 1 to 30 * 3. The products are taken in 64 bits because a large range times 4 could
// overflow an int.
QString AgingTitle(int bucket, int range, bool tax)
{
    QString title;
    if (bucket == 1)
        title = Format(QStringLiteral("1-%d"), {range});
    else if (bucket < 5)
        title = Format(QStringLiteral("%d-%d"), {qint64(range) * (bucket - 1) + 1, qint64(range) * bucket});
    else
        title = Format(QStringLiteral(">%d"), {qint64(range) * 4});
    return tax ? Format(QStringLiteral("%s %s"), {PayTxt::CAP_TAX.Text(), title}) : title;
}

// The aging range of the definition; a range below one day is refused.
int AgingRange(const TRptNode& root)
{
    // Both defining and preparing come through here, so the definition must already hold a range
    // of 1 or more before its first table is added; otherwise the exception stops the work there.
    const int range = root.Integer("AGINGRANGE");
    if (range < 1)
        throw Exception(PayTxt::AGING_RANGE_BELOW_ONE.Text());
    return range;
}

QString AgingJoin(const TRptNode& root)
{
    // For a range of 30 and a basis of 0 this gives (PARAMDATE1, 30, 0). The date stays a name,
    // while range and basis are written in as numbers, so the text goes stale when either option
    // changes and has to be built again.
    return Format(QStringLiteral("(%s, %d, %d)"), {QStringLiteral("PARAMDATE1"), AgingRange(root), root.Integer("AGINGTYPE")});
}

// Titles the bucket columns of the table prefix from the current aging range.
void BucketTitles(const TRptNode& root, const QString& prefix)
{
    const int range = AgingRange(root);
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    for (int bucket = 1; bucket <= 5; ++bucket)
        for (bool tax : {false, true}) {
            const QString alias = QStringLiteral("%1.%2%3").arg(prefix, QLatin1String(tax ? "TAXOWING" : "OWING")).arg(bucket);
            const int i = TNvxReport::IndexOfUsedColumn(root, alias);
            if (i >= 0)
                columns.Items(i).SetText("TITLE", AgingTitle(bucket, range, tax));
        }
}

// The report variable that sums the tax amount of pair n (1 .. 7) over the group.
QString TaxVariable(int n)
{
    return QStringLiteral("Report.Variables['TaxTotal%1']").arg(n);
}

// An aging report's options: one aging date, landscape, the aging range and basis asked for,
// wrapped cells, no grand total.
void AgingOptions(const TRptNode& root)
{
    root.Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    root.SetInteger("OPTIONPARAMDATE", 0);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    root.SetFlag("OPTIONAGINGRANGE", true);
    root.SetFlag("OPTIONAGINGTYPE", true);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// Before a run: the aging procedure called with the current range and basis, the buckets titled
// by the range.
void PrepareAging(const TRptNode& root, const QString& prefix)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // The procedure is found by position alone, so the defining steps must keep adding it before
    // any other table; otherwise these arguments would overwrite the join of another table.
    if (tables.Count() > 0)
        tables.Items(0).SetText("JOINFIELDS", AgingJoin(root));
    BucketTitles(root, prefix);
}

// The pairs of the aging reports: the shown prime amount, its hidden tax amount, the carrier
// column of its tax total and that total's title.
struct AgingPair {
    const char* Prime;
    const char* Tax;
    const char* Carrier;
    QString Title;
};

// Gives seven pairs in a fixed order. The order matters, since the pair at place n is summed in
// variable TaxTotal n and printed by CUSTOMFIELD n: OWING1 is third, so TaxTotal3 goes with
// CUSTOMFIELD3. Only the first pair differs between detail and summary, which is why its names are
// passed in. The pairs keep the pointers they are given, so callers pass string literals.
std::vector<AgingPair> AgingPairs(const char* firstPrime, const char* firstTax)
{
    std::vector<AgingPair> pairs{{firstPrime, firstTax, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", PayTxt::CAP_TOTAL_OWINGDC.Text()},
                                 {"NOTYET", "TAXNOTYET", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", PayTxt::CAP_TOTAL_TAXNOTYET.Text()}};
    static const char* const primes[] = {"OWING1", "OWING2", "OWING3", "OWING4", "OWING5"};
    static const char* const taxes[] = {"TAXOWING1", "TAXOWING2", "TAXOWING3", "TAXOWING4", "TAXOWING5"};
    static const char* const carriers[] = {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD3", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD4",
                                           "GET_REPORTCUSTOMFIELD.CUSTOMFIELD5", "GET_REPORTCUSTOMFIELD.CUSTOMFIELD6",
                                           "GET_REPORTCUSTOMFIELD.CUSTOMFIELD7"};
    for (int i = 0; i < 5; ++i)
        pairs.push_back({primes[i], taxes[i], carriers[i], Format(PayTxt::CAP_TOTAL_TAXOWING.Text(), {i + 1})});
    return pairs;
}

// The tax totals of the group: one report variable per pair, started again when the group
// begins and raised by every row's tax amount (an empty one adds nothing).
void TaxTotals(const TRptNode& root, const TRptNode& group, const QString& prefix, const std::vector<AgingPair>& pairs)
{
    for (size_t i = 0; i < pairs.size(); ++i) {
        const int n = int(i) + 1;
        const QString tax = prefix + QLatin1Char('.') + QLatin1String(pairs[i].Tax);
        // For OWING1 of the payables detail the row line reads: if (AP_AGINGPAYDET.TAXOWING1 <>
        // Null) then Report.Variables['TaxTotal3'] := Report.Variables['TaxTotal3'] +
        // AP_AGINGPAYDET.TAXOWING1. Without the Null test one empty amount would turn the sum into
        // Null for the rest of the group.
        GroupVariable(root, group, QStringLiteral("TaxTotal%1").arg(n),
                      Format(QStringLiteral("if (%s <> Null) then %s := %s + %s;"), {tax, TaxVariable(n), TaxVariable(n), tax}));
    }
}

// The carrier column prints the group's tax total that the row scripts add up.
void TaxCarrier(const TRptNode& column, int n)
{
    column.SetText("CUSTOMVALUE", TaxVariable(n));
    column.SetFlag("VISIBLEONVIEW", false);
    column.SetFlag("VISIBLEONMODIFY", false);
}

// The tax footer line of a total of the aging summary and its carrier column, each added only
// when missing, so that a second preparation adds nothing.
void EnsureHomeCurrencyFooter(const TRptNode& root, const TRptNode& total, const QString& currency, const AgingPair& p, int n)
{
    if (!HasFooterLines(total))
        HomeCurrencyFooter(total, currency, QLatin1String(p.Carrier));
    if (TNvxReport::IndexOfUsedColumn(root, QLatin1String(p.Carrier)) >= 0)
        return;
    const TRptNode column = root.Child("USEDCOLUMNS").List("COLUMN").AddColumn(QLatin1String(p.Carrier));
    column.SetText("TITLE", p.Title);
    TaxCarrier(column, n);
}

QString Column(const QString& table, const char* column) { return table + QLatin1Char('.') + QLatin1String(column); }

QString DetailCurrency(const TAgingSide& s) { return Format(QStringLiteral("%s_%s_CURRENCYID.CURRENCYNAME"), {s.Invoice, s.Person}); }
QString SummaryCurrency(const TAgingSide& s) { return Format(QStringLiteral("%s_%s_CURRENCYID.CURRENCYNAME"), {s.Summary, s.Person}); }
QString DetailPerson(const TAgingSide& s, const char* column) { return Format(QStringLiteral("%s_%s.%s"), {s.Invoice, s.Person, QLatin1String(column)}); }
QString SummaryPerson(const TAgingSide& s, const char* column) { return Format(QStringLiteral("%s_%s.%s"), {s.Summary, s.Person, QLatin1String(column)}); }

} // namespace

void DefineAgingDetail(TNvxReport& r, const TAgingSide& side)
{
    const TRptNode root = r.Definition();
    const QString currency = DetailCurrency(side);
    const QString key = side.Detail + QLatin1Char('.') + side.InvoiceKey;
    r.AddRelatedTable(side.Detail, QString(), QString(), AgingJoin(root));
    r.AddRelatedTable(side.Invoice, QString(), QString(), Format(QStringLiteral("ON %s=%s.%s"), {key, side.Invoice, side.InvoiceKey}));
    r.AddRelatedTable(side.OtherData, QString(), QString(),
                      Format(QStringLiteral("(%s) ON %s=%s.%s"), {key, key, side.OtherData, side.InvoiceKey}));
    r.AddUsedColumn(Column(side.Invoice, "INVOICENO"), true);
    r.AddUsedColumn(Column(side.Invoice, "INVOICEDATE"), true);
    r.AddUsedColumn(Format(QStringLiteral("%s_TERMSID.TERMNAME"), {side.Invoice}), false);
    r.AddUsedColumn(Column(side.OtherData, "DUEDATE"), false);
    r.AddUsedColumn(DetailPerson(side, "PERSONNO"), false);
    r.AddUsedColumn(DetailPerson(side, "NAME"), false);
    r.AddUsedColumnTitled(currency, PayTxt::CAP_CURRENCY_NAME.Text(), false);
    r.AddUsedColumn(Column(side.Invoice, "INVOICEAMOUNT"), false);
    const std::vector<AgingPair> pairs = AgingPairs("OWING", "OWINGDC");
    for (const AgingPair& p : pairs) {
        const QString tax = Column(side.Detail, p.Tax);
        HomeCurrencyLine(r.AddUsedColumn(Column(side.Detail, p.Prime), true), currency, tax);
        // The tax amount is not shown as a column of its own, but the cell script and the row
        // script read it by name, so it must be among the used columns.
        r.AddUsedColumn(tax, false);
    }
    r.AddUsedColumn(Column(side.Detail, "AGEFRINV"), false);
    r.AddUsedColumn(Column(side.Detail, "AGEFRDUE"), false);

    // Currency is the outer group, so that the totals below it do not add amounts of different
    // currencies.
    r.AddReportGroup(currency, QStringLiteral("ASC"), true, false, false, false, QString(), QString());
    const TRptNode person = r.AddReportGroup(DetailPerson(side, "PERSONNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    for (const QString& a : {DetailPerson(side, "PERSONNO"), DetailPerson(side, "NAME")})
        person.List("GROUPCOLUMN").Add().SetText("ALIASNAME", a);
    int n = 0;
    for (const AgingPair& p : pairs) {
        const TRptNode total = r.AddGroupColumnTotal(Column(side.Detail, p.Prime));
        HomeCurrencyFooter(total, currency, QLatin1String(p.Carrier));
        TaxCarrier(r.AddUsedColumnTitled(QLatin1String(p.Carrier), p.Title, false), ++n);
    }
    // The variables restart with the person group, the group whose totals carry the footers, so
    // each footer shows that person's tax alone.
    TaxTotals(root, person, side.Detail, pairs);
    r.AddReportGroup(Column(side.Invoice, "INVOICEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    r.AddReportGroup(Column(side.Invoice, "INVOICENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AgingOptions(root);
}

void PrepareAgingDetail(const TRptNode& root, const TAgingSide& side) { PrepareAging(root, side.Detail); }

void DefineAgingSummary(TNvxReport& r, const TAgingSide& side)
{
    const TRptNode root = r.Definition();
    root.SetFlag("ANALYSISABILITY", false);
    const QString currency = SummaryCurrency(side);
    r.AddRelatedTable(side.Summary, QString(), QString(), AgingJoin(root));
    r.AddUsedColumn(SummaryPerson(side, "NAME"), true);
    const std::vector<AgingPair> pairs = AgingPairs("OWINGP", "OWINGDCP");
    for (const AgingPair& p : pairs) {
        const QString tax = Column(side.Summary, p.Tax);
        HomeCurrencyLine(r.AddUsedColumn(Column(side.Summary, p.Prime), true), currency, tax);
        r.AddUsedColumn(tax, false);
    }
    r.AddUsedColumn(SummaryPerson(side, "PERSONNO"), false);
    r.AddUsedColumn(currency, false);
    const TRptNode group = r.AddReportGroup(currency, QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    int n = 0;
    for (const AgingPair& p : pairs)
        EnsureHomeCurrencyFooter(root, r.AddGroupColumnTotal(Column(side.Summary, p.Prime)), currency, p, ++n);
    TaxTotals(root, group, side.Summary, pairs);
    r.AddReportGroup(SummaryPerson(side, "PERSONNO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AgingOptions(root);
}

void PrepareAgingSummary(const TRptNode& root, const TAgingSide& side)
{
    PrepareAging(root, side.Summary);
    const std::vector<AgingPair> pairs = AgingPairs("OWINGP", "OWINGDCP");
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g) {
        const TRptList totals = groups.Items(g).List("GROUPCOLUMNTOTAL");
        bool found = false;
        // Totals are matched by the alias of the shown amount, so a total taken out of the group
        // stays out; what hangs under a remaining total is restored.
        for (int t = 0; t < totals.Count(); ++t)
            for (size_t i = 0; i < pairs.size(); ++i)
                if (totals.Items(t).Text("ALIASNAME") == Column(side.Summary, pairs[i].Prime)) {
                    // The number comes from the pair's place in the list, not from the total's
                    // place in the group, so after a removal or reordering each total still gets
                    // the variable that sums its own tax.
                    EnsureHomeCurrencyFooter(root, totals.Items(t), SummaryCurrency(side), pairs[i], int(i) + 1);
                    found = true;
                }
        // The search ends at the first group holding one of these totals, as the variables are
        // restarted for one group only and a footer under another group would print sums that do
        // not belong to it.
        if (found)
            break;
    }
}

} // namespace PersonAging
