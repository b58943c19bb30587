/*
 * Feeds a list window from one data set. Connect sets up statement, calculated status and event
 * notices; Open then puts in a condition and runs the query, with the filter's values bound just
 * before. The filter is held by pointer and must live as long as the data set can be opened.
 */
#include "sales/SalesListData.h"

#include "core/ProjectResourceString.h"
#include "data/DB.h"
#include "fb/IBDatabase.h"
#include "fb/IBEvents.h"
#include "sales/SalesListFilter.h"
#include "sales/SalesOrderDM.h"

#include <QtCore/QObject>

void TSalesListData::Connect(QObject* module, TIBDatabase* database, TIBTransaction* transaction, const QString& name,
                             const QStringList& select, const QStringList& events, const TSalesListFilter& filter)
{
    FFilter = &filter;
    FTransaction = transaction;
    Query.SetName(name);
    Query.SetDatabase(database);
    Query.SetTransaction(transaction);
    Query.SelectSQL() = select;
    // Added only while the data set has no fields, so connecting again does not add it twice.
    if (Query.FieldCount() == 0)
        Query.AddField<TStringField>(QStringLiteral("StrStatus"), 20, TFieldKind::fkCalculated);
    Query.OnCalcFields = [](TDataSet* ds) {
        TField* status = ds->FindField(QStringLiteral("STATUS"));
        ds->FieldByName(QStringLiteral("StrStatus"))
            ->SetAsString(status && !status->IsNull() ? TdmSalesOrders::StatusText(status->AsInteger()) : QString());
    };
    // Bound at every open: a sort rewrites the statement, which drops the values bound before.
    Query.BeforeOpen = [this](TDataSet*) {
        if (FFilter)
            FFilter->BindFilter(Query);
    };
    // An alerter that already exists is kept when Connect runs again.
    if (IsRegisterEvent && !Events) {
        Events = new TIBEvents(module);
        Events->setObjectName(QStringLiteral("IBEvents"));
        Events->SetDatabase(database);
        Events->SetEvents(events);
        try {
            Events->RegisterEvents();
        } catch (...) {
            // A list without event notices still lists, filters and deletes.
        }
    }
    FConnected = true;
}

// Does nothing before Connect.
void TSalesListData::Open(const QString& condition)
{
    if (!FConnected)
        return;
    if (FTransaction && !FTransaction->InTransaction())
        FTransaction->StartTransaction();
    Query.Close();
    QStringList& sql = Query.SelectSQL();
    while (sql.size() < 6)
        sql << QString();
    sql[4] = condition;
    Query.Open();
}
