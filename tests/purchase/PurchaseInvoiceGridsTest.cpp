// The purchase invoice window's line grids as the clerk works them with keys and the mouse: the
// unit price's cell opens the vendor's last prices, an expense is charged to projects of the
// first kind only while an item line takes any, and a down payment used is taken off the
// invoice from its grid's menu; PageDown from the down payments goes to the item lines.

#include "PurchaseFixture.h"

#include "core/PreferenceData.h"
#include "core/ProjectResourceString.h"
#include "purchase/APInvoiceForm.h"
#include "purchase/ExpensesOfBillForm.h"
#include "support/ClerkKeyboard.h"
#include "support/ModalWindow.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "ui/SalesHistoryForm.h"
#include "ui/SearchForms.h"

#include "vcl/Messages.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include <QtWidgets/QLineEdit>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTabWidget>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

class PurchaseInvoiceGridsTest : public PurchaseTest {
protected:
    void TearDown() override
    {
        PI.reset();
        PurchaseTest::TearDown();
    }
    void OpenInvoice(int id = -1)
    {
        PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, id, false);
        PI->show();
        PI->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(PI.get()));
    }
    // A new invoice of the vendor with its number typed.
    void OpenTypedInvoice(const QString& billNo)
    {
        OpenInvoice();
        PI->cboVendor->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Type(3000));
        PI->editInvoiceNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(billNo).Key(Qt::Key_Tab).Type(3000));
    }
    void TypeALineOfB()
    {
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
        ASSERT_EQ(PI->Module().LineCount(), 1);
    }
    QPoint CellCentre(QTableWidget* grid, int row, int column)
    {
        return grid->visualRect(grid->model()->index(row, column)).center();
    }

    ScriptedDialogs Dialogs;
    std::unique_ptr<TfrmAPInvoice> PI;
};

// The unit price's cell of a purchase invoice opens the vendor's last prices of the line's item,
// by Ctrl+Enter and by a double click, and the price picked is the line's.
TEST_F(PurchaseInvoiceGridsTest, TheUnitPriceCellOpensTheVendorsLastPrices)
{
    SavedInvoice("B", "1", "1900");
    const struct {
        const char* Way;
        bool DoubleClick;
    } ways[] = {{"double click", true}, {"Ctrl+Enter", false}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Way);
        OpenTypedInvoice(QStringLiteral("INV-PH"));
        TypeALineOfB();
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
        QString caption;
        WhenModalShown<TfrmSalesHistory>(PI.get(), [&](TfrmSalesHistory* d) {
            caption = d->windowTitle();
            d->btnOK->click();
        });
        PI->DBGrid2->scrollTo(PI->DBGrid2->model()->index(0, TfrmAPInvoice::ColPrice));
        if (way.DoubleClick) {
            // The clerk's click on the cell, then the double click.
            QTest::mouseClick(PI->DBGrid2->viewport(), Qt::LeftButton, {}, CellCentre(PI->DBGrid2, 0, TfrmAPInvoice::ColPrice));
            QTest::qWait(50);
        }
        if (way.DoubleClick)
            QTest::mouseDClick(PI->DBGrid2->viewport(), Qt::LeftButton, {}, CellCentre(PI->DBGrid2, 0, TfrmAPInvoice::ColPrice));
        else
            ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(5000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !caption.isEmpty(); }, 3000)) << "no price history opened";
        EXPECT_TRUE(caption.contains(QStringLiteral(":B, ")) && caption.endsWith(PI->cboVendor->currentText()))
            << caption.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return PI->Module().Line(0).BrutoUnitPrice == C("1900"); }, 3000));
        PI->Module().Cancel();
        PI.reset();
    }
}

// The project search of a line: an expense lists the projects of the first kind only, an item
// line both kinds.
TEST_F(PurchaseInvoiceGridsTest, AnExpensesProjectIsOfTheFirstKindAndAnItemLinesOfEither)
{
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED) "
                        "values (71, 'PR-0', 'Gudang', 0, 0, 0)"));
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT, SUSPENDED, FINISHED) "
                        "values (72, 'PR-1', 'Jembatan', 1, 0, 0)"));
    Commit();
    ScopedPreferences prefs(Q());
    GetPreferenceData()->MultiProject = true;
    OpenTypedInvoice(QStringLiteral("INV-PJ"));
    TypeALineOfB();
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("300")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);

    const auto listed = [&](QTableWidget* grid, int column) {
        QStringList numbers;
        bool shown = false;
        WhenModalShown<TfrmProjectSearch>(PI.get(), [&](TfrmProjectSearch* s) {
            shown = true;
            for (s->Query.First(); !s->Query.Eof(); s->Query.Next())
                numbers << s->Query.FieldByName(QStringLiteral("PROJECTNO"))->AsString().trimmed();
            s->reject();
        });
        grid->setFocus();
        grid->setCurrentCell(0, column);
        EXPECT_TRUE(ClerkKeyboard().Key(Qt::Key_Return, Qt::ControlModifier).Type(5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return shown; }, 3000)) << "no project search opened";
        QApplication::setActiveWindow(PI.get());
        QTest::qWait(50);
        return numbers;
    };
    const QStringList expense = listed(PI->DBGrid1, TfrmAPInvoice::ExpProject);
    EXPECT_TRUE(expense.contains(QStringLiteral("PR-0"))) << expense.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(expense.contains(QStringLiteral("PR-1"))) << expense.join(QLatin1Char(' ')).toStdString();
    PI->PageControl1->setCurrentWidget(PI->tsItems);
    const QStringList item = listed(PI->DBGrid2, TfrmAPInvoice::ColProject);
    EXPECT_TRUE(item.contains(QStringLiteral("PR-0")) && item.contains(QStringLiteral("PR-1")))
        << item.join(QLatin1Char(' ')).toStdString();
    PI->Module().Cancel();
}

// The down payment an invoice uses is taken off it from its grid's menu (its entry showing the
// grid's Ctrl+Del); PageDown from that grid goes to the item lines.
TEST_F(PurchaseInvoiceGridsTest, ADownPaymentUsedIsTakenOffFromItsGridsMenu)
{
    const int dpID = SavedDownPayment("1000");
    const int finalID = SavedInvoiceUsing(dpID, "600");

    OpenInvoice(finalID);
    ASSERT_EQ(PI->Module().DownPayments().size(), 1u);
    PI->PageControl1->setCurrentWidget(PI->tsUseDP);
    PI->dbgDPUsed->setFocus();
    PI->dbgDPUsed->setCurrentCell(0, 0);
    auto* menu = PI->findChild<QMenu*>(QStringLiteral("popDPUsed"));
    ASSERT_TRUE(menu) << "the down payments have no menu";
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* remove = menu->actions().front();
    EXPECT_EQ(remove->text(), QStringLiteral("Hapus")) << "a new installation speaks Indonesian";
    EXPECT_EQ(remove->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    auto* itemDelete = PI->findChild<QAction*>(QStringLiteral("DeleteLine1"));
    ASSERT_TRUE(itemDelete);
    EXPECT_EQ(itemDelete->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Delete));

    // PageDown: the item lines, on the empty line under them.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_PageDown).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->DBGrid2->hasFocus(); }, 3000));
    EXPECT_EQ(PI->PageControl1->currentWidget(), PI->tsItems);
    EXPECT_EQ(PI->DBGrid2->currentRow(), PI->Module().LineCount());

    // The menu's Delete, confirmed: the invoice uses no down payment, and its save stores that.
    PI->PageControl1->setCurrentWidget(PI->tsUseDP);
    PI->dbgDPUsed->setCurrentCell(0, 0);
    Dialogs.Answer(mrYes);
    Q_EMIT menu->aboutToShow();
    ASSERT_TRUE(remove->isEnabled());
    remove->trigger();
    EXPECT_TRUE(PI->Module().DownPayments().empty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APDPDET where APINVOICEID = %1").arg(finalID)), 0);
}

// The amount of a down payment used is typed in its grid's "Total DP" cell: Ctrl+S with the
// cell's editor open stores it, and the invoice owes what it leaves. Its invoice and order
// cells take no typing; an amount of nothing is refused and the row keeps its amount.
TEST_F(PurchaseInvoiceGridsTest, TheAmountOfADownPaymentUsedIsTypedInItsGrid)
{
    const int dpID = SavedDownPayment("1000");
    const int finalID = SavedInvoiceUsing(dpID, "600");

    OpenInvoice(finalID);
    ASSERT_EQ(PI->Module().DownPayments().size(), 1u);
    PI->PageControl1->setCurrentWidget(PI->tsUseDP);
    PI->dbgDPUsed->setFocus();
    // Typing over the down payment's invoice number changes nothing.
    PI->dbgDPUsed->setCurrentCell(0, TfrmAPInvoice::DPInvoiceNo);
    const QString dpNo = PI->dbgDPUsed->item(0, TfrmAPInvoice::DPInvoiceNo)->text();
    ASSERT_FALSE(dpNo.isEmpty());
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9")).Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(PI->dbgDPUsed->item(0, TfrmAPInvoice::DPInvoiceNo)->text(), dpNo);
    EXPECT_FALSE(PI->Module().IsModified());
    // Nothing used is refused, the row keeps its 600.
    Dialogs.Answer(mrOk);
    PI->dbgDPUsed->setFocus();
    PI->dbgDPUsed->setCurrentCell(0, TfrmAPInvoice::DPTotal);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Dialogs.Remaining(), 0) << "no refusal was shown";
    EXPECT_EQ(PI->Module().DownPayments().front().Amount, C("600"));
    // 400 typed, saved with Ctrl+S while the editor is open.
    PI->dbgDPUsed->setFocus();
    PI->dbgDPUsed->setCurrentCell(0, TfrmAPInvoice::DPTotal);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("400")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select BRUTOUNITPRICE from APDPDET where APINVOICEID = %1").arg(finalID)), C("400"));
    EXPECT_EQ(Read(QStringLiteral("select sum(BRUTOUNITPRICE) from APDPDET where DPID = %1").arg(dpID)), C("400"));
    EXPECT_EQ(Read(QStringLiteral("select OWING from APINV where APINVOICEID = %1").arg(finalID)),
              Read(QStringLiteral("select sum(BRUTOUNITPRICE * QUANTITY) from APITMDET where APINVOICEID = %1").arg(finalID)) -
                  C("400"));
    EXPECT_TRUE(PI->dbgDPUsed->item(0, TfrmAPInvoice::DPTotal)->text().startsWith(QStringLiteral("400")));
}

// The vendors the expenses may be charged to are the other active vendors: never the bill's own
// (which is owed the bill), and the one a stored bill charged, suspended since, still shows.
TEST_F(PurchaseInvoiceGridsTest, TheExpensesAreChargedToAnotherVendorOnly)
{
    constexpr int Carrier = 22;
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (22, 'P22', 1, "
                        "'Ekspedisi', 1)"));
    Commit();
    int charged = 0;
    {
        auto bill = Invoice({{"B", "1", "1000"}});
        bill->AppendExpense(QString(Accounts::FreightExpense), C("700"));
        bill->SetChargedVendorID(Carrier);
        bill->SetExpenseChargeToVendor(0, true);
        bill->SaveAndCommit();
        charged = bill->Header().APInvoiceID;
    }
    Exec(QStringLiteral("update PERSONDATA set SUSPENDED = 1 where ID = 22"));
    Commit();

    OpenInvoice(charged);
    EXPECT_EQ(PI->cboShipVend->currentData().toInt(), Carrier);
    EXPECT_LT(PI->cboShipVend->findData(Vendor), 0) << "the bill's own vendor is offered";
    PI.reset();

    OpenTypedInvoice(QStringLiteral("INV-OTHER"));
    ASSERT_EQ(PI->Module().Header().VendorID, Vendor);
    EXPECT_LT(PI->cboShipVend->findData(Vendor), 0) << "the bill's own vendor is offered";
    EXPECT_LT(PI->cboShipVend->findData(Carrier), 0) << "a suspended vendor is offered";
    EXPECT_GE(PI->cboShipVend->findData(DollarVendor), 0);
    PI->Module().Cancel();
}

// The item lines' price and amount, the expenses' amount and the down payments used show in the
// vendor's currency with its symbol; a price and an expense are edited as the bare number and
// read back exactly.
TEST_F(PurchaseInvoiceGridsTest, TheLinesExpensesAndDownPaymentsShowInTheVendorsCurrency)
{
    Exec(QStringLiteral("update CURRENCY set CURRENCYSYMBOL = 'Rp' where CURRENCYID = 1"));
    Commit();
    const auto shown = [](const char* v) -> QString { return QStringLiteral("Rp ") + FormatFloat(QStringLiteral("#,##0.####"), C(v).ToDouble()); };
    const QString point(FormatSettings().DecimalSeparator);
    OpenTypedInvoice(QStringLiteral("INV-RP"));
    TypeALineOfB();
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_Home).Key(Qt::Key_End, Qt::ShiftModifier).Text(QStringLiteral("1900") + point + QStringLiteral("5")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().Line(0).BrutoUnitPrice, C("1900.5"));
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColPrice)->text(), shown("1900.5"));
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColAmount)->text(), shown("3801"));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("1900") + point + QStringLiteral("5"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Escape).Type(3000));

    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("900")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    EXPECT_EQ(PI->DBGrid1->item(0, TfrmAPInvoice::ExpAmount)->text(), shown("900"));
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAmount);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Type(3000));
    editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("900"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_End).Text(QStringLiteral("1")).Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(PI->Module().Expense(0).Amount, C("9001"));
    EXPECT_EQ(PI->DBGrid1->item(0, TfrmAPInvoice::ExpAmount)->text(), shown("9001"));
    PI->Module().Cancel();
    PI.reset();

    // A down payment used: its total in the vendor's currency.
    const int dpID = SavedDownPayment("1000");
    const int finalID = SavedInvoiceUsing(dpID, "600");
    OpenInvoice(finalID);
    ASSERT_EQ(PI->Module().DownPayments().size(), 1u);
    EXPECT_EQ(PI->dbgDPUsed->item(0, TfrmAPInvoice::DPTotal)->text(), shown("600"));
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColPrice)->text(), shown("1000"));
}

// The vendor charged with the expenses shows once an expense line is ticked "To Othr Vndr"; a
// save without one is refused "Charged vendor must have a value!" with the clerk on it. The
// order and receipt columns show only for lines that came from one; the two marks of the
// expense lines only on a bill that is no other bill's expenses.
TEST_F(PurchaseInvoiceGridsTest, TheChargedVendorAndTheSourceColumnsShowWhereTheLinesHaveThem)
{
    OpenTypedInvoice(QStringLiteral("INV-CV"));
    TypeALineOfB();
    EXPECT_TRUE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColPO));
    EXPECT_TRUE(PI->DBGrid2->isColumnHidden(TfrmAPInvoice::ColRI));
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    EXPECT_FALSE(PI->DBGrid1->isColumnHidden(TfrmAPInvoice::ExpCharge));
    EXPECT_FALSE(PI->DBGrid1->isColumnHidden(TfrmAPInvoice::ExpAlloc));
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("300")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    EXPECT_FALSE(PI->cboShipVend->isVisible());
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpCharge);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_TRUE(PI->Module().Expense(0).ChargeToVendor);
    EXPECT_TRUE(PI->cboShipVend->isVisible());
    EXPECT_TRUE(PI->findChild<QWidget*>(QStringLiteral("lblChargeToVendor"))->isVisible());

    Dialogs.Answer(mrOk);
    PI->PageControl1->setCurrentWidget(PI->tsItems);
    PI->DBGrid2->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions()[0].message, MSG_PI_CHARGED_VENDOR_EMPTY.Text());
    EXPECT_EQ(PI->PageControl1->currentWidget(), PI->tsExpenses);
    EXPECT_TRUE(PI->cboShipVend->hasFocus());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);

    // Unticked, the vendor charged goes from sight again.
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpCharge);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Space).Type(3000));
    ASSERT_FALSE(PI->Module().Expense(0).ChargeToVendor);
    EXPECT_FALSE(PI->cboShipVend->isVisible());
    PI->Module().Cancel();
}

// The expenses-of-bill dialog keeps its own size and shows its title without title-bar buttons.
TEST_F(PurchaseInvoiceGridsTest, TheExpensesOfBillDialogKeepsItsSizeWithoutTitleBarButtons)
{
    OpenTypedInvoice(QStringLiteral("INV-EB"));
    TfrmExpensesOfBill dialog(PI.get(), Db.get(), PI->Module());
    dialog.AfterConstruction();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    const Qt::WindowFlags flags = dialog.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                        Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags.testFlag(button)) << int(button);
    dialog.close();
    PI->Module().Cancel();
}

// The expenses-of-bill dialog opens centred on the main window, not on the entry window.
TEST_F(PurchaseInvoiceGridsTest, TheExpensesOfBillDialogOpensCentredOnTheMainWindow)
{
    QWidget main;
    main.setObjectName(QStringLiteral("frmMain"));
    main.setGeometry(40, 60, 1000, 700);
    const HWND handle = RegisterWindow(&main, [](const TMessageEvent&) {});
    SetMainWindowHandle(handle);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    OpenTypedInvoice(QStringLiteral("INV-EC"));
    // The command waits for an expense of the bill.
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("300")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    ASSERT_TRUE(PI->btnExpensesofBill->isEnabled());
    PI->move(500, 400);
    QPoint centre, mainCentre = main.frameGeometry().center();
    QTimer::singleShot(0, [&] {
        auto* dialog = PI->findChild<TfrmExpensesOfBill*>();
        if (dialog && QTest::qWaitForWindowExposed(dialog))
            centre = dialog->frameGeometry().center();
        if (dialog)
            dialog->reject();
    });
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    PI->btnExpensesofBill->click();
    SetMainWindowHandle(0);
    UnregisterWindow(handle);
    EXPECT_LE((centre - mainCentre).manhattanLength(), 2) << centre.x() << "," << centre.y();
    PI->Module().Cancel();
}

// The keys a cell takes, typed over a line as the clerk types them (a key on the cell, then
// Enter): the tax cell takes the company's tax letters only, upper-cased; the discount cell its
// expression's characters only; the unit is chosen from its list, never typed. A refused key
// leaves the cell as it was.
TEST_F(PurchaseInvoiceGridsTest, ACellTakesOnlyTheKeysItsFieldAllows)
{
    OpenTypedInvoice(QStringLiteral("INV-KEYS"));
    TypeALineOfB();
    const struct {
        const char* Typed;
        int Column;
        const char* Expected;
    } cases[] = {
        {"a", TfrmAPInvoice::ColTax, "P"},       // no tax of the company has the letter A
        {"l", TfrmAPInvoice::ColTax, "L"},       // its second tax, upper-cased
        {"pl", TfrmAPInvoice::ColTax, "PL"},
        {"x", TfrmAPInvoice::ColDiscount, ""},
        {"5", TfrmAPInvoice::ColDiscount, "5"},
        {"Z", TfrmAPInvoice::ColUnit, "M3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Typed) + " in column " + std::to_string(c.Column));
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, c.Column);
        ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(c.Typed)).Key(Qt::Key_Return).Type(5000));
        QTest::qWait(50);
        ASSERT_EQ(PI->Module().LineCount(), 1);
        const TAPInvoiceLine& l = PI->Module().Line(0);
        const QString held = c.Column == TfrmAPInvoice::ColTax        ? l.TaxCodes
                             : c.Column == TfrmAPInvoice::ColDiscount ? l.ItemDiscPC
                                                                      : l.ItemUnit;
        EXPECT_EQ(held, QString::fromLatin1(c.Expected)) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(PI->DBGrid2->item(0, c.Column)->text(), QString::fromLatin1(c.Expected));
    }
    PI->Module().Cancel();
}

} // namespace
