// Printing from the VAT return's grids as a clerk does it: the pop-up menu of the output grid
// prints the tax invoice of an invoice row with the buyer's tax number in the copies the
// workstation asks for (INVOICE\VAT_COPIES), each copy with its caption; the pop-up of the
// input grid prints the return note of a return row in two sheets with their notes; neither is
// offered for a row it does not fit or an empty grid. The window's export page: its last page,
// its dates following the return's period, an export from it saving the return the clerk typed;
// the online tax button there once the service's wizard is installed, opening it on the saved
// return, refused without the tax report right.

#include "support/LedgerFixture.h"
#include "support/OpenForms.h"
#include "support/PreviewWindow.h"
#include "support/ScopedPreferences.h"
#include "support/Screenshot.h"
#include "support/ScriptedDialogs.h"
#include "support/UserRights.h"

#include "core/UserPrivilage.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "inventory/DocumentPrint.h"
#include "purchase/APInvoiceDM.h"
#include "purchase/DebitMemoDM.h"
#include "report/PreparedPages.h"
#include "report/Report.h"
#include "rtl/DateTime.h"
#include "sales/ARInvoiceDM.h"
#include "settings/Registry.h"
#include "tax/PPN1106DM.h"
#include "tax/PPN1106ExportPage.h"
#include "tax/PPN1106Form.h"
#include "tax/PPN1106Grid.h"
#include "vcl/DBCtrls.h"
#include "vcl/FileDialogs.h"
#include "templates/TemplatesDM.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableView>
#include <QtWidgets/QToolButton>

using namespace ledgertest;

namespace vatprint {

const char* const Seed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, COMPANYNAME = 'PT Maju Jaya', "
    "MEMO = 'SN-1|01.111.222.3-444.000|01.111.222.3-444.000|x|y|001', TAXATIONNUMBER = 0",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, PTAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', '1601', 'PPN')",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '02.000.111.2-333.000', TAXTYPE = 1 where ID = 10",
    "update PERSONDATA set TAX1ID = 1, TAX1EXEMPTIONNO = '03.000.222.4-555.000', TAXTYPE = 1 where ID = 20",
    "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX1ID) values (15, 'P15', 0, 'Toko Tanpa NPWP', 1, 1)",
    "update ITEM set UNITPRICE = 2500, TAXCODES = 'P', SALESGLACCNT = '4102' where ITEMNO = 'S'",
    "update ITEM set UNIT1 = 'PCS', UNITPRICE = 5000, TAXCODES = 'P' where ITEMNO = 'A'",
};

// The caption at the start of each printed page that carries one, page by page.
QStringList PageCaptions(TfrxReport& r, const QString& start)
{
    QStringList captions;
    for (const TfrxPreparedPage& p : r.PreparedPages().Pages()) {
        QStringList onPage;
        for (const TfrxPreparedItem& item : p.Items)
            if (item.Text.trimmed().startsWith(start))
                onPage << item.Text.trimmed();
        captions << onPage.join(QLatin1Char('+'));
    }
    return captions;
}

class VatReturnPrintTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : Seed)
            Exec(QString::fromLatin1(s));
        CreateCompanyDefaultTemplates(Db.get(), Tr.get());
        Commit();
        AddUser(1, QStringLiteral("CLERK"), 2);
        testsupport::GrantEveryRight(*Db, 1);
        Preferences = std::make_unique<testsupport::ScopedPreferences>(Q());
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->TAXE = true;
        GetUserPrivilage()->TAXC = true;
        GetUserPrivilage()->TAXR = true;
        Commit();
        testsupport::RecordShownErrors(Errors);
        Dialogs = std::make_unique<testsupport::ScriptedDialogs>();
        SetInventoryPrintHook([this](TfrxReport& r, bool) {
            ++Prints;
            Pages = r.PreparedPages().Count();
            VatCaptions = PageCaptions(r, QStringLiteral("Lembar ke-"));
        });
    }
    void TearDown() override
    {
        SetInventoryPrintHook({});
        SetSaveFileDialogHook({});
        SetOnlinePajakWizard({});
        delete Form.data();
        testsupport::DeleteOpenForms();
        Dialogs.reset();
        FreeUserPrivilage();
        Preferences.reset();
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).DeleteKey(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"));
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("SavePosition"));
        LedgerTest::TearDown();
    }
    void SetCopies(int copies)
    {
        TRegIniFile(QString::fromLatin1(KestrovaRegistryKey))
            .WriteString(QStringLiteral("INVOICE"), QStringLiteral("VAT_COPIES"), QString::number(copies));
    }
    int Sale(int customer, TDateTime date, const char* number)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(-1);
        dm->SetCustomerID(customer);
        dm->SetInvoiceDate(date);
        dm->SetTaxDate(true, date);
        dm->SetTaxFormCode(QStringLiteral("010"));
        const int i = dm->AppendLine(QStringLiteral("S"));
        dm->SetLineQuantity(i, C("3"));
        dm->SetLinePrice(i, C("1000"));
        dm->SetTaxFormNumber(QString::fromLatin1(number));
        dm->SaveAndCommit();
        return dm->Header().ARInvoiceID;
    }
    void MakeDocuments()
    {
        SaleWithNPWP = Sale(Customer, EncodeDate(2026, 3, 4), "26.00000001");
        auto bill = std::make_unique<TdmAPInvoice>(nullptr, false, 1, nullptr, Db.get());
        bill->ConnectDatabase();
        bill->OpenInvoice(-1);
        bill->SetVendorID(Vendor);
        bill->SetInvoiceDate(EncodeDate(2026, 3, 10));
        bill->SetInvoiceNo(QStringLiteral("BILL-1"));
        const int i = bill->AppendLine(QStringLiteral("A"));
        bill->SetLineQuantity(i, C("2"));
        bill->SetLinePrice(i, C("3000"));
        bill->SetTaxDate(EncodeDate(2026, 3, 10));
        bill->SetInvTaxNo1(QStringLiteral("010"));
        bill->SetInvTaxNo2(QStringLiteral("26.10000001"));
        bill->SaveAndCommit();
        Bill = bill->Header().APInvoiceID;
        Commit();
        TdmDebitMemo ret(nullptr, -1, 1, nullptr, Db.get());
        ret.ConnectDatabase();
        ret.SetVendorID(Vendor);
        ret.SetInvoiceDate(EncodeDate(2026, 3, 19));
        ret.SetInvoiceID(Bill);
        const int line = ret.AddSourceLine(1);
        ret.SetLineQuantity(line, C("1"));
        ret.SetTaxNo(QStringLiteral("RB-01"));
        ret.SetTaxDate(EncodeDate(2026, 3, 19));
        ret.SaveAndCommit();
        Return = ret.Header().APReturnID;
        Commit();
    }
    Tfrm1106* Open()
    {
        Form = new Tfrm1106(nullptr, Db.get(), 1, -1, -1);
        Form->resize(1000, 640);
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.data()));
        QApplication::processEvents();
        return Form.data();
    }
    static void ChooseMarch2026(Tfrm1106* w)
    {
        w->edtTahun->setFocus();
        w->edtTahun->selectAll();
        QTest::keyClicks(w->edtTahun, QStringLiteral("2026"));
        QTest::keyClick(w->edtTahun, Qt::Key_Tab);
        for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
            combo->setFocus();
            combo->setCurrentIndex(combo->findText(QStringLiteral("Maret")));
            QTest::keyClick(combo, Qt::Key_Return);
        }
    }
    void ShowPage(const QString& title)
    {
        QTabWidget* pages = Form->PageControl1;
        for (int i = 0; i < pages->count(); ++i)
            if (pages->tabText(i).remove(QLatin1Char('&')) == title)
                pages->setCurrentIndex(i);
        QApplication::processEvents();
    }
    // The clerk clicks the row's first cell and opens the grid's pop-up menu on it; the menu.
    QMenu* PopupOn(QTableView* grid, QMenu* menu, int row)
    {
        if (row >= 0) {
            const QModelIndex at = grid->model()->index(row, 0);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(at).center());
        }
        Q_EMIT grid->customContextMenuRequested(row >= 0 ? grid->visualRect(grid->model()->index(row, 0)).center() : QPoint(5, 5));
        QApplication::processEvents();
        return menu;
    }
    int RowOf(TPPNList& list, int id, bool invoice)
    {
        for (std::size_t i = 0; i < list.Rows.size(); ++i)
            if ((invoice && list.Rows[i].IsInvoice && list.Rows[i].InvoiceId == id) || (!invoice && !list.Rows[i].IsInvoice && list.Rows[i].ReturId == id))
                return int(i);
        ADD_FAILURE() << "no row " << id;
        return -1;
    }
    QString Shown() const { return Errors.join(QLatin1Char('|')); }

    std::unique_ptr<testsupport::ScopedPreferences> Preferences;
    std::unique_ptr<testsupport::ScriptedDialogs> Dialogs;
    QPointer<Tfrm1106> Form;
    QStringList Errors;
    int SaleWithNPWP = 0, Bill = 0, Return = 0;
    int Prints = 0, Pages = 0;
    QStringList VatCaptions;
};

// With an empty grid the pop-ups offer no printing.
TEST_F(VatReturnPrintTest, AnEmptyGridOffersNoPrinting)
{
    Tfrm1106* w = Open();
    ShowPage(QStringLiteral("Pajak Keluaran"));
    ASSERT_TRUE(w->FakturStandard1 && w->CetakNotaRetur1);
    PopupOn(w->DBGrid1View, w->popGridTaxOut1, -1)->close();
    EXPECT_FALSE(w->FakturStandard1->isEnabled());
    ShowPage(QStringLiteral("Pajak Masukan"));
    PopupOn(w->dbg1106B, w->popGridTaxIn1, -1)->close();
    EXPECT_FALSE(w->CetakNotaRetur1->isEnabled());
    EXPECT_EQ(Prints, 0);
}

// The tax invoice in the copies set: VAT_COPIES 1 (the default) prints the invoice alone, 3 the
// invoice and two copies, every sheet with its caption in order; an invoice of a buyer without a
// tax number is not offered.
TEST_F(VatReturnPrintTest, TheTaxInvoicePrintsInTheCopiesSetEachWithItsCaption)
{
    MakeDocuments();
    const int noNPWP = Sale(15, EncodeDate(2026, 3, 6), "26.00000003");
    Tfrm1106* w = Open();
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Pajak Keluaran"));
    TPPNList& sales = w->Module().SalesList();
    ASSERT_GE(sales.Rows.size(), 1u) << Shown().toStdString();

    const int blank = RowOf(sales, noNPWP, true);
    if (blank >= 0) {
        PopupOn(w->DBGrid1View, w->popGridTaxOut1, blank)->close();
        EXPECT_FALSE(w->FakturStandard1->isEnabled()) << "no tax number, no tax invoice";
    }
    const int row = RowOf(sales, SaleWithNPWP, true);
    ASSERT_GE(row, 0);
    int ownPages = 0;
    for (const int copies : {1, 3}) {
        SCOPED_TRACE(copies);
        SetCopies(copies);
        EXPECT_EQ(w->GetPrintCopies(true), copies - 1);
        PopupOn(w->DBGrid1View, w->popGridTaxOut1, row);
        ASSERT_TRUE(w->FakturStandard1->isEnabled()) << Shown().toStdString();
        Prints = 0;
        w->FakturStandard1->trigger();
        QApplication::processEvents();
        ASSERT_EQ(Prints, 1) << Shown().toStdString();
        EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
        if (copies == 1)
            ownPages = Pages;
        ASSERT_GT(ownPages, 0);
        EXPECT_EQ(Pages, ownPages * copies);
        // One sheet carries no caption; with copies, sheet 1 on the invoice's own pages, then
        // sheet 2, sheet 3, each caption once a page.
        ASSERT_EQ(VatCaptions.size(), Pages);
        for (int p = 0; p < Pages; ++p)
            if (copies == 1)
                EXPECT_TRUE(VatCaptions[p].isEmpty()) << p << " " << VatCaptions[p].toStdString();
            else
                EXPECT_TRUE(VatCaptions[p].startsWith(QStringLiteral("Lembar ke-%1").arg(1 + p / ownPages)))
                    << p << " " << VatCaptions[p].toStdString();
        QWidget* preview = testsupport::ShownPreview();
        ASSERT_NE(preview, nullptr);
        EXPECT_TRUE(preview->windowTitle().contains(QStringLiteral("Faktur Pajak"))) << preview->windowTitle().toStdString();
        preview->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(w->GetPrintCopies(false), 1);
}

// The return note of an input return row: two sheets a page, the issuer's and the buyer's, with
// their notes; an invoice row is not offered it.
TEST_F(VatReturnPrintTest, TheReturnNotePrintsTwoSheetsWithTheirNotes)
{
    MakeDocuments();
    Tfrm1106* w = Open();
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Pajak Masukan"));
    TPPNList& purchases = w->Module().PurchaseList();
    const int invoiceRow = RowOf(purchases, Bill, true);
    const int returnRow = RowOf(purchases, Return, false);
    ASSERT_GE(invoiceRow, 0);
    ASSERT_GE(returnRow, 0);
    PopupOn(w->dbg1106B, w->popGridTaxIn1, invoiceRow)->close();
    EXPECT_FALSE(w->CetakNotaRetur1->isEnabled());
    PopupOn(w->dbg1106B, w->popGridTaxIn1, returnRow);
    ASSERT_TRUE(w->CetakNotaRetur1->isEnabled());
    Prints = 0;
    w->CetakNotaRetur1->trigger();
    QApplication::processEvents();
    ASSERT_EQ(Prints, 1) << Shown().toStdString();
    ASSERT_EQ(Pages % 2, 0);
    ASSERT_EQ(VatCaptions.size(), Pages);
    const int own = Pages / 2;
    for (int p = 0; p < Pages; ++p)
        EXPECT_EQ(VatCaptions[p], p < own ? QStringLiteral("Lembar ke-1 : untuk Pengusaha Kena Pajak yang menerbitkan Faktur Pajak")
                                          : QStringLiteral("Lembar ke-2 : untuk Pembeli"))
            << p;
}

// The export page is the window's last page; its dates follow the period the clerk chooses; an
// export from it saves the new return as the clerk typed it and the window shows it stored.
TEST_F(VatReturnPrintTest, TheExportPageFollowsThePeriodAndItsExportSavesTheReturn)
{
    MakeDocuments();
    Tfrm1106* w = Open();
    ASSERT_NE(w->TabSheet2, nullptr);
    EXPECT_EQ(w->PageControl1->tabText(w->PageControl1->count() - 1), QStringLiteral("Ekspor e-SPT/e-Faktur"));
    ChooseMarch2026(w);
    TPPN1106ExportPage* page = w->TabSheet2;
    EXPECT_EQ(page->edtFromTax->Date(), EncodeDate(2026, 3, 1));
    EXPECT_EQ(page->edtToInvoice->Date(), EncodeDate(2026, 3, 31));
    for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
        combo->setFocus();
        combo->setCurrentIndex(combo->findText(QStringLiteral("April")));
        QTest::keyClick(combo, Qt::Key_Return);
    }
    EXPECT_EQ(page->edtFromTax->Date(), EncodeDate(2026, 4, 1));
    EXPECT_EQ(page->edtToTax->Date(), EncodeDate(2026, 4, 30));
    for (QComboBox* combo : {w->cboToPeriod, w->cboFromPeriod}) {
        combo->setFocus();
        combo->setCurrentIndex(combo->findText(QStringLiteral("Maret")));
        QTest::keyClick(combo, Qt::Key_Return);
    }
    EXPECT_EQ(page->edtFromTax->Date(), EncodeDate(2026, 3, 1));

    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("keluaran.csv"));
    SetSaveFileDialogHook([&](const QString&, const QString&) { return file; });
    QStringList opened;
    page->OnOpenFile = [&](const QString& f) { opened << f; };
    ShowPage(QStringLiteral("Ekspor e-SPT/e-Faktur"));
    page->findChild<QAction*>(QStringLiteral("popPajakKeluaran"))->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    ASSERT_EQ(opened, QStringList{file});
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select count(*) from PPN1106")), 1);
    EXPECT_FALSE(w->Module().IsNew());
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select ID from PPN1106")), w->Module().RecordID());
    EXPECT_EQ(w->edtNOSPT->text(), SelectText(Q(), QStringLiteral("select PPNNO from PPN1106")));
    EXPECT_EQ(w->PageControl1->currentWidget(), page) << "the page the clerk exported from stays in front";
    for (const QSize size : {QSize(1024, 768), QSize(1600, 1000)}) {
        w->resize(size);
        QApplication::processEvents();
        testsupport::ShotOfWindow(w, size.width() == 1024 ? "vat-return-export-page-1024" : "vat-return-export-page-1600");
    }
}

// The online tax button: not there until the service's wizard is installed; then it opens the
// wizard over the window on the return saved first, and gives the focus back to the return's
// number; without the tax report right the clerk gets the message and nothing is saved.
TEST_F(VatReturnPrintTest, TheOnlineTaxButtonOpensTheInstalledWizardOnTheSavedReturn)
{
    MakeDocuments();
    Tfrm1106* w = Open();
    EXPECT_FALSE(w->TabSheet2->OnlinePajakButton->isVisibleTo(w));
    delete Form.data();

    int shown = 0;
    int storedWhenShown = -1;
    SetOnlinePajakWizard([&](QWidget* owner, TdmPPN1106& module, TIBDatabase* database) {
        ++shown;
        EXPECT_EQ(owner, Form.data());
        EXPECT_EQ(&module, &Form->Module());
        EXPECT_EQ(database, Db.get());
        EXPECT_FALSE(module.IsNew());
        storedWhenShown = SelectInteger(Q(), QStringLiteral("select count(*) from PPN1106"));
    });
    w = Open();
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Ekspor e-SPT/e-Faktur"));
    QToolButton* online = w->TabSheet2->OnlinePajakButton;
    ASSERT_TRUE(online->isVisible());
    EXPECT_EQ(online->text(), QStringLiteral("Ekspor Online Pajak"));
    ASSERT_NE(w->TabSheet2->OnlinePajakPPN, nullptr);
    EXPECT_TRUE(w->TabSheet2->OnlinePajakPPN->isChecked());

    GetUserPrivilage()->TAXR = false;
    QTest::mouseClick(online, Qt::LeftButton, {}, QPoint(10, online->height() / 2));
    QApplication::processEvents();
    EXPECT_EQ(shown, 0);
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].startsWith(QStringLiteral("You do not have the right to access this menu"))) << Shown().toStdString();
    EXPECT_EQ(SelectInteger(Q(), QStringLiteral("select count(*) from PPN1106")), 0);
    Errors.clear();

    GetUserPrivilage()->TAXR = true;
    QTest::mouseClick(online, Qt::LeftButton, {}, QPoint(10, online->height() / 2));
    QApplication::processEvents();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(storedWhenShown, 1);
    EXPECT_EQ(QApplication::focusWidget(), w->edtNOSPT);
}

// With window positions kept, each grid comes back as the user left it: the columns' order and
// widths and the columns shown from the menu; a new installation keeps nothing.
TEST_F(VatReturnPrintTest, TheGridsComeBackAsTheUserLeftThem)
{
    MakeDocuments();
    Tfrm1106* w = Open();
    const QString outFile = w->GridLayoutFile(w->DBGrid1View);
    const QString inFile = w->GridLayoutFile(w->dbg1106B);
    QFile::remove(outFile);
    QFile::remove(inFile);
    const int luxury = w->OutputModel().ColumnOf(QStringLiteral("PPNTax2"));
    const bool luxuryShown = !w->DBGrid1View->isColumnHidden(luxury);
    delete Form.data();
    EXPECT_FALSE(QFile::exists(outFile)) << "a new installation keeps no layout";

    TRegIniFile(QString::fromLatin1(KestrovaRegistryKey)).WriteBool(QStringLiteral("PREFERENCES"), QStringLiteral("SavePosition"), true);
    w = Open();
    ChooseMarch2026(w);
    ShowPage(QStringLiteral("Pajak Keluaran"));
    QTableView* out = w->DBGrid1View;
    const int person = w->OutputModel().ColumnOf(QStringLiteral("PersonName"));
    const int taxNo = w->OutputModel().ColumnOf(QStringLiteral("NoFakturPajak"));
    const int npwp = w->OutputModel().ColumnOf(QStringLiteral("NPWP"));
    ASSERT_TRUE(person >= 0 && taxNo >= 0 && npwp >= 0);
    EXPECT_TRUE(out->isColumnHidden(npwp));
    // The clerk drags the tax number first, widens the customer and shows the tax number column.
    out->horizontalHeader()->moveSection(out->horizontalHeader()->visualIndex(taxNo), 0);
    out->setColumnWidth(person, 210);
    PopupOn(out, w->popGridTaxOut1, 0);
    QAction* showNpwp = w->popGridTaxOut1->findChild<QAction*>(QStringLiteral("NPWP1"));
    ASSERT_NE(showNpwp, nullptr);
    showNpwp->trigger();
    w->popGridTaxOut1->close();
    out->setColumnHidden(luxury, luxuryShown);
    EXPECT_FALSE(out->isColumnHidden(npwp));
    delete Form.data();
    ASSERT_TRUE(QFile::exists(outFile));

    w = Open();
    out = w->DBGrid1View;
    EXPECT_EQ(out->horizontalHeader()->visualIndex(taxNo), 0);
    EXPECT_EQ(out->columnWidth(person), 210);
    EXPECT_FALSE(out->isColumnHidden(npwp));
    EXPECT_TRUE(w->popGridTaxOut1->findChild<QAction*>(QStringLiteral("NPWP1"))->isChecked());
    // The second tax's columns follow the return, not the file: hidden while the clerk had it
    // shown, it comes back as a new return shows it.
    EXPECT_EQ(!out->isColumnHidden(luxury), luxuryShown);
}

} // namespace vatprint
