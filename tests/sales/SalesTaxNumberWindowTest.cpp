// The tax invoice's number of a new taxable sales invoice as clerks see it in the shown invoice
// window: the number the active range offers shows beside the company's code as soon as the
// customer is picked, Ctrl+S draws it for good, a second clerk whose window offered the same
// number gets the next one when he saves (asked only about the invoice number the first took),
// and an invoice given up with Esc draws nothing.

#include "support/ScopedPreferences.h"
#include "SalesWindowsFixture.h"

namespace {

class SalesTaxNumberWindowTest : public SalesWindowsTest {
protected:
    void SetUp() override
    {
        SalesWindowsTest::SetUp();
        Exec(QStringLiteral("update COMPANY set MEMO = '010.000|01.111.222.3-444.000|PKP-1|||000|'"));
        Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = '01.234.567.8-901.000' where ID = %1").arg(Customer));
        Exec(QStringLiteral("insert into TAXNUMBER (ID, LINE, FROMNUMBER, TONUMBER, FIXEDNUMBER, ACTIVENUMBER) values "
                            "(1, 1, '26.00000101', '26.00000105', '26.', 1)"));
        Commit();
    }
    // A new invoice to the customer with one item A, typed into the shown window.
    bool TypeInvoice(TfrmARInvoice* f)
    {
        return PickCustomer(f) && TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"));
    }
    bool Activate(QWidget* w)
    {
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }
    QString TaxNumbers()
    {
        return Text(QStringLiteral("select list(TAXFORMCODE || ' ' || TAXFORMNUMBER, ', ') from (select TAXFORMCODE, "
                                   "TAXFORMNUMBER from ARINV order by ARINVOICEID)"));
    }
};

TEST_F(SalesTaxNumberWindowTest, TheOfferedNumberShowsCtrlSDrawsItAndEscDrawsNothing)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(TypeInvoice(f));
    EXPECT_TRUE(f->dbedtTaxNo->isVisible());
    EXPECT_EQ(f->edtCompTaxNo->text(), QStringLiteral("010.000"));
    EXPECT_EQ(f->dbedtTaxNo->text(), QStringLiteral("26.00000101"));
    ShotOfWindow(f, "SalesInvoiceTaxNumber");

    // A second clerk, on a connection of his own, types his invoice at the same time and is
    // offered the same number.
    auto otherDb = testsupport::OpenCompany(Company.Path());
    auto second = std::make_unique<TfrmARInvoice>(nullptr, otherDb.get(), 1, -1, false);
    second->show();
    ASSERT_TRUE(Activate(second.get()));
    ASSERT_TRUE(TypeInvoice(second.get()));
    EXPECT_EQ(second->dbedtTaxNo->text(), QStringLiteral("26.00000101"));

    // The first saves with Ctrl+S and keeps the number he was shown.
    ASSERT_TRUE(Activate(f));
    f->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(TaxNumbers(), QStringLiteral("010.000 26.00000101"));

    // The second saves a moment later. His invoice's own number went to the first, which he is
    // asked about and takes the next one; his tax invoice takes the next number without a word.
    const QString firstNo = f->Module().Header().InvoiceNo;
    ASSERT_TRUE(Activate(second.get()));
    second->DBGrid1->setFocus();
    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Messages()[0].startsWith(firstNo)) << Dialogs.Messages()[0].toStdString();
    EXPECT_NE(second->Module().Header().InvoiceNo, firstNo);
    EXPECT_EQ(TaxNumbers(), QStringLiteral("010.000 26.00000101, 010.000 26.00000102"));
    EXPECT_EQ(second->Module().Header().TaxFormNumber, QStringLiteral("26.00000102"));
    second.reset();
    otherDb.reset();
    Form.reset();

    // A third invoice is offered the number after both, then given up with Esc: nothing is drawn,
    // and the next invoice is offered the same number again.
    f = OpenInvoice();
    ASSERT_TRUE(TypeInvoice(f));
    EXPECT_EQ(f->dbedtTaxNo->text(), QStringLiteral("26.00000103"));
    f->edtDescription->setFocus();
    Dialogs.Answer(mrNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type(3000));
    EXPECT_FALSE(f->isVisible());
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], ProjectResourceString::MSG_CONFIRM_SAVE.Text());
    EXPECT_EQ(TaxNumbers(), QStringLiteral("010.000 26.00000101, 010.000 26.00000102"));
    EXPECT_EQ(Text(QStringLiteral("select NEXTNUMBER from NEXTINVOICENUMBER where MODULEID = 42")),
              QStringLiteral("26.00000103"));
    Form.reset();
    f = OpenInvoice();
    ASSERT_TRUE(TypeInvoice(f));
    EXPECT_EQ(f->dbedtTaxNo->text(), QStringLiteral("26.00000103"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TAXNUMBER where ACTIVENUMBER = 1 and ID = 1")), C("1"));
}

// A customer without a tax registration number: the tax invoice shows no code and the invoice's
// own number, following the number the clerk types over the one proposed; saved, it carries the
// number the invoice is saved under and takes nothing of the ranges.
TEST_F(SalesTaxNumberWindowTest, ACustomerWithoutATaxRegistrationNumberHasTheInvoicesNumber)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = null where ID = %1").arg(Customer));
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(TypeInvoice(f));
    EXPECT_TRUE(f->edtCompTaxNo->text().isEmpty());
    EXPECT_EQ(f->dbedtTaxNo->text(), f->edtNumber->text());
    f->edtNumber->setFocus();
    f->edtNumber->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("FJ-77")).Key(Qt::Key_Tab).Type(3000));
    f->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Text(QStringLiteral("select coalesce(TAXFORMCODE, '-') || ' ' || INVOICENO || ' ' || TAXFORMNUMBER from "
                                  "ARINV")),
              QStringLiteral("- FJ-77 FJ-77"));
    EXPECT_EQ(f->dbedtTaxNo->text(), QStringLiteral("FJ-77"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from NEXTINVOICENUMBER where MODULEID = 42")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TAXNUMBER where ACTIVENUMBER = 1 and ID = 1")), C("1"));
}

} // namespace
