/*
 * Maintains customer types and keeps their names filled in and unique. The name is checked when
 * the field is set and again before posting, because a field never touched does not reach its own
 * handler. Deletion is refused while a person record still carries the type.
 */
#include "setup/CusTypeDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Format.h"
#include "setup/SetupText.h"
#include "core/PostAudit.h"

namespace {
// Looked up on each call, so the text is fetched when a label or message needs it and not at
// program start.
QString TypeNameCaption() { return ProjectResourceString::STR_TYPENAME.Text(); }
}

TdmCusType::TdmCusType(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                       int ownerMessage, int recordID, int openMode, int userID)
    : TMasterRecordDM(owner, database, transaction, ownerHandle, ownerMessage, recordID, openMode, userID,
                      {QStringLiteral("CUSTTYPE"), QStringLiteral("CUSTOMERTYPEID"), QStringLiteral("TYPENAME"),
                       QStringLiteral("select * from CUSTTYPE"), QStringLiteral("Order by TypeName"),
                       QStringLiteral("where CustomerTypeID =:CustomerTypeID"), QStringLiteral("CustomerTypeID"),
                       QStringLiteral("select CusTypeID from GETCUSTYPEID"), {QStringLiteral("CUSTTYPE")}, 35, true})
{
    SetAudit(std::make_unique<TPostAudit_CustType>());
}

void TdmCusType::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("CUSTOMERTYPEID"))->SetRequired(true);
    TField* name = ds->AddField<TStringField>(QStringLiteral("TYPENAME"), 40);
    name->SetDisplayLabel(TypeNameCaption());
    name->OnValidate = [this](TField* f) {
        const QString value = f->ValidatingValue().toString();
        CheckRejectedChars(value, ProjectResourceString::O_CUSTTYPE.Text());
        // An empty name is let through while typing; ValidateName refuses it on saving.
        if (!value.isEmpty())
            CheckUnique(value);
    };
    ds->AddField<TIntegerField>(QStringLiteral("TRANSACTIONID"));
    ds->AddField<TIntegerField>(QStringLiteral("IMPORTEDTRANSACTIONID"));
    ds->AddField<TIntegerField>(QStringLiteral("BRANCHCODEID"));
    SetWriteStatements({QStringLiteral("CUSTOMERTYPEID"), QStringLiteral("TYPENAME"), QStringLiteral("TRANSACTIONID"),
                        QStringLiteral("IMPORTEDTRANSACTIONID"), QStringLiteral("BRANCHCODEID")},
                       {QStringLiteral("TYPENAME")});
}

// Zero stands for no match. With current key 5, finding 5 is the record itself and passes, while
// finding 8 is a duplicate and throws.
void TdmCusType::CheckUnique(const QString& name)
{
    const int found = SelectInt(
        QStringLiteral("select CustomerTypeID from CUSTTYPE where TypeName = %1").arg(QuotedSQLStr(name)), 0);
    if (found != 0 && found != CurrentKey())
        throw Exception(Format(ProjectResourceString::MSG_ERROR_KEY_VIOLATE_1.Text(), {name}));
}

void TdmCusType::ValidateName()
{
    // Outside an edit there is no input to judge, so a blank name raises nothing then.
    if (Editing() && Field(QStringLiteral("TYPENAME"))->AsString().trimmed().isEmpty())
        RaiseRequired(1, TypeNameCaption());
}

// The blank check comes first, so a missing name is reported as missing before any search for
// duplicates.
void TdmCusType::CheckBeforePost()
{
    ValidateName();
    CheckUnique(Field(QStringLiteral("TYPENAME"))->AsString());
}

void TdmCusType::CheckBeforeDelete()
{
    // One matching person row is enough to refuse; the message carries the type's name.
    RefuseWhen(QStringLiteral("Select CustomerTypeId from personData where CustomerTypeId = ") +
                   QString::number(CurrentKey()),
               UnableToDelete(Name(), SetupText::CUSTYPE_USED_PERSON.Text()));
}

void TdmCusType::ReloadCurrent()
{
    LoadRecord(CurrentKey());
}

// A card keeps its single record as it is; only a list reloads, staying on its row, and then tells
// its listener through OnRefresh.
void TdmCusType::EventRefresh()
{
    if (OneRecordMode())
        return;
    RefreshKeepPosition();
    if (OnRefresh)
        OnRefresh(this);
}
