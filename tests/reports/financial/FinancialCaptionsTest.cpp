// Every financial statement speaks Indonesian in a new installation: each report of Laporan >
// Indeks Laporan "Laporan Keuangan", "Laporan Proyek" and "Laporan Departemen", the ledger history
// of "Buku Besar" and the account balance and budget lists, previewed on the ledger company,
// title their columns, lines and footers without an English word.
#include "FinancialReportsFixture.h"

#include "support/EnglishCaptions.h"
#include "support/ReportIndexClerk.h"
#include "support/ScopedPreferences.h"

#include "core/PreferenceData.h"
#include "report/PreparedPages.h"
#include "reports/financial/LedgerBalanceLists.h"
#include "reports/generator/ReportPriview.h"
#include "widgets/CheckListBox.h"

#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

#include <algorithm>

using namespace financialreporttest;

namespace {

// English words of the program's captions that are no Indonesian words as well.
const char* const EnglishWords[] = {
    "Balance",  "Budget",    "Actual",      "Variance", "Var",        "Account",     "Description", "Date",      "Period",
    "Month",    "Source",    "Credit",   "Amount",     "Printed",     "Page",        "Of",        "of",
    "Profit",   "Loss",      "Revenue",     "Assets",   "Liabilities", "Equity",     "Equities",    "Unclassified", "Consolidation",
    "Department", "Project", "Opening",     "Year",     "Type",       "Name",        "Number",      "Line",      "Sub",
    "Ledger",   "History",   "Prime",       "Base",     "Op",         "Current",     "Value",       "Graph",     "Comparison",
    "Standard", "Compare",     "Common",   "Sized",      "Parent",      "Scontro",     "Income",    "Statement",
    "Net",      "Gross",     "Expense",     "Expenses", "Other",      "Cost",        "Goods",       "Sold",      "January",
    "February", "March",     "May",      "June",       "July",        "August",      "October",   "December",
    "Amt",      "Invoice",   "Customer",    "Vendor",   "Rate",       "Trans",       "Transaction", "From",      "To"};

class FinancialCaptionsTest : public FinancialReportsTest {
protected:
    const char* ClerkRights() const override
    {
        static const QByteArray rights = QByteArray(FinancialReportsTest::ClerkRights()) + ", BUDGETR = 1";
        return rights.constData();
    }
    // The texts the company's data puts in a report: what is left of a preview without them is
    // the program's own.
    QSet<QString> DataTexts()
    {
        QSet<QString> texts;
        for (const char* sql : {"select NAME from PERSONDATA", "select ACCOUNTNAME from GLACCNT", "select COMPANYNAME from COMPANY",
                                "select DEPTNAME from DEPARTMENT", "select PROJECTNAME from PROJECT", "select distinct TRANSDESCRIPTION from GLHIST",
                                "select ITEMDESCRIPTION from ITEM", "select CURRENCYNAME from CURRENCY"})
            for (const QString& t : Rows(QLatin1String(sql)))
                if (!t.trimmed().isEmpty())
                    texts << t.trimmed();
        return texts;
    }
    // The English words of the preview's texts that are not the company's data.
    static QStringList EnglishOf(TfrmReportPriview& w, const QSet<QString>& data)
    {
        QSet<QString> english;
        for (const char* e : EnglishWords)
            english << QLatin1String(e);
        return testsupport::EnglishTextsOfPages(w.Report()->PreparedPages(), data, english);
    }
};

} // namespace

TEST_F(FinancialCaptionsTest, EveryStatementAndLedgerListTitlesItsColumnsInIndonesian)
{
    testsupport::ScopedPreferences preferences;
    GetPreferenceData()->MultiDepartment = true;
    GetPreferenceData()->MultiProject = true;
    const QSet<QString> data = DataTexts();
    int previewed = 0;
    const auto check = [&](TfrmReportPriview* w, const QString& what) {
        ASSERT_NE(w, nullptr) << what.toStdString() << " " << Errors.join(u'|').toStdString();
        ++previewed;
        const QStringList english = EnglishOf(*w, data);
        EXPECT_TRUE(english.isEmpty()) << what.toStdString() << ":\n  " << english.join(QStringLiteral("\n  ")).toStdString();
        delete w;
    };
    for (const char* group : {"Laporan Keuangan", "Laporan Proyek", "Laporan Departemen", "Buku Besar"}) {
        TfrmNvIndexReport* index = testsupport::ShowReportIndex(QLatin1String(group));
        QStringList titles;
        for (int i = 0; i < index->lvDetail->count(); ++i)
            if (const QString t = index->lvDetail->item(i)->text(); !t.trimmed().isEmpty())
                // Of the ledger's own reports the history alone is a statement's, of the
                // department and project reports their profit and loss.
                if (QLatin1String(group) == QLatin1String("Laporan Keuangan") || t == QLatin1String("Histori Buku Besar") ||
                    (QLatin1String(group) != QLatin1String("Buku Besar") && t.startsWith(QLatin1String("Laba Rugi"))))
                    titles << t;
        EXPECT_GE(titles.size(), QLatin1String(group) == QLatin1String("Laporan Keuangan") ? 15 : 1) << group;
        for (const QString& title : titles) {
            SCOPED_TRACE(title.toStdString());
            if (title == QLatin1String("Grafik Perbandingan Nilai Akun")) {
                // The comparison graph compares the accounts ticked on the analysis page.
                check(testsupport::ShowRangedReport(index, title, D(2026, 3, 1), D(2026, 3, 31), {}, nullptr,
                                                    [](TfrmNvReportFormats* f) {
                                                        f->ChoosePage(rfpAnalysis);
                                                        f->activateWindow();
                                                        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
                                                        TRxCheckListBox* accounts = f->ChLiBoxRowChartFilter;
                                                        accounts->setFocus();
                                                        for (int i = 0; i < std::min(2, int(accounts->count())); ++i)
                                                            accounts->SetChecked(i, true);
                                                        QTest::keyClick(accounts, Qt::Key_Tab);
                                                    }),
                      QLatin1String(group) + QStringLiteral(" > ") + title);
                continue;
            }
            const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
            testsupport::ShowIndexedReport(index, title, D(2026, 3, 1), D(2026, 3, 31));
            check(testsupport::NewReportPreview(before), QLatin1String(group) + QStringLiteral(" > ") + title);
        }
        delete index;
    }
    // The account balance and budget lists, opened by name as their windows open them.
    ExecCommit(QStringLiteral("insert into GLACTUAL (GLACCOUNT, GLYEAR, ACTUALBUDGET, BUDGETAMOUNTOPBAL, BUDGETAMOUNT1, BUDGETAMOUNT7) "
                              "values ('6200', 2026, 'B', 0, 400000.25, 700000.75)"));
    for (const TNvxReportClass* list : {&ReportClassOf<TNvxReportGLBalanceList>(), &ReportClassOf<TNvxReportGLBudgetList>()}) {
        auto r = list->Create(false);
        r->AssignReportFilters({QStringLiteral("GLACTUAL.GLYEAR#in#('2026')")});
        const QList<TfrmReportPriview*> before = testsupport::ShownReportPreviews();
        r->Show();
        check(testsupport::NewReportPreview(before), list->ClassName);
    }
    EXPECT_GE(previewed, 22);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}
