#pragma once
// What the journals of customer receipts and vendor payments share: the discount rows of a
// paid invoice, the journal of a voided cheque, and the realized difference of the rates that
// closes a journal.

#include "core/PaymentDocument.h"
#include "posting/GLAccntUpdateUnit.h"

#include <QtCore/QString>
#include <functional>

// One discount row of a paid invoice: the account that carries it, with its project and
// department.
using TPaymentDiscountLine = TARPaymentDiscount;

// The journal of a voided cheque: one empty line on its bank, which posts only the deletion of
// the journal stored before.
void VoidedChequeJournal(const QString& bankAccount, TJurnalLineList& lines);

// What the lines leave goes to the realized-difference account (asked for only then) with the
// document's project and department; a journal that still does not balance exactly is refused.
void CloseWithRealizedDifference(TPostGL& post, TJurnalLineList& lines, const std::function<QString()>& realizedAccount,
                                 int projectID, int deptID);
