// The fiscal reports of an annual return over a year of vouchers posted through the voucher
// module: the worksheet's fiscal amounts typed as a clerk types them, then the correction
// worksheet, the profit and loss with its corrections and the fiscal profit and loss printed with
// the figures the return hands them, each account's books amount against a plain SQL sum over
// GLHIST, the figures under the rows against the return's own, and the preview saved as PDF.

#include "support/ReportCompanyTest.h"
#include "support/ReportIndexClerk.h"

#include "core/UserPrivilage.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "ledger/LedgerForms.h"
#include "reports/financial/FinancialReports.h"
#include "reports/other/FiscalTaxReports.h"
#include "reports/other/OtherReports.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/SysUtils.h"
#include "tax/CustomSPTDM.h"
#include "tax/SPTPPDM.h"
#include "tax/SPTPPFormReports.h"

#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const char* const FiscalSeed[] = {
    "update COMPANY set FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya'",
    "update GLACCNT g set LFT = 1, RGT = 2 where not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = g.GLACCOUNT)",
};

// The worksheet's fiscal amounts: the books amount plus the difference.
struct FiscalLine {
    const char* Account;
    const char* Difference;
};
// Revenue 500 above the books (positive), office expense 300,000 below (positive), freight 100
// above (negative).
const FiscalLine FiscalLines[] = {{"4102", "500"}, {"6201", "-300000"}, {"6101", "100"}};

} // namespace

class FiscalReportsTest : public ReportCompanyTest {
protected:
    const char* ClerkRights() const override
    {
        return "FINANCIALREPORTR = 1, TAXR = 1, TAXC = 1, TAXE = 1, JVC = 1, JVE = 1, USERLEVEL = 0";
    }
    std::span<const char* const> CompanySeed() const override { return FiscalSeed; }
    void RegisterForms() override
    {
        RegisterLedgerForms();
        RegisterOtherReports();
    }
    void SetUp() override
    {
        ReportCompanyTest::SetUp();
        Voucher("JV-F1", D(2026, 2, 10), {{"1101", "10000000", 0}, {"4102", "-10000000", 0}});
        Voucher("JV-F2", D(2026, 5, 20), {{"6201", "2500000", 0}, {"1101", "-2500000", 0}});
        Voucher("JV-F3", D(2026, 9, 1), {{"6101", "1200000.5", 0}, {"1101", "-1200000.5", 0}});
        Voucher("JV-F4", D(2025, 12, 31), {{"6201", "999", 0}, {"1101", "-999", 0}});
        LoadCompanyData();
        ReturnID = MakeReturn();
    }

    // A return of 2026 made whole by the list module, its worksheet typed and saved.
    int MakeReturn()
    {
        int id = 0;
        {
            TdmSPTs list(nullptr, 1, nullptr, Db.get());
            list.Open();
            id = list.AutoCreate();
            list.Transaction()->Commit();
        }
        Module = std::make_unique<TdmSPTPP>(nullptr, 1, id, nullptr, Db.get());
        Module->OpenData();
        TIBDataSet& h = *Module->tblSPTPPWPB();
        h.Edit();
        h.FieldByName(QStringLiteral("FISCALYEAR"))->SetAsInteger(2026);
        h.FieldByName(QStringLiteral("KOMPKERUGIAN"))->SetAsCurrency(Amount("1000000"));
        h.FieldByName(QStringLiteral("KREDITPJKLN"))->SetAsCurrency(Amount("50000"));
        Module->OpenFiscalCorrections();
        TIBDataSet& k = *Module->TblKoreksiFis();
        for (const FiscalLine& l : FiscalLines) {
            EXPECT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(QString::fromLatin1(l.Account)))) << l.Account;
            k.Edit();
            k.FieldByName(QStringLiteral("FISCALBALANCE"))->SetAsCurrency(Books(l.Account) + Amount(l.Difference));
            k.Post();
        }
        Module->SaveAndCommit();
        return id;
    }
    void TearDown() override
    {
        for (TfrmReportPriview* w : ShownReportPreviews())
            w->close();
        Module.reset();
        ReportCompanyTest::TearDown();
    }

    // The books amount of an account in 2026 as the worksheet shows it (revenues positive),
    // summed by the test.
    Currency Books(const QString& account)
    {
        const Currency debit = Sum(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '%1' and TRANSDATE "
                                                  "between '2026-01-01' and '2026-12-31'").arg(account));
        const int type = int(Sum(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '%1'").arg(account)).Trunc());
        return type == 17 || type == 21 ? -debit : debit;
    }
    Currency Books(const char* account) { return Books(QString::fromLatin1(account)); }
    Currency Fiscal(const QString& account)
    {
        return Sum(QStringLiteral("select FISCALBALANCE from SPTPPWPB_FISCALCORRECTION where SPTPPWPBID = %1 and GLACCOUNT = '%2'")
                       .arg(ReturnID)
                       .arg(account));
    }
    // The printed row whose cells hold the label, its cells.
    static QStringList LabelRow(const QStringList& rows, const QString& label) { return RowWith(rows, label); }

    int ReturnID = 0;
    std::unique_ptr<TdmSPTPP> Module;
};

// The figures a return hands its reports are its own: period, worksheet totals, compensation and
// credit, and the tax by its brackets.
TEST_F(FiscalReportsTest, TheReturnHandsItsOwnFigures)
{
    const TFiscalReportFigures f = SPTFiscalReportFigures(*Module);
    EXPECT_EQ(f.ReturnID, ReturnID);
    EXPECT_EQ(f.FromDate, D(2026, 1, 1));
    EXPECT_EQ(f.ToDate, D(2026, 12, 31));
    const Currency fiscalIncome = Amount("10000500") - Amount("2200000") - Amount("1200100.5");
    EXPECT_EQ(f.FiscalIncome, fiscalIncome);
    EXPECT_EQ(f.TotalCorrection, Amount("500") + Amount("300000") - Amount("100"));
    EXPECT_EQ(f.LossCompensation, Amount("1000000"));
    EXPECT_EQ(f.TaxableIncome, fiscalIncome - Amount("1000000"));
    EXPECT_EQ(f.IncomeTax, Module->TaxByBrackets(true, f.TaxableIncome));
    EXPECT_EQ(f.ForeignTaxCredit, Amount("50000"));
    EXPECT_EQ(f.TotalTaxDue, f.IncomeTax + Amount("50000"));
}

// The worksheet: every leaf account of the return's worksheet with its books amount (a plain sum
// over GLHIST) and its fiscal amount, their totals, and the tax lines under them.
TEST_F(FiscalReportsTest, TheCorrectionWorksheet)
{
    const TFiscalReportFigures f = SPTFiscalReportFigures(*Module);
    auto r = CreateFiscalReport(TNvxReportLembKoreksiTax::StaticClassName(), f);
    const QStringList rows = Printed(*r);
    const QStringList accounts = Rows(QStringLiteral("select C.GLACCOUNT from SPTPPWPB_FISCALCORRECTION C where C.SPTPPWPBID = %1 and not "
                                                     "exists (select 1 from GLACCNT K where K.PARENTACCOUNT = C.GLACCOUNT) order by 1")
                                          .arg(ReturnID));
    ASSERT_GE(accounts.size(), 3);
    Currency books, fiscal;
    for (const QString& a : accounts) {
        SCOPED_TRACE(a.toStdString());
        const QStringList cells = RowWith(rows, a);
        ASSERT_GE(cells.size(), 4) << rows.join(u'\n').toStdString();
        EXPECT_EQ(cells[cells.size() - 2], Money(Books(a)));
        EXPECT_EQ(cells.last(), Money(Fiscal(a)));
        books += Books(a);
        fiscal += Fiscal(a);
    }
    EXPECT_EQ(RowWith(rows, QStringLiteral("Kompensasi Kerugian")).value(1), Money(Amount("1000000")));
    EXPECT_EQ(RowWith(rows, QStringLiteral("Penghasilan Kena Pajak")).value(1), Money(f.FiscalIncome - Amount("1000000")));
    EXPECT_EQ(RowWith(rows, QStringLiteral("Pajak Penghasilan Pasal 17")).value(1), Money(f.IncomeTax));
    EXPECT_EQ(RowWith(rows, QStringLiteral("Pengembalian Pph Ps 24 yg dihitung tahun lalu")).value(1), Money(Amount("50000")));
    EXPECT_EQ(RowWith(rows, QStringLiteral("Jumlah PPh Terutang")).value(1), Money(f.IncomeTax + Amount("50000")));
    bool totals = false;
    for (const QString& row : rows) {
        const QStringList cells = ReportRowCells(row);
        totals = totals || (cells.contains(Money(books)) && cells.contains(Money(fiscal)));
    }
    EXPECT_TRUE(totals) << Money(books).toStdString() << " " << Money(fiscal).toStdString() << "\n" << rows.join(u'\n').toStdString();
}

// The profit and loss with corrections: only the leaf accounts whose fiscal amount differs from
// the books, under "Koreksi Positif" and "Koreksi Negatif", each with its books amount.
TEST_F(FiscalReportsTest, TheProfitAndLossWithCorrections)
{
    const TFiscalReportFigures f = SPTFiscalReportFigures(*Module);
    auto r = CreateFiscalReport(TNvxReportKoreksiTax::StaticClassName(), f);
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    const QStringList names = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT in ('4102', '6201', '6101') order by GLACCOUNT"));
    ASSERT_EQ(names.size(), 3);
    const QString account[] = {QStringLiteral("4102"), QStringLiteral("6101"), QStringLiteral("6201")};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(account[i].toStdString());
        const QStringList cells = RowWith(rows, names[i]);
        ASSERT_FALSE(cells.isEmpty()) << text.toStdString();
        EXPECT_TRUE(cells.contains(Money(Books(account[i])))) << cells.join(u'|').toStdString();
    }
    // an account without a correction is not listed
    const QString sales = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '4101'")).value(0);
    EXPECT_TRUE(RowWith(rows, sales).isEmpty()) << text.toStdString();
    // positive corrections (revenue, office expense) first, then the negative one (freight)
    const qsizetype positive = text.indexOf(QStringLiteral("Koreksi Positif")), negative = text.indexOf(QStringLiteral("Koreksi Negatif"));
    ASSERT_GE(positive, 0) << text.toStdString();
    ASSERT_GT(negative, positive) << text.toStdString();
    EXPECT_LT(text.indexOf(names[2]), negative);
    EXPECT_GT(text.indexOf(names[1]), negative);
    EXPECT_EQ(RowWith(rows, QStringLiteral("Laba Bersih Terkoreksi")).value(1), Money(f.TotalCorrection));
    EXPECT_EQ(RowWith(rows, QStringLiteral("Laba Bersih Fiskal Sebelum Pajak")).value(1), Money(f.FiscalIncome));
    EXPECT_EQ(RowWith(rows, QStringLiteral("Penghasilan Kena Pajak")).value(1), Money(f.FiscalIncome - Amount("1000000")));
    EXPECT_EQ(RowWith(rows, QStringLiteral("Laba Bersih Setelah Pajak")).value(1), Money(f.FiscalIncome - f.TotalTaxDue));
}

// The fiscal profit and loss: the company's income-statement layout with the fiscal amounts, and
// the taxable income and tax under it.
TEST_F(FiscalReportsTest, TheFiscalProfitAndLoss)
{
    const TFiscalReportFigures f = SPTFiscalReportFigures(*Module);
    auto r = CreateFiscalReport(TNvxReportFiskalTax::StaticClassName(), f);
    const QStringList rows = Printed(*r);
    const QString text = rows.join(u'\n');
    for (const char* a : {"4102", "6201", "6101"}) {
        SCOPED_TRACE(a);
        const QString name = Rows(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '%1'").arg(QLatin1String(a))).value(0);
        const QStringList cells = RowWith(rows, name);
        ASSERT_FALSE(cells.isEmpty()) << text.toStdString();
        EXPECT_EQ(cells.last(), Money(Fiscal(QLatin1String(a))));
    }
    EXPECT_EQ(RowWith(rows, QStringLiteral("Penghasilan Kena Pajak")).value(1), Money(f.TaxableIncome));
    EXPECT_EQ(RowWith(rows, QStringLiteral("Pajak Penghasilan Pasal 17")).value(1), Money(f.IncomeTax));
    EXPECT_EQ(RowWith(rows, QStringLiteral("Jumlah Pph Terhutang")).value(1), Money(f.TotalTaxDue));
}

// Each report previewed from the return as the window opens it and saved as PDF holds its title
// and the return's figures; a user without the tax report right is refused.
TEST_F(FiscalReportsTest, PreviewedAndSavedAsPdf)
{
    const TFiscalReportFigures f = SPTFiscalReportFigures(*Module);
    struct {
        QString Class;
        const char* Title;
        Currency Figure;
    } const cases[] = {{TNvxReportFiskalTax::StaticClassName(), "Laba / Rugi Fiskal", f.TaxableIncome},
                       {TNvxReportKoreksiTax::StaticClassName(), "Laba / Rugi Koreksi Pajak", f.TotalCorrection},
                       {TNvxReportLembKoreksiTax::StaticClassName(), "Lembaran Laba / Rugi Koreksi Pajak", f.IncomeTax + Amount("50000")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Title);
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        PreviewSPTFiscalReport(*Module, c.Class);
        TfrmReportPriview* w = NewReportPreview(before);
        ASSERT_NE(w, nullptr);
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*w, QStringLiteral("fiscal"), files));
        EXPECT_TRUE(files.PdfText.contains(QLatin1String(c.Title))) << files.PdfText.toStdString();
        EXPECT_TRUE(files.PdfText.contains(Money(c.Figure))) << Money(c.Figure).toStdString() << "\n" << files.PdfText.toStdString();
        w->close();
    }
    ExecCommit(QStringLiteral("update USERS set TAXR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    QString message;
    try {
        PreviewSPTFiscalReport(*Module, TNvxReportFiskalTax::StaticClassName());
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, ReportFrameworkText::VIEW_RIGHT.Text());
}
