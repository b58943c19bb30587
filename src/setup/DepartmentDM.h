#pragma once
// Departments: a tree of cost and profit centres numbered through the department numbering.
// A department may be the sub-department of another; only leaves carry transactions, so a
// parent that already carries some is first turned into a header (a new department takes its
// number and place, the old one moves one level down under a derived number). Creating needs
// the department-create right, editing the edit right and the row lock.

#include "core/MasterRecordDM.h"
#include "rtl/Variant.h"

class TActivityNumber_Department;
class TIndentUpdateDepartment;

using TSetBoolEvent = std::function<void(QObject* sender, bool value)>;
using TRaiseEvent = std::function<void(QObject* sender, const QString& text)>;

class TdmDepartment : public TMasterRecordDM {
public:
    // openMode 0 card, 1 list, 2 quick-setup list.
    TdmDepartment(QObject* owner, TIBDatabase* database, TIBTransaction* transaction, int recordID, int userID,
                  int openMode);
    ~TdmDepartment() override;

    void ConnectDatabase() { OpenData(); }
    void OpenDepartment(int id) { LoadRecord(id); }
    // Saves; then OnSetHandleForm with the key and OnSounding.
    void SaveDepartment();
    void DeleteDepartment() { DeleteRecord(false); }
    // Whether OpenData registers the table's event (the import turns it off).
    void SetRegisterEvents(bool v) { SetIgnoreEvent(!v); }
    // List mode: the condition line of the list ("Where suspended in (-1, 0)"), read between the
    // select and its order from the next open on; empty lists every department.
    void SetListCondition(const QString& condition) { FListCondition = condition; }
    const QString& ListCondition() const { return FListCondition; }
    // The department has no sub-department.
    bool IsLeaf();
    // The parent chosen in the department search: its number (checked as if typed) and its ID.
    void SetParent(int id, const QString& number);

    TSetBoolEvent OnSetEnabledcbSubDept, OnSetEnabledOBBtn, OnSetEnabledSuspended;
    TDMNotifyEvent OnDeptNoSetFocus, OnDeptNameSetFocus, OnDeptNameSetFocusQS, OnSounding;
    TRaiseEvent OnRaise;
    std::function<void(QObject* sender, int key)> OnSetHandleForm;

protected:
    void DefineFields() override;
    void SetNewRecordDefaults() override;
    void BeforeEditWork() override;
    void CheckBeforePost() override;
    void BuildListSelect(QStringList& select) override;
    void AfterPostWork(bool inserting) override;
    void CheckBeforeDelete() override;
    QString ConfirmDelText() const override;
    QString AuditNumber() const override;
    bool RestartAfterSave() const override { return true; }
    bool InsertOnOpen() const override;
    void EventRefresh() override;
    void EventWhileEditing() override;
    bool RefreshOnEvent(const QString& eventName) const override;
    QString DuplicateMessage() const override;
    QString DeleteErrorMessage(const EDatabaseError& error) const override;
    void SaveRolledBack() override;
    void Saved(bool inserting) override;

private:
    void AfterOpenWork();
    void ParentNumberChanged(TField* f);
    void ConvertParentToHeader(int parentID);
    QString Number() const;

    std::unique_ptr<TIndentUpdateDepartment> FTree;
    std::unique_ptr<TActivityNumber_Department> FNumbering;
    int FOldParent = -1;
    int FOldLevel = 0;
    QString FOldNumber;
    bool FSettingParent = false;
    QString FListCondition;
    // The parent fields as they were before a header was made for the parent in this save.
    bool FHeaderMade = false;
    Variant FParentBeforeHeader, FTopBeforeHeader;
};
