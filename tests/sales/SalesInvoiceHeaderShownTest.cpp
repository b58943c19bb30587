// What the sales windows show and take as the clerk keys them: the taxable box offered only on an
// invoice of a customer with a tax, the invoice's own number on the lines of an invoice made of
// other invoices' lines, the owing text of a stored invoice, the down-payment line keyed in the
// invoice window, the list's PPh 23 and down-payment figures, the invoice window laid out again
// when another user changes the company's preferences, the search list a refused department or
// project number of an order or quotation line opens, and the control quantity of a line.

#include "SalesWindowsFixture.h"

#include "support/CodeSearchClerk.h"

#include "core/UtilityItem.h"
#include "support/OtherUserEvents.h"
#include "support/ScopedPreferences.h"
#include "ui/SearchForms.h"

namespace {

using testsupport::CodeSearchClerk;

class InvoiceHeaderShownTest : public SalesWindowsTest {
protected:
    bool TypeCustomerNo(TfrmSalesEntry* f, const QString& number)
    {
        f->edtCustNo->setFocus();
        f->edtCustNo->selectAll();
        return ClerkKeyboard().Key(Qt::Key_Delete).Text(number).Key(Qt::Key_Tab).Type(5000);
    }
    // A saved invoice of customer 10 with one line of A; its key.
    int SavedInvoice()
    {
        TfrmARInvoice* f = OpenInvoice();
        EXPECT_TRUE(PickCustomer(f));
        EXPECT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A"), Qt::Key_S, Qt::ControlModifier));
        const int id = f->Module().Header().ARInvoiceID;
        Form.reset();
        return id;
    }
};

} // namespace

// The box is offered on an invoice whose customer has a first or a second tax, for a new invoice
// as the customer is typed and for a stored one as it opens; never on a delivery order.
TEST_F(InvoiceHeaderShownTest, TheTaxableBoxIsOfferedOnAnInvoiceOfACustomerWithATax)
{
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (31, 'P31', 0, "
                        "'Toko Bebas Pajak', 1)"));
    Exec(QStringLiteral("insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID, TAX2ID) values (32, 'P32', "
                        "0, 'Toko Pajak Kedua', 1, 1)"));
    Commit();
    const struct {
        const char* name;
        bool delivery;
        const char* customer;
        bool shown;
    } cases[] = {
        {"invoice, first tax", false, "P10", true},
        {"invoice, second tax only", false, "P32", true},
        {"invoice, no tax", false, "P31", false},
        {"delivery order, taxed customer", true, "P10", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TfrmARInvoice* f = OpenInvoice(-1, c.delivery);
        EXPECT_FALSE(f->cbCustTaxAble->isVisible());
        ASSERT_TRUE(TypeCustomerNo(f, QString::fromLatin1(c.customer)));
        EXPECT_EQ(f->cbCustTaxAble->isVisible(), c.shown);
        // another customer again: the box follows it
        ASSERT_TRUE(TypeCustomerNo(f, c.shown ? QStringLiteral("P31") : QStringLiteral("P10")));
        EXPECT_EQ(f->cbCustTaxAble->isVisible(), !c.shown && !c.delivery);
        Form.reset();
    }
    const int id = SavedInvoice();
    TfrmARInvoice* f = OpenInvoice(id);
    EXPECT_TRUE(f->cbCustTaxAble->isVisible());
    Form.reset();
    Exec(QStringLiteral("update PERSONDATA set TAX1ID = null where ID = 10"));
    Commit();
    f = OpenInvoice(id);
    EXPECT_FALSE(f->cbCustTaxAble->isVisible());
}

// An invoice made of other invoices' lines shows the invoice number column with its own number
// on every line; an ordinary invoice does not show the column.
TEST_F(InvoiceHeaderShownTest, AnInvoiceOfOtherInvoicesLinesShowsItsNumberOnTheLines)
{
    const int id = SavedInvoice();
    const QString number = Text(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(id));
    TfrmARInvoice* f = OpenInvoice(id);
    EXPECT_TRUE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColInvoiceNo));
    Form.reset();
    Exec(QStringLiteral("update ARINV set GETFROMOTHER = 1 where ARINVOICEID = %1").arg(id));
    Commit();
    f = OpenInvoice(id);
    EXPECT_FALSE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColInvoiceNo));
    ASSERT_EQ(f->Module().LineCount(), 1);
    EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColInvoiceNo), number);
}

// The owing of a stored invoice as stored: "#,##0.####", and "+" with the fiscal owing
// "#,###.####" when there is one; nothing for a new invoice.
TEST_F(InvoiceHeaderShownTest, AStoredInvoiceTellsWhatItOwes)
{
    const int id = SavedInvoice();
    const struct {
        const char* owing;
        const char* owingDC;
    } cases[] = {{"5500", "0"}, {"1234567.125", "0"}, {"1000.5", "250.25"}, {"0", "0.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.owing);
        Exec(QStringLiteral("update ARINV set OWING = %1, OWINGDC = %2 where ARINVOICEID = %3").arg(c.owing, c.owingDC).arg(id));
        Commit();
        const Currency owing = Read(QStringLiteral("select OWING from ARINV where ARINVOICEID = %1").arg(id));
        const Currency owingDC = Read(QStringLiteral("select OWINGDC from ARINV where ARINVOICEID = %1").arg(id));
        QString expected = FormatFloat(QStringLiteral("#,##0.####"), owing.ToDouble());
        if (owingDC.Raw() != 0)
            expected += QLatin1Char('+') + FormatFloat(QStringLiteral("#,###.####"), owingDC.ToDouble());
        auto dm = std::make_unique<TdmARInvoice>(nullptr, false, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        EXPECT_EQ(dm->TotalOwing(), expected);
        dm->OpenInvoice(-1);
        EXPECT_EQ(dm->TotalOwing(), QString());
    }
}

// A down-payment line keyed in the window: item "-1" is taken as the first line of a new invoice
// and makes it a down-payment invoice, which then takes no other item; the line keeps quantity
// 1 and takes neither discount, department nor project, each refusal told in a message box with
// the line left as it was. An ordinary invoice with a line and a delivery order refuse item
// "-1". The saved down-payment invoice holds the line as kept.
TEST_F(InvoiceHeaderShownTest, ADownPaymentLineKeyedInTheWindowTakesOnlyWhatItMay)
{
    using namespace ProjectResourceString;
    // the down-payment item, as the first down payment billed leaves it
    EnsureDownPaymentItem(Q());
    Commit();
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("-1")));
    ASSERT_EQ(f->Module().LineCount(), 1);
    ASSERT_EQ(f->Module().Line(0).ItemNo, QStringLiteral("-1"));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColPrice, QStringLiteral("100000")));
    const struct {
        const char* name;
        int row, column;
        const char* text;
        QString message;
    } refusals[] = {
        {"quantity 2", 0, TfrmSalesEntry::ColQuantity, "2",
         Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_QUANTITY.Text(), QStringLiteral("1")})},
        {"a discount", 0, TfrmSalesEntry::ColDiscount, "5", Format(MSG_NOT_REQUIRED.Text(), {S_ITEMDISC.Text()})},
        {"a department", 0, TfrmSalesEntry::ColDept, "D-5", Format(MSG_NOT_REQUIRED.Text(), {STR_DEPARTMENT.Text()})},
        {"a project", 0, TfrmSalesEntry::ColProject, "P-6", Format(MSG_NOT_REQUIRED.Text(), {STR_PROJECT.Text()})},
        {"another item", 1, TfrmSalesEntry::ColItem, "S",
         Format(MSG_ERROR_MUST_SPECIFIC.Text(), {STR_ITEM.Text(), strDownPayment.Text()})},
    };
    for (const auto& c : refusals) {
        SCOPED_TRACE(c.name);
        f->DBGrid1->setColumnHidden(c.column, false);
        Dialogs.Answer(mrOk);
        const qsizetype before = Dialogs.Messages().size();
        ASSERT_TRUE(TypeCell(f, c.row, c.column, QString::fromLatin1(c.text)));
        ASSERT_EQ(Dialogs.Messages().size(), before + 1);
        EXPECT_EQ(Dialogs.Messages().last(), c.message);
        EXPECT_EQ(f->Module().LineCount(), 1);
        const TARInvoiceLine& l = f->Module().Line(0);
        EXPECT_EQ(l.Quantity, C("1"));
        EXPECT_EQ(l.ItemDiscPC, QString());
        EXPECT_EQ(l.DeptID, 0);
        EXPECT_EQ(l.ProjectID, 0);
    }
    // quantity 1 passes
    const qsizetype before = Dialogs.Messages().size();
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColQuantity, QStringLiteral("1")));
    EXPECT_EQ(Dialogs.Messages().size(), before);
    f->DBGrid1->setFocus();
    ASSERT_TRUE(ClerkKeyboard().Key(Qt::Key_S, Qt::ControlModifier).Type(5000));
    ASSERT_FALSE(f->Module().IsNewDocument()) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
    const int id = f->Module().Header().ARInvoiceID;
    EXPECT_EQ(Read(QStringLiteral("select GETFROMOTHER from ARINV where ARINVOICEID = %1").arg(id)), C("2"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1 and ITEMNO = '-1' and QUANTITY = 1 "
                                  "and coalesce(ITEMDISCPC, '') = '' and DEPTID is null and PROJECTID is null and "
                                  "BRUTOUNITPRICE = 100000")
                       .arg(id)),
              C("1"));
    EXPECT_EQ(Read(QStringLiteral("select count(*) from ARINVDET where ARINVOICEID = %1").arg(id)), C("1"));
    Form.reset();

    for (const bool delivery : {false, true}) {
        SCOPED_TRACE(delivery ? "delivery order" : "ordinary invoice with a line");
        TfrmARInvoice* g = OpenInvoice(-1, delivery);
        ASSERT_TRUE(PickCustomer(g));
        int row = 0;
        if (!delivery) {
            ASSERT_TRUE(TypeCell(g, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
            row = 1;
        }
        Dialogs.Answer(mrOk);
        const qsizetype shown = Dialogs.Messages().size();
        ASSERT_TRUE(TypeCell(g, row, TfrmSalesEntry::ColItem, QStringLiteral("-1")));
        ASSERT_EQ(Dialogs.Messages().size(), shown + 1);
        EXPECT_EQ(Dialogs.Messages().last(), Format(MSG_CANNOTUSED.Text(), {STR_ITEM.Text() + QStringLiteral(" -1")}));
        EXPECT_EQ(g->Module().LineCount(), row);
        Form.reset();
    }
}

// The list of sales invoices shows the withheld PPh 23 and the down payment of an invoice with
// negatives in brackets and two decimals ("#,##0.##;(#,##0.##)").
TEST_F(InvoiceHeaderShownTest, TheInvoiceListShowsPPh23AndDownPaymentWithNegativesInBrackets)
{
    Exec(QStringLiteral("insert into TERMOPMT (TERMID, TERMNAME, NETDAYS) values (1, 'N30', 30)"));
    Commit();
    const int id = SavedInvoice();
    const TDateTime day = EncodeDate(2000, 1, 1);
    TdmARInvoices list(nullptr, false, 1, nullptr, Db.get());
    list.ConnectDatabase();
    list.ConnectList();
    const struct {
        const char* pph23;
        const char* dp;
    } cases[] = {{"-1234.5", "2500"}, {"1234.567", "-0.5"}, {"0", "0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pph23);
        Exec(QStringLiteral("update ARINV set PPH23AMOUNT = %1, DPAMOUNT = %2 where ARINVOICEID = %3").arg(c.pph23, c.dp).arg(id));
        Commit();
        TdmARInvoices::ListFilter filter;
        filter.StartDate = day;
        filter.EndDate = EncodeDate(2100, 1, 1);
        list.OpenList(filter);
        ASSERT_TRUE(list.qryARInv.Locate(QStringLiteral("ARINVOICEID"), id));
        const QString pattern = QStringLiteral("#,##0.##;(#,##0.##)");
        EXPECT_EQ(list.qryARInv.FieldByName(QStringLiteral("PPH23AMOUNT"))->DisplayText(),
                  FormatFloat(pattern, Read(QStringLiteral("select PPH23AMOUNT from ARINV where ARINVOICEID = %1").arg(id)).ToDouble()));
        EXPECT_EQ(list.qryARInv.FieldByName(QStringLiteral("DPAMOUNT"))->DisplayText(),
                  FormatFloat(pattern, Read(QStringLiteral("select DPAMOUNT from ARINV where ARINVOICEID = %1").arg(id)).ToDouble()));
    }
}

// Another user switches the company to several warehouses: the open invoice window reads the
// preferences again on the company's event and shows the lines' warehouse column; switched back,
// the column goes.
TEST_F(InvoiceHeaderShownTest, TheWindowIsLaidOutAgainWhenTheCompanysPreferencesChange)
{
    Exec(QStringLiteral("update COMPANY set RESERVED1 = '0' || substring(coalesce(RESERVED1, '') from 2)"));
    Commit();
    testsupport::ScopedPreferences prefs(Q());
    Commit();
    ASSERT_FALSE(GetPreferenceData()->MultiWarehouse);
    ASSERT_FALSE(GetPreferenceData()->WarehousePerItem);
    TfrmARInvoice* f = OpenInvoice();
    ASSERT_TRUE(PickCustomer(f));
    ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
    EXPECT_TRUE(f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColWarehouse));
    ASSERT_TRUE(ListenerReady(f->Module()));
    ExecOnFile(Company.Path(), QStringLiteral("update COMPANY set RESERVED1 = '1' || substring(RESERVED1 from 2)"));
    EXPECT_TRUE(WaitFor([&] { return !f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColWarehouse); }));
    EXPECT_TRUE(GetPreferenceData()->MultiWarehouse);
    ExecOnFile(Company.Path(), QStringLiteral("update COMPANY set RESERVED1 = '0' || substring(RESERVED1 from 2)"));
    EXPECT_TRUE(WaitFor([&] { return f->DBGrid1->isColumnHidden(TfrmSalesEntry::ColWarehouse); }));
    EXPECT_EQ(f->Module().LineCount(), 1);
}

// A department or project number typed into a line of an order or a quotation that its check
// refuses (none has it) opens the search list with what was typed, no message shown; the row
// the clerk takes there goes into the line. A number in use is taken as typed.
TEST_F(InvoiceHeaderShownTest, ARefusedDepartmentOrProjectNumberOpensItsSearchList)
{
    Exec(QStringLiteral("insert into PROJECT (PROJECTID, PROJECTNO, PROJECTNAME, TYPEOFPROJECT) values (7, 'P-7', 'Jalan', 0)"));
    Commit();
    const auto typeWithEditor = [&](TfrmSalesEntry* f, int column, const QString& text) {
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, column);
        return ClerkKeyboard().Key(Qt::Key_F2).Key(Qt::Key_A, Qt::ControlModifier).Text(text).Key(Qt::Key_Tab).Type(8000);
    };
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind == 0 ? "order" : "quotation");
        TfrmSalesEntry* f = OpenOrderOrQuotation(kind);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(TypeCell(f, 0, TfrmSalesEntry::ColItem, QStringLiteral("A")));
        ASSERT_EQ(Cell(f, 0, TfrmSalesEntry::ColItem), QStringLiteral("A"));
        Dialogs.Answer(mrOk);
        const qsizetype before = Dialogs.Messages().size();
        {
            CodeSearchClerk departments("frmDepartment");
            ASSERT_TRUE(typeWithEditor(f, TfrmSalesEntry::ColDept, QStringLiteral("D")));
            EXPECT_TRUE(QTest::qWaitFor([&] { return departments.Searched && !QApplication::activeModalWidget(); }, 5000));
            EXPECT_EQ(departments.Started, QStringLiteral("D"));
        }
        EXPECT_EQ(Dialogs.Messages().size(), before) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return Cell(f, 0, TfrmSalesEntry::ColDept) == QStringLiteral("D-5"); }, 3000));
        {
            CodeSearchClerk projects("frmProjectSearch");
            ASSERT_TRUE(typeWithEditor(f, TfrmSalesEntry::ColProject, QStringLiteral("P")));
            EXPECT_TRUE(QTest::qWaitFor([&] { return projects.Searched && !QApplication::activeModalWidget(); }, 5000));
            EXPECT_EQ(projects.Started, QStringLiteral("P"));
        }
        EXPECT_EQ(Dialogs.Messages().size(), before) << Dialogs.Messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Cell(f, 0, TfrmSalesEntry::ColProject).isEmpty(); }, 3000));
        // a number in use goes in as typed, no list
        ASSERT_TRUE(typeWithEditor(f, TfrmSalesEntry::ColProject, QStringLiteral("P-7")));
        EXPECT_FALSE(QApplication::activeModalWidget());
        EXPECT_EQ(Cell(f, 0, TfrmSalesEntry::ColProject), QStringLiteral("P-7"));
        Form.reset();
    }
}

// The control quantity of a line: the clerk's on an ordinary line, stored with it and leaving
// stock with its item; a line taken from a delivery order keeps the delivery's share and refuses
// a change with "Cannot edit control quantity !.".
TEST_F(InvoiceHeaderShownTest, TheControlQuantityOfALineIsTheClerksUnlessADeliveryFixedIt)
{
    const auto module = [&](bool delivery, int id = -1) {
        auto dm = std::make_unique<TdmARInvoice>(nullptr, delivery, 1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->OpenInvoice(id);
        if (id < 0)
            dm->SetCustomerID(10);
        return dm;
    };
    auto dm = module(false);
    dm->SetLineQuantity(dm->AppendLine(QStringLiteral("A")), C("2"));
    dm->SetLineQtyControl(0, C("3"));
    dm->SaveAndCommit();
    const int id = dm->Header().ARInvoiceID;
    dm.reset();
    EXPECT_EQ(Read(QStringLiteral("select QTYCONTROL from ARINVDET where ARINVOICEID = %1").arg(id)), C("3"));
    EXPECT_EQ(Read(QStringLiteral("select coalesce(sum(h.QTYCONTROL), 0) from ITEMHIST h join ARINVDET d on "
                                  "d.ITEMHISTID = h.ITEMHISTID where d.ARINVOICEID = %1").arg(id)),
              C("-3"));

    auto delivery = module(true);
    delivery->SetLineQuantity(delivery->AppendLine(QStringLiteral("A")), C("4"));
    delivery->SetLineQtyControl(0, C("8"));
    delivery->SaveAndCommit();
    const int doID = delivery->Header().ARInvoiceID;
    delivery.reset();
    auto billing = module(false);
    billing->CopyDeliveryOrder(doID);
    ASSERT_EQ(billing->LineCount(), 1);
    ASSERT_EQ(billing->Line(0).DOID, doID);
    const Currency kept = billing->Line(0).QtyControl;
    try {
        billing->SetLineQtyControl(0, C("5"));
        ADD_FAILURE() << "taken";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), ARInvoiceText::QTY_CONTROL_LOCKED.Text());
    }
    EXPECT_EQ(billing->Line(0).QtyControl, kept);
    EXPECT_EQ(kept, C("8"));
}
