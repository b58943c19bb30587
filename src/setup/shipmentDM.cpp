/*
 * Reads and writes the SHIPMENT table and guards its names. A name is checked when the field takes
 * a value, again when the edit is about to be written, and once more before the post; a delete
 * first looks for documents that still use the key. Failed name checks end in an exception, so the
 * caller's save stops there.
 */
#include "setup/shipmentDM.h"

#include "core/ProjectResourceString.h"
#include "core/UtilitySQL.h"
#include "core/UtilityText.h"
#include "data/IBCustomDataSet.h"
#include "rtl/Format.h"
#include "setup/SetupText.h"
#include "core/PostAudit.h"

namespace {
const QString ShipmentNameCaption = QStringLiteral("Shipment Name");
}

TdmShipment::TdmShipment(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, HWND ownerHandle,
                         int ownerMessage, int recordID, int openMode, int userID)
    : TMasterRecordDM(owner, database, transaction, ownerHandle, ownerMessage, recordID, openMode, userID,
                      {QStringLiteral("SHIPMENT"), QStringLiteral("SHIPID"), QStringLiteral("NAME"),
                       QStringLiteral("select * from Shipment"), QStringLiteral("order by Name"),
                       QStringLiteral("where SHIPID =:SHIPID"), QStringLiteral("SHIPID"),
                       QStringLiteral("select ShipID from GETSHIPMENTID"), {QStringLiteral("SHIPMENT")}, -1, false})
{
    SetAudit(std::make_unique<TPostAudit_Shipment>());
}

void TdmShipment::DefineFields()
{
    TIBDataSet* ds = DataSet();
    ds->AddField<TIntegerField>(QStringLiteral("SHIPID"))->SetRequired(true);
    TField* name = ds->AddField<TStringField>(QStringLiteral("NAME"), 50);
    name->SetDisplayLabel(ShipmentNameCaption);
    // An empty value skips the uniqueness query here, so the field can be cleared while typing;
    // CheckBeforePost is what refuses the empty name.
    name->OnValidate = [this](TField* f) {
        const QString value = f->ValidatingValue().toString();
        CheckRejectedChars(value, ShipmentNameCaption);
        if (!value.isEmpty())
            CheckUnique(value);
    };
    SetWriteStatements({QStringLiteral("SHIPID"), QStringLiteral("NAME")}, {QStringLiteral("NAME")});
}

// A result of 0 means that no row has the name. The record's own row is let through: saving key 7
// under its old name finds 7 and passes, while finding 9 throws.
void TdmShipment::CheckUnique(const QString& name)
{
    const int found = SelectInt(QStringLiteral("Select ShipID from shipment Where name = %1").arg(QuotedSQLStr(name)), 0);
    if (found != 0 && found != CurrentKey())
        throw Exception(SetupText::SHIP_NAME_EXIST.Text());
}

void TdmShipment::ValidateName()
{
    if (Editing() && Field(QStringLiteral("NAME"))->AsString().trimmed().isEmpty())
        RaiseRequired(1, ShipmentNameCaption);
}

// Repeats the checks because a field that was never assigned has not been through OnValidate, and
// another user may have stored the same name since it ran. Trimming serves the test alone: a name
// of blanks is refused, but outer blanks of a real name are kept.
void TdmShipment::CheckBeforePost()
{
    const QString name = Field(QStringLiteral("NAME"))->AsString();
    if (name.trimmed().isEmpty())
        throw Exception(Format(ProjectResourceString::MSG_ERROR_UPDATEDATA_1.Text(), {ShipmentNameCaption}));
    CheckUnique(name);
}

void TdmShipment::CheckBeforeDelete()
{
    // The key comes from an integer, so it can be joined to the SQL text without quoting.
    const QString key = QString::number(CurrentKey());
    const QString name = Name();
    RefuseWhen(QStringLiteral("Select shipvia from so where shipvia = ") + key,
               UnableToDelete(name, SetupText::SHIP_USED_SO.Text()));
    RefuseWhen(QStringLiteral("Select shipvia from arinv where shipvia = ") + key,
               UnableToDelete(name, SetupText::SHIP_USED_ARINV.Text()));
    RefuseWhen(QStringLiteral("Select shipvia from apinv Where shipvia = ") + key,
               UnableToDelete(name, SetupText::SHIP_USED_APINV.Text()));
    RefuseWhen(QStringLiteral("Select shipvia from po Where shipvia = ") + key,
               UnableToDelete(name, SetupText::SHIP_USED_PO.Text()));
}
