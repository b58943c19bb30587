// The vendor payment window's orders, menus and dialogs worked as a clerk works them on a new
// (Indonesian) installation: a down payment of an order on the account picked in its dialog,
// typed into the order grid, and a later payment that settles it in the settlement dialog; every
// bill paid at once and cleared again; a PPh 23 withheld through its dialog with its kind of
// income and the slip printed through its template and read back from the PDF; browsing and
// the journal; a fiscal payment with nothing to pay refused.

#include "PurchaseFixture.h"

#include "core/UtilitySettings.h"
#include "data/DataSource.h"
#include "inventory/DocumentPrint.h"
#include "ledger/APSettlementForm.h"
#include "purchase/APChequeForm.h"
#include "purchase/DPAccountForm.h"
#include "purchase/PaymentText.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "sales/ARPaymentForm.h"
#include "sales/SelectPPH23Form.h"
#include "support/ClerkKeyboard.h"
#include "support/ModalWindow.h"
#include "support/PreviewWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvDBGrid.h"
#include "ui/ResourceStringUnit.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace purchasetest;
using namespace testsupport;

namespace {

class VendorPaymentWindowTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1503', 'Uang muka "
                            "pembelian', 8, 1)"));
        Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT) values (3, 'PO-3', '2026-03-01', "
                            "20, 1, 50000)"));
        Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, TAXCODES, "
                            "QTYRECV, CLOSED) values (3, 1, 'A', 10, 'PCS', 1, 5000, 'P', 0, 0)"));
        Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '2201', 'PPh 23')"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        SetInventoryPrintHook({});
        ActivityFormServices().PreviewReportPage = {};
        Cheque.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTemplatePriview"))
                w->close();
        Messages.RestoreLanguage();
        PurchaseTest::TearDown();
    }
    void OpenPayment(int id = -1)
    {
        Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), id, 0, 0, Clerk);
        Cheque->show();
        Cheque->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
        if (id > 0)
            return;
        Cheque->editVendorNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
        ASSERT_EQ(Cheque->Module().Header().VendorID, Vendor);
    }
    // Runs work on the modal window of the class once it is shown (the call that shows it
    // follows).
    template <class W>
    void WhenShown(std::function<void(W*)> work)
    {
        WhenModalShown<W>(Cheque.get(), std::move(work));
    }
    QString PdfText(const char* shot)
    {
        QWidget* preview = ShownPreview();
        EXPECT_TRUE(preview);
        if (!preview)
            return {};
        ShotOfWindow(preview, shot);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("slip.pdf"));
        EXPECT_TRUE(SavePreviewPdf(preview, pdf));
        preview->close();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_TRUE(pdftotext.waitForFinished(30000));
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    int BillOf(const char* price)
    {
        auto dm = Invoice({{"A", "1", price}});
        dm->SetInvoiceIsTaxable(false);
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmAPCheque> Cheque;
};

} // namespace

// A down payment of PO-3 on the account picked in its dialog, typed into the order grid (a minus
// sign does not go in); a later payment of a bill settles it in the settlement dialog, which
// empties the down-payment account again.
TEST_F(VendorPaymentWindowTest, AnOrderDownPaymentIsPaidOnItsAccountAndSettledByALaterPayment)
{
    OpenPayment();
    EXPECT_FALSE(Cheque->DBGrid2->isVisible());
    Cheque->ShowPO1->trigger();
    ASSERT_TRUE(Cheque->DBGrid2->isVisible());
    ASSERT_EQ(Cheque->DBGrid2->rowCount(), 1);
    EXPECT_EQ(Cheque->DBGrid2->item(0, TfrmAPCheque::OColPONo)->text(), QStringLiteral("PO-3"));
    EXPECT_EQ(Cheque->DBGrid2->horizontalHeaderItem(TfrmAPCheque::OColPONo)->text(), QStringLiteral("No. PO"));

    // The account typed into the dialog: one of another kind is not offered and is refused.
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPONo);
    bool refused = false;
    WhenShown<TfrmDPAccount>([&](TfrmDPAccount* d) {
        d->editDPAccount->setFocus();
        ClerkKeyboard().Text(QStringLiteral("1101")).Key(Qt::Key_Tab).Type(3000);
        refused = Dialogs.Questions().size() == 1;
        d->editDPAccount->setFocus();
        d->editDPAccount->selectAll();
        ClerkKeyboard().Text(QStringLiteral("1503")).Key(Qt::Key_Tab).Type(3000);
        d->btnOK->click();
    });
    Dialogs.Answer(mrOk);
    Cheque->mnuDPAccnt->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->DBGrid2->item(0, TfrmAPCheque::OColDPAccount)->text() == "1503"; }, 5000));
    EXPECT_TRUE(refused) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    // Back in the payment window once the dialog closed, as a desktop would make it.
    QApplication::setActiveWindow(Cheque.get());
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-20000")).Key(Qt::Key_Tab).Type(5000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString() << " focus "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"))
        << " modal " << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->objectName().toStdString() : std::string("none"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Orders().size() == 1; }, 3000));
    EXPECT_EQ(Cheque->Module().Orders()[0].PaymentAmount, C("20000"));
    EXPECT_EQ(Cheque->Module().Header().ChequeAmount, C("20000"));
    ShotOfWindow(Cheque.get(), "vendor-payment-orders");
    Cheque->editChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("DP-1")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = 3")), C("20000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(PAYMENTAMOUNT) from APPOCHQ where POID = 3")), C("20000"));
    EXPECT_EQ(GL("1503"), C("20000"));
    const QString firstNo = Cheque->Module().Header().SequenceNo;
    Cheque.reset();

    const int bill = BillOf("30000");
    OpenPayment();
    Cheque->SetShowPO(true);
    ASSERT_EQ(Cheque->DBGrid2->rowCount(), 1);
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Allocations().size() == 1; }, 3000));
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPONo);
    bool listed = false;
    WhenShown<TfrmAPSettlement>([&](TfrmAPSettlement* d) {
        listed = d->editNumber->text() == QLatin1String("PO-3");
        TDataSet* rows = d->DBGrid1->DataSource()->DataSet();
        listed = listed && rows->FieldByName(QStringLiteral("FORMNO"))->AsString() == firstNo;
        // The whole open down payment taken with Space on the "Use" column.
        d->DBGrid1->setFocus();
        d->DBGrid1->SetSelectedField(rows->FieldByName(QStringLiteral("PAY")));
        ClerkKeyboard().Key(Qt::Key_Space).Type(3000);
        d->btnOK->click();
    });
    Cheque->mnuSettlement->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Orders().size() == 1; }, 5000));
    EXPECT_TRUE(listed);
    EXPECT_EQ(Cheque->Module().Orders()[0].PaymentAmount, C("-20000"));
    EXPECT_EQ(Cheque->Module().Header().ChequeAmount, C("10000"));
    // The settling row's amount comes from its settlements: typing does not go in.
    QApplication::setActiveWindow(Cheque.get());
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Type(3000));
    EXPECT_EQ(Cheque->Module().Orders()[0].PaymentAmount, C("-20000"));
    Cheque->btnSave->click();
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from PO where POID = 3")), C("20000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(SETLMENTAMOUNT) from APPOCHQ_DET")), C("20000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), Currency());
    EXPECT_EQ(GL("1503"), Currency());
    ExpectBooksBalance();
}

// Select All pays every bill not paid yet and keeps a typed amount; the second time it clears
// them. The PPh 23 of a bill goes in through its dialog with its slip number and kind of income;
// the slip prints through its template.
TEST_F(VendorPaymentWindowTest, EveryBillIsPaidAtOnceAndThePPh23SlipOfOneIsPrinted)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    ASSERT_GT(Rows(QStringLiteral("select count(*) from TEMPLATE where TEMPLATETYPE = 31")), 0);
    // The company's slip as its designer laid it out: the slip's number and both parties.
    {
        const int slip = Rows(QStringLiteral("select min(TEMPLATEID) from TEMPLATE where TEMPLATETYPE = 31"));
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        ExecSQLValues(q, QStringLiteral("select LAYOUT from TEMPLATE where TEMPLATEID = ?"), {slip});
        TfrxReport layout;
        layout.LoadFromString(QString::fromUtf8(q.Fields(0).AsBytes()));
        q.Close();
        TfrxReportPage* page = layout.findChildren<TfrxReportPage*>().value(0);
        ASSERT_TRUE(page);
        auto* band = new TfrxReportTitle(page);
        band->SetName(QStringLiteral("SlipTitle"));
        band->SetHeight(40);
        auto* memo = new TfrxMemoView(band);
        memo->SetName(QStringLiteral("SlipParties"));
        memo->SetWidth(600);
        memo->SetHeight(18);
        memo->SetText(QStringLiteral("Bukti [Nomor Bukti] - [Wajib Pajak] - [NPWP Wajib Pajak]"));
        TemplateStore::StoreLayout(q, slip, layout.SaveToString().toUtf8());
        Exec(QStringLiteral("update PERSONDATA set TAX1EXEMPTIONNO = '01.234.567.8-901.234' where ID = %1").arg(Vendor));
        Commit();
    }
    BillOf("10000");
    BillOf("5000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 2);
    // Nothing paid on the row: the dialogs ask for an invoice first.
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColInvoiceNo);
    Dialogs.Answer(mrOk);
    Cheque->PPh231->trigger();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, PaymentText::SELECT_INVOICE_FIRST.Text());

    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4000")).Key(Qt::Key_Tab).Type(5000));
    QApplication::processEvents();
    // The other bill is paid its owing; the first keeps the 4,000 typed.
    const bool firstIsTheLarger =
        Cheque->DBGrid1->item(0, TfrmAPCheque::ColOwing)->text() == FormatFloat(QStringLiteral("#,##0.####"), 10000.0);
    Cheque->popSelectInvoice->trigger();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 2u);
    EXPECT_EQ(Cheque->Module().Header().ChequeAmount, C("4000") + (firstIsTheLarger ? C("5000") : C("10000")));
    EXPECT_EQ(Cheque->popSelectInvoice->text(), PaymentText::DESELECT_ALL.Text());
    Cheque->popSelectInvoice->trigger();
    EXPECT_TRUE(Cheque->Module().Allocations().empty());
    Cheque->popSelectInvoice->trigger();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 2u);

    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColInvoiceNo);
    WhenShown<TfrmSelectPPh23>([&](TfrmSelectPPh23* d) {
        d->cboPPH23->setCurrentIndex(d->cboPPH23->findData(3));
        d->edtPPHNumber->setFocus();
        d->edtPPHNumber->selectAll();
        ClerkKeyboard().Text(QStringLiteral("BP-9")).Type(3000);
        d->cboType->setCurrentIndex(d->cboType->findData(210));
        d->BitBtn1->click();
    });
    Cheque->PPh231->trigger();
    Currency withheld;
    QString number;
    int kind = 0;
    for (const TAPChequeAllocation& a : Cheque->Module().Allocations())
        if (a.PPh23Amount.Raw() != 0) {
            withheld = a.PPh23Amount;
            number = a.PPh23Number;
            kind = a.PPh23Type;
        }
    EXPECT_GT(withheld.Raw(), 0);
    EXPECT_EQ(number, QStringLiteral("BP-9"));
    EXPECT_EQ(kind, 210);
    ShotOfWindow(Cheque.get(), "vendor-payment-pph23");

    // The slip through the default template of its kind: saved first, then shown.
    Q_EMIT Cheque->popPrint->aboutToShow();
    ASSERT_TRUE(Cheque->PPh23Certificate1->isEnabled());
    EXPECT_TRUE(Cheque->PPh23Certificate1->title().contains(Cheque->DBGrid1->item(0, TfrmAPCheque::ColInvoiceNo)->text()));
    ASSERT_FALSE(Cheque->PPh23Certificate1->actions().isEmpty());
    int prints = 0;
    SetInventoryPrintHook([&](TfrxReport& report, bool) {
        ++prints;
        EXPECT_EQ(report.Variables()->Value(QStringLiteral("TypePPh23")).toInt(), 1);
        EXPECT_GT(report.Variables()->Value(QStringLiteral("INVCHQID")).toInt(), 0);
    });
    Cheque->PPh23Certificate1->actions().front()->trigger();
    ASSERT_EQ(prints, 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cheque->btnPreview->text(), PaymentText::PPH23_CAPTION.Text());
    EXPECT_FALSE(Cheque->Module().IsModified());
    EXPECT_EQ(Read(QStringLiteral("select PPH23TYPE from APINVCHQ where PPH23NUMBER = 'BP-9'")), C("210"));
    EXPECT_EQ(Read(QStringLiteral("select PPH23AMOUNT from APINVCHQ where PPH23NUMBER = 'BP-9'")), withheld);
    const QString text = PdfText("vendor-payment-pph23-slip");
    EXPECT_TRUE(text.contains(QStringLiteral("Bukti BP-9"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("01.234.567.8-901.234"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("CV Pemasok"))) << text.toStdString();
    ExpectBooksBalance();
}

// Previous from a new payment shows the last stored one, Next past the last one a new payment;
// the journal asks for the payment's journal; a fiscal payment of a vendor in the home currency
// cannot be ticked, and one of a dollar vendor with nothing owed is refused.
TEST_F(VendorPaymentWindowTest, BrowsingTheJournalAndAFiscalPaymentWithNothingToPay)
{
    const int bill = BillOf("7000");
    {
        auto pay = Payment();
        pay->TogglePayment(bill);
        pay->SetChequeNo(QStringLiteral("CK-1"));
        pay->SaveAndCommit();
    }
    OpenPayment();
    EXPECT_FALSE(Cheque->chkFiscalPayment->isEnabled());
    Cheque.reset();
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
    Cheque->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
    Cheque->btnPrevious->click();
    ASSERT_FALSE(Cheque->Module().IsNewPayment());
    EXPECT_EQ(Cheque->editChequeNo->text(), QStringLiteral("CK-1"));
    QString reportClass;
    QStringList filters;
    ActivityFormServices().PreviewReportPage = [&](const QString& c, const QStringList& l) {
        reportClass = c;
        filters = l;
    };
    Cheque->btnJournal->click();
    EXPECT_EQ(reportClass, QString::fromLatin1(TransactionJournalReportClass));
    EXPECT_TRUE(filters.join(QLatin1Char('\n')).contains(QStringLiteral("APCHQ"))) << filters.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(filters.join(QLatin1Char('\n')).contains(Cheque->Module().Header().SequenceNo));
    Cheque->btnNext->click();
    EXPECT_TRUE(Cheque->Module().IsNewPayment());

    Cheque->editVendorNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Cheque->Module().Header().VendorID, DollarVendor);
    ASSERT_TRUE(Cheque->chkFiscalPayment->isEnabled());
    Dialogs.Answer(mrOk);
    Cheque->chkFiscalPayment->click();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, PaymentText::NOTHING_TO_PAY.Text());
    EXPECT_FALSE(Cheque->Module().Header().FiscalPayment);
    EXPECT_FALSE(Cheque->chkFiscalPayment->isChecked());
}

// A title click of the order grid shows the orders in that column's order, a second click the
// other way round; a payment typed on an order stays on it and the order stays current.
TEST_F(VendorPaymentWindowTest, TheOrdersAreOrderedByTheTitleClicked)
{
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (1, 'PO-1', "
                        "'2026-03-05', 20, 1, 20000, '1503')"));
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT, DPACCOUNT) values (2, 'PO-2', "
                        "'2026-02-01', 20, 1, 90000, '1503')"));
    Commit();
    OpenPayment();
    Cheque->ShowPO1->trigger();
    ASSERT_EQ(Cheque->DBGrid2->rowCount(), 3);
    const auto numbers = [&] {
        QStringList shown;
        for (int r = 0; r < Cheque->DBGrid2->rowCount(); ++r)
            shown << Cheque->DBGrid2->item(r, TfrmAPCheque::OColPONo)->text();
        return shown.join(QLatin1Char(' '));
    };
    EXPECT_EQ(numbers(), QStringLiteral("PO-2 PO-3 PO-1"));   // by date as read
    QHeaderView* titles = Cheque->DBGrid2->horizontalHeader();
    const auto click = [&](int column) {
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, {},
                          QPoint(titles->sectionViewportPosition(column) + 5, titles->height() / 2));
    };
    click(TfrmAPCheque::OColPONo);
    EXPECT_EQ(numbers(), QStringLiteral("PO-1 PO-2 PO-3"));
    click(TfrmAPCheque::OColAmount);
    EXPECT_EQ(numbers(), QStringLiteral("PO-1 PO-3 PO-2"));
    click(TfrmAPCheque::OColAmount);
    ASSERT_EQ(numbers(), QStringLiteral("PO-2 PO-3 PO-1"));
    // A down payment of PO-2, typed; the grid sorted by what is owed keeps it on PO-2.
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5000")).Key(Qt::Key_Tab).Type(5000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Orders().size() == 1; }, 3000));
    EXPECT_EQ(Cheque->Module().Orders()[0].POID, 2);
    click(TfrmAPCheque::OColOwing);
    EXPECT_EQ(numbers(), QStringLiteral("PO-1 PO-3 PO-2"));
    EXPECT_EQ(Cheque->DBGrid2->currentRow(), 2);
    EXPECT_EQ(Cheque->DBGrid2->item(2, TfrmAPCheque::OColPayment)->text(),
              FormatFloat(QStringLiteral("#,##0.####"), 5000));
    EXPECT_TRUE(Cheque->DBGrid2->item(0, TfrmAPCheque::OColPayment)->text().isEmpty());
    ASSERT_EQ(Cheque->Module().Orders().size(), 1u);
    EXPECT_EQ(Cheque->Module().Orders()[0].POID, 2);
    EXPECT_EQ(Cheque->Module().Orders()[0].PaymentAmount, C("5000"));
    Cheque->Module().Cancel();
}

// A payment typed into the bill's cell and saved with Ctrl+S while the cell's editor is still
// open: more than the bill owes is refused with its message and nothing is stored; the amount
// typed again within the owing goes in with the save, the editor's text included.
TEST_F(VendorPaymentWindowTest, CtrlSWithTheAmountStillInItsEditorNeverPaysMoreThanTheOwing)
{
    const int bill = BillOf("10000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Cheque->editChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("BK-7")).Type(3000));
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("15000")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    EXPECT_TRUE(Dialogs.Messages().join(QStringLiteral(" / ")).contains(MSG_PI_PAYMENT_EXCEEDS_DUE.Text()))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 0);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("10000"));
    for (const TAPChequeAllocation& a : Cheque->Module().Allocations())
        EXPECT_LE(a.PaymentAmount, C("10000"));

    QApplication::setActiveWindow(Cheque.get());
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("6000")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 1);
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ")), C("6000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("4000"));
    ExpectBooksBalance();
}
