// The customer receipt window typed as a clerk types, on a new (Indonesian) installation: the
// customer by its number, the cheque amount, an invoice ticked paid and given its withholding
// and a discount through their dialogs, another invoice's payment typed into the grid and saved
// with Ctrl+S while the cell editor is open; then the database: the receipt's rows, the owing of
// the invoices and the ledger. A payment above the owing is refused with its message and stored
// nowhere; closing with typed work asks; the printed receipt and withholding certificate carry
// their numbers and amounts.

#include "support/ScopedPreferences.h"
#include "support/LedgerFixture.h"
#include "support/NewAccountPage.h"
#include "support/ClerkKeyboard.h"
#include "support/IndonesianMessages.h"
#include "support/LayoutFaults.h"
#include "support/PreviewWindow.h"
#include "support/CompanyFixture.h"
#include "support/QStringPrint.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityText.h"
#include "core/UtilitySettings.h"
#include "core/PurchaseText.h"
#include "report/PreparedPages.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARPaymentDM.h"
#include "sales/ARPaymentForm.h"
#include "sales/ARPaymentsForm.h"
#include "sales/ARPaymentsDM.h"
#include "rtl/Variant.h"
#include "data/DB.h"
#include "sales/ReceiptText.h"
#include "settings/Registry.h"
#include "templates/TemplateStore.h"
#include "templates/TemplatesDM.h"
#include "report/ReportComponents.h"
#include "report/ReportData.h"
#include "fb/IBSQL.h"
#include "ui/DocumentPreview.h"
#include "ui/ExchangeRateForm.h"
#include "vcl/DBCtrls.h"
#include "ui/NvActivitiesForm.h"
#include "ledger/APSettlementForm.h"
#include "ui/DiscountInfoForm.h"
#include "core/DatabaseDM.h"
#include "core/NvDataAccess.h"
#include "core/UserPrivilage.h"
#include "ledger/GLAccountForm.h"
#include "ledger/LedgerForms.h"
#include "shell/ShowPageForms.h"
#include "ui/SelectPPH23Form.h"
#include "support/PopupMenuKeys.h"
#include "ui/NvDBGrid.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractItemView>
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

using namespace ledgertest;
using namespace ProjectResourceString;
using namespace testsupport;

namespace receiptwindowtest {

const TDateTime March5 = EncodeDate(2026, 3, 5);
constexpr int Clerk = 1;

class ReceiptWindowTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : {
                 "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
                 "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
                 "update PERSONDATA set TAX1ID = 1 where ID in (10, 11)",
                 "insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1701', 'Prepaid PPh 23', 10, 1)",
                 "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (3, 'W', 2, '1701', '1701', 'PPh 23')",
                 "update ITEM set UNITPRICE = 1000, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
             })
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(Clerk, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SALESC = 1, SALESE = 1, SALESD = 1, CASHRECEIVEC = 1, CASHRECEIVEE = 1, "
                            "CASHRECEIVED = 1 where USERID = 1"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
        // A new (Indonesian) company's printed forms, as the company wizard writes them.
        CreateCompanyDefaultTemplates(Db.get(), Tr.get());
        Commit();
    }
    void TearDown() override
    {
        TfrmARPayment::SetPrintHook(nullptr);
        Form.reset();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmTemplatePriview"))
                w->close();
        QApplication::processEvents();
        Messages.RestoreLanguage();
        LedgerTest::TearDown();
    }
    // A saved invoice of the service item: qty x 1,000 plus 10% tax.
    int SavedInvoice(const char* qty, TDateTime date = March5)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, Clerk, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(Customer);
        dm->SetInvoiceDate(date);
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C(qty));
        dm->SetLinePrice(i, C("1000"));
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    void Open(int paymentID = -1, int invoiceID = 0, int customerID = 0)
    {
        Form = std::make_unique<TfrmARPayment>(nullptr, Db.get(), nullptr, paymentID, invoiceID, customerID, Clerk);
        Form->show();
        Form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    }
    Currency Read(const QString& sql)
    {
        Commit();
        return Amount(sql);
    }
    Currency Owing(int invoice) { return Read(QStringLiteral("select OWING from ARInv where ARInvoiceID = %1").arg(invoice)); }
    QString Shown(Currency v) { return FormatFloat(QStringLiteral("#,##0.####"), v.ToDouble()); }
    // The grid row of an invoice.
    int RowOf(int invoice)
    {
        for (int r = 0; r < Form->DBGrid1->rowCount(); ++r)
            if (Form->InvoiceOfRow(r) == invoice)
                return r;
        return -1;
    }
    // A sales order SO-<id> of the customer for amount, with dp of down payment taken, its down
    // payments credited to 2301.
    void SaveOrder(int id, const char* date, const char* amount, const char* dp)
    {
        ExecCommit(QStringLiteral("insert into SO (SOID, SONO, SODATE, CUSTOMERID, INVAMOUNT, RATE, RATETYPE, TAX1AMOUNT, "
                                  "TAX2AMOUNT, TAXINCLUSIVE, CASHDISCOUNT, FREIGHT, DP, DPUSED, DPACCOUNT) values (%1, "
                                  "'SO-%1', '%2', 10, %3, 1, 0, 0, 0, 0, 0, 0, %4, 0, '2301')")
                       .arg(id)
                       .arg(QLatin1String(date), QLatin1String(amount), QLatin1String(dp)));
    }
    // A sales order SO-<id> of the customer for amount with no down-payment account of its own.
    void SaveOrderWithoutAccount(int id, const char* date, const char* amount)
    {
        ExecCommit(QStringLiteral("insert into SO (SOID, SONO, SODATE, CUSTOMERID, INVAMOUNT, RATE, RATETYPE, TAX1AMOUNT, "
                                  "TAX2AMOUNT, TAXINCLUSIVE, CASHDISCOUNT, FREIGHT, DP, DPUSED) values (%1, 'SO-%1', '%2', 10, "
                                  "%3, 1, 0, 0, 0, 0, 0, 0, 0, 0)")
                       .arg(id)
                       .arg(QLatin1String(date), QLatin1String(amount)));
    }
    // The customer typed by its number, then the cheque amount.
    bool TypeCustomerAndCheque(const QString& amount)
    {
        Form->edtCustNo->setFocus();
        if (!ClerkKeyboard().Text(QStringLiteral("P10")).Key(Qt::Key_Tab).Type(3000))
            return false;
        Form->edtChequeAmount->setFocus();
        Form->edtChequeAmount->selectAll();
        return ClerkKeyboard().Text(amount).Key(Qt::Key_Tab).Type(3000);
    }
    // Into the payment cell of a row, then the key given.
    bool TypePayment(int row, const QString& amount, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPayment);
        return ClerkKeyboard().Text(amount).Key(key, mods).Type(5000);
    }
    // Answers the exchange-rate prompt once it shows: the rate typed, then OK; what it asked is
    // kept in caption.
    static void AnswerRatePrompt(const QString& rate, QString* caption, int tries = 300)
    {
        QTimer::singleShot(10, [rate, caption, tries] {
            TfrmExRate* prompt = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* f = qobject_cast<TfrmExRate*>(w); f && f->isVisible())
                    prompt = f;
            if (!prompt) {
                if (tries > 0)
                    AnswerRatePrompt(rate, caption, tries - 1);
                return;
            }
            *caption = prompt->lblCaption->text();
            prompt->editRate->setFocus();
            prompt->editRate->selectAll();
            QTest::keyClicks(prompt->editRate, rate);
            QTest::mouseClick(prompt->btnOK, Qt::LeftButton);
        });
    }
    static QWidget* Modal() { return QApplication::activeModalWidget(); }
    static void ClickInModal(const char* button)
    {
        if (QWidget* m = Modal())
            if (auto* b = m->findChild<QPushButton*>(QString::fromLatin1(button)))
                b->click();
    }
    // The texts of the prepared pages of what the window prints next.
    QStringList PrintedTexts(const std::function<void()>& print)
    {
        QStringList printed;
        TfrmARPayment::SetPrintHook([&](TfrxReport& r, bool) {
            for (int i = 0; i < r.PreparedPages().Count(); ++i)
                for (const TfrxPreparedItem& item : r.PreparedPages().Page(i).Items)
                    if (!item.Text.isEmpty())
                        printed << item.Text;
        });
        print();
        TfrmARPayment::SetPrintHook(nullptr);
        return printed;
    }

    // A withholding certificate layout, stored as the default certificate template: its row
    // query reads the certificate's number, amount and customer. namedByVariable: the query is
    // not one the printing recognises by its statement, only through the "Company Name"
    // variable, as some designed certificates name it.
    void StoreCertificateTemplate(bool namedByVariable)
    {
        TfrxReport r;
        auto* db = new TfrxNvIBDatabase(r.DataPage());
        db->SetName(QStringLiteral("NvxDatabase"));
        auto* q = new TfrxIBXQuery(r.DataPage());
        q->SetName(QStringLiteral("qryCert"));
        q->SetDatabase(db);
        q->SetSQLText(namedByVariable ? QStringLiteral("select 'none' as PPH23NUMBER, 0 as PPH23AMOUNT, '' as NAME from RDB$DATABASE")
                                      : QStringLiteral("select * from APINVCHQ where INVCHQID = :INVCHQID"));
        r.Variables()->Add(QStringLiteral("Company Name"),
                           namedByVariable ? QStringLiteral("DialogForm.qryCert.NAME") : QStringLiteral("'PT Kami'"));
        r.Variables()->Add(QStringLiteral("Wajib Pajak"), QStringLiteral("'Customer'"));
        TfrxReportPage* page = r.AddReportPage(QStringLiteral("Page1"));
        auto* band = new TfrxMasterData(page);
        band->SetName(QStringLiteral("MasterData1"));
        band->SetHeight(20);
        band->SetDataSetName(QStringLiteral("qryCert"));
        const auto memo = [&](const char* name, double left, const QString& text) {
            auto* m = new TfrxMemoView(band);
            m->SetName(QString::fromLatin1(name));
            m->SetLeft(left);
            m->SetWidth(150);
            m->SetHeight(18);
            m->SetText(text);
        };
        memo("NumberMemo", 0, QStringLiteral("No. [<qryCert.\"PPH23NUMBER\">]"));
        memo("AmountMemo", 160, QStringLiteral("PPh [<qryCert.\"PPH23AMOUNT\">]"));
        memo("NameMemo", 320, QStringLiteral("[<qryCert.\"NAME\">]"));
        Exec(QStringLiteral("update TEMPLATE set ISDEFTEMPLATE = 0 where TEMPLATETYPE = 31"));
        Exec(QStringLiteral("delete from TEMPLATE where TEMPLATEID = 9031"));
        Exec(QStringLiteral("insert into TEMPLATE (TEMPLATEID, TEMPLATETYPE, NAME, ISDEFTEMPLATE) values (9031, 31, "
                            "'Bukti potong', 1)"));
        TIBSQL s;
        s.SetDatabase(Db.get());
        s.SetTransaction(Tr.get());
        TemplateStore::StoreLayout(s, 9031, r.SaveToString().toUtf8());
        s.Close();
        Commit();
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmARPayment> Form;
};

// The clerk keys a receipt of 2,230: the first invoice (1,100) ticked paid, 2% PPh 23 withheld
// (20) and a discount of 50 on the sales discount account; the second (2,200) paid 1,200,
// typed into its cell and saved with Ctrl+S while the editor is still open.
// A new company's receipt template reads whole in the template box ("Penerimaan Penjualan"), on a
// large window and a small one.
TEST_F(ReceiptWindowTest, TheTemplateBoxShowsItsWholeName)
{
    Open();
    QComboBox* box = Form->cbTemplate;
    ASSERT_TRUE(box->isVisible());
    EXPECT_EQ(box->currentText(), QStringLiteral("Penerimaan Penjualan"));
    EXPECT_EQ(ComboTextCutOnResize(Form.get(), box).join(u'|').toStdString(), "");
}

TEST_F(ReceiptWindowTest, AClerkKeysAReceiptAndSavesWithTheEditorOpen)
{
    const int first = SavedInvoice("1");
    const int second = SavedInvoice("2");
    Open();
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penerimaan Baru"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblReceiptFrom"))->text(), QStringLiteral("Terima &Dari :"));
    EXPECT_EQ(Form->btnSave->text(), QStringLiteral("&Simpan"));
    // The grid's captions are the receipt template's.
    const QString paymentTitle = Form->DBGrid1->horizontalHeaderItem(TfrmARPayment::ColPayment)->text();
    EXPECT_NE(paymentTitle, QStringLiteral("Payment Amount"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from TEMPLDET where TEMPLATEID = %1 and SECTION = 2 and SEQ = 7 and "
                                  "CAPTION = '%2'").arg(Form->Module().Header().TemplateID).arg(paymentTitle)),
              C("1"));
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("2230")));
    ASSERT_EQ(Form->Module().Header().CustomerID, Customer);
    EXPECT_EQ(Form->Module().Header().BankAccount, QString(Accounts::Cash));
    EXPECT_EQ(Form->cbCustomer->currentText(), QStringLiteral("PT Pelanggan"));
    ASSERT_EQ(Form->DBGrid1->rowCount(), 2);
    EXPECT_EQ(Form->lblTotalOwingValue->text(), Shown(C("3300")));
    const int r1 = RowOf(first);
    const int r2 = RowOf(second);
    ASSERT_GE(r1, 0);
    ASSERT_GE(r2, 0);

    // Space on the Pay cell pays the invoice in full.
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(r1, TfrmARPayment::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_EQ(Form->DBGrid1->item(r1, TfrmARPayment::ColPay)->checkState(), Qt::Checked);
    EXPECT_EQ(Form->DBGrid1->item(r1, TfrmARPayment::ColPayment)->text(), Shown(C("1100")));
    // Ctrl+Enter on the PPh 23 cell: the dialog, its kind chosen with the arrow keys, then OK.
    Form->DBGrid1->setCurrentCell(r1, TfrmARPayment::ColPPh23);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then([] { ASSERT_TRUE(Modal()) << "no withholding dialog"; EXPECT_EQ(Modal()->objectName(), QStringLiteral("frmSelectPPh23")); })
                    .Text(QStringLiteral("BP-7"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Down)
                    .Then([] { ClickInModal("BitBtn1"); })
                    .Type(5000));
    EXPECT_EQ(Form->DBGrid1->item(r1, TfrmARPayment::ColPPh23)->text(), Shown(C("20")));
    EXPECT_EQ(Form->DBGrid1->item(r1, TfrmARPayment::ColPayment)->text(), Shown(C("1080")));
    // The discount dialog: 50 on the sales discount account.
    Form->DBGrid1->setCurrentCell(r1, TfrmARPayment::ColDiscount);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then([] { ASSERT_TRUE(Modal()) << "no discount dialog"; EXPECT_EQ(Modal()->objectName(), QStringLiteral("frmDiscountInfo")); })
                    .Text(QStringLiteral("50"))
                    .Key(Qt::Key_Tab)
                    .Text(QString(Accounts::SalesDiscount))
                    .Then([] { ClickInModal("btnOK"); })
                    .Type(5000));
    EXPECT_EQ(Form->DBGrid1->item(r1, TfrmARPayment::ColDiscount)->text(), Shown(C("50")));
    EXPECT_EQ(Form->DBGrid1->item(r1, TfrmARPayment::ColPayment)->text(), Shown(C("1030")));
    EXPECT_EQ(Form->lblTotalPaymentValue->text(), Shown(C("1030")));
    EXPECT_EQ(Form->lblTotalDiscValue->text(), Shown(C("50")));
    EXPECT_EQ(Form->lblTotalSettlementValue->text(), Shown(C("1100")));

    // Above the owing: the message, answered, and the cell shows what the receipt holds.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypePayment(r2, QStringLiteral("5000"), Qt::Key_Return));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_EQ(Form->DBGrid1->item(r2, TfrmARPayment::ColPayment)->text(), QString());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
    // Then 1,200 typed and Ctrl+S with the editor still open.
    ASSERT_TRUE(TypePayment(r2, QStringLiteral("1200"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewReceipt());
    const QString number = Form->Module().Header().SequenceNo;
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penerimaan Penjualan ") + number);
    EXPECT_EQ(Form->edtFormNo->text(), number);

    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from ARPMT")), C("2230"));
    EXPECT_EQ(Read(QStringLiteral("select DISCOUNTAMOUNT from ARPMT")), C("50"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVPMT")), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT where ARINVOICEID = %1").arg(first)), C("1030"));
    EXPECT_EQ(Read(QStringLiteral("select PPH23AMOUNT from ARINVPMT where ARINVOICEID = %1").arg(first)), C("20"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVPMT where PPH23NUMBER = 'BP-7'")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT where ARINVOICEID = %1").arg(second)), C("1200"));
    EXPECT_EQ(Owing(first), Currency());
    EXPECT_EQ(Owing(second), C("1000"));
    EXPECT_EQ(Balance(Accounts::Cash), C("2230"));
    EXPECT_EQ(Balance(Accounts::SalesDiscount), C("50"));
    EXPECT_EQ(Balance(Accounts::PPh23Prepaid), C("20"));
    // Both invoices' 3,300 went to the receivable; 2,300 of it is settled now.
    EXPECT_EQ(Balance(Accounts::Receivable), C("1000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    ShotOfWindow(Form.get(), "customer-receipt");
    // Saved, and opened again: each row shows what its invoice owed when the receipt paid it,
    // and the footer their sum.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "saved" : "opened again");
        EXPECT_EQ(Form->DBGrid1->item(RowOf(first), TfrmARPayment::ColOwing)->text(), Shown(C("1100")));
        EXPECT_EQ(Form->DBGrid1->item(RowOf(second), TfrmARPayment::ColOwing)->text(), Shown(C("2200")));
        EXPECT_EQ(Form->lblTotalOwingValue->text(), Shown(C("3300")));
        if (pass == 0) {
            const int id = Form->Module().Header().PaymentID;
            Form.reset();
            ASSERT_NO_FATAL_FAILURE(Open(id));
        }
    }
}

// The invoices' amounts and what the receipt pays of them show in the customer's currency with its
// symbol, the cheque in the bank's; the payment and the cheque are typed as the bare number and
// read back exactly.
TEST_F(ReceiptWindowTest, TheAmountsShowInTheCustomersAndTheBanksCurrency)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Commit();
    const auto rp = [this](const char* v) -> QString { return QStringLiteral("Rp ") + Shown(C(v)); };
    const int invoice = SavedInvoice("2");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1500")));
    ASSERT_EQ(Form->Module().Header().ChequeAmount, C("1500"));
    EXPECT_EQ(Form->edtChequeAmount->text(), rp("1500"));
    const int row = RowOf(invoice);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColAmount)->text(), rp("2200"));
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), QString());
    const QString point(FormatSettings().DecimalSeparator);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1499") + point + QStringLiteral("5"), Qt::Key_Return));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_EQ(Form->Module().Allocations().size(), 1u);
    EXPECT_EQ(Form->Module().Allocations().front().PaymentAmount, C("1499.5"));
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), rp("1499.5"));
    // F2 on the payment: its bare number; left as it was, nothing changes.
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1499") + point + QStringLiteral("5"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Form->Module().Allocations().front().PaymentAmount, C("1499.5"));
    // The cheque field entered shows the bare number; left untouched, the cheque stays.
    Form->edtChequeAmount->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Form->edtChequeAmount->text(), QStringLiteral("1500"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->edtChequeAmount->text(), rp("1500"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // A cheque typed over it is taken.
    Form->edtChequeAmount->setFocus(Qt::TabFocusReason);
    Form->edtChequeAmount->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1499") + point + QStringLiteral("5")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Header().ChequeAmount, C("1499.5"));
    EXPECT_EQ(Form->edtChequeAmount->text(), rp("1499.5"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select CHEQUEAMOUNT from ARPMT")), C("1499.5"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT where ARINVOICEID = %1").arg(invoice)), C("1499.5"));
}

// A discount line without its account is not taken: the message, and the dialog stays.
// A withholding typed by hand replaces the one its rate gives, and the bank gets the rest.
TEST_F(ReceiptWindowTest, AnIncompleteDiscountIsRefusedAndAWithholdingMayBeTyped)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1075")));
    const int row = RowOf(invoice);
    ASSERT_GE(row, 0);
    // The withholding dialog before anything is paid: nothing to withhold on.
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPPh23);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], ReceiptText::SELECT_INVOICE_FIRST.Text());
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_Return));
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColDiscount);
    bool stayed = false;
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Text(QStringLiteral("30"))
                    .Then([] { ClickInModal("btnOK"); })
                    .Then([&] { stayed = Modal() && Modal()->objectName() == QLatin1String("frmDiscountInfo"); })
                    .Then([] { ClickInModal("btnCancel"); })
                    .Type(5000));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], ReceiptText::DISCOUNT_INCOMPLETE.Text());
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColDiscount)->text(), QString());
    // The kind chosen, then its amount typed over: 25 instead of 20.
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPPh23);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("25"))
                    .Then([] { ClickInModal("BitBtn1"); })
                    .Type(5000));
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPPh23)->text(), Shown(C("25")));
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), Shown(C("1075")));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select PPH23AMOUNT from ARINVPMT")), C("25"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT")), C("1075"));
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_EQ(Balance(Accounts::PPh23Prepaid), C("25"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The invoice's full owing typed again into the payment cell of a row that withholds PPh 23 is
// taken, the withholding inside it; a cent more is refused. Saved with Ctrl+S while the
// editor is open.
TEST_F(ReceiptWindowTest, TheFullOwingTypedAgainOnAWithheldRowIsTaken)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1080")));
    const int row = RowOf(invoice);
    ASSERT_GE(row, 0);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPPh23);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Down)
                    .Then([] { ClickInModal("BitBtn1"); })
                    .Type(5000));
    ASSERT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPPh23)->text(), Shown(C("20")));
    ASSERT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), Shown(C("1080")));
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100.0001"), Qt::Key_Tab));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), Shown(C("1080")));
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewReceipt());
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), Shown(C("1080")));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT")), C("1080"));
    EXPECT_EQ(Read(QStringLiteral("select PPH23AMOUNT from ARINVPMT")), C("20"));
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Closing with a typed payment asks: Cancel keeps the window and what was typed, No drops it
// and nothing is stored.
TEST_F(ReceiptWindowTest, ClosingAskedBeforeATypedReceiptIsLost)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("500")));
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("500"), Qt::Key_Return));
    Dialogs.Answer(mrCancel);
    Form->close();
    EXPECT_TRUE(Form->isVisible());
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_CONFIRM_SAVE.Text());
    EXPECT_EQ(Form->Module().Allocations().size(), 1u);
    Dialogs.Answer(mrNo);
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
    EXPECT_EQ(Owing(invoice), C("1100"));
}

// A receipt that pays an invoice refuses another customer in the clerk's language (Indonesian
// on a new installation), the customer field named as the clerk reads it.
TEST_F(ReceiptWindowTest, TheRefusedCustomerChangeIsInTheClerksLanguage)
{
    const int invoice = SavedInvoice("2");
    testsupport::ScopedIndonesianMessages indonesian;
    Open(-2, invoice, Customer);
    Dialogs.Answer(mrOk);
    Form->edtCustNo->setFocus();
    Form->edtCustNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P11")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_TRUE(Dialogs.Messages()[0].contains(QStringLiteral("Ditagih Ke"))) << Dialogs.Messages()[0].toStdString();
    EXPECT_FALSE(Dialogs.Messages()[0].contains(QStringLiteral("Bill To")));
    Form.reset();
}

// A receipt opened from its invoice's "pay" pays that invoice at its owing, the cheque amount
// filled in; an unknown customer number is refused with the number typed.
TEST_F(ReceiptWindowTest, OpenedForAnInvoiceItPaysItAndAnUnknownCustomerIsRefused)
{
    const int invoice = SavedInvoice("2");
    Open(-2, invoice, Customer);
    EXPECT_EQ(Form->Module().Header().CustomerID, Customer);
    EXPECT_EQ(Form->edtCustNo->text(), QStringLiteral("P10"));
    EXPECT_EQ(Form->DBGrid1->item(RowOf(invoice), TfrmARPayment::ColPayment)->text(), Shown(C("2200")));
    EXPECT_EQ(Form->edtChequeAmount->text(), Shown(C("2200")));
    EXPECT_FALSE(Form->cbFiscal->isEnabled());
    // A customer cannot be changed while the receipt pays its invoices.
    Dialogs.Answer(mrOk);
    Form->edtCustNo->setFocus();
    Form->edtCustNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P11")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_PI_CHANGE_UNLESS_INVOICES.Text(), {ReceiptText::BILL_TO.Text()}));
    EXPECT_EQ(Form->Module().Header().CustomerID, Customer);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Owing(invoice), Currency());
    Form.reset();
    Open();
    Dialogs.Answer(mrOk);
    Form->edtCustNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("X9")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Dialogs.Messages()[1], Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Bill to No'X9'")}));
    EXPECT_EQ(Form->Module().Header().CustomerID, 0);
}

// The invoices' dates read in the user's short date form, as the vendor payment lists its bills.
TEST_F(ReceiptWindowTest, TheInvoiceDatesReadInTheShortDateForm)
{
    const TDateTime lastDay = EncodeDate(2026, 12, 31);
    const int invoice = SavedInvoice("1", lastDay);
    Open(-2, invoice, Customer);
    const int row = RowOf(invoice);
    ASSERT_GE(row, 0);
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColDate)->text(), DateToStr(lastDay));
    EXPECT_EQ(DateToStr(lastDay), QStringLiteral("31/12/2026"));
}

// The invoice grid is filled from the rows read at once, the view told of it by one notice: every
// invoice shows its number, amount and owing as the invoices hold them, the row the receipt
// pays shows the payment ticked, and a listing sorted again by a title click stays the same rows.
TEST_F(ReceiptWindowTest, TheInvoiceGridIsFilledAtOnceWithTheInvoicesAsStored)
{
    const int paid = SavedInvoice("2");
    for (const char* qty : {"1", "3", "5"})
        SavedInvoice(qty);
    Open(-2, paid, Customer);
    QTableWidget* grid = Form->DBGrid1;
    const auto expectRowsAsStored = [&] {
        ExecSQLValues(Q(), QStringLiteral("select ARINVOICEID, INVOICENO, INVOICEAMOUNT, OWING from ARINV where CUSTOMERID = ? "
                                          "and OWING <> 0"),
                      {Customer});
        int stored = 0;
        for (; !Q().Eof(); Q().Next(), ++stored) {
            const int row = RowOf(Q().Fields(0).AsInteger());
            ASSERT_GE(row, 0) << Q().Fields(1).AsString().toStdString();
            EXPECT_EQ(grid->item(row, TfrmARPayment::ColInvoiceNo)->text(), Q().Fields(1).AsString());
            EXPECT_EQ(grid->item(row, TfrmARPayment::ColAmount)->text(), Shown(Q().Fields(2).AsCurrency()));
            EXPECT_EQ(grid->item(row, TfrmARPayment::ColOwing)->text(), Shown(Q().Fields(3).AsCurrency()));
            const bool isPaid = Q().Fields(0).AsInteger() == paid;
            EXPECT_EQ(grid->item(row, TfrmARPayment::ColPay)->checkState(), isPaid ? Qt::Checked : Qt::Unchecked);
            EXPECT_EQ(grid->item(row, TfrmARPayment::ColPayment)->text(), isPaid ? Shown(C("2200")) : QString());
        }
        Q().Close();
        EXPECT_EQ(stored, 4);
        EXPECT_EQ(grid->rowCount(), stored);
    };
    expectRowsAsStored();
    const QString paidBefore = grid->item(RowOf(paid), TfrmARPayment::ColInvoiceNo)->text();
    int notices = 0;
    QObject::connect(grid->model(), &QAbstractItemModel::dataChanged, grid, [&notices] { ++notices; });
    QHeaderView* header = grid->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(TfrmARPayment::ColInvoiceNo) + 5, header->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(notices, 1) << "one notice for the whole listing, not one per cell";
    expectRowsAsStored();
    EXPECT_EQ(grid->item(RowOf(paid), TfrmARPayment::ColInvoiceNo)->text(), paidBefore);
}

// Printing saves the receipt first and prints it through the receipt template: its final number
// and amounts are on the page. The withholding certificate of the invoice row prints through
// the certificate template with the certificate's number and amount.
TEST_F(ReceiptWindowTest, TheReceiptAndItsWithholdingCertificatePrintThroughTheirTemplates)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1080")));
    const int row = RowOf(invoice);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_Return));
    ASSERT_TRUE(RunGuarded([&] { Form->Module().SetInvoicePPh23(invoice, 3, QStringLiteral("BP-23/01")); }));
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPayment);
    const QStringList receipt = PrintedTexts([&] { Form->DoPreview(true); });
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(Form->Module().IsNewReceipt()) << "printing saves the receipt first";
    const QString number = Form->Module().Header().SequenceNo;
    const QString all = receipt.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(number)) << all.toStdString();
    EXPECT_TRUE(all.contains(Shown(C("1080")))) << all.toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("1"));

    EXPECT_TRUE(all.contains(QStringLiteral("Seribu delapan puluh"))) << "the amount in words: " << all.toStdString();

    // The certificate item names the invoice; chosen, it prints the certificate.
    StoreCertificateTemplate(false);
    QMenu* menu = Form->Preview.Button->menu();
    QMetaObject::invokeMethod(menu, "aboutToShow");
    ASSERT_TRUE(Form->actPPh23->isEnabled());
    ASSERT_FALSE(Form->actPPh23->menu()->actions().isEmpty()) << "no certificate template";
    const QStringList certificate = PrintedTexts([&] { Form->actPPh23->menu()->actions().first()->trigger(); });
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const QString cert = certificate.join(QLatin1Char('\n'));
    EXPECT_TRUE(Form->actPPh23->text().contains(QStringLiteral("\"1000\""))) << Form->actPPh23->text().toStdString();
    EXPECT_TRUE(cert.contains(QStringLiteral("No. BP-23/01"))) << cert.toStdString();
    EXPECT_TRUE(cert.contains(QStringLiteral("PPh 20"))) << cert.toStdString();
    EXPECT_TRUE(cert.contains(QStringLiteral("PT Pelanggan"))) << cert.toStdString();
    // The preview saves its pages as a PDF file.
    QWidget* preview = testsupport::ShownPreview();
    ASSERT_TRUE(preview);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("certificate.pdf"));
    SetDocumentPreviewPdfFileAsker([&] { return pdf; });
    QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("btnPDF")), Qt::LeftButton);
    SetDocumentPreviewPdfFileAsker({});
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
}

// A bank account with a number series of its own numbers the receipts into it from that series,
// one after the other; a receipt into another account takes the receipts' series. Typing a
// number of that account that another receipt into it carries is refused.
TEST_F(ReceiptWindowTest, ReceiptsIntoABankWithItsOwnSeriesAreNumberedFromIt)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, NEXTINVOICENO) values "
                              "('1105', 'Bank Mandiri', 7, 1, 'BM-0100')"));
    const int invoice = SavedInvoice("3");
    const auto receipt = [&](const char* bank, const char* amount, const QString& typed = QString()) {
        auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
        dm->OpenData();
        dm->SetCustomerID(Customer);
        dm->SetBankAccount(QString::fromLatin1(bank));
        if (!typed.isEmpty())
            dm->EnteredSequenceNo = typed;
        dm->SetInvoicePayment(invoice, C(amount));
        dm->SetChequeAmountToTotal();
        dm->SaveAndCommit();
        return dm->Header().SequenceNo;
    };
    EXPECT_EQ(receipt("1105", "100"), QStringLiteral("BM-0100"));
    EXPECT_EQ(receipt("1105", "100"), QStringLiteral("BM-0101"));
    // The receipts' series follows the last number used, the bank's included; the account
    // without a series of its own takes it.
    EXPECT_EQ(receipt(Accounts::Cash, "100"), QStringLiteral("BM-0102"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where BANKACCOUNT = '1105' and SEQUENCENO starting with 'BM-'")),
              C("2"));
    // The window shows the bank's number once that bank is chosen.
    Open();
    Form->edtCustNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P10")).Key(Qt::Key_Tab).Type(3000));
    Form->cbBank->setFocus();
    const int bank = Form->cbBank->findData(QStringLiteral("1105"));
    ASSERT_GT(bank, 0);
    Form->cbBank->setCurrentIndex(bank);
    Q_EMIT Form->cbBank->activated(bank);
    EXPECT_EQ(Form->edtFormNo->text(), QStringLiteral("BM-0102"));
    EXPECT_TRUE(Form->Module().NumberFromBankSeries());
    Form.reset();
    // A number of that bank typed by hand that is taken: refused, nothing stored.
    std::unique_ptr<TdmARPayment> dm;
    const QString message = [&] {
        try {
            receipt("1105", "100", QStringLiteral("BM-0100"));
        } catch (const Exception& e) {
            return e.Message();
        }
        return QStringLiteral("<no error>");
    }();
    EXPECT_TRUE(message.contains(QStringLiteral("BM-0100")) || message.contains(QStringLiteral("already")) ||
                message.contains(QStringLiteral("sudah")))
        << message.toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("3"));
}

// A customer's earlier overpayment of 200 paid back: the clerk applies the credit and ticks
// Return Overpay; no cheque amount may be typed, the bank pays the 200 out and the credit is used
// up. Ticking an invoice paid switches the return off again.
TEST_F(ReceiptWindowTest, AnEarlierOverpaymentIsPaidBack)
{
    const int invoice = SavedInvoice("1");
    {
        auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
        dm->OpenData();
        dm->SetCustomerID(Customer);
        dm->SetInvoicePayment(invoice, C("1100"));
        dm->SetChequeAmount(C("1300"));
        dm->SaveAndCommit();
    }
    ASSERT_EQ(Balance(Accounts::Cash), C("1300"));
    const int later = SavedInvoice("2");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("0")));
    EXPECT_EQ(Form->lblExistingCreditsValue->text(), Shown(C("200")));
    ASSERT_TRUE(Form->cbApplyCredit->isVisible());
    EXPECT_FALSE(Form->cbReturnCredit->isVisible());
    Form->cbApplyCredit->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(Form->cbReturnCredit->isVisible());
    Form->cbReturnCredit->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_TRUE(Form->Module().Header().ReturnCredit);
    // No cheque amount with a return.
    Dialogs.Answer(mrOk);
    Form->edtChequeAmount->setFocus();
    Form->edtChequeAmount->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("50")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], ReceiptText::RETURN_NO_CHEQUE.Text());
    EXPECT_EQ(Form->Module().Header().ChequeAmount, Currency());
    // Paying an invoice and paying back exclude each other.
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(RowOf(later), TfrmARPayment::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_FALSE(Form->Module().Header().ReturnCredit);
    EXPECT_FALSE(Form->cbReturnCredit->isVisible());
    // (Ticking moved the caret to the payment cell.)
    Form->DBGrid1->setCurrentCell(RowOf(later), TfrmARPayment::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_TRUE(Form->Module().Allocations().empty());
    ASSERT_TRUE(Form->cbReturnCredit->isVisible());
    Form->cbReturnCredit->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where RETURNCREDIT = 1 and CHEQUEAMOUNT = 0")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select sum(AMOUNT) from ARPMT_USECREDIT")), C("200"));
    EXPECT_EQ(Read(QStringLiteral("select OVERPAYUSED from ARPMT where OVERPAY > 0")), C("200"));
    EXPECT_EQ(Balance(Accounts::Cash), C("1100"));
    // The receivable holds what the second invoice owes; the credit is gone from it.
    EXPECT_EQ(Balance(Accounts::Receivable), C("2200"));
    EXPECT_EQ(Owing(later), C("2200"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    // Nothing is left to pay back.
    Form.reset();
    auto again = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    again->OpenData();
    again->SetCustomerID(Customer);
    EXPECT_EQ(again->AvailableCredit(), Currency());
}

// A receipt above what its invoice owes asks at the save: Cancel stores nothing; Yes with "do not
// show this message anymore" stores the overpayment and the question is not asked again. Credit
// applied although the cheque covers the invoice is switched off at the save, and the clerk is
// told so.
TEST_F(ReceiptWindowTest, TheSaveAsksAboutAnOverpaymentAndTellsWhenCreditIsNotNeeded)
{
    TRegIniFile ini(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    const bool shown = ini.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("Show_WarnOvPay"), true);
    ini.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Show_WarnOvPay"), true);
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1300")));
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("1100"), Qt::Key_Return));
    EXPECT_EQ(Form->lblOverPayValue->text(), Shown(C("200")));
    Dialogs.Answer(mrCancel);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], ReceiptText::WARN_OVERPAY.Text());
    EXPECT_EQ(Dialogs.Questions()[0].checkCaption, S_DONOT_SHOW_MESSAGE.Text());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
    EXPECT_TRUE(Form->Module().IsNewReceipt());
    Dialogs.Answer(mrYes, true);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 2);
    EXPECT_EQ(Read(QStringLiteral("select OVERPAY from ARPMT")), C("200"));
    EXPECT_FALSE(ini.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("Show_WarnOvPay"), true));
    Form.reset();
    // The next receipt uses the credit although its cheque covers the invoice: told, and
    // stored without the credit (no question about an overpayment any more).
    const int next = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    Form->cbApplyCredit->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(Form->Module().Header().ApplyFromCredit);
    ASSERT_TRUE(TypePayment(RowOf(next), QStringLiteral("1100"), Qt::Key_Return));
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ini.WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("Show_WarnOvPay"), shown);
    ASSERT_EQ(Dialogs.Messages().size(), 3);
    EXPECT_EQ(Dialogs.Messages()[2], ReceiptText::CREDIT_NOT_REQUIRED.Text());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where APPLYFROMCREDIT = 1")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT_USECREDIT")), C("0"));
    EXPECT_EQ(Owing(next), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A receipt asked for by a sales order takes the order's rest as its down payment, dated as
// the order.
TEST_F(ReceiptWindowTest, OpenedForASalesOrderItTakesItsDownPayment)
{
    SaveOrder(700, "2026-03-01", "5000", "1000");
    Open(-3, 700, Customer);
    ASSERT_EQ(Form->Module().OrderPayments().size(), 1u);
    EXPECT_EQ(Form->Module().OrderPayments()[0].PaymentAmount, C("4000"));
    EXPECT_EQ(Form->Module().Header().ChequeDate, EncodeDate(2026, 3, 1));
    EXPECT_EQ(Form->edtChequeAmount->text(), Shown(C("4000")));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 700")), C("5000"));
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("-4000"));
    // Another order's down payment typed into the order grid of a new receipt; a minus is not
    // taken there.
    SaveOrder(701, "2026-03-02", "800", "0");
    Form.reset();
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("500")));
    ASSERT_TRUE(Form->DBGrid2->isVisible());
    // The order paid in full in advance stays offered: its down payment is there to be used.
    ASSERT_EQ(Form->DBGrid2->rowCount(), 2);
    EXPECT_EQ(Form->DBGrid2->item(0, TfrmARPayment::OColSONo)->text(), QStringLiteral("SO-700"));
    EXPECT_EQ(Form->DBGrid2->item(0, TfrmARPayment::OColOwing)->text(), Shown(Currency()));
    EXPECT_EQ(Form->DBGrid2->item(1, TfrmARPayment::OColSONo)->text(), QStringLiteral("SO-701"));
    EXPECT_EQ(Form->DBGrid2->item(1, TfrmARPayment::OColOwing)->text(), Shown(C("800")));
    Form->DBGrid2->setFocus();
    Form->DBGrid2->setCurrentCell(1, TfrmARPayment::OColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("-500")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 701")), C("500"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARSOPMT where SOID = 701")), C("500"));
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("-4500"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The receipt list: this month's unreconciled receipts; one marked reconciled leaves the list
// until all are shown; one deleted (after the question) gives its invoice back what it paid.
TEST_F(ReceiptWindowTest, TheListMarksReconciledAndDeletesAReceiptWhole)
{
    const int invoice = SavedInvoice("1");
    const auto receipt = [&](const char* amount) {
        auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
        dm->OpenData();
        dm->SetCustomerID(Customer);
        dm->SetInvoicePayment(invoice, C(amount));
        dm->SetChequeAmountToTotal();
        dm->SaveAndCommit();
        return dm->Header().SequenceNo;
    };
    const QString first = receipt("100");
    const QString second = receipt("200");
    auto list = std::make_unique<TfrmARPayments>(nullptr, Db.get(), Clerk);
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(list.get()));
    EXPECT_TRUE(list->windowTitle().startsWith(QStringLiteral("Penerimaan Penjualan"))) << list->windowTitle().toStdString();
    const auto numbers = [&] {
        QStringList shown;
        for (const TARPaymentListRow& r : list->Module()->Rows())
            shown << r.SequenceNo;
        return shown;
    };
    TDataSet& rows = list->ListData();
    ASSERT_EQ(numbers().size(), 2);
    ASSERT_TRUE(rows.Locate(QStringLiteral("SEQUENCENO"), Variant(first)));
    EXPECT_EQ(rows.FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("PT Pelanggan"));
    list->Module()->ToggleReconciled(rows.FieldByName(QStringLiteral("PAYMENTID"))->AsInteger());
    EXPECT_EQ(Read(QStringLiteral("select POSTED from ARPMT where SEQUENCENO = '%1'").arg(first)), C("1"));
    EXPECT_EQ(numbers(), QStringList{second});
    list->CheckOutstanding->setChecked(false);
    EXPECT_EQ(numbers().size(), 2);
    ASSERT_TRUE(rows.Locate(QStringLiteral("SEQUENCENO"), Variant(second)));
    Dialogs.Answer(mrOk);
    list->btnDelete->click();
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(numbers(), QStringList{first});
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("1"));
    EXPECT_EQ(Owing(invoice), C("1000"));
    EXPECT_TRUE(UnbalancedJournals().empty());
    ShotOfWindow(list.get(), "customer-receipts");
}

// The cut-off transfer's receipt offers only the invoice of the number it names.
TEST_F(ReceiptWindowTest, AReceiptLimitedToOneInvoiceNumberOffersOnlyThatInvoice)
{
    SavedInvoice("1");
    const int second = SavedInvoice("2");
    const QStringList numbers =
        RowsAfterCommit(*Db, *Tr, QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(second));
    ASSERT_EQ(numbers.size(), 1);
    auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    dm->OpenData();
    dm->SetCustomerID(Customer);
    EXPECT_EQ(dm->OpenInvoices().size(), 2u);
    dm->FilterByInvoiceNo = true;
    dm->InvoiceNoFilter = numbers[0];
    const std::vector<TAROpenInvoice> offered = dm->OpenInvoices();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].ARInvoiceID, second);
}

// A certificate layout naming its row query only through the "Company Name" variable still
// gets the certificate's row; a "Data Excel\PPh23ARPayment.sql" beside the program replaces the
// built-in row statement.
TEST_F(ReceiptWindowTest, ACertificateQueryNamedByVariableOrAStatementFileIsUsed)
{
    const int invoice = SavedInvoice("1");
    StoreCertificateTemplate(true);
    auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    dm->OpenData();
    dm->SetCustomerID(Customer);
    dm->SetInvoicePayment(invoice, C("1100"));
    dm->SetInvoicePPh23(invoice, 3, QStringLiteral("BP-9"));
    dm->SetChequeAmountToTotal();
    const auto printed = [&](TdmARPayment& m) {
        TfrxReport report;
        int invPmtID = 0;
        m.SaveAndCommit();
        m.OpenPayment(m.Header().PaymentID);
        for (const TARInvoicePayment& a : m.Allocations())
            invPmtID = a.InvPmtID;
        m.PrintPPh23Certificate(report, invPmtID, -1);
        report.PrepareReport();
        QStringList texts;
        for (int i = 0; i < report.PreparedPages().Count(); ++i)
            for (const TfrxPreparedItem& item : report.PreparedPages().Page(i).Items)
                if (!item.Text.isEmpty())
                    texts << item.Text;
        return texts.join(QLatin1Char('\n'));
    };
    const QString byVariable = printed(*dm);
    EXPECT_TRUE(byVariable.contains(QStringLiteral("No. BP-9"))) << byVariable.toStdString();
    EXPECT_TRUE(byVariable.contains(QStringLiteral("PPh 20"))) << byVariable.toStdString();
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data Excel")));
    QFile file(dir.filePath(QStringLiteral("Data Excel/PPh23ARPayment.sql")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("select 'FROM FILE ' || V.PPH23NUMBER as PPH23NUMBER, V.PPH23AMOUNT, P.NAME from ARINVPMT V "
               "join ARPMT A on A.PAYMENTID = V.PAYMENTID join PERSONDATA P on P.ID = A.BILLTOID "
               "where V.INVPMTID = :INVCHQID");
    file.close();
    dm->StatementFolder = dir.path();
    const QString fromFile = printed(*dm);
    EXPECT_TRUE(fromFile.contains(QStringLiteral("No. FROM FILE BP-9"))) << fromFile.toStdString();
}

// The receipt's template lays out the header too: an item it hides is hidden, a caption it
// renames is the label's; the rest keeps the window's own captions.
TEST_F(ReceiptWindowTest, TheTemplateHidesAndRenamesHeaderItems)
{
    Open();
    const int templateID = Form->Module().Header().TemplateID;
    ASSERT_GT(templateID, 0);
    auto* rateLabel = Form->findChild<QLabel*>(QStringLiteral("lblRate"));
    auto* amountLabel = Form->findChild<QLabel*>(QStringLiteral("lblChequeAmount"));
    EXPECT_TRUE(Form->edtRate->isVisible());
    const QString bankCaption = Form->findChild<QLabel*>(QStringLiteral("lblBank"))->text();
    Form.reset();
    ExecCommit(QStringLiteral("update TEMPLDET set SCREEN = 0 where TEMPLATEID = %1 and SECTION = 1 and SEQ = 1").arg(templateID));
    ExecCommit(QStringLiteral("update TEMPLDET set CAPTION = 'Jumlah Diterima' where TEMPLATEID = %1 and SECTION = 0 and SEQ = 6")
                   .arg(templateID));
    Open();
    rateLabel = Form->findChild<QLabel*>(QStringLiteral("lblRate"));
    amountLabel = Form->findChild<QLabel*>(QStringLiteral("lblChequeAmount"));
    EXPECT_FALSE(Form->edtRate->isVisible());
    EXPECT_FALSE(rateLabel->isVisible());
    EXPECT_EQ(amountLabel->text(), QStringLiteral("Jumlah Diterima :"));
    EXPECT_EQ(Form->findChild<QLabel*>(QStringLiteral("lblBank"))->text(), bankCaption);
    EXPECT_EQ(Form->lblTitle->text(), QStringLiteral("Penerimaan Penjualan")) << "as the menu entry names it";
    EXPECT_TRUE(Form->edtChequeAmount->isVisible());
}

// Previous and Next leaf through the receipts; past the last one a new receipt starts, and a
// typed change is saved before the window leaves the receipt.
TEST_F(ReceiptWindowTest, PreviousAndNextLeafThroughTheReceipts)
{
    const int invoice = SavedInvoice("3");
    std::vector<int> ids;
    for (const char* amount : {"100", "200"}) {
        auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
        dm->OpenData();
        dm->SetCustomerID(Customer);
        dm->SetInvoicePayment(invoice, C(amount));
        dm->SetChequeAmountToTotal();
        dm->SaveAndCommit();
        ids.push_back(dm->Header().PaymentID);
    }
    Open(ids[1]);
    QTest::mouseClick(Form->btnPrevious, Qt::LeftButton);
    EXPECT_EQ(Form->Module().Header().PaymentID, ids[0]);
    EXPECT_EQ(Form->edtChequeAmount->text(), Shown(C("100")));
    // Leafing offers to clear the allocations; a new receipt offers to apply the amount again.
    EXPECT_EQ(Form->btnAutoApply->text(), QStringLiteral("Kosongkan"));
    QTest::mouseClick(Form->btnNew, Qt::LeftButton);
    EXPECT_TRUE(Form->Module().IsNewReceipt());
    EXPECT_EQ(Form->btnAutoApply->text(), QStringLiteral("Alokasi Otomatis"));
    QTest::mouseClick(Form->btnPrevious, Qt::LeftButton);
    EXPECT_EQ(Form->Module().Header().PaymentID, ids[1]);
    QTest::mouseClick(Form->btnPrevious, Qt::LeftButton);
    EXPECT_EQ(Form->Module().Header().PaymentID, ids[0]);
    // A memo typed, then Next: stored before the next receipt shows.
    Form->edtMemo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Titipan")).Type(3000));
    QTest::mouseClick(Form->btnNext, Qt::LeftButton);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->Module().Header().PaymentID, ids[1]);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where DESCRIPTION = 'Titipan' and PAYMENTID = %1").arg(ids[0])),
              C("1"));
    QTest::mouseClick(Form->btnNext, Qt::LeftButton);
    EXPECT_TRUE(Form->Module().IsNewReceipt());
    EXPECT_TRUE(Form->edtCustNo->hasFocus());
}

// A form number typed with a rejected character is refused when the clerk leaves the box, and
// the number the receipt holds shows again; a good one names the window at once and is the one
// the receipt is saved under.
TEST_F(ReceiptWindowTest, AFormNumberTypedIsCheckedWhenTheBoxIsLeft)
{
    // The number is typed, as a new installation lets its clerks do.
    const testsupport::ScopedPreferences preferences(Db.get(), Tr.get());
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const QString proposed = Form->edtFormNo->text();
    ASSERT_FALSE(proposed.isEmpty());
    const auto refusal = [](const std::function<void()>& check) {
        try {
            check();
        } catch (const Exception& e) {
            return e.Message();
        }
        return QString();
    };
    // (The box takes no more than a number may hold.)
    EXPECT_EQ(Form->edtFormNo->maxLength(), MaxDocumentNumberLength);
    const struct {
        QString Typed;
        QString Message;
    } refused[] = {
        {QStringLiteral("R'1"), refusal([] { CheckRejectedChars(QStringLiteral("R'1"), STR_FORMNO.Text()); })},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.Typed.toStdString());
        ASSERT_FALSE(r.Message.isEmpty());
        const int before = int(Dialogs.Messages().size());
        Dialogs.Answer(mrOk);
        Form->edtFormNo->setFocus();
        Form->edtFormNo->selectAll();
        ASSERT_TRUE(ClerkKeyboard().Text(r.Typed).Key(Qt::Key_Tab).Type(3000));
        ASSERT_EQ(int(Dialogs.Messages().size()), before + 1);
        EXPECT_EQ(Dialogs.Messages().back(), r.Message);
        EXPECT_EQ(Form->edtFormNo->text(), proposed);
    }
    Form->edtFormNo->setFocus();
    Form->edtFormNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("R-77")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penerimaan Penjualan R-77"));
    const int row = RowOf(invoice);
    ASSERT_GE(row, 0);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where SEQUENCENO = 'R-77'")), C("1"));
    EXPECT_EQ(Dialogs.Messages().size(), std::size(refused)) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// Voiding a stored receipt asks first, in the clerk's language; Yes gives the invoice its owing
// back once saved.
TEST_F(ReceiptWindowTest, AVoidedReceiptAsksInTheClerksLanguage)
{
    const int invoice = SavedInvoice("3");
    auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    dm->OpenData();
    dm->SetCustomerID(Customer);
    dm->SetInvoicePayment(invoice, C("100"));
    dm->SetChequeAmountToTotal();
    dm->SaveAndCommit();
    const int id = dm->Header().PaymentID;
    dm.reset();
    const Currency owing = Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(invoice));
    Open(id);
    Dialogs.Answer(mrYes);
    QTest::mouseClick(Form->cbVoid, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_TRUE(Dialogs.Questions()[0].message.startsWith(QStringLiteral("Anda yakin akan membatalkan cek ini?")))
        << Dialogs.Questions()[0].message.toStdString();
    EXPECT_TRUE(Form->Module().Allocations().empty());
    Form->edtMemo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Form->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(invoice)), owing + C("100"));
}

// Text that is no amount typed into the cheque amount and left with Tab: the clerk is told,
// and the field shows the receipt's amount again; a payment above the owing typed into the
// grid and saved with Ctrl+S while its editor is open is refused once and nothing is stored.
TEST_F(ReceiptWindowTest, NoAmountTextAndAnOverAllocationSavedWithTheEditorOpenAreRefused)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("500")));
    for (const char* hostile : {"abc", "99999999999999999999999", "1e5", "--3", "5,00", "1,2,3"}) {
        const int before = int(Dialogs.Messages().size());
        Dialogs.Answer(mrOk);
        Form->edtChequeAmount->setFocus();
        Form->edtChequeAmount->selectAll();
        ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(hostile)).Key(Qt::Key_Tab).Type(3000)) << hostile;
        ASSERT_EQ(Dialogs.Messages().size(), before + 1) << hostile;
        EXPECT_TRUE(Dialogs.Messages().last().contains(QString::fromLatin1(hostile))) << Dialogs.Messages().last().toStdString();
        EXPECT_EQ(Form->edtChequeAmount->text(), Shown(C("500"))) << hostile;
        EXPECT_EQ(Form->Module().Header().ChequeAmount, C("500"));
    }
    const int before = int(Dialogs.Messages().size());
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("5000"), Qt::Key_S, Qt::ControlModifier));
    ASSERT_EQ(Dialogs.Messages().size(), before + 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages().last(), MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_TRUE(Form->Module().IsNewReceipt());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
    EXPECT_EQ(Owing(invoice), C("1100"));
}

// A statement file beside the program only reads: one that would change the company's data
// fails to print and changes nothing.
TEST_F(ReceiptWindowTest, AStatementFileThatWritesChangesNothing)
{
    const int invoice = SavedInvoice("1");
    StoreCertificateTemplate(false);
    auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
    dm->OpenData();
    dm->SetCustomerID(Customer);
    dm->SetInvoicePayment(invoice, C("1100"));
    dm->SetInvoicePPh23(invoice, 3, QStringLiteral("BP-9"));
    dm->SetChequeAmountToTotal();
    dm->SaveAndCommit();
    dm->OpenPayment(dm->Header().PaymentID);
    const int invPmtID = dm->Allocations().front().InvPmtID;
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Data Excel")));
    dm->StatementFolder = dir.path();
    for (const char* hostile : {
             "update ARINVPMT set PPH23AMOUNT = 0 where INVPMTID = :INVCHQID returning PPH23NUMBER",
             "delete from ARINVPMT where INVPMTID = :INVCHQID",
             "execute block (I integer = :INVCHQID) returns (PPH23NUMBER varchar(30)) as begin update ARINVPMT set "
             "PPH23AMOUNT = 0 where INVPMTID = :I; PPH23NUMBER = 'X'; suspend; end",
         }) {
        QFile file(dir.filePath(QStringLiteral("Data Excel/PPh23ARPayment.sql")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(hostile);
        file.close();
        TfrxReport report;
        bool failed = false;
        try {
            dm->PrintPPh23Certificate(report, invPmtID, -1);
            report.PrepareReport();
        } catch (...) {
            failed = true;
        }
        EXPECT_TRUE(failed) << hostile;
        EXPECT_EQ(Read(QStringLiteral("select PPH23AMOUNT from ARINVPMT where INVPMTID = %1").arg(invPmtID)), C("20")) << hostile;
    }
}

// Text that is no amount typed into the discount dialog or as the withholding's amount: the
// clerk is told and the dialog stays; nothing reaches the receipt.
TEST_F(ReceiptWindowTest, NoAmountTextInTheDiscountAndWithholdingDialogsIsRefused)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const int row = RowOf(invoice);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_Return));
    const int before = int(Dialogs.Messages().size());
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColDiscount);
    bool stayed = false;
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Text(QStringLiteral("abc"))
                    .Key(Qt::Key_Tab)
                    .Text(QString(Accounts::SalesDiscount))
                    .Then([] { ClickInModal("btnOK"); })
                    .Then([&] { stayed = Modal() && Modal()->objectName() == QLatin1String("frmDiscountInfo"); })
                    .Then([] { ClickInModal("btnCancel"); })
                    .Type(5000));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(Dialogs.Messages().size(), before + 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Messages().last().contains(QStringLiteral("abc"))) << Dialogs.Messages().last().toStdString();
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColDiscount)->text(), QString());

    Dialogs.Answer(mrOk);
    stayed = false;
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPPh23);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("x25"))
                    .Then([] { ClickInModal("BitBtn1"); })
                    .Then([&] { stayed = Modal() && Modal()->objectName() == QLatin1String("frmSelectPPh23"); })
                    .Then([] { ClickInModal("btnCancel"); })
                    .Type(5000));
    EXPECT_TRUE(stayed);
    ASSERT_EQ(Dialogs.Messages().size(), before + 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Messages().last().contains(QStringLiteral("x25"))) << Dialogs.Messages().last().toStdString();
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPPh23)->text(), QString());
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), Shown(C("1100")));
}

// Esc in the payment cell drops what was typed there. Closing answered Yes saves; when the save
// stops at the overpayment question (answered No) the window stays with the typed work and
// nothing is stored; answered Yes again and confirmed, the receipt is stored and the window
// closes.
TEST_F(ReceiptWindowTest, ClosingAnsweredYesSavesAndAStoppedSaveKeepsTheWindow)
{
    TRegIniFile ini(QStringLiteral("Software\\NVR\\KestrovaVer5"));
    ASSERT_TRUE(ini.ReadBool(QStringLiteral("PREFERENCES"), QStringLiteral("Show_WarnOvPay"), true));
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1300")));
    const int row = RowOf(invoice);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("700"), Qt::Key_Escape));
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), QString());
    EXPECT_TRUE(Form->Module().Allocations().empty());
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_Return));
    Dialogs.Answer(mrYes); // save before closing?
    Dialogs.Answer(mrNo);  // an overpayment: go on?
    Form->close();
    EXPECT_TRUE(Form->isVisible());
    ASSERT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], MSG_CONFIRM_SAVE.Text());
    EXPECT_EQ(Dialogs.Messages()[1], ReceiptText::WARN_OVERPAY.Text());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
    EXPECT_EQ(Form->Module().Allocations().size(), 1u);
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), Shown(C("1100")));
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrYes);
    Form->close();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select OVERPAY from ARPMT")), C("200"));
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Text of the clerk's that looks like a report expression prints as typed.
TEST_F(ReceiptWindowTest, TypedTextThatLooksLikeAnExpressionPrintsAsTyped)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const QString memo = QStringLiteral("Titipan [Company Name] [1+1] <b>%s</b> ' \" ;");
    Form->edtMemo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(memo).Key(Qt::Key_Tab).Type(3000));
    Form->edtChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("[PaymentID] 1+1")).Key(Qt::Key_Tab).Type(3000));
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("1100"), Qt::Key_Return));
    const QStringList printed = PrintedTexts([&] { Form->DoPreview(true); });
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where CHEQUENO = '[PaymentID] 1+1'")), C("1"));
    const QString all = printed.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(memo)) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("[PaymentID] 1+1"))) << all.toStdString();
}

// Text typed into a payment cell that is no payable amount is refused with its message and the
// cell shows what the receipt holds; nothing is allocated.
TEST_F(ReceiptWindowTest, APaymentCellRefusesTextThatIsNoPayableAmount)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("500")));
    const int row = RowOf(invoice);
    for (const char* hostile : {"abc", "-100", "1100.00001", "99999999999999999999999", "1e3", "1,1,0", "11,00", "1.2.3"}) {
        const int before = int(Dialogs.Messages().size());
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(TypePayment(row, QString::fromLatin1(hostile), Qt::Key_Tab)) << hostile;
        EXPECT_EQ(Dialogs.Messages().size(), before + 1) << hostile;
        EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), QString()) << hostile;
        EXPECT_TRUE(Form->Module().Allocations().empty() ||
                    Form->Module().Allocations().front().PaymentAmount.Raw() == 0) << hostile;
    }
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
}

// Another clerk's receipt holds the invoice (saved, not committed): Space on its row is refused
// with the message and the row stays unpaid. Once that receipt is committed the invoice owes
// nothing: a payment typed for it is refused and nothing is stored by this window.
TEST_F(ReceiptWindowTest, AnInvoiceHeldOrSettledByAnotherClerkIsNotPaidAgain)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const int row = RowOf(invoice);
    ASSERT_GE(row, 0);
    auto other = testsupport::OpenCompany(Company.Path());
    auto first = std::make_unique<TdmARPayment>(nullptr, other.get(), nullptr, -1, Clerk);
    first->OpenData();
    first->SetCustomerID(Customer);
    first->TogglePayment(invoice);
    first->SetChequeAmountToTotal();
    ASSERT_TRUE(first->SavePayment()); // posted, not committed
    Dialogs.Answer(mrOk);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_PI_INVOICE_BEING_EDITED.Text(), {QStringLiteral("1000")}));
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPay)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), QString());
    first->SaveAndCommit();
    first.reset();
    other.reset();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("500"), Qt::Key_Return));
    ASSERT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[1], MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), QString());
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPay)->checkState(), Qt::Unchecked);
    Dialogs.Answer(mrNo);
    Form->close();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(PAYMENTAMOUNT), 0) from ARINVPMT")), C("1100"));
    EXPECT_EQ(Owing(invoice), Currency());
}

// A save into a bank account with its own series that fails at the commit stores nothing and
// takes no number of the account's; saved again, the receipt takes the number it was shown.
TEST_F(ReceiptWindowTest, AFailedSaveIntoABankWithItsOwnSeriesTakesNoNumber)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID, NEXTINVOICENO) values "
                              "('1105', 'Bank Mandiri', 7, 1, 'BM-0100')"));
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const int bank = Form->cbBank->findData(QStringLiteral("1105"));
    ASSERT_GT(bank, 0);
    Form->cbBank->setCurrentIndex(bank);
    Q_EMIT Form->cbBank->activated(bank);
    ASSERT_EQ(Form->edtFormNo->text(), QStringLiteral("BM-0100"));
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("1100"), Qt::Key_Return));
    Form->Module().OnBeforeCommit = [] { throw Exception(QStringLiteral("connection lost")); };
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], QStringLiteral("connection lost"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1105' and NEXTINVOICENO = 'BM-0100'")),
              C("1"));
    EXPECT_EQ(Owing(invoice), C("1100"));
    Form->Module().OnBeforeCommit = nullptr;
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where SEQUENCENO = 'BM-0100' and BANKACCOUNT = '1105'")),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '1105' and NEXTINVOICENO = 'BM-0101'")),
              C("1"));
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The server refuses the commit of the receipt the clerk typed, saved with Ctrl+S while the
// payment's editor is open: the message box tells it, the window keeps the receipt as typed under
// the number it showed, nothing of it stored; the next Ctrl+S stores it once, the series moved on
// past it.
TEST_F(ReceiptWindowTest, AReceiptWhoseCommitIsRefusedIsStoredOnceByTheNextCtrlS)
{
    testsupport::CreateCommitRefusal(*Db);
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const QString caption = Form->windowTitle();
    const QString number = Form->edtFormNo->text();
    const QString nextNumber = QStringLiteral("select coalesce(max(NEXTNUMBER), '') from NEXTINVOICENUMBER where MODULEID = 19");
    const QString nextBefore = SelectText(Q(), nextNumber);
    testsupport::MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), true);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("1100"), Qt::Key_S, Qt::ControlModifier));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Form->isVisible());
    EXPECT_TRUE(Form->Module().IsNewReceipt());
    EXPECT_EQ(Form->windowTitle(), caption);
    EXPECT_EQ(Form->edtFormNo->text(), number);
    EXPECT_EQ(Form->DBGrid1->item(RowOf(invoice), TfrmARPayment::ColPayment)->text(), Shown(C("1100")));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVPMT")), C("0"));
    EXPECT_EQ(SelectText(Q(), nextNumber), nextBefore);
    EXPECT_EQ(Owing(invoice), C("1100"));

    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(Form->Module().IsNewReceipt());
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Penerimaan Penjualan ") + number);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where SEQUENCENO = '%1'").arg(number)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVPMT")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT")), C("1100"));
    EXPECT_EQ(SelectText(Q(), nextNumber), NextDocumentNumber(number));
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A new receipt typed in the window whose proposed number another clerk takes: Ctrl+S renumbers
// it and the server refuses the commit, the window then showing the number chosen. Another clerk
// takes that number too; the next Ctrl+S stores the receipt once under the next free number.
TEST_F(ReceiptWindowTest, ARefusedReceiptWhoseChosenNumberIsTakenIsStoredByTheNextCtrlS)
{
    testsupport::CreateCommitRefusal(*Db);
    const int invoice = SavedInvoice("1");
    const auto otherClerksReceipt = [&] {
        auto dm = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
        dm->OpenData();
        dm->SetCustomerID(Customer);
        dm->SetBankAccount(QString(Accounts::Cash));
        dm->SetInvoicePayment(SavedInvoice("1"), C("100"));
        dm->SetChequeAmountToTotal();
        dm->SaveAndCommit();
        return dm->Header().SequenceNo;
    };
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const QString n0 = Form->edtFormNo->text(), n1 = NextDocumentNumber(n0), n2 = NextDocumentNumber(n1);
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("1100"), Qt::Key_Return));
    EXPECT_EQ(otherClerksReceipt(), n0);

    testsupport::MarkCommitRefused(*Db, *Form->Module().WorkTransaction(), true);
    Dialogs.Answer(mrYes);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_TRUE(Form->Module().IsNewReceipt()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Form->edtFormNo->text(), n1);
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("1"));
    EXPECT_EQ(otherClerksReceipt(), n1);

    Dialogs.Answer(mrYes);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_FALSE(Form->Module().IsNewReceipt()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where SEQUENCENO = '%1'").arg(n2)), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVPMT where ARINVOICEID = %1").arg(invoice)), C("1"));
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("3"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A down payment above what the order still lacks, typed into the order grid and saved with
// Ctrl+S while the editor is open, is refused with one message and nothing is stored; so is
// one credited to an account that does not exist.
TEST_F(ReceiptWindowTest, AnOrderGridRefusesAnOverlargeDownPaymentAndAnUnknownAccount)
{
    SaveOrder(701, "2026-03-02", "800", "0");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("9000")));
    ASSERT_EQ(Form->DBGrid2->rowCount(), 1);
    Dialogs.Answer(mrOk);
    Form->DBGrid2->setFocus();
    Form->DBGrid2->setCurrentCell(0, TfrmARPayment::OColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9000")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Dialogs.Messages()[0], Format(ReceiptText::DP_OVER_ORDER.Text(), {ReceiptText::SALES_ORDER.Text()}));
    EXPECT_TRUE(Form->Module().IsNewReceipt());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 701")), C("0"));
    Form->edtChequeAmount->setFocus();
    Form->edtChequeAmount->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("500")).Key(Qt::Key_Tab).Type(3000));
    Dialogs.Answer(mrOk);
    Form->DBGrid2->setFocus();
    Form->DBGrid2->setCurrentCell(0, TfrmARPayment::OColDPAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9999'x")).Key(Qt::Key_Tab).Type(3000));
    Form->DBGrid2->setCurrentCell(0, TfrmARPayment::OColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("500")).Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    // The unknown account refused when the cell is left; the down payment goes to the order's.
    ASSERT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(Dialogs.Messages()[1].contains(QStringLiteral("9999'x"))) << Dialogs.Messages()[1].toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '9999''x'")), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 701")), C("500"));
    EXPECT_EQ(Balance(Accounts::SalesAdvance), C("-500"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// Header fields changed with invoices listed read none of them again: the rows stay the very
// rows (only the one ticked shows its payment), and the database is hardly asked anything; a save
// moves the invoices' owing, so the list is read again.
TEST_F(ReceiptWindowTest, HeaderChangesDoNotListTheInvoicesAgain)
{
    const int invoice = SavedInvoice("1");
    SavedInvoice("2");
    SavedInvoice("3");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    ASSERT_EQ(Form->DBGrid1->rowCount(), 3);
    QTableWidgetItem* const listed = Form->DBGrid1->item(0, TfrmARPayment::ColInvoiceNo);
    const auto before = Db->CallCounts().Executes;
    Form->edtMemo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Giro BCA")).Key(Qt::Key_Tab).Type(3000));
    Form->edtChequeNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("C-17")).Key(Qt::Key_Tab).Type(3000));
    Form->edtChequeAmount->setFocus();
    Form->edtChequeAmount->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1200")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_EQ(Form->Module().Header().Description, QStringLiteral("Giro BCA"));
    EXPECT_EQ(Form->Module().Header().ChequeNo, QStringLiteral("C-17"));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARPayment::ColInvoiceNo), listed) << "the rows were listed again";
    EXPECT_LT(Db->CallCounts().Executes - before, 10u);
    const int row = RowOf(invoice);
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), Shown(C("1100")));
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARPayment::ColInvoiceNo), listed);
    Dialogs.Answer(mrYes); // the overpayment
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    ASSERT_FALSE(Form->Module().IsNewReceipt());
    // Paid in full, the invoice owes nothing now; the receipt still lists it with what it owed
    // when paid.
    EXPECT_EQ(Form->DBGrid1->rowCount(), 3) << "the receipt still lists the invoice it pays";
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_EQ(Form->DBGrid1->item(RowOf(invoice), TfrmARPayment::ColOwing)->text(), Shown(C("1100")));
}

// A customer in a foreign currency typed: the rate question comes up with the currency's name;
// the rate typed there is the receipt's.
TEST_F(ReceiptWindowTest, TheRateOfAForeignCustomerIsAsked)
{
    Open();
    QString caption;
    AnswerRatePrompt(QStringLiteral("15500"), &caption);
    Form->edtCustNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P11")).Key(Qt::Key_Tab).Type(3000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return Form->Module().Header().Rate == C("15500"); }, 5000));
    EXPECT_TRUE(caption.contains(QStringLiteral("USD"))) << caption.toStdString();
    EXPECT_EQ(Form->edtRate->text(), Shown(C("15500")));
    EXPECT_TRUE(Form->cbFiscal->isEnabled());
}

// The journal button shows the receipt's journal in the transaction journal report: its source,
// its cheque date and its number.
TEST_F(ReceiptWindowTest, TheJournalButtonShowsTheReceiptsJournal)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("1100"), Qt::Key_S, Qt::ControlModifier));
    QString reportClass;
    QStringList filters;
    auto& services = ActivityFormServices();
    const auto saved = services.PreviewReportPage;
    services.PreviewReportPage = [&](const QString& name, const QStringList& lines) {
        reportClass = name;
        filters = lines;
    };
    ASSERT_TRUE(Form->btnJournal->isVisible());
    QTest::mouseClick(Form->btnJournal, Qt::LeftButton);
    services.PreviewReportPage = saved;
    EXPECT_EQ(reportClass, QString::fromLatin1(TransactionJournalReportClass));
    const QString all = filters.join(QLatin1Char('\n'));
    EXPECT_TRUE(all.contains(QStringLiteral("('ARPMT')"))) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("('") + Form->Module().Header().SequenceNo + QStringLiteral("')")))
        << all.toStdString();
    EXPECT_TRUE(all.contains(FormatDateTime(QStringLiteral("DD/MM/YYYY"), Form->Module().Header().ChequeDate)));
}

// A receipt marked reconciled shows the seal, and its customer number cannot be typed over.
TEST_F(ReceiptWindowTest, AReconciledReceiptShowsItsSeal)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("1100"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_FALSE(Form->imgPaid->isVisible());
    const int id = Form->Module().Header().PaymentID;
    Form.reset();
    ExecCommit(QStringLiteral("update ARPMT set POSTED = 1 where PAYMENTID = %1").arg(id));
    Open(id);
    EXPECT_TRUE(Form->imgPaid->isVisible());
    EXPECT_FALSE(Form->imgPaid->pixmap().isNull());
    EXPECT_TRUE(Form->edtCustNo->isReadOnly());
    // Looked at filling the screen it is looked at on.
    if (const QString screen = qEnvironmentVariable("KESTROVA_SCREEN"); !screen.isEmpty())
        Form->resize(screen.section(QLatin1Char('x'), 0, 0).toInt(), screen.section(QLatin1Char('x'), 1, 1).toInt());
    ShotOfWindow(Form.get(), "customer-receipt-reconciled");
}

// The order grid's dialogs: the earlier down payment of an order used for an invoice through
// the settlement dialog (its "Use" ticked with Space), after which the row's amount takes no
// keys; a down-payment account typed that the list does not offer is refused and the dialog
// stays; one it offers becomes the order's.
TEST_F(ReceiptWindowTest, TheOrderGridsSettlementAndDownPaymentAccountDialogs)
{
    SaveOrder(700, "2026-03-01", "5000", "0");
    SaveOrder(701, "2026-03-02", "800", "0");
    {
        auto dp = std::make_unique<TdmARPayment>(nullptr, Db.get(), nullptr, -1, Clerk);
        dp->OpenData();
        dp->SetCustomerID(Customer);
        dp->SetOrderPayment(700, C("1000"));
        dp->SetChequeAmountToTotal();
        dp->SaveAndCommit();
    }
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("100")));
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("1100"), Qt::Key_Return));
    ASSERT_TRUE(Form->DBGrid2->isVisible());
    ASSERT_EQ(Form->DBGrid2->item(0, TfrmARPayment::OColSONo)->text(), QStringLiteral("SO-700"));
    Form->DBGrid2->setFocus();
    Form->DBGrid2->setCurrentCell(0, TfrmARPayment::OColPayment);
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([this] { Form->actSettlement->trigger(); })
                    .Then([] {
                        auto* dialog = qobject_cast<TfrmAPSettlement*>(Modal());
                        ASSERT_TRUE(dialog) << "no settlement dialog";
                        // Its columns are titled in the window's language.
                        QStringList titles;
                        for (int c = 0; c < dialog->DBGrid1->Columns().Count(); ++c)
                            titles << dialog->DBGrid1->Columns().Items(c)->Title().Caption();
                        EXPECT_TRUE(titles.contains(QStringLiteral("Pakai"))) << titles.join(", ").toStdString();
                        EXPECT_TRUE(titles.contains(QStringLiteral("Nilai Pelunasan"))) << titles.join(", ").toStdString();
                        ShotOfWindow(dialog, "receipt-settlement");
                        dialog->DBGrid1->setFocus();
                    })
                    .Key(Qt::Key_Home)
                    .Key(Qt::Key_Space)
                    .Then([] { ClickInModal("btnOK"); })
                    .Type(5000));
    ASSERT_EQ(Form->Module().OrderPayments().size(), 1u);
    EXPECT_EQ(Form->Module().OrderPayments()[0].PaymentAmount, C("-1000"));
    EXPECT_EQ(Form->DBGrid2->item(0, TfrmARPayment::OColPayment)->text(), Shown(C("-1000")));
    // The row's amount comes from its settlements, not from the keys.
    Form->DBGrid2->setFocus();
    Form->DBGrid2->setCurrentCell(0, TfrmARPayment::OColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("5")).Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Form->Module().OrderPayments()[0].PaymentAmount, C("-1000"));
    // The down-payment account of SO-701: 9999 is no account the list offers.
    Dialogs.Answer(mrOk);
    bool stayed = false;
    Form->DBGrid2->setCurrentCell(1, TfrmARPayment::OColPay);
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([this] { Form->actSelectDPAccount->trigger(); })
                    .Then([] {
                        ASSERT_TRUE(Modal()) << "no down-payment account dialog";
                        EXPECT_EQ(Modal()->objectName(), QStringLiteral("frmDPAccount"));
                        ShotOfWindow(Modal(), "receipt-dp-account");
                    })
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QStringLiteral("9999"))
                    .Then([] { ClickInModal("btnOK"); })
                    .Then([&] { stayed = Modal() && Modal()->objectName() == QLatin1String("frmDPAccount"); })
                    .Key(Qt::Key_A, Qt::ControlModifier)
                    .Text(QString(Accounts::Payable))
                    .Then([] { ClickInModal("btnOK"); })
                    .Type(5000));
    EXPECT_TRUE(stayed);
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(Dialogs.Messages().last(), Format(MSG_ERROR_KEY_VIOLATE_5.Text(), {STR_ACCOUNT.Text() + QStringLiteral(" '9999'")}));
    EXPECT_EQ(Form->DBGrid2->item(1, TfrmARPayment::OColDPAccount)->text(), QString(Accounts::Payable));
    const int messages = int(Dialogs.Messages().size());
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(int(Dialogs.Messages().size()), messages) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select DPUSED from SO where SOID = 700")), C("1000"));
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DPACCOUNT from SO where SOID = 701")), QString(Accounts::Payable));
    Q().Close();
    EXPECT_EQ(Owing(invoice), Currency());
    EXPECT_EQ(Balance(Accounts::SalesAdvance), Currency()) << "received 1,000, used 1,000";
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// The withholding dialog: an amount without a tax code is refused naming the code and the
// dialog stays; with the code and a kind of income chosen the row keeps both. For a
// home-currency customer there is no fiscal rate to type.
TEST_F(ReceiptWindowTest, TheWithholdingDialogWantsATaxCodeForAnAmountAndKeepsTheKindOfIncome)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1080")));
    const int row = RowOf(invoice);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_Return));
    Dialogs.Answer(mrOk);
    bool stayed = false;
    bool fiscalRate = true;
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPPh23);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then([&] {
                        auto* dialog = qobject_cast<TfrmSelectPPh23*>(Modal());
                        ASSERT_TRUE(dialog);
                        fiscalRate = dialog->edtFiscalRate->isEnabled();
                        ShotOfWindow(dialog, "receipt-pph23");
                        dialog->PPh23val->setFocus();
                        dialog->PPh23val->selectAll();
                    })
                    .Text(QStringLiteral("20"))
                    .Then([] { ClickInModal("BitBtn1"); })
                    .Then([&] { stayed = Modal() && Modal()->objectName() == QLatin1String("frmSelectPPh23"); })
                    .Then([] { qobject_cast<TfrmSelectPPh23*>(Modal())->cboPPH23->setFocus(); })
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Down)
                    .Then([] { ClickInModal("BitBtn1"); })
                    .Type(5000));
    EXPECT_TRUE(stayed);
    EXPECT_FALSE(fiscalRate);
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(Dialogs.Messages().last(), Format(MSG_ERROR_UPDATEDATA_1.Text(), {QStringLiteral("PPh Ps.23")}));
    ASSERT_NE(Form->Module().FindPayment(invoice), nullptr);
    EXPECT_EQ(Form->Module().FindPayment(invoice)->PPh23Type, 2);
    EXPECT_EQ(Form->Module().FindPayment(invoice)->PPh23Amount, C("20")) << "the amount typed stays";
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Read(QStringLiteral("select PPH23TYPE from ARINVPMT")), C("2"));
}

// The discount dialog shows the invoice with the early-payment discount its terms give for a
// cheque within them; lines are added and removed with the keys of its navigator.
TEST_F(ReceiptWindowTest, TheDiscountDialogSuggestsTheTermsDiscount)
{
    ExecCommit(QStringLiteral("insert into TERMOPMT (TERMID, DISCPC, DISCDAYS, NETDAYS, TERMNAME) values (5, '2', 10, 30, "
                              "'2/10 n30')"));
    const int invoice = SavedInvoice("1");
    ExecCommit(QStringLiteral("update ARINV set TERMSID = 5 where ARINVOICEID = %1").arg(invoice));
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    ASSERT_TRUE(RunGuarded([&] { Form->Module().SetChequeDate(EncodeDate(2026, 3, 9)); }));
    const int row = RowOf(invoice);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_Return));
    QString suggested, term;
    int lines = 0;
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColDiscount);
    ASSERT_TRUE(ClerkKeyboard()
                    .Key(Qt::Key_Return, Qt::ControlModifier)
                    .Then([&] {
                        auto* dialog = qobject_cast<TfrmDiscountInfo*>(Modal());
                        ASSERT_TRUE(dialog);
                        suggested = dialog->lblSuggestedValue->text();
                        term = dialog->lblTermValue->text();
                        ShotOfWindow(dialog, "receipt-discount");
                    })
                    .Key(Qt::Key_Insert, Qt::ControlModifier)
                    .Key(Qt::Key_Insert, Qt::ControlModifier)
                    .Key(Qt::Key_Delete, Qt::ControlModifier)
                    .Then([&] { lines = qobject_cast<TfrmDiscountInfo*>(Modal())->grdDiscount->rowCount(); })
                    .Text(QStringLiteral("22"))
                    .Key(Qt::Key_Tab)
                    .Text(QString(Accounts::SalesDiscount))
                    .Then([] { ClickInModal("btnOK"); })
                    .Type(5000));
    EXPECT_EQ(suggested, Shown(C("22")));
    EXPECT_EQ(term, QStringLiteral("2/10 n30"));
    EXPECT_EQ(lines, 2);
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColDiscount)->text(), Shown(C("22")));
    EXPECT_EQ(Form->DBGrid1->item(row, TfrmARPayment::ColPayment)->text(), Shown(C("1078")));
}

// The discount account list's first entry, "<New GL Account>", makes a new account on the chart of
// accounts, which answers (2049) with its number: it goes into the line's account and the receipt
// takes the discount on it. Without the right to create accounts the entry is refused with "You do
// not have the right to create ".
TEST_F(ReceiptWindowTest, TheDiscountDialogsNewAccountEntryMakesTheLinesAccount)
{
    struct Pages {
        Pages() { CreateRegisterShowPage().RegisterClasses({ShowPageClass<testsupport::TNewAccountPage>()}); }
        ~Pages() { FreeRegisterShowPage(); }
    } pages;
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const int row = RowOf(invoice);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_Return));
    testsupport::TNewAccountPage::Account = QStringLiteral("4299");
    testsupport::TNewAccountPage::Asked = {};
    testsupport::TNewAccountPage::Create = [&] {
        ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) select '4299', 'Potongan khusus', "
                                  "ACCOUNTTYPE from GLACCNT where GLACCOUNT = '%1'")
                       .arg(QLatin1String(Accounts::SalesDiscount)));
    };
    const auto intoList = [](int key) {
        return [key] {
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_TRUE(popup) << "no account list dropped down";
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key(key));
        };
    };
    for (const bool may : {false, true}) {
        SCOPED_TRACE(may ? "may create accounts" : "may not");
        Dialogs.Restart();
        if (!may)
            Dialogs.Answer(mrOk);
        QString firstEntry, account;
        Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColDiscount);
        ASSERT_TRUE(ClerkKeyboard()
                        .Key(Qt::Key_Return, Qt::ControlModifier)
                        .Then([&] {
                            auto* dialog = qobject_cast<TfrmDiscountInfo*>(Modal());
                            ASSERT_TRUE(dialog);
                            dialog->MayCreateAccount = may;
                        })
                        .Text(QStringLiteral("22"))
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_F2)
                        .Key(Qt::Key_F4)
                        .Then([&] {
                            auto* list = qobject_cast<QAbstractItemView*>(QApplication::activePopupWidget());
                            ASSERT_TRUE(list);
                            firstEntry = list->model()->index(0, 0).data().toString();
                        })
                        .Then(intoList(Qt::Key_Down))
                        .Then(intoList(Qt::Key_Return))
                        .Then([] { QTest::qWait(150); })
                        .Then([&] {
                            auto* dialog = qobject_cast<TfrmDiscountInfo*>(Modal());
                            ASSERT_TRUE(dialog);
                            account = dialog->grdDiscount->item(0, 1)->text();
                            dialog->grdDiscount->item(0, 1)->setText(may ? account : QString(Accounts::SalesDiscount));
                        })
                        .Then([] { ClickInModal("btnOK"); })
                        .Type(8000));
        EXPECT_EQ(firstEntry, STR_NEWGLACCOUNT.Text());
        if (!may) {
            EXPECT_EQ(Dialogs.Messages(), QStringList{MSG_CANNOT_INSERT.Text()});
            EXPECT_EQ(account, QString());
            EXPECT_EQ(testsupport::TNewAccountPage::Asked.CallerMessage, 0);
            continue;
        }
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(testsupport::TNewAccountPage::Asked.CallerMessage, 2049);
        EXPECT_EQ(account, QStringLiteral("4299"));
        ASSERT_NE(Form->Module().FindPayment(invoice), nullptr);
        ASSERT_EQ(Form->Module().FindPayment(invoice)->Discounts.size(), 1u);
        EXPECT_EQ(Form->Module().FindPayment(invoice)->Discounts.front().Account, QStringLiteral("4299"));
        EXPECT_EQ(Form->Module().FindPayment(invoice)->Discounts.front().Amount, C("22"));
    }
    testsupport::TNewAccountPage::Create = {};
}

// The same entry with the program's own account card: the card shows over the dialog, itself
// modal; saved, its number goes into the line and the dialog goes on taking keys; Esc on the card
// leaves the line's account empty and the dialog still takes a typed account and its OK.
TEST_F(ReceiptWindowTest, TheAccountCardMadeFromTheDiscountDialogAnswersOrIsLeftWithEsc)
{
    auto dm = std::make_unique<TdmDatabase>();
    dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
    SetDatabaseDM(dm.get());
    ExecCommit(QStringLiteral("update USERS set COAC = 1, COAE = 1 where USERID = %1").arg(Clerk));
    SetCurrentUserID(Clerk);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    GetUserPrivilage()->Reload();
    struct Pages {
        Pages()
        {
            RegisterLedgerForms();
            RegisterShowPageForms(CreateRegisterShowPage());
        }
        ~Pages()
        {
            FreeRegisterShowPage();
            SetUserPrivilage(nullptr);
            SetDatabaseDM(nullptr);
        }
    } pages;
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const int row = RowOf(invoice);
    ASSERT_TRUE(TypePayment(row, QStringLiteral("1100"), Qt::Key_Return));
    const auto intoList = [](int key) {
        return [key] {
            QWidget* popup = QApplication::activePopupWidget();
            ASSERT_TRUE(popup) << "no account list dropped down";
            QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key(key));
        };
    };
    const auto card = [] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<TfrmGLAccount*>(w); c && c->isVisible())
                return c;
        return static_cast<TfrmGLAccount*>(nullptr);
    };
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "card saved" : "card left with Esc");
        Dialogs.Restart();
        bool cardModal = false;
        QString account;
        Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColDiscount);
        ASSERT_TRUE(ClerkKeyboard()
                        .Key(Qt::Key_Return, Qt::ControlModifier)
                        .Then([&] { ASSERT_TRUE(qobject_cast<TfrmDiscountInfo*>(Modal())); })
                        .Text(QStringLiteral("22"))
                        .Key(Qt::Key_Tab)
                        .Key(Qt::Key_F2)
                        .Key(Qt::Key_F4)
                        .Then(intoList(Qt::Key_Down))
                        .Then(intoList(Qt::Key_Return))
                        .Then([&] {
                            QStringList shown;
                            ASSERT_TRUE(testsupport::WaitFor([&] { return card() != nullptr; }, 5000))
                                << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString() << " | " << [&] {
                                       for (QWidget* w : QApplication::topLevelWidgets())
                                           if (w->isVisible())
                                               shown << QString::fromLatin1(w->metaObject()->className());
                                       return shown.join(QLatin1Char(',')).toStdString();
                                   }();
                        })
                        .Then([&, save] {
                            TfrmGLAccount* c = card();
                            ASSERT_TRUE(c);
                            cardModal = c->isModal();
                            c->activateWindow();
                            if (!save) {
                                QTest::keyClick(c->edtGLAccount, Qt::Key_Escape);
                                return;
                            }
                            for (auto [edit, text] : {std::pair{c->edtGLAccount, QStringLiteral("4299")},
                                                      std::pair{c->edtAccName, QStringLiteral("Potongan khusus")}}) {
                                edit->setFocus();
                                QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
                                QTest::keyClicks(edit, text);
                            }
                            c->cbAccType->setFocus();
                            c->cbAccType->setCurrentIndex(std::max(0, c->cbAccType->findData(c->cbAccType->itemData(1))));
                            QTest::keyClick(c->edtAccName, Qt::Key_S, Qt::ControlModifier);
                        })
                        .Then([&] { ASSERT_TRUE(testsupport::WaitFor([&] { return card() == nullptr; }, 5000)); })
                        .Then([] { QTest::qWait(150); })
                        .Then([&, save] {
                            auto* dialog = qobject_cast<TfrmDiscountInfo*>(Modal());
                            ASSERT_TRUE(dialog) << "the dialog closed with the card";
                            account = dialog->grdDiscount->item(0, 1)->text();
                            if (!save) {
                                dialog->grdDiscount->setFocus();
                                dialog->grdDiscount->setCurrentCell(0, 1);
                            }
                        })
                        .Then([&, save] {
                            if (save)
                                return;
                            // The dialog takes keys again: the account typed into its cell.
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
                            QTest::keyClicks(QApplication::focusWidget(), QString(Accounts::SalesDiscount));
                            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                        })
                        .Then([] { ClickInModal("btnOK"); })
                        .Type(15000));
        EXPECT_TRUE(cardModal);
        EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(account, save ? QStringLiteral("4299") : QString());
        ASSERT_NE(Form->Module().FindPayment(invoice), nullptr);
        ASSERT_EQ(Form->Module().FindPayment(invoice)->Discounts.size(), 1u);
        EXPECT_EQ(Form->Module().FindPayment(invoice)->Discounts.front().Account,
                  save ? QStringLiteral("4299") : QString(Accounts::SalesDiscount));
        EXPECT_EQ(Form->Module().FindPayment(invoice)->Discounts.front().Amount, C("22"));
    }
    EXPECT_EQ(Read(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '4299'")), C("1"));
}

// The printed receipt, saved as a PDF by its preview, reads its number, customer and amount.
TEST_F(ReceiptWindowTest, ThePrintedReceiptsPdfCarriesItsNumberAndAmount)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    ASSERT_TRUE(TypePayment(RowOf(invoice), QStringLiteral("1100"), Qt::Key_Return));
    Form->DoPreview(true);
    const QString number = Form->Module().Header().SequenceNo;
    QWidget* preview = testsupport::ShownPreview();
    ASSERT_TRUE(preview);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("receipt.pdf"));
    SetDocumentPreviewPdfFileAsker([&] { return pdf; });
    QTest::mouseClick(preview->findChild<QToolButton*>(QStringLiteral("btnPDF")), Qt::LeftButton);
    SetDocumentPreviewPdfFileAsker({});
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString all = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(all.contains(number)) << all.toStdString();
    EXPECT_TRUE(all.contains(QStringLiteral("PT Pelanggan"))) << all.toStdString();
    EXPECT_TRUE(all.contains(Shown(C("1100")))) << all.toStdString();
}

// Enter walks a grid's columns; from the seventh column on it goes back to the first column and
// the invoice rows move on to the next, the payment typed there taken. From the order grid the
// invoice rows move on too, the order grid staying on its row.
TEST_F(ReceiptWindowTest, EnterWalksTheColumnsAndFromTheSeventhMovesToTheNextInvoice)
{
    SaveOrder(700, "2026-03-01", "5000", "0");
    const int first = SavedInvoice("1");
    const int second = SavedInvoice("2");
    SavedInvoice("3");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("500")));
    const int r1 = RowOf(first);
    ASSERT_EQ(RowOf(second), r1 + 1);
    QTableWidget* grid = Form->DBGrid1;
    grid->setFocus();
    struct TStep {
        int FromColumn;
        int Row, Column;  // where Enter leaves the cell
    };
    for (const TStep& step : std::initializer_list<TStep>{{TfrmARPayment::ColInvoiceNo, r1, TfrmARPayment::ColDate},
                                                          {TfrmARPayment::ColDue, r1, TfrmARPayment::ColAmount},
                                                          {TfrmARPayment::ColOwing, r1 + 1, TfrmARPayment::ColPay},
                                                          {TfrmARPayment::ColDescription, r1 + 1, TfrmARPayment::ColPay}}) {
        grid->setCurrentCell(r1, step.FromColumn);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
        EXPECT_EQ(grid->currentRow(), step.Row) << "from column " << step.FromColumn;
        EXPECT_EQ(grid->currentColumn(), step.Column) << "from column " << step.FromColumn;
    }
    // The payment typed and left with Enter: taken, and on to the next invoice.
    ASSERT_TRUE(TypePayment(r1, QStringLiteral("500"), Qt::Key_Return));
    EXPECT_EQ(grid->currentRow(), r1 + 1);
    EXPECT_EQ(grid->currentColumn(), TfrmARPayment::ColPay);
    ASSERT_EQ(Form->Module().Allocations().size(), 1u);
    EXPECT_EQ(Form->Module().Allocations()[0].PaymentAmount, C("500"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    // The order grid: Enter to its next column, and from its seventh column back to its first
    // while the invoice rows move on.
    ASSERT_TRUE(Form->DBGrid2->isVisible());
    grid->setCurrentCell(r1, TfrmARPayment::ColInvoiceNo);
    Form->DBGrid2->setFocus();
    Form->DBGrid2->setCurrentCell(0, TfrmARPayment::OColSONo);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Form->DBGrid2->currentColumn(), TfrmARPayment::OColDate);
    EXPECT_EQ(grid->currentRow(), r1);
    Form->DBGrid2->setCurrentCell(0, TfrmARPayment::OColPaymentBase);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Form->DBGrid2->currentRow(), 0);
    EXPECT_EQ(Form->DBGrid2->currentColumn(), TfrmARPayment::OColPay);
    EXPECT_EQ(grid->currentRow(), r1 + 1) << "the invoice rows move on, not the order rows";
}

// The order grid takes captions, visibility and places from its own section of the template;
// the invoice grid's section leaves it alone; the equivalent of the payment stays right after
// the payment wherever the template puts it.
TEST_F(ReceiptWindowTest, TheOrderGridIsLaidOutFromItsOwnSectionOfTheTemplate)
{
    SaveOrder(700, "2026-03-01", "5000", "0");
    Open();
    const int templateID = Form->Module().Header().TemplateID;
    ASSERT_GT(templateID, 0);
    Form.reset();
    const auto row = [&](int section, int seq, const char* caption, int screen, int order) {
        ExecCommit(QStringLiteral("delete from TEMPLDET where TEMPLATEID = %1 and SECTION = %2 and SEQ = %3")
                       .arg(templateID)
                       .arg(section)
                       .arg(seq));
        ExecCommit(QStringLiteral("insert into TEMPLDET (TEMPLATEID, SECTION, SEQ, CAPTION, SCREEN, ORDERNUMBER) values (%1, %2, "
                                  "%3, '%4', %5, %6)")
                       .arg(templateID)
                       .arg(section)
                       .arg(seq)
                       .arg(QLatin1String(caption))
                       .arg(screen)
                       .arg(order));
    };
    row(6, TfrmARPayment::OColSONo + 1, "Nomor Pesanan", 1, TfrmARPayment::OColSONo);
    row(6, TfrmARPayment::OColDescription + 1, "Keterangan", 0, TfrmARPayment::OColDescription);
    row(6, TfrmARPayment::OColPayment + 1, "Diterima", 1, 1);
    row(2, TfrmARPayment::ColInvoiceNo, "Nomor Faktur", 1, TfrmARPayment::ColInvoiceNo);
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("100")));
    QTableWidget* orders = Form->DBGrid2;
    const auto title = [](QTableWidget* g, int c) { return g->horizontalHeaderItem(c)->text(); };
    EXPECT_EQ(title(orders, TfrmARPayment::OColSONo), QStringLiteral("Nomor Pesanan"));
    EXPECT_EQ(title(orders, TfrmARPayment::OColPayment), QStringLiteral("Diterima"));
    EXPECT_TRUE(orders->isColumnHidden(TfrmARPayment::OColDescription));
    EXPECT_FALSE(orders->isColumnHidden(TfrmARPayment::OColDPAccount));
    const QHeaderView* header = orders->horizontalHeader();
    EXPECT_EQ(header->visualIndex(TfrmARPayment::OColPayment), 1);
    EXPECT_EQ(header->visualIndex(TfrmARPayment::OColPaymentBase), 2) << "right after the payment";
    EXPECT_EQ(title(Form->DBGrid1, TfrmARPayment::ColInvoiceNo), QStringLiteral("Nomor Faktur"));
    EXPECT_NE(title(orders, TfrmARPayment::OColSONo), title(Form->DBGrid1, TfrmARPayment::ColInvoiceNo));
    // Enter from the seventh column as shown: the payment now stands second, so the seventh is
    // another column than before.
    orders->setFocus();
    orders->setCurrentCell(0, header->logicalIndex(6));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(orders->currentColumn(), TfrmARPayment::OColPay);
}

// A customer made on the customer page comes back with its ID (2049) and becomes the receipt's;
// a suspended bank account picked from the list is refused with its name and the account shown
// when the list was dropped down returns. Department and project stay hidden.
TEST_F(ReceiptWindowTest, ACustomerFromItsPageIsTakenAndASuspendedBankIsRefused)
{
    Open();
    EXPECT_FALSE(Form->lcDept->isVisible());
    EXPECT_FALSE(Form->lcProject->isVisible());
    EXPECT_FALSE(Form->lblDept->isVisible());
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (12, 'P12', 0, "
                              "'PT Baru', 1)"));
    ASSERT_TRUE(PostMessage(Form->Handle(), 2049, 0, 12));
    ASSERT_TRUE(WaitFor([&] { return Form->Module().Header().CustomerID == 12; }));
    EXPECT_EQ(Form->edtCustNo->text(), QStringLiteral("P12"));
    EXPECT_EQ(Form->cbCustomer->currentText(), QStringLiteral("PT Baru"));
    // The list shows each customer's number beside its name.
    const int listed = Form->cbCustomer->findData(12);
    ASSERT_GT(listed, 0);
    EXPECT_EQ(Form->cbCustomer->model()->index(listed, 1).data().toString(), QStringLiteral("P12"));
    Form->cbCustomer->showPopup();
    ShotOfWindow(Form->cbCustomer->view()->window(), "receipt-customers");
    Form->cbCustomer->hidePopup();
    // No customer (0) changes nothing.
    ASSERT_TRUE(PostMessage(Form->Handle(), 2049, 0, 0));
    QTest::qWait(50);
    EXPECT_EQ(Form->Module().Header().CustomerID, 12);

    // Into cash first; then the suspended old cash account picked.
    QComboBox* bank = Form->cbBank;
    const auto pick = [&](const QString& account) {
        bank->showPopup();
        bank->hidePopup();
        const int i = bank->findData(account);
        ASSERT_GT(i, 0) << account.toStdString() << " is not listed";
        bank->setCurrentIndex(i);
        Q_EMIT bank->activated(i);
        QApplication::processEvents();
    };
    pick(QString(Accounts::Cash));
    ASSERT_EQ(Form->Module().Header().BankAccount, QString(Accounts::Cash));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    Dialogs.Answer(mrOk);
    pick(QString(Accounts::SuspendedCash));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], Format(MSG_ERROR_SUSPENDED.Text(), {QStringLiteral("Old cash")}));
    EXPECT_EQ(Form->Module().Header().BankAccount, QString(Accounts::Cash));
    EXPECT_EQ(bank->currentData().toString(), QString(Accounts::Cash));
    EXPECT_EQ(Form->lblBankNo->text(), QString(Accounts::Cash));
}

// The grids open sorted by date and sort by a column when its title is clicked (again: the
// other way round); a payment still in its cell editor goes in before the rows move, and the
// current cell stays on its invoice.
TEST_F(ReceiptWindowTest, TheGridsOpenByDateAndSortByAClickedTitle)
{
    // Numbered in one order, dated in another.
    const int late = SavedInvoice("1", EncodeDate(2026, 3, 20));   // 1,100
    const int early = SavedInvoice("3", EncodeDate(2026, 3, 1));   // 3,300
    const int middle = SavedInvoice("2", EncodeDate(2026, 3, 10)); // 2,200
    SaveOrder(700, "2026-03-09", "5000", "0");
    SaveOrder(701, "2026-03-02", "800", "0");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1000")));
    const auto invoices = [&] {
        std::vector<int> v;
        for (int r = 0; r < Form->DBGrid1->rowCount(); ++r)
            v.push_back(Form->InvoiceOfRow(r));
        return v;
    };
    const auto orders = [&] {
        QStringList v;
        for (int r = 0; r < Form->DBGrid2->rowCount(); ++r)
            v << Form->DBGrid2->item(r, TfrmARPayment::OColSONo)->text();
        return v;
    };
    EXPECT_EQ(invoices(), (std::vector<int>{early, middle, late}));
    EXPECT_EQ(orders(), (QStringList{"SO-701", "SO-700"}));
    ShotOfWindow(Form.get(), "customer-receipt-orders");

    QHeaderView* titles = Form->DBGrid1->horizontalHeader();
    const auto click = [](QHeaderView* header, int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
    };
    // 1,000 typed for the latest invoice, its editor still open, then the amount's title.
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(RowOf(late), TfrmARPayment::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1000")).Type(3000));
    ASSERT_TRUE(QApplication::focusWidget() && Form->DBGrid1->isAncestorOf(QApplication::focusWidget()) &&
                QApplication::focusWidget() != Form->DBGrid1)
        << "the cell editor is open";
    ASSERT_TRUE(Form->Module().Allocations().empty());
    click(titles, TfrmARPayment::ColAmount);
    EXPECT_EQ(invoices(), (std::vector<int>{late, middle, early}));
    ASSERT_EQ(Form->Module().Allocations().size(), 1u);
    EXPECT_EQ(Form->Module().Allocations()[0].ARInvoiceID, late);
    EXPECT_EQ(Form->Module().Allocations()[0].PaymentAmount, C("1000"));
    EXPECT_EQ(Form->DBGrid1->item(RowOf(late), TfrmARPayment::ColPayment)->text(), Shown(C("1000")));
    EXPECT_EQ(Form->InvoiceOfRow(Form->DBGrid1->currentRow()), late) << "the current cell stays on its invoice";
    click(titles, TfrmARPayment::ColAmount);
    EXPECT_EQ(invoices(), (std::vector<int>{early, middle, late}));
    // The paid ones first when the Pay title is clicked twice.
    click(titles, TfrmARPayment::ColPay);
    click(titles, TfrmARPayment::ColPay);
    EXPECT_EQ(invoices().front(), late);
    EXPECT_EQ(Form->DBGrid1->item(0, TfrmARPayment::ColPay)->checkState(), Qt::Checked);

    // The order grid by its number.
    click(Form->DBGrid2->horizontalHeader(), TfrmARPayment::OColSONo);
    EXPECT_EQ(orders(), (QStringList{"SO-700", "SO-701"}));
    EXPECT_EQ(Form->DBGrid2->item(0, TfrmARPayment::OColAmount)->text(), Shown(C("5000")));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // Saved as it stands.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Owing(late), C("100"));
    EXPECT_EQ(Owing(early), C("3300"));
}

// A down payment typed for an order that has no down-payment account asks for the account
// first: cancelled, nothing is paid; with an account chosen the order takes it and the amount.
TEST_F(ReceiptWindowTest, ADownPaymentForAnOrderWithoutAccountAsksForItFirst)
{
    SaveOrderWithoutAccount(702, "2026-03-03", "3000");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("500")));
    ASSERT_TRUE(Form->DBGrid2->isVisible());
    ASSERT_EQ(Form->DBGrid2->item(0, TfrmARPayment::OColSONo)->text(), QStringLiteral("SO-702"));
    const auto typeDownPayment = [&](const std::function<void()>& inDialog) {
        Form->DBGrid2->setFocus();
        Form->DBGrid2->setCurrentCell(0, TfrmARPayment::OColPayment);
        bool asked = false;
        const bool typed = ClerkKeyboard()
                               .Text(QStringLiteral("500"))
                               .Key(Qt::Key_Return)
                               .Then([&] { asked = Modal() && Modal()->objectName() == QLatin1String("frmDPAccount"); })
                               .Then(inDialog)
                               .Type(5000);
        EXPECT_TRUE(typed);
        return asked;
    };
    EXPECT_TRUE(typeDownPayment([] { ClickInModal("btnCancel"); })) << "no down-payment account dialog";
    EXPECT_TRUE(Form->Module().OrderPayments().empty() || Form->Module().OrderPayments()[0].PaymentAmount.Raw() == 0);
    EXPECT_EQ(Form->DBGrid2->item(0, TfrmARPayment::OColPayment)->text(), QString());
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    EXPECT_TRUE(typeDownPayment([] {
        if (QWidget* m = Modal())
            QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_A, Qt::ControlModifier);
        ClerkKeyboard().Text(QString(Accounts::Payable)).Type(2000);
        ClickInModal("btnOK");
    }));
    ASSERT_EQ(Form->Module().OrderPayments().size(), 1u);
    EXPECT_EQ(Form->Module().OrderPayments()[0].PaymentAmount, C("500"));
    EXPECT_EQ(Form->Module().OrderPayments()[0].DPAccount, QString(Accounts::Payable));
    EXPECT_EQ(Form->DBGrid2->item(0, TfrmARPayment::OColDPAccount)->text(), QString(Accounts::Payable));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(3000));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 702")), C("500"));
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DPACCOUNT from SO where SOID = 702")), QString(Accounts::Payable));
    Q().Close();
    EXPECT_EQ(Balance(Accounts::Payable), C("-500"));
    EXPECT_TRUE(UnbalancedJournals().empty());

    // Ticked instead of typed: the account asked for as well; cancelled, the order stays unpaid.
    SaveOrderWithoutAccount(703, "2026-03-04", "900");
    QTest::mouseClick(Form->btnNew, Qt::LeftButton);
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("900")));
    int row = -1;
    for (int r = 0; r < Form->DBGrid2->rowCount(); ++r)
        if (Form->DBGrid2->item(r, TfrmARPayment::OColSONo)->text() == QLatin1String("SO-703"))
            row = r;
    ASSERT_GE(row, 0);
    bool asked = false;
    QWidget* grid = Form->DBGrid2->viewport();
    const QRect cell = Form->DBGrid2->visualItemRect(Form->DBGrid2->item(row, TfrmARPayment::OColPay));
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] { QTest::mouseClick(grid, Qt::LeftButton, {}, cell.center()); })
                    .Then([&] { asked = Modal() && Modal()->objectName() == QLatin1String("frmDPAccount"); })
                    .Then([] { ClickInModal("btnCancel"); })
                    .Type(5000));
    EXPECT_TRUE(asked) << "no down-payment account dialog";
    EXPECT_TRUE(Form->Module().OrderPayments().empty());
    EXPECT_EQ(Form->DBGrid2->item(row, TfrmARPayment::OColPay)->checkState(), Qt::Unchecked);
}

} // namespace receiptwindowtest

namespace receiptwindowtest {

// The clerk types a payment and, the editor still open, sorts the grid by its owing column; then
// types into another invoice, answers the message of a payment above the owing on a third, types
// the memo and saves with Ctrl+S from the memo: each payment stays on the invoice it was typed for.
TEST_F(ReceiptWindowTest, PaymentsStayOnTheirInvoicesAcrossASortAndAMessage)
{
    const int a = SavedInvoice("3", EncodeDate(2026, 3, 5));  // 3,300
    const int b = SavedInvoice("1", EncodeDate(2026, 3, 6));  // 1,100
    const int c = SavedInvoice("2", EncodeDate(2026, 3, 7));  // 2,200
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1500")));
    ASSERT_EQ(Form->DBGrid1->rowCount(), 3);
    // 700 typed into a's cell, left open.
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(RowOf(a), TfrmARPayment::ColPayment);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("700")).Type(3000));
    // A click on the owing title sorts the rows.
    QHeaderView* header = Form->DBGrid1->horizontalHeader();
    const QPoint at(header->sectionViewportPosition(TfrmARPayment::ColOwing) + header->sectionSize(TfrmARPayment::ColOwing) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QApplication::processEvents();
    ASSERT_GE(RowOf(a), 0);
    EXPECT_EQ(Form->DBGrid1->item(RowOf(a), TfrmARPayment::ColPayment)->text(), Shown(C("700")));
    ASSERT_TRUE(TypePayment(RowOf(b), QStringLiteral("800"), Qt::Key_Return));
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypePayment(RowOf(c), QStringLiteral("9999"), Qt::Key_Tab));
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages()[0], MSG_PI_PAYMENT_EXCEEDS_DUE.Text());
    Form->edtMemo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("dua faktur 'satu'")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT where DESCRIPTION = 'dua faktur ''satu'''")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT where ARINVOICEID = %1").arg(a)), C("700"));
    EXPECT_EQ(Read(QStringLiteral("select PAYMENTAMOUNT from ARINVPMT where ARINVOICEID = %1").arg(b)), C("800"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVPMT where ARINVOICEID = %1").arg(c)), C("0"));
    EXPECT_EQ(Owing(a), C("2600"));
    EXPECT_EQ(Owing(b), C("300"));
    EXPECT_EQ(Owing(c), C("2200"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

} // namespace receiptwindowtest

namespace receiptwindowtest {

// A down payment typed for an order without down-payment account and saved at once with Ctrl+S,
// the editor still open: the account is asked for first, and the receipt stores the down payment
// on the account chosen.
TEST_F(ReceiptWindowTest, ADownPaymentWithoutAccountSavedWithTheEditorOpenAsksForItFirst)
{
    SaveOrderWithoutAccount(702, "2026-03-03", "3000");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("500")));
    ASSERT_TRUE(Form->DBGrid2->isVisible());
    Form->DBGrid2->setFocus();
    Form->DBGrid2->setCurrentCell(0, TfrmARPayment::OColPayment);
    // The dialog opens within the save: answered once it shows, the account typed, then OK.
    bool asked = false;
    std::function<void(int)> answer = [&](int tries) {
        QTimer::singleShot(10, [&, tries] {
            QWidget* m = Modal();
            if (!m || m->objectName() != QLatin1String("frmDPAccount")) {
                if (tries > 0)
                    answer(tries - 1);
                return;
            }
            asked = true;
            QTest::keyClick(m->focusWidget() ? m->focusWidget() : m, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(m->focusWidget() ? m->focusWidget() : m, QString(Accounts::Payable));
            ClickInModal("btnOK");
        });
    };
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("500")).Type(3000));
    answer(300);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(8000));
    EXPECT_TRUE(asked) << "no down-payment account dialog";
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("1"));
    EXPECT_EQ(Read(QStringLiteral("select DP from SO where SOID = 702")), C("500"));
    EXPECT_EQ(SelectText(Q(), QStringLiteral("select DPACCOUNT from SO where SOID = 702")), QString(Accounts::Payable));
    Q().Close();
    EXPECT_EQ(Balance(Accounts::Payable), C("-500"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

} // namespace receiptwindowtest

namespace receiptwindowtest {

// A receipt window deleted while the clerk is typing a customer number: the number box loses
// the focus as the window goes, and nothing of it reaches the receipt, which is already gone.
TEST_F(ReceiptWindowTest, AWindowDeletedWhileTheCustomerNumberIsTypedGoesQuietly)
{
    Open();
    Form->edtCustNo->setFocus();
    ASSERT_TRUE(Form->edtCustNo->hasFocus());
    QTest::keyClicks(Form->edtCustNo, QStringLiteral("P10"));
    EXPECT_EQ(Form->edtCustNo->text(), QStringLiteral("P10"));
    Form.reset();
    QApplication::processEvents();
    EXPECT_TRUE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
}

} // namespace receiptwindowtest

namespace receiptwindowtest {

// The clerk chooses a customer by number (Tab) and types on past it, the number box focused.
// Ctrl+S refuses the number typed and saves nothing (not the receipt of the customer chosen
// before); clicking Close refuses it once more only when typed again, the clerk lets the
// receipt go, and the window goes away without refusing it again as it loses the focus.
TEST_F(ReceiptWindowTest, AWrongCustomerNumberTypedStopsTheSaveAndIsRefusedOnceAtTheClose)
{
    const QString refused = Format(MSG_ERROR_KEY_VIOLATE_4.Text(), {QStringLiteral("Bill to No'P10Q'")});
    Open();
    Form->edtCustNo->setFocus();
    QTest::keyClicks(Form->edtCustNo, QStringLiteral("P10"));
    QTest::keyClick(Form->edtCustNo, Qt::Key_Tab);
    ASSERT_EQ(Form->Module().Header().CustomerID, Customer);
    Form->edtCustNo->setFocus();
    QTest::keyClick(Form->edtCustNo, Qt::Key_End);
    QTest::keyClicks(Form->edtCustNo, QStringLiteral("Q"));
    Dialogs.Answer(mrOk);
    QTest::keyClick(Form->edtCustNo, Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(Dialogs.Messages(), QStringList{refused});
    EXPECT_TRUE(Form->edtCustNo->hasFocus());
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));

    QTest::keyClick(Form->edtCustNo, Qt::Key_Backspace);
    QTest::keyClicks(Form->edtCustNo, QStringLiteral("Q"));
    Dialogs.Answer(mrOk);
    Dialogs.Answer(mrNo);
    QTest::mouseClick(Form->btnClose, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(Form->isVisible());
    EXPECT_EQ(Dialogs.Messages(), QStringList({refused, refused, MSG_CONFIRM_SAVE.Text()}));
    Form.reset();
    QApplication::processEvents();
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARPMT")), C("0"));
}

} // namespace receiptwindowtest

namespace receiptwindowtest {

// A new company's receipt template leaves the withholding column out of the grid; the clerk
// reaches the withholding of the row paid through the grid's pop-up menu, opened from the
// keyboard (the Menu key), its "PPh 23" entry chosen with the arrow keys.
TEST_F(ReceiptWindowTest, TheWithholdingOfARowIsReachedFromTheGridsPopupMenu)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1080")));
    const int row = RowOf(invoice);
    ASSERT_GE(row, 0);
    EXPECT_TRUE(Form->DBGrid1->isColumnHidden(TfrmARPayment::ColPPh23));
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPay);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    QStringList offered;
    ASSERT_TRUE(ClerkKeyboard()
                    .Then(PressMenuKey)
                    .Then([&] { offered = ChoosePopupEntry(1); })
                    .Then([] { ASSERT_TRUE(Modal()) << "no withholding dialog"; EXPECT_EQ(Modal()->objectName(), QStringLiteral("frmSelectPPh23")); })
                    .Text(QStringLiteral("BP-8"))
                    .Key(Qt::Key_Tab)
                    .Key(Qt::Key_Down)
                    .Key(Qt::Key_Down)
                    .Then([] { ClickInModal("BitBtn1"); })
                    .Type(5000));
    EXPECT_EQ(offered.value(1), QStringLiteral("PPh Pasal 23")) << offered.join(u'|').toStdString();
    ASSERT_FALSE(Form->Module().Allocations().empty());
    EXPECT_EQ(Form->Module().Allocations().front().PPh23Amount, C("20"));
    EXPECT_EQ(Form->Module().Allocations().front().PPh23Number, QStringLiteral("BP-8"));
}

} // namespace receiptwindowtest

namespace receiptwindowtest {

// The clerk types into the payment cell of the ticked row and, with the cell's editor still open,
// presses the Menu key or Shift+F10: the grid's own menu shows (with "PPh Pasal 23"), not the
// editor's text menu; Esc out of it leaves the row ticked with the amount typed, and the amount
// goes on to the receipt once the editor is left.
TEST_F(ReceiptWindowTest, TheMenuKeyInAnOpenPaymentCellShowsTheGridsMenuAndEscLeavesTheRowPaid)
{
    const int invoice = SavedInvoice("1");
    Open();
    ASSERT_TRUE(TypeCustomerAndCheque(QStringLiteral("1100")));
    const int row = RowOf(invoice);
    ASSERT_GE(row, 0);
    const auto ticked = [&] { return Form->DBGrid1->item(row, TfrmARPayment::ColPay)->checkState() == Qt::Checked; };
    const auto shiftF10 = [] {
        if (QWidget* focus = QApplication::focusWidget())
            QTest::keyClick(focus, Qt::Key_F10, Qt::ShiftModifier);
    };
    for (const std::function<void()>& menuKey : {std::function<void()>(PressMenuKey), std::function<void()>(shiftF10)}) {
        Form->DBGrid1->setFocus();
        Form->DBGrid1->setCurrentCell(row, ticked() ? TfrmARPayment::ColPayment : TfrmARPayment::ColPay);
        if (!ticked())
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
        ASSERT_TRUE(ticked());
        ASSERT_EQ(Form->DBGrid1->currentColumn(), TfrmARPayment::ColPayment);
        QStringList offered;
        QPointer<QWidget> editor;
        ASSERT_TRUE(ClerkKeyboard()
                        .Text(QStringLiteral("700"))
                        .Then([&] { editor = QApplication::focusWidget(); })
                        .Then(menuKey)
                        .Then([&] {
                            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                                for (QAction* a : menu->actions())
                                    offered << a->text();
                        })
                        // The window system hands the keys to the menu shown.
                        .Then([] {
                            if (QWidget* popup = QApplication::activePopupWidget())
                                QTest::keyClick(popup, Qt::Key_Escape);
                        })
                        .Type(3000));
        ASSERT_TRUE(editor && qobject_cast<QLineEdit*>(editor.data())) << "the payment cell's editor was open";
        EXPECT_TRUE(offered.contains(QStringLiteral("PPh Pasal 23"))) << offered.join(u'|').toStdString();
        EXPECT_FALSE(QApplication::activePopupWidget());
        EXPECT_TRUE(ticked()) << "Esc out of the menu unticked the row";
        EXPECT_TRUE(editor) << "Esc out of the menu closed the cell's editor";
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
        EXPECT_TRUE(ticked());
        ASSERT_FALSE(Form->Module().Allocations().empty());
        EXPECT_EQ(Form->Module().Allocations().front().PaymentAmount, C("700"));
    }
    // Its "PPh Pasal 23" chosen with the editor open: the amount typed is the receipt's first.
    Form->DBGrid1->setFocus();
    Form->DBGrid1->setCurrentCell(row, TfrmARPayment::ColPayment);
    QString dialog;
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("800"))
                    .Then(PressMenuKey)
                    .Then([] { ChoosePopupEntry(1); })
                    .Then([&] {
                        if (QWidget* m = Modal()) {
                            dialog = m->objectName();
                            ClickInModal("btnCancel");
                        }
                    })
                    .Type(5000));
    EXPECT_EQ(dialog, QStringLiteral("frmSelectPPh23"));
    EXPECT_TRUE(ticked());
    EXPECT_EQ(Form->Module().Allocations().front().PaymentAmount, C("800"));
}

} // namespace receiptwindowtest
