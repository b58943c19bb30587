// The purchase-invoice and purchase-return lists as a clerk of a new (Indonesian) installation
// uses them: the invoice and bill boxes, the sort menu, the find boxes and the pop-ups of the
// invoice list; the sort menu, the number box, the reset and the date range of the return list.
// What each shows is compared with a plain select of the company.

#include "PurchaseFixture.h"
#include "ReturnFixture.h"
#include "ShownWindow.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "fb/IBSQL.h"
#include "purchase/APChequeDM.h"
#include "purchase/APInvoiceChequesForm.h"
#include "purchase/APInvoicesForm.h"
#include "purchase/DebitMemosDM.h"
#include "purchase/DebitMemosForm.h"
#include "rtl/Format.h"
#include "shell/ResourceStringUnit.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "ui/SICMHistoryForm.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QDate>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace purchasetest;
using namespace testsupport;

namespace {

// The IDs a plain select gives, in its order.
std::vector<int> SelectIDs(TIBDatabase* db, const QString& sql)
{
    TIBTransaction t;
    t.SetDefaultDatabase(db);
    t.StartTransaction();
    TIBSQL q;
    q.SetDatabase(db);
    q.SetTransaction(&t);
    q.SetSQLText(sql);
    q.ExecQuery();
    std::vector<int> ids;
    for (; !q.Eof(); q.Next())
        ids.push_back(q.Fields(0).AsInteger());
    q.Close();
    t.Commit();
    return ids;
}

QAction* Item(QMenu* menu, const char* name)
{
    for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(name))
            return a;
    return nullptr;
}

class PurchaseListCommandsTest : public ReturnTest {
protected:
    void SetUp() override
    {
        ReturnTest::SetUp();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        // Three invoices of this month with their numbers and descriptions: an invoice, a bill
        // and one saved before bills were told apart (no value).
        const char* numbers[] = {"PI-300", "PI-100", "PI-200"};
        const char* descriptions[] = {"beta", "gamma", "alfa"};
        const char* bills[] = {"0", "1", "null"};
        const char* prices[] = {"700", "300", "500"};
        for (int i = 0; i < 3; ++i) {
            Ids[i] = SavedInvoice("A", "1", prices[i]);
            Exec(QStringLiteral("update APINV set INVOICENO = '%1', DESCRIPTION = '%2', BILL = %3, INVOICEDATE = "
                                "current_date where APINVOICEID = %4")
                     .arg(QLatin1String(numbers[i]), QLatin1String(descriptions[i]), QLatin1String(bills[i]))
                     .arg(Ids[i]));
        }
        Commit();
    }
    void TearDown() override
    {
        Messages.RestoreLanguage();
        ReturnTest::TearDown();
    }
    std::unique_ptr<TfrmAPInvoices> InvoiceList()
    {
        auto list = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, true));
        list->chkDate->setChecked(false);
        list->cbOutstand->setChecked(false);
        return list;
    }
    static std::vector<int> ListedIDs(const TfrmAPInvoices& list)
    {
        std::vector<int> ids;
        for (int row = 0; row < list.DBGrid->rowCount(); ++row)
            ids.push_back(list.Rows()[size_t(row)].ID);
        return ids;
    }
    // The clerk clicks the row of the document.
    static void ClickRowOf(TfrmAPInvoices& list, int id)
    {
        for (int row = 0; row < list.DBGrid->rowCount(); ++row)
            if (list.Rows()[size_t(row)].ID == id) {
                const QModelIndex cell = list.DBGrid->model()->index(row, 1);
                list.DBGrid->scrollTo(cell);
                QTest::mouseClick(list.DBGrid->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list.DBGrid->visualRect(cell).center());
            }
    }
    int Ids[3] = {};
    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
};

// Each pair of the invoice and bill boxes lists exactly the invoices of a plain select; with
// neither ticked the list is empty and the caption says it is filtered, as the printed list does.
TEST_F(PurchaseListCommandsTest, TheInvoiceAndBillBoxesListTheKindsTicked)
{
    auto list = InvoiceList();
    EXPECT_EQ(list->cbInvoice->text(), QStringLiteral("&Faktur"));
    EXPECT_EQ(list->cbBill->text(), QStringLiteral("Tag&ihan"));
    ASSERT_TRUE(list->cbInvoice->isChecked() && list->cbBill->isChecked());
    struct Case {
        bool invoice, bill;
        const char* kinds;
    };
    const Case cases[] = {{true, true, "0, 1"}, {true, false, "0"}, {false, true, "1"}, {false, false, "-1"}};
    for (const Case& c : cases) {
        if (list->cbInvoice->isChecked() != c.invoice)
            QTest::mouseClick(list->cbInvoice, Qt::LeftButton);
        if (list->cbBill->isChecked() != c.bill)
            QTest::mouseClick(list->cbBill, Qt::LeftButton);
        const std::vector<int> expected = SelectIDs(
            Db.get(), QStringLiteral("select APINVOICEID from APINV where POSTED = 1 and INVOICEDATE between ? and ? "
                                     "and coalesce(BILL, 0) in (%1) order by INVOICEDATE desc, INVOICENO desc")
                          .arg(QLatin1String(c.kinds))
                          .replace(QStringLiteral("between ? and ?"), QStringLiteral("is not null")));
        std::vector<int> shown = ListedIDs(*list);
        std::vector<int> sortedExpected = expected;
        std::sort(shown.begin(), shown.end());
        std::sort(sortedExpected.begin(), sortedExpected.end());
        EXPECT_EQ(shown, sortedExpected) << c.kinds;
        EXPECT_EQ(list->windowTitle().endsWith(ProjectResourceString::STR_SFiltered.Text()), !(c.invoice && c.bill)) << c.kinds;
        const QStringList filters = list->PrintFilters();
        const QString billLine = QStringLiteral("APINV.BILL##coalesce(APINV.BILL, 0) in (%1)")
                                     .arg(QStringLiteral("3") + (c.invoice ? QStringLiteral(",0") : QString()) +
                                          (c.bill ? QStringLiteral(",1") : QString()));
        EXPECT_TRUE(filters.contains(billLine)) << filters.join(QStringLiteral(" | ")).toStdString();
    }
}

// "Sort by" orders the list as a plain select ordered by the column, marks only its item, turns
// round on a second click, and the printed list takes the same order.
TEST_F(PurchaseListCommandsTest, TheSortMenuOrdersTheListAsThePlainSelect)
{
    auto list = InvoiceList();
    ASSERT_TRUE(list->SortBy1);
    EXPECT_EQ(list->SortBy1->title(), QStringLiteral("Uru&tkan Menurut"));
    struct Case {
        const char* item;
        const char* order;
        const char* printed;
    };
    const Case cases[] = {
        {"Description1", "DESCRIPTION, INVOICENO", "APINV.DESCRIPTION,APINV.INVOICENO"},
        {"Amount1", "INVOICEAMOUNT, INVOICENO", "APINV.INVOICEAMOUNT,APINV.INVOICENO"},
        {"InvoiceNo1", "INVOICENO, SEQUENCENO", "APINV.INVOICENO,APINV.SEQUENCENO"},
    };
    for (const Case& c : cases) {
        QAction* item = Item(list->SortBy1, c.item);
        ASSERT_TRUE(item) << c.item;
        item->trigger();
        EXPECT_EQ(ListedIDs(*list),
                  SelectIDs(Db.get(), QStringLiteral("select APINVOICEID from APINV where POSTED = 1 order by %1")
                                          .arg(QLatin1String(c.order))))
            << c.item;
        for (QAction* a : list->SortBy1->actions())
            if (a->isCheckable())
                EXPECT_EQ(a->isChecked(), a == item) << a->objectName().toStdString();
        EXPECT_EQ(list->PrintOrder(), QLatin1String(c.printed));
        // A second click turns the order round.
        item->trigger();
        std::vector<int> reversed = ListedIDs(*list);
        std::reverse(reversed.begin(), reversed.end());
        EXPECT_EQ(reversed, SelectIDs(Db.get(), QStringLiteral("select APINVOICEID from APINV where POSTED = 1 order by %1")
                                                    .arg(QLatin1String(c.order))))
            << c.item;
    }
    // The receive-item list has no amount, owing or due-date item, and names its number.
    auto receipts = Shown(std::make_unique<TfrmAPInvoices>(nullptr, Db.get(), Clerk, false));
    EXPECT_FALSE(Item(receipts->SortBy1, "Amount1")->isVisible());
    EXPECT_FALSE(Item(receipts->SortBy1, "DueDate1")->isVisible());
    EXPECT_EQ(Item(receipts->SortBy1, "InvoiceNo1")->text(), QStringLiteral("No. &Penerimaan"));
    EXPECT_FALSE(receipts->cbBill->isVisible());
    EXPECT_FALSE(receipts->btnReserved2->isVisible());
}

// The clerk types into the find boxes: the list sorts by the column and the first row that
// begins with the text (in any case) becomes current; a letter that finds nothing is refused.
TEST_F(PurchaseListCommandsTest, TheFindBoxesLocateByNumberAndDescription)
{
    auto list = InvoiceList();
    EXPECT_EQ(list->edtFindCode->placeholderText(), QStringLiteral("< No. Faktur >"));
    EXPECT_EQ(list->edtFindDesc->placeholderText(), QStringLiteral("< Keterangan Faktur >"));
    list->edtFindCode->setFocus();
    QTest::keyClicks(list->edtFindCode, QStringLiteral("pi-2"));
    EXPECT_EQ(list->SortColumn(), TfrmAPInvoices::ColBillNo);
    ASSERT_GE(list->DBGrid->currentRow(), 0);
    EXPECT_EQ(list->CurrentID(), Ids[2]);
    QTest::keyClicks(list->edtFindCode, QStringLiteral("9"));
    EXPECT_EQ(list->edtFindCode->text(), QStringLiteral("pi-2"));
    EXPECT_EQ(list->CurrentID(), Ids[2]);
    list->edtFindDesc->setFocus();
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("GA"));
    EXPECT_EQ(list->SortColumn(), TfrmAPInvoices::ColDescription);
    EXPECT_EQ(list->CurrentID(), Ids[1]);
    ShotOfWindow(list.get(), "frmAPInvoices");
    EXPECT_EQ(ListedIDs(*list),
              SelectIDs(Db.get(), QStringLiteral("select APINVOICEID from APINV where POSTED = 1 order by DESCRIPTION, INVOICENO")));
}

// "Cheque(s)" shows the payments of the current invoice as a plain select of what each paid;
// "Return(s)" its returns; both follow what others saved when shown again.
TEST_F(PurchaseListCommandsTest, ThePopUpsShowThePaymentsAndReturnsOfTheInvoice)
{
    auto pay = Payment();
    pay->SetBankAccount(QString(Accounts::Cash));
    pay->TogglePayment(Ids[0]);
    pay->SaveAndCommit();
    pay.reset();
    const int returnID = SavedReturn(Ids[0], 1, "1");
    auto list = InvoiceList();
    ClickRowOf(*list, Ids[0]);
    ASSERT_EQ(list->CurrentID(), Ids[0]);
    QTest::mouseClick(list->btnReserved2, Qt::LeftButton);
    auto* cheques = THistoryPopup::Find<TfrmAPInvoiceCheques>("frmAPInvoiceCheques");
    ASSERT_TRUE(cheques);
    EXPECT_EQ(cheques->windowTitle(), QStringLiteral("Pembayaran Cek untuk Faktur PI-300"));
    const std::vector<int> paid =
        SelectIDs(Db.get(), QStringLiteral("select CHEQUEID from APINVCHQ where APINVOICEID = %1").arg(Ids[0]));
    ASSERT_EQ(cheques->RowCount(), int(paid.size()));
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_EQ(cheques->RowID(0), paid[0]);
    ShotOfWindow(cheques, "frmAPInvoiceCheques");
    const Currency amount = Read(QStringLiteral("select PAYMENTAMOUNT from APINVCHQ where APINVOICEID = %1").arg(Ids[0]));
    EXPECT_EQ(cheques->Cell(0, 2), FormatFloat(QStringLiteral("#,##0.####"), amount.ToDouble()));
    // Another invoice made current: the open pop-up follows it.
    ClickRowOf(*list, Ids[1]);
    EXPECT_EQ(cheques->RowCount(), 0);
    ClickRowOf(*list, Ids[0]);
    QTest::mouseClick(list->btnReserved1, Qt::LeftButton);
    auto* returns = THistoryPopup::Find<TfrmSICMHistory>("frmSICMHistory");
    ASSERT_TRUE(returns);
    EXPECT_EQ(returns->HistoryKind(), 2);
    ASSERT_EQ(returns->RowCount(), 1);
    EXPECT_EQ(returns->RowID(0), returnID);
    // The list closed, its pop-ups go with it.
    list->close();
    QApplication::processEvents();
    EXPECT_FALSE(THistoryPopup::Find<TfrmAPInvoiceCheques>("frmAPInvoiceCheques") &&
                 THistoryPopup::Find<TfrmAPInvoiceCheques>("frmAPInvoiceCheques")->isVisible());
}

// The return list: sorted by each item as a plain select; the number box sorts by the number
// once and finds; a range that ends before it starts is refused with its message and the list
// keeps the dates it had; Reset brings back every vendor and this month.
TEST_F(PurchaseListCommandsTest, TheReturnListSortsFindsResetsAndRefusesABackwardRange)
{
    const int first = SavedReturn(Ids[0], 1, "1");
    const int second = SavedReturn(Ids[2], 1, "1");
    Exec(QStringLiteral("update APRETURN set INVOICENO = 'PR-B', DESCRIPTION = 'zeta', INVOICEDATE = current_date "
                        "where APRETURNID = %1").arg(first));
    Exec(QStringLiteral("update APRETURN set INVOICENO = 'PR-A', DESCRIPTION = 'eta', INVOICEDATE = current_date "
                        "where APRETURNID = %1").arg(second));
    Commit();
    auto list = Shown(std::make_unique<TfrmDebitMemos>(nullptr, Db.get(), Clerk));
    EXPECT_EQ(list->chkDate->text(), QStringLiteral("Filter &Tanggal"));
    EXPECT_EQ(list->btnReset->text(), QStringLiteral("&Atur Ulang"));
    const auto listed = [&] {
        std::vector<int> ids;
        for (const TdmDebitMemos::Row& r : list->Module().Rows())
            ids.push_back(r.APReturnID);
        return ids;
    };
    struct Case {
        const char* item;
        const char* order;
    };
    const Case cases[] = {{"Description1", "R.DESCRIPTION, R.INVOICENO"},
                          {"DMNo1", "R.INVOICENO"},
                          {"Amount1", "V.RETURNAMOUNT, R.INVOICENO"}};
    for (const Case& c : cases) {
        QAction* item = Item(list->SortBy1, c.item);
        ASSERT_TRUE(item) << c.item;
        item->trigger();
        EXPECT_EQ(listed(), SelectIDs(Db.get(), QStringLiteral("select R.APRETURNID from APRETURN R left join "
                                                               "VIEW_PR(R.APRETURNID, null) V on V.APRETURNID = "
                                                               "R.APRETURNID order by %1")
                                                    .arg(QLatin1String(c.order))))
            << c.item;
        for (QAction* a : list->SortBy1->actions())
            EXPECT_EQ(a->isChecked(), a == item) << a->objectName().toStdString();
    }
    // Sorted by number already (descending after a second click): typing keeps the direction.
    Item(list->SortBy1, "DMNo1")->trigger();
    Item(list->SortBy1, "DMNo1")->trigger();
    ASSERT_TRUE(list->SortDescending());
    EXPECT_EQ(list->edtFindCode->placeholderText(), QStringLiteral("<No. Retur>"));
    list->edtFindCode->setFocus();
    QTest::keyClicks(list->edtFindCode, QStringLiteral("pr-a"));
    EXPECT_TRUE(list->SortDescending());
    EXPECT_EQ(list->CurrentID(), second);
    ShotOfWindow(list.get(), "frmDebitMemos");

    // The range backwards, typed as a clerk: refused, the list as it was.
    QTest::mouseClick(list->chkDate, Qt::LeftButton);
    ASSERT_TRUE(list->chkDate->isChecked());
    const TDateTime from = list->Module().FromDate;
    const int shown = list->DBGrid->rowCount();
    Dialogs.Answer(mrOk);
    list->edtFromDate->setFocus();
    list->edtFromDate->selectAll();
    QTest::keyClicks(list->edtFromDate, FormatDateTime(FormatSettings().ShortDateFormat, TDateTime::FromQDate(list->edtToDate->Date().ToQDate().addDays(5))));
    QTest::keyClick(list->edtFromDate, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(Dialogs.Messages().last(),
              Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_3.Text(),
                     {QStringLiteral("Tanggal Awal"), QStringLiteral("Tanggal Akhir")}));
    EXPECT_EQ(list->Module().FromDate, from);
    EXPECT_EQ(list->edtFromDate->Date(), from);
    EXPECT_EQ(list->DBGrid->rowCount(), shown);
    EXPECT_TRUE(list->windowTitle().endsWith(ProjectResourceString::STR_SFiltered.Text()));

    // Reset: every vendor and currency, this month.
    list->cboVendor->setCurrentIndex(list->cboVendor->count() - 1);
    QTest::mouseClick(list->btnReset, Qt::LeftButton);
    EXPECT_EQ(list->cboVendor->currentIndex(), 0);
    EXPECT_EQ(list->cboCurrency->currentIndex(), 0);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(list->edtFromDate->Date(), EncodeDate(today.year(), today.month(), 1));
    EXPECT_EQ(list->edtToDate->Date(), EncodeDate(today.year(), today.month(), today.day()));
    EXPECT_EQ(list->DBGrid->rowCount(),
              Rows(QStringLiteral("select count(*) from APRETURN where INVOICEDATE between ? and ?")
                       .replace(QStringLiteral("between ? and ?"),
                                QStringLiteral("between '%1' and current_date")
                                    .arg(QDate(today.year(), today.month(), 1).toString(Qt::ISODate)))));
}

// The date switch turned off shows the first and the last document date of the kind in the
// dates, turned on this month again; the invoice and return lists ask their own delete
// questions, a declined one storing nothing and an answered one deleting the return.
TEST_F(PurchaseListCommandsTest, TheDateSwitchShowsTheKindsRangeAndTheDeleteQuestionsNameTheDocument)
{
    Exec(QStringLiteral("update APINV set INVOICEDATE = current_date - 40 where APINVOICEID = %1").arg(Ids[1]));
    Commit();
    const QDate today = QDate::currentDate();
    const auto daysBack = [&](const char* sql) { return SelectIDs(Db.get(), QLatin1String(sql)).at(0); };
    auto list = InvoiceList();
    if (!list->chkDate->isChecked())
        QTest::mouseClick(list->chkDate, Qt::LeftButton);
    EXPECT_EQ(list->edtFromDate->Date().ToQDate(), QDate(today.year(), today.month(), 1));
    QTest::mouseClick(list->chkDate, Qt::LeftButton);
    ASSERT_FALSE(list->chkDate->isChecked());
    EXPECT_EQ(list->edtFromDate->Date().ToQDate().daysTo(today),
              daysBack("select datediff(day from min(INVOICEDATE) to current_date) from APINV where POSTED = 1"));
    EXPECT_EQ(list->edtToDate->Date().ToQDate().daysTo(today),
              daysBack("select datediff(day from max(INVOICEDATE) to current_date) from APINV where POSTED = 1"));
    EXPECT_EQ(ListedIDs(*list).size(), size_t(daysBack("select count(*) from APINV where POSTED = 1")));
    QTest::mouseClick(list->chkDate, Qt::LeftButton);
    EXPECT_EQ(list->edtFromDate->Date().ToQDate(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(list->edtToDate->Date().ToQDate(), today);

    // The invoice's question names it by its invoice number; declined, nothing goes.
    ClickRowOf(*list, Ids[0]);
    Dialogs.Answer(mrNo);
    list->btnDelete->click();
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(Dialogs.Messages().last(), QStringLiteral("Apakah Anda ingin menghapus No. Faktur 'PI-300' ?"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where APINVOICEID = %1").arg(Ids[0])), 1);
    list.reset();

    // The return's: declined, then answered.
    const int ret = SavedReturn(Ids[2], 1, "1");
    Exec(QStringLiteral("update APRETURN set INVOICENO = 'PR-Q', INVOICEDATE = current_date where APRETURNID = %1").arg(ret));
    Commit();
    auto returns = Shown(std::make_unique<TfrmDebitMemos>(nullptr, Db.get(), Clerk));
    if (returns->chkDate->isChecked())
        QTest::mouseClick(returns->chkDate, Qt::LeftButton);
    EXPECT_EQ(returns->edtToDate->Date().ToQDate().daysTo(today),
              daysBack("select datediff(day from max(INVOICEDATE) to current_date) from APRETURN"));
    ASSERT_EQ(returns->CurrentID() > 0 || returns->DBGrid->rowCount() > 0, true);
    for (int row = 0; row < returns->DBGrid->rowCount(); ++row)
        if (returns->Module().Rows()[size_t(row)].APReturnID == ret)
            returns->DBGrid->setCurrentCell(row, 1);
    ASSERT_EQ(returns->CurrentID(), ret);
    Dialogs.Answer(mrNo);
    returns->btnDelete->click();
    EXPECT_EQ(Dialogs.Messages().last(), QStringLiteral("Apakah Anda ingin menghapus Retur Pembelian 'PR-Q' ?"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN where APRETURNID = %1").arg(ret)), 1);
    Dialogs.Answer(mrYes);
    returns->btnDelete->click();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APRETURN where APRETURNID = %1").arg(ret)), 0);
}

} // namespace
