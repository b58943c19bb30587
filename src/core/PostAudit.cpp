/*
 * Writes rows into the AUDIT table for changes to master records and documents, and clears old
 * rows from it. A caller sets the user and the old and new names, numbers or finished texts on a
 * record-type object, then calls WriteAuditTrail, which draws a couple id, fills in missing
 * descriptions through the type's virtual getters and inserts the rows through InsertRow. The
 * record types differ only in their type code, caption and description form, which a macro
 * supplies; the one for clearings writes its getters out. The texts are emptied after each write,
 * so they must be set again before the next one. TDeleteAudit deletes up to a cutoff and then
 * leaves a row of its own through the same path.
 */
#include "core/PostAudit.h"

#include "core/AuditText.h"

#include "core/ProjectResourceString.h"
#include "core/UtilityPeriod.h"
#include "core/UtilitySQL.h"
#include "fb/IBSQL.h"
#include "fb/IBSavepoint.h"
#include "rtl/Format.h"
#include "rtl/SysUtils.h"

#include <functional>

namespace PRS = ProjectResourceString;

TPostAudit::TPostAudit() = default;
TPostAudit::~TPostAudit() = default;

QString TPostAudit::GetSource() const
{
    return QStringLiteral("AC");
}

// The old and new descriptions share this code and differ only in which pair of fields they read.
// Number 15 gives the caption, a space and 15 as Numbered; Document puts the STR_NO text directly
// before the 15, with no space added between them.
QString TPostAudit::Describe(TDescriptionForm form, const TResString* caption, bool oldValues) const
{
    const QString& name = oldValues ? FOldName : FNewName;
    const QString& number = oldValues ? FOldNumber : FNewNumber;
    switch (form) {
    case TDescriptionForm::Name:
        return caption->Text() + QLatin1Char(' ') + name;
    case TDescriptionForm::Document:
        return caption->Text() + QLatin1Char(' ') + PRS::STR_NO.Text() + number;
    case TDescriptionForm::Numbered:
        return caption->Text() + QLatin1Char(' ') + number;
    // Plain never touches the caption, so types of this form may pass nullptr; every other form
    // dereferences it.
    case TDescriptionForm::Plain:
        break;
    }
    return name;
}

// Firebird keeps 1 in RDB$TRIGGER_INACTIVE for a switched-off trigger, so both 0 and null count as
// active. The answer is worked out before q is closed, since it reads the current row.
bool TPostAudit::IsAuditTriggerActive(TIBSQL& q)
{
    ExecSQLText(q, QStringLiteral(
        "SELECT RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS Where RDB$TRIGGER_NAME='AUDIT_TRIG'"));
    // A company without the trigger keeps no trail.
    const bool active = !q.Eof() && (q.Fields(0).IsNull() || q.Fields(0).AsInteger() != 1);
    q.Close();
    return active;
}

// FCoupleID must already hold the id of the current change, as WriteAuditTrail arranges. The date
// is the database server's, not the workstation's, and GLHISTID is -1 for every row written here.
void TPostAudit::InsertRow(TIBSQL& q, const QString& description, int status, const QString& number)
{
    q.Close();
    q.SetSQL({QStringLiteral("INSERT INTO AUDIT (USERID, SOURCE, TRANSTYPE, GLHISTID, TRANSDESCRIPTION, MODIDATE, "
                             "COUPLEID, STATUS, INVOICENO)"),
              QStringLiteral("VALUES(:USERID, :SOURCE, :TRANSTYPE, :GLHISTID, :TRANSDESCRIPTION, Current_Date, "
                             ":COUPLEID, :STATUS, :INVOICENO)")});
    q.ParamByName(QStringLiteral("USERID")).SetAsInteger(FUserID);
    q.ParamByName(QStringLiteral("SOURCE")).SetAsString(GetSource());
    q.ParamByName(QStringLiteral("TRANSTYPE")).SetAsString(GetTransType());
    q.ParamByName(QStringLiteral("GLHISTID")).SetAsInteger(-1);
    q.ParamByName(QStringLiteral("TRANSDESCRIPTION")).SetAsString(description);
    q.ParamByName(QStringLiteral("COUPLEID")).SetAsInteger(FCoupleID);
    q.ParamByName(QStringLiteral("STATUS")).SetAsInteger(status);
    q.ParamByName(QStringLiteral("INVOICENO")).SetAsString(number);
    q.ExecQuery();
    q.Close();
}

// An edit writes two rows under one couple id: the new values with status 1, then the old with
// status 0. A new record writes only the first, a delete only the second. Returns false when the
// writing failed, which is the caller's only sign of it.
bool TPostAudit::WriteAuditTrail(TIBSQL& q, int mode, int transactionID)
{
    // The rows of one change go in together, so the caller's transaction never holds half of
    // an edit's pair.
    bool result = false;
    try {
        RunInSavepoint(q, [&] {
            ExecSQLText(q, QStringLiteral("SELECT COUPLEID FROM GETCOUPLE_ID"));
            if (q.Eof())
                throw Exception(QStringLiteral("GETCOUPLE_ID returned no row"));
            // Read before q.Close and before any InsertRow, because both rows of an edit carry
            // this id.
            FCoupleID = q.Fields(0).AsInteger();
            q.Close();
            // A description the caller has set is kept; only an empty one is built from the name
            // or number.
            if (FOldDescription.isEmpty())
                SetOldDescription(GetOldDescription());
            if (FNewDescription.isEmpty())
                SetNewDescription(GetNewDescription());
            if (mode == amNew || mode == amEdit)
                InsertRow(q, FNewDescription, 1, FNewNumber);
            if (mode == amEdit || mode == amDelete)
                InsertRow(q, FOldDescription, 0, FOldNumber);
            // An edit leaves the user in TransHistory as it was; only a new or deleted record
            // stamps it.
            if (mode == amNew || mode == amDelete)
                ExecSQLText(q, QStringLiteral("Update TransHistory set UserID=%1 where TransactionID=%2")
                                   .arg(FUserID)
                                   .arg(transactionID));
        });
        result = true;
    } catch (const std::exception&) {
        // The trail never stops the caller's save or delete.
    }
    q.Close();
    // Runs after success and failure alike. A text left behind would be taken for one the caller
    // set, and the next change would be logged with this one's description.
    ClearTexts();
    return result;
}

void TPostAudit::ClearTexts()
{
    FOldName.clear();
    FNewName.clear();
    FOldDescription.clear();
    FNewDescription.clear();
    FOldNumber.clear();
    FNewNumber.clear();
}

// The record types: TRANSTYPE, description form and caption.
#define KESTROVA_POSTAUDIT_IMPL(Cls, TransType, Form, Caption)                                  \
    QString Cls::GetTransType() const { return QStringLiteral(TransType); }                       \
    QString Cls::GetOldDescription() const { return Describe(TDescriptionForm::Form, Caption, true); } \
    QString Cls::GetNewDescription() const { return Describe(TDescriptionForm::Form, Caption, false); }

// Each line gives the class, the code stored in TRANSTYPE, the description form and the caption.
// The codes are stored data: changing one separates new rows from those already written. A caption
// may be nullptr only with Plain.
KESTROVA_POSTAUDIT_IMPL(TPostAudit_SO, "SOR", Document, &PRS::TypeSalesOrder)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_PO, "POR", Document, &PRS::TypePurchaseOrder)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Item, "ITM", Name, &PRS::STR_ITEM)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_COA, "ACC", Name, &PRS::STR_ACCOUNT)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Vendor, "VDR", Name, &PRS::STR_VENDOR)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Customer, "CUS", Name, &PRS::STR_CUSTOMER)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ItTrans, "TFR", Numbered, &PRS::TypeItemTransfer)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Tax, "TAX", Name, &PRS::STax)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Term, "TRM", Name, &PRS::STerm)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Shipment, "SHP", Plain, nullptr)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Salesman, "SLS", Name, &PRS::STR_SALESMAN)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_CommRange, "COM", Name, &PRS::SCode)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_CustType, "CST", Plain, nullptr)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Currency, "CRY", Plain, nullptr)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Warehouse, "WHS", Plain, nullptr)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Department, "DEP", Plain, nullptr)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Project, "PRJ", Plain, nullptr)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_PersonInCharge, "PIC", Document, &PRS::STR_PERSONINCHARGE)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ProdExpense, "PEX", Document, &PRS::STR_PRODEXPENSE)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_BOMCategory, "BMC", Name, &PRS::STR_CATEGORY)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ItemCategory, "CAT", Name, &PRS::STR_ITEMCATEGORY)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ProdDepartment, "PRD", Numbered, &PRS::STR_PRODDEPARTMENT)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_BOM, "BOM", Document, &PRS::TypeBillOfMaterial)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_WO, "WO", Document, &PRS::TypeWorkOrder)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ItemStandardCost, "SCA", Document, &AuditText::STR_AUDIT_ITEMSTDCOST)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ConversionStandardCost, "CSC", Document, &PRS::STR_CONVSTDCOST)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_FixedAsset, "FA", Document, &PRS::STR_FIXEDASSET)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Quotation, "QUO", Document, &PRS::TypeQuotation)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_Requisition, "REQ", Document, &PRS::MENU_LIST_PURCHASE_REQUISITION)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_RMA, "RMA", Document, &PRS::TypeRMA)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ActionActivity, "AAT", Document, &PRS::TypeRMAAction)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_SNEntry, "SNE", Document, &AuditText::STR_AUDIT_SNENTRY)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ProjectCost, "PC", Name, &PRS::Str_LabourCost)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_MatStandardCost, "MSC", Document, &AuditText::STR_AUDIT_MATSTDCOST)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ProjectStdCost, "PSC", Document, &PRS::Str_LabourCostAdjustment)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_PPA, "PPA", Document, &AuditText::STR_AUDIT_PPA)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ProjectSurvey, "VEY", Document, &PRS::STR_PROJECTSURVEY)
KESTROVA_POSTAUDIT_IMPL(TPostAudit_ProjectEnding, "END", Document, &PRS::STR_PROJECTENDING)

#undef KESTROVA_POSTAUDIT_IMPL

QString TPostAudit_DelAudit::GetSource() const
{
    // Replaces the "AC" of the other record types, so rows about clearings can be told apart by
    // SOURCE.
    return QStringLiteral("AU");
}

QString TPostAudit_DelAudit::GetTransType() const
{
    return QStringLiteral("DEL");
}

// Used only when no description was set, and then names today's date. TDeleteAudit sets both texts
// beforehand, so its row names the cutoff instead.
QString TPostAudit_DelAudit::GetOldDescription() const
{
    return Format(AuditText::STR_AUDIT_DELETEBEFORE.Text(), {DateToStr(Date())});
}

QString TPostAudit_DelAudit::GetNewDescription() const
{
    return GetOldDescription();
}

QString DeleteAuditDescription(TDateTime beforeDate)
{
    return Format(AuditText::STR_AUDIT_DELETEBEFORE.Text(), {DateToMDYStr(beforeDate)});
}

void TDeleteAudit::Execute(TIBSQL& q)
{
    // An unset date deletes nothing and leaves no audit row either.
    if (FBeforeDate.Value() <= 0)
        return;
    // A clearing that breaks off leaves every row in place.
    RunInSavepoint(q, [&] {
        q.Close();
        // The date is turned into an id, and both deletes go by that id. If the newest row before
        // the cutoff has id 120, everything up to 120 goes.
        q.SetSQLText(QStringLiteral("select max(AuditId) MaxAuditId from Audit where MODIDATE < :BEFOREDATE"));
        q.ParamByName(QStringLiteral("BEFOREDATE")).SetAsDate(FBeforeDate);
        q.ExecQuery();
        const TIBSQLField& maxField = q.FieldByName(QStringLiteral("MaxAuditId"));
        // With no row before the cutoff, max gives null, taken as 0. The field is read while q is
        // still open.
        const int maxAuditID = (q.Eof() || maxField.IsNull()) ? 0 : maxField.AsInteger();
        q.Close();
        // The detail rows go first, while the Audit rows they belong to still exist.
        ExecSQLText(q, QStringLiteral("delete from AuditDet where AuditId <= %1").arg(maxAuditID));
        ExecSQLText(q, QStringLiteral("delete from Audit where AuditId <= %1").arg(maxAuditID));
    });

    // Written after the deletes, so the record of the clearing can't be removed by them. An
    // exception from the deletes skips it, and no clearing is logged that did not happen.
    TPostAudit_DelAudit audit;
    audit.SetUserID(FUserID);
    const QString description = DeleteAuditDescription(FBeforeDate);
    audit.SetOldDescription(description);
    audit.SetNewDescription(description);
    // As amNew it writes a single row, with status 1 and an empty number. The transaction id -1
    // stands for no transaction.
    audit.WriteAuditTrail(q, TPostAudit::amNew, -1);
}
