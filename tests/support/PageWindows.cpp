/*
 * Sets up the program-wide state that page windows rely on (database module, signed-in user, page
 * registry, dialogs) and takes it down again; the database is attached before the sign-in, which
 * loads rights from it.
 */
#include "support/PageWindows.h"

#include "support/OpenForms.h"

#include "core/DatabaseDM.h"
#include "core/GlobalData.h"
#include "core/NvDataAccess.h"
#include "core/UserPrivilage.h"
#include "shell/ShowPageForms.h"
#include "vcl/Controls.h"

namespace testsupport {

void AttachProgramDatabase(std::unique_ptr<TdmDatabase>& dm, TIBDatabase* db)
{
    dm = std::make_unique<TdmDatabase>();
    dm->NvDatabase()->Firebird()->AdoptDatabase(db);
    SetDatabaseDM(dm.get());
}

void DetachProgramDatabase(std::unique_ptr<TdmDatabase>& dm)
{
    dm->NvDatabase()->Firebird()->DetachDatabase();
    // The global holds a plain pointer that dm owns, so it is cleared before the module is
    // destroyed.
    SetDatabaseDM(nullptr);
    dm.reset();
}

void SignInUser(int userID)
{
    SetCurrentUserID(userID);
    SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
    // Reload is passed no user, so the current ID must already be set.
    GetUserPrivilage()->Reload();
}

void OpenPageRegistry()
{
    RegisterShowPageForms(CreateRegisterShowPage());
}

void RecordShownDialogs(QStringList& errors, std::unique_ptr<ScriptedDialogs>& dialogs)
{
    RecordShownErrors(errors);
    dialogs = std::make_unique<ScriptedDialogs>();
}

void ClosePageWindows(std::unique_ptr<ScriptedDialogs>& dialogs)
{
    SetApplicationExceptionHandler({});
    // Forms go while the dialogs, registry and rights they may use still exist.
    DeleteOpenForms();
    dialogs.reset();
    FreeRegisterShowPage();
    FreeUserPrivilage();
}

} // namespace testsupport
