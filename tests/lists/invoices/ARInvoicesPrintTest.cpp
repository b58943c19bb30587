// The three print choices of the sales-invoice and delivery lists as a clerk picks them from the
// Print button's menu in a new (Indonesian) installation: the printed list previewed, saved as
// PDF and exported to XLSX, its rows and total against a plain SQL sum; the selected document on
// its printed form; all unprinted ones, each marked printed in its own commit, and a reprint that
// is refused half-way leaving exactly the documents before it marked.

#include "support/ReportIndexClerk.h"
#include "support/ReportProgramTest.h"
#include "support/ScriptedDialogs.h"
#include "support/PageWindows.h"
#include "support/Screenshot.h"
#include "support/TemplateModels.h"

#include "core/ProjectResourceString.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "reports/generator/ReportPriview.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoicesForm.h"
#include "sales/ARInvoicesText.h"
#include "sales/SalesForms.h"
#include "ui/NvDBGrid.h"
#include "ui/ShowPage.h"
#include "core/UtilityQuery.h"
#include "rtl/Variant.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>
#include <tuple>

using namespace testsupport;

namespace arinvoicesprint {

const QDate Today = QDate::currentDate();
const QDate MonthStart(Today.year(), Today.month(), 1);

class ARInvoicesPrintTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override
    {
        return "SALESL = 1, DOL = 1, SALESR = 1, DOR = 1, SALESE = 1, DOE = 1, REPRINTINVOICE = 0";
    }
    void RegisterForms() override { RegisterSalesForms(); }
    void SeedCompany() override
    {
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (2, 'USD', 15000, 0)",
                 "insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'N30', 30)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (101, 'C-01', 0, 'Alfa Mart', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (102, 'C-02', 0, 'Beta O''Niaga', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (103, 'X-03', 0, 'Citra', 1)",
             })
            ExecCommit(QLatin1String(sql));
        ExecCommit(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR, STARTDATE) "
                                  "values (0, 'PT Uji', 1, %1, '%2-01-01') matching (COMPANYNO)")
                       .arg(Today.year() - 1)
                       .arg(Today.year() - 1));
        // The printed form of every document: a layout that says which one it is.
        ExecSQLValues(*Q(), QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE, LAYOUT) values (7, 'Faktur', 1, ?)"),
                      {ModelLayout(QStringLiteral("SI"))});
        Tr->Commit();
        Tr->StartTransaction();
        AddDocument(1, "SI-001", 0, Today.addDays(-40), 101, "1000.25", "0");
        AddDocument(2, "SI-002", 0, MonthStart, 101, "2000.50", "2000.50");
        AddDocument(3, "SI-003", 0, Today, 102, "3000", "1500");
        AddDocument(4, "SI-004", 0, Today, 103, "4000", "0");
        AddDocument(5, "DO-001", 1, Today, 101, "0", "0");
        AddDocument(6, "DO-002", 1, Today.addDays(-40), 103, "0", "0");
    }

    TIBSQL* Q()
    {
        if (!FQ) {
            FQ = std::make_unique<TIBSQL>();
            FQ->SetDatabase(Db.get());
            FQ->SetTransaction(Tr.get());
        }
        return FQ.get();
    }

    void TearDown() override
    {
        SetInventoryPrinterStandIn({});
        FQ.reset();
        ReportProgramTest::TearDown();
    }

    void AddDocument(int id, const char* number, int delivery, QDate date, int customer, const char* amount, const char* owing)
    {
        ExecCommit(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, INVOICEDATE, CUSTOMERID, TERMSID, "
                                  "INVOICEAMOUNT, OWING, OWINGDC, ISOUTSTANDING, PRINTED, TEMPLATEID, DESCRIPTION) values (%1, '%2', "
                                  "%3, '%4', %5, 1, %6, %7, 0, iif(%7 <> 0, 1, 0), 0, 7, 'Doc %2')")
                       .arg(id)
                       .arg(QLatin1String(number))
                       .arg(delivery)
                       .arg(date.toString(Qt::ISODate))
                       .arg(customer)
                       .arg(QLatin1String(amount), QLatin1String(owing)));
    }

    TfrmARInvoices* OpenList(const char* page, const char* name)
    {
        TRegisterShowPage* registry = GetRegisterShowPage();
        registry->ClearParams();
        RunGuarded([&] { registry->ShowPage(QLatin1String(page)); });
        QCoreApplication::processEvents();
        for (QWidget* w : QApplication::allWidgets())
            if (w->objectName() == QLatin1String(name))
                if (auto* f = dynamic_cast<TfrmARInvoices*>(w))
                    return f;
        return nullptr;
    }

    // The committed numbers of the statement's first column.
    QStringList Numbers(const QString& sql) { return Rows(sql); }

    // The documents the printer was handed, by their numbers, in the order printed.
    QStringList Printed;
    void StandInForThePrinter(const std::function<void(int id)>& whilePrinting = {})
    {
        SetInventoryPrinterStandIn([this, whilePrinting](TfrxReport& r) {
            EXPECT_EQ(r.Variables()->Value(QStringLiteral("Model")).toString(), QStringLiteral("'SI'"));
            const int id = r.Variables()->Value(QStringLiteral("ARINVOICEID")).toInt();
            Printed << Rows(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(id)).value(0);
            if (whilePrinting)
                whilePrinting(id);
        });
    }

    // The print choice chosen from the Print button's menu, as the clerk picks it.
    static void Choose(TfrmARInvoices* list, QAction* choice)
    {
        ASSERT_TRUE(list->btnPrint->menu()->actions().contains(choice));
        choice->trigger();
        QCoreApplication::processEvents();
    }

    std::unique_ptr<TIBSQL> FQ;
};

// Print List of this month's invoices, every customer and not only outstanding ones, then of one
// customer whose name carries a quote: the preview, its PDF and XLSX hold exactly those rows and
// the total a plain SQL sum gives.
TEST_F(ARInvoicesPrintTest, ThePrintedListHoldsTheRowsAndTotalOfTheList)
{
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    list->cbOutstand->click();
    ASSERT_FALSE(list->cbOutstand->isChecked());
    const QString month = QStringLiteral("DELIVERYORDER = 0 and INVOICEDATE between '%1' and '%2'")
                              .arg(MonthStart.toString(Qt::ISODate), Today.toString(Qt::ISODate));
    struct Case {
        const char* Customer;   // null: every customer
        const char* Condition;  // the plain select's further condition
    };
    for (const Case& c : {Case{nullptr, ""}, Case{"Beta O'Niaga", " and CUSTOMERID = 102"}}) {
        const std::string what = c.Customer ? c.Customer : "every customer";
        if (c.Customer) {
            const int index = list->cboCustomer->findText(QString::fromUtf8(c.Customer));
            ASSERT_GT(index, 0);
            list->cboCustomer->setCurrentIndex(index);
            Q_EMIT list->cboCustomer->activated(index);
        }
        const QString where = month + QLatin1String(c.Condition);
        const QStringList numbers = Numbers(QStringLiteral("select INVOICENO from ARINV where ") + where + QStringLiteral(" order by INVOICENO"));
        ASSERT_FALSE(numbers.isEmpty()) << what;
        const Currency total = Sum(QStringLiteral("select sum(INVOICEAMOUNT) from ARINV where ") + where);
        const QList<TfrmReportPriview*> before = ShownReportPreviews();
        Errors.clear();
        Choose(list, list->popPrintList);
        ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << what << Errors.join(u'|').toStdString();
        TfrmReportPriview* preview = NewReportPreview(before);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("silist"), files));
        for (const char* number : {"SI-001", "SI-002", "SI-003", "SI-004", "DO-001", "DO-002"}) {
            EXPECT_EQ(files.PdfText.contains(QLatin1String(number)), numbers.contains(QLatin1String(number)))
                << what << ": " << number << "\n" << files.PdfText.toStdString();
        }
        EXPECT_TRUE(files.PdfText.contains(Money(total))) << what << ": total " << Money(total).toStdString() << "\n"
                                                          << files.PdfText.toStdString();
        EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("<v>%1</v>").arg(total.ToString().remove(QLatin1Char(','))))) << what;
        if (!c.Customer)
            ShotsOnScreens(preview, "silist-report", "1600x1000");
        preview->close();
        delete preview;
    }
}

// Print List of the delivery list as it opens (this month, outstanding only) for one customer and
// the home currency: the delivery order list holds that customer's deliveries of the month and
// nothing of the invoices, the list's filters reaching the report's customer, currency and status.
TEST_F(ARInvoicesPrintTest, ThePrintedDeliveryListHoldsTheListedDeliveries)
{
    AddDocument(8, "DO-003", 1, Today, 103, "0", "0");
    TfrmARInvoices* deliveries = OpenList("TShowPage_ListDeliveryOrder", "TfrmARInvoices_0");
    ASSERT_NE(deliveries, nullptr) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(deliveries->cbOutstand->isChecked());
    for (const auto& [combo, text] : {std::pair{deliveries->cboCustomer, QStringLiteral("Alfa Mart")},
                                      std::pair{deliveries->cboCurrency, QStringLiteral("IDR")}}) {
        const int index = combo->findText(text);
        ASSERT_GT(index, 0) << text.toStdString();
        combo->setCurrentIndex(index);
        Q_EMIT combo->activated(index);
    }
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    Errors.clear();
    Choose(deliveries, deliveries->popPrintList);
    ASSERT_TRUE(WaitFor([&] { return NewReportPreview(before) != nullptr; })) << Errors.join(u'|').toStdString();
    TfrmReportPriview* preview = NewReportPreview(before);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Daftar Pengiriman Barang"));
    const QString csv = PreviewPagesCsv(*preview);
    const QStringList expected = Numbers(QStringLiteral("select INVOICENO from ARINV where DELIVERYORDER = 1 and CUSTOMERID = 101 and "
                                                        "INVOICEDATE between '%1' and '%2'")
                                             .arg(MonthStart.toString(Qt::ISODate), Today.toString(Qt::ISODate)));
    ASSERT_EQ(expected, QStringList{QStringLiteral("DO-001")});
    for (const char* number : {"SI-001", "SI-002", "SI-003", "SI-004", "DO-001", "DO-002", "DO-003"})
        EXPECT_EQ(csv.contains(QLatin1String(number)), expected.contains(QLatin1String(number))) << number << "\n" << csv.toStdString();
    preview->close();
    delete preview;
    // Each sort of the list, both ways (the age among them, a column deliveries do not show),
    // goes with Print List to the printed list, which holds the month's deliveries in the list's
    // order.
    AddDocument(9, "DO-004", 1, MonthStart, 101, "0", "0");
    deliveries->cboCustomer->setCurrentIndex(0);
    Q_EMIT deliveries->cboCustomer->activated(0);
    for (QAction* sort : deliveries->SortItems())
        for (int pass = 0; pass < 2; ++pass) {
            sort->trigger();
            SCOPED_TRACE(sort->objectName().toStdString() + " " + deliveries->DBGrid->ReportOrderExpression().toStdString());
            QStringList listed;
            TDataSet& q = deliveries->Module()->qryARInv;
            for (q.First(); !q.Eof(); q.Next())
                listed << q.FieldByName(QStringLiteral("INVOICENO"))->AsString();
            ASSERT_GE(listed.size(), 2);
            const QList<TfrmReportPriview*> shown = ShownReportPreviews();
            Errors.clear();
            Choose(deliveries, deliveries->popPrintList);
            ASSERT_TRUE(WaitFor([&] { return NewReportPreview(shown) != nullptr; })) << Errors.join(u'|').toStdString();
            TfrmReportPriview* sorted = NewReportPreview(shown);
            const QString printed = PreviewPagesCsv(*sorted);
            QStringList order;
            for (const QString& line : printed.split(u'\n'))
                for (const QString& no : listed)
                    if (line.split(u';').contains(no))
                        order << no;
            EXPECT_EQ(order, listed) << printed.toStdString();
            sorted->close();
            delete sorted;
        }
}

// Print Selected Invoice: the current invoice on its printed form, marked printed; a second
// print of it is refused without the reprint right and goes through with it.
TEST_F(ARInvoicesPrintTest, TheSelectedInvoiceIsPrintedOnItsFormAndMarked)
{
    StandInForThePrinter();
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(list->Module()->qryARInv.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-003"))));
    Choose(list, list->popPrintSelected);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Printed, QStringList{QStringLiteral("SI-003")});
    EXPECT_EQ(Numbers(QStringLiteral("select INVOICENO from ARINV where PRINTED = 1 order by INVOICENO")),
              QStringList{QStringLiteral("SI-003")});
    // Again, with the Print button itself (the choice stays checked): refused, nothing printed.
    EXPECT_TRUE(list->popPrintSelected->isChecked());
    Errors.clear();
    list->btnPrint->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ARInvoicesText::ALREADY_PRINTED.Text());
    EXPECT_EQ(Printed.size(), 1);
    // The reprint right lets it go again.
    ExecCommit(QStringLiteral("update USERS set REPRINTINVOICE = 1 where USERID = 1"));
    Errors.clear();
    list->btnPrint->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Printed, QStringList({QStringLiteral("SI-003"), QStringLiteral("SI-003")}));
    // A document another clerk holds (saved, not committed) is not printed.
    auto other = OpenCompany(Company.Path());
    TIBTransaction t;
    t.SetDefaultDatabase(other.get());
    t.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(other.get());
    hold.SetTransaction(&t);
    hold.SetSQLText(QStringLiteral("update ARINV set DESCRIPTION = 'held' where ARINVOICEID = 3"));
    hold.ExecQuery();
    Errors.clear();
    list->btnPrint->click();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors.first(), ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(Printed.size(), 2);
    hold.Close();
    t.Rollback();
}

// Print All Unprinted: the unprinted documents of the kind in the date range, whatever the other
// filters say, each marked in its own commit; another clerk printing the second one while the
// first prints stops the run there with the first marked and the third not.
TEST_F(ARInvoicesPrintTest, PrintingAllUnprintedMarksEachAndStopsAtARefusedReprint)
{
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    // The customer filter does not narrow the run.
    const int alfa = list->cboCustomer->findText(QStringLiteral("Alfa Mart"));
    list->cboCustomer->setCurrentIndex(alfa);
    Q_EMIT list->cboCustomer->activated(alfa);
    QStringList committedDuringRun;
    StandInForThePrinter([&](int id) {
        // What another attachment sees while this one prints: the ones before it committed.
        committedDuringRun << Numbers(QStringLiteral("select count(*) from ARINV where PRINTED = 1")).value(0);
        if (id == 2)
            ExecOnFile(Company.Path(), QStringLiteral("update ARINV set PRINTED = 1 where ARINVOICEID = 3"));
    });
    Choose(list, list->popPrintAll);
    EXPECT_EQ(Printed, QStringList{QStringLiteral("SI-002")});
    ASSERT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Errors.first(), ARInvoicesText::ALREADY_PRINTED.Text());
    EXPECT_EQ(Numbers(QStringLiteral("select INVOICENO from ARINV where PRINTED = 1 order by INVOICENO")),
              QStringList({QStringLiteral("SI-002"), QStringLiteral("SI-003")}));
    EXPECT_TRUE(list->isEnabled());

    // Run again: only what is left unprinted this month, each committed before the next prints.
    Errors.clear();
    Printed.clear();
    committedDuringRun.clear();
    StandInForThePrinter([&](int) {
        committedDuringRun << Numbers(QStringLiteral("select count(*) from ARINV where PRINTED = 1")).value(0);
    });
    list->btnPrint->click();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Printed, QStringList{QStringLiteral("SI-004")});
    EXPECT_EQ(committedDuringRun, QStringList{QStringLiteral("2")});
    EXPECT_EQ(Numbers(QStringLiteral("select INVOICENO from ARINV where PRINTED = 0 order by INVOICENO")),
              QStringList({QStringLiteral("DO-001"), QStringLiteral("DO-002"), QStringLiteral("SI-001")}));

    // The delivery list prints deliveries only; with the date filter off, all of them in date order,
    // each committed before the next one prints.
    TfrmARInvoices* deliveries = OpenList("TShowPage_ListDeliveryOrder", "TfrmARInvoices_0");
    ASSERT_NE(deliveries, nullptr);
    deliveries->chkDate->click();
    Printed.clear();
    committedDuringRun.clear();
    Choose(deliveries, deliveries->popPrintAll);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(Printed, QStringList({QStringLiteral("DO-002"), QStringLiteral("DO-001")}));
    EXPECT_EQ(committedDuringRun, QStringList({QStringLiteral("3"), QStringLiteral("4")}));
    EXPECT_EQ(Numbers(QStringLiteral("select INVOICENO from ARINV where PRINTED = 0")), QStringList{QStringLiteral("SI-001")});
}

// The list prints a document on the printed form it was saved with, never the company's tax
// invoice form, and binds the form to the document by its ARINVOICEID: an invoice of a second
// form beside invoices of the first, with a default tax invoice form in the company.
TEST_F(ARInvoicesPrintTest, EachDocumentIsPrintedOnItsOwnFormBoundToIt)
{
    for (const auto& [id, name, type, mark] : {std::tuple{8, "Faktur B", 1, "SB"}, std::tuple{9, "Faktur Pajak", 9, "FP"}})
        ExecSQLValues(*Q(),
                      QStringLiteral("insert into TEMPLATE (TEMPLATEID, NAME, TEMPLATETYPE, ISDEFTEMPLATE, LAYOUT) values "
                                     "(%1, '%2', %3, 1, ?)")
                          .arg(id)
                          .arg(QLatin1String(name))
                          .arg(type),
                      {ModelLayout(QLatin1String(mark))});
    Tr->Commit();
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update ARINV set TEMPLATEID = 8 where ARINVOICEID = 3"));
    QStringList forms;
    SetInventoryPrinterStandIn([&](TfrxReport& r) {
        const int id = r.Variables()->Value(QStringLiteral("ARINVOICEID")).toInt();
        forms << Rows(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(id)).value(0) +
                     QLatin1Char(' ') + r.Variables()->Value(QStringLiteral("Model")).toString();
    });
    TfrmARInvoices* list = OpenList("TShowPage_ListSalesInvoice", "TfrmARInvoices_1");
    ASSERT_NE(list, nullptr) << Errors.join(u'|').toStdString();
    ASSERT_TRUE(list->Module()->qryARInv.Locate(QStringLiteral("INVOICENO"), Variant(QStringLiteral("SI-003"))));
    Choose(list, list->popPrintSelected);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(forms, QStringList{QStringLiteral("SI-003 'SB'")});
    forms.clear();
    Choose(list, list->popPrintAll);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
    EXPECT_EQ(forms, QStringList({QStringLiteral("SI-002 'SI'"), QStringLiteral("SI-004 'SI'")}));
}

} // namespace arinvoicesprint
