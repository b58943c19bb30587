// The serial-number reports printed by the report generator over a company the data modules
// built: the numbers received, delivered and in stock per item, in stock per warehouse after a
// transfer, the short purchase's missing quantity, each number's history and its chronology with
// the balance after every document. Every figure is compared with plain SQL written here.
#include "SerialNumberReportsFixture.h"

#include "core/UserPrivilage.h"
#include "ledger/LedgerForms.h"
#include "reports/framework/ReportDefinition.h"
#include "reports/inventory/SerialNumberReports.h"
#include "reports/ledger/LedgerReports.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CreditMemoDM.h"

#include <QtCore/QDate>
#include <QtCore/QMap>
#include <gtest/gtest.h>

using namespace serialreporttest;

namespace {

class SerialNumberFiguresTest : public SerialNumberReportsTest {
protected:
    void SetUp() override
    {
        SerialNumberReportsTest::SetUp();
        BuildCompany();
    }
    // A printed row's cells, empty ones left out.
    static QStringList Cells(const QString& row)
    {
        QStringList cells;
        for (const QString& c : row.split(u';'))
            if (!c.trimmed().isEmpty())
                cells << c.trimmed();
        return cells;
    }
    // The rows of two cells, a serial number and its figure, as a map.
    static QMap<QString, QString> NumberFigures(const QStringList& rows, const QStringList& numbers)
    {
        QMap<QString, QString> m;
        for (const QString& row : rows) {
            const QStringList c = Cells(row);
            if (c.size() >= 2 && numbers.contains(c[0]))
                m[c[0]] = c[1];
        }
        return m;
    }
    // "<number>|<figure>" rows of a statement as a map.
    QMap<QString, QString> Expected(const QString& sql)
    {
        QMap<QString, QString> m;
        for (const QString& r : Rows(sql))
            m[r.section(u'|', 0, 0)] = Money(Amount(r.section(u'|', 1, 1)));
        return m;
    }
    // A date the database gives as text, as the reports print it.
    static QString PrintedDate(const QString& iso)
    {
        const QDate d = QDate::fromString(iso.left(10), Qt::ISODate);
        return FormatDateTime(QStringLiteral("dd mmm yyyy"), D(d.year(), d.month(), d.day()));
    }
    QStringList AllNumbers() { return Rows(QStringLiteral("select SERIALNUMBER from SERIALNUMBERS order by 1")); }
};

} // namespace

// Received and delivered over March and in stock at its end: per serial number of the item the
// quantity the documents moved, and the item's footer their sum.
TEST_F(SerialNumberFiguresTest, ReceivedDeliveredAndInStockMatchTheSerialNumberHistory)
{
    const QString moved = QStringLiteral("select S.SERIALNUMBER || '|' || sum(H.QUANTITY) from SNHISTORY H "
                                         "join SERIALNUMBERS S on S.SNID = H.SNID join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID "
                                         "where S.ITEMNO = 'HP-01' and H.SNSIGN = %1 and I.TXDATE between '2026-03-01' and '2026-03-31' "
                                         "group by S.SERIALNUMBER");
    const QString stock = QStringLiteral("select S.SERIALNUMBER || '|' || sum(H.QUANTITY * H.SNSIGN) from SNHISTORY H "
                                         "join SERIALNUMBERS S on S.SNID = H.SNID join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID "
                                         "where S.ITEMNO = 'HP-01' and I.TXDATE <= '2026-03-31' group by S.SERIALNUMBER "
                                         "having sum(H.QUANTITY * H.SNSIGN) > 0");
    struct Case {
        const char* Name;
        std::unique_ptr<TNvxReport> Report;
        QString Sql;
    };
    Case cases[] = {
        {"received", Report<TNvxReportSerialNumberItem_In>(D(2026, 3, 1), D(2026, 3, 31)), moved.arg(1)},
        {"delivered", Report<TNvxReportSerialNumberItem_Out>(D(2026, 3, 1), D(2026, 3, 31)), moved.arg(-1)},
        {"in stock", Report<TNvxReportSerialNumberItem_InStock>(D(2026, 3, 31), D(2026, 3, 31)), stock},
    };
    for (Case& c : cases) {
        const QStringList rows = Printed(*c.Report);
        const QMap<QString, QString> expected = Expected(c.Sql);
        ASSERT_FALSE(expected.isEmpty()) << c.Name;
        EXPECT_EQ(NumberFigures(rows, AllNumbers()), expected) << c.Name << "\n" << rows.join(u'\n').toStdString();
        Currency total;
        for (const QString& v : Rows(QStringLiteral("select r from (%1) x(r)").arg(c.Sql)))
            total += Amount(v.section(u'|', 1, 1));
        EXPECT_FALSE(RowWith(rows, Money(total)).isEmpty()) << c.Name << " total " << Money(total).toStdString();
        // February's number is out of the range and out of stock.
        EXPECT_TRUE(RowWith(rows, QStringLiteral("SN-0")).isEmpty()) << c.Name;
    }
}

// Per warehouse at the end of March: the documents' numbers in their warehouse, with the transfer
// taking SN-2 from Pusat to Cabang.
TEST_F(SerialNumberFiguresTest, TheWarehouseStockFollowsTheTransfer)
{
    auto r = Report<TNvxReportSerialNumberStockInWH>(D(2026, 3, 31), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QStringList expected = Rows(QStringLiteral(
        "select W.NAME || '|' || S.SERIALNUMBER || '|' || sum(X.Q) from (select I.WAREHOUSEID WH, H.SNID, H.QUANTITY * H.SNSIGN Q "
        "from SNHISTORY H join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID where I.TXDATE <= '2026-03-31' union all "
        "select T.TOWHID, H.SNID, H.QUANTITY from SNHISTORY H join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID join WTRAN T on "
        "T.TRANSFERID = D.TRANSFERID where T.TRANSFERDATE <= '2026-03-31' union all select T.FROMWHID, H.SNID, -H.QUANTITY from "
        "SNHISTORY H join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID join WTRAN T on T.TRANSFERID = D.TRANSFERID where "
        "T.TRANSFERDATE <= '2026-03-31') X join SERIALNUMBERS S on S.SNID = X.SNID join WAREHS W on W.WAREHOUSEID = X.WH "
        "where S.ITEMNO = 'HP-01' group by W.NAME, S.SERIALNUMBER having sum(X.Q) > 0 order by W.NAME, S.SERIALNUMBER"));
    ASSERT_TRUE(expected.contains(QStringLiteral("Cabang|SN-2|1.0000")));
    QStringList printed;
    QString warehouse;
    for (const QString& row : rows) {
        const QStringList c = Cells(row);
        if (c.size() == 1 && (c[0] == QLatin1String("Pusat") || c[0] == QLatin1String("Cabang")))
            warehouse = c[0];
        else if (c.size() == 2 && AllNumbers().contains(c[0]))
            printed << warehouse + u'|' + c[0] + u'|' + c[1];
    }
    QStringList wanted;
    for (const QString& e : expected)
        wanted << e.section(u'|', 0, 1) + u'|' + Money(Amount(e.section(u'|', 2, 2)));
    EXPECT_EQ(printed, wanted) << rows.join(u'\n').toStdString();
}

// The purchase saved with one number for three units is the one row listed, its quantity and the
// two units without a number as the item history and SNHISTORY hold them.
TEST_F(SerialNumberFiguresTest, TheShortPurchaseShowsItsMissingQuantity)
{
    auto r = Report<TNvxReportItemSNQtyDiff>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QStringList shortRows = Rows(QStringLiteral(
        "select I.ITEMHISTID || '|' || abs(I.QUANTITY) || '|' || (abs(I.QUANTITY) - coalesce(sum(H.QUANTITY), 0)) from ITEMHIST I "
        "left join SNHISTORY H on H.ITEMHISTID = I.ITEMHISTID where I.ITEMNO = 'HP-01' and I.QUANTITY <> 0 "
        "group by I.ITEMHISTID, I.QUANTITY having abs(I.QUANTITY) > coalesce(sum(H.QUANTITY), 0)"));
    ASSERT_EQ(shortRows.size(), 1);
    const QString sourceNo = Rows(QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(Short)).value(0);
    const QStringList line = RowWith(rows, sourceNo);
    ASSERT_FALSE(line.isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_EQ(line.mid(line.size() - 2),
              (QStringList{Money(Amount(shortRows[0].section(u'|', 1, 1))), Money(Amount(shortRows[0].section(u'|', 2, 2)))}));
    // The tablet, kept by number but never moved, and the fully numbered documents are not listed.
    EXPECT_TRUE(RowWith(rows, QStringLiteral("Tablet")).isEmpty());
    int listed = 0;
    for (const QString& row : rows)
        listed += row.contains(QStringLiteral("Pembelian pada Faktur")) || row.contains(QStringLiteral("Penjualan")) ? 1 : 0;
    EXPECT_EQ(listed, 1) << rows.join(u'\n').toStdString();
}

// Received and delivered history: one line per document of the range with its signed quantity,
// each number's footer the sum of its lines.
TEST_F(SerialNumberFiguresTest, TheHistoriesListEachDocumentWithItsSignedQuantity)
{
    struct Case {
        const char* Name;
        std::unique_ptr<TNvxReport> Report;
        const char* Sign;
    };
    Case cases[] = {{"received", Report<TNvxReportSerialNumberHistory_In>(D(2026, 3, 1), D(2026, 3, 31)), "> 0"},
                    {"delivered", Report<TNvxReportSerialNumberHistory_Out>(D(2026, 3, 1), D(2026, 3, 31)), "< 0"}};
    for (Case& c : cases) {
        const QStringList rows = Printed(*c.Report);
        const QStringList expected = Rows(QStringLiteral(
            "select S.SERIALNUMBER || '|' || I.TXDATE || '|' || (H.QUANTITY * H.SNSIGN) from SNHISTORY H join SERIALNUMBERS S on "
            "S.SNID = H.SNID join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID where S.ITEMNO = 'HP-01' and I.TXDATE between "
            "'2026-03-01' and '2026-03-31' and H.QUANTITY * H.SNSIGN %1 order by S.SERIALNUMBER, I.TXDATE, I.ITEMHISTID").arg(QLatin1String(c.Sign)));
        ASSERT_FALSE(expected.isEmpty()) << c.Name;
        QStringList printed;
        QString number;
        const QStringList numbers = AllNumbers();
        for (const QString& row : rows) {
            const QStringList cells = Cells(row);
            if (cells.size() == 1 && numbers.contains(cells[0]))
                number = cells[0];
            else if (cells.size() >= 4 && !number.isEmpty())
                printed << number + u'|' + cells[cells.size() - 3] + u'|' + cells.last();
        }
        QStringList wanted;
        for (const QString& e : expected)
            wanted << e.section(u'|', 0, 0) + u'|' + PrintedDate(e.section(u'|', 1, 1)) +
                          u'|' + Money(Amount(e.section(u'|', 2, 2)));
        EXPECT_EQ(printed, wanted) << c.Name << "\n" << rows.join(u'\n').toStdString();
    }
}

// The chronology from March 5: each number starts at its quantity before the range; every line
// prints its quantity in, out and the balance after it; SN-1, sold and returned, prints 0 and 1.
TEST_F(SerialNumberFiguresTest, TheChronologyRunsEachNumbersBalanceFromItsOpeningQuantity)
{
    auto r = Report<TNvxReportSNChronology>(D(2026, 3, 5), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QStringList numbers = Rows(QStringLiteral(
        "select distinct S.SERIALNUMBER from SERIALNUMBERS S join SNHISTORY H on H.SNID = S.SNID left join ITEMHIST I on "
        "I.ITEMHISTID = H.ITEMHISTID left join WTRANDET D on D.ITEMHISTID = H.ITEMHISTID left join WTRAN T on T.TRANSFERID = "
        "D.TRANSFERID where coalesce(I.TXDATE, T.TRANSFERDATE) between '2026-03-05' and '2026-03-31' order by 1"));
    ASSERT_EQ(numbers, (QStringList{"SN-1", "SN-2", "SN-4", "SN-6"}));
    QStringList wanted;
    for (const QString& n : numbers) {
        Currency balance = Sum(QStringLiteral("select sum(H.QUANTITY * H.SNSIGN) from SNHISTORY H join SERIALNUMBERS S on S.SNID = "
                                              "H.SNID join ITEMHIST I on I.ITEMHISTID = H.ITEMHISTID where S.SERIALNUMBER = '%1' and "
                                              "I.TXDATE < '2026-03-05'").arg(n));
        wanted << n + QStringLiteral("|OB|") + Money(balance);
        const QStringList lines = Rows(QStringLiteral(
            "select D || '|' || Q from (select I.TXDATE D, I.ITEMHISTID K, H.QUANTITY * H.SNSIGN Q from SNHISTORY H join ITEMHIST I "
            "on I.ITEMHISTID = H.ITEMHISTID join SERIALNUMBERS S on S.SNID = H.SNID where S.SERIALNUMBER = '%1' and I.TXDATE "
            "between '2026-03-05' and '2026-03-31' union all select T.TRANSFERDATE, H.ITEMHISTID, 0 from SNHISTORY H join WTRANDET D "
            "on D.ITEMHISTID = H.ITEMHISTID join WTRAN T on T.TRANSFERID = D.TRANSFERID join SERIALNUMBERS S on S.SNID = H.SNID "
            "where S.SERIALNUMBER = '%1' and T.TRANSFERDATE between '2026-03-05' and '2026-03-31') order by D, K").arg(n));
        for (const QString& l : lines) {
            const Currency q = Amount(l.section(u'|', 1, 1));
            balance += q;
            const Currency in = q.Raw() > 0 ? q : Currency();
            const Currency out = q.Raw() < 0 ? -q : Currency();
            wanted << n + u'|' + PrintedDate(l.section(u'|', 0, 0)) + u'|' + Money(in) +
                          u'|' + Money(out) + u'|' + Money(balance);
        }
    }
    QStringList printed;
    QString number;
    for (const QString& row : rows) {
        const QStringList c = Cells(row);
        if (c.size() == 3 && c[1] == QLatin1String(":") && numbers.contains(c[2]))
            number = c[2];
        else if (c.size() == 3 && c[1] == QLatin1String(":") && c[0] == QLatin1String("Kts Saldo Awal"))
            printed << number + QStringLiteral("|OB|") + c[2];
        else if (c.size() == 5 && !number.isEmpty() && c[0].contains(QLatin1String("2026")))
            printed << number + u'|' + c[0] + u'|' + c[2] + u'|' + c[3] + u'|' + c[4];
    }
    EXPECT_EQ(printed, wanted) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(wanted.contains(QStringLiteral("SN-1|10 Mar 2026|0.00|1.00|0.00")));
    EXPECT_TRUE(wanted.contains(QStringLiteral("SN-1|25 Mar 2026|1.00|0.00|1.00")));
}

// The delivery order moves SN-4 under its own kind: the history and the chronology name it as the
// delivery order (and so open that form), never by the item history's code of a delivered sale.
TEST_F(SerialNumberFiguresTest, TheDeliveryOrderShowsUnderItsOwnKind)
{
    const int sn4 = SNID(QStringLiteral("SN-4"));
    EXPECT_EQ(Rows(QStringLiteral("select SOURCE from GET_ITEMSN_HISTORY('HP-01', %1, '2026-03-01', '2026-03-31') where "
                                  "INVOICEID = %2 and QUANTITY < 0").arg(sn4).arg(Delivered)),
              QStringList{QStringLiteral("DO")});
    EXPECT_EQ(Rows(QStringLiteral("select TXTYPE from SN_CHRONOLOGY(%1, '2026-03-01', '2026-03-31') where TXID = %2 and SNOUT > 0")
                       .arg(sn4)
                       .arg(Delivered)),
              QStringList{QStringLiteral("DO")});
    EXPECT_EQ(Rows(QStringLiteral("select PERSONID from SN_CHRONOLOGY(%1, '2026-03-01', '2026-03-31') where TXID = %2 and SNOUT > 0")
                       .arg(sn4)
                       .arg(Delivered)),
              QStringList{QString::number(testsupport::reportcompany::HomeCustomer)});
    EXPECT_EQ(Rows(QStringLiteral("select TRANSTYPE || '|' || INVOICEID || '|' || SALESDATE from GET_SN_FIRSTOUT(%1)").arg(sn4)),
              QStringList{QStringLiteral("DO|%1|2026-03-12").arg(Delivered)});
    auto r = Report<TNvxReportSerialNumberHistory_Out>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString number = Rows(QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1").arg(Delivered)).value(0);
    const QStringList line = RowWith(rows, number);
    ASSERT_FALSE(line.isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("Pengiriman Barang"))) << line.join(u'|').toStdString();
}

// The delivery order billed by a sales invoice: the invoice takes no number out again and is no
// transaction short of numbers; SN-4 is delivered once and the chronology's balance stays 0.
TEST_F(SerialNumberFiguresTest, BillingTheDeliveryOrderMovesNoNumberTwice)
{
    const int bill = SaveSalesInvoice(testsupport::reportcompany::HomeCustomer, D(2026, 3, 14), "SI-0314",
                                      [&](TdmARInvoice& dm) { dm.CopyDeliveryOrder(Delivered); });
    ASSERT_GT(bill, 0);
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from UNASSIGNEDITEMSN('HP-01') U join ITEMHIST I on I.ITEMHISTID = "
                                  "U.ITEMHISTID where I.INVOICEID = %1 and I.TXTYPE = 'S'").arg(bill)),
              QStringList{QStringLiteral("0")});
    const int sn4 = SNID(QStringLiteral("SN-4"));
    EXPECT_EQ(Sum(QStringLiteral("select sum(QUANTITY) from GET_ITEMSN_QUANTITY('HP-01', '2026-03-01', '2026-03-31', -1) where "
                                 "SNID = %1").arg(sn4)),
              Currency(1));
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from SN_CHRONOLOGY(%1, '2026-03-01', '2026-03-31') where SNOUT > 0").arg(sn4)),
              QStringList{QStringLiteral("1")});
    EXPECT_EQ(Rows(QStringLiteral("select count(*) from GETWAREHOUSESNSTOCK('HP-01', '2026-03-31') where SNID = %1").arg(sn4)),
              QStringList{QStringLiteral("0")});
}

// SN-4 taken back on a return of the delivery order: the return shows as a sales return in the
// history and the chronology, with the customer, and the number is in stock again.
TEST_F(SerialNumberFiguresTest, AReturnOfTheDeliveryOrderShowsAsASalesReturn)
{
    const int back = SaveSalesReturn(testsupport::reportcompany::HomeCustomer, D(2026, 3, 13), Delivered, [&](TdmCreditMemo& dm) {
        dm.AddSourceLine(1);
        dm.SetLineQuantity(0, Currency(1));
        dm.SetLineSerialNumbers(0, {QStringLiteral("SN-4")});
    });
    ASSERT_GT(back, 0);
    ASSERT_EQ(Rows(QStringLiteral("select TXTYPE from ITEMHIST where INVOICEID = %1 and TXTYPE in ('C', 'CD')").arg(back)),
              QStringList{QStringLiteral("CD")});
    const int sn4 = SNID(QStringLiteral("SN-4"));
    EXPECT_EQ(Rows(QStringLiteral("select SOURCE || '|' || QUANTITY from GET_ITEMSN_HISTORY('HP-01', %1, '2026-03-13', '2026-03-13')")
                       .arg(sn4)),
              QStringList{QStringLiteral("C|1.0000")});
    EXPECT_EQ(Rows(QStringLiteral("select TXTYPE || '|' || SNIN || '|' || PERSONID from SN_CHRONOLOGY(%1, '2026-03-13', '2026-03-13')")
                       .arg(sn4)),
              QStringList{QStringLiteral("C|1.0000|%1").arg(testsupport::reportcompany::HomeCustomer)});
    EXPECT_EQ(Sum(QStringLiteral("select QUANTITY from GET_ITEMSN_QUANTITY('HP-01', null, '2026-03-31', 0) where SNID = %1").arg(sn4)),
              Currency(1));
}

// The ledger detail describes the delivery order, the receipt of goods, the sales invoice and the
// purchase invoice, all saved while the program speaks Indonesian, in Indonesian.
TEST_F(SerialNumberFiguresTest, TheLedgerDetailDescribesTheDocumentsInIndonesian)
{
    RegisterLedgerForms();
    ExecCommit(QStringLiteral("update USERS set JVR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    // The company's chart as one level of accounts, as the chart keeps its tree.
    int left = 2;
    for (const QString& account : Rows(QStringLiteral("select GLACCOUNT from GLACCNT order by GLACCOUNT"))) {
        ExecCommit(QStringLiteral("update GLACCNT set LFT = %1, RGT = %2 where GLACCOUNT = '%3'").arg(left).arg(left + 1).arg(account));
        left += 2;
    }
    auto r = Report<TNvxReportGLDetail>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString all = rows.join(u'\n');
    const QString invoiceNo = QStringLiteral("select INVOICENO from ARINV where ARINVOICEID = %1");
    const QString billNo = QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1");
    const QString cases[] = {
        QStringLiteral("Pengiriman Barang : ") + Rows(invoiceNo.arg(Delivered)).value(0),
        QStringLiteral("Faktur Penjualan : ") + Rows(invoiceNo.arg(Sold)).value(0),
        QStringLiteral("Penerimaan Barang :") + Rows(billNo.arg(Received)).value(0),
        QStringLiteral("Faktur Pembelian :") + Rows(billNo.arg(Bought)).value(0),
    };
    for (const QString& description : cases) {
        SCOPED_TRACE(description.toStdString());
        // (The ledger puts the person's name before the description.)
        int printed = 0;
        for (const QString& row : rows)
            for (const QString& cell : testsupport::ReportRowCells(row))
                printed += cell.endsWith(QStringLiteral(") ") + description) ? 1 : 0;
        EXPECT_GT(printed, 0) << all.toStdString();
    }
    for (const char* english : {"Delivery Order", "Sales Invoice", "Receive Item", "Purchase Invoice"})
        EXPECT_FALSE(all.contains(QLatin1String(english))) << english << "\n" << all.toStdString();
    EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
}

// The chronology regrouped by serial number, rebuilt before each run twice over: that group and
// the number group of its own definition each hold the five lines that restart the balance once.
TEST_F(SerialNumberFiguresTest, TheChronologyRebuiltTwiceKeepsOneBalanceResetPerGroup)
{
    auto r = Report<TNvxReportSNChronology>(D(2026, 3, 5), D(2026, 3, 31));
    const TRptNode root = r->Definition();
    root.Child("REPORTGROUPS").List("GROUP").Add().SetText("ALIASNAME", QStringLiteral("SERIALNUMBERS.SERIALNUMBER"));
    r->PrepareRelatedTables(root);
    r->PrepareRelatedTables(root);
    const QStringList reset{
        QStringLiteral("  if (Report.Variables['LastSN'] <> SERIALNUMBERS.SERIALNUMBER) or ((Report.Variables['LastItem'] <> ITEM.ITEMNO)) then begin"),
        QStringLiteral("    Report.Variables['LastSN'] := SERIALNUMBERS.SERIALNUMBER;"),
        QStringLiteral("    Report.Variables['LastItem'] := ITEM.ITEMNO;"),
        QStringLiteral("    Report.Variables['Balance'] := SN_CHRONOLOGY.OBQTY;"),
        QStringLiteral("  end;")};
    const TRptList groups = root.Child("REPORTGROUPS").List("GROUP");
    for (const char* alias : {"SN_CHRONOLOGY.SNID", "SERIALNUMBERS.SERIALNUMBER"}) {
        const TRptNode g = groups.FindByAliasName(QLatin1String(alias));
        ASSERT_TRUE(g) << alias;
        EXPECT_EQ(g.List("SCRIPTS").Lines(), reset) << alias;
    }
    // Regrouped, it still prints every number's balances.
    const QStringList rows = Printed(*r);
    EXPECT_FALSE(RowWith(rows, QStringLiteral("SN-1")).isEmpty()) << rows.join(u'\n').toStdString();
}

// The receipt of goods, which the item history keeps as a purchase row of an unposted document,
// is named a receipt of goods wherever a serial number's documents are listed, and opens the
// receipt's window; the purchase invoice stays a purchase invoice.
TEST_F(SerialNumberFiguresTest, TheReceiptOfGoodsShowsUnderItsOwnKind)
{
    ASSERT_EQ(Rows(QStringLiteral("select distinct I.TXTYPE || '|' || A.POSTED from ITEMHIST I join APINV A on A.APINVOICEID = "
                                  "I.INVOICEID where I.INVOICEID = %1 and I.TXTYPE in ('P', 'RI')").arg(Received)),
              QStringList{QStringLiteral("P|0")});
    const struct {
        const char* Number;
        int Document;
        const char* Kind;
    } cases[] = {{"SN-5", Received, "RI"}, {"SN-1", Bought, "P"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Number);
        const int sn = SNID(QLatin1String(c.Number));
        EXPECT_EQ(Rows(QStringLiteral("select SOURCE from GET_ITEMSN_HISTORY('HP-01', %1, '2026-03-01', '2026-03-31') where INVOICEID = %2 "
                                      "and QUANTITY > 0").arg(sn).arg(c.Document)),
                  QStringList{QLatin1String(c.Kind)});
        EXPECT_EQ(Rows(QStringLiteral("select TXTYPE || '|' || PERSONID from SN_CHRONOLOGY(%1, '2026-03-01', '2026-03-31') where TXID = %2 "
                                      "and SNIN > 0").arg(sn).arg(c.Document)),
                  QStringList{QStringLiteral("%1|%2").arg(QLatin1String(c.Kind)).arg(testsupport::reportcompany::HomeVendor)});
        EXPECT_EQ(Rows(QStringLiteral("select TRANSTYPE || '|' || INVOICEID from GET_SN_FIRSTIN(%1)").arg(sn)),
                  QStringList{QStringLiteral("%1|%2").arg(QLatin1String(c.Kind)).arg(c.Document)});
    }
    auto r = Report<TNvxReportSerialNumberHistory_In>(D(2026, 3, 1), D(2026, 3, 31));
    const QStringList rows = Printed(*r);
    const QString receipt = Rows(QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(Received)).value(0);
    const QString invoice = Rows(QStringLiteral("select SEQUENCENO from APINV where APINVOICEID = %1").arg(Bought)).value(0);
    EXPECT_TRUE(RowWith(rows, receipt).contains(QStringLiteral("Penerimaan Barang"))) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(RowWith(rows, invoice).contains(QStringLiteral("Faktur Pembelian"))) << rows.join(u'\n').toStdString();
}
