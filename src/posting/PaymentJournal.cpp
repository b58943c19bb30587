/*
 * Starts the journal of a voided cheque, and closes a payment journal by moving what its lines
 * leave onto one balancing line.
 */
#include "PaymentJournal.h"

#include "core/ProjectResourceString.h"
#include "rtl/SysUtils.h"

void VoidedChequeJournal(const QString& bankAccount, TJurnalLineList& lines)
{
    lines.clear();
    TJurnalLineRec l;
    l.GLAccount = bankAccount;
    lines.push_back(l);
}

void CloseWithRealizedDifference(TPostGL& post, TJurnalLineList& lines, const std::function<QString()>& realizedAccount,
                                 int projectID, int deptID)
{
    const Currency difference = SumJournalLines(lines);
    // A sum of 0.0003 adds a line of -0.0003, so the check below finds zero.
    if (difference.Raw() != 0)
        post.AddLine(lines, JournalLine(realizedAccount(), -difference, -difference, projectID, deptID));
    if (SumJournalLines(lines).Raw() != 0)
        throw Exception(ProjectResourceString::MSG_ERROR_DE.Text());
}
