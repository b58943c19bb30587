/*
 * Builds the definitions of three person ledgers, a detail with running balances, a history with
 * counts by kind and a summary by person, for the side passed in. Each defining step adds tables,
 * then columns, then groups, and its totals follow the group they belong to. Much of the
 * arithmetic happens while the report prints: group scripts start report variables, row or column
 * scripts move them, and carrier columns show them. The detail and the summary also have a
 * preparing step that rewrites the person filter from the current option, and in the detail the
 * running balance scripts as well.
 */
#include "reports/purchase/PersonLedgerReport.h"

#include "reports/purchase/PayablesReportText.h"
#include "reports/purchase/PersonAgingReport.h"
#include "reports/purchase/PersonLedgerText.h"
#include "rtl/Format.h"

#include <QtCore/QRegularExpression>

namespace PayTxt = PayablesReportText;
namespace LedTxt = PersonLedgerText;

namespace PersonLedger {

namespace {

// Changing the name here is not enough: the zero-row script and the history's filter, join and
// kind conditions spell it out in full.
const QString Movements = QStringLiteral("VIEW_ARAPGLHIST");

QString Of(const QString& table, const char* column) { return table + QLatin1Char('.') + QLatin1String(column); }
QString PersonColumn(const TLedgerSide& s, const char* column) { return Of(s.Alias, column); }
QString CurrencyColumn(const TLedgerSide& s) { return s.Alias + QStringLiteral("_CURRENCYID.CURRENCYNAME"); }

// The persons of the side and the balance before the period (at the day before each date given).
void LedgerTables(TNvxReport& r, const TLedgerSide& side, const QString& source, const char* secondDate)
{
    // The persons come first because PreparePersonFilter later rewrites the filter of table 0. The
    // filter starts with the option on, which matches the flag that OnlyWithTransactionsOption
    // sets.
    r.AddRelatedTable(QStringLiteral("PERSONDATA"), QString(), PersonFilter(side, true), QString())
        .SetText("ALIASTABLENAME", side.Alias);
    r.AddRelatedTable(source, QString(), QString(),
                      Format(QStringLiteral("(%s.ID, %s, %s) ON %s.ID=%s.PERSONID"),
                             {side.Alias, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), side.Alias, source}));
    // The cast makes the subtraction work on whole days: a start of 1 March asks for the last day
    // of February, so that movements of 1 March are left to the period. The caller chooses the
    // second date: the detail passes the end date, the summary the start date again.
    r.AddRelatedTable(QStringLiteral("GET_PERSONBALANCE"), QString(), QString(),
                      Format(QStringLiteral("(%s.ID, cast( %s as date) - 1, cast( %s as date) - 1 ) %s ON %s.ID=%s.ID"),
                             {side.Alias, QStringLiteral("PARAMDATE1"), QLatin1String(secondDate), side.Balance, side.Alias, side.Balance}))
        .SetText("ALIASTABLENAME", side.Balance);
}

// The option of listing only the persons with movements, on by default.
void OnlyWithTransactionsOption(const TRptNode& root, const TLedgerSide& side)
{
    root.SetFlag("SHOWONLYWITHTRANS", true);
    root.SetText("TEXTONLYWITHTRANS", Format(PayTxt::VS_ONLY_WITH_TRANS.Text(), {side.PersonWord}));
    root.SetFlag("OPTIONSHOWONLYWITHTRANS", true);
}

void PreparePersonFilter(const TRptNode& root, const TLedgerSide& side)
{
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // The option is read again here, since it may have changed after the definition was made. The
    // whole filter is rebuilt, not amended, so repeated runs do not pile up conditions.
    if (tables.Count() > 0)
        tables.Items(0).SetText("FIXEDFILTER", PersonFilter(side, root.Flag("SHOWONLYWITHTRANS")));
}

bool HasGroupColumn(const TRptNode& root, const QString& alias)
{
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (int g = 0; g < groups.Count(); ++g) {
        const TRptList columns = groups.Items(g).List("GROUPCOLUMN");
        for (int c = 0; c < columns.Count(); ++c)
            if (columns.Items(c).Text("ALIASNAME").compare(alias, Qt::CaseInsensitive) == 0)
                return true;
    }
    return false;
}

// The running balance of one currency: the carrier adds each movement's amount to its variable
// before it prints it; the opening balance in the person's header stands above the carrier.
void RunningBalance(const TRptNode& root, const char* carrier, const char* variable, const QString& amount, const QString& opening)
{
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const int a = TNvxReport::IndexOfUsedColumn(root, QLatin1String(carrier));
    if (a < 0)
        return;
    const TRptList scripts = columns.Items(a).List("USERSCRIPTS");
    // Cleared first, because this runs on every preparation and a second copy of the lines would
    // add each movement twice.
    scripts.Clear();
    // With an opening balance of 100 and movements of 50, empty and -30, the carrier prints 150,
    // 150 and 120. Without the Null test the empty amount would turn the balance itself into Null
    // for the person's later rows.
    scripts.AddLine(Format(QStringLiteral("if (%s <> null) then"), {amount}));
    scripts.AddLine(Format(QStringLiteral("  Report.variables['%s'] := Report.variables['%s'] + %s; "), {QLatin1String(variable), QLatin1String(variable), amount}));
    if (!HasGroupColumn(root, opening))
        return;
    // The alignment script needs a used column to hang on, so a missing opening column is added
    // unseen. It goes to the end of the list, which leaves the carrier's index valid.
    int m = TNvxReport::IndexOfUsedColumn(root, opening);
    if (m < 0) {
        columns.AddColumn(opening).SetFlag("VISIBLEONVIEW", false);
        m = columns.Count() - 1;
    }
    const TRptList openingScripts = columns.Items(m).List("USERSCRIPTS");
    openingScripts.Clear();
    if (columns.Items(a).Flag("VISIBLEONVIEW")) {
        // Column objects count from 1 while the index counts from 0, so index 6 is Column7. A
        // hidden carrier gets no such lines, since there is no printed column to line up with.
        openingScripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).left := Column%d.left;"), {a + 1}));
        openingScripts.AddLine(Format(QStringLiteral("TfrxMemoView(Sender).width := Column%d.width;"), {a + 1}));
    }
}

// A row whose two amounts are both empty or both zero is not printed; the script runs on the band
// it belongs to (the row, or a footer after its group's last row).
void ZeroRowLines(const TRptList& scripts)
{
    scripts.AddLine(QStringLiteral("TfrxBand(Sender).Visible := not (((VIEW_ARAPGLHIST.PRIMEAMOUNT=NULL) and (VIEW_ARAPGLHIST.TAXAMOUNT=NULL)) or "
                                   "((VIEW_ARAPGLHIST.PRIMEAMOUNT=0) and (VIEW_ARAPGLHIST.TAXAMOUNT=0)));"));
}

} // namespace

QString PersonFilter(const TLedgerSide& side, bool onlyWithTransactions)
{
    QString filter = Format(QStringLiteral("AND (%s.PERSONTYPE = %d)"), {side.Alias, side.PersonType});
    // A person with a ledger entry dated in the period, asked of the ledger itself (a sub-query
    // the definition names and so may read): a person whose only entries of the period are on
    // other accounts than its receivable or payable is listed too, with no movement.
    if (onlyWithTransactions)
        filter += Format(QStringLiteral(" AND EXISTS (SELECT GLHISTID FROM GLHIST WHERE PERSONID=%s.ID AND TRANSDATE BETWEEN %s AND %s) "),
                         {side.Alias, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")});
    return filter;
}

void DefineLedgerDetail(TNvxReport& r, const TLedgerSide& side)
{
    const TRptNode root = r.Definition();
    LedgerTables(r, side, Movements, "PARAMDATE2");
    for (const char* c : {"TRANSDATE", "SRCDATA"})
        r.AddUsedColumn(Of(Movements, c), true);
    r.AddUsedColumn(Movements + QLatin1Char('.') + side.NumberColumn, true);
    for (const char* c : {"DESCRIPTION", "PRIMEAMOUNT", "TAXAMOUNT"})
        r.AddUsedColumn(Of(Movements, c), true);
    const struct {
        const char* Carrier;
        QString Title;
        const char* Variable;
    } balances[] = {{"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", LedTxt::CAP_PRIME_BALANCE.Text(), "VarValue1"},
                    {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", LedTxt::CAP_TAX_BALANCE.Text(), "VarValue2"}};
    for (const auto& b : balances) {
        const TRptNode c = r.AddUsedColumnTitled(QLatin1String(b.Carrier), b.Title, true);
        // The column prints the variable and not a field. PrepareLedgerDetail gives it the script
        // that moves the variable, so a definition that was not prepared would show the opening
        // balance on every row.
        c.SetText("CUSTOMVALUE", Format(QStringLiteral("Report.variables['%s']"), {QLatin1String(b.Variable)}));
        c.SetInteger("WIDTH", 100);
    }
    // Both opening balances are used columns though not shown, because the person group's scripts
    // below read them.
    r.AddUsedColumn(Of(side.Balance, "AMOUNT"), false);
    r.AddUsedColumn(Of(side.Balance, "AMOUNTDC"), false);

    r.AddReportGroup(CurrencyColumn(side), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    // The person's scripts load both variables with the opening balances. If one were missed, its
    // balance would run on from the previous person.
    const TRptNode person =
        r.AddReportGroup(PersonColumn(side, "PERSONNO"), QStringLiteral("ASC"), true, true, false, true,
                         Format(QStringLiteral("Report.variables['VarValue1'] := %s;"), {Of(side.Balance, "AMOUNT")}), QString());
    person.List("SCRIPTS").AddLine(Format(QStringLiteral("Report.variables['VarValue2'] := %s;"), {Of(side.Balance, "AMOUNTDC")}));
    for (const QString& a : {PersonColumn(side, "PERSONNO"), PersonColumn(side, "NAME"), Of(side.Balance, "AMOUNT"), Of(side.Balance, "AMOUNTDC")})
        person.List("GROUPCOLUMN").Add().SetText("ALIASNAME", a);
    for (const char* c : {"PRIMEAMOUNT", "TAXAMOUNT"})
        r.AddGroupColumnTotal(Of(Movements, c)).SetInteger("TOTALSTYLE", 2);
    // These two groups order the rows, by date and then by invoice number, and so also fix the
    // order in which the running balance adds up.
    r.AddReportGroup(Of(Movements, "TRANSDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    r.AddReportGroup(Of(Movements, "INVOICENO"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetOrientation("PAGEORIENTATION", TRptOrientation::Landscape);
    OnlyWithTransactionsOption(root, side);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void PrepareLedgerDetail(const TRptNode& root, const TLedgerSide& side)
{
    PreparePersonFilter(root, side);
    RunningBalance(root, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", "VarValue1", Of(Movements, "PRIMEAMOUNT"), Of(side.Balance, "AMOUNT"));
    RunningBalance(root, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", "VarValue2", Of(Movements, "TAXAMOUNT"), Of(side.Balance, "AMOUNTDC"));
}

void DefineLedgerHistory(TNvxReport& r, const TLedgerSide& side)
{
    const TRptNode root = r.Definition();
    // Unlike the filter of the other two reports, this one tests the movements directly, so a
    // person without a nonzero amount in the period is left out. There is no option for it and
    // therefore no preparing step. It names VIEW_ARAPGLHIST, which is joined further down.
    r.AddRelatedTable(QStringLiteral("PERSONDATA"), QString(),
                      Format(QStringLiteral("AND (%s.PERSONTYPE = %d AND (VIEW_ARAPGLHIST.PRIMEAMOUNT<>0 OR VIEW_ARAPGLHIST.TAXAMOUNT<>0))"),
                             {side.Alias, side.PersonType}),
                      QString())
        .SetText("ALIASTABLENAME", side.Alias);
    r.AddRelatedTable(QStringLiteral("GET_PERSONBALANCE"), QString(), QString(),
                      Format(QStringLiteral("(%s.ID, %s, %s) %s ON %s.ID=%s.ID"),
                             {side.Alias, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE1"), side.Balance, side.Alias, side.Balance}))
        .SetText("ALIASTABLENAME", side.Balance);
    r.AddRelatedTable(Movements, QString(), QString(),
                      Format(QStringLiteral("(%s.ID, %s, %s) ON %s.ID=VIEW_ARAPGLHIST.PERSONID"),
                             {side.Alias, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), side.Alias}));
    // A second use of the custom-field table under its own alias supplies further carrier columns;
    // the condition 1=1 joins it to every row without depending on any column.
    r.AddRelatedTable(QStringLiteral("GET_REPORTCUSTOMFIELD"), QString(), QString(), QStringLiteral(" GET_REPORTCUSTOMFIELD_1 ON 1=1"))
        .SetText("ALIASTABLENAME", QStringLiteral("GET_REPORTCUSTOMFIELD_1"));
    for (const char* c : {"TRANSDATE", "DESCRIPTION", "PRIMEAMOUNT", "TAXAMOUNT"})
        r.AddUsedColumn(Of(Movements, c), true);

    // Per kind: the prime and base sums and the count over the currency, kept in report
    // variables that every row moves and the currency footer prints.
    const struct {
        const char* Kind;
        QString Text;
        QString Count;
        QString Word;
    } kinds[] = {{side.InvoiceKind, side.InvoiceText, LedTxt::CAP_NUMBER_OF_INVOICE.Text(), LedTxt::WORD_INVOICE.Text()},
                 {side.PaymentKind, side.PaymentText, LedTxt::CAP_NUMBER_OF_CHEQUE.Text(), LedTxt::WORD_CHEQUE.Text()},
                 {side.ReturnKind, side.ReturnText, LedTxt::CAP_NUMBER_OF_RETURN.Text(), LedTxt::WORD_RETURN.Text()},
                 {"GL JV", LedTxt::KIND_JOURNAL_VOUCHER.Text(), LedTxt::CAP_NUMBER_OF_JV.Text(), LedTxt::WORD_JV.Text()}};
    // The carriers in order: ten of the second custom-field table, then two of the first.
    const auto carrier = [](int n) {
        return n <= 10 ? QStringLiteral("GET_REPORTCUSTOMFIELD_1.CUSTOMFIELD%1").arg(n) : QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD%1").arg(n - 10);
    };
    const TRptNode currency = r.AddReportGroup(CurrencyColumn(side), QStringLiteral("ASC"), true, true, false, true, QString(), QString());
    // One number ties the parts together: number 5 stands for the variable History5, its carrier
    // column and its footer place. The variable restarts with the currency group, so the sums run
    // over all persons of that currency.
    const auto addCarrier = [&](int n, const QString& title, const QString& condition, const QString& addend) {
        const QString name = QStringLiteral("History%1").arg(n);
        const QString variable = Format(QStringLiteral("Report.Variables['%s']"), {name});
        const TRptNode c = r.AddUsedColumnTitled(carrier(n), title, false);
        c.SetFlag("VISIBLEONMODIFY", false);
        c.SetText("CUSTOMVALUE", variable);
        PersonAging::GroupVariable(root, currency, name,
                                   Format(QStringLiteral("if %s then %s := %s + %s;"), {condition, variable, variable, addend}));
    };
    int n = 0;
    for (const auto& k : kinds) {
        // The brackets are needed because "and" binds tighter than = in Pascal; without them the
        // condition joined on below would be read wrongly.
        const QString kind = Format(QStringLiteral("(VIEW_ARAPGLHIST.SRCDATA = '%s')"), {QLatin1String(k.Kind)});
        // Each kind takes three numbers in the order prime, base, count, so kind k, counted from
        // 0, holds 3k + 1 to 3k + 3; the journal vouchers, k = 3, hold 10, 11 and 12. The footers
        // further down compute the same numbers and depend on this order.
        for (const auto& [part, amount] : {std::pair{PayTxt::CAP_PRIME.Text(), "PRIMEAMOUNT"}, std::pair{PayTxt::CAP_BASE.Text(), "TAXAMOUNT"}}) {
            const QString column = Of(Movements, amount);
            addCarrier(++n, Format(QStringLiteral("%s %s (%s)"), {LedTxt::CAP_TOTAL_OF.Text(), k.Text, part}),
                       Format(QStringLiteral("%s and (%s <> Null)"), {kind, column}), column);
        }
        // The count tests the kind alone, without the Null test of the sums, so a movement with an
        // empty amount is still counted.
        addCarrier(++n, k.Count, kind, QStringLiteral("1"));
    }
    ZeroRowLines(root.Child("USEDCOLUMNS").List("SCRIPTS"));

    // AddGroupColumnTotal is not told a group, so this total and the next, with their footer
    // lines, must come before the person group is added.
    const TRptNode prime = r.AddGroupColumnTotal(Of(Movements, "PRIMEAMOUNT"));
    for (int k = 0; k < 4; ++k) {
        const TRptNode line = prime.List("MOREFOOTER").Add();
        line.Child("CENTERMEMO").SetText("ALIASNAME", carrier(3 * k + 1));
        const TRptNode left = line.Child("LEFTMEMO");
        left.SetText("ALIASNAME", carrier(3 * k + 3));
        // The kind's word after the printed count (the memo holds the count's expression until it
        // prints, so the word goes behind it, not into it).
        left.List("SCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(Sender).Memo.Text := TfrxMemoView(Sender).Memo.Text + '%s';"),
                                            {PersonAging::QuotedText(kinds[k].Word)}));
    }
    const TRptNode tax = r.AddGroupColumnTotal(Of(Movements, "TAXAMOUNT"));
    for (int k = 0; k < 4; ++k)
        tax.List("MOREFOOTER").Add().Child("CENTERMEMO").SetText("ALIASNAME", carrier(3 * k + 2));
    const TRptNode person = r.AddReportGroup(PersonColumn(side, "PERSONNO"), QStringLiteral("ASC"), true, true, false, true, QString(), QString());
    for (const QString& a : {PersonColumn(side, "PERSONNO"), PersonColumn(side, "NAME")})
        person.List("GROUPCOLUMN").Add().SetText("ALIASNAME", a);
    for (const char* c : {"PRIMEAMOUNT", "TAXAMOUNT"})
        r.AddGroupColumnTotal(Of(Movements, c)).SetInteger("TOTALSTYLE", 2);
    ZeroRowLines(person.List("FOOTERSCRIPTS"));
    // Within a person the movements are grouped by kind, each with its own subtotals, and ordered
    // by date inside the kind.
    const TRptNode source = r.AddReportGroup(Of(Movements, "SRCDATA"), QStringLiteral("ASC"), false, true, false, true, QString(), QString());
    for (const char* c : {"PRIMEAMOUNT", "TAXAMOUNT"})
        r.AddGroupColumnTotal(Of(Movements, c));
    ZeroRowLines(source.List("FOOTERSCRIPTS"));
    r.AddReportGroup(Of(Movements, "TRANSDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    root.Child("REPORTGROUPS").SetFlag("AUTOINDENT", true);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

void DefineLedgerSummary(TNvxReport& r, const TLedgerSide& side)
{
    const TRptNode root = r.Definition();
    LedgerTables(r, side, side.Subs, "PARAMDATE1");
    const QString currency = CurrencyColumn(side);
    const QString amount = Of(side.Balance, "AMOUNT"), amountDC = Of(side.Balance, "AMOUNTDC");
    const auto subs = [&](const char* column) -> QString { return Of(side.Subs, column); };
    const QString invoice = QLatin1String(side.InvoiceColumn), ret = QLatin1String(side.ReturnColumn);
    const auto subsOf = [&](const QString& column) -> QString { return side.Subs + QLatin1Char('.') + column; };
    r.AddUsedColumn(PersonColumn(side, "NAME"), true);
    PersonAging::HomeCurrencyLine(r.AddUsedColumnTitled(amount, PayTxt::CAP_OPENING_BALANCE.Text(), true), currency, amountDC);
    // A tax column is named by the amount with TAX behind it, as PMT and PMTTAX, so the loop
    // builds both names from one.
    for (const QString& c : {invoice, QStringLiteral("PMT"), ret, QStringLiteral("DP")})
        PersonAging::HomeCurrencyLine(r.AddUsedColumn(subsOf(c), true), currency, subsOf(c + QStringLiteral("TAX")));
    // The journal vouchers get no second line in their own cell; their home-currency amount enters
    // the ending balance.
    r.AddUsedColumn(subs("JVAMT"), true);
    // The ending balance in the home currency counts the journal vouchers' home-currency amount
    // too, as the prime balance counts theirs: so both agree with the ledger.
    const QString endingTax = Format(QStringLiteral("%s + %s - %s - %s - %s + %s"),
                                     {amountDC, subsOf(invoice + QStringLiteral("TAX")), subs("PMTTAX"), subsOf(ret + QStringLiteral("TAX")),
                                      subs("DPTAX"), subs("JVAMTTAX")});
    const auto bracketed = [](QString expression) {
        // Wraps each table and column name in square brackets, so A.X + A.Y becomes [A.X] + [A.Y].
        // The pattern knows upper-case letters and underscores only; a name with a digit or a
        // small letter would be missed or cut short. The compiled pattern is static and serves
        // both calls.
        static const QRegularExpression names(QStringLiteral("([A-Z_]+\\.[A-Z_]+)"));
        return expression.replace(names, QStringLiteral("[\\1]"));
    };
    const TRptNode balance = r.AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), PayTxt::CAP_BALANCE.Text(), true);
    balance.SetText("CUSTOMVALUE", bracketed(Format(QStringLiteral("%s + %s - %s - %s - %s + %s"),
                                                    {amount, subsOf(invoice), subs("PMT"), subsOf(ret), subs("DP"), subs("JVAMT")})));
    balance.SetInteger("WIDTH", 100);
    PersonAging::HomeCurrencyLine(balance, currency, endingTax);
    for (const QString& c : QStringList{amountDC, subsOf(invoice + QStringLiteral("TAX")), subs("PMTTAX"), subsOf(ret + QStringLiteral("TAX")),
                                        subs("DPTAX"), subs("JVAMTTAX")})
        r.AddUsedColumn(c, false);
    r.AddUsedColumnTitled(QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"), LedTxt::CAP_ENDING_TAX_BALANCE.Text(), false)
        .SetText("CUSTOMVALUE", bracketed(endingTax));

    const TRptNode group = r.AddReportGroup(currency, QStringLiteral("ASC"), true, true, false, true, QString(), QString());
    // Under each total of a group outside the home currency its home-currency total, kept in a
    // report variable that every row moves by the sum of its terms.
    const QStringList endingTerms{amountDC, subsOf(invoice + QStringLiteral("TAX")), QStringLiteral("-") + subs("PMTTAX"),
                                  QStringLiteral("-") + subsOf(ret + QStringLiteral("TAX")), QStringLiteral("-") + subs("DPTAX"), subs("JVAMTTAX")};
    const struct {
        QString Total;
        const char* Carrier;
        QString Title;
        QStringList Terms; // a leading "-" subtracts
    } totals[] = {{amount, "GET_REPORTCUSTOMFIELD.CUSTOMFIELD3", LedTxt::CAP_BALANCE_TAX.Text(), {amountDC}},
                  {subsOf(invoice), "GET_REPORTCUSTOMFIELD.CUSTOMFIELD4", side.InvoiceTaxTitle, {subsOf(invoice + QStringLiteral("TAX"))}},
                  {subs("PMT"), "GET_REPORTCUSTOMFIELD.CUSTOMFIELD5", LedTxt::CAP_FISCAL_PAYMENT.Text(), {subs("PMTTAX")}},
                  {subsOf(ret), "GET_REPORTCUSTOMFIELD.CUSTOMFIELD6", side.ReturnTaxTitle, {subsOf(ret + QStringLiteral("TAX"))}},
                  {subs("DP"), "GET_REPORTCUSTOMFIELD.CUSTOMFIELD7", LedTxt::CAP_TAX_DOWN_PAYMENT.Text(), {subs("DPTAX")}},
                  {subs("JVAMT"), nullptr, QString(), {}},
                  {QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD1"), "GET_REPORTCUSTOMFIELD.CUSTOMFIELD8", PayTxt::CAP_ENDING_BALANCE.Text(),
                   endingTerms}};
    int n = 0;
    for (const auto& t : totals) {
        const TRptNode total = r.AddGroupColumnTotal(t.Total);
        // The journal vouchers have no carrier: their total prints alone and takes no number, so
        // the ending balance, seventh in the list, uses SubsTotal6 and CUSTOMFIELD8.
        if (!t.Carrier)
            continue;
        PersonAging::HomeCurrencyFooter(total, currency, QLatin1String(t.Carrier));
        const QString name = QStringLiteral("SubsTotal%1").arg(++n);
        const QString variable = Format(QStringLiteral("Report.Variables['%s']"), {name});
        const TRptNode c = r.AddUsedColumnTitled(QLatin1String(t.Carrier), Format(LedTxt::CAP_TOTAL_OF_NAMED.Text(), {t.Title}), false);
        c.SetText("CUSTOMVALUE", variable);
        c.SetFlag("VISIBLEONMODIFY", false);
        // Builds one assignment for the row script: the variable plus or minus each term, with a
        // minus for payments, returns and down payments in the ending balance. An empty term
        // counts as 0, as a single Null would otherwise make the whole sum Null: 100 + 50 - 30
        // with an empty return still gives 120.
        QString line = Format(QStringLiteral("%s := %s"), {variable, variable});
        for (const QString& term : t.Terms) {
            const bool minus = term.startsWith(u'-');
            const QString column = minus ? term.mid(1) : term;
            line += Format(QStringLiteral(" %s IIF(%s = Null, 0, %s)"), {QLatin1String(minus ? "-" : "+"), column, column});
        }
        PersonAging::GroupVariable(root, group, name, line + QLatin1Char(';'));
    }
    OnlyWithTransactionsOption(root, side);
    root.Child("USEDCOLUMNS").SetFlag("WORDWRAP", true);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// Only the filter depends on an option here; the sums and balances are fixed when the report is
// defined.
void PrepareLedgerSummary(const TRptNode& root, const TLedgerSide& side) { PreparePersonFilter(root, side); }

} // namespace PersonLedger
