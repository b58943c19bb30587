/*
 * Describes six selectable procedures to the report generator and registers their classes. Each
 * DefineFields runs the base's first, then sets the table name and key, and binds the member
 * properties to result columns through JRptColumns. Value lists and drill lines are added to the
 * properties after that. The column names given here are the ones that report definitions use in
 * their aliases, so a name changed here must be changed there as well.
 * RegisterJournalReportObjects makes the classes known to the object registry.
 */
#include "reports/ledger/JournalReportObjects.h"

#include "model/NvObject.h"
#include "model/objects/NvObjDefine.h"
#include "reports/ledger/JournalReportText.h"
#include "rtl/Format.h"

namespace JTxt = JournalReportText;

// Each line ties a class to its parent's class information and to a factory that creates it. A
// further query object needs a line here and an entry in RegisterJournalReportObjects.
NV_IMPLEMENT_CLASS(TNvObjGet_CRDR, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_CRDR>, {})
NV_IMPLEMENT_CLASS(TNvObjGet_Department_Indent, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGet_Department_Indent>, {})
NV_IMPLEMENT_CLASS(TNvObjGLHistDistinct, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGLHistDistinct>, {})
NV_IMPLEMENT_CLASS(TNvObjJV_Debit_Credit, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjJV_Debit_Credit>, {})
NV_IMPLEMENT_CLASS(TNvObjGET_UNREALIZEDETAIL, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGET_UNREALIZEDETAIL>, {})
NV_IMPLEMENT_CLASS(TNvObjGET_REALIZEDETAIL, &TNvCustomObjSPROC::ClassInfo(), &NvFactory<TNvObjGET_REALIZEDETAIL>, {})

namespace {

// Column name, caption (empty: no report column) and width (0: the property's default).
struct JRptColumn {
    // Points at a member of the object whose DefineFields is running; the entry does not own it
    // and is needed only during the JRptColumns call.
    TNvObjectProperty* Prop;
    const char* Column;
    QString Caption;
    int Width = 0;
};

// Binds the listed properties to their columns in one pass. The property's member name and its
// column name may differ, as with CurrencyName and CURRENCYID; the generator's aliases use the
// column name.
void JRptColumns(std::initializer_list<JRptColumn> columns)
{
    for (const JRptColumn& c : columns) {
        c.Prop->SetFieldName(QLatin1String(c.Column));
        // The caption is set even when it is empty, which clears what the property had and so
        // keeps key columns such as INVOICEID out of the column choice. The width, in contrast, is
        // touched only when it is above 0.
        c.Prop->SetCaption(c.Caption);
        if (c.Width > 0)
            c.Prop->SetDisplayWidth(c.Width);
    }
}

// The format must hold exactly two %s places, filled in the order of the arguments: "%s (%s)" with
// the debit and base captions gives the debit caption followed by the base caption in parentheses.
QString JRptPair(const char* format, const TResString& first, const TResString& second)
{
    return Format(QLatin1String(format), {first.Text(), second.Text()});
}

// Builds the drill line that names a target, for example PAGENAME##TShowPage_SalesInvoice. The
// target may also be a report class, as in the account balance's script.
QString JRptPage(const char* pageClass)
{
    return Format(QStringLiteral("%s##%s"), {QStringLiteral("PAGENAME"), QLatin1String(pageClass)});
}

// The drill lines go on the first property; the others get a copy.
void JRptDrill(const QStringList& lines, bool moduleDrill, std::initializer_list<TNvObjectProperty*> props)
{
    // The assignment replaces any lines a property already had. Every property in the list ends up
    // with its own list value, so a later change to one script does not reach the others.
    for (TNvObjectProperty* p : props) {
        p->SetDrillDown(moduleDrill);
        p->DrillDownScript() = lines;
    }
}

} // namespace

QStringList JournalSourceCodes()
{
    // A code is the two-letter source followed directly by the transaction type, so source PE with
    // type UGL reads PEUGL. The position in this list matters: JournalSourceTexts must hold the
    // matching name at the same index, and a code added here needs a text at the same place there.
    return {QStringLiteral("APINV"), QStringLiteral("CHPUR"), QStringLiteral("APCHQ"), QStringLiteral("APRCV"), QStringLiteral("APORD"),
            QStringLiteral("APRTR"), QStringLiteral("ARINV"), QStringLiteral("CHSLS"), QStringLiteral("ARPMT"), QStringLiteral("ARDLV"),
            QStringLiteral("ARORD"), QStringLiteral("ARRTR"), QStringLiteral("GLPMT"), QStringLiteral("GLDPT"), QStringLiteral("GLJV"),
            QStringLiteral("GLRO"),  QStringLiteral("GLPRJ"), QStringLiteral("FAACQ"), QStringLiteral("FADIS"), QStringLiteral("FADPR"),
            QStringLiteral("PEUGL"), QStringLiteral("PEDPR"), QStringLiteral("PRJOB"), QStringLiteral("ITADJ"), QStringLiteral("INUSE"),
            QStringLiteral("PDMR"),  QStringLiteral("PDRES"), QStringLiteral("PEMFG")};
}

QStringList JournalSourceTexts()
{
    using namespace JournalReportText;
    QStringList texts;
    // Pointers are listed so that the texts are read when the function runs, not when the program
    // starts. The sequence mirrors JournalSourceCodes entry by entry: 28 codes, 28 names.
    for (const TResString* t : {&SRC_APINV, &SRC_CHPUR, &SRC_APCHQ, &SRC_APRCV, &SRC_APORD, &SRC_APRTR, &SRC_ARINV,
                                &SRC_CHSLS, &SRC_ARPMT, &SRC_ARDLV, &SRC_ARORD, &SRC_ARRTR, &SRC_GLPMT, &SRC_GLDPT,
                                &SRC_GLJV,  &SRC_GLRO,  &SRC_GLPRJ, &SRC_FAACQ, &SRC_FADIS, &SRC_FADPR, &SRC_PEUGL,
                                &SRC_PEDPR, &SRC_PRJOB, &SRC_ITADJ, &SRC_INUSE, &SRC_PDMR,  &SRC_PDRES, &SRC_PEMFG})
        texts << t->Text();
    return texts;
}

// ------------------------------------------------------------------ account and department lists

void TNvObjGet_CRDR::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_CRDR"));
    SetKeyField(QStringLiteral("GLACCOUNT"));
    // GLACCOUNT is the key and gets no caption, so it is bound for the object's own use but is not
    // offered as a report column.
    JRptColumns({{&Status, "STATUS", JTxt::CAP_DRCR.Text(), 50},
                 {&GLAccount, "GLACCOUNT", QString()},
                 {&ParDetail, "PARDETAIL", JTxt::CAP_PARENT_DETAIL.Text()},
                 {&CountChild, "COUNTCHILD", JTxt::CAP_COUNT_CHILD.Text()},
                 {&Balance, "BALANCE", JTxt::CAP_BALANCE.Text(), 120}});
    // Only an account without sub-accounts opens its ledger detail, from the first day of the
    // as-of month to the as-of date.
    QStringList& lines = Balance.DrillDownScript();
    // The reference is to the property's own script, so clearing and filling it here changes the
    // property directly. Without the clear, lines from an earlier definition would stay in front
    // of the new ones.
    lines.clear();
    // A parameter line has the form target#operator#value. The last one comes out as
    // PARAMDATE2#=#'TABLE_PARAMDATE1', which hands the list's single date over as the end of the
    // range. With an as-of date of 17 May the detail runs from 1 May to 17 May. The IF line and
    // the END; line must stay a pair around the lines between them.
    lines << QStringLiteral("IF (GET_CRDR.COUNTCHILD=0) THEN BEGIN") << JRptPage("TNvxReportGLDetail")
          << QStringLiteral("GLACCNT.GLACCOUNT#LIKE#GLACCNT.GLACCOUNT")
          << Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE1"), QStringLiteral("FIRSTDATEMONTH_TABLE_PARAMDATE1")})
          << Format(QStringLiteral("%s#=#'%s'"), {QStringLiteral("PARAMDATE2"), QStringLiteral("TABLE_PARAMDATE1")})
          << QStringLiteral("END;");
    // This is the flag that JRptDrill calls moduleDrill. It is false here because the script opens
    // a report and not a document page; the script lines themselves stay in place.
    Balance.SetDrillDown(false);
}

void TNvObjGet_Department_Indent::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_DEPARTMENT_INDENT"));
    SetKeyField(QStringLiteral("DEPTID"));
    JRptColumns({{&DeptNo_Indent, "DEPTNO_INDENT", JTxt::CAP_DEPT_INDENT.Text(), 140},
                 {&Parent_DeptNO, "PARENT_DEPTNO", JTxt::CAP_PARENT_DEPT.Text(), 140},
                 {&CountChild, "COUNTCHILD", JTxt::CAP_COUNT_CHILD.Text()}});
    // The three columns keep their captions but start out hidden. A report that wants one of them
    // has to show it itself.
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&DeptNo_Indent, &Parent_DeptNO, &CountChild})
        p->SetVisible(false);
}

// ------------------------------------------------------------------ journals

void TNvObjGLHistDistinct::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GLHISTDISTINCT"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_GLHistory"));
    // INVOICEID and PERSONID carry no caption and so are not report columns. CPERSONNO and CNAME
    // serve customers and vendors alike, which is why their captions are put together from both
    // words. The base and prime amounts share the debit and credit captions and differ only in the
    // word in parentheses.
    JRptColumns({{&TransDate, "TRANSDATE", JTxt::CAP_INVOICE_DATE.Text()},
                 {&TransType, "TRANSTYPE", JTxt::CAP_INVOICE_TYPE.Text(), 120},
                 {&InvoiceID, "INVOICEID", QString()},
                 {&Source, "SOURCE", JTxt::CAP_SOURCE_NO.Text()},
                 {&SourceTrans, "SOURCETRANS", JTxt::CAP_SOURCE_TYPE.Text(), 120},
                 {&PersonID, "PERSONID", QString()},
                 {&CDeptNo, "CDEPTNO", JTxt::CAP_DEPT_NO.Text()},
                 {&CDeptName, "CDEPTNAME", JTxt::CAP_DEPT_NAME.Text()},
                 {&CProjectNo, "CPROJECTNO", JTxt::CAP_PROJECT_NO.Text()},
                 {&CProjectName, "CPROJECTNAME", JTxt::CAP_PROJECT_NAME.Text()},
                 {&CPersonNo, "CPERSONNO", JRptPair("%s/%s", JTxt::CAP_CUSTOMER, JTxt::CAP_VENDOR)},
                 {&CName, "CNAME",
                  Format(QStringLiteral("%s/%s %s"), {JTxt::CAP_CUSTOMER.Text(), JTxt::CAP_VENDOR.Text(), JTxt::CAP_NAME.Text()}), 120},
                 {&CAccountName, "CACCOUNTNAME", JTxt::CAP_ACCOUNT_NAME.Text(), 200},
                 {&CDescription, "CDESCRIPTION", JTxt::CAP_DESCRIPTION.Text(), 230},
                 {&CBDebit, "CBDEBIT", JRptPair("%s (%s)", JTxt::CAP_DEBIT, JTxt::CAP_BASE)},
                 {&CBCredit, "CBCREDIT", JRptPair("%s (%s)", JTxt::CAP_CREDIT, JTxt::CAP_BASE), 90},
                 {&CInvoiceNo, "CINVOICENO", JTxt::CAP_INVOICE_NO.Text()},
                 {&CSeq, "CSEQ", JTxt::CAP_SEQ.Text()},
                 {&CGLAccount, "CGLACCOUNT", JTxt::CAP_ACCOUNT_NO.Text()},
                 {&CPDebit, "CPDEBIT", JRptPair("%s (%s)", JTxt::CAP_DEBIT, JTxt::CAP_PRIME)},
                 {&CPCredit, "CPCREDIT", JRptPair("%s (%s)", JTxt::CAP_CREDIT, JTxt::CAP_PRIME), 90},
                 {&CSourceNo, "CSOURCENO", JTxt::CAP_SOURCE_NO.Text()},
                 {&CRate, "CRATE", JTxt::CAP_RATE.Text()}});
    // Gives SOURCETRANS its value list: the code at an index is shown as the name at the same
    // index. The column still holds the code, and the drill line below reads that code to choose
    // the page.
    NvSetCoded(SourceTrans, JournalSourceCodes(), JournalSourceTexts());
    // A journal line opens its transaction, on the page its source kind selects.
    JRptDrill({Format(QStringLiteral("%s##SELFTABLE.SOURCETRANS"), {QStringLiteral("TRANSACTION")})}, true,
              {&SourceTrans, &TransDate, &TransType, &Source, &CDeptNo, &CDeptName, &CProjectNo, &CProjectName, &CPersonNo,
               &CName, &CAccountName, &CDescription, &CBDebit, &CBCredit, &CInvoiceNo, &CSeq, &CGLAccount, &CPDebit,
               &CPCredit, &CSourceNo, &CRate});
}

void TNvObjJV_Debit_Credit::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("JV_DEBIT_CREDIT"));
    SetKeyField(QStringLiteral("JVID"));
    SetPageClassName(QStringLiteral("TShowPage_JournalVoucher"));
    // JVID is the key and has no caption. The voucher report joins on it, so the column must stay
    // bound although no report prints it.
    JRptColumns({{&Debit, "DEBIT", JTxt::CAP_DEBIT.Text()},
                 {&Credit, "CREDIT", JTxt::CAP_CREDIT.Text()},
                 {&JVID, "JVID", QString()}});
}

// ------------------------------------------------------------------ exchange differences

void TNvObjGET_UNREALIZEDETAIL::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_UNREALIZEDETAIL"));
    SetKeyField(QStringLiteral("INVOICEID"));
    SetPageClassName(QStringLiteral("TShowPage_JournalVoucher"));
    // CurrencyName, ARAPAccount and InvoiceID are lookup properties over the ID columns. Through
    // them a report alias such as GET_UNREALIZEDETAIL_CURRENCYID.CURRENCYNAME reaches a field of
    // the record referred to.
    JRptColumns({{&CurrencyName, "CURRENCYID", JTxt::CAP_CURRENCY.Text()},
                 {&ARAPAccount, "GLACCOUNT", JTxt::CAP_ACCOUNT.Text()},
                 {&GLAmount, "GLAMOUNT", JTxt::CAP_PRIME_AMOUNT.Text()},
                 {&RateBefPE, "RATEBEFOREPE", JTxt::CAP_PERIOD_RATE.Text()},
                 {&AmtBefPE, "AMTBASEBEFOREPE", JTxt::CAP_BASE_PERIOD.Text()},
                 {&RateOnPE, "RATEONPE", JTxt::CAP_END_PERIOD_RATE.Text()},
                 {&AmtOnPE, "AMTBASEONPE", JTxt::CAP_BASE_END_PERIOD.Text()},
                 {&UnRealizeGainLoss, "GAINLOSS", JTxt::CAP_UNREALIZE.Text()},
                 {&InvoiceID, "INVOICEID", JTxt::CAP_VOUCHER.Text()}});
}

void TNvObjGET_REALIZEDETAIL::DefineFields()
{
    TNvCustomObjSPROC::DefineFields();
    SetTableName(QStringLiteral("GET_REALIZEDETAIL"));
    SetKeyField(QStringLiteral("PAYMENTID"));
    SetPageClassName(QStringLiteral("TShowPage_CustReceipt"));
    // The trailing space separates the word from the two captions that are appended to it below,
    // one for the invoice rate and one for the cheque rate.
    const QString paid = JTxt::CAP_PAID.Text() + QLatin1Char(' ');
    JRptColumns({{&CurrencyName, "CURRENCYID", JTxt::CAP_CURRENCY.Text()},
                 {&DetailType, "DETAILTYPE", JTxt::CAP_TYPE.Text(), 120},
                 {&ChequeNo, "CHEQUENO", JTxt::CAP_CHEQUE_NO.Text()},
                 {&FormNo, "FORMNO", JTxt::CAP_FORM_NO.Text()},
                 {&PaymentDate, "PAYMENTDATE", JTxt::CAP_PAYMENT_DATE.Text()},
                 {&InvoiceRate, "INVOICERATE", JTxt::CAP_INV_RATE.Text()},
                 {&PaidRate, "PAIDRATE", JTxt::CAP_CHEQ_RATE.Text()},
                 {&PrimePaid, "PRIMEPAID", JTxt::CAP_CHEQ_AMOUNT.Text()},
                 {&PaymentbyInvRate, "PAYMENTBYINVRATE", paid + JTxt::CAP_PAREN_INV_RATE.Text(), 110},
                 {&PaymentbyPaidRate, "PAYMENTBYPAIDRATE", paid + JTxt::CAP_PAREN_CHEQ_RATE.Text(), 110},
                 {&RealizeGainLoss, "REALIZEGAINLOSS", JTxt::CAP_REALIZE.Text(), 122}});
    // The kinds are matched by position, so '3' shows the sales invoice text. The same five codes
    // are tested in the drill script below, and a new kind needs an entry in both places.
    NvSetCoded(DetailType, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5")},
               {JTxt::DT_SALES_RECEIPT.Text(), JTxt::DT_PURCHASE_PAYMENT.Text(), JTxt::DT_SALES_INVOICE.Text(),
                JTxt::DT_PURCHASE_INVOICE.Text(), JTxt::DT_PERIOD_END.Text()});
    // Each row opens the document of its kind; a kind outside the list opens nothing.
    const QStringList lines{QStringLiteral("IF (GET_REALIZEDETAIL.DETAILTYPE) = '1' THEN BEGIN"),
                            JRptPage("TShowPage_CustReceipt"),
                            QStringLiteral("END ELSE IF (GET_REALIZEDETAIL.DETAILTYPE) = '2' THEN BEGIN"),
                            JRptPage("TShowPage_VendorPayment"),
                            QStringLiteral("END ELSE IF (GET_REALIZEDETAIL.DETAILTYPE) = '3' THEN BEGIN"),
                            JRptPage("TShowPage_SalesInvoice"),
                            QStringLiteral("END ELSE IF (GET_REALIZEDETAIL.DETAILTYPE) = '4' THEN BEGIN"),
                            JRptPage("TShowPage_PurchaseInvoice"),
                            QStringLiteral("END ELSE IF (GET_REALIZEDETAIL.DETAILTYPE) = '5' THEN BEGIN"),
                            JRptPage("TShowPage_JournalVoucher"),
                            QStringLiteral("END;")};
    // The tests run from top to bottom: a row of kind '4' fails the first three and opens the
    // purchase invoice page. CurrencyName is left out of the list, so it gets no script here.
    JRptDrill(lines, true,
              {&DetailType, &ChequeNo, &FormNo, &PaymentDate, &InvoiceRate, &PaidRate, &PrimePaid, &PaymentbyInvRate,
               &PaymentbyPaidRate, &RealizeGainLoss});
}

void RegisterJournalReportObjects()
{
    // The registry is handed the addresses of class descriptions, not objects; instances come from
    // the factories named in the NV_IMPLEMENT_CLASS lines.
    TRegisterObject& registry = TRegisterObject::Instance();
    registry.RegisterClasses({&TNvObjGet_CRDR::ClassInfo(), &TNvObjGet_Department_Indent::ClassInfo()});
    registry.RegisterClasses({&TNvObjGLHistDistinct::ClassInfo(), &TNvObjJV_Debit_Credit::ClassInfo()});
    registry.RegisterClasses({&TNvObjGET_UNREALIZEDETAIL::ClassInfo(), &TNvObjGET_REALIZEDETAIL::ClassInfo()});
}
