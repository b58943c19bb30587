#pragma once
// Number properties of document lines: an account, department, project or person typed by its
// number, checked against its master table and stored as the referenced id. A number property
// bound to no lookup (a production record's account) keeps the number typed as its own text.

#include "model/property/NvLookupProperty.h"
#include <functional>

class TNvNumberDetailProperty : public TNvNumberValidationProperty {
    NV_PROPERTY_CLASS(TNvNumberDetailProperty)
public:
    using TNvNumberValidationProperty::TNvNumberValidationProperty;
    QString GetText() const override;
    void SetText(const QString& text) override;

protected:
    QString GetNumberFromLookup() const override;
    void LookupNumber() override;
    // The master table, its number and id columns and the column that names a parent (empty:
    // no parent test), and the number property of the referenced object.
    struct TNumberSource {
        const char* Table;
        const char* NumberColumn;
        const char* IdColumn;
        const char* ParentColumn;
        const char* NumberProperty;
    };
    virtual TNumberSource Source() const = 0;
    // A further condition on the master row (a person's type); empty for none.
    virtual QString Condition() { return QString(); }
};

class TNvAccountNoDetailProperty : public TNvNumberDetailProperty {
    NV_PROPERTY_CLASS(TNvAccountNoDetailProperty)
public:
    using TNvNumberDetailProperty::TNvNumberDetailProperty;
    void SetText(const QString& text) override;

protected:
    void SetKindCaption() override { SetKindCaptionText(QStringLiteral("Account No.")); }
    TNumberSource Source() const override { return {"GLACCNT", "GLACCOUNT", "GLACCOUNT", "PARENTACCOUNTID", "AccountNo"}; }
};

class TNvDeptNoDetailProperty : public TNvNumberDetailProperty {
    NV_PROPERTY_CLASS(TNvDeptNoDetailProperty)
public:
    using TNvNumberDetailProperty::TNvNumberDetailProperty;

protected:
    void SetKindCaption() override { SetKindCaptionText(QStringLiteral("Department")); }
    TNumberSource Source() const override { return {"DEPARTMENT", "DEPTNO", "DEPTID", "SUBDEPTID", "DeptNo"}; }
};

class TNvProjectNoDetailProperty : public TNvNumberDetailProperty {
    NV_PROPERTY_CLASS(TNvProjectNoDetailProperty)
public:
    using TNvNumberDetailProperty::TNvNumberDetailProperty;

protected:
    void SetKindCaption() override { SetKindCaptionText(QStringLiteral("Project")); }
    TNumberSource Source() const override { return {"PROJECT", "PROJECTNO", "PROJECTID", "SUBPROJECTID", "ProjectNo"}; }
};

class TNvPersonNoDetailProperty : public TNvNumberDetailProperty {
    NV_PROPERTY_CLASS(TNvPersonNoDetailProperty)
public:
    using TNvNumberDetailProperty::TNvNumberDetailProperty;
    // The person type (0 customer, 1 vendor) the number must belong to, from the owner.
    std::function<int()> OnGetPersonType;

protected:
    void SetKindCaption() override;
    TNumberSource Source() const override { return {"PERSONDATA", "PERSONNO", "ID", "", "PersonNo"}; }
    QString Condition() override;

private:
    int PersonType() const;
};
