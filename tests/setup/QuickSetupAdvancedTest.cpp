// The quick-setup wizard's advanced setup on a new company, walked through its shown pages as a
// new user walks it: a currency, the company with its periods and tax identity, the chart of
// accounts with an opening balance, the default accounts, terms, taxes, customer types, ship
// via, customers and vendors with what they owe or are owed, a warehouse, an item category, the
// item default accounts, the costing method, an item with its stock, a fiscal asset type, an
// asset type and a fixed asset with its cost; then the trial balance of it all and the finish,
// and what the company file holds.

#include "setup/QuickSetupFixture.h"
#include "shell/QuickSetupFormText.h"
#include "core/ProjectResourceString.h"

#include "assets/ExpenditureForm.h"
#include "assets/FixAssetTypeDM.h"
#include "assets/FixedAssetDM.h"
#include "fb/IBEvents.h"
#include "inventory/WarehouseDM.h"
#include "inventory/ItemCategoryDM.h"
#include "projects/ProjectDM.h"
#include "projects/ProjectForm.h"
#include "importer/ImportForm.h"
#include "ledger/GLAccDummyDM.h"
#include "ledger/GLAccountDM.h"
#include "setup/CurrencyDM.h"
#include "setup/NewAccountCombo.h"
#include "setup/TermDM.h"
#include "setup/Terms.h"
#include "setup/SetupCardForms.h"
#include "setup/TaxDM.h"
#include "setup/CusTypeDM.h"
#include "setup/shipmentDM.h"
#include "ui/NvDBGrid.h"
#include "fb/IBSQL.h"
#include "ui/SearchForms.h"
#include "ui/DateForm.h"
#include "posting/DeprFAUnit.h"
#include "vcl/DBCtrls.h"
#include "setup/DepartmentDM.h"
#include "ui/NvLanguage.h"
#include "shell/ResourceStringUnit.h"
#include "core/UtilitySettings.h"

#include <QtGui/QColor>
#include <QtGui/QScreen>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QToolButton>

using namespace quicksetuptest;

namespace {

class QuickSetupAdvancedTest : public QuickSetupWizardTest {
protected:
    // The walks read the pages in English (the language of the setting decides the captions).
    void SetUp() override
    {
        QuickSetupWizardTest::SetUp();
        FLanguageBefore = ReadLanguageSetting();
        SaveLanguageSetting(0);
    }
    // The tests after these read the installation's own language again.
    void TearDown() override
    {
        SaveLanguageSetting(FLanguageBefore);
        QuickSetupWizardTest::TearDown();
    }
    int FLanguageBefore = 1;

    // Walks from the welcome page to the currency page of the advanced setup.
    void ToCurrencyPage(TfrmQuickSetup* w)
    {
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsSetupOption);
        Click(w->rbAdvance);
        ASSERT_TRUE(w->rbAdvance->isChecked());
        ASSERT_FALSE(w->BasicMode());
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency) << Errors.join(QLatin1Char('\n')).toStdString();
    }

    // A year as the company's boxes take it: two digits.
    static QString TwoDigits(int year) { return QStringLiteral("%1").arg(year % 100, 2, 10, QLatin1Char('0')); }

    // A date as the clerk types it.
    static QString DateText(const QDate& d) { return DateToStr(TDateTime::FromQDate(d)); }

    // Picks an entry of the selected cell's list (a pick list or a lookup): the list opened
    // with Alt+Down, the entry found by typing its beginning, taken with Enter.
    static void PickCell(TDBGrid* grid, const QString& text)
    {
        grid->setFocus();
        if (!grid->EditorMode())
            QTest::keyClick(grid, Qt::Key_F2);
        TInplaceEdit* editor = grid->InplaceEditor();
        ASSERT_TRUE(editor && editor->isVisible()) << text.toStdString();
        QTest::keyClick(editor, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(editor->ListVisible()) << text.toStdString();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    // The grid's column of the field, selected as a click on it selects it.
    static void SelectField(TDBGrid* grid, const char* field)
    {
        grid->setFocus();
        for (int i = 0; i < grid->Columns().Count(); ++i)
            if (grid->Columns().Items(i)->FieldName().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) {
                grid->SetSelectedIndex(i);
                break;
            }
        QApplication::processEvents();
    }
    // The text typed into the field's cell of the current row, taken with Enter.
    static void TypeField(TDBGrid* grid, const char* field, const char* text)
    {
        SelectField(grid, field);
        TypeCell(grid, QString::fromUtf8(text));
    }

    // One account typed into the chart grid: a new row (the grid's pop-up "New"), then its
    // number, name, type and, for the types that take one, its opening balance.
    void TypeAccount(TfrmQuickSetup* w, const QString& number, const QString& name, const QString& type,
                     const QString& balance = QString())
    {
        QTableView* grid = w->frmChartOfAccount->gridAccounts;
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
        QApplication::processEvents();
        const auto cell = [&](int column, const QString& text) {
            grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), column));
            QTest::keyClick(grid, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            if (auto* line = qobject_cast<QLineEdit*>(editor))
                line->selectAll();
            QTest::keyClicks(editor, text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        };
        cell(TfrmGLAccDummy::ColNumber, number);
        cell(TfrmGLAccDummy::ColName, name);
        cell(TfrmGLAccDummy::ColType, type);
        if (!balance.isEmpty())
            cell(TfrmGLAccDummy::ColBalance, balance);
        ASSERT_TRUE(w->frmChartOfAccount->PostRow()) << Errors.join(QLatin1Char('\n')).toStdString();
    }

    // An account typed into a default-account pair's entry box, then Tab to leave it.
    static void TypeSlot(TfrmQuickSetup* w, int slot, const QString& account)
    {
        QLineEdit* e = w->SlotEdits[size_t(slot)];
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, account);
        QTest::keyClick(e, Qt::Key_Tab);
        QApplication::processEvents();
        QApplication::processEvents();
    }

    // The advanced setup begun as a new user begins it: the company's currency, then the
    // company with its start, fiscal year and period; it stops on the tax page.
    void StartAdvanced(TfrmQuickSetup* w, const QString& company = QStringLiteral("PT Uji Lanjut"))
    {
        ToCurrencyPage(w);
        TypeRow(w->grdCurrency, {"IDR", "1", "", "Indonesia", "Rp"});
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(QLatin1Char('\n')).toStdString();
        const int lastYear = QDate::currentDate().year() - 1;
        w->editCompanyName->setFocus();
        QTest::keyClicks(w->editCompanyName, company);
        w->editStartDate->setFocus();
        QTest::keyClicks(w->editStartDate, DateText(QDate(lastYear, 12, 31)));
        QTest::keyClick(w->editStartDate, Qt::Key_Tab);
        w->editFiscalYear->setFocus();
        w->editFiscalYear->selectAll();
        QTest::keyClicks(w->editFiscalYear, TwoDigits(lastYear));
        w->editDefaultPeriodPP->setFocus();
        w->editDefaultPeriodPP->selectAll();
        QTest::keyClicks(w->editDefaultPeriodPP, QStringLiteral("1"));
        w->editDefaultPeriodYYYY->setFocus();
        w->editDefaultPeriodYYYY->selectAll();
        QTest::keyClicks(w->editDefaultPeriodYYYY, TwoDigits(lastYear + 1));
        QTest::keyClick(w->editDefaultPeriodYYYY, Qt::Key_Tab);
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency3) << Errors.join(QLatin1Char('\n')).toStdString();
    }

    // From the tax page on to the page of terms and taxes.
    void ToOtherListPage(TfrmQuickSetup* w)
    {
        for (int page : {TfrmQuickSetup::tsCompany2, TfrmQuickSetup::tsCurrencyDefAcc, TfrmQuickSetup::tsCompany3}) {
            Click(w->btnNext);
            ASSERT_EQ(w->ActivePage(), page) << Errors.join(QLatin1Char('\n')).toStdString();
        }
    }

    // A group button pressed, as the clerk jumps to a group of pages.
    static void Jump(QToolButton* button)
    {
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // From the tax page: the fixed-asset accounts typed into the chart, then the fixed-asset
    // pages with a fiscal type and an asset type; it stops on the assets page.
    void ToFixedAssets(TfrmQuickSetup* w)
    {
        Jump(w->btnTabCompany);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany2) << Errors.join(QLatin1Char('\n')).toStdString();
        TypeAccount(w, "120101", "Kendaraan", TdmGLAccount::AccountTypeCaption(11));
        TypeAccount(w, "120201", "Akumulasi Penyusutan", TdmGLAccount::AccountTypeCaption(12));
        TypeAccount(w, "610101", "Biaya Penyusutan", TdmGLAccount::AccountTypeCaption(19));
        Jump(w->btnTabFixedAsset);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFiscalFA) << Errors.join(QLatin1Char('\n')).toStdString();
        NewRow(w->grdFiscalFA);
        TypeField(w->grdFiscalFA, "FAFISDESC", "Kelompok 1");
        TypeField(w->grdFiscalFA, "FISESTLIFE", "4");
        SelectField(w->grdFiscalFA, "DEPRMETDESC");
        PickCell(w->grdFiscalFA, FixedAssetMethods::FiscalMethodNames().value(1));
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFAtype) << Errors.join(QLatin1Char('\n')).toStdString();
        NewRow(w->grdFAType);
        TypeField(w->grdFAType, "FATYPEDESC", "Kendaraan");
        SelectField(w->grdFAType, "FisTypeDesc");
        PickCell(w->grdFAType, QStringLiteral("Kelompok 1"));
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFixedAsset) << Errors.join(QLatin1Char('\n')).toStdString();
    }

    // An asset row typed whole but its cost, the row left open.
    void TypeAsset(TfrmQuickSetup* w, const char* code, bool withAccount = true)
    {
        NewRow(w->grdFixedAsset);
        TypeField(w->grdFixedAsset, "AssetCode", code);
        TypeField(w->grdFixedAsset, "AssetName", "Mobil Box");
        SelectField(w->grdFixedAsset, "AssetTypeDesc");
        PickCell(w->grdFixedAsset, QStringLiteral("Kendaraan"));
        TypeField(w->grdFixedAsset, "ESTIMATEDLIFEY", "4");
        SelectField(w->grdFixedAsset, "DepMethodDesc");
        PickCell(w->grdFixedAsset, FixedAssetMethods::AssetMethodNames().value(1));
        if (withAccount) {
            SelectField(w->grdFixedAsset, "AssetAccName");
            PickCell(w->grdFixedAsset, QStringLiteral("Kendaraan"));
        }
        SelectField(w->grdFixedAsset, "AcmDeprAccName");
        PickCell(w->grdFixedAsset, QStringLiteral("Akumulasi"));
        SelectField(w->grdFixedAsset, "DeprExpAccName");
        PickCell(w->grdFixedAsset, QStringLiteral("Biaya Penyusutan"));
    }

    QString Ledger(const QString& account)
    {
        return Scalar(QStringLiteral("select cast(coalesce(sum(BASEAMOUNT), 0) as integer) from GLHIST where GLACCOUNT = '%1'")
                          .arg(account));
    }
};

// The currency page keeps the hidden, ticked box "Let Kestrova creates default accounts for new
// currency", and the currency module's question about a new currency's default accounts is
// answered by it.
TEST_F(QuickSetupAdvancedTest, TheCurrencyPagesHiddenBoxAnswersTheDefaultAccountsQuestion)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCurrencyPage(w);
    auto* box = w->findChild<QCheckBox*>(QStringLiteral("cboCurrCreateAccnt"));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->isVisible());
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(w->Page(TfrmQuickSetup::tsCurrency)->isAncestorOf(box));
    EXPECT_EQ(box->text(), QStringLiteral("Let Kestrova creates default accounts for new currency"));
    ASSERT_NE(w->dmQS()->dmCurrency(), nullptr);
    ASSERT_TRUE(bool(w->dmQS()->dmCurrency()->OnGetAutoAccount));
    for (const bool ticked : {true, false}) {
        box->setChecked(ticked);
        bool answer = !ticked;
        w->dmQS()->dmCurrency()->OnGetAutoAccount(nullptr, answer);
        EXPECT_EQ(answer, ticked);
    }
    box->setChecked(true);
}

TEST_F(QuickSetupAdvancedTest, ANewUserWalksTheAdvancedSetupAndTheTrialBalanceBalances)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCurrencyPage(w);
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {1, 18}));
    EXPECT_TRUE(w->btnFirst->isVisible());
    EXPECT_TRUE(w->btnLast->isVisible());
    EXPECT_TRUE(w->btnCurrAdd->isVisible());

    // No currency yet: Next says why and stays.
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QuickSetupText::NO_DEFAULT_CURRENCY.Text());

    // The company's currency typed into the grid: the first of rate 1 is the default.
    Errors.clear();
    TypeRow(w->grdCurrency, {"IDR", "1", "", "Indonesia", "Rp"});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ShotOfWindow(w, "QuickSetup-advanced-currency");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select c.CURRENCYNAME from COMPANY m join CURRENCY c on c.CURRENCYID = m.DEFAULTCURRENCYID")),
              QStringLiteral("IDR"));
    // the row went in through the module: its history with it
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CURRENCY where CURRENCYNAME = 'IDR' and TRANSACTIONID is not null")),
              QStringLiteral("1"));
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {2, 18}));
    EXPECT_TRUE(w->editFiscalYear->isVisible());

    // The company with its start date, fiscal year and default period.
    const int lastYear = QDate::currentDate().year() - 1;
    const QDate start(lastYear, 12, 31);
    w->editCompanyName->setFocus();
    QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Lengkap"));
    w->editStartDate->setFocus();
    QTest::keyClicks(w->editStartDate, DateText(start));
    QTest::keyClick(w->editStartDate, Qt::Key_Tab);
    w->editFiscalYear->setFocus();
    w->editFiscalYear->selectAll();
    QTest::keyClicks(w->editFiscalYear, TwoDigits(lastYear));
    w->editDefaultPeriodPP->setFocus();
    w->editDefaultPeriodPP->selectAll();
    QTest::keyClicks(w->editDefaultPeriodPP, QStringLiteral("1"));
    w->editDefaultPeriodYYYY->setFocus();
    w->editDefaultPeriodYYYY->selectAll();
    QTest::keyClicks(w->editDefaultPeriodYYYY, TwoDigits(lastYear + 1));
    QTest::keyClick(w->editDefaultPeriodYYYY, Qt::Key_Tab);
    ShotOfWindow(w, "QuickSetup-advanced-company");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency3) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select COMPANYNAME || '|' || FISCALYEAR || '|' || DEFAULTPERIODPP from COMPANY")),
              QStringLiteral("PT Lengkap|%1|1").arg(lastYear));

    // The tax identity: a single quote is refused, naming the box, which keeps the focus.
    w->editSN->setFocus();
    QTest::keyClicks(w->editSN, QStringLiteral("010'000"));
    QTest::keyClicks(w->editTaxNumber, QString());
    w->editTaxNumber->setFocus();
    QTest::keyClicks(w->editTaxNumber, QStringLiteral("01.234.567.8-901.000"));
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency3);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("Form Serial Number"))) << Errors[0].toStdString();
    EXPECT_TRUE(w->editSN->hasFocus());
    w->editSN->selectAll();
    QTest::keyClicks(w->editSN, QStringLiteral("010.000"));
    ShotOfWindow(w, "QuickSetup-advanced-tax");
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany2) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select MEMO from COMPANY")), QStringLiteral("010.000|01.234.567.8-901.000|||||"));

    // The chart of accounts: the new currency's own accounts are there already.
    ASSERT_NE(w->frmChartOfAccount, nullptr);
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {4, 18}));
    const auto accountRow = [w](const QString& account) {
        const auto& rows = w->frmChartOfAccount->Grid()->Rows();
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].GLAccount == account)
                return int(i);
        return -1;
    };
    EXPECT_GE(accountRow(QStringLiteral("110301")), 0);
    EXPECT_GE(accountRow(QStringLiteral("210101")), 0);
    // and the equity accounts every company needs, in the pairs below the grid
    const QString equity = Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'OPENING BALANCE EQUITY'"));
    ASSERT_FALSE(equity.isEmpty());
    EXPECT_GE(accountRow(equity), 0);
    EXPECT_GE(accountRow(QStringLiteral("320001")), 0);
    EXPECT_EQ(w->SlotEdits[21]->text(), equity);
    EXPECT_EQ(w->SlotEdits[20]->text(), QStringLiteral("320001"));
    const auto type = [](int t) { return TdmGLAccount::AccountTypeCaption(t); };
    Errors.clear();
    TypeAccount(w, "110101", "Kas Besar", type(7), "10000000");
    TypeAccount(w, "110501", "Persediaan Barang", type(9));
    TypeAccount(w, "110502", "Barang Dalam Perjalanan", type(9));
    TypeAccount(w, "120101", "Kendaraan", type(11));
    TypeAccount(w, "120201", "Akumulasi Penyusutan Kendaraan", type(12));
    TypeAccount(w, "210301", "Barang Belum Ditagih", type(14));
    TypeAccount(w, "410101", "Penjualan", type(17));
    TypeAccount(w, "410102", "Retur Penjualan", type(17));
    TypeAccount(w, "410104", "Diskon Barang", type(17));
    TypeAccount(w, "510101", "Harga Pokok Penjualan", type(18));
    TypeAccount(w, "610101", "Biaya Penyusutan", type(19));
    TypeAccount(w, "610102", "Biaya Umum", type(19));
    TypeAccount(w, "110601", "PPN Masukan", type(10));
    TypeAccount(w, "210401", "PPN Keluaran", type(14));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_GE(accountRow(QStringLiteral("110101")), 0);
    EXPECT_EQ(w->frmChartOfAccount->Grid()->Rows()[size_t(accountRow(QStringLiteral("110101")))].Balance, Currency(10000000));
    // the pages' pop-up menu on the account grid
    {
        QTableView* grid = w->frmChartOfAccount->gridAccounts;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            shown = w->PopupMenu1->isVisible();
            EXPECT_TRUE(w->mnuNew->isEnabled());
            w->PopupMenu1->hide();
        });
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 20), grid->viewport()->mapToGlobal(QPoint(20, 20)));
        QApplication::sendEvent(grid->viewport(), &menu);
        QApplication::processEvents();
        WaitFor([&] { return shown; });
        EXPECT_TRUE(shown);
    }
    ShotOfWindow(w, "QuickSetup-advanced-chart");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrencyDefAcc) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Ledger(QStringLiteral("110101")), QStringLiteral("10000000"));
    EXPECT_EQ(Ledger(equity), QStringLiteral("-10000000"));
    EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'RETAINED_EARNING'")), QStringLiteral("320001"));

    // The currency's default accounts: those the currency was given.
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {5, 18}));
    EXPECT_EQ(w->cboCurrDefAcc->currentText(), QStringLiteral("IDR"));
    EXPECT_EQ(w->SlotEdits[14]->text(), QStringLiteral("210101"));
    EXPECT_EQ(w->SlotEdits[15]->text(), QStringLiteral("110301"));
    ShotOfWindow(w, "QuickSetup-advanced-currency-accounts");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany3) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {6, 18}));

    // Terms and taxes typed into their grids.
    Errors.clear();
    TypeRow(w->grdTerms, {"2", "10", "30", ""});
    TypeRow(w->grdTaxes, {"P", "PPN", "Pajak Pertambahan Nilai", "11", "210401", "110601", "", ""});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ShotOfWindow(w, "QuickSetup-advanced-terms-taxes");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsPersonData) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select DISCPC || '/' || DISCDAYS || '/' || NETDAYS || '/' || TERMNAME from TERMOPMT")),
              QStringLiteral("2/10/30/2/10 n/30"));
    EXPECT_EQ(Scalar(QStringLiteral("select TAXCODE || '/' || TAXNAME || '/' || RATE || '/' || TAXGLACCOUNT || '/' || PTAXGLACCOUNT from TAX")),
              QStringLiteral("P/PPN/11.0000/210401/110601"));
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {7, 18}));

    // Customer types and ship via: the general type is there, one more of each typed.
    EXPECT_EQ(w->dmQS()->dmCusType()->DataSet()->RecordCount(), 1);
    TypeRow(w->grdCustType, {"Grosir"});
    TypeRow(w->grdShipment, {"Kurir Kilat"});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from CUSTTYPE where TYPENAME = 'Grosir'")), QStringLiteral("1"));
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from SHIPMENT")), QStringLiteral("Kurir Kilat"));
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {8, 18}));

    // A customer and a vendor with what they owe and are owed, typed into the balance cells.
    TypeRow(w->grdCustomer, {"C001", "Toko Maju", "", "", "2500000"});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ShotOfWindow(w, "QuickSetup-advanced-customers");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsVendor) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Ledger(QStringLiteral("110301")), QStringLiteral("2500000"));
    TypeRow(w->grdVendors, {"V001", "PT Pemasok", "", "", "1500000"});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsWarehouse) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Ledger(QStringLiteral("210101")), QStringLiteral("-1500000"));
    EXPECT_EQ(Ledger(equity), QStringLiteral("-11000000"));
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {10, 18}));

    // A warehouse and an item category.
    TypeRow(w->grdWarehouse, {"Gudang Utama", "Gudang pusat", "Budi"});
    TypeRow(w->grdItemCategory, {"Minuman"});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ShotOfWindow(w, "QuickSetup-advanced-warehouses");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemDefAcc) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select DESCRIPTION || '/' || PIC from WAREHS where NAME = 'Gudang Utama'")),
              QStringLiteral("Gudang pusat/Budi"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from ITEMCATEGORY where NAME = 'Minuman'")), QStringLiteral("1"));

    // The item default accounts: none yet, so the items wait for them.
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsItemDefAcc);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QuickSetupText::NO_ITEM_DEFAULT.Text());
    Errors.clear();
    const std::pair<int, const char*> slots[] = {{1, "110501"}, {2, "410101"}, {3, "410102"}, {4, "410104"}, {5, "510101"},
                                                 {6, "110501"}, {7, "610102"}, {8, "210301"}, {9, "110502"}};
    for (const auto& [slot, account] : slots)
        TypeSlot(w, slot, QString::fromLatin1(account));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ShotOfWindow(w, "QuickSetup-advanced-item-accounts");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCostMethod) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_INVENTORY'")), QStringLiteral("110501"));
    EXPECT_EQ(Scalar(QStringLiteral("select GLACCOUNT from DEFACCNT where NAME = 'ITEM_GOODINTRANSIT'")), QStringLiteral("110502"));

    // The costing method.
    Click(w->rbAverage);
    EXPECT_TRUE(w->rbAverage->isChecked());
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsItem) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED3 from COMPANY")), QStringLiteral("AVERAGE"));
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {13, 18}));

    // An item with its stock, taxes and price.
    NewRow(w->grdItem);
    TypeField(w->grdItem, "ITEMNO", "K01");
    TypeField(w->grdItem, "ITEMDESCRIPTION", "Kopi Bubuk");
    SelectField(w->grdItem, "CITEMTYPE");
    PickCell(w->grdItem, TdmItemDummy::CaptionOfItemType(0));
    TypeField(w->grdItem, "QUANTITY", "10");
    TypeField(w->grdItem, "UNIT1", "KG");
    TypeField(w->grdItem, "COST", "50000");
    SelectField(w->grdItem, "NAME");
    PickCell(w->grdItem, QStringLiteral("Gudang Utama"));
    TypeField(w->grdItem, "TAXCODES", "P");
    TypeField(w->grdItem, "PTAXCODES", "P");
    TypeField(w->grdItem, "UNITPRICE", "75000");
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ShotOfWindow(w, "QuickSetup-advanced-items");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFiscalFA) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select ITEMDESCRIPTION || '/' || ITEMTYPE || '/' || TAXCODES || '/' || cast(UNITPRICE as integer) "
                                    "from ITEM where ITEMNO = 'K01'")),
              QStringLiteral("Kopi Bubuk/0/P/75000"));
    EXPECT_EQ(Ledger(QStringLiteral("110501")), QStringLiteral("500000"));
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {14, 18}));

    // A fiscal asset type: its rate follows from its life and method.
    NewRow(w->grdFiscalFA);
    TypeField(w->grdFiscalFA, "FAFISDESC", "Kelompok 1");
    TypeField(w->grdFiscalFA, "FISESTLIFE", "4");
    SelectField(w->grdFiscalFA, "DEPRMETDESC");
    PickCell(w->grdFiscalFA, FixedAssetMethods::FiscalMethodNames().value(1));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ShotOfWindow(w, "QuickSetup-advanced-fiscal-types");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFAtype) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select FAFISDESC || '/' || cast(FISRATE as integer) from FAFISCAL")), QStringLiteral("Kelompok 1/25"));

    // An asset type of that fiscal type.
    NewRow(w->grdFAType);
    TypeField(w->grdFAType, "FATYPEDESC", "Kendaraan");
    SelectField(w->grdFAType, "FisTypeDesc");
    PickCell(w->grdFAType, QStringLiteral("Kelompok 1"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFixedAsset) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select t.FATYPEDESC || '/' || f.FAFISDESC from FASETTYP t join FAFISCAL f on f.ASSETFISTYPE = t.AFISTYPEID")),
              QStringLiteral("Kendaraan/Kelompok 1"));

    // A fixed asset with its accounts and cost.
    NewRow(w->grdFixedAsset);
    TypeField(w->grdFixedAsset, "AssetCode", "FA01");
    TypeField(w->grdFixedAsset, "AssetName", "Mobil Box");
    SelectField(w->grdFixedAsset, "AssetTypeDesc");
    PickCell(w->grdFixedAsset, QStringLiteral("Kendaraan"));
    const QString bought = DateText(QDate(lastYear, 6, 30));
    TypeField(w->grdFixedAsset, "PURCHASEDATE", bought.toUtf8().constData());
    TypeField(w->grdFixedAsset, "USAGEDATE", bought.toUtf8().constData());
    TypeField(w->grdFixedAsset, "ESTIMATEDLIFEY", "4");
    TypeField(w->grdFixedAsset, "ESTIMATEDLIFEM", "0");
    SelectField(w->grdFixedAsset, "DepMethodDesc");
    PickCell(w->grdFixedAsset, FixedAssetMethods::AssetMethodNames().value(1));
    SelectField(w->grdFixedAsset, "AssetAccName");
    PickCell(w->grdFixedAsset, QStringLiteral("Kendaraan"));
    SelectField(w->grdFixedAsset, "AcmDeprAccName");
    PickCell(w->grdFixedAsset, QStringLiteral("Akumulasi"));
    SelectField(w->grdFixedAsset, "DeprExpAccName");
    PickCell(w->grdFixedAsset, QStringLiteral("Biaya Penyusutan"));
    TypeField(w->grdFixedAsset, "AssetCost", "120000000");
    TypeField(w->grdFixedAsset, "Quantity", "1");
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ShotOfWindow(w, "QuickSetup-advanced-fixed-assets");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsBalSheet) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select ASSETNAME || '/' || ASSETACC || '/' || ACMDEPRACC || '/' || DEPREXPACC "
                                    "from FIXASSET where ASSETCODE = 'FA01'")),
              QStringLiteral("Mobil Box/120101/120201/610101"));
    EXPECT_EQ(Ledger(QStringLiteral("120101")), QStringLiteral("120000000"));

    // The trial balance of it all: every account with its balance, and both sides alike.
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {17, 18}));
    EXPECT_EQ(Ledger(equity), QStringLiteral("-131500000"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST")), QStringLiteral("0"));
    EXPECT_EQ(w->lblCredit->text(), Format(QuickSetupText::TB_TOTALS.Text(), {QStringLiteral("133,000,000"), QStringLiteral("133,000,000")}));
    {
        // every account of the chart, those with a balance on their side
        TDataSet* tb = w->dmQS()->qryGLAccount();
        QStringList balances;
        for (tb->First(); !tb->Eof(); tb->Next()) {
            const Currency debit = tb->FieldByName(QStringLiteral("DEBET"))->AsCurrency();
            const Currency credit = tb->FieldByName(QStringLiteral("CREDIT"))->AsCurrency();
            if (debit != Currency() || credit != Currency())
                balances << tb->FieldByName(QStringLiteral("GLACCOUNT"))->AsString() + QLatin1Char(' ') +
                                QString::number(qint64(debit.ToDouble())) + QLatin1Char('/') + QString::number(qint64(credit.ToDouble()));
        }
        EXPECT_EQ(balances.join(QLatin1Char(',')),
                  QStringLiteral("110101 10000000/0,110301 2500000/0,110501 500000/0,120101 120000000/0,210101 0/1500000,%1 0/131500000")
                      .arg(equity));
        EXPECT_EQ(tb->RecordCount(), int(w->frmChartOfAccount->Grid()->Rows().size()));
    }
    ShotOfWindow(w, "QuickSetup-advanced-trial-balance");

    // The preferences page, then the closing page and Finish.
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsAccountBal) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {18, 18}));
    EXPECT_TRUE(w->btnPreferences->isVisible());
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCongratulation) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(w->memoSum->isVisible());
    ShotOfWindow(w, "QuickSetup-advanced-finish");
    QPointer<TfrmQuickSetup> guard(w);
    Click(w->btnQuit);
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    WaitFor([&] { return !guard || !guard->isVisible(); });
    EXPECT_TRUE(!guard || !guard->isVisible());
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(QUANTITY) as integer) || '/' || cast(sum(QUANTITY * COST) as integer) "
                                    "from ITEMHIST where ITEMNO = 'K01'")),
              QStringLiteral("10/500000"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(sum(BASEAMOUNT) as integer) from GLHIST")), QStringLiteral("0"));
}

TEST_F(QuickSetupAdvancedTest, BackAndNextKeepWhatWasTypedOnEveryKindOfPage)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w, QStringLiteral("PT Bolak Balik"));
    // the tax page typed, then Back: the company page as it was left
    w->editSN->setFocus();
    QTest::keyClicks(w->editSN, QStringLiteral("020.000"));
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->editCompanyName->text(), QStringLiteral("PT Bolak Balik"));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency3) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->editSN->text(), QStringLiteral("020.000"));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany2) << Errors.join(QLatin1Char('\n')).toStdString();

    // an account being typed (its row not left), Back and Next: it is in the chart
    QTableView* grid = w->frmChartOfAccount->gridAccounts;
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Insert, Qt::ControlModifier);
    const auto cell = [&](int column, const QString& text) {
        grid->setCurrentIndex(grid->model()->index(grid->currentIndex().row(), column));
        QTest::keyClick(grid, Qt::Key_F2);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    cell(TfrmGLAccDummy::ColNumber, QStringLiteral("110101"));
    cell(TfrmGLAccDummy::ColName, QStringLiteral("Kas Kecil"));
    cell(TfrmGLAccDummy::ColType, TdmGLAccount::AccountTypeCaption(7));
    cell(TfrmGLAccDummy::ColBalance, QStringLiteral("750000"));
    ASSERT_TRUE(w->frmChartOfAccount->Grid()->Editing());
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency3) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany2) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select ACCOUNTNAME from GLACCNT where GLACCOUNT = '110101'")), QStringLiteral("Kas Kecil"));
    EXPECT_EQ(Ledger(QStringLiteral("110101")), QStringLiteral("750000"));

    // a term and a customer type being typed, each page left by Back and come back to
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany3) << Errors.join(QLatin1Char('\n')).toStdString();
    NewRow(w->grdTerms);
    TypeCell(w->grdTerms, QStringLiteral("1"));
    TypeCell(w->grdTerms, QStringLiteral("7"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("14"));
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrencyDefAcc) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany3) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select TERMNAME from TERMOPMT")), QStringLiteral("1/7 n/14"));
    EXPECT_EQ(w->dmQS()->dmTerm()->DataSet()->RecordCount(), 1);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsPersonData) << Errors.join(QLatin1Char('\n')).toStdString();
    NewRow(w->grdShipment);
    QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : w->grdShipment, QStringLiteral("Pos"));
    Click(w->bntPrior);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsPersonData) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select NAME from SHIPMENT")), QStringLiteral("Pos"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(QuickSetupAdvancedTest, ClosingOnTheAssetsPageKeepsTheAssetWithItsJournalOrNothing)
{
    const struct {
        TModalResult answer;
        const char* kept;
    } cases[] = {{mrCancel, nullptr}, {mrNo, "0|0|0"}, {mrYes, "1|90000000|1"}};
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    ToFixedAssets(w);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.answer));
        if (!w) {
            w = OpenWizard();
            ASSERT_NE(w, nullptr);
            Click(w->btnNext);
            Click(w->rbAdvance);
            Click(w->btnNext);
            Jump(w->btnTabFixedAsset);
            Click(w->btnNext);
            Click(w->btnNext);
            ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFixedAsset) << Errors.join(QLatin1Char('\n')).toStdString();
        }
        const QByteArray code = QStringLiteral("FA%1").arg(++n).toLatin1();
        TypeAsset(w, code.constData());
        TypeField(w->grdFixedAsset, "AssetCost", "90000000");
        TMemTable* assets = w->dmQS()->dmFixedAsset()->Mirror()->tblFADummy();
        ASSERT_NE(assets->State(), TDataSetState::dsBrowse);
        dialogs.Answer(c.answer);
        QPointer<TfrmQuickSetup> alive(w);
        w->Close();
        QApplication::processEvents();
        if (!c.kept) {
            // Cancel: the wizard stays with the row as typed
            ASSERT_TRUE(alive && alive->isVisible());
            EXPECT_EQ(assets->FieldByName(QStringLiteral("AssetCode"))->AsString(), QString::fromLatin1(code));
            EXPECT_EQ(Scalar(QStringLiteral("select count(*) from FIXASSET")), QStringLiteral("0"));
            continue;
        }
        WaitFor([&] { return alive.isNull() || !alive->isVisible(); });
        ASSERT_TRUE(alive.isNull() || !alive->isVisible());
        w = nullptr;
        DeleteOpenForms();
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
        // the asset, its cost in the ledger and its acquisition journal: all or nothing
        EXPECT_EQ(Scalar(QStringLiteral("select (select count(*) from FIXASSET) || '|' || (select cast(coalesce(sum(BASEAMOUNT), 0) as "
                                        "integer) from GLHIST where GLACCOUNT = '120101') || '|' || (select count(*) from FIXASSET "
                                        "where ACQUISITIONHISTID is not null) from RDB$DATABASE")),
                  QString::fromLatin1(c.kept));
        EXPECT_EQ(Scalar(QStringLiteral("select cast(coalesce(sum(BASEAMOUNT), 0) as integer) from GLHIST")), QStringLiteral("0"));
    }
}

TEST_F(QuickSetupAdvancedTest, APageThatCannotSaveSaysWhyAndStays)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    ToFixedAssets(w);

    // an asset without its asset account: refused, named, the row as typed
    TypeAsset(w, "FA9", false);
    TypeField(w->grdFixedAsset, "AssetCost", "5000000");
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsFixedAsset);
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("Asset Account"))) << Errors[0].toStdString();
    TMemTable* assets = w->dmQS()->dmFixedAsset()->Mirror()->tblFADummy();
    EXPECT_NE(assets->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(assets->FieldByName(QStringLiteral("AssetCode"))->AsString(), QStringLiteral("FA9"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from FIXASSET")), QStringLiteral("0"));
    // the account picked, Next saves the asset with its journal
    SelectField(w->grdFixedAsset, "AssetAccName");
    PickCell(w->grdFixedAsset, QStringLiteral("Kendaraan"));
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsBalSheet) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Ledger(QStringLiteral("120101")), QStringLiteral("5000000"));

    // a fiscal type whose method needs a life it was not given
    Click(w->bntPrior);
    Click(w->bntPrior);
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFiscalFA) << Errors.join(QLatin1Char('\n')).toStdString();
    NewRow(w->grdFiscalFA);
    TypeField(w->grdFiscalFA, "FAFISDESC", "Kelompok 2");
    SelectField(w->grdFiscalFA, "DEPRMETDESC");
    PickCell(w->grdFiscalFA, FixedAssetMethods::FiscalMethodNames().value(1));
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsFiscalFA);
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_TRUE(Errors[0].contains(ProjectResourceString::STR_FISCAL_ESTLIFE.Text())) << Errors[0].toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from FAFISCAL where FAFISDESC = 'Kelompok 2'")), QStringLiteral("0"));
    TypeField(w->grdFiscalFA, "FISESTLIFE", "8");
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFAtype) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select cast(FISRATE * 100 as integer) from FAFISCAL where FAFISDESC = 'Kelompok 2'")),
              QStringLiteral("1250"));
}

TEST_F(QuickSetupAdvancedTest, ARecordAnotherUserHoldsIsRefusedWithTheProgramsMessage)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    // the company row held by another user: the wizard's save of it says so in its own words
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(QLatin1Char('\n')).toStdString();
    auto second = std::make_unique<SecondUser>(Company.Path(), QStringLiteral("update COMPANY set ADDRESSLINE1 = 'Lain'"));
    w->editAddress1->setFocus();
    QTest::keyClicks(w->editAddress1, QStringLiteral("Jl. Merdeka 1"));
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(w->editAddress1->text(), QStringLiteral("Jl. Merdeka 1"));
    second.reset();
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency3) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select ADDRESSLINE1 from COMPANY")), QStringLiteral("Jl. Merdeka 1"));

    // the currency row held: editing it in the grid is refused the same way
    Click(w->bntPrior);
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency) << Errors.join(QLatin1Char('\n')).toStdString();
    second = std::make_unique<SecondUser>(Company.Path(), QStringLiteral("update CURRENCY set COUNTRYNAME = 'Lain'"));
    w->grdCurrency->setFocus();
    QTest::keyClick(w->grdCurrency, Qt::Key_Home, Qt::ControlModifier);
    SelectField(w->grdCurrency, "COUNTRYNAME");
    Errors.clear();
    QTest::keyClicks(w->grdCurrency, QStringLiteral("RI"));
    QApplication::processEvents();
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_EQ(Errors[0], ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(w->dmQS()->dmCurrency()->DataSet()->State(), TDataSetState::dsBrowse);
    second.reset();
}

TEST_F(QuickSetupAdvancedTest, DeletingAnAssetTakesItsJournalAndATypeInUseStays)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    ToFixedAssets(w);
    TypeAsset(w, "FA1");
    TypeField(w->grdFixedAsset, "AssetCost", "40000000");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsBalSheet) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Ledger(QStringLiteral("120101")), QStringLiteral("40000000"));

    // the asset type its asset uses cannot go
    Click(w->bntPrior);
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFAtype) << Errors.join(QLatin1Char('\n')).toStdString();
    w->grdFAType->setFocus();
    dialogs.Answer(mrOk);
    Errors.clear();
    Click(w->findChild<QPushButton*>(QStringLiteral("btnDelFAType")));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("Kendaraan"))) << Errors[0].toStdString();
    EXPECT_EQ(w->dmQS()->dmFixAssetType()->tblFAType()->RecordCount(), 1);

    // the asset goes, asked once, and its acquisition journal with it
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFixedAsset) << Errors.join(QLatin1Char('\n')).toStdString();
    w->grdFixedAsset->setFocus();
    const size_t asked = dialogs.Questions().size();
    dialogs.Answer(mrOk);
    Errors.clear();
    Click(w->findChild<QPushButton*>(QStringLiteral("btnDelFA")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs.Questions().size(), asked + 1);
    EXPECT_TRUE(w->dmQS()->dmFixedAsset()->Mirror()->tblFADummy()->IsEmpty());
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsBalSheet) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from FIXASSET")), QStringLiteral("0"));
    EXPECT_EQ(Ledger(QStringLiteral("120101")), QStringLiteral("0"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(coalesce(sum(BASEAMOUNT), 0) as integer) from GLHIST")), QStringLiteral("0"));

    // now the type can go
    Click(w->bntPrior);
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFAtype) << Errors.join(QLatin1Char('\n')).toStdString();
    w->grdFAType->setFocus();
    dialogs.Answer(mrOk);
    Errors.clear();
    Click(w->findChild<QPushButton*>(QStringLiteral("btnDelFAType")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->dmQS()->dmFixAssetType()->tblFAType()->RecordCount(), 0);
}

// The date from which a change of a saved asset counts is asked as the asset card asks it:
// between its last journal (its purchase, without one) and the end of its life.
TEST_F(QuickSetupAdvancedTest, AChangedAssetsDateIsAskedWithinItsLife)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    ToFixedAssets(w);
    TypeAsset(w, "FA1");
    TypeField(w->grdFixedAsset, "AssetCost", "40000000");
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsBalSheet) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->bntPrior);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFixedAsset) << Errors.join(QLatin1Char('\n')).toStdString();
    TdmFixedAsset* m = w->dmQS()->dmFixedAsset();
    ASSERT_NE(m, nullptr);
    ASSERT_TRUE(bool(m->OnViewDateForm));
    m->Mirror()->LocateRealRow();
    TDataSet* a = m->tblFixAsset();
    ASSERT_EQ(a->FieldByName(QStringLiteral("ASSETCODE"))->AsString(), QStringLiteral("FA1"));
    const TDateTime purchase = a->FieldByName(QStringLiteral("PURCHASEDATE"))->AsDateTime();
    const int life = a->FieldByName(QStringLiteral("ESTIMATEDLIFE"))->AsInteger();
    ASSERT_GT(life, 0);
    const TDateTime end = DeprFA::AddLifeMonths(life, false, a->FieldByName(QStringLiteral("USAGEDATE"))->AsDateTime());

    // the prompt, answered Yes on a date of the asset's life
    const TDateTime chosen(end.Value() - 40);
    bool asked = false;
    TDateTime low, high;
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TDatefrm*>(top); f && f->isVisible()) {
                asked = true;
                low = f->MinDate();
                high = f->MaxDate();
                f->edtDate->SetDate(chosen);
                f->BtnYes->click();
            }
    });
    bool goOn = false;
    ASSERT_TRUE(RunGuarded([&] { m->OnViewDateForm(m, goOn); })) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(asked);
    EXPECT_TRUE(goOn);
    TField* last = a->FieldByName(QStringLiteral("LASTJOURNALDATE"));
    EXPECT_EQ(low.Value(), last->IsNull() || last->AsDateTime().Value() == 0 ? purchase.Value() : last->AsDateTime().Value());
    EXPECT_EQ(high.Value(), end.Value());
    EXPECT_EQ(m->dChangeFA().Value(), chosen.Value());
}

TEST_F(QuickSetupAdvancedTest, EveryPageReadsInIndonesian)
{
    // every text the wizard's pages show, as its language component reaches them
    const auto texts = [this] {
        TfrmQuickSetup* w = OpenWizard();
        QMap<QString, QString> all;
        if (!w)
            return all;
        if (auto* language = w->findChild<TLanguageForm*>(QString(), Qt::FindDirectChildrenOnly))
            for (const auto& [key, text] : language->TranslatableTexts())
                all.insert(key, text);
        w->close();
        DeleteOpenForms();
        return all;
    };
    ScriptedDialogs dialogs;
    for (int i = 0; i < 10; ++i)
        dialogs.Answer(mrNo);
    SaveLanguageSetting(0);
    const QMap<QString, QString> english = texts();
    ASSERT_GT(english.size(), 250);
    SaveLanguageSetting(1);
    TLanguageResourceMsg messages;
    messages.LoadLanguage();
    const QMap<QString, QString> indonesian = texts();
    const QString step = QuickSetupText::STEP.Text();
    messages.RestoreLanguage();
    SaveLanguageSetting(0);
    // captions a bookkeeper reads the same in both languages
    const QStringList same{QStringLiteral("Debit")};
    // the language choice speaks both languages
    const QStringList bilingual{QStringLiteral("frmQuickSetup.lblLanguageEn"), QStringLiteral("frmQuickSetup.lblLanguageId"),
                                QStringLiteral("frmQuickSetup.rbEnglish"), QStringLiteral("frmQuickSetup.rbIndonesia")};
    QStringList left;
    for (auto it = english.begin(); it != english.end(); ++it)
        if (indonesian.value(it.key()) == it.value() && !same.contains(it.value()) && !bilingual.contains(it.key()))
            left << it.key() + QStringLiteral(" \"") + it.value() + QLatin1Char('"');
    EXPECT_TRUE(left.isEmpty()) << left.size() << " English texts left: " << left.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(step, QStringLiteral("Langkah %d dari %d"));
}

// Each group button shows the tabs of its pages, captioned with the pages' short names (the
// page itself shows its longer heading).
TEST_F(QuickSetupAdvancedTest, EachGroupShowsTheTabsOfItsPagesByTheirShortNames)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    const auto shownTabs = [w] {
        QStringList tabs;
        for (int i = 0; i < w->tabPages->count(); ++i)
            if (w->tabPages->isTabVisible(i))
                tabs << w->tabPages->tabText(i);
        return tabs;
    };
    struct Case { QToolButton* button; QStringList tabs; };
    const Case cases[] = {
        {w->btnTabCurrency, {"Currency", "Company Information", "Company Tax Information"}},
        {w->btnTabCompany, {"Chart of Account", "Currency Def Acc", "Other List"}},
        {w->btnTabPersons, {"Cust Type && Shipment", "Customer", "Vendor"}},
        {w->btnTabItem, {"Warehouse", "Item Def Account", "Cost Method", "Item"}},
        {w->btnTabFixedAsset, {"Fiscal FA", "FA Type", "Fixed Asset"}},
        {w->btnTabBalSheet, {"Trial Balance", "Preferences"}},
    };
    for (const Case& c : cases) {
        Jump(c.button);
        ASSERT_TRUE(Errors.isEmpty()) << c.button->objectName().toStdString() << ": " << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(shownTabs(), c.tabs) << c.button->objectName().toStdString();
    }
    // The chart of accounts titles its columns as the page names them.
    Jump(w->btnTabCompany);
    QStringList titles;
    ASSERT_NE(w->frmChartOfAccount, nullptr);
    const QAbstractItemModel* accounts = w->frmChartOfAccount->gridAccounts->model();
    for (int c = 0; c < accounts->columnCount(); ++c)
        if (!w->frmChartOfAccount->gridAccounts->isColumnHidden(c))
            titles << accounts->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titles, (QStringList{"Acc No", "Name", "Type", "Currency", "Opening Balance", "As Of"}));
}

// An import window opened from a link of the wizard works in the wizard's transaction; closing
// the wizard closes it too, so that nothing is left working in a transaction that is gone.
TEST_F(QuickSetupAdvancedTest, ClosingTheWizardClosesTheImportWindowThatWorksInItsTransaction)
{
    RegisterImportForms();
    ScriptedDialogs dialogs;
    QPointer<TfrmQuickSetup> w = OpenWizard();
    ASSERT_FALSE(w.isNull());
    StartAdvanced(w);
    Jump(w->btnTabItem);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsWarehouse) << Errors.join(QLatin1Char('\n')).toStdString();
    auto* link = w->findChild<QLabel*>(QStringLiteral("lblImportItemCat"));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(link->isVisible());
    QTest::mouseClick(link, Qt::LeftButton);
    QPointer<TfrmImport> import;
    ASSERT_TRUE(WaitFor([&] {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* i = qobject_cast<TfrmImport*>(widget); i && i->Transaction() == w->dmQS()->TransMaster())
                import = i;
        return !import.isNull();
    })) << Errors.join(QLatin1Char('\n')).toStdString();
    dialogs.Answer(mrNo);
    w->close();
    EXPECT_TRUE(WaitFor([&] { return w.isNull(); }));
    EXPECT_TRUE(import.isNull()) << "the import window outlived the wizard's transaction";
}

TEST_F(QuickSetupAdvancedTest, TheListPagesFollowOtherUsersOpenNewCardsAndSetTheDefaultCurrency)
{
    RegisterSetupCardForms();
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    ToOtherListPage(w);

    // another workstation adds a term: the grid shows it
    ExecOnFile(Company.Path(), QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, DISCPC, DISCDAYS, NETDAYS, COD) "
                                              "values ((select TERMID from GETTERMID), 'n/60', '0', 0, 60, 0)"));
    TDataSet* terms = w->dmQS()->dmTerm()->DataSet();
    EXPECT_TRUE(WaitFor([&] { return terms->Locate(QStringLiteral("TERMNAME"), Variant(QStringLiteral("n/60"))); }));

    // a customer whose term is made on the spot: "<New Term>" opens the term card, its save
    // gives the row the new term
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    NewRow(w->grdCustomer);
    TypeField(w->grdCustomer, "PersonNo", "C9");
    TypeField(w->grdCustomer, "Name", "Toko Baru");
    SelectField(w->grdCustomer, "TermName");
    PickCell(w->grdCustomer, QStringLiteral("<New"));
    TfrmTerm* card = nullptr;
    WaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmTerm*>(top); f && f->isVisible())
                card = f;
        return card != nullptr;
    });
    ASSERT_NE(card, nullptr) << Errors.join(QLatin1Char('\n')).toStdString();
    card->activateWindow();
    for (const auto& [edit, text] : {std::pair{card->editDiscPC, "0"}, std::pair{card->editDiscDays, "0"},
                                     std::pair{card->editNetDays, "45"}}) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(text));
    }
    QTest::mouseClick(card->btnOK, Qt::LeftButton);
    TMemTable* customers = w->dmQS()->dmCustomer()->GridModule()->tblDummy();
    EXPECT_TRUE(WaitFor([&] { return customers->FieldByName(QStringLiteral("TermName"))->AsString() == QLatin1String("Net 45"); }))
        << customers->FieldByName(QStringLiteral("TermName"))->AsString().toStdString() << Errors.join(QLatin1Char('\n')).toStdString();
    w->activateWindow();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsVendor) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select t.TERMNAME from PERSONDATA p join TERMOPMT t on t.TERMID = p.TERMSID where p.PERSONNO = 'C9'")),
              QStringLiteral("Net 45"));

    // a second currency of rate 1 made the default with the grid's pop-up menu
    Jump(w->btnTabCurrency);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency) << Errors.join(QLatin1Char('\n')).toStdString();
    TypeRow(w->grdCurrency, {"SGD", "1", "", "Singapura", "S$"});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    TDataSet* currencies = w->dmQS()->dmCurrency()->DataSet();
    w->grdCurrency->setFocus();
    QTest::keyClick(w->grdCurrency, Qt::Key_Up);
    ASSERT_EQ(currencies->FieldByName(QStringLiteral("CURRENCYNAME"))->AsString(), QStringLiteral("SGD"));
    const int sgd = currencies->FieldByName(QStringLiteral("CURRENCYID"))->AsInteger();
    bool offered = false;
    QTimer::singleShot(0, [&] {
        offered = w->popDefault->isVisible();
        w->PopupMenu1->hide();
        if (offered)
            w->popDefault->trigger();
    });
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(20, 30), w->grdCurrency->viewport()->mapToGlobal(QPoint(20, 30)));
    QApplication::sendEvent(w->grdCurrency->viewport(), &menu);
    WaitFor([&] { return offered; }, 2000);
    EXPECT_TRUE(offered);
    EXPECT_EQ(w->dmQS()->DefaultCurrencyID(), sgd);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select c.CURRENCYNAME from COMPANY m join CURRENCY c on c.CURRENCYID = m.DEFAULTCURRENCYID")),
              QStringLiteral("SGD"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

TEST_F(QuickSetupAdvancedTest, EscapeGivesUpTheRowBeingTypedOnADirectList)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    ToOtherListPage(w);
    TDataSet* terms = w->dmQS()->dmTerm()->DataSet();
    const auto escape = [&] {
        // the first Esc puts the cell back, the next gives up the row
        for (int i = 0; i < 2; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w->grdTerms, Qt::Key_Escape);
            QApplication::processEvents();
        }
    };

    // a first term typed and left: saved (the wizard commits it when its page is left)
    TypeRow(w->grdTerms, {"1", "7", "14"});
    NewRow(w->grdTerms);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();

    // a second term typed, then Esc: nothing of it is saved, the grid shows the first alone
    TypeCell(w->grdTerms, QStringLiteral("2"));
    TypeCell(w->grdTerms, QStringLiteral("10"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("30"));
    escape();
    EXPECT_EQ(terms->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(terms->RecordCount(), 1);

    // the saved term changed, then Esc: it stays as it was saved
    w->grdTerms->setFocus();
    QTest::keyClick(w->grdTerms, Qt::Key_Home, Qt::ControlModifier);
    TypeField(w->grdTerms, "DISCPC", "5");
    ASSERT_NE(terms->State(), TDataSetState::dsBrowse);
    escape();
    EXPECT_EQ(terms->State(), TDataSetState::dsBrowse);
    EXPECT_EQ(terms->FieldByName(QStringLiteral("TERMNAME"))->AsString(), QStringLiteral("1/7 n/14"));

    // leaving the page keeps the first term as it was saved, and nothing of what was given up
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsPersonData) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select list(TERMNAME) from TERMOPMT")), QStringLiteral("1/7 n/14"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}

} // namespace

namespace {

// The list commands' buttons of the wizard by name.
QPushButton* ListButton(TfrmQuickSetup* w, const char* name)
{
    auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_NE(b, nullptr) << name;
    return b;
}

TEST_F(QuickSetupAdvancedTest, TheListCommandsOnEmptyListsAndOnRecordsInUse)
{
    RegisterSetupCardForms();
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    ToOtherListPage(w);
    const auto cardShown = [] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->objectName() != QLatin1String("frmQuickSetup") && qobject_cast<TAnchestorForm*>(top))
                return true;
        return false;
    };

    // Edit on the empty terms list: the cell editor for a first row, no card
    Click(ListButton(w, "btnEditTerm"));
    EXPECT_TRUE(w->grdTerms->EditorMode());
    EXPECT_FALSE(cardShown());
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    // a term, then a customer on that term
    TypeRow(w->grdTerms, {"0", "0", "30"});
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsPersonData) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    // Delete on the empty customer list says there is nothing to delete
    Errors.clear();
    Click(ListButton(w, "btnDelCust"));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QuickSetupText::NO_RECORD_TO_DELETE.Text());
    Errors.clear();
    NewRow(w->grdCustomer);
    TypeField(w->grdCustomer, "PersonNo", "C1");
    TypeField(w->grdCustomer, "Name", "Toko Satu");
    SelectField(w->grdCustomer, "TermName");
    PickCell(w->grdCustomer, QStringLiteral("Net 30"));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsVendor) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(Scalar(QStringLiteral("select t.TERMNAME from PERSONDATA p join TERMOPMT t on t.TERMID = p.TERMSID where p.PERSONNO = 'C1'")),
              QStringLiteral("Net 30"));

    // the term in use: its delete is refused with the module's message and it stays
    Jump(w->btnTabCompany);
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany3) << Errors.join(QLatin1Char('\n')).toStdString();
    w->grdTerms->setFocus();
    dialogs.Answer(mrOk);
    Errors.clear();
    Click(ListButton(w, "btnDelTerm"));
    EXPECT_EQ(Errors.size(), 1) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->dmQS()->dmTerm()->DataSet()->RecordCount(), 1);
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsPersonData) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TERMOPMT")), QStringLiteral("1"));

    // an item category: Cancel in the question keeps it and shows nothing, OK deletes it at once
    Jump(w->btnTabItem);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsWarehouse) << Errors.join(QLatin1Char('\n')).toStdString();
    TypeRow(w->grdItemCategory, {"Minuman"});
    TypeRow(w->grdItemCategory, {"Makanan"});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    w->grdItemCategory->setFocus();
    QTest::keyClick(w->grdItemCategory, Qt::Key_Home, Qt::ControlModifier);
    QApplication::processEvents();
    const size_t asked = dialogs.Questions().size();
    dialogs.Answer(mrCancel);
    Click(ListButton(w, "btnDelCat"));
    ASSERT_EQ(dialogs.Questions().size(), asked + 1);
    EXPECT_TRUE(dialogs.Questions().back().message.contains(QStringLiteral("Minuman")))
        << dialogs.Questions().back().message.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(w->dmQS()->dmItemCategory()->DataSet()->RecordCount(), 2);
    dialogs.Answer(mrOk);
    Click(ListButton(w, "btnDelCat"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select list(NAME) from ITEMCATEGORY")), QStringLiteral("Makanan"));

    // Delete on the empty fiscal-type list does nothing
    Jump(w->btnTabFixedAsset);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFiscalFA) << Errors.join(QLatin1Char('\n')).toStdString();
    const size_t before = dialogs.Questions().size();
    Click(ListButton(w, "btnDelFisFA"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dialogs.Questions().size(), before);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsFiscalFA);
}

} // namespace

namespace {

TEST_F(QuickSetupAdvancedTest, TheTermAndTaxCellsTakeOnlyWhatTheyHold)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    ToOtherListPage(w);
    TDataSet* terms = w->dmQS()->dmTerm()->DataSet();
    // the discount takes digits only, the name is the module's
    NewRow(w->grdTerms);
    TypeCell(w->grdTerms, QStringLiteral("15x"));
    EXPECT_EQ(terms->FieldByName(QStringLiteral("DISCPC"))->AsString(), QStringLiteral("15"));
    TypeCell(w->grdTerms, QStringLiteral("10"));
    TypeCell(w->grdTerms, QStringLiteral("30"));
    TypeCell(w->grdTerms, QStringLiteral("abc"));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TERMOPMT")), QStringLiteral("0"));
    Click(w->bntPrior);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany3) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select TERMNAME from TERMOPMT")), QStringLiteral("15/10 n/30"));

    // a tax code typed in small letters stands in capitals; a tax without its description is
    // refused with that column selected, nothing saved
    TDataSet* taxes = w->dmQS()->dmTax()->DataSet();
    NewRow(w->grdTaxes);
    TypeCell(w->grdTaxes, QStringLiteral("p"));
    EXPECT_EQ(taxes->FieldByName(QStringLiteral("TAXCODE"))->AsString(), QStringLiteral("P"));
    TypeCell(w->grdTaxes, QStringLiteral("ppn"));
    Errors.clear();
    Click(w->btnNext);
    EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany3);
    ASSERT_FALSE(Errors.isEmpty());
    ASSERT_NE(w->grdTaxes->SelectedField(), nullptr);
    EXPECT_EQ(w->grdTaxes->SelectedField()->FieldName(), QStringLiteral("TAXDESCRIPTION"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from TAX")), QStringLiteral("0"));
    EXPECT_EQ(taxes->FieldByName(QStringLiteral("TAXNAME"))->AsString(), QStringLiteral("ppn"));
}

} // namespace

namespace {

TEST_F(QuickSetupAdvancedTest, AnAssetsCostSplitOverTwoExpendituresIsTheirSumInTheLedger)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    ToFixedAssets(w);
    // a cash account the second expenditure is paid from
    w->activateWindow();
    QApplication::setActiveWindow(w);
    Jump(w->btnTabCompany);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany2) << Errors.join(QLatin1Char('\n')).toStdString();
    TypeAccount(w, "110101", "Kas", TdmGLAccount::AccountTypeCaption(7));
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Jump(w->btnTabFixedAsset);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsFixedAsset) << Errors.join(QLatin1Char('\n')).toStdString();

    ASSERT_EQ(Scalar(QStringLiteral("select ACCOUNTTYPE from GLACCNT where GLACCOUNT = '110101'")), QStringLiteral("7"));
    TypeAsset(w, "FA1");
    TypeField(w->grdFixedAsset, "AssetCost", "90000000");
    // the expenditure window: the cost is its first line; a second line paid in cash
    bool shown = false;
    QTimer::singleShot(0, [&] {
        TfrmExpenditure* window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<TfrmExpenditure*>(top); f && f->isVisible())
                window = f;
        if (!window) {
            ADD_FAILURE() << "no expenditure window";
            return;
        }
        shown = true;
        TDataSet* lines = window->dsExpenditure()->DataSet();
        EXPECT_EQ(lines->RecordCount(), 1);
        EXPECT_EQ(lines->FieldByName(QStringLiteral("GLAMOUNT"))->AsCurrency(), Currency(90000000));
        EXPECT_TRUE(RunGuarded([&] {
            window->NewLine();
            lines->FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(QStringLiteral("110101"));
            lines->FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(QStringLiteral("Karoseri"));
            lines->FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(Currency(10000000));
        })) << Errors.join(QLatin1Char('\n')).toStdString();
        QTest::mouseClick(window->btnOK, Qt::LeftButton);
        if (window->isVisible())
            window->SetModalResult(mrCancel);
    });
    ASSERT_TRUE(RunGuarded([&] { w->ShowExpenditure(); })) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    TMemTable* assets = w->dmQS()->dmFixedAsset()->Mirror()->tblFADummy();
    EXPECT_TRUE(assets->FieldByName(QStringLiteral("IsSplit"))->AsBoolean());
    EXPECT_EQ(assets->FieldByName(QStringLiteral("AssetCost"))->AsCurrency(), Currency(100000000));

    // saved with the page: the asset's cost, the ledger's asset account and the cash paid
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsBalSheet) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select cast(ASSETCOST as integer) from FIXASSET where ASSETCODE = 'FA1'")), QStringLiteral("100000000"));
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from FASETDET d join FIXASSET a on a.ASSETID = d.ASSETID where a.ASSETCODE = 'FA1'")),
              QStringLiteral("2"));
    EXPECT_EQ(Ledger(QStringLiteral("120101")), QStringLiteral("100000000"));
    EXPECT_EQ(Ledger(QStringLiteral("110101")), QStringLiteral("-10000000"));
    EXPECT_EQ(Scalar(QStringLiteral("select cast(coalesce(sum(BASEAMOUNT), 0) as integer) from GLHIST")), QStringLiteral("0"));
}

} // namespace

namespace {

TEST_F(QuickSetupAdvancedTest, TheCustomerCellsTakeNoNegativeBalanceAndTheButtonFollowsTheName)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany2) << Errors.join(QLatin1Char('\n')).toStdString();
    TypeAccount(w, "110601", "PPN Masukan", TdmGLAccount::AccountTypeCaption(10));
    TypeAccount(w, "210401", "PPN Keluaran", TdmGLAccount::AccountTypeCaption(14));
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany3) << Errors.join(QLatin1Char('\n')).toStdString();
    // a tax for the customer's first tax cell
    TypeRow(w->grdTaxes, {"P", "PPN", "Pajak", "11", "210401", "110601", "", ""});
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    TMemTable* customers = w->dmQS()->dmCustomer()->GridModule()->tblDummy();
    NewRow(w->grdCustomer);
    TypeField(w->grdCustomer, "PersonNo", "C1");
    TypeField(w->grdCustomer, "Name", "Toko Satu");
    EXPECT_TRUE(w->btnSplitCust->isEnabled());
    // no exponent and no minus in the opening balance
    TypeField(w->grdCustomer, "Balance", "-1e5");
    EXPECT_EQ(customers->FieldByName(QStringLiteral("Balance"))->AsCurrency(), Currency(15));
    // the first tax picked, then cleared with Delete; Delete on the name does nothing
    SelectField(w->grdCustomer, "Tax1Name");
    PickCell(w->grdCustomer, QStringLiteral("PPN"));
    EXPECT_FALSE(customers->FieldByName(QStringLiteral("Tax1Name"))->AsString().isEmpty());
    SelectField(w->grdCustomer, "Tax1Name");
    if (w->grdCustomer->EditorMode())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(w->grdCustomer, Qt::Key_Delete);
    EXPECT_TRUE(customers->FieldByName(QStringLiteral("Tax1Name"))->AsString().isEmpty());
    SelectField(w->grdCustomer, "Name");
    QTest::keyClick(w->grdCustomer, Qt::Key_Delete);
    EXPECT_EQ(customers->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("Toko Satu"));
    // the name cleared while typing: the button is off at once
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->grdCustomer->setFocus();
    if (!w->grdCustomer->EditorMode())
        QTest::keyClick(w->grdCustomer, Qt::Key_F2);
    QWidget* editor = QApplication::focusWidget();
    ASSERT_EQ(editor, w->grdCustomer->InplaceEditor());
    if (auto* line = qobject_cast<QLineEdit*>(editor))
        line->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QApplication::processEvents();
    EXPECT_FALSE(w->btnSplitCust->isEnabled());
    QTest::keyClicks(editor, QStringLiteral("Toko Dua"));
    QApplication::processEvents();
    EXPECT_TRUE(w->btnSplitCust->isEnabled());
    QTest::keyClick(editor, Qt::Key_Return);
    Errors.clear();
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsVendor) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select NAME || '|' || coalesce(TAX1ID, 0) from PERSONDATA where PERSONNO = 'C1'")),
              QStringLiteral("Toko Dua|0"));
    EXPECT_EQ(Ledger(QStringLiteral("110301")), QStringLiteral("15"));
}

} // namespace

// The departments of the project and department page, typed by a clerk into the shown wizard:
// the parent of each picked from the department search (a saved department's own
// sub-departments are never offered, at any depth; headers are), Cancel in the search changing
// nothing, and the tree as the wizard's transaction holds it afterwards.
namespace {

class QuickSetupDepartmentsTest : public QuickSetupAdvancedTest {
protected:
    void SetUp() override
    {
        QuickSetupAdvancedTest::SetUp();
        // Each search shown: its list noted, then answered as the test says.
        SetSearchFormShowHook([this](TNvSearchForm* f) {
            QStringList listed;
            f->Query.First();
            while (!f->Query.Eof()) {
                listed << f->Query.FieldByName(QStringLiteral("DEPTNO"))->AsString();
                f->Query.Next();
            }
            Listed << listed.join(u',');
            const QString pick = Pick;
            QTimer::singleShot(0, f, [f, pick] {
                if (pick.isEmpty()) {
                    QTest::keyClick(f, Qt::Key_Escape);
                    return;
                }
                ASSERT_TRUE(f->Query.Locate(QStringLiteral("DEPTNO"), Variant(pick)));
                f->btnOK->click();
            });
        });
    }
    void TearDown() override
    {
        SetSearchFormShowHook(nullptr);
        QuickSetupAdvancedTest::TearDown();
    }

    // The advanced setup begun (currency and company), then the page brought to the front.
    TfrmQuickSetup* OpenDepartments()
    {
        TfrmQuickSetup* w = OpenWizard();
        if (!w)
            return nullptr;
        StartAdvanced(w);
        // the page's tab stays hidden: its group is brought up the way the wizard's own focus
        // requests bring it
        w->BtnTabExpenses->click();
        QApplication::processEvents();
        EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsProject) << Errors.join(u'\n').toStdString();
        EXPECT_TRUE(w->GridDepts->isVisible());
        EXPECT_EQ(w->lblStep->text(), Format(QuickSetupText::STEP.Text(), {9, 18}));
        return w;
    }

    // The department row of the number made current.
    static void GoTo(TfrmQuickSetup* w, const char* number)
    {
        TDataSet* d = w->dmQS()->dmDepartment()->DataSet();
        ASSERT_TRUE(d->Locate(QStringLiteral("DEPTNO"), Variant(QString::fromLatin1(number))));
    }

    // The parent search of the current row, opened as a clerk opens it: the Sub Dept. cell, F2
    // and Ctrl+Enter.
    void PickParent(TfrmQuickSetup* w, const char* pick)
    {
        Pick = QString::fromLatin1(pick);
        TNvDBGrid* g = w->GridDepts;
        g->setFocus();
        for (int i = 0; i < g->Columns().Count(); ++i)
            if (g->Columns().Items(i)->FieldName() == QLatin1String("SUBDEPTNO"))
                g->SetSelectedIndex(i);
        if (!g->EditorMode())
            QTest::keyClick(g, Qt::Key_F2);
        ASSERT_TRUE(g->EditorMode());
        QTest::keyClick(g->InplaceEditor(), Qt::Key_Return, Qt::ControlModifier);
        // back in the wizard, the caret is in the grid
        QApplication::setActiveWindow(w);
        QApplication::processEvents();
        ASSERT_TRUE(QApplication::focusWidget() == g || QApplication::focusWidget() == g->InplaceEditor());
        if (g->EditorMode())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }

    QStringList Listed;
    QString Pick;
};

TEST_F(QuickSetupDepartmentsTest, ParentsArePickedFromTheSearchOutsideTheDepartmentsOwnSubtree)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenDepartments();
    ASSERT_NE(w, nullptr);
    TypeRow(w->GridDepts, {"D1", "Pusat", "Kantor pusat"});
    TypeRow(w->GridDepts, {"D2", "Cabang", "Cabang kota"});
    TypeRow(w->GridDepts, {"D3", "Ranting", ""});
    TypeRow(w->GridDepts, {"D4", "Gudang", ""});
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // at the size the wizard opens with
    w->resize(1000, 700);
    ShotOfWindow(w, "QuickSetup-departments");

    // D2 under D1, D3 under D2: a new department (D4) is offered the whole tree.
    GoTo(w, "D2");
    PickParent(w, "D1");
    GoTo(w, "D3");
    PickParent(w, "D2");
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    ASSERT_EQ(Listed.size(), 2);
    EXPECT_FALSE(Listed[0].split(u',').contains(QStringLiteral("D2")));
    EXPECT_TRUE(Listed[0].split(u',').contains(QStringLiteral("D1")));
    EXPECT_TRUE(Listed[1].split(u',').contains(QStringLiteral("D1")));  // D1 has a sub-department now
    EXPECT_FALSE(Listed[1].split(u',').contains(QStringLiteral("D3")));

    // The search of D1 offers neither D1 nor any department under it; Cancel changes nothing.
    Listed.clear();
    GoTo(w, "D1");
    PickParent(w, nullptr);
    ASSERT_EQ(Listed.size(), 1);
    const QStringList ofD1 = Listed[0].split(u',');
    for (const char* below : {"D1", "D2", "D3"})
        EXPECT_FALSE(ofD1.contains(QLatin1String(below))) << below;
    EXPECT_TRUE(ofD1.contains(QStringLiteral("D4")));
    GoTo(w, "D1");
    EXPECT_TRUE(w->dmQS()->dmDepartment()->DataSet()->FieldByName(QStringLiteral("SUBDEPTNO"))->AsString().isEmpty());
    // The search of D2 offers D1 (a header) but not D3 below it.
    Listed.clear();
    GoTo(w, "D2");
    PickParent(w, nullptr);
    ASSERT_EQ(Listed.size(), 1);
    EXPECT_TRUE(Listed[0].split(u',').contains(QStringLiteral("D1")));
    EXPECT_FALSE(Listed[0].split(u',').contains(QStringLiteral("D3")));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();

    // The tree as saved: each department under the parent picked, D1 a header.
    w->GridDepts->setFocus();
    QTest::keyClick(w->GridDepts, Qt::Key_Up);
    QApplication::processEvents();
    const QString tree = QStringLiteral(
        "select d.DEPTNO || ':' || coalesce(p.DEPTNO, '-') from DEPARTMENT d left join DEPARTMENT p on p.DEPTID = d.SUBDEPTID "
        "where d.DEPTNO starting with 'D' order by d.DEPTNO");
    TIBSQL q(nullptr);
    q.SetDatabase(w->dmQS()->TransMaster()->DefaultDatabase());
    q.SetTransaction(w->dmQS()->TransMaster());
    q.SetSQLText(tree);
    q.ExecQuery();
    QStringList rows;
    for (; !q.Eof(); q.Next())
        rows << q.Fields(0).AsString();
    q.Close();
    EXPECT_EQ(rows, (QStringList{"D1:-", "D2:D1", "D3:D2", "D4:-"}));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();

    // Delete: a parent is refused with the module's message and stays; a leaf goes after the
    // question.
    TDataSet* d = w->dmQS()->dmDepartment()->DataSet();
    GoTo(w, "D1");
    w->GridDepts->setFocus();
    dialogs.Answer(mrOk);
    Click(ListButton(w, "btnDelDept"));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("D1"))) << Errors[0].toStdString();
    Errors.clear();
    EXPECT_TRUE(d->Locate(QStringLiteral("DEPTNO"), Variant(QStringLiteral("D1"))));
    GoTo(w, "D4");
    const size_t asked = dialogs.Questions().size();
    dialogs.Answer(mrOk);
    Click(ListButton(w, "btnDelDept"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_GT(dialogs.Questions().size(), asked);
    EXPECT_FALSE(d->Locate(QStringLiteral("DEPTNO"), Variant(QStringLiteral("D4"))));
    EXPECT_EQ(d->RecordCount(), 3);
}

} // namespace

// The projects of the project and department page, typed by a clerk into the shown wizard: a
// project numbered by the program, a sub-project placed under the parent typed by its number,
// the customer linked by name, a parent number that does not exist refused with the program's
// message, a parent refused as deletable while it has sub-projects and a leaf deleted after the
// question; then what the wizard's transaction holds.
namespace {

class QuickSetupProjectsTest : public QuickSetupAdvancedTest {
protected:
    TfrmQuickSetup* OpenProjects()
    {
        TfrmQuickSetup* w = OpenWizard();
        if (!w)
            return nullptr;
        StartAdvanced(w);
        w->BtnTabExpenses->click();
        QApplication::processEvents();
        EXPECT_EQ(w->ActivePage(), TfrmQuickSetup::tsProject) << Errors.join(u'\n').toStdString();
        EXPECT_TRUE(w->grdProject->isVisible());
        return w;
    }
    static void GoTo(TfrmQuickSetup* w, const char* number)
    {
        TDataSet* d = w->dmQS()->dmProject()->DataSet();
        ASSERT_TRUE(d->Locate(QStringLiteral("PROJECTNO"), Variant(QString::fromLatin1(number))));
    }
    static QString InWizard(TfrmQuickSetup* w, const QString& sql)
    {
        TIBSQL q(nullptr);
        q.SetDatabase(w->dmQS()->TransMaster()->DefaultDatabase());
        q.SetTransaction(w->dmQS()->TransMaster());
        q.SetSQLText(sql);
        q.ExecQuery();
        QStringList rows;
        for (; !q.Eof(); q.Next())
            rows << q.Fields(0).AsString();
        q.Close();
        return rows.join(u' ');
    }
};

TEST_F(QuickSetupProjectsTest, ProjectsAreTypedIntoTheGridWithTheirParentAndCustomer)
{
    ExecCommit(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME) values (901, 'C-901', 0, 'Toko Proyek')"));
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenProjects();
    ASSERT_NE(w, nullptr);
    TDataSet* d = w->dmQS()->dmProject()->DataSet();

    // The first new row gets the program's first number; the clerk keeps it.
    NewRow(w->grdProject);
    EXPECT_EQ(d->FieldByName(QStringLiteral("PROJECTNO"))->AsString(), QStringLiteral("1000"));
    TypeCell(w->grdProject, QString());
    TypeCell(w->grdProject, QStringLiteral("Gedung Kantor"));
    QTest::keyClick(w->grdProject, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    // A sub-project of 1000, typed by the parent's number, with its customer typed by name.
    TypeRow(w->grdProject, {"P-2", "Lantai Dua", "", "1000", "Toko Proyek"});
    QTest::keyClick(w->grdProject, Qt::Key_Up);
    QApplication::processEvents();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    ShotOfWindow(w, "QuickSetup-projects");

    EXPECT_EQ(InWizard(w, QStringLiteral("select p.PROJECTNO || ':' || coalesce(s.PROJECTNO, '-') || ':' || p.INDENTLEVEL || ':' || "
                                         "coalesce(t.PROJECTNO, '-') || ':' || coalesce(p.LINKEDCUSTOMER, 0) || ':' || p.SUBPROJECT "
                                         "from PROJECT p left join PROJECT s on s.PROJECTID = p.SUBPROJECTID "
                                         "left join PROJECT t on t.PROJECTID = p.PARENTPROJECTID order by p.PROJECTNO")),
              QStringLiteral("1000:-:0:1000:0:0 P-2:1000:1:1000:901:1"));
    // the start and finish of a project left empty are the day it was saved
    EXPECT_EQ(InWizard(w, QStringLiteral("select count(*) from PROJECT where START_DATE = current_date and FINSHED_DATE = current_date")),
              QStringLiteral("2"));
    // the parent shows as a header once the list is read again
    w->dmQS()->RefreshProjects();
    GoTo(w, "1000");
    EXPECT_EQ(d->FieldByName(QStringLiteral("BHEADER"))->AsString(), QStringLiteral("Y"));
    GoTo(w, "P-2");
    EXPECT_EQ(d->FieldByName(QStringLiteral("NAME"))->AsString(), QStringLiteral("Toko Proyek"));

    // A parent number no project has: refused with the program's message, the row stays typed.
    TypeRow(w->grdProject, {"P-3", "Taman", "", "P-9"});
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_TRUE(Errors.join(u'\n').contains(QStringLiteral("Project P-9 not found."))) << Errors.join(u'\n').toStdString();
    Errors.clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(InWizard(w, QStringLiteral("select count(*) from PROJECT")), QStringLiteral("2"));
    Errors.clear();

    // Delete: the parent is refused and stays; the leaf goes after the question.
    GoTo(w, "1000");
    w->grdProject->setFocus();
    dialogs.Answer(mrOk);
    Click(ListButton(w, "btnDelProject"));
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_EQ(Errors[0], QStringLiteral("Cannot delete 1000.1000 is parent Project !"));
    Errors.clear();
    EXPECT_EQ(InWizard(w, QStringLiteral("select count(*) from PROJECT")), QStringLiteral("2"));
    GoTo(w, "P-2");
    w->grdProject->setFocus();
    const size_t asked = dialogs.Questions().size();
    dialogs.Answer(mrOk);
    Click(ListButton(w, "btnDelProject"));
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_GT(dialogs.Questions().size(), asked);
    EXPECT_EQ(InWizard(w, QStringLiteral("select PROJECTNO from PROJECT")), QStringLiteral("1000"));
}

// The project module on its own, as the grid drives it: a parent that already carries postings
// is split (a new header takes its number and place, the parent moves below it renumbered and
// keeps its postings), the rules of the percent complete and the finished flag, the dates, and
// the parents that are refused (a contractor project, one of the project's own sub-projects).
TEST_F(QuickSetupProjectsTest, AParentWithPostingsIsSplitAndTheProjectRulesHold)
{
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE) values ('9101', 'Pendapatan Proyek', 17)"));
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, INDENTLEVEL, PARENTPROJECTID, SUBPROJECT, "
                              "TYPEOFPROJECT, SUSPENDED, FINISHED) values (500, 'P1', 'Induk', 0, 500, 0, 0, 0, 0)"));
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, INDENTLEVEL, PARENTPROJECTID, SUBPROJECT, "
                              "TYPEOFPROJECT, SUSPENDED, FINISHED) values (501, 'C1', 'Kontrak', 0, 501, 0, 1, 0, 0)"));
    ExecCommit(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, PROJECTID) "
                              "values (900, 1, '9101', current_date, -100, -100, 500)"));
    TdmProject m(nullptr, Db.get(), nullptr, 0, 1, 2);
    m.ConnectDatabase();
    TDataSet* d = m.DataSet();
    const auto field = [&](const char* name) { return d->FieldByName(QString::fromLatin1(name)); };

    d->Append();
    field("PROJECTNO")->SetAsString(QStringLiteral("P2"));
    field("PROJECTNAME")->SetAsString(QStringLiteral("Anak"));
    field("SUB_PROJECTNO")->SetAsString(QStringLiteral("P1"));
    m.SaveProject();
    EXPECT_EQ(Scalar(QStringLiteral("select list(p.PROJECTNO || ':' || coalesce(s.PROJECTNO, '-') || ':' || p.INDENTLEVEL || ':' || "
                                    "t.PROJECTNO, ' ') from (select * from PROJECT order by PROJECTNO) p "
                                    "left join PROJECT s on s.PROJECTID = p.SUBPROJECTID "
                                    "left join PROJECT t on t.PROJECTID = p.PARENTPROJECTID where p.TYPEOFPROJECT is distinct from 1")),
              QStringLiteral("P1:-:0:P1 P1.1:P1:1:P1 P2:P1:1:P1"));
    // the postings stay with the row that made them, now P1.1
    EXPECT_EQ(Scalar(QStringLiteral("select p.PROJECTNO from GLHIST h join PROJECT p on p.PROJECTID = h.PROJECTID")),
              QStringLiteral("P1.1"));

    // A contractor project is no parent; nor is one of the project's own sub-projects.
    d->Append();
    field("PROJECTNAME")->SetAsString(QStringLiteral("Lain"));
    EXPECT_THROW(field("SUB_PROJECTNO")->SetAsString(QStringLiteral("C1")), std::exception);
    EXPECT_THROW(m.SetParent(501), std::exception);
    d->Cancel();
    ASSERT_TRUE(d->Locate(QStringLiteral("PROJECTNO"), Variant(QStringLiteral("P1"))));
    d->Edit();
    EXPECT_THROW(field("SUB_PROJECTNO")->SetAsString(QStringLiteral("P2")), std::exception);
    d->Cancel();

    // Percent complete and the finished flag follow each other; above 100 is refused.
    ASSERT_TRUE(d->Locate(QStringLiteral("PROJECTNO"), Variant(QStringLiteral("P2"))));
    d->Edit();
    field("PERCENTCOMPLETED")->SetAsFloat(100);
    EXPECT_EQ(field("FINISHED")->AsInteger(), 1);
    field("PERCENTCOMPLETED")->SetAsFloat(99.99);
    EXPECT_EQ(field("FINISHED")->AsInteger(), 0);
    field("FINISHED")->SetAsInteger(1);
    EXPECT_EQ(field("PERCENTCOMPLETED")->AsFloat(), 100.0);
    EXPECT_THROW(field("PERCENTCOMPLETED")->SetAsFloat(100.5), std::exception);
    // A finish before the start is refused and the row stays as typed.
    field("START_DATE")->SetAsDateTime(TDateTime::FromQDate(QDate(2026, 3, 15)));
    field("FINSHED_DATE")->SetAsDateTime(TDateTime::FromQDate(QDate(2026, 3, 1)));
    try {
        m.SaveProject();
        ADD_FAILURE() << "a finish before the start was saved";
    } catch (const std::exception& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QStringLiteral("Field Finished Date must be greater than or same as Field Start Date"));
    }
    EXPECT_EQ(d->State(), TDataSetState::dsEdit);
    field("FINSHED_DATE")->SetAsDateTime(TDateTime::FromQDate(QDate(2026, 10, 20)));
    m.SaveProject();
    EXPECT_EQ(Scalar(QStringLiteral("select FINISHED || ':' || cast(PERCENTCOMPLETED as integer) from PROJECT where PROJECTNO = 'P2'")),
              QStringLiteral("1:100"));
}

// A project another user holds cannot be edited in the grid: the program's message, and the row
// stays as it was; once they let go it is edited and saved.
TEST_F(QuickSetupProjectsTest, AProjectAnotherUserHoldsIsRefusedWithTheProgramsMessage)
{
    ExecCommit(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, INDENTLEVEL, PARENTPROJECTID, SUBPROJECT, "
                              "TYPEOFPROJECT, SUSPENDED, FINISHED) values (700, 'HELD', 'Dipegang', 0, 700, 0, 0, 0, 0)"));
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenProjects();
    ASSERT_NE(w, nullptr);
    TDataSet* d = w->dmQS()->dmProject()->DataSet();
    auto second = std::make_unique<SecondUser>(Company.Path(),
                                               QStringLiteral("update PROJECT set PROJECTNAME = 'Lain' where PROJECTNO = 'HELD'"));
    GoTo(w, "HELD");
    w->grdProject->setFocus();
    SelectField(w->grdProject, "PROJECTNAME");
    Errors.clear();
    QTest::keyClicks(w->grdProject, QStringLiteral("Baru"));
    QApplication::processEvents();
    ASSERT_FALSE(Errors.isEmpty());
    EXPECT_EQ(Errors[0], ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    EXPECT_EQ(d->State(), TDataSetState::dsBrowse);
    if (w->grdProject->EditorMode())
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    second.reset();
    Errors.clear();
    GoTo(w, "HELD");
    w->grdProject->setFocus();
    SelectField(w->grdProject, "PROJECTNAME");
    QTest::keyClicks(w->grdProject, QStringLiteral("Baru"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(w->grdProject, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(InWizard(w, QStringLiteral("select PROJECTNAME from PROJECT where PROJECTNO = 'HELD'")), QStringLiteral("Baru"));
}

} // namespace

// The advanced project page's Add opens the project card (the page had no window before); the
// project typed there is saved, and Edit opens the card on the project chosen in the grid.
TEST_F(QuickSetupProjectsTest, TheAdvancedAddAndEditOpenTheProjectCard)
{
    RegisterProjectForms();
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenProjects();
    ASSERT_NE(w, nullptr);
    const auto shownCard = [] {
        TfrmProject* card = nullptr;
        WaitFor([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* c = qobject_cast<TfrmProject*>(top); c && c->isVisible())
                    card = c;
            return card != nullptr;
        });
        return card;
    };
    auto* add = w->findChild<QPushButton*>(QStringLiteral("btnAddProject"));
    ASSERT_NE(add, nullptr);
    add->click();
    QPointer<TfrmProject> card = shownCard();
    ASSERT_TRUE(card) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(card->edtProjectNo->text(), QStringLiteral("1000"));
    card->edtProjectName->setFocus();
    QTest::keyClicks(card->edtProjectName, QStringLiteral("Gedung Kantor"));
    QTest::keyClick(card->edtProjectName, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(WaitFor([&] { return card.isNull() || !card->isVisible(); })) << Errors.join(u'\n').toStdString();
    ASSERT_TRUE(Errors.isEmpty()) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(Scalar(QStringLiteral("select PROJECTNO || '/' || PROJECTNAME || '/' || TYPEOFPROJECT from PROJECT")),
              QStringLiteral("1000/Gedung Kantor/0"));

    w->dmQS()->dmProject()->RefreshKeepPosition();
    GoTo(w, "1000");
    w->grdProject->setFocus();
    w->findChild<QPushButton*>(QStringLiteral("btnEditProject"))->click();
    card = shownCard();
    ASSERT_TRUE(card) << Errors.join(u'\n').toStdString();
    EXPECT_EQ(card->edtProjectName->text(), QStringLiteral("Gedung Kantor"));
    card->close();
}

// The group buttons take the captions, pages and visibility of the setup chosen; the notes of the
// pages carry their warning sign just before the text, shown where the basic setup shows the note.
TEST_F(QuickSetupAdvancedTest, TheSetupChosenGivesTheGroupButtonsTheirCaptionsAndTheNotesTheirWarningSign)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    // the welcome note: its sign five pixels before it, also after a resize
    const auto signBefore = [w](const char* note) -> QString {
        auto* text = w->findChild<QLabel*>(QString::fromLatin1(note));
        auto* sign = w->findChild<QLabel*>(QStringLiteral("img") + QString::fromLatin1(note));
        if (!text || !sign)
            return QStringLiteral("no sign");
        if (sign->pixmap().isNull())
            return QStringLiteral("an empty sign");
        if (sign->isVisible() != text->isVisible())
            return QStringLiteral("the sign is not shown with the note");
        if (!text->isVisible())
            return QStringLiteral("hidden");
        const int gap = text->mapTo(w, QPoint(0, 0)).x() - sign->mapTo(w, QPoint(sign->width(), 0)).x();
        return gap == 5 ? QStringLiteral("shown") : QStringLiteral("gap %1").arg(gap);
    };
    EXPECT_EQ(signBefore("lblReturn"), QStringLiteral("shown"));
    w->resize(w->width() + 120, w->height());
    QApplication::processEvents();
    EXPECT_EQ(signBefore("lblReturn"), QStringLiteral("shown"));

    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsSetupOption);
    struct Case {
        QToolButton* button;
        QString basicCaption, advancedCaption;
        int basicPage, advancedPage;
        bool basicShown, advancedShown;
    };
    const Case cases[] = {
        {w->btnTabCurrency, "Currency && Comp Info", "Currency && Comp Info", TfrmQuickSetup::tsCurrency2,
         TfrmQuickSetup::tsCurrency, true, true},
        {w->btnTabCompany, "Cash/Bank", "Accounts && Other list", TfrmQuickSetup::tsCOABasic, TfrmQuickSetup::tsCompany2,
         true, true},
        {w->btnTabPersons, "Customers && Vendors", "Customers && Vendors", TfrmQuickSetup::tsCustomer,
         TfrmQuickSetup::tsPersonData, true, true},
        {w->BtnTabExpenses, "Expenses", "Projects && Departments", TfrmQuickSetup::tsProject, TfrmQuickSetup::tsProject,
         false, false},
        {w->btnTabItem, "Items && Services", "Inventory", TfrmQuickSetup::tsCostMethod, TfrmQuickSetup::tsWarehouse, true,
         true},
        {w->btnTabFixedAsset, "Fixed Assets", "Fixed Assets", -1, TfrmQuickSetup::tsFiscalFA, false, true},
        {w->btnTabBalSheet, "Trial Balance", "Trial Balance", -1, TfrmQuickSetup::tsBalSheet, false, true},
    };
    for (bool basic : {false, true}) {
        Click(basic ? w->rbBasic : w->rbAdvance);
        ASSERT_EQ(w->BasicMode(), basic);
        for (const Case& c : cases) {
            const std::string name = c.button->objectName().toStdString() + (basic ? " basic" : " advanced");
            EXPECT_EQ(c.button->text(), basic ? c.basicCaption : c.advancedCaption) << name;
            EXPECT_EQ(!c.button->isHidden(), basic ? c.basicShown : c.advancedShown) << name;
            if ((basic ? c.basicPage : c.advancedPage) >= 0 && c.button != w->btnTabItem)
                EXPECT_EQ(c.button->property("Tag").toInt(), basic ? c.basicPage : c.advancedPage) << name;
        }
    }
    // the basic setup's notes with their signs; the advanced setup shows neither
    dialogs.Answer(mrYes);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrency2) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(signBefore("lblCurrencyHint"), QStringLiteral("shown"));
    for (const char* note : {"lblCustomerOBNote", "lblVendorOBNote", "lblItemHint"})
        EXPECT_NE(w->findChild<QLabel*>(QStringLiteral("img") + QString::fromLatin1(note)), nullptr) << note;
    w->editCompanyName->setFocus();
    QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Tanda"));
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(signBefore("lblCustomerOBNote"), QStringLiteral("shown"));
    // the closing page's own Finish stays hidden: Quit finishes there
    ASSERT_NE(w->btnFinish, nullptr);
    EXPECT_TRUE(w->btnFinish->isHidden());
    EXPECT_EQ(w->btnFinish->text(), QuickSetupText::FINISH.Text());
    w->SetBasicMode(false);
    QApplication::processEvents();
    EXPECT_EQ(signBefore("lblCustomerOBNote"), QStringLiteral("hidden"));
}

// The default-account pairs as the clerk leaves them: a number that is not a usable account says
// so with the pair's own words, an account of another currency is refused for every account kept
// per currency; the equity lists offer no new account; the tax cell's new account goes into the
// tax row being worked on.
TEST_F(QuickSetupAdvancedTest, ThePairsRefuseWhatTheyCannotHoldInTheirOwnWords)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    // average is the choice the form offers first
    EXPECT_TRUE(w->rbAverage->isChecked());
    StartAdvanced(w);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany2) << Errors.join(QLatin1Char('\n')).toStdString();
    TypeAccount(w, "110101", "Kas", TdmGLAccount::AccountTypeCaption(7));
    TypeAccount(w, "410100", "Pendapatan", TdmGLAccount::AccountTypeCaption(17));
    TypeAccount(w, "210301", "PPN Keluaran", TdmGLAccount::AccountTypeCaption(14));
    TypeAccount(w, "210302", "PPN Masukan", TdmGLAccount::AccountTypeCaption(14));
    // a second currency with the accounts the currency module gives it
    TdmQS* qs = w->dmQS();
    qs->OpenCurrencies();
    TDataSet* currencies = qs->dmCurrency()->DataSet();
    ASSERT_TRUE(RunGuarded([&] {
        currencies->Append();
        currencies->FieldByName(QStringLiteral("CURRENCYNAME"))->SetAsString(QStringLiteral("USD"));
        currencies->FieldByName(QStringLiteral("EXCHANGERATE"))->SetAsString(QStringLiteral("15000"));
        qs->dmCurrency()->SaveCurrency();
    })) << Errors.join(QLatin1Char('\n')).toStdString();
    const QString usdReceivable = SelectText(qs->IBSQL(), QStringLiteral("select first 1 a.GLACCOUNT from GLACCNT a join CURRENCY c on "
                                                                         "c.CURRENCYID = a.CURRENCYID where c.CURRENCYNAME = 'USD' "
                                                                         "and a.ACCOUNTTYPE = 8"));
    ASSERT_FALSE(usdReceivable.isEmpty());
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrencyDefAcc) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(w->cboCurrDefAcc->currentText(), QStringLiteral("IDR"));
    ASSERT_TRUE(RunGuarded([&] {
        ExecSQLValues(qs->IBSQL(), QStringLiteral("update GLACCNT set SUSPENDED = 1 where GLACCOUNT = '410100'"));
        qs->IBSQL().Close();
    }));

    struct Case {
        int slot;
        QString typed;
        bool warned; // an unusual type for a slot that only warns: OK goes on
        QString message;
    };
    const Case cases[] = {
        {16, "110101", false, "Account No. 110101 (Cash/Bank) can not be used"},
        {18, "999999", false, "Account No. 999999 not found or it has been suspended"},
        {16, "410100", false, "Account No. 410100 not found or it has been suspended"},
        {16, usdReceivable, true, Format(QuickSetupText::CANNOT_ASSIGN.Text(), {usdReceivable, QStringLiteral("IDR")})},
    };
    for (const Case& c : cases) {
        QLineEdit* e = w->SlotEdits[size_t(c.slot)];
        const QString before = e->text();
        Errors.clear();
        if (c.warned)
            dialogs.Answer(mrOk);
        TypeSlot(w, c.slot, c.typed);
        ASSERT_TRUE(WaitFor([&] { return !Errors.isEmpty(); })) << c.typed.toStdString();
        EXPECT_EQ(Errors.value(0), c.message) << c.typed.toStdString();
        EXPECT_TRUE(e->hasFocus()) << c.typed.toStdString();
        EXPECT_EQ(e->text(), c.typed);
        QTest::keyClick(e, Qt::Key_Escape);
        EXPECT_EQ(e->text(), before) << c.typed.toStdString();
        EXPECT_EQ(dialogs.Remaining(), 0) << c.typed.toStdString();
    }

    // the equity lists keep their empty entry empty when dropped down; the others offer a new account
    const auto emptyEntryShown = [](TNewAccountComboBox* c) {
        static_cast<QComboBox*>(c)->showPopup();
        const QString text = c->itemText(0);
        static_cast<QComboBox*>(c)->hidePopup();
        QApplication::processEvents();
        return text;
    };
    EXPECT_EQ(emptyEntryShown(w->SlotCombos[21]), QString());
    EXPECT_EQ(emptyEntryShown(w->SlotCombos[20]), QString());
    EXPECT_EQ(emptyEntryShown(w->SlotCombos[14]), TNewAccountComboBox::NewEntryText());
    EXPECT_EQ(w->SlotCombos[21]->itemData(0, Qt::BackgroundRole).value<QColor>(), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(w->SlotCombos[1]->itemData(0, Qt::BackgroundRole).value<QColor>(), QColor(235, 235, 235));

    // the tax row being worked on takes the account the card made for its cell
    w->activateWindow();
    QApplication::setActiveWindow(w);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany3) << Errors.join(QLatin1Char('\n')).toStdString();
    TDataSet* taxes = qs->dmTax()->DataSet();
    NewRow(w->grdTaxes);
    TypeCell(w->grdTaxes, QStringLiteral("P"));
    TypeCell(w->grdTaxes, QStringLiteral("PPN"));
    TypeCell(w->grdTaxes, QStringLiteral("Pajak Pertambahan Nilai"));
    TypeCell(w->grdTaxes, QStringLiteral("11"));
    ASSERT_TRUE(RunGuarded([&] {
        taxes->FieldByName(QStringLiteral("TAXGLACCOUNT"))->SetAsString(QStringLiteral("210301"));
        taxes->FieldByName(QStringLiteral("PTAXGLACCOUNT"))->SetAsString(QStringLiteral("210301"));
        taxes->Post();
    })) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(taxes->RecordCount(), 1);
    SelectField(w->grdTaxes, "PTAXGLACCOUNT");
    ASSERT_TRUE(w->grdTaxes->hasFocus() || w->grdTaxes->isAncestorOf(QApplication::focusWidget()))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : std::string("none"));
    ASSERT_EQ(w->grdTaxes->SelectedField()->FieldName(), QStringLiteral("PTAXGLACCOUNT"));
    ASSERT_TRUE(RunGuarded([&] { w->NewAccountReply(QStringLiteral("210302")); })) << Errors.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(taxes->RecordCount(), 1);
    EXPECT_EQ(taxes->FieldByName(QStringLiteral("TAXCODE"))->AsString(), QStringLiteral("P"));
    EXPECT_EQ(taxes->FieldByName(QStringLiteral("PTAXGLACCOUNT"))->AsString(), QStringLiteral("210302"));
}

// The closing page of the basic setup: the summary ends with the costing method chosen, and the
// memo is sized for the screen with its line two pixels and the support line five under it.
TEST_F(QuickSetupAdvancedTest, TheClosingSummaryNamesTheCostingMethodChosenAboveItsLineAndSupport)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCompanyPage(w, dialogs);
    w->editCompanyName->setFocus();
    QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Ringkas"));
    for (int page : {TfrmQuickSetup::tsCOABasic, TfrmQuickSetup::tsCustomer, TfrmQuickSetup::tsVendor, TfrmQuickSetup::tsCostMethod}) {
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), page) << Errors.join(QLatin1Char('\n')).toStdString();
    }
    Click(w->rbAverage);
    for (int page : {TfrmQuickSetup::tsItem, TfrmQuickSetup::tsItemServices, TfrmQuickSetup::tsCongratulation}) {
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), page) << Errors.join(QLatin1Char('\n')).toStdString();
    }
    const QStringList lines = w->memoSum->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 18) << w->memoSum->toPlainText().toStdString();
    EXPECT_EQ(lines.first(), Format(QuickSetupText::SUM_LANGUAGE.Text(), {QStringLiteral("English")}));
    EXPECT_EQ(lines[2], Format(QuickSetupText::SUM_COMPANY.Text(), {QStringLiteral("PT Ringkas")}));
    EXPECT_EQ(lines.last(), Format(QuickSetupText::SUM_COSTING.Text(), {QStringLiteral("Average")}));
    // made durable when its page was left
    EXPECT_EQ(Scalar(QStringLiteral("select RESERVED3 from COMPANY")), QStringLiteral("AVERAGE"));

    const QScreen* screen = w->screen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(w->memoSum->height(), screen->geometry().width() == 800 ? 248 : 300);
    auto* line = w->findChild<QFrame*>(QStringLiteral("LineSummary"));
    auto* support = w->findChild<QLabel*>(QStringLiteral("lblSupport"));
    ASSERT_NE(line, nullptr);
    ASSERT_NE(support, nullptr);
    const int memoBottom = w->memoSum->mapTo(w, QPoint(0, w->memoSum->height())).y();
    EXPECT_EQ(line->mapTo(w, QPoint(0, 0)).y() - memoBottom, 2);
    EXPECT_EQ(support->mapTo(w, QPoint(0, 0)).y() - memoBottom, 5);
    EXPECT_TRUE(support->text().startsWith(QuickSetupText::SUPPORT.Text()));

    // the trial balance's totals as the data module reports them
    struct Totals { Currency debit, credit; const char* shown; };
    const Totals totals[] = {
        {Currency(1500), Currency::FromString(QStringLiteral("1234.5")), "Debits : 1,500    Credits : 1,234.5"},
        {Currency(0), Currency(0), "Debits : 0    Credits : 0"},
    };
    for (const Totals& t : totals) {
        w->dmQS()->OnSetCredit(w->dmQS(), t.debit, t.credit);
        EXPECT_EQ(w->lblCredit->text(), QString::fromLatin1(t.shown));
    }
}

// A customer or vendor already stored is deleted from its grid only after the question naming
// it by number and name; Cancel keeps it, OK takes it out of the company.
TEST_F(QuickSetupAdvancedTest, AStoredPersonIsDeletedFromTheGridOnlyAfterTheQuestion)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    ToCompanyPage(w, dialogs);
    w->editCompanyName->setFocus();
    QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Hapus"));
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    struct Case { TDBGrid* grid; int page, nextPage; const char* name; int personType; };
    const Case cases[] = {
        {w->grdCustomer, TfrmQuickSetup::tsCustomer, TfrmQuickSetup::tsVendor, "Toko Hapus", 0},
        {w->grdVendors, TfrmQuickSetup::tsVendor, TfrmQuickSetup::tsCostMethod, "CV Hapus", 1},
    };
    for (const Case& c : cases) {
        const QString count = QStringLiteral("select count(*) from PERSONDATA where NAME = '%1' and PERSONTYPE = %2")
                                  .arg(QString::fromLatin1(c.name))
                                  .arg(c.personType);
        ASSERT_EQ(w->ActivePage(), c.page);
        NewRow(c.grid);
        TypeCell(c.grid, QString::fromLatin1(c.name));
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), c.nextPage) << Errors.join(QLatin1Char('\n')).toStdString();
        ASSERT_EQ(Scalar(count), QStringLiteral("1"));
        Click(w->bntPrior);
        ASSERT_EQ(w->ActivePage(), c.page) << Errors.join(QLatin1Char('\n')).toStdString();
        TDataSet* rows = c.grid->DataSource()->DataSet();
        ASSERT_TRUE(rows->Locate(QStringLiteral("Name"), Variant(QString::fromLatin1(c.name))));
        const QString number = rows->FieldByName(QStringLiteral("PersonNo"))->AsString();
        const QString question =
            Format(QuickSetupText::DELETE_ASK.Text(), {QStringLiteral("'%1: %2'").arg(number, QString::fromLatin1(c.name))});
        w->activateWindow();
        QApplication::setActiveWindow(w);
        c.grid->setFocus();
        for (TModalResult answer : {mrCancel, mrOk}) {
            dialogs.Restart();
            Errors.clear();
            dialogs.Answer(answer);
            QTest::keyClick(c.grid, Qt::Key_Delete, Qt::ControlModifier);
            QApplication::processEvents();
            EXPECT_EQ(dialogs.Messages(), QStringList{question}) << c.name;
            EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(rows->Locate(QStringLiteral("Name"), Variant(QString::fromLatin1(c.name))), answer == mrCancel) << c.name;
        }
        Click(w->btnNext);
        ASSERT_EQ(w->ActivePage(), c.nextPage) << Errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Scalar(count), QStringLiteral("0")) << c.name;
    }
}

// The page of terms and taxes: the two lists one above the other with a splitter, titles centred;
// the tax search's new account (its own reply) goes only to the tax grid, where it begins a new
// tax row with the account in the selected cell; a pair waiting for its own new account is not
// given the tax search's number.
TEST_F(QuickSetupAdvancedTest, TheTaxSearchsNewAccountGoesOnlyToTheTaxGrid)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    StartAdvanced(w);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany2) << Errors.join(QLatin1Char('\n')).toStdString();
    TypeAccount(w, "410100", "Pendapatan", TdmGLAccount::AccountTypeCaption(17));
    TypeAccount(w, "210301", "PPN Keluaran", TdmGLAccount::AccountTypeCaption(14));
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCurrencyDefAcc) << Errors.join(QLatin1Char('\n')).toStdString();

    // a pair waits for the account card it opened
    TNewAccountComboBox* discount = w->SlotCombos[16];
    discount->setFocus();
    static_cast<QComboBox*>(discount)->showPopup();
    Q_EMIT discount->activated(0);
    static_cast<QComboBox*>(discount)->hidePopup();
    QApplication::processEvents();
    auto* buffer = static_cast<QString*>(GetRegisterShowPage()->Params().ResultBuffer);
    ASSERT_NE(buffer, nullptr);
    const QString before = w->SlotEdits[16]->text();
    w->activateWindow();
    QApplication::setActiveWindow(w);
    w->SlotCombos[16]->setFocus();
    *buffer = QStringLiteral("410100");
    PostMessage(w->Handle(), TfrmQuickSetup::WM_NEWACCOUNT_TAX, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(w->SlotEdits[16]->text(), before) << "the tax search's reply went to the pair";
    EXPECT_EQ(*buffer, QStringLiteral("410100")) << "the number waits";
    PostMessage(w->Handle(), TfrmQuickSetup::WM_NEWACCOUNT, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(w->SlotEdits[16]->text(), QStringLiteral("410100")) << Errors.join(QLatin1Char('\n')).toStdString();

    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCompany3) << Errors.join(QLatin1Char('\n')).toStdString();
    auto* splitter = w->findChild<QSplitter*>(QStringLiteral("Splitter1"));
    ASSERT_NE(splitter, nullptr);
    ASSERT_EQ(splitter->count(), 2);
    EXPECT_TRUE(splitter->widget(0)->isAncestorOf(w->grdTerms));
    EXPECT_TRUE(splitter->widget(1)->isAncestorOf(w->grdTaxes));
    auto* types = w->findChild<QSplitter*>(QStringLiteral("Splitter2"));
    ASSERT_NE(types, nullptr);
    EXPECT_TRUE(types->widget(0)->isAncestorOf(w->grdCustType));
    EXPECT_TRUE(types->widget(1)->isAncestorOf(w->grdShipment));
    for (TNvDBGrid* g : {w->grdTerms, w->grdTaxes, w->grdCustType, w->grdShipment})
        for (int i = 0; i < g->Columns().Count(); ++i)
            EXPECT_EQ(g->Columns().Items(i)->Title().Alignment(), TAlignment::taCenter) << g->objectName().toStdString() << i;

    // a stored tax row in browse: the search's new account begins a new row with it
    TDataSet* taxes = w->dmQS()->dmTax()->DataSet();
    NewRow(w->grdTaxes);
    TypeCell(w->grdTaxes, QStringLiteral("P"));
    TypeCell(w->grdTaxes, QStringLiteral("PPN"));
    TypeCell(w->grdTaxes, QStringLiteral("Pajak Pertambahan Nilai"));
    TypeCell(w->grdTaxes, QStringLiteral("11"));
    ASSERT_TRUE(RunGuarded([&] {
        taxes->FieldByName(QStringLiteral("TAXGLACCOUNT"))->SetAsString(QStringLiteral("210301"));
        taxes->FieldByName(QStringLiteral("PTAXGLACCOUNT"))->SetAsString(QStringLiteral("210301"));
        taxes->Post();
    })) << Errors.join(QLatin1Char('\n')).toStdString();
    SelectField(w->grdTaxes, "PTAXGLACCOUNT");
    ASSERT_EQ(taxes->State(), TDataSetState::dsBrowse);
    *buffer = QStringLiteral("210301");
    PostMessage(w->Handle(), TfrmQuickSetup::WM_NEWACCOUNT_TAX, 0, 0);
    QApplication::processEvents();
    EXPECT_EQ(taxes->State(), TDataSetState::dsInsert);
    EXPECT_EQ(taxes->FieldByName(QStringLiteral("PTAXGLACCOUNT"))->AsString(), QStringLiteral("210301"));
    EXPECT_TRUE(taxes->FieldByName(QStringLiteral("TAXCODE"))->AsString().isEmpty());
    ASSERT_NE(w->grdTaxes->SelectedField(), nullptr);
    EXPECT_EQ(w->grdTaxes->SelectedField()->FieldName(), QStringLiteral("STAXACCNT"));
    EXPECT_EQ(buffer->remove(QChar(0)), QString());
    taxes->Cancel();
}

// The person grids lay their columns out by shares of the grid's width: 600 pixels in the basic
// setup with the opening-balance button five pixels beside the grid, level with the current
// row; the whole page in the advanced setup.
TEST_F(QuickSetupAdvancedTest, ThePersonGridsShareTheirWidthAndTheButtonFollowsTheCurrentRow)
{
    ScriptedDialogs dialogs;
    TfrmQuickSetup* w = OpenWizard();
    ASSERT_NE(w, nullptr);
    w->resize(1100, 760);
    ToCompanyPage(w, dialogs);
    w->editCompanyName->setFocus();
    QTest::keyClicks(w->editCompanyName, QStringLiteral("PT Lebar"));
    Click(w->btnNext);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsCustomer) << Errors.join(QLatin1Char('\n')).toStdString();
    TDBGrid* grid = w->grdCustomer;
    const auto widthOf = [](TDBGrid* g, const char* field) {
        for (int i = 0; i < g->Columns().Count(); ++i)
            if (g->Columns().Items(i)->FieldName() == QLatin1String(field))
                return g->Columns().Items(i)->Width();
        return -1;
    };
    EXPECT_EQ(grid->width(), 600);
    EXPECT_EQ(widthOf(grid, "Name"), 257);         // 600 × 12 / 28
    EXPECT_EQ(widthOf(grid, "CurrencyName"), 86);  // 600 × 4 / 28
    EXPECT_EQ(widthOf(grid, "Balance"), 236);      // 600 × 11 / 28
    auto* dashes = w->findChild<QLabel*>(QStringLiteral("imgCustomerDashes"));
    ASSERT_NE(dashes, nullptr);
    EXPECT_TRUE(dashes->isVisible());

    // two rows: the button stands beside the one being worked on
    NewRow(grid);
    TypeCell(grid, QStringLiteral("Toko Satu"));
    NewRow(grid);
    TypeCell(grid, QStringLiteral("Toko Dua"));
    QApplication::processEvents();
    const auto besideCurrentRow = [w, grid]() -> QString {
        QPushButton* b = w->btnSplitCust;
        const QPoint gridAt = grid->mapTo(w, QPoint(0, 0));
        const QPoint at = b->mapTo(w, QPoint(0, 0));
        const int cellTop = grid->CellRect(std::max(0, grid->Col()), grid->Row()).top();
        return QStringLiteral("%1 %2").arg(at.x() - (gridAt.x() + grid->width())).arg(at.y() - (gridAt.y() + cellTop));
    };
    EXPECT_EQ(besideCurrentRow(), QStringLiteral("5 -2"));
    const int lowerRow = w->btnSplitCust->y();
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(besideCurrentRow(), QStringLiteral("5 -2"));
    EXPECT_LT(w->btnSplitCust->y(), lowerRow);

    // the advanced setup: the vendor grid spreads its columns over its own width
    w->SetBasicMode(false);
    Click(w->btnNext);
    ASSERT_EQ(w->ActivePage(), TfrmQuickSetup::tsVendor) << Errors.join(QLatin1Char('\n')).toStdString();
    QApplication::processEvents();
    TDBGrid* vendors = w->grdVendors;
    const int width = vendors->width();
    EXPECT_GT(width, 600);
    const struct { const char* field; int parts, total; } shares[] = {
        {"PersonNo", 3, 28}, {"Name", 8, 28}, {"Tax1Name", 2, 28}, {"Tax2Name", 2, 28}, {"CurrencyName", 2, 17},
        {"Balance", 4, 28},  {"AsOf", 3, 28}, {"TermName", 2, 28}};
    for (const auto& s : shares)
        EXPECT_EQ(widthOf(vendors, s.field), qRound(double(width) * s.parts / s.total)) << s.field;
    EXPECT_TRUE(w->findChild<QWidget*>(QStringLiteral("pnlSplitVend"))->isHidden());
    EXPECT_FALSE(w->findChild<QLabel*>(QStringLiteral("imgVendorDashes"))->isVisible());
}
