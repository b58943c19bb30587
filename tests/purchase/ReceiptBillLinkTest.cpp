// A receipt's line names the bill that took the last of it (BILLID), whatever changes it: bills
// saved, changed and deleted, and returns of the receipt. While some of a line is still to be
// billed it names none, and the receipt can make a further invoice; once every line is taken,
// "Make Invoice" is refused and "Show Bill" opens the bill the line names.

#include "ReturnFixture.h"

#include "core/ProjectResourceString.h"
#include "purchase/APInvoiceForm.h"
#include "ui/ShowPage.h"
#include "support/ScriptedDialogs.h"

#include <QtGui/QAction>
#include <QtCore/QTimer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

using namespace ProjectResourceString;
using namespace purchasetest;
using namespace testsupport;

namespace {

class ReceiptBillLinkTest : public ReturnTest {
protected:
    // The BILLID of each line of the receipt, by SEQ (0: none).
    std::vector<int> BillIDs(int riID)
    {
        Commit();
        std::vector<int> ids;
        ExecSQLValues(Q(), QStringLiteral("select coalesce(BILLID, 0) from APITMDET where APINVOICEID = ? order by SEQ"),
                      {riID});
        for (; !Q().Eof(); Q().Next())
            ids.push_back(Q().Fields(0).AsInteger());
        Q().Close();
        return ids;
    }
    // A bill of the receipt taking the quantities given of its lines (by the lines' order on the
    // bill as copied; an empty text drops the line); its ID.
    int Bill(int riID, std::vector<const char*> quantities)
    {
        auto dm = Module();
        dm->CopyReceiveItem(riID);
        for (int i = int(quantities.size()) - 1; i >= 0; --i) {
            if (!*quantities[size_t(i)])
                dm->DeleteLine(i);
            else
                dm->SetLineQuantity(i, C(quantities[size_t(i)]));
        }
        dm->SaveAndCommit();
        return dm->Header().APInvoiceID;
    }
    bool Unbilled(int riID) { return Module(riID, true)->HasUnbilledLines(); }
};

} // namespace

TEST_F(ReceiptBillLinkTest, AReceiptLineNamesTheBillThatTookTheLastOfIt)
{
    auto ri = Invoice({{"A", "10", "1000"}, {"B", "5", "2000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    EXPECT_EQ(BillIDs(riID), (std::vector<int>{0, 0}));
    EXPECT_TRUE(Unbilled(riID));

    // Part of A: nothing is billed in full yet.
    const int first = Bill(riID, {"4", ""});
    EXPECT_EQ(BillIDs(riID), (std::vector<int>{0, 0}));
    // The rest of both lines: the second bill took the last of each.
    const int second = Bill(riID, {"6", "5"});
    EXPECT_EQ(BillIDs(riID), (std::vector<int>{second, second}));
    EXPECT_FALSE(Unbilled(riID));
    // The first bill's line is the bill's own: it names no bill.
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and BILLID is null").arg(first)), 1);

    // The second bill takes one piece of A less: A has one left to bill.
    {
        auto dm = Module(second);
        ASSERT_EQ(dm->Line(0).ItemNo, QStringLiteral("A"));
        dm->SetLineQuantity(0, C("5"));
        dm->SaveAndCommit();
    }
    EXPECT_EQ(BillIDs(riID), (std::vector<int>{0, second}));
    EXPECT_TRUE(Unbilled(riID));
    // That piece goes back to the vendor: A is taken whole again, its last bill the second.
    SavedReturn(riID, 1, "1");
    EXPECT_EQ(BillIDs(riID), (std::vector<int>{second, second}));
    EXPECT_FALSE(Unbilled(riID));

    // The second bill deleted: what it billed is to be billed again.
    {
        TdmAPInvoices list(nullptr, false, Clerk, nullptr, Db.get());
        list.ConnectDatabase();
        list.DeleteInvoice(second);
    }
    EXPECT_EQ(BillIDs(riID), (std::vector<int>{0, 0}));
    EXPECT_TRUE(Unbilled(riID));
    // A receipt written again (as a bill re-pricing it writes it) keeps what its lines' bills say.
    const int third = Bill(riID, {"5", "5"});
    EXPECT_EQ(BillIDs(riID), (std::vector<int>{third, third}));
    {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, true, Clerk, nullptr, Db.get());
        dm->IsInternalUpdate = true;
        dm->ConnectDatabase();
        dm->OpenInvoice(riID);
        dm->SetLinePrice(1, C("2100"));
        dm->SaveAndCommit();
    }
    EXPECT_EQ(BillIDs(riID), (std::vector<int>{third, third}));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// What bills and returns took of a received line stays on it: a program writing the receipt
// again (as a bill re-pricing it does) cannot lower the line below what its bills took, nor
// below what its bills and returns took together; a bill's line keeps the received line's
// control quantity.
TEST_F(ReceiptBillLinkTest, WhatBillsAndReturnsTookOfALineStaysOnIt)
{
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    const int bill = Bill(riID, {"4"});
    SavedReturn(riID, 1, "2");
    const auto internal = [&] {
        auto dm = std::make_unique<TdmAPInvoice>(nullptr, true, Clerk, nullptr, Db.get());
        dm->IsInternalUpdate = true;
        dm->ConnectDatabase();
        dm->OpenInvoice(riID);
        return dm;
    };
    const struct {
        const char* Quantity;
        QString Message;
    } cases[] = {
        {"3", MSG_PI_QTY_BELOW_BILLED.Text()},
        {"5", Format(MSG_PI_QTY_BELOW_RETURNED_BILLED.Text(), {6.0})},
        {"6", QStringLiteral("<no error>")},
    };
    for (const auto& c : cases) {
        auto dm = internal();
        QString focused;
        dm->OnDBGrid2Focus = [&](const QString& field) { focused = field; };
        EXPECT_EQ(MessageOf([&] { dm->SetLineQuantity(0, C(c.Quantity)); }), c.Message) << c.Quantity;
        EXPECT_EQ(focused, c.Message == QStringLiteral("<no error>") ? QString() : QStringLiteral("QUANTITY")) << c.Quantity;
        EXPECT_EQ(dm->Line(0).Quantity, c.Message == QStringLiteral("<no error>") ? C(c.Quantity) : C("10")) << c.Quantity;
    }
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APITMDET where APINVOICEID = %1").arg(riID)), C("10"));

    auto billed = Module(bill);
    const Currency control = billed->Line(0).QtyControl;
    EXPECT_EQ(MessageOf([&] { billed->SetLineQtyControl(0, control + C("1")); }), MSG_PI_QTYCONTROL_FIXED.Text());
    EXPECT_EQ(billed->Line(0).QtyControl, control);
    EXPECT_FALSE(billed->IsModified());
}

// In the receive item's window: "Make Invoice" opens a new invoice while a line has something
// left to bill, and is refused once the bills took everything; "Show Bill" opens the bill that
// took the last of the line.
TEST_F(ReceiptBillLinkTest, MakeInvoiceAndShowBillFollowTheBillOfEachLine)
{
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    Bill(riID, {"4"});

    ScriptedDialogs dialogs;
    std::vector<std::pair<QString, QString>> opened;
    const auto open = [&] {
        auto form = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, riID, true);
        form->OpenPage = [&](const QString& page, const QString& idText, const TParamData&) {
            opened.emplace_back(page, idText);
        };
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
        return form;
    };
    {
        auto form = open();
        form->btnMakeInvoice->click();
        ASSERT_EQ(opened.size(), 1u) << dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(opened[0].first, QStringLiteral("TShowPage_PurchaseInvoice"));
        EXPECT_EQ(opened[0].second, QStringLiteral("-1"));
    }
    const int last = Bill(riID, {"6"});
    opened.clear();
    {
        auto form = open();
        dialogs.Answer(mrOk);
        form->btnMakeInvoice->click();
        EXPECT_TRUE(opened.empty());
        ASSERT_EQ(dialogs.Questions().size(), 1u);
        EXPECT_TRUE(dialogs.Questions()[0].message.contains(form->Module().Header().SequenceNo))
            << dialogs.Questions()[0].message.toStdString();
        // Both bills are listed; the line names the last.
        form->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
        Q_EMIT form->popItem->aboutToShow();
        ASSERT_TRUE(form->ShowBill1->isVisible());
        ASSERT_NE(form->ShowBill1->menu(), nullptr);
        const QList<QAction*> bills = form->ShowBill1->menu()->actions();
        ASSERT_EQ(bills.size(), 2);
        bills.back()->trigger();
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].second, QString::number(last));
    }
    EXPECT_EQ(BillIDs(riID), (std::vector<int>{last}));
}

// A bill's line of a receive item keeps the serial numbers the receipt took in: its menu offers
// no serial-number entry, and Ctrl+O opens none; a line of its own of the same item does.
TEST_F(ReceiptBillLinkTest, ABillsLineOfAReceiptTakesNoSerialNumbersOfItsOwn)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO = 'B'"));
    Commit();
    auto ri = Invoice({{"B", "2", "2000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    const int bill = Bill(riID, {"2"});
    auto form = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, bill, false);
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    ASSERT_EQ(form->Module().LineCount(), 1);
    ASSERT_EQ(form->Module().Line(0).RIID, riID);
    form->DBGrid2->setFocus();
    form->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    Q_EMIT form->popItem->aboutToShow();
    EXPECT_FALSE(form->SerialNo1->isEnabled());
    bool asked = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            asked = true;
            modal->close();
        }
    });
    watcher.start(20);
    QTest::keyClick(form->DBGrid2, Qt::Key_O, Qt::ControlModifier);
    QTest::qWait(200);
    EXPECT_FALSE(asked);
    // A line of the bill's own.
    const int own = form->Module().AppendLine(QStringLiteral("B"));
    form->DBGrid2->setCurrentCell(own, TfrmAPInvoice::ColItem);
    Q_EMIT form->popItem->aboutToShow();
    EXPECT_TRUE(form->SerialNo1->isEnabled());
    watcher.stop();
    form->Module().Cancel();
}

// A purchase invoice that bills a receipt of goods is stored as a bill (BILL 1); one without
// such a line, and the receipt itself, as none; a bill whose receipt lines are all taken off
// again is none any more.
TEST_F(ReceiptBillLinkTest, AnInvoiceBillingAReceiptIsStoredAsABill)
{
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    const int plain = SavedInvoice("B", "1", "500");
    const int bill = Bill(riID, {"4"});
    const auto billOf = [&](int id) {
        return Rows(QStringLiteral("select coalesce(BILL, -1) from APINV where APINVOICEID = %1").arg(id));
    };
    EXPECT_EQ(billOf(bill), 1);
    EXPECT_EQ(billOf(plain), 0);
    EXPECT_EQ(billOf(riID), 0);
    {
        auto dm = Module(bill);
        EXPECT_TRUE(dm->IsBill());
        dm->AppendLine(QStringLiteral("B"));
        dm->SetLineQuantity(1, C("1"));
        dm->SetLinePrice(1, C("500"));
        dm->DeleteLine(0);
        EXPECT_FALSE(dm->IsBill());
        dm->SaveAndCommit();
    }
    Commit();
    EXPECT_EQ(billOf(bill), 0);
}

// A receipt billed in parts: the first bill offers the receipt's price; a later one the price,
// discount and tax codes the line's latest earlier bill billed it at.
TEST_F(ReceiptBillLinkTest, ALaterBillOffersTheLatestBilledPriceOfTheLine)
{
    Exec(QStringLiteral("insert into DEFACCNT (NAME, GLACCOUNT) values ('DIFFUNBILLED', '5101')"));
    Commit();
    auto ri = Invoice({{"A", "10", "1000"}}, Vendor, true);
    ri->SaveAndCommit();
    const int riID = ri->Header().APInvoiceID;
    ri.reset();
    {
        auto first = Module();
        first->CopyReceiveItem(riID);
        ASSERT_EQ(first->LineCount(), 1);
        EXPECT_EQ(first->Line(0).BrutoUnitPrice, C("1000"));
        first->SetLineQuantity(0, C("4"));
        first->SetLinePrice(0, C("1200"));
        first->SetLineDiscount(0, QStringLiteral("5"));
        first->SaveAndCommit();
    }
    auto second = Module();
    second->CopyReceiveItem(riID);
    ASSERT_EQ(second->LineCount(), 1);
    EXPECT_EQ(second->Line(0).Quantity, C("6"));
    EXPECT_EQ(second->Line(0).BrutoUnitPrice, C("1200"));
    EXPECT_EQ(second->Line(0).ItemDiscPC, QStringLiteral("5"));
    second->Cancel();
}
