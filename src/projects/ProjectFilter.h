#pragma once
// The filter of the project list: which states (active, finished, suspended) and kinds
// (general, contractor) it shows and the customer it is limited to. The list stores a changed
// check box or customer and reopens the project list with the condition it gives (its customer
// a bound value).

#include <QtCore/QString>

class TFilterProject {
public:
    void SetShowActive(bool v) { FShowActive = v; }
    void SetShowFinished(bool v) { FShowFinished = v; }
    void SetShowSuspended(bool v) { FShowSuspended = v; }
    void SetShowGeneral(bool v) { FShowGeneral = v; }
    void SetShowContractor(bool v) { FShowContractor = v; }
    // -1: no customer.
    void SetCustomerID(int id) { FCustomerID = id; }
    // Kept for the list to show; the condition does not use it.
    void SetCustomerName(const QString& name) { FCustomerName = name; }
    bool ShowActive() const { return FShowActive; }
    bool ShowFinished() const { return FShowFinished; }
    bool ShowSuspended() const { return FShowSuspended; }
    bool ShowGeneral() const { return FShowGeneral; }
    bool ShowContractor() const { return FShowContractor; }
    int CustomerID() const { return FCustomerID; }
    const QString& CustomerName() const { return FCustomerName; }

    // The condition of the list over "Project p"; root rows of the tree are never listed. The
    // customer is the bound value named CustomerParam, set by the list that reads the rows.
    QString GetWhereText() const;
    static constexpr const char* CustomerParam = "CUSTOMERID";
    // Whether the list shows less than all running and finished projects of every customer
    // (the caption says "(Filtered)" then).
    bool Restricts() const { return !(FShowActive && FShowFinished) || FCustomerID > 0; }

private:
    bool FShowActive = true;
    bool FShowFinished = false;
    bool FShowSuspended = false;
    bool FShowGeneral = true;
    bool FShowContractor = true;
    int FCustomerID = -1;
    QString FCustomerName;
};
