#pragma once
// The browse data of the quotation and sales-order lists: the list's data set (its condition on
// line 4 of the statement, its order on line 5, which the list's grid rewrites when the clerk
// sorts), the status text of each row and the alerter that tells the list window of other
// users' changes. Every value of the condition is a bound parameter.

#include "data/IBCustomDataSet.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>

class QObject;
class TIBDatabase;
class TIBEvents;
class TIBTransaction;
class TSalesListFilter;

class TSalesListData {
public:
    TIBDataSet Query;
    QPointer<TIBEvents> Events;
    bool IsRegisterEvent = true;

    // Binds the data set to the module's transaction with the statement's lines; registers the
    // events (as the module's child, where the list window takes them over).
    void Connect(QObject* module, TIBDatabase* database, TIBTransaction* transaction, const QString& name,
                 const QStringList& select, const QStringList& events, const TSalesListFilter& filter);
    bool Connected() const { return FConnected; }
    // Line 4 becomes the condition; the data set is opened again.
    void Open(const QString& condition);

private:
    const TSalesListFilter* FFilter = nullptr;
    TIBTransaction* FTransaction = nullptr;
    bool FConnected = false;
};
