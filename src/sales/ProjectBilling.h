#pragma once
// The billing of one payment term of a contractor project by a sales invoice: what the project
// and its schedule say about the term (contract, budget with addenda, the job and bill
// percentages of the term and of the one before it, the change of the contract since the
// previous term was billed, the budget share of the term, which term is the last), and the
// checks of a term on an invoice. Everything is read on the caller's statement, in the caller's
// transaction.

#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Currency.h"
#include "rtl/DateTime.h"

#include <QtCore/QString>

class TIBSQL;

struct TProjectBilling {
    // What the invoice's poster needs: accounts, billing item, contract and percentages, the cost.
    TDetailProject Detail;
    int TermSeq = 0;
    int LinkedCustomerID = 0;
    Currency Budget;               // RAB amount plus addenda
    Currency BillPercentage;       // of the term
    Currency ContractAdjustment;   // the contract's change times the percentages billed before
    Currency TermCost;             // the budget share of the term
    Currency DPBillPercentage;     // of the down-payment term (job percentage 0)
    int LastTerm = 0;              // the highest term, or one more when that one is below 100%

    bool Loaded() const { return Detail.ProjectID > 0 && TermSeq > 0; }
    bool IsLastTerm() const { return Loaded() && TermSeq == LastTerm; }
    bool IsDownPaymentTerm() const { return Loaded() && Detail.JobPercentage.Raw() == 0; }

    // Reads the project and the term; an unknown project or term leaves it cleared.
    void Load(TIBSQL& q, int projectID, int termSeq);
    void Clear() { *this = TProjectBilling(); }
    // The cost the invoice posts for the term in place of the budget share.
    void SetCost(Currency cost) { Detail.CostAmount = cost; }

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
