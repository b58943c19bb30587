// The numbers an opening-balance list gives its invoices before it is bound to a company (none
// handed out without a database, a given number kept to what an invoice number holds), and the
// keys of the invoice window over such a list.

#include "setup/VendorOB.h"

#include "setup/VendorInvoiceForm.h"

#include "rtl/DateTime.h"
#include "vcl/Controls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QTableWidget>
#include <gtest/gtest.h>

namespace {

TEST(PersonOBNumberTest, AnUnboundListHandsOutNoNumberAndAGivenOneIsCutTo255Characters)
{
    TCustomerOB customers;
    TVendorOB vendors;
    for (TOpeningBalance* list : {static_cast<TOpeningBalance*>(&customers), static_cast<TOpeningBalance*>(&vendors)}) {
        // no database: the new invoice waits for its number
        TOBDetail* blank = list->AddInvoice(QString(), Variant(), -1, Currency(250), EncodeDate(2026, 1, 1));
        ASSERT_NE(blank, nullptr);
        EXPECT_TRUE(blank->InvoiceNo.isEmpty());
        EXPECT_EQ(blank->Amount, Currency(250));
        EXPECT_EQ(blank->InitialAmount, Currency(250));
        const QString longNumber(300, QLatin1Char('7'));
        TOBDetail* cut = list->AddInvoice(longNumber, Variant(3), -1, Currency(10), EncodeDate(2026, 1, 2));
        EXPECT_EQ(cut->InvoiceNo, longNumber.left(255));
        EXPECT_EQ(cut->TermsID.toInt(), 3);
        EXPECT_EQ(list->LiveCount(), 2);
    }
}

} // namespace

// Enter in the last column of an earlier row of the invoice window goes to the first column of
// the last row; on the last row it appends a new row first.
TEST(PersonOBWindowKeysTest, EnterInTheLastColumnGoesToTheLastRowAndAppendsOnlyFromIt)
{
    TVendorOB list;
    list.AddInvoice(QStringLiteral("OB-1"), Variant(), -1, Currency(100), EncodeDate(2026, 1, 1));
    list.AddInvoice(QStringLiteral("OB-2"), Variant(), -1, Currency(200), EncodeDate(2026, 1, 1));
    list.AddInvoice(QStringLiteral("OB-3"), Variant(), -1, Currency(300), EncodeDate(2026, 1, 1));
    list.ConfirmLastAdded();
    for (bool basic : {false, true}) {
        SCOPED_TRACE(basic ? "basic" : "terms shown");
        TfrmVendorInv window(nullptr, nullptr);
        window.AfterConstruction();
        window.SetIsBasicMode(basic);
        window.SetOpeningBalance(&list, Variant(), EncodeDate(2026, 1, 1));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        const int lastColumn = basic ? 2 : 3;
        window.Grid1->setFocus();
        window.Grid1->setCurrentCell(0, lastColumn);
        QTest::keyClick(window.Grid1, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(window.Grid1->rowCount(), 3);
        EXPECT_EQ(window.Grid1->currentRow(), 2);
        EXPECT_EQ(window.Grid1->currentColumn(), 0);
        // from the last row: a new row below it
        window.Grid1->setCurrentCell(2, lastColumn);
        QTest::keyClick(window.Grid1, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(window.Grid1->rowCount(), 4);
        EXPECT_EQ(window.Grid1->currentRow(), 3);
        EXPECT_EQ(window.Grid1->currentColumn(), 0);
        window.SetModalResult(mrCancel);
        window.close();
    }
    // Cancel left the list as it was
    EXPECT_EQ(list.LiveCount(), 3);
}
