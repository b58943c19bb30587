#pragma once
// The down payments of sales orders as the invoices hold them: DP, what down-payment invoices
// billed for an order, and DPUSED, what later invoices used of it, each with the taxes the prices
// do not include. Recalculated in the caller's transaction from what is there now, the caller's
// own uncommitted work included. The same for purchase orders, whose DP and DPUSED also hold
// what vendor payments paid as down payments of the order and settled of them.

#include <vector>

class TIBDatabase;
class TIBTransaction;

class TRecalculateDP {
public:
    // Works on the caller's transaction (started when idle) and database (none: the
    // transaction's own).
    TRecalculateDP(TIBTransaction* transaction, TIBDatabase* database, bool purchase = false);

    // Adds an order once; IDs of 0 or below are passed over.
    void AddOrder(int soID);
    void Clear() { FOrders.clear(); }
    // Writes DP and DPUSED of every order added; the list stays.
    void Execute();

private:
    TIBTransaction* FTransaction;
    TIBDatabase* FDatabase;
    bool FPurchase;
    std::vector<int> FOrders;
};
