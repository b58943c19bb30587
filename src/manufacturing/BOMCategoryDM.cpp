/*
 * Sets up the editing of one product category: the fields, the statements and the rules are
 * attached to tblMaster as handlers, so they run with the dataset's own edits and posts. The name
 * is checked for length and apostrophes when it is set and for being filled in before the post,
 * while its uniqueness is left to the database. OnPostError turns the constraint errors that come
 * back into readable messages. The constructor builds the dataset, and SetupDataSets then binds it
 * and adds audit, posting and rights.
 */
#include "manufacturing/BOMCategoryDM.h"

#include "core/PostAudit.h"
#include "core/ProjectResourceString.h"
#include "manufacturing/ManufactureText.h"
#include "posting/GLAccntUpdateUnit.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

namespace PRS = ProjectResourceString;

TDMBOMCategory::TDMBOMCategory(const TDMPrerequisite& prerequisite)
    : TManufactureMasterDM(WithCompanyDatabase(prerequisite), QStringLiteral("CATEGORYID"),
                           QStringLiteral("Select CategoryID from GETCategoryID"))
{
    tblMaster.SetName(QStringLiteral("tblBOMCategory"));
    tblMaster.AddField<TIntegerField>(QStringLiteral("CATEGORYID"));
    tblMaster.AddField<TStringField>(QStringLiteral("DESCRIPTION"), 60);
    const QString select = QStringLiteral("Select CategoryID, DESCRIPTION from BOMCategory where CategoryID = :CATEGORYID");
    tblMaster.SetSelectSQL(select);
    tblMaster.SetRefreshSQL(select);
    tblMaster.SetInsertSQL(QStringLiteral("Insert Into BOMCategory(CategoryID, DESCRIPTION) Values(:CATEGORYID, :DESCRIPTION)"));
    tblMaster.SetModifySQL(QStringLiteral("Update BOMCategory set DESCRIPTION = :DESCRIPTION where CategoryID = :OLD_CATEGORYID"));
    // A new category takes its key only when it is stored: a window closed unsaved uses none.
    tblMaster.OnNewRecord = [this](TDataSet*) { tblMaster.FieldByName(QStringLiteral("CATEGORYID"))->SetAsInteger(-1); };
    // A name of 60 characters passes and one of 61 is refused. OnNameFocus is called before the
    // throw, since nothing after it would run.
    tblMaster.FieldByName(QStringLiteral("DESCRIPTION"))->OnValidate = [this](TField* f) {
        const QString name = f->AsString();
        if (name.size() > 60) {
            if (OnNameFocus)
                OnNameFocus(this);
            throw Exception(Format(ManufactureText::MAXLENGTH.Text(), {60}));
        }
        if (name.contains(u'\'')) {
            if (OnNameFocus)
                OnNameFocus(this);
            throw Exception(Format(PRS::SValidateField.Text(), {PRS::STR_CATEGORYNAME.Text(), QStringLiteral("'")}));
        }
    };
    tblMaster.BeforePost = [this](TDataSet*) {
        // A name of blanks alone counts as empty.
        if (Text("DESCRIPTION").trimmed().isEmpty()) {
            if (OnNameFocus)
                OnNameFocus(this);
            throw Exception(Format(PRS::MSG_ERROR_UPDATEDATA_1.Text(), {PRS::STR_CATEGORYNAME.Text()}));
        }
        TField* id = tblMaster.FieldByName(QStringLiteral("CATEGORYID"));
        // Null and -1 both mean that no key was drawn yet. A stored category keeps its key, so
        // changing it uses up no number.
        if (id->IsNull() || id->AsInteger() == -1)
            id->SetAsInteger(GetNewID());
        if (id->AsInteger() <= 0)
            throw Exception(Format(PRS::MSG_ERROR_EMPTY.Text(), {PRS::STR_CATEGORYNAME.Text()}));
    };
    tblMaster.OnPostError = [this](TDataSet*, EDatabaseError& e, TDataAction& action) {
        // The broken constraint is recognised by its name in the error text, so renaming one in
        // the database would bring the raw error back. Errors that name neither constraint leave
        // the action untouched.
        if (e.Message().contains(QStringLiteral("FKCATEGORYID1"), Qt::CaseInsensitive)) {
            action = TDataAction::daAbort;
            throw Exception(InUseMessage());
        }
        if (!e.Message().contains(QStringLiteral("XAK1BOMCATEGORYDESC"), Qt::CaseInsensitive))
            return;
        if (OnNameFocus)
            OnNameFocus(this);
        action = TDataAction::daAbort;
        throw Exception(Format(PRS::MSG_ERROR_KEY_VIOLATE_1.Text(), {PRS::STR_CATEGORYNAME.Text()}));
    };
}

void TDMBOMCategory::SetupDataSets()
{
    BindMaster();
    // The trail names the category as "Product Category <name>".
    TransDescriptionField = tblMaster.FieldByName(QStringLiteral("DESCRIPTION"));
    SetAuditClass<TPostAudit_BOMCategory>();
    SetPosterClass<TPost_ProductCategories>();
    ReadRights(QStringLiteral("BOMC"), QStringLiteral("BOME"));
    // Comes last, when the constructor's handlers and the classes set above are in place.
    HookDataSetEvents();
}

QString TDMBOMCategory::InUseMessage()
{
    // The two texts are joined before formatting, so the category word is filled in wherever the
    // joined text has its placeholder.
    return Format(PRS::MSG_ERRDEL.Text() + QStringLiteral("\r") + PRS::MSG_TRANSACTIONS_EXIST.Text(), {PRS::STR_CATEGORYNAME.Text()});
}

QString TDMBOMCategory::Caption(bool isNew) const
{
    if (isNew)
        return PRS::STRNEW_PRODCATEG.Text();
    return Format(QStringLiteral("%s %s"), {PRS::STR_CATEGORY.Text(), Text("DESCRIPTION")});
}
