#pragma once
// The billing of one payment term of a contractor project by a sales invoice: the term's figures
// (TDetailProject), the price of the line that bills it, and the checks of a term on an invoice. Everything is read on the caller's statement, in the caller's
// transaction.

#include "core/ItemCons.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>

class TIBSQL;

struct TProjectBilling {
    // The term's figures as the project and its terms give them; the invoice's poster reads them.
    TDetailProject Detail;

    bool Loaded() const { return Detail.Loaded(); }
    bool IsLastTerm() const { return Loaded() && Detail.Seq == Detail.LastSeq; }
    bool IsDownPaymentTerm() const { return Loaded() && Detail.JobPercentage.Raw() == 0; }

    // Reads the project and the term; an unknown project or term leaves it cleared.
    void Load(TIBSQL& q, int projectID, int termSeq) { Detail.Load(q, projectID, termSeq); }
    void Clear() { Detail.Clear(); }
    // The cost the invoice posts for the term in place of its share of the contract.
    void SetCost(Currency cost) { Detail.SetCOGSAmount(cost); }

    // The price of the line billing the term: on the last term what the contract leaves after
    // the other terms' invoices billed the billing item, otherwise its share of the contract
    // plus the adjustment.
    Currency TermPrice(TIBSQL& q) const;

    // A term of the customer's invoice: needs the project, is not billed by another invoice of
    // the customer, and follows terms all billed by other invoices.
    static void CheckTerm(TIBSQL& q, int arInvoiceID, int customerID, int projectID, int termSeq);
    // The first term of the project after the highest the customer was billed; 0 when all are.
    static int NextTerm(TIBSQL& q, int customerID, int projectID);
    // The project's cost up to the invoice (home currency): what other invoices, materials in
    // use, project journals and purchases put on its work-in-progress account, less purchase
    // returns. Dated up to `upTo` unless that is 0.
    static Currency ProjectCost(TIBSQL& q, int arInvoiceID, int projectID, const QString& pdpAccount,
                                TDateTime upTo);
};
