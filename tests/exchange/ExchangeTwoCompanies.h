#pragma once
// Two company files, A (branch JKT) and B (branch SBY, which lists JKT), each with its
// exchange run: a connection, a no-wait transaction and the history of runs.

#include "ExchangeTestHelpers.h"
#include "exchange/ExchangeEngine.h"
#include "exchange/ExchangeFile.h"
#include "exchange/MasterRecordModules.h"
#include "model/NvModelRegistration.h"
#include "support/CompanyFixture.h"
#include "support/UserRights.h"

#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/UserPrivilage.h"

#include "fb/IBDatabase.h"
#include "fb/IBSQL.h"

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace exchangetest {


struct TCompanyRun {
    explicit TCompanyRun(const QString& path, int userID = 1)
    {
        Db = testsupport::OpenCompany(path);
        Path = path;
        Tr = std::make_unique<TIBTransaction>();
        Tr->SetDefaultDatabase(Db.get());
        Tr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Tr->StartTransaction();
        HistoryTr = std::make_unique<TIBTransaction>();
        HistoryTr->SetDefaultDatabase(Db.get());
        HistoryTr->SetParams({QStringLiteral("read_committed"), QStringLiteral("rec_version"), QStringLiteral("nowait")});
        Context.Database = Db.get();
        Context.Transaction = Tr.get();
        Context.UserID = userID;
        History = std::make_unique<TNvExportImportObject>(Db.get(), HistoryTr.get(), userID, true);
    }
    ~TCompanyRun()
    {
        History.reset();
        for (TIBTransaction* t : {Tr.get(), HistoryTr.get()})
            if (t->InTransaction())
                t->Rollback();
    }
    void Exec(const QString& sql)
    {
        TIBSQL q;
        q.SetDatabase(Db.get());
        q.SetTransaction(Tr.get());
        q.SetSQLText(sql);
        q.ExecQuery();
        q.Close();
        Tr->CommitRetaining();
    }
    // The rows as another connection sees them (committed only).
    QStringList Rows(const QString& sql) const { return testsupport::RowsOnFile(Path, sql); }

    QString Path;
    std::unique_ptr<TIBDatabase> Db;
    std::unique_ptr<TIBTransaction> Tr, HistoryTr;
    TNvExchangeContext Context;
    std::unique_ptr<TNvExportImportObject> History;
};

// The registrations not sent yet, as the export window lists them (deletions by the record
// they delete).
inline void FillUnsent(TCompanyRun& run, THistoryData& data)
{
    TIBSQL q;
    q.SetDatabase(run.Db.get());
    q.SetTransaction(run.Tr.get());
    q.SetSQLText(QStringLiteral("select h.TRANSACTIONID, h.TRANSTYPE, h.STATUS, h.BRANCHCODEID, coalesce(v.SOURCENO, h.REFERENCE), "
                                "h.DEL_TRANSACTIONID from TRANSHISTORY h left join GET_SOURCENO_TRANSHISTORY(h.TRANSTYPE, "
                                "h.TRANSACTIONID) v on 1 = 1 where h.HISTORYSTATE = -1 and not exists (select 1 from TRANSHISTORY d "
                                "where d.DEL_TRANSACTIONID = h.TRANSACTIONID and d.TRANSHISTORYID <> h.TRANSHISTORYID) "
                                "order by h.TRANSHISTORYID"));
    q.ExecQuery();
    while (!q.Eof()) {
        THistoryItem item;
        item.TransactionID = q.Fields(0).AsVariant().toInt();
        item.TransType = q.Fields(1).AsVariant().toInt();
        item.SetIndexStatus(q.Fields(2).AsVariant().toInt());
        item.BranchCodeID = q.Fields(3).AsVariant().toInt();
        item.SourceNo = q.Fields(4).AsString();
        item.DelTransactionID = q.Fields(5).AsVariant().toInt();
        data.Add(item);
        q.Next();
    }
    q.Close();
}

class ExchangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterBusinessObjects();
        RegisterExchangeModules();
        A = std::make_unique<TCompanyRun>(CompanyA.Path());
        B = std::make_unique<TCompanyRun>(CompanyB.Path());
        A->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('JKT', 'Jakarta', 1)"));
        B->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('SBY', 'Surabaya', 1)"));
        B->Exec(QStringLiteral("insert into BRANCHCODES (BRANCHCODE, BRANCHNAME, ISNATIVE) values ('jkt', 'Jakarta', 0)"));
        // The clerk of B is signed in with every right; the clerk of A, who made the records,
        // has the same rights.
        for (TCompanyRun* run : {A.get(), B.get()}) {
            run->Exec(QStringLiteral("insert into USERS (USERID, USERNAME, USERLEVEL) values (1, 'ADMIN', 1)"));
            testsupport::GrantEveryRight(*run->Db, 1, QStringLiteral("USERLEVEL = 1"));
        }
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(B->Db.get());
        SetDatabaseDM(Dm.get());
        SetCurrentUserID(1);
        SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
        GetUserPrivilage()->Reload();
    }
    void TearDown() override
    {
        FreeUserPrivilage();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        B.reset();
        A.reset();
    }
    QString File(const QString& name) const { return Dir.filePath(name); }

    testsupport::TempCompany CompanyA, CompanyB;
    std::unique_ptr<TCompanyRun> A, B;
    std::unique_ptr<TdmDatabase> Dm;
    QTemporaryDir Dir;
};

// Documents that branch B sends to head office A: B's unsent registrations exported into a file
// of the test's folder, the file imported into A, the import's failures as the acknowledgement
// names them, and the checks that both files agree and A's books hold.
class BranchToHeadOfficeTest : public ExchangeTest {
protected:
    // Exports what B has not sent; the file's name.
    QString Export(const QString& name)
    {
        TNvExportManager exporter(B->Context, *B->History);
        FillUnsent(*B, exporter.HistoryData);
        exporter.ExportToFile(File(name));
        EXPECT_TRUE(exporter.LeftOut().isEmpty()) << exporter.LeftOut().join(u'\n').toStdString();
        return File(name);
    }
    // Imports the file into A; the acknowledgement's failures ("element message").
    QStringList Import(const QString& file)
    {
        TNvImportManager import(A->Context, *A->History, true);
        import.ImportFile(file);
        Summary = import.HistorySummary();
        QStringList failed;
        TNvXMLNode* list = import.Acknowledgement()->Root().FirstChild(QStringLiteral("TRANSACTIONS"));
        for (int i = 0; i < list->ChildCount(); ++i) {
            const QString message = list->Child(i)->Attribute(QStringLiteral("StatusMessage"));
            if (!message.isEmpty())
                failed << list->Child(i)->NodeName() + QLatin1Char(' ') + message;
        }
        return failed;
    }
    // Each statement gives the same rows in both files.
    void ExpectEqualOn(const QStringList& comparisons)
    {
        for (const QString& sql : comparisons)
            EXPECT_EQ(A->Rows(sql), B->Rows(sql)) << sql.toStdString();
    }
    // Journals whose debits and credits differ, and warehouses whose stock is not what the item
    // history of A adds up to.
    void ExpectBooksOfA()
    {
        EXPECT_EQ(A->Rows(QStringLiteral("select GLHISTID from GLHIST group by GLHISTID having sum(BASEAMOUNT) <> 0")), QStringList());
        EXPECT_EQ(A->Rows(QStringLiteral("select b.ITEMNO, b.WAREHOUSEID, b.QUANTITY, (select coalesce(sum(h.QUANTITY), 0) from "
                                         "ITEMHIST h where h.ITEMNO = b.ITEMNO and h.WAREHOUSEID = b.WAREHOUSEID) from "
                                         "ITEMBALANCEWAREHOUSE b where b.QUANTITY <> (select coalesce(sum(h.QUANTITY), 0) from "
                                         "ITEMHIST h where h.ITEMNO = b.ITEMNO and h.WAREHOUSEID = b.WAREHOUSEID)")),
                  QStringList());
    }
    QString Summary;
};

} // namespace exchangetest
