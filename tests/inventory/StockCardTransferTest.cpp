// Item transfers on the stock card and on the item history list. Transfers saved through the
// transfer module between two warehouses (one of them in a second unit, two on one date, one
// before the range) show on the card as a row out of the source warehouse and a row into the
// destination, with the transfer's number and description; the card's rows, their warehouses
// and the running quantity are compared line by line with a plain computation over ITEMHIST and
// WTRANDET made here; the item's in-minus-out and its last running quantity stay those of the
// item history, and each warehouse's rows add up to its stock. A transfer row drills to the
// transfer.

#include "ItemWindowFixture.h"

#include "core/PreferenceData.h"
#include "core/UtilitySQL.h"
#include "core/UtilityQuery.h"
#include "inventory/StockTransDM.h"
#include "model/NvModelRegistration.h"
#include "report/Report.h"
#include "report/ReportExport.h"
#include "reports/framework/NvxReport.h"
#include "reports/generator/NvReportGenerator.h"
#include "reports/inventory/ItemFifoReports.h"
#include "reports/inventory/ItemReports.h"
#include "reports/inventory/WarehouseReports.h"
#include "rtl/SysUtils.h"

#include <QtCore/QFile>
#include <QtCore/QLocale>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <map>
#include <tuple>

using namespace testsupport;

namespace {

// One movement of an item as the test computes the card: a history row, or one side of a
// transfer line.
struct CardMove {
    QDate Date;
    bool Transfer = false;
    int ID = 0;   // ITEMHISTID, or the transfer's ID
    int Side = 0; // a transfer's row out (0) or in (1)
    int Seq = 0;
    Currency Qty; // signed, base units
    int Warehouse = 0;
    QString Text; // the history row's description, or the transfer's number
};

struct TransferLine {
    const char* Item;
    int Qty;
    const char* Unit;
};

class StockCardTransferTest : public ItemWindowFixture {
protected:
    const char* ClerkRights() const override
    {
        return "ITEMC = 1, ITEME = 1, ITEMR = 1, WAREHOUSER = 1, ITEMTRANSFERC = 1, ITEMTRANSFERE = 1";
    }
    void SetUp() override
    {
        ItemWindowFixture::SetUp();
        RegisterBusinessObjects();
        RegisterInventoryReports();
        Exec(QStringLiteral("update COMPANY set RESERVED3 = 'AVERAGE'"));
        Tr->Commit();
        Tr->StartTransaction();
        SetPreferenceData(TKestrovaGlobalData::Create<TPreferenceData>());
        GetPreferenceData()->LoadFromSQL(*Q);
        Q->Close();
        // Opening stock of BRG-T in Pusat, of BRG-U in Cabang, through the item card.
        NewItem(QStringLiteral("BRG-T"), 0, "30", "1000", 1);
        NewItem(QStringLiteral("BRG-U"), 0, "12", "500", 2);
        Exec(QStringLiteral("update ITEM set UNIT2 = 'BOX', RATIO2 = 6 where ITEMNO = 'BRG-T'"));
        // Two movements of the range beside the transfers: goods in at Cabang, a sale at Pusat.
        Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                            "INVOICEID, DESCRIPTION) values (gen_id(ITEMHIST_GEN, 1), 'BRG-T', '2026-02-03', 6, 6, 1000, 'A', 2, 0, "
                            "'Masuk Cabang')"));
        Exec(QStringLiteral("insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, QTYCONTROL, COST, TXTYPE, WAREHOUSEID, "
                            "INVOICEID, DESCRIPTION) values (gen_id(ITEMHIST_GEN, 1), 'BRG-T', '2026-02-10', -4, -4, 1000, 'S', 1, 0, "
                            "'Jual Pusat')"));
        Tr->Commit();
        Tr->StartTransaction();
        Transfer(EncodeDate(2026, 1, 20), 1, 2, QStringLiteral("Sebelum periode"), {{"BRG-T", 1, nullptr}});
        Transfer(EncodeDate(2026, 2, 5), 1, 2, QStringLiteral("Kirim ke cabang"), {{"BRG-T", 2, "BOX"}});
        Transfer(EncodeDate(2026, 2, 10), 2, 1, QStringLiteral("Tarik ke pusat"), {{"BRG-T", 5, nullptr}, {"BRG-U", 4, nullptr}});
        Transfer(EncodeDate(2026, 2, 10), 1, 2, QStringLiteral("Kirim lagi"), {{"BRG-T", 3, nullptr}});
        Transfer(EncodeDate(2026, 3, 2), 1, 2, QStringLiteral("Sesudah periode"), {{"BRG-T", 1, nullptr}});
    }
    void TearDown() override
    {
        FreePreferenceData();
        ItemWindowFixture::TearDown();
    }

    // A transfer saved and committed through the transfer module, as its window saves it.
    void Transfer(TDateTime date, int from, int to, const QString& description, std::initializer_list<TransferLine> lines)
    {
        auto dm = std::make_unique<TdmStockTrans>(nullptr, 1, -1, nullptr, Db.get());
        dm->ConnectDatabase();
        dm->SetTransferDate(date);
        dm->SetFromWHID(from);
        dm->SetToWHID(to);
        dm->SetDescription(description);
        for (const TransferLine& l : lines) {
            const int i = dm->AppendLine();
            dm->SetLineItemNo(i, QString::fromLatin1(l.Item));
            if (l.Unit)
                dm->SetLineUnit(i, QString::fromLatin1(l.Unit));
            dm->SetLineQuantity(i, Currency(l.Qty));
            dm->SetLineQtyControl(i, Currency(l.Qty + 100));
            dm->PostLine(i);
        }
        dm->SaveAndCommit();
    }

    // The card of the item computed plainly: the history rows of the range and both sides of
    // every transfer line of the range, in date order; on one date the transfers first in
    // transfer order, out before in, then the history rows in their order.
    std::vector<CardMove> Moves(const QString& item, QDate from, QDate to)
    {
        std::vector<CardMove> moves;
        ExecSQLValues(*Q, QStringLiteral("select TXDATE, ITEMHISTID, QUANTITY, WAREHOUSEID, DESCRIPTION from ITEMHIST "
                                         "where ITEMNO = ? and TXDATE between ? and ?"),
                      {item, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
        for (; !Q->Eof(); Q->Next())
            moves.push_back({Q->Fields(0).AsDateTime().ToQDate(), false, Q->Fields(1).AsInteger(), 0, 0, Q->Fields(2).AsCurrency(),
                             Q->Fields(3).AsInteger(), Q->Fields(4).AsString()});
        Q->Close();
        ExecSQLValues(*Q, QStringLiteral("select T.TRANSFERDATE, T.TRANSFERID, D.SEQ, D.QUANTITY, D.UNITRATIO, T.FROMWHID, T.TOWHID, "
                                         "T.TRANSFERNO from WTRANDET D join WTRAN T on T.TRANSFERID = D.TRANSFERID "
                                         "where D.ITEMNO = ? and T.TRANSFERDATE between ? and ?"),
                      {item, from.toString(Qt::ISODate), to.toString(Qt::ISODate)});
        for (; !Q->Eof(); Q->Next()) {
            const Currency ratio = Q->Fields(4).AsCurrency().Raw() == 0 ? Currency(1) : Q->Fields(4).AsCurrency();
            const Currency base = Q->Fields(3).AsCurrency() * ratio;
            const QDate d = Q->Fields(0).AsDateTime().ToQDate();
            const int id = Q->Fields(1).AsInteger(), seq = Q->Fields(2).AsInteger();
            moves.push_back({d, true, id, 0, seq, Currency() - base, Q->Fields(5).AsInteger(), Q->Fields(7).AsString()});
            moves.push_back({d, true, id, 1, seq, base, Q->Fields(6).AsInteger(), Q->Fields(7).AsString()});
        }
        Q->Close();
        std::stable_sort(moves.begin(), moves.end(), [](const CardMove& a, const CardMove& b) {
            return std::make_tuple(a.Date, !a.Transfer, a.ID, a.Side, a.Seq) < std::make_tuple(b.Date, !b.Transfer, b.ID, b.Side, b.Seq);
        });
        return moves;
    }
    // Stock of the item in a warehouse before a date, plainly: its history there, plus the
    // transfers in, minus the transfers out.
    Currency WarehouseStockBefore(const QString& item, int wh, QDate date)
    {
        const QString d = date.toString(Qt::ISODate);
        return Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and WAREHOUSEID = %2 "
                                  "and TXDATE < '%3'").arg(item).arg(wh).arg(d))
            + Cur(QStringLiteral("select coalesce(sum(D.QUANTITY * coalesce(nullif(D.UNITRATIO, 0), 1)), 0) from WTRANDET D join WTRAN T "
                                 "on T.TRANSFERID = D.TRANSFERID where D.ITEMNO = '%1' and T.TOWHID = %2 and T.TRANSFERDATE < '%3'")
                      .arg(item).arg(wh).arg(d))
            - Cur(QStringLiteral("select coalesce(sum(D.QUANTITY * coalesce(nullif(D.UNITRATIO, 0), 1)), 0) from WTRANDET D join WTRAN T "
                                 "on T.TRANSFERID = D.TRANSFERID where D.ITEMNO = '%1' and T.FROMWHID = %2 and T.TRANSFERDATE < '%3'")
                      .arg(item).arg(wh).arg(d));
    }

    // The printed report, one text line per band row, quotes taken away; the PDF is written too.
    QStringList Printed(TNvxReport& r)
    {
        TNvReportGenerator g;
        g.DefinitionDoc.LoadFromXml(r.SaveDefinition());
        g.Report = &FReport;
        g.Database = Db.get();
        g.BuildReport();
        try {
            FReport.PrepareReport();
        } catch (const Exception& e) {
            ADD_FAILURE() << e.Message().toStdString() << "\n" << g.SqlLines.join(QLatin1Char('\n')).toStdString();
            return {};
        }
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("kartu.pdf"));
        frxExportToPdf(FReport.PreparedPages(), pdf);
        QFile f(pdf);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly) && f.read(5) == "%PDF-");
        QStringList rows = frxCsvText(FReport.PreparedPages()).split(QRegularExpression(QStringLiteral("\r?\n")));
        for (QString& row : rows)
            row.remove(QLatin1Char('"'));
        rows.removeAll(QString());
        return rows;
    }
    // The drill tags of the printed cells that read the text.
    QStringList DrillTags(const QString& text) const
    {
        QStringList tags;
        const TfrxPreparedPages& pages = FReport.PreparedPages();
        for (int p = 0; p < pages.Count(); ++p)
            for (const TfrxPreparedItem& item : pages.Page(p).Items)
                if (item.Text.trimmed() == text && !item.TagStr.isEmpty())
                    tags << item.TagStr;
        return tags;
    }
    static QStringList Cells(const QString& row)
    {
        QStringList cells;
        for (const QString& c : row.split(QLatin1Char(';')))
            if (!c.trimmed().isEmpty())
                cells << c.trimmed();
        return cells;
    }
    // A printed amount as a number ("1,234.50" or "1.234,50" alike).
    static Currency Num(QString text)
    {
        text.remove(QLatin1Char(' '));
        const int cut = std::max(text.lastIndexOf(QLatin1Char('.')), text.lastIndexOf(QLatin1Char(',')));
        QString whole = text, fraction;
        if (cut >= 0 && text.size() - cut - 1 <= 4 && text.size() - cut - 1 > 0 && text.count(text.at(cut)) == 1) {
            whole = text.left(cut);
            fraction = text.mid(cut + 1);
        }
        whole.remove(QLatin1Char('.'));
        whole.remove(QLatin1Char(','));
        return Currency::FromString(fraction.isEmpty() ? whole : whole + QLatin1Char('.') + fraction);
    }
    static QString Printed(QDate d) { return QLocale(QLocale::English).toString(d, QStringLiteral("dd MMM yyyy")); }
    // The body rows of the item's group: from its header (a row whose first cell is the item
    // number) to the next header; a body row begins with a printed date.
    static std::vector<QStringList> BodyRows(const QStringList& rows, const QString& item, const QStringList& items)
    {
        static const QRegularExpression date(QStringLiteral("^[0-9]{2} [A-Za-z]{3} [0-9]{4}$"));
        std::vector<QStringList> body;
        bool in = false;
        for (const QString& row : rows) {
            const QStringList c = Cells(row);
            if (c.isEmpty())
                continue;
            if (items.contains(c.first())) {
                in = c.first() == item;
                continue;
            }
            if (in && date.match(c.first()).hasMatch())
                body.push_back(c);
        }
        return body;
    }

    TfrxReport FReport;
};

const QStringList February{QStringLiteral("PARAMDATE1#=#01/02/2026"), QStringLiteral("PARAMDATE2#=#28/02/2026")};
const QDate Feb1(2026, 2, 1), Feb28(2026, 2, 28);

} // namespace

// The stock card of February, line by line against the plain computation: every history row and
// both sides of every transfer line of the range, each with its date, its number (the transfer's)
// or description, its quantity in or out, its warehouse and the running quantity after it; the
// transfers outside the range are not listed; the item's in minus out equals its history's net
// movement and the last running quantity its history's stock; each warehouse's rows bring its
// opening stock to its stock at the end of the range; a transfer's number and date open it.
TEST_F(StockCardTransferTest, TransfersShowOutOfOneWarehouseAndIntoTheOther)
{
    auto r = ReportClassOf<TNvxReportInventoryStockCard>().Create(false);
    r->AssignReportFilters(February);
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    const QStringList items{QStringLiteral("BRG-T"), QStringLiteral("BRG-U")};
    const std::map<int, QString> names{{1, QStringLiteral("Pusat")}, {2, QStringLiteral("Cabang")}};
    for (const QString& item : items) {
        const std::vector<CardMove> moves = Moves(item, Feb1, Feb28);
        const std::vector<QStringList> body = BodyRows(rows, item, items);
        ASSERT_EQ(body.size(), moves.size()) << item.toStdString() << '\n' << csv.toStdString();
        Currency running = Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and TXDATE < '2026-02-01'")
                                   .arg(item));
        std::map<int, Currency> perWarehouse;
        for (const auto& [wh, name] : names)
            perWarehouse[wh] = WarehouseStockBefore(item, wh, Feb1);
        Currency totalIn, totalOut;
        for (size_t i = 0; i < moves.size(); ++i) {
            const CardMove& m = moves[i];
            const QStringList& line = body[i];
            running += m.Qty;
            perWarehouse[m.Warehouse] += m.Qty;
            const std::string where = item.toStdString() + " line " + std::to_string(i + 1) + ": " + line.join(u'|').toStdString();
            EXPECT_EQ(line.first(), Printed(m.Date)) << where;
            EXPECT_TRUE(line.contains(m.Text)) << where << " lacks " << m.Text.toStdString();
            // In, out, the running quantity, then the warehouse close the line.
            ASSERT_GE(line.size(), 5) << where;
            EXPECT_EQ(line.last(), names.at(m.Warehouse)) << where;
            const Currency in = Num(line.at(line.size() - 4)), out = Num(line.at(line.size() - 3));
            EXPECT_EQ(in, m.Qty.Raw() > 0 ? m.Qty : Currency()) << where;
            EXPECT_EQ(out, m.Qty.Raw() < 0 ? Currency() - m.Qty : Currency()) << where;
            EXPECT_EQ(Num(line.at(line.size() - 2)), running) << where;
            totalIn += in;
            totalOut += out;
        }
        // The transfers move nothing out of the item: its net and its stock are the history's.
        EXPECT_EQ(totalIn - totalOut,
                  Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and TXDATE between '2026-02-01' "
                                     "and '2026-02-28'").arg(item)));
        EXPECT_EQ(running, Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = '%1' and TXDATE <= '2026-02-28'")
                                   .arg(item)));
        for (const auto& [wh, stock] : perWarehouse)
            EXPECT_EQ(stock, WarehouseStockBefore(item, wh, QDate(2026, 3, 1))) << item.toStdString() << " in " << names.at(wh).toStdString();
    }
    EXPECT_FALSE(csv.contains(QLatin1String("Sebelum periode"))) << csv.toStdString();
    EXPECT_FALSE(csv.contains(QLatin1String("Sesudah periode"))) << csv.toStdString();
    // A transfer's number drills to the transfer window with the transfer's ID.
    const QString number = Text(QStringLiteral("select TRANSFERNO from WTRAN where DESCRIPTION = 'Kirim ke cabang'"));
    const int id = Int(QStringLiteral("select TRANSFERID from WTRAN where DESCRIPTION = 'Kirim ke cabang'"));
    // So do its two dates, which drill by the row's kind (05 Feb holds that transfer alone).
    const QStringList tags = DrillTags(number) + DrillTags(Printed(QDate(2026, 2, 5)));
    ASSERT_GE(tags.size(), 4) << csv.toStdString();
    for (const QString& tag : tags) {
        EXPECT_TRUE(tag.contains(QLatin1String("TShowPage_StockTransfer"))) << tag.toStdString();
        EXPECT_TRUE(tag.contains(QStringLiteral("<RELATIONID>%1</RELATIONID>").arg(id))) << tag.toStdString();
    }
}

// The item history list shows the transfers with the same running quantity, and the card of
// control quantities counts a transfer in the lines' control quantities; the rows of the
// procedures give each side of a transfer its own history ID, none of them an ITEMHIST row's,
// and the source-number procedure answers each with the transfer.
TEST_F(StockCardTransferTest, HistoryListAndControlQuantitiesCountTheTransfers)
{
    auto r = ReportClassOf<TNvxReportItemHistoryList>().Create(false);
    r->AssignReportFilters(February);
    const QStringList rows = Printed(*r);
    const QString csv = rows.join(u'\n');
    const std::vector<CardMove> moves = Moves(QStringLiteral("BRG-T"), Feb1, Feb28);
    const std::vector<QStringList> body = BodyRows(rows, QStringLiteral("BRG-T"), {QStringLiteral("BRG-T"), QStringLiteral("BRG-U")});
    ASSERT_EQ(body.size(), moves.size()) << csv.toStdString();
    Currency running = Cur(QStringLiteral("select coalesce(sum(QUANTITY), 0) from ITEMHIST where ITEMNO = 'BRG-T' and TXDATE < '2026-02-01'"));
    for (size_t i = 0; i < moves.size(); ++i) {
        running += moves[i].Qty;
        EXPECT_TRUE(body[i].contains(moves[i].Text)) << body[i].join(u'|').toStdString();
        EXPECT_EQ(Num(body[i].last()), running) << body[i].join(u'|').toStdString();
    }

    // The procedures' rows: each transfer side with an ID of its own below every history ID.
    const QStringList ids = Rows(QStringLiteral("select V.ITEMHISTID, V.TXTYPE, V.TRANSFERID, V.WAREHOUSEID, V.QUANTITY, S.SOURCENO, "
                                                "S.TRANSTYPE, S.INVOICEID, S.QTYDBT, S.QTYCRD from VIEW_ITEMHISTBYITEM('BRG-T', "
                                                "'2026-02-01', '2026-02-28', 1) V left join GET_ITEMSRCNOSTOCKCARD(V.ITEMHISTID, "
                                                "V.TRANSFERID, V.QUANTITY, 0) S on S.ITEMHISTID = V.ITEMHISTID"));
    QStringList seen;
    int transferRows = 0;
    for (const QString& row : ids) {
        const QStringList c = row.split(QLatin1Char('|'));
        ASSERT_EQ(c.size(), 10) << row.toStdString();
        EXPECT_FALSE(seen.contains(c[0])) << row.toStdString();
        seen << c[0];
        if (c[1] != QLatin1String("IT")) {
            EXPECT_EQ(c[2], QStringLiteral("0")) << row.toStdString();
            continue;
        }
        ++transferRows;
        EXPECT_LT(c[0].toLongLong(), 0) << row.toStdString();
        EXPECT_EQ(Int(QStringLiteral("select count(*) from ITEMHIST where ITEMHISTID = %1").arg(c[0])), 0);
        EXPECT_EQ(c[5], Text(QStringLiteral("select TRANSFERNO from WTRAN where TRANSFERID = %1").arg(c[2]))) << row.toStdString();
        EXPECT_EQ(c[6], QStringLiteral("IT"));
        EXPECT_EQ(c[7], c[2]);
        // The control quantity of the line, out of the source and into the destination.
        const int from = Int(QStringLiteral("select FROMWHID from WTRAN where TRANSFERID = %1").arg(c[2]));
        const Currency control = Cur(QStringLiteral("select QTYCONTROL from WTRANDET where TRANSFERID = %1 and ITEMNO = 'BRG-T'").arg(c[2]));
        const bool out = c[3].toInt() == from;
        EXPECT_EQ(Currency::FromString(c[4]), out ? Currency() - control : control) << row.toStdString();
        EXPECT_EQ(Currency::FromString(c[out ? 9 : 8]), control) << row.toStdString();
        EXPECT_EQ(Currency::FromString(c[out ? 8 : 9]), Currency()) << row.toStdString();
    }
    EXPECT_EQ(transferRows, 6);
}

// The valuation details read the same procedure: a transfer moves no value of the item and no
// cost layer, so the detail by average and the first-in-first-out detail list the history rows
// alone, and none of the transfers.
TEST_F(StockCardTransferTest, ValuationDetailsListNoTransfers)
{
    struct Case {
        const char* Costing;
        const TNvxReportClass* Class;
    };
    for (const Case& c : {Case{"AVERAGE", &ReportClassOf<TNvxReportInventoryValuationDet>()},
                          Case{"FIFO", &ReportClassOf<TNvxReportInventoryValuationDetFIFO>()}}) {
        Exec(QStringLiteral("update COMPANY set RESERVED3 = '%1'").arg(QLatin1String(c.Costing)));
        Tr->Commit();
        Tr->StartTransaction();
        GetPreferenceData()->LoadFromSQL(*Q);
        Q->Close();
        auto r = c.Class->Create(false);
        r->AssignReportFilters(February);
        const QString csv = Printed(*r).join(u'\n');
        // The movement kinds as the report names them: the two history rows, no transfer.
        EXPECT_TRUE(csv.contains(QLatin1String("Faktur Penjualan"))) << c.Costing << '\n' << csv.toStdString();
        EXPECT_TRUE(csv.contains(QLatin1String("Penyesuaian Persediaan"))) << c.Costing << '\n' << csv.toStdString();
        EXPECT_FALSE(csv.contains(QLatin1String("Pemindahan Barang"))) << c.Costing << '\n' << csv.toStdString();
    }
}
