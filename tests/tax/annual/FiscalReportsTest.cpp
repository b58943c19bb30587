// The fiscal reports of an annual return over a year of vouchers posted through the voucher
// module: the worksheet's fiscal amounts typed as a clerk types them, then the correction
// worksheet, the profit and loss with its corrections and the fiscal profit and loss printed with
// the figures the return hands them, each account's books amount against a plain SQL sum over
// GLHIST, the figures under the rows against the return's own, and the preview saved as PDF.

#include "support/ReportCompanyTest.h"
#include "support/ReportIndexClerk.h"

#include "core/ProjectResourceString.h"
#include "core/UserPrivilage.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "data/DataSource.h"
#include "ledger/LedgerForms.h"
#include "reports/financial/FinancialReports.h"
#include "reports/other/FiscalTaxReports.h"
#include "reports/other/NvxReportTaxFromFile.h"
#include "reports/other/OtherReports.h"
#include "report/Report.h"
#include "report/ReportData.h"
#include "support/PlayedSounds.h"
#include "support/OpenForms.h"
#include "support/PreviewWindow.h"
#include "support/ReportPrintout.h"
#include "ui/NvPrinter.h"
#include "ui/SearchForms.h"
#include "vcl/Messages.h"
#include "reports/framework/ReportFrameworkText.h"
#include "rtl/SysUtils.h"
#include "tax/CustomSPTDM.h"
#include "tax/SPTPPDM.h"
#include "tax/SPTPPFormReports.h"
#include "tax/SPTPPForm.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "rtl/Format.h"
#include "vcl/FileDialogs.h"
#include "ui/NvDBGrid.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTimer>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QAbstractButton>
#include <QtGui/QCursor>

#include <gtest/gtest.h>

using namespace testsupport;

namespace {

const char* const FiscalSeed[] = {
    "update COMPANY set FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya'",
    // every account without sub-accounts a leaf of the chart's tree, each its own bounds
    "update GLACCNT g set LFT = 1000 + 2 * (select count(*) from GLACCNT c where c.GLACCOUNT < g.GLACCOUNT) where not exists "
    "(select 1 from GLACCNT k where k.PARENTACCOUNT = g.GLACCOUNT)",
    "update GLACCNT set RGT = LFT + 1 where LFT >= 1000",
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

// ---------------------------------------------------------------- the window as a clerk uses it

namespace {

QAction* GridCommand(QWidget* grid, const QString& caption)
{
    for (QAction* a : grid->actions())
        if (a->text() == caption)
            return a;
    return nullptr;
}

} // namespace

class AnnualReturnWindowTest : public FiscalReportsTest {
protected:
    TfrmSPTPP* Open(int id)
    {
        auto* w = CreateForm<TfrmSPTPP>(nullptr, 0, id, Db.get(), 1);
        w->show();
        QApplication::processEvents();
        return w;
    }
    void TearDown() override
    {
        TfrmSPTPP::FileOpener() = [](const QString& f) { QDesktopServices::openUrl(QUrl::fromLocalFile(f)); };
        SetSaveFileDialogHook({});
        // The windows' own menus are top-level widgets too and go with their window.
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmSPTPP"))
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        FiscalReportsTest::TearDown();
    }
    ScriptedDialogs Dialogs;
};

// The window shows the return's pages in their order, takes a typed number and a typed fiscal
// amount, follows the worksheet's totals as they change, and Save & Close keeps what was typed.
TEST_F(AnnualReturnWindowTest, TypedAndSavedAsAClerk)
{
    testsupport::TPlayedSounds sounds;
    ASSERT_TRUE(sounds.Ready());
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    const QStringList pages = {QStringLiteral("&Perusahaan"), QStringLiteral("Pe&meriksa"), QStringLiteral("PPh Ps. &17"),
                               QStringLiteral("1771-I"),      QStringLiteral("1771-II"),    QStringLiteral("1771-III"),
                               QStringLiteral("1771-IV"),     QStringLiteral("1771-V"),     QStringLiteral("1771-VI"),
                               QStringLiteral("1771"),        QStringLiteral("&Koreksi Fiskal"), QStringLiteral("&Aktiva Tetap")};
    ASSERT_EQ(w->PageControl->count(), pages.size());
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_EQ(w->PageControl->tabText(i), pages[i]);
    for (const char* size : {"1024x768", "1600x1000"}) {
        qputenv("KESTROVA_SCREEN", size);
        w->resize(QString::fromLatin1(size).section(u'x', 0, 0).toInt(), QString::fromLatin1(size).section(u'x', 1, 1).toInt());
        ShotOfWindow(w, "frmSPTPP-company");
        w->PageControl->setCurrentWidget(w->tsKoreksi);
        ShotOfWindow(w, "frmSPTPP-koreksi");
        w->PageControl->setCurrentWidget(w->ts1771);
        ShotOfWindow(w, "frmSPTPP-1771");
        w->PageControl->setCurrentWidget(w->ts1771I);
        ShotOfWindow(w, "frmSPTPP-1771I");
        w->PageControl->setCurrentWidget(w->ts1771II);
        ShotOfWindow(w, "frmSPTPP-1771II");
        w->PageControl->setCurrentWidget(w->tsAuditor);
        ShotOfWindow(w, "frmSPTPP-auditor");
        w->PageControl->setCurrentWidget(w->tsCompany);
    }
    qunsetenv("KESTROVA_SCREEN");
    // the number, typed over
    w->edtSPTNo->setFocus();
    w->edtSPTNo->selectAll();
    QTest::keyClicks(w->edtSPTNo, QStringLiteral("SPT-2026/01"));
    QTest::keyClick(w->edtSPTNo, Qt::Key_Tab);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("SPT Tahunan SPT-2026/01"));
    // a fiscal amount typed on the worksheet moves the totals under it
    w->PageControl->setCurrentWidget(w->tsKoreksi);
    TIBDataSet& k = *w->Module()->TblKoreksiFis();
    ASSERT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("6201"))));
    const Currency before = w->Module()->FiscalTotals().TotalFisBalance;
    k.Edit();
    k.FieldByName(QStringLiteral("FISCALBALANCE"))->SetAsCurrency(Books("6201") - Amount("1000"));
    k.Post();
    QApplication::processEvents();
    // the office expense admitted 299,000 more: the fiscal profit is that much lower
    EXPECT_EQ(w->Module()->FiscalTotals().TotalFisBalance, before - Amount("299000"));
    EXPECT_EQ(w->lblTotalFis->text(), FormatCurrUnits(QStringLiteral("#,##0.####;(#,##0.####)"), w->Module()->FiscalTotals().TotalFisBalance.Raw(),
                                                      FormatSettings()));
    w->btnSaveClose->click();
    QApplication::processEvents();
    // the saved and committed return is announced by the success sound, once
    EXPECT_EQ(sounds.Played, QStringList{sounds.Wav});
    EXPECT_EQ(Rows(QStringLiteral("select SPTPPNO from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)), QStringList{QStringLiteral("SPT-2026/01")});
    EXPECT_EQ(Fiscal(QStringLiteral("6201")), Books("6201") - Amount("1000"));
}

// The line commands of a list page by their shortcuts: Ctrl+N appends a line, Ctrl+Ins inserts
// one before the current, Ctrl+Del deletes the current; the main form's "Hapus" takes the line's
// formula rows with it.
TEST_F(AnnualReturnWindowTest, LineCommandsByTheirKeys)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->PageControl->setCurrentWidget(w->ts1771V);
    TIBDataSet& vb = *w->Module()->tbl1771VB();
    const int rows = vb.RecordCount();
    w->grd1771VB->setFocus();
    QTest::keyClick(w->grd1771VB, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(vb.State(), TDataSetState::dsInsert);
    vb.FieldByName(QStringLiteral("NAMALAMAT"))->SetAsString(QStringLiteral("Budi, Jl. Melati 2"));
    vb.FieldByName(QStringLiteral("JABATAN"))->SetAsString(QStringLiteral("Direktur"));
    vb.Post();
    EXPECT_EQ(vb.RecordCount(), rows + 1);
    QTest::keyClick(w->grd1771VB, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(vb.State(), TDataSetState::dsInsert);
    vb.FieldByName(QStringLiteral("NAMALAMAT"))->SetAsString(QStringLiteral("Sari, Jl. Mawar 3"));
    vb.Post();
    EXPECT_EQ(vb.RecordCount(), rows + 2);
    QTest::keyClick(w->grd1771VB, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(vb.RecordCount(), rows + 1);
    // the main form: a line with formula rows goes with them
    w->PageControl->setCurrentWidget(w->ts1771);
    TIBDataSet& lines = *w->Module()->tblSPTPPWPB_URAIAN();
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(7)));
    const int rumus = lines.FieldByName(QStringLiteral("RUMUSID"))->AsInteger();
    ASSERT_GT(w->Module()->CountFormulaTerms(rumus), 0);
    const int lineCount = lines.RecordCount();
    QAction* remove = GridCommand(w->grdUraian, QStringLiteral("Hapus"));
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    EXPECT_EQ(lines.RecordCount(), lineCount - 1);
    w->btnSaveClose->click();
    QApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB_URAIAN_RUMUS where RUMUSID = %1").arg(rumus)), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(QStringLiteral("select NAMALAMAT, JABATAN from SPTPPWPB_1771VB where SPTPPWPBID = %1").arg(ReturnID)),
              QStringList{QStringLiteral("Budi, Jl. Melati 2:Direktur")});
}

// The preview menu: the chosen report saved from its preview as PDF holds the return's figures;
// the button shows a long caption cut to eight letters and three dots.
TEST_F(AnnualReturnWindowTest, PreviewMenuAndExport)
{
    EXPECT_EQ(TfrmSPTPP::PreviewButtonCaption(QStringLiteral("Laba/Rugi Koreksi Fiskal")), QStringLiteral("Laba/Rug..."));
    EXPECT_EQ(TfrmSPTPP::PreviewButtonCaption(QStringLiteral("1771 - III")), QStringLiteral("1771 - III"));
    const TFiscalReportFigures f = SPTFiscalReportFigures(*Module);
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    ASSERT_TRUE(GetUserPrivilage()->HasRight(QStringLiteral("TAXR")));
    ASSERT_TRUE(GetUserPrivilage()->HasRight(QStringLiteral("FINANCIALREPORTR")));
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    w->mnuLembKoreksi->trigger();
    EXPECT_EQ(w->PriviewButton->text(), QStringLiteral("Lembaran..."));
    TfrmReportPriview* preview = NewReportPreview(before);
    ASSERT_NE(preview, nullptr);
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("worksheet"), files));
    EXPECT_TRUE(files.PdfText.contains(QStringLiteral("Jumlah PPh Terutang"))) << files.PdfText.toStdString();
    EXPECT_TRUE(files.PdfText.contains(Money(f.IncomeTax + Amount("50000")))) << files.PdfText.toStdString();
    preview->close();

    // the credits' e-SPT file, written where the clerk chose and shown through the opener
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("kredit.csv"));
    SetSaveFileDialogHook([file](const QString&, const QString&) { return file; });
    QString opened;
    TfrmSPTPP::FileOpener() = [&opened](const QString& f) { opened = f; };
    w->mnuPajakDN->trigger();
    EXPECT_EQ(opened, file);
    EXPECT_TRUE(QFile::exists(file));
    // a name typed without an extension is written as a ".csv" file
    const QString bare = dir.filePath(QStringLiteral("aktiva"));
    SetSaveFileDialogHook([bare](const QString&, const QString&) { return bare; });
    w->mnuAsetFiskal->trigger();
    EXPECT_EQ(opened, bare + QStringLiteral(".csv"));
    EXPECT_TRUE(QFile::exists(bare + QStringLiteral(".csv")));
    EXPECT_FALSE(QFile::exists(bare));
    // without the tax report right neither a preview nor an export
    ExecCommit(QStringLiteral("update USERS set TAXR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    opened.clear();
    const QList<TfrmReportPriview*> shown = ShownReportPreviews();
    w->mnuFiskal->trigger();
    w->mnuAsetFiskal->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ShownReportPreviews().size(), shown.size());
    EXPECT_TRUE(opened.isEmpty());
}

// Next on the last return answered No saves it and stays; answered Yes makes a new return with
// its default lines; Previous goes back to the saved one; Esc closes a window with nothing typed.
TEST_F(AnnualReturnWindowTest, NextPreviousAndEsc)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    Dialogs.Answer(mrNo);
    w->NextButton->click();
    QApplication::processEvents();
    EXPECT_EQ(w->Module()->ReturnID(), ReturnID);
    Dialogs.Answer(mrYes);
    w->NextButton->click();
    QApplication::processEvents();
    const int created = w->Module()->ReturnID();
    EXPECT_NE(created, ReturnID);
    EXPECT_EQ(w->Module()->tblSPTPPWPB_URAIAN()->RecordCount(), 65);
    w->Previousbutton->click();
    QApplication::processEvents();
    EXPECT_EQ(w->Module()->ReturnID(), ReturnID);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB")), QStringList{QStringLiteral("2")});
    QPointer<TfrmSPTPP> alive(w);
    w->activateWindow();
    w->edtSPTNo->setFocus();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(w), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(Dialogs.Remaining(), 0);
}

// A save refused (the number typed is another return's) by Next, Previous, Save & New or Save &
// Close shows its message; the window stays on its return with what was typed, its buttons enabled
// and the cursor as it was.
TEST_F(AnnualReturnWindowTest, ARefusedSaveKeepsTheWindowOnItsReturn)
{
    int other = 0;
    {
        TdmSPTs list(nullptr, 1, nullptr, Db.get());
        list.Open();
        other = list.AutoCreate();
        list.Transaction()->Commit();
    }
    const QString taken = Rows(QStringLiteral("select SPTPPNO from SPTPPWPB where SPTPPWPBID = %1").arg(other)).value(0);
    ASSERT_FALSE(taken.isEmpty());
    const QStringList stored = Rows(QStringLiteral("select SPTPPNO from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID));
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->edtSPTNo->setFocus();
    w->edtSPTNo->selectAll();
    QTest::keyClicks(w->edtSPTNo, taken);
    QTest::keyClick(w->edtSPTNo, Qt::Key_Tab);
    QPointer<TfrmSPTPP> alive(w);
    // the preview and the export save first as well
    QTemporaryDir dir;
    SetSaveFileDialogHook([&dir](const QString&, const QString&) { return dir.filePath(QStringLiteral("kredit.csv")); });
    QString opened;
    TfrmSPTPP::FileOpener() = [&opened](const QString& f) { opened = f; };
    const QList<TfrmReportPriview*> previews = ShownReportPreviews();
    for (QAbstractButton* button : std::initializer_list<QAbstractButton*>{w->NextButton, w->Previousbutton, w->btnSaveNew, w->btnSaveClose,
                                                                            w->PriviewButton, w->btnExportSpt}) {
        SCOPED_TRACE(button->objectName().toStdString());
        Errors.clear();
        EXPECT_NO_THROW(button->click());
        QApplication::processEvents();
        ASSERT_FALSE(alive.isNull());
        EXPECT_TRUE(w->isVisible());
        // the module's own refusal of a number typed that another return holds
        ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
        EXPECT_TRUE(Errors[0].endsWith(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {QStringLiteral("'") + taken + QStringLiteral("'")})))
            << Errors[0].toStdString();
        EXPECT_EQ(w->Module()->ReturnID(), ReturnID);
        EXPECT_EQ(w->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->AsString(), taken);
        for (QWidget* b : std::initializer_list<QWidget*>{w->NextButton, w->Previousbutton, w->btnSaveNew, w->btnSaveClose, w->PriviewButton})
            EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(Rows(QStringLiteral("select SPTPPNO from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)), stored);
    EXPECT_EQ(ShownReportPreviews().size(), previews.size());
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("kredit.csv"))));
    // closed and answered Yes: the same refusal, and the window stays
    Errors.clear();
    Dialogs.Answer(mrYes);
    w->close();
    QApplication::processEvents();
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SPTPPNO from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)), stored);
    EXPECT_EQ(Dialogs.Remaining(), 0);
}

// Previous on the first return saves it and stays; on a new return never saved it saves that one
// and shows the return with the next lower ID. Save & New answered No reloads the saved return
// without adding lines to it.
TEST_F(AnnualReturnWindowTest, PreviousAtTheFirstAndFromANewReturn)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    const auto count = [this](const char* table) {
        return Rows(QStringLiteral("select count(*) from %1 where SPTPPWPBID = %2").arg(QLatin1String(table)).arg(ReturnID)).value(0);
    };
    const QString lines = count("SPTPPWPB_URAIAN"), lines1771 = count("SPTPPWPB_1771I");
    w->Module()->tblSPTPPWPB()->Edit();
    w->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("KLU"))->SetAsString(QStringLiteral("46100"));
    w->Previousbutton->click();
    QApplication::processEvents();
    EXPECT_EQ(w->Module()->ReturnID(), ReturnID);
    EXPECT_EQ(Rows(QStringLiteral("select KLU from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)), QStringList{QStringLiteral("46100")});
    // Save & New answered No: the same return, its lines as they were
    Dialogs.Answer(mrNo);
    w->btnSaveNew->click();
    QApplication::processEvents();
    EXPECT_EQ(w->Module()->ReturnID(), ReturnID);
    EXPECT_EQ(count("SPTPPWPB_URAIAN"), lines);
    EXPECT_EQ(count("SPTPPWPB_1771I"), lines1771);
    EXPECT_EQ(w->PageControl->currentWidget(), w->tsCompany);
    // Save & New answered Yes: a new return, not yet stored; Previous stores it and goes back
    Dialogs.Answer(mrYes);
    w->btnSaveNew->click();
    QApplication::processEvents();
    const int created = w->Module()->ReturnID();
    ASSERT_GT(created, ReturnID);
    EXPECT_EQ(w->Module()->tblSPTPPWPB_URAIAN()->RecordCount(), 65);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB where SPTPPWPBID = %1").arg(created)), QStringList{QStringLiteral("0")});
    w->Previousbutton->click();
    QApplication::processEvents();
    EXPECT_EQ(w->Module()->ReturnID(), ReturnID);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB where SPTPPWPBID = %1").arg(created)), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Dialogs.Remaining(), 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Previous on a window whose return was deleted by another user goes to the highest return
// there is, or to a new return when none is left.
TEST_F(AnnualReturnWindowTest, PreviousAfterTheReturnWasDeletedElsewhere)
{
    int other = 0;
    {
        TdmSPTs list(nullptr, 1, nullptr, Db.get());
        list.Open();
        other = list.AutoCreate();
        list.Transaction()->Commit();
    }
    Module.reset();
    TfrmSPTPP* w = Open(other);
    const auto deleteElsewhere = [this](int id) {
        TdmSPTs list(nullptr, 1, nullptr, Db.get());
        list.Open();
        list.DeleteReturn(id);
        if (list.Transaction()->InTransaction())
            list.Transaction()->Commit();
    };
    deleteElsewhere(other);
    // the window reloads what it shows: nothing is left of its return
    w->Module()->OpenReturn(other);
    ASSERT_EQ(w->Module()->ReturnID(), -1);
    w->Previousbutton->click();
    QApplication::processEvents();
    EXPECT_EQ(w->Module()->ReturnID(), ReturnID);
    deleteElsewhere(ReturnID);
    w->Module()->OpenReturn(ReturnID);
    ASSERT_EQ(w->Module()->ReturnID(), -1);
    w->Previousbutton->click();
    QApplication::processEvents();
    EXPECT_EQ(w->Module()->tblSPTPPWPB()->State(), TDataSetState::dsInsert);
    EXPECT_GT(w->Module()->ReturnID(), other);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    w->Module()->tblSPTPPWPB()->Cancel();
}

// Two windows on one return, as the page opens a new one each time: while the first holds the
// return in edit, typing into the second is refused with the lock message and leaves it as it
// was; once the first has saved, the second takes the typing.
TEST_F(AnnualReturnWindowTest, TwoWindowsOnOneReturn)
{
    Module.reset();
    // a refused lock ends the edit without a further message
    RecordShownErrors(Errors, true);
    TfrmSPTPP* first = Open(ReturnID);
    TfrmSPTPP* second = Open(ReturnID);
    first->Module()->tblSPTPPWPB()->Edit();
    first->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("KLU"))->SetAsString(QStringLiteral("47140"));
    second->activateWindow();
    QApplication::setActiveWindow(second);
    second->edtSPTNo->setFocus();
    Dialogs.Answer(mrOk);
    QTest::keyClicks(second->edtSPTNo, QStringLiteral("9"));
    QApplication::processEvents();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(second->Module()->tblSPTPPWPB()->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(second->edtSPTNo->text(), second->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("SPTPPNO"))->AsString());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    first->btnSaveClose->click();
    QApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select KLU from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)), QStringList{QStringLiteral("47140")});
    // the server's alert of the first window's commit reaches the second in its own time
    ASSERT_TRUE(WaitFor([&] { return second->Module()->ChangedByOthers(); }));
    // the other user's save is announced before the edit, and the return reloaded under it
    Dialogs.Answer(mrOk);
    const QString number = Rows(QStringLiteral("select SPTPPNO from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)).value(0);
    second->edtSPTNo->setFocus();
    second->edtSPTNo->end(false);
    QTest::keyClicks(second->edtSPTNo, QStringLiteral("9"));
    QApplication::processEvents();
    ASSERT_EQ(Dialogs.Questions().size(), 2u);
    EXPECT_EQ(second->Module()->tblSPTPPWPB()->State(), TDataSetState::dsEdit);
    second->btnSaveClose->click();
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select SPTPPNO, KLU from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)),
              QStringList{number + QStringLiteral("9:47140")});
    EXPECT_EQ(Dialogs.Remaining(), 0);
}

// Next on the last return answered Yes by a clerk without the create right: he is told so and
// stays on his return, saved.
TEST_F(AnnualReturnWindowTest, NextWithoutTheCreateRight)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    ExecCommit(QStringLiteral("update USERS set TAXC = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    w->Module()->tblSPTPPWPB()->Edit();
    w->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("KLU"))->SetAsString(QStringLiteral("46200"));
    Dialogs.Answer(mrYes);
    QPointer<TfrmSPTPP> alive(w);
    EXPECT_NO_THROW(w->NextButton->click());
    QApplication::processEvents();
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(Errors, QStringList{ProjectResourceString::MSG_CANNOT_INSERT.Text()});
    EXPECT_EQ(w->Module()->ReturnID(), ReturnID);
    EXPECT_EQ(Rows(QStringLiteral("select KLU from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)), QStringList{QStringLiteral("46200")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB")), QStringList{QStringLiteral("1")});
    for (QWidget* b : std::initializer_list<QWidget*>{w->NextButton, w->Previousbutton, w->btnSaveNew, w->btnSaveClose})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    EXPECT_EQ(Dialogs.Remaining(), 0);
}

// Save & Close saves under the hourglass with the window's buttons off, and gives both back.
TEST_F(AnnualReturnWindowTest, SaveAndCloseUnderTheHourglass)
{
    testsupport::TPlayedSounds sounds;
    ASSERT_TRUE(sounds.Ready());
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->Module()->tblSPTPPWPB()->Edit();
    w->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("KLU"))->SetAsString(QStringLiteral("47130"));
    // the success sound comes at the end of the save: what the clerk sees meanwhile
    bool hourglass = false, buttonsOff = false;
    ActivityFormServices().PlaySoundFile = [&, w](const QString&) {
        hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        buttonsOff = !w->btnSaveClose->isEnabled() && !w->btnSaveNew->isEnabled() && !w->NextButton->isEnabled();
    };
    w->btnSaveClose->click();
    QApplication::processEvents();
    EXPECT_TRUE(hourglass);
    EXPECT_TRUE(buttonsOff);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Rows(QStringLiteral("select KLU from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)), QStringList{QStringLiteral("47130")});
}

// A link of a 1771-I line left without its account is refused at the save wherever the clerk is:
// the window shows him the line's accounts, the first column of the link grid focused.
TEST_F(AnnualReturnWindowTest, ALinkWithoutItsAccountIsShown)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->PageControl->setCurrentWidget(w->ts1771I);
    TIBDataSet& lines = *w->Module()->tbl1771I();
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(2)));
    QApplication::processEvents();
    auto* sub = w->findChild<QTabWidget*>(QStringLiteral("pc1771I"));
    ASSERT_NE(sub, nullptr);
    TIBDataSet& links = *w->Module()->tbl1771IGLACCNT();
    links.Append();
    links.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("4102"));
    links.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString());
    sub->setCurrentIndex(2);
    w->PageControl->setCurrentWidget(w->tsCompany);
    w->edtSPTNo->setFocus();
    QApplication::processEvents();
    Errors.clear();
    w->btnSaveClose->click();
    QApplication::processEvents();
    ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_EQ(w->PageControl->currentWidget(), w->ts1771I);
    EXPECT_EQ(sub->currentIndex(), 0);
    EXPECT_TRUE(w->grd1771IAccnt->isVisible());
    EXPECT_TRUE(w->grd1771IAccnt->hasFocus() || w->grd1771IAccnt->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(w->grd1771IAccnt->SelectedIndex(), 0);
    links.Cancel();
}

// Closing with the header in edit asks whether to save: Cancel keeps the window, No drops the
// change, Yes stores it; a Yes whose save is refused keeps the window with the message.
TEST_F(AnnualReturnWindowTest, TheClosingQuestion)
{
    Module.reset();
    const auto klu = [this] { return Rows(QStringLiteral("select coalesce(KLU, '') from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)).value(0); };
    const QString before = klu();
    struct {
        TModalResult Answer;
        bool Closes;
        QString Stored;
    } const cases[] = {{mrCancel, false, before}, {mrNo, true, before}, {mrYes, true, QStringLiteral("47110")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.Answer));
        TfrmSPTPP* w = Open(ReturnID);
        QPointer<TfrmSPTPP> alive(w);
        w->Module()->tblSPTPPWPB()->Edit();
        w->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("KLU"))->SetAsString(QStringLiteral("47110"));
        Dialogs.Restart();
        Dialogs.Answer(c.Answer);
        w->close();
        QApplication::processEvents();
        ASSERT_EQ(Dialogs.Questions().size(), 1u);
        EXPECT_EQ(Dialogs.Questions()[0].message, ProjectResourceString::MSG_CONFIRM_SAVE.Text());
        EXPECT_EQ(alive.isNull() || !alive->isVisible(), c.Closes);
        EXPECT_EQ(klu(), c.Stored);
        if (!alive.isNull() && alive->isVisible()) {
            w->Module()->tblSPTPPWPB()->Cancel();
            delete w;
        }
        QApplication::processEvents();
    }
    EXPECT_EQ(Dialogs.Remaining(), 0);
}

// Without the tax report right a clerk can neither preview nor export, nothing is saved by the
// refusal, and he can still save.
TEST_F(AnnualReturnWindowTest, WithoutTheReportRightStillSaves)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    ExecCommit(QStringLiteral("update USERS set TAXR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    const QString stored = Rows(QStringLiteral("select coalesce(KLU, '') from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)).value(0);
    w->Module()->tblSPTPPWPB()->Edit();
    w->Module()->tblSPTPPWPB()->FieldByName(QStringLiteral("KLU"))->SetAsString(QStringLiteral("47120"));
    bool asked = false;
    SetSaveFileDialogHook([&asked](const QString&, const QString&) {
        asked = true;
        return QString();
    });
    const QList<TfrmReportPriview*> shown = ShownReportPreviews();
    Errors.clear();
    w->PriviewButton->click();
    w->mnuKoreksi->trigger();
    w->btnExportSpt->click();
    w->mnuAsetFiskal->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Errors, (QStringList{ReportFrameworkText::VIEW_RIGHT.Text(), ReportFrameworkText::VIEW_RIGHT.Text(),
                                   ProjectResourceString::strMsg.Text(), ProjectResourceString::strMsg.Text()}));
    EXPECT_FALSE(asked);
    EXPECT_EQ(ShownReportPreviews().size(), shown.size());
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(KLU, '') from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)).value(0), stored);
    EXPECT_EQ(w->Module()->tblSPTPPWPB()->State(), TDataSetState::dsEdit);
    w->btnSaveClose->click();
    QApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select KLU from SPTPPWPB where SPTPPWPBID = %1").arg(ReturnID)), QStringList{QStringLiteral("47120")});
}

// A fiscal loss before tax of 2,000,000 reaches the profit and loss with corrections as a profit
// before tax of 0.
TEST_F(AnnualReturnWindowTest, AFiscalLossIsNoProfitBeforeTax)
{
    Module->OpenFiscalCorrections();
    TIBDataSet& k = *Module->TblKoreksiFis();
    ASSERT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("6201"))));
    const Currency total = Module->FiscalTotals().TotalFisBalance;
    k.Edit();
    k.FieldByName(QStringLiteral("FISCALBALANCE"))->SetAsCurrency(k.FieldByName(QStringLiteral("FISCALBALANCE"))->AsCurrency() + total +
                                                                  Amount("2000000"));
    k.Post();
    Module->SaveAndCommit();
    const TFiscalReportFigures f = SPTFiscalReportFigures(*Module);
    ASSERT_EQ(f.FiscalIncome, Amount("-2000000"));
    auto r = CreateFiscalReport(TNvxReportKoreksiTax::StaticClassName(), f);
    const QStringList rows = Printed(*r);
    EXPECT_EQ(RowWith(rows, QStringLiteral("Laba Bersih Fiskal Sebelum Pajak")).value(1), Money(Currency())) << rows.join(u'\n').toStdString();
}

// Save & Close with a cell editor holding what is no amount: the cell refuses it with its message
// and the window stays open, the typing in front of the clerk, nothing saved.
TEST_F(AnnualReturnWindowTest, SaveAndCloseWithARefusedCell)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->PageControl->setCurrentWidget(w->ts1771V);
    QApplication::processEvents();
    TIBDataSet& va = *w->Module()->tbl1771VA();
    const QStringList before = Rows(QStringLiteral("select count(*) from SPTPPWPB_1771VA where SPTPPWPBID = %1").arg(ReturnID));
    w->grd1771VA->setFocus();
    QTest::keyClick(w->grd1771VA, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(va.State(), TDataSetState::dsInsert);
    int name = -1, dividend = -1;
    for (int i = 0; i < w->grd1771VA->Columns().Count(); ++i) {
        if (w->grd1771VA->Columns()[i]->FieldName() == QLatin1String("NAMALAMAT"))
            name = i;
        if (w->grd1771VA->Columns()[i]->FieldName() == QLatin1String("DEVIDEN"))
            dividend = i;
    }
    w->grd1771VA->SetSelectedIndex(name);
    QTest::keyClicks(w->grd1771VA, QStringLiteral("Rudi Hartono"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    w->grd1771VA->SetSelectedIndex(dividend);
    QTest::keyClicks(w->grd1771VA, QStringLiteral("7x5"));
    ASSERT_NE(QApplication::focusWidget(), w->grd1771VA);
    QPointer<TfrmSPTPP> alive(w);
    Errors.clear();
    // the action ends quietly after the cell's own message
    RecordShownErrors(Errors, true);
    w->btnSaveClose->click();
    QApplication::processEvents();
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB_1771VA where SPTPPWPBID = %1").arg(ReturnID)), before);
}

// An export leaves the clerk on the page he exported from, the worksheet open on its page.
TEST_F(AnnualReturnWindowTest, AnExportKeepsThePage)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    QTemporaryDir dir;
    SetSaveFileDialogHook([&dir](const QString&, const QString&) { return dir.filePath(QStringLiteral("spt.csv")); });
    TfrmSPTPP::FileOpener() = [](const QString&) {};
    for (QWidget* page : {w->ts1771III, w->tsKoreksi, w->tsAktiva}) {
        SCOPED_TRACE(page->objectName().toStdString());
        w->PageControl->setCurrentWidget(page);
        QApplication::processEvents();
        w->btnExportSpt->click();
        QApplication::processEvents();
        EXPECT_EQ(w->PageControl->currentWidget(), page);
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("spt.csv"))));
        QFile::remove(dir.filePath(QStringLiteral("spt.csv")));
    }
    w->PageControl->setCurrentWidget(w->tsKoreksi);
    QApplication::processEvents();
    w->btnExportSpt->click();
    QApplication::processEvents();
    EXPECT_TRUE(w->Module()->TblKoreksiFis()->Active());
    EXPECT_EQ(QString::number(w->Module()->TblKoreksiFis()->RecordCount()),
              Rows(QStringLiteral("select count(*) from SPTPPWPB_FISCALCORRECTION where SPTPPWPBID = %1").arg(ReturnID)).value(0));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// An export into a file that cannot be written says so; the window keeps its buttons.
TEST_F(AnnualReturnWindowTest, AnExportThatCannotBeWritten)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("missing/kredit.csv"));
    SetSaveFileDialogHook([file](const QString&, const QString&) { return file; });
    QString opened;
    TfrmSPTPP::FileOpener() = [&opened](const QString& f) { opened = f; };
    Errors.clear();
    w->mnuPajakDN->trigger();
    QApplication::processEvents();
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.value(0).contains(file)) << Errors.join(u'|').toStdString();
    EXPECT_TRUE(opened.isEmpty());
    for (QWidget* b : std::initializer_list<QWidget*>{w->NextButton, w->Previousbutton, w->btnSaveNew, w->btnSaveClose, w->PriviewButton, w->btnExportSpt})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
}

// A fiscal report previewed from a new return whose worksheet was never shown leaves nothing
// unsaved behind it.
TEST_F(AnnualReturnWindowTest, AReportOfANewReturnLeavesNothingUnsaved)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    Dialogs.Answer(mrYes);
    w->btnSaveNew->click();
    QApplication::processEvents();
    const int created = w->Module()->ReturnID();
    ASSERT_GT(created, ReturnID);
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    w->mnuFiskal->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(ShownReportPreviews().size(), before.size() + 1);
    EXPECT_NE(w->Module()->tblSPTPPWPB()->State(), TDataSetState::dsEdit);
    EXPECT_NE(w->Module()->tblSPTPPWPB()->State(), TDataSetState::dsInsert);
    const QString worksheetRows = Rows(QStringLiteral("select count(*) from SPTPPWPB_FISCALCORRECTION where SPTPPWPBID = %1").arg(created)).value(0);
    EXPECT_EQ(QString::number(w->Module()->TblKoreksiFis()->Active() ? w->Module()->TblKoreksiFis()->RecordCount() : 0), worksheetRows);
    EXPECT_EQ(Dialogs.Remaining(), 0);
}

// Accounts given to a 1771-I line as a clerk does: the line chosen in its grid, the account in the
// pick list, ">"; the line's value is then the account's movement of the year, summed by the test
// over GLHIST, and "<" takes the account back.
TEST_F(AnnualReturnWindowTest, AccountsGivenToALine)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->PageControl->setCurrentWidget(w->ts1771I);
    TIBDataSet& lines = *w->Module()->tbl1771I();
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(2)));   // PEREDARAN USAHA
    QApplication::processEvents();
    w->cboTipeAkun1771I->setCurrentIndex(11);   // Pendapatan: type 17
    TIBQuery& pick = *w->Module()->qryGLAccnt();
    ASSERT_TRUE(pick.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("4102"))));
    for (pick.First(); !pick.Eof(); pick.Next())
        EXPECT_EQ(pick.FieldByName(QStringLiteral("ACCOUNTTYPE"))->AsInteger(), 17);
    ASSERT_TRUE(pick.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("4102"))));
    w->findChild<QPushButton*>(QStringLiteral("btnAdd1771I"))->click();
    QApplication::processEvents();
    TIBDataSet& links = *w->Module()->tbl1771IGLACCNT();
    ASSERT_EQ(links.RecordCount(), 1);
    EXPECT_EQ(links.FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("4102"));
    EXPECT_FALSE(pick.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("4102"))));
    // "Atau Baris ini diisi dengan nilai": ticked, the line is posted and left in edit for its value;
    // the tick taken away, the line is posted with its account's amount again
    w->findChild<QTabWidget*>(QStringLiteral("pc1771I"))->setCurrentIndex(2);
    QApplication::processEvents();
    w->chkFromValue1771I->click();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("FROMVALUE"))->AsInteger(), 1);
    EXPECT_EQ(lines.State(), TDataSetState::dsEdit);
    EXPECT_TRUE(w->edtNilai1771I->isVisible());
    lines.FieldByName(QStringLiteral("NILAI"))->SetAsCurrency(Amount("777"));
    lines.Post();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("BALANCE"))->AsCurrency(), Amount("777"));
    w->chkFromValue1771I->click();
    EXPECT_EQ(lines.FieldByName(QStringLiteral("FROMVALUE"))->AsInteger(), 0);
    EXPECT_EQ(lines.State(), TDataSetState::dsEdit);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("BALANCE"))->AsCurrency(), Books("4102"));
    EXPECT_FALSE(w->edtNilai1771I->isVisible());
    w->btnSaveClose->click();
    QApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select BALANCE from SPTPPWPB_1771I where SPTPPWPBID = %1 and TIPELAMPIRAN = 0 and SEQ = 2").arg(ReturnID)),
              QStringList{Books("4102").ToString()});
}

// The tick box of a main-form line turns from nothing to ticked to blocked and back with each click.
TEST_F(AnnualReturnWindowTest, TickBoxOfAMainFormLine)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->PageControl->setCurrentWidget(w->ts1771);
    TIBDataSet& lines = *w->Module()->tblSPTPPWPB_URAIAN();
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(8)));
    TColumn* tick = nullptr;
    for (int i = 0; i < w->grdUraian->Columns().Count(); ++i)
        if (w->grdUraian->Columns()[i]->FieldName() == QLatin1String("ISCHECKED"))
            tick = w->grdUraian->Columns()[i];
    ASSERT_NE(tick, nullptr);
    lines.Edit();
    lines.FieldByName(QStringLiteral("ISCHECKED"))->SetAsInteger(0);
    lines.Post();
    for (int expected : {1, -1, 0}) {
        w->grdUraian->SetSelectedIndex(tick->Index());
        w->grdUraian->OnCellClick(tick);
        EXPECT_EQ(lines.FieldByName(QStringLiteral("ISCHECKED"))->AsInteger(), expected);
        EXPECT_EQ(lines.State(), TDataSetState::dsBrowse);
        // the selection moves on to the line's text
        EXPECT_EQ(w->grdUraian->SelectedField()->FieldName(), QStringLiteral("URAIAN"));
    }
    // the section caption that runs down the lines is a column of its own, untitled
    QStringList fields;
    for (int i = 0; i < w->grdUraian->Columns().Count(); ++i)
        fields << w->grdUraian->Columns()[i]->FieldName();
    EXPECT_EQ(fields, (QStringList{QStringLiteral("SEQ"), QStringLiteral("SEQ_URAIAN"), QStringLiteral("JUDULURAIAN"),
                                   QStringLiteral("NO_URAIAN"), QStringLiteral("SEQSUB_URAIAN"), QStringLiteral("ISCHECKED"),
                                   QStringLiteral("URAIAN"), QStringLiteral("BALANCE")}));
    EXPECT_TRUE(w->grdUraian->Columns()[2]->Title().Caption().isEmpty());
}

// The top panel's date, year and period left empty by the clerk take today, this year, and the
// first and last day of this year.
TEST_F(AnnualReturnWindowTest, EmptyTopEditsTakeTheirDefaults)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    TIBDataSet& h = *w->Module()->tblSPTPPWPB();
    int year = 0, month = 0, day = 0;
    DecodeDate(Date(), year, month, day);
    const auto leaveEmpty = [&](QLineEdit* edit) {
        edit->setFocus();
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    };
    leaveEmpty(w->edtSPTDate);
    EXPECT_EQ(h.FieldByName(QStringLiteral("SPTDATE"))->AsDateTime().Value(), Date().Value());
    leaveEmpty(w->edtFiscalYear);
    EXPECT_EQ(h.FieldByName(QStringLiteral("FISCALYEAR"))->AsInteger(), year);
    // the book-year period
    h.FieldByName(QStringLiteral("TAHUNPAJAK"))->SetAsInteger(0);
    QApplication::processEvents();
    ASSERT_TRUE(w->edtFromDate->isVisible());
    leaveEmpty(w->edtFromDate);
    EXPECT_EQ(h.FieldByName(QStringLiteral("FROMDATE"))->AsDateTime().Value(), EncodeDate(year, 1, 1).Value());
    leaveEmpty(w->edtToDate);
    EXPECT_EQ(h.FieldByName(QStringLiteral("TODATE"))->AsDateTime().Value(), EncodeDate(year, 12, 31).Value());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    h.Cancel();
}

// ---------------------------------------------------------------- the official forms

namespace {

// The text of the form preview that opened last, saved through its PDF button.
QString FormPreviewText()
{
    QString text;
    if (!ShownPreviewText(text))
        return {};
    return text;
}

} // namespace

bool SPTFormsEditing(const TDataSet& d)
{
    return d.State() == TDataSetState::dsEdit || d.State() == TDataSetState::dsInsert;
}

class AnnualReturnFormsTest : public AnnualReturnWindowTest {
protected:
    void SetUp() override
    {
        AnnualReturnWindowTest::SetUp();
        ExecCommit(QStringLiteral("update COMPANY set MEMO = 'SN-1|01.234.567.8-901.000|'"));
        LoadCompanyData();
    }
    // A row typed into a list page's grid as a clerk does: Ctrl+N, the values, then posted by
    // the next command.
    void TypeRow(TfrmSPTPP* w, TNvDBGrid* grid, TIBDataSet& d, std::initializer_list<std::pair<const char*, QString>> values)
    {
        for (int i = 0; i < w->PageControl->count(); ++i)
            if (w->PageControl->widget(i)->isAncestorOf(grid))
                w->PageControl->setCurrentIndex(i);
        QApplication::processEvents();
        // the window active again, as after the search dialog a clerk is back in it
        w->activateWindow();
        QApplication::setActiveWindow(w);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_N, Qt::ControlModifier);
        ASSERT_EQ(d.State(), TDataSetState::dsInsert)
            << d.Active() << " " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "-") << " "
            << (QApplication::activeModalWidget() ? "modal" : "") << Errors.join(u'|').toStdString();
        for (const auto& v : values)
            d.FieldByName(QLatin1String(v.first))->SetAsString(v.second);
        d.Post();
    }
    // An account given to the current link row by typing its number into the link grid: the
    // account search opens on the typed number and is answered OK.
    void TypeAccountIntoLinks(TNvDBGrid* grid, const QString& account)
    {
        Searched.clear();
        SetSearchFormShowHook([this](TNvSearchForm* s) {
            Searched << s->objectName();
            QPointer<TNvSearchForm> form(s);
            QTimer::singleShot(0, s, [form] {
                if (form)
                    form->SetModalResult(mrOk);
            });
        });
        grid->setFocus();
        grid->SetSelectedIndex(0);
        QTest::keyClicks(grid, account);
        WaitFor([&] { return !Searched.isEmpty() && !QApplication::activeModalWidget(); }, 3000);
        QApplication::processEvents();
        SetSearchFormShowHook({});
    }
    void TearDown() override
    {
        SetSearchFormShowHook({});
        AnnualReturnWindowTest::TearDown();
    }
    QStringList Searched;
};

// Every official form chosen from the preview menu is saved from its preview as PDF: each
// carries the taxpayer number and the year, and the return's figures as the return stores them
// (the 1771-I and 1771-II values from accounts given by typing, checked against GLHIST).
TEST_F(AnnualReturnFormsTest, EachFormFromThePreviewMenuPrintsTheReturnsFigures)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    // 1771-I: PEREDARAN USAHA takes the revenue account typed into its links
    w->PageControl->setCurrentWidget(w->ts1771I);
    TIBDataSet& i1 = *w->Module()->tbl1771I();
    ASSERT_TRUE(i1.Locate(QStringLiteral("SEQ"), Variant(2)));
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(TypeAccountIntoLinks(w->grd1771IAccnt, QStringLiteral("4102")));
    EXPECT_EQ(Searched, QStringList{QStringLiteral("frmGLAccountSearch")});
    EXPECT_EQ(w->Module()->tbl1771IGLACCNT()->FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("4102"));
    // 1771-II: the first line takes the office expense
    w->PageControl->setCurrentWidget(w->ts1771II);
    TIBDataSet& i2 = *w->Module()->tbl1771II();
    i2.First();
    const int line2 = i2.FieldByName(QStringLiteral("SEQ"))->AsInteger();
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(TypeAccountIntoLinks(w->grd1771IIAccnt, QStringLiteral("6201")));
    EXPECT_EQ(w->Module()->tbl1771IIGLACCNT()->FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("6201"));
    // the lists typed on their pages
    ASSERT_NO_FATAL_FAILURE(TypeRow(w, w->grd1771III, *w->Module()->tbl1771III(),
                                    {{"NAMANPWP", QStringLiteral("PT Pelanggan;01.111.222.3-444.000")},
                                     {"JENISPENG", QStringLiteral("Jasa Teknik")},
                                     {"NILAIJENISPENG", QStringLiteral("2000000")},
                                     {"NILAIPAJAKPENG", QStringLiteral("40000")},
                                     {"NOMORBUKTI", QStringLiteral("BP-0012")}}));
    ASSERT_NO_FATAL_FAILURE(TypeRow(w, w->grd1771IVA, *w->Module()->tbl1771IVA(),
                                    {{"JENISPENG", QStringLiteral("Sewa Tanah")}, {"DASARPAJAK", QStringLiteral("5000000")},
                                     {"TARIF", QStringLiteral("10")}}));
    ASSERT_NO_FATAL_FAILURE(TypeRow(w, w->grd1771IVB, *w->Module()->tbl1771IVB(),
                                    {{"JENISPENG", QStringLiteral("Hibah")}, {"PENGBRUTO", QStringLiteral("750000")}}));
    ASSERT_NO_FATAL_FAILURE(TypeRow(w, w->grd1771VA, *w->Module()->tbl1771VA(),
                                    {{"NAMALAMAT", QStringLiteral("Budi Santoso, Jl. Melati 2")}, {"NPWP", QStringLiteral("02.333.444.5-666.000")},
                                     {"MODALSETOR", QStringLiteral("100000000")}, {"MODALSETORPERCENTAGE", QStringLiteral("60")},
                                     {"DEVIDEN", QStringLiteral("2500000")}}));
    ASSERT_NO_FATAL_FAILURE(TypeRow(w, w->grd1771VIA, *w->Module()->tbl1771VIA(),
                                    {{"NAMALAMAT", QStringLiteral("PT Anak Usaha")}, {"PENYMODAL", QStringLiteral("30000000")}}));
    ASSERT_NO_FATAL_FAILURE(TypeRow(w, w->grd1771VIB, *w->Module()->tbl1771VIB(),
                                    {{"NAMALAMAT", QStringLiteral("PT Induk Pemberi")}, {"PINJAMAN", QStringLiteral("12000000")},
                                     {"TAHUN", QStringLiteral("2024")}}));
    ASSERT_NO_FATAL_FAILURE(TypeRow(w, w->grd1771VIC, *w->Module()->tbl1771VIC(),
                                    {{"NAMALAMAT", QStringLiteral("PT Peminjam Afiliasi")}, {"PINJAMAN", QStringLiteral("7000000")},
                                     {"TAHUN", QStringLiteral("2025")}}));

    const QString npwp = QStringLiteral("01.234.567.8-901.000");
    const auto money = [](const QString& v) { return ReportMoney(Currency::FromString(v)); };
    const auto preview = [&](const char* item) {
        QAction* a = w->PreviewItem(QLatin1String(item));
        EXPECT_NE(a, nullptr) << item;
        if (!a)
            return QString();
        a->trigger();
        QApplication::processEvents();
        const QString text = FormPreviewText();
        EXPECT_FALSE(text.isEmpty()) << item << " " << Errors.join(u'|').toStdString();
        EXPECT_TRUE(text.contains(npwp)) << item << "\n" << text.toStdString();
        return text;
    };
    const auto expectAll = [&](const QString& text, const QStringList& figures, const char* item) {
        for (const QString& f : figures)
            EXPECT_TRUE(text.contains(money(f))) << item << ": " << money(f).toStdString() << "\n" << text.toStdString();
    };

    // 1771: every amount the main form stores, the header's year
    QString text = preview("mnu1771");
    EXPECT_EQ(w->PriviewButton->text(), QStringLiteral("1771"));
    EXPECT_TRUE(text.contains(QStringLiteral("SPT TAHUNAN PAJAK PENGHASILAN WAJIB PAJAK BADAN"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2026"))) << text.toStdString();
    expectAll(text, Rows(QStringLiteral("select BALANCE from SPTPPWPB_URAIAN where SPTPPWPBID = %1 and BALANCE <> 0").arg(ReturnID)), "1771");
    // 1771-I: the turnover line is the revenue account's movement of the year, summed here
    text = preview("mnu1771I");
    const Currency revenue = -Sum(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '4102' and "
                                                 "TRANSDATE between '2026-01-01' and '2026-12-31'"));
    ASSERT_NE(revenue, Currency());
    EXPECT_EQ(Rows(QStringLiteral("select BALANCE from SPTPPWPB_1771I where SPTPPWPBID = %1 and TIPELAMPIRAN = 0 and SEQ = 2").arg(ReturnID)),
              QStringList{revenue.ToString()});
    EXPECT_TRUE(text.contains(ReportMoney(revenue))) << text.toStdString();
    expectAll(text, Rows(QStringLiteral("select BALANCE from SPTPPWPB_1771I where SPTPPWPBID = %1 and TIPELAMPIRAN = 0 and BALANCE <> 0")
                             .arg(ReturnID)),
              "1771-I");
    // 1771-II: the office expense in column 4 and in the total
    text = preview("mnu1771II");
    const Currency office = Sum(QStringLiteral("select coalesce(sum(BASEAMOUNT), 0) from GLHIST where GLACCOUNT = '6201' and "
                                               "TRANSDATE between '2026-01-01' and '2026-12-31'"));
    EXPECT_EQ(Rows(QStringLiteral("select coalesce(COGS, 0) + coalesce(EXPENSE, 0) + coalesce(OTHEXPENSE, 0) from SPTPPWPB_1771I where "
                                  "SPTPPWPBID = %1 and TIPELAMPIRAN = 1 and SEQ = %2")
                       .arg(ReturnID)
                       .arg(line2)),
              QStringList{office.ToString()});
    EXPECT_TRUE(text.contains(ReportMoney(office))) << text.toStdString();
    // 1771-III to 1771-VI: the typed rows and their totals
    text = preview("mnu1771III");
    EXPECT_TRUE(text.contains(QStringLiteral("KREDIT PAJAK DALAM NEGERI"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("BP-0012"))) << text.toStdString();
    expectAll(text, {QStringLiteral("2000000"), QStringLiteral("40000")}, "1771-III");
    text = preview("mnu1771IV");
    // the final tax is worked out by the return: 10 % of 5,000,000
    expectAll(text, {QStringLiteral("5000000"), QStringLiteral("500000"), QStringLiteral("750000")}, "1771-IV");
    EXPECT_EQ(Rows(QStringLiteral("select PPHTERUTANG from SPTPPWPB_1771IVA where SPTPPWPBID = %1 and DASARPAJAK = 5000000").arg(ReturnID)),
              QStringList{QStringLiteral("500000")});
    text = preview("mnu1771V");
    EXPECT_TRUE(text.contains(QStringLiteral("Budi Santoso"))) << text.toStdString();
    expectAll(text, {QStringLiteral("100000000"), QStringLiteral("2500000")}, "1771-V");
    text = preview("mnu1771VI");
    expectAll(text, {QStringLiteral("30000000"), QStringLiteral("12000000"), QStringLiteral("7000000")}, "1771-VI");
    // the lent and the borrowed amounts print in their own parts
    EXPECT_LT(text.indexOf(QStringLiteral("PT Induk Pemberi")), text.indexOf(QStringLiteral("BAGIAN C")));
    EXPECT_GT(text.indexOf(QStringLiteral("PT Peminjam Afiliasi")), text.indexOf(QStringLiteral("BAGIAN C")));
    // the fiscal depreciation form: its year from the period's start
    text = preview("mnuPAFiskal");
    EXPECT_TRUE(text.contains(QStringLiteral("TAHUN PAJAK 2026"))) << text.toStdString();
    EXPECT_EQ(w->PriviewButton->text(), QStringLiteral("Peny. &&..."));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The working copy of a form is made afresh from the delivered layout at every preview, with the
// return's key and the taxpayer number given once; an empty number is the company's.
TEST_F(AnnualReturnFormsTest, TheWorkingCopyIsFreshEveryTime)
{
    const QString source = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report/SPT1771III.fr3"));
    ASSERT_TRUE(QFile::exists(source));
    QTemporaryDir dir;
    TTaxFormSettings s;
    s.RecordID = ReturnID;
    s.SourceLayout = source;
    s.WorkLayout = dir.filePath(QStringLiteral("SPT1771III.fr3"));
    {
        QFile spoilt(s.WorkLayout);
        ASSERT_TRUE(spoilt.open(QIODevice::WriteOnly));
        spoilt.write("<KestrovaReport Version=\"1\" ReportName=\"spoilt\"/>");
    }
    std::unique_ptr<TNvxReportTaxFromFile> form = CreateTaxFormReport(TNvxReportSPT1771III::StaticClassName(), s);
    TfrxReport copy;
    copy.LoadFromFile(s.WorkLayout);
    EXPECT_EQ(copy.ReportName(), QStringLiteral("SPT 1771III"));
    EXPECT_EQ(copy.Variables()->Value(QStringLiteral("ID")).toString(), QString::number(ReturnID));
    EXPECT_EQ(copy.Variables()->Value(QStringLiteral("NoNPWP")).toString(), QStringLiteral("'01.234.567.8-901.000'"));
    EXPECT_TRUE(form->Settings.NPWP.isEmpty());
    EXPECT_FALSE(form->CanModify || form->CanAnalyse || form->CanMemorize || form->CanEditTables);
    // a number handed over is the one printed; a quote in it stays text
    s.NPWP = QStringLiteral("09.876'5");
    form = CreateTaxFormReport(TNvxReportSPT1771III::StaticClassName(), s);
    copy.LoadFromFile(s.WorkLayout);
    EXPECT_EQ(copy.Variables()->Value(QStringLiteral("NoNPWP")).toString(), QStringLiteral("'09.876''5'"));
    // the year of the depreciation form
    s.SourceLayout = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Report/SPT_PAFISKAL.fr3"));
    s.WorkLayout = dir.filePath(QStringLiteral("SPT_PAFISKAL.fr3"));
    s.Year = QStringLiteral("2026");
    form = CreateTaxFormReport(TNvxReportSPT_PAFISKAL::StaticClassName(), s);
    copy.LoadFromFile(s.WorkLayout);
    EXPECT_EQ(copy.Variables()->Value(QStringLiteral("TahunSPT")).toString(), QStringLiteral("'2026'"));
    // a layout that is not delivered is named
    s.SourceLayout = dir.filePath(QStringLiteral("missing.fr3"));
    QString message;
    try {
        CreateTaxFormReport(TNvxReportSPT1771::StaticClassName(), s);
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_TRUE(message.contains(QStringLiteral("missing.fr3"))) << message.toStdString();
    // an empty list prints its caption, its column titles and a total of nothing
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    ASSERT_EQ(Rows(QStringLiteral("select count(*) from SPTPPWPB_1771III where SPTPPWPBID = %1").arg(ReturnID)), QStringList{QStringLiteral("0")});
    w->PreviewItem(QStringLiteral("mnu1771III"))->trigger();
    QApplication::processEvents();
    const QString empty = FormPreviewText();
    EXPECT_TRUE(empty.contains(QStringLiteral("Nama dan NPWP (2)"))) << empty.toStdString();
    static const QRegularExpression nothing(QStringLiteral(R"(JUMLAH\s+0\.00\s+0\.00)"));
    EXPECT_TRUE(empty.contains(nothing)) << empty.toStdString();
    // without the tax report right the window previews no form
    ExecCommit(QStringLiteral("update USERS set TAXR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    w->PreviewItem(QStringLiteral("mnu1771"))->trigger();
    QApplication::processEvents();
    EXPECT_EQ(ShownPreview(), nullptr);
    EXPECT_EQ(Errors.size(), 1);
}

// The main form's amount cell as a clerk uses it: a click empties the amount of a line without
// formula and the lines adding it follow, a second click brings it back; a digit typed into a
// computed line's amount does nothing, into a plain line's amount it edits it; the tariff tick of
// a formula row turns with a click.
TEST_F(AnnualReturnFormsTest, TheAmountCellAndTheTariffTick)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->PageControl->setCurrentWidget(w->ts1771);
    QApplication::processEvents();
    TIBDataSet& lines = *w->Module()->tblSPTPPWPB_URAIAN();
    const auto column = [](TNvDBGrid* grid, const char* field) -> TColumn* {
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns()[i]->FieldName() == QLatin1String(field))
                return grid->Columns()[i];
        return nullptr;
    };
    const auto balanceOf = [&](int seq) {
        EXPECT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(seq)));
        return lines.FieldByName(QStringLiteral("BALANCE"))->AsString();
    };
    // line 4 (loss compensation) has no formula; line 5 is line 2 less line 4
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(4)));
    ASSERT_EQ(w->Module()->CountFormulaTerms(lines.FieldByName(QStringLiteral("RUMUSID"))->AsInteger()), 0);
    lines.Edit();
    lines.FieldByName(QStringLiteral("BALANCE"))->SetAsCurrency(Amount("1500"));
    lines.Post();
    const Currency line2 = Currency::FromString(balanceOf(2));
    EXPECT_EQ(balanceOf(5), (line2 - Amount("1500")).ToString());
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(4)));
    TColumn* amount = column(w->grdUraian, "BALANCE");
    ASSERT_NE(amount, nullptr);
    w->grdUraian->OnCellClick(amount);
    EXPECT_TRUE(lines.FieldByName(QStringLiteral("BALANCE"))->IsNull());
    EXPECT_EQ(lines.State(), TDataSetState::dsBrowse);
    EXPECT_EQ(balanceOf(5), line2.ToString());
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(4)));
    w->grdUraian->OnCellClick(amount);
    EXPECT_EQ(lines.FieldByName(QStringLiteral("BALANCE"))->AsCurrency(), Amount("1500"));
    EXPECT_EQ(balanceOf(5), (line2 - Amount("1500")).ToString());
    // keys into the amount: refused on the computed line 5, taken on line 4
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(5)));
    w->grdUraian->setFocus();
    w->grdUraian->SetSelectedIndex(amount->Index());
    QTest::keyClicks(w->grdUraian, QStringLiteral("7"));
    EXPECT_FALSE(w->grdUraian->EditorMode());
    EXPECT_EQ(lines.State(), TDataSetState::dsBrowse);
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(4)));
    w->grdUraian->SetSelectedIndex(amount->Index());
    QTest::keyClicks(w->grdUraian, QStringLiteral("2500"));
    EXPECT_TRUE(w->grdUraian->EditorMode());
    QTest::keyClick(w->grdUraian->focusWidget() ? w->grdUraian->focusWidget() : w->grdUraian, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(balanceOf(4), QStringLiteral("2500"));
    // keys into the tick column are dropped
    w->grdUraian->setFocus();
    w->grdUraian->SetSelectedIndex(column(w->grdUraian, "ISCHECKED")->Index());
    QTest::keyClicks(w->grdUraian, QStringLiteral("1"));
    EXPECT_FALSE(w->grdUraian->EditorMode());
    // the tariff tick of a formula row of line 7
    ASSERT_TRUE(lines.Locate(QStringLiteral("SEQ"), Variant(7)));
    QApplication::processEvents();
    TIBDataSet& rumus = *w->Module()->tblSPTPPWPB_UR_RUM();
    ASSERT_FALSE(rumus.IsEmpty());
    const int tick = rumus.FieldByName(QStringLiteral("WITHTARIF"))->AsInteger();
    TColumn* tarif = column(w->grdRumus, "WITHTARIF");
    w->grdRumus->SetSelectedIndex(2);
    w->grdRumus->OnCellClick(tarif);
    EXPECT_EQ(rumus.FieldByName(QStringLiteral("WITHTARIF"))->AsInteger(), tick == 1 ? 0 : 1);
    EXPECT_EQ(w->grdRumus->SelectedIndex(), 1);
    w->grdRumus->OnCellClick(tarif);
    EXPECT_EQ(rumus.FieldByName(QStringLiteral("WITHTARIF"))->AsInteger(), tick == 1 ? 1 : 0);
    w->grdRumus->setFocus();
    w->grdRumus->SetSelectedIndex(0);
    QTest::keyClicks(w->grdRumus, QStringLiteral("D"));
    EXPECT_FALSE(w->grdRumus->EditorMode());
    // the sign chosen from the cell's list: Alt+Down, Down, Enter
    const QString sign = rumus.FieldByName(QStringLiteral("CHAR_SIGN"))->AsString();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->grdRumus->setFocus();
    QTest::keyClick(w->grdRumus, Qt::Key_F2);
    ASSERT_TRUE(w->grdRumus->EditorMode());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
    QApplication::processEvents();
    QWidget* list = QApplication::focusWidget() ? QApplication::focusWidget() : editor;
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list, Qt::Key_Return);
    QApplication::processEvents();
    if (w->grdRumus->EditorMode())
        w->grdRumus->UpdateData();
    if (SPTFormsEditing(rumus))
        rumus.Post();
    EXPECT_NE(rumus.FieldByName(QStringLiteral("CHAR_SIGN"))->AsString(), sign);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The worksheet by keys: the books' columns take no typing, Enter walks down the fiscal column
// and past the last row leaves the grid; an account number typed into the links opens the
// account search on it, but not while a message box is up.
TEST_F(AnnualReturnFormsTest, TheWorksheetAndTheLinksByKeys)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->PageControl->setCurrentWidget(w->tsKoreksi);
    QApplication::processEvents();
    TIBDataSet& k = *w->Module()->TblKoreksiFis();
    ASSERT_GT(k.RecordCount(), 1);
    k.First();
    w->grdKoreksi->setFocus();
    w->grdKoreksi->SetSelectedIndex(2);   // "Saldo Akuntansi"
    QTest::keyClicks(w->grdKoreksi, QStringLiteral("5"));
    EXPECT_FALSE(w->grdKoreksi->EditorMode());
    EXPECT_EQ(k.State(), TDataSetState::dsBrowse);
    // Enter in "Saldo Akuntansi" goes to "Saldo Fiskal" of the same row; from there to the next row
    QTest::keyClick(w->grdKoreksi, Qt::Key_Return);
    EXPECT_EQ(w->grdKoreksi->SelectedIndex(), 4);
    EXPECT_EQ(k.RecNo(), 1);
    QTest::keyClick(w->grdKoreksi, Qt::Key_Return);
    EXPECT_EQ(k.RecNo(), 2);
    k.Last();
    QTest::keyClick(w->grdKoreksi, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(w->grdKoreksi->hasFocus());
    // a number that is no account, typed into the 1771-I links and taken from the search as typed
    w->PageControl->setCurrentWidget(w->ts1771I);
    ASSERT_TRUE(w->Module()->tbl1771I()->Locate(QStringLiteral("SEQ"), Variant(2)));
    QApplication::processEvents();
    ASSERT_NO_FATAL_FAILURE(TypeAccountIntoLinks(w->grd1771IAccnt, QStringLiteral("4102")));
    EXPECT_EQ(Searched, QStringList{QStringLiteral("frmGLAccountSearch")});
    EXPECT_EQ(w->Module()->tbl1771IGLACCNT()->FieldByName(QStringLiteral("GLACCOUNT"))->AsString(), QStringLiteral("4102"));
    // a number that is no account, typed and kept when the search is closed: Enter is refused by
    // the module's check, the clerk stays in the grid and nothing is stored
    SetSearchFormShowHook([this](TNvSearchForm* s) {
        Searched << s->objectName();
        QPointer<TNvSearchForm> f(s);
        QTimer::singleShot(0, s, [f] {
            if (f)
                f->SetModalResult(mrCancel);
        });
    });
    TIBDataSet& links = *w->Module()->tbl1771IGLACCNT();
    const int linked = links.RecordCount();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->grd1771IAccnt->setFocus();
    QTest::keyClick(w->grd1771IAccnt, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(links.State(), TDataSetState::dsInsert);
    w->grd1771IAccnt->SetSelectedIndex(0);
    Searched.clear();
    QTest::keyClicks(w->grd1771IAccnt, QStringLiteral("9999"));
    WaitFor([&] { return !Searched.isEmpty() && !QApplication::activeModalWidget(); }, 3000);
    QApplication::processEvents();
    EXPECT_EQ(Searched, QStringList{QStringLiteral("frmGLAccountSearch")});
    w->activateWindow();
    QApplication::setActiveWindow(w);
    const int shown = Errors.size();
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(w->grd1771IAccnt), Qt::Key_Return);
    QApplication::processEvents();
    ASSERT_EQ(Errors.size(), shown + 1);
    EXPECT_TRUE(Errors.last().contains(QStringLiteral("9999"))) << Errors.last().toStdString();
    Errors.clear();
    EXPECT_TRUE(w->grd1771IAccnt->isAncestorOf(QApplication::focusWidget()) || w->grd1771IAccnt->hasFocus());
    links.Cancel();
    EXPECT_EQ(links.RecordCount(), linked);
    SetSearchFormShowHook({});
    // Delete in the line's condition clears it
    TIBDataSet& i1 = *w->Module()->tbl1771I();
    i1.Edit();
    i1.FieldByName(QStringLiteral("NAMAKONDISI"))->SetAsString(QStringLiteral("0 JIKA < 0"));
    i1.Post();
    auto* kondisi = w->findChild<QComboBox*>(QStringLiteral("cboKondisi"));
    ASSERT_NE(kondisi, nullptr);
    QTest::keyClick(kondisi, Qt::Key_Delete);
    EXPECT_TRUE(i1.FieldByName(QStringLiteral("NAMAKONDISI"))->IsNull());
    EXPECT_EQ(i1.FieldByName(QStringLiteral("KONDISI"))->AsInteger(), -1);
    EXPECT_EQ(i1.State(), TDataSetState::dsBrowse);
    // a search asked for while a message box is up is dropped
    Searched.clear();
    SetSearchFormShowHook([this](TNvSearchForm* s) { Searched << s->objectName(); });
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Kestrova"), QStringLiteral("..."), QMessageBox::Ok, w);
    box.setWindowModality(Qt::ApplicationModal);
    box.show();
    PostMessage(w->Handle(), WM_NV_SHOWSEARCHFORM, WPARAM(1), LPARAM(1));
    QApplication::processEvents();
    box.close();
    QApplication::processEvents();
    EXPECT_TRUE(Searched.isEmpty());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The worksheet takes the accounting balance over only for an account with the fiscal flag, the
// 1771-II type filter lists one type, and "Hapus" of a 1771-I line takes its links and formula
// rows with it.
TEST_F(AnnualReturnFormsTest, TakenFromTheBooksFilteredAndDeleted)
{
    ExecCommit(QStringLiteral("update GLACCNT set ISFISCAL = case when GLACCOUNT = '6201' then 1 else 0 end"));
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->PageControl->setCurrentWidget(w->tsKoreksi);
    QApplication::processEvents();
    TIBDataSet& k = *w->Module()->TblKoreksiFis();
    QAction* take = GridCommand(w->grdKoreksi, QStringLiteral("&Ambil Dari Saldo Akuntansi"));
    QAction* all = GridCommand(w->grdKoreksi, QStringLiteral("&Semua Ambil Dari Saldo Akuntansi"));
    ASSERT_NE(take, nullptr);
    ASSERT_NE(all, nullptr);
    // a row without the flag: the command is not offered and a typed amount stays as typed
    k.First();
    while (!k.Eof() && k.FieldByName(QStringLiteral("GLACCOUNT"))->AsString() == QLatin1String("6201"))
        k.Next();
    ASSERT_FALSE(k.Eof());
    const QString other = k.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    k.Edit();
    k.FieldByName(QStringLiteral("FISCALBALANCE"))->SetAsCurrency(Amount("123"));
    k.Post();
    QApplication::processEvents();
    EXPECT_FALSE(take->isEnabled());
    ASSERT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("6201"))));
    QApplication::processEvents();
    EXPECT_TRUE(take->isEnabled());
    all->trigger();
    ASSERT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(QStringLiteral("6201"))));
    EXPECT_EQ(k.FieldByName(QStringLiteral("FISCALBALANCE"))->AsCurrency(), Books("6201"));
    ASSERT_TRUE(k.Locate(QStringLiteral("GLACCOUNT"), Variant(other)));
    EXPECT_EQ(k.FieldByName(QStringLiteral("FISCALBALANCE"))->AsCurrency(), Amount("123"));

    // "Beban": the expense accounts no 1771-II line of the return holds yet, by plain SQL
    w->PageControl->setCurrentWidget(w->ts1771II);
    QApplication::processEvents();
    w->cboTipeAkun1771II->setCurrentIndex(2);
    QApplication::processEvents();
    TIBQuery& pick = *w->Module()->qryGLAccntII();
    QStringList listed;
    for (pick.First(); !pick.Eof(); pick.Next())
        listed << pick.FieldByName(QStringLiteral("GLACCOUNT"))->AsString();
    EXPECT_EQ(listed, Rows(QStringLiteral("select A.GLACCOUNT from GLACCNT A where A.ACCOUNTTYPE = 19 and coalesce(A.SUSPENDED, 0) "
                                          "<> 1 and not exists (select 1 from GLACCNT C where C.PARENTACCOUNT = A.GLACCOUNT) and not "
                                          "exists (select 1 from SPTPPWPB_1771IGLACCOUNT D join SPTPPWPB_1771I M on M.DETAILID = "
                                          "D.DETAILID where M.SPTPPWPBID = %1 and M.TIPELAMPIRAN = 1 and D.GLACCOUNT = A.GLACCOUNT) "
                                          "order by A.GLACCOUNT").arg(ReturnID)));
    ASSERT_FALSE(listed.isEmpty());

    // a 1771-I line with three links and two formula rows: "Hapus" takes six rows
    w->PageControl->setCurrentWidget(w->ts1771I);
    QApplication::processEvents();
    TIBDataSet& i1 = *w->Module()->tbl1771I();
    ASSERT_TRUE(i1.Locate(QStringLiteral("SEQ"), Variant(7)));   // BIAYA DARI LUAR USAHA
    QApplication::processEvents();
    const int detail = i1.FieldByName(QStringLiteral("DETAILID"))->AsInteger();
    w->Module()->Sync1771IDetails();
    w->Module()->Assign1771IAccounts(3);
    for (int i = 0; i < 3; ++i)
        w->Module()->Assign1771IAccounts(0, 1);
    TIBDataSet& rumus = *w->Module()->tbl1771I_RUMUS();
    for (const char* sign : {"DITAMBAH", "DIKURANG"}) {
        rumus.Append();
        rumus.FieldByName(QStringLiteral("CHAR_SIGN"))->SetAsString(QLatin1String(sign));
        rumus.FieldByName(QStringLiteral("ADDED_SEQ"))->SetAsInteger(6);
        rumus.Post();
    }
    ASSERT_EQ(w->Module()->tbl1771IGLACCNT()->RecordCount(), 3);
    const int lines = i1.RecordCount();
    QAction* remove = GridCommand(w->grd1771I, QStringLiteral("Hapus"));
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    EXPECT_EQ(i1.RecordCount(), lines - 1);
    w->btnSaveClose->click();
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select (select count(*) from SPTPPWPB_1771IGLACCOUNT where DETAILID = %1) + (select count(*) from "
                                  "SPTPPWPB_URAIAN_RUMUS where DETAILID = %1) + (select count(*) from SPTPPWPB_1771I where DETAILID = "
                                  "%1) from RDB$DATABASE").arg(detail)),
              QStringList{QStringLiteral("0")});
}

// The fiscal depreciation form of a return with a fiscal vehicle: the asset's acquisition month,
// cost, fiscal residual value, fiscal depreciation at the allowed percentage typed on the assets'
// page and the commercial depreciation, each as the database's own depreciation view gives it.
TEST_F(AnnualReturnFormsTest, TheDepreciationFormPrintsEachFiscalAsset)
{
    for (const char* sql :
         {"insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1801', 'Kendaraan', 11, 1)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1802', 'Akum. penyusutan', 12, 1)",
          "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('6301', 'Beban penyusutan', 19)",
          "insert into FAFISCAL (ASSETFISTYPE, FAFISDESC, FISRATE, FISESTLIFE, DEPRMETHOD) values (1, 'Kelompok 1', 25, '4', 11)",
          "insert into FASETTYP (ASSETTYPE, FATYPEDESC, AFISTYPEID) values (1, 'Kendaraan', 1)",
          "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, PURCHASEDATE, USAGEDATE, DEPMETHOD, ASSETCOST, NOTES, ASSETACC, "
          "ACMDEPRACC, DEPREXPACC, ASSETTYPE, ASSETFISTYPE, FISASSET, INTANGIBLE, ESTIMATEDLIFE, QUANTITY) values (1, 'FA-1', "
          "'Mobil boks', '2025-07-01', '2025-07-01', 11, 12000000, 'B 1234', '1801', '1802', '6301', 1, 1, 1, 0, 48, 1)",
          // a machine that is no fiscal asset is left off the form
          "insert into FIXASSET (ASSETID, ASSETCODE, ASSETNAME, PURCHASEDATE, USAGEDATE, DEPMETHOD, ASSETCOST, ASSETACC, "
          "ACMDEPRACC, DEPREXPACC, ASSETTYPE, ASSETFISTYPE, FISASSET, INTANGIBLE, ESTIMATEDLIFE, QUANTITY) values (2, 'FA-2', "
          "'Mesin sewa', '2025-07-01', '2025-07-01', 11, 8000000, '1801', '1802', '6301', 1, 1, 0, 0, 48, 1)",
          "select HASIL from SAVE_DEPRECIATION('6301', '1802', 2000000, null, null, 0, '2026-12-31', 1, 1, 'FA', 'DPR', "
          "'Penyusutan 2026', 'Penyusutan 2026', null, null, 0, null, -1, 'DPR-2026')"})
        ExecCommit(QString::fromLatin1(sql));
    const QStringList view = Rows(QStringLiteral("select BLNPRLHN, THNPRLHN, NILAISISAFIS, AMOUNTFIS, AMOUNTACC from "
                                                 "VIEW_SPT_PENYAMOR(1, '2026-01-01', '2026-12-31')"));
    ASSERT_EQ(view.size(), 1);
    const QStringList v = view[0].split(u':');
    ASSERT_EQ(v.size(), 5) << view[0].toStdString();
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    // half of the fiscal depreciation allowed, typed on the assets' page
    w->PageControl->setCurrentWidget(w->tsAktiva);
    QApplication::processEvents();
    TIBDataSet& assets = *w->Module()->tblAktivaTetap();
    ASSERT_TRUE(assets.Locate(QStringLiteral("ASSETID"), Variant(1)));
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->grdAktiva->setFocus();
    w->grdAktiva->SetSelectedIndex(1);
    QTest::keyClicks(w->grdAktiva, QStringLiteral("X"));   // the name takes no typing
    EXPECT_FALSE(w->grdAktiva->EditorMode());
    w->grdAktiva->SetSelectedIndex(2);
    QTest::keyClicks(w->grdAktiva, QStringLiteral("50"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QAction* form = w->PreviewItem(QStringLiteral("mnuPAFiskal"));
    ASSERT_NE(form, nullptr);
    form->trigger();
    QApplication::processEvents();
    const QString text = FormPreviewText();
    ASSERT_FALSE(text.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select CORRECTIONPERCENTAGE from FIXASSET where ASSETID = 1")), QStringList{QStringLiteral("50")});
    const Currency fiscal = Currency::FromString(v[3]);
    ASSERT_NE(fiscal, Currency());
    for (const QString& t : {QStringLiteral("FA-1"), QStringLiteral("Mobil boks"), QStringLiteral("%1-%2").arg(v[0].rightJustified(2, u'0'), v[1]),
                             QStringLiteral("Garis Lurus"), QStringLiteral("TAHUN PAJAK 2026"), QStringLiteral("01.234.567.8-901.000"),
                             ReportMoney(Amount("12000000")), ReportMoney(Currency::FromString(v[2])),
                             ReportMoney(Currency::FromString(v[4])), ReportMoney(Currency::FromRaw(fiscal.Raw() / 2))})
        EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Mesin sewa"))) << text.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Enter as the window takes it: in an edit it moves to the next control, in a list grid to the
// next column and from the last column of the last row to a new row, which is not stored when
// nothing is typed into it.
TEST_F(AnnualReturnFormsTest, EnterMovesOnThroughEditsAndListGrids)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->edtSPTNo->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->edtSPTNo);
    QTest::keyClick(w->edtSPTNo, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), w->edtSPTNo);
    EXPECT_TRUE(w->isVisible());
    // the shareholders' grid: a row typed cell by cell with Enter between
    w->PageControl->setCurrentWidget(w->ts1771V);
    QApplication::processEvents();
    TIBDataSet& va = *w->Module()->tbl1771VA();
    const int rows = va.RecordCount();
    w->grd1771VA->setFocus();
    QTest::keyClick(w->grd1771VA, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(va.State(), TDataSetState::dsInsert);
    int name = -1;
    for (int i = 0; i < w->grd1771VA->Columns().Count(); ++i)
        if (w->grd1771VA->Columns()[i]->FieldName() == QLatin1String("NAMALAMAT"))
            name = i;
    ASSERT_GE(name, 0);
    w->grd1771VA->SetSelectedIndex(name);
    QTest::keyClicks(w->grd1771VA, QStringLiteral("Sari Dewi"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w->grd1771VA->SelectedIndex(), name + 1);
    EXPECT_EQ(va.FieldByName(QStringLiteral("NAMALAMAT"))->AsString(), QStringLiteral("Sari Dewi"));
    w->grd1771VA->SetSelectedIndex(w->grd1771VA->Columns().Count() - 1);
    QTest::keyClicks(w->grd1771VA, QStringLiteral("1250000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    // past the last column of the last row a new row is begun
    EXPECT_EQ(va.State(), TDataSetState::dsInsert);
    EXPECT_EQ(w->grd1771VA->SelectedIndex(), 0);
    w->btnSaveClose->click();
    QApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select NAMALAMAT, DEVIDEN from SPTPPWPB_1771VA where SPTPPWPBID = %1").arg(ReturnID)),
              QStringList{QStringLiteral("Sari Dewi:1250000")});
    EXPECT_EQ(rows, 0);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The printed lists keep the order the clerk gave the lines in the window: a row put in before
// another with "Selipkan" prints before it, and a line moved up prints above the one it passed.
TEST_F(AnnualReturnFormsTest, TheFormsPrintTheLinesInTheWindowsOrder)
{
    // a long list of credits, which runs over more than one page
    ExecCommit(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 70) do begin insert into SPTPPWPB_1771III "
                              "(SPTPPWPBID, SEQ, SEQUENCENO, NUMBER, NAMANPWP, JENISPENG, NILAIJENISPENG, NILAIPAJAKPENG, NOMORBUKTI) "
                              "values (%1, 100 + :i, 100 + :i, :i, 'PT Langganan ' || :i || ';01.111.222.3-444.000', 'Jasa', 100000, "
                              "2000, 'BPL' || :i); i = i + 1; end end")
                   .arg(ReturnID));
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    TIBDataSet& iii = *w->Module()->tbl1771III();
    ASSERT_NO_FATAL_FAILURE(TypeRow(w, w->grd1771III, iii,
                                    {{"NAMANPWP", QStringLiteral("PT Kedua;01.111.222.3-444.000")},
                                     {"NILAIJENISPENG", QStringLiteral("1000000")},
                                     {"NOMORBUKTI", QStringLiteral("BPKEDUA")}}));
    iii.First();
    w->grd1771III->setFocus();
    QTest::keyClick(w->grd1771III, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_EQ(iii.State(), TDataSetState::dsInsert);
    iii.FieldByName(QStringLiteral("NAMANPWP"))->SetAsString(QStringLiteral("PT Pertama;01.111.222.3-555.000"));
    iii.FieldByName(QStringLiteral("NILAIJENISPENG"))->SetAsString(QStringLiteral("2000000"));
    iii.FieldByName(QStringLiteral("NOMORBUKTI"))->SetAsString(QStringLiteral("BPPERTAMA"));
    iii.Post();
    iii.First();
    EXPECT_EQ(iii.FieldByName(QStringLiteral("NOMORBUKTI"))->AsString(), QStringLiteral("BPPERTAMA"));
    // 1771-IV A: the derivatives moved up above the revaluation of fixed assets
    w->PageControl->setCurrentWidget(w->ts1771IV);
    QApplication::processEvents();
    TIBDataSet& iva = *w->Module()->tbl1771IVA();
    const QString moved = QStringLiteral("TRANSAKSI DERIVATIF"), passed = QStringLiteral("PENILAIAN KEMBALI AKTIVA");
    auto orderOf = [&](const QString& text) {
        int n = 0;
        for (iva.First(); !iva.Eof(); iva.Next(), ++n)
            if (iva.FieldByName(QStringLiteral("JENISPENG"))->AsString().contains(text))
                return n;
        return -1;
    };
    const int from = orderOf(moved);
    ASSERT_EQ(orderOf(passed), from - 1);
    iva.First();
    iva.MoveBy(from);
    w->grd1771IVA->setFocus();
    QTest::keyClick(w->grd1771IVA, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(orderOf(moved), from - 1);
    ASSERT_EQ(orderOf(passed), from);

    w->PreviewItem(QStringLiteral("mnu1771III"))->trigger();
    QApplication::processEvents();
    QString text = FormPreviewText();
    ASSERT_TRUE(text.contains(QStringLiteral("BPPERTAMA")) && text.contains(QStringLiteral("BPKEDUA"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("BPPERTAMA")), text.indexOf(QStringLiteral("BPKEDUA"))) << text.toStdString();
    EXPECT_LT(text.indexOf(QStringLiteral("BPL9")), text.indexOf(QStringLiteral("BPL10"))) << text.toStdString();
    // the column titles stand again over the rows of every further page, once on each
    EXPECT_GE(text.count(QStringLiteral("Nama dan NPWP (2)")), 2) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Nama dan NPWP (2)")), text.count(QStringLiteral("Objek Pemotongan"))) << text.toStdString();
    w->PreviewItem(QStringLiteral("mnu1771IV"))->trigger();
    QApplication::processEvents();
    text = FormPreviewText();
    ASSERT_TRUE(text.contains(moved) && text.contains(passed)) << text.toStdString();
    EXPECT_LT(text.indexOf(moved), text.indexOf(passed)) << text.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Ctrl+S pressed while the clerk still types in a list's cell saves what the cell holds, once, and
// the window stays open on the return.
TEST_F(AnnualReturnFormsTest, CtrlSWithTheCellEditorOpen)
{
    Module.reset();
    TfrmSPTPP* w = Open(ReturnID);
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->PageControl->setCurrentWidget(w->ts1771V);
    QApplication::processEvents();
    TIBDataSet& va = *w->Module()->tbl1771VA();
    w->grd1771VA->setFocus();
    QTest::keyClick(w->grd1771VA, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(va.State(), TDataSetState::dsInsert);
    int name = -1, dividend = -1;
    for (int i = 0; i < w->grd1771VA->Columns().Count(); ++i) {
        if (w->grd1771VA->Columns()[i]->FieldName() == QLatin1String("NAMALAMAT"))
            name = i;
        if (w->grd1771VA->Columns()[i]->FieldName() == QLatin1String("DEVIDEN"))
            dividend = i;
    }
    ASSERT_GE(name, 0);
    ASSERT_GE(dividend, 0);
    w->grd1771VA->SetSelectedIndex(name);
    QTest::keyClicks(w->grd1771VA, QStringLiteral("Rudi Hartono"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    w->grd1771VA->SetSelectedIndex(dividend);
    QTest::keyClicks(w->grd1771VA, QStringLiteral("750000"));
    ASSERT_NE(QApplication::focusWidget(), w->grd1771VA);   // the cell's editor holds the typing
    QPointer<TfrmSPTPP> alive(w);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_FALSE(alive.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("select NAMALAMAT, DEVIDEN from SPTPPWPB_1771VA where SPTPPWPBID = %1").arg(ReturnID)),
              QStringList{QStringLiteral("Rudi Hartono:750000")});
    // pressed again, and then Save & Close: still the one row
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : static_cast<QWidget*>(w), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    w->btnSaveClose->click();
    QApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select NAMALAMAT, DEVIDEN from SPTPPWPB_1771VA where SPTPPWPBID = %1").arg(ReturnID)),
              QStringList{QStringLiteral("Rudi Hartono:750000")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
