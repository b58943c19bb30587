#pragma once
// What the document modules of production and inventory documents share: the prerequisite
// their data modules are made with, the sender's number taking the place of the proposed one,
// the sender's transaction, the deletion through a production list inside the run's
// transaction, and the lines of a document in order.

#include "exchange/ExchangeModule.h"
#include "core/AnchestorDataModule.h"
#include "model/table/NvCustomObject.h"

#include <memory>
#include <vector>

class TIBSQL;
class TManufactureDM;
class TManufactureListDataModule;

// No owner, the run's connection and transaction, the importing user and the record.
TDMPrerequisite ExchangePrerequisite(TNvExchangeContext& context, int id);
// A number the sender gave takes the place of the one the series proposes, and a number already
// used here refuses the document rather than renumbering it.
void TakeSenderNumber(TManufactureDM& dm, TNvObjectProperty& number);
// The sender's transaction of the document (null when it names none).
Variant SenderTransaction(TNvCustomObjectTable& document);
// Marks the stored record as the one made from the sender's transaction (and, for a table that
// keeps one, of the sender's branch), so that the sender's later deletion finds it.
void RecordSenderTransaction(TIBSQL& q, const char* table, const char* keyColumn, int id, TNvCustomObjectTable& document,
                             int branchID = 0);
// Deletes the record through the list (its right, use checks, unposting and history) in the
// run's transaction; "Data not found" when the list has no such record.
void DeleteThroughProductionList(TManufactureListDataModule& list, int id);

// A production entry data module of the run on the record (-1 a new one): no database events,
// no messages about other users' changes, its data sets set up and the document open.
template <class TDM> std::unique_ptr<TDM> OpenProductionDocument(TNvExchangeContext& context, int id)
{
    auto dm = std::make_unique<TDM>(ExchangePrerequisite(context, id));
    dm->RegisterEvents = false;
    dm->ShowChangeMessages = false;
    dm->SetupDataSets();
    dm->OpenDocument(id);
    return dm;
}

// The document's lines of one class, in the document's order.
template <class TLine> std::vector<TLine*> DocumentLines(TNvObjDetailsTable& list)
{
    std::vector<TLine*> lines;
    for (int i = 1; i <= list.ObjectList.Count(); ++i)
        if (auto* line = dynamic_cast<TLine*>(list.ObjectList.GetItem(i)))
            lines.push_back(line);
    return lines;
}
