// The hidden roots of a new company's item and account trees. The wizard's company keeps one
// row numbered "-170381" in the item table and one in the chart of accounts: the root that
// encloses each nested-set tree, with no name, which no clerk made. A clerk never meets them: no
// window the program opens by name shows one in a box, a list or a grid, the account balances of
// every year leave them out, and no report prints one.

#include "TradingPathWalk.h"

#include "support/ReportPrintout.h"

#include "ledger/GLBalancesForm.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "shell/Startup.h"
#include "ui/ShowPage.h"

#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QDialog>

using namespace tradingpath;

namespace {

const QString RootKey = QStringLiteral("-170381");

class TreeRoots : public TradingPath {
protected:
    void SetUp() override
    {
        TradingPath::SetUp();
        // What the program installs at start: every window and report family, the report
        // framework and the generator.
        RegisterProgramWindows();
        InstallReportFramework();
        InstallReportGenerator();
    }

    // Where a window of the screen shows a root: its boxes' entries, its lists' and grids' cells.
    static QStringList RootsShown(const QString& what)
    {
        QStringList found;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            QList<QWidget*> widgets = top->findChildren<QWidget*>();
            widgets << top;
            for (QWidget* w : widgets) {
                const QString where = what + QLatin1Char(' ') + top->objectName() + QLatin1Char('.') + w->objectName();
                if (auto* box = qobject_cast<QComboBox*>(w)) {
                    for (int i = 0; i < box->count(); ++i)
                        if (box->itemText(i).contains(RootKey) || box->itemData(i).toString() == RootKey)
                            found << where + QStringLiteral(": ") + box->itemText(i);
                } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
                    const QAbstractItemModel* m = view->model();
                    for (int r = 0; r < m->rowCount(); ++r)
                        for (int c = 0; c < m->columnCount(); ++c)
                            if (m->data(m->index(r, c)).toString() == RootKey)
                                found << where + QStringLiteral(" row ") + QString::number(r + 1);
                }
            }
        }
        return found;
    }
};

TEST_P(TreeRoots, TheTreeRootsOfTheWizardsCompanyAreShownNowhere)
{
    ASSERT_NO_FATAL_FAILURE(QuickSetup());
    ReadCompanySettings();
    // The roots are there, as the trees need them: the root flag, the outer bounds, no name.
    EXPECT_EQ(Committed(QStringLiteral("select ITEMNO, ISROOT, LFT, coalesce(ITEMDESCRIPTION, '') from ITEM where LFT = 1")),
              QStringList{QStringLiteral("-170381|1|1|")});
    EXPECT_EQ(Committed(QStringLiteral("select GLACCOUNT, ISROOT, LFT, coalesce(ACCOUNTNAME, '') from GLACCNT where LFT = 1")),
              QStringList{QStringLiteral("-170381|1|1|")});

    // Every page the program opens by name, with what it shows as it opens (a window that opens
    // as a dialog is read and closed; a question on the way is answered No).
    for (int i = 0; i < 400; ++i)
        Dialogs.Answer(mrNo);
    QStringList shown;
    QString page;
    QTimer modal;
    modal.setInterval(200);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown << RootsShown(page);
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
    });
    modal.start();
    TRegisterShowPage* pages = GetRegisterShowPage();
    ASSERT_GT(pages->Count(), 150);
    for (int i = 0; i < pages->Count(); ++i) {
        page = QString::fromLatin1(pages->Items(i)->ClassName);
        // the wizard that made the company, and the pages that leave the program
        if (page == QLatin1String("TShowPage_QuickSetup") || page == QLatin1String("TShowPage_WEBBrowser"))
            continue;
        pages->ClearParams();
        RunGuarded([&] { pages->ShowPage(page); });
        QTest::qWait(100);
        shown << RootsShown(page);
        DeleteOpenForms();
        QApplication::processEvents();
    }
    modal.stop();
    EXPECT_EQ(shown, QStringList()) << Said();

    // The account balances of every year and every type.
    OpenPageByName("TShowPage_GLBalance");
    auto* balances = ShownPage<TfrmGLBalances>("frmGLBalances");
    ASSERT_NE(balances, nullptr);
    balances->chkAllYears->setFocus();
    QTest::keyClick(balances->chkAllYears, Qt::Key_Space);
    ASSERT_TRUE(balances->chkAllYears->isChecked());
    QApplication::processEvents();
    const int listed = balances->DBGrid->model()->rowCount();
    EXPECT_EQ(listed, Committed(QStringLiteral("select count(*) from GLACCNT a left join GLACTUAL b on b.GLACCOUNT = a.GLACCOUNT and "
                                               "b.ACTUALBUDGET = 'A' where a.GLACCOUNT <> '-170381'"))
                          .value(0)
                          .toInt());
    EXPECT_EQ(RootsShown(QStringLiteral("balances of every year")), QStringList());
    DeleteOpenForms();

    // Every report of the program, printed as its class builds it.
    QStringList printed;
    const TRegisterReportClass& reports = ReportClassRegistry();
    ASSERT_GT(reports.Count(), 300);
    for (int i = 0; i < reports.Count(); ++i) {
        const TNvxReportClass& c = reports.Items(i);
        if (c.IsLineSpacer && c.IsLineSpacer())
            continue;
        QStringList rows;
        // (the printed tax forms need their layouts, a few reports the filters the clerk gives)
        try {
            const std::unique_ptr<TNvxReport> r = c.Create(true);
            std::unique_ptr<TNvReportGenerator> generator;
            std::unique_ptr<TfrxReport> report;
            QString sql;
            rows = PrintReportDefinition(r->SaveDefinition(), Db.get(), generator, report, sql);
        } catch (const std::exception&) {
            continue;
        }
        for (const QString& row : rows)
            if (ReportRowCells(row).contains(RootKey))
                printed << c.ClassName + QStringLiteral(": ") + row;
    }
    EXPECT_EQ(printed, QStringList());
}

INSTANTIATE_TEST_SUITE_P(Costing, TreeRoots, ::testing::Values("FIFO"));

} // namespace
