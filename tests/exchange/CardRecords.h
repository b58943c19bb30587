#pragma once
// Master records saved and deleted through their cards, as a clerk does, in one company file
// of the exchange tests.

#include "ExchangeTwoCompanies.h"
#include "core/MasterRecordDM.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"
#include "sales/SalesmanDM.h"

#include <utility>
#include <vector>

namespace exchangetest {

// A record saved through its card, as a clerk saves it.
inline void SaveThroughCard(TCompanyRun& run, const TNvMasterCardKind& kind, const std::vector<std::pair<const char*, Variant>>& values,
                     int id = -1)
{
    std::unique_ptr<TMasterRecordDM> card = kind.CreateCard(run.Context, id);
    card->SetIgnoreEvent(true);
    card->OpenData();
    if (id < 0 && card->DataSet()->State() != TDataSetState::dsInsert)
        card->DataSet()->Insert();
    if (id >= 0)
        card->DataSet()->Edit();
    for (const auto& [field, value] : values)
        card->DataSet()->FieldByName(QString::fromLatin1(field))->SetValue(value);
    card->SaveRecord();
    run.Tr->CommitRetaining();
}

inline void DeleteThroughCard(TCompanyRun& run, const TNvMasterCardKind& kind, int id)
{
    std::unique_ptr<TMasterRecordDM> card = kind.CreateCard(run.Context, id);
    card->SetIgnoreEvent(true);
    card->OpenData();
    card->DeleteRecord(false);
    run.Tr->CommitRetaining();
}

inline int IdOf(TCompanyRun& run, const QString& sql) { return run.Rows(sql).value(0).toInt(); }

// A salesman saved through the salesman module, with his commission rule when one is named.
inline void SaveSalesman(TCompanyRun& run, const QString& first, const QString& last, const QString& cellular = QString(),
                         const QString& commission = QString())
{
    TdmSalesman salesman(nullptr, run.Db.get(), run.Tr.get(), 1);
    salesman.IsRegisterEvent = false;
    salesman.ConnectDatabase();
    salesman.OpenSalesman(-1);
    salesman.Change([&](TSalesmanRecord& s) {
        s.FirstName = first;
        s.LastName = last;
        s.Cellular = cellular;
    });
    if (!commission.isEmpty())
        salesman.AddCommission(commission);
    salesman.SaveAndCommitSalesman();
    run.Tr->CommitRetaining();
}

// The company row with the rupiah as its currency (ID 1, further currencies numbered from 11).
inline void SeedRupiahCompany(TCompanyRun& run)
{
    run.Exec(QStringLiteral("insert into CURRENCY (CURRENCYID, CURRENCYNAME, EXCHANGERATE, EXCHANGERATETYPE) values (1, 'IDR', 1, 0)"));
    run.Exec(QStringLiteral("set generator CURRENCY_GEN to 10"));
    run.Exec(QStringLiteral("update or insert into COMPANY (COMPANYNO, COMPANYNAME, DEFAULTCURRENCYID, FISCALYEAR) values "
                            "(0, 'PT Uji', 1, 2026) matching (COMPANYNO)"));
}

} // namespace exchangetest
