/*
 * Defines the record of a person in charge on the shared master-data module: its fields, its
 * statements and the checks before a post. The constructor sets up the dataset and its events, and
 * SetupDataSets then binds it and names the classes for numbering, audit and posting. A post
 * passes through BeforePost, which cleans the number and then requires the number and the name.
 */
#include "manufacturing/PersonInChargeDM.h"

#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "manufacturing/ManufactureText.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"

namespace PRS = ProjectResourceString;

TdmPersonInCharge::TdmPersonInCharge(const TDMPrerequisite& prerequisite)
    : TManufactureMasterDM(WithCompanyDatabase(prerequisite), QStringLiteral("INCHARGEID"),
                           QStringLiteral("select InChargeID from Get_PICID"))
{
    tblMaster.SetName(QStringLiteral("tblPersonInCharge"));
    tblMaster.AddField<TIntegerField>(QStringLiteral("INCHARGEID"));
    tblMaster.AddField<TStringField>(QStringLiteral("INCHARGENO"), 30);
    tblMaster.AddField<TStringField>(QStringLiteral("INCHARGENAME"), 60);
    tblMaster.AddField<TStringField>(QStringLiteral("JOBTITLE"), 60);
    const QString select = QStringLiteral("select INCHARGEID, INCHARGENO, INCHARGENAME, JOBTITLE from PersonInCharge where "
                                          "InChargeID = :INCHARGEID");
    tblMaster.SetSelectSQL(select);
    tblMaster.SetRefreshSQL(select);
    tblMaster.SetInsertSQL(QStringLiteral("insert into PersonInCharge (INCHARGEID, INCHARGENO, INCHARGENAME, JOBTITLE) "
                                          "values (:INCHARGEID, :INCHARGENO, :INCHARGENAME, :JOBTITLE)"));
    // The OLD_ prefix takes the key as it was before the edit, so the update finds the stored row.
    tblMaster.SetModifySQL(QStringLiteral("update PersonInCharge set INCHARGENO = :INCHARGENO, INCHARGENAME = "
                                          ":INCHARGENAME, JOBTITLE = :JOBTITLE where InChargeID = :OLD_INCHARGEID"));
    tblMaster.OnNewRecord = [this](TDataSet*) {
        tblMaster.FieldByName(QStringLiteral("INCHARGEID"))->SetAsInteger(GetNewID());
    };
    tblMaster.BeforePost = [this](TDataSet*) {
        TField* number = tblMaster.FieldByName(QStringLiteral("INCHARGENO"));
        // Apostrophes are dropped before the check for an empty number: A'12 becomes A12, and a
        // number made only of apostrophes is then refused as empty.
        if (number->AsString().contains(u'\''))
            number->SetAsString(number->AsString().remove(u'\''));
        // The number is checked before the name, so when both are missing the number is the one
        // reported first.
        RequireFilled("INCHARGENO", ManufactureText::PIC_NUMBER.Text(), OnPICNoFocus);
        RequireFilled("INCHARGENAME", PRS::STR_CHARGENAME.Text(), OnPICNameFocus);
    };
}

// BindMaster comes first; the number field, the helper classes and the rights are set on the bound
// module before the dataset events are hooked.
void TdmPersonInCharge::SetupDataSets()
{
    BindMaster();
    NumberField = tblMaster.FieldByName(QStringLiteral("INCHARGENO"));
    SetNumberingClass<TActivityNumber_InCharge>();
    SetAuditClass<TPostAudit_PersonInCharge>();
    SetPosterClass<TPost_PersonInCharge>();
    ReadRights(QStringLiteral("PORDERC"), QStringLiteral("PORDERE"));
    HookDataSetEvents();
}

// An existing record is titled with its label, number and name, as in "label 007, name".
QString TdmPersonInCharge::Caption(bool isNew) const
{
    if (isNew)
        return PRS::CAP_NEWPERSONINCHARGE.Text();
    return Format(QStringLiteral("%s %s, %s"), {PRS::STR_PERSONINCHARGE.Text(), Text("INCHARGENO"), Text("INCHARGENAME")});
}
