// The warehouse mutation reports and the company-database procedures of the stock analyses,
// over a company of three warehouses: opening stock saved through the item card, purchases and
// sales posted through the item engine in each warehouse, transfers between the warehouses
// saved through the transfer module, open purchase and sales orders partly received and
// shipped, an inventory adjustment and three selling-price adjustments of one year. Every
// procedure and every printed figure is compared with a plain computation over the tables
// written here.

#include "ItemWindowFixture.h"

#include "inventory/MaterialStdCostDM.h"
#include "inventory/StockOpnameDM.h"
#include "inventory/StockOpnamesForm.h"
#include "inventory/StockTransDM.h"
#include "inventory/StockTransfersForm.h"
#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/framework/ReportFrameworkText.h"
#include "core/CompanyData.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/inventory/AdjustmentListReports.h"
#include "reports/inventory/CountSheetReports.h"
#include "reports/ledger/JournalReportObjects.h"
#include "support/ReportIndexClerk.h"
#include "support/ScriptedDialogs.h"
#include "support/Screenshot.h"
#include "shell/ShowPageForms.h"
#include "ui/ShowPage.h"
#include "ui/ShowPageReport.h"
#include "reports/generator/ReportPriview.h"
#include "reports/inventory/InventoryJournalReports.h"
#include "reports/inventory/StockAnalysisReports.h"
#include "reports/inventory/TransferListReports.h"
#include "reports/inventory/WarehouseMutationReports.h"
#include "reports/inventory/WarehouseReports.h"
#include "rtl/SysUtils.h"
#include "ui/NvActivitiesForm.h"

#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <map>

using namespace testsupport;

namespace {

const char* const From = "2026-03-01";
const char* const To = "2026-03-31";

// "Tampilkan" on the report of that title in the index: the range typed into the format window
// and every item chosen (a warehouse report starts without an item range), OK; the preview that
// came up, or null.
TfrmReportPriview* ShowForEveryItem(TfrmNvIndexReport* index, const QString& title, TDateTime from, TDateTime to)
{
    ClickListRow(index->lvDetail, title);
    WhenModalShown<TfrmNvReportFormats>(index, [=](TfrmNvReportFormats* f) {
        TypeFormatDates(f, from, to, to);
        // A report of a year: the clerk types the year of the range.
        if (f->YearAsof->isVisible()) {
            f->YearAsof->setFocus(Qt::TabFocusReason);
            f->YearAsof->selectAll();
            QTest::keyClicks(f->YearAsof, QString::number(to.ToQDate().year()));
        }
        f->ChoosePage(rfpFilters);
        f->cbfilterItemDesc->setFocus();
        QTest::keyClick(f->cbfilterItemDesc, Qt::Key_Down);
        QTest::mouseClick(f->btnOk, Qt::LeftButton);
        QApplication::processEvents();
        if (f->isVisible())
            QTest::mouseClick(f->btnClose, Qt::LeftButton);
    });
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    QTest::mouseClick(index->btnPreview, Qt::LeftButton);
    return NewReportPreview(before);
}

class WarehouseMutationReportsTest : public ItemWindowFixture {
protected:
    const char* ClerkRights() const override
    {
        return "ITEMC = 1, ITEME = 1, ITEMR = 1, WAREHOUSER = 1, ITEMTRANSFERC = 1, ITEMTRANSFERE = 1, ITEMTRANSFERR = 1";
    }
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        RegisterBusinessObjects();
        RegisterInventoryReports();
        // The journal-line query object the inventory journal reads, registered at start-up.
        RegisterJournalReportObjects();
        Company();
    }
    void BeforeDetach() override
    {
        TfrmReportPriview::SetExportFileAsker({});
        if (FPages)
            FreeRegisterShowPage();
    }
    // The report index and the pages it opens, as the program installs them at start.
    void InstallReports()
    {
        RegisterShowPageForms(CreateRegisterShowPage());
        FPages = true;
        InstallReportFramework();
        InstallReportGenerator();
    }
    bool FPages = false;

    // One posting of the item engine: a row of ITEMBALTEMP becomes the item-history row.
    void Post(int id, const char* item, const char* date, const char* qty, const char* type, int warehouse)
    {
        Exec(QStringLiteral("insert into ITEMBALTEMP (ITEMHISTID, ITEMNO, NEWQTY, OLDQTY, INVERT, GLYEAR, GLPERIOD, TRANSTYPE, "
                            "TRANSDATE, DESCRIPTION, COST, COSTAVR, OLDWAREHOUSE, NEWWAREHOUSE, INVOICEID) values "
                            "(%1, '%2', %3, 0, 0, 2026, 3, '%4', '%5', 'Gerak %1', 1000, 1000, %6, %6, %1)")
                 .arg(id)
                 .arg(QLatin1String(item), QLatin1String(qty), QLatin1String(type), QLatin1String(date))
                 .arg(warehouse));
    }

    void Transfer(int from, int to, int day, const char* item, int qty)
    {
        auto dm = std::make_unique<TdmStockTrans>(nullptr, 1, -1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->SetTransferDate(EncodeDate(2026, 3, day));
        dm->SetFromWHID(from);
        dm->SetToWHID(to);
        dm->SetDescription(QStringLiteral("Pindah gudang"));
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QString::fromLatin1(item));
        dm->SetLineQuantity(i, Currency(qty));
        dm->PostLine(i);
        dm->SaveAndCommit();
    }

    // KBL-01 and LMP-01 with opening stock in Pusat and Cabang, SMN with none; Timur a third
    // warehouse; a quarter of purchases and sales, and three transfers.
    void Company()
    {
        Exec(QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (3, 'Timur')"));
        Tr->Commit();
        Tr->StartTransaction();
        NewItem(QStringLiteral("KBL-01"), 0, "10", "1000", 1);
        NewItem(QStringLiteral("LMP-01"), 0, "4", "500", 2);
        NewItem(QStringLiteral("SMN"), 0);
        Tr->Commit();
        Tr->StartTransaction();
        Exec(QStringLiteral("update ITEM set UNIT2 = 'LSN', RATIO2 = 12, UNITPRICE = 1500, UNITPRICE2 = 1400 where ITEMNO = 'KBL-01'"));
        Post(9001, "KBL-01", "2026-02-10", "5", "P", 1);
        Post(9002, "KBL-01", "2026-03-03", "12", "P", 1);
        Post(9003, "KBL-01", "2026-03-03", "-4", "S", 1);
        Post(9004, "KBL-01", "2026-03-20", "-2.5", "S", 2);
        Post(9005, "LMP-01", "2026-03-04", "6", "P", 2);
        Post(9006, "LMP-01", "2026-03-25", "-1", "S", 2);
        Post(9007, "SMN", "2026-03-10", "9", "P", 3);
        Post(9008, "SMN", "2026-04-02", "-3", "S", 3);
        Post(9009, "KBL-01", "2026-03-28", "-1", "S", 1);
        Tr->Commit();
        Tr->StartTransaction();
        Transfer(1, 2, 5, "KBL-01", 3);
        Transfer(2, 3, 6, "LMP-01", 2);
        Transfer(1, 3, 15, "KBL-01", 4);
        Tr->Commit();
        Tr->StartTransaction();
    }

    // Per warehouse and item: the opening balance on the day before the range, in and out over
    // it, written as plain sums over the item history and the transfers.
    struct Mutation {
        Currency Opening, In, Out;
    };
    std::map<std::pair<int, QString>, Mutation> PlainMutations()
    {
        std::map<std::pair<int, QString>, Mutation> m;
        const QString f = QLatin1String(From), t = QLatin1String(To);
        const auto add = [&](const QString& sql, Currency Mutation::*field) {
            for (const QString& row : Rows(sql)) {
                const QStringList c = row.split(QLatin1Char('|'));
                m[{c[0].toInt(), c[1]}].*field += Currency::FromString(c[2]);
            }
        };
        add(QStringLiteral("select WAREHOUSEID, ITEMNO, sum(QUANTITY) from ITEMHIST where TXDATE < '%1' group by 1, 2").arg(f),
            &Mutation::Opening);
        add(QStringLiteral("select W.TOWHID, D.ITEMNO, sum(D.QUANTITY * D.UNITRATIO) from WTRAN W join WTRANDET D on "
                           "D.TRANSFERID = W.TRANSFERID where W.TRANSFERDATE < '%1' group by 1, 2").arg(f),
            &Mutation::Opening);
        add(QStringLiteral("select W.FROMWHID, D.ITEMNO, -sum(D.QUANTITY * D.UNITRATIO) from WTRAN W join WTRANDET D on "
                           "D.TRANSFERID = W.TRANSFERID where W.TRANSFERDATE < '%1' group by 1, 2").arg(f),
            &Mutation::Opening);
        add(QStringLiteral("select WAREHOUSEID, ITEMNO, sum(QUANTITY) from ITEMHIST where QUANTITY > 0 and TXDATE between "
                           "'%1' and '%2' group by 1, 2").arg(f, t),
            &Mutation::In);
        add(QStringLiteral("select WAREHOUSEID, ITEMNO, -sum(QUANTITY) from ITEMHIST where QUANTITY < 0 and TXDATE between "
                           "'%1' and '%2' group by 1, 2").arg(f, t),
            &Mutation::Out);
        add(QStringLiteral("select W.TOWHID, D.ITEMNO, sum(D.QUANTITY * D.UNITRATIO) from WTRAN W join WTRANDET D on "
                           "D.TRANSFERID = W.TRANSFERID where W.TRANSFERDATE between '%1' and '%2' group by 1, 2").arg(f, t),
            &Mutation::In);
        add(QStringLiteral("select W.FROMWHID, D.ITEMNO, sum(D.QUANTITY * D.UNITRATIO) from WTRAN W join WTRANDET D on "
                           "D.TRANSFERID = W.TRANSFERID where W.TRANSFERDATE between '%1' and '%2' group by 1, 2").arg(f, t),
            &Mutation::Out);
        return m;
    }

    // The printed report, one text line per band row, quotes taken away; saved as PDF too.
    QStringList Printed(TNvxReport& r)
    {
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(r.SaveDefinition());
        TfrxReport report;
        g.Report = &report;
        g.Database = Db.get();
        g.BuildReport();
        LastSql = g.SqlLines.join(QLatin1Char('\n'));
        try {
            report.PrepareReport();
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString() << "\n" << LastSql.toStdString();
            return {};
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("mutasi.pdf"));
        frxExportToPdf(report.PreparedPages(), pdf);
        QFile file(pdf);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-");
        QStringList rows = frxCsvText(report.PreparedPages()).split(QRegularExpression(QStringLiteral("\r?\n")));
        for (QString& row : rows)
            row.remove(QLatin1Char('"'));
        rows.removeAll(QString());
        return rows;
    }
    static QStringList Cells(const QString& row)
    {
        QStringList cells;
        for (const QString& c : row.split(QLatin1Char(';')))
            if (!c.trimmed().isEmpty())
                cells << c.trimmed();
        return cells;
    }
    static Currency Num(const QString& text)
    {
        QString t = text;
        t.remove(QLatin1Char(','));
        return Currency::FromString(t);
    }
    static QStringList Period()
    {
        return {QStringLiteral("PARAMDATE1#=#01/03/2026"), QStringLiteral("PARAMDATE2#=#31/03/2026")};
    }

    // Open purchase and sales orders of KBL-01, partly received and shipped, beside closed ones
    // and one dated after the range.
    void Orders()
    {
        for (const char* sql : {
                 "insert into PO (POID, PONO, PODATE, VENDORID, CLOSED, EXPECTED) values (1, 'PO-1', '2026-03-02', 0, 0, '2026-03-30')",
                 "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (1, 1, 'KBL-01', 10, 1, 4, 0)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (1, 2, 'KBL-01', 2, 12, 0.5, 0)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (1, 3, 'KBL-01', 5, 1, 0, 1)",
             "insert into PO (POID, PONO, PODATE, VENDORID, CLOSED) values (2, 'PO-2', '2026-03-03', 0, 1)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (2, 1, 'KBL-01', 7, 1, 0, 0)",
             "insert into PO (POID, PONO, PODATE, VENDORID, CLOSED) values (3, 'PO-3', '2026-05-01', 0, 0)",
             "insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (3, 1, 'KBL-01', 9, 1, 0, 0)",
             "insert into SO (SOID, SONO, SODATE, CUSTOMERID, CLOSED, ESTSHIPDATE) values (1, 'SO-1', '2026-03-05', 0, 0, '2026-03-15')",
             "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (1, 1, 'KBL-01', 8, 1, 2.5, 0)",
             "insert into SODET (SOID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYSHIPPED, CLOSED) values (1, 2, 'KBL-01', 3, 1, 3, 0)",
             })
            Exec(QString::fromLatin1(sql));
        Tr->Commit();
        Tr->StartTransaction();
    }

    // The rows of a statement, columns joined by "|", numbers written in their shortest form.
    QStringList Figures(const QString& sql)
    {
        static const QRegularExpression number(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
        QStringList rows;
        for (const QString& row : Rows(sql)) {
            QStringList cols = row.split(QLatin1Char('|'));
            for (QString& c : cols)
                if (number.match(c).hasMatch())
                    c = Currency::FromString(c).ToString();
            rows << cols.join(QLatin1Char('|'));
        }
        return rows;
    }

    QString LastSql;
};

} // namespace

// The warehouse summary procedure gives, per warehouse and moved item, the plain sums of the
// item history and the transfers; with the balance before the range they reach the balance at
// its end. The detail lists the same movements; the transfers' out of one warehouse are the
// other's in.
TEST_F(WarehouseMutationReportsTest, WarehouseProceduresAgreeWithThePlainSums)
{
    const auto plain = PlainMutations();
    int moved = 0;
    for (const auto& [key, m] : plain) {
        if (m.In.Raw() == 0 && m.Out.Raw() == 0)
            continue;
        ++moved;
        const QString sum = QStringLiteral("select INQTY, OUTQTY from LIST_MUTASIITEMBYWHSUMTOT(%1, '%2', '%3') where ITEMNO = '%4'")
                                .arg(key.first)
                                .arg(QLatin1String(From), QLatin1String(To), key.second);
        EXPECT_EQ(Figures(sum), QStringList{m.In.ToString() + u'|' + m.Out.ToString()})
            << key.first << " " << key.second.toStdString();
        const QString detail = QStringLiteral("select coalesce(sum(INQTY), 0), coalesce(sum(OUTQTY), 0), coalesce(sum(TXQUANTITY), 0) "
                                              "from LIST_MUTASIITEMBYWH(%1, '%2', '%3') where ITEMNO = '%4'")
                                   .arg(key.first)
                                   .arg(QLatin1String(From), QLatin1String(To), key.second);
        EXPECT_EQ(Figures(detail), QStringList{m.In.ToString() + u'|' + m.Out.ToString() + u'|' + (m.In - m.Out).ToString()});
        const Currency opening = Cur(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2026-02-28', '%1', %2)")
                                         .arg(key.second)
                                         .arg(key.first));
        const Currency closing = Cur(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('%1', '%2', %3)")
                                         .arg(QLatin1String(To), key.second)
                                         .arg(key.first));
        EXPECT_EQ(opening, m.Opening) << key.first << " " << key.second.toStdString();
        EXPECT_EQ(opening + m.In - m.Out, closing) << key.first << " " << key.second.toStdString();
    }
    EXPECT_GE(moved, 5);
    // No row for a warehouse without movements of the item, none outside the range.
    EXPECT_EQ(Int(QStringLiteral("select count(*) from LIST_MUTASIITEMBYWHSUMTOT(3, '%1', '%2') where ITEMNO = 'SMN'")
                      .arg(QLatin1String(From), QLatin1String(To))),
              1);
    EXPECT_EQ(Int(QStringLiteral("select count(*) from LIST_MUTASIITEMBYWHSUMTOT(2, '%1', '%2') where ITEMNO = 'SMN'")
                      .arg(QLatin1String(From), QLatin1String(To))),
              0);
    // Every transfer leaves one warehouse with what it brings into the other.
    for (const QString& row : Rows(QStringLiteral("select TRANSFERID, FROMWHID, TOWHID from WTRAN"))) {
        const QStringList c = row.split(u'|');
        const QString q = QStringLiteral("select sum(%1) from LIST_MUTASIITEMBYWH(%2, '%3', '%4') where TRANSFERID = %5");
        const Currency out = Cur(q.arg(QStringLiteral("OUTQTY"), c[1], QLatin1String(From), QLatin1String(To), c[0]));
        const Currency in = Cur(q.arg(QStringLiteral("INQTY"), c[2], QLatin1String(From), QLatin1String(To), c[0]));
        EXPECT_GT(out.Raw(), 0) << row.toStdString();
        EXPECT_EQ(out, in) << row.toStdString();
    }
}

// The small procedures: an adjustment line's unit cost in exact decimals, the one blank row of
// the count sheet, a quantity in the item's other units, the open order lines less what was
// received or shipped, the recent sales and the selling prices in force at a date.
TEST_F(WarehouseMutationReportsTest, AnalysisProceduresAgreeWithThePlainTables)
{
    EXPECT_EQ(Figures(QStringLiteral("select ITEMADJID, AVERAGECOST from GET_ITADJDET_AVGCOST(10, 3, 7)")), QStringList{"7|3.3333"});
    EXPECT_EQ(Figures(QStringLiteral("select AVERAGECOST from GET_ITADJDET_AVGCOST(-2500, -2.5, 7)")), QStringList{"1000"});
    EXPECT_EQ(Figures(QStringLiteral("select AVERAGECOST from GET_ITADJDET_AVGCOST(500, 0, 7)")), QStringList{"0"});
    EXPECT_EQ(Rows(QStringLiteral("select count(*), min(PKFIELD) from BLANKUNDERLINEDFIELD")), QStringList{"1|1"});
    EXPECT_EQ(Figures(QStringLiteral("select QUANTITY, QUANTITY2, QUANTITY3 from GET_ENHANCEDUNITITEM('KBL-01', 30)")),
              QStringList{"30|2.5|0"});

    Orders();
    for (const char* sql : {
             "insert into PO (POID, PONO, PODATE, VENDORID, CLOSED, EXPECTED) values (9, 'PO-9', '2026-03-02', 0, 1, '2026-03-30')",
                      })
        Exec(QString::fromLatin1(sql));
    // The plain open quantities: ordered less received or shipped, open lines of open orders
    // dated by the as-of date.
    const QString onOrder = QStringLiteral(
        "select coalesce(sum((D.QUANTITY - D.QTYRECV) * D.UNITRATIO), 0) from PODET D join PO P on P.POID = D.POID "
        "where D.ITEMNO = 'KBL-01' and P.PODATE <= '2026-03-31' and P.CLOSED = 0 and D.CLOSED = 0 and D.QUANTITY > D.QTYRECV");
    const QString onSales = QStringLiteral(
        "select coalesce(sum((D.QUANTITY - D.QTYSHIPPED) * D.UNITRATIO), 0) from SODET D join SO S on S.SOID = D.SOID "
        "where D.ITEMNO = 'KBL-01' and S.SODATE <= '2026-03-31' and S.CLOSED = 0 and D.CLOSED = 0 and D.QUANTITY > D.QTYSHIPPED");
    EXPECT_EQ(Cur(QStringLiteral("select ONORDER from GET_TOTITEMORDER('KBL-01', '2026-03-31')")), Cur(onOrder));
    EXPECT_EQ(Cur(onOrder), Amt("24"));
    EXPECT_EQ(Cur(QStringLiteral("select ONSALES from GET_TOTITEMSALES('KBL-01', '2026-03-31')")), Cur(onSales));
    EXPECT_EQ(Cur(onSales), Amt("5.5"));
    EXPECT_EQ(Figures(QStringLiteral("select POSONO, TYPEORDER, ONORDER, ONSALES, ITMNO from GET_ITEMORDER('KBL-01', '2026-03-31')")),
              (QStringList{"PO-1|1|6|0|KBL-01", "PO-1|1|18|0|KBL-01", "SO-1|2|0|5.5|KBL-01"}));
    EXPECT_EQ(Cur(QStringLiteral("select ONORDER from GET_TOTITEMORDER('KBL-01', '2026-03-01')")), Currency());

    // Sales in the week and the month that end at a date.
    const QString sold = QStringLiteral("select coalesce(-sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'KBL-01' and TXTYPE in "
                                        "('S', 'DO', 'C') and TXDATE > '%1' and TXDATE <= '2026-03-28'");
    EXPECT_EQ(Figures(QStringLiteral("select LASTWEEK_QTY, LASTMONTH_QTY from GET_SALESLAST_PERITEM('KBL-01', '2026-03-28')")),
              QStringList{Cur(sold.arg(QStringLiteral("2026-03-21"))).ToString() + u'|' +
                          Cur(sold.arg(QStringLiteral("2026-02-28"))).ToString()});
    EXPECT_EQ(Cur(sold.arg(QStringLiteral("2026-02-28"))), Amt("7.5"));

    // Three selling-price adjustments of the year; the prices at each effective date.
    for (const char* sql : {
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(1, 'SP-1', '2026-01-10', '2026-01-15', 'Januari')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(2, 'SP-2', '2026-03-10', '2026-03-15', 'Maret')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(3, 'SP-3', '2026-03-12', '2026-03-15', 'Maret lagi')",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1, PRICE2) values (1, 'KBL-01', 900, 1600, 1500)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (2, 'KBL-01', 900, 1700)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, STANDARDCOST, PRICE1) values (3, 'KBL-01', 900, 1750)",
         })
        Exec(QString::fromLatin1(sql));
    const struct {
        const char* Date;
        const char* Prices;
    } cases[] = {
        {"2026-01-14", "1500|1400"},  // before any adjustment: the item card
        {"2026-01-15", "1600|1500"},  // the first in force on its date
        {"2026-03-14", "1600|1500"},
        {"2026-03-15", "1750|1400"},  // of one date the later document; level 2 left empty
    };
    for (const auto& c : cases)
        EXPECT_EQ(Figures(QStringLiteral("select UNITPRICE, UNITPRICE2 from GET_SALESPRICE('KBL-01', '%1')").arg(QLatin1String(c.Date))),
                  QStringList{QLatin1String(c.Prices)})
            << c.Date;
}

// The summary printed as the generator prints it: per warehouse one line per moved item with
// the opening balance, in, out and opening + in - out, each equal to the plain sums; the in and
// out figures open the detail on the same warehouse and item.
TEST_F(WarehouseMutationReportsTest, SummaryPrintsOpeningInOutAndBalancePerWarehouse)
{
    auto r = ReportClassOf<TNvxReportMutationByWarehouseByItemSum>().Create(false);
    ASSERT_TRUE(r);
    EXPECT_EQ(TNvxReportMutationByWarehouseByItemSum::GetReportTitle(), QStringLiteral("Mutasi per Gudang per Barang - Ringkasan"));
    r->AssignReportFilters(Period());
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    const auto plain = PlainMutations();
    const std::map<int, QString> names{{1, QStringLiteral("Pusat")}, {2, QStringLiteral("Cabang")}, {3, QStringLiteral("Timur")}};
    std::map<std::pair<int, QString>, QStringList> printed;
    int warehouse = 0;
    for (const QString& row : rows) {
        const QStringList c = Cells(row);
        for (const auto& [id, name] : names)
            if (c.size() == 1 && c.first() == name)
                warehouse = id;
        if (c.size() == 6 && warehouse)
            printed[{warehouse, c[0]}] = c.mid(2);
    }
    int lines = 0;
    for (const auto& [key, m] : plain) {
        if (m.In.Raw() == 0 && m.Out.Raw() == 0) {
            EXPECT_EQ(printed.count(key), 0u) << key.first << " " << key.second.toStdString();
            continue;
        }
        ++lines;
        ASSERT_EQ(printed.count(key), 1u) << key.first << " " << key.second.toStdString() << "\n" << csv.toStdString();
        const QStringList& c = printed[key];
        EXPECT_EQ(Num(c[0]), m.Opening) << csv.toStdString();
        EXPECT_EQ(Num(c[1]), m.In) << csv.toStdString();
        EXPECT_EQ(Num(c[2]), m.Out) << csv.toStdString();
        EXPECT_EQ(Num(c[3]), m.Opening + m.In - m.Out) << csv.toStdString();
    }
    EXPECT_EQ(int(printed.size()), lines) << csv.toStdString();

}

// The detail printed: per warehouse and item the movements in date and history order, each
// with the balance after it, starting at the balance before the range.
TEST_F(WarehouseMutationReportsTest, DetailRunsTheBalanceOfEachWarehouseAndItem)
{
    auto r = ReportClassOf<TNvxReportMutationByWarehouseByItem>().Create(false);
    ASSERT_TRUE(r);
    r->AssignReportFilters(Period() + QStringList{QStringLiteral("ITEM.ITEMNO#in#('KBL-01')")});
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    // Cabang (first by name): the transfer of the 5th in, the sale of the 20th out. Pusat: the
    // purchase and the sale of the 3rd in history order, the transfers of the 5th and the 15th
    // out, the sale of the 28th.
    QStringList balances;
    for (const QString& row : rows) {
        const QStringList c = Cells(row);
        if (c.size() >= 5 && c[0].endsWith(QLatin1String("2026")))
            balances << c.last();
    }
    const Currency opening1 = PlainMutations()[{1, QStringLiteral("KBL-01")}].Opening;
    const Currency opening2 = PlainMutations()[{2, QStringLiteral("KBL-01")}].Opening;
    const Currency opening3 = PlainMutations()[{3, QStringLiteral("KBL-01")}].Opening;
    QStringList expected;
    Currency run = opening2;
    for (const char* q : {"3", "-2.5"}) {
        run += Amt(q);
        expected << run.ToString();
    }
    run = opening1;
    for (const char* q : {"12", "-4", "-3", "-4", "-1"}) {
        run += Amt(q);
        expected << run.ToString();
    }
    // Timur: the transfer of the 15th in.
    expected << (opening3 + Amt("4")).ToString();
    QStringList got;
    for (const QString& b : balances)
        got << Num(b).ToString();
    EXPECT_EQ(got, expected) << csv.toStdString();
    // Each item's header shows the balance before the range.
    EXPECT_TRUE(csv.contains(QStringLiteral(";KBL-01;;;Barang KBL-01;;%1").arg(opening1.ToString() + QStringLiteral(".00"))))
        << csv.toStdString();
}

// The count sheet: every stock item with each warehouse's balance at the date, two empty count
// columns; without a chosen warehouse the company's whole stock, which the header says.
TEST_F(WarehouseMutationReportsTest, CountSheetCountsTheChosenWarehouseOrTheWholeCompany)
{
    Exec(QStringLiteral("insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1) values ('JASA', 'Jasa Pasang', 2, 'JAM')"));
    Tr->Commit();
    Tr->StartTransaction();
    const QString note = QStringLiteral("Tanpa gudang terpilih: kuantitas adalah stok seluruh gudang perusahaan");
    const QString item = QStringLiteral("select ITEMNO from ITEM where ITEMTYPE = 0 order by ITEMNO");
    for (int warehouse : {1, 2, 3, -1}) {
        auto r = ReportClassOf<TNvxReportPhysicalInventoryCountSheet>().Create(false);
        ASSERT_TRUE(r);
        r->AssignReportFilters({QStringLiteral("PARAMDATE1#=#20/03/2026")});
        r->Definition().Child("REPORTFILTERWAREHOUSE").SetInteger("WAREHOUSEID", warehouse);
        const QStringList rows = Printed(*r);
        const QString csv = rows.join(u'\n');
        EXPECT_EQ(csv.contains(note), warehouse == -1) << warehouse;
        EXPECT_FALSE(csv.contains(QLatin1String("JASA"))) << csv.toStdString();
        EXPECT_TRUE(csv.contains(QLatin1String("Hitungan ke-1")) && csv.contains(QLatin1String("Hitungan ke-2"))) << csv.toStdString();
        for (const QString& no : Rows(item)) {
            // The plain balance at the date: the item history and the transfers of the warehouse.
            const QString wh = warehouse < 0 ? QStringLiteral("1 = 1") : QStringLiteral("WAREHOUSEID = %1").arg(warehouse);
            Currency plain = Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and TXDATE <= "
                                                "'2026-03-20' and %2").arg(no, wh));
            if (warehouse >= 0)
                plain += Cur(QStringLiteral("select coalesce(sum(D.QUANTITY * D.UNITRATIO * (iif(W.TOWHID = %2, 1, 0) - "
                                            "iif(W.FROMWHID = %2, 1, 0))), 0) from WTRAN W join WTRANDET D on D.TRANSFERID = "
                                            "W.TRANSFERID where D.ITEMNO = '%1' and W.TRANSFERDATE <= '2026-03-20'")
                                 .arg(no)
                                 .arg(warehouse));
            QString line;
            for (const QString& row : rows)
                if (!Cells(row).isEmpty() && Cells(row).first() == no)
                    line = row;
            ASSERT_FALSE(line.isEmpty()) << no.toStdString() << "\n" << csv.toStdString();
            EXPECT_EQ(Num(Cells(line).at(2)), plain) << warehouse << " " << no.toStdString() << "\n" << line.toStdString();
        }
    }
}

// The stock count list prints the counts of its range; without the adjustment right, or
// without the warehouse right for the sheet, the report is refused.
TEST_F(WarehouseMutationReportsTest, StockOpnameListAndRights)
{
    for (const char* sql : {"insert into STOCKOPNAME (ID, STOCKDATE, COLECTOR, WAREHOUSEID) values (1, '2026-03-10', 'Budi', 1)",
                            "insert into STOCKOPNAME (ID, STOCKDATE, COLECTOR, WAREHOUSEID) values (2, '2026-04-10', 'Ani', 2)"})
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTR = 1 where USERID = 1"));
    GetUserPrivilage()->Reload();
    auto r = ReportClassOf<TNvxReportStockOpnameList>().Create(false);
    ASSERT_TRUE(r);
    r->AssignReportFilters(Period());
    const QString csv = Printed(*r).join(u'\n');
    EXPECT_TRUE(csv.contains(QLatin1String("Budi")) && csv.contains(QLatin1String("Pusat"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Ani"))) << csv.toStdString();

    ExecCommit(QStringLiteral("update USERS set INVADJUSTMENTR = 0, WAREHOUSER = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const TNvxReportClass* cls :
         {&ReportClassOf<TNvxReportStockOpnameList>(), &ReportClassOf<TNvxReportPhysicalInventoryCountSheet>(),
          &ReportClassOf<TNvxReportMutationByWarehouseByItemSum>(), &ReportClassOf<TNvxReportMutationByWarehouseByItem>()}) {
        QString message;
        try {
            cls->Create(false);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_FALSE(message.isEmpty()) << cls->ClassName.toStdString();
    }
}

// The quantity by warehouse offers the total in the second and third unit, hidden; shown, it
// is the quantity over the unit's ratio and totals over leaf items only.
TEST_F(WarehouseMutationReportsTest, QuantityByWarehouseOffersTheOtherUnits)
{
    auto r = ReportClassOf<TNvxReportQuantityItemByWarehouse>().Create(false);
    ASSERT_TRUE(r);
    const TRptList columns = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
    int unit2 = -1;
    for (int i = 0; i < columns.Count(); ++i)
        if (columns.Items(i).Text("ALIASNAME") == QLatin1String("DEFQUANTITY2.DEFQTY"))
            unit2 = i;
    ASSERT_GE(unit2, 0);
    EXPECT_FALSE(columns.Items(unit2).Flag("VISIBLEONVIEW"));
    columns.Items(unit2).SetFlag("VISIBLEONVIEW", true);
    r->AssignReportFilters({QStringLiteral("PARAMDATE1#=#31/03/2026"), QStringLiteral("ITEM.ITEMNO#in#('KBL-01')")});
    const QStringList rows = Printed(*r);
    const Currency total = Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'KBL-01' and "
                                              "TXDATE <= '2026-03-31'"));
    // GETDEFAULTQTY's exact quotient, printed at two places.
    EXPECT_EQ(Cur(QStringLiteral("select DEFQTY from GETDEFAULTQTY('KBL-01', %1, 12, 2)").arg(total.ToString())),
              Cur(QStringLiteral("select cast(cast(%1 as numeric(18,8)) / 12 as numeric(18,4)) from RDB$DATABASE").arg(total.ToString())));
    const Currency inUnit2 = Cur(QStringLiteral("select cast(cast(%1 as numeric(18,8)) / 12 as numeric(18,2)) from RDB$DATABASE").arg(total.ToString()));
    bool found = false;
    for (const QString& row : rows)
        if (!Cells(row).isEmpty() && Cells(row).first() == QLatin1String("KBL-01"))
            for (const QString& c : Cells(row))
                found = found || (c.contains(QLatin1Char('.')) && Num(c) == inUnit2);
    EXPECT_TRUE(found) << inUnit2.ToString().toStdString() << "\n" << rows.join(u'\n').toStdString() << "\n" << LastSql.toStdString();
}

// The inventory analysis: per item on hand, on order and on sales as the plain sums of the item
// history and of the open order lines, available = on hand + on order - on sales, exact; the
// grand total adds leaf items only. The detail lists each item's open lines under its figures.
TEST_F(WarehouseMutationReportsTest, InventoryAnalysisAddsOnOrderAndTakesOffOnSales)
{
    Orders();
    Exec(QStringLiteral("insert into PO (POID, PONO, PODATE, VENDORID, CLOSED) values (4, 'PO-4', '2026-03-09', 0, 0)"));
    Exec(QStringLiteral("insert into PODET (POID, SEQ, ITEMNO, QUANTITY, UNITRATIO, QTYRECV, CLOSED) values (4, 1, 'LMP-01', 3.25, 1, 0, 0)"));
    Tr->Commit();
    Tr->StartTransaction();
    auto r = ReportClassOf<TNvxReportInventoryAnalysisSummary>().Create(false);
    ASSERT_TRUE(r);
    EXPECT_EQ(TNvxReportInventoryAnalysisSummary::GetReportTitle(), QStringLiteral("Analisis Persediaan"));
    r->AssignReportFilters({QStringLiteral("PARAMDATE1#=#31/03/2026")});
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    Currency totalAvailable;
    for (const QString& no : Rows(QStringLiteral("select ITEMNO from ITEM where ITEMTYPE = 0 order by ITEMNO"))) {
        const Currency onHand = Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and "
                                                   "TXDATE <= '2026-03-31'").arg(no));
        const Currency onOrder = Cur(QStringLiteral(
            "select coalesce(sum((D.QUANTITY - D.QTYRECV) * D.UNITRATIO), 0) from PODET D join PO P on P.POID = D.POID where "
            "D.ITEMNO = '%1' and P.PODATE <= '2026-03-31' and P.CLOSED = 0 and D.CLOSED = 0 and D.QUANTITY > D.QTYRECV").arg(no));
        const Currency onSales = Cur(QStringLiteral(
            "select coalesce(sum((D.QUANTITY - D.QTYSHIPPED) * D.UNITRATIO), 0) from SODET D join SO S on S.SOID = D.SOID where "
            "D.ITEMNO = '%1' and S.SODATE <= '2026-03-31' and S.CLOSED = 0 and D.CLOSED = 0 and D.QUANTITY > D.QTYSHIPPED").arg(no));
        QStringList cells;
        for (const QString& row : rows)
            if (!Cells(row).isEmpty() && Cells(row).first() == QStringLiteral("Barang ") + no)
                cells = Cells(row);
        ASSERT_EQ(cells.size(), 7) << no.toStdString() << "\n" << csv.toStdString();
        EXPECT_EQ(cells[6], QStringLiteral("PCS"));
        EXPECT_EQ(Num(cells[1]), onHand) << no.toStdString();
        EXPECT_EQ(Num(cells[2]), onOrder) << no.toStdString();
        EXPECT_EQ(Num(cells[3]), onSales) << no.toStdString();
        EXPECT_EQ(Num(cells[5]), onHand + onOrder - onSales) << no.toStdString() << "\n" << csv.toStdString();
        totalAvailable += onHand + onOrder - onSales;
    }
    // The grand total line: the figures alone, without an item.
    QStringList total;
    for (const QString& row : rows)
        if (Cells(row).size() == 5 && Cells(row).first().at(0).isDigit())
            total = Cells(row);
    ASSERT_GE(total.size(), 5) << csv.toStdString();
    EXPECT_EQ(Num(total.at(4)), totalAvailable) << csv.toStdString();

    auto d = ReportClassOf<TNvxReportInventoryAnalysisDetail>().Create(false);
    ASSERT_TRUE(d);
    d->AssignReportFilters({QStringLiteral("PARAMDATE1#=#31/03/2026")});
    const QString detail = Printed(*d).join(u'\n');
    EXPECT_TRUE(detail.contains(QLatin1String("PO-1")) && detail.contains(QLatin1String("SO-1")) && detail.contains(QLatin1String("PO-4")))
        << detail.toStdString();
    EXPECT_FALSE(detail.contains(QLatin1String("PO-2")) || detail.contains(QLatin1String("PO-3"))) << detail.toStdString();
}

// The sales price history: one price group per adjustment effective in the year, in date and
// number order whatever order the rows were written in; each price is the one in force at the
// adjustment's date. A year with more adjustments than one statement joins is refused with a
// message that says how many fit.
TEST_F(WarehouseMutationReportsTest, SalesPriceHistoryHasOneGroupPerAdjustmentOfTheYear)
{
    for (const char* sql : {
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'SP-2', '2026-03-10', '2026-03-15')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (2, 'SP-3', '2026-03-12', '2026-03-15')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (3, 'SP-1', '2026-01-10', '2026-01-15')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (4, 'SP-0', '2025-12-01', '2025-12-01')",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, PRICE1) values (3, 'KBL-01', 1600)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, PRICE1) values (1, 'KBL-01', 1700)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, PRICE1) values (2, 'LMP-01', 800)",
             "insert into MATERIALSTDCOSTDET (ID, ITEMNO, PRICE1) values (4, 'LMP-01', 750)",
             "update ITEM set UNITPRICE = 900 where ITEMNO = 'LMP-01'",
         })
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    auto r = ReportClassOf<TNvxReportItemSalesPriceHistory>().Create(false);
    ASSERT_TRUE(r);
    r->AssignReportFilters({QStringLiteral("PARAMDATE1#=#01/01/2026")});
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    EXPECT_TRUE(csv.contains(QLatin1String("Tingkat 1 Berubah pada 1/15/2026"))) << csv.toStdString();
    const QStringList dates{QStringLiteral("2026-01-15"), QStringLiteral("2026-03-15"), QStringLiteral("2026-03-15")};
    for (const char* item : {"KBL-01", "LMP-01"}) {
        QStringList expected;
        for (const QString& d : dates)
            expected << Cur(QStringLiteral("select coalesce((select first 1 D.PRICE1 from MATERIALSTDCOSTDET D join MATERIALSTANDARDCOST M "
                                           "on M.ID = D.ID where D.ITEMNO = I.ITEMNO and M.EFFECTIVEDATE <= '%1' order by "
                                           "M.EFFECTIVEDATE desc, M.ID desc), I.UNITPRICE, 0) from ITEM I where I.ITEMNO = '%2'")
                                .arg(d, QLatin1String(item)))
                            .ToString();
        QStringList got;
        for (const QString& row : rows)
            if (!Cells(row).isEmpty() && Cells(row).first() == QLatin1String(item))
                for (const QString& c : Cells(row).mid(2))
                    got << Num(c).ToString();
        EXPECT_EQ(got, expected) << item << "\n" << csv.toStdString();
    }

    // More adjustments in 2025 than one report joins.
    Exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < 300) do begin "
                        "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, EFFECTIVEDATE) values (100 + :i, 'SPX-' || :i, "
                        "dateadd(mod(:i, 300) day to date '2025-01-01')); i = i + 1; end end"));
    Tr->Commit();
    Tr->StartTransaction();
    auto big = ReportClassOf<TNvxReportItemSalesPriceHistory>().Create(false);
    big->AssignReportFilters({QStringLiteral("PARAMDATE1#=#01/01/2025")});
    QString message;
    try {
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(big->SaveDefinition());
        TfrxReport report;
        g.Report = &report;
        g.Database = Db.get();
        g.BuildReport();
    } catch (const Exception& e) {
        message = e.Message();
    }
    const int fit = TNvxReportItemSalesPriceHistory::SalesPriceGroupsThatFit(big->Definition());
    EXPECT_GT(fit, 200);
    EXPECT_LT(fit, 301);
    EXPECT_TRUE(message.contains(QLatin1String("2025")) && message.contains(QLatin1String("301")) &&
                message.contains(QString::number(fit)))
        << message.toStdString();
}

// The inventory journal prints the journals of the inventory adjustments only, each document
// balanced and equal to its ledger lines; the selling-price adjustment list lists the
// adjustments dated in the range, both ends included.
TEST_F(WarehouseMutationReportsTest, InventoryJournalAndSellingPriceAdjustmentList)
{
    for (const char* sql : {
             "insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, DESCRIPTION, WAREHOUSEID) values (501, 'ADJ-501', '2026-03-05', 'Koreksi stok', 1)",
             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
             "INVOICEID) values (7001, 0, '1301', 2026, 3, 'IT', 'ADJ', '2026-03-05', 2500, 2500, 501)",
             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
             "INVOICEID) values (7001, 1, '6101', 2026, 3, 'IT', 'ADJ', '2026-03-05', -2500, -2500, 501)",
             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
             "INVOICEID) values (7002, 0, '1101', 2026, 3, 'GL', 'JV', '2026-03-06', 999, 999, 0)",
             "insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, BASEAMOUNT, PRIMEAMOUNT, "
             "INVOICEID) values (7002, 1, '6101', 2026, 3, 'GL', 'JV', '2026-03-06', -999, -999, 0)",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(11, 'SP-B', '2026-03-31', '2026-04-02', 'Akhir bulan')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(12, 'SP-A', '2026-03-01', '2026-02-01', 'Awal bulan')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE, DESCRIPTION) values "
             "(13, 'SP-C', '2026-04-01', '2026-03-15', 'Bulan depan')",
             "update USERS set CHANGESELLINGPRICE = 1 where USERID = 1",
         })
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    GetUserPrivilage()->Reload();
    auto j = ReportClassOf<TNvxReportInventoryJournal>().Create(false);
    ASSERT_TRUE(j);
    j->AssignReportFilters(Period());
    // The journal-line procedure chooses the lines itself by its third argument, 1: the report
    // adds no filter of its own.
    const TRptList tables = j->Definition().Child("RELATEDTABLES").List("TABLE");
    ASSERT_GE(tables.Count(), 1);
    EXPECT_EQ(tables.Items(0).Text("TABLENAME"), QLatin1String("GLHISTDISTINCT"));
    EXPECT_EQ(tables.Items(0).Text("JOINFIELDS"), QLatin1String("(PARAMDATE1, PARAMDATE2, 1)"));
    EXPECT_EQ(tables.Items(0).Text("FIXEDFILTER"), QString());
    // Asked with 1 the procedure gives the adjustment's lines alone; with 0 the voucher's too.
    for (const auto& [mode, expected] : std::vector<std::pair<int, QString>>{{1, QStringLiteral("7001,7001")},
                                                                            {0, QStringLiteral("7001,7001,7002,7002")}}) {
        QStringList ids;
        ExecSQLText(*Q, QStringLiteral("select g.CSEQ, g.SOURCETRANS from GLHISTDISTINCT('%1', '%2', %3) g order by g.TRANSDATE, g.CSEQ")
                            .arg(QLatin1String(From), QLatin1String(To))
                            .arg(mode));
        for (; !Q->Eof(); Q->Next())
            ids << (Q->Fields(1).AsString() == QLatin1String("ITADJ") ? QStringLiteral("7001") : QStringLiteral("7002"));
        Q->Close();
        EXPECT_EQ(ids.join(u','), expected) << mode;
    }
    const QStringList rows = Printed(*j);
    const QString csv = rows.join(u'\n');
    EXPECT_TRUE(csv.contains(QLatin1String("ADJ-501")) && csv.contains(QLatin1String("Koreksi stok"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("999"))) << csv.toStdString();
    const Currency debit = Cur(QStringLiteral("select sum(BASEAMOUNT) from GLHIST where GLHISTID = 7001 and BASEAMOUNT > 0"));
    const Currency credit = Cur(QStringLiteral("select -sum(BASEAMOUNT) from GLHIST where GLHISTID = 7001 and BASEAMOUNT < 0"));
    EXPECT_EQ(debit, credit);
    int lines = 0;
    for (const QString& row : rows) {
        const QStringList c = Cells(row);
        if (c.size() == 4 && (c[0] == QLatin1String("1301") || c[0] == QLatin1String("6101")))
            ++lines;
        if (c.size() == 2)
            EXPECT_EQ(Num(c[0]), debit) << csv.toStdString();
        if (c.size() == 2)
            EXPECT_EQ(Num(c[1]), credit) << row.toStdString();
    }
    EXPECT_EQ(lines, Int(QStringLiteral("select count(*) from GLHIST where GLHISTID = 7001"))) << csv.toStdString();

    auto l = ReportClassOf<TNvxReportSellingPriceHistory>().Create(false);
    ASSERT_TRUE(l);
    l->AssignReportFilters(Period());
    const QString list = Printed(*l).join(u'\n');
    EXPECT_TRUE(list.indexOf(QLatin1String("SP-A")) >= 0 && list.indexOf(QLatin1String("SP-A")) < list.indexOf(QLatin1String("SP-B")))
        << list.toStdString();
    EXPECT_FALSE(list.contains(QLatin1String("SP-C"))) << list.toStdString();
}

// The stock count window prints the stock opname list over the dates it shows; dates in the
// wrong order get a message and no report.
TEST_F(WarehouseMutationReportsTest, StockCountWindowPrintsTheListOfItsDates)
{
    for (const char* sql : {"insert into STOCKOPNAME (ID, STOCKDATE, COLECTOR, WAREHOUSEID) values (1, '2026-03-10', 'Budi', 1)",
                            "insert into STOCKOPNAME (ID, STOCKDATE, COLECTOR, WAREHOUSEID) values (2, '2026-04-10', 'Ani', 2)",
                            "update USERS set INVADJUSTMENTR = 1 where USERID = 1"})
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    GetUserPrivilage()->Reload();
    QString shownClass;
    QStringList shownFilters;
    // What the report page asks the program's page registry to show (no report opens).
    CreateRegisterShowPage();
    FPages = true;
    SetReportPageRunner([&](const QString& cls, TRegisterShowPage& registry) {
        shownClass = cls;
        shownFilters = registry.Filters();
        return true;
    });
    {
        TfrmStockOpnames list(nullptr, Db.get(), 1);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_EQ(list.btnPrint->text(), QStringLiteral("&Cetak"));
        // Every count: the window's range runs from the first count to the last.
        QTest::mouseClick(list.chkDate, Qt::LeftButton);
        ASSERT_EQ(list.DBGrid->rowCount(), 2);
        QTest::mouseClick(list.btnPrint, Qt::LeftButton);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(shownClass, QStringLiteral("TNvxReportStockOpnameList"));
        EXPECT_EQ(shownFilters, (QStringList{QStringLiteral("PARAMDATE1#=#10/03/2026"), QStringLiteral("PARAMDATE2#=#10/04/2026")}));
        list.Module().FromDate = EncodeDate(2026, 5, 1);
        shownClass.clear();
        QTest::mouseClick(list.btnPrint, Qt::LeftButton);
        EXPECT_TRUE(shownClass.isEmpty());
        EXPECT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    }
    InstallReportFramework();
    auto r = ReportClassOf<TNvxReportStockOpnameList>().Create(false);
    r->AssignReportFilters(shownFilters);
    const QString csv = Printed(*r).join(u'\n');
    EXPECT_TRUE(csv.contains(QLatin1String("Budi")) && csv.contains(QLatin1String("Ani"))) << csv.toStdString();
}

// Laporan > Indeks Laporan lists the warehouse reports under "Gudang" and the analyses, the
// price history and the journal under "Persediaan", with their Indonesian titles; the stock
// opname and selling price adjustment lists stand in no category.
TEST_F(WarehouseMutationReportsTest, TheReportIndexListsTheReportsUnderTheirCategories)
{
    const struct {
        const char* Category;
        std::vector<const char*> Titles;
    } cases[] = {
        {"Gudang",
         {"Mutasi per Gudang per Barang - Ringkasan", "Mutasi per Gudang per Barang", "Mutasi per Barang per Gudang",
          "Lembar Perhitungan Fisik Persediaan", "Daftar Kuantitas Barang per Gudang"}},
        {"Persediaan",
         {"Analisis Persediaan", "Rincian Analisis Persediaan", "Riwayat Penyesuaian Harga Jual Barang", "Jurnal Persediaan"}},
    };
    for (const auto& c : cases) {
        TfrmNvIndexReport* index = ShowReportIndex(QLatin1String(c.Category));
        ASSERT_NE(index, nullptr);
        const QStringList titles = IndexTitles(index);
        for (const char* t : c.Titles)
            EXPECT_TRUE(titles.contains(QLatin1String(t))) << c.Category << ": " << t << "\n" << titles.join(u'|').toStdString();
        for (const char* t : {"Daftar Stok Opname", "Daftar Penyesuaian Harga Jual"})
            EXPECT_FALSE(titles.contains(QLatin1String(t))) << t;
        index->close();
    }
}

// The adjustment detail: each line with its unit cost (value over quantity, exact) and each
// adjustment's total value difference; the material budget and price adjustment list lists
// every document.
TEST_F(WarehouseMutationReportsTest, AdjustmentDetailPrintsEachLinesUnitCost)
{
    for (const char* sql : {
             "update USERS set INVADJUSTMENTR = 1, PRICEADJR = 1 where USERID = 1",
             "insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, DESCRIPTION, WAREHOUSEID) values (601, 'ADJ-601', '2026-03-07', 'Selisih', 1)",
             "insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ITEMUNIT, QTYDIFFERENTRATIO, VALUEDIFFERENCE) values (601, 1, 'KBL-01', 'PCS', 3, 10)",
             "insert into ITADJDET (ITEMADJID, SEQ, ITEMNO, ITEMUNIT, QTYDIFFERENTRATIO, VALUEDIFFERENCE) values (601, 2, 'LMP-01', 'PCS', -2.5, -2500)",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (21, 'SP-21', '2025-06-01', '2025-06-02')",
         })
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    GetUserPrivilage()->Reload();
    auto r = ReportClassOf<TNvxReportInventoryAdjustmentListDetail>().Create(false);
    ASSERT_TRUE(r);
    r->AssignReportFilters(Period());
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    int lines = 0;
    for (const QString& row : rows) {
        const QStringList c = Cells(row);
        if (c.size() < 6)
            continue;
        if (c[0] == QLatin1String("KBL-01") && ++lines)
            EXPECT_EQ(c[4], QStringLiteral("3.33")) << row.toStdString();
        if (c[0] == QLatin1String("LMP-01") && ++lines)
            EXPECT_EQ(Num(c[4]), Amt("1000")) << row.toStdString();
    }
    EXPECT_EQ(lines, 2) << csv.toStdString();
    // The unit cost as the procedure keeps it, exact to four places.
    EXPECT_EQ(Cur(QStringLiteral("select AVERAGECOST from GET_ITADJDET_AVGCOST(10, 3, 601)")), Amt("3.3333"));
    EXPECT_TRUE(csv.contains(QLatin1String("ADJ-601")) && csv.contains(QLatin1String("-2,490.00"))) << csv.toStdString();
    auto l = ReportClassOf<TNvxReportSellingPriceAdjList>().Create(false);
    ASSERT_TRUE(l);
    EXPECT_TRUE(Printed(*l).join(u'\n').contains(QLatin1String("SP-21")));

    // Opened by name and previewed, each adjustment's lines open the adjustment window on it.
    ScriptedDialogs dialogs;
    InstallReports();
    const QList<TfrmReportPriview*> before = ShownReportPreviews();
    {
        TShowPage_Report page(QStringLiteral("TNvxReportInventoryAdjustmentListDetail"));
        page.SetParamDate1(EncodeDate(2026, 3, 1));
        page.SetParamDate2(EncodeDate(2026, 3, 31));
        page.Preview();
    }
    TfrmReportPriview* preview = NewReportPreview(before);
    ASSERT_NE(preview, nullptr) << dialogs.Messages().join(u'\n').toStdString();
    const QString tags = PreviewDrillTags(*preview, QStringLiteral("MODULEDRILL")).join(u'\n');
    EXPECT_TRUE(tags.contains(QStringLiteral("<PAGENAME>TShowPage_InventoryAdjustment</PAGENAME><RELATIONID>601</RELATIONID>")))
        << tags.left(3000).toStdString();
    preview->close();
}

// The transfer detail: one header per transfer with both warehouses, its lines, and a footer
// with the quantity moved in default units. Per warehouse, what the printed transfers take out
// of one warehouse is what they bring into the other, and both equal the plain sums over the
// transfer lines.
TEST_F(WarehouseMutationReportsTest, TransferDetailMovesTheSameQuantityOutOfOneWarehouseAndIntoTheOther)
{
    // A transfer in the second unit: the default quantity is the quantity times its ratio.
    Exec(QStringLiteral("update WTRANDET set ITEMUNIT = 'LSN', QUANTITY = 0.5, UNITRATIO = 12 where ITEMNO = 'KBL-01' and "
                        "TRANSFERID = (select min(TRANSFERID) from WTRAN)"));
    Tr->Commit();
    Tr->StartTransaction();
    auto r = ReportClassOf<TNvxReportItemTransferListDetail>().Create(false);
    ASSERT_TRUE(r);
    EXPECT_EQ(TNvxReportItemTransferListDetail::GetReportTitle(), QStringLiteral("Rincian Daftar Pemindahan Barang"));
    r->AssignReportFilters(Period());
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    // Transfer number -> from and to warehouse names, as plain SQL has them.
    std::map<QString, std::pair<QString, QString>> transfers;
    for (const QString& row : Rows(QStringLiteral("select W.TRANSFERNO, F.NAME, T.NAME from WTRAN W join WAREHS F on F.WAREHOUSEID = "
                                                  "W.FROMWHID join WAREHS T on T.WAREHOUSEID = W.TOWHID")))
        transfers[row.section(u'|', 0, 0)] = {row.section(u'|', 1, 1), row.section(u'|', 2, 2)};
    ASSERT_EQ(transfers.size(), 3u);
    std::map<QString, Currency> out, in;
    QString current;
    for (const QString& row : rows) {
        const QStringList c = Cells(row);
        if (!c.isEmpty() && transfers.count(c.first()))
            current = c.first();
        // A line: item, description, default quantity, quantity, unit.
        if (c.size() == 5 && !current.isEmpty() && (c[0] == QLatin1String("KBL-01") || c[0] == QLatin1String("LMP-01"))) {
            out[transfers[current].first] += Num(c[2]);
            in[transfers[current].second] += Num(c[2]);
        }
    }
    const auto plain = [&](const char* column) {
        std::map<QString, Currency> m;
        for (const QString& row : Rows(QStringLiteral("select H.NAME, sum(D.QUANTITY * D.UNITRATIO) from WTRAN W join WTRANDET D on "
                                                      "D.TRANSFERID = W.TRANSFERID join WAREHS H on H.WAREHOUSEID = W.%1 where "
                                                      "W.TRANSFERDATE between '%2' and '%3' group by 1")
                                           .arg(QLatin1String(column), QLatin1String(From), QLatin1String(To))))
            m[row.section(u'|', 0, 0)] = Currency::FromString(row.section(u'|', 1, 1));
        return m;
    };
    EXPECT_EQ(out, plain("FROMWHID")) << csv.toStdString();
    EXPECT_EQ(in, plain("TOWHID")) << csv.toStdString();
    Currency moved, arrived;
    for (const auto& [w, q] : out)
        moved += q;
    for (const auto& [w, q] : in)
        arrived += q;
    EXPECT_EQ(moved, arrived);
    // 0.5 of a dozen, 2 and 4.
    EXPECT_EQ(moved, Amt("12")) << csv.toStdString();
    // Each header names both warehouses.
    for (const auto& [no, wh] : transfers)
        EXPECT_TRUE(csv.contains(wh.first) && csv.contains(wh.second) && csv.contains(no)) << no.toStdString();
}

// The transfer list printed from the transfer window: its dates and its warehouses reach the
// report, the newest transfer first; dates in the wrong order get a message and print nothing;
// without the transfer right the framework refuses both reports.
TEST_F(WarehouseMutationReportsTest, TransferWindowPrintsTheListOfItsDatesAndWarehouses)
{
    QString shownClass;
    QStringList shownFilters;
    auto& services = ActivityFormServices();
    const auto before = services.PreviewReportPage;
    services.PreviewReportPage = [&](const QString& cls, const QStringList& filters) {
        shownClass = cls;
        shownFilters = filters;
    };
    QStringList allFilters, fromPusat;
    {
        TfrmStockTransfers list(nullptr, Db.get(), 1);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
        EXPECT_EQ(list.btnPrint->text(), QStringLiteral("&Cetak"));
        // Every transfer: the range runs from the first to the last.
        if (list.chkDate->isChecked())
            QTest::mouseClick(list.chkDate, Qt::LeftButton);
        ASSERT_EQ(list.DBGrid->rowCount(), 3);
        ShotOfWindow(&list, "frmStockTransfers");
        QTest::mouseClick(list.btnPrint, Qt::LeftButton);
        EXPECT_TRUE(Errors.isEmpty()) << Errors.join(u'|').toStdString();
        EXPECT_EQ(shownClass, QStringLiteral("TNvxReportItemTransferList"));
        EXPECT_EQ(shownFilters, (QStringList{QStringLiteral("PARAMDATE1#=#05/03/2026"), QStringLiteral("PARAMDATE2#=#15/03/2026")}));
        allFilters = shownFilters;
        // From Pusat only.
        list.cboFrom->setCurrentIndex(list.cboFrom->findText(QStringLiteral("Pusat")));
        ASSERT_EQ(list.DBGrid->rowCount(), 2);
        shownFilters.clear();
        QTest::mouseClick(list.btnPrint, Qt::LeftButton);
        ASSERT_EQ(shownFilters.size(), 3) << shownFilters.join(u'|').toStdString();
        EXPECT_EQ(shownFilters[2], QStringLiteral("WTRAN_FROMWHID.NAME#=#'Pusat'"));
        fromPusat = shownFilters;
        // Dates typed in the wrong order.
        QTest::mouseClick(list.chkDate, Qt::LeftButton);
        list.edtFromDate->setFocus();
        list.edtFromDate->selectAll();
        QTest::keyClicks(list.edtFromDate, DateToStr(EncodeDate(2026, 3, 20)));
        QTest::keyClick(list.edtFromDate, Qt::Key_Return);
        list.edtToDate->setFocus();
        list.edtToDate->selectAll();
        QTest::keyClicks(list.edtToDate, DateToStr(EncodeDate(2026, 3, 1)));
        shownClass.clear();
        QTest::mouseClick(list.btnPrint, Qt::LeftButton);
        EXPECT_TRUE(shownClass.isEmpty());
        EXPECT_EQ(Errors.size(), 1) << Errors.join(u'|').toStdString();
    }
    services.PreviewReportPage = before;
    const QStringList numbers = Rows(QStringLiteral("select TRANSFERNO from WTRAN"));
    const auto printedNumbers = [&](const QStringList& filters) {
        auto r = ReportClassOf<TNvxReportItemTransferList>().Create(false);
        r->AssignReportFilters(filters);
        QStringList printed;
        for (const QString& row : Printed(*r))
            for (const QString& c : Cells(row))
                if (numbers.contains(c))
                    printed << c;
        return printed;
    };
    const QStringList plainAll = Rows(QStringLiteral("select TRANSFERNO from WTRAN order by TRANSFERDATE desc, TRANSFERNO desc"));
    EXPECT_EQ(printedNumbers(allFilters), plainAll);
    const QStringList plainPusat =
        Rows(QStringLiteral("select TRANSFERNO from WTRAN where FROMWHID = 1 order by TRANSFERDATE desc, TRANSFERNO desc"));
    EXPECT_EQ(printedNumbers(fromPusat), plainPusat);

    ExecCommit(QStringLiteral("update USERS set ITEMTRANSFERR = 0 where USERID = 1"));
    GetUserPrivilage()->Reload();
    for (const TNvxReportClass* cls : {&ReportClassOf<TNvxReportItemTransferList>(), &ReportClassOf<TNvxReportItemTransferListDetail>()}) {
        QString message;
        try {
            cls->Create(false);
        } catch (const Exception& e) {
            message = e.Message();
        }
        EXPECT_EQ(message, ReportFrameworkText::VIEW_RIGHT.Text()) << cls->ClassName.toStdString();
    }
}

// Laporan > Indeks Laporan > "Gudang": the transfer detail opened as a clerk opens it, the dates
// typed into the format window and every item chosen, previewed, saved as PDF and exported; the
// exports hold each transfer and the quantity moved that plain SQL sums.
TEST_F(WarehouseMutationReportsTest, ClerkOpensTheTransferDetailFromTheReportIndex)
{
    ScriptedDialogs dialogs;
    InstallReports();
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Gudang"));
    ASSERT_NE(index, nullptr);
    ASSERT_TRUE(IndexTitles(index).contains(QStringLiteral("Rincian Daftar Pemindahan Barang"))) << IndexTitles(index).join(u'|').toStdString();
    TfrmReportPriview* preview =
        ShowForEveryItem(index, QStringLiteral("Rincian Daftar Pemindahan Barang"), EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    ASSERT_NE(preview, nullptr) << dialogs.Messages().join(u'\n').toStdString() << Errors.join(u'\n').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("pindah"), files));
    const QStringList numbers = Rows(QStringLiteral("select TRANSFERNO from WTRAN order by TRANSFERNO"));
    ASSERT_EQ(numbers.size(), 3);
    for (const QString& no : numbers)
        EXPECT_TRUE(files.PdfText.contains(no) && files.Csv.contains(no)) << no.toStdString() << "\n" << files.PdfText.toStdString();
    // Each transfer's footer: its quantity in default units, as the transfer lines hold it.
    for (const QString& q : Figures(QStringLiteral("select sum(QUANTITY * UNITRATIO) from WTRANDET group by TRANSFERID"))) {
        const QString shown = Currency::FromString(q).ToString();
        EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("<v>%1</v>").arg(shown))) << shown.toStdString();
    }
    EXPECT_TRUE(files.PdfText.contains(QLatin1String("Pusat")) && files.PdfText.contains(QLatin1String("Timur")));
    // Every transfer's lines open the transfer window on that transfer.
    const QString tags = PreviewDrillTags(*preview, QStringLiteral("MODULEDRILL")).join(u'\n');
    for (const QString& id : Rows(QStringLiteral("select TRANSFERID from WTRAN"))) {
        const QString tag = QStringLiteral("<PAGENAME>TShowPage_StockTransfer</PAGENAME><RELATIONID>%1</RELATIONID>").arg(id);
        EXPECT_TRUE(tags.contains(tag)) << tag.toStdString() << "\n" << tags.left(3000).toStdString();
    }
    preview->close();
    index->close();
}

// The mutation summary opened from "Gudang" as a clerk opens it, previewed and exported with
// the plain sums; a click on an in or out quantity opens the mutation detail of that warehouse
// and item over the same range, whose exports hold that warehouse's movements of the item.
TEST_F(WarehouseMutationReportsTest, ClerkOpensTheMutationSummaryAndDrillsToTheDetail)
{
    ScriptedDialogs dialogs;
    InstallReports();
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Gudang"));
    ASSERT_NE(index, nullptr);
    TfrmReportPriview* summary = ShowForEveryItem(index, QStringLiteral("Mutasi per Gudang per Barang - Ringkasan"),
                                                  EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    ASSERT_NE(summary, nullptr) << dialogs.Messages().join(u'\n').toStdString() << Errors.join(u'\n').toStdString();
    PreviewExports files;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*summary, QStringLiteral("mutasi"), files));
    // KBL-01 in Pusat: 12 bought, 4 + 1 sold and 3 + 4 transferred out, as plain SQL has them.
    const auto plain = PlainMutations();
    const Mutation& kbl = plain.at({1, QStringLiteral("KBL-01")});
    EXPECT_EQ(kbl.In, Amt("12"));
    EXPECT_EQ(kbl.Out, Amt("12"));
    ExpectExportsShow(files, {QStringLiteral("Pusat"), QStringLiteral("KBL-01")}, (kbl.Opening + kbl.In - kbl.Out).ToString(),
                      (kbl.Opening + kbl.In - kbl.Out).ToString());
    const QStringList tags = PreviewDrillTags(*summary, QStringLiteral("REPORTDRILL"));
    ASSERT_FALSE(tags.isEmpty());
    QString pusatKbl;
    for (const QString& t : tags)
        if (t.contains(QLatin1String("TNvxReportMutationByWarehouseByItem")) && t.contains(QLatin1String("KBL-01")) &&
            t.contains(QLatin1String("Pusat")))
            pusatKbl = t;
    ASSERT_FALSE(pusatKbl.isEmpty()) << tags.join(u'\n').toStdString();
    TfrmReportPriview* detail = DrillPreview(*summary, pusatKbl);
    ASSERT_NE(detail, nullptr) << dialogs.Messages().join(u'\n').toStdString() << Errors.join(u'\n').toStdString();
    PreviewExports drilled;
    ASSERT_NO_FATAL_FAILURE(ExportPreview(*detail, QStringLiteral("rincian"), drilled));
    // Pusat's movements of KBL-01 in March: the history rows and both transfers out of it.
    const int moves = Rows(QStringLiteral("select 1 from ITEMHIST where ITEMNO = 'KBL-01' and WAREHOUSEID = 1 and TXDATE between "
                                          "'2026-03-01' and '2026-03-31'")).size();
    EXPECT_GE(moves, 3);
    EXPECT_TRUE(drilled.PdfText.contains(QLatin1String("KBL-01"))) << drilled.PdfText.toStdString();
    EXPECT_FALSE(drilled.PdfText.contains(QLatin1String("LMP-01"))) << drilled.PdfText.toStdString();
    EXPECT_FALSE(drilled.PdfText.contains(QLatin1String("Cabang"))) << drilled.PdfText.toStdString();
    // A transfer line of the detail opens that transfer.
    const QString lineTags = PreviewDrillTags(*detail, QStringLiteral("MODULEDRILL")).join(u'\n');
    for (const QString& id : Rows(QStringLiteral("select TRANSFERID from WTRAN where FROMWHID = 1"))) {
        const QString tag = QStringLiteral("<PAGENAME>TShowPage_StockTransfer</PAGENAME><RELATIONID>%1</RELATIONID>").arg(id);
        EXPECT_TRUE(lineTags.contains(tag)) << tag.toStdString() << "\n" << lineTags.left(3000).toStdString();
    }
    detail->close();
    summary->close();
    index->close();
}

// The warehouse and stock reports a clerk opens from Laporan > Indeks Laporan over March, each
// previewed and exported; the PDF holds the report's own texts and the XLSX every figure that
// plain SQL written here gives: the balances of each warehouse and item at the end of the range
// (quantity by warehouse, the mutation detail's last running balance), the company's balance
// per item (a count sheet with no warehouse chosen), the available quantity of the analysis,
// and the open order lines under the analysis detail.
TEST_F(WarehouseMutationReportsTest, ClerkOpensEachStockReportFromTheIndexWithThePlainFigures)
{
    Orders();
    // Three selling-price adjustments of the year for KBL-01, saved as the adjustment window
    // saves them, and one of the year before.
    Exec(QStringLiteral("update USERS set PRICEADJC = 1 where USERID = 1"));
    Tr->Commit();
    Tr->StartTransaction();
    const struct {
        const char* Number;
        TDateTime Effective;
        int Price;
    } adjustments[] = {{"HJ-3", EncodeDate(2026, 6, 1), 1800},
                       {"HJ-1", EncodeDate(2026, 1, 15), 1600},
                       {"HJ-2", EncodeDate(2026, 3, 15), 1700},
                       {"HJ-0", EncodeDate(2025, 12, 1), 1550}};
    for (const auto& a : adjustments) {
        TdmMaterialStdCost dm(nullptr, false, 1, -1, nullptr, Db.get());
        dm.SetupDataSets();
        dm.AddItem(QStringLiteral("KBL-01"));
        dm.Rows[0].Price[0] = Currency(a.Price);
        dm.SetDocumentNumber(QLatin1String(a.Number));
        dm.SetStandardDate(a.Effective);
        dm.SetEffectiveDate(a.Effective);
        dm.SaveData(true);
    }
    ScriptedDialogs dialogs;
    InstallReports();
    const auto balanceAt = [&](int warehouse, const QString& item) {
        return Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and TXDATE <= '%2' and "
                                  "WAREHOUSEID = %3").arg(item, QLatin1String(To)).arg(warehouse)) +
               Cur(QStringLiteral("select coalesce(sum(D.QUANTITY * D.UNITRATIO * (iif(W.TOWHID = %2, 1, 0) - iif(W.FROMWHID = %2, "
                                  "1, 0))), 0) from WTRAN W join WTRANDET D on D.TRANSFERID = W.TRANSFERID where D.ITEMNO = '%1' "
                                  "and W.TRANSFERDATE <= '%3'").arg(item).arg(warehouse).arg(QLatin1String(To)));
    };
    const QStringList stockItems = Rows(QStringLiteral("select ITEMNO from ITEM where ITEMTYPE = 0 order by ITEMNO"));
    const auto nonZero = [](QStringList& to, Currency c) {
        if (c.Raw() != 0 && !to.contains(c.ToString()))
            to << c.ToString();
    };
    struct Case {
        const char* Category;
        const char* Title;
        std::function<QStringList()> PdfTexts;
        std::function<QStringList()> XlsxValues;
    };
    const Case cases[] = {
        {"Gudang", "Daftar Kuantitas Barang per Gudang",
         [] { return QStringList{QStringLiteral("Pusat"), QStringLiteral("Cabang"), QStringLiteral("KBL-01")}; },
         [&] {
             QStringList v;
             for (int wh : {1, 2, 3})
                 nonZero(v, balanceAt(wh, QStringLiteral("KBL-01")));
             return v;
         }},
        {"Gudang", "Mutasi per Gudang per Barang",
         [] { return QStringList{QStringLiteral("Pusat"), QStringLiteral("Timur"), QStringLiteral("LMP-01")}; },
         [&] {
             QStringList v;
             for (const auto& [key, m] : PlainMutations())
                 if (m.In.Raw() != 0 || m.Out.Raw() != 0)
                     nonZero(v, m.Opening + m.In - m.Out);
             return v;
         }},
        {"Gudang", "Lembar Perhitungan Fisik Persediaan",
         [] { return QStringList{QStringLiteral("Tanpa gudang terpilih"), QStringLiteral("SMN")}; },
         [&] {
             QStringList v;
             for (const QString& no : stockItems)
                 nonZero(v, Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and TXDATE "
                                               "<= '%2'").arg(no, QLatin1String(To))));
             return v;
         }},
        {"Persediaan", "Analisis Persediaan", [] { return QStringList{QStringLiteral("KBL-01")}; },
         [&] {
             QStringList v;
             for (const QString& no : stockItems) {
                 const Currency onHand = Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' "
                                                            "and TXDATE <= '%2'").arg(no, QLatin1String(To)));
                 const Currency onOrder = Cur(QStringLiteral(
                     "select coalesce(sum((D.QUANTITY - D.QTYRECV) * D.UNITRATIO), 0) from PODET D join PO P on P.POID = D.POID "
                     "where D.ITEMNO = '%1' and P.PODATE <= '%2' and P.CLOSED = 0 and D.CLOSED = 0 and D.QUANTITY > D.QTYRECV")
                                                  .arg(no, QLatin1String(To)));
                 const Currency onSales = Cur(QStringLiteral(
                     "select coalesce(sum((D.QUANTITY - D.QTYSHIPPED) * D.UNITRATIO), 0) from SODET D join SO S on S.SOID = "
                     "D.SOID where D.ITEMNO = '%1' and S.SODATE <= '%2' and S.CLOSED = 0 and D.CLOSED = 0 and D.QUANTITY > "
                     "D.QTYSHIPPED").arg(no, QLatin1String(To)));
                 nonZero(v, onHand + onOrder - onSales);
             }
             return v;
         }},
        {"Persediaan", "Riwayat Penyesuaian Harga Jual Barang", [] { return QStringList{QStringLiteral("KBL-01")}; },
         [&] {
             // Each adjustment of the year in date order: the price of KBL-01 in force at its date.
             QStringList v;
             for (const QString& d : Rows(QStringLiteral("select EFFECTIVEDATE from MATERIALSTANDARDCOST where EFFECTIVEDATE "
                                                         "between '2026-01-01' and '2026-12-31' order by EFFECTIVEDATE, STANDARDNO")))
                 v << Cur(QStringLiteral("select first 1 D.PRICE1 from MATERIALSTDCOSTDET D join MATERIALSTANDARDCOST M on M.ID = "
                                         "D.ID where D.ITEMNO = 'KBL-01' and M.EFFECTIVEDATE <= '%1' order by M.EFFECTIVEDATE "
                                         "desc, M.ID desc").arg(d))
                          .ToString();
             EXPECT_EQ(v, (QStringList{QStringLiteral("1600"), QStringLiteral("1700"), QStringLiteral("1800")}));
             return v;
         }},
        {"Persediaan", "Rincian Analisis Persediaan",
         [&] {
             // The open orders of the range, and no closed one.
             return Rows(QStringLiteral("select PONO from PO where CLOSED = 0 and PODATE <= '%1'").arg(QLatin1String(To))) +
                    Rows(QStringLiteral("select SONO from SO where CLOSED = 0 and SODATE <= '%1'").arg(QLatin1String(To)));
         },
         [] { return QStringList(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Title);
        TfrmNvIndexReport* index = ShowReportIndex(QLatin1String(c.Category));
        ASSERT_NE(index, nullptr);
        ASSERT_TRUE(IndexTitles(index).contains(QLatin1String(c.Title))) << IndexTitles(index).join(u'|').toStdString();
        TfrmReportPriview* preview = ShowForEveryItem(index, QLatin1String(c.Title), EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
        ASSERT_NE(preview, nullptr) << dialogs.Messages().join(u'\n').toStdString() << Errors.join(u'\n').toStdString();
        PreviewExports files;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*preview, QStringLiteral("laporan"), files));
        EXPECT_FALSE(files.Csv.isEmpty());
        for (const QString& t : c.PdfTexts())
            EXPECT_TRUE(files.PdfText.contains(t)) << t.toStdString() << "\n" << files.PdfText.toStdString();
        for (const QString& v : c.XlsxValues())
            EXPECT_TRUE(files.XlsxXml.contains(QStringLiteral("<v>%1</v>").arg(v)))
                << v.toStdString() << "\n" << files.PdfText.toStdString();
        preview->close();
        index->close();
    }
}

// The price history of a year: a report kept open (its definition built once, as the preview's
// refresh or a memorized report keeps it) gains the group of an adjustment saved later in the
// same year; and a year with exactly as many adjustments as one report joins still prints.
TEST_F(WarehouseMutationReportsTest, SalesPriceHistoryFollowsTheYearsAdjustments)
{
    const auto adjust = [&](int id, const char* date, int price) {
        Exec(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (%1, 'HJ''%_%1', "
                            "'%2', '%2')").arg(id).arg(QLatin1String(date)));
        Exec(QStringLiteral("insert into MATERIALSTDCOSTDET (ID, ITEMNO, PRICE1) values (%1, 'KBL-01', %2)").arg(id).arg(price));
        Tr->Commit();
        Tr->StartTransaction();
    };
    adjust(1, "2026-01-15", 1600);
    adjust(2, "2026-03-15", 1700);
    auto r = ReportClassOf<TNvxReportItemSalesPriceHistory>().Create(false);
    ASSERT_TRUE(r);
    r->AssignReportFilters({QStringLiteral("PARAMDATE1#=#01/01/2026")});
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(r->SaveDefinition());
    g.Database = Db.get();
    const auto kblPrices = [&] {
        TfrxReport report;
        g.Report = &report;
        g.BuildReport();
        report.PrepareReport();
        QStringList got;
        for (QString row : frxCsvText(report.PreparedPages()).split(QRegularExpression(QStringLiteral("\r?\n")))) {
            row.remove(QLatin1Char('"'));
            if (!Cells(row).isEmpty() && Cells(row).first() == QLatin1String("KBL-01"))
                for (const QString& c : Cells(row).mid(2))
                    got << Num(c).ToString();
        }
        return got;
    };
    EXPECT_EQ(kblPrices(), (QStringList{QStringLiteral("1600"), QStringLiteral("1700")}));
    adjust(3, "2026-06-01", 1800);
    EXPECT_EQ(kblPrices(), (QStringList{QStringLiteral("1600"), QStringLiteral("1700"), QStringLiteral("1800")}));
    // One removed again: its group goes.
    Exec(QStringLiteral("delete from MATERIALSTDCOSTDET where ID = 2"));
    Exec(QStringLiteral("delete from MATERIALSTANDARDCOST where ID = 2"));
    Tr->Commit();
    Tr->StartTransaction();
    EXPECT_EQ(kblPrices(), (QStringList{QStringLiteral("1600"), QStringLiteral("1800")}));

    // As many adjustments in 2024 as one report can join.
    auto full = ReportClassOf<TNvxReportItemSalesPriceHistory>().Create(false);
    full->AssignReportFilters({QStringLiteral("PARAMDATE1#=#01/01/2024")});
    const int fit = TNvxReportItemSalesPriceHistory::SalesPriceGroupsThatFit(full->Definition());
    ASSERT_GT(fit, 100);
    Exec(QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                        "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, EFFECTIVEDATE) values (1000 + :i, 'SPY-' || :i, "
                        "dateadd(mod(:i, 360) day to date '2024-01-01')); "
                        "insert into MATERIALSTDCOSTDET (ID, ITEMNO, PRICE1) values (1000 + :i, 'KBL-01', 2000 + :i); "
                        "i = i + 1; end end").arg(fit));
    Tr->Commit();
    Tr->StartTransaction();
    const QStringList rows = Printed(*full);
    ASSERT_FALSE(rows.isEmpty()) << LastSql.toStdString();
    QStringList got;
    for (const QString& row : rows)
        if (!Cells(row).isEmpty() && Cells(row).first() == QLatin1String("KBL-01"))
            got = Cells(row).mid(2);
    ASSERT_EQ(got.size(), fit);
    EXPECT_EQ(Num(got.last()).ToString(), QString::number(2000 + fit - 1));
}

// Item numbers with wildcards (an item number keeps no quote): the summary's drill to the detail
// opens that item alone.
TEST_F(WarehouseMutationReportsTest, ItemNumbersWithWildcardsDrillToThemselves)
{
    for (const char* no : {"B_1", "BX1", "O%N", "OXN"})
        NewItem(QString::fromLatin1(no), 0);
    Tr->Commit();
    Tr->StartTransaction();
    Post(9101, "B_1", "2026-03-07", "3", "P", 1);
    Post(9102, "BX1", "2026-03-07", "5", "P", 1);
    Post(9103, "O%N", "2026-03-08", "7", "P", 1);
    Post(9104, "OXN", "2026-03-08", "11", "P", 1);
    Tr->Commit();
    Tr->StartTransaction();
    ScriptedDialogs dialogs;
    InstallReports();
    TfrmNvIndexReport* index = ShowReportIndex(QStringLiteral("Gudang"));
    ASSERT_NE(index, nullptr);
    TfrmReportPriview* summary = ShowForEveryItem(index, QStringLiteral("Mutasi per Gudang per Barang - Ringkasan"),
                                                  EncodeDate(2026, 3, 1), EncodeDate(2026, 3, 31));
    ASSERT_NE(summary, nullptr) << dialogs.Messages().join(u'\n').toStdString() << Errors.join(u'\n').toStdString();
    const QStringList tags = PreviewDrillTags(*summary, QStringLiteral("REPORTDRILL"));
    const struct {
        const char* Item;
        const char* Other;
        const char* Qty;
    } cases[] = {{"B_1", "BX1", "3"}, {"O%N", "OXN", "7"}};
    for (const auto& c : cases) {
        const QString item = QString::fromLatin1(c.Item);
        QString tag;
        for (const QString& t : tags)
            if (t.contains(QLatin1String("TNvxReportMutationByWarehouseByItem")) && t.contains(QLatin1String("Pusat")) &&
                (t.contains(item) || t.contains(QString(item).replace(QLatin1String("'"), QLatin1String("''")))))
                tag = t;
        ASSERT_FALSE(tag.isEmpty()) << c.Item << "\n" << tags.join(u'\n').toStdString();
        TfrmReportPriview* detail = DrillPreview(*summary, tag);
        ASSERT_NE(detail, nullptr) << dialogs.Messages().join(u'\n').toStdString() << Errors.join(u'\n').toStdString();
        PreviewExports drilled;
        ASSERT_NO_FATAL_FAILURE(ExportPreview(*detail, QStringLiteral("rincian"), drilled));
        EXPECT_TRUE(drilled.PdfText.contains(item)) << drilled.PdfText.toStdString();
        EXPECT_FALSE(drilled.PdfText.contains(QLatin1String(c.Other))) << c.Item << "\n" << drilled.PdfText.toStdString();
        EXPECT_FALSE(drilled.PdfText.contains(QLatin1String("KBL-01"))) << c.Item << "\n" << drilled.PdfText.toStdString();
        detail->close();
    }
    summary->close();
    index->close();
}

// A transfer typed in the item's second unit and a purchase back-dated before the range, saved
// after March's movements: opening + in - out still reaches the balance at the end, per
// warehouse and item, and the transfer leaves Pusat with the twelve it brings into Timur.
TEST_F(WarehouseMutationReportsTest, SecondUnitTransferAndBackDatedPurchaseKeepTheBalances)
{
    {
        auto dm = std::make_unique<TdmStockTrans>(nullptr, 1, -1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->SetTransferDate(EncodeDate(2026, 3, 12));
        dm->SetFromWHID(1);
        dm->SetToWHID(3);
        dm->SetDescription(QStringLiteral("Pindah satu lusin"));
        const int i = dm->AppendLine();
        dm->SetLineItemNo(i, QStringLiteral("KBL-01"));
        dm->SetLineUnit(i, QStringLiteral("LSN"));
        dm->SetLineQuantity(i, Currency(1));
        dm->PostLine(i);
        dm->SaveAndCommit();
    }
    Post(9201, "KBL-01", "2026-02-20", "6", "P", 2);
    Tr->Commit();
    Tr->StartTransaction();
    ASSERT_EQ(Cur(QStringLiteral("select sum(D.QUANTITY * D.UNITRATIO) from WTRAN W join WTRANDET D on D.TRANSFERID = "
                                 "W.TRANSFERID where W.DESCRIPTION = 'Pindah satu lusin'")),
              Currency(12));
    const auto plain = PlainMutations();
    int moved = 0;
    for (const auto& [key, m] : plain) {
        const QString sum = QStringLiteral("select coalesce(sum(INQTY), 0), coalesce(sum(OUTQTY), 0) from "
                                           "LIST_MUTASIITEMBYWHSUMTOT(%1, '%2', '%3') where ITEMNO = '%4'")
                                .arg(key.first)
                                .arg(QLatin1String(From), QLatin1String(To), key.second);
        EXPECT_EQ(Figures(sum), QStringList{m.In.ToString() + u'|' + m.Out.ToString()}) << key.first << " " << key.second.toStdString();
        const Currency opening = Cur(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('2026-02-28', '%1', %2)")
                                         .arg(key.second)
                                         .arg(key.first));
        const Currency closing = Cur(QStringLiteral("select QUANTITY from GET_ITEMBALANCEWH('%1', '%2', %3)")
                                         .arg(QLatin1String(To), key.second)
                                         .arg(key.first));
        EXPECT_EQ(opening, m.Opening) << key.first << " " << key.second.toStdString();
        EXPECT_EQ(opening + m.In - m.Out, closing) << key.first << " " << key.second.toStdString();
        moved += m.In.Raw() != 0 || m.Out.Raw() != 0;
    }
    EXPECT_GE(moved, 5);
    EXPECT_EQ(Cur(QStringLiteral("select sum(OUTQTY) from LIST_MUTASIITEMBYWH(1, '%1', '%2') where DESCRIPTION = 'Pindah satu lusin'")
                      .arg(QLatin1String(From), QLatin1String(To))),
              Currency(12));
    EXPECT_EQ(Cur(QStringLiteral("select sum(INQTY) from LIST_MUTASIITEMBYWH(3, '%1', '%2') where DESCRIPTION = 'Pindah satu lusin'")
                      .arg(QLatin1String(From), QLatin1String(To))),
              Currency(12));
    // The printed summary's balance of KBL-01 in Cabang, where the back-dated purchase went.
    auto r = ReportClassOf<TNvxReportMutationByWarehouseByItemSum>().Create(false);
    r->AssignReportFilters(Period());
    const QStringList rows = Printed(*r);
    const Mutation& cabang = plain.at({2, QStringLiteral("KBL-01")});
    bool inCabang = false, found = false;
    for (const QString& row : rows) {
        const QStringList c = Cells(row);
        if (c.size() == 1)
            inCabang = c.first() == QLatin1String("Cabang");
        if (inCabang && c.size() >= 5 && c.first() == QLatin1String("KBL-01")) {
            found = true;
            EXPECT_EQ(Num(c.at(c.size() - 4)), cabang.Opening) << row.toStdString();
            EXPECT_EQ(Num(c.last()), cabang.Opening + cabang.In - cabang.Out) << row.toStdString();
        }
    }
    EXPECT_TRUE(found) << rows.join(u'\n').toStdString();
}

// Two adjustments' journals on one day and a job-costing journal: each document's footer holds
// its own debit and credit, equal to its ledger lines, and the grand total all of them.
TEST_F(WarehouseMutationReportsTest, InventoryJournalTotalsEachDocumentAlone)
{
    const struct {
        int Id, Glhist;
        const char* Source;
        const char* Type;
        const char* No;
        int Amount;
    } docs[] = {{601, 7101, "IT", "ADJ", "ADJ-601", 2500}, {602, 7102, "IT", "ADJ", "ADJ-602", 700}, {603, 7103, "PR", "JOB", "JC-603", 1300}};
    for (const auto& d : docs) {
        if (QLatin1String(d.Source) == QLatin1String("IT"))
            Exec(QStringLiteral("insert into ITEMADJ (ITEMADJID, ADJNO, ADJDATE, DESCRIPTION, WAREHOUSEID) values (%1, '%2', "
                                "'2026-03-05', 'Koreksi %2', 1)").arg(d.Id).arg(QLatin1String(d.No)));
        for (int seq = 0; seq < 2; ++seq)
            Exec(QStringLiteral("insert into GLHIST (GLHISTID, SEQ, GLACCOUNT, GLYEAR, GLPERIOD, SOURCE, TRANSTYPE, TRANSDATE, "
                                "BASEAMOUNT, PRIMEAMOUNT, INVOICEID) values (%1, %2, '%3', 2026, 3, '%4', '%5', '2026-03-05', %6, %6, %7)")
                     .arg(d.Glhist)
                     .arg(seq)
                     .arg(seq == 0 ? QStringLiteral("1301") : QStringLiteral("6101"))
                     .arg(QLatin1String(d.Source), QLatin1String(d.Type))
                     .arg(seq == 0 ? d.Amount : -d.Amount)
                     .arg(d.Id));
    }
    Tr->Commit();
    Tr->StartTransaction();
    auto j = ReportClassOf<TNvxReportInventoryJournal>().Create(false);
    ASSERT_TRUE(j);
    j->AssignReportFilters(Period());
    const QStringList rows = Printed(*j);
    QStringList footers;
    static const QRegularExpression amount(QStringLiteral("^-?[0-9][0-9,]*(\\.[0-9]+)?$"));
    for (const QString& row : rows)
        if (const QStringList c = Cells(row); c.size() == 2 && amount.match(c[0]).hasMatch() && amount.match(c[1]).hasMatch())
            footers << Num(c[0]).ToString() + u'|' + Num(c[1]).ToString();
    QStringList expected;
    for (const char* sql : {"select GLHISTID, sum(iif(BASEAMOUNT > 0, BASEAMOUNT, 0)), -sum(iif(BASEAMOUNT < 0, BASEAMOUNT, 0)) from "
                            "GLHIST where SOURCE || TRANSTYPE in ('ITADJ', 'PRJOB') and TRANSDATE between '2026-03-01' and '2026-03-31' "
                            "group by GLHISTID order by GLHISTID",
                            "select 0, sum(iif(BASEAMOUNT > 0, BASEAMOUNT, 0)), -sum(iif(BASEAMOUNT < 0, BASEAMOUNT, 0)) from GLHIST "
                            "where SOURCE || TRANSTYPE in ('ITADJ', 'PRJOB') and TRANSDATE between '2026-03-01' and '2026-03-31'"})
        for (const QString& r : Figures(QString::fromLatin1(sql)))
            expected << r.section(u'|', 1);
    QStringList sortedFooters = footers, sortedExpected = expected;
    sortedFooters.sort();
    sortedExpected.sort();
    EXPECT_EQ(sortedFooters, sortedExpected) << rows.join(u'\n').toStdString();
}

// The inventory analysis summary joins its eleven tables and no other; the detail offers the
// customer's or vendor's number, name and type of an order line but not the person's whole card,
// titles the order line's custom fields by the company's captions and the item's own ones
// "Default ..." beside them.
TEST_F(WarehouseMutationReportsTest, InventoryAnalysisTablesAndTheColumnsItOffers)
{
    auto r = ReportClassOf<TNvxReportInventoryAnalysisSummary>().Create(false);
    const TRptList tables = r->Definition().Child("RELATEDTABLES").List("TABLE");
    QStringList names;
    for (int i = 0; i < tables.Count(); ++i)
        names << tables.Items(i).Text("ALIASTABLENAME");
    const QStringList expected{"ITEM",          "ISCHILD",          "GETITEMQUANTITY",     "DEFQUANTITY2",
                               "DEFQUANTITY3",  "GET_ENHANCEDUNITITEM_RPT", "GET_TOTITEMSALES", "GET_TOTITEMORDER",
                               "ITEMSTANDARDCOSTDET", "GET_SALESLAST_PERITEM", "ITEM_INDENTED_VER3"};
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(names.mid(0, expected.size()), expected);
    EXPECT_FALSE(names.contains(QLatin1String("ITEMSTANDARDCOST"))) << names.join(u',').toStdString();
    EXPECT_EQ(tables.Items(8).Text("JOINFIELDS"),
              QStringLiteral("ON ITEMSTANDARDCOSTDET.ITEMNO=ITEM.ITEMNO AND ITEMSTANDARDCOSTDET.ID=(SELECT MAX(ID) FROM ITEMSTANDARDCOST WHERE "
                             "EFFECTIVEDATE=(SELECT MAX(EFFECTIVEDATE) FROM ITEMSTANDARDCOST)) "));
    r->AssignReportFilters({QStringLiteral("PARAMDATE1#=#31/03/2026")});
    r->AddUsedColumn(QStringLiteral("ITEMSTANDARDCOSTDET.STANDARDCOST"), true);
    EXPECT_FALSE(Printed(*r).isEmpty()) << LastSql.toStdString();
    // A stored definition that lost the child count and a totalled column gets them back, hidden
    // and required, at the next run.
    {
        const TRptList used = r->Definition().Child("USEDCOLUMNS").List("COLUMN");
        for (const char* a : {"ISCHILD.CHILDCOUNT", "GET_TOTITEMORDER.ONORDER"})
            used.Delete(TNvxReport::IndexOfUsedColumn(r->Definition(), QLatin1String(a)));
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(r->SaveDefinition());
        TfrxReport report;
        g.Report = &report;
        g.Database = Db.get();
        g.BuildReport();
        const TRptNode root = g.Definition();
        for (const char* a : {"ISCHILD.CHILDCOUNT", "GET_TOTITEMORDER.ONORDER"}) {
            const int i = TNvxReport::IndexOfUsedColumn(root, QLatin1String(a));
            ASSERT_GE(i, 0) << a;
            const TRptNode c = root.Child("USEDCOLUMNS").List("COLUMN").Items(i);
            EXPECT_FALSE(c.Flag("VISIBLEONVIEW")) << a;
            EXPECT_TRUE(c.Flag("COLUMNISREQUIRED")) << a;
        }
        EXPECT_NO_THROW(report.PrepareReport()) << g.SqlLines.join(u'\n').toStdString();
    }

    const auto captions = [this](const char* first, const char* second) {
        Exec(QStringLiteral("update COMPANY set ITEMCFIELD1 = %1, ITEMCFIELD2 = %2").arg(QLatin1String(first), QLatin1String(second)));
        Tr->Commit();
        Tr->StartTransaction();
        auto company = TKestrovaGlobalData::Create<TCompanyData>();
        company->Reload();
        SetCompanyData(std::move(company));
    };
    captions("'Color'", "'Size'");
    Orders();
    auto d = ReportClassOf<TNvxReportInventoryAnalysisDetail>().Create(false);
    d->AssignReportFilters({QStringLiteral("PARAMDATE1#=#31/03/2026")});
    TNvReportGenerator g;
    g.DefinitionDoc.LoadFromXml(d->SaveDefinition());
    TfrxReport report;
    g.Report = &report;
    g.Database = Db.get();
    g.BuildReport();
    const TRptList body = g.Definition().Child("BODYCOLUMNS").List("COLUMN");
    QStringList offered;
    for (int i = 0; i < body.Count(); ++i)
        if (body.Items(i).Flag("VISIBLEONMODIFY"))
            offered << body.Items(i).Text("ALIASNAME").toUpper();
    const auto title = [&body](const char* alias) { return body.FindByAliasName(QLatin1String(alias)).Text("TITLE"); };
    // A purchase-order line opens its purchase order, a sales-order line its sales order.
    ASSERT_NO_THROW(report.PrepareReport()) << g.SqlLines.join(u'\n').toStdString();
    QStringList drills;
    const TfrxPreparedPages& pages = report.PreparedPages();
    for (int p = 0; p < pages.Count(); ++p)
        for (const TfrxPreparedItem& item : pages.Page(p).Items)
            if (item.TagStr.contains(QLatin1String("MODULEDRILL")))
                drills << item.TagStr;
    const QString tags = drills.join(u'\n');
    EXPECT_TRUE(tags.contains(QLatin1String("<PAGENAME>TShowPage_PurchaseOrder</PAGENAME><RELATIONID>1</RELATIONID>"))) << tags.left(3000).toStdString();
    EXPECT_TRUE(tags.contains(QLatin1String("<PAGENAME>TShowPage_SalesOrder</PAGENAME><RELATIONID>1</RELATIONID>"))) << tags.left(3000).toStdString();
    EXPECT_FALSE(tags.contains(QLatin1String("<PAGENAME>TShowPage_SalesOrder</PAGENAME><RELATIONID>2</RELATIONID>")));
    captions("null", "null");
    for (const char* a : {"GET_ITEMORDER_ID.PERSONNO", "GET_ITEMORDER_ID.NAME", "GET_ITEMORDER.POSONO", "GET_ITEMORDER.TYPEORDER"})
        EXPECT_TRUE(offered.contains(QLatin1String(a))) << a << '\n' << offered.join(u',').toStdString();
    for (const char* a : {"GET_ITEMORDER_ID.BALANCE", "GET_ITEMORDER_ID.ADDRESSLINE1", "GET_ITEMORDER_ID.PHONE"})
        EXPECT_FALSE(offered.contains(QLatin1String(a))) << a;
    EXPECT_EQ(title("GET_ITEMORDER.RESERVED1"), QStringLiteral("Color"));
    EXPECT_EQ(title("GET_ITEMORDER.RESERVED2"), QStringLiteral("Size"));
    EXPECT_EQ(title("ITEM.RESERVED1"), QStringLiteral("Bawaan Color"));
    EXPECT_EQ(title("ITEM.RESERVED2"), QStringLiteral("Bawaan Size"));
}

// The price groups follow the chosen year: one related table and five columns per adjustment of
// the year (level 1 shown, levels 2 to 5 hidden, titled with the level and the month/day/year
// date), kept as the clerk arranged them while the year's adjustments stay the same, replaced
// whole for another year, and none for a year without adjustments.
TEST_F(WarehouseMutationReportsTest, SalesPriceHistoryGroupsFollowTheChosenYear)
{
    for (const char* sql : {
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (1, 'SP-1', '2026-01-10', '2026-01-15')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (2, 'SP-2', '2026-03-10', '2026-03-05')",
             "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values (3, 'SP-3', '2025-07-01', '2025-07-04')",
         })
        Exec(QString::fromLatin1(sql));
    Tr->Commit();
    Tr->StartTransaction();
    auto r = ReportClassOf<TNvxReportItemSalesPriceHistory>().Create(false);
    const TRptNode root = r->Definition();
    const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
    const TRptList columns = root.Child("USEDCOLUMNS").List("COLUMN");
    const auto groups = [&] {
        QStringList g;
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.Items(i).Text("TABLENAME") == QLatin1String("GET_SALESPRICE"))
                g << tables.Items(i).Text("ALIASTABLENAME") + u'|' + tables.Items(i).Text("JOINFIELDS");
        return g;
    };
    const auto column = [&](const QString& alias) { return columns.Items(TNvxReport::IndexOfUsedColumn(root, alias)); };
    const auto priceColumns = [&] {
        int n = 0;
        for (int i = 0; i < columns.Count(); ++i)
            n += columns.Items(i).Text("ALIASNAME").contains(QLatin1String("GET_SALESPRICE")) ? 1 : 0;
        return n;
    };
    const auto year = [&](int y) {
        root.SetDate("PARAMDATE1", EncodeDate(y, 1, 1));
        r->PrepareRelatedTables(root);
    };
    const int itemColumns = columns.Count();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(columns.Items(i).Text("ALIASNAME"),
                  (QStringList{"ITEM.ITEMNO", "ITEM.ITEMDESCRIPTION", "ITEM.INDENTLEVEL", "ISCHILD.CHILDCOUNT"}).at(i));
    year(2026);
    const QStringList y2026{QStringLiteral("GET_SALESPRICE_1|(ITEM.ITEMNO, '1/15/2026') GET_SALESPRICE_1 ON ITEM.ITEMNO=GET_SALESPRICE_1.ITEMNO"),
                            QStringLiteral("GET_SALESPRICE_2|(ITEM.ITEMNO, '3/5/2026') GET_SALESPRICE_2 ON ITEM.ITEMNO=GET_SALESPRICE_2.ITEMNO")};
    EXPECT_EQ(groups(), y2026);
    EXPECT_EQ(priceColumns(), 10);
    for (int k = 1; k <= 5; ++k) {
        const TRptNode c = column(k == 1 ? QStringLiteral("GET_SALESPRICE_2.UNITPRICE") : QStringLiteral("GET_SALESPRICE_2.UNITPRICE%1").arg(k));
        EXPECT_EQ(c.Text("TITLE"), QStringLiteral("Tingkat %1 Berubah pada 3/5/2026").arg(k));
        EXPECT_EQ(c.Flag("VISIBLEONVIEW"), k == 1) << k;
    }
    // The clerk's arrangement stays while the year's adjustments are the same.
    column(QStringLiteral("GET_SALESPRICE_1.UNITPRICE")).SetText("TITLE", QStringLiteral("Harga Januari"));
    column(QStringLiteral("GET_SALESPRICE_1.UNITPRICE2")).SetFlag("VISIBLEONVIEW", true);
    year(2026);
    EXPECT_EQ(groups(), y2026);
    EXPECT_EQ(column(QStringLiteral("GET_SALESPRICE_1.UNITPRICE")).Text("TITLE"), QStringLiteral("Harga Januari"));
    EXPECT_TRUE(column(QStringLiteral("GET_SALESPRICE_1.UNITPRICE2")).Flag("VISIBLEONVIEW"));
    // Another year replaces them all.
    year(2025);
    EXPECT_EQ(groups(), QStringList{QStringLiteral("GET_SALESPRICE_1|(ITEM.ITEMNO, '7/4/2025') GET_SALESPRICE_1 ON ITEM.ITEMNO=GET_SALESPRICE_1.ITEMNO")});
    EXPECT_EQ(priceColumns(), 5);
    EXPECT_EQ(column(QStringLiteral("GET_SALESPRICE_1.UNITPRICE")).Text("TITLE"), QStringLiteral("Tingkat 1 Berubah pada 7/4/2025"));
    EXPECT_FALSE(column(QStringLiteral("GET_SALESPRICE_1.UNITPRICE2")).Flag("VISIBLEONVIEW"));
    // A year without adjustments: the item columns only, and it prints.
    year(2024);
    EXPECT_TRUE(groups().isEmpty());
    EXPECT_EQ(priceColumns(), 0);
    EXPECT_EQ(columns.Count(), itemColumns);
    r->AssignReportFilters({QStringLiteral("PARAMDATE1#=#01/01/2024")});
    const QString csv = Printed(*r).join(u'\n');
    EXPECT_TRUE(csv.contains(QLatin1String("KBL-01"))) << csv.toStdString();
}

// A year with more selling-price adjustments than one statement can join is refused with how
// many there are and how many fit, leaving no price group of the year shown before; a year that
// fits builds again.
TEST_F(WarehouseMutationReportsTest, SalesPriceHistoryRefusesAYearOfMoreAdjustmentsThanFit)
{
    Exec(QStringLiteral("insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values "
                        "(1, 'SP-0001', '2025-05-01', '2025-05-02')"));
    Exec(QStringLiteral("execute block as declare i integer = 2; begin while (i <= 301) do begin "
                        "insert into MATERIALSTANDARDCOST (ID, STANDARDNO, STANDARDDATE, EFFECTIVEDATE) values "
                        "(:i, 'SP-' || lpad(:i, 4, '0'), '2026-01-01', dateadd(mod(:i, 300) day to date '2026-01-01')); "
                        "i = i + 1; end end"));
    Tr->Commit();
    Tr->StartTransaction();
    auto r = ReportClassOf<TNvxReportItemSalesPriceHistory>().Create(false);
    const TRptNode root = r->Definition();
    const auto held = [&] {
        QStringList joins;
        const TRptList tables = root.Child("RELATEDTABLES").List("TABLE");
        for (int i = 0; i < tables.Count(); ++i)
            if (tables.Items(i).Text("TABLENAME") == QLatin1String("GET_SALESPRICE"))
                joins << tables.Items(i).Text("JOINFIELDS");
        return joins;
    };
    root.SetDate("PARAMDATE1", EncodeDate(2025, 1, 1));
    r->PrepareRelatedTables(root);
    const QStringList y2025 = held();
    ASSERT_EQ(y2025.size(), 1);
    const int fit = TNvxReportItemSalesPriceHistory::SalesPriceGroupsThatFit(root);
    ASSERT_GT(fit, 0);
    ASSERT_LT(fit, Int(QStringLiteral("select count(*) from MATERIALSTANDARDCOST where extract(year from EFFECTIVEDATE) = 2026")));
    root.SetDate("PARAMDATE1", EncodeDate(2026, 1, 1));
    QString message;
    try {
        r->PrepareRelatedTables(root);
    } catch (const Exception& e) {
        message = e.Message();
    }
    EXPECT_EQ(message, QStringLiteral("Tahun 2026 memiliki 300 penyesuaian harga jual; satu laporan dapat menampilkan paling banyak %1.").arg(fit));
    // No group of another year is left to pass for the refused one.
    EXPECT_TRUE(held().isEmpty());
    root.SetDate("PARAMDATE1", EncodeDate(2025, 1, 1));
    r->PrepareRelatedTables(root);
    EXPECT_EQ(held(), y2025);
}
