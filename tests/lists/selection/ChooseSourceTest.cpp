// The choice of source documents as a clerk uses it: the customer's documents of the kind
// against a plain select, ticks by Space and by a click on the box, Enter and Esc, OK with
// nothing ticked, Select All and Unselect All, the order by a column title (a second click on
// the same title turns it round), the statement running in the caller's transaction, the
// memorized transactions a user may take, and what each kind returns.

#include "support/LayoutFaults.h"
#include "support/ModalWindow.h"
#include "support/PageWindows.h"
#include "support/ReportProgramTest.h"

#include "fb/IBDatabase.h"
#include "ui/ChooseForm.h"
#include "vcl/Controls.h"

#include <QtCore/QDate>
#include <QtCore/QPointer>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTreeWidget>

using namespace testsupport;

namespace choosesource {

class ChooseSourceTest : public ReportProgramTest {
protected:
    const char* ClerkRights() const override { return "SALESE = 1"; }
    void RegisterForms() override {}
    void SeedCompany() override
    {
        for (const char* sql : {
                 "insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (101, 'C-01', 0, 'Alfa', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (102, 'C-02', 0, 'Beta', 1)",
                 "insert into PERSONDATA (ID, PERSONNO, PERSONTYPE, NAME, CURRENCYID) values (201, 'V-01', 1, 'Pemasok', 1)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('A', 'Ayam', 0)",
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('S', 'Sudah tidak dipakai', 1)",
                 // Orders of the first customer: two open, one closed, one of a suspended item only;
                 // one of the other customer.
                 "insert into SO (SOID, SONO, SODATE, CUSTOMERID, PONO) values (1, 'SO-1', '2026-03-05', 101, 'PO-A')",
                 "insert into SO (SOID, SONO, SODATE, CUSTOMERID, PONO) values (2, 'SO-2', '2026-02-01', 101, 'PO-B')",
                 "insert into SO (SOID, SONO, SODATE, CUSTOMERID, PONO) values (3, 'SO-3', '2026-01-01', 101, 'PO-C')",
                 "insert into SO (SOID, SONO, SODATE, CUSTOMERID, PONO) values (4, 'SO-4', '2026-01-02', 101, 'PO-D')",
                 "insert into SO (SOID, SONO, SODATE, CUSTOMERID, PONO) values (5, 'SO-5', '2026-01-03', 102, 'PO-E')",
                 "insert into SO (SOID, SONO, SODATE, CUSTOMERID, PONO) values (6, 'SO-0', '2026-04-01', 101, 'PO-F')",
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, CLOSED) values (1, 0, 'A', 2, 0)",
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, CLOSED) values (2, 0, 'A', 1, 0)",
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, CLOSED) values (3, 0, 'A', 1, 1)",
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, CLOSED) values (4, 0, 'S', 1, 0)",
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, CLOSED) values (5, 0, 'A', 1, 0)",
                 "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, CLOSED) values (6, 0, 'A', 3, 0)",
                 // Memorized transactions of two kinds; the clerk is given the second.
                 "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (1, 'M-1', 'Sewa kantor', 80)",
                 "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (2, 'M-2', 'Listrik', 80)",
                 "insert into MEMORIZEDETAIL (ID, MEMORIZENO, DESCRIPTION, TRANSTYPE) values (3, 'M-3', 'Gaji', 115)",
                 "insert into USERS_MEMTRANS (USERID, MEMORIZEID) values (1, 2)",
                 // Receipts of goods of the vendor: one with something left to bill, one billed in
                 // full, one already an invoice.
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, PURCHASEORDERNO, INVOICEDATE, VENDORID, POSTED) values "
                 "(11, 'RI-1', 'TT-01', 'PO-9', '2026-03-01', 201, 0)",
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, PURCHASEORDERNO, INVOICEDATE, VENDORID, POSTED) values "
                 "(12, 'RI-2', 'TT-02', 'PO-9', '2026-03-02', 201, 0)",
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, PURCHASEORDERNO, INVOICEDATE, VENDORID, POSTED) values "
                 "(13, 'PI-1', 'INV-1', 'PO-9', '2026-03-03', 201, 1)",
                 "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, QTYUSED) values (11, 0, 'A', 5, 4.9999)",
                 "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, QTYUSED) values (12, 0, 'A', 5, 5)",
                 "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, QTYUSED) values (13, 0, 'A', 5, 0)",
                 // What the invoice billed of the two receipts (their lines keep it).
                 "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, RIID, RISEQ) values (13, 1, 'A', 4.9999, 11, 0)",
                 "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, RIID, RISEQ) values (13, 2, 'A', 5, 12, 0)",
                 // Orders to the vendor: one open with its tax in its prices, one closed, one received in full.
                 "insert into PO (POID, PONO, PODATE, VENDORID, INCLUSIVETAX, CLOSED, PROCEED) values (1, 'PO-1', '2026-03-01', 201, "
                 "1, 0, 0)",
                 "insert into PO (POID, PONO, PODATE, VENDORID, INCLUSIVETAX, CLOSED, PROCEED) values (2, 'PO-2', '2026-03-02', 201, "
                 "0, 1, 0)",
                 "insert into PO (POID, PONO, PODATE, VENDORID, INCLUSIVETAX, CLOSED, PROCEED) values (3, 'PO-3', '2026-03-03', 201, "
                 "0, 0, 1)",
                 "insert into PO (POID, PONO, PODATE, VENDORID, INCLUSIVETAX, CLOSED, PROCEED) values (4, 'PO-4', '2026-03-04', 201, "
                 "0, 0, 0)",
             })
            ExecCommit(QLatin1String(sql));
    }
    // The open orders of the first customer, as a plain select reads them.
    QStringList OpenOrders(const char* order)
    {
        return Rows(QStringLiteral("select m.SONO from SO m where m.CUSTOMERID = 101 and exists (select 1 from SODET s left join "
                                   "ITEM i on i.ITEMNO = s.ITEMNO where s.SOID = m.SOID and coalesce(s.CLOSED, 0) = 0 and "
                                   "coalesce(i.SUSPENDED, 0) = 0) order by ") +
                    QLatin1String(order));
    }
    static QStringList Column(const TfrmChooseInvoice& d, int column)
    {
        QStringList out;
        for (int r = 0; r < d.RowCount(); ++r)
            out << d.Cell(r, column);
        return out;
    }
    // The middle of a row's tick box.
    static QPoint TickBox(const TfrmChooseInvoice& d, int row)
    {
        const QRect r = d.listInvoice->visualItemRect(d.listInvoice->topLevelItem(row));
        const int box = d.listInvoice->style()->pixelMetric(QStyle::PM_IndicatorWidth);
        const int margin = d.listInvoice->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;
        return {r.left() + margin + box / 2, r.center().y()};
    }
    // A dialog of the kind on the fixture's connection, filled, shown.
    std::unique_ptr<TfrmChooseInvoice> Open(unsigned char kind, int person, TIBTransaction* t)
    {
        auto d = std::make_unique<TfrmChooseInvoice>(&Main);
        d->BindSearch(Db.get(), t);
        d->SourceKind = kind;
        d->PersonID = person;
        d->UserID = 1;
        d->AfterConstruction();
        d->FillList();
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d.get()));
        return d;
    }
};

// The clerk ticks the first order with Space and the second with a click on its box, and
// presses Enter: the caller receives exactly those two, in list order.
TEST_F(ChooseSourceTest, TheClerkTicksWithSpaceAndMouseAndEnterGivesTheTickedOrders)
{
    QStringList listed, titles, buttons;
    WhenModalShown<TfrmChooseInvoice>(&Main, [&](TfrmChooseInvoice* d) {
        listed = Column(*d, 0);
        for (int c = 0; c < d->listInvoice->columnCount(); ++c)
            if (!d->listInvoice->isColumnHidden(c))
                titles << d->listInvoice->headerItem()->text(c);
        buttons = QStringList{d->btnSelectAll->text(), d->btnUnSelectAll->text(), d->BitBtn2->text()};
        EXPECT_EQ(ShownAccessKeyClashes(d), QStringList());
        ShotsOnScreens(d, "frmChooseInvoice", "1600x1000");
        d->listInvoice->setFocus();
        d->listInvoice->setCurrentItem(d->listInvoice->topLevelItem(0));
        QTest::keyClick(d->listInvoice, Qt::Key_Space);
        QTest::mouseClick(d->listInvoice->viewport(), Qt::LeftButton, {}, TickBox(*d, 2));
        QTest::keyClick(d->listInvoice, Qt::Key_Return);
    });
    const QStringList chosen = ChooseSourceDocuments(&Main, Db.get(), nullptr, TfrmChooseInvoice::skSalesOrder,
                                                     QStringLiteral("Pesanan Penjualan"), 101);
    EXPECT_EQ(listed, OpenOrders("1"));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Nomor"), QStringLiteral("Tanggal"), QStringLiteral("No. PO")}));
    EXPECT_EQ(buttons, (QStringList{QStringLiteral("Pilih &Semua"), QStringLiteral("&Batalkan Semua"), QStringLiteral("Batal")}));
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(chosen, (QStringList{listed.at(0), listed.at(2)}));
}

// Esc chooses nothing, whatever is ticked; OK with nothing ticked chooses nothing; Select All
// then OK chooses every row, Unselect All none.
TEST_F(ChooseSourceTest, EscOkWithNothingTickedAndSelectAll)
{
    struct Case {
        const char* Name;
        std::function<void(TfrmChooseInvoice*)> Clerk;
        QStringList Expected;
    };
    const QStringList all = OpenOrders("1");
    const std::vector<Case> cases{
        {"Esc after ticking",
         [](TfrmChooseInvoice* d) {
             d->SetTicked(0, true);
             d->listInvoice->setFocus();
             QTest::keyClick(d->listInvoice, Qt::Key_Escape);
         },
         {}},
        {"OK with nothing ticked", [](TfrmChooseInvoice* d) { QTest::mouseClick(d->BitBtn1, Qt::LeftButton); }, {}},
        {"Select All, OK",
         [](TfrmChooseInvoice* d) {
             QTest::mouseClick(d->btnSelectAll, Qt::LeftButton);
             QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
         },
         all},
        {"Select All, Unselect All, OK",
         [](TfrmChooseInvoice* d) {
             QTest::mouseClick(d->btnSelectAll, Qt::LeftButton);
             QTest::mouseClick(d->btnUnSelectAll, Qt::LeftButton);
             QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
         },
         {}},
    };
    for (const Case& c : cases) {
        WhenModalShown<TfrmChooseInvoice>(&Main, c.Clerk);
        EXPECT_EQ(ChooseSourceDocuments(&Main, Db.get(), nullptr, TfrmChooseInvoice::skSalesOrder, QString(), 101), c.Expected)
            << c.Name;
    }
}

// A click on the date title orders by date; a second click on it turns the order round and
// shows the down arrow; a click on the number title then keeps the direction. Ticks stay.
TEST_F(ChooseSourceTest, ColumnTitlesSortAndTheSameTitleTurnsTheOrderRound)
{
    auto d = Open(TfrmChooseInvoice::skSalesOrder, 101, Tr.get());
    const int so1 = int(Column(*d, 0).indexOf(QStringLiteral("SO-1")));
    ASSERT_GE(so1, 0);
    d->SetTicked(so1, true);
    QHeaderView* header = d->listInvoice->header();
    const auto clickTitle = [&](int column) {
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    };
    struct Step {
        int Column;
        const char* Order;
        bool Descending;
    };
    for (const Step& s : {Step{1, "m.SODATE", false}, Step{1, "m.SODATE desc", true}, Step{0, "m.SONO desc", true}}) {
        clickTitle(s.Column);
        EXPECT_EQ(Column(*d, 0), OpenOrders(s.Order)) << s.Order;
        EXPECT_EQ(d->SortColumn, s.Column);
        EXPECT_EQ(d->SortDescending, s.Descending);
        EXPECT_EQ(header->sortIndicatorSection(), s.Column);
        // The header's arrow points down for a descending order (its ascending mark).
        EXPECT_EQ(header->sortIndicatorOrder(), s.Descending ? Qt::AscendingOrder : Qt::DescendingOrder);
        EXPECT_EQ(d->Chosen(), QStringList{QStringLiteral("SO-1")}) << s.Order;
    }
}

// The list runs in the caller's transaction: an order the caller has not committed is offered
// to it, not to a transaction of another.
TEST_F(ChooseSourceTest, TheStatementSeesTheCallersUncommittedWork)
{
    TIBTransaction caller;
    caller.SetDefaultDatabase(Db.get());
    caller.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    caller.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&caller);
    for (const char* sql : {"insert into SO (SOID, SONO, SODATE, CUSTOMERID) values (9, 'SO-9', '2026-05-01', 101)",
                            "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, CLOSED) values (9, 0, 'A', 1, 0)"}) {
        q.SetSQLText(QLatin1String(sql));
        q.ExecQuery();
        q.Close();
    }
    {
        auto d = Open(TfrmChooseInvoice::skSalesOrder, 101, &caller);
        EXPECT_TRUE(Column(*d, 0).contains(QStringLiteral("SO-9")));
    }
    {
        auto d = Open(TfrmChooseInvoice::skSalesOrder, 101, Tr.get());
        EXPECT_FALSE(Column(*d, 0).contains(QStringLiteral("SO-9")));
        EXPECT_EQ(Column(*d, 0), OpenOrders("1"));
    }
    caller.Rollback();
}

// The memorized transactions of a type: all of them for an administrator, those given to him
// for another user; the number is returned.
TEST_F(ChooseSourceTest, MemorizedTransactionsOfAUserAreThoseGivenToHim)
{
    struct Case {
        int Level;
        const char* Expected;
    };
    for (const Case& c : {Case{1, "select m.MEMORIZENO from MEMORIZEDETAIL m join USERS_MEMTRANS u on u.MEMORIZEID = m.ID "
                                  "and u.USERID = 1 where m.TRANSTYPE = 80 order by 1"},
                          Case{0, "select MEMORIZENO from MEMORIZEDETAIL where TRANSTYPE = 80 order by 1"}}) {
        ExecCommit(QStringLiteral("update USERS set USERLEVEL = %1 where USERID = 1").arg(c.Level));
        TfrmChooseInvoice d(&Main);
        d.BindSearch(Db.get(), Tr.get());
        d.SourceKind = TfrmChooseInvoice::skMemorized;
        d.DocumentID = 80;
        d.UserID = 1;
        d.AfterConstruction();
        d.FillList();
        EXPECT_EQ(Column(d, 0), Rows(QLatin1String(c.Expected))) << c.Level;
        EXPECT_EQ(d.listInvoice->headerItem()->text(0), QStringLiteral("No. Transaksi Tersimpan"));
        d.SelectAll(true);
        EXPECT_EQ(d.Chosen(), Rows(QLatin1String(c.Expected)));
    }
}

// The receipts of goods of a vendor with something left to bill (0.0001 is something); the
// kind returns the receipt's ID, and filling again keeps its five columns.
TEST_F(ChooseSourceTest, ReceiptsOfGoodsReturnTheirIDAndKeepTheirColumns)
{
    auto d = Open(TfrmChooseInvoice::skReceiveItem, 201, Tr.get());
    EXPECT_EQ(d->width(), 400);
    const QString open = QStringLiteral("from APINV m where m.VENDORID = 201 and m.POSTED = 0 and exists (select 1 from "
                                        "APITMDET t where t.APINVOICEID = m.APINVOICEID and t.QUANTITY > coalesce(t.QTYUSED, 0)) "
                                        "order by m.SEQUENCENO");
    const QString expected = QStringLiteral("select m.SEQUENCENO ") + open;
    EXPECT_EQ(Column(*d, 0), Rows(expected));
    EXPECT_EQ(Column(*d, 0), QStringList{QStringLiteral("RI-1")}) << "the receipt billed in full is not offered";
    EXPECT_EQ(d->listInvoice->columnCount(), 5);
    d->FillList();
    EXPECT_EQ(d->listInvoice->columnCount(), 5);
    EXPECT_EQ(Column(*d, 0), Rows(expected));
    d->SelectAll(true);
    EXPECT_EQ(d->Chosen(), Rows(QStringLiteral("select m.APINVOICEID ") + open));
}

// The vendor's open orders with the mark of those whose prices hold their tax, which the
// purchase invoice reads of the ticked rows.
TEST_F(ChooseSourceTest, OpenPurchaseOrdersCarryTheirTaxInclusiveMark)
{
    QList<QStringList> cells;
    WhenModalShown<TfrmChooseInvoice>(&Main, [](TfrmChooseInvoice* d) {
        d->SelectAll(true);
        QTest::mouseClick(d->BitBtn1, Qt::LeftButton);
    });
    const QStringList chosen = ChooseSourceDocuments(&Main, Db.get(), nullptr, TfrmChooseInvoice::skPurchaseOrder,
                                                     QStringLiteral("Pesanan Pembelian"), 201, 0, 1, &cells);
    EXPECT_EQ(chosen, Rows(QStringLiteral("select PONO from PO where VENDORID = 201 and coalesce(CLOSED, 0) = 0 and "
                                          "coalesce(PROCEED, 0) = 0 order by PONO")));
    ASSERT_EQ(cells.size(), chosen.size());
    QStringList marks;
    for (const QStringList& row : cells)
        marks << row.value(2);
    EXPECT_EQ(marks, Rows(QStringLiteral("select coalesce(INCLUSIVETAX, 0) from PO where VENDORID = 201 and coalesce(CLOSED, 0) "
                                         "= 0 and coalesce(PROCEED, 0) = 0 order by PONO")));
}

// Every kind reads the company as it stands (a statement the schema refuses would stop the
// caller), and a click on each of its titles orders it again.
TEST_F(ChooseSourceTest, EveryKindReadsTheCompanyAndSortsByEachTitle)
{
    using K = TfrmChooseInvoice;
    for (unsigned char kind : {K::skDeliveryOrder, K::skReceiveItem, K::skMemorized, K::skSalesDownPayment, K::skSalesOrderDP,
                               K::skPurchaseOrderDP, K::skPurchaseDownPayment, K::skSalesOrder, K::skPurchaseOrder, K::skQuotation,
                               K::skRequisition, K::skWorkOrderSO, K::skRMAAction}) {
        TfrmChooseInvoice d(&Main);
        d.BindSearch(Db.get(), Tr.get());
        d.SourceKind = kind;
        d.PersonID = kind == K::skReceiveItem || kind == K::skPurchaseOrder || kind == K::skPurchaseOrderDP ||
                             kind == K::skPurchaseDownPayment
                         ? 201
                         : 101;
        d.DocumentID = kind == K::skMemorized ? 80 : 0;
        d.UserID = 1;
        d.AfterConstruction();
        EXPECT_TRUE(RunGuarded([&] { d.FillList(); })) << int(kind) << Errors.join(u'|').toStdString();
        for (int c = 0; c < d.listInvoice->columnCount(); ++c)
            if (!d.listInvoice->isColumnHidden(c)) {
                EXPECT_TRUE(RunGuarded([&] { d.ColumnClick(c); })) << int(kind) << " column " << c;
                EXPECT_FALSE(d.listInvoice->headerItem()->text(c).isEmpty()) << int(kind) << " column " << c;
            }
    }
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// Down-payment invoices of a customer and of a vendor, with uses by later invoices: the use of
// a line is kept on the line by the database; a partly used one offers what is left to the last
// ten-thousandth, a used-up one is not offered, and what the invoice being entered already holds
// of one is given back to it.
class DownPaymentChoiceTest : public ChooseSourceTest {
protected:
    void SeedDownPayments()
    {
        for (const char* sql : {
                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, SUSPENDED) values ('-1', 'Uang Muka', 0)",
                 "insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, GETFROMOTHER, INVOICEAMOUNT, "
                 "TEMPLATEID) values (21, 'DP-1', '2026-03-01', 101, 2, 1000, 0)",
                 "insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, GETFROMOTHER, INVOICEAMOUNT, "
                 "TEMPLATEID) values (22, 'DP-2', '2026-03-02', 101, 2, 500, 0)",
                 "insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, GETFROMOTHER, INVOICEAMOUNT, "
                 "TEMPLATEID) values (23, 'DP-3', '2026-03-03', 101, 2, 300, 0)",
                 "insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, GETFROMOTHER, INVOICEAMOUNT, "
                 "TEMPLATEID) values (24, 'DP-4', '2026-03-04', 102, 2, 100, 0)",
                 "insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, GETFROMOTHER, INVOICEAMOUNT, "
                 "TEMPLATEID) values (31, 'INV-1', '2026-04-01', 101, 0, 2000, 0)",
                 "insert into ARINV (ARINVOICEID, INVOICENO, INVOICEDATE, CUSTOMERID, GETFROMOTHER, INVOICEAMOUNT, "
                 "TEMPLATEID) values (32, 'INV-2', '2026-04-02', 101, 0, 2000, 0)",
                 "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE) values (21, 1, '-1', 1, 600)",
                 "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE) values (21, 2, '-1', 1, 400)",
                 "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE) values (22, 1, '-1', 1, 500)",
                 "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE) values (23, 1, '-1', 1, 300)",
                 "insert into ARINVDET (ARINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE) values (24, 1, '-1', 1, 100)",
                 "insert into ARDPDET (ARINVOICEID, DPID, DPSEQ, BRUTOUNITPRICE) values (31, 21, 1, 599.9999)",
                 "insert into ARDPDET (ARINVOICEID, DPID, DPSEQ, BRUTOUNITPRICE) values (31, 23, 1, 300)",
                 "insert into ARDPDET (ARINVOICEID, DPID, DPSEQ, BRUTOUNITPRICE) values (32, 22, 1, 200)",
                 // The vendor's: one of orders billed on down-payment lines, one on an expense line,
                 // one not posted; bill 51 used them.
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, ISDPPO, INVOICEAMOUNT) "
                 "values (41, 'F-41', 'PDP-1', '2026-03-01', 201, 1, 1, 1000)",
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, ISDPPO, INVOICEAMOUNT) "
                 "values (42, 'F-42', 'PDP-2', '2026-03-02', 201, 1, 1, 700)",
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, ISDPPO, INVOICEAMOUNT) "
                 "values (43, 'F-43', 'PDP-3', '2026-03-03', 201, 0, 1, 900)",
                 "insert into APINV (APINVOICEID, SEQUENCENO, INVOICENO, INVOICEDATE, VENDORID, POSTED, ISDPPO, INVOICEAMOUNT) "
                 "values (51, 'F-51', 'B-51', '2026-04-01', 201, 1, 0, 3000)",
                 "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE) values (41, 1, '-1', 1, 600)",
                 "insert into APITMDET (APINVOICEID, SEQ, ITEMNO, QUANTITY, BRUTOUNITPRICE) values (41, 2, '-1', 1, 400)",
                 "insert into APDPDET (APINVOICEID, DPID, DPSEQ, BRUTOUNITPRICE) values (51, 41, 1, 600)",
                 "insert into APDPDET (APINVOICEID, DPID, DPSEQ, BRUTOUNITPRICE) values (51, 42, 0, 250.5)",
             })
            ExecCommit(QLatin1String(sql));
    }
    // Number and exact amount left of each listed row, as a plain select works them out from the
    // lines and the uses (by other invoices than document).
    QStringList ExpectedSales(int document)
    {
        return Rows(QStringLiteral("select a.INVOICENO || ' ' || cast((select sum(l.BRUTOUNITPRICE) from ARINVDET l where "
                                   "l.ARINVOICEID = a.ARINVOICEID) - (select coalesce(sum(u.BRUTOUNITPRICE), 0) from ARDPDET u "
                                   "where u.DPID = a.ARINVOICEID and u.ARINVOICEID <> %1) as varchar(30)) from ARINV a where "
                                   "a.CUSTOMERID = 101 and a.GETFROMOTHER = 2 and (select sum(l.BRUTOUNITPRICE) from ARINVDET l "
                                   "where l.ARINVOICEID = a.ARINVOICEID) > (select coalesce(sum(u.BRUTOUNITPRICE), 0) from "
                                   "ARDPDET u where u.DPID = a.ARINVOICEID and u.ARINVOICEID <> %1) order by 1")
                        .arg(document));
    }
    static QStringList NumberAndLeft(const std::vector<TChosenSource>& rows)
    {
        QStringList out;
        for (const TChosenSource& r : rows)
            out << QStringLiteral("%1 %2.%3")
                       .arg(r.Cells.value(0))
                       .arg(r.Amounts.at(3).Raw() / 10000)
                       .arg(r.Amounts.at(3).Raw() % 10000, 4, 10, QLatin1Char('0'));
        return out;
    }
    // The clerk ticks every row with Space and presses Enter; what the titles read is kept.
    std::vector<TChosenSource> TickAll(unsigned char kind, int person, int document, TIBTransaction* t,
                                       QStringList* titles = nullptr)
    {
        WhenModalShown<TfrmChooseInvoice>(&Main, [titles, kind](TfrmChooseInvoice* d) {
            for (int c = 0; titles && c < d->listInvoice->columnCount(); ++c)
                if (!d->listInvoice->isColumnHidden(c))
                    *titles << d->listInvoice->headerItem()->text(c);
            if (titles)
                ShotsOnScreens(d, kind == TfrmChooseInvoice::skSalesDownPayment ? "frmChooseInvoice-salesdp" : "frmChooseInvoice-dp",
                               "1600x1000");
            d->listInvoice->setFocus();
            for (int r = 0; r < d->RowCount(); ++r) {
                d->listInvoice->setCurrentItem(d->listInvoice->topLevelItem(r));
                QTest::keyClick(d->listInvoice, Qt::Key_Space);
            }
            QTest::keyClick(d->listInvoice, Qt::Key_Return);
        });
        return ChooseSourceRows(&Main, Db.get(), t, kind, QString(), person, document, 1);
    }
};

TEST_F(DownPaymentChoiceTest, TheCustomersDownPaymentsOfferWhatIsLeft)
{
    SeedDownPayments();
    // The database keeps what later invoices used of each line.
    EXPECT_EQ(Rows(QStringLiteral("select ARINVOICEID || '/' || SEQ || ' ' || DPUSED from ARINVDET where ITEMNO = '-1' order "
                                  "by ARINVOICEID, SEQ")),
              (QStringList{QStringLiteral("21/1 599.9999"), QStringLiteral("21/2 0.0000"), QStringLiteral("22/1 200.0000"),
                           QStringLiteral("23/1 300.0000"), QStringLiteral("24/1 0.0000")}));
    struct Case {
        int Document;
        QStringList Expected;
    };
    for (const Case& c : {Case{0, {QStringLiteral("DP-1 400.0001"), QStringLiteral("DP-2 300.0000")}},
                          Case{32, {QStringLiteral("DP-1 400.0001"), QStringLiteral("DP-2 500.0000")}}}) {
        QStringList titles;
        const std::vector<TChosenSource> rows = TickAll(TfrmChooseInvoice::skSalesDownPayment, 101, c.Document, nullptr, &titles);
        EXPECT_EQ(ExpectedSales(c.Document), c.Expected) << c.Document;
        EXPECT_EQ(NumberAndLeft(rows), c.Expected) << c.Document;
        EXPECT_EQ(titles, (QStringList{QStringLiteral("No. Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Nilai Faktur"),
                                       QStringLiteral("Sisa")}));
        // The kind returns the invoices' IDs.
        QStringList ids;
        for (const TChosenSource& r : rows)
            ids << r.Returned;
        EXPECT_EQ(ids, (QStringList{QStringLiteral("21"), QStringLiteral("22")}));
    }
    // A use dropped in the caller's transaction, not yet committed, frees the down payment for
    // the caller only.
    TIBTransaction caller;
    caller.SetDefaultDatabase(Db.get());
    caller.SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    caller.StartTransaction();
    TIBSQL q;
    q.SetDatabase(Db.get());
    q.SetTransaction(&caller);
    q.SetSQLText(QStringLiteral("delete from ARDPDET where ARINVOICEID = 31 and DPID = 23"));
    q.ExecQuery();
    q.Close();
    EXPECT_EQ(NumberAndLeft(TickAll(TfrmChooseInvoice::skSalesDownPayment, 101, 0, &caller)),
              (QStringList{QStringLiteral("DP-1 400.0001"), QStringLiteral("DP-2 300.0000"), QStringLiteral("DP-3 300.0000")}));
    EXPECT_EQ(NumberAndLeft(TickAll(TfrmChooseInvoice::skSalesDownPayment, 101, 0, nullptr)),
              (QStringList{QStringLiteral("DP-1 400.0001"), QStringLiteral("DP-2 300.0000")}));
    caller.Rollback();
}

TEST_F(DownPaymentChoiceTest, TheVendorsDownPaymentsOfferWhatIsLeft)
{
    SeedDownPayments();
    EXPECT_EQ(Rows(QStringLiteral("select SEQ || ' ' || DPUSED from APITMDET where APINVOICEID = 41 order by SEQ")),
              (QStringList{QStringLiteral("1 600.0000"), QStringLiteral("2 0.0000")}));
    // What is left as a plain select works it out: the down-payment lines, else the invoice's
    // amount, less what other bills than the one entered used.
    const auto expected = [&](int document) {
        return Rows(QStringLiteral("select a.INVOICENO || ' ' || cast(coalesce((select sum(l.BRUTOUNITPRICE) from APITMDET l "
                                   "where l.APINVOICEID = a.APINVOICEID and l.ITEMNO = '-1'), a.INVOICEAMOUNT) - (select "
                                   "coalesce(sum(u.BRUTOUNITPRICE), 0) from APDPDET u where u.DPID = a.APINVOICEID and "
                                   "u.APINVOICEID <> %1) as varchar(30)) from APINV a where a.VENDORID = 201 and a.ISDPPO = 1 "
                                   "and a.POSTED = 1 order by 1")
                        .arg(document));
    };
    EXPECT_EQ(expected(0), (QStringList{QStringLiteral("PDP-1 400.0000"), QStringLiteral("PDP-2 449.5000")}));
    QStringList titles;
    EXPECT_EQ(NumberAndLeft(TickAll(TfrmChooseInvoice::skPurchaseDownPayment, 201, 0, nullptr, &titles)), expected(0));
    EXPECT_EQ(titles, (QStringList{QStringLiteral("No. Faktur"), QStringLiteral("Tanggal"), QStringLiteral("Nilai Faktur"),
                                   QStringLiteral("Sisa")}));
    // For bill 51 itself what it took is given back.
    EXPECT_EQ(expected(51), (QStringList{QStringLiteral("PDP-1 1000.0000"), QStringLiteral("PDP-2 700.0000")}));
    EXPECT_EQ(NumberAndLeft(TickAll(TfrmChooseInvoice::skPurchaseDownPayment, 201, 51, nullptr)), expected(51));
}

} // namespace choosesource
