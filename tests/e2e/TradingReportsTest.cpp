// The trading path's books at month end, read as its bookkeeper reads them: the walk of the
// trading path test up to its period end, then each report opened from Laporan > Indeks Laporan
// as a clerk clicks (the category, the report, "Tampilkan", the dates and options typed into the
// format window, OK), previewed, saved as PDF and exported to CSV. Every figure checked here is
// read from the exported CSV alone and compared with a plain computation over the ledger and the
// item history written in this file.

#include "TradingPathWalk.h"

#include "support/MainWindowStart.h"
#include "support/ReportIndexClerk.h"

#include "core/ProjectResourceString.h"
#include "reports/designer/NvReportSaveForm.h"
#include "reports/framework/NvIndexReportDM.h"
#include "reports/framework/ReportConst.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/ReportPriview.h"
#include "shell/Startup.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSet>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

#include <functional>
#include <optional>

using namespace tradingpath;

namespace {

// One exported report: its rows, each the non-empty cells of a CSV line, quotes taken away.
struct ExportedReport {
    QString Csv, PdfText;
    QList<QStringList> Rows;

    std::string Text() const { return Csv.toStdString(); }
    // The amounts of a row, in their order: numbers as the reports print them, with their
    // decimals ("1,234.50", "-52,250.00" or "(52,250.00)"; a document number or the page
    // number "(1)" is none).
    static std::vector<Currency> Numbers(const QStringList& cells)
    {
        static const QRegularExpression number(QStringLiteral("^\\(?-?[0-9]{1,3}(,[0-9]{3})*\\.[0-9]+\\)?$"));
        std::vector<Currency> n;
        for (const QString& c : cells)
            if (number.match(c).hasMatch()) {
                QString plain = QString(c).remove(u',');
                const bool bracketed = plain.startsWith(u'(');
                plain.remove(u'(').remove(u')');
                const Currency v = Currency::FromString(plain);
                n.push_back(bracketed ? -v : v);
            }
        return n;
    }
    // The first row that holds the text as a cell (or, with prefix, a cell starting with it).
    QStringList RowWith(const QString& text, bool prefix = false) const
    {
        for (const QStringList& r : Rows)
            for (const QString& c : r)
                if (c == text || (prefix && c.startsWith(text)))
                    return r;
        return {};
    }
    // The last amount of that row, or none.
    std::optional<Currency> LastAmountOf(const QString& text, bool prefix = false) const
    {
        const std::vector<Currency> n = Numbers(RowWith(text, prefix));
        if (n.empty())
            return std::nullopt;
        return n.back();
    }
};

class TradingReports : public TradingPath {
protected:
    void SetUp() override
    {
        TradingPath::SetUp();
        // What the program installs at start: every window and report family, the report
        // framework and the generator, with a new installation's settings.
        RegisterProgramWindows();
        InstallReportFramework();
        InstallReportGenerator();
    }
    void TearDown() override
    {
        TfrmReportPriview::SetExportFileAsker({});
        for (TfrmReportPriview* w : ShownReportPreviews())
            delete w;
        Program.Finish();
        TradingPath::TearDown();
    }

    // The bookkeeper opens the company set up in the program: its main window comes up on the
    // file, with the last company named in the settings and its administrator signed in. The
    // walk's own windows and data module step aside; the company's settings are read again.
    void OpenCompanyInTheProgram()
    {
        for (QPointer<QWidget>& w : Windows)
            delete w.data();
        Windows.clear();
        DeleteOpenForms();
        SetDatabaseDM(nullptr);
        ASSERT_NO_FATAL_FAILURE(Program.Start(Company.Path(), 1, QStringLiteral("ADMIN")));
        ReadCompanySettings();
    }
    // Laporan > Indeks Laporan (or another item of the Laporan menu that shows the index) in the
    // main window's menu bar, then the category clicked when one is given.
    TfrmNvIndexReport* IndexFromMenu(const QString& category, const QString& item = QStringLiteral("Indeks Laporan"))
    {
        const std::string blocked = Program.Choose({QStringLiteral("Laporan"), item});
        EXPECT_EQ(blocked, "");
        TfrmNvIndexReport* index = nullptr;
        for (TfrmNvIndexReport* w : Program.Main->findChildren<TfrmNvIndexReport*>())
            if (w->isVisible())
                index = w;
        EXPECT_NE(index, nullptr) << "Laporan > " << item.toStdString() << " showed no index / " << Shown().toStdString();
        if (index && !category.isEmpty())
            ClickListRow(index->lvMain, category);
        return index;
    }

    // The month of the walk.
    TDateTime From() const { return TDateTime::FromQDate(QDate(Today.year(), Today.month(), 1)); }
    TDateTime To() const { return TDateTime::FromQDate(QDate(Today.year(), Today.month(), Today.daysInMonth())); }
    QString IsoTo() const { return To().ToQDate().toString(Qt::ISODate); }
    QString IsoFrom() const { return From().ToQDate().toString(Qt::ISODate); }

    // The index category (as the window lists it) and title of a report class.
    static std::pair<QString, QString> IndexPlace(const char* className)
    {
        const TNvxReportClass* c = ReportClassRegistry().FindReportClass(QLatin1String(className));
        if (!c)
            return {};
        for (const TIndexCategory& category : TdmNvIndexReport::Categories())
            if (category.Group == c->GetIndexGroup())
                return {category.Caption, c->GetReportTitle()};
        return {};
    }

    // The report opened from the index as a clerk opens it: its category clicked, its title,
    // "Tampilkan"; in the format window the dates (an as-of date takes the month's end) and what
    // `choose` picks, OK. The preview saved as PDF and exported; the exported files read back.
    void OpenReport(const char* className, const QString& stem, ExportedReport& out,
                    const std::function<void(TfrmNvReportFormats*)>& choose = {}, TfrmReportPriview** shown = nullptr)
    {
        SCOPED_TRACE(className);
        const auto [category, title] = IndexPlace(className);
        ASSERT_FALSE(title.isEmpty()) << className << " is not in the index";
        TfrmNvIndexReport* index = IndexFromMenu(category);
        ASSERT_NE(index, nullptr);
        ASSERT_TRUE(IndexTitles(index).contains(title)) << title.toStdString() << " in " << IndexTitles(index).join(u'|').toStdString();
        bool stayed = false;
        TfrmReportPriview* preview = ShowRangedReport(index, title, From(), To(), {}, &stayed, choose);
        ASSERT_NE(preview, nullptr) << title.toStdString() << " / " << Shown().toStdString();
        EXPECT_FALSE(stayed) << title.toStdString() << " / " << Shown().toStdString();
        EXPECT_EQ(preview->windowTitle(), title);
        ASSERT_NO_FATAL_FAILURE(Export(*preview, stem, out));
        EXPECT_TRUE(out.PdfText.contains(title)) << title.toStdString() << '\n' << out.PdfText.toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
        if (shown)
            *shown = preview;
        index->close();
    }
    void Export(TfrmReportPriview& preview, const QString& stem, ExportedReport& out)
    {
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(preview, QStringLiteral("%1-%2").arg(QLatin1String(GetParam()), stem), files));
        out.Csv = files.Csv;
        out.PdfText = files.PdfText;
        out.Rows.clear();
        for (QString line : files.Csv.split(QRegularExpression(QStringLiteral("\r?\n")))) {
            line.remove(u'"');
            const QStringList cells = ReportRowCells(line);
            if (!cells.isEmpty())
                out.Rows << cells;
        }
    }

    // The inventory reports start with no item chosen ("<None>"): the clerk picks "<Semua>".
    static void EveryItem(TfrmNvReportFormats* f)
    {
        f->ChoosePage(rfpFilters);
        QComboBox* items = f->cbfilterItemDesc;
        // a report that lists what moved has no item filter to set
        if (!items->isVisibleTo(f))
            return;
        const int all = items->findText(ProjectResourceString::STR_ALL_FOR_CBO.Text(), Qt::MatchStartsWith);
        ASSERT_GE(all, 0) << "no " << ProjectResourceString::STR_ALL_FOR_CBO.Text().toStdString();
        items->setFocus();
        for (int i = 0; i < items->count() && items->currentIndex() != all; ++i)
            QTest::keyClick(items, all > items->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(items->currentIndex(), all);
    }

    // ---- plain computations over the company file
    // An amount as the reports print it: to the cent.
    static Currency Cents(Currency c) { return Currency::FromString(ReportMoney(c).remove(u',')); }
    // Printed amounts added up against a printed total: each of the `count` figures may carry
    // half a cent of its rounding.
    static void ExpectWithinRounding(Currency sum, Currency printed, int count)
    {
        EXPECT_LE(Magnitude(sum - printed).Raw(), std::int64_t(50) * count) << sum.ToString().toStdString() << " against "
                                                                            << printed.ToString().toStdString();
    }
    QString DefaultAccount(const QString& name) { return Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = '%1'").arg(name)); }
    QString CurrencyAccount(const char* role)
    {
        return Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = (select CURRENCYID from CURRENCY where "
                                     "CURRENCYNAME = 'IDR') || ' %1'").arg(QLatin1String(role)));
    }
    // What the ledger holds on the account up to the month's end.
    Currency LedgerUpTo(const QString& account)
    {
        return Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE <= '%2'").arg(account, IsoTo()));
    }
    Currency TypesUpTo(const QString& types)
    {
        return Amount(QStringLiteral("select sum(h.BASEAMOUNT) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where "
                                     "a.ACCOUNTTYPE in (%1) and h.TRANSDATE <= '%2'").arg(types, IsoTo()));
    }
    // Over the calendar year of the walk up to the month's end (a new company's fiscal year).
    Currency TypesInYear(const QString& types)
    {
        return Amount(QStringLiteral("select sum(h.BASEAMOUNT) from GLHIST h join GLACCNT a on a.GLACCOUNT = h.GLACCOUNT where "
                                     "a.ACCOUNTTYPE in (%1) and h.TRANSDATE between '%2-01-01' and '%3'")
                          .arg(types, QString::number(Today.year()), IsoTo()));
    }
    QString AccountName(const QString& account) { return Scalar(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '%1'").arg(account)); }
    QString ItemName(const QString& item) { return Scalar(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = '%1'").arg(item)); }
    QStringList Items() const { return {Coffee, Sugar, Tea}; }

    testsupport::TMainWindowOnCompany Program;
};

// One account's block of the ledger detail: its opening balance, its lines' debits and credits,
// the running balance of its last line.
struct LedgerBlock {
    Currency Opening, Debits, Credits, Ending;
    int Lines = 0;
};

// An amount the ledger detail prints with its side: "1,145,000.00" beside "Dr", or the running
// balance "(Cr) -491,820.00".
std::optional<Currency> SidedAmount(const QString& cell)
{
    static const QRegularExpression sided(QStringLiteral("^\\((Dr|Cr)\\) (-?[0-9,]+\\.[0-9]+)$"));
    const QRegularExpressionMatch m = sided.match(cell);
    if (!m.hasMatch())
        return std::nullopt;
    return Currency::FromString(m.captured(2).remove(u','));
}

LedgerBlock LedgerBlockOf(const ExportedReport& detail, const QString& account)
{
    LedgerBlock b;
    bool inside = false;
    for (const QStringList& r : detail.Rows) {
        if (!r.isEmpty() && r.first() == account) {
            inside = true;
            const std::vector<Currency> n = ExportedReport::Numbers(r);
            EXPECT_EQ(n.size(), 1u) << r.join(u'|').toStdString();
            if (!n.empty())
                b.Opening = n.front();
            continue;
        }
        if (!inside)
            continue;
        const std::optional<Currency> running = r.isEmpty() ? std::nullopt : SidedAmount(r.last());
        const std::vector<Currency> n = ExportedReport::Numbers(r);
        if (running) {
            ++b.Lines;
            b.Ending = *running;
            if (n.size() >= 2) {
                b.Debits += n[n.size() - 2];
                b.Credits += n[n.size() - 1];
            }
        } else if (n.size() == 2 && n.size() == size_t(r.size())) {
            // the block's totals close it: each within the half cents of the lines it adds up
            EXPECT_LE(Magnitude(n[0] - b.Debits).Raw(), std::int64_t(50) * b.Lines) << account.toStdString();
            EXPECT_LE(Magnitude(n[1] - b.Credits).Raw(), std::int64_t(50) * b.Lines) << account.toStdString();
            b.Debits = n[0];
            b.Credits = n[1];
            break;
        }
    }
    EXPECT_TRUE(inside) << "no " << account.toStdString() << " in\n" << detail.Text();
    if (b.Lines == 0)
        b.Ending = b.Opening;
    return b;
}

// The report's grand total: the last row of that many amounts and nothing else.
std::vector<Currency> GrandTotal(const ExportedReport& r, size_t amounts)
{
    std::vector<Currency> total;
    for (const QStringList& row : r.Rows) {
        const std::vector<Currency> n = ExportedReport::Numbers(row);
        if (n.size() == amounts && size_t(row.size()) == amounts)
            total = n;
    }
    return total;
}

// One item's section of the stock card: the quantity it opens with, the lines' in and out, the
// running quantity of its last line.
struct StockCardSection {
    Currency Opening, In, Out, Last;
    int Lines = 0;
};

StockCardSection StockCardOf(const ExportedReport& card, const QString& item)
{
    StockCardSection s;
    bool inside = false;
    for (const QStringList& r : card.Rows) {
        const std::vector<Currency> n = ExportedReport::Numbers(r);
        if (!r.isEmpty() && r.first() == item) {
            inside = true;
            if (!n.empty())
                s.Opening = n.back();
            continue;
        }
        if (!inside)
            continue;
        if (n.size() == 2 && size_t(r.size()) == 2) {
            EXPECT_EQ(n[0], s.In) << item.toStdString();
            EXPECT_EQ(n[1], s.Out) << item.toStdString();
            break;
        }
        if (n.size() >= 3) {
            ++s.Lines;
            s.In += n[n.size() - 3];
            s.Out += n[n.size() - 2];
            s.Last = n.back();
        }
    }
    EXPECT_TRUE(inside) << "no " << item.toStdString() << " in\n" << card.Text();
    return s;
}

// The month's books after its period end, the company opened again (balances rebuilt): each
// report of the month from the index, its figures from its CSV against the ledger and the stock.
TEST_P(TradingReports, TheMonthEndReportsAgreeWithTheBooksAndWithEachOther)
{
    ASSERT_NO_FATAL_FAILURE(WalkToPeriodEnd());
    ASSERT_NO_FATAL_FAILURE(RebuildAsAtSignIn());
    ASSERT_NO_FATAL_FAILURE(OpenCompanyInTheProgram());
    Errors.clear();
    SCOPED_TRACE(Committed(QStringLiteral("select FISCALYEAR, STARTMONTH, STARTDATE from COMPANY")).join(u' ').toStdString());

    // ---- Buku Besar > Neraca Saldo
    {
        ExportedReport tb;
        TfrmReportPriview* preview = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportTrialBalance", QStringLiteral("neraca-saldo"), tb, {}, &preview));
        const QStringList leaves = Committed(QStringLiteral("select a.GLACCOUNT from GLACCNT a where not exists (select 1 from GLACCNT c "
                                                            "where c.PARENTACCOUNT = a.GLACCOUNT) order by 1"));
        Currency debit, credit;
        for (const QString& a : leaves) {
            const Currency expected = Cents(LedgerUpTo(a));
            const QStringList row = tb.RowWith(a);
            if (row.isEmpty()) {
                EXPECT_EQ(expected, Currency()) << a.toStdString() << " is missing\n" << tb.Text();
                continue;
            }
            const std::vector<Currency> n = ExportedReport::Numbers(row);
            ASSERT_GE(n.size(), 2u) << row.join(u'|').toStdString();
            EXPECT_EQ(n[n.size() - 2] - n[n.size() - 1], expected) << a.toStdString() << ": " << row.join(u'|').toStdString();
            debit += n[n.size() - 2];
            credit += n[n.size() - 1];
        }
        EXPECT_EQ(debit, credit) << tb.Text();
        // The total line: opening, movement and ending, each debit against its credit.
        std::vector<Currency> totals;
        for (const QStringList& r : tb.Rows) {
            const std::vector<Currency> n = ExportedReport::Numbers(r);
            if (n.size() == 6 && !leaves.contains(r.first()) && ExportedReport::Numbers({r.first()}).size() == 1)
                totals = n;
        }
        ASSERT_EQ(totals.size(), 6u) << tb.Text();
        EXPECT_EQ(totals[0], totals[1]) << tb.Text();
        EXPECT_EQ(totals[2], totals[3]) << tb.Text();
        EXPECT_EQ(totals[4], totals[5]) << tb.Text();
        EXPECT_EQ(totals[4], debit) << tb.Text();

        // "Simpan Laporan": the report memorized under a name of the clerk's, then opened again
        // from "Laporan Tersimpan ..." with the same dates.
        auto* memorize = preview->findChild<QToolButton*>(QStringLiteral("btnMemorize"));
        ASSERT_NE(memorize, nullptr);
        const QString name = QStringLiteral("Neraca Saldo Akhir Bulan");
        WhenModalShown<TfrmNvReportSave>(preview, [&](TfrmNvReportSave* d) {
            d->edtReportName->setFocus();
            d->edtReportName->selectAll();
            QTest::keyClicks(d->edtReportName, name);
            QTest::mouseClick(d->btnOK, Qt::LeftButton);
        });
        QTest::mouseClick(memorize, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from MEMREPORTS where REPORTNAME = '%1'").arg(name)), QStringLiteral("1"));
        preview->close();
        // Laporan > Laporan Tersimpan: the index on the memorized reports' category.
        TfrmNvIndexReport* index = IndexFromMenu({}, QStringLiteral("Laporan Tersimpan"));
        ASSERT_NE(index, nullptr);
        // The memorized reports stand in the grid of that category: the clerk clicks the row of
        // the name, "Tampilkan", gives the dates again in the format window and OKs.
        QTableWidget* stored = index->DBGrid1;
        QTableWidgetItem* row = nullptr;
        for (int r = 0; r < stored->rowCount(); ++r)
            if (stored->item(r, 0) && stored->item(r, 0)->text() == name)
                row = stored->item(r, 0);
        ASSERT_NE(row, nullptr) << "no row " << name.toStdString();
        QTest::mouseClick(stored->viewport(), Qt::LeftButton, {}, stored->visualItemRect(row).center());
        ASSERT_TRUE(index->btnPreview->isEnabled());
        WhenModalShown<TfrmNvReportFormats>(index, [this](TfrmNvReportFormats* f) {
            TypeFormatDates(f, From(), To(), To());
            QTest::mouseClick(f->btnOk, Qt::LeftButton);
            QApplication::processEvents();
            if (f->isVisible())
                QTest::mouseClick(f->btnClose, Qt::LeftButton);
        });
        const QList<TfrmReportPriview*> open = ShownReportPreviews();
        QTest::mouseClick(index->btnPreview, Qt::LeftButton);
        TfrmReportPriview* again = NewReportPreview(open);
        ASSERT_NE(again, nullptr) << Shown().toStdString();
        ExportedReport reopened;
        ASSERT_NO_FATAL_FAILURE(Export(*again, QStringLiteral("neraca-saldo-tersimpan"), reopened));
        for (const QString& a : leaves)
            EXPECT_EQ(ExportedReport::Numbers(reopened.RowWith(a)), ExportedReport::Numbers(tb.RowWith(a))) << a.toStdString();
        again->close();
        index->close();
    }

    // ---- Laporan Keuangan > Neraca (Standar) and Laba Rugi (Standar)
    const QString inventoryAccount = DefaultAccount(QStringLiteral("ITEM_INVENTORY"));
    Currency inventoryLine;
    {
        ExportedReport bs, pl;
        TfrmReportPriview* preview = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportBalanceSheet_Standard", QStringLiteral("neraca"), bs, {}, &preview));
        const Currency assets = Cents(TypesUpTo(QStringLiteral("6,7,8,9,10,11,12")));
        const Currency liabilities = -TypesUpTo(QStringLiteral("13,14,15"));
        const Currency equity = -TypesUpTo(QStringLiteral("16,17,18,19,20,21"));
        EXPECT_EQ(bs.LastAmountOf(QStringLiteral("Jumlah AKTIVA")), std::optional<Currency>(assets)) << bs.Text();
        EXPECT_EQ(bs.LastAmountOf(QStringLiteral("Jumlah KEWAJIBAN dan EKUITAS")), std::optional<Currency>(Cents(liabilities + equity))) << bs.Text();
        // The year's earnings: income less costs and expenses of the year up to the month's end.
        const Currency earnings = Cents(-TypesInYear(QStringLiteral("17,18,19,20,21")));
        const std::optional<Currency> bsEarnings = bs.LastAmountOf(QStringLiteral("Laba Tahun Berjalan"), true);
        EXPECT_EQ(bsEarnings, std::optional<Currency>(earnings)) << bs.Text();

        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportProfitLoss_Standard", QStringLiteral("laba-rugi"), pl));
        EXPECT_EQ(pl.LastAmountOf(QStringLiteral("LABA/RUGI BERSIH"), true), bsEarnings) << pl.Text();

        // The inventory line drills into the ledger detail of its account.
        const QString inventoryName = AccountName(inventoryAccount);
        const std::optional<Currency> line = bs.LastAmountOf(inventoryName);
        ASSERT_TRUE(line.has_value()) << inventoryName.toStdString() << '\n' << bs.Text();
        inventoryLine = *line;
        EXPECT_EQ(inventoryLine, Cents(LedgerUpTo(inventoryAccount)));
        const QStringList tags = PreviewDrillTags(*preview, QStringLiteral("REPORTDRILL")).filter(QStringLiteral("'%1'").arg(inventoryAccount));
        ASSERT_EQ(tags.size(), 1) << PreviewDrillTags(*preview, QStringLiteral("REPORTDRILL")).join(u'\n').toStdString();
        TfrmReportPriview* detail = DrillPreview(*preview, tags.first());
        ASSERT_NE(detail, nullptr) << Shown().toStdString();
        ExportedReport drilled;
        ASSERT_NO_FATAL_FAILURE(Export(*detail, QStringLiteral("neraca-rincian-persediaan"), drilled));
        const LedgerBlock b = LedgerBlockOf(drilled, inventoryAccount);
        EXPECT_EQ(b.Ending, inventoryLine) << drilled.Text();
        ExpectWithinRounding(b.Opening + b.Debits - b.Credits, inventoryLine, b.Lines + 1);
        EXPECT_GT(b.Lines, 0);
        detail->close();
        preview->close();
    }

    const QMap<QPair<QString, int>, Currency> stock = PlainStock(IsoTo());
    const auto stockOf = [&](const QString& item) {
        Currency sum;
        for (auto it = stock.begin(); it != stock.end(); ++it)
            if (it.key().first == item)
                sum += it.value();
        return sum;
    };
    const QMap<int, QString> warehouses{{MainWarehouse, QStringLiteral("Gudang Utama")}, {Branch, QStringLiteral("Gudang Cabang")}};

    // ---- Buku Besar > Rincian Buku Besar: the bank account's lines are the ledger's
    {
        ExportedReport gl;
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportGLDetail", QStringLiteral("rincian-buku-besar"), gl));
        const QString bank = QStringLiteral("110102");
        const LedgerBlock b = LedgerBlockOf(gl, bank);
        EXPECT_EQ(b.Lines, Scalar(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '%1' and TRANSDATE between '%2' and '%3'")
                                      .arg(bank, IsoFrom(), IsoTo())).toInt()) << gl.Text();
        EXPECT_EQ(b.Opening, Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and TRANSDATE < '%2'")
                                        .arg(bank, IsoFrom())));
        EXPECT_EQ(b.Debits, Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and BASEAMOUNT > 0 and "
                                                  "TRANSDATE between '%2' and '%3'").arg(bank, IsoFrom(), IsoTo()))) << gl.Text();
        EXPECT_EQ(b.Credits, -Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and BASEAMOUNT < 0 and "
                                                    "TRANSDATE between '%2' and '%3'").arg(bank, IsoFrom(), IsoTo()))) << gl.Text();
        EXPECT_EQ(b.Ending, Cents(LedgerUpTo(bank))) << gl.Text();
        ExpectWithinRounding(b.Opening + b.Debits - b.Credits, b.Ending, b.Lines + 1);
    }

    // ---- Piutang Usaha & Pelanggan, Utang Usaha & Pemasok: the aging totals and the statements
    const QString receivable = CurrencyAccount("Account Receivable"), payable = CurrencyAccount("Account Payable");
    const auto personLedger = [&](const QString& account, int person, const QString& dates) {
        return Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1' and PERSONID = %2 and %3")
                          .arg(account).arg(person).arg(dates));
    };
    {
        ExportedReport ar, ap;
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportARAgingSummary", QStringLiteral("umur-piutang"), ar));
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportAPAgingSummary", QStringLiteral("umur-utang"), ap));
        // after the PPh 23 withheld and the goods that came back the customer is owed the return
        const struct {
            const ExportedReport& Report;
            QString Person;
            Currency Expected;
        } agings[] = {{ar, QStringLiteral("Toko Maju"), Cents(LedgerUpTo(receivable))}, {ap, QStringLiteral("CV Pemasok Jaya"), Cents(-LedgerUpTo(payable))}};
        for (const auto& a : agings) {
            SCOPED_TRACE(a.Person.toStdString());
            const std::vector<Currency> person = ExportedReport::Numbers(a.Report.RowWith(a.Person));
            ASSERT_EQ(person.size(), 7u) << a.Report.Text();
            EXPECT_EQ(person[0], a.Expected) << a.Report.Text();
            Currency bands;
            for (size_t i = 1; i < person.size(); ++i)
                bands += person[i];
            EXPECT_EQ(bands, person[0]) << "the aging bands add up to the total";
            EXPECT_EQ(GrandTotal(a.Report, 7), person) << a.Report.Text();
        }
        EXPECT_EQ(LedgerUpTo(receivable), Currency(-52250));
        EXPECT_EQ(LedgerUpTo(payable), Currency(68750));

        ExportedReport cs, vs;
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportCustomerStatement", QStringLiteral("rekening-pelanggan"), cs));
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportVendorStatement", QStringLiteral("rekening-pemasok"), vs));
        const QString before = QStringLiteral("TRANSDATE < '%1'").arg(IsoFrom());
        const QString month = QStringLiteral("TRANSDATE between '%1' and '%2'").arg(IsoFrom(), IsoTo());
        // the customer's side: what it owes grows with the debits; the vendor's: what is owed to
        // it grows with the credits
        const struct {
            const ExportedReport& Report;
            QString Account;
            int Person;
            int Sign;
        } statements[] = {{cs, receivable, CustomerID, 1}, {vs, payable, VendorID, -1}};
        for (const auto& s : statements) {
            SCOPED_TRACE(s.Account.toStdString());
            const Currency sign(s.Sign);
            const QString grows = s.Sign > 0 ? QStringLiteral(" and BASEAMOUNT > 0") : QStringLiteral(" and BASEAMOUNT < 0");
            const QString shrinks = s.Sign > 0 ? QStringLiteral(" and BASEAMOUNT < 0") : QStringLiteral(" and BASEAMOUNT > 0");
            const struct {
                QString Label;
                Currency Expected;
            } lines[] = {{QStringLiteral("Saldo Awal"), sign * personLedger(s.Account, s.Person, before)},
                         {QStringLiteral("Total Penambahan"), sign * personLedger(s.Account, s.Person, month + grows)},
                         {QStringLiteral("Total Pengurangan"), -sign * personLedger(s.Account, s.Person, month + shrinks)},
                         {QStringLiteral("Saldo Akhir"), sign * personLedger(s.Account, s.Person, QStringLiteral("TRANSDATE <= '%1'").arg(IsoTo()))}};
            for (const auto& l : lines)
                EXPECT_EQ(s.Report.LastAmountOf(l.Label), std::optional<Currency>(Cents(l.Expected))) << l.Label.toStdString() << '\n' << s.Report.Text();
        }
    }

    // ---- Laporan Penjualan: sales by item and by customer are what the ledger holds on the
    // sales, sales-return and sales-discount accounts; Laporan Pembelian: purchases by item
    {
        const QString salesAccounts = QStringLiteral(
            "select SALESGLACCNT from ITEM union select SALESRETGLACCNT from ITEM union select SALESDISCOUNTACCNT from ITEM union "
            "select GLACCOUNT from DEFACCNT where NAME in ('ITEM_SALES', 'ITEM_SALESRET', 'ITEM_SALESDISCOUNT') or NAME = (select "
            "CURRENCYID from CURRENCY where CURRENCYNAME = 'IDR') || ' Sales Term Discount'");
        SCOPED_TRACE(Committed(salesAccounts).join(u' ').toStdString());
        const Currency sales = -Amount(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT in (%1) and TRANSDATE between "
                                                      "'%2' and '%3'").arg(salesAccounts, IsoFrom(), IsoTo()));
        EXPECT_EQ(sales, Currency(598500)) << "680,000 less the 5 % discount, less the two packs back";
        ExportedReport byItem, byCustomer, purchases;
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportSalesByItem", QStringLiteral("penjualan-barang"), byItem));
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportSalesByCustomer", QStringLiteral("penjualan-pelanggan"), byCustomer));
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportPurchaseByItem", QStringLiteral("pembelian-barang"), purchases));
        // per item the quantity invoiced less the quantity returned
        for (const QString& item : {Coffee, Sugar}) {
            SCOPED_TRACE(item.toStdString());
            const Currency sold = Amount(QStringLiteral("select sum(d.QUANTITY) from ARINVDET d join ARINV a on a.ARINVOICEID = d.ARINVOICEID "
                                                        "where a.DELIVERYORDER = 0 and d.ITEMNO = '%1'").arg(item)) -
                                  Amount(QStringLiteral("select sum(QUANTITY) from ARREFDET where ITEMNO = '%1'").arg(item));
            const std::vector<Currency> row = ExportedReport::Numbers(byItem.RowWith(ItemName(item)));
            ASSERT_EQ(row.size(), 2u) << byItem.Text();
            EXPECT_EQ(row[0], sold) << byItem.Text();
            const Currency bought = Amount(QStringLiteral("select sum(QUANTITY) from APITMDET where APINVOICEID = %1 and ITEMNO = '%2'")
                                               .arg(BillID).arg(item)) -
                                    Amount(QStringLiteral("select sum(QUANTITY) from APRETDET where ITEMNO = '%1'").arg(item));
            const std::vector<Currency> bill = ExportedReport::Numbers(purchases.RowWith(ItemName(item)));
            ASSERT_EQ(bill.size(), 2u) << purchases.Text();
            EXPECT_EQ(bill[0], bought) << purchases.Text();
        }
        EXPECT_EQ(GrandTotal(byItem, 2).back(), sales) << byItem.Text();
        EXPECT_EQ(byCustomer.LastAmountOf(QStringLiteral("Toko Maju")), std::optional<Currency>(sales)) << byCustomer.Text();
        EXPECT_EQ(GrandTotal(byCustomer, 1), std::vector<Currency>{sales}) << byCustomer.Text();
        const Currency billed = Amount(QStringLiteral("select sum(QUANTITY * UNITPRICE) from APITMDET where APINVOICEID = %1").arg(BillID)) -
                                Amount(QStringLiteral("select sum(QUANTITY * UNITPRICE) from APRETDET"));
        EXPECT_EQ(GrandTotal(purchases, 2).back(), billed) << purchases.Text();
    }

    // ---- Persediaan and Gudang: the stock card, the valuation, the quantity per warehouse and
    // the warehouse mutation summary, every item chosen in the format window
    {
        ExportedReport card, valuation, perWarehouse, mutation;
        TfrmReportPriview* cardPreview = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportInventoryStockCard", QStringLiteral("kartu-stok"), card, &EveryItem, &cardPreview));
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportInventoryValuationSummary", QStringLiteral("penilaian"), valuation, &EveryItem));
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportQuantityItemByWarehouse", QStringLiteral("kuantitas-gudang"), perWarehouse, &EveryItem));
        ASSERT_NO_FATAL_FAILURE(OpenReport("TNvxReportMutationByWarehouseByItemSum", QStringLiteral("mutasi-gudang"), mutation, &EveryItem));

        // The stock card: per item moved in the month its opening, its running quantity line by
        // line and the last one the stock; every movement named, none by its bare code.
        for (const QString& item : {Coffee, Sugar}) {
            SCOPED_TRACE(item.toStdString());
            const StockCardSection s = StockCardOf(card, item);
            ASSERT_GT(s.Lines, 0) << card.Text();
            EXPECT_EQ(s.Opening, stockOf(item) - Amount(QStringLiteral("select sum(QUANTITY) from ITEMHIST where ITEMNO = '%1' and TXDATE "
                                                                       "between '%2' and '%3'").arg(item, IsoFrom(), IsoTo())));
            EXPECT_EQ(s.Last, stockOf(item)) << card.Text();
            EXPECT_EQ(s.Opening + s.In - s.Out, s.Last) << card.Text();
        }
        // "Ubah" in the preview: the format window again, the sugar alone chosen in "Filter
        // Barang", OK: the same preview shows the sugar's card and no other.
        {
            auto* modify = cardPreview->findChild<QAbstractButton*>(QStringLiteral("btnModify"));
            ASSERT_NE(modify, nullptr);
            const QString sugar = ItemName(Sugar);
            bool chosen = false;
            WhenModalShown<TfrmNvReportFormats>(cardPreview, [&](TfrmNvReportFormats* f) {
                f->ChoosePage(rfpFilters);
                QComboBox* items = f->cbfilterItemDesc;
                int at = -1;
                for (int i = 0; i < items->count(); ++i)
                    if (items->itemText(i).contains(sugar))
                        at = i;
                items->setFocus();
                for (int i = 0; at >= 0 && i < items->count() && items->currentIndex() != at; ++i)
                    QTest::keyClick(items, at > items->currentIndex() ? Qt::Key_Down : Qt::Key_Up);
                chosen = at >= 0 && items->currentIndex() == at;
                QTest::mouseClick(f->btnOk, Qt::LeftButton);
                QApplication::processEvents();
                if (f->isVisible())
                    QTest::mouseClick(f->btnClose, Qt::LeftButton);
            });
            QTest::mouseClick(modify, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_TRUE(chosen) << "no " << sugar.toStdString() << " in the item filter";
            ExportedReport sugarCard;
            ASSERT_NO_FATAL_FAILURE(Export(*cardPreview, QStringLiteral("kartu-stok-gula"), sugarCard));
            EXPECT_EQ(StockCardOf(sugarCard, Sugar).Last, stockOf(Sugar)) << sugarCard.Text();
            EXPECT_TRUE(sugarCard.RowWith(Coffee).isEmpty()) << sugarCard.Text();
            EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
            cardPreview->close();
        }
        // every movement code the month's item history holds, not a list guessed beforehand
        const QStringList codes = Committed(QStringLiteral("select distinct trim(TXTYPE) from ITEMHIST where TXDATE between '%1' and '%2'")
                                                .arg(IsoFrom(), IsoTo()));
        ASSERT_FALSE(codes.isEmpty());
        for (const QStringList& r : card.Rows)
            for (const QString& code : codes)
                EXPECT_FALSE(r.contains(code)) << "a bare code " << code.toStdString() << ": " << r.join(u'|').toStdString();

        // The valuation: each item's quantity is its stock over both warehouses, the values add
        // up to the inventory account and to the balance sheet's inventory line.
        for (const QString& item : Items()) {
            SCOPED_TRACE(item.toStdString());
            const std::vector<Currency> n = ExportedReport::Numbers(valuation.RowWith(item));
            ASSERT_EQ(n.size(), 8u) << valuation.Text();
            EXPECT_EQ(n[6], stockOf(item));
            EXPECT_EQ(n[0] + n[2] - n[4], n[6]);
            ExpectWithinRounding(n[1] + n[3] - n[5], n[7], 3);
        }
        const std::vector<Currency> total = GrandTotal(valuation, 8);
        ASSERT_EQ(total.size(), 8u) << valuation.Text();
        EXPECT_EQ(total[7], Cents(LedgerUpTo(inventoryAccount))) << valuation.Text();
        EXPECT_EQ(total[7], inventoryLine);

        // The quantity per warehouse: a column per warehouse, titled with its name.
        const QStringList titles = perWarehouse.RowWith(QStringLiteral("No. Barang"));
        ASSERT_FALSE(titles.isEmpty()) << perWarehouse.Text();
        for (const QString& item : Items()) {
            const QStringList row = perWarehouse.RowWith(item);
            ASSERT_EQ(row.size(), titles.size()) << row.join(u'|').toStdString() << '\n' << perWarehouse.Text();
            for (auto w = warehouses.begin(); w != warehouses.end(); ++w) {
                const int column = int(titles.indexOf(w.value()));
                ASSERT_GE(column, 0) << w.value().toStdString() << '\n' << perWarehouse.Text();
                EXPECT_EQ(ExportedReport::Numbers({row[column]}), std::vector<Currency>{stock.value({item, w.key()})})
                    << item.toStdString() << '@' << w.value().toStdString();
            }
        }

        // The mutation summary: per warehouse each item moved in the month, its opening the stock
        // of the day before, opening plus in less out its stock.
        const QMap<QPair<QString, int>, Currency> opening = PlainStock(From().ToQDate().addDays(-1).toString(Qt::ISODate));
        QSet<QPair<QString, int>> listed;
        QString warehouse;
        for (const QStringList& r : mutation.Rows) {
            if (r.size() == 1 && warehouses.values().contains(r.first())) {
                warehouse = r.first();
                continue;
            }
            if (r.isEmpty() || !Items().contains(r.first()) || warehouse.isEmpty())
                continue;
            const QPair<QString, int> key{r.first(), warehouses.key(warehouse)};
            listed << key;
            const std::vector<Currency> n = ExportedReport::Numbers(r);
            ASSERT_EQ(n.size(), 4u) << r.join(u'|').toStdString();
            EXPECT_EQ(n[0], opening.value(key)) << r.join(u'|').toStdString();
            EXPECT_EQ(n[3], stock.value(key)) << r.join(u'|').toStdString();
            EXPECT_EQ(n[0] + n[1] - n[2], n[3]);
        }
        // what moved in the month: the item history and the transfers of either side
        QSet<QPair<QString, int>> moved;
        for (const QString& row : Committed(QStringLiteral("select ITEMNO, WAREHOUSEID from ITEMHIST where TXDATE between '%1' and '%2' union "
                                                           "select d.ITEMNO, w.FROMWHID from WTRANDET d join WTRAN w on w.TRANSFERID = "
                                                           "d.TRANSFERID where w.TRANSFERDATE between '%1' and '%2' union select d.ITEMNO, "
                                                           "w.TOWHID from WTRANDET d join WTRAN w on w.TRANSFERID = d.TRANSFERID where "
                                                           "w.TRANSFERDATE between '%1' and '%2'").arg(IsoFrom(), IsoTo())))
            moved << QPair<QString, int>{row.section(u'|', 0, 0), row.section(u'|', 1, 1).toInt()};
        EXPECT_EQ(listed, moved) << mutation.Text();
    }
}

INSTANTIATE_TEST_SUITE_P(Costing, TradingReports, ::testing::Values("FIFO", "AVERAGE"));

} // namespace
