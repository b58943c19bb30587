// The quick-setup wizard on a new company, driven through its shown window as a new user drives
// it: the standard data asked for once, the company typed, cash and bank balances, customers,
// vendors, costing method, items and services typed into the grids with Tab and Enter, Back
// and Next keeping what was typed, a refused page that says why and stays, and the finish; then
// what the database holds and whether the ledger balances. Closing half-way keeps what the
// pages already made durable and drops the rest when the user says so.

#include "inventory/ItemDM.h"
#include "inventory/ItemOBForm.h"
#include "inventory/ItemText.h"
#include "setup/QuickSetupFixture.h"
#include "shell/QuickSetupFormText.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "core/SettingsSandbox.h"
#include "core/UtilityPeriod.h"
#include "settings/Registry.h"
#include "purchase/APChequeDM.h"
#include "reminders/ReminderDataUnit.h"
#include "sales/ARPaymentDM.h"
#include "support/ClerkKeyboard.h"
#include "support/IndonesianMessages.h"

#include <QtGui/QClipboard>
#include <QtGui/QInputMethodEvent>

using namespace quicksetuptest;

namespace {

TEST_F(QuickSetupWizardTest, ANewUserWalksTheBasicSetupAndTheLedgerBalances)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ShotOfWindow(w, "QuickSetup-welcome");

    // Cancel at the standard-data question: nothing is made and the wizard stays on Setup.
    Click(w->btnNext);
    dialogs.Answer(mrCancel);
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsSetupOption);
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY")), QStringLiteral("0"));
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsWelcome);

    ToCompanyPage(w, dialogs);
    EXPECT_EQ(w->lblStep->text(), QuickSetupText::STEP_COMPANY.Text());
    // The standard data: IDR as default currency, the chart, the general customer, vendor, item.
    EXPECT_EQ(Scalar(QStringLiteral("select c.CURRENCYNAME from COMPANY m join CURRENCY c on c.CURRENCYID = m.DEFAULTCURRENCYID")),
              QStringLiteral("IDR"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT in ('110101', '110102', '410101', '510100')")),
              QStringLiteral("4"));
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PERSONDATA where PERSONTYPE = 0")), QStringLiteral("Pelanggan Umum"));
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PERSONDATA where PERSONTYPE = 1")), QStringLiteral("Pemasok Umum"));
    EXPECT_EQ(Scalar(QStringLiteral("select ITEMNO from ITEM where ITEMDESCRIPTION = 'Barang Lain-lain'")), QStringLiteral("MISC"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TERMOPMT where COD = 1")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_INVENTORY'")), QStringLiteral("110501"));
    // A new company's start date: the last day of the year before.
    const int lastYear = QDate::currentDate().year() - 1;
    EXPECT_EQ(w->editStartDate->Field()->AsDateTime().ToQDate(), QDate(lastYear, 12, 31));

    // The company, as typed; Enter moves from box to box.
    w->editCompanyName->setFocus();
    QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Sumber Rejeki"));
    QTest::keyClick(w->editCompanyName, Qt::Key_Return);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jl. Gatot Subroto 12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jakarta"));
    ShotOfWindow(w, "QuickSetup-company");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCOABasic) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select COMPANYNAME from COMPANY")), QStringLiteral("PT Sumber Rejeki"));
    EXPECT_EQ(Scalar(QStringLiteral("select FISCALYEAR from COMPANY")), QString::number(lastYear));

    // Cash and bank: the balance of the bank account at today's date.
    ASSERT_NE(w->frmCashBank, nullptr);
    QTableView* cash = w->frmCashBank->gridAccounts;
    const int bank = BankRow(w);
    ASSERT_GE(bank, 0);
    cash->setFocus();
    cash->setCurrentIndex(cash->model()->index(bank, TfrmGLAccDummy::ColCurrentBalance));
    QTest::keyClick(cash, Qt::Key_5);  // the first digit opens the cell's editor
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("000000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    ShotOfWindow(w, "QuickSetup-cashbank");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();

    // A customer who owes 2,500,000.
    // In the basic setup the grid shows the name; what the customer owes is typed as the
    // outstanding invoices of the window the "Opening Balance" button opens.
    NewRow(w->grdCustomer);
    TypeCell(w->grdCustomer, QStringLiteral("Toko Maju"));
    TypeOpeningBalance(w, true, QStringLiteral("2500000"));
    TypeCell(w->grdCustomer, QString());
    ShotOfWindow(w, "QuickSetup-customers");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsVendor) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where NAME = 'Toko Maju' and PERSONTYPE = 0")),
              QStringLiteral("1"));

    // A vendor owed 800,000; Back and Next keep it.
    NewRow(w->grdVendors);
    TypeCell(w->grdVendors, QStringLiteral("CV Pemasok Jaya"));
    TypeOpeningBalance(w, false, QStringLiteral("800000"));
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    TMemTable* customers = w->dmQS()->dmCustomer()->GridModule()->tblDummy();
    EXPECT_TRUE(customers->Locate(QStringLiteral("Name"), Variant(QStringLiteral("Toko Maju"))));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsVendor);
    TMemTable* vendors = w->dmQS()->dmVendor()->GridModule()->tblDummy();
    ASSERT_TRUE(vendors->Locate(QStringLiteral("Name"), Variant(QStringLiteral("CV Pemasok Jaya"))));
    EXPECT_EQ(vendors->FieldByName(QStringLiteral("Balance"))->AsCurrency(), Currency(800000));

    // The costing method: Average, by the keyboard.
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCostMethod) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(w->rbFIFO->isChecked());
    w->rbAverage->setFocus();
    QTest::keyClick(w->rbAverage, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_TRUE(w->rbAverage->isChecked());
    EXPECT_EQ(w->dmQS()->CostingMethod(), QStringLiteral("AVERAGE"));
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED3 from COMPANY")), QStringLiteral("<null>"));  // durable once the page is left
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItem) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED3 from COMPANY")), QStringLiteral("AVERAGE"))
        << Errors.join(QLatin1Char('\n')).toStdString();

    // The program's own items are not in the grid; the general item is.
    TMemTable* items = w->dmQS()->ItemGrid()->DummyItem();
    EXPECT_FALSE(items->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("0"))));
    EXPECT_TRUE(items->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("MISC"))));
    // An item with 10 in stock at 15,000 each.
    // The basic item page: number, name, stock date, quantity, unit, cost, sales price.
    NewRow(w->grdItem);
    QTest::keyClick(w->grdItem, Qt::Key_Tab);
    TypeCell(w->grdItem, QStringLiteral("Kopi Bubuk"));
    TypeCell(w->grdItem, QString());  // the stock date stays the company's start
    TypeCell(w->grdItem, QStringLiteral("10"));
    TypeCell(w->grdItem, QStringLiteral("PCS"));
    TypeCell(w->grdItem, QStringLiteral("15000"));
    TypeCell(w->grdItem, QStringLiteral("25000"));  // Enter after the last column saves the row
    ShotOfWindow(w, "QuickSetup-items");
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM where ITEMDESCRIPTION = 'Kopi Bubuk'")), QStringLiteral("0"));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemServices) << Errors.join(QLatin1Char('\n')).toStdString();

    // A service.
    // The services page: code, name and sales price.
    NewRow(w->grdServices);
    QTest::keyClick(w->grdServices, Qt::Key_Tab);
    TypeCell(w->grdServices, QStringLiteral("Jasa Antar"));
    TypeCell(w->grdServices, QStringLiteral("10000"));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCongratulation) << Errors.join(QLatin1Char('\n')).toStdString();
    const QString summary = w->memoSum->toPlainText();
    EXPECT_TRUE(summary.contains(QStringLiteral("PT Sumber Rejeki"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("5,000,000"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("2,500,000"))) << summary.toStdString();
    ShotOfWindow(w, "QuickSetup-congratulation");

    // Finish.
    QPointer<TfrmQuickSetup> alive(w);
    Click(w->btnQuit);
    WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_TRUE(MainMessages.contains(WM_NV_QUICKSETUPCLOSED));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();

    // What the company holds.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where NAME = 'CV Pemasok Jaya' and PERSONTYPE = 1")),
              QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select ITEMTYPE || '|' || coalesce(UNIT1, '') || '|' || cast(UNITPRICE as integer) from ITEM "
                                    "where ITEMDESCRIPTION = 'Jasa Antar'")),
              QStringLiteral("2||10000"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(h.QUANTITY) as integer) || '|' || cast(max(h.COST) as integer) "
                                    "from ITEMHIST h join ITEM i on i.ITEMNO = h.ITEMNO where i.ITEMDESCRIPTION = 'Kopi Bubuk'")),
              QStringLiteral("10|15000"));
    // The ledger: the balances typed, against the opening-balance equity, and nothing else.
    const auto ledger = [&](const QString& account) {
        return Scalar(QStringLiteral("select cast(coalesce(sum(BASEAMOUNT), 0) as integer) from GLHIST where GLACCOUNT = '%1'")
                          .arg(account));
    };
    EXPECT_EQ(ledger(QStringLiteral("110102")), QStringLiteral("5000000"));
    EXPECT_EQ(ledger(QStringLiteral("110501")), QStringLiteral("150000"));
    const QString receivable = Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = (select CURRENCYID from "
                                                     "CURRENCY where CURRENCYNAME = 'IDR') || ' Account Receivable'"));
    const QString payable = Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = (select CURRENCYID from "
                                                  "CURRENCY where CURRENCYNAME = 'IDR') || ' Account Payable'"));
    EXPECT_EQ(ledger(receivable), QStringLiteral("2500000"));
    EXPECT_EQ(ledger(payable), QStringLiteral("-800000"));
    const QString equity = Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'"));
    EXPECT_EQ(ledger(equity), QStringLiteral("-6850000"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(coalesce(sum(BASEAMOUNT), 0) as integer) from GLHIST")), QStringLiteral("0"));

    // The opening stock stands at the start date, and so does its journal with the opening
    // equity it gives: in the start date's period, before the year's first one.
    const QString startDay = QStringLiteral("%1-12-31").arg(lastYear);
    const QString dayOf = QStringLiteral("extract(year from %1) || '-' || extract(month from %1) || '-' || extract(day from %1)");
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select distinct %1 from ITEMHIST h join ITEM i on i.ITEMNO = h.ITEMNO "
                                                        "where i.ITEMDESCRIPTION = 'Kopi Bubuk'")
                                             .arg(dayOf.arg(QStringLiteral("h.TXDATE")))),
              QStringList{startDay});
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select distinct %1 || '|' || GLYEAR || '/' || GLPERIOD from GLHIST "
                                                        "where GLHISTID in (select GLHISTID from GLHIST where GLACCOUNT = "
                                                        "'110501')")
                                             .arg(dayOf.arg(QStringLiteral("TRANSDATE")))),
              QStringList{startDay + QStringLiteral("|%1/12").arg(lastYear)});

    // The opening invoices owe what they are: the receipt and the vendor payment offer them and
    // the reminders list them once they fall due.
    EXPECT_EQ(Scalar(QStringLiteral("select cast(a.OWING as integer) || '|' || cast(a.OWINGDC as integer) || '|' || "
                                    "a.ISOUTSTANDING from ARINV a join CUSTOMEROBLIST l on l.ARINVOICEID = a.ARINVOICEID")),
              QStringLiteral("2500000|0|1"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(a.OWING as integer) || '|' || cast(a.OWINGDC as integer) || '|' || "
                                    "a.ISOUTSTANDING from APINV a join VENDOROBLIST l on l.APINVOICEID = a.APINVOICEID")),
              QStringLiteral("800000|0|1"));
    const int customer = Scalar(QStringLiteral("select ID from PERSONDATA where NAME = 'Toko Maju'")).toInt();
    const int vendor = Scalar(QStringLiteral("select ID from PERSONDATA where NAME = 'CV Pemasok Jaya'")).toInt();
    TIBTransaction work;
    work.SetDefaultDatabase(Db.get());
    work.StartTransaction();
    {
        TdmARPayment receipt(nullptr, Db.get(), &work, -1, 1);
        receipt.ConnectDatabase();
        receipt.OpenPayment(-1);
        receipt.SetCustomerID(customer);
        const std::vector<TAROpenInvoice> open = receipt.OpenInvoices();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].Owing, Currency(2500000));
    }
    {
        TdmAPCheque payment(nullptr, Db.get(), &work, -1, 1);
        payment.ConnectDatabase();
        payment.OpenCheque(-1);
        payment.SetVendorID(vendor);
        const std::vector<TAPOpenInvoice> open = payment.OpenInvoices();
        ASSERT_EQ(open.size(), 1u);
        EXPECT_EQ(open[0].Owing, Currency(800000));
    }
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&work);
    const auto listed = [&](TRmdInvoiceDueData& due) {
        due.Clock = [] { return IncDay(Date(), 3650); };
        due.OpenDetail();
        std::vector<std::pair<QString, Currency>> rows;
        for (; !due.Eof(); due.Next()) {
            TReminderInvoiceData d;
            due.ReadInvoice(d);
            rows.emplace_back(d.PersonName, d.Amount);
        }
        return rows;
    };
    TRmdARDueData receivableDue(&q);
    EXPECT_EQ(listed(receivableDue), (std::vector<std::pair<QString, Currency>>{{QStringLiteral("Toko Maju"), Currency(2500000)}}));
    TRmdAPDueData payableDue(&q);
    EXPECT_EQ(listed(payableDue),
              (std::vector<std::pair<QString, Currency>>{{QStringLiteral("CV Pemasok Jaya"), Currency(800000)}}));
    q.Close();
    work.Rollback();
}

} // namespace

namespace {

TEST_F(QuickSetupWizardTest, ARefusedPageSaysWhyAndStaysAndClosingHalfWayKeepsOnlyWhatWasMadeDurable)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCompanyPage(w, dialogs);

    // No company name: Next says which field is missing and stays on the page.
    w->editCompanyName->setFocus();
    QTest::keyClick(w->editCompanyName, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w->editCompanyName, Qt::Key_Delete);
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("Company Name")) || Errors[0].contains(QuickSetupText::COMPANY_NAME.Text()))
        << Errors[0].toStdString();
    EXPECT_TRUE(w->btnNext->isEnabled());
    // The group button of a later page is refused the same way.
    Errors.clear();
    Click(w->btnTabPersons);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2);
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_FALSE(w->btnTabPersons->isChecked());

    // Typed, the page is left and made durable.
    QTest::keyClicks(w->editCompanyName, QStringLiteral("CV Tiga Saudara"));
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCOABasic) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();

    // A customer typed but not yet saved when the clerk closes the window.
    NewRow(w->grdCustomer);
    TypeCell(w->grdCustomer, QStringLiteral("Toko Sebentar"));
    TypeOpeningBalance(w, true, QStringLiteral("750000"));

    // Cancel at the question keeps the window and what was typed.
    dialogs.Answer(mrCancel);
    EXPECT_FALSE(w->Close());
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(dialogs.Questions().empty());
    EXPECT_EQ(dialogs.Questions().back().message, QuickSetupText::SAVE_ASK.Text());
    TMemTable* customers = w->dmQS()->dmCustomer()->GridModule()->tblDummy();
    EXPECT_TRUE(customers->Locate(QStringLiteral("Name"), Variant(QStringLiteral("Toko Sebentar"))));

    // No: what the pages made durable stays, the customer typed since goes.
    dialogs.Answer(mrNo);
    QPointer<TfrmQuickSetup> alive(w);
    w->Close();
    WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("select COMPANYNAME from COMPANY")), QStringLiteral("CV Tiga Saudara"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where NAME = 'Toko Sebentar'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA where NAME = 'Pelanggan Umum'")), QStringLiteral("1"));
    // nothing of the customer's opening balance reached the ledger
    EXPECT_EQ(Scalar(QStringLiteral("select cast(coalesce(sum(BASEAMOUNT), 0) as integer) from GLHIST")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ARINV")), QStringLiteral("0"));
}

} // namespace

namespace {

// The data module without its window: the standard data of a new company and its questions.
class QuickSetupModuleTest : public QuickSetupWizardTest {
protected:
    std::unique_ptr<TdmQS> Module(bool basic = true)
    {
        auto qs = std::make_unique<TdmQS>(nullptr, Db.get(), 0, 1);
        qs->ConnectDatabase();
        qs->BasicMode = basic;
        qs->OpenCompany();
        qs->CreatePreferences();
        return qs;
    }
    QString InModule(TdmQS& qs, const QString& sql) { return SelectText(qs.IBSQL(), sql); }
};

TEST_F(QuickSetupModuleTest, StandardAccountNumbersAreReadByLineAndAMissingFileIsRefused)
{
    QTemporaryDir dir;
    QFile f(dir.filePath(QStringLiteral("DefaultAccountQwelo.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("110501;Persediaan\nno separator here\n");
    f.close();
    TdmQS::SetStandardFolder(dir.path());
    auto qs = Module();
    const struct {
        int line;
        const char* number;
    } cases[] = {{1, "110501"}, {2, ""}, {3, ""}, {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(qs->GetStandardAccountNo(c.line), QString::fromLatin1(c.number)) << c.line;
    TdmQS::SetStandardFolder(dir.filePath(QStringLiteral("nowhere")));
    QString message;
    try {
        qs->GetStandardAccountNo(1);
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_TRUE(message.startsWith(QStringLiteral("Standard default chart of accounts file not found!")) ||
                message.startsWith(QStringLiteral("File standar"))) << message.toStdString();
}

TEST_F(QuickSetupModuleTest, StandardDataIsMadeOnceAndAChartThatHasTheNumbersAlreadyGetsNothing)
{
    auto qs = Module();
    qs->CreateDefaultCurrency();
    qs->CreateDefaultCurrency();
    EXPECT_EQ(InModule(*qs, QStringLiteral("select count(*) from CURRENCY")), QStringLiteral("1"));
    EXPECT_EQ(qs->DefaultCurrencyID(), InModule(*qs, QStringLiteral("select CURRENCYID from CURRENCY")).toInt());
    EXPECT_FALSE(qs->CanSetDefaultCurrency());  // the default itself

    // One standard number already in the chart: nothing imported, the conflict listed.
    ExecSQLValues(qs->IBSQL(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values "
                                              "('110102', 'Bank Lama', 7, ?)"),
                  {qs->DefaultCurrencyID()});
    const QString before = InModule(*qs, QStringLiteral("select count(*) from GLACCNT"));
    QString message;
    QStringList shown;
    qs->OnShowConflicts = [&shown](QObject*, const QString& file) { shown << file; };
    try {
        qs->ImportStandardAccounts();
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_FALSE(message.isEmpty());
    // The list is shown to the clerk and the refusal names it.
    EXPECT_EQ(shown, QStringList{qs->ConflictsFile()});
    EXPECT_EQ(message, QStringLiteral("Default account for standard account exists in\rexisting chart of accounts.You have to rename\r"
                                      "account number of accounts listed in file :\r") + qs->ConflictsFile());
    EXPECT_EQ(InModule(*qs, QStringLiteral("select count(*) from GLACCNT")), before);
    QFile conflicts(qs->ConflictsFile());
    ASSERT_TRUE(conflicts.open(QIODevice::ReadOnly)) << qs->ConflictsFile().toStdString();
    const QStringList lines = QString::fromUtf8(conflicts.readAll()).trimmed().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("110102;")));
    conflicts.close();
    QFile::remove(qs->ConflictsFile());
    ExecSQLValues(qs->IBSQL(), QStringLiteral("delete from GLACCNT where GLACCOUNT = '110102'"));

    qs->ImportStandardAccounts();
    EXPECT_EQ(InModule(*qs, QStringLiteral("select ACCOUNTTYPE || '|' || PARENTACCOUNT from GLACCNT where GLACCOUNT = '110102'")),
              QStringLiteral("7|110100"));
    // Some item default accounts: neither all set nor all empty.
    EXPECT_TRUE(qs->AreItemDefaultAccountsEmpty());
    ExecSQLValues(qs->IBSQL(), QStringLiteral("update or insert into DEFACCNT (NAME, GLACCOUNT) values ('ITEM_SALES', '410101') "
                                              "matching (NAME)"));
    EXPECT_FALSE(qs->AreItemDefaultAccountsEmpty());
    EXPECT_FALSE(qs->AreItemDefaultAccountsSet());
    qs->CompleteItemDefaultAccounts();
    EXPECT_TRUE(qs->AreItemDefaultAccountsSet());
    EXPECT_EQ(InModule(*qs, QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_COGS'")), QStringLiteral("510100"));

    // The general customer, vendor and item, once however often the lists are prepared.
    qs->PrepareBasicLists();
    qs->PrepareBasicLists();
    EXPECT_EQ(InModule(*qs, QStringLiteral("select count(*) from PERSONDATA where NAME in ('Pelanggan Umum', 'Pemasok Umum')")),
              QStringLiteral("2"));
    EXPECT_EQ(InModule(*qs, QStringLiteral("select count(*) from ITEM where ITEMDESCRIPTION = 'Barang Lain-lain'")),
              QStringLiteral("1"));
    EXPECT_EQ(InModule(*qs, QStringLiteral("select count(*) from CUSTTYPE")), QStringLiteral("1"));
    EXPECT_EQ(InModule(*qs, QStringLiteral("select count(*) from WAREHS")), QStringLiteral("1"));

    // A second currency of another rate may not become the default.
    qs->OpenCurrencies();
    TDataSet* currencies = qs->dmCurrency()->DataSet();
    currencies->Append();
    currencies->FieldByName(QStringLiteral("CURRENCYNAME"))->SetAsString(QStringLiteral("USD"));
    currencies->FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsCurrency(Currency(15000));
    qs->dmCurrency()->SaveCurrency();
    ASSERT_TRUE(currencies->Locate(QStringLiteral("CURRENCYNAME"), Variant(QStringLiteral("USD"))));
    EXPECT_FALSE(qs->CanSetDefaultCurrency());

    // The currency saved made the work of every held module durable at once (one transaction);
    // what is not committed when the module goes is rolled back.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from PERSONDATA")), QStringLiteral("2"));
    ExecSQLValues(qs->IBSQL(), QStringLiteral("insert into CUSTTYPE (CUSTOMERTYPEID, TYPENAME) values (9901, 'Sementara')"));
    qs.reset();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CUSTTYPE where TYPENAME = 'Sementara'")), QStringLiteral("0"));
}

// A standard file spoilt half-way (an unknown type, a parent that is not in the chart): the
// accounts before the bad line are not kept either.
TEST_F(QuickSetupModuleTest, AStandardChartRefusedHalfWayImportsNothing)
{
    const char* const files[] = {
        "Account No,Account Name,Account Type,Parent Account\n110100,Kas dan Bank,Cash/Bank,\n"
        "110101,Kas,Cash/Bank,110100\n110102,Bank,Kas Kecil,110100\n",
        "Account No,Account Name,Account Type,Parent Account\n110100,Kas dan Bank,Cash/Bank,\n"
        "110101,Kas,Cash/Bank,110100\n110102,Bank,Cash/Bank,999999\n",
    };
    for (const char* text : files) {
        QTemporaryDir dir;
        QFile f(dir.filePath(QStringLiteral("COAQwelo.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        f.close();
        TdmQS::SetStandardFolder(dir.path());
        auto qs = Module();
        qs->CreateDefaultCurrency();
        const QString before = InModule(*qs, QStringLiteral("select count(*) from GLACCNT"));
        QString message;
        try {
            qs->ImportStandardAccounts();
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_FALSE(message.isEmpty()) << text;
        EXPECT_EQ(InModule(*qs, QStringLiteral("select count(*) from GLACCNT")), before) << text;
        // what the wizard commits next keeps none of it
        qs->CommitWork();
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT starting '1101'")), QStringLiteral("0"))
            << text;
    }
}

TEST_F(QuickSetupModuleTest, TheDefaultVatCodeTakesTheFirstFreeLetterOnlyInBasicModeWithATaxNumber)
{
    struct Case {
        const char* name;
        bool basic;
        const char* taxNumber;
        const char* takenCode;
        const char* expected;  // the new code, "" for none
    } cases[] = {
        {"P free", true, "01.234.567.8-901.000", nullptr, "P"},
        {"P taken, A free", true, "01.234.567.8-901.000", "P", "A"},
        {"no tax registration number", true, "", nullptr, ""},
        {"advanced setup", false, "01.234.567.8-901.000", nullptr, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto qs = Module(c.basic);
        qs->CreateDefaultCurrency();
        qs->ImportStandardAccounts();
        ExecSQLValues(qs->IBSQL(), QStringLiteral("update COMPANY set MEMO = ?"),
                      {QStringLiteral("|%1||||").arg(QString::fromLatin1(c.taxNumber))});
        if (c.takenCode)
            ExecSQLValues(qs->IBSQL(), QStringLiteral("insert into TAX (TAXID, TAXNAME, TAXCODE, RATE) values (gen_id(TAX_GEN, 1), "
                                                      "'Lain', ?, 5)"),
                          {QString::fromLatin1(c.takenCode)});
        qs->CreateDefaultVAT();
        EXPECT_EQ(InModule(*qs, QStringLiteral("select TAXCODE || '|' || TAXGLACCOUNT || '|' || PTAXGLACCOUNT from TAX where RATE = 10")),
                  *c.expected ? QString::fromLatin1(c.expected) + QStringLiteral("|210301|110601") : QString());
    }
}

} // namespace

namespace {

TEST_F(QuickSetupModuleTest, TheTrialBalanceSumsTheLedgerPerAccountAndTellsWhenItDoesNotBalance)
{
    auto qs = Module();
    qs->CreateDefaultCurrency();
    qs->ImportStandardAccounts();
    Currency debit, credit;
    EXPECT_TRUE(qs->TrialBalanceBalanced(debit, credit));
    EXPECT_EQ(debit, Currency());
    // a posting pair, and then one line alone
    const auto post = [&](int id, int seq, const char* account, int amount) {
        ExecSQLValues(qs->IBSQL(), QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, GLYEAR, GLPERIOD) "
                                                  "values (?, ?, ?, ?, 2026, 1)"),
                      {id, seq, QString::fromLatin1(account), amount});
    };
    post(900001, 1, "110101", 1000);
    post(900001, 2, "310100", -1000);
    EXPECT_TRUE(qs->TrialBalanceBalanced(debit, credit));
    EXPECT_EQ(debit, Currency(1000));
    EXPECT_EQ(credit, Currency(1000));
    const auto rows = qs->TrialBalance();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Account, QStringLiteral("110101"));
    EXPECT_EQ(rows[1].Credit, Currency(1000));
    post(900002, 1, "610101", 250);
    EXPECT_FALSE(qs->TrialBalanceBalanced(debit, credit));
    EXPECT_EQ(debit, Currency(1250));
    EXPECT_EQ(credit, Currency(1000));
}

} // namespace

namespace {

// The wizard walked on to the items page with the company named, for the probes of its pages.
class QuickSetupProbeTest : public QuickSetupWizardTest {
protected:
    void ToItems(TfrmQuickSetup* w, ScriptedDialogs& dialogs)
    {
        ToCompanyPage(w, dialogs);
        w->editCompanyName->setFocus();
        QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Uji"));
        for (int page : {TfrmQuickSetup::tsCOABasic, TfrmQuickSetup::tsCustomer, TfrmQuickSetup::tsVendor,
                         TfrmQuickSetup::tsCostMethod, TfrmQuickSetup::tsItem}) {
            Click(w->btnNext);
            ASSERT_EQ(w->ActivePage(), page) << Errors.join(QLatin1Char('\n')).toStdString();
        }
    }

    // The wizard walked on to the customers page with the company named.
    void ToCustomers(TfrmQuickSetup* w, ScriptedDialogs& dialogs, const QString& company)
    {
        ToCompanyPage(w, dialogs);
        QTest::keyClicks(w->editCompanyName, company);
        Click(w->btnNext);
        Click(w->btnNext);
    }

    // The wizard walked on to the cash and bank page of the company "PT Kas"; bank is the row of
    // the standard bank account 110102.
    void ToBankRow(TfrmQuickSetup* w, ScriptedDialogs& dialogs, int& bank)
    {
        ToCompanyPage(w, dialogs);
        QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Kas"));
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCOABasic) << Errors.join(QLatin1Char('\n')).toStdString();
        bank = BankRow(w);
        ASSERT_GE(bank, 0);
    }
};

TEST_F(QuickSetupProbeTest, ARefusedItemRowStaysAsTypedAndTheOpeningStockEqualsTheLedgersInventory)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    // The number of the general item: refused at Enter after the last column in the items grid's
    // own words, kept as typed.
    TypeRow(w->grdItem, {"MISC", "Kopi Tubruk", "", "5", "PCS", "1000", "25000"});
    TMemTable* items = w->dmQS()->ItemGrid()->DummyItem();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], ItemText::QS_ITEM_TAKEN.Text());
    EXPECT_EQ(items->State(), TDataSetState::dsInsert);
    EXPECT_EQ(items->FieldByName(QStringLiteral("ItemDescription"))->AsString(), QStringLiteral("Kopi Tubruk"));
    EXPECT_EQ(items->FieldByName(QStringLiteral("Quantity"))->AsCurrency(), Currency(5));
    // Next says why and stays; nothing of the row reached the item history or the ledger.
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsItem);
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(items->State(), TDataSetState::dsInsert);
    EXPECT_EQ(SelectText(w->dmQS()->IBSQL(), QStringLiteral("select count(*) from ITEMHIST")), QStringLiteral("0"));
    EXPECT_EQ(SelectText(w->dmQS()->IBSQL(), QStringLiteral("select count(*) from GLHIST")), QStringLiteral("0"));
    // Another number: the row is saved when the page is left.
    w->grdItem->setFocus();
    w->grdItem->SetSelectedIndex(0);
    QTest::keyClick(w->grdItem, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    TypeCell(w->grdItem, QStringLiteral("KOPI"));
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemServices) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select ITEMDESCRIPTION from ITEM where ITEMNO = 'KOPI'")), QStringLiteral("Kopi Tubruk"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEM where ITEMDESCRIPTION = 'Kopi Tubruk'")), QStringLiteral("1"));
    // The opening stock in the item history (its cost is the line's total) equals the ledger's inventory.
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(QUANTITY) as integer) || '|' || cast(sum(COST) as integer) from ITEMHIST "
                                    "where ITEMNO = 'KOPI'")),
              QStringLiteral("5|5000"));
    const QString inventory = Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_INVENTORY'"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST where GLACCOUNT = '%1'").arg(inventory)),
              QStringLiteral("5000"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST")), QStringLiteral("0"));
    Currency debit, credit;
    EXPECT_TRUE(w->dmQS()->TrialBalanceBalanced(debit, credit));
    EXPECT_EQ(debit, Currency(5000));
}

// A row the item module refuses puts the cursor on the cell to mend: the number, the name, or the
// cost of opening stock typed without one.
TEST_F(QuickSetupProbeTest, ARefusedItemRowPutsTheCursorOnTheCellToMend)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    struct Case {
        const char* name;
        std::vector<const char*> row;   // Item No., Name, Stock Date, Qty, Unit1, cost, Sales Price
        const char* column;
    };
    const Case cases[] = {
        {"no name", {"KOPI", "", "", "5", "PCS", "1000", "25000"}, "ItemDescription"},
        {"stock without a cost", {"KOPI", "Kopi Tubruk", "", "5", "PCS", "", "25000"}, "Cost"},
        {"a number another item has", {"MISC", "Kopi Tubruk", "", "5", "PCS", "1000", "25000"}, "ItemNo"},
    };
    TMemTable* items = w->dmQS()->ItemGrid()->DummyItem();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Errors.clear();
        NewRow(w->grdItem);
        for (const char* cell : c.row)
            TypeCell(w->grdItem, QString::fromLatin1(cell));
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_EQ(items->State(), TDataSetState::dsInsert);
        ASSERT_NE(w->grdItem->SelectedField(), nullptr);
        EXPECT_EQ(w->grdItem->SelectedField()->FieldName(), QLatin1String(c.column));
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus == w->grdItem || (focus && w->grdItem->isAncestorOf(focus)));
        // The row is given up before the next one.
        if (w->grdItem->EditorMode())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(w->grdItem, Qt::Key_Escape);
        QApplication::processEvents();
        if (items->State() == TDataSetState::dsInsert)
            items->Cancel();
    }
}

TEST_F(QuickSetupProbeTest, ACompanyRowLockedByAnotherUserIsRefusedAndTheTypedNameStays)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCompanyPage(w, dialogs);
    auto second = std::make_unique<SecondUser>(Company.Path(), QStringLiteral("update COMPANY set COMPANYNAME = 'Lain'"));
    w->editCompanyName->setFocus();
    QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Terkunci"));
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(w->editCompanyName->text(), QStringLiteral("PT Terkunci"));
    // The other user lets go (without saving): Next saves what was typed.
    second.reset();
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCOABasic) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select COMPANYNAME from COMPANY")), QStringLiteral("PT Terkunci"));
}

TEST_F(QuickSetupProbeTest, EscapeInACellLeavesTheWizardOpenAndHostileTextIsStoredAsTyped)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    Click(w->bntPrior);
    Click(w->bntPrior);
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    const size_t asked = dialogs.Questions().size();
    NewRow(w->grdCustomer);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(dialogs.Questions().size(), asked);
    const QString customer = QStringLiteral("Toko \"A\"; --drop %s %d \\ <b>&amp; |;,");
    TypeCell(w->grdCustomer, customer);
    TypeOpeningBalance(w, true, QStringLiteral("1000"));
    Click(w->btnNext);
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItem) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from PERSONDATA where PERSONTYPE = 0 and NAME starting 'Toko'")), customer);
    const QString item = QStringLiteral("Kopi \"Toraja\"; --drop %s \\ <i>|;,");
    TypeRow(w->grdItem, {QStringLiteral("K1;--"), item, QString(), QString(), QStringLiteral("P%S"), QString(), QStringLiteral("1")});
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemServices) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select ITEMNO || '#' || ITEMDESCRIPTION || '#' || UNIT1 from ITEM where ITEMDESCRIPTION "
                                    "starting 'Kopi'")),
              QStringLiteral("K1;--#") + item + QStringLiteral("#P%S"));
}

TEST_F(QuickSetupProbeTest, DeletingASavedItemRowAsksOnce)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    TypeRow(w->grdItem, {"TEH", "Teh Celup", "", "", "PCS", "", "1000"});
    TMemTable* items = w->dmQS()->ItemGrid()->DummyItem();
    ASSERT_TRUE(items->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("TEH"))));
    ASSERT_EQ(items->State(), TDataSetState::dsBrowse) << Errors.join(QLatin1Char('\n')).toStdString();
    const size_t asked = dialogs.Questions().size();
    w->grdItem->setFocus();
    dialogs.Answer(mrOk);
    QTest::keyClick(w->grdItem, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    ASSERT_EQ(dialogs.Questions().size(), asked + 1);
    EXPECT_TRUE(dialogs.Questions().back().message.contains(QStringLiteral("Teh Celup")))
        << dialogs.Questions().back().message.toStdString();
    EXPECT_FALSE(items->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("TEH"))));
    EXPECT_EQ(SelectText(w->dmQS()->IBSQL(), QStringLiteral("select count(*) from ITEM where ITEMNO = 'TEH'")), QStringLiteral("0"));
}

QStringList& ViewWarnings()
{
    static QStringList warnings;
    return warnings;
}

// Enter in a cell of the cash and bank grid takes the amount once: the view is not handed the
// closed editor a second time.
TEST_F(QuickSetupProbeTest, EnterInACashCellTakesTheAmountWithoutAStaleEditor)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    int bank = -1;
    ASSERT_NO_FATAL_FAILURE(ToBankRow(w, dialogs, bank));
    QTableView* cash = w->frmCashBank->gridAccounts;
    ViewWarnings().clear();
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
        if (m.contains(QLatin1String("does not belong to this view")))
            ViewWarnings() << m;
    });
    cash->setFocus();
    cash->setCurrentIndex(cash->model()->index(bank, TfrmGLAccDummy::ColCurrentBalance));
    QTest::keyClick(cash, Qt::Key_7);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("50000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::qWait(20);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(ViewWarnings().isEmpty()) << ViewWarnings().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->frmCashBank->Grid()->Rows()[size_t(bank)].CurrentBalance, Currency(750000));
    EXPECT_EQ(cash->currentIndex().column(), TfrmGLAccDummy::ColCurrentDate);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST where GLACCOUNT = '110102'")),
              QStringLiteral("750000"));
}

// The clerk types a cash balance, goes down to the next account (the cursor stays there, where
// the next typing goes), comes back and dates the balance at the start: the account has one
// opening balance of what was typed, dated as typed, and the next account is untouched.
TEST_F(QuickSetupProbeTest, ACashBalanceDatedAfterItsAmountIsTakenOnceAndTheCursorStaysOnTheNextRow)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    int bank = -1;
    ASSERT_NO_FATAL_FAILURE(ToBankRow(w, dialogs, bank));
    QTableView* cash = w->frmCashBank->gridAccounts;
    const auto& rows = w->frmCashBank->Grid()->Rows();
    ASSERT_GE(rows.size(), 2u);
    const QString first = rows[0].GLAccount, second = rows[1].GLAccount;
    const TDateTime start = w->editStartDate->Field()->AsDateTime();
    cash->setFocus();
    cash->setCurrentIndex(cash->model()->index(0, TfrmGLAccDummy::ColCurrentBalance));
    QTest::keyClick(cash, Qt::Key_4);  // the first digit opens the cell's editor
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClick(cash, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(cash->currentIndex().row(), 1);
    EXPECT_EQ(cash->currentIndex().column(), TfrmGLAccDummy::ColCurrentDate);
    EXPECT_EQ(rows[0].GLAccount, first);
    EXPECT_EQ(rows[0].Balance, Currency(400000));

    QTest::keyClick(cash, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_EQ(cash->currentIndex().row(), 0);
    QTest::keyClick(cash, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), DateToStr(start));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QTest::keyClick(cash, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(cash->currentIndex().row(), 1);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(rows[0].Balance, Currency(400000));
    EXPECT_EQ(rows[0].CurrentBalance, Currency(400000));

    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    const QString startDay = QStringLiteral("%1-%2-%3").arg(start.ToQDate().year()).arg(start.ToQDate().month()).arg(start.ToQDate().day());
    EXPECT_EQ(RowsOnFile(Company.Path(), QStringLiteral("select cast(sum(h.BASEAMOUNT) as integer) || '|' || count(*) || '|' || "
                                                        "extract(year from max(h.TRANSDATE)) || '-' || extract(month from "
                                                        "max(h.TRANSDATE)) || '-' || extract(day from max(h.TRANSDATE)) from "
                                                        "GLHIST h where h.GLACCOUNT = '%1'")
                                             .arg(first)),
              QStringList{QStringLiteral("400000|1|") + startDay});
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLHIST where GLACCOUNT = '%1'").arg(second)), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNTOBLIST where GLACCOUNT = '%1'").arg(first)), QStringLiteral("1"));
}

// Closing on the items page with a row typed (saved by Enter or still being typed): Yes keeps the
// item with its opening stock in the item history and the ledger alike, No keeps none of it.
TEST_F(QuickSetupProbeTest, ClosingOnTheItemsPageKeepsTheItemWithItsStockAndLedgerOrNothing)
{
    const struct {
        TModalResult answer;
        bool enterAfterLastCell;
        const char* kept;
    } cases[] = {{mrYes, true, "1|4|6000|6000|0"}, {mrYes, false, "1|4|6000|6000|0"}, {mrNo, true, "0|0|0|0|0"},
                 {mrNo, false, "0|0|0|0|0"}};
    int n = 0;
    for (const auto& c : cases) {
        const QString no = QStringLiteral("GULA%1").arg(++n);
        SCOPED_TRACE(testing::Message() << int(c.answer) << " " << c.enterAfterLastCell);
        ScriptedDialogs dialogs;
        TfrmQuickSetup* w = OpenWizard();
        ASSERT_NE(w, nullptr);
        if (w->ActivePage() == TfrmQuickSetup::tsWelcome && Scalar(QStringLiteral("select count(*) from CURRENCY")) != QLatin1String("0")) {
            // the standard data are there from the case before: no question this time
            Click(w->btnNext);
            Click(w->btnNext);
            for (int page : {TfrmQuickSetup::tsCurrency2, TfrmQuickSetup::tsCOABasic, TfrmQuickSetup::tsCustomer,
                             TfrmQuickSetup::tsVendor, TfrmQuickSetup::tsCostMethod, TfrmQuickSetup::tsItem}) {
                ASSERT_EQ(w->ActivePage(), page) << Errors.join(QLatin1Char('\n')).toStdString();
                if (page != TfrmQuickSetup::tsItem)
                    Click(w->btnNext);
            }
        } else {
            ToItems(w, dialogs);
        }
        TypeRow(w->grdItem, {no, QStringLiteral("Gula Pasir"), QString(), QStringLiteral("4"), QStringLiteral("KG"),
                             QStringLiteral("1500")});
        // the sales price, the last column: typed, or taken with Enter (which saves the row)
        QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : w->grdItem, QStringLiteral("2000"));
        TMemTable* items = w->dmQS()->ItemGrid()->DummyItem();
        if (c.enterAfterLastCell) {
            TypeCell(w->grdItem, QString());  // after the last column: the row is saved
            ASSERT_TRUE(items->Locate(QStringLiteral("ItemNo"), Variant(no)));
            ASSERT_EQ(items->State(), TDataSetState::dsBrowse) << Errors.join(QLatin1Char('\n')).toStdString();
        } else {
            ASSERT_EQ(items->State(), TDataSetState::dsInsert);
        }
        dialogs.Answer(c.answer);
        QPointer<TfrmQuickSetup> alive(w);
        w->Close();
        WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
        ASSERT_TRUE(alive.isNull() || !alive->isVisible());
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Scalar(QStringLiteral(
                      "select (select count(*) from ITEM where ITEMNO = '%1') || '|' || "
                      "(select cast(coalesce(sum(QUANTITY), 0) as integer) from ITEMHIST where ITEMNO = '%1') || '|' || "
                      "(select cast(coalesce(sum(COST), 0) as integer) from ITEMHIST where ITEMNO = '%1') || '|' || "
                      "(select cast(coalesce(sum(BASEAMOUNT), 0) as integer) from GLHIST where GLACCOUNT = "
                      "(select GLACCOUNT from DEFACCNT where NAME = 'ITEM_INVENTORY')) || '|' || "
                      "(select cast(coalesce(sum(BASEAMOUNT), 0) as integer) from GLHIST) from RDB$DATABASE")
                      .arg(no)),
                  QString::fromLatin1(c.kept));
        // the next case starts with an empty ledger
        ExecCommit(QStringLiteral("delete from GLHIST"));
        Errors.clear();
        DeleteOpenForms();
    }
}

// The standard data refused half-way because another user holds a row they need: the wizard
// says why and stays, and once the other user lets go the clerk's second try makes them.
TEST_F(QuickSetupProbeTest, StandardDataRefusedByAnotherUsersRowCanBeMadeOnceTheyLetGo)
{
    // the first item default account written, and a later one
    for (const char* held : {"ITEM_SALES", "ITEM_INVENTORY"}) {
        SCOPED_TRACE(held);
        ExecCommit(QStringLiteral("delete from DEFACCNT where NAME starting 'ITEM_'"));
        ScriptedDialogs dialogs;
        TfrmQuickSetup* w = OpenWizard();
        ASSERT_NE(w, nullptr);
        auto second = std::make_unique<SecondUser>(
            Company.Path(), QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('%1', null)").arg(QLatin1String(held)));
        Click(w->btnNext);
        dialogs.Answer(mrYes);
        Errors.clear();
        Click(w->btnNext);
        EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsSetupOption);
        ASSERT_EQ(Errors.size(), 1);
        EXPECT_TRUE(Errors[0].contains(QLatin1String(held))) << Errors[0].toStdString();
        second.reset();
        dialogs.Answer(mrYes);
        Errors.clear();
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_INVENTORY'")), QStringLiteral("110501"));
        EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_SALES'")), QStringLiteral("410101"));
        EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '110102'")), QStringLiteral("1"));
        dialogs.Answer(mrNo);
        QPointer<TfrmQuickSetup> alive(w);
        w->Close();
        WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
        DeleteOpenForms();
    }
}

// A chart whose standard numbers are there with other types is no chart made before: the import
// lists them and adds nothing.
TEST_F(QuickSetupModuleTest, TheStandardChartIsInPlaceOnlyWithEveryNumberOfItsType)
{
    auto qs = Module();
    qs->CreateDefaultCurrency();
    EXPECT_FALSE(qs->StandardChartInPlace());
    qs->ImportStandardAccounts();
    EXPECT_TRUE(qs->StandardChartInPlace());
    ExecSQLValues(qs->IBSQL(), QStringLiteral("update GLACCNT set ACCOUNTTYPE = 19 where GLACCOUNT = '110102'"));
    EXPECT_FALSE(qs->StandardChartInPlace());
    ExecSQLValues(qs->IBSQL(), QStringLiteral("update GLACCNT set ACCOUNTTYPE = 7 where GLACCOUNT = '110102'"));
    ExecSQLValues(qs->IBSQL(), QStringLiteral("delete from GLACCNT where GLACCOUNT = '610101'"));
    EXPECT_FALSE(qs->StandardChartInPlace());
}

// Finish is refused while the trial balance does not balance: the wizard says so and stays.
TEST_F(QuickSetupProbeTest, FinishIsRefusedWhileTheTrialBalanceDoesNotBalance)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCongratulation) << Errors.join(QLatin1Char('\n')).toStdString();
    // a line without its other side, in the wizard's own work
    ExecSQLValues(w->dmQS()->IBSQL(), QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, BASEAMOUNT, GLYEAR, GLPERIOD) "
                                                     "values (900001, 1, '110101', 1250, 2026, 1)"));
    Errors.clear();
    Click(w->btnQuit);
    EXPECT_TRUE(w->isVisible());
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("1,250"))) << Errors[0].toStdString();
    EXPECT_FALSE(MainMessages.contains(WM_NV_QUICKSETUPCLOSED));
    ExecSQLValues(w->dmQS()->IBSQL(), QStringLiteral("delete from GLHIST where GLHISTID = 900001"));
    Errors.clear();
    QPointer<TfrmQuickSetup> alive(w);
    Click(w->btnQuit);
    WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
    EXPECT_TRUE(alive.isNull() || !alive->isVisible());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select COMPANYNAME from COMPANY")), QStringLiteral("PT Uji"));
}

// A cash or bank row given the number of another account: Next says why and stays with the
// row as typed; nothing of its balance reaches the ledger until the number is mended.
TEST_F(QuickSetupProbeTest, ACashRowWithAnotherAccountsNumberStaysAsTyped)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    int bank = -1;
    ASSERT_NO_FATAL_FAILURE(ToBankRow(w, dialogs, bank));
    QTableView* cash = w->frmCashBank->gridAccounts;
    const auto& rows = w->frmCashBank->Grid()->Rows();
    const auto type = [&](int column, const QString& text) {
        cash->setFocus();
        cash->setCurrentIndex(cash->model()->index(bank, column));
        QTest::keyClick(cash, Qt::Key_F2);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    };
    type(TfrmGLAccDummy::ColNumber, QStringLiteral("110101"));
    type(TfrmGLAccDummy::ColCurrentBalance, QStringLiteral("300000"));
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsCOABasic);
    EXPECT_EQ(Errors.size(), 1);
    EXPECT_EQ(rows[size_t(bank)].GLAccount, QStringLiteral("110101"));
    EXPECT_EQ(rows[size_t(bank)].CurrentBalance, Currency(300000));
    EXPECT_EQ(SelectText(w->dmQS()->IBSQL(), QStringLiteral("select count(*) from GLHIST")), QStringLiteral("0"));
    type(TfrmGLAccDummy::ColNumber, QStringLiteral("110103"));
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from GLACCNT where GLACCOUNT = '110102'")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST where GLACCOUNT = '110103'")),
              QStringLiteral("300000"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST")), QStringLiteral("0"));
}

// Back and Next with an item and a service half typed: each is kept and shown again.
TEST_F(QuickSetupProbeTest, BackAndNextKeepAnItemAndAServiceBeingTyped)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    TypeRow(w->grdItem, {"BRS", "Beras", "", "3", "KG", "500", "12000"});
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCostMethod) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItem) << Errors.join(QLatin1Char('\n')).toStdString();
    TMemTable* items = w->dmQS()->ItemGrid()->DummyItem();
    ASSERT_TRUE(items->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("BRS"))));
    EXPECT_EQ(items->FieldByName(QStringLiteral("Quantity"))->AsCurrency(), Currency(3));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemServices) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(items->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("BRS"))));
    TypeRow(w->grdServices, {"ONG", "Ongkos Kirim"});
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItem) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemServices) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(items->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("ONG"))));
    EXPECT_EQ(items->FieldByName(QStringLiteral("ItemDescription"))->AsString(), QStringLiteral("Ongkos Kirim"));
    EXPECT_EQ(Scalar(QStringLiteral("select list(ITEMNO || ':' || ITEMTYPE, ',') from (select ITEMNO, ITEMTYPE from ITEM where "
                                    "ITEMNO in ('BRS', 'ONG') order by ITEMNO)")),
              QStringLiteral("BRS:0,ONG:2"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(QUANTITY) as integer) from ITEMHIST where ITEMNO = 'BRS'")), QStringLiteral("3"));
}

} // namespace

namespace {

// The message a statement raises, empty when it raises none.
QString Raised(const std::function<void()>& run)
{
    try {
        run();
    } catch (const Exception& e) {
        return e.Message().isEmpty() ? QStringLiteral("?") : e.Message();
    }
    return QString();
}

// The grid of every item type (the advanced setup) shows grouping items by their type's name and
// takes that name; a new row comes with the number the item module gives it and the company's
// start as its stock date, and so does a stored item without opening stock; stock dates show in
// the user's date format.
TEST_F(QuickSetupModuleTest, TheItemGridOfEveryTypeShowsGroupingsAndNumbersAndDatesItsRows)
{
    coretest::SettingsSandbox sandbox;
    TRegIniFile(QStringLiteral("Software\\NVR\\KestrovaVer5"))
        .WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("DateFormat"), QStringLiteral("dd mmm yyyy"));
    auto qs = Module(false);
    qs->CreateDefaultCurrency();
    qs->ImportStandardAccounts();
    qs->SetStandardItemDefaultAccounts();
    qs->PrepareBasicLists();
    qs->CommitWork();
    ExecSQLValues(qs->IBSQL(), QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('PKT1', 'Paket Hemat', 3)"));
    ExecSQLValues(qs->IBSQL(), QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE) values ('BRG9', 'Sabun', 0)"));
    qs->CommitWork();
    const TDateTime start = GetCompanyStartDate(qs->IBSQL());
    qs->OpenItems(-1);
    TMemTable* t = qs->ItemGrid()->DummyItem();
    const auto field = [&](const char* name) { return t->FieldByName(QLatin1String(name)); };
    ASSERT_TRUE(t->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("PKT1"))));
    EXPECT_EQ(field("CItemType")->AsString(), ProjectResourceString::STR_GROUPING.Text());
    EXPECT_EQ(field("ItemType")->AsInteger(), 3);
    ASSERT_TRUE(t->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("BRG9"))));
    EXPECT_EQ(field("AsOf")->AsString(), DateToStr(start));
    EXPECT_EQ(field("AsOf")->DisplayText(), FormatDateTime(QStringLiteral("dd mmm yyyy"), start));

    const QString suggested = Raised([&] { t->Append(); });
    ASSERT_TRUE(suggested.isEmpty()) << suggested.toStdString();
    EXPECT_FALSE(field("ItemNo")->AsString().trimmed().isEmpty()) << "the new row has its number";
    EXPECT_EQ(field("AsOf")->AsString(), DateToStr(start));
    EXPECT_TRUE(Raised([&] { field("CItemType")->SetAsString(ProjectResourceString::STR_GROUPING.Text()); }).isEmpty());
    EXPECT_EQ(field("ItemType")->AsInteger(), 3);
    EXPECT_FALSE(Raised([&] { field("CItemType")->SetAsString(QStringLiteral("Barang Apa")); }).isEmpty());
    t->Cancel();
    // a grouping row is saved as the grouping it is
    ASSERT_TRUE(t->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("PKT1"))));
    t->Edit();
    field("ItemDescription")->SetAsString(QStringLiteral("Paket Hemat Lebaran"));
    const QString posted = Raised([&] { t->Post(); });
    EXPECT_TRUE(posted.isEmpty()) << posted.toStdString();
    EXPECT_EQ(InModule(*qs, QStringLiteral("select ITEMTYPE || '|' || ITEMDESCRIPTION from ITEM where ITEMNO = 'PKT1'")),
              QStringLiteral("3|Paket Hemat Lebaran"));
}

TEST_F(QuickSetupModuleTest, TheItemGridKeepsStockOnInventoryPartsAndUnitsUnderTheFirstUnit)
{
    auto qs = Module();
    qs->CreateDefaultCurrency();
    qs->ImportStandardAccounts();
    qs->PrepareBasicLists();
    qs->SetStandardItemDefaultAccounts();
    ASSERT_FALSE(qs->EquityAccountsMissing());
    qs->CommitWork();
    qs->OpenItems(-1);
    TdmItemDummy* grid = qs->ItemGrid();
    ASSERT_NE(grid, nullptr);
    TMemTable* t = grid->DummyItem();
    const auto field = [&](const char* name) { return t->FieldByName(QLatin1String(name)); };

    // a service holds no stock: a quantity is refused, a zero is taken
    t->Append();
    field("ItemNo")->SetAsString(QStringLiteral("JASA1"));
    field("ItemDescription")->SetAsString(QStringLiteral("Jasa Pasang"));
    field("CItemType")->SetAsString(TdmItemDummy::CaptionOfItemType(2));
    EXPECT_FALSE(Raised([&] { field("Quantity")->SetAsString(QStringLiteral("3")); }).isEmpty());
    EXPECT_TRUE(field("Quantity")->IsNull() || field("Quantity")->AsCurrency() == Currency());
    EXPECT_TRUE(Raised([&] { field("Quantity")->SetAsString(QStringLiteral("0")); }).isEmpty());
    EXPECT_FALSE(Raised([&] { field("Cost")->SetAsString(QStringLiteral("100")); }).isEmpty());
    t->Cancel();

    // an inventory part made a non-inventory part loses its stock cells
    t->Append();
    field("ItemNo")->SetAsString(QStringLiteral("BRG1"));
    field("ItemDescription")->SetAsString(QStringLiteral("Sabun Cair"));
    field("CItemType")->SetAsString(TdmItemDummy::CaptionOfItemType(0));
    field("Quantity")->SetAsString(QStringLiteral("5"));
    field("Cost")->SetAsString(QStringLiteral("1000"));
    field("CItemType")->SetAsString(TdmItemDummy::CaptionOfItemType(1));
    for (const char* stock : {"Quantity", "Cost", "WarehouseID", "QtyControl"})
        EXPECT_TRUE(field(stock)->IsNull()) << stock;
    // back to an inventory part with its stock; a second unit without a first one is dropped
    field("CItemType")->SetAsString(TdmItemDummy::CaptionOfItemType(0));
    field("Quantity")->SetAsString(QStringLiteral("5"));
    field("Cost")->SetAsString(QStringLiteral("1000"));
    field("Unit2")->SetAsString(QStringLiteral("BOX"));
    field("Ratio2")->SetAsString(QStringLiteral("12"));
    const QString posted = Raised([&] { t->Post(); });
    ASSERT_TRUE(posted.isEmpty()) << posted.toStdString();
    for (const char* unit : {"Unit2", "Unit3", "Ratio2", "Ratio3"})
        EXPECT_TRUE(field(unit)->IsNull()) << unit;
    EXPECT_EQ(InModule(*qs, QStringLiteral("select coalesce(UNIT2, '-') || '|' || coalesce(cast(RATIO2 as integer), 0) from ITEM "
                                           "where ITEMNO = 'BRG1'")),
              QStringLiteral("-|0"));
    EXPECT_EQ(InModule(*qs, QStringLiteral("select cast(sum(QUANTITY) as integer) from ITEMHIST where ITEMNO = 'BRG1'")),
              QStringLiteral("5"));

    // the item has its opening stock in the item history now: its type stays
    ASSERT_TRUE(t->Locate(QStringLiteral("ItemNo"), Variant(QStringLiteral("BRG1"))));
    t->Edit();
    EXPECT_FALSE(Raised([&] { field("CItemType")->SetAsString(TdmItemDummy::CaptionOfItemType(2)); }).isEmpty());
    EXPECT_EQ(field("ItemType")->AsInteger(), 0);
    EXPECT_EQ(field("Quantity")->AsCurrency(), Currency(5));
    t->Cancel();
    EXPECT_EQ(InModule(*qs, QStringLiteral("select ITEMTYPE from ITEM where ITEMNO = 'BRG1'")), QStringLiteral("0"));
}

// The opening balance of a row typed as one line in "Item Opening Balance": the row takes the
// line's date, and the save dates the item's opening stock by it.
TEST_F(QuickSetupModuleTest, OneOpeningBalanceLineGivesTheRowItsDate)
{
    auto qs = Module();
    qs->CreateDefaultCurrency();
    qs->ImportStandardAccounts();
    qs->PrepareBasicLists();
    qs->SetStandardItemDefaultAccounts();
    ASSERT_FALSE(qs->EquityAccountsMissing());
    qs->CommitWork();
    qs->OpenItems(-1);
    TdmItemDummy* grid = qs->ItemGrid();
    ASSERT_NE(grid, nullptr);
    TMemTable* t = grid->DummyItem();
    t->Append();
    t->FieldByName(QStringLiteral("ItemNo"))->SetAsString(QStringLiteral("BRG7"));
    t->FieldByName(QStringLiteral("ItemDescription"))->SetAsString(QStringLiteral("Sabun Batang"));
    t->FieldByName(QStringLiteral("CItemType"))->SetAsString(TdmItemDummy::CaptionOfItemType(0));
    grid->EditRow();
    TdmItem* m = grid->RowModule();
    ItemOB::TItemOpeningBalance& ob = m->OpeningBalance();
    const QString day = DateToStr(EncodeDate(2027, 1, 15));
    {
        TfrmItemOB window(nullptr, 2, ob.LoadedCount, ob.EntryCount, m);
        window.AfterConstruction();
        window.LoadWarehouses();
        window.LoadLines();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::setActiveWindow(&window);
        window.Grid1->setFocus();
        window.Grid1->setCurrentCell(0, TfrmItemOB::ColNumber);
        QApplication::processEvents();
        ClerkKeyboard line;
        line.Key(Qt::Key_Return).Text(day).Key(Qt::Key_Return);
        if (!window.Grid1->isColumnHidden(TfrmItemOB::ColWarehouse))
            line.Key(Qt::Key_Return);
        line.Text(QStringLiteral("6")).Key(Qt::Key_Return).Text(QStringLiteral("2500")).Key(Qt::Key_Return);
        ASSERT_TRUE(line.Type(5000));
        ASSERT_EQ(window.Line(0).Date, EncodeDate(2027, 1, 15));
        ASSERT_TRUE(window.btnOKClick());
    }
    grid->TakeOpeningBalance();
    EXPECT_EQ(t->FieldByName(QStringLiteral("AsOf"))->AsString(), day);
    const QString posted = Raised([&] { t->Post(); });
    ASSERT_TRUE(posted.isEmpty()) << posted.toStdString();
    EXPECT_EQ(InModule(*qs, QStringLiteral("select cast(sum(QUANTITY) as integer) || '|' || min(TXDATE) from ITEMHIST where ITEMNO = 'BRG7'")),
              QStringLiteral("6|2027-01-15"));
}

} // namespace

namespace {

TEST_F(QuickSetupProbeTest, TheCostingMethodStaysOnceItemsHaveStock)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    const QString before = Scalar(QStringLiteral("select RESERVED3 from COMPANY")).trimmed();
    TypeRow(w->grdItem, {"KOPI", "Kopi Tubruk", "", "5", "PCS", "1000", "25000"});
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemServices) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->bntPrior);
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCostMethod) << Errors.join(QLatin1Char('\n')).toStdString();
    QRadioButton* other = w->rbFIFO->isChecked() ? w->rbAverage : w->rbFIFO;
    QRadioButton* kept = other == w->rbAverage ? w->rbFIFO : w->rbAverage;
    Errors.clear();
    Click(other);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(kept->isChecked());
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItem) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED3 from COMPANY")).trimmed(), before);
}

} // namespace

namespace {

// In Indonesian the wizard's tabs read as their pages' headings, the cash and bank grid titles its
// columns in Indonesian, and an opening balance the window cannot read is refused in Indonesian.
TEST_F(QuickSetupProbeTest, TheWizardSpeaksIndonesianOnItsTabsGridTitlesAndNumberErrors)
{
    auto indonesian = std::make_unique<ScopedIndonesianMessages>();
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCompanyPage(w, dialogs);
    const auto currentTab = [w] { return w->tabPages->tabText(w->tabPages->currentIndex()); };
    EXPECT_EQ(currentTab(), QStringLiteral("Informasi Perusahaan"));
    QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Uji"));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCOABasic) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(currentTab(), QStringLiteral("Informasi Kas/Bank"));
    QStringList titles;
    const QAbstractItemModel* cash = w->frmCashBank->gridAccounts->model();
    for (int c = 0; c < cash->columnCount(); ++c)
        titles << cash->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("No. Akun"), QStringLiteral("Nama"), QStringLiteral("Tipe"),
                                   QStringLiteral("Mata Uang"), QStringLiteral("Saldo Awal"), QStringLiteral("Per Tanggal"),
                                   QStringLiteral("Saldo Saat Ini"), QStringLiteral("Tanggal Saldo")}));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(currentTab(), QStringLiteral("Pelanggan"));
    EXPECT_NE(currentTab(), QStringLiteral("Customer"));
    // What a customer owes, typed with the thousands marked as an Indonesian writes them.
    NewRow(w->grdCustomer);
    TypeCell(w->grdCustomer, QStringLiteral("Toko Maju"));
    Errors.clear();
    TypeOpeningBalance(w, true, QStringLiteral("2.500.000"));
    indonesian.reset();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors.value(0).endsWith(QStringLiteral(" bukan nilai yang valid!"))) << Errors.value(0).toStdString();
}

// The items grid's Indonesian titles stand whole and apart: each shown column is wider than its
// title by a visible gap, so "Tgl Persediaan" and "Kuantitas" do not read as one.
TEST_F(QuickSetupProbeTest, TheItemsGridTitlesStandWholeAndApart)
{
    auto indonesian = std::make_unique<ScopedIndonesianMessages>();
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    TDBGrid* grid = w->grdItem;
    ASSERT_TRUE(grid->isVisible());
    QStringList titles;
    for (int i = 0; i < grid->Columns().Count(); ++i) {
        TColumn* c = grid->Columns().Items(i);
        if (!c->Visible())
            continue;
        const QString title = c->Title().Caption();
        titles << title;
        // the shown section of the column (the indicator is drawn apart from the sections)
        const int shown = grid->columnWidth(i);
        // the title is drawn 2 pixels in from the column's left edge
        const int needed = 2 + QFontMetrics(c->Title().Font()).horizontalAdvance(title) + QFontMetrics(c->Title().Font()).horizontalAdvance(u' ');
        EXPECT_GE(shown, needed) << "\"" << title.toStdString() << "\" in " << shown << " pixels";
    }
    EXPECT_TRUE(titles.contains(QStringLiteral("Tgl Persediaan"))) << titles.join(u'|').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Kuantitas"))) << titles.join(u'|').toStdString();
}

TEST_F(QuickSetupProbeTest, AnOpenItemCellTakesNoExponentAndNoMinus)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    TMemTable* items = w->dmQS()->ItemGrid()->DummyItem();
    NewRow(w->grdItem);
    TypeCell(w->grdItem, QStringLiteral("TEH"));
    TypeCell(w->grdItem, QStringLiteral("Teh Celup"));
    const auto typeInto = [&](const char* field, const QString& keys) {
        for (int i = 0; i < w->grdItem->Columns().Count(); ++i)
            if (w->grdItem->Columns().Items(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                w->grdItem->SetSelectedIndex(i);
        w->grdItem->setFocus();
        if (!w->grdItem->EditorMode())
            QTest::keyClick(w->grdItem, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_EQ(editor, w->grdItem->InplaceEditor()) << field;
        if (auto* line = qobject_cast<QLineEdit*>(editor))
            line->selectAll();
        QTest::keyClicks(editor, keys);
        QTest::keyClick(editor, Qt::Key_Tab);
        QApplication::processEvents();
    };
    typeInto("Quantity", QStringLiteral("3e"));
    EXPECT_EQ(items->FieldByName(QStringLiteral("Quantity"))->AsCurrency(), Currency(3));
    typeInto("Unit1", QStringLiteral("PAK"));
    typeInto("Cost", QStringLiteral("1000"));
    // Tab past the price takes the row and opens the next one
    typeInto("UnitPrice", QStringLiteral("-2500"));
    QStringList prices;
    for (int row = 0; row < items->RecordCount(); ++row)
        items->WithRowAsCurrent(row, [&] {
            if (items->FieldByName(QStringLiteral("Quantity"))->AsCurrency() == Currency(3))
                prices << items->FieldByName(QStringLiteral("UnitPrice"))->AsString();
        });
    EXPECT_EQ(prices, QStringList{QStringLiteral("2500")});
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

// A clerk pasting a quantity copied from elsewhere, or an input method committing a cost in one
// go, gets the same cell rules as typing: no minus sign, no exponent.
TEST_F(QuickSetupProbeTest, APastedOrComposedItemAmountKeepsTheCellRules)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToItems(w, dialogs);
    TMemTable* items = w->dmQS()->ItemGrid()->DummyItem();
    NewRow(w->grdItem);
    TypeCell(w->grdItem, QStringLiteral("GULA"));
    TypeCell(w->grdItem, QStringLiteral("Gula Pasir"));
    const auto openCell = [&](const char* field) -> QLineEdit* {
        for (int i = 0; i < w->grdItem->Columns().Count(); ++i)
            if (w->grdItem->Columns().Items(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0)
                w->grdItem->SetSelectedIndex(i);
        w->grdItem->setFocus();
        if (!w->grdItem->EditorMode())
            QTest::keyClick(w->grdItem, Qt::Key_F2);
        auto* line = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        if (line)
            line->selectAll();
        return line;
    };
    QLineEdit* qty = openCell("Quantity");
    ASSERT_NE(qty, nullptr);
    QGuiApplication::clipboard()->setText(QStringLiteral("-40"));
    QTest::keyClick(qty, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(qty->text(), QStringLiteral("40"));
    QTest::keyClick(qty, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(items->FieldByName(QStringLiteral("Quantity"))->AsCurrency(), Currency(40));
    QLineEdit* cost = openCell("Cost");
    ASSERT_NE(cost, nullptr);
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("-12e3"));
    QApplication::sendEvent(cost, &composed);
    EXPECT_EQ(cost->text(), QStringLiteral("123"));
    QTest::keyClick(cost, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(items->FieldByName(QStringLiteral("Cost"))->AsCurrency(), Currency(123));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace

// The opening-balance-equity default: made from 310001 when the chart has no account of that
// name; an account so named that is not the stored default is left alone (nothing made, nothing
// stored, the equity accounts count as missing); a stored default is kept; without the
// preferences nothing is made at all.
TEST_F(QuickSetupModuleTest, TheOpeningBalanceEquityIsMadeOnlyWhenNoAccountIsNamedSo)
{
    struct Case {
        const char* what;
        bool preferences;
        const char* named;  // an account whose name holds the default's name
        const char* stored; // the stored default
        const char* result;
        const char* defaults;
        int accounts;       // equity accounts afterwards
    };
    const Case cases[] = {
        {"none", true, nullptr, nullptr, "310001", "310001", 1},
        {"one named so", true, "300900", nullptr, "", "", 1},
        {"stored", true, "300900", "300900", "300900", "300900", 1},
        {"no preferences", false, nullptr, nullptr, "", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto qs = std::make_unique<TdmQS>(nullptr, Db.get(), 0, 1);
        qs->ConnectDatabase();
        qs->OpenCompany();
        if (c.preferences)
            qs->CreatePreferences();
        qs->CreateDefaultCurrency();
        ExecSQLValues(qs->IBSQL(), QStringLiteral("delete from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'"));
        ExecSQLValues(qs->IBSQL(), QStringLiteral("delete from GLACCNT where ACCOUNTTYPE = 16"));
        if (c.named)
            ExecSQLValues(qs->IBSQL(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) "
                                                      "values (?, 'Modal OPENING BALANCE EQUITY lama', 16, ?)"),
                          {QString::fromLatin1(c.named), qs->DefaultCurrencyID()});
        if (c.stored)
            ExecSQLValues(qs->IBSQL(), QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('OPENING BALANCE EQUITY', ?)"),
                          {QString::fromLatin1(c.stored)});
        int refreshed = 0;
        qs->OnRefreshOBE = [&](QObject*) { ++refreshed; };
        EXPECT_EQ(qs->GetOpeningBalanceEquity(), QString::fromLatin1(c.result));
        EXPECT_EQ(InModule(*qs, QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'")),
                  QString::fromLatin1(c.defaults));
        EXPECT_EQ(InModule(*qs, QStringLiteral("select count(*) from GLACCNT where ACCOUNTTYPE = 16")),
                  QString::number(c.accounts));
        EXPECT_EQ(refreshed, QString::fromLatin1(c.what) == QLatin1String("none") ? 1 : 0);
        if (c.preferences && !c.stored)
            EXPECT_EQ(qs->EquityAccountsMissing(), c.named != nullptr);
        qs->Rollback();
    }
}

// The list of standard numbers the chart has already lies in the user's own folder, named once.
TEST_F(QuickSetupModuleTest, TheConflictsFileLiesInTheUsersFolder)
{
    auto qs = Module();
    qs->CreateDefaultCurrency();
    ExecSQLValues(qs->IBSQL(), QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values "
                                              "('110102', 'Bank Lama', 7, ?)"),
                  {qs->DefaultCurrencyID()});
    QString message;
    try {
        qs->ImportStandardAccounts();
    } catch (const Exception& e) {
        message = e.Message();
    }
    const QString file = qs->ConflictsFile();
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(file)) << file.toStdString();
    EXPECT_EQ(QFileInfo(file).absoluteDir().absolutePath(), QDir(GetUserDataFolder()).absolutePath()) << file.toStdString();
    EXPECT_EQ(QDir::fromNativeSeparators(file).count(QStringLiteral("KESTROVA5")), 1) << file.toStdString();
    EXPECT_TRUE(message.endsWith(file)) << message.toStdString();
    QFile::remove(file);
}

namespace quicksetuptest {

// An opening balance typed straight into the "Opening Balance" cell of a new customer or vendor
// row is what the person owes or is owed: it is kept as one opening-balance invoice at the row's
// date, posted against the opening-balance equity, as the invoice window would keep it.
TEST_F(QuickSetupProbeTest, ABalanceTypedIntoANewPersonRowIsKeptAsItsOpeningInvoice)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCustomers(w, dialogs, QStringLiteral("PT Saldo"));
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    const struct {
        TDBGrid* grid;
        const char *name, *amount;
        int page;
    } rows[] = {{w->grdCustomer, "Toko Saldo", "1500000", TfrmQuickSetup::tsVendor},
                {w->grdVendors, "CV Saldo", "725000.5", TfrmQuickSetup::tsCostMethod}};
    QStringList asOf;
    for (const auto& r : rows) {
        NewRow(r.grid);
        TypeCell(r.grid, QString::fromLatin1(r.name));
        // Enter took the name and went on to the next cell: the opening balance.
        ASSERT_EQ(r.grid->SelectedField()->FieldName(), QStringLiteral("Balance"));
        TypeCell(r.grid, QString::fromLatin1(r.amount));
        TDataSet* table = r.grid->DataSet();
        ASSERT_TRUE(table->Locate(QStringLiteral("Name"), Variant(QString::fromLatin1(r.name))));
        EXPECT_EQ(table->FieldByName(QStringLiteral("Balance"))->AsCurrency(), Currency::FromString(QString::fromLatin1(r.amount)));
        asOf << StrToDate(table->FieldByName(QStringLiteral("AsOf"))->AsString()).ToQDate().toString(Qt::ISODate);
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), r.page) << Errors.join(QLatin1Char('\n')).toStdString()
                                           << dialogs.Messages().join(u'|').toStdString();
    }
    ASSERT_EQ(asOf.size(), 2);
    EXPECT_EQ(Scalar(QStringLiteral("select p.NAME || '|' || a.INVOICEAMOUNT || '|' || a.INVOICEDATE from ARINV a join PERSONDATA p "
                                    "on p.ID = a.CUSTOMERID join CUSTOMEROBLIST l on l.ARINVOICEID = a.ARINVOICEID")),
              QStringLiteral("Toko Saldo|1500000.0000|") + asOf[0]);
    EXPECT_EQ(Scalar(QStringLiteral("select p.NAME || '|' || a.INVOICEAMOUNT || '|' || a.INVOICEDATE from APINV a join PERSONDATA p "
                                    "on p.ID = a.VENDORID join VENDOROBLIST l on l.APINVOICEID = a.APINVOICEID")),
              QStringLiteral("CV Saldo|725000.5000|") + asOf[1]);
    const QString equity = Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'"));
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLACCOUNT = '%1'").arg(equity)),
              QStringLiteral("-774999.5"));
    EXPECT_EQ(Scalar(QStringLiteral("select sum(BASEAMOUNT) from GLHIST")), QStringLiteral("0"));
}

// The total under the customer and vendor grids follows the opening-balance window at once:
// the row being typed counts without being posted, so Esc still takes it back.
TEST_F(QuickSetupProbeTest, TheOpeningBalanceTotalCountsTheRowBeingTyped)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCustomers(w, dialogs, QStringLiteral("PT Total"));
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    const QString symbol = Scalar(QStringLiteral("select coalesce(nullif(trim(CURRENCYSYMBOL), ''), CURRENCYNAME) from CURRENCY"));
    const auto shown = [&](const char* amount) -> QString {
        return QuickSetupText::TOTAL_OB.Text() + symbol + QLatin1Char(' ') + QLatin1String(amount);
    };
    const struct {
        TDBGrid* grid;
        QLabel* total;
        bool customers;
        int page;
    } pages[] = {{w->grdCustomer, w->lblTotalCust, true, TfrmQuickSetup::tsVendor},
                 {w->grdVendors, w->lblTotalVendor, false, TfrmQuickSetup::tsCostMethod}};
    for (const auto& p : pages) {
        SCOPED_TRACE(p.customers ? "customers" : "vendors");
        EXPECT_EQ(p.total->text(), shown("0"));
        NewRow(p.grid);
        TypeCell(p.grid, QStringLiteral("Satu"));
        TypeOpeningBalance(w, p.customers, QStringLiteral("2500000"));
        EXPECT_EQ(p.total->text(), shown("2,500,000"));
        EXPECT_EQ(p.grid->DataSet()->State(), TDataSetState::dsInsert);
        // A second row: the first is posted on the way, the second is typed.
        NewRow(p.grid);
        TypeCell(p.grid, QStringLiteral("Dua"));
        TypeOpeningBalance(w, p.customers, QStringLiteral("1250.5"));
        EXPECT_EQ(p.total->text(), shown("2,501,250.5"));
        // Esc takes the typed row back and the total with it.
        p.grid->setFocus();
        QTest::keyClick(p.grid, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(p.grid->DataSet()->State(), TDataSetState::dsBrowse);
        EXPECT_FALSE(p.grid->DataSet()->Locate(QStringLiteral("Name"), Variant(QStringLiteral("Dua"))));
        // The first row, edited again through the window, counts once.
        ASSERT_TRUE(p.grid->DataSet()->Locate(QStringLiteral("Name"), Variant(QStringLiteral("Satu"))));
        TypeOpeningBalance(w, p.customers, QStringLiteral("3000000"));
        EXPECT_EQ(p.total->text(), shown("3,000,000"));
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), p.page) << Errors.join(QLatin1Char('\n')).toStdString()
                                           << dialogs.Messages().join(u'|').toStdString();
    }
}

} // namespace quicksetuptest

// On every page of the basic setup, in Indonesian, the buttons a clerk sees open with distinct
// access keys: Alt and the letter presses the one button it names.
TEST_F(QuickSetupProbeTest, EveryPageOfTheBasicSetupGivesItsButtonsDistinctAccessKeys)
{
    auto indonesian = std::make_unique<ScopedIndonesianMessages>();
    ScriptedDialogs dialogs;
    dialogs.Answer(mrYes);
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    const auto accessKey = [](QString caption) {
        caption.replace(QStringLiteral("&&"), QString());
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
    };
    QSet<int> pages;
    for (int turn = 0; turn < 12 && !pages.contains(int(w->ActivePage())); ++turn) {
        pages.insert(int(w->ActivePage()));
        QMap<QChar, QStringList> shown;
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isVisibleTo(w) && b->isEnabled())
                if (const QChar k = accessKey(b->text()); !k.isNull())
                    shown[k] << b->text();
        for (auto it = shown.begin(); it != shown.end(); ++it)
            EXPECT_EQ(it.value().size(), 1) << "page " << int(w->ActivePage()) << ": " << it.value().join(QStringLiteral(", ")).toStdString();
        if (w->ActivePage() == TfrmQuickSetup::tsCurrency2 && w->editCompanyName->text().isEmpty())
            QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Uji"));
        if (!w->btnNext->isVisible() || !w->btnNext->isEnabled())
            break;
        Click(w->btnNext);
    }
    indonesian.reset();
    EXPECT_GE(pages.size(), 5u) << Errors.join(QLatin1Char('\n')).toStdString();
}

// The customer's opening-invoice window speaks Indonesian: its grid titles and its total.
TEST_F(QuickSetupProbeTest, TheOpeningInvoicesWindowTitlesItsGridAndTotalInIndonesian)
{
    auto indonesian = std::make_unique<ScopedIndonesianMessages>();
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCompanyPage(w, dialogs);
    QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Uji"));
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    NewRow(w->grdCustomer);
    TypeCell(w->grdCustomer, QStringLiteral("Toko Maju"));
    QStringList titles;
    QString total;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmVendorInv*>(top); f && f->isVisible()) {
                for (int c = 0; c < f->Grid1->columnCount(); ++c)
                    if (!f->Grid1->isColumnHidden(c))
                        titles << f->Grid1->horizontalHeaderItem(c)->text();
                total = f->lblInvoiceTotal->text();
                f->SetModalResult(mrCancel);
            }
    });
    Click(w->btnSplitCust);
    indonesian.reset();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("No. Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Saldo Awal")}));
    EXPECT_EQ(total, QStringLiteral("Total Faktur : 0"));
}
