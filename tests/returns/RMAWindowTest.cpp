// The returned-goods windows typed as a clerk types: a claim keyed in (customer picked with the
// keyboard, item, serial number, problem) and saved with Ctrl+S from the problem text; a refused
// item shows why and the field shows the claim's own again; the invoice search finds no
// delivery order; an action keyed in (claim picked, Replaced chosen, warehouses, a component in
// the grid) and saved, read back from the database with the stock it moved; the lists show
// them. The windows show their Indonesian texts.

#include "support/LedgerFixture.h"
#include "support/ClerkKeyboard.h"
#include "support/QStringPrint.h"
#include "support/ScopedPreferences.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySettings.h"
#include "settings/Registry.h"
#include "core/UtilityText.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "inventory/ItemSearchForm.h"
#include "sales/ARInvoiceDM.h"
#include "sales/ActionActivitiesForm.h"
#include "sales/CreditMemosForm.h"
#include "sales/CustomerClaimDM.h"
#include "sales/CustomerClaimForm.h"
#include "ui/InvoiceNoSearchForm.h"
#include "sales/RMADM.h"
#include "sales/RMAForm.h"
#include "sales/RMAText.h"
#include "sales/RMAsForm.h"
#include "sales/RMAsDM.h"
#include "sales/ActionActivitiesDM.h"
#include "data/DB.h"
#include <QtWidgets/QCheckBox>
#include "shell/ResourceStringUnit.h"
#include "vcl/DBCtrls.h"

#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QToolButton>

using namespace ledgertest;
using namespace testsupport;
using namespace ProjectResourceString;

namespace {

// Fixture that gives the window tests a company database they can predict: two stock items with
// accounts, 20 units of A, and user 1 with the rights the windows need. Test data is written
// through the shared connection and has to be committed before a window opens or a result is
// checked, since results are read back through the company file's path. Answers for message boxes
// are queued in Dialogs before the keystrokes that raise them, and the recorded messages and
// questions add up over a whole test. Documents and StoredClaim go through the data modules to
// make the records a test starts from.
class RMAWindowTest : public LedgerTest {
protected:
    // The base fixture comes first, because the statements here update a company and items that
    // already exist. The preferences guard is made before the language is written, so the guard is
    // in place when the setting changes, and the messages are loaded last so that they follow the
    // new language.
    void SetUp() override
    {
        LedgerTest::SetUp();
        // The last statement puts 20 units of A into warehouse 1 at a cost of 3000. The stock
        // totals checked further down start from this figure, so changing it changes those
        // expected rows too.
        for (const char* s : {
                 "update COMPANY set RESERVED3 = 'AVERAGE', FISCALYEAR = 2000, STARTMONTH = 1, RESERVED1 = '1'",
                 "update ITEM set UNIT1 = 'PCS', INVENTORYGLACCNT = '1301', COGSGLACCNT = '5101' where ITEMNO in ('A', 'B')",
                 // A unit of A is claimed with its serial number.
                 "update ITEM set MANAGESN = 1 where ITEMNO = 'A'",
                 "insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                 "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-5, 'A', 20, 0, 0, 2026, 1, "
                 "'P', '2026-01-05', 3000, 3000, 1, 1, 99)"})
            Exec(QString::fromLatin1(s));
        Commit();
        AddUser(1, QStringLiteral("TEKNISI"), 2);
        // Rights for claims, actions, sales documents, stock adjustments and serial numbers are
        // granted together, because one saved action touches stock as well as the action's own
        // tables.
        Exec(QStringLiteral("update USERS set RMAC = 1, RMAE = 1, RMAD = 1, SALESC = 1, SALESE = 1, DOC = 1, DOE = 1, "
                            "INVADJUSTMENTC = 1, INVADJUSTMENTE = 1, INVADJUSTMENTD = 1, CREATESERIALNUMBER = 1, "
                            "ENTERSERIALNUMBER = 1 where USERID = 1"));
        Commit();
        Prefs = std::make_unique<ScopedPreferences>(Q());
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    // Undoes SetUp in reverse: language first, then the preferences guard, and the base fixture
    // last, because the guard was built on the base's query object.
    void TearDown() override
    {
        Messages.RestoreLanguage();
        Prefs.reset();
        LedgerTest::TearDown();
    }
    // Returns void because the fatal assertion inside needs it. A failure there leaves only this
    // function, so the calling test carries on after it.
    template <class T>
    void Show(T* form)
    {
        // The screen a reviewer looks at the windows on, when one is named.
        const QStringList screen = qEnvironmentVariable("KESTROVA_SCREEN").split(u'x');
        // A value such as "1280x800" splits into two parts and gives 1280 by 800. An unset
        // variable splits into one empty part, so the fixed size in the other branch is used.
        if (screen.size() == 2)
            form->resize(screen[0].toInt(), screen[1].toInt());
        else
            form->resize(1024, 640);
        form->show();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    // Reads through the company file's path instead of the shared connection, so a row found here
    // shows what was stored and not what a window still holds. Columns come back joined with "|",
    // one string per record.
    QStringList Rows(const QString& sql) { return RowsOnFile(Company.Path(), sql); }
    // A sales invoice and a delivery order of one A each; their numbers.
    std::pair<QString, QString> Documents()
    {
        // Slot 0 takes the invoice and slot 1 the delivery order, whatever order the loop runs in.
        // The numbers come from the header after the save, so callers compare with what the module
        // ended up with.
        QString numbers[2];
        for (bool delivery : {false, true}) {
            // A new module per pass, destroyed at the end of it, so the delivery order starts with
            // nothing left over from the invoice.
            TdmARInvoice dm(nullptr, delivery, 1, nullptr, Db.get());
            dm.ConnectDatabase();
            dm.OpenInvoice(-1);
            dm.SetCustomerID(Customer);
            dm.SetInvoiceDate(EncodeDate(2026, 3, 5));
            dm.SetLineQuantity(dm.AppendLine(QStringLiteral("A")), C("1"));
            dm.EnteredInvoiceNo = delivery ? QStringLiteral("DO-1") : QStringLiteral("SI-1");
            dm.SaveAndCommit();
            numbers[delivery ? 1 : 0] = dm.Header().InvoiceNo;
        }
        return {numbers[0], numbers[1]};
    }
    // Stores a claim for one A under the fixed number RMA-5, with no window involved, and returns
    // its id. Tests of the action window call it before opening the window, so that the claim list
    // has a single entry one Down key away.
    int StoredClaim()
    {
        TDMPrerequisite p;
        p.Database = Db.get();
        p.UserID = 1;
        TdmCustomerClaim c(p);
        c.IsRegisterEvent = false;
        c.SetupDataSets();
        c.RefreshLookups();
        // The id -1 opens a new claim. The windows take the same value for a new entry.
        c.OpenClaim(-1);
        c.SetCustomerID(Customer);
        c.SetItemNo(QStringLiteral("A"));
        c.SetRMANo(QStringLiteral("RMA-5"));
        c.SaveData(true);
        return c.Claim().RMAID;
    }

    TLanguageResourceMsg Messages;
    ScriptedDialogs Dialogs;
    // Held by pointer because it can only be built once the base SetUp has run, and has to go
    // before the base TearDown does.
    std::unique_ptr<ScopedPreferences> Prefs;
};

} // namespace

// The claim's searches take what the clerk looks up there with Enter: the item by its
// description, the sales invoice by its number.
TEST_F(RMAWindowTest, TheClaimsSearchesTakeWhatTheClerkFindsByEnter)
{
    // B needs tree bounds with nothing between them, 4 and 5, which makes it a node without
    // children, and must not be suspended, for the item search to offer it.
    Exec(QStringLiteral("update ITEM set SUSPENDED = 0, LFT = 4, RGT = 5 where ITEMNO = 'B'"));
    Commit();
    const QString invoiceNo = Documents().first;
    auto form = std::make_unique<TfrmCustomerClaim>(nullptr, Db.get(), 1, -1);
    Show(form.get());
    form->cboCustomer->setFocus();
    ClerkKeyboard keys;
    // One Down for each row above the customer's: at index 2 that is two keys. This counts on the
    // list starting at row 0.
    for (int i = 0; i < form->cboCustomer->findData(Customer); ++i)
        keys.Key(Qt::Key_Down);
    ASSERT_TRUE(keys.Type(3000));
    // The clerk presses the search button, keys the text into the search's find box, pauses, Enter.
    const auto search = [&](QToolButton* button, const QString& text, const std::function<QLineEdit*(QWidget*)>& findBox) {
        // The click is queued and not called directly, because a click that opens a modal window
        // returns only when that window closes. Queued, the step ends at once and the following
        // steps reach the open search.
        return ClerkKeyboard()
            .Then([button] { QMetaObject::invokeMethod(button, &QToolButton::click, Qt::QueuedConnection); })
            .Then([&] {
                // The finder casts the active modal window to the expected search type. With no
                // such window it yields null and the step does nothing, so the claim's field stays
                // unchanged and the check after the search fails.
                if (QLineEdit* box = findBox(QApplication::activeModalWidget())) {
                    // All the find boxes are emptied, not just the one used, so that text the
                    // search opened with does not narrow the result together with the typed text.
                    for (QLineEdit* e : box->window()->findChildren<QLineEdit*>())
                        e->clear();
                    box->setFocus();
                }
            })
            .Text(text)
            .Then([] { QTest::qWait(400); })
            .Key(Qt::Key_Return)
            .Type(8000);
    };
    // The item is looked up by part of what describes it, while the claim must end up with its
    // number: "Pasir" is typed and "B" is expected.
    ASSERT_TRUE(search(form->btnSeachItem, QStringLiteral("Pasir"), [](QWidget* w) {
        auto* s = qobject_cast<TfrmItemSearch*>(w);
        return s ? s->editFindItemDescription : nullptr;
    }));
    QTest::qWait(100);
    EXPECT_EQ(form->Module().Claim().ItemNo, QStringLiteral("B"));
    ASSERT_TRUE(search(form->BtnSearchInvoiceNo, invoiceNo, [](QWidget* w) {
        auto* s = qobject_cast<TfrmInvoiceNoSearch*>(w);
        return s ? s->editFindInvoiceNo : nullptr;
    }));
    QTest::qWait(100);
    EXPECT_EQ(form->Module().Claim().InvoiceNo, invoiceNo);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
}

// The steps share one claim window, and each relies on the state the previous one left. The
// message count is therefore running: 1 after the refused item, 2 after the delivery order's
// number, and still 2 after the save.
TEST_F(RMAWindowTest, AClerkKeysAClaimAndSavesFromTheProblemText)
{
    const auto [invoiceNo, deliveryNo] = Documents();
    auto form = std::make_unique<TfrmCustomerClaim>(nullptr, Db.get(), 1, -1);
    Show(form.get());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("RMA Baru"));
    EXPECT_EQ(form->findChild<QLabel*>(QStringLiteral("lblProblemDesc"))->text(), QStringLiteral("Keterangan Masalah"));
    form->cboCustomer->setFocus();
    ClerkKeyboard keys;
    for (int i = 0; i < form->cboCustomer->findData(Customer); ++i)
        keys.Key(Qt::Key_Down);
    ASSERT_TRUE(keys.Type(3000));
    EXPECT_EQ(form->Module().Claim().CustomerID, Customer);
    // A service item is refused with its reason; the field shows the claim's own again.
    form->edtItemNo->setFocus();
    // The answer is queued before typing because the message box opens while the keys are still
    // being played.
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("S")).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(30);
    // Fatal on purpose: the next line takes the first message, which must not be done on an empty
    // list.
    ASSERT_EQ(Dialogs.Messages().size(), 1);
    EXPECT_EQ(Dialogs.Messages().front(), MSG_ERR_NOT_INV_PART.Text());
    EXPECT_EQ(form->edtItemNo->text(), QString());
    form->edtItemNo->setFocus();
    // The serial number is typed straight after the Tab, so this also checks that Tab leads from
    // the item to the serial number field.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("SN-1")).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(30);
    EXPECT_EQ(form->edtItemDescription->text(), QStringLiteral("Semen"));
    // The invoice typed as its number; a delivery order's number is not found.
    form->edtInvoiceNo->setFocus();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Text(deliveryNo).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(30);
    EXPECT_EQ(Dialogs.Messages().size(), 2);
    // An invoice id of 0 stands for no invoice on the claim, so the refused number has left no
    // link behind.
    EXPECT_EQ(form->Module().Claim().InvoiceID, 0);
    form->edtInvoiceNo->setFocus();
    // Selecting the contents makes the typed number replace whatever the field shows after the
    // refusal, instead of being added to it.
    form->edtInvoiceNo->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(invoiceNo).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(30);
    EXPECT_GT(form->Module().Claim().InvoiceID, 0);
    form->edtRMANo->setFocus();
    form->edtRMANo->selectAll();
    // The apostrophe is keyed on purpose: the field drops it, so "R'MA-11" becomes "RMA-11", and
    // that is the number stored.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("R'MA-11")).Type(3000));
    EXPECT_EQ(form->edtRMANo->text(), QStringLiteral("RMA-11"));
    form->edtProblemDesc->setFocus();
    // Ctrl+S is pressed with no Tab before it, so the save has to pick up text from a field that
    // still has the focus.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Mati total")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QTest::qWait(30);
    EXPECT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // The join goes through the stored invoice id, so a row comes back only if the claim really
    // points at an invoice, and the number in the last column shows which one.
    EXPECT_EQ(Rows(QStringLiteral("select R.RMANO, R.ITEMNO, R.SERIALNUMBER, R.PROBLEMDESC, A.INVOICENO from RMA R join ARINV "
                                  "A on A.ARINVOICEID = R.INVOICEID")),
              QStringList{QStringLiteral("RMA-11|A|SN-1|Mati total|") + invoiceNo});
    EXPECT_EQ(form->windowTitle(), QStringLiteral("RMA RMA-11"));
    ShotOfWindow(form.get(), "frmCustomerClaim");
    // Esc in the number gives back the number the claim has.
    form->edtRMANo->setFocus();
    // The typed 9 is an unfinished edit. Esc must drop it without touching the saved number, so
    // the field reads RMA-11 again.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("9")).Key(Qt::Key_Escape).Type(3000));
    EXPECT_EQ(form->edtRMANo->text(), QStringLiteral("RMA-11"));
}

// Two windows one after the other: the first in its own block, so that it is destroyed before the
// second opens and cannot affect the claim typed there.
TEST_F(RMAWindowTest, ClosingAClaimWithTypingAsksAndOnlyATypedShipToClosesAtOnce)
{
    {
        auto form = std::make_unique<TfrmCustomerClaim>(nullptr, Db.get(), 1, -1);
        Show(form.get());
        // Only the ship-to typed: nothing that makes a claim, the window closes without asking.
        form->RMAShipto->setFocus();
        ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Gudang")).Type(3000));
        form->close();
        QTest::qWait(20);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(Dialogs.Questions().empty());
    }
    auto form = std::make_unique<TfrmCustomerClaim>(nullptr, Db.get(), 1, -1);
    Show(form.get());
    form->edtItemNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Type(3000));
    // Cancel first, then Yes, on the same window. Cancel must leave the window open with the
    // typing intact, or the second close would have nothing to save.
    Dialogs.Answer(mrCancel);
    form->close();
    QTest::qWait(20);
    // Save questions are recorded apart from plain messages. The fatal check protects the access
    // to the first entry on the next line.
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions().front().message, MSG_CONFIRM_SAVE.Text());
    EXPECT_TRUE(form->isVisible());
    Dialogs.Answer(mrYes);
    form->close();
    QTest::qWait(20);
    EXPECT_FALSE(form->isVisible());
    // No customer was picked and the item field was never left with Tab, yet exactly one claim
    // with item A is stored.
    EXPECT_EQ(Rows(QStringLiteral("select ITEMNO from RMA")), QStringList{QStringLiteral("A")});
}

TEST_F(RMAWindowTest, TheInvoiceSearchShowsInvoicesAndNoDeliveryOrder)
{
    const auto [invoiceNo, deliveryNo] = Documents();
    // The search reads in a transaction the test owns and rolls back at the end. It is declared
    // before the search window, so it is destroyed after it.
    TIBTransaction t;
    t.SetDefaultDatabase(Db.get());
    t.StartTransaction();
    TfrmInvoiceNoSearch search(nullptr);
    search.Bind(Db.get(), &t);
    search.Reopen();
    // Two documents were saved, but only one row is listed, because the delivery order is left
    // out.
    EXPECT_EQ(search.RowCount(), 1);
    // The line break added to the number must not spoil the match: the invoice is still found and
    // its plain number returned.
    search.LocateInvoice(invoiceNo + QStringLiteral("\r\n"));
    EXPECT_EQ(search.GetSelectedInvoiceNo(), invoiceNo);
    search.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&search));
    search.editFindInvoiceNo->setFocus();
    search.editFindInvoiceNo->clear();
    QTest::keyClicks(search.editFindInvoiceNo, deliveryNo);
    // The delivery order's number matches no row, and the selection then reads as an empty string
    // instead of staying on the invoice found before.
    EXPECT_EQ(search.GetSelectedInvoiceNo(), QString());
    // OK from the find box with nothing matching keeps the dialog open.
    QTest::mouseClick(search.btnOK, Qt::LeftButton);
    EXPECT_TRUE(search.isVisible());
    ShotOfWindow(&search, "frmInvoiceNoSearch");
    t.Rollback();
}

// The invoice search takes the workstation's font settings.
TEST_F(RMAWindowTest, TheInvoiceSearchTakesTheWorkstationsFont)
{
    TRegIniFile settings(QString::fromLatin1(KestrovaRegistryKey));
    // The name is written before the window is built and deleted right after, so the checks pass
    // only if the constructor itself read the setting. QFont returns the family name it was asked
    // for, so the font need not be installed.
    settings.WriteString(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"), QStringLiteral("DejaVu Serif"));
    TfrmInvoiceNoSearch search(nullptr);
    settings.DeleteKey(QStringLiteral("PREFERENCES"), QStringLiteral("FontName"));
    EXPECT_EQ(search.DBGrid1->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(search.editFindInvoiceNo->font().family(), QStringLiteral("DejaVu Serif"));
}

// Follows one action from an empty window to its stored rows, its stock movement and both lists.
// The order of the fields matters: a claim has to be picked before the action type can be chosen,
// and the type has to be Replaced before the replacement fields open.
TEST_F(RMAWindowTest, AClerkKeysAReplacementWithAComponentAndItIsReadBack)
{
    const int claim = StoredClaim();
    auto form = std::make_unique<TfrmRMAAction>(nullptr, Db.get(), 1, -1);
    Show(form.get());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Tindakan RMA Baru"));
    EXPECT_FALSE(form->cbActionType->isEnabled());
    EXPECT_FALSE(form->edtItemNo->isEnabled());
    form->cboRMANo->setFocus();
    // The stored claim is the only one there, so a single Down key picks it. The window then shows
    // the claim's item and enables the action type.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    EXPECT_EQ(form->Module().Header().RMAID, claim);
    EXPECT_EQ(form->edtClaimItemNo->text(), QStringLiteral("A"));
    EXPECT_TRUE(form->cbActionType->isEnabled());
    form->cbActionType->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_Down).Type(3000));
    EXPECT_EQ(form->Module().Header().ActionType, TdmRMA::atReplaced);
    EXPECT_TRUE(form->edtItemNo->isEnabled());
    // Choosing Replaced proposes the claimed item itself as the replacement; nothing was typed in
    // this field.
    EXPECT_EQ(form->edtItemNo->text(), QStringLiteral("A"));
    // Both lists are driven by warehouse id: the index of the id gives the number of Down keys,
    // counted from row 0. Stock is the warehouse the replacement leaves, scrap the one the
    // returned unit enters.
    for (auto [combo, warehouse] : {std::pair{form->cbReplaceStokWH, MainWarehouse}, std::pair{form->cbReplaceScrapWH, SecondWarehouse}}) {
        combo->setFocus();
        ClerkKeyboard k;
        for (int i = 0; i < combo->findData(warehouse); ++i)
            k.Key(Qt::Key_Down);
        ASSERT_TRUE(k.Type(3000));
    }
    EXPECT_EQ(form->Module().Header().StockWHID, MainWarehouse);
    EXPECT_EQ(form->Module().Header().ScrapWHID, SecondWarehouse);
    form->edtTechnician->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_Tab).Type(3000));
    form->NvDBGrid1->setFocus();
    form->NvDBGrid1->setCurrentCell(0, TfrmRMAAction::ColItem);
    // Tab commits the cell, and only then does the module have a component line whose quantity can
    // be filled in.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("B")).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(30);
    ASSERT_EQ(form->Module().ComponentCount(), 1);
    form->NvDBGrid1->setCurrentCell(0, TfrmRMAAction::ColQuantity);
    // The save comes from inside the cell editor, so the typed 2 must reach the component line
    // before the action is written.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("2")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QTest::qWait(30);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // Read as type 2 for Replaced, the technician, stock warehouse 1, scrap warehouse 2, then
    // component B with quantity 2.
    EXPECT_EQ(Rows(QStringLiteral("select A.ACTIONTYPE, A.TECHNICIAN, A.STOCKWHID, A.SCRAPWHID, C.ITEMNO, C.QUANTITY from "
                                  "ACTIONACTIVITY A join RMACOMPONENTUSED C on C.ACTIONACTIVITYID = A.ACTIONACTIVITYID")),
              QStringList{QStringLiteral("2|Budi|1|2|B|2")});
    // Warehouse 1 held 20 of A and gave one as the replacement, leaving 19. Warehouse 2 held none
    // and received the returned unit, giving 1.
    EXPECT_EQ(Rows(QStringLiteral("select WAREHOUSEID, sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' group by WAREHOUSEID")),
              (QStringList{QStringLiteral("1|19"), QStringLiteral("2|1")}));
    EXPECT_TRUE(form->windowTitle().startsWith(QStringLiteral("Tindakan RMA ")));
    // The tab caption says 1 although the quantity is 2: there is one component line.
    EXPECT_TRUE(form->PageControl1->tabText(0).contains(QStringLiteral("| 1 Barang")));
    ShotOfWindow(form.get(), "frmRMAAction");
    // Repaired disables the replacement block and clears its item.
    form->cbActionType->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Up).Type(3000));
    EXPECT_FALSE(form->edtItemNo->isEnabled());
    EXPECT_EQ(form->edtItemNo->text(), QString());

    // The switch to Repaired was never saved, and destroying the window drops it. That is why the
    // claims list below still shows the status for a replaced claim.
    form.reset();
    auto claims = std::make_unique<TfrmRMAs>(nullptr, Db.get(), 1);
    Show(claims.get());
    // The date filter is switched off so that the one claim is listed whatever date it carries.
    claims->chkDate->setChecked(false);
    ASSERT_EQ(claims->Module().Rows().size(), 1u);
    EXPECT_EQ(claims->Module().tblRMAs.FieldByName(QStringLiteral("STATUSNAME"))->AsString(), QStringLiteral("Diganti"));
    ShotOfWindow(claims.get(), "frmRMAs");
    claims.reset();
    auto actions = std::make_unique<TfrmActionActivites>(nullptr, Db.get(), 1);
    Show(actions.get());
    actions->chkDate->setChecked(false);
    EXPECT_EQ(actions->Module().Rows().size(), 1u);
    ShotOfWindow(actions.get(), "frmActionActivites");
}

// A component number that no item has, typed into the line, opens the item search with it (the
// workstation's searches pop up by themselves): the item the clerk picks there with Enter is the
// line's. The replacement item's search takes its item by Enter too.
TEST_F(RMAWindowTest, AComponentNumberNoItemHasOpensTheItemSearchWithIt)
{
    // B is a leaf of the item tree, as the search lists items.
    Exec(QStringLiteral("update ITEM set SUSPENDED = 0, LFT = 4, RGT = 5 where ITEMNO = 'B'"));
    Commit();
    StoredClaim();
    auto form = std::make_unique<TfrmRMAAction>(nullptr, Db.get(), 1, -1);
    Show(form.get());
    form->cboRMANo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    // Fatal because the component steps below make sense only with a claim on the action.
    ASSERT_GT(form->Module().Header().RMAID, 0);
    // At the search the clerk notes the number it opened with, looks the item up by its
    // description instead and takes it.
    QString started;
    // This string is filled from inside the key sequence. If no item search opens it stays empty,
    // and the comparison with "ZZ" fails.
    form->NvDBGrid1->setFocus();
    form->NvDBGrid1->setCurrentCell(0, TfrmRMAAction::ColItem);
    ASSERT_TRUE(ClerkKeyboard()
                    .Text(QStringLiteral("ZZ"))
                    .Key(Qt::Key_Tab)
                    .Then([&] {
                        // The search opens by itself on Tab, so it is looked for among the
                        // top-level windows. The visibility check skips one that exists but is not
                        // shown.
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (auto* search = qobject_cast<TfrmItemSearch*>(w); search && search->isVisible()) {
                                started = search->editFindItemNo->text();
                                // The number box still holds "ZZ", which no item has. Left there,
                                // it would go on filtering while the description is typed.
                                search->editFindItemNo->clear();
                                search->editFindItemDescription->setFocus();
                            }
                    })
                    .Text(QStringLiteral("Pasir"))
                    .Then([] { QTest::qWait(400); })
                    .Key(Qt::Key_Return)
                    .Type(8000));
    QTest::qWait(100);
    EXPECT_EQ(started, QStringLiteral("ZZ"));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    // The unknown "ZZ" must not leave a line of its own: one component exists, and it carries the
    // picked item.
    ASSERT_EQ(form->Module().ComponentCount(), 1);
    EXPECT_EQ(form->Module().Component(0).ItemNo, QStringLiteral("B"));
    // The replacement item's search takes its item by Enter as well.
    form->cbActionType->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_Down).Type(3000));
    ASSERT_EQ(form->Module().Header().ActionType, TdmRMA::atReplaced);
    ASSERT_TRUE(ClerkKeyboard()
                    .Then([&] { QMetaObject::invokeMethod(form->btnReplace_Item, &QToolButton::click, Qt::QueuedConnection); })
                    .Then([&] {
                        for (QWidget* w : QApplication::topLevelWidgets())
                            if (auto* search = qobject_cast<TfrmItemSearch*>(w); search && search->isVisible()) {
                                search->editFindItemNo->clear();
                                search->editFindItemDescription->clear();
                                search->editFindItemDescription->setFocus();
                            }
                    })
                    .Text(QStringLiteral("Pasir"))
                    .Then([] { QTest::qWait(400); })
                    .Key(Qt::Key_Return)
                    .Type(8000));
    QTest::qWait(100);
    // Choosing Replaced had proposed the claim's own A, so finding B here shows that the search
    // result replaced the proposal.
    EXPECT_EQ(form->Module().Header().ItemNoReplace, QStringLiteral("B"));
}

// Standing on a component a sales invoice bills, the clerk cannot change the action's header;
// on a line no invoice bills the same change is taken.
TEST_F(RMAWindowTest, TheHeaderOfAnActionTakesNoChangeWhileABilledComponentIsCurrent)
{
    const int claim = StoredClaim();
    TDMPrerequisite p;
    p.Database = Db.get();
    p.UserID = 1;
    int id = 0;
    {
        TdmRMA a(p);
        a.IsRegisterEvent = false;
        a.SetupDataSets();
        a.RefreshLookups();
        a.OpenAction(-1);
        a.SetRMAID(claim);
        a.SetActionType(TdmRMA::atRepaired);
        // The order fixes the sequence numbers: B becomes component 1 and the service item S
        // component 2. The invoice line inserted below refers to component 1.
        for (const char* item : {"B", "S"}) {
            const int line = a.AppendComponent();
            a.SetComponentItemNo(line, QString::fromLatin1(item));
            a.SetComponentQuantity(line, C("1"));
        }
        a.SetActivityNo(QStringLiteral("ACT-9"));
        a.SaveData(true);
        id = a.Header().ActionActivityID;
    }
    Exec(QStringLiteral("insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER, CUSTOMERID, INVOICEDATE) values "
                        "(900, 'SI-900', 0, %1, '2026-03-10')").arg(Customer));
    // What bills the component is this pair of columns, the action's id and the component's
    // sequence. Only sequence 1 is named, so the second line stays unbilled.
    Exec(QStringLiteral("insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, ACTIONACTIVITYID, RMACOMPONENTSEQ) values "
                        "(900, 1, 'B', 1, %1, 1)").arg(id));
    Commit();
    auto form = std::make_unique<TfrmRMAAction>(nullptr, Db.get(), 1, id);
    Show(form.get());
    form->NvDBGrid1->setFocus();
    // The grid's current row decides whether the header may change, and it has to go on counting
    // after the focus moves to the technician field.
    form->NvDBGrid1->setCurrentCell(0, TfrmRMAAction::ColQuantity);
    Dialogs.Answer(mrOk);
    form->edtTechnician->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Ani")).Key(Qt::Key_Tab).Type(5000));
    // Exactly one message, naming the action and the billing invoice, although the typing was
    // three letters and a Tab.
    EXPECT_EQ(Dialogs.Messages(), QStringList{Format(RMAText::COMPONENT_BILLED_EDIT.Text(), {QStringLiteral("ACT-9"),
                                                                                              QStringLiteral("SI-900")})});
    EXPECT_EQ(form->Module().Header().Technician, QString());
    // The refusal comes before the action enters editing: the technician stays empty and the
    // module is still only browsing.
    EXPECT_EQ(form->Module().State(), TdmRMA::TState::Browse);
    // On the service line the technician is taken and saved.
    form->NvDBGrid1->setFocus();
    form->NvDBGrid1->setCurrentCell(1, TfrmRMAAction::ColQuantity);
    form->edtTechnician->setFocus();
    form->edtTechnician->selectAll();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Ani")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select TECHNICIAN from ACTIONACTIVITY")), QStringList{QStringLiteral("Ani")});
}

// The server refuses the commit of a claim the clerk keyed, saved with Ctrl+S from the
// problem text: the message box tells it, the window stays on the new claim as typed, nothing
// stored and the series as it was. The next Ctrl+S stores it once under the number shown, and
// the series goes on after it. Then a second claim refused, and the window closed with "Yes":
// stored once too.
TEST_F(RMAWindowTest, AClaimWhoseCommitIsRefusedIsStoredOnceByTheNextCtrlS)
{
    testsupport::CreateCommitRefusal(*Db);
    // The aggregate with coalesce gives exactly one row even when the series has no record yet, so
    // the values before and after can be compared directly.
    const QString nextNumber = QStringLiteral("select coalesce(max(NEXTNUMBER), '') from NEXTINVOICENUMBER where MODULEID = 47");
    auto form = std::make_unique<TfrmCustomerClaim>(nullptr, Db.get(), 1, -1);
    Show(form.get());
    const QString caption = form->windowTitle();
    form->cboCustomer->setFocus();
    ClerkKeyboard keys;
    for (int i = 0; i < form->cboCustomer->findData(Customer); ++i)
        keys.Key(Qt::Key_Down);
    ASSERT_TRUE(keys.Type(3000));
    form->edtItemNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Text(QStringLiteral("SN-1")).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(30);
    const QString number = form->edtRMANo->text();
    // Taken while the new claim already shows its number, so the comparison after the refused save
    // checks that the failure did not use that number up.
    const QStringList nextBefore = Rows(nextNumber);
    // The refusal is set on the claim window's own work transaction, the one its save will commit.
    testsupport::MarkCommitRefused(*Db, *form->Module().WorkTransaction(), true);
    Dialogs.Answer(mrOk);
    form->edtProblemDesc->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Mati")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QTest::qWait(30);
    ASSERT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_EQ(form->edtRMANo->text(), number);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RMA")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Rows(nextNumber), nextBefore);

    // Nothing is retyped and the test does not lift the refusal. The window must have kept the
    // claim as new and be able to save it with what it still holds.
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QTest::qWait(30);
    EXPECT_EQ(Dialogs.Messages().size(), 1) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select RMANO, ITEMNO, SERIALNUMBER, PROBLEMDESC from RMA")),
              QStringList{number + QStringLiteral("|A|SN-1|Mati")});
    // The series moves on by one number for the two attempts: the refused save must not count.
    EXPECT_EQ(Rows(nextNumber), QStringList{NextDocumentNumber(number)});

    // A second claim: refused, then closed answering Yes to the save question.
    auto second = std::make_unique<TfrmCustomerClaim>(nullptr, Db.get(), 1, -1);
    Show(second.get());
    second->edtItemNo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("A")).Key(Qt::Key_Tab).Type(3000));
    QTest::qWait(30);
    const QString secondNumber = second->edtRMANo->text();
    // The second window proposes the number right after the first claim's, which it can do only if
    // the series was stored together with that claim.
    EXPECT_EQ(secondNumber, NextDocumentNumber(number));
    testsupport::MarkCommitRefused(*Db, *second->Module().WorkTransaction(), true);
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QTest::qWait(30);
    // The count includes the message from the first claim, so 2 means one new message for this
    // refusal.
    ASSERT_EQ(Dialogs.Messages().size(), 2) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from RMA")), QStringList{QStringLiteral("1")});
    Dialogs.Answer(mrYes);
    second->close();
    QTest::qWait(30);
    EXPECT_FALSE(second->isVisible());
    // Two rows in order of id show that neither claim was stored twice by its repeated save and
    // that both kept the number they first displayed.
    EXPECT_EQ(Rows(QStringLiteral("select RMANO from RMA order by RMAID")), (QStringList{number, secondNumber}));
    EXPECT_EQ(Rows(nextNumber), QStringList{NextDocumentNumber(secondNumber)});
}

// Warehouse 0, the one a new company is made with: the action's two warehouse lists offer it
// under its name, the clerk picks it as the stock warehouse with the keyboard, the replacement
// leaves it, and the action stored keeps it and shows it again when it is opened.
TEST_F(RMAWindowTest, TheActionsWarehousesOfferAndKeepWarehouseZero)
{
    Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (0, 'CENTRE')"));
    // Warehouse 0 gets 20 units of A as well, so it can give out the replacement. Both warehouses
    // in this test therefore start at 20.
    Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, TransType, "
                        "TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-6, 'A', 20, 0, 0, 2026, "
                        "1, 'P', '2026-01-05', 3000, 3000, 0, 0, 98)"));
    Commit();
    StoredClaim();
    auto form = std::make_unique<TfrmRMAAction>(nullptr, Db.get(), 1, -1);
    Show(form.get());
    form->cboRMANo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    form->cbActionType->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Key(Qt::Key_Down).Type(3000));
    ASSERT_EQ(form->Module().Header().ActionType, TdmRMA::atReplaced);
    // Since 0 is a real warehouse id here, the unchosen state must not show as warehouse 0: the
    // list has to be blank before the clerk picks.
    EXPECT_EQ(form->cbReplaceStokWH->currentText(), QString());   // none chosen yet
    for (auto [combo, name] : {std::pair{form->cbReplaceStokWH, "CENTRE"}, std::pair{form->cbReplaceScrapWH, "Pusat"}}) {
        const int index = combo->findText(QString::fromLatin1(name));
        // A missing name gives -1 and fails here. Row 0 is ruled out too, so the warehouse is
        // reached by at least one key press and not by default.
        ASSERT_GT(index, 0) << name;
        combo->setFocus();
        ClerkKeyboard k;
        // Counted from the current row, so it also holds if the list starts with nothing selected:
        // from -1 to row 2 takes three Down keys, from 0 it takes two.
        for (int i = combo->currentIndex(); i < index; ++i)
            k.Key(Qt::Key_Down);
        ASSERT_TRUE(k.Type(3000));
    }
    EXPECT_EQ(form->Module().Header().StockWHID, 0);
    EXPECT_EQ(form->Module().Header().ScrapWHID, MainWarehouse);
    form->edtTechnician->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QTest::qWait(30);
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Rows(QStringLiteral("select ACTIONTYPE, STOCKWHID, SCRAPWHID from ACTIONACTIVITY")),
              QStringList{QStringLiteral("2|0|1")});
    // One A leaves warehouse 0, 20 - 1 = 19, and the returned unit enters warehouse 1, 20 + 1 =
    // 21.
    EXPECT_EQ(Rows(QStringLiteral("select WAREHOUSEID, sum(QUANTITY) from ITEMHIST where ITEMNO = 'A' group by WAREHOUSEID")),
              (QStringList{QStringLiteral("0|19"), QStringLiteral("1|21")}));
    // The id has to be read before the window is destroyed on the next line, because the reopened
    // window is found by it.
    const int id = form->Module().Header().ActionActivityID;
    form.reset();

    auto again = std::make_unique<TfrmRMAAction>(nullptr, Db.get(), 1, id);
    Show(again.get());
    // Both names are compared after loading from the database, so a stored 0 must come back as
    // CENTRE and not as an empty choice.
    EXPECT_EQ(again->cbReplaceStokWH->currentText(), QStringLiteral("CENTRE"));
    EXPECT_EQ(again->cbReplaceScrapWH->currentText(), QStringLiteral("Pusat"));
    EXPECT_EQ(again->Module().Header().StockWHID, 0);
}

// Both returned-goods windows are entry windows: the entry form base keeps their Ctrl+S and
// their closing question, the action's too.
TEST_F(RMAWindowTest, TheReturnedGoodsWindowsAreEntryWindowsAndTheActionAsksOnClosing)
{
    const int claim = StoredClaim();
    auto claimForm = std::make_unique<TfrmCustomerClaim>(nullptr, Db.get(), 1, -1);
    // The cast succeeds only if the window derives from the shared entry form. This claim window
    // is never shown, since only its type matters here.
    EXPECT_NE(qobject_cast<TfrmActivity*>(claimForm.get()), nullptr);
    claimForm.reset();
    auto form = std::make_unique<TfrmRMAAction>(nullptr, Db.get(), 1, -1);
    ASSERT_NE(qobject_cast<TfrmActivity*>(form.get()), nullptr);
    Show(form.get());
    form->cboRMANo->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Down).Type(3000));
    ASSERT_EQ(form->Module().Header().RMAID, claim);
    Dialogs.Answer(mrCancel);
    form->close();
    QTest::qWait(20);
    // Picking a claim is enough to count as unsaved work, so closing asks even though no other
    // field was filled in.
    ASSERT_EQ(Dialogs.Questions().size(), 1u);
    EXPECT_EQ(Dialogs.Questions().front().message, MSG_CONFIRM_SAVE.Text());
    EXPECT_TRUE(form->isVisible());
    form->edtTechnician->setFocus();
    // After Cancel the same window must still take typing and save the action.
    ASSERT_TRUE(ClerkKeyboard().Text(QStringLiteral("Budi")).Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    QTest::qWait(30);
    EXPECT_EQ(Rows(QStringLiteral("select TECHNICIAN from ACTIONACTIVITY")), QStringList{QStringLiteral("Budi")});
    form->close();
    QTest::qWait(20);
    EXPECT_FALSE(form->isVisible());
    // Still one question in total: once the action is saved there is nothing left to lose, so the
    // second close asks nothing.
    EXPECT_EQ(Dialogs.Questions().size(), 1u);
}
