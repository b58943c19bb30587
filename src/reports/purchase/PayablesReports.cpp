/*
 * Builds the definitions of the purchase-side reports as tables with join text, columns, groups
 * with totals, and script lines that the printed pages run. Each DefineReport calls its base first
 * and then adds its own parts in nesting order, because a table join may read a table added
 * earlier and a total goes to a group added before it. The statement keeps its running figures in
 * report variables: group scripts reset them, row scripts add to them, and custom-field columns
 * show them. PrepareRelatedTables works later on a definition passed in and rebuilds the filter
 * and scripts that depend on its current state. The aging reports hand both steps to PersonAging
 * with one shared description of the payables tables.
 */
#include "reports/purchase/PayablesReports.h"

#include "core/CompanyData.h"
#include "core/UserPrivilage.h"
#include "reports/purchase/PayablesReportObjects.h"
#include "reports/purchase/PayablesReportText.h"
#include "reports/purchase/PersonAgingReport.h"
#include "reports/purchase/PurchaseReportText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <utility>

namespace PayTxt = PayablesReportText;

namespace {

// Answers false when there is no rights object, so a report whose HasViewRight relies on this
// stays closed until the rights are available.
bool PayRptRight(const char* column)
{
    const TUserPrivilage* rights = GetUserPrivilage();
    return rights && rights->HasRight(QLatin1String(column));
}

// Adds the columns in the order listed. A false beside an alias still puts the column in the
// definition, unshown, so that headers and scripts can refer to it.
void PayRptColumns(TNvxReport& r, std::initializer_list<std::pair<const char*, bool>> columns)
{
    for (const auto& [alias, shown] : columns)
        r.AddUsedColumn(QLatin1String(alias), shown);
}

// Appends to the group's GROUPCOLUMN list, so a second call for the same group would add to its
// columns and not replace them.
void PayRptGroupColumns(const TRptNode& group, std::initializer_list<QString> aliases)
{
    for (const QString& a : aliases)
        group.List("GROUPCOLUMN").Add().SetText("ALIASNAME", a);
}

// The payments of the date range (by payment date) with the tables joined to each, and the
// calendar labels of the payment date.
void PayRptPaymentTables(TNvxReport& r, std::initializer_list<std::pair<const char*, const char*>> joined)
{
    // The parameter names go into the SQL text as names, not as dates, so one definition serves
    // any date range.
    const QString dates[] = {QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2")};
    // APCHEQ goes in first because the join texts that follow take its CHEQUEID or PAYMENTDATE as
    // arguments. BETWEEN includes both ends, so payments dated on the first or the last day are
    // part of the report.
    r.AddRelatedTable(QStringLiteral("APCHEQ"), QString(), Format(QStringLiteral("AND  APCHEQ.PAYMENTDATE BETWEEN %s AND %s"), {dates[0], dates[1]}),
                      QString());
    // The caller's order is kept and matters: in the payment detail, GET_DISCACC_VP takes
    // GET_APCHEQDET.INVCHQID and so must follow GET_APCHEQDET.
    for (const auto& [table, join] : joined)
        r.AddRelatedTable(QLatin1String(table), QString(), QString(), QLatin1String(join));
    r.AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                      Format(QStringLiteral("(APCHEQ.PAYMENTDATE, %s, %s) ON APCHEQ.PAYMENTDATE=GET_PROPERTYOFTIME.PROPERTYDATE"),
                             {dates[0], dates[1]}));
}

} // namespace

// ------------------------------------------------------------------ person statement

QString TNvxReportPersonStatement::PersonColumn(const QString& name) const
{
    // With the alias VENDOR, "NAME" becomes "VENDOR.NAME". FPersonAlias must be set before the
    // call, otherwise the name starts with a bare dot.
    return Format(QStringLiteral("%s.%s"), {FPersonAlias, name});
}

// Names a column of the table reached through a field of the person: with the alias VENDOR,
// CURRENCYID and CURRENCYNAME give "VENDOR_CURRENCYID.CURRENCYNAME". This is the same pattern as
// APINV_VENDORID.NAME in the invoice reports.
QString TNvxReportPersonStatement::PersonLookupColumn(const QString& field, const QString& column) const
{
    return Format(QStringLiteral("%s_%s.%s"), {FPersonAlias, field, column});
}

// A descendant has to override this. GetPersonFilter calls it both while the report is defined and
// while a run is prepared, so without an override either step ends in this exception.
int TNvxReportPersonStatement::GetPersonType() const
{
    throw Exception(QStringLiteral("Abstract Error"));
}

// For vendors the result is "AND (VENDOR.PERSONTYPE = 1)". With the option on, a person also needs
// an ending balance other than zero in at least one of the two amounts, and a statement line with
// an INVOICEID. A vendor whose invoices and payments cancel out to 0 in both amounts is therefore
// left out, although it had transactions. The added conditions name PERSON_PRIMEANDBASE and
// PERSON_STATEMENTSUM, so both tables must be joined.
QString TNvxReportPersonStatement::GetPersonFilter(bool showOnlyWithTransactions) const
{
    QString filter = Format(QStringLiteral("AND (%s = %d)"), {PersonColumn(QStringLiteral("PERSONTYPE")), GetPersonType()});
    if (showOnlyWithTransactions)
        filter += QStringLiteral(" AND ((PERSON_PRIMEANDBASE.EBAMOUNT <> 0) ") + QStringLiteral("OR (PERSON_PRIMEANDBASE.EBAMOUNTDC <> 0)) ")
                + QStringLiteral("AND PERSON_STATEMENTSUM.INVOICEID IS NOT NULL");
    return filter;
}

void TNvxReportPersonStatement::DefineReport()
{
    TNvxReport::DefineReport();
    const TRptNode root = Definition();
    // This flag has to be set before AddStatementTables, which reads it to build the first person
    // filter.
    root.SetFlag("SHOWONLYWITHTRANS", true);
    root.SetFlag("OPTIONSHOWONLYWITHTRANS", true);
    AddBalanceVariables();
    AddStatementTables();
    AddStatementColumns();
    AddStatementGroups();
    // People and currency bases each have their own balances; one sum at the end would add amounts
    // of different currencies.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    root.SetInteger("OPTIONPARAMDATE", 1);
}

// Declares the variables that the row and group scripts share. The names must match those in the
// script texts, which find them by string. The "0" is just a starting value, since the basis
// group's script sets all five again.
void TNvxReportPersonStatement::AddBalanceVariables()
{
    const TRptList vars = Definition().List("REPORTVARIABLE");
    for (const char* v : {"Balance", "OPBal", "EDBal", "TotalInc", "TotalDec"})
        vars.AddVariable(QLatin1String(v)).SetText("VARIABLEVALUE", QStringLiteral("0"));
}

void TNvxReportPersonStatement::AddStatementTables()
{
    // The person table is added before the other statement tables because PrepareRelatedTables
    // rewrites the filter of the table at position 0. The joins below also take the person's ID
    // from it by alias.
    const QString id = PersonColumn(QStringLiteral("ID"));
    AddRelatedTable(QStringLiteral("PERSONDATA"), QString(), GetPersonFilter(Definition().Flag("SHOWONLYWITHTRANS")), QString())
        .SetText("ALIASTABLENAME", FPersonAlias);
    // The day before the start date is passed so that the opening balance ends where the lines
    // begin. For a range from 1 March, the opening balance runs to the last day of February, and a
    // transaction of 1 March counts once, as a line.
    AddRelatedTable(QStringLiteral("PERSON_PRIMEANDBASE"), QString(), QString(),
                    Format(QStringLiteral("(%s, cast(%s as date) -1, %s) ON %s=PERSON_PRIMEANDBASE.ID"),
                           {id, QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), id}));
    // Matching BASECURR as well as the person keeps the lines of each currency basis with the
    // balances of that basis. On the person alone, the lines of one basis would also appear under
    // the other and be added to its running balance.
    AddRelatedTable(QStringLiteral("PERSON_STATEMENTSUM"), QString(), QString(),
                    Format(QStringLiteral("(%s, %s, %s, %s) ON PERSON_STATEMENTSUM.PPERSONID=%s AND  "
                                          "PERSON_STATEMENTSUM.BASECURR=PERSON_PRIMEANDBASE.BASECURR"),
                           {id, PersonColumn(QStringLiteral("CURRENCYID")), QStringLiteral("PARAMDATE1"), QStringLiteral("PARAMDATE2"), id}));
}

void TNvxReportPersonStatement::AddStatementColumns()
{
    // These lines add the row's amounts to the variables. From an opening balance of 100, a row
    // with DPRIMEAMOUNT 50 and a row with CPRIMEAMOUNT 30 take Balance to 150 and then 120,
    // leaving TotalInc at 50 and TotalDec at 30.
    const TRptList rowScripts = Definition().Child("USEDCOLUMNS").List("SCRIPTS");
    rowScripts.AddLine(QStringLiteral("Report.Variables['Balance'] := Report.Variables['Balance'] + PERSON_STATEMENTSUM.DPRIMEAMOUNT - "
                                      "PERSON_STATEMENTSUM.CPRIMEAMOUNT;"));
    rowScripts.AddLine(QStringLiteral("Report.Variables['TotalInc'] := Report.Variables['TotalInc'] + PERSON_STATEMENTSUM.DPRIMEAMOUNT;"));
    rowScripts.AddLine(QStringLiteral("Report.Variables['TotalDec'] := Report.Variables['TotalDec'] + PERSON_STATEMENTSUM.CPRIMEAMOUNT;"));
    // A row with no transaction date carries no statement line, so its band is hidden and no empty
    // line prints.
    rowScripts.AddLine(QStringLiteral("TfrxBand(Sender).Visible := (PERSON_STATEMENTSUM.TRANSDATE <> Null)"));

    AddUsedColumn(PersonColumn(QStringLiteral("PERSONNO")), false);
    AddUsedColumn(PersonColumn(QStringLiteral("NAME")), false);
    AddUsedColumnEx(false, true, true, PersonLookupColumn(QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME")));
    for (const char* c : {"ADDRESSLINE1", "ADDRESSLINE2", "ZIPCODE", "CONTACT", "PHONE", "FAX", "EMAIL"})
        AddUsedColumn(PersonColumn(QLatin1String(c)), false);
    PayRptColumns(*this, {{"PERSON_STATEMENTSUM.INVOICENO", true},
                          {"PERSON_STATEMENTSUM.SOURCENO", false},
                          {"PERSON_STATEMENTSUM.TRANSDATE", true},
                          {"PERSON_STATEMENTSUM.DESCRIPTION", true},
                          {"PERSON_STATEMENTSUM.DPRIMEAMOUNT", true},
                          {"PERSON_STATEMENTSUM.CPRIMEAMOUNT", true}});
    // These columns have no query value to print; each shows the script expression in CUSTOMVALUE.
    // Only the running balance is a visible column, the others being there for the group header
    // and the footer lines, which pick them by CUSTOMFIELD number. PrepareRelatedTables finds the
    // first two by their exact expression text, so a change to either must be made there too.
    const struct {
        const char* Column;
        const TResString* Title;
        bool Shown;
        const char* Value;
    } carriers[] = {
        {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD1", &PayTxt::CAP_BALANCE, true, "Report.Variables['Balance']"},
        {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD2", &PayTxt::CAP_OPENING_BALANCE, false, "Report.Variables['OPBal']"},
        {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD3", &PayTxt::CAP_ENDING_BALANCE, false, "Report.Variables['EDBal']"},
        {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD4", &PayTxt::CAP_NET_CHANGE, false, "Report.Variables['EDBal'] - Report.Variables['OPBal']"},
        {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD5", &PayTxt::CAP_TOTAL_INCREASE, false, "Report.Variables['TotalInc']"},
        {"GET_REPORTCUSTOMFIELD.CUSTOMFIELD6", &PayTxt::CAP_TOTAL_DECREASE, false, "Report.Variables['TotalDec']"},
    };
    for (const auto& c : carriers) {
        const TRptNode column = AddUsedColumnTitled(QLatin1String(c.Column), c.Title->Text(), c.Shown);
        column.SetInteger("WIDTH", 100);
        column.SetText("CUSTOMVALUE", QLatin1String(c.Value));
    }
    const TRptNode basis = AddUsedColumn(QStringLiteral("PERSON_PRIMEANDBASE.BASECURR"), false);
    basis.SetInteger("WIDTH", 160);
    AddCurrencyCaptionScript(basis.List("USERSCRIPTS"));
    // The basis group's scripts read these four amounts by name to set the opening and ending
    // balance, so they must stay in the definition.
    for (const char* c : {"PERSON_PRIMEANDBASE.BBAMOUNT", "PERSON_PRIMEANDBASE.BBAMOUNTDC", "PERSON_PRIMEANDBASE.EBAMOUNT",
                          "PERSON_PRIMEANDBASE.EBAMOUNTDC"})
        AddUsedColumnEx(false, true, true, QLatin1String(c));
}

void TNvxReportPersonStatement::AddStatementGroups()
{
    const TRptNode groups = Definition().Child("REPORTGROUPS");
    groups.SetFlag("FIRSTCOLUMNSHOWASBLOCK", true);
    groups.SetInteger("DEVIDEDCOLUMN", 1);
    // Every person starts a new page.
    const TRptNode person = AddReportGroup(PersonColumn(QStringLiteral("PERSONNO")), QStringLiteral("ASC"), true, false, false, false,
                                           QString(), QString());
    person.SetFlag("PAGEBREAK", true);
    PayRptGroupColumns(person, {PersonColumn(QStringLiteral("NAME")), PersonColumn(QStringLiteral("ADDRESSLINE1")),
                                PersonColumn(QStringLiteral("CONTACT")), PersonColumn(QStringLiteral("PHONE")),
                                PersonColumn(QStringLiteral("FAX")), PersonColumn(QStringLiteral("EMAIL"))});
    // The currency basis: its opening and ending balance, and the running balance and totals
    // started again.
    const TRptNode basis = AddReportGroup(QStringLiteral("PERSON_PRIMEANDBASE.BASECURR"), QStringLiteral("ASC"), true, true, false, false,
                                          QString(), QString());
    // The opening balance sits in the group header beside the currency caption. The script written
    // in PrepareRelatedTables moves it under the balance column.
    PayRptGroupColumns(basis, {QStringLiteral("PERSON_PRIMEANDBASE.BASECURR"), QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2")});
    // These calls name no group, so they must come straight after the basis group is added. The
    // extra footer lines hang on the later of the two totals, the same place PrepareRelatedTables
    // uses when it restores them.
    AddGroupColumnTotal(QStringLiteral("PERSON_STATEMENTSUM.DPRIMEAMOUNT"));
    AddCurrencyFooterLines(AddGroupColumnTotal(QStringLiteral("PERSON_STATEMENTSUM.CPRIMEAMOUNT")));
    // Chooses the balances for the basis about to print. For a person whose currency is not the
    // home currency, BASECURR 0 takes BBAMOUNT and EBAMOUNT, and another value takes BBAMOUNTDC
    // and EBAMOUNTDC. For a person in the home currency, both bases take BBAMOUNT and EBAMOUNT.
    const TRptList scripts = basis.List("SCRIPTS");
    scripts.AddLine(Format(QStringLiteral("if (%s <> '%s') then begin"),
                           {PersonLookupColumn(QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME")), PersonAging::HomeCurrencyName()}));
    // The lines before an "else" end without a semicolon because Pascal allows none there. The
    // last three lines start the running balance from the opening balance and clear the totals;
    // without them a second basis or the next person would carry on from the previous figures.
    for (const char* line : {"  if (PERSON_PRIMEANDBASE.BASECURR = 0) then Report.variables['OPBal'] := PERSON_PRIMEANDBASE.BBAMOUNT",
                             "  else Report.variables['OPBal'] := PERSON_PRIMEANDBASE.BBAMOUNTDC;",
                             "  if (PERSON_PRIMEANDBASE.BASECURR = 0) then Report.variables['EDBal'] := PERSON_PRIMEANDBASE.EBAMOUNT",
                             "  else Report.variables['EDBal'] := PERSON_PRIMEANDBASE.EBAMOUNTDC;", "end else begin",
                             "  Report.variables['OPBal'] := PERSON_PRIMEANDBASE.BBAMOUNT;",
                             "  Report.variables['EDBal'] := PERSON_PRIMEANDBASE.EBAMOUNT;", "end;",
                             "Report.variables['Balance'] := Report.variables['OPBal'];", "Report.variables['TotalInc'] := 0;",
                             "Report.variables['TotalDec'] := 0;"})
        scripts.AddLine(QLatin1String(line));
    // Within a person and basis: by date, then by the kind of transaction.
    AddReportGroup(QStringLiteral("PERSON_STATEMENTSUM.TRANSDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    AddReportGroup(QStringLiteral("PERSON_STATEMENTSUM.SOURCETRANS"), QStringLiteral("ASC"), false, false, false, false, QString(),
                   QString());
}

// Writes a script that picks one of three captions. BASECURR 0 shows the prime-currency caption
// with the person's currency name. Otherwise a person in the home currency gets the base-currency
// caption, and a person in another currency gets the tax-base caption. The first two are filled in
// by the script's own Format while printing; the third is filled in here, so its currency name is
// fixed when the script is written.
void TNvxReportPersonStatement::AddCurrencyCaptionScript(const TRptList& scripts) const
{
    const QString c = PersonLookupColumn(QStringLiteral("CURRENCYID"), QStringLiteral("CURRENCYNAME"));
    const QString home = PersonAging::HomeCurrencyName();
    scripts.AddLine(QStringLiteral("if (PERSON_PRIMEANDBASE.BASECURR = 0) then begin"));
    // The caption ends up between single quotes in a Pascal literal, hence the QuotedText call
    // around it.
    scripts.AddLine(QStringLiteral("  TfrxMemoView(Sender).Memo.Text := Format('") + PersonAging::QuotedText(PayTxt::CAP_PRIME_CURRENCY.Text())
                    + QStringLiteral("',[") + c + QStringLiteral("]);"));
    scripts.AddLine(QStringLiteral("end else begin"));
    scripts.AddLine(Format(QStringLiteral("  if (%s = '%s') then begin"), {c, home}));
    scripts.AddLine(QStringLiteral("    TfrxMemoView(Sender).Memo.Text := Format('") + PersonAging::QuotedText(PayTxt::CAP_BASE_CURRENCY.Text())
                    + QStringLiteral("',[") + c + QStringLiteral("]);"));
    scripts.AddLine(QStringLiteral("  end else begin"));
    // With no company data the caption is still written, with an empty currency name in it.
    scripts.AddLine(Format(QStringLiteral("    TfrxMemoView(Sender).Memo.Text := '%s';"),
                           {PersonAging::QuotedText(Format(PayTxt::CAP_TAX_BASE_CURRENCY.Text(), {GetCompanyData() ? GetCompanyData()->DefaultCurrencyName
                                                                                                          : QString()}))}));
    scripts.AddLine(QStringLiteral("  end;"));
    scripts.AddLine(QStringLiteral("end;"));
}

// Builds the block under a basis in this order: an empty line, the person's name, the currency
// caption, five amounts from opening to ending balance, and an empty line. For an opening balance
// of 100, increases of 50 and decreases of 30, the amounts read 100, 50, 30, 20 and 120.
void TNvxReportPersonStatement::AddCurrencyFooterLines(const TRptNode& total) const
{
    const TRptList more = total.List("MOREFOOTER");
    more.Add();
    const TRptNode name = more.Add().Child("CENTERMEMO");
    name.SetText("ALIASNAME", PersonColumn(QStringLiteral("NAME")));
    name.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).AutoWidth := True;"));
    name.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).HAlign := haLeft;"));
    const TRptNode basis = more.Add().Child("CENTERMEMO");
    basis.SetText("ALIASNAME", QStringLiteral("PERSON_PRIMEANDBASE.BASECURR"));
    AddCurrencyCaptionScript(basis.List("SCRIPTS"));
    basis.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).AutoWidth := True;"));
    basis.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).HAlign := haLeft;"));
    // These calls append to the same MOREFOOTER list that "more" refers to, so their order is the
    // order of the lines, and the final Add falls below them.
    AddFooterAmountLine(total, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD2"), PayTxt::CAP_OPENING_BALANCE.Text());
    AddFooterAmountLine(total, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD5"), PayTxt::CAP_TOTAL_INCREASE.Text());
    AddFooterAmountLine(total, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD6"), PayTxt::CAP_TOTAL_DECREASE.Text());
    AddFooterAmountLine(total, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD4"), PayTxt::CAP_NET_CHANGE.Text());
    AddFooterAmountLine(total, QStringLiteral("GET_REPORTCUSTOMFIELD.CUSTOMFIELD3"), PayTxt::CAP_ENDING_BALANCE.Text());
    more.Add();
}

// The label memo is bound to the BASECURR column only to have a column to stand on; its script
// replaces the text with the label. The amount comes from the custom field in the right memo.
// Setting the font style to 0 in both clears bold and other styles.
void TNvxReportPersonStatement::AddFooterAmountLine(const TRptNode& total, const QString& customField, const QString& label) const
{
    const TRptNode line = total.List("MOREFOOTER").Add();
    const TRptNode center = line.Child("CENTERMEMO");
    center.SetText("ALIASNAME", QStringLiteral("PERSON_PRIMEANDBASE.BASECURR"));
    center.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(sender).FONT.STYLE := 0;"));
    center.List("SCRIPTS").AddLine(Format(QStringLiteral("TfrxMemoView(sender).Memo.Text := '%s';"), {PersonAging::QuotedText(label)}));
    // The caption takes the width of its words, as the name and currency lines above it do: in
    // the column's width "Total Penambahan" and "Total Pengurangan" would both read "Total".
    center.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).AutoWidth := True;"));
    center.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(Sender).HAlign := haLeft;"));
    const TRptNode right = line.Child("RIGHTMEMO");
    right.SetText("ALIASNAME", customField);
    right.List("SCRIPTS").AddLine(QStringLiteral("TfrxMemoView(sender).FONT.STYLE := 0;"));
}

// Brings the definition in line with its present options and column order before a run. It reads
// from the root passed in, not from Definition(), and so works on an object whose own DefineReport
// was never called, provided FPersonAlias is set.
void TNvxReportPersonStatement::PrepareRelatedTables(const TRptNode& root)
{
    TNvxReport::PrepareRelatedTables(root);
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    // The filter is written again because SHOWONLYWITHTRANS may have changed since the definition
    // was made. Position 0 is taken to be the person table.
    if (tables.Count() > 0)
        tables.Items(0).SetText("FIXEDFILTER", GetPersonFilter(root.Flag("SHOWONLYWITHTRANS")));
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    // The columns are found by their content, because their positions in this definition may
    // differ from those DefineReport gave them. A value of -1 means the column is gone, and its
    // step below is then skipped.
    int balance = -1, opening = -1, basis = -1;
    for (int i = 0; i < columns.Count(); ++i) {
        const TRptNode c = columns.Items(i);
        if (c.Text("CUSTOMVALUE") == QLatin1String("Report.Variables['Balance']"))
            balance = i;
        else if (c.Text("CUSTOMVALUE") == QLatin1String("Report.Variables['OPBal']"))
            opening = i;
        else if (c.Text("ALIASNAME") == QLatin1String("PERSON_PRIMEANDBASE.BASECURR"))
            basis = i;
    }
    if (opening >= 0) {
        const TRptList scripts = columns.Items(opening).List("USERSCRIPTS");
        // Clearing first keeps repeated preparations from piling up lines. If the balance column
        // has been removed, the opening balance is left with no script and stays in its own place.
        scripts.Clear();
        // An opening balance in a group header prints under the balance column.
        if (balance >= 0) {
            scripts.AddLine(QStringLiteral("if (TfrxMemoView(Sender).Parent is TfrxGroupHeader) then begin"));
            // Column objects are counted from 1 and the list from 0, so a balance column at index
            // 16 is addressed as Column17.
            scripts.AddLine(Format(QStringLiteral("  TfrxMemoView(Sender).left := Column%d.left;"), {balance + 1}));
            scripts.AddLine(Format(QStringLiteral("  TfrxMemoView(Sender).width := Column%d.width;"), {balance + 1}));
            scripts.AddLine(QStringLiteral("end;"));
        }
    }
    if (basis >= 0) {
        const TRptList scripts = columns.Items(basis).List("USERSCRIPTS");
        // The caption script holds currency names and texts as fixed strings, so it is written
        // afresh for the run.
        scripts.Clear();
        AddCurrencyCaptionScript(scripts);
    }
    // Footer lines lost when the group's totals were changed come back on the last total, once.
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    // The search stops at the first total that already has footer lines. With two totals and no
    // footer lines, the first pass does nothing and the second, at index 1 of 2, adds them. A
    // basis group without totals gets none, as there is nothing to hang them on.
    for (int g = 0; g < groups.Count(); ++g) {
        if (groups.Items(g).Text("ALIASNAME") != QLatin1String("PERSON_PRIMEANDBASE.BASECURR"))
            continue;
        const TRptList totals = groups.Items(g).List("GROUPCOLUMNTOTAL");
        for (int t = 0; t < totals.Count(); ++t) {
            if (PersonAging::HasFooterLines(totals.Items(t)))
                break;
            if (t == totals.Count() - 1)
                AddCurrencyFooterLines(totals.Items(t));
        }
        break;
    }
}

TNvxReportVendorStatement::TNvxReportVendorStatement()
{
    // A fresh object that prepares a run knows its person table too.
    FPersonAlias = QStringLiteral("VENDOR");
}

QString TNvxReportVendorStatement::GetReportTitle() { return PayTxt::VS_TITLE.Text(); }
QString TNvxReportVendorStatement::GetReportDescription() { return PayTxt::VS_DESC.Text(); }
bool TNvxReportVendorStatement::HasViewRight() const { return PayRptRight("VENDORR"); }

// The alias must be in place before the inherited DefineReport, which builds its table, column and
// group names from it.
void TNvxReportVendorStatement::DefineReport()
{
    FPersonAlias = QStringLiteral("VENDOR");
    Definition().SetText("TEXTONLYWITHTRANS", Format(PayTxt::VS_ONLY_WITH_TRANS.Text(), {PayTxt::VS_VENDOR.Text()}));
    TNvxReportPersonStatement::DefineReport();
}

// ------------------------------------------------------------------ outstanding payables

QString TNvxReportOutstandingPayable::GetReportTitle() { return PayTxt::OP_TITLE.Text(); }
QString TNvxReportOutstandingPayable::GetReportDescription() { return PayTxt::OP_DESC.Text(); }
bool TNvxReportOutstandingPayable::HasViewRight() const { return PayRptRight("PURCHASER"); }

void TNvxReportOutstandingPayable::DefineReport()
{
    TNvxVendorAPReport::DefineReport();
    const TRptNode root = Definition();
    const QString date = QStringLiteral("PARAMDATE1");
    // An invoice stays when either owing amount differs from zero, so one with OWING 0 and OWINGDC
    // 12.50 is still listed. Both must be non-null, and invoices dated after the report date are
    // left out. The condition reads OWING_PI, so it depends on the join of that table below.
    AddRelatedTable(QStringLiteral("APINV"), QString(),
                    Format(QStringLiteral("AND (NOT OWING_PI.OWING IS NULL AND NOT OWING_PI.OWINGDC IS NULL) AND (OWING_PI.OWING<>0 OR "
                                          "OWING_PI.OWINGDC<>0) AND APINV.INVOICEDATE<=%s"),
                           {date}),
                    QString());
    AddRelatedTable(QStringLiteral("GET_TERMSDUE"), QString(), QString(),
                    Format(QStringLiteral("(APINV.APINVOICEID, APINV.INVOICEDATE, %s, APINV.TERMSID) ON GET_TERMSDUE.TERMID=APINV.TERMSID"),
                           {date}));
    AddRelatedTable(QStringLiteral("OWING_PI"), QString(), QString(),
                    Format(QStringLiteral("(%s, APINV.APINVOICEID) ON OWING_PI.APINVOICEID=APINV.APINVOICEID"), {date}));
    // The report has a single date, so it serves as both ends of the period that the time labels
    // take.
    AddRelatedTable(QStringLiteral("GET_PROPERTYOFTIME"), QString(), QString(),
                    Format(QStringLiteral("(APINV.INVOICEDATE, %s, %s) ON APINV.INVOICEDATE=GET_PROPERTYOFTIME.PROPERTYDATE"), {date, date}));
    PayRptColumns(*this, {{"APINV.INVOICENO", true},
                          {"APINV.INVOICEDATE", true},
                          {"GET_TERMSDUE.DUEDATE", true},
                          {"APINV.INVOICEAMOUNT", true},
                          {"OWING_PI.OWING", true},
                          {"OWING_PI.OWINGDC", true},
                          {"GET_TERMSDUE.AGEFRDUE", true}});
    AddReportGroup(QStringLiteral("APINV_VENDORID_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, false, QString(),
                   QString());
    // These totals belong to the currency group added just before. The same three are asked for
    // again after the vendor group, which gives a subtotal per vendor inside the total per
    // currency.
    for (const char* t : {"APINV.INVOICEAMOUNT", "OWING_PI.OWING", "OWING_PI.OWINGDC"})
        AddGroupColumnTotal(QLatin1String(t));
    const TRptNode vendor =
        AddReportGroup(QStringLiteral("APINV_VENDORID.PERSONNO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    PayRptGroupColumns(vendor, {QStringLiteral("APINV_VENDORID.PERSONNO"), QStringLiteral("APINV_VENDORID.NAME")});
    for (const char* t : {"APINV.INVOICEAMOUNT", "OWING_PI.OWING", "OWING_PI.OWINGDC"})
        AddGroupColumnTotal(QLatin1String(t));
    AddReportGroup(QStringLiteral("APINV.INVOICEDATE"), QStringLiteral("ASC"), false, false, false, false, QString(), QString());
    // The totals stop at the currency, since a grand total would add different currencies
    // together.
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
    // Set to 0 here, where PARAMDATE1 is the one date used; the statement and payment reports,
    // which read both dates, set 1.
    root.SetInteger("OPTIONPARAMDATE", 0);
}

// ------------------------------------------------------------------ vendor payments

QString TNvxReportVendorPaymentListDetail::GetReportTitle() { return PayTxt::VPD_TITLE.Text(); }
QString TNvxReportVendorPaymentListDetail::GetReportDescription() { return PayTxt::VPD_DESC.Text(); }
bool TNvxReportVendorPaymentListDetail::HasViewRight() const { return PayRptRight("MAKEPAYMENTR"); }

void TNvxReportVendorPaymentListDetail::DefineReport()
{
    TNvxVendorAPReport::DefineReport();
    const TRptNode root = Definition();
    // GET_APCHEQDET brings the invoices of a payment, giving one row per invoice paid.
    // GET_DISCACC_VP then looks up the discount accounts for each of those rows.
    PayRptPaymentTables(*this, {{"GET_APCHEQDET", "(APCHEQ.CHEQUEID) ON APCHEQ.CHEQUEID=APCHEQ.CHEQUEID"},
                                {"GET_DISCACC_VP", "(GET_APCHEQDET.INVCHQID) ON GET_DISCACC_VP.INVCHEQ_ID=GET_APCHEQDET.INVCHQID"},
                                {"GET_APCHEQAMOUNT", "(GET_APCHEQDET.CHEQUEID) ON APCHEQ.CHEQUEID=GET_APCHEQAMOUNT.APCHEQUEID"}});
    // The cheque amount is joined by payment and so repeats on each of its invoice rows. Summing
    // it would count a payment of 300 for three invoices as 900, which is why the totals below use
    // the invoice-level amounts instead.
    PayRptColumns(*this, {{"GET_APCHEQDET.INVOICENO", true},
                          {"GET_APCHEQDET.INVOICEDATE", true},
                          {"GET_APCHEQDET.TOTALPAID", true},
                          {"GET_APCHEQDET.PAYMENTAMT", true},
                          {"GET_APCHEQDET.DISCOUNTTOT", true},
                          {"GET_DISCACC_VP.LIST_ACCNO", true},
                          {"GET_APCHEQAMOUNT.CHEQUEAMOUNT", false}});
    // Payments by the currency of the paying bank account.
    AddReportGroup(QStringLiteral("APCHEQ_BANKACCNT_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, true, QString(), QString());
    // The payment's own data goes into this group's header, so number, date, cheque, vendor and
    // bank print once above the invoices it paid.
    const TRptNode payment =
        AddReportGroup(QStringLiteral("APCHEQ.SEQUENCENO"), QStringLiteral("ASC"), true, true, false, false, QString(), QString());
    PayRptGroupColumns(payment, {QStringLiteral("APCHEQ.SEQUENCENO"), QStringLiteral("APCHEQ.PAYMENTDATE"), QStringLiteral("APCHEQ.CHEQUENO"),
                                 QStringLiteral("APCHEQ.CHEQUEDATE"), QStringLiteral("APCHEQ_VENDORID.NAME"),
                                 QStringLiteral("APCHEQ_BANKACCNT.ACCOUNTNAME")});
    for (const char* t : {"GET_APCHEQDET.TOTALPAID", "GET_APCHEQDET.PAYMENTAMT", "GET_APCHEQDET.DISCOUNTTOT"})
        AddGroupColumnTotal(QLatin1String(t));
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

QString TNvxReportVendorPaymentSummary::GetReportTitle() { return PayTxt::VPS_TITLE.Text(); }
QString TNvxReportVendorPaymentSummary::GetReportDescription() { return PayTxt::VPS_DESC.Text(); }
bool TNvxReportVendorPaymentSummary::HasViewRight() const { return PayRptRight("MAKEPAYMENTR"); }

void TNvxReportVendorPaymentSummary::DefineReport()
{
    TNvxVendorAPReport::DefineReport();
    const TRptNode root = Definition();
    // Both joins start from the cheque and leave out the invoice details, so a payment stays on
    // one row. That is what lets CHEQUEAMOUNT be totalled per currency further down.
    PayRptPaymentTables(*this, {{"GET_APCHEQAMOUNT", "(APCHEQ.CHEQUEID) ON APCHEQ.CHEQUEID = GET_APCHEQAMOUNT.APCHEQUEID"},
                                {"DISCOUNT_APCHEQ", "(APCHEQ.CHEQUEID) ON APCHEQ.CHEQUEID = DISCOUNT_APCHEQ.CHEQUEID"}});
    PayRptColumns(*this, {{"APCHEQ.SEQUENCENO", true},
                          {"APCHEQ.PAYMENTDATE", true},
                          {"APCHEQ.CHEQUENO", true},
                          {"APCHEQ.CHEQUEDATE", true},
                          {"APCHEQ_VENDORID.NAME", true},
                          {"GET_APCHEQAMOUNT.CHEQUEAMOUNT", true},
                          {"APCHEQ.RATE", true},
                          {"DISCOUNT_APCHEQ.TOTALDISCOUNT", false}});
    // Payments by the currency of the paying bank account.
    AddReportGroup(QStringLiteral("APCHEQ_BANKACCNT_CURRENCYID.CURRENCYNAME"), QStringLiteral("ASC"), true, true, false, true, QString(), QString());
    AddGroupColumnTotal(QStringLiteral("GET_APCHEQAMOUNT.CHEQUEAMOUNT"));
    root.SetInteger("OPTIONPARAMDATE", 1);
    root.Child("REPORTGRANDTOTAL").SetFlag("VISIBLE", false);
}

// ------------------------------------------------------------------ payables aging

namespace {

// The names are built on the first call and then shared, so defining and preparing an aging report
// work with the same tables. The values are positional and must follow the member order of
// TAgingSide.
const PersonAging::TAgingSide& PayablesAging()
{
    static const PersonAging::TAgingSide side{QStringLiteral("AP_AGINGPAYMENT"), QStringLiteral("AP_AGINGPAYDET"), QStringLiteral("APINV"),
                                              QStringLiteral("APINVOICEID"),     QStringLiteral("VENDORID"),       QStringLiteral("GET_OTHERAPINVDATA")};
    return side;
}

} // namespace

QString TNvxReportAPAgingDet::GetReportTitle() { return PayTxt::APD_TITLE.Text(); }
QString TNvxReportAPAgingDet::GetReportDescription() { return PayTxt::APD_DESC.Text(); }

void TNvxReportAPAgingDet::DefineReport()
{
    TNvxVendorAPReport::DefineReport();
    // Set after the inherited DefineReport so that this value is the one that stands. The aging
    // summary leaves the flag as it inherits it.
    Definition().SetFlag("ANALYSISABILITY", false);
    PersonAging::DefineAgingDetail(*this, PayablesAging());
}

// The inherited preparation runs first and the aging step then works on its result.
// PrepareAgingDetail belongs with DefineAgingDetail, and both must be given the same side.
void TNvxReportAPAgingDet::PrepareRelatedTables(const TRptNode& root)
{
    TNvxVendorAPReport::PrepareRelatedTables(root);
    PersonAging::PrepareAgingDetail(root, PayablesAging());
}

QString TNvxReportAPAgingSummary::GetReportTitle() { return PayTxt::APS_TITLE.Text(); }
QString TNvxReportAPAgingSummary::GetReportDescription() { return PayTxt::APS_DESC.Text(); }

void TNvxReportAPAgingSummary::DefineReport()
{
    TNvxVendorAPReport::DefineReport();
    PersonAging::DefineAgingSummary(*this, PayablesAging());
}

// Pairs with DefineAgingSummary in the same way, on the tables of the same side.
void TNvxReportAPAgingSummary::PrepareRelatedTables(const TRptNode& root)
{
    TNvxVendorAPReport::PrepareRelatedTables(root);
    PersonAging::PrepareAgingSummary(root, PayablesAging());
}

// The query objects are registered before the reports that draw on them. A new report class has to
// be added to this list to be known to the registry. TNvxReportPersonStatement is not in it, as it
// has no person type of its own and serves as a base.
void RegisterPayablesReports()
{
    RegisterPayablesReportObjects();
    ReportClassRegistry().RegisterReportClasses(
        {&ReportClassOf<TNvxReportVendorStatement>(), &ReportClassOf<TNvxReportOutstandingPayable>(),
         &ReportClassOf<TNvxReportVendorPaymentListDetail>(), &ReportClassOf<TNvxReportVendorPaymentSummary>(),
         &ReportClassOf<TNvxReportAPAgingSummary>(), &ReportClassOf<TNvxReportAPAgingDet>()});
}
