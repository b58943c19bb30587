#pragma once
// "Currencies": every currency with its rate, country and symbol, in name order as it opens and
// sorted by each column's title; no filters and no find boxes. New and Edit open the currency
// card, Delete deletes through the currency module (refused for a currency in use), Print
// previews the currency list report in the grid's order. Another user's change of the
// currencies marks the list stale until the clerk refreshes it.

#include "ui/MasterRecordList.h"

class TdmCurrency;
class TIBDatabase;

class TfrmCurrencies : public TfrmMasterRecordList {
    Q_OBJECT
public:
    TfrmCurrencies(QWidget* owner, TIBDatabase* database, int userID);
    ~TfrmCurrencies() override;

    TdmCurrency* Currency() const;

    void FormCreate(QObject* sender) override;
    void FormShow(QObject* sender) override;
    void btnNewClick() override;
    void btnEditClick() override;
};
