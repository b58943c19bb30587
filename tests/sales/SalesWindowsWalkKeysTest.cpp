// The buttons of the sales documents that carry the trading path on, pressed as a clerk at the
// keyboard presses them in a new (Indonesian) installation: each has an access key of its own in
// its window. The quotation's "Pesanan" makes the order, the order's "Pengiriman" the delivery
// order, the delivery order's "Faktur" the invoice, "Pratinjau" shows the preview; the receipt's
// fields the path types into are reached by their labels' keys.

#include "SalesWindowsFixture.h"

#include "sales/ARPaymentForm.h"
#include "ui/ShowPage.h"

namespace {

using namespace saleswindowstest;

// A document page as the registry opens it: counts the times it was asked for.
template <int Kind>
struct TAskedPage : TShowPage {
    static inline int Asked = 0;
    void Show() override { ++Asked; }
};
struct TAskedOrder : TAskedPage<0> {
    static constexpr const char* PageClassName = "TShowPage_SalesOrder";
};
struct TAskedDelivery : TAskedPage<1> {
    static constexpr const char* PageClassName = "TShowPage_DeliveryOrder";
};
struct TAskedInvoice : TAskedPage<2> {
    static constexpr const char* PageClassName = "TShowPage_SalesInvoice";
};

struct AskedPages {
    AskedPages()
    {
        CreateRegisterShowPage().RegisterClasses(
            {ShowPageClass<TAskedOrder>(), ShowPageClass<TAskedDelivery>(), ShowPageClass<TAskedInvoice>()});
        TAskedOrder::Asked = TAskedDelivery::Asked = TAskedInvoice::Asked = 0;
    }
    ~AskedPages() { FreeRegisterShowPage(); }
};

bool PressAlt(Qt::Key key)
{
    return ClerkKeyboard().Key(key, Qt::AltModifier).Type(5000);
}

} // namespace

TEST_F(SalesWindowsTest, TheMakeAndPreviewButtonsOfTheSalesDocumentsTakeTheirAccessKeys)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    AskedPages pages;
    const struct {
        const char* Window;
        Qt::Key Key;
        const int* Asked;
    } cases[] = {{"quotation", Qt::Key_E, &TAskedOrder::Asked},
                 {"order", Qt::Key_M, &TAskedDelivery::Asked},
                 {"delivery", Qt::Key_F, &TAskedInvoice::Asked}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Window);
        const QString window = QString::fromLatin1(c.Window);
        TfrmSalesEntry* f = window == u"quotation" ? OpenOrderOrQuotation(1)
                            : window == u"order"   ? OpenOrderOrQuotation(0)
                                                   : OpenInvoice(-1, true);
        ASSERT_NE(f, nullptr);
        if (window == u"delivery")
            ASSERT_TRUE(PickCustomer(f));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2"), Qt::Key_S, Qt::ControlModifier));
        ASSERT_FALSE(f->windowTitle().endsWith(QStringLiteral(" Baru"))) << f->windowTitle().toStdString()
                                                                      << Dialogs.Messages().join(u'|').toStdString();
        // Alt and the button's letter make the next document of the path (saved first).
        ASSERT_TRUE(PressAlt(c.Key));
        // the button is pressed as a click presses it: a moment later
        EXPECT_TRUE(WaitFor([&] { return *c.Asked == 1; }, 3000)) << Dialogs.Messages().join(u'|').toStdString();
        // Alt+J shows the document's preview.
        ASSERT_TRUE(PressAlt(Qt::Key_J));
        QWidget* preview = nullptr;
        EXPECT_TRUE(WaitFor([&] { return (preview = ShownPreview()) != nullptr; }, 5000));
        if (preview)
            preview->close();
        QApplication::processEvents();
        Form.reset();
    }
}

// The receipt's bank, cheque number and amount each have their own access key in Indonesian.
TEST_F(SalesWindowsTest, TheReceiptsBankChequeNumberAndAmountTakeTheirAccessKeys)
{
    Exec(QStringLiteral("update USERS set CASHRECEIVEC = 1, CASHRECEIVEE = 1 where USERID = 1"));
    Commit();
    auto receipt = std::make_unique<TfrmARPayment>(nullptr, Db.get(), nullptr, -1, 0, 0, 1);
    receipt->show();
    receipt->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(receipt.get()));
    const struct {
        Qt::Key Key;
        QWidget* Field;
    } cases[] = {{Qt::Key_K, receipt->cbBank}, {Qt::Key_O, receipt->edtChequeNo}, {Qt::Key_E, receipt->edtChequeAmount}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Field->objectName().toStdString());
        receipt->edtCustNo->setFocus();
        // pressed twice: a key shared with another caption would move on to that one
        ASSERT_TRUE(PressAlt(c.Key));
        ASSERT_TRUE(PressAlt(c.Key));
        EXPECT_EQ(QApplication::focusWidget(), c.Field)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("-"));
    }
}
