#pragma once
// A company with what an item needs: a home currency, the inventory, expense, sales, cost and
// equity accounts with the company's default item accounts, two warehouses; and reads of the
// item history and the ledger that tests compare with plain sums.

#include "support/CompanyFixture.h"

#include "inventory/ItemDM.h"
#include "rtl/Currency.h"

#include <QtCore/QStringList>
#include <memory>

class ItemFixture : public testsupport::CompanyTest {
protected:
    void SetUp() override;

    void Exec(const QString& sql);
    int Int(const QString& sql);
    QString Text(const QString& sql);
    Currency Cur(const QString& sql);
    QStringList Rows(const QString& sql);

    // A module on the fixture's transaction, connected, for one item ("" for none).
    std::unique_ptr<TdmItem> Module(const QString& itemNo = QString());
    // Saves a new item of the type with the card's opening quantity and cost in the warehouse.
    void NewItem(const QString& no, int type, const char* qty = "0", const char* cost = "0", int warehouse = 1);

    // Quantity and value of the item in the warehouse as the item history sums them.
    Currency HistQty(const QString& item, int warehouse);
    Currency HistValue(const QString& item, int warehouse);
    // The balance of a ledger account over the whole history.
    Currency Ledger(const QString& account);

    std::unique_ptr<TIBSQL> Q;
};

inline Currency Amt(const char* text)
{
    return Currency::FromString(QString::fromLatin1(text));
}
