#pragma once
// Master records saved and deleted through their cards, as a clerk does, in one company file
// of the exchange tests.

#include "ExchangeTwoCompanies.h"
#include "core/MasterRecordDM.h"
#include "data/DB.h"
#include "data/IBCustomDataSet.h"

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

} // namespace exchangetest
