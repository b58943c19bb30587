// The item list beside a plain select on the client library's object API (bench/RawStatement.h),
// in one run: a company of 100,000 items (a tenth with stock history), opened by the item module
// in list mode with every column the list window shows, beside the same select of the same
// columns in the same order fetched whole into memory; both sides' rows compared before the
// clock starts. Embedded and through a private Firebird server on loopback (the fixture of the
// tests). --rows=N items (default 100000), --rounds=N timed rounds per side, --no-server skips
// the server.

#include "BenchMain.h"
#include "BenchServer.h"
#include "RawStatement.h"

#include "core/UtilityQuery.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/ItemDM.h"
#include "inventory/ItemText.h"
#include "rtl/Currency.h"
#include "support/CompanyFixture.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

int BenchItemRows = 100000;
int BenchItemRounds = 6;
bool UseServer = true;

void SeedItems(TIBDatabase& db, int rows)
{
    testsupport::CompanySession s(db);
    ExecSQLValues(s.Q, QStringLiteral("insert into WAREHS (WAREHOUSEID, NAME) values (1, 'Pusat')"));
    RunStatementWithoutParams(s.Q, QStringLiteral("execute block as declare i integer = 0; begin while (i < %1) do begin "
                                 "insert into ITEM (ITEMNO, ITEMDESCRIPTION, ITEMTYPE, UNIT1, UNITPRICE, SUSPENDED, ISROOT, "
                                 "INDENTLEVEL, LFT, RGT) values ('BRG-' || lpad(:i, 6, '0'), 'Barang nomor ' || :i, "
                                 "mod(:i, 3), 'PCS', mod(:i * 37, 100000) + 0.5, 0, 0, 0, 2 * :i + 2, 2 * :i + 3); "
                                 "if (mod(:i, 10) = 0) then insert into ITEMHIST (ITEMHISTID, ITEMNO, TXDATE, QUANTITY, "
                                 "COST, TXTYPE, WAREHOUSEID) values (:i + 1, 'BRG-' || lpad(:i, 6, '0'), '2026-01-01', "
                                 "mod(:i, 70) + 1, 1000, 'A', 1); "
                                 "i = i + 1; end end")
                                 .arg(rows));
    ExecSQLValues(s.Q, QStringLiteral("delete from ITEMHIST_UPDATE"));
    // The company counts its items as the item module keeps the count.
    ExecSQLValues(s.Q, QStringLiteral("update COMPANY set TOTALITEMCOUNT = %1").arg(rows));
    ExecSQLValues(s.Q, QStringLiteral("insert into COMPANY (COMPANYNO, COMPANYNAME, TOTALITEMCOUNT) select 1, 'PT Sinar', %1 "
                                      "from RDB$DATABASE where not exists (select 1 from COMPANY)").arg(rows));
    s.T.Commit();
}

struct RawRow {
    QString No, Description, TypeName, Unit;
    Currency Price, Qty;
};

// The list's statement with its named places (the texts of the item types, :T0 to :T3) made
// positional for the object API, and which type text goes in each place.
QByteArray PositionalList(const QString& text, std::vector<int>& places)
{
    QString out;
    places.clear();
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(':') && i + 2 < text.size() + 1 && text.mid(i + 1, 1) == QLatin1String("T") &&
            i + 2 < text.size() && text[i + 2].isDigit()) {
            places.push_back(text[i + 2].digitValue());
            out += QLatin1Char('?');
            i += 2;
            continue;
        }
        out += text[i];
    }
    return out.toUtf8();
}

void RunConfiguration(benchmark::State& state, const QString& databaseName, const char* where)
{
    std::unique_ptr<TIBDatabase> db = testsupport::OpenCompany(databaseName);
    SeedItems(*db, BenchItemRows);
    std::vector<RawRow> raw;
    // The statement a new list reads with, taken from a list-mode module.
    QString listText;
    {
        TdmItem dm(nullptr, 1, QString(), 1, nullptr, db.get());
        dm.ConnectDatabase(true);
        listText = dm.ListSelectText(false);
    }
    std::vector<int> places;
    const QByteArray positional = PositionalList(listText, places);
    const QByteArray typeTexts[] = {ItemText::TYPE_INVENTORY.Text().toUtf8(), ItemText::TYPE_NON_INVENTORY.Text().toUtf8(),
                                    ItemText::TYPE_SERVICE.Text().toUtf8(), ItemText::TYPE_GROUPING.Text().toUtf8()};
    TRawCounts counts;
    TRawTransaction t(db->Handle(), counts);
    TRawStatement list(db->Handle(), t.Handle(), positional.constData(), counts);
    const TBenchSide reference{"plain_select_object_api", [&] { raw.clear(); },
                               [&] {
                                   for (size_t p = 0; p < places.size(); ++p)
                                       list.SetText(unsigned(p), typeTexts[places[p]]);
                                   list.ForEachRow(t.Handle(), [&] {
                                       raw.push_back({QString::fromUtf8(list.TextColumn(0)),
                                                      QString::fromUtf8(list.TextColumn(1)),
                                                      QString::fromUtf8(list.TextColumn(2)),
                                                      QString::fromUtf8(list.TextColumn(3)), list.AmountColumn(4),
                                                      list.AmountColumn(5)});
                                   });
                                   t.Commit();
                                   t.Start();
                               }};
    std::unique_ptr<TdmItem> dm;
    const auto open = [&] {
        dm = std::make_unique<TdmItem>(nullptr, 1, QString(), 1, nullptr, db.get());
        dm->ConnectDatabase(true);
        dm->OpenList();
    };
    // The same rows with the same values on both sides, in the same order.
    reference.Setup();
    reference.Run();
    open();
    TIBCustomDataSet& shown = dm->tblList();
    // Every item; in a company of fewer items than a large file has, the list opens without the
    // inventory parts that have nothing on hand.
    int expected = BenchItemRows;
    if (!dm->IsLargeItemFile()) {
        testsupport::CompanySession s(*db);
        expected = SelectInteger(s.Q, QStringLiteral("select count(*) from ITEM a where a.ITEMTYPE <> 0 or exists (select 1 "
                                                     "from ITEMHIST h where h.ITEMNO = a.ITEMNO)"));
        s.T.Commit();
    }
    if (shown.RecordCount() != int(raw.size()) || int(raw.size()) != expected) {
        state.SkipWithError(QStringLiteral("the list holds %1 items, the raw select %2")
                                .arg(shown.RecordCount())
                                .arg(raw.size())
                                .toStdString()
                                .c_str());
        return;
    }
    shown.First();
    for (size_t i = 0; i < raw.size(); ++i, shown.Next()) {
        const RawRow& r = raw[i];
        if (shown.Fields(0)->AsString() != r.No || shown.Fields(1)->AsString() != r.Description ||
            shown.Fields(2)->AsString() != r.TypeName || shown.Fields(3)->AsString() != r.Unit ||
            shown.Fields(4)->AsCurrency() != r.Price || shown.Fields(5)->AsCurrency() != r.Qty) {
            state.SkipWithError(QStringLiteral("item %1 differs").arg(r.No).toStdString().c_str());
            return;
        }
    }
    dm.reset();
    std::printf("%s: both sides read the same %zu items with the same values\n", where, raw.size());
    const std::string what = "item list of " + std::to_string(BenchItemRows) + " items, " + where;
    RunAlternating(state, what.c_str(), reference, {"item_list", [&] { dm.reset(); }, open}, BenchItemRounds);
}

void BM_ItemListEmbedded(benchmark::State& state) { RunBenchEmbedded(state, RunConfiguration); }
void BM_ItemListServer(benchmark::State& state)
{
    RunBenchOnServer(state, RunConfiguration, QStringLiteral("itemlist.fdb"), UseServer);
}

} // namespace

BENCHMARK(BM_ItemListEmbedded)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ItemListServer)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return BenchMain(argc, argv, {{"--rows=", &BenchItemRows}, {"--rounds=", &BenchItemRounds}},
                     {{"--no-server", &UseServer, false}});
}
