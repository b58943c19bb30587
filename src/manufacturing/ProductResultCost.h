#pragma once
// The product lines of the stored product results of a job follow the job's accumulated cost:
// whenever a release or a by-product of the job changes, each product line takes its portion of
// the cost as it now is (rounded once), and while the job's portions make 100 % its last product
// line takes what is left, so that the results take exactly the job's cost. Each result whose
// lines changed has its item history costs and its journal posted again in the caller's
// transaction.

#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Currency.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TIBSQL;
class TUpdateWODet;

namespace ProductResultCost {

// The journal pair of one production line: the first account debited, the second credited.
void AddJournalPair(TJurnalLineList& lines, const QString& debitAccount, const QString& creditAccount, Currency value);

// Re-costs the stored product results of the jobs; the lines of keptResultID (the result being
// saved, already costed by its module) stay as they are.
void RecostJobs(TIBSQL& q, const QList<int>& jobIDs, int keptResultID, int userID);
void RecostJobs(TIBSQL& q, const TUpdateWODet& jobs, int keptResultID, int userID);
// After a release or result is saved or deleted: the touched jobs' stored results re-costed, their
// standing (status, last activity date) brought up to date, and the list emptied.
void SettleJobs(TIBSQL& q, TUpdateWODet& jobs, int keptResultID, int userID);

} // namespace ProductResultCost
