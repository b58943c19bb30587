#pragma once
// Departments in use and the department warning of a document's save switched on for one test,
// both as they were again afterwards; the module's two hooks answer the warning as the test says
// and record what was asked and which control was to take the focus.

#include "core/AnchestorDataModule.h"

#include <QtCore/QStringList>
#include <functional>

namespace testsupport {

class ScopedDepartmentWarning {
public:
    ScopedDepartmentWarning() : FInUse(DataModuleServices().DepartmentsInUse), FWarn(GetWarnDepartmentNotFilled())
    {
        DataModuleServices().DepartmentsInUse = [] { return true; };
        SetWarnDepartmentNotFilled(true);
    }
    ~ScopedDepartmentWarning()
    {
        DataModuleServices().DepartmentsInUse = FInUse;
        SetWarnDepartmentNotFilled(FWarn);
    }
    ScopedDepartmentWarning(const ScopedDepartmentWarning&) = delete;
    ScopedDepartmentWarning& operator=(const ScopedDepartmentWarning&) = delete;

    // The button pressed (6 yes, 7 no) and the "do not show again" box.
    int Answer = 7;
    bool Tick = false;
    QStringList Asked, Focused;

    TOnMessageConfirmWithCheckBox Confirm()
    {
        return [this](QObject*, const QString& message, bool& condition, int& result) {
            Asked << message;
            condition = Tick;
            result = Answer;
        };
    }
    TSetFocusComponent Focus()
    {
        return [this](QObject*, const QString& name, TField*) { Focused << name; };
    }

private:
    std::function<bool()> FInUse;
    bool FWarn;
};

} // namespace testsupport
