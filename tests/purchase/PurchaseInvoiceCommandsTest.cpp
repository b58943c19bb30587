// The purchase invoice window's commands worked as a clerk works them on a new (Indonesian)
// installation: lines taken from an open purchase order and from a receive item through the
// choice dialog (refused before the bill's number is typed); the invoice kept as a memorized
// transaction and a new one filled from it; the serial numbers and the last purchase price of a
// line through the item grid's menu; the journal; the paid stamp; recurring refused where it
// does not belong.

#include "PurchaseFixture.h"

#include "core/DatabaseDM.h"
#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "ledger/MemorizeDetailForm.h"
#include "inventory/InsertSNForm.h"
#include "inventory/ItemSearchForm.h"
#include "ui/SalesHistoryForm.h"
#include "ui/SearchForms.h"
#include "purchase/APInvoiceForm.h"
#include "support/ClerkKeyboard.h"
#include "support/CompanyFixture.h"
#include "support/ModalWindow.h"
#include "support/PlayedSounds.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "ui/NvActivitiesForm.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Messages.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QCursor>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace purchasetest;
using namespace testsupport;

namespace {

class PurchaseInvoiceCommandsTest : public PurchaseTest {
protected:
    void SetUp() override
    {
        PurchaseTest::SetUp();
        Exec(QStringLiteral("update ITEM set PTAXCODES = 'P' where ITEMNO in ('A', 'B')"));
        Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, RATE, POAMOUNT) values (3, 'PO-3', '2026-03-01', "
                            "20, 1, 50000)"));
        Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, ITEMUNIT, UNITRATIO, BRUTOUNITPRICE, TAXCODES, "
                            "QTYRECV, CLOSED) values (3, 1, 'A', 10, 'PCS', 1, 5000, 'P', 0, 0)"));
        // The clerk enters serial numbers and makes new ones.
        Exec(QStringLiteral("update USERS set ENTERSERIALNUMBER = 1, CREATESERIALNUMBER = 1 where USERID = 1"));
        Commit();
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        SetSerialNumberEntryHook({});
        ActivityFormServices().PreviewReportPage = {};
        PI.reset();
        Program.reset();
        Messages.RestoreLanguage();
        PurchaseTest::TearDown();
    }
    void OpenInvoice(int id = -1, bool receiveItem = false)
    {
        PI = std::make_unique<TfrmAPInvoice>(nullptr, Db.get(), Clerk, id, receiveItem);
        PI->show();
        PI->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(PI.get()));
    }
    // The vendor and (when given) the bill's number, typed.
    void TypeHeader(const char* billNo)
    {
        PI->cboVendor->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("P20")).Type(3000));
        ASSERT_EQ(PI->Module().Header().VendorID, Vendor);
        if (!*billNo)
            return;
        PI->editInvoiceNo->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(billNo)).Key(Qt::Key_Tab).Type(3000));
    }
    // Runs work on the modal window of the class once it is shown (the call that shows it
    // follows).
    template <class W>
    void WhenShown(std::function<void(W*)> work)
    {
        WhenModalShown<W>(PI.get(), std::move(work));
    }
    // Ticks the entries of the choice dialog whose first column shows one of the captions
    // given, then OK.
    void TickWhenShown(QStringList captions, bool* listed = nullptr)
    {
        WhenShown<TfrmChooseInvoice>([captions, listed](TfrmChooseInvoice* d) {
            int found = 0;
            for (int i = 0; i < d->RowCount(); ++i) {
                if (captions.contains(d->Cell(i, 0))) {
                    d->SetTicked(i, true);
                    ++found;
                }
            }
            if (listed)
                *listed = found == captions.size();
            d->BitBtn1->click();
        });
    }

    // The serial-number entry as the clerk keys it once it is shown: each number (a batch's
    // quantity typed first), then OK or Cancel. Counts the entries shown.
    void KeySerialsWhenShown(std::vector<std::pair<QString, QString>> numbers, bool ok = true)
    {
        if (!Program)
            Program = std::make_unique<Connection>(Db.get());
        SetSerialNumberEntryHook([this, numbers, ok](TfrmInsertSN& f) {
            f.show();
            f.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
            ++EntriesShown;
            EntryTitles << f.windowTitle();
            for (const auto& [number, quantity] : numbers) {
                if (!quantity.isEmpty()) {
                    f.edtQuantity->setFocus();
                    f.edtQuantity->selectAll();
                    EXPECT_TRUE(ClerkKeyboard().Text(quantity).Type(3000));
                }
                f.edtSN->setFocus();
                EXPECT_TRUE(ClerkKeyboard().Text(number).Key(Qt::Key_Return).Type(5000));
            }
            EntryRows = f.DBGrid1->rowCount();
            (ok ? f.btnOK : f.btnCancel)->click();
            return f.ModalResult();
        });
    }
    // A new invoice of the vendor with one line of the item, quantity typed, the grid on it.
    void TypeSerialLine(const char* billNo, const char* item, const char* qty)
    {
        OpenInvoice();
        TypeHeader(billNo);
        QApplication::setActiveWindow(PI.get());
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
        ASSERT_TRUE(ClerkKeyboard().Text(QString::fromLatin1(item)).Key(Qt::Key_Tab).Text(QString::fromLatin1(qty))
                        .Key(Qt::Key_Return).Type(5000));
        ASSERT_EQ(PI->Module().LineCount(), 1);
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    }
    // The numbers of the item and where they stand, as committed.
    int CommittedNumbers(const char* item)
    {
        Commit();
        return Rows(QStringLiteral("select count(*) from SERIALNUMBERS where ITEMNO = '%1'").arg(QLatin1String(item)));
    }
    int CommittedHistoryRows()
    {
        Commit();
        return Rows(QStringLiteral("select count(*) from SNHISTORY"));
    }

    // The entry works on the program's company connection as the signed-in clerk.
    struct Connection {
        TdmDatabase Dm;
        explicit Connection(TIBDatabase* db)
        {
            Dm.NvDatabase()->Firebird()->AdoptDatabase(db);
            SetDatabaseDM(&Dm);
            SetCurrentUserID(Clerk);
        }
        ~Connection()
        {
            Dm.NvDatabase()->Firebird()->DetachDatabase();
            SetDatabaseDM(nullptr);
        }
    };

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    std::unique_ptr<Connection> Program;
    std::unique_ptr<TfrmAPInvoice> PI;
    int EntriesShown = 0;
    int EntryRows = 0;  // the numbers the entry showed on the line when the clerk closed it
    QStringList EntryTitles;
};

} // namespace

// Lines from the open order: refused until the bill's number is typed, then the order's line
// comes in with what it has not received; the save receives it on the order.
TEST_F(PurchaseInvoiceCommandsTest, AnOpenOrderAndAReceiveItemAreBilledFromTheChoiceDialog)
{
    OpenInvoice();
    TypeHeader("");
    Dialogs.Answer(mrOk);
    PI->mnuSelectPO->trigger();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_TRUE(Dialogs.Questions()[0].message.contains(QStringLiteral("No. Faktur"))) << Dialogs.Questions()[0].message.toStdString();
    EXPECT_EQ(PI->Module().LineCount(), 0);

    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-77")).Key(Qt::Key_Tab).Type(3000));
    bool listed = false;
    TickWhenShown({QStringLiteral("PO-3")}, &listed);
    PI->btnSelectData->click();
    EXPECT_TRUE(listed);
    ASSERT_EQ(PI->Module().LineCount(), 1);
    EXPECT_EQ(PI->Module().Line(0).ItemNo, QStringLiteral("A"));
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("10"));
    EXPECT_EQ(PI->Module().Line(0).POID, 3);
    EXPECT_EQ(PI->DBGrid2->item(0, TfrmAPInvoice::ColPO)->text(), QStringLiteral("PO-3"));
    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select QTYRECV from PODET where POID = 3")), C("10"));
    PI.reset();

    // A receive item of the vendor billed through "Select RI".
    int riID = 0;
    {
        auto ri = Invoice({{"B", "3", "2000"}}, Vendor, true);
        ri->SaveAndCommit();
        riID = ri->Header().APInvoiceID;
    }
    OpenInvoice();
    TypeHeader("INV-78");
    const QString number = [&] {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        return SelectText(q, QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = ?"), {riID});
    }();
    TickWhenShown({number}, &listed);
    PI->mnuSelectRI->trigger();
    EXPECT_TRUE(listed);
    ASSERT_EQ(PI->Module().LineCount(), 1);
    EXPECT_EQ(PI->Module().Line(0).RIID, riID);
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("3"));
    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select OUTSTANDINGRI from APINV where APINVOICEID = %1").arg(riID)), Currency());
    ExpectBooksBalance();
}

// The saved invoice is kept as a memorized transaction; a new invoice takes its lines from it.
TEST_F(PurchaseInvoiceCommandsTest, AMemorizedInvoiceFillsANewOne)
{
    OpenInvoice();
    TypeHeader("INV-1");
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    bool memorized = false;
    WhenShown<TfrmMemorizeDetail>([&](TfrmMemorizeDetail* d) {
        d->edtMemorizeNo->setFocus();
        ClerkKeyboard().Text(QStringLiteral("MEM-B")).Type(3000);
        d->edtDescription->setPlainText(QStringLiteral("Two of B"));
        d->btnOK->click();
        memorized = true;
    });
    PI->mnuMemorize->trigger();
    EXPECT_TRUE(memorized);
    EXPECT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from MEMORIZEDETAIL where MEMORIZENO = 'MEM-B'")), 1);
    PI.reset();

    OpenInvoice();
    TypeHeader("");
    bool listed = false;
    TickWhenShown({QStringLiteral("MEM-B")}, &listed);
    PI->mnuGetMemorize->trigger();
    EXPECT_TRUE(listed);
    ASSERT_EQ(PI->Module().LineCount(), 1);
    EXPECT_EQ(PI->Module().Line(0).ItemNo, QStringLiteral("B"));
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("2"));
}

// Serial numbers typed into their dialog from the item grid's menu; the last purchase price of
// the item from the vendor picked from its history.
TEST_F(PurchaseInvoiceCommandsTest, SerialNumbersAndTheLastPriceComeThroughTheItemMenu)
{
    SavedInvoice("A", "1", "3100");
    Exec(QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO = 'B'"));
    Commit();
    OpenInvoice();
    TypeHeader("INV-2");
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("1")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    bool shown = false;
    WhenShown<TfrmSalesHistory>([&](TfrmSalesHistory* d) {
        shown = d->grdPrice->rowCount() == 1;
        d->btnOK->click();
    });
    Q_EMIT PI->popItem->aboutToShow();
    ASSERT_TRUE(PI->PurchasePriceHistory1->isEnabled());
    EXPECT_FALSE(PI->SerialNo1->isEnabled());
    PI->PurchasePriceHistory1->trigger();
    EXPECT_TRUE(shown);
    EXPECT_EQ(PI->Module().Line(0).BrutoUnitPrice, C("3100"));

    QApplication::setActiveWindow(PI.get());
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 2);
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    Q_EMIT PI->popItem->aboutToShow();
    ASSERT_TRUE(PI->SerialNo1->isEnabled());
    KeySerialsWhenShown({{QStringLiteral("SN-1"), {}}, {QStringLiteral("  SN-2  "), {}}});
    PI->SerialNo1->trigger();
    EXPECT_EQ(EntriesShown, 1);
    EXPECT_EQ(PI->Module().Line(1).Serials, (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2")}));
    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERS where ITEMNO = 'B'")), 2);
    ShotOfWindow(PI.get(), "purchase-invoice-commands");
}

// The journal of the invoice; the stamp of a paid invoice; recurring refused on a receive item
// and on an invoice that has its schedule already.
TEST_F(PurchaseInvoiceCommandsTest, TheJournalThePaidStampAndRecurringRefusals)
{
    const int bill = SavedInvoice("A", "1", "1000");
    {
        auto pay = Payment();
        pay->TogglePayment(bill);
        pay->SaveAndCommit();
    }
    OpenInvoice(bill);
    EXPECT_TRUE(PI->ImagePaid->isVisible());
    EXPECT_EQ(PI->ImagePaid->text(), QStringLiteral("LUNAS"));
    QStringList filters;
    ActivityFormServices().PreviewReportPage = [&](const QString&, const QStringList& l) { filters = l; };
    PI->btnJurnal->click();
    EXPECT_TRUE(filters.join(QLatin1Char('\n')).contains(QStringLiteral("APINV"))) << filters.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(filters.join(QLatin1Char('\n')).contains(PI->Module().Header().SequenceNo));

    Exec(QStringLiteral("update APINV set RECURRINGID = 9 where APINVOICEID = %1").arg(bill));
    Commit();
    PI.reset();
    OpenInvoice(bill);
    Dialogs.Answer(mrOk);
    PI->RecurringButton->click();
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_TRUE(Dialogs.Questions()[0].message.contains(QStringLiteral("Berulang"))) << Dialogs.Questions()[0].message.toStdString();
    PI.reset();

    OpenInvoice(-1, true);
    EXPECT_FALSE(PI->RecurringButton->isVisible());
    EXPECT_FALSE(PI->ImagePaid->isVisible());
}

// A bill another user holds is not made recurring: refused "Can not edit! Invoice: %s is being
// edited" with its number; once that user lets it go, the schedule is made (the hold of the
// check itself is let go again: the other user can change the bill).
TEST_F(PurchaseInvoiceCommandsTest, ABillAnotherUserHoldsIsNotMadeRecurring)
{
    const int bill = SavedInvoice("A", "1", "1000");
    auto other = testsupport::OpenCompany(Company.Path());
    TIBTransaction holding;
    holding.SetDefaultDatabase(other.get());
    holding.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    holding.StartTransaction();
    TIBSQL hold;
    hold.SetDatabase(other.get());
    hold.SetTransaction(&holding);
    ExecSQLValues(hold, QStringLiteral("update APINV set DESCRIPTION = 'dipegang' where APINVOICEID = ?"), {bill});
    hold.Close();
    OpenInvoice(bill);
    const QString number = PI->Module().Header().SequenceNo;
    Dialogs.Answer(mrOk);
    PI->RecurringButton->click();
    ASSERT_EQ(Dialogs.Questions().size(), 1u) << "nothing refused the held bill";
    EXPECT_EQ(Dialogs.Questions()[0].message, Format(ProjectResourceString::MSG_PI_INVOICE_BEING_EDITED.Text(), {number}));
    holding.Rollback();
    Dialogs.Restart();
    PI->RecurringButton->click();
    EXPECT_TRUE(Dialogs.Questions().empty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // Let go again: the other user changes the bill at once.
    holding.StartTransaction();
    EXPECT_NO_THROW(ExecSQLValues(hold, QStringLiteral("update APINV set DESCRIPTION = 'diubah' where APINVOICEID = ?"), {bill}));
    hold.Close();
    holding.Rollback();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("frmRecurring"))
            w->close();
}

// The item grid's keys: Ctrl+H opens the item's last prices from the vendor and the price chosen
// goes on the line; Ctrl+O opens the serial numbers of a line of an item kept by serial number.
TEST_F(PurchaseInvoiceCommandsTest, CtrlHAndCtrlOOpenThePriceHistoryAndTheSerialNumbers)
{
    SavedInvoice("A", "1", "3100");
    Exec(QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO = 'B'"));
    Commit();
    OpenInvoice();
    TypeHeader("INV-3");
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("1")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
    bool shown = false;
    WhenShown<TfrmSalesHistory>([&](TfrmSalesHistory* d) {
        shown = d->grdPrice->rowCount() == 1;
        d->btnOK->click();
    });
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_H, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(shown);
    EXPECT_EQ(PI->Module().Line(0).BrutoUnitPrice, C("3100"));

    QApplication::setActiveWindow(PI.get());
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 2);
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    KeySerialsWhenShown({{QStringLiteral("SN-7"), {}}, {QStringLiteral("SN-8"), {}}});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(EntriesShown, 1);
    EXPECT_EQ(PI->Module().Line(1).Serials, (QStringList{QStringLiteral("SN-7"), QStringLiteral("SN-8")}));
    // The whole invoice cancelled: neither the numbers nor their rows stay.
    PI->Module().Cancel();
    EXPECT_EQ(CommittedNumbers("B"), 0);
    EXPECT_EQ(CommittedHistoryRows(), 0);
}

// A line of an item that wants all its serial numbers, saved without them: the serial-number
// entry opens for the line before the bill checks them, and the numbers typed there are saved
// with it.
TEST_F(PurchaseInvoiceCommandsTest, ASaveOfALineShortOfItsSerialNumbersOpensTheirEntry)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1, FORCESN = 1 where ITEMNO = 'B'"));
    Commit();
    TypeSerialLine("INV-SN", "B", "2");
    ASSERT_TRUE(PI->Module().Line(0).Serials.isEmpty());
    KeySerialsWhenShown({{QStringLiteral("SN-7"), {}}, {QStringLiteral("SN-8"), {}}});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(8000));
    EXPECT_EQ(EntriesShown, 1);
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERS where ITEMNO = 'B' and SERIALNUMBER in ('SN-7', "
                                  "'SN-8')")),
              2);
}

// The serial-number entry of a bill's line: cancelled, it leaves the line and the company as they
// were; its numbers go on the line, and a quantity then lowered below them refuses the save and
// stores nothing; the line mended, the save receives each number once under the line's item
// history.
TEST_F(PurchaseInvoiceCommandsTest, TheSerialNumberEntryKeepsTheBillsSaveRules)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO = 'B'"));
    Commit();
    TypeSerialLine("INV-5", "B", "2");
    KeySerialsWhenShown({{QStringLiteral("SN-1"), {}}}, false);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(EntriesShown, 1);
    EXPECT_TRUE(EntryTitles[0].contains(QStringLiteral("B"))) << EntryTitles[0].toStdString();
    EXPECT_TRUE(PI->Module().Line(0).Serials.isEmpty());

    KeySerialsWhenShown({{QStringLiteral("SN-1"), {}}, {QStringLiteral("SN-2"), {}}});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(EntriesShown, 2);
    EXPECT_EQ(PI->Module().Line(0).Serials, (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-2")}));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();

    // One piece only now: more numbers than goods.
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("1")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().Line(0).Quantity, C("1"));
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_EQ(Dialogs.Messages().last(), QStringLiteral("Nomor Seri yang Anda masukkan melebihi Kuantitas.\rHarap periksa Nomor Seri !"));
    EXPECT_TRUE(PI->Module().IsNewDocument());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV")), 0);
    EXPECT_EQ(CommittedNumbers("B"), 0);
    EXPECT_EQ(CommittedHistoryRows(), 0);

    // The clerk takes the second number off in the entry; the save goes through.
    SetSerialNumberEntryHook([this](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        ++EntriesShown;
        EXPECT_EQ(f.DBGrid1->rowCount(), 2);
        f.DBGrid1->setCurrentCell(1, TfrmInsertSN::ColNumber);
        Dialogs.Answer(mrYes);
        f.btnRemoveSN->click();
        EXPECT_EQ(f.DBGrid1->rowCount(), 1);
        f.btnOK->click();
        return f.ModalResult();
    });
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(EntriesShown, 3);
    EXPECT_EQ(PI->Module().Line(0).Serials, QStringList{QStringLiteral("SN-1")});
    const int shownBefore = int(Dialogs.Messages().size());
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(int(Dialogs.Messages().size()), shownBefore) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(PI->Module().IsNewDocument());
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SERIALNUMBERS where ITEMNO = 'B'")), 1);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID join APITMDET d on "
                                  "d.ITEMHISTID = h.ITEMHISTID join ITEMHIST i on i.ITEMHISTID = h.ITEMHISTID where "
                                  "s.SERIALNUMBER = 'SN-1' and h.SNSIGN = 1 and h.QUANTITY = 1 and i.ITEMNO = 'B'")),
              1);
    EXPECT_EQ(CommittedHistoryRows(), 1);

    // The same number on a second bill is refused by the entry itself.
    PI.reset();
    EntryTitles.clear();
    KeySerialsWhenShown({{QStringLiteral("SN-1"), {}}});
    TypeSerialLine("INV-6", "B", "1");
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(PI->Module().Line(0).Serials.isEmpty());
    PI->Module().Cancel();
    EXPECT_EQ(CommittedHistoryRows(), 1);
}

// A number another clerk puts on file (committed, with no history yet) while this clerk's entry
// is open is his: closing the entry takes off only the numbers this entry made and left unused.
TEST_F(PurchaseInvoiceCommandsTest, ClosingTheEntryLeavesAnotherClerksNewNumber)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO = 'B'"));
    Commit();
    TypeSerialLine("INV-7", "B", "1");
    if (!Program)
        Program = std::make_unique<Connection>(Db.get());
    SetSerialNumberEntryHook([this](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        ++EntriesShown;
        // A number made here and then taken off again: no one's.
        f.edtSN->setFocus();
        EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-MINE")).Key(Qt::Key_Return).Type(5000));
        testsupport::ExecOnFile(Company.Path(), QStringLiteral("insert into SERIALNUMBERS (SNID, SERIALNUMBER, ITEMNO, SNTYPE) "
                                                               "values ((select SNID from GET_SNID), 'SN-OTHER', 'B', 1)"));
        f.DBGrid1->setCurrentCell(0, TfrmInsertSN::ColNumber);
        Dialogs.Answer(mrYes);
        f.btnRemoveSN->click();
        f.edtSN->setFocus();
        EXPECT_TRUE(ClerkKeyboard().Text(QStringLiteral("SN-1")).Key(Qt::Key_Return).Type(5000));
        f.btnOK->click();
        return f.ModalResult();
    });
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(EntriesShown, 1);
    EXPECT_EQ(PI->Module().Line(0).Serials, QStringList{QStringLiteral("SN-1")});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(testsupport::RowsOnFile(Company.Path(), QStringLiteral("select SERIALNUMBER from SERIALNUMBERS where ITEMNO = 'B' "
                                                                     "order by SERIALNUMBER")),
              (QStringList{QStringLiteral("SN-1"), QStringLiteral("SN-OTHER")}));
}

// A saved bill whose number went out since (sold): taken off the line in the entry, the save is
// refused and the bill keeps the number; the invoice cancelled, the entry's work is gone too.
TEST_F(PurchaseInvoiceCommandsTest, ANumberThatWentOutStaysOnItsBill)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1 where ITEMNO = 'B'"));
    Commit();
    TypeSerialLine("INV-8", "B", "1");
    KeySerialsWhenShown({{QStringLiteral("SN-5"), {}}});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int bill = PI->Module().Header().APInvoiceID;
    ASSERT_GT(bill, 0);
    PI.reset();
    Exec(QStringLiteral("insert into SNHISTORY (ITEMHISTID, SNID, QUANTITY, SNSIGN) select 990001, SNID, 1, -1 from "
                        "SERIALNUMBERS where SERIALNUMBER = 'SN-5'"));
    Commit();

    OpenInvoice(bill);
    ASSERT_EQ(PI->Module().Line(0).Serials, QStringList{QStringLiteral("SN-5")});
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    SetSerialNumberEntryHook([this](TfrmInsertSN& f) {
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        ++EntriesShown;
        EXPECT_EQ(f.DBGrid1->rowCount(), 1);
        Dialogs.Answer(mrYes);
        f.btnRemoveSN->click();
        f.btnOK->click();
        return f.ModalResult();
    });
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(EntriesShown, 2);
    EXPECT_TRUE(PI->Module().Line(0).Serials.isEmpty());
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(Dialogs.Messages().isEmpty());
    EXPECT_TRUE(Dialogs.Messages().last().contains(QStringLiteral("\"SN-5\" tidak dapat dihapus")))
        << Dialogs.Messages().last().toStdString();
    PI->Module().Cancel();
    PI.reset();
    Commit();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SNHISTORY h join APITMDET d on d.ITEMHISTID = h.ITEMHISTID join "
                                  "SERIALNUMBERS s on s.SNID = h.SNID where d.APINVOICEID = %1 and s.SERIALNUMBER = 'SN-5' "
                                  "and h.SNSIGN = 1").arg(bill)),
              1);
    EXPECT_EQ(Read(QStringLiteral("select sum(h.QUANTITY * h.SNSIGN) from SNHISTORY h join SERIALNUMBERS s on s.SNID = "
                                  "h.SNID where s.SERIALNUMBER = 'SN-5'")),
              C("0"));
}

// A batch number brings in the quantity typed with it; the save stores it so.
TEST_F(PurchaseInvoiceCommandsTest, BatchNumbersComeInWithTheirQuantities)
{
    Exec(QStringLiteral("update ITEM set MANAGESN = 1, SERIALNUMBERTYPE = 2 where ITEMNO = 'B'"));
    Commit();
    TypeSerialLine("INV-7", "B", "5");
    KeySerialsWhenShown({{QStringLiteral("LOT-1"), QStringLiteral("3")}, {QStringLiteral("LOT-2"), QStringLiteral("2")}});
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_O, Qt::ControlModifier).Type(5000));
    ASSERT_EQ(EntriesShown, 1);
    EXPECT_EQ(EntryRows, 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(PI->Module().Line(0).Serials, (QStringList{QStringLiteral("LOT-1"), QStringLiteral("LOT-2")}));
    EXPECT_EQ(PI->Module().Line(0).SerialQuantities.value(QStringLiteral("LOT-1")), C("3"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    ASSERT_FALSE(PI->Module().IsNewDocument());
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select h.QUANTITY from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID where "
                                  "s.SERIALNUMBER = 'LOT-1' and s.SNTYPE = 2 and h.SNSIGN = 1")),
              C("3"));
    EXPECT_EQ(Read(QStringLiteral("select sum(h.QUANTITY) from SNHISTORY h join APITMDET d on d.ITEMHISTID = h.ITEMHISTID")),
              C("5"));
    // Opened again and saved with a changed price, the batches keep their quantities.
    const int bill = PI->Module().Header().APInvoiceID;
    PI.reset();
    OpenInvoice(bill);
    EXPECT_EQ(PI->Module().Line(0).SerialQuantities.value(QStringLiteral("LOT-2")), C("2"));
    PI->Module().SetLinePrice(0, C("2100"));
    PI->Module().SaveAndCommit();
    Commit();
    EXPECT_EQ(Read(QStringLiteral("select h.QUANTITY from SNHISTORY h join SERIALNUMBERS s on s.SNID = h.SNID where "
                                  "s.SERIALNUMBER = 'LOT-2'")),
              C("2"));
    EXPECT_EQ(Read(QStringLiteral("select sum(h.QUANTITY) from SNHISTORY h join APITMDET d on d.ITEMHISTID = h.ITEMHISTID")),
              C("5"));
}

// A price bought in one unit of the item is carried over into the unit of the line it goes on,
// worked exactly: a dozen bought at 1234.5677 is 1028.8064 a box of ten and 102.8806 a piece;
// the line keeps its unit and quantity, and takes the price's discount.
TEST_F(PurchaseInvoiceCommandsTest, AHistoryPriceInAnotherUnitIsCarriedIntoTheLinesUnit)
{
    Exec(QStringLiteral("update ITEM set UNIT3 = 'DOZ', RATIO3 = 12 where ITEMNO = 'A'"));
    Commit();
    {
        auto bought = Invoice({{"A", "2", "1234.5677"}});
        bought->SetLineUnit(0, QStringLiteral("DOZ"));
        bought->SetLinePrice(0, C("1234.5677"));
        bought->SetLineDiscount(0, QStringLiteral("5"));
        bought->SaveAndCommit();
    }
    ScopedPreferences preferences(Q());
    GetPreferenceData()->MultiUnit = true;
    OpenInvoice();
    TypeHeader("INV-U");
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("3")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    // The unit picked from the item's units: the box.
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColUnit);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_Down).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().Line(0).ItemUnit, QStringLiteral("BOX"));

    struct Case {
        const char* unit;
        int downs;       // keys down (up when below 0) in the unit list from the unit before
        const char* price;
    };
    for (const Case& c : {Case{"BOX", 0, "1028.8064"}, Case{"DOZ", 1, "1234.5677"}, Case{"PCS", -2, "102.8806"}}) {
        SCOPED_TRACE(c.unit);
        QApplication::setActiveWindow(PI.get());
        PI->DBGrid2->setFocus();
        if (c.downs != 0) {
            PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColUnit);
            ClerkKeyboard keys;
            keys.Key(Qt::Key_F2);
            for (int k = 0; k < std::abs(c.downs); ++k)
                keys.Key(c.downs > 0 ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_TRUE(keys.Key(Qt::Key_Return).Type(5000));
            ASSERT_EQ(PI->Module().Line(0).ItemUnit, QString::fromLatin1(c.unit));
        }
        PI->DBGrid2->setFocus();
        PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColPrice);
        QString listedUnit;
        WhenShown<TfrmSalesHistory>([&](TfrmSalesHistory* d) {
            if (d->Rows().size() == 1)
                listedUnit = d->Rows()[0].ItemUnit;
            d->btnOK->click();
        });
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_H, Qt::ControlModifier).Type(5000));
        EXPECT_EQ(listedUnit, QStringLiteral("DOZ"));
        EXPECT_EQ(PI->Module().Line(0).ItemUnit, QString::fromLatin1(c.unit));
        EXPECT_EQ(PI->Module().Line(0).Quantity, C("3"));
        EXPECT_EQ(PI->Module().Line(0).BrutoUnitPrice, C(c.price));
        EXPECT_EQ(PI->Module().Line(0).ItemDiscPC, QStringLiteral("5"));
    }
    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select d.BRUTOUNITPRICE from APITMDET d join APINV a on a.APINVOICEID = d.APINVOICEID "
                                  "where a.INVOICENO = 'INV-U'")),
              C("102.8806"));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET d join APINV a on a.APINVOICEID = d.APINVOICEID where "
                                  "a.INVOICENO = 'INV-U' and d.ITEMUNIT = 'PCS' and d.UNITRATIO = 1 and d.QUANTITY = 3 "
                                  "and d.ITEMDISCPC = '5'")),
              1);
}

// The grids' "New" (Ctrl+I) looks for the new line's item (the expense line's account) at once,
// once the bill's number is typed; before, the clerk is told and the number's box takes the
// focus, and no search opens. The expense grid's menu deletes its line.
TEST_F(PurchaseInvoiceCommandsTest, NewLooksForTheLinesItemOnceTheBillHasItsNumber)
{
    Exec(QStringLiteral("update ITEM set SUSPENDED = 0, LFT = 2, RGT = 3 where ITEMNO = 'A'"));
    Commit();
    OpenInvoice();
    TypeHeader("");
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    Dialogs.Answer(mrOk);
    bool searched = false;
    QTimer refuser;
    QObject::connect(&refuser, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<TfrmItemSearch*>(QApplication::activeModalWidget())) {
            searched = true;
            d->reject();
        }
    });
    refuser.start(20);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_I, Qt::ControlModifier).Type(3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialogs.Questions().empty(); }, 3000));
    EXPECT_TRUE(Dialogs.Questions()[0].message.contains(QStringLiteral("No. Faktur"))) << Dialogs.Questions()[0].message.toStdString();
    EXPECT_TRUE(PI->editInvoiceNo->hasFocus());
    QTest::qWait(100);
    refuser.stop();
    EXPECT_FALSE(searched);
    EXPECT_EQ(PI->Module().LineCount(), 0);

    // The number typed: Ctrl+I opens the item search, the item picked comes on a new line.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-N")).Key(Qt::Key_Tab).Type(3000));
    QApplication::setActiveWindow(PI.get());
    PI->DBGrid2->setFocus();
    bool picked = false;
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* s = qobject_cast<TfrmItemSearch*>(QApplication::activeModalWidget());
        if (!s || picked)
            return;
        picked = true;
        s->editFindItemDescription->setFocus();
        QTest::keyClicks(s->editFindItemDescription, QStringLiteral("Semen"));
        QTest::qWait(400);
        s->TimerChangeDescTimer();
        QTest::keyClick(s->editFindItemDescription, Qt::Key_Return);
    });
    watcher.start(50);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_I, Qt::ControlModifier).Then([] {}).Type(8000));
    watcher.stop();
    EXPECT_TRUE(picked);
    ASSERT_EQ(PI->Module().LineCount(), 1);
    EXPECT_EQ(PI->Module().Line(0).ItemNo, QStringLiteral("A"));

    // The expenses: New opens the account search; the menu's Delete takes the line off.
    PI->PageControl1->setCurrentWidget(PI->tsExpenses);
    bool accounts = false;
    WhenShown<TfrmGLAccountSearch>([&](TfrmGLAccountSearch* d) {
        accounts = true;
        d->reject();
    });
    PI->NewExpense1->trigger();
    EXPECT_TRUE(accounts);
    EXPECT_EQ(PI->DBGrid1->currentColumn(), TfrmAPInvoice::ExpAccount);
    QApplication::setActiveWindow(PI.get());
    PI->DBGrid1->setFocus();
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAccount);
    ASSERT_TRUE(ClerkKeyboard().Text(QString(Accounts::FreightExpense)).Key(Qt::Key_Tab).Key(Qt::Key_Tab).Text(QStringLiteral("900")).Key(Qt::Key_Return).Type(5000));
    ASSERT_EQ(PI->Module().ExpenseCount(), 1);
    PI->DBGrid1->setCurrentCell(0, TfrmAPInvoice::ExpAmount);
    Q_EMIT PI->popExpense->aboutToShow();
    ASSERT_TRUE(PI->DeleteExpense1->isEnabled());
    EXPECT_EQ(PI->DeleteExpense1->text(), QStringLiteral("Hapus"));
    Dialogs.Answer(mrYes);
    PI->DeleteExpense1->trigger();
    EXPECT_EQ(PI->Module().ExpenseCount(), 0);
    PI->Module().Cancel();
}

// Select and Memorize first move the focus on: a quantity still being typed in its cell is taken
// before the choice dialog opens, and the lines the dialog brings come after it; Memorize puts
// the focus on Save.
TEST_F(PurchaseInvoiceCommandsTest, SelectAndMemorizeTakeTheCellBeingTypedFirst)
{
    OpenInvoice();
    TypeHeader("INV-90");
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("4")).Type(3000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    ASSERT_EQ(PI->Module().Line(0).Quantity, C("1"));
    Currency atDialog;
    bool focusInGrid = true;
    WhenShown<TfrmChooseInvoice>([&](TfrmChooseInvoice* d) {
        atDialog = PI->Module().Line(0).Quantity;
        QWidget* f = PI->focusWidget();
        focusInGrid = f == PI->DBGrid2 || PI->DBGrid2->isAncestorOf(f);
        for (int i = 0; i < d->RowCount(); ++i)
            if (d->Returned(i) == QStringLiteral("PO-3"))
                d->SetTicked(i, true);
        d->BitBtn1->click();
    });
    PI->btnSelectData->click();
    EXPECT_EQ(atDialog, C("4"));
    EXPECT_FALSE(focusInGrid);
    ASSERT_EQ(PI->Module().LineCount(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(PI->Module().Line(1).POID, 3);

    // Get from Memorize: the focus on Save first, the typed quantity taken.
    PI->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(PI.get()));
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("6")).Type(3000)) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    QWidget* focusAtDialog = nullptr;
    WhenShown<TfrmChooseInvoice>([&](TfrmChooseInvoice* d) {
        atDialog = PI->Module().Line(0).Quantity;
        focusAtDialog = PI->focusWidget();
        d->BitBtn2->click();
    });
    PI->MemorizeButton->click();
    EXPECT_EQ(atDialog, C("6"));
    EXPECT_EQ(focusAtDialog, PI->btnSave);
    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Read(QStringLiteral("select QUANTITY from APITMDET where APINVOICEID = %1 and ITEMNO = 'A' and "
                                  "coalesce(POID, 0) = 0")
                       .arg(PI->Module().Header().APInvoiceID)),
              C("6"));
    EXPECT_EQ(Read(QStringLiteral("select QTYRECV from PODET where POID = 3")), C("10"));
}

// A long command keeps the action buttons off while it runs, one by one, and gives them back
// when it ends, also when it fails; the hourglass shows meanwhile.
TEST_F(PurchaseInvoiceCommandsTest, LongCommandsTurnTheActionButtonsOffUntilTheyEnd)
{
    OpenInvoice();
    TypeHeader("INV-91");
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("2")).Key(Qt::Key_Return).Type(3000));
    const std::vector<QWidget*> buttons{PI->btnNext, PI->btnPrevious, PI->btnSave, PI->btnNew, PI->btnPreview, PI->btnClose};
    std::vector<bool> during;
    bool hourglass = false;
    bool refuse = true;
    PI->Module().OnBeforeCommit = [&] {
        during.clear();
        for (QWidget* b : buttons)
            during.push_back(b->isEnabled());
        hourglass = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        if (refuse)
            throw Exception(QStringLiteral("refused by the server"));
    };
    Dialogs.Answer(mrOk);
    PI->btnSave->click();
    ASSERT_EQ(during.size(), buttons.size());
    for (size_t i = 0; i < buttons.size(); ++i) {
        EXPECT_FALSE(during[i]) << buttons[i]->objectName().toStdString();
        EXPECT_TRUE(buttons[i]->isEnabled()) << buttons[i]->objectName().toStdString();
    }
    EXPECT_TRUE(hourglass);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APINV where INVOICENO = 'INV-91'")), 0);
    // Next saves through the same guard and the saved invoice is stored.
    refuse = false;
    during.clear();
    PI->btnNext->click();
    ASSERT_EQ(during.size(), buttons.size()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    for (size_t i = 0; i < buttons.size(); ++i)
        EXPECT_FALSE(during[i]) << buttons[i]->objectName().toStdString();
    EXPECT_TRUE(PI->btnNext->isEnabled());
    EXPECT_TRUE(PI->btnSave->isEnabled());
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET d join APINV a on a.APINVOICEID = d.APINVOICEID where "
                                  "a.INVOICENO = 'INV-91' and d.QUANTITY = 2")),
              1);
}

// The item grid put on a field for the module stays on the empty line's field: leaving its first
// column so is not the clerk leaving the grid. A quantity of nothing is refused back at its cell.
TEST_F(PurchaseInvoiceCommandsTest, TheModulePutsTheItemGridOnAFieldWithoutLeavingIt)
{
    OpenInvoice();
    TypeHeader("INV-92");
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("3")).Key(Qt::Key_Return).Type(3000));
    ASSERT_EQ(PI->Module().LineCount(), 1);
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(PI->Module().OnDBGrid2Focus);
    PI->editInvoiceNo->setFocus();
    PI->Module().OnDBGrid2Focus(QStringLiteral("QUANTITY"));
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), PI->DBGrid2);
    EXPECT_EQ(PI->DBGrid2->currentRow(), 1);
    EXPECT_EQ(PI->DBGrid2->currentColumn(), int(TfrmAPInvoice::ColQuantity));
    // A clerk keying the empty line's first column away still leaves the grid.
    PI->DBGrid2->setCurrentCell(1, TfrmAPInvoice::ColItem);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    QWidget* f = QApplication::focusWidget();
    EXPECT_FALSE(f == PI->DBGrid2 || PI->DBGrid2->isAncestorOf(f));
    // Nothing as the quantity: refused, and the clerk is back at the line's quantity.
    PI->DBGrid2->setFocus();
    PI->DBGrid2->setCurrentCell(0, TfrmAPInvoice::ColQuantity);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("0")).Key(Qt::Key_Return).Type(3000));
    EXPECT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(PI->Module().Line(0).Quantity, C("3"));
    EXPECT_EQ(QApplication::focusWidget(), PI->DBGrid2);
    EXPECT_EQ(PI->DBGrid2->currentRow(), 0);
    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsModified()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from APITMDET where APINVOICEID = %1 and QUANTITY = 3")
                       .arg(PI->Module().Header().APInvoiceID)),
              1);
}

// A bank account another page made for the window (2053): the bank list reads it and stands on
// it; the number handed over is used once.
TEST_F(PurchaseInvoiceCommandsTest, ANewBankAccountIsReadIntoTheBankList)
{
    OpenInvoice();
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1109', "
                              "'Bank Baru', 7, 1)"));
    ASSERT_LT(PI->cboBank->findData(QStringLiteral("1109")), 0);
    *PI->NewAccountReturnBuffer() = QStringLiteral("1109");
    ASSERT_TRUE(PostMessage(PI->Handle(), 2053, 0, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return PI->cboBank->findData(QStringLiteral("1109")) >= 0; }, 3000));
    EXPECT_EQ(PI->cboBank->currentData().toString(), QStringLiteral("1109"));
    EXPECT_EQ(PI->cboBank->currentText(), QStringLiteral("Bank Baru"));
    EXPECT_TRUE(PI->NewAccountReturnBuffer()->isEmpty());
    // Sent again with nothing handed over, the list stays where it is.
    PI->cboBank->setCurrentIndex(0);
    ASSERT_TRUE(PostMessage(PI->Handle(), 2053, 0, 0));
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(PI->cboBank->currentIndex(), 0);
}

// The banks an invoice is paid from with it are the vendor's: for a vendor of the home currency
// every leaf cash or bank account in use, for a vendor of another currency those of the home
// currency, of the vendor's or of none.
TEST_F(PurchaseInvoiceCommandsTest, TheBankListHoldsTheVendorsBanks)
{
    ExecCommit(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE) values (7, 'SGD', 11000)"));
    ExecCommit(QStringLiteral("insert into GLACCNT (GLACCOUNT, ACCOUNTNAME, ACCOUNTTYPE, CURRENCYID) values ('1107', "
                              "'Bank SGD', 7, 7)"));
    int dollarBill = 0;
    {
        auto dm = Invoice({{"A", "1", "10"}}, DollarVendor);
        dm->SaveAndCommit();
        dollarBill = dm->Header().APInvoiceID;
    }
    const auto offered = [&] {
        QStringList accounts;
        for (int i = 1; i < PI->cboBank->count(); ++i)
            accounts << PI->cboBank->itemData(i).toString();
        accounts.sort();
        return accounts;
    };
    OpenInvoice();
    TypeHeader("");
    EXPECT_EQ(offered(), (QStringList{QString(Accounts::Cash), QString(Accounts::DollarBank), QStringLiteral("1107")}));
    PI->Module().Cancel();
    PI.reset();
    OpenInvoice(dollarBill);
    EXPECT_EQ(offered(), (QStringList{QString(Accounts::Cash), QString(Accounts::DollarBank)}));
}

// The module stands on the document it holds (its RelationID), a new one from its opening on;
// the window, closed, names the stored document it showed for the list of recently opened
// records, and none for a document never stored.
TEST_F(PurchaseInvoiceCommandsTest, TheWindowNamesTheStoredInvoiceItShowed)
{
    auto dm = Invoice({{"A", "1", "10"}});
    const int id = dm->Header().APInvoiceID;
    EXPECT_EQ(dm->RelationID(), QString::number(id));
    dm->SaveAndCommit();
    EXPECT_EQ(dm->RelationID(), QString::number(id));
    dm->OpenInvoice(-1);
    EXPECT_EQ(dm->RelationID(), QString::number(dm->Header().APInvoiceID));
    dm->OpenInvoice(id);
    EXPECT_EQ(dm->RelationID(), QString::number(id));
    dm.reset();
    OpenInvoice(id);
    PI->close();
    EXPECT_EQ(PI->RelationID(), QString::number(id));
    PI.reset();
    OpenInvoice();
    PI->close();
    EXPECT_EQ(PI->RelationID(), QStringLiteral("-1"));
}

// A save that stored the invoice sounds once its commit went through; a refused save and a
// save with nothing new to store (the clerk still in the form number's box) are silent.
TEST_F(PurchaseInvoiceCommandsTest, ASaveThatStoredTheInvoiceIsSoundedOnce)
{
    testsupport::TPlayedSounds sounds;
    ASSERT_TRUE(sounds.Ready());
    OpenInvoice();
    TypeHeader("");
    PI->Module().AppendLine(QStringLiteral("A"));
    PI->Module().SetLineQuantity(0, C("2"));
    PI->Module().SetLinePrice(0, C("100"));
    // Without the vendor's bill number the save is refused.
    Dialogs.Answer(mrOk);
    PI->btnSave->click();
    ASSERT_TRUE(PI->Module().IsNewDocument());
    EXPECT_TRUE(sounds.Played.isEmpty()) << "a refused save is silent";
    PI->editInvoiceNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("INV-S1")).Key(Qt::Key_Tab).Type(3000));
    PI->btnSave->click();
    ASSERT_FALSE(PI->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(sounds.Played, QStringList{sounds.Wav});
    EXPECT_FALSE(PI->Module().IsModified());
    PI->btnSave->click();
    EXPECT_EQ(sounds.Played.size(), 1) << "an unchanged invoice is not saved again";
    EXPECT_FALSE(PI->Module().SaveInvoice());
}
