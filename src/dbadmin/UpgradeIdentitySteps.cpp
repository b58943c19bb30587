#include "dbadmin/UpgradeIdentitySteps.h"

#include "core/DatabaseDM.h"
#include "core/UtilityPeriod.h"
#include "core/UtilityQuery.h"
#include "core/UtilityTransHistory.h"
#include "fb/IBSQL.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"
#include "rtl/Variant.h"

#include <QtCore/QDate>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QStringList>

#include <vector>

// ------------------------------------------------------------------ TUpgrade_Data_Account

TUpgrade_Data_Account::TUpgrade_Data_Account(QProgressBar* progressBar, TIBTransaction* transaction,
                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeAccount");
}

void TUpgrade_Data_Account::DoUpgrade()
{
    // Other current assets, other current liabilities and long-term liabilities keep the
    // company's currency when they have none.
    if (!SelectExists(*FQuery, QStringLiteral("select 1 from GLACCNT where AccountType in (10, 14, 15) and CurrencyID is null")))
        return;
    const Variant currency = SelectValue(*FQuery, QStringLiteral("Select DefaultCurrencyID from Company"));
    // A company without a currency of its own has none to give.
    if (!currency.isValid() || VarIsNull(currency))
        return;
    Exec(QStringLiteral("update GLACCNT set CurrencyID = ? where AccountType in (10, 14, 15) and CurrencyID is null"),
         {currency.toInt()});
}

// ------------------------------------------------------------------ TUpgrade_EEUsers

TUpgrade_EEUsers::TUpgrade_EEUsers(QProgressBar* progressBar, TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeEEUsers");
}

void TUpgrade_EEUsers::DoUpgrade()
{
    Exec(QStringLiteral("update Users set BOMD = 1, BOMV = 1, BOML = 1, PORDERD = 1, PORDERV = 1, PORDERL = 1, MRD = 1, MRV = "
                        "1, MRL = 1, FGD = 1, FGV = 1, FGL = 1, STDCOSTD = 1, CONVSTDCOSTD = 1, PRODUCTSTATUS = 1, PRICEADJC "
                        "= 1, PRICEADJE = 1, PRICEADJD = 1, PRICEADJR = 1, SHOWBUDGET = 1, SHOWRAB = 1 where UserLevel = 0"));
    Exec(QStringLiteral("update Users set PRICEADJC = ChangePrice, PRICEADJE = ChangePrice, PRICEADJD = ChangePrice, "
                        "PRICEADJR = ChangePrice where PRICEADJC is null"));
    Exec(QStringLiteral("update Users set SHOWBUDGET = 1 where SHOWBUDGET is null"));
    Exec(QStringLiteral("update Users set SHOWRAB = 1 where SHOWRAB is null"));
    std::vector<std::pair<int, TDateTime>> periods;
    ExecSQLValues(*FQuery, QStringLiteral("select PEId, Period, Tahun from Period_End where PEDate is null and Period between "
                                          "1 and 12 and Tahun > 0"));
    for (; !FQuery->Eof(); FQuery->Next())
        periods.emplace_back(FQuery->Fields(0).AsInteger(),
                             MonthEndDate(FQuery->Fields(1).AsInteger(), FQuery->Fields(2).AsInteger()));
    FQuery->Close();
    for (const auto& [id, date] : periods) {
        Exec(QStringLiteral("update Period_End set PEDate = ? where PEId = ?"), {date.ToQDate(), id});
        StepIt();
    }
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_Data_Project

TUpgrade_Data_Project::TUpgrade_Data_Project(QProgressBar* progressBar, TIBTransaction* transaction,
                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeProject");
}

void TUpgrade_Data_Project::DoUpgrade()
{
    ClassifyProjects();
    if (!SelectExists(*FQuery, QStringLiteral("select 1 from Project where TypeOfProject = 1")))
        return;
    PriceJobs();
    // Budget unit costs, exact: the standard cost of the budget's unit times its ratio.
    Exec(QStringLiteral("update ProjectBudgetItem set UnitCost = cast(StandardCost * UnitRatio as numeric(18,4)) where "
                        "UnitCost is null"));
    CommitPoint();
    StepIt();
    Exec(QStringLiteral("update ProjectJob set IsToVendor = 0 where IsToVendor is null"));
    Exec(QStringLiteral("update ProjectJob set IsAddendum = 0 where IsAddendum is null"));
    CommitPoint();
    StepIt();
    ConvertSurveys();
    Exec(QStringLiteral("update ARInv a set a.ProjectAmount = (select p.ProjectAmount from Project p where p.ProjectId = "
                        "a.ProjectId) where a.ProjectId is not null and a.ProjectPmtSeq is not null and "
                        "coalesce(a.ProjectAmount, 0) = 0"));
    CommitPoint();
}

void TUpgrade_Data_Project::ClassifyProjects()
{
    if (SelectExists(*FQuery, QStringLiteral("select 1 from Project where TypeOfProject is null"))) {
        Exec(QStringLiteral("update Project set TypeOfProject = 0 where TypeOfProject is null"));
        Exec(QStringLiteral("update Project p set TypeOfProject = 1 where exists (select Id from ProjectBudgetCost where Id = "
                            "p.ProjectId) or exists (select Id from ProjectBudgetItem where Id = p.ProjectId) or exists "
                            "(select Id from ProjectJob where ProjectId = p.ProjectId) or exists (select Id from "
                            "ProjectPayment where Id = p.ProjectId)"));
    }
    // Up the tree (SubProjectID names a project's parent), then down it, a level a round.
    const QString up = QStringLiteral("Project p where TypeOfProject = 0 and exists (select ProjectId from Project where "
                                      "SubProjectID = p.ProjectId and TypeOfProject = 1)");
    const QString down = QStringLiteral("Project p where TypeOfProject = 0 and exists (select ProjectId from Project where "
                                        "ProjectId = p.SubProjectID and TypeOfProject = 1)");
    for (const QString& rule : {up, down})
        while (SelectExists(*FQuery, QStringLiteral("select ProjectId from ") + rule))
            Exec(QStringLiteral("update ") + rule.left(rule.indexOf(QStringLiteral(" where "))) +
                 QStringLiteral(" set TypeOfProject = 1") + rule.mid(rule.indexOf(QStringLiteral(" where "))));
    for (const char* factor : {"FactorQty", "FactorItem", "FactorCost"})
        Exec(QStringLiteral("update ProjectJob set %1 = 1 where %1 is null").arg(QLatin1String(factor)));
    CommitPoint();
    StepIt();
}

void TUpgrade_Data_Project::PriceJobs()
{
    if (!SelectExists(*FQuery, QStringLiteral("select 1 from ProjectJob where RealPrice is null")))
        return;
    StepIt();
    // Each line's amount rounded once, summed exactly (no overflow of a product in the database).
    const auto sumOf = [this](const QString& table) {
        QHash<int, Currency> sums;
        ExecSQLValues(*FQuery, QStringLiteral("select l.Id, coalesce(l.Quantity, 0), coalesce(l.StandardPrice, 0) from %1 l "
                                              "inner join ProjectJob j on j.Id = l.Id where j.RealPrice is null and "
                                              "j.LineType = 1")
                                   .arg(table));
        for (; !FQuery->Eof(); FQuery->Next())
            sums[FQuery->Fields(0).AsInteger()] += FQuery->Fields(1).AsCurrency() * FQuery->Fields(2).AsCurrency();
        FQuery->Close();
        return sums;
    };
    const QHash<int, Currency> items = sumOf(QStringLiteral("ProjectJobItem"));
    const QHash<int, Currency> costs = sumOf(QStringLiteral("ProjectJobCost"));
    const QString write = QStringLiteral("update ProjectJob set RealPrice = ?, ItemPrice = ?, CostPrice = ? where Id = ?");
    std::vector<int> details;
    ExecSQLValues(*FQuery, QStringLiteral("select Id from ProjectJob where RealPrice is null and LineType = 1"));
    for (; !FQuery->Eof(); FQuery->Next())
        details.push_back(FQuery->Fields(0).AsInteger());
    FQuery->Close();
    for (int id : details) {
        const Currency item = items.value(id), cost = costs.value(id);
        Exec(write, {QVariant::fromValue(item + cost), QVariant::fromValue(item), QVariant::fromValue(cost), id});
    }
    StepIt();
    // Subtotals, then the top totals: each the sums of its members' prices.
    for (const char* which : {"TotalId is not null", "TotalId is null"}) {
        std::vector<int> totals;
        ExecSQLValues(*FQuery, QStringLiteral("select Id from ProjectJob where RealPrice is null and LineType = 0 and %1 "
                                              "order by Id")
                                   .arg(QLatin1String(which)));
        for (; !FQuery->Eof(); FQuery->Next())
            totals.push_back(FQuery->Fields(0).AsInteger());
        FQuery->Close();
        for (int id : totals) {
            ExecSQLValues(*FQuery, QStringLiteral("select coalesce(ItemPrice, 0), coalesce(CostPrice, 0) from ProjectJob where "
                                                  "TotalId = ?"),
                          {id});
            Currency item, cost;
            for (; !FQuery->Eof(); FQuery->Next()) {
                item += FQuery->Fields(0).AsCurrency();
                cost += FQuery->Fields(1).AsCurrency();
            }
            FQuery->Close();
            Exec(write, {QVariant::fromValue(item + cost), QVariant::fromValue(item), QVariant::fromValue(cost), id});
        }
    }
    CommitPoint();
    StepIt();
}

void TUpgrade_Data_Project::ConvertSurveys()
{
    // Every survey line of every project, with its survey's date and ID.
    struct TLine {
        int Survey, Seq, Job;
        QDate Date;
        Currency Progress;
    };
    QMap<int, std::vector<TLine>> byProject;
    ExecSQLValues(*FQuery, QStringLiteral("select m.ProjectId, m.Id, m.SurveyDate, d.JobId, coalesce(d.Progress, 0), d.Seq from "
                                          "ProjectSurveyDet d inner join ProjectSurvey m on m.Id = d.Id order by m.ProjectId, "
                                          "m.SurveyDate, m.Id"));
    for (; !FQuery->Eof(); FQuery->Next())
        byProject[FQuery->Fields(0).AsInteger()].push_back(
            {FQuery->Fields(1).AsInteger(), FQuery->Fields(5).AsInteger(), FQuery->Fields(3).AsInteger(),
             FQuery->Fields(2).AsDateTime().ToQDate(), FQuery->Fields(4).AsCurrency()});
    FQuery->Close();
    for (auto it = byProject.cbegin(); it != byProject.cend(); ++it) {
        const std::vector<TLine>& lines = it.value();
        // Kept per survey by an older program: a later survey of the project records for a job
        // no more than an earlier one did.
        bool perSurvey = false;
        for (std::size_t a = 0; a < lines.size() && !perSurvey; ++a)
            for (std::size_t b = a + 1; b < lines.size() && !perSurvey; ++b)
                perSurvey = lines[b].Job == lines[a].Job && lines[b].Survey != lines[a].Survey &&
                            lines[b].Progress <= lines[a].Progress;
        if (!perSurvey)
            continue;
        for (const TLine& l : lines) {
            Currency earlier;
            for (const TLine& o : lines)
                if (o.Job == l.Job && o.Date < l.Date)
                    earlier += o.Progress;
            if (earlier.Raw() != 0)
                Exec(QStringLiteral("update ProjectSurveyDet set Progress = ? where Id = ? and Seq = ?"),
                     {QVariant::fromValue(l.Progress + earlier), l.Survey, l.Seq});
        }
        StepIt();
    }
}

// ------------------------------------------------------------------ TUpgrade_ProjectRootInTx

TUpgrade_ProjectRootInTx::TUpgrade_ProjectRootInTx(QProgressBar* progressBar, TIBTransaction* transaction,
                                                   TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeProjectRootInTx");
}

const QStringList& TUpgrade_ProjectRootInTx::TransactionTables()
{
    static const QStringList tables{
        QStringLiteral("APCHEQ"),  QStringLiteral("ARINV"),       QStringLiteral("APINVCHQ"),   QStringLiteral("APINVCHQ_DISC"),
        QStringLiteral("APINVDET"), QStringLiteral("APITMDET"),   QStringLiteral("APRETDET"),   QStringLiteral("ARINVDET"),
        QStringLiteral("ARINVPMT_DISC"), QStringLiteral("ARPMT"), QStringLiteral("ARREFDET"),   QStringLiteral("GLBALANCETEMP"),
        QStringLiteral("GLHIST"),  QStringLiteral("ITADJDET"),    QStringLiteral("ITEM"),       QStringLiteral("JVDET"),
        QStringLiteral("MFSHT"),   QStringLiteral("MFSHTDET"),    QStringLiteral("MFSHTGL"),    QStringLiteral("PODET"),
        QStringLiteral("SODET"),   QStringLiteral("QUOTATIONDET"), QStringLiteral("MATINUSED"), QStringLiteral("REQUISITIONDET"),
    };
    return tables;
}

void TUpgrade_ProjectRootInTx::DoUpgrade()
{
    const Variant root = SelectValue(*FQuery, QStringLiteral("select first 1 ProjectId from Project where IsRoot = 1 order by "
                                                             "ProjectId"));
    if (root.isValid() && !VarIsNull(root)) {
        // Only the tables of this file that have the column: an older or newer file may lack some.
        QStringList present;
        ExecSQLValues(*FQuery, QStringLiteral("select trim(f.RDB$RELATION_NAME) from RDB$RELATION_FIELDS f inner join "
                                              "RDB$RELATIONS r on r.RDB$RELATION_NAME = f.RDB$RELATION_NAME inner join "
                                              "RDB$FIELDS d on d.RDB$FIELD_NAME = f.RDB$FIELD_SOURCE where f.RDB$FIELD_NAME = "
                                              "'PROJECTID' and r.RDB$VIEW_BLR is null and d.RDB$COMPUTED_BLR is null"));
        for (; !FQuery->Eof(); FQuery->Next())
            present << FQuery->Fields(0).AsString().trimmed().toUpper();
        FQuery->Close();
        for (const QString& table : TransactionTables()) {
            if (present.contains(table))
                Exec(QStringLiteral("update %1 a set ProjectId = null where ProjectId = ?").arg(table), {root.toInt()});
            StepIt();
        }
    }
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_DeleteTransactionId_ReqRI

TUpgrade_DeleteTransactionId_ReqRI::TUpgrade_DeleteTransactionId_ReqRI(QProgressBar* progressBar,
                                                                       TIBTransaction* transaction, TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("Upgrade_DeleteTransactionId_ReqRI");
}

void TUpgrade_DeleteTransactionId_ReqRI::DoUpgrade()
{
    for (const char* sql : {
             "update Requisition set TransactionId = null where IMPORTEDTRANSACTIONID is null",
             "update PO set TransactionId = null where IMPORTEDTRANSACTIONID is null",
             "update Wtran set TransactionId = null where IMPORTEDTRANSACTIONID is null",
             "update APInv set TransactionId = null where IMPORTEDTRANSACTIONID is null and Posted = 0",
             "update APReturn a set TransactionId = null where IMPORTEDTRANSACTIONID is null and (select Posted from APInv "
             "where APInvoiceId = a.APInvoiceId) = 0",
         }) {
        Exec(QString::fromLatin1(sql));
        StepIt();
    }
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_UpdatePrivilageUsers

TUpgrade_UpdatePrivilageUsers::TUpgrade_UpdatePrivilageUsers(QProgressBar* progressBar, TIBTransaction* transaction,
                                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("Upgrade_UpdatePrivilageUsers");
}

QString TUpgrade_UpdatePrivilageUsers::WithTaxFlags(const QString& flags)
{
    QString f = flags;
    // The defaults of the positions a shorter text lacks: "1" at the 16th, 19th and 20th.
    while (f.size() < 28) {
        const int position = int(f.size()) + 1;
        f += (position == 16 || position == 19 || position == 20) ? QLatin1Char('1') : QLatin1Char('0');
    }
    f[15] = QLatin1Char('1');
    f[16] = QLatin1Char('0');
    f[18] = QLatin1Char('1');
    return f;
}

void TUpgrade_UpdatePrivilageUsers::DoUpgrade()
{
    for (const char* right : {"C", "E", "D", "R"}) {
        Exec(QStringLiteral("update Users set Tax%1 = FINANCIALREPORT%1 where Tax%1 is null").arg(QLatin1String(right)));
        StepIt();
    }
    const QString flags = SelectText(*FQuery, QStringLiteral("select Reserved1 from Company"));
    Exec(QStringLiteral("update Company set Reserved1 = ?, TaxationNumber = 1"), {WithTaxFlags(flags)});
    CommitPoint();
}

// ------------------------------------------------------------------ TUpgrade_TransactionId

TUpgrade_TransactionId::TUpgrade_TransactionId(QProgressBar* progressBar, TIBTransaction* transaction,
                                               TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("Upgrade_TransactionId");
}

void TUpgrade_TransactionId::DoUpgrade()
{
    const int native = SelectInteger(*FQuery, QStringLiteral("select first 1 BranchCodeID from BranchCodes where IsNative = 1"));
    struct TKind {
        const char* Table;
        const char* Key;
        const char* Condition;
        int Type;
    };
    static const TKind kinds[] = {
        {"Requisition", "ReqId", "", 79},
        {"PO", "POId", "", 110},
        {"APInv", "APInvoiceId", " and Posted = 0", 135},
        {"WTran", "TransferID", "", 165},
    };
    const int user = GetCurrentUserID();
    for (const TKind& k : kinds) {
        const QString table = QLatin1String(k.Table), key = QLatin1String(k.Key);
        std::vector<std::pair<int, int>> rows; // key, branch
        ExecSQLValues(*FQuery, QStringLiteral("select %1, BranchCodeID from %2 where TransactionId is null and "
                                              "ImportedTransactionId is null%3 order by %1")
                                   .arg(key, table, QLatin1String(k.Condition)));
        for (; !FQuery->Eof(); FQuery->Next())
            rows.emplace_back(FQuery->Fields(0).AsInteger(),
                              FQuery->Fields(1).IsNull() ? native : FQuery->Fields(1).AsInteger());
        FQuery->Close();
        for (const auto& [id, branch] : rows) {
            const int transactionID = AddTransactionHistory(*FQuery, k.Type, branch, user);
            FQuery->Close();
            Exec(QStringLiteral("update %1 set BranchCodeID = ?, TransactionID = ? where %2 = ?").arg(table, key),
                 {branch, transactionID, id});
            StepIt();
        }
    }
    CommitPoint();
}
