// The reminder window over a prepared company: opened through its page, it lists exactly what
// is due today (receivables and payables due and discount due, unreconciled receipts and
// payments, items to reorder, expiring serial numbers, due recurring rows) and nothing that is
// not; a change committed by a second attachment marks it stale (the caption blinks) until the
// clerk refreshes, and the refreshed tree shows the change. The rows open their pages, the
// kinds their reports, and the tree is saved as text.

#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ClerkKeyboard.h"
#include "support/ScriptedDialogs.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/TextConstants.h"
#include "shell/ResourceStringUnit.h"
#include "core/NvDataAccess.h"
#include "core/PrefrencesReminder.h"
#include "core/UserPrivilage.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "ledger/LedgerForms.h"
#include "ledger/RecurringForm.h"
#include "reminders/ReminderForm.h"
#include "reminders/ReminderReports.h"
#include "reminders/ReminderTexts.h"
#include "reminders/ReminderTreeController.h"
#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/generator/ReportPriview.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoiceForm.h"
#include "sales/SalesForms.h"
#include "model/xml/SalesInvoiceSnapshot.h"
#include "ui/ShowPage.h"
#include "ui/NvActivitiesForm.h"
#include "shell/ShowPageForms.h"
#include "vcl/Graphics.h"
#include "vcl/Messages.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtGui/QAction>
#include <QtGui/QContextMenuEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QTreeWidget>

using namespace ledgertest;
using namespace testsupport;
using namespace ReminderTreeText;

namespace remindertest {

// What is and is not due today, relative to the day the test runs.
const char* const Prepared[] = {
    "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (1, 'N30', 30, 0, 0)",
    "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (2, '2/10 N30', 30, 10, 0)",
    "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (3, 'COD', 0, 10, 1)",
    "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS, DISCDAYS, COD) values (4, '10 N5', 5, 10, 0)",
    // Receivables: due ten days ago; due in twenty days; discount date today; paid; cash on
    // delivery (due, never a discount).
    "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, TERMSID, OWING) values (101, 'SI-DUE', 10, "
    "current_date - 40, 1, 1000)",
    "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, TERMSID, OWING) values (102, 'SI-LATER', 10, "
    "current_date - 10, 1, 2000)",
    "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, TERMSID, OWING) values (103, 'SI-DISC', 10, "
    "current_date - 10, 2, 3000)",
    "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, TERMSID, OWING) values (104, 'SI-PAID', 10, "
    "current_date - 40, 1, 0)",
    "insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, TERMSID, OWING) values (105, 'SI-COD', 10, "
    "current_date - 10, 3, 400)",
    // Payables: posted and due; due five days ago but not posted (no payable due, but its
    // discount date today counts);
    // posted with its discount date today.
    "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE, TERMSID, OWING, POSTED) values (201, "
    "'PI-1', 'PI-DUE', 20, current_date - 40, 1, 500, 1)",
    "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE, TERMSID, OWING, POSTED) values (202, "
    "'PI-2', 'PI-DRAFT', 20, current_date - 10, 4, 600, 0)",
    "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, VENDORID, INVOICEDATE, TERMSID, OWING, POSTED) values (203, "
    "'PI-3', 'PI-DISC', 20, current_date - 10, 2, 700, 1)",
    // Receipts and payments not reconciled, each with its bank line; a void payment and one
    // dated next week are not reminded of.
    "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (901, 1, '1101', current_date, "
    "800, 800)",
    "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (901, 2, '1201', current_date, "
    "-800, -800)",
    "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (902, 1, '1101', current_date, "
    "-900, -900)",
    "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT) values (902, 2, '2101', current_date, "
    "900, 900)",
    "insert into ARPMT (PAYMENTID, SEQUENCENO, BILLTOID, BANKACCOUNT, CHEQUEDATE, CHEQUEAMOUNT, CHEQUENO, GLHISTID) values "
    "(301, 'CR-1', 10, '1101', current_date - 1, 800, 'GIRO-7', 901)",
    "insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID, BANKACCNT, CHEQUEDATE, CHEQUEAMOUNT, GLHISTID, VOID) values (401, "
    "'VP-1', 20, '1101', current_date - 1, 900, 902, 0)",
    "insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID, BANKACCNT, CHEQUEDATE, CHEQUEAMOUNT, GLHISTID, VOID) values (402, "
    "'VP-2', 20, '1101', current_date - 1, 950, 902, 1)",
    "insert into APCHEQ (CHEQUEID, SEQUENCENO, VENDORID, BANKACCNT, CHEQUEDATE, CHEQUEAMOUNT, GLHISTID, VOID) values (403, "
    "'VP-3', 20, '1101', current_date + 7, 990, 902, 0)",
    // Item A below its minimum: an opening balance of 5 entered on its card (the item row keeps
    // it), 2 of them sold since, 3 on hand. Its serial numbers: one expiring today and on hand,
    // one expiring today but gone, one expiring next month.
    "update ITEM set QUANTITY = 5, COST = 1000, ONORDER = 0, MINIMUMQTY = 10, MANAGEEXPIRED = 1, ITEMTYPE = 0 where ITEMNO = 'A'",
    "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID) values (11, 'A', current_date - 30, "
    "5, 1000, 'A', 1)",
    "insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, COST, TXTYPE, WAREHOUSEID) values (12, 'A', current_date - 3, "
    "-2, 1000, 'S', 1)",
    "insert into SERIALNUMBERS (SNID, SERIALNUMBER, EXPIREDDATE, ITEMNO) values (1, 'SN-TODAY', current_date, 'A')",
    "insert into SERIALNUMBERS (SNID, SERIALNUMBER, EXPIREDDATE, ITEMNO) values (2, 'SN-GONE', current_date, 'A')",
    "insert into SERIALNUMBERS (SNID, SERIALNUMBER, EXPIREDDATE, ITEMNO) values (3, 'SN-LATER', current_date + 30, 'A')",
    "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (1, 1, 1, 1)",
    "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (1, 2, 1, 1)",
    "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (2, 2, 1, -1)",
    "insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) values (1, 3, 1, 1)",
    // A monthly sales invoice of the customer: yesterday's row is due, next month's is not; a
    // stopped schedule's row is not reminded of.
    "insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, STATUS) values (7, 'R-7', 65, 10, 0)",
    "insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, ESTIMATEDAMOUNT, STATUS) values (7, 1, current_date - 31, 1500, 1)",
    "insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, ESTIMATEDAMOUNT, STATUS) values (7, 2, current_date - 1, 1500, 0)",
    "insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, ESTIMATEDAMOUNT, STATUS) values (7, 3, current_date + 30, 1500, 0)",
    "insert into RECURRING (ID, RECURRINGNO, TRANSTYPE, PERSONID, STATUS) values (8, 'R-8', 65, 10, 2)",
    "insert into RECURRINGDETAIL (ID, SEQ, ESTIMATEDDATE, ESTIMATEDAMOUNT, STATUS) values (8, 1, current_date - 1, 99, 0)",
};

class ReminderWindowTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : Prepared)
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set ITEMREMINDER = 1, ARREMINDER = 1, APREMINDER = 1 where USERID = 1"));
        Commit();
        // A new installation's reminder preferences: every kind on, no look-ahead.
        TObjPrefrencesReminder defaults;
        defaults.LoadFromRegistry(QStringLiteral("Software\\NVR\\KestrovaVer5\\ReminderTestUnused"));
        defaults.SaveToRegistry();
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
        MainHandle = RegisterWindow(&Main, [](const TMessageEvent&) {});
        SetMainWindowHandle(MainHandle);
        RegisterShowPageForms(CreateRegisterShowPage());
        RegisterLedgerForms();
        RegisterReminderForms();
        RecordShownErrors(Errors, true);
    }
    void TearDown() override
    {
        DeleteOpenForms();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FreeRegisterShowPage();
        SetMainWindowHandle(0);
        UnregisterWindow(MainHandle);
        FreeUserPrivilage();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        LedgerTest::TearDown();
    }
    // The window the page opens (at most one).
    TfrmReminder* Open()
    {
        GetRegisterShowPage()->ClearParams();
        GetRegisterShowPage()->ShowPage(QStringLiteral("TShowPage_Reminder"));
        QApplication::processEvents();
        TfrmReminder* found = nullptr;
        int count = 0;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = dynamic_cast<TfrmReminder*>(w)) {
                found = f;
                ++count;
            }
        EXPECT_EQ(count, 1);
        if (found) {
            found->resize(700, 520);
            found->show();
            QApplication::processEvents();
        }
        return found;
    }
    static QString A(const char* amount) { return TRmdTreeController::FormatAmount(C(amount)); }
    static QString D(int daysFromToday)
    {
        return TRmdTreeController::FormatDate(IncDay(Date(), daysFromToday));
    }
    // The top-level lines: caption and value.
    static QStringList TopLines(QTreeWidget* tree)
    {
        QStringList lines;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            lines << tree->topLevelItem(i)->text(0) + QLatin1Char('|') + tree->topLevelItem(i)->text(1);
        return lines;
    }
    QTreeWidgetItem* Top(QTreeWidget* tree, const QString& caption)
    {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == caption)
                return tree->topLevelItem(i);
        return nullptr;
    }
    // The first node of the tree with that caption.
    static QTreeWidgetItem* Find(QTreeWidget* tree, const QString& caption)
    {
        QList<QTreeWidgetItem*> items = tree->findItems(caption, Qt::MatchExactly | Qt::MatchRecursive, 0);
        return items.isEmpty() ? nullptr : items.first();
    }

    std::unique_ptr<TdmDatabase> Dm;
    QObject Main;
    HWND MainHandle = 0;
    QStringList Errors;
};

} // namespace remindertest

using namespace remindertest;

// The tree of the prepared company: one top node per kind with something due, its summary per
// currency; expanded, exactly the due documents under their groups with their totals.
TEST_F(ReminderWindowTest, TheWindowListsExactlyWhatIsDue)
{
    // A new installation speaks Indonesian: the message texts as the program loads them.
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), QStringLiteral("frmReminder"));
    // The toolbar's gradient runs between the colour scheme's form colour and its gradient end.
    w->FormActivate(w);
    const QString barStyle = w->findChild<QToolBar*>(QStringLiteral("ToolBar"))->styleSheet();
    EXPECT_TRUE(barStyle.contains(ColorToQColor(ColorToRGB(w->SchemeForm())).name())) << barStyle.toStdString();
    EXPECT_TRUE(barStyle.contains(ColorToQColor(ColorToRGB(w->SchemeGradientEnd())).name())) << barStyle.toStdString();
    QTreeWidget* tree = w->vtReminder;
    EXPECT_EQ(TopLines(tree),
              (QStringList{RT_ITEM_REORDER.Text() + QStringLiteral("|%1 (A)").arg(A("7")),
                           RT_EXPIRED_SN.Text() + QStringLiteral("|%1 (A)").arg(A("1")),
                           RT_RECEIVABLE_DUE.Text() + QStringLiteral("|%1 (IDR)").arg(A("1400")),
                           RT_RECEIVABLE_DISC_DUE.Text() + QStringLiteral("|%1 (IDR)").arg(A("3000")),
                           RT_UNRECONCILED.Text() + QLatin1Char(' ') + RT_SALES_RECEIPT.Text() +
                               QStringLiteral("|%1 (IDR)").arg(A("800")),
                           RT_PAYABLE_DUE.Text() + QStringLiteral("|%1 (IDR)").arg(A("500")),
                           RT_PAYABLE_DISC_DUE.Text() + QStringLiteral("|%1 (IDR)").arg(A("1300")),
                           RT_UNRECONCILED.Text() + QLatin1Char(' ') + RT_PURCHASE_PAYMENT.Text() +
                               QStringLiteral("|%1 (IDR)").arg(A("900")),
                           RT_RECURRING.Text() + QLatin1Char('|') + A("1500")}));
    // Nothing is loaded before a branch is expanded: each shows its placeholder.
    QTreeWidgetItem* due = Top(tree, RT_RECEIVABLE_DUE.Text());
    ASSERT_TRUE(due);
    ASSERT_EQ(due->childCount(), 1);
    EXPECT_EQ(due->child(0)->text(0), RT_CALCULATING.Text());
    EXPECT_EQ(ReminderNodeData(due)->NodeType, 8);
    due->setExpanded(true);
    QApplication::processEvents();
    EXPECT_EQ(ReminderNodeData(due)->NodeType, 0);
    ASSERT_EQ(due->childCount(), 1);
    QTreeWidgetItem* idr = due->child(0);
    EXPECT_EQ(idr->text(0), QStringLiteral("IDR"));
    EXPECT_EQ(idr->text(1), A("1400"));
    ASSERT_EQ(idr->childCount(), 1);
    QTreeWidgetItem* person = idr->child(0);
    EXPECT_EQ(person->text(0), QStringLiteral("PT Pelanggan"));
    EXPECT_EQ(person->text(1), A("1400"));
    ASSERT_EQ(person->childCount(), 2);
    // By invoice date: the older invoice first, each with its due date.
    EXPECT_EQ(person->child(0)->text(0), QStringLiteral("SI-DUE (%1)").arg(D(-10)));
    EXPECT_EQ(person->child(0)->text(1), A("1000"));
    EXPECT_EQ(ReminderNodeData(person->child(0))->ID, 101);
    EXPECT_EQ(ReminderNodeData(person->child(0))->Key, QStringLiteral("10"));
    EXPECT_EQ(ReminderNodeData(person->child(0))->NodeType, 2);
    EXPECT_EQ(person->child(1)->text(0), QStringLiteral("SI-COD (%1)").arg(D(-10)));
    EXPECT_EQ(person->child(1)->text(1), A("400"));
    // Expanding again loads nothing twice.
    due->setExpanded(false);
    due->setExpanded(true);
    EXPECT_EQ(person->childCount(), 2);

    // The whole tree as the text export writes it: every branch loaded.
    const QStringList lines = w->Controllers().TextLines();
    const QString all = lines.join(QLatin1Char('\n'));
    for (const QString& shown :
         QStringList{QStringLiteral("A - "), QStringLiteral("SN-TODAY (%1)").arg(D(0)), QStringLiteral("SI-DISC (%1)").arg(D(0)),
          QStringLiteral("CR-1 (%1) GIRO-7").arg(D(-1)), QStringLiteral("PI-DUE (%1)").arg(D(-10)),
          QStringLiteral("PI-DRAFT (%1)").arg(D(0)), QStringLiteral("PI-DISC (%1)").arg(D(0)),
          QStringLiteral("VP-1 (%1)").arg(D(-1)), RT_TRANSACTION.Text() + QStringLiteral(" (%1)").arg(D(-1))})
        EXPECT_TRUE(all.contains(shown)) << shown.toStdString();
    for (const char* hidden : {"SI-LATER", "SI-PAID", "SN-GONE", "SN-LATER", "VP-2", "VP-3"})
        EXPECT_FALSE(all.contains(QLatin1String(hidden))) << hidden;
    // The item to reorder with its stock on hand (what its history holds), not the opening
    // balance its row keeps.
    EXPECT_TRUE(all.contains(QStringLiteral("[%1]").arg(A("3")))) << all.toStdString();
    EXPECT_FALSE(all.contains(QStringLiteral("[%1]").arg(A("5")))) << all.toStdString();
    // The draft purchase invoice is a discount reminder only; the recurring rows: one, of R-7.
    EXPECT_EQ(all.count(QStringLiteral("PI-DRAFT")), 1);
    EXPECT_EQ(all.count(RT_TRANSACTION.Text() + QStringLiteral(" (")), 1);
    EXPECT_EQ(lines.value(0), QString());
    EXPECT_EQ(lines.value(1), QStringLiteral("  ") + RT_ITEM_REORDER.Text() + QLatin1Char('\t') +
                                  QStringLiteral("%1 (A)").arg(A("7")));
    EXPECT_TRUE(lines.value(2).startsWith(QStringLiteral("    A - ")));
    // Looked at on the screen the reviewer names, the window filling it.
    const QStringList screen = qEnvironmentVariable("KESTROVA_SCREEN").split(u'x');
    if (screen.size() == 2)
        w->resize(screen[0].toInt(), screen[1].toInt());
    ShotOfWindow(w, "reminder");
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
    messages.RestoreLanguage();
    RestoreAllTextConstants();
}

// A second workstation's committed change reaches the open window as a database event: the
// caption blinks between the title and the stale marker, and a refresh shows the change and
// the title again.
TEST_F(ReminderWindowTest, ASecondWorkstationsChangeMarksTheWindowStaleUntilRefreshed)
{
    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    const QString title = w->Caption();
    ASSERT_TRUE(WaitFor([&] { return !w->RIBEvents->AwaitingFirstAnswer(); }, 10000));
    {
        std::unique_ptr<TIBDatabase> db2 = OpenCompany(Company.Path());
        TIBTransaction tr;
        tr.SetDefaultDatabase(db2.get());
        tr.StartTransaction();
        TIBSQL q;
        q.SetDatabase(db2.get());
        q.SetTransaction(&tr);
        q.SetSQLText(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, TERMSID, OWING) values "
                                    "(106, 'SI-NEW', 10, current_date - 31, 1, 250)"));
        q.ExecQuery();
        q.Close();
        tr.Commit();
    }
    ASSERT_TRUE(WaitFor([&] { return w->Timer1->isActive(); }, 10000));
    // The tree is not changed until the clerk refreshes.
    EXPECT_EQ(Top(w->vtReminder, RT_RECEIVABLE_DUE.Text())->text(1), QStringLiteral("%1 (IDR)").arg(A("1400")));
    w->Timer1Timer();
    EXPECT_EQ(w->Caption(), TfrmReminder::StaleCaption());
    // More alerts while stale keep the saved title.
    w->MarkStale(QStringLiteral("AR_INVOICE"));
    EXPECT_EQ(w->SavedCaption(), title);
    w->Timer1Timer();
    EXPECT_EQ(w->Caption(), title);
    w->Timer1Timer();
    QTest::mouseClick(w->btnRefresh, Qt::LeftButton);
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(w->Caption(), title);
    EXPECT_EQ(Top(w->vtReminder, RT_RECEIVABLE_DUE.Text())->text(1), QStringLiteral("%1 (IDR)").arg(A("1650")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
}

// Print follows the focused kind (a group node prints the kind below it; the recurring parent
// prints nothing); the pop-up offers nothing for an expiring serial number; the report classes
// are registered under the names the window asks for, only the reorder report in the index.
TEST_F(ReminderWindowTest, PrintFollowsTheFocusedKindAndTheReportsAreRegistered)
{
    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    QTreeWidget* tree = w->vtReminder;
    EXPECT_FALSE(w->btnPrint->isEnabled());
    QTreeWidgetItem* due = Top(tree, RT_RECEIVABLE_DUE.Text());
    due->setExpanded(true);
    tree->setCurrentItem(due->child(0));
    EXPECT_EQ(w->GetFocusedReminderKind(), ReminderKind::ReceivableDue);
    EXPECT_TRUE(w->btnPrint->isEnabled());
    QTreeWidgetItem* recurring = Top(tree, RT_RECURRING.Text());
    ASSERT_TRUE(recurring);
    tree->setCurrentItem(recurring);
    EXPECT_EQ(w->GetFocusedReminderKind(), 0);
    EXPECT_FALSE(w->btnPrint->isEnabled());
    QTreeWidgetItem* sn = Top(tree, RT_EXPIRED_SN.Text());
    sn->setExpanded(true);
    tree->setCurrentItem(sn->child(0)->child(0));
    w->PopupMenu1Popup();
    EXPECT_FALSE(w->ShowTransaction1->isEnabled());
    EXPECT_FALSE(w->CreateTransaction1->isEnabled());
    tree->setCurrentItem(due->child(0)->child(0)->child(0));
    w->PopupMenu1Popup();
    EXPECT_TRUE(w->ShowTransaction1->isEnabled());
    for (int kind : {10, 11, 12, 13, 14, 15, 16, 18, 19, 20, 21, 22, 50}) {
        const QString name = TfrmReminder::GetReportClassName(kind);
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(name);
        ASSERT_TRUE(cls) << name.toStdString();
        EXPECT_EQ(cls->GetIndexGroup(), kind == 10 ? 9 : -1) << name.toStdString();
        auto report = cls->CreateBare();
        report->BuildDefinition();
        EXPECT_EQ(report->Definition().Text("REPORTCLASSNAME"), name);
        EXPECT_EQ(report->Definition().Child("REPORTGRANDTOTAL").Flag("VISIBLE"), kind >= 18 && kind <= 22) << name.toStdString();
    }
    EXPECT_TRUE(TfrmReminder::GetReportClassName(17).isEmpty());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
}

// Saving as text: the name gets ".txt" unless it ends so, the file holds the tree's lines.
TEST_F(ReminderWindowTest, TheTreeIsSavedAsText)
{
    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    QTemporaryDir dir;
    const struct {
        const char* Given;
        const char* Written;
    } cases[] = {{"report", "report.txt"}, {"report.TXT", "report.TXT"}, {"a.txt.doc", "a.txt.doc.txt"}};
    for (const auto& c : cases) {
        w->AskFileName = [&] { return dir.filePath(QLatin1String(c.Given)); };
        w->SaveAsText1->trigger();
        QFile f(dir.filePath(QLatin1String(c.Written)));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.Written;
        const QByteArray text = f.readAll();
        EXPECT_TRUE(text.startsWith("\r\n  ")) << c.Written;
        EXPECT_TRUE(text.contains("SI-DUE")) << c.Written;
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
    // A file that cannot be written whole (here: on a full device) is said so, not taken as saved.
    if (QFile::exists(QStringLiteral("/dev/full")) &&
        QFile::link(QStringLiteral("/dev/full"), dir.filePath(QStringLiteral("full.txt")))) {
        w->AskFileName = [&] { return dir.filePath(QStringLiteral("full.txt")); };
        w->SaveAsText1->trigger();
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_TRUE(Errors.first().contains(QLatin1String("full.txt"))) << Errors.first().toStdString();
    }
}

// The reports print what the window lists for the report date: the receivables due, the items
// to reorder and the expiring serial numbers of the prepared company.
TEST_F(ReminderWindowTest, TheReportsPrintWhatTheWindowLists)
{
    RegisterBusinessObjects();
    RegisterReminderReports();
    const auto printed = [&](const QString& className) {
        const TNvxReportClass* cls = ReportClassRegistry().FindReportClass(className);
        EXPECT_TRUE(cls);
        if (!cls)
            return QString();
        auto r = cls->CreateBare();
        r->BuildDefinition();
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(r->SaveDefinition());
        TfrxReport report;
        g.Report = &report;
        g.Database = Db.get();
        g.BuildReport();
        try {
            report.PrepareReport();
        } catch (const Exception& e) {
            ADD_FAILURE() << className.toStdString() << ": " << e.Message().toStdString() << "\n"
                          << g.SqlLines.join(QLatin1Char('\n')).toStdString();
            return QString();
        }
        return frxCsvText(report.PreparedPages()).remove(QLatin1Char('"'));
    };
    const QString due = printed(QStringLiteral("TNvxReportReminderARDue"));
    EXPECT_TRUE(due.contains(QLatin1String("SI-DUE"))) << due.toStdString();
    EXPECT_TRUE(due.contains(QLatin1String("SI-COD")));
    EXPECT_FALSE(due.contains(QLatin1String("SI-LATER")));
    EXPECT_FALSE(due.contains(QLatin1String("SI-DISC")));
    const QString disc = printed(QStringLiteral("TNvxReportReminderAPDiscountDue"));
    EXPECT_TRUE(disc.contains(QLatin1String("PI-DRAFT"))) << disc.toStdString();
    EXPECT_FALSE(disc.contains(QLatin1String("PI-DUE")));
    const QString reorder = printed(QStringLiteral("TNvxReportReminderItemReorder"));
    EXPECT_TRUE(reorder.contains(QLatin1String("Semen"))) << reorder.toStdString();
    const QString sn = printed(QStringLiteral("TNvxReportReminderExpiredSN"));
    EXPECT_TRUE(sn.contains(QLatin1String("SN-TODAY"))) << sn.toStdString();
    EXPECT_FALSE(sn.contains(QLatin1String("SN-GONE")));
    const QString recurring = printed(QStringLiteral("TNvxReportReminderRecurringSalesInvoice"));
    EXPECT_TRUE(recurring.contains(QLatin1String("R-7"))) << recurring.toStdString();
    EXPECT_FALSE(recurring.contains(QLatin1String("R-8")));
    const QString receipts = printed(QStringLiteral("TNvxReportReminderUnreconciledARPayment"));
    EXPECT_TRUE(receipts.contains(QLatin1String("CR-1"))) << receipts.toStdString();
    const QString payments = printed(QStringLiteral("TNvxReportReminderUnreconciledAPPayment"));
    EXPECT_TRUE(payments.contains(QLatin1String("VP-1"))) << payments.toStdString();
    EXPECT_FALSE(payments.contains(QLatin1String("VP-2")));
}

// What the preferences and the user's rights let the tree show: a look-ahead brings later
// invoices in, a negative one leaves out what fell due lately, the recurring master switch hides
// every recurring kind, a type switch its type only, and a user without the receivables right
// sees none of the receivable kinds.
TEST_F(ReminderWindowTest, PreferencesAndRightsDecideWhatIsShown)
{
    struct Case {
        const char* Name;
        std::function<void(TPrefrencesReminder&)> Set;
        bool WithoutReceivableRight;
        QStringList Shown;
        QStringList Hidden;
    };
    const QString recurring = RT_RECURRING.Text();
    const Case cases[] = {
        {"look-ahead 20 days", [](TPrefrencesReminder& p) { p.ShowRecvAfterDays = 20; }, false,
         {QStringLiteral("SI-LATER"), QStringLiteral("SI-DUE")}, {}},
        {"look-back 15 days", [](TPrefrencesReminder& p) { p.ShowRecvAfterDays = -15; }, false, {},
         {QStringLiteral("SI-DUE"), QStringLiteral("SI-LATER")}},
        {"payment look-ahead 7 days", [](TPrefrencesReminder& p) { p.ShowAPCheqBeforeDays = 7; }, false,
         {QStringLiteral("VP-3")}, {QStringLiteral("VP-2")}},
        {"no recurring", [](TPrefrencesReminder& p) { p.ShowRecurring = false; }, false, {}, {recurring}},
        {"no recurring sales invoices", [](TPrefrencesReminder& p) { p.ShowRecurringSI = false; }, false, {}, {recurring}},
        {"recurring purchase invoices off only", [](TPrefrencesReminder& p) { p.ShowRecurringPI = false; }, false,
         {recurring}, {}},
        {"no receivables right", [](TPrefrencesReminder&) {}, true, {QStringLiteral("PI-DUE")},
         {QStringLiteral("SI-DUE"), QStringLiteral("SI-DISC"), QStringLiteral("CR-1")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TObjPrefrencesReminder prefs;
        prefs.LoadFromRegistry();
        c.Set(prefs.Preferences);
        prefs.SaveToRegistry();
        Exec(QStringLiteral("update USERS set ARREMINDER = %1 where USERID = 1").arg(c.WithoutReceivableRight ? 0 : 1));
        Commit();
        GetUserPrivilage()->Reload();
        QTreeWidget tree;
        TIBTransaction t;
        t.SetDefaultDatabase(Db.get());
        t.StartTransaction();
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(&t);
        {
            TRmdTreeControllerList list(&tree, &q);
            list.Fill();
            const QString all = list.TextLines().join(QLatin1Char('\n'));
            for (const QString& s : c.Shown)
                EXPECT_TRUE(all.contains(s)) << s.toStdString() << "\n" << all.toStdString();
            for (const QString& s : c.Hidden)
                EXPECT_FALSE(all.contains(s)) << s.toStdString() << "\n" << all.toStdString();
        }
        q.Close();
        t.Rollback();
        // Back to a new installation's values.
        TObjPrefrencesReminder defaults;
        defaults.LoadFromRegistry(QStringLiteral("Software\\NVR\\KestrovaVer5\\ReminderTestUnused"));
        defaults.SaveToRegistry();
    }
}

// The clerk makes the due recurring sales invoice from the window: the row chosen with the keys,
// " Create Transaction " opens a new invoice filled from the schedule, Ctrl+S saves it. A second
// workstation making the same row meanwhile is told the schedule is held, and once the invoice is
// saved, that it was made; the window is stale until refreshed, then the row is gone.
TEST_F(ReminderWindowTest, TheClerkMakesADueRecurringInvoiceOnceFromTheWindow)
{
    TSalesInvoiceCopy kept;
    kept.CustomerID = Customer;
    kept.Description = QStringLiteral("Jasa bulanan");
    TSalesInvoiceLineCopy line;
    line.ItemNo = QStringLiteral("S");
    line.Description = QStringLiteral("Jasa pasang");
    line.Quantity = C("1");
    line.BrutoUnitPrice = C("1500");
    kept.Lines.push_back(line);
    {
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("update RECURRING set RECURRINGDATA = ? where ID = 7"), {TSalesInvoiceSnapshot::Write(kept)});
        q.Close();
    }
    Exec(QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1"));
    Exec(QStringLiteral("update ITEM set UNITPRICE = 1500, SALESGLACCNT = '4102' where ITEMNO = 'S'"));
    Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1 where USERID = 1"));
    Commit();
    GetUserPrivilage()->Reload();
    RegisterSalesForms();
    const int before = SelectInteger(Q(), QStringLiteral("select count(*) from ARINV"));
    Commit();

    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    ASSERT_TRUE(WaitFor([&] { return !w->RIBEvents->AwaitingFirstAnswer(); }, 10000));
    QTreeWidget* tree = w->vtReminder;
    QTreeWidgetItem* recurring = Top(tree, RT_RECURRING.Text());
    ASSERT_TRUE(recurring);
    // The clerk walks down to the row with the keys: the branches open as they are entered.
    tree->setFocus();
    tree->setCurrentItem(recurring);
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < 8 && !row; ++i) {
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Right).Key(Qt::Key_Down).Type(5000));
        const TReminderNodeData* d = ReminderNodeData(tree->currentItem());
        if (d && d->NodeType == 2)
            row = tree->currentItem();
    }
    ASSERT_TRUE(row);
    EXPECT_EQ(ReminderNodeData(row)->ReminderKind, ReminderKind::RecurringSalesInvoice);
    EXPECT_EQ(ReminderNodeData(row)->ID, 7);
    EXPECT_EQ(ReminderNodeData(row)->Key, QStringLiteral("2"));
    QTest::mouseClick(w->btnNew, Qt::LeftButton);
    QApplication::processEvents();
    TfrmARInvoice* invoice = nullptr;
    for (QWidget* x : QApplication::allWidgets())
        if (auto* f = dynamic_cast<TfrmARInvoice*>(x))
            invoice = f;
    ASSERT_TRUE(invoice) << Errors.join(QLatin1Char(0x0a)).toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
    EXPECT_EQ(invoice->Module().Header().CustomerID, Customer);
    EXPECT_EQ(invoice->Module().Header().RecurringID, 7);
    EXPECT_EQ(invoice->Module().LineCount(), 1);

    // The second workstation, at the same moment.
    std::unique_ptr<TIBDatabase> db2 = OpenCompany(Company.Path());
    {
        TdmARInvoice other(nullptr, false, 1, nullptr, db2.get());
        other.ConnectDatabase();
        other.OpenInvoice(-1);
        EXPECT_EQ(MessageOf([&] { other.FillFromRecurring(7, 2); }), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
        EXPECT_EQ(other.LineCount(), 0);
        other.Cancel();
    }

    invoice->show();
    invoice->activateWindow();
    invoice->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(8000));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select count(*) from ARINV")), before + 1);
    const int made = SelectInteger(Q(), QStringLiteral("select coalesce(max(ARINVOICEID), 0) from ARINV where RECURRINGID = 7"));
    EXPECT_GT(made, 0);
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 7 and SEQ = 2")), 1);
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select INVOICEID from RECURRINGDETAIL where ID = 7 and SEQ = 2")), made);
    Commit();
    {
        TdmARInvoice late(nullptr, false, 1, nullptr, db2.get());
        late.ConnectDatabase();
        late.OpenInvoice(-1);
        EXPECT_EQ(MessageOf([&] { late.FillFromRecurring(7, 2); }),
                  QStringLiteral("The recurring transaction of R-7 has already been created"));
        late.Cancel();
    }
    db2.reset();
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select count(*) from ARINV where RECURRINGID = 7")), 1);
    Commit();

    // The window heard of it and shows it after a refresh: nothing recurring is due any more.
    ASSERT_TRUE(WaitFor([&] { return w->Timer1->isActive(); }, 10000));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->vtReminder->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F5).Type(5000));
    EXPECT_FALSE(w->Timer1->isActive());
    EXPECT_EQ(Top(w->vtReminder, RT_RECURRING.Text()), nullptr);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
}

// Print on the focused kind previews its report; the clerk exports it from the preview and the
// file holds what the window lists. A look-ahead saved in the preferences reaches the next
// window and the report alike.
TEST_F(ReminderWindowTest, PrintPreviewsTheKindsReportThatExportsWhatIsListed)
{
    RegisterBusinessObjects();
    InstallReportFramework();
    InstallReportGenerator();
    struct Uninstall {
        ~Uninstall()
        {
            SetReportPreviewService({});
            ActivityFormServices().PreviewReportPage = {};
            SetReportPageRunner(nullptr);
        }
    } uninstall;
    QTemporaryDir dir;
    const auto exported = [&](TfrmReminder* w, const QString& kindCaption) {
        QTreeWidgetItem* top = Top(w->vtReminder, kindCaption);
        EXPECT_TRUE(top) << kindCaption.toStdString();
        if (!top)
            return QString();
        w->vtReminder->setCurrentItem(top);
        EXPECT_TRUE(w->btnPrint->isEnabled());
        QTest::mouseClick(w->btnPrint, Qt::LeftButton);
        QApplication::processEvents();
        TfrmReportPriview* preview = nullptr;
        for (QWidget* x : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TfrmReportPriview*>(x); p && p->isVisible())
                preview = p;
        EXPECT_TRUE(preview) << Errors.join(QLatin1Char(0x0a)).toStdString();
        if (!preview)
            return QString();
        const QString file = dir.filePath(QStringLiteral("reminder.csv"));
        QFile::remove(file);
        TfrmReportPriview::SetExportFileAsker([&](TReportExportKind) { return file; });
        for (QAction* a : preview->findChildren<QAction*>())
            if (a->text() == QLatin1String("CSV..."))
                a->trigger();
        TfrmReportPriview::SetExportFileAsker({});
        delete preview;
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return QString::fromUtf8(f.readAll());
    };
    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    const QString due = exported(w, RT_RECEIVABLE_DUE.Text());
    EXPECT_TRUE(due.contains(QLatin1String("SI-DUE"))) << due.toStdString();
    EXPECT_TRUE(due.contains(QLatin1String("SI-COD")));
    EXPECT_FALSE(due.contains(QLatin1String("SI-LATER")));
    EXPECT_FALSE(due.contains(QLatin1String("SI-PAID")));
    const QString sn = exported(w, RT_EXPIRED_SN.Text());
    EXPECT_TRUE(sn.contains(QLatin1String("SN-TODAY"))) << sn.toStdString();
    EXPECT_FALSE(sn.contains(QLatin1String("SN-LATER")));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Twenty days ahead: the invoices due in twenty days join in the window and the report.
    TObjPrefrencesReminder prefs;
    prefs.LoadFromRegistry();
    prefs.Preferences.ShowRecvAfterDays = 20;
    prefs.Preferences.ShowExpiredSNBeforeDays = 30;
    prefs.SaveToRegistry();
    w = Open();
    ASSERT_TRUE(w);
    EXPECT_EQ(Top(w->vtReminder, RT_RECEIVABLE_DUE.Text())->text(1), QStringLiteral("%1 (IDR)").arg(A("6400")));
    const QString later = exported(w, RT_RECEIVABLE_DUE.Text());
    EXPECT_TRUE(later.contains(QLatin1String("SI-LATER"))) << later.toStdString();
    EXPECT_TRUE(later.contains(QLatin1String("SI-DUE")));
    const QString snLater = exported(w, RT_EXPIRED_SN.Text());
    EXPECT_TRUE(snLater.contains(QLatin1String("SN-LATER"))) << snLater.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
}

// A double click on a due recurring row opens its schedule; on a group or top node nothing.
TEST_F(ReminderWindowTest, ADoubleClickOnADueRowOpensItsSchedule)
{
    Exec(QStringLiteral("update USERS set SALESC = 1 where USERID = 1"));
    Commit();
    GetUserPrivilage()->Reload();
    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    QTreeWidget* tree = w->vtReminder;
    QTreeWidgetItem* recurring = Top(tree, RT_RECURRING.Text());
    ASSERT_TRUE(recurring);
    recurring->setExpanded(true);
    QTreeWidgetItem* sales = recurring->child(0);
    ASSERT_TRUE(sales);
    sales->setExpanded(true);
    const auto schedules = [] {
        QList<TfrmRecurring*> found;
        for (QWidget* x : QApplication::allWidgets())
            if (auto* f = dynamic_cast<TfrmRecurring*>(x); f && !f->ClosedForGood())
                found << f;
        return found;
    };
    // A clerk's double click: press, release, the second press.
    const auto doubleClick = [tree](QTreeWidgetItem* item) {
        const QPoint at = tree->visualItemRect(item).center();
        QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    };
    // Group node: nothing opens.
    tree->setCurrentItem(sales->child(0));
    ASSERT_EQ(ReminderNodeData(sales->child(0))->NodeType, 0);
    doubleClick(sales->child(0));
    EXPECT_TRUE(schedules().isEmpty());
    // The double click folded the group; the clerk opens it again.
    sales->child(0)->setExpanded(true);
    QTreeWidgetItem* row = sales->child(0)->child(0);
    ASSERT_TRUE(row);
    tree->scrollToItem(row);
    tree->setCurrentItem(row);
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    doubleClick(row);
    const QList<TfrmRecurring*> opened = schedules();
    ASSERT_EQ(opened.size(), 1) << Errors.join(QLatin1Char(0x0a)).toStdString();
    EXPECT_EQ(opened.first()->edtRecurringNo->text(), QStringLiteral("R-7"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
}

// A window left open overnight and refreshed the next morning lists what is due that morning:
// the day is read when the statements run, not when the window was made.
TEST_F(ReminderWindowTest, ARefreshCountsFromTheDayItRuns)
{
    TDateTime today = IncDay(Date(), -1);
    QTreeWidget tree;
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&t);
    {
        TRmdTreeControllerList list(&tree, &q);
        list.SetClock([&] { return today; });
        list.Fill();
        // Yesterday the discount of SI-DISC (its last day today) was not yet due.
        EXPECT_FALSE(list.TextLines().join(QLatin1Char('\n')).contains(QLatin1String("SI-DISC")));
        today = Date();
        list.Refresh();
        EXPECT_TRUE(list.TextLines().join(QLatin1Char('\n')).contains(QLatin1String("SI-DISC")));
    }
    q.Close();
    t.Rollback();
}

// Twelve items to reorder: the headline names ten and marks the rest with "...", the branch
// lists all twelve. Two customers whose names differ only in letter case share one group,
// captioned with the first, its total the sum of both; the currency's total is its groups'.
TEST_F(ReminderWindowTest, TheHeadlineShowsTenItemsAndNamesDifferingInCaseShareAGroup)
{
    for (int i = 1; i <= 11; ++i)
        Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, QUANTITY, MINIMUMQTY) values ('R%1', 'Barang "
                            "%1', 0, 0, 2)")
                 .arg(i, 2, 10, QLatin1Char('0')));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (30, 'P30', 0, 'PT ZETA', 1)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (31, 'P31', 0, 'PT Zeta', 1)"));
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, TERMSID, OWING) values (130, "
                        "'SI-Z1', 30, current_date - 40, 1, 100.25)"));
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, CUSTOMERID, INVOICEDATE, TERMSID, OWING) values (131, "
                        "'SI-Z2', 31, current_date - 40, 1, 200.5)"));
    Commit();
    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    QTreeWidget* tree = w->vtReminder;
    QTreeWidgetItem* reorder = Top(tree, RT_ITEM_REORDER.Text());
    ASSERT_TRUE(reorder);
    const QString headline = reorder->text(1);
    EXPECT_EQ(headline.count(QStringLiteral(" ; ")), 9) << headline.toStdString();
    EXPECT_TRUE(headline.endsWith(QLatin1String("..."))) << headline.toStdString();
    EXPECT_TRUE(headline.startsWith(QStringLiteral("%1 (A) ; %2 (R01)").arg(A("7"), A("2")))) << headline.toStdString();
    EXPECT_FALSE(headline.contains(QLatin1String("R10")));
    reorder->setExpanded(true);
    EXPECT_EQ(reorder->childCount(), 12);

    QTreeWidgetItem* due = Top(tree, RT_RECEIVABLE_DUE.Text());
    ASSERT_TRUE(due);
    EXPECT_EQ(due->text(1), QStringLiteral("%1 (IDR)").arg(A("1700.75")));
    due->setExpanded(true);
    QTreeWidgetItem* idr = due->child(0);
    ASSERT_TRUE(idr);
    EXPECT_EQ(idr->text(1), A("1700.75"));
    QStringList groups;
    for (int i = 0; i < idr->childCount(); ++i)
        groups << idr->child(i)->text(0) + QLatin1Char('|') + idr->child(i)->text(1) + QLatin1Char('|') +
                QString::number(idr->child(i)->childCount());
    EXPECT_EQ(groups, (QStringList{QStringLiteral("PT Pelanggan|%1|2").arg(A("1400")),
                                   QStringLiteral("PT ZETA|%1|2").arg(A("300.75"))}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
}

// The clerk makes the due recurring invoice from the window and then closes it unsaved, saying
// No to keeping the changes: nothing is stored, the row is still due, and another workstation
// makes it at once.
TEST_F(ReminderWindowTest, ARecurringInvoiceClosedUnsavedLeavesTheRowDue)
{
    TSalesInvoiceCopy kept;
    kept.CustomerID = Customer;
    TSalesInvoiceLineCopy line;
    line.ItemNo = QStringLiteral("S");
    line.Quantity = C("1");
    line.BrutoUnitPrice = C("1500");
    kept.Lines.push_back(line);
    {
        TIBSQL& q = Q();
        ExecSQLValues(q, QStringLiteral("update RECURRING set RECURRINGDATA = ? where ID = 7"), {TSalesInvoiceSnapshot::Write(kept)});
        q.Close();
    }
    Exec(QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1"));
    Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1 where USERID = 1"));
    Commit();
    GetUserPrivilage()->Reload();
    RegisterSalesForms();
    const int before = SelectInteger(Q(), QStringLiteral("select count(*) from ARINV"));
    Commit();
    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    QTreeWidgetItem* recurring = Top(w->vtReminder, RT_RECURRING.Text());
    ASSERT_TRUE(recurring);
    recurring->setExpanded(true);
    recurring->child(0)->setExpanded(true);
    QTreeWidgetItem* row = recurring->child(0)->child(0)->child(0);
    ASSERT_TRUE(row);
    w->vtReminder->setCurrentItem(row);
    w->PopupMenu1Popup();
    ASSERT_TRUE(w->CreateTransaction1->isEnabled());
    w->CreateTransaction1->trigger();
    QApplication::processEvents();
    TfrmARInvoice* invoice = nullptr;
    for (QWidget* x : QApplication::allWidgets())
        if (auto* f = dynamic_cast<TfrmARInvoice*>(x))
            invoice = f;
    ASSERT_TRUE(invoice) << Errors.join(QLatin1Char(0x0a)).toStdString();
    EXPECT_EQ(invoice->Module().LineCount(), 1);
    {
        ScriptedDialogs dialogs;
        dialogs.Answer(mrNo);
        EXPECT_TRUE(invoice->Close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select count(*) from ARINV")), before);
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select coalesce(STATUS, 0) from RECURRINGDETAIL where ID = 7 and SEQ = 2")), 0);
    Commit();
    std::unique_ptr<TIBDatabase> db2 = OpenCompany(Company.Path());
    {
        TdmARInvoice other(nullptr, false, 1, nullptr, db2.get());
        other.ConnectDatabase();
        other.OpenInvoice(-1);
        other.FillFromRecurring(7, 2);
        EXPECT_EQ(other.LineCount(), 1);
        other.SaveAndCommit();
    }
    db2.reset();
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select STATUS from RECURRINGDETAIL where ID = 7 and SEQ = 2")), 1);
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select count(*) from ARINV where RECURRINGID = 7")), 1);
    Commit();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
}

// A right click on an expiring serial number selects it and offers neither Show nor Create;
// Esc closes the menu; Create from the toolbar on it opens nothing.
TEST_F(ReminderWindowTest, ARightClickOnASerialNumberOffersNothingToOpen)
{
    TfrmReminder* w = Open();
    ASSERT_TRUE(w);
    QTreeWidget* tree = w->vtReminder;
    QTreeWidgetItem* sn = Top(tree, RT_EXPIRED_SN.Text());
    ASSERT_TRUE(sn);
    sn->setExpanded(true);
    QTreeWidgetItem* serial = sn->child(0)->child(0);
    ASSERT_TRUE(serial);
    tree->scrollToItem(serial);
    const QPoint at = tree->visualItemRect(serial).center();
    // The right button goes down on the row and the context menu is asked for there.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &menu);
    QApplication::processEvents();
    EXPECT_EQ(tree->currentItem(), serial);
    ASSERT_TRUE(w->PopupMenu1->isVisible());
    EXPECT_FALSE(w->ShowTransaction1->isEnabled());
    EXPECT_FALSE(w->CreateTransaction1->isEnabled());
    QTest::keyClick(w->PopupMenu1, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(w->PopupMenu1->isVisible());
    const int before = int(QApplication::topLevelWidgets().size());
    QTest::mouseClick(w->btnNew, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(int(QApplication::topLevelWidgets().size()), before);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char(0x0a)).toStdString();
}
