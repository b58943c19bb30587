/*
 * Describes the stored procedures behind the ledger reports as query objects for the report
 * generator; nothing here runs a query. Each DefineFields runs the base definition, names the
 * procedure and its key column, then binds properties to result columns through one shared helper,
 * and some go on to add drill lines, a value list or group orders. Column and procedure names are
 * repeated as plain strings in the joins, scripts and aliases of the reports, so the two sides
 * have to change together. RegisterLedgerReportObjects enters the classes in the object registry,
 * and RegisterLedgerReports calls it before it registers the report classes.
 */
#include "reports/ledger/LedgerReportObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/framework/ReportConst.h"
#include "reports/ledger/LedgerReportText.h"
#include "rtl/Format.h"

namespace GLTxt = LedgerReportText;

// A query object needs a line here and an entry in RegisterLedgerReportObjects at the end; both
// places list the same eight classes.
NV_IMPLEMENT_CLASS(TNvObjView_TrialBalance, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_TrialBalance>, {})
NV_IMPLEMENT_CLASS(TNvObjView_TrialBalance_Classic, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjView_TrialBalance_Classic>, {})
NV_IMPLEMENT_CLASS(TNvObjGLACCOUNT_INDENTED_VER3, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGLACCOUNT_INDENTED_VER3>, {})
NV_IMPLEMENT_CLASS(TNvObjLookup_GLDetail, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjLookup_GLDetail>, {})
NV_IMPLEMENT_CLASS(TNvObjBlankStringField, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjBlankStringField>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_ChangeSaldo, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_ChangeSaldo>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_PropertyofTime, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_PropertyofTime>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_SaldoAccount, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_SaldoAccount>, {})

namespace {

// Column name, caption (empty: no report column) and width (0: the property's default).
struct GLRptColumn {
    // Points at a member of the object whose DefineFields is running; the row owns nothing and is
    // read only during that call.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 0;
};

// Writes straight through the property pointers. The caption is set even when it is empty, so an
// empty one replaces whatever caption the property had.
void GLRptColumns(std::initializer_list<GLRptColumn> columns)
{
    for (const GLRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        c.Prop->SetCaption(c.Caption);
        // A row without a width, such as BDEBIT, skips this and keeps the property's own width;
        // BASEDEBET sets 100.
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

// Builds one caption from two texts, read at the moment of the call: "%s (%s)" with debit and
// prime gives the debit text followed by the prime text in brackets.
QString GLRptPair(const char* format, const TResString& first, const TResString& second)
{
    return Format(QLatin1String(format), {first.Text(), second.Text()});
}

// Gives "PAGENAME##TNvxReportGLDetail", with nothing between the two # signs. The last part is the
// class name of the ledger detail report, so renaming that class means changing this string too.
QString GLRptDetailPage()
{
    return Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QStringLiteral("TNvxReportGLDetail")});
}

// Gives for instance PARAMDATE1#=#'TABLE_PARAMDATE1'. The quoted word is a placeholder for a date,
// not a date itself.
QString GLRptDateLine(const char* param, const char* word)
{
    return Format(QStringLiteral("%s#=#'%s'"), {QLatin1String(param), QLatin1String(word)});
}

// The report drill of a trial-balance amount: the ledger detail of the row's account over the
// two dates the words give, on rows of detail accounts only. The debit property gets the lines,
// the credit property a copy.
void GLRptTrialBalanceDrill(TNvObjectProperty& debit, TNvObjectProperty& credit, const char* firstDate, const char* secondDate)
{
    // A reference to the debit property's own list: filling it fills the script. It is cleared
    // first so that defining the fields again does not double the lines.
    QStringList& lines = debit.DrillDownScript();
    lines.clear();
    // The condition reads ISCHILD.CHILDCOUNT, so a report that shows these amounts must join
    // ISCHILD, as GLRptTreeTables does. BEGIN and END enclose the page, account and date lines
    // together.
    lines << QStringLiteral("IF (ISCHILD.CHILDCOUNT=0) THEN BEGIN") << GLRptDetailPage()
          << QStringLiteral("GLACCNT.GLACCOUNT#LIKE#GLACCNT.GLACCOUNT") << GLRptDateLine("PARAMDATE1", firstDate)
          << GLRptDateLine("PARAMDATE2", secondDate) << QStringLiteral("END;");
    // The lines are stored with the drill-down flag off, whereas the columns of
    // TNvObjLookup_GLDetail carry theirs with the flag on.
    debit.SetDrillDown(false);
    credit.SetDrillDown(false);
    credit.DrillDownScript() = lines;
}

} // namespace

// Paired by position with LedgerSourceTexts: both lists have 21 entries, and GLRO at index 13
// meets SRC_ROLL_OVER at index 13. A new code goes into both lists at the same place, and has to
// fit the five characters of the SourceTrans property.
QStringList LedgerSourceCodes()
{
    return {QStringLiteral("APINV"), QStringLiteral("APCHQ"), QStringLiteral("APRCV"), QStringLiteral("APORD"), QStringLiteral("APRTR"),
            QStringLiteral("ARINV"), QStringLiteral("ARPMT"), QStringLiteral("ARDLV"), QStringLiteral("ARORD"), QStringLiteral("ARRTR"),
            QStringLiteral("GLPMT"), QStringLiteral("GLDPT"), QStringLiteral("GLJV"),  QStringLiteral("GLRO"),  QStringLiteral("FAACQ"),
            QStringLiteral("FADIS"), QStringLiteral("FADPR"), QStringLiteral("PEUGL"), QStringLiteral("PEDPR"), QStringLiteral("PRJOB"),
            QStringLiteral("ITADJ")};
}

QStringList LedgerSourceTexts()
{
    using namespace ReportConst;
    // Two constants are spelled unlike their codes: STR_APODR names APORD and STR_ARODR names
    // ARORD. Four names come from the ledger's own texts, the others from ReportConst.
    return {STR_APINV.Text(), STR_APCHQ.Text(), STR_APRCV.Text(), STR_APODR.Text(), STR_APRTR.Text(),
            STR_ARINV.Text(), STR_ARPMT.Text(), STR_ARDLV.Text(), STR_ARODR.Text(), STR_ARRTR.Text(),
            STR_GLPMT.Text(), STR_GLDPT.Text(), STR_GLJV.Text(), GLTxt::SRC_ROLL_OVER.Text(), STR_FAACQ.Text(),
            STR_FADIS.Text(), GLTxt::SRC_DEPRECIATION.Text(), GLTxt::SRC_PERIOD_END_GAIN_LOSS.Text(),
            GLTxt::SRC_PERIOD_END_DEPRECIATION.Text(), STR_PRJOB.Text(), STR_ITADJ.Text()};
}

// ------------------------------------------------------------------ trial balances

void TNvObjView_TrialBalance::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_TRIALBALANCE"));
    // The account column is called ACCNO in this procedure, so the trial balance joins
    // GLACCNT.GLACCOUNT to ACCNO and not to a GLACCOUNT column.
    SetKeyField(QStringLiteral("ACCNO"));
    GLRptColumns({{&AccNo, "ACCNO", QString()},
                  {&AccName, "ACCNAME", QString()},
                  {&BaseDebet, "BASEDEBET", GLRptPair("%s %s", GLTxt::CAP_OP_BAL, GLTxt::CAP_DEBIT), 100},
                  {&BaseKredit, "BASEKREDIT", GLRptPair("%s %s", GLTxt::CAP_OP_BAL, GLTxt::CAP_CREDIT), 100},
                  {&AccDebet, "ACCDEBET", GLTxt::CAP_CHANGE_DEBIT.Text(), 100},
                  {&AccKredit, "ACCKREDIT", GLTxt::CAP_CHANGE_CREDIT.Text(), 100},
                  {&JmlDebet, "JMLDEBET", GLRptPair("%s %s", GLTxt::CAP_END_BAL, GLTxt::CAP_DEBIT), 100},
                  {&JmlKredit, "JMLKREDIT", GLRptPair("%s %s", GLTxt::CAP_END_BAL, GLTxt::CAP_CREDIT), 100}});
    // The opening amounts open the ledger from 1 January of the start date's year up to the
    // start date, the movement the period itself; the ending balances open nothing.
    GLRptTrialBalanceDrill(BaseDebet, BaseKredit, "FIRSTDATE_TABLE_PARAMDATE1", "TABLE_PARAMDATE1");
    // For a period of 1 to 31 March these amounts open the ledger from 1 to 31 March, while the
    // opening amounts above reach from 1 January to 1 March.
    GLRptTrialBalanceDrill(AccDebet, AccKredit, "TABLE_PARAMDATE1", "TABLE_PARAMDATE2");
}

// With an as-of date of 20 March the debit and credit open the ledger from 1 to 20 March. Balance
// gets no drill lines; the classic trial balance fetches it as a hidden column.
void TNvObjView_TrialBalance_Classic::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("VIEW_TRIALBALANCE_CLASSIC"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    GLRptColumns({{&DebitTribal, "DEBITTRIBAL", GLTxt::CAP_DEBIT.Text(), 120},
                  {&KreditTribal, "KREDITTRIBAL", GLTxt::CAP_CREDIT.Text(), 120},
                  {&Balance, "BALANCE", GLTxt::CAP_BALANCE.Text(), 120}});
    // From the first day of the as-of date's month to the as-of date.
    GLRptTrialBalanceDrill(DebitTribal, KreditTribal, "FIRSTDATEMONTH_TABLE_PARAMDATE1", "TABLE_PARAMDATE1");
}

void TNvObjGLACCOUNT_INDENTED_VER3::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GLACCOUNT_INDENTED_VER3"));
    // The key serves the join to GLACCNT and has no property of its own here; ACCOUNT_INDENT is
    // what GLRptTreeGroups sorts by.
    SetKeyField(QStringLiteral("GLACCOUNT"));
    GLRptColumns({{&Account_Indent, "ACCOUNT_INDENT", ReportConst::STR_IndentLevel_Child.Text()}});
}

// ------------------------------------------------------------------ ledger detail and summary

void TNvObjLookup_GLDetail::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    // The reports' joins, aliases and scripts repeat this exact spelling, so it cannot be changed
    // here alone.
    SetTableName(QStringLiteral("LOOKUP_GLDETIL"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_GLHistory"));
    // BEGBAL and STATUS_BEGBAL belong to the account rather than to a line: the ledger detail
    // prints them in its account group header and starts the running balance from BEGBAL.
    GLRptColumns({{&SourceNo, "SOURCENO", GLTxt::CAP_SOURCE_NO.Text(), 100},
                  {&Description, "DESCRIPTION", GLTxt::CAP_DESCRIPTION.Text(), 280},
                  {&BDebit, "BDEBIT", GLTxt::CAP_DEBIT.Text()},
                  {&BCredit, "BCREDIT", GLTxt::CAP_CREDIT.Text()},
                  {&PDebit, "PDEBIT", GLRptPair("%s (%s)", GLTxt::CAP_DEBIT, GLTxt::CAP_PRIME)},
                  {&PCredit, "PCREDIT", GLRptPair("%s (%s)", GLTxt::CAP_CREDIT, GLTxt::CAP_PRIME)},
                  {&Rate, "RATE", GLTxt::CAP_RATE.Text()},
                  {&GLAccount, "GLACCOUNT", QString()},
                  {&TransDate, "TRANSDATE", GLTxt::CAP_DATE.Text()},
                  {&TransType, "TRANSTYPE", GLTxt::CAP_TYPE.Text()},
                  {&Source, "SOURCE", QString()},
                  {&InvoiceNo, "INVOICENO", GLTxt::CAP_INVOICE_NO.Text()},
                  {&BegBal, "BEGBAL", GLTxt::CAP_BEGINNING_BALANCE.Text(), 100},
                  {&Status_BegBal, "STATUS_BEGBAL", GLTxt::CAP_STATUS.Text()},
                  {&PersonID, "PERSONID", GLRptPair("%s/%s", GLTxt::CAP_CUSTOMER, GLTxt::CAP_VENDOR)},
                  {&DeptId, "DEPTID", GLTxt::CAP_DEPT.Text()},
                  {&ProjectID, "PROJECTID", GLTxt::CAP_PROJECT.Text()},
                  {&SourceTrans, "SOURCETRANS", GLTxt::CAP_SOURCE.Text(), 120},
                  {&TxDescription, "TXDESCRIPTION", GLTxt::CAP_SOURCE_DESCRIPTION.Text()}});
    // Codes and names are matched by position, so a cell holding APINV shows the text of
    // STR_APINV.
    NvSetCoded(SourceTrans, LedgerSourceCodes(), LedgerSourceTexts());
    // A ledger line opens its document, on the page its source kind selects.
    const QStringList drill{Format(QStringLiteral("%s##SELFTABLE.SOURCETRANS"), {QStringLiteral("TRANSACTION")})};
    // Thirteen of the nineteen columns open the document. GLAccount, Source, PersonID, DeptId,
    // ProjectID and TxDescription are left out and get no drill lines here.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{
             &SourceTrans, &SourceNo, &Description, &BDebit, &BCredit, &PDebit, &PCredit, &Rate, &TransDate, &TransType,
             &InvoiceNo, &BegBal, &Status_BegBal}) {
        p->SetDrillDown(true);
        p->DrillDownScript() = drill;
    }
}

void TNvObjBlankStringField::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("BLANKSTRINGFIELD"));
    SetKeyField(QStringLiteral("PKFIELD"));
    // The ledger detail joins this object to every line, gives the column a balance caption in
    // place of this one, and writes its running balance into the cell.
    GLRptColumns({{&StringField, "STRINGFIELD", GLTxt::CAP_STRING_FIELD.Text()}});
}

void TNvObjGet_ChangeSaldo::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_CHANGESALDO"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    GLRptColumns({{&ChangeDebit, "CHANGEDEBIT", GLTxt::CAP_CHANGE_DEBIT.Text(), 120},
                  {&ChangeKredit, "CHANGEKREDIT", GLTxt::CAP_CHANGE_CREDIT.Text(), 120},
                  {&GLAccount, "GLACCOUNT", QString()},
                  {&BegBal, "BEGBAL", GLTxt::CAP_BEGINNING_BALANCE.Text(), 120},
                  {&EndBal, "ENDBAL", GLTxt::CAP_ENDING_BALANCE.Text(), 120},
                  {&NetChange, "NETCHANGE", ReportConst::STR_NETCHG.Text(), 120}});
    // Every amount opens the ledger detail of exactly the row's account over the same period,
    // parents included.
    QStringList& lines = ChangeDebit.DrillDownScript();
    // This is ChangeDebit's own list, emptied first so that a second definition does not append to
    // the first.
    lines.clear();
    // Matches the account with = and has no child-count condition around it, unlike the trial
    // balance drill, so a parent row opens the detail for its own number.
    lines << GLRptDetailPage() << QStringLiteral("GLACCNT.GLACCOUNT#=#GLACCNT.GLACCOUNT")
          << GLRptDateLine("PARAMDATE1", "TABLE_PARAMDATE1") << GLRptDateLine("PARAMDATE2", "TABLE_PARAMDATE2");
    // ChangeDebit is in the loop as well: assigning its list to itself changes nothing, and the
    // flag is set for it along with the others.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&ChangeDebit, &ChangeKredit, &BegBal, &EndBal, &NetChange}) {
        p->SetDrillDown(false);
        p->DrillDownScript() = lines;
    }
}

// ------------------------------------------------------------------ shared query objects

void TNvObjGet_PropertyofTime::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_PROPERTYOFTIME"));
    SetKeyField(QStringLiteral("PROPERTYDATE"));
    // The labels are text properties, so sorting by them would put April before January; hence the
    // group orders below.
    GLRptColumns({{&ReportDate, "REPORTDATE", GLTxt::CAP_DATE.Text()},
                  {&ReportWeek, "REPORTWEEK", GLTxt::CAP_WEEK.Text()},
                  {&ReportPeriod, "REPORTPERIOD", GLTxt::CAP_MONTH.Text()},
                  {&ReportQuarter, "REPORTQUARTER", GLTxt::CAP_QUARTER.Text()},
                  {&ReportYear, "REPORTYEAR", GLTxt::CAP_YEAR.Text()},
                  {&MonthComp, "MONTHCOMP", GLTxt::CAP_MONTH_COMPARE.Text()},
                  {&QuarterComp, "QUARTERCOMP", GLTxt::CAP_QUARTER_COMPARE.Text()}});
    // Each label orders by the procedure's numbers (the generator puts the table's alias for
    // TABLENAME).
    const struct {
        TNvObjectProperty* Prop;
        // Year comes before month or quarter where the label includes the year. MONTHCOMP and
        // QUARTERCOMP order by month or quarter alone, which brings the same month of different
        // years together.
        const char* Order;
    } orders[] = {{&ReportDate, "%s.PROPERTYDATE"},       {&ReportWeek, "%s.PROPERTYDATE"},
                  {&ReportPeriod, "%s.VYEAR, %s.VPERIOD"}, {&ReportQuarter, "%s.VYEAR, %s.VQUARTER"},
                  {&ReportYear, "%s.VYEAR"},               {&MonthComp, "%s.VPERIOD"},
                  {&QuarterComp, "%s.VQUARTER"}};
    // Replacing fills every %s in the template from one value: "%s.VYEAR, %s.VPERIOD" becomes
    // "TABLENAME.VYEAR, TABLENAME.VPERIOD".
    const QString table = QStringLiteral("TABLENAME");
    for (const auto& o : orders)
        o.Prop->SetGroupExpression(QString::fromLatin1(o.Order).replace(QLatin1String("%s"), table));
}

void TNvObjGet_SaldoAccount::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_SALDOACCOUNT"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    // The PriceAmount property reads the column PRIMEAMOUNT. The two names differ, so this row is
    // what ties them together.
    GLRptColumns({{&BaseAmount, "BASEAMOUNT", QString()},
                  {&PriceAmount, "PRIMEAMOUNT", ReportConst::STR_BANKBAL_AT.Text()},
                  {&GLAccount, "GLACCOUNT", QString()},
                  {&Balance, "BALANCE", GLTxt::CAP_BALANCE.Text()}});
}

void RegisterLedgerReportObjects()
{
    // Hands over class descriptions, not objects. The child-count object ISCHILD is not among
    // them; RegisterLedgerReports brings it in with the inventory objects.
    TRegisterObject& registry = TRegisterObject::Instance();
    registry.RegisterClasses({&TNvObjView_TrialBalance::ClassInfo(), &TNvObjView_TrialBalance_Classic::ClassInfo(),
                              &TNvObjGLACCOUNT_INDENTED_VER3::ClassInfo()});
    registry.RegisterClasses({&TNvObjLookup_GLDetail::ClassInfo(), &TNvObjBlankStringField::ClassInfo(),
                              &TNvObjGet_ChangeSaldo::ClassInfo()});
    registry.RegisterClasses({&TNvObjGet_PropertyofTime::ClassInfo(), &TNvObjGet_SaldoAccount::ClassInfo()});
}
