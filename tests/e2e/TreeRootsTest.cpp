// The hidden roots of a new company's item and account trees. The wizard's company keeps one
// row numbered "-170381" in the item table and one in the chart of accounts: the root that
// encloses each nested-set tree, with no name, which no clerk made. A clerk never meets them: no
// window the program opens by name shows one in a box, a list or a grid, the account balances of
// every year leave them out, no report prints one, and no document takes one typed as its item
// or account.

#include "TradingPathWalk.h"

#include "support/ReportPrintout.h"

#include "core/UtilityDefAccount.h"
#include "dbadmin/DefAccver2DM.h"
#include "inventory/AdjustForm.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/AssemblyDM.h"
#include "inventory/HistItemDM.h"
#include "inventory/HistItemForm.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemSearchForm.h"
#include "inventory/MaterialStdCostDM.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockTransDM.h"
#include "ledger/FinancialStmtDM.h"
#include "ledger/GLBalancesForm.h"
#include "ledger/JVDM.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostDM.h"
#include "posting/ItemUpdateUnit.h"
#include "projects/ContractorProjectDM.h"
#include "projects/MatInUsedDM.h"
#include "projects/PriceAnalysisDM.h"
#include "projects/PriceAnalysisForm.h"
#include "projects/ProjectRab.h"
#include "setup/PreferenceDM.h"
#include "ui/EntryLookups.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseOrderDM.h"
#include "purchase/RequisitionDM.h"
#include "sales/ARInvoiceDM.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "shell/Startup.h"
#include "ui/ShowPage.h"

#include <QtCore/QAbstractItemModel>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QDialog>

using namespace tradingpath;

namespace {

// Compared as text throughout, never as a number. The SQL strings below spell the same number out
// themselves, so a change here has to be made in them as well.
const QString RootKey = QStringLiteral("-170381");

// Fixture for both tests. It adds to TradingPath the registration of windows and reports, and two
// searches over the top-level widgets of the running application: one for a shown window by class,
// one for a root in whatever the widgets hold.
class TreeRoots : public TradingPath {
protected:
    void SetUp() override
    {
        // The base class prepares itself first. This override hides its SetUp, so without the call
        // none of that preparation would take place.
        TradingPath::SetUp();
        // What the program installs at start: every window and report family, the report
        // framework and the generator.
        RegisterProgramWindows();
        InstallReportFramework();
        InstallReportGenerator();
    }

    // The one shown window of the class.
    template <class F>
    static F* ShownOf()
    {
        // The first visible match wins and hidden windows of the class are passed over. The line
        // counters in the second test use the result unchecked, so they may be called only while
        // their window is still open.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<F*>(w); f && f->isVisible())
                return f;
        return nullptr;
    }

    // Where a window of the screen shows a root: its boxes' entries, its lists' and grids' cells.
    static QStringList RootsShown(const QString& what)
    {
        // One text for each hit, made of the caller's label, the window, the widget and the place.
        // A root in the third row of a grid reads like "label frmX.grid row 3". An empty list
        // means no root was found.
        QStringList found;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            // The search goes through all descendants, but findChildren leaves out the widget it
            // starts from, so the window is added by hand. Visibility is not asked, so hidden
            // widgets are read too. A dialog that has a parent is reached both as a window and as
            // a child, so one root may be listed twice; the callers only expect an empty list.
            QList<QWidget*> widgets = top->findChildren<QWidget*>();
            widgets << top;
            for (QWidget* w : widgets) {
                const QString where = what + QLatin1Char(' ') + top->objectName() + QLatin1Char('.') + w->objectName();
                // An entry's text may hold the number together with other words, so there a
                // partial match is enough. The data behind an entry has to equal the number
                // exactly.
                if (auto* box = qobject_cast<QComboBox*>(w)) {
                    for (int i = 0; i < box->count(); ++i)
                        if (box->itemText(i).contains(RootKey) || box->itemData(i).toString() == RootKey)
                            found << where + QStringLiteral(": ") + box->itemText(i);
                } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
                    // The model is read and not the painted view, so rows scrolled out of sight
                    // count too. A cell has to equal the number in full: a longer text that merely
                    // contains it is no hit.
                    const QAbstractItemModel* m = view->model();
                    for (int r = 0; r < m->rowCount(); ++r)
                        for (int c = 0; c < m->columnCount(); ++c)
                            if (m->data(m->index(r, c)).toString() == RootKey)
                                found << where + QStringLiteral(" row ") + QString::number(r + 1);
                }
            }
        }
        // Hits are gathered and returned, not asserted here, so a caller can add up many windows
        // and report them together.
        return found;
    }
};

TEST_P(TreeRoots, TheTreeRootsOfTheWizardsCompanyAreShownNowhere)
{
    // A fatal assertion inside QuickSetup leaves only QuickSetup itself. The wrapper ends the test
    // as well, so nothing below runs on a company that was not made.
    ASSERT_NO_FATAL_FAILURE(QuickSetup());
    ReadCompanySettings();
    // The roots are there, as the trees need them: the root flag, the outer bounds, no name.
    EXPECT_EQ(Committed(QStringLiteral("select ITEMNO, ISROOT, LFT, coalesce(ITEMDESCRIPTION, '') from ITEM where LFT = 1")),
              QStringList{QStringLiteral("-170381|1|1|")});
    // A row comes back as its columns joined by bars, so the root reads "-170381|1|1|" with
    // nothing after the last bar, coalesce having turned a missing name into an empty text. Both
    // queries expect exactly one row. Without this proof that the roots exist, the searches below
    // could pass simply because there was nothing to find.
    EXPECT_EQ(Committed(QStringLiteral("select GLACCOUNT, ISROOT, LFT, coalesce(ACCOUNTNAME, '') from GLACCNT where LFT = 1")),
              QStringList{QStringLiteral("-170381|1|1|")});

    // Every page the program opens by name, with what it shows as it opens (a window that opens
    // as a dialog is read and closed; a question on the way is answered No).
    for (int i = 0; i < 400; ++i)
        Dialogs.Answer(mrNo);
    QStringList shown;
    QString page;
    // A page that opens as a modal dialog does not return from ShowPage until it is closed. The
    // timer still fires inside the dialog's own event loop, so it can read the dialog and close
    // it; without it the walk would stop at the first such page.
    QTimer modal;
    modal.setInterval(200);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        // One modal window is handled at each tick. If closing it uncovers another, that one is
        // taken at the next tick, 200 ms later.
        if (QWidget* w = QApplication::activeModalWidget()) {
            shown << RootsShown(page);
            // Rejecting ends a dialog with the cancelled result. A modal widget that is no QDialog
            // has no such call and is simply closed.
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
            else
                w->close();
        }
    });
    modal.start();
    TRegisterShowPage* pages = GetRegisterShowPage();
    // A floor on the number of pages. With an empty or half-filled register the loop would find
    // nothing and the test would pass without having looked.
    ASSERT_GT(pages->Count(), 150);
    for (int i = 0; i < pages->Count(); ++i) {
        // Set before the page is shown, because the timer's callback reads this variable by
        // reference to label what it finds in a dialog.
        page = QString::fromLatin1(pages->Items(i)->ClassName);
        // the wizard that made the company, and the pages that leave the program
        if (page == QLatin1String("TShowPage_QuickSetup") || page == QLatin1String("TShowPage_WEBBrowser"))
            continue;
        // Parameters are cleared for every page, so none set for one page reaches the next.
        pages->ClearParams();
        RunGuarded([&] { pages->ShowPage(page); });
        // The wait runs the event loop, so work the page has queued for itself is done before its
        // widgets are read.
        QTest::qWait(100);
        shown << RootsShown(page);
        // The page is removed before the next one opens. Otherwise a root found in it would be
        // reported again under the following page's name.
        DeleteOpenForms();
        QApplication::processEvents();
    }
    // Stopped before the checks that follow, so a dialog opened from here on is no longer closed
    // by the timer.
    modal.stop();
    EXPECT_EQ(shown, QStringList()) << Said();

    // The account balances of every year and every type.
    OpenPageByName("TShowPage_GLBalance");
    auto* balances = ShownPage<TfrmGLBalances>("frmGLBalances");
    ASSERT_NE(balances, nullptr);
    // The box is ticked through the keyboard, so the window reacts as it does to a clerk. Space
    // toggles, so the assertion below also shows that the box was clear to begin with.
    balances->chkAllYears->setFocus();
    QTest::keyClick(balances->chkAllYears, Qt::Key_Space);
    ASSERT_TRUE(balances->chkAllYears->isChecked());
    QApplication::processEvents();
    const int listed = balances->DBGrid->model()->rowCount();
    // The count guards against a grid that shows no root only because it shows too little. The
    // condition on 'A' stands in the join and not in the where clause, so an account without
    // balances still counts as one row, while an account with three balances counts as three.
    EXPECT_EQ(listed, Committed(QStringLiteral("select count(*) from GLACCNT a left join GLACTUAL b on b.GLACCOUNT = a.GLACCOUNT and "
                                               "b.ACTUALBUDGET = 'A' where a.GLACCOUNT <> '-170381'"))
                          .value(0)
                          .toInt());
    EXPECT_EQ(RootsShown(QStringLiteral("balances of every year")), QStringList());
    DeleteOpenForms();

    // Every report of the program, printed as its class builds it.
    QStringList printed;
    const TRegisterReportClass& reports = ReportClassRegistry();
    // The same kind of floor as for the pages: an empty registry must not pass as a clean result.
    ASSERT_GT(reports.Count(), 300);
    for (int i = 0; i < reports.Count(); ++i) {
        const TNvxReportClass& c = reports.Items(i);
        // The function may be unset, so it is tested before it is called. Classes that say they
        // are line spacers are not printed.
        if (c.IsLineSpacer && c.IsLineSpacer())
            continue;
        // Declared outside the try block because the report, its generator and its definition are
        // released at the end of that block, while the printed rows are read after it.
        QStringList rows;
        // (the printed tax forms need their layouts, a few reports the filters the clerk gives)
        try {
            const std::unique_ptr<TNvxReport> r = c.Create(true);
            std::unique_ptr<TNvReportGenerator> generator;
            std::unique_ptr<TfrxReport> report;
            QString sql;
            rows = PrintReportDefinition(r->SaveDefinition(), Db.get(), generator, report, sql);
        } catch (const std::exception&) {
            // A report that throws is left out and does not fail the test. The check therefore
            // speaks only for the reports that could be printed.
            continue;
        }
        // The row is split into cells and one of them must equal the number exactly. The whole row
        // is then kept with the report's class name, once, even if several cells hold the root.
        for (const QString& row : rows)
            if (ReportRowCells(row).contains(RootKey))
                printed << c.ClassName + QStringLiteral(": ") + row;
    }
    EXPECT_EQ(printed, QStringList());
}

// The roots typed where a clerk types an item or an account number: every document refuses them
// as no item (or, for an account, as the parent of them all), the item cell of a sales invoice
// keeps no line of it, and nothing is posted to either root.
TEST_P(TreeRoots, NoDocumentTakesATreeRootTypedAsItsItemOrAccount)
{
    ASSERT_NO_FATAL_FAILURE(QuickSetup());
    ReadCompanySettings();
    // The refusal, empty when the entry is taken.
    const auto refusal = [](const std::function<void()>& enter) -> QString {
        // Turns an exception into its message and a normal return into an empty text, so the
        // caller tells taken from refused by isEmpty alone.
        try {
            enter();
        } catch (const std::exception& e) {
            // An exception with an empty message would look like an accepted entry, so it is given
            // a text of its own.
            return QString::fromUtf8(e.what()).isEmpty() ? QStringLiteral("(refused)") : QString::fromUtf8(e.what());
        }
        return QString();
    };
    const int warehouse = Scalar(QStringLiteral("select min(WAREHOUSEID) from WAREHS")).toInt();
    // What the paths that read a number by their own statement do take: the wizard's first
    // inventory part, and leaf accounts of the chart.
    const QString item = Scalar(QStringLiteral("select min(ITEMNO) from ITEM where ITEMTYPE = 0 and coalesce(ISROOT, 0) = 0 and "
                                               "ITEMNO not in ('0', '-1')"));
    // The lowest-numbered account of the given type that is not suspended and is nobody's parent.
    // A missing suspended flag counts as not suspended.
    const auto leaf = [&](int type) {
        return Scalar(QStringLiteral("select min(a.GLACCOUNT) from GLACCNT a where a.ACCOUNTTYPE = %1 and coalesce(a.SUSPENDED, "
                                     "0) = 0 and not exists (select 1 from GLACCNT c where c.PARENTACCOUNT = a.GLACCOUNT)")
                          .arg(type));
    };
    const QString revenue = leaf(17), inventory = leaf(9), expense = leaf(19);
    // Every number used as a genuine one has to exist. An empty one would make the counter-check
    // below meaningless.
    ASSERT_FALSE(item.isEmpty() || revenue.isEmpty() || inventory.isEmpty() || expense.isEmpty());
    // Wraps a fixed number in a function, holding its own copy, to fit the table's third column.
    // That column is a function so that a row can also look its number up at the moment it is
    // tried.
    const auto some = [](const QString& number) { return [number] { return number; }; };
    // A service item a project may bill, and a project whose budget names the wizard's item and,
    // as a file of an older program might, the root.
    for (const QString& sql :
         {QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('JASA-1', 'Jasa Pasang', 1, 'JAM')"),
          QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, PDPACCOUNT) values (9001, 'K-8', "
                         "'Gudang Baru', 1, '%1')")
              .arg(leaf(10)),
          QStringLiteral("insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, BUDGETTYPE) values (9001, 1, '%1', 5, "
                         "1, 0)")
              .arg(RootKey),
          QStringLiteral("insert into PROJECTBUDGETITEM (ID, SEQ, ITEMNO, QUANTITY, UNITRATIO, BUDGETTYPE) values (9001, 2, '%1', 5, "
                         "1, 0)")
              .arg(item)})
        ExecOnFile(Company.Path(), sql);
    // Each row builds a module of its own on the shared database, enters the number the way that
    // document does, and lets the module go at the end. Returning normally means the number was
    // taken, throwing means it was refused, so a path that reports a refusal in another way has to
    // throw by itself.
    const struct {
        const char* where;
        std::function<void(const QString& number)> enter;
        // for a path that reads the number by its own statement: a number it does take
        std::function<QString()> taking = nullptr;
    } entries[] = {
        {"sales invoice line",
         [&](const QString& no) {
             TdmARInvoice dm(nullptr, false, 1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.OpenInvoice(-1);
             dm.SetCustomerID(CustomerID);
             dm.AppendLine(no);
         }},
        {"delivery order line",
         [&](const QString& no) {
             // The same module as for the invoice above, with its second argument true instead of
             // false; the remaining steps are identical.
             TdmARInvoice dm(nullptr, true, 1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.OpenInvoice(-1);
             dm.SetCustomerID(CustomerID);
             dm.AppendLine(no);
         }},
        {"requisition line",
         [&](const QString& no) {
             TDMRequisition dm(nullptr, 1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.OpenRequisition(-1);
             dm.AppendLine(no, QStringLiteral("x"));
         }},
        {"purchase order line",
         [&](const QString& no) {
             TdmPurchaseOrder dm(nullptr, 1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.OpenOrder(-1);
             dm.SetVendorID(VendorID);
             dm.AppendLine(no);
         }},
        {"goods received, saved",
         [&](const QString& no) {
             TdmAPInvoice dm(nullptr, true, 1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.OpenInvoice(-1);
             dm.SetVendorID(VendorID);
             dm.SetInvoiceNo(QStringLiteral("SJ-1"));
             dm.AppendLine(no);
             dm.SetLineQuantity(0, Currency(3));
             // This row goes on to the save, so a refusal at any step from the line to the commit
             // counts.
             dm.SaveAndCommit();
         }},
        {"purchase invoice line",
         [&](const QString& no) {
             TdmAPInvoice dm(nullptr, false, 1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.OpenInvoice(-1);
             dm.SetVendorID(VendorID);
             dm.AppendLine(no);
         }},
        {"purchase invoice expense",
         [&](const QString& no) {
             TdmAPInvoice dm(nullptr, false, 1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.OpenInvoice(-1);
             dm.SetVendorID(VendorID);
             dm.AppendExpense(no, Currency(5));
         }},
        {"inventory adjustment line",
         [&](const QString& no) {
             TdmAdjustItem dm(nullptr, 1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.OpenAdjustment(-1);
             dm.SetAdjAccount(QStringLiteral("610104"));
             dm.SetLineItemNo(dm.AppendLine(), no);
         }},
        {"item transfer line",
         [&](const QString& no) {
             TdmStockTrans dm(nullptr, 1, -1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.SetFromWHID(warehouse);
             dm.SetToWHID(warehouse + 1);
             dm.SetLineItemNo(dm.AppendLine(), no);
         }},
        {"stock count",
         [&](const QString& no) {
             TdmStockOpname dm(nullptr, nullptr, 1, -1, Db.get());
             dm.ConnectDatabase();
             const int i = dm.AddItem(no, Currency(5));
             // Adding an unknown item does not have to throw here: the line may be kept with a
             // status other than 0. That status is turned into an exception so the table sees a
             // refusal.
             if (dm.Items()[size_t(i)].Status != 0)
                 throw std::runtime_error("counted as no item");
         }},
        {"job costing item",
         [&](const QString& no) {
             TdmJobCost dm(nullptr, 1, -1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.SetLineItemNo(dm.AppendItemLine(), no);
         }},
        {"job costing expense",
         [&](const QString& no) {
             TdmJobCost dm(nullptr, 1, -1, nullptr, Db.get());
             dm.ConnectDatabase();
             dm.SetExpenseAccount(dm.AppendExpenseLine(), no);
         }},
        {"journal voucher, saved",
         [&](const QString& no) {
             TdmJV dm(nullptr, 1, 1, -1, nullptr, Db.get());
             dm.AttachDatabase();
             dm.OpenVoucher(-1);
             // The tested account is debited 5 and 110102 credited 5. The two sides are equal, so
             // a refusal cannot come from a voucher out of balance.
             for (const auto& [account, column] : {std::pair{no, "DEBIT"}, std::pair{QStringLiteral("110102"), "CREDIT"}}) {
                 dm.tblJVDet.Append();
                 dm.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
                 dm.tblJVDet.FieldByName(QLatin1String(column))->SetAsCurrency(Currency(5));
                 dm.tblJVDet.Post();
             }
             dm.Save();
         }},
        {"other payment line",
         [&](const QString& no) {
             TdmJV dm(nullptr, 2, 1, -1, nullptr, Db.get());
             dm.AttachDatabase();
             dm.OpenVoucher(-1);
             dm.tblJVDet.Append();
             dm.tblJVDet.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(no);
             dm.tblJVDet.FieldByName(QStringLiteral("DEBIT"))->SetAsCurrency(Currency(5));
             dm.tblJVDet.Post();
         }},
        {"the parent check of every item document",
         [&](const QString& no) { ReadCompany(Db.get(), [&](TIBSQL& q) { TPostItem::CheckItemNotParent(q, no); return true; }); },
         some(item)},
        {"price analysis material",
         [&](const QString& no) {
             TdmPriceAnalysis dm(nullptr, Db.get(), nullptr, -1, 1, false);
             dm.SetupDataSets();
             dm.SetLineNumber(TdmPriceAnalysis::lsMaterial, dm.AppendLine(TdmPriceAnalysis::lsMaterial), no);
         },
         some(item)},
        {"contractor project's budget material",
         [&](const QString& no) {
             TdmContractorProject dm(nullptr, Db.get(), nullptr, -1, 1, 1);
             dm.SetupDataSets();
             dm.SetProjectNo(QStringLiteral("K-9"));
             TProjectRab& rab = dm.Rab();
             rab.AppendLine();
             const int job = rab.AppendLine();
             rab.AddMaterial(job, no);
         },
         some(item)},
        {"selling price adjustment item",
         [&](const QString& no) {
             TdmMaterialStdCost dm(nullptr, false, 1, -1, nullptr, Db.get());
             dm.SetupDataSets();
             dm.AddItem(no);
         },
         some(item)},
        {"job costing roll-over item",
         [&](const QString& no) {
             TdmJCRollOver dm(nullptr, Currency(), 1, -1, nullptr, Db.get());
             dm.SetRollOverType(2);
             dm.SetItemCellText(0, 1, no);
         },
         some(item)},
        {"contractor project's bill item",
         [&](const QString& no) {
             TdmContractorProject dm(nullptr, Db.get(), nullptr, -1, 1, 1);
             dm.SetupDataSets();
             dm.CheckBillItem(no);
         },
         some(QStringLiteral("JASA-1"))},
        {"material in use line",
         [&](const QString& no) {
             TdmMatInUsed dm(nullptr, Db.get(), nullptr, -1, 0, 1, false);
             dm.SetRegisterEvents(false);
             dm.ConnectDatabase();
             dm.SetWarehouseID(warehouse);
             dm.SetProjectNo(QStringLiteral("K-8"));
             dm.AppendLine(no);
         },
         some(item)},
        {"grouped item's sales account",
         [&](const QString& no) {
             TdmAssembly dm(nullptr, 1, QString(), nullptr, Db.get());
             dm.ConnectDatabase();
             dm.SetAccount(QStringLiteral("SALESGLACCNT"), no);
         },
         some(revenue)},
        {"item card's sales account, saved",
         [&](const QString& no) {
             TdmItem dm(nullptr, 0, QString(), 1, nullptr, Db.get());
             dm.ConnectDatabase(true);
             // Both tries use the number JASA-9. The root comes first and must be refused, which
             // leaves the number free for the try with the genuine account.
             dm.NewItem(1, QStringLiteral("JASA-9"));
             dm.dstItem().FieldByName(QStringLiteral("ITEMDESCRIPTION"))->SetAsString(QStringLiteral("Jasa Antar"));
             dm.dstItem().FieldByName(QStringLiteral("SALESGLACCNT"))->SetAsString(no);
             dm.SaveItem();
         },
         some(revenue)},
        {"items' default account",
         [&](const QString& no) {
             TdmItem dm(nullptr, 0, QString(), 1, nullptr, Db.get());
             dm.ConnectDatabase(true);
             // The genuine try hands over the account that DEFACCNT holds under ITEM_INVENTORY,
             // read just before the call.
             dm.SaveDefaultAccounts(0, {no});
         },
         [&] { return Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_INVENTORY'")); }},
        {"preferences' default account",
         [&](const QString& no) {
             TdmPreference dm(nullptr, Db.get(), nullptr, 1);
             dm.OpenData();
             dm.CheckAccountUsable(no);
         },
         some(inventory)},
        {"missing default accounts' window",
         [&](const QString& no) {
             TdmDefAccver2 dm(nullptr, nullptr, Db.get());
             dm.OpenAccounts();
             // An empty answer from Choose is its way of saying no, so it is turned into an
             // exception.
             if (dm.Choose(TdmDefAccver2::tagItemDisc, no).isEmpty())
                 throw std::runtime_error("not offered");
         },
         some(expense)},
        {"financial statement line's accounts",
         [&](const QString& no) {
             TdmFinancialStmt dm(nullptr, -1, nullptr, Db.get());
             // Answers the module's messages with stop set to false, so entry goes on. Only an
             // exception counts as a refusal in this row.
             dm.OnMsgContinue = [](QObject*, const QString&, bool& stop) { stop = false; };
             dm.ConnectDatabase();
             dm.tblFStmt->FieldByName(QStringLiteral("STMTTITLE"))->SetAsString(QStringLiteral("Neraca Saya"));
             dm.tblFStmt->FieldByName(QStringLiteral("FORMATINDEX"))->SetAsInteger(7);
             dm.tblFStmtLin->Append();
             dm.tblFStmtLin->FieldByName(QStringLiteral("LINEHEADING"))->SetAsString(QStringLiteral("Persediaan"));
             dm.tblFStmtLin->FieldByName(QStringLiteral("LINETYPE"))->SetAsString(QStringLiteral("Detail"));
             dm.tblFStmtLin->Post();
             dm.LoadLineDetails();
             dm.tblFStmtLAc->Append();
             // Both ends of the range get the same number, so the range names just that one
             // account.
             dm.tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTFROM"))->SetAsString(no);
             dm.tblFStmtLAc->FieldByName(QStringLiteral("ACCOUNTTO"))->SetAsString(no);
             dm.tblFStmtLAc->Post();
         },
         some(inventory)},
        {"job costing default account",
         [&](const QString& no) { ReadCompany(Db.get(), [&](TIBSQL& q) { CheckJobCostingAccount(q, no); return true; }); },
         some(expense)},
    };
    QStringList taken, refusedGenuine;
    for (const auto& e : entries) {
        if (refusal([&] { e.enter(RootKey); }).isEmpty())
            taken << QLatin1String(e.where);
        // Run after the root, and only where a row supplies a genuine number. It shows that the
        // path refuses the root in particular and not everything it is given. The number is
        // fetched inside the guarded call, so a failure to fetch it is listed too.
        if (e.taking)
            if (const QString why = refusal([&] { e.enter(e.taking()); }); !why.isEmpty())
                refusedGenuine << QLatin1String(e.where) + QStringLiteral(": ") + why;
    }
    EXPECT_EQ(taken, QStringList());
    EXPECT_EQ(refusedGenuine, QStringList());

    // Typed into the item cell of a shown entry window, the root is a number no item has: the
    // window keeps no line of it and opens the item search, closed here unused.
    bool searched = false;
    QTimer search;
    search.setInterval(50);
    QObject::connect(&search, &QTimer::timeout, [&] {
        // The cast gives null both when no modal window is open and when it is of another class,
        // so only the item search is closed and noted here.
        if (auto* d = qobject_cast<TfrmItemSearch*>(QApplication::activeModalWidget())) {
            searched = true;
            d->reject();
        }
    });
    // For each window: how to open it and reach its grid, the column of the item cell, and how to
    // count the lines its module holds afterwards.
    const struct {
        const char* window;
        std::function<QTableWidget*()> open;
        int column;
        std::function<int()> lines;
    } windows[] = {
        {"sales invoice",
         [&] {
             OpenPageByName("TShowPage_SalesInvoice");
             auto* f = ShownPage<TfrmARInvoice>("frmARInvoice");
             f->cboCustomer->setFocus();
             EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("Toko")).Key(Qt::Key_Tab).Type(5000));
             return f->DBGrid1;
         },
         TfrmSalesEntry::ColItem, [&] { return ShownOf<TfrmARInvoice>()->Module().LineCount(); }},
        {"requisition", [&] { return Show(std::make_unique<TfrmRequisition>(nullptr, Db.get(), 1, -1))->DBGrid1; },
         TfrmRequisition::ColItem, [&] { return ShownOf<TfrmRequisition>()->Module().LineCount(); }},
        {"purchase order", [&] { return Show(std::make_unique<TfrmPurchaseOrder>(nullptr, Db.get(), 1, -1))->DBGrid1; },
         TfrmPurchaseOrder::ColItem, [&] { return ShownOf<TfrmPurchaseOrder>()->Module().LineCount(); }},
        {"goods received",
         [&] {
             auto* f = Show(std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), 1, -1, true));
             // The vendor and the document number are filled in before the grid is handed back, so
             // the item is typed into a receipt whose head is already entered.
             f->cboVendor->setFocus();
             EXPECT_TRUE(ClerkKeyboard().Text(Vendor).Key(Qt::Key_Tab).Type(5000));
             EXPECT_TRUE(TypeInto(f->editInvoiceNo, QStringLiteral("SJ-9")));
             return f->DBGrid2;
         },
         TfrmAPInvoice::ColItem, [&] { return ShownOf<TfrmAPInvoice>()->Module().LineCount(); }},
        {"inventory adjustment", [&] { return Show(std::make_unique<TfrmAdjust>(nullptr, Db.get(), 1, -1))->DBGrid1; },
         TfrmAdjust::col(TAdjustColumn::ItemNo), [&] { return ShownOf<TfrmAdjust>()->Module().LineCount(); }},
        {"price analysis", [&] { return Show(std::make_unique<TfrmPriceAnalysis>(nullptr, Db.get(), -1, 1))->DBGrid1; },
         TfrmPriceAnalysis::ColNumber,
         [&] { return ShownOf<TfrmPriceAnalysis>()->Module().LineCount(TdmPriceAnalysis::lsMaterial); }},
    };
    for (const auto& w : windows) {
        SCOPED_TRACE(w.window);
        QTableWidget* grid = w.open();
        ASSERT_TRUE(grid);
        // Cleared for every window, so a search opened by an earlier one cannot count for this
        // one.
        searched = false;
        search.start();
        TypeCellAt(grid, 0, w.column, RootKey);
        // The timer ticks every 50 ms, so 300 ms leaves room for about six tries at finding and
        // closing the search before it is stopped.
        QTest::qWait(300);
        search.stop();
        EXPECT_TRUE(searched) << Said();
        // Counted before the forms are deleted, since the counter looks for the window on the
        // screen.
        EXPECT_EQ(w.lines(), 0);
        DeleteOpenForms();
        // A guarded pointer turns null when its widget is destroyed, and deleting null does
        // nothing. Windows already gone are thus not deleted twice, and the list is emptied for
        // the next round.
        for (QPointer<QWidget>& f : Windows)
            delete f.data();
        Windows.clear();
    }
    // Typed as the item of the item history, the root is a number no item has as well: the
    // window opens the item search and shows the history of no item.
    {
        auto* history = Show(std::make_unique<TfrmHistItem>(nullptr, Db.get(), QString(), 1));
        ASSERT_TRUE(history);
        searched = false;
        search.start();
        history->edtItemNo->setFocus();
        QTest::keyClicks(history->edtItemNo, RootKey);
        // Return completes the entry, as a clerk would do after typing the number.
        QTest::keyClick(history->edtItemNo, Qt::Key_Return);
        QTest::qWait(300);
        search.stop();
        EXPECT_TRUE(searched) << Said();
        // Read while the window still exists; an empty number means the typed root was not kept as
        // the item of the history.
        EXPECT_EQ(history->Module()->ItemNo(), QString());
        DeleteOpenForms();
        for (QPointer<QWidget>& f : Windows)
            delete f.data();
        Windows.clear();
    }

    // A last look at what was committed, after all the entries above, some of which run through to
    // a save. Neither history may hold a row for a root.
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from ITEMHIST where ITEMNO = '-170381'")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Committed(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '-170381'")), QStringList{QStringLiteral("0")});
}

// Tests written with TEST_P run only through an instantiation such as this one. It holds a single
// parameter, so each of the two tests runs once.
INSTANTIATE_TEST_SUITE_P(Costing, TreeRoots, ::testing::Values("FIFO"));

} // namespace
