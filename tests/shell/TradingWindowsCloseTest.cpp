// The document windows and lists of the trading path as the program opens them from its menus,
// closed as a clerk closes them: the window's Close button, Esc, the x of its tab, Window > Close
// All and File > Close. A closed window leaves neither its tab nor a blank page behind, and the
// company closes afterwards.
#include "ShellTestServices.h"
#include "MenuAccessKeys.h"
#include "TradingWindowsFixture.h"
#include "shell/MainForm.h"
#include "ui/ShowPage.h"
#include "shell/Startup.h"
#include "sales/SalesEntryForm.h"
#include "purchase/APInvoiceForm.h"
#include "reminders/ReminderForm.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "rtl/SysUtils.h"
#include "core/SettingsSandbox.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/OpenForms.h"
#include "support/ScriptedDialogs.h"
#include "ui/SkinSettings.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtGui/QKeySequence>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTabBar>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace shelltest {

namespace {

// "edtVendNo (QLineEdit) in frmAPInvoice": which control a report names.
std::string LayoutNameOf(const QWidget* w)
{
    const QWidget* form = w;
    while (form && !qobject_cast<const TAnchestorForm*>(form))
        form = form->parentWidget();
    return QString(w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
            QStringLiteral(") in ") + (form ? form->objectName() : QStringLiteral("no page")))
        .toStdString();
}

} // namespace

using TradingWindowsClose = TradingWindowsFixture;

// Every document window and list of the trading path, opened from the menus, goes for good with
// each way a clerk closes it: its Close button (a document window's), Esc, the x of its tab.
TEST_F(TradingWindowsClose, EveryTradingWindowClosesWithItsButtonEscAndItsTab)
{
    Start();
    const QString lists = QStringLiteral("Daftar");
    const QList<QStringList> windows = TradingMenuPaths();
    enum Way { Button, Escape, TabClose };
    for (const QStringList& path : windows) {
        for (Way way : {Button, Escape, TabClose}) {
            const std::string what = path.join(QStringLiteral(" > ")).toStdString() + " closed by " +
                                     (way == Button ? "its Close button" : way == Escape ? "Esc" : "the x of its tab");
            ASSERT_EQ("", Choose(path)) << what;
            QPointer<TAnchestorForm> form = OnTop();
            ASSERT_TRUE(form) << what << " " << Shown().toStdString();
            ASSERT_EQ(Tabs(), 1) << what;
            ASSERT_EQ(ShownPages(), 1) << what;
            switch (way) {
            case Button: {
                // A document window has its Close button; a list closes by Esc and its tab.
                QPushButton* close = CloseButton(form);
                if (!close && path.first() == lists) {
                    delete form.data();
                    Settle();
                    continue;
                }
                ASSERT_TRUE(close) << what;
                QTest::mouseClick(close, Qt::LeftButton);
                break;
            }
            case Escape:
                form->activateWindow();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.data(), Qt::Key_Escape);
                break;
            case TabClose: {
                QTabBar* bar = Main->MainTabBar();
                auto* x = qobject_cast<QAbstractButton*>(bar->tabButton(0, QTabBar::RightSide));
                ASSERT_TRUE(x && x->isVisible()) << what;
                QTest::mouseClick(x, Qt::LeftButton);
                break;
            }
            }
            EXPECT_TRUE(testsupport::WaitFor([&] {
                Settle();
                return form.isNull() && Tabs() == 0 && ShownPages() == 0 && Main->MdiArea()->subWindowList().isEmpty();
            }, 3000)) << what << ": tabs " << Tabs() << ", shown pages " << ShownPages() << ", window "
                      << (form ? "still there" : "gone") << " " << Shown().toStdString();
            if (form) {
                // The window that stays would stand over the next one.
                delete form.data();
                Settle();
            }
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// Window > Close All and File > Close take every open trading window along, so that the company
// closes; nothing the windows held raises afterwards.
TEST_F(TradingWindowsClose, CloseAllAndFileCloseTakeEveryWindowAlong)
{
    Start();
    const QString purchase = QStringLiteral("Pembelian");
    ASSERT_EQ("", Choose({QStringLiteral("Aktivitas"), purchase, QStringLiteral("Permintaan Pembelian")}));
    ASSERT_EQ("", Choose({QStringLiteral("Daftar"), purchase, QStringLiteral("Pesanan Pembelian")}));
    ASSERT_EQ("", Choose({QStringLiteral("Daftar"), QStringLiteral("Penjualan"), QStringLiteral("Penerimaan Penjualan")}));
    ASSERT_EQ("", Choose({QStringLiteral("Daftar"), purchase, QStringLiteral("Faktur Pembelian")}));
    ASSERT_EQ(Tabs(), 4) << Shown().toStdString();
    ASSERT_EQ("", Choose({QStringLiteral("Jendela"), QStringLiteral("Tutup Semua")}));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return Tabs() == 0 && Main->MdiArea()->subWindowList().isEmpty();
    }, 3000)) << "tabs left: " << Tabs();

    ASSERT_EQ("", Choose({QStringLiteral("Aktivitas"), purchase, QStringLiteral("Permintaan Pembelian")}));
    ASSERT_EQ("", Choose({QStringLiteral("Daftar"), purchase, QStringLiteral("Faktur Pembelian")}));
    ASSERT_EQ(Tabs(), 2);
    // File > Close: "Close Data?" Yes, then the backup on closing declined.
    Scripted->Answer(mrYes);
    Scripted->Answer(mrNo);
    ASSERT_EQ("", Choose({QStringLiteral("Berkas"), QStringLiteral("Tutup/Keluar")}));
    EXPECT_TRUE(testsupport::WaitFor([&] {
        Settle();
        return !IsDatabaseConnected();
    }, 5000)) << "the company stays open; tabs " << Tabs();
    EXPECT_EQ(Tabs(), 0);
    EXPECT_TRUE(Main->MdiArea()->subWindowList().isEmpty());
    Settle();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// Enter in Account History's account box applies the account there and stays on that page: no
// other page of the main window comes up over it.
TEST_F(TradingWindowsClose, EnterInAccountHistorysAccountStaysOnItsPage)
{
    Start();
    GetRegisterShowPage()->ClearParams();
    GetRegisterShowPage()->ShowPage(QStringLiteral("TShowPage_GLHistory"));
    Settle();
    QPointer<TAnchestorForm> form = OnTop();
    ASSERT_TRUE(form && form->objectName() == QStringLiteral("frmGLHistory")) << Shown().toStdString();
    auto* account = form->findChild<QLineEdit*>(QStringLiteral("edtAccount"));
    ASSERT_TRUE(account && account->isVisible());
    const int tabs = Tabs();
    account->setFocus(Qt::MouseFocusReason);
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        ASSERT_TRUE(testsupport::ClerkKeyboard().Key(Qt::Key_End).Text(QStringLiteral("1")).Key(key).Type(5000));
        Settle();
        EXPECT_EQ(OnTop(), form.data()) << (OnTop() ? OnTop()->objectName().toStdString() : "");
        EXPECT_EQ(Tabs(), tabs);
        EXPECT_EQ(Main->MdiArea()->subWindowList().size(), 1);
        EXPECT_EQ(QApplication::focusWidget(), account);
    }
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// The reminder registers with the pages at the program's start-up: Ctrl+R of the Activities menu
// opens its own window, not the notice of a window to come.
TEST_F(TradingWindowsClose, TheReminderOpensItsOwnWindowFromItsShortcut)
{
    Start();
    ASSERT_EQ(ShownPages(), 0);
    QTest::keyClick(Main, Qt::Key_R, Qt::ControlModifier);
    ASSERT_TRUE(testsupport::WaitFor([this] { return OnTop() != nullptr; })) << Shown().toStdString();
    Settle();
    EXPECT_NE(qobject_cast<TfrmReminder*>(OnTop()), nullptr) << OnTop()->metaObject()->className();
    EXPECT_EQ(ShownPages(), 1);
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// A row of a trading list opens with a double click and with Enter as its Edit button opens it:
// as a page of the main window (its tab beside the list's), never as a window of its own.
TEST_F(TradingWindowsClose, AListRowOpensAsAPageOnDoubleClickAndEnter)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    {
        auto db = testsupport::OpenCompany(Company.Path());
        Exec(*db, "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)");
        Exec(*db, "update COMPANY set DEFAULTCURRENCYID = 1");
        Exec(*db, "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (20, 'V20', 1, 'CV Pemasok', 1)");
        for (const QString& sql : {
                 QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, DESCRIPTION) values (5, 'PO-5', '%1', 20, 'x')"),
                 QStringLiteral("insert into REQUISITION (REQID, REQNO, REQDATE, DESCRIPTION) values (6, 'RQ-6', '%1', 'x')"),
                 QStringLiteral("insert into JV (JVID, JVNUMBER, SOURCE, TRANSTYPE, TRANSDATE, TRANSDESCRIPTION) values "
                                "(7, 'JV-7', 'GL', 'JV', '%1', 'x')"),
                 QStringLiteral("insert into APCHEQ (CHEQUEID, SEQUENCENO, CHEQUEDATE, PAYMENTDATE, VENDORID, CHEQUEAMOUNT) "
                                "values (8, 'VP-8', '%1', '%1', 20, 0)"),
             })
            Exec(*db, sql.arg(today));
        db->Close();
    }
    Start();
    struct Case {
        const char* List;      // the list's page
        const char* Document;  // the name of the document window it opens
    };
    const Case cases[] = {
        {"TShowPage_ListPurchaseOrder", "frmPurchaseOrder"},
        {"TShowPage_ListRequisition", "frmRequisition"},
        {"TShowPage_ListJournalVoucher", "frmJV"},
        {"TShowPage_ListVendorPayment", "frmAPCheque"},
    };
    enum Way { DoubleClick, Enter };
    for (const Case& c : cases) {
        for (Way way : {DoubleClick, Enter}) {
            const std::string what = std::string(c.List) + (way == DoubleClick ? " by a double click" : " by Enter");
            GetRegisterShowPage()->ClearParams();
            GetRegisterShowPage()->ShowPage(QString::fromLatin1(c.List));
            Settle();
            QPointer<TAnchestorForm> list = OnTop();
            ASSERT_TRUE(list) << what << " " << Shown().toStdString();
            auto* grid = list->findChild<QAbstractItemView*>(QStringLiteral("DBGrid"));
            ASSERT_TRUE(grid && grid->isVisible() && grid->model()) << what;
            ASSERT_GE(grid->model()->rowCount(), 1) << what;
            const QModelIndex first = grid->model()->index(0, 1);
            const QPoint at = grid->visualRect(first).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
            if (way == DoubleClick) {
                QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            } else {
                grid->setFocus(Qt::MouseFocusReason);
                ASSERT_TRUE(testsupport::ClerkKeyboard().Key(Qt::Key_Return).Type(5000)) << what;
            }
            Settle();
            TAnchestorForm* document = OnTop();
            ASSERT_TRUE(document && document != list.data()) << what << " " << Shown().toStdString();
            EXPECT_EQ(document->objectName(), QLatin1String(c.Document)) << what;
            EXPECT_EQ(Tabs(), 2) << what;
            for (QWidget* w : QApplication::topLevelWidgets())
                EXPECT_FALSE(w->isVisible() && w != Main && qobject_cast<TAnchestorForm*>(w)) << what << " "
                                                                                               << w->objectName().toStdString();
            Main->CloseAllChildWindows();
            Settle();
            ASSERT_EQ(Tabs(), 0) << what;
        }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// A new sales invoice and a new purchase invoice, typed (the party and one line), closed each way a
// clerk closes a window: every way asks first and offers a way back; Batal keeps the window with
// what was typed.
TEST_F(TradingWindowsClose, ClosingATypedNewInvoiceAsksWithAWayBack)
{
    {
        auto db = testsupport::OpenCompany(Company.Path());
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)",
                 "update COMPANY set DEFAULTCURRENCYID = 1",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (10, 'C10', 0, 'PT Pelanggan', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (20, 'V20', 1, 'CV Pemasok', 1)",
                 "insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD, UNIT1, UNITPRICE, SUSPENDED) values "
                 "('A', 'Semen', 0, 'AVERAGE', 'PCS', 5000, 0)",
             })
            Exec(*db, sql);
        db->Close();
    }
    Start();
    enum Way { Button, Escape, FileClose, TabClose };
    struct Case {
        const char* Page;
        const char* Party;  // typed into the party box
    };
    const Case cases[] = {{"TShowPage_SalesInvoice", "C10"}, {"TShowPage_PurchaseInvoice", "V20"}};
    for (const Case& c : cases) {
        for (Way way : {Button, Escape, FileClose, TabClose}) {
            const std::string what = std::string(c.Page) + " closed by way " + std::to_string(int(way));
            Scripted.reset();
            Scripted = std::make_unique<testsupport::ScriptedDialogs>();
            GetRegisterShowPage()->ClearParams();
            GetRegisterShowPage()->SetIDText(QStringLiteral("-1"));
            GetRegisterShowPage()->ShowPage(QString::fromLatin1(c.Page));
            Settle();
            QPointer<TAnchestorForm> form = OnTop();
            ASSERT_TRUE(form) << what << " " << Shown().toStdString();
            QTableWidget* grid = nullptr;
            QWidget* party = nullptr;
            if (auto* sales = qobject_cast<TfrmSalesEntry*>(form.data())) {
                grid = sales->DBGrid1;
                party = sales->edtCustNo;
            } else if (auto* purchase = dynamic_cast<TfrmAPInvoice*>(form.data())) {
                grid = purchase->DBGrid2;
                party = purchase->cboVendor;
            }
            ASSERT_TRUE(grid && party) << what;
            party->setFocus();
            ASSERT_TRUE(testsupport::ClerkKeyboard().Text(QString::fromLatin1(c.Party)).Key(Qt::Key_Tab).Type(5000)) << what;
            grid->setFocus();
            grid->setCurrentCell(0, 0);
            ASSERT_TRUE(testsupport::ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(5000)) << what;
            // File > Close asks first whether to close the company: Ya; then the invoice asks.
            if (way == FileClose)
                Scripted->Answer(mrYes);
            for (int i = 0; i < 4; ++i)
                Scripted->Answer(mrCancel);
            switch (way) {
            case Button:
                if (QPushButton* close = CloseButton(form))
                    QTest::mouseClick(close, Qt::LeftButton);
                break;
            case Escape:
                party->setFocus();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : form.data(), Qt::Key_Escape);
                break;
            case FileClose:
                Choose({QStringLiteral("Berkas"), QStringLiteral("Tutup/Keluar")});
                break;
            case TabClose: {
                QTabBar* bar = Main->MainTabBar();
                auto* x = qobject_cast<QAbstractButton*>(bar->tabButton(0, QTabBar::RightSide));
                ASSERT_TRUE(x) << what;
                QTest::mouseClick(x, Qt::LeftButton);
                break;
            }
            }
            Settle();
            // The invoice's question offers Batal, answered so: the window stays with its line.
            bool offeredBack = false;
            for (const auto& q : Scripted->Questions())
                if (q.message == ProjectResourceString::MSG_CONFIRM_SAVE.Text())
                    offeredBack = (q.buttons & mbCancel) != 0;
            EXPECT_TRUE(offeredBack) << what;
            ASSERT_TRUE(form) << what;
            EXPECT_TRUE(form->isVisible()) << what;
            EXPECT_EQ(Tabs(), 1) << what;
            EXPECT_TRUE(IsDatabaseConnected()) << what;
            EXPECT_EQ(grid->item(0, 0) ? grid->item(0, 0)->text() : QString(), QStringLiteral("A")) << what;
            Scripted.reset();
            Scripted = std::make_unique<testsupport::ScriptedDialogs>();
            for (int i = 0; i < 4; ++i)
                Scripted->Answer(mrNo);
            Main->CloseAllChildWindows();
            Settle();
        }
    }
}

// Each page window opened from the menus has the keyboard where its form puts it, and a page
// brought back to the front by its tab gets back the box that had the keyboard when it was left.
TEST_F(TradingWindowsClose, APageOpensAndComesBackWithTheKeyboardInItsOwnBox)
{
    {
        auto db = testsupport::OpenCompany(Company.Path());
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        for (const QString& sql : {
                 QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (1, 'IDR', 1)"),
                 QStringLiteral("update COMPANY set DEFAULTCURRENCYID = 1"),
                 QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (20, 'V20', 1, 'CV Pemasok', 1)"),
                 QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')"),
                 QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, COSTMETHOD, UNIT1, UNITPRICE, SUSPENDED) values "
                                "('A', 'Semen', 0, 'AVERAGE', 'PCS', 5000, 0)"),
                 QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, DESCRIPTION, RATE) values "
                                "(5, 'PO-5', '%1', 20, 'x', 1)"),
                 QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, UNITPRICE, BRUTOUNITPRICE, "
                                "QTYRECV, CLOSED) values (5, 0, 'A', 10, 'PCS', 1, 4000, 4000, 0, 0)"),
             })
            Exec(*db, sql.arg(today));
        db->Close();
    }
    Start();
    struct Case {
        std::string What;
        std::function<std::string()> Open;  // what stood in the way, else empty
        const char* Box;                     // the control the window gives the keyboard to
    };
    const auto menu = [this](const QStringList& path) {
        return Case{path.join(QStringLiteral(" > ")).toStdString(), [this, path] { return Choose(path); }, nullptr};
    };
    const QString activities = QStringLiteral("Aktivitas");
    std::vector<Case> cases;
    cases.push_back(menu({activities, QStringLiteral("Pembelian"), QStringLiteral("Penerimaan Barang")}));
    cases.back().Box = "edtVendNo";
    // The order's "Penerimaan Barang": the receipt comes filled and waits for the delivery note's number.
    cases.push_back({"the receipt of order PO-5", [] {
                         TRegisterShowPage* pages = GetRegisterShowPage();
                         pages->ClearParams();
                         pages->SetIDText(QStringLiteral("-1"));
                         pages->Params().Int1 = 20;
                         pages->Params().Text1 = QStringLiteral("PO-5");
                         pages->ShowPage(QStringLiteral("TShowPage_ReceiptItem"));
                         Settle();
                         return std::string();
                     },
                     "editInvoiceNo"});
    cases.push_back(menu({QStringLiteral("Persiapan"), QStringLiteral("Preferensi")}));
    cases.back().Box = "lstSelection";
    cases.push_back(menu({activities, QStringLiteral("Penjualan"), QStringLiteral("Faktur Penjualan")}));
    cases.back().Box = "edtCustNo";
    cases.push_back(menu({activities, QStringLiteral("Buku Besar"), QStringLiteral("Bukti Jurnal Umum")}));
    cases.back().Box = "editTransDate";
    const auto focusName = [] {
        QWidget* f = QApplication::focusWidget();
        return f ? LayoutNameOf(f) : std::string("(none)");
    };
    // The control that has the keyboard is the box or lies inside it (a date box's edit).
    const auto hasKeyboard = [](QWidget* box) {
        QWidget* f = QApplication::focusWidget();
        return box && f && (f == box || box->isAncestorOf(f));
    };
    for (const Case& c : cases) {
        const std::string& what = c.What;
        ASSERT_EQ("", c.Open()) << what;
        Settle();
        TAnchestorForm* form = OnTop();
        ASSERT_TRUE(form) << what << " " << Shown().toStdString();
        QWidget* box = form->findChild<QWidget*>(QLatin1String(c.Box));
        ASSERT_TRUE(box) << what << " " << form->objectName().toStdString() << " tabs " << Tabs() << " " << Shown().toStdString();
        EXPECT_TRUE(hasKeyboard(box)) << what << ": the keyboard is in " << focusName();
    }
    // Back to the first page by its tab, after the keyboard was moved on there by Tab: the box
    // it had when the clerk left it has it again; and so for each page left with its own box.
    QTabBar* bar = Main->MainTabBar();
    ASSERT_EQ(bar->count(), int(cases.size()));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    Settle();
    ASSERT_TRUE(OnTop() && OnTop()->findChild<QWidget*>(QLatin1String(cases[0].Box)));
    QWidget* left = QApplication::focusWidget();
    ASSERT_TRUE(left && OnTop() && OnTop()->isAncestorOf(left)) << focusName();
    QTest::keyClick(left, Qt::Key_Tab);
    Settle();
    QPointer<QWidget> moved = QApplication::focusWidget();
    ASSERT_TRUE(moved && moved != left) << focusName();
    for (int round = 0; round < 2; ++round)
        for (int tab = 0; tab < bar->count(); ++tab) {
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            Settle();
            const std::string what = "tab " + std::to_string(tab) + " brought back";
            if (tab == 0)
                EXPECT_TRUE(moved && QApplication::focusWidget() == moved.data())
                    << what << ": the keyboard is in " << focusName() << ", not in " << (moved ? LayoutNameOf(moved) : "");
            else
                EXPECT_TRUE(hasKeyboard(OnTop() ? OnTop()->findChild<QWidget*>(QLatin1String(cases[tab].Box)) : nullptr))
                    << what << ": the keyboard is in " << focusName();
        }
    // the filled receipt and the one the vendor's box was left in: "not saved" declined
    Scripted->Answer(mrNo);
    Scripted->Answer(mrNo);
    Main->CloseAllChildWindows();
    Settle();
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

// Persiapan > Preferensi left with Batal (Alt+B), with nothing changed and with a box ticked:
// nothing is shown (the main window's look taken back shows the page again after its transaction
// is gone), the pages stay tabbed, the window goes.
TEST_F(TradingWindowsClose, PreferencesLeftWithBatalShowNothingAndKeepThePagesTabbed)
{
    Start();
    ASSERT_EQ("", Choose({QStringLiteral("Aktivitas"), QStringLiteral("Pembelian"), QStringLiteral("Permintaan Pembelian")}));
    enum Change { Nothing, TickABox };
    for (Change change : {Nothing, TickABox, Nothing}) {
        const std::string what = change == Nothing ? "nothing changed" : "a box ticked";
        ASSERT_EQ("", Choose({QStringLiteral("Persiapan"), QStringLiteral("Preferensi")})) << what;
        QPointer<TAnchestorForm> prefs = OnTop();
        ASSERT_TRUE(prefs && prefs->objectName() == QStringLiteral("frmPreference")) << what << " " << Shown().toStdString();
        if (change == TickABox) {
            auto* box = prefs->findChild<QAbstractButton*>(QStringLiteral("chkbackup"));
            ASSERT_TRUE(box && box->isVisible()) << what;
            box->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(testsupport::ClerkKeyboard().Key(Qt::Key_Space).Type(5000)) << what;
        }
        ASSERT_TRUE(testsupport::ClerkKeyboard().Key(Qt::Key_B, Qt::AltModifier).Type(5000)) << what;
        EXPECT_TRUE(testsupport::WaitFor([&] {
            Settle();
            return prefs.isNull() || !prefs->isVisible();
        }, 3000)) << what << ": the preferences stay";
        Settle();
        EXPECT_TRUE(Errors.isEmpty()) << what << ": " << Shown().toStdString();
        Errors.clear();
        EXPECT_TRUE(Main->MainTabBar()->isVisible()) << what;
        EXPECT_EQ(Tabs(), 1) << what;
        QMdiSubWindow* sub = Main->MdiArea()->activeSubWindow();
        EXPECT_TRUE(sub && sub->isMaximized()) << what;
    }
}

// The access keys of every menu of the main window as a clerk meets them: the menus open from the
// menu bar and each visible entry of a menu or sub-menu has a key of its own, in both languages
// (the letter alone lands on the entry, not on the first of several).
TEST_F(TradingWindowsClose, EveryEntryOfEveryMenuHasAnAccessKeyOfItsOwnInBothLanguages)
{
    Start();
    const auto faults = [this] { return MenuAccessKeyFaults(Main->findChild<QMenuBar*>()); };
    const struct {
        int Setting, Direction;
        const char* File;
    } languages[] = {{1, 2, "&Berkas"}, {0, 1, "&File"}};
    for (const auto& language : languages) {
        SaveLanguageSetting(language.Setting);
        PostMessage(Main->Handle(), WM_NV_LANGUAGE, 0, language.Direction);
        ASSERT_TRUE(testsupport::WaitFor([&] { return Main->findChild<QMenuBar*>()->actions().first()->text() == QLatin1String(language.File); }));
        Settle();
        EXPECT_EQ(faults().join(u'\n').toStdString(), "") << language.File;
    }
    SaveLanguageSetting(1);
    PostMessage(Main->Handle(), WM_NV_LANGUAGE, 0, 2);
    ASSERT_TRUE(testsupport::WaitFor([&] { return Main->findChild<QMenuBar*>()->actions().first()->text() == QLatin1String("&Berkas"); }));
    Settle();

    // The paths of the trading path typed as letters: Alt and the menu's letter, then one letter
    // per entry; the page of the last one comes up.
    const struct {
        const char* Keys;
        const char* Title;
    } paths[] = {
        {"dp", "Pelanggan [Tersaring]"}, {"do", "Pemasok [Tersaring]"},
        {"db", "Barang-barang [Tersaring]"},             {"dlp", "Pajak"},
        {"dsg", "Daftar Gudang"},            {"dss", "Stok Opname"},
        {"dsh", "Penyesuaian Harga Jual [Tersaring]"},
        {"aep", "Permintaan Baru"}, {"aes", "Pesanan Pembelian Baru"},
        {"aee", "Penerimaan Barang Baru"},   {"aef", "Faktur Pembelian Baru"},
        {"aeb", "Pembayaran Baru"}, {"aer", "Retur Pembelian Baru"},
        {"ajp", "Penawaran Penjualan Baru"}, {"ajs", "Pesanan Penjualan Baru"},
        {"ajg", "Pengiriman Barang Baru"},   {"ajf", "Faktur Penjualan Baru"},
        {"ajr", "Retur Penjualan Baru"},     {"aje", "Penerimaan Baru"},
        {"asm", "Pemindahan Barang Baru"},   {"ass", "Stok Opname Baru"},
    };
    for (const auto& path : paths) {
        const QString keys = QString::fromLatin1(path.Keys);
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : Main;
        QTest::keyClick(target, keys.at(0).toLatin1(), Qt::AltModifier);
        for (qsizetype i = 1; i < keys.size(); ++i) {
            ASSERT_TRUE(testsupport::WaitFor([] { return QApplication::activePopupWidget() != nullptr; })) << path.Keys << " at " << i;
            QTest::keyClick(QApplication::activePopupWidget(), keys.at(i).toLatin1());
            Settle();
        }
        EXPECT_TRUE(testsupport::WaitFor([] { return QApplication::activePopupWidget() == nullptr; })) << path.Keys;
        TAnchestorForm* form = OnTop();
        EXPECT_TRUE(form && form->windowTitle() == QLatin1String(path.Title))
            << path.Keys << ": " << (form ? form->windowTitle().toStdString() : Shown().toStdString());
        Main->CloseAllChildWindows();
        Settle();
    }
    EXPECT_TRUE(Errors.isEmpty()) << Shown().toStdString();
}

} // namespace shelltest
