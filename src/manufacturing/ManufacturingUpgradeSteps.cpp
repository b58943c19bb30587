#include "manufacturing/ManufacturingUpgradeSteps.h"

#include "core/UtilityQuery.h"
#include "fb/IBSQL.h"
#include "manufacturing/UpdateWODet.h"
#include "rtl/DateTime.h"

#include <QtCore/QList>

#include <memory>
#include <tuple>
#include <vector>

TUpgrade_MaxDateWODet::TUpgrade_MaxDateWODet(QProgressBar* progressBar, TIBTransaction* transaction,
                                             TIBDatabase* database)
    : TUpgrade_NoInitialize(progressBar, transaction, database)
{
    FSectionName = QStringLiteral("UpgradeMaxDateWODet");
}

void TUpgrade_MaxDateWODet::DoUpgrade()
{
    // The work orders of releases and results written without their work-order line.
    QList<int> orders;
    for (const char* sql : {"select distinct WOId from MatRls where WODetId is null and WOId is not null",
                            "select distinct WOId from ProdResult where WODetId is null and WOId is not null"}) {
        StepIt();
        ExecSQLValues(*FQuery, QString::fromLatin1(sql));
        for (; !FQuery->Eof(); FQuery->Next())
            if (!orders.contains(FQuery->Fields(0).AsInteger()))
                orders << FQuery->Fields(0).AsInteger();
        FQuery->Close();
        StepIt();
    }
    for (int order : orders) {
        std::vector<std::tuple<int, bool, TDateTime>> lines; // line, has a date, its date
        ExecSQLValues(*FQuery, QStringLiteral("select Id, MaxDate from WODet where WOId = ? order by Id"), {order});
        for (; !FQuery->Eof(); FQuery->Next())
            lines.emplace_back(FQuery->Fields(0).AsInteger(), !FQuery->Fields(1).IsNull(),
                               FQuery->Fields(1).IsNull() ? TDateTime() : FQuery->Fields(1).AsDateTime());
        FQuery->Close();
        for (const auto& [line, hasDate, stored] : lines) {
            const TDateTime last = DateOf(TUpdateWODet::GetLastActivityDate(*FQuery, order, line));
            FQuery->Close();
            // A line without any release or result keeps what it has.
            const bool none = last == EncodeDate(1900, 1, 1);
            if (!none && (!hasDate || DateOf(stored) != last))
                Exec(QStringLiteral("update WODet set MaxDate = ? where Id = ?"), {last.ToQDate(), line});
            StepIt();
        }
    }
    CommitPoint();
}

void RegisterManufacturingUpgradeSteps()
{
    RegisterUpgradeStep(QStringLiteral("TUpgrade_MaxDateWODet"),
                        [](QProgressBar* bar, TIBTransaction* tr, TIBDatabase* db) -> std::unique_ptr<TUpgrade_Data> {
                            return std::make_unique<TUpgrade_MaxDateWODet>(bar, tr, db);
                        });
}
