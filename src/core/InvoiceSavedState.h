#pragma once
// What an invoice's module held before the saves that wait for the commit, on either side of
// the books: a commit that fails puts the module back there, with the invoice as entered, to be
// saved again.

#include <QtCore/QString>
#include <vector>

template <class THeader, class TLine, class TDownPayment>
struct TInvoiceSavedState {
    bool New = true;
    THeader Header;
    std::vector<TLine> StoredLines;
    std::vector<TDownPayment> StoredDownPayments;
    QString Fingerprint;
    QString ProposedNo;
    // The number in the document's number field when the save began (empty: the proposed one).
    QString EnteredNo;
    bool NumberFromRecurring = false;
};
