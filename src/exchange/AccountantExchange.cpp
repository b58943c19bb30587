/*
 * Sends an accountant's work from the copy to the company on top of the general exchange engine.
 * The export picks the waiting rows of TRANSHISTORY, drops what cancels out or lies after the
 * dividing period, and hands the rest to TNvExportManager as history items. The import insists on
 * a copy ID in the document, lets TNvImportManager apply it without commits of its own, and then
 * commits or rolls back the whole. Both directions work in a transaction made here, which
 * TRollbackUnlessCommitted ends when an exception leaves the function.
 */
#include "exchange/AccountantExchange.h"
#include "dbadmin/CreateAccountantCopyDM.h"
#include "exchange/ExchangeEngine.h"
#include "exchange/ExchangePassword.h"
#include "exchange/ExchangeFile.h"
#include "exchange/QRDXMLDocument.h"
#include "model/xml/NvXMLDocument.h"
#include "rtl/ResString.h"

#include "core/UtilityQuery.h"
#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"
#include "rtl/DateTime.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <memory>

namespace {

constinit TResString STR_NOT_ACCOUNTANT_COPY{"EXCHANGE_NOT_ACCOUNTANT_COPY",
                                             "This company file is no accountant's copy: it has no accountant's changes to export."};
constinit TResString STR_NOT_ACCOUNTANT_CHANGES{
    "EXCHANGE_NOT_ACCOUNTANT_CHANGES", "The file holds no accountant's changes (it names no accountant's copy). Nothing was imported."};
constinit TResString STR_ACCOUNTANT_LEFT_OUT{"EXCHANGE_ACCOUNTANT_LEFT_OUT",
                                             "The file was written, but these changes could not go into it:\r%s"};
constinit TResString STR_ACCOUNTANT_AFTER_PERIOD{"EXCHANGE_ACCOUNTANT_AFTER_PERIOD",
                                                 "%s (%s): dated after the dividing period %s; it stays in the copy"};
// This text takes two values, the one above three: a deleted record has no date left to show.
constinit TResString STR_ACCOUNTANT_DELETION_AFTER_PERIOD{
    "EXCHANGE_ACCOUNTANT_DELETION_AFTER_PERIOD", "%s (deleted): dated after the dividing period %s; its deletion stays in the copy"};
// The message tables translate these texts.
const TResStringGroup AccountantExchangeTexts{&STR_NOT_ACCOUNTANT_COPY, &STR_NOT_ACCOUNTANT_CHANGES, &STR_ACCOUNTANT_LEFT_OUT,
                                              &STR_ACCOUNTANT_AFTER_PERIOD, &STR_ACCOUNTANT_DELETION_AFTER_PERIOD};

// The last day of the copy's dividing period; a null date when the copy keeps none.
TDateTime DividingPeriodEnd(TIBSQL& q, QString& period)
{
    ExecSQLValues(q, QStringLiteral("select STATUS from UPGRADE where OBJECTNAME = ?"), {TdmCreateAccountantCopy::DividingPeriodMark()});
    const int value = q.Eof() || q.Fields(0).IsNull() ? 0 : q.Fields(0).AsInteger();
    q.Close();
    // The mark holds year * 100 + month: 202402 gives 2024 and 2, the period text "02/2024" and 29
    // February 2024 as the end. A missing or null mark becomes 0, fails the test below and leaves
    // the period text untouched.
    const int year = value / 100, month = value % 100;
    if (year < 1 || month < 1 || month > 12)
        return TDateTime{};
    period = QStringLiteral("%1/%2").arg(month, 2, 10, QLatin1Char('0')).arg(year);
    return EncodeDate(year, month, DaysInAMonth(year, month));
}

// The transaction is returned unstarted. With rec_version a reader gets the last committed version
// of a row that someone else is changing, and with nowait a lock conflict raises at once instead
// of waiting.
std::unique_ptr<TIBTransaction> OwnTransaction(TIBDatabase* database)
{
    auto t = std::make_unique<TIBTransaction>();
    t->SetDefaultDatabase(database);
    t->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
    return t;
}

// Must be declared after the transaction it refers to, so that it is destroyed first. Errors of
// the rollback are swallowed, because an exception leaving a destructor would end the program.
struct TRollbackUnlessCommitted {
    TIBTransaction& Transaction;
    ~TRollbackUnlessCommitted()
    {
        try {
            if (Transaction.InTransaction())
                Transaction.Rollback();
        } catch (...) {
        }
    }
};

} // namespace

void ExportAccountantChanges(TIBDatabase* database, int userID, const QString& fileName)
{
    auto transaction = OwnTransaction(database);
    // The history row is written through a second transaction, which the exporter commits itself,
    // so rolling back the first one does not take the record of the export away.
    auto historyTransaction = OwnTransaction(database);
    transaction->StartTransaction();
    TRollbackUnlessCommitted guard{*transaction};
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction.get());
    TNvExchangeContext context{database, transaction.get(), nullptr, userID};
    TNvExportImportObject history(database, historyTransaction.get(), userID, true);
    if (history.GetAccountantCopyID().isEmpty())
        throw Exception(STR_NOT_ACCOUNTANT_COPY.Text());

    // The accountant's registrations, in the order they were made. A record the accountant made
    // and deleted again never reached the company: neither goes.
    // Only what is dated on or before the end of the dividing period goes: after it the
    // company has been working on in its own file.
    QString period;
    const TDateTime periodEnd = DividingPeriodEnd(q, period);
    struct TRow {
        int TransactionID, TransType, Status, DelTransactionID, BranchCodeID;
        QString Reference;
        TDateTime Date;
    };
    // The rows are read completely before they are worked on, because the same query object runs
    // other statements in the loops below.
    std::vector<TRow> rows;
    ExecSQLValues(q, QStringLiteral("select a.TRANSACTIONID, a.TRANSTYPE, a.STATUS, coalesce(a.DEL_TRANSACTIONID, 0), "
                                    "coalesce(a.BRANCHCODEID, 0), coalesce(v.SOURCENO, a.REFERENCE, ''), v.SOURCEDATE from TRANSHISTORY a "
                                    "left outer join GET_SOURCENO_TRANSHISTORY(a.TRANSTYPE, a.TRANSACTIONID) v on a.TRANSTYPE = "
                                    "v.TXTYPE and a.TRANSACTIONID = v.TRANSACTIONID where a.HISTORYSTATE = -1 and a.STATUS in (1, 2) "
                                    "order by a.TRANSHISTORYID"));
    for (; !q.Eof(); q.Next())
        rows.push_back({q.Fields(0).AsInteger(), q.Fields(1).AsInteger(), q.Fields(2).AsInteger(), q.Fields(3).AsInteger(),
                        q.Fields(4).AsInteger(), q.Fields(5).AsString().trimmed(),
                        q.Fields(6).IsNull() ? TDateTime{} : q.Fields(6).AsDateTime()});
    q.Close();
    for (TRow& r : rows) {
        if (periodEnd == TDateTime{})
            break;
        // A record whose list shows no date (a material release keeps its date as text).
        if (r.Status != 2 && r.Date == TDateTime{} && r.TransType == TdmCreateAccountantCopy::MaterialReleaseType)
            r.Date = TdmCreateAccountantCopy::RegisteredRecordDate(q, r.TransType, r.TransactionID);
    }
    QSet<int> created, deleted;
    // A deletion is filed under the record it removed when that is known. Row 41 with status 1 and
    // row 57 with status 2 and DelTransactionID 41 put 41 into both sets, and the loop below then
    // skips both rows.
    for (const TRow& r : rows)
        (r.Status == 2 ? deleted : created).insert(r.Status == 2 && r.DelTransactionID > 0 ? r.DelTransactionID : r.TransactionID);
    TNvExportManager exporter(context, history);
    QSet<int> taken;
    QStringList afterPeriod;
    for (const TRow& r : rows) {
        const int subject = r.Status == 2 && r.DelTransactionID > 0 ? r.DelTransactionID : r.TransactionID;
        if (created.contains(subject) && deleted.contains(subject))
            continue;
        // Creation and deletion of one transaction get different keys: 41 gives 82 and 83.
        // Repeated rows of the same sort are thus taken once, while a deletion is not mistaken for
        // a repeat of the creation.
        if (taken.contains(r.TransactionID * 2 + (r.Status == 2 ? 1 : 0)))
            continue;
        taken.insert(r.TransactionID * 2 + (r.Status == 2 ? 1 : 0));
        // A record without a known date is not held back. With the period 02/2024, one dated 29
        // February goes and one dated 1 March stays.
        if (r.Status != 2 && periodEnd != TDateTime{} && r.Date != TDateTime{} && r.Date > periodEnd) {
            afterPeriod << Format(STR_ACCOUNTANT_AFTER_PERIOD.Text(), {r.Reference, DateToStr(r.Date), period});
            continue;
        }
        // A deleted record's date is gone with it: the copy marked, when it was made, the
        // company's records dated after the period.
        if (r.Status == 2 && periodEnd != TDateTime{}) {
            // The mark is looked up on the creation row of the deleted record. When there is no
            // such row the deletion goes into the file.
            ExecSQLValues(q, QStringLiteral("select first 1 HISTORYSTATE from TRANSHISTORY where TRANSACTIONID = ? and STATUS = 1"), {subject});
            const bool after = !q.Eof() && !q.Fields(0).IsNull() && q.Fields(0).AsInteger() == TdmCreateAccountantCopy::AfterDividingPeriodState;
            q.Close();
            if (after) {
                afterPeriod << Format(STR_ACCOUNTANT_DELETION_AFTER_PERIOD.Text(), {r.Reference, period});
                continue;
            }
        }
        THistoryItem item;
        item.TransactionID = r.TransactionID;
        item.BranchCodeID = r.BranchCodeID;
        item.SourceNo = r.Reference;
        item.TransType = r.TransType;
        item.SetIndexStatus(r.Status);
        item.DelTransactionID = r.DelTransactionID;
        exporter.HistoryData.Add(item);
    }
    exporter.Password = exchange::ReadExchangePassword(q);
    exporter.ExportToFile(fileName);
    // The file is already written at this point, so the exception below reports what is missing
    // from it and does not mean that the export failed.
    const QStringList leftOut = afterPeriod + exporter.LeftOut();
    if (!leftOut.isEmpty())
        throw Exception(Format(STR_ACCOUNTANT_LEFT_OUT.Text(), {leftOut.join(QLatin1Char('\r'))}));
    transaction->Commit();
}

bool ImportAccountantChanges(TIBDatabase* database, int userID, const QString& fileName, QString& errorFile)
{
    auto transaction = OwnTransaction(database);
    transaction->StartTransaction();
    TRollbackUnlessCommitted guard{*transaction};
    TIBSQL q;
    q.SetDatabase(database);
    q.SetTransaction(transaction.get());
    TNvExchangeContext context{database, transaction.get(), nullptr, userID};
    // The run's history row goes with its records: kept only when they are.
    TNvExportImportObject history(database, transaction.get(), userID, false);
    // With false the manager goes on after a failed record, so its log names the failures of the
    // whole document, and it leaves commit and rollback to this function.
    TNvImportManager importer(context, history, false);
    importer.Password = exchange::ReadExchangePassword(q);
    std::unique_ptr<TNvXMLDocument> document = exchange::LoadExchangeFile(fileName, importer.Password);
    // The manager compares a copy ID only when the document has one, so an ordinary exchange file
    // would pass its check; it has to be stopped here.
    if (GetQRDXML(*document).ACCOUNTANTCOPYID().trimmed().isEmpty())
        throw Exception(STR_NOT_ACCOUNTANT_CHANGES.Text());
    const bool whole = importer.ImportDocument(*document, fileName);
    // The result is false for elements of unsupported kinds too, which the fail count leaves out.
    if (!whole || importer.FailCount() > 0) {
        // This takes back the history row together with the records; the log is a file of its own
        // and stays for the user.
        transaction->Rollback();
        errorFile = importer.LogFile();
        return false;
    }
    transaction->Commit();
    return true;
}
