// The vendor payment window's orders, menus and dialogs worked as a clerk works them on a new
// (Indonesian) installation: a down payment of an order on the account picked in its dialog,
// typed into the order grid, and a later payment that settles it in the settlement dialog; every
// bill paid at once and cleared again; a PPh 23 withheld through its dialog with its kind of
// income and the slip printed through its template and read back from the PDF; browsing and
// the journal; a fiscal payment with nothing to pay refused.

#include "PurchaseFixture.h"
#include <QtCore/QStringListModel>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QStyleOptionViewItem>

#include "core/UtilitySettings.h"
#include "data/DataSource.h"
#include "data/MemTable.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityText.h"
#include "core/UtilityAmount.h"
#include "inventory/DocumentPrint.h"
#include "inventory/InventoryWindowParts.h"
#include "ledger/APSettlementForm.h"
#include "purchase/APChequeForm.h"
#include "purchase/APChequesDM.h"
#include "ui/DPAccountForm.h"
#include "ui/NvFormProp.h"
#include "core/SettingsSandbox.h"
#include "settings/Registry.h"
#include "purchase/PaymentText.h"
#include "core/PurchaseText.h"
#include "report/Report.h"
#include "report/ReportComponents.h"
#include "sales/ARPaymentForm.h"
#include "ui/SelectPPH23Form.h"
#include "ui/DiscountInfoForm.h"
#include "ui/ExchangeRateForm.h"
#include "ui/TypedAmount.h"
#include "shell/ShellText.h"
#include "rtl/Format.h"
#include "support/ClerkKeyboard.h"
#include "support/LayoutFaults.h"
#include "support/ModalWindow.h"
#include "support/OtherUserEvents.h"
#include "support/NewAccountPage.h"
#include "support/PreviewWindow.h"
#include "support/PageWindows.h"
#include "support/PlayedSounds.h"
#include "core/PreferenceData.h"
#include "core/GlobalData.h"
#include "support/OpenForms.h"
#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/PurchaseForms.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "support/IndonesianMessages.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"
#include "ui/NvActivitiesForm.h"
#include "ui/NvDBGrid.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/DBCtrls.h"
#include "vcl/Messages.h"
#include "ui/ShowPage.h"
#include "ui/EntryLookups.h"
#include "fb/IBEvents.h"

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
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QSplitter>

using namespace ProjectResourceString;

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
        Exec(QStringLiteral("insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '2201', '2201', 'PPh 23')"));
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

    // Answers the exchange-rate question once it shows, as the clerk would: the rate typed and
    // OK, or (no rate) Esc, which leaves the rate it shows. What it asked is added to asked.
    static void AnswerRate(const QString& rate, QStringList* asked, int tries = 300)
    {
        QTimer::singleShot(10, [rate, asked, tries] {
            TfrmExRate* prompt = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmExRate*>(w); f && f->isVisible())
                    prompt = f;
            if (!prompt) {
                if (tries > 0)
                    AnswerRate(rate, asked, tries - 1);
                return;
            }
            if (asked)
                *asked << prompt->lblCaption->text();
            if (rate.isEmpty()) {
                QTest::keyClick(prompt, Qt::Key_Escape);
                return;
            }
            prompt->editRate->setFocus();
            prompt->editRate->selectAll();
            QTest::keyClicks(prompt->editRate, rate);
            QTest::mouseClick(prompt->btnOK, Qt::LeftButton);
        });
    }

    // A dollar bill of 2 B at 10 (rate and fiscal rate given, no VAT) paid in the shown window:
    // the vendor typed, the rate question answered with paymentRate, the bill ticked, the PPh 23
    // dialog given kind 3 and the fiscal rate typed, then Ctrl+S. Whether the dialog's fiscal rate
    // could be typed and what it showed first go to editable and shown.
    void WithholdOnADollarBill(const char* billRate, const char* billFiscalRate, const char* paymentRate,
                               const char* typedFiscalRate, bool& editable, Currency& shown)
    {
        {
            auto inv = Invoice({{"B", "2", "10"}}, DollarVendor);
            inv->SetRate(C(billRate));
            inv->SetFiscalRate(C(billFiscalRate));
            inv->SetInvoiceIsTaxable(false);
            inv->SaveAndCommit();
        }
        Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
        Cheque->show();
        Cheque->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
        Cheque->editVendorNo->setFocus();
        AnswerRate(QString::fromLatin1(paymentRate), nullptr);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Key(Qt::Key_Tab).Type(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Header().Rate == C(paymentRate); }, 5000));
        ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
        Cheque->DBGrid1->setFocus();
        Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
        QApplication::processEvents();
        WhenShown<TfrmSelectPPh23>([&](TfrmSelectPPh23* d) {
            editable = d->edtFiscalRate->isEnabled();
            shown = ParseTypedAmount(d->edtFiscalRate->text());
            d->cboPPH23->setCurrentIndex(d->cboPPH23->findData(3));
            d->edtFiscalRate->setFocus();
            d->edtFiscalRate->selectAll();
            ClerkKeyboard().Text(QString::fromLatin1(typedFiscalRate)).Key(Qt::Key_Tab).Type(3000);
            d->BitBtn1->click();
        });
        Cheque->PPh231->trigger();
        ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
        EXPECT_EQ(Cheque->Module().Allocations()[0].FiscalRate, C(typedFiscalRate));
        EXPECT_EQ(Cheque->Module().Allocations()[0].PPh23Amount, C("0.4"));
        QApplication::setActiveWindow(Cheque.get());
        Cheque->DBGrid1->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        QApplication::processEvents();
        ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    }

    // The accounts the discount dialog of the current bill offers a line (their numbers), read
    // from the account cell's completion list; the dialog is opened with Ctrl+Enter from the
    // payment amount and cancelled.
    QStringList OfferedDiscountAccounts()
    {
        QStringList offered;
        Cheque->DBGrid1->setFocus();
        Cheque->DBGrid1->setCurrentCell(std::max(0, Cheque->DBGrid1->currentRow()), TfrmAPCheque::ColPayment);
        EXPECT_TRUE(ClerkKeyboard()
                        .Key(Qt::Key_Return, Qt::ControlModifier)
                        .Then([&] {
                            auto* d = qobject_cast<TfrmDiscountInfo*>(QApplication::activeModalWidget());
                            ASSERT_TRUE(d);
                            QWidget* editor = d->grdDiscount->itemDelegateForColumn(1)->createEditor(
                                d->grdDiscount->viewport(), QStyleOptionViewItem(), d->grdDiscount->model()->index(0, 1));
                            auto* edit = qobject_cast<QLineEdit*>(editor);
                            ASSERT_TRUE(edit && edit->completer());
                            auto* model = qobject_cast<QStringListModel*>(edit->completer()->model());
                            ASSERT_TRUE(model);
                            for (const QString& text : model->stringList())
                                offered << text.section(QStringLiteral(" - "), 0, 0);
                            delete editor;
                            d->btnCancel->click();
                        })
                        .Type(5000));
        return offered;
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
        ClerkKeyboard().Text(QString(Accounts::Cash)).Key(Qt::Key_Tab).Type(3000);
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
    EXPECT_EQ(Balance("1503"), C("20000"));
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
    EXPECT_EQ(Balance("1503"), Currency());
    ExpectBooksBalance();

    // The down payment the later payment settled is not deleted from the list of payments.
    const int firstID = Rows(QStringLiteral("select CHEQUEID from APCHEQ where SEQUENCENO = '%1'").arg(firstNo));
    Cheque.reset();
    {
        TdmAPCheques list(nullptr, Db.get(), Clerk, nullptr);
        list.UsePaymentDate = false;
        list.IsRegisterEvent = false;
        list.ConnectDatabase();
        EXPECT_EQ(MessageOf([&] { list.DeleteCheque(firstID); }), Format(PaymentText::SETTLEMENT_USED.Text(), {firstNo}));
    }
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 2);
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = 3")), C("20000"));
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from PO where POID = 3")), C("20000"));
    EXPECT_EQ(Read(QStringLiteral("select sum(SETLMENTAMOUNT) from APPOCHQ_DET d join APPOCHQ p on p.POCHEQID = "
                                  "d.PARENTPOCHEQID")),
              C("20000"));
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
        // A rupiah vendor's withholding is in rupiah: no fiscal rate to type.
        EXPECT_FALSE(d->edtFiscalRate->isEnabled());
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
    // Saved, and opened again: each bill shows what it owed when the payment paid it, and the
    // footer their sum.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "saved" : "opened again");
        ASSERT_EQ(Cheque->DBGrid1->rowCount(), 2);
        QStringList owing{Cheque->DBGrid1->item(0, TfrmAPCheque::ColOwing)->text(),
                          Cheque->DBGrid1->item(1, TfrmAPCheque::ColOwing)->text()};
        owing.sort();
        EXPECT_EQ(owing, (QStringList{QStringLiteral("10,000"), QStringLiteral("5,000")}));
        EXPECT_TRUE(Cheque->lblFooter->text().contains(QStringLiteral(" : 15,000"))) << Cheque->lblFooter->text().toStdString();
        if (pass == 0) {
            const int id = Cheque->Module().Header().ChequeID;
            Cheque.reset();
            ASSERT_NO_FATAL_FAILURE(OpenPayment(id));
        }
    }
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
    // The dollar vendor's rate is the clerk's to state: the currency's stands.
    AnswerRate(QString(), nullptr);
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

// The server refuses the commit of the payment the clerk typed: Ctrl+S tells the error and the
// window stays with the payment as typed, nothing of it stored and its number still the series'.
// The clerk keys another amount and saves with Ctrl+S with the editor open: the payment is stored
// once under the number the window showed, and the series goes on after it.
TEST_F(VendorPaymentWindowTest, APaymentWhoseCommitIsRefusedIsStoredOnceByTheNextCtrlS)
{
    testsupport::CreateCommitRefusal(*Db);
    const int bill = BillOf("10000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    const QString number = Cheque->edtSequenceNo->text();
    ASSERT_FALSE(number.isEmpty());
    const QString nextNumber = QStringLiteral("select coalesce(max(NEXTNUMBER), '') from NEXTINVOICENUMBER where "
                                              "MODULEID = 17");
    const QString before = SelectText(Q(), nextNumber);
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("4000")).Key(Qt::Key_Tab).Type(5000));

    testsupport::MarkCommitRefused(*Db, *Cheque->Module().WorkTransaction(), true);
    const int shown = int(Dialogs.Messages().size());
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_EQ(int(Dialogs.Messages().size()), shown + 1);
    EXPECT_TRUE(Dialogs.Messages().back().contains(QStringLiteral("divide by zero")))
        << Dialogs.Messages().back().toStdString();
    EXPECT_TRUE(Cheque->isVisible());
    EXPECT_TRUE(Cheque->Module().IsNewPayment());
    EXPECT_EQ(Cheque->edtSequenceNo->text(), number);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVCHQ")), 0);
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("10000"));
    EXPECT_EQ(SelectText(Q(), nextNumber), before);

    QApplication::setActiveWindow(Cheque.get());
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("6000")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_FALSE(Cheque->Module().IsNewPayment()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVCHQ")), 1);
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select SEQUENCENO from APCHEQ")), number);
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ")), C("6000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("4000"));
    EXPECT_EQ(SelectText(Q(), nextNumber), NextDocumentNumber(number));
    ExpectBooksBalance();
}

namespace {

// The payment voucher template the company made, laid out as a test asks: rows of TEMPLDET by
// section and sequence, written over the template's own or added.
struct TemplateRow {
    int Section, Seq;
    const char* Caption;   // nullptr: the row's own
    int Screen;
    int Order;             // -1: none
};

} // namespace

// A new company's payment template reads whole in the template box ("Pembayaran Pembelian"), on a
// large window and a small one, and the payment amount's title whole in bold, as the header
// draws the title of the column the clerk is in.
TEST_F(VendorPaymentWindowTest, TheTemplateBoxAndThePaymentAmountsTitleReadWhole)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Commit();
    OpenPayment();
    QComboBox* box = Cheque->cboTemplate;
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->currentText(), QStringLiteral("Pembayaran Pembelian"));
    EXPECT_EQ(ComboTextCutOnResize(Cheque.get(), box).join(u'|').toStdString(), "");
    QTableWidget* grid = Cheque->DBGrid1;
    const int column = TfrmAPCheque::ColPayment;
    const QString title = grid->horizontalHeaderItem(column)->text();
    EXPECT_EQ(title, QStringLiteral("Nilai Pembayaran"));
    QFont bold = grid->horizontalHeader()->font();
    bold.setBold(true);
    const int margin = grid->horizontalHeader()->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, grid->horizontalHeader());
    EXPECT_GE(grid->horizontalHeader()->sectionSize(column), QFontMetrics(bold).horizontalAdvance(title) + 2 * margin + 4)
        << title.toStdString();
}

// A template hides the vendor (label, number and list together), the void box and two footer
// totals, renames the payee and the fiscal payment box, puts the bill's amount column last and
// the order's down-payment equivalent first; the window follows it, the footer reads
// "caption : amount" with four blanks after each shown total, the equivalent amount stays right
// after the payment amount, and the bank balance shows red in brackets once the payment is saved.
TEST_F(VendorPaymentWindowTest, TheTemplateLaysOutTheHeaderTheGridsAndTheFooter)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    const int voucher = Rows(QStringLiteral("select min(TEMPLATEID) from TEMPLATE where TEMPLATETYPE = 10"));
    ASSERT_GT(voucher, 0);
    Exec(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = iif(TEMPLATEID = %1, 1, 0) where TEMPLATETYPE = 10").arg(voucher));
    const TemplateRow rows[] = {{0, 1, nullptr, 0, -1},           {0, 3, "Dibayarkan kepada", 1, -1},
                                {1, 4, "Bayar Pajak Rupiah", 1, -1}, {1, 5, nullptr, 0, -1},
                                {1, 3, "Saldo Kas", 1, -1},         {2, 5, nullptr, 1, 99},
                                {3, 0, "Sisa Hutang", 1, -1},       {3, 1, nullptr, 0, -1},
                                {3, 2, "Dibayar", 1, -1},           {3, 3, nullptr, 0, -1},
                                {6, 2, "Nomor PO", 1, 1},           {6, 8, "Setara", 1, 0}};
    for (const TemplateRow& r : rows) {
        const QString caption = r.Caption ? QStringLiteral("'%1'").arg(QString::fromLatin1(r.Caption)) : QStringLiteral("CAPTION");
        const QString order = r.Order < 0 ? QStringLiteral("ORDERNUMBER") : QString::number(r.Order);
        if (Rows(QStringLiteral("select count(*) from TEMPLDET where TEMPLATEID = %1 and SECTION = %2 and SEQ = %3")
                     .arg(voucher)
                     .arg(r.Section)
                     .arg(r.Seq)) == 0)
            Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION) values (%1, %2, %3, "
                                "'', '')")
                     .arg(voucher)
                     .arg(r.Section)
                     .arg(r.Seq));
        Exec(QStringLiteral("update TEMPLDET set CAPTION = %1, DEFAULTCAPTION = %1, SCREEN = %2, ORDERNUMBER = %3 where "
                            "TEMPLATEID = %4 and SECTION = %5 and SEQ = %6")
                 .arg(caption)
                 .arg(r.Screen)
                 .arg(order)
                 .arg(voucher)
                 .arg(r.Section)
                 .arg(r.Seq));
    }
    // The amount moved last as the template's editor stores it: the columns after it move up one.
    Exec(QStringLiteral("update TEMPLDET set ORDERNUMBER = SEQ - 1 where TEMPLATEID = %1 and SECTION = 2 and SEQ > 5")
             .arg(voucher));
    Commit();
    const QString pph23Title =
        ReadCompany(Db.get(), [&](TIBSQL& q) {
            return SelectText(q, QStringLiteral("select CAPTION from TEMPLDET where TEMPLATEID = ? and SECTION = 2 and SEQ = 11"),
                              {voucher});
        }).trimmed();
    const int bill = BillOf("1500");
    // A payment of the bill, as the bill's own command opens it.
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -2, Vendor, bill, Clerk);
    Cheque->show();
    Cheque->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
    ASSERT_EQ(Cheque->Module().Header().TemplateID, voucher);
    const auto label = [&](const char* name) { return Cheque->findChild<QLabel*>(QString::fromLatin1(name)); };
    EXPECT_FALSE(label("lblVendor")->isVisible());
    EXPECT_FALSE(Cheque->editVendorNo->isVisible());
    EXPECT_FALSE(Cheque->cboVendor->isVisible());
    EXPECT_TRUE(Cheque->edtSequenceNo->isVisible());
    EXPECT_EQ(label("lblPayee")->text(), QStringLiteral("Dibayarkan kepada"));
    EXPECT_TRUE(Cheque->editPayee->isVisible());
    EXPECT_EQ(Cheque->chkFiscalPayment->text(), QStringLiteral("Bayar Pajak Rupiah"));
    EXPECT_FALSE(Cheque->chkVoid->isVisible());
    EXPECT_EQ(label("lblCaptionBalance")->text(), QStringLiteral("Saldo Kas"));
    EXPECT_TRUE(Cheque->lblBankBalance->isVisible());
    QHeaderView* bills = Cheque->DBGrid1->horizontalHeader();
    EXPECT_EQ(bills->visualIndex(TfrmAPCheque::ColInvoiceAmount), TfrmAPCheque::ColCount - 1);
    EXPECT_EQ(Cheque->DBGrid1->horizontalHeaderItem(TfrmAPCheque::ColPPh23)->text(), pph23Title);
    QHeaderView* orders = Cheque->DBGrid2->horizontalHeader();
    EXPECT_EQ(Cheque->DBGrid2->horizontalHeaderItem(TfrmAPCheque::OColPONo)->text(), QStringLiteral("Nomor PO"));
    EXPECT_EQ(orders->visualIndex(TfrmAPCheque::OColPaymentBase), orders->visualIndex(TfrmAPCheque::OColPayment) + 1);
    // A rupiah payment settles no down payment: no equivalent amount.
    Cheque->SetShowPO(true);
    EXPECT_TRUE(Cheque->DBGrid2->isColumnHidden(TfrmAPCheque::OColPaymentBase));

    // 1,000 of the 1,500 typed: the owing and the amount, each followed by four blanks.
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1000")).Key(Qt::Key_Tab).Type(5000));
    QApplication::processEvents();
    ASSERT_EQ(Cheque->Module().Header().ChequeAmount, C("1000"));
    // The balance shown is the bank's after this payment as it stands, before it is saved.
    EXPECT_EQ(Cheque->lblBankBalance->text(), FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), -1000.0));
    const auto amount = [](const char* v) { return FormatFloat(QStringLiteral("#,##0.####"), C(v).ToDouble()); };
    EXPECT_EQ(Cheque->lblFooter->text(),
              QStringLiteral("Sisa Hutang : ") + amount("1500") + QStringLiteral("    Dibayar : ") + amount("1000") + QStringLiteral("    "));
    // The vendor wrote the payee; the clerk types another over it.
    EXPECT_TRUE(Cheque->editPayee->text().startsWith(QStringLiteral("CV Pemasok"))) << Cheque->editPayee->text().toStdString();
    EXPECT_EQ(Cheque->editPayee->text(), Cheque->Module().Header().Payee);
    Cheque->editPayee->setFocus();
    Cheque->editPayee->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Toko O'Brien")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where PAYEE = 'Toko O''Brien'")), 1);
    // The cash account is 1,000 short now.
    EXPECT_EQ(Cheque->lblBankBalance->text(), FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), -1000.0));
    EXPECT_EQ(Cheque->lblBankBalance->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(label("lblCaptionBalance")->palette().color(QPalette::WindowText), QColor(Qt::red));
    ShotOfWindow(Cheque.get(), "vendor-payment-template-layout");
    const int id = Cheque->Module().Header().ChequeID;
    Cheque.reset();
    OpenPayment(id);
    EXPECT_EQ(Cheque->editPayee->text(), QStringLiteral("Toko O'Brien"));
}

// The rate is typed whenever the vendor or the bank keeps a currency other than the company's;
// a rupiah vendor paid from a rupiah account has none to type, nor has a fiscal payment (rupiah
// amounts) from a rupiah account.
TEST_F(VendorPaymentWindowTest, TheRateIsOpenWheneverVendorOrBankKeepAnotherCurrency)
{
    // A dollar bill whose tax is owed in rupiah.
    {
        auto inv = Invoice({{"B", "2", "10"}}, DollarVendor);
        inv->SetRate(C("14000"));
        inv->SetFiscalRate(C("15000"));
        inv->SetTaxes(1, 0);
        inv->SetInvoiceIsTaxable(true);
        inv->SaveAndCommit();
    }
    OpenPayment();
    EXPECT_TRUE(Cheque->editRate->isReadOnly());
    Cheque.reset();
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
    Cheque->show();
    Cheque->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
    Cheque->editVendorNo->setFocus();
    AnswerRate(QString(), nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Cheque->Module().Header().VendorID, DollarVendor);
    ASSERT_EQ(Cheque->Module().Header().BankAccount, QString(Accounts::DollarBank));
    // Dollars paid from the dollar account: the day's rate is the clerk's to give.
    ASSERT_FALSE(Cheque->editRate->isReadOnly());
    Cheque->editRate->setFocus();
    Cheque->editRate->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("15500")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Cheque->Module().Header().Rate, C("15500"));
    // Dollars paid from the rupiah cash: the rate converts the bank's money.
    Cheque->cboBank->setCurrentIndex(Cheque->cboBank->findData(QString(Accounts::Cash)));
    Q_EMIT Cheque->cboBank->activated(Cheque->cboBank->currentIndex());
    ASSERT_EQ(Cheque->Module().Header().BankAccount, QString(Accounts::Cash));
    EXPECT_FALSE(Cheque->editRate->isReadOnly());
    // A fiscal payment from it pays rupiah amounts at 1: nothing to type.
    Cheque->chkFiscalPayment->setFocus();
    QTest::mouseClick(Cheque->chkFiscalPayment, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(Cheque->Module().Header().FiscalPayment) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cheque->Module().Header().Rate, C("1"));
    EXPECT_TRUE(Cheque->editRate->isReadOnly());
    Cheque->Module().Cancel();
}

// The down-payment account of an order another user holds is not chosen: the clerk is told the
// order is being edited and no dialog opens.
TEST_F(VendorPaymentWindowTest, TheAccountOfAnOrderAnotherUserHoldsIsNotChosen)
{
    auto other = OpenCompany(Company.Path());
    TIBTransaction holding;
    holding.SetDefaultDatabase(other.get());
    holding.StartTransaction();
    TIBSQL q;
    q.SetDatabase(other.get());
    q.SetTransaction(&holding);
    ExecSQLValues(q, QStringLiteral("update PO set POID = POID where POID = 3"), {});
    q.Close();
    OpenPayment();
    Cheque->SetShowPO(true);
    ASSERT_EQ(Cheque->DBGrid2->rowCount(), 1);
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPONo);
    bool opened = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<TfrmDPAccount*>(QApplication::activeModalWidget())) {
            opened = true;
            d->btnCancel->click();
        }
    });
    watch.start(20);
    Dialogs.Answer(mrOk);
    Cheque->mnuDPAccnt->trigger();
    QTest::qWait(200);
    watch.stop();
    EXPECT_FALSE(opened);
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, Format(MSG_PI_ORDER_BEING_EDITED.Text(), {QStringLiteral("PO-3")}));
    holding.Rollback();
    // Once the other user lets go, the dialog opens.
    WhenShown<TfrmDPAccount>([&](TfrmDPAccount* d) {
        opened = true;
        d->btnCancel->click();
    });
    Cheque->mnuDPAccnt->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return opened; }, 3000));
    Cheque->Module().Cancel();
}

using TNewBankPage = testsupport::TNewAccountPage;

// The empty entry of the bank list reads "<Kas/Bank Baru>" while dropped down; picking it opens
// the chart of accounts for a new account, and the account made there becomes the payment's.
TEST_F(VendorPaymentWindowTest, ANewBankAccountMadeFromTheBankListIsTaken)
{
    CreateRegisterShowPage().RegisterClasses({ShowPageClass<TNewBankPage>()});
    struct Unregister {
        ~Unregister() { FreeRegisterShowPage(); }
    } unregister;
    OpenPayment();
    Cheque->cboBank->showPopup();
    EXPECT_EQ(Cheque->cboBank->itemText(0), QStringLiteral("<Kas/Bank Baru>"));
    Cheque->cboBank->hidePopup();
    QApplication::processEvents();
    EXPECT_TRUE(Cheque->cboBank->itemText(0).isEmpty());
    TNewBankPage::Account = QStringLiteral("1105");
    TNewBankPage::Asked = {};
    TNewBankPage::Create = [&] {
        Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values "
                            "('1105', 'Bank Mandiri', 7, 1, '1100')"));
        Commit();
    };
    // Reached with the arrow keys the empty entry changes nothing. (The dollar account passed on
    // the way asks its rate: Esc leaves it.)
    QTimer leaveRates;
    QObject::connect(&leaveRates, &QTimer::timeout, [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmExRate*>(w); f && f->isVisible())
                QTest::keyClick(f, Qt::Key_Escape);
    });
    leaveRates.start(20);
    Cheque->cboBank->setFocus();
    for (int i = 0; i < Cheque->cboBank->count() && Cheque->cboBank->currentIndex() != 0; ++i)
        QTest::keyClick(Cheque->cboBank, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(TNewBankPage::Asked.CallerMessage, 0);
    EXPECT_FALSE(Cheque->Module().Header().BankAccount.isEmpty());
    EXPECT_EQ(Cheque->cboBank->currentData().toString(), Cheque->Module().Header().BankAccount);
    // Picked from the dropped list it asks for a new account.
    Dialogs.Answer(mrOk);
    Cheque->cboBank->showPopup();
    Cheque->cboBank->setCurrentIndex(0);
    Cheque->cboBank->hidePopup();
    Q_EMIT Cheque->cboBank->activated(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Header().BankAccount == QLatin1String("1105"); }, 3000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(TNewBankPage::Asked.CallerMessage, 2050);
    EXPECT_EQ(Cheque->cboBank->currentData().toString(), QStringLiteral("1105"));
    EXPECT_EQ(Cheque->cboBank->currentText(), QStringLiteral("Bank Mandiri"));
    TNewBankPage::Create = {};
    Cheque->Module().Cancel();
}

// The clerk is typing an amount into a bill's cell when another window comes up and goes again
// (another user's payment window, a message): the cell keeps what was typed and the next keys
// go on with it, so 7 and then 000 pay 7,000 instead of nothing.
TEST_F(VendorPaymentWindowTest, AnotherWindowComingUpMidAmountLeavesTheCellAsTyped)
{
    const int bill = BillOf("11000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("7")).Type(3000));
    {
        QWidget other;
        other.setObjectName(QStringLiteral("otherWindow"));
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        // Nothing went to the payment while the other window had the focus.
        EXPECT_TRUE(Cheque->Module().Allocations().empty());
    }
    Cheque->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("000")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ")), C("7000"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("4000"));
    ExpectBooksBalance();
}

// Voiding a stored payment asks first, in the clerk's language; Yes clears what it paid, the bill
// owes its whole amount again and the memo names what was paid.
TEST_F(VendorPaymentWindowTest, AVoidedPaymentAsksInTheClerksLanguageAndGivesTheOwingBack)
{
    const int bill = BillOf("10000");
    OpenPayment();
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    // The tick is followed by the amount it pays.
    EXPECT_EQ(Cheque->DBGrid1->currentColumn(), int(TfrmAPCheque::ColPayment));
    Cheque->editChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("V-1")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), Currency());
    Dialogs.Answer(mrYes);
    QTest::mouseClick(Cheque->chkVoid, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_TRUE(Dialogs.Questions()[0].message.startsWith(QStringLiteral("Anda yakin akan membatalkan cek ini?")))
        << Dialogs.Questions()[0].message.toStdString();
    EXPECT_TRUE(Cheque->Module().Allocations().empty());
    // The box hands the focus on to the cheque number.
    EXPECT_EQ(QApplication::focusWidget(), Cheque->editChequeNo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("10000"));
    EXPECT_EQ(Read(QStringLiteral("select VOID from APCHEQ")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ")), Currency());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVCHQ")), 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where DESCRIPTION containing 'Paid Invoice No.'")), 1);
    ExpectBooksBalance();
}

// The clerk moves through the window with the keyboard: Tab into the bills lands on the second
// column, Shift+Tab from the first cell goes back to the void box, leaving the bills takes them
// back to their first row while the withholding slip still names the bill that was current. A
// clerk who may neither make nor change payments finds the print button off.
TEST_F(VendorPaymentWindowTest, TheBillsAreListedByTheVendorsBillNumberNotTheFormNumber)
{
    const int first = BillOf("10000");
    const int second = BillOf("5000");
    Exec(QStringLiteral("update APINV set INVOICENO = 'INV/2026/77' where APINVOICEID = %1").arg(second));
    Commit();
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 2);
    // The column the clerk reads as "Invoice No." ("No. Faktur" in Indonesian) by its title.
    int column = -1;
    QStringList titles;
    for (int c = 0; c < Cheque->DBGrid1->columnCount(); ++c) {
        const QString title = Cheque->DBGrid1->horizontalHeaderItem(c) ? Cheque->DBGrid1->horizontalHeaderItem(c)->text() : QString();
        titles << title;
        if (title == QLatin1String("Invoice No.") || title == QLatin1String("No. Faktur"))
            column = c;
    }
    ASSERT_GE(column, 0) << titles.join(QLatin1Char('|')).toStdString();
    QStringList shown;
    for (int r = 0; r < Cheque->DBGrid1->rowCount(); ++r)
        shown << Cheque->DBGrid1->item(r, column)->text();
    const QString firstBill = SelectText(Q(), QStringLiteral("select INVOICENO from APINV where APINVOICEID = %1").arg(first));
    EXPECT_EQ(shown, (QStringList{firstBill, QStringLiteral("INV/2026/77")}));
    EXPECT_NE(firstBill, SelectText(Q(), QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(first)));
    // A bill taken into the payment carries the same number into the module's allocation.
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(1, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Allocations().size() == 1; }, 3000));
    EXPECT_EQ(Cheque->Module().Allocations()[0].InvoiceNo, QStringLiteral("INV/2026/77"));
}

TEST_F(VendorPaymentWindowTest, TheClerkMovesThroughTheGridsAndTheSlipNamesTheBillLeft)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    BillOf("10000");
    BillOf("5000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 2);
    EXPECT_TRUE(Cheque->btnPreview->isEnabled());
    Cheque->chkVoid->setFocus();
    // From the void box the focus goes on through the window's order to the bills.
    for (int i = 0; i < 20 && QApplication::focusWidget() != Cheque->DBGrid1; ++i)
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(QApplication::focusWidget(), Cheque->DBGrid1);
    EXPECT_EQ(Cheque->DBGrid1->currentColumn(), 1);
    EXPECT_EQ(Cheque->DBGrid1->currentRow(), 0);
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Backtab).Type(3000));
    EXPECT_EQ(QApplication::focusWidget(), Cheque->chkVoid);

    // The second bill pays and withholds PPh 23.
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(1, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Allocations().size() == 1; }, 3000));
    const QString secondNo = Cheque->DBGrid1->item(1, TfrmAPCheque::ColInvoiceNo)->text();
    const int secondID = Cheque->Module().Allocations()[0].APInvoiceID;
    Cheque->Module().SetInvoicePPh23(secondID, 3, QStringLiteral("BP-2"));
    Cheque->editChequeNo->setFocus();
    EXPECT_EQ(Cheque->DBGrid1->currentRow(), 0);
    EXPECT_EQ(Cheque->DBGrid1->currentColumn(), 0);
    EXPECT_EQ(Cheque->PPh23InvoiceID(), secondID);
    Q_EMIT Cheque->popPrint->aboutToShow();
    EXPECT_TRUE(Cheque->PPh23Certificate1->isEnabled());
    EXPECT_EQ(Cheque->PPh23Certificate1->title(), Format(PaymentText::PPH23_OF.Text(), {secondNo}));

    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVCHQ where PPH23NUMBER = 'BP-2'")), 1);
    const int id = Cheque->Module().Header().ChequeID;
    Cheque.reset();

    // A clerk who may only look at payments.
    Exec(QStringLiteral("update USERS set MAKEPAYMENTC = 0, MAKEPAYMENTE = 0, MAKEPAYMENTV = 1 where USERID = %1").arg(Clerk));
    Commit();
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), id, 0, 0, Clerk);
    EXPECT_FALSE(Cheque->btnPreview->isEnabled());
    EXPECT_TRUE(Cheque->btnPrevious->isEnabled());
}

namespace {

// The "DP Account" dialog over two down-payment accounts and an order row holding one of them.
struct DPAccountCase {
    const char* Name;
    const char* Held;                              // the row's account when the dialog opens
    std::function<void(TfrmDPAccount*)> Clerk;     // what the clerk does in the dialog
    TModalResult Result;
    const char* Left;                              // the row's account afterwards ("" none)
    const char* Message;                           // the message shown, or nullptr
};

} // namespace

// OK takes the typed or picked account (an empty box clears it); an account outside the list
// given is refused as not found, telling the clerk to press Esc or enter another, and the box
// keeps the focus; a row that refuses the account keeps the dialog open with its error; Cancel puts back what the row held; Esc in the box gives
// back what it held when entered; Enter moves on to the list instead of closing.
TEST_F(VendorPaymentWindowTest, TheDownPaymentAccountDialogWritesOrRestoresTheRowsAccount)
{
    const QString notFound = Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_5.Text(), {ProjectResourceString::STR_ACCOUNT.Text() + QStringLiteral(" '1502'")});
    const auto type = [](TfrmDPAccount* d, const char* text) {
        d->editDPAccount->setFocus();
        d->editDPAccount->selectAll();
        ClerkKeyboard().Text(QString::fromLatin1(text)).Type(3000);
    };
    const DPAccountCase cases[] = {
        {"typed and OK", "", [&](TfrmDPAccount* d) { type(d, "1503"); d->btnOK->click(); }, mrOk, "1503", nullptr},
        {"emptied and OK", "1503", [&](TfrmDPAccount* d) { type(d, ""); d->editDPAccount->clear(); d->btnOK->click(); },
         mrOk, "", nullptr},
        {"picked by name", "", [&](TfrmDPAccount* d) {
             d->cboDPAccount->setCurrentIndex(d->cboDPAccount->findText(QStringLiteral("Uang muka lain")));
             Q_EMIT d->cboDPAccount->activated(d->cboDPAccount->currentIndex());
             d->btnOK->click();
         }, mrOk, "1504", nullptr},
        {"another currency's account", "1503", [&](TfrmDPAccount* d) {
             type(d, Accounts::DollarPurchaseAdvance);
             d->btnOK->click();
             EXPECT_EQ(QApplication::focusWidget(), d->editDPAccount);
             EXPECT_TRUE(d->isVisible());
             d->btnCancel->click();
         }, mrCancel, "1503", Accounts::DollarPurchaseAdvance},
        {"changed then cancelled", "1503", [&](TfrmDPAccount* d) {
             d->cboDPAccount->setCurrentIndex(d->cboDPAccount->findText(QStringLiteral("Uang muka lain")));
             Q_EMIT d->cboDPAccount->activated(d->cboDPAccount->currentIndex());
             d->btnCancel->click();
         }, mrCancel, "1503", nullptr},
        {"refused by the row", "", [&](TfrmDPAccount* d) {
             type(d, "1504");
             d->btnOK->click();
             EXPECT_TRUE(d->isVisible());
             type(d, "1503");
             d->btnOK->click();
         }, mrOk, "1503", "refused"},
        {"Esc and Enter in the box", "1503", [&](TfrmDPAccount* d) {
             type(d, "15");
             ClerkKeyboard().Key(Qt::Key_Escape).Type(3000);
             EXPECT_EQ(d->editDPAccount->text(), QStringLiteral("1503"));
             EXPECT_TRUE(d->isVisible());
             ClerkKeyboard().Key(Qt::Key_Return).Type(3000);
             EXPECT_TRUE(d->isVisible());
             EXPECT_NE(QApplication::focusWidget(), d->editDPAccount);
             d->btnOK->click();
         }, mrOk, "1503", nullptr},
    };
    QWidget owner;
    owner.show();
    for (const DPAccountCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TMemTable accounts;
        accounts.AddField<TStringField>(QStringLiteral("GLACCOUNT"), 30);
        accounts.AddField<TStringField>(QStringLiteral("ACCOUNTNAME"), 60);
        accounts.Open();
        for (const auto& [number, name] : {std::pair{"1503", "Uang muka pembelian"}, {"1504", "Uang muka lain"}}) {
            accounts.Append();
            accounts.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QString::fromLatin1(number));
            accounts.FieldByName(QStringLiteral("ACCOUNTNAME"))->SetAsString(QString::fromLatin1(name));
            accounts.Post();
        }
        TMemTable row;
        TField* account = row.AddField<TStringField>(QStringLiteral("DPACCOUNT"), 30);
        row.Open();
        row.Append();
        if (*c.Held)
            account->SetAsString(QString::fromLatin1(c.Held));
        row.Post();
        if (c.Message && QLatin1String(c.Message) == QLatin1String("refused"))
            account->OnValidate = [](TField* f) {
                if (f->AsString() == QLatin1String("1504"))
                    throw Exception(QStringLiteral("refused"));
            };
        TDataSource accountSource(&accounts);
        TDataSource rowSource(&row);
        Dialogs.Restart();
        if (c.Message)
            Dialogs.Answer(mrOk);
        auto dialog = std::make_unique<TfrmDPAccount>(&owner);
        dialog->SetAccounts(&accountSource);
        dialog->SetDPSource(&rowSource);
        WhenModalShown<TfrmDPAccount>(&owner, [&](TfrmDPAccount* d) { c.Clerk(d); });
        EXPECT_EQ(dialog->ShowModal(), c.Result);
        if (row.State() != TDataSetState::dsBrowse)
            row.Post();
        EXPECT_EQ(account->AsString(), QString::fromLatin1(c.Left));
        if (c.Message) {
            ASSERT_EQ(Dialogs.Messages().size(), 1);
            EXPECT_EQ(Dialogs.Messages()[0], QLatin1String(c.Message) == QLatin1String(Accounts::DollarPurchaseAdvance) ? notFound
                                                                                              : QStringLiteral("refused"));
        } else {
            EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        }
    }
}

// The "DP Account" dialog takes the workstation's preferred fonts when it is made: large fonts
// and the font name of the preferences, on its own settings component.
TEST_F(VendorPaymentWindowTest, TheDownPaymentAccountDialogTakesThePreferredFonts)
{
    coretest::SettingsSandbox sandbox;
    TRegIniFile reg(QString::fromLatin1(KestrovaRegistryKey));
    reg.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("FontLarge"), true);
    reg.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"), QStringLiteral("Tahoma"));
    QWidget owner;
    QPointer<TfrmDPAccount> dialog = CreateForm<TfrmDPAccount>(&owner);
    ASSERT_TRUE(dialog);
    auto* property = dialog->findChild<TNvFormProperty*>();
    ASSERT_NE(property, nullptr);
    EXPECT_TRUE(property->LargeFont());
    EXPECT_EQ(property->FontName(), QStringLiteral("Tahoma"));
    delete dialog.data();
}

// A discount typed on a bill the payment does not pay yet is refused (there is no payment for it
// to lower); selecting every bill pays the whole owing, and a discount typed then lowers the
// money paid while the bill still settles in full. One another user holds stops the selection
// with its message and the menu keeps offering to select.
TEST_F(VendorPaymentWindowTest, SelectingEveryBillPaysWhatTheDiscountLeaves)
{
    const int bill = BillOf("10000");
    OpenPayment();
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColDiscount);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("500")).Key(Qt::Key_Tab).Text(QString(Accounts::OfficeExpense)).Key(Qt::Key_Tab).Type(5000));
    QApplication::processEvents();
    EXPECT_TRUE(Dialogs.Messages().contains(MSG_PI_DISCOUNT_OVER_OWING.Text())) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Cheque->Module().Allocations().empty());
    Cheque->popSelectInvoice->trigger();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    EXPECT_EQ(Cheque->Module().Allocations()[0].PaymentAmount, C("10000"));
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColDiscount);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("500")).Key(Qt::Key_Tab).Text(QString(Accounts::OfficeExpense)).Key(Qt::Key_Tab).Type(5000));
    QApplication::processEvents();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    EXPECT_EQ(Cheque->Module().Allocations()[0].PaymentAmount, C("9500"));
    EXPECT_EQ(Cheque->Module().Allocations()[0].Discount(), C("500"));
    EXPECT_EQ(Cheque->Module().Allocations()[0].Settled(), C("10000"));
    EXPECT_EQ(Cheque->popSelectInvoice->text(), PaymentText::DESELECT_ALL.Text());
    Cheque->popSelectInvoice->trigger();
    EXPECT_TRUE(Cheque->Module().Allocations().empty());
    Cheque->Module().Cancel();
    Cheque.reset();

    // Another user holds the bill.
    auto other = OpenCompany(Company.Path());
    auto holder = Payment(-1, Vendor, other.get());
    holder->SetInvoicePayment(bill, C("1000"));
    OpenPayment();
    Dialogs.Answer(mrOk);
    const size_t asked = Dialogs.Questions().size();
    Cheque->popSelectInvoice->trigger();
    ASSERT_EQ(Dialogs.Questions().size(), asked + 1);
    EXPECT_TRUE(Cheque->Module().Allocations().empty());
    EXPECT_EQ(Cheque->popSelectInvoice->text(), PaymentText::SELECT_ALL.Text());
    Cheque->Module().Cancel();
    holder.reset();
}

// What the clerk types in a bill's amount is what it settles before withholding: a bill of 1,000
// before tax with PPh 23 at 2 % typed 500 withholds 20 and pays 480; a discount of 30 typed then
// lowers the money paid to 450 while the bill still settles 500. The stored allocation and the
// journal say the same, and the bill owes what the allocation did not settle.
TEST_F(VendorPaymentWindowTest, ADiscountLowersThePaymentAndTheBillSettlesWhatWasTyped)
{
    const int bill = BillOf("1000");
    OpenPayment();
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("500")).Key(Qt::Key_Tab).Type(3000));
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColInvoiceNo);
    WhenShown<TfrmSelectPPh23>([&](TfrmSelectPPh23* d) {
        d->cboPPH23->setCurrentIndex(d->cboPPH23->findData(3));
        d->BitBtn1->click();
    });
    Cheque->PPh231->trigger();
    QApplication::setActiveWindow(Cheque.get());
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const auto& a = Cheque->Module().Allocations()[0];
    ASSERT_EQ(a.PPh23Amount, C("20"));
    // Typed again: still the amount before withholding.
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("500")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Cheque->Module().Allocations()[0].PaymentAmount, C("480"));
    EXPECT_EQ(Cheque->Module().Allocations()[0].Settled(), C("500"));
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColDiscount);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("30")).Key(Qt::Key_Tab).Text(QString(Accounts::OfficeExpense)).Key(Qt::Key_Tab).Type(5000));
    QApplication::processEvents();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cheque->Module().Allocations()[0].PaymentAmount, C("450"));
    EXPECT_EQ(Cheque->Module().Allocations()[0].Discount(), C("30"));
    EXPECT_EQ(Cheque->Module().Allocations()[0].PPh23Amount, C("20"));
    EXPECT_EQ(Cheque->Module().Header().ChequeAmount, C("450"));
    QApplication::setActiveWindow(Cheque.get());
    Cheque->editChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select sum(PAYMENTAMOUNT) from APINVCHQ")), C("450"));
    EXPECT_EQ(Read(QStringLiteral("select sum(DISCOUNT) from APINVCHQ")), C("30"));
    EXPECT_EQ(Read(QStringLiteral("select sum(PPH23AMOUNT) from APINVCHQ")), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ")), C("450"));
    const Currency settled = Read(QStringLiteral("select sum(PAYMENTAMOUNT + DISCOUNT + PPH23AMOUNT) from APINVCHQ"));
    EXPECT_EQ(settled, C("500"));
    EXPECT_EQ(Read(QStringLiteral("select INVOICEAMOUNT - OWING from APINV where APINVOICEID = %1").arg(bill)), settled);
    const int gl = Cheque->Module().Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::Payable), C("500"));
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("-30"));
    EXPECT_EQ(JournalAmount(gl, Accounts::Cash), C("-450"));
    ExpectBooksBalance();
}

// Ctrl+Enter on a paid bill's amount opens its discount lines with the bill's number, terms and
// owing: two lines on two accounts, typed and added with Ctrl+Insert, become the bill's discount;
// the payment settles the bill with them and stores both lines.
TEST_F(VendorPaymentWindowTest, TheDiscountDialogTakesTwoLinesOnTwoAccounts)
{
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, DISCPC, DISCDAYS, NETDAYS, TERMNAME) values (5, '2', 10, 30, '2/10 n30')"));
    const int bill = BillOf("10000");
    Exec(QStringLiteral("update APINV set TERMSID = 5 where APINVOICEID = %1").arg(bill));
    Commit();
    OpenPayment();
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("10000")).Key(Qt::Key_Tab).Type(3000));
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    QString number, term, owing;
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then([&] {
                        auto* d = qobject_cast<TfrmDiscountInfo*>(QApplication::activeModalWidget());
                        ASSERT_TRUE(d);
                        number = d->lblInvoiceNoValue->text();
                        term = d->lblTermValue->text();
                        owing = d->lblOwingValue->text();
                    })
                    // A second line first, then both typed.
                    .Key(Qt::Key_Insert, Qt::ControlModifier)
                    .Text(QStringLiteral("300"))
                    .Key(Qt::Key_Tab)
                    .Text(QString(Accounts::OfficeExpense))
                    .Then([&] {
                        auto* d = qobject_cast<TfrmDiscountInfo*>(QApplication::activeModalWidget());
                        ASSERT_TRUE(d);
                        d->grdDiscount->setCurrentCell(1, 0);
                    })
                    .Text(QStringLiteral("200"))
                    .Key(Qt::Key_Tab)
                    .Text(QString(Accounts::FreightExpense))
                    .Then([&] {
                        if (auto* d = qobject_cast<TfrmDiscountInfo*>(QApplication::activeModalWidget())) {
                            d->grdDiscount->setCurrentCell(0, 0);
                            d->btnOK->click();
                        }
                    })
                    .Type(8000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(number, Cheque->DBGrid1->item(0, TfrmAPCheque::ColInvoiceNo)->text());
    EXPECT_EQ(term, QStringLiteral("2/10 n30"));
    EXPECT_TRUE(owing.contains(QStringLiteral("10"))) << owing.toStdString();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    ASSERT_EQ(Cheque->Module().Allocations()[0].Discounts.size(), 2u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cheque->Module().Allocations()[0].Discount(), C("500"));
    // The bill settles what was typed; the discount lowers the money paid.
    EXPECT_EQ(Cheque->Module().Allocations()[0].PaymentAmount, C("9500"));
    QApplication::setActiveWindow(Cheque.get());
    Cheque->editChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINVCHQ_DISC")), 2);
    EXPECT_EQ(Read(QStringLiteral("select DISCOUNT from APINVCHQ_DISC where DISCACCOUNT = '6101'")), C("200"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), Currency());
    const int gl = Cheque->Module().Header().GLHistID;
    EXPECT_EQ(JournalAmount(gl, Accounts::OfficeExpense), C("-300"));
    EXPECT_EQ(JournalAmount(gl, Accounts::FreightExpense), C("-200"));
    ExpectBooksBalance();
}

// The discount dialog of a rupiah bill offers the accounts a discount may go to: kinds other than
// receivable, payable, cash and bank, other assets and liabilities in rupiah, the rupiah
// receivable; never a payable, a bank, or a receivable or an advance in dollars.
TEST_F(VendorPaymentWindowTest, TheDiscountDialogOffersTheAccountsOfThePaymentsCurrency)
{
    BillOf("10000");
    OpenPayment();
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    const QStringList offered = OfferedDiscountAccounts();
    for (const char* account : {Accounts::OfficeExpense, Accounts::Receivable, Accounts::PurchaseAdvance, Accounts::VATOut,
                                Accounts::Inventory})
        EXPECT_TRUE(offered.contains(QString::fromLatin1(account))) << account;
    for (const char* account : {Accounts::Payable, Accounts::DollarPayable, Accounts::Cash, Accounts::DollarBank,
                                Accounts::DollarReceivable, Accounts::DollarPurchaseAdvance, Accounts::SuspendedCash})
        EXPECT_FALSE(offered.contains(QString::fromLatin1(account))) << account;
}

// Another vendor's number typed while a bill is paid, or a number nobody has, is refused with
// its message; the focus stays in the vendor's number, which shows the payment's own again.
// Typing the same number again changes nothing.
TEST_F(VendorPaymentWindowTest, AVendorRefusedKeepsTheFocusInItsNumber)
{
    BillOf("10000");
    OpenPayment();
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    struct Case {
        const char* Typed;
        QString Message;
    };
    const Case cases[] = {
        {"P21", Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {ProjectResourceString::STR_VENDOR.Text()})},
        {"X'9", Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_4.Text(),
                       {ProjectResourceString::STR_VENDNO.Text() + QStringLiteral(" 'X'9'")})},
        {"P20", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Typed);
        Dialogs.Restart();
        if (!c.Message.isEmpty())
            Dialogs.Answer(mrOk);
        Cheque->editVendorNo->setFocus();
        Cheque->editVendorNo->selectAll();
        ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(c.Typed)).Key(Qt::Key_Tab).Type(3000));
        QApplication::processEvents();
        if (c.Message.isEmpty()) {
            EXPECT_TRUE(Dialogs.Questions().empty());
        } else {
            ASSERT_EQ(Dialogs.Questions().size(), 1u);
            EXPECT_EQ(Dialogs.Questions()[0].message, c.Message);
            EXPECT_EQ(QApplication::focusWidget(), Cheque->editVendorNo);
        }
        EXPECT_EQ(Cheque->editVendorNo->text(), QStringLiteral("P20"));
        EXPECT_EQ(Cheque->Module().Header().VendorID, Vendor);
        EXPECT_EQ(Cheque->Module().Allocations().size(), 1u);
    }
    Cheque->Module().Cancel();
}

// A down payment typed into the order's cell and saved with Ctrl+S while the cell's editor is
// still open: more than the order leaves open is refused with its message and nothing is
// stored; the amount typed again goes in with the save.
TEST_F(VendorPaymentWindowTest, CtrlSWithTheDownPaymentStillInItsEditorSavesWhatWasTyped)
{
    OpenPayment();
    Cheque->SetShowPO(true);
    ASSERT_EQ(Cheque->DBGrid2->rowCount(), 1);
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPONo);
    WhenShown<TfrmDPAccount>([](TfrmDPAccount* d) {
        d->editDPAccount->setFocus();
        ClerkKeyboard().Text(QStringLiteral("1503")).Key(Qt::Key_Tab).Type(3000);
        d->btnOK->click();
    });
    Cheque->mnuDPAccnt->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->DBGrid2->item(0, TfrmAPCheque::OColDPAccount)->text() == "1503"; }, 5000));
    QApplication::setActiveWindow(Cheque.get());
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Orders().size() == 1; }, 3000))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // The tick pays what the order leaves open and is followed by its amount.
    EXPECT_EQ(Cheque->Module().Orders()[0].PaymentAmount, C("50000"));
    EXPECT_EQ(Cheque->DBGrid2->currentColumn(), int(TfrmAPCheque::OColPayment));
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPayment);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("60000")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 0);
    EXPECT_EQ(Read(QStringLiteral("select coalesce(DP, 0) from PO where POID = 3")), Currency());

    QApplication::setActiveWindow(Cheque.get());
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("25000")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from APCHEQ")), C("25000"));
    EXPECT_EQ(Read(QStringLiteral("select DP from PO where POID = 3")), C("25000"));
    EXPECT_EQ(Balance("1503"), C("25000"));
    ExpectBooksBalance();
}

// A bill's amount shows in its vendor's currency and the cheque's amount in its bank's, each
// with its currency's symbol.
TEST_F(VendorPaymentWindowTest, AmountsShowInTheirCurrencies)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Commit();
    BillOf("10000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    const QString rupiah = FormatFloat(GetCurrencyDisplayFormat(QStringLiteral("Rp")), 10000.0);
    EXPECT_TRUE(rupiah.startsWith(QStringLiteral("Rp ")));
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColInvoiceAmount)->text(), rupiah);
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    QApplication::processEvents();
    EXPECT_EQ(Cheque->txtAmountInBank->text(), rupiah);
    Cheque->Module().Cancel();
}

// The bank balance is what the account holds at the cheque's date: a payment made later is not
// in it for a cheque dated before that payment.
TEST_F(VendorPaymentWindowTest, TheBankBalanceIsTheAccountsAtTheChequesDate)
{
    const int bill = BillOf("10000");
    {
        auto pay = Payment();
        pay->SetChequeDate(EncodeDate(2026, 3, 10));
        pay->SetPaymentDate(EncodeDate(2026, 3, 10));
        pay->TogglePayment(bill);
        pay->SaveAndCommit();
    }
    BillOf("5000");
    OpenPayment();
    ASSERT_EQ(Cheque->Module().Header().BankAccount, QString(Accounts::Cash));
    const auto shown = [](double v) { return FormatFloat(QStringLiteral("#,##0.####;(#,##0.####)"), v); };
    EXPECT_EQ(Cheque->lblBankBalance->text(), shown(-10000.0));
    Cheque->editChequeDate->setFocus();
    Cheque->editChequeDate->SetDate(EncodeDate(2026, 3, 9));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Cheque->Module().Header().ChequeDate, EncodeDate(2026, 3, 9)) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cheque->lblBankBalance->text(), shown(0.0));
    Cheque->Module().Cancel();
}

// The bank account's number typed beside its list: an account nobody has, or one suspended, is
// refused with its message and the box keeps the focus showing the payment's own account; a
// cash or bank account's number is taken and the list shows its name.
TEST_F(VendorPaymentWindowTest, TheBankAccountIsTypedByItsNumber)
{
    OpenPayment();
    ASSERT_EQ(Cheque->editBankAccnt->text(), QString(Accounts::Cash));
    for (const char* refused : {"9999", Accounts::SuspendedCash, Accounts::OfficeExpense}) {
        SCOPED_TRACE(refused);
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        Cheque->editBankAccnt->setFocus();
        Cheque->editBankAccnt->selectAll();
        ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(refused)).Key(Qt::Key_Tab).Type(3000));
        QApplication::processEvents();
        EXPECT_EQ(Dialogs.Questions().size(), 1u);
        EXPECT_EQ(QApplication::focusWidget(), Cheque->editBankAccnt);
        EXPECT_EQ(Cheque->editBankAccnt->text(), QString(Accounts::Cash));
        EXPECT_EQ(Cheque->Module().Header().BankAccount, QString(Accounts::Cash));
    }
    Exec(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, PARENTACCOUNT) values ('1105', "
                        "'Bank Mandiri', 7, 1, '1100')"));
    Commit();
    Cheque.reset();
    OpenPayment();
    Dialogs.Restart();
    // The vendor typed, Tab past its name reaches the bank's number before the bank's name, as
    // they stand; the number typed over the one offered.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(QApplication::focusWidget(), Cheque->editBankAccnt);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1105")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(QApplication::focusWidget(), Cheque->cboBank);
    EXPECT_TRUE(Dialogs.Questions().empty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cheque->Module().Header().BankAccount, QStringLiteral("1105"));
    EXPECT_EQ(Cheque->cboBank->currentText(), QStringLiteral("Bank Mandiri"));
    Cheque->Module().Cancel();
}

namespace {

// A dollar bill of the dollar vendor at 14,000: 2 x 10 dollars, no tax.
int DollarBill(std::unique_ptr<TdmAPInvoice> dm)
{
    dm->SetRate(C("14000"));
    dm->SetInvoiceIsTaxable(false);
    dm->SaveAndCommit();
    return dm->Header().APInvoiceID;
}

} // namespace

// The rate of a vendor in a foreign currency is asked as the vendor is typed, in the clerk's
// language: 0 is refused with its message and asked again, the rate given is the payment's and
// goes into its journal; a rupiah vendor paid from the dollar account is asked the account's
// rate, and Esc leaves the rate the question showed.
TEST_F(VendorPaymentWindowTest, TheRateOfAForeignVendorOrAccountIsAskedOfTheClerk)
{
    const int bill = DollarBill(Invoice({{"B", "2", "10"}}, DollarVendor));
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
    Cheque->show();
    Cheque->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
    Cheque->editVendorNo->setFocus();
    QStringList asked;
    Dialogs.Answer(mrOk);
    AnswerRate(QStringLiteral("0"), &asked);
    QTimer::singleShot(400, [&] { AnswerRate(QStringLiteral("15250"), &asked); });
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 2 && !QApplication::activeModalWidget(); }, 5000))
        << asked.join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(asked[0], QStringLiteral("Harap tetapkan kurs untuk mata uang USD"));
    EXPECT_EQ(asked[1], asked[0]);
    EXPECT_TRUE(Dialogs.Messages().contains(QStringLiteral("Kurs tidak boleh Nol!")))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cheque->Module().Header().Rate, C("15250"));
    EXPECT_EQ(Cheque->editRate->text(), QStringLiteral("15,250"));

    // The bill paid at the rate given, saved with Ctrl+S.
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select RATE from APCHEQ")), C("15250"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("0"));
    const int journal = Rows(QStringLiteral("select GLHISTID from APCHEQ"));
    EXPECT_EQ(JournalAmount(journal, Accounts::DollarBank), C("-305000"));
    EXPECT_EQ(JournalAmount(journal, Accounts::DollarBank, true), C("-20"));
    EXPECT_EQ(JournalAmount(journal, Accounts::RealizedGainLoss), C("25000"));

    // A new payment of the rupiah vendor from the dollar account: the account's rate is asked.
    Cheque->btnNext->click();
    ASSERT_TRUE(Cheque->Module().IsNewPayment());
    Cheque->editVendorNo->setFocus();
    Cheque->editVendorNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Cheque->Module().Header().VendorID, Vendor);
    EXPECT_EQ(asked.size(), 2) << "a rupiah vendor is asked no rate";
    AnswerRate(QString(), &asked);
    Cheque->editBankAccnt->setFocus();
    Cheque->editBankAccnt->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::DollarBank)).Key(Qt::Key_Tab).Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked.size() == 3 && !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(asked[2], QStringLiteral("Harap tetapkan kurs untuk mata uang USD"));
    EXPECT_EQ(Cheque->Module().Header().BankAccount, QString(Accounts::DollarBank));
    EXPECT_EQ(Cheque->Module().Header().Rate, C("15000"));
    EXPECT_EQ(Cheque->editRate->text(), QStringLiteral("15,000"));
    Cheque->Module().Cancel();
    ExpectBooksBalance();
}

// The payment's department and project boxes stay hidden, as the payment module says after
// every open; what the department and project pages answer with (a department made there, the
// project) is the payment's, a suspended one is refused, and both are saved with the payment
// and on its journal's exchange difference.
TEST_F(VendorPaymentWindowTest, TheDepartmentAndProjectAnsweredAreSavedWithThePayment)
{
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME, SUSPENDED) values (8, 'D-8', 'Tutup', 1)"));
    Commit();
    DollarBill(Invoice({{"B", "2", "10"}}, DollarVendor));
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
    Cheque->show();
    Cheque->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
    for (QWidget* w : std::initializer_list<QWidget*>{Cheque->lblDept, Cheque->lcDept, Cheque->lblProject, Cheque->lcProject})
        EXPECT_FALSE(w->isVisible()) << w->objectName().toStdString();
    EXPECT_EQ(static_cast<TNewEntryCombo*>(Cheque->lcDept)->NewEntryText, QStringLiteral("<Departemen Baru>"));
    EXPECT_EQ(static_cast<TNewEntryCombo*>(Cheque->lcProject)->NewEntryText, QStringLiteral("<Proyek Baru>"));
    EXPECT_GE(Cheque->lcDept->findData(5), 1);
    EXPECT_LT(Cheque->lcDept->findData(8), 0) << "a suspended department is not offered";
    EXPECT_GE(Cheque->lcProject->findData(6), 1);
    Cheque->editVendorNo->setFocus();
    AnswerRate(QStringLiteral("15250"), nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Header().Rate == C("15250"); }, 5000));

    // The department page made D-7 and answers with it; the project page with P-6; a
    // suspended department and an answer without one change nothing.
    Exec(QStringLiteral("insert into DEPARTMENT (DEPTID, DEPTNO, DEPTNAME) values (7, 'D-7', 'Gudang')"));
    Commit();
    ASSERT_TRUE(PostMessage(Cheque->Handle(), 2054, 0, 7));
    ASSERT_TRUE(PostMessage(Cheque->Handle(), 2055, 0, 6));
    QTest::qWait(100);
    EXPECT_EQ(Cheque->Module().Header().DeptID, 7);
    EXPECT_EQ(Cheque->Module().Header().ProjectID, 6);
    EXPECT_EQ(Cheque->lcDept->currentData().toInt(), 7);
    EXPECT_EQ(Cheque->lcProject->currentData().toInt(), 6);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(PostMessage(Cheque->Handle(), 2054, 0, 8));
    ASSERT_TRUE(PostMessage(Cheque->Handle(), 2055, 0, 0));
    QTest::qWait(100);
    EXPECT_TRUE(Dialogs.Messages().contains(QStringLiteral("Departemen 'D-8' tidak ditemukan")))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cheque->Module().Header().DeptID, 7);
    EXPECT_EQ(Cheque->Module().Header().ProjectID, 6);

    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select DEPTID from APCHEQ")), 7);
    EXPECT_EQ(Rows(QStringLiteral("select PROJECTID from APCHEQ")), 6);
    const int journal = Rows(QStringLiteral("select GLHISTID from APCHEQ"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GLHIST where GLHISTID = %1 and GLACCOUNT = '7101' and DEPTID = 7 "
                                  "and PROJECTID = 6")
                       .arg(journal)),
              1);
    // Opened again, the payment shows them (still hidden).
    const int id = Cheque->Module().Header().ChequeID;
    Cheque.reset();
    OpenPayment(id);
    EXPECT_EQ(Cheque->lcDept->currentData().toInt(), 7);
    EXPECT_EQ(Cheque->lcProject->currentData().toInt(), 6);
    EXPECT_FALSE(Cheque->lcDept->isVisible());
    ExpectBooksBalance();
}

// The amount cells show amounts in the currency's format, exactly to the last of the four
// decimals; an amount cell's editor starts with the bare number, and what the
// clerk types (Ctrl+S with the editor still open) is stored exactly.
TEST_F(VendorPaymentWindowTest, AmountCellsShowAsAmountsAndKeepEveryDecimal)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Commit();
    const int bill = BillOf("9876543210.5677");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColInvoiceAmount)->text(), QStringLiteral("Rp 9,876,543,210.5677"));
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColOwing)->text(), QStringLiteral("9,876,543,210.5677"));
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    QApplication::processEvents();
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColPayment)->text(), QStringLiteral("Rp 9,876,543,210.5677"));
    EXPECT_EQ(Cheque->Module().Header().ChequeAmount, C("9876543210.5677"));
    // F2 opens the cell's editor on the bare number; Esc leaves the amount as it was.
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    QString edited;
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_F2)
                    .Then([&] {
                        if (auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget()))
                            edited = e->text();
                    })
                    .Key(Qt::Key_Escape)
                    .Type(3000));
    EXPECT_EQ(edited, QStringLiteral("9876543210.5677"));
    EXPECT_EQ(Cheque->Module().Allocations().at(0).PaymentAmount, C("9876543210.5677"));
    // A typed amount, saved with its editor still open.
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9876543210.5001")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from APINVCHQ")), C("9876543210.5001"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("0.0676"));
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColPayment)->text(), QStringLiteral("Rp 9,876,543,210.5001"));
    EXPECT_EQ(Cheque->txtAmountInBank->text(), QStringLiteral("Rp 9,876,543,210.5001"));
    ExpectBooksBalance();
}

// The status of a reconciled, voided payment is in the clerk's language: Indonesian on a new
// installation.
TEST_F(VendorPaymentWindowTest, ThePaymentsStatusIsInTheClerksLanguage)
{
    const int bill = BillOf("10000");
    auto pay = Payment();
    pay->TogglePayment(bill);
    pay->SetInvoicePayment(bill, C("1000"));
    pay->SaveAndCommit();
    const int id = pay->Header().ChequeID;
    pay.reset();
    Exec(QStringLiteral("update APCHEQ set RECONCILED = 1, VOID = 1 where CHEQUEID = %1").arg(id));
    Commit();
    testsupport::ScopedIndonesianMessages indonesian;
    OpenPayment(id);
    bool flag = false;
    EXPECT_EQ(Cheque->Module().GetStatusText(flag), QStringLiteral("Direkonsiliasi - Batal"));
    EXPECT_TRUE(flag);
    Cheque.reset();
}

// A stored payment whose vendor and bank account were suspended since it was made shows them in
// its boxes all the same.
TEST_F(VendorPaymentWindowTest, AStoredPaymentShowsItsVendorAndBankSuspendedSince)
{
    const int bill = BillOf("10000");
    auto pay = Payment();
    pay->SetInvoicePayment(bill, C("1000"));
    pay->SaveAndCommit();
    const int id = pay->Header().ChequeID;
    pay.reset();
    Exec(QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = %1").arg(Vendor));
    Exec(QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '%1'").arg(QString(Accounts::Cash)));
    Commit();
    OpenPayment(id);
    EXPECT_EQ(Cheque->cboVendor->currentData().toInt(), Vendor);
    EXPECT_EQ(Cheque->cboVendor->currentText(), QStringLiteral("CV Pemasok - P20"));
    EXPECT_EQ(Cheque->cboBank->currentData().toString(), QString(Accounts::Cash));
    EXPECT_EQ(Cheque->cboBank->currentText(), QStringLiteral("Cash"));
    EXPECT_FALSE(Cheque->Module().IsModified());
    Cheque.reset();
}

// Another clerk changes the payment the window shows: the clerk's next keystroke tells him so and
// shows the payment as it stands now; what he types then is made to that payment.
TEST_F(VendorPaymentWindowTest, AnotherClerksChangeIsToldAtTheNextKeystrokeAndShown)
{
    const int bill = BillOf("10000");
    auto pay = Payment();
    pay->SetInvoicePayment(bill, C("1000"));
    pay->SaveAndCommit();
    const int id = pay->Header().ChequeID;
    pay.reset();
    OpenPayment(id);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return Cheque->Module().Events() && !Cheque->Module().Events()->AwaitingFirstAnswer();
    }));
    auto other = testsupport::OpenCompany(Company.Path());
    {
        auto theirs = Payment(id, Vendor, other.get());
        theirs->SetChequeNo(QStringLiteral("C-9"));
        theirs->SaveAndCommit();
    }
    ASSERT_TRUE(testsupport::WaitFor([&] { return Cheque->Module().ChangedByAnotherUser(); }));
    Dialogs.Answer(mrOk);
    Cheque->editDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("x")).Key(Qt::Key_Tab).Type(3000));
    QApplication::processEvents();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_TRANSACTIONHASCAHANGED.Text());
    EXPECT_EQ(Dialogs.Questions()[0].type, TMsgDlgType::mtInformation) << "told, not refused";
    EXPECT_EQ(Cheque->editChequeNo->text(), QStringLiteral("C-9")) << "shown as it stands now";
    EXPECT_EQ(Cheque->Module().Header().ChequeNo, QStringLiteral("C-9"));
    Cheque->editDescription->setFocus();
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("Lunas"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_S, Qt::ControlModifier)
                    .Type(3000));
    QApplication::processEvents();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where CHEQUEID = %1 and CHEQUENO = 'C-9' and DESCRIPTION = "
                                  "'Lunas'")
                       .arg(id)),
              1);
    Cheque.reset();
    other.reset();
}

// The clerk's own save sounds the payment's event as well: it is no other clerk's change, and his
// next keystrokes in the same payment go on without a word; a second save stores them.
TEST_F(VendorPaymentWindowTest, TheClerksOwnSaveIsNotToldAsAnotherClerksChange)
{
    const int bill = BillOf("10000");
    auto pay = Payment();
    pay->SetInvoicePayment(bill, C("1000"));
    pay->SaveAndCommit();
    const int id = pay->Header().ChequeID;
    pay.reset();
    OpenPayment(id);
    ASSERT_TRUE(testsupport::WaitFor([&] {
        return Cheque->Module().Events() && !Cheque->Module().Events()->AwaitingFirstAnswer();
    }));
    for (const QString& text : {QStringLiteral("Pertama"), QStringLiteral("Kedua")}) {
        SCOPED_TRACE(text.toStdString());
        Cheque->editDescription->setFocus();
        ASSERT_TRUE(ClerkKeyboard()
                        .Key(Qt::Key_A, Qt::ControlModifier)
                        .Text(text)
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_S, Qt::ControlModifier)
                        .Type(3000));
        // Time for the event of the save to reach this window's listener.
        testsupport::WaitFor([&] { return Cheque->Module().ChangedByAnotherUser(); }, 1500);
        QApplication::processEvents();
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where CHEQUEID = %1 and DESCRIPTION = '%2'").arg(id).arg(text)), 1);
    }
    Cheque.reset();
}

// A payment reconciled with the bank's statement shows its stamp, one that is not shows none;
// Delete in the bank list takes the account off the payment, which is then refused at the save
// until an account is chosen again.
TEST_F(VendorPaymentWindowTest, TheReconciledStampAndABankTakenOffWithDelete)
{
    const int bill = BillOf("10000");
    int reconciled = 0, open = 0;
    for (int* id : {&reconciled, &open}) {
        auto pay = Payment();
        pay->TogglePayment(bill);
        pay->SetInvoicePayment(bill, C("1000"));
        pay->SaveAndCommit();
        *id = pay->Header().ChequeID;
    }
    Exec(QStringLiteral("update APCHEQ set RECONCILED = 1 where CHEQUEID = %1").arg(reconciled));
    Commit();
    OpenPayment(reconciled);
    EXPECT_TRUE(Cheque->ImagePaid->isVisible());
    ShotOfWindow(Cheque.get(), "vendor-payment-reconciled");
    bool flag = false;
    EXPECT_EQ(Cheque->Module().GetStatusText(flag), PaymentText::RECONCILED.Text());
    EXPECT_TRUE(flag);
    Cheque.reset();
    OpenPayment(open);
    EXPECT_FALSE(Cheque->ImagePaid->isVisible());

    Cheque->cboBank->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_TRUE(Cheque->Module().Header().BankAccount.isEmpty());
    EXPECT_TRUE(Cheque->editBankAccnt->text().isEmpty());
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    QApplication::processEvents();
    EXPECT_TRUE(Cheque->Module().IsModified());
    EXPECT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APCHEQ where CHEQUEID = %1 and BANKACCNT = '1101'").arg(open)), C("1"));
    Cheque->editBankAccnt->setFocus();
    ASSERT_TRUE(
        ClerkKeyboard().Text(QString(Accounts::Cash)).Key(Qt::Key_Tab).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    QApplication::processEvents();
    EXPECT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ExpectBooksBalance();
}

// The order grid's menu opens the down-payment account dialog and the settlement dialog through
// the window's own messages: a message posted by anyone opens them the same way.
TEST_F(VendorPaymentWindowTest, TheOrderDialogsOpenThroughTheWindowsMessages)
{
    OpenPayment();
    Cheque->SetShowPO(true);
    ASSERT_GE(Cheque->DBGrid2->rowCount(), 1);
    Cheque->DBGrid2->setFocus();
    Cheque->DBGrid2->setCurrentCell(0, TfrmAPCheque::OColPONo);
    bool shown = false;
    WhenShown<TfrmDPAccount>([&](TfrmDPAccount* d) {
        shown = true;
        d->close();
    });
    ASSERT_TRUE(PostMessage(Cheque->Handle(), 2051));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown && !QApplication::activeModalWidget(); }, 5000));
    // With no earlier down payment of the order there is nothing to settle: no dialog.
    ASSERT_TRUE(PostMessage(Cheque->Handle(), 2053));
    QTest::qWait(200);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    Cheque->Module().Cancel();
}

// A dollar vendor's withholding is worked out in rupiah at the fiscal rate the clerk types in
// the PPh 23 dialog: saved with the allocation, on the journal's withholding line, and read
// back when the payment is opened again.
TEST_F(VendorPaymentWindowTest, TheFiscalRateOfADollarWithholdingIsTheClerks)
{
    bool editable = false;
    Currency shown;
    WithholdOnADollarBill("14000", "15000", "15250", "15500", editable, shown);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(editable);
    EXPECT_EQ(shown, C("15000"));
    EXPECT_EQ(Read(QStringLiteral("select PPH23FISCALRATE from APINVCHQ")), C("15500"));
    const int journal = Rows(QStringLiteral("select GLHISTID from APCHEQ"));
    EXPECT_EQ(JournalAmount(journal, Accounts::VATOut), C("-6200"));
    const int id = Cheque->Module().Header().ChequeID;
    Cheque.reset();
    OpenPayment(id);
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    EXPECT_EQ(Cheque->Module().Allocations()[0].FiscalRate, C("15500"));
    ExpectBooksBalance();
}

// A currency whose rate is read the other way (home units divided by it) withholds PPh 23 on the
// journal by the fiscal rate typed, divided as every other line of the payment is.
TEST_F(VendorPaymentWindowTest, AWithholdingInADividedCurrencyIsDividedByItsFiscalRate)
{
    Exec(QStringLiteral("update CURRENCY set EXCHANGERATETYPE = 1, EXCHANGERATE = 0.5 where CURRENCYID = 2"));
    Commit();
    bool editable = false;
    Currency shown;
    WithholdOnADollarBill("0.5", "0.5", "0.5", "0.25", editable, shown);
    if (HasFatalFailure())
        return;
    const int journal = Rows(QStringLiteral("select GLHISTID from APCHEQ"));
    EXPECT_EQ(JournalAmount(journal, Accounts::VATOut), C("-1.6"));
    EXPECT_EQ(JournalAmount(journal, Accounts::VATOut, true), C("-0.4"));
    EXPECT_EQ(JournalAmount(journal, Accounts::DollarPayable), C("40"));
    const QString bank = Cheque->Module().Header().BankAccount;
    EXPECT_EQ(JournalAmount(journal, bank.toLatin1().constData()), C("-39.2"));
    // The rupiah the withholding's own rate leaves against the bill's rate is realized.
    EXPECT_EQ(JournalAmount(journal, Accounts::RealizedGainLoss), C("0.8"));
    ExpectBooksBalance();
}

// A fiscal payment pays, discounts and withholds rupiah: the bills it lists are those that still
// owe rupiah (their taxes), also one whose dollars are paid already; their owing and the footer's
// are the rupiah owed, its amount cells show the rupiah's format while the bill's amount stays in
// the dollar's.
TEST_F(VendorPaymentWindowTest, AFiscalPaymentsAmountsShowInTheHomeCurrency)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = '$' where CURRENCYID = 2"));
    Commit();
    {
        auto inv = Invoice({{"B", "2", "10"}}, DollarVendor);
        inv->SetRate(C("14000"));
        inv->SetFiscalRate(C("15000"));
        inv->SetTaxes(1, 0);
        inv->SetInvoiceIsTaxable(true);
        inv->SaveAndCommit();
        // Its dollars paid; its tax is owed in rupiah still.
        auto pay = Payment(-1, DollarVendor);
        pay->TogglePayment(inv->Header().APInvoiceID);
        pay->SaveAndCommit();
    }
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV")), C("0"));
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
    Cheque->show();
    Cheque->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
    Cheque->editVendorNo->setFocus();
    AnswerRate(QString(), nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(Cheque->DBGrid1->rowCount(), 0);
    Cheque->editBankAccnt->setFocus();
    Cheque->editBankAccnt->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::Cash)).Key(Qt::Key_Tab).Type(5000));
    Cheque->chkFiscalPayment->setFocus();
    QTest::mouseClick(Cheque->chkFiscalPayment, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(Cheque->Module().Header().FiscalPayment) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    const QString dollars = Cheque->DBGrid1->item(0, TfrmAPCheque::ColInvoiceAmount)->text();
    EXPECT_TRUE(dollars.startsWith(QStringLiteral("$ "))) << dollars.toStdString();
    // 2 dollars of tax at the fiscal rate of 15,000.
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColOwing)->text(), QStringLiteral("30,000"));
    EXPECT_TRUE(Cheque->lblFooter->text().contains(QStringLiteral(" : 30,000"))) << Cheque->lblFooter->text().toStdString();
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    QApplication::processEvents();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    const Currency paid = Cheque->Module().Allocations()[0].PaymentAmount;
    EXPECT_EQ(paid, C("30000"));
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColPayment)->text(),
              FormatCurrUnits(GetCurrencyDisplayFormat(QStringLiteral("Rp")), paid.Raw(), FormatSettings()));
    EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColInvoiceAmount)->text(), dollars);
    ShotOfWindow(Cheque.get(), "vendor-payment-fiscal-amounts");
    // A fiscal payment's discount goes to accounts of the home currency: the rupiah receivable,
    // not the dollar one.
    const QStringList offered = OfferedDiscountAccounts();
    EXPECT_TRUE(offered.contains(QString::fromLatin1(Accounts::Receivable))) << offered.join(u',').toStdString();
    EXPECT_TRUE(offered.contains(QString::fromLatin1(Accounts::PurchaseAdvance))) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(QString::fromLatin1(Accounts::DollarReceivable))) << offered.join(u',').toStdString();
    EXPECT_FALSE(offered.contains(QString::fromLatin1(Accounts::DollarPayable))) << offered.join(u',').toStdString();
    Cheque->Module().Cancel();
}

// A fiscal payment of a dollar vendor whose bills owe no tax has nothing to pay: refused with
// its message, the payment stays an ordinary one.
TEST_F(VendorPaymentWindowTest, AFiscalPaymentOfBillsWithoutTaxIsRefused)
{
    DollarBill(Invoice({{"B", "2", "10"}}, DollarVendor));
    Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
    Cheque->show();
    Cheque->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
    Cheque->editVendorNo->setFocus();
    AnswerRate(QString(), nullptr);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P21")).Key(Qt::Key_Tab).Type(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Dialogs.Answer(mrOk);
    Cheque->chkFiscalPayment->setFocus();
    QTest::mouseClick(Cheque->chkFiscalPayment, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(Dialogs.Messages().contains(PaymentText::NOTHING_TO_PAY.Text()))
        << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Cheque->Module().Header().FiscalPayment);
    EXPECT_FALSE(Cheque->chkFiscalPayment->isChecked());
    EXPECT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Cheque->Module().Cancel();
}

// The vendor's number typed away, or Delete in the vendor list, takes the vendor off a payment
// that pays nothing yet: its bills go from the grid and it cannot be saved until a vendor is
// chosen again; with a bill paid the vendor stays.
TEST_F(VendorPaymentWindowTest, TheVendorIsTakenOffAPaymentThatPaysNothing)
{
    BillOf("10000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Cheque->editVendorNo->setFocus();
    Cheque->editVendorNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Cheque->Module().Header().VendorID, 0) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cheque->DBGrid1->rowCount(), 0);
    EXPECT_TRUE(Dialogs.Questions().empty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    Cheque->editVendorNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Cheque->Module().Header().VendorID, Vendor);
    Cheque->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(Cheque->Module().Header().VendorID, 0);
    EXPECT_TRUE(Cheque->editVendorNo->text().isEmpty());

    // A bill paid keeps the vendor.
    Cheque->editVendorNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    QApplication::processEvents();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    Dialogs.Answer(mrOk);
    Cheque->cboVendor->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Delete).Type(3000));
    EXPECT_EQ(Cheque->Module().Header().VendorID, Vendor);
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {ProjectResourceString::STR_VENDOR.Text()}));
    Cheque->Module().Cancel();
}

// Text that is no amount, typed over a bill's payment, is refused with the message that names
// it and leaves the payment the bill had, thousands grouped out of place included ("12,34" is
// not 1234); an amount grouped as the settings group it is taken to the last decimal and saved.
TEST_F(VendorPaymentWindowTest, TextThatIsNoAmountIsRefusedInThePaymentCell)
{
    const int bill = BillOf("10000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    QApplication::processEvents();
    const auto type = [&](const QString& text) {
        Dialogs.Restart();
        Dialogs.Answer(mrOk);
        QApplication::setActiveWindow(Cheque.get());
        Cheque->DBGrid1->setFocus();
        Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPayment);
        EXPECT_TRUE(ClerkKeyboard().Text(text).Key(Qt::Key_Return).Type(3000));
        QApplication::processEvents();
        QApplication::processEvents();
    };
    for (const char* typed : {"1.2.3", "-", "9e9", "99999999999999999999999999", "1,2,3", "12,34", "1,0000", ",500",
                              "1.234,5", "1.23456", "--5", "5-", "0x10", "1,000.5.5"}) {
        SCOPED_TRACE(typed);
        type(QString::fromLatin1(typed));
        ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
        EXPECT_EQ(Cheque->Module().Allocations().at(0).PaymentAmount, C("10000"));
        // A number finer than four decimals is told as such.
        const QString told = QLatin1String(typed) == QLatin1String("1.23456")
                                 ? Format(ProjectResourceString::MSG_TOOMANYDECIMALS.Text(), {QString::fromLatin1(typed)})
                                 : Format(ShellText::MSG_NOTAVALIDVALUE.Text(),
                                          {QLatin1Char('\'') + QString::fromLatin1(typed) + QLatin1Char('\'')});
        EXPECT_EQ(Dialogs.Messages().join(QStringLiteral(" / ")), told);
        EXPECT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColPayment)->text(), QStringLiteral("10,000"));
    }
    type(QStringLiteral("1,234.5678"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    EXPECT_EQ(Cheque->Module().Allocations().at(0).PaymentAmount, C("1234.5678"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QApplication::processEvents();
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from APINVCHQ")), C("1234.5678"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(bill)), C("8765.4322"));
    ExpectBooksBalance();
}

// Save & New keeps the action buttons off and shows the hourglass while it saves; they come back
// as they were when it ends, and also after a save that is refused.
TEST_F(VendorPaymentWindowTest, LongCommandsTurnTheActionButtonsOffUntilTheyEnd)
{
    const int bill = BillOf("7000");
    OpenPayment();
    const std::vector<QWidget*> buttons{Cheque->btnSave, Cheque->btnNew,      Cheque->btnClose, Cheque->btnPrevious,
                                        Cheque->btnNext, Cheque->btnPreview, Cheque->btnClear, Cheque->btnJournal};
    std::vector<bool> before;
    for (QWidget* b : buttons)
        before.push_back(b->isEnabled());
    std::vector<bool> during;
    bool hourglass = false;
    const auto shown = Cheque->Module().OnSetCaptionForm;
    Cheque->Module().OnSetCaptionForm = [&](const QString& caption) {
        during.clear();
        for (QWidget* b : buttons)
            during.push_back(b->isEnabled());
        hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        shown(caption);
    };
    Cheque->Module().TogglePayment(bill);
    Cheque->btnNew->click();
    ASSERT_EQ(during.size(), buttons.size()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_FALSE(during[i]) << buttons[i]->objectName().toStdString();
        EXPECT_EQ(buttons[i]->isEnabled(), before[i]) << buttons[i]->objectName().toStdString();
    }
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Cheque->Module().IsNewPayment());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from APCHEQ")), C("1"));

    // A payment of nothing is refused; the buttons come back all the same.
    Cheque->editVendorNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Key(Qt::Key_Tab).Type(3000));
    Dialogs.Answer(mrOk);
    Cheque->btnSave->click();
    EXPECT_EQ(Dialogs.Questions().size(), 1u);
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->isEnabled(), before[i]) << buttons[i]->objectName().toStdString();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The print modes as the clerk marks them: the printer prints once with no preview, the button
// prints again in the mode marked last, a slip template picked from the menu prints through that
// one while the button prints the slip through the company's default slip (and no slip is marked
// default when the company has none); each print saves first with the action buttons off;
// Previous (even with nothing before) and Next mark the preview again.
TEST_F(VendorPaymentWindowTest, ThePrintModesPrintAsMarkedWithTheButtonsOffWhileSaving)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    const int slip = Rows(QStringLiteral("select min(TEMPLATEID) from TEMPLATE where TEMPLATETYPE = 31"));
    ASSERT_GT(slip, 0);
    Exec(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = 1 where TEMPLATEID = %1").arg(slip));
    // A second slip of the company's, told apart by a memo of its own.
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE, LAYOUT) select 9031, "
                        "TEMPLATETYPE, 'A Slip Kedua', 0, LAYOUT from TEMPLATE where TEMPLATEID = %1")
             .arg(slip));
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        ExecSQLValues(q, QStringLiteral("select LAYOUT from TEMPLATE where TEMPLATEID = 9031"), {});
        TfrxReport layout;
        layout.LoadFromString(QString::fromUtf8(q.Fields(0).AsBytes()));
        q.Close();
        TfrxReportPage* page = layout.findChildren<TfrxReportPage*>().value(0);
        ASSERT_TRUE(page);
        auto* band = new TfrxReportTitle(page);
        band->SetName(QStringLiteral("SecondTitle"));
        band->SetHeight(20);
        auto* memo = new TfrxMemoView(band);
        memo->SetName(QStringLiteral("SecondSlipMark"));
        memo->SetWidth(200);
        memo->SetHeight(18);
        memo->SetText(QStringLiteral("Kedua"));
        TemplateStore::StoreLayout(q, 9031, layout.SaveToString().toUtf8());
    }
    Commit();
    const int bill = BillOf("8000");
    BillOf("3000");
    OpenPayment();
    Cheque->Module().TogglePayment(bill);
    Cheque->Module().SetInvoicePPh23(bill, 3, QStringLiteral("BP-7"));
    for (int row = 0; row < int(Cheque->DBGrid1->rowCount()); ++row)
        if (Cheque->DBGrid1->item(row, TfrmAPCheque::ColOwing)->text() == QStringLiteral("8,000"))
            Cheque->DBGrid1->setCurrentCell(row, TfrmAPCheque::ColInvoiceNo);

    const std::vector<QWidget*> buttons{Cheque->btnSave, Cheque->btnNew,      Cheque->btnClose, Cheque->btnPrevious,
                                        Cheque->btnNext, Cheque->btnPreview, Cheque->btnClear, Cheque->btnJournal};
    std::vector<QString> onWhileSaving;
    const auto shown = Cheque->Module().OnSetCaptionForm;
    Cheque->Module().OnSetCaptionForm = [&](const QString& caption) {
        for (QWidget* b : buttons)
            if (b->isEnabled())
                onWhileSaving.push_back(b->objectName());
        shown(caption);
    };
    int printed = 0;
    SetInventoryPrinterStandIn([&](TfrxReport&) { ++printed; });
    const std::unique_ptr<void, void (*)(void*)> printerBack(&printed, [](void*) { SetInventoryPrinterStandIn({}); });
    struct Print {
        bool Preview;
        bool SecondSlip;
        int Slip;
    };
    std::vector<Print> prints;
    SetInventoryPrintHook([&](TfrxReport& report, bool preview) {
        prints.push_back({preview, report.findChild<TfrxMemoView*>(QStringLiteral("SecondSlipMark")) != nullptr,
                          report.Variables()->Contains(QStringLiteral("TypePPh23"))
                              ? report.Variables()->Value(QStringLiteral("TypePPh23")).toInt()
                              : 0});
    });
    const auto closePreviews = [] {
        while (QWidget* preview = ShownPreview())
            preview->close();
    };

    // The printer: one copy straight to it, no preview; saved first with the buttons off.
    Cheque->popPrinter->trigger();
    ASSERT_EQ(prints.size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(prints[0].Preview);
    EXPECT_EQ(printed, 1);
    EXPECT_EQ(ShownPreview(), nullptr);
    EXPECT_FALSE(Cheque->Module().IsModified());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 1);
    EXPECT_EQ(onWhileSaving, std::vector<QString>{}) << "buttons on while the print saved";
    EXPECT_EQ(Cheque->btnPreview->text(), Cheque->popPrinter->text());
    EXPECT_TRUE(Cheque->popPrinter->isChecked());
    // The button prints in the mode marked last.
    Cheque->btnPreview->click();
    ASSERT_EQ(prints.size(), 2u);
    EXPECT_FALSE(prints[1].Preview);
    EXPECT_EQ(printed, 2);

    // The slip: the company's default one is the menu's default; the second one picked prints
    // through itself, the button then through the default one.
    Q_EMIT Cheque->popPrint->aboutToShow();
    ASSERT_TRUE(Cheque->PPh23Certificate1->isEnabled());
    ASSERT_EQ(Cheque->PPh23Certificate1->actions().size(), 2);
    ASSERT_TRUE(Cheque->PPh23Certificate1->defaultAction());
    EXPECT_EQ(Cheque->PPh23Certificate1->defaultAction()->objectName(), QStringLiteral("PPh23Template%1").arg(slip));
    QAction* second = Cheque->PPh23Certificate1->findChild<QAction*>(QStringLiteral("PPh23Template9031"));
    ASSERT_TRUE(second);
    Cheque->editPayee->setFocus();
    Cheque->editPayee->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Toko Kedua")).Type(3000));
    onWhileSaving.clear();
    second->trigger();
    ASSERT_EQ(prints.size(), 3u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(prints[2].Preview);
    EXPECT_TRUE(prints[2].SecondSlip);
    EXPECT_EQ(prints[2].Slip, 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ where PAYEE = 'Toko Kedua'")), 1);
    EXPECT_EQ(onWhileSaving, std::vector<QString>{}) << "buttons on while the slip saved";
    EXPECT_EQ(Cheque->btnPreview->text(), PaymentText::PPH23_CAPTION.Text());
    EXPECT_TRUE(Cheque->PPh23Certificate1->menuAction()->isChecked());
    closePreviews();
    Cheque->btnPreview->click();
    ASSERT_EQ(prints.size(), 4u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(prints[3].Preview);
    EXPECT_FALSE(prints[3].SecondSlip) << "the button printed the slip picked before, not the default one";
    EXPECT_EQ(prints[3].Slip, 1);
    closePreviews();
    EXPECT_EQ(printed, 2);
    // The buttons back on.
    EXPECT_TRUE(Cheque->btnSave->isEnabled());
    EXPECT_TRUE(Cheque->btnPreview->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // No default slip in the company: none is marked the menu's default.
    Exec(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = 0 where TEMPLATETYPE = 31"));
    Commit();
    Q_EMIT Cheque->popPrint->aboutToShow();
    EXPECT_EQ(Cheque->PPh23Certificate1->actions().size(), 2);
    EXPECT_EQ(Cheque->PPh23Certificate1->defaultAction(), nullptr);

    // Previous with no payment before this one shows nothing else, and still marks the preview.
    ASSERT_TRUE(Cheque->PPh23Certificate1->menuAction()->isChecked());
    Cheque->btnPrevious->click();
    EXPECT_EQ(Cheque->Module().Header().ChequeID, Rows(QStringLiteral("select min(CHEQUEID) from APCHEQ")));
    EXPECT_TRUE(Cheque->popPreview->isChecked());
    EXPECT_EQ(Cheque->btnPreview->text(), Cheque->popPreview->text());
    // Next goes back to the preview.
    Cheque->btnNext->click();
    EXPECT_TRUE(Cheque->popPreview->isChecked());
    EXPECT_EQ(Cheque->btnPreview->text(), Cheque->popPreview->text());
}

// A template chosen in the template box lays the grids out anew, and each then starts again from
// its first column.
TEST_F(VendorPaymentWindowTest, ATemplateChosenPutsTheGridsBackOnTheirFirstColumn)
{
    CreateCompanyDefaultTemplates(Db.get(), Tr.get());
    Tr->Commit();
    Tr->StartTransaction();
    const int voucher = Rows(QStringLiteral("select min(TEMPLATEID) from TEMPLATE where TEMPLATETYPE = 10"));
    ASSERT_GT(voucher, 0);
    Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE, LAYOUT) select 9010, "
                        "TEMPLATETYPE, 'Zz Bukti Kedua', 0, LAYOUT from TEMPLATE where TEMPLATEID = %1")
             .arg(voucher));
    Exec(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN, ORDERNUMBER) "
                        "select 9010, SECTION, SEQ, CAPTION, DEFAULTCAPTION, SCREEN, ORDERNUMBER from TEMPLDET where "
                        "TEMPLATEID = %1")
             .arg(voucher));
    Commit();
    BillOf("4000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColDescription);
    const int other = Cheque->cboTemplate->findData(9010);
    ASSERT_GE(other, 0);
    ASSERT_NE(Cheque->cboTemplate->currentIndex(), other);
    Cheque->cboTemplate->setFocus();
    for (int i = 0; i < Cheque->cboTemplate->count() && Cheque->cboTemplate->currentIndex() != other; ++i)
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    ASSERT_EQ(Cheque->Module().Header().TemplateID, 9010);
    EXPECT_EQ(Cheque->DBGrid1->currentRow(), 0);
    EXPECT_EQ(Cheque->DBGrid1->currentColumn(), TfrmAPCheque::ColPay);
}

namespace {

// The middle of a column's title, where the clerk clicks it.
QPoint TitlePoint(QTableWidget* grid, int column)
{
    QHeaderView* h = grid->horizontalHeader();
    return {h->sectionViewportPosition(column) + h->sectionSize(column) / 2, h->height() / 2};
}

} // namespace

// Every title of the bills sorts them by its column, a second click the other way round: the
// typed payment, the discount and the withholding as much as the bill's own columns.
TEST_F(VendorPaymentWindowTest, EveryTitleOfTheBillsSortsThem)
{
    const int large = BillOf("10000");
    const int small = BillOf("5000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 2);
    ASSERT_EQ(Cheque->DBGrid1->item(0, TfrmAPCheque::ColOwing)->text(), QStringLiteral("10,000"));
    // The large bill pays less, takes no discount and withholds nothing.
    Cheque->Module().EnterInvoicePayment(large, C("1000"));
    Cheque->Module().EnterInvoicePayment(small, C("4000"));
    Cheque->Module().EnterInvoiceDiscounts(small, {TAPChequeDiscount{QString(Accounts::OfficeExpense), C("100")}});
    Cheque->Module().SetInvoicePPh23(small, 3, QStringLiteral("BP-3"));
    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColInvoiceNo);
    QApplication::processEvents();
    const auto firstOwing = [&] { return Cheque->DBGrid1->item(0, TfrmAPCheque::ColOwing)->text(); };
    // One click at a time, as a clerk clicks (two quick ones are a double click).
    const auto clickTitle = [&](int column) {
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        Cheque->DBGrid1->scrollTo(Cheque->DBGrid1->model()->index(0, column));
        QTest::mouseClick(Cheque->DBGrid1->horizontalHeader()->viewport(), Qt::LeftButton, {},
                          TitlePoint(Cheque->DBGrid1, column));
        QApplication::processEvents();
    };
    for (int column : {int(TfrmAPCheque::ColPayment), int(TfrmAPCheque::ColDiscount), int(TfrmAPCheque::ColPPh23)}) {
        SCOPED_TRACE(column);
        clickTitle(column);
        EXPECT_EQ(firstOwing(), QStringLiteral("10,000"));
        clickTitle(column);
        EXPECT_EQ(firstOwing(), QStringLiteral("5,000"));
    }
    Cheque->Module().Cancel();
}

// The Pay cell ticks its bill wherever in it the clerk clicks; the ellipsis of the payment
// amount opens the bill's discount lines, that of the PPh 23 its withholding.
TEST_F(VendorPaymentWindowTest, ThePayCellTicksWhereverClickedAndTheEllipsisButtonsOpenTheDialogs)
{
    BillOf("6000");
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    QTableWidget* grid = Cheque->DBGrid1;
    const QRect pay = grid->visualRect(grid->model()->index(0, TfrmAPCheque::ColPay));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(pay.right() - 3, pay.center().y()));
    QApplication::processEvents();
    ASSERT_EQ(Cheque->Module().Allocations().size(), 1u);
    EXPECT_EQ(Cheque->Module().Allocations()[0].PaymentAmount, C("6000"));
    EXPECT_EQ(grid->currentColumn(), TfrmAPCheque::ColPayment);

    const auto ellipsis = [&]() -> QToolButton* {
        for (QToolButton* b : grid->findChildren<QToolButton*>(QStringLiteral("btnCellEllipsis")))
            if (b->isVisible())
                return b;
        return nullptr;
    };
    bool discounts = false, withholding = false;
    grid->setFocus();
    grid->setCurrentCell(0, TfrmAPCheque::ColPayment);
    QApplication::processEvents();
    QToolButton* button = ellipsis();
    ASSERT_TRUE(button);
    EXPECT_TRUE(grid->visualRect(grid->model()->index(0, TfrmAPCheque::ColPayment)).contains(button->geometry().center()));
    ShotOfWindow(Cheque.get(), "vendor-payment-cell-ellipsis");
    WhenShown<TfrmDiscountInfo>([&](TfrmDiscountInfo* d) {
        discounts = true;
        d->btnCancel->click();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return discounts; }, 3000));
    // No ellipsis on the invoice number.
    grid->setCurrentCell(0, TfrmAPCheque::ColInvoiceNo);
    QApplication::processEvents();
    EXPECT_EQ(ellipsis(), nullptr);
    grid->setCurrentCell(0, TfrmAPCheque::ColPPh23);
    QApplication::processEvents();
    button = ellipsis();
    ASSERT_TRUE(button);
    WhenShown<TfrmSelectPPh23>([&](TfrmSelectPPh23* d) {
        withholding = true;
        d->close();
    });
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return withholding; }, 3000));
    Cheque->Module().Cancel();
}

// The order grid takes half the tab when shown, and again whenever the window is resized.
TEST_F(VendorPaymentWindowTest, TheOrderGridTakesHalfTheTabAgainOnEveryResize)
{
    OpenPayment();
    Cheque->resize(1000, 640);
    QApplication::processEvents();
    Cheque->SetShowPO(true);
    QApplication::processEvents();
    ASSERT_TRUE(Cheque->DBGrid2->isVisible());
    const auto half = [&] { return std::abs(Cheque->DBGrid2->height() - (Cheque->Splitter1->height() + 1) / 2) <= 4; };
    EXPECT_TRUE(half()) << Cheque->DBGrid2->height() << " of " << Cheque->Splitter1->height();
    // The clerk drags the splitter down; a resize puts the orders back on half.
    Cheque->Splitter1->setSizes({Cheque->Splitter1->height() - 60, 60});
    QApplication::processEvents();
    ASSERT_FALSE(half());
    Cheque->resize(1000, 720);
    QApplication::processEvents();
    EXPECT_TRUE(half()) << Cheque->DBGrid2->height() << " of " << Cheque->Splitter1->height();
    Cheque->SetShowPO(false);
    EXPECT_FALSE(Cheque->DBGrid2->isVisible());
}

// Show Invoice (and a double click on the bill) opens the bill through its page, which asks
// for the right to look at purchase invoices.
TEST_F(VendorPaymentWindowTest, ShowInvoiceOpensTheBillThroughItsPageAndItsRight)
{
    const int bill = BillOf("2500");
    std::unique_ptr<TdmDatabase> program;
    AttachProgramDatabase(program, Db.get());
    QStringList errors;
    RecordShownErrors(errors);
    OpenPageRegistry();
    RegisterPurchaseForms();
    struct Undo {
        std::unique_ptr<TdmDatabase>& Program;
        ~Undo()
        {
            SetApplicationExceptionHandler({});
            DeleteOpenForms();
            FreeRegisterShowPage();
            FreeUserPrivilage();
            DetachProgramDatabase(Program);
        }
    } undo{program};
    const auto shownBill = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmAPInvoice*>(w); f && f->isVisible())
                return f;
        return static_cast<TfrmAPInvoice*>(nullptr);
    };
    // A clerk who may pay vendors but not look at their bills.
    Exec(QStringLiteral("update USERS set PURCHASEV = 0, PURCHASEE = 0 where USERID = %1").arg(Clerk));
    Commit();
    SignInUser(Clerk);
    OpenPayment();
    ASSERT_EQ(Cheque->DBGrid1->rowCount(), 1);
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColInvoiceNo);
    Cheque->ShowInvoice1->trigger();
    QApplication::processEvents();
    EXPECT_EQ(shownBill(), nullptr);
    // The page's refusal is the one shown.
    EXPECT_EQ(errors.size(), 1) << errors.join(u'|').toStdString();
    Cheque.reset();

    Exec(QStringLiteral("update USERS set PURCHASEV = 1 where USERID = %1").arg(Clerk));
    Commit();
    SignInUser(Clerk);
    OpenPayment();
    const QRect cell = Cheque->DBGrid1->visualRect(Cheque->DBGrid1->model()->index(0, TfrmAPCheque::ColInvoiceNo));
    errors.clear();
    QTest::mouseClick(Cheque->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(Cheque->DBGrid1->viewport(), Qt::LeftButton, {}, cell.center());
    TfrmAPInvoice* shown = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (shown = shownBill()) != nullptr; }, 5000))
        << errors.join(u'|').toStdString() << Dialogs.Messages().join(u'|').toStdString();
    EXPECT_EQ(shown->Module().Header().APInvoiceID, bill);
    Cheque->Module().Cancel();
    Cheque.reset();
}

// The payment's number takes typing only where the company lets its clerks edit document
// numbers; otherwise each key is refused in the clerk's language and the number stays.
TEST_F(VendorPaymentWindowTest, ThePaymentNumberIsTypedOnlyWithTheRightToEditNumbers)
{
    QStringList errors;
    RecordShownErrors(errors);
    struct Undo {
        ~Undo()
        {
            SetApplicationExceptionHandler({});
            FreePreferenceData();
        }
    } undo;
    QString flags = PadPreferenceFlags(QString());
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "with the right" : "without the right");
        flags[19] = right ? QLatin1Char('1') : QLatin1Char('0');
        Exec(QStringLiteral("update COMPANY set RESERVED1 = '%1'").arg(flags));
        Commit();
        if (!GetPreferenceData())
            SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadWith(Db.get(), Tr.get());
        Cheque = std::make_unique<TfrmAPCheque>(nullptr, Db.get(), -1, 0, 0, Clerk);
        Cheque->show();
        Cheque->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Cheque.get()));
        const QString before = Cheque->edtSequenceNo->text();
        Cheque->edtSequenceNo->setFocus();
        Cheque->edtSequenceNo->end(false);
        errors.clear();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9")).Type(3000));
        QApplication::processEvents();
        if (right) {
            EXPECT_EQ(Cheque->edtSequenceNo->text(), before + QLatin1Char('9'));
            EXPECT_TRUE(errors.isEmpty()) << errors.join(u'|').toStdString();
        } else {
            EXPECT_EQ(Cheque->edtSequenceNo->text(), before);
            EXPECT_EQ(errors, QStringList{MSG_ERR_EDITINVOICENO.Text()});
        }
        Cheque.reset();
    }
}

// A save that stored the payment sounds once, one with nothing new is silent; a suspended cash
// account typed by its number is named as suspended and the payment keeps its own; the bank
// balance stands right-aligned, the hidden "Reconciled" caption red in the clerk's language.
TEST_F(VendorPaymentWindowTest, AStoredPaymentSoundsAndASuspendedBankIsNamed)
{
    testsupport::TPlayedSounds sounds;
    ASSERT_TRUE(sounds.Ready());
    BillOf("3000");
    OpenPayment();
    EXPECT_TRUE(Cheque->lblBankBalance->alignment() & Qt::AlignRight);
    auto* reconciled = Cheque->findChild<QLabel*>(QStringLiteral("lblReconciled"));
    EXPECT_TRUE(reconciled);
    if (reconciled) {
        EXPECT_FALSE(reconciled->isVisible());
        EXPECT_EQ(reconciled->text(), QStringLiteral("Direkonsiliasi"));
        EXPECT_EQ(reconciled->palette().color(QPalette::WindowText), QColor(Qt::red));
    }
    const QString bank = Cheque->Module().Header().BankAccount;
    Cheque->editBankAccnt->setFocus();
    Cheque->editBankAccnt->selectAll();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(Accounts::SuspendedCash)).Key(Qt::Key_Tab).Type(5000));
    QApplication::processEvents();
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Questions()[0].message, Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("Old cash")}));
    EXPECT_EQ(Cheque->Module().Header().BankAccount, bank);
    EXPECT_EQ(Cheque->editBankAccnt->text(), bank);

    Cheque->DBGrid1->setFocus();
    Cheque->DBGrid1->setCurrentCell(0, TfrmAPCheque::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Cheque->Module().Allocations().size() == 1; }, 3000));
    EXPECT_TRUE(sounds.Played.isEmpty());
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Cheque->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APCHEQ")), 1);
    EXPECT_EQ(sounds.Played, QStringList{sounds.Wav});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(sounds.Played.size(), 1);
}
