#include "templates/TemplateCreateGL.h"

#include "core/UtilityText.h"
#include "report/Report.h"
#include "templates/TemplateFieldText.h"

namespace TemplateCreateGLText {
constinit TResString TOTAL_DEBITS{"TEMPLATE_GL_TOTAL_DEBITS", "Total Debits"};
constinit TResString DEBITS{"TEMPLATE_GL_DEBITS", "Debits"};
constinit TResString TOTAL_CREDITS{"TEMPLATE_GL_TOTAL_CREDITS", "Total Credits"};
constinit TResString CREDITS{"TEMPLATE_GL_CREDITS", "Credits"};
constinit TResString SUB_LEDGER{"TEMPLATE_GL_SUB_LEDGER", "Sub-Ledger"};
constinit TResString SUBSIDIARY_LEDGER{"TEMPLATE_GL_SUBSIDIARY_LEDGER", "Subsidiary Ledger"};

// The message tables translate these texts.
const TResStringGroup TemplateCreateGLTexts{&TOTAL_DEBITS, &DEBITS, &TOTAL_CREDITS, &CREDITS, &SUB_LEDGER, &SUBSIDIARY_LEDGER};
} // namespace TemplateCreateGLText

using namespace TemplateFieldText;

QString TCreateTemplateJV::GetTemplateName() const
{
    return TemplateStore::TypeName(14);
}

QString TCreateTemplateOP::GetTemplateName() const
{
    return TemplateStore::TypeName(15);
}

QString TCreateTemplateOD::GetTemplateName() const
{
    return TemplateStore::TypeName(16);
}

void TCreateTemplateGL::InsertTemplateFields(TIBSQL& q, const QString& name, int templateID, const QString& groupName)
{
    InsertTemplateRow(q, templateID, name, groupName);
    InsertHeaderFields(q);
    InsertAdditionalHeaderFields(q);
    InsertDetailFields(q);
    InsertFooterFields(q);
    InsertOtherFields(q);
}

void TCreateTemplateGL::InsertHeaderFields(TIBSQL& q)
{
    int seq = 0;
    auto row = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, TRect l,
                   TRect v) {
        InsertHeaderField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 0, seq, 1, 1, l.X, l.W, l.Y, l.H, v.X, v.W, v.Y, v.H, 15, 15, data, type, 0);
        ++seq;
    };
    InsertHeaderField(q, TITLE.Text(), GetTemplateName(), seq++, 1, 1, 1, 1, 1);
    SetTitleLayout(q);
    if (IsOtherPayment())
        row(PAID_FROM.Text(), QStringLiteral("&") + PAID_FROM.Text(), ShownFixed, QStringLiteral("[Bank]"), 1,
            {345, 100, 100, 15}, {445, 100, 250, 15});
    if (IsOtherDeposit())
        row(DEPOSIT_TO.Text(), InsertAccelerator(DEPOSIT_TO.Text(), 3), ShownFixed, QStringLiteral("[Bank]"), 1,
            {345, 100, 100, 15}, {445, 100, 250, 15});
    row(VOUCHER_NO.Text(), InsertAccelerator(VOUCHER_NO.Text(), 3), ShownFixed, QStringLiteral("[Voucher No]"), 1,
        {35, 100, 100, 15}, {135, 100, 100, 15});
    row(DATE.Text(), QStringLiteral("&") + DATE.Text(), All, QStringLiteral("[Voucher Date]"), 9, {35, 130, 100, 15},
        {135, 130, 100, 15});
    if (IsOtherPayment())
        row(PAYEE.Text(), PAYEE.Text(), All, QStringLiteral("[Payee]\r \r "), 1, {345, 125, 100, 15},
            {445, 125, 250, 45});
}

void TCreateTemplateGL::InsertAdditionalHeaderFields(TIBSQL& q)
{
    int seq = 0;
    auto cell = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w) {
        InsertAdditionalHeaderField(q, caption, label, seq, f.S, f.ES, f.P, f.DP, f.EP);
        SetFieldLayout(q, 1, seq, 1, 1, 30, w, 190, 15, 30, w, 205, 15, 15, 15, data, type, 0);
        ++seq;
    };
    if (IsJournalVoucher())
        cell(MULTI_CURRENCY.Text(), MULTI_CURRENCY.Text(), PrintOnlyEditable, QStringLiteral("[Multi Currency]"), 5, 100);
    if (IsPaymentOrDeposit())
        cell(RATE.Text(), QStringLiteral("&") + RATE.Text(), All, QStringLiteral("[Master Rate]"), 7, 60);
    if (IsOtherPayment())
        cell(CHEQUE_NO.Text(), CHEQUE_NO_LABEL.Text(), All, QStringLiteral("[Cheque No]"), 1, 100);
    if (IsPaymentOrDeposit()) {
        cell(AMOUNT.Text(), InsertAccelerator(AMOUNT.Text(), 1), ShownFixed, QStringLiteral("[Voucher Amount]"), 7, 100);
        cell(CURRENCY.Text(), CURRENCY.Text(), {0, 0, 1, 1, 1}, QStringLiteral("[Currency Name]"), 1, 100);
    }
    if (IsOtherPayment())
        cell(VOID_CHEQUE.Text(), VOID_CHEQUE_LABEL.Text(), {1, 1, 0, 0, 1}, QStringLiteral("[Void Cheque]"), 5, 100);
}

void TCreateTemplateGL::InsertDetailFields(TIBSQL& q)
{
    int seq = 0;
    auto column = [&](const QString& caption, const QString& label, TFlags f, const QString& data, int type, int w) {
        GridColumn(q, 2, seq++, caption, label, f, data, type, w, w, 225, 240);
    };
    column(SEQUENCE_NO.Text(), QStringLiteral("No."), PrintOnlyEditable, QStringLiteral("[No]"), 7, 20);
    column(ACCOUNT_NO.Text(), ACCOUNT_NO.Text(), All, QStringLiteral("[Account No]"), 1, 40);
    column(ACCOUNT_NAME.Text(), ACCOUNT_NAME.Text(), All, QStringLiteral("[Account Name]"), 1, 60);
    if (IsPaymentOrDeposit())
        column(AMOUNT.Text(), AMOUNT.Text(), ShownFixed, QStringLiteral("[Amount]"), 7, 40);
    if (IsJournalVoucher()) {
        column(DEBIT.Text(), DEBIT.Text(), ShownFixed, QStringLiteral("[Debit]"), 7, 40);
        column(CREDIT.Text(), CREDIT.Text(), ShownFixed, QStringLiteral("[Credit]"), 7, 40);
        column(RATE.Text(), RATE.Text(), PrintOnlyEditable, QStringLiteral("[Rate]"), 7, 40);
        column(PRIME_AMOUNT.Text(), PRIME_AMOUNT.Text(), PrintOnlyEditable, QStringLiteral("[Prime Amount]"), 7, 40);
    }
    column(MEMO.Text(), MEMO.Text(), All, QStringLiteral("[Memo]"), 1, 60);
    if (IsJournalVoucher())
        column(TemplateCreateGLText::SUB_LEDGER.Text(), TemplateCreateGLText::SUBSIDIARY_LEDGER.Text(), PrintOnlyEditable,
               QStringLiteral("[SubLedger]"), 1, 100);
    column(DEPARTMENT.Text(), DEPARTMENT.Text(), ScreenOnly, QStringLiteral("[Department]"), 1, 45);
    column(PROJECT.Text(), PROJECT.Text(), ScreenOnly, QStringLiteral("[Project]"), 1, 45);
}

void TCreateTemplateGL::InsertFooterFields(TIBSQL& q)
{
    int seq = 0;
    auto amount = [&](const QString& caption, const QString& label, const QString& data, int y) {
        InsertFooterField(q, caption, label, seq, 1, 1, 1, 1, 1);
        SetFieldLayout(q, 3, seq, 1, 1, 470, 100, y, 15, 570, 120, y, 15, 15, 15, data, 7, 0);
        ++seq;
    };
    auto signature = [&](const QString& caption, int x) {
        InsertFooterField(q, caption, caption, seq, Signature.S, Signature.ES, Signature.P, Signature.DP, Signature.EP);
        SetFieldLayout(q, 3, seq, 0, 1, 0, 0, 0, 0, x, SignatureBox::Width, 440, SignatureBox::Height, 0, 0,
                       SignatureText(caption), 1, SignatureBox::FontSize);
        ++seq;
    };
    if (IsPaymentOrDeposit()) {
        const QString total = IsOtherDeposit() ? TOTAL_DEPOSIT.Text() : TOTAL_PAYMENT.Text();
        amount(total, total, QStringLiteral("[Total]"), 320);
    }
    if (IsJournalVoucher()) {
        amount(TemplateCreateGLText::TOTAL_DEBITS.Text(), TemplateCreateGLText::DEBITS.Text(), QStringLiteral("[Total Debit]"), 320);
        amount(TemplateCreateGLText::TOTAL_CREDITS.Text(), TemplateCreateGLText::CREDITS.Text(), QStringLiteral("[Total Credit]"), 335);
    }
    // The amount in words: switchable on screen for payments and deposits only.
    const int s = IsJournalVoucher() ? 0 : 1;
    InsertFooterField(q, SAY.Text(), SAY.Text(), seq, s, s, 1, 1, 1);
    SetFieldLayout(q, 3, seq, 1, 1, AmountInWordsRow::LabelX, AmountInWordsRow::LabelWidth, 320, 15, AmountInWordsRow::FieldX,
                   AmountInWordsRow::FieldWidth, 320, 15, 0, 15, QStringLiteral("[Say]"), 1, 0);
    ++seq;
    const QString descCaption = IsJournalVoucher() ? DESCRIPTION.Text() : MEMO.Text();
    const QString descLabel =
        IsJournalVoucher() ? InsertAccelerator(DESCRIPTION.Text(), 2) : QStringLiteral("&") + MEMO.Text();
    InsertFooterField(q, descCaption, descLabel, seq, 1, 1, 1, 1, 1);
    SetFieldLayout(q, 3, seq, 1, 1, 30, 190, 340, 15, 30, 190, 355, 30, 15, 15, QStringLiteral("[Voucher Description]\r "),
                   1, 0);
    ++seq;
    signature(PREPARED_BY.Text(), 30);
    if (IsJournalVoucher()) {
        signature(REVIEWED_BY.Text(), 120);
        signature(APPROVED_BY.Text(), 210);
    } else {
        signature(APPROVED_BY.Text(), 120);
        signature(IsOtherDeposit() ? DEPOSIT_BY.Text() : PAID_BY.Text(), 210);
        signature(RECEIVED_BY.Text(), 300);
    }
}

void TCreateTemplateGL::InsertOtherFields(TIBSQL& q)
{
    const int tops[] = {392, 405, 418};
    for (int i = 0; i < 3; ++i) {
        const QString name = QStringLiteral("User Define %1").arg(i + 1);
        InsertOtherField(q, name, name, i, 0, 0, 0, 0, 1);
        SetFieldLayout(q, 5, i, 1, 0, 345, 114, tops[i], 13, 0, 0, 0, 0, 15, 15, QString(), 1, 0);
    }
}

QString TCreateTemplateGL::GetDetailSQL() const
{
    QString sql = QStringLiteral(
        "Select a.*, p.PersonNo, p.Name,\r\ng.AccountName, c.CurrencyName, D.DEPTNO, R.PROJECTNO\r\nfrom JVDet a\r\n"
        "inner join GLAccnt g on g.GLAccount=a.GLAccount\r\nleft join Currency c on c.CurrencyID=g.CurrencyID\r\n"
        "left outer join Department D on D.DeptID=a.DeptID\r\nleft outer join Project R on R.ProjectID=a.ProjectID\r\n"
        "left outer join PersonData p on P.ID=a.Subsidiary\r\n");
    sql += QStringLiteral("WHERE a.JVID=:%1").arg(GetKeyField());
    sql += QStringLiteral("\r\n");
    if (IsPaymentOrDeposit())
        sql += QStringLiteral("and Seq<>0\r\n");
    sql += QStringLiteral("ORDER BY a.Seq");
    return sql;
}

void TCreateTemplateGL::CreateDataSets(TfrxReport& report)
{
    TfrxDataPage* page = AddDialogPage(report);
    AddCompanyQuery(page);
    QStringList master{QStringLiteral("Select j.*")};
    if (IsPaymentOrDeposit())
        master << QStringLiteral(", d.GLAccount Bank, g.AccountName, d.Rate, d.PrimeAmount Amount, c.CurrencyName");
    // Every voucher's "Multi Currency" counts its lines at a rate other than 1 (a payment's or a
    // deposit's under an alias of its own: "d" is its bank line).
    if (IsPaymentOrDeposit())
        master << QStringLiteral(", (Select Count(l.seq) from JVDet l Where l.JVID=j.JVID and l.Rate<>1) MultiCurr");
    else
        master << QStringLiteral(", (Select Count(d.seq) from JVDet d Where d.JVID=j.JVID and d.Rate<>1) MultiCurr");
    master << QStringLiteral("From JV j");
    if (IsPaymentOrDeposit())
        master << QStringLiteral("Inner Join JVDet d On d.Seq=0 and d.JVID=j.JVID")
               << QStringLiteral("Inner Join GLAccnt g On g.GLAccount=d.GLAccount")
               << QStringLiteral("Inner Join Currency c On c.CurrencyID = g.CurrencyID");
    master << QStringLiteral("Where j.JVID=:%1").arg(GetKeyField());
    AddKeyQuery(page, GetMasterTable(), 40, master.join(QLatin1Char('\n')));
    AddKeyQuery(page, GetDetailTable(), 70, GetDetailSQL());
}

void TCreateTemplateGL::DefineVariables(TfrxReport& report)
{
    DefineCompanyVariables(report);
    TfrxVariables* v = report.Variables();
    const auto m = [this](const char* column) { return MasterFieldExpr(QString::fromLatin1(column)); };
    const auto d = [this](const char* column) { return DetailFieldExpr(QString::fromLatin1(column)); };
    v->AddCategory(QStringLiteral(" Invoice"));
    v->Add(QStringLiteral("Voucher No"), m("JVNumber"));
    v->Add(QStringLiteral("Voucher Date"), m("TransDate"));
    v->Add(QStringLiteral("Multi Currency"), QStringLiteral("[if(%1>0,'Yes','No')]").arg(m("MultiCurr")));
    v->Add(QStringLiteral("Voucher Amount"), m("JVAmount"));
    v->Add(QStringLiteral("Voucher Description"), m("TransDescription"));
    v->Add(QStringLiteral("Payee"), m("Payee"));
    if (IsPaymentOrDeposit()) {
        v->Add(QStringLiteral("Currency Name"), m("CurrencyName"));
        v->Add(QStringLiteral("Bank"), QStringLiteral("[%1+'-'+%2]").arg(m("Bank"), m("AccountName")));
        // The bank line's amount, without its sign.
        v->Add(QStringLiteral("Voucher Amount"), ExprAbsolute(m("Amount")));
        v->Add(QStringLiteral("Master Rate"), m("Rate"));
    }
    v->Add(QStringLiteral("Cheque No"), m("ChequeNo"));
    v->Add(QStringLiteral("Void Cheque"), ExprYesNo(m("VoidCheque")));
    v->Add(GetKeyField(), -1);
    v->Add(QStringLiteral("Say"), QStringLiteral("SayIt( [Voucher Amount] )"));
    v->Add(QStringLiteral("Total"), QStringLiteral("Total()"));
    v->Add(QStringLiteral("Total Debit"), QStringLiteral("TotalDebit()"));
    v->Add(QStringLiteral("Total Credit"), QStringLiteral("TotalCredit()"));
    v->AddCategory(QStringLiteral(" Invoice Item"));
    // The dataset the item list prints from, by its name on the data page.
    v->Add(QStringLiteral("Dataset"), GetDetailTable());
    v->Add(QStringLiteral("Account No"), d("GLAccount"));
    v->Add(QStringLiteral("Account Name"), d("AccountName"));
    v->Add(QStringLiteral("Account Currency"), d("CurrencyName"));
    v->Add(QStringLiteral("Amount"), d("GLAmount"));
    v->Add(QStringLiteral("Debit"), QStringLiteral("[if(%1>0,%1,0)]").arg(d("GLAmount")));
    v->Add(QStringLiteral("Credit"), QStringLiteral("[if(%1<0,-%1,0)]").arg(d("GLAmount")));
    v->Add(QStringLiteral("Rate"), d("Rate"));
    v->Add(QStringLiteral("Prime Amount"), d("PrimeAmount"));
    v->Add(QStringLiteral("Memo"), d("Description"));
    v->Add(QStringLiteral("SubLedger"),
           QStringLiteral("[if(%1='','',%1+'-'+%2)]").arg(d("PersonNo"), d("Name")));
    v->Add(QStringLiteral("Department"), d("DEPTNO"));
    v->Add(QStringLiteral("Project"), d("PROJECTNO"));
    v->Add(QStringLiteral("No"), QStringLiteral("[LINE#]"));
}
