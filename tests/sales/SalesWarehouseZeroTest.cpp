// Warehouse 0, the one a new company is made with ("CENTRE"), on sales invoices with a warehouse
// per line: a line of warehouse 0 takes its goods out of it and not out of the invoice's own
// warehouse, is stored and read back with it, shows it in the window's grid and takes it when
// the clerk types its name; a memorized invoice keeps it for the invoices made from it; the
// window's header shows it and takes it.

#include "ui/SearchForms.h"
#include "SalesWindowsFixture.h"
#include "support/ScopedPreferences.h"

#include "core/PreferenceData.h"

namespace {

constexpr int Centre = 0;

class SalesWarehouseZeroTest : public SalesWindowsTest {
protected:
    void SetUp() override
    {
        SalesWindowsTest::SetUp();
        Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (0, 'CENTRE')"));
        Exec(QStringLiteral("insert into ItemBalTemp (ItemHistID, ItemNo, NewQty, OldQty, Invert, GLYear, GLPeriod, "
                            "TransType, TransDate, Cost, CostAvr, OldWareHouse, NewWarehouse, InvoiceID) values (-9, 'A', "
                            "20, 0, 0, 2026, 1, 'P', '2026-01-06', 3000, 3000, 0, 0, 97)"));
        Commit();
        Prefs.emplace(Q());
        GetPreferenceData()->MultiWarehouse = true;
        GetPreferenceData()->WarehousePerItem = true;
    }
    void TearDown() override
    {
        Form.reset();
        Prefs.reset();
        SalesWindowsTest::TearDown();
    }
    std::unique_ptr<TdmARInvoice> Module(int id = -1)
    {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0) {
            dm->SetCustomerID(Customer);
            dm->SetInvoiceDate(EncodeDate(2026, 3, 9));
            dm->SetWarehouseID(MainWarehouse);
        }
        return dm;
    }
    Currency StockIn(int warehouse)
    {
        return Read(QStringLiteral("select coalesce(sum(Quantity), 0) from ItemHist where ItemNo = 'A' and WarehouseID = %1")
                        .arg(warehouse));
    }

    std::optional<ScopedPreferences> Prefs;
};

} // namespace

// An invoice of Pusat whose line sells from CENTRE: the goods leave CENTRE, the line is stored
// with it and read back with it; the window shows it, and the clerk moving the line to Pusat and
// back to CENTRE by typing the names, then saving with Ctrl+S, stores CENTRE again.
TEST_F(SalesWarehouseZeroTest, ALineOfWarehouseZeroSellsFromItAndTheGridShowsIt)
{
    auto dm = Module();
    const int line = dm->AppendLine(QStringLiteral("A"));
    EXPECT_EQ(dm->Line(line).WarehouseID, -1);   // the invoice's own until one is chosen
    dm->SetLineQuantity(line, C("2"));
    dm->SetLineWarehouseID(line, Centre);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from ARINVDET where ARINVOICEID = %1").arg(id)), C("0"));
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from ARINV where ARINVOICEID = %1").arg(id)), C("1"));
    EXPECT_EQ(StockIn(Centre), C("18"));
    EXPECT_EQ(StockIn(MainWarehouse), C("100"));
    EXPECT_EQ(Module(id)->Line(0).WarehouseID, Centre);

    TfrmARInvoice* f = OpenInvoice(id);
    EXPECT_FALSE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColWarehouse));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColWarehouse), QStringLiteral("CENTRE"));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColWarehouse, QStringLiteral("Pusat")));
    EXPECT_EQ(f->Module().Line(0).WarehouseID, MainWarehouse);
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColWarehouse), QStringLiteral("Pusat"));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColWarehouse, QStringLiteral("CENTRE")));
    EXPECT_EQ(f->Module().Line(0).WarehouseID, Centre);
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsModified());
    EXPECT_EQ(f->Module().Line(0).WarehouseID, Centre);
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColWarehouse), QStringLiteral("CENTRE"));
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from ARINVDET where ARINVOICEID = %1").arg(id)), C("0"));
    EXPECT_EQ(StockIn(Centre), C("18"));
    EXPECT_EQ(StockIn(MainWarehouse), C("100"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A memorized invoice whose line sold from CENTRE gives its line CENTRE in an invoice of Pusat
// made from it; the invoice made sells from CENTRE.
TEST_F(SalesWarehouseZeroTest, AMemorizedInvoiceKeepsWarehouseZero)
{
    {
        auto kept = Module();
        const int line = kept->AppendLine(QStringLiteral("A"));
        kept->SetLineWarehouseID(line, Centre);
        kept->SaveAndCommit();
        kept->MemorizeInvoice(QStringLiteral("GUDANG0"), QStringLiteral("Dari gudang pusat"), false);
        kept->SaveAndCommit();
    }
    auto dm = Module();
    dm->CopyMemorizedDetail({QStringLiteral("GUDANG0")});
    EXPECT_EQ(dm->Header().WarehouseID, MainWarehouse);   // the warehouse already chosen stays
    ASSERT_EQ(dm->LineCount(), 1);
    EXPECT_EQ(dm->Line(0).WarehouseID, Centre);
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from ARINVDET where ARINVOICEID = %1").arg(id)), C("0"));
    EXPECT_EQ(StockIn(Centre), C("18"));
    EXPECT_EQ(StockIn(MainWarehouse), C("100"));
}

// An invoice of CENTRE shows CENTRE in its header, not the empty choice; the clerk moving an
// invoice of Pusat to CENTRE with the keys of the header's box and saving with Ctrl+S sells
// from CENTRE.
TEST_F(SalesWarehouseZeroTest, TheHeaderShowsAndTakesWarehouseZero)
{
    GetPreferenceData()->WarehousePerItem = false;
    auto dm = Module();
    dm->SetWarehouseID(Centre);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("2"));
    dm->SaveAndCommit();
    const int centre = dm->Header().ARInvoiceID;
    dm = Module();
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("3"));
    dm->SaveAndCommit();
    const int pusat = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from ARINV where ARINVOICEID = %1").arg(centre)), C("0"));
    EXPECT_EQ(StockIn(Centre), C("18"));
    EXPECT_EQ(StockIn(MainWarehouse), C("97"));

    TfrmARInvoice* f = OpenInvoice(centre);
    EXPECT_EQ(f->cboWarehouse->currentText(), QStringLiteral("CENTRE"));
    Form.reset();
    f = OpenInvoice(pusat);
    EXPECT_EQ(f->cboWarehouse->currentText(), QStringLiteral("Pusat"));
    f->cboWarehouse->setFocus();
    // Up the list from Pusat; the empty entry heads it.
    for (int i = 0; i < f->cboWarehouse->count() && f->cboWarehouse->currentText() != QLatin1String("CENTRE"); ++i)
        QTest::keyClick(f->cboWarehouse, Qt::Key_Up);
    ASSERT_EQ(f->cboWarehouse->currentText(), QStringLiteral("CENTRE"));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    EXPECT_TRUE(Dialogs.Messages().isEmpty()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_FALSE(f->Module().IsModified());
    EXPECT_EQ(f->cboWarehouse->currentText(), QStringLiteral("CENTRE"));
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from ARINV where ARINVOICEID = %1").arg(pusat)), C("0"));
    EXPECT_EQ(StockIn(Centre), C("15"));
    EXPECT_EQ(StockIn(MainWarehouse), C("100"));
    EXPECT_TRUE(UnbalancedJournals().empty());
}

// A delivery order of a company that keeps its warehouse per document: the header's list offers
// CENTRE beside the other warehouses, shows it once chosen with the arrow keys and stores it.
TEST_F(SalesWarehouseZeroTest, TheDeliveryOrdersWarehouseListShowsAndTakesWarehouseZero)
{
    GetPreferenceData()->WarehousePerItem = false;
    TfrmARInvoice* f = OpenInvoice(-1, true);
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(f->cboWarehouse->isVisible());
    EXPECT_GE(f->cboWarehouse->findText(QStringLiteral("CENTRE")), 0);
    EXPECT_GE(f->cboWarehouse->findText(QStringLiteral("Pusat")), 0);
    const auto choose = [&](const QString& name) {
        f->cboWarehouse->setFocus();
        const int at = f->cboWarehouse->findText(name);
        for (int i = 0; i < f->cboWarehouse->count() && f->cboWarehouse->currentIndex() != at; ++i)
            ASSERT_TRUE(ClerkKeyboard().Key(at > f->cboWarehouse->currentIndex() ? Qt::Key_Down : Qt::Key_Up).Type(3000));
        ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    };
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("Pusat")));
    EXPECT_EQ(f->Module().Header().WarehouseID, MainWarehouse);
    ASSERT_NO_FATAL_FAILURE(choose(QStringLiteral("CENTRE")));
    EXPECT_EQ(f->Module().Header().WarehouseID, Centre);
    EXPECT_EQ(f->cboWarehouse->currentText(), QStringLiteral("CENTRE"));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_Tab));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2"), Qt::Key_S, Qt::ControlModifier));
    EXPECT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = f->Module().Header().ARInvoiceID;
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from ARINV where ARINVOICEID = %1").arg(id)), C("0"));
    EXPECT_EQ(StockIn(Centre), C("18"));
    EXPECT_EQ(f->cboWarehouse->currentText(), QStringLiteral("CENTRE"));
}

// A delivery order with a warehouse per line: letters typed into a line's warehouse cell open
// the warehouse search on them, which lists the warehouses and gives the line the one chosen.
TEST_F(SalesWarehouseZeroTest, TheWarehouseCellsSearchFindsTheWarehouses)
{
    TfrmARInvoice* f = OpenInvoice(-1, true);
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_Tab));
    ASSERT_FALSE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColWarehouse));
    for (const auto& [typed, expected, id] : {std::tuple{"Pu", "Pusat", MainWarehouse}, std::tuple{"cen", "CENTRE", Centre}}) {
        SCOPED_TRACE(typed);
        bool empty = true;
        QString offered;
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, TfrmSalesEntry::ColWarehouse);
        // The first letter opens the search, the rest is typed into it; Enter takes its row.
        ASSERT_TRUE(ClerkKeyboard()
                        .Text(QString::fromLatin1(typed))
                        .Then([&] {
                            auto* s = qobject_cast<TfrmWarehouseSearch*>(QApplication::activeModalWidget());
                            ASSERT_TRUE(s) << "no warehouse search";
                            empty = s->IsEmptyList();
                            offered = s->GetWarehouseName();
                        })
                        .Key(Qt::Key_Return)
                        .Type(5000));
        EXPECT_FALSE(empty);
        EXPECT_EQ(offered, QString::fromLatin1(expected));
        ASSERT_TRUE(QTest::qWaitFor([&] { return f->Module().Line(0).WarehouseID == id; }, 5000));
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColWarehouse), QString::fromLatin1(expected));
    }
}

// A delivery order of a company that keeps its warehouse per document: each line's warehouse
// cell shows the warehouse its goods leave from, the one of the header, while the lines are typed,
// when the header's warehouse is changed and once saved.
TEST_F(SalesWarehouseZeroTest, TheLinesOfADeliveryOrderShowTheWarehouseTheirGoodsLeave)
{
    GetPreferenceData()->WarehousePerItem = false;
    TfrmARInvoice* f = OpenInvoice(-1, true);
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_Tab));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("2"), Qt::Key_Tab));
    ASSERT_FALSE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColWarehouse));
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColWarehouse), f->cboWarehouse->currentText());
    EXPECT_FALSE(Cell(f, 0, TfrmSalesEntry::ColWarehouse).isEmpty());
    f->cboWarehouse->setFocus();
    const int other = f->cboWarehouse->findText(QStringLiteral("Pusat"));
    for (int i = 0; i < f->cboWarehouse->count() && f->cboWarehouse->currentIndex() != other; ++i)
        ASSERT_TRUE(ClerkKeyboard().Key(other > f->cboWarehouse->currentIndex() ? Qt::Key_Down : Qt::Key_Up).Type(3000));
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_Tab).Type(3000));
    ASSERT_EQ(f->Module().Header().WarehouseID, MainWarehouse);
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColWarehouse), QStringLiteral("Pusat"));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("3"), Qt::Key_S, Qt::ControlModifier));
    ASSERT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColWarehouse), QStringLiteral("Pusat"));
    EXPECT_EQ(Read(QStringLiteral("select WAREHOUSEID from ARINVDET where ARINVOICEID = %1").arg(f->Module().Header().ARInvoiceID)),
              C("1"));
    EXPECT_EQ(StockIn(MainWarehouse), C("97"));
    EXPECT_EQ(StockIn(Centre), C("20"));
}

// Only an inventory part is kept in a warehouse: a warehouse typed on a service line is refused in
// a message box and the line keeps the invoice's.
TEST_F(SalesWarehouseZeroTest, AServiceLineNamesNoWarehouse)
{
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("S")));
    ASSERT_EQ(f->Module().LineCount(), 1);
    ASSERT_FALSE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColWarehouse));
    const qsizetype shown = Dialogs.Messages().size();
    Dialogs.Answer(mrOk);
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColWarehouse, QStringLiteral("Pusat")));
    ASSERT_EQ(Dialogs.Messages().size(), shown + 1);
    EXPECT_EQ(Dialogs.Messages().last(), ARInvoiceText::WAREHOUSE_OF_STOCK_ONLY.Text());
    EXPECT_EQ(f->Module().Line(0).WarehouseID, -1);
}
