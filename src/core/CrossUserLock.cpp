#include "core/CrossUserLock.h"

#include "core/LockConflictUnit.h"
#include "core/ProjectResourceString.h"
#include "core/UtilityQuery.h"
#include "fb/IBError.h"
#include "fb/IBSQL.h"
#include "rtl/SysUtils.h"

namespace CrossUserLock {

void Take(TIBSQL& q, int kind, int id)
{
    try {
        ExecSQLValues(q, QStringLiteral("update or insert into LOCK_INDENT_TABLE (LOCKTYPE, ID) values (?, ?) matching (LOCKTYPE, ID)"),
                      {kind, id});
    } catch (const std::exception& e) {
        q.Close();
        // The first such work of a company inserts the row: a second one meets that insert as a
        // duplicate key rather than as a held row.
        const auto* ib = dynamic_cast<const EIBError*>(&e);
        if (!IsRowLockConflict(e) && !(ib && ClassifyIBError(*ib) == TIBErrorKind::UniqueKey))
            throw;
        throw Exception(ProjectResourceString::MSG_CANNOT_LOCKED.Text());
    }
    q.Close();
}

} // namespace CrossUserLock
