/*
 * Carries job-cost sheets with their roll-overs, returned-goods cases and actions, and contractor
 * projects with their surveys, materials, labour vouchers, bills and endings from the old company
 * file into the new one. A step's select on the old file is built by CutOffSource; its rows are
 * read whole and the source closed before details are fetched through a second statement and the
 * document is written through its own data module. Entries of the old period are summed up or
 * dated at the cut-off date, later ones keep their dates. A refusal is logged per document, and a
 * module kept between documents is reset or made anew after it. The steps meet in the context's
 * CarriedSalesLines, which maps old line numbers to new ones, so TImport_RMAInvoiceLinks needs the
 * action and sales steps before it.
 */
#include "transfer/CutOffProjects.h"
#include "core/AnchestorDataModule.h"
#include "core/UtilityDefAccount.h"
#include "core/UtilityQuery.h"
#include "transfer/CutOffContext.h"
#include "transfer/CutOffProjectText.h"
#include "transfer/CutOffText.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "inventory/AdjustItemDM.h"
#include "inventory/InsertSNDM.h"
#include "ledger/JVDM.h"
#include "manufacturing/JCRollOverDM.h"
#include "manufacturing/JobCostDM.h"
#include "projects/ContractorProjectDM.h"
#include "projects/MatInUsedDM.h"
#include "projects/ProjectEndingDM.h"
#include "projects/ProjectRab.h"
#include "projects/ProjectSurveyDM.h"
#include "data/IBCustomDataSet.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"
#include "sales/ARInvoiceDM.h"
#include "sales/CustomerClaimDM.h"
#include "sales/RMADM.h"
#include <QtCore/QHash>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace {

// Null reads as an empty text, so callers test isEmpty() and don't handle null apart. The
// underscore at the end keeps the name apart from the namespace CutOffText, whose messages this
// code uses as well.
QString CutOffText_(const TIBSQL& q, int i) { return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString(); }
// Null reads as 0, which the callers take as "none" for ids: they set a warehouse, template,
// department or project only when the value is above 0.
int CutOffInt(const TIBSQL& q, int i) { return q.Fields(i).IsNull() ? 0 : q.Fields(i).AsInteger(); }
// Null reads as a default TDateTime. Callers for which a missing date matters have to test for it
// before they raise or write it, as CutOffWriteClaim does with the estimated date.
TDateTime CutOffDate(const TIBSQL& q, int i) { return q.Fields(i).IsNull() ? TDateTime() : q.Fields(i).AsDateTime(); }

// One pass of a step over the rows it read: `carry` writes one row and answers whether it was
// written, or nothing for a row that is not the step's to carry. The progress moves on after
// each row carried or refused. True when any row was written.
template <class Row, class Carry>
bool CutOffCarryRows(TReffCutOff& context, const std::vector<Row>& rows, Carry carry)
{
    // Tells the run whether the step changed anything. Rows answered true, nothing and false give
    // true, with two moves of the progress: the row left alone counts neither as written nor as a
    // refusal.
    bool written = false;
    for (const Row& row : rows) {
        // carry has to deal with its own failures and answer false for them. An exception that
        // leaves it ends the whole pass, and the rows after it are not tried.
        const std::optional<bool> carried = carry(row);
        if (!carried)
            continue;
        written |= *carried;
        context.StepProgress();
    }
    return written;
}

// What a step's select binds to each of its places: the cut-off date or the day after it.
enum class TCutOffPlace { Date, DayAfter };

// A step's select on the old file and its values, one for each place.
void CutOffSource(TReffCutOff& context, QString& sql, QVariantList& values, const QString& select,
                  std::initializer_list<TCutOffPlace> places)
{
    // Selects of the old period compare with "<" the day after, those of the new period with ">"
    // the date. With a cut-off on the 31st, whole-day dates up to the 31st fall to the first and
    // those from the 1st on to the second, so no document is taken by both or by neither.
    const QDate date = context.GetCutOffDate();
    sql = select;
    values.clear();
    // Values are bound by position, so the places must stand in the order of the "?" marks in the
    // finished text, counting the marks inside conditions that were put in with arg().
    for (const TCutOffPlace place : places)
        values.push_back(place == TCutOffPlace::DayAfter ? QVariant(DayAfter(date)) : QVariant(date));
}

// The date, raised to the cut-off date when earlier.
TDateTime CutOffRaised(TDateTime date, const QDate& cutOff)
{
    // Compares calendar days, so a moment on the cut-off day itself stays as it is. With a cut-off
    // on the 31st, the 12th of that month becomes the 31st and the 2nd of the next month is kept.
    return date.ToQDate() < cutOff ? TDateTime::FromQDate(cutOff) : date;
}

// A statement of its own on the old file, in the run's snapshot.
void CutOffOnOldFile(TReffCutOff& context, TIBSQL& q)
{
    // The callers keep a statement of their own for details because one statement holds one open
    // result. Using the same transaction as the rest of the run lets details and headers be read
    // from one state of the old file.
    q.SetDatabase(&context.OldDatabase());
    q.SetTransaction(&context.OldTransaction());
}

// The number of a department or project in the new file (empty for none).
QString CutOffCentreNo(TIBSQL& q, bool project, int id)
{
    // CutOffInt turns a missing department or project into 0, which ends here as an empty number
    // without a query.
    if (id <= 0)
        return QString();
    // The id comes from the old file but is looked up in the new one. That works because
    // departments and projects are copied under their own ids, and it is needed because the line
    // setters of the modules take a number, not an id.
    const QString no = SelectText(q, project ? QStringLiteral("select ProjectNo from Project where ProjectId = ?")
                                             : QStringLiteral("select DeptNo from Department where DeptId = ?"),
                                  {id});
    q.Close();
    return no.trimmed();
}

// The serial numbers of an old adjustment's lines put on the new adjustment's lines, line by
// line: each number the new line lacks (by its number and item), under the new file's serial
// number of that name (the old one's row when the new file has none), and every number on the
// new lines keeps the expiry the old file gives it.
void CutOffCarryAdjustmentSerials(TReffCutOff& context, int oldAdjustment, int newAdjustment)
{
    // An id of 0 or less means that one of the two sides has no adjustment, so there is nothing to
    // pair.
    if (oldAdjustment <= 0 || newAdjustment <= 0)
        return;
    TIBSQL old;
    CutOffOnOldFile(context, old);
    TIBSQL& q = context.NewSQL();
    // Gives one entry per adjustment line, 0 for a line without item history. Dropping such lines
    // instead would shift the positions by which old and new lines are paired below.
    const auto histories = [](TIBSQL& s, int id) {
        std::vector<int> result;
        for (ExecSQLValues(s, QStringLiteral("select coalesce(ItemHistId, 0) from ItAdjDet where ItemAdjId = ? order by Seq"), {id}); !s.Eof();
             s.Next())
            result.push_back(s.Fields(0).AsInteger());
        s.Close();
        return result;
    };
    // Lines are paired by position, so the new adjustment must hold its lines in the order of the
    // old one. With three old lines and two new ones, the first two are paired and the third is
    // left out.
    const std::vector<int> oldLines = histories(old, oldAdjustment), newLines = histories(q, newAdjustment);
    struct Serial { int snId; QString number, item; QVariant expiry; Currency quantity; int sign; };
    for (size_t k = 0; k < oldLines.size() && k < newLines.size(); ++k) {
        if (oldLines[k] <= 0 || newLines[k] <= 0)
            continue;
        // The numbers are read into memory before anything is written, so the statement on the old
        // file is closed and can serve the next line.
        std::vector<Serial> serials;
        for (ExecSQLValues(old, QStringLiteral("select h.SNID, s.SerialNumber, s.ItemNo, s.ExpiredDate, h.Quantity, coalesce(h.SNSign, 0) from "
                                               "SNHistory h join SerialNumbers s on s.SNID = h.SNID where h.ItemHistId = ? order by h.SNID"),
                           {oldLines[k]});
             !old.Eof(); old.Next())
            serials.push_back({old.Fields(0).AsInteger(), CutOffText_(old, 1), CutOffText_(old, 2).trimmed(),
                               old.Fields(3).IsNull() ? QVariant() : QVariant::fromValue(old.Fields(3).AsDateTime()), old.Fields(4).AsCurrency(),
                               old.Fields(5).AsInteger()});
        old.Close();
        for (const Serial& sn : serials) {
            // The number and its item identify a serial number across the two files, because the
            // new file may hold it under another SNID. The max() gives a row even when nothing
            // matches, so 0 stands for "not there".
            int snId = SelectInteger(q, QStringLiteral("select coalesce(max(SNID), 0) from SerialNumbers where SerialNumber = ? and ItemNo = ?"),
                                     {sn.number, sn.item});
            q.Close();
            if (snId <= 0) {
                // Takes the old SNID along with the row, and snId below then points the history at
                // it. Firebird's update or insert with matching (SNID) updates a row that already
                // has this id instead of failing on the key.
                ExecSQLValues(q, QStringLiteral("update or insert into SerialNumbers (SNID, SerialNumber, ItemNo, ExpiredDate) values (?, ?, ?, ?) "
                                                "matching (SNID)"),
                              {sn.snId, sn.number, sn.item, sn.expiry});
                q.Close();
                snId = sn.snId;
            }
            // Tested by number and item and not by SNID, so a number that the save has already put
            // on the line under another id isn't added a second time.
            if (!SelectExists(q, QStringLiteral("select 1 from SNHistory h join SerialNumbers s on s.SNID = h.SNID where h.ItemHistId = ? and "
                                                "s.SerialNumber = ? and s.ItemNo = ?"),
                              {newLines[k], sn.number, sn.item})) {
                q.Close();
                ExecSQLValues(q, QStringLiteral("insert into SNHistory (ItemHistId, SNID, Quantity, SNSign) values (?, ?, ?, ?)"),
                              {newLines[k], snId, QVariant::fromValue(sn.quantity), sn.sign});
            }
            q.Close();
            // Runs for numbers that were already on the line too, since the save may have made
            // them without the old expiry. A null expiry in the old file clears the one in the new
            // file.
            ExecSQLValues(q, QStringLiteral("update SerialNumbers set ExpiredDate = ? where SNID = ?"), {sn.expiry, snId});
            q.Close();
        }
    }
}

// The serial numbers an old stock line carried, by number and item.
struct TCarriedSerial {
    // Holds no direction, unlike the rows read in CutOffCarryAdjustmentSerials: the same list can
    // be put into stock by a hand-back and taken out again by the document's copy, and
    // CutOffPutLineSerials is told which. An expiry that was null stays a null variant.
    int snId;
    QString number, item;
    QVariant expiry;
    Currency quantity;
};

// Needs the statement on the old file to be closed on entry and leaves it closed. A history key of
// 0, as for a line that moved no stock, gives an empty list, and the writers then do nothing for
// that line.
std::vector<TCarriedSerial> CutOffLineSerials(TIBSQL& old, int oldHist)
{
    std::vector<TCarriedSerial> serials;
    if (oldHist <= 0)
        return serials;
    for (ExecSQLValues(old, QStringLiteral("select h.SNID, s.SerialNumber, s.ItemNo, s.ExpiredDate, h.Quantity from SNHistory h join "
                                           "SerialNumbers s on s.SNID = h.SNID where h.ItemHistId = ? order by h.SNID"),
                       {oldHist});
         !old.Eof(); old.Next())
        serials.push_back({old.Fields(0).AsInteger(), CutOffText_(old, 1), CutOffText_(old, 2).trimmed(),
                           old.Fields(3).IsNull() ? QVariant() : QVariant::fromValue(old.Fields(3).AsDateTime()), old.Fields(4).AsCurrency()});
    old.Close();
    return serials;
}

// The new file's serial number of that name and item, made there under the old one's row when
// it has none.
int CutOffSerialId(TReffCutOff& context, const TCarriedSerial& sn)
{
    // Unlike CutOffCarryAdjustmentSerials, this leaves the expiry of a number the new file already
    // holds as it is. The old expiry is written just when the row is made here.
    TIBSQL& q = context.NewSQL();
    const int snId = SelectInteger(q, QStringLiteral("select coalesce(max(SNID), 0) from SerialNumbers where SerialNumber = ? and ItemNo = ?"),
                                   {sn.number, sn.item});
    q.Close();
    if (snId > 0)
        return snId;
    ExecSQLValues(q, QStringLiteral("update or insert into SerialNumbers (SNID, SerialNumber, ItemNo, ExpiredDate) values (?, ?, ?, ?) "
                                    "matching (SNID)"),
                  {sn.snId, sn.number, sn.item, sn.expiry});
    q.Close();
    return sn.snId;
}

// The numbers put on a new stock line going the given way (1 in, -1 out), each the new line
// lacks, under the new file's serial number of that name (the old one's row when it has none).
void CutOffPutLineSerials(TReffCutOff& context, const std::vector<TCarriedSerial>& serials, int newHist, int sign)
{
    if (newHist <= 0)
        return;
    TIBSQL& q = context.NewSQL();
    for (const TCarriedSerial& sn : serials) {
        // The id is resolved first, then the line is checked for it. This makes a second call with
        // the same list add nothing, which CutOffHandBack and TImport_MIU rely on: both put the
        // numbers on during the save and again after it.
        const int snId = CutOffSerialId(context, sn);
        const bool there = SelectExists(q, QStringLiteral("select 1 from SNHistory where ItemHistId = ? and SNID = ?"), {newHist, snId});
        q.Close();
        if (!there) {
            ExecSQLValues(q, QStringLiteral("insert into SNHistory (ItemHistId, SNID, Quantity, SNSign) values (?, ?, ?, ?)"),
                          {newHist, snId, QVariant::fromValue(sn.quantity), sign});
            q.Close();
        }
    }
}

// The item-history keys of a new document's lines, in line order.
std::vector<int> CutOffNewLineHistories(TReffCutOff& context, const QString& sql, int id)
{
    // The query must take the id as its one value, give the wanted key in its first column and
    // order by line. A null key is kept as 0 so that positions still match the document's lines.
    // CutOffUseDownPayments uses it in the same way to list the line numbers of an invoice.
    std::vector<int> result;
    TIBSQL& q = context.NewSQL();
    for (ExecSQLValues(q, sql, {id}); !q.Eof(); q.Next())
        result.push_back(q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger());
    q.Close();
    return result;
}

// A line of a document of the old period handed back to stock before the document is made
// again: its item, warehouse (-1 none), quantity in base units, the value it was taken at and the
// serial numbers it took.
struct TCutOffBackLine {
    // The value is for the whole line, not per unit. The serials pointer isn't owned: it refers to
    // the caller's line, which must live until CutOffHandBack returns, and null means no numbers
    // to hand back.
    QString item;
    int warehouse;
    Currency quantity, value;
    const std::vector<TCarriedSerial>* serials;
};

// What a document of the old period took goes back to stock at the date first, at what it cost,
// on the opening-balance equity, one adjustment per warehouse, the serial numbers it took coming
// back with it: its copy then takes out what the original did, and the stock at the date stays
// the old file's.
void CutOffHandBack(TImportCutoff& step, TReffCutOff& context, int& counter, const QString& description,
                    const std::vector<TCutOffBackLine>& lines)
{
    // Groups the lines by warehouse in the order first met, with -1 as a group of its own. Lines
    // in warehouses 2, -1 and 2 make two adjustments: one with two lines for warehouse 2, and one
    // with a single line and no warehouse set.
    std::vector<int> warehouses;
    for (const TCutOffBackLine& l : lines)
        if (std::find(warehouses.begin(), warehouses.end(), l.warehouse) == warehouses.end())
            warehouses.push_back(l.warehouse);
    TIBSQL& q = context.NewSQL();
    for (const int w : warehouses) {
        // A new module for each warehouse, since the warehouse stands on the adjustment's header.
        // Nothing is caught here: a refusal leaves this function and refuses the document whose
        // stock was being handed back.
        TdmAdjustItem back(nullptr, context.UserID, &context.NewTransaction(), &context.NewDatabase());
        back.IsRegisterEvent = false;
        back.ByOpeningBalance = true;
        back.ConnectDatabase();
        back.OpenAdjustment(-1);
        // The counter is the step's and lives on between documents, so the numbering goes on from
        // one hand-back to the next.
        back.EnteredAdjNo = step.MakeCutOffNumber(QStringLiteral("ItemAdj"), QStringLiteral("AdjNo"), counter);
        back.SetAdjDate(TDateTime::FromQDate(context.GetCutOffDate()));
        back.SetAdjAccount(GetOpeningBalanceEquity(q));
        q.Close();
        // Turned on before the lines are made, because they carry a value beside the quantity. The
        // stock thereby returns at what the document took it at, and the copy has that cost to
        // take out again.
        back.SetAdjustValue(true);
        back.SetDescription(description.left(60));
        if (w >= 0)
            back.SetWarehouseID(w);
        // The adjustment's rows in the order of the document's lines they hand back.
        std::vector<const TCutOffBackLine*> backLines;
        for (const TCutOffBackLine& l : lines) {
            if (l.warehouse != w)
                continue;
            // The positive difference brings stock in. The line is posted only when item,
            // warehouse, quantity and value are set, and it is remembered in backLines at the same
            // index as the module's row.
            const int i = back.AppendLine();
            back.SetLineItemNo(i, l.item);
            if (w >= 0)
                back.SetLineWarehouseID(i, w);
            back.SetLineQtyDifference(i, l.quantity);
            back.SetLineValueDifference(i, l.value);
            back.PostLine(i);
            backLines.push_back(&l);
        }
        // While saving, the module asks for the serial numbers of one row. The row is its index in
        // this adjustment, not in the caller's lines, hence the detour over backLines. The handler
        // refers to locals of this loop and is of use only while they live.
        back.OnShowupInsertSNForm = [&] {
            const int row = back.SerialNumberLine();
            if (row >= 0 && row < int(backLines.size()) && backLines[size_t(row)]->serials)
                CutOffPutLineSerials(context, *backLines[size_t(row)]->serials, back.Line(row).ItemHistID, 1);
        };
        back.SaveAdjustment();
        // Goes over the saved lines once more, for numbers that were not put on during the save.
        // Those already there are left alone, so nothing is doubled.
        const std::vector<int> histories = CutOffNewLineHistories(
            context, QStringLiteral("select ItemHistId from ItAdjDet where ItemAdjId = ? order by Seq"), back.Header().ItemAdjID);
        for (size_t k = 0; k < backLines.size() && k < histories.size(); ++k)
            if (backLines[k]->serials)
                CutOffPutLineSerials(context, *backLines[k]->serials, histories[k], 1);
    }
}

// The rows of a step's source read whole and the source closed, before the step opens the
// documents they name with statements of its own.
template <class Row, class Read>
std::vector<Row> CutOffTakeRows(TIBSQL& source, Read read)
{
    // The source is empty and closed afterwards, so read must take every column the step needs.
    // The order of the rows is kept, and with it the order in which the documents are written.
    std::vector<Row> rows;
    for (; !source.Eof(); source.Next())
        rows.push_back(read(source));
    source.Close();
    return rows;
}

// The ids of the first column.
std::vector<int> CutOffTakeIds(TIBSQL& source)
{
    return CutOffTakeRows<int>(source, [](const TIBSQL& s) { return s.Fields(0).AsInteger(); });
}

// The columns are taken by position in the order of CutOffOpenProjectsSQL: id, number, name, fixed
// mark, service percentage, then the service, rounded and other amounts. A change in that select
// must be made here too. The service percentage stays text, as the project's field is later set
// from text.
std::vector<TCutOffProject> CutOffTakeProjects(TIBSQL& source)
{
    return CutOffTakeRows<TCutOffProject>(source, [](const TIBSQL& s) {
        return TCutOffProject{s.Fields(0).AsInteger(), CutOffText_(s, 1).trimmed(), CutOffText_(s, 2).trimmed(), s.Fields(3).AsInteger(),
                              CutOffText_(s, 4), s.Fields(5).AsCurrency(), s.Fields(6).AsCurrency(), s.Fields(7).AsCurrency()};
    });
}

// A material of an item the project's budget in the new file does not name (an old file can
// hold one whose budget line is gone) is budgeted there first as material used outside the
// budget, as the budget's own generation lists it: at what the project's materials in use took
// of it in all, in the item's first unit and without a cost, so that the document saves and the
// project's budget amount stays the old file's.
void CutOffBudgetOutside(TReffCutOff& context, int project, const QString& item)
{
    // The project has the same id in both files, so the old id serves both for the test in the new
    // file and for the sum in the old one. An item that has a budget line is left alone, whatever
    // quantity that line allows.
    TIBSQL& q = context.NewSQL();
    const bool budgeted = SelectExists(q, QStringLiteral("select 1 from ProjectBudgetItem where Id = ? and ItemNo = ?"), {project, item});
    q.Close();
    if (budgeted)
        return;
    TIBSQL old;
    CutOffOnOldFile(context, old);
    // Adds up in base units, with a ratio of 0 or null counting as 1. Three boxes at ratio 12 and
    // five single pieces give 3 * 12 + 5 * 1 = 41. The sum runs over the project's documents of
    // both periods, so one line serves the copies of them all.
    const Currency used = SelectCurrency(old, QStringLiteral("select coalesce(sum(d.Quantity * coalesce(nullif(d.UnitRatio, 0), 1)), 0) from "
                                                             "MatInUsedItem d join MatInUsed m on m.Id = d.Id where m.ProjectId = ? and "
                                                             "d.ItemNo = ?"),
                                         {project, item});
    old.Close();
    // The line goes behind the last one of the project, or gets number 1 when there is none. The
    // insert selects from Item, so an item that the new file lacks adds no row.
    ExecSQLValues(q, QStringLiteral("insert into ProjectBudgetItem (Id, Seq, ItemNo, Quantity, Unit, UnitRatio, StandardCost, UnitCost, BudgetType, "
                                    "DetailDescription) select ?, coalesce((select max(b.Seq) from ProjectBudgetItem b where b.Id = ?), 0) + 1, "
                                    "i.ItemNo, ?, i.Unit1, 1, 0, 0, 2, i.ItemDescription from Item i where i.ItemNo = ?"),
                  {project, project, QVariant::fromValue(used), item});
    q.Close();
}

// A down payment an old bill used: its down-payment invoice, which of that invoice's
// down-payment lines (counted in their order) and how much of it.
struct TCutOffDPUse {
    // The rank counts from 0. Both rank and old line number are kept, because the copy of the
    // down-payment invoice may have been written whole, where the rank finds the line, or in part,
    // where the old line number does.
    QString invoiceNo;
    int customer, rank, seq;
    Currency amount;
};

// The down payments an old bill used, on the copies of their invoices in the new file (the
// project's down-payment bill is carried whole, its lines in their order), each at what the bill
// used of it: what the module proposed for the term gives way. One whose invoice the new file
// lacks is named in missing.
void CutOffUseDownPayments(TReffCutOff& context, TdmARInvoice& dm, const std::vector<TCutOffDPUse>& uses, QStringList& missing)
{
    // Works in three parts: find the new line behind each use, let the module propose uses for the
    // invoices found, then trim those proposals to the wanted amounts. The invoice has to be open
    // in dm with its project and term already set.
    TIBSQL& q = context.NewSQL();
    std::vector<int> invoices;
    QHash<QString, Currency> wanted; // "<down-payment invoice>|<its line>" to the amount used
    const auto key = [](int invoice, int seq) { return QStringLiteral("%1|%2").arg(invoice).arg(seq); };
    for (const TCutOffDPUse& u : uses) {
        const int id = SelectInteger(q, QStringLiteral("select coalesce(max(ARInvoiceId), 0) from ARInv where InvoiceNo = ? and CustomerId = ?"),
                                     {u.invoiceNo, u.customer});
        q.Close();
        // Without an invoice the list stays empty and the use ends among the missing ones.
        // Otherwise the rank picks from the down-payment lines in order: a line that had two such
        // lines before it has rank 2 and takes the third entry, whatever its number is now.
        std::vector<int> seqs =
            id > 0 ? CutOffNewLineHistories(context, QStringLiteral("select Seq from ARInvDet where ARInvoiceId = ? and ItemNo = '-1' order by Seq"), id)
                   : std::vector<int>();
        // A down-payment invoice the sales steps carried holds the lines it carried, each under
        // the new line they were written to.
        int rank = u.rank;
        const auto carried = context.CarriedSalesLines.constFind(QStringLiteral("ARInv|%1|%2").arg(u.invoiceNo).arg(u.seq));
        if (carried != context.CarriedSalesLines.constEnd()) {
            // A line the sales steps remembered is known exactly, so the list shrinks to that one
            // line and the rank to its first place. Ranks of the old invoice would point wrong in
            // a copy that holds only part of its lines.
            seqs = {*carried};
            rank = 0;
        }
        // The message shows the rank counted from 1, for the reader. The bill is saved all the
        // same, without this down payment, and the caller logs the text as a warning.
        if (rank < 0 || size_t(rank) >= seqs.size()) {
            missing << Format(CutOffText::STR_LINK_NOT_FOUND.Text(),
                              {CutOffText::STR_KIND_SALES_DOWN_PAYMENT.Text(), u.invoiceNo, QString::number(u.rank + 1)});
            continue;
        }
        if (std::find(invoices.begin(), invoices.end(), id) == invoices.end())
            invoices.push_back(id);
        // Two uses of the same down-payment line are added together, since the module is compared
        // by invoice and line: uses of 100 and 50 are wanted as 150.
        const QString k = key(id, seqs[size_t(rank)]);
        wanted.insert(k, wanted.value(k) + u.amount);
    }
    // Given once with the whole list, after the loop, so that the proposals for the wanted
    // invoices exist before they are trimmed. An invoice named by several uses stands in the list
    // once.
    if (!invoices.empty())
        dm.UseDPInvoices(invoices);
    // Goes from the last to the first because DeleteDPUse moves up the entries behind it. A
    // proposal that the old bill didn't use is deleted, also when the bill used no down payment at
    // all; one with another amount gets the old amount.
    for (int k = dm.DPUseCount() - 1; k >= 0; --k) {
        const TARInvoiceDPUse& use = dm.DPUse(k);
        const auto w = wanted.constFind(key(use.DPID, use.DPSeq));
        if (w == wanted.constEnd())
            dm.DeleteDPUse(k);
        else if (use.BrutoUnitPrice != *w)
            dm.SetDPUseAmount(k, *w);
    }
}

TDMPrerequisite CutOffPrerequisite(TReffCutOff& context)
{
    // The ID of -1 opens the returns modules on no existing record. They work on the run's own
    // connection and transaction to the new file.
    TDMPrerequisite p;
    p.Database = &context.NewDatabase();
    p.Transaction = &context.NewTransaction();
    p.UserID = context.UserID;
    p.ID = -1;
    return p;
}

} // namespace

// ---------------------------------------------------------------- units of carried lines

TCutOffUnitRepair::~TCutOffUnitRepair()
{
    // A destructor may run while another exception is on its way, and an exception leaving it then
    // would end the program. Success is therefore checked elsewhere: the step calls
    // RestoreItemUnits itself, where a failure is seen.
    try {
        RestoreItemUnits();
    } catch (const std::exception&) {
        // the run's own failure is the one that counts
    }
}

// Overwrites a unit on the item's row for the time of the step. A unit with a ratio other than 0
// and 1 goes in the second place: "BOX" at 12 becomes Unit2 with Ratio2 = 12. A ratio of 1, or 0
// for unknown, makes it the first unit.
void TCutOffUnitRepair::SetItemUnit(const QString& itemNo, const QString& unit, Currency ratio)
{
    TIBSQL& q = FContext->NewSQL();
    if (ratio.Raw() != 0 && ratio != Currency(1))
        ExecSQLValues(q, QStringLiteral("update Item set Unit2 = ?, Ratio2 = ? where ItemNo = ?"), {unit, QVariant::fromValue(ratio), itemNo});
    else
        ExecSQLValues(q, QStringLiteral("update Item set Unit1 = ? where ItemNo = ?"), {unit, itemNo});
    q.Close();
    // Only the item number is noted, once however many of its units are changed. The units it had
    // are not remembered here, because RestoreItemUnits reads them from the old file.
    if (!FItems.contains(itemNo))
        FItems << itemNo;
}

// Puts all three units and both ratios back, whichever were changed, from the item's row in the
// old file. An item the old file doesn't have is passed over.
void TCutOffUnitRepair::RestoreItemUnits()
{
    TIBSQL& q = FContext->NewSQL();
    for (const QString& itemNo : std::as_const(FItems)) {
        TIBSQL units;
        CutOffOnOldFile(*FContext, units);
        ExecSQLValues(units, QStringLiteral("select Unit1, Unit2, Unit3, Ratio2, Ratio3 from Item where ItemNo = ?"), {itemNo});
        if (units.Eof()) {
            units.Close();
            continue;
        }
        // Null has to stay null here, unlike in CutOffText_ and CutOffInt: an item without a
        // second unit must not come back with an empty unit and a ratio of 0.
        const auto text = [&units](int i) { return units.Fields(i).IsNull() ? QVariant() : QVariant(units.Fields(i).AsString()); };
        const auto ratio = [&units](int i) {
            return units.Fields(i).IsNull() ? QVariant() : QVariant::fromValue(units.Fields(i).AsCurrency());
        };
        // The five values are read out before the statement is closed, since the two helpers look
        // at its current row.
        const QVariantList values{text(0), text(1), text(2), ratio(3), ratio(4), itemNo};
        units.Close();
        ExecSQLValues(q, QStringLiteral("update Item set Unit1 = ?, Unit2 = ?, Unit3 = ?, Ratio2 = ?, Ratio3 = ? where ItemNo = ?"), values);
        q.Close();
    }
    // Cleared at the end, so the destructor finds nothing to do after a call that went through. If
    // a statement above throws, the list is still there and the destructor tries once more.
    FItems.clear();
}

// ---------------------------------------------------------------- job costing

void TImport_JobCosting::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Open at the date: not finished, or finished by a roll-over dated after the date.
    const auto rolledOverAfter = [](const char* table, const char* key, int type, const char* date) {
        // The type tells which table ROReffId points into: 1 a voucher in JV, 2 an adjustment in
        // ItemAdj. Testing the id without the type could match a document of the other table that
        // happens to have the same id.
        return QStringLiteral("exists(select 1 from MFShtRO r join %1 a on r.ROReffId = a.%2 where r.MFId = m.MFId and r.ROType = %3 and a.%4 > ?)")
            .arg(QLatin1String(table), QLatin1String(key))
            .arg(type)
            .arg(QLatin1String(date));
    };
    // With a cut-off on the 31st, a sheet of the 10th rolled over on the 5th of the next month
    // counts as open and is carried, while one rolled over on the 20th stays behind. The two
    // roll-over conditions bring the second and third "?" into the text.
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select m.MFId from MFSht m where m.SheetDate < ? and (coalesce(m.Finished, 0) = 0 or %1 or %2) order by m.SheetDate, m.MFId")
                     .arg(rolledOverAfter("ItemAdj", "ItemAdjId", 2, "AdjDate"), rolledOverAfter("JV", "JVId", 1, "TransDate")),
                 {TCutOffPlace::DayAfter, TCutOffPlace::Date, TCutOffPlace::Date});
}

// Serves sheets of both periods. With an opening cost, what a sheet collected by the date becomes
// one cost line and its later lines are copied singly. Without it, the sheet is copied with its
// own date and no such line.
bool TImport_JobCosting::ImportRows(TIBSQL& source)
{
    const std::vector<int> sheets = CutOffTakeIds(source);
    if (sheets.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    const bool opening = CarriesOpeningCost();
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    TIBSQL& q = Context->NewSQL();
    const QString equity = GetOpeningBalanceEquity(q);
    q.Close();
    // Declared outside the pass, so units changed for one sheet stay in place for the next ones.
    // If the pass throws, its destructor still puts them back.
    TCutOffUnitRepair units(Context);
    TdmJobCost dm(nullptr, Context->UserID, -1, &Context->NewTransaction(), &Context->NewDatabase());
    dm.IsRegisterEvent = false;
    dm.ConnectDatabase();
    const bool carried = CutOffCarryRows(*Context, sheets, [&](const int id) -> std::optional<bool> {
        struct Sheet { QString number, description, wip; TDateTime date; int warehouse, templateId, dept, project; } s;
        ExecSQLValues(old, QStringLiteral("select MFNo, Description, WIPAccount, SheetDate, coalesce(WarehouseId, 0), coalesce(TemplateId, 0), "
                                          "coalesce(DeptId, 0), coalesce(ProjectId, 0) from MFSht where MFId = ?"),
                      {id});
        s = {CutOffText_(old, 0).trimmed(), CutOffText_(old, 1), CutOffText_(old, 2).trimmed(), CutOffDate(old, 3), CutOffInt(old, 4),
             CutOffInt(old, 5), CutOffInt(old, 6), CutOffInt(old, 7)};
        old.Close();
        // What the sheet collected by the date: its cost lines and its items at the cost they were
        // taken at, as the sheet's own total counts them.
        Currency openingCost;
        if (opening) {
            // The old-period part is the cost lines plus the cost of the items taken: cost lines
            // of 400 and items at 150 and 50 give an opening cost of 600. The "<" the day after
            // here and the ">" the date in the selects below split the entries, so each is counted
            // in the sum or copied, not both.
            openingCost = SelectCurrency(old, QStringLiteral("select coalesce(sum(GLAmount), 0) from MFShtGL where MFId = ? and GLDate < ?"),
                                         {id, DayAfter(date)});
            old.Close();
            openingCost += SelectCurrency(old, QStringLiteral("select coalesce(sum((select c.Cost from Get_CostItemJC(d.ItemHistId, 1) c)), 0) "
                                                              "from MFShtDet d where d.MFId = ? and d.MFDate < ?"),
                                          {id, DayAfter(date)});
            old.Close();
        }
        // Holds item lines dated after the date. Departments and projects are kept as old ids and
        // turned into numbers at writing; hist is the old item-history key, through which the
        // serial numbers are found after the save.
        struct Line { QString item, description, unit; Currency quantity, ratio, control; TDateTime date; int warehouse, dept, project;
                      std::array<QString, 10> reserved; int hist; };
        std::vector<Line> lines;
        ExecSQLValues(old, QStringLiteral("select ItemNo, ItemOvDesc, ItemUnit, Quantity, coalesce(UnitRatio, 1), coalesce(QtyControl, 0), MFDate, "
                                          "coalesce(WarehouseId, 0), coalesce(DeptId, 0), coalesce(ProjectId, 0), ItemReserved1, ItemReserved2, "
                                          "ItemReserved3, ItemReserved4, ItemReserved5, ItemReserved6, ItemReserved7, ItemReserved8, "
                                          "ItemReserved9, ItemReserved10, coalesce(ItemHistId, 0) from MFShtDet where MFId = ? and MFDate > ? "
                                          "order by MFDate, Seq"),
                      {id, date});
        for (; !old.Eof(); old.Next()) {
            Line l{CutOffText_(old, 0).trimmed(), CutOffText_(old, 1), CutOffText_(old, 2).trimmed(), old.Fields(3).AsCurrency(),
                   old.Fields(4).AsCurrency(), old.Fields(5).AsCurrency(), CutOffDate(old, 6), CutOffInt(old, 7), CutOffInt(old, 8),
                   CutOffInt(old, 9), {}, CutOffInt(old, 20)};
            // The ten reserved texts are columns 10 to 19 of the select, which is why the history
            // key is read from column 20.
            for (int r = 0; r < 10; ++r)
                l.reserved[size_t(r)] = CutOffText_(old, 10 + r);
            lines.push_back(l);
        }
        old.Close();
        struct Cost { QString account, notes; Currency amount; TDateTime date; int dept, project; };
        std::vector<Cost> costs;
        ExecSQLValues(old, QStringLiteral("select GLAccount, Notes, GLAmount, GLDate, coalesce(DeptId, 0), coalesce(ProjectId, 0) from MFShtGL "
                                          "where MFId = ? and GLDate > ? order by GLDate, Seq"),
                      {id, date});
        for (; !old.Eof(); old.Next())
            costs.push_back({CutOffText_(old, 0).trimmed(), CutOffText_(old, 1), old.Fields(2).AsCurrency(), CutOffDate(old, 3), CutOffInt(old, 4),
                             CutOffInt(old, 5)});
        old.Close();
        // The body runs inside WriteDocument, so an exception from any setter or from the save
        // refuses this sheet alone, and ok comes back false.
        const bool ok = WriteDocument(CutOffProjectText::STR_JOB_COSTING, s.number, [&] {
            dm.OpenJobCost(-1);
            dm.IsCheckWIPAcc = !opening;
            dm.EnteredNumber = s.number;
            // The opening cost line below takes the same date as the sheet. With the sheet raised
            // to the cut-off date, the sum of the old period enters the new file at that date and
            // not before it.
            const TDateTime sheetDate = opening ? CutOffRaised(s.date, date) : s.date;
            dm.SetSheetDate(sheetDate);
            dm.SetWIPAccount(s.wip);
            dm.SetDescription(s.description);
            if (s.warehouse > 0)
                dm.SetWarehouseID(s.warehouse);
            if (s.templateId > 0)
                dm.SetTemplateID(s.templateId);
            if (s.dept > 0)
                dm.SetDeptID(s.dept);
            if (s.project > 0)
                dm.SetProjectID(s.project);
            // Stands on the opening-balance equity instead of the accounts and items the cost came
            // from, so items used before the date are not taken out of stock again. A sheet that
            // had collected nothing gets no such line.
            if (opening && openingCost.Raw() != 0) {
                const int i = dm.AppendExpenseLine();
                dm.SetExpenseAccount(i, equity);
                dm.SetExpenseAmount(i, openingCost);
                dm.SetExpenseDate(i, sheetDate);
                dm.SetExpenseNotes(i, CutOffProjectText::STR_OPENING_COST.Text());
                dm.PostExpenseLine(i);
            }
            for (const Line& l : lines) {
                const int i = dm.AppendItemLine();
                dm.SetLineItemNo(i, l.item);
                dm.SetLineDate(i, l.date);
                if (!l.unit.isEmpty()) {
                    // The unit is set before the quantity, because the quantity was entered in
                    // that unit. If the second try in the handler fails too, the exception goes on
                    // to WriteDocument and the sheet is refused.
                    try {
                        dm.SetLineUnit(i, l.unit);
                    } catch (const Exception&) {
                        // A unit the item no longer has in the new file is made its own for the
                        // moment; the step puts the item's units back when it ends.
                        units.SetItemUnit(l.item, l.unit, l.ratio);
                        dm.SetLineUnit(i, l.unit);
                    }
                }
                dm.SetLineQuantity(i, l.quantity);
                if (l.warehouse > 0)
                    dm.SetLineWarehouseID(i, l.warehouse);
                dm.SetLineQtyControl(i, l.control);
                dm.SetLineDescription(i, l.description);
                for (int r = 0; r < 10; ++r)
                    dm.SetLineReserved(i, r, l.reserved[size_t(r)]);
                if (l.dept > 0)
                    dm.SetLineDeptNo(i, CutOffCentreNo(q, false, l.dept));
                if (l.project > 0)
                    dm.SetLineProjectNo(i, CutOffCentreNo(q, true, l.project));
                dm.PostItemLine(i);
            }
            for (const Cost& c : costs) {
                const int i = dm.AppendExpenseLine();
                dm.SetExpenseAccount(i, c.account);
                dm.SetExpenseAmount(i, c.amount);
                dm.SetExpenseDate(i, c.date);
                if (!c.notes.isEmpty())
                    dm.SetExpenseNotes(i, c.notes);
                if (c.dept > 0)
                    dm.SetExpenseDeptNo(i, CutOffCentreNo(q, false, c.dept));
                if (c.project > 0)
                    dm.SetExpenseProjectNo(i, CutOffCentreNo(q, true, c.project));
                dm.PostExpenseLine(i);
            }
            // A save that answers false without throwing would otherwise pass for success. The
            // exception makes WriteDocument treat it as a refusal and skips the serial numbers,
            // which need a saved sheet.
            if (!dm.SaveJobCost())
                throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(), {CutOffProjectText::STR_JOB_COSTING.Text()}));
            // The serial numbers of each line after the date on its copy.
            const int newId = dm.Sheet().MFID;
            // Read by date and line number, the order in which the old lines were read, so index k
            // means the same line in both lists. The opening cost line doesn't shift them: it is a
            // cost line and stands in another table.
            std::vector<int> histories;
            for (ExecSQLValues(q, QStringLiteral("select coalesce(ItemHistId, 0) from MFShtDet where MFId = ? order by MFDate, Seq"), {newId});
                 !q.Eof(); q.Next())
                histories.push_back(q.Fields(0).AsInteger());
            q.Close();
            for (size_t k = 0; k < lines.size() && k < histories.size(); ++k) {
                if (lines[k].hist <= 0 || histories[k] <= 0)
                    continue;
                struct Serial { int sn; Currency quantity; int sign; };
                std::vector<Serial> serials;
                // The sign is copied as it stood, so a number goes in or out as it did in the old
                // file. Matching on history key and number updates a row the save has made already
                // instead of adding a second one.
                for (ExecSQLValues(old, QStringLiteral("select SNID, Quantity, coalesce(SNSign, 0) from SNHistory where ItemHistId = ?"),
                                   {lines[k].hist});
                     !old.Eof(); old.Next())
                    serials.push_back({old.Fields(0).AsInteger(), old.Fields(1).AsCurrency(), old.Fields(2).AsInteger()});
                old.Close();
                for (const Serial& sn : serials) {
                    ExecSQLValues(q, QStringLiteral("update or insert into SNHistory (ItemHistId, SNID, Quantity, SNSign) values (?, ?, ?, ?) "
                                                    "matching (ItemHistId, SNID)"),
                                  {histories[k], sn.sn, QVariant::fromValue(sn.quantity), sn.sign});
                    q.Close();
                }
            }
        });
        // Opening an empty sheet drops the half-filled one, because the same module serves the
        // next sheet. A failure of this is ignored, as the next pass starts with the same call.
        if (!ok) {
            try {
                dm.OpenJobCost(-1);
            } catch (const std::exception&) {
                // the next sheet opens the module again
            }
        }
        return ok;
    });
    // Called here as well as by the destructor, because an error at this place reaches the run,
    // while the destructor swallows it.
    units.RestoreItemUnits();
    return carried;
}

// Takes sheets dated after the date whether finished or not; a finished one is written open, and
// TImport_RollOver finishes it afterwards. The select gives the one id column that the job-costing
// rows are read by.
void TImport_JCAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select m.MFId from MFSht m where m.SheetDate > ? order by m.SheetDate, m.MFId"),
                 {TCutOffPlace::Date});
}

// ---------------------------------------------------------------- roll-overs

void TImport_RollOver::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Has no condition on the date. Which roll-overs are carried follows from the sheets in the
    // new file, so the job-costing steps have to run before this one.
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select r.MFId, r.ROType, r.ROReffId, m.MFNo from MFShtRO r inner join MFSht m on r.MFId = m.MFId order by m.MFId"),
                 {});
}

bool TImport_RollOver::ImportRows(TIBSQL& source)
{
    struct RollOver { int type, reference; QString number; };
    const std::vector<RollOver> rows = CutOffTakeRows<RollOver>(source, [](const TIBSQL& r) {
        return RollOver{r.Fields(1).AsInteger(), r.Fields(2).AsInteger(), r.Fields(3).AsString().trimmed()};
    });
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    TIBSQL& q = Context->NewSQL();
    // Made at the first roll-over that is carried and used for the following ones. After a refusal
    // it is dropped, and the next roll-over makes another.
    std::unique_ptr<TdmJCRollOver> dm;
    return CutOffCarryRows(*Context, rows, [&](const RollOver& r) -> std::optional<bool> {
        bool written = false;
        // A sheet finished before the date is not in the new file: its roll-over stays behind.
        ExecSQLValues(q, QStringLiteral("select MFId, WIPAccount, coalesce(Finished, 0) from MFSht where MFNo = ?"), {r.number});
        // All three values are taken before q is closed. The sheet is found by its number, as it
        // has a new id. A finished one has been rolled over already, so a second roll-over row for
        // the same sheet is left alone without an error.
        const int sheet = q.Eof() ? 0 : q.Fields(0).AsInteger();
        const QString wip = q.Eof() ? QString() : CutOffText_(q, 1).trimmed();
        const bool finished = !q.Eof() && q.Fields(2).AsInteger() == 1;
        q.Close();
        if (sheet <= 0 || finished || (r.type != 1 && r.type != 2))
            return std::nullopt;
        // The -1 stands for no project and no department. The three texts and ids are filled only
        // for a roll-over to an account; for one to finished items the list below is filled
        // instead.
        QString account, documentNo;
        int project = -1, dept = -1;
        TDateTime when = TDateTime::FromQDate(QDate(1900, 1, 1));
        struct Item { QString item; int warehouse; Currency share, control, quantity; int hist; };
        std::vector<Item> items;
        if (r.type == 1) {
            // The voucher has a line on the sheet's work-in-process account and one on the account
            // that took the cost. Lines on the first are skipped, so the other gives account,
            // department and project. If several lines differ from the WIP account, the last one
            // gives the account.
            for (ExecSQLValues(old, QStringLiteral("select m.TransDate, m.JVNumber, d.GLAccount, d.DeptId, d.ProjectId from JV m inner join JVDet d "
                                                   "on m.JVId = d.JVId where m.JVId = ? order by d.Seq"),
                               {r.reference});
                 !old.Eof(); old.Next()) {
                when = CutOffDate(old, 0);
                documentNo = CutOffText_(old, 1).trimmed();
                if (CutOffText_(old, 2).trimmed() == wip)
                    continue;
                account = CutOffText_(old, 2).trimmed();
                if (!old.Fields(3).IsNull())
                    dept = old.Fields(3).AsInteger();
                if (!old.Fields(4).IsNull())
                    project = old.Fields(4).AsInteger();
            }
            old.Close();
        } else {
            // The adjustment's lines are the finished items. They are taken in line order, and the
            // serial numbers are attached further down by the same index.
            for (ExecSQLValues(old, QStringLiteral("select m.AdjDate, m.AdjNo, d.ItemNo, coalesce(d.WarehouseId, -1), coalesce(d.Allocated, 0), "
                                                   "coalesce(d.QtyControl, 0), d.QtyDifference, coalesce(d.ItemHistId, 0) from ItemAdj m inner join ItAdjDet d on "
                                                   "m.ItemAdjId = d.ItemAdjId where m.ItemAdjId = ? order by d.Seq"),
                               {r.reference});
                 !old.Eof(); old.Next()) {
                when = CutOffDate(old, 0);
                documentNo = CutOffText_(old, 1).trimmed();
                items.push_back({CutOffText_(old, 2).trimmed(), old.Fields(3).AsInteger(), old.Fields(4).AsCurrency(), old.Fields(5).AsCurrency(),
                                 old.Fields(6).AsCurrency(), old.Fields(7).AsInteger()});
            }
            old.Close();
        }
        const QString refusal = TryDocument([&] {
            if (!dm)
                dm = std::make_unique<TdmJCRollOver>(nullptr, Currency(), Context->UserID, -1, &Context->NewTransaction(), &Context->NewDatabase());
            // The job has to be open and the type set before items are added. Anything that throws
            // in this body comes back as the refusal text; an empty text means the roll-over is
            // done.
            dm->OpenJob(sheet);
            dm->SetRollOverType(r.type);
            for (const Item& i : items)
                dm->AddRollOverItem(i.item, QString(), i.warehouse, i.share, i.control, i.quantity);
            // The finished items' serial numbers typed in again as the roll-over gave them, each
            // with the expiry it had.
            for (size_t k = 0; k < items.size(); ++k) {
                // A line without item history has no serial numbers to read. The index k is also
                // the module's index of the item, which holds because the items were added above
                // in this order and none was skipped.
                if (items[k].hist <= 0)
                    continue;
                struct Serial { QString number; TDateTime expiry; Currency quantity; };
                std::vector<Serial> serials;
                for (ExecSQLValues(old, QStringLiteral("select s.SerialNumber, s.ExpiredDate, h.Quantity from SNHistory h join SerialNumbers s on "
                                                       "s.SNID = h.SNID where h.ItemHistId = ? order by h.SNID"),
                                   {items[k].hist});
                     !old.Eof(); old.Next())
                    serials.push_back({CutOffText_(old, 0), CutOffDate(old, 1), old.Fields(2).AsCurrency()});
                old.Close();
                if (serials.empty())
                    continue;
                // Enters the numbers through the serial-number module into the roll-over's own
                // data for this item. This comes before PrepareRollOver, so they are there when
                // the roll-over makes its documents.
                TdmInsertSN sn(nullptr, &Context->NewDatabase(), Context->UserID);
                sn.AttachDetail(dm->ItemSerialNumberData(int(k)));
                for (const Serial& n : serials)
                    sn.AddSerialNumber(QString(), n.number, n.quantity, n.expiry, true, false, false);
            }
            dm->PrepareRollOver(r.type, r.number, project, dept, -1, account, documentNo, when);
            // Runs last because RollOverReference() names the new adjustment only once the
            // roll-over has been made. It adds numbers still missing on the lines and brings over
            // the old expiry.
            if (r.type == 2)
                CutOffCarryAdjustmentSerials(*Context, r.reference, dm->RollOverReference());
        });
        if (refusal.isEmpty()) {
            written = true;
        } else {
            LogError(QStringLiteral("%1 - %2 '%3': %4").arg(CutOffProjectText::STR_ROLL_OVER_FAILED.Text(), CutOffProjectText::STR_JOB_COSTING.Text(),
                                                            r.number, refusal));
            // The module may hold a half-prepared roll-over with items in it. Dropping it keeps
            // those out of the next sheet's roll-over.
            dm.reset();
        }
        return written;
    });
}

// ---------------------------------------------------------------- returned-goods cases

namespace {

// The dates are default values when the old file has none. The id of the old case is not kept,
// because the new file finds a case by its number.
struct TCutOffClaim {
    QString number, itemNo, shipTo, description, phone, problem, serial;
    int customer = 0, templateId = 0;
    TDateTime date, fixed;
};

// Twelve columns in a fixed order that CutOffReadClaim reads by position. They expect the alias r
// for RMA, and stand first in the select of the cases but last in that of the actions.
const char* const CutOffClaimColumns = "r.RMAId, r.RMANo, coalesce(r.CustomerId, 0), r.RMADate, r.ItemNo, r.ShipTo, r.Description, "
                                       "coalesce(r.TemplateId, 0), r.Phone, r.EstFixedDate, r.ProblemDesc, r.SerialNumber";

// first is the position of the case's id in the row: 0 for the steps that read cases, 11 for the
// actions, whose own eleven columns come before. The id itself is passed over, so reading starts
// at first + 1.
TCutOffClaim CutOffReadClaim(const TIBSQL& q, int first)
{
    TCutOffClaim c;
    c.number = CutOffText_(q, first + 1).trimmed();
    c.customer = CutOffInt(q, first + 2);
    c.date = CutOffDate(q, first + 3);
    c.itemNo = CutOffText_(q, first + 4).trimmed();
    c.shipTo = CutOffText_(q, first + 5);
    c.description = CutOffText_(q, first + 6);
    c.templateId = CutOffInt(q, first + 7);
    c.phone = CutOffText_(q, first + 8);
    c.fixed = CutOffDate(q, first + 9);
    c.problem = CutOffText_(q, first + 10);
    c.serial = CutOffText_(q, first + 11);
    return c;
}

// The claim or action module on the new file, without events, its lookups read.
template <class Module>
std::unique_ptr<Module> CutOffReturnsModule(TReffCutOff& context)
{
    // Events are turned off before the data sets are set up. The lookups have to be read before
    // use, as CutOffWriteClaim searches the list of customers they fill.
    auto dm = std::make_unique<Module>(CutOffPrerequisite(context));
    dm->IsRegisterEvent = false;
    dm->SetupDataSets();
    dm->RefreshLookups();
    return dm;
}

std::unique_ptr<TdmCustomerClaim> CutOffClaimModule(TReffCutOff& context) { return CutOffReturnsModule<TdmCustomerClaim>(context); }
std::unique_ptr<TdmRMA> CutOffActionModule(TReffCutOff& context) { return CutOffReturnsModule<TdmRMA>(context); }

// The case written through the claim module; its new id. Dates before the cut-off date are
// raised to it; a customer the new file does not hold active leaves the case without one.
int CutOffWriteClaim(TdmCustomerClaim& dm, const TCutOffClaim& c, const QDate& date, bool withTemplate)
{
    // Catches nothing: the callers wrap it in TryDocument, and after a refusal they make a new
    // module, since this one may hold an unfinished case.
    dm.OpenClaim(-1);
    const auto& customers = dm.Customers();
    if (c.customer > 0 && std::any_of(customers.begin(), customers.end(), [&](const TRMACustomer& r) { return r.ID == c.customer; }))
        dm.SetCustomerID(c.customer);
    dm.SetRMANo(c.number);
    dm.SetRMADate(CutOffRaised(c.date, date));
    // Tested before raising, because CutOffRaised would turn a missing date into the cut-off date
    // and give the case an estimate it never had.
    if (c.fixed.Value() != 0)
        dm.SetEstFixedDate(CutOffRaised(c.fixed, date));
    if (!c.itemNo.isEmpty())
        dm.SetItemNo(c.itemNo);
    dm.SetShipTo(c.shipTo);
    dm.SetDescription(c.description);
    // Only the step that carries cases for their own sake asks for the template. A case made again
    // because an action needs it is written without one.
    if (withTemplate && c.templateId > 0)
        dm.SetTemplateID(c.templateId);
    dm.SetPhone(c.phone);
    dm.SetProblemDesc(c.problem);
    if (!c.serial.isEmpty())
        dm.SetSerialNumber(c.serial);
    dm.SaveData(false);
    // The id is there only after the save, so it is read last; TImport_RMAAction hangs its action
    // on it.
    return dm.Claim().RMAID;
}

// The component lines of the action the module saved, in their order, under their old lines.
void CutOffRememberComponents(TReffCutOff& context, const QString& activityNo, int newAction, const std::vector<int>& oldSeqs)
{
    TIBSQL& q = context.NewSQL();
    std::vector<int> seqs;
    for (ExecSQLValues(q, QStringLiteral("select Seq from RMAComponentUsed where ActionActivityId = ? order by Seq"), {newAction}); !q.Eof(); q.Next())
        seqs.push_back(q.Fields(0).AsInteger());
    q.Close();
    for (size_t k = 0; k < oldSeqs.size() && k < seqs.size(); ++k)
        context.CarriedSalesLines.insert(CutOffComponentKey(activityNo, oldSeqs[k]), seqs[k]);
}

} // namespace

QString CutOffComponentKey(const QString& activityNo, int oldSeq)
{
    // The prefix keeps component lines apart from the "ARInv" and "DO" entries in the same map.
    // Writer and reader both build the key here, so it can be changed in one place.
    return QStringLiteral("RMA|%1|%2").arg(activityNo).arg(oldSeq);
}

namespace {

// What became of an action's copy: its component lines remembered when it was written, else the
// module made afresh for the next action. True when written.
bool CutOffActionCarried(TReffCutOff& context, bool ok, const QString& number, std::unique_ptr<TdmRMA>& dm, const std::vector<int>& oldSeqs)
{
    // The new action's id is taken from the module's header, so this has to run before the module
    // opens another action. A refused action leaves nothing in the map, and lines that bill its
    // components then end as warnings.
    if (ok)
        CutOffRememberComponents(context, number, dm->Header().ActionActivityID, oldSeqs);
    else
        dm = CutOffActionModule(context);
    return ok;
}

// The voucher module of a labour-cost step, made at its first voucher (and again after a
// refusal), with a new voucher open in it.
void CutOffOpenVoucher(TReffCutOff& context, std::unique_ptr<TdmJV>& jv)
{
    // A null pointer means the first voucher or one after a refusal, as the callers reset it then.
    // The options are set before AttachDatabase, and the numbering by bank account is off because
    // the callers give the number themselves.
    if (!jv) {
        jv = std::make_unique<TdmJV>(nullptr, 1, context.UserID, -1, &context.NewTransaction(), &context.NewDatabase());
        jv->IsRegisterEvent = false;
        jv->IsRefreshSubsidiary = false;
        jv->UpdateChange = false;
        jv->NumberByBankAccount = false;
        jv->AttachDatabase();
    }
    jv->OpenVoucher(-1);
}

} // namespace

// With a cut-off on the 31st: a case without actions is carried, one with an action on the 12th
// only is not, and one with actions on the 12th and on the 3rd of the next month is. The case left
// out here is made again by TImport_RMAAction if its action still has components to bill.
void TImport_RMA::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Without an action by the date (an action after the date follows the case), whatever the
    // number of its actions.
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select %1 from RMA r where r.RMADate < ? and (not exists(select 1 from ActionActivity a where a.RMAId = r.RMAId and "
                                "a.EntryDate < ?) or exists(select 1 from ActionActivity a where a.RMAId = r.RMAId and a.EntryDate > ?)) "
                                "order by r.RMADate, r.RMAId")
                     .arg(QLatin1String(CutOffClaimColumns)),
                 {TCutOffPlace::DayAfter, TCutOffPlace::DayAfter, TCutOffPlace::Date});
}

// Needs no look at the actions: a case dated after the date belongs to the new period with or
// without them. It gives the same columns as TImport_RMA, read from position 0.
void TImport_RMAAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select %1 from RMA r where r.RMADate > ? order by r.RMADate, r.RMAId")
                     .arg(QLatin1String(CutOffClaimColumns)),
                 {TCutOffPlace::Date});
}

bool TImport_RMA::ImportRows(TIBSQL& source)
{
    const std::vector<TCutOffClaim> claims = CutOffTakeRows<TCutOffClaim>(source, [](const TIBSQL& r) { return CutOffReadClaim(r, 0); });
    if (claims.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    auto dm = CutOffClaimModule(*Context);
    return CutOffCarryRows(*Context, claims, [&](const TCutOffClaim& c) -> std::optional<bool> {
        bool written = false;
        // A refusal is logged as a warning in this step, not as an error, and the case is then
        // missing in the new file. The claim module is made anew so that the next case starts
        // clean.
        const QString refusal = TryDocument([&] { CutOffWriteClaim(*dm, c, date, true); });
        if (refusal.isEmpty()) {
            written = true;
        } else {
            LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffProjectText::STR_RMA.Text(), c.number, refusal}));
            dm = CutOffClaimModule(*Context);
        }
        return written;
    });
}

// Of a component of 10, a delivery order took 6, and invoices by the date billed 4 of those: 4
// count as used, and the action's copy holds the other 6. An invoice line that bills the component
// directly counts with its whole quantity. The minvalue keeps the billed part from passing what
// was delivered.
void TImport_RMAAction::GetSourceSQL(QString& sql, QVariantList& values)
{
    // One row per component line not all invoiced by the date (or invoiced after it), with what
    // invoices up to the date took of it. Of a delivery order's line only what invoices up to the
    // date billed of it counts: the rest the delivery order's copy carries, linked to the copy of
    // the action, which holds that much more for it. The base quantity is brought back to four
    // decimals before it is divided by the ratio: eight decimals over four would take a scale of
    // twelve, which overflows at some nine million units.
    const QString used = QStringLiteral(
        "coalesce((select sum(iif(coalesce(md.DeliveryOrder, 0) = 1, minvalue(dd.Quantity, cast(coalesce((select sum(x.Quantity * "
        "coalesce(nullif(x.UnitRatio, 0), 1)) from ARInvDet x join ARInv i on i.ARInvoiceId = x.ARInvoiceId where x.DOID = "
        "dd.ARInvoiceId and x.DOSeq = dd.Seq and i.DeliveryOrder = 0 and i.InvoiceDate < ?), 0) as numeric(18,4)) / "
        "coalesce(nullif(dd.UnitRatio, 0), 1)), dd.Quantity)) from ARInvDet dd join ARInv md on dd.ARInvoiceId = md.ARInvoiceId and md.InvoiceDate < ? where "
        "dd.ActionActivityId = d.ActionActivityId and dd.RMAComponentSeq = d.Seq), 0)");
    // The used quantity stands in the text twice, in the columns and in the condition, with two
    // "?" each; the entry date makes the fifth. All five take the same day, so their order doesn't
    // matter. The order by is needed: ImportRows starts a new action whenever the id changes.
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select m.ActionActivityId, m.ActivityNo, m.EntryDate, m.Technician, coalesce(m.ActionType, 0), d.Seq, d.ItemNo, "
                                "d.Quantity, d.Unit, coalesce(d.UnitRatio, 1), cast(%2 as numeric(18,4)), %1 from ActionActivity m join "
                                "RMAComponentUsed d on m.ActionActivityId = d.ActionActivityId join RMA r on m.RMAId = r.RMAId where m.EntryDate < ? "
                                "and d.Quantity > %2 order by m.RMAId, m.ActionActivityId, d.Seq")
                     .arg(QLatin1String(CutOffClaimColumns), used),
                 {TCutOffPlace::DayAfter, TCutOffPlace::DayAfter, TCutOffPlace::DayAfter, TCutOffPlace::DayAfter, TCutOffPlace::DayAfter});
}

bool TImport_RMAAction::ImportRows(TIBSQL& source)
{
    struct Component { int seq; QString item, unit; Currency quantity, ratio, used; };
    struct Action { int id; QString number, technician; TDateTime date; int type; TCutOffClaim claim; std::vector<Component> lines; };
    std::vector<Action> actions;
    for (; !source.Eof(); source.Next()) {
        const int id = source.Fields(0).AsInteger();
        // The rows come sorted by action, so comparing with the last one is enough to gather its
        // components. The action and its case are read from the first of its rows and are the same
        // in the others.
        if (actions.empty() || actions.back().id != id)
            actions.push_back({id, CutOffText_(source, 1).trimmed(), CutOffText_(source, 3), CutOffDate(source, 2), source.Fields(4).AsInteger(),
                               CutOffReadClaim(source, 11), {}});
        actions.back().lines.push_back({source.Fields(5).AsInteger(), CutOffText_(source, 6).trimmed(), CutOffText_(source, 8).trimmed(),
                                        source.Fields(7).AsCurrency(), source.Fields(9).AsCurrency(), source.Fields(10).AsCurrency()});
    }
    source.Close();
    if (actions.empty())
        return false;
    const QDate date = Context->GetCutOffDate();
    // Two modules stay open side by side, one for cases that have to be made and one for the
    // actions. Each is made anew on its own after a refusal.
    auto claims = CutOffClaimModule(*Context);
    auto dm = CutOffActionModule(*Context);
    TIBSQL& q = Context->NewSQL();
    return CutOffCarryRows(*Context, actions, [&](const Action& a) -> std::optional<bool> {
        // The case: the one the new file holds under its number, else made again.
        int claim = SelectInteger(q, QStringLiteral("select coalesce(max(RMAId), 0) from RMA where RMANo = ?"), {a.claim.number});
        q.Close();
        if (claim <= 0) {
            // Written on its own before the action, and without its template. If the case is
            // refused, the action can't hang on anything, so the pass answers false and goes on
            // with the next action.
            const QString refusal = TryDocument([&] { claim = CutOffWriteClaim(*claims, a.claim, date, false); });
            if (!refusal.isEmpty()) {
                LogError(Format(CutOffText::STR_LOG_LINE.Text(), {CutOffProjectText::STR_RMA.Text(), a.claim.number, refusal}));
                claims = CutOffClaimModule(*Context);
                return false;
            }
        }
        std::vector<int> oldSeqs;
        const bool ok = WriteDocument(CutOffProjectText::STR_RMA_ACTION, a.number, [&] {
            // Emptied inside the body, so the list holds just the lines this run of the body
            // appended. CutOffRememberComponents pairs them by position, and a line left from an
            // earlier run would shift them.
            oldSeqs.clear();
            // The case may have been written a moment ago by the other module. The action module
            // has to read its list of open cases again before SetRMAID can name it.
            dm->RefreshOpenClaims();
            dm->OpenAction(-1);
            dm->SetActivityNo(a.number);
            dm->SetRMAID(claim);
            dm->SetEntryDate(CutOffRaised(a.date, date));
            dm->SetTechnician(a.technician);
            // A replacement of the old period moved its stock there: carried, it moves none.
            dm->SetActionType(a.type == TdmRMA::atReplaced ? int(TdmRMA::atCanceled) : a.type);
            for (const Component& c : a.lines) {
                const int i = dm->AppendComponent();
                dm->SetComponentItemNo(i, c.item);
                if (!c.unit.isEmpty())
                    dm->SetComponentUnit(i, c.unit);
                // Carries what is still to be billed: 10 with 4 used gives 6. The select lets in
                // only lines with more than the used quantity, so the result is above 0.
                dm->SetComponentQuantity(i, c.quantity - c.used);
                dm->PostComponent(i);
                oldSeqs.push_back(c.seq);
            }
            dm->SaveData(false);
        });
        return CutOffActionCarried(*Context, ok, a.number, dm, oldSeqs);
    });
}

// Unlike the select for the old period, this gives one row per action and no components, so an
// action without any is carried too. A missing warehouse reads as -1, a missing template or
// adjustment as 0.
void TImport_RMAActionAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select a.ActionActivityId, a.ActivityNo, a.EntryDate, a.Technician, coalesce(a.ActionType, 0), a.ItemNoReplace, "
                                "coalesce(a.StockWHId, -1), coalesce(a.ScrapWHId, -1), (select s.SerialNumber from SerialNumbers s where s.SNID = "
                                "a.SNID), coalesce(a.TemplateId, 0), coalesce(a.ReduceStockId, 0), coalesce(a.AddScrapId, 0), r.RMANo from "
                                "ActionActivity a join RMA r on a.RMAId = r.RMAId where a.EntryDate > ? order by a.EntryDate, a.ActionActivityId"),
                 {TCutOffPlace::Date});
}

bool TImport_RMAActionAfter::ImportRows(TIBSQL& source)
{
    struct Action { int id; QString number, technician, replace, serial, claimNo; TDateTime date; int type, stock, scrap, templateId, reduce, scrapAdj; };
    std::vector<Action> actions;
    for (; !source.Eof(); source.Next())
        actions.push_back({source.Fields(0).AsInteger(), CutOffText_(source, 1).trimmed(), CutOffText_(source, 3), CutOffText_(source, 5).trimmed(),
                           CutOffText_(source, 8).trimmed(), CutOffText_(source, 12).trimmed(), CutOffDate(source, 2), source.Fields(4).AsInteger(),
                           source.Fields(6).AsInteger(), source.Fields(7).AsInteger(), source.Fields(9).AsInteger(), source.Fields(10).AsInteger(),
                           source.Fields(11).AsInteger()});
    source.Close();
    if (actions.empty())
        return false;
    auto dm = CutOffActionModule(*Context);
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    TIBSQL& q = Context->NewSQL();
    return CutOffCarryRows(*Context, actions, [&](const Action& a) -> std::optional<bool> {
        struct Component { int seq; QString item, unit; Currency quantity; };
        // Read for each action with their full quantities, as nothing dated after the date is
        // reduced. The old line numbers are kept, because invoice lines refer to them.
        std::vector<Component> lines;
        for (ExecSQLValues(old, QStringLiteral("select Seq, ItemNo, Unit, Quantity from RMAComponentUsed where ActionActivityId = ? order by Seq"),
                           {a.id});
             !old.Eof(); old.Next())
            lines.push_back({old.Fields(0).AsInteger(), CutOffText_(old, 1).trimmed(), CutOffText_(old, 2).trimmed(), old.Fields(3).AsCurrency()});
        old.Close();
        std::vector<int> oldSeqs;
        const bool ok = WriteDocument(CutOffProjectText::STR_RMA_ACTION, a.number, [&] {
            oldSeqs.clear();
            // The case is looked up by number, so the steps that write the cases have to run
            // before this one. Within this step no case is made.
            const int claim = SelectInteger(q, QStringLiteral("select coalesce(max(RMAId), 0) from RMA where RMANo = ?"), {a.claimNo});
            q.Close();
            dm->RefreshOpenClaims();
            dm->OpenAction(-1);
            dm->SetActivityNo(a.number);
            dm->SetRMAID(claim);
            dm->SetEntryDate(a.date);
            dm->SetTechnician(a.technician);
            // Here the type stays as it was, a replacement included: the action belongs to the new
            // period, so its save moves the stock and makes the adjustments dealt with below.
            dm->SetActionType(a.type);
            if (!a.replace.isEmpty())
                dm->SetItemNoReplace(a.replace);
            dm->SetStockWHID(a.stock);
            dm->SetScrapWHID(a.scrap);
            if (!a.serial.isEmpty())
                dm->SetSerialNumber(a.serial);
            if (a.templateId > 0)
                dm->SetTemplateID(a.templateId);
            for (const Component& c : lines) {
                const int i = dm->AppendComponent();
                dm->SetComponentItemNo(i, c.item);
                if (!c.unit.isEmpty())
                    dm->SetComponentUnit(i, c.unit);
                dm->SetComponentQuantity(i, c.quantity);
                dm->PostComponent(i);
                oldSeqs.push_back(c.seq);
            }
            dm->SaveData(false);
            // The adjustments the save made take the old ones' numbers, unless the new file has
            // those numbers already.
            const std::pair<int, int> adjustments[] = {{a.reduce, dm->Header().ReduceStockID}, {a.scrapAdj, dm->Header().AddScrapID}};
            for (const auto& [oldId, newId] : adjustments) {
                // Either side may have no adjustment, depending on the action's type and
                // warehouses; there is then nothing to rename or to give numbers.
                if (oldId <= 0 || newId <= 0)
                    continue;
                const QString number = SelectText(old, QStringLiteral("select AdjNo from ItemAdj where ItemAdjId = ?"), {oldId}).trimmed();
                old.Close();
                // The text of the old number is looked for among all adjustments of the new file.
                // If it is taken, the new adjustment keeps the number the save gave it. The close
                // after the branch is for the case where the test left q open.
                if (!number.isEmpty() && !SelectExists(q, QStringLiteral("select 1 from ItemAdj where AdjNo = ?"), {number})) {
                    q.Close();
                    ExecSQLValues(q, QStringLiteral("update ItemAdj set AdjNo = ? where ItemAdjId = ?"), {number, newId});
                }
                q.Close();
                // Their serial numbers as the old ones had them, a scrapped number's expiry kept.
                CutOffCarryAdjustmentSerials(*Context, oldId, newId);
            }
        });
        return CutOffActionCarried(*Context, ok, a.number, dm, oldSeqs);
    });
}

void TImport_RMAInvoiceLinks::Execute()
{
    // The invoice and delivery lines after the date that bill components of carried actions, by
    // invoice number and line, pointed at the copies of the actions and their component lines;
    // and so the lines of delivery orders by the date that their copies carry, with what was not
    // billed of them by the date (the actions' copies hold that much for them). A component the
    // new file lacks (its action not carried) or holding another item leaves the line without its
    // link, named among the warnings.
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    // The flag delivery tells a delivery order from an invoice, and before tells a document dated
    // by the date. Both together choose the key in the map and the condition by which the copy is
    // found.
    struct Link { QString invoice; int seq; QString activity; int componentSeq; QString item; bool delivery; bool before; };
    std::vector<Link> links;
    // Invoices are taken only after the date, delivery orders from both periods. An invoice of the
    // old period needs no link, because what it billed was left out of the action's copy. Both
    // values are the cut-off date, the first for the mark and the second for the condition.
    for (ExecSQLValues(old, QStringLiteral("select i.InvoiceNo, d.Seq, a.ActivityNo, d.RMAComponentSeq, d.ItemNo, coalesce(i.DeliveryOrder, 0), "
                                           "iif(i.InvoiceDate > ?, 0, 1) from ARInvDet d join ARInv i on i.ARInvoiceId = d.ARInvoiceId join "
                                           "ActionActivity a on a.ActionActivityId = d.ActionActivityId where i.InvoiceDate > ? or "
                                           "i.DeliveryOrder = 1 order by 1, 2"),
                       {Context->GetCutOffDate(), Context->GetCutOffDate()});
         !old.Eof(); old.Next())
        links.push_back({CutOffText_(old, 0).trimmed(), old.Fields(1).AsInteger(), CutOffText_(old, 2).trimmed(), CutOffInt(old, 3),
                         CutOffText_(old, 4).trimmed(), old.Fields(5).AsInteger() == 1, old.Fields(6).AsInteger() == 1});
    old.Close();
    TIBSQL& q = Context->NewSQL();
    bool changed = false;
    for (const Link& l : links) {
        // The copy of the line: a delivery order's by the date only when its copy carries it.
        const auto line = Context->CarriedSalesLines.constFind(
            QStringLiteral("%1|%2|%3").arg(l.before ? QStringLiteral("DO") : QStringLiteral("ARInv"), l.invoice).arg(l.seq));
        // A delivery-order line of the old period that isn't in the map was not carried, so no
        // line is there to be linked. A later line without an entry goes on, as its copy may have
        // kept its number.
        if (l.before && line == Context->CarriedSalesLines.constEnd())
            continue;
        // The copy of the document, numbering its lines in the order it wrote them; none when
        // the document itself was not carried (that is an error of its own step).
        const int invoice = SelectInteger(q, l.before ? QStringLiteral("select coalesce(max(ARInvoiceId), 0) from ARInv where InvoiceNo = ? and "
                                                                       "InvoiceDate <= ? and coalesce(DeliveryOrder, 0) = ?")
                                                      : QStringLiteral("select coalesce(max(ARInvoiceId), 0) from ARInv where InvoiceNo = ? and "
                                                                       "InvoiceDate > ? and coalesce(DeliveryOrder, 0) = ?"),
                                          {l.invoice, Context->GetCutOffDate(), l.delivery ? 1 : 0});
        q.Close();
        if (invoice <= 0)
            continue;
        const int newLine = line == Context->CarriedSalesLines.constEnd() ? l.seq : *line;
        const auto seq = Context->CarriedSalesLines.constFind(CutOffComponentKey(l.activity, l.componentSeq));
        int action = 0;
        if (seq != Context->CarriedSalesLines.constEnd()) {
            // Needs the component line, the action number and the item to agree. If several
            // actions carry the number, the one with the highest id is taken.
            ExecSQLValues(q, QStringLiteral("select a.ActionActivityId from ActionActivity a join RMAComponentUsed u on u.ActionActivityId = "
                                            "a.ActionActivityId and u.Seq = ? where a.ActivityNo = ? and u.ItemNo = ? order by "
                                            "a.ActionActivityId desc"),
                          {*seq, l.activity, l.item});
            action = q.Eof() ? 0 : q.Fields(0).AsInteger();
            q.Close();
        }
        // Reached when the component isn't in the map as well as when the action found doesn't
        // hold the item. Beyond this point seq is known to be valid, which the update needs.
        if (action <= 0) {
            LogWarning(Format(CutOffText::STR_LOG_LINE.Text(),
                              {(l.delivery ? CutOffText::STR_KIND_DELIVERY_ORDER : CutOffText::STR_KIND_SALES_INVOICE).Text(), l.invoice,
                               Format(CutOffText::STR_LINK_NOT_FOUND.Text(),
                                      {CutOffProjectText::STR_RMA_ACTION.Text(), l.activity, QString::number(l.componentSeq)})}));
            continue;
        }
        ExecSQLValues(q, QStringLiteral("update ARInvDet set ActionActivityId = ?, RMAComponentSeq = ? where ARInvoiceId = ? and Seq = ? and "
                                        "ItemNo = ?"),
                      {action, *seq, invoice, newLine, l.item});
        q.Close();
        changed = true;
    }
    // Without a changed line there is nothing to commit. When the run doesn't commit step by step,
    // the changes stay in the open transaction for the run to settle.
    if (changed && Context->CommitEachStep)
        TReffCutOff::CommitAndRestart(Context->NewTransaction());
}

// ---------------------------------------------------------------- contractor projects

QString CutOffOpenProjectCondition(const QString& alias)
{
    // Holds four "?", all for the cut-off date. The alias must be none of m, a, d, b and e: inside
    // the exists() such a name would mean the inner table, and the condition would compare it with
    // itself. TImport_MIU therefore calls its own table u. A purchase counts only when its item is
    // in the project's budget.
    return QStringLiteral("%1.TypeOfProject = 1 and (coalesce(%1.Finished, 0) = 0 or "
                          "exists(select 1 from MatInUsed m where m.ProjectId = %1.ProjectId and m.UsedDate > ?) or exists(select 1 from ARInv "
                          "a where a.ProjectId = %1.ProjectId and a.InvoiceDate > ?) or exists(select 1 from APItmDet d join APInv m on "
                          "d.APInvoiceId = m.APInvoiceId join ProjectBudgetItem b on b.Id = d.ProjectId and d.ItemNo = b.ItemNo where "
                          "d.ProjectId = %1.ProjectId and m.InvoiceDate > ?) or exists(select 1 from ProjectEnding e where e.ProjectId = %1.ProjectId "
                          "and e.EndingDate > ?))").arg(alias);
}

QString CutOffOpenProjectsSQL()
{
    // The condition is used with its default alias, so Project must be called p here. Whoever runs
    // this text has to bind the cut-off date four times.
    return QStringLiteral("select p.ProjectId, p.ProjectNo, p.ProjectName, coalesce(p.FixedRAB, 0), p.ServicePC, p.ServiceAmount, "
                          "p.RoundedAmount, p.OtherAmount from Project p where %1 order by p.ProjectId").arg(CutOffOpenProjectCondition());
}

template <class Base>
void TImportOpenProjects<Base>::GetSourceSQL(QString& sql, QVariantList& values)
{
    // The base is a template parameter, so Context has to be reached through this; a bare name
    // would not be looked up in the base.
    CutOffSource(*this->Context, sql, values, CutOffOpenProjectsSQL(),
                 {TCutOffPlace::Date, TCutOffPlace::Date, TCutOffPlace::Date, TCutOffPlace::Date});
}

template <class Base>
bool TImportOpenProjects<Base>::ImportRows(TIBSQL& source)
{
    // Steps built on this template write just ImportProjects. They get the open projects in the
    // order of their ids, with the source already closed.
    return ImportProjects(CutOffTakeProjects(source));
}

// The bodies stand in this source file, so the compiler makes them only for the bases named here.
// A step on another base needs its own line, or it won't link.
template class TImportOpenProjects<TImportNonThread>;
template class TImportOpenProjects<TImportTx>;
template class TImportOpenProjects<TImport_ARInv>;

// The project's row is already in the new file, copied under its own id, so this opens and fills
// it instead of making one. Surveys, bills, materials and endings build on the jobs, terms and
// budget written here and have to come later.
bool TImport_MasterProject::ImportProjects(const std::vector<TCutOffProject>& projects)
{
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    return CutOffCarryRows(*Context, projects, [&](const TCutOffProject& p) -> std::optional<bool> {
        // The terms are read before the module opens, because TakeCarried below uses the same
        // statement on the old file.
        struct Term { Currency job, bill; };
        std::vector<Term> terms;
        for (ExecSQLValues(old, QStringLiteral("select JobPercentage, BillPercentage from ProjectPayment where Id = ? order by Seq"), {p.id});
             !old.Eof(); old.Next())
            terms.push_back({old.Fields(0).AsCurrency(), old.Fields(1).AsCurrency()});
        old.Close();
        return WriteDocument(CutOffText::STR_KIND_CONTRACTOR_PROJECT, p.number, [&] {
            TdmContractorProject dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), p.id, Context->UserID, 1);
            dm.SetRegisterEvents(false);
            // The accounts are the project's own: none becomes the company's default.
            dm.OnGetToContinue = [](QObject*, const QString&) { return false; };
            dm.SetupDataSets();
            // A key other than the one asked for means the module didn't find the project. The
            // exception refuses it here, before the structure is written to a wrong row.
            if (dm.CurrentKey() != p.id)
                throw Exception(Format(CutOffText::STR_NOT_FOUND.Text(), {CutOffText::STR_KIND_CONTRACTOR_PROJECT.Text()}));
            dm.Rab().TakeCarried(old, p.id);
            old.Close();
            // A material or budget line in a unit its item no longer has keeps it: the unit is put
            // on the item for the run, as the copied documents' units are.
            for (const TRabLine& l : dm.Rab().Lines())
                for (const TRabMaterial& m : l.Materials)
                    FitItemUnit(*Context, m.ItemNo.trimmed(), m.Unit.trimmed(), m.UnitRatio);
            for (const TBudgetMaterial& b : dm.Rab().BudgetMaterials())
                FitItemUnit(*Context, b.ItemNo.trimmed(), b.Unit.trimmed(), b.UnitRatio);
            // Puts the row in edit mode before its fields are set. The amounts of the old file are
            // written after the structure has been taken over, so they are what the save finds.
            dm.EnsureProjectEdit();
            auto* d = dm.DataSet();
            d->FieldByName(QStringLiteral("SERVICEPC"))->SetAsString(p.servicePC);
            d->FieldByName(QStringLiteral("SERVICEAMOUNT"))->SetAsCurrency(p.service);
            d->FieldByName(QStringLiteral("OTHERAMOUNT"))->SetAsCurrency(p.other);
            d->FieldByName(QStringLiteral("ROUNDEDAMOUNT"))->SetAsCurrency(p.rounded);
            d->FieldByName(QStringLiteral("FIXEDRAB"))->SetAsInteger(p.fixed);
            // Deletes from the front until none is left, so terms the module already shows don't
            // stand beside the carried ones. The new ones follow in the old order, which matters
            // because bills name their term by its number.
            while (!dm.Terms().isEmpty())
                dm.DeleteTerm(0);
            for (const Term& t : terms)
                dm.AddTerm(t.job, t.bill);
            dm.SaveData(false);
        });
    });
}

bool TImport_Survey::ImportProjects(const std::vector<TCutOffProject>& projects)
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    struct Survey { int id; QString number, surveyor, description; TDateTime date; std::vector<std::pair<int, Currency>> progress; };
    // Writes one survey with a module of its own. With summary, it stands for the surveys up to
    // the date together and is dated at the cut-off date; otherwise it is the copy of a single
    // survey with its own date.
    const auto write = [&](const Survey& s, int project, bool summary) {
        TdmProjectSurvey dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, project, Context->UserID, false);
        dm.ConnectDatabase();
        dm.OpenSurvey(-1);
        dm.SetSurveyNo(s.number);
        dm.SetSurveyDate(summary ? TDateTime::FromQDate(date) : CutOffRaised(s.date, date));
        dm.SetSurveyor(s.surveyor);
        dm.SetDescription(s.description);
        // The project comes before the progress, as setting it makes the lines. The progress is
        // put on lines of type 1 with the same job id; a job that has no line in the new file is
        // passed over.
        dm.SetProjectID(project);
        // Setting the project filled the lines from its jobs in the new file.
        for (const auto& [job, progress] : s.progress)
            for (int row = 0; row < int(dm.Lines.size()); ++row)
                if (dm.Lines[size_t(row)].ProjectJobId == job && dm.Lines[size_t(row)].LineType == 1)
                    dm.SetLineProgress(row, progress);
        dm.SaveData(false);
    };
    return CutOffCarryRows(*Context, projects, [&](const TCutOffProject& p) -> std::optional<bool> {
        bool written = false;
        std::vector<Survey> surveys;
        // The latest survey by the date gives its number; each job its highest progress by then.
        ExecSQLValues(old, QStringLiteral("select first 1 Id, SurveyNo, Surveyor, Description, SurveyDate from ProjectSurvey where ProjectId = ? "
                                          "and SurveyDate < ? order by SurveyDate desc, Id desc"),
                      {p.id, DayAfter(date)});
        if (!old.Eof())
            surveys.push_back({-1, CutOffText_(old, 1).trimmed(), CutOffText_(old, 2), CutOffText_(old, 3), CutOffDate(old, 4), {}});
        old.Close();
        if (!surveys.empty()) {
            // A job surveyed at 40, then at 70 and last at 65 is carried at 70. Jobs missing from
            // the latest survey are included, since the maximum runs over all surveys of the
            // project by the date.
            for (ExecSQLValues(old, QStringLiteral("select d.JobId, max(d.Progress) from ProjectSurveyDet d join ProjectSurvey m on d.Id = m.Id "
                                                   "and m.ProjectId = ? and m.SurveyDate < ? group by d.JobId"),
                               {p.id, DayAfter(date)});
                 !old.Eof(); old.Next())
                surveys.back().progress.push_back({CutOffInt(old, 0), old.Fields(1).AsCurrency()});
            old.Close();
        }
        // The headers are read whole before their lines, because one statement can't hold both
        // results open. Sorting by date and id keeps the order in which progress was reported.
        std::vector<Survey> after;
        for (ExecSQLValues(old, QStringLiteral("select Id, SurveyNo, Surveyor, Description, SurveyDate from ProjectSurvey where ProjectId = ? "
                                               "and SurveyDate > ? order by SurveyDate, Id"),
                           {p.id, date});
             !old.Eof(); old.Next())
            after.push_back({old.Fields(0).AsInteger(), CutOffText_(old, 1).trimmed(), CutOffText_(old, 2), CutOffText_(old, 3), CutOffDate(old, 4),
                             {}});
        old.Close();
        for (Survey& s : after) {
            for (ExecSQLValues(old, QStringLiteral("select JobId, Progress from ProjectSurveyDet where Id = ? order by Seq"), {s.id}); !old.Eof();
                 old.Next())
                s.progress.push_back({CutOffInt(old, 0), old.Fields(1).AsCurrency()});
            old.Close();
        }
        // A project without a survey by the date gets no summary, and its later surveys are still
        // copied. A refusal names the project here, as the survey stands for the project's whole
        // old period.
        if (!surveys.empty()) {
            const QString refusal = TryDocument([&] { write(surveys.front(), p.id, true); });
            if (refusal.isEmpty())
                written = true;
            else
                LogError(QStringLiteral("%1 '%2(%3)': %4").arg(CutOffProjectText::STR_PROJECT_SURVEY.Text(), p.number, p.name, refusal));
        }
        for (const Survey& s : after)
            written |= WriteDocument(CutOffProjectText::STR_PROJECT_SURVEY, s.number, [&] { write(s, p.id, false); });
        return written;
    });
}

// Takes endings of both periods. ImportRows decides by the state of the project in the new file,
// so this step has to follow TImport_MasterProject.
void TImport_ProjectEnding::GetSourceSQL(QString& sql, QVariantList& values)
{
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select e.ProjectId, e.EndingDate, e.Description from ProjectEnding e order by e.EndingDate, e.Id"),
                 {});
}

bool TImport_ProjectEnding::ImportRows(TIBSQL& source)
{
    struct Ending { int project; TDateTime date; QString description; };
    const std::vector<Ending> endings = CutOffTakeRows<Ending>(source, [](const TIBSQL& r) {
        return Ending{r.Fields(0).AsInteger(), CutOffDate(r, 1), CutOffText_(r, 2)};
    });
    TIBSQL& q = Context->NewSQL();
    return CutOffCarryRows(*Context, endings, [&](const Ending& e) -> std::optional<bool> {
        // Only a contractor project whose structure the run carried, once: one finished by the
        // date with nothing after it becomes a general project at the end of the run.
        ExecSQLValues(q, QStringLiteral("select coalesce(p.TypeOfProject, 0), p.ProjectNo, (select count(*) from ProjectEnding x where x.ProjectId = "
                                        "p.ProjectId) + iif(exists(select 1 from ProjectJob j where j.ProjectId = p.ProjectId) or exists(select 1 "
                                        "from ProjectPayment t where t.Id = p.ProjectId), 0, 1) from Project p where p.ProjectId = ?"),
                      {e.project});
        // The third column must be 0: it counts the endings already there and adds 1 if the
        // project has neither jobs nor terms. A carried project without an ending gives 0 and is
        // written; its second ending finds 1, and a project without structure gives 0 + 1, so both
        // are left alone.
        const bool contractor = !q.Eof() && q.Fields(0).AsInteger() == 1 && q.Fields(2).AsInteger() == 0;
        const QString number = q.Eof() ? QString() : CutOffText_(q, 1).trimmed();
        q.Close();
        if (!contractor)
            return std::nullopt;
        return WriteDocument(CutOffProjectText::STR_PROJECT_ENDING, number, [&] {
            // The ending keeps its date, and the project is set after date and description. A
            // module of its own for each ending leaves nothing behind after a refusal.
            TdmProjectEnding dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, e.project, Context->UserID, false);
            dm.ConnectDatabase();
            dm.OpenEnding(-1);
            dm.SetEndingDate(e.date);
            dm.SetDescription(e.description);
            dm.SetProjectID(e.project);
            dm.SaveData(false);
        });
    });
}

// ---------------------------------------------------------------- labour-cost payments

bool TImport_ProjectPayment::ImportProjects(const std::vector<TCutOffProject>& projects)
{
    const QDate date = Context->GetCutOffDate();
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    TIBSQL& q = Context->NewSQL();
    std::unique_ptr<TdmJV> jv;
    // Counts the vouchers of this step for MakeCutOffNumber, so the number search goes on from
    // project to project.
    int counter = 0;
    return CutOffCarryRows(*Context, projects, [&](const TCutOffProject& p) -> std::optional<bool> {
        bool written = false;
        struct Line { QString account; Currency amount, prime; QVariant person; };
        std::vector<Line> lines;
        // One line per account and person with what the project's payments left there by the date.
        // Payments that cancel out are dropped: 300 and -300 on the same account and person give
        // no line. The sort puts the largest amounts first.
        for (ExecSQLValues(old, QStringLiteral("select sum(d.GLAmount), sum(d.PrimeAmount), d.GLAccount, d.Subsidiary from JV j join JVDet d on "
                                               "j.JVId = d.JVId and d.ProjectId = ? where j.TransType = 'PRJ' and j.TransDate < ? group by "
                                               "d.GLAccount, d.Subsidiary having sum(d.GLAmount) <> 0 order by 1 desc"),
                           {p.id, DayAfter(date)});
             !old.Eof(); old.Next())
            lines.push_back({CutOffText_(old, 2).trimmed(), old.Fields(0).AsCurrency(), old.Fields(1).AsCurrency(),
                             old.Fields(3).IsNull() ? QVariant() : QVariant(old.Fields(3).AsInteger())});
        old.Close();
        // Projects that left no balance give no voucher, and the progress doesn't move for them.
        // The expense pairs below are written only along with a balance.
        if (lines.empty())
            return std::nullopt;
        // What each expense account took for the project, as a pair that adds nothing.
        const QString pdp = SelectText(old, QStringLiteral("select coalesce(PDPAccount, '') from Project where ProjectId = ?"), {p.id}).trimmed();
        old.Close();
        std::vector<Line> pairs;
        // Takes the positive amounts alone, without those on the project's own PDP account. An
        // account that took 500 and gave back 500 has no line above but is found here with 500.
        for (ExecSQLValues(old, QStringLiteral("select sum(d.GLAmount), d.GLAccount, d.Subsidiary from JV j join JVDet d on j.JVId = d.JVId and "
                                               "d.ProjectId = ? and d.GLAmount > 0 and d.GLAccount <> ? where j.TransType = 'PRJ' and "
                                               "j.TransDate < ? group by d.GLAccount, d.Subsidiary order by 2"),
                           {p.id, pdp, DayAfter(date)});
             !old.Eof(); old.Next())
            pairs.push_back({CutOffText_(old, 1).trimmed(), old.Fields(0).AsCurrency(), old.Fields(0).AsCurrency(),
                             old.Fields(2).IsNull() ? QVariant() : QVariant(old.Fields(2).AsInteger())});
        old.Close();
        const QString description = Format(CutOffProjectText::STR_LABOUR_COST_PAYMENT_OF.Text(), {p.name}).left(80);
        const QString refusal = TryDocument([&] {
            CutOffOpenVoucher(*Context, jv);
            // Given twice, through SetVoucherNo and in the field, so that the module and the row
            // it saves agree. The number is made inside the body, so an error in finding one is a
            // refusal like any other.
            const QString number = MakeCutOffNumber(QStringLiteral("JV"), QStringLiteral("JVNumber"), counter);
            jv->SetVoucherNo(number);
            jv->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(number);
            jv->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(TDateTime::FromQDate(date));
            jv->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(description);
            jv->tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("PRJ"));
            Currency sum;
            // The rate is 1 while amount and prime amount are given separately, so a sum over
            // vouchers at different rates needs no common rate. Each line carries the project, the
            // one on the equity included, and sum follows the amounts.
            const auto add = [&](const QString& account, Currency amount, Currency prime, const QVariant& person) {
                TDataSet& d = jv->tblJVDet;
                d.Append();
                d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(account);
                d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(Currency(1));
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(prime);
                d.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(amount);
                d.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(p.id);
                if (!person.isNull())
                    d.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(person.toInt());
                d.Post();
                sum += amount;
            };
            for (const Line& l : lines)
                add(l.account, l.amount, l.prime, l.person);
            // For 500 on an expense account two lines are written, 500 and -500. The balance stays
            // what the first loop made it, while the positive side of the account still shows 500
            // for the project.
            for (const Line& l : pairs) {
                add(l.account, l.amount, l.amount, l.person);
                add(l.account, -l.amount, -l.amount, l.person);
            }
            // The voucher must come to 0: lines of 700 and -450 leave 250, so the equity gets
            // -250. The sum is compared after the pairs, which add nothing to it.
            if (sum != Currency()) {
                const QString equity = GetOpeningBalanceEquity(q);
                q.Close();
                add(equity, -sum, -sum, QVariant());
            }
            jv->Save();
        });
        if (refusal.isEmpty()) {
            written = true;
        } else {
            LogError(QStringLiteral("%1 : %2").arg(description, refusal));
            // The rows appended so far are still in the module. Dropping it makes
            // CutOffOpenVoucher build a new one for the next project.
            jv.reset();
        }
        return written;
    });
}

void TImport_ProjectPaymentAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Copies whole vouchers, not a project's share of them, so the open projects play no part
    // here. A voucher that names several projects comes over once.
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select JVId, JVNumber, TransDate, TransDescription, Source, coalesce(TemplateId, 0) from JV j where j.TransType = 'PRJ' "
                                "and j.TransDate > ? order by j.TransDate, j.JVId"),
                 {TCutOffPlace::Date});
}

bool TImport_ProjectPaymentAfter::ImportRows(TIBSQL& source)
{
    struct Voucher { int id; QString number; TDateTime date; QString description, source; int templateId; };
    const std::vector<Voucher> vouchers = CutOffTakeRows<Voucher>(source, [](const TIBSQL& r) {
        return Voucher{r.Fields(0).AsInteger(), CutOffText_(r, 1).trimmed(), CutOffDate(r, 2), CutOffText_(r, 3), CutOffText_(r, 4).trimmed(),
                       r.Fields(5).AsInteger()};
    });
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    std::unique_ptr<TdmJV> jv;
    return CutOffCarryRows(*Context, vouchers, [&](const Voucher& v) -> std::optional<bool> {
        struct Line { QString account, memo; Currency amount, prime, rate; QVariant person, dept, project; TDateTime txDate; };
        std::vector<Line> lines;
        // Keeps null apart from 0, so the fields for person, department and project are left unset
        // below when the old line had none.
        const auto opt = [&old](int i) { return old.Fields(i).IsNull() ? QVariant() : QVariant(old.Fields(i).AsInteger()); };
        for (ExecSQLValues(old, QStringLiteral("select GLAccount, Description, GLAmount, PrimeAmount, coalesce(Rate, 1), Subsidiary, DeptId, "
                                               "ProjectId, TxDate from JVDet where JVId = ? order by Seq"),
                           {v.id});
             !old.Eof(); old.Next())
            lines.push_back({CutOffText_(old, 0).trimmed(), CutOffText_(old, 1), old.Fields(2).AsCurrency(), old.Fields(3).AsCurrency(),
                             old.Fields(4).AsCurrency(), opt(5), opt(6), opt(7), CutOffDate(old, 8)});
        old.Close();
        const bool ok = WriteDocument(CutOffProjectText::STR_PROJECT_EXPENSE_PAYMENT, v.number, [&] {
            CutOffOpenVoucher(*Context, jv);
            jv->SetVoucherNo(v.number);
            jv->tblJV.FieldByName(QStringLiteral("JVNUMBER"))->SetAsString(v.number);
            jv->tblJV.FieldByName(QStringLiteral("TRANSDATE"))->SetAsDateTime(v.date);
            jv->tblJV.FieldByName(QStringLiteral("TRANSDESCRIPTION"))->SetAsString(v.description);
            jv->tblJV.FieldByName(QStringLiteral("TRANSTYPE"))->SetAsString(QStringLiteral("PRJ"));
            if (!v.source.isEmpty())
                jv->tblJV.FieldByName(QStringLiteral("SOURCE"))->SetAsString(v.source);
            if (v.templateId > 0)
                jv->tblJV.FieldByName(QStringLiteral("TEMPLATEID"))->SetAsInteger(v.templateId);
            // Account, rate and both amounts are copied as they stood, and no balancing line is
            // added: the voucher is taken with all its lines, so it balances as the old one did.
            for (const Line& l : lines) {
                TDataSet& d = jv->tblJVDet;
                d.Append();
                d.FieldByName(QStringLiteral("GLACCOUNT"))->SetAsString(l.account);
                d.FieldByName(QStringLiteral("RATE"))->SetAsCurrency(l.rate);
                d.FieldByName(QStringLiteral("PRIMEAMOUNT"))->SetAsCurrency(l.prime);
                d.FieldByName(QStringLiteral("GLAMOUNT"))->SetAsCurrency(l.amount);
                if (!l.memo.isEmpty())
                    d.FieldByName(QStringLiteral("DESCRIPTION"))->SetAsString(l.memo);
                if (!l.person.isNull())
                    d.FieldByName(QStringLiteral("SUBSIDIARY"))->SetAsInteger(l.person.toInt());
                if (!l.dept.isNull())
                    d.FieldByName(QStringLiteral("DEPTID"))->SetAsInteger(l.dept.toInt());
                if (!l.project.isNull())
                    d.FieldByName(QStringLiteral("PROJECTID"))->SetAsInteger(l.project.toInt());
                d.Post();
            }
            jv->Save();
        });
        if (!ok)
            jv.reset();
        return ok;
    });
}

// ---------------------------------------------------------------- project bills

const TResString& TImport_Bill::Caption() const
{
    // Names the kind of document in this step's messages, so a project's bill is reported as the
    // sales invoice it is.
    return CutOffText::STR_KIND_SALES_INVOICE;
}

// Works for bills of both periods. Those of the old period first hand back the stock they took and
// are remembered for the receipt that settles them; later ones are copied with their effect on
// stock.
bool TImport_Bill::ImportProjects(const std::vector<TCutOffProject>& projects)
{
    const QDate date = Context->GetCutOffDate();
    const bool oldPeriod = OldPeriod();
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    struct Line { QString item, description, unit, taxCodes, discount; Currency quantity, ratio, price, cost; int warehouse; bool stock;
                  int hist; std::vector<TCarriedSerial> serials; };
    struct Bill { TCutOffInvoiceSource s; int term; Currency cogs; std::vector<Line> lines; std::vector<TCutOffDPUse> uses; };
    return CutOffCarryRows(*Context, projects, [&](const TCutOffProject& p) -> std::optional<bool> {
        bool written = false;
        std::vector<Bill> bills;
        // Only bills that belong to a payment term are taken, not other invoices of the project or
        // delivery orders. The comparison sign and its value change together: "<" with the day
        // after for the old period, ">" with the date for the later one.
        for (ExecSQLValues(old, QStringLiteral("select a.ARInvoiceId, a.InvoiceNo, a.CustomerId, coalesce(c.CurrencyId, 0), a.InvoiceDate, "
                                               "coalesce(a.SalesmanId, 0), coalesce(a.WarehouseId, -1), a.Description, coalesce(a.Rate, 1), "
                                               "coalesce(a.FiscalRate, 1), coalesce(a.TermsId, 0), a.PurchaseOrderNo, a.ShipTo1, a.ShipTo2, "
                                               "a.ShipTo3, a.ShipTo4, a.ShipTo5, coalesce(a.ShipVia, 0), a.FOB, coalesce(a.TemplateId, 0), "
                                               "a.ARAccount, coalesce(a.CustomerIsTaxable, 0), coalesce(a.Tax1Id, 0), coalesce(a.Tax2Id, 0), "
                                               "coalesce(a.InclusiveTax, 0), a.TaxFormNumber, a.ShipDate, a.TaxDate, a.ProjectPmtSeq, "
                                               "coalesce(a.CogsAmount, 0) from ARInv a join PersonData c on a.CustomerId = c.Id where "
                                               "a.InvoiceDate %1 ? and a.ProjectId = ? and a.ProjectPmtSeq is not null and a.DeliveryOrder = 0 "
                                               "order by a.ProjectPmtSeq, a.ARInvoiceId")
                               .arg(oldPeriod ? QLatin1String("<") : QLatin1String(">")),
                           {oldPeriod ? DayAfter(date) : date, p.id});
             !old.Eof(); old.Next()) {
            Bill b;
            TCutOffInvoiceSource& s = b.s;
            s.OldId = old.Fields(0).AsInteger();
            s.InvoiceNo = CutOffText_(old, 1).trimmed();
            s.CustomerId = old.Fields(2).AsInteger();
            s.CurrencyId = old.Fields(3).AsInteger();
            s.InvoiceDate = old.Fields(4).AsDateTime().ToQDate();
            s.SalesmanId = old.Fields(5).AsInteger();
            s.WarehouseId = old.Fields(6).AsInteger();
            s.Description = CutOffText_(old, 7);
            s.Rate = old.Fields(8).AsCurrency();
            s.FiscalRate = old.Fields(9).AsCurrency();
            s.TermsId = old.Fields(10).AsInteger();
            s.PurchaseOrderNo = CutOffText_(old, 11);
            // The five lines of the address are columns 12 to 16, which puts ShipVia at 17. A
            // column added to the select shifts all reads that follow it.
            for (int i = 0; i < 5; ++i)
                s.ShipTo[i] = CutOffText_(old, 12 + i);
            s.ShipVia = old.Fields(17).AsInteger();
            s.FOB = CutOffText_(old, 18);
            s.TemplateId = old.Fields(19).AsInteger();
            s.ARAccount = CutOffText_(old, 20).trimmed();
            s.CustomerIsTaxable = old.Fields(21).AsInteger() != 0;
            s.Tax1Id = old.Fields(22).AsInteger();
            s.Tax2Id = old.Fields(23).AsInteger();
            s.InclusiveTax = old.Fields(24).AsInteger() != 0;
            s.TaxFormNumber = CutOffText_(old, 25);
            // A missing date becomes an invalid QDate, and the invoice is told by isValid()
            // further down whether there is one.
            s.ShipDate = old.Fields(26).IsNull() ? QDate() : old.Fields(26).AsDateTime().ToQDate();
            s.TaxDate = old.Fields(27).IsNull() ? QDate() : old.Fields(27).AsDateTime().ToQDate();
            b.term = old.Fields(28).AsInteger();
            b.cogs = old.Fields(29).AsCurrency();
            bills.push_back(b);
        }
        old.Close();
        for (Bill& b : bills) {
            // Its lines as they were, those of stock items with their warehouse and what they cost.
            for (ExecSQLValues(old, QStringLiteral("select d.ItemNo, d.ItemOvDesc, d.ItemUnit, d.TaxCodes, d.ItemDiscPC, d.Quantity, "
                                                   "coalesce(nullif(d.UnitRatio, 0), 1), d.BrutoUnitPrice, coalesce((select c.Cost from "
                                                   "Get_CostItemJC(d.ItemHistId, 1) c), 0), coalesce(d.WarehouseId, -1), iif(i.ItemType = 0, 1, 0), "
                                                   "coalesce(d.ItemHistId, 0) from ARInvDet d join Item i on d.ItemNo = i.ItemNo where "
                                                   "d.ARInvoiceId = ? order by d.Seq"),
                               {b.s.OldId});
                 !old.Eof(); old.Next())
                b.lines.push_back({CutOffText_(old, 0).trimmed(), CutOffText_(old, 1), CutOffText_(old, 2).trimmed(), CutOffText_(old, 3).trimmed(),
                                   CutOffText_(old, 4).trimmed(), old.Fields(5).AsCurrency(), old.Fields(6).AsCurrency(),
                                   old.Fields(7).AsCurrency(), old.Fields(8).AsCurrency(), old.Fields(9).AsInteger(),
                                   old.Fields(10).AsInteger() == 1, old.Fields(11).AsInteger(), {}});
            old.Close();
            // The serial numbers each stock line took out.
            for (Line& l : b.lines)
                if (l.stock)
                    l.serials = CutOffLineSerials(old, l.hist);
            // The rank counts the down-payment lines, those of item "-1", that stand before the
            // used one in its invoice. Column 4, the line number, is read ahead of column 3, the
            // amount, because the struct holds them in that order.
            for (ExecSQLValues(old, QStringLiteral("select m.InvoiceNo, m.CustomerId, (select count(*) from ARInvDet x where x.ARInvoiceId = "
                                                   "u.DPId and x.ItemNo = '-1' and x.Seq < u.DPSeq), u.BrutoUnitPrice, u.DPSeq from ARDPDet u join ARInv m "
                                                   "on m.ARInvoiceId = u.DPId where u.ARInvoiceId = ? order by u.Seq"),
                               {b.s.OldId});
                 !old.Eof(); old.Next())
                b.uses.push_back({CutOffText_(old, 0).trimmed(), old.Fields(1).AsInteger(), old.Fields(2).AsInteger(), old.Fields(4).AsInteger(),
                                  old.Fields(3).AsCurrency()});
            old.Close();
        }
        for (const Bill& b : bills) {
            const TCutOffInvoiceSource& s = b.s;
            // The number may be used by several customers, so both are compared. A bill that is
            // already there is left as it is, and the pass goes on with the project's next bill.
            if (FindExistingInvoice(s.InvoiceNo, s.CustomerId) >= 0) {
                LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {Caption().Text(), s.InvoiceNo, CutOffText::STR_ALREADY_IN_NEW_FILE.Text()}));
                continue;
            }
            QStringList missing;
            const QString refusal = TryDocument([&] {
                missing.clear();
                // Comes before the invoice is opened, so the stock is there when the copy takes
                // it. Quantities go back in base units: 2 boxes at 12 are 24. The serial lists
                // belong to the bill's lines, which outlive the call.
                if (oldPeriod) {
                    std::vector<TCutOffBackLine> back;
                    for (const Line& l : b.lines)
                        if (l.stock)
                            back.push_back({l.item, l.warehouse, l.quantity * l.ratio, l.cost, &l.serials});
                    if (!back.empty())
                        CutOffHandBack(*this, *Context, FBackCounter, Format(CutOffProjectText::STR_BILL_BACK.Text(), {s.InvoiceNo}), back);
                }
                TdmARInvoice& dm = Module();
                OpenCarriedInvoice(dm, s);
                // Taxes are set only for a taxable customer, and before the lines, whose tax codes
                // are given further down.
                dm.SetCustomerIsTaxable(s.CustomerIsTaxable);
                if (s.CustomerIsTaxable)
                    dm.SetTaxes(s.Tax1Id, s.Tax2Id);
                dm.SetInclusiveTax(s.InclusiveTax);
                dm.SetTaxFormNumber(s.TaxFormNumber);
                // Dates before the cut-off date are raised to it. An invalid QDate sorts before
                // any valid one, so max() gives the cut-off date for it, while the first argument
                // says that there is no date.
                dm.SetShipDate(s.ShipDate.isValid(), TDateTime::FromQDate(std::max(s.ShipDate, date)));
                dm.SetTaxDate(s.TaxDate.isValid(), TDateTime::FromQDate(std::max(s.TaxDate, date)));
                // The project has to be known before its term. Choosing the term makes the module
                // propose lines, and the matching that follows works on these.
                dm.SetProjectID(p.id);
                dm.SetProjectPmtSeq(b.term);
                // The bill's own lines: the line the term proposed takes the first of its item,
                // what the term proposed beyond them goes.
                std::vector<bool> kept(size_t(dm.LineCount()), false);
                // One entry per old line: the index of the proposed line it takes over, or -1 when
                // it has to be appended. A proposed line is given away once, so two old lines of
                // the same item need two proposals or one is appended.
                std::vector<int> rows;
                for (const Line& l : b.lines) {
                    int i = -1;
                    for (int k = 0; k < int(kept.size()); ++k)
                        if (!kept[size_t(k)] && dm.Line(k).ItemNo == l.item) {
                            i = k;
                            kept[size_t(k)] = true;
                            break;
                        }
                    rows.push_back(i);
                }
                // Goes backwards so that the indexes still to be looked at stay valid, and lowers
                // the remembered ones behind a deleted line. With X and A proposed and a bill of A
                // alone, the row is 1; deleting X at 0 makes it 0.
                for (int k = int(kept.size()) - 1; k >= 0; --k)
                    if (!kept[size_t(k)]) {
                        dm.DeleteLine(k);
                        for (int& r : rows)
                            if (r > k)
                                --r;
                    }
                for (size_t n = 0; n < b.lines.size(); ++n) {
                    const Line& l = b.lines[n];
                    // Appended lines come at the end, so they don't move the rows found above.
                    // Price and discount are set after item, unit and quantity, so that the bill's
                    // own figures stand over anything proposed.
                    const int i = rows[n] >= 0 ? rows[n] : dm.AppendLine(l.item);
                    if (l.stock && l.warehouse >= 0)
                        dm.SetLineWarehouseID(i, l.warehouse);
                    if (!l.unit.isEmpty() && l.unit != dm.Line(i).ItemUnit)
                        dm.SetLineUnit(i, l.unit);
                    dm.SetLineQuantity(i, l.quantity);
                    if (!l.description.isEmpty())
                        dm.SetLineDescription(i, l.description);
                    dm.SetLineTaxCodes(i, l.taxCodes);
                    dm.SetLinePrice(i, l.price);
                    dm.SetLineDiscount(i, l.discount);
                    // The serial numbers it took out, as the invoice's own entry keeps them.
                    if (!l.serials.empty()) {
                        // The numbers are handed over by text with an id of 0, not under the old
                        // file's SNID, which may differ in the new file.
                        std::vector<TARInvoiceSerial> numbers;
                        for (const TCarriedSerial& sn : l.serials)
                            numbers.push_back({0, sn.number, sn.quantity});
                        dm.SetLineSerialNumbers(i, numbers);
                    }
                }
                // The down payments it used, each at what it used of it.
                CutOffUseDownPayments(*Context, dm, b.uses, missing);
                // The cost is the old bill's own amount, set after the lines are complete. The
                // module's check of the stock is turned off for the save.
                dm.SetCogsAmount(b.cogs);
                dm.CheckStockAtSave = false;
                dm.SaveInvoice();
                // A bill of the old period owes at the date what it owed: the cut-off receipt
                // settles the rest.
                if (oldPeriod)
                    RememberInvoice(s.CustomerId);
            });
            // The missing down payments are reported only when the bill was saved; for a refused
            // one the error says enough. The commit comes after the bill is complete, so its
            // hand-back and its copy are kept together.
            if (refusal.isEmpty()) {
                written = true;
                for (const QString& m : std::as_const(missing))
                    LogWarning(Format(CutOffText::STR_LOG_LINE.Text(), {Caption().Text(), s.InvoiceNo, m}));
                CommitEvery(FCommitCounter, true);
            } else {
                LogError(QStringLiteral("%1 - %2 '%3': %4")
                             .arg(CutOffText::STR_KIND_SALES_INVOICE.Text(), CutOffText::STR_KIND_CONTRACTOR_PROJECT.Text(), s.InvoiceNo, refusal));
            }
        }
        return written;
    });
}

// ---------------------------------------------------------------- materials in use

void TImport_MIU::GetSourceSQL(QString& sql, QVariantList& values)
{
    // The first "?" is the document's date, the other four belong to the condition, hence one day
    // after and four dates. Materials of projects that are no longer open at the date stay behind.
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select u.Id from MatInUsed u join Project p on p.ProjectId = u.ProjectId where u.UsedDate < ? and %1 "
                                "order by u.ProjectId, u.UsedDate, u.Id")
                     .arg(CutOffOpenProjectCondition()),
                 {TCutOffPlace::DayAfter, TCutOffPlace::Date, TCutOffPlace::Date, TCutOffPlace::Date, TCutOffPlace::Date});
}

// Writes documents of both periods; TImport_MIUAfter's select leads here too. OldPeriod() decides
// whether the stock is handed back first and which date the copy gets.
bool TImport_MIU::ImportRows(TIBSQL& source)
{
    const std::vector<int> documents = CutOffTakeIds(source);
    if (documents.empty())
        return false;
    TIBSQL old;
    CutOffOnOldFile(*Context, old);
    const QDate date = Context->GetCutOffDate();
    const bool oldPeriod = OldPeriod();
    struct Line { QString item, unit, notes, warehouse; Currency quantity, ratio, value; int warehouseId, hist; std::vector<TCarriedSerial> serials; };
    struct Cost { QString costNo, notes; Currency quantity, cost; };
    return CutOffCarryRows(*Context, documents, [&](const int id) -> std::optional<bool> {
        ExecSQLValues(old, QStringLiteral("select m.UsedNo, m.UsedDate, m.Description, m.ProjectId, coalesce(m.WarehouseId, -1), "
                                          "(select w.Name from WareHs w where w.WarehouseId = m.WarehouseId) from MatInUsed m where m.Id = ?"),
                      {id});
        const QString number = CutOffText_(old, 0).trimmed();
        const TDateTime usedDate = CutOffDate(old, 1);
        const QString description = CutOffText_(old, 2);
        const int project = CutOffInt(old, 3);
        const int warehouse = old.Fields(4).AsInteger();
        old.Close();
        // The value is what the line's stock cost in the old file, needed for the hand-back. A
        // ratio of 0 or null counts as 1. The name of the warehouse is read beside its id because
        // the line's setter takes the name.
        std::vector<Line> lines;
        for (ExecSQLValues(old, QStringLiteral("select d.ItemNo, d.Unit, d.Notes, (select w.Name from WareHs w where w.WarehouseId = "
                                               "d.WarehouseId), d.Quantity, coalesce(nullif(d.UnitRatio, 0), 1), coalesce((select c.Cost from "
                                               "Get_CostItemJC(d.ItemHistId, 1) c), 0), coalesce(d.WarehouseId, -1), coalesce(d.ItemHistId, 0) from "
                                               "MatInUsedItem d where d.Id = ? order by d.Seq"),
                           {id});
             !old.Eof(); old.Next())
            lines.push_back({CutOffText_(old, 0).trimmed(), CutOffText_(old, 1).trimmed(), CutOffText_(old, 2), CutOffText_(old, 3).trimmed(),
                             old.Fields(4).AsCurrency(), old.Fields(5).AsCurrency(), old.Fields(6).AsCurrency(), old.Fields(7).AsInteger(),
                             old.Fields(8).AsInteger(), {}});
        old.Close();
        // The serial numbers each line took out.
        for (Line& l : lines)
            l.serials = CutOffLineSerials(old, l.hist);
        // Costs without stock, such as those named by a cost number. They keep the standard cost
        // they were entered with, whatever the cost's record says now.
        std::vector<Cost> costs;
        for (ExecSQLValues(old, QStringLiteral("select c.ProjectCostNo, d.Notes, d.Quantity, d.StandardCost from MatInUsedCost d join "
                                               "ProjectCost c on c.Id = d.CostId where d.Id = ? order by d.Seq"),
                           {id});
             !old.Eof(); old.Next())
            costs.push_back({CutOffText_(old, 0).trimmed(), CutOffText_(old, 1), old.Fields(2).AsCurrency(), old.Fields(3).AsCurrency()});
        old.Close();
        return WriteDocument(CutOffProjectText::STR_MATERIAL_IN_USED, number, [&] {
            // The stock has to be back before the copy takes it. A document with costs only has
            // nothing to hand back and makes no adjustment.
            if (oldPeriod && !lines.empty()) {
                std::vector<TCutOffBackLine> back;
                for (const Line& l : lines)
                    back.push_back({l.item, l.warehouseId, l.quantity * l.ratio, l.value, &l.serials});
                CutOffHandBack(*this, *Context, FCounter, Format(CutOffProjectText::STR_MATERIAL_BACK.Text(), {number}), back);
            }
            // Before the module opens the project, as the document takes only items that the
            // project's budget names. An item used on several lines gets its budget line at the
            // first one.
            for (const Line& l : lines)
                CutOffBudgetOutside(*Context, project, l.item);
            // A module for each document, so a refused one needs no clearing away.
            TdmMatInUsed dm(nullptr, &Context->NewDatabase(), &Context->NewTransaction(), -1, 0, Context->UserID, false);
            dm.SetRegisterEvents(false);
            // Nobody is there to answer, so the questions are answered here: warnings, quantities
            // and a finished project are accepted. A change of the number is declined, so the
            // document keeps the old one.
            dm.OnMessageConfirm = [](const QString&, TMsgDlgType, TMsgDlgButtons) { return mrYes; };
            dm.OnConfirmQty = [](const QString&, Currency) { return true; };
            dm.OnConfirmProjectFinished = [](const QString&) { return true; };
            dm.OnConfirmNumberChange = [](const QString&, const QString&) { return false; };
            dm.ConnectDatabase();
            dm.SetNumberText(number);
            dm.SetUsedDate(oldPeriod ? TDateTime::FromQDate(date) : usedDate);
            dm.SetDescription(description);
            dm.SetProjectID(project);
            // Without a warehouse on the document, the first line's is used for the header. Lines
            // in other warehouses get their own below, where the module allows one per line.
            if (warehouse >= 0)
                dm.SetWarehouseID(warehouse);
            else if (!lines.empty() && lines.front().warehouseId >= 0)
                dm.SetWarehouseID(lines.front().warehouseId);
            for (const Line& l : lines) {
                const int i = dm.AppendLine(l.item);
                if (!l.unit.isEmpty() && l.unit != dm.Lines[size_t(i)].Unit) {
                    // A unit the item no longer has is put on it for the run. The proposed
                    // quantity gives way first, so that the unit is judged with the least there is.
                    FitItemUnit(*Context, l.item, l.unit, l.ratio);
                    dm.SetLineQuantity(i, Currency::FromRaw(1));
                    dm.SetLineUnit(i, l.unit);
                }
                if (!l.warehouse.isEmpty() && dm.WarehousePerLine())
                    dm.SetLineWarehouse(i, l.warehouse);
                // Set after the unit, since the old quantity was counted in it, and so in place of
                // the smallest quantity used while changing the unit.
                dm.SetLineQuantity(i, l.quantity);
                dm.SetLineNotes(i, l.notes);
            }
            // The serial numbers each line took out, as the original took them.
            dm.OnShowupInsertSNForm = [&] {
                // The module's row and the old line share an index, because the lines were
                // appended in this order and nothing else was added. The -1 takes the numbers out
                // of stock, the opposite of the hand-back.
                const int row = dm.SerialNumberLine();
                if (row >= 0 && row < int(lines.size()))
                    CutOffPutLineSerials(*Context, lines[size_t(row)].serials, dm.Lines[size_t(row)].ItemHistID, -1);
            };
            for (const Cost& c : costs) {
                // The cost line is made from its number, then quantity, standard cost and notes of
                // the old document replace what came with it.
                const int i = dm.AddCostLine(c.costNo);
                dm.SetCostQuantity(i, c.quantity);
                dm.SetCostStandardCost(i, c.cost);
                dm.SetCostNotes(i, c.notes);
            }
            dm.SaveData(false);
            // A second pass over the saved lines for numbers not put on during the save. Those
            // already on a line are found by CutOffPutLineSerials and not added again.
            const std::vector<int> histories = CutOffNewLineHistories(
                *Context, QStringLiteral("select ItemHistId from MatInUsedItem where Id = ? order by Seq"), dm.DocumentID());
            for (size_t k = 0; k < lines.size() && k < histories.size(); ++k)
                CutOffPutLineSerials(*Context, lines[k].serials, histories[k], -1);
        });
    });
}

void TImport_MIUAfter::GetSourceSQL(QString& sql, QVariantList& values)
{
    // Asks nothing about the project's state, because a material dated after the date is itself
    // one of the reasons for which a contractor project counts as open. The documents come in the
    // order of their dates, so stock is taken in the order of use.
    CutOffSource(*Context, sql, values,
                 QStringLiteral("select m.Id from MatInUsed m where m.UsedDate > ? order by m.UsedDate, m.Id"),
                 {TCutOffPlace::Date});
}
