#pragma once
// Steps a test runs inside a search dialog once it is on screen, and the rows its list holds.

#include "rtl/SysUtils.h"
#include "ui/SearchForms.h"
#include "vcl/Controls.h"

#include <QtCore/QPointer>
#include <QtCore/QStringList>
#include <QtCore/QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace jvtest {

// The next search dialog to be shown: the step runs once it is on screen; shown collects the
// dialogs' names. A step that fails leaves the dialog with Cancel.
inline void OnNextSearch(QStringList& shown, std::function<void(TNvSearchForm*)> step)
{
    SetSearchFormShowHook([&shown, step](TNvSearchForm* f) {
        shown << f->objectName();
        QPointer<TNvSearchForm> form(f);
        QTimer::singleShot(0, f, [form, step] {
            if (!form)
                return;
            try {
                step(form.data());
            } catch (const std::exception& e) {
                const auto* general = dynamic_cast<const Exception*>(&e);
                ADD_FAILURE() << (general ? general->Message().toStdString() : std::string(e.what()));
                if (form)
                    form->SetModalResult(mrCancel);
            }
        });
    });
}

// The values of one column over the dialog's list, in list order; the cursor stays where it was.
inline QStringList ListRows(TNvSearchForm& f, const char* field)
{
    QStringList rows;
    if (!f.Query.Active())
        return rows;
    const int recNo = f.Query.RecNo();
    f.Query.First();
    while (!f.Query.Eof()) {
        rows << f.Query.FieldByName(QString::fromLatin1(field))->AsString();
        f.Query.Next();
    }
    if (recNo > 0)
        f.Query.SetRecNo(recNo);
    return rows;
}

} // namespace jvtest
