#pragma once
// The audit trail of master records and documents. A data module owns one audit record of the
// class that belongs to its record type: before the user edits it stores the record's old name
// or description and number, before posting the new ones, and after posting or deleting it
// hands the record to WriteAuditTrail, but only while IsAuditTriggerActive holds (the trail is
// switched on and off with the database trigger AUDIT_TRIG; the program keeps no flag).
//
// The rows go in on the caller's statement and so in the caller's transaction: a save that is
// rolled back takes its audit rows with it. The writer never raises; the rows of one call are
// written all together or not at all.

#include "rtl/DateTime.h"

#include <QtCore/QString>

class TIBSQL;
class TResString;

class TPostAudit {
public:
    // Texts empty, UserID -1.
    TPostAudit();
    virtual ~TPostAudit();
    TPostAudit(const TPostAudit&) = delete;
    TPostAudit& operator=(const TPostAudit&) = delete;

    // Longest texts; longer ones are cut when assigned.
    static constexpr int NameLength = 60;
    static constexpr int DescriptionLength = 60;
    static constexpr int NumberLength = 30;

    // Set by the writer from GETCOUPLE_ID at each call.
    int CoupleID() const noexcept { return FCoupleID; }
    int UserID() const noexcept { return FUserID; }
    void SetUserID(int v) noexcept { FUserID = v; }
    const QString& OldName() const noexcept { return FOldName; }
    void SetOldName(const QString& v) { FOldName = v.left(NameLength); }
    const QString& NewName() const noexcept { return FNewName; }
    void SetNewName(const QString& v) { FNewName = v.left(NameLength); }
    const QString& OldDescription() const noexcept { return FOldDescription; }
    void SetOldDescription(const QString& v) { FOldDescription = v.left(DescriptionLength); }
    const QString& NewDescription() const noexcept { return FNewDescription; }
    void SetNewDescription(const QString& v) { FNewDescription = v.left(DescriptionLength); }
    const QString& OldNumber() const noexcept { return FOldNumber; }
    void SetOldNumber(const QString& v) { FOldNumber = v.left(NumberLength); }
    const QString& NewNumber() const noexcept { return FNewNumber; }
    void SetNewNumber(const QString& v) { FNewNumber = v.left(NumberLength); }

    // The SOURCE code: "AC" for master records and documents.
    virtual QString GetSource() const;
    // The TRANSTYPE code of the record type.
    virtual QString GetTransType() const = 0;
    // The descriptions used when OldDescription / NewDescription are empty.
    virtual QString GetOldDescription() const = 0;
    virtual QString GetNewDescription() const = 0;

    // The trail is on: the trigger AUDIT_TRIG exists and is not inactive. Uses no field of the
    // record. Raises the database's error when the statement cannot run.
    static bool IsAuditTriggerActive(TIBSQL& q);

    // Modes of WriteAuditTrail.
    enum TAuditMode : int { amNew = 0, amEdit = 1, amDelete = 2 };
    // Writes the rows of one change (mode 0 new, 1 edited, 2 deleted) and, for a new or deleted
    // record whose transaction ID is given (else -1), the user into its TransHistory rows.
    // Returns false when any step failed; then none of this call's rows stays. Empties the six
    // texts in both cases; UserID and CoupleID stay.
    bool WriteAuditTrail(TIBSQL& q, int mode, int transactionID);

protected:
    // The description forms of the record types.
    enum class TDescriptionForm {
        Name,       // caption, a blank and the name
        Document,   // caption, a blank, "No." and the number
        Plain,      // the name alone
        Numbered,   // caption, a blank and the number
    };
    QString Describe(TDescriptionForm form, const TResString* caption, bool oldValues) const;

private:
    void ClearTexts();
    void InsertRow(TIBSQL& q, const QString& description, int status, const QString& number);

    int FCoupleID = 0;
    int FUserID = -1;
    QString FOldName, FNewName;
    QString FOldDescription, FNewDescription;
    QString FOldNumber, FNewNumber;
};

// The same calls in the form the data modules use.
inline bool IsAuditTriggerActive(TIBSQL& q) { return TPostAudit::IsAuditTriggerActive(q); }
inline bool WriteAuditTrail(TPostAudit& audit, TIBSQL& q, int mode, int transactionID)
{
    return audit.WriteAuditTrail(q, mode, transactionID);
}

// One record type: its TRANSTYPE, description form and caption (none for the plain form).
#define KESTROVA_POSTAUDIT_CLASS(Cls)                                    \
    class Cls : public TPostAudit {                                      \
    public:                                                              \
        QString GetTransType() const override;                           \
        QString GetOldDescription() const override;                      \
        QString GetNewDescription() const override;                      \
    };

KESTROVA_POSTAUDIT_CLASS(TPostAudit_SO)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_PO)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Item)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_COA)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Vendor)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Customer)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ItTrans)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Tax)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Term)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Shipment)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Salesman)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_CommRange)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_CustType)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Currency)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Warehouse)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Department)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Project)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_PersonInCharge)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ProdExpense)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_BOMCategory)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ItemCategory)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ProdDepartment)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_BOM)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_WO)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ItemStandardCost)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ConversionStandardCost)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_FixedAsset)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Quotation)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_Requisition)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_RMA)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ActionActivity)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_SNEntry)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ProjectCost)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_MatStandardCost)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ProjectStdCost)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_PPA)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ProjectSurvey)
KESTROVA_POSTAUDIT_CLASS(TPostAudit_ProjectEnding)

#undef KESTROVA_POSTAUDIT_CLASS

// The rows about the trail itself (its clearing, its switching on and off): SOURCE "AU",
// TRANSTYPE "DEL". Its users fill both descriptions; the defaults read "Delete Audit Before"
// and today's date.
class TPostAudit_DelAudit : public TPostAudit {
public:
    QString GetSource() const override;
    QString GetTransType() const override;
    QString GetOldDescription() const override;
    QString GetNewDescription() const override;
};

// The clearing job: deletes the audit rows older than BeforeDate and records that it did.
class TDeleteAudit {
public:
    TDateTime BeforeDate() const noexcept { return FBeforeDate; }
    void SetBeforeDate(TDateTime v) noexcept { FBeforeDate = v; }
    int UserID() const noexcept { return FUserID; }
    void SetUserID(int v) noexcept { FUserID = v; }

    // Runs in the statement's transaction, which must be active; does nothing for a date of
    // zero. Database errors go on to the caller.
    void Execute(TIBSQL& q);

private:
    TDateTime FBeforeDate;
    int FUserID = -1;
};

// The text of a clearing: "Delete Audit Before" with the date as month/day/year.
QString DeleteAuditDescription(TDateTime beforeDate);
