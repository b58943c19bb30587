/*
 * Builds a small company for the sales window tests, then types into a shown window and reads back
 * what reached the database. SetUp seeds and commits the data before a test opens its window,
 * because the windows work in transactions of their own. Show owns the one open window through
 * Form, and the keyboard helpers act on whichever window is passed to them. Results are checked on
 * three sides: the grid through Cell, the window's module, and the tables through Read and Text.
 */
#pragma once
// The company, the clerk and the windows of the sales window tests.

#include "support/LedgerFixture.h"
#include "ledger/MemorizeDetailForm.h"
#include "support/ClerkKeyboard.h"
#include "support/PreviewWindow.h"
#include "support/ItemSearchClerk.h"
#include "support/QStringPrint.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/DocumentPrint.h"
#include "inventory/ItemSearchForm.h"
#include "report/Report.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ARInvoiceForm.h"
#include "purchase/PurchaseFooterInfo.h"
#include "sales/NvFooterInfo.h"
#include "sales/NvSettlement.h"
#include "sales/QuotationDM.h"
#include "sales/SalesFormText.h"
#include "sales/SalesOrderDM.h"
#include "sales/SalesOrderForm.h"
#include "templates/TemplatesDM.h"
#include "ui/DocumentPreview.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/DBCtrls.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtGui/QClipboard>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabBar>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ledgertest;
using namespace testsupport;

// A named namespace: the test files that share the fixture must see one class of it, whichever
// of them a unity build puts together.
namespace saleswindowstest {

// Tests count on these numbers. Item A starts with 100 in warehouse 1, so selling 3 leaves 97;
// three at 5,000 make 15,000, and 16,500 with the 10 % tax. The update statements need rows that
// are already there, since an update that matches no row changes nothing and raises no error.
const char* const WindowSeed[] = {
    "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1",
    "insert into TAX (TAXID, TAXCODE, RATE, TAXGLACCOUNT, TAXNAME) values (1, 'P', 10, '2201', 'PPN')",
    "update PERSONDATA set TAX1ID = 1 where ID = 10",
    "update ITEM set UNIT1 = 'PCS', UNIT2 = 'BOX', RATIO2 = 10, UNITPRICE = 5000, TAXCODES = 'P', SUSPENDED = 0, LFT = 2, "
    "RGT = 3 where ITEMNO = 'A'",
    "update ITEM set UNIT1 = 'M3', UNITPRICE = 2000, TAXCODES = 'P', SUSPENDED = 0, LFT = 4, RGT = 5 where ITEMNO = 'B'",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "3000, 3000, 1, 1, 99)",
    "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, TransDate, "
    "Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'B', 100, 0, 0, 2026, 1, 'P', '2026-01-05', "
    "1000, 1000, 1, 1, 98)",
};

// Reads the prepared pages, so the report must have been prepared before the call. Texts come page
// by page in item order, with empty ones left out.
inline QStringList PrintedTexts(TfrxReport& r)
{
    QStringList texts;
    for (int i = 0; i < r.PreparedPages().Count(); ++i)
        for (const TfrxPreparedItem& item : r.PreparedPages().Page(i).Items)
            if (!item.Text.isEmpty())
                texts << item.Text;
    return texts;
}

class SalesWindowsTest : public LedgerTest {
protected:
    void SetUp() override
    {
        LedgerTest::SetUp();
        for (const char* s : WindowSeed)
            Exec(QString::fromLatin1(s));
        Commit();
        // The user row must exist before the rights are updated. A right not listed here, such as
        // REPRINTINVOICE, is granted by the test that needs it.
        AddUser(1, QStringLiteral("CLERK"), 2);
        Exec(QStringLiteral("update USERS set SOC = 1, SOE = 1, QUOTATION_C = 1, QUOTATION_E = 1, SALESC = 1, SALESE = 1, "
                            "DOC = 1, DOE = 1, CHANGESELLINGPRICE = 1, PRINTSALESINVOICE = 1, CHANGECINFO = 1 where USERID = 1"));
        Commit();
        // Tests compare Indonesian captions such as "Faktur Penjualan Baru", so the language is
        // set before any window is built.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        // The window was given the raw database pointer, so it goes before the base class tears
        // down. A derived fixture releases its own objects first and calls this last.
        Form.reset();
        Messages.RestoreLanguage();
        LedgerTest::TearDown();
    }
    // The returned pointer is only borrowed: it dangles after Form.reset() or the next Show.
    template <class F, class... Args>
    F* Show(std::unique_ptr<F> form)
    {
        F* f = form.get();
        Form = std::move(form);
        f->show();
        f->activateWindow();
        // Keystrokes need the active window. This is EXPECT because ASSERT cannot be used in a
        // function that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(f));
        return f;
    }
    TfrmARInvoice* OpenInvoice(int id = -1, bool deliveryOrder = false)
    {
        return Show(std::make_unique<TfrmARInvoice>(nullptr, Db.get(), 1, id, deliveryOrder));
    }
    // A sales order of one S at 1,000 with its down payment of 550 billed and saved.
    struct BilledDownPayment {
        int OrderID = 0;
        QString OrderNo;
        int InvoiceID = 0;
        QString InvoiceNo;
    };
    // Works through the data modules without a window. The order is saved first because the
    // invoice is made from its stored ID.
    BilledDownPayment MakeDownPaymentInvoice()
    {
        BilledDownPayment made;
        auto order = std::make_unique<TdmSalesOrder>(nullptr, 1, nullptr, Db.get());
        order->ConnectDatabase();
        order->Open(-1);
        order->SetCustomerID(Customer);
        const int i = order->AppendLine(QStringLiteral("S"));
        order->SetLinePrice(i, C("1000"));
        order->SetDPAccount(QString(Accounts::SalesAdvance));
        order->SaveAndCommit();
        // Copied out now because the header goes away with the module at the reset below.
        made.OrderID = order->Header().ID;
        made.OrderNo = order->Header().Number;
        order.reset();
        TdmARInvoice dp(nullptr, false, 1, nullptr, Db.get());
        dp.ConnectDatabase();
        dp.OpenInvoice(-1);
        dp.SetCustomerID(Customer);
        dp.CreateDPInvoiceFromOrder(made.OrderID);
        dp.SetLinePrice(0, C("550"));
        dp.SaveAndCommit();
        made.InvoiceID = dp.Header().ARInvoiceID;
        made.InvoiceNo = dp.Header().InvoiceNo;
        return made;
    }
    // A new sales order (kind 0) or quotation (kind 1) shown with its customer picked.
    TfrmSalesEntry* OpenOrderOrQuotation(int kind);
    // Only the two letters are typed, with no key to leave the box, so the choice has to come from
    // typing alone. They match the seeded customer "PT Pelanggan".
    bool PickCustomer(TfrmSalesEntry* f)
    {
        f->cboCustomer->setFocus();
        return ClerkKeyboard().Text(QStringLiteral("PT")).Type(3000);
    }
    // Types into the cell of the line: the text, then the key.
    bool TypeCell(TfrmSalesEntry* f, int row, int column, const QString& text, int key = Qt::Key_Tab,
                  Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(row, column);
        return ClerkKeyboard().Text(text).Key(key, mods).Type(5000);
    }
    // The server refuses the commits of two saves of the shown new document, typed with 3 on its
    // first line: Ctrl+S, then Ctrl+S with the quantity editor open after keying 4. Each refusal is
    // told in a message box; the window stays on the new document as typed, under its number and
    // caption, and nothingStored finds nothing of it in the company.
    template <class F>
    void RefuseTwoSaves(F* f, const QString& number, const QString& caption, const std::function<void()>& nothingStored)
    {
        // The message counts below are absolute, so no message box may have been shown before this
        // call. A failed ASSERT leaves only this function; the caller must check for fatal
        // failures itself.
        testsupport::MarkCommitRefused(*Db, *f->Module().WorkTransaction(), true);
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
        ASSERT_EQ(Dialogs.Messages().size(), 1);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Module().IsNewDocument());
        EXPECT_EQ(f->edtNumber->text(), number);
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColQuantity), Amount("3"));
        EXPECT_EQ(f->windowTitle(), caption);
        nothingStored();

        testsupport::MarkCommitRefused(*Db, *f->Module().WorkTransaction(), true);
        Dialogs.Answer(mrOk);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("4"), Qt::Key_S, Qt::ControlModifier));
        ASSERT_EQ(Dialogs.Messages().size(), 2);
        EXPECT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Module().IsNewDocument());
        // The save was refused, yet the 4 must have left the open editor and reached the line.
        EXPECT_EQ(f->Module().Line(0).Quantity, C("4"));
        EXPECT_EQ(f->windowTitle(), caption);
        nothingStored();
    }
    // Writes a number as the window shows it, with the installation's separators: 16500 becomes
    // 16,500 where the comma groups thousands. It hides the base class's Amount, which takes a
    // query.
    QString Amount(const char* v) { return FormatFloat(QStringLiteral("#,##0.####"), C(v).ToDouble()); }
    // A cell without an item and a cell with empty text both give an empty string.
    QString Cell(TfrmSalesEntry* f, int row, int column)
    {
        QTableWidgetItem* item = f->DBGrid1->item(row, column);
        return item ? item->text() : QString();
    }
    Currency Read(const QString& sql)
    {
        // Ends the test's own transaction so that the query sees what a window has committed
        // since. Pending Exec changes are committed with it.
        Commit();
        return this->LedgerTest::Amount(sql);
    }
    QString Text(const QString& sql)
    {
        Commit();
        return SelectText(Q(), sql);
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    // Declared last, so it is destroyed first if TearDown has not already released it.
    std::unique_ptr<TfrmSalesEntry> Form;
};

} // namespace saleswindowstest

using namespace saleswindowstest;
