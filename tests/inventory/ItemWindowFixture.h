#pragma once
// The item company of ItemFixture as a clerk's windows see it: the database module the windows
// reach, a clerk SARI (user 1) with the rights ClerkRights() names, errors shown to the clerk
// recorded, and the Indonesian texts of a new installation. Everything is undone in TearDown.

#include "ItemFixture.h"

#include "support/OpenForms.h"

#include "core/DatabaseDM.h"
#include "core/UserPrivilage.h"
#include "core/UtilitySettings.h"
#include "shell/ResourceStringUnit.h"
#include "vcl/Controls.h"

#include <QtCore/QStringList>
#include <memory>

class ItemWindowFixture : public ItemFixture {
protected:
    void SetUp() override
    {
        ItemFixture::SetUp();
        Dm = std::make_unique<TdmDatabase>();
        Dm->NvDatabase()->Firebird()->AdoptDatabase(Db.get());
        SetDatabaseDM(Dm.get());
        if (const char* rights = ClerkRights()) {
            AddUser(1, QStringLiteral("SARI"), 1);
            ExecCommit(QStringLiteral("update USERS set %1 where USERID = 1").arg(QString::fromLatin1(rights)));
            SetCurrentUserID(1);
            SetUserPrivilage(TKestrovaGlobalData::Create<TUserPrivilage>());
            GetUserPrivilage()->Reload();
            FClerk = true;
        }
        testsupport::RecordShownErrors(Errors);
        // A new installation speaks Indonesian.
        SaveLanguageSetting(1);
        Messages.LoadLanguage();
    }
    void TearDown() override
    {
        Messages.RestoreLanguage();
        SetApplicationExceptionHandler({});
        testsupport::DeleteOpenForms();
        if (FClerk)
            FreeUserPrivilage();
        BeforeDetach();
        Dm->NvDatabase()->Firebird()->DetachDatabase();
        SetDatabaseDM(nullptr);
        Dm.reset();
        if (!Tr->InTransaction())
            Tr->StartTransaction();
        ItemFixture::TearDown();
    }
    // The rights of the clerk, as "COLUMN = 1, ..." of USERS; null for no clerk at all.
    // The default clerk keeps items, their selling prices and their accounts.
    virtual const char* ClerkRights() const
    {
        return "ITEMC = 1, ITEME = 1, ITEMD = 1, PRICEADJC = 1, PRICEADJE = 1, CHANGEITEMACCOUNT = 1";
    }
    // What a test set up beyond the fixture, undone once its windows are gone.
    virtual void BeforeDetach() {}

    // What is committed, read in a fresh transaction.
    QStringList Committed(const QString& sql)
    {
        if (Tr->InTransaction())
            Tr->Commit();
        Tr->StartTransaction();
        const QStringList rows = Rows(sql);
        Tr->Commit();
        return rows;
    }

    std::unique_ptr<TdmDatabase> Dm;
    TLanguageResourceMsg Messages;
    QStringList Errors;

private:
    bool FClerk = false;
};
