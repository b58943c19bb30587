// The VAT lists on documents saved through their modules: the output VAT list, the input VAT
// list and their reconciliation opened from the report index as a clerk opens them, with the
// dates typed into the format window; what each shows (the lines of the range per account with
// the account's opening balance, the closing balance as the grand total, the reconciliation's
// over- or under-payment) checked against plain SQL sums over the tax accounts' ledger lines; the
// lines opening their documents; each saved as PDF and exported; the definition's totals and
// footer scripts written again whatever the user changed; the lists refused without the tax
// report right.
#include "OtherReportsFixture.h"

#include "purchase/APInvoiceDM.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/other/VatListReports.h"
#include "sales/ARInvoiceDM.h"
#include "support/QStringPrint.h"
#include "support/ReportIndexClerk.h"
#include "support/Screenshot.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace otherreporttest;
using namespace testsupport;
using namespace testsupport::reportcompany;

namespace {

const char* const VatListSeed[] = {
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID in (10, 20)",
    "update ITEM set UNITPRICE = 1000, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "update ITEM set TAXCODES = 'P' where ITEMNO = 'A'",
};

const QString TaxCategory = QStringLiteral("Laporan Pendukung Pajak (Indonesia)");
const QString OutputTitle = QStringLiteral("Daftar PPN/PPnBM Keluaran");
const QString InputTitle = QStringLiteral("Daftar PPN/PPnBM Masukan");
const QString ReconciliationTitle = QStringLiteral("Rekonsiliasi PPN Lebih/Kurang Bayar");

} // namespace

class VatListReportsTest : public OtherReportsTest {
protected:
    const char* ClerkRights() const override
    {
        return "SALESC = 1, SALESE = 1, SALESR = 1, PURCHASEC = 1, PURCHASEE = 1, JVC = 1, JVE = 1, CHANGESELLINGPRICE = 1, "
               "TAXR = 1, USERLEVEL = 0";
    }
    // The sales and purchase windows beside the reports, for the lines' documents.
    void RegisterForms() override
    {
        OtherReportsTest::RegisterForms();
        ReportCompanyTest::RegisterForms();
    }
    void SetUp() override
    {
        OtherReportsTest::SetUp();
        for (const char* s : VatListSeed)
            ExecCommit(QString::fromLatin1(s));
        LoadCompanyData();
    }
    int Sale(TDateTime day, const char* number, const char* price)
    {
        return SaveSalesInvoice(HomeCustomer, day, number, [&](TdmARInvoice& dm) {
            dm.SetTaxes(1, 0);
            const int i = dm.AppendLine(QStringLiteral("S"));
            dm.SetLineQuantity(i, Amount("1"));
            dm.SetLinePrice(i, Amount(price));
            dm.SetLineTaxCodes(i, QStringLiteral("P"));
        });
    }
    int Bill(TDateTime day, const char* number, const char* price)
    {
        return SavePurchaseInvoice(HomeVendor, day, QString::fromLatin1(number), [&](TdmAPInvoice& dm) {
            dm.SetTaxes(1, 0);
            const int i = dm.AppendLine(QStringLiteral("A"));
            dm.SetLineQuantity(i, Amount("1"));
            dm.SetLinePrice(i, Amount(price));
            dm.SetLineTaxCodes(i, QStringLiteral("P"));
        });
    }
    // The side's ledger lines of the account, signed as its list signs them (output VAT credits
    // positive), between the dates or, without a start, up to the end.
    Currency Ledger(const char* account, int sign, const char* from, const char* to)
    {
        const QString range = from ? QStringLiteral("TRANSDATE between '%1' and '%2'").arg(QLatin1String(from), QLatin1String(to))
                                   : QStringLiteral("TRANSDATE <= '%1'").arg(QLatin1String(to));
        return Sum(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) * %1 from GLHIST where GLACCOUNT = '%2' and %3")
                       .arg(sign)
                       .arg(QLatin1String(account), range));
    }
    // The March of the tests: opening balances from a February voucher, two taxed sales, a
    // taxed purchase and a voucher paying part of the output VAT; an April sale outside.
    void SaveMarch()
    {
        Voucher("JV-0220", D(2026, 2, 20), {{"2201", "-30000", 0}, {"1601", "12000", 0}, {"1101", "18000", 0}});
        FirstSale = Sale(D(2026, 3, 3), "SI-0303", "1000000");
        Sale(D(2026, 3, 10), "SI-0310", "250000");
        FirstBill = Bill(D(2026, 3, 12), "PI-0312", "400000");
        PayingVoucher = Voucher("JV-0325", D(2026, 3, 25), {{"2201", "20000", 0}, {"1101", "-20000", 0}});
        Sale(D(2026, 4, 2), "SI-0402", "90000");
    }
    int FirstSale = 0, FirstBill = 0, PayingVoucher = 0;
};

// Each list from the index with the dates typed: its lines of March by account, the tax total of
// the lines, the closing balance as "Saldo Akhir" (opening plus lines), all equal to the plain
// sums over the ledger; each line opens its document; PDF and exports carry the figures.
TEST_F(VatListReportsTest, EachListShowsTheLedgerLinesOfItsTaxAccountsAndOpensTheirDocuments)
{
    SaveMarch();
    const Currency outLines = Ledger("2201", -1, "2026-03-01", "2026-03-31");
    const Currency outClosing = Ledger("2201", -1, nullptr, "2026-03-31");
    const Currency inLines = Ledger("1601", 1, "2026-03-01", "2026-03-31");
    const Currency inClosing = Ledger("1601", 1, nullptr, "2026-03-31");
    // What the documents made: 10 % of the sales less the payment, 10 % of the purchase.
    EXPECT_EQ(outLines, Amount("105000"));
    EXPECT_EQ(outClosing, Amount("135000"));
    EXPECT_EQ(inLines, Amount("40000"));
    EXPECT_EQ(inClosing, Amount("52000"));

    TfrmNvIndexReport* index = ShowReportIndex(TaxCategory);
    ASSERT_NE(index, nullptr);
    const QStringList titles = IndexTitles(index);
    for (const QString& t : {OutputTitle, InputTitle, ReconciliationTitle})
        EXPECT_TRUE(titles.contains(t)) << t.toStdString() << "\n" << titles.join(u'|').toStdString();

    const struct {
        QString Title;
        QStringList Shown;    // numbers and amounts the preview shows
        QStringList NotShown; // what lies outside the range or the side
        QString Drill;        // a drill tag the preview's lines carry
    } cases[] = {
        {OutputTitle,
         {QStringLiteral("SI-0303"), QStringLiteral("SI-0310"), QStringLiteral("JV-0325"), QStringLiteral("Saldo Akhir"), Money(outLines),
          Money(outClosing), Money(Amount("30000"))},
         {QStringLiteral("SI-0402"), QStringLiteral("PI-0312")},
         QStringLiteral("<PAGENAME>TShowPage_SalesInvoice</PAGENAME><RELATIONID>%1</RELATIONID>").arg(FirstSale)},
        {InputTitle,
         {QStringLiteral("PI-0312"), Money(inLines), Money(inClosing), Money(Amount("12000"))},
         {QStringLiteral("SI-0303"), QStringLiteral("JV-0325")},
         QStringLiteral("<PAGENAME>TShowPage_PurchaseInvoice</PAGENAME><RELATIONID>%1</RELATIONID>").arg(FirstBill)},
        {ReconciliationTitle,
         {QStringLiteral("Daftar PPN Masukan"), QStringLiteral("Daftar PPN Keluaran"), QStringLiteral("SI-0303"), QStringLiteral("PI-0312"),
          QStringLiteral("Total Kurang Bayar PPN;;;;;;;") + Money(inClosing - outClosing),
          QStringLiteral("Total dari Daftar PPN Masukan;;;;;;;") + Money(inClosing),
          QStringLiteral("Total dari Daftar PPN Keluaran;;;;;;;") + Money(outClosing)},
         {QStringLiteral("SI-0402")},
         QStringLiteral("<PAGENAME>TShowPage_JournalVoucher</PAGENAME><RELATIONID>%1</RELATIONID>").arg(PayingVoucher)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        TfrmReportPriview* preview = ShowRangedReport(index, c.Title, D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        const QString text = PreviewPagesCsv(*preview);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        for (const QString& s : c.Shown)
            EXPECT_TRUE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QString& s : c.NotShown)
            EXPECT_FALSE(text.contains(s)) << s.toStdString() << "\n" << text.toStdString();
        for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
            preview->resize(size);
            ShotOfWindow(preview, qPrintable(QStringLiteral("vat-list-%1-%2").arg(&c - cases).arg(size.width())));
        }
        const QString tags = PreviewDrillTags(*preview, QStringLiteral("MODULEDRILL")).join(u'\n');
        EXPECT_TRUE(tags.contains(c.Drill)) << c.Drill.toStdString() << "\n" << tags.left(3000).toStdString();
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("vat"), files));
        EXPECT_TRUE(files.PdfText.contains(c.Shown.first())) << files.PdfText.toStdString();
        EXPECT_TRUE(files.Csv.contains(c.Shown.first()));
        EXPECT_FALSE(files.XlsxXml.isEmpty());
        preview->close();
    }
    index->close();
}

// The last amount of the first printed line holding the text.
QString TotalBeside(const QString& csv, const QString& caption)
{
    for (const QString& line : csv.split(u'\n'))
        if (line.contains(caption)) {
            QStringList fields = line.split(u';');
            while (!fields.isEmpty() && fields.last().trimmed().isEmpty())
                fields.removeLast();
            return fields.isEmpty() ? QString() : fields.last().trimmed();
        }
    return QString();
}

// Two output VAT accounts with different opening balances: each account's total is its own
// opening plus its lines, and the side's total (the output list's closing balance, the
// reconciliation's output side and its balance) adds both openings, as the plain SQL over the
// ledger does.
TEST_F(VatListReportsTest, ASideWithTwoTaxAccountsAddsEveryOpeningBalance)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('2203', 'PPnBM out', 14, 1)"));
    ExecCommit(QStringLiteral(
        "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (2, 'B', 20, '2203', '1601', 'PPnBM')"));
    LoadCompanyData();
    Voucher("JV-0220", D(2026, 2, 20), {{"2201", "-30000", 0}, {"2203", "-5000", 0}, {"1601", "12000", 0}, {"1101", "23000", 0}});
    Voucher("JV-0305", D(2026, 3, 5), {{"2201", "-7000", 0}, {"2203", "-3000", 0}, {"1601", "4000", 0}, {"1101", "6000", 0}});
    const Currency vat = Ledger("2201", -1, nullptr, "2026-03-31"), luxury = Ledger("2203", -1, nullptr, "2026-03-31");
    const Currency outClosing = Sum(QStringLiteral(
        "select sum(BASEAMOUNT) * -1 from GLHIST where GLACCOUNT in ('2201', '2203') and TRANSDATE <= '2026-03-31'"));
    const Currency inClosing = Ledger("1601", 1, nullptr, "2026-03-31");
    ASSERT_EQ(outClosing, Amount("45000"));
    ASSERT_EQ(vat + luxury, outClosing);

    TfrmNvIndexReport* index = ShowReportIndex(TaxCategory);
    ASSERT_NE(index, nullptr);
    const struct {
        QString Title;
        std::vector<std::pair<QString, Currency>> Totals; // caption of the total line, its amount
    } cases[] = {
        {OutputTitle,
         {{QStringLiteral("Total dari 2201 VAT out"), vat},
          {QStringLiteral("Total dari 2203 PPnBM out"), luxury},
          {QStringLiteral("Saldo Akhir"), outClosing}}},
        {ReconciliationTitle,
         {{QStringLiteral("Total dari 2201 VAT out"), vat},
          {QStringLiteral("Total dari 2203 PPnBM out"), luxury},
          {QStringLiteral("Total dari Daftar PPN Keluaran"), outClosing},
          {QStringLiteral("Total dari Daftar PPN Masukan"), inClosing},
          {QStringLiteral("Total Kurang Bayar PPN"), inClosing - outClosing}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title.toStdString());
        TfrmReportPriview* preview = ShowRangedReport(index, c.Title, D(2026, 3, 1), D(2026, 3, 31));
        ASSERT_NE(preview, nullptr) << Errors.join(u'|').toStdString();
        const QString text = PreviewPagesCsv(*preview);
        for (const auto& [caption, amount] : c.Totals)
            EXPECT_EQ(TotalBeside(text, caption), Money(amount)) << caption.toStdString() << "\n" << text.toStdString();
        // Saved as PDF (the report prepared again) the totals stay as shown.
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("vat-sides"), files));
        for (const auto& [caption, amount] : c.Totals)
            EXPECT_TRUE(files.PdfText.contains(Money(amount))) << caption.toStdString() << "\n" << files.PdfText.toStdString();
        EXPECT_EQ(TotalBeside(PreviewPagesCsv(*preview), c.Totals.back().first), Money(c.Totals.back().second));
        preview->close();
    }
    index->close();
}

// A sale's line opens the sales invoice window on that invoice.
TEST_F(VatListReportsTest, AnOutputLineOpensItsSalesInvoice)
{
    SaveMarch();
    TfrmNvIndexReport* index = ShowReportIndex(TaxCategory);
    ASSERT_NE(index, nullptr);
    TfrmReportPriview* preview = ShowRangedReport(index, OutputTitle, D(2026, 3, 1), D(2026, 3, 31));
    ASSERT_NE(preview, nullptr);
    const QString wanted = QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(FirstSale);
    QString tag;
    for (const QString& t : PreviewDrillTags(*preview, QStringLiteral("MODULEDRILL")))
        if (t.contains(wanted) && t.contains(QStringLiteral("TShowPage_SalesInvoice")))
            tag = t;
    ASSERT_FALSE(tag.isEmpty());
    const QWidgetList before = QApplication::topLevelWidgets();
    EXPECT_TRUE(preview->Generator()->DrillMemo(tag));
    QApplication::processEvents();
    QWidget* opened = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (!before.contains(w) && w->isVisible() && w->inherits("TfrmARInvoice"))
            opened = w;
    ASSERT_NE(opened, nullptr) << Errors.join(u'|').toStdString();
    // The window shows the invoice of the line.
    bool showsNumber = false;
    for (QLineEdit* e : opened->findChildren<QLineEdit*>())
        showsNumber = showsNumber || e->text() == QLatin1String("SI-0303");
    EXPECT_TRUE(showsNumber);
    opened->close();
    preview->close();
    index->close();
}

// Equal input and output VAT in the range: the reconciliation's total is nil.
TEST_F(VatListReportsTest, EqualInputAndOutputReconcileToNil)
{
    Voucher("JV-0210", D(2026, 2, 10), {{"2201", "-30000", 0}, {"1601", "30000", 0}});
    const Currency in = Ledger("1601", 1, "2026-02-01", "2026-02-28"), out = Ledger("2201", -1, "2026-02-01", "2026-02-28");
    ASSERT_EQ(in, out);
    TfrmNvIndexReport* index = ShowReportIndex(TaxCategory);
    ASSERT_NE(index, nullptr);
    TfrmReportPriview* preview = ShowRangedReport(index, ReconciliationTitle, D(2026, 2, 1), D(2026, 2, 28));
    ASSERT_NE(preview, nullptr);
    const QString text = PreviewPagesCsv(*preview);
    EXPECT_TRUE(text.contains(QStringLiteral("Nihil"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Kurang Bayar PPN"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Lebih Bayar PPN"))) << text.toStdString();
    preview->close();
    index->close();
}

// The definition as the generator prepares it: every group has one footer line (the account and
// type groups include the opening balance, the others not, a group the user added too); the
// opening balance a user removed comes back hidden and required; the totals that include the
// opening balance add the openings counted once per account to the tax amounts, by their
// positions; without the tax amount no grand-total text.
TEST_F(VatListReportsTest, PreparingTheDefinitionRewritesTotalsAndFooterScripts)
{
    for (const TNvxReportClass* cls : {&ReportClassOf<TNvxReportPPNKeluaran>(), &ReportClassOf<TNvxReportPPNMasukan>(),
                                       &ReportClassOf<TNvxReportPPNRekonsiliasi>()}) {
        SCOPED_TRACE(cls->ClassName.toStdString());
        std::unique_ptr<TNvxReport> r = cls->Create(false);
        auto& vat = static_cast<TNvxReportTaxationPPN&>(*r);
        const QString s = vat.SourceName;
        ASSERT_FALSE(s.isEmpty());
        const TRptNode root = r->Definition();
        const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
        columns.Remove(columns.FindColumn(s + QStringLiteral(".BASEAMOUNT")));
        r->AddReportGroup(s + QStringLiteral(".NOREF"), QStringLiteral("ASC"), false, true, false, false, QString(),
                          QStringLiteral("  Report.Variables['IsTotalIncludeOB'] := 1"));
        r->PrepareRelatedTables(root);
        const TRptNode opening = columns.FindColumn(s + QStringLiteral(".BASEAMOUNT"));
        ASSERT_TRUE(opening);
        EXPECT_FALSE(opening.Flag("VISIBLEONVIEW"));
        EXPECT_TRUE(opening.Flag("COLUMNISREQUIRED"));
        const int b = TNvxReport::IndexOfUsedColumn(root, s + QStringLiteral(".BASEAMOUNT")) + 1;
        const int p = TNvxReport::IndexOfUsedColumn(root, s + QStringLiteral(".PPN")) + 1;
        // The opening counted once per account comes after it, hidden and required too.
        const int o = TNvxReport::IndexOfUsedColumn(root, s + QStringLiteral(".ACCOUNTOPENING")) + 1;
        EXPECT_EQ(b, columns.Count() - 1);
        EXPECT_EQ(o, columns.Count());
        const TRptNode once = columns.FindColumn(s + QStringLiteral(".ACCOUNTOPENING"));
        EXPECT_FALSE(once.Flag("VISIBLEONVIEW"));
        EXPECT_TRUE(once.Flag("COLUMNISREQUIRED"));
        const TRptNode ppn = columns.FindColumn(s + QStringLiteral(".PPN"));
        EXPECT_TRUE(ppn.Flag("COLUMNISREQUIRED"));
        const QString openingsAndLines =
            QStringLiteral("<SUM(<First_Query.\"COLUMNVALUE_%1\">,0,0)> + <SUM(<First_Query.\"COLUMNVALUE_%2\">,0,0)>").arg(o).arg(p);
        EXPECT_TRUE(ppn.Text("USERTOTALTEXT").contains(openingsAndLines)) << ppn.Text("USERTOTALTEXT").toStdString();
        if (cls != &ReportClassOf<TNvxReportPPNRekonsiliasi>())
            EXPECT_TRUE(ppn.Text("GRANDTOTALTEXT").contains(openingsAndLines)) << ppn.Text("GRANDTOTALTEXT").toStdString();
        // Prepared again (the generator prepares each run), nothing is added twice.
        const int count = columns.Count();
        r->PrepareRelatedTables(root);
        EXPECT_EQ(columns.Count(), count);
        const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
        for (int g = 0; g < groups.Count(); ++g) {
            const QString alias = groups[g].Text("ALIASNAME");
            const QStringList lines = groups[g].List("FOOTERSCRIPTS").Lines();
            ASSERT_EQ(lines.size(), 1) << alias.toStdString();
            const bool withOpening = alias == s + QStringLiteral(".ACCDESC") || alias == s + QStringLiteral(".TIPEPPN");
            EXPECT_EQ(lines[0], withOpening ? QStringLiteral("  Report.Variables['IsTotalIncludeOB'] := 1")
                                            : QStringLiteral("  Report.Variables['IsTotalIncludeOB'] := 0"))
                << alias.toStdString();
        }
        // The tax amount taken away: the groups and the opening balance stay, no grand-total text.
        std::unique_ptr<TNvxReport> bare = cls->Create(false);
        const TRptNode bareRoot = bare->Definition();
        const TRptList bareColumns = bareRoot.Child("USEDCOLUMNS").List("COLUMN");
        bareColumns.Remove(bareColumns.FindColumn(s + QStringLiteral(".PPN")));
        bare->PrepareRelatedTables(bareRoot);
        EXPECT_TRUE(bareColumns.FindColumn(s + QStringLiteral(".BASEAMOUNT")));
        for (int i = 0; i < bareColumns.Count(); ++i)
            EXPECT_TRUE(bareColumns[i].Text("GRANDTOTALTEXT").isEmpty());
        EXPECT_GE(bareRoot.Child("REPORTGROUPS").List("GROUP").Count(), 4);
    }
}

// Without the tax report right each list is refused with the report message.
TEST_F(VatListReportsTest, TheListsNeedTheTaxReportRight)
{
    SetClerkRights("TAXR = 0");
    for (const TNvxReportClass* cls : {&ReportClassOf<TNvxReportPPNKeluaran>(), &ReportClassOf<TNvxReportPPNMasukan>(),
                                       &ReportClassOf<TNvxReportPPNRekonsiliasi>()}) {
        SCOPED_TRACE(cls->ClassName.toStdString());
        QString message;
        try {
            cls->Create(false);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, QStringLiteral("Anda tidak mempunyai hak untuk melihat laporan ini.")) << message.toStdString();
    }
}

// The query objects: the shared columns with their captions and widths, the document types by
// their labels, the reconciliation's sides, and each list's drill lines naming the pages of the
// document types it holds, in order.
TEST_F(VatListReportsTest, TheQueryObjectsNameTheirColumnsTypesAndDrillLines)
{
    Indonesian.reset();
    TNvObjPPNREKONSILIASI both;
    both.DefineFields();
    EXPECT_EQ(both.TableName(), QStringLiteral("PPNREKONSILIASI"));
    EXPECT_EQ(both.AccDesc.Caption(), QStringLiteral("Nama Akun"));
    EXPECT_EQ(both.AccDesc.DisplayWidth(), 220);
    EXPECT_EQ(both.BaseAmount.Caption(), QStringLiteral("Saldo Awal"));
    EXPECT_EQ(both.BaseAmount.DisplayWidth(), 180);
    EXPECT_EQ(both.PPN.Caption(), QStringLiteral("Jumlah Pajak"));
    EXPECT_EQ(both.HistoryID.FieldName(), QStringLiteral("GLHISTID"));
    EXPECT_EQ(both.Person.FieldName(), QStringLiteral("PERSONID"));
    EXPECT_EQ(both.TipeTrans.ListValues(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(both.TipeTrans.ListCaptions(),
              (QStringList{"Purchase Invoice", "Purchase Return", "Sales Invoice", "Sales Return", "Journal Voucher", "Payment",
                           "Deposit", "Purchase Payment", "Sales Receipt"}));
    EXPECT_EQ(both.TipePPN.ListCaptions(), (QStringList{"Daftar PPN Masukan", "Daftar PPN Keluaran"}));
    TNvObjPPNKELUAR out;
    out.DefineFields();
    const QStringList lines = out.PPN.DrillDownScript();
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[0], QStringLiteral("IF (PPNKELUAR.TIPETRANS) = '3' THEN BEGIN"));
    EXPECT_EQ(lines[1], QStringLiteral("PAGENAME##TShowPage_SalesInvoice"));
    EXPECT_EQ(lines[2], QStringLiteral("END ELSE IF (PPNKELUAR.TIPETRANS) = '4' THEN BEGIN"));
    EXPECT_EQ(lines[5], QStringLiteral("PAGENAME##TShowPage_CustReceipt"));
    EXPECT_EQ(lines.last(), QStringLiteral("END;"));
    for (TNvObjectProperty* p : std::initializer_list<TNvObjectProperty*>{&out.Tanggal, &out.NoRef, &out.FiscalDate}) {
        EXPECT_EQ(p->DrillDownScript(), lines);
        EXPECT_TRUE(p->DrillDown());
    }
    TNvObjPPNMASUK in;
    in.DefineFields();
    EXPECT_EQ(in.PPN.DrillDownScript().value(1), QStringLiteral("PAGENAME##TShowPage_PurchaseInvoice"));
    EXPECT_EQ(in.Vendor.Caption(), QStringLiteral("Vendor"));
}
