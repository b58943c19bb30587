// The customer-receipt list opened through its page in a new (Indonesian) installation and worked
// as a clerk works it: the filters against a plain select, find as typed, sorting, deleting with
// and without the right and of a receipt another clerk holds, another user's receipt marking the
// list stale until Refresh, and the printed list read back from its PDF.

#include "support/LayoutFaults.h"
#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "fb/IBSQL.h"
#include "reports/generator/ReportPriview.h"
#include "rtl/Format.h"
#include "rtl/Variant.h"
#include "sales/ARPaymentForm.h"
#include "sales/ARPaymentsDM.h"
#include "sales/ARPaymentsForm.h"
#include "sales/ReceiptText.h"
#include "sales/SalesForms.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QDate>
#include <algorithm>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QToolButton>

using namespace testsupport;

namespace receiptlist {

const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);

class ReceiptListTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "CASHRECEIVEL = 1, CASHRECEIVED = 1, CASHRECEIVER = 1"; }
    void RegisterForms() override
    {
        RegisterSalesForms();
        RegisterReceiptForms();
    }
    void SeedCompany() override
    {
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1100', 'Bank', 7, 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, EMAIL) values (101, 'C-01', 0, 'Alfa Mart', 1, 'alfa@example.com')",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (102, 'C-02', 0, 'Beta O''Niaga', 2)",
             })
            ExecCommit(QLatin1String(sql));
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                                  "values (0, 'PT Uji', 1, %1, '%1-01-01') matching (COMPANYNO)")
                       .arg(Today.year() - 1));
        // Receipts: number, payment date, cheque no., cheque date, customer, amount, reconciled, void.
        Add(1, "CR-001", MonthStart, "CHQ-1", MonthStart, 101, "1250000", 0, 0);
        Add(2, "CR-002", Today, "CHQ-2", Today.addDays(-40), 102, "300.5", 0, 0);
        Add(3, "CR-003", Today, "CHQ-3", Today, 101, "75000", 1, 0);
        Add(4, "CR-004", Today, "CHQ-4", Today, 101, "12000", 0, 1);
        Add(5, "CR-005", Today.addDays(-45), "CHQ-5", Today.addDays(-45), 102, "999", 0, 0);
    }
    void Add(int id, const char* no, QDate date, const char* cheque, QDate chequeDate, int customer, const char* amount,
             int posted, int isVoid)
    {
        ExecCommit(QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, BANKACCOUNT, PAYMENTDATE, CHEQUENO, CHEQUEDATE, "
                                  "BILLTOID, CHEQUEAMOUNT, POSTED, VOID, RATE, DESCRIPTION) values (%1, '%2', '1100', '%3', '%4', "
                                  "'%5', %6, %7, %8, %9, 1, 'Terima %2')")
                       .arg(id)
                       .arg(QLatin1String(no), date.toString(Qt::ISODate), QLatin1String(cheque), chequeDate.toString(Qt::ISODate))
                       .arg(customer)
                       .arg(QLatin1String(amount))
                       .arg(posted)
                       .arg(isVoid));
    }
    TfrmARPayments* Open()
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QStringLiteral("TShowPage_ListCustReceipt")); });
        QCoreApplication::processEvents();
        TfrmARPayments* found = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String("frmARPayments"))
                if (auto* f = dynamic_cast<TfrmARPayments*>(w))
                    found = f;
        return found;
    }
    // The numbers the list shows, top to bottom (the clerk's row stays).
    static QStringList Shown(TfrmARPayments* list)
    {
        QStringList result;
        for (const TARPaymentListRow& r : list->Module()->Rows())
            result << r.SequenceNo;
        return result;
    }
    static QStringList Sorted(QStringList l)
    {
        l.sort();
        return l;
    }
    QStringList Plain(const QString& condition)
    {
        return Rows(QStringLiteral("select a.SEQUENCENO from ARPMT a left join PERSONDATA p on p.ID = a.BILLTOID where ") + condition +
                    QStringLiteral(" order by a.SEQUENCENO"));
    }
    static void Choose(QComboBox* combo, const QString& text)
    {
        combo->setFocus(Qt::TabFocusReason);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), text);
        QTest::keyClick(combo, Qt::Key_Return);
    }
    static QString Iso(QDate d) { return d.toString(Qt::ISODate); }
    QString Month() const
    {
        return QStringLiteral("a.PAYMENTDATE between '%1' and '%2'").arg(Iso(MonthStart), Iso(Today));
    }
};

// The list opens once from its page and only with its list right, in Indonesian, its access keys
// its own, and closes with Esc.
TEST_F(ReceiptListTest, OpensOnceInIndonesianAndClosesWithEsc)
{
    QPointer<TfrmARPayments> list = Open();
    ASSERT_TRUE(list) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Open(), list.data());
    list->show();
    list->resize(1024, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(ShownAccessKeyClashes(list), QStringList());
    EXPECT_EQ(ShownLayoutFaults(list), QStringList());
    EXPECT_EQ(list->DBGrid->Columns().Items(1)->Title().Caption(), QStringLiteral("No. Formulir"));
    // A new list: this month's unreconciled receipts, caption with both markers.
    EXPECT_EQ(list->Caption(), QStringLiteral("Penerimaan Penjualan [Belum Direkonsiliasi] ") +
                                   ProjectResourceString::STR_SFiltered.Text());
    ShotsOnScreens(list, "frmARPayments", "1600x1000");
    list->DBGrid->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : list.data(), Qt::Key_Escape);
    EXPECT_TRUE(WaitFor([&] { return list.isNull(); })) << "stays open";
    delete list.data();
    ExecCommit(QStringLiteral("update USERS set CASHRECEIVEL = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    Errors.clear();
    EXPECT_EQ(Open(), nullptr);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::strMsg.Text());
}

// Every filter gives the rows a plain select gives; the void filter leaves the caption alone.
TEST_F(ReceiptListTest, EveryFilterGivesTheRowsOfAPlainSelect)
{
    TfrmARPayments* list = Open();
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    const QString unreconciled = QStringLiteral(" and (a.POSTED = 0 or a.POSTED is null)");
    EXPECT_EQ(Sorted(Shown(list)), Plain(Month() + unreconciled));
    // Newest first.
    EXPECT_EQ(Shown(list).last(), QStringLiteral("CR-001"));
    Choose(list->cboCustomer, QStringLiteral("Alfa Mart"));
    EXPECT_EQ(Sorted(Shown(list)), Plain(Month() + unreconciled + QStringLiteral(" and a.BILLTOID = 101")))
        << Errors.join(u'|').toStdString() << " " << list->cboCustomer->currentIndex();
    Choose(list->cboCustomer, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    Choose(list->cboCurrency, QStringLiteral("USD"));
    EXPECT_EQ(Sorted(Shown(list)), Plain(Month() + unreconciled + QStringLiteral(" and p.CURRENCYID = 2")));
    Choose(list->cboCurrency, ProjectResourceString::STR_ALL_FOR_CBO.Text());
    list->optVoidYes->click();
    EXPECT_EQ(Sorted(Shown(list)), Plain(Month() + unreconciled + QStringLiteral(" and a.VOID = 1")));
    list->optVoidNo->click();
    EXPECT_EQ(Sorted(Shown(list)), Plain(Month() + unreconciled + QStringLiteral(" and coalesce(a.VOID, 0) = 0")));
    list->optVoidAll->click();
    list->CheckOutstanding->click();
    EXPECT_EQ(Sorted(Shown(list)), Plain(Month()));
    EXPECT_FALSE(list->Caption().contains(QStringLiteral("Belum Direkonsiliasi")));
    // The cheque dates: the 40-day-old cheque of this month's receipt.
    list->chkChequeDate->click();
    list->edtChequeFrom->SetDate(TDateTime::FromQDate(Today.addDays(-41)));
    list->edtChequeTo->SetDate(TDateTime::FromQDate(Today.addDays(-39)));
    list->ApplyFilter();
    EXPECT_EQ(Sorted(Shown(list)),
              Plain(Month() + QStringLiteral(" and a.CHEQUEDATE between '%1' and '%2'").arg(Iso(Today.addDays(-41)), Iso(Today.addDays(-39)))));
    list->chkChequeDate->click();
    // No date filter, no customer or currency: every receipt and no marker; Void Yes adds none.
    list->chkDate->click();
    EXPECT_EQ(Sorted(Shown(list)), Plain(QStringLiteral("1 = 1")));
    list->optVoidYes->click();
    EXPECT_EQ(Sorted(Shown(list)), Plain(QStringLiteral("a.VOID = 1")));
    EXPECT_FALSE(list->Caption().contains(ProjectResourceString::STR_SFiltered.Text())) << list->Caption().toStdString();
    // Reset: the new list's filters again.
    list->btnReset->click();
    EXPECT_EQ(Sorted(Shown(list)), Plain(Month() + unreconciled));
    EXPECT_TRUE(list->chkDate->isChecked());
    EXPECT_TRUE(list->optVoidAll->isChecked());
}

// Typing a cheque number re-sorts by the cheque number and finds the first that starts with it;
// a key that finds nothing is dropped; a sort item sorts and the printed order follows it.
TEST_F(ReceiptListTest, FindingAsTypedAndSorting)
{
    TfrmARPayments* list = Open();
    ASSERT_NE(list, nullptr);
    list->chkDate->click();
    list->edtFindDesc->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(list->edtFindDesc, QStringLiteral("chq-2"));
    EXPECT_EQ(list->ListData().FieldByName(QStringLiteral("CHEQUENO"))->AsString(), QStringLiteral("CHQ-2"));
    EXPECT_EQ(Shown(list), Rows(QStringLiteral("select SEQUENCENO from ARPMT where POSTED = 0 order by CHEQUENO, SEQUENCENO")));
    QTest::keyClick(list->edtFindDesc, Qt::Key_X);
    EXPECT_EQ(list->edtFindDesc->text(), QStringLiteral("chq-2"));
    // Sorted by amount, twice: ascending then descending, the printed list on the same keys.
    QAction* byAmount = list->SortItems().at(5);
    byAmount->trigger();
    const QStringList first = Shown(list);
    byAmount->trigger();
    QStringList reversed = first;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(Shown(list), reversed);
    EXPECT_TRUE(byAmount->isChecked());
    EXPECT_TRUE(list->DBGrid->ReportOrderExpression().startsWith(QStringLiteral("ARPMT.CHEQUEAMOUNT")))
        << list->DBGrid->ReportOrderExpression().toStdString();
    EXPECT_EQ(Sorted(first), Plain(QStringLiteral("(a.POSTED = 0 or a.POSTED is null)")));
    // The customer name sorts on the person table's column.
    list->SortItems().at(3)->trigger();
    QStringList names;
    for (const TARPaymentListRow& r : list->Module()->Rows())
        names << r.Name;
    QStringList ascending = names;
    ascending.sort();
    QStringList descending = ascending;
    std::reverse(descending.begin(), descending.end());
    EXPECT_TRUE(names == ascending || names == descending) << names.join(u',').toStdString();
    EXPECT_TRUE(list->DBGrid->ReportOrderExpression().startsWith(QStringLiteral("ARPMT_BILLTOID.NAME")));
}

// Deleting: without the right refused before any question; one another clerk holds refused with
// the lock message and left whole; Cancel keeps it; once free and confirmed it is gone.
TEST_F(ReceiptListTest, DeletingNeedsTheRightAndLeavesAHeldReceipt)
{
    ScriptedDialogs dialogs;
    TfrmARPayments* list = Open();
    ASSERT_NE(list, nullptr);
    TDataSet& q = list->ListData();
    auto other = OpenCompany(Company.Path());
    TIBTransaction t;
    t.SetDefaultDatabase(other.get());
    t.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(other.get());
    hold.SetTransaction(&t);
    hold.SetSQLText(QStringLiteral("update ARPMT set DESCRIPTION = 'held' where PAYMENTID = 2"));
    hold.ExecQuery();
    hold.Close();
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCENO"), Variant(QStringLiteral("CR-002"))));
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    ASSERT_EQ(Errors.size(), 1) << dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(dialogs.Messages(), QStringList{Format(ReceiptText::LIST_DELETE_ASK.Text(), {QStringLiteral("CR-002")})});
    t.Rollback();
    EXPECT_EQ(Plain(QStringLiteral("a.PAYMENTID = 2")), QStringList{QStringLiteral("CR-002")});
    EXPECT_TRUE(Shown(list).contains(QStringLiteral("CR-002")));
    // Cancel: a silent end, nothing gone.
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCENO"), Variant(QStringLiteral("CR-002"))));
    dialogs.Restart();
    dialogs.Answer(mrCancel);
    Errors.clear();
    list->btnDelete->click();
    Errors.removeAll(QString());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Plain(QStringLiteral("a.PAYMENTID = 2")), QStringList{QStringLiteral("CR-002")});
    // Confirmed: gone from the company and the list.
    ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCENO"), Variant(QStringLiteral("CR-002"))));
    dialogs.Restart();
    dialogs.Answer(mrOk);
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Plain(QStringLiteral("a.PAYMENTID = 2")), QStringList());
    EXPECT_FALSE(Shown(list).contains(QStringLiteral("CR-002")));
    // Without the delete right: refused before the question.
    ExecCommit(QStringLiteral("update USERS set CASHRECEIVED = 0 where USERID = 1"));
    dialogs.Restart();
    Errors.clear();
    list->btnDelete->click();
    EXPECT_TRUE(dialogs.Messages().isEmpty());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_NOTALLOW_DELETE.Text());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from ARPMT")), QStringList{QStringLiteral("4")});
}

// Another clerk's saved receipt marks the open list stale without reloading it; Refresh shows it
// and keeps the clerk's row.
TEST_F(ReceiptListTest, AnotherClerksReceiptMarksTheListStaleUntilRefresh)
{
    TfrmARPayments* list = Open();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(WaitFor([&] { return list->Module()->Events() && !list->Module()->Events()->AwaitingFirstAnswer(); }));
    const QStringList before = Shown(list);
    ASSERT_TRUE(list->ListData().Locate(QStringLiteral("SEQUENCENO"), Variant(QStringLiteral("CR-001"))));
    ExecOnFile(Company.Path(), QStringLiteral("insert into ARPMT (PAYMENTID, SEQUENCENO, PAYMENTDATE, BILLTOID, CHEQUEAMOUNT, POSTED) "
                                              "values (9, 'CR-009', '%1', 101, 10, 0)")
                                   .arg(Iso(Today)));
    ASSERT_TRUE(WaitFor([&] { return list->Timer1->isActive(); }));
    EXPECT_EQ(Shown(list), before);
    list->Timer1Timer();
    EXPECT_EQ(list->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
    list->btnRefresh->click();
    EXPECT_FALSE(list->Timer1->isActive());
    EXPECT_NE(list->Caption(), ProjectResourceString::STR_LISTNEEDREFRESH.Text());
    EXPECT_EQ(list->ListData().FieldByName(QStringLiteral("SEQUENCENO"))->AsString(), QStringLiteral("CR-001"));
    EXPECT_TRUE(Shown(list).contains(QStringLiteral("CR-009")));
}

// Print: the preview, its PDF and XLSX hold exactly the listed receipts, and the amounts the PDF
// shows add up to a plain SQL sum of the filter.
TEST_F(ReceiptListTest, ThePrintedListHoldsTheListedReceipts)
{
    TfrmARPayments* list = Open();
    ASSERT_NE(list, nullptr);
    Choose(list->cboCustomer, QStringLiteral("Alfa Mart"));
    list->optVoidNo->click();
    const QStringList listed = Sorted(Shown(list));
    ASSERT_FALSE(listed.isEmpty());
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    list->btnPrint->click();
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; }, 2000)) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("receiptlist"), files));
    for (const char* no : {"CR-001", "CR-002", "CR-003", "CR-004", "CR-005"})
        EXPECT_EQ(files.PdfText.contains(QLatin1String(no)), listed.contains(QLatin1String(no))) << no << "\n"
                                                                                                  << files.PdfText.toStdString();
    for (const QString& no : listed)
        EXPECT_TRUE(files.XlsxXml.contains(no)) << no.toStdString();
    // Each listed receipt's line of the PDF shows its amount; together they are the plain sum.
    Currency printed;
    for (const QString& no : listed) {
        const Currency amount = Sum(QStringLiteral("select CHEQUEAMOUNT from ARPMT where SEQUENCENO = '%1'").arg(no));
        const QStringList lines = files.PdfText.split(u'\n').filter(no);
        ASSERT_FALSE(lines.isEmpty()) << no.toStdString();
        if (lines.first().contains(Money(amount)))
            printed += amount;
    }
    const QString condition = Month() + QStringLiteral(" and (a.POSTED = 0 or a.POSTED is null) and a.BILLTOID = 101 and "
                                                       "coalesce(a.VOID, 0) = 0");
    EXPECT_EQ(printed, Sum(QStringLiteral("select sum(a.CHEQUEAMOUNT) from ARPMT a where ") + condition)) << files.PdfText.toStdString();
    ShotsOnScreens(preview, "receiptlist-report", "1600x1000");
    preview->close();
    delete preview;
}

} // namespace receiptlist
