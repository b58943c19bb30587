// The memorized-transaction and recurring lists opened through their pages in a new (Indonesian)
// installation and worked as a clerk works them: the type and state boxes against a plain select,
// "Clear All" / "Check All", the delete rights of each (the memorized list asks the delete right
// of the row's kind of document), another user's change marking the list stale until Refresh,
// and the printed lists read back from their PDF.

#include "support/LayoutFaults.h"
#include "support/PageWindows.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "fb/IBEvents.h"
#include "ledger/MemorizeList.h"
#include "ledger/RecurringDM.h"
#include "ledger/RecurringForm.h"
#include "reports/generator/ReportPriview.h"
#include "reports/other/OtherReports.h"
#include "rtl/Variant.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBGrids.h"

#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace memorizedlists {

class MemorizedRecurringListsTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "USERLEVEL = 1, JVC = 1, JVD = 1, SALESC = 1, SALESD = 1, OPC = 0, OPD = 0"; }
    void RegisterForms() override
    {
        RegisterRecurringForms();
        RegisterOtherReports();
    }
    void SeedCompany() override
    {
        for (const char* sql : {
                 "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (1, 'M-JV', 'Sewa kantor', 95)",
                 "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (2, 'M-SI', 'Faktur bulanan', 65)",
                 "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (3, 'M-OP', 'Listrik', 100)",
                 "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (4, 'M-IA', 'Koreksi stok', 130)",
                 "insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, STATUS) values "
                 "(1, 'R-01', 'Jurnal sewa', 95, 3, 12, 0)",
                 "insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, STATUS) values "
                 "(2, 'R-02', 'Faktur langganan', 65, 1, 4, 1)",
                 "insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, STATUS) values "
                 "(3, 'R-03', 'Bayar listrik', 100, 3, 6, 0)",
                 "insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, STATUS) values "
                 "(4, 'R-04', 'Dihentikan', 95, 7, 2, 2)",
             })
            ExecCommit(QLatin1String(sql));
    }
    template <class T>
    T* Open(const char* page, const char* name)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QLatin1String(page)); });
        QCoreApplication::processEvents();
        T* found = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name))
                if (auto* f = dynamic_cast<T*>(w))
                    found = f;
        return found;
    }
    TfrmMemorizeDetails* Memorized() { return Open<TfrmMemorizeDetails>("TShowPage_ListMemorize", "frmMemorizeDetails"); }
    TfrmRecurrings* Recurrings() { return Open<TfrmRecurrings>("TShowPage_ListRecurring", "frmRecurrings"); }
    static QStringList Column(TDataSet& ds, const char* field)
    {
        QStringList out;
        const int at = ds.IsEmpty() ? 0 : ds.RecNo();
        for (ds.First(); !ds.Eof(); ds.Next())
            out << ds.FieldByName(QLatin1String(field))->AsString();
        if (at > 0)
            ds.SetRecNo(at);
        return out;
    }
    QString Print(TfrmList* list)
    {
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        Errors.clear();
        list->btnPrint->click();
        EXPECT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; }, 2000)) << Errors.join(u'|').toStdString();
        TfrmReportPriview* preview = NewReportPreview(before);
        if (!preview)
            return {};
        PreviewExports files;
        ExportPreview(*preview, QStringLiteral("%1-list").arg(list->objectName()), files);
        preview->close();
        delete preview;
        return files.PdfText;
    }
};

// Both lists open from their pages in Indonesian, their keys their own, and close with Esc.
TEST_F(MemorizedRecurringListsTest, BothListsOpenInIndonesianAndCloseWithEsc)
{
    struct Case {
        const char* Page;
        const char* Name;
        const char* Caption;
        const char* FirstTitle;
    };
    const Case cases[] = {
        {"TShowPage_ListMemorize", "frmMemorizeDetails", "Transaksi Tersimpan", "No. Transaksi Tersimpan"},
        {"TShowPage_ListRecurring", "frmRecurrings", "Transaksi Berulang", "No. Berulang"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        QPointer<TfrmList> list = Open<TfrmList>(c.Page, c.Name);
        ASSERT_TRUE(list) << Errors.join(u'|').toStdString();
        EXPECT_EQ(Open<TfrmList>(c.Page, c.Name), list.data());
        list->show();
        list->resize(1024, 700);
        QCoreApplication::processEvents();
        EXPECT_EQ(ShownAccessKeyClashes(list), QStringList());
        EXPECT_EQ(ShownLayoutFaults(list), QStringList());
        EXPECT_TRUE(list->Caption().startsWith(QLatin1String(c.Caption))) << list->Caption().toStdString();
        EXPECT_EQ(list->DBGrid->Columns().Items(0)->Title().Caption(), QLatin1String(c.FirstTitle));
        ShotsOnScreens(list, c.Name, "1600x1000");
        list->DBGrid->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list.data(), Qt::Key_Escape);
        EXPECT_TRUE(WaitFor([&] { return list.isNull(); })) << "stays open";
        delete list.data();
    }
}

// The memorized list: each type box and "Clear All" / "Check All" give the rows of a plain
// select; the caption marks a filter; the printed list holds what is shown.
TEST_F(MemorizedRecurringListsTest, MemorizedTypesGiveThePlainSelectAndPrint)
{
    TfrmMemorizeDetails* list = Memorized();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    TDataSet& q = list->Module()->tblMemorize;
    const auto plain = [&](const QString& condition) {
        return Rows(QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL where ") + condition + QStringLiteral(" order by MEMORIZENO"));
    };
    EXPECT_EQ(Column(q, "MEMORIZENO"), plain(QStringLiteral("1 = 1")));
    EXPECT_EQ(list->Caption(), QStringLiteral("Transaksi Tersimpan"));
    // The type's name in the language shown.
    ASSERT_TRUE(q.Locate(QStringLiteral("MEMORIZENO"), Variant(QStringLiteral("M-JV"))));
    EXPECT_EQ(q.FieldByName(QStringLiteral("sTransType"))->AsString(), QStringLiteral("Bukti Jurnal Umum"));
    // Sales invoices and item adjustments (both codes) off.
    list->findChild<QCheckBox*>(QStringLiteral("cbSI"))->click();
    list->findChild<QCheckBox*>(QStringLiteral("cbIA"))->click();
    EXPECT_EQ(Column(q, "MEMORIZENO"), plain(QStringLiteral("TRANSTYPE not in (65, 125, 130)")));
    EXPECT_TRUE(list->Caption().endsWith(QStringLiteral("[Tersaring]"))) << list->Caption().toStdString();
    const QString printed = Print(list);
    for (const char* no : {"M-JV", "M-SI", "M-OP", "M-IA"})
        EXPECT_EQ(printed.contains(QLatin1String(no)), Column(q, "MEMORIZENO").contains(QLatin1String(no))) << no << "\n"
                                                                                                           << printed.toStdString();
    // Clear All: nothing; Check All: everything again.
    list->btnClearType->click();
    EXPECT_TRUE(Column(q, "MEMORIZENO").isEmpty());
    EXPECT_EQ(list->btnClearType->text(), QStringLiteral("Tandai Semua"));
    for (QCheckBox* box : list->cbTypes)
        EXPECT_FALSE(box->isChecked());
    list->btnClearType->click();
    EXPECT_EQ(Column(q, "MEMORIZENO"), plain(QStringLiteral("1 = 1")));
    EXPECT_EQ(list->Caption(), QStringLiteral("Transaksi Tersimpan"));
    // Sorted by type through its title's sort item, the printed order on the same key.
    list->SortItem(QStringLiteral("Type1"))->trigger();
    EXPECT_EQ(Column(q, "MEMORIZENO"), Rows(QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL order by TRANSTYPE, ID")));
    EXPECT_TRUE(list->DBGrid->ReportOrderExpression().startsWith(QStringLiteral("MEMORIZEDETAIL.TRANSTYPE")));
}

// Deleting a memorized transaction needs the delete right of its kind of document: without it
// refused before any question; Cancel keeps it; confirmed it goes. Opening starts a document of
// its type with it.
TEST_F(MemorizedRecurringListsTest, MemorizedDeleteNeedsTheRightOfItsKind)
{
    ScriptedDialogs dialogs;
    TfrmMemorizeDetails* list = Memorized();
    ASSERT_NE(list, nullptr);
    TDataSet& q = list->Module()->tblMemorize;
    const auto stored = [&] { return Rows(QStringLiteral("select MEMORIZENO from MEMORIZEDETAIL order by MEMORIZENO")); };
    const QStringList all = stored();
    // Other payments: no OPD.
    ASSERT_TRUE(q.Locate(QStringLiteral("MEMORIZENO"), Variant(QStringLiteral("M-OP"))));
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    EXPECT_EQ(stored(), all);
    // Vouchers: JVD; Cancel first, then OK.
    ASSERT_TRUE(q.Locate(QStringLiteral("MEMORIZENO"), Variant(QStringLiteral("M-JV"))));
    dialogs.Answer(mrCancel);
    Errors.clear();
    list->btnDelete->click();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Anda ingin menghapus Transaksi Tersimpan 'M-JV' ?")});
    EXPECT_EQ(stored(), all);
    dialogs.Restart();
    dialogs.Answer(mrOk);
    list->btnDelete->click();
    EXPECT_FALSE(stored().contains(QStringLiteral("M-JV")));
    EXPECT_FALSE(Column(q, "MEMORIZENO").contains(QStringLiteral("M-JV")));
    // Open: a new document of the row's type from it.
    int openedID = 0, openedType = 0;
    list->OpenNewTransaction = [&](int id, int type) {
        openedID = id;
        openedType = type;
    };
    ASSERT_TRUE(q.Locate(QStringLiteral("MEMORIZENO"), Variant(QStringLiteral("M-SI"))));
    list->btnNew->click();
    EXPECT_EQ(openedID, 2);
    EXPECT_EQ(openedType, 65);
}

// The recurring list: a new list shows active schedules of all types, marked filtered; each box
// gives the rows of a plain select; editing or deleting needs the create right of the type.
TEST_F(MemorizedRecurringListsTest, RecurringStatesTypesAndRights)
{
    ScriptedDialogs dialogs;
    TfrmRecurrings* list = Recurrings();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    TDataSet& q = list->Module()->tblRecurring;
    const auto plain = [&](const QString& condition) {
        return Rows(QStringLiteral("select RECURRINGNO from RECURRING where ") + condition + QStringLiteral(" order by RECURRINGNO"));
    };
    EXPECT_EQ(Column(q, "RECURRINGNO"), plain(QStringLiteral("STATUS = 0")));
    EXPECT_EQ(list->Caption(), QStringLiteral("Transaksi Berulang [Tersaring]"));
    EXPECT_FALSE(list->btnNew->isEnabled());
    ASSERT_TRUE(q.Locate(QStringLiteral("RECURRINGNO"), Variant(QStringLiteral("R-01"))));
    EXPECT_EQ(q.FieldByName(QStringLiteral("sStatus"))->AsString(), QStringLiteral("Aktif"));
    list->cbClosed->click();
    EXPECT_EQ(Column(q, "RECURRINGNO"), plain(QStringLiteral("STATUS in (0, 1)")));
    EXPECT_TRUE(list->Caption().endsWith(QStringLiteral("[Tersaring]")));
    list->cbStopped->click();
    EXPECT_EQ(Column(q, "RECURRINGNO"), plain(QStringLiteral("1 = 1")));
    list->cbJournalVoucher->click();
    EXPECT_EQ(Column(q, "RECURRINGNO"), plain(QStringLiteral("TRANSTYPE <> 95")));
    const QString printed = Print(list);
    for (const char* no : {"R-01", "R-02", "R-03", "R-04"})
        EXPECT_EQ(printed.contains(QLatin1String(no)), Column(q, "RECURRINGNO").contains(QLatin1String(no))) << no << "\n"
                                                                                                             << printed.toStdString();
    list->cbJournalVoucher->click();
    // Find by number.
    list->edtFindCode->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list->edtFindCode, QStringLiteral("r-03"));
    EXPECT_EQ(q.FieldByName(QStringLiteral("RECURRINGNO"))->AsString(), QStringLiteral("R-03"));
    // A payment schedule: no OPC, refused before any question.
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::strMsg.Text());
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    // A voucher schedule: JVC; asked, then deleted with its rows.
    ASSERT_TRUE(q.Locate(QStringLiteral("RECURRINGNO"), Variant(QStringLiteral("R-04"))));
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(dialogs.Messages(), QStringList{QStringLiteral("Anda ingin menghapus Transaksi Berulang 'R-04' ?")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RECURRING where ID = 4")), QStringList{QStringLiteral("0")});
    EXPECT_FALSE(Column(q, "RECURRINGNO").contains(QStringLiteral("R-04")));
}

// Another user's memorized transaction or schedule marks the open list stale; Refresh shows it.
TEST_F(MemorizedRecurringListsTest, AnotherUsersChangeMarksTheListStaleUntilRefresh)
{
    struct Case {
        const char* Page;
        const char* Name;
        const char* Field;
        const char* Insert;
        const char* Added;
    };
    const Case cases[] = {
        {"TShowPage_ListMemorize", "frmMemorizeDetails", "MEMORIZENO",
         "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (9, 'M-NEW', 'baru', 95)", "M-NEW"},
        {"TShowPage_ListRecurring", "frmRecurrings", "RECURRINGNO",
         "insert into RECURRING (ID, RECURRINGNO, DESCRIPTION, TRANSTYPE, PERIODA, RECURRINGTOTAL, STATUS) values "
         "(9, 'R-09', 'baru', 95, 3, 2, 0)", "R-09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TfrmList* list = Open<TfrmList>(c.Page, c.Name);
        ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
        TDataSet& q = *list->DBGrid->DataSet();
        ASSERT_TRUE(WaitFor([&] { return list->IBAlertEvents() && !list->IBAlertEvents()->AwaitingFirstAnswer(); }));
        const QStringList before = Column(q, c.Field);
        ExecOnFile(Company.Path(), QLatin1String(c.Insert));
        ASSERT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
        EXPECT_EQ(Column(q, c.Field), before);
        list->Timer1Timer();
        EXPECT_EQ(list->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
        list->btnRefresh->click();
        EXPECT_FALSE(list->Timer1->isActive());
        EXPECT_TRUE(Column(q, c.Field).contains(QLatin1String(c.Added)));
    }
}

} // namespace memorizedlists
