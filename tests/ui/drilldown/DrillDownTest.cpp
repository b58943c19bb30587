// Drill-down items of popup menus over a company copy: the sales invoices made from a
// delivery-order line and the purchase invoices made from a received-goods line, the item's
// life in the menu, and the opening of the chosen document through the page registry.

#include "DrillDownPages.h"

#include "ui/NvxPopUpMenuExtendData.h"

#include "core/NvDataAccess.h"
#include "core/ProjectResourceString.h"
#include "ui/ShowPage.h"
#include "support/CompanyFixture.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtGui/QAction>
#include <QtWidgets/QMenu>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace drilldowntest;

namespace drilldownmenutest {

// One drill-down: how to make its controller, how a source document line and an invoice made
// from it are written, and what it shows and opens.
struct DrillDownCase {
    // GoogleTest takes this as the suffix of the test name, so it must be unique and hold only
    // letters, digits and underscores.
    const char* name;
    std::function<std::unique_ptr<TPopUpExtendDrillDown>(QMenu*, TNvSQL*)> create;
    // SetDO and SetRI belong to the concrete controllers, so each case casts down without a check.
    // Use it only on a controller made by the create of the same case.
    std::function<void(TPopUpExtendDrillDown&, int, int)> setPosition;
    // Exec fills the patterns by position. The quotes around text values are part of the pattern,
    // and a marker used twice, like %1 in the purchase rows, gets the same value in both places.
    const char* sourceInsert;     // the source document (%1 key, %2 number)
    const char* invoiceInsert;    // an invoice (%1 key, %2 number)
    const char* lineInsert;       // an invoice line made from a source line (%1 invoice, %2 line, %3 source, %4 source line)
    // Expected title of the submenu, and also how DrillDownItems recognises the item among the
    // popup's entries.
    const char* caption;
    const char* page;
};

// In both cases the source document and its invoices share one table and differ by a flag
// (DELIVERYORDER 1 or 0, POSTED 0 or 1). Tests therefore give them different keys, 10 and 11 for
// sources and 19 to 21 for invoices. With key 20 and number INV-0001 the purchase row gets
// SEQUENCENO 'PI20' and INVOICENO 'INV-0001', and only the latter is the text expected in the
// menu.
const DrillDownCase kCases[] = {
    {"SalesInvoicesFromDeliveryOrder",
     [](QMenu* m, TNvSQL* q) -> std::unique_ptr<TPopUpExtendDrillDown> { return std::make_unique<TPopEx_SIfromDO>(m, q); },
     [](TPopUpExtendDrillDown& c, int key, int seq) { static_cast<TPopEx_SIfromDO&>(c).SetDO(key, seq); },
     "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values (%1, '%2', 1)",
     "insert into ARINV (ARINVOICEID, INVOICENO, DELIVERYORDER) values (%1, '%2', 0)",
     "insert into ARINVDET (ARINVOICEID, SEQ, DOID, DOSEQ) values (%1, %2, %3, %4)", "Sales Invoices",
     SalesInvoicePage},
    {"PurchaseInvoicesFromReceivedGoods",
     [](QMenu* m, TNvSQL* q) -> std::unique_ptr<TPopUpExtendDrillDown> { return std::make_unique<TPopEx_PIfromRI>(m, q); },
     [](TPopUpExtendDrillDown& c, int key, int seq) { static_cast<TPopEx_PIfromRI&>(c).SetRI(key, seq); },
     "insert into APINV (APINVOICEID, SEQUENCENO, POSTED, INVOICENO) values (%1, '%2', 0, 'RI%1')",
     "insert into APINV (APINVOICEID, SEQUENCENO, POSTED, INVOICENO) values (%1, 'PI%1', 1, '%2')",
     "insert into APITMDET (APINVOICEID, SEQ, RIID, RISEQ) values (%1, %2, %3, %4)", "Purchase Invoices",
     PurchaseInvoicePage},
};

// Runs every TEST_P once for each entry of kCases. Writer inserts the rows and the controller
// reads them through Sql, both inside the one transaction Tr.
class DrillDownTest : public ::testing::TestWithParam<DrillDownCase> {
protected:
    void SetUp() override
    {
        Log().Clear();
        Errors.clear();
        // A click runs through a Qt signal, so a test cannot catch its exception at the call; the
        // handler collects the message instead. It captures this, which is why TearDown must take
        // it off again.
        SetApplicationExceptionHandler([this](const std::exception& e) { Errors.push_back(QString::fromUtf8(e.what())); });
        auto& registry = CreateRegisterShowPage();
        registry.RegisterClasses({ShowPageClass<TTestDocumentPage<SalesInvoicePage>>(),
                                  ShowPageClass<TTestDocumentPage<PurchaseInvoicePage>>()});

        // The connection comes before the statements and the transaction that use it, and the
        // controller last, since it needs both the popup and Sql.
        testsupport::ConnectCompany(Db, Company.Path());
        Tr.SetDatabase(&Db);
        Sql.SetDatabase(&Db);
        Sql.SetTransaction(&Tr);
        Writer.SetDatabase(&Db);
        Writer.SetTransaction(&Tr);
        Tr.StartTransaction();

        Popup = std::make_unique<QMenu>();
        Popup->setObjectName(QStringLiteral("pmDetail"));
        // An ordinary entry that is there first, so that tests can see the drill-down item being
        // added after it.
        Popup->addAction(QStringLiteral("Copy"));
        Controller = GetParam().create(Popup.get(), &Sql);
    }
    void TearDown() override
    {
        // The controller goes while the popup it puts its item in still exists. Logged forms are
        // closed before the registry is freed.
        Controller.reset();
        Popup.reset();
        CloseLoggedForms();
        FreeRegisterShowPage();
        SetApplicationExceptionHandler(nullptr);
        // Exec leaves the transaction running after its commits, so it is normally still open here
        // and is ended before Tr and Db are destroyed.
        if (Tr.InTransaction())
            Tr.Rollback();
    }

    void Exec(const char* pattern, std::initializer_list<QString> args)
    {
        QString text = QString::fromLatin1(pattern);
        // Each arg call replaces the lowest numbered marker left, so the values must come in the
        // order %1, %2 and so on. A value that itself held a marker like %1 would be filled by the
        // next call.
        for (const QString& a : args)
            text = text.arg(a);
        ExecNvSQL(Writer, text);
        // The retaining commit keeps the transaction started, so Sql can go on reading through Tr
        // without another StartTransaction.
        Tr.CommitRetaining();
    }
    // The number follows from the key: 10 gives SRC-10.
    void MakeSource(int key) { Exec(GetParam().sourceInsert, {QString::number(key), QStringLiteral("SRC-%1").arg(key)}); }
    // An invoice with one line made from the source line.
    void MakeInvoice(int key, const QString& number, int sourceKey, int sourceSeq)
    {
        Exec(GetParam().invoiceInsert, {QString::number(key), number});
        Exec(GetParam().lineInsert, {QString::number(key), QStringLiteral("1"), QString::number(sourceKey), QString::number(sourceSeq)});
    }
    void PopUpOn(int key, int seq)
    {
        // Does by hand what has to happen before the popup appears: the position is set first
        // because Refresh builds the entries for it. The popup itself is never shown.
        GetParam().setPosition(*Controller, key, seq);
        Controller->Refresh();
    }
    // The drill-down items among the popup's entries (submenus carrying the caption).
    int DrillDownItems() const
    {
        // Hidden items count too, because actions() lists entries whatever their visibility. The
        // test for a submenu leaves out plain entries such as Copy.
        int n = 0;
        for (QAction* a : Popup->actions())
            if (a->menu() && a->text() == QString::fromLatin1(GetParam().caption))
                ++n;
        return n;
    }
    QStringList Entries() const
    {
        // The list is empty both without an item and with an item that has no entries, so a test
        // that cares checks MenuItem() as well.
        QStringList texts;
        if (Controller->MenuItem())
            for (QAction* a : Controller->MenuItem()->actions())
                texts << a->text();
        return texts;
    }
    // Asks the submenu's action, which is the entry in the popup. The QMenu itself counts as
    // visible only while it is popped up.
    bool ItemVisible() const { return Controller->MenuItem() && Controller->MenuItem()->menuAction()->isVisible(); }
    // Needs an existing item and an index below the number of entries. Fetch the action again
    // after PopUpOn, which may have rebuilt the entries.
    QAction* EntryAt(int i) const { return Controller->MenuItem()->actions().at(i); }

    // Members are destroyed in reverse order, so the company copy outlives the database
    // connection, and that outlives the transaction and the statements.
    testsupport::TempCompany Company;
    TNvDatabase Db;
    TNvTransaction Tr;
    TNvSQL Sql;
    // Separate from Sql, so that the inserts do not replace the text or result of the statement
    // the controller works with.
    TNvSQL Writer;
    std::unique_ptr<QMenu> Popup;
    std::unique_ptr<TPopUpExtendDrillDown> Controller;
    QStringList Errors;
};

TEST_P(DrillDownTest, LineWithoutInvoiceShowsNoItemUntilAnInvoiceIsMadeFromIt)
{
    MakeSource(10);
    PopUpOn(10, 1);
    // Fatal, because the checks below go through the pointer.
    ASSERT_NE(Controller->MenuItem(), nullptr);
    EXPECT_FALSE(ItemVisible());
    EXPECT_TRUE(Entries().isEmpty());
    EXPECT_EQ(Controller->MenuItem()->title(), QString::fromLatin1(GetParam().caption));
    // Copy plus the drill-down item: a hidden item still has its place at the end of the popup.
    EXPECT_EQ(Popup->actions().size(), 2);
    EXPECT_EQ(Popup->actions().last(), Controller->MenuItem()->menuAction());

    // An invoice from another line of the same document does not count for this line.
    MakeInvoice(19, QStringLiteral("INV-OTHER"), 10, 2);
    PopUpOn(10, 1);
    EXPECT_FALSE(ItemVisible());

    MakeInvoice(20, QStringLiteral("INV-0001"), 10, 1);
    PopUpOn(10, 1);
    EXPECT_TRUE(ItemVisible());
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("INV-0001")});
    // The tag is the invoice's key, while the entry's text is its number; the click opens the page
    // by the key.
    EXPECT_EQ(Tag(EntryAt(0)), 20);

    // Moving to the other line shows that line's invoice only.
    PopUpOn(10, 2);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("INV-OTHER")});
    EXPECT_EQ(Tag(EntryAt(0)), 19);
}

TEST_P(DrillDownTest, OpeningTwiceKeepsOneItemAndRebuildsItsEntries)
{
    MakeSource(10);
    MakeInvoice(20, QStringLiteral("INV-0001"), 10, 1);
    PopUpOn(10, 1);
    QMenu* item = Controller->MenuItem();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Entries().size(), 1);

    MakeInvoice(21, QStringLiteral("INV-0002"), 10, 1);
    PopUpOn(10, 1);
    // The same QMenu object is kept, so a second opening refills the item instead of adding
    // another one.
    EXPECT_EQ(Controller->MenuItem(), item);
    EXPECT_EQ(DrillDownItems(), 1);
    EXPECT_EQ(Entries().size(), 2);
    // Checked by content, not by position, since the query has no order by clause.
    EXPECT_TRUE(Entries().contains(QStringLiteral("INV-0001")));
    EXPECT_TRUE(Entries().contains(QStringLiteral("INV-0002")));

    // A hidden item comes back when the next line has invoices again.
    MakeSource(11);
    PopUpOn(11, 1);
    EXPECT_FALSE(ItemVisible());
    PopUpOn(10, 1);
    EXPECT_TRUE(ItemVisible());
    EXPECT_EQ(DrillDownItems(), 1);
    EXPECT_EQ(Entries().size(), 2);
}

TEST_P(DrillDownTest, ChoosingAnEntryOpensTheInvoicePageOnItsKey)
{
    MakeSource(10);
    MakeInvoice(20, QStringLiteral("INV-0001"), 10, 1);
    PopUpOn(10, 1);
    ASSERT_EQ(Entries().size(), 1);

    // Parameters left over from an earlier call do not reach the page.
    GetRegisterShowPage()->Params().Int2 = 99;
    EntryAt(0)->trigger();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(Log().FormsCreated, 1);
    // The size is a fatal check so that the indexing below cannot run past the end.
    ASSERT_EQ(Log().RecordIDTexts.size(), 1u);
    EXPECT_EQ(Log().RecordIDTexts[0], QStringLiteral("20"));
    EXPECT_EQ(Log().RecordIDs[0], 20);
    EXPECT_EQ(Log().Params[0].Int2, 0);
    TTestDocumentForm* form = Log().Forms[0];
    ASSERT_TRUE(form);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->PageName(), QString::fromLatin1(GetParam().page));
    EXPECT_EQ(form->RelationID(), QStringLiteral("20"));
    EXPECT_TRUE(GetRegisterShowPage()->IDText().isEmpty());

    // Chosen again (the menu rebuilt in between): the open form comes to the front.
    form->showMinimized();
    PopUpOn(10, 1);
    EntryAt(0)->trigger();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
    // The page was shown twice, as the two logged keys tell, yet one form was created: the second
    // call found the open form for key 20.
    EXPECT_EQ(Log().FormsCreated, 1);
    EXPECT_EQ(Log().RecordIDTexts.size(), 2u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(form->isMinimized());
}

TEST_P(DrillDownTest, PageErrorsGoToTheApplicationHandler)
{
    MakeSource(10);
    MakeInvoice(20, QStringLiteral("INV-0001"), 10, 1);
    PopUpOn(10, 1);
    // Without the page registered the call opens nothing and raises nothing.
    FreeRegisterShowPage();
    // A new registry with no classes in it. The menu entry made earlier still works, so the
    // registry is looked up at the click.
    CreateRegisterShowPage();
    EntryAt(0)->trigger();
    EXPECT_TRUE(Errors.isEmpty());
    EXPECT_EQ(Log().FormsCreated, 0);
    // Without a registry at all the click is a programming error, handed to the handler.
    FreeRegisterShowPage();
    EntryAt(0)->trigger();
    ASSERT_EQ(Errors.size(), 1);
    EXPECT_TRUE(Errors[0].contains(QStringLiteral("page registry")));
}

TEST_P(DrillDownTest, ItemSurvivesAClearedMenuAndGoesWithTheController)
{
    MakeSource(10);
    MakeInvoice(20, QStringLiteral("INV-0001"), 10, 1);
    PopUpOn(10, 1);
    // Takes the entries out of the popup, but the submenu belongs to the controller and stays, so
    // the next Refresh has to add it again.
    Popup->clear();
    EXPECT_EQ(DrillDownItems(), 0);
    PopUpOn(10, 1);
    EXPECT_EQ(DrillDownItems(), 1);
    EXPECT_EQ(Entries(), QStringList{QStringLiteral("INV-0001")});

    // QPointer turns null when the menu is deleted, which lets the test look at it after the
    // controller is gone.
    QPointer<QMenu> item = Controller->MenuItem();
    Controller.reset();
    EXPECT_TRUE(item.isNull());
    EXPECT_EQ(DrillDownItems(), 0);
}

INSTANTIATE_TEST_SUITE_P(Both, DrillDownTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<DrillDownCase>& info) { return std::string(info.param.name); });

// ---- what needs no database

TEST(DrillDownQueries, TextsCarryTheKeysInDecimal)
{
    TPopUpData_SIfromDO si;
    // The negative number shows that the sign gets into the text as it is. The trailing blank is
    // part of the expected query.
    si.SetDO(1205, -3);
    EXPECT_EQ(si.GetSQLQuery(), QStringLiteral("select a.InvoiceNo Caption, a.ARInvoiceID Tag from ARInvDet d inner join ARInv a on "
                                               "d.ARInvoiceID = a.ARInvoiceID where d.DOID = 1205 and d.DOSeq = -3 "));
    TPopUpData_PIfromRI pi;
    pi.SetRI(7, 2);
    EXPECT_EQ(pi.GetSQLQuery(), QStringLiteral("select a.InvoiceNo Caption, a.APInvoiceID Tag from APItmDet d inner join APInv a on "
                                               "d.APInvoiceID = a.APInvoiceID where d.RIID = 7 and d.RISeq = 2 "));
}

TEST(DrillDownCaptions, FollowTheTextConstants)
{
    QMenu popup;
    // No statement is needed, as nothing here runs a query.
    TPopEx_SIfromDO si(&popup, nullptr);
    TPopEx_PIfromRI pi(&popup, nullptr);
    EXPECT_EQ(si.GetCaption(), QStringLiteral("Sales Invoices"));
    EXPECT_EQ(pi.GetCaption(), QStringLiteral("Purchase Invoices"));
    EXPECT_EQ(si.GetShowPageClass(), QStringLiteral("TShowPage_SalesInvoice"));
    EXPECT_EQ(pi.GetShowPageClass(), QStringLiteral("TShowPage_PurchaseInvoice"));
    // The text constant is shared by the whole program, so it must be restored before other tests
    // compare captions. The checks between are not fatal, so Restore is reached even if one fails.
    ProjectResourceString::SSalesInvoices.Assign(QStringLiteral("Faktur Penjualan"));
    EXPECT_EQ(si.GetCaption(), QStringLiteral("Faktur Penjualan"));
    ProjectResourceString::SSalesInvoices.Restore();
}

TEST(DrillDownMisuse, IsAProgrammingError)
{
    QMenu popup;
    struct Case {
        const char* name;
        std::function<void()> misuse;
    } cases[] = {
        {"SetDO on purchase data",
         [&] {
             TPopEx_SIfromDO c(&popup, nullptr);
             // The data object is of the other kind, so SetDO finds nothing it can put its key in
             // and must raise.
             c.SetData(std::make_unique<TPopUpData_PIfromRI>());
             c.SetDO(1, 1);
         }},
        {"SetRI on sales data",
         [&] {
             TPopEx_PIfromRI c(&popup, nullptr);
             c.SetData(std::make_unique<TPopUpData_SIfromDO>());
             c.SetRI(1, 1);
         }},
        {"SetDO without data",
         [&] {
             TPopEx_SIfromDO c(&popup, nullptr);
             c.SetData(nullptr);
             c.SetDO(1, 1);
         }},
        {"Refresh without popup menu",
         [&] {
             TPopEx_SIfromDO c(nullptr, nullptr);
             c.Refresh();
         }},
        {"FillItems before the item exists",
         [&] {
             TPopEx_SIfromDO c(&popup, nullptr);
             // Only Refresh creates the submenu, so there is nothing to fill yet.
             c.FillItems();
         }},
        {"Refresh without statement",
         [&] {
             TPopEx_SIfromDO c(&popup, nullptr);
             // The popup is there, but the statement given to the constructor is null.
             c.Refresh();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(c.misuse(), EAssertionFailed);
    }
}

// The statement belongs to the data module and may go first: the drill-down then has none
// (a programming error when used) instead of a dangling one.
TEST(DrillDownMisuse, AFreedStatementIsMissingNotDangling)
{
    QMenu popup;
    // Allocated by hand so that the test can delete it while the controller still refers to it.
    auto* sql = new TNvSQL;
    TPopEx_SIfromDO c(&popup, sql);
    ASSERT_EQ(c.Data()->SQL(), sql);
    delete sql;
    ASSERT_EQ(c.Data()->SQL(), nullptr);
    EXPECT_THROW(c.Refresh(), EAssertionFailed);
}

} // namespace drilldownmenutest
